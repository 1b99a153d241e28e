// The kept unit order of an IP interface list: a walk through it visits what
// the list iterator visits, in its order, with the same slot and unit.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "core/unit_order.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using R = ZEXconfig_ip_iface_t;
using Visit = std::tuple<int32_t, int32_t, const R *>;  // slot, unit, element

// How a walk moves on: to the next element, or to the next unit after the
// first element of each unit.
enum class Step { next, next_unit };

std::vector<Visit> plain(const ZEXconfig_ip_ifaces_t *l, const ZEXobject_units_set *units, Step step) {
    std::vector<Visit> out;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, l, units); !ZEXobject_LIST_it_is_end(&it);) {
        out.emplace_back(ZEXobject_LIST_it_get_idx(&it), ZEXobject_LIST_it_get_unit(&it),
                         static_cast<const R *>(ZEXobject_LIST_it_get_element(&it)));
        if (step == Step::next) ZEXobject_LIST_it_next(&it);
        else ZEXobject_LIST_it_next_unit(&it);
    }
    return out;
}

std::vector<Visit> walked(const ZEXconfig_ip_ifaces_t *l, const ZEXobject_units_set *units, Step step) {
    std::vector<Visit> out;
    for (zex::core::IfaceWalk w(l, units); !w.end();) {
        out.emplace_back(w.idx(), w.unit(), w.element());
        if (step == Step::next) w.next();
        else w.next_unit();
    }
    return out;
}

// What the iterator promises, by reading every slot: unit by unit of the
// set (every unit without one), the elements in use of that unit in slot
// order, or only the first of each unit.
std::vector<Visit> by_slots(const ZEXconfig_ip_ifaces_t *l, const ZEXobject_units_set *units, Step step) {
    std::vector<Visit> out;
    const uint32_t set = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
    for (int32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(set & (1u << u))) continue;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            const R *x = l->element[i];
            if (!x || !(x->hdr.obj_flags & ZEXobject_flag_active) || x->desc.unit != u) continue;
            out.emplace_back(static_cast<int32_t>(i), u, x);
            if (step == Step::next_unit) break;
        }
    }
    return out;
}

class UnitOrderTest : public zex::test::BlockTest {
protected:
    ZEXconfig_ip_ifaces_t *list() const { return &candidate()->ip_interfaces.ifaces; }
    // Twelve loopbacks beside the root's own interfaces, whose units are set
    // by slot from the table, taken round: units 0-4, a unit no walk visits,
    // elements not in use and one empty slot among them (the record kept
    // aside to be put back; further gaps of the table stand for unit 1).
    void fill(const std::vector<int> &units) {
        for (int n = 1; n <= 12; ++n) ASSERT_NE(zex::test::ip_iface(candidate(), zex::test::cat("loopback ", n).c_str()), nullptr);
        std::vector<uint32_t> held;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
            if (list()->element[i]) held.push_back(i);
        ASSERT_GE(held.size(), 12u);
        for (size_t k = 0; k < held.size(); ++k) {
            R *x = list()->element[held[k]];
            const int unit = units[k % units.size()];
            if (unit == kInactive) {
                x->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
            } else if (unit == kGap && !aside_) {
                aside_ = x;
                aside_slot_ = held[k];
                list()->element[held[k]] = nullptr;
            } else {
                x->desc.unit = static_cast<uint8_t>(unit == kGap ? 1 : unit);
            }
        }
    }
    // Two records moved far down the list, behind long runs of empty slots
    // (the last one to the last slot).
    void spread() {
        std::vector<uint32_t> held;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
            if (list()->element[i]) held.push_back(i);
        ASSERT_GE(held.size(), 3u);
        const uint32_t to[] = {1500, ZEXCONFIG_IP_IFACES_CNT - 1};
        for (int k = 0; k < 2; ++k) {
            const uint32_t from = held[held.size() - 2 + static_cast<size_t>(k)];
            ASSERT_LT(from, to[0]);
            list()->element[to[k]] = list()->element[from];
            list()->element[from] = nullptr;
            moved_.emplace_back(from, to[k]);
        }
    }
    // The list as its callbacks can free it again.
    void restore() {
        for (const auto &[from, to] : moved_) {
            list()->element[from] = list()->element[to];
            list()->element[to] = nullptr;
        }
        moved_.clear();
        if (aside_) list()->element[aside_slot_] = aside_;
        aside_ = nullptr;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
            if (R *x = list()->element[i]) x->hdr.obj_flags |= ZEXobject_flag_active;
    }
    void TearDown() override { restore(); }
    // Every units set (and none given): the walk equals the iterator, in
    // both ways of moving on, through the kept order and without it; and
    // what the walk fetches ahead is what it visits later.
    void expect_as_iterator() {
        std::vector<std::vector<Visit>> want[2];
        for (Step step : {Step::next, Step::next_unit}) {
            for (uint32_t set = 0; set <= 32; ++set) {
                const ZEXobject_units_set u = static_cast<ZEXobject_units_set>(set & 31);
                const ZEXobject_units_set *units = set == 32 ? nullptr : &u;
                want[static_cast<int>(step)].push_back(plain(list(), units, step));
                EXPECT_EQ(want[static_cast<int>(step)].back(), by_slots(list(), units, step)) << "iterator, units " << set;
                EXPECT_EQ(walked(list(), units, step), want[static_cast<int>(step)].back()) << "outside a scope, units " << set;
            }
        }
        const zex::core::ReadOnlyScope scope;
        for (Step step : {Step::next, Step::next_unit})
            for (uint32_t set = 0; set <= 32; ++set) {
                const ZEXobject_units_set u = static_cast<ZEXobject_units_set>(set & 31);
                const ZEXobject_units_set *units = set == 32 ? nullptr : &u;
                const std::vector<Visit> &w = want[static_cast<int>(step)][set];
                EXPECT_EQ(walked(list(), units, step), w) << "kept, units " << set;
                if (step != Step::next) continue;
                size_t at = 0;
                for (zex::core::IfaceWalk walk(list(), units); !walk.end(); walk.next(), ++at) {
                    EXPECT_TRUE(walk.kept());
                    for (uint32_t n : {1u, 2u, 3u, 5u, 8u, 13u})
                        EXPECT_EQ(walk.ahead(n), at + n < w.size() ? std::get<2>(w[at + n]) : nullptr)
                            << "units " << set << " at " << at << " ahead " << n;
                }
                EXPECT_EQ(at, w.size());
            }
    }
    static constexpr int kInactive = -1, kGap = -2;

private:
    R *aside_ = nullptr;
    uint32_t aside_slot_ = ZEXCONFIG_IP_IFACES_CNT;
    std::vector<std::pair<uint32_t, uint32_t>> moved_;
};

