// What a validation asks of every bridge member, answered from the indexes
// of its read-only scope, is what the walks answer: the first static route
// through an interface (several through one, on several units, beside routes
// through next hops), the Q-in-Q child of a sub-interface, and the bridge
// group check of sub-interfaces and Q-in-Q interfaces of ports and
// port-channels with its refusals.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "zexconfig/routing_core.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

class BridgeMemberAnswersTest : public zex::test::SubsTest {
protected:
    void SetUp() override {
        SubsTest::SetUp();
        ASSERT_EQ(load(candidate(), R"({"interfaces":{"ports":{"gigabitethernet 2/0/1":{"port-mode":"routerport"}}}})"), 0) << captured();
        ASSERT_NE(trunk("port-channel 1"), nullptr);
        for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/2.10", "gigabitethernet 2/0/1.10",
                              "gigabitethernet 2/0/1.11", "port-channel 1.10", "port-channel 1.11"})
            ASSERT_NE(sub(n), nullptr) << n;
        for (const char *n : {"gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/1.11.6", "gigabitethernet 2/0/1.10.7", "port-channel 1.11.20",
                              "port-channel 1.10.21"})
            ASSERT_NE(qinq(n), nullptr) << n;
        ASSERT_EQ(load(candidate(), R"({"bridges":{"bridge 1":{"enable":true},"bridge 2":{"enable":true},"bridge 3":{"bypass-mode":true}},
            "routing":{"static_routes":{
              "u0 10.0.0.0/8 0 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.1"}},
              "u0 10.1.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1.10"}},
              "u0 10.2.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1.10"}},
              "u1 10.3.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1.10"}},
              "u1 10.4.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 2/0/1.10"}},
              "u2 10.5.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 2/0/1.11"}},
              "u1 10.6.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"port-channel 1.10"}},
              "u2 10.6.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"port-channel 1.10"}},
              "u0 10.7.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1.11.5"}},
              "u0 10.8.0.0/16 0 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.2"}}}}})"),
                  0)
            << captured();
    }
    ZEXconfig_routing_static_routes_t &routes() { return candidate()->routing.static_routes; }
    // Every interface of the fixture and some that are not there.
    static std::vector<std::string> names() {
        return {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11",   "gigabitethernet 1/0/2.10",   "gigabitethernet 2/0/1.10",
                "gigabitethernet 2/0/1.11", "port-channel 1.10",          "port-channel 1.11",          "gigabitethernet 1/0/1.11.5",
                "gigabitethernet 1/0/1.11.6", "gigabitethernet 2/0/1.10.7", "port-channel 1.11.20",     "port-channel 1.10.21",
                "gigabitethernet 1/0/3.10", "gigabitethernet 1/0/1",      "port-channel 1",             "gigabitethernet 2/0/1.12"};
    }
    // The slot of the first route through each interface, and whether each
    // sub-interface has a Q-in-Q child (and which), one line each.
    std::string answers() {
        std::string out;
        for (const std::string &n : names()) {
            const ZEXconfig_iface_desc_t d = desc_of(n.c_str());
            out += n + ": route " + std::to_string(ZEXconfig_routing_static_route_search_by_iface_desc(&routes(), &d));
            ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
            const int c = ZEXconfig_sub_interface_have_qinq_child(&d, &qinqs(), &child);
            out += ", child " + std::to_string(c) + (c == 1 ? std::string(" ") + ZEXconfig_iface_stringize_desc_static(&child, 0) : "");
            out += "\n";
        }
        return out;
    }
    // The bridge group check of every member over groups 1 to 4, as
    // "name group: rc text" lines.
    std::string bridge_checks() {
        std::string out;
        for (const std::string &n : names()) {
            const ZEXconfig_iface_desc_t d = desc_of(n.c_str());
            void *node = nullptr;
            ZEXobject_check_fn fn = nullptr;
            if (const int i = ZEXconfig_interfaces_subs_search_sub_by_desc(&subs(), &d); i >= 0) {
                node = &subs().element[i];
                fn = ZEXconfig_check_interfaces_sub_bridge_group;
            } else {
                for (uint32_t q = 0; q < ZEXCONFIG_INTERFACES_QINQ_CNT && !node; ++q)
                    if (qinqs().element[q] && (qinqs().element[q]->hdr.obj_flags & ZEXobject_flag_active) &&
                        !ZEXconfig_iface_desc_cmp(&qinqs().element[q]->iface, &d))
                        node = qinqs().element[q];
                fn = ZEXconfig_check_interfaces_qinq_bridge_group;
            }
            if (!node) continue;
            for (uint32_t g = 1; g <= 4; ++g) {
                ZEXobject_error_description err{};
                const int rc = fn(candidate(), node, &g, 4, &err);
                out += n + " " + std::to_string(g) + ": " + std::to_string(rc) + " " + err.text + "\n";
            }
        }
        return out;
    }
    // The answers without a scope (the walks), then inside a validation's
    // scope (the indexes), which must be the same.
    void same_answers(const char *what) {
        const std::string walked = answers(), checked = bridge_checks();
        {
            const zex::core::ReadOnlyScope scope;
            EXPECT_EQ(answers(), walked) << what;
            EXPECT_EQ(bridge_checks(), checked) << what;
            EXPECT_EQ(answers(), walked) << what << " (asked again)";
        }
        {
            const zex::core::IndexScope scope;  // a load's scope: the Q-in-Q index, the route walk
            EXPECT_EQ(answers(), walked) << what;
        }
        last_walked_ = walked;
        last_checked_ = checked;
    }
    int slot_of_route(const char *key) {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (routes().routes[i] && std::string(routes().routes[i]->key) == key) return static_cast<int>(i);
        return -1;
    }
    std::string last_walked_, last_checked_;
};

