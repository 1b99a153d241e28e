// IP interface rules that ask the redundancy, routing-protocol, routing and
// object-group areas: the VRRP services are the redundancy area's own, on the
// group records the tests place; application groups, network groups and route
// maps are loaded from configuration text and asked through their owners'
// services.
#include <string>

#include "fixture/load_text.hpp"
#include "ip/protocol_fixture.hpp"
#include "zexconfig/routing_igp.h"

namespace {

using zex::test::ip_address;
using zex::test::ip_prefix;

// The checks write their reason into the shared err and text() reads it back, so each expected
// text has to be compared before the next check runs. VRRP groups are placed as records, which
// lets a test set up a state the checks refuse, such as one VRID on two interfaces.
class IpServicesProtocolTest : public zex::test::ProtocolTest {
protected:
    void load(const std::string &text) { zex::test::load_text(candidate(), text); }
    // Loads network object groups ("name":{...} members) into the candidate.
    void load_groups(const std::string &groups) { load(R"({"object-group":{"networks":{)" + groups + "}}}"); }
};

// Group 6 on loopback 2 starts with three faults at once: its id is taken, its track is missing
// and its interface has no address. Each step removes the fault just reported, so the next text
// shows which check follows.
TEST_F(IpServicesProtocolTest, TheVrrpPassChecksTheInterfacesEnabledGroupsInOrder) {
    ZEXconfig_ip_iface_t *e = iface("loopback 2");
    iface("loopback 1");
    vrrp({"loopback 1", 4});                                  // another interface
    vrrp({"loopback 2", 5, false});                           // disabled
    ZEXconfig_vrrp_t *tracked = vrrp({"loopback 2", 6, true, -1, 0, "10.2.0.6/24"});
    tracked->track_id = 3;
    // The id check comes first, then the track (no track 3 is configured),
    // then the switch; a refusal stops the per-interface check before IS-IS.
    vrrp({"loopback 1", 6});
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check ip interface loopback 2: VRID6 is already configured on interface loopback 1");
    // The argument is a place in the group list counted from 0, not a VRID: 3 is the fourth group
    // placed, the second VRID 6 on loopback 1.
    drop_vrrp(3);
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check 'vrrp 6' on interface loopback 2: 'track 3' does not exist");
    tracked->track_id = -1;
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check ip interface loopback 2: cannot enable VRRP protocol, this interface does not have IP address");
}

// The interface passes while IS-IS is off, so the one flag set afterwards accounts for the
// refusal.
TEST_F(IpServicesProtocolTest, IsisIsCheckedOnEveryInterface) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/3");
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), 0) << text();
    ZEXconfig_ip_iface_isis_of(e)->enable = 1;
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/3: configure 'isis instance' first");
    // The check over the whole interface list has to fail as well when one of its interfaces is
    // refused.
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
}

TEST_F(IpServicesProtocolTest, AVrrpVirtualAddressCountsAsAssigned) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/4");
    const network_ip_address_t vip = ip_address("10.4.0.100");
    // Bit 0 is the common part and bit n is unit n, so 0x03 asks for the common part together with
    // unit 1. The units reported as missing are then 0x02, unit 1 alone.
    const ZEXobject_units_set units = 0x03;
    ZEXobject_units_set missing = 0;
    EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned(&units, &ipi()->vrrps, e, &vip, &missing), 0);
    EXPECT_EQ(missing, 0x02);
    vrrp({"gigabitethernet 1/0/4", 9, false, -1, 0, "10.4.0.100/24"});
    EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned(&units, &ipi()->vrrps, e, &vip, &missing), 0) << "a disabled group";
    // Only the enable flag changes between the two queries; address, interface and units stay the
    // same, so the flag alone turns the answer from 0 to 1.
    vrrps()->element[0]->enable = 1;
    EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned(&units, &ipi()->vrrps, e, &vip, &missing), 1);

    // So a helper gateway address may be the interface's virtual address
    // (the enabled group needs an address of its own on the interface).
    const int own = add_address(e, "10.4.0.1/24");
    ASSERT_GE(own, 0) << text();
    e->static_addrs.element[own]->secondary = 0;
    e->helper_addr_gateway_ip = vip;
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), 0) << text();
}

