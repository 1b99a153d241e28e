// The generated configuration loads, validates and saves back with every
// element the generator meant to write.
#include <cjson/cJSON.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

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
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_ike.h"
#include "zexconfig_nexthop.h"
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
        {{"object-group", "networks"}, s.groups + 3},  // and the three the firewall names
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
    EXPECT_EQ(members_in(saved), s.members + 2 + s.big_group_members);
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

namespace {

bool live(const void *rec) { return rec && (static_cast<const ZEXobject_header_t *>(rec)->obj_flags & ZEXobject_flag_active); }
std::string text_of(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

// The connected subnets of a loaded root: the static addresses of every IP
// interface in use, by the VRF of the interface ("" the global table).
class Connected {
public:
    explicit Connected(const ZEXconfig_root_t *root) {
        for (const ZEXconfig_ip_iface_t *ip : root->ip_interfaces.ifaces.element) {
            if (!live(ip)) continue;
            char vrf[32] = "";
            if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0) vrf[0] = 0;
            for (const ZEXconfig_ip_iface_prefix_t *a : ip->static_addrs.element)
                if (live(a)) nets_[vrf].push_back(a->prefix);
        }
    }
    // Whether the address lies in a connected subnet of an interface of that VRF.
    bool holds(const std::string &vrf, const network_ip_address_t &address) const {
        const auto it = nets_.find(vrf);
        return it != nets_.end() && std::any_of(it->second.begin(), it->second.end(), [&](const network_ip_prefix_t &p) {
                   return network_ip_prefix_included_address(&address, &p) == 1;
               });
    }

private:
    std::map<std::string, std::vector<network_ip_prefix_t>> nets_;
};

// The largest scale is laid out as routers are: what the load and the
// validation do for each element depends on where it sits, so each placement
// is counted in the loaded records, through the records' own fields and the
// library's queries.
TEST_F(GeneratorTest, ScaleEightIsLaidOutAsRoutersAre) {
    const zex::test::TempPrefix keys;
    zex::bench::write_wireguard_keys();
    ASSERT_EQ(ZEXconfig_parse(zex::bench::generate(8).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured().substr(0, 3000);
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    const ZEXconfig_root_t *root = candidate();
    const Connected connected(root);

    // BGP: eBGP neighbours (a remote AS, their own or their group chain's,
    // other than the instance's) on a connected subnet of their instance's
    // VRF, in the global table and in VRFs; the others iBGP (their group's AS
    // the instance's), from a loopback to an address on no connected subnet.
    const auto remote_as = [](const ZEXconfig_routing_bgp_t &b, const ZEXconfig_routing_bgp_neighbor_t &n) {
        uint32_t as = n.as;
        std::string group = text_of(n.group_name, sizeof n.group_name);
        for (int hops = 0; as == 0 && !group.empty() && hops < ZEXCONFIG_ROUTING_BGP_GROUPS_CNT; ++hops) {
            const ZEXconfig_routing_bgp_group_t *found = nullptr;
            for (const ZEXconfig_routing_bgp_group_t *g : b.groups.element)
                if (live(g) && text_of(g->name, sizeof g->name) == group) found = g;
            if (!found) break;
            as = found->as;
            group = text_of(found->group_name, sizeof found->group_name);
        }
        return as;
    };
    int on_subnet_global = 0, on_subnet_vrf = 0, ibgp_off_subnet = 0, other = 0, vrf_instances = 0;
    const auto *bgps = reinterpret_cast<const ZEXconfig_routing_bgps_t *>(root->routing.bgps);
    for (const ZEXconfig_routing_bgp_t *b : bgps->element) {
        if (!live(b)) continue;
        const std::string vrf = text_of(b->id.vrf_instance, sizeof b->id.vrf_instance);
        vrf_instances += !vrf.empty();
        for (const ZEXconfig_routing_bgp_neighbor_t *n : b->neighbors.element) {
            if (!live(n)) continue;
            const ZEXconfig_routing_bgp_group_t *group = nullptr;
            for (const ZEXconfig_routing_bgp_group_t *g : b->groups.element)
                if (live(g) && strncmp(g->name, n->group_name, sizeof g->name) == 0) group = g;
            const bool on_subnet = connected.holds(vrf, n->address);
            if (on_subnet && remote_as(*b, *n) != b->id.as && remote_as(*b, *n) != 0)
                ++(vrf.empty() ? on_subnet_global : on_subnet_vrf);
            else if (!on_subnet && group && group->as == b->id.as && ZEXconfig_iface_desc_is_loopback(&group->update_source.value.iface))
                ++ibgp_off_subnet;
            else
                ++other;
        }
    }
    EXPECT_GE(on_subnet_global, 500);
    EXPECT_GE(on_subnet_vrf, 250);
    EXPECT_GE(vrf_instances, 10);
    EXPECT_GE(ibgp_off_subnet, 100);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(on_subnet_global + on_subnet_vrf + ibgp_off_subnet, ZEXCONFIG_ROUTING_BGP_NEIGHBORS_CNT);

    // Bridges: switched ports and VLAN sub-interfaces of ports, none a tunnel's.
    std::set<uint32_t> bridges;
    int port_members = 0, sub_members = 0, tunnel_members = 0;
    for (const ZEXconfig_interfaces_port_t *p : root->interfaces.ports.ports)
        if (live(p) && p->bridge_group != 0xFFFFFFFFu) {
            port_members += p->port_mode == ZEXconfig_port_mode_switchport;
            bridges.insert(p->bridge_group);
        }
    for (const ZEXconfig_interfaces_sub_t &e : root->interfaces.subs.element)
        if (live(&e) && e.bridge_group != 0xFFFFFFFFu) {
            sub_members += ZEXconfig_iface_desc_is_port_sub(&e.iface) == 1;
            bridges.insert(e.bridge_group);
        }
    for (const ZEXconfig_tunnels_sub_t &e : root->tunnels.subs.element) tunnel_members += live(&e) && e.bridge_group != 0xFFFFFFFFu;
    EXPECT_GE(port_members, 12);
    EXPECT_GE(sub_members, 80);
    EXPECT_EQ(tunnel_members, 0);
    EXPECT_GE(bridges.size(), 20u);

    // Static routes through an addressed interface, and through a next hop on
    // a connected subnet of the route's VRF (the global table and VRFs).
    int via_iface = 0, via_hop_global = 0, via_hop_vrf = 0, blackholes = 0;
    for (const ZEXconfig_routing_static_route_t *r : root->routing.static_routes.routes) {
        if (!live(r)) continue;
        const std::string vrf = text_of(r->vrf, sizeof r->vrf);
        switch (r->nexthop.kind) {
            case ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE: {
                const int i = ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &r->nexthop.iface);
                const ZEXconfig_ip_iface_t *ip = i >= 0 ? root->ip_interfaces.ifaces.element[i] : nullptr;
                int addrs = 0;
                if (live(ip))
                    for (const ZEXconfig_ip_iface_prefix_t *a : ip->static_addrs.element) addrs += live(a);
                via_iface += addrs > 0;
                break;
            }
            case ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST:
                if (connected.holds(vrf, r->nexthop.gateway)) ++(vrf.empty() ? via_hop_global : via_hop_vrf);
                break;
            case ZEXCONFIG_ROUTE_NEXTHOP_KIND_BLACKHOLE: ++blackholes; break;
            default: break;
        }
    }
    EXPECT_GE(via_iface, 2500);
    EXPECT_GE(via_hop_global, 2500);
    EXPECT_GE(via_hop_vrf, 2500);
    EXPECT_GE(blackholes, 2500);

    // Firewall rules name network, service and application groups: a few of
    // each named by thousands of rules, and many others by a few rules each.
    std::map<std::string, int> nets, services, apps;
    for (const ZEXconfig_security_zone_pair_rule_t *r : root->security.zone_pair_rules.element) {
        if (!live(r)) continue;
        const ZEXconfig_security_zone_pair_rule_match_t &m = r->match;
        for (const ZEXconfig_match_address_t *a : {&m.source_address, &m.destination_address})
            if (a->kind == 4) ++nets[text_of(a->value.group.name, sizeof a->value.group.name)];
        if (m.destination_port.kind == 2) ++services[text_of(m.destination_port.value.name, sizeof m.destination_port.value.name)];
        if (m.application.text[0]) ++apps[text_of(m.application.text, sizeof m.application.text)];
    }
    const auto most = [](const std::map<std::string, int> &uses) {
        int n = 0;
        for (const auto &u : uses) n = std::max(n, u.second);
        return n;
    };
    EXPECT_GE(most(nets), 3000);
    EXPECT_GE(most(services), 3000);
    EXPECT_GE(most(apps), 3000);
    EXPECT_GE(nets.size(), 200u);
    EXPECT_GE(services.size(), 20u);
    EXPECT_GE(apps.size(), 2u);
    // Each name is a group of its kind in the object groups.
    std::set<std::string> net_groups, svc_groups, app_groups;
    for (const ZEXconfig_object_group_network_t *g : root->object_group.networks.element)
        if (live(g)) net_groups.insert(text_of(g->name, sizeof g->name));
    for (const ZEXconfig_object_group_service_t &g : root->object_group.services.element)
        if (live(&g)) svc_groups.insert(text_of(g.name, sizeof g.name));
    for (const ZEXconfig_object_group_application_t &g : root->object_group.applications.element)
        if (live(&g)) app_groups.insert(text_of(g.name, sizeof g.name));
    for (const auto &[uses, groups] : {std::pair{&nets, &net_groups}, std::pair{&services, &svc_groups}, std::pair{&apps, &app_groups}})
        for (const auto &u : *uses) EXPECT_EQ(groups->count(u.first), 1u) << u.first;
    // The large group: a thousand members in the first unit's block of
    // slots, named by one rule in eight.
    const zex::bench::Sizes s = zex::bench::sizes_at(8);
    EXPECT_EQ(s.big_group_members, 1000);
    EXPECT_EQ(nets["fw-clients"], s.fw_rules / 8);
    int big_members = -1;
    for (const ZEXconfig_object_group_network_t *g : root->object_group.networks.element) {
        if (!live(g) || text_of(g->name, sizeof g->name) != "fw-clients") continue;
        big_members = 0;
        for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT; ++i) big_members += live(g->prefixes.element[i]);
    }
    EXPECT_EQ(big_members, s.big_group_members);

    // IKE subnets spread over the gateways: the full list, every gateway
    // holding some.
    std::set<std::string> holders;
    int subnets = 0;
    for (const ZEXconfig_ike_subnet_t *sn : root->security.ike.subnets.element)
        if (live(sn)) {
            ++subnets;
            holders.insert(text_of(sn->gateway, sizeof sn->gateway));
        }
    int gateways = 0, holding = 0;
    for (const ZEXconfig_ike_gateway_t *g : root->security.ike.gateways.gateways)
        if (live(g)) {
            ++gateways;
            holding += holders.count(text_of(g->name, sizeof g->name)) == 1;
        }
    EXPECT_EQ(subnets, ZEXCONFIG_IKE_SUBNETS_CNT);
    EXPECT_EQ(gateways, ZEXCONFIG_IKE_GATEWAYS_CNT);
    EXPECT_EQ(holding, gateways);

    // DHCP pools at capacity, each with a full range list.
    int pools = 0, full = 0;
    for (const ZEXconfig_dhcp_server_pool_t *pool : root->dhcp_server.pools.element)
        if (live(pool)) {
            ++pools;
            int ranges = 0;
            for (const ZEXconfig_dhcp_server_address_range_t *r : pool->address_ranges.element) ranges += live(r);
            full += ranges == ZEXCONFIG_DHCP_RANGES_CNT;
        }
    EXPECT_EQ(pools, ZEXCONFIG_DHCP_POOLS_CNT);
    EXPECT_EQ(full, pools);
}

}  // namespace
