// The parse of an interface name that keeps the last success answers as the
// platform's parse (code, descriptor and log line) for names that the kept
// one is told from by length, by their last byte, by one byte anywhere else
// (inside a word of four bytes or the bytes after the last whole word), for
// names rewritten in place in one buffer, names at the length limit, the
// words and abbreviations of every kind the parser knows, and refused names.
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/kept_parse.hpp"

namespace {

class IfaceNameKeptParseTest : public zex::test::BlockTest {
protected:
    // One name through both parses, quiet or logged: the same answers.
    void same_as_platform(const char *name, bool quiet) {
        ++(zex::test::expect_kept_parse_as_platform(name, quiet) == 0 ? parsed_ : refused_);
    }
    int parsed_ = 0, refused_ = 0;
};

TEST_F(IfaceNameKeptParseTest, AnswersAsThePlatformParse) {
    std::vector<std::string> names{
        // Told apart by the last byte, by the first, inside the first word,
        // in the bytes after the last whole word; by length only.
        "gre 1", "gre 2", "vti 2", "gre 2", "gre 12", "gre 22", "gre 21", "gre 1.100", "gre 1.200", "gre 2.100",
        "gre 1.101", "gre 1.100", "gre 10.10", "gre 1.1000", "gre 1.100",
        // Refused between kept ones, and refused names alike in all but one byte.
        "gre 501", "gre 1.100", "gre 0", "gre 01", "gre 1 ", " gre 1", "gre", "", "gre 1.4095", "gre 1.4094", "gre 1.4094",
        "gigabitethernet 1/0/1", "gigabitethernet 1/0/2", "gigabitethernet 1/0/1.4094.4094",
        "gigabitethernet 1/0/1.4094.4093", "pw 10.0.0.1 4294967295", "pw 10.0.0.1 4294967296", "pw 10.0.0.2 4294967295",
    };
    // Names at the length limit: the longest that parses and ones too long.
    const std::string longest = "twentyfivegigabitethernet 1/15/64.4094.4094";
    names.push_back(longest);
    names.push_back(longest);
    names.push_back(longest + std::string(47 - longest.size(), '0'));
    names.push_back(std::string(47, 'g'));
    names.push_back(std::string(48, 'g'));
    names.push_back(longest);
    names.push_back(std::string(200, 'x'));
    // The word and the abbreviation of every kind, with a number each takes.
    for (uint32_t k = 0; k < ZEXconfig_iface_kind_count; ++k)
        for (const int form : {0, 1}) {
            const char *word = ZEXconfig_iface_stringize_type(k, form);
            if (!word || !*word) continue;
            for (const char *tail : {" 1", " 1/0/1", " 1/0", " 1.2.3.4 5"}) {
                names.push_back(std::string(word) + tail);
                names.push_back(std::string(word) + tail);
            }
        }
    for (const bool quiet : {true, false})
        for (const std::string &n : names) same_as_platform(n.c_str(), quiet);
    // The table holds both answers, many times.
    EXPECT_GT(parsed_, 100);
    EXPECT_GT(refused_, 100);
}

// One buffer, rewritten in place between the calls, as a caller that prints
// each name into the same place: the answer is that of the text it holds.
TEST_F(IfaceNameKeptParseTest, BufferRewrittenInPlace) {
    char buf[64];
    for (const char *n : {"gre 5", "gre 6", "gre 6", "gre 5", "vti 5", "gre 5.100", "gre 5.101", "gre 5.1o1", "gre 5.101"}) {
        strcpy(buf, n);
        same_as_platform(buf, true);
        same_as_platform(buf, false);
    }
    // The kept name's bytes changed behind it, its length kept.
    strcpy(buf, "gre 7");
    same_as_platform(buf, true);
    buf[0] = 'v';
    buf[1] = 't';
    buf[2] = 'i';
    same_as_platform(buf, true);
    buf[4] = '8';
    same_as_platform(buf, true);
    EXPECT_EQ(refused_, 2);  // "gre 5.1o1", quiet and logged
}

}  // namespace
