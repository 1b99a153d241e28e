// Policy-based routing of route-map rules: the node each rule carries, its
// verifiable next hops (keys, capacity, metrics, tracks), the access-group
// check, the resets, a round trip, and the rule's next-hop rule that reads
// the verifiable next hops.
#include <string>

#include "fixture.hpp"
#include "zexconfig/switching.h"

namespace {

using zex::test::captured;
using Hop = ZEXconfig_routing_verifiable_nexthop_t;

// Each route-map rule holds its policy node by value, and that node holds its list of next hops,
// so the helpers hand out pointers and references into the candidate. Writing through them skips
// the attribute checks, which several tests use to reach states that check() must refuse.
class PbrTest : public zex::test::RoutingFixture {
protected:
    // Null means that no rule has this name; tests assert on it where they go on to write through
    // the pointer.
    ZEXconfig_routing_route_map_rule_t *rule(const char *name) {
        auto &rules = routing()->route_map_rules;
        const int i = ZEXobject_LIST_find_element_idx(&rules, name, candidate(), &err);
        return i < 0 ? nullptr : &rules.element[i];
    }
    ZEXconfig_routing_verifiable_nexthops_t &hops(ZEXconfig_routing_route_map_rule_t *r) { return r->pbr.verifiable_nexthops; }
    // Create picks the slot and the private call then fills it under that index. The index stays
    // good after further adds, which the capacity test relies on when it keeps a reference to a
    // slot.
    int add_hop(ZEXconfig_routing_verifiable_nexthops_t &l, const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_verifiable_nexthops_create(&l, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_verifiable_nexthops_private(&l, name, static_cast<uint32_t>(i), candidate()), 0) << name;
        }
        return i;
    }
    // Checks a single rule's node and not the whole routing area, so a problem in another rule
    // cannot colour the answer.
    int check(ZEXconfig_routing_route_map_rule_t *r) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing_pbr(cfgs(), &r->pbr, &err);
    }
};

// Both rules use metric 10 on purpose, to show that metrics must differ within a rule and not
// between rules. The access list has one enabled entry, since a list without any would be refused.
constexpr const char *kMaps = R"({"access-lists":{"web":{}},"access-list-entries":{
    "web 20":{"enable":true,"action":"deny","match":{"source-ip":"any","destination-ip":"any"}}},"routing":{"route_maps":{"RM":{},"RM2":{}},"route_map_rules":{
    "RM 10":{"pbr":{"match-access-group":"web","verifiable-nexthops":{"192.0.2.1":{"metric":10},"2001:db8::1":{"metric":20}}}},
    "RM2 10":{"pbr":{"verifiable-nexthops":{"192.0.2.7":{"metric":10}}}}}}})";

// No load runs here: the nodes must be usable as initialised. The policy node and its list are
// active from the start while the next-hop slots are free, and all bits set stands for an unset
// metric or track.
TEST_F(PbrTest, FreshNodeOfEveryRule) {
    const ZEXconfig_routing_pbr_t &p = routing()->route_map_rules.element[511].pbr;
    EXPECT_EQ(p.hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_pbr));
    EXPECT_TRUE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.match_access_group[0], 0);
    EXPECT_TRUE(p.verifiable_nexthops.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.verifiable_nexthops.element[15].hdr.parent, &p.verifiable_nexthops);
    EXPECT_EQ(p.verifiable_nexthops.element[15].metric, 0xFFFFFFFFu);
    EXPECT_EQ(p.verifiable_nexthops.element[15].track_id, 0xFFFFFFFFu);
    EXPECT_FALSE(p.verifiable_nexthops.element[15].hdr.obj_flags & ZEXobject_flag_active);
}

