// Tracks and their conditions: the list rules, the checks of an enabled
// track, the removal guard, the condition names and checks, the queries.
#include <string>

#include "fixture.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_core.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Tests load just the ports, routes or cluster units they need, make tracks and conditions with
// the fixture helpers, and then write settings straight into the records to reach one particular
// state. A condition made by name has its track, kind, number and unit filled in, but settings
// such as the SLA test number or the VRRP id are separate fields, and it is those fields that the
// checks read.
class TrackingTest : public zex::test::RedundancyTest {};

TEST_F(TrackingTest, TracksLoadSaveAndKeepTheirIds) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
        "tracking":{"tracks":{"track 7":{"desc":"uplink","track-mode":"or","delay-up":30,"enable":false},"track 2":{}},
          "conditions":{"track 7 interface gigabitethernet 1/0/1 vrf ":{"condition-type":"interface",
                         "interface":"gigabitethernet 1/0/1","interface-state":"down"}}}})"),
              0)
        << captured();
    // Looked up by id, since the slot a loaded track lands in is not part of what is tested.
    ZEXconfig_tracking_track_t *t = track(7);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->desc, "uplink");
    // The text "or" is stored as 2, while track 2, loaded with no settings, keeps the initial 1.
    EXPECT_EQ(t->track_mode, 2u);
    EXPECT_EQ(t->delay_up, 30u);
    ASSERT_NE(track(2), nullptr);
    EXPECT_EQ(track(2)->track_mode, 1u);  // the initial mode
    const ZEXconfig_tracking_condition_t *c = conditions()->element[0];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->track_id, 7);
    // The stored types seen in these tests are 1 for an SLA test, 2 for VRRP and 3 for an
    // interface. Tests below switch a condition's kind by writing this number.
    EXPECT_EQ(c->condition_type, 3u);
    EXPECT_EQ(c->unit, 1);  // the unit the port's name carries
    // The name comes back exactly as loaded. It ends in "vrf " and a space because no VRF is named
    // after it; the word itself is still part of the name.
    EXPECT_STREQ(ZEXconfig_tracking_condition_name_get(c), "track 7 interface gigabitethernet 1/0/1 vrf ");
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(TrackingTest, FullListAndTrackNames) {
    // Ids 1 to 100 fill slots 0 to 99 in order, so slot and id differ by one: element[41] is track
    // 42, and the search for "track 64" below gives 63.
    for (int i = 1; i <= 100; ++i) ASSERT_NE(zex::test::add_tracks(candidate(), {i}), nullptr);
    EXPECT_EQ(ZEXconfig_tracking_tracks_create(tracks(), "track 101", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of tracks: 100, delete some first");
    EXPECT_STREQ(ZEXconfig_tracking_track_name_get(tracks()->element[41]), "track 42");
    // A name that does not read is a bad call and changes nothing.
    EXPECT_EQ(ZEXconfig_tracking_track_name_set(tracks()->element[0], "trak 9"), -1);
    EXPECT_EQ(tracks()->element[0]->track_id, 1);
    // The setter takes no err argument, so the reason for the refusal is looked for in the log.
    EXPECT_NE(captured().find("IS_NE check failed: rc"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_tracking_tracks_search(tracks(), "track 64", candidate()), 63);
}

TEST_F(TrackingTest, ExistsAndEnabledQueries) {
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {5});
    ASSERT_NE(t, nullptr);
    // A track that exists need not be enabled: after add_tracks the first query says 1 and the
    // enabled query further down says 0 until the flag is set.
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 5), 1);
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 6), 0);
    // 0xFFFFFFFF is the value a record holds when it has no track, so it must not match a track.
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 0xFFFFFFFFu), 0);
    EXPECT_EQ(ZEXconfig_tracking_track_is_enabled(tracks(), 5), 0);
    t->enable = 1;
    EXPECT_EQ(ZEXconfig_tracking_track_is_enabled(tracks(), 5), 1);
    // This search returns a slot index, not a yes or no: 0 here means track 5 was found in the
    // first slot, and a miss would be negative.
    EXPECT_EQ(ZEXconfig_tracking_tracks_search_enabled_track_by_track_id(tracks(), 5), 0);
    // A track allocated but out of use does not exist.
    ASSERT_EQ(ZEXconfig_tracking_track_default(t, candidate(), &err, 0), 0) << text();
    // The slot keeps its pointer after the reset. Being in use is a matter of the active state and
    // not of a non-null slot, so code that walks the list has to look at both.
    EXPECT_NE(tracks()->element[0], nullptr);
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 5), 0);
    // Create takes the record out of use again.
    EXPECT_EQ(ZEXconfig_tracking_tracks_create(tracks(), "track 9", candidate(), &err), 0);
}

