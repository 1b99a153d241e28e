// BGP values of route-map rules: text forms (valid, invalid, edge) of every
// set and match type, the match types' validity and their JSON forms.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bgp_detail.hpp"
#include "cjson_ext.h"
#include "fixture/text.hpp"
#include "zexconfig_bgp.h"

namespace {

// The text functions of one value type behind untyped pointers, so that a single loop can test
// every type. The loop allocates the record itself and needs size for that. init cannot fail,
// while parse and print return 0 or -1.
struct Ops {
    const char *name;
    size_t size;
    void (*init)(void *);
    int (*parse)(const char *, void *);
    int (*print)(const void *, char *, size_t);
};
const Ops kAsPath{"as-path", sizeof(ZEXconfig_bgp_as_path_t), ZEXconfig_init_bgp_as_path, ZEXconfig_bgp_as_path_parse,
                  ZEXconfig_bgp_as_path_stringize};
const Ops kCommunity{"community", sizeof(ZEXconfig_bgp_community_t), ZEXconfig_init_bgp_community, ZEXconfig_bgp_community_parse,
                     ZEXconfig_bgp_community_stringize};
const Ops kExtcommunity{"extcommunity", sizeof(ZEXconfig_bgp_extcommunity_t), ZEXconfig_init_bgp_extcommunity,
                        ZEXconfig_bgp_extcommunity_parse, ZEXconfig_bgp_extcommunity_stringize};
const Ops kMatchAsPath{"match as-path", sizeof(ZEXconfig_match_bgp_as_path_t), ZEXconfig_init_match_bgp_as_path,
                       ZEXconfig_match_bgp_as_path_parse, ZEXconfig_match_bgp_as_path_stringize};
const Ops kMatchCommunity{"match community", sizeof(ZEXconfig_match_bgp_community_t), ZEXconfig_init_match_bgp_community,
                          ZEXconfig_match_bgp_community_parse, ZEXconfig_match_bgp_community_stringize};
const Ops kMatchExtcommunity{"match extcommunity", sizeof(ZEXconfig_match_bgp_extcommunity_t),
                             ZEXconfig_init_match_bgp_extcommunity, ZEXconfig_match_bgp_extcommunity_parse,
                             ZEXconfig_match_bgp_extcommunity_stringize};
const Ops kMatchInt{"match int", sizeof(ZEXconfig_match_int_t), ZEXconfig_init_match_int, ZEXconfig_match_int_parse,
                    ZEXconfig_match_int_stringize};

// Joins n copies of word with single spaces, the separator that the lists accept. It builds lists
// that just reach a limit, such as 10 AS numbers, and lists one item over it.
std::string repeat(const std::string &word, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += word;
    }
    return s;
}

struct Case {
    const Ops *ops;
    // A std::string and not a pointer, since some rows build their text at run time.
    std::string text;
    const char *printed;  // null: refused; "=": printed as given
};

