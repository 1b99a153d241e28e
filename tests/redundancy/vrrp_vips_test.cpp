// The virtual addresses of VRRP groups: the primary address rules, the
// secondary list, and the check of every new address against the interface,
// its groups and the other interfaces of its VRF.
#include <cstdlib>
#include <string>

#include "vrrp_fixture.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/sla_wan.h"

namespace {

using zex::test::cat;

// Tries the virtual addresses of VRRP groups on a candidate configuration where groups 1 to 3
// share gigabitethernet 1/0/1, group 4 sits on gigabitethernet 1/0/2 and group 5 on bridge 2.
// Primary addresses go in as text through set(), secondary ones through the list's own create and
// name-set, and removals through the element's default call. A refusal is compared word for word,
// through text() or the captured log. The tests share g1, g2 and err, so the result of one step is
// the starting state of the next.
class VrrpVipsTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        // Group 1 starts with a primary and one secondary address, so slot 0 of its list is taken;
        // group 2 is empty and takes most of the new addresses. Group 5's primary exists to
        // collide with an address tried from another interface.
        ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24},
              "virtual-ips":{"10.1.0.101/24":{}}},
            "ipv4 2 gigabitethernet 1/0/1":{},"ipv6 3 gigabitethernet 1/0/1":{},
            "ipv4 4 gigabitethernet 1/0/2":{},"ipv4 5 bridge 2":{"primary-virtual-ip":{"address":"10.20.0.5","prefix_len":24}})"),
                  0)
            << zex::test::captured();
        g1 = group("ipv4 1 gigabitethernet 1/0/1");
        g2 = group("ipv4 2 gigabitethernet 1/0/1");
        // A fatal failure here keeps the test body from running, so the tests use g1 and g2
        // without a check.
        ASSERT_TRUE(g1 && g2);
    }
    // Adds a secondary address through the list's create and name-set.
    int secondary(ZEXconfig_vrrp_t *g, const char *prefix) {
        // The list call gets err directly, so text left by an earlier refusal must go first or
        // text() could report it for this call.
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_vrrp_virtual_ips_create(&g->virtual_ips, prefix, candidate(), &err);
        // A refusal answers a negative index, which must not reach element[idx].
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_name_set(&g->virtual_ips.element[idx], prefix), 0);
        }
        return idx;
    }
    int primary(ZEXconfig_vrrp_t *g, const char *address, int len) {
        // The joined string is a temporary that lives to the end of this statement, so its c_str()
        // may be used inside the call but not kept.
        return set(g, "primary-virtual-ip", cat(address, "/", len).c_str());
    }
    ZEXconfig_vrrp_t *g1 = nullptr, *g2 = nullptr;
};

TEST_F(VrrpVipsTest, AddressesOfTheInterfaceAndItsGroups) {
    const struct {
        const char *what;
        bool secondary;        // else the primary address of group 2
        const char *prefix;
        const char *reason;    // empty: accepted
    } cases[] = {
        {"g1's secondary", true, "10.1.0.101/24",
         "check 'vrrp 2' on interface gigabitethernet 1/0/1: address 10.1.0.101/24 is already set as secondary in VRRP1"},
        {"g1's primary", true, "10.1.0.100/24",
         "check 'vrrp 2' on interface gigabitethernet 1/0/1: address 10.1.0.100/24 is already set as primary in VRRP1"},
        {"g1's subnet", false, "10.1.0.102/24",
         "check 'vrrp 2' on interface gigabitethernet 1/0/1: address belonging to subnet 10.1.0.0/24 is is already present in VRRP 1"},
        {"another subnet", false, "192.168.7.1/24", ""},
    };
    for (const auto &c : cases) {
        // The two ways succeed differently: secondary() answers a slot index of 0 or more, set()
        // answers 0. The next line folds both to 0 or -1.
        const int rc = c.secondary ? secondary(g2, c.prefix) : set(g2, "primary-virtual-ip", c.prefix);
        EXPECT_EQ(rc >= 0 ? 0 : -1, c.reason[0] ? -1 : 0) << c.what;
        EXPECT_EQ(text(), c.reason) << c.what;
    }
    // A group's own primary address may be set again; its own secondary not.
    EXPECT_EQ(primary(g1, "10.1.0.100", 24), 0) << text();
    EXPECT_EQ(secondary(g1, "10.1.0.101/24"), -1);
    EXPECT_EQ(text(), "check 'vrrp 1' on interface gigabitethernet 1/0/1: address 10.1.0.101/24 is already set as secondary in VRRP1");
    // An IPv6 address never meets an IPv4 one.
    EXPECT_EQ(set(group("ipv6 3 gigabitethernet 1/0/1"), "primary-virtual-ip", "fe80::1/64"), 0) << text();
}