TEST_F(TrackingTest, EnableChecksOfATrack) {
    // The port has to exist because the interface condition added below is checked against the
    // configured interfaces.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}}})"), 0) << captured();
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {3});
    ASSERT_NE(t, nullptr);
    // Each row is set up to meet one rule. For the delays 3600 is the last value accepted: 3601
    // fails for delay-up, and the final row passes with 3600 in both.
    struct Case {
        uint32_t mode, up, down;
        bool condition;
        const char *msg;
    } cases[] = {
        {1, 0, 0, false, "check 'track 3': can't enable track - no tracking conditions were found"},
        {0, 0, 0, true, "check 'track 3': set 'mode' first"},
        {1, 3601, 0, true, "check 'track 3': invalid value for 'delay-up'"},
        {1, 3600, 0xFFFFFFFFu, true, "check 'track 3': invalid value for 'delay-down'"},
        {2, 3600, 3600, true, ""},
    };
    for (const Case &c : cases) {
        t->track_mode = c.mode;
        t->delay_up = c.up;
        t->delay_down = c.down;
        // The condition is made once, by the second row, and stays for the rows after it. The row
        // that expects no conditions therefore has to come first.
        if (c.condition && !conditions()->element[0]) {
            ZEXconfig_tracking_condition_t *cond = condition("track 3 interface gigabitethernet 1/0/1 vrf ");
            ASSERT_NE(cond, nullptr);
            // The interface is a setting apart from the condition's name, just as it is an
            // attribute of its own in a loaded file, so it is written here.
            cond->interface = zex::test::desc_of("gigabitethernet 1/0/1");
        }
        clear();
        const uint8_t on = 1;
        // The check judges the value passed in and not the stored flag; t->enable is not touched
        // until after the loop.
        EXPECT_EQ(ZEXconfig_check_tracking_track_enable(candidate(), t, &on, 1, &err), c.msg[0] ? -1 : 0) << c.msg;
        EXPECT_STREQ(text(), c.msg);
        // Switched off, nothing of it is looked at.
        const uint8_t off = 0;
        EXPECT_EQ(ZEXconfig_check_tracking_track_enable(candidate(), t, &off, 1, &err), 0);
    }
    // The area check runs the same rules on the stored value.
    t->enable = 1;
    // The last row left a valid track behind, so mode 0 is the one thing wrong when the area check
    // runs.
    t->track_mode = 0;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'track 3': set 'mode' first");
    // Bad calls.
    EXPECT_EQ(ZEXconfig_check_tracking_track_delay_up(candidate(), t, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_tracking_track_delay_up(candidate(), t, nullptr, 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_tracking_track_delay_up(candidate(), t, &t->delay_up, 0, &err), -1);
}

TEST_F(TrackingTest, EnableFollowsTheConditionsItWatches) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}}})"), 0) << captured();
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {4});
    ASSERT_NE(t, nullptr);
    // The name says vrrp 9, yet the first call reports that VRRP is not configured: the check
    // reads vrrp_id, which is still unset at this point.
    ZEXconfig_tracking_condition_t *c = condition("track 4 vrrp 9 vrf ");
    ASSERT_NE(c, nullptr);
    const uint8_t on = 1;
    // Each call reads the condition, the group and the cluster flag as they stand, so the steps
    // below change one field and ask again.
    auto enable = [&] {
        clear();
        return ZEXconfig_check_tracking_track_enable(candidate(), t, &on, 1, &err);
    };
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - configure vrrp first");
    c->vrrp_id = 9;
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - 'vrrp 9' does not exist");
    // The group exists now but is disabled, which moves the refusal from a missing group to one
    // that must be enabled first.
    ZEXconfig_vrrp_t *g = add_vrrp("gigabitethernet 1/0/1", 9, false);
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - enable 'vrrp 9' first");
    // The condition's VRF plays no part here.
    snprintf(c->vrf_instance, sizeof c->vrf_instance, "%s", "red");
    g->enable = 1;
    // The group sits on a port of the global VRF while the condition names red, and enabling still
    // passes. The condition's own check, in ConditionChecks, does compare the VRF.
    EXPECT_EQ(enable(), 0) << text();

    // An SLA condition: the SLA switch first.
    c->condition_type = 1;
    // The stored type alone selects the rule: the name and vrrp_id still speak of VRRP. No SLA
    // test number is set either, but the global SLA switch is asked about first.
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': can't enable track - enable ip sla first");

    // An interface condition: the interface must exist, and ports cannot be
    // tracked while clustering is on.
    c->condition_type = 3;
    // desc_of builds a descriptor from a name whether or not the interface is configured, which
    // makes it possible to point at a loopback that is not there.
    c->interface = zex::test::desc_of("loopback 7");
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': interface 'loopback 7' does not exist");
    c->interface = zex::test::desc_of("gigabitethernet 1/0/1");
    EXPECT_EQ(enable(), 0) << text();
    candidate()->cluster.enable = 1;
    // The same port passed a moment ago; turning clustering on is enough to refuse it.
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "check 'track 4': you cannot track interface 'gigabitethernet 1/0/1' when cluster is enabled");
    // Clustering goes off again so that the unknown type below is the only reason left to fail.
    candidate()->cluster.enable = 0;

    // A condition type that is none of the three fails with a log line only.
    c->condition_type = 9;
    EXPECT_EQ(enable(), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("Invalid condition type"), std::string::npos) << captured();
}

