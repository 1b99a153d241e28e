// BGP neighbours and peer groups: the neighbour list's create rules and
// limits, the group chain rule and reset, the preparation of neighbours
// along the chain, and the neighbour rules run on the prepared values.
#include <optional>
#include <string>

#include "bgp_fixture.hpp"
#include "core/index_scope.hpp"

namespace {

using zex::test::captured;
using zex::test::cat;

// Takes neighbours and peer groups through creation, search, reset, preparation and validation in
// a loaded candidate configuration. A neighbour or listen range names a group, which may name a
// parent; preparation walks that chain and writes the merged values into a separate result, and
// the neighbour rules judge those values, not the stored ones alone. The lists are arrays of slots
// in which an element counts only while its active flag is set. Opening an IndexScope replaces
// walks over the slots with a kept count or an index, and the answers must stay the same.
class BgpNeighborTest : public zex::test::BgpFixture {};

// Run as it stands and inside an index scope, where the count of neighbours
// is kept by create and clear instead of counted over every slot: both give
// the same answers, at the limit and after a slot is freed or put out of use.
class BgpNeighborLimitTest : public zex::test::BgpFixture, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(WalkAndKeptCount, BgpNeighborLimitTest, ::testing::Bool());

TEST_P(BgpNeighborLimitTest, CreateLimitsAndReuse) {
    // The scope is opened before the load, so the load's creations already run inside it. The
    // optional keeps it open to the end of the test, whereas a scope declared inside the if would
    // close at once.
    std::optional<zex::core::IndexScope> scope;
    if (GetParam()) scope.emplace();
    load_bgps(R"({"bgp 1":{},"bgp 2 vrf RED":{}})");
    ZEXconfig_routing_bgp_t *a = instance_of(1), *b = instance_of(2, "RED");
    EXPECT_EQ(add_neighbor(a, "not an address"), -1);
    EXPECT_EQ(text(), "") << "a bad key is only logged";
    EXPECT_NE(captured().find("network_ip_parse_address failed"), std::string::npos);
    // 1000 neighbours over all instances together.
    for (int i = 0; i < 600; ++i) ASSERT_EQ(add_neighbor(a, cat("10.1.", i / 250, ".", i % 250 + 1).c_str()), i) << text();
    for (int i = 0; i < 400; ++i) ASSERT_EQ(add_neighbor(b, cat("10.2.", i / 250, ".", i % 250 + 1).c_str()), i) << text();
    EXPECT_EQ(add_neighbor(b, "10.3.0.1"), -1);
    EXPECT_EQ(text(), "Maximum number of neighbors: 1000, delete some first");
    // A slot holding an element out of use is taken again as it stands.
    ZEXconfig_routing_bgp_neighbor_t *n = a->neighbors.element[5];
    // 77 is a mark that shows below whether the element was kept. A creation that lands on such a
    // slot hands out the old attributes too, so the caller has to set what it relies on.
    n->as = 77;
    // The flag is cleared directly, not by one of the list's calls, and still the total has to
    // drop to 999. The next creation is let in and takes slot 5, which lies before the end of the
    // occupied ones.
    n->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(add_neighbor(a, "10.4.0.1"), 5);
    EXPECT_EQ(a->neighbors.element[5], n);
    EXPECT_EQ(n->as, 77u);
    // Clear frees the element; an empty slot is a bad call.
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_clear(&a->neighbors, 5), 0);
    EXPECT_EQ(a->neighbors.element[5], nullptr);
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_clear(&a->neighbors, 5), -1);
    // The freed slot is the one the limit leaves: taken once, then refused.
    EXPECT_EQ(add_neighbor(b, "10.5.0.1"), 400);
    EXPECT_EQ(add_neighbor(a, "10.5.0.2"), -1);
    EXPECT_EQ(text(), "Maximum number of neighbors: 1000, delete some first");
    // An instance cleared takes its neighbours with it.
    ZEXconfig_routing_bgps_t *list = bgps();
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_BGPS_CNT; ++i)
        if (list->element[i] == b) {
            ASSERT_EQ(ZEXconfig_routing_bgps_clear(list, i), 0);
        }
    // The cleared instance held 401 neighbours, slots 0 to 400, which leaves the 599 of the first
    // one. There is room again, and slot 5, emptied earlier, is the first free one.
    EXPECT_EQ(add_neighbor(a, "10.5.0.2"), 5);
}

