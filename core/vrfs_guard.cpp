// Resetting a VRF, or all of them, and the guard that refuses while anything
// in the configuration still uses the VRF.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"
#include "core/node_read.hpp"
#include "core/vrfs_internal.hpp"
#include "lh.h"
#include "zexconfig/core.h"
#include "error_record.hpp"

// The scans of the subsystems that own the users, bound by name.
#define ZEX_VRF_USERS(word)                                                                      \
    extern "C" int vrf_users_##word(const void *, const char *, ZEXconfig_vrf_user_t *) __asm__( \
        "ZEXconfig_vrf_users_" #word) __attribute__((weak));
#define ZEX_VRF_USER_KINDS(X)                                                                              \
    X(ports) X(loopbacks) X(trunks) X(bridges) X(syslog_hosts) X(sla_tests) X(sla_responders)               \
    X(ntp_remote_peers) X(bgps) X(ospfs) X(ipv6_ospfs) X(isises) X(ospf_vlinks) X(ipv6_ospf_vlinks)         \
    X(ospf_areas) X(ipv6_ospf_areas) X(bfd_neighbors) X(rip) X(netflow_hosts) X(sflow_hosts)                \
    X(snmp_communities) X(snmp_users) X(snmp_sinks) X(radius_servers) X(tacacs_servers) X(ldap_servers)     \
    X(dns_servers) X(das_servers) X(radius_profile_servers) X(gres) X(ip4ip4s) X(pptps) X(l2tps) X(lts)     \
    X(pppoes) X(openvpns) X(wireguards) X(vtis) X(e1_links) X(multilinks) X(subs) X(static_routes)         \
    X(static_multipath_routes) X(nat_source_rulesets) X(nat_destination_rulesets) X(brases)                 \
    X(security_zones) X(security_zone_pairs) X(ipsec_vpns) X(dhcp_server_pools) X(dhcp6_server_pools)      \
    X(zabbix_agents) X(zabbix_proxies) X(qinqs) X(modems) X(tftp_servers) X(ssh_client_sources)            \
    X(sftp_client_sources) X(scp_client_sources) X(tftp_client_sources)
ZEX_VRF_USER_KINDS(ZEX_VRF_USERS)
#undef ZEX_VRF_USERS

