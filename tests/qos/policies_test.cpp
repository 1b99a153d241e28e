// Service policies of interfaces: the policy tree with its loop, depth and
// class-map rules, the output policy's bandwidth distribution and shapers,
// and the dynamic policy's direction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::cat;
using zex::test::QosTest;

// Policy maps with classes: {policy, class, service-policy, extra class JSON}.
struct Cls {
    // Joined with name by a space to make the key of the class, so policy "P" and name "voice"
    // give "P voice".
    const char *policy;
    const char *name;
    // The policy map put below this class as its service-policy, or null for a class that is a
    // leaf of the tree.
    const char *nested;
    // Raw JSON members without surrounding braces, pasted into the body of the class, or null for
    // none.
    const char *extra;
};
// Gives the "qos" member alone, without the outer braces, so callers wrap it in "{" and "}" and
// may add other members beside it. A given policy_maps takes the place of the collected list as a
// whole, so it has to name the nested policy maps too.
std::string policies(const std::vector<Cls> &classes, const char *policy_maps = nullptr) {
    std::string maps, pms, cls;
    std::vector<std::string> seen_pm, seen_cm;
    // True the first time a name is seen and false afterwards. A policy map or class map named by
    // several rows would otherwise appear as a repeated key in its JSON object.
    auto once = [](std::vector<std::string> &seen, const std::string &v) {
        for (const auto &s : seen)
            if (s == v) return false;
        seen.push_back(v);
        return true;
    };
    for (const Cls &c : classes) {
        if (once(seen_pm, c.policy)) pms += cat(pms.empty() ? "" : ",", "\"", c.policy, "\": {}");
        // A nested policy map is created even if no row gives it a class, as with P4 in the chain
        // of four that passes.
        if (c.nested && once(seen_pm, c.nested)) pms += cat(pms.empty() ? "" : ",", "\"", c.nested, "\": {}");
        // The class map gets one DSCP match because a class map without a match is refused for an
        // input policy, and that message would hide the one a row is after.
        if (once(seen_cm, c.name)) maps += cat(maps.empty() ? "" : ",", "\"", c.name, "\": {\"dscps\": {\"dscp 1\": {}}}");
        // A nested "Q" with the extra "offset": 20 gives the body "service-policy": "Q","offset":
        // 20. With both null the body is empty and the class becomes {}.
        std::string body = c.nested ? cat("\"service-policy\": \"", c.nested, "\"") : "";
        if (c.extra) body += cat(body.empty() ? "" : ",", c.extra);
        cls += cat(cls.empty() ? "" : ",", "\"", c.policy, " ", c.name, "\": {", body, "}");
    }
    return cat(R"("qos": {"class-maps": {)", maps, R"(}, "policy-maps": {)", policy_maps ? policy_maps : pms.c_str(),
               R"(}, "classes": {)", cls, "}}");
}

class PolicyTest : public QosTest {
protected:
    // Runs the check for the policy name on the interface without storing the name there, so one
    // test can try several names in a row. The text is cleared first, which lets text() show the
    // message of this call alone. The size counts the terminating zero, so "P" is passed with size
    // 2.
    int input(const char *policy, const char *iface = "gigabitethernet 1/0/1") {
        clear();
        return ZEXconfig_check_interfaces_qos_policy_input(root(), iface_qos(iface), policy, static_cast<uint32_t>(strlen(policy) + 1), &err);
    }
    // The same call for the output direction, which adds the bandwidth rules to the rules of the
    // tree.
    int output(const char *policy, const char *iface = "gigabitethernet 1/0/1") {
        clear();
        return ZEXconfig_check_interfaces_qos_policy_output(root(), iface_qos(iface), policy, static_cast<uint32_t>(strlen(policy) + 1), &err);
    }
};