// The common part's instance may not take a neighbour that the instance of
// the same AS and VRF on a unit has.
TEST_F(BgpNeighborTest, SameNeighbourOnAnotherUnit) {
    load_bgps(R"({"u1 bgp 5 vrf RED":{"neighbors":{"10.0.0.1":{}}},"bgp 5 vrf RED":{},"bgp 5":{},"bgp 6 vrf RED":{}})");
    // The creation looks at the instance of the same AS and VRF on another unit. Both parts have
    // to match, as the two creations below show by changing one of them each.
    EXPECT_EQ(add_neighbor(instance_of(5, "RED"), "10.0.0.1"), -1);
    EXPECT_EQ(text(), "check 'BGP 5': neighbor 10.0.0.1 already exist in VRF 'RED'");
    EXPECT_EQ(err.units, 0x02) << "the unit that has it";
    EXPECT_GE(add_neighbor(instance_of(5), "10.0.0.1"), 0) << "another VRF";
    EXPECT_GE(add_neighbor(instance_of(6, "RED"), "10.0.0.1"), 0) << "another AS";
}

TEST_F(BgpNeighborTest, NeighbourNamesStopAtTheFirstGap) {
    load_bgps(R"({"bgp 1":{"neighbors":{"10.0.0.1":{},"2001:db8::5":{},"10.0.0.2":{},"10.0.0.3":{}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(1);
    auto names = [&](const char *version) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        const int rc = ZEXconfig_routing_bgp_neighbors_names_get(candidate(), &b->neighbors, version, &buf, &size, &len);
        std::string s = rc != 0 ? "refused" : buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    };
    EXPECT_EQ(names("ipv4"), "10.0.0.1 10.0.0.2 10.0.0.3 ");
    EXPECT_EQ(names("ipv6"), "2001:db8::5 ");
    EXPECT_EQ(names("ipv7"), "refused");
    b->neighbors.element[2]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(names("ipv4"), "10.0.0.1 ");
}

// ---- Peer groups ------------------------------------------------------------------------

TEST_F(BgpNeighborTest, GroupChainRule) {
    struct Case {
        const char *groups;
        const char *checked;
        const char *message;
    };
    // The message names the group whose reference is wrong, which need not be the one checked:
    // checking A reports B when B's parent C is missing. A loop is reported only when the walk
    // comes back to the group it started from, so A, B, C, B ends without an error for A.
    const Case cases[] = {
        {R"({"A":{"group-name":"B"},"B":{}})", "A", nullptr},
        {R"({"A":{"group-name":"B"},"B":{"group-name":"C"}})", "A",
         "check 'peer-group B': peer-group 'C' does not exist"},
        {R"({"A":{"group-name":"B"},"B":{"group-name":"A"}})", "A",
         "check 'peer-group A': loop detected, peer-group 'B' refers to this peer-group"},
        {R"({"A":{"group-name":"A"}})", "A", "check 'peer-group A': loop detected, peer-group 'A' refers to this peer-group"},
        // A loop that does not pass through A ends A's walk; B's own rule refuses it.
        {R"({"A":{"group-name":"B"},"B":{"group-name":"C"},"C":{"group-name":"B"}})", "A", nullptr},
        {R"({"A":{"group-name":"B"},"B":{"group-name":"C"},"C":{"group-name":"B"}})", "B",
         "check 'peer-group B': loop detected, peer-group 'C' refers to this peer-group"},
    };
    for (const Case &c : cases) {
        // A load adds to what the root already holds, so a group left from the case before could
        // complete a chain that is meant to be broken.
        zex::test::reset_root(candidate());
        load_bgps(cat(R"({"bgp 1":{"groups":)", c.groups, "}}"));
        ZEXconfig_routing_bgp_group_t *g = group(instance_of(1), c.checked);
        ASSERT_NE(g, nullptr) << c.groups;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_routing_bgp_group(cfgs(), g, &err), c.message ? -1 : 0) << c.groups;
        EXPECT_EQ(text(), c.message ? c.message : "") << c.groups;
    }
}

