// The QoS root, its numbered tables and the sort area of the class maps.
#include <memory>

#include <gtest/gtest.h>
#include <cjson/cJSON.h>

#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;
using zex::test::QosTest;

TEST_F(QosTest, TheTablesStartWithTheirSlotsValuesAndFree) {
    // A DSCP slot starts with its own number as mutation. The queue fits the slot divided by 8,
    // plus 1: 46 / 8 is 5, which gives queue 6.
    const ZEXconfig_qos_map_t &dscp = qos()->dscp_maps.element[46];
    EXPECT_EQ(dscp.mutation, 46u);
    EXPECT_EQ(dscp.queue, 6u);
    // A CoS slot differs: its mutation starts at 0, and its queue is the slot plus 1, so slot 5
    // gives queue 6.
    EXPECT_EQ(qos()->cos_maps.element[5].mutation, 0u);
    EXPECT_EQ(qos()->cos_maps.element[5].queue, 6u);
    EXPECT_EQ(qos()->bandwidths.element[7].weight, 1u);
    // The values are present although the slot is free, so code that reads a table has to look at
    // the active flag to know whether an entry is configured.
    EXPECT_FALSE(dscp.hdr.obj_flags & ZEXobject_flag_active);
    // The name is made from the position in the table. DSCP maps count from 0, while bandwidths
    // count from 1, so element 0 is "bandwidth 1".
    EXPECT_STREQ(ZEXconfig_qos_dscp_map_name_get(&dscp), "dscp-map 46");
    EXPECT_STREQ(ZEXconfig_qos_bandwidth_name_get(&qos()->bandwidths.element[0]), "bandwidth 1");
    EXPECT_EQ(qos()->trust, 2u);
    EXPECT_EQ(qos()->num_queue, 8u);
}

TEST_F(QosTest, TableNamesGiveTheirSlotOrARangeErrorWithoutAReason) {
    // The functions of a table take the list as an untyped pointer, so the compiler would not
    // notice if the two were swapped.
    void *bw = &qos()->bandwidths, *dscp = &qos()->dscp_maps;
    EXPECT_EQ(ZEXconfig_qos_bandwidths_create(bw, "bandwidth 1", root(), &err), 0);
    EXPECT_TRUE(qos()->bandwidths.element[0].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_qos_bandwidths_create(bw, "bandwidth 1", root(), &err), 0) << "an active element is created again";
    // Empties the log so that the OUT_OF_RANGE found below belongs to the two searches that
    // follow.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_qos_bandwidths_search(bw, "bandwidth 0", root(), &err), -1);
    EXPECT_EQ(ZEXconfig_qos_bandwidths_search(bw, "bandwidth 9", root(), &err), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE"), std::string::npos);
    // The range error goes to the log alone. A caller that shows err to the user has no text to
    // show in this case.
    EXPECT_STREQ(text(), "");
    EXPECT_EQ(ZEXconfig_qos_dscp_maps_search(dscp, "dscp-map 64", root(), &err), -1);
    EXPECT_EQ(ZEXconfig_qos_dscp_maps_alloc(dscp, "dscp-map -1", root(), &err), -1);
    // The number is read up to the first character that is not a digit, so "7x" gives slot 7. A
    // name without a number is refused.
    EXPECT_EQ(ZEXconfig_qos_dscp_maps_alloc(dscp, "dscp-map 7x", root(), &err), 7);
    EXPECT_EQ(ZEXconfig_qos_dscp_maps_alloc(dscp, "dscp-map", root(), &err), -1);
}

TEST_F(QosTest, ALoadedMapKeepsItsSlotsValuesWhereTheFileLeavesThemOut) {
    // Each entry leaves something out or changes one value: map 46 gives a queue but no mutation,
    // and has to keep the 46 it started with.
    given(R"({"qos": {"dscp-maps": {"dscp-map 46": {"queue": 3}}, "cos-maps": {"cos-map 3": {"queue": 1}}}})");
    EXPECT_EQ(qos()->dscp_maps.element[46].mutation, 46u);
    EXPECT_EQ(qos()->dscp_maps.element[46].queue, 3u);
    ZEXconfig_qos_map_t &cos = qos()->cos_maps.element[3];
    EXPECT_EQ(cos.queue, 1u);
    // The reset brings back the slot's own values, here queue 3 + 1 = 4, and frees the slot. It
    // does not set the queue to zero.
    ASSERT_EQ(ZEXconfig_qos_cos_map_default(&cos, root(), &err, 2), 0);
    EXPECT_EQ(cos.queue, 4u);
    EXPECT_FALSE(cos.hdr.obj_flags & ZEXobject_flag_active);
    // The function looks at the type of the object it gets, so an element of the DSCP table is
    // refused although both tables use the same structure.
    EXPECT_EQ(ZEXconfig_qos_cos_map_default(&qos()->dscp_maps.element[0], root(), &err, 2), -1) << "another type";
}

// A map's values are saved even where they equal slot 0's, so that a reload
// does not give the slot's own initial values instead.
TEST_F(QosTest, ASavedMapReloadsWithItsValues) {
    // DSCP slot 0 starts with mutation 0 and queue 1, the same values given here to map 46. If the
    // save left them out as defaults, the reload would give 46 and 6.
    given(R"({"qos": {"dscp-maps": {"dscp-map 46": {"mutation": 0, "queue": 1}}, "cos-maps": {"cos-map 3": {"queue": 1}}}})");
    // The owner deletes the JSON tree also when the ASSERT below leaves the test early.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> out(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out.get(), 0), 0) << captured();
    // cJSON returns a newly allocated string, or null on failure. It is copied into saved and then
    // freed by hand.
    char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(out.get(), "qos"));
    const std::string saved = t ? t : "";
    free(t);
    // The text is printed without spaces, which the literal search relies on. A CoS map is written
    // with its queue and no mutation.
    EXPECT_NE(saved.find(R"("cos-maps":{"cos-map 3":{"queue":1}})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("dscp-maps":{"dscp-map 46":{"mutation":0,"queue":1}})"), std::string::npos) << saved;
    zex::test::reset_root(candidate());
    given(R"({"qos":)" + saved + "}");
    EXPECT_EQ(qos()->cos_maps.element[3].queue, 1u);
    EXPECT_EQ(qos()->dscp_maps.element[46].mutation, 0u);
    EXPECT_EQ(qos()->dscp_maps.element[46].queue, 1u);
}

