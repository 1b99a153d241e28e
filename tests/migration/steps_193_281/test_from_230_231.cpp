// Upgrades from formats 230 and 231.
#include "failure_check.hpp"
#include "zex_board.h"

using namespace zex_test;

namespace {

// Covers two consecutive upgrades: update_from_230 leads to format 231, where single ports become
// ranges and keyring subnets become keys, and update_from_231 leads to 232, with edits to BGP
// peers, route maps and session limits. The limits depend on the board family, a process-wide
// setting, so the 231 tests use a fixture that puts it back.
TEST(UpdateFrom230, PortRangesAndKeyringKeys) {
    expect_upgrade(update_from_230, R"({
      "access-list-entries": {
        "1": {"match": {"source-port": 80, "protocol": 6}},
        "2": {"match": {"destination-port": 443.9, "source-port-range": {"start_port": 1, "end_port": 2}}},
        "3": {"match": {"protocol": 1}},
        "4": {}
      },
      "security": {"ike": {"keyrings": {
        "k1": {"subnets": {"any": {"psk": "a"}, "10.0.0.0/8": {"psk": "b"}}, "x": 1},
        "k2": {"other": {}}
      }}}
    })", R"({
      "access-list-entries": {
        "1": {"match": {"protocol": 6, "source-port-range": {"start_port": 80, "end_port": 80}}},
        "2": {"match": {"source-port-range": {"start_port": 1, "end_port": 2},
                        "destination-port-range": {"start_port": 443, "end_port": 443}}},
        "3": {"match": {"protocol": 1}},
        "4": {}
      },
      "security": {"ike": {"keyrings": {
        "k1": {"keys": {"ipv4 0.0.0.0/0": {"psk": "a"}, "ipv4 10.0.0.0/8": {"psk": "b"}}, "x": 1},
        "k2": {"other": {}}
      }}}
    })", 231);
    // Two subnets naming the same network leave one key, the later one.
    expect_upgrade(update_from_230,
                   R"({"security": {"ike": {"keyrings": {"k": {"subnets": {"any": {"psk": "a"}, "0.0.0.0/0": {"psk": "b"}}}}}}})",
                   R"({"security": {"ike": {"keyrings": {"k": {"keys": {"ipv4 0.0.0.0/0": {"psk": "b"}}}}}}})", 231);
}

TEST(UpdateFrom230, Failures) {
    // The keyring sub-step is the first to see the null root.
    expect_step_failure(update_from_230, "", "<update_from_230> update_keyring_from_230 error",
                        {null_line("update_keyring_from_230", "root")});
}

class UpdateFrom231 : public ::testing::Test {
protected:
    // Runs after every test of the fixture, so the last family set in the limits test does not
    // reach another test.
    void TearDown() override { factory_settings_board_family_set(0); }
};

TEST_F(UpdateFrom231, BfdFlagOfPeers) {
    expect_upgrade(update_from_231, R"({
      "routing": {"bgps": {"u0 bgp 1": {"groups": {"g": {"a": 1, "bfd-enable": false, "b": 2}},
                                        "neighbors": {"10.0.0.1": {"bfd-enable": true}, "10.0.0.2": {}}}}}
    })", R"({
      "routing": {"bgps": {"u0 bgp 1": {"groups": {"g": {"a": 1, "fall-over-bfd": true, "b": 2}},
                                        "neighbors": {"10.0.0.1": {"fall-over-bfd": true}, "10.0.0.2": {}}}}}
    })", 232);
}

// Numbers become the value library's action texts; a text stays as it is.
TEST_F(UpdateFrom231, RouteMapActions) {
    // A positive number gets no sign in its text, 100 becomes "100", so it stays distinct from the
    // text "+10".
    expect_upgrade(update_from_231, R"({"routing": {"route_map_rules": {"r": {
        "set-local-preference": 100, "set-bgp-metric": -5, "set-bgp-weight": "+10", "other": 1}}}})",
                   R"({"routing": {"route_map_rules": {"r": {
        "set-bgp-weight": "+10", "other": 1, "set-local-preference": "100", "set-bgp-metric": "-5"}}}})",
                   232);
}

// Both members share one upper limit, which the family selects: 300000 for 5, 2430000 for 27,
// 440000 for 0, and 8553600 for 40 and -1. Only a larger value is cut; 200000 and a value equal to
// the limit stay.
TEST_F(UpdateFrom231, TrackingLimitsByBoardFamily) {
    struct Case {
        int family;
        const char *in, *out;
    } cases[] = {
        {5, R"({"max-tracking": 500000, "max-expect": 200000, "x": 1})",
         R"({"max-expect": 200000, "x": 1, "max-tracking": 300000})"},
        {27, R"({"max-tracking": 2430001})", R"({"max-tracking": 2430000})"},
        {40, R"({"max-tracking": 8553600, "max-expect": 9000000})", R"({"max-tracking": 8553600, "max-expect": 8553600})"},
        {-1, R"({"max-tracking": 9000000})", R"({"max-tracking": 8553600})"},
        {0, R"({"max-expect": 440001})", R"({"max-expect": 440000})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        // Must come before the upgrade, which picks its limit by the current family.
        factory_settings_board_family_set(c.family);
        expect_upgrade(update_from_231, std::string(R"({"security": {"firewall-sessions": )") + c.in + "}}",
                       std::string(R"({"security": {"firewall-sessions": )") + c.out + "}}", 232);
    }
}

TEST_F(UpdateFrom231, Failures) {
    // The BGP sub-step is the first to report a null root.
    expect_step_failure(update_from_231, "", "<update_from_231> update_bgps_from_231 error",
                        {null_line("update_bgps_from_231", "root")});
}

}  // namespace
