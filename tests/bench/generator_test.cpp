// The generated configuration loads, validates and saves back with every
// element the generator meant to write.
#include <cjson/cJSON.h>

#include "fixture/block.hpp"
#include "fixture/saved_text.hpp"
#include "gen_acl_mac.hpp"
#include "gen_crypto_pki.hpp"
#include "gen_dhcp.hpp"
#include "gen_dhcp6.hpp"
#include "gen_qos.hpp"
#include "gen_remote_access.hpp"
#include "generator.hpp"
#include "core/list_kinds.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/switching.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_iface.h"

namespace {

using zex::test::captured;

class GeneratorTest : public zex::test::BlockTest {
protected:
    // The number of members of the object at a path of keys in a saved root.
    static int count_at(const cJSON *o, std::initializer_list<const char *> path) {
        for (const char *k : path) o = o ? cJSON_GetObjectItemCaseSensitive(o, k) : nullptr;
        return o ? cJSON_GetArraySize(o) : -1;
    }
    static int addrs_in(const cJSON *saved) {
        int n = 0;
        const cJSON *ifaces = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(saved, "ip-interfaces"), "ifaces");
        const cJSON *i = nullptr;
        cJSON_ArrayForEach(i, ifaces) n += cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(i, "static-addrs"));
        return n;
    }
    static int members_in(const cJSON *saved) {
        int n = 0;
        const cJSON *g = nullptr;
        const cJSON *groups = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(saved, "object-group"), "networks");
        cJSON_ArrayForEach(g, groups) n += cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(g, "prefixes"));
        return n;
    }
};

TEST_F(GeneratorTest, ScaleOneLoadsValidatesAndSavesEveryElement) {
    const zex::test::TempPrefix keys;
    zex::bench::write_wireguard_keys();
    const zex::bench::Sizes s = zex::bench::sizes_at(1);
    const std::string text = zex::bench::generate(1);
    ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;

    cJSON *saved = cJSON_CreateObject();
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved, 0), 0);
    const struct {
        std::initializer_list<const char *> path;
        int expect;
    } lists[] = {
        {{"vrfs"}, s.vrfs},
        {{"interfaces", "subs"}, s.subs + s.bridge_subs},
        {{"interfaces", "qinqs"}, s.qinqs},
        {{"interfaces", "loopbacks"}, s.loopbacks},
        {{"ip-interfaces", "ifaces"}, s.ip_ifaces + s.gres + s.ip4ip4s},
        {{"bridges"}, s.bridges},
        {{"object-group", "networks"}, s.groups + 2},  // and the two the firewall names
        {{"routing", "static_routes"}, s.routes},
        {{"routing", "route_map_rules"}, s.route_map_rules},
        {{"routing", "bgps", "u0 bgp 65000", "groups"}, s.bgp_groups + 1},  // and the iBGP group
        {{"security", "zone-pairs"}, s.fw_pairs},
        {{"security", "zone-pair-rules"}, s.fw_rules},
        {{"access-list-entries"}, s.acl_entries},
        {{"ip-interfaces", "vrrps"}, s.vrrps},
        {{"tracking", "tracks"}, s.tracks},
        {{"tunnels", "gres"}, s.gres},
        {{"mpls", "ldp", "neighbors"}, s.ldp_neighbors},
        {{"mpls", "l2vpn", "eomplses"}, s.vpls},
        {{"mpls", "l2vpn", "pws"}, s.pws},
        {{"cluster", "units"}, 2},
        {{"security", "remote-access", "wireguard-servers"}, 16},
        {{"security", "remote-access", "wireguard-servers", "wg16", "peers"}, 128},
        {{"qos", "policy-maps"}, 128},
        {{"qos", "class-maps"}, 128},
        {{"qos", "classes"}, 3 * 128},
        {{"dhcp6-server", "pools"}, zex::bench::dhcp6_pools(s)},
        {{"dhcp6-server", "vendor-ids"}, 8},
        {{"dhcp6-server", "pools", "v6pool1", "address-ranges"}, 32},
        {{"dhcp6-server", "pools", "v6pool1", "addresses"}, 32},
        {{"failovers"}, 1 + 2},  // the global VRF's and those of the two VRFs with interfaces
        {{"crypto-pki", "trustpoints"}, zex::bench::crypto_trustpoints(1)},
        {{"crypto-pki", "trustpoints", "tp02", "sans"}, ZEXCONFIG_CRYPTO_SANS_CNT},
        {{"access-lists-mac"}, zex::bench::acl_mac_lists(1)},
        {{"access-list-mac-entries"}, zex::bench::acl_mac_entries(1)},
        {{"geoip", "overrides"}, 4},
        {{"system", "arp", "static-arps"}, ZEXCONFIG_STATIC_NEIGHBORS_CNT},
        {{"system", "ipv6-nd", "static-nds"}, ZEXCONFIG_STATIC_NEIGHBORS_CNT},
    };
    for (const auto &l : lists) EXPECT_EQ(count_at(saved, l.path), l.expect) << *l.path.begin();
    // The VLAN list always holds the default VLAN 1 beside the generated ones.
    EXPECT_EQ(count_at(saved, {"vlans"}), s.vlans + 1);
    EXPECT_EQ(addrs_in(saved), s.addrs + s.gres + s.ip4ip4s);
    int nat_rules = 0;
    const cJSON *set = nullptr;
    cJSON_ArrayForEach(set, cJSON_GetObjectItemCaseSensitive(
                                cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(saved, "nat"), "source"), "rulesets"))
        nat_rules += cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(set, "rules"));
    EXPECT_EQ(nat_rules, s.nat_rules);
    // The neighbours of every instance, the global one's and the VRFs'.
    int neighbors = 0;
    const cJSON *bgp = nullptr;
    cJSON_ArrayForEach(bgp, cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(saved, "routing"), "bgps"))
        neighbors += cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(bgp, "neighbors"));
    EXPECT_EQ(neighbors, s.bgp_neighbors);
    EXPECT_GT(count_at(saved, {"routing", "bgps"}), 1);
    EXPECT_EQ(members_in(saved), s.members + 2);
    // The DHCPv6 server passed its enable check, on the ports' IPv6 addresses.
    EXPECT_EQ(candidate()->dhcp6_server.enable, 1);
    EXPECT_EQ(candidate()->crypto_pki.server.enable, 1);
    cJSON_Delete(saved);
}

