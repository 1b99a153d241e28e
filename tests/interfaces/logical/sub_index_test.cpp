// The slot of a sub-interface by descriptor, answered inside an index scope
// from the list's kept index, is the one the walk over the slots finds, as
// the list changes under the index: creates, deletes, renames through the
// callbacks, and records that leave use without one.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "interfaces/logical/sub_index.hpp"
#include "interfaces/logical/subs_internal.hpp"

namespace {

using zex::test::desc_of;

class SubIndexTest : public zex::test::SubsTest {
protected:
    // The plain rule: over the units of the name, unit by unit, the first
    // slot in use that holds the descriptor.
    int walk(const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        ZEXobject_units_set units = 0;
        if (ZEXconfig_iface_desc_to_units_set(&d, &units) != 0) return -1;
        for (unsigned u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
            if (!(units & (1u << u))) continue;
            for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_SUBS_CNT; ++i) {
                const ZEXconfig_interfaces_sub_t &e = subs().element[i];
                if ((e.hdr.obj_flags & ZEXobject_flag_active) && e.iface.unit == u && !ZEXconfig_iface_desc_cmp(&e.iface, &d))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Both lookups (by name as the reader asks, by descriptor as the
    // checks ask) answer the walk for every name; `found` counts the hits.
    void same_as_walk(const char *when, int expect_found) {
        int found = 0;
        for (const char *name : kNames) {
            const int want = walk(name);
            ZEXobject_error_description err{};
            EXPECT_EQ(ZEXconfig_interfaces_subs_search(&subs(), name, candidate(), &err), want) << when << ": " << name;
            const ZEXconfig_iface_desc_t d = desc_of(name);
            EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&d, &subs()), want) << when << ": " << name;
            found += want >= 0;
        }
        EXPECT_EQ(found, expect_found) << when;
    }
    int slot_of(const char *name) {
        const int i = walk(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }
    void drop_flag(int slot) { subs().element[slot].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); }
    // A sub-interface of unit 2, whose ports the fixture's board lacks:
    // created on unit 1 and renamed by the name-set, as the reader names.
    void unit2_sub() {
        ZEXconfig_interfaces_sub_t *e = sub("gigabitethernet 1/0/3.10");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(e, "gigabitethernet 2/0/1.10"), 0);
    }

    static inline const std::vector<const char *> kNames = {
        "gigabitethernet 1/0/1.10", "gigabitethernet 2/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/1.12",
        "gigabitethernet 1/0/2.10", "gigabitethernet 3/0/1.10", "port-channel 1.10",        "port-channel 1.11",
        "gigabitethernet 1/0/1.4094",
    };
};

TEST_F(SubIndexTest, AnswersAsTheWalkWhileTheListChanges) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "port-channel 1.10"}) ASSERT_NE(sub(n), nullptr) << n;
    unit2_sub();
    same_as_walk("walk", 4);
    const zex::core::IndexScope scope;
    same_as_walk("index", 4);

    // Added and deleted through the list's callbacks.
    ASSERT_NE(sub("gigabitethernet 1/0/2.10"), nullptr);
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_interfaces_sub_default(&subs().element[slot_of("gigabitethernet 1/0/1.11")], candidate(), &err, 0), 0) << err.text;
    same_as_walk("after a create and a delete", 4);

    // Renamed by the name-set: the old name goes, the new one is found;
    // renamed onto a name another slot holds, the lower slot answers.
    const int ten = slot_of("gigabitethernet 1/0/1.10");
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[ten], "gigabitethernet 1/0/1.12"), 0);
    same_as_walk("after a rename", 4);
    const int two = slot_of("gigabitethernet 1/0/2.10");
    ASSERT_GT(two, slot_of("gigabitethernet 1/0/1.12"));
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[two], "gigabitethernet 1/0/1.12"), 0);
    same_as_walk("two slots under one name", 3);
    drop_flag(ten);  // the lower one leaves use without a callback: the higher answers
    same_as_walk("the lower of two gone", 3);
    EXPECT_EQ(walk("gigabitethernet 1/0/1.12"), two);

    // Leaving use without a callback (a record cleared over), then a
    // create that takes the freed slot.
    const int unit2 = slot_of("gigabitethernet 2/0/1.10");
    drop_flag(unit2);
    same_as_walk("after a reset without callback", 2);
    // The first free slots: the lower of the two renamed ones, out of use
    // without a callback, then that of the deleted sub-interface.
    const int deleted = 1;
    ASSERT_EQ(ten, 0);
    ASSERT_FALSE(subs().element[deleted].hdr.obj_flags & ZEXobject_flag_active);
    ASSERT_EQ(sub("gigabitethernet 1/0/1.11") - subs().element, ten);  // the name deleted above
    ASSERT_EQ(sub("gigabitethernet 1/0/1.4094") - subs().element, deleted);
    same_as_walk("after creates in the freed slots", 4);

    // A change counted elsewhere than in the callbacks has the index built
    // again from the list as it stands.
    ZEXconfig_interfaces_sub_t &e = subs().element[2000];
    e.iface = desc_of("port-channel 1.11");
    e.hdr.obj_flags |= ZEXobject_flag_active;
    zex::core::list_changed(&subs());
    same_as_walk("after a change counted elsewhere", 5);

    // Renamed straight in its slot, without a callback, to a name none
    // asks for: met under its old name, read again, gone from it.
    subs().element[slot_of("port-channel 1.10")].iface = desc_of("port-channel 1.99");
    same_as_walk("after a rename without callback", 4);
}

