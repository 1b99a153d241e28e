/*
 * Takes each kind of IP source through text, the validity checks and JSON, then tries input that
 * must be refused. A good case is parsed, printed back, serialized and read into a second value
 * that has to match the first byte for byte. The refused texts are parsed into a value already
 * holding "gre 1", so a failed parse that touched it would be noticed.
 */
#include <gtest/gtest.h>
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "zexconfig_ip_source.h"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

TEST(IpSource, KindsParseAndPrint) {
    struct Case {
        uint32_t type;
        const char *text;
        // A valid source need not fit both uses: an IPv6 address and type 4 are refused as router
        // id, and type 2 as update source.
        bool update_source, router_id;
    } cases[] = {{1, "10.0.0.1", true, true},
                 {1, "2001:db8::1", true, false},
                 {2, "1.2.3.4", false, true},
                 {3, "gigabitethernet 1/0/1", true, true},
                 {3, "loopback 1", true, true},
                 {4, "servers", true, false}};
    for (const auto &c : cases) {
        ZEXconfig_ip_source_t s;
        ZEXconfig_init_ip_source(&s);
        ASSERT_EQ(0, ZEXconfig_ip_source_parse(c.type, c.text, &s)) << c.text;
        EXPECT_EQ(c.type, ZEXconfig_ip_source_get_type(&s));
        EXPECT_TRUE(ZEXconfig_ip_source_is_valid(&s));
        EXPECT_FALSE(ZEXconfig_ip_source_is_default(&s));
        EXPECT_EQ(c.update_source, ZEXconfig_ip_source_is_valid_update_source(&s) != 0) << c.text;
        EXPECT_EQ(c.router_id, ZEXconfig_ip_source_is_valid_router_id(&s) != 0) << c.text;
        char buf[ZEXCONFIG_IP_SOURCE_STR_SIZE];
        ASSERT_EQ(0, ZEXconfig_ip_source_stringize(&s, buf, sizeof buf));
        EXPECT_STREQ(c.text, buf);
        Json o(cJSON_CreateObject(), cJSON_Delete);
        ASSERT_EQ(0, ZEXconfig_ip_source_serialize(o.get(), "src", &s));
        ZEXconfig_ip_source_t back;
        ZEXconfig_init_ip_source(&back);
        ASSERT_EQ(0, ZEXconfig_ip_source_deserialize(cJSON_GetObjectItem(o.get(), "src"), &back));
        EXPECT_EQ(1, ZEXconfig_ip_source_eq(&s, &back));
        // Compares the whole record, so bytes outside the printed text have to survive the JSON
        // trip as well.
        EXPECT_EQ(0, memcmp(&s, &back, sizeof s));
    }
}

TEST(IpSource, UnsetAndRefusals) {
    ZEXconfig_ip_source_t s;
    memset(&s, 0x11, sizeof s);
    ZEXconfig_init_ip_source(&s);
    EXPECT_TRUE(ZEXconfig_ip_source_is_default(&s));
    EXPECT_FALSE(ZEXconfig_ip_source_is_valid(&s));
    EXPECT_EQ(0u, ZEXconfig_ip_source_get_type(&s));
    char buf[48] = "junk";
    EXPECT_EQ(-1, ZEXconfig_ip_source_stringize(&s, buf, sizeof buf));
    // A failed print still clears the buffer, so "junk" must not survive.
    EXPECT_STREQ("", buf);
    struct Case {
        uint32_t type;
        const char *text;
    } bad[] = {{1, "10.0.0.256"}, {1, "gre 1"}, {2, "1.2.3"}, {3, "gre 0"}, {3, "10.0.0.1"},
               {4, ""}, {4, "a-name-of-thirty-two-characters!"}, {5, "x"}, {0, ""}};
    ASSERT_EQ(0, ZEXconfig_ip_source_parse(3, "gre 1", &s));
    ZEXconfig_ip_source_t keep = s;
    for (const auto &c : bad) {
        EXPECT_EQ(-1, ZEXconfig_ip_source_parse(c.type, c.text, &s)) << c.text;
        EXPECT_EQ(0, memcmp(&s, &keep, sizeof s));
    }
    // The type must be a JSON number with a whole value: "3" and 3.5 are refused even beside a
    // good value.
    for (const char *j : {"{\"type\":3}", "{\"type\":\"3\",\"value\":\"gre 1\"}", "{\"type\":3.5,\"value\":\"gre 1\"}",
                          "{\"type\":9,\"value\":\"gre 1\"}", "[]"}) {
        Json item(cJSON_Parse(j), cJSON_Delete);
        EXPECT_EQ(-1, ZEXconfig_ip_source_deserialize(item.get(), &s)) << j;
    }
    ZEXconfig_ip_source_t small;
    ASSERT_EQ(0, ZEXconfig_ip_source_parse(3, "gigabitethernet 1/0/1", &small));
    // The text is 21 characters plus the terminator, so 10 bytes cannot hold it.
    EXPECT_EQ(-1, ZEXconfig_ip_source_stringize(&small, buf, 10));
    ZEXconfig_ip_source_t id0;
    ASSERT_EQ(0, ZEXconfig_ip_source_parse(2, "0.0.0.0", &id0));
    EXPECT_FALSE(ZEXconfig_ip_source_is_valid_router_id(&id0));
    ZEXconfig_ip_source_t other;
    ASSERT_EQ(0, ZEXconfig_ip_source_parse(3, "gre 2", &other));
    EXPECT_EQ(0, ZEXconfig_ip_source_eq(&keep, &other));
    EXPECT_EQ(0, ZEXconfig_ip_source_eq(&keep, &id0));
}

}  // namespace
