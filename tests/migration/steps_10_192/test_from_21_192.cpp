// Upgrades from formats 21, 22, 23, 190, 191 and 192.
#include <string>

#include "alarm_fields.hpp"
#include "failure_with_log.hpp"
#include "migration/migration.h"
#include "zexconfig_bf.h"

using namespace zex_test;

// Bindings are thinned out by MAC address and client identifier. h2 repeats the MAC of h1 and is
// dropped. h1 and h3 share c1 but have different MACs, so both stay and both lose the identifier.
// h4 and h5 have nothing but c2, so only the first remains. h6 and h7 have neither key and can't
// be duplicates.
TEST(UpgradeFrom21, DeduplicatesBindingsAndRenames) {
    // Two kinds of renaming show in the member order: host_ip becomes host-ip in its old place
    // between a and b, while authentication-method is removed and appended after z. The discovery
    // flag also changes its sense, so path-mtu-discovery false becomes pmtud-disable true.
    expect_upgrade(update_from_21, R"({
        "dhcp-server": {"pools": {"p": {"addresses": {
            "h1": {"mac-address": "aa", "client-identifier": "c1", "ip": "1"},
            "h2": {"mac-address": "aa", "ip": "2"},
            "h3": {"mac-address": "bb", "client-identifier": "c1"},
            "h4": {"client-identifier": "c2"}, "h5": {"client-identifier": "c2"},
            "h6": {"ip": "6"}, "h7": {"ip": "7"}}, "x": 1}}},
        "dhcp6-server": {"pools": {"q": {"addresses": {"a": {"client-identifier": "d"}, "b": {"client-identifier": "d"}}}}},
        "syslog": {"hosts": {"h": {"a": 1, "host_ip": "1.1.1.1", "b": 2}}},
        "bridges": {"bridge 1": {"spanning-tree-enable": true, "mtu": 1}, "bridge 2": {}},
        "system": {"inet-options": {"path-mtu-discovery": false, "y": 1}},
        "security": {"ike": {"policies": {"p1": {"authentication-method": "rsa-public-key", "z": 1},
                                          "p2": {"authentication-method": "psk", "z": 1}, "p3": {}}}}
    })",
                   R"({
        "dhcp-server": {"pools": {"p": {"addresses": {
            "h1": {"mac-address": "aa", "ip": "1"},
            "h3": {"mac-address": "bb"},
            "h4": {"client-identifier": "c2"},
            "h6": {"ip": "6"}, "h7": {"ip": "7"}}, "x": 1}}},
        "dhcp6-server": {"pools": {"q": {"addresses": {"a": {"client-identifier": "d"}}}}},
        "syslog": {"hosts": {"h": {"a": 1, "host-ip": "1.1.1.1", "b": 2}}},
        "bridges": {"bridge 1": {"mtu": 1, "spanning-tree-enable": false}, "bridge 2": {"spanning-tree-enable": false}},
        "system": {"inet-options": {"y": 1, "pmtud-disable": true}},
        "security": {"ike": {"policies": {"p1": {"z": 1, "authentication-method": "public-key"},
                                          "p2": {"z": 1, "authentication-method": "psk"}, "p3": {}}}}
    })",
                   22);
    // An empty configuration only changes its format number; no section is created for it.
    expect_upgrade(update_from_21, "{}", "{}", 22);
}

// The IKE conversion can be called by itself, so a second run over its own output must change
// nothing. The compact text is compared, which would also show a changed member order.
TEST(UpgradeFrom21, IkeConversionIsIdempotentAndRefusesNoTree) {
    Json once = parse(R"({"security": {"ike": {"policies": {"p": {"authentication-method": "rsa-public-key", "a": 1}}}}})");
    ASSERT_EQ(update_ike_auth_method_21(once.get()), 0);
    const std::string after = compact(once.get());
    ASSERT_EQ(update_ike_auth_method_21(once.get()), 0);
    EXPECT_EQ(compact(once.get()), after);
    EXPECT_EQ(update_ike_auth_method_21(nullptr), -1);
    ZEXobject_error_description err{};
    // Messages are written at end, so it has to point to the start of the text buffer before the
    // call; zero-initialising the struct alone leaves it null.
    err.end = err.text;
    EXPECT_EQ(update_from_21(nullptr, 1, &err), -1);
    // Without a tree, the first sub-step to fail is the DHCP check, and its name is the one
    // reported.
    EXPECT_STREQ(err.text, "<update_from_21> check_dhcp_servers_from_21 error\n");
}