// Each value is parsed into a record at an odd offset (as rules hold them),
// printed, and parsed back to the same bytes; a refused text leaves the
// record as it was.
TEST(BgpValues, TextsOfEveryType) {
    // Many rows pair a limit with the first value beyond it. AS numbers run from 1 to 4294967295
    // and both halves of a community from 0 to 65535. 0:0 is the number behind the word internet
    // and prints as that word, so its rows need an expected text of their own. Where a type takes
    // a match, the first word selects plain, which is checked like the value itself, or regex,
    // which takes free text up to the field's size.
    const std::vector<Case> cases = {
        {&kAsPath, "100", "="},
        {&kAsPath, "100 200 4294967295", "="},
        {&kAsPath, repeat("65000", 10), "="},
        {&kAsPath, repeat("65000", 11), nullptr},  // at most 10
        {&kAsPath, "0", nullptr},
        {&kAsPath, "4294967296", nullptr},
        {&kAsPath, "100  200", nullptr},
        {&kAsPath, " 100", nullptr},
        {&kAsPath, "100 ", nullptr},
        {&kAsPath, "0100", nullptr},
        {&kAsPath, "-1", nullptr},
        {&kAsPath, "1.5", nullptr},
        {&kAsPath, "", nullptr},
        {&kCommunity, "65000:100", "="},
        {&kCommunity, "0:0 65535:65535", "internet 65535:65535"},
        {&kCommunity, "no-export no-advertise local-AS internet", "="},
        {&kCommunity, repeat("1:1", 64), "="},
        {&kCommunity, repeat("1:1", 65), nullptr},
        {&kCommunity, "65536:1", nullptr},
        {&kCommunity, "1:65536", nullptr},
        {&kCommunity, "1", nullptr},
        {&kCommunity, "1:", nullptr},
        {&kCommunity, "no-Export", nullptr},
        {&kCommunity, "", nullptr},
        {&kExtcommunity, "rt 65000:1", "="},
        {&kExtcommunity, "rt 65000:1 soo 10.0.0.1:7 rt 4200000000:5", "="},
        {&kExtcommunity, repeat("rt 1:1", 64), "="},
        {&kExtcommunity, repeat("rt 1:1", 65), nullptr},
        {&kExtcommunity, "rt", nullptr},
        {&kExtcommunity, "65000:1", nullptr},
        {&kExtcommunity, "xx 65000:1", nullptr},
        {&kExtcommunity, "rt 0:1", nullptr},  // AS 0 is no administrator
        {&kExtcommunity, "rt 10.0.0.1:65536", nullptr},
        {&kMatchAsPath, "regex ^65000_", "="},
        {&kMatchAsPath, "regex (_100_|_200_) .*", "="},
        {&kMatchAsPath, "plain 100 200", "="},
        {&kMatchAsPath, "plain 100  200", nullptr},
        {&kMatchAsPath, "plain ^100", nullptr},
        {&kMatchAsPath, zex::test::cat("regex ", std::string(255, 'a')), "="},  // 510 hexadecimal digits fill the field
        {&kMatchAsPath, zex::test::cat("regex ", std::string(256, 'a')), nullptr},
        {&kMatchAsPath, "regex ", nullptr},
        {&kMatchAsPath, "regexp ^1", nullptr},
        {&kMatchAsPath, "^1", nullptr},
        {&kMatchCommunity, "plain 1:1 no-export", "="},
        {&kMatchCommunity, "plain 0:0", "plain internet"},
        {&kMatchCommunity, "regex ^65000:.*", "="},
        {&kMatchCommunity, "plain 1:70000", nullptr},
        {&kMatchCommunity, zex::test::cat("plain ", repeat("65535:65535", 43)), nullptr},  // 515 characters do not fit
        {&kMatchExtcommunity, "plain rt 1:1 soo 2:2", "="},
        {&kMatchExtcommunity, "regex ^rt 1:.*", "="},
        {&kMatchExtcommunity, zex::test::cat("regex ", std::string(449, 'x')), "="},
        {&kMatchExtcommunity, zex::test::cat("regex ", std::string(450, 'x')), nullptr},
        {&kMatchExtcommunity, "plain rt", nullptr},
        {&kMatchInt, "plain 100", "="},
        {&kMatchInt, "plain -7", "="},
        {&kMatchInt, "plain 0", "="},
        {&kMatchInt, "plain 9007199254740992", "="},
        {&kMatchInt, "plain 9007199254740993", "="},  // saved as its digits
        {&kMatchInt, "plain 9223372036854775807", "="},
        {&kMatchInt, "plain -9223372036854775808", "="},
        {&kMatchInt, "plain 9223372036854775808", nullptr},  // beyond the field
        {&kMatchInt, "plain -9223372036854775809", nullptr},
        {&kMatchInt, "plain +5", nullptr},
        {&kMatchInt, "plain \t5", nullptr},
        {&kMatchInt, "plain -", nullptr},
        {&kMatchInt, "plain 5x", nullptr},
        {&kMatchInt, "plain ", nullptr},
        {&kMatchInt, "regex ^1[0-9]$", "="},
        {&kMatchInt, "5", nullptr},
    };
    for (const Case &c : cases) {
        // Names the row in any failure reported until the end of this iteration.
        SCOPED_TRACE(zex::test::cat(c.ops->name, " '", c.text, "'"));
        // The spare byte in front moves the record to an odd address. It takes part in the
        // comparisons too, so a write just before the record would show.
        std::vector<unsigned char> rec(c.ops->size + 1, 0xA5), before;
        void *v = rec.data() + 1;
        c.ops->init(v);
        // Taken after init, so a refused text must leave exactly the unset value.
        before = rec;
        const int rc = c.ops->parse(c.text.c_str(), v);
        if (!c.printed) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(rec, before);
            continue;
        }
        ASSERT_EQ(rc, 0);
        std::vector<char> buf(2048);
        ASSERT_EQ(c.ops->print(v, buf.data(), buf.size()), 0);
        // Not always the input: "0:0 65535:65535" must print as "internet 65535:65535".
        const std::string want = strcmp(c.printed, "=") == 0 ? c.text : std::string(c.printed);
        EXPECT_EQ(std::string(buf.data()), want);
        // The second record gets the same fill and init as the first, so any difference in the
        // comparison comes from parsing the printed text.
        std::vector<unsigned char> again(c.ops->size + 1, 0xA5);
        c.ops->init(again.data() + 1);
        ASSERT_EQ(c.ops->parse(buf.data(), again.data() + 1), 0);
        EXPECT_EQ(again, rec);
        // A buffer one byte short refuses and leaves the empty text.
        std::vector<char> small(want.size());
        // Reading small[0] needs at least one byte. "100", for example, gets 3 bytes where 4 are
        // needed with the terminator.
        if (!small.empty()) {
            EXPECT_EQ(c.ops->print(v, small.data(), small.size()), -1);
            EXPECT_EQ(small[0], 0);
        }
    }
}

