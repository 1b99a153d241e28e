// The arena parse of JSON texts against cJSON_ParseWhole: the same tree, or
// declined; never a text that cJSON refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "arena_diff.hpp"

namespace {

using zex::json::ArenaTree;
using zex::test::compare;
using zex::test::Diff;
using zex::test::ScanRestore;
using zex::test::diff_name;
using zex::test::each_scan;
using zex::test::Twins;

// What the arena must do with a text: build cJSON's tree, or decline it
// (cJSON parsing it or not).
enum Want { kSame, kDecline };

struct Case {
    std::string text;
    Want want;
};


// Each case with the strings scanned byte by byte, and sixteen bytes at a
// time where the processor can.
void run(const std::vector<Case> &cases, size_t first_block = 0) {
    each_scan([&](bool wide) {
        for (const Case &c : cases) {
            SCOPED_TRACE("text: '" + c.text + "'" + (wide ? " (wide scan)" : ""));
            const Diff d = compare(c.text, first_block);
            if (c.want == kSame) {
                EXPECT_EQ(d, Diff::kSame) << diff_name(d);
            } else {
                EXPECT_TRUE(d == Diff::kDeclined || d == Diff::kDeclinedRefused) << diff_name(d);
            }
        }
    });
}

std::string nested(int depth, const char *open, const char *close, const char *inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(ArenaParseTest, ValuesAndContainersAreCjsonsTree) {
    run({
        {"null", kSame},
        {"true", kSame},
        {"false", kSame},
        {"0", kSame},
        {"\"\"", kSame},
        {"\"text\"", kSame},
        {"{}", kSame},
        {"[]", kSame},
        {"[[]]", kSame},
        {"{\"a\":{}}", kSame},
        {"[1]", kSame},  // a single child is its own prev
        {"[1,2,3]", kSame},
        {"[null,true,false,\"s\",1,[],{}]", kSame},
        {R"({"a":1,"b":[true,{"c":null}],"d":"e"})", kSame},
        {R"({"":""})", kSame},
        {R"({"a":1,"a":2,"a":{"a":[]}})", kSame},  // duplicate keys stay, in order
        {R"({"version":{"version_format":404},"vrfs":{"v1":{"description":"x"}}})", kSame},
        // Literals are taken by their letters; what follows is the grammar's.
        {"nullx", kDecline},
        {"[nul]", kDecline},
        {"[tru]", kDecline},
        {"[falsey]", kDecline},
        {"[True]", kDecline},
        // What cJSON refuses.
        {"", kDecline},
        {"[1,]", kDecline},
        {"{\"a\":1,}", kDecline},
        {"[1 2]", kDecline},
        {"{\"a\" 1}", kDecline},
        {"{a:1}", kDecline},
        {"{1:1}", kDecline},
        {"{\"a\":}", kDecline},
        {"[,1]", kDecline},
        {"{,}", kDecline},
        {"]", kDecline},
        {"'a'", kDecline},
    });
}

TEST(ArenaParseTest, NestingUpToItsLimit) {
    run({
        {nested(50, "[", "]", ""), kSame},
        {nested(50, "{\"k\":", "}", "1"), kSame},
        {nested(199, "[", "]", "1"), kSame},
        {nested(200, "[", "]", ""), kSame},
        // Deeper is left to cJSON, which goes on to a thousand levels.
        {nested(201, "[", "]", ""), kDecline},
        {nested(999, "[", "]", ""), kDecline},
        {nested(1001, "[", "]", ""), kDecline},
        {nested(100, "[{\"a\":", "}]", "[]"), kDecline},  // 200 levels and one
        {nested(99, "[{\"a\":", "}]", "[]"), kSame},
    });
}

TEST(ArenaParseTest, StringsKeepTheirBytesAndDecodeTheSimpleEscapes) {
    std::string controls = "\"";
    for (int c = 1; c < 32; ++c) controls += static_cast<char>(c);
    controls += "\"";
    std::string high = "[\"";
    for (int c = 0x80; c < 0x100; ++c) high += static_cast<char>(c);
    high += "\",\"\xff\xfe\"]";
    run({
        {R"(["\"", "\\", "\/", "\b", "\f", "\n", "\r", "\t"])", kSame},
        {R"({"k\"e\\y\/\t":"a\\\"b\\\\c\n"})", kSame},
        {R"(["\\\\\\", "\\\"", "x\\"])", kSame},
        {"[\"caf\xc3\xa9\",\"\xe2\x82\xac\",\"\xf0\x9f\x98\x80\"]", kSame},  // UTF-8 as it is
        {controls, kSame},
        {"{" + controls + ":" + controls + "}", kSame},
        {high, kSame},
        {"[\"a\nb\"]", kSame},
        // \u escapes are cJSON's (the NUL one it refuses in a whole text).
        {R"(["\u0041"])", kDecline},
        {R"(["\u00e9\ud83d\ude00"])", kDecline},
        {R"({"a\u0000b":1})", kDecline},
        {R"(["\u0000"])", kDecline},
        // What cJSON refuses.
        {R"(["\q"])", kDecline},
        {R"(["\x41"])", kDecline},
        {R"(["\'"])", kDecline},
        {"[\"abc", kDecline},
        {"[\"abc\\", kDecline},
        {"[\"abc\\\"]", kDecline},
        {"\"", kDecline},
    });
    // Quotes, escapes and the end of the text at every place of a 16-byte word.
    std::vector<Case> shifted;
    for (int k = 0; k < 40; ++k) {
        const std::string a(k, 'a'), pad(k % 7, ' ');
        shifted.push_back({"[\"" + a + "\"," + pad + "\"" + std::string(k, 'b') + "\\t" + std::string(40 - k, 'c') + "\"]",
                           kSame});
        shifted.push_back({pad + "\"" + a + "\\\"\"", kSame});
        shifted.push_back({pad + "\"" + a, kDecline});
        shifted.push_back({pad + "\"" + a + "\\", kDecline});
    }
    run(shifted);
}

