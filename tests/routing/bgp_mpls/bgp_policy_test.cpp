// BGP address families of neighbours and peer groups, listen ranges and
// their AS ranges, update sources, instance address families with networks
// and redistribution, aggregate addresses and confederation peers.
#include <string>

#include "bgp_fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::cat;

// The range functions' text of first..last.
std::string range_text(uint32_t first, uint32_t last) {
    // The text comes from the library's own stringizer, so the tests use it both as a list key and
    // inside expected messages without fixing the format themselves. Returning a std::string gives
    // each caller its own copy, which lets texts of several ranges be held side by side.
    const uint32_range_t r{first, last};
    return uint32_range_stringize_static(&r);
}

// Adds shortcuts for neighbour address families to the shared BGP fixture. The tests work on the
// candidate configuration and compare exact message texts, so rewording a message in the checks
// means changing the strings here too.
class BgpPolicyTest : public zex::test::BgpFixture {
protected:
    // Finds a family by its numeric type, not by its position in the list. The search gives a
    // negative index when the type is absent, which becomes nullptr here. In these tests 1 stands
    // for ipv4-unicast and 2 for ipv6-unicast.
    ZEXconfig_routing_bgp_neighbor_af_t *neighbor_af(ZEXconfig_routing_bgp_neighbor_t *n, uint32_t type) {
        const int i = ZEXconfig_routing_bgp_neighbor_afs_search(&n->afs, type);
        return i < 0 ? nullptr : n->afs.element[i];
    }
    // Takes the family as its configuration text, unlike neighbor_af, which takes the number. The
    // result is an index of zero or more, or -1 when creation is refused.
    int add_neighbor_af(ZEXconfig_routing_bgp_neighbor_t *n, const char *type) {
        return add(&n->afs, type, ZEXconfig_routing_bgp_neighbor_afs_create, ZEXconfig_routing_bgp_neighbor_af_name_set);
    }
    // Runs the checks that apply when a neighbour is enabled, without enabling it. The error
    // description is cleared first because callers compare text() with an empty string after a
    // success, and a message left from an earlier step would spoil that.
    int full_check(ZEXconfig_routing_bgp_neighbor_t *n) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_routing_bgp_neighbor_check_enable(candidate(), n, nullptr, &err);
    }
};

// ---- Neighbour address families ------------------------------------------------------------

TEST_F(BgpPolicyTest, NeighbourFamilyRules) {
    // One neighbour body in JSON and the message it must produce; a null message means that the
    // check has to succeed and leave no text.
    struct Case {
        const char *neighbor;
        const char *message;
    };
    // The rows are loaded into BGP 100, so "as":100 makes the neighbour iBGP and "as":200 makes it
    // eBGP. That alone decides the two l2vpn-vpls rows. PL4 is found for ipv4-unicast but not for
    // ipv6-unicast, and PL6 is not found for ipv4-unicast, so lists are looked up per address
    // version. A disabled family may name a missing list. Preference 255 passes in the first row
    // and 0 fails in the last.
    const Case cases[] = {
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"in-pl":"PL4","out-route-map":"RM","preference":255}}})", nullptr},
        {R"({"as":200,"afs":{"ipv6-unicast":{"enable":true,"in-pl":"PL4"}}})",
         "check 'neighbor 10.0.0.1': specified prefix-list 'PL4' does not exist"},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"in-pl":"PL6"}}})",
         "check 'neighbor 10.0.0.1': specified prefix-list 'PL6' does not exist"},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":false,"in-pl":"NOPE"}}})", nullptr},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"exist-map":"NOPE"}}})",
         "check 'neighbor 10.0.0.1': specified route-map 'NOPE' does not exist"},
        {R"({"as":100,"afs":{"ipv4-unicast":{"enable":true,"advertise-map":"NOPE"}}})",
         "check 'neighbor 10.0.0.1': specified route-map 'NOPE' does not exist"},
        {R"({"as":200,"afs":{"l2vpn-vpls":{"enable":true}}})",
         "check 'neighbor 10.0.0.1': 'address-family l2vpn vpls' is not supported for eBGP"},
        {R"({"as":100,"afs":{"l2vpn-vpls":{"enable":true}}})", nullptr},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"next-hop-self":"all","next-hop-unchanged":true}}})",
         "check 'neighbor 10.0.0.1': 'next-hop-self' cannot be used with 'next-hop-unchanged'"},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"next-hop-unchanged":true}}})",
         "check 'neighbor 10.0.0.1': 'next-hop-unchanged' can be used only with eBGP multihop or iBGP"},
        {R"({"as":200,"ebgp-multihop":2,"afs":{"ipv4-unicast":{"enable":true,"next-hop-unchanged":true}}})", nullptr},
        {R"({"as":100,"afs":{"ipv4-unicast":{"enable":true,"next-hop-unchanged":true}}})", nullptr},
        {R"({"as":200,"afs":{"ipv4-unicast":{"enable":true,"preference":0}}})",
         "check 'neighbor 10.0.0.1': 'preference' should be in the range of 1-255"},
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        load_bgps(cat(R"({"bgp 100":{"neighbors":{"10.0.0.1":)", c.neighbor, "}}}"));
        ZEXconfig_routing_bgp_neighbor_t *n = neighbor(instance_of(100), "10.0.0.1");
        // An assertion that stops the test, since full_check would go on to use the pointer. The
        // JSON is printed with every failure to tell the rows apart.
        ASSERT_NE(n, nullptr) << c.neighbor;
        EXPECT_EQ(full_check(n), c.message ? -1 : 0) << c.neighbor;
        EXPECT_EQ(text(), c.message ? c.message : "") << c.neighbor;
    }
    // A prefix list in an l2vpn-vpls family fails with a log line only.
    zex::test::reset_root(candidate());
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"as":100,"afs":{"l2vpn-vpls":{"enable":true,"in-pl":"PL4"}}}}}})");
    // Cleared after the load and right before the check, so that the line searched for below can
    // come only from the check itself.
    ZEXlog_capture_clear();
    EXPECT_EQ(full_check(neighbor(instance_of(100), "10.0.0.1")), -1);
    EXPECT_EQ(text(), "");
    EXPECT_NE(captured().find("unsupported address family"), std::string::npos);
}

