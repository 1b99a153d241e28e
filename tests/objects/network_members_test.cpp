// The members of a network group: unit blocks, names with their unit,
// searches, the filter texts and tests of both lists, names-get, resets and
// the byte order of the values.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "lh.h"

namespace {

using zex::test::captured;
using P = ZEXconfig_object_group_network_prefix_t;
using R = ZEXconfig_object_group_network_iprange_t;
using Filter = ZEXconfig_object_group_network_members_filter_t;

// Drives the two member lists of one group, prefixes and IP ranges, through the same operations
// and records where they differ. A member's name gives its unit and value, and the unit picks the
// block of slots the member goes into, so many tests check plain slot numbers. The fixture makes
// the group "lan" first, and the helpers add members to it or collect the text of a names query.
// Refusals are checked twice, by the return code and by the line in the captured log.
class MembersTest : public zex::test::ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // The base set-up has to run first, since the group is created in the list it prepares. A
        // fatal failure here keeps the test body from running.
        g_ = group("lan");
        ASSERT_NE(g_, nullptr);
    }
    // Hides the base method of the same name, hence the qualified call. The result is the slot of
    // the new member, or a negative value on failure.
    int prefix(const char *name) { return ObjectsTest::prefix(g_, name); }
    int range(const char *name) { return ObjectsTest::range(g_, name); }
    // Starts with no buffer and zero sizes, leaving the allocation to the call. A failure becomes
    // "<error>", so it can be told from a query that succeeds and lists nothing, which gives an
    // empty string.
    std::string names(bool ranges, const char *filter) {
        char *text = nullptr;
        uint32_t size = 0, used = 0;
        const int rc = ranges ? ZEXconfig_object_group_network_ipranges_names_get(nullptr, &g_->ipranges, filter, &text, &size, &used)
                              : ZEXconfig_object_group_network_prefixes_names_get(nullptr, &g_->prefixes, filter, &text, &size, &used);
        // The buffer holds `used` bytes of names and no terminating NUL.
        std::string out = rc == 0 ? (text ? std::string(text, used) : "") : "<error>";
        // The caller owns the buffer. Freeing is right on each path, as free accepts null.
        free(text);
        return out;
    }
    // Borrowed from the list of groups; the fixture never frees it.
    ZEXconfig_object_group_network_t *g_ = nullptr;
};

TEST_F(MembersTest, UnitBlocksNamesAndSearch) {
    // Each unit has a block of 1024 slots, so a slot is unit * 1024 plus the position in the
    // block. The first member of unit 2 lands in 2 * 1024 = 2048 and the next one in 2049, while
    // the same prefix in unit 0 gets slot 0.
    const int a = prefix("u0 10.0.0.0/8"), b = prefix("u2 10.0.0.0/8"), c = prefix("u2 192.168.1.0/24");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2048);
    EXPECT_EQ(c, 2049);
    const P *e = g_->prefixes.element[b];
    EXPECT_EQ(e->unit, 2u);
    EXPECT_EQ(e->hdr.parent, &g_->prefixes);
    EXPECT_STREQ(ZEXconfig_object_group_network_prefix_name_get(e), "u2 10.0.0.0/8");
    // A name without a unit part is the common part's.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_search(&g_->prefixes, "10.0.0.0/8", candidate(), nullptr), a);
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_search(&g_->prefixes, "u2 192.168.1.0/24", candidate(), nullptr), c);
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_search(&g_->prefixes, "u1 10.0.0.0/8", candidate(), nullptr), -1);
    // Dropping the active flag leaves the object in its slot, yet the search no longer finds it
    // and the next allocation for unit 2 takes slot 2049 again. The cast is there because ~ works
    // on int.
    g_->prefixes.element[c]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_search(&g_->prefixes, "u2 192.168.1.0/24", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_alloc(&g_->prefixes, "u2 172.16.0.0/12", candidate(), nullptr), c);

    const int r = range("u1 10.1.1.1-10.1.1.5");
    EXPECT_EQ(r, 1024);
    EXPECT_STREQ(ZEXconfig_object_group_network_iprange_name_get(g_->ipranges.element[r]), "u1 10.1.1.1-10.1.1.5");
    EXPECT_EQ(ZEXconfig_object_group_network_ipranges_search(&g_->ipranges, "u1 10.1.1.1-10.1.1.5", candidate(), nullptr), r);
    // Only the end address differs from the stored range, so a match on the start alone is not
    // enough.
    EXPECT_EQ(ZEXconfig_object_group_network_ipranges_search(&g_->ipranges, "u1 10.1.1.1-10.1.1.6", candidate(), nullptr), -1);
}

