#include <gtest/gtest.h>
#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

constexpr std::string_view kPrefix = "$zexenc1$";

// The value of a stored text parsed in mode 1 into a value of that type, or
// -1 when it is refused (the value then stays unset).
int parse_stored(const std::string &text, uint32_t type, ZEXconfig_password_t &out) {
    ZEXconfig_init_password(&out);
    out.type = type;
    return ZEXconfig_password_parse(text.c_str(), 1, &out);
}

// A value holding a text that was never made by parse (as a caller that
// copies a text into the field does).
ZEXconfig_password_t holding(uint32_t type, const std::string &text) {
    ZEXconfig_password_t p;
    ZEXconfig_init_password(&p);
    p.type = type;
    snprintf(p.text, sizeof p.text, "%s", text.c_str());
    return p;
}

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
    EXPECT_TRUE(std::string_view(p.text).starts_with(kPrefix)) << p.text;
    // A stored text can stand inside a URL: URL-safe base64 without padding.
    const std::string body = p.text + kPrefix.size();
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << p.text;
    // 24 bytes of nonce, 12 of password and 16 of tag.
    EXPECT_EQ(body.size(), (24u + 12 + 16) * 4 / 3 + 1);
    EXPECT_EQ("s3cret pass!", clear_of(p));
    // A fresh nonce each time: the same password gives another stored text,
    // and the two compare equal.
    ZEXconfig_password_t q = make(1, "s3cret pass!");
    EXPECT_STRNE(p.text, q.text);
    EXPECT_EQ(0, ZEXconfig_password_cmp(&p, &q));
    ZEXconfig_password_t r = make(1, "s3cret pass?");
    EXPECT_NE(0, ZEXconfig_password_cmp(&p, &r));
    EXPECT_NE(0, ZEXconfig_password_cmp(&p, &unset));
    EXPECT_EQ(0, ZEXconfig_password_cmp(&unset, &unset));
    // A stored text parses back in mode 1 (already encrypted) as it stands.
    ZEXconfig_password_t s;
    ASSERT_EQ(0, parse_stored(p.text, ZEXCONFIG_PASSWORD_TYPE_ASCII, s));
    EXPECT_EQ(0, memcmp(&p, &s, sizeof p));
}

// Every single-character change, every cut and every other prefix of a good
// stored text is refused: parse in mode 1 fails and nothing decrypts.
TEST_F(PasswordTest, AlteredCutOrForeignTextsAreRefused) {
    const ZEXconfig_password_t good = make(1, "correct horse");
    const std::string stored = good.text;
    std::vector<std::string> bad;
    for (size_t i = 0; i < stored.size(); ++i) {
        std::string t = stored;
        t[i] = t[i] == 'A' ? 'B' : 'A';
        bad.push_back(t);
    }
    for (size_t n = 0; n < stored.size(); ++n) bad.push_back(stored.substr(0, n));
    const std::string body = stored.substr(kPrefix.size());
    for (const char *prefix : {"$1$", "$6$", "$zexenc2$", "$zexenc1", "zexenc1$", ""}) bad.push_back(prefix + body);
    bad.push_back(stored + "A");
    bad.push_back(stored + "=");
    for (const std::string &t : bad) {
        ZEXconfig_password_t v;
        EXPECT_EQ(-1, parse_stored(t, ZEXCONFIG_PASSWORD_TYPE_ASCII, v)) << t;
        EXPECT_FALSE(ZEXconfig_password_is_valid(&v)) << t;
        const ZEXconfig_password_t held = holding(ZEXCONFIG_PASSWORD_TYPE_ASCII, t);
        EXPECT_EQ("<fail>", clear_of(held)) << t;
        char hex[258] = "x";
        EXPECT_EQ(-1, ZEXconfig_password_stringize_to_hex(&held, hex, sizeof hex)) << t;
        EXPECT_STREQ("", hex);
    }
    // The same text under the other type is refused too.
    ZEXconfig_password_t v;
    EXPECT_EQ(-1, parse_stored(stored, ZEXCONFIG_PASSWORD_TYPE_HEX, v));
    EXPECT_EQ(0, parse_stored(stored, ZEXCONFIG_PASSWORD_TYPE_ASCII, v));
}

// The stored form's base64 is the URL-safe one: "-" and "_" where the
// standard alphabet has "+" and "/", and no padding. The same bytes in the
// standard form are not a stored text.
TEST_F(PasswordTest, StoredTextsUseTheUrlSafeAlphabet) {
    bool dash = false, underscore = false;
    for (int i = 0; i < 400 && !(dash && underscore); ++i) {
        const ZEXconfig_password_t p = make(1, "url-safe");
        const std::string stored = p.text;
        const bool has_dash = stored.find('-') != std::string::npos;
        const bool has_underscore = stored.find('_') != std::string::npos;
        if (!has_dash && !has_underscore) continue;
        dash |= has_dash;
        underscore |= has_underscore;
        EXPECT_EQ("url-safe", clear_of(p));
        std::string standard = stored.substr(kPrefix.size());
        for (char &c : standard) c = c == '-' ? '+' : c == '_' ? '/' : c;
        standard.append((4 - standard.size() % 4) % 4, '=');
        ZEXconfig_password_t v;
        EXPECT_EQ(-1, parse_stored(std::string(kPrefix) + standard, ZEXCONFIG_PASSWORD_TYPE_ASCII, v)) << stored;
    }
    EXPECT_TRUE(dash && underscore) << "no stored text used both URL-safe characters";
}

