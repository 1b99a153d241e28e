#include <cstdio>
#include <climits>
// WAN load balancing: target lists and targets, rules with their outbounds
// per cluster unit, the per-interface WAN settings, and the callers in the
// routing, interface and tunnel areas that reach them.
#include <cstring>

#include "fixture.hpp"
#include "fixture/guard_lines.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;
using zex::test::cat;
using zex::test::desc_of;

// Targets' names as printf wrote them, "target <number>", the number signed.
TEST(WanTargetNames, AreWrittenAsPrintfWroteThem) {
    for (const int32_t n : {0, 1, 32, -1, INT32_MAX, INT32_MIN}) {
        char want[32];
        snprintf(want, sizeof want, "target %d", static_cast<int>(n));
        ZEXconfig_wan_target_t t{};
        t.number = n;
        EXPECT_STREQ(ZEXconfig_wan_target_name_get(&t), want);
        EXPECT_STREQ(ZEXconfig_ipv6_wan_target_name_get(&t), want);
    }
}

// A routed port with an address and IPv6, and a sub-interface.
constexpr const char *kIfaces =
    R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},"gigabitethernet 1/0/2":{"port-mode":"routerport"}},
       "subs":{"gigabitethernet 1/0/1.10":{}}},
       "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true,"static-addrs":{"192.0.2.1/24":{}}},
                                   "gigabitethernet 1/0/2":{},"gigabitethernet 1/0/1.10":{}}})";

class WanTest : public zex::test::SlaWanTest {
protected:
    ZEXconfig_wan_t &wan() { return candidate()->wan; }
    ZEXconfig_wan_t &ipv6_wan() { return candidate()->ipv6_wan; }
    ZEXconfig_wan_rule_t *rule(ZEXconfig_wan_t &w, int n) {
        const int i = ZEXconfig_wan_rules_search(&w.rules, cat("rule ", n).c_str(), candidate());
        return i < 0 ? nullptr : &w.rules.element[i];
    }
    ZEXconfig_wan_target_list_t *target_list(ZEXconfig_wan_t &w, const char *name) {
        const int i = ZEXconfig_wan_target_lists_search(&w.target_lists, name, candidate());
        return i < 0 ? nullptr : &w.target_lists.element[i];
    }
    ZEXconfig_interfaces_wan_t *port_wan(const char *name, bool v6 = false) {
        const int i = ZEXconfig_interfaces_ports_search_port_by_desc(&candidate()->interfaces.ports, &(const ZEXconfig_iface_desc_t &)desc_of(name));
        if (i < 0) return nullptr;
        auto *p = candidate()->interfaces.ports.ports[i];
        return reinterpret_cast<ZEXconfig_interfaces_wan_t *>(v6 ? p->ipv6_wan : p->wan);
    }
};