// Uses set() on single attributes, where the table test above loads whole neighbours. The families
// here are not enabled, and the values are still checked as they are set.
TEST_F(BgpPolicyTest, NeighbourFamilyAttributesAndLimit) {
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"as":200,"afs":{"ipv4-unicast":{"next-hop-self":"ebgp"},
                                                                       "ipv6-unicast":{"next-hop-unchanged":true}}}}}})");
    ZEXconfig_routing_bgp_neighbor_t *n = neighbor(instance_of(100), "10.0.0.1");
    // The two families start with opposite next-hop settings, so setting the other one on each
    // tries the conflict from both sides. The message names the attribute being set first, which
    // is why the two expected texts differ in word order.
    ZEXconfig_routing_bgp_neighbor_af_t *v4 = neighbor_af(n, 1), *v6 = neighbor_af(n, 2);
    ASSERT_NE(v4, nullptr);
    EXPECT_EQ(set(v4, "next-hop-unchanged", "true"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': 'next-hop-unchanged' cannot be used with 'next-hop-self'");
    EXPECT_EQ(set(v6, "next-hop-self", "all"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': 'next-hop-self' cannot be used with 'next-hop-unchanged'");
    // Together with the next assignment this fixes both ends of the rule for set(): 256 is one
    // above the range and 1 is its lowest accepted value.
    EXPECT_EQ(set(v4, "preference", "256"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': 'preference' should be in the range of 1-255");
    EXPECT_EQ(set(v4, "preference", "1"), 0);
    EXPECT_EQ(set(v6, "in-pl", "PL4"), -1) << "IPv6 lists are searched";
    EXPECT_EQ(set(v6, "in-pl", "PL6"), 0);
    EXPECT_EQ(set(v4, "in-route-map", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': specified route-map 'NOPE' does not exist");
    EXPECT_GE(add_neighbor_af(n, "vpnv4-unicast"), 0);
    EXPECT_GE(add_neighbor_af(n, "l2vpn-vpls"), 0);
    // An unknown family is refused without any message, so a caller has to look at the return
    // value and not at the text.
    EXPECT_EQ(add_neighbor_af(n, "ipv4-multicast"), -1) << "no such family";
    EXPECT_EQ(text(), "");
    // The fifth slot is never needed by distinct types; a sixth element is refused.
    EXPECT_GE(add(&n->afs, "ipv4-unicast", ZEXconfig_routing_bgp_neighbor_afs_create, ZEXconfig_routing_bgp_neighbor_af_name_set), 0);
    // Two families were loaded, vpnv4-unicast and l2vpn-vpls were added, and the repeated
    // ipv4-unicast was accepted as the fifth. The refused ipv4-multicast took no slot, so this one
    // would be the sixth.
    EXPECT_EQ(add_neighbor_af(n, "ipv6-unicast"), -1);
    EXPECT_EQ(text(), "Maximum number of BGP address family neigbors: 5");
}

// A vpnv4-unicast or l2vpn-vpls family may be used by neighbours of one AS at a time. Other
// instances count while they are enabled, and instances that share the AS number do not conflict,
// whatever their VRF.
TEST_F(BgpPolicyTest, FamiliesOfOneAsOnly) {
    load_bgps(R"({"bgp 200":{"enable":true,"groups":{"V":{"afs":{"vpnv4-unicast":{"enable":true}}}},
                             "neighbors":{"10.0.0.9":{"enable":true,"group-name":"V"}}},
                  "bgp 300":{"neighbors":{"10.0.0.8":{"enable":true,"afs":{"l2vpn-vpls":{"enable":true}}}}},
                  "bgp 100":{"neighbors":{"10.0.0.1":{}}},"bgp 100 vrf RED":{"neighbors":{"10.0.0.2":{}}}})");
    ZEXconfig_routing_bgp_neighbor_t *n = neighbor(instance_of(100), "10.0.0.1");
    EXPECT_EQ(add_neighbor_af(n, "vpnv4-unicast"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': 'address-family vpnv4 unicast' is already exist at BGP 200 neighbor 10.0.0.9");
    EXPECT_GE(add_neighbor_af(n, "l2vpn-vpls"), 0) << "the l2vpn user's instance 300 is disabled";
    // The field is written directly, without set(), so no other check can interfere. With instance
    // 200 disabled the addition refused above succeeds.
    instance_of(200)->enable = 0;
    EXPECT_GE(add_neighbor_af(n, "vpnv4-unicast"), 0);
    EXPECT_GE(add_neighbor_af(neighbor(instance_of(100, "RED"), "10.0.0.2"), "vpnv4-unicast"), 0) << "the same AS";
    // Enabling instance 300 makes its l2vpn-vpls neighbour count. The neighbour in BGP 100 got
    // that family while 300 was disabled; now the same request from VRF RED, also AS 100, is
    // refused.
    instance_of(300)->enable = 1;
    ZEXconfig_routing_bgp_neighbor_t *other = neighbor(instance_of(100, "RED"), "10.0.0.2");
    EXPECT_EQ(add_neighbor_af(other, "l2vpn-vpls"), -1);
    EXPECT_EQ(text(), "check neighbor '10.0.0.2': 'address-family l2vpn vpls' is already exist at BGP 300 neighbor 10.0.0.8");
}

TEST_F(BgpPolicyTest, RouteDistinguisherOfVrfInstances) {
    // The vpnv4-unicast neighbour sits in the instance without a VRF, yet its check also looks at
    // the VRF instances of the AS. Both BLUE and RED have an ipv4-unicast family, and BLUE is the
    // one reported for lacking an rd.
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"as":100,"afs":{"vpnv4-unicast":{"enable":true}}}}},
                  "bgp 100 vrf BLUE":{"afs":{"ipv4-unicast":{}}},"bgp 100 vrf RED":{"afs":{"ipv4-unicast":{}}}})");
    ZEXconfig_routing_bgp_neighbor_t *n = neighbor(instance_of(100), "10.0.0.1");
    EXPECT_EQ(full_check(n), -1);
    EXPECT_EQ(text(), "check 'BGP 100': set 'rd' at 'ip vrf BLUE' first");
    // No rd is set for BLUE anywhere in this test. Applying the default operation to its instance
    // is enough for the same check on the same neighbour to pass.
    ASSERT_EQ(ZEXconfig_routing_bgp_default(instance_of(100, "BLUE"), candidate(), &err, 2), 0);
    EXPECT_EQ(full_check(n), 0) << text() << " (RED has its route distinguisher)";
}

TEST_F(BgpPolicyTest, AsPathReplaceOnlyWithEbgp) {
    // Both neighbours use the same route map and differ only in their AS: 100 equals the local AS
    // and is iBGP, 200 is eBGP. The second argument is a JSON fragment with its own trailing
    // comma, which adds a rule to RM.
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"as":100,"afs":{"ipv4-unicast":{"enable":true,"in-route-map":"RM"}}},
                                          "10.0.0.2":{"as":200,"afs":{"ipv4-unicast":{"enable":true,"in-route-map":"RM"}}}}}})",
              R"("route_map_rules":{"RM 10":{}},)");
    // The rules are held by value in a fixed list, so unused elements are visited too and the
    // active flag tells which one is real. A reference is needed in the loop, because the rule is
    // changed through the pointer afterwards.
    ZEXconfig_routing_route_map_rule_t *rule = nullptr;
    for (auto &r : routing()->route_map_rules.element)
        if (r.hdr.obj_flags & ZEXobject_flag_active) rule = &r;
    ASSERT_NE(rule, nullptr);
    // The parser fills the rule's field directly, so nothing is checked at this point; the
    // conflict with iBGP has to be found by the neighbour check that follows the route map.
    ASSERT_EQ(ZEXconfig_match_bgp_as_path_parse("plain 65000", &rule->set_as_path_replace), 0);
    EXPECT_EQ(full_check(neighbor(instance_of(100), "10.0.0.1")), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': specified route-map 'RM' has 'as-path replace' what can be used only with eBGP");
    EXPECT_EQ(full_check(neighbor(instance_of(100), "10.0.0.2")), 0) << text();
}

