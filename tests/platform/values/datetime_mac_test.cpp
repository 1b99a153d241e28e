// Date and time values and MAC addresses with masks: their text forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zexconfig_datetime.h"
#include "zexconfig_mac_wildcard.h"

namespace {

// A text is parsed into an unset value and, if accepted, written back. The output shows what the
// parser filled in: "9:5:0" becomes "09:05:00", and "2026-4-1" gains a midnight and becomes
// "2026-04-01 00:00:00", while a time alone stays without a date.
TEST(DateTimeValue, TextsReadAndWrittenBack) {
    // An accepted text has rc 0 and an output, a refused one has -1 and null; the loop picks its
    // checks by whether out is null. The years run from 1900 to 9999, with 1899 and a five-digit
    // year refused.
    struct Case {
        const char *in;
        int rc;
        const char *out;
    } cases[] = {
        {"2024-02-29 23:59:59", 0, "2024-02-29 23:59:59"},
        {"2024-06-01", 0, "2024-06-01 00:00:00"},
        {"09:05:00", 0, "09:05:00"},
        {"9:5:0", 0, "09:05:00"},
        {"2026-4-1", 0, "2026-04-01 00:00:00"},
        {"24:00:00", -1, nullptr},
        {"2024-13-01 00:00:00", -1, nullptr},
        {"2024-01-01 00:00", -1, nullptr},
        {"09:05:00 ", -1, nullptr},
        {"", -1, nullptr},
        // Leap years: every fourth, but not a century unless it divides by 400.
        {"2000-02-29", 0, "2000-02-29 00:00:00"},
        {"2400-02-29", 0, "2400-02-29 00:00:00"},
        {"2100-02-29", -1, nullptr},
        {"1900-02-29", -1, nullptr},
        {"2025-02-29", -1, nullptr},
        {"2023-02-29 00:00:00", -1, nullptr},
        {"2024-02-30", -1, nullptr},
        {"2026-02-31", -1, nullptr},
        {"2026-02-28 23:59:59", 0, "2026-02-28 23:59:59"},
        // Month ends.
        {"2026-01-31", 0, "2026-01-31 00:00:00"},
        {"2026-03-31", 0, "2026-03-31 00:00:00"},
        {"2026-04-30", 0, "2026-04-30 00:00:00"},
        {"2026-04-31", -1, nullptr},
        {"2026-06-31", -1, nullptr},
        {"2026-09-31", -1, nullptr},
        {"2026-11-31", -1, nullptr},
        {"2026-12-31 23:59:59", 0, "2026-12-31 23:59:59"},
        {"2026-12-32", -1, nullptr},
        {"9999-12-31 23:59:59", 0, "9999-12-31 23:59:59"},
        {"1900-01-01 00:00:00", 0, "1900-01-01 00:00:00"},
        {"1899-12-31", -1, nullptr},
        // Zero fields: a time of day may be all zeros, a date has no day or month 0.
        {"00:00:00", 0, "00:00:00"},
        {"2026-01-01 00:00:00", 0, "2026-01-01 00:00:00"},
        {"2026-00-10", -1, nullptr},
        {"2026-01-00", -1, nullptr},
        {"0000-01-01", -1, nullptr},
        // Times: the last second of a day, and none after it.
        {"23:59:59", 0, "23:59:59"},
        {"23:60:00", -1, nullptr},
        {"23:59:60", -1, nullptr},
        {"2026-01-01 24:00:00", -1, nullptr},
        // Blanks, signs and digits where the shape has none.
        {" 2026-01-01", -1, nullptr},
        {"2026-01-01 ", -1, nullptr},
        {" 09:05:00", -1, nullptr},
        {"2026- 1-01", -1, nullptr},
        {"2026-01-01  00:00:00", -1, nullptr},
        {"2026-+1-01", -1, nullptr},
        {"+2026-01-01", -1, nullptr},
        {"12:-1:00", -1, nullptr},
        {"2026-001-01", -1, nullptr},
        {"20260-01-01", -1, nullptr},
        {"2026-01-01T00:00:00", -1, nullptr},
        {"2026-01-01 00:00:00\n", -1, nullptr},
    };
    for (const Case &c : cases) {
        ZEXconfig_datetime_t v;
        // The value is reset for each text, otherwise the test that a refused text leaves it unset
        // would see the result of an earlier case.
        ZEXconfig_datetime_init_unset(&v);
        EXPECT_EQ(ZEXconfig_datetime_parse(c.in, &v), c.rc) << c.in;
        // The longest form, a date with a time, takes 19 characters and a terminator.
        char buf[32];
        if (c.out) {
            ASSERT_EQ(ZEXconfig_datetime_stringize(&v, buf, sizeof buf), 0) << c.in;
            EXPECT_STREQ(buf, c.out);
        } else {
            EXPECT_EQ(ZEXconfig_datetime_is_unset(&v), 1) << "a refused text leaves the value: " << c.in;
        }
    }
    ZEXconfig_datetime_t v;
    ZEXconfig_datetime_init_unset(&v);
    // One byte too small for a time of day: "12:00:00" has eight characters and needs a ninth byte
    // for the terminator.
    char small[8];
    EXPECT_EQ(ZEXconfig_datetime_stringize(&v, small, sizeof small), -1) << "the unset value has no text";
    ASSERT_EQ(ZEXconfig_datetime_parse("12:00:00", &v), 0);
    EXPECT_EQ(ZEXconfig_datetime_stringize(&v, small, sizeof small), -1) << "does not fit";
}

// Covers an address with its mask, given as one text with a separator or as two texts. Both ways
// must lead to values that compare equal, and the mask takes part in the comparison.
TEST(MacWildcardValue, ShapesAndComparison) {
    network_mac_address_wildcard_t a, b;
    ZEXconfig_mac_address_init_wildcard(&a);
    // A freshly initialised value does not count as valid until a parse or a create has filled it.
    EXPECT_EQ(ZEXconfig_mac_address_wildcard_is_valid(&a), 0);
    // In turn: the mask is missing, a third word follows, the address is not hexadecimal, and the
    // text is empty.
    for (const char *bad : {"00:11:22:33:44:55", "00:11:22:33:44:55 ff:ff:ff:ff:ff:ff x", "zz ff:ff:ff:ff:ff:ff", ""})
        EXPECT_EQ(ZEXconfig_mac_address_wildcard_parse(bad, ' ', &a), -1) << bad;
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_parse("00:11:22:33:44:55 ff:ff:ff:00:00:00", ' ', &a), 0);
    EXPECT_EQ(ZEXconfig_mac_address_wildcard_is_valid(&a), 1);
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_create("00:11:22:33:44:55", "ff:ff:ff:00:00:00", &b), 0);
    EXPECT_EQ(ZEXconfig_mac_address_wildcard_compare(&a, &b), 0);
    // b gets the same address again with one more mask byte set, so the mask is the only
    // difference from a.
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_create("00:11:22:33:44:55", "ff:ff:ff:ff:00:00", &b), 0);
    EXPECT_NE(ZEXconfig_mac_address_wildcard_compare(&a, &b), 0) << "the mask counts";
    // An address takes 17 characters. Two with a separator and a terminator need 17 + 1 + 17 + 1 =
    // 36 bytes, one alone needs 18, so these buffers fit exactly.
    char text[36], addr[18], mask[18];
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_stringize(&a, ' ', text, sizeof text), 0);
    EXPECT_STREQ(text, "00:11:22:33:44:55 ff:ff:ff:00:00:00");
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_stringize_separate(&a, addr, sizeof addr, mask, sizeof mask), 0);
    EXPECT_STREQ(mask, "ff:ff:ff:00:00:00");
    // 20 bytes would hold the address but not the mask; the call fails and does not pass off a
    // shortened text as a success.
    EXPECT_EQ(ZEXconfig_mac_address_wildcard_stringize(&a, ' ', text, 20), -1);
}

}  // namespace
