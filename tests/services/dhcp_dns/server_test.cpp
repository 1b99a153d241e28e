// The DHCP server node, its pools and its area check, and the callers that
// reach it: the listening-port check, the cluster check and the VRF guard.
#include <random>
#include <vector>

#include "fixture.hpp"
#include "lh.h"
#include "network.h"
#include "zexconfig/ip.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::kV4Iface;

// A prefix as the configuration file writes it, from "A.B.C.D/N".
std::string net(const std::string &text) {
    const size_t slash = text.find('/');
    return R"({"address":")" + text.substr(0, slash) + R"(","prefix_len":)" + text.substr(slash + 1) + "}";
}

// Pools in the global VRF and in "blue"; the global pool has bindings.
std::string two_vrfs(const std::string &global_hosts = "", const std::string &blue_net = "10.0.0.0/24") {
    return std::string(R"({"vrfs":{"blue":{}},)") + kV4Iface + R"(,"dhcp-server":{"enable":true,"pools":{
        "lan":{"network":{"address":"10.0.0.0","prefix_len":24},"address-ranges":{"10.0.0.100-10.0.0.200":{}},
               "addresses":{)" + global_hosts + R"(}},
        "guests":{"network":)" + net(blue_net) + R"(,"vrf-instance":"blue","address-ranges":{"10.0.0.10-10.0.0.20":{}}}}}})";
}

class DhcpServerTest : public zex::test::DhcpTest {};

TEST_F(DhcpServerTest, NodeStartsWithItsInitialValues) {
    const ZEXconfig_dhcp_server_t &s = server();
    EXPECT_EQ(s.hdr.type, static_cast<uint32_t>(ZEXconfig_type__dhcp_server));
    EXPECT_EQ(s.enable, 0);
    EXPECT_EQ(s.dscp, 32u);
    EXPECT_EQ(s.start_mode, 0u);
    EXPECT_EQ(s.pools.hdr.type, static_cast<uint32_t>(ZEXconfig_type__dhcp_server_pools));
    EXPECT_EQ(s.failovers.hdr.parent, &s);
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_dhcp_server_start_mode_parse("silent", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_dhcp_server_start_mode_stringize(1), "silent");
    EXPECT_EQ(ZEXconfig_dhcp_server_start_mode_parse("Silent", &v), -1);
    EXPECT_STREQ(ZEXconfig_dhcp_server_start_mode_stringize(7), "unknown");
}

TEST_F(DhcpServerTest, PoolsOfTwoVrfsValidate) {
    ASSERT_EQ(load(two_vrfs(R"("10.0.0.5":{"mac-address":"00:11:22:33:44:55"},"10.0.0.6":{"client-identifier":"c6"})")), 0)
        << captured();
    EXPECT_EQ(validate(), 0) << text() << captured();
    const ZEXconfig_dhcp_server_pool_t *p = pool("guests");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->vrf_instance, "blue");
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_has_valid_range(p), 1);
}

TEST_F(DhcpServerTest, IntersectingPoolsOfOneVrfAreRefused) {
    // The same network in another VRF is no conflict; in one VRF it is.
    ASSERT_EQ(load(two_vrfs()), 0) << captured();
    ASSERT_EQ(validate(), 0) << text();
    // Set as a process sets it, the same rule holds; a pool's own network is no conflict.
    EXPECT_EQ(set(pool("guests"), "network", "10.1.0.0/16"), -1);
    EXPECT_EQ(text(), "check pool 'guests': address range 10.0.0.10-10.0.0.20 does not belong to network 10.1.0.0/16");
    EXPECT_EQ(set(pool("lan"), "network", "10.0.0.0/24"), 0) << text();
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"more":{"network":{"address":"10.0.0.128","prefix_len":25}}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'network': this network intersects with network of the pool 'lan'");
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"more":{"network":{"address":"10.0.0.0","prefix_len":24}}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'network': this network is already being served by pool 'lan'");
    EXPECT_EQ(set(pool("lan"), "network", "10.0.0.0/23"), -1);
    EXPECT_EQ(text(), "check 'network': this network intersects with network of the pool 'more'");
}

