/*
 * Checks the functions of zex_system.h by calling them and comparing return codes and outputs:
 * version texts, alarm codes, small enumerations, number ranges, file paths, the clock, Curve25519
 * keys and password history. Most tests walk a table of rows whose expected fields have defaults,
 * so a refused input needs only its text and its return code. The version settings, the alarm
 * registry, the clock source and the password history outlive a single call, so the tests that
 * change them put the defaults back before they end. The Curve25519 tests share the hex and base64
 * helpers defined ahead of them and compare against published vectors.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "zex_system.h"

namespace {

TEST(VersionTest, DefaultsAndSettings) {
    // Starts from the build's own values, so the checks of the defaults do not depend on what ran
    // earlier in the process.
    version_reset();
    version_t v;
    ASSERT_EQ(version_get(&v), 0);
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 1);
    EXPECT_EQ(v.patch_is_text, 0u);
    EXPECT_EQ(v.patch, 0u);
    char date[32], time[32];
    ASSERT_EQ(version_get_date(date, sizeof date), 0);
    ASSERT_EQ(version_get_time(time, sizeof time), 0);
    // The build's own date and time, in the ISO form of the shipped files
    // ("2026-12-25", "12:00:00"): a real calendar date, and a time of day.
    struct tm tm {};
    // strptime returns the first character it did not read, so a terminator there means the whole
    // text matched. The length is checked as well because strptime also takes short fields:
    // "2026-1-5" would parse, but has 8 characters, not 10.
    const char *end = strptime(date, "%Y-%m-%d", &tm);
    ASSERT_TRUE(end && *end == '\0' && strlen(date) == 10) << date;
    // timegm normalizes the structure it is given, so it works on a copy. A day that does not
    // exist moves on: 30 February comes back as 1 or 2 March, and its day and month then differ
    // from the parsed ones.
    struct tm back = tm;
    const time_t t = timegm(&back);
    EXPECT_TRUE(t != -1 && back.tm_mday == tm.tm_mday && back.tm_mon == tm.tm_mon) << date;
    end = strptime(time, "%H:%M:%S", &tm);
    // The length rules out short fields here too, such as "1:2:3".
    EXPECT_TRUE(end && *end == '\0' && strlen(time) == 8) << time;

    ASSERT_EQ(version_set_text("4.18.2"), 0);
    // The setter keeps the text as given: this one is not in the ISO form of the defaults and
    // still reads back unchanged.
    ASSERT_EQ(version_date_set("26.12.2026"), 0);
    ASSERT_EQ(version_time_set("01:02:03"), 0);
    ASSERT_EQ(version_get(&v), 0);
    EXPECT_EQ(v.major, 4);
    EXPECT_EQ(v.minor, 18);
    EXPECT_EQ(v.patch, 2u);
    ASSERT_EQ(version_get_date(date, sizeof date), 0);
    EXPECT_STREQ(date, "26.12.2026");
    // The date has 10 characters and needs 11 bytes with its terminator, so a size of 10 is one
    // short.
    EXPECT_EQ(version_get_date(date, 10), -1);  // does not fit
    EXPECT_EQ(version_date_set(std::string(32, 'd').c_str()), -1);
    EXPECT_EQ(version_set_text("4.18"), -1);
    ASSERT_EQ(version_get(&v), 0);
    EXPECT_EQ(v.minor, 18);  // a refused setting keeps the old version

    // Unavailable texts make the calls fail, as on a damaged system.
    version_set(nullptr);
    version_date_set(nullptr);
    version_time_set(nullptr);
    // Each of the three texts was set to null above, and each getter must report that by itself;
    // the reset below makes the version readable again.
    EXPECT_EQ(version_get(&v), -1);
    EXPECT_EQ(version_get_date(date, sizeof date), -1);
    EXPECT_EQ(version_get_time(time, sizeof time), -1);
    version_reset();
    EXPECT_EQ(version_get(&v), 0);
}

TEST(VersionTest, BranchTextsParseToRecords) {
    // A row with a non-zero rc leaves the other fields at their defaults, since the loop does not
    // look at the record after a refusal.
    struct Case {
        const char *text;
        int rc;
        int32_t major = 0, minor = 0;
        bool is_text = false;
        uint32_t patch = 0;
        const char *patch_text = nullptr;
    };
    // The patch is everything after the second dot, further dots included, so "1.12.beta.3" gives
    // "beta.3". It is a number only if it is all digits and fits 32 bits: 4294967295 is the
    // largest such value, and 4294967296 is kept as text. A missing or empty part, a sign, a
    // letter in the major number or a space makes the whole text refused.
    const Case cases[] = {
        {"4.18.2", 0, 4, 18, false, 2, nullptr},
        {"1.17.4294967295", 0, 1, 17, false, 4294967295u, nullptr},
        {"1.17.4294967296", 0, 1, 17, true, 0, "4294967296"},
        {"1.12.2-rc1", 0, 1, 12, true, 0, "2-rc1"},
        {"1.12.beta.3", 0, 1, 12, true, 0, "beta.3"},
        {"1.12", -1},
        {"1.12.", -1},
        {".12.1", -1},
        {"a.12.1", -1},
        {"-1.12.1", -1},
        {"1.12.2 x", -1},
        {"", -1},
    };
    for (const Case &c : cases) {
        version_t v;
        // The record is filled with a non-zero pattern so that a field the parser forgets to write
        // shows up, instead of passing by chance as zero.
        memset(&v, 0x5A, sizeof v);
        ASSERT_EQ(version_get_branch(c.text, &v), c.rc) << c.text;
        if (c.rc) continue;
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        // This flag tells which of the two patch members is meaningful, so only that one is
        // compared below.
        EXPECT_EQ(v.patch_is_text != 0, c.is_text) << c.text;
        if (c.is_text)
            EXPECT_STREQ(v.patch_text, c.patch_text);
        else
            EXPECT_EQ(v.patch, c.patch);
    }
    version_t v;
    // A text patch of 64 characters is refused as a whole, not cut short.
    EXPECT_EQ(version_get_branch(("1.1." + std::string(64, 'p')).c_str(), &v), -1);
    EXPECT_EQ(version_get_branch(nullptr, &v), -1);
}

class AlarmTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a replaced registry cannot reach the
    // next test.
    void TearDown() override { alarm_registry_reset(); }
};

TEST_F(AlarmTest, DefaultRegistryKnowsCodesAndGroups) {
    // The default registry knows the codes 1 to 112 without a hole, group codes among them.
    for (uint32_t code = 1; code <= 112; ++code) {
        EXPECT_TRUE(alarm_is_supported(code)) << code;
        uint32_t group = 0;
        ASSERT_EQ(alarm_group_get_by_alarm_code(&code, &group), 0);
        uint32_t group_of_group = 0;
        // A group is itself an entry in the registry, so its code can be looked up like that of an
        // alarm. This keeps the lookup one level deep: asking again gives the same code.
        ASSERT_EQ(alarm_group_get_by_alarm_code(&group, &group_of_group), 0);
        EXPECT_EQ(group_of_group, group) << "group of a group is itself: " << code;
        uint32_t back = 0;
        // ASSERT rather than EXPECT, because the name goes straight into the next lookup. The
        // round trip also shows that names are unique: if two codes shared one, the lookup could
        // give back only one of them and the other would fail.
        ASSERT_NE(alarm_name_get(code), nullptr);
        ASSERT_EQ(alarm_code_get_by_name(alarm_name_get(code), &back), 0);
        EXPECT_EQ(back, code);
    }
    // 0 and 113 lie just outside the known codes on either side.
    for (uint32_t code : {0u, 113u, 1000u}) {
        EXPECT_FALSE(alarm_is_supported(code));
        uint32_t group;
        EXPECT_EQ(alarm_group_get_by_alarm_code(&code, &group), -1);
        EXPECT_EQ(alarm_name_get(code), nullptr);
    }
    uint32_t code = 0, group = 0;
    ASSERT_EQ(alarm_code_get_by_name("ALARM_SNMP_LINKUP", &code), 0);
    ASSERT_EQ(alarm_group_get_by_alarm_code(&code, &group), 0);
    EXPECT_STREQ(alarm_name_get(group), "ALARMS_SNMP");
    // Names are matched with their case.
    EXPECT_EQ(alarm_code_get_by_name("alarm_snmp_linkup", &code), -1);
    EXPECT_EQ(alarm_code_get_by_name(nullptr, &code), -1);
}

TEST_F(AlarmTest, EnableAndReadBitsInAField) {
    // 15 bytes are 120 bits, enough for the highest default code, 112.
    uint8_t bytes[15] = {};
    lh_bf_t bf{bytes, sizeof bytes};
    alarm_id_t id{44};
    // The last argument works the opposite way to what the function's name suggests: 0 switches
    // the alarm on and 1, used further down, switches it off.
    ASSERT_EQ(alarm_enable(&bf, &id, 0), 0);
    // Starts at a value that is neither 0 nor 1, so the check fails if the call does not write its
    // result.
    uint8_t on = 9;
    ASSERT_EQ(alarm_enabled_get(&bf, 44, &on), 0);
    EXPECT_EQ(on, 1);
    ASSERT_EQ(alarm_enabled_get(&bf, 45, &on), 0);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(alarm_enable(&bf, &id, 1), 0);
    ASSERT_EQ(alarm_enabled_get(&bf, 44, &on), 0);
    EXPECT_EQ(on, 0);
    alarm_id_t unknown{113};
    EXPECT_EQ(alarm_enable(&bf, &unknown, 0), -1);
    EXPECT_EQ(alarm_enabled_get(&bf, 0, &on), -1);
    // A known code outside a short field is refused, not written past it.
    uint8_t one = 0;
    lh_bf_t small{&one, 1};
    // Code 100 is in the registry, so the refusals below come from the field, which has only 8
    // bits, and not from an unknown code.
    alarm_id_t far{100};
    EXPECT_EQ(alarm_enable(&small, &far, 0), -1);
    EXPECT_EQ(alarm_enabled_get(&small, 100, &on), -1);
    EXPECT_EQ(alarm_enable(&bf, nullptr, 0), -1);
}

TEST_F(AlarmTest, RegistryCanBeReplacedAndValidatesEntries) {
    // Each entry gives the code, the name, the code of its group and whether it is supported.
    // Codes 2 and 42 name themselves as their group, which makes them the groups of the others.
    const alarm_info_t entries[] = {
        {2, "G", 2, 1}, {33, "A33", 2, 1}, {34, "A34", 2, 0}, {42, "G42", 42, 1}, {43, "A43", 42, 1}};
    // The new table replaces the old one and is not merged into it, which is why code 3 is unknown
    // afterwards.
    ASSERT_EQ(alarm_registry_set(entries, 5), 0);
    EXPECT_TRUE(alarm_is_supported(33));
    EXPECT_FALSE(alarm_is_supported(34));  // known but unsupported
    EXPECT_FALSE(alarm_is_supported(3));   // no longer known
    uint32_t code = 43, group = 0;
    ASSERT_EQ(alarm_group_get_by_alarm_code(&code, &group), 0);
    EXPECT_EQ(group, 42u);
    // Support can be switched for a code that is in the table, but this call does not add one:
    // code 3 is refused below.
    ASSERT_EQ(alarm_supported_set(34, 1), 0);
    EXPECT_TRUE(alarm_is_supported(34));
    EXPECT_EQ(alarm_supported_set(3, 1), -1);

    // Each of these tables breaks one rule: a code used twice, a name used twice, a group code (6)
    // that is not in the table, and an entry without a name.
    const alarm_info_t dup_code[] = {{2, "G", 2, 1}, {2, "H", 2, 1}};
    const alarm_info_t dup_name[] = {{2, "G", 2, 1}, {3, "G", 2, 1}};
    const alarm_info_t no_group[] = {{5, "A", 6, 1}};
    const alarm_info_t no_name[] = {{5, nullptr, 5, 1}};
    EXPECT_EQ(alarm_registry_set(dup_code, 2), -1);
    EXPECT_EQ(alarm_registry_set(dup_name, 2), -1);
    EXPECT_EQ(alarm_registry_set(no_group, 1), -1);
    EXPECT_EQ(alarm_registry_set(no_name, 1), -1);
    EXPECT_TRUE(alarm_is_supported(43));  // refused sets keep the registry
    alarm_registry_reset();
    EXPECT_TRUE(alarm_is_supported(3));
}

TEST(ManagersTest, ClusterUnitsAndCertificateEnumerations) {
    // Covers each value of a uint8_t; only 1 to 4 are valid. The counter is an int because a
    // uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(cluster_mgr_unit_id_is_invalid(static_cast<uint8_t>(id)) != 0, id < 1 || id > 4)
            << id;
    EXPECT_EQ(cert_mgr_parse_enrollment_type("scep"), 0u);
    EXPECT_EQ(cert_mgr_parse_enrollment_type("selfsigned"), 1u);
    // 2 is the answer for a text that is not recognized, null included. It has no text of its own,
    // so turning it back gives null.
    EXPECT_EQ(cert_mgr_parse_enrollment_type("SCEP"), 2u);
    EXPECT_EQ(cert_mgr_parse_enrollment_type(nullptr), 2u);
    EXPECT_STREQ(cert_mgr_stringize_enrollment_type(0), "scep");
    EXPECT_STREQ(cert_mgr_stringize_enrollment_type(1), "selfsigned");
    EXPECT_EQ(cert_mgr_stringize_enrollment_type(2), nullptr);
    EXPECT_EQ(cert_mgr_parse_trustpoint_usage("root-ca"), 0u);
    EXPECT_EQ(cert_mgr_parse_trustpoint_usage("ipsec"), 1u);
    EXPECT_EQ(cert_mgr_parse_trustpoint_usage(""), 2u);
    EXPECT_STREQ(cert_mgr_stringize_trustpoint_usage(0), "root-ca");
    EXPECT_STREQ(cert_mgr_stringize_trustpoint_usage(1), "ipsec");
    EXPECT_EQ(cert_mgr_stringize_trustpoint_usage(7), nullptr);
}

TEST(RangeTest, ParseAndStringize) {
    struct Case {
        const char *text;
        int rc;
        uint32_t start = 0, end = 0;
        const char *printed = nullptr;
    };
    // One number is a range whose ends are equal, and such a range prints as one number, so "7-7"
    // comes back as "7". Reversed ends, a value above 32 bits, a missing end, a third number, a
    // space or a comma are refused.
    const Case cases[] = {
        {"65000", 0, 65000, 65000, "65000"},
        {"100-200", 0, 100, 200, "100-200"},
        {"7-7", 0, 7, 7, "7"},
        {"0-4294967295", 0, 0, 4294967295u, "0-4294967295"},
        {"200-100", -1},
        {"4294967296", -1},
        {"1-", -1},
        {"-1", -1},
        {"1-2-3", -1},
        {" 1", -1},
        {"1,2", -1},
        {"", -1},
    };
    for (const Case &c : cases) {
        // Starts with values that none of the rows expects, so that a refused text which still
        // wrote to the range is noticed.
        uint32_range_t r{11, 22};
        ASSERT_EQ(uint32_range_parse(c.text, &r), c.rc) << c.text;
        if (c.rc) {
            EXPECT_EQ(r.start, 11u);  // unchanged after a refusal
            continue;
        }
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.end, c.end);
        char buf[UINT32_RANGE_STR_SIZE];
        ASSERT_EQ(uint32_range_stringize(&r, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.printed);
        EXPECT_STREQ(uint32_range_stringize_static(&r), c.printed);
    }
    // Both ends have 10 digits, so the text takes 10 + 1 + 10 = 21 characters and 22 bytes with
    // the terminator; a size of 21 is therefore one short.
    uint32_range_t widest{4294967295u - 1, 4294967295u};
    char buf[UINT32_RANGE_STR_SIZE];
    EXPECT_EQ(uint32_range_stringize(&widest, buf, sizeof buf), 0);  // 21 characters fit
    EXPECT_EQ(uint32_range_stringize(&widest, buf, 21), -1);
    // A range whose start lies above its end cannot be printed: one function answers -1, the other
    // null.
    uint32_range_t bad{5, 4};
    EXPECT_EQ(uint32_range_stringize(&bad, buf, sizeof buf), -1);
    EXPECT_EQ(uint32_range_stringize_static(&bad), nullptr);
}

TEST(RangeTest, OverlapMembershipAndByteSwap) {
    struct Case {
        uint32_range_t a, b;
        bool overlap;
    };
    // Both ends belong to a range: 1-5 and 5-9 share the 5 and overlap, while 1-5 and 6-9 only
    // touch and do not.
    const Case cases[] = {{{1, 5}, {5, 9}, true},   {{1, 5}, {6, 9}, false},
                          {{3, 3}, {1, 9}, true},   {{10, 20}, {12, 15}, true},
                          {{0, 0}, {1, 1}, false},  {{0, 4294967295u}, {7, 7}, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(uint32_range_overlap(&c.a, &c.b) != 0, c.overlap);
        // The answer must not depend on the order of the two ranges.
        EXPECT_EQ(uint32_range_overlap(&c.b, &c.a) != 0, c.overlap);
    }
    uint32_range_t r{100, 200};
    EXPECT_TRUE(uint32_range_value_in_range(&r, 100));
    EXPECT_TRUE(uint32_range_value_in_range(&r, 200));
    EXPECT_FALSE(uint32_range_value_in_range(&r, 201));
    EXPECT_FALSE(uint32_range_value_in_range(nullptr, 1));
    // Swaps the bytes of both ends in place: 100 is 0x00000064 and becomes 0x64000000.
    uint32_range_bswap(&r);
    EXPECT_EQ(r.start, 0x64000000u);
    EXPECT_EQ(r.end, 0xC8000000u);
    EXPECT_EQ(bswap_int(0x11223344u), 0x44332211u);
}

TEST(PathTest, ParseKindsAndResolvedPaths) {
    struct Case {
        const char *text;
        int rc;
        int32_t kind = PATH_KIND_NONE;
        const char *server = nullptr, *path = nullptr;
    };
    const Case cases[] = {
        {"flash:syslog/messages", 0, PATH_KIND_FLASH, nullptr, "syslog/messages"},
        {"tmpsys:syslog/auth.log", 0, PATH_KIND_TMPSYS, nullptr, "syslog/auth.log"},
        {"usb://ips/logs/", 0, PATH_KIND_USB, nullptr, "ips/logs/"},
        {"mmc://", 0, PATH_KIND_MMC, nullptr, ""},
        {"mmc://a//./b/../c", 0, PATH_KIND_MMC, nullptr, "a/c"},
        {"tftp://10.0.0.1/dir/cfg.json", 0, PATH_KIND_TFTP, "10.0.0.1", "dir/cfg.json"},
        {"https://host", 0, PATH_KIND_HTTPS, "host", ""},
        {"flash:syslog/../secret", PATH_PARSE_ESCAPE},
        {"flash:../x", PATH_PARSE_ESCAPE},
        {"usb://../../etc/shadow", PATH_PARSE_ESCAPE},
        {"usb://a/b/../../c", PATH_PARSE_ESCAPE},
        {"tftp://host/../x", PATH_PARSE_ESCAPE},
        {"tftp:///file", PATH_PARSE_INVALID},
        {"/etc/passwd", PATH_PARSE_INVALID},
        {"FLASH:x", PATH_PARSE_INVALID},
        {"", PATH_PARSE_INVALID},
    };
    for (const Case &c : cases) {
        // Both parsers must give the same codes and records for each row.
        for (auto fn : {path_parse, path_parse_quiet}) {
            // Left uninitialized on purpose: after a refusal the checks and the free below read
            // it, so the parser must have written its fields in that case too.
            path_parse_t p;
            ASSERT_EQ(fn(&p, c.text), c.rc) << c.text;
            if (c.rc == 0) {
                EXPECT_EQ(p.kind, c.kind) << c.text;
                EXPECT_STREQ(p.path, c.path) << c.text;
                if (c.server)
                    EXPECT_STREQ(p.server, c.server);
                else
                    EXPECT_EQ(p.server, nullptr);
            } else {
                EXPECT_EQ(p.kind, PATH_KIND_NONE);
                EXPECT_EQ(p.path, nullptr);
            }
            free_path_parse(&p);  // safe after a failure too
            EXPECT_EQ(p.path, nullptr);
        }
    }
    path_parse_t p;
    EXPECT_EQ(path_parse(&p, nullptr), PATH_PARSE_INVALID);
    EXPECT_EQ(path_parse(nullptr, "flash:x"), PATH_PARSE_INVALID);
    free_path_parse(nullptr);
}

TEST(NumberTest, DecimalDigits) {
    struct Case {
        long long n;
        int digits;
    };
    // A minus sign is not counted as a digit. The last row is the smallest long long, whose
    // positive counterpart does not fit the type, so code that simply negates its argument would
    // overflow there. It is written as a subtraction because the literal itself would not fit
    // either.
    const Case cases[] = {{0, 1},          {9, 1},         {10, 2},      {99, 2},
                          {100, 3},        {4294967295LL, 10}, {-5, 1},  {-10, 2},
                          {9223372036854775807LL, 19}, {-9223372036854775807LL - 1, 19}};
    for (const Case &c : cases) EXPECT_EQ(math_get_number_digits(c.n), c.digits) << c.n;
}

// A clock that stands still, so the test can tell by exact values that the replaced source is the
// one being read.
int fake_clock(clock_time_t *t) {
    t->sec = 100;
    t->usec = 999500;
    return 0;
}

int failing_clock(clock_time_t *) { return -1; }

TEST(ClockTest, MonotonicAndReplaceable) {
    clock_time_t a, b;
    ASSERT_EQ(clockgettime(&a), 0);
    ASSERT_EQ(clockgettime(&b), 0);
    EXPECT_GE(b.usec, 0);
    EXPECT_LT(b.usec, 1000000);
    // Equal times are allowed, since two reads can fall within the same microsecond.
    EXPECT_TRUE(b.sec > a.sec || (b.sec == a.sec && b.usec >= a.usec));
    clockgettime_source_set(fake_clock);
    ASSERT_EQ(clockgettime(&a), 0);
    EXPECT_EQ(a.sec, 100);
    EXPECT_EQ(a.usec, 999500);
    clockgettime_source_set(failing_clock);
    EXPECT_EQ(clockgettime(&a), -1);
    // Null brings the built-in clock back; without this, later users of the clock in this process
    // would keep getting the failure.
    clockgettime_source_set(nullptr);
    EXPECT_EQ(clockgettime(&a), 0);
    EXPECT_EQ(clockgettime(nullptr), -1);
}

}  // namespace

namespace {

std::vector<uint8_t> from_hex(const char *hex) {
    std::vector<uint8_t> out;
    // Stops at the terminator of the text; a single digit left over at the end is ignored.
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

std::string b64(const std::vector<uint8_t> &bytes) {
    // 32 key bytes encode to 44 characters, which fit with their terminator.
    char out[64];
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(lh_base64_encode(bytes.data(), bytes.size(), out, sizeof out), 0);
    return out;
}

std::string hex_of(const std::vector<uint8_t> &bytes) {
    std::string out;
    char two[3];
    for (uint8_t b : bytes) {
        snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// The X25519 test vectors of RFC 7748. The scalar multiplications with other
// points than the base point (section 5.2) run on the library the platform
// layer calls, so that the i386 build is checked where keys are made; the
// public keys (section 6.1 and the first iteration of 5.2, whose point is the
// base point) run through our own function.
TEST(Curve25519Test, ScalarMultiplicationVectors) {
    // sodium_init returns 1 when the library was already set up, so only a negative result is a
    // failure.
    ASSERT_GE(sodium_init(), 0);
    struct Case {
        const char *scalar, *u, *out;
    };
    const Case cases[] = {
        {"a546e36bf0527c9d3b16154b82465edd62144c0ac1fc5a18506a2244ba449ac4",
         "e6db6867583030db3594c1a424b15f7c726624ec26b3353b10a903a6d0ab1c4c",
         "c3da55379de9c6908e94ea4df28d084f32eccf03491c71f754b4075577a28552"},
        {"4b66e9d4d1b4673c5ad22691957d6af5c11b6421e0ea01d42ca4169e7918ba0d",
         "e5210f12786811d3f4b7959d0538ae2c31dbe7106fc03c3efc4cd549c715a493",
         "95cbde9476e8907d7aade45cb4b873f88b595a68799fa152e6f8f7647aac7957"},
        // 6.1: the shared secret, from either side.
        {"77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a",
         "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f",
         "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742"},
        {"5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb",
         "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a",
         "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742"},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> out(32);
        // The temporary vectors live until the end of the full expression, so the pointers into
        // them stay valid during the call.
        ASSERT_EQ(crypto_scalarmult_curve25519(out.data(), from_hex(c.scalar).data(), from_hex(c.u).data()), 0);
        EXPECT_EQ(hex_of(out), c.out) << c.scalar;
    }
    // Iterated: k = u = 9; each round k, u = X25519(k, u), k.
    std::vector<uint8_t> k(32), u(32), r(32);
    // Numbers are stored with the lowest byte first, so 9 goes into byte 0 and the rest stays
    // zero.
    k[0] = u[0] = 9;
    // With the scalar 9 and the base point this is the first round of the iteration. The loop gets
    // the same value from the library at i == 1, which ties our function to it.
    curve25519_public_from_private(r.data(), k.data());
    EXPECT_EQ(hex_of(r), "422c8e7a6227d7bca1350b3e2bb7279f7897b87bb6854b783c60e80311ae3079");
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_EQ(crypto_scalarmult_curve25519(r.data(), k.data(), u.data()), 0);
        // The order matters: u must take the old k before k is overwritten with the result.
        memcpy(u.data(), k.data(), u.size());  // copied in place: the sizes never change
        memcpy(k.data(), r.data(), k.size());
        if (i == 1) {
            EXPECT_EQ(hex_of(k), "422c8e7a6227d7bca1350b3e2bb7279f7897b87bb6854b783c60e80311ae3079");
        }
    }
    EXPECT_EQ(hex_of(k), "684cf59ba83309552800ef566f2f4d3c1c3887c49360e3875f2eb94d99532c51");
}

TEST(Curve25519Test, PublicKeysOfKnownPrivateKeys) {
    // The two key pairs of the X25519 Diffie-Hellman example (RFC 7748, 6.1);
    // the private keys are used as they are, unclamped, as in a key file.
    struct Case {
        const char *priv, *pub;
    };
    const Case cases[] = {
        {"77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a",
         "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a"},
        {"5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb",
         "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f"},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> priv = from_hex(c.priv), pub(32);
        curve25519_public_from_private(pub.data(), priv.data());
        EXPECT_EQ(pub, from_hex(c.pub));
        // The text form, as read from a key file with its line end.
        std::string file_text = b64(priv) + "\n";
        char out[CURVE25519_KEY_STR_SIZE];
        // The line end after the key is accepted, while a space inside the key is refused further
        // down.
        ASSERT_EQ(curve25519_generate_public_str(file_text.c_str(), out), 0);
        EXPECT_EQ(out, b64(from_hex(c.pub)));
        // 32 bytes make 11 groups of three, the last one padded, and so 11 * 4 = 44 characters.
        EXPECT_EQ(strlen(out), 44u);
    }
    char out[CURVE25519_KEY_STR_SIZE];
    // In order: no text, the padding left out, a text that decodes to 34 bytes, a character
    // outside the base64 alphabet, and a space inside. The last two have the right length of 44
    // characters, so a check of the length alone would let them through.
    const char *bad[] = {"", "dwdtCnMYpX08FsFyUbJmRd9ML4frwJkqsXf7pR25LCo",
                         "dwdtCnMYpX08FsFyUbJmRd9ML4frwJkqsXf7pR25LCoAAA==",
                         "dwdtCnMYpX08FsFyUbJmRd9ML4frwJkqsXf7pR25LC!=",
                         "dwdt CnMYpX08FsFyUbJmRd9ML4frwJkqsXf7pR25LC="};
    for (const char *t : bad) EXPECT_EQ(curve25519_generate_public_str(t, out), -1) << t;
    EXPECT_EQ(curve25519_generate_public_str(nullptr, out), -1);
}

}  // namespace

namespace {

TEST(PasswdTest, HistoryByCryptTextAndByClearText) {
    // Crypt texts of "secret1" (SHA-512) and "secret2" (MD5).
    const char *const entries[] = {
        "$6$abcdefgh$oGoxMtczJ0/xYkNKQnGuC3pOdNoGsZRZNs7n5JzX8KfMJWEmD2Bx4wBt/"
        "tMCPvjE87aPyrlQPEKxEcxV6d4J6.",
        "$1$xyz$OUi6/z8jPwPzUdBIC0Ymb1"};
    ASSERT_EQ(passwd_history_set("admin", entries, 2), 0);
    // A non-zero answer means that the password was used before. The last argument tells how the
    // text is to be read: 1 for a crypt text, compared with the stored ones, and 0 for a clear
    // text, checked against each stored entry whatever its hash method.
    EXPECT_NE(passwd_check_old_pass("admin", entries[1], 1), 0);
    EXPECT_EQ(passwd_check_old_pass("admin", "$1$xyz$other", 1), 0);
    EXPECT_NE(passwd_check_old_pass("admin", "secret1", 0), 0);
    EXPECT_NE(passwd_check_old_pass("admin", "secret2", 0), 0);
    EXPECT_EQ(passwd_check_old_pass("admin", "secret3", 0), 0);
    EXPECT_EQ(passwd_check_old_pass("admin", entries[0], 0), 0);  // a crypt text is no password
    EXPECT_EQ(passwd_check_old_pass("operator", "secret1", 0), 0);  // history is per user
    // An empty list clears the user's history, so the password found above is no longer known.
    EXPECT_EQ(passwd_history_set("admin", nullptr, 0), 0);
    EXPECT_EQ(passwd_check_old_pass("admin", "secret1", 0), 0);
    const char *const bad[] = {nullptr};
    EXPECT_EQ(passwd_history_set("admin", bad, 1), -1);
    EXPECT_EQ(passwd_history_set(nullptr, entries, 1), -1);
    // Without a user there is no history to match, so the answer is the same as for a new
    // password.
    EXPECT_EQ(passwd_check_old_pass(nullptr, "x", 0), 0);
    passwd_history_reset();
}

}  // namespace
