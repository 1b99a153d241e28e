// The rules of IP interfaces that ask other areas: VRRP groups and IKE
// gateways read from their records, names of other areas' objects that the
// candidate does not hold refused rather than taken on trust.
#include <array>

#include "fixture/cluster.hpp"
#include "ip/protocol_fixture.hpp"

namespace {

using zex::test::ip_address;
using zex::test::ip_desc;
using Fixture = zex::test::ProtocolTest;

class IpProtocolRulesTest : public Fixture {};

// ---- removal ------------------------------------------------------------------------

TEST_F(IpProtocolRulesTest, AnIkeGatewayAssigningTheInterfaceBlocksItsRemoval) {
    iface("gigabitethernet 1/0/5");
    iface("loopback 3");
    // A gateway on another interface comes first, so the refusal below also shows that the walk
    // goes past an active gateway that does not match.
    gateway(0, "gw-other", "loopback 3");
    gateway(1, "gw-local", "gigabitethernet 1/0/5");
    EXPECT_EQ(remove("gigabitethernet 1/0/5"), -1);
    EXPECT_EQ(text(), "check ip interfaces: Interface 'gigabitethernet 1/0/5' used on IKE gateway 'gw-local' as local interface");
    EXPECT_TRUE(has("gigabitethernet 1/0/5"));

    // The walk stops at the first gateway not in use: a later one is not looked at.
    candidate()->security.ike.gateways.gateways[0]->hdr.obj_flags = 0;
    // Gateway 1 is still active and still assigns this interface, so success here can only come
    // from the walk ending at slot 0.
    EXPECT_EQ(remove("gigabitethernet 1/0/5"), 0) << text();
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(has("gigabitethernet 1/0/5"));
}

// Inheritance is matched by number: a group whose inherit_vrid equals the vrid of a group on the
// interface blocks the removal. Three groups name vrid 10; the disabled one is passed over, and of
// the other two the earlier slot, on loopback 4, is the one reported.
TEST_F(IpProtocolRulesTest, AGroupInheritingFromTheInterfaceBlocksItsRemoval) {
    iface("gigabitethernet 1/0/6");
    iface("loopback 4");
    iface("loopback 5");
    vrrp({"gigabitethernet 1/0/6", 10});
    vrrp({"loopback 5", 20, false, 10});   // disabled: does not count
    vrrp({"loopback 4", 30, true, 10});
    vrrp({"loopback 5", 40, true, 10});
    EXPECT_EQ(remove("gigabitethernet 1/0/6"), -1);
    EXPECT_EQ(text(), "check ip interfaces: VRRP on interface 'gigabitethernet 1/0/6' is used as inherit vrrp on interface loopback 4");

    // A group that inherits nothing never matches a group without an id.
    clear_vrrps();
    // Here the vrid is -1 and the other group's inherit_vrid is also -1. A plain comparison would
    // find them equal and refuse, so the removal succeeding proves that -1 is not treated as a
    // match.
    vrrp({"gigabitethernet 1/0/6", -1});
    vrrp({"loopback 4", 30});
    EXPECT_EQ(remove("gigabitethernet 1/0/6"), 0) << text();
    EXPECT_FALSE(has("gigabitethernet 1/0/6"));
}

// All three obstacles exist from the start, and each pass removes the one just reported so that
// the next shows. This fixes the order of the checks: IKE gateway, then inherited VRRP, then
// cluster interface.
TEST_F(IpProtocolRulesTest, RemovalRefusalsComeInOrder) {
    iface("loopback 6");
    iface("loopback 7");
    gateway(0, "gw", "loopback 6");
    vrrp({"loopback 6", 1});
    vrrp({"loopback 7", 2, true, 1});
    const ZEXconfig_iface_desc_t d = ip_desc("loopback 6");
    // Copied as raw bytes of a descriptor; this obstacle is never cleared, so the last pass still
    // refuses.
    memcpy(candidate()->cluster.cluster_interface, &d, sizeof d);
    const std::vector<std::string> reasons = {
        "check ip interfaces: Interface 'loopback 6' used on IKE gateway 'gw' as local interface",
        "check ip interfaces: VRRP on interface 'loopback 6' is used as inherit vrrp on interface loopback 7",
        "check ip interfaces: interface loopback 6 is used as `cluster-interface`",
    };
    for (const std::string &reason : reasons) {
        EXPECT_EQ(remove("loopback 6"), -1);
        EXPECT_EQ(text(), reason);
        // After pass 1 the gateway is freed and its slot nulled, so pass 2 takes the else branch
        // and stops the loopback 7 group, in slot 1, from inheriting. Pass 3 sets the same -1
        // again, which changes nothing.
        if (candidate()->security.ike.gateways.gateways[0]) {
            free(candidate()->security.ike.gateways.gateways[0]);
            candidate()->security.ike.gateways.gateways[0] = nullptr;
        } else {
            vrrps()->element[1]->inherit_vrid = -1;
        }
    }
    // Three refusals in a row must leave the interface in the list.
    EXPECT_TRUE(has("loopback 6"));
}

// ---- attribute checks -----------------------------------------------------------------

TEST_F(IpProtocolRulesTest, HelperGatewayAddressClasses) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    const struct {
        const char *address;
        const char *reason;
    } cases[] = {
        {"0.0.0.0", "reserved address can not be used\n"},
        {"255.255.255.255", "broadcast address can not be used\n"},
        {"239.1.1.1", "multicast address can not be used\n"},
        {"240.0.0.1", "ipv4 class E unsupported\n"},
        {"192.0.2.1", ""},
    };
    for (const auto &c : cases) {
        const network_ip_address_t a = ip_address(c.address);
        // An empty reason marks the accepted address: its first character is 0, so 0 is expected
        // instead of -1. The refusal texts of this check end in a newline, which the comparison
        // includes.
        EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_gateway_ip, e, a), c.reason[0] ? -1 : 0) << c.address;
        EXPECT_EQ(text(), c.reason) << c.address;
    }
    // A null value of length 0 is accepted, with no address to classify.
    EXPECT_EQ(ZEXconfig_check_ip_iface_helper_addr_gateway_ip(candidate(), e, nullptr, 0, &err), 0);
}

