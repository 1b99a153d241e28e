// The downgrade step to format 12 and its conversion of the alarm enable field
// to SNMP notification filters.
#include "migration/downgrade/downgrade_fixture.hpp"

using namespace zex_test;

namespace {

using To12 = Downgrade;

// These are the values that the step fills in where a rule has no such criterion. They are macros
// because the raw strings below are joined with them as adjacent literals, which a variable would
// not allow.
#define ANY_NET R"({"invert":false,"object_group_network":"any"})"
#define ANY_SVC R"({"invert":false,"object_group_service":"any"})"
#define ANY_PROTO R"({"invert":false,"protocol":"any"})"
#define ANY_ADDR R"({"address":"0.0.0.0","wildcard":"0.0.0.0"})"

// Bursts are divided by 1000 and cut to a whole number: 125000 becomes 125 and 3999 becomes 3.
// Default classes without a value get bandwidth 1000000 and burst 128, already in the new unit,
// while c3 gets no defaults. Of several ACLs in a class map only the first survives, as
// match-access-group, and an empty list just disappears. A BRAS loses its enable flag only
// together with nas-interface: the second one has no interface and keeps the flag.
TEST_F(To12, WholeTree) {
    // An ICMP type given as digits becomes a number ("8" to 8), but "echo" has no number and the
    // whole icmp node goes. Port defaults depend on the protocol: r2 with tcp gets both ports, r3
    // and r4 get protocol "any" and no ports. Access-list entries follow the same rule with
    // 2147483647 as the port, and values already present, such as port 80 in e3, are kept. NAT
    // rules get only the address of their own direction.
    expect_downgrade(downgrade_to_12,
                     R"({"http-proxy":{"a":1},
                        "bras-global":{"brases":{"1":{"nas-interface":"gi1","enable":true,"x":1},"2":{"enable":true}}},
                        "routing":{"bgp-neighbors":{"n1":{"remove-private-as":"all","as":2},"n2":{}}},
                        "security":{"zone-pair-rules":{
                          "r1":{"action":"permit"},
                          "r2":{"match":{"protocol":{"invert":false,"protocol":"tcp"},"icmp":{"type":"8"}},"x":1},
                          "r3":{"match":{"icmp":{"type":"echo"},"source_address":{"a":1}}},
                          "r4":{"match":{"icmp":{"type":0,"code":1}}}}},
                        "qos":{"class-maps":{"c1":{"acls":{"a1":{},"a2":{}},"x":1},"c2":{"acls":{}}},
                               "policy-maps":{"p1":{"shape-average":{"burst":125000,"rate":1}},"p2":{}},
                               "classes":{"class-default 1":{},"class-default 2":{"average":{"burst":64000}},
                                          "class-default 3":{"average":{"bandwidth":7}},
                                          "c3":{"average":{"bandwidth":5,"burst":2000},"peak":{"burst":3999}}}},
                        "access-list-entries":{"e1":{"match":{"protocol":"udp"}},"e2":{},
                                               "e3":{"match":{"protocol":"tcp","source-port":80,"source-ip":{"address":"1.2.3.4"}}}},
                        "nat":{"source":{"rulesets":{"s1":{"rules":{"1":{"match":{"icmp":{"type":"3"}},"a":1}}}}},
                               "destination":{"rulesets":{"d1":{"rules":{"1":{}}}}}},
                        "interfaces":{"ports":{"gi1":{"port-mode":"switchport","mtu":1}},"trunks":{"t1":{"port-mode":"hybrid"}}},
                        "sla":{"mode":"wisla-local","test":{},"key-chain":"k","responder":true,"responder-ports":{},
                               "logging-enable":true,"probe":1},
                        "x":1})",
                     R"({"bras-global":{"brases":{"1":{"x":1},"2":{"enable":true}}},
                        "routing":{"bgp-neighbors":{"n1":{"as":2,"remove-private-as":true},"n2":{}}},
                        "security":{"zone-pair-rules":{
                          "r1":{"action":"permit","match":{"source_address":)" ANY_NET R"(,"destination_address":)" ANY_NET
                     R"(,"protocol":)" ANY_PROTO R"(}},
                          "r2":{"x":1,"match":{"protocol":{"invert":false,"protocol":"tcp"},"icmp":{"type":8},
                                "source_address":)" ANY_NET R"(,"destination_address":)" ANY_NET R"(,
                                "source_port":)" ANY_SVC R"(,"destination_port":)" ANY_SVC R"(}},
                          "r3":{"match":{"source_address":{"a":1},"destination_address":)" ANY_NET R"(,"protocol":)" ANY_PROTO R"(}},
                          "r4":{"match":{"icmp":{"code":1,"type":0},"source_address":)" ANY_NET R"(,"destination_address":)" ANY_NET
                     R"(,"protocol":)" ANY_PROTO R"(}}}},
                        "qos":{"class-maps":{"c1":{"x":1,"match-access-group":"a1"},"c2":{}},
                               "policy-maps":{"p1":{"shape-average":{"rate":1,"burst":125}},"p2":{}},
                               "classes":{"class-default 1":{"average":{"bandwidth":1000000,"burst":128}},
                                          "class-default 2":{"average":{"bandwidth":1000000,"burst":64}},
                                          "class-default 3":{"average":{"bandwidth":7,"burst":128}},
                                          "c3":{"average":{"bandwidth":5,"burst":2},"peak":{"burst":3}}}},
                        "access-list-entries":{
                          "e1":{"match":{"protocol":"udp","source-port":2147483647,"destination-port":2147483647,
                                         "source-ip":)" ANY_ADDR R"(,"destination-ip":)" ANY_ADDR R"(}},
                          "e2":{"match":{"protocol":"any","source-ip":)" ANY_ADDR R"(,"destination-ip":)" ANY_ADDR R"(}},
                          "e3":{"match":{"protocol":"tcp","source-port":80,"source-ip":{"address":"1.2.3.4"},
                                         "destination-port":2147483647,"destination-ip":)" ANY_ADDR R"(}}},
                        "nat":{"source":{"rulesets":{"s1":{"rules":{"1":{"a":1,"match":{"icmp":{"type":3},"source_address":)" ANY_NET R"(}}}}}},
                               "destination":{"rulesets":{"d1":{"rules":{"1":{"match":{"destination_address":)" ANY_NET R"(}}}}}}},
                        "interfaces":{"ports":{"gi1":{"mtu":1}},"trunks":{"t1":{}}},
                        "x":1,
                        "sla":{"logging-enable":true,"probe":1,"mode":"local"}})",
                     12);
}

// The null root is reported from the http-proxy conversion, so the log names that function and not
// the step itself.
TEST_F(To12, AbsentRoot) {
    EXPECT_EQ(downgrade_to_12(nullptr), -1);
    EXPECT_TRUE(logged("downgrade_http_proxy_to_12:"));
    EXPECT_TRUE(logged("PTR_IS_NULL: root_json"));
}

// The filters written for a field with the codes enabled, on a board family.
std::string filters_for(const std::set<int> &enabled, int family = 0) {
    // The family must be set before the step runs, because it decides which environment alarms
    // have a position in the filter.
    factory_settings_board_family_set(family);
    Json j = parse(R"({"alarms":{"enabled":")" + alarm_hex(enabled) + R"("}})");
    // The marker is no JSON text, so it cannot equal an expected filter and a failed step shows up
    // in the comparison.
    if (!j || downgrade_to_12(j.get()) != 12) return "<failed>";
    return compact(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "snmp-server"), "filters"));
}

