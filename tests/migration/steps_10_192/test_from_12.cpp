// Upgrade from format 12: conversions, the port split, the SNMP filters and
// the users.
#include <set>
#include <string>

#include "zex_board.h"
#include "lh.h"
#include "zexconfig/access.h"
#include "migration/steps_1_9/step_failure.hpp"
#include "migration/steps_10_192/failure_with_log.hpp"

using namespace zex_test;

namespace {

// The alarm codes set in a hexadecimal field text.
std::set<int> bits_of(const std::string &hex) {
    std::set<int> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int byte = std::stoi(hex.substr(i, 2), nullptr, 16);
        for (int b = 0; b < 8; ++b)
            if (byte & (1 << b)) out.insert(static_cast<int>(i / 2 * 8 + b));
    }
    return out;
}

struct From12 : ::testing::Test {
    void SetUp() override {
        factory_settings_board_family_set(27);
        ZEXlog_syslog_output(0);
    }
    void TearDown() override { factory_settings_reset(); }
    // Runs the step on the input and answers the codes of "alarms" "enabled".
    std::set<int> alarms_after(const std::string &in) {
        Json j = parse(in);
        EXPECT_EQ(update_from_12(j.get(), 0, nullptr), 13);
        const cJSON *enabled = cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "alarms"), "enabled");
        EXPECT_TRUE(cJSON_IsString(enabled));
        EXPECT_FALSE(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "snmp-server"), "filters"));
        return cJSON_IsString(enabled) ? bits_of(enabled->valuestring) : std::set<int>{};
    }
};

}  // namespace

TEST_F(From12, ConvertsSettingsAndAddsPasswordHistory) {
    expect_upgrade(update_from_12, R"({
        "routing": {"bgp-neighbors": {"n": {"remove-private-as": false, "x": 1}}},
        "security": {"zone-pair-rules": {"r": {"match": {"icmp": {"type": 8, "code": 0}}}}},
        "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"icmp": {"type": 3}}}}}}},
                "destination": {"rulesets": {"d": {"rules": {"1": {"match": {"icmp": {"type": "4"}}}}}}}},
        "qos": {"class-maps": {"c": {"match-access-group": "LAN"}},
                "policy-maps": {"p": {"shape-average": {"burst": 5, "rate": 1}}},
                "classes": {"pm1 class-default": {"average": {"bandwidth": 1000000, "burst": 16000}, "peak": {"burst": 7}},
                            "pm1 other": {"average": {"bandwidth": 500000, "burst": 16}}}},
        "access-list-entries": {"a 1": {"match": {"protocol": "any", "source-ip": {"address": "0.0.0.0", "wildcard": "0.0.0.0"},
                                                  "source-port": 4294967295, "destination-ip": {"address": "10.0.0.1", "wildcard": "0.0.0.0"},
                                                  "destination-port": 80}},
                                "a 2": {"match": {"protocol": "tcp"}}},
        "interfaces": {"service-ports": {"s": {"source": 1, "target": 2, "k": 3}}},
        "remote-connect": {"ssh-server": {"version": 2, "port": 22}},
        "sla": {"mode": "local", "source-address": "1.1.1.1"}
    })",
                   R"({
        "routing": {"bgp-neighbors": {"n": {"x": 1, "remove-private-as": "all"}}},
        "security": {"zone-pair-rules": {"r": {"match": {"icmp": "type 8 code 0"}}},
                     "passwords": {"history": 0}},
        "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"icmp": "type 3"}}}}}},
                "destination": {"rulesets": {"d": {"rules": {"1": {"match": {"icmp": "type 4"}}}}}}},
        "qos": {"class-maps": {"c": {"acls": {"LAN": {}}}},
                "policy-maps": {"p": {"shape-average": {"rate": 1, "burst": 5000}}},
                "classes": {"pm1 class-default": {"peak": {"burst": 7000}},
                            "pm1 other": {"average": {"bandwidth": 500000, "burst": 16000}}}},
        "access-list-entries": {"a 1": {"match": {"source-ip": "0.0.0.0 255.255.255.255", "destination-ip": "10.0.0.1 0.0.0.0",
                                                  "destination-port": 80}},
                                "a 2": {"match": {"protocol": "tcp"}}},
        "interfaces": {"service-ports": {"s": {"k": 3}}},
        "remote-connect": {"ssh-server": {"port": 22}},
        "sla": {"mode": "wisla-local"}
    })",
                   13);
}