TEST(ArenaParseTest, NumbersAreCjsonsToTheBit) {
    const std::vector<std::string> numbers = {
        "0", "-0", "1", "-1", "7", "007", "-007", "00", "123456789", "-123456789", "999999999", "1000000000",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
        "9007199254740993", "18446744073709551616", "2147483647.5", "-2147483648.5", "2147483646.9",
        "1.5", "-1.5", "0.1", "1.", "1.0", "0.0", "-0.0", "1e5", "1E5", "1e+5", "1E-5", "1e-5", "-1e-5",
        "1.0e+2", "1e999", "-1e999", "1e-999", "4.9e-324", "2.2250738585072014e-308", "1.7976931348623157e308",
        "0.30000000000000004", "123456789012345678901234567890", "3.14159265358979323846264338327950288",
        "1e0", "0e0", "-0e-0", "00000000001", "000000000.5", "-.5", "-.0e1",
    };
    std::vector<Case> cases;
    for (const std::string &n : numbers) {
        cases.push_back({n, kSame});
        cases.push_back({"[" + n + "]", kSame});
        cases.push_back({"{\"n\":" + n + ",\"m\":-" + n + "}", n[0] == '-' ? kDecline : kSame});
    }
    // Bytes that cJSON takes into a number and strtod leaves, or that are no
    // number at all.
    for (const char *bad : {"-", "+1", ".5", "1e", "1e+", "1e-", "1..2", "1-2", "1+2", "1e5e5", "--1", "-a", "0x10",
                            "1.5.5", "1ee5", "-.", "-e1", "Infinity", "NaN", "-Infinity", "1,5e"}) {
        cases.push_back({bad, kDecline});
        cases.push_back({std::string("[") + bad + "]", kDecline});
    }
    // Long numbers are declined, however cJSON reads them.
    cases.push_back({"[" + std::string(70, '1') + "]", kDecline});
    cases.push_back({"[0." + std::string(80, '3') + "]", kDecline});
    cases.push_back({"[" + std::string(63, '1') + "]", kSame});
    // The decimal point is the locale's: cJSON hands strtod the text with
    // its '.' turned into it. Each locale of this machine that has one is
    // tried, the C locale at least.
    const std::string saved = setlocale(LC_NUMERIC, nullptr);
    int locales = 0;
    for (const char *name : {"C", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "C.UTF-8"}) {
        if (!setlocale(LC_NUMERIC, name)) continue;
        ++locales;
        SCOPED_TRACE(std::string("locale ") + name);
        run(cases);
        run({{"[1,5]", kSame}, {"[1.5,2]", kSame}});
    }
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_GE(locales, 1);
}

