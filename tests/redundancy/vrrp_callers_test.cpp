// The other areas reach the VRRP services: the interface guards ask whether
// VRRP runs on an interface, the address rules read the virtual addresses,
// the resets of ports and IP interfaces remove the interface's groups, and
// the not-found answer names a missing group by its id.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"

#include "vrrp_fixture.hpp"
#include "zexconfig/interfaces_ports.h"

namespace {

using zex::test::captured;
using zex::test::cat;

class VrrpCallersTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        ASSERT_EQ(load_groups(R"("ipv4 4 gigabitethernet 1/0/1":{"enable":true,
            "primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24},"virtual-ips":{"172.16.0.1/24":{}}},
            "ipv6 6 gigabitethernet 1/0/5.10":{"primary-virtual-ip":{"address":"fe80::6","prefix_len":64}})"),
                  0)
            << zex::test::captured();
    }
    ZEXconfig_interfaces_port_t *port(int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gigabitethernet 1/0/", n).c_str());
        const int idx = ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &d);
        return idx < 0 ? nullptr : candidate()->interfaces.ports.ports[idx];
    }
};

TEST_F(VrrpCallersTest, InterfaceGuardsSeeAnEnabledGroup) {
    // The port-mode change of the ports area lists the interface's use.
    ZEXconfig_interfaces_port_t *p = port(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(set(p, "port-mode", "switchport"), -1);
    EXPECT_NE(text().find("\tused in VRRP\n"), std::string::npos) << text();
    // The IPv6 switch of the IP interface stays on only for an IPv6 group.
    ZEXconfig_ip_iface_t *e = ip_iface("gigabitethernet 1/0/5.10");
    e->ipv6_enable = 1;
    EXPECT_EQ(set(e, "ipv6-enable", "false"), 0) << "the IPv6 group is disabled: " << text();
    e->ipv6_enable = 1;
    group("ipv6 6 gigabitethernet 1/0/5.10")->enable = 1;
    EXPECT_EQ(set(e, "ipv6-enable", "false"), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/5.10: can't disable IPv6. IPv6 VRRP enabled");
}

TEST_F(VrrpCallersTest, AddressRulesReadTheVirtualAddresses) {
    // A static address of another interface may not meet a virtual subnet.
    ZEXconfig_ip_iface_t *e = ip_iface("gigabitethernet 1/0/3");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, "172.16.0.7/16", candidate(), &err), -1);
    EXPECT_NE(text().find("with subnet 172.16.0.0/24 in VRRP 4 on interface gigabitethernet 1/0/1"), std::string::npos) << text();
    // A virtual address is assigned on the interface, primary or secondary.
    const ZEXobject_units_set units = 0x03;
    ZEXobject_units_set missing = 0;
    for (const char *a : {"10.1.0.100", "172.16.0.1"}) {
        network_ip_address_t addr;
        ASSERT_EQ(network_ip_parse_address(a, &addr), 0);
        EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned(&units, vrrps(), ip_iface("gigabitethernet 1/0/1"), &addr, &missing), 1) << a;
    }
}

// While a load runs the address index tells the address rules whether any
// group is in use; groups that go, and come after the index was made, are
// seen as the plain walk sees them.
TEST_F(VrrpCallersTest, AddressRulesOfALoadSeeGroupsThatComeAndGo) {
    auto add = [&](const char *on, const char *name) {
        ZEXconfig_ip_iface_t *e = ip_iface(on);
        if (!e) return std::string("no interface");
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], name), 0);
        }
        return cat(idx >= 0 ? "admitted" : "refused", ": ", text());
    };
    auto drop_groups = [&] {
        for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            if (vrrps()->element[i]) {
                EXPECT_EQ(ZEXconfig_vrrps_clear(vrrps(), i), 0);
            }
        }
        return std::string("dropped");
    };
    const std::vector<std::function<std::string()>> steps = {
        [&] { return drop_groups(); },
        [&] { return add("gigabitethernet 1/0/3", "10.9.0.1/24"); },  // the index is made without groups
        [&] {
            return cat(load_groups(R"("ipv4 4 gigabitethernet 1/0/1":{"virtual-ips":{"172.16.0.1/24":{}}})"), " ", captured().empty());
        },
        [&] { return add("gigabitethernet 1/0/3", "172.16.0.7/16"); },
        [&] { return drop_groups(); },
        [&] { return add("gigabitethernet 1/0/3", "172.16.0.7/16"); },
    };
    auto run = [&](bool scoped) {
        zex::test::reset_root(candidate());
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        std::vector<std::string> out;
        for (const auto &s : steps) out.push_back(s());
        return out;
    };
    const std::vector<std::string> plain = run(false), kept = run(true);
    EXPECT_EQ(kept, plain);
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(kept[1], "admitted: ");
    EXPECT_EQ(kept[3], "refused: check 'ip address': can not assign '172.16.0.7/16' on interface 'gigabitethernet 1/0/3', "
                       "subnet 172.16.0.0/16 is intersected\n\twith subnet 172.16.0.0/24 in VRRP 4 on interface gigabitethernet 1/0/1");
    EXPECT_EQ(kept[5], "admitted: ");
}

TEST_F(VrrpCallersTest, TheValidationOfStoredAddressesSeesTheVirtualSubnets) {
    // A stored file may hold both; the IP interfaces area refuses through its
    // address index what the creation refuses through its walk.
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{"static-addrs":{"172.17.0.7/16":{"secondary":true}}}},
        "vrrps":{"ipv4 12 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"172.17.0.1","prefix_len":24}}}}})"),
              0)
        << zex::test::captured();
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), -1);
    EXPECT_NE(text().find("with subnet 172.17.0.0/24 in VRRP 12 on interface gigabitethernet 1/0/1"), std::string::npos) << text();
}

TEST_F(VrrpCallersTest, ResetsRemoveTheGroupsOfTheInterface) {
    ZEXconfig_interfaces_port_t *p = port(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(ZEXconfig_interfaces_port_default(p, candidate(), &err, 0), 0) << text();
    EXPECT_EQ(order(), "ipv6 6 gigabitethernet 1/0/5.10;") << "the groups of other interfaces stay";
    EXPECT_EQ(vrrps()->element[1], nullptr);
}

TEST_F(VrrpCallersTest, AMissingGroupIsNamedByItsId) {
    EXPECT_EQ(ZEXobject_LIST_find_element_idx(vrrps(), "ipv6 9 gigabitethernet 1/0/1", candidate(), &err), -1);
    EXPECT_EQ(text(), "VRRP 9 not found");
}

}  // namespace
