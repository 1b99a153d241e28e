// Names of static addresses: a name of the plain form is split without the
// general parses and an element's name is given from the last split when it
// holds what that split gave; both answer exactly as splitting the name with
// the general parses and printing the record.
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/ip.h"
#include "zexobject.h"

namespace {

using P = ZEXconfig_ip_iface_prefix_t;

// The general split of a name: unit and prefix, false where it fails.
bool general_split(const char *name, int32_t *unit, network_ip_prefix_t *prefix) {
    const char *rest = nullptr;
    if (ZEXobject_obj_name_with_unit_parse(name, unit, &rest) != 0) return false;
    network_ip_prefix_init(prefix);
    return network_ip_parse_prefix(rest, prefix) == 0;
}

// The name a record prints: its prefix, after "u<unit> " for a unit.
std::string printed(const P &p) {
    char text[64];
    network_ip_prefix_t prefix;
    memcpy(&prefix, &p.prefix, sizeof prefix);
    if (network_ip_stringize_prefix(&prefix, text, sizeof text) != 0) return "(none)";
    return p.unit > 0 ? zex::test::cat("u", p.unit, " ", text) : std::string(text);
}

P fresh_record() {
    P p;
    memset(&p, 0xA5, sizeof p);
    ZEXconfig_init_ip_iface_prefix(&p, nullptr);
    return p;
}

class PrefixNamesTest : public zex::test::BlockTest {};

// Each name, set on a record, gives the unit and prefix of the general split
// (or fails as it fails), and the record then prints what printing it gives:
// the name itself for the plain forms, another text where the name is not how
// the record prints (a unit 0 written, leading zeros, upper-case IPv6).
TEST_F(PrefixNamesTest, SplitAndPrintAnswerAsTheGeneralParses) {
    const char *names[] = {"10.0.0.1/24", "u1 10.0.0.1/24", "u0 10.0.0.1/24", "u4 192.168.255.254/30", "0.0.0.0/0",
                           "255.255.255.255/32", "10.0.0.01/24", "10.0.0.1/08", "010.0.0.1/24", "u01 10.0.0.1/24",
                           "u5 10.0.0.1/24", "10.0.0.1/33", "10.0.0.256/24", "10.0.0.1", "10.0.0.1/24 ", " 10.0.0.1/24",
                           "2001:db8::1/64", "u2 2001:DB8::1/64", "u3 2001:db8::/48", "u 10.0.0.1/24", "u1  10.0.0.1/24",
                           "1.2.3.4/0", "u2 1.2.3.4/32", "", "10.0.0.1/2a"};
    int plain_printed = 0, other_printed = 0, failed = 0;
    for (const char *name : names) {
        SCOPED_TRACE(zex::test::cat("'", name, "'"));
        int32_t unit = -7;
        network_ip_prefix_t expect;
        const bool ok = general_split(name, &unit, &expect);
        // Twice: the second set and print come from the kept split.
        for (int pass = 0; pass < 2; ++pass) {
            P p = fresh_record();
            const int rc = ZEXconfig_ip_iface_prefix_name_set(&p, name);
            EXPECT_EQ(rc, ok ? 0 : -1) << "pass " << pass;
            if (!ok) {
                EXPECT_EQ(p.unit, -1) << "a failed set leaves the record";
                continue;
            }
            EXPECT_EQ(p.unit, unit);
            EXPECT_EQ(memcmp(&p.prefix, &expect, sizeof expect), 0) << "pass " << pass;
            const char *got = ZEXconfig_ip_iface_prefix_name_get(&p);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(std::string(got), printed(p)) << "pass " << pass;
            if (pass == 0) (std::string(got) == name ? plain_printed : other_printed)++;
        }
        failed += !ok;
    }
    // The table holds names of each kind.
    EXPECT_EQ(plain_printed, 9);
    EXPECT_EQ(other_printed, 3);
    EXPECT_EQ(failed, 13);
}

// After a name is split, records holding another unit or prefix, or the same
// prefix in other bytes, print their own name, and a record named by the
// split prints the new name once its fields change without a split.
TEST_F(PrefixNamesTest, OtherRecordsPrintTheirOwnName) {
    P named = fresh_record();
    ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(&named, "u2 10.1.2.3/24"), 0);
    struct Row {
        const char *what;
        int32_t unit;
        const char *prefix;
        const char *expect;
    } rows[] = {
        {"the same", 2, "10.1.2.3/24", "u2 10.1.2.3/24"},
        {"another unit", 1, "10.1.2.3/24", "u1 10.1.2.3/24"},
        {"unit 0", 0, "10.1.2.3/24", "10.1.2.3/24"},
        {"no unit yet", -1, "10.1.2.3/24", "10.1.2.3/24"},
        {"another length", 2, "10.1.2.3/25", "u2 10.1.2.3/25"},
        {"another address", 2, "10.1.2.4/24", "u2 10.1.2.4/24"},
        {"IPv6", 2, "2001:db8::1/64", "u2 2001:db8::1/64"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        P other = fresh_record();
        network_ip_prefix_t p;
        network_ip_prefix_init(&p);
        ASSERT_EQ(network_ip_parse_prefix(r.prefix, &p), 0);
        other.unit = r.unit;
        memcpy(&other.prefix, &p, sizeof p);
        EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(&other), r.expect);
    }
    // Bytes beyond the IPv4 address that the split left zero.
    P stray = named;
    stray.prefix.address.addr.bytes[9] = 1;
    EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(&stray), printed(stray).c_str());
    // The named record itself, then changed without a split.
    EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(&named), "u2 10.1.2.3/24");
    named.unit = 3;
    EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(&named), "u3 10.1.2.3/24");
    named.unit = 2;
    named.prefix.prefix_len = 16;
    EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(&named), "u2 10.1.2.3/16");
}

}  // namespace
