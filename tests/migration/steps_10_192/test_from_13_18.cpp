// Upgrades from formats 13 to 18.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "alarm_fields.hpp"
#include "failure_with_log.hpp"
#include "zex_system.h"

using namespace zex_test;

TEST(UpgradeFrom13, ProfileUsersBecomePppUsers) {
    expect_upgrade(update_from_13, R"({
        "ppp-users": {"old": {}},
        "cellular": {"profiles": {"profile 1": {"user-name": "bob", "password": {"type": "ascii-text", "password": "x"}, "apn": "a"},
                                  "2": {"user-name": "eve"}, "profile 3": {"apn": "b"}}},
        "z": 1
    })",
                   R"({
        "cellular": {"profiles": {"profile 1": {"apn": "a"}, "2": {}, "profile 3": {"apn": "b"}}},
        "z": 1,
        "ppp-users": {"old": {}, "profile 1 bob": {"enable": true, "password": {"type": "ascii-text", "password": "x"}},
                      "profile 2 eve": {}}
    })",
                   14);
    // No user name anywhere: an empty list goes, none is added.
    expect_upgrade(update_from_13, R"({"ppp-users": {}, "cellular": {"profiles": {"p": {}}}})",
                   R"({"cellular": {"profiles": {"p": {}}}})", 14);
    expect_upgrade(update_from_13, R"({"cellular": {}})", R"({"cellular": {}})", 14);
}

TEST(UpgradeFrom13, UserThatNoKeyHoldsIsLeftOutAlone) {
    // Each word of the key holds at most 31 characters and no blank; a user
    // that no key can name goes with its password, and the rest stays.
    const std::string long_user(32, 'u');
    Json j = parse(R"({"ppp-users": {"u": {}}, "cellular": {"profiles": {
        "profile 1": {"user-name": "ann"},
        "profile 2": {"user-name": ")" + long_user + R"(", "password": {"type": "ascii-text", "password": "x"}, "apn": "a"},
        "profile 3": {"user-name": "bob smith"},
        "profile 4": {"user-name": ")" + std::string(31, 'b') + R"("},
        "profile of-a-name-too-long-for-it": {"user-name": "eve"}}}})");
    ZEXlog_capture_clear();
    EXPECT_EQ(update_from_13(j.get(), 0, nullptr), 14);
    EXPECT_EQ(compact(j.get()), compact(R"({"cellular": {"profiles": {"profile 1": {}, "profile 2": {"apn": "a"}, "profile 3": {},
        "profile 4": {}, "profile of-a-name-too-long-for-it": {}}},
        "ppp-users": {"u": {}, "profile 1 ann": {}, "profile 4 )" + std::string(31, 'b') + R"(": {}}})"));
    const std::vector<std::string> lines = tagged_log_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"(<check_user_usb_modem_from_13> cellular.profiles["profile 2"].user-name: ")" + long_user + "\" left out"),
              std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(R"("x")"), std::string::npos) << "the password is never logged";
    EXPECT_NE(lines[1].find(R"(cellular.profiles["profile 3"].user-name: "bob smith" left out)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"(cellular.profiles["profile of-a-name-too-long-for-it"].user-name: "eve" left out)"), std::string::npos)
        << lines[2];
}

TEST(UpgradeFrom14, MovesProxyPortsAndAddsDefaultRoutes) {
    expect_upgrade(update_from_14, R"({
        "bras-global": {"brases": {"1": {"proxy": {"https-redirect-port": 8443, "x": 1}}}},
        "http-proxy": {"profiles": {}},
        "routing": {
            "pls": {"a": {"def-route-filter": "deny"}, "b": {"def-route-filter": "permit", "ples": {"10.0.0.0/8": {}}}, "c": {}},
            "ipv6-pls": {"v": {"def-route-filter": "permit"}},
            "route_map_rules": {"r1": {"match-default-route": false, "match-address": "acl"},
                                "r2": {"match-default-route": true, "match-ipv6-default-route": true},
                                "r3": {"x": 1}}
        }
    })",
                   R"({
        "bras-global": {"brases": {"1": {"proxy": {"x": 1}}}},
        "http-proxy": {"profiles": {}, "https-redirect-port": 8443},
        "routing": {
            "pls": {"a": {"ples": {"0.0.0.0/0": {"is_prefix": true}}},
                    "b": {"ples": {"10.0.0.0/8": {}, "0.0.0.0/0": {"is_prefix": true, "is_permit": true}}}, "c": {}},
            "ipv6-pls": {"v": {"ipv6-ples": {"::/0": {"is_prefix": true, "is_permit": true}}}},
            "route_map_rules": {"r1": {"match-address": "acl"},
                                "r2": {"match-ipv6-prefix": {"address": "::", "prefix_len": 0},
                                       "match-prefix": {"address": "0.0.0.0", "prefix_len": 0}},
                                "r3": {"x": 1}}
        }
    })",
                   15);
    expect_upgrade(update_from_14, R"({"bras-global": {"brases": {"1": {"proxy": {"http-redirect-port": 80}}}}})",
                   R"({"bras-global": {"brases": {"1": {"proxy": {}}}}, "http-proxy": {"http-redirect-port": 80}})", 15);
}

