// Removal of network groups: the reference check over the IP interfaces, the
// reset of one group and of the whole list.
#include "fixture.hpp"

namespace {

using G = ZEXconfig_object_group_network_t;
using zex::test::captured;

// Checks that a network group cannot be removed while an IP interface names it, and what a
// permitted reset leaves behind. The helper loads two interfaces, one for each way of naming a
// group, and the tests then create groups whose names match or miss those references. References
// are plain names, so interfaces may be loaded before the groups exist, and loading again with
// other names releases a group. The same check decides for a single group and for each step of the
// list reset.
class NetworkRemoveTest : public zex::test::ObjectsTest {
protected:
    // IP settings of two ports that name groups as their proxy-ARP pool and
    // their subscriber-control group.
    void users(const char *pool, const char *subscriber) {
        // The names are pasted into the JSON without escaping, so they must not contain quotes or
        // backslashes.
        const std::string text = std::string(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"nat-proxy-arp-pool":")") +
                                 pool + R"("},"gigabitethernet 1/0/2":{"bras-object-group-name":")" + subscriber + R"("}}}})";
        ASSERT_EQ(load(candidate(), text), 0) << captured();
    }
};

TEST_F(NetworkRemoveTest, CheckNamesTheFirstUserOnly) {
    users("lan", "subs");
    // "LAN" differs from the pool name "lan" only in case, and must count as unused.
    G *lan = group("lan"), *subs = group("subs"), *free_group = group("free"), *other_case = group("LAN");
    ASSERT_TRUE(lan && subs && free_group && other_case);
    struct Case {
        G *group;
        int rc;
        const char *text;
    };
    const Case cases[] = {
        {lan, -1, "object-group 'lan' used in NAT Proxy ARP on interface gigabitethernet 1/0/1"},
        {subs, -1, "object-group 'subs' used in service-subscriber-control at interface gigabitethernet 1/0/2"},
        {free_group, 0, "old"},
        {other_case, 0, "old"},  // names compare exactly
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        // The record starts with a text and an end pointer behind it. A refusal must write over
        // the text from its start, an allowed removal must leave "old" in place, and neither may
        // move the end pointer.
        snprintf(err.text, sizeof err.text, "old");
        err.end = err.text + 3;
        EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), c.group, &err), c.rc) << c.group->name;
        EXPECT_STREQ(err.text, c.text);
        EXPECT_EQ(err.end, err.text + 3) << "the end pointer stays";
    }
}

TEST_F(NetworkRemoveTest, ProxyArpIsScannedBeforeSubscriberControl) {
    // The group is named by both interfaces at once, and a single message comes back: the scan
    // ends at its first hit.
    users("both", "both");
    G *g = group("both");
    ASSERT_NE(g, nullptr);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), g, &err), -1);
    EXPECT_STREQ(err.text, "object-group 'both' used in NAT Proxy ARP on interface gigabitethernet 1/0/1");
}

TEST_F(NetworkRemoveTest, MissingArgumentsAndOtherTypesAreRefused) {
    G *g = group("g");
    ASSERT_NE(g, nullptr);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(nullptr, g, &err), -1);
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), nullptr, &err), -1);
    // Even the error record is required: without it the check refuses instead of deciding
    // silently.
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), g, nullptr), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: root"), std::string::npos);
    // The functions take untyped objects and tell them apart by the type in the header. A mismatch
    // is refused before the object or the error text changes, as the two checks at the end show.
    EXPECT_EQ(ZEXconfig_object_group_network_default(networks(), candidate(), &err, 0), -1);  // a list is no group
    EXPECT_EQ(ZEXconfig_object_group_networks_default(g, candidate(), &err), -1);
    EXPECT_TRUE(g->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_STREQ(err.text, "");
}

TEST_F(NetworkRemoveTest, GroupResetIsRefusedWhileUsedAndEmptiesTheSlotOtherwise) {
    users("lan", "none");
    G *lan = group("lan"), *wan = group("wan");
    ASSERT_TRUE(lan && wan);
    // A name without a unit goes to unit 0, which is why slot 0 is read after the refused reset.
    ASSERT_GE(prefix(lan, "10.0.0.0/8"), 0);
    snprintf(lan->description, sizeof lan->description, "office");
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_network_default(lan, candidate(), &err, 0), -1);
    EXPECT_STREQ(lan->name, "lan");
    EXPECT_STREQ(lan->description, "office");
    EXPECT_TRUE(lan->prefixes.element[0] && (lan->prefixes.element[0]->hdr.obj_flags & ZEXobject_flag_active));
    EXPECT_EQ(search("lan"), lan);

    ASSERT_GE(prefix(wan, "192.0.2.0/24"), 0);
    EXPECT_EQ(ZEXconfig_object_group_network_default(wan, candidate(), &err, 2), 0);
    // The group object outlives its reset and can still be read through the old pointer. It stays
    // linked to the list but has lost its name and active flag, so the search misses it, and its
    // member slots are null.
    EXPECT_EQ(search("wan"), nullptr);
    EXPECT_FALSE(wan->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_STREQ(wan->name, "");
    EXPECT_EQ(wan->prefixes.element[0], nullptr);
    EXPECT_EQ(wan->hdr.parent, networks());
    EXPECT_EQ(search("lan"), lan);  // the list is sorted again around the freed slot
}

TEST_F(NetworkRemoveTest, ListResetStopsAtTheFirstGroupInUse) {
    users("b", "none");
    // Created in this order, the groups put c above b and a below it. The walk resets c, is
    // refused at b and never reaches a, so a refused list reset can leave the list partly emptied.
    G *a = group("a"), *b = group("b"), *c = group("c");
    ASSERT_TRUE(a && b && c);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_object_group_networks_default(networks(), candidate(), &err), -1);
    EXPECT_STREQ(err.text, "object-group 'b' used in NAT Proxy ARP on interface gigabitethernet 1/0/1");
    // The highest slot went first; the walk stopped at the group in use.
    EXPECT_FALSE(c->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(b->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(a->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_STREQ(a->name, "a");

    // Loading an empty pool name releases b, and no group is called "none", so nothing blocks the
    // second reset.
    users("", "none");
    EXPECT_EQ(ZEXconfig_object_group_networks_default(networks(), candidate(), &err), 0) << err.text;
    // A complete reset leaves every slot null, while the refused one left c as an inactive object.
    // The three group pointers are not used from here on.
    for (int i = 0; i < ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT; ++i) EXPECT_EQ(networks()->element[i], nullptr) << i;
    EXPECT_EQ(networks()->hdr.type, static_cast<uint32_t>(ZEXconfig_type__object_group_networks));
}

}  // namespace
