// OSPF instance and area rules: the attribute checks as a command line sets
// them, the validation that the routing area runs, the ASBR rule, the
// router-id warning, the prefix-list guard, and the area list with its reset.
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "fixture.hpp"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// Exercises the OSPF rules at three levels: one attribute set from text, the validation of the
// whole routing tree, and single check, create or reset functions called directly. A test loads
// JSON into the candidate, finds elements by name, changes them through set() or by writing
// fields, and compares the refusal word for word. Writing a field goes round the attribute check,
// which is how a test builds a state that set() would refuse and that check() must then catch. All
// helpers share the fixture's error record, so set() and check() clear it first, while direct
// calls rely on the test to do so where old text would matter.
class OspfCheckTest : public zex::test::RoutingFixture {
protected:
    // The last argument picks the protocol version: 1 is OSPF for IPv4, 2 is OSPFv3.
    ZEXconfig_routing_ospfs_t *ospfs(ZEXconfig_root_t *root = nullptr) {
        return ZEXconfig_routing_ospfs_of(root ? root : candidate(), 1);
    }
    ZEXconfig_routing_ospf_areas_t *areas() { return ZEXconfig_routing_ospf_areas_of(candidate(), 1); }
    // Searches by name at each call and returns a pointer into the list's own array, or null when
    // no such instance is in use. Passing running() reaches the running copy of the same name,
    // which the router-id tests change apart from the candidate.
    ZEXconfig_routing_ospf_t *instance(const char *name, ZEXconfig_root_t *root = nullptr) {
        ZEXconfig_root_t *r = root ? root : candidate();
        const int i = ZEXconfig_routing_ospfs_search(ospfs(r), name, r);
        return i < 0 ? nullptr : &ospfs(r)->element[i];
    }
    // A null result is also how the tests see that a reset has removed an area, so a caller that
    // goes on to use the pointer must know the area is there.
    ZEXconfig_routing_ospf_area_t *area(const char *name) {
        const int i = ZEXconfig_routing_ospf_areas_search(areas(), name, candidate());
        return i < 0 ? nullptr : &areas()->element[i];
    }
    // Goes through the same attribute path as a command line: the value is parsed, its check runs,
    // and -1 comes back with the reason in the record. Clearing first means that text() afterwards
    // shows this call's refusal and not an earlier one.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // Runs the rules that look across objects, such as redistribution targets and areas, which a
    // single attribute check cannot settle because later changes may break them.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
    // Loads add to what the candidate already holds, so a second call extends a test's setup. The
    // ASSERT returns from this helper alone: after a failed load the test still goes on, with the
    // failure recorded.
    void load_routing(const std::string &json) { ASSERT_EQ(load(candidate(), "{\"routing\":" + json + "}"), 0) << captured(); }
};

constexpr const char *kRid = R"("router-id":{"type":2,"value":"10.0.0.1"})";

TEST_F(OspfCheckTest, EnableNeedsAnEnabledAreaOfTheSameVrf) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0);
    load_routing(R"({"ospf_areas":{"area 3 0.0.0.0":{},"area 3 0.0.0.1 vrf red":{"enable":true}},"ospfs":{"ospf 3":{}}})");
    ZEXconfig_routing_ospf_t *o = instance("ospf 3");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(set(o, "enable", "true"), -1);
    EXPECT_EQ(text(), "check process 'OSPF 3': configure and enable area first");
    ASSERT_EQ(set(area("area 3 0.0.0.0"), "enable", "true"), 0) << text();
    EXPECT_EQ(set(o, "enable", "true"), 0) << text();
    // Both opaque-lsa-disable and graceful-restart set: the enable rule fails on the first.
    o->opaque_lsa_disable = 1;
    // Both fields are written directly, since set() refuses either attribute while the other is
    // on.
    o->graceful_restart = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPF 3: please unconfigure 'graceful restart' first");
}

