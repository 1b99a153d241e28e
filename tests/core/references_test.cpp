// Names that designate nothing: each file below loads (a load runs no
// attribute check), and validation refuses it with the reason that the check
// of the naming attribute gives, as the command setting it would have: the
// reference pass, or the area whose checks already look the name up (an
// enabled firewall rule's object groups, a static route's VRF, NAT).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/references.hpp"
#include "fixture/block.hpp"
#include "fixture/switches.hpp"
#include "zexconfig/core.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace {

struct Dangling {
    const char *file;    // under the cases' directory, loaded into the default candidate
    const char *reason;  // the exact text validation leaves in the record
    const char *on = nullptr;  // the path of the reference whose elements the test switches on
};

const Dangling kDangling[] = {
    // VRFs
    {"static_route_vrf.json", "check static route: VRF 'blue' does not exist"},
    {"port_vrf.json", "check interface gigabitethernet 1/0/2: VRF 'blue' not exist"},
    {"sub_vrf.json", "check interface gigabitethernet 1/0/5.10: VRF 'blue' not exist"},
    {"loopback_vrf.json", "check interface loopback 1: VRF 'blue' not exist"},
    {"bridge_vrf.json", "check bridge 2: VRF instance 'blue' not exist", "bridges/*/vrf-instance"},
    {"zone_vrf.json", "check security zone 'cust': VRF 'blue' not exist"},
    {"gre_vrf.json", "check tunnel gre 3: VRF 'blue' does not exist", "tunnels/gres/*/vrf-instance"},
    {"lt_vrf.json", "check tunnel lt 1: VRF 'blue' not exist", "tunnels/lts/*/vrf-instance"},
    {"pptp_vrf.json", "check tunnel pptp 2: VRF 'blue' not exist", "tunnels/pptps/*/vrf-instance"},
    {"openvpn_vrf.json", "check tunnel openvpn 2: VRF 'blue' not exist", "tunnels/openvpns/*/vrf-instance"},
    {"wireguard_vrf.json", "check tunnel wireguard 1: VRF 'blue' not exist", "tunnels/wireguards/*/vrf-instance"},
    {"l2tp_vrf.json", "check tunnel l2tp 1: VRF 'blue' not exist", "tunnels/l2tps/*/vrf-instance"},
    {"track_vrf.json", "check 'track 5': VRF 'blue' not exist"},
    // security zones
    {"port_zone.json", "check gi 1/0/1 'security-zone': specified security zone 'dmz' does not exist"},
    {"sub_zone.json", "check gigabitethernet 1/0/5.10 'security-zone': specified security zone 'dmz' does not exist"},
    {"bridge_zone.json", "check bridge 2 'security-zone': specified security zone 'dmz' does not exist", "bridges/*/security-zone"},
    {"gre_zone.json", "check gre 3 'security-zone': specified security zone 'dmz' does not exist", "tunnels/gres/*/security-zone"},
    {"nat_zone.json", "check source NAT ruleset 'to-outside': security zone 'outside' does not exist"},
    // object groups, applications and schedulers of (enabled) firewall rules
    {"rule_network_group.json", "check zone-pair rule 'source-address': object-group 'lan' does not exist"},
    {"rule_service_group.json", "check zone-pair rule 'destination-port': service object-group 'web' does not exist"},
    {"rule_address_port_group.json", "check zone-pair rule 'destination-address-port': address-port object-group 'web-hosts' does not exist"},
    {"rule_mac_group.json", "check zone-pair rule 'source-mac': mac object-group 'phones' does not exist"},
    {"rule_application.json", "check zone-pair rule 'application': application object-group 'social' does not exist"},
    {"rule_scheduler.json", "check 'scheduler' failed: scheduler 'office-hours' does not exist", "security/zone-pair-rules/*/scheduler"},
    // VLANs and bridges
    {"bridge_vlan.json", "check bridge 2 'vlan': vlan with id 20 does not exist"},
    {"port_bridge.json", "check 'gigabitethernet 1/0/10': bridge 3 does not exist"},
    {"openvpn_bridge.json", "check OpenVPN '2': bridge 3 does not exist", "tunnels/openvpns/*/bridge-group"},
    {"tunnel_sub_bridge.json", "check 'gre 3.100': bridge 3 does not exist", "tunnels/subs/*/bridge-group"},
    {"eompls_bridge.json", "check vpls 'OFFICE': bridge 3 does not exist", "mpls/l2vpn/eomplses/*/bridge-group"},
    // route maps and prefix lists
    {"bgp_neighbor_route_map.json", "check 'neighbor 192.0.2.20': specified route-map 'RM-IN' does not exist", "routing/bgps/*/neighbors/*/afs/*/in-route-map"},
    {"bgp_network_route_map.json", "check 'network 10.5.0.0/24': specified route-map 'RM-OUT' does not exist", "routing/bgps/*/afs/*/networks/*/route-map"},
    {"bgp_group_prefix_list.json", "check 'peer-group CORE': specified prefix-list 'PL-IN' does not exist", "routing/bgps/*/groups/*/afs/*/in-pl"},
    {"ldp_prefix_list.json", "check mpls ldp af ipv4: specified prefix-list 'PL-IN' does not exist", "mpls/ldp/af-ipv4/prefix-list"},
    // interfaces
    {"track_interface.json", "check 'track 5': interface 'gigabitethernet 1/0/1.7' does not exist"},
    {"nat_interface.json", "check source NAT ruleset 'to-internet': interface 'gigabitethernet 1/0/1.7' does not exist"},
    // access lists and peer groups
    {"port_acl.json", "ip access-list 'web' is not found"},
    {"bgp_peer_group.json", "check 'neighbor 10.0.0.1': peer-group 'G' does not exist", "routing/bgps/*/neighbors/*/group-name"},
    // subscriber access
    {"das_server_clients.json", "check DAS-server coa: object-group network lan does not exist"},
    {"bgp_neighbor_prefix_list.json", "check 'neighbor 192.0.2.20': specified prefix-list 'PL-IN' does not exist", "routing/bgps/*/neighbors/*/afs/*/in-pl"},
    // a rule's own zone pair, enabled or not
    {"rule_zone_pair.json", "check zone-pair rule 30: zone-pair 'inside outside' does not exist"},
    // tracks
    {"vrrp_track.json", "check 'vrrp 12' on interface gigabitethernet 1/0/1: 'track 9' does not exist"},
    {"route_map_track.json", "check route map rule: 'track 9' does not exist"},
    {"static_route_track.json", "check static route: 'track 9' does not exist"},
    // key chains
    {"ospf_key_chain.json", "check 'key chain': specified key chain 'nokc' does not exist"},
    {"sla_key_chain.json", "check 'key chain': specified key chain 'nokc' does not exist"},
    {"ospf_vlink_key_chain.json", "check 'key chain': specified key chain 'nokc' does not exist", "routing/ospf_vlinks/*/authentication-key-chain"},
    // names that the areas do not look up
    {"static_route_nexthop_iface.json", "check static route: ip interface 'gigabitethernet 1/0/1.7' does not exist"},
    {"vrf_ssh_access.json", "check SSH server in VRF blue 'access-addresses': object-group network 'lan' does not exist"},
    {"e1_multilink_group.json", "check multilink: interface multilink 1 not exists"},
    {"ospf_in_route_map.json", "check 'OSPF 10': specified route-map 'RM-IN' does not exist"},
};

