// The DHCP and DHCPv6 relay nodes and the relay queries of the IP interfaces.
#include "fixture.hpp"
#include "zexconfig/ip.h"

namespace {

using zex::test::captured;

// Checks the relay settings at three levels: the texts of their enumerations, the nodes as loaded
// from configuration text, and the queries that tell whether an interface relays. Several tests
// write candidate fields and flags directly, which bypasses the attribute checks and lets a check
// or query be tried on one exact state. The DHCPv6 relay is also held against the DHCPv6 server,
// since the two may not be enabled together.
class RelayTest : public zex::test::DhcpTest {};

TEST_F(RelayTest, EnumerationsReadAndWriteTheirTexts) {
    struct Case {
        int (*parse)(const char *, uint32_t *);
        const char *(*stringize)(uint32_t);
        const char *text;
        uint32_t value;
    } cases[] = {
        {ZEXconfig_dhcp_relay_option_format_parse, ZEXconfig_dhcp_relay_option_format_stringize, "bin", 0},
        {ZEXconfig_dhcp_relay_option_format_parse, ZEXconfig_dhcp_relay_option_format_stringize, "spv", 4},
        {ZEXconfig_dhcp_relay_format_type_parse, ZEXconfig_dhcp_relay_format_type_stringize, "custom", 1},
        {ZEXconfig_dhcp_relay_delimeter_parse, ZEXconfig_dhcp_relay_delimeter_stringize, "space", 6},
        {ZEXconfig_dhcp_relay_delimeter_parse, ZEXconfig_dhcp_relay_delimeter_stringize, "#", 4},
    };
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so a parser that returns 0 without writing its
        // result is noticed, even for "bin", which is 0.
        uint32_t v = 99;
        EXPECT_EQ(c.parse(c.text, &v), 0) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_STREQ(c.stringize(c.value), c.text);
    }
    // "0" (no delimiter) reads but has no text of its own.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_dhcp_relay_delimeter_parse("0", &v), 0);
    EXPECT_EQ(v, 0u);
    // Drops earlier log output so that the comparison below sees just the message of this call.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_dhcp_relay_delimeter_stringize(0), nullptr);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_dhcp_relay_delimeter_stringize> unknown delimeter: '0'\n");
    // Names are case-sensitive: "spv" is read above, "SPV" is refused.
    for (const char *bad : {"SPV", "hex", ""}) EXPECT_EQ(ZEXconfig_dhcp_relay_option_format_parse(bad, &v), -1) << bad;
    EXPECT_EQ(ZEXconfig_dhcp_relay_format_type_parse("tr-101", &v), -1);
    EXPECT_EQ(ZEXconfig_dhcp_relay_delimeter_parse(":", &v), -1);
}

TEST_F(RelayTest, RelayNodesLoadAndSaveWithTheirInitialValues) {
    // A reference into the candidate, so the same r shows the initial values first and the loaded
    // ones after the load.
    const ZEXconfig_dhcp_relay_t &r = candidate()->dhcp_relay;
    // 4 is the value of "spv" in the enumeration test.
    EXPECT_EQ(r.option_format, 4u);
    EXPECT_EQ(r.format_type, 0u);
    EXPECT_EQ(r.hdr.type, static_cast<uint32_t>(ZEXconfig_type__dhcp_relay));
    ASSERT_EQ(load(R"({"dhcp-relay":{"enable":true,"option-format":"sv","format-type":"custom","access-node-id":"an1",
                       "remote-id":"r1","delimeter":";","information-option-enable":true}})"),
              0)
        << captured();
    EXPECT_EQ(r.enable, 1);
    EXPECT_EQ(r.option_format, 2u);
    EXPECT_EQ(r.delimeter, 3u);
    EXPECT_STREQ(r.remote_id, "r1");
    // The load reports a delimiter that the parser does not know; ":" is refused by both.
    EXPECT_NE(load(R"({"dhcp-relay":{"delimeter":":"}})"), 0);
}

TEST_F(RelayTest, Dhcp6RelayAndServerAreNeverOnTogether) {
    ZEXconfig_dhcp6_relay_t &r = candidate()->dhcp6_relay;
    // The check takes the proposed value by address and size, so the switches are single bytes
    // rather than literals.
    const uint8_t on = 1, off = 0;
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay_enable(candidate(), &r, &on, 1, &err), 0);
    candidate()->dhcp6_server.enable = 1;
    // Turning the relay off passes even while the server is on; turning it on is what conflicts.
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay_enable(candidate(), &r, &off, 1, &err), 0);
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay_enable(candidate(), &r, &on, 1, &err), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP relay: disable IPv6 DHCP server first");
    // The area check asks the same of the stored switch.
    r.enable = 1;
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay(cfgs(), &r, &err), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP relay: disable IPv6 DHCP server first");
    candidate()->dhcp6_server.enable = 0;
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay(cfgs(), &r, &err), 0);
    // Value conventions: no value passes with size 0, a value of size 0 is a bad call.
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay_enable(candidate(), &r, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_dhcp6_relay_enable(candidate(), &r, &on, 0, &err), -1);
}

TEST_F(RelayTest, InterfaceRelaysOnlyWithASetHelperOrAValidDestination) {
    ASSERT_EQ(load(std::string("{") + zex::test::kV4Iface + "}"), 0) << captured();
    ZEXconfig_ip_iface_t *ip = candidate()->ip_interfaces.ifaces.element[0];
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(is_enable_dhcp_relay(ip), 0);
    // In use without an address: not relaying.
    ip->helper_addrs.element[2].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(is_enable_dhcp_relay(ip), 0);
    ASSERT_EQ(network_ip_parse_address("192.0.2.7", &ip->helper_addrs.element[2].address), 0);
    EXPECT_EQ(is_enable_dhcp_relay(ip), 1);
    // The global switch is not asked.
    EXPECT_EQ(candidate()->dhcp_relay.enable, 0);
    // The IPv4 helper does not count for DHCPv6, which has its own list of destinations.
    EXPECT_EQ(is_enable_dhcp6_relay(ip), 0);
    // An active entry without a valid destination is not enough, as with the helper address above.
    ip->dhcp6_relay.element[3].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(is_enable_dhcp6_relay(ip), 0);
    // The interface's own descriptor serves as a destination that is known to be valid.
    ip->dhcp6_relay.element[3].desc = ip->desc;
    EXPECT_EQ(is_enable_dhcp6_relay(ip), 1);
    // A null interface counts as not relaying.
    EXPECT_EQ(is_enable_dhcp_relay(nullptr), 0);
}

}  // namespace
