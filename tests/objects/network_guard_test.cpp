// Network groups at capacity and their removal: the guard over the IP
// interfaces that name a group, one group's reset and the list reset.
#include <cstring>
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;

// Takes a list of network groups to its capacity and checks what frees a slot, then checks which
// groups may be removed while IP interfaces name them. Both tests share one error record: a
// refused call writes its reason into the record's text, which the tests compare word for word.
// The groups live in the fixture's list, and the interfaces are loaded into the candidate
// configuration that the removal check scans. Every call under test takes that candidate, except
// the clear of a slot.
class NetworkGuardTest : public zex::test::ObjectsTest {
protected:
    ZEXobject_error_description err{};
    void SetUp() override {
        ObjectsTest::SetUp();
        err = {};
        // The end pointer aims into the record's own buffer, so it has to be set again each time
        // the record is zeroed.
        err.end = err.text;
    }
    // Creates n000 up to n499 for a capacity of 500. A failed assertion here ends the helper and
    // not the test that called it.
    void fill() {
        char name[8];
        for (int i = 0; i < ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT; ++i) {
            snprintf(name, sizeof name, "n%03d", i);
            ASSERT_NE(group(name), nullptr) << name;
        }
    }
};

// A full list makes room again once a group is reset in its slot or its
// slot is cleared; the new group may take the old name or another.
TEST_F(NetworkGuardTest, FullListTakesAGroupAfterResetOrClear) {
    fill();
    EXPECT_EQ(ZEXconfig_object_group_networks_create(networks(), "extra", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of network object groups: 500, delete some first");
    // Each case frees one slot and fills it again, so the list is full when the next case starts.
    // The victims therefore differ: n100 and n200 come back under their own names, while n300 and
    // n400 give way to "fresh" and "other".
    struct Case {
        const char *how;
        const char *name;
    } cases[] = {{"reset", "n100"}, {"reset", "fresh"}, {"clear", "n200"}, {"clear", "other"}};
    for (const Case &c : cases) {
        ZEXconfig_object_group_network_t *g = search(!strcmp(c.name, "fresh") || !strcmp(c.name, "other")
                                                         ? (!strcmp(c.how, "reset") ? "n300" : "n400")
                                                         : c.name);
        ASSERT_NE(g, nullptr) << c.name;
        if (!strcmp(c.how, "reset")) {
            ASSERT_EQ(ZEXconfig_object_group_network_default(g, candidate(), &err, 0), 0) << err.text;
        } else {
            // The clear takes a slot number where the reset takes the group itself, so the slot is
            // found by comparing pointers.
            int slot = -1;
            for (int i = 0; i < ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT; ++i)
                if (networks()->element[i] == g) slot = i;
            ASSERT_EQ(ZEXconfig_object_group_networks_clear(networks(), static_cast<uint32_t>(slot)), 0);
        }
        // The record still holds the text of the last refused create. Without this, the failure
        // message below could show an old reason.
        err = {};
        err.end = err.text;
        EXPECT_NE(group(c.name, &err), nullptr) << c.how << " " << c.name << ": '" << err.text << "'";
        EXPECT_NE(search(c.name), nullptr) << c.name;
        // One freed slot gives room for exactly one group, so the next create must be refused
        // again.
        EXPECT_EQ(ZEXconfig_object_group_networks_create(networks(), "extra", candidate(), &err), -1);
    }
}

TEST_F(NetworkGuardTest, InterfacesThatNameTheGroupBlockItsRemoval) {
    ZEXconfig_object_group_network_t *pool = group("pool");
    ZEXconfig_object_group_network_t *subs = group("bras");
    ZEXconfig_object_group_network_t *free_one = group("zone");
    ASSERT_TRUE(pool && subs && free_one);
    ASSERT_EQ(prefix(pool, "u0 10.0.0.0/8"), 0);
    // The description and the prefix are marks: both must survive the refused reset, which shows
    // that the check runs before anything is emptied.
    strcpy(pool->description, "kept");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{"nat-proxy-arp-pool":"pool"},)"
                                R"("gigabitethernet 1/0/4":{"bras-object-group-name":"bras"}}}})"),
              0)
        << captured();
    EXPECT_EQ(ZEXconfig_object_group_network_default(pool, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "object-group 'pool' used in NAT Proxy ARP on interface gigabitethernet 1/0/3");
    EXPECT_STREQ(pool->description, "kept");
    // The prefix sits in unit 0, the common part, and so answers for every unit in the set. The
    // last argument, the set of failed units, may be null.
    EXPECT_TRUE(ZEXconfig_og_network_any_prefix_exist(ZEXobject_get_all_units_set(), pool, 3, nullptr) == 1);
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), subs, &err), -1);
    EXPECT_STREQ(err.text, "object-group 'bras' used in service-subscriber-control at interface gigabitethernet 1/0/4");
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), free_one, &err), 0);
    // The list reset goes from the last slot down and stops at the first user.
    EXPECT_EQ(ZEXconfig_object_group_networks_default(networks(), candidate(), &err), -1);
    EXPECT_EQ(search("zone"), nullptr) << "above the refused group: already reset";
    EXPECT_NE(search("pool"), nullptr);
    EXPECT_NE(search("bras"), nullptr) << "below the refused group: untouched";
    EXPECT_EQ(ZEXconfig_object_group_network_default(networks(), candidate(), &err, 0), -1) << "another type";
    // Empties the capture so that the line found below must come from the call with the null root.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(nullptr, pool, &err), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: root"), std::string::npos);
}

}  // namespace
