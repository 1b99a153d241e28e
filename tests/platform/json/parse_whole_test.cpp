// The whole-text parse that configuration loads go through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cjson_ext.h"

namespace {

struct Result {
    bool parsed;
    std::string why;
};

Result parse(const std::string &text) {
    char why[256];
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(
        cJSON_ParseWhole(text.c_str(), text.size(), why, sizeof why), cJSON_Delete);
    if (root) {
        EXPECT_STREQ(why, "") << text;
    }
    return {root != nullptr, why};
}

TEST(ParseWholeTest, AcceptsOneValueWithBlankTail) {
    // White space and the NUL that older releases stored after the text.
    for (const std::string &text : {std::string(R"({"a":1})"), std::string("\n {\"a\":[1,\"x\"]}\r\n\t "),
                                   std::string("{\"a\":1}\n\0", 9), std::string("{\"a\":1}\0\0\n", 10),
                                   std::string(R"({"a":"\\u0000","b":"\u0001"})")}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(parse(text).parsed);
    }
}

// What a load would lose silently: text after the root value, and a NUL
// character that cuts a key or text.
TEST(ParseWholeTest, RefusesWhatWouldBeLost) {
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {R"({"a":1}})", "text after the end of the root value at byte 7: '}'"},
        {"{\"a\":1}\n  {\"b\":2}\n", "text after the end of the root value at byte 10: '{\"b\":2} '"},
        {R"({"a":1}x)", "text after the end of the root value at byte 7: 'x'"},
        // A NUL byte ends a C string, not the file: what follows it counts.
        {std::string("{\"a\":1}\0{\"b\":2}", 15), "text after the end of the root value at byte 8: '{\"b\":2}'"},
        {R"({"vlan":{"cust\u0000omers":{}}})", "vlan.cust: a NUL character in a key or text: \"cust\\u0000omers\""},
        {R"({"a":{"b":"x"},"c":{"name":"ab\u0000cd"}})", "c.name: a NUL character in a key or text: \"ab\\u0000cd\""},
        {R"({"list":[1,"a",{"k":"\\\u0000"}]})", "list[2].k: a NUL character in a key or text: \"\\\\\\u0000\""},
        {R"({"\u0000":1})", "\"\": a NUL character in a key or text: \"\\u0000\""},
        {R"("\u0000")", "(root): a NUL character in a key or text: \"\\u0000\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Result r = parse(c.text);
        EXPECT_FALSE(r.parsed);
        EXPECT_EQ(r.why, c.why);
    }
}

TEST(ParseWholeTest, RefusesWhatIsNotJson) {
    const std::string text = R"({"a":})";
    char why[64] = "x";
    EXPECT_EQ(cJSON_ParseWhole(text.c_str(), text.size(), why, sizeof why), nullptr);
    EXPECT_STREQ(why, "");
    EXPECT_STREQ(cJSON_GetErrorPtr(), "}");
    why[0] = 'x';
    EXPECT_EQ(cJSON_ParseWhole(nullptr, 0, why, sizeof why), nullptr);
    EXPECT_STREQ(why, "");
}

TEST(ParseWholeTest, BlankTail) {
    const std::string blank(" \t\r\n\0", 5);
    EXPECT_TRUE(cJSON_IsBlankTail(blank.data(), blank.data() + blank.size()));
    EXPECT_TRUE(cJSON_IsBlankTail(blank.data(), blank.data()));
    const std::string text = " \v";
    EXPECT_FALSE(cJSON_IsBlankTail(text.data(), text.data() + text.size()));
}

}  // namespace