// cJSON skips every byte from 1 to 32 between tokens; after the root value
// a whole text allows only blanks and NULs.
TEST(ArenaParseTest, BlanksBetweenTokensAndAfterTheRoot) {
    std::vector<Case> cases;
    for (int b = 1; b <= 32; ++b) {
        const std::string s(1, static_cast<char>(b));
        const std::string text = s + "{" + s + "\"a\"" + s + ":" + s + "[" + s + "1" + s + "," + s + "true" + s +
                                 "]" + s + "," + s + "\"b\"" + s + ":" + s + "{" + s + "}" + s + "}";
        const bool blank_tail = b == ' ' || b == '\t' || b == '\n' || b == '\r';
        cases.push_back({text, kSame});
        cases.push_back({text + s + s, blank_tail ? kSame : kDecline});
    }
    cases.push_back({"\xef\xbb\xbf{}", kDecline});  // a byte-order mark, which cJSON skips
    cases.push_back({"\x7f{}", kDecline});
    cases.push_back({"\xa0{}", kDecline});
    cases.push_back({"{}x", kDecline});
    cases.push_back({"{} \n{}", kDecline});
    cases.push_back({"[1]]", kDecline});
    cases.push_back({"1 2", kDecline});
    cases.push_back({"\t\r\n {} \t\r\n", kSame});
    run(cases);
}

// A NUL byte ends the text that cJSON reads; up to `len` only blanks and NULs
// may follow the root.
TEST(ArenaParseTest, NulBytesAndTheLengthOfTheText) {
    struct LenCase {
        std::string text;
        size_t len;
        Want want;
    };
    const LenCase cases[] = {
        {std::string("{\"a\":1}\0", 8), 8, kSame},
        {std::string("{\"a\":1}\n\0\0 ", 11), 11, kSame},
        {std::string("{\"a\":1}\0x", 9), 9, kDecline},
        {std::string("{\"a\":1}\0x", 9), 7, kSame},  // the tail counted up to len only
        {std::string("{\"a\":1} x", 9), 3, kSame},   // a len inside the root value
        {std::string("{\"a\"\0:1}", 8), 8, kDecline},
        {std::string("[\"a\0b\"]", 7), 7, kDecline},
        {std::string("[1,\0 2]", 7), 7, kDecline},
        {std::string("[1\0]", 4), 4, kDecline},
        {std::string("\0{}", 3), 3, kDecline},
        // A len that ends inside the root value or before it: the text is
        // read on to its NUL, a number at the root among them.
        {"123", 2, kSame},
        {"123", 1, kSame},
        {"1e5", 2, kSame},
        {"1e5", 1, kSame},
        {"-1.5", 2, kSame},
        {"7", 1, kSame},
        {"\"ab\"", 2, kSame},
        {"true", 2, kSame},
        {"[1,2]", 3, kSame},
        {"[1,2]", 5, kSame},
        {"  {} ", 1, kSame},
        {"  {} ", 0, kSame},
        {"{\"a\":1}  ", 9, kSame},
        {"{\"a\":1} x", 7, kSame},
        {std::string("12\0 3", 5), 5, kDecline},
        {std::string("12\0 3", 5), 2, kSame},
        {std::string("{}\0}", 4), 4, kDecline},
        {std::string("{\"a\":[1\0]}", 10), 10, kDecline},
    };
    for (const LenCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " len " + std::to_string(c.len));
        const Diff d = compare(c.text.c_str(), c.len);
        if (c.want == kSame) EXPECT_EQ(d, Diff::kSame) << diff_name(d);
        else EXPECT_TRUE(d == Diff::kDeclined || d == Diff::kDeclinedRefused) << diff_name(d);
    }
    EXPECT_FALSE(ArenaTree::parse(nullptr, 0));
}

const char *const kSample =
    "{\n\t\"version\":\t{\n\t\t\"version_format\":\t404,\n\t\t\"software\":\t\"1.1.0\"\n\t},\n"
    "\t\"list\":\t[1, -2, 3.5, true, false, null, \"a\\\"b\", {}, []],\n"
    "\t\"obj\":\t{\"k\": {\"l\": [{\"m\": \"\"}]}}\n}";