TEST_F(MembersTest, BadNamesAreLoggedAndChangeNothing) {
    struct Case {
        bool ranges;
        int op;  // 0 alloc, 1 search, 2 name-set
        // The line is a part of the log text that must appear. The same bad value is logged in
        // different words by allocation and search, so each operation has its own row.
        const char *name, *line;
    } cases[] = {
        {false, 0, "u7 10.0.0.0/8", "ZEXobject_obj_name_with_unit_parse failed"},
        {false, 0, "u1 10.0.0/99", "network_ip_parse_prefix failed for '10.0.0/99'"},
        {false, 1, "u1 nonsense", "cannot parse subnet 'nonsense'"},
        {false, 2, "u1 nonsense", "cannot parse subnet 'nonsense'"},
        {true, 0, "u1 10.0.0.9-x", "network_ip_address_range_parse failed for '10.0.0.9-x'"},
        {true, 1, "u1 10.0.0.9-x", "cannot parse address '10.0.0.9-x'"},
        {true, 2, "u1 10.0.0.9-x", "network_ip_address_range_parse failed"},
    };
    P p{};
    R rr{};
    // These two objects name a list as their parent but sit in none of its slots. The name-set
    // rows work on them, and their units are read after the loop.
    ZEXconfig_init_object_group_network_prefix(&p, &g_->prefixes);
    ZEXconfig_init_object_group_network_iprange(&rr, &g_->ipranges);
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        // The matching functions of both lists share one signature with an untyped list argument,
        // which lets the conditional below choose between them.
        void *list = c.ranges ? static_cast<void *>(&g_->ipranges) : static_cast<void *>(&g_->prefixes);
        if (c.op == 0)
            EXPECT_EQ((c.ranges ? ZEXconfig_object_group_network_ipranges_alloc : ZEXconfig_object_group_network_prefixes_alloc)(
                          list, c.name, candidate(), nullptr), -1);
        else if (c.op == 1)
            EXPECT_EQ((c.ranges ? ZEXconfig_object_group_network_ipranges_search : ZEXconfig_object_group_network_prefixes_search)(
                          list, c.name, candidate(), nullptr), -1);
        else
            EXPECT_EQ(c.ranges ? ZEXconfig_object_group_network_iprange_name_set(&rr, c.name)
                               : ZEXconfig_object_group_network_prefix_name_set(&p, c.name), -1);
        EXPECT_NE(captured().find(c.line), std::string::npos) << c.name << "\n" << captured();
    }
    // The unit stays unset when the value did not parse; an empty name changes nothing.
    EXPECT_EQ(p.unit, 0xFFFFFFFFu);
    EXPECT_EQ(rr.unit, 0xFFFFFFFFu);
    // An empty name counts as success, unlike a value that does not parse, but it leaves the unit
    // unset as well.
    EXPECT_EQ(ZEXconfig_object_group_network_prefix_name_set(&p, ""), 0);
    EXPECT_EQ(p.unit, 0xFFFFFFFFu);
}

TEST_F(MembersTest, BlockFullAndElementsRange) {
    char name[40];
    for (int i = 0; i < 1024; ++i) {
        snprintf(name, sizeof name, "u4 10.%d.%d.0/24", i / 256, i % 256);
        ASSERT_EQ(prefix(name), 4096 + i);
    }
    // The 1025th prefix of unit 4 is refused although other blocks are empty. A block never
    // borrows from its neighbour, and unit 3 still starts at 3 * 1024 = 3072.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_alloc(&g_->prefixes, "u4 11.0.0.0/8", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_alloc(&g_->prefixes, "u3 11.0.0.0/8", candidate(), nullptr), 3072);
    uint32_t first = 0, last = 0;
    // Both bounds are inclusive: unit 3 covers 3072 to 4095.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_elements_range_get(&g_->prefixes, 3, &first, &last), 1);
    EXPECT_EQ(first, 3072u);
    EXPECT_EQ(last, 4095u);
    EXPECT_EQ(ZEXconfig_object_group_network_ipranges_elements_range_get(&g_->ipranges, 0, &first, &last), 1);
    EXPECT_EQ(last, 1023u);
    // This is the value an unset unit holds. It must be refused before it is multiplied into a
    // slot number, and the log prints it as -1.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_elements_range_get(&g_->prefixes, 0xFFFFFFFFu, &first, &last), -1);
    EXPECT_NE(captured().find("IS_EQ check failed: unit (-1 == -1) !!!"), std::string::npos) << captured();
}