// ---- Peer-group address families -------------------------------------------------------------

TEST_F(BgpPolicyTest, GroupFamilies) {
    load_bgps(R"({"bgp 100":{"groups":{"G":{"afs":{"ipv4-unicast":{},"ipv6-unicast":{},"l2vpn-vpls":{},"vpnv4-unicast":{}}}}}})");
    ZEXconfig_routing_bgp_group_t *g = group(instance_of(100), "G");
    // Looks a family up by type and uses the index unchecked, so it may be called only for types
    // loaded above. A missing one would give a negative index, which neighbor_af guards against
    // and this shortcut does not need to.
    auto family = [&](uint32_t type) { return g->afs.element[ZEXconfig_routing_bgp_group_afs_search(&g->afs, type)]; };
    EXPECT_EQ(set(family(2), "in-route-map", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'peer-group G': specified route-map 'NOPE' does not exist");
    EXPECT_EQ(set(family(4), "in-pl", "PL4"), 0) << "an l2vpn-vpls family of a group is checked against the IPv4 lists";
    EXPECT_EQ(set(family(4), "in-pl", "PL6"), -1);
    EXPECT_EQ(text(), "check 'peer-group G': specified prefix-list 'PL6' does not exist");
    // A null value stands for removing the setting, and it is accepted here although this family
    // has no prefix list.
    EXPECT_EQ(set(family(1), "in-pl", nullptr), 0);
    EXPECT_EQ(set(family(1), "preference", "0"), -1);
    EXPECT_EQ(text(), "check 'peer-group G': 'preference' should be in the range of 1-255");
    EXPECT_EQ(set(family(1), "preference", "255"), 0);
    EXPECT_EQ(set(family(1), "next-hop-self", "all"), 0);
    EXPECT_EQ(set(family(1), "next-hop-unchanged", "true"), 0) << "combinations are checked on the neighbours";
    EXPECT_GE(add(&g->afs, "ipv4-unicast", ZEXconfig_routing_bgp_group_afs_create, ZEXconfig_routing_bgp_group_af_name_set), 0);
    // Four loaded families and the repeated ipv4-unicast fill the five slots, so this is the
    // sixth, as in the test for neighbours. The message has its own wording for groups.
    EXPECT_EQ(add(&g->afs, "ipv6-unicast", ZEXconfig_routing_bgp_group_afs_create, ZEXconfig_routing_bgp_group_af_name_set), -1);
    EXPECT_EQ(text(), "Maximum number of address family in BGP groups: 5");
    // The list is already full, so the return value of -1 alone would say nothing about the key.
    // The log is emptied first so that the captured line shows that it was the type that failed to
    // parse.
    ZEXlog_capture_clear();
    EXPECT_EQ(add(&g->afs, "bogus", ZEXconfig_routing_bgp_group_afs_create, ZEXconfig_routing_bgp_group_af_name_set), -1);
    EXPECT_NE(captured().find("ZEXconfig_routing_bgp_af_type_parse failed"), std::string::npos);
    // A neighbour that inherits both next-hop settings is refused.
    zex::test::reset_root(candidate());
    // The load accepts the group with both settings, as the set() calls above did. The neighbour
    // has no afs of its own, so its check must merge in the group's family to find the conflict.
    load_bgps(R"({"bgp 100":{"groups":{"G":{"afs":{"ipv4-unicast":{"enable":true,"next-hop-self":"all","next-hop-unchanged":true}}}},
                             "neighbors":{"10.0.0.1":{"as":100,"group-name":"G"}}}})");
    EXPECT_EQ(full_check(neighbor(instance_of(100), "10.0.0.1")), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': 'next-hop-self' cannot be used with 'next-hop-unchanged'");
}

// A second load into the same configuration finds the instances it names.
TEST_F(BgpPolicyTest, LoadingAgainFindsTheInstance) {
    // The instances are loaded in the order 300, 100, 200 and the second load names just 100 and
    // 200. They must be matched by name, as matching by position would change the wrong ones.
    // Group G exists only from the first load.
    load_bgps(R"({"bgp 300":{},"bgp 100":{"groups":{"G":{}}},"bgp 200":{}})");
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"group-name":"G"}}},"bgp 200":{"keepalive":5}})");
    int in_use = 0;
    // Slots may be null or hold inactive instances, and both add 0. The pointer is tested first,
    // so the flags of a null slot are not read. Three in use means that the second load created no
    // duplicates; with new instances it would be five.
    for (int i = 0; i < ZEXCONFIG_ROUTING_BGPS_CNT; ++i) in_use += instance(i) && (instance(i)->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(in_use, 3);
    EXPECT_NE(neighbor(instance_of(100), "10.0.0.1"), nullptr);
    EXPECT_EQ(instance_of(200)->keepalive, 5u);
}