// Every prefix of a text is refused by cJSON but the whole one; the arena
// declines them all.
TEST(ArenaParseTest, TruncatedTextsAreDeclined) {
    const std::string text = kSample;
    ASSERT_EQ(compare(text), Diff::kSame);
    for (size_t n = 0; n < text.size(); ++n) {
        const std::string cut = text.substr(0, n);
        const Diff d = compare(cut);
        // A bare number or word stays a whole text; none of the prefixes is.
        EXPECT_TRUE(d == Diff::kDeclinedRefused) << n << ": " << diff_name(d);
    }
}

// Little room for nodes beside the copy of the text: they spread over many
// blocks.
TEST(ArenaParseTest, TreesSpanningManyBlocksAreTheSame) {
    std::string big = "{\"a\":[";
    for (int i = 0; i < 300; ++i) big += (i ? "," : "") + std::to_string(i * 7919);
    big += "],\"long\":\"" + std::string(5000, 'x') + "\",\"" + std::string(3000, 'k') + "\":{\"z\":\"q\\tq\"}}";
    for (size_t first : {size_t(4), size_t(40), size_t(64), size_t(1000)}) {
        SCOPED_TRACE(first);
        EXPECT_EQ(compare(big, first), Diff::kSame);
        EXPECT_EQ(compare(std::string(kSample), first), Diff::kSame);
        const ArenaTree tree = ArenaTree::parse(big.c_str(), big.size(), first);
        ASSERT_TRUE(tree);
        EXPECT_GT(tree.blocks(), 2u);
    }
    const ArenaTree one = ArenaTree::parse(big.c_str(), big.size());
    ASSERT_TRUE(one);
    EXPECT_EQ(one.blocks(), 1u);  // the first block is sized from the text
}

// A member whose key is the text of the key at its position in the object
// before takes that key's text (so that a reader knows it again by its
// address), and only then: keys that one is the beginning of the other,
// keys about sixteen bytes long, decoded escapes, empty keys, objects in
// arrays, objects after values that are no objects and nested objects. The
// tree stays cJSON's.
TEST(ArenaParseTest, KeysOfTheObjectBeforeAreSharedWhereTheSame) {
    const std::string k15(15, 'k'), k16(16, 'k'), k17(17, 'k');
    const std::vector<std::string> texts = {
        R"({"a":{"x":1,"y":2},"b":{"x":3,"y":4},"c":{"x":5,"z":6,"w":7}})",
        R"({"a":{"ab":1},"b":{"abc":2},"c":{"ab":3},"d":{"a":4},"e":{"":5},"f":{"":6}})",
        R"({"a":{")" + k15 + R"(":1},"b":{")" + k15 + R"(":2},"c":{")" + k16 + R"(":3},"d":{")" + k16 +
            R"(":4},"e":{")" + k17 + R"(":5},"f":{")" + k16 + R"(":6},"g":{")" + k15 + R"(k":7}})",
        R"({"a":{"q\"r":1,"s\/t":2},"b":{"q\"r":3,"s/t":4},"c":{"q\\r":5,"s\\/t":6}})",
        R"([{"x":1},{"x":2},[{"x":3}],{"x":4},5,{"x":6},{},{"x":7}])",
        R"({"a":{"in":{"x":1},"on":{"x":2,"y":3}},"b":{"in":{"x":4},"on":{"y":5,"x":6}}})",
        R"({"a":{"m":{"p":{"x":1,"y":2}}},"b":{"m":{"q":{"x":3,"y":4}}},"c":{"n":{"r":{"x":5}}},"d":[{"x":6}]})",
        R"({"a":{"m":[{"x":1}]},"b":{"m":[{"x":2}]},"c":{"m":7,"k":{"x":8}},"d":{"k":{"x":9}}})",
        R"({"gre 1":{"enable":true,"key":1},"gre 2":{"enable":false,"key":2},"gre 3":{"key":3,"enable":true}})",
        "{\"a\":{\"x\":1}, \"b\" :\n{ \"x\" : 2 } , \"c\":{\"x\":\"x\"}}",
    };
    int shared = 0, apart = 0;
    each_scan([&](bool wide) {
        for (const std::string &text : texts) {
            SCOPED_TRACE(text + (wide ? " (wide scan)" : ""));
            EXPECT_EQ(compare(text), Diff::kSame);
            const ArenaTree tree = ArenaTree::parse(text.c_str(), text.size());
            ASSERT_TRUE(tree);
            Twins t;
            t.walk(tree.root());
            EXPECT_EQ(t.wrong, "");
            shared += t.shared;
            apart += t.apart;
        }
    });
    EXPECT_GE(shared, 25);
    EXPECT_GE(apart, 10);
}