TEST_F(OspfCheckTest, OpaqueLsaAndGracefulRestartExcludeEachOther) {
    load_routing(R"({"ospfs":{"ospf 1":{"graceful-restart":true},"ospf 2":{"opaque-lsa-disable":true}}})");
    // The refusal depends on the other attribute and not on the new value: even "false" is turned
    // down while graceful restart is on.
    EXPECT_EQ(set(instance("ospf 1"), "opaque-lsa-disable", "false"), -1);
    EXPECT_EQ(text(), "check OSPF 1: please unconfigure 'graceful restart' first");
    EXPECT_EQ(set(instance("ospf 2"), "graceful-restart", "true"), -1);
    EXPECT_EQ(text(), "check OSPF 2: please unconfigure 'opaque-lsa disable' first");
    // Setting again what already holds is accepted, because the conflicting attribute is off here.
    EXPECT_EQ(set(instance("ospf 2"), "opaque-lsa-disable", "true"), 0);
}

TEST_F(OspfCheckTest, Ranges) {
    load_routing(R"({"ospfs":{"ospf 4":{}}})");
    ZEXconfig_routing_ospf_t *o = instance("ospf 4");
    // A null text marks a value that must be accepted. For preference both ends are probed from
    // either side: 0 and 256 fail, 1 and 255 pass. The bandwidth limit counts in K, so "100G" is
    // 100 * 1000000 = 100000000K, exactly the upper bound, and passes. The last two cases name
    // lists that were never loaded.
    struct Case {
        const char *key, *value, *text;
    } const cases[] = {
        {"preference", "0", "check 'OSPF 4': 'preference' should be in the range of 1-255"},
        {"preference", "256", "check 'OSPF 4': 'preference' should be in the range of 1-255"},
        {"preference", "1", nullptr},
        {"preference", "255", nullptr},
        {"maximum-paths", "0", "check 'OSPF 4': 'maximum-paths' should be in the range of 1-32"},
        {"maximum-paths", "33", "check 'OSPF 4': 'maximum-paths' should be in the range of 1-32"},
        {"maximum-paths", "32", nullptr},
        {"reference-bandwidth", "0", "check 'OSPF 4': reference bandwidth must be in range 1-100000000K"},
        {"reference-bandwidth", "100000001", "check 'OSPF 4': reference bandwidth must be in range 1-100000000K"},
        {"reference-bandwidth", "100000000", nullptr},
        {"reference-bandwidth", "100G", nullptr},
        {"in_pl", "NONE", "check OSPF 4: specified prefix-list 'NONE' does not exist"},
        {"out_route_map", "NONE", "check 'OSPF 4': specified route-map 'NONE' does not exist"},
    };
    for (const Case &c : cases) {
        // The expected return value follows from the text, so a case cannot ask for a refusal
        // without also giving its wording.
        EXPECT_EQ(set(o, c.key, c.value), c.text ? -1 : 0) << c.key << " " << c.value << ": " << text();
        if (c.text) {
            EXPECT_EQ(text(), c.text) << c.key << " " << c.value;
        }
    }
}

