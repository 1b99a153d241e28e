// Resetting a VRF, or all of them, and the guard that refuses while anything
// in the configuration still uses the VRF.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"
#include "core/vrfs_internal.hpp"
#include "lh.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_igp.h"
#include "error_record.hpp"
#include "boundary.hpp"

// The users' kinds whose owner scans for them with a service of its header.
#define ZEX_VRF_OWNER_KINDS(X)                                                                            \
    X(bgps) X(netflow_hosts) X(sflow_hosts) X(gres) X(ip4ip4s) X(pptps) X(l2tps) X(lts) X(pppoes)         \
    X(openvpns) X(wireguards) X(vtis) X(nat_source_rulesets) X(nat_destination_rulesets)                 \
    X(security_zones) X(security_zone_pairs) X(ospfs) X(ospf_areas) X(ospf_vlinks) X(dhcp_server_pools)      \
    X(dns_servers) X(dhcp6_server_pools) X(sla_tests) X(sla_responders) X(radius_servers) X(tacacs_servers)   \
    X(ldap_servers) X(das_servers) X(radius_profile_servers) X(brases) X(rip)                            \
    X(ipv6_ospfs) X(ipv6_ospf_vlinks) X(ipv6_ospf_areas) X(isises)                                        \
    X(snmp_communities) X(snmp_users) X(snmp_sinks) X(zabbix_agents) X(zabbix_proxies) X(ipsec_vpns)      \
    X(syslog_hosts) X(tftp_servers) X(ntp_remote_peers)                                                   \
    X(ssh_client_sources) X(sftp_client_sources) X(scp_client_sources) X(tftp_client_sources)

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

// One kind of user and how its refusal is worded. The word is the key by which scan_step finds the
// reader of that kind, so it must be spelled exactly as in kBuilt or kScanned.
struct Step {
    const char *word;
    const char *format;
    // Must agree with the conversions in format, since refuse chooses the arguments by this value
    // alone: kNumber needs a %s and then a %d, kTexts needs three %s.
    Args args;
    bool append;   // written at the record's end pointer, which moves
    // Needs care when a row is added: with false, the message prints the VRF name that the scan
    // stored in the user record, so the scan has to fill it.
    bool own;      // the first name is the VRF's own, not the user's copy
};

// Wordings shared by several steps. The IPv4 and IPv6 OSPF steps use the same ones, so their
// messages read alike.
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
// Adding or removing a step means changing this number too, which keeps a row from being dropped
// unnoticed.
static_assert(std::size(kSteps) == 60);

// The owners' scans, by the word of their step.
struct Scanned {
    // Holds the stringized kind, compared by content with the word of a step.
    const char *word;
    ZEXconfig_vrf_users_fn scan;
};
#define ZEX_VRF_OWNER_ROW(word) {#word, ZEXconfig_vrf_users_##word},
// Each kind in the list becomes a row by stringizing and pasting: bgps gives {"bgps",
// ZEXconfig_vrf_users_bgps}. A new kind therefore needs a function of that exact name.
const Scanned kScanned[] = {ZEX_VRF_OWNER_KINDS(ZEX_VRF_OWNER_ROW)};
#undef ZEX_VRF_OWNER_ROW

// The kinds read here from their owners' typed records: where the
// list is, how it is walked, the element's VRF field and what names the user.
enum Walk : uint8_t { kIterator, kInline };
// Where the name of the user comes from: nowhere, from the slot number turned into an interface
// description, or from a description stored in the element.
enum Text : uint8_t { kNoText, kSlotIface, kDescIface };

using Root = ZEXconfig_root_t;
// Describes how to read one list without a function of its own. The pointers marked with a kind
// are called without a null test when that kind is set, so a row must fill them: desc for
// kDescIface, at for kInline, to_desc for kSlotIface.
struct Built {
    const char *word;
    // Lists and elements travel as untyped pointers because the rows cover different record types.
    // The compiler cannot check that vrf, desc and at name the types of the list returned here;
    // the row has to.
    const void *(*list)(const Root *);
    Walk walk;
    const char *(*vrf)(const void *element);
    const ZEXconfig_iface_desc_t *(*desc)(const void *element);  // kDescIface
    const void *(*at)(const void *list, uint32_t slot);            // kInline: null past the last
    Text text;
    int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *);            // kSlotIface
};