// The block of a tree that is gone serves the next parse that fits in it;
// trees alive at once never share one, whichever threads parse them.
TEST(ArenaParseTest, TheBlockOfATreeThatIsGoneIsTakenAgain) {
    const std::string text = kSample;
    const void *first = nullptr;
    {
        const ArenaTree a = ArenaTree::parse(text.c_str(), text.size());
        ASSERT_TRUE(a);
        first = a.root();
    }
    {
        const ArenaTree b = ArenaTree::parse(text.c_str(), text.size());
        ASSERT_TRUE(b);
        EXPECT_EQ(b.root(), first);  // the same block again
        const ArenaTree c = ArenaTree::parse(text.c_str(), text.size());
        ASSERT_TRUE(c);
        EXPECT_NE(c.root(), b.root());
        EXPECT_EQ(zex::test::flatten(c.root()), zex::test::flatten(b.root()));
    }
    // A larger text than the block takes a block of its own, and a declined
    // one gives its block back as well.
    const std::string big = "[" + std::string(100000, ' ') + "\"" + std::string(50000, 'x') + "\"]";
    EXPECT_EQ(compare(big), Diff::kSame);
    EXPECT_EQ(compare(big + "x"), Diff::kDeclinedRefused);
    EXPECT_EQ(compare(text), Diff::kSame);

    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    const std::vector<zex::test::FlatNode> want = zex::test::flatten(ArenaTree::parse(text.c_str(), text.size()).root());
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                const std::string &which = (i + t) % 3 ? text : big;
                const ArenaTree tree = ArenaTree::parse(which.c_str(), which.size());
                if (!tree || (&which == &text && zex::test::flatten(tree.root()) != want)) ++wrong;
            }
        });
    for (std::thread &th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// What the load does with the tree: cJSON reads it, copies it (the version
// check's copy), and the holder can be moved.
TEST(ArenaParseTest, CjsonReadsAndCopiesTheTree) {
    ArenaTree tree = ArenaTree::parse(kSample, strlen(kSample));
    ASSERT_TRUE(tree);
    const cJSON *root = tree.root();
    const cJSON *list = cJSON_GetObjectItemCaseSensitive(root, "list");
    ASSERT_TRUE(cJSON_IsArray(list));
    EXPECT_EQ(cJSON_GetArraySize(list), 9);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetArrayItem(list, 6)), "a\"b");
    EXPECT_DOUBLE_EQ(cJSON_GetNumberValue(cJSON_GetArrayItem(list, 2)), 3.5);

    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> copy(cJSON_Duplicate(root, 1), cJSON_Delete);
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_Parse(kSample), cJSON_Delete);
    EXPECT_EQ(zex::test::flatten(copy.get()), zex::test::flatten(plain.get()));
    char *a = cJSON_Print(root);
    char *b = cJSON_Print(plain.get());
    EXPECT_STREQ(a, b);
    free(a);
    free(b);

    ArenaTree moved = std::move(tree);
    EXPECT_FALSE(tree);
    EXPECT_EQ(moved.root(), root);
    ArenaTree other = ArenaTree::parse("[1]", 3);
    other = std::move(moved);
    EXPECT_EQ(other.root(), root);
    EXPECT_EQ(zex::test::flatten(other.root()), zex::test::flatten(plain.get()));
}

