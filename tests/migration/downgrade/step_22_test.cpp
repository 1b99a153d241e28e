// The conversion from format 23 to 22 writes format 22's own forms of what
// the upgrade from 22 rewrote: texts for IP sources, the alarm field's bit
// text for alarm names, underscored NTP peer keys.
#include "migration/downgrade/downgrade_fixture.hpp"

using namespace zex_test;

namespace {

using To22 = Downgrade;

TEST_F(To22, Format23FormsGoBack) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {R"({"routing":{"bgps":{"b":{"as":1,"router-id":{"type":2,"value":"3.3.3.3"},"x":1}},
                        "ospfs":{"o":{"router-id":{"type":2,"value":"4.4.4.4"}}},"ipv6_ospfs":{"o":{"router-id":{"type":2,"value":"5.5.5.5"}}}},
            "mpls":{"ldp":{"router-id":{"type":2,"value":"6.6.6.6"}}}})",
         R"({"routing":{"bgps":{"b":{"as":1,"router-id":"3.3.3.3","x":1}},
                        "ospfs":{"o":{"router_id":"4.4.4.4"}},"ipv6_ospfs":{"o":{"router_id":"5.5.5.5"}}},
            "mpls":{"ldp":{"router-id":"6.6.6.6"}}})"},
        {R"({"routing":{"bgp-groups":{"g":{"update-source":{"type":1,"value":"10.0.0.1"}}},
                        "bgp-neighbors":{"n":{"update-source":{"type":1,"value":"10.0.0.2"}}}}})",
         R"({"routing":{"bgp-groups":{"g":{"update-source":"10.0.0.1"}},"bgp-neighbors":{"n":{"update-source":"10.0.0.2"}}}})"},
        // The kind says which key of format 22 the source was; a kind that
        // its place never held in format 22 stays as it is.
        {R"({"access":{"radius-servers":{"a":{"ip-source":{"type":1,"value":"10.0.0.1"}},"b":{"ip-source":{"type":3,"value":"bridge 1"}},
                                         "c":{"ip-source":{"type":2,"value":"1.1.1.1"}}},
                       "tacacs-servers":{"t":{"ip-source":{"type":3,"value":"bridge 1"}}},
                       "ldap-servers":{"l":{"ip-source":{"type":1,"value":"10.0.0.3"}}}}})",
         R"({"access":{"radius-servers":{"a":{"source-address":"10.0.0.1"},"b":{"source-interface":"bridge 1"},
                                         "c":{"ip-source":{"type":2,"value":"1.1.1.1"}}},
                       "tacacs-servers":{"t":{"ip-source":{"type":3,"value":"bridge 1"}}},
                       "ldap-servers":{"l":{"source-address":"10.0.0.3"}}}})"},
        {R"({"ntp":{"ntp_remote_peers":{"p":{"is-preferred":true,"ntp-version":4,"min-poll":6,"max-poll":10,"key":1}}}})",
         R"({"ntp":{"ntp_remote_peers":{"p":{"is_preferred":true,"ntp_version":4,"min_poll":6,"max_poll":10,"key":1}}}})"},
        // Alarm names become the bit text; a bit text stays.
        {R"({"alarms":{"enabled":"ALARM_2"}})", R"({"alarms":{"enabled":"040000000000000000000000000000"}})"},
        {R"({"alarms":{"enabled":"040000000002000000000000000000"}})", R"({"alarms":{"enabled":"040000000002000000000000000000"}})"},
        {R"({})", R"({})"},
    };
    for (const auto &c : cases) {
        Json j = parse(c.in);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(downgrade_to_22(j.get()), 22) << c.in;
        EXPECT_EQ(compact(j.get()), compact(c.out)) << c.in;
    }
}

// What the conversion writes, the upgrade from 22 reads back into the form it
// came from.
TEST_F(To22, UpgradeGivesTheFormat23FormsBack) {
    ASSERT_NE(update_from_22, nullptr) << "upgrade step not linked";
    const char *in = R"({"routing":{"bgps":{"b":{"router-id":{"type":2,"value":"3.3.3.3"}}},"ospfs":{"o":{"router-id":{"type":2,"value":"4.4.4.4"}}},
                         "bgp-neighbors":{"n":{"update-source":{"type":1,"value":"10.0.0.2"}}}},
                         "access":{"radius-servers":{"b":{"ip-source":{"type":3,"value":"bridge 1"}}}},
                         "ntp":{"ntp_remote_peers":{"p":{"is-preferred":true,"min-poll":6}}}})";
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(downgrade_to_22(j.get()), 22);
    ASSERT_EQ(update_from_22(j.get(), 0, nullptr), 23);
    EXPECT_EQ(compact(j.get()), compact(in));
}

TEST_F(To22, AbsentRoot) {
    ZEXlog_capture_clear();
    EXPECT_EQ(downgrade_to_22(nullptr), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: root_json"));
}

}  // namespace
