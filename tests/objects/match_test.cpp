// Rule match criteria: defaults, set tests, text forms, address validity and
// the IP-version agreement of source and destination.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig_mac_wildcard.h"

namespace {

using zex::test::captured;
using A = ZEXconfig_match_address_t;
using Units = ZEXobject_units_set;
using Versions = ZEXconfig_match_versions_t;

// Builds a criterion of kind 4, the kind that names a group. The record starts zeroed and snprintf
// cuts a name that is too long and still terminates it. The sort defaults to 1, the one under
// which the tests below find a network group.
A group_criterion(const char *name, uint8_t negate = 0, uint8_t sort = 1) {
    A a{};
    a.negate = negate;
    a.kind = 4;
    a.value.group.sort = sort;
    snprintf(a.value.group.name, sizeof a.value.group.name, "%s", name);
    return a;
}
// Builds a criterion of kind 1 from a prefix text. It uses EXPECT because an ASSERT can't leave a
// function that returns a value, so a text that doesn't parse fails the test but the criterion is
// still handed back.
A prefix_criterion(const char *text) {
    A a{};
    a.kind = 1;
    network_ip_prefix_init(&a.value.prefix);
    EXPECT_EQ(network_ip_parse_prefix(text, &a.value.prefix), 0) << text;
    return a;
}

class MatchTest : public zex::test::ObjectsTest {};

// Default and set are not opposites. A negated "any", an empty group name and the kinds 0 and 5
// are neither, so code that needs one answer must not derive it from the other.
TEST_F(MatchTest, DefaultsAndSetTests) {
    struct Case {
        A a;
        int is_default, is_set;
    } cases[] = {
        {group_criterion("any"), 1, 0},
        {group_criterion("any", 1), 0, 0},
        {group_criterion("lan"), 0, 1},
        {group_criterion(""), 0, 0},
        {prefix_criterion("10.0.0.0/8"), 0, 1},
        {A{0, 5, {}}, 0, 0},
        {A{0, 0, {}}, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZEXconfig_match_address_is_default(&c.a), c.is_default) << c.a.value.group.name;
        EXPECT_EQ(ZEXconfig_match_address_is_set(&c.a), c.is_set) << static_cast<int>(c.a.kind);
    }
    ZEXconfig_match_port_t p{};
    p.kind = 2;
    strcpy(p.value.name, "any");
    EXPECT_EQ(ZEXconfig_match_port_is_default(&p), 1);
    EXPECT_EQ(ZEXconfig_match_port_is_set(&p), 0);
    // Only the kind changes from here on. The name still holds "any", so the differing answers for
    // kinds 3 and 1 come from the kind alone.
    p.kind = 3;
    EXPECT_EQ(ZEXconfig_match_port_is_set(&p), 0);
    p.kind = 1;
    EXPECT_EQ(ZEXconfig_match_port_is_set(&p), 1);
    // The address-port default does not look at the name.
    ZEXconfig_match_address_port_t ap{};
    ap.kind = 2;
    strcpy(ap.value.name, "web");
    EXPECT_EQ(ZEXconfig_match_address_port_is_default(&ap), 1);
    // Unlike the address criteria above, this value is both default and set at the same time.
    EXPECT_EQ(ZEXconfig_match_address_port_is_set(&ap), 1);
    ZEXconfig_match_icmp_t icmp{};
    // A code of -1 means that no code is given. Zero is a real ICMP code, so a record that is
    // merely zeroed doesn't count as default and the -1 has to be written explicitly.
    icmp.code = -1;
    EXPECT_EQ(ZEXconfig_match_icmp_is_default(&icmp), 1);
    icmp.code = 0;
    EXPECT_EQ(ZEXconfig_match_icmp_is_default(&icmp), 0);
    // The two arrays differ only in their second byte, and that one byte is enough to make the
    // value no longer default.
    const uint8_t mac[34] = {}, mac1[34] = {0, 1};
    EXPECT_EQ(ZEXconfig_match_mac_is_default(mac), 1);
    EXPECT_EQ(ZEXconfig_match_mac_is_default(mac1), 0);
    const uint32_t zero = 0, two = 2;
    EXPECT_EQ(ZEXconfig_match_fragment_type_is_default(&zero), 1);
    EXPECT_EQ(ZEXconfig_match_destination_nat_type_is_default(&two), 0);
}

TEST_F(MatchTest, TextForms) {
    ZEXconfig_match_icmp_t icmp{};
    strcpy(icmp.type, "3");
    icmp.code = -1;
    char out[160];
    // With the code at -1 the text ends after the type, and no "code" part is printed.
    EXPECT_STREQ(ZEXconfig_match_icmp_stringize(out, &icmp, sizeof out), "type 3");
    icmp.negate = 1;
    icmp.code = 1;
    EXPECT_STREQ(ZEXconfig_match_icmp_stringize(out, &icmp, sizeof out), "not type 3 code 1");
    strcpy(icmp.type, "echo-request");
    // A type given by name is printed without the word "type", and the code, still 1 from the step
    // before, is left out too.
    EXPECT_STREQ(ZEXconfig_match_icmp_stringize(out, &icmp, sizeof out), "not echo-request");
    ZEXconfig_match_protocol_t proto{};
    strcpy(proto.text, "tcp");
    EXPECT_STREQ(ZEXconfig_match_protocol_stringize(out, &proto, sizeof out), "tcp");
    proto.negate = 1;
    EXPECT_STREQ(ZEXconfig_match_protocol_stringize(out, &proto, sizeof out), "not tcp");
    ZEXconfig_match_application_t app{1, "skype"};
    EXPECT_STREQ(ZEXconfig_match_application_stringize(out, &app, sizeof out), "not skype");
    // A value without a text (kind 0) leaves the destination as it was.
    strcpy(out, "old");
    const A none{};
    // The return value is the destination itself and not null, so a caller can't tell from it that
    // nothing was written. A buffer not filled beforehand would be read as it stood.
    EXPECT_EQ(ZEXconfig_match_address_stringize(out, &none, sizeof out), out);
    EXPECT_STREQ(out, "old");
}

// The values' texts: literals, group names and the kinds without a value.
TEST_F(MatchTest, ValueTexts) {
    A range{};
    range.kind = 2;
    ASSERT_EQ(network_ip_address_range_parse("10.1.1.1-10.1.1.5", &range.value.range), 0);
    // The initialisers are the negation, the kind and then the value: pair is a negated literal,
    // ap_group a named group, and ap_any a kind that prints "any" with no name stored.
    ZEXconfig_match_address_port_t pair{1, 1, {}}, ap_group{0, 2, {}}, ap_any{0, 3, {}};
    ASSERT_EQ(network_ip_parse_address_port("10.0.0.1:80", &pair.value.pair), 0);
    strcpy(ap_group.value.name, "web-servers");
    ZEXconfig_match_port_t ports{0, 1, {}}, service{1, 2, {}};
    ASSERT_EQ(network_ip_port_range_parse("1000-2000", &ports.value.ports), 0);
    strcpy(service.value.name, "mail");
    const A prefix = prefix_criterion("10.0.0.0/8"), group = group_criterion("lan", 1);
    struct Case {
        // The stringize functions share one signature with an untyped value, so one table can hold
        // them all. The compiler therefore can't check that a row's value fits its function.
        char *(*fn)(char *, const void *, size_t);
        const void *value;
        const char *text;
    } cases[] = {
        {ZEXconfig_match_address_stringize, &range, "10.1.1.1-10.1.1.5"},
        {ZEXconfig_match_address_stringize, &prefix, "10.0.0.0/8"},
        {ZEXconfig_match_address_stringize, &group, "not lan"},
        {ZEXconfig_match_address_port_stringize, &ap_group, "web-servers"},
        {ZEXconfig_match_address_port_stringize, &ap_any, "any"},
        {ZEXconfig_match_port_stringize, &ports, "1000-2000"},
        {ZEXconfig_match_port_stringize, &service, "not mail"},
    };
    for (const Case &c : cases) {
        char out[100] = "";
        EXPECT_STREQ(c.fn(out, c.value, sizeof out), c.text);
    }
    char out[100] = "";
    ASSERT_NE(ZEXconfig_match_address_port_stringize(out, &pair, sizeof out), nullptr);
    EXPECT_STREQ(out, "not 10.0.0.1:80");
    // A MAC address with its mask prints the address; a value that cannot be written gives null.
    ZEXconfig_match_mac_t mac{};
    mac.value[0] = 1;
    network_mac_address_wildcard_t w{};
    ASSERT_EQ(ZEXconfig_mac_address_wildcard_parse("00:11:22:33:44:55 ff:ff:ff:00:00:00", ' ', &w), 0);
    // The address and mask begin one byte into the value, after the leading byte set above.
    // Copying the bytes avoids access through a misaligned pointer.
    memcpy(mac.value + 1, &w, sizeof w);
    EXPECT_STREQ(ZEXconfig_match_mac_stringize(out, &mac, sizeof out), "00:11:22:33:44:55");
    memset(mac.value + 1, 0, sizeof w);
    EXPECT_EQ(ZEXconfig_match_mac_stringize(out, &mac, sizeof out), nullptr);
}

// The firewall's enumeration texts, copied at most to the destination's size.
TEST_F(MatchTest, EnumerationTexts) {
    struct Case {
        char *(*fn)(char *, const void *, size_t);
        uint32_t value;
        const char *text;
    } cases[] = {
        {ZEXconfig_match_ip_opts_type_stringize, 1, "ip-option"},
        {ZEXconfig_match_ip_opts_type_stringize, 2, "not-ip-option"},
        {ZEXconfig_match_fragment_type_stringize, 0, "none"},
        {ZEXconfig_match_fragment_type_stringize, 2, "not-fragment"},
        {ZEXconfig_match_destination_nat_type_stringize, 1, "translated"},
        {ZEXconfig_match_destination_nat_type_stringize, 7, ""},
    };
    for (const Case &c : cases) {
        // The buffer starts as "x" so that the row with value 7 proves something: an unknown value
        // must write an empty text, not leave the destination alone.
        char out[32] = "x";
        EXPECT_STREQ(c.fn(out, &c.value, sizeof out), c.text) << c.value;
    }
    ZEXlog_capture_clear();
    // This function takes the value itself and not a pointer. For an unknown value it returns null
    // and logs a line, where the NAT type text above gives an empty string.
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(9), nullptr);
    EXPECT_NE(std::string(captured()).find("unknown ipsec match: '9'"), std::string::npos) << captured();
    // A destination exactly as long as the text is left unterminated.
    char exact[12];
    // The filler shows that all 12 bytes are replaced: "untranslated" has exactly 12 letters,
    // which leaves no room for a terminator.
    memset(exact, '#', sizeof exact);
    const uint32_t untranslated = 2;
    ZEXconfig_match_destination_nat_type_stringize(exact, &untranslated, 12);
    // The length is passed explicitly because reading the buffer as a C string would run past its
    // end.
    EXPECT_EQ(std::string(exact, 12), "untranslated");
}

