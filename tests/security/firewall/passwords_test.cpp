// The password policy: its bounds, the process-wide copy, and the policy
// check that the password-setting attributes of other areas reach.
#include "fixture.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/tunnels.h"
#include "zexconfig_password.h"

namespace {

using zex::test::SecurityTest;
using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);

// Compares the candidate's initial policy with the process-wide copy, then replaces that copy. The
// initial lifetime of 99999 lies above the 365 that the lifetime check takes, so it is a start
// value that could not be entered through that check.
TEST_F(SecurityTest, PasswordPolicyInitAndCopy) {
    const ZEXconfig_security_passwords_t &p = sec().passwords;
    EXPECT_EQ(p.max_length, 32u);
    EXPECT_EQ(p.min_length, 1u);
    EXPECT_EQ(p.history, 1u);
    EXPECT_EQ(p.lifetime, 99999u);
    EXPECT_EQ(p.symbol_types, 1u);
    // The pointer is fetched once and read again after each set, so a set has to write into the
    // same object; swapping in a new one would leave g showing the old values.
    const ZEXconfig_security_passwords_t *g = ZEXconfig_get_global_security_password_strength();
    EXPECT_EQ(g->max_length, 32u);
    EXPECT_EQ(g->min_length, 1u);
    EXPECT_EQ(g->symbol_types, 1u);
    EXPECT_EQ(g->upper_case + g->lower_case + g->numeric_count + g->special_case, 0u);
    ZEXconfig_security_passwords_t mine = p;
    mine.min_length = 12;
    ZEXconfig_set_global_security_password_strength(&mine);
    EXPECT_EQ(g->min_length, 12u);
    // The comparison covers the whole struct, header included, so the set has to copy it byte for
    // byte.
    EXPECT_EQ(memcmp(g, &mine, sizeof mine), 0);
    ZEXconfig_set_global_security_password_strength(nullptr);
    EXPECT_EQ(g->min_length, 12u) << "a null node leaves the copy";
    // The process-wide copy outlives this test, so it goes back to the initial values; otherwise
    // the minimum of 12 would still hold for later tests in the same process. The header is zeroed
    // so that nothing init put there reaches the copy.
    ZEXconfig_security_passwords_t fresh{};
    ZEXconfig_init_security_passwords(&fresh, nullptr);
    memset(&fresh.hdr, 0, sizeof fresh.hdr);
    ZEXconfig_set_global_security_password_strength(&fresh);
}