TEST_F(OspfCheckTest, ValidationOfRedistributionAndPrefixLists) {
    // Process 7 is loaded but left disabled. For redistribution that counts as non-existent, so
    // the enabled process 1 that refers to it fails.
    load_routing(std::string(R"({"ospf_areas":{"area 1 0.0.0.0":{"enable":true},"area 7 0.0.0.0":{"enable":true}},
        "ospfs":{"ospf 1":{"enable":true,)") + kRid + R"(,"redist_ospfs":{"ospf 7":{}}},"ospf 7":{}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPF 1: redistribution of a non-existent process 'OSPF 7'");
    // With the target enabled and given a router id, the same reference is accepted; nothing in
    // process 1 has changed.
    instance("ospf 7")->enable = 1;
    ASSERT_EQ(set(instance("ospf 7"), "router-id", "2 10.0.0.7"), 0) << text();
    EXPECT_EQ(check(), 0) << text();
    // No RIP is configured in this test, so asking for its routes fails in the same way as a
    // missing OSPF process.
    instance("ospf 1")->redist_rip.redist = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPF '1': redistribution of a non-existent process 'RIP'");
    // Taken back so that the next failure can come from the prefix list alone.
    instance("ospf 1")->redist_rip.redist = 0;
    // Five bytes are the four letters and the terminating zero. set() would refuse an unknown
    // list, so the name is written straight into the field, as if the list had vanished after it
    // was configured.
    memcpy(instance("ospf 1")->out_pl, "GONE", 5);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPF 1: specified prefix-list 'GONE' does not exist");
    // An empty name means that no prefix list is set.
    instance("ospf 1")->out_pl[0] = 0;
    // A disabled instance passes whatever it holds.
    instance("ospf 1")->enable = 0;
    memcpy(instance("ospf 1")->in_pl, "GONE", 5);
    EXPECT_EQ(check(), 0) << text();
}

TEST_F(OspfCheckTest, AsbrCannotSitOnlyInAStubArea) {
    // Redistributing connected routes makes the router an ASBR, and its one enabled area is a
    // stub, which may not carry external routes.
    load_routing(std::string(R"({"ospf_areas":{"area 2 0.0.0.1":{"enable":true,"area_type":"stub"}},
        "ospfs":{"ospf 2":{"enable":true,)") + kRid + R"(,"redist_connected":{"redist":true}}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'OSPF 2': ASBR router cannot be in stub area");
    // The totally stubby type breaks the same rule but has its own wording.
    area("area 2 0.0.0.1")->area_type = ZEXconfig_routing_ospf_area_totally_stubby;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'OSPF 2': ASBR router cannot be in totally stub area");
    // This load adds the backbone beside the stub area. One enabled area that is not a stub is
    // enough, although the stub area and the redistribution both remain.
    load_routing(R"({"ospf_areas":{"area 2 0.0.0.0":{"enable":true}}})");
    EXPECT_EQ(check(), 0) << text();
    // Now the stub area is again the one enabled area. The check still passes because
    // redistribution is turned off in the next step, so the router is no longer an ASBR.
    area("area 2 0.0.0.0")->enable = 0;
    instance("ospf 2")->redist_connected.redist = 0;
    EXPECT_EQ(check(), 0) << text();
}

TEST_F(OspfCheckTest, RouterIdChangeWarns) {
    load_routing(std::string(R"({"ospf_areas":{"area 5 0.0.0.0":{"enable":true}},"ospfs":{"ospf 5":{"enable":true,)") + kRid +
                 "}}}");
    SYSLOG_flags_reset(1, 1);
    // The capture is emptied before each check, so a warning found afterwards comes from that
    // check and not from an earlier one.
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), 0) << text();
    EXPECT_EQ(captured().find("WARNING!!!"), std::string::npos) << "no running instance yet";
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    ASSERT_EQ(set(instance("ospf 5"), "router-id", "2 10.0.0.2"), 0) << text();
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), 0) << text();
    EXPECT_NE(captured().find("WARNING!!! 'OSPF 5': Change of router-id will be applied after execution of 'clear ip ospf 5' "
                              "command."),
              std::string::npos)
        << captured();
    // The router ids still differ, but a running instance that is disabled gives no cause for the
    // warning.
    instance("ospf 5", running())->enable = 0;
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(captured().find("WARNING!!!"), std::string::npos) << captured();
}

// The router-id query other processes call by its name, over the running
// instance of the same name.
TEST_F(OspfCheckTest, RouterIdQueryComparesWithTheRunningInstance) {
    // Process 6 has no router id on purpose: unset on both sides must compare as equal.
    load_routing(std::string(R"({"ospfs":{"ospf 5":{"enable":true,)") + kRid + R"(},"ospf 6":{"enable":true}}})");
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    ZEXconfig_routing_ospf_t *five = instance("ospf 5");
    EXPECT_EQ(ospf_router_id_is_change(cfgs(), five, 1), 0);
    ASSERT_EQ(set(five, "router-id", "2 10.0.0.2"), 0) << text();
    struct Case {
        const char *what;
        const ZEXconfig_routing_ospf_t *ospf;
        uint32_t version;
        int expected;
    } const cases[] = {
        {"another router id", five, 1, 1},
        {"same (unset) router id", instance("ospf 6"), 1, 0},
        {"no OSPFv3 instance of that name runs", five, 2, -1},
        {"no such version", five, 3, -1},
        {"no instance", nullptr, 1, -1},
    };
    for (const Case &c : cases) EXPECT_EQ(ospf_router_id_is_change(cfgs(), c.ospf, c.version), c.expected) << c.what;
    // The answer is 0 and not -1: the running instance is found, but being disabled it does not
    // count as changed.
    instance("ospf 5", running())->enable = 0;
    EXPECT_EQ(ospf_router_id_is_change(cfgs(), five, 1), 0) << "the running instance is disabled";
    ZEXconfig_routing_ospf_t *fresh = instance("ospf 6");
    // Four bytes are the three letters and the terminating zero. The write moves the candidate's
    // process 6 into VRF red, while the running one stays in the default VRF. The name therefore
    // no longer matches, even though the number does.
    memcpy(fresh->vrf, "red", 4);
    EXPECT_EQ(ospf_router_id_is_change(cfgs(), fresh, 1), -1) << "ospf 6 vrf red does not run";
}

TEST_F(OspfCheckTest, PrefixListGuard) {
    // List A has two users: process 9 as outgoing and process 3 as incoming list. The refusal
    // names process 9, the first one loaded, so one user is reported and not both.
    load_routing(R"({"pls":{"A":{},"B":{}},"ospfs":{"ospf 9":{"out_pl":"A"},"ospf 3":{"in_pl":"A","out_pl":"B"}}})");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "A", &err, 1), 1);
    EXPECT_EQ(text(), "cannot delete 'A', it is used by OSPF '9' as outgoing prefix list");
    // The record is not cleared between these calls and yet compared whole, so this guard replaces
    // earlier text instead of adding to it.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "B", &err, 1), 1);
    EXPECT_EQ(text(), "cannot delete 'B', it is used by OSPF '3' as outgoing prefix list");
    // The last argument selects the wording, not the list: the same OSPF list passed with version
    // 2 is reported as IPv6 OSPF. Version 3 is unknown and gives -1, apart from 0 for unused and 1
    // for used.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_ospfs(ospfs(), "A", &err, 2), 1);
    EXPECT_EQ(text(), "cannot delete 'A', it is used by IPv6 OSPF '9' as outgoing prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_ospfs(ospfs(), "C", &err, 1), 0);
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_ospfs(ospfs(), "A", &err, 3), -1);
}

