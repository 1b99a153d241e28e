/*
 * Runs ZEXconfig_ike_subnet_name_parse over names it must read and texts it must refuse. The good
 * names sit in a table with the field values expected from each, and a parsed prefix is checked by
 * printing it back to text. The refusals share one record that is compared with an earlier copy,
 * so a partial write shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zexconfig_ike.h"

namespace {

struct Case {
    const char *name;
    const char *gateway;
    int local;
    const char *prefix;  // null for any/dynamic
    uint32_t any, dynamic;
    const char *protocol;
    // -1 when the name gives no port; 0 is a real value, as "icmp 0" shows.
    int32_t port;
};

// The three forms the element names take, and the network words.
const Case kNames[] = {
    {"gw1 l 10.0.0.0/8  ", "gw1", 1, "10.0.0.0/8", 0, 0, "", -1},
    {"gw1 r any udp ", "gw1", 0, nullptr, 1, 0, "udp", -1},
    {"gw-2 l dynamic tcp 500", "gw-2", 1, nullptr, 0, 1, "tcp", 500},
    {"g r 2001:db8::/32 icmp 0", "g", 0, "2001:db8::/32", 0, 0, "icmp", 0},
};

TEST(IkeSubnetName, ReadsEveryFormThatNamesAreWrittenIn) {
    for (const Case &c : kNames) {
        ZEXconfig_ike_subnet_t s;
        // Non-zero filler proves the parser writes the fields itself: a skipped port would read
        // 0xABABABAB instead of -1.
        memset(&s, 0xAB, sizeof s);
        ASSERT_EQ(0, ZEXconfig_ike_subnet_name_parse(c.name, &s)) << c.name;
        EXPECT_STREQ(s.gateway, c.gateway) << c.name;
        EXPECT_EQ(s.local, c.local) << c.name;
        EXPECT_EQ(s.any, c.any) << c.name;
        EXPECT_EQ(s.dynamic, c.dynamic) << c.name;
        EXPECT_STREQ(s.protocol, c.protocol) << c.name;
        EXPECT_EQ(s.port, c.port) << c.name;
        if (c.prefix) {
            char text[NETWORK_IP_PREFIX_STR_SIZE];
            ASSERT_EQ(0, network_ip_stringize_prefix(&s.prefix, text, sizeof text));
            EXPECT_STREQ(text, c.prefix);
        } else {
            // With any or dynamic there is no network, so the prefix must not count as valid.
            EXPECT_FALSE(network_ip_prefix_is_valid(&s.prefix)) << c.name;
        }
        // The header is not a key field.
        EXPECT_EQ(s.hdr.obj_flags, 0xAB);
    }
}

TEST(IkeSubnetName, RefusesTextsThatAreNoNameAndKeepsTheRecord) {
    // A gateway of 32 characters is already too long to be accepted.
    const std::string long_gateway(32, 'g');
    const char *bad[] = {"", "gw1", "gw1 l", "gw1 x any", "gw1 l 10.0.0.0/33", "gw1 l any udp 65536",
                         "gw1 l any udp -1", "gw1 l any udp 5x", "gw1 l any averyverylongproto",
                         "gw1 l any udp 500 extra"};
    ZEXconfig_ike_subnet_t s, before;
    memset(&s, 0x5A, sizeof s);
    before = s;
    for (const char *name : bad) {
        EXPECT_EQ(-1, ZEXconfig_ike_subnet_name_parse(name, &s)) << name;
        EXPECT_EQ(0, memcmp(&s, &before, sizeof s)) << name;
    }
    EXPECT_EQ(-1, ZEXconfig_ike_subnet_name_parse((long_gateway + " l any").c_str(), &s));
    EXPECT_EQ(-1, ZEXconfig_ike_subnet_name_parse(nullptr, &s));
    EXPECT_EQ(-1, ZEXconfig_ike_subnet_name_parse("gw l any", nullptr));
}

}  // namespace