// Several networks meeting: the area refuses the first pool in slot order
// whose network meets one of a pool before it (as setting the networks in
// that order would), naming the first pool in slot order that it meets. Of
// the nested 10/8 (slot 2), 10.1/16 (slot 3) and 10.1.1/24 (slot 1), the
// pair that sorts apart (10/8 and 10.1.1/24) decides, and 10/8 meets
// 10.200/16 of slot 0 first; a pool of another VRF is no conflict.
TEST_F(DhcpServerTest, FirstPoolMeetingAnEarlierOneIsRefused) {
    ASSERT_EQ(load(std::string(R"({"vrfs":{"blue":{}},"dhcp-server":{"pools":{
        "e":{"network":{"address":"10.200.0.0","prefix_len":16}},
        "c":{"network":{"address":"10.1.1.0","prefix_len":24}},
        "x":{"network":{"address":"10.0.0.0","prefix_len":8},"vrf-instance":"blue"},
        "a":{"network":{"address":"10.0.0.0","prefix_len":8}},
        "b":{"network":{"address":"10.1.0.0","prefix_len":16}}}}})")),
              0)
        << captured();
    const std::vector<std::string> order = [&] {
        std::vector<std::string> v;
        for (uint32_t i = 0; i < std::size(server().pools.element); ++i)
            if (const ZEXconfig_dhcp_server_pool_t *p = server().pools.element[i]; p && (p->hdr.obj_flags & ZEXobject_flag_active))
                v.push_back(p->name);
        return v;
    }();
    ASSERT_EQ(order, (std::vector<std::string>{"e", "c", "x", "a", "b"}));
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'network': this network intersects with network of the pool 'e'");
}