TEST_F(VrrpVipsTest, OtherInterfacesOfTheVrfWithOrWithoutAnOpenIndex) {
    // gi 1/0/3 holds 10.3.0.1/24 in the global VRF; gi 1/0/2 is in "blue".
    EXPECT_EQ(primary(g2, "10.3.0.50", 24), -1);
    // Kept for the end of the test, where the whole-area check must give the same words as the
    // single set.
    const std::string refusal =
        "check 'vrrp 2' on interface gigabitethernet 1/0/1: address belonging to subnet 10.3.0.0/24 is is already present on interface "
        "gigabitethernet 1/0/3";
    EXPECT_EQ(text(), refusal);
    EXPECT_EQ(err.units, 0u) << "the other interface names its unit";
    EXPECT_EQ(primary(group("ipv4 4 gigabitethernet 1/0/2"), "10.3.0.50", 24), 0) << "another VRF: " << text();
    // A virtual address of a group on another interface.
    EXPECT_EQ(primary(g2, "10.20.0.77", 24), -1);
    EXPECT_EQ(text(), "check 'vrrp 2' on interface gigabitethernet 1/0/1: address belonging to subnet 10.20.0.0/24 is is already "
                      "present on bridge 2");
    // The area check of the validation reads the same through the address
    // index (the IP interfaces area would refuse gi 1/0/3's address first).
    ZEXconfig_vrrp_t *g = group("ipv4 2 gigabitethernet 1/0/1");
    // Writes the field directly, because set() refuses this address, as shown above, and it would
    // never reach the area check.
    network_ip_prefix_init(&g->primary_virtual_ip);
    ASSERT_EQ(network_ip_parse_prefix("10.3.0.50/24", &g->primary_virtual_ip), 0);
    g->enable = 1;
    // err still holds the bridge 2 refusal.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_vrrps(cfgs(), vrrps(), &err), -1);
    EXPECT_EQ(text(), refusal);
}

TEST_F(VrrpVipsTest, ClassesOfAddresses) {
    const struct {
        const char *prefix;
        const char *reason;
    } cases[] = {
        {"127.0.0.5/8", "check 'vrrp ip primary': prefix is loopback"},
        {"239.1.1.1/24", "check 'vrrp ip primary': prefix is multicast"},
        {"240.0.0.1/24", "check 'vrrp ip primary': prefix is experimental"},
        {"192.168.9.0/24", "check 'vrrp 2' on interface gigabitethernet 1/0/1: subnet address cannot be used as VRRP address"},
        {"192.168.9.255/24", "check 'vrrp 2' on interface gigabitethernet 1/0/1: broadcast address cannot be used as VRRP address"},
        {"192.168.9.0/31", ""},
        {"192.168.9.255/32", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(g2, "primary-virtual-ip", c.prefix), c.reason[0] ? -1 : 0) << c.prefix;
        EXPECT_EQ(text(), c.reason) << c.prefix;
    }
    // A secondary address goes through the same classes.
    EXPECT_EQ(secondary(g2, "192.168.10.255/24"), -1);
    EXPECT_EQ(text(), "check 'vrrp 2' on interface gigabitethernet 1/0/1: broadcast address cannot be used as VRRP address");
    EXPECT_EQ(secondary(g2, "not a prefix"), -1);
    EXPECT_EQ(text(), "can't parse IP prefix");
    // An IPv6 group's primary address is link-local.
    EXPECT_EQ(set(group("ipv6 3 gigabitethernet 1/0/1"), "primary-virtual-ip", "2001:db8:9::1/64"), -1);
    EXPECT_EQ(text(), "check 'ipv6 vrrp ip primary': prefix is not link-local");
}

