// Creation of prefixes and address ranges with their checks, and a
// load/validate/copy/save round trip of groups with members.
#include <cstring>
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using G = ZEXconfig_object_group_network_t;

// Drives the create calls of a network group's prefix and range lists in the candidate
// configuration and compares each answer with an expected text. The create helper picks the list,
// calls its create, then names the element in the slot it got, so members taken earlier in a test
// decide the answers to later ones. Tables of names are therefore order dependent. The last test
// enters its groups through a JSON load instead and follows them through validation, saving and
// copying.
class CreateTest : public zex::test::ObjectsTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use g_ without a
    // null check.
    void SetUp() override {
        ObjectsTest::SetUp();
        g_ = group("lan");
        ASSERT_NE(g_, nullptr);
    }
    // Creates and names a member as the framework does: "" when accepted,
    // else the reason.
    std::string create(const char *name, G *g = nullptr) {
        g = g ? g : g_;
        // The dash decides the list: a range is written start-end, while a prefix, with or without
        // its unit tag, has none.
        const bool is_range = std::string(name).find('-') != std::string::npos;
        // The record is reused between calls; without the clear, a refusal that writes no text
        // would return the reason of an earlier one.
        ZEXobject_error_description_clear(&err_);
        const int idx = is_range ? ZEXconfig_object_group_network_ipranges_create(&g->ipranges, name, candidate(), &err_)
                                 : ZEXconfig_object_group_network_prefixes_create(&g->prefixes, name, candidate(), &err_);
        // A refusal without text gets a marker of its own, since an empty string means accepted.
        if (idx < 0) return err_.text[0] ? err_.text : "<refused>";
        EXPECT_EQ(is_range ? ZEXconfig_object_group_network_iprange_name_set(g->ipranges.element[idx], name)
                           : ZEXconfig_object_group_network_prefix_name_set(g->prefixes.element[idx], name), 0);
        return "";
    }
    G *g_ = nullptr;
    // Kept in the fixture so that a test can read the units of the last refusal after create
    // returned only its text.
    ZEXobject_error_description err_{};
};

