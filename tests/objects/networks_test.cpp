// The object-group node and the network-group list: layout, capacity, name
// order, filters, searches, names and a load/copy/save round trip.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/slot_scan.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;
using G = ZEXconfig_object_group_network_t;

class NetworksTest : public zex::test::ObjectsTest {};

TEST_F(NetworksTest, NodeAndListLayout) {
    const ZEXconfig_object_group_t &og = candidate()->object_group;
    EXPECT_EQ(og.hdr.type, static_cast<uint32_t>(ZEXconfig_type__object_group));
    EXPECT_EQ(og.networks.hdr.type, static_cast<uint32_t>(ZEXconfig_type__object_group_networks));
    EXPECT_EQ(og.networks.hdr.parent, &og);
    EXPECT_TRUE(og.networks.hdr.obj_flags & ZEXobject_flag_active);
    for (const G *slot : zex::core::slots(og.networks)) EXPECT_EQ(slot, nullptr);
    const ZEXobject_ref_t *ref = ZEXconfig_object_group_networks_reflection_init();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref, ZEXconfig_object_group_networks_reflection_init());
    EXPECT_EQ(ref->kind, ZEXobject_kind_plist_nosearch);
    ASSERT_EQ(ref->obj_cnt, 500u);
    EXPECT_EQ(ref->obj[499].offset, 9u + 4 * 499);
    EXPECT_EQ(ref->search, nullptr);
    const ZEXobject_ref_t *gref = ZEXconfig_object_group_network_reflection_init();
    ASSERT_EQ(gref->attr_cnt, 1u);
    EXPECT_STREQ(gref->attr[0].key, "description");
    EXPECT_EQ(gref->attr[0].offset, offsetof(G, description));
    ASSERT_EQ(gref->obj_cnt, 2u);
    EXPECT_STREQ(gref->obj[0].key, "ipranges");
    EXPECT_EQ(gref->obj[0].offset, offsetof(G, ipranges));
    EXPECT_STREQ(gref->obj[1].key, "prefixes");
}