TEST_F(TrackingTest, RemovalIsRefusedWhileUsed) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
        "routing":{"static_routes":{"u0 10.0.0.0/8 0 1":{"nexthop":{"type":"blackhole"}}}}})"),
              0)
        << captured();
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {6});
    ASSERT_NE(t, nullptr);
    candidate()->interfaces.ports.ports[0]->track_id = 6;
    ZEXconfig_routing_static_route_t *r = nullptr;
    // The route's slot is not assumed. The scan stops at the first record that is both allocated
    // and active, since an allocated slot may be out of use.
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT && !r; ++i)
        if (auto *x = candidate()->routing.static_routes.routes[i]; x && (x->hdr.obj_flags & ZEXobject_flag_active)) r = x;
    ASSERT_NE(r, nullptr);
    r->track_id = 6;
    // The metric is written into the record so that the expected "metric 5" shows the message is
    // built from the field.
    r->metric = 5;
    EXPECT_EQ(ZEXconfig_tracking_track_default(t, candidate(), &err, 2), -1);
    // The message is one heading and then a line per user, each begun by a newline and a tab, so
    // there is no newline at the end. The exact match also fixes the order: interfaces before
    // static routes.
    EXPECT_STREQ(text(),
                 "'track 6' is being used in:\n"
                 "\tinterface 'gigabitethernet 1/0/1' in 'shutdown' command\n"
                 "\tstatic route 10.0.0.0/8 metric 5");
    // A refused removal changes nothing: the track is still in use.
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 6), 1);
    // A VRRP group with the track is listed too.
    candidate()->interfaces.ports.ports[0]->track_id = 0xFFFFFFFFu;
    // Port and route are released with the no-track value, which leaves the VRRP group added next
    // as the sole user in the second message.
    r->track_id = 0xFFFFFFFFu;
    add_vrrp("gigabitethernet 1/0/1", 3, true)->track_id = 6;
    clear();
    EXPECT_EQ(ZEXconfig_tracking_track_default(t, candidate(), &err, 2), -1);
    // A VRRP user is reported by its interface and the command that refers to the track; the
    // group's id 3 does not appear.
    EXPECT_STREQ(text(), "'track 6' is being used in:\n\tinterface 'gigabitethernet 1/0/1' in 'vrrp priority' command");
}

