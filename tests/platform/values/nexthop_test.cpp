// Route next hops: the command-line text and the JSON object of every kind,
// validity, and the texts that are refused.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zexconfig_nexthop.h"

namespace {

using NH = ZEXconfig_route_nexthop_t;

// The 0xAB filler makes the checks depend on what init writes, not on memory that happened to be
// zero. An unset wan_rule is -1, not 0.
TEST(NexthopTest, InitialValueIsNoNextHop) {
    NH v;
    memset(&v, 0xAB, sizeof v);
    ZEXconfig_init_route_nexthop(&v);
    EXPECT_EQ(v.kind, 0u);
    EXPECT_EQ(v.wan_rule, -1);
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&v.iface, &ZEXconfig_iface_desc_none), 0);
    EXPECT_EQ(ZEXconfig_route_nexthop_is_valid(&v), 0);
    EXPECT_STREQ(ZEXconfig_route_nexthop_type_stringize(0), "invalid");
    // The kinds read in these tests run from 1 to 6; 7 lies past them and gets another word than
    // the unset kind 0.
    EXPECT_STREQ(ZEXconfig_route_nexthop_type_stringize(7), "unknown");
}

// Each text is parsed, printed, serialized and deserialized, and the value read from JSON must
// equal the parsed one byte for byte. The texts therefore have to be spelled exactly as stringize
// prints them.
TEST(NexthopTest, TextAndJsonFormsReadBack) {
    const struct {
        const char *text;
        uint32_t kind;
        // Compared as a string, so key order counts: type comes first, then the argument under
        // nexthop, quoted even for a wan number ("12"). Kinds 3 to 5 write no nexthop.
        const char *json;
    } cases[] = {
        {"unicast 192.0.2.1", 1, R"({"nh":{"type":"unicast","nexthop":"192.0.2.1"}})"},
        {"unicast 2001:db8::1", 1, R"({"nh":{"type":"unicast","nexthop":"2001:db8::1"}})"},
        {"interface gigabitethernet 1/0/1", 2, R"({"nh":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}})"},
        {"blackhole", 3, R"({"nh":{"type":"blackhole"}})"},
        {"unreachable", 4, R"({"nh":{"type":"unreachable"}})"},
        {"prohibit", 5, R"({"nh":{"type":"prohibit"}})"},
        {"wan 12", 6, R"({"nh":{"type":"wan","nexthop":"12"}})"},
    };
    for (const auto &c : cases) {
        NH v;
        ZEXconfig_init_route_nexthop(&v);
        ASSERT_EQ(ZEXconfig_route_nexthop_parse(c.text, &v), 0) << c.text;
        EXPECT_EQ(v.kind, c.kind) << c.text;
        EXPECT_NE(ZEXconfig_route_nexthop_is_valid(&v), 0) << c.text;
        char buf[96];
        ASSERT_EQ(ZEXconfig_route_nexthop_stringize(&v, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.text);
        cJSON *o = cJSON_CreateObject();
        ASSERT_EQ(ZEXconfig_route_nexthop_serialize(o, "nh", &v), 0);
        // The printed text is a separate allocation that the caller frees. The item given to
        // deserialize belongs to o, so o must outlive that call.
        char *t = cJSON_PrintUnformatted(o);
        EXPECT_STREQ(t, c.json);
        NH back;
        ZEXconfig_init_route_nexthop(&back);
        EXPECT_EQ(ZEXconfig_route_nexthop_deserialize(cJSON_GetObjectItem(o, "nh"), &back), 0);
        EXPECT_EQ(memcmp(&back, &v, sizeof v), 0) << c.text;
        free(t);
        cJSON_Delete(o);
    }
}

// A value read from text or JSON is the initial value with what the text
// gives, whatever the record held before.
TEST(NexthopTest, ReadValuesStartFromTheInitialValue) {
    const struct {
        const char *text;
        uint32_t kind;
    } cases[] = {{"blackhole", 3}, {"unreachable", 4}, {"prohibit", 5}, {"unicast 192.0.2.1", 1}, {"wan 7", 6}};
    for (const auto &c : cases) {
        // The comparison below prints just the fill on failure, so the trace supplies the text.
        SCOPED_TRACE(c.text);
        // The expected value is built without the parser: for "wan 7" it is the initial value with
        // kind 6 and wan_rule 7.
        NH want;
        ZEXconfig_init_route_nexthop(&want);
        want.kind = c.kind;
        if (c.kind == 1) {
            ASSERT_EQ(network_ip_parse_address("192.0.2.1", &want.gateway), 0);
        }
        if (c.kind == 6) want.wan_rule = 7;
        // A byte that parse failed to write can match the expected one under at most one of these
        // fills. For "blackhole", 0xFF alone would hide a skipped wan_rule, since its initial -1
        // is all ones, and 0x00 alone would hide skipped zero bytes.
        for (int fill : {0x00, 0x5A, 0xFF}) {
            NH v;
            memset(&v, fill, sizeof v);
            ASSERT_EQ(ZEXconfig_route_nexthop_parse(c.text, &v), 0);
            EXPECT_EQ(memcmp(&v, &want, sizeof v), 0) << fill;
        }
    }
}

TEST(NexthopTest, BadTextsLeaveTheValue) {
    // Kind words must match whole and arguments must suit the kind: blackhole takes none, and wan
    // refuses -1. The word "invalid", which the type printer gives for kind 0, cannot be read
    // back.
    for (const char *text : {"", "invalid", "unicast", "unicast 10.0.0.300", "interface", "interface nowhere 9",
                             "blackhole 10.0.0.1", "wan", "wan -1", "wan x", "gateway 10.0.0.1",
                             // words that start as a kind's
                             "u", "unreach", "unicasts 10.0.0.1", "interfaces gigabitethernet 1/0/1", "wa 1", "b", "p"}) {
        NH v;
        ZEXconfig_init_route_nexthop(&v);
        // Kind 5 goes in first, so a failed parse that reset the record to its initial 0 would be
        // caught.
        ASSERT_EQ(ZEXconfig_route_nexthop_parse("prohibit", &v), 0);
        EXPECT_EQ(ZEXconfig_route_nexthop_parse(text, &v), -1) << text;
        EXPECT_EQ(v.kind, 5u) << text;
    }
    for (const char *json : {R"({"type":"unicast"})", R"({"type":"bogus"})", R"({"nexthop":"10.0.0.1"})",
                             R"({"type":"blackhole","extra":"x"})", R"("unicast 10.0.0.1")"}) {
        cJSON *item = cJSON_Parse(json);
        NH v;
        ZEXconfig_init_route_nexthop(&v);
        EXPECT_EQ(ZEXconfig_route_nexthop_deserialize(item, &v), -1) << json;
        // Still the initial 0, even where the type word itself was good: "blackhole" with an extra
        // member must not leave kind 3 behind.
        EXPECT_EQ(v.kind, 0u);
        cJSON_Delete(item);
    }
}

// The JSON object takes its members by their exact keys, in either order,
// and refuses any other key (prefixes, extensions, other cases, the empty
// key), a member that is not a text, and kind words that only resemble one.
TEST(NexthopTest, JsonMembersAreTakenByTheirExactKeys) {
    const struct {
        const char *json;
        bool read;
    } cases[] = {
        {R"({"type":"unicast","nexthop":"192.0.2.1"})", true},
        {R"({"nexthop":"192.0.2.1","type":"unicast"})", true},
        {R"({"type":"blackhole"})", true},
        {R"({"typ":"blackhole"})", false},
        {R"({"types":"blackhole"})", false},
        {R"({"Type":"blackhole"})", false},
        {R"({"":"blackhole"})", false},
        {R"({"type":"unicast","nextho":"192.0.2.1"})", false},
        {R"({"type":"unicast","nexthops":"192.0.2.1"})", false},
        {R"({"type":"unicast","Nexthop":"192.0.2.1"})", false},
        {R"({"type":3})", false},
        {R"({"type":null})", false},
        {R"({"type":"blackhole","nexthop":null})", false},
        {R"({"type":"blackhol"})", false},
        {R"({"type":"blackholes"})", false},
        {R"({"type":"Blackhole"})", false},
        {R"({"type":"invalid"})", false},
        {R"({"type":""})", false},
        {R"(["blackhole"])", false},
    };
    for (const auto &c : cases) {
        cJSON *item = cJSON_Parse(c.json);
        // Rules out malformed JSON, so a -1 below comes from deserialize judging the members and
        // not from a null item.
        ASSERT_NE(item, nullptr) << c.json;
        NH v;
        // The filler serves both outcomes: an accepted object must turn it into a valid value, and
        // a refused one must leave it byte for byte.
        memset(&v, 0x5A, sizeof v);
        const NH before = v;
        EXPECT_EQ(ZEXconfig_route_nexthop_deserialize(item, &v), c.read ? 0 : -1) << c.json;
        if (c.read) {
            EXPECT_NE(ZEXconfig_route_nexthop_is_valid(&v), 0) << c.json;
        } else {
            EXPECT_EQ(memcmp(&v, &before, sizeof v), 0) << c.json;
        }
        cJSON_Delete(item);
    }
    EXPECT_EQ(ZEXconfig_route_nexthop_deserialize(nullptr, nullptr), -1);
}

}  // namespace
