// Other areas reach the firewall's nodes: the object groups' removal guards
// find the groups that rule criteria and spoofing excludes name, as a load
// stored them.
#include "fixture.hpp"
#include "zexconfig/listening_ports.h"
#include "zexconfig/objects.h"

namespace {

using zex::test::SecurityTest;

// One load fills the object groups, a zone-pair rule and both screens, and each removal guard is
// then asked about a group that is in use. A guard must return non-zero and say where the group is
// used. The rule's texts name the service group as "object-group web" but the country group as
// "object-group country eu", with the kind of group before its name.
TEST_F(SecurityTest, ObjectGroupGuardsFindFirewallUsers) {
    ASSERT_EQ(load(R"({"object-group":{
        "networks":{"spoofed":{"prefixes":{"10.0.0.0/8":{}}},"v6":{"prefixes":{"2001:db8::/32":{}}}},
        "services":{"web":{"portranges":{"80":{}}}},
        "countries":{"eu":{"entries":{"DE":{"country":"DE"}}}}},
        "security":{"zones":{"za":{},"zb":{}},"zone-pairs":{"za zb":{}},
          "zone-pair-rules":{"za zb 4":{"match":{"protocol":"tcp","destination_port":"object-group web",
                                               "source_address":"object-group country eu"}}},
          "firewall-screen":{"recon":{"spoofing":{"excludes":{"spoofed":{}}}}},
          "ipv6-firewall-screen":{"recon":{"spoofing":{"excludes":{"v6":{}}}}}}})"),
              0)
        << zex::test::captured();
    auto &og = candidate()->object_group;
    // The guards take the stored group itself, not its name, so each group is looked up in the
    // candidate first.
    auto *spoofed = ZEXconfig_object_group_networks_search_network_by_name(&og.networks, "spoofed", candidate());
    auto *v6 = ZEXconfig_object_group_networks_search_network_by_name(&og.networks, "v6", candidate());
    const int web = ZEXconfig_object_group_services_search(&og.services, "web", candidate());
    auto *eu = ZEXconfig_object_group_countries_search_country_by_name(&og.countries, "eu", candidate());
    // Services are found by index and the other groups by pointer, hence the two kinds of test.
    // The table below uses web as an array index, so a failed search has to stop the test here.
    ASSERT_TRUE(spoofed && v6 && eu && web >= 0);
    const struct {
        int (*guard)(void *, const void *, ZEXobject_error_description *);
        const void *group;
        const char *msg;
    } cases[] = {
        {ZEXconfig_object_group_network_check_allow_remove, spoofed,
         "object-group 'spoofed' is used in ip firewall screen spy-blocking spoofing exclude 'spoofed'"},
        {ZEXconfig_object_group_network_check_allow_remove, v6,
         "object-group 'v6' is used in ipv6 firewall screen spy-blocking spoofing exclude 'v6'"},
        {ZEXconfig_object_group_service_check_allow_remove, &og.services.element[web],
         "object-group 'web' used in security zone pair 'za zb' in rule 4"},
        {ZEXconfig_object_group_country_check_allow_remove, eu, "object-group 'eu' it used in security zone pair 'za zb' in rule 4"},
    };
    // Messages are compared whole, so the record is emptied before each guard, and a reworded
    // message needs its table entry changed too.
    for (const auto &c : cases) {
        clear_err();
        EXPECT_NE(c.guard(candidate(), c.group, &err), 0) << c.msg;
        EXPECT_EQ(text(), c.msg);
    }
}

}  // namespace

namespace {

// The listening-port check gathers the UDP port of every enabled failover.
TEST_F(SecurityTest, ListeningPortsReadTheFailovers) {
    // The failover's key is the name of its VRF, and a failover can't be created for a VRF that
    // does not exist, so the VRF comes before the load.
    ASSERT_GE(vrf("blue"), 0);
    ASSERT_EQ(load(R"({"security":{"firewall-failovers":{"blue":{"enable":true,"sync-type":"unicast","port":3780}}}})"), 0)
        << zex::test::captured();
    ZEXconfig_check_ports_list_t list{};
    ASSERT_EQ(ZEXconfig_check_ports_list_create(&list), 0);
    EXPECT_EQ(ZEXconfig_check_ports_security(cfgs(), &list, &err), 0) << text();
    // The reads of entries[0] below depend on this count, so a wrong one ends the test.
    ASSERT_EQ(list.count, 1u);
    // The entry points at the stored failover itself, which is how the entry can later be turned
    // into a name.
    EXPECT_EQ(list.entries[0].object, sec().firewall_failovers.element[0]);
    EXPECT_STREQ(list.entries[0].vrf, "blue");
    // 17 is the IP protocol number of UDP.
    EXPECT_EQ(list.entries[0].protocol, 17u);
    EXPECT_EQ(list.entries[0].range.first, 3780u);
    // The string belongs to the caller, which frees it.
    char *name = ZEXconfig_check_ports_stringize_object(list.entries[0].object);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(std::string(name).find("ip firewall failover"), std::string::npos) << name;
    free(name);
    // A failover that is not enabled listens on nothing.
    sec().firewall_failovers.element[0]->enable = 0;
    // A zero count forgets the first entry, so anything the second call adds would show in the
    // count.
    list.count = 0;
    EXPECT_EQ(ZEXconfig_check_ports_security(cfgs(), &list, &err), 0);
    EXPECT_EQ(list.count, 0u);
    ZEXconfig_check_ports_list_free(&list);
}

}  // namespace