TEST_F(TrackingTest, RemovalListsEveryKindOfUser) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},
        "trunks":{"port-channel 2":{}},"loopbacks":{"loopback 3":{}},
        "subs":{"gigabitethernet 1/0/1.10":{}}}})"),
              0)
        << captured();
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {9});
    ASSERT_NE(t, nullptr);
    ZEXconfig_interfaces_t &ifs = candidate()->interfaces;
    // Trunk and loopback slots follow the interface number less one: port-channel 2 is trunks[1]
    // and loopback 3 is element[2].
    ifs.trunks.trunks[1]->track_id = 9;
    ifs.loopback_list.element[2].track_id = 9;
    ifs.ports.ports[0]->track_id = 9;
    // One subinterface was loaded, and its slot is not assumed, so the active flag picks it out.
    for (auto &s : ifs.subs.element)
        if (s.hdr.obj_flags & ZEXobject_flag_active) s.track_id = 9;
    ZEXconfig_routing_route_map_rule_t &rule = candidate()->routing.route_map_rules.element[0];
    // The rule is built by hand in the first slot, so it needs its active flag set to count as
    // configured. Its name "EDGE 20" is split in the message into route-map 'EDGE' and rule 20.
    rule.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(rule.name, sizeof rule.name, "%s", "EDGE 20");
    // The entry used is the fourth and not the first, so the search has to walk past unused
    // entries. It carries an active flag of its own, apart from the rule's.
    rule.pbr.verifiable_nexthops.element[3].hdr.obj_flags |= ZEXobject_flag_active;
    rule.pbr.verifiable_nexthops.element[3].track_id = 9;
    rule.set_bgp_metric_track = 9;
    rule.set_as_path_track = 9;
    EXPECT_EQ(ZEXconfig_tracking_track_default(t, candidate(), &err, 2), -1);
    // Users are listed by kind: trunks, loopbacks, ports, subinterfaces, then route-map rules.
    // That is not the order of the loaded text, where ports come first. A rule that uses the track
    // in three places gets three lines.
    EXPECT_STREQ(text(),
                 "'track 9' is being used in:\n"
                 "\tinterface 'port-channel 2' in 'shutdown' command\n"
                 "\tinterface 'loopback 3' in 'shutdown' command\n"
                 "\tinterface 'gigabitethernet 1/0/1' in 'shutdown' command\n"
                 "\tinterface 'gigabitethernet 1/0/1.10' in 'shutdown' command\n"
                 "\troute-map 'EDGE' rule 20 'action set ip next-hop verify-availability' command\n"
                 "\troute-map 'EDGE' rule 20 'action set metric bgp' command\n"
                 "\troute-map 'EDGE' rule 20 'action set as-path prepend' command");
    // The flag was set by hand, so it is taken back by hand before the test ends.
    rule.hdr.obj_flags = 0;
}

TEST_F(TrackingTest, RemovalResetsTheTracksConditions) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}}})"), 0) << captured();
    // add_tracks returns the track of the last id in the list, so t is track 8 and track 2 is the
    // bystander.
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {2, 8});
    ASSERT_NE(t, nullptr);
    // The conditions of track 8 take the slots on either side of track 2's, so the removal has to
    // pick by track id and cannot clear a run of slots.
    ASSERT_NE(condition("track 8 sla 1 vrf "), nullptr);
    ASSERT_NE(condition("track 2 sla 1 vrf "), nullptr);
    ASSERT_NE(condition("track 8 vrrp 4 vrf "), nullptr);
    // A track's own conditions do not count as users. They go with the track instead of blocking
    // its removal.
    EXPECT_EQ(ZEXconfig_tracking_track_default(t, candidate(), &err, 2), 0) << text();
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 8), 0);
    EXPECT_EQ(ZEXconfig_tracking_conditions_search_condition_by_track_id(conditions(), 8, candidate()), -1);
    EXPECT_GE(ZEXconfig_tracking_conditions_search_condition_by_track_id(conditions(), 2, candidate()), 0);
    EXPECT_EQ(ZEXconfig_tracking_track_is_exists(tracks(), 2), 1);
}

