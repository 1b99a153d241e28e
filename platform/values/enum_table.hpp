// Enumerations from C++: one table of (value, text) per enumeration, from
// which both its parse and its stringize function come, with the log lines
// and the answers for unknown texts and values that each enumeration keeps.
//
//   constexpr zex::enums::Entry kModes[] = {{1, "on"}, {2, "auto"}};
//   constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
//   constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_x_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'"};
//   int ZEXconfig_x_mode_parse(const char *s, uint32_t *v) { return zex::enums::parse(kMode, s, v); }
//   const char *ZEXconfig_x_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }
//
// The lookups are the C table functions of zexconfig_values.h: parse reads
// exactly the table's texts (the first entry of a text wins), stringize
// answers the first entry of a value.
#ifndef ZEX_PLATFORM_ENUM_TABLE_HPP
#define ZEX_PLATFORM_ENUM_TABLE_HPP

#include <cstddef>
#include <cstdint>

#include "zex_syslog.h"
#include "zexconfig_values.h"

namespace zex::enums {

using Entry = ZEXconfig_enum_entry_t;

template <size_t N>
constexpr ZEXconfig_enum_table_t table(const Entry (&e)[N]) {
    return {e, static_cast<uint32_t>(N)};
}

// What parse does with a text the table does not hold.
enum class Unknown {
    store_and_fail,  // stores bad_store, answers -1
    store_and_pass,  // stores bad_store, answers 0 (and notes the word as not kept)
    keep_and_fail,   // leaves the value, answers -1
};

struct Enum {
    const ZEXconfig_enum_table_t *table;
    // The parse function that the log lines name. Null: parse writes no log
    // line at all, and a null text or value only answers -1.
    const char *parse_fn = nullptr;
    // Logged for an unknown text with (tag, "E", "ERR", parse_fn, text); null for none.
    const char *parse_fmt = nullptr;
    // Logged for a value without text with (tag, "E", "ERR", the stringize
    // function, value); null for none.
    const char *text_fmt = nullptr;
    // What stringize answers for a value without text.
    const char *unknown_text = nullptr;
    uint32_t bad_store = 0;
    Unknown on_unknown = Unknown::store_and_fail;
    // A value 0 without text is answered without the log line.
    bool silent_zero = false;
};

inline int parse(const Enum &e, const char *str, uint32_t *data) {
    if (!str || !data) {
        if (e.parse_fn) zex::null_line(e.parse_fn, __LINE__, !str ? "str" : "data");
        return -1;
    }
    if (ZEXconfig_enum_parse(e.table, str, data) == 0) return 0;
    if (e.parse_fn && e.parse_fmt && SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))
        SYSLOG_message(LOG_ERR, e.parse_fmt, ZEX_LOG_TAG, "E", "ERR", e.parse_fn, str);
    if (e.on_unknown == Unknown::keep_and_fail) return -1;
    *data = e.bad_store;
    if (e.on_unknown != Unknown::store_and_pass) return -1;
    ZEXconfig_enum_unknown_kept();
    return 0;
}

inline const char *stringize(const Enum &e, const char *fn, uint32_t v) {
    if (const char *text = ZEXconfig_enum_stringize(e.table, v)) return text;
    if (e.text_fmt && !(e.silent_zero && v == 0) && SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))
        SYSLOG_message(LOG_ERR, e.text_fmt, ZEX_LOG_TAG, "E", "ERR", fn, static_cast<int>(v));
    return e.unknown_text;
}

}  // namespace zex::enums

#endif