template <typename T>
const char *vrf_field(const void *el) {
    // Gives a pointer into the record itself, not a copy; match copies the text out.
    return static_cast<const T *>(el)->vrf;
}
template <typename T>
const ZEXconfig_iface_desc_t *iface_field(const void *el) {
    return &static_cast<const T *>(el)->iface;
}
// The element at a slot of an inline list of type L.
template <typename L>
const void *inline_slot(const void *list, uint32_t slot) {
    const L *l = static_cast<const L *>(list);
    // The null past the end is what stops the loop in built_scan, which knows no length. For a
    // list of 4 slots, slots 0 to 3 give an address and slot 4 gives null.
    return slot < std::size(l->element) ? &l->element[slot] : nullptr;
}

// The order of these rows does not matter, as they are found by word; the order in kSteps decides
// which user is reported first.
const Built kBuilt[] = {
    {"ports", [](const Root *r) -> const void * { return &r->interfaces.ports; }, kIterator,
     vrf_field<ZEXconfig_interfaces_port_t>, nullptr, nullptr, kSlotIface, ZEXconfig_iface_port_to_desc},
    {"loopbacks", [](const Root *r) -> const void * { return &r->interfaces.loopback_list; }, kInline,
     vrf_field<ZEXconfig_interfaces_loopback_t>, nullptr, inline_slot<ZEXconfig_interfaces_loopbacks_t>, kSlotIface,
     ZEXconfig_iface_loopback_to_desc},
    {"trunks", [](const Root *r) -> const void * { return &r->interfaces.trunks; }, kIterator,
     vrf_field<ZEXconfig_interfaces_trunk_t>, nullptr, nullptr, kSlotIface, ZEXconfig_iface_trunk_to_desc},
    {"bridges", [](const Root *r) -> const void * { return &r->bridges; }, kInline, vrf_field<ZEXconfig_bridge_t>,
     nullptr, inline_slot<ZEXconfig_bridges_t>, kSlotIface, ZEXconfig_iface_bridge_to_desc},
    {"e1_links", [](const Root *r) -> const void * { return &r->interfaces.e1_link_list; }, kInline,
     vrf_field<ZEXconfig_interfaces_e1_link_t>, nullptr, inline_slot<ZEXconfig_interfaces_e1_links_t>, kSlotIface,
     ZEXconfig_iface_e1_link_to_desc},
    {"multilinks", [](const Root *r) -> const void * { return &r->interfaces.multilink_list; }, kInline,
     vrf_field<ZEXconfig_interfaces_multilink_t>, nullptr, inline_slot<ZEXconfig_interfaces_multilinks_t>, kSlotIface,
     ZEXconfig_iface_multilink_to_desc},
    {"subs", [](const Root *r) -> const void * { return &r->interfaces.subs; }, kIterator,
     vrf_field<ZEXconfig_interfaces_sub_t>, iface_field<ZEXconfig_interfaces_sub_t>, nullptr, kDescIface, nullptr},
    {"static_routes", [](const Root *r) -> const void * { return &r->routing.static_routes; }, kIterator,
     vrf_field<ZEXconfig_routing_static_route_t>, nullptr, nullptr, kNoText, nullptr},
    {"static_multipath_routes", [](const Root *r) -> const void * { return &r->routing.static_multipath_routes; },
     kIterator, vrf_field<ZEXconfig_routing_static_multipath_route_t>, nullptr, nullptr, kNoText, nullptr},
    {"bfd_neighbors", [](const Root *r) -> const void * { return &r->routing.bfd_neighbors; }, kInline,
     vrf_field<ZEXconfig_routing_bfd_neighbor_t>, nullptr, inline_slot<ZEXconfig_routing_bfd_neighbors_t>, kNoText, nullptr},
    {"qinqs", [](const Root *r) -> const void * { return &r->interfaces.qinq_list; }, kIterator,
     vrf_field<ZEXconfig_interfaces_qinq_t>, iface_field<ZEXconfig_interfaces_qinq_t>, nullptr, kDescIface, nullptr},
    {"modems", [](const Root *r) -> const void * { return &r->interfaces.modem_list; }, kInline,
     vrf_field<ZEXconfig_interfaces_modem_t>, nullptr, inline_slot<ZEXconfig_interfaces_modems_t>, kSlotIface,
     ZEXconfig_iface_modem_to_desc},
};
// With 12 rows here and 48 scanned kinds the sum is the 60 steps. Only the counts are compared,
// not the words: a step whose word is in neither table gets 0 from scan_step, which reads as
// having no user.
static_assert(std::size(kBuilt) + std::size(kScanned) == std::size(kSteps), "every step is read here or scanned by its owner");