// A save of the generated router, written straight from the records, gives
// the bytes that printing its whole cJSON tree gave.
TEST_F(GeneratorTest, ScaleOneSavesThePrintedTreeBytes) {
    ASSERT_EQ(ZEXconfig_parse(zex::bench::generate(1).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    const zex::test::TempPrefix tmp;
    const std::string out = tmp.path("/saved.json");
    for (uint32_t flags : {0u, static_cast<uint32_t>(ZEXOBJECT_FILL_ALL)}) {
        const std::string saved = zex::test::saved_text(cfgs(), out, ZEXCONFIG_CANDIDATE, 1, flags);
        EXPECT_NE(saved, "<failed>") << captured();
        EXPECT_EQ(saved, zex::test::printed_tree(cfgs(), ZEXCONFIG_CANDIDATE, 1, flags)) << flags;
    }
}

// The QoS tree at its largest: full policy-map, class-map and class lists.
TEST_F(GeneratorTest, QosAtCapacityLoadsAndValidates) {
    const std::string text = "{\"qos\":" + zex::bench::generate_qos(8) + "}";
    ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    for (const auto &pm : candidate()->qos.policy_maps.element) EXPECT_TRUE(pm.hdr.obj_flags & ZEXobject_flag_active);
    for (const auto &cm : candidate()->qos.class_maps.element) EXPECT_TRUE(cm.hdr.obj_flags & ZEXobject_flag_active);
    for (const auto &c : candidate()->qos.classes.element) EXPECT_TRUE(c.hdr.obj_flags & ZEXobject_flag_active);
}

// The tunnel scale at its largest: a full GRE list with its sub-interfaces
// loads, validates and saves back whole.
TEST_F(GeneratorTest, TunnelScaleEightLoadsAndValidates) {
    const zex::bench::TunnelSizes t = zex::bench::tunnel_sizes_at(8);
    EXPECT_EQ(t.gres, 500);
    const std::string text = zex::bench::generate_tunnels(8);
    ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    cJSON *saved = cJSON_CreateObject();
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved, 0), 0);
    EXPECT_EQ(count_at(saved, {"tunnels", "gres"}), t.gres);
    EXPECT_EQ(count_at(saved, {"tunnels", "subs"}), t.subs);
    cJSON_Delete(saved);
}