TEST_F(IpProtocolRulesTest, HelperVrrpGroupMayBeOnAnyInterfaceOfTheUnit) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    // Enabled groups pass their own checks on the interface: an address and
    // a primary virtual address.
    ZEXconfig_ip_iface_t *lo = iface("loopback 2");
    const int a = add_address(lo, "10.50.0.1/24");
    ASSERT_GE(a, 0) << text();
    // The flag is set explicitly because add_address does not decide whether an address is primary
    // or secondary.
    lo->static_addrs.element[a]->secondary = 0;
    const int32_t group = 5;
    // No VRRP group exists yet, so the number 5 cannot be found.
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group, e, group), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/1: ip helper-address: vrrp-group 5 is not configured");
    // These two are near misses: the first has the right group number but is disabled, the second
    // is enabled but has group 6. The check must still refuse, and accepts only once an enabled
    // group with number 5 is added.
    vrrp({"loopback 2", 8, false, -1, 5});   // disabled
    vrrp({"loopback 2", 9, true, -1, 6, "10.50.0.9/24"});    // another group number
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group, e, group), -1);
    vrrp({"loopback 2", 10, true, -1, 5, "10.50.0.10/24"});
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group, e, group), 0) << text();

    // The per-interface check runs it while a group number is set.
    e->helper_addr_vrrp_group = 7;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/1: ip helper-address: vrrp-group 7 is not configured");
}