TEST_F(TrackingTest, ManagementTests) {
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {1, 5});
    ASSERT_NE(t, nullptr);
    t->enable = 1;  // track 5 enabled, track 1 not
    // Both arguments are the same list, so a difference between the two sides can come only from
    // the ids x and y.
    const void *a = tracks(), *b = tracks();
    // x is the earlier track id and y the later one, with -1 for no track. "is" needs an enabled
    // track on both sides, as in {5, 5}. "was" needs an enabled track before and none after: {5,
    // -1} and {5, 1}. "will" holds when a later track is named and "was" does not apply, so {1, 1}
    // gives 1 although track 1 is off, while {5, 1} gives 0.
    struct Case {
        int32_t x, y;
        int is, will, was;
    } cases[] = {
        {5, 5, 1, 1, 0}, {1, 1, 0, 1, 0}, {-1, -1, 0, 0, 0}, {-1, 5, 0, 1, 0},
        {5, -1, 0, 0, 1}, {5, 1, 0, 0, 1}, {1, 5, 0, 1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZEXconfig_object_is_tracking_mgmt(a, b, c.x, c.y), c.is) << c.x << " " << c.y;
        EXPECT_EQ(ZEXconfig_object_will_be_tracking_mgmt(a, b, c.x, c.y), c.will) << c.x << " " << c.y;
        EXPECT_EQ(ZEXconfig_object_was_tracking_mgmt(a, b, c.x, c.y), c.was) << c.x << " " << c.y;
    }
}

TEST_F(TrackingTest, ConditionNamesAndSlots) {
    ZEXconfig_tracking_condition_t *c = condition("track 3 sla 7 vrf ");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->track_id, 3);
    EXPECT_EQ(c->object_number, 7);
    // An SLA name holds no interface, so there is no unit to take from it and the field stays 0.
    EXPECT_EQ(c->unit, 0);
    // Create does not look for duplicates; the search finds the first.
    ZEXconfig_tracking_condition_t *again = condition("track 3 sla 7 vrf ");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, c);
    // Both records carry this name, in slots 0 and 1, and the lower slot wins.
    EXPECT_EQ(ZEXconfig_tracking_conditions_search(conditions(), "track 3 sla 7 vrf ", candidate(), &err), 0);
    // An interface of a cluster unit gives the condition that unit.
    ZEXconfig_tracking_condition_t *u2 = condition("track 3 interface gigabitethernet 2/0/1 vrf ");
    ASSERT_NE(u2, nullptr);
    // The unit is read from the name itself, the 2 in 2/0/1. No port or cluster is loaded in this
    // test, so making a condition does not need the interface to exist.
    EXPECT_EQ(u2->unit, 2);
    const int idx = ZEXconfig_tracking_conditions_search(conditions(), "track 3 interface gigabitethernet 2/0/1 vrf ",
                                                         candidate(), &err);
    ASSERT_GE(idx, 0);
    EXPECT_EQ(ZEXconfig_tracking_conditions_element_unit_get(conditions(), static_cast<uint32_t>(idx)), 2);
    EXPECT_STREQ(ZEXconfig_tracking_condition_name_get(u2), "track 3 interface gigabitethernet 2/0/1 vrf ");
    // Names that do not read make nothing.
    const struct {
        const char *name, *log;
    } bad[] = {
        {"track 1 interface nosuch 1 vrf 1", "can't ZEXconfig_iface_parse_desc_try failed"},
        {"track x sla 1 vrf 1", "IS_NE check failed: rc (0 != 2)"},
        {"track 1 nosuch 1 vrf 1", "ZEXconfig_tracking_condition_condition_type_parse failed"},
        {"track 1 sla 1", "IS_NE check failed: rc (3 != 4)"},
    };
    for (const auto &b : bad) {
        // Emptied for each row, or a line logged by an earlier name could satisfy the search for
        // this one.
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_tracking_conditions_create(conditions(), b.name, candidate(), &err), -1) << b.name;
        EXPECT_NE(captured().find(b.log), std::string::npos) << captured();
    }
    // The names of one track's conditions are their numbers, cut to four characters.
    ASSERT_NE(condition("track 5 vrrp 123456 vrf red"), nullptr);
    ASSERT_NE(condition("track 5 sla 42 vrf "), nullptr);
    // The caller starts with no buffer and size 0, the call supplies one, and the caller frees it
    // below.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_tracking_conditions_names_get(candidate(), conditions(), "track 5", &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    // Only the first `used` bytes are read. 123456 appears as 1234 at the start, 42 follows later,
    // and 7 is absent because that condition belongs to track 3.
    EXPECT_EQ(std::string(buf, used).find("1234"), 0u) << std::string(buf, used);
    EXPECT_NE(std::string(buf, used).find("42"), std::string::npos);
    EXPECT_EQ(std::string(buf, used).find("7"), std::string::npos);
    free(buf);
}