// 1 with the user filled in, 0 when the element does not use the VRF, -1
// when its interface text cannot be made.
int match(const Built &b, const void *el, uint32_t slot, const char *vrf, ZEXconfig_vrf_user_t *user) {
    const char *stored = b.vrf(el);
    // The comparison comes first, so an interface text is made only for an element that does use
    // the VRF, and a failure to make one concerns a real user.
    if (!lh_netns_eq(stored, vrf)) return 0;
    // Keeps the name as the element stores it, which refuse prints for the steps that are not
    // marked own. snprintf cuts a long name to the field and terminates it.
    snprintf(user->vrf, sizeof user->vrf, "%s", stored);
    if (b.text == kNoText) return 1;
    // Starts from the empty description, which is then replaced by the element's stored one or
    // filled from the slot number.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (b.text == kDescIface) d = *b.desc(el);
    else if (b.to_desc(slot, &d) != 0) {
        ZEX_LOG_ERR("<%s> %s failed", "ZEXconfig_vrf_allow_to_delete", "ZEXconfig_iface_to_desc");
        return -1;
    }
    // A null and an empty text are both failures, since the refusal would otherwise name no
    // interface. The -1 still blocks the deletion, because the VRF is in use.
    const char *t = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!t || !t[0]) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_vrf_allow_to_delete");
        return -1;
    }
    snprintf(user->text[0], sizeof user->text[0], "%s", t);
    return 1;
}

// Returns the result of the first element that matches or fails, leaving the rest of the list
// unread, and 0 when the walk ends without either.
int built_scan(const Built &b, const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    const void *list = b.list(static_cast<const Root *>(root));
    int rc = 0;
    if (b.walk == kIterator) {
        ZEXobject_LIST_it it;
        // The loop tests rc before each round, so the user record filled by a match is not
        // overwritten by a later element. The iterator's index is handed on as the slot, from
        // which the port and trunk names are made.
        for (ZEXobject_LIST_it_begin(&it, list, nullptr, nullptr); rc == 0 && !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it))
            rc = match(b, ZEXobject_LIST_it_get_element(&it), static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it)),
                       vrf, user);
        return rc;
    }
    // An inline list: its elements in slot order, in use by bit 0.
    for (uint32_t i = 0; rc == 0; ++i) {
        const void *el = b.at(list, i);
        if (!el) break;
        // A slot that is not in use is passed over whatever its VRF field holds, yet it still
        // counts in i, so the slot number stays right for the interface name.
        if (ZEXobject_in_use(el))
            rc = match(b, el, i, vrf, user);
    }
    return rc;
}

// The users of step i: the typed reading of the owner's records, else the
// owner's scan.
int scan_step(size_t i, const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // Words are compared as strings, and the records read here are tried before the owners' scans.
    // For "ports" built_scan runs; for "bgps" this loop finds nothing and the next one calls
    // ZEXconfig_vrf_users_bgps.
    for (const Built &b : kBuilt)
        if (!strcmp(b.word, kSteps[i].word)) return built_scan(b, root, vrf, user);
    for (const Scanned &u : kScanned)
        if (!strcmp(u.word, kSteps[i].word)) return u.scan(root, vrf, user);
    return 0;
}