TEST_F(NetworksTest, CreateKeepsNameOrderAndSearchIsExact) {
    for (const char *n : {"lan", "dmz", "wan", "branch"}) ASSERT_NE(group(n), nullptr) << n;
    const char *order[] = {"branch", "dmz", "lan", "wan"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(ZEXconfig_object_group_network_name_get(networks()->element[i]), order[i]);
    G *lan = search("lan");
    ASSERT_NE(lan, nullptr);
    EXPECT_STREQ(lan->name, "lan");
    EXPECT_EQ(lan->hdr.parent, networks());
    EXPECT_TRUE(lan->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(lan->prefixes.hdr.parent, lan);
    EXPECT_EQ(lan->ipranges.hdr.type, static_cast<uint32_t>(ZEXconfig_type__object_group_network_ipranges));
    for (const char *n : {"la", "LAN", "lan ", "never"}) EXPECT_EQ(search(n), nullptr) << n;
    EXPECT_EQ(ZEXconfig_object_group_networks_search_network_by_name(nullptr, "lan", candidate()), nullptr);
    EXPECT_NE(captured().find("PTR_IS_NULL: o"), std::string::npos);
}

TEST_F(NetworksTest, CapacityAndReuseOfAFreedOrResetSlot) {
    char name[16];
    for (int i = 0; i < 500; ++i) {
        snprintf(name, sizeof name, "g%03d", i);
        ASSERT_NE(group(name), nullptr) << i;
    }
    ZEXobject_error_description err{};
    strcpy(err.text, "old");
    EXPECT_EQ(ZEXconfig_object_group_networks_create(networks(), "z", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of network object groups: 500, delete some first");
    EXPECT_EQ(ZEXconfig_object_group_networks_alloc(networks(), "z", candidate(), &err), -1);
    // A cleared slot is taken again, in name order.
    EXPECT_EQ(ZEXconfig_object_group_networks_clear(networks(), 499), 0);
    EXPECT_EQ(networks()->element[499], nullptr);
    EXPECT_EQ(ZEXconfig_object_group_networks_clear(networks(), 499), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: networks->element[idx]"), std::string::npos);
    EXPECT_EQ(ZEXconfig_object_group_networks_alloc(networks(), "a", candidate(), &err), 499);
    ASSERT_NE(group("a"), nullptr);
    EXPECT_STREQ(networks()->element[0]->name, "a");
    EXPECT_STREQ(networks()->element[499]->name, "g498");
    // An inactive record is reused in place.
    G *last = networks()->element[499];
    last->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    ASSERT_NE(group("zz"), nullptr);
    EXPECT_EQ(networks()->element[499], last);
    EXPECT_STREQ(last->name, "zz");
    EXPECT_EQ(last->description[0], 0);
}

// A create after a hole below groups in use (a slot cleared, a group reset
// in place, a group moved to the list's last slot) leaves the groups in use
// packed from slot 0 in name order, the new one among them: the hole is
// seen wherever it lies against the groups of four slots the scan tests.
TEST_F(NetworksTest, CreateAfterAHoleKeepsTheListPackedInNameOrder) {
    constexpr int kSlots = ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT;
    auto packed_in_order = [&](std::vector<std::string> want) -> ::testing::AssertionResult {
        std::sort(want.begin(), want.end());
        std::vector<std::string> got;
        bool free_before = false;
        for (int i = 0; i < kSlots; ++i) {
            const G *g = networks()->element[i];
            if (!g || !(g->hdr.obj_flags & ZEXobject_flag_active)) {
                free_before = true;
                continue;
            }
            if (free_before) return ::testing::AssertionFailure() << "group " << g->name << " in use at slot " << i << " after a free slot";
            got.emplace_back(g->name);
        }
        if (got != want) return ::testing::AssertionFailure() << "groups out of name order";
        return ::testing::AssertionSuccess();
    };
    for (const int n : {6, 9})
        for (int h = 0; h < n; ++h)
            for (const char *hole : {"cleared", "reset in place", "last moved behind"}) {
                SCOPED_TRACE(zex::test::cat(n, " groups, ", hole, " at slot ", h));
                zex::test::reset_root(candidate());
                std::vector<std::string> names;
                for (int i = 0; i < n; ++i) {
                    names.push_back(zex::test::cat("g", 10 + 2 * i));
                    ASSERT_NE(group(names.back().c_str()), nullptr);
                }
                if (!strcmp(hole, "cleared")) {
                    ASSERT_EQ(ZEXconfig_object_group_networks_clear(networks(), static_cast<uint32_t>(h)), 0);
                    names.erase(names.begin() + h);
                } else if (!strcmp(hole, "reset in place")) {
                    networks()->element[h]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
                    names.erase(names.begin() + h);
                } else {
                    // The group of slot h goes to the last slot, leaving its own empty.
                    networks()->element[kSlots - 1] = networks()->element[h];
                    networks()->element[h] = nullptr;
                }
                const std::string added = zex::test::cat("g", 11 + 2 * h);
                ASSERT_NE(group(added.c_str()), nullptr);
                names.push_back(added);
                EXPECT_TRUE(packed_in_order(names));
            }
}

TEST_F(NetworksTest, FilterShowsAllOrTheOneName) {
    ZEXconfig_object_group_networks_filter_t f;
    ASSERT_NE(group("lan"), nullptr);
    ASSERT_NE(group("lan2"), nullptr);
    struct Case {
        const char *text;
        int lan, lan2;
    } cases[] = {{"all", 0, 0}, {"lan", 0, 1}, {"lan2", 1, 0}, {"other", 1, 1}, {"", 1, 1}};
    for (const Case &c : cases) {
        ASSERT_EQ(ZEXconfig_object_group_networks_filter_init(&f, c.text), 0);
        EXPECT_EQ(f.set, 1);
        EXPECT_EQ(ZEXconfig_object_group_networks_filter_is_filtered_object(&f, search("lan")), c.lan) << c.text;
        EXPECT_EQ(ZEXconfig_object_group_networks_filter_is_filtered_object(&f, search("lan2")), c.lan2) << c.text;
    }
    EXPECT_EQ(ZEXconfig_object_group_networks_filter_init(&f, nullptr), -1);
    EXPECT_EQ(ZEXconfig_object_group_networks_filter_is_filtered_object(nullptr, search("lan")), 0);
}

TEST_F(NetworksTest, NamesAndDefault) {
    G *g = group("lan");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ZEXconfig_object_group_network_name_set(g, ""), 0);
    EXPECT_STREQ(g->name, "lan");
    const std::string longest(31, 'n'), too_long(32, 'n');
    EXPECT_EQ(ZEXconfig_object_group_network_name_set(g, longest.c_str()), 0);
    EXPECT_EQ(ZEXconfig_object_group_network_name_get(g), longest);
    EXPECT_EQ(ZEXconfig_object_group_network_name_set(g, too_long.c_str()), -1);
    EXPECT_EQ(ZEXconfig_object_group_network_name_get(g), longest);
    const auto *d = static_cast<const G *>(ZEXconfig_object_group_network_default_get());
    EXPECT_EQ(d, ZEXconfig_object_group_network_default_get());
    EXPECT_EQ(ZEXconfig_object_group_network_name_get(d), nullptr);
    EXPECT_FALSE(d->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(d->hdr.parent, nullptr);
}

TEST_F(NetworksTest, LoadCopySaveRoundTrip) {
    const std::string text =
        R"({"object-group":{"networks":{"wan":{},"lan":{"description":"inside hosts"}}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    ASSERT_NE(search("lan"), nullptr);
    EXPECT_STREQ(search("lan")->description, "inside hosts");
    EXPECT_STREQ(networks()->element[0]->name, "lan");
    const std::string saved = save(candidate());
    EXPECT_NE(saved.find(R"("networks":{"lan":{"description":"inside hosts","ipranges":{},"prefixes":{}},)"
                         R"("wan":{"ipranges":{},"prefixes":{}}},)"), std::string::npos) << saved;
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), R"({"object-group":)" + saved + "}"), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    const G *copy = running()->object_group.networks.element[0];
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, networks()->element[0]);
    EXPECT_EQ(copy->hdr.parent, &running()->object_group.networks);
    EXPECT_EQ(copy->prefixes.hdr.parent, copy);
    // A name longer than the field is refused, not cut.
    EXPECT_NE(load(candidate(), R"({"object-group":{"networks":{")" + std::string(32, 'x') + R"(":{}}}})"), 0);
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
}

}  // namespace
