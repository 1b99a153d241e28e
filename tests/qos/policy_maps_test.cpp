// Policy maps: created with their default class, reset with their classes
// unless an interface, an enabled tunnel or an enabled bridge names them.
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.hpp"

namespace {

using zex::test::QosTest;

class PolicyMapTest : public QosTest {
protected:
    // Two policy maps share the class map "voice", so the tests can tell whether a reset removes
    // classes by policy map or by class map.
    void SetUp() override {
        QosTest::SetUp();
        given(R"({"qos": {"class-maps": {"voice": {"dscps": {"dscp 46": {}}}, "data": {"dscps": {"dscp 10": {}}}},
                          "policy-maps": {"P": {}, "other": {}},
                          "classes": {"P voice": {}, "P data": {}, "other voice": {}}}})");
    }
    // Resets one policy map by name. The name has to exist, since policy_map() gives null for a
    // missing one and that null would go into the call.
    int reset(const char *name) {
        clear();
        return ZEXconfig_qos_policy_map_default(policy_map(name), root(), &err, 2);
    }
};

TEST_F(PolicyMapTest, CreatingAPolicyMapCreatesItsDefaultClass) {
    clear();
    // Returns the slot of the new policy map, or -1 with the reason in err. The default class is
    // added to the class list in the same call, under the name of the policy map followed by
    // "class-default".
    const int i = ZEXconfig_qos_policy_maps_create(&qos()->policy_maps, "new", root(), &err);
    ASSERT_GE(i, 0) << text();
    EXPECT_NE(klass("new class-default"), nullptr);
    const ZEXconfig_qos_policy_map_t &pm = qos()->policy_maps.element[i];
    EXPECT_EQ(pm.shape_average.burst, 128000u);
    EXPECT_EQ(pm.police.violate.action, 1u);
    EXPECT_EQ(pm.default_class_set.dscp, ZEXCONFIG_QOS_UNSET);
}

// A file may give a policy map's default class before the policy map
// exists; a second file that creates the policy map then finds it there and
// makes no second one, which a save would write under the same key.
TEST_F(PolicyMapTest, APolicyMapTakesTheDefaultClassAlreadyThere) {
    // At this point the class stands alone, without a policy map of its name. Its fair-queue of 3
    // marks it, so that a class created later with initial values could be told apart.
    given(R"({"qos": {"classes": {"new class-default": {"fair-queue": 3}}}})");
    given(R"({"qos": {"policy-maps": {"new": {}}}})");
    int defaults = 0;
    // Counts over the whole list, because a lookup by name gives one class and would not show a
    // second with the same name.
    for (const auto &c : qos()->classes.element)
        defaults += (c.hdr.obj_flags & ZEXobject_flag_active) && !strcmp(ZEXconfig_qos_class_name_get(&c), "new class-default");
    EXPECT_EQ(defaults, 1);
    ASSERT_NE(klass("new class-default"), nullptr);
    EXPECT_EQ(klass("new class-default")->fair_queue, 3u);
    // Saving, loading into an empty candidate and saving again has to give the same text, which it
    // would not if the default class were lost or changed on the way.
    const std::string saved = saved_qos();
    zex::test::reset_root(candidate());
    given(R"({"qos":)" + saved + "}");
    EXPECT_EQ(saved_qos(), saved);
}

TEST_F(PolicyMapTest, FullListsRefuseANewPolicyMap) {
    // Sets only the active flag, which is enough to make the class list count as full.
    for (auto &c : qos()->classes.element) c.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_qos_policy_maps_create(&qos()->policy_maps, "new", root(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of classes: 3072, delete some first");
    // P and other hold slots 0 and 1, so slot 2 is where the new policy map would go. It stays
    // free because room for the default class is a condition for creating the policy map.
    EXPECT_FALSE(qos()->policy_maps.element[2].hdr.obj_flags & ZEXobject_flag_active) << "no slot is taken";
    // With both lists full the message is the one about policy maps, so that limit is looked at
    // before the one on classes.
    for (auto &pm : qos()->policy_maps.element) pm.hdr.obj_flags |= ZEXobject_flag_active;
    clear();
    EXPECT_EQ(ZEXconfig_qos_policy_maps_create(&qos()->policy_maps, "new", root(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of policy maps: 1024, delete some first");
}

TEST_F(PolicyMapTest, ThePolicyMapOfAnInterfaceCannotBeReset) {
    // The expected names differ in form: a port is given in full, while the port-channel
    // subinterface and the bridge appear as 'po 1.5' and 'br 4'.
    struct Row {
        const char *config;
        const char *message;
    } rows[] = {
        {R"({"interfaces": {"ports": {"gigabitethernet 1/0/3": {"qos": {"policy-input": "P"}}}}})",
         "Policy-map 'P', is binded to interface 'gigabitethernet 1/0/3'"},
        {R"({"interfaces": {"trunks": {"port-channel 1": {}}, "subs": {"port-channel 1.5": {"qos": {"policy-output": "P"}}}}})",
         "Policy-map 'P', is binded to interface 'po 1.5'"},
        {R"({"tunnels": {"gres": {"gre 1": {"enable": true, "qos": {"policy-output": "P"}}}}})", "Policy-map 'P', is binded to tunnel 'gre 1'"},
        {R"({"bridges": {"bridge 4": {"enable": true, "qos": {"policy-input": "P"}}}})", "Policy-map 'P', is binded to interface 'br 4'"},
    };
    for (const Row &r : rows) {
        // Starts each row afresh, since a binding left by an earlier row would be reported in
        // place of the one the row adds.
        SetUp();
        given(r.config);
        EXPECT_EQ(reset("P"), -1) << r.config;
        EXPECT_STREQ(text(), r.message);
        // A refused reset has to leave the policy map and its classes whole, so the binding is
        // looked for before anything is removed.
        EXPECT_NE(policy_map("P"), nullptr);
        EXPECT_NE(klass("P voice"), nullptr);
    }
}

TEST_F(PolicyMapTest, DisabledTunnelsAndBridgesDoNotHoldAPolicyMap) {
    // The same bindings as in the table above but without "enable", which is the one difference
    // that lets the reset through.
    given(R"({"tunnels": {"gres": {"gre 1": {"qos": {"policy-output": "P"}}}},
              "bridges": {"bridge 4": {"qos": {"policy-input": "P"}}}})");
    ASSERT_EQ(reset("P"), 0) << text();
    EXPECT_EQ(policy_map("P"), nullptr);
    EXPECT_EQ(klass("P voice"), nullptr);
    EXPECT_EQ(klass("P data"), nullptr);
    EXPECT_EQ(klass("P class-default"), nullptr);
    EXPECT_NE(klass("other voice"), nullptr) << "another policy map's class of the same name stays";
    EXPECT_NE(klass("other class-default"), nullptr);
}

TEST_F(PolicyMapTest, TheListResetStopsAtTheFirstBoundPolicyMap) {
    given(R"({"interfaces": {"ports": {"gigabitethernet 1/0/3": {"qos": {"policy-input": "other"}}}}})");
    // P comes first in the list and is gone by the time "other" is refused. The reset works slot
    // by slot and does not bring back what it has already removed.
    EXPECT_EQ(ZEXconfig_qos_policy_maps_default(&qos()->policy_maps, root(), &err, 2), -1);
    EXPECT_EQ(policy_map("P"), nullptr);
    EXPECT_NE(policy_map("other"), nullptr);
}

}  // namespace