// Whether every page of [p, p + n) is resident, and whether none is.
struct Residence {
    bool all = true, none = true;
};
Residence residence(const void *p, size_t n) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n + page - 1) & ~(page - 1);
    std::vector<unsigned char> in((to - from) / page);
    Residence r;
    if (mincore(reinterpret_cast<void *>(from), to - from, in.data()) != 0) return {false, false};
    for (unsigned char c : in) (c & 1 ? r.none : r.all) = false;
    return r;
}

// A member dropped gives back the whole pages of its nodes, and only those:
// its neighbours and the texts (its own keys among them, which keys of
// later members may share) read as before. A member whose nodes lie in two
// blocks keeps them.
TEST(ArenaParseTest, DroppedMembersGiveBackTheirNodesAlone) {
    std::string text = "{\"before\":{\"x\":1,\"y\":[true,\"t\"]},\"big\":{";
    for (int i = 0; i < 3000; ++i) text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":{\"v\":" + std::to_string(i) + "}";
    text += "},\"after\":{\"x\":2,\"big\":{\"k0\":{\"v\":9}}}}";
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_Parse(text.c_str()), cJSON_Delete);
    ASSERT_TRUE(plain);
    // Room for all the nodes beside the copy (whether a spare block is left
    // by a test before or not): one block.
    const ArenaTree tree = ArenaTree::parse(text.c_str(), text.size(), 8 * text.size());
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree.blocks(), 1u);
    const cJSON *big = cJSON_GetObjectItemCaseSensitive(tree.root(), "big");
    ASSERT_TRUE(big);
    const cJSON *last = big->child->prev->child;  // "k2999"'s "v", the last node of "big"
    const size_t span = reinterpret_cast<const char *>(last + 1) - reinterpret_cast<const char *>(big);
    ASSERT_GT(span, 3000 * 2 * sizeof(cJSON) - 1);
    const char *first_key = big->child->string;
    EXPECT_TRUE(residence(big, span).all);
    tree.drop(big);
    // The pages between the first and the last one of the member are gone.
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const char *inner = reinterpret_cast<const char *>((reinterpret_cast<uintptr_t>(big) + page - 1) & ~(page - 1));
    EXPECT_TRUE(residence(inner, span - 2 * page).none);
    EXPECT_STREQ(first_key, "k0");
    for (const char *key : {"before", "after"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(zex::test::flatten(cJSON_GetObjectItemCaseSensitive(tree.root(), key)),
                  zex::test::flatten(cJSON_GetObjectItemCaseSensitive(plain.get(), key)));
    }
    // Nodes in two blocks, a node of no block and no node: nothing changes.
    const ArenaTree split = ArenaTree::parse(text.c_str(), text.size(), 64);
    ASSERT_TRUE(split);
    ASSERT_GT(split.blocks(), 2u);
    const cJSON *split_big = cJSON_GetObjectItemCaseSensitive(split.root(), "big");
    split.drop(split_big);
    split.drop(plain.get());
    split.drop(nullptr);
    EXPECT_EQ(zex::test::flatten(split.root()), zex::test::flatten(plain.get()));
}

