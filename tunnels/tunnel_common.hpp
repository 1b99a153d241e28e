// Pieces shared by the tunnel kinds whose elements are named by their
// interface (L2TPv3 and L2TP client tunnels): the index a name gives, the
// names listing of the tunnel numbers, the hosted nodes of other areas and the
// MTU rule.
#ifndef ZEX_TUNNELS_TUNNEL_COMMON_HPP
#define ZEX_TUNNELS_TUNNEL_COMMON_HPP

#include <cstdint>
#include <cstring>

#include "error_record.hpp"
#include "services/system/internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig_iface.h"
#include "zexconfig_text.h"
#include "zexobject_decl.hpp"

namespace zex::tunnels {

using zex::system::value_args;

inline bool in_use(const void *e) { return static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active; }

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// An error line "%%%s-%s-%s: <%s> ... %s" of the caller's name and a name.
inline void log_err_name(const char *fmt, const char *fn, const char *name) {
    if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0)) SYSLOG_message(LOG_ERR, fmt, ZEX_LOG_TAG, "E", "ERR", fn, name);
}

// The conversions of one tunnel kind between descriptors and slot indices.
struct Naming {
    int (*to_idx)(const ZEXconfig_iface_desc_t *);
    int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *);
    uint32_t capacity;
};

// The slot a name designates: parses the name (quietly or with `parse_fmt`
// logged as (fn, name)), converts it (`conv_fmt` logged as (fn, name) on a
// failure; null for no log) and range-checks the index (OUT_OF_RANGE logged).
// -1 on any failure.
inline int index_of_name(const Naming &k, const char *name, bool quiet, const char *fn, const char *parse_fmt,
                         const char *conv_fmt) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if ((quiet ? ZEXconfig_iface_parse_desc_try(name, &d) : ZEXconfig_iface_parse_desc(name, &d)) != 0) {
        if (parse_fmt) log_err_name(parse_fmt, fn, name);
        return -1;
    }
    const int idx = k.to_idx(&d);
    if (idx < 0) {
        if (conv_fmt) log_err_name(conv_fmt, fn, name);
        return -1;
    }
    if (static_cast<uint32_t>(idx) >= k.capacity) {
        ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1);
        return -1;
    }
    return idx;
}

// The interface name of a tunnel from its stored index, in a buffer that the
// next call overwrites; null after the log lines of the kind's name get.
inline const char *name_of_index(const Naming &k, uint32_t idx, const char *fn, const char *conv_fn, char *buf,
                                 size_t size) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (k.to_desc(idx, &d) != 0) {
        ZEX_LOG_ERR("<%s> %s failed for idx = %d", fn, conv_fn, static_cast<int>(idx));
        return nullptr;
    }
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, size) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", fn, static_cast<int>(idx));
        return nullptr;
    }
    return buf;
}

// The names listing of an index-named inline list: the numbers (index + 1)
// of the tunnels in use whose name is set, in slot order.
template <typename List>
int list_numbers(const List *list, char **buff, uint32_t *size, uint32_t *used, const char *fn) {
    for (const auto &e : list->element) {
        if (!in_use(&e) || e.idx == ZEXCONFIG_TUNNEL_NO_IDX) continue;
        char text[48];
        if (!ZEXconfig_snprintf(text, sizeof text, text, "%u", e.idx + 1)) {
            ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", fn);
            return -1;
        }
        if (ZEXconfig_buffer_add(buff, size, used, text) != 0) return -1;
    }
    return 0;
}

// The descriptor of a node that a tunnel hosts for another area: the owner's
// when it is linked, else a member-less stand-in.
#define ZEX_TUNNEL_HOSTED_REF(name) [] { return ::zex::hosted_ref(ZEXconfig_##name##_reflection_init); }

// The MTU rule of a tunnel: 552 to 10000, above 1500 only with the system's
// jumbo frames. The messages take the tunnel's number (and the value where
// the range message shows it); `put` is the placement.
struct MtuTexts {
    const char *size;
    const char *range;  // (N, value, 552, 10000) or (N, 552, 10000)
    bool range_shows_value;
    const char *jumbo;  // (N, 1500)
};
inline int check_mtu(void *root, uint32_t number, const void *value, uint32_t size, const MtuTexts &t,
                     zex::err::Put put, ZEXobject_error_description *err) {
    constexpr uint32_t kMin = 552, kMax = 10000, kStandard = 1500;
    const int n = static_cast<int>(number);
    if (size != sizeof(uint32_t)) return put(err, t.size, n), -1;
    uint32_t mtu;
    memcpy(&mtu, value, sizeof mtu);
    if (mtu < kMin || mtu > kMax) {
        if (t.range_shows_value)
            put(err, t.range, n, static_cast<int>(mtu), static_cast<int>(kMin), static_cast<int>(kMax));
        else
            put(err, t.range, n, static_cast<int>(kMin), static_cast<int>(kMax));
        return -1;
    }
    if (mtu > kStandard && !as_root(root)->system.jumbo) return put(err, t.jumbo, n, static_cast<int>(kStandard)), -1;
    return 0;
}

}  // namespace zex::tunnels

#endif