// The port-channel sub-interfaces sit on the common unit, which the walk
// reads for every unit; a sub-interface of unit 2 is found only by its own
// name, whichever unit's slots come first.
TEST_F(SubIndexTest, UnitsOfTheNameDecide) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    unit2_sub();
    ASSERT_NE(sub("port-channel 1.10"), nullptr);
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    EXPECT_EQ(subs().element[slot_of("port-channel 1.10")].iface.unit, 0);
    const zex::core::IndexScope scope;
    same_as_walk("index", 3);
    // An element moved to another unit through its name-set.
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[slot_of("gigabitethernet 2/0/1.10")], "gigabitethernet 3/0/1.10"), 0);
    same_as_walk("moved to unit 3", 3);
}

// The sub-interface that a Q-in-Q create looks for under its parent (kind,
// VLAN and number; any unit of the set, the lowest first, then the lowest
// slot) is the one of the one-pass walk, for every units set, before and
// after the records change.
TEST_F(SubIndexTest, SubOverAParentAnswersAsTheWalk) {
    // Unit 2's and 3's records sit before unit 1's of the same VLAN; written
    // straight into the slots (the board lacks their ports), the change
    // counted as the callbacks count theirs.
    const char *names[] = {"gigabitethernet 2/0/1.10", "gigabitethernet 3/0/1.10", "gigabitethernet 1/0/1.10", "port-channel 1.10",
                           "gigabitethernet 1/0/1.20", "gigabitethernet 1/0/2.10", "gigabitethernet 2/0/1.20"};
    for (size_t i = 0; i < std::size(names); ++i) {
        ZEXconfig_interfaces_sub_t &e = subs().element[3 * i + 1];
        e.iface = desc_of(names[i]);
        e.hdr.obj_flags |= ZEXobject_flag_active;
    }
    zex::core::list_changed(&subs());
    const uint32_t gi = desc_of("gigabitethernet 1/0/1.10").kind, po = desc_of("port-channel 1.10").kind;
    struct Question {
        uint32_t kind, vlan, number;
    };
    const Question questions[] = {{gi, 10, 1}, {gi, 20, 1}, {gi, 10, 2}, {gi, 20, 2}, {gi, 30, 1}, {po, 10, 1}, {po, 20, 1}};
    // Every unit first: a stale slot is met by a question the slots after it answer.
    const ZEXobject_units_set sets[] = {0x1F, 0x01, 0x02, 0x04, 0x08, 0x03, 0x05, 0x0C};
    const auto same_as_walk = [&](const char *when, size_t expect_found) {
        size_t found = 0;
        for (const ZEXobject_units_set units : sets)
            for (const Question &q : questions) {
                const auto *walked = zex::subs::first_sub(subs(), units, [&](const ZEXconfig_interfaces_sub_t &e) {
                    return e.iface.kind == q.kind && e.iface.vlan1 == q.vlan && e.iface.number == q.number;
                });
                const ZEXconfig_interfaces_sub_t *indexed = nullptr;
                ASSERT_TRUE(zex::subs::indexed_sub_over(subs(), q.kind, q.vlan, q.number, units, &indexed));
                EXPECT_EQ(indexed, walked) << when << ": kind " << q.kind << " vlan " << q.vlan << " number " << q.number << " units "
                                           << int(units);
                found += walked != nullptr;
            }
        EXPECT_EQ(found, expect_found) << when;
    };
    const zex::core::IndexScope scope;
    same_as_walk("index", 20);
    // Renamed through the name-set onto another VLAN, out of use without
    // a callback, and a name-set onto a parent another unit holds.
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[1], "gigabitethernet 2/0/1.30"), 0);
    subs().element[7].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);  // 1/0/1.10
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[16], "gigabitethernet 1/0/2.20"), 0);
    same_as_walk("after the changes", 20);
    // A unit 1 record under the parent of slots 4 and 7, after them, named
    // through the name-set: units 1 and 0+1 gain an answer.
    ZEXconfig_interfaces_sub_t &late = subs().element[25];
    late.hdr.obj_flags |= ZEXobject_flag_active;
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&late, "gigabitethernet 1/0/1.10"), 0);
    same_as_walk("after a name-set after them", 22);
    // Renamed straight in its slot, without a callback, onto another VLAN:
    // met under its old parent, read again, then found under the new one;
    // the slot after it still answers. Units 3 and 2+3 lose their answer
    // for VLAN 10; unit 3 gains one for VLAN 30.
    subs().element[4].iface = desc_of("gigabitethernet 3/0/1.30");  // was 3/0/1.10
    same_as_walk("after a rename without callback", 21);
}