TEST_F(OspfCheckTest, AreaNamesAndCreate) {
    ZEXobject_error_description_clear(&err);
    // An area name needs both a process number and an area id; with the second part missing the
    // whole name is quoted in the error.
    EXPECT_EQ(ZEXconfig_routing_ospf_areas_create(areas(), "area 1", candidate(), &err), -1);
    EXPECT_EQ(text(), "wrong format: 'area 1'");
    EXPECT_EQ(ZEXconfig_routing_ospf_areas_create(areas(), "area 1 1.2.3", candidate(), &err), -1);
    EXPECT_EQ(text(), "wrong dot decimal format: '1.2.3'");
    std::string json = R"({"ospf_areas":{)";
    for (int i = 0; i < 64; ++i) json += (i ? "," : "") + std::string("\"area 9 0.0.0.") + std::to_string(i) + "\":{}";
    load_routing(json + "}}");
    ZEXobject_error_description_clear(&err);
    // The name itself is well formed, so the refusal can come only from the full list.
    EXPECT_EQ(ZEXconfig_routing_ospf_areas_create(areas(), "area 9 0.0.1.0", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of OSPF areas: 64, delete some first");
    EXPECT_STREQ(ZEXconfig_routing_ospf_area_name_get(&areas()->element[3]), "area 9 0.0.0.3");
    // Setting the name rewrites an element's identity in place, VRF included. Process number 0 is
    // refused further down.
    ASSERT_EQ(ZEXconfig_routing_ospf_area_name_set(&areas()->element[3], "area 9 0.0.0.3 vrf red"), 0);
    EXPECT_STREQ(ZEXconfig_routing_ospf_area_name_get(&areas()->element[3]), "area 9 0.0.0.3 vrf red");
    EXPECT_EQ(ZEXconfig_routing_ospf_area_name_set(&areas()->element[3], "area 0 0.0.0.3"), -1);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The filter joins a process number and a VRF. Of the 64 areas of process 9 only element 3 was
    // just moved to red, so it alone is listed, and each id is followed by a space. The query
    // allocates the buffer and the caller frees it.
    ASSERT_EQ(ZEXconfig_routing_ospf_areas_names_get(candidate(), areas(), "9 red", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "0.0.0.3 ");
    free(buf);
    uint32_t v = 0;
    // A failed parse still writes its output: v becomes 5, the value for which the reverse
    // function has no text and returns null.
    EXPECT_EQ(ZEXconfig_routing_ospf_area_area_type_parse("bogus", &v), -1);
    EXPECT_EQ(v, 5u);
    EXPECT_EQ(ZEXconfig_routing_ospf_area_area_type_stringize(5), nullptr);
}

TEST_F(OspfCheckTest, AreaAttributeRules) {
    load_routing(R"({"ospf_areas":{"area 1 0.0.0.0":{},"area 1 0.0.0.1":{"default_information_originate":true},
        "area 1 0.0.0.2":{"area_type":"totally_nssa"},"area 1 0.0.0.3":{"area_type":"nssa"}}})");
    struct Case {
        const char *area, *key, *value, *text;
    } const cases[] = {
        {"area 1 0.0.0.0", "area_type", "stub", "check : backbone area cannot can be stub"},
        {"area 1 0.0.0.0", "area_type", "totally_nssa", "check : backbone area cannot can be totally nssa"},
        {"area 1 0.0.0.0", "area_type", "normal_or_backbone", nullptr},
        {"area 1 0.0.0.1", "area_type", "stub", nullptr},
        {"area 1 0.0.0.1", "area_type", "totally_nssa",
         "check : only NSSA areas with summary propagation can use NSSA default route"},
        {"area 1 0.0.0.2", "default_information_originate", "false",
         "check : only NSSA areas with summary propagation can use NSSA default route"},
        {"area 1 0.0.0.3", "default_information_originate", "true", nullptr},
        {"area 1 0.0.0.1", "def_route_cost", "0", "check 'OSPF 1': OSPF metric must be in range 1-65535"},
        {"area 1 0.0.0.1", "def_route_cost", "65535", nullptr},
        {"area 1 0.0.0.1", "def_route_metric_type", "type-2", "check 'OSPF 1': only NSSA areas can use default metric type"},
        {"area 1 0.0.0.2", "def_route_metric_type", "type-2",
         "check 'OSPF 1': cannot set OSPF metric type 2, configure 'default-information-originate' first"},
        {"area 1 0.0.0.3", "def_route_metric_type", "type-2", nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(set(area(c.area), c.key, c.value), c.text ? -1 : 0) << c.area << " " << c.key << ": " << text();
        if (c.text) {
            EXPECT_EQ(text(), c.text) << c.area << " " << c.key;
        }
    }
}

// The metric refusal goes behind what the record already holds, and the end
// pointer moves behind it, so a second refusal follows the first.
TEST_F(OspfCheckTest, MetricRefusalIsAppended) {
    load_routing(R"({"ospf_areas":{"area 3 0.0.0.1":{}}})");
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // The shared metric check and the area's own one have the same signature, so both must meet
    // the same expectations.
    struct Case {
        const char *name;
        Check check;
    } const cases[] = {
        {"common", ZEXconfig_routing_common_check_ospf_metric},
        {"def_route_cost", ZEXconfig_check_routing_ospf_area_def_route_cost},
    };
    const std::string message = "check 'OSPF 3': OSPF metric must be in range 1-65535";
    for (const Case &c : cases) {
        ZEXobject_error_description_clear(&err);
        // Stands for text that a caller has put in the record beforehand and that must survive a
        // refusal.
        zex::err::append(&err, "area 0.0.0.1: ");
        // The values just outside 1-65535. The variable has 32 bits so that 65536 reaches the
        // check as such; in 16 bits it would wrap to 0 and test the lower end twice.
        for (uint32_t bad : {0u, 65536u})
            EXPECT_EQ(c.check(candidate(), area("area 3 0.0.0.1"), &bad, sizeof bad, &err), -1) << c.name;
        // Two refusals follow the prefix with nothing between them. If the end pointer stayed
        // behind, the second would land on top of the first.
        EXPECT_EQ(text(), "area 0.0.0.1: " + message + message) << c.name;
        const uint32_t good = 65535;
        // An accepted value neither adds to the record nor clears it.
        EXPECT_EQ(c.check(candidate(), area("area 3 0.0.0.1"), &good, sizeof good, &err), 0) << c.name;
        EXPECT_EQ(text(), "area 0.0.0.1: " + message + message) << c.name;
    }
}

TEST_F(OspfCheckTest, AreaResetRefusedWhileASummaryNamesIt) {
    load_routing(R"({"ospf_areas":{"area 4 0.0.0.1":{},"area 4 0.0.0.2":{},"area 8 0.0.0.1":{}},
        "ospfs":{"ospf 4":{"summaries":{"0.0.0.1 10.0.0.0/8":{}}}}})");
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(area("area 4 0.0.0.1"), candidate(), &err, 2), -1);
    EXPECT_EQ(text(), "Remove all summary-addresses from 0.0.0.1 before remove area");
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(area("area 4 0.0.0.2"), candidate(), &err, 2), 0);
    EXPECT_EQ(area("area 4 0.0.0.2"), nullptr);
    // An area whose process has no instance cannot be reset.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(area("area 8 0.0.0.1"), candidate(), &err, 2), -1);
    // This refusal leaves no text, so a caller has to go by the return value.
    EXPECT_EQ(text(), "");
    int other = 0;
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(&other, candidate(), &err, 2), -1);
    // The instance's reset takes its areas, and is refused by their guards.
    EXPECT_EQ(ZEXconfig_routing_ospf_default(instance("ospf 4"), candidate(), &err), -1);
    EXPECT_EQ(text(), "Remove all summary-addresses from 0.0.0.1 before remove area");
    // Clearing the flags takes the summary out of use without running its reset. With that
    // reference gone, the same instance reset succeeds.
    instance("ospf 4")->summaries.element[0].hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_routing_ospf_default(instance("ospf 4"), candidate(), &err), 0) << text();
    EXPECT_EQ(area("area 4 0.0.0.1"), nullptr);
    EXPECT_NE(area("area 8 0.0.0.1"), nullptr);
}