TEST_F(SecurityTest, PasswordPolicyBounds) {
    ZEXconfig_security_passwords_t &p = sec().passwords;
    const struct {
        Check check;
        // max and min are stored before the check, value is what the check is asked to accept.
        // With max 8, an upper-case count of 9 breaks the stored maximum, while 33 breaks both
        // limits and is reported against the fixed 32, so the fixed limit is tested first. The
        // history value 4294967295 is refused as less than 0, which means it is read as the signed
        // number -1.
        uint32_t max, min, value;
        // An empty text marks a row that must pass; the expected return code is worked out from
        // it.
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_passwords_max_length, 32, 1, 32, ""},
        {ZEXconfig_check_security_passwords_max_length, 32, 1, 33,
         "Check security passwords max-length: max-length can not be bigger than 32"},
        {ZEXconfig_check_security_passwords_max_length, 32, 1, 0, "Check security passwords max-length: max-length can not be less than 1"},
        {ZEXconfig_check_security_passwords_max_length, 32, 8, 7,
         "Check security passwords max-length: max-length can not be less than min-length"},
        {ZEXconfig_check_security_passwords_min_length, 32, 1, 1, ""},
        {ZEXconfig_check_security_passwords_min_length, 32, 1, 33,
         "Check security passwords min-length: min-length can not be bigger than 32"},
        {ZEXconfig_check_security_passwords_min_length, 32, 1, 0, "Check security passwords min-length: min-length can not be less than 1"},
        {ZEXconfig_check_security_passwords_min_length, 8, 1, 9,
         "Check security passwords min-length: min-length can not be bigger than max-length"},
        {ZEXconfig_check_security_passwords_min_length, 8, 1, 8, ""},
        {ZEXconfig_check_security_passwords_upper_case, 8, 1, 9,
         "Check security passwords upper-case: upper-case can not be bigger than max-length"},
        {ZEXconfig_check_security_passwords_upper_case, 8, 1, 33, "Check security passwords upper-case: upper-case can not be bigger than 32"},
        {ZEXconfig_check_security_passwords_upper_case, 8, 1, 0, ""},
        {ZEXconfig_check_security_passwords_numeric_count, 8, 1, 9,
         "Check security passwords numeric-count: numeric-count can not be bigger than max-length"},
        {ZEXconfig_check_security_passwords_special_case, 32, 1, 40,
         "Check security passwords special-case: special-case can not be bigger than 32"},
        {ZEXconfig_check_security_passwords_lower_case, 4, 1, 5,
         "Check security passwords lower-case: lower-case can not be bigger than max-length"},
        {ZEXconfig_check_security_passwords_history, 32, 1, 15, ""},
        {ZEXconfig_check_security_passwords_history, 32, 1, 0, ""},
        {ZEXconfig_check_security_passwords_history, 32, 1, 16, "check security passwords: history can not be bigger than 15"},
        {ZEXconfig_check_security_passwords_history, 32, 1, 4294967295u, "check security passwords: history can not be less than 0"},
        {ZEXconfig_check_security_passwords_lifetime, 32, 1, 365, ""},
        {ZEXconfig_check_security_passwords_lifetime, 32, 1, 366, "check security passwords: lifetime can not be bigger than 365"},
        {ZEXconfig_check_security_passwords_lifetime, 32, 1, 0, "check security passwords: lifetime can not be less than 1"},
        {ZEXconfig_check_security_passwords_symbol_types, 32, 1, 4, ""},
        {ZEXconfig_check_security_passwords_symbol_types, 32, 1, 5, "check security passwords: symbol_types can not be bigger than 4"},
        {ZEXconfig_check_security_passwords_symbol_types, 32, 1, 0, "check security passwords: symbol_types can not be less than 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.msg);
        // Both bounds are written straight into the policy, past their own checks, and again for
        // each row, so no row depends on what an earlier one left behind.
        p.max_length = c.max;
        p.min_length = c.min;
        clear_err();
        EXPECT_EQ(c.check(candidate(), &p, &c.value, 4, &err), c.msg[0] ? -1 : 0) << c.value;
        EXPECT_EQ(text(), c.msg) << c.value;
        // A null value of length 0 is accepted even where the row's own value is refused, and a
        // real pointer with length 0 is an error even where the value is within bounds.
        EXPECT_EQ(c.check(candidate(), &p, nullptr, 0, &err), 0);
        EXPECT_EQ(c.check(candidate(), &p, &c.value, 0, &err), -1);
    }
}

// The policy of the configuration decides; the callers of other areas add
// their note after its reason. The clear text never reaches the record.
TEST_F(SecurityTest, PasswordPolicyCheckAndItsCallers) {
    ZEXconfig_security_passwords_t &p = sec().passwords;
    p.min_length = 8;
    p.max_length = 16;
    p.numeric_count = 1;
    p.upper_case = 1;
    // Several rows break more than one rule, which fixes the order of the reasons. "Nodigitshere"
    // and "n0uppercase" each have just two kinds of symbols, yet the missing digit or upper-case
    // letter is reported. "ONLY9UPPER" meets both counts and fails on its two kinds against the
    // three required.
    p.symbol_types = 3;
    const struct {
        const char *clear;
        // 1 means that the policy refuses the password, as opposed to -1 for a check that could
        // not be carried out.
        int rc;
        const char *msg;
    } cases[] = {
        {"Str0ngpass", 0, ""},
        {"Sh0rt", 1, "password is too short: at least 8 characters"},
        {"Wayt00longforthepolicy", 1, "password is too long: at most 16 characters"},
        {"Nodigitshere", 1, "password needs at least 1 digits"},
        {"n0uppercase", 1, "password needs at least 1 upper-case letters"},
        {"ONLY9UPPER", 1,
         "password needs at least 3 kinds of symbols (digits, special characters, upper-case and lower-case letters)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clear);
        ZEXconfig_password_t pw;
        ZEXconfig_init_password(&pw);
        // Parsing has to succeed for the refused passwords too: it makes the stored form, and the
        // policy is applied later by the check.
        ASSERT_EQ(ZEXconfig_password_parse(c.clear, 0, &pw), 0);
        clear_err();
        EXPECT_EQ(ZEXconfig_check_password(candidate(), &pw, &err), c.rc);
        EXPECT_EQ(text(), c.msg);
        EXPECT_EQ(text().find(c.clear), std::string::npos);
        // A PPP user and a serial link's default password reach the same policy.
        ZEXconfig_ppp_user_t u;
        ZEXconfig_init_ppp_user(&u, nullptr);
        // The name has to be filled in before the check, since the caller's note quotes it.
        snprintf(u.user, sizeof u.user, "alice");
        clear_err();
        // The attribute checks answer -1 where the policy check itself gives 1, so the row's code
        // is mapped here.
        EXPECT_EQ(ZEXconfig_check_ppp_user_password(candidate(), &u, &pw, sizeof pw, &err), c.rc ? -1 : 0);
        if (c.rc) {
            EXPECT_EQ(text(), zex::test::cat(c.msg, " (user alice)"));
        }
        ZEXconfig_interfaces_e1_link_t &e = candidate()->interfaces.e1_link_list.element[0];
        clear_err();
        EXPECT_EQ(ZEXconfig_check_interfaces_ppp_default_password(candidate(), &e.ppp, &pw, sizeof pw, &err), c.rc ? -1 : 0);
        if (c.rc) {
            EXPECT_EQ(text(), zex::test::cat(c.msg, " (host password)"));
        }
    }
    // A stored text that does not decrypt is an internal failure.
    ZEXconfig_password_t bad;
    ZEXconfig_init_password(&bad);
    // Starts from a password that the policy accepts, so the failure below can come from nothing
    // but the changed text.
    ASSERT_EQ(ZEXconfig_password_parse("Str0ngpass", 0, &bad), 0);
    // Flipping the lowest bit alters one stored character and leaves the others in place.
    bad.text[12] ^= 1;
    EXPECT_EQ(ZEXconfig_check_password(candidate(), &bad, &err), -1);
}

}  // namespace