class ReferencesTest : public zex::test::PrefixedBlockTest {
protected:
    // 0 when the file loads; then the validation's answer and record.
    int validate(const std::string &config, std::string *reason) {
        zex::test::reset_root(candidate());
        if (ZEXconfig_parse(config.c_str(), cfgs(), ZEXCONFIG_CANDIDATE) != 0) return 1;
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        const int rc = ZEXconfig_check_configs(cfgs(), nullptr, nat, &err_);
        // The NAT area gives its reasons through its context.
        *reason = err_.text[0] || !ZEXobject_error_ctx_count(nat) ? err_.text : ZEXobject_error_ctx_text(nat, 0);
        return rc;
    }
};

TEST_F(ReferencesTest, EachDanglingNameIsRefusedWithItsChecksReason) {
    for (const Dangling &d : kDangling) {
        SCOPED_TRACE(d.file);
        const std::string config = zex::test::read_file(std::string(ZEX_REFERENCE_CASES) + "/" + d.file);
        ASSERT_FALSE(config.empty());
        std::string reason;
        if (!d.on) {
            EXPECT_EQ(validate(config, &reason), -1) << zex::test::captured();
            EXPECT_EQ(reason, d.reason);
            continue;
        }
        ASSERT_EQ(validate(config, &reason), 0) << "switched off, the element passes: " << reason;
        zex::test::turn_all(zex::test::path_switches(candidate(), d.on), true);
        EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(zex::core::check_references(candidate(), &err_), -1);
        EXPECT_STREQ(err_.text, d.reason);
    }
}