TEST_F(VrrpVipsTest, SevenSecondaryAddressesAndTheirNames) {
    for (int i = 0; i < 6; ++i) ASSERT_GE(secondary(g1, cat("10.1.0.", 110 + i, "/24").c_str()), 0) << text();
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_count(&g1->virtual_ips), 7);
    EXPECT_EQ(secondary(g1, "10.1.0.120/24"), -1);
    EXPECT_EQ(text(), "Maximum number of secondary virtual IPs: 7, delete some first");
    ASSERT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips.element[2], candidate(), &err, 0), 0) << text();
    EXPECT_EQ(secondary(g1, "10.1.0.120/24"), 2) << "the freed slot";
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_search(&g1->virtual_ips, "10.1.0.120/24", candidate(), &err), 2);
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_search(&g1->virtual_ips, "10.1.0.200/24", candidate(), &err), -1);
    EXPECT_STREQ(ZEXconfig_vrrp_virtual_ip_name_get(&g1->virtual_ips.element[2]), "10.1.0.120/24");

    // Names of the secondary addresses of enabled groups of that version on the interface.
    const auto names = [&](const char *request) {
        // The call allocates the buffer and the caller frees it. It may stay null when no name
        // matches, hence the fallback to an empty string.
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_names_get(candidate(), &g1->virtual_ips, request, &buf, &size, &used), 0);
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    };
    EXPECT_EQ(names("ipv4 gigabitethernet 1/0/1"), "") << "the group is disabled";
    g1->enable = 1;
    EXPECT_EQ(names("ipv4 gigabitethernet 1/0/1"),
              "10.1.0.101/24 10.1.0.110/24 10.1.0.120/24 10.1.0.112/24 10.1.0.113/24 10.1.0.114/24 10.1.0.115/24 ");
    EXPECT_EQ(names("ipv6 gigabitethernet 1/0/1"), "");
    // A request without the version word still answers 0, but with no names.
    EXPECT_EQ(names("gigabitethernet 1/0/1"), "");
}

TEST_F(VrrpVipsTest, TheWanSourceAddressStays) {
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1");
    ZEXconfig_interfaces_port_t *p =
        candidate()->interfaces.ports.ports[ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &d)];
    auto *wan = reinterpret_cast<ZEXconfig_interfaces_wan_t *>(p->wan);
    ASSERT_EQ(network_ip_parse_address("10.1.0.101", &wan->source_address), 0);
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips.element[0], candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "check: vrrp address 10.1.0.101 used as wan load-balance source-address");
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_count(&g1->virtual_ips), 1);
    // Clearing the source address lifts the refusal, and the same removal then succeeds.
    network_ip_address_init(&wan->source_address);
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips.element[0], candidate(), &err, 0), 0) << text();
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_count(&g1->virtual_ips), 0);
    // Passes the list itself instead of one of its elements, which is refused.
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips, candidate(), &err, 0), -1) << "another type";
}

// The group's interface without a record of its own: the removal refuses and
// the log names the look-up of the interface's kind.
TEST_F(VrrpVipsTest, AnInterfaceWithoutRecordRefusesTheRemovalNamingItsLookUp) {
    const std::string fn = "<ZEXconfig_vrrp_virtual_ip_default>";
    const struct {
        const char *iface;
        std::string line;
    } cases[] = {
        {"gre 7", "%ZEX_CONFIG-E-ERR: " + fn + " ZEXconfig_iface_desc_to_gre failed"},
        {"ip4ip4 7", "%ZEX_CONFIG-E-ERR: " + fn + " ZEXconfig_iface_desc_to_ip4ip4 failed"},
        {"bridge 7", "%ZEX_CONFIG-E-ERR: " + fn + " ZEXconfig_iface_desc_to_bridge failed"},
        {"port-channel 7", "%ZEX_CONFIG-E-ERR: " + fn + " ZEXconfig_iface_desc_to_trunk failed"},
    };
    // A copy by value, since the loop overwrites the group's descriptor; it also finds the port
    // below.
    const ZEXconfig_iface_desc_t kept = g1->desc;
    for (const auto &c : cases) {
        g1->desc = zex::test::desc_of(c.iface);
        // Empties the capture so that the last line read below comes from this removal.
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips.element[0], candidate(), &err, 0), -1) << c.iface;
        // Must be fatal: with a count of 0, count - 1 is no valid line index.
        ASSERT_GT(ZEXlog_capture_count(), 0u) << c.iface;
        EXPECT_EQ(ZEXlog_capture_line(ZEXlog_capture_count() - 1), c.line) << c.iface;
        // The refused removal leaves the element in place, so the next case can try the same slot.
        EXPECT_EQ(ZEXconfig_vrrp_virtual_ips_count(&g1->virtual_ips), 1) << c.iface;
    }
    g1->desc = kept;
    // A port whose slot holds no record.
    const int i = ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &kept);
    ASSERT_GE(i, 0);
    ZEXconfig_interfaces_port_t *port = candidate()->interfaces.ports.ports[i];
    candidate()->interfaces.ports.ports[i] = nullptr;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_vrrp_virtual_ip_default(&g1->virtual_ips.element[0], candidate(), &err, 0), -1);
    // The record goes back before the next ASSERT, which would leave the test at once and the slot
    // empty.
    candidate()->interfaces.ports.ports[i] = port;
    ASSERT_GT(ZEXlog_capture_count(), 0u);
    EXPECT_EQ(std::string(ZEXlog_capture_line(ZEXlog_capture_count() - 1)), "%ZEX_CONFIG-E-ERR: " + fn + " Can't get port");
}

}  // namespace
