// Texts of a zone pair's id and of the rule match enumerations, which the
// rule checks and the object-group guards print.
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig_text.h"
#include "enum_table.hpp"

namespace {

// Turns the match criteria of a zone-pair rule into words and back, and writes a zone pair's id as
// text. Each criterion has one table and descriptor for printing and another for parsing, because
// the words that parsing knows can differ from those printed. The exported parse functions hand
// their descriptor straight to the shared enum code, while the exported stringize functions first
// go through text_of, which filters out the value for not set. All tables are constants, so the
// calls share no changing state and need no order.
constexpr zex::enums::Entry kDnat[] = {{0, "none"}, {1, "translated"}, {2, "untranslated"}};
constexpr zex::enums::Entry kIpOpts[] = {{0, "none"}, {1, "ip-option"}, {2, "not-ip-option"}};
// The numbers matter beyond the text: the rule check compares the fragment criterion with 2, so
// this table and kFragmentP must keep the same numbering.
constexpr zex::enums::Entry kFragment[] = {{0, "none"}, {1, "fragment"}, {2, "not-fragment"}};
constexpr ZEXconfig_enum_table_t kDnatT = zex::enums::table(kDnat), kIpOptsT = zex::enums::table(kIpOpts),
                                 kFragmentT = zex::enums::table(kFragment);
// The two null members are the parse side, which kDnatParse fills in. This format ends in '%d'
// because an unknown value is printed as a number, where the parse formats print the text with
// '%s'.
constexpr zex::enums::Enum kDnatE{&kDnatT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown destination nat match: '%d'"};
constexpr zex::enums::Enum kIpOptsE{&kIpOptsT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown ipsec match: '%d'"};
constexpr zex::enums::Enum kFragmentE{&kFragmentT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown ipsec match: '%d'"};

// Parse knows the two forms, and for destination NAT also "none", the value
// a new rule starts with and a save writes back: any other text leaves the
// criterion not set (-1) and is still accepted.
constexpr zex::enums::Entry kDnatP[] = {{0, "none"}, {1, "translated"}, {2, "untranslated"}};
// With no "none" here, that word is handled as unknown text and stores kNotSet, while a stored 0
// still prints as "none" through kIpOpts.
constexpr zex::enums::Entry kIpOptsP[] = {{1, "ip-option"}, {2, "not-ip-option"}};
constexpr zex::enums::Entry kFragmentP[] = {{1, "fragment"}, {2, "not-fragment"}};
constexpr ZEXconfig_enum_table_t kDnatPT = zex::enums::table(kDnatP), kIpOptsPT = zex::enums::table(kIpOptsP),
                                 kFragmentPT = zex::enums::table(kFragmentP);
constexpr uint32_t kNotSet = 0xFFFFFFFFu;
constexpr zex::enums::Enum kDnatParse{&kDnatPT, "ZEXconfig_security_zone_pair_rule_match_destination_nat_parse",
                                      "%%%s-%s-%s: <%s> unknown destination nat match: '%s'", nullptr, nullptr, kNotSet,
                                      zex::enums::Unknown::store_and_pass};
constexpr zex::enums::Enum kIpOptsParse{&kIpOptsPT, "ZEXconfig_security_zone_pair_rule_match_ip_opts_parse",
                                        "%%%s-%s-%s: <%s> unknown ipsec match: '%s'", nullptr, nullptr, kNotSet,
                                        zex::enums::Unknown::store_and_pass};
constexpr zex::enums::Enum kFragmentParse{&kFragmentPT, "ZEXconfig_security_zone_pair_rule_match_fragment_parse",
                                          "%%%s-%s-%s: <%s> unknown ipsec match: '%s'", nullptr, nullptr, kNotSet,
                                          zex::enums::Unknown::store_and_pass};

// Not set (-1) has no text and no log line.
const char *text_of(const zex::enums::Enum &e, const char *fn, uint32_t v) {
    // No table holds kNotSet, so without this test it would be handled as an unknown value.
    // Callers must be ready for a null result.
    return v == kNotSet ? nullptr : zex::enums::stringize(e, fn, v);
}

}  // namespace

extern "C" {

// "translated" stores 1, while a word outside the table stores 0xFFFFFFFF and still passes, so
// success alone doesn't show that the criterion was set.
int ZEXconfig_security_zone_pair_rule_match_destination_nat_parse(const char *s, uint32_t *v) {
    return zex::enums::parse(kDnatParse, s, v);
}
int ZEXconfig_security_zone_pair_rule_match_ip_opts_parse(const char *s, uint32_t *v) { return zex::enums::parse(kIpOptsParse, s, v); }
int ZEXconfig_security_zone_pair_rule_match_fragment_parse(const char *s, uint32_t *v) {
    return zex::enums::parse(kFragmentParse, s, v);
}

int ZEXconfig_security_zone_pair_id_stringize(const ZEXconfig_security_zone_pair_id_t *id, char *text, size_t size) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}, {text, "str"}})) return -1;
    // The lengths are capped at the field widths, so a name that fills its field without a
    // terminator is not read past its end.
    const int f = static_cast<int>(strnlen(id->from, sizeof id->from)), t = static_cast<int>(strnlen(id->to, sizeof id->to));
    // The vrf part appears only when the id has one: "lan wan vrf blue" against "lan wan".
    const char *end = id->vrf[0] ? ZEXconfig_snprintf(text, size, text, "%.*s %.*s vrf %.*s", f, id->from, t, id->to,
                                                      static_cast<int>(strnlen(id->vrf, sizeof id->vrf)), id->vrf)
                                 : ZEXconfig_snprintf(text, size, text, "%.*s %.*s", f, id->from, t, id->to);
    // A null end means the text could not be written. The rule checks use their buffer only after
    // a return of 0.
    if (!zex::given(__func__, __LINE__, {{end, "text"}})) return -1;
    return 0;
}

const char *ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize(uint32_t v) {
    return text_of(kDnatE, __func__, v);
}
const char *ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(uint32_t v) {
    return text_of(kIpOptsE, __func__, v);
}
const char *ZEXconfig_security_zone_pair_rule_match_fragment_stringize(uint32_t v) {
    return text_of(kFragmentE, __func__, v);
}

}  // extern "C"