TEST_F(IpServicesProtocolTest, VirtualAddressesOfTheVrfAreAssignedAndListed) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/14");
    ASSERT_GE(add_address(e, "10.14.0.1/24"), 0) << text();
    vrrp({"gigabitethernet 1/0/14", 2, true, -1, 0, "10.14.0.100/24"});
    const ZEXobject_units_set units = 0x03;
    const network_ip_address_t vip = ip_address("10.14.0.100"), own = ip_address("10.14.0.1"), other = ip_address("10.14.0.7");
    ZEXobject_units_set out = 0;
    const struct {
        const network_ip_address_t *a;
        int assigned;
        int noassigned;
    } cases[] = {{&vip, 1, 0}, {&own, 1, 0}, {&other, 0, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned_in_vrf(&units, candidate(), c.a, "", 0, &out), c.assigned)
            << network_ip_stringize_address_static(c.a);
        EXPECT_EQ(ZEXconfig_static_addrs_addr_noassigned_in_vrf(&units, candidate(), c.a, "", 0, &out), c.noassigned)
            << network_ip_stringize_address_static(c.a);
        EXPECT_EQ(out, c.noassigned ? 0 : 0x02) << network_ip_stringize_address_static(c.a);
    }

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_ip_ifaces_names_get(candidate(), &ipi()->ifaces, "ipv4 vrrp_ip", &buf, &size, &used), 0);
    // The list is taken by its used length, and the buffer, which the call allocates, is the
    // caller's to free.
    const std::string names(buf ? buf : "", used);
    free(buf);
    // A search from the back limited to position 0 matches at the very start only, so the virtual
    // address must be listed first.
    EXPECT_EQ(names.rfind("10.14.0.100 ", 0), 0u) << names;
    EXPECT_NE(names.find(" 10.14.0.1 "), std::string::npos) << names;
}

TEST_F(IpServicesProtocolTest, AnAddressMayNotOverlapAVrrpSubnetOfTheVrf) {
    iface("gigabitethernet 1/0/5");
    vrrp({"gigabitethernet 1/0/5", 7, true, -1, 0, "10.5.0.100/24"});
    vrrp({"gigabitethernet 1/0/5", 8, true, -1, 0, "2001:db8:5::100/64", 2});
    EXPECT_EQ(add_address(iface("gigabitethernet 1/0/6"), "10.5.0.6/16"), -1);
    EXPECT_EQ(text(), "check 'ip address': can not assign '10.5.0.6/16' on interface 'gigabitethernet 1/0/6'"
                      ", subnet 10.5.0.0/16 is intersected\n\twith subnet 10.5.0.0/24 in VRRP 7 on interface gigabitethernet 1/0/5");
    ZEXconfig_ip_iface_t *six = iface("gigabitethernet 1/0/7");
    six->ipv6_enable = 1;
    // The same case for IPv6: 2001:db8:5::/48 contains the /64 of group 8.
    EXPECT_EQ(add_address(six, "2001:db8:5::7/48"), -1);
    EXPECT_NE(text().find("\twith subnet 2001:db8:5::/64 in ipv6 VRRP 8 on interface gigabitethernet 1/0/5"), std::string::npos)
        << text();
    EXPECT_GE(add_address(iface("gigabitethernet 1/0/6"), "10.6.0.6/24"), 0) << text();
}

TEST_F(IpServicesProtocolTest, VrrpGroupsKeepIpv6OnAndRefuseMonitorMode) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/8");
    e->ipv6_enable = 1;
    vrrp({"gigabitethernet 1/0/8", 3});
    // The null value of size 0 asks whether IPv6 may be turned off, as the refusal further down
    // words it. Group 3 is IPv4 and does not stand in the way; group 4, placed with version 2,
    // does.
    EXPECT_EQ(ZEXconfig_check_ip_iface_ipv6_enable(candidate(), e, nullptr, 0, &err), 0) << "an IPv4 group";
    vrrp({"gigabitethernet 1/0/8", 4, true, -1, 0, nullptr, 2});
    EXPECT_EQ(ZEXconfig_check_ip_iface_ipv6_enable(candidate(), e, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/8: can't disable IPv6. IPv6 VRRP enabled");
    // Written straight into the record, past the check that has just refused this very change.
    e->ipv6_enable = 0;
    const uint32_t monitor = 2;
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_ips_mode, e, monitor), -1);
    EXPECT_EQ(text(), "check IP interface gi 1/0/8: 'service-ips monitor' can't be configured. Interface used in VRRP");
}