// The area's answer on networks of several VRFs, nested, equal and apart,
// against the pairwise compare: each pool in slot order against the pools
// before it; the first that meets one is refused with the first pool in slot
// order that meets it, equal ("already being served") or intersecting.
TEST_F(DhcpServerTest, NetworkRefusalsAgreeWithThePairwiseCompare) {
    // Sixteen pools loaded once; each round writes the networks and VRFs of
    // the first n of them and takes the others out of use.
    std::string names;
    for (int i = 0; i < 16; ++i) names += (i ? "," : "") + std::string(R"("p)") + std::to_string(i) + R"(":{})";
    ASSERT_EQ(load(R"({"vrfs":{"blue":{},"red":{}},"dhcp-server":{"pools":{)" + names + "}}}"), 0) << captured();
    std::vector<ZEXconfig_dhcp_server_pool_t *> all;
    for (uint32_t i = 0; i < std::size(server().pools.element); ++i)
        if (ZEXconfig_dhcp_server_pool_t *p = server().pools.element[i]; p && (p->hdr.obj_flags & ZEXobject_flag_active)) all.push_back(p);
    ASSERT_EQ(all.size(), 16u);
    std::mt19937 rng(64);
    const char *vrfs[] = {"", "blue", "red"};
    const uint32_t lens[] = {8, 12, 16, 20, 24, 28};
    size_t refused = 0, served = 0;
    for (int round = 0; round < 3000; ++round) {
        const size_t n = 2 + rng() % 15;
        std::string pools;
        for (size_t i = 0; i < all.size(); ++i) {
            ZEXconfig_dhcp_server_pool_t &p = *all[i];
            if (i >= n) {
                p.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
                continue;
            }
            p.hdr.obj_flags |= ZEXobject_flag_active;
            const uint32_t len = lens[rng() % std::size(lens)];
            const uint32_t addr = (10u << 24) | ((rng() % 4) << 20) | ((rng() % 4) << 12) | ((rng() % 2) << 4);
            const uint32_t net = addr & ~((1u << (32 - len)) - 1);
            memset(&p.network, 0, sizeof p.network);
            p.network.address.version = NETWORK_IP_VERSION_4;
            for (int b = 0; b < 4; ++b) p.network.address.addr.bytes[b] = static_cast<uint8_t>(net >> (24 - 8 * b));
            p.network.prefix_len = len;
            memset(p.vrf_instance, 0, sizeof p.vrf_instance);
            snprintf(p.vrf_instance, sizeof p.vrf_instance, "%s", vrfs[rng() % std::size(vrfs)]);
            pools += std::string(p.name) + " " + std::to_string(net >> 24) + "." + std::to_string((net >> 16) & 255) + "." +
                     std::to_string((net >> 8) & 255) + "." + std::to_string(net & 255) + "/" + std::to_string(len) + " " + p.vrf_instance + "; ";
        }
        const auto meet = [](const ZEXconfig_dhcp_server_pool_t *a, const ZEXconfig_dhcp_server_pool_t *b) {
            return lh_netns_eq(a->vrf_instance, b->vrf_instance) && network_ip_subnets_are_intersecting(&a->network, &b->network);
        };
        std::string expected;
        for (size_t j = 0; j < n && expected.empty(); ++j)
            for (size_t i = 0; i < j && expected.empty(); ++i) {
                if (!meet(all[i], all[j])) continue;
                for (size_t k = 0; k < n; ++k) {
                    if (k == j || !meet(all[k], all[j])) continue;
                    expected = network_ip_prefix_eq(&all[k]->network, &all[j]->network)
                                   ? "check 'network': this network is already being served by pool '" + std::string(all[k]->name) + "'"
                                   : "check 'network': this network intersects with network of the pool '" + std::string(all[k]->name) + "'";
                    break;
                }
            }
        clear();
        const int rc = ZEXconfig_check_dhcp_server(cfgs(), &server(), &err);
        if (expected.empty()) {
            EXPECT_EQ(rc, 0) << pools << "\n" << text();
        } else {
            EXPECT_EQ(rc, -1) << pools;
            EXPECT_EQ(text(), expected) << pools;
            ++refused;
            served += expected.find("already") != std::string::npos;
        }
    }
    // Both refusals and passes came up, equal networks among the refusals.
    EXPECT_GT(refused, 1000u);
    EXPECT_LT(refused, 2900u);
    EXPECT_GT(served, 50u);
}

TEST_F(DhcpServerTest, DuplicateBindingsOfAGlobalPoolFailTheArea) {
    ASSERT_EQ(load(two_vrfs(R"("10.0.0.5":{"mac-address":"00:11:22:33:44:55"},"10.0.0.6":{"mac-address":"00:11:22:33:44:55"})")), 0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'ip dhcp-server': there are host addresses with the same MAC/client id");
    // Client identifiers count as MAC addresses do.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(two_vrfs(R"("10.0.0.5":{"client-identifier":"x"},"10.0.0.6":{"client-identifier":"x"})")), 0) << captured();
    EXPECT_EQ(ZEXconfig_dhcp_server_check_pool(pool("lan")), -1);
    // The same duplicates in a pool of a named VRF pass.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(std::string(R"({"vrfs":{"blue":{}},)") + kV4Iface + R"(,"dhcp-server":{"enable":true,"pools":{
        "lan":{"network":{"address":"10.1.0.0","prefix_len":24}},
        "guests":{"network":{"address":"10.0.0.0","prefix_len":24},"vrf-instance":"blue","addresses":{
            "10.0.0.5":{"mac-address":"00:11:22:33:44:55"},"10.0.0.6":{"mac-address":"00:11:22:33:44:55"}}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(DhcpServerTest, UniquenessAgreesWithTheOneBindingQuery) {
    ASSERT_EQ(load(two_vrfs(R"("10.0.0.5":{"mac-address":"00:11:22:33:44:55","client-identifier":"x"},
                                "10.0.0.6":{"client-identifier":"x"},"10.0.0.7":{"mac-address":"00:11:22:33:44:66"})")),
              0)
        << captured();
    const ZEXconfig_dhcp_server_pool_t *p = pool("lan");
    ASSERT_NE(p, nullptr);
    int any = 0;
    for (int i = 0; i < ZEXCONFIG_DHCP_HOSTS_CNT; ++i)
        if (p->addresses.element[i]) any |= ZEXconfig_dhcp_server_check_host_address_is_unique(p, p->addresses.element[i]);
    EXPECT_EQ(any, -1);  // a MAC binding and a bare one share "x"
    EXPECT_EQ(ZEXconfig_dhcp_server_check_pool(p), -1);
}

TEST_F(DhcpServerTest, AreaRulesOfTheEnabledServer) {
    // Every pool in a named VRF: no pool of the global VRF.
    ASSERT_EQ(load(std::string(R"({"vrfs":{"blue":{"dhcp-server-enable":false}},)") + kV4Iface +
                   R"(,"dhcp-server":{"enable":true,"pools":{"g":{"vrf-instance":"blue","network":{"address":"10.0.0.0","prefix_len":24}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'ip dhcp-server': ip dhcp-server pool is not presented");
    // No interface with an IPv4 address.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(R"({"dhcp-server":{"enable":true,"pools":{"lan":{"network":{"address":"10.0.0.0","prefix_len":24}}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check ip dhcp-server: IP address is not present in any of the enabled interfaces");
    EXPECT_NE(err.units, 0u);
    // The check of "enable" gives the same answer for false.
    const uint8_t off = 0;
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server_enable(candidate(), &server(), &off, 1, &err), -1);
}

TEST_F(DhcpServerTest, AVrfServerNeedsAPoolOfItsVrf) {
    ASSERT_EQ(load(std::string(R"({"vrfs":{"blue":{}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"static-addrs":{"10.9.0.1/24":{}}}}}})")),
              0)
        << captured();
    ZEXconfig_vrf_t *blue = nullptr;
    for (ZEXconfig_vrf_t &v : candidate()->vrfs.element)
        if (!strcmp(v.name, "blue")) blue = &v;
    ASSERT_NE(blue, nullptr);
    blue->dhcp_server_enable = 1;
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server(cfgs(), &server(), &err), -1);
    EXPECT_EQ(text(), "check 'ip dhcp-server': ip dhcp-server pool is not presented in vrf 'blue'");
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"b":{"vrf-instance":"blue","network":{"address":"10.9.0.0","prefix_len":24}}}}})"), 0) << captured();
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server(cfgs(), &server(), &err), 0) << text();
}

