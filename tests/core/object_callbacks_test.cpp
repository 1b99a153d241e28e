// Element ranges, list filter states and not-found answers.
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/core_services.h"

namespace {

// Checks three lookups that take a numeric object type: whether it supports ranges, which filter
// state belongs to it, and which sentence reports a missing element. The tests use literal types
// and names and load no configuration. The not-found tests go through answer(), which returns the
// error text, so a table row needs just the inputs and the expected sentence.
TEST(ObjectCallbacks, RangeLists) {
    struct {
        int32_t type;
        int answer;
    } cases[] = {{0, 0}, {729, 0}, {-1, 0}, {56, 1}, {57, 0}, {ZEXconfig_type__static_nds, 1},
                 {ZEXconfig_type__dhcp_server_pool_addresses, 0}, {ZEXconfig_type__dhcp_server_pool_routers, 1}};
    // Zero, a negative type and 729 must answer 0. Type 56 answers 1 while its neighbour 57
    // answers 0, so the answer is a property of the single type, not of a span of numbers.
    for (auto c : cases) EXPECT_EQ(ZEXconfig_obj_supported_range(c.type), c.answer) << c.type;
}

TEST(ObjectCallbacks, FilterStates) {
    void *subs = ZEXconfig_obj_filter_get(71);
    ASSERT_NE(subs, nullptr);
    // The same pointer twice: the state outlives the call that fetched it.
    EXPECT_EQ(ZEXconfig_obj_filter_get(71), subs);
    // Two lists sharing one state would overwrite each other's filter.
    EXPECT_NE(ZEXconfig_obj_filter_get(73), subs);
    EXPECT_NE(ZEXconfig_obj_filter_get(718), nullptr);
    EXPECT_EQ(ZEXconfig_obj_filter_get(10), nullptr);  // has filter callbacks, but no state
    EXPECT_EQ(ZEXconfig_obj_filter_get(-3), nullptr);
    EXPECT_EQ(ZEXconfig_obj_filter_get(729), nullptr);
}

std::string answer(int32_t type, const char *name, int32_t unit, int expect_rc = 0) {
    ZEXobject_error_description err{};
    // Text already in the record shows whether the call replaces it or leaves it alone.
    strcpy(err.text, "old text that is replaced");
    EXPECT_EQ(ZEXconfig_obj_not_found_answer(type, name, unit, &err), expect_rc) << type << " " << name;
    return err.text;
}

TEST(NotFound, Sentences) {
    ZEXlog_syslog_output(0);
    struct {
        int32_t type;
        // Some types pack several parts into the name: "track 3 vrrp 5 vrf blue" yields the id 5,
        // the track 3 and the VRF blue.
        const char *name;
        // The prefix rows print this unit and leave out 0. The routing rows pass 0 and take the
        // unit from the name: "u2 65000" gives "router 65000 unit 2".
        int32_t unit;
        const char *text;
    } cases[] = {
        {57, "x", 0, "object x not found"},
        {56, "gigabitethernet 1/0/1", 0, "interface gigabitethernet 1/0/1 not found"},
        {0, "x", 0, "object x not found"},
        {ZEXconfig_type__vrfs, "blue", 0, "VRF blue not found"},
        {ZEXconfig_type__vrf_routing_targets, "1:1", 0, "Route target 1:1 not found"},
        {ZEXconfig_type__tunnels_wireguard_peers, "p", 0, "this peer not found"},
        {ZEXconfig_type__syslog_hosts, "h", 0, "syslog host 'h' not found"},
        {ZEXconfig_type__object_group_network_prefixes, "10.0.0.0/8", 2, "prefix 10.0.0.0/8 unit 2 not found"},
        {ZEXconfig_type__object_group_network_prefixes, "10.0.0.0/8", 0, "prefix 10.0.0.0/8 not found"},
        {ZEXconfig_type__ip_iface_prefixes, "10.0.0.1/24", 1, "ip address 10.0.0.1/24 unit 1 not found"},
        {ZEXconfig_type__ip_iface_helper_addresses, "1.1.1.1", 3, "DHCP relay IP address 1.1.1.1 not found"},
        {ZEXconfig_type__routing_bgps, "65000", 0, "router 65000 not found"},
        {ZEXconfig_type__routing_bgps, "u2 65000", 0, "router 65000 unit 2 not found"},
        {ZEXconfig_type__routing_redist_bgps, "u1 7", 0, "redistributing for process 7 of unit 1 not found"},
        {ZEXconfig_type__dhcp_server_failovers, "blue", 0, "DHCP server failover in VRF 'blue' not found"},
        {ZEXconfig_type__dhcp_server_failovers, "", 0, "DHCP server failover not found"},
        {ZEXconfig_type__tftp_server, "red", 0, "ip tftp server vrf red not found"},
        {ZEXconfig_type__tracking_conditions, "track 3 sla 12 vrf 1", 0, "sla-test 12 not found for track 3"},
        {ZEXconfig_type__tracking_conditions, "track 3 vrrp 5 vrf blue", 0, "vrrp-id 5 not found for track 3 in vrf blue"},
        {ZEXconfig_type__tracking_conditions, "track 3 other 5 vrf blue", 0, "tracking object not found"},
        {ZEXconfig_type__tracking_condition, "track 4 interface gigabitethernet 1/0/1 vrf blue", 0,
         "gigabitethernet 1/0/1 not found for track 4 in vrf blue"},
        {ZEXconfig_type__tracking_conditions, "nonsense", 0, "tracking object not found"},
    };
    // The default return code of 0 holds for every row, so even "nonsense" counts as answered,
    // with a general sentence.
    for (auto c : cases) EXPECT_EQ(answer(c.type, c.name, c.unit), c.text) << c.type << " " << c.name;
}

TEST(NotFound, NamesThatCannotBeTakenApart) {
    ZEXlog_syslog_output(0);
    // The form is that of "u2 65000", yet u9 is refused. The old text stays, so a caller must look
    // at the return code before using the text.
    EXPECT_EQ(answer(ZEXconfig_type__routing_bgps, "u9 65000", 0, -1), "old text that is replaced");
    EXPECT_EQ(answer(ZEXconfig_type__vrrps, "garbage", 0, -1), "old text that is replaced");
}

}  // namespace