TEST_F(BgpNeighborTest, GroupAttributesAndLimits) {
    load_bgps(R"({"bgp 1":{"groups":{"A":{}}},"bgp 2":{}})");
    ZEXconfig_routing_bgp_group_t *a = group(instance_of(1), "A");
    EXPECT_EQ(set(a, "group-name", "A"), -1);
    EXPECT_EQ(text(), "check 'peer-group A': peer-group can not inherit itself");
    EXPECT_EQ(set(a, "group-name", "Z"), 0) << "existence is the chain rule's";
    EXPECT_EQ(set(a, "group-name", nullptr), 0);
    EXPECT_EQ(set(a, "fall-over-route-map", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'peer-group A': specified route-map 'NOPE' for fall-over does not exist");
    EXPECT_EQ(set(a, "fall-over-route-map", "RM"), 0);
    EXPECT_EQ(set(a, "ebgp-multihop", "300"), 0) << "checked only on the neighbours that inherit it";
    EXPECT_EQ(set(a, "auth-algorithm", "none"), -1);

    ZEXconfig_routing_bgp_t *two = instance_of(2);
    auto add_group = [&](ZEXconfig_routing_bgp_t *b, const std::string &name) {
        return add(&b->groups, name.c_str(), ZEXconfig_routing_bgp_groups_create, ZEXconfig_routing_bgp_group_name_set);
    };
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(add_group(two, cat("g", i)), i) << text();
    EXPECT_EQ(add_group(two, "g1000"), -1);
    EXPECT_EQ(text(), "Maximum number of BGP groups: 1000, delete some first");
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_alloc(&two->groups, "x", candidate()), -1);
    EXPECT_GE(add_group(instance_of(1), "B"), 0) << "the limit is per instance";
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&two->groups, "g999"), 999);
}

TEST_F(BgpNeighborTest, GroupResetWhileUsed) {
    load_bgps(R"({"bgp 1":{"groups":{"A":{"group-name":"B"},"B":{},"N":{},"L":{}},
                  "neighbors":{"10.0.0.1":{"group-name":"N"}},"listen-ranges":{"10.9.0.0/16":{"group-name":"L"}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(1);
    EXPECT_EQ(ZEXconfig_routing_bgp_group_default(group(b, "N"), candidate(), &err, 2), -1);
    EXPECT_EQ(text(), "check 'peer-group N': peer-group is used for neighbor 10.0.0.1");
    EXPECT_EQ(ZEXconfig_routing_bgp_group_default(group(b, "L"), candidate(), &err, 2), -1);
    EXPECT_EQ(text(), "check 'peer-group L': peer-group is used for listen range 10.9.0.0/16");
    // A group that another group names goes; the other's chain then breaks.
    EXPECT_EQ(ZEXconfig_routing_bgp_group_default(group(b, "B"), candidate(), &err, 2), 0);
    EXPECT_EQ(group(b, "B"), nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_group(cfgs(), group(b, "A"), &err), -1);
    EXPECT_EQ(text(), "check 'peer-group A': peer-group 'B' does not exist");
}

// While a validation runs, groups are found through an index of their
// names; a group renamed, reset or added meanwhile is still found right.
TEST_F(BgpNeighborTest, GroupSearchUnderAnIndex) {
    load_bgps(R"({"bgp 1":{"groups":{"A":{},"B":{},"C":{}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(1);
    const zex::core::IndexScope scope;
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "B"), 1);
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "Z"), -1);
    // The rename is given the element, not the list. A hit in the index must therefore agree with
    // the name the slot holds now, and a miss must not be final: Z was not found a moment ago and
    // has to be found next.
    ASSERT_EQ(ZEXconfig_routing_bgp_group_name_set(b->groups.element[1], "Z"), 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "B"), -1) << "a stale slot is not trusted";
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "Z"), 1);
    ASSERT_EQ(ZEXconfig_routing_bgp_group_default(b->groups.element[0], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "A"), -1);
    EXPECT_GE(add(&b->groups, "A", ZEXconfig_routing_bgp_groups_create, ZEXconfig_routing_bgp_group_name_set), 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "A"), 0) << "the slot is taken again";
    EXPECT_EQ(ZEXconfig_routing_bgp_groups_search(&b->groups, "C"), 2);
}

