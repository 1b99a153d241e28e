// The key of a static route read without scanf where it has its plain form,
// and the last parse kept: both answer as the scanf pattern and a fresh
// parse do, records and log lines alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "fixture/block.hpp"
#include "routing/core/static_route_key.hpp"
#include "zexconfig/routing_core.h"

namespace {

using zex::routing::RouteKeyWords;
using R = ZEXconfig_routing_static_route_t;

// The pattern's reading: the four words when it reads all four and neither
// the prefix word nor the VRF word goes on beyond its width.
bool scanf_words(const char *name, RouteKeyWords &w) {
    int after_prefix = 0, after_vrf = 0;
    auto ends = [](const char *p) { return !*p || *p == ' ' || *p == '\t' || *p == '\n'; };
    return sscanf(name, "u%d %49s%n %d %35s%n", &w.unit, w.prefix, &after_prefix, &w.metric, w.vrf, &after_vrf) == 4 &&
           ends(name + after_prefix) && ends(name + after_vrf);
}

const std::string k49(49, 'p'), k50(50, 'p'), k35(35, 'v'), k36(36, 'v');

TEST(StaticRouteKey, PlainReadingAgreesWithThePattern) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"u0 10.0.0.0/8 10 1", true},
        {"u4 2001:db8::/32 255 red", true},
        {"u007 10.0.0.0/8 010 1", true},       // leading zeros read as the pattern does
        {"u999999999 10.0.0.0/8 0 1", true},   // nine digits, below every overflow
        {"u1234567890 10.0.0.0/8 0 1", false}, // ten are the pattern's
        {"u0 " + k49 + " 0 1", true},
        {"u0 " + k50 + " 0 1", false},         // a word beyond its field
        {"u0 10.0.0.0/8 0 " + k35, true},
        {"u0 10.0.0.0/8 0 " + k36, false},
        {"u0  10.0.0.0/8 0 1", false},          // other spacing
        {"u 0 10.0.0.0/8 0 1", false},
        {"u0\t10.0.0.0/8 0 1", false},
        {"u0 10.0.0.0/8 0 1 ", false},          // something after the VRF word
        {"u0 10.0.0.0/8 0 1 track", false},
        {"u0 10.0.0.0/8\t0 1", false},
        {"u-1 10.0.0.0/8 0 1", false},          // signs
        {"u+1 10.0.0.0/8 0 1", false},
        {"u0 10.0.0.0/8 -5 1", false},
        {"u0 10.0.0.0/8 5x 1", false},
        {"u0 10.0.0.0/8 0 r\xc3\xa9seau", false}, // beyond ASCII
        {"u1x 10.0.0.0/8 0 1", false},
        {"U0 10.0.0.0/8 0 1", false},
        {"u0 10.0.0.0/8 0", false},
        {"u0 10.0.0.0/8", false},
        {"u", false},
        {"", false},
    };
    int both = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RouteKeyWords plain, scanned;
        ASSERT_EQ(zex::routing::read_plain_route_key(c.name.c_str(), plain), c.plain);
        if (!c.plain) continue;
        ASSERT_TRUE(scanf_words(c.name.c_str(), scanned));
        EXPECT_EQ(plain.unit, scanned.unit);
        EXPECT_EQ(plain.metric, scanned.metric);
        EXPECT_STREQ(plain.prefix, scanned.prefix);
        EXPECT_STREQ(plain.vrf, scanned.vrf);
        ++both;
    }
    EXPECT_EQ(both, 6);
}