TEST_F(OspfCheckTest, VrfGuardSeesInstancesAndAreas) {
    // Each VRF has one kind of user: red an instance, blue a mere area whose process is not
    // configured. Either is enough to block the deletion.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{},"blue":{}},"routing":{"ospfs":{"ospf 6 vrf red":{}},
        "ospf_areas":{"area 2 0.0.0.4 vrf blue":{}}}})"),
              0)
        << captured();
    // The search result is used as an index at once, so the name must be one that was loaded
    // above.
    auto vrf = [&](const char *name) {
        return &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, name, candidate(), nullptr)];
    };
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(vrf("red"), candidate(), &err, 0), -1);
    EXPECT_NE(text().find("VRF 'red' is used in OSPF 6"), std::string::npos) << text();
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(vrf("blue"), candidate(), &err, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in OSPF area '0.0.0.4'"), std::string::npos) << text();
}

TEST_F(OspfCheckTest, BgpRedistributionFindsTheEnabledInstanceOfItsVrf) {
    // The BGP instance refers to "ospf 3" without a VRF, and the reference is resolved in its own
    // VRF, red. The enabled process 3 of the default VRF does not satisfy it, and the one in red
    // is still disabled.
    ASSERT_EQ(load(candidate(), std::string(R"({"vrfs":{"red":{}},"routing":{
        "ospf_areas":{"area 3 0.0.0.0 vrf red":{"enable":true},"area 3 0.0.0.0":{"enable":true}},
        "ospfs":{"ospf 3":{"enable":true,)") + kRid + R"(},"ospf 3 vrf red":{}},
        "bgps":{"bgp 65000 vrf red":{"enable":true,"router-id":{"type":2,"value":"10.0.0.9"},
            "neighbors":{"10.9.0.1":{"as":1,"enable":true}},"afs":{"ipv4-unicast":{"redist_ospfs":{"ospf 3":{}}}}}}}})"),
              0)
        << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'BGP 65000': redistribution of a non-existent process 'OSPF 3'");
    ZEXconfig_routing_ospf_t *red = instance("ospf 3 vrf red");
    ASSERT_NE(red, nullptr);
    // Enabling the instance in red is all the reference lacked; the BGP side stays as it was.
    red->enable = 1;
    ASSERT_EQ(set(red, "router-id", "2 10.0.0.3"), 0) << text();
    EXPECT_EQ(check(), 0) << text();
}