TEST_F(MembersTest, FilterTexts) {
    // The word "local" stands for this unit, which is why its row expects 3.
    lh_unit_id_set(3);
    // A text is version words, a semicolon and unit words. IPv4 is bit 1, IPv6 is bit 2, "all"
    // gives 7, and unit -1 means every unit. An unknown word is passed over beside a known one but
    // fails when alone. With two units the last wins, so "1 4" gives 4. Blanks around the
    // semicolon return 0 and leave the unit as it was, here 99.
    struct Case {
        const char *text;
        int rc;
        uint32_t mask;
        int32_t unit;
    } cases[] = {
        {"all;all", 1, 7, -1},        {"ipv4;1", 1, 1, 1},        {"ipv4 ipv6;2", 1, 3, 2},
        {"all ipv9;local", 1, 7, 3},  {";all", 1, 0, -1},         {"ipv6;1 4", 1, 2, 4},
        {"; ", 0, 0, 99},             {"ipv4", -1, 0, 99},        {"ipv4;", -1, 0, 99},
        {"", -1, 0, 99},              {"ipv9;1", -1, 0, 99},
    };
    for (const Case &c : cases) {
        uint32_t mask = 0;
        int32_t unit = 99;
        EXPECT_EQ(ref_network_filter_fill(&mask, &unit, c.text), c.rc) << c.text;
        // After a failure the outputs are not compared, so the mask and unit in those rows are
        // fillers.
        if (c.rc < 0) continue;
        EXPECT_EQ(mask, c.mask) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
    lh_unit_id_set(1);
    struct VCase {
        const char *text;
        int rc;
        uint32_t mask;
    } vcases[] = {{"ipv4", 1, 1}, {"ipv4 ipv6", 1, 3}, {"all", 1, 7}, {"", 0, 0}, {"  ", 0, 0}, {"ipv5", -1, 0}};
    for (const VCase &c : vcases) {
        // The odd start value shows that a blank text, which returns 0, still writes a mask of 0.
        uint32_t mask = 99;
        EXPECT_EQ(ref_network_filter_version_fill(&mask, c.text), c.rc) << c.text;
        if (c.rc >= 0) { EXPECT_EQ(mask, c.mask) << c.text; }
    }
}

TEST_F(MembersTest, FilteredObjectDiffersBetweenTheLists) {
    const int p0 = prefix("u0 10.0.0.0/8"), p1 = prefix("u1 2001:db8::/32"), p2 = prefix("u2 11.0.0.0/8");
    const int r0 = range("u0 10.0.0.1-10.0.0.9"), r1 = range("u1 2001:db8::1-2001:db8::9"), r2 = range("u2 11.0.0.1-11.0.0.9");
    // Hidden (1) or shown (0) for the members of unit 0 (IPv4), unit 1 (IPv6), unit 2 (IPv4).
    struct Case {
        // The lists part ways on unit 0. With "ipv4;1" the common range is shown, because ranges
        // of unit 0 pass a filter for any unit, while the common prefix is hidden, because
        // prefixes need the exact unit. The version still counts for the common range: "ipv6;1"
        // hides it, as it is IPv4.
        const char *text;
        int prefixes[3], ranges[3];
    } cases[] = {
        {"all;all", {0, 0, 0}, {0, 0, 0}},
        {"ipv4;1", {1, 1, 1}, {0, 1, 1}},
        {"ipv6;1", {1, 0, 1}, {1, 0, 1}},
        {"ipv4;2", {1, 1, 0}, {0, 1, 0}},
        {";1", {1, 0, 1}, {1, 1, 1}},  // an empty version part: every version for prefixes, none for ranges
        {"; ", {0, 0, 0}, {0, 0, 0}},  // nothing read: the filter is off
    };
    const P *ps[] = {g_->prefixes.element[p0], g_->prefixes.element[p1], g_->prefixes.element[p2]};
    const R *rs[] = {g_->ipranges.element[r0], g_->ipranges.element[r1], g_->ipranges.element[r2]};
    for (const Case &c : cases) {
        // One filter object serves both lists in turn, so the prefix checks must finish before the
        // range filter is set up in it.
        Filter f{};
        ASSERT_EQ(ZEXconfig_object_group_network_prefixes_filter_init(&f, c.text), 0) << c.text;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ZEXconfig_object_group_network_prefixes_filter_is_filtered_object(&f, ps[i]), c.prefixes[i]) << c.text << " " << i;
        ASSERT_EQ(ZEXconfig_object_group_network_ipranges_filter_init(&f, c.text), 0) << c.text;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ZEXconfig_object_group_network_ipranges_filter_is_filtered_object(&f, rs[i]), c.ranges[i]) << c.text << " " << i;
    }
    Filter f{};
    SYSLOG_flags_reset(1, 1);
    ZEXlog_capture_clear();
    // Without a semicolon the text cannot be split into versions and unit, and is refused as a
    // whole.
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_filter_init(&f, "ipv4 1"), -1);
    EXPECT_NE(captured().find("invalid filter string"), std::string::npos);
}

