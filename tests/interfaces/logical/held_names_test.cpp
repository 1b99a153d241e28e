// Inside an index scope the creates of IP interfaces and Q-in-Q
// sub-interfaces, and the IP interface search by descriptor, skip the
// search by name for a name their list certainly lacks; every lookup still answers what the plain search of the sorted
// list answers, as the lists change under the kept names.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"

namespace {

using zex::test::desc_of;

class HeldNamesTest : public zex::test::SubsTest {
protected:
    ZEXconfig_ip_ifaces_t &ips() { return candidate()->ip_interfaces.ifaces; }
    int plain(const void *list, const char *name) { return ZEXobject_SORTED_LIST_search_element_idx(list, name); }
    // The IP interface a create answers for each name: the element the list
    // holds (the plain search's), or a new one, never a second of one name.
    void creates_as_search(const std::vector<const char *> &names, const char *when, int expect_held) {
        int held = 0;
        for (const char *name : names) {
            const int was = plain(&ips(), name);
            const ZEXconfig_iface_desc_t d = desc_of(name);
            // The search by descriptor, which skips the sorted search for a
            // name the list certainly lacks, answers the plain search too.
            EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), was) << when << ": " << name;
            const int got = ZEXconfig_ip_ifaces_create_iface_by_desc(&ips(), &d);
            if (was >= 0) {
                EXPECT_EQ(got, was) << when << ": " << name;
            }
            EXPECT_EQ(plain(&ips(), name), got) << when << ": " << name;
            held += was >= 0;
        }
        EXPECT_EQ(held, expect_held) << when;
    }
    // Each name asked twice: the second answer comes from the slot the
    // first search found, where the scope keeps it.
    void qinq_search_as_plain(const char *when, int expect_found) {
        int found = 0;
        for (const char *name : kQinqNames) {
            const ZEXconfig_iface_desc_t d = desc_of(name);
            const int want = plain(&qinqs(), name);
            EXPECT_EQ(ZEXconfig_qinq_search_by_desc(&qinqs(), &d), want) << when << ": " << name;
            EXPECT_EQ(ZEXconfig_qinq_search_by_desc(&qinqs(), &d), want) << when << ", again: " << name;
            found += want >= 0;
        }
        EXPECT_EQ(found, expect_found) << when;
    }
    static inline const std::vector<const char *> kQinqNames = {
        "gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/1.11.6",
        "port-channel 1.10.20",        "gigabitethernet 1/0/1.10.100",
    };
};

TEST_F(HeldNamesTest, IpInterfaceCreateAnswersTheElementTheListHolds) {
    const ZEXconfig_iface_desc_t before = desc_of("gigabitethernet 1/0/1.10");
    ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&ips(), &before), 0);
    const zex::core::IndexScope scope;
    // Held before the scope (the set is filled from the list), new, and the
    // Ethernet ports every root holds.
    creates_as_search({"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/1", "gigabitethernet 1/0/2"},
                      "first", 3);
    creates_as_search({"gigabitethernet 1/0/1.11", "gigabitethernet 1/0/1.12"}, "created in the scope", 1);
    // Renamed through the name-set: the new name is held, the old one is
    // created anew.
    const int eleven = plain(&ips(), "gigabitethernet 1/0/1.11");
    ASSERT_EQ(ZEXconfig_ip_iface_name_set(ips().element[eleven], "gigabitethernet 1/0/1.13"), 0);
    ZEXobject_list_sort(&ips());
    creates_as_search({"gigabitethernet 1/0/1.13", "gigabitethernet 1/0/1.11"}, "after a rename", 1);
    // Renamed without a callback, the change counted elsewhere: the set is
    // filled again from the list.
    const int twelve = plain(&ips(), "gigabitethernet 1/0/1.12");
    ips().element[twelve]->desc = desc_of("gigabitethernet 1/0/1.14");
    zex::core::list_changed(&ips());
    ZEXobject_list_sort(&ips());
    creates_as_search({"gigabitethernet 1/0/1.14", "gigabitethernet 1/0/1.12"}, "after a change counted elsewhere", 1);
    // Removed: the name goes out of the list, a create makes it again.
    ZEXobject_error_description err{};
    const ZEXconfig_iface_desc_t gone = desc_of("gigabitethernet 1/0/1.13");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &gone, &err), 0) << err.text;
    creates_as_search({"gigabitethernet 1/0/1.13"}, "after a removal", 0);
}

TEST_F(HeldNamesTest, QinqSearchAnswersThePlainSearch) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "port-channel 1.10"}) ASSERT_NE(sub(n), nullptr) << n;
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.20"), nullptr);
    const zex::core::IndexScope scope;
    qinq_search_as_plain("filled from the list", 1);
    for (const char *n : {"gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.11.5"}) ASSERT_NE(qinq(n), nullptr) << n;
    qinq_search_as_plain("after creates", 3);
    // A create of a name the list holds answers its element.
    ZEXobject_error_description err{};
    EXPECT_EQ(create_qinq("gigabitethernet 1/0/1.11.5", err), plain(&qinqs(), "gigabitethernet 1/0/1.11.5")) << err.text;
    // Renamed through the name-set.
    const int five = plain(&qinqs(), "gigabitethernet 1/0/1.11.5");
    ASSERT_EQ(ZEXconfig_interfaces_qinq_name_set(qinqs().element[five], "gigabitethernet 1/0/1.11.6"), 0);
    ZEXobject_list_sort(&qinqs());
    qinq_search_as_plain("after a rename", 3);
    // A create that sorts ahead of the others moves them up a slot.
    const int twenty = plain(&qinqs(), "gigabitethernet 1/0/1.10.20");
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.100"), nullptr);
    ASSERT_EQ(plain(&qinqs(), "gigabitethernet 1/0/1.10.20"), twenty + 1);
    qinq_search_as_plain("after a create ahead", 4);
    // Deleted: its name is searched for and not found.
    ZEXconfig_interfaces_qinq_t *q = qinqs().element[plain(&qinqs(), "gigabitethernet 1/0/1.10.20")];
    ASSERT_EQ(ZEXconfig_interfaces_qinq_default(q, candidate(), &err, 2), 0) << err.text;
    qinq_search_as_plain("after a delete", 3);
    // Out of use without a callback: the kept slot no longer answers, the
    // search does (the sorted list still places the record by its name).
    qinqs().element[plain(&qinqs(), "gigabitethernet 1/0/1.10.30")]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    qinq_search_as_plain("after a reset without callback", 3);
}

}  // namespace