// ---- Listen ranges -------------------------------------------------------------------------------

TEST_F(BgpPolicyTest, ListenRangeCreateRules) {
    // The prefix u1 places an instance on unit 1, while "bgp 1" without it is the common part.
    // Both belong to the same AS, which matters for the duplicate rule below.
    load_bgps(R"({"bgp 1":{},"u1 bgp 1":{"listen-ranges":{"10.5.0.0/16":{}}},"bgp 2":{}})");
    auto add_range = [&](ZEXconfig_routing_bgp_t *b, const std::string &key) {
        return add(&b->listen_ranges, key.c_str(), ZEXconfig_routing_bgp_listen_ranges_create,
                   ZEXconfig_routing_bgp_listen_range_name_set);
    };
    EXPECT_EQ(add_range(instance_of(1), "10.0.0.1/24"), -1);
    EXPECT_EQ(text(), "Listen range subnet must be a network address");
    EXPECT_GE(add_range(instance_of(1), "10.0.0.0/24"), 0);
    EXPECT_EQ(add_range(instance_of(1), "10.5.0.0/16"), -1);
    EXPECT_EQ(text(), "check 'BGP 1': listen range with prefix 10.5.0.0/16 already exist");
    // The range in the way belongs to unit 1, and the error names that unit by a bit mask: bit 1
    // set gives 0x02.
    EXPECT_EQ(err.units, 0x02);
    EXPECT_GE(add_range(instance_of(2), "10.5.0.0/16"), 0) << "another AS";
    // 64 over all instances together (three stand already).
    for (int i = 0; i < 61; ++i) ASSERT_GE(add_range(instance_of(2), cat("10.6.", i, ".0/24")), 0) << i << text();
    EXPECT_EQ(add_range(instance_of(1), "10.7.0.0/24"), -1);
    EXPECT_EQ(text(), "Maximum number of listen ranges: 64, delete some first");
}