namespace {

// These conversions work on the JSON tree alone, so unlike the format 19 fixture this one needs no
// directory, path prefix or cleanup.
struct From22 : ::testing::Test {
    void SetUp() override { ZEXlog_syslog_output(0); }
};

}  // namespace

// Plain address strings become objects with a type and a value, and the type depends on the member
// they came from: 2 for router identifiers, 1 for update-source and source-address, 3 for
// source-interface. A member port takes over the VRF of its port-channel, so p1 changes from "old"
// to "v", while p2 gets none because port-channel 4 has none.
TEST_F(From22, IpSourcesTrunkVrfsAndNtp) {
    // The NTP preference is true only for a JSON boolean true: peer p has the number 1 and ends up
    // false, while q keeps true. The other NTP members are only respelled with hyphens and keep
    // their values.
    expect_upgrade(update_from_22, R"({
        "routing": {"bgps": {"b": {"router-id": "1.1.1.1", "x": 1}}, "ospfs": {"o": {"router_id": "2.2.2.2"}},
                    "bgp-groups": {"g": {"update-source": "3.3.3.3"}}},
        "mpls": {"ldp": {"router-id": "4.4.4.4", "y": 1}},
        "access": {"radius-servers": {"r": {"source-address": "5.5.5.5", "source-interface": "loopback 1"}}},
        "interfaces": {"ports": {"p1": {"channel_group": 3, "vrf-instance": "old"}, "p2": {"channel_group": 4}, "p3": {}},
                       "trunks": {"port-channel 3": {"vrf-instance": "v"}, "port-channel 4": {}}},
        "ntp": {"ntp_remote_peers": {"p": {"is_preferred": 1, "ntp_version": 4, "min_poll": 6, "max_poll": 10, "k": 1},
                                     "q": {"is_preferred": true}}}
    })",
                   R"({
        "routing": {"bgps": {"b": {"x": 1, "router-id": {"type": 2, "value": "1.1.1.1"}}},
                    "ospfs": {"o": {"router-id": {"type": 2, "value": "2.2.2.2"}}},
                    "bgp-groups": {"g": {"update-source": {"type": 1, "value": "3.3.3.3"}}}},
        "mpls": {"ldp": {"y": 1, "router-id": {"type": 2, "value": "4.4.4.4"}}},
        "access": {"radius-servers": {"r": {"ip-source": {"type": 1, "value": "5.5.5.5"},
                                            "ip-source": {"type": 3, "value": "loopback 1"}}}},
        "interfaces": {"ports": {"p1": {"channel_group": 3, "vrf-instance": "v"}, "p2": {"channel_group": 4}, "p3": {}},
                       "trunks": {"port-channel 3": {"vrf-instance": "v"}, "port-channel 4": {}}},
        "ntp": {"ntp_remote_peers": {"p": {"k": 1, "is-preferred": false, "ntp-version": 4, "min-poll": 6, "max-poll": 10},
                                     "q": {"is-preferred": true}}}
    })",
                   23);
}