TEST_F(DhcpServerTest, PoolNetworkAndVrfChecks) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"dhcp-server":{"pools":{"a":{}}}})"), 0) << captured();
    ZEXconfig_dhcp_server_pool_t *a = pool("a");
    ASSERT_NE(a, nullptr);
    struct Case {
        const char *net, *text;
    } cases[] = {
        {"10.0.0.1/24", "check 'network': prefix is not a subnet"},
        {"127.0.0.0/8", "check 'network': prefix is loopback"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(set(a, "network", c.net), -1) << c.net;
        EXPECT_EQ(text(), c.text);
    }
    network_ip_prefix_t unset;
    network_ip_prefix_init(&unset);
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server_pool_prefix(candidate(), a, &unset, sizeof unset, &err), -1);
    EXPECT_EQ(text(), "check 'network': prefix subnet");
    // The global VRF's name is stored as the empty text; an unknown VRF is refused.
    char vrf[32] = "1";
    EXPECT_TRUE(lh_netns_is_default(vrf));
    EXPECT_EQ(ZEXconfig_check_dhcp_server_pool_vrf_instance(candidate(), a, vrf, sizeof vrf, &err), 0);
    EXPECT_STREQ(vrf, "");
    EXPECT_EQ(set(a, "vrf-instance", "red"), -1);
    EXPECT_EQ(text(), "check ip dhcp-server pool a: VRF 'red' does not exist");
    EXPECT_EQ(set(a, "vrf-instance", "blue"), 0) << text();
}