TEST_F(BgpPolicyTest, AsRanges) {
    load_bgps(R"({"bgp 150":{"listen-ranges":{"10.5.0.0/16":{}}}})");
    ZEXconfig_routing_bgp_listen_range_t *r = instance_of(150)->listen_ranges.element[0];
    // Bound to the one listen range of the instance. The key is the text of an AS range, and the
    // results follow add(): zero or more on success, -1 on refusal.
    auto add_as = [&](const char *key) {
        return add(&r->as_ranges, key, ZEXconfig_routing_bgp_listen_range_as_ranges_create,
                   ZEXconfig_routing_bgp_listen_range_as_range_name_set);
    };
    // Both ends of a range belong to it. 150..300 shares 150..200 with the first range and is
    // refused, while 201..300 starts right after its end and is accepted. 5..5 is a range of one
    // AS.
    const std::string hundred = range_text(100, 200);
    const std::string overlapping = range_text(150, 300);
    const std::string next = range_text(201, 300);
    const std::string low = range_text(5, 5);
    ASSERT_GE(add_as(hundred.c_str()), 0) << text();
    EXPECT_EQ(add_as(overlapping.c_str()), -1);
    EXPECT_EQ(text(), cat("check BGP AS ranges: can not create as-range '", overlapping, "', have intersect with as-range ", hundred));
    EXPECT_GE(add_as(next.c_str()), 0);
    EXPECT_GE(add_as(low.c_str()), 0);
    EXPECT_EQ(add_as("no range"), -1);
    EXPECT_EQ(text(), "Can't parse BGP AS range");
    // The ranges were added in the order 100, 201, 5, so the first element changes only if the
    // sort really compares the start values.
    ZEXobject_list_sort(&r->as_ranges);
    EXPECT_EQ(r->as_ranges.element[0]->range.start, 5u) << "ascending by first AS";
    // AS 150 lies inside 100..200. AS 7 lies between the ranges 5..5 and 100..200, so it must not
    // be matched by its neighbours in the list.
    EXPECT_EQ(ZEXconfig_routing_bgp_listen_range_as_ranges_include_as(r, 150), 1);
    EXPECT_EQ(ZEXconfig_routing_bgp_listen_range_as_ranges_include_as(r, 7), 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_listen_range_as_range_name_get(r->as_ranges.element[0]), low);
    // Set and read outside any list. A successful name_set does not promise that name_get returns
    // a text, so code that prints or compares the name must allow for null.
    ZEXconfig_routing_bgp_listen_range_as_range_t probe{};
    EXPECT_EQ(ZEXconfig_routing_bgp_listen_range_as_range_name_set(&probe, "1,2"), 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_listen_range_as_range_name_get(&probe), nullptr) << "a key with a comma has no name";
}