// A 99-character filter text with the positions blocked.
std::string blocked_at(std::initializer_list<int> positions) {
    // Each character stands for one notification, counted from 0: '1' blocks it and '0' leaves it
    // open. Positions must stay below 99.
    std::string t(99, '0');
    for (int p : positions) t[static_cast<size_t>(p)] = '1';
    return t;
}

std::set<int> all_but(std::initializer_list<int> disabled) {
    std::set<int> s = codes_range(1, 112);
    for (int c : disabled) s.erase(c);
    return s;
}

// Holds a single group, so comparing with it also proves that no other group got a filter.
std::string filter(const char *group, const std::string &text) {
    return std::string("{\"") + group + R"(":{"oid-blocked":")" + text + "\"}}";
}

TEST_F(To12, FiltersPerGroup) {
    // A filter appears only when the group's gate alarm is disabled: 3 for config, 6 environment,
    // 44 files-operations, 48 interfaces, 52 bras, 54 screens. Position 0 stays open in these
    // groups. One code can block two positions: 4 blocks 1, but 5 blocks 2 and 3. In screens, 61
    // gives 7 and 63 gives 8, as 62 has no position. Code 31 blocks 16 on families 26 and 30 and
    // nothing on 0 or 17. Links has no gate: 99 and 100 must both be disabled, and then both
    // positions are blocked.
    const struct {
        std::set<int> enabled;
        int family;
        std::string filters;
    } cases[] = {
        {all_but({}), 0, "{}"},
        {all_but({4, 5}), 0, "{}"},  // the gate alarm is enabled: no filter
        // Gate disabled, its alarms enabled: every notification stays open.
        {all_but({3}), 0, filter("config", blocked_at({}))},
        {all_but({3, 5}), 0, filter("config", blocked_at({2, 3}))},
        {all_but({3, 4}), 0, filter("config", blocked_at({1}))},
        {all_but({44, 46}), 0, filter("files-operations", blocked_at({2}))},
        {all_but({48, 49, 51}), 0, filter("interfaces", blocked_at({1, 3}))},
        {all_but({52, 53}), 0, filter("bras", blocked_at({1}))},
        {all_but({54, 55, 61, 62, 63, 79, 80}), 0, filter("screens", blocked_at({1, 7, 8, 24, 25}))},
        {all_but({6, 13, 17, 18, 20, 31}), 0, filter("environment", blocked_at({7, 11, 12, 14}))},
        {all_but({6, 7, 8, 10, 21, 26, 31, 30}), 30, filter("environment", blocked_at({1, 2, 3, 4, 12, 14, 16, 20}))},
        {all_but({6, 18, 31}), 30, filter("environment", blocked_at({16}))},
        {all_but({6, 27, 32}), 23, filter("environment", blocked_at({17, 19}))},
        {all_but({6, 27, 29, 31}), 26, filter("environment", blocked_at({16, 19}))},
        {all_but({6, 27, 31, 7}), 17, filter("environment", blocked_at({19}))},
        {all_but({6, 32}), 2, filter("environment", blocked_at({17}))},
        {all_but({99, 100}), 0, filter("links", blocked_at({0, 1}))},
        {all_but({99}), 0, "{}"},
        {all_but({100}), 0, "{}"},
    };
    for (const auto &c : cases) EXPECT_EQ(filters_for(c.enabled, c.family), compact(c.filters)) << "family " << c.family;
}

// The comparison is between texts, so the order in which the groups are written counts. On family
// 0 the environment filter starts at position 7, for code 13; codes 7 to 12 are disabled as well
// but block nothing there.
TEST_F(To12, NothingEnabledBlocksEveryGroupInOrder) {
    const std::string out = filters_for({}, 0);
    const std::string want = std::string("{") + R"("config":{"oid-blocked":")" + blocked_at({1, 2, 3}) + "\"}," +
                             R"("environment":{"oid-blocked":")" + blocked_at({7, 8, 9, 10, 11, 12, 13, 14}) + "\"}," +
                             R"("files-operations":{"oid-blocked":")" + blocked_at({1, 2, 3}) + "\"}," +
                             R"("interfaces":{"oid-blocked":")" + blocked_at({1, 2, 3}) + "\"}," +
                             R"("bras":{"oid-blocked":")" + blocked_at({1}) + "\"}," +
                             R"("screens":{"oid-blocked":")" +
                             blocked_at({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) +
                             "\"}," + R"("links":{"oid-blocked":")" + blocked_at({0, 1}) + "\"}}";
    EXPECT_EQ(out, compact(want));
}

