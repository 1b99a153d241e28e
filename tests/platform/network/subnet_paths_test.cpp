// The subnet tests of prefixes and ranges answer IPv4 values from their
// address words and every other value through the byte path: both give the
// same answer, the same range to the byte and leave the same bytes alone,
// on every length from 0 to 34 over addresses with and without host bits,
// with bytes past the four address bytes set, under every version word, for
// IPv6 and for null pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ip_paths.hpp"
#include "network.h"

namespace {

const char *const kV4[] = {"0.0.0.0",     "255.255.255.255", "10.0.0.0",     "10.1.2.3",   "192.0.2.128",
                           "128.0.0.0",   "0.0.0.1",         "172.16.255.0", "30.1.200.0", "10.0.0.255",
                           "127.255.255.255"};
const char *const kV6[] = {"::", "2001:db8::", "2001:db8:abcd:12ff::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::ffff:10.0.0.0"};
// Version words: none, IPv4, IPv6, both bits, and words of no version.
const uint32_t kVersions[] = {0, NETWORK_IP_VERSION_4, NETWORK_IP_VERSION_6, 3, 4, 0xFFFFFFFFu};

network_ip_address_t address(const char *text) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

// Every address of the tables, then each with a byte set past its four
// IPv4 bytes, under every version word.
std::vector<network_ip_address_t> addresses() {
    std::vector<network_ip_address_t> out;
    std::vector<network_ip_address_t> parsed;
    for (const char *t : kV4) parsed.push_back(address(t));
    for (const char *t : kV6) parsed.push_back(address(t));
    for (network_ip_address_t a : parsed)
        for (const bool past : {false, true}) {
            if (past) a.addr.bytes[9] = 0x77, a.addr.bytes[31] = 0x01;
            for (const uint32_t v : kVersions) {
                a.version = v;
                out.push_back(a);
            }
        }
    return out;
}

struct Seen {
    int v4 = 0, subnets = 0, others = 0;
};

void compare_prefix(const network_ip_prefix_t &p, Seen &seen, const std::string &label) {
    SCOPED_TRACE(label);
    const int subnet = network_ip_prefix_is_subnet(&p);
    ASSERT_EQ(subnet, zex::net::plain_prefix_is_subnet(&p));
    network_ip_address_range_t fast, plain;
    memset(&fast, 0xA5, sizeof fast);
    memset(&plain, 0xA5, sizeof plain);
    const int rc = network_ip_prefix_subnet_to_range(&p, &fast);
    ASSERT_EQ(rc, zex::net::plain_prefix_subnet_to_range(&p, &plain));
    EXPECT_EQ(memcmp(&fast, &plain, sizeof fast), 0);
    EXPECT_EQ(network_ip_prefix_subnet_to_range(&p, nullptr), -1);
    uint32_t version, len;
    memcpy(&version, &p.address.version, sizeof version);
    memcpy(&len, &p.prefix_len, sizeof len);
    if (version == NETWORK_IP_VERSION_4 && len <= 32) {
        ++seen.v4;
        seen.subnets += subnet != 0;
        // The range of an IPv4 subnet is valid under both paths too.
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(network_ip_address_range_is_valid(&fast), 1);
    } else {
        ++seen.others;
    }
}

TEST(SubnetPaths, PrefixSubnetsAnswerAsTheBytePath) {
    Seen seen;
    for (const network_ip_address_t &a : addresses())
        for (uint32_t len = 0; len <= 130; ++len) {
            if (len > 34 && a.version != NETWORK_IP_VERSION_6) continue;
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            p.address = a;
            p.prefix_len = len;
            compare_prefix(p, seen, std::string(network_ip_stringize_address_static(&a)) + " version " +
                                        std::to_string(a.version) + " length " + std::to_string(len));
        }
    EXPECT_EQ(network_ip_prefix_is_subnet(nullptr), 0);
    EXPECT_EQ(zex::net::plain_prefix_is_subnet(nullptr), 0);
    network_ip_address_range_t r;
    EXPECT_EQ(network_ip_prefix_subnet_to_range(nullptr, &r), -1);
    // Every IPv4 address with every length 0 to 32, twice (with and without
    // the bytes past the address): both answers occur.
    EXPECT_EQ(seen.v4, static_cast<int>(2 * (sizeof kV4 / sizeof kV4[0] + sizeof kV6 / sizeof kV6[0]) * 33));
    EXPECT_GT(seen.subnets, 0);
    EXPECT_LT(seen.subnets, seen.v4);
    EXPECT_GT(seen.others, 0);
}

// Ranges of every pair of addresses in both orders, each end under every
// version word: valid under the word path exactly where the byte path
// holds them valid.
TEST(SubnetPaths, RangeValidityAnswersAsTheBytePath) {
    const std::vector<network_ip_address_t> all = addresses();
    int valid = 0, v4 = 0;
    for (const network_ip_address_t &a : all)
        for (const network_ip_address_t &b : all) {
            network_ip_address_range_t r;
            network_ip_address_range_init(&r);
            r.start = a;
            r.end = b;
            const int fast = network_ip_address_range_is_valid(&r);
            ASSERT_EQ(fast, zex::net::plain_range_is_valid(&r))
                << network_ip_stringize_address_static(&a) << " (" << a.version << ") - "
                << network_ip_stringize_address_static(&b) << " (" << b.version << ")";
            valid += fast != 0;
            v4 += a.version == NETWORK_IP_VERSION_4 && b.version == NETWORK_IP_VERSION_4;
        }
    EXPECT_EQ(network_ip_address_range_is_valid(nullptr), 0);
    EXPECT_EQ(zex::net::plain_range_is_valid(nullptr), 0);
    EXPECT_GT(valid, 0);
    EXPECT_GT(v4, valid / 4);
}

}  // namespace