// While a scope is open, neighbours are found through an index of their
// addresses: after every change the lists' own calls make (creates, renames,
// clears, resets, a slot taken again, a second create of an address), each
// address answers the first slot in use that holds it, as the walk does.
TEST_F(BgpNeighborTest, NeighbourSearchUnderAnIndex) {
    load_bgps(R"({"bgp 1":{"neighbors":{"10.0.0.1":{},"2001:db8:9::1":{},"10.0.0.2":{}}},"bgp 2 vrf RED":{}})");
    ZEXconfig_routing_bgp_t *b = instance_of(1), *red = instance_of(2, "RED");
    ASSERT_NE(red, nullptr);
    static const char *const kAddresses[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.9", "2001:db8:9::1", "2001:db8:9::2", "192.0.2.1"};
    const auto address = [](const char *text) {
        network_ip_address_t a;
        network_ip_address_init(&a);
        EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
        return a;
    };
    // The reference answer: a plain walk over the slots that skips empty and inactive ones, does
    // not stop at gaps and returns the lowest slot with the address.
    const auto walked = [](const ZEXconfig_routing_bgp_neighbors_t *l, const network_ip_address_t &a) {
        for (int i = 0; i < ZEXCONFIG_ROUTING_BGP_NEIGHBORS_CNT; ++i)
            if (const auto *n = l->element[i]; n && (n->hdr.obj_flags & ZEXobject_flag_active) && network_ip_address_eq(&n->address, &a))
                return i;
        return -1;
    };
    const auto same_as_walk = [&](const char *step) {
        for (ZEXconfig_routing_bgp_t *x : {b, red})
            for (const char *text : kAddresses) {
                const network_ip_address_t a = address(text);
                EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_search(&x->neighbors, &a), walked(&x->neighbors, a)) << step << " " << text;
            }
    };
    const zex::core::IndexScope scope;
    same_as_walk("loaded");
    ASSERT_EQ(add_neighbor(b, "10.0.0.3"), 3) << text();
    ASSERT_GE(add_neighbor(red, "10.0.0.1"), 0) << text();
    same_as_walk("created");
    // Slot 1 held 2001:db8:9::1, so the rename also changes the address family: the old address
    // has to be gone and the new one found in the same slot.
    ASSERT_EQ(ZEXconfig_routing_bgp_neighbor_name_set(b->neighbors.element[1], "10.0.0.9"), 0);
    same_as_walk("renamed");
    ASSERT_EQ(ZEXconfig_routing_bgp_neighbors_clear(&b->neighbors, 0), 0);
    same_as_walk("cleared");
    ASSERT_EQ(add_neighbor(b, "2001:db8:9::2"), 0) << "the first free slot";
    same_as_walk("slot 0 again");
    ASSERT_EQ(ZEXconfig_routing_bgp_neighbor_default(b->neighbors.element[2], candidate(), &err, 0), 0);
    same_as_walk("reset");
    // A create called without the search before it: the first slot of the
    // address stays the answer.
    ASSERT_EQ(add_neighbor(b, "10.0.0.3"), 2);
    same_as_walk("a second 10.0.0.3 in an earlier slot");
    ASSERT_EQ(add_neighbor(b, "10.0.0.9"), 4);
    same_as_walk("a second 10.0.0.9 in a later slot");
    const network_ip_address_t nine = address("10.0.0.9");
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_search(&b->neighbors, &nine), 1);
    // A load into the same root finds what it holds instead of making it again.
    load_bgps(R"({"bgp 1":{"neighbors":{"10.0.0.3":{"weight":5},"2001:db8:9::2":{}}}})");
    EXPECT_EQ(b->neighbors.element[2]->weight, 5u);
    // Slots 0 to 4 are in use, so an address created again by the load would have appeared in slot
    // 5.
    EXPECT_EQ(b->neighbors.element[5], nullptr);
    same_as_walk("loaded again");
}

// ---- Preparation --------------------------------------------------------------------------