// The same files with the element they name added validate: what was
// refused is the name alone.
TEST_F(ReferencesTest, TheSameFilesWithTheNamedElementValidate) {
    const struct {
        const char *file;
        const char *added;  // loaded over the file
        const char *on;     // as in the dangling names
    } kNamed[] = {
        {"static_route_vrf.json", R"({"vrfs":{"blue":{}}})", nullptr},
        {"port_vrf.json", R"({"vrfs":{"blue":{}}})", nullptr},
        {"zone_vrf.json", R"({"vrfs":{"blue":{}}})", nullptr},
        {"port_zone.json", R"({"security":{"zones":{"dmz":{}}}})", nullptr},
        {"rule_application.json", R"({"object-group":{"applications":{"social":{"apps":{"facebook":{}}}}}})", nullptr},
        {"rule_scheduler.json", R"({"schedulers":{"office-hours":{}}})", "security/zone-pair-rules/*/scheduler"},
        {"bridge_vlan.json", R"({"vlans":{"vlan 20":{}}})", nullptr},
        {"bgp_network_route_map.json", R"({"routing":{"route_maps":{"RM-OUT":{}}}})", "routing/bgps/*/afs/*/networks/*/route-map"},
        {"das_server_clients.json", R"({"object-group":{"networks":{"lan":{}}}})", nullptr},
        {"rule_zone_pair.json", R"({"security":{"zone-pairs":{"inside outside":{}}}})", nullptr},
        {"vrrp_track.json", R"({"tracking":{"tracks":{"track 9":{}}}})", nullptr},
        {"route_map_track.json", R"({"tracking":{"tracks":{"track 9":{}}}})", nullptr},
        {"bgp_neighbor_prefix_list.json", R"({"routing":{"pls":{"PL-IN":{}}}})", "routing/bgps/*/neighbors/*/afs/*/in-pl"},
    };
    for (const auto &n : kNamed) {
        SCOPED_TRACE(n.file);
        std::string reason;
        const std::string config = zex::test::read_file(std::string(ZEX_REFERENCE_CASES) + "/" + n.file);
        const auto on = [&] { zex::test::turn_all(zex::test::path_switches(candidate(), n.on), true); };
        if (n.on) {
            ASSERT_EQ(validate(config, &reason), 0) << reason;
            on();
            ZEXobject_error_description_clear(&err_);
            ASSERT_EQ(zex::core::check_references(candidate(), &err_), -1);
        } else {
            ASSERT_EQ(validate(config, &reason), -1);
        }
        ASSERT_EQ(ZEXconfig_parse(n.added, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
        if (n.on) {
            on();
            EXPECT_EQ(zex::core::check_references(candidate(), &err_), 0) << err_.text;
        } else {
            EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), 0) << err_.text;
        }
    }
}

// Validation is no change: a stored name whose element exists passes, however
// the elements around it use it, although the check that sets it refuses to
// change it while they do (a zone used by a zone pair or a NAT ruleset; a
// bundle, link, tunnel or modem with addresses moved to another VRF), or
// refuses it where it stands (an OSPF key chain on the IP settings of a port
// in switchport mode).
TEST_F(ReferencesTest, ChangeGuardsAreNoPartOfValidation) {
    const char *const kValid[] = {
        R"({"vrfs":{"blue":{}},"security":{"zones":{"guest":{"vrf-instance":"blue"}},"zone-pairs":{"guest self vrf blue":{}}}})",
        R"({"vrfs":{"blue":{}},"security":{"zones":{"guest":{"vrf-instance":"blue"}}},
            "nat":{"destination":{"rulesets":{"in":{"vrf-instance":"blue","from":{"ruleset_type":"zone","zone":"guest"}}}}}})",
        R"({"vrfs":{"blue":{}},"interfaces":{"multilinks":{"multilink 1":{"vrf-instance":"blue"}}},
            "ip-interfaces":{"ifaces":{"multilink 1":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}}})",
        R"({"vrfs":{"blue":{}},"interfaces":{"e1-links":{"e1 1/2":{"vrf-instance":"blue"}}},
            "ip-interfaces":{"ifaces":{"e1 1/2":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}}})",
        R"({"vrfs":{"blue":{}},"tunnels":{"gres":{"gre 3":{"vrf-instance":"blue"}}},
            "ip-interfaces":{"ifaces":{"gre 3":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}}})",
        R"({"vrfs":{"blue":{}},"tunnels":{"ip4ip4s":{"ip4ip4 2":{"vrf-instance":"blue"}}},
            "ip-interfaces":{"ifaces":{"ip4ip4 2":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}}})",
        R"({"vrfs":{"blue":{}},"interfaces":{"modems":{"modem 1":{"vrf-instance":"blue"}}},
            "ip-interfaces":{"ifaces":{"modem 1":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}}})",
        R"({"routing":{"key-chains":{"nokc":{"md5-keys":{"key 7":{"key-string":{"type":"ascii-text",
              "password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"}}}}}},
            "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport"}}},
            "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ospf":{"authentication-key-chain":"nokc"}}}}})",
    };
    for (const char *config : kValid) {
        SCOPED_TRACE(config);
        std::string reason;
        EXPECT_EQ(validate(config, &reason), 0) << reason << zex::test::captured();
    }
}