TEST_F(MembersTest, NamesGetListsValuesOfTheVersionsUnitByUnit) {
    // The members are added out of unit order, so the order in the output must come from the walk
    // over the blocks and not from the time of creation.
    prefix("u2 11.0.0.0/8");
    prefix("u0 10.0.0.0/8");
    prefix("u1 2001:db8::/32");
    range("u3 10.9.0.1-10.9.0.3");
    const std::string all = names(false, "all");
    // A text that is missing on the left makes find return npos, the largest value, and so fails
    // the comparison.
    EXPECT_LT(all.find("10.0.0.0/8"), all.find("2001:db8::/32"));
    EXPECT_LT(all.find("2001:db8::/32"), all.find("11.0.0.0/8"));
    // The output carries bare values; the unit part of a member's name is left out.
    EXPECT_EQ(all.find("u0"), std::string::npos) << all;
    const std::string v4 = names(false, "ipv4");
    EXPECT_NE(v4.find("11.0.0.0/8"), std::string::npos);
    EXPECT_EQ(v4.find("2001:db8::/32"), std::string::npos);
    EXPECT_EQ(names(false, ""), "");  // no version word: mask 0 lists nothing
    EXPECT_EQ(names(false, "ipv9"), "<error>");
    // The word "ip" is accepted as a version too and lets the IPv4 range through.
    EXPECT_NE(names(true, "ip").find("10.9.0.1-10.9.0.3"), std::string::npos);
}

TEST_F(MembersTest, ResetClearAndDefaults) {
    const int i = prefix("u1 10.0.0.0/8");
    P *e = g_->prefixes.element[i];
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_network_iprange_default(e, candidate(), &err), -1);  // not a range
    // A reset keeps the object in its slot, inactive, with its unit unset, its default value and
    // its parent link. The clear further down goes further and leaves the slot null.
    EXPECT_EQ(ZEXconfig_object_group_network_prefix_default(e, candidate(), &err), 0);
    EXPECT_EQ(g_->prefixes.element[i], e);
    EXPECT_FALSE(e->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(e->unit, 0xFFFFFFFFu);
    EXPECT_EQ(e->hdr.parent, &g_->prefixes);
    EXPECT_EQ(memcmp(&e->value, &static_cast<const P *>(ZEXconfig_object_group_network_prefix_default_get())->value, sizeof e->value), 0);
    // Plain assignment drops any earlier change mark, so the one checked after the clear was set
    // by it. The mark travels from the list up to the group.
    g_->hdr.obj_flags = ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_object_group_network_prefixes_clear(&g_->prefixes, i), 0);
    EXPECT_EQ(g_->prefixes.element[i], nullptr);
    EXPECT_TRUE(g_->hdr.obj_flags & ZEXobject_flag_child_changed);
    // Slot 5 was never filled: clearing an empty slot is an error here, not a silent success.
    EXPECT_EQ(ZEXconfig_object_group_network_ipranges_clear(&g_->ipranges, 5), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: ipranges->element[idx]"), std::string::npos);
    const auto *d = static_cast<const R *>(ZEXconfig_object_group_network_iprange_default_get());
    // Both calls return the same address, so the default is one shared object and must not be
    // written to.
    EXPECT_EQ(d, ZEXconfig_object_group_network_iprange_default_get());
    EXPECT_EQ(d->hdr.type, static_cast<uint32_t>(ZEXconfig_type__object_group_network_iprange));
    EXPECT_EQ(d->unit, 0xFFFFFFFFu);
}

TEST_F(MembersTest, ByteOrderSwapsTheTwoValueWords) {
    const int i = range("u1 10.0.0.1-10.0.0.9");
    R *e = g_->ipranges.element[i];
    const ZEXobject_ref_t *ref = ZEXconfig_object_group_network_iprange_reflection_init();
    ASSERT_NE(ref->byte_order, nullptr);
    const R before = *e;
    // The big-endian request leaves the whole object as it is. The next call, with another order,
    // swaps the version words of both ends, while the unit keeps its value.
    EXPECT_EQ(ref->byte_order(e, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(memcmp(&before, e, sizeof before), 0);
    EXPECT_EQ(ref->byte_order(e, 1234), 0);
    EXPECT_EQ(e->value.start.version, __builtin_bswap32(before.value.start.version));
    EXPECT_EQ(e->value.end.version, __builtin_bswap32(before.value.end.version));
    EXPECT_EQ(e->unit, 1u);
    const int p = prefix("10.0.0.0/8");
    P *pe = g_->prefixes.element[p];
    // Saved before the swap, which works in place: a length of 8 turns into 0x08000000.
    const uint32_t len = pe->value.prefix_len;
    ZEXconfig_object_group_network_prefix_reflection_init()->byte_order(pe, 1234);
    EXPECT_EQ(pe->value.prefix_len, __builtin_bswap32(len));
}

}  // namespace