TEST_F(DhcpServerTest, PoolListFillsAndReusesResetSlots) {
    auto &l = server().pools;
    for (int i = 0; i < ZEXCONFIG_DHCP_POOLS_CNT; ++i)
        ASSERT_EQ(add(l, ZEXconfig_dhcp_server_pools_create, ZEXconfig_dhcp_server_pool_name_set, ("p" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(add(l, ZEXconfig_dhcp_server_pools_create, ZEXconfig_dhcp_server_pool_name_set, "p100"), -1);
    EXPECT_EQ(text(), "Maximum number of pools: 100, delete some first");
    ZEXconfig_dhcp_server_pool_t *p7 = l.element[7];
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_default(p7, candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_dhcp_server_pools_alloc(&l, "x", candidate(), &err), 7);
    EXPECT_EQ(add(l, ZEXconfig_dhcp_server_pools_create, ZEXconfig_dhcp_server_pool_name_set, "again"), 7);
    EXPECT_EQ(l.element[7], p7);
    EXPECT_EQ(p7->max_lease_time, 86400u);
    EXPECT_EQ(ZEXconfig_dhcp_server_pools_search(&l, "again", candidate(), &err), 7);
}

// A reset pool, of either family, keeps nothing of what it held: not even its
// name, which the freed record would otherwise still carry.
TEST_F(DhcpServerTest, AResetPoolOfEitherFamilyKeepsNothing) {
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"p1":{},"p2":{"domain-name":"lan.example","max-lease-time":600}}},
        "dhcp6-server":{"pools":{"p1":{},"p2":{"domain-name":"lan.example","max-lease-time":600}}}})"),
              0)
        << captured();
    ZEXconfig_dhcp_server_pool_t *v4 = pool("p2");
    ZEXconfig_dhcp6_server_pool_t *v6 = candidate()->dhcp6_server.pools.element[1];
    ASSERT_NE(v4, nullptr);
    ASSERT_STREQ(v6->name, "p2");
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_default(v4, candidate(), &err, 0), 0) << text();
    ASSERT_EQ(ZEXconfig_dhcp6_server_pool_default(v6, candidate(), &err, 0), 0) << text();
    struct Freed {
        const char *family, *name, *domain;
        uint32_t max_lease;
        bool in_use;
    } const freed[] = {
        {"dhcp", v4->name, v4->domain_name, v4->max_lease_time, (v4->hdr.obj_flags & ZEXobject_flag_active) != 0},
        {"dhcp6", v6->name, v6->domain_name, v6->max_lease_time, (v6->hdr.obj_flags & ZEXobject_flag_active) != 0},
    };
    for (const Freed &f : freed) {
        EXPECT_STREQ(f.name, "") << f.family;
        EXPECT_STREQ(f.domain, "") << f.family;
        EXPECT_EQ(f.max_lease, 86400u) << f.family;
        EXPECT_FALSE(f.in_use) << f.family;
    }
    EXPECT_NE(pool("p1"), nullptr);
}

// ---- the callers of the DHCP server's services

TEST_F(DhcpServerTest, ClusterQueryKeepsGlobalPoolsOffTheClusterSubnet) {
    ASSERT_EQ(load(two_vrfs()), 0) << captured();
    const network_ip_prefix_t *net = &pool("lan")->network;
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_is_intersected(pool("lan"), net), 1);
    network_ip_prefix_t other;
    ASSERT_EQ(network_ip_parse_prefix("10.0.0.128/25", &other), 0);
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_is_intersected(pool("lan"), &other), 1);
    ASSERT_EQ(network_ip_parse_prefix("192.168.0.0/24", &other), 0);
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_is_intersected(pool("lan"), &other), 0);
    // Disabled, the server passes whatever its pools hold.
    server().enable = 0;
    EXPECT_EQ(ZEXconfig_check_dhcp_server_for_cluster(candidate(), &server(), &err), 0);
    // Enabled without a cluster interface subnet, the query cannot answer.
    server().enable = 1;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server_for_cluster(candidate(), &server(), &err), -1);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_dhcp_server_for_cluster> ZEXconfig_cluster_interface_subnet_get failed\n");
}