// The sub-interface scale at its largest: 500 GRE and 4,000 SoftGRE
// sub-interfaces, the most the creation limits allow, load under the enabled
// SoftGRE tunnels of the same file, validate and save.
TEST_F(GeneratorTest, TunnelSubInterfaceScaleEightLoadsAndValidates) {
    const zex::bench::TunnelSizes t = zex::bench::tunnel_subs_sizes_at(8);
    EXPECT_EQ(t.subs, 500);
    EXPECT_EQ(t.softgre_subs, 4000);
    ASSERT_EQ(ZEXconfig_parse(zex::bench::generate_tunnels(t).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    cJSON *saved = cJSON_CreateObject();
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved, 0), 0);
    EXPECT_EQ(count_at(saved, {"tunnels", "subs"}), t.subs + t.softgre_subs);
    EXPECT_EQ(count_at(saved, {"tunnels", "softgres"}), t.softgres);
    EXPECT_EQ(ZEXconfig_tunnels_subs_count(candidate(), ZEXconfig_iface_desc_is_softgre_sub), t.softgre_subs);
    cJSON_Delete(saved);
    // One more SoftGRE sub-interface, on one more SoftGRE tunnel, is refused.
    const std::string more = zex::bench::generate_tunnels(zex::bench::TunnelSizes{t.gres, 0, t.bridges, t.softgres + 1, t.softgre_subs + 1});
    EXPECT_NE(ZEXconfig_parse(more.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0);
    EXPECT_NE(captured().find("Maximum number of subtunnel SoftGREs: 4000, delete some first"), std::string::npos) << captured();
}

// Scale 8 is the size of the large router the benchmarks stand for.
TEST_F(GeneratorTest, ScaleEightIsALargeRouter) {
    const zex::bench::Sizes s = zex::bench::sizes_at(8);
    EXPECT_EQ(s.ip_ifaces, 2428);
    EXPECT_EQ(s.vlans, 4000);
    EXPECT_EQ(s.bridges, 400);
    EXPECT_EQ(s.routes, 11000);
    EXPECT_GT(s.addrs, 6700);
    EXPECT_LT(s.addrs, 6900);
    EXPECT_EQ(s.groups, 480);
    EXPECT_EQ(s.members, 9120);
    EXPECT_EQ(s.fw_rules, 10000);
    EXPECT_EQ(s.fw_pairs, 80);
    EXPECT_EQ(s.nat_rules, 2000);
    EXPECT_EQ(s.route_map_rules, 480);
    EXPECT_EQ(s.acl_entries, 1520);
    EXPECT_EQ(s.bgp_groups, 40);
    EXPECT_EQ(s.bgp_neighbors, 1000);
    EXPECT_EQ(s.tracks, 80);
    EXPECT_EQ(s.vrrps, 1200);
    EXPECT_EQ(s.gres + s.ip4ip4s, 672);
    EXPECT_LE(zex::bench::acl_mac_entries(8), ZEXCONFIG_ACL_MAC_RULES_CNT);
    EXPECT_GT(zex::bench::acl_mac_entries(8), ZEXCONFIG_ACL_MAC_RULES_CNT - 20);
}

}  // namespace

namespace {

// The firewall of the benchmarks: every rule loads live and in list order,
// the security area checks each one, and a broken rule is found among them.
TEST_F(GeneratorTest, FirewallRulesLoadValidateAndSave) {
    for (int n : {1000, 10000}) {
        SCOPED_TRACE(n);
        ZEXconfig_copy_default_to_candidate(cfgs());
        ASSERT_EQ(ZEXconfig_parse(zex::bench::generate_firewall(n).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        const ZEXconfig_security_zone_pair_rules_t &l = candidate()->security.zone_pair_rules;
        int live = 0;
        while (live < ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT && l.element[live] &&
               (l.element[live]->hdr.obj_flags & ZEXobject_flag_active))
            ++live;
        EXPECT_EQ(live, n);
        for (int i = 1; i < live; ++i)
            ASSERT_LT(ZEXconfig_security_zone_pair_rules_compare(l.element[i - 1], l.element[i]), 0) << i;
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
        l.element[live - 1]->action = 7;
        EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), -1);
        EXPECT_STREQ(err.text, "check zone-pair rule 'action': action is not specified");
        cJSON *saved = cJSON_CreateObject();
        ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved, 0), 0);
        EXPECT_EQ(count_at(saved, {"security", "zone-pair-rules"}), n);
        EXPECT_EQ(count_at(saved, {"security", "zone-pairs"}), zex::bench::kFirewallPairs);
        cJSON_Delete(saved);
    }
}

}  // namespace

