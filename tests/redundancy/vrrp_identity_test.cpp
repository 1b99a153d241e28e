// Whether a VRRP group may exist and run: unique ids per VRF, inheritance of
// another group's state, the enable switch, and the validation area.
#include <string>

#include "vrrp_fixture.hpp"

namespace {

using zex::test::cat;

// Most tests here provoke a refusal and compare its text word for word, so rewording a message
// breaks them just as changing a rule does. Records are often edited directly through group(),
// which skips the checks that set would run.
class VrrpIdentityTest : public zex::test::VrrpTest {
protected:
    // Passes on the result of set: 0 when the switch is accepted, -1 when it is refused. The value
    // stays a plain pointer because null is a case of its own, used further down to clear the
    // attribute instead of writing "false".
    int enable(ZEXconfig_vrrp_t *g, const char *value = "true") { return set(g, "enable", value); }
};

TEST_F(VrrpIdentityTest, AnIdIsUniqueInItsVrfAcrossInterfacesAndVersions) {
    // Holds id 5 in the global VRF. It has to exist before the table runs, because each refusal
    // there names gigabitethernet 1/0/1 as the interface that already has the id.
    ASSERT_GE(create("ipv4 5 gigabitethernet 1/0/1"), 0) << text();
    const struct {
        const char *name;
        const char *reason;
    } cases[] = {
        {"ipv6 5 gigabitethernet 1/0/1", "check ip interface gigabitethernet 1/0/1: VRID5 is already configured on interface gigabitethernet 1/0/1"},
        {"ipv4 5 gigabitethernet 1/0/3", "check ip interface gigabitethernet 1/0/3: VRID5 is already configured on interface gigabitethernet 1/0/1"},
        {"ipv4 5 bridge 2", "check bridge 2: VRID5 is already configured on interface gigabitethernet 1/0/1"},
        {"ipv4 5 gigabitethernet 1/0/2", ""},   // VRF "blue"
        {"ipv4 6 gigabitethernet 1/0/1", ""},
    };
    // The rows share one candidate, and accepted groups stay in it: id 5 on 1/0/2 and id 6 on
    // 1/0/1 both appear in the list compared after the probe.
    for (const auto &c : cases) {
        // An empty reason marks a row that must succeed. Since create returns a list index on
        // success, both sides are reduced to 0 or -1 before they are compared.
        EXPECT_EQ(create(c.name) >= 0 ? 0 : -1, c.reason[0] ? -1 : 0) << c.name;
        EXPECT_EQ(text(), c.reason) << c.name;
    }
    // The VRF tail names the other group's VRF when it has one.
    ASSERT_GE(create("ipv4 9 gigabitethernet 1/0/2"), 0);
    ZEXconfig_vrrp_t probe;
    // The probe starts from the default record and never enters the list, so the check can be
    // called on it directly. With IP version 2 it still clashes with the IPv4 group 9, because the
    // version does not make an id distinct.
    memcpy(&probe, ZEXconfig_vrrp_default_get(), sizeof probe);
    probe.desc = zex::test::desc_of("gigabitethernet 1/0/2");
    probe.ip_version = 2;
    probe.vrid = 9;
    EXPECT_EQ(ZEXconfig_check_vrrp_vrid(candidate(), &probe, &probe.vrid, 4, &err), -1);
    EXPECT_EQ(text(), "check ip interface gigabitethernet 1/0/2: VRID9 is already configured on interface gigabitethernet 1/0/2 in VRF blue");
    EXPECT_EQ(order(), "ipv4 5 gigabitethernet 1/0/1;ipv4 5 gigabitethernet 1/0/2;ipv4 6 gigabitethernet 1/0/1;"
                       "ipv4 9 gigabitethernet 1/0/2;")
        << "refused groups leave the list as it was";
    // The id of an enabled group cannot be removed.
    ZEXconfig_vrrp_t *g = group("ipv4 6 gigabitethernet 1/0/1");
    // A null value of size 0 asks whether the id may be removed. The group is unchanged since its
    // creation, so the answer is yes; the same call is refused once enable is 1.
    EXPECT_EQ(ZEXconfig_check_vrrp_vrid(candidate(), g, nullptr, 0, &err), 0);
    // Written straight into the record, since set would refuse to enable a group that has no
    // primary virtual address.
    g->enable = 1;
    EXPECT_EQ(ZEXconfig_check_vrrp_vrid(candidate(), g, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check 'vrrp 6' on interface gigabitethernet 1/0/1: disable VRRP6 instance first");
}

TEST_F(VrrpIdentityTest, AnInheritingGroupHasNothingOfItsOwnToRun) {
    // Group 10 points at id 30, which no group here holds. The load accepts that, because a
    // missing source is a matter for the validation area.
    ASSERT_EQ(load_groups(R"("ipv4 10 gigabitethernet 1/0/3":{"enable":true,"inherit-vrid":30},
        "ipv4 11 gigabitethernet 1/0/1":{},"ipv4 12 gigabitethernet 1/0/1":{"group":3,"force-up":true})"),
              0)
        << zex::test::captured();
    ZEXconfig_vrrp_t *g11 = group("ipv4 11 gigabitethernet 1/0/1"), *g12 = group("ipv4 12 gigabitethernet 1/0/1");
    const std::string head = "check 'vrrp 11' on interface gigabitethernet 1/0/1: cannot set 'inherit-vrrp-id ";
    EXPECT_EQ(set(g11, "inherit-vrid", "11"), -1);
    EXPECT_EQ(text(), cat(head, "11', VRID and inherit VRID cannot be the same"));
    // Inheritance goes one level deep: group 10 already takes its state from 30, so group 11 may
    // not take its own from 10. The two groups sit on different interfaces, which makes no
    // difference to this rule.
    EXPECT_EQ(set(g11, "inherit-vrid", "10"), -1);
    EXPECT_EQ(text(), cat(head, "10', VRID10 is inheritor"));
    // A group at its initial values inherits and leaves an empty record.
    strcpy(err.text, "left over");
    // The comma expression stores 40 in group 12 and passes the address of that field, so group 12
    // merely lends the storage while group 11 is the one checked. The field must go back to -1
    // before group 12 is tested itself.
    EXPECT_EQ(ZEXconfig_check_vrrp_inherit_vrid(candidate(), g11, &(g12->inherit_vrid = 40, g12->inherit_vrid), 4, &err), 0);
    EXPECT_EQ(text(), "");
    g12->inherit_vrid = -1;
    // Both settings loaded for group 12 are reported in one refusal, so the check collects its
    // reasons instead of stopping at the first.
    EXPECT_EQ(set(g12, "inherit-vrid", "40"), -1);
    EXPECT_EQ(text(), "check 'vrrp 12' on interface gigabitethernet 1/0/1: cannot set 'inherit-vrrp-id 40' because:\n"
                      "\tvrrp group configured\n\tvrrp force-up configured\n");
    // Every line in its order.
    ASSERT_EQ(set(g12, "authentication-key", "k"), 0) << text();
    // Each write moves a field off its initial value, for instance version 3 against the 2 of a
    // new IPv4 group, or priority 101 against 100. With the group number and force-up from the
    // load and the key set above, that makes eight reasons.
    g12->version = 3;
    g12->nopreempt = 1;
    g12->priorities.element[0]->priority = 101;
    g12->adversity = 2;
    g12->garp_refresh = 1;
    EXPECT_EQ(set(g12, "inherit-vrid", "40"), -1);
    EXPECT_EQ(text(), "check 'vrrp 12' on interface gigabitethernet 1/0/1: cannot set 'inherit-vrrp-id 40' because:\n"
                      "\tvrrp version configured\n\tvrrp group configured\n\tvrrp preempt configured\n\tvrrp priority configured\n"
                      "\tvrrp advertise timer configured\n\tvrrp garp timer configured\n\tvrrp authentication configured\n"
                      "\tvrrp force-up configured\n");
}

TEST_F(VrrpIdentityTest, AGroupSwitchesOnOnlyWhereItCanRun) {
    // No group has a virtual address yet, so each one is stopped by the first condition it misses:
    // IPv6 switched off, then no address on the interface, then no primary virtual address.
    ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{},"ipv6 2 gigabitethernet 1/0/3":{},
        "ipv4 3 bridge 2":{},"ipv4 4 loopback 1":{})"),
              0)
        << zex::test::captured();
    // Gives loopback 1 an IP interface entry without an address, which is what group 4 is refused
    // for.
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"loopback 1":{}}}})"), 0);
    // IPv6 off comes before the address test.
    EXPECT_EQ(enable(group("ipv6 2 gigabitethernet 1/0/3")), -1);
    EXPECT_EQ(text(), "check 'ipv6 vrrp 2': cannot enable IPv6 VRRP. IPv6 is disabled on interface gigabitethernet 1/0/3");
    // With IPv6 on, the same request gets one step further and fails on the interface address
    // instead.
    ip_iface("gigabitethernet 1/0/3")->ipv6_enable = 1;
    EXPECT_EQ(enable(group("ipv6 2 gigabitethernet 1/0/3")), -1);
    EXPECT_EQ(text(), "check ip interface gigabitethernet 1/0/3: cannot enable VRRP protocol, this interface does not have IP address");
    EXPECT_EQ(enable(group("ipv4 4 loopback 1")), -1);
    EXPECT_EQ(text(), "check ip interface loopback 1: cannot enable VRRP protocol, this interface does not have IP address");
    // Then the primary virtual address.
    ZEXconfig_vrrp_t *g1 = group("ipv4 1 gigabitethernet 1/0/1");
    EXPECT_EQ(enable(g1), -1);
    EXPECT_EQ(text(), "check 'vrrp 1' on interface gigabitethernet 1/0/1: configure 'ip address' first");
    EXPECT_EQ(enable(group("ipv4 3 bridge 2")), -1);
    EXPECT_EQ(text(), "check 'vrrp 3' on bridge 2: configure 'ip address' first");
    ASSERT_EQ(set(g1, "primary-virtual-ip", "10.1.0.100/24"), 0) << text();
    EXPECT_EQ(enable(g1), 0) << text();
    // A switched port cannot run it.
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1");
    auto *port = candidate()->interfaces.ports.ports[ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &d)];
    // The mode changes after the group was switched on. Asking for "true" again still runs the
    // checks, so the second request is refused although the first one passed.
    port->port_mode = 2;
    EXPECT_EQ(enable(g1), -1);
    EXPECT_EQ(text(), "check 'vrrp 1': can not enable VRRP on interface gigabitethernet 1/0/1, set mode routerport or hybrid first");
}