TEST(UpgradeFrom15, LocalSlaIsDropped) {
    expect_upgrade(update_from_15, R"({"sla": {"mode": "wisla-local"}, "a": 1})", R"({"a": 1})", 16);
    expect_upgrade(update_from_15, R"({"sla": {"mode": "wisla-remote"}})", R"({"sla": {"mode": "wisla-remote"}})", 16);
}

TEST(UpgradeFrom15, MissingTreeFails) {
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(update_from_15(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_15> update_sla_from_15 error\n");
}

TEST(UpgradeFrom16, SplitsCommunitiesAndStripsPrefixLengths) {
    expect_upgrade(update_from_16, R"({
        "ip-interfaces": {"ifaces": {"i": {"ipv6_bfd": true, "m": 1}}},
        "routing": {"ipv6_bfd": 1, "bfd": {"passive": true, "x": 1},
                    "route_map_rules": {"r": {"match-prefix": {"address": "10.0.0.0/8", "prefix_len": 8},
                                              "match-ipv6-prefix": {"address": "2001::/16"}},
                                        "s": {"match-prefix": {"address": "10.1.1.1"}}}},
        "snmp-server": {"communities": {
            "public ro 1 0.0.0.0 ::/0 1 1 1": {"x": 1},
            "c ro 3 1.1.1.1 2001::1 grp 0 5": {},
            "f rw 6 0.0.0.0 ::/0 cl any": {},
            "g ro 1 0.0.0.0 :: 1 1": {}
        }, "other": 1}
    })",
                   R"({
        "ip-interfaces": {"ifaces": {"i": {"m": 1}}},
        "routing": {"bfd": {"x": 1},
                    "route_map_rules": {"r": {"match-prefix": {"address": "10.0.0.0", "prefix_len": 8},
                                              "match-ipv6-prefix": {"address": "2001::"}},
                                        "s": {"match-prefix": {"address": "10.1.1.1"}}}},
        "snmp-server": {"communities": {
            "public ro 1 1 1 any": {},
            "c ro 3 0 5 IPv4 1.1.1.1": {}, "c ro 3 0 5 IPv6 2001::1": {}, "c ro 3 0 5 client-list grp": {},
            "f rw 6 any 1 client-list cl": {},
            "g ro 1 1 1 IPv6 ::": {}
        }, "other": 1}
    })",
                   17);
}

TEST(UpgradeFrom16, BadCommunitiesFailAndKeepTheList) {
    struct Case {
        const char *key;
        const char *raw;                    // programming-error line, or null
        std::vector<std::string> logged;    // tagged lines of the edit
    };
    const Case cases[] = {
        {"c ro 3 1.1.1.1 ::/0 grp", "IS_LT check failed: rc (6 < 7) !!!", {}},
        // "rwx" would have been split into "rw" and a third field "x".
        {"c rwx 3 1.1.1.1 ::/0 grp any", nullptr,
         {"%ZEX_CONFIG-E-ERR: <update_snmp_server_community_from_16> community field 2 is too long"}},
    };
    for (const Case &c : cases) {
        const std::string in = std::string(R"({"snmp-server": {"communities": {"ok ro 1 0.0.0.0 ::/0 1 1": {}, ")") + c.key + R"(": {}}}})";
        expect_failure_logging(update_from_16, in, "<update_from_16> update_snmp_server_community_from_16 error", c.logged);
        if (c.raw) {
            EXPECT_TRUE(log_has(c.raw)) << c.key;
        }
        Json j = parse(in);
        update_from_16(j.get(), 0, nullptr);
        EXPECT_EQ(compact(j.get()), compact(in));
    }
}

TEST(UpgradeFrom16, PrefixMatchWithoutAddressFails) {
    expect_failure(update_from_16, R"({"routing": {"route_map_rules": {"r": {"match-prefix": {}}}}})",
                   {"<update_from_16> update_route_map_from_16 error"});
}

namespace {

struct Alarms : ::testing::Test {
    void SetUp() override { ZEXlog_syslog_output(0); }
    void TearDown() override { alarm_registry_reset(); }
};

}  // namespace

using UpgradeFrom17 = Alarms;

TEST_F(UpgradeFrom17, RegroupsBgpByAddressFamily) {
    expect_upgrade(update_from_17, R"({
        "security": {"firewall-screen": {"recon": {"port-scan": 1, "ip-sweep": 2, "spoofing": 3}}},
        "bridges": {"bridge 1": {"forward-disable": false, "mtu": 1}, "bridge 2": {}},
        "routing": {
            "bgps": {"65000 1": {"networks": {"n": {}}, "redist_bgps": {}, "router_id": "1.1.1.1"}, "65000 2": {}},
            "ipv6_bgps": {"65000 1": {"networks": {"v6": {}}}, "65001 1": {"redist_static": {}}},
            "bgp-neighbors": {"10.0.0.1 65000 1": {"in_pl": "pl", "enable": false, "update_source": "lo"}, "bad": {"in_pl": "x"}},
            "ipv6-bgp-neighbors": {"2001::1 65000 1": {"out_route_map": "rm"}},
            "ipv6-bgp-groups": {"g6": {"in_pl": "p"}}
        }
    })",
                   R"({
        "security": {"firewall-screen": {"recon": {"spoofing": 3}}},
        "bridges": {"bridge 1": {"mtu": 1, "protected-mode": "local"}, "bridge 2": {}},
        "routing": {
            "bgps": {"65000 1": {"router-id": "1.1.1.1"}, "65000 2": {}, "65001 1": {}},
            "bgp-neighbors": {"10.0.0.1 65000 1": {"enable": false, "update-source": "lo"}, "bad": {"in_pl": "x"},
                              "2001::1 65000 1": {}},
            "bgp-afs": {"af ipv4-unicast 65000 1": {"networks": {"network n": {}}, "redist_bgps": {}},
                        "af ipv4-unicast 65000 2": {},
                        "af ipv6-unicast 65000 1": {"networks": {"network v6": {}}},
                        "af ipv6-unicast 65001 1": {"redist_static": {}}},
            "bgp-af-neighbors": {"neighbor 10.0.0.1 af ipv4-unicast bgp 65000 1": {"in-pl": "pl", "enable": true},
                                 "neighbor 2001::1 af ipv6-unicast bgp 65000 1": {"out-route-map": "rm"}},
            "bgp-groups": {"g6": {"in-pl": "p"}}
        }
    })",
                   18);
}

