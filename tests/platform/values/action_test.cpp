/*
 * Checks that an integer action survives the way from value and mode to text and back, and that
 * refused texts change nothing. The sign carries the mode: a leading plus means add, while a bare
 * or negative number means set. Records are compared byte for byte, so init and parse must build
 * the same bytes for the same action.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zexconfig_action.h"

namespace {

std::string text_of(const ZEXconfig_action_int_t &a) {
    char buf[32];
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(0, ZEXconfig_action_int_stringize(&a, buf, sizeof buf));
    return buf;
}

TEST(IntegerAction, TextRoundTrips) {
    struct Case {
        int64_t value;
        int mode;
        const char *text;
    } cases[] = {{100, ZEXconfig_action_int_set, "100"},
                 {-5, ZEXconfig_action_int_set, "-5"},
                 {0, ZEXconfig_action_int_set, "0"},
                 {10, ZEXconfig_action_int_add, "+10"},
                 {4294967295LL, ZEXconfig_action_int_set, "4294967295"}};
    for (const Case &c : cases) {
        ZEXconfig_action_int_t a{}, back{};
        ASSERT_EQ(0, ZEXconfig_action_int_init(&a, c.value, c.mode));
        EXPECT_EQ(text_of(a), c.text);
        ASSERT_EQ(0, ZEXconfig_action_int_parse(&back, c.text)) << c.text;
        EXPECT_EQ(0, memcmp(&a, &back, sizeof a)) << c.text;
    }
    // The unset action has no text.
    ZEXconfig_action_int_t unset{};
    ASSERT_EQ(0, ZEXconfig_action_int_init(&unset, ZEXCONFIG_ACTION_INT_UNSET, 0));
    EXPECT_EQ(text_of(unset), "");
}

TEST(IntegerAction, RefusesBadTextsModesAndShortBuffers) {
    ZEXconfig_action_int_t a{}, before{};
    ASSERT_EQ(0, ZEXconfig_action_int_init(&a, 7, 0));
    before = a;
    // A plus must be followed by a digit, and the 20-digit number is beyond int64_t.
    for (const char *bad : {"", "+", "+-5", "5x", " 5", "99999999999999999999", "--5"})
        EXPECT_EQ(-1, ZEXconfig_action_int_parse(&a, bad)) << bad;
    EXPECT_EQ(0, memcmp(&a, &before, sizeof a));
    EXPECT_EQ(-1, ZEXconfig_action_int_init(&a, 1, 2));
    char small[3] = "xx";
    // "12345" needs six bytes, twice what small has.
    ASSERT_EQ(0, ZEXconfig_action_int_init(&a, 12345, 0));
    EXPECT_EQ(-1, ZEXconfig_action_int_stringize(&a, small, sizeof small));
    EXPECT_STREQ(small, "");
}

}  // namespace