TEST_F(MatchTest, AddressValidity) {
    struct Case {
        A a;
        int rc;
        const char *text;
    } cases[] = {
        {prefix_criterion("10.0.0.0/7"), 0, "forbidden prefix"},
        {prefix_criterion("10.0.0.1/8"), 0, "prefix is not subnet address"},
        {prefix_criterion("10.0.0.0/8"), 1, ""},
        {group_criterion("lan"), 1, ""},
        {A{0, 0, {}}, 0, ""},
        {A{0, 6, {}}, 0, ""},
    };
    for (const Case &c : cases) {
        char text[64] = "";
        EXPECT_EQ(ZEXconfig_match_address_is_valid(text, &c.a), c.rc);
        EXPECT_STREQ(text, c.text);
    }
}

// Bit 0 is the common part and bit N is unit N. When both sides have bit 0 nothing fails, as with
// 0x07 and 0x01. Otherwise the units found on one side only fail: 0x02 against 0x04 gives 0x06,
// and 0x03 against 0x00 gives 0x02. Bit 0 itself is reported when it is the sole difference, as
// with 0x01 against 0x00.
TEST_F(MatchTest, PerVersionComparison) {
    struct Case {
        Units s, d, failed;
    } cases[] = {
        {0, 0, 0},          {0x07, 0x01, 0},    {0x03, 0x00, 0x02}, {0x07, 0x03, 0},
        {0x01, 0x00, 0x01}, {0x02, 0x04, 0x06},
    };
    const uint32_t v4 = 1, v6 = 2, bad = 3;
    for (const Case &c : cases) {
        Versions s{c.s, 0}, d{c.d, 0};
        // Starting from 0xFF shows that an agreeing pair clears the set and doesn't just leave it
        // untouched.
        Units failed = 0xFF;
        EXPECT_EQ(ZEXconfig_match_same_version(&s, &d, &failed, &v4), c.failed == 0) << int(c.s) << " " << int(c.d);
        EXPECT_EQ(failed, c.failed);
        // The second mask of both sides is zero, so IPv6 agrees whatever the IPv4 masks hold.
        EXPECT_EQ(ZEXconfig_match_same_version(&s, &d, &failed, &v6), 1);
    }
    // Both versions: the failed units of each, together.
    const Versions s4{0x03, 0x00}, d46{0x03, 0x02}, s46{0x04, 0x01};
    Units both = 0;
    // IPv4 agrees because both sides have bit 0. IPv6 is 0x00 against 0x02, so unit 1 fails and
    // the result is 0x02.
    EXPECT_EQ(ZEXconfig_match_same_version_all(&s4, &d46, &both), 0);
    EXPECT_EQ(both, 0x02);
    // IPv4 is 0x04 against 0x03. Bit 0 is on one side only, so units 1 and 2 both fail, giving
    // 0x06. IPv6 is 0x01 against 0x02 and adds unit 1, which is already in the set.
    EXPECT_EQ(ZEXconfig_match_same_version_all(&s46, &d46, &both), 0);
    EXPECT_EQ(both, 0x06);  // IPv4 on units 1 and 2, IPv6 on unit 1
    Versions s{}, d{};
    Units failed = 0;
    ZEXlog_capture_clear();
    // The version index must be 1 or 2. An index of 3 and a null pointer both answer 0 and log the
    // failed check.
    EXPECT_EQ(ZEXconfig_match_same_version(&s, &d, &failed, &bad), 0);
    EXPECT_NE(captured().find("IS_EQ check failed: idx"), std::string::npos);
    EXPECT_EQ(ZEXconfig_match_same_version(&s, &d, &failed, nullptr), 0);
    EXPECT_NE(captured().find("PTR_IS_NULL: cmp_data"), std::string::npos);
}