TEST_F(CreateTest, PrefixAndRangeRules) {
    const std::string p = "check 'object-group network lan': can not create prefix ";
    const std::string r = "check 'object-group network lan': can not create address-range ";
    struct Case {
        const char *name;
        std::string reason;
    } cases[] = {
        {"10.0.0.0/7", p + "10.0.0.0/7, forbidden prefix length"},
        {"10.0.0.1/8", p + "10.0.0.1/8, is not subnet address"},
        {"10.0.0.0/8", ""},
        {"u2 10.1.1.1-10.1.1.5", r + "10.1.1.1-10.1.1.5, it intersects with prefix 10.0.0.0/8"},
        {"u1 172.16.0.0/16", ""},
        {"u2 172.16.0.0/16", ""},  // equal prefixes of two cluster units do not meet
        {"u2 172.16.1.0/24", p + "172.16.1.0/24, it intersects with prefix 172.16.0.0/16"},
        {"u3 192.168.0.1-192.168.0.9", ""},
        {"192.168.0.0/24", p + "192.168.0.0/24, it intersects with address-range 192.168.0.1-192.168.0.9"},
        {"u1 0.0.0.0-127.255.255.255", r + "0.0.0.0-127.255.255.255, IPv4 ranges containing more than 2^31 addresses are not supported"},
        {"u4 0.0.0.0-127.255.255.254", r + "0.0.0.0-127.255.255.254, it intersects with prefix 10.0.0.0/8"},
        {"u4 128.0.0.0-255.255.255.254", ""},
        {"u4 2001:db8::-2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(create(c.name), c.reason) << c.name;
    // A refusal names the member's unit and leaves the lists as they were.
    EXPECT_EQ(create("u2 172.16.1.0/24"), p + "172.16.1.0/24, it intersects with prefix 172.16.0.0/16");
    // Units are a bit set with bit 0 for the common part, so unit 2 alone is 1 << 2.
    EXPECT_EQ(err_.units, 1u << 2);
    // Bits 0 to 4: the common part and units 1 to 4. The table leaves three prefixes, one common
    // and one each on units 1 and 2, and three ranges, of which one is IPv6, so the version mask 3
    // takes in both versions.
    const ZEXobject_units_set all = 0x1F;
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count(&all, g_, 3), 3);
    EXPECT_EQ(ZEXconfig_og_network_ipranges_count(&all, g_, 3), 3);
}

// The create answers what the unit walk answers: the units of the probe
// decide which members it may meet, the IP version must match, and the first
// member the walk meets is the one named.
TEST_F(CreateTest, OverlapAnswerEqualsTheUnitWalk) {
    // These members are the ground for the whole table, so a failure to place one ends the test.
    ASSERT_GE(prefix(g_, "u1 10.0.0.0/16"), 0);
    ASSERT_GE(prefix(g_, "u2 10.1.0.0/16"), 0);
    ASSERT_GE(range(g_, "u0 192.168.0.1-192.168.0.9"), 0);
    ASSERT_GE(prefix(g_, "u3 2001:db8::/32"), 0);
    ASSERT_GE(range(g_, "u4 172.16.0.1-172.16.0.3"), 0);
    struct Case {
        const char *name, *met;  // met: the member named, "" when accepted
    } cases[] = {
        {"u2 10.0.0.5-10.0.0.9", ""},  // only unit 1 holds 10.0.0.0/16
        {"u1 10.0.1.0/24", "prefix 10.0.0.0/16"},
        {"10.1.5.0/24", "prefix 10.1.0.0/16"},  // the common part meets every unit
        {"u4 192.168.0.5-192.168.0.6", "address-range 192.168.0.1-192.168.0.9"},
        {"u3 2001:db8:1::/48", "prefix 2001:db8::/32"},
        {"u1 2001:db8:1::/48", ""},
        {"u3 0.0.0.0/8", ""},  // the bits of a v6 member at the same place do not count
        {"u3 172.16.0.0/24", ""},
        {"u4 172.16.0.0/24", "address-range 172.16.0.1-172.16.0.3"},
        {"u1 10.2.0.0/16", ""},  // adjacent to 10.1.0.0/16
    };
    for (const Case &c : cases) {
        int32_t unit = 0;
        const char *rest = nullptr;
        ASSERT_EQ(ZEXobject_obj_name_with_unit_parse(c.name, &unit, &rest), 0) << c.name;
        network_ip_address_range_t r{};
        network_ip_prefix_t p{};
        const bool is_range = strchr(rest, '-') != nullptr;
        // The walk takes only a range, so a prefix is turned into its first and last address.
        if (is_range) ASSERT_EQ(network_ip_address_range_parse(rest, &r), 0) << c.name;
        else ASSERT_TRUE(network_ip_parse_prefix(rest, &p) == 0 && network_ip_prefix_subnet_to_range(&p, &r) == 0) << c.name;
        // A member of a unit can meet that unit and the common part: u4 gives 1 | 16 = 0x11. A
        // name with unit 0 or no unit takes the group's own set instead.
        const ZEXobject_units_set units = unit > 0 ? static_cast<ZEXobject_units_set>(1u | 1u << unit)
                                                   : *ZEXconfig_get_object_units_set_static(g_);
        const void *found = nullptr;
        // The walk has to run before the create; afterwards an accepted member would be in the
        // lists and the walk would find the probe itself. The result tells the type behind found:
        // 1 for a range, 2 for a prefix.
        const int walk = ZEXconfig_og_network_get_first_overlap(&units, g_, &r, &found, nullptr);
        std::string walked;
        if (walk == 1) walked = std::string("address-range ") +
                                network_ip_address_range_stringize_static(static_cast<const network_ip_address_range_t *>(found));
        if (walk == 2) walked = std::string("prefix ") + network_ip_stringize_prefix_static(static_cast<const network_ip_prefix_t *>(found));
        EXPECT_EQ(walked, c.met) << c.name;
        const std::string reason = create(c.name);
        // The reason ends with the member met, so only its tail is compared.
        if (!*c.met) EXPECT_EQ(reason, "") << c.name;
        else EXPECT_EQ(reason.substr(reason.size() - strlen(c.met)), c.met) << c.name << ": " << reason;
    }
}

// Each name fails while being parsed, which writes a log line but no text to the error record,
// hence the marker from create.
TEST_F(CreateTest, BadNamesAndParentsWriteNothing) {
    struct Case {
        const char *name, *line;
    } cases[] = {
        {"u9 10.0.0.0/8", "ZEXobject_obj_name_with_unit_parse failed"},
        {"10.0.0.0/33", "network_ip_parse_prefix failed for '10.0.0.0/33'"},
        {"10.0.0.9-10.0.0.1", "network_ip_address_range_parse failed for '10.0.0.9-10.0.0.1'"},
    };
    for (const Case &c : cases) {
        // Cleared for each row, so the expected line can't come from the row before.
        ZEXlog_capture_clear();
        EXPECT_EQ(create(c.name), "<refused>") << c.name;
        EXPECT_NE(captured().find(c.line), std::string::npos) << c.name << "\n" << captured();
    }
    // This list hangs directly under the object group instead of under a network, so the create
    // can't reach a network as parent and refuses a name that is otherwise valid.
    ZEXconfig_object_group_network_prefixes_t stray{};
    ZEXconfig_init_object_group_network_prefixes(&stray, &candidate()->object_group);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_create(&stray, "10.0.0.0/8", candidate(), &err_), -1);
    EXPECT_NE(captured().find("Invalid path to expected type! Argument 0 has type [400] but found [398]"), std::string::npos)
        << captured();
    EXPECT_NE(captured().find("PTR_IS_NULL: parent"), std::string::npos);
}