TEST_F(To12, AlarmCodesUnknownToTheRegistryCountAsBlocked) {
    // A registry without code 5 and without the links alarms.
    std::vector<alarm_info_t> entries;
    std::vector<std::string> names;
    // All names are stored before any c_str() is taken. Filling both vectors in one loop would let
    // names grow and move its strings, leaving earlier entries with dangling pointers.
    for (uint32_t c = 1; c <= 98; ++c) names.push_back("alarm" + std::to_string(c));
    for (uint32_t c = 1; c <= 98; ++c)
        if (c != 5) entries.push_back({c, names[c - 1].c_str(), c, 1});
    ASSERT_EQ(alarm_registry_set(entries.data(), entries.size()), 0);
    // Only code 3 is disabled in the field, yet positions 2 and 3 are blocked because code 5 is
    // not registered. Position 1 stays open, since code 4 is both registered and enabled. Codes 99
    // and 100 are set in the field but unknown too, so the links filter appears without any gate
    // being off.
    EXPECT_EQ(filters_for(all_but({3})), compact(std::string("{") + R"("config":{"oid-blocked":")" + blocked_at({2, 3}) +
                                                 R"("},"links":{"oid-blocked":")" + blocked_at({0, 1}) + "\"}}"));
}

TEST_F(To12, AlarmsNodeOutcomes) {
    const std::string hex = alarm_hex(all_but({}));
    // The alarms node goes in every case, even without an enable field, but only that field brings
    // the snmp-server node. With nothing to block, filters is still written as an empty object,
    // and it replaces an existing one instead of merging: "old" is gone while the communities
    // stay.
    const struct {
        std::string in, out;
    } cases[] = {
        {R"({"x":1})", R"({"x":1})"},
        {R"({"alarms":{"other":1},"x":1})", R"({"x":1})"},
        {R"({"alarms":{"enabled":")" + hex + R"(","other":1},"x":1})", R"({"x":1,"snmp-server":{"filters":{}}})"},
        // Existing SNMP settings keep their place and gain the filters.
        {R"({"snmp-server":{"communities":{"c":{}},"filters":{"old":{}}},"alarms":{"enabled":")" + hex + R"("}})",
         R"({"snmp-server":{"communities":{"c":{}},"filters":{}}})"},
    };
    for (const auto &c : cases) expect_downgrade(downgrade_to_12, c.in, c.out, 12);
}