namespace {

// What a message names after the VRF.
enum Args : uint8_t {
    kNone,      // nothing
    kText,      // the user's text
    kNumber,    // the user's number
    kTextVrf,   // the user's text, then the VRF again
    kTexts,     // the user's two texts
    kOwnVrf     // the VRF's own name again
};

struct Step {
    const char *word;
    const char *format;
    Args args;
    bool append;   // written at the record's end pointer, which moves
    bool own;      // the first name is the VRF's own, not the user's copy
};

constexpr const char *kIface = "VRF '%s' is used in interface %s";
constexpr const char *kTunnel = "VRF '%s' is used in tunnel %s";
constexpr const char *kOspf = "VRF '%s' is used in OSPF %d";
constexpr const char *kVlink = "VRF '%s' is used in OSPF vlink '%s'";
constexpr const char *kArea = "VRF '%s' is used in OSPF area '%s'";

// The users in the order they are looked for.
constexpr Step kSteps[] = {
    {"ports", kIface, kText, true, false},
    {"loopbacks", kIface, kText, false, false},
    {"trunks", kIface, kText, false, false},
    {"bridges", "VRF '%s' is used in %s", kText, false, false},
    {"syslog_hosts", "VRF '%s' is used in syslog, remote hostname is '%s' ", kText, false, false},
    {"sla_tests", "VRF '%s' is used in SLA %d", kNumber, false, false},
    {"sla_responders", "VRF '%s' is used in SLA responder", kNone, false, true},
    {"ntp_remote_peers", "VRF '%s' is used in NTP remote peer '%s'", kText, false, false},
    {"bgps", "VRF '%s' is used in BGP %d", kNumber, false, false},
    {"ospfs", kOspf, kNumber, false, false},
    {"ipv6_ospfs", kOspf, kNumber, false, false},
    {"isises", "VRF '%s' is used in ISIS %d", kNumber, false, false},
    {"ospf_vlinks", kVlink, kText, false, false},
    {"ipv6_ospf_vlinks", kVlink, kText, false, false},
    {"ospf_areas", kArea, kText, false, false},
    {"ipv6_ospf_areas", kArea, kText, false, false},
    {"bfd_neighbors", "VRF '%s' is used in BFD neighbor", kNone, false, false},
    {"rip", "VRF '%s' is used in RIP routing", kNone, false, false},
    {"netflow_hosts", "VRF '%s' is used in netflow, collector's address is '%s'", kText, false, false},
    {"sflow_hosts", "VRF '%s' is used in sflow, collector's address is '%s'", kText, false, false},
    {"snmp_communities", "VRF '%s' is used in SNMP community '%s'", kText, false, false},
    {"snmp_users", "VRF '%s' is used in SNMP user '%s'", kText, false, false},
    {"snmp_sinks", "VRF '%s' is used in SNMP sink '%s'", kText, false, false},
    {"radius_servers", "VRF '%s' is used in RADIUS server '%s'", kText, false, false},
    {"tacacs_servers", "VRF '%s' is used in TACACS server '%s'", kText, false, false},
    {"ldap_servers", "VRF '%s' is used in LDAP server '%s'", kText, false, false},
    {"dns_servers", "VRF '%s' is used in DNS server '%s %s'", kTextVrf, false, false},
    {"das_servers", "VRF '%s' is used in DAS server '%s'", kText, false, false},
    {"radius_profile_servers", "VRF '%s' is used in RADIUS profile '%s' server '%s'", kTexts, false, false},
    {"gres", kTunnel, kText, false, false},
    {"ip4ip4s", kTunnel, kText, false, false},
    {"pptps", kTunnel, kText, false, false},
    {"l2tps", kTunnel, kText, false, false},
    {"lts", kTunnel, kText, false, false},
    {"pppoes", kTunnel, kText, false, false},
    {"openvpns", kTunnel, kText, false, false},
    {"wireguards", kTunnel, kText, false, false},
    {"vtis", kTunnel, kText, false, false},
    {"e1_links", kIface, kText, false, false},
    {"multilinks", kIface, kText, false, false},
    {"subs", kIface, kText, false, false},
    {"static_routes", "VRF '%s' is used in static routing", kNone, true, false},
    {"static_multipath_routes", "VRF '%s' is used in multipath static route", kNone, true, false},
    {"nat_source_rulesets", "VRF '%s' is used in source NAT ruleset '%s'", kText, false, false},
    {"nat_destination_rulesets", "VRF '%s' is used in destination NAT ruleset '%s'", kText, false, false},
    {"brases", "VRF '%s' is used in BRAS", kNone, false, false},
    {"security_zones", "VRF '%s' is used in security zone '%s'", kText, false, false},
    {"security_zone_pairs", "VRF '%s' is used in security zone-pair '%s'", kText, true, false},
    {"ipsec_vpns", "VRF '%s' is used in vpn '%s'", kText, false, false},
    {"dhcp_server_pools", "VRF '%s' is used in ip dhcp-server pool %s", kText, false, true},
    {"dhcp6_server_pools", "VRF '%s' is used in ipv6 dhcp-server pool %s", kText, false, true},
    {"zabbix_agents", "VRF '%s' is used in zabbix-agent", kNone, false, true},
    {"zabbix_proxies", "VRF '%s' is used in zabbix-proxy", kNone, false, true},
    {"qinqs", kIface, kText, false, false},
    {"modems", kIface, kText, false, false},
    {"tftp_servers", "VRF '%s' is used in ip tftp server vrf %s", kOwnVrf, false, true},
    {"ssh_client_sources", "VRF '%s' is used in ip ssh client source-ip vrf %s", kOwnVrf, true, true},
    {"sftp_client_sources", "VRF '%s' is used in 'ip sftp client source-ip vrf %s'", kOwnVrf, true, true},
    {"scp_client_sources", "VRF '%s' is used in 'ip scp client source-ip vrf %s'", kOwnVrf, true, true},
    {"tftp_client_sources", "VRF '%s' is used in 'ip tftp client source-ip vrf %s'", kOwnVrf, true, true},
};
static_assert(std::size(kSteps) == 60);

#define ZEX_VRF_USERS_BIND(word) vrf_users_##word,
const ZEXconfig_vrf_users_fn kOwnScans[] = {ZEX_VRF_USER_KINDS(ZEX_VRF_USERS_BIND)};
#undef ZEX_VRF_USERS_BIND
static_assert(std::size(kOwnScans) == std::size(kSteps));

ZEXconfig_vrf_users_fn g_replaced[std::size(kSteps)];
bool g_is_replaced[std::size(kSteps)];

int step_index(const char *word) {
    for (size_t i = 0; i < std::size(kSteps); ++i)
        if (!strcmp(kSteps[i].word, word)) return static_cast<int>(i);
    return -1;
}

ZEXconfig_vrf_users_fn scan_of(size_t i) { return g_is_replaced[i] ? g_replaced[i] : kOwnScans[i]; }

// Users read through the descriptors of their lists while their subsystem
// brings no scan of its own: where the elements are, how they are walked,
// where the VRF is and what names the user.
enum Walk : uint8_t { kIterator, kInline, kSlotsSkip, kSlotsStop, kFirst };
enum From : uint8_t { kVrfInstance, kNameIsVrf, kNameIsVrfExact };
enum Text : uint8_t { kNoText, kSlotIface, kDescIface, kElementName };

struct Generic {
    const char *word;
    const char *keys[3];
    Walk walk;
    From from;
    Text text;
    int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *);
};