namespace {

// Every larger scale loads and validates too: the lists near their
// capacities at scale 8 (a NAT area refuses through its context alone).
TEST_F(GeneratorTest, EveryScaleLoadsAndValidates) {
    const zex::test::TempPrefix keys;
    zex::bench::write_wireguard_keys();
    for (int k : {2, 4, 8}) {
        SCOPED_TRACE(k);
        ZEXconfig_copy_default_to_candidate(cfgs());
        ASSERT_EQ(ZEXconfig_parse(zex::bench::generate(k).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured().substr(0, 3000);
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nat, &err), 0) << err.text;
        EXPECT_EQ(ZEXobject_error_ctx_count(nat), 0u);
    }
    // Scale 8 fills the OSPF networks of all instances and the area list.
    EXPECT_EQ(ZEXconfig_ospf_networks_get_count(candidate(), 1), ZEXCONFIG_ROUTING_OSPF_NETWORKS_CNT);
    EXPECT_EQ(zex::og::first_free(ZEXconfig_routing_ospf_areas_of(candidate(), 1)), -1);
    // Every loopback runs OSPF in the first instance.
    int loopbacks_in_ospf = 0;
    const ZEXconfig_ip_ifaces_t &ifaces = candidate()->ip_interfaces.ifaces;
    for (const ZEXconfig_ip_iface_t *ip : ifaces.element)
        loopbacks_in_ospf += ip && (ip->hdr.obj_flags & ZEXobject_flag_active) && ZEXconfig_ip_iface_common_ospf_process(ip, 1) == 100;
    EXPECT_EQ(loopbacks_in_ospf, 4 * 8);
    // Scale 8 fills the IS-IS list, and every loopback is an IS-IS circuit.
    EXPECT_EQ(zex::og::first_free(ZEXconfig_routing_isises_of(candidate())), -1);
    int loopbacks_in_isis = 0;
    for (const ZEXconfig_ip_iface_t *ip : ifaces.element)
        loopbacks_in_isis += ip && (ip->hdr.obj_flags & ZEXobject_flag_active) && ZEXconfig_ip_iface_isis_of_const(ip)->enable;
    EXPECT_EQ(loopbacks_in_isis, 4 * 8);
}

}  // namespace

namespace {

// At scale 8 the generated router holds the address services, IP SLA and
// WAN load balancing, the trustpoints and GeoIP overrides at their
// capacities, and MAC access-list entries near theirs (that the file loads and validates
// is EveryScaleLoadsAndValidates's).
TEST_F(GeneratorTest, ScaleEightFillsTheDhcpSlaAndWanLists) {
    const zex::bench::Sizes s = zex::bench::sizes_at(8);
    cJSON *gen = cJSON_Parse(zex::bench::generate(8).c_str());
    ASSERT_NE(gen, nullptr);
    const cJSON *pools = cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(gen, "dhcp-server"), "pools");
    EXPECT_EQ(cJSON_GetArraySize(pools), ZEXCONFIG_DHCP_POOLS_CNT);
    EXPECT_EQ(zex::bench::dhcp_pools(s), ZEXCONFIG_DHCP_POOLS_CNT);
    int full_ranges = 0, full_bindings = 0, bindings = 0;
    const cJSON *p = nullptr;
    cJSON_ArrayForEach(p, pools) {
        full_ranges += count_at(p, {"address-ranges"}) == ZEXCONFIG_DHCP_RANGES_CNT;
        const int b = count_at(p, {"addresses"});
        full_bindings += b == ZEXCONFIG_DHCP_HOSTS_CNT;
        bindings += b;
    }
    EXPECT_EQ(full_ranges, ZEXCONFIG_DHCP_POOLS_CNT);
    EXPECT_EQ(full_bindings, 4);
    EXPECT_EQ(bindings, zex::bench::dhcp_bindings(s));
    const struct {
        std::initializer_list<const char *> path;
        int expect;
    } lists[] = {
        {{"sla", "tests"}, ZEXCONFIG_SLA_TESTS_CNT},
        {{"sla", "responders"}, s.vrfs + 1},
        {{"wan", "rules"}, ZEXCONFIG_WAN_RULES_CNT},
        {{"wan", "target-lists"}, ZEXCONFIG_WAN_TARGET_LISTS_CNT},
        {{"ipv6_wan", "rules"}, ZEXCONFIG_WAN_RULES_CNT},
        {{"ipv6_wan", "target-lists"}, ZEXCONFIG_WAN_TARGET_LISTS_CNT},
        {{"dhcp6-server", "pools"}, ZEXCONFIG_DHCP_POOLS_CNT},
        {{"crypto-pki", "trustpoints"}, ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT},
        {{"geoip", "overrides"}, ZEXCONFIG_GEOIP_OVERRIDES_CNT},
        {{"access-list-mac-entries"}, zex::bench::acl_mac_entries(8)},
        {{"failovers"}, 1 + 2 * 8},
    };
    for (const auto &l : lists) EXPECT_EQ(count_at(gen, l.path), l.expect) << *l.path.begin() << "/" << *(l.path.begin() + 1);
    cJSON_Delete(gen);
}

}  // namespace