TEST_F(BgpPolicyTest, ListenRangeChecks) {
    // The first range has no group and the second one uses G with AS 200, so each rule can be
    // tried on a range that breaks nothing else. The elements are taken in load order.
    load_bgps(R"({"bgp 150":{"groups":{"G":{"as":200}},"listen-ranges":{"10.5.0.0/16":{},"10.6.0.0/16":{"group-name":"G"}}}})");
    ZEXconfig_routing_bgp_listen_range_t *bare = instance_of(150)->listen_ranges.element[0];
    ZEXconfig_routing_bgp_listen_range_t *r = instance_of(150)->listen_ranges.element[1];
    EXPECT_EQ(set(bare, "enable", "true"), -1);
    EXPECT_EQ(text(), "check 'listen range 10.5.0.0/16': has no peer group");
    EXPECT_EQ(set(bare, "group-name", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'listen_range 10.5.0.0/16': peer-group 'NOPE' does not exist");
    EXPECT_EQ(set(r, "enable", "true"), 0) << text();
    // Refused because the line before enabled the range, and an enabled range needs its group.
    EXPECT_EQ(set(r, "group-name", nullptr), -1);
    EXPECT_EQ(text(), "check 'listen range 10.6.0.0/16': can't delete peer-group when listen range is enabled");
    // AS ranges: the remote-AS rule passes without any "as", the local AS may not be among them.
    group(instance_of(150), "G")->as = 0;
    // The range is already enabled, and setting the same value again still runs the checks. The
    // test relies on this to check again after each direct change of the group or of the AS
    // ranges.
    EXPECT_EQ(set(r, "enable", "true"), -1);
    EXPECT_EQ(text(), "check 'listen range 10.6.0.0/16': remote autonomous system is not configured");
    const std::string range = range_text(100, 200);
    ASSERT_GE(add(&r->as_ranges, range.c_str(), ZEXconfig_routing_bgp_listen_range_as_ranges_create,
                  ZEXconfig_routing_bgp_listen_range_as_range_name_set),
              0);
    // The added range satisfies the remote-AS rule even though the group's AS is 0, so the next
    // rule is reached: local AS 150 lies within 100..200.
    EXPECT_EQ(set(r, "enable", "true"), -1);
    EXPECT_EQ(text(), "check 'listen range 10.6.0.0/16': AS range cannot include local autonomous system");
    // Moving the range to 300..400 leaves AS 150 outside, and the check passes with no AS on the
    // group. The element is overwritten in place, so the rules for creating a range do not run.
    r->as_ranges.element[0]->range = uint32_range_t{300, 400};
    EXPECT_EQ(set(r, "enable", "true"), 0) << text();
    // In the instance check only while enabled.
    r->as_ranges.element[0]->range = uint32_range_t{100, 200};
    // The bad range 100..200 is back, but a disabled listen range is skipped. The instance check
    // therefore reports that nothing is configured and not that the local AS is included.
    r->enable = 0;
    instance_of(150)->enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'BGP 150': not configured neighbors or listen ranges");
}

// ---- Update sources ---------------------------------------------------------------------------------

TEST_F(BgpPolicyTest, UpdateSources) {
    // The source belongs to a peer group and the neighbour takes it from there. The vrf text
    // starts with a space when present, because it is appended directly to the instance key "bgp
    // 100".
    struct Case {
        const char *source;
        const char *neighbor;
        const char *vrf;
        const char *message;
    };
    const Case cases[] = {
        {R"({"type":1,"value":"192.0.2.1"})", "10.0.0.1", "", nullptr},
        {R"({"type":1,"value":"2001:db8::1"})", "10.0.0.1", "",
         "BGP '100' neighbor '10.0.0.1': IP version of update-source '2001:db8::1' is different from peer address"},
        {R"({"type":1,"value":"192.0.2.9"})", "10.0.0.1", "",
         "BGP '100' neighbor '10.0.0.1': update-source '192.0.2.9' is not present on any of the interfaces"},
        {R"({"type":1,"value":"192.0.2.1"})", "10.0.0.1", " vrf RED",
         "BGP '100' neighbor '10.0.0.1': update-source '192.0.2.1' is not present on any of the interfaces in VRF 'RED'"},
        {R"({"type":3,"value":"gigabitethernet 1/0/1"})", "10.0.0.1", "", nullptr},
        {R"({"type":3,"value":"gigabitethernet 1/0/1"})", "2001:db8::7", "", nullptr},
        {R"({"type":3,"value":"gigabitethernet 1/0/2"})", "2001:db8::7", " vrf RED",
         "BGP '100' neighbor '2001:db8::7': update-source interface 'gigabitethernet 1/0/2' does not have IPv6 address"},
        {R"({"type":3,"value":"gigabitethernet 1/0/2"})", "10.0.0.1", "",
         "BGP '100' neighbor '10.0.0.1': update-source interface 'gigabitethernet 1/0/2' does not exist"},
        {R"({"type":3,"value":"gigabitethernet 1/0/1"})", "10.0.0.1", " vrf RED",
         "BGP '100' neighbor '10.0.0.1': update-source interface 'gigabitethernet 1/0/1' does not exist in VRF 'RED'"},
        // Other services may send from an object group's address; a BGP session may not.
        {R"({"type":4,"value":"lan"})", "10.0.0.1", "", "BGP '100' neighbor '10.0.0.1': update-source is invalid"},
        {R"({"type":2,"value":"1.2.3.4"})", "10.0.0.1", "", "BGP '100' neighbor '10.0.0.1': update-source is invalid"},
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        load_bgps(cat(R"({"bgp 100)", c.vrf, R"(":{"groups":{"G":{"update-source":)", c.source, R"(}},)",
                      R"("neighbors":{")", c.neighbor, R"(":{"group-name":"G"}}}})"));
        // The VRF changes from row to row, but after the reset the row's instance is the first one
        // loaded, so it is taken by position.
        ZEXconfig_routing_bgp_t *b = bgps()->element[0];
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_routing_common_bgp_update_source(candidate(), b, &err), c.message ? -1 : 0) << c.source;
        EXPECT_EQ(text(), c.message ? c.message : text()) << c.source << c.vrf;
    }
    // A disabled neighbour counts; a disabled listen range does not.
    zex::test::reset_root(candidate());
    load_bgps(R"({"bgp 100":{"groups":{"G":{"update-source":{"type":1,"value":"192.0.2.9"}}},
                             "listen-ranges":{"10.9.0.0/16":{"group-name":"G"}}}})");
    EXPECT_EQ(ZEXconfig_check_routing_common_bgp_update_source(candidate(), instance_of(100), &err), 0);
    instance_of(100)->listen_ranges.element[0]->enable = 1;
    EXPECT_EQ(ZEXconfig_check_routing_common_bgp_update_source(candidate(), instance_of(100), &err), -1);
    EXPECT_EQ(text(), "BGP '100' listen-range '10.9.0.0/16': update-source '192.0.2.9' is not present on any of the interfaces");
}

// ---- Instance address families ---------------------------------------------------------------------