TEST_F(TrackingTest, SlaConditionQueryAsksForAnEnabledTrack) {
    ZEXconfig_tracking_track_t *t = zex::test::add_tracks(candidate(), {2});
    ASSERT_NE(t, nullptr);
    // A VRRP condition with the same number 12 goes into slot 0 ahead of the SLA one. A search
    // that ignored the kind would give 0 where 1 is expected.
    ASSERT_NE(condition("track 2 vrrp 12 vrf 1"), nullptr);
    ZEXconfig_tracking_condition_t *c = condition("track 2 sla 12 vrf 1");
    ASSERT_NE(c, nullptr);
    c->sla_test_number = 12;
    // The condition matches, but its track is still disabled, so the search reports nothing.
    EXPECT_EQ(ZEXconfig_tracking_conditions_search_condition_by_sla_test_number(conditions(), 12, candidate()), -1);
    t->enable = 1;
    EXPECT_EQ(ZEXconfig_tracking_conditions_search_condition_by_sla_test_number(conditions(), 12, candidate()), 1);
    EXPECT_EQ(ZEXconfig_tracking_conditions_search_condition_by_sla_test_number(conditions(), 13, candidate()), -1);
    // Searching by track id takes the first condition of any kind, here the VRRP one in slot 0.
    EXPECT_EQ(ZEXconfig_tracking_conditions_search_condition_by_track_id(conditions(), 2, candidate()), 0);
}

