// Upgrade from format 1: zone pairs, IPsec and IKE.
#include "step_failure.hpp"

using namespace zex_test;

namespace {

// Zone pairs are keyed by both zone names, "trusted untrusted", and members the step does not
// carry over, such as "x", are dropped. An unknown Diffie-Hellman group (modp999) loses its member
// without failing the step, while modp2048 becomes "14".
TEST(UpdateFrom1Security, ZonePairsProposalsAndGateways) {
    // A disable that is no boolean ("x" in the second entry) counts as not disabled and gives
    // "enable":true, unlike in NAT rules, where such a value leaves no enable member.
    // establish_criteria moves into "ike", which is created if missing, as for "vpn2". "vti 998"
    // becomes "vti 999", the last number that still fits for a gateway. An empty route_based adds
    // nothing.
    expect_upgrade(update_from_1, R"({"security":{
      "zone_pairs":[{"from_zone":"trusted","to_zone":"untrusted","x":1,
        "acl_entries":[{"order":1,"description":"d","disable":false,"then":{"action":"permit"},
                        "match":{"source_address":{"address_set":"lan"},"protocol":{"protocol_id":6}}},
                       {"order":2,"disable":"x","then":{"action":"deny"}},
                       {"order":3,"disable":true}]},
        {"from_zone":"a","to_zone":"b","acl_entries":[]}],
      "ipsec":{"proposals":[{"authentication_algorithm":"sha1","encryption_algorithm":"aes128","lifetime_seconds":3600}],
               "vpns":[{"establish_criteria":"by-request","ike":{"ipsec_policy":"pol","gateway":"gw"}},
                       {"establish_criteria":"immediate"},
                       {"ike":{"ipsec_policy":"p2"}},
                       {"manual":{"route-based":{"binding_interface":"vti 0"},"spi":5}}]},
      "ike":{"proposals":[{"authentication_algorithm":"sha1","encryption_algorithm":"aes256","authentication_method":"psk",
                           "dh_group":"modp2048"},
                          {"dh_group":"modp999"},{"dh_group":"modp768"},{"dh_group":"modp8192"}],
             "policies":[{"name":"x"}],
             "gateways":[{"version":"ikev2","policy":"p","route_based":{"binding_interface":"vti 998"}},
                         {"policy":"q","route_based":{}}]}}})",
                   R"({"security":{
      "ipsec":{"proposals":{"proposal1":{"authentication-algorithm":"sha1","encryption-algorithm":"aes128",
                                         "lifetime_seconds":3600}},
               "vpns":{"vpn1":{"ike":{"ipsec-policy":"pol","gateway":"gw","establish-criteria":"by-request"}},
                       "vpn2":{"ike":{"establish-criteria":"immediate"}},
                       "vpn3":{"ike":{"ipsec-policy":"p2"}},
                       "vpn4":{"manual":{"spi":5,"bind-interface":"vti 1"}}}},
      "ike":{"proposals":{"proposal1":{"authentication-algorithm":"sha1","encryption-algorithm":"aes256",
                                       "authentication-method":"psk","dh-group":"14"},
                          "proposal2":{},"proposal3":{"dh-group":"1"},"proposal4":{"dh-group":"18"}},
             "policies":{"x":{"pre-shared-key":{}}},
             "gateways":{"gateway1":{"ike-policy":"p","version":"v2-only","bind-interface":"vti 999"},
                         "gateway2":{"ike-policy":"q"}}},
      "zone-pairs":{"trusted untrusted":{"rules":{
          "rule 1":{"description":"d","enable":true,"action":"permit",
                    "match":{"source_address":{"object_group_network":"lan"},"protocol":"0x6"}},
          "rule 2":{"enable":true,"action":"deny"},
          "rule 3":{"enable":false}}},
        "a b":{"rules":{}}}}})",
                   2);
}

// The inputs fall into four groups: a zone pair without its entry list, an unknown IKE version, a
// binding interface that is no VTI, and incomplete keys. A manual key needs its algorithm and its
// hex flag. For a policy, the flag without a key is an error, although a key without the flag is
// accepted.
TEST(UpdateFrom1Security, Failures) {
    const std::vector<std::string> area{"<update_from_1> check_security failed"};
    for (const char *in : {
             R"({"security":{"zone_pairs":[{"from_zone":"a","to_zone":"b"}]}})",
             R"({"security":{"ike":{"gateways":[{"version":"ikev1"}]}}})",
             R"({"security":{"ike":{"gateways":[{"route_based":{"binding_interface":"tunnel 1"}}]}}})",
             R"({"security":{"ipsec":{"vpns":[{"manual":{"route-based":{"binding_interface":"gre 1"}}}]}}})",
             R"({"security":{"ipsec":{"vpns":[{"manual":{"authentication_key":"k","authentication_algorithm":"md5"}}]}}})",
             R"({"security":{"ipsec":{"vpns":[{"manual":{"encryption_key":"k","hex_encryption_key":true}}]}}})",
             R"({"security":{"ike":{"policies":[{"hex_pre_shared_key":true}]}}})",
         }) {
        // The inputs share one expected message, so the trace is needed to tell them apart.
        SCOPED_TRACE(in);
        expect_failure(update_from_1, in, area);
    }
    // One above the number that passes in the test before: 999 would become 1000. The inner
    // function's line comes first, then the line of the step.
    expect_failure(update_from_1, R"({"security":{"ike":{"gateways":[{"route_based":{"binding_interface":"vti 999"}}]}}})",
                   {"<check_ike_gateway> write vti error", "<update_from_1> check_security failed"});
    // The same check on the VPN side has its own message, which names check_ipsec_vpn, so the two
    // callers can be told apart.
    expect_failure(update_from_1,
                   R"({"security":{"ipsec":{"vpns":[{"manual":{"route-based":{"binding_interface":"vti 1234567"}}}]}}})",
                   {"<check_ipsec_vpn> write vti error", "<update_from_1> check_security failed"});

    // The missing zone name is reported in a log line that expect_failure would not compare,
    // because it looks at prefixed lines alone. These cases therefore search the whole capture.
    // The entry list is present, so that the missing name is the sole cause.
    ZEXlog_capture_clear();
    Json j = parse(R"({"security":{"zone_pairs":[{"to_zone":"b","acl_entries":[]}]}})");
    EXPECT_EQ(update_from_1(j.get(), 0, nullptr), -1);
    EXPECT_TRUE(log_has("PTR_IS_NULL: from"));
    // Without this, lines from the first case would still be there for the second search.
    ZEXlog_capture_clear();
    j = parse(R"({"security":{"zone_pairs":[{"from_zone":"a","acl_entries":[]}]}})");
    EXPECT_EQ(update_from_1(j.get(), 0, nullptr), -1);
    EXPECT_TRUE(log_has("PTR_IS_NULL: to"));
}

}  // namespace