TEST_F(OspfCheckTest, VirtualLinkNamesAndCreate) {
    auto *list = ZEXconfig_routing_ospf_vlinks_of(candidate(), 1);
    struct Bad {
        const char *name, *text;
    } const bad[] = {
        {"virtual-link 1 0.0.0.1 1.1.1.1", "wrong format: 'virtual-link 1 0.0.0.1 1.1.1.1'\n"},
        {"virtual-link 1 0.0.0.1 1.1.1 -1", "wrong network format: '1.1.1'"},
        {"virtual-link 1 x 1.1.1.1 -1", "wrong network format: 'x'"},
        {"virtual-link 1 0.0.0.1 0.0.0.0 -1", "Router ID is not valid"},
        {"virtual-link 1 0.0.0.0 1.1.1.1 -1", "Virtual link cannot be created in backbone area"},
        {"virtual-link 0 0.0.0.1 1.1.1.1 -1", "wrong ospf id '0'"},
    };
    for (const Bad &b : bad) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_routing_ospf_vlinks_create(list, b.name, candidate(), &err), -1) << b.name;
        EXPECT_EQ(text(), b.text) << b.name;
    }
    ZEXconfig_routing_ospf_vlink_t &v = list->element[0];
    // Setting a name works on a slot that no create has taken, so the parser can be tried without
    // filling the list.
    ASSERT_EQ(ZEXconfig_routing_ospf_vlink_name_set(&v, "virtual-link 3 0.0.0.1 1.1.1.1 -1 vrf red"), 0);
    EXPECT_STREQ(ZEXconfig_routing_ospf_vlink_name_get(&v), "virtual-link 3 0.0.0.1 1.1.1.1 -1 vrf red");
    // The instance number runs from -1 to 65535; 65536 and -2 lie just outside.
    EXPECT_EQ(ZEXconfig_routing_ospf_vlink_name_set(&v, "virtual-link 3 0.0.0.1 1.1.1.1 65536"), -1);
    EXPECT_EQ(ZEXconfig_routing_ospf_vlink_name_set(&v, "virtual-link 3 0.0.0.1 1.1.1.1 -2"), -1);
    ASSERT_EQ(ZEXconfig_routing_ospf_vlink_name_set(&v, "virtual-link 3 0.0.0.1 1.1.1.1 65535"), 0);
    EXPECT_EQ(v.instance, 65535);
    // Marks all 1024 slots as in use directly instead of creating that many links. The name that
    // follows is valid, so the refusal shows the limit itself.
    for (int i = 0; i < 1024; ++i) list->element[i].hdr.obj_flags |= ZEXobject_flag_active;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ospf_vlinks_create(list, "virtual-link 1 0.0.0.1 1.1.1.1 -1", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of virtual links: 1024, delete some first");
}