TEST_F(TrackingTest, FullConditionList) {
    // The list can be filled with one repeated name because create does not look for duplicates;
    // the next call is the 401st.
    for (int i = 0; i < 400; ++i)
        ASSERT_GE(ZEXconfig_tracking_conditions_create(conditions(), "track 1 sla 1 vrf ", candidate(), &err), 0) << i;
    EXPECT_EQ(ZEXconfig_tracking_conditions_create(conditions(), "track 1 sla 1 vrf ", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of track conditions: 400, delete some first");
}

TEST_F(TrackingTest, ConditionChecks) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
        "gigabitethernet 1/0/2":{"port-mode":"routerport"}}}})"),
              0)
        << captured();
    ZEXconfig_tracking_condition_t *sla = condition("track 3 sla 7 vrf ");
    ASSERT_NE(sla, nullptr);
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), sla, &err), -1);
    // The name says sla 7 but the message says -1: the check reads sla_test_number, which making a
    // condition by name leaves unset.
    EXPECT_STREQ(text(), "check 'track 3': 'sla test -1' does not exist");

    // The same record is turned into a VRRP condition. vrrp_id is not set yet, and the answer is
    // about the VRF, so the VRF is looked at first.
    sla->condition_type = 2;
    snprintf(sla->vrf_instance, sizeof sla->vrf_instance, "%s", "blue");
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), sla, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': VRF 'blue' not exist");

    // A VRRP group of the global VRF does not serve a condition of VRF red.
    snprintf(sla->vrf_instance, sizeof sla->vrf_instance, "%s", "red");
    sla->vrrp_id = 11;
    add_vrrp("gigabitethernet 1/0/1", 11, true);
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), sla, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': 'vrrp id 11 (vrf red)' does not exist");
    // An empty VRF name stands for the global VRF, where group 11 lives, so the same condition now
    // passes.
    sla->vrf_instance[0] = 0;
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), sla, &err), 0) << text();

    // A port shut down by the same track cannot be its condition.
    ZEXconfig_tracking_condition_t *port = condition("track 3 interface gigabitethernet 1/0/2 vrf ");
    ASSERT_NE(port, nullptr);
    port->interface = zex::test::desc_of("gigabitethernet 1/0/2");
    // ports[1] is gigabitethernet 1/0/2. With track 3 here, the track would shut down the very
    // port whose state it watches.
    candidate()->interfaces.ports.ports[1]->track_id = 3;
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), port, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': the selected interface is set to shutdown by the same track");
    // Another track may control the port. Track 4 was not created, and this check does not ask
    // about it.
    candidate()->interfaces.ports.ports[1]->track_id = 4;
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), port, &err), 0) << text();
    port->interface = zex::test::desc_of("loopback 9");
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), port, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': interface 'loopback 9' does not exist");

    port->condition_type = 1;
    port->sla_test_number = 1;
    port->sla_mode = 0;
    // err is not cleared before this call or the next one, and the text still matches exactly: a
    // new message replaces the old one.
    EXPECT_EQ(ZEXconfig_check_tracking_condition_sla_mode(candidate(), port, &port->sla_mode, 4, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': set sla mode first");
    port->sla_state = 0;
    EXPECT_EQ(ZEXconfig_check_tracking_condition_sla_state(candidate(), port, &port->sla_state, 4, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': set sla state first");
    port->condition_type = 0;
    clear();
    // Type 0 fails with a message in err, whereas the enable check met an unknown type with a log
    // line alone.
    EXPECT_EQ(ZEXconfig_check_tracking_condition(cfgs(), port, &err), -1);
    EXPECT_STREQ(text(), "check 'track 3': invalid condition type");
}

TEST_F(TrackingTest, VrrpConditionOverClusterUnits) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
        "gigabitethernet 2/0/1":{"port-mode":"routerport"}}},
        "cluster":{"enable":true,"units":{"1":{},"2":{}}}})"),
              0)
        << captured();
    ZEXconfig_tracking_condition_t *c = condition("track 1 vrrp 5 vrf ");
    ASSERT_NE(c, nullptr);
    c->vrrp_id = 5;
    // With clustering on, the group has to exist in both configured units. This one sits on a port
    // of unit 1, so unit 2 has none.
    add_vrrp("gigabitethernet 1/0/1", 5, true);
    EXPECT_EQ(ZEXconfig_check_tracking_condition_vrrp_id(candidate(), c, &c->vrrp_id, 4, &err), -1);
    EXPECT_STREQ(text(), "check 'track 1': 'vrrp id 5' does not exist");
    // The units that lack the group are given as bits: 1 << 2 is 4, unit 2 alone. Adding the group
    // on gigabitethernet 2/0/1 settles it.
    EXPECT_EQ(err.units, 1u << 2);
    add_vrrp("gigabitethernet 2/0/1", 5, true);
    clear();
    EXPECT_EQ(ZEXconfig_check_tracking_condition_vrrp_id(candidate(), c, &c->vrrp_id, 4, &err), 0) << text();
}

TEST_F(TrackingTest, InterfaceConditionsOfOneTrackShareAUnit) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
        "gigabitethernet 2/0/1":{"port-mode":"routerport"}}},
        "cluster":{"enable":true,"units":{"1":{},"2":{}}}})"),
              0)
        << captured();
    // The first condition needs no interface setting here: its name already gives it unit 1, and
    // that is enough to conflict with the unit 2 of the second.
    ZEXconfig_tracking_condition_t *one = condition("track 1 interface gigabitethernet 1/0/1 vrf ");
    ZEXconfig_tracking_condition_t *two = condition("track 1 interface gigabitethernet 2/0/1 vrf ");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    two->interface = zex::test::desc_of("gigabitethernet 2/0/1");
    // Both ports are configured, so the refusal concerns the unit and not a missing interface: the
    // conditions of one track may not watch ports of different units.
    EXPECT_EQ(ZEXconfig_check_tracking_condition_interface(candidate(), two, &two->interface, 9, &err), -1);
    EXPECT_STREQ(text(), "check 'track 1': interface 'gigabitethernet 2/0/1' does not exist in the same unit as other conditions");
}

}  // namespace
