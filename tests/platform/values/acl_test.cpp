// Access-list match values: addresses with wildcards, MAC addresses with
// masks, link-layer protocols and the rule actions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zexconfig_acl.h"

namespace {

TEST(AclValues, AddressWithWildcardTexts) {
    struct Case {
        const char *text;
        int rc;
        const char *printed;
        int valid;
    };
    const Case cases[] = {
        {"10.0.0.0 0.0.0.255", 0, "10.0.0.0 0.0.0.255", 1},
        {"any", 0, "0.0.0.0 255.255.255.255", 1},
        {"host 192.0.2.7", 0, "192.0.2.7 0.0.0.0", 1},
        {"0.0.0.0 0.0.0.0", 0, "0.0.0.0 0.0.0.0", 0},
        {"10.0.0.0", -1, nullptr, 0},
        {"10.0.0.0 0.0.0.256", -1, nullptr, 0},
        {"10.0.0.0  0.0.0.255", -1, nullptr, 0},
        {"010.0.0.0 0.0.0.255", -1, nullptr, 0},
        {"host", -1, nullptr, 0},
        {"fe80::1 ::", -1, nullptr, 0},
    };
    for (const Case &c : cases) {
        ZEXconfig_ip_address_wildcard_t v;
        ZEXconfig_init_ip_address_wildcard(&v);
        ASSERT_EQ(ZEXconfig_ip_address_wildcard_from_text(c.text, &v), c.rc) << c.text;
        EXPECT_EQ(ZEXconfig_ip_address_wildcard_is_valid(&v), c.valid) << c.text;
        char buf[40];
        ASSERT_EQ(ZEXconfig_ip_address_wildcard_stringize(&v, buf, sizeof buf), 0) << c.text;
        // A refused text leaves the unset value, printed as "".
        EXPECT_STREQ(buf, c.printed ? c.printed : "") << c.text;
    }
    ZEXconfig_ip_address_wildcard_t v;
    ASSERT_EQ(ZEXconfig_ip_address_wildcard_parse("10.1.2.3", "0.0.255.255", &v), 0);
    // The record's bytes are fixed: 1, three zero bytes, the address and then the wildcard, both
    // with the first octet first.
    const uint8_t expect[12] = {1, 0, 0, 0, 10, 1, 2, 3, 0, 0, 255, 255};
    EXPECT_EQ(memcmp(&v, expect, 12), 0);
    char small[10];
    EXPECT_EQ(ZEXconfig_ip_address_wildcard_stringize(&v, small, sizeof small), -1);
    EXPECT_STREQ(small, "");
}

// The mask works the other way round from an IP wildcard: ff bytes are compared, so an address
// given alone gets ff:ff:ff:ff:ff:ff, and an all-zero mask means any address.
TEST(AclValues, MacWithMaskTexts) {
    struct Case {
        const char *text;
        int rc;
        const char *printed;
        int any;
    };
    const Case cases[] = {
        {"any", 0, "any", 1},
        {"00:11:22:33:44:55", 0, "00:11:22:33:44:55 ff:ff:ff:ff:ff:ff", 0},
        {"00:11:22:00:00:00 ff:ff:ff:00:00:00", 0, "00:11:22:00:00:00 ff:ff:ff:00:00:00", 0},
        {"00:11:22:00:00:00 00:00:00:00:00:00", 0, "any", 1},
        {"00:11:22", -1, "any", 1},
        {"00:11:22:33:44:55 ff", -1, "any", 1},
    };
    for (const Case &c : cases) {
        network_mac_address_wildcard_t v;
        // A refused text leaves this initial value in place, which is why the failing rows expect
        // "any" too.
        ZEXconfig_mac_address_init_wildcard(&v);
        EXPECT_EQ(ZEXconfig_mac_address_wildcard_from_text(c.text, &v), c.rc) << c.text;
        EXPECT_EQ(ZEXconfig_mac_address_wildcard_is_any(&v), c.any) << c.text;
        // The unset value stands for any address; a given one has both parts.
        EXPECT_EQ(ZEXconfig_mac_address_wildcard_is_valid(&v), c.rc == 0 && strcmp(c.text, "any") ? 1 : 0) << c.text;
        char buf[40];
        ASSERT_EQ(ZEXconfig_mac_address_wildcard_to_text(&v, buf, sizeof buf), 0) << c.text;
        EXPECT_STREQ(buf, c.printed) << c.text;
    }
    network_mac_address_wildcard_t v;
    ZEXconfig_mac_address_init_wildcard(&v);
    // "any" takes four bytes with its terminator, one more than this.
    char small[3];
    EXPECT_EQ(ZEXconfig_mac_address_wildcard_to_text(&v, small, sizeof small), -1);
}

TEST(AclValues, LinkLayerProtocols) {
    struct Case {
        const char *text;
        int rc;
        // For kind 2 the two value bytes are the ethertype, high byte first. For kind 3 the first
        // byte is the protocol's number and the second is 0.
        uint8_t kind, v0, v1;
    };
    const Case cases[] = {
        {"any", 0, 1, 0, 0},          {"", 0, 0, 0, 0},       {"ethertype 0x0806", 0, 2, 0x08, 0x06},
        {"ethertype 0x88cc", 0, 2, 0x88, 0xcc}, {"stp", 0, 3, 1, 0}, {"lldp", 0, 3, 3, 0}, {"ipv6", 0, 3, 6, 0},
        {"ethertype 806", -1, 0, 0, 0}, {"ethertype 0x10000", -1, 0, 0, 0}, {"ethertype 0x", -1, 0, 0, 0},
        {"ipx", -1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // No accepted row yields a 9, so a refused text that wrote to kind would show.
        ZEXconfig_match_ll_protocol_data_t p{9, {9, 9}};
        ASSERT_EQ(ZEXconfig_match_ll_protocol_data_parse(c.text, &p), c.rc) << c.text;
        if (c.rc) {
            EXPECT_EQ(p.kind, 9) << c.text;
            continue;
        }
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.value[0], c.v0) << c.text;
        EXPECT_EQ(p.value[1], c.v1) << c.text;
        // "ethertype 0x0806" is 16 characters, so 17 bytes is an exact fit.
        char buf[17];
        ASSERT_EQ(ZEXconfig_match_ll_protocol_data_stringize(&p, buf, sizeof buf), 0) << c.text;
        EXPECT_STREQ(buf, c.text);
    }
    ZEXconfig_match_ll_protocol_data_t p;
    ZEXconfig_match_ll_protocol_data_init(&p);
    EXPECT_EQ(p.kind, ZEXCONFIG_LL_PROTOCOL_ANY);
    // Neither a kind 3 number without a name nor an unknown kind can be printed.
    p = {3, {7, 0}};
    char buf[17];
    EXPECT_EQ(ZEXconfig_match_ll_protocol_data_stringize(&p, buf, sizeof buf), -1);
    p = {5, {0, 0}};
    EXPECT_EQ(ZEXconfig_match_ll_protocol_data_stringize(&p, buf, sizeof buf), -1);
}

TEST(AclValues, Actions) {
    // Starts at neither action's code, so that the 0 written for permit can be seen.
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_parse_acl_rule_action("permit", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ZEXconfig_parse_acl_rule_action("deny", &v), 0);
    EXPECT_EQ(v, 1u);
    // The words are case-sensitive, and a refused one leaves the earlier result.
    EXPECT_EQ(ZEXconfig_parse_acl_rule_action("Deny", &v), -1);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_stringize_acl_rule_action(1), "deny");
    EXPECT_EQ(ZEXconfig_stringize_acl_rule_action(ZEXCONFIG_ACL_ACTION_NONE), nullptr);
}

}  // namespace