TEST_F(OspfCheckTest, VirtualLinkAuthentication) {
    load_routing(R"({"key-chains":{"empty":{},"full":{"md5-keys":{"key 1":{}}}},
        "ospf_vlinks":{"virtual-link 1 0.0.0.1 1.1.1.1 -1":{},"virtual-link 1 0.0.0.1 2.2.2.2 -1":{"authentication-algorithm":"md5","authentication-key-chain":"full"}}})");
    auto *list = ZEXconfig_routing_ospf_vlinks_of(candidate(), 1);
    // Slots are filled in load order: a is the link without authentication, b the one that uses
    // md5 with the chain "full".
    ZEXconfig_routing_ospf_vlink_t *a = &list->element[0], *b = &list->element[1];
    // Each algorithm wants its secret configured first: md5 a key chain, cleartext a key. Link a
    // has neither.
    EXPECT_EQ(set(a, "authentication-algorithm", "md5"), -1);
    EXPECT_EQ(text(), "check 'authentication key-chain': not configured");
    EXPECT_EQ(set(a, "authentication-algorithm", "cleartext"), -1);
    EXPECT_EQ(text(), "check 'authentication key': not configured");
    EXPECT_EQ(set(a, "authentication-key-chain", "none"), -1);
    EXPECT_EQ(text(), "check 'key chain': specified key chain 'none' does not exist");
    // It is not enough for a chain to exist; it must hold at least one key.
    EXPECT_EQ(set(a, "authentication-key-chain", "empty"), -1);
    EXPECT_EQ(text(), "check 'key chain': not configured keys for key chain empty");
    // A null value of size 0 stands for removing the attribute. Link b still uses md5, so its
    // chain may not be taken away.
    EXPECT_EQ(ZEXconfig_check_routing_ospf_vlink_key_chain(candidate(), b, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check 'key chain': unset 'authentication algorithm md5' first");
    // The key chain's deletion guard names the link's process.
    const int full = ZEXconfig_routing_key_chains_search(&routing()->key_chains, "full", candidate());
    ASSERT_GE(full, 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&routing()->key_chains.element[full], candidate(), &err, 0), -1);
    EXPECT_NE(text().find("OSPF 1"), std::string::npos) << text();
}