TEST_F(MatchTest, SourceAndDestinationVersions) {
    const A any = group_criterion("any"), v4 = prefix_criterion("10.0.0.0/8");
    const uint32_t ipv4 = 1, ipv6 = 2;
    Units failed = 0;
    // An unset side matches every address of the version compared.
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &any, &v4, &failed, ZEXconfig_match_same_version, &ipv4), 1);
    // The unset side stands for IPv6 here while the prefix has only IPv4, so the pair disagrees.
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &any, &v4, &failed, ZEXconfig_match_same_version, &ipv6), 0);
    EXPECT_EQ(failed, 0x02);  // the local unit of a standalone router
    // With an unset side a null version is accepted, although the comparison function called
    // directly answers 0 to it.
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &any, &v4, &failed, ZEXconfig_match_same_version, nullptr), 1);
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &any, &any, &failed, ZEXconfig_match_same_version, &ipv4), 1);
    // A group's members give their versions on their units.
    ZEXconfig_object_group_network_t *g = group("lan");
    ASSERT_NE(g, nullptr);
    // An IPv4 member on unit 1 gives the group the mask 0x02, the same unit a plain prefix counts
    // for here. That is why the group and the IPv4 prefix agree below.
    prefix(g, "u1 10.1.0.0/16");
    const A lan = group_criterion("lan"), v6 = prefix_criterion("2001:db8::/32");
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &lan, &v4, &failed, ZEXconfig_match_same_version, &ipv4), 1)
        << int(failed);
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &lan, &v6, &failed,
                                                          [](const Versions *s, const Versions *d, Units *f, const void *) {
                                                              return ZEXconfig_match_same_version_all(s, d, f);
                                                          },
                                                          nullptr),
              0);
    // A group that is not there cannot be compared.
    const A missing = group_criterion("nope"), names = group_criterion("lan", 0, 2);
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &missing, &v4, &failed, ZEXconfig_match_same_version, &ipv4), 0);
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(candidate(), &names, &v4, &failed, ZEXconfig_match_same_version, &ipv4), 0);
    ZEXlog_capture_clear();
    // Without a root the call answers 0 and logs the null pointer, even though the same pair
    // agreed above.
    EXPECT_EQ(ZEXconfig_match_addresses_are_same_version(nullptr, &lan, &v4, &failed, ZEXconfig_match_same_version, &ipv4), 0);
    EXPECT_NE(captured().find("PTR_IS_NULL: root"), std::string::npos);
}

}  // namespace