bool holds(const std::string &text, const std::string &line) { return text.find(line) != std::string::npos; }

TEST_F(BridgeMemberAnswersTest, IndexesAnswerAsTheWalks) {
    same_answers("as loaded");
    const std::string route_1_0_1_10 = "gigabitethernet 1/0/1.10: route " + std::to_string(slot_of_route("u0 10.1.0.0/16 0 1"));
    // The first of three routes through 1/0/1.10; the route of unit 2 through
    // 2/0/1.11 is on its unit, the one of unit 1 through 2/0/1.10 is not;
    // port-channel 1.10 has routes on units 1 and 2 and is asked on all.
    for (const std::string &line :
         {route_1_0_1_10, "gigabitethernet 2/0/1.11: route " + std::to_string(slot_of_route("u2 10.5.0.0/16 0 1")),
          std::string("gigabitethernet 2/0/1.10: route -1"), "port-channel 1.10: route " + std::to_string(slot_of_route("u1 10.6.0.0/16 0 1")),
          std::string("gigabitethernet 1/0/3.10: route -1"), std::string("gigabitethernet 1/0/1.11: route -1, child 1 gigabitethernet 1/0/1.11.5"),
          std::string("port-channel 1.11: route -1, child 1 port-channel 1.11.20"), std::string("gigabitethernet 1/0/1.10: route"),
          std::string("gigabitethernet 1/0/2.10: route -1, child 0")})
        EXPECT_TRUE(holds(last_walked_, line)) << line << "\n" << last_walked_;
    const std::string via = ": it is not allowed to add this interface to a bridge: this interface is the next-hop interface of a route";
    for (const std::string &line :
         {"gigabitethernet 1/0/1.10 1: -1 check 'gigabitethernet 1/0/1.10'" + via, "port-channel 1.10 2: -1 check 'port-channel 1.10'" + via,
          "gigabitethernet 1/0/1.11.5 1: -1 check 'gigabitethernet 1/0/1.11.5'" + via,
          std::string("gigabitethernet 1/0/1.11 1: 1 check 'gigabitethernet 1/0/1.11': can not add this interface to a bridge, interface used by "
                      "'gigabitethernet 1/0/1.11.5'"),
          std::string("gigabitethernet 1/0/2.10 1: 0 \n"), std::string("gigabitethernet 1/0/1.11.6 2: 0 \n"),
          "gigabitethernet 2/0/1.11 2: -1 check 'gigabitethernet 2/0/1.11'" + via, std::string("gigabitethernet 2/0/1.10.7 1: 0 \n"),
          std::string("gigabitethernet 1/0/2.10 3: -1 check 'gigabitethernet 1/0/2.10': it is not allowed to add this interface to a bridge in "
                      "bypass mode"),
          std::string("gigabitethernet 1/0/2.10 4: -1 check 'gigabitethernet 1/0/2.10': bridge 4 does not exist")})
        EXPECT_TRUE(holds(last_checked_, line)) << line << "\n" << last_checked_;

    // Routes out of the list's unit order (a route of the common part behind
    // routes of unit 1), one out of use, one moved to another interface, a
    // Q-in-Q child moved to the common part: the walk goes unit by unit,
    // then slot by slot, and so do the answers of the index.
    const int late = slot_of_route("u1 10.3.0.0/16 0 1"), early = slot_of_route("u0 10.1.0.0/16 0 1");
    ASSERT_GE(late, 0);
    ASSERT_GE(early, 0);
    routes().routes[late]->unit = 0;
    routes().routes[early]->unit = 1;
    routes().routes[slot_of_route("u0 10.2.0.0/16 0 1")]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    routes().routes[slot_of_route("u0 10.8.0.0/16 0 1")]->nexthop.iface = desc_of("gigabitethernet 1/0/2.10");
    for (uint32_t q = 0; q < ZEXCONFIG_INTERFACES_QINQ_CNT; ++q)
        if (ZEXconfig_interfaces_qinq_t *e = qinqs().element[q]; e && e->iface.number == 1 && e->iface.vlan2 == 6) e->iface.unit = 0;
    same_answers("rearranged");
    EXPECT_TRUE(holds(last_walked_, "gigabitethernet 1/0/1.10: route " + std::to_string(late))) << last_walked_;
    EXPECT_TRUE(holds(last_walked_, "gigabitethernet 1/0/2.10: route " + std::to_string(slot_of_route("u0 10.8.0.0/16 0 1")))) << last_walked_;
    EXPECT_TRUE(holds(last_checked_, "gigabitethernet 1/0/2.10 1: -1 check 'gigabitethernet 1/0/2.10'" + via)) << last_checked_;

    // A later validation sees what changed between the two.
    routes().routes[late]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    routes().routes[early]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    same_answers("routes through 1/0/1.10 gone");
    EXPECT_TRUE(holds(last_walked_, "gigabitethernet 1/0/1.10: route -1")) << last_walked_;
    EXPECT_TRUE(holds(last_checked_, "gigabitethernet 1/0/1.10 1: 0 \n")) << last_checked_;
}

}  // namespace