// The pass asks whether the target exists, not what it holds: an empty
// service group as the HTTP proxy's listen ports, a DAS profile without
// servers.
TEST_F(ReferencesTest, AnExistingTargetPassesWhateverItHolds) {
    const char *const kValid[] = {
        R"({"object-group":{"services":{"web":{}}},"http-proxy":{"http-listen-ports":"web","https-listen-ports":"web"}})",
        R"({"access":{"das-profiles":{"bras":{}}},"http-proxy":{"das-profile":"bras"}})",
    };
    for (const char *config : kValid) {
        SCOPED_TRACE(config);
        std::string reason;
        EXPECT_EQ(validate(config, &reason), 0) << reason << zex::test::captured();
    }
}

// An element switched off passes validation whatever it names: disabled
// OSPF and RIP processes, a disabled PPP account, a disabled firewall rule
// (whose groups the security area leaves alone too), a disabled VRRP group
// (whose track the VRRP area leaves alone too). The dangling-name files
// that leave their element off pass the same way (above).
TEST_F(ReferencesTest, AnElementSwitchedOffPassesWhateverItNames) {
    const char *const kDisabled[] = {
        "@ospf_prefix_list.json",
        "@rip_prefix_list.json",
        "@rule_disabled_network_group.json",
        R"({"routing":{"ospfs":{"ospf 10":{"in_route_map":"RM-IN","in_pl":"PL-IN","redist_connected":{"redist":true,"route-map":"RM-C"}}}}})",
        R"({"routing":{"ipv6_ospfs":{"ospf 20":{"in_route_map":"RM-IN","out_pl":"PL6"}}}})",
        R"({"routing":{"rip":{"in_route_map":"RM-IN","in_pl":"PL-IN","key_chain":"nokc","redist_static":{"redist":true,"route-map":"RM-S"}}}})",
        R"({"ppp-users":{"l2tp-client 1 bob":{"remote-networks":"lan"}}})",
        R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}}},
            "vrrps":{"ipv4 12 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"192.0.2.254","prefix_len":24},"track-id":9}}}})",
    };
    for (const char *config : kDisabled) {
        SCOPED_TRACE(config);
        const std::string text =
            config[0] == '@' ? zex::test::read_file(std::string(ZEX_REFERENCE_CASES) + "/" + (config + 1)) : config;
        std::string reason;
        EXPECT_EQ(validate(text, &reason), 0) << reason << zex::test::captured();
    }
    // Switched on, the same process is refused for the name.
    std::string reason;
    EXPECT_EQ(validate(R"({"routing":{"rip":{"enable":true,"in_route_map":"RM-IN"}}})", &reason), -1);
    EXPECT_EQ(reason, "check 'RIP': specified route-map 'RM-IN' does not exist");
}

// The pass runs after every area: a file that an area refuses keeps that
// area's reason, whatever name it also leaves dangling.
TEST_F(ReferencesTest, AnAreasRefusalComesFirst) {
    std::string reason;
    EXPECT_EQ(validate(R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
                          "security":{"logging-interval":5}})",
                       &reason),
              -1);
    EXPECT_EQ(reason, "check 'firewall': 'logging-interval' should be in the range of 30-2147483647");
}

