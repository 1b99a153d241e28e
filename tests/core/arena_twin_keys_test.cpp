// The keys of a list's elements in the arena parse: a key that is the text of
// the key at its position in the object before, written plain and shorter
// than sixteen bytes, is read and matched in one step. The tree stays the one
// cJSON builds, a key shares its twin's text exactly where the two are equal,
// and a text that cJSON refuses is declined, around every edge that decides
// the step: the key's length against its twin's, the sixteen bytes, a quote,
// a backslash or a NUL where the twin ends, and escapes in earlier keys, whose
// decoded texts may hold a quote or a backslash.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <string>
#include <vector>

#include "json_arena.hpp"
#include "platform/json/arena_diff.hpp"

namespace {

using zex::json::ArenaTree;
using zex::test::compare;
using zex::test::Diff;
using zex::test::diff_name;
using zex::test::each_scan;
using zex::test::Twins;

struct Case {
    std::string text;
    bool parses;  // cJSON builds a tree (else both refuse)
    int shared;   // members that share their twin's text
};

TEST(ArenaTwinKeys, KeysMatchedInOneStepGiveCjsonsTreeAndShareOnlyEqualTexts) {
    const std::string k14(14, 'k'), k15(15, 'k'), k16(16, 'k');
    auto two = [](const std::string &a, const std::string &b) {
        return R"({"a":{")" + a + R"(":1},"b":{")" + b + R"(":2}})";
    };
    const std::vector<Case> cases = {
        {two("ab", "ab"), true, 1},
        {two("ab", "abc"), true, 0},
        {two("abc", "ab"), true, 0},
        {two("ab", "ax"), true, 0},
        {two("", ""), true, 1},
        {two("", "a"), true, 0},
        {two(k14, k14), true, 1},
        {two(k15, k15), true, 1},
        {two(k16, k16), true, 1},
        {two(k15, k16), true, 0},
        {two(k16, k15), true, 0},
        // Where the twin ends, the key goes on with an escape: decoded, it
        // is no twin.
        {two("ab", R"(ab\"c)"), true, 0},
        {two("ab", R"(ab\\)"), true, 0},
        {two("s/t", R"(s\/t)"), true, 1},
        {two(R"(s\/t)", "s/t"), true, 1},
        // A twin decoded with a quote or a backslash in it, against raw bytes
        // that look like its text: a key that ends early, an escape.
        {R"({"a":{"a\"b":1},"b":{"a"b":2}})", false, 0},
        {R"({"a":{"a\\b":1},"b":{"a\b":2}})", true, 0},
        {R"({"a":{"a\\b":1},"b":{"a\\b":2},"c":{"a\\b":3}})", true, 2},
        // An escape in an earlier key of another list.
        {R"({"l":{"p\"":{},"q":{}},"a":{"x":1,"y":2},"b":{"x":3,"y":4}})", true, 2},
        // The text ends, or holds a NUL, where the twin's text ends.
        {R"({"a":{"x":1},"b":{"x)", false, 0},
        {std::string(R"({"a":{"x":1},"b":{"x)") + '\0' + R"(":2}})", false, 0},
        {R"({"a":{"x":1},"b":{"x")", false, 0},
        // Several members, blanks, and keys in another order.
        {R"({"gre 1":{"enable":true,"key":1},"gre 2":{"enable":false,"key":2},"gre 3":{"key":3,"enable":true}})",
         true, 2},
        {"{\"a\":{\"x\":1,\"y\":2},\"b\":{ \"x\" : 3 ,\n\"y\":4}}", true, 2},
    };
    each_scan([&](bool wide) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.text) + (wide ? " (wide scan)" : ""));
            const Diff d = compare(c.text);
            EXPECT_EQ(d, c.parses ? Diff::kSame : Diff::kDeclinedRefused) << diff_name(d);
            if (!c.parses) continue;
            const ArenaTree tree = ArenaTree::parse(c.text.c_str(), c.text.size());
            ASSERT_TRUE(tree);
            Twins t;
            t.walk(tree.root());
            EXPECT_EQ(t.wrong, "");
            EXPECT_EQ(t.shared, c.shared);
        }
    });
}

// A list of elements long enough that its keys cross the copy's 16-byte words
// at every offset: each element's keys are those of the one before.
TEST(ArenaTwinKeys, ElementsOfAListShareTheirKeysAtEveryOffset) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) {
        if (i) text += ',';
        text += "\"e" + std::string(static_cast<size_t>(i % 17), 'x') + "\":{\"enable\":true,\"" +
                std::string(static_cast<size_t>(1 + i % 15), 'k') + "\":" + std::to_string(i) + "}";
    }
    text += '}';
    each_scan([&](bool wide) {
        SCOPED_TRACE(wide ? "wide scan" : "byte scan");
        EXPECT_EQ(compare(text), Diff::kSame);
        const ArenaTree tree = ArenaTree::parse(text.c_str(), text.size());
        ASSERT_TRUE(tree);
        Twins t;
        t.walk(tree.root());
        EXPECT_EQ(t.wrong, "");
        EXPECT_EQ(t.shared, 39);  // "enable" after the first; the second keys all differ in length
        EXPECT_EQ(t.apart, 39);
    });
}

}  // namespace