TEST_F(QosTest, TrustWordsAreExact) {
    // Starts at a value that neither call below writes, so a call that left the variable alone
    // would be noticed.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_qos_trust_parse("cos-dscp", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_STREQ(ZEXconfig_qos_trust_stringize(3), "cos-dscp");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_qos_trust_parse("COS", &v), -1);
    // A failed parse writes 0 over the 3 from before, so the caller cannot count on its old value
    // after an error.
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_qos_trust_parse> unknown trust: 'COS'\n");
    EXPECT_STREQ(ZEXconfig_qos_trust_stringize(7), "unknown");
}

// ---- The sort area.

// Class maps m0..m(n-1) matching DSCP values, and a policy map `pm` with one
// class per class map from `first` to `last`.
std::string class_maps(int n) {
    std::string s;
    // Each class map has one match, as a class map without one is refused for an input policy.
    for (int i = 0; i < n; ++i) s += zex::test::cat(i ? "," : "", "\"m", i, "\": {\"dscps\": {\"dscp 1\": {}}}");
    return s;
}
// Both ends are included: classes("in", 3, 4) gives "in m3" and "in m4". The class maps have to
// exist under the same numbers.
std::string classes(const char *pm, int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i) s += zex::test::cat(i > first ? "," : "", "\"", pm, " m", i, "\": {}");
    return s;
}

