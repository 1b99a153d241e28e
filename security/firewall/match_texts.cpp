// Texts of a zone pair's id and of the rule match enumerations, which the
// rule checks and the object-group guards print.
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig_text.h"
#include "zexconfig_values.h"

namespace {

constexpr ZEXconfig_enum_entry_t kDnat[] = {{0, "none"}, {1, "translated"}, {2, "untranslated"}};
constexpr ZEXconfig_enum_entry_t kIpOpts[] = {{0, "none"}, {1, "ip-option"}, {2, "not-ip-option"}};
constexpr ZEXconfig_enum_entry_t kFragment[] = {{0, "none"}, {1, "fragment"}, {2, "not-fragment"}};
constexpr ZEXconfig_enum_table_t kDnatTable{kDnat, 3}, kIpOptsTable{kIpOpts, 3}, kFragmentTable{kFragment, 3};

const char *text_of(const ZEXconfig_enum_table_t &t, uint32_t v, const char *what, const char *fn) {
    const char *text = ZEXconfig_enum_stringize(&t, v);
    if (!text) ZEX_LOG_ERR("<%s> unknown %s match: '%d'", fn, what, static_cast<int>(v));
    return text;
}

}  // namespace

extern "C" {

int ZEXconfig_security_zone_pair_id_stringize(const ZEXconfig_security_zone_pair_id_t *id, char *text, size_t size) {
    if (!id) return ZEXlog_ptr_is_null(__func__, __LINE__, "id"), -1;
    if (!text) return ZEXlog_ptr_is_null(__func__, __LINE__, "str"), -1;
    const int f = static_cast<int>(strnlen(id->from, sizeof id->from)), t = static_cast<int>(strnlen(id->to, sizeof id->to));
    const char *end = id->vrf[0] ? ZEXconfig_snprintf(text, size, text, "%.*s %.*s vrf %.*s", f, id->from, t, id->to,
                                                      static_cast<int>(strnlen(id->vrf, sizeof id->vrf)), id->vrf)
                                 : ZEXconfig_snprintf(text, size, text, "%.*s %.*s", f, id->from, t, id->to);
    if (!end) return ZEXlog_ptr_is_null(__func__, __LINE__, "text"), -1;
    return 0;
}

const char *ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize(uint32_t v) {
    return text_of(kDnatTable, v, "destination nat", __func__);
}
const char *ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(uint32_t v) {
    return text_of(kIpOptsTable, v, "ipsec", __func__);
}
const char *ZEXconfig_security_zone_pair_rule_match_fragment_stringize(uint32_t v) {
    return text_of(kFragmentTable, v, "ipsec", __func__);
}

}  // extern "C"