TEST_F(PolicyTest, ThePolicyTreeRefusesLoopsAndDepth) {
    struct Row {
        std::vector<Cls> classes;
        // An empty message marks a row that has to pass. The loop below derives the expected
        // return value from it.
        const char *message;
    };
    // The third row has no cycle, yet it is refused: Q is reached from P directly and again
    // through R, and meeting a policy map on two different paths counts as a loop. The fourth row
    // passes, since both uses of Q are in classes of the same policy map. For the depth, the chain
    // P, P2, P3, P4 passes and one more level, P5, is refused.
    const Row rows[] = {
        {{{"P", "voice", "P", nullptr}}, "check 'service-policy': policy map 'P' it includes a loop"},
        {{{"P", "voice", "Q", nullptr}, {"Q", "data", "P", nullptr}}, "check 'service-policy': policy map 'P' it includes a loop"},
        {{{"P", "a", "Q", nullptr}, {"P", "b", "R", nullptr}, {"R", "c", "Q", nullptr}},
         "check 'service-policy': policy map 'P' it includes a loop"},
        {{{"P", "a", "Q", nullptr}, {"P", "b", "Q", nullptr}}, ""},
        {{{"P", "a", "P2", nullptr}, {"P2", "a", "P3", nullptr}, {"P3", "a", "P4", nullptr}}, ""},
        {{{"P", "a", "P2", nullptr}, {"P2", "a", "P3", nullptr}, {"P3", "a", "P4", nullptr}, {"P4", "a", "P5", nullptr}},
         "check 'service-policy': policy tree depth exceeds 5"},
    };
    for (const Row &r : rows) {
        // Loading adds to what the candidate holds, so without the reset the classes of earlier
        // rows would stay in the tree of P and change the result.
        zex::test::reset_root(candidate());
        given("{" + policies(r.classes) + "}");
        EXPECT_EQ(input("P"), r.message[0] ? -1 : 0) << r.message;
        EXPECT_STREQ(text(), r.message);
    }
}