namespace {

using zex::test::SecurityTest;

TEST_F(SecurityTest, SnmpCommunityLengthPolicy) {
    ZEXconfig_security_snmp_community_t &c = sec().snmp_community;
    EXPECT_EQ(c.max_length, 256u);
    EXPECT_EQ(c.min_length, 1u);
    const struct {
        Check check;
        // The minimum has its own fixed ceiling of 128, and a fixed limit is reported before the
        // stored one: with a maximum of 10, a minimum of 11 is refused against max-length but 200
        // against 128. Equal bounds pass, as the row with 20 and 20 shows.
        uint32_t max, min, value;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_snmp_community_min_length, 256, 1, 128, ""},
        {ZEXconfig_check_security_snmp_community_min_length, 256, 1, 129,
         "Check security snmp community min-length: min-length can not be bigger than 128"},
        {ZEXconfig_check_security_snmp_community_max_length, 256, 1, 256, ""},
        {ZEXconfig_check_security_snmp_community_max_length, 256, 1, 257,
         "Check security snmp community max-length: max-length can not be bigger than 256"},
        {ZEXconfig_check_security_snmp_community_max_length, 256, 1, 0,
         "Check security snmp community max-length: max-length can not be less than 1"},
        {ZEXconfig_check_security_snmp_community_max_length, 256, 20, 19,
         "Check security snmp community max-length: max-length can not be less than min-length"},
        {ZEXconfig_check_security_snmp_community_max_length, 256, 20, 20, ""},
        {ZEXconfig_check_security_snmp_community_min_length, 10, 1, 11,
         "Check security snmp community min-length: min-length can not be bigger than max-length"},
        {ZEXconfig_check_security_snmp_community_min_length, 10, 1, 200,
         "Check security snmp community min-length: min-length can not be bigger than 128"},
    };
    for (const auto &k : cases) {
        c.max_length = k.max;
        c.min_length = k.min;
        // A passing row expects an empty text and would otherwise see the refusal of the row
        // before it.
        clear_err();
        EXPECT_EQ(k.check(candidate(), &c, &k.value, 4, &err), k.msg[0] ? -1 : 0) << k.value;
        EXPECT_EQ(text(), k.msg) << k.value;
    }
    // The last row leaves 10 and 1 in the policy, so the load has to replace both. The input names
    // min-length first and the saved text max-length, so the output order does not follow the
    // input.
    ASSERT_EQ(load(R"({"security":{"snmp-community":{"min-length":8,"max-length":64}}})"), 0) << zex::test::captured();
    EXPECT_EQ(saved("snmp-community"), R"({"max-length":64,"min-length":8})");
}

}  // namespace