const Generic kGeneric[] = {
    {"ports", {"interfaces", "ports"}, kIterator, kVrfInstance, kSlotIface, ZEXconfig_iface_port_to_desc},
    {"loopbacks", {"interfaces", "loopbacks"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_loopback_to_desc},
    {"trunks", {"interfaces", "trunks"}, kIterator, kVrfInstance, kSlotIface, ZEXconfig_iface_trunk_to_desc},
    {"bridges", {"bridges"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_bridge_to_desc},
    {"das_servers", {"access", "das-servers"}, kInline, kVrfInstance, kElementName, nullptr},
    {"gres", {"tunnels", "gres"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_gre_to_desc},
    {"ip4ip4s", {"tunnels", "ip4ip4s"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_ip4ip4_to_desc},
    {"pptps", {"tunnels", "pptps"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_pptp_to_desc},
    {"l2tps", {"tunnels", "l2tps"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_l2tp_to_desc},
    {"lts", {"tunnels", "lts"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_lt_to_desc},
    {"pppoes", {"tunnels", "pppoes"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_pppoe_to_desc},
    {"openvpns", {"tunnels", "openvpns"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_openvpn_to_desc},
    {"wireguards", {"tunnels", "wireguards"}, kSlotsSkip, kVrfInstance, kSlotIface, ZEXconfig_iface_wireguard_to_desc},
    {"vtis", {"tunnels", "vtis"}, kSlotsStop, kVrfInstance, kSlotIface, ZEXconfig_iface_vti_to_desc},
    {"e1_links", {"interfaces", "e1-links"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_e1_link_to_desc},
    {"multilinks", {"interfaces", "multilinks"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_multilink_to_desc},
    {"subs", {"interfaces", "subs"}, kIterator, kVrfInstance, kDescIface, nullptr},
    {"brases", {"bras-global", "brases"}, kInline, kNameIsVrf, kNoText, nullptr},
    {"ipsec_vpns", {"security", "ipsec", "vpns"}, kSlotsStop, kVrfInstance, kElementName, nullptr},
    {"zabbix_agents", {"zabbixes"}, kInline, kNameIsVrf, kNoText, nullptr},
    {"zabbix_proxies", {"zabbix-proxies"}, kInline, kNameIsVrf, kNoText, nullptr},
    {"qinqs", {"interfaces", "qinqs"}, kIterator, kVrfInstance, kDescIface, nullptr},
    {"modems", {"interfaces", "modems"}, kInline, kVrfInstance, kSlotIface, ZEXconfig_iface_modem_to_desc},
    {"tftp_servers", {"tftp-servers"}, kFirst, kNameIsVrf, kNoText, nullptr},
    {"ssh_client_sources", {"remote-connect", "ssh-client", "sources"}, kSlotsStop, kNameIsVrfExact, kNoText, nullptr},
    {"sftp_client_sources", {"remote-connect", "sftp-client", "sources"}, kSlotsStop, kNameIsVrfExact, kNoText, nullptr},
    {"scp_client_sources", {"remote-connect", "scp-client", "sources"}, kSlotsStop, kNameIsVrfExact, kNoText, nullptr},
    {"tftp_client_sources", {"remote-connect", "tftp-client", "sources"}, kSlotsStop, kNameIsVrfExact, kNoText, nullptr},
};

const void *list_at(const void *root, const Generic &g) {
    const void *n = root;
    for (const char *k : g.keys)
        if (k) n = zex::core::node_at(n, {k});
    return n;
}

const char *element_name(const void *el, ZEXobject_name_get_fn name_get) {
    const char *n = name_get ? name_get(el) : nullptr;
    return n ? n : static_cast<const char *>(el) + sizeof(ZEXobject_header_t);
}

// 1 with the user filled in, 0 when the element does not use the VRF, -1
// when its interface text cannot be made.
int match(const Generic &g, const void *el, uint32_t slot, ZEXobject_name_get_fn name_get, const char *vrf,
          ZEXconfig_vrf_user_t *user) {
    const char *name = element_name(el, name_get);
    const char *stored = g.from == kVrfInstance ? zex::core::text_of(el, "vrf-instance") : name;
    if (!stored) return 0;
    if (g.from == kNameIsVrfExact ? strcmp(stored, vrf) != 0 : !lh_netns_eq(stored, vrf)) return 0;
    snprintf(user->vrf, sizeof user->vrf, "%s", stored);
    if (g.text == kElementName) snprintf(user->text[0], sizeof user->text[0], "%s", name);
    if (g.text == kSlotIface || g.text == kDescIface) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (g.text == kDescIface) memcpy(&d, static_cast<const char *>(el) + sizeof(ZEXobject_header_t), sizeof d);
        else if (g.to_desc(slot, &d) != 0) {
            ZEX_LOG_ERR("<%s> %s failed", "ZEXconfig_vrf_allow_to_delete", "ZEXconfig_iface_to_desc");
            return -1;
        }
        const char *t = ZEXconfig_iface_stringize_desc_static(&d, 0);
        if (!t || !t[0]) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_vrf_allow_to_delete");
            return -1;
        }
        snprintf(user->text[0], sizeof user->text[0], "%s", t);
    }
    return 1;
}

int generic_scan(const Generic &g, const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    const void *list = list_at(root, g);
    if (!list) return 0;
    int rc = 0;
    if (g.walk == kIterator) {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(list);
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, list, nullptr, nullptr); rc == 0 && !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it)) {
            const uint32_t slot = static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it));
            const ZEXobject_obj_t *o = ref ? ZEXobject_reflection_obj_get(ref, slot) : nullptr;
            rc = match(g, ZEXobject_LIST_it_get_element(&it), slot, o ? o->name_get : nullptr, vrf, user);
        }
        return rc;
    }
    if (g.walk == kFirst) {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(list);
        const ZEXobject_obj_t *o = ref ? ZEXobject_reflection_obj_get(ref, 0) : nullptr;
        const void *el = o ? ZEXobject_OBJ_get(list, o) : nullptr;
        return el ? match(g, el, 0, o->name_get, vrf, user) : 0;
    }
    zex::core::for_each_element(list, g.walk == kSlotsStop, [&](const void *el, uint32_t slot, ZEXobject_name_get_fn ng) {
        rc = match(g, el, slot, ng, vrf, user);
        return rc == 0;
    });
    return rc;
}

const Generic *generic_of(const char *word) {
    for (const Generic &g : kGeneric)
        if (!strcmp(g.word, word)) return &g;
    return nullptr;
}

// The users of step i: the owner's scan (or a test's), else the reading
// through the descriptors where the step has one; 0 when neither exists.
int scan_step(size_t i, const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (const ZEXconfig_vrf_users_fn scan = scan_of(i)) return scan(root, vrf, user);
    const Generic *g = generic_of(kSteps[i].word);
    return g ? generic_scan(*g, root, vrf, user) : 0;
}

// Writes the refusal of one step.
void refuse(const Step &s, const ZEXconfig_vrf_t *vrf, const ZEXconfig_vrf_user_t &u, ZEXobject_error_description *err) {
    const zex::err::Put put = s.append ? zex::err::append : zex::err::write;
    const char *name = s.own ? vrf->name : u.vrf;
    zex::err::Written ok(false);
    switch (s.args) {
        case kNone: ok = put(err, s.format, name); break;
        case kText: ok = put(err, s.format, name, u.text[0]); break;
        case kNumber: ok = put(err, s.format, name, u.number); break;
        case kTextVrf: ok = put(err, s.format, name, u.text[0], name); break;
        case kTexts: ok = put(err, s.format, name, u.text[0], u.text[1]); break;
        case kOwnVrf: ok = put(err, s.format, name, vrf->name); break;
    }
    if (s.append && !ok) ZEXlog_ptr_is_null("ZEXconfig_vrf_allow_to_delete", __LINE__, "(err)->end");
}

}  // namespace

ZEXconfig_vrf_users_fn zex::core::vrf_users_scan(const char *word) {
    const int i = step_index(word);
    return i < 0 ? nullptr : scan_of(static_cast<size_t>(i));
}

bool zex::core::vrf_users_scan_replace(const char *word, ZEXconfig_vrf_users_fn scan) {
    const int i = step_index(word);
    if (i < 0) return false;
    g_replaced[i] = scan;
    g_is_replaced[i] = scan != nullptr;
    return true;
}

extern "C" {

int ZEXconfig_vrf_allow_to_delete(ZEXconfig_vrf_t *vrf, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!vrf) return ZEXlog_ptr_is_null(__func__, __LINE__, "o"), -1;
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "err"), -1;
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        ZEXconfig_vrf_user_t user{};
        const int found = scan_step(i, root, vrf->name, &user);
        if (found < 0) return -1;
        if (found == 0) continue;
        user.vrf[sizeof user.vrf - 1] = 0;
        user.text[0][sizeof user.text[0] - 1] = user.text[1][sizeof user.text[1] - 1] = 0;
        refuse(kSteps[i], vrf, user, err);
        return -1;
    }
    return 0;
}

int ZEXconfig_vrf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!o) return ZEXlog_ptr_is_null(__func__, __LINE__, "o"), -1;
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "err"), -1;
    auto *vrf = static_cast<ZEXconfig_vrf_t *>(o);
    if (vrf->hdr.type != ZEXconfig_type__vrf) return -1;
    if (ZEXconfig_vrf_allow_to_delete(vrf, root, err, flags) != 0) return -1;
    void *parent = vrf->hdr.parent;
    ZEXobject_clear(vrf, root, err, flags);
    ZEXconfig_init_vrf(vrf, parent);
    return 0;
}

int ZEXconfig_vrfs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!o) return ZEXlog_ptr_is_null(__func__, __LINE__, "o"), -1;
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "err"), -1;
    auto *l = static_cast<ZEXconfig_vrfs_t *>(o);
    if (l->hdr.type != ZEXconfig_type__vrfs) return -1;
    for (auto &v : l->element)
        if ((v.hdr.obj_flags & ZEXobject_flag_active) && ZEXconfig_vrf_default(&v, root, err, 2) == -1) return -1;
    return 0;
}

}  // extern "C"