// An unset value is no error for print, which returns 0 and the empty text. For matches, only the
// validity check tells that there is nothing to compare with.
TEST(BgpValues, UnsetValuesPrintEmptyAndMatchesAreInvalid) {
    for (const Ops *o : {&kAsPath, &kCommunity, &kExtcommunity, &kMatchAsPath, &kMatchCommunity, &kMatchExtcommunity, &kMatchInt}) {
        // The fill is not zero, so init has to write whatever print relies on.
        std::vector<unsigned char> rec(o->size, 0xA5);
        o->init(rec.data());
        char buf[8] = "x";
        EXPECT_EQ(o->print(rec.data(), buf, sizeof buf), 0) << o->name;
        EXPECT_STREQ(buf, "") << o->name;
    }
    ZEXconfig_match_bgp_as_path_t path;
    ZEXconfig_init_match_bgp_as_path(&path);
    EXPECT_EQ(ZEXconfig_match_bgp_as_path_is_valid(&path), 0);
    ZEXconfig_match_int_t n;
    ZEXconfig_init_match_int(&n);
    EXPECT_EQ(ZEXconfig_match_int_is_valid(&n), 0);
}

// The match types the checks rely on: as-path regex 5, the others' regex 1.
TEST(BgpValues, MatchTypesAndValidity) {
    // Not initialised first: a successful parse has to set all that the checks below read.
    ZEXconfig_match_bgp_as_path_t p;
    ASSERT_EQ(ZEXconfig_match_bgp_as_path_parse("regex ^1_", &p), 0);
    EXPECT_EQ(p.type, 5u);
    // ^ is 5e, 1 is 31 and _ is 5f.
    EXPECT_STREQ(p.data, "5e315f");  // the expression's bytes in hexadecimal digits
    EXPECT_EQ(ZEXconfig_match_bgp_as_path_is_valid(&p), 1);
    ASSERT_EQ(ZEXconfig_match_bgp_as_path_parse("plain 1", &p), 0);
    // The same number differs in meaning between the types: 1 is plain for an AS path but regex
    // for a community, where plain is 2. A type number must not be carried from one match type to
    // another.
    EXPECT_EQ(p.type, 1u);
    ZEXconfig_match_bgp_community_t c;
    ASSERT_EQ(ZEXconfig_match_bgp_community_parse("regex 1", &c), 0);
    EXPECT_EQ(c.type, 1u);
    ASSERT_EQ(ZEXconfig_match_bgp_community_parse("plain 1:1", &c), 0);
    EXPECT_EQ(c.type, 2u);
    ZEXconfig_match_int_t n;
    ASSERT_EQ(ZEXconfig_match_int_parse("plain 42", &n), 0);
    EXPECT_EQ(n.type, 2u);
    EXPECT_EQ(ZEXconfig_match_int_is_valid(&n), 1);

    // Damaged values: unknown types, data without a terminator, an empty text.
    const struct {
        uint32_t type;
        char fill;
    } bad[] = {{3, 'a'}, {5, 'a'}, {1, 0}, {7, 0}};
    // Type 3 and type 7 are unknown. Type 5 is the regex type, but its data is all 'a' and never
    // ends. Type 1 is plain, but its text is empty.
    for (const auto &b : bad) {
        ZEXconfig_match_bgp_as_path_t v;
        v.type = b.type;
        // Fills the whole array, so with 'a' there is no zero byte for a reader to stop at.
        memset(v.data, b.fill, sizeof v.data);
        EXPECT_EQ(ZEXconfig_match_bgp_as_path_is_valid(&v), 0) << b.type;
        char buf[600];
        // Damaged data is an error here, in contrast to the unset value, which prints as the empty
        // text with 0.
        EXPECT_EQ(ZEXconfig_match_bgp_as_path_stringize(&v, buf, sizeof buf), -1) << b.type;
    }
    ZEXconfig_match_int_t bad_int{};
    bad_int.type = 9;
    EXPECT_EQ(ZEXconfig_match_int_is_valid(&bad_int), 0);
    // A regex whose digits are not hexadecimal does not print.
    ZEXconfig_match_bgp_community_t odd{};
    odd.type = ZEXconfig_match_regex;
    // Copies no terminator; the zeros from the {} above end the text. The digits are therefore the
    // one thing wrong with this value.
    memcpy(odd.data, "zz", 2);
    char buf[32];
    EXPECT_EQ(ZEXconfig_match_bgp_community_stringize(&odd, buf, sizeof buf), -1);
}