// Writes the refusal of one step.
void refuse(const Step &s, const ZEXconfig_vrf_t *vrf, const ZEXconfig_vrf_user_t &u, ZEXobject_error_description *err) {
    // Both functions take the same arguments, so the step's flag picks one and the switch below is
    // written once for either.
    const zex::err::Put put = s.append ? zex::err::append : zex::err::write;
    const char *name = s.own ? vrf->name : u.vrf;
    zex::err::Written ok(false);
    // The formats are not literals at these calls, so each case must pass just what its kind of
    // format consumes.
    switch (s.args) {
        case kNone: ok = put(err, s.format, name); break;
        case kText: ok = put(err, s.format, name, u.text[0]); break;
        case kNumber: ok = put(err, s.format, name, u.number); break;
        // For VRF "lab" and the text "host1" the DNS step gives "VRF 'lab' is used in DNS server
        // 'host1 lab'".
        case kTextVrf: ok = put(err, s.format, name, u.text[0], name); break;
        case kTexts: ok = put(err, s.format, name, u.text[0], u.text[1]); break;
        case kOwnVrf: ok = put(err, s.format, name, vrf->name); break;
    }
    // A failed write is logged only for the steps that append.
    if (s.append && !ok) zex::null_line("ZEXconfig_vrf_allow_to_delete", __LINE__, "(err)->end");
}

}  // namespace

// Uses the same owners' scans as the deletion guard, so the DHCP server check and the guard agree
// on which pools are bound to a VRF. The details of the pool found are thrown away; only the
// result counts.
int zex::core::vrf_dhcp_pools(const void *root, const char *vrf, bool v6) {
    ZEXconfig_vrf_user_t pool{};
    return v6 ? ZEXconfig_vrf_users_dhcp6_server_pools(root, vrf, &pool)
              : ZEXconfig_vrf_users_dhcp_server_pools(root, vrf, &pool);
}

extern "C" {

// Answers 0 only after every step has found nothing. The first user found ends the search, so a
// VRF used by a port and by BGP is reported for the port, whose step comes earlier. The flags are
// not used.
int ZEXconfig_vrf_allow_to_delete(ZEXconfig_vrf_t *vrf, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_vrf_allow_to_delete", __LINE__, {{vrf, "o"}, {root, "root"}, {err, "err"}})) return -1;
        for (size_t i = 0; i < std::size(kSteps); ++i) {
            // A new zeroed record for each step keeps anything written by an earlier scan out of
            // the message.
            ZEXconfig_vrf_user_t user{};
            const int found = scan_step(i, root, vrf->name, &user);
            // A scan that fails refuses the deletion as a user would, since it cannot be shown
            // that the VRF is free. Nothing is written to err here.
            if (found < 0) return -1;
            if (found == 0) continue;
            // The scans called through kScanned fill these fields themselves, so the last byte of
            // each is set to zero before refuse prints them with %s.
            user.vrf[sizeof user.vrf - 1] = 0;
            user.text[0][sizeof user.text[0] - 1] = user.text[1][sizeof user.text[1] - 1] = 0;
            refuse(kSteps[i], vrf, user, err);
            return -1;
        }
        return 0;
    });
}

// Puts one VRF back to its initial state in place: the guard first, then the clearing, then the
// initialization. A refusal returns before anything is changed, with err as the guard left it.
int ZEXconfig_vrf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *vrf = static_cast<ZEXconfig_vrf_t *>(o);
    // The object arrives untyped, so the type in its header is compared before any other field is
    // used. A wrong type gives -1 without a message.
    if (vrf->hdr.type != ZEXconfig_type__vrf) return -1;
    if (ZEXconfig_vrf_allow_to_delete(vrf, root, err, flags) != 0) return -1;
    // Taken before the clearing, so that the initialization gets the right parent whatever becomes
    // of the header in between.
    void *parent = vrf->hdr.parent;
    ZEXobject_clear(vrf, root, err, flags);
    ZEXconfig_init_vrf(vrf, parent);
    return 0;
}

// Resets the VRFs one by one, not as a whole: if slot 1 is refused, slot 0 stays reset and slot 2
// is not reached. The caller's flags are ignored and a fixed value is passed down.
int ZEXconfig_vrfs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<ZEXconfig_vrfs_t *>(o);
    if (l->hdr.type != ZEXconfig_type__vrfs) return -1;
    // Slots not in use are skipped, and the first -1 ends the loop, so err holds the refusal of
    // that VRF.
    for (auto &v : l->element)
        if (ZEXobject_in_use(&v) && ZEXconfig_vrf_default(&v, root, err, 2) == -1) return -1;
    return 0;
}

}  // extern "C"
