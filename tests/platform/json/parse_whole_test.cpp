// The whole-text parse that configuration loads go through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cjson_ext.h"
#include "fixture/memory_room.hpp"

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

// A text nested deeper than cJSON goes is refused for its depth, at the
// bracket that opens one level too many; one as deep as it goes parses, and
// a syntax error below the limit stays one (no reason, the error's place).
TEST(ParseWholeTest, NestingBeyondTheLimitIsToldApart) {
    const auto nested = [](size_t levels, const char *open, const char *close) {
        std::string t;
        for (size_t i = 0; i < levels; ++i) t += open;
        for (size_t i = 0; i < levels; ++i) t += close;
        return t;
    };
    EXPECT_EQ(parse(nested(1000, "[", "]")).why, "");
    EXPECT_TRUE(parse(nested(1000, "[", "]")).parsed);
    EXPECT_EQ(parse(nested(1001, "[", "]")).why, "nested deeper than 1000 levels at byte 1000 (line 1)");
    // The root and 1000 objects in it: the last of those is one too many.
    // Brackets inside a text do not count.
    const std::string before = "{\"k\":\"[{\",\n\"m\":";
    EXPECT_EQ(parse(before + nested(1000, "{\"a\":", "}") + "}").why,
              "nested deeper than 1000 levels at byte " + std::to_string(before.size() + 5 * 999) + " (line 2)");
    const Result broken = parse(nested(10, "[", "") + "x" + nested(10, "", "]"));
    EXPECT_FALSE(broken.parsed);
    EXPECT_EQ(broken.why, "");
}

// A number beyond a double's range keeps its text beside the infinity, as a
// long integer keeps its digits; any other number keeps none.
TEST(ParseWholeTest, NumbersKeepTheTextTheirDoubleDoesNotSay) {
    const std::string text = "[1e400,-1E+400,1e5,1e-400,1.5,1234567890123456789,12]";
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_ParseWhole(text.c_str(), text.size(), nullptr, 0),
                                                         cJSON_Delete);
    ASSERT_TRUE(root);
    const char *const kept[] = {"1e400", "-1E+400", nullptr, nullptr, nullptr, "1234567890123456789", nullptr};
    int i = 0;
    for (const cJSON *n = root->child; n; n = n->next, ++i) {
        SCOPED_TRACE(i);
        if (kept[i]) {
            EXPECT_STREQ(n->valuestring, kept[i]);
        } else {
            EXPECT_EQ(n->valuestring, nullptr);
        }
    }
    EXPECT_EQ(i, 7);
}

TEST(ParseWholeTest, BlankTail) {
    const std::string blank(" \t\r\n\0", 5);
    EXPECT_TRUE(cJSON_IsBlankTail(blank.data(), blank.data() + blank.size()));
    EXPECT_TRUE(cJSON_IsBlankTail(blank.data(), blank.data()));
    const std::string text = " \v";
    EXPECT_FALSE(cJSON_IsBlankTail(text.data(), text.data() + text.size()));
}

// A parse that runs out of memory answers as a text that is no JSON does
// (NULL, no reason), but the failed allocations count on the thread: the
// caller tells "out of memory" from a syntax error.
TEST(ParseWholeTest, RunningOutOfMemoryCountsAndGivesNoReason) {
    ZEX_NEEDS_MEMORY_ROOM();
    // A million numbers take some 40 MB of nodes.
    std::string valid = "[";
    for (int i = 0; i < 1000000; ++i) valid += "0,";
    std::string broken = valid + "]";
    valid += "0]";
    const auto outcome = [](const std::string &text) {
        const unsigned long before = cJSON_FailedAllocations();
        char why[256] = "unset";
        cJSON *root = cJSON_ParseWhole(text.c_str(), text.size(), why, sizeof why);
        const bool counted = cJSON_FailedAllocations() != before;
        const std::string got = std::string(root ? "parsed" : "refused") + (counted ? ", counted" : "") +
                                (why[0] ? std::string(", ") + why : std::string());
        cJSON_Delete(root);
        return got;
    };
    EXPECT_EQ(zex::test::with_memory_room(8 << 20, [&] { return outcome(valid); }), "refused, counted");
    EXPECT_EQ(outcome(valid), "parsed");
    EXPECT_EQ(outcome(broken), "refused");
    // cJSON's other allocations count as well: a print with no room.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> tree(cJSON_ParseWhole(valid.c_str(), valid.size(), nullptr, 0),
                                                         cJSON_Delete);
    ASSERT_TRUE(tree);
    EXPECT_EQ(zex::test::with_memory_room(0, [&] {
                  const unsigned long before = cJSON_FailedAllocations();
                  char *printed = cJSON_Print(tree.get());
                  const bool counted = cJSON_FailedAllocations() != before;
                  free(printed);
                  return std::string(printed ? "printed" : "not printed") + (counted ? ", counted" : "");
              }),
              "not printed, counted");
}

}  // namespace
