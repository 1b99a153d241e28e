// The Q-in-Q index of a validation answers every MTU question as the walk
// over the list does: the same Q-in-Q (the first in the walk's unit and slot
// order) or none.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "interfaces/logical/subs_internal.hpp"

namespace {

class QinqIndexTest : public zex::test::SubsTest {
public:
    struct Question {
        const char *iface;
        uint32_t mtu;
    };

protected:
    struct Answer {
        int mtu;
        std::string child;
        bool operator==(const Answer &o) const { return mtu == o.mtu && child == o.child; }
    };
    Answer ask(const char *iface, uint32_t mtu) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(iface);
        ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
        const int r = ZEXconfig_check_interfaces_qinqs_mtu(candidate(), &d, mtu, &child);
        return {r, r > 0 ? ZEXconfig_iface_stringize_desc_static(&child, 0) : ""};
    }
    // Every question asked without a scope (the walk) and inside one (the
    // index): a load's scope, or a validation's read-only one.
    template <class Scope = zex::core::IndexScope>
    void same_answers(const std::vector<Question> &qs, size_t *found) {
        std::vector<Answer> walked;
        for (const Question &q : qs) walked.push_back(ask(q.iface, q.mtu));
        const Scope scope;
        for (size_t i = 0; i < qs.size(); ++i) {
            const Answer a = ask(qs[i].iface, qs[i].mtu);
            EXPECT_EQ(a, walked[i]) << qs[i].iface << " mtu " << qs[i].mtu << ": index " << a.mtu << " " << a.child
                                    << ", walk " << walked[i].mtu << " " << walked[i].child;
            if (walked[i].mtu > 0) ++*found;
        }
    }
    void mtu_of(const char *name, uint32_t mtu) {
        ZEXconfig_interfaces_qinq_t *q = qinq_named(name);
        ASSERT_NE(q, nullptr) << name;
        q->mtu = mtu;
    }
    ZEXconfig_interfaces_qinq_t *qinq_named(const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i)
            if (auto *q = qinqs().element[i]; q && !ZEXconfig_iface_desc_cmp(&q->iface, &d)) return q;
        return nullptr;
    }
};

const std::vector<QinqIndexTest::Question> kQuestions = {
    {"gigabitethernet 1/0/1", 1000},    {"gigabitethernet 1/0/1", 1350},    {"gigabitethernet 1/0/1", 1600},
    {"gigabitethernet 1/0/1.10", 1000}, {"gigabitethernet 1/0/1.10", 1350}, {"gigabitethernet 1/0/1.11", 1000},
    {"gigabitethernet 1/0/1.12", 1000}, {"gigabitethernet 1/0/2", 1000},    {"gigabitethernet 1/0/2.10", 1200},
    {"port-channel 1", 1000},           {"port-channel 1.10", 1350},        {"port-channel 1.10", 1000},
    {"gigabitethernet 2/0/1", 1000},    {"gigabitethernet 2/0/1.10", 1000}, {"gigabitethernet 1/0/3", 1000},
};

TEST_F(QinqIndexTest, AnswersAsTheWalkOverUnitsNumbersVlansAndKinds) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/1.12", "gigabitethernet 1/0/2.10",
                          "port-channel 1.10"})
        ASSERT_NE(sub(n), nullptr) << n;
    for (const char *n : {"gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.11.5",
                          "gigabitethernet 1/0/1.12.7", "gigabitethernet 1/0/2.10.20", "port-channel 1.10.20"})
        ASSERT_NE(qinq(n), nullptr) << n;
    // Several over one parent: the first in the walk's order decides.
    mtu_of("gigabitethernet 1/0/1.10.20", 1400);
    mtu_of("gigabitethernet 1/0/1.10.30", 1500);
    mtu_of("gigabitethernet 1/0/1.11.5", 1300);
    mtu_of("gigabitethernet 1/0/2.10.20", 1250);
    mtu_of("port-channel 1.10.20", 1450);  // same number as port 1, another kind
    // 1/0/1.12.7 keeps the default MTU, which never counts.
    size_t found = 0;
    same_answers(kQuestions, &found);
    EXPECT_GE(found, 6u);

    // Units decide: an element moved to the common unit 0 is walked for
    // every unit, one moved to unit 2 only for unit 2's questions, and an
    // element no longer in use not at all.
    qinq_named("gigabitethernet 1/0/1.11.5")->iface.unit = 0;
    qinq_named("gigabitethernet 1/0/2.10.20")->iface.unit = 2;
    qinq_named("gigabitethernet 1/0/1.10.20")->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    found = 0;
    same_answers(kQuestions, &found);
    EXPECT_GE(found, 4u);
    qinq_named("gigabitethernet 1/0/1.10.20")->hdr.obj_flags |= ZEXobject_flag_active;
}