// The slot a create takes (the alloc's answer), kept inside a scope, is the
// walk's first slot out of use while the list changes through its callbacks
// (creates, deletes, the reader's undo of a create, which sets the record up
// again through its init), through changes counted elsewhere, and through
// records that come into or leave use without a callback next to it.
TEST_F(SubIndexTest, FirstFreeSlotAnswersAsTheWalk) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    const auto walked = [&] {
        for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_SUBS_CNT; ++i)
            if (!(subs().element[i].hdr.obj_flags & ZEXobject_flag_active)) return static_cast<int>(i);
        return -1;
    };
    const auto same_as_walk = [&](const char *when, int expect) {
        ZEXobject_error_description err{};
        EXPECT_EQ(walked(), expect) << when;
        EXPECT_EQ(ZEXconfig_interfaces_subs_alloc(&subs(), "gigabitethernet 1/0/1.99", candidate(), &err), expect) << when;
    };
    const zex::core::IndexScope scope;
    same_as_walk("empty", 0);
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "port-channel 1.10", "gigabitethernet 1/0/2.10"})
        ASSERT_NE(sub(n), nullptr) << n;
    same_as_walk("four created", 4);
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_interfaces_sub_default(&subs().element[1], candidate(), &err, 0), 0) << err.text;
    same_as_walk("the second deleted", 1);
    ASSERT_EQ(sub("gigabitethernet 1/0/1.12") - subs().element, 1);
    same_as_walk("the deleted slot taken again", 4);
    // The reader's undo of the create it could not complete.
    ASSERT_NE(sub("gigabitethernet 1/0/1.13"), nullptr);
    same_as_walk("a fifth created", 5);
    ZEXconfig_init_interfaces_sub(&subs().element[4], &subs());
    same_as_walk("the fifth undone", 4);
    ZEXconfig_init_interfaces_sub(&subs().element[0], &subs());
    same_as_walk("the first undone", 0);
    ASSERT_EQ(sub("gigabitethernet 1/0/1.14") - subs().element, 0);
    same_as_walk("the first slot taken again", 4);
    // Renamed: the slots in use stay.
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&subs().element[2], "port-channel 1.11"), 0);
    same_as_walk("after a rename", 4);
    // Without a callback: the slot kept comes into use, and the one right
    // below it leaves use.
    subs().element[4].iface = desc_of("port-channel 1.12");
    subs().element[4].hdr.obj_flags |= ZEXobject_flag_active;
    same_as_walk("the slot kept taken without a callback", 5);
    drop_flag(4);
    same_as_walk("the slot below the kept one freed without a callback", 4);
    // Counted elsewhere than in the callbacks.
    subs().element[4].hdr.obj_flags |= ZEXobject_flag_active;
    subs().element[5].iface = desc_of("port-channel 1.13");
    subs().element[5].hdr.obj_flags |= ZEXobject_flag_active;
    zex::core::list_changed(&subs());
    same_as_walk("two taken, the change counted elsewhere", 6);
    drop_flag(0);
    zex::core::list_changed(&subs());
    same_as_walk("the first freed, the change counted elsewhere", 0);
}

}  // namespace