// Where the plain IPv4 reading takes a prefix, its record is the general
// parse's to the byte; every text it leaves to the general parse is one
// that parse refuses or reads in another form (IPv6, other spellings).
TEST(StaticRouteKey, PlainIpv4PrefixAgreesWithTheGeneralParse) {
    const struct {
        const char *text;
        bool plain;
    } cases[] = {
        {"10.0.0.0/8", true},
        {"0.0.0.0/0", true},
        {"255.255.255.255/32", true},
        {"20.42.7.0/24", true},
        {"192.0.2.77/24", true},   // host bits kept
        {"1.2.3.4/9", true},
        {"10.0.0.0/33", false},    // beyond 32
        {"10.0.0.0/032", false},   // leading zeros
        {"10.0.0.0/08", false},
        {"010.0.0.0/8", false},
        {"10.00.0.0/8", false},
        {"256.0.0.0/8", false},
        {"10.0.0.1000/8", false},
        {"10.0.0/8", false},
        {"10.0.0.0.0/8", false},
        {"10.0.0.0", false},
        {"10.0.0.0/", false},
        {"10.0.0.0/8 ", false},
        {"10.0.0.0/8/8", false},
        {" 10.0.0.0/8", false},
        {"10..0.0/8", false},
        {"10.0.0.0/123", false},
        {"-1.0.0.0/8", false},
        {"+1.0.0.0/8", false},
        {"1.2.3.04/8", false},     // a leading zero in the last octet
        {"1.2.0.4/0", true},
        {"99.199.249.250/31", true},
        {"300.0.0.0/8", false},
        {"10.0.0.0/40", false},
        {"10.0.0.0/100", false},
        {"10.0.0.0/8x", false},
        {"1a.0.0.0/8", false},
        {"10.0.0.25", false},      // the text ends within an octet
        {"2001:db8::/32", false},  // the general parse's own
        {"::ffff:10.0.0.0/104", false},
        {"", false},
    };
    int general_ok = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        network_ip_prefix_route_t plain, general;
        memset(&plain, 0xa5, sizeof plain);
        memset(&general, 0xa5, sizeof general);
        const bool read = zex::routing::read_plain_ipv4_prefix(c.text, plain);
        const bool parsed = network_ip_parse_prefix_route(c.text, &general) == 0;
        ASSERT_EQ(read, c.plain);
        general_ok += parsed;
        if (!read) continue;
        ASSERT_TRUE(parsed);
        EXPECT_EQ(memcmp(&plain, &general, sizeof plain), 0);
    }
    EXPECT_EQ(general_ok, 10);
    // Every octet value and every length, each against the general parse.
    for (int v = 0; v <= 255; ++v)
        for (int len : {0, v % 33}) {
            const std::string text = std::to_string(v) + "." + std::to_string(255 - v) + ".1." + std::to_string(v) + "/" + std::to_string(len);
            network_ip_prefix_route_t plain, general;
            memset(&plain, 0, sizeof plain);
            ASSERT_TRUE(zex::routing::read_plain_ipv4_prefix(text.c_str(), plain)) << text;
            ASSERT_EQ(network_ip_parse_prefix_route(text.c_str(), &general), 0) << text;
            ASSERT_EQ(memcmp(&plain, &general, sizeof plain), 0) << text;
        }
}

// The one-pass reading of a plain key with an IPv4 destination takes the
// names that the word reading and the plain IPv4 reading of its prefix word
// both take, and gives the same unit, metric, VRF word and record; any other
// name (another spacing, an IPv6 or non-plain prefix, long words) it leaves
// to them.
TEST(StaticRouteKey, OnePassIpv4KeyAgreesWithTheWordsAndThePrefixReading) {
    const std::string cases[] = {
        "u0 20.0.10.0/24 0 1", "u4 10.0.0.0/8 255 red", "u007 10.0.0.0/8 010 1", "u999999999 10.0.0.0/8 0 1",
        "u0 192.0.2.77/24 3 blue", "u1 0.0.0.0/0 0 " + k35, "u1 0.0.0.0/0 0 " + k36, "u0 10.0.0.0/8 0 vrf-name-of-thirty-two-characters",
        "u0 10.0.0.0/33 0 1", "u0 010.0.0.0/8 0 1", "u0 10.0.0.0/08 0 1", "u0 10.0.0.0/8x 0 1", "u0 10.0.0.0 0 1",
        "u0 2001:db8::/32 0 1", "u0 10.0.0.0/8/8 0 1", "u0  10.0.0.0/8 0 1", "u0 10.0.0.0/8  0 1", "u0 10.0.0.0/8\t0 1",
        "u0 10.0.0.0/8 0 1 ", "u0 10.0.0.0/8 0 1 track", "u0 10.0.0.0/8 0", "u0 10.0.0.0/8 0 ", "u0 10.0.0.0/8 -5 1",
        "u-1 10.0.0.0/8 0 1", "u1234567890 10.0.0.0/8 0 1", "u0 10.0.0.0/8 0 r\xc3\xa9seau", "U0 10.0.0.0/8 0 1", "u", "",
    };
    int taken = 0;
    for (const std::string &name : cases) {
        SCOPED_TRACE(name);
        zex::routing::PlainIpv4RouteKey one;
        memset(&one.prefix, 0xa5, sizeof one.prefix);
        RouteKeyWords w;
        network_ip_prefix_route_t prefix;
        memset(&prefix, 0x5a, sizeof prefix);
        const bool words = zex::routing::read_plain_route_key(name.c_str(), w) && zex::routing::read_plain_ipv4_prefix(w.prefix, prefix);
        ASSERT_EQ(zex::routing::read_plain_ipv4_route_key(name.c_str(), one), words);
        if (!words) continue;
        ++taken;
        EXPECT_EQ(one.unit, w.unit);
        EXPECT_EQ(one.metric, w.metric);
        EXPECT_STREQ(one.vrf, w.vrf);
        EXPECT_EQ(memcmp(&one.prefix, &prefix, sizeof prefix), 0);
    }
    EXPECT_EQ(taken, 7);
}

