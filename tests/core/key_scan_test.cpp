// The key scanner's numbers: within range they read as the C library's
// conversions read them (checked against sscanf itself); out of range they are
// refused, at every width, where the C library's behaviour is undefined.
#include <gtest/gtest.h>

#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/key_scan.hpp"

namespace {

using zex::core::KeyScan;

// Texts whose number fits every width: the scanner answers as sscanf.
const char *const kInRange[] = {"0",     "7",     "+7",      "-7",   "  12",  "\t\n\v\f\r12", "12abc", "12 34",
                                "0x10",  "007",   "-0",      "+0",   "255",   "-255",         "",      "   ",
                                "abc",   "-",     "+",       "+-1",  "- 1",   "1-",           "9x",    "00000000000000000000000000042"};

template <typename T>
void answers_as_sscanf(const char *fmt) {
    for (const char *t : kInRange) {
        SCOPED_TRACE(std::string(fmt) + " on '" + t + "'");
        T want{}, got{};
        int want_used = -1;
        const std::string with_n = std::string(fmt) + "%n";
        const int rc = sscanf(t, with_n.c_str(), &want, &want_used);
        KeyScan s(t);
        s.num(got);
        EXPECT_EQ(s.result(), rc);
        if (rc == 1) {
            EXPECT_EQ(got, want);
            EXPECT_EQ(s.used(), static_cast<size_t>(want_used));
        }
    }
}

TEST(KeyScan, NumbersInRangeReadAsSscanf) {
    answers_as_sscanf<int>("%d");
    answers_as_sscanf<int64_t>("%lld");
    answers_as_sscanf<uint32_t>("%u");
    answers_as_sscanf<uint16_t>("%hu");
    answers_as_sscanf<uint8_t>("%hhu");
}

// A width bounds the bytes a number takes, its sign among them, as "%<n>d"
// does: checked against sscanf on the same texts, with what is left read as
// the next number.
TEST(KeyScan, AWidthBoundsTheNumberAsSscanfDoes) {
    for (const char *t : {"2024-05-06", "12345", "-123", "+1", "  987", "7", "-", "x1", "1-2"})
        for (const size_t width : {1u, 2u, 4u}) {
            SCOPED_TRACE(std::string("width ") + std::to_string(width) + " on '" + t + "'");
            int want = 0, want_next = 0, got = 0, got_next = 0, want_used = -1;
            const std::string fmt = "%" + std::to_string(width) + "d%d%n";
            const int rc = sscanf(t, fmt.c_str(), &want, &want_next, &want_used);
            KeyScan s(t);
            s.num(got, width).num(got_next);
            EXPECT_EQ(s.result(), rc);
            if (rc >= 1) {
                EXPECT_EQ(got, want);
            }
            if (rc == 2) {
                EXPECT_EQ(got_next, want_next);
                EXPECT_EQ(s.used(), static_cast<size_t>(want_used));
            }
        }
}

// The edges of every width: the last value in range reads, the first beyond
// it is refused (nothing stored, the scan stopped there), and a minus sign on
// an unsigned width wraps.
struct Edge {
    const char *text;
    bool reads;
    long long value;
};

template <typename T>
void edges(std::initializer_list<Edge> cases) {
    for (const Edge &c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        T got = static_cast<T>(99);
        KeyScan s(c.text);
        s.num(got).lit(" tail");
        EXPECT_EQ(s.count(), c.reads ? 1 : 0);
        EXPECT_EQ(s.ok(), c.reads);
        if (c.reads) {
            EXPECT_EQ(static_cast<long long>(got), c.value);
            EXPECT_STREQ(s.rest(), "");
        } else {
            EXPECT_EQ(got, static_cast<T>(99)) << "a refused number is not stored";
        }
    }
}

TEST(KeyScan, OutOfRangeIsRefusedAtEveryWidth) {
    edges<int>({{"2147483647 tail", true, 2147483647LL},
                {"2147483648 tail", false, 0},
                {"-2147483648 tail", true, -2147483648LL},
                {"-2147483649 tail", false, 0},
                {"+2147483647 tail", true, 2147483647LL},
                {"99999999999999999999999 tail", false, 0},
                {"00000000002147483647 tail", true, 2147483647LL}});
    edges<int64_t>({{"9223372036854775807 tail", true, 9223372036854775807LL},
                    {"9223372036854775808 tail", false, 0},
                    {"-9223372036854775808 tail", true, -9223372036854775807LL - 1},
                    {"-9223372036854775809 tail", false, 0},
                    {"18446744073709551615 tail", false, 0},
                    {"184467440737095516150 tail", false, 0}});
    edges<uint32_t>({{"4294967295 tail", true, 4294967295LL},
                     {"4294967296 tail", false, 0},
                     {"-1 tail", true, 4294967295LL},
                     {"-4294967295 tail", true, 1},
                     {"-4294967296 tail", false, 0},
                     {"18446744073709551617 tail", false, 0}});
    edges<uint16_t>({{"65535 tail", true, 65535},
                     {"65536 tail", false, 0},
                     {"65537 tail", false, 0},
                     {"-1 tail", true, 65535},
                     {"-65535 tail", true, 1},
                     {"-65536 tail", false, 0}});
    edges<uint8_t>({{"255 tail", true, 255},
                    {"256 tail", false, 0},
                    {"300 tail", false, 0},
                    {"-1 tail", true, 255},
                    {"-255 tail", true, 1},
                    {"-256 tail", false, 0}});
}

// Composite keys against the formats they stand for: counts, and where the
// scan stopped, so that the trailing-text checks of callers hold.
TEST(KeyScan, CompositeKeysReadAsTheirFormats) {
    struct Case {
        const char *text;
        int count;
        int track, number;
        const char *vrf;
        bool in_range = true;
    };
    const Case cases[] = {
        {"track 3 vrrp 7 vrf red", 3, 3, 7, "red"},
        {"track 3 vrrp 7", 2, 3, 7, ""},
        {"track   3   vrrp 7 vrf   red extra", 3, 3, 7, "red"},
        {"track3 vrrp7 vrfred", 3, 3, 7, "red"},
        {"track 3 vrrp x vrf red", 1, 3, 0, ""},
        {"track 3 vrrq 7", 1, 3, 0, ""},
        {"trak 3", 0, 0, 0, ""},
        {" track 3", 0, 0, 0, ""},
        {"track 99999999999 vrrp 7", 0, 0, 0, "", false},
        {"track 3 vrrp 7 vrf abcdefghijklmnopqrstuvwxyz0123456789", 3, 3, 7, "abcdefghijklmnopqrstuvwxyz01234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int track = 0, number = 0, want_track = 0, want_number = 0;
        char vrf[32] = "", want_vrf[32] = "";
        KeyScan s(c.text);
        s.lit("track ").num(track).lit(" vrrp ").num(number).lit(" vrf ").word(vrf);
        EXPECT_EQ(s.count(), c.count);
        EXPECT_EQ(track, c.track);
        EXPECT_EQ(number, c.number);
        EXPECT_STREQ(vrf, c.vrf);
        // Where every number is in range, sscanf agrees.
        if (c.in_range) {
            EXPECT_EQ(sscanf(c.text, "track %d vrrp %d vrf %31s", &want_track, &want_number, want_vrf), s.result());
            EXPECT_EQ(want_track, track);
            EXPECT_EQ(want_number, number);
            EXPECT_STREQ(want_vrf, vrf);
        }
    }
}

// Trailing text is the caller's: rest() and at_end() after the pieces, and a
// word longer than its width leaves its remainder to the next piece.
TEST(KeyScan, TrailingTextIsLeftToTheCaller) {
    struct Case {
        const char *text;
        bool whole;
        const char *rest;
    };
    const Case cases[] = {{"rule 5", true, ""},    {"rule 5 ", false, " "}, {"rule 5x", false, "x"},
                          {"rule 5 6", false, " 6"}, {"rule +5", true, ""}, {"rule\t5", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int n = 0;
        KeyScan s(c.text);
        s.lit("rule ").num(n);
        EXPECT_EQ(n, 5);
        EXPECT_EQ(s.at_end(), c.whole);
        EXPECT_STREQ(s.rest(), c.rest);
    }
    char word[4] = "";
    int n = 0;
    KeyScan s("abcdef 5");
    EXPECT_EQ(s.word(word).num(n).count(), 1) << "the rest of a long word is no number";
    EXPECT_STREQ(word, "abc");
    EXPECT_STREQ(s.rest(), "def 5");
    char small[4] = "";
    EXPECT_EQ(KeyScan("abcdefgh").word(small, 10).count(), 1) << "a width past the buffer is held to it";
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(KeyScan("abcdefgh").word(word, 2).rest(), std::string("cdefgh"));
    int whole = 0;
    EXPECT_TRUE(zex::core::whole_int(" 42", whole));
    EXPECT_EQ(whole, 42);
    EXPECT_FALSE(zex::core::whole_int("42 ", whole));
    EXPECT_FALSE(zex::core::whole_int("", whole));
    EXPECT_FALSE(zex::core::whole_int("4294967296", whole));
    EXPECT_FALSE(zex::core::whole_int(nullptr, whole));
}

TEST(KeyScan, SkippedPiecesStoreNothingAndHaveNoRange) {
    int n = 0;
    KeyScan s("ips 99999999999999 7");
    s.skip_word().skip_num().num(n);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(KeyScan("ips").skip_word().num(n).result(), -1) << "the text ended before the first stored piece";
    EXPECT_EQ(KeyScan("ips x").skip_word().skip_num().num(n).result(), 0);
}

// Numbers in base 16, 8 or 0 read as strtoul and strtol read them: the same
// value and the same end on one table of texts, prefixes, signs, digits of
// the wrong base and values past 32 bits among them.
const char *const kInBases[] = {"0",          "10",         "0x10",      "0X1f",        "0xg",        "x10",         "0x",
                                "-0x10",      "+0x7F",      "017",       "08",          "09x",        "  0x2a rest", "\t-1",
                                "ff",         "FFFF",       "abc",       "z",           "",           "-",           "+ 1",
                                "4294967295", "4294967296", "0xffffffff", "0x100000000", "-4294967295", "-4294967296",
                                "0000000000000000000000000000000000037777777777", "99999999999999999999999999"};

TEST(KeyScan, NumbersInOtherBasesReadAsStrtoul) {
    for (const unsigned base : {0u, 8u, 16u}) {
        for (const char *t : kInBases) {
            SCOPED_TRACE(std::to_string(base) + " on '" + t + "'");
            EXPECT_EQ(zex::scan::leading_unsigned(t, base), static_cast<uint32_t>(strtoul(t, nullptr, static_cast<int>(base))));
            // Where the value fits an int, the scanner's number stops where strtol does.
            char *end = nullptr;
            const long want = strtol(t, &end, static_cast<int>(base));
            int got = 0;
            KeyScan s(t);
            s.num(got, std::numeric_limits<size_t>::max(), base);
            if (end == t) {
                EXPECT_FALSE(s.ok());
            } else if (!s.out_of_range()) {
                ASSERT_TRUE(s.ok());
                EXPECT_EQ(got, want);
                EXPECT_EQ(s.rest(), end);
            } else {
                EXPECT_TRUE(want == LONG_MAX || want == LONG_MIN) << want;
            }
        }
    }
    EXPECT_EQ(zex::scan::leading_unsigned(nullptr, 0), 0u);
}

}  // namespace