// Each input breaks exactly one sub-step, and the message must name that one. Two have a number
// where an address string belongs, one has a port whose channel 3 is absent from trunks, and one
// has an array in place of the peers object.
TEST_F(From22, FailuresNameTheirSubStep) {
    struct Case {
        const char *in, *line;
    };
    // Case is spelled out for every element because the loop deduces its range from a braced list,
    // which works only when the elements already have one type.
    for (const Case &c : {Case{R"({"access": {"ldap-servers": {"l": {"source-address": 5}}}})", "update_aaa_source_address_from_22"},
                          Case{R"({"mpls": {"ldp": {"router-id": 1}}})", "update_router_id_from_22"},
                          Case{R"({"interfaces": {"ports": {"p": {"channel_group": 3}}, "trunks": {}}})", "update_trunk_ports_from_22"},
                          Case{R"({"ntp": {"ntp_remote_peers": []}})", "update_ntp_attr_from_22"}})
        expect_failure(update_from_22, c.in, {std::string("<update_from_22> ") + c.line + " error"});
    // The 32 in the message is cJSON's type bit for an array, 1 << 5.
    expect_failure_logging(update_from_22, R"({"alarms": []})", "<update_from_22> update_alarm_flags_from_22 error",
                           {"%ZEX_CONFIG-E-ERR: <update_alarm_flags_from_22> Bad json type for 'alarms' object (32)"});
}

// The expected field is produced by the serializer itself, so the test holds no copy of the
// serialized form. The bits set here must match those given to field: 3 and 41.
TEST_F(From22, AlarmFieldTakesItsSerializedForm) {
    Json j = parse(R"({"a": 1, "alarms": {"x": 1, "enabled": ")" + field({3, 41}) + R"("}, "b": 2})");
    ASSERT_EQ(update_from_22(j.get(), 0, nullptr), 23);
    ZEXconfig_bf_alarms_t want{};
    want.cnt = ZEXCONFIG_BF_ALARMS_CNT;
    ZEXconfig_bf_base_set_bit(&want, 3);
    ZEXconfig_bf_base_set_bit(&want, 41);
    Json expected(cJSON_CreateObject());
    ASSERT_EQ(ZEXconfig_bf_alarms_serialize(expected.get(), "enabled", &want), 0);
    // The alarms object is replaced as a whole but keeps its place between a and b, so its extra
    // member x must be gone while the neighbours and their order remain.
    EXPECT_EQ(compact(j.get()), R"({"a":1,"alarms":)" + compact(expected.get()) + R"(,"b":2})");
}

// "ALL" and "a" both begin the word "all" when case is ignored, and they get underscores until the
// name is free: "ALL_" at once, but "a__" for "a" because "a_" is taken. Names such as "al_" and
// "mgmt" stay.
TEST_F(From22, AllLikeVrfsAreRenamedEverywhere) {
    // References follow only where a VRF name can stand. In a route key both the first word and
    // the next hop are replaced. In a community key the first word is the community's own name and
    // stays, even when it reads "ALL" or "a". A vrf-instance that is not a string, here 5, is
    // passed over.
    expect_upgrade(update_from_22, R"({
        "vrfs": {"ALL": {}, "mgmt": {}, "a": {}, "a_": {}, "al_": {}},
        "interfaces": {"ports": {"p": {"vrf-instance": "ALL"}, "q": {"vrf-instance": "mgmt"}, "r": {"vrf-instance": 5}}},
        "tunnels": {"gres": {"gre 1": {"tunnel-source": "a", "vrf-instance": "a_"}}},
        "access": {"source-vrf": {"ssh": "ALL", "telnet": "mgmt"}},
        "routing": {"static_routes": {"ALL 10.0.0.0/8 1.1.1.1": {}, "mgmt 0.0.0.0/0 a": {}, "al_ x": {}}},
        "snmp-server": {"communities": {"a ro ALL x": {}, "ALL ro 1 a": {}}}
    })",
                   R"({
        "vrfs": {"ALL_": {}, "mgmt": {}, "a__": {}, "a_": {}, "al_": {}},
        "interfaces": {"ports": {"p": {"vrf-instance": "ALL_"}, "q": {"vrf-instance": "mgmt"}, "r": {"vrf-instance": 5}}},
        "tunnels": {"gres": {"gre 1": {"tunnel-source": "a__", "vrf-instance": "a_"}}},
        "access": {"source-vrf": {"ssh": "ALL_", "telnet": "mgmt"}},
        "routing": {"static_routes": {"ALL_ 10.0.0.0/8 1.1.1.1": {}, "mgmt 0.0.0.0/0 a__": {}, "al_ x": {}}},
        "snmp-server": {"communities": {"a ro ALL_ x": {}, "ALL ro 1 a__": {}}}
    })",
                   23);
}

