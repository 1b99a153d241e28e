// The printf-free text builder writes what snprintf writes, at every buffer
// size, and the address texts built with it are those of inet_ntop.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "network.h"
#include "text_out.hpp"

namespace {

// Both buffers start out filled with '#', so comparing all 64 bytes checks the cut text, its
// terminator and that nothing past them was touched.
TEST(TextOut, WritesWhatSnprintfWritesAtEverySize) {
    struct Case {
        const char *word;
        uint32_t dec, hex;
    } cases[] = {
        {"", 0, 0},          {"u", 9, 0xf},          {"vlan ", 10, 0x10},        {"x", 99, 0xff},
        {"ab", 100, 0x100},  {"abc", 65535, 0xffff}, {"", 4294967295u, 0xffffffffu}, {"gi ", 1000000000, 0xabcdef},
        {"gigabitethernet ", 42, 0x7}, {"port-channel ", 5, 0x10},
    };
    for (const Case &c : cases) {
        char want[64];
        const int n = snprintf(want, sizeof want, "%s%u.%x", c.word, c.dec, c.hex);
        // The sizes run from 0 to one past the text length, the first that also holds the
        // terminator: "u9.f" has n = 4, so sizes 0 to 4 must report a cut and only 5 fits.
        for (size_t size = 0; size <= static_cast<size_t>(n) + 1; ++size) {
            char ref[64], got[64];
            memset(ref, '#', sizeof ref);
            memset(got, '#', sizeof got);
            // With size 0 snprintf writes nothing at all, so ref stays all '#' and the builder
            // must leave got alone too.
            snprintf(ref, size, "%s%u.%x", c.word, c.dec, c.hex);
            zex::TextOut t(got, size);
            const bool fits = t.text(c.word).num(c.dec).put('.').hex(c.hex).done();
            EXPECT_EQ(fits, static_cast<size_t>(n) < size) << want << " in " << size;
            // The length is that of the whole text even when the buffer cut it, like the return
            // value of snprintf.
            EXPECT_EQ(t.length(), static_cast<size_t>(n)) << want;
            EXPECT_EQ(memcmp(ref, got, sizeof ref), 0) << want << " in " << size;
        }
    }
}

// The parts the names, matches and saved numbers are made of: signed
// numbers, two-digit hexadecimal, texts cut at a length, and 64-bit decimals,
// each against the printf form it replaces, at every buffer size.
TEST(TextOut, SignedHexAndCutTextsAreThoseOfSnprintf) {
    // INT32_MIN is here because its magnitude does not fit in an int32_t.
    const int32_t nums[] = {0, 7, -1, -9, 10, -10, 65535, INT32_MAX, INT32_MIN};
    const uint8_t bytes[] = {0x00, 0x0a, 0xa0, 0xff, 0x5c};
    const char *texts[] = {"", "a", "policy", "exactly-eight"};
    for (int32_t v : nums)
        for (uint8_t b : bytes)
            for (const char *t : texts)
                for (int cut : {0, 1, 8, 40}) {
                    char want[96];
                    // A cut of 8 turns "exactly-eight" into "exactly-", while 40 is beyond every
                    // text, so the copy must end at the terminator. The closing '|' shows where
                    // the cut text stopped: -1, 0x0a, cut 1 and "policy" give "-1 0a p|".
                    const int n = snprintf(want, sizeof want, "%d %02x %.*s|", v, b, cut, t);
                    for (size_t size = 0; size <= static_cast<size_t>(n) + 1; ++size) {
                        char ref[96], got[96];
                        memset(ref, '#', sizeof ref);
                        memset(got, '#', sizeof got);
                        snprintf(ref, size, "%d %02x %.*s|", v, b, cut, t);
                        zex::TextOut out(got, size);
                        const bool fits =
                            out.signed_num(v).put(' ').hex2(b).put(' ').text_n(t, static_cast<size_t>(cut)).put('|').done();
                        EXPECT_EQ(fits, static_cast<size_t>(n) < size) << want;
                        EXPECT_EQ(memcmp(ref, got, sizeof ref), 0) << want << " in " << size;
                    }
                }
    // The values sit on both sides of 32 bits and at the ends of the 64-bit range.
    const int64_t wide[] = {0, -1, 9, 999999999999999, -999999999999999, 4294967295LL, 4294967296LL, -4294967296LL,
                            INT64_MAX, INT64_MIN, INT64_MIN + 1};
    for (int64_t v : wide) {
        // The longest text, INT64_MIN, takes 20 characters plus the terminator. The put functions
        // return the position after the last character, where the test writes that terminator
        // itself.
        char want[24], got[24];
        snprintf(want, sizeof want, "%" PRId64, v);
        *zex::put_signed_decimal(got, v) = 0;
        EXPECT_STREQ(got, want);
        // The same bits read as unsigned cover the upper half of the range: -1 becomes
        // 18446744073709551615.
        const auto u = static_cast<uint64_t>(v);
        snprintf(want, sizeof want, "%" PRIu64, u);
        *zex::put_decimal64(got, u) = 0;
        EXPECT_STREQ(got, want);
    }
}

// MAC addresses in their text form, against the printf form.
TEST(TextOut, MacAddressTextsAreThoseOfPrintf) {
    std::mt19937 rng(6);
    for (int round = 0; round < 200; ++round) {
        network_mac_address_t m{};
        m.is_set = 1;
        // Rounds 0 and 1 give the all-zero and all-ones addresses; the rest are random from a
        // fixed seed, so a failure repeats.
        for (auto &b : m.addr) b = static_cast<uint8_t>(round < 2 ? 0xff * round : rng());
        char want[NETWORK_MAC_ADDRESS_STR_SIZE], got[NETWORK_MAC_ADDRESS_STR_SIZE];
        snprintf(want, sizeof want, "%02x:%02x:%02x:%02x:%02x:%02x", m.addr[0], m.addr[1], m.addr[2], m.addr[3], m.addr[4],
                 m.addr[5]);
        ASSERT_EQ(network_mac_address_stringize(&m, got, sizeof got), 0) << want;
        EXPECT_STREQ(got, want);
    }
}

// Random addresses with runs of zero groups of every length and place.
TEST(TextOut, AddressTextsAreThoseOfInetNtop) {
    std::mt19937 rng(15);
    int compressed = 0;
    for (int round = 0; round < 4000; ++round) {
        // One round in four is IPv4, which uses just the first four bytes of b.
        const bool six = round % 4 != 0;
        uint8_t b[16];
        for (int g = 0; g < 8; ++g) {
            const uint32_t pick = rng() % 4;
            // Half of the groups are zero, a quarter have a single hex digit, which must print
            // without leading zeros, and the rest take any 16-bit value.
            const uint32_t v = pick < 2 ? 0 : pick == 2 ? rng() % 16 : rng() & 0xffff;
            b[2 * g] = static_cast<uint8_t>(v >> 8);
            b[2 * g + 1] = static_cast<uint8_t>(v);
        }
        if (round % 7 == 0) memcpy(b, "\0\0\0\0\0\0\0\0\0\0\xff\xff", 12);  // IPv4-mapped
        // inet_ntop writes the deprecated IPv4-compatible form in mixed
        // notation; this library does not.
        static const uint8_t zeros[12] = {};
        // This also skips "::" and "::1". Mapped addresses stay in, as their bytes 10 and 11 are
        // 0xff.
        if (six && !memcmp(b, zeros, 12)) continue;
        char text[INET6_ADDRSTRLEN];
        ASSERT_NE(inet_ntop(six ? AF_INET6 : AF_INET, b, text, sizeof text), nullptr);
        network_ip_address_t a;
        // The address comes from parsing the reference text, so each round checks the parser and
        // the writer together.
        ASSERT_EQ(network_ip_parse_address(text, &a), 0) << text;
        char got[NETWORK_IP_ADDRESS_STR_SIZE];
        ASSERT_EQ(network_ip_stringize_address(&a, got, sizeof got), 0) << text;
        EXPECT_STREQ(got, text);
        network_ip_prefix_t p{};
        p.address = a;
        // IPv6 lengths cover 0 to 128 (round 130 gives 127) and IPv4 lengths 0 to 32. The address
        // bits beyond the length are expected to be printed unchanged.
        p.prefix_len = six ? 128 - static_cast<uint32_t>(round % 129) : static_cast<uint32_t>(round % 33);
        char prefix[NETWORK_IP_PREFIX_STR_SIZE];
        ASSERT_EQ(network_ip_stringize_prefix(&p, prefix, sizeof prefix), 0) << text;
        EXPECT_EQ(std::string(prefix), std::string(text) + "/" + std::to_string(p.prefix_len));
        compressed += strstr(text, "::") != nullptr;
        if (HasFailure()) break;
    }
    // Guards the input itself: without enough texts holding "::", the zero-run handling would go
    // largely untested.
    EXPECT_GT(compressed, 1000);
}

}  // namespace