TEST_F(IpProtocolRulesTest, BrasObjectGroupRulesBeforeTheGroupLookup) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/2");
    // One VRRP group on the interface is allowed, and "any" is accepted although no object group
    // of that name was created.
    vrrp({"gigabitethernet 1/0/2", 1});
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "any"), 0) << text();
    // The second group is disabled yet still counts towards the limit, unlike in the removal and
    // helper-address rules, where disabled groups are ignored.
    vrrp({"gigabitethernet 1/0/2", 2, false});
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "any"), -1);
    EXPECT_EQ(text(), "check service-subscriber-control gigabitethernet 1/0/2: Can't use with more than one vrrp on interface");
    // Slot 1 holds the second group, so the interface is back to one and the next refusal comes
    // from the proxy rule.
    drop_vrrp(1);

    snprintf(e->https_proxy_profile, sizeof e->https_proxy_profile, "p1");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "any"), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/2: It's impossible to use a proxy and a BRAS on the interface at the same time");
    // The proxy conflict must be gone before the lookup can be reached, since it is reported
    // first.
    e->https_proxy_profile[0] = 0;

    // A named group must exist among the network object groups.
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_bras_object_group_name, e, "subs"), -1);
    EXPECT_EQ(text(), "check service-subscriber-control gigabitethernet 1/0/2: object group 'subs' not found");
    EXPECT_EQ(ZEXconfig_check_ip_iface_bras_object_group_name(candidate(), e, nullptr, 0, &err), 0);
}

TEST_F(IpProtocolRulesTest, ProxyArpPoolTextRules) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/3");
    // All 32 bytes are letters with no terminator, filling the field exactly. The check has to
    // notice this without reading past the end, and the message shows all 32 characters.
    char full[32];
    memset(full, 'a', sizeof full);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface_nat_proxy_arp_pool(candidate(), e, full, sizeof full, &err), -1);
    EXPECT_EQ(text(), "check NAT Proxy ARP interface gigabitethernet 1/0/3: object-group '" + std::string(32, 'a') +
                          "' not null-terminate");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, ""), 0);
    // The word itself is short; it is the claimed width of 33, one more than the field's 32, that
    // gets refused.
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "pool", 33), -1) << "wider than the field";
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "pool"), -1);
    EXPECT_EQ(text(), "check NAT Proxy ARP interface gigabitethernet 1/0/3: specified object-group network 'pool' does not exist");

    // An interface whose descriptor does not print: the check of every
    // value names it first, and so logs that it cannot; the empty value,
    // which needs no name, still logs that line, and only it.
    const ZEXconfig_iface_desc_t own = e->desc;
    // A kind past the end of the known range makes the descriptor unprintable. The real descriptor
    // is kept in own, because later calls on this element need it back.
    e->desc.kind = static_cast<uint8_t>(ZEXconfig_iface_kind_count + 3);
    ZEXlog_capture_clear();
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, "pool"), -1);
    const std::string named = zex::test::captured();
    ASSERT_NE(named.find("unsupported desc:"), std::string::npos) << named;
    // Only the first line is kept, with its newline: find gives the newline's position and the +1
    // includes it. The refusal of "pool" may log more than this, whereas the empty value must log
    // exactly this one line.
    const std::string line = named.substr(0, named.find('\n') + 1);
    ZEXlog_capture_clear();
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, ""), 0);
    EXPECT_EQ(zex::test::captured(), line);
    // With the real descriptor back, the same empty value logs nothing, which ties the earlier
    // line to the descriptor and not to the value.
    e->desc = own;
    ZEXlog_capture_clear();
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_nat_proxy_arp_pool, e, ""), 0);
    EXPECT_EQ(zex::test::captured(), "");
}