// Candidates are checked against all the names, whatever their place in the list. "a" finds both
// "a_" and "a__" taken and ends at "a___".
TEST_F(From22, NewVrfNamesNeverClash) {
    // Walking the names once from the first would give "a" the name "a__" of
    // the VRF listed before it.
    expect_upgrade(update_from_22, R"({"vrfs": {"a__": {}, "a": {}, "a_": {}}})",
                   R"({"vrfs": {"a__": {}, "a___": {}, "a_": {}}})", 23);
    std::string long_names = R"({"vrfs": {"a": {})";
    std::string u = "a";
    // u grows by one underscore per round, from "a_" to "a" with 30 of them, so every candidate up
    // to 31 characters is taken. The next one would have 32, and the step must fail rather than
    // use it.
    for (int i = 0; i < 30; ++i) long_names += R"(, ")" + (u += "_") + R"(": {})";
    expect_failure(update_from_22, long_names + "}}", {"<update_from_22> update_vrfs_from_22 error"});
}

// The section is renamed in place, with its contents and its position between a and b unchanged.
TEST(UpgradeFrom23, WirelessControllerBecomesSoftgre) {
    expect_upgrade(update_from_23, R"({"a": 1, "wireless-controller": {"x": 1}, "b": 2})",
                   R"({"a": 1, "softgre-controller": {"x": 1}, "b": 2})", 24);
    expect_upgrade(update_from_23, "{}", "{}", 24);
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(update_from_23(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_23> update_softgre_controller_from_23 error\n");
}

// The new key names depend on the section. Client and server keys both become crypto-private-key,
// but IKE policies keep local and remote apart, since one policy can hold both, and mail servers
// keep their tls prefix.
TEST(UpgradeFrom190, CertificateKeysAndRetiredBoards) {
    // Retired boards are recognised in two ways: inside a location by the entry's own name, and in
    // the controller's profiles by board-type. So b1 and b2 go, while b4 stays because its type is
    // a number and matches no name.
    expect_upgrade(update_from_190, R"({
        "tunnels": {"openvpns": {"t": {"certificate-ca": "ca", "x": 1, "certificate-client-key": "k", "certificate-crl": "c"}}},
        "security": {"remote-access": {"openvpn-servers": {"s": {"certificate-server-crt": "c", "certificate-dh": "d"}}},
                     "ike": {"policies": {"p": {"certificate-local-key": "k", "certificate-remote-crt": "r"}}}},
        "mailservers": {"m": {"tls-server-key": "k", "tls-server-crt": "c"}, "n": {"a": 1}},
        "radius": {"certificate-ca": "a", "certificate-server-key": "b"},
        "web": {"certificate-server-crt": "c"},
        "wlc": {"locations": {"l": {"board-profiles": {"wap-1n": {}, "keep": {}, "wap-2n": {}}}, "m": {"board-profiles": {"x": {}}}},
                "board-profiles": {"b1": {"board-type": "wap-2n"}, "b2": {"board-type": "wap-2ac-lite"}, "b3": {"board-type": "other"},
                                   "b4": {"board-type": 5}}}
    })",
                   R"({
        "tunnels": {"openvpns": {"t": {"crypto-ca": "ca", "x": 1, "crypto-private-key": "k", "crypto-crl": "c"}}},
        "security": {"remote-access": {"openvpn-servers": {"s": {"crypto-cert": "c", "crypto-dh": "d"}}},
                     "ike": {"policies": {"p": {"crypto-local-key": "k", "crypto-remote-crt": "r"}}}},
        "mailservers": {"m": {"tls-private-key": "k", "tls-cert": "c"}, "n": {"a": 1}},
        "radius": {"crypto-ca": "a", "crypto-private-key": "b"},
        "web": {"crypto-cert": "c"},
        "wlc": {"locations": {"l": {"board-profiles": {"keep": {}}}, "m": {"board-profiles": {"x": {}}}},
                "board-profiles": {"b3": {"board-type": "other"}, "b4": {"board-type": 5}}}
    })",
                   191);
    // Going from 191 to 192 changes only the number; the content passes through as it is.
    expect_upgrade(update_from_191, R"({"a": 1})", R"({"a": 1})", 192);
}