TEST_F(UpgradeFrom17, OpensAlarmCode43) {
    set_registry({{43, 42}});
    expect_upgrade(update_from_17, R"({"alarms": {"x": 1, "enabled": ")" + field({40, 41, 42, 43, 44, 112}) + R"("}})",
                   R"({"alarms": {"x": 1, "enabled": ")" + field({40, 41, 42, 43, 44, 45}) + R"("}})", 18);
    expect_upgrade(update_from_17, "{}", "{}", 18);
}

TEST_F(UpgradeFrom17, AlarmsWithoutTheirFieldFail) {
    expect_failure(update_from_17, R"({"alarms": {}})", {"<update_from_17> update_alarm_flags_from_17 error"});
}

using UpgradeFrom18 = Alarms;

TEST_F(UpgradeFrom18, RemotesRootUserQuotesAndAlarms) {
    expect_upgrade(update_from_18, R"({
        "system": {"rootuser_enable": true, "x": 1},
        "access": {"users": {"admin": {}, "root": {}, "techsupport": {}}},
        "tunnels": {"openvpns": {"t1": {"remote-address": "10.0.0.1", "remote-port": 1195, "a": 1},
                                 "t2": {"remote-address": "2001:db8::1"}, "t3": {"remote-port": 5}}},
        "security": {"ips-rules": {"r": {"rule-text-advanced": "alert 'a' 'b'"}, "s": {}}}
    })",
                   R"({
        "system": {"x": 1},
        "access": {"users": {"admin": {}, "techsupport": {}}},
        "tunnels": {"openvpns": {"t1": {"a": 1, "remotes": {"10.0.0.1:1195": {}}},
                                 "t2": {"remotes": {"[2001:db8::1]:1194": {}}}, "t3": {"remote-port": 5}}},
        "security": {"ips-rules": {"r": {"rule-text-advanced": "alert \"a\" \"b\""}, "s": {}}}
    })",
                   19);
}

TEST_F(UpgradeFrom18, RemoteByHostNameIsLeftOut) {
    // The remotes list keys an address and a port: a host name has no key.
    Json j = parse(R"({"tunnels": {"openvpns": {"t2": {"remote-address": "vpn.example.com", "remote-port": 443, "a": 1}}}})");
    ZEXlog_capture_clear();
    EXPECT_EQ(update_from_18(j.get(), 0, nullptr), 19);
    EXPECT_EQ(compact(j.get()), compact(R"({"tunnels": {"openvpns": {"t2": {"a": 1}}}})"));
    EXPECT_TRUE(log_has(R"(<update_tunnels_openvpns_from_18> tunnels.openvpns["t2"].remote-address: "vpn.example.com" left out)"));
}

TEST_F(UpgradeFrom18, OpensAlarmCodes33And34) {
    set_registry({{33, 2}, {34, 2}});
    expect_upgrade(update_from_18, R"({"alarms": {"enabled": ")" + field({2, 40, 41}) + R"("}})",
                   R"({"alarms": {"enabled": ")" + field({2, 33, 34, 42, 43}) + R"("}})", 19);
    // An unsupported alarm starts disabled; the bits above it still move.
    set_registry({{33, 2}, {34, 2}}, {34});
    expect_upgrade(update_from_18, R"({"alarms": {"enabled": ")" + field({2, 40}) + R"("}})",
                   R"({"alarms": {"enabled": ")" + field({2, 33, 42}) + R"("}})", 19);
}

TEST_F(UpgradeFrom18, NumericRuleTextFails) {
    expect_failure(update_from_18, R"({"security": {"ips-rules": {"r": {"rule-text-advanced": 5}}}})",
                   {"<update_from_18> update_ips_rule_advanced_from_18 error"});
}
