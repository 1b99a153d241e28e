// The "security" node: the firewall's global switches, the children of the
// firewall and of the security services grouped under it, and the security
// area of the validation.
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/security_ips.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using S = ZEXconfig_security_t;

constexpr zex::enums::Entry kModes[] = {{1, "stateful"}, {2, "stateless"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_security_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'",
                                 "%%%s-%s-%s: <%s> unknown mode: '%d'", nullptr, 0, zex::enums::Unknown::store_and_fail,
                                 true};

constexpr zex::AttrDecl kAttrs[] = {
    zex::enumeration(ZEX_FIELD(S, mode), "mode", ZEXconfig_security_mode_stringize, ZEXconfig_security_mode_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, logging_interval), "logging-interval")
        .with_check(ZEXconfig_check_security_logging_interval),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, arp_inspection_log), "arp-inspection-log"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, firewall_global_disable), "firewall-global-disable"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, ike), "ike", ZEXconfig_ike_reflection_init),
    zex::child(ZEX_FIELD(S, ipsec), "ipsec", ZEXconfig_ipsec_reflection_init),
    zex::child(ZEX_FIELD(S, antispam_profiles), "antispam-profiles", ZEXconfig_security_antispam_profiles_reflection_init),
    zex::child(ZEX_FIELD(S, antispam_rules), "antispam-rules", ZEXconfig_security_antispam_rules_reflection_init),
    zex::child(ZEX_FIELD(S, remote_access), "remote-access", ZEXconfig_remote_access_reflection_init),
    zex::child(ZEX_FIELD(S, firewall_failovers), "firewall-failovers", ZEXconfig_security_conntracks_reflection_init),
    zex::child(ZEX_FIELD(S, firewall_sessions), "firewall-sessions", ZEXconfig_security_firewall_sessions_reflection_init),
    zex::child(ZEX_FIELD(S, firewall_screen), "firewall-screen", ZEXconfig_security_firewall_screen_reflection_init),
    zex::child(ZEX_FIELD(S, ipv6_firewall_screen), "ipv6-firewall-screen",
               ZEXconfig_security_firewall_screen_reflection_init),
    zex::child(ZEX_FIELD(S, firewall_screen_log), "firewall-screen-log", ZEXconfig_security_firewall_screen_log_reflection_init),
    zex::child(ZEX_FIELD(S, firewall_nat), "firewall-nat", ZEXconfig_security_firewall_nat_reflection_init),
    zex::child(ZEX_FIELD(S, passwords), "passwords", ZEXconfig_security_passwords_reflection_init),
    zex::child(ZEX_FIELD(S, zone_pairs), "zone-pairs", ZEXconfig_security_zone_pairs_reflection_init),
    zex::child(ZEX_FIELD(S, zone_pair_rules), "zone-pair-rules", ZEXconfig_security_zone_pair_rules_reflection_init),
    zex::child(ZEX_FIELD(S, zones), "zones", ZEXconfig_security_zones_reflection_init),
    zex::child(ZEX_FIELD(S, ips), "ips", ZEXconfig_security_ips_reflection_init),
    zex::child(ZEX_FIELD(S, ips_policies), "ips-policies", ZEXconfig_security_ips_policies_reflection_init),
    zex::child(ZEX_FIELD(S, ips_categories), "ips-categories", ZEXconfig_security_ips_categories_reflection_init),
    zex::child(ZEX_FIELD(S, ips_rules), "ips-rules", ZEXconfig_security_ips_rules_reflection_init),
    zex::child(ZEX_FIELD(S, snmp_community), "snmp-community", ZEXconfig_security_snmp_community_reflection_init),
};
// Load fills the children in record order: the zones, which the pairs'
// create looks up, come first.
constexpr zex::NodeDecl kDecl = zex::map("security_ref_init", kAttrs, kChildren);


}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security, kDecl)

int ZEXconfig_security_mode_parse(const char *str, uint32_t *data) { return zex::enums::parse(kMode, str, data); }
const char *ZEXconfig_security_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }

int ZEXconfig_security_mode_is_stateful(const ZEXconfig_security_t *s) { return s && s->mode == 1 ? 1 : 0; }