TEST_F(BgpPolicyTest, ResolveDepthAndNetworks) {
    load_bgps(R"({"bgp 65000":{"afs":{"ipv4-unicast":{}}},"bgp 65000 vrf RED":{"afs":{"vpnv4-unicast":{}}}})");
    ZEXconfig_routing_bgp_af_t *v4 = instance_of(65000)->afs.element[0];
    ZEXconfig_routing_bgp_af_t *vpn = instance_of(65000, "RED")->afs.element[0];
    // The limit itself is allowed: 10 is accepted and 11 is the first depth to be refused.
    EXPECT_EQ(set(v4, "resolve-depth", "10"), 0);
    EXPECT_EQ(set(v4, "resolve-depth", "11"), -1);
    EXPECT_EQ(text(), "check 'BGP 65000': address-family ipv4 unicast: resolve depth 11 is too deep, only 10 are allowed");
    EXPECT_EQ(set(vpn, "resolve-depth", "11"), -1);
    EXPECT_EQ(text(), "check 'BGP 65000 vrf RED': address-family ipv6 unicast: resolve depth 11 is too deep, only 10 are allowed");

    // Networks are held by value, so the element's address is passed on instead of a stored
    // pointer. The name is set only after a successful create, whose result is the slot to fill.
    // Clearing the error first makes an empty text meaningful for the key that is refused silently
    // below.
    auto add_network = [&](const std::string &key) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_bgp_af_networks_create(&v4->networks, key.c_str(), candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_bgp_af_network_name_set(&v4->networks.element[i], key.c_str()), 0);
        }
        return i;
    };
    EXPECT_EQ(add_network("network 10.0.0.300/8"), -1);
    EXPECT_EQ(text(), "wrong network format: '10.0.0.300/8'");
    EXPECT_EQ(add_network("network 10.0.0.1/8"), -1);
    EXPECT_EQ(text(), "Address is not a subnet");
    EXPECT_EQ(add_network("10.0.0.0/8"), -1);
    EXPECT_EQ(text(), "");
    for (int i = 0; i < 128; ++i) ASSERT_EQ(add_network(cat("network 10.", i, ".0.0/16")), i) << text();
    EXPECT_EQ(add_network("network 11.0.0.0/8"), -1);
    EXPECT_EQ(text(), "Maximum number of networks: 128, delete some first");
    EXPECT_EQ(ZEXconfig_routing_bgp_af_networks_search(&v4->networks, "network 10.3.0.0/16", candidate()), 3);
    EXPECT_STREQ(ZEXconfig_routing_bgp_af_network_name_get(&v4->networks.element[3]), "network 10.3.0.0/16");
    EXPECT_EQ(set(&v4->networks.element[3], "route-map", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'network 10.3.0.0/16': specified route-map 'NOPE' does not exist");
    EXPECT_EQ(set(&v4->networks.element[3], "route-map", "RM"), 0) << text();
}

TEST_F(BgpPolicyTest, RedistributionMustExist) {
    struct Case {
        const char *af;
        const char *message;
    };
    // The family decides which process a key means: "ospf 10" is OSPF 10 under ipv4-unicast and
    // OSPFv3 10 under ipv6-unicast, and rip becomes RIPng. Static and connected routes have no
    // process that could be missing. The same missing OSPF process is accepted under
    // vpnv4-unicast. No row enables its family, so a disabled one is checked as well.
    const Case cases[] = {
        {R"("ipv4-unicast":{"redist_ospfs":{"ospf 10":{}}})", "check 'BGP 100': redistribution of a non-existent process 'OSPF 10'"},
        {R"("ipv6-unicast":{"redist_ospfs":{"ospf 10":{}}})", "check 'BGP 100': redistribution of a non-existent process 'OSPFv3 10'"},
        {R"("ipv4-unicast":{"redist_isises":{"isis 3":{}}})", "check 'BGP 100': redistribution of a non-existent process 'ISIS 3'"},
        {R"("ipv6-unicast":{"redist_rip":{"redist":true}})", "check 'BGP 100': redistribution of a non-existent process 'RIPng'"},
        {R"("ipv4-unicast":{"redist_bgps":{"bgp 7":{}}})", "check 'BGP 100': redistribution of a non-existent process 'BGP 7'"},
        {R"("ipv4-unicast":{"redist_static":{"redist":true},"redist_connected":{"redist":true}})", nullptr},
        {R"("vpnv4-unicast":{"redist_ospfs":{"ospf 10":{}}})", nullptr},
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        load_bgps(cat(R"({"bgp 100":{"afs":{)", c.af, "}}}"));
        ZEXobject_error_description_clear(&err);
        // Calls the family check directly, so rules of the whole instance, such as the need for a
        // neighbour, can't get in the way.
        EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(instance_of(100), cfgs(), &err), c.message ? -1 : 0) << c.af;
        EXPECT_EQ(text(), c.message ? c.message : "") << c.af;
    }
}

// ---- Aggregates and confederation peers ---------------------------------------------------------------