// Switching clustering on asks the DHCP server last: a pool of the global VRF
// may not meet the cluster interface's subnet; one of a named VRF may.
TEST_F(DhcpServerTest, ClusterCheckKeepsPoolsOffTheClusterSubnet) {
    network_mac_address_t factory;
    ASSERT_EQ(network_mac_address_parse("02:00:00:00:00:01", &factory), 0);
    network_mac_addresses_set_factory_address(&factory);
    auto cluster_with = [&](const std::string &pool) {
        zex::test::reset_root(candidate());
        const std::string text = R"({"vrfs":{"blue":{}},"bridges":{"bridge 1":{"enable":true}},
            "ip-interfaces":{"ifaces":{"bridge 1":{"static-addrs":{"u1 10.0.0.2/24":{},"u2 10.0.0.3/24":{}}}},
              "vrrps":{"ipv4 10 bridge 1":{"enable":true,"group":1,"primary-virtual-ip":{"address":"10.0.0.1","prefix_len":24}}}},
            "cluster":{"cluster-interface":"bridge 1","enable":true,
              "units":{"1":{"mac-address":"02:00:00:00:00:01"},"2":{"mac-address":"02:00:00:00:00:02"}}},
            "dhcp-server":{"enable":true,"pools":{)" + pool + "}}}";
        EXPECT_EQ(load(text), 0) << captured();
        clear();
        return ZEXconfig_check_cluster(cfgs(), &err);
    };
    EXPECT_EQ(cluster_with(R"("lan":{"network":{"address":"10.0.0.0","prefix_len":24}})"), -1);
    EXPECT_EQ(text(), "check 'ip dhcp-server pool lan': is intersected with the network 10.0.0.0/24 on the cluster-interface");
    EXPECT_EQ(cluster_with(R"("lan":{"network":{"address":"10.5.0.0","prefix_len":24}})"), 0) << text();
    EXPECT_EQ(cluster_with(R"("b":{"network":{"address":"10.0.0.0","prefix_len":24},"vrf-instance":"blue"})"), 0) << text();
}

TEST_F(DhcpServerTest, VrfGuardFindsThePoolsOfAVrf) {
    ASSERT_EQ(load(two_vrfs()), 0) << captured();
    ZEXconfig_vrf_t *blue = nullptr;
    for (ZEXconfig_vrf_t &v : candidate()->vrfs.element)
        if (!strcmp(v.name, "blue")) blue = &v;
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(blue, candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "VRF 'blue' is used in ip dhcp-server pool guests");
    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_dhcp_server_pools(candidate(), "red", &u), 0);
    // A VRF's own DHCP server is satisfied by the pool the guard finds.
    blue->dhcp_server_enable = 1;
    clear();
    EXPECT_NE(ZEXconfig_check_vrf_dhcp_server(candidate(), blue, &err), 0);  // no address in blue
    EXPECT_EQ(text(), "check 'ip dhcp-server vrf blue': IP address is not presented in any of the interfaces in VRF blue");
}

// The server's port moves to 10067 while the relay is on and an interface
// relays; asked without a VRF, the IP interfaces' relay query answers for
// the interfaces outside the global VRF.
TEST_F(DhcpServerTest, ListeningPortMovesWhileAnInterfaceRelays) {
    ASSERT_EQ(load(two_vrfs()), 0) << captured();
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"static-addrs":{"10.9.0.1/24":{}},"helper-addrs":{"192.0.2.1":{}}}}}})"),
              0)
        << captured();
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1");
    ZEXconfig_ip_iface_t *ip = candidate()->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d)];
    // A responder on a UDP port of the global VRF meets the DHCP server there.
    ip->sla_responder.voral_enable = 1;
    auto meets_on = [&](uint32_t port) {
        ip->sla_responder.voral_port = port;
        clear();
        return ZEXconfig_check_ports(cfgs(), &err);
    };
    EXPECT_EQ(meets_on(67), -1);
    EXPECT_EQ(text(), "check: 'DHCP server' (port 67) and 'SLA responder' (port 67) use the same listening ports");
    EXPECT_EQ(meets_on(10067), 0) << text();
    candidate()->dhcp_relay.enable = 1;
    EXPECT_EQ(meets_on(67), 0) << text();
    EXPECT_EQ(meets_on(10067), -1);
    EXPECT_EQ(text(), "check: 'DHCP server' (port 10067) and 'SLA responder' (port 10067) use the same listening ports");
}

}  // namespace