TEST_F(To12, AlarmFieldRefusals) {
    // Two hex digits make a byte, so 32 digits are 16 bytes, one more than the field holds.
    expect_refused(downgrade_to_12, R"({"alarms":{"enabled":")" + std::string(32, '0') + R"("}})",
                   "IS_MT check failed: bf_size (16 > 15) !!!");
    expect_refused(downgrade_to_12, R"({"alarms":{"enabled":"zz"}})", "");
    // A single digit is half a byte. With an empty expected line only the result is checked, not
    // the log.
    expect_refused(downgrade_to_12, R"({"alarms":{"enabled":"0"}})", "");
    expect_refused(downgrade_to_12, R"({"alarms":{"enabled":7}})", "PTR_IS_NULL: enabled_str");
    // Comes last so that the refusals above are due to their own input and not to this forced
    // failure.
    factory_settings_init_fail_set(1);
    expect_refused(downgrade_to_12, R"({"alarms":{"enabled":"00"}})", "");
}

TEST_F(To12, NatWithoutRulesetsAndIcmpWithoutType) {
    // A source without rulesets passes unchanged instead of failing. An icmp node without a type
    // is kept, unlike one whose type is a name, and udp gets the two port defaults just as tcp
    // does.
    expect_downgrade(downgrade_to_12, R"({"nat":{"source":{}},"security":{"zone-pair-rules":{"r":{"match":{"icmp":{},"protocol":{"protocol":"udp"}}}}}})",
                     R"({"nat":{"source":{}},"security":{"zone-pair-rules":{"r":{"match":{"icmp":{},"protocol":{"protocol":"udp"},
                        "source_address":)" ANY_NET R"(,"destination_address":)" ANY_NET R"(,
                        "source_port":)" ANY_SVC R"(,"destination_port":)" ANY_SVC R"(}}}}})",
                     12);
}

// What format 13 writes in its own form goes down in the form of format 12
// that the upgrade reads back: ICMP criterion texts, access-list address
// texts, the SLA node under its own key.
TEST_F(To12, Format13FormsGoDownInFormat12Forms) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":"type 8"}}}}}}}})",
         R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":{"type":8}}}}}}}}})"},
        {R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":"type 3 code 1"}}}}}}}})",
         R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":{"code":1,"type":3}}}}}}}}})"},
        // A type's name is no number: format 12 cannot say it.
        {R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":"echo-reply"}}}}}}}})",
         R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1}}}}}}}}})"},
        {R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1},"icmp":"type 3 code"}}}}}}}})",
         R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"a":1}}}}}}}}})"},
        {R"({"access-list-entries":{"e":{"match":{"protocol":"ip","source-ip":"10.0.0.0 0.0.0.255","destination-ip":"0.0.0.0 255.255.255.255"}}}})",
         R"({"access-list-entries":{"e":{"match":{"protocol":"ip","source-ip":{"address":"10.0.0.0","wildcard":"0.0.0.255"},"destination-ip":)" ANY_ADDR R"(}}}})"},
        {R"({"access-list-entries":{"e":{"match":{"protocol":"ip","source-ip":"10.0.0.1","destination-ip":{"address":"10.0.0.2"}}}}})",
         R"({"access-list-entries":{"e":{"match":{"protocol":"ip","source-ip":{"address":"10.0.0.1","wildcard":"0.0.0.0"},"destination-ip":{"address":"10.0.0.2"}}}}})"},
        {R"({"sla":{"mode":"wisla-remote","test":{},"logging-enable":true},"x":1})", R"({"x":1,"sla":{"logging-enable":true}})"},
    };
    for (const auto &c : cases) {
        Json j = parse(c.in);
        // Stops the test on an input that does not parse; the checks below let the remaining cases
        // run after a mismatch.
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(downgrade_to_12(j.get()), 12) << c.in;
        EXPECT_EQ(compact(j.get()), compact(c.out)) << c.in;
    }
}

}  // namespace