TEST_F(PolicyTest, AnInputPolicysClassesNeedClassMapsThatMatch) {
    // The class map "empty" exists but matches nothing, which is what refuses P. A single protocol
    // match is enough for N.
    given(R"({"qos": {"class-maps": {"empty": {}, "nhrp": {"match-protocol-nhrp": true}}, "policy-maps": {"P": {}, "N": {}},
                      "classes": {"P empty": {}, "N nhrp": {}}}})");
    EXPECT_EQ(input("P"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': to the class map of the 'empty' must bind access-group, application, dscp, mpls "
                         "experimental, protocol nhrp or url");
    EXPECT_EQ(input("N"), 0) << text();
    EXPECT_EQ(input("missing"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': policy map 'missing' does not exist");
    // N was accepted just above on this same interface, so the refusal that follows comes from the
    // dynamic direction alone.
    iface_qos("gigabitethernet 1/0/1")->dynamic_policy_direction = 2;
    EXPECT_EQ(input("N"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': input policy can not be set while dynamic policy is specified");
}

TEST_F(PolicyTest, SubscriberControlOnTheInterfaceOrItsBridgeRefusesPolicies) {
    // The subinterface is a member of bridge 4 through its bridge-group. The bridge and
    // gigabitethernet 1/0/2 have IP settings, which is where the name of the subscriber object
    // group is kept, and at this point no such name is set.
    given(R"({"qos": {"class-maps": {"m": {"dscps": {"dscp 1": {}}}}, "policy-maps": {"N": {}}, "classes": {"N m": {}}},
              "object-group": {"networks": {"subs": {}}},
              "bridges": {"bridge 4": {"enable": true}},
              "interfaces": {"subs": {"gigabitethernet 1/0/5.10": {"bridge-group": 4}}},
              "ip-interfaces": {"ifaces": {"bridge 4": {}, "gigabitethernet 1/0/5.10": {}, "gigabitethernet 1/0/2": {}}}})");
    ZEXconfig_root_t *r = candidate();
    // The found index goes straight into the list, so the name has to be one of the three listed
    // under ip-interfaces above.
    auto ip = [&](const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        return r->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d)];
    };
    // Bridge 4 answers 0 as long as no object group is named, which ties the -1 further down to
    // the name written next.
    EXPECT_EQ(bras_check_bridge_subscriber(r, 4), 0);
    snprintf(ip("bridge 4")->bras_object_group_name, 32, "subs");
    // The bridge query, by its own name, over bridge numbers in and out of the list.
    const struct {
        uint32_t bridge;
        int answer;
    } bridges[] = {{4, -1}, {0xFFFFFFFFu, 0}, {0, 0}, {501, 0}};
    for (const auto &b : bridges) EXPECT_EQ(bras_check_bridge_subscriber(r, b.bridge), b.answer) << b.bridge;
    // The subinterface has no subscriber control of its own. The check gets from its bridge-group
    // to bridge 4 and finds the object group there.
    EXPECT_EQ(input("N", "gigabitethernet 1/0/5.10"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': input policy can not be set on subinterface while service-subscriber-control is "
                         "specified on bridge 4");
    // Here the control is on the interface itself, so the message names no bridge.
    snprintf(ip("gigabitethernet 1/0/2")->bras_object_group_name, 32, "subs");
    EXPECT_EQ(output("N", "gigabitethernet 1/0/2"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': output policy can not be set while service-subscriber-control is specified");
    EXPECT_EQ(input("N", "gigabitethernet 1/0/3"), 0) << "an interface without IP settings passes";
    // A bridge number outside the bridge list names no bridge, and no subscriber control.
    ip("bridge 4")->bras_object_group_name[0] = 0;
    const ZEXconfig_iface_desc_t sub = zex::test::desc_of("gigabitethernet 1/0/5.10");
    // The number is written into the field directly, so 9999 reaches the check without passing
    // through the loader.
    r->interfaces.subs.element[ZEXconfig_interfaces_get_sub_idx(&sub, &r->interfaces.subs)].bridge_group = 9999;
    EXPECT_EQ(input("N", "gigabitethernet 1/0/5.10"), 0) << text();
}

TEST_F(PolicyTest, TheOutputPolicysBandwidthsFitTheirParents) {
    struct Row {
        std::vector<Cls> classes;
        // Replaces the list that policies() would collect, because these rows need shapers and
        // auto-distribution on the policy maps themselves.
        const char *policy_maps;
        const char *message;
    };
    // Sums may reach the parent but not pass it: 6000 + 5000 = 11000 is refused under a shaper of
    // 10000, while 6000 + 4000 = 10000 fits. In percent, 60 + 50 = 110 is refused in the same way.
    // With auto-distribution, a class that takes 9000 of 9000 leaves nothing for the others, while
    // 3000 of 9000 leaves 6000 to share out. An offset may be set in two sibling classes, but not
    // in a class and in a class of the policy map below it.
    const Row rows[] = {
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 6000})"}, {"P", "b", nullptr, R"("average": {"bandwidth": 5000})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}})", "check 'service-policy P': bandwidth value is greater than parent bandwidth"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 6000})"}, {"P", "b", nullptr, R"("average": {"bandwidth": 4000})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}})", ""},
        {{{"P", "a", nullptr, R"("average": {"bandwidth-percent": 60})"}, {"P", "b", nullptr, R"("average": {"bandwidth-percent": 50})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}})", "check 'policy-map P': shape average percent is greater than 100 percent"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth-percent": 50}, "peak": {"bandwidth-percent": 40})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}})", "check 'policy-map P': shape peak percent is lower than shape average percent"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 5000}, "peak": {"bandwidth": 20000})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}})", "check 'class a': peak bandwidth value is greater than parent bandwidth"},
        {{{"P", "a", nullptr, nullptr}}, R"("P": {"auto-distribution": true})",
         "check 'auto-distribution': cannot distribute bandwidth between classes for policy 'P' - shape average not configured"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 9000})"}, {"P", "b", nullptr, nullptr}},
         R"("P": {"auto-distribution": true, "shape-average": {"bandwidth": 9000}})",
         "check 'auto-distribution': cannot distribute bandwidth between classes for policy 'P' - bandwidth too small"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 3000})"}, {"P", "b", "Q", nullptr}, {"P", "c", nullptr, nullptr},
          {"Q", "d", nullptr, nullptr}},
         R"("P": {"auto-distribution": true, "shape-average": {"bandwidth": 9000}}, "Q": {})", ""},
        {{{"P", "a", nullptr, nullptr}}, R"("P": {"shape-average": {"bandwidth": 2000000}})",
         "check 'shape': policy 'P' the bandwidth value of 2000000kbps exceeds the maximum speed of 1000000kbps for the interface "
         "'gigabitethernet 1/0/1'"},
        {{{"P", "a", "Q", R"("offset": 20)"}, {"Q", "b", nullptr, R"("offset": 10)"}}, R"("P": {}, "Q": {})",
         "check 'class b': account user-defined can not be set in parent and child classes at the same time"},
        {{{"P", "a", nullptr, R"("offset": 20)"}, {"P", "b", nullptr, R"("offset": 10)"}}, R"("P": {})", ""},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 1000})"}, {"P", "b", "Q", R"("average": {"bandwidth-percent": 90})"},
          {"Q", "c", nullptr, R"("average": {"bandwidth": 9000})"}},
         R"("P": {"shape-average": {"bandwidth": 10000}}, "Q": {})", "check 'service-policy': shaper value is greater than parent shaper"},
        {{{"P", "a", nullptr, R"("average": {"bandwidth": 3000}, "peak": {"bandwidth": 2000})"}}, R"("P": {})",
         "check 'service-policy': for the class 'a' shape peak value must be greater than average value"},
    };
    for (const Row &r : rows) {
        zex::test::reset_root(candidate());
        given("{" + policies(r.classes, r.policy_maps) + "}");
        // Takes a byte copy of the whole QoS node before the check. Rows with percentages or
        // auto-distribution make the check work out bandwidths, and none of those results may end
        // up in the candidate, whether the policy is accepted or refused.
        const std::vector<uint8_t> before(reinterpret_cast<uint8_t *>(qos()), reinterpret_cast<uint8_t *>(qos()) + sizeof(ZEXconfig_qos_t));
        EXPECT_EQ(output("P"), r.message[0] ? -1 : 0) << r.message;
        EXPECT_STREQ(text(), r.message);
        EXPECT_TRUE(!memcmp(before.data(), qos(), sizeof(ZEXconfig_qos_t))) << "the configuration stays as it was";
    }
}