// The ICMP and access-list address criteria take the text forms the rule
// matches read; a criterion is never widened on the way.
TEST_F(From12, IcmpAndAclAddressCriteriaBecomeTexts) {
    expect_upgrade(update_from_12, R"({
        "security": {"zone-pair-rules": {"a": {"match": {"icmp": {"type": "echo-reply"}, "protocol": "icmp"}},
                                         "b": {"match": {"icmp": {}}},
                                         "c": {"match": {"icmp": {"type": 0, "code": -1}}}}},
        "access-list-entries": {"l 1": {"match": {"source-ip": {"address": "192.0.2.0", "wildcard": "0.0.0.255"},
                                                  "destination-ip": {"address": "192.0.2.9"}}}}
    })",
                   R"({
        "security": {"zone-pair-rules": {"a": {"match": {"icmp": "echo-reply", "protocol": "icmp"}},
                                         "b": {"match": {}},
                                         "c": {"match": {"icmp": "type 0"}}},
                     "passwords": {"history": 0}},
        "access-list-entries": {"l 1": {"match": {"source-ip": "192.0.2.0 0.0.0.255", "destination-ip": "192.0.2.9 0.0.0.0"}}}
    })",
                   13);
    // A code without its type has no criterion text: the file is refused
    // rather than matching every ICMP packet.
    ZEXlog_capture_clear();
    expect_failure_logging(update_from_12, R"({"nat": {"source": {"rulesets": {"s": {"rules": {"7": {"match": {"icmp": {"code": 3}}}}}}}}})",
                           "<update_from_12> check_nat_from_12 error",
                           {R"(%ZEX_CONFIG-E-ERR: <icmp_type_to_text> nat.source.rulesets["s"].rules["7"].match.icmp: an ICMP code without a type)"});
}

TEST_F(From12, SlaModeAndExistingHistory) {
    expect_upgrade(update_from_12, R"({"sla": {}, "security": {"passwords": {"history": 5}}})",
                   R"({"sla": {"mode": "wisla-remote"}, "security": {"passwords": {"history": 5}}})", 13);
    expect_upgrade(update_from_12, R"({"sla": {"mode": "remote", "a": 1}})",
                   R"({"sla": {"a": 1, "mode": "wisla-remote"}, "security": {"passwords": {"history": 0}}})", 13);
}

TEST_F(From12, UsersWithTheFactoryPasswordAreDisabled) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    ZEXlog_capture_clear();
    const std::string factory = built_in_user.hash.crypt;
    expect_upgrade(update_from_12,
                   R"({"system": {"rootuser_enable": true, "techuser_enable": true, "x": 1},
                       "access": {"users": {"admin": {}, "root": {"hash": ")" + factory + R"("}}}})",
                   R"({"system": {"x": 1}, "access": {"users": {"admin": {}, "root": {"hash": ")" + factory + R"("}}},
                       "security": {"passwords": {"history": 0}}})",
                   13);
    EXPECT_EQ(tagged_log_lines(),
              (std::vector<std::string>{
                  "%ZEX_CONFIG-D-DBG: For security reasons root user was disabled during configuration version updating",
                  "%ZEX_CONFIG-D-DBG: For security reasons techsupport user was disabled during configuration version updating"}));
    // A root user whose password is not the factory one stays enabled.
    const std::string own = "$6$S1iP7ZJVb1NRmyLM$.RmVhleeR0SfaHDVpTmgqdUbnB2h1a9gQ9lyeRj14ygXBV.MRhcmWkMo6P6Qtd10RxhQogiLiLFWaqOLlUK4d/";
    expect_upgrade(update_from_12,
                   R"({"system": {"rootuser_enable": true}, "access": {"users": {"root": {"hash": ")" + own + R"("}}}})",
                   R"({"system": {"rootuser_enable": true}, "access": {"users": {"root": {"hash": ")" + own + R"("}}},
                       "security": {"passwords": {"history": 0}}})",
                   13);
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