// The limit of 1024 holds for the common part plus one unit: 10 common members and 1014 of unit 1
// fill unit 1, while unit 2 holds just the 10 and takes another. A further common member is
// refused because unit 1 would reach 1025.
TEST_F(CreateTest, RoomCountsTheCommonPartWithTheUnit) {
    char name[40];
    for (int i = 0; i < 10; ++i) {
        snprintf(name, sizeof name, "10.0.%d.0/24", i);
        ASSERT_EQ(create(name), "") << name;
    }
    for (int i = 0; i < 1014; ++i) {
        snprintf(name, sizeof name, "u1 11.%d.%d.0/24", i / 256, i % 256);
        ASSERT_EQ(create(name), "") << name;
    }
    EXPECT_EQ(create("u1 12.0.0.0/24"), "check 'object-group network lan': can not create prefix 12.0.0.0/24, maximum number of prefixes is 1024");
    EXPECT_EQ(create("u2 12.0.0.0/24"), "");
    // A member of the common part counts on every unit.
    EXPECT_EQ(create("13.0.0.0/24"), "check 'object-group network lan': can not create prefix 13.0.0.0/24, maximum number of prefixes is 1024");
}

TEST_F(CreateTest, LoadValidateCopySaveRoundTrip) {
    const std::string text = R"({"object-group":{"networks":{
        "lan":{"description":"inside","prefixes":{"u0 10.0.0.0/8":{},"u2 172.16.0.0/16":{}},
               "ipranges":{"u1 192.168.0.1-192.168.0.9":{}}},
        "dmz":{"ipranges":{"u0 2001:db8::1-2001:db8::9":{}}}}}})";
    // The reset drops the group made by SetUp, so the test looks up the loaded one by name rather
    // than using g_.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    G *lan = search("lan");
    ASSERT_NE(lan, nullptr);
    // Each unit has 1024 slots in a row: the first member of unit 2 sits at 2 * 1024 = 2048, the
    // first of unit 1 at 1024.
    EXPECT_NE(lan->prefixes.element[2048], nullptr);
    EXPECT_NE(lan->ipranges.element[1024], nullptr);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    const std::string saved = save(candidate());
    for (const char *key : {"\"u2 172.16.0.0/16\"", "\"u1 192.168.0.1-192.168.0.9\"", "\"u0 2001:db8::1-2001:db8::9\"",
                            "\"description\":\"inside\""})
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
    zex::test::reset_root(temporary());
    // The saved text lacks the outer object-group key, which the load needs, so it is wrapped
    // again first.
    ASSERT_EQ(load(temporary(), R"({"object-group":)" + saved + "}"), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    const G *copy = static_cast<const G *>(ZEXconfig_object_group_networks_search_network_by_name(
        &running()->object_group.networks, "lan", running()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->prefixes.element[2048], nullptr);
    // The copy must own its elements, and their parent must be the list in the running tree; equal
    // saved text alone would not show either.
    EXPECT_NE(copy->prefixes.element[2048], lan->prefixes.element[2048]);
    EXPECT_EQ(copy->prefixes.element[2048]->hdr.parent, &copy->prefixes);
    // A member that intersects another is refused while loading.
    zex::test::reset_root(temporary());
    EXPECT_NE(load(temporary(), R"({"object-group":{"networks":{"x":{"prefixes":{"10.0.0.0/8":{},"u1 10.1.0.0/16":{}}}}}})"), 0);
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
}

}  // namespace