// The reference pass reads the value a marked attribute has before anything
// sets it from the block's default root: for every node type below the root
// (outside the lists, whose elements have initial records of their own) that
// holds a marked attribute, the default root holds at each such attribute
// the bytes that the type's own init writes.
TEST_F(ReferencesTest, TheDefaultRootHoldsTheUnsetValueOfEveryMarkedAttribute) {
    int compared = 0;
    std::function<void(const ZEXobject_ref_t *, const uint8_t *, const std::string &)> walk =
        [&](const ZEXobject_ref_t *ref, const uint8_t *node, const std::string &path) {
            if (!ref || ref->kind >= ZEXobject_kind_list) return;
            bool marked = false;
            for (uint32_t i = 0; i < ref->attr_cnt; ++i) marked |= (ref->attr[i].flags & ZEXOBJECT_ATTR_REFERENCE) != 0;
            if (marked) {
                const ZEXobject_type_record_t *t = ZEXobject_type_record_by_ref(ref);
                ASSERT_TRUE(t && t->init && t->size) << path;
                std::vector<uint8_t> fresh(t->size);
                t->init(fresh.data(), nullptr);
                for (uint32_t i = 0; i < ref->attr_cnt; ++i) {
                    const ZEXobject_attr_t &a = ref->attr[i];
                    if (!(a.flags & ZEXOBJECT_ATTR_REFERENCE)) continue;
                    EXPECT_EQ(memcmp(node + a.offset, fresh.data() + a.offset, a.size), 0) << path << " attribute at " << a.offset;
                    ++compared;
                }
            }
            for (uint32_t i = 0; i < ref->obj_cnt; ++i) walk(ref->obj[i].ref, node + ref->obj[i].offset, path + "/" + std::to_string(i));
        };
    const auto *root = reinterpret_cast<const uint8_t *>(&zex::test::block()->default_root);
    walk(ZEXobject_ref_get(root), root, "root");
    EXPECT_GT(compared, 10);
}

}  // namespace

namespace {

// The descriptor attribute at the path of keys from the root (a list's
// elements are passed through), or null.
ZEXobject_attr_t *attr_at(const ZEXobject_ref_t *ref, std::initializer_list<const char *> keys) {
    ZEXobject_attr_t *found = nullptr;
    for (const char *k : keys) {
        if (!ref) return nullptr;
        if (ref->kind >= ZEXobject_kind_list) ref = ref->obj_cnt ? ref->obj[0].ref : nullptr;
        if (!ref) return nullptr;
        const ZEXobject_ref_t *next = nullptr;
        found = nullptr;
        for (uint32_t i = 0; i < ref->obj_cnt && !next; ++i)
            if (ref->obj[i].key && !strcmp(ref->obj[i].key, k)) next = ref->obj[i].ref;
        for (uint32_t i = 0; i < ref->attr_cnt && !found && !next; ++i)
            if (ref->attr[i].key && !strcmp(ref->attr[i].key, k)) found = &ref->attr[i];
        ref = next;
    }
    return found;
}

// A marked attribute whose check refuses with only a log line: the pass
// gives the record that line's message; one that logs nothing either is
// named by its key. (The check is swapped in the descriptor for the test.)
TEST_F(ReferencesTest, ACheckThatOnlyLogsGivesThePassItsLine) {
    ZEXobject_attr_t *a = attr_at(ZEXobject_ref_get(candidate()), {"ip-interfaces", "ifaces", "route-map"});
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->flags & ZEXOBJECT_ATTR_REFERENCE);
    ASSERT_EQ(zex::reference_question(a), nullptr);
    const ZEXobject_check_fn kept = a->check;
    const struct {
        ZEXobject_check_fn check;
        const char *reason;
    } cases[] = {
        {[](void *, void *, const void *, uint32_t, ZEXobject_error_description *) {
             ZEX_LOG_ERR("<%s> ip interface not found", "route_map_stub");
             ZEX_LOG_ERR("<%s> route_map_stub failed", "caller");
             return -1;
         },
         "<route_map_stub> ip interface not found"},
        {[](void *, void *, const void *, uint32_t, ZEXobject_error_description *) { return -1; },
         "check 'route-map': the value is refused"},
    };
    ASSERT_EQ(ZEXconfig_parse(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"route-map":"RM"}}}})", cfgs(),
                              ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        a->check = c.check;
        ZEXobject_error_description_clear(&err_);
        const int rc = zex::core::check_references(candidate(), &err_);
        a->check = kept;
        EXPECT_EQ(rc, -1);
        EXPECT_STREQ(err_.text, c.reason);
    }
}

}  // namespace