TEST_F(PolicyTest, AValidatedOutputPolicyAboveTheInterfacesSpeedIsRefusedWithItsText) {
    // The policy map has no shaper, so the speed of the port is the parent of its classes. The
    // explicit class-default counts as well: 600000 + 500000 = 1100000 kbps, above the 1000000
    // kbps of a gigabit port, though each class alone would fit.
    given(R"({"qos": {"class-maps": {"m": {"dscps": {"dscp 1": {}}}}, "policy-maps": {"big": {}},
                      "classes": {"big m": {"average": {"bandwidth": 600000}}, "big class-default": {"average": {"bandwidth": 500000}}}},
              "interfaces": {"ports": {"gigabitethernet 1/0/5": {"qos": {"enable": true, "policy-output": "big"}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'service-policy big': bandwidth value is greater than parent bandwidth");
}

TEST_F(PolicyTest, DynamicDirectionsCollideWithSetDirectionsElsewhere) {
    // Port 1/0/3 already has direction "all" but is shut down. The first call below succeeds,
    // which shows that a port that is shut down does not block the others.
    given(R"({"tunnels": {"gres": {"gre 1": {"enable": true}}}, "bridges": {"bridge 4": {}},
              "interfaces": {"ports": {"gigabitethernet 1/0/3": {"shutdown": true, "qos": {"dynamic-policy-direction": "all"}}}}})");
    // Sets the value through its configuration name, so the check of the field runs. The direct
    // writes to dynamic_policy_direction in this test go past that check and only prepare the
    // other interfaces.
    auto direction = [&](const char *iface, const char *value) { return set(iface_qos(iface), "dynamic-policy-direction", value); };
    // A value of 0 on another port does not collide with "downstream" here, but the same value on
    // gre 1 collides with "upstream" below.
    iface_qos("gigabitethernet 1/0/2")->dynamic_policy_direction = 0;
    EXPECT_EQ(direction("gigabitethernet 1/0/1", "downstream"), 0) << text();
    iface_qos("gre 1")->dynamic_policy_direction = 0;
    // Port 1/0/2 is moved to 3, which does not collide, so gre 1 is the one interface left for the
    // message to name.
    iface_qos("gigabitethernet 1/0/2")->dynamic_policy_direction = 3;
    EXPECT_EQ(direction("gigabitethernet 1/0/1", "upstream"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': dynamic policy is already set on gre 1");
    iface_qos("gre 1")->dynamic_policy_direction = 3;
    // Bridge numbers start at 1 and slots at 0, so bridge 4 is element 3.
    ZEXconfig_interfaces_qos_of(candidate()->bridges.element[3].qos)->dynamic_policy_direction = 1;
    // Port 1/0/1 still holds "downstream" from the first call, and its own earlier value does not
    // stand in the way of the new one.
    EXPECT_EQ(direction("gigabitethernet 1/0/1", "all"), 0) << "a disabled bridge takes no part";
    candidate()->bridges.element[3].enable = 1;
    EXPECT_EQ(direction("gigabitethernet 1/0/1", "all"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': dynamic policy is already set on bridge 4");

    // From here on the refusals come from the settings of the port itself and not from other
    // interfaces.
    ZEXconfig_interfaces_qos_t *q = iface_qos("gigabitethernet 1/0/5");
    q->enable = 1;
    EXPECT_EQ(direction("gigabitethernet 1/0/5", "upstream"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': dynamic policy can not be set while QoS is enabled");
    // QoS has to be off again, or its message would come up in place of the one about the policy.
    q->enable = 0;
    snprintf(q->policy_input, sizeof q->policy_input, "P");
    EXPECT_EQ(direction("gigabitethernet 1/0/5", "upstream"), -1);
    EXPECT_STREQ(text(), "check 'service-policy': dynamic policy can not be set while input/output policy is specified");
}

}  // namespace