TEST_F(OspfCheckTest, VirtualLinksNeedTwoAreasAndGoWithTheirArea) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0);
    // Process 1 has two enabled areas in the default VRF, which is what the enabled link needs.
    // The area and the link in VRF red carry the same process number and serve to show what is
    // left alone.
    load_routing(std::string(R"({"ospf_areas":{"area 1 0.0.0.0":{"enable":true},"area 1 0.0.0.1":{"enable":true},
        "area 1 0.0.0.2 vrf red":{"enable":true}},
        "ospfs":{"ospf 1":{"enable":true,)") + kRid + R"(}},
        "ospf_vlinks":{"virtual-link 1 0.0.0.1 1.1.1.1 -1":{"enable":true},"virtual-link 1 0.0.0.2 1.1.1.1 -1 vrf red":{}}})");
    EXPECT_EQ(check(), 0) << text();
    // Disabling the backbone would leave one area while a link runs through the other.
    ZEXobject_error_description_clear(&err);
    // A null value again means going back to the default, which for this attribute is disabled.
    EXPECT_EQ(ZEXconfig_check_routing_ospf_area_enable(candidate(), area("area 1 0.0.0.0"), nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "'area 0.0.0.0' of process 'OSPF 1' is need for virtual links");
    // Disabling the transit area passes the guard.
    EXPECT_EQ(ZEXconfig_check_routing_ospf_area_enable(candidate(), area("area 1 0.0.0.1"), nullptr, 0, &err), 0) << text();
    ZEXconfig_routing_ospf_area_t *transit = area("area 1 0.0.0.1");
    ASSERT_NE(transit, nullptr);
    // Deleting the transit area takes its links of every VRF.
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(transit, candidate(), &err, 2), 0) << text();
    auto *vlinks = ZEXconfig_routing_ospf_vlinks_of(candidate(), 1);
    EXPECT_EQ(ZEXconfig_routing_ospf_vlinks_search(vlinks, "virtual-link 1 0.0.0.1 1.1.1.1 -1", candidate()), -1);
    // The link through the other area stays in slot 1: removing the link in slot 0 does not shift
    // its neighbours.
    EXPECT_EQ(ZEXconfig_routing_ospf_vlinks_search(vlinks, "virtual-link 1 0.0.0.2 1.1.1.1 -1 vrf red", candidate()), 1);
    ZEXobject_error_description_clear(&err);
    ZEXconfig_vrf_t *red = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr)];
    // The area in red would block the deletion too. With it out of use, the link is the one
    // remaining user, so the guard has to find that.
    area("area 1 0.0.0.2 vrf red")->hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(red, candidate(), &err, 0), -1);
    EXPECT_NE(text().find("VRF 'red' is used in OSPF vlink 'virtual-link 1 0.0.0.2 1.1.1.1 -1 vrf red'"), std::string::npos) << text();
}

TEST_F(OspfCheckTest, AnEnabledLinkOfASingleAreaProcessFails) {
    // The link runs through the process's only area, so there is no second area to join to it.
    load_routing(std::string(R"({"ospf_areas":{"area 2 0.0.0.1":{"enable":true}},
        "ospfs":{"ospf 2":{"enable":true,)") + kRid + R"(}},
        "ospf_vlinks":{"virtual-link 2 0.0.0.1 1.1.1.1 -1":{"enable":true}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "Virtual link cannot be created on single area OSPF process");
    // The rule looks at enabled links: the link stays configured, but once disabled it no longer
    // asks for a second area.
    ZEXconfig_routing_ospf_vlinks_of(candidate(), 1)->element[0].enable = 0;
    EXPECT_EQ(check(), 0) << text();
}

}  // namespace