// A member of the root dropped whole gives back its nodes and its texts,
// in whatever order the members go (the node of the member after it may be
// gone already), and only those: a member parsed with its members apart
// shares no key with the member before it, where a tree without takes the
// key texts of the object before.
TEST(ArenaParseTest, MembersDroppedWholeGiveBackTheirTextsAlone) {
    struct PoisonRestore {
        ~PoisonRestore() { ArenaTree::poison_drops() = false; }
    } restore;
    std::string big = "{";
    for (int i = 0; i < 800; ++i) big += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"name\":\"n" + std::to_string(i) + "\"}";
    big += "}";
    const std::string text = R"({"a":{"x":1,"y":"why"},"a2":{"x":3,"y":"so"},"b":)" + big + R"(,"c":{"x":2,"y":"again"},"d":[1,2]})";
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_Parse(text.c_str()), cJSON_Delete);
    ASSERT_TRUE(plain);
    const ArenaTree shared = ArenaTree::parse(text.c_str(), text.size());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared.root()->child->next->child->string, shared.root()->child->child->string);  // "x" of "a2" is "a"'s
    const ArenaTree tree = ArenaTree::parse(text.c_str(), text.size(), 0, true);
    ASSERT_TRUE(tree);
    EXPECT_EQ(zex::test::flatten(tree.root()), zex::test::flatten(plain.get()));
    const cJSON *a = tree.root()->child, *a2 = a->next, *b = a2->next, *c = b->next, *d = c->next;
    EXPECT_NE(a2->child->string, a->child->string);
    EXPECT_EQ(a2->child->next->prev, a2->child);  // the members' links are cJSON's
    EXPECT_EQ(b->prev, a2);
    // Cleared byte for byte: "c" first, then "b" (whose next node is gone),
    // then "a2"; "a" and "d" read as before.
    const cJSON *plain_a = plain->child, *plain_d = plain_a->next->next->next->next;
    ArenaTree::poison_drops() = true;
    tree.drop_member(c);
    tree.drop_member(b);
    tree.drop_member(a2);
    EXPECT_EQ(zex::test::flatten(a), zex::test::flatten(plain_a));
    EXPECT_EQ(zex::test::flatten(d), zex::test::flatten(plain_d));
    EXPECT_STREQ(a->string, "a");
    EXPECT_STREQ(d->string, "d");
    // Given back as pages: those between the first and the last page of "b"'s
    // texts are gone.
    ArenaTree::poison_drops() = false;
    const ArenaTree paged = ArenaTree::parse(text.c_str(), text.size(), 0, true);
    const cJSON *pb = paged.root()->child->next->next;
    const char *from = pb->string, *to = pb->next->string;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const char *inner = reinterpret_cast<const char *>((reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1));
    ASSERT_GT(static_cast<size_t>(to - inner), 2 * page);
    paged.drop_member(pb);
    EXPECT_TRUE(residence(inner, static_cast<size_t>(to - inner) - page).none);
    EXPECT_EQ(zex::test::flatten(paged.root()->child), zex::test::flatten(plain->child));
}

// The elements of a list dropped run by run, in order, give back the pages
// their nodes fill between them once those make a batch, and nothing of the
// members around the list; the last element's nodes stay with the list.
TEST(ArenaParseTest, RunsOfElementsGiveBackTheirNodesInBatches) {
    std::string text = "{\"before\":{\"x\":1},\"list\":{";
    for (int i = 0; i < 4000; ++i) text += (i ? ",\"e" : "\"e") + std::to_string(i) + "\":{\"v\":" + std::to_string(i) + ",\"w\":true}";
    text += "},\"after\":{\"x\":2}}";
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_Parse(text.c_str()), cJSON_Delete);
    // Room for all the nodes beside the copy: one block.
    const ArenaTree tree = ArenaTree::parse(text.c_str(), text.size(), 8 * text.size());
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree.blocks(), 1u);
    const cJSON *list = tree.root()->child->next;
    std::vector<const cJSON *> elements;
    for (const cJSON *e = list->child; e; e = e->next) elements.push_back(e);
    ASSERT_EQ(elements.size(), 4000u);
    const size_t per = 3 * sizeof(cJSON);
    for (size_t i = 0; i < elements.size(); i += 8) {
        const size_t last = std::min(i + 7, elements.size() - 1);
        tree.drop(elements[i], elements[last]);
        // Nothing goes back before a batch is gathered.
        if (i == 0) {
            EXPECT_TRUE(residence(elements[0], 8 * per).all);
        }
    }
    const size_t span = reinterpret_cast<const char *>(elements.back()) - reinterpret_cast<const char *>(elements[0]);
    ASSERT_GT(span, 3 * 65536u);
    // The pages of all but the last batch are gone; the list's own node, the
    // last element and the members around it read as before.
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const char *inner = reinterpret_cast<const char *>((reinterpret_cast<uintptr_t>(elements[0]) + page - 1) & ~(page - 1));
    EXPECT_TRUE(residence(inner, span - 65536 - 2 * page).none);
    EXPECT_EQ(list->child, elements[0]);
    EXPECT_EQ(zex::test::flatten(elements.back()), zex::test::flatten(plain->child->next->child->prev));
    for (const char *key : {"before", "after"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(zex::test::flatten(cJSON_GetObjectItemCaseSensitive(tree.root(), key)),
                  zex::test::flatten(cJSON_GetObjectItemCaseSensitive(plain.get(), key)));
    }
}