class StaticRouteKeyParse : public zex::test::BlockTest {
protected:
    // A record with every key field already set to something else, so that
    // whatever a parse leaves alone shows.
    static R marked() {
        R r;
        ZEXconfig_init_routing_static_route(&r, nullptr);
        strcpy(r.vrf, "before");
        r.metric = 77;
        r.unit = 3;
        network_ip_parse_prefix_route("198.51.100.0/24", &r.prefix);
        return r;
    }
    struct Outcome {
        int rc;
        R route;
        std::string log;
    };
    Outcome parse(const std::string &name) {
        ZEXlog_capture_clear();
        Outcome o{0, marked(), ""};
        o.rc = ZEXconfig_static_route_parse(name.c_str(), &o.route);
        o.log = zex::test::captured();
        return o;
    }
};

// A key parsed again (from what the last parse kept) writes the same record
// and logs the same lines as its first parse after another key; so does a
// key that fails, which is never kept.
TEST_F(StaticRouteKeyParse, AKeptParseWritesWhatAFreshOneDoes) {
    const std::string cases[] = {
        "u0 10.0.0.0/8 10 1",            // the global VRF leaves the field alone
        "u2 10.0.0.0/8 10 red",
        "u1  2001:db8::/32  255   blue", // read by the pattern
        "u0 10.0.0.0/8 10 1 track",
        "u5 10.0.0.0/8 10 red",          // fails after writing the VRF
        "u0 10.0.0.0/8 256 1",
        "u0 10.0.0.300/8 10 1",
        "u0 10.0.0.0/8",
        "u0 10.0.0.0/8 1 vrf-name-of-thirty-two-characters",
    };
    int failed = 0;
    for (const std::string &name : cases) {
        SCOPED_TRACE(name);
        parse("u3 192.0.2.0/24 1 other");
        const Outcome fresh = parse(name);
        const Outcome again = parse(name);
        EXPECT_EQ(again.rc, fresh.rc);
        EXPECT_EQ(memcmp(&again.route, &fresh.route, sizeof(R)), 0);
        EXPECT_EQ(again.log, fresh.log);
        if (fresh.rc == 0) {
            EXPECT_TRUE(fresh.log.empty()) << fresh.log;
        } else {
            EXPECT_FALSE(fresh.log.empty());
            ++failed;
        }
    }
    EXPECT_EQ(failed, 5);
    const Outcome global = parse("u0 10.0.0.0/8 10 1");
    EXPECT_STREQ(global.route.vrf, "before");
    EXPECT_EQ(global.route.metric, 10u);
    EXPECT_EQ(global.route.unit, 0u);
    const Outcome red = parse("u2 10.0.0.0/8 10 red");
    EXPECT_STREQ(red.route.vrf, "red");
}