TEST_F(From12, PortsSplitIntoSwitchedAndRouted) {
    expect_upgrade(update_from_12, R"({
        "interfaces": {
            "ports": {
                "gigabitethernet 1/0/1": {"switchport": {"enable": true, "pvid": 5}, "wan": true, "sflow_enable": true},
                "gigabitethernet 1/0/2": {"dhcp_mode": true, "switchport": {"enable": true, "pvid": 5, "mode": "trunk", "x": 1},
                                          "port-security": {"mode": 1, "max": 2}, "monitor": {"targets": {}}, "backup": {}},
                "gigabitethernet 1/0/3": {"switchport": {"enable": true}},
                "gigabitethernet 1/0/4": {}
            },
            "trunks": {"port-channel 1": {"switchport": {"pvid": 2}}, "port-channel 2": {}},
            "subs": {"tengigabitethernet 1/0/1.5": {}, "gigabitethernet 1/0/3.10": {},
                     "port-channel 1.100": {}}
        },
        "ip-interfaces": {"ifaces": {
            "gigabitethernet 1/0/1": {"ipv6-enable": true, "mtu": 1400, "tcp": {}, "vrrp": {"enable": true, "id": 1}},
            "gigabitethernet 1/0/1.5": {"mtu": 1},
            "gigabitethernet 1/0/4": {"static-addrs": {}},
            "port-channel 2": {"dhcp6-client": {"enable": true}}
        }},
        "nat": {"destination": {"rulesets": {"d1": {"from": {"interface": "gigabitethernet 1/0/1"}},
                                              "d2": {"from": {"interface": "gigabitethernet 1/0/2"}}}},
                "source": {"rulesets": {"s1": {"to": {"interface": "gigabitethernet 1/0/1"}}}}},
        "routing": {"static_routes": {"r1": {"nexthop": {"nexthop": "gigabitethernet 1/0/1"}}, "r2": {"nexthop": {"nexthop": "10.0.0.1"}}}}
    })",
                   R"({
        "interfaces": {
            "ports": {
                "gigabitethernet 1/0/1": {"switchport": {"pvid": 5}, "port-mode": "switchport"},
                "gigabitethernet 1/0/2": {"dhcp_mode": true, "switchport": {"x": 1}, "port-security": {"max": 2}, "monitor": {}},
                "gigabitethernet 1/0/3": {"switchport": {}},
                "gigabitethernet 1/0/4": {}
            },
            "trunks": {"port-channel 1": {"switchport": {}}, "port-channel 2": {}},
            "subs": {"tengigabitethernet 1/0/1.5": {}, "gigabitethernet 1/0/3.10": {}, "port-channel 1.100": {}}
        },
        "ip-interfaces": {"ifaces": {
            "gigabitethernet 1/0/1": {"mtu": 1400, "vrrp": {"id": 1}},
            "gigabitethernet 1/0/1.5": {"mtu": 1},
            "gigabitethernet 1/0/4": {"static-addrs": {}},
            "port-channel 2": {"dhcp6-client": {"enable": true}}
        }},
        "nat": {"destination": {"rulesets": {"d2": {"from": {"interface": "gigabitethernet 1/0/2"}}}},
                "source": {"rulesets": {}}},
        "routing": {"static_routes": {"r2": {"nexthop": {"nexthop": "10.0.0.1"}}}},
        "security": {"passwords": {"history": 0}}
    })",
                   13);
}

TEST_F(From12, HybridBoardsKeepEveryPortSetting) {
    for (int family : {23, 26, 30}) {
        factory_settings_board_family_set(family);
        expect_upgrade(update_from_12,
                       R"({"interfaces": {"ports": {"p": {"switchport": {"enable": true}, "wan": true}}, "trunks": {"port-channel 1": {}}}})",
                       R"({"interfaces": {"ports": {"p": {"switchport": {"enable": true}, "wan": true, "port-mode": "hybrid"}},
                                          "trunks": {"port-channel 1": {"port-mode": "hybrid"}}},
                           "security": {"passwords": {"history": 0}}})",
                       13);
    }
}