// A validation's index is kept without comparing the slots at each question,
// and goes with its scope: the list changed between two validations (MTUs,
// a Q-in-Q out of use, a new one that moves the slots) is seen by the next.
TEST_F(QinqIndexTest, ReadOnlyScopeAnswersAsTheWalkAndEndsWithIt) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.11", "gigabitethernet 1/0/2.10", "port-channel 1.10"})
        ASSERT_NE(sub(n), nullptr) << n;
    for (const char *n : {"gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.11.5", "gigabitethernet 1/0/2.10.20", "port-channel 1.10.20"})
        ASSERT_NE(qinq(n), nullptr) << n;
    mtu_of("gigabitethernet 1/0/1.10.20", 1400);
    mtu_of("gigabitethernet 1/0/2.10.20", 1250);
    mtu_of("port-channel 1.10.20", 1450);
    size_t found = 0;
    same_answers<zex::core::ReadOnlyScope>(kQuestions, &found);
    EXPECT_GE(found, 4u);

    mtu_of("gigabitethernet 1/0/1.11.5", 1300);
    mtu_of("port-channel 1.10.20", 1500);  // the default never counts
    qinq_named("gigabitethernet 1/0/2.10.20")->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.100"), nullptr);  // sorts ahead: the slots move
    mtu_of("gigabitethernet 1/0/1.10.100", 1420);
    const std::vector<Answer> before_change = [&] {
        std::vector<Answer> v;
        for (const Question &q : kQuestions) v.push_back(ask(q.iface, q.mtu));
        return v;
    }();
    found = 0;
    same_answers<zex::core::ReadOnlyScope>(kQuestions, &found);
    EXPECT_GE(found, 4u);
    EXPECT_EQ(ask("gigabitethernet 1/0/1.10", 1000), (Answer{1420, "gigabitethernet 1/0/1.10.100"}));
    EXPECT_EQ(ask("gigabitethernet 1/0/2.10", 1200), (Answer{0, ""}));
    // A load's scope after a validation's builds its index again and sees
    // what its own creates add.
    std::vector<Answer> indexed;
    {
        const zex::core::IndexScope scope;
        EXPECT_EQ(ask("gigabitethernet 1/0/1.11", 1000), before_change[5]);
        ASSERT_NE(qinq("gigabitethernet 1/0/1.11.2"), nullptr);
        mtu_of("gigabitethernet 1/0/1.11.2", 1380);
        EXPECT_EQ(ask("gigabitethernet 1/0/1.11", 1000), (Answer{1380, "gigabitethernet 1/0/1.11.2"}));
        // Slots exchanged behind the callbacks (as a copy over the root
        // does) are seen there too, unlike in a read-only scope.
        ASSERT_NE(qinq("gigabitethernet 1/0/2.10.30"), nullptr);
        mtu_of("gigabitethernet 1/0/2.10.30", 1250);
        EXPECT_EQ(ask("gigabitethernet 1/0/2.10", 1200), (Answer{1250, "gigabitethernet 1/0/2.10.30"}));
        const auto slot_of = [&](const char *n) {
            uint32_t i = 0;
            while (i < ZEXCONFIG_INTERFACES_QINQ_CNT && qinqs().element[i] != qinq_named(n)) ++i;
            return i;
        };
        const uint32_t a = slot_of("gigabitethernet 1/0/2.10.30"), b = slot_of("gigabitethernet 1/0/1.11.5");
        ASSERT_LT(a, ZEXCONFIG_INTERFACES_QINQ_CNT);
        ASSERT_LT(b, ZEXCONFIG_INTERFACES_QINQ_CNT);
        ZEXconfig_interfaces_qinq_t *qa = qinqs().element[a];
        qinqs().element[a] = qinqs().element[b];
        qinqs().element[b] = qa;
        for (const Question &q : kQuestions) indexed.push_back(ask(q.iface, q.mtu));
    }
    size_t differ = 0;
    for (size_t i = 0; i < kQuestions.size(); ++i) {
        const Answer walked = ask(kQuestions[i].iface, kQuestions[i].mtu);
        EXPECT_EQ(indexed[i], walked) << kQuestions[i].iface << " mtu " << kQuestions[i].mtu;
        differ += !(walked == before_change[i]);
    }
    EXPECT_GT(differ, 0u);
}