TEST_F(IpProtocolRulesTest, ProxyProfileRules) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/4");
    const struct {
        // The scheme selects the command named in the message, 0 for http and 1 for https. The
        // rest of the text is the same for both, including "http profile not found".
        uint32_t scheme;
        const char *reason;
    } cases[] = {
        {0, "check interface gigabitethernet 1/0/4: 'ip http proxy web': http profile not found"},
        {1, "check interface gigabitethernet 1/0/4: 'ip https proxy web': http profile not found"},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_ip_iface_proxy_profile(candidate(), e, "web", 32, &err, c.scheme), -1);
        EXPECT_EQ(text(), c.reason);
    }
    ZEXobject_error_description_clear(&err);
    // A width of 33 is refused before any message is written, so a caller sees -1 with an empty
    // text.
    EXPECT_EQ(ZEXconfig_check_ip_iface_proxy_profile(candidate(), e, "web", 33, &err, 0), -1);
    EXPECT_EQ(text(), "");
    // The BRAS conflict comes before the profile is looked up, in the
    // attribute check and in the per-interface check alike.
    snprintf(e->bras_object_group_name, sizeof e->bras_object_group_name, "any");
    // The profile "web" does not exist, as the cases above show, so getting the BRAS message
    // instead of "not found" proves which rule runs first.
    snprintf(e->http_proxy_profile, sizeof e->http_proxy_profile, "web");
    EXPECT_EQ(check_text(ZEXconfig_check_ip_iface_http_proxy_profile, e, "web"), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/4: It's impossible to use a proxy and a BRAS on the interface at the same time");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/4: It's impossible to use a proxy and a BRAS on the interface at the same time");
    // A null value passes even while the BRAS name is still set: with no profile given there is
    // nothing to conflict.
    EXPECT_EQ(ZEXconfig_check_ip_iface_https_proxy_profile(candidate(), e, nullptr, 0, &err), 0);
}

TEST_F(IpProtocolRulesTest, LdpHelloTimersOnlyWarn) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/7");
    // The hold time of 10 used below is shorter than this interval of 30. The check still returns
    // 0 and leaves err empty, so such a pair does not block a configuration.
    e->ldp_hello_interval = 30;
    const int32_t hold = 10;
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_ldp_hello_holdtime, e, hold), 0);
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_ldp_hello_interval, e, hold), 0);
    EXPECT_EQ(ZEXconfig_check_ip_iface_ldp_hello_holdtime(candidate(), e, nullptr, 0, &err), 0);
    EXPECT_EQ(text(), "");
}

TEST_F(IpProtocolRulesTest, VrrpGroupsOfTheInterfaceAreCheckedByTheirArea) {
    ZEXconfig_ip_iface_t *e = iface("loopback 8");
    vrrp({"loopback 8", 3});
    vrrp({"loopback 8", 4, false});   // disabled: not checked
    // The interface has no address at all, so the refusal comes from the interface's side and
    // names no particular group.
    EXPECT_EQ(ZEXconfig_ip_iface_check_vrrps(cfgs(), e, &err), -1);
    EXPECT_EQ(text(), "check ip interface loopback 8: cannot enable VRRP protocol, this interface does not have IP address");
    const int a = add_address(e, "10.8.0.1/24");
    ASSERT_GE(a, 0) << text();
    e->static_addrs.element[a]->secondary = 0;
    ZEXobject_error_description_clear(&err);
    // With an address present the check gets further and now refuses group 3 itself, which has no
    // primary virtual address yet.
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check 'vrrp 3' on interface loopback 8: configure 'ip address' first");
    // Slot 0 is group 3, the first one created. Group 4 never gets a virtual address, so the pass
    // that follows also shows that a disabled group is skipped.
    vrrps()->element[0]->primary_virtual_ip = zex::test::ip_prefix("10.8.0.3/24");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
    EXPECT_EQ(zex::test::captured().find("PTR_IS_NULL"), std::string::npos) << zex::test::captured();
}

}  // namespace

