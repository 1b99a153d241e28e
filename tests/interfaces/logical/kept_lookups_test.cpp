// What the sub-interface and Q-in-Q lists keep for the lookups of a load
// (the name a Q-in-Q create printed, the index and the found slots of the
// list asked last) answers what printing the descriptor and searching the
// list plainly answer: for one list and for two asked in turn, inside one
// scope and in the next, as elements are created, renamed and changed
// without a callback.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"

namespace {

using zex::test::desc_of;

std::string print(const ZEXconfig_iface_desc_t &d) {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    return ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0 ? buf : "(none)";
}

class KeptLookupsTest : public zex::test::SubsTest {
protected:
    ZEXconfig_interfaces_qinqs_t &qinqs_of(ZEXconfig_root_t *r) {
        return *reinterpret_cast<ZEXconfig_interfaces_qinqs_t *>(r->interfaces.qinqs);
    }
    // Creates and names as a load does, in any root.
    int make_sub(ZEXconfig_root_t *r, const char *name) {
        ZEXobject_error_description err{};
        const int i = ZEXconfig_interfaces_subs_create(&r->interfaces.subs, name, r, &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_interfaces_sub_name_set(&r->interfaces.subs.element[i], name), 0) << name;
        }
        return i;
    }
    int make_qinq(ZEXconfig_root_t *r, const char *name) {
        ZEXobject_error_description err{};
        const int i = ZEXconfig_interfaces_qinqs_create(&qinqs_of(r), name, r, &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_interfaces_qinq_name_set(qinqs_of(r).element[i], name), 0) << name;
        }
        return i;
    }
    // Every Q-in-Q in use of the root: its name is the print of its
    // descriptor, and its IP interface is found under that name.
    void names_are_prints(ZEXconfig_root_t *r, const char *when) {
        int seen = 0;
        const ZEXconfig_interfaces_qinqs_t &l = qinqs_of(r);
        for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) {
            const ZEXconfig_interfaces_qinq_t *q = l.element[i];
            if (!q || !(q->hdr.obj_flags & ZEXobject_flag_active)) continue;
            ++seen;
            const char *n = ZEXconfig_interfaces_qinq_name_get(q);
            ASSERT_NE(n, nullptr) << when;
            EXPECT_EQ(std::string(n), print(q->iface)) << when;
        }
        EXPECT_GT(seen, 0) << when;
    }
    // Every sub-interface in use of the root likewise.
    void sub_names_are_prints(ZEXconfig_root_t *r, const char *when) {
        int seen = 0;
        for (const ZEXconfig_interfaces_sub_t &e : r->interfaces.subs.element) {
            if (!(e.hdr.obj_flags & ZEXobject_flag_active)) continue;
            ++seen;
            const char *n = ZEXconfig_interfaces_sub_name_get(&e);
            ASSERT_NE(n, nullptr) << when;
            EXPECT_EQ(std::string(n), print(e.iface)) << when;
        }
        EXPECT_GT(seen, 0) << when;
    }
    // The plain answers: the walk of the sub-interface slots over the
    // name's units, the search of the sorted Q-in-Q list by the name.
    int walk_sub(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &d) {
        ZEXobject_units_set units = 0;
        if (ZEXconfig_iface_desc_to_units_set(&d, &units) != 0) return -1;
        for (unsigned u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
            if (!(units & (1u << u))) continue;
            for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_SUBS_CNT; ++i) {
                const ZEXconfig_interfaces_sub_t &e = r->interfaces.subs.element[i];
                if ((e.hdr.obj_flags & ZEXobject_flag_active) && e.iface.unit == u && !ZEXconfig_iface_desc_cmp(&e.iface, &d))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Each name asked of both roots in turn, twice (the second from what
    // the first left kept), answers the plain lookup of that root.
    void both_roots_as_plain(const std::vector<const char *> &names, const char *when, int expect_found) {
        int found = 0;
        for (int round = 0; round < 2; ++round)
            for (const char *name : names)
                for (ZEXconfig_root_t *r : {candidate(), running()}) {
                    const ZEXconfig_iface_desc_t d = desc_of(name);
                    const bool q = d.kind >= 21 && d.kind <= 28;
                    const int want = q ? ZEXobject_SORTED_LIST_search_element_idx(&qinqs_of(r), name) : walk_sub(r, d);
                    const int got = q ? ZEXconfig_qinq_search_by_desc(&qinqs_of(r), &d) : ZEXconfig_interfaces_get_sub_idx(&d, &r->interfaces.subs);
                    EXPECT_EQ(got, want) << when << ", " << (r == candidate() ? "candidate" : "running") << ": " << name;
                    found += round == 0 && want >= 0;
                }
        EXPECT_EQ(found, expect_found) << when;
    }

    static inline const std::vector<const char *> kNames = {
        "gigabitethernet 1/0/1.10",    "gigabitethernet 1/0/1.11",    "gigabitethernet 1/0/2.10",   "gigabitethernet 1/0/1.12",
        "gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/2.10.7",
    };
};

TEST_F(KeptLookupsTest, QinqNamesAreThePrintsOfTheirDescriptors) {
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11"}) ASSERT_GE(make_sub(candidate(), n), 0);
    ASSERT_GE(make_qinq(candidate(), "gigabitethernet 1/0/1.10.20"), 0);  // outside a scope
    const zex::core::IndexScope scope;
    // Created in the scope, one sorting ahead and one behind the others;
    // the name given in its short form is still known by its print.
    for (const char *n : {"gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.10.100", "gi 1/0/1.11.5"}) {
        ASSERT_GE(make_qinq(candidate(), n), 0) << n;
        names_are_prints(candidate(), n);
        EXPECT_NE(ip_of(print(desc_of(n)).c_str()), nullptr) << n;
    }
    // The one given in the short form sits where the list's order puts its
    // name: the search finds it, and a create of its full name answers it.
    const int five = ZEXobject_SORTED_LIST_search_element_idx(&qinqs(), "gigabitethernet 1/0/1.11.5");
    ASSERT_GE(five, 0);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_create(&qinqs(), "gigabitethernet 1/0/1.11.5", candidate(), &err), five) << err.text;
    // The last one created, renamed through its name-set, then changed
    // without a callback.
    ZEXconfig_interfaces_qinq_t *q = qinqs().element[five];
    ASSERT_EQ(ZEXconfig_interfaces_qinq_name_set(q, "gigabitethernet 1/0/1.11.6"), 0);
    names_are_prints(candidate(), "after a rename");
    EXPECT_EQ(std::string(ZEXconfig_interfaces_qinq_name_get(q)), "gigabitethernet 1/0/1.11.6");
    q->iface.vlan2 = 9;
    names_are_prints(candidate(), "after a change without callback");
    EXPECT_EQ(std::string(ZEXconfig_interfaces_qinq_name_get(q)), "gigabitethernet 1/0/1.11.9");
}

// The name a sub-interface create printed answers the name of the element
// it put in use, and of no other: each element in use, asked right after
// each create (the last one created first), after a rename and after a
// change without a callback, is named by the print of its descriptor.
TEST_F(KeptLookupsTest, SubNamesAreThePrintsOfTheirDescriptors) {
    ASSERT_GE(make_sub(candidate(), "gigabitethernet 1/0/1.10"), 0);  // outside a scope
    const zex::core::IndexScope scope;
    int last = -1;
    for (const char *n : {"gigabitethernet 1/0/1.11", "gi 1/0/1.12", "gigabitethernet 1/0/2.7"}) {
        last = make_sub(candidate(), n);
        ASSERT_GE(last, 0) << n;
        EXPECT_EQ(std::string(ZEXconfig_interfaces_sub_name_get(&subs().element[last])), print(desc_of(n))) << n;
        sub_names_are_prints(candidate(), n);
    }
    ZEXconfig_interfaces_sub_t &e = subs().element[last];
    ASSERT_EQ(ZEXconfig_interfaces_sub_name_set(&e, "gigabitethernet 1/0/2.8"), 0);
    EXPECT_EQ(std::string(ZEXconfig_interfaces_sub_name_get(&e)), "gigabitethernet 1/0/2.8");
    sub_names_are_prints(candidate(), "after a rename");
    e.iface.vlan1 = 9;
    EXPECT_EQ(std::string(ZEXconfig_interfaces_sub_name_get(&e)), "gigabitethernet 1/0/2.9");
    sub_names_are_prints(candidate(), "after a change without callback");
}

TEST_F(KeptLookupsTest, TwoRootsAskedInTurnAnswerAsThePlainLookups) {
    // The same names in other slots of each root: the running root gets
    // its sub-interfaces in the other order and one Q-in-Q less.
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/2.10"})
        ASSERT_GE(make_sub(candidate(), n), 0);
    for (const char *n : {"gigabitethernet 1/0/2.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/1.10"})
        ASSERT_GE(make_sub(running(), n), 0);
    for (const char *n : {"gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/2.10.7"})
        ASSERT_GE(make_qinq(candidate(), n), 0);
    for (const char *n : {"gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/1.10.30"}) ASSERT_GE(make_qinq(running(), n), 0);
    {
        const zex::core::IndexScope scope;
        both_roots_as_plain(kNames, "first scope", 11);
        // Created in the scope: a sub-interface and a Q-in-Q sorting ahead of
        // the others, in one root only.
        ASSERT_GE(make_sub(running(), "gigabitethernet 1/0/1.12"), 0);
        ASSERT_GE(make_qinq(running(), "gigabitethernet 1/0/1.10.20"), 0);
        both_roots_as_plain(kNames, "after creates in the scope", 13);
        // Out of use without a callback.
        const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/1.11");
        running()->interfaces.subs.element[walk_sub(running(), d)].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        both_roots_as_plain(kNames, "after a reset without callback", 12);
    }
    // Between the scopes the slots move; the next scope keeps nothing of the last.
    ASSERT_GE(make_qinq(candidate(), "gigabitethernet 1/0/1.10.20"), 0);
    ASSERT_GE(make_sub(candidate(), "gigabitethernet 1/0/1.12"), 0);
    const zex::core::IndexScope scope;
    both_roots_as_plain(kNames, "next scope", 14);
}

}  // namespace