TEST_F(PasswordTest, RefusalsLeaveTheValueAlone) {
    ZEXconfig_password_t p = make(1, "keep");
    ZEXconfig_password_t before = p;
    std::string too_long(ZEXCONFIG_PASSWORD_MAX_LEN + 1, 'a');
    std::string tampered = p.text;
    tampered[12] = tampered[12] == 'A' ? 'B' : 'A';
    const std::string prefix_only(kPrefix);
    struct Case {
        const char *text;
        int mode;
    } cases[] = {{"", 0},          {too_long.c_str(), 0},   {"tab\there", 0},        {"plain", 1},
                 {prefix_only.c_str(), 1}, {"$zexenc1$!!!!", 1}, {tampered.c_str(), 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(-1, ZEXconfig_password_parse(c.text, c.mode, &p)) << c.text;
        EXPECT_EQ(0, memcmp(&p, &before, sizeof p)) << c.text;
    }
    EXPECT_EQ(-1, ZEXconfig_password_parse("x", 2, &p));
    EXPECT_EQ(-1, ZEXconfig_password_parse(nullptr, 0, &p));
    // Longer passwords go through the full-length parse only.
    ASSERT_EQ(0, ZEXconfig_password_parse_full_len(too_long.c_str(), 0, &p));
    EXPECT_EQ(too_long, clear_of(p));
    // The longest is the longest whose stored text fits the value.
    std::string longest(ZEXCONFIG_PASSWORD_FULL_MAX_LEN, 'z');
    ASSERT_EQ(0, ZEXconfig_password_parse_full_len(longest.c_str(), 0, &p));
    EXPECT_GE(strlen(p.text), sizeof p.text - 4);
    EXPECT_LT(strlen(p.text), sizeof p.text);
    EXPECT_EQ(longest, clear_of(p));
    ZEXconfig_password_t q;
    ASSERT_EQ(0, parse_stored(p.text, ZEXCONFIG_PASSWORD_TYPE_ASCII, q));
    longest += 'z';
    EXPECT_EQ(-1, ZEXconfig_password_parse_full_len(longest.c_str(), 0, &p));
    // A clear text never leaves through a buffer too small for it.
    char small[4] = "xyz";
    EXPECT_EQ(-1, ZEXconfig_password_stringize_to_ascii(&before, small, 4));  // "keep" needs 5
    EXPECT_STREQ("", small);
    char fits[5];
    EXPECT_EQ(4, ZEXconfig_password_stringize_to_ascii(&before, fits, sizeof fits));
    EXPECT_STREQ("keep", fits);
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
    for (size_t bad_len : {0u, 15u, 65u}) {
        const std::string k(bad_len, 'k');
        EXPECT_EQ(-1, ZEXconfig_password_key_set(k.c_str(), bad_len)) << bad_len;
    }
    EXPECT_EQ("secret", clear_of(p));  // a refused key changes nothing
    // Keys of the shortest and longest length work; a text stored under one
    // key decrypts under no other, the default included.
    const std::string k16(16, 'a'), k64(64, 'b');
    ZEXconfig_password_t under16, under64;
    ASSERT_EQ(0, ZEXconfig_password_key_set(k16.c_str(), k16.size()));
    EXPECT_EQ("<fail>", clear_of(p));
    ZEXconfig_password_t q;
    EXPECT_EQ(-1, parse_stored(p.text, ZEXCONFIG_PASSWORD_TYPE_ASCII, q));
    under16 = make(1, "secret");
    EXPECT_EQ("secret", clear_of(under16));
    ASSERT_EQ(0, ZEXconfig_password_key_set(k64.c_str(), k64.size()));
    under64 = make(1, "secret");
    EXPECT_EQ("<fail>", clear_of(under16));
    EXPECT_EQ("secret", clear_of(under64));
    // A key that differs in its last byte only is another key.
    std::string near = k64;
    near.back() = 'c';
    ASSERT_EQ(0, ZEXconfig_password_key_set(near.c_str(), near.size()));
    EXPECT_EQ("<fail>", clear_of(under64));
    ASSERT_EQ(0, ZEXconfig_password_key_set(nullptr, 0));
    EXPECT_EQ("secret", clear_of(p));
    EXPECT_EQ("<fail>", clear_of(under16));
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