namespace {

// Standalone, and with units 1 and 2 in the cluster.
class IpProtocolUnitsTest : public zex::test::ProtocolTest, public ::testing::WithParamInterface<bool> {
protected:
    // The cluster units are set after the base setup has prepared the candidate; without the
    // parameter the candidate stays standalone.
    void SetUp() override {
        ProtocolTest::SetUp();
        if (GetParam()) zex::test::cluster_units(candidate(), {1, 2});
    }
    // The unit list is emptied before the base teardown, so the cluster state does not outlive the
    // test. This also runs in the standalone case, where the list is already empty.
    void TearDown() override {
        zex::test::cluster_units(candidate(), {});
        ProtocolTest::TearDown();
    }
};

TEST_P(IpProtocolUnitsTest, HelperVrrpGroupMustStandOnEveryActiveUnit) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    iface("gigabitethernet 1/0/2");
    iface("loopback 2");
    const int32_t group = 5;
    vrrp({"gigabitethernet 1/0/2", 1, true, -1, 5});   // on unit 1 only
    // Standalone, the one group is enough. With units 1 and 2 active, unit 2 has no group 5, so
    // the check refuses.
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group, e, group), GetParam() ? -1 : 0) << text();
    if (GetParam()) {
        EXPECT_EQ(text(), "check IP interface loopback 1: ip helper-address: vrrp-group 5 is not configured");
        // The mask has one bit per unit, counted from bit 0: unit 2 is 1 << 2 = 0x04. Unit 1,
        // which has the group, is not reported.
        EXPECT_EQ(err.units, 0x04u);
    }
    // A loopback has no unit in its name, so this one group covers units 1 and 2 and the same
    // check now passes in both modes.
    vrrp({"loopback 2", 2, true, -1, 5});               // in the common part: every unit
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group, e, group), 0) << text();
}

// The inheriting group sits on a loopback, which belongs to every unit, so it shares unit 1 with
// the interface being removed. The refusal is therefore the same standalone and in a cluster.
TEST_P(IpProtocolUnitsTest, OnlyGroupsOnTheInterfaceUnitsBlockItsRemoval) {
    iface("gigabitethernet 1/0/3");
    iface("loopback 3");
    vrrp({"gigabitethernet 1/0/3", 10});
    vrrp({"loopback 3", 11, true, 10});
    EXPECT_EQ(remove("gigabitethernet 1/0/3"), -1);
    EXPECT_EQ(text(), "check ip interfaces: VRRP on interface 'gigabitethernet 1/0/3' is used as inherit vrrp on interface loopback 3");
}

// Bool() yields false and true, so each TEST_P above runs once standalone and once with the two
// units.
INSTANTIATE_TEST_SUITE_P(Clustering, IpProtocolUnitsTest, ::testing::Bool());

}  // namespace

namespace {

class IpNdPrefixCallbacksTest : public zex::test::ProtocolTest {};

// The advertised-prefix callbacks by their exported names, as the loader calls them.
TEST_F(IpNdPrefixCallbacksTest, CreateNameSetSearchAndTheClientPortModeTest) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/9");
    void *list = &e->ipv6_nd.prefixes;
    // The address part has its last bit set beyond the /64 length, so it names a host and not a
    // subnet.
    EXPECT_EQ(ZEXconfig_ip_iface_ipv6_nd_prefixes_create(list, "2001:db8::1/64", candidate(), &err), -1);
    EXPECT_EQ(text(), "IPv6 ND prefix must be a subnet");
    ZEXobject_error_description_clear(&err);
    const int idx = ZEXconfig_ip_iface_ipv6_nd_prefixes_create(list, "2001:db8::/64", candidate(), &err);
    // Index 0 also shows that the refused create above did not use up a slot.
    ASSERT_EQ(idx, 0) << text();
    // Creating the element does not name it; the prefix has to be set before the name can be read
    // back or the search can find it.
    ASSERT_EQ(ZEXconfig_ip_iface_ipv6_nd_prefix_name_set(&e->ipv6_nd.prefixes.element[idx], "2001:db8::/64"), 0);
    EXPECT_STREQ(ZEXconfig_ip_iface_ipv6_nd_prefix_name_get(&e->ipv6_nd.prefixes.element[idx]), "2001:db8::/64");
    EXPECT_EQ(ZEXconfig_ip_iface_ipv6_nd_prefixes_search(list, "2001:db8::/64", candidate(), &err), 0);
    // A different prefix is given the next index, because slot 0 is taken.
    EXPECT_EQ(ZEXconfig_ip_iface_ipv6_nd_prefixes_alloc(list, "2001:db8:1::/64", candidate(), &err), 1);

    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode(candidate(), &e->dhcp_client, &on, 1, &err), 0);
    // The value is the same as in the accepted call; only the length of 0 makes this one fail.
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode(candidate(), &e->dhcp_client, &on, 0, &err), -1);
}

}  // namespace