TEST_F(VrrpIdentityTest, AGroupThatOthersInheritStaysOn) {
    ASSERT_EQ(load_groups(R"("ipv4 10 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.10","prefix_len":24}},
        "ipv4 11 gigabitethernet 1/0/3":{"enable":true,"inherit-vrid":10,"primary-virtual-ip":{"address":"10.3.0.11","prefix_len":24}})"),
              0)
        << zex::test::captured();
    ZEXconfig_vrrp_t *g10 = group("ipv4 10 gigabitethernet 1/0/1");
    // Clearing the attribute and writing "false" both switch the group off, so both must be
    // refused alike. The cast gives the list one element type, which cannot be deduced from
    // nullptr next to a string literal.
    for (const char *off : {static_cast<const char *>(nullptr), "false"}) {
        EXPECT_EQ(enable(g10, off), -1) << (off ? off : "cleared");
        EXPECT_EQ(text(), "check 'vrrp 10': cannot disable VRRP, is used as inherit vrrp on interface gigabitethernet 1/0/3");
        EXPECT_EQ(err.units, 0x03u);
    }
    // The two refused calls must leave the switch as it was, and the configuration must still
    // validate.
    EXPECT_EQ(g10->enable, 1);
    EXPECT_EQ(validate(), 0) << text();
    // Group 11 keeps its inherit-vrid of 10 but no longer runs. That is enough to release group
    // 10, so it is running inheritors that hold a group on.
    group("ipv4 11 gigabitethernet 1/0/3")->enable = 0;
    EXPECT_EQ(enable(g10, "false"), 0) << text();
}