// Each entry point of both trees logs its own name on a null pointer, though
// the twins share their bodies.
TEST_F(WanTest, GuardLinesNameTheEntryPoint) {
    const zex::test::GuardCase cases[] = {
        {"ZEXconfig_init_wan_outbounds", [&] { ZEXconfig_init_wan_outbounds(nullptr, nullptr); }, "o"},
        {"ZEXconfig_init_ipv6_wan_outbounds", [&] { ZEXconfig_init_ipv6_wan_outbounds(nullptr, nullptr); }, "o"},
        {"ZEXconfig_wan_targets_alloc", [&] { ZEXconfig_wan_targets_alloc(nullptr, "target 1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_targets_alloc", [&] { ZEXconfig_ipv6_wan_targets_alloc(nullptr, "target 1", nullptr); }, "o"},
        {"ZEXconfig_wan_targets_search", [&] { ZEXconfig_wan_targets_search(nullptr, "target 1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_targets_search", [&] { ZEXconfig_ipv6_wan_targets_search(nullptr, "target 1", nullptr); }, "o"},
        {"ZEXconfig_wan_targets_create", [&] { ZEXconfig_wan_targets_create(nullptr, "target 1", candidate(), &err); }, "o"},
        {"ZEXconfig_ipv6_wan_targets_create", [&] { ZEXconfig_ipv6_wan_targets_create(nullptr, "target 1", candidate(), &err); }, "o"},
        {"ZEXconfig_wan_targets_names_get", [&] { ZEXconfig_wan_targets_names_get(candidate(), nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_targets_names_get", [&] { ZEXconfig_ipv6_wan_targets_names_get(candidate(), nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_wan_targets_default", [&] { ZEXconfig_wan_targets_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_targets_default", [&] { ZEXconfig_ipv6_wan_targets_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_check_wan_targets", [&] { ZEXconfig_check_wan_targets(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_ipv6_wan_targets", [&] { ZEXconfig_check_ipv6_wan_targets(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_wan_target_name_set", [&] { ZEXconfig_wan_target_name_set(nullptr, "target 1"); }, "o"},
        {"ZEXconfig_ipv6_wan_target_name_set", [&] { ZEXconfig_ipv6_wan_target_name_set(nullptr, "target 1"); }, "o"},
        {"ZEXconfig_wan_target_default", [&] { ZEXconfig_wan_target_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_target_default", [&] { ZEXconfig_ipv6_wan_target_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_wan_target_does_have_errors", [&] { ZEXconfig_wan_target_does_have_errors(nullptr, &err, 768); }, "target"},
        {"ZEXconfig_ipv6_wan_target_does_have_errors", [&] { ZEXconfig_ipv6_wan_target_does_have_errors(nullptr, &err, 768); }, "target"},
        {"ZEXconfig_check_wan_target", [&] { ZEXconfig_check_wan_target(nullptr, nullptr, &err); }, "target"},
        {"ZEXconfig_check_ipv6_wan_target", [&] { ZEXconfig_check_ipv6_wan_target(nullptr, nullptr, &err); }, "target"},
        {"ZEXconfig_wan_target_lists_alloc", [&] { ZEXconfig_wan_target_lists_alloc(nullptr, "blue", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_target_lists_alloc", [&] { ZEXconfig_ipv6_wan_target_lists_alloc(nullptr, "blue", nullptr); }, "o"},
        {"ZEXconfig_wan_target_lists_search", [&] { ZEXconfig_wan_target_lists_search(nullptr, "blue", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_target_lists_search", [&] { ZEXconfig_ipv6_wan_target_lists_search(nullptr, "blue", nullptr); }, "o"},
        {"ZEXconfig_wan_target_lists_create", [&] { ZEXconfig_wan_target_lists_create(nullptr, "blue", candidate(), &err); }, "o"},
        {"ZEXconfig_ipv6_wan_target_lists_create", [&] { ZEXconfig_ipv6_wan_target_lists_create(nullptr, "blue", candidate(), &err); }, "o"},
        {"ZEXconfig_wan_target_lists_default", [&] { ZEXconfig_wan_target_lists_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_target_lists_default", [&] { ZEXconfig_ipv6_wan_target_lists_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_wan_target_list_name_set", [&] { ZEXconfig_wan_target_list_name_set(nullptr, "blue"); }, "o"},
        {"ZEXconfig_ipv6_wan_target_list_name_set", [&] { ZEXconfig_ipv6_wan_target_list_name_set(nullptr, "blue"); }, "o"},
        {"ZEXconfig_wan_target_list_default", [&] { ZEXconfig_wan_target_list_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_target_list_default", [&] { ZEXconfig_ipv6_wan_target_list_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_check_wan", [&] { ZEXconfig_check_wan(nullptr, nullptr, &err); }, "o"},
        {"ZEXconfig_check_ipv6_wan", [&] { ZEXconfig_check_ipv6_wan(nullptr, nullptr, &err); }, "o"},
        {"ZEXconfig_wan_rules_alloc", [&] { ZEXconfig_wan_rules_alloc(nullptr, "rule 1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_rules_alloc", [&] { ZEXconfig_ipv6_wan_rules_alloc(nullptr, "rule 1", nullptr); }, "o"},
        {"ZEXconfig_wan_rules_create", [&] { ZEXconfig_wan_rules_create(nullptr, "rule 1", candidate(), &err); }, "o"},
        {"ZEXconfig_ipv6_wan_rules_create", [&] { ZEXconfig_ipv6_wan_rules_create(nullptr, "rule 1", candidate(), &err); }, "o"},
        {"ZEXconfig_wan_rules_search", [&] { ZEXconfig_wan_rules_search(nullptr, "rule 1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_rules_search", [&] { ZEXconfig_ipv6_wan_rules_search(nullptr, "rule 1", nullptr); }, "o"},
        {"ZEXconfig_wan_rules_names_get", [&] { ZEXconfig_wan_rules_names_get(candidate(), nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_rules_names_get", [&] { ZEXconfig_ipv6_wan_rules_names_get(candidate(), nullptr, nullptr, nullptr, nullptr, nullptr); }, "o"},
        {"ZEXconfig_wan_rules_default", [&] { ZEXconfig_wan_rules_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_rules_default", [&] { ZEXconfig_ipv6_wan_rules_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_check_wan_rules", [&] { ZEXconfig_check_wan_rules(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_ipv6_wan_rules", [&] { ZEXconfig_check_ipv6_wan_rules(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_wan_rule_name_set", [&] { ZEXconfig_wan_rule_name_set(nullptr, "rule 1"); }, "o"},
        {"ZEXconfig_ipv6_wan_rule_name_set", [&] { ZEXconfig_ipv6_wan_rule_name_set(nullptr, "rule 1"); }, "o"},
        {"ZEXconfig_wan_rule_default", [&] { ZEXconfig_wan_rule_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_rule_default", [&] { ZEXconfig_ipv6_wan_rule_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_check_wan_rule", [&] { ZEXconfig_check_wan_rule(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_ipv6_wan_rule", [&] { ZEXconfig_check_ipv6_wan_rule(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_wan_outbounds_elements_range_get", [&] { ZEXconfig_wan_outbounds_elements_range_get(nullptr, 0, nullptr, nullptr); }, "first"},
        {"ZEXconfig_ipv6_wan_outbounds_elements_range_get", [&] { ZEXconfig_ipv6_wan_outbounds_elements_range_get(nullptr, 0, nullptr, nullptr); }, "first"},
        {"ZEXconfig_wan_outbounds_search", [&] { ZEXconfig_wan_outbounds_search(nullptr, "gigabitethernet 1/0/1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_outbounds_search", [&] { ZEXconfig_ipv6_wan_outbounds_search(nullptr, "gigabitethernet 1/0/1", nullptr); }, "o"},
        {"ZEXconfig_wan_outbounds_alloc", [&] { ZEXconfig_wan_outbounds_alloc(nullptr, "gigabitethernet 1/0/1", nullptr); }, "o"},
        {"ZEXconfig_ipv6_wan_outbounds_alloc", [&] { ZEXconfig_ipv6_wan_outbounds_alloc(nullptr, "gigabitethernet 1/0/1", nullptr); }, "o"},
        {"ZEXconfig_wan_outbounds_create", [&] { ZEXconfig_wan_outbounds_create(nullptr, "gigabitethernet 1/0/1", candidate(), &err); }, "o"},
        {"ZEXconfig_ipv6_wan_outbounds_create", [&] { ZEXconfig_ipv6_wan_outbounds_create(nullptr, "gigabitethernet 1/0/1", candidate(), &err); }, "o"},
        {"ZEXconfig_wan_outbounds_clear", [&] { ZEXconfig_wan_outbounds_clear(nullptr, 0); }, "outbounds->element[idx]"},
        {"ZEXconfig_ipv6_wan_outbounds_clear", [&] { ZEXconfig_ipv6_wan_outbounds_clear(nullptr, 0); }, "outbounds->element[idx]"},
        {"ZEXconfig_wan_outbound_name_set", [&] { ZEXconfig_wan_outbound_name_set(nullptr, "gigabitethernet 1/0/1"); }, "o"},
        {"ZEXconfig_ipv6_wan_outbound_name_set", [&] { ZEXconfig_ipv6_wan_outbound_name_set(nullptr, "gigabitethernet 1/0/1"); }, "o"},
        {"ZEXconfig_wan_outbound_default", [&] { ZEXconfig_wan_outbound_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_outbound_default", [&] { ZEXconfig_ipv6_wan_outbound_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_wan_outbounds_default", [&] { ZEXconfig_wan_outbounds_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_ipv6_wan_outbounds_default", [&] { ZEXconfig_ipv6_wan_outbounds_default(nullptr, candidate(), &err, 0); }, "o"},
        {"ZEXconfig_check_interfaces_wan", [&] { ZEXconfig_check_interfaces_wan(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_interfaces_ipv6_wan", [&] { ZEXconfig_check_interfaces_ipv6_wan(nullptr, nullptr, &err); }, "data"},
        {"ZEXconfig_check_interfaces_wan_target_list", [&] { ZEXconfig_check_interfaces_wan_target_list(nullptr, nullptr, "blue", 5, &err); }, "root"},
        {"ZEXconfig_check_interfaces_ipv6_wan_target_list", [&] { ZEXconfig_check_interfaces_ipv6_wan_target_list(nullptr, nullptr, "blue", 5, &err); }, "root"},
    };
    zex::test::expect_guard_lines(cases);
}

TEST_F(WanTest, InitialValuesAndLayout) {
    const ZEXconfig_wan_target_t &t = wan().target_lists.element[49].targets.element[49];
    EXPECT_EQ(t.number, -1);
    EXPECT_EQ(t.period, 240u);
    EXPECT_EQ(t.timeout, 1000u);
    EXPECT_EQ(t.count, 10u);
    EXPECT_EQ(t.loss, 1u);
    EXPECT_EQ(t.rtt, 200u);
    EXPECT_EQ(t.jitter, 50u);
    EXPECT_EQ(t.resp_time, 5u);
    EXPECT_STREQ(ZEXconfig_wan_target_mode_stringize(t.mode), "basic");
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_ipv6_wan_target_reflection_init()), 4u);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_wan_target_reflection_init()), 11u);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_ipv6_wan_rule_reflection_init()), 3u);
    const ZEXconfig_wan_rule_t &r = ipv6_wan().rules.element[0];
    EXPECT_EQ(r.number, -1);
    EXPECT_EQ(r.hdr.type, static_cast<uint32_t>(ZEXconfig_type__ipv6_wan_rule));
    for (uint32_t i = 0; i < ZEXCONFIG_WAN_OUTBOUNDS_CNT; ++i) ASSERT_EQ(r.outbounds.element[i], nullptr);
    const auto *w = port_wan("gigabitethernet 1/0/1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->failure_count, 5u);
    EXPECT_EQ(w->success_count, 3u);
    EXPECT_EQ(w->hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_wan));
    uint32_t first = 0, last = 0;
    EXPECT_EQ(ZEXconfig_wan_outbounds_elements_range_get(nullptr, 3, &first, &last), 1);
    EXPECT_EQ(first, 150u);
    EXPECT_EQ(last, 199u);
    EXPECT_EQ(ZEXconfig_wan_outbounds_elements_range_get(nullptr, static_cast<uint32_t>(-1), &first, &last), -1);
}

TEST_F(WanTest, TargetsAndTargetLists) {
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_wan_target_mode_parse("Extended", &v), -1);
    EXPECT_EQ(ZEXconfig_wan_target_mode_parse("extended", &v), 0);
    EXPECT_EQ(v, 1u);
    ZEXconfig_wan_target_list_t *cut = &wan().target_lists.element[9];
    EXPECT_EQ(ZEXconfig_wan_target_list_name_set(cut, "aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd"), 0);
    EXPECT_STREQ(cut->name, "aaaaaaaaaabbbbbbbbbbccccccccccd");  // cut to 31 characters
    must_load(R"({"wan":{"target-lists":{"probes":{"targets":{"target 1":{},"target 2":{},"target 3":{}}}}}})");
    ZEXconfig_wan_target_list_t *l = target_list(wan(), "probes");
    ASSERT_NE(l, nullptr);
    ZEXconfig_wan_target_t *two = &l->targets.element[1];
    EXPECT_EQ(set(two, "enable", "true"), -1);
    EXPECT_STREQ(text(), "please, set these parameters for target 2:\n\t 'ip address'");
    ASSERT_EQ(set(two, "target", "198.51.100.2"), 0);
    EXPECT_EQ(set(two, "enable", "true"), 0);
    EXPECT_STREQ(text(), "please, set these parameters for target 2:");  // the header stays
    // An enabled target losing its address goes unnoticed but by the node check.
    network_ip_address_init(&two->target);
    clear();
    EXPECT_EQ(ZEXconfig_check_wan_targets(cfgs(), &l->targets, &err), -1);
    EXPECT_EQ(ZEXconfig_wan_target_default(two, candidate(), &err, 0), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_wan_targets_names_get(candidate(), &l->targets, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "1 3 ");
    free(buf);
    for (int i = 3; i < ZEXCONFIG_WAN_TARGETS_CNT + 1; ++i)
        ZEXconfig_wan_targets_create(&l->targets, cat("target ", 10 + i).c_str(), candidate(), &err);
    clear();
    EXPECT_EQ(ZEXconfig_wan_targets_create(&l->targets, "target 99", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of WAN targets: 50, delete some first");
    EXPECT_STREQ(ZEXconfig_ipv6_wan_target_list_name_get(&ipv6_wan().target_lists.element[0]), "");
    EXPECT_EQ(ZEXconfig_wan_target_list_name_get(&wan().target_lists.element[1]), nullptr);
}

TEST_F(WanTest, TargetListResetGuard) {
    must_load(cat("{", kIfaces, R"(,"wan":{"target-lists":{"up":{},"subs-only":{}}},"ipv6_wan":{"target-lists":{"up":{}}}})"));
    std::strcpy(port_wan("gigabitethernet 1/0/1")->target_list, "up");
    auto *sub = &candidate()->interfaces.subs.element[0];
    ASSERT_TRUE(sub->hdr.obj_flags & ZEXobject_flag_active);
    std::strcpy(reinterpret_cast<ZEXconfig_interfaces_wan_t *>(sub->wan)->target_list, "subs-only");
    EXPECT_EQ(ZEXconfig_wan_target_list_default(target_list(wan(), "up"), candidate(), &err, 0), -1);
    EXPECT_STREQ(text(), "target-list 'up': are used on interface 'gigabitethernet 1/0/1'");
    clear();
    EXPECT_EQ(ZEXconfig_ipv6_wan_target_list_default(target_list(ipv6_wan(), "up"), candidate(), &err, 0), 0) << text();
    ZEXconfig_wan_target_list_t *subs_only = target_list(wan(), "subs-only");
    EXPECT_EQ(ZEXconfig_wan_target_list_default(subs_only, candidate(), &err, 0), 0) << text();
    EXPECT_EQ(ZEXconfig_check_interfaces_wan_target_list(candidate(), sub->wan, "subs-only", 10, &err), -1);
    EXPECT_STREQ(text(), "check 'target-list': target-list 'subs-only' not found");
    EXPECT_EQ(ZEXconfig_check_interfaces_wan_target_list(candidate(), sub->wan, "up", 3, &err), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_ipv6_wan_target_list(candidate(), sub->wan, "up", 3, &err), -1);
}

TEST_F(WanTest, RuleNamesCapacityAndSearchByOrder) {
    must_load(R"({"wan":{"rules":{"rule 0":{},"rule 51":{},"rule 1":{},"rule 2":{},"rule 3":{}}}})");
    EXPECT_EQ(ZEXconfig_wan_rules_search_rule_by_order(&wan().rules, 0), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE"), std::string::npos);
    EXPECT_EQ(ZEXconfig_wan_rules_search_rule_by_order(&wan().rules, 51), -1);
    EXPECT_EQ(ZEXconfig_wan_rules_search_rule_by_order(&wan().rules, 2), 3);
    ASSERT_EQ(ZEXconfig_wan_rule_default(rule(wan(), 2), candidate(), &err, 0), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_wan_rules_names_get(candidate(), &wan().rules, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "0 51 1 3 ");
    free(buf);
    EXPECT_EQ(ZEXconfig_wan_rules_create(&wan().rules, "rules 4", candidate(), &err), -1);
    EXPECT_NE(captured().find("IS_NE check failed"), std::string::npos);
    for (int i = 0; i < ZEXCONFIG_WAN_RULES_CNT; ++i) wan().rules.element[i].hdr.obj_flags |= ZEXobject_flag_active;
    clear();
    EXPECT_EQ(ZEXconfig_wan_rules_create(&wan().rules, "rule 9", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of WAN rules: 50, delete some first");
}

TEST_F(WanTest, EnablingARuleNeedsARouteAndOutbounds) {
    must_load(cat("{", kIfaces, R"(,"wan":{"rules":{"rule 3":{}}},"ipv6_wan":{"rules":{"rule 3":{}}},
        "routing":{"static_routes":{"u0 2001:db8:5::/48 1 1":{"nexthop":{"type":"wan","nexthop":"3"}}}}})"));
    ZEXconfig_wan_rule_t *r = rule(wan(), 3);
    EXPECT_EQ(set(r, "enable", "true"), -1);  // only an IPv6 route names it
    EXPECT_STREQ(text(), "please, set these parameters for wan load-balance rule 3:\n\t add static route");
    ZEXconfig_wan_rule_t *r6 = rule(ipv6_wan(), 3);
    EXPECT_EQ(set(r6, "enable", "true"), -1);
    EXPECT_STREQ(text(), "please, set these parameters for rule 3: failover. IPv6 load balancing temporarily unavailable");
    r6->failover = 1;
    EXPECT_EQ(set(r6, "enable", "true"), -1);
    // The IPv6 headline stays before the appended reason.
    EXPECT_STREQ(text(), "please, set these parameters for rule 3:check 'wan load-balance rule 3': outbound interface must be set");
    EXPECT_EQ(err.units, 2u);  // unit 1 lacks one

    must_load(R"({"routing":{"static_routes":{"u0 10.5.0.0/16 1 1":{"nexthop":{"type":"wan","nexthop":"3"}}}},
        "wan":{"rules":{"rule 3":{"outbounds":{"gigabitethernet 1/0/1":{"weight":2}}}}}})");
    EXPECT_EQ(set(r, "enable", "true"), 0) << text();
    EXPECT_EQ(r->outbounds.element[50]->weight, 2u);  // unit 1's block
    EXPECT_EQ(ZEXconfig_wan_outbound_search_by_desc(&r->outbounds, &(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/1")), 50);
    EXPECT_EQ(ZEXconfig_interface_is_in_wan_rule(&(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/1"), candidate()), 1);
    EXPECT_EQ(ZEXconfig_interface_is_in_wan_rule(&(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/2"), candidate()), 0);

    // The area: the outbound's WAN must be on.
    r->enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check wan rule 3: you should enable wan on interface gigabitethernet 1/0/1");

    // A route keeps its rule; the IPv6 route keeps the IPv6 twin only.
    clear();
    EXPECT_EQ(ZEXconfig_wan_rule_default(r, candidate(), &err, 0), -1);
    EXPECT_STREQ(text(), "this rule used in static route");
    must_load(R"({"wan":{"rules":{"rule 7":{}}}})");
    EXPECT_EQ(ZEXconfig_wan_rule_default(rule(wan(), 7), candidate(), &err, 0), 0);
}

TEST_F(WanTest, StaticRouteThroughAMissingRule) {
    must_load(R"({"routing":{"static_routes":{"u0 10.6.0.0/16 1 1":{"nexthop":{"type":"wan","nexthop":"4"}}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check static route: wan load-balance rule '4' does not exist");
    must_load(R"({"wan":{"rules":{"rule 4":{}}}})");
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(WanTest, OutboundCreationRules) {
    must_load(cat("{", kIfaces, R"(,"wan":{"rules":{"rule 1":{}}},"ipv6_wan":{"rules":{"rule 1":{}}}})"));
    ZEXconfig_wan_outbounds_t *l = &rule(wan(), 1)->outbounds;
    EXPECT_EQ(ZEXconfig_wan_outbounds_create(l, "nonsense 7", candidate(), &err), -1);
    EXPECT_STREQ(text(), "wrong format: 'nonsense 7'");
    clear();
    EXPECT_EQ(ZEXconfig_wan_outbounds_create(l, "gigabitethernet 1/0/2.99", candidate(), &err), -1);
    EXPECT_STREQ(text(), "check 'outbound': ip interfaces for the 'gigabitethernet 1/0/2.99' does not exist");
    must_load(R"({"interfaces":{"loopbacks":{"loopback 1":{}}},"ip-interfaces":{"ifaces":{"loopback 1":{}}}})");
    std::strcpy(err.text, "kept");
    EXPECT_EQ(ZEXconfig_wan_outbounds_create(l, "loopback 1", candidate(), &err), -1);
    EXPECT_STREQ(text(), "kept");
    EXPECT_NE(captured().find("does not support wan load-balance"), std::string::npos) << captured();
    // IPv6: the interface needs IPv6 and its IPv6 WAN settings on.
    ZEXconfig_wan_outbounds_t *l6 = &rule(ipv6_wan(), 1)->outbounds;
    clear();
    EXPECT_EQ(ZEXconfig_ipv6_wan_outbounds_create(l6, "gigabitethernet 1/0/2", candidate(), &err), -1);
    EXPECT_STREQ(text(), "check 'outbound': IPv6 disabled on interface 'gigabitethernet 1/0/2'");
    clear();
    EXPECT_EQ(ZEXconfig_ipv6_wan_outbounds_create(l6, "gigabitethernet 1/0/1", candidate(), &err), -1);
    EXPECT_STREQ(text(), "check 'outbound': ipv6 wan load-balance for the 'gigabitethernet 1/0/1' is disable");
    port_wan("gigabitethernet 1/0/1", true)->enable = 1;
    ASSERT_EQ(ZEXconfig_ipv6_wan_outbounds_create(l6, "gigabitethernet 1/0/1", candidate(), &err), 50);
    ASSERT_EQ(ZEXconfig_ipv6_wan_outbound_name_set(l6->element[50], "gigabitethernet 1/0/1"), 0);
    // Disabling it while an IPv6 rule holds it is refused.
    EXPECT_EQ(set(port_wan("gigabitethernet 1/0/1", true), "enable", "false"), -1);
    EXPECT_STREQ(text(), "check ipv6_wan enable: you should disable outbound for interface gi 1/0/1 in "
                         "ipv6_wan load-balance rules");
}

TEST_F(WanTest, FiftyOutboundsPerUnit) {
    must_load(R"({"wan":{"rules":{"rule 1":{}}}})");
    ZEXconfig_wan_outbounds_t *l = &rule(wan(), 1)->outbounds;
    for (uint32_t i = 50; i < 100; ++i) {
        l->element[i] = static_cast<ZEXconfig_wan_outbound_t *>(calloc(1, sizeof(ZEXconfig_wan_outbound_t)));
        ZEXconfig_init_wan_outbound(l->element[i], l);
        l->element[i]->hdr.obj_flags |= ZEXobject_flag_active;
    }
    must_load(R"({"interfaces":{"ports":{"gigabitethernet 2/0/1":{}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{},"gigabitethernet 2/0/1":{}}}})");
    EXPECT_EQ(ZEXconfig_wan_outbounds_create(l, "gigabitethernet 1/0/1", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of outbound interfaces: 50, delete some first");
    EXPECT_EQ(err.units, 2u);
    EXPECT_EQ(ZEXconfig_wan_outbounds_alloc(l, "gigabitethernet 1/0/1", candidate()), -1);
    EXPECT_NE(captured().find("Maximum number of outbound interfaces: 50 for unit(s)"), std::string::npos);
    clear();
    EXPECT_EQ(ZEXconfig_wan_outbounds_create(l, "gigabitethernet 2/0/1", candidate(), &err), 100) << text();
    EXPECT_EQ(ZEXconfig_wan_outbounds_clear(l, 100), 0);
    EXPECT_EQ(l->element[100], nullptr);
    EXPECT_EQ(ZEXconfig_wan_outbounds_clear(l, 100), -1);
}

TEST_F(WanTest, PerInterfaceNextHopRules) {
    must_load(cat("{", kIfaces, R"(,"tunnels":{"gres":{"gre 1":{}},"pppoes":{"pppoe 1":{}}}})"));
    ZEXconfig_interfaces_wan_t *w = port_wan("gigabitethernet 1/0/1");
    ASSERT_EQ(set(w, "nexthop", "192.0.2.9"), 0) << text();
    EXPECT_EQ(set(w, "dhcp", "true"), -1);
    EXPECT_STREQ(text(), "check wan load balance: you can't simultaneously use the 'nexthop dhcp', 'nexthop tunnel' and 'nexthop ip'");
    ASSERT_EQ(set(w, "nexthop", nullptr), 0);
    EXPECT_EQ(set(w, "dhcp", "true"), -1);
    EXPECT_STREQ(text(), "check wan load balance: you can't use dhcp nexthop when 'ip address dhcp' disabled");
    EXPECT_EQ(set(w, "nexthop", "192.0.2.1"), -1);  // its own address
    EXPECT_STREQ(text(), "check wan load balance: nexthop '192.0.2.1' is present on gigabitethernet 1/0/1");
    EXPECT_EQ(set(w, "source-address", "192.0.2.7"), -1);
    EXPECT_STREQ(text(), "check 'source-address': address '192.0.2.7' not present on gigabitethernet 1/0/1");
    EXPECT_EQ(set(w, "source-address", "192.0.2.1"), 0) << text();
    EXPECT_EQ(set(w, "enable", "true"), -1);
    EXPECT_STREQ(text(), "check wan enable: you should set 'nexthop' on interface gigabitethernet 1/0/1");
    ZEXconfig_tunnels_gre_t &gre = candidate()->tunnels.gres.element[0];
    EXPECT_EQ(set(gre.wan, "tunnel", "true"), -1);
    EXPECT_STREQ(text(), "check wan load balance: interface is not a modem, serial, pppoe, l2tp, pptp or openvpn");
    EXPECT_EQ(set(candidate()->tunnels.pppoes.element[0].wan, "tunnel", "true"), 0) << text();
    // IPv6: a next hop only while enabled, and kept while enabled.
    ZEXconfig_interfaces_wan_t *w6 = port_wan("gigabitethernet 1/0/1", true);
    EXPECT_EQ(set(w6, "dhcp", "true"), -1);
    EXPECT_STREQ(text(), "check ipv6_wan load balance: you must enable ipv6_wan load balance before set  'nexthop' for ipv6");
    EXPECT_EQ(set(w6, "tunnel", "true"), -1);
    EXPECT_STREQ(text(), "check ipv6_wan load balance: interface is not modem");
    ASSERT_EQ(set(w6, "nexthop", "2001:db8::9"), 0) << text();
    w6->enable = 1;
    EXPECT_EQ(set(w6, "nexthop", nullptr), -1);
    EXPECT_STREQ(text(), "check ipv6_wan load balance: you must disable ipv6_wan load balance before remove 'nexthop'");
    void *node = nullptr;
    EXPECT_EQ(ZEXconfig_get_wan_interface_by_desc(candidate(), &(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/1"), &node,
                                                  NETWORK_IP_VERSION_6),
              0);
    EXPECT_EQ(node, w6);
}

// The WAN node inside an interface's record, for kinds with both nodes, with
// the IPv4 node only, and with none.
TEST_F(WanTest, TheWanNodeOfAnInterfaceRecord) {
    must_load(cat("{", kIfaces, R"(,"tunnels":{"gres":{"gre 1":{}},"ip4ip4s":{"ip4ip4 2":{}}}})"));
    const auto node = [&](const char *name, int v6) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        return ZEXconfig_interface_wan_node(ZEXconfig_get_iface_by_desc(candidate(), &d), &d, v6);
    };
    EXPECT_EQ(node("gigabitethernet 1/0/1", 0), port_wan("gigabitethernet 1/0/1"));
    EXPECT_EQ(node("gigabitethernet 1/0/1", 1), port_wan("gigabitethernet 1/0/1", true));
    const ZEXconfig_tunnels_gre_t &gre = candidate()->tunnels.gres.element[0];
    EXPECT_EQ(node("gre 1", 0), ZEXconfig_interfaces_wan_of(gre.wan));
    EXPECT_EQ(node("gre 1", 1), ZEXconfig_interfaces_wan_of(gre.ipv6_wan));
    // An IP-in-IP tunnel carries only "wan", which answers for both versions.
    const ZEXconfig_iface_desc_t ip4ip4 = desc_of("ip4ip4 2");
    const void *tunnel = ZEXconfig_get_iface_by_desc(candidate(), &ip4ip4);
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(node("ip4ip4 2", 1), ZEXconfig_interfaces_wan_of(static_cast<const ZEXconfig_tunnels_ip4ip4_t *>(tunnel)->wan));
    EXPECT_EQ(node("ip4ip4 2", 0), node("ip4ip4 2", 1));
    // A kind without WAN settings has none, whatever record it is handed.
    const ZEXconfig_iface_desc_t loopback = desc_of("loopback 1");
    EXPECT_EQ(ZEXconfig_interface_wan_node(tunnel, &loopback, 0), nullptr);
    EXPECT_EQ(ZEXconfig_interface_wan_node(nullptr, &ip4ip4, 0), nullptr);
    EXPECT_EQ(ZEXconfig_interface_wan_node(tunnel, nullptr, 0), nullptr);
}

TEST_F(WanTest, SwitchportAndTheOutboundTest) {
    must_load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/4":{"port-mode":"switchport"}}}})");
    ZEXconfig_interfaces_wan_t *w = port_wan("gigabitethernet 1/0/4");
    EXPECT_EQ(set(w, "enable", "true"), -1);
    EXPECT_EQ(std::string(text()).rfind("Can not enable WAN load-balance on interface gigabitethernet 1/0/4", 0), 0u) << text();
    EXPECT_EQ(set(w, "enable", "false"), 0);
    ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/4");
    EXPECT_EQ(ZEXconfig_check_interface_wan_outbound(&d, candidate(), &err, 1), -1);
    EXPECT_STREQ(text(), "check ipv6 wan outbound: you should configure outbound for interface gigabitethernet 1/0/4 in wan "
                         "load-balance rules");
}

// The interface checks reach the WAN checks through one body, whatever the
// kind: a port, a modem and a GRE tunnel whose WAN is on and that no rule
// names are refused alike; a modem named by a rule cannot be deleted.
TEST_F(WanTest, InterfaceChecksAndGuardsReachTheRules) {
    must_load(cat("{", kIfaces, R"(,"interfaces":{"modems":{"modem 1":{}}},"ip-interfaces":{"ifaces":{"modem 1":{}}},
        "wan":{"rules":{"rule 2":{}}}})"));
    port_wan("gigabitethernet 1/0/2")->enable = 1;
    ASSERT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check  wan outbound: you should configure outbound for interface gigabitethernet 1/0/2 in wan "
                         "load-balance rules");
    port_wan("gigabitethernet 1/0/2")->enable = 0;
    ZEXconfig_interfaces_modem_t &m = candidate()->interfaces.modem_list.element[0];
    reinterpret_cast<ZEXconfig_interfaces_wan_t *>(m.wan)->enable = 1;
    m.enable = 1;
    std::strcpy(m.device, "usb0");
    clear();
    EXPECT_EQ(ZEXconfig_check_interfaces_modem(cfgs(), &m, &err), -1);
    EXPECT_STREQ(text(), "check  wan outbound: you should configure outbound for cellular modem 1 in wan load-balance rules");
    must_load(R"({"wan":{"rules":{"rule 2":{"outbounds":{"modem 1":{}}}}}})");
    clear();
    EXPECT_EQ(ZEXconfig_check_interfaces_modem(cfgs(), &m, &err), -1);
    EXPECT_STREQ(text(), "check wan enable: you should set 'nexthop' on interface modem 1");
    clear();
    EXPECT_EQ(ZEXconfig_interfaces_modem_default(&m, candidate(), &err), -1);
    EXPECT_STREQ(text(), "modem 1 used in wan load-balance rule 1 for outbound");
}

}  // namespace

namespace {

TEST_F(WanTest, BypassOfAPort) {
    must_load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/3":{"bypass":{"neighbor":"gigabitethernet 1/0/4"}}}},
        "access-lists":{"BYPASS":{},"IDLE":{}},
        "access-list-entries":{"BYPASS 10":{"enable":true,"action":"permit","match":{"protocol":"tcp","source-ip":"any","destination-ip":"any"}}}})");
    const int i = ZEXconfig_interfaces_ports_search_port_by_desc(&candidate()->interfaces.ports,
                                                                 &(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/3"));
    ASSERT_GE(i, 0);
    auto *b = reinterpret_cast<ZEXconfig_interfaces_bypass_t *>(candidate()->interfaces.ports.ports[i]->bypass);
    EXPECT_EQ(b->hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_bypass));
    EXPECT_EQ(b->timeout, 86400u);
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&b->neighbor, &(const ZEXconfig_iface_desc_t &)desc_of("gigabitethernet 1/0/4")), 0);
    EXPECT_EQ(set(b, "filter", "MISSING"), -1);
    EXPECT_STREQ(text(), "access group named 'MISSING' is not found");
    clear();
    EXPECT_EQ(set(b, "filter", "IDLE"), -1);
    EXPECT_STREQ(text(), "check ip access-list 'IDLE': no enabled rules.");
    EXPECT_EQ(set(b, "filter", "BYPASS"), 0) << text();
}

}  // namespace
