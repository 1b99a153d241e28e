// 64-bit fields past 2^53 read back exactly: the load takes their value from
// the digits that both parses keep of a long integer, not from the double,
// and the save writes them out digit for digit.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "cjson_ext.h"
#include "internal.hpp"
#include "json_arena.hpp"
#include "model.hpp"

using zex::refl::u8;
using zex::refl::Why;

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

struct Outcome {
    bool ok;
    std::string saved;  // the value as the save writes it
    std::string why;
};

// {"v": <number>} through one parse, into an 8-byte field and back out.
Outcome round_trip(const cJSON *root, const ZEXobject_attr_t &a) {
    const cJSON *item = cJSON_GetObjectItemCaseSensitive(root, "v");
    u8 field[8] = {};
    Why why;
    Outcome o{zex::refl::type_handler(a.type)->from_json(item, field, a, why), "", why.text};
    if (!o.ok) return o;
    JsonPtr obj(cJSON_CreateObject(), &cJSON_Delete);
    EXPECT_GE(zex::refl::attr_to_json(obj.get(), "v", *zex::refl::type_handler(a.type), field, a), 0);
    std::unique_ptr<char, decltype(&free)> t(cJSON_PrintUnformatted(obj.get()), &free);
    o.saved = t.get();
    return o;
}

struct Case {
    const char *number;
    bool is_signed;
    bool ok;
    const char *why;  // the refusal
};

class NumberText : public ::testing::TestWithParam<Case> {};

TEST_P(NumberText, BothParsesReadTheExactValue) {
    const Case &c = GetParam();
    ZEXobject_attr_t a{};
    a.type = c.is_signed ? ZEXOBJ_T_U64 : ZEXOBJ_T_U32;
    a.size = 8;
    const std::string text = std::string("{\"v\":") + c.number + "}";
    JsonPtr whole(cJSON_ParseWhole(text.c_str(), text.size(), nullptr, 0), &cJSON_Delete);
    ASSERT_TRUE(whole) << text;
    const zex::json::ArenaTree arena = zex::json::ArenaTree::parse(text.c_str(), text.size());
    ASSERT_TRUE(arena) << text;
    for (const cJSON *root : {static_cast<const cJSON *>(whole.get()), arena.root()}) {
        const Outcome o = round_trip(root, a);
        EXPECT_EQ(o.ok, c.ok) << o.why;
        if (c.ok) {
            EXPECT_EQ(o.saved, text);
        } else {
            EXPECT_EQ(o.why, c.why);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reflection, NumberText,
    ::testing::Values(Case{"9007199254740992", false, true, ""},          // 2^53
                      Case{"9007199254740993", false, true, ""},          // 2^53 + 1: no double holds it
                      Case{"9223372036854775807", false, true, ""},       // 2^63 - 1
                      Case{"9223372036854775809", false, true, ""},
                      Case{"18446744073709551614", false, true, ""},
                      Case{"18446744073709551615", false, true, ""},      // 2^64 - 1
                      Case{"18446744073709551616", false, false, "out of range"},  // 2^64
                      Case{"-9007199254740993", false, false, "out of range"},
                      Case{"9007199254740993", true, true, ""},
                      Case{"-9007199254740993", true, true, ""},
                      Case{"9223372036854775807", true, true, ""},        // 2^63 - 1
                      Case{"-9223372036854775807", true, true, ""},
                      Case{"-9223372036854775808", true, true, ""},       // -2^63
                      Case{"9223372036854775808", true, false, "out of range"},
                      Case{"-9223372036854775809", true, false, "out of range"},
                      Case{"123456789012345678901234", true, false, "out of range"},
                      // Below 2^53 the double holds the value, but the number
                      // printer cut the last digit of some from 2^52 on.
                      Case{"9007199254740991", false, true, ""},
                      Case{"-9007199254740991", true, true, ""},
                      Case{"4503599627370497", false, true, ""},
                      Case{"1000000000000000", false, true, ""},
                      Case{"999999999999999", true, true, ""},
                      Case{"-1", true, true, ""}));

// A number changed after the parse (a migration step sets its double) is no
// longer what its kept digits say: the double decides then.
TEST(NumberTextStale, AChangedNumberIsReadFromItsDouble) {
    const std::string text = R"({"v":9007199254740993})";
    JsonPtr whole(cJSON_ParseWhole(text.c_str(), text.size(), nullptr, 0), &cJSON_Delete);
    ASSERT_TRUE(whole);
    cJSON *v = cJSON_GetObjectItemCaseSensitive(whole.get(), "v");
    ASSERT_NE(v->valuestring, nullptr);
    cJSON_SetNumberValue(v, 5);
    ZEXobject_attr_t a{};
    a.type = ZEXOBJ_T_U64;
    a.size = 8;
    EXPECT_EQ(round_trip(whole.get(), a).saved, R"({"v":5})");
}

// Only long integers keep digits: the tree stays cJSON's for every other
// number, and the copy of a tree keeps them.
TEST(NumberTextKept, OnlyLongIntegersKeepTheirDigits) {
    const std::string text = R"({"a":900719925474099,"b":9007199254740993,"c":1.5e300,"d":"12345678901234567","e":[-12345678901234567]})";
    JsonPtr whole(cJSON_ParseWhole(text.c_str(), text.size(), nullptr, 0), &cJSON_Delete);
    ASSERT_TRUE(whole);
    const zex::json::ArenaTree arena = zex::json::ArenaTree::parse(text.c_str(), text.size());
    ASSERT_TRUE(arena);
    JsonPtr copy(cJSON_Duplicate(whole.get(), 1), &cJSON_Delete);
    for (const cJSON *root : {static_cast<const cJSON *>(whole.get()), arena.root(), static_cast<const cJSON *>(copy.get())}) {
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(root, "a")->valuestring, nullptr);
        EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(root, "b")->valuestring, "9007199254740993");
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(root, "c")->valuestring, nullptr);
        EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(root, "d")->valuestring, "12345678901234567");
        EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(root, "e")->child->valuestring, "-12345678901234567");
    }
}

// The whole load and save of a model node with a signed 64-bit attribute.
TEST(NumberTextModel, LoadAndSaveKeepTheDigits) {
    model::reset_model();
    model::RootPtr r, dflt;
    for (const char *big : {"9223372036854775807", "-9223372036854775807", "9007199254740993"}) {
        const std::string text = std::string(R"({"attrs":{"big":)") + big + "}}";
        JsonPtr j(cJSON_ParseWhole(text.c_str(), text.size(), nullptr, 0), &cJSON_Delete);
        ASSERT_TRUE(j);
        ASSERT_EQ(ZEXobject_json_parse(r.r, j.get(), r.r), 0) << text;
        JsonPtr obj(cJSON_CreateObject(), &cJSON_Delete);
        ASSERT_EQ(ZEXobject_json_fill_full(r.r, dflt.r, nullptr, obj.get(), 0), 0);
        std::unique_ptr<char, decltype(&free)> t(cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(obj.get(), "attrs")), &free);
        EXPECT_EQ(std::string(R"({"attrs":)") + t.get() + "}", text);
    }
}

}  // namespace
