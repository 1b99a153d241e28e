#include <gtest/gtest.h>
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "zex_syslog.h"
#include "zexconfig_password.h"

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

ZEXconfig_password_t make(uint32_t type, const char *clear) {
    ZEXconfig_password_t p;
    ZEXconfig_init_password(&p);
    p.type = type;
    EXPECT_EQ(0, ZEXconfig_password_parse(clear, 0, &p)) << clear;
    return p;
}

std::string clear_of(const ZEXconfig_password_t &p) {
    char buf[400];
    int n = ZEXconfig_password_stringize_to_ascii(&p, buf, sizeof buf);
    return n < 0 ? "<fail>" : std::string(buf, n);
}

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override { ZEXlog_syslog_output(0); }
    void TearDown() override { ZEXconfig_password_key_set(nullptr, 0); }
};

TEST_F(PasswordTest, StoredTextIsNotTheClearTextAndDecryptsBack) {
    ZEXconfig_password_t p;
    memset(&p, 0x55, sizeof p);
    ZEXconfig_init_password(&p);
    ZEXconfig_password_t unset;
    memset(&unset, 0, sizeof unset);
    EXPECT_EQ(0, memcmp(&p, &unset, sizeof p));
    EXPECT_FALSE(ZEXconfig_password_is_valid(&p));

    ASSERT_EQ(0, ZEXconfig_password_parse("s3cret pass!", 0, &p));
    EXPECT_EQ(ZEXCONFIG_PASSWORD_TYPE_ASCII, p.type);  // an unset type becomes ASCII
    EXPECT_TRUE(ZEXconfig_password_is_valid(&p));
    EXPECT_EQ(nullptr, strstr(p.text, "s3cret"));
    EXPECT_EQ(0, strncmp(p.text, "$1$", 3));
    // A stored text can stand inside a URL.
    EXPECT_EQ(nullptr, strpbrk(p.text + 3, "+/=@:"));
    EXPECT_EQ("s3cret pass!", clear_of(p));
    // Deterministic: the same password gives the same stored text.
    ZEXconfig_password_t q = make(1, "s3cret pass!");
    EXPECT_STREQ(p.text, q.text);
    EXPECT_EQ(0, ZEXconfig_password_cmp(&p, &q));
    ZEXconfig_password_t r = make(1, "s3cret pass?");
    EXPECT_NE(0, ZEXconfig_password_cmp(&p, &r));
    EXPECT_NE(0, ZEXconfig_password_cmp(&p, &unset));
    EXPECT_EQ(0, ZEXconfig_password_cmp(&unset, &unset));
    // A stored text parses back in mode 1 (already encrypted).
    ZEXconfig_password_t s;
    ZEXconfig_init_password(&s);
    ASSERT_EQ(0, ZEXconfig_password_parse(p.text, 1, &s));
    EXPECT_EQ(0, memcmp(&p, &s, sizeof p));
}