TEST_F(VrrpIdentityTest, TheInheritedIdMustRunInTheGroupsVrf) {
    // Group 20 runs in the global VRF; group 21 looks for it from "blue" and group 22 from the
    // global VRF. Interface 1/0/6 joins "blue" with an address but no group, ready for the second
    // load.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/6":{"port-mode":"routerport","vrf-instance":"blue"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/6":{"static-addrs":{"10.6.0.1/24":{"secondary":false}}}},
        "vrrps":{"ipv4 20 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.20","prefix_len":24}},
                 "ipv4 21 gigabitethernet 1/0/2":{"enable":true,"inherit-vrid":20,"primary-virtual-ip":{"address":"10.2.0.21","prefix_len":24}},
                 "ipv4 22 gigabitethernet 1/0/3":{"enable":true,"inherit-vrid":20,"primary-virtual-ip":{"address":"10.3.0.22","prefix_len":24}}}}})"),
              0)
        << zex::test::captured();
    // Asked directly, group 22 finds id 20 in its own VRF, which leaves group 21 as the one the
    // validation stops at.
    EXPECT_EQ(ZEXconfig_check_vrrp_inherit_vrid_exist(candidate(), group("ipv4 22 gigabitethernet 1/0/3"), &err), 0) << text();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'vrrp 21' on interface gigabitethernet 1/0/2: cannot set 'inherit-vrrp-id 20', VRID20 does not exist"
                      " in VRF 'blue'");
    // With a group 20 of its own VRF, the validation passes.
    ASSERT_EQ(load_groups(R"("ipv4 20 gigabitethernet 1/0/6":{"enable":true,"primary-virtual-ip":{"address":"10.6.0.20","prefix_len":24}})"), 0)
        << zex::test::captured();
    // The second load added to the candidate without replacing it, so two groups now have id 20,
    // one in each VRF, and each inheritor finds its own.
    EXPECT_EQ(validate(), 0) << text();
    // In the global VRF the tail is left out.
    group("ipv4 20 gigabitethernet 1/0/1")->enable = 0;
    // The check is called without a helper around it, so the record is emptied first and the text
    // compared below can only come from this call.
    ZEXobject_error_description_clear(&err);
    // Id 20 still runs in "blue" on 1/0/6, but that does not help group 22 in the global VRF. A
    // source that is switched off counts as one that does not exist.
    EXPECT_EQ(ZEXconfig_check_vrrp_inherit_vrid_exist(candidate(), group("ipv4 22 gigabitethernet 1/0/3"), &err), -1);
    EXPECT_EQ(text(), "check 'vrrp 22' on interface gigabitethernet 1/0/3: cannot set 'inherit-vrrp-id 20', VRID20 does not exist");
}

TEST_F(VrrpIdentityTest, TheValidationAreaRefusesWithTheFirstBrokenRule) {
    ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}},
        "ipv4 2 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'vrrp 1' on interface gigabitethernet 1/0/1: address 10.1.0.100/24 is already set as primary in VRRP2");
    group("ipv4 2 gigabitethernet 1/0/1")->enable = 0;
    EXPECT_EQ(validate(), -1) << "a disabled group's addresses count too";
    // Emptying the prefix takes the address away, which switching the group off did not do, and
    // that ends the clash.
    network_ip_prefix_init(&group("ipv4 2 gigabitethernet 1/0/1")->primary_virtual_ip);
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_EQ(ZEXconfig_check_vrrps(cfgs(), nullptr, &err), -1);
}

}  // namespace