TEST_F(QosTest, TheSortPutsTheClassMapsOfInputPoliciesFirst) {
    // The input policy uses m3 and m4, and the output policy uses m1. Only the input policy moves
    // class maps, so m1 stays among the rest.
    given(zex::test::cat(R"({"qos": {"policy-maps": {"in": {}, "out": {}}, "class-maps": {)", class_maps(5), R"(}, "classes": {)",
                         classes("in", 3, 4), ",", classes("out", 1, 1), R"(}},
        "interfaces": {"ports": {"gigabitethernet 1/0/1": {"qos": {"policy-input": "in"}},
                                 "gigabitethernet 1/0/2": {"qos": {"policy-output": "out"}}}}})"));
    ASSERT_EQ(ZEXconfig_check_qos_and_sort(cfgs(), &err), 0) << text();
    // Both groups keep their inner order: m3 and m4 come first, then m0, m1 and m2 as they stood.
    const char *expect[] = {"m3", "m4", "m0", "m1", "m2"};
    for (int i = 0; i < 5; ++i) {
        const ZEXconfig_qos_class_map_t &cm = qos()->class_maps.element[i];
        EXPECT_STREQ(cm.name, expect[i]);
        // The sort moves whole elements, and these hold pointers and an index that refer to their
        // own place. After m3 moves from slot 3 to slot 0, its parent pointers have to lead to the
        // new place and its owner has to be 0, or later code would reach the class map now in slot
        // 3.
        EXPECT_EQ(cm.hdr.parent, &qos()->class_maps);
        EXPECT_EQ(cm.acls.owner, static_cast<uint32_t>(i));
        EXPECT_EQ(cm.dscps.element[0].hdr.parent, &cm.dscps);
    }
    // Slot 5 was free before the sort and stays so, which shows that no leftover copy remains
    // behind the five class maps.
    EXPECT_FALSE(qos()->class_maps.element[5].hdr.obj_flags & ZEXobject_flag_active);
    ASSERT_EQ(ZEXconfig_check_qos_and_sort(cfgs(), &err), 0);
    EXPECT_STREQ(qos()->class_maps.element[0].name, "m3") << "a second pass keeps the order";
}

TEST_F(QosTest, MoreThan55ClassMapsOfInputPoliciesAreRefusedAndNothingMoves) {
    // Policy a uses m1 to m30, which is 30 class maps, and b uses m20 to m56, which is 37. The 11
    // from m20 to m30 are shared, so the count is 30 + 37 - 11 = 56, one over the limit.
    given(zex::test::cat(R"({"qos": {"policy-maps": {"a": {}, "b": {}}, "class-maps": {)", class_maps(57), R"(}, "classes": {)",
                         classes("a", 1, 30), ",", classes("b", 20, 56), R"(}},
        "interfaces": {"ports": {"gigabitethernet 1/0/1": {"qos": {"policy-input": "a"}},
                                 "gigabitethernet 1/0/2": {"qos": {"policy-input": "b"}}}}})"));
    EXPECT_EQ(ZEXconfig_check_qos_and_sort(cfgs(), &err), -1);
    EXPECT_STREQ(text(), "The maximum number of classes for the physical interfaces and port-channels must not exceed '55' (56)");
    // The limit is checked before any move, so the list keeps its order from first to last.
    EXPECT_STREQ(qos()->class_maps.element[0].name, "m0");
    EXPECT_STREQ(qos()->class_maps.element[56].name, "m56");
}

TEST_F(QosTest, TheSortCountsSharedClassMapsOnceAndSkipsTheDefaultClass) {
    // Both policies use m0 to m54, which is exactly 55 different class maps. Counting per policy
    // would give 110, and counting the default class that each policy map has would also pass the
    // limit.
    given(zex::test::cat(R"({"qos": {"policy-maps": {"a": {}, "b": {}}, "class-maps": {)", class_maps(56), R"(}, "classes": {)",
                         classes("a", 0, 54), ",", classes("b", 0, 54), R"(}},
        "interfaces": {"ports": {"gigabitethernet 1/0/1": {"qos": {"policy-input": "a"}},
                                 "gigabitethernet 1/0/2": {"qos": {"policy-input": "b"}}}}})"));
    EXPECT_EQ(ZEXconfig_check_qos_and_sort(cfgs(), &err), 0) << text();
    EXPECT_STREQ(qos()->class_maps.element[0].name, "m0");
    // m55 is used by neither policy and stays behind the 55 that are.
    EXPECT_STREQ(qos()->class_maps.element[55].name, "m55");
}

}  // namespace
