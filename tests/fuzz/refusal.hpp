// Whether a refusal that the fuzz targets meet says why: a load or a
// validation that fails with nothing in its error record is a finding,
// unless it is one of the refusals of that kind that are known and being
// mended (kKnownOpen), told by the programming-error line it logs or by the
// header its record holds.
#ifndef ZEX_TESTS_FUZZ_REFUSAL_HPP
#define ZEX_TESTS_FUZZ_REFUSAL_HPP

#include <cctype>
#include <cstddef>
#include <cstring>

namespace zex::fuzz {

// Whether a refusal's record says nothing: no text, or only headers (lines
// that end in ':') with no line under them.
inline bool says_nothing(const char *text) {
    bool said = false;
    for (const char *line = text; *line && !said;) {
        const char *end = strchr(line, '\n');
        if (!end) end = line + strlen(line);
        const char *last = end;
        while (last > line && isspace(static_cast<unsigned char>(last[-1]))) --last;
        said = last > line && last[-1] != ':';
        line = *end ? end + 1 : end;
    }
    return !said;
}

// Refusals without a reason that are known and are being mended: an input
// whose refusal logs one of these lines (or whose record begins with the
// header) is no finding. Each entry goes once its refusal names what is
// wrong.
struct KnownOpen {
    const char *in_log;     // a programming-error line the refusal logs, or null
    const char *in_record;  // the start of the record's text, or null
};
inline constexpr KnownOpen kKnownOpen[] = {
    // an IKE policy naming a keyring that does not exist
    {nullptr, "please, set these parameters for ike policy '"},
    // an access-list or MAC access-list entry naming a list that does not exist
    {"ZEXconfig_check_acl_rule_enable:398> OUT_OF_RANGE check failed: acl_idx", nullptr},
    {"ZEXconfig_check_acl_mac_rule_enable:419> IS_EQ check failed: acl_idx", nullptr},
    // a tracking condition on a cluster unit's port that has no port record
    {"ZEXconfig_check_tracking_condition_interface:52", nullptr},
};

// Whether a refusal with the record's text, which logged `count` lines
// (line(i), oldest first), is one of kKnownOpen.
inline bool known_open(const char *record, size_t count, const char *(*line)(size_t)) {
    for (const KnownOpen &k : kKnownOpen) {
        if (k.in_record && !strncmp(record, k.in_record, strlen(k.in_record))) return true;
        for (size_t i = 0; k.in_log && i < count; ++i)
            if (strstr(line(i), k.in_log)) return true;
    }
    return false;
}

}  // namespace zex::fuzz

#endif