TEST_F(IpServicesProtocolTest, ApplicationFilterNeedsAGroupWithApplications) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/9");
    // "social" holds no application, "video" one.
    load(R"({"object-group":{"applications":{"social":{},"video":{"apps":{"http":{}}}}}})");
    const struct {
        const char *value;
        int result;
        const char *reason;
    } cases[] = {
        {"games", -1, "check 'subscriber-control application-filter': object group 'games' not found"},
        {"social", -1, "check 'subscriber-control application-filter': object group 'social' is empty"},
        {"video", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_apps_filter, e, c.value), c.result) << c.value;
        // The passing row comes after two refusals, so its empty text also shows that no earlier
        // reason is left behind.
        EXPECT_EQ(text(), c.reason) << c.value;
    }
}

TEST_F(IpServicesProtocolTest, BrasObjectGroupNeedsIpv4Hosts) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/10");
    load_groups(R"("subs":{"prefixes":{"u0 10.20.0.0/24":{}}},"subs6":{"prefixes":{"u0 2001:db8::/64":{}}})");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "other"), -1);
    EXPECT_EQ(text(), "check service-subscriber-control gigabitethernet 1/0/10: object group 'other' not found");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "subs"), 0) << text();
    // The group exists and is not empty, but its one prefix is IPv6, so it offers no IPv4 host.
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "subs6"), -1);
    EXPECT_EQ(text(), "check service-subscriber-control gigabitethernet 1/0/10: object group doesn't have any IPv4 addresses");
    EXPECT_EQ(err.units, 0x02u);  // the interface's own unit, 1
}

TEST_F(IpServicesProtocolTest, ProxyArpRangesMustLieInASubnetWithoutTheInterfaceAddresses) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/11");
    load_groups(R"("pool":{"prefixes":{"u0 10.30.0.0/24":{}}},
        "pool-a":{"ipranges":{"u0 10.11.0.20-10.11.0.30":{},"u0 10.11.0.50-10.11.0.60":{}}},
        "pool-b":{"ipranges":{"u0 10.11.0.20-10.11.0.30":{},"u0 10.11.0.1-10.11.0.9":{}}},
        "pool-c":{"ipranges":{"u0 10.11.0.20-10.11.0.30":{},"u0 10.12.0.1-10.12.0.9":{}}})");
    const std::string head = "check NAT Proxy ARP interface gigabitethernet 1/0/11: ";
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "nope"), -1);
    EXPECT_EQ(text(), head + "specified object-group network 'nope' does not exist");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "pool"), -1);
    EXPECT_EQ(text(), head + "interface has no IP addresses");
    ASSERT_GE(add_address(e, "10.11.0.1/24"), 0) << text();
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "pool"), -1);
    EXPECT_EQ(text(), head + "object-group 'pool' has no IP address-ranges");
    const struct {
        const char *group;
        const char *reason;
    } cases[] = {
        {"pool-a", ""},
        {"pool-b", "interface have address of IP address range '10.11.0.1-10.11.0.9'"},
        {"pool-c", "interface not have subnet for IP address range '10.12.0.1-10.12.0.9'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, c.group), c.reason[0] ? -1 : 0) << c.group;
        EXPECT_EQ(text(), c.reason[0] ? head + c.reason : "") << c.group;
    }
    // A modem needs only the group.
    ZEXconfig_ip_iface_t *modem = iface("modem 1");
    ASSERT_NE(modem, nullptr);
    // This modem was given no address, the very lack that refused the gigabit interface above.
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, modem, "pool-a"), 0) << text();
}

TEST_F(IpServicesProtocolTest, RouteMapMustExist) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/12");
    load(R"({"routing":{"route_maps":{"pbr":{}}}})");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_route_map, e, "other"), -1);
    EXPECT_EQ(text(), "check 'ip policy route-map': specified route map 'other' does not exist");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_route_map, e, "pbr"), 0) << text();
    // The name is put into the record directly, so that the check of the whole interface meets a
    // missing route map by itself and gives the same reason as the check of a single value.
    snprintf(e->route_map, sizeof e->route_map, "other");
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check 'ip policy route-map': specified route map 'other' does not exist");
}

}  // namespace