void ZEXconfig_init_security(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security, ZEXconfig_security_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    ZEXconfig_init_security_zones(&s->zones, s);
    ZEXconfig_init_security_zone_pairs(&s->zone_pairs, s);
    ZEXconfig_init_security_zone_pair_rules(&s->zone_pair_rules, s);
    ZEXconfig_init_ipsec(&s->ipsec, s);
    ZEXconfig_init_ike(&s->ike, s);
    ZEXconfig_init_remote_access(s->remote_access, s);
    ZEXconfig_init_security_conntracks(&s->firewall_failovers, s);
    ZEXconfig_init_security_passwords(&s->passwords, s);
    ZEXconfig_init_security_firewall_sessions(&s->firewall_sessions, s);
    ZEXconfig_init_security_firewall_screen(&s->firewall_screen, s);
    ZEXconfig_init_security_firewall_screen(&s->ipv6_firewall_screen, s);
    ZEXconfig_init_security_firewall_screen_log(&s->firewall_screen_log, s);
    ZEXconfig_init_security_firewall_nat(&s->firewall_nat, s);
    ZEXconfig_init_security_ips(&s->ips, s);
    ZEXconfig_init_security_ips_policies(&s->ips_policies, s);
    ZEXconfig_init_security_ips_categories(&s->ips_categories, s);
    ZEXconfig_init_security_ips_rules(&s->ips_rules, s);
    ZEXconfig_init_security_snmp_community(&s->snmp_community, s);
    ZEXconfig_init_security_antispam_profiles(&s->antispam_profiles, s);
    ZEXconfig_init_security_antispam_rules(&s->antispam_rules, s);
    s->mode = 1;
    s->logging_interval = 300;
    s->arp_inspection_log = 0;
    s->firewall_global_disable = 0;
    // The screens' own init leaves their IP version alone.
    s->firewall_screen.ip_version = 1;
    s->ipv6_firewall_screen.ip_version = 2;
}

int ZEXconfig_check_security_logging_interval(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    int32_t v;
    memcpy(&v, value, sizeof v);
    if (v >= 30) return 0;
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(), ZEXlog_pid(),
               __func__, __LINE__, "*logging_interval", static_cast<long long>(v), 30LL);
    zex::err::write(err, "check 'firewall': 'logging-interval' should be in the range of %d-%d", 30, 2147483647);
    return -1;
}

int ZEXconfig_check_security(ZEXconfigs *cfgs, ZEXconfig_security_t *s, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_security_zone_pairs(cfgs, &s->zone_pairs, err) != 0) return -1;
    if (ZEXconfig_check_security_zone_pair_rules(cfgs, &s->zone_pair_rules, err) != 0) return -1;
    if (ZEXconfig_check_ipsec(cfgs, &s->ipsec, err) != 0) return -1;
    if (ZEXconfig_check_remote_access(cfgs, s->remote_access, err) != 0) return -1;
    if (ZEXconfig_check_security_conntracks(cfgs, &s->firewall_failovers, err) != 0) return -1;
    if (ZEXconfig_check_security_firewall_sessions(cfgs, &s->firewall_sessions, err) != 0) return -1;
    if (ZEXconfig_check_security_firewall_screen(cfgs, &s->firewall_screen, err) != 0) return -1;
    if (ZEXconfig_check_security_firewall_screen(cfgs, &s->ipv6_firewall_screen, err) != 0) return -1;
    if (ZEXconfig_check_security_ips(cfgs, &s->ips, err) != 0) return -1;
    if (ZEXconfig_check_security_ips_categories(cfgs, &s->ips_categories, err) != 0) return -1;
    const uint8_t *interval = reinterpret_cast<const uint8_t *>(s) + offsetof(S, logging_interval);
    if (ZEXconfig_check_security_logging_interval(&cfgs->candidate, s, interval, sizeof s->logging_interval, err) != 0)
        return -1;
    if (ZEXconfig_check_security_antispam_profiles(cfgs, &s->antispam_profiles, err) != 0) return -1;
    // A mode of 0 has no text and cannot come from a file, only from a
    // process that wrote the record; the caller still learns why.
    if (s->mode == 0) return zex::err::write(err, "check 'firewall': firewall mode is not set"), -1;
    if (ZEXconfig_check_ike(cfgs, &s->ike, err) != 0) return -1;
    return 0;
}

}  // extern "C"
