/*
 * Exercises the network_* C functions declared in network.h, for IP addresses, host names,
 * prefixes, address ranges, address-port pairs, ports, MAC and NSAP addresses. Small helpers turn
 * a literal text into a record and report a failed parse without ending the test, so most cases
 * are tables of texts with the answers expected for them. Good texts are parsed, written back out
 * and often parsed again; refused texts are parsed into a record filled with a marker that has to
 * survive. Two tests draw pseudo-random input from a fixed seed and compare the library with an
 * independent answer, inet_pton in one and plain byte arithmetic in the other. The tests share no
 * state apart from the factory MAC address, which its own test puts back at the end.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "network.h"

namespace {

// Parses a literal that the test expects to be good. EXPECT is used because the fatal ASSERT
// macros need a function that returns void; on a failed parse the caller goes on with the value
// the init left, and the text is shown in the message.
network_ip_address_t addr(const char *text) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

network_ip_prefix_t prefix(const char *text) {
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
    return p;
}

// The two ends come from one text joined by a dash, the lower address first; a text that runs
// backwards fails the parse and so fails the test here.
network_ip_address_range_t range(const char *text) {
    network_ip_address_range_t r;
    network_ip_address_range_init(&r);
    EXPECT_EQ(network_ip_address_range_parse(text, &r), 0) << text;
    return r;
}

// A single number is a range too: "80" gives a range whose first and last are both 80.
network_ip_port_range_t ports(const char *text) {
    network_ip_port_range_t r;
    network_ip_port_range_init(&r);
    EXPECT_EQ(network_ip_port_range_parse(text, &r), 0) << text;
    return r;
}

// Takes the colon, dash and dotted notations alike, so two calls with different spellings can give
// equal records.
network_mac_address_t mac(const char *text) {
    network_mac_address_t m;
    network_mac_address_init(&m);
    EXPECT_EQ(network_mac_address_parse(text, &m), 0) << text;
    return m;
}

// A value filled with a marker, so that a refused parse can be seen to leave it alone.
template <typename T>
T marked() {
    // The fill covers the whole object, padding included, which is what lets is_marked compare raw
    // memory. T has to be a plain C record for this to be well defined.
    T v;
    std::memset(&v, 0x5A, sizeof v);
    return v;
}

// Builds a fresh marker and compares byte for byte, so a refused parse that had stored even a
// version word or one octet before it gave up would be seen.
template <typename T>
bool is_marked(const T &v) {
    T m = marked<T>();
    return std::memcmp(&v, &m, sizeof v) == 0;
}

// ---- addresses --------------------------------------------------------------

TEST(NetworkAddress, TextRoundTripsToCanonicalForm) {
    struct Case {
        const char *in, *out;
        uint32_t version;
    } cases[] = {
        {"1.2.3.4", "1.2.3.4", 1},
        {"0.0.0.0", "0.0.0.0", 1},
        {"255.255.255.255", "255.255.255.255", 1},
        {"::", "::", 2},
        {"::1", "::1", 2},
        {"1::", "1::", 2},
        {"2001:DB8:0:0:0:0:0:1", "2001:db8::1", 2},
        {"2001:0db8:0000:0000:0001:0000:0000:0001", "2001:db8::1:0:0:1", 2},  // first longest run
        {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1", 2},                  // one zero group stays
        {"2001:db8:0:0:1:0:0:0", "2001:db8:0:0:1::", 2},                      // longer later run wins
        {"fe80::0:1", "fe80::1", 2},
        {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8", 2},
        {"1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:0", 2},
        {"::ffff:192.0.2.1", "::ffff:192.0.2.1", 2},
        {"::FFFF:c000:0201", "::ffff:192.0.2.1", 2},
        {"::192.0.2.1", "::c000:201", 2},  // only the mapped prefix keeps mixed notation
        {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304", 2},
        {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", 2},
    };
    for (const auto &c : cases) {
        network_ip_address_t a = addr(c.in);
        EXPECT_EQ(network_ip_address_get_version(&a), c.version) << c.in;
        EXPECT_TRUE(network_ip_address_is_valid(&a)) << c.in;
        // The size constant has to hold the longest text of the table, the full eight-group form,
        // together with its NUL.
        char buf[NETWORK_IP_ADDRESS_STR_SIZE];
        ASSERT_EQ(network_ip_stringize_address(&a, buf, sizeof buf), 0) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
        EXPECT_STREQ(network_ip_stringize_address_static(&a), c.out);
        // Reading the canonical text back shows that shortening lost nothing: the zero run that
        // "::" stands for must expand to the same groups.
        network_ip_address_t back = addr(buf);
        EXPECT_TRUE(network_ip_address_eq(&a, &back)) << c.in;
    }
}

// A refusal has two halves, the return of -1 and an output record left exactly as it was, so a
// caller may parse over a value in use and keep it on failure.
TEST(NetworkAddress, BadTextIsRefusedAndLeavesTheValue) {
    const char *bad[] = {"",          "1.2.3",       "1.2.3.256", "1.2.3.4.5", "01.2.3.4",  "1.2.3.4 ",
                         " 1.2.3.4",  "1.2.3.4x",    "0x1.2.3.4", "1..2.3",    "-1.2.3.4",  "::1::",
                         ":::",       "1::2::3",     "12345::",   "1:2:3:4:5:6:7:8:9",       "1::2:",
                         "fe80::1%eth0", "::ffff:1.2.3.04", "1:2:3:4:5:6:7:1.2.3.4",        "g::1",
                         "0000:0000:0000:0000:0000:0000:0000:0000:0", "1.2.3.4/24", "localhost"};
    for (const char *t : bad) {
        // The marker is made anew for each text, so one text that wrote to the record cannot hide
        // or cause a failure for the next.
        auto a = marked<network_ip_address_t>();
        EXPECT_EQ(network_ip_parse_address(t, &a), -1) << t;
        EXPECT_TRUE(is_marked(a)) << t;
    }
    // A text far longer than any address is refused, not cut.
    std::string longer = "1.2.3.4" + std::string(100, ' ');
    // Left uninitialised on purpose of the check: both calls below must refuse, and just the
    // return value is looked at. The long text has 7 + 100 = 107 characters; the second call
    // passes no text at all.
    network_ip_address_t a;
    EXPECT_EQ(network_ip_parse_address(longer.c_str(), &a), -1);
    EXPECT_EQ(network_ip_parse_address(nullptr, &a), -1);
}

// IPv6 texts read as inet_pton reads them: the plain forms the parse reads
// itself and every other text, on a table of edge forms and on texts made of
// the characters that decide them.
TEST(NetworkAddress, IPv6TextsAreReadAsInetPtonReadsThem) {
    // Returns an empty string where both parsers agree and otherwise a message that names the
    // text, so the EXPECT_EQ against "" prints the input that broke the agreement.
    auto agrees = [](const std::string &t) {
        uint8_t want[16] = {};
        const bool ok = inet_pton(AF_INET6, t.c_str(), want) == 1;
        network_ip_address_t a;
        // Filled with a value other than zero, so that bytes the parse forgot to write, such as
        // those a "::" covers, do not match the expected zeros by luck.
        memset(&a, 0x5A, sizeof a);
        const int rc = network_ip_parse_address(t.c_str(), &a);
        // Where inet_pton refuses, the answer must be exactly -1; another non-zero code would be
        // reported as an acceptance.
        if (!ok) return rc == -1 ? std::string() : "accepted: " + t;
        if (rc != 0) return "refused: " + t;
        if (a.version != NETWORK_IP_VERSION_6 || memcmp(a.addr.bytes, want, 16) != 0) return "other bytes: " + t;
        return std::string();
    };
    // The forms sit on both sides of an edge: "1:2:3:4:5:6:7::" has room for the one group that
    // "::" stands for, while "1:2:3:4:5:6:7:8::" has none left; a single colon at either end is
    // refused where a double one is taken.
    const char *table[] = {"::", "::1", "1::", "1:2::", "::1:2", "1::2", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8",
                           "1::3:4:5:6:7:8", "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9",
                           "ffff:FFFF:abcd:ABCD:0:00:000:0000", "12345::", "1::2::3", ":::", ":1::", "1:", ":1", "1:::2",
                           "::ffff:1.2.3.4", "1:2:3:4:5:6:1.2.3.4", "fe80::1%eth0", "::g", "0:0:0:0:0:0:0:0", "2001:db8::",
                           "2001:DB8:0:0:8:800:200C:417A", " ::1", "::1 ", "1 :: 2", ":", "1::2:", "::1:"};
    for (const char *t : table) EXPECT_EQ(agrees(t), "");
    // A fixed seed makes the sequence the same on each run, so a failing text can be reproduced.
    uint32_t seed = 7;
    // The comma operator first advances the seed and then yields its upper 16 bits, a number from
    // 0 to 65535; the low bits of such a generator repeat after short periods and would make poor
    // choices. The seed is captured by reference, so successive calls move on: from 7 the first
    // result is 52332.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    // Six of the fourteen characters are colons, which makes "::", ":::" and short groups
    // frequent. Both letter cases, the zeros and the dot are there because they decide how a group
    // is read.
    const char alphabet[] = "0:1a:F:f:9:.:0";
    int accepted = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string t;
        // The count is drawn once, from 1 to 40, and then runs down to zero. The divisor leaves
        // out the NUL that ends the alphabet, so no text is cut short by it.
        for (uint32_t n = 1 + next() % 40; n--;) t += alphabet[next() % (sizeof alphabet - 1)];
        if (t.find(':') == std::string::npos) t += ':';
        ASSERT_EQ(agrees(t), "");
        uint8_t b[16];
        accepted += inet_pton(AF_INET6, t.c_str(), b) == 1;
    }
    // Most random texts are malformed. The lower bound makes sure the loop also compared the bytes
    // of a good number of accepted addresses, not just refusals.
    EXPECT_GT(accepted, 500);
}

// A record that was only initialised is neither valid nor an IP address, and writing it out fails
// with an empty text rather than with stale characters.
TEST(NetworkAddress, UnsetValueAndStringizeFailures) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_FALSE(network_ip_address_is_valid(&a));
    EXPECT_TRUE(network_ip_address_is_default(&a));
    EXPECT_FALSE(network_ip_address_is_ip(&a));
    // Starts as "x", so the empty string seen after the failing call proves that the call itself
    // wrote the NUL.
    char buf[NETWORK_IP_ADDRESS_STR_SIZE] = "x";
    EXPECT_EQ(network_ip_stringize_address(&a, buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "");
    // The longest IPv6 text needs 45 characters and the NUL.
    network_ip_address_t big = addr("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.254");
    big = addr("::ffff:255.255.255.255");
    EXPECT_EQ(network_ip_stringize_address(&big, buf, 22), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(network_ip_stringize_address(&big, buf, 23), 0);
    EXPECT_STREQ(buf, "::ffff:255.255.255.255");
    network_ip_address_t set = addr("10.0.0.1");
    EXPECT_FALSE(network_ip_address_is_default(&set));
    // A null pointer is not taken for an unset record.
    EXPECT_FALSE(network_ip_address_is_default(nullptr));
}

// The last argument turns the folding on: with 1 an IPv6 address of the form ::ffff:a.b.c.d is
// written and compared as the IPv4 address inside it, with 0 it stays IPv6. An IPv6 address
// outside that block comes out the same either way.
TEST(NetworkAddress, VersionFlaggedFormsFoldMappedAddresses) {
    network_ip_address_t mapped = addr("::ffff:10.1.2.3"), v4 = addr("10.1.2.3"), v6 = addr("2001:db8::1");
    char buf[NETWORK_IP_ADDRESS_STR_SIZE];
    ASSERT_EQ(network_ip_stringize_address_version(&mapped, buf, sizeof buf, 1), 0);
    EXPECT_STREQ(buf, "10.1.2.3");
    ASSERT_EQ(network_ip_stringize_address_version(&mapped, buf, sizeof buf, 0), 0);
    EXPECT_STREQ(buf, "::ffff:10.1.2.3");
    ASSERT_EQ(network_ip_stringize_address_version(&v6, buf, sizeof buf, 1), 0);
    EXPECT_STREQ(buf, "2001:db8::1");
    EXPECT_EQ(network_ip_address_eq_version(&mapped, &v4, 1), 1);
    EXPECT_EQ(network_ip_address_eq_version(&mapped, &v4, 0), 0);
    EXPECT_EQ(network_ip_address_eq_version(&v6, &v4, 1), 0);
}

TEST(NetworkAddress, ComparisonOrdersByVersionThenBytes) {
    network_ip_address_t a = addr("10.0.0.1"), b = addr("10.0.0.2"), c = addr("9.255.255.255"),
                         d = addr("::1"), a2 = addr("10.0.0.1");
    EXPECT_EQ(network_ip_address_eq(&a, &a2), 1);
    EXPECT_EQ(network_ip_address_eq(&a, &b), 0);
    EXPECT_EQ(network_ip_address_cmp(&a, &a2), 0);
    EXPECT_LT(network_ip_address_cmp(&a, &b), 0);
    EXPECT_GT(network_ip_address_cmp(&a, &c), 0);  // bytes, not text order
    EXPECT_LT(network_ip_address_cmp(&a, &d), 0);  // IPv4 before IPv6
    // Gives exactly 1, -1 or 0, unlike cmp, of which just the sign is checked here.
    EXPECT_EQ(network_ip_address_mt(&b, &a), 1);
    EXPECT_EQ(network_ip_address_mt(&a, &b), -1);
    EXPECT_EQ(network_ip_address_mt(&a, &a2), 0);
    EXPECT_EQ(network_ip_address_version_eq(&a, &b), 1);
    EXPECT_EQ(network_ip_address_version_eq(&a, &d), 0);
    // Unset values are equal to one another, never to a set one.
    network_ip_address_t u1, u2;
    network_ip_address_init(&u1);
    network_ip_address_init(&u2);
    EXPECT_EQ(network_ip_address_eq(&u1, &u2), 1);
    EXPECT_EQ(network_ip_address_eq(&u1, &a), 0);
    // A null pointer compares as not equal and is not followed.
    EXPECT_EQ(network_ip_address_eq(nullptr, &a), 0);
}

// Host names: an address stays an address, a name is kept in lower case
// without its final dot, and what is no name (or no longer fits) is refused.
TEST(NetworkAddress, HostNamesBesideAddresses) {
    // The accepted limit is seen from both sides, a name of 31 characters being kept and one of 32
    // refused. The names also show that a label may begin with a digit but may not begin or end
    // with a hyphen, be empty, or hold an underscore or a space.
    const struct {
        const char *text, *stored;  // null: refused
        uint32_t version;
    } cases[] = {
        {"10.0.0.1", "10.0.0.1", NETWORK_IP_VERSION_4},
        {"2001:DB8::1", "2001:db8::1", NETWORK_IP_VERSION_6},
        {"LDAP.Example.com", "ldap.example.com", NETWORK_IP_VERSION_DNS},
        {"dir-1.example.com.", "dir-1.example.com", NETWORK_IP_VERSION_DNS},
        {"localhost", "localhost", NETWORK_IP_VERSION_DNS},
        {"1host.2x", "1host.2x", NETWORK_IP_VERSION_DNS},
        {"a234567890123456789012345678901", "a234567890123456789012345678901", NETWORK_IP_VERSION_DNS},
        {"a2345678901234567890123456789012", nullptr, 0},  // 32 characters
        {"10.0.0.256", nullptr, 0},                         // a mistyped quad is no name
        {"1.2.3", nullptr, 0},
        {"-ldap.example.com", nullptr, 0},
        {"ldap-.example.com", nullptr, 0},
        {"ldap..example.com", nullptr, 0},
        {".", nullptr, 0},
        {"", nullptr, 0},
        {"ldap_1.example.com", nullptr, 0},
        {"ldap example.com", nullptr, 0},
        {"ldap.example.com..", nullptr, 0},
    };
    for (const auto &c : cases) {
        // The record starts as a real address instead of the marker, which shows that a host
        // setting already in use outlives a mistyped replacement.
        network_ip_address_t a = addr("192.0.2.1");
        const network_ip_address_t before = a;
        if (!c.stored) {
            EXPECT_EQ(network_ip_parse_host(c.text, &a), -1) << c.text;
            EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0) << c.text;
            continue;
        }
        ASSERT_EQ(network_ip_parse_host(c.text, &a), 0) << c.text;
        EXPECT_EQ(a.version, c.version) << c.text;
        EXPECT_STREQ(network_ip_stringize_address_static(&a), c.stored);
        // The comparison makes the check work in both directions: an address taken by the host
        // parse must not be flagged as a name.
        EXPECT_EQ(network_ip_address_is_dns(&a), c.version == NETWORK_IP_VERSION_DNS) << c.text;
    }
    // The plain address parse still takes no names.
    network_ip_address_t n;
    network_ip_address_init(&n);
    EXPECT_EQ(network_ip_parse_address("ldap.example.com", &n), -1);

    network_ip_address_t a, b, c, v6 = addr("::1"), v4 = addr("10.0.0.1");
    // The upper case and the final dot are dropped when the text is stored, so a and b compare
    // equal although they were typed differently.
    ASSERT_EQ(network_ip_parse_host("LDAP.example.com.", &a), 0);
    ASSERT_EQ(network_ip_parse_host("ldap.example.com", &b), 0);
    ASSERT_EQ(network_ip_parse_host("ldap.example.co", &c), 0);
    EXPECT_EQ(network_ip_address_eq(&a, &b), 1);
    EXPECT_EQ(network_ip_address_eq(&b, &c), 0);
    // "ldap.example.co" is the beginning of "ldap.example.com", so this pins that the shorter of
    // two such names sorts first.
    EXPECT_GT(network_ip_address_cmp(&b, &c), 0);
    EXPECT_GT(network_ip_address_cmp(&b, &v6), 0);  // by the version word: IPv4, IPv6, names
    EXPECT_GT(network_ip_address_cmp(&b, &v4), 0);
    // A name is no IP address: the class tests do not apply to it.
    EXPECT_EQ(network_ip_address_is_valid(&b), 0);
    EXPECT_EQ(network_ip_address_is_ip(&b), 0);
    // The three answers are joined with a bitwise or, so a non-zero result from one of them is
    // enough to fail the line.
    EXPECT_EQ(network_ip_address_is_reserved(&b) | network_ip_address_is_mcast(&b) | network_ip_address_is_loopback(&b), 0);
    // The name has 16 characters and cannot fit in 8 bytes. As with addresses, the result is -1
    // and an empty text, not the first seven characters.
    char small[8];
    EXPECT_EQ(network_ip_stringize_address(&b, small, sizeof small), -1);
    EXPECT_STREQ(small, "");
}

// Each address is put through all seven class functions, so a class that is not listed for it has
// to answer no. That catches a test that is too wide as well as one that misses its block.
TEST(NetworkAddress, ClassTests) {
    // One bit per class lets a row name several: the unspecified address is R | U, and ff00::1 is
    // M | R.
    enum { M = 1, B = 2, E = 4, R = 8, L = 16, LL = 32, U = 64 };
    struct Case {
        const char *text;
        int classes;
    } cases[] = {
        {"0.0.0.0", R | U},         {"0.1.2.3", R},          {"1.0.0.0", 0},
        {"10.0.0.1", 0},            {"127.0.0.1", L},        {"127.255.255.255", L},
        {"128.0.0.1", 0},           {"169.254.1.1", LL},     {"169.255.0.1", 0},
        {"223.255.255.255", 0},     {"224.0.0.5", M},        {"224.0.1.1", M},
        {"239.255.255.255", M},     {"240.0.0.1", E},        {"255.255.255.254", E},
        {"255.255.255.255", B},  {"::", R | U},           {"::1", L},
        {"::2", 0},                 {"2001:db8::1", 0},      {"fe80::1", LL},
        {"febf::1", LL},            {"fec0::1", 0},          {"ff02::1", M},
        {"ff0e::1", M},             {"ff00::1", M | R},      {"ff1f::1", M | R},
        {"::ffff:127.0.0.1", 0},
        // The edges of the blocks, on both sides of the byte or bit they end at.
        {"126.255.255.255", 0},     {"169.253.255.255", 0},  {"169.254.255.255", LL},
        {"224.0.0.0", M},           {"224.0.0.255", M},      {"224.0.1.0", M},
        {"223.0.0.0", 0},           {"240.0.0.0", E},        {"239.255.255.254", M},
        {"fe7f:ffff::1", 0},        {"fe80::", LL},          {"febf:ffff::1", LL},
        {"feff::1", 0},             {"fe00::1", 0},          {"::0.0.0.2", 0},
        // The local network control block is multicast only (RIP's 224.0.0.9,
        // all hosts 224.0.0.1); the limited broadcast address is not class E,
        // whose last address before it still is.
        {"224.0.0.1", M},           {"224.0.0.9", M},        {"0.255.255.255", R},
        {"255.255.255.253", E},
    };
    for (const auto &c : cases) {
        network_ip_address_t a = addr(c.text);
        // The functions promise zero or non-zero, so both sides are brought to 0 or 1 before they
        // are compared.
        EXPECT_EQ(!!network_ip_address_is_mcast(&a), !!(c.classes & M)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_bcast(&a), !!(c.classes & B)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_experimental(&a), !!(c.classes & E)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_reserved(&a), !!(c.classes & R)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_loopback(&a), !!(c.classes & L)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_link_local(&a), !!(c.classes & LL)) << c.text;
        EXPECT_EQ(!!network_ip_address_is_unspecified(&a), !!(c.classes & U)) << c.text;
    }
    network_ip_address_t unset;
    network_ip_address_init(&unset);
    EXPECT_FALSE(network_ip_address_is_reserved(&unset));
    EXPECT_FALSE(network_ip_address_is_unspecified(&unset));
    EXPECT_FALSE(network_ip_address_is_mcast(nullptr));
}

TEST(NetworkAddress, Uint32ReadsIpv4Only) {
    network_ip_address_t a = addr("127.127.1.2"), six = addr("::1"), unset;
    network_ip_address_init(&unset);
    uint32_t v = 7;
    ASSERT_EQ(network_ip_address_uint32_nget(&a, &v), 0);
    EXPECT_EQ(v, 0x7F7F0102u);
    EXPECT_EQ(v >> 16, 0x7F7Fu);
    // Set again because the good call above replaced it; the later check for 7 shows that neither
    // refusal, IPv6 or unset, wrote to the output.
    v = 7;
    EXPECT_EQ(network_ip_address_uint32_nget(&six, &v), -1);
    EXPECT_EQ(network_ip_address_uint32_nget(&unset, &v), -1);
    EXPECT_EQ(v, 7u);
    network_ip_address_t b;
    // The target was not initialised, so the setter has to store the version along with the bytes,
    // or the text below could not be made. 0xC0, 0x00, 0x02, 0x01 read as 192.0.2.1.
    network_ip_address_uint32_nset(&b, 0xC0000201u);
    EXPECT_STREQ(network_ip_stringize_address_static(&b), "192.0.2.1");
}

// Only the 32-bit words change order, since address bytes already have one order on every host.
// Version 1 turns into 0x01000000, and a second swap brings 1 back, so the same function serves
// both directions.
TEST(NetworkAddress, ByteSwapTouchesOnlyTheWords) {
    network_ip_address_t a = addr("10.1.2.3");
    network_ip_address_t_bswap(&a);
    EXPECT_EQ(a.version, 0x01000000u);
    EXPECT_EQ(a.addr.ip4[0], 10);
    EXPECT_EQ(a.addr.ip4[3], 3);
    network_ip_address_t_bswap(&a);
    EXPECT_EQ(a.version, 1u);

    // A prefix has two words to swap, the version inside its address and the length: 8 becomes
    // 0x08000000 while the first octet stays 10.
    network_ip_prefix_t p = prefix("10.0.0.0/8");
    network_ip_prefix_t_bswap(&p);
    EXPECT_EQ(p.address.version, 0x01000000u);
    EXPECT_EQ(p.prefix_len, 0x08000000u);
    EXPECT_EQ(p.address.addr.ip4[0], 10);

    // Both ends carry a version of their own, and each one must be swapped.
    network_ip_address_range_t r = range("::1-::2");
    network_ip_address_range_t_bswap(&r);
    EXPECT_EQ(r.start.version, 0x02000000u);
    EXPECT_EQ(r.end.version, 0x02000000u);

    // Port 80 is 0x50 and is held in a full 32-bit word, so it becomes 0x50000000, not the 16-bit
    // 0x5000.
    network_ip_address_port_t ap;
    ASSERT_EQ(network_ip_parse_address_port("1.2.3.4:80", &ap), 0);
    network_ip_address_port_t_bswap(&ap);
    EXPECT_EQ(ap.address.version, 0x01000000u);
    EXPECT_EQ(ap.port, 0x50000000u);
}

// ---- version selector -----------------------------------------------------

TEST(NetworkVersion, SelectorTests) {
    EXPECT_EQ(network_ip_parse_version("ipv4"), 1u);
    EXPECT_EQ(network_ip_parse_version("IPv6"), 2u);
    EXPECT_EQ(network_ip_parse_version("ip"), 3u);
    EXPECT_EQ(network_ip_parse_version("ipv5"), 0u);
    EXPECT_EQ(network_ip_parse_version(""), 0u);
    EXPECT_EQ(network_ip_parse_version(nullptr), 0u);

    for (uint32_t s : {0u, 4u, 7u, 0xFFFFFFFFu}) EXPECT_FALSE(network_ip_version_is_valid(s)) << s;
    for (uint32_t s : {1u, 2u, 3u}) EXPECT_TRUE(network_ip_version_is_valid(s)) << s;

    // The selector comes first and the version of the address second; swapping them would turn
    // "may be either" into something that is not a version.
    EXPECT_TRUE(network_ip_version_is_present(3, 1));
    EXPECT_TRUE(network_ip_version_is_present(3, 2));
    EXPECT_FALSE(network_ip_version_is_present(3, 0));  // an unset address is of no version
    EXPECT_FALSE(network_ip_version_is_present(3, 3));  // a selector is not a version
    // The membership test looks at the bit for the version and does not validate the selector: 7
    // is refused by the validity test above, but it still contains bit 2.
    EXPECT_TRUE(network_ip_version_is_present(7, 2));
    EXPECT_FALSE(network_ip_version_is_present(1, 2));
    EXPECT_TRUE(network_ip_version_is_present(2, 2));

    // These three compare the whole value instead of testing a bit, so 3 is neither IPv4 nor IPv6
    // even though it has both bits.
    EXPECT_TRUE(network_ip_version_is_dns(3));
    EXPECT_FALSE(network_ip_version_is_dns(1));
    EXPECT_TRUE(network_ip_version_is_ip4(1));
    EXPECT_FALSE(network_ip_version_is_ip4(3));
    EXPECT_TRUE(network_ip_version_is_ip6(2));
    EXPECT_FALSE(network_ip_version_is_ip6(3));
    EXPECT_TRUE(network_ip_version_eq(2, 2));
    // Equality is exact as well: 1 and 3 share a bit and are still different.
    EXPECT_FALSE(network_ip_version_eq(1, 3));

    EXPECT_STREQ(network_ip_stringize_version(1), "ipv4");
    EXPECT_STREQ(network_ip_stringize_version(2), "ipv6");
    EXPECT_STREQ(network_ip_stringize_versions(3), "IPv4 or IPv6");
    EXPECT_STREQ(network_ip_stringize_version_upper(1), "IPv4");
    EXPECT_STREQ(network_ip_stringize_version_upper(9), "unknown");
    // Every word that is written reads back.
    for (uint32_t s : {1u, 2u, 3u}) EXPECT_EQ(network_ip_parse_version(network_ip_stringize_version(s)), s);
}

// ---- prefixes ----------------------------------------------------------------

TEST(NetworkPrefix, TextRoundTripsAndRefusals) {
    struct Case {
        const char *in, *out;
    } good[] = {
        {"10.1.2.3/24", "10.1.2.3/24"}, {"0.0.0.0/0", "0.0.0.0/0"}, {"1.2.3.4/32", "1.2.3.4/32"},
        {"2001:DB8::1/64", "2001:db8::1/64"}, {"::/0", "::/0"}, {"::1/128", "::1/128"},
    };
    for (const auto &c : good) {
        network_ip_prefix_t p = prefix(c.in);
        EXPECT_TRUE(network_ip_prefix_is_valid(&p));
        char buf[NETWORK_IP_PREFIX_STR_SIZE];
        ASSERT_EQ(network_ip_stringize_prefix(&p, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.out);
        EXPECT_STREQ(network_ip_stringize_prefix_static(&p), c.out);
        // The route form of the record writes the same text as the plain one, host bits included.
        EXPECT_STREQ(network_ip_stringize_prefix_route_static(&p), c.out);
    }
    // The length follows the strict rule of the octets: decimal digits alone, no sign, no leading
    // zero, nothing after them. 99999999999 does not fit in 32 bits and must be refused instead of
    // wrapping to some small length.
    const char *bad[] = {"10.1.2.3",  "10.1.2.3/33", "10.1.2.3/",   "/24",        "10.1.2.3/024",
                         "10.1.2.3/+4", "10.1.2.3/24 ", "10.1.2.3/2x", "1.2.3/24",   "::1/129",
                         "::1::/64",  "10.1.2.3/24/24", "10.1.2.3/-1", "10.1.2.3/99999999999", ""};
    for (const char *t : bad) {
        auto p = marked<network_ip_prefix_t>();
        EXPECT_EQ(network_ip_parse_prefix(t, &p), -1) << t;
        EXPECT_TRUE(is_marked(p)) << t;
        // This parse returns the version itself, so its refusal is 0 and not -1.
        EXPECT_EQ(network_ip_parse_prefix_version(t), 0u) << t;
        EXPECT_EQ(network_ip_parse_prefix_route(t, &p), -1) << t;
    }
    EXPECT_EQ(network_ip_parse_prefix_version("10.0.0.1/8"), 1u);
    EXPECT_EQ(network_ip_parse_prefix_version("fe80::1/10"), 2u);

    network_ip_prefix_t unset;
    network_ip_prefix_init(&unset);
    EXPECT_FALSE(network_ip_prefix_is_valid(&unset));
    char buf[NETWORK_IP_PREFIX_STR_SIZE];
    EXPECT_EQ(network_ip_stringize_prefix(&unset, buf, sizeof buf), -1);
    // A stored length beyond the version's range is not a valid prefix.
    network_ip_prefix_t wide = prefix("10.0.0.0/8");
    // The field is written directly, because the parser would refuse /33. Validity and output
    // therefore have to check the length on their own and cannot rely on the record having come
    // from a parse.
    wide.prefix_len = 33;
    EXPECT_FALSE(network_ip_prefix_is_valid(&wide));
    EXPECT_EQ(network_ip_stringize_prefix(&wide, buf, sizeof buf), -1);
}

// An IPv4 prefix asked for as IPv6 moves under ::ffff:0:0/96, so its length grows by those 96
// bits: /8 becomes 8 + 96 = /104. The other direction has no such form and gives -1.
TEST(NetworkPrefix, VersionTextOfIpv4AsIpv6IsMapped) {
    network_ip_prefix_t p4 = prefix("10.0.0.0/8"), p6 = prefix("2001:db8::/32");
    char buf[NETWORK_IP_PREFIX_STR_SIZE];
    ASSERT_EQ(network_ip_stringize_prefix_version(&p6, 2, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "2001:db8::/32");
    ASSERT_EQ(network_ip_stringize_prefix_version(&p4, 2, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "::ffff:10.0.0.0/104");
    EXPECT_EQ(network_ip_stringize_prefix_version(&p6, 1, buf, sizeof buf), -1);
    ASSERT_EQ(network_ip_stringize_prefix_version(&p4, 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "10.0.0.0/8");
}

TEST(NetworkPrefix, SubnetsAndEdges) {
    // The address has host bits set, 77 in the last octet, so it is a host with a length and not
    // the subnet itself until those bits are cleared.
    network_ip_prefix_t p = prefix("192.168.1.77/24");
    EXPECT_FALSE(network_ip_prefix_is_subnet(&p));
    EXPECT_FALSE(network_ip_prefix_route_is_subnet(&p));
    network_ip_prefix_t s;
    ASSERT_EQ(network_ip_prefix_subnet_get_prefix(&p, &s), 0);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&s), "192.168.1.0/24");
    EXPECT_TRUE(network_ip_prefix_is_subnet(&s));
    network_ip_address_t a;
    ASSERT_EQ(network_ip_prefix_subnet_get_address(&p, &a), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "192.168.1.0");
    ASSERT_EQ(network_ip_prefix_first_addr_get(&p, &a), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "192.168.1.1");
    network_ip_address_range_t r;
    // The range covers the whole block, network and broadcast address included.
    ASSERT_EQ(network_ip_prefix_subnet_to_range(&p, &r), 0);
    EXPECT_STREQ(network_ip_address_range_stringize_static(&r), "192.168.1.0-192.168.1.255");
    EXPECT_STREQ(network_ip_stringize_address_in_prefix_static(&p), "192.168.1.77");
    EXPECT_EQ(network_ip_prefix_get_prefix_len(&p), 24u);
    EXPECT_EQ(network_ip_prefix_get_version(&p), 1u);
    EXPECT_TRUE(network_ip_address_eq(network_ip_prefix_get_address(&p), network_ip_prefix_route_get_address(&p)));

    // Non-byte-aligned lengths.
    network_ip_prefix_t odd = prefix("10.255.255.255/11");
    ASSERT_EQ(network_ip_prefix_subnet_to_range(&odd, &r), 0);
    EXPECT_STREQ(network_ip_address_range_stringize_static(&r), "10.224.0.0-10.255.255.255");
    // 57 bits are seven whole bytes and one bit of the eighth. That byte is 0xff, of which the
    // mask keeps 0x80, so the group 12ff starts the range as 1280 and ends it as 12ff.
    network_ip_prefix_t six = prefix("2001:db8:abcd:12ff::1/57");
    ASSERT_EQ(network_ip_prefix_subnet_to_range(&six, &r), 0);
    EXPECT_STREQ(network_ip_address_range_stringize_static(&r),
                 "2001:db8:abcd:1280::-2001:db8:abcd:12ff:ffff:ffff:ffff:ffff");

    // Network and broadcast addresses of a subnet; /31 and /32 have none.
    struct Edge {
        const char *p, *a;
        int network, bcast;
    } edges[] = {
        {"10.0.0.5/24", "10.0.0.0", 1, 0}, {"10.0.0.5/24", "10.0.0.255", 0, 1}, {"10.0.0.5/24", "10.0.0.1", 0, 0},
        {"10.0.0.5/24", "10.0.1.0", 0, 0}, {"10.0.0.0/31", "10.0.0.0", 0, 0},   {"10.0.0.1/31", "10.0.0.1", 0, 0},
        {"10.0.0.1/32", "10.0.0.1", 0, 0}, {"10.0.0.5/30", "10.0.0.7", 0, 1},   {"2001:db8::5/64", "2001:db8::", 1, 0},
        {"2001:db8::5/64", "10.0.0.0", 0, 0},
        // Lengths that cut a byte: the bits on either side of the cut decide.
        {"10.0.0.5/29", "10.0.0.7", 0, 1}, {"10.0.0.5/29", "10.0.0.8", 0, 0},  {"10.0.0.13/29", "10.0.0.8", 1, 0},
        {"10.1.2.3/11", "10.31.255.255", 0, 1}, {"10.1.2.3/11", "10.32.0.0", 0, 0}, {"10.1.2.3/11", "10.0.0.0", 1, 0},
        {"10.1.2.3/11", "11.31.255.255", 0, 0}, {"10.0.0.1/30", "10.0.0.3", 0, 1}, {"10.0.0.1/30", "10.0.0.4", 0, 0},
    };
    for (const auto &e : edges) {
        network_ip_prefix_t ep = prefix(e.p);
        network_ip_address_t ea = addr(e.a);
        EXPECT_EQ(!!network_ip_address_is_network(&ea, &ep), !!e.network) << e.p << " " << e.a;
        EXPECT_EQ(!!network_ip_address_prefix_is_bcast(&ea, &ep), !!e.bcast) << e.p << " " << e.a;
    }
    // True where no host bit is set. 225 is 0xe1 and has a bit beyond the three that /11 keeps; 12
    // & 0xf8 is 8, so .12 is no /29 subnet; and 12c0 sets a bit after the one that /57 takes from
    // that byte. With the full length there are no host bits, so a single host passes.
    struct Subnet {
        const char *p;
        bool subnet;
    } subnets[] = {
        {"10.224.0.0/11", true}, {"10.225.0.0/11", false}, {"10.0.0.8/29", true},   {"10.0.0.12/29", false},
        {"10.0.0.0/0", false},   {"0.0.0.0/0", true},      {"10.0.0.1/32", true},   {"2001:db8:abcd:1280::/57", true},
        {"2001:db8:abcd:12c0::/57", false},                {"2001:db8::1/128", true},
    };
    for (const auto &c : subnets) {
        network_ip_prefix_t sp = prefix(c.p);
        EXPECT_EQ(!!network_ip_prefix_is_subnet(&sp), c.subnet) << c.p;
    }
    // Here the address held by the prefix is tested against its own block: 255 is the last one of
    // the /24 and 254 is not.
    network_ip_prefix_t self_bcast = prefix("10.0.0.255/24"), host = prefix("10.0.0.254/24");
    EXPECT_TRUE(network_ip_prefix_is_bcast(&self_bcast));
    EXPECT_FALSE(network_ip_prefix_is_bcast(&host));

    network_ip_prefix_t p32 = prefix("10.0.0.9/32");
    ASSERT_EQ(network_ip_prefix_first_addr_get(&p32, &a), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "10.0.0.9");
    network_ip_prefix_t unset;
    network_ip_prefix_init(&unset);
    // An unset prefix has no block to work in; both functions must fail and leave the caller's
    // address alone.
    auto keep = marked<network_ip_address_t>();
    EXPECT_EQ(network_ip_prefix_first_addr_get(&unset, &keep), -1);
    EXPECT_EQ(network_ip_prefix_subnet_get_address(&unset, &keep), -1);
    EXPECT_TRUE(is_marked(keep));
}

// The count is an unsigned 32-bit number carried in an int32_t, so big blocks read as negative.
// IPv4 takes off the network and broadcast address, 256 - 2 = 254 for /24, except for /31 and /32;
// IPv6 takes off nothing, so /120 gives 256. An IPv4 /0 gives 2^32 - 2, which is 0xFFFFFFFE.
TEST(NetworkPrefix, UsableHostCounts) {
    struct Case {
        const char *p;
        int32_t hosts;
    } cases[] = {
        {"10.0.0.0/24", 254},      {"10.0.0.0/30", 2},         {"10.0.0.0/31", 2},
        {"10.0.0.0/32", 1},        {"10.0.0.0/1", 0x7FFFFFFE}, {"0.0.0.0/0", int32_t(0xFFFFFFFEu)},
        {"2001:db8::/120", 256},   {"2001:db8::/128", 1},      {"2001:db8::/97", int32_t(0x80000000u)},
        {"2001:db8::/64", -1},  // saturates
    };
    for (const auto &c : cases) {
        network_ip_prefix_t p = prefix(c.p);
        EXPECT_EQ(network_ip_prefix_get_usable_hosts_count(&p), c.hosts) << c.p;
    }
    network_ip_prefix_t unset;
    network_ip_prefix_init(&unset);
    // An unset prefix gives -1, the same value as a saturated count, so a caller that must tell
    // the two apart has to test validity first.
    EXPECT_EQ(network_ip_prefix_get_usable_hosts_count(&unset), -1);
}

// Two prefixes either nest or are apart, so comparing them under the shorter length settles it,
// and the order of the arguments does not matter.
TEST(NetworkPrefix, InclusionAndIntersection) {
    network_ip_prefix_t net = prefix("10.1.0.0/16"), inner = prefix("10.1.200.0/24"), other = prefix("10.2.0.0/16"),
                        wide = prefix("10.0.0.0/8"), six = prefix("::/0");
    EXPECT_TRUE(network_ip_subnets_are_intersecting(&net, &inner));
    EXPECT_TRUE(network_ip_subnets_are_intersecting(&inner, &net));
    EXPECT_TRUE(network_ip_subnets_are_intersecting(&wide, &other));
    EXPECT_FALSE(network_ip_subnets_are_intersecting(&net, &other));
    EXPECT_FALSE(network_ip_subnets_are_intersecting(&six, &wide));  // versions never intersect
    EXPECT_TRUE(network_ip_prefix_routes_are_intersecting(&net, &inner));

    // The low 32 bits of ::a01:0 are 0a 01 00 00, the bytes of 10.1.0.0. It must still be outside
    // the IPv4 prefix, because the versions differ.
    network_ip_address_t in = addr("10.1.255.255"), out = addr("10.2.0.0"), v6 = addr("::a01:0");
    EXPECT_TRUE(network_ip_prefix_included_address(&in, &net));
    EXPECT_FALSE(network_ip_prefix_included_address(&out, &net));
    EXPECT_FALSE(network_ip_prefix_included_address(&v6, &net));

    network_ip_address_range_t r_in = range("10.1.0.10-10.1.0.20"), r_cross = range("10.1.255.250-10.2.0.5");
    EXPECT_TRUE(network_ip_prefix_belongs_address_range(&net, &r_in));
    EXPECT_TRUE(network_ip_address_range_belongs_prefix(&r_in, &net));
    EXPECT_FALSE(network_ip_prefix_belongs_address_range(&net, &r_cross));
    EXPECT_FALSE(network_ip_address_range_belongs_prefix(&r_cross, &net));

    // The route variant asks the other way round: the prefix inside the range.
    network_ip_address_range_t big = range("10.0.255.0-10.2.0.0");
    EXPECT_TRUE(network_ip_prefix_route_belongs_address_range(&net, &big));
    EXPECT_FALSE(network_ip_prefix_route_belongs_address_range(&net, &r_in));

    network_ip_prefix_t a = prefix("10.1.0.1/16"), b = prefix("10.1.0.1/16"), c = prefix("10.1.0.1/17");
    EXPECT_EQ(network_ip_prefix_eq(&a, &b), 1);
    EXPECT_EQ(network_ip_prefix_route_eq(&a, &b), 1);
    EXPECT_EQ(network_ip_prefix_eq(&a, &c), 0);
    EXPECT_EQ(network_ip_prefix_cmp(&a, &b), 0);
    // With equal addresses the length decides, and the shorter one sorts first: 16 before 17.
    EXPECT_LT(network_ip_prefix_cmp(&a, &c), 0);
}

// The class is that of the address held in the prefix, so the prefix functions should agree with
// the address functions tested above.
TEST(NetworkPrefix, ClassTestsOnTheAddress) {
    network_ip_prefix_t lo = prefix("127.0.0.1/8"), mc = prefix("224.1.1.1/24"), e = prefix("240.0.0.1/24"),
                        r = prefix("0.0.0.1/8"), ll = prefix("fe80::1/64"), plain = prefix("10.0.0.1/24");
    EXPECT_TRUE(network_ip_prefix_is_loopback(&lo));
    EXPECT_TRUE(network_ip_prefix_is_mcast(&mc));
    EXPECT_TRUE(network_ip_prefix_is_experimental(&e));
    EXPECT_TRUE(network_ip_prefix_is_reserved(&r));
    EXPECT_TRUE(network_ip_prefix_is_link_local(&ll));
    EXPECT_TRUE(network_ip_prefix_is_ip4(&plain));
    EXPECT_TRUE(network_ip_prefix_route_is_ip6(&ll));
    for (auto f : {network_ip_prefix_is_loopback, network_ip_prefix_is_mcast, network_ip_prefix_is_experimental,
                   network_ip_prefix_is_reserved, network_ip_prefix_is_link_local, network_ip_prefix_is_bcast})
        EXPECT_FALSE(f(&plain));
}

// ---- ranges --------------------------------------------------------------------

TEST(NetworkRange, TextRoundTripsAndRefusals) {
    // In the longest row each end has 45 characters, so the text has 45 + 1 + 45 = 91, yet it is
    // written back as 39 + 1 + 39 = 79. The parser must make room for the long spelling and not
    // just for the canonical one.
    struct Case {
        const char *in, *out;
    } good[] = {
        {"10.0.0.1-10.0.0.9", "10.0.0.1-10.0.0.9"},
        {"10.0.0.1-10.0.0.1", "10.0.0.1-10.0.0.1"},
        {"2001:DB8::1-2001:db8::ff", "2001:db8::1-2001:db8::ff"},
        {"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.254-ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255",
         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const auto &c : good) {
        network_ip_address_range_t r = range(c.in);
        EXPECT_TRUE(network_ip_address_range_is_valid(&r));
        char buf[NETWORK_IP_ADDRESS_RANGE_STR_SIZE];
        ASSERT_EQ(network_ip_address_range_stringize(&r, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.out);
    }
    // Covers ends in the wrong order, a missing end, two versions in one range, spaces around the
    // dash, a third address and a bad octet. Equal ends are fine, as the good rows show.
    const char *bad[] = {"10.0.0.9-10.0.0.1", "10.0.0.1",        "10.0.0.1-",          "-10.0.0.1",
                         "10.0.0.1-::1",      "10.0.0.1 - 10.0.0.2", "10.0.0.1-10.0.0.2-10.0.0.3",
                         "10.0.0.1-10.0.0.256", ""};
    for (const char *t : bad) {
        auto r = marked<network_ip_address_range_t>();
        EXPECT_EQ(network_ip_address_range_parse(t, &r), -1) << t;
        EXPECT_TRUE(is_marked(r)) << t;
    }
    network_ip_address_range_t unset;
    network_ip_address_range_init(&unset);
    EXPECT_FALSE(network_ip_address_range_is_valid(&unset));
    EXPECT_STREQ(network_ip_address_range_stringize_static(&unset), "");
}

// Both ends belong to the range, so .1-.10 and .10-.20 overlap while .1-.10 and .11-.20 merely
// touch. Ranges of different versions do not overlap.
TEST(NetworkRange, OverlapContainmentAndOrder) {
    network_ip_address_range_t a = range("10.0.0.1-10.0.0.10"), b = range("10.0.0.10-10.0.0.20"),
                               c = range("10.0.0.11-10.0.0.20"), inner = range("10.0.0.2-10.0.0.3"),
                               six = range("::1-::ffff");
    EXPECT_TRUE(network_ip_address_range_is_overlap(&a, &b));  // sharing one address is enough
    EXPECT_TRUE(network_ip_address_range_is_overlap(&b, &a));
    EXPECT_FALSE(network_ip_address_range_is_overlap(&a, &c));
    EXPECT_FALSE(network_ip_address_range_is_overlap(&a, &six));
    // The argument order matters: the inner range comes first and the one that should contain it
    // second. A range belongs to itself.
    EXPECT_TRUE(network_ip_address_range_belongs_range(&inner, &a));
    EXPECT_FALSE(network_ip_address_range_belongs_range(&a, &inner));
    EXPECT_TRUE(network_ip_address_range_belongs_range(&a, &a));

    network_ip_address_t edge = addr("10.0.0.10"), past = addr("10.0.0.11");
    // The address is the first argument here and the range the second; the last address counts as
    // inside and the one after it does not.
    EXPECT_TRUE(network_ip_address_range_overlap_with_ip_address(&edge, &a));
    EXPECT_FALSE(network_ip_address_range_overlap_with_ip_address(&past, &a));

    network_ip_address_range_t a2 = range("10.0.0.1-10.0.0.10");
    EXPECT_EQ(network_ip_address_range_cmp(&a, &a2), 0);
    EXPECT_LT(network_ip_address_range_cmp(&a, &b), 0);
    EXPECT_TRUE(network_ip_address_range_is_ip4(&a));
    EXPECT_FALSE(network_ip_address_range_is_ip4(&six));
    EXPECT_TRUE(network_ip_address_range_is_ip6(&six));
}

// The range tests and host counts against the bytes compared and subtracted
// in order, on addresses whose bytes come from a few values (so that the
// first byte that differs falls at every place of the four words, the upper
// bit set or not), both versions, ranges of two versions and ranges that run
// backwards.
TEST(NetworkRange, OverlapAndContainmentFollowTheOrderOfTheBytes) {
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    // 0x7f and 0x80 lie on either side of the sign bit, so a comparison that took bytes or words
    // as signed would order them wrongly; 0x00 and 0xff make borrows run through several bytes.
    constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff};
    // With a model address, about two bytes in three are copied from it, so two addresses often
    // share a long beginning and first differ late. Fully random bytes would nearly always differ
    // in the first one and leave the later words untested.
    auto address = [&](uint32_t version, const network_ip_address_t *like) {
        network_ip_address_t a;
        // Clears the twelve bytes that an IPv4 address does not use, so nothing undefined reaches
        // the functions under test.
        memset(&a, 0, sizeof a);
        a.version = version;
        const size_t n = version == NETWORK_IP_VERSION_4 ? 4 : 16;
        for (size_t i = 0; i < n; ++i)
            a.addr.bytes[i] = like && next() % 3 ? like->addr.bytes[i] : kBytes[next() % std::size(kBytes)];
        return a;
    };
    auto width = [](const network_ip_address_t &a) { return a.version == NETWORK_IP_VERSION_4 ? 4u : 16u; };
    // memcmp compares unsigned bytes from the first on, which is numeric order for addresses
    // stored with the highest byte first. It takes its length from x alone, so callers must have
    // checked that both versions are equal.
    auto cmp = [&](const network_ip_address_t &x, const network_ip_address_t &y) { return memcmp(x.addr.bytes, y.addr.bytes, width(x)); };
    // The version test stands first so that the bytes of two versions are not compared with each
    // other.
    auto valid = [&](const network_ip_address_range_t &r) { return r.start.version == r.end.version && cmp(r.start, r.end) <= 0; };
    // end - start + 1 byte by byte, saturating where it passes 32 bits.
    auto count = [&](const network_ip_address_range_t &r) {
        const size_t n = width(r.start);
        uint8_t d[16] = {};
        int borrow = 0;
        for (size_t i = n; i-- > 0;) {
            const int v = int(r.end.addr.bytes[i]) - int(r.start.addr.bytes[i]) - borrow;
            borrow = v < 0;
            d[i] = uint8_t(v + (borrow ? 256 : 0));
        }
        // A non-zero byte above the low 32 bits means the count cannot fit. For IPv4 n is 4 and
        // the loop does not run at all.
        for (size_t i = 0; i + 4 < n; ++i)
            if (d[i]) return int32_t(-1);
        const uint32_t v = uint32_t(d[n - 4]) << 24 | uint32_t(d[n - 3]) << 16 | uint32_t(d[n - 2]) << 8 | d[n - 1];
        // Adding one to 0xFFFFFFFF would wrap to 0, so the full value is kept and reads as -1.
        return int32_t(v == 0xFFFFFFFFu ? v : v + 1);
    };
    // A common model for the start addresses keeps the ranges of different rounds, IPv4 included,
    // close to the same few bytes.
    const network_ip_address_t seedling = address(NETWORK_IP_VERSION_6, nullptr);
    int overlaps = 0, insides = 0, held = 0, counted = 0;
    for (int i = 0; i < 20000; ++i) {
        const uint32_t v = next() % 2 ? NETWORK_IP_VERSION_4 : NETWORK_IP_VERSION_6;
        // About one round in sixteen gives b the other version, to check that mixed pairs are
        // turned down even where their leading bytes agree.
        const uint32_t other = next() % 16 ? v : (v == NETWORK_IP_VERSION_4 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4);
        // The four ends are chained, each drawn from one before it, so a and b lie near each other
        // and overlap often enough to be worth testing.
        network_ip_address_range_t a, b;
        a.start = address(v, &seedling);
        a.end = address(v, &a.start);
        b.start = address(other, &a.start);
        b.end = address(other, &a.end);
        // Mostly ranges that run forwards, as the lists hold them.
        if (next() % 4 && cmp(a.start, a.end) > 0) std::swap(a.start, a.end);
        if (next() % 4 && b.start.version == b.end.version && cmp(b.start, b.end) > 0) std::swap(b.start, b.end);
        const network_ip_address_t x = address(v, next() % 2 ? &a.start : &a.end);
        // Guards the next two lines: their byte comparisons make sense only when both ranges are
        // valid and of one version.
        const bool both = valid(a) && valid(b) && a.start.version == b.start.version;
        // Two ranges overlap exactly when each starts no later than the other ends; .1-.10 and
        // .10-.20 pass because 10 <= 10.
        const bool overlap = both && cmp(a.start, b.end) <= 0 && cmp(b.start, a.end) <= 0;
        const bool inside = both && cmp(b.start, a.start) <= 0 && cmp(a.end, b.end) <= 0;
        const bool holds = valid(a) && cmp(a.start, x) <= 0 && cmp(x, a.end) <= 0;
        ASSERT_EQ(network_ip_address_range_is_overlap(&a, &b) != 0, overlap) << i;
        // Asked again with the arguments exchanged, since overlap has to be symmetric whereas
        // containment below is not.
        ASSERT_EQ(network_ip_address_range_is_overlap(&b, &a) != 0, overlap) << i;
        ASSERT_EQ(network_ip_address_range_belongs_range(&a, &b) != 0, inside) << i;
        ASSERT_EQ(network_ip_address_range_overlap_with_ip_address(&x, &a) != 0, holds) << i;
        ASSERT_EQ(network_ip_address_range_is_valid(&a) != 0, valid(a)) << i;
        // An invalid range counts as 0 hosts, which differs from the -1 that an invalid prefix
        // gives.
        ASSERT_EQ(network_ip_address_range_usable_hosts_count(&a), valid(a) ? count(a) : 0) << i;
        overlaps += overlap;
        insides += inside;
        held += holds;
        counted += valid(a) && count(a) != -1;
    }
    // Each answer came out both ways many times.
    EXPECT_GT(overlaps, 1000);
    // Lower than the other bounds because containment is a stricter condition than overlap and so
    // comes up less often.
    EXPECT_GT(insides, 200);
    EXPECT_GT(held, 1000);
    EXPECT_GT(counted, 1000);
}

TEST(NetworkRange, UsableHostsAndReservedContents) {
    struct Case {
        const char *r;
        int32_t hosts;
    } cases[] = {
        {"10.0.0.1-10.0.0.1", 1},
        {"10.0.0.1-10.0.0.3", 3},
        {"10.0.0.0-10.0.1.255", 512},
        {"0.0.0.0-127.255.255.255", int32_t(0x80000000u)},  // 2^31 reads as negative
        {"0.0.0.0-255.255.255.255", -1},                    // 2^32 saturates
        {"::-::ffff:ffff", -1},
        {"::1-::ff", 255},
        // Borrows across the words of an IPv6 address.
        {"::1:ffff:fffe-::2:0:5", 8},
        {"::ffff:ffff:ffff-::1:0:0:0", 2},
        {"::1:0:0-::1:ffff:fffe", -1},
        {"::1:0:0-::1:ffff:fffd", -2},
        {"1::ffff:ffff-2::", -1},
    };
    // In the borrow rows 0x200000005 - 0x1fffffffe is 7, so the count is 8. For
    // ::1:0:0-::1:ffff:fffe the difference is 0xFFFFFFFE and the exact count 0xFFFFFFFF, which
    // reads as -1 just as a saturated one does; one address fewer gives 0xFFFFFFFE, or -2.
    for (const auto &c : cases) {
        network_ip_address_range_t r = range(c.r);
        EXPECT_EQ(network_ip_address_range_usable_hosts_count(&r), c.hosts) << c.r;
    }
    network_ip_address_range_t unset;
    network_ip_address_range_init(&unset);
    EXPECT_EQ(network_ip_address_range_usable_hosts_count(&unset), 0);

    struct Res {
        const char *r;
        int reserved;
    } res[] = {
        {"10.0.0.1-10.0.0.200", 0},      {"126.255.255.250-127.0.0.1", 1}, {"223.255.255.1-224.0.0.1", 1},
        {"0.0.0.0-0.0.0.0", 1},          {"239.0.0.1-239.0.0.2", 1},       {"255.255.255.255-255.255.255.255", 1},
        {"1.0.0.0-9.255.255.255", 0},    {"2001:db8::1-2001:db8::ff", 0},  {"::-::5", 1},
        {"fe00::-ff00::", 1},
    };
    for (const auto &c : res) {
        network_ip_address_range_t r = range(c.r);
        EXPECT_EQ(!!network_ip_address_range_contains_reserved_addresses(&r), !!c.reserved) << c.r;
    }
}

// The iterator must be initialised from a range before the first getnext. Each call then returns 0
// and one address, the last one included, and afterwards -1.
TEST(NetworkRange, IteratorStepsThroughEveryAddress) {
    network_ip_address_range_iterator_t it;
    network_ip_address_range_t r = range("10.0.0.254-10.0.1.1");
    ASSERT_EQ(network_ip_address_range_iterator_by_ip_init(&it, &r), 0);
    std::vector<std::string> seen;
    network_ip_address_t a;
    while (network_ip_address_range_iterator_by_ip_getnext(&it, &a) == 0) seen.push_back(network_ip_stringize_address_static(&a));
    EXPECT_EQ(seen, (std::vector<std::string>{"10.0.0.254", "10.0.0.255", "10.0.1.0", "10.0.1.1"}));
    // The end is lasting: asking again after the walk is over still gives -1 and does not start
    // over.
    EXPECT_EQ(network_ip_address_range_iterator_by_ip_getnext(&it, &a), -1);

    // The top of the address space ends the walk instead of wrapping to 0.
    network_ip_address_range_t top = range("ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    // Initialising the finished iterator again makes it usable for a new range, here one of the
    // other version.
    ASSERT_EQ(network_ip_address_range_iterator_by_ip_init(&it, &top), 0);
    int n = 0;
    while (network_ip_address_range_iterator_by_ip_getnext(&it, &a) == 0) ++n;
    EXPECT_EQ(n, 2);

    network_ip_address_range_t unset;
    network_ip_address_range_init(&unset);
    // An unset range has no first address, so the init itself reports the failure and no walk
    // should follow.
    EXPECT_EQ(network_ip_address_range_iterator_by_ip_init(&it, &unset), -1);
}

// ---- address-port pairs --------------------------------------------------------

TEST(NetworkAddressPort, TextRoundTripsAndRefusals) {
    // An IPv6 address stands in brackets so that its own colons cannot be mixed up with the one
    // before the port.
    struct Case {
        const char *in, *out;
    } good[] = {{"1.2.3.4:80", "1.2.3.4:80"}, {"[2001:DB8::1]:65535", "[2001:db8::1]:65535"}, {"[::]:1", "[::]:1"}};
    for (const auto &c : good) {
        network_ip_address_port_t v;
        network_ip_address_port_init(&v);
        ASSERT_EQ(network_ip_parse_address_port(c.in, &v), 0) << c.in;
        EXPECT_TRUE(network_ip_address_port_is_valid(&v));
        char buf[NETWORK_IP_ADDRESS_PORT_STR_SIZE];
        // The buffer and its size come first here and the value last, the reverse of the other
        // stringize functions.
        ASSERT_EQ(network_ip_stringize_address_port(buf, sizeof buf, &v), 0);
        EXPECT_STREQ(buf, c.out);
    }
    // Without brackets "2001:db8::1:80" is itself a whole IPv6 address, so taking a port from it
    // would be a guess. Brackets are for IPv6 alone, and the port runs from 1 to 65535 without
    // leading zeros.
    const char *bad[] = {"1.2.3.4",      "1.2.3.4:",   "1.2.3.4:0",  "1.2.3.4:65536", "1.2.3.4:080",
                         "2001:db8::1:80", "[1.2.3.4]:80", "[::1]80",  "[::1]:",        "[::1:80",
                         ":80",          "1.2.3.4:80 ", ""};
    for (const char *t : bad) {
        auto v = marked<network_ip_address_port_t>();
        EXPECT_EQ(network_ip_parse_address_port(t, &v), -1) << t;
        EXPECT_TRUE(is_marked(v)) << t;
    }
    network_ip_address_port_t unset, a, b;
    network_ip_address_port_init(&unset);
    EXPECT_FALSE(network_ip_address_port_is_valid(&unset));
    char buf[NETWORK_IP_ADDRESS_PORT_STR_SIZE];
    EXPECT_EQ(network_ip_stringize_address_port(buf, sizeof buf, &unset), -1);
    ASSERT_EQ(network_ip_parse_address_port("1.2.3.4:80", &a), 0);
    ASSERT_EQ(network_ip_parse_address_port("1.2.3.4:81", &b), 0);
    // The addresses are equal, so the port decides: 80 sorts before 81.
    EXPECT_LT(network_ip_address_port_cmp(&a, &b), 0);
    b = a;
    EXPECT_EQ(network_ip_address_port_cmp(&a, &b), 0);
}

// ---- ports and port ranges ---------------------------------------------------------

TEST(NetworkPorts, PortValues) {
    network_ip_port_t p;
    network_ip_port_init(&p);
    // The value the init gives is outside 1 to 65535, so an unset port can be told from a real one
    // by the validity test.
    EXPECT_FALSE(network_ip_port_is_valid(p));
    EXPECT_FALSE(network_ip_port_is_valid(0));
    EXPECT_TRUE(network_ip_port_is_valid(1));
    EXPECT_TRUE(network_ip_port_is_valid(65535));
    EXPECT_FALSE(network_ip_port_is_valid(65536));
    EXPECT_FALSE(network_ip_port_is_valid(2147483647u));
}

// Equal ends are written as one number, so "80-80" comes back as "80". The count includes both
// ends, 2000 - 1000 + 1 = 1001. Port 0 may start a range although it is not valid as a single
// port, and the full range has 65536 ports, one more than 16 bits can hold.
TEST(NetworkPorts, RangeTextRoundTripsAndRefusals) {
    struct Case {
        const char *in, *out;
        int32_t count;
    } good[] = {{"80", "80", 1}, {"80-80", "80", 1}, {"1000-2000", "1000-2000", 1001}, {"0-65535", "0-65535", 65536}};
    for (const auto &c : good) {
        network_ip_port_range_t r = ports(c.in);
        char buf[NETWORK_IP_PORT_RANGE_STR_SIZE];
        ASSERT_EQ(network_ip_port_range_stringize(&r, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.out);
        EXPECT_EQ(network_ip_port_range_ports_count(&r), c.count);
        // Parsing the shorter spelling again must give the same pair of numbers, so dropping the
        // second number loses nothing.
        network_ip_port_range_t back = ports(buf);
        EXPECT_EQ(network_ip_port_range_cmp(&r, &back), 0);
    }
    const char *bad[] = {"", "-", "80-", "-80", "2000-1000", "65536", "1-65536", "08", "80 ", "80-90-100", "a", "+80"};
    for (const char *t : bad) {
        auto r = marked<network_ip_port_range_t>();
        EXPECT_EQ(network_ip_port_range_parse(t, &r), -1) << t;
        EXPECT_TRUE(is_marked(r)) << t;
    }
}

// Keeps apart two states that are easy to confuse: unset, which is default and not valid, and
// "any", which is valid and not default.
TEST(NetworkPorts, RangeStatesAndOverlap) {
    network_ip_port_range_t unset, any, r;
    network_ip_port_range_init(&unset);
    EXPECT_TRUE(network_ip_port_range_is_default(&unset));
    EXPECT_FALSE(network_ip_port_range_is_valid(&unset));
    EXPECT_EQ(network_ip_port_range_ports_count(&unset), -1);
    char buf[NETWORK_IP_PORT_RANGE_STR_SIZE] = "x";
    EXPECT_EQ(network_ip_port_range_stringize(&unset, buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "");
    // With a size of 0 there is no room even for the NUL, and the call still has to report the
    // failure.
    EXPECT_EQ(network_ip_port_range_stringize(&unset, buf, 0), -1);

    network_ip_port_range_init_any(&any);
    EXPECT_TRUE(network_ip_port_range_is_any(&any));
    EXPECT_TRUE(network_ip_port_range_is_valid(&any));
    EXPECT_FALSE(network_ip_port_range_is_default(&any));

    r = marked<network_ip_port_range_t>();
    // Creating from numbers checks like the parser does: ends in the wrong order and a port above
    // 65535 are refused before the output is touched.
    EXPECT_EQ(network_ip_port_range_create(10, 5, &r), -1);
    EXPECT_EQ(network_ip_port_range_create(10, 65536, &r), -1);
    EXPECT_TRUE(is_marked(r));
    ASSERT_EQ(network_ip_port_range_create(10, 20, &r), 0);
    EXPECT_EQ(r.first, 10u);
    EXPECT_EQ(r.last, 20u);

    network_ip_port_range_t a = ports("10-20"), b = ports("20-30"), c = ports("21-30");
    EXPECT_TRUE(network_ip_port_range_is_overlap(&a, &b));
    EXPECT_FALSE(network_ip_port_range_is_overlap(&a, &c));
    EXPECT_TRUE(network_ip_port_range_is_overlap(&any, &c));
    // Two equal unset ranges do not overlap, because neither holds a port.
    EXPECT_FALSE(network_ip_port_range_is_overlap(&unset, &unset));
    EXPECT_LT(network_ip_port_range_cmp(&a, &b), 0);
    // Both ranges end at 30, so the first port alone puts 21 after 20.
    EXPECT_GT(network_ip_port_range_cmp(&c, &b), 0);
}

// ---- MAC addresses -------------------------------------------------------------------

TEST(NetworkMac, ParseFormsAndText) {
    // Three notations and both letter cases for the same six bytes; the output settles on lower
    // case with colons.
    const char *same[] = {"00:1A:2b:3c:4d:5e", "00-1a-2b-3c-4d-5e", "001a.2b3c.4d5e"};
    for (const char *t : same) {
        network_mac_address_t m = mac(t);
        EXPECT_TRUE(network_mac_address_is_valid(&m));
        char buf[NETWORK_MAC_ADDRESS_STR_SIZE];
        ASSERT_EQ(network_mac_address_stringize(&m, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "00:1a:2b:3c:4d:5e");
        EXPECT_STREQ(network_mac_address_stringize_static(&m), "00:1a:2b:3c:4d:5e");
    }
    // The separator must be the same throughout and every group full: six pairs with colons or
    // dashes, or three groups of four digits with dots. Twelve digits without a separator are not
    // taken.
    const char *bad[] = {"",  "00:1a:2b:3c:4d",      "00:1a:2b:3c:4d:5e:6f", "00:1a-2b:3c:4d:5e", "001a2b3c4d5e",
                         "0:1a:2b:3c:4d:5e:f", "00:1a:2b:3c:4d:5g", "001a.2b3c.4d5",     "001a2.b3c.4d5e",
                         "00:1a:2b:3c:4d:5e ", "00::1a:2b:3c:4d:5e", "001a.2b3c:4d5e"};
    for (const char *t : bad) {
        auto m = marked<network_mac_address_t>();
        EXPECT_EQ(network_mac_address_parse(t, &m), -1) << t;
        EXPECT_TRUE(is_marked(m)) << t;
    }
}

TEST(NetworkMac, ClassesAndComparison) {
    network_mac_address_t unset;
    network_mac_address_init(&unset);
    EXPECT_FALSE(network_mac_address_is_valid(&unset));
    // Null here means the address whose bytes are all zero; an unset record is not that address,
    // as the valid 00:00:00:00:00:00 below shows.
    EXPECT_FALSE(network_mac_address_is_null(&unset));
    char buf[NETWORK_MAC_ADDRESS_STR_SIZE];
    EXPECT_EQ(network_mac_address_stringize(&unset, buf, sizeof buf), -1);

    network_mac_address_t zero = mac("00:00:00:00:00:00"), bc = mac("ff:ff:ff:ff:ff:ff"),
                          mc = mac("01:00:5e:00:00:01"), uc = mac("02:00:5e:00:00:01");
    EXPECT_TRUE(network_mac_address_is_valid(&zero));
    EXPECT_TRUE(network_mac_address_is_null(&zero));
    EXPECT_TRUE(network_mac_address_is_broadcast(&bc));
    // The lowest bit of the first byte marks a group address. It is set in ff, so broadcast is
    // multicast as well, and in 01, but not in 02, which is why 02:00:5e:00:00:01 is a unicast
    // address.
    EXPECT_TRUE(network_mac_address_is_multicast(&bc));
    EXPECT_TRUE(network_mac_address_is_multicast(&mc));
    EXPECT_FALSE(network_mac_address_is_broadcast(&mc));
    EXPECT_FALSE(network_mac_address_is_multicast(&uc));
    EXPECT_FALSE(network_mac_address_is_null(&uc));

    network_mac_address_t uc2 = mac("02-00-5E-00-00-01");
    EXPECT_EQ(network_mac_addresses_cmp(&uc, &uc2), 0);
    EXPECT_LT(network_mac_addresses_cmp(&mc, &uc), 0);
    EXPECT_LT(network_mac_addresses_cmp(&unset, &zero), 0);  // unset differs from the all-zero address
    network_mac_address_t unset2;
    network_mac_address_init(&unset2);
    EXPECT_EQ(network_mac_addresses_cmp(&unset, &unset2), 0);
}

// A mask is a prefix when its one bits come first without a gap. ff:fe is eight ones and then
// seven, fifteen in a row, and passes; ff:00:ff has a hole, and 7f:ff starts with a zero bit. No
// ones at all and all ones both count as prefixes.
TEST(NetworkMac, MaskPrefixTest) {
    struct Case {
        const char *mask;
        int prefix;
    } cases[] = {{"ff:ff:ff:00:00:00", 1}, {"ff:ff:ff:ff:ff:ff", 1}, {"00:00:00:00:00:00", 1},
                 {"ff:fe:00:00:00:00", 1}, {"ff:00:ff:00:00:00", 0}, {"00:00:00:00:00:01", 0},
                 {"7f:ff:00:00:00:00", 0}};
    for (const auto &c : cases) {
        network_mac_address_wildcard_t w{};
        // The address has bits set outside several of the masks, the all-zero one among them, so
        // the answer is seen to depend on the mask and not on the address.
        w.address = mac("00:11:22:33:44:55");
        w.mask = mac(c.mask);
        EXPECT_EQ(network_mac_address_wildcard_prefix_is_valid(&w), c.prefix) << c.mask;
    }
}

// The factory address is a setting shared by the whole process. The test expects the default at
// first, replaces it, clears it, and has to restore it at the end.
TEST(NetworkMac, FactoryAddressSetting) {
    network_mac_address_t m;
    ASSERT_EQ(network_mac_addresses_get_factory_address(&m), 0);
    EXPECT_STREQ(network_mac_address_stringize_static(&m), "02:00:00:00:00:01");
    network_mac_address_t other = mac("00:11:22:33:44:55");
    network_mac_addresses_set_factory_address(&other);
    ASSERT_EQ(network_mac_addresses_get_factory_address(&m), 0);
    EXPECT_EQ(network_mac_addresses_cmp(&m, &other), 0);
    // Passing null clears the setting; after that the getter fails and leaves the caller's record
    // as it was.
    network_mac_addresses_set_factory_address(nullptr);
    auto keep = marked<network_mac_address_t>();
    EXPECT_EQ(network_mac_addresses_get_factory_address(&keep), -1);
    EXPECT_TRUE(is_marked(keep));
    // Puts back the value the first check expects. Without this a repeated run in the same
    // process, or a later test that reads the setting, would find no address.
    network_mac_address_t def = mac("02:00:00:00:00:01");
    network_mac_addresses_set_factory_address(&def);
}

// ---- NSAP addresses ----------------------------------------------------------------

TEST(NetworkNsap, TextRoundTripsAndRefusals) {
    // The length is in bytes, two digits each. The text puts the first and the last byte alone and
    // the ones between in pairs: 20 digits make 10 bytes, written as 1 + 4 × 2 + 1. The same
    // grouping appears whether the input had dots or not.
    struct Ok {
        const char *in, *out;
        int len;
    } ok[] = {
        {"49.0001.1921.6800.1001.00", "49.0001.1921.6800.1001.00", 10},
        {"49000119216800100100", "49.0001.1921.6800.1001.00", 10},
        {"47.0005.80FF.F800.0000.0001.1921.6800.1001.00", "47.0005.80ff.f800.0000.0001.1921.6800.1001.00", 18},
        {"47.0005.80ff.f800.0000.0001.0001.1921.6800.1001.00", "47.0005.80ff.f800.0000.0001.0001.1921.6800.1001.00", 20},
        {"49.1921.6800.1001.00", "49.1921.6800.1001.00", 8},
        {"01", "01", 1},
    };
    for (const auto &c : ok) {
        network_nsap_address_t a;
        network_nsap_address_init(&a);
        ASSERT_EQ(network_nsap_parse_address(c.in, &a), 0) << c.in;
        EXPECT_EQ(a.len, c.len);
        EXPECT_TRUE(network_nsap_address_is_valid(&a));
        char buf[NETWORK_NSAP_ADDRESS_STR_SIZE];
        ASSERT_EQ(network_nsap_stringize_address(&a, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.out);
        // Not initialised first, so the parse has to fill in whatever the comparison looks at, the
        // length included.
        network_nsap_address_t back;
        ASSERT_EQ(network_nsap_parse_address(buf, &back), 0);
        EXPECT_EQ(network_nsap_address_cmp(&a, &back), 0);
    }
    // Dots may not be first, last or doubled, nor split the two digits of a byte as in "4.9", and
    // an odd number of digits is refused. The long row has 21 bytes, one more than the 20 of the
    // longest address accepted above.
    const char *bad[] = {"", "4", "49.", ".49", "49..0001", "4.9", "49.0001.1921.6800.1001.0", "49.00g1",
                         "47.0005.80ff.f800.0000.0001.0001.1921.6800.1001.00.01", "49 0001"};
    for (const char *t : bad) {
        auto a = marked<network_nsap_address_t>();
        EXPECT_EQ(network_nsap_parse_address(t, &a), -1) << t;
        EXPECT_TRUE(is_marked(a)) << t;
    }
    network_nsap_address_t unset;
    network_nsap_address_init(&unset);
    EXPECT_FALSE(network_nsap_address_is_valid(&unset));
    char buf[NETWORK_NSAP_ADDRESS_STR_SIZE];
    EXPECT_EQ(network_nsap_stringize_address(&unset, buf, sizeof buf), -1);
}

}  // namespace