// The access list is checked first by its own function and then through the rule, because the
// rule's answer is meant to follow from the list's.
TEST_F(PbrTest, LoadChecksAndRoundTrip) {
    ASSERT_EQ(load(candidate(), kMaps), 0) << captured();
    ZEXconfig_routing_route_map_rule_t *r = rule("RM 10");
    ASSERT_NE(r, nullptr) << text();
    EXPECT_STREQ(r->pbr.match_access_group, "web");
    EXPECT_GE(ZEXconfig_routing_verifiable_nexthops_search(&hops(r), "2001:db8::1", candidate()), 0);
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthops_search(&hops(r), "2001:db8::2", candidate()), -1);
    // Text that is no address counts as not found, the same answer as for an unknown address.
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthops_search(&hops(r), "not-an-address", candidate()), -1);
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_routing_verifiable_nexthops_names_get(candidate(), &hops(r), "", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "192.0.2.1 2001:db8::1 ");
    // The getter allocated the buffer, so it is freed here after its text was copied.
    free(buf);

    // The access list decides as its own check does; the same metric in another rule is no collision.
    ZEXconfig_root_t *c = candidate();
    const int acl = ZEXconfig_acls_search(&c->acls, "web", c);
    ASSERT_GE(acl, 0);
    // A separate error object keeps the list's own message apart from err, which check() clears
    // and fills.
    ZEXobject_error_description own{};
    const int acl_rc = ZEXconfig_check_specified_acl(c, &c->acls.element[acl], &c->acl_rules, &own);
    // Must hold before the rule is judged, otherwise a refusal below could come from the list.
    ASSERT_EQ(acl_rc, 0) << own.text;
    EXPECT_EQ(check(r), 0) << text();
    EXPECT_EQ(check(rule("RM2 10")), 0) << text();
    const std::string saved = round_trip(save(candidate()));
    EXPECT_NE(saved.find(R"("verifiable-nexthops":{"192.0.2.1":{"metric":10},"2001:db8::1":{"metric":20}})"), std::string::npos)
        << saved;
    // The list's own refusal stands.
    for (ZEXconfig_acl_rule_t &e : c->acl_rules.element) e.enable = 0;
    EXPECT_EQ(check(r), -1);
    EXPECT_EQ(text(), "check ip access-list 'web': no enabled rules.");

    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &r->pbr, "match-access-group", "nosuch", &err, nullptr), -1);
    EXPECT_EQ(text(), "check 'match ip access-group': specified access list 'nosuch' does not exist");
    // Stored directly, with 7 bytes for six letters and the terminator. The check of the stored
    // node must give the same message as the attribute set above.
    memcpy(r->pbr.match_access_group, "nosuch", 7);
    EXPECT_EQ(check(r), -1);
    EXPECT_EQ(text(), "check 'match ip access-group': specified access list 'nosuch' does not exist");
}