TEST_F(From12, UnreadableBoardFailsThePortSplit) {
    factory_settings_init_fail_set(1);
    expect_failure(update_from_12, R"({"interfaces": {}})", {"<update_from_12> check_level_from_12 error"});
}

TEST_F(From12, SnmpWithoutFiltersEnablesOnlyCodeOne) {
    EXPECT_EQ(alarms_after(R"({"snmp-server": {}})"), (std::set<int>{1, 41}));
    // Without "snmp-server" nothing is written.
    expect_upgrade(update_from_12, "{}", R"({"security": {"passwords": {"history": 0}}})", 13);
}

TEST_F(From12, EmptyFiltersEnableEveryAbsentGroup) {
    const std::set<int> base = {3, 6, 41, 44, 48, 52, 54, 84, 86, 88, 93, 97, 98, 99, 100, 101};
    struct Case {
        int family;
        std::set<int> extra;
    };
    for (const Case &c : {Case{27, {}}, Case{17, {40}}, Case{20, {40}}, Case{23, {38, 40}}}) {
        factory_settings_board_family_set(c.family);
        std::set<int> want = base;
        want.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(alarms_after(R"({"snmp-server": {"filters": {}}, "alarms": {"x": 1}})"), want) << c.family;
    }
}

TEST_F(From12, GroupTextsSelectTheirCodes) {
    const std::set<int> rest_absent = {41, 44, 48, 52, 54, 84, 86, 88, 93, 97, 98, 99, 100, 101};
    auto with = [&](std::initializer_list<int> codes) {
        std::set<int> s = rest_absent;
        s.insert(codes);
        return s;
    };
    struct Case {
        int family;
        std::string filters;
        std::set<int> want;
    };
    const std::string env6 = R"("environment": {"oid-blocked": "1"})";
    const Case cases[] = {
        {27, R"("config": {"oid-blocked": "100"}, )" + env6, with({})},
        {27, R"("config": {"oid-blocked": "001"}, )" + env6, with({4})},
        {23, R"("config": {"oid-blocked": "1"}, "environment": {"oid-blocked": "0000"})", with({7, 8, 29, 30, 38, 40})},
        {30, R"("config": {"oid-blocked": "1"}, "environment": {"oid-blocked": "0111111111110"})", with({21, 24, 27, 28})},
        {5, R"("config": {"oid-blocked": "1"}, "environment": {"oid-blocked": "0111111111110"})", with({18})},
        {27, R"("config": {"oid-blocked": "1"}, )" + env6 + R"(, "screens": {"oid-blocked": "011111110"})",
         [&] { auto s = with({63}); s.erase(54); return s; }()},
        {27, R"("config": {"oid-blocked": "1"}, )" + env6 + R"(, "links": {"oid-blocked": "01"})",
         [&] { auto s = with({}); s.erase(99); s.erase(100); return s; }()},
        {17, R"("config": {"oid-blocked": "1"}, )" + env6 + R"(, "bras": {"oid-blocked": "00"})",
         [&] { auto s = with({40, 53}); s.erase(52); return s; }()},
        {5, R"("config": {"oid-blocked": "1"}, )" + env6 + R"(, "bras": {"oid-blocked": "00"})",
         [&] { auto s = with({}); s.erase(52); return s; }()},
    };
    for (const Case &c : cases) {
        factory_settings_board_family_set(c.family);
        EXPECT_EQ(alarms_after(R"({"snmp-server": {"filters": {)" + c.filters + "}}}"), c.want) << c.filters;
    }
}

TEST_F(From12, GroupWithoutItsTextFailsAndKeepsTheFilters) {
    const std::string in = R"({"snmp-server": {"filters": {"config": {}}}})";
    expect_failure(update_from_12, in, {"<update_from_12> check_snmp_filters_from_12 error"});
    Json j = parse(in);
    update_from_12(j.get(), 0, nullptr);
    EXPECT_EQ(compact(j.get()), compact(in));
}