using JsonPtr = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// The JSON functions of one match type, again behind untyped pointers for a shared loop. ser adds
// the value to an object under the given name, while de reads the value's own item, so the loop
// has to fetch the member before it can compare.
struct JsonOps {
    const char *name;
    size_t size;
    void (*init)(void *);
    int (*ser)(cJSON *, const char *, const void *);
    int (*de)(const cJSON *, void *);
};
const JsonOps kJsonAsPath{"as-path", sizeof(ZEXconfig_match_bgp_as_path_t), ZEXconfig_init_match_bgp_as_path,
                          ZEXconfig_match_bgp_as_path_serialize, ZEXconfig_match_bgp_as_path_deserialize};
const JsonOps kJsonCommunity{"community", sizeof(ZEXconfig_match_bgp_community_t), ZEXconfig_init_match_bgp_community,
                             ZEXconfig_match_bgp_community_serialize, ZEXconfig_match_bgp_community_deserialize};
const JsonOps kJsonExtcommunity{"extcommunity", sizeof(ZEXconfig_match_bgp_extcommunity_t), ZEXconfig_init_match_bgp_extcommunity,
                                ZEXconfig_match_bgp_extcommunity_serialize, ZEXconfig_match_bgp_extcommunity_deserialize};
const JsonOps kJsonInt{"int", sizeof(ZEXconfig_match_int_t), ZEXconfig_init_match_int, ZEXconfig_match_int_serialize,
                       ZEXconfig_match_int_deserialize};