// A board profile named by an access point is unfolded into per-band overrides on that access
// point: wlan0 feeds the 2g one, wlan1 the 5g one, and wlan2 is ignored. The name "none" matches
// no profile, so ap2 just loses the member. Locations drop their board profiles and point to the
// two default profiles, which the step creates.
TEST(UpgradeFrom192, BoardProfilesBecomeRadioProfiles) {
    // autochannel decides which channel setting survives: false on wlan0 keeps channel 6 and drops
    // limit-channels, true on wlan1 does the reverse. The 2g mode "ac" becomes "anac". Bandwidth
    // is carried over as the string "80" but not as the number 20.
    expect_upgrade(update_from_192, R"({
        "wlc": {
            "aps": {"ap1": {"board-profile-override": "bp", "n": 1}, "ap2": {"board-profile-override": "none"}, "ap3": {}},
            "board-profiles": {"bp": {"radios": {
                "wlan0": {"work-mode": "ac", "autochannel": false, "channel": 6, "limit-channels": {"1": {}}, "bandwidth": 20},
                "wlan1": {"autochannel": true, "channel": 40, "limit-channels": {"36": {}, "40": {}}, "tx-power": "10",
                          "bandwidth": "80", "work-mode": "n"},
                "wlan2": {"work-mode": "n"}}}},
            "locations": {"l": {"board-profiles": {"bp": {}}, "x": 1}}
        }
    })",
                   R"({
        "wlc": {
            "aps": {"ap1": {"n": 1, "radio-2g-override": {"work-mode": "anac", "channel": 6},
                            "radio-5g-override": {"work-mode": "n", "limit-channels": {"36": {}, "40": {}}, "bandwidth": "80",
                                                  "tx-power": "10"}},
                    "ap2": {}, "ap3": {}},
            "locations": {"l": {"x": 1, "radio-2g-profile": "default_2g", "radio-5g-profile": "default_5g"}},
            "radio-2g-profiles": {"default_2g": {"obss-coexistence": "off"}},
            "radio-5g-profiles": {"default_5g": {"limit-channels": {"36": {}, "40": {}, "44": {}, "48": {}, "52": {}, "56": {},
                                                                    "60": {}, "64": {}},
                                                 "dfs": "forced", "obss-coexistence": "off"}}
        }
    })",
                   193);
    // Without access points or locations only the profiles change.
    expect_upgrade(update_from_192, R"({"wlc": {"board-profiles": {}}})",
                   R"({"wlc": {"radio-2g-profiles": {"default_2g": {"obss-coexistence": "off"}},
                       "radio-5g-profiles": {"default_5g": {"limit-channels": {"36": {}, "40": {}, "44": {}, "48": {}, "52": {},
                                                                               "56": {}, "60": {}, "64": {}},
                                                            "dfs": "forced", "obss-coexistence": "off"}}}})",
                   193);
    // The default profiles are created only inside an existing wlc section; a configuration
    // without one stays as it is.
    expect_upgrade(update_from_192, R"({"a": 1})", R"({"a": 1})", 193);
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(update_from_192(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_192> update_wlc_from_192 error\n");
}
