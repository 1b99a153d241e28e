// Upgrade from format 193: BGP regrouping and the smaller edits.
#include "migration/step_check.hpp"
#include "failure_check.hpp"

using namespace zex_test;

namespace {

// Feeds small configurations to update_from_193 and compares the whole result with the expected
// format 200 text. The largest edit takes the flat BGP lists, whose keys name an instance, and
// hangs their elements under that instance; the other tests cover IKE gateway timers, security
// rules, storage, netflow and OpenVPN members. The tests share no state. The last one pins the log
// lines and the order in which the sub-steps meet a bad input.
TEST(UpdateFrom193, RegroupsBgpIntoInstances) {
    expect_upgrade(update_from_193, R"({
      "routing": {
        "bgps": {"bgp 100": {"router-id": "1.1.1.1"}, "bgp 200 vrf red": {}},
        "bgp-groups": {
          "g1 100": {"password": "p", "in-route-map": "rm", "send-label": true, "description": "x",
                     "send-community-extended": true, "preference": 5, "bfd-enable": true},
          "g2 200 vrf red": {"weight": 3},
          "g3 300": {"weight": 1}
        },
        "bgp-afs": {"af ipv4-unicast bgp 100": {"redist_bgps": {}}, "af ipv6-unicast bgp 200 vrf blue": {}},
        "bgp-neighbors": {"10.0.0.1 100": {"remote-as": 5}, "10.0.0.2 200 vrf red": {}},
        "bgp-af-neighbors": {
          "neighbor 10.0.0.1 af ipv4-unicast bgp 100": {"next-hop-self": true},
          "neighbor 10.0.0.9 af ipv4-unicast bgp 100": {}
        },
        "route_map_rules": {"r1": {"set-community": "1:1", "set-extcommunity": "rt 1:1"}}
      }
    })", R"({
      "routing": {
        "bgps": {
          "bgp 100": {"router-id": "1.1.1.1",
            "groups": {"g1": {"afs": {
                "ipv4-unicast": {"in-route-map": "rm", "send-label": true, "preference": 5},
                "ipv6-unicast": {"in-route-map": "rm", "preference": 5},
                "vpnv4-unicast": {"in-route-map": "rm", "send-community-extended": true},
                "l2vpn-vpls": {"in-route-map": "rm", "send-community-extended": true}},
              "password": "p", "bfd-enable": true}},
            "afs": {"ipv4-unicast": {"redist_bgps": {}}},
            "neighbors": {"10.0.0.1": {"remote-as": 5, "afs": {"ipv4-unicast": {"next-hop-self": true}}}}},
          "bgp 200 vrf red": {
            "groups": {"g2": {"afs": {}, "weight": 3}},
            "afs": {},
            "neighbors": {"10.0.0.2": {"afs": {}}}}
        },
        "route_map_rules": {"r1": {"add-community": "1:1", "add-extcommunity": "rt 1:1"}}
      }
    })", 200);
}

// The default VRF is the same whether the key names it or not.
TEST(UpdateFrom193, InstanceWithoutVrfTakesDefaultVrfElements) {
    // "a 1 vrf 1" and "b 1" both land in "bgp 1", so VRF "1" is the default one; "c 1 vrf red"
    // finds no instance and is dropped. The neighbor gets no "afs" here because the input has no
    // "bgp-af-neighbors" list, whereas in the test above an empty "afs" appears even for a
    // neighbor without entries in that list.
    expect_upgrade(update_from_193, R"({"routing": {
        "bgps": {"bgp 1": {}},
        "bgp-groups": {"a 1 vrf 1": {}, "b 1": {}, "c 1 vrf red": {}},
        "bgp-neighbors": {"10.1.1.1 1": {}}}})",
                   R"({"routing": {"bgps": {"bgp 1": {
        "groups": {"a": {"afs": {}}, "b": {"afs": {}}},
        "neighbors": {"10.1.1.1": {}}}}}})",
                   200);
    // Without flat lists the instances stay as they are.
    expect_upgrade(update_from_193, R"({"routing": {"bgps": {"bgp 1": {"x": 1}}}})",
                   R"({"routing": {"bgps": {"bgp 1": {"x": 1}}}})", 200);
}

TEST(UpdateFrom193, DeadPeerDetectionAndMobike) {
    // A delay above the timeout makes the two trade values, as 60 and 30 do. A missing member
    // takes part with a default: {"delay": 40} becomes timeout 40 and delay 30, so the absent
    // timeout counts as 30, and {"timeout": 1} becomes delay 1 and timeout 2, so the absent delay
    // counts as 2. When the delay is already below the timeout nothing is written, not even the
    // default.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {R"({"delay": 60, "timeout": 30})", R"({"timeout": 60, "delay": 30})"},
        {R"({"delay": 40})", R"({"timeout": 40, "delay": 30})"},
        {R"({"timeout": 1})", R"({"delay": 1, "timeout": 2})"},
        {R"({"delay": 10})", R"({"delay": 10})"},
        {R"({"timeout": 5})", R"({"timeout": 5})"},
        {R"({"delay": 10, "timeout": 30})", R"({"delay": 10, "timeout": 30})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        // The five closing braces match the five objects opened before the fragment; a change to
        // the path must change both.
        expect_upgrade(update_from_193,
                       std::string(R"({"security": {"ike": {"gateways": {"g": {"dead-peer-detection": )") + c.in +
                           "}}}}}",
                       std::string(R"({"security": {"ike": {"gateways": {"g": {"dead-peer-detection": )") + c.out +
                           "}}}}}",
                       200);
    }
    // Only the gateway with a "bind-interface" has its "mobike" turned off; "h" has none and keeps
    // true.
    expect_upgrade(update_from_193,
                   R"({"security": {"ike": {"gateways": {"g": {"mobike": true, "mode": "m", "bind-interface": "i"},
                                                          "h": {"mobike": true, "mode": "m"}}}}})",
                   R"({"security": {"ike": {"gateways": {"g": {"mode": "m", "bind-interface": "i", "mobike": false},
                                                          "h": {"mobike": true, "mode": "m"}}}}})",
                   200);
}