TEST(BgpValues, MatchJsonForms) {
    // Each type names its text member differently: as-path, community, extcommunity or value. A
    // numeric match takes a JSON number when plain but a string when regex, so the type decides
    // which kind of value is accepted. An unknown type, a missing member and an extra member are
    // refused as well.
    const struct {
        const JsonOps *ops;
        const char *json;
        const char *saved;  // null: refused; "=": saved as given
    } cases[] = {
        {&kJsonAsPath, R"({"type":"regex","as-path":"^1_"})", "="},
        {&kJsonAsPath, R"({"as-path":"^1_"})", R"({"type":"regex","as-path":"^1_"})"},  // the upgraded form
        {&kJsonAsPath, R"({"type":"plain","as-path":"100 200"})", "="},
        {&kJsonAsPath, R"({"type":"plain","as-path":"100 x"})", nullptr},
        {&kJsonAsPath, R"({"type":"any","as-path":"1"})", nullptr},
        {&kJsonAsPath, R"({"type":"regex"})", nullptr},
        {&kJsonAsPath, R"({"type":"regex","as-path":"1","extra":1})", nullptr},
        {&kJsonAsPath, R"("^1_")", nullptr},
        {&kJsonCommunity, R"({"type":"plain","community":"1:1"})", "="},
        {&kJsonCommunity, R"({"type":"regex","community":"^1:"})", "="},
        {&kJsonCommunity, R"({"community":"1:1"})", nullptr},  // only AS paths may leave the type out
        {&kJsonCommunity, R"({"type":"plain","community":7})", nullptr},
        {&kJsonExtcommunity, R"({"type":"plain","extcommunity":"rt 1:1"})", "="},
        {&kJsonExtcommunity, R"({"type":"plain","extcommunity":"1:1"})", nullptr},
        {&kJsonInt, R"({"type":"plain","value":200})", "="},
        {&kJsonInt, R"({"type":"plain","value":-7})", "="},
        {&kJsonInt, R"({"type":"plain","value":1.5})", nullptr},
        {&kJsonInt, R"({"type":"plain","value":"200"})", nullptr},
        {&kJsonInt, R"({"type":"plain","value":1e300})", nullptr},
        {&kJsonInt, R"({"type":"regex","value":"^2"})", "="},
        {&kJsonInt, R"({"type":"regex","value":2})", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(zex::test::cat(c.ops->name, " ", c.json));
        JsonPtr in(cJSON_Parse(c.json), &cJSON_Delete);
        // Stops on a row with broken JSON, which would otherwise pass for a refused value.
        ASSERT_NE(in, nullptr);
        // One byte longer than the record, which again sits at an odd offset.
        std::vector<unsigned char> rec(c.ops->size + 1, 0), before;
        c.ops->init(rec.data() + 1);
        before = rec;
        const int rc = c.ops->de(in.get(), rec.data() + 1);
        if (!c.saved) {
            EXPECT_EQ(rc, -1);
            // A value may be refused after its type was already read, and even then no byte of the
            // record may have changed.
            EXPECT_EQ(rec, before);
            continue;
        }
        ASSERT_EQ(rc, 0);
        JsonPtr out(cJSON_CreateObject(), &cJSON_Delete);
        ASSERT_EQ(c.ops->ser(out.get(), "m", rec.data() + 1), 0);
        // The unformatted print has no spaces and keeps the order of the members, so the rows must
        // be written just as compactly, with type first.
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(out.get(), "m"));
        const std::string saved = t;
        // cJSON allocates the printed text and the caller has to free it, hence the copy into
        // saved.
        free(t);
        EXPECT_EQ(saved, strcmp(c.saved, "=") == 0 ? std::string(c.json) : std::string(c.saved));
    }
    // null is the unset value both ways.
    JsonPtr null(cJSON_CreateNull(), &cJSON_Delete);
    ZEXconfig_match_int_t n;
    // Starts from a valid value, so that null can be seen to clear it.
    ASSERT_EQ(ZEXconfig_match_int_parse("plain 3", &n), 0);
    ASSERT_EQ(ZEXconfig_match_int_deserialize(null.get(), &n), 0);
    EXPECT_EQ(ZEXconfig_match_int_is_valid(&n), 0);
}