TEST_F(BgpNeighborTest, PreparationAlongTheChain) {
    // The chain runs from both neighbours to A and on to B. The values are spread so that a result
    // tells where it came from: of the two groups, A alone has an AS, 200, B alone has a
    // keepalive, 30, and the IPv4 preference is 5 in A and 7 in B.
    load_bgps(R"({"bgp 100":{"groups":{
        "A":{"as":200,"group-name":"B","update-source":{"type":3,"value":"gigabitethernet 1/0/1"},
             "afs":{"ipv4-unicast":{"preference":5}}},
        "B":{"keepalive":30,"fake-as":300,"weight":9,"afs":{"ipv6-unicast":{"enable":true,"in-pl":"PL6"},
             "ipv4-unicast":{"preference":7,"out-pl":"PL4"}}}},
      "neighbors":{"10.0.0.1":{"group-name":"A","keepalive":4294967295,"afs":{"ipv6-unicast":{}}},
                   "10.0.0.2":{"group-name":"A","keepalive":0,"as":5,"weight":1}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(100);
    ZEXconfig_routing_bgp_neighbor_t p;
    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor(&p, neighbor(b, "10.0.0.1")), 0) << captured();
    EXPECT_EQ(p.as, 200u) << "from the group";
    // 4294967295 is all ones, the unset mark of this field. A sets no keepalive either, so the
    // walk goes on to B and takes 30.
    EXPECT_EQ(p.keepalive, 30u) << "an explicit -1 inherits, here from the group's parent";
    EXPECT_EQ(p.fake_as, 0u) << "a group does not pass its parent's local AS on";
    EXPECT_EQ(p.weight, 9u);
    EXPECT_EQ(ZEXconfig_ip_source_get_type(&p.update_source), static_cast<uint32_t>(ZEXconfig_ip_source_interface));
    EXPECT_EQ(neighbor(b, "10.0.0.1")->as, 0u) << "the stored neighbour keeps its values";
    // The result is not a slot of the list, but its parent link points there, so code that climbs
    // from it still reaches the instance.
    EXPECT_EQ(p.hdr.parent, &b->neighbors);

    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor(&p, neighbor(b, "10.0.0.2")), 0);
    // The unset mark differs by field: for the AS it is 0, for the keepalive it is all ones, which
    // leaves 0 free as a real value.
    EXPECT_EQ(p.keepalive, 0u) << "0 is a set keepalive";
    EXPECT_EQ(p.as, 5u);
    EXPECT_EQ(p.weight, 1u);

    // Families: the neighbour's own, filled from the groups nearest first, or made from the groups' alone.
    ZEXconfig_routing_bgp_neighbor_af_t af;
    // 2 is ipv6-unicast. A has no such family, so the values come from B; an own off does not hold
    // back an on from the chain.
    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor_af(&af, 2, neighbor(b, "10.0.0.1")), 0);
    EXPECT_EQ(af.enable, 1) << "a family the neighbour has switched off comes out enabled";
    EXPECT_STREQ(af.in_pl, "PL6");
    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor_af(&af, 1, neighbor(b, "10.0.0.2")), 0);
    EXPECT_EQ(af.af_type, 1u);
    EXPECT_EQ(af.preference, 5u) << "the nearest group's preference";
    EXPECT_STREQ(af.out_pl, "PL4");
    EXPECT_EQ(af.enable, 0);
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbor_af_is_configured(b, 2), 0) << "no neighbour is enabled";
    neighbor(b, "10.0.0.1")->enable = 1;
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbor_af_is_configured(b, 2), 1) << "only the group enables it";
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbor_af_is_configured(b, 3), 0);
}