TEST(UpdateFrom193, SmallerEdits) {
    expect_upgrade(update_from_193, R"({
      "security": {"zone-pair-rules": {"1": {"action": "permit", "limit-packet": 10}, "2": {"action": "deny"}},
                   "remote-access": {"openvpn-servers": {"s": {"authentication-algorithm": "sha1"}, "t": {}}}},
      "content-provider": {"storage-device": "usb://flash1:/ips/data", "x": 1},
      "netflow": {"global": {"a": 1}},
      "tunnels": {"openvpns": {"o1": {"crypto-dh": "d", "auth-nocache": true, "authentication-algorithm": "md5"},
                               "o2": {"crypto-dh": "d", "auth-nocache": true}}}
    })", R"({
      "security": {"zone-pair-rules": {"1": {"rate-limit-total": 10, "action": "rate-limit"}, "2": {"action": "deny"}},
                   "remote-access": {"openvpn-servers": {"s": {"authentication-algorithm": "sha1", "tls-enable": true},
                                                        "t": {}}}},
      "content-provider": {"x": 1, "storage-device": "usb://flash1:/"},
      "netflow": {"global": {"a": 1, "version": 9}},
      "tunnels": {"openvpns": {"o1": {"authentication-algorithm": "md5", "tls-enable": true}, "o2": {}}}
    })", 200);
}

// A flag that is already there is set, not added a second time.
TEST(UpdateFrom193, NoDuplicateKeys) {
    // The value under the old name wins: "set-community" 1:1 replaces the 2:2 already held by
    // "add-community".
    expect_upgrade(update_from_193,
                   R"({"tunnels": {"openvpns": {"o": {"tls-enable": false, "authentication-algorithm": "md5"}}},
                       "routing": {"route_map_rules": {"r": {"add-community": "2:2", "set-community": "1:1"}}}})",
                   R"({"tunnels": {"openvpns": {"o": {"tls-enable": true, "authentication-algorithm": "md5"}}},
                       "routing": {"route_map_rules": {"r": {"add-community": "1:1"}}}})",
                   200);
}

TEST(UpdateFrom193, Failures) {
    const std::string cp = "update_content_provider_storage_device_from_193";
    const std::string no_storage = "%ZEX_CONFIG-E-ERR: <" + cp + ":#> content-provider: no storage-path configured";
    // The null root is reported by the BGP sub-step, so that one is the first to look at it.
    expect_step_failure(update_from_193, "", "<update_from_193> update_bgps_from_193 error",
                        {null_line("update_bgps_from_193", "root")});
    // A "content-provider" object must have a storage device; an empty one stops the upgrade
    // instead of being skipped.
    expect_step_failure(update_from_193, R"({"content-provider": {}})", "<update_from_193> " + cp + " error",
                        {no_storage});
    // A text without a device path gets the same line as a missing member, so the log alone does
    // not tell the two cases apart.
    expect_step_failure(update_from_193, R"({"content-provider": {"storage-device": "flash"}})",
                        "<update_from_193> " + cp + " error", {no_storage});
    // Every case after the first has a valid "bgp 1", because the flat lists are read only for an
    // existing instance. The last one also needs a valid neighbor, or its family entry would never
    // be reached.
    struct Case {
        const char *in, *line;
    } bad_keys[] = {
        {R"({"routing": {"bgps": {"router 1": {}}}})", "<update_bgp_from_193> sscanf error for 'router 1'"},
        {R"({"routing": {"bgps": {"bgp 1": {}}, "bgp-groups": {"justname": {}}}})",
         "<update_bgp_groups_from_193> sscanf error for 'justname'"},
        {R"({"routing": {"bgps": {"bgp 1": {}}, "bgp-afs": {"ipv4 bgp 1": {}}}})",
         "<update_bgp_afs_from_193> sscanf error for 'ipv4 bgp 1'"},
        {R"({"routing": {"bgps": {"bgp 1": {}}, "bgp-neighbors": {"10.0.0.1": {}}}})",
         "<update_bgp_neighbors_from_193> sscanf error for '10.0.0.1'"},
        {R"({"routing": {"bgps": {"bgp 1": {}}, "bgp-neighbors": {"10.0.0.1 1": {}},
                         "bgp-af-neighbors": {"neighbor 10.0.0.1 af": {}}}})",
         "<update_bgp_af_neighbors_from_193> sscanf error for 'neighbor 10.0.0.1 af'"},
    };
    for (const Case &c : bad_keys) {
        SCOPED_TRACE(c.in);
        // The step's message is the same for all five lists; only the sub-step's own line tells
        // which list and which key failed.
        expect_step_failure(update_from_193, c.in, "<update_from_193> update_bgps_from_193 error",
                            {std::string("%ZEX_CONFIG-E-ERR: ") + c.line});
    }
}

}  // namespace