// Random configuration-like trees, printed by cJSON (both layouts), then
// mutated byte-wise: every answer of the arena is cJSON's.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    cJSON *value(int depth) {
        switch (pick(depth > 4 ? 6 : 8)) {
        case 0: return cJSON_CreateNull();
        case 1: return cJSON_CreateBool(pick(2));
        case 2: return cJSON_CreateNumber(number());
        case 3:
        case 4:
        case 5: return cJSON_CreateString(text().c_str());
        case 6: {
            cJSON *a = cJSON_CreateArray();
            for (int i = pick(4); i > 0; --i) cJSON_AddItemToArray(a, value(depth + 1));
            return a;
        }
        default: {
            cJSON *o = cJSON_CreateObject();
            for (int i = pick(6); i > 0; --i) cJSON_AddItemToObject(o, text().c_str(), value(depth + 1));
            return o;
        }
        }
    }

    std::string mutate(std::string s) {
        static const char kBytes[] = "{}[]\":,\\ \t\n\x01\x1f-+.eE0123456789tfnul\x7f\x80\xff/bu";
        for (int m = 1 + pick(3); m > 0 && !s.empty(); --m) {
            const size_t at = pick(static_cast<int>(s.size()));
            switch (pick(6)) {
            case 0: s.erase(at, 1); break;
            case 1: s.insert(at, 1, kBytes[pick(sizeof kBytes - 1)]); break;
            case 2: s[at] = kBytes[pick(sizeof kBytes - 1)]; break;
            case 3: s.resize(at); break;
            case 4: s.insert(at, s.substr(at, pick(12))); break;
            default: s[at] = static_cast<char>(pick(256)); break;
            }
        }
        return s;
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

private:
    double number() {
        switch (pick(5)) {
        case 0: return pick(100);
        case 1: return -pick(5000);
        case 2: return static_cast<int>(rng_());
        case 3: return (pick(2000) - 1000) / 8.0;
        default: return static_cast<double>(rng_()) * 1e3;
        }
    }
    std::string text() {
        static const char *const kWords[] = {"name", "vlan", "gigabitethernet 1/0/", "10.0.0.", "a\"b", "c\\d",
                                             "tab\t", "nl\n", "/x/", "caf\xc3\xa9", "", "\x01", "k"};
        std::string s = kWords[pick(sizeof kWords / sizeof *kWords)];
        if (pick(2)) s += std::to_string(pick(500));
        return s;
    }
    std::mt19937 rng_;
};

TEST(ArenaParseTest, RandomTextsAndTheirMutations) {
    Generator gen(20261228);
    int same = 0, declined = 0, refused = 0;
    const ScanRestore restore;
    const bool can_wide = restore.was;
    for (int round = 0; round < 150; ++round) {
        zex::json::wide_scan() = can_wide && round % 3 != 0;
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> tree(cJSON_CreateObject(), cJSON_Delete);
        for (int i = 1 + gen.pick(8); i > 0; --i)
            cJSON_AddItemToObject(tree.get(), ("m" + std::to_string(i)).c_str(), gen.value(1));
        char *printed = round % 2 ? cJSON_Print(tree.get()) : cJSON_PrintUnformatted(tree.get());
        const std::string text = printed;
        free(printed);
        // Control bytes print as \u escapes, which are declined.
        const Diff whole = compare(text);
        if (text.find("\\u") == std::string::npos) EXPECT_EQ(whole, Diff::kSame) << text;
        else EXPECT_TRUE(whole == Diff::kSame || whole == Diff::kDeclined) << diff_name(whole) << text;
        for (int m = 0; m < 20; ++m) {
            const std::string mutated = gen.mutate(text);
            const Diff d = compare(mutated);
            ASSERT_TRUE(d == Diff::kSame || d == Diff::kDeclined || d == Diff::kDeclinedRefused)
                << diff_name(d) << "\n" << testing::PrintToString(mutated);
            same += d == Diff::kSame;
            declined += d == Diff::kDeclined;
            refused += d == Diff::kDeclinedRefused;
        }
    }
    // The run covers both sides: mutated texts that still parse, and ones
    // that do not.
    EXPECT_GT(same, 250);
    EXPECT_GT(refused, 1000);
    EXPECT_LT(declined, same);
}

}  // namespace