TEST_F(BgpPolicyTest, Aggregates) {
    // The enabled neighbour lets the instance check get as far as the aggregates. The aggregate on
    // unit 1 serves the duplicate rule and counts towards the limit further down.
    load_bgps(R"({"bgp 65000":{"enable":true,"neighbors":{"10.0.0.1":{"as":1,"enable":true}},
                    "aggregate-addresses":{"10.1.0.0/16":{"summary-only":true},"10.2.0.0/16":{"suppress-map":"RM"},
                                           "10.3.0.0/16":{"advertise-map":"NOPE"}}},
                  "u1 bgp 65000":{"aggregate-addresses":{"10.9.0.0/16":{}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(65000);
    ZEXconfig_routing_bgp_aggregate_address_t *so = b->aggregate_addresses.element[0], *sm = b->aggregate_addresses.element[1];
    // summary-only and suppress-map exclude each other, and the message names the one already set,
    // which has to be removed first. The next assignment tries the other direction.
    EXPECT_EQ(set(so, "suppress-map", "RM"), -1);
    EXPECT_EQ(text(), "check 'aggregate-address 10.1.0.0/16': unset 'summary-only' first");
    EXPECT_EQ(set(sm, "summary-only", "true"), -1);
    EXPECT_EQ(text(), "check 'aggregate-address 10.2.0.0/16': unset 'suppress-map' first");
    EXPECT_EQ(check(), 0) << "the aggregate naming a missing map is disabled";
    // The missing map is reported once its aggregate is enabled. The direct write gets past set(),
    // so the state reaches the instance check.
    b->aggregate_addresses.element[2]->enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'aggregate-address 10.3.0.0/16': specified advertise-map 'NOPE' does not exist");

    auto add_aggregate = [&](ZEXconfig_routing_bgp_t *in, const std::string &key) {
        return add(&in->aggregate_addresses, key.c_str(), ZEXconfig_routing_bgp_aggregate_addresses_create,
                   ZEXconfig_routing_bgp_aggregate_address_name_set);
    };
    EXPECT_EQ(add_aggregate(b, "10.9.0.0/16"), -1);
    EXPECT_EQ(text(), "check 'BGP 65000': aggregate address with prefix 10.9.0.0/16 already exist");
    // The same prefix exists on unit 1, not in the common part, and bit 1 of the mask says so.
    EXPECT_EQ(err.units, 0x02);
    EXPECT_EQ(add_aggregate(b, "10.0.0.1/8"), -1);
    EXPECT_EQ(text(), "prefix '10.0.0.1/8' is not subnet address");
    EXPECT_EQ(add_aggregate(b, "nonsense"), -1);
    EXPECT_EQ(text(), "wrong network format: 'nonsense'");
    // 30 on the common part and 20 on unit 1 fill the limit for both.
    for (int i = 0; i < 27; ++i) ASSERT_GE(add_aggregate(b, cat("10.", 100 + i, ".0.0/16")), 0) << text();
    ZEXconfig_routing_bgp_t *u1 = instance_of(65000, "", 1);
    for (int i = 0; i < 18; ++i) ASSERT_GE(add_aggregate(u1, cat("10.", 200 + i, ".0.0/16")), 0) << text();
    EXPECT_GE(add_aggregate(u1, "10.250.0.0/16"), 0) << "30 and 19 leave room";
    EXPECT_EQ(add_aggregate(b, "10.251.0.0/16"), -1);
    EXPECT_EQ(text(), "Maximum number of aggregate addresses: 50, delete some first");
    EXPECT_EQ(add_aggregate(u1, "10.252.0.0/16"), -1);
}

TEST_F(BgpPolicyTest, ConfederationPeers) {
    // An enabled instance with an enabled neighbour passes the other checks, so the failure
    // expected below comes from the confederation peers.
    load_bgps(R"({"bgp 65000":{"enable":true,"neighbors":{"10.0.0.1":{"as":1,"enable":true}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(65000);
    auto add_peer = [&](const std::string &key) {
        return add(&b->confederation_peers, key.c_str(), ZEXconfig_routing_bgp_confederation_peers_create,
                   ZEXconfig_routing_bgp_confederation_peer_name_set);
    };
    // 150..160 lies wholly inside 100..200 and must be refused. 65000..65010 starts with the local
    // AS. 3000000000 is above 2147483647, the largest signed 32-bit value.
    const std::string first = range_text(100, 200);
    const std::string second = range_text(150, 160);
    const std::string own = range_text(65000, 65010);
    const std::string high = range_text(3000000000u, 3000000000u);
    ASSERT_GE(add_peer(first), 0);
    EXPECT_EQ(add_peer(second), -1);
    EXPECT_EQ(text(), cat("check BGP confederation peers: can not create confederation peer '", second,
                          "', have intersect with confederation peer ", first));
    EXPECT_EQ(add_peer("x"), -1);
    EXPECT_EQ(text(), "Can't parse BGP confederation peer");
    ASSERT_GE(add_peer(high), 0);
    ASSERT_GE(add_peer(own), 0) << "accepted at creation";
    // Creation compares a new range with the other peers and not with the local AS. Ranges that
    // include it are stopped here, by the check of the enabled instance.
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), cat("check 'confederation peer ", own, "': Confederation peer list cannot include local AS"));
    ZEXobject_list_sort(&b->confederation_peers);
    // Read as a signed 32-bit number, 3000000000 would be -1294967296 and sort first; with an
    // unsigned comparison it comes last, after 100 and 65000.
    EXPECT_EQ(b->confederation_peers.element[2]->range.start, 3000000000u) << "unsigned order";
    // The local AS is still in the peer list, but a disabled instance is not held to this rule.
    b->enable = 0;
    EXPECT_EQ(check(), 0);
}

}  // namespace