// Tables of units by slot: mixed, one unit only, the common unit absent,
// every element of one unit no walk visits, and descending units; each
// also with records far down the list.
TEST_F(UnitOrderTest, WalkVisitsAsTheIterator) {
    const std::vector<std::vector<int>> tables = {
        {0, 3, 1, 0, 4, 7, 2, kInactive, 1, kGap, 4, 0},
        {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
        {1, 4, kInactive, 4, 1, 3, 3, 2, 200, 1, 4, 2},
        {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
        {4, 4, 3, 3, 2, 2, 1, 1, 0, 0, kGap, kInactive},
    };
    for (size_t t = 0; t < tables.size(); ++t)
        for (bool far : {false, true}) {
            SCOPED_TRACE(zex::test::cat("table ", t, far ? ", spread" : ""));
            restore();
            zex::test::reset_root(candidate());
            fill(tables[t]);
            if (far) spread();
            expect_as_iterator();
        }
}

// The order is kept per list for the scope, and read again by the next
// scope: a unit changed between two validations is walked where it now is.
TEST_F(UnitOrderTest, OrderKeptPerListAndScope) {
    fill({0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1});
    EXPECT_EQ(zex::core::unit_order(list()), nullptr);
    {
        const zex::core::IndexScope writable;
        EXPECT_EQ(zex::core::unit_order(list()), nullptr);
        EXPECT_FALSE(zex::core::IfaceWalk(list(), nullptr).kept());
    }
    {
        const zex::core::ReadOnlyScope scope;
        const zex::core::UnitOrder *kept = zex::core::unit_order(list());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(zex::core::unit_order(list()), kept);
        const zex::core::UnitOrder *other = zex::core::unit_order(&running()->ip_interfaces.ifaces);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, kept);
        EXPECT_EQ(zex::core::unit_order(list()), kept);
        const std::vector<Visit> want = plain(list(), nullptr, Step::next);
        EXPECT_EQ(kept->first(ZEXOBJECT_MAX_UNITS + 1), want.size());
        EXPECT_EQ(walked(list(), nullptr, Step::next), want);
    }
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
        if (R *x = list()->element[i]; x && x->desc.unit == 2) x->desc.unit = 4;
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
        if (R *x = list()->element[i]; x && x->desc.unit == 0) {
            x->desc.unit = 3;
            break;
        }
    const std::vector<Visit> want = plain(list(), nullptr, Step::next);
    const zex::core::ReadOnlyScope next;
    EXPECT_EQ(zex::core::unit_order(list())->first(ZEXOBJECT_MAX_UNITS + 1), want.size());
    EXPECT_EQ(walked(list(), nullptr, Step::next), want);
    ASSERT_GE(want.size(), 12u);
    EXPECT_EQ(std::get<1>(want.back()), 4);
    EXPECT_EQ(std::get<1>(want.front()), 0);
}

}  // namespace