// What the list gains while a scope is open is seen by the next question,
// wherever the sorted list puts it.
TEST_F(QinqIndexTest, SeesQinqsCreatedWhileTheScopeIsOpen) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.20"), nullptr);
    mtu_of("gigabitethernet 1/0/1.10.20", 1300);
    Answer before, behind, ahead;
    {
        const zex::core::IndexScope scope;
        before = ask("gigabitethernet 1/0/1.10", 1350);
        ASSERT_NE(qinq("gigabitethernet 1/0/1.10.30"), nullptr);  // sorts behind the first
        mtu_of("gigabitethernet 1/0/1.10.30", 1400);
        behind = ask("gigabitethernet 1/0/1.10", 1350);
        ASSERT_NE(qinq("gigabitethernet 1/0/1.10.100"), nullptr);  // sorts ahead of both
        mtu_of("gigabitethernet 1/0/1.10.100", 1450);
        ahead = ask("gigabitethernet 1/0/1.10", 1350);
    }
    EXPECT_EQ(before, (Answer{0, ""}));
    EXPECT_EQ(behind.mtu, 1400);
    EXPECT_EQ(ahead, ask("gigabitethernet 1/0/1.10", 1350));
    EXPECT_EQ(ahead.mtu, 1450);
}

}  // namespace

namespace {

// While a load runs the limit shared by sub-interfaces and Q-in-Q is tested
// against a bound of the creates: up to the limit, at it, and past removals
// of either kind, every create answers (slot or refusal) as counting does.
class SharedLimitTest : public zex::test::SubsTest {};

TEST_F(SharedLimitTest, CreatesAtTheSharedLimitAnswerAsCounting) {
    const auto run = [&] {
        zex::test::reset_root(candidate());
        std::vector<std::string> out;
        auto make = [&](const std::string &name) {
            ZEXobject_error_description err{};
            const bool q = std::count(name.begin(), name.end(), '.') == 2;
            const int i = q ? create_qinq(name.c_str(), err) : create_sub(name.c_str(), err);
            out.push_back(std::to_string(i) + " " + err.text);
        };
        auto drop_qinq = [&](const char *name) {
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
            for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i)
                if (auto *q = qinqs().element[i]; q && !ZEXconfig_iface_desc_cmp(&q->iface, &d)) {
                    EXPECT_EQ(ZEXconfig_interfaces_qinqs_clear(&qinqs(), i), 0);
                    return;
                }
            ADD_FAILURE() << name;
        };
        // A sub-interface taken out of use as the framework empties an inline slot.
        auto drop_sub = [&](const char *name) {
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
            for (auto &s : subs().element)
                if ((s.hdr.obj_flags & ZEXobject_flag_active) && !ZEXconfig_iface_desc_cmp(&s.iface, &d)) {
                    s.hdr.obj_flags &= ~ZEXobject_flag_active;
                    return;
                }
            ADD_FAILURE() << name;
        };
        for (int i = 0; i < 2044; ++i) make("gigabitethernet 1/0/" + std::to_string(1 + i / 1022) + "." + std::to_string(2 + i % 1022));
        for (const char *n : {"gigabitethernet 1/0/1.2.7", "gigabitethernet 1/0/1.3.7", "gigabitethernet 1/0/1.4.7",
                              "gigabitethernet 1/0/1.5.7", "gigabitethernet 1/0/1.6.7", "gigabitethernet 1/0/3.2"})
            make(n);
        drop_qinq("gigabitethernet 1/0/1.3.7");
        make("gigabitethernet 1/0/3.2");
        make("gigabitethernet 1/0/3.3");
        drop_sub("gigabitethernet 1/0/2.100");
        make("gigabitethernet 1/0/1.6.7");
        make("gigabitethernet 1/0/1.7.7");
        return out;
    };
    const std::vector<std::string> counted = run();
    std::vector<std::string> bounded;
    {
        const zex::core::IndexScope scope;
        bounded = run();
    }
    ASSERT_EQ(bounded.size(), counted.size());
    for (size_t i = 0; i < counted.size(); ++i) EXPECT_EQ(bounded[i], counted[i]) << "create " << i;
    // The limit decides: the 2,049th element is refused of either kind, and
    // a removal of either kind makes room again.
    const std::string full_sub = "check 'subinterface': can't create subinterface, there are more than 2048 Q-in-Q and sub interfaces";
    const std::string full_qinq = "check 'Q-in-Q': can't create gigabitethernet 1/0/1.6.7, there are more than 2048 sub and Q-in-Q interfaces";
    EXPECT_EQ(counted[2048], "-1 " + full_qinq);
    EXPECT_EQ(counted[2049], "-1 " + full_sub);
    EXPECT_EQ(counted[2050].rfind("-1", 0), std::string::npos) << counted[2050];
    EXPECT_EQ(counted[2051], "-1 " + full_sub);
    EXPECT_EQ(counted[2052].rfind("-1", 0), std::string::npos) << counted[2052];
    EXPECT_EQ(counted[2053], "-1 " + full_qinq.substr(0, full_qinq.find("1.6.7")) + "1.7.7, there are more than 2048 sub and Q-in-Q interfaces");
}

}  // namespace

