// The subnet and class tests of addresses, prefixes and ranges answer IPv4
// values from their address words and every other value through the byte
// path: both give the same answer, the same range to the byte and leave the
// same bytes alone, on every length from 0 to 34 over addresses with and
// without host bits, with bytes past the four address bytes set, under every
// version word, for IPv6 and for null pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ip_paths.hpp"
#include "ip_words.hpp"
#include "network.h"

namespace {

const char *const kV4[] = {"0.0.0.0",     "255.255.255.255", "10.0.0.0",     "10.1.2.3",   "192.0.2.128",
                           "128.0.0.0",   "0.0.0.1",         "172.16.255.0", "30.1.200.0", "10.0.0.255",
                           "127.255.255.255", "240.0.0.1", "224.0.0.9"};
const char *const kV6[] = {"::", "2001:db8::", "2001:db8:abcd:12ff::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                           "::ffff:10.0.0.0"};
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

// Every address of the table as a prefix of every length its version
// allows and a few past it, with a label that names it.
template <typename F>
void each_prefix(const std::vector<network_ip_address_t> &all, F &&f) {
    for (const network_ip_address_t &a : all)
        for (uint32_t len = 0; len <= 130; ++len) {
            if (len > 34 && a.version != NETWORK_IP_VERSION_6) continue;
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            p.address = a;
            p.prefix_len = len;
            f(a, p, std::string(network_ip_stringize_address_static(&a)) + " version " + std::to_string(a.version) +
                        " length " + std::to_string(len));
        }
}

TEST(SubnetPaths, PrefixSubnetsAnswerAsTheBytePath) {
    Seen seen;
    each_prefix(addresses(), [&](const network_ip_address_t &, const network_ip_prefix_t &p, const std::string &label) {
        compare_prefix(p, seen, label);
    });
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

// The class tests of addresses and of prefixes' addresses: every class on
// the edges of each IPv4 block (the block's first and last address and the
// addresses either side), on IPv6 addresses and under every version word,
// with bytes past the address set, and for null pointers.
TEST(SubnetPaths, AddressClassesAnswerAsTheBytePath) {
    using C = zex::net::AddrClass;
    const char *const edges[] = {"223.255.255.255", "224.0.0.0", "224.0.0.255", "224.0.1.0", "239.255.255.255",
                                 "240.0.0.0", "255.255.255.254", "255.255.255.255", "0.0.0.0", "0.0.0.1",
                                 "0.255.255.255", "1.0.0.0", "126.255.255.255", "127.0.0.0", "127.0.0.1",
                                 "127.255.255.255", "128.0.0.0", "169.253.255.255", "169.254.0.0", "169.254.255.255",
                                 "169.255.0.0", "10.0.0.1", "192.168.1.1", "ff02::1", "ff00::", "ff0f::1", "fe80::1",
                                 "febf::1", "fec0::", "::1", "::", "2001:db8::1"};
    const struct {
        C c;
        int (*address)(const network_ip_address_t *);
        int (*prefix)(const network_ip_prefix_t *);
    } classes[] = {
        {C::mcast, network_ip_address_is_mcast, network_ip_prefix_is_mcast},
        {C::bcast, network_ip_address_is_bcast, nullptr},
        {C::experimental, network_ip_address_is_experimental, network_ip_prefix_is_experimental},
        {C::reserved, network_ip_address_is_reserved, network_ip_prefix_is_reserved},
        {C::loopback, network_ip_address_is_loopback, network_ip_prefix_is_loopback},
        {C::link_local, network_ip_address_is_link_local, network_ip_prefix_is_link_local},
        {C::unspecified, network_ip_address_is_unspecified, nullptr},
    };
    int hits[7] = {}, v4 = 0;
    for (const char *text : edges) {
        network_ip_address_t parsed = address(text);
        for (const bool past : {false, true}) {
            if (past) parsed.addr.bytes[9] = 0x77, parsed.addr.bytes[20] = 0xff;
            for (const uint32_t v : kVersions) {
                network_ip_address_t a = parsed;
                a.version = v;
                network_ip_prefix_t p;
                network_ip_prefix_init(&p);
                p.address = a;
                p.prefix_len = 24;
                v4 += v == NETWORK_IP_VERSION_4;
                for (size_t k = 0; k < sizeof classes / sizeof classes[0]; ++k) {
                    const int plain = zex::net::plain_address_is(&a, classes[k].c);
                    ASSERT_EQ(classes[k].address(&a), plain) << text << " version " << v << " class " << k;
                    if (classes[k].prefix) {
                        ASSERT_EQ(classes[k].prefix(&p), plain) << text << " version " << v << " class " << k;
                    }
                    hits[k] += plain != 0;
                }
            }
        }
    }
    for (const auto &k : classes) {
        EXPECT_EQ(k.address(nullptr), zex::net::plain_address_is(nullptr, k.c));
        if (k.prefix) {
            EXPECT_EQ(k.prefix(nullptr), 0);
        }
    }
    EXPECT_EQ(v4, static_cast<int>(2 * sizeof edges / sizeof edges[0]));
    for (const int h : hits) EXPECT_GT(h, 0);
}

// The first and last address of a prefix's subnet: every address of the
// tables against prefixes of every length 0 to 34 made of each of them, under
// every version word of the address, with bytes past the address set.
TEST(SubnetPaths, SubnetEdgesAnswerAsTheBytePath) {
    const std::vector<network_ip_address_t> all = addresses();
    std::vector<network_ip_address_t> v4;
    for (const char *t : kV4) v4.push_back(address(t));
    int network = 0, bcast = 0, asked = 0;
    for (const network_ip_address_t &base : v4)
        for (uint32_t len = 0; len <= 34; ++len) {
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            p.address = base;
            p.prefix_len = len;
            // The prefix's own edges and every address of the tables.
            std::vector<network_ip_address_t> probes = all;
            network_ip_address_range_t r;
            if (zex::net::plain_prefix_subnet_to_range(&p, &r) == 0) probes.push_back(r.start), probes.push_back(r.end);
            for (const network_ip_address_t &a : probes) {
                const std::string label = std::string(network_ip_stringize_address_static(&a)) + " (" +
                                          std::to_string(a.version) + ") in " +
                                          network_ip_stringize_address_static(&base) + "/" + std::to_string(len);
                const int first = zex::net::plain_subnet_edge(&a, &p, false);
                const int last = zex::net::plain_subnet_edge(&a, &p, true);
                ASSERT_EQ(network_ip_address_is_network(&a, &p), first) << label;
                const int four = a.version == NETWORK_IP_VERSION_4;
                ASSERT_EQ(network_ip_address_prefix_is_bcast(&a, &p), four && last) << label;
                network += first != 0;
                bcast += last != 0;
                ++asked;
            }
            EXPECT_EQ(network_ip_prefix_is_bcast(&p), network_ip_address_prefix_is_bcast(&p.address, &p));
        }
    EXPECT_EQ(network_ip_address_is_network(nullptr, nullptr), 0);
    EXPECT_EQ(zex::net::plain_subnet_edge(nullptr, nullptr, false), 0);
    EXPECT_GT(network, 0);
    EXPECT_GT(bcast, 0);
    EXPECT_GT(asked, network + bcast);
}

// The inline tests of a prefix that the rules of a static address ask
// (class, subnet, broadcast, version) answer as the byte path and the
// exported tests, on every address of the tables under every version word
// with every length 0 to 34 (IPv6 words to 130), with bytes past the
// address set, and for null; the inline address compare answers as the
// exported order of every pair of them.
TEST(SubnetPaths, InlinePrefixTestsAnswerAsTheBytePath) {
    using C = zex::net::AddrClass;
    const struct {
        C c;
        bool (*fast)(const network_ip_prefix_t *);
    } classes[] = {{C::mcast, zex::net::prefix_is_mcast},
                   {C::experimental, zex::net::prefix_is_experimental},
                   {C::reserved, zex::net::prefix_is_reserved},
                   {C::loopback, zex::net::prefix_is_loopback}};
    const std::vector<network_ip_address_t> all = addresses();
    int hits[4] = {}, subnets = 0, bcasts = 0, asked = 0;
    each_prefix(all, [&](const network_ip_address_t &a, const network_ip_prefix_t &p, const std::string &label) {
        for (size_t k = 0; k < sizeof classes / sizeof classes[0]; ++k) {
            const bool plain = zex::net::plain_address_is(&a, classes[k].c) != 0;
            ASSERT_EQ(classes[k].fast(&p), plain) << label << " class " << k;
            hits[k] += plain;
        }
        const bool subnet = zex::net::plain_prefix_is_subnet(&p) != 0;
        ASSERT_EQ(zex::net::prefix_is_subnet(&p), subnet) << label;
        const bool bcast = a.version == NETWORK_IP_VERSION_4 && zex::net::plain_subnet_edge(&a, &p, true);
        ASSERT_EQ(zex::net::prefix_is_bcast(&p), bcast) << label;
        ASSERT_EQ(zex::net::prefix_is_bcast(&p), network_ip_prefix_is_bcast(&p) != 0) << label;
        ASSERT_EQ(zex::net::prefix_is_ip4(&p), network_ip_prefix_is_ip4(&p) != 0) << label;
        ASSERT_EQ(zex::net::prefix_is_ip6(&p), network_ip_prefix_is_ip6(&p) != 0) << label;
        subnets += subnet;
        bcasts += bcast;
        ++asked;
    });
    for (const auto &k : classes) EXPECT_FALSE(k.fast(nullptr));
    EXPECT_FALSE(zex::net::prefix_is_subnet(nullptr));
    EXPECT_FALSE(zex::net::prefix_is_bcast(nullptr));
    EXPECT_FALSE(zex::net::prefix_is_ip4(nullptr));
    EXPECT_FALSE(zex::net::prefix_is_ip6(nullptr));
    for (const int h : hits) EXPECT_GT(h, 0);
    EXPECT_GT(subnets, 0);
    EXPECT_GT(bcasts, 0);
    EXPECT_LT(subnets + bcasts, asked);

    int equal = 0;
    for (const network_ip_address_t &a : all)
        for (const network_ip_address_t &b : all) {
            const bool eq = network_ip_address_cmp(&a, &b) == 0;
            ASSERT_EQ(zex::net::address_eq(&a, &b), eq)
                << network_ip_stringize_address_static(&a) << " (" << a.version << ") = " << network_ip_stringize_address_static(&b)
                << " (" << b.version << ")";
            ASSERT_EQ(network_ip_address_eq(&a, &b) != 0, eq);
            equal += eq;
        }
    EXPECT_FALSE(zex::net::address_eq(nullptr, &all[0]));
    EXPECT_FALSE(zex::net::address_eq(&all[0], nullptr));
    EXPECT_FALSE(zex::net::address_eq(nullptr, nullptr));
    EXPECT_GT(equal, static_cast<int>(all.size()));
}

}  // namespace