TEST_F(PbrTest, NextHopMetricsTracksAndCapacity) {
    ASSERT_EQ(load(candidate(), kMaps), 0) << captured();
    ZEXconfig_routing_route_map_rule_t *r = rule("RM2 10");
    ASSERT_NE(r, nullptr);
    const int second = add_hop(hops(r), "192.0.2.8");
    ASSERT_GE(second, 0);
    // A next hop without a metric collides with another without one.
    const int third = add_hop(hops(r), "192.0.2.9");
    EXPECT_EQ(check(r), -1);
    // The unset metric is all bits set and is printed as a signed number, hence -1.
    EXPECT_EQ(text(), "check 'action set ip next-hop verify-availability': this metric value '-1' is already used");
    Hop &h2 = hops(r).element[second];
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &h2, "metric", "10", &err, nullptr), -1);
    EXPECT_EQ(text(), "check 'action set ip next-hop verify-availability': this metric value '10' is already used");
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &h2, "metric", "11", &err, nullptr), 0) << text();
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &hops(r).element[third], "metric", "12", &err, nullptr), 0) << text();
    EXPECT_EQ(check(r), 0) << text();
    // A track is checked only when one is set; the candidate holds no tracking condition.
    h2.track_id = 5;
    EXPECT_EQ(check(r), -1);
    EXPECT_EQ(text(), "check route map rule: 'track 5' does not exist");
    // Back to no track, so that the later steps do not meet this refusal again.
    h2.track_id = 0xFFFFFFFFu;

    // Adds until one is refused. Three next hops are present, so thirteen more fit, with n from 10
    // to 22, and n = 23 meets the limit of 16. The assertion stops the loop if no refusal comes.
    for (int n = 10; add_hop(hops(r), ("198.51.100." + std::to_string(n)).c_str()) >= 0; ++n) ASSERT_LT(n, 40);
    EXPECT_EQ(text(), "Maximum number of verifiable nexthops: 16, delete some first");
    // Valid slots are 0 to 15, so index 16 is just past the end.
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthops_private(&hops(r), "10.0.0.1", 16, candidate()), -1);
    // A refused name must leave the old one in place, as the next line reads it back.
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthop_name_set(&h2, "300.1.1.1"), -1);
    EXPECT_STREQ(ZEXconfig_routing_verifiable_nexthop_name_get(&h2), "192.0.2.8");

    // Resets: one next hop frees its slot; the node drops its list name and every next hop.
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthop_default(&h2, candidate(), &err, 0), 0);
    EXPECT_FALSE(h2.hdr.obj_flags & ZEXobject_flag_active);
    // The node given here is of another type than a next hop, and the reset refuses it instead of
    // treating it as one.
    EXPECT_EQ(ZEXconfig_routing_verifiable_nexthop_default(&r->pbr, candidate(), &err, 0), -1);
    // Gives the reset something to clear; the rule loaded for RM2 has no access list of its own.
    memcpy(r->pbr.match_access_group, "web", 4);
    EXPECT_EQ(ZEXconfig_routing_pbr_default(&r->pbr, candidate(), &err, 0), 0);
    EXPECT_EQ(r->pbr.match_access_group[0], 0);
    EXPECT_EQ(ZEXconfig_routing_pbr_has_verifiable_nexthop(&r->pbr), 0);
    // The reset clears the content but must keep the link to the rule, since the node is part of
    // it.
    EXPECT_EQ(r->pbr.hdr.parent, r);
}

// The rule's own next hop may not stand beside verified next hops.
TEST_F(PbrTest, RuleNextHopBesideVerifiedOnes) {
    ASSERT_EQ(load(candidate(), kMaps), 0) << captured();
    ZEXconfig_routing_route_map_rule_t *r = rule("RM2 10");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ZEXconfig_routing_pbr_has_verifiable_nexthop(&r->pbr), 1);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), r, "set-nexthop", "unicast 192.0.2.99", &err, nullptr), -1);
    EXPECT_NE(text().find("if installed next-hop verify-availability"), std::string::npos) << text();
    // Emptying the node removes the verified next hops, and the same set that was refused above
    // must now pass. This shows that they were the sole reason.
    ASSERT_EQ(ZEXconfig_routing_pbr_default(&r->pbr, candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), r, "set-nexthop", "unicast 192.0.2.99", &err, nullptr), 0) << text();
}

// The local policy reads each rule's policy access list and next hop.
TEST_F(PbrTest, LocalPolicyReadsTheRules) {
    ASSERT_EQ(load(candidate(), kMaps), 0) << captured();
    // The array is passed with its full size of 32 and not the length of the name, so the
    // remaining bytes have to be zero, as this initialiser makes them.
    const char map[32] = "RM";
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_local_policy_route_map(candidate(), routing(), map, sizeof map, &err), 0) << text();
    ZEXconfig_routing_route_map_rule_t *r = rule("RM 10");
    ASSERT_NE(r, nullptr);
    // Goes around the attribute check, which would refuse an unknown list, so the local policy has
    // to find the missing list by itself.
    memcpy(r->pbr.match_access_group, "gone", 5);
    EXPECT_EQ(ZEXconfig_check_routing_local_policy_route_map(candidate(), routing(), map, sizeof map, &err), -1);
    EXPECT_EQ(text(), "specified policy 'gone' for route-map 'RM' does not exist");
    // A rule without an access list is not examined.
    r->pbr.match_access_group[0] = 0;
    EXPECT_EQ(ZEXconfig_check_routing_local_policy_route_map(candidate(), routing(), map, sizeof map, &err), 0) << text();
}

}  // namespace