namespace {

// The one-pass lookup of a sub-interface answers the walk's first match for
// every units set and test: the lowest unit decides before the slot.
class FirstSubTest : public zex::test::SubsTest {};

TEST_F(FirstSubTest, AnswersTheWalksFirstMatch) {
    // Records put in the slots in this order (a cluster's units need no
    // board here): unit 2's come before unit 1's of equal VLAN, a slot out
    // of use keeps its descriptor.
    const char *names[] = {"gigabitethernet 2/0/1.10", "gigabitethernet 2/0/2.20", "gigabitethernet 1/0/1.10", "port-channel 1.10",
                           "gigabitethernet 1/0/2.20", "gigabitethernet 1/0/1.30", "gigabitethernet 1/0/1.40"};
    for (size_t i = 0; i < std::size(names); ++i) {
        ZEXconfig_interfaces_sub_t &s = subs().element[3 * i + 1];
        s.iface = zex::test::desc_of(names[i]);
        if (i + 1 < std::size(names)) s.hdr.obj_flags |= ZEXobject_flag_active;
    }
    const ZEXobject_units_set sets[] = {0x01, 0x02, 0x04, 0x03, 0x05, 0x06, 0x07, 0x1F};
    const std::vector<std::pair<const char *, std::function<bool(const ZEXconfig_interfaces_sub_t &)>>> tests = {
        {"vlan 10", [](const auto &s) { return s.iface.vlan1 == 10; }},
        {"vlan 20", [](const auto &s) { return s.iface.vlan1 == 20; }},
        {"vlan 30", [](const auto &s) { return s.iface.vlan1 == 30; }},
        {"vlan 40 (out of use)", [](const auto &s) { return s.iface.vlan1 == 40; }},
        {"number 1", [](const auto &s) { return s.iface.number == 1; }},
        {"any", [](const auto &) { return true; }},
    };
    size_t found = 0;
    for (const ZEXobject_units_set units : sets)
        for (const auto &[what, test] : tests) {
            const auto *walked = zex::subs::find_in<const ZEXconfig_interfaces_sub_t>(&subs(), &units, test);
            const auto *passed = zex::subs::first_sub(subs(), units, test);
            EXPECT_EQ(passed, walked) << what << " on units " << int(units);
            found += walked != nullptr;
        }
    EXPECT_GT(found, 0u);
    EXPECT_LT(found, std::size(sets) * tests.size());
}

// A Q-in-Q's bridge group, asked for each of its static addresses, is read
// from the slot its descriptor finds: the answer of the lookup by printed
// name, inside a load's scope and outside it, after the list changed.
TEST_F(QinqIndexTest, BridgeGroupAnswersAsTheLookupByName) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10", "port-channel 1.10"}) ASSERT_NE(sub(n), nullptr) << n;
    const char *names[] = {"gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10.30", "port-channel 1.10.20"};
    uint32_t group = 3;
    for (const char *n : names) {
        ZEXconfig_interfaces_qinq_t *q = qinq(n);
        ASSERT_NE(q, nullptr) << n;
        q->bridge_group = group++;
    }
    const char *asked[] = {"gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10.30", "port-channel 1.10.20",
                           "gigabitethernet 1/0/1.10.40", "port-channel 1.10.30", "gigabitethernet 1/0/2.10.20"};
    auto by_name = [&](const char *n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(n);
        const auto *q = static_cast<const ZEXconfig_interfaces_qinq_t *>(ZEXconfig_get_iface_by_desc(candidate(), &d));
        return q ? static_cast<int>(q->bridge_group) : -1;
    };
    auto same = [&](const char *when) {
        int found = 0;
        for (const char *n : asked) {
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(n);
            const int want = by_name(n);
            EXPECT_EQ(ZEXconfig_interfaces_get_bridge_group(candidate(), &d), want) << when << ": " << n;
            found += want >= 0;
        }
        return found;
    };
    EXPECT_EQ(same("outside a scope"), 3);
    const zex::core::IndexScope scope;
    EXPECT_EQ(same("first questions of a scope"), 3);
    EXPECT_EQ(same("kept slots"), 3);
    // Out of use behind the kept slot, a group changed, a new Q-in-Q.
    qinq_named("gigabitethernet 1/0/1.10.30")->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    qinq_named("port-channel 1.10.20")->bridge_group = 9;
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.40"), nullptr);
    qinq_named("gigabitethernet 1/0/1.10.40")->bridge_group = 11;
    same("after changes");
    EXPECT_EQ(by_name("port-channel 1.10.20"), 9);
    EXPECT_EQ(by_name("gigabitethernet 1/0/1.10.40"), 11);
}

}  // namespace