TEST_F(PasswordTest, RefusalsLeaveTheValueAlone) {
    ZEXconfig_password_t p = make(1, "keep");
    ZEXconfig_password_t before = p;
    std::string too_long(ZEXCONFIG_PASSWORD_MAX_LEN + 1, 'a');
    std::string stored = p.text;
    std::string tampered = stored;
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    struct Case {
        const char *text;
        int mode;
    } cases[] = {{"", 0},        {too_long.c_str(), 0}, {"tab\there", 0}, {"plain", 1},
                 {"$1$", 1},      {"$1$!!!!", 1},        {tampered.c_str(), 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(-1, ZEXconfig_password_parse(c.text, c.mode, &p)) << c.text;
        EXPECT_EQ(0, memcmp(&p, &before, sizeof p)) << c.text;
    }
    EXPECT_EQ(-1, ZEXconfig_password_parse("x", 2, &p));
    EXPECT_EQ(-1, ZEXconfig_password_parse(nullptr, 0, &p));
    // Longer passwords go through the full-length parse only.
    ASSERT_EQ(0, ZEXconfig_password_parse_full_len(too_long.c_str(), 0, &p));
    EXPECT_EQ(too_long, clear_of(p));
    std::string longest(ZEXCONFIG_PASSWORD_FULL_MAX_LEN, 'z');
    ASSERT_EQ(0, ZEXconfig_password_parse_full_len(longest.c_str(), 0, &p));
    EXPECT_LT(strlen(p.text), sizeof p.text);
    EXPECT_EQ(longest, clear_of(p));
    longest += 'z';
    EXPECT_EQ(-1, ZEXconfig_password_parse_full_len(longest.c_str(), 0, &p));
}

TEST_F(PasswordTest, HexadecimalPasswords) {
    ZEXconfig_password_t p = make(2, "0aFF10");
    EXPECT_EQ(ZEXCONFIG_PASSWORD_TYPE_HEX, p.type);
    char hex[258];
    ASSERT_EQ(0, ZEXconfig_password_stringize_to_hex(&p, hex, sizeof hex));
    EXPECT_STREQ("0aFF10", hex);
    for (const char *bad : {"abc", "xyz0", "0a 1"}) EXPECT_EQ(-1, ZEXconfig_password_parse(bad, 0, &p)) << bad;
    ZEXconfig_password_t a = make(1, "AB");
    ASSERT_EQ(0, ZEXconfig_password_stringize_to_hex(&a, hex, sizeof hex));
    EXPECT_STREQ("4142", hex);
    EXPECT_EQ(-1, ZEXconfig_password_stringize_to_hex(&a, hex, 4));
    // The same text as ASCII and as hex are different passwords.
    ZEXconfig_password_t h = make(2, "4142"), t = make(1, "4142");
    EXPECT_NE(0, ZEXconfig_password_cmp(&h, &t));
    EXPECT_STRNE(h.text, t.text);
    EXPECT_EQ(128, ZEXconfig_measure_key_size_in_bits("00112233445566778899aabbccddeeff", 1));
    EXPECT_EQ(-1, ZEXconfig_measure_key_size_in_bits("abc", 1));
    EXPECT_EQ(-1, ZEXconfig_measure_key_size_in_bits("", 1));
}

TEST_F(PasswordTest, TheKeyIsASetting) {
    ZEXconfig_password_t p = make(1, "secret");
    EXPECT_EQ(-1, ZEXconfig_password_key_set("short", 5));
    EXPECT_EQ("secret", clear_of(p));
    const char key[] = "a device key of 32 bytes........";
    ASSERT_EQ(0, ZEXconfig_password_key_set(key, 32));
    EXPECT_EQ("<fail>", clear_of(p));  // stored under another key
    ZEXconfig_password_t q;
    ZEXconfig_init_password(&q);
    EXPECT_EQ(-1, ZEXconfig_password_parse(p.text, 1, &q));
    ZEXconfig_password_t r = make(1, "secret");
    EXPECT_STRNE(p.text, r.text);
    ASSERT_EQ(0, ZEXconfig_password_key_set(nullptr, 0));
    EXPECT_EQ("secret", clear_of(p));
}

TEST_F(PasswordTest, JsonObjectForm) {
    ZEXconfig_password_t p = make(2, "abcd");
    Json o(cJSON_CreateObject(), cJSON_Delete);
    ASSERT_EQ(0, ZEXconfig_password_serialize(o.get(), "key", &p));
    const cJSON *item = cJSON_GetObjectItem(o.get(), "key");
    EXPECT_STREQ("hexadecimal", cJSON_GetStringValue(cJSON_GetObjectItem(item, "type")));
    EXPECT_STREQ(p.text, cJSON_GetStringValue(cJSON_GetObjectItem(item, "password")));
    ZEXconfig_password_t q;
    ZEXconfig_init_password(&q);
    ASSERT_EQ(0, ZEXconfig_password_deserialize(item, &q));
    EXPECT_EQ(0, memcmp(&p, &q, sizeof p));
    // The stored text decrypts only under its own type.
    Json wrong(cJSON_Parse((std::string("{\"type\":\"ascii-text\",\"password\":\"") + p.text + "\"}").c_str()),
               cJSON_Delete);
    ZEXconfig_password_t keep = q;
    EXPECT_EQ(-1, ZEXconfig_password_deserialize(wrong.get(), &q));
    for (const char *bad : {"{\"type\":\"ascii-text\"}", "{\"type\":\"plain\",\"password\":\"x\"}", "\"x\"",
                            "{\"type\":1,\"password\":\"x\"}"}) {
        Json j(cJSON_Parse(bad), cJSON_Delete);
        EXPECT_EQ(-1, ZEXconfig_password_deserialize(j.get(), &q)) << bad;
    }
    EXPECT_EQ(0, memcmp(&keep, &q, sizeof q));
    ZEXconfig_password_t unset;
    ZEXconfig_init_password(&unset);
    EXPECT_EQ(-1, ZEXconfig_password_serialize(o.get(), "other", &unset));
}

}  // namespace