// A refused key leaves the fields read before the refusal written, and
// only those: the prefix, the metric, the VRF and the unit are read in that
// order. A name set of the same key answers as the parse and leaves the
// route it names as it was.
TEST_F(StaticRouteKeyParse, ARefusedKeyLeavesTheFieldsReadBeforeTheRefusal) {
    network_ip_prefix_route_t net8;
    ASSERT_EQ(network_ip_parse_prefix_route("10.0.0.0/8", &net8), 0);
    const R before = marked();
    // The fields the refusal leaves written: from the key, else as before.
    struct Case {
        const char *name;
        bool prefix, metric, vrf, unit;
    };
    const Case cases[] = {
        {"u0 10.0.0.0/8", false, false, false, false},
        {"u0 10.0.0.0/8 256 red", true, true, false, false},
        {"u0  10.0.0.0/8  256  red", true, true, false, false},
        {"u0 10.0.0.0/8 10 vrf-name-of-thirty-two-characters", true, true, false, false},
        {"u5 10.0.0.0/8 10 red", true, true, true, true},
        {"u5 10.0.0.0/8 10 1", true, true, false, true},
        {"u5  10.0.0.0/8 10 red", true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        parse("u2 10.0.0.0/8 10 red");  // a good key kept just before
        const Outcome o = parse(c.name);
        EXPECT_EQ(o.rc, -1);
        EXPECT_FALSE(o.log.empty());
        EXPECT_EQ(memcmp(&o.route.prefix, c.prefix ? &net8 : &before.prefix, sizeof net8), 0);
        EXPECT_EQ(o.route.metric, c.metric ? (strstr(c.name, " 256") ? 256u : 10u) : before.metric);
        EXPECT_STREQ(o.route.vrf, c.vrf ? "red" : before.vrf);
        EXPECT_EQ(o.route.unit, c.unit ? 5u : before.unit);
        // Past the key fields, nothing is touched.
        EXPECT_EQ(memcmp(o.route.key, before.key, sizeof before.key), 0);
        EXPECT_EQ(memcmp(&o.route.track_id, &before.track_id, sizeof(R) - offsetof(R, track_id)), 0);
        R named = before;
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_routing_static_route_name_set(&named, c.name), -1);
        EXPECT_EQ(memcmp(&named, &before, sizeof(R)), 0);
    }
}

// A name set from the kept parse gives the record a fresh parse gives it:
// the key fields replaced, a key of the global VRF empties the VRF field.
TEST_F(StaticRouteKeyParse, ANameSetFromTheKeptParseSetsWhatAFreshOneSets) {
    // The route named once before; with `kept`, the name parsed (and kept)
    // just before the name set, as the create of a load leaves it.
    auto named = [](const char *name, bool kept) {
        R r;
        ZEXconfig_init_routing_static_route(&r, nullptr);
        EXPECT_EQ(ZEXconfig_routing_static_route_name_set(&r, "u2 198.51.100.0/24 5 blue"), 0);
        R scratch = marked();
        if (kept) ZEXconfig_static_route_parse(name, &scratch);
        const int rc = ZEXconfig_routing_static_route_name_set(&r, name);
        return std::make_pair(rc, r);
    };
    for (const char *name : {"u0 10.0.0.0/8 10 1", "u1 2001:db8::/32 7 red", "u3 10.0.0.0/8  0 green", "u9 10.0.0.0/8 0 1"}) {
        SCOPED_TRACE(name);
        const auto fresh = named(name, false);
        const auto again = named(name, true);
        EXPECT_EQ(again.first, fresh.first);
        EXPECT_EQ(memcmp(&again.second, &fresh.second, sizeof(R)), 0);
    }
    const auto global = named("u0 10.0.0.0/8 10 1", true);
    EXPECT_STREQ(global.second.vrf, "");
    EXPECT_STREQ(global.second.key, "u0 10.0.0.0/8 10 1");
    EXPECT_EQ(global.second.metric, 10u);
}

// The name set of a malformed name logs its line every time, also right
// after the same text was refused and after a good key was kept.
TEST_F(StaticRouteKeyParse, NameSetOfAMalformedNameLogsEveryTime) {
    R r;
    ZEXconfig_init_routing_static_route(&r, nullptr);
    ASSERT_EQ(ZEXconfig_routing_static_route_name_set(&r, "u1 10.0.0.0/8 3 red"), 0);
    for (int i = 0; i < 2; ++i) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_routing_static_route_name_set(&r, "u1 10.0.0.0/8 3"), -1);
        EXPECT_NE(zex::test::captured().find("static_route not format 'UNIT_ID IP/MASK_LEN METRIC VRF TRACK'"), std::string::npos)
            << zex::test::captured();
    }
    EXPECT_STREQ(r.key, "u1 10.0.0.0/8 3 red");
    EXPECT_EQ(r.metric, 3u);
    // Named again with its own key text, the route keeps it.
    EXPECT_EQ(ZEXconfig_routing_static_route_name_set(&r, r.key), 0);
    EXPECT_STREQ(r.key, "u1 10.0.0.0/8 3 red");
    EXPECT_STREQ(r.vrf, "red");
}

}  // namespace