// A numeric match holds a signed 64-bit integer and is saved digit for
// digit: as a number while cJSON prints every digit of it, beyond that as its
// digits. What the field cannot hold is refused with the reason.
TEST(BgpValues, NumericMatchesAreSavedExactlyAndRefusedBeyondTheirField) {
    // The rows surround two limits. Above 9007199254740992 (2 to the 53rd) a double no longer
    // holds every integer, and the field itself ends at 9223372036854775807 and
    // -9223372036854775808. 1e19 is an integer, so its reason is the range and not the form.
    const struct {
        const char *value;  // as the file writes it
        const char *saved;  // null: refused; "=": saved as given
        const char *why;
    } cases[] = {
        {"999999999999999", "=", ""},   // the longest that cJSON prints as its digits
        {"1000000000000000", "=", ""},
        {"8000000000000001", "=", ""},  // was 8e+15
        {"9007199254740991", "=", ""},  // was 9.00719925474099e+15
        {"9007199254740993", "=", ""},  // no double holds it
        {"-9007199254740993", "=", ""},
        {"9223372036854775807", "=", ""},
        {"-9223372036854775808", "=", ""},
        {"9223372036854775808", nullptr, "a numeric match value is out of range (a signed 64-bit integer)"},
        {"-9223372036854775809", nullptr, "a numeric match value is out of range (a signed 64-bit integer)"},
        {"1e19", nullptr, "a numeric match value is out of range (a signed 64-bit integer)"},
        {"2.5", nullptr, "a numeric match value is not an integer"},
        {"\"7\"", nullptr, "a numeric match value is not a number"},
    };
    for (const auto &c : cases) {
        // The number is pasted in as text, since going through a C++ double could already change
        // its digits.
        const std::string json = std::string(R"({"type":"plain","value":)") + c.value + "}";
        SCOPED_TRACE(json);
        // The digits have to survive this step as well: as a double, 9007199254740993 would turn
        // into 9007199254740992.
        JsonPtr in(cJSON_ParseWhole(json.c_str(), json.size(), nullptr, 0), &cJSON_Delete);
        ASSERT_NE(in, nullptr);
        ZEXconfig_match_int_t n;
        ZEXconfig_init_match_int(&n);
        // Starts empty because accepted rows expect no reason at all.
        const char *why = "";
        // This variant also reports why a value was refused, which the plain C function has no
        // argument for.
        const int rc = zex::match_int_deserialize(in.get(), &n, &why);
        EXPECT_STREQ(why, c.why);
        if (!c.saved) {
            EXPECT_EQ(rc, -1);
            continue;
        }
        ASSERT_EQ(rc, 0);
        // Ample room: "plain -9223372036854775808" is 26 characters.
        char text[64];
        ASSERT_EQ(ZEXconfig_match_int_stringize(&n, text, sizeof text), 0);
        // The printed text comes from the stored integer, so this checks the field before saving
        // is tested.
        EXPECT_EQ(std::string(text), std::string("plain ") + c.value);
        JsonPtr out(cJSON_CreateObject(), &cJSON_Delete);
        ASSERT_EQ(ZEXconfig_match_int_serialize(out.get(), "m", &n), 0);
        // Frees the printed text when the iteration ends.
        std::unique_ptr<char, decltype(&free)> t(cJSON_PrintUnformatted(cJSON_GetObjectItem(out.get(), "m")), &free);
        // The saved value must still be a JSON number: the same digits in quotes would not equal
        // the input.
        EXPECT_EQ(std::string(t.get()), json);
    }
}

}  // namespace