TEST_F(BgpNeighborTest, PreparationOfAListenRangeAndBrokenChains) {
    load_bgps(R"({"bgp 100":{"groups":{"G":{"as":200},"X":{"group-name":"MISSING"},"L1":{"group-name":"L2"},
                                        "L2":{"group-name":"L1"}},
        "listen-ranges":{"10.9.0.0/16":{"group-name":"G","as-ranges":{"300-400":{}}},"10.8.0.0/16":{"group-name":"G"}},
        "neighbors":{"10.0.0.1":{"group-name":"X"},"10.0.0.2":{"group-name":"L1"},"10.0.0.3":{"group-name":"NONE"}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(100);
    ZEXconfig_routing_bgp_neighbor_t p;
    // A listen range is prepared into the same structure as a neighbour. Both ranges name G with
    // AS 200, but the first has AS ranges, which keep the inherited AS out of the result.
    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor_listen_range(&p, b->listen_ranges.element[0]), 0);
    EXPECT_EQ(p.as, 0u) << "a listen range with AS ranges has no single remote AS";
    ASSERT_EQ(ZEXconfig_routing_bgp_prepare_neighbor_listen_range(&p, b->listen_ranges.element[1]), 0);
    EXPECT_EQ(p.as, 200u);
    EXPECT_EQ(network_ip_stringize_address_static(&p.address), std::string("10.8.0.0"));

    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_routing_bgp_prepare_neighbor(&p, neighbor(b, "10.0.0.1")), -1);
    EXPECT_NE(captured().find("ZEXconfig_routing_bgp_group_prepare failed"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_routing_bgp_prepare_neighbor(&p, neighbor(b, "10.0.0.3")), -1);
    EXPECT_NE(captured().find("BGP group 'NONE' does not exist"), std::string::npos);
    // A chain that comes back on itself (only a file that was never validated holds one) ends.
    EXPECT_EQ(ZEXconfig_routing_bgp_prepare_neighbor(&p, neighbor(b, "10.0.0.2")), -1);
    ZEXconfig_routing_bgp_neighbor_af_t af;
    EXPECT_EQ(ZEXconfig_routing_bgp_prepare_neighbor_af(&af, 1, neighbor(b, "10.0.0.2")), -1);
    // The full check fails with a log line only, the group-name check names the missing group.
    neighbor(b, "10.0.0.3")->enable = 1;
    ZEXobject_error_description_clear(&err);
    // The new value is passed by its address with its size, one byte for the flag. Preparation
    // fails on the missing group and writes only to the log, so no message is left for the caller.
    EXPECT_EQ(ZEXconfig_check_routing_bgp_neighbor_enable(candidate(), neighbor(b, "10.0.0.3"), &neighbor(b, "10.0.0.3")->enable, 1,
                                                          &err),
              -1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(set(neighbor(b, "10.0.0.3"), "group-name", "NOPE"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.3': peer-group 'NOPE' does not exist");
}

// ---- Neighbour rules -----------------------------------------------------------------------

// The full check of one enabled neighbour of instance 100, with the groups given.
TEST_F(BgpNeighborTest, FullCheckRules) {
    struct Case {
        const char *neighbor;
        const char *message;
    };
    // G supplies only a remote AS and SRC only an update source, so a row that names one of them
    // shows that the rules see the inherited value. The instance has AS 100: a neighbour with AS
    // 100 is iBGP, one with 200 eBGP.
    const char *groups = R"("groups":{"G":{"as":200},"SRC":{"update-source":{"type":1,"value":"192.0.2.1"}}})";
    // Timers a row leaves out count with the instance's values, 60 for keepalive and 180 for hold
    // time. So holdtime 0 alone fails because keepalive is still 60, and keepalive 200 alone fails
    // against 180. Equal values, 90 and 90, are refused too, and both at 0 are allowed.
    const Case cases[] = {
        {R"({})", "check 'neighbor 10.0.0.1': remote autonomous system is not configured"},
        {R"({"group-name":"G"})", nullptr},
        {R"({"as":200,"fake-as":200})", "check 'neighbor 10.0.0.1': local autonomous system cannot be equal to remote autonomous system"},
        {R"({"as":200,"fake-as":100})",
         "check 'neighbor 10.0.0.1': local autonomous system cannot be equal to current BGP autonomous system"},
        {R"({"as":100,"fake-as":300})", "check 'neighbor 10.0.0.1': local autonomous can be used only with eBGP"},
        {R"({"as":200,"fake-as-no-prepend":true})", "check 'neighbor 10.0.0.1': invalid local autonomous system"},
        {R"({"as":200,"fake-as":300,"fake-as-replace-as":true})", nullptr},
        {R"({"as":100,"ebgp-multihop":2})", "check 'neighbor 10.0.0.1': 'ebgp-multihoop' can be used only with eBGP"},
        {R"({"group-name":"G","ebgp-multihop":256})",
         "check 'neighbor 10.0.0.1': 'ebgp-multihoop' should be in the range of 1-255 hops"},
        {R"({"as":200,"is-rr-client":true})", "check 'neighbor 10.0.0.1': 'route-reflector-client' can be used only with iBGP"},
        {R"({"as":100,"is-rr-client":true})", nullptr},
        {R"({"as":200,"fall-over-bfd":true})", "check 'neighbor 10.0.0.1': trying to enable BFD without update source option"},
        {R"({"as":200,"fall-over-bfd":true,"group-name":"SRC"})", nullptr},
        {R"({"as":200,"fall-over-route-map":"NOPE"})",
         "check 'neighbor 10.0.0.1': specified route-map 'NOPE' for fall-over does not exist"},
        {R"({"as":200,"holdtime":0})", "check 'neighbor 10.0.0.1': keepalives are not sent when hold time is 0"},
        {R"({"as":200,"holdtime":0,"keepalive":0})", nullptr},
        {R"({"as":200,"holdtime":90,"keepalive":90})", "check 'neighbor 10.0.0.1': hold time must be greater than keepalive time"},
        {R"({"as":200,"keepalive":200})", "check 'neighbor 10.0.0.1': hold time must be greater than keepalive time"},
        {R"({"as":200,"holdtime":30,"keepalive":0})", "check 'neighbor 10.0.0.1': keepalive can't be zero while hold time is non-zero"},
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        load_bgps(cat(R"({"bgp 100":{)", groups, R"(,"neighbors":{"10.0.0.1":)", c.neighbor, "}}}"));
        ZEXconfig_routing_bgp_neighbor_t *n = neighbor(instance_of(100), "10.0.0.1");
        ASSERT_NE(n, nullptr) << c.neighbor;
        ZEXobject_error_description_clear(&err);
        // The rows do not switch the neighbour on; this call runs the rules regardless. With no
        // new value passed, the stored and inherited ones are judged.
        EXPECT_EQ(ZEXconfig_routing_bgp_neighbor_check_enable(candidate(), n, nullptr, &err), c.message ? -1 : 0) << c.neighbor;
        EXPECT_EQ(text(), c.message ? c.message : "") << c.neighbor;
    }
}

TEST_F(BgpNeighborTest, AttributeChecks) {
    load_bgps(R"({"bgp 100":{"groups":{"E":{"as":200}},"neighbors":{"10.0.0.1":{"as":100},"10.0.0.2":{"group-name":"E"}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(100);
    ZEXconfig_routing_bgp_neighbor_t *ibgp = neighbor(b, "10.0.0.1"), *ebgp = neighbor(b, "10.0.0.2");
    EXPECT_EQ(set(ebgp, "ebgp-multihop", "256"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.2': 'ebgp-multihoop' should be in the range of 1-255 hops");
    EXPECT_EQ(set(ebgp, "ebgp-multihop", "255"), 0) << "eBGP through its group";
    EXPECT_EQ(set(ibgp, "ebgp-multihop", "2"), -1);
    EXPECT_EQ(set(ebgp, "is-rr-client", "false"), -1) << "the rule runs whatever the value";
    EXPECT_EQ(set(ibgp, "is-rr-client", "true"), 0);
    EXPECT_EQ(set(ibgp, "as", "0"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.1': remote autonomous system is not configured");
    EXPECT_EQ(set(ebgp, "fake-as", "100"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.2': local autonomous system cannot be equal to current BGP autonomous system");
    EXPECT_EQ(set(ebgp, "fake-as-no-prepend", "true"), -1);
    EXPECT_EQ(text(), "check 'neighbor 10.0.0.2': invalid local autonomous system");
    EXPECT_EQ(set(ebgp, "group-name", "E"), 0);
    // Enabling runs the full check, which passes: AS 200 comes from E, and the local AS 100 and
    // the no-prepend flag refused above were not stored.
    EXPECT_EQ(set(ebgp, "enable", "true"), 0) << text();
    EXPECT_EQ(set(ibgp, "fall-over-bfd", "true"), -1);
    // A value and its size have to agree: null with size 4 is a bad call, null with size 0 takes
    // the attribute away. The removal passes here although setting the AS to 0 is refused above.
    EXPECT_EQ(ZEXconfig_check_routing_bgp_neighbor_as(candidate(), ibgp, nullptr, 4, &err), -1) << "a null value with a size";
    EXPECT_EQ(ZEXconfig_check_routing_bgp_neighbor_as(candidate(), ibgp, nullptr, 0, &err), 0) << "a removal";
}

}  // namespace
