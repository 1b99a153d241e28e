// The address counts and the per-unit existence tests of an interface read
// the slots of each unit's block directly: they equal what the walk over the
// list meets, on interfaces bound to a unit and not, for every units set and
// version, with an address taken out of use without its callback.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "ip/internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;
using Units = ZEXobject_units_set;

class StaticAddrCountTest : public zex::test::BlockTest {
protected:
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }
    R *iface(const char *name) { return zex::test::ip_iface(candidate(), name); }
    void add(R *e, const char *name) {
        ZEXobject_error_description err{};
        const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, name, candidate(), &err);
        ASSERT_GE(idx, 0) << name << ": " << err.text << captured();
        ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], name), 0);
    }
    // A loopback holds addresses of the common part and of units 1 and 2; a
    // sub-interface of a unit-1 port keeps its addresses in the first block.
    // One loopback address of unit 2 is taken out of use without the list's
    // callback.
    void addresses(R **lo, R **sub) {
        zex::test::cluster_units(candidate(), {1, 2});
        ASSERT_EQ(ZEXconfig_parse(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},
                                       "subs":{"gigabitethernet 1/0/1.10":{}}}})",
                                  cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        *lo = iface("loopback 1");
        *sub = iface("gigabitethernet 1/0/1.10");
        (*lo)->ipv6_enable = (*sub)->ipv6_enable = 1;
        for (const char *a : {"10.0.0.1/24", "2001:db8::1/64", "u1 10.1.0.1/24", "u1 10.1.1.1/24", "u1 2001:db8:1::1/64",
                              "u2 10.2.0.1/24", "u2 10.2.1.1/24", "u2 10.2.2.1/24"})
            add(*lo, a);
        for (const char *a : {"10.5.0.1/24", "10.5.1.1/24", "2001:db8:5::1/64"}) add(*sub, a);
        ZEXconfig_ip_iface_prefix_t *idle = (*lo)->static_addrs.element[ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT * 2 + 2];
        ASSERT_NE(idle, nullptr);
        idle->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    }
    // What the walk over the list meets.
    static int walked(const Units *u, const R *e, uint32_t versions) {
        int n = 0;
        auto count = [](void *c, const R *, const network_ip_prefix_t *, ZEXobject_LIST_it *) -> int32_t {
            return ++*static_cast<int *>(c), 0;
        };
        return ZEXconfig_static_addrs_foreach(u, e, versions, &n, count) == 0 ? n : -1;
    }
};

TEST_F(StaticAddrCountTest, CountsEqualTheWalk) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    int compared = 0;
    for (const R *e : {lo, sub})
        for (const Units u : {Units{1}, Units{2}, Units{4}, Units{3}, Units{6}, Units{7}, Units{0x1E}, Units{0x1F}, Units{0x10}})
            for (const uint32_t v : {1u, 2u, 3u}) {
                SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", " units ", static_cast<int>(u), " versions ", v));
                const int n = walked(&u, e, v);
                ASSERT_GE(n, 0);
                EXPECT_EQ(ZEXconfig_static_addrs_count(&u, e, v), n);
                ++compared;
            }
    EXPECT_EQ(compared, 54);

    // Counts that decide, read off the table of addresses above.
    const Units common = 1, u1 = 2, u2 = 4, all = 0x1F;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&u2, lo, 1), 2) << "the idle address is not counted";
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, lo, 3), 7);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&common, sub, 3), 0) << "a bound interface has no common block";
    EXPECT_EQ(ZEXconfig_static_addrs_count(&u1, sub, 3), 3);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&u2, sub, 3), 0);

    // The range test: the common part counts on every unit asked with it.
    struct Row {
        const R *e;
        Units units;
        uint32_t versions;
        int32_t min, max;
        int rc;
        Units failed;
    };
    const Row rows[] = {
        {lo, 3, 1, 0, 3, 1, 0},     {lo, 3, 1, 0, 2, 0, 2},     {lo, 7, 1, 0, 2, 0, 6},  {lo, 7, 3, 4, 4, 0, 2},
        {lo, 6, 1, 2, 2, 1, 0},     {lo, 1, 3, 2, 2, 1, 0},     {lo, 1, 1, 2, 8, 0, 1},  {sub, 2, 3, 3, 3, 1, 0},
        {sub, 3, 1, 0, 1, 0, 2},    {sub, 1, 3, 0, 0, 1, 0},    {sub, 4, 3, 1, 8, 0, 4}, {lo, 0x1E, 2, 1, 1, 0, 0x1C},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(zex::test::cat(r.e == lo ? "loopback" : "sub", " units ", static_cast<int>(r.units), " versions ", r.versions,
                                    " in [", r.min, ", ", r.max, "]"));
        Units failed = 0xFF;
        EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&r.units, r.e, r.versions, r.min, r.max, &failed), r.rc);
        EXPECT_EQ(failed, r.failed);
    }
    // Arguments the walk refuses keep its refusal.
    const Units none = 0;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&none, lo, 3), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, lo, 0), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_count(nullptr, lo, 3), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u1, lo, 0, 0, 8, nullptr), -1);
}

// The address check asks for the count only when the records of the blocks
// it counts pass the range's top: below it, the count never fails, for any
// units set and top, the common block counting with every unit; the bound
// sub-interface's count reads its one block only.
TEST_F(StaticAddrCountTest, BlockRecordsBoundTheCount) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    // Records left in the blocks of units the sub-interface has none for.
    for (const uint32_t slot : {9u, 17u, 33u}) {
        auto *rec = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
        ZEXconfig_init_ip_iface_prefix(rec, &sub->static_addrs);
        ASSERT_EQ(sub->static_addrs.element[slot], nullptr);
        sub->static_addrs.element[slot] = rec;
    }
    int below = 0, asked = 0;
    for (const R *e : {lo, sub})
        for (Units u = 1; u <= 0x1F; ++u)
            for (int32_t most = 0; most <= 8; ++most) {
                SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", " units ", static_cast<int>(u), " most ", most));
                Units failed = 0;
                const int rc = ZEXconfig_static_addrs_count_in_range(&u, e, 3, 0, most, &failed);
                if (zex::ip::block_records(*e, u) <= static_cast<uint32_t>(most)) {
                    EXPECT_EQ(rc, 1);
                    ++below;
                } else {
                    ++asked;
                }
            }
    EXPECT_GT(below, 0);
    EXPECT_GT(asked, 0);
    // What decides, read off the addresses: the loopback's common block
    // (2) counts with unit 2's (3 records, one idle); the sub-interface's
    // records beyond its block are not its count's.
    EXPECT_EQ(zex::ip::block_records(*lo, 5), 5u);
    EXPECT_EQ(zex::ip::block_records(*lo, 4), 3u);
    EXPECT_EQ(zex::ip::block_records(*lo, 0x1F), 8u);
    EXPECT_EQ(zex::ip::block_records(*sub, 0x1F), 3u);
    EXPECT_EQ(zex::ip::block_records(*sub, 1), 0u);
}

// The units whose blocks hold a record, told with the count: each is a unit
// whose block (as the list's range gives it) holds a record, in use or not,
// and where the blocks of a units set hold none, the test that a prefix
// stands on none of them answers yes without a line logged, for every
// prefix of the table (held, idle, absent) and every units set.
TEST_F(StaticAddrCountTest, FilledUnitsAnswerAsTheExistenceTest) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    // A record beyond the sub-interface's block: not in any of its units'.
    auto *stray = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    ZEXconfig_init_ip_iface_prefix(stray, &sub->static_addrs);
    ASSERT_EQ(sub->static_addrs.element[20], nullptr);
    sub->static_addrs.element[20] = stray;
    const char *const prefixes[] = {"10.0.0.1/24", "u1 10.1.0.1/24", "10.2.2.1/24", "10.2.1.1/24", "10.5.0.1/24", "10.9.0.1/24",
                                    "2001:db8::1/64", "2001:db8:9::1/64"};
    int skipped = 0, asked = 0;
    for (const R *e : {lo, sub})
        for (Units u = 1; u <= 0x1F; ++u) {
            SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", " units ", static_cast<int>(u)));
            Units filled = 0xE0;
            const uint32_t n = zex::ip::block_records(*e, u, &filled);
            EXPECT_EQ(n, zex::ip::block_records(*e, u));
            // The plain reading: the blocks of the list's range, slot by slot.
            Units plain = 0;
            for (uint32_t unit = 0; unit <= ZEXOBJECT_MAX_UNITS; ++unit) {
                uint32_t first = 0, last = 0;
                if (!(u & (1u << unit)) ||
                    ZEXconfig_ip_iface_prefixes_elements_range_get(const_cast<ZEXconfig_ip_iface_prefixes_t *>(&e->static_addrs), unit,
                                                                   &first, &last) != 1)
                    continue;
                for (uint32_t i = first; i <= last; ++i)
                    if (e->static_addrs.element[i]) plain = static_cast<Units>(plain | 1u << unit);
            }
            EXPECT_EQ(filled, plain);
            if (filled) continue;
            for (const char *name : prefixes) {
                network_ip_prefix_t p;
                network_ip_prefix_init(&p);
                ASSERT_EQ(network_ip_parse_prefix(name[0] == 'u' ? name + 3 : name, &p), 0) << name;
                ZEXlog_capture_clear();
                Units held = 0xFF;
                EXPECT_EQ(ZEXconfig_static_addrs_prefix_noexist(&u, e, &p, &held), 1) << name;
                EXPECT_EQ(held, 0) << name;
                EXPECT_EQ(captured(), "") << name;
                ++asked;
            }
            ++skipped;
        }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(asked, 0);
    // What decides: the loopback's common block and units 1 and 2 (the idle
    // record counting), the sub-interface's one block of unit 1.
    Units filled = 0;
    zex::ip::block_records(*lo, 0x1F, &filled);
    EXPECT_EQ(filled, 0x07);
    zex::ip::block_records(*lo, 0x18, &filled);
    EXPECT_EQ(filled, 0);
    zex::ip::block_records(*sub, 0x1F, &filled);
    EXPECT_EQ(filled, 0x02);
    zex::ip::block_records(*sub, 0x1D, &filled);
    EXPECT_EQ(filled, 0);
}

// The units of a list's addresses, the answer for one named without a unit
// kept for the others: each answer equals the query's for that address, and
// the lines logged are the query's, for addresses of the common part and of
// units, idle, of another list's parent, and one whose unit cannot place it.
TEST_F(StaticAddrCountTest, ListUnitsAnswerAsTheQuery) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    // A record whose parent is the other list, and one left as its init
    // leaves it (unit -1, which places it nowhere).
    auto *foreign = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    ZEXconfig_init_ip_iface_prefix(foreign, &sub->static_addrs);
    foreign->unit = 0;
    ASSERT_EQ(lo->static_addrs.element[5], nullptr);
    lo->static_addrs.element[5] = foreign;
    auto *unplaced = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    ZEXconfig_init_ip_iface_prefix(unplaced, &lo->static_addrs);
    ASSERT_EQ(lo->static_addrs.element[6], nullptr);
    lo->static_addrs.element[6] = unplaced;
    std::vector<Units> seen;
    for (bool clustered : {true, false}) {
        if (!clustered) zex::test::cluster_units(candidate(), {});
        for (const R *e : {lo, sub}) {
            SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", clustered ? " clustered" : ""));
            std::vector<Units> plain, kept;
            ZEXlog_capture_clear();
            for (const ZEXconfig_ip_iface_prefix_t *p : e->static_addrs.element)
                if (p) plain.push_back(*ZEXconfig_get_object_units_set_static(p));
            const std::string plain_log = captured();
            ZEXlog_capture_clear();
            zex::ip::ListUnits units(&e->static_addrs);
            for (const ZEXconfig_ip_iface_prefix_t *p : e->static_addrs.element)
                if (p) kept.push_back(units.of(p));
            EXPECT_EQ(kept, plain);
            EXPECT_EQ(captured(), plain_log);
            if (e == lo) {
                EXPECT_NE(plain_log, "") << "the unplaced record logs";
            }
            seen.insert(seen.end(), plain.begin(), plain.end());
        }
    }
    // What decides, read off the loopback's slots while clustered: every
    // unit for the common part, the sub-interface's units (of unit 1) for
    // the record of its list, nothing for the unplaced one; units 1 and 2
    // with the common part.
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen[0], 0x1F);
    EXPECT_EQ(seen[1], 0x1F);
    EXPECT_EQ(seen[2], 0x03) << "the record of the sub-interface's list";
    EXPECT_EQ(seen[3], 0x00) << "the unplaced record";
    EXPECT_EQ(seen[4], 0x03);
    EXPECT_EQ(seen[7], 0x05);
}

// The check of an interface's addresses reads its unit blocks directly: the
// addresses and units it meets are those of the list's walk over every
// unit, in the walk's order, for an interface bound to a unit and not, with
// records idle or beyond a bound interface's block, and for every units set.
TEST_F(StaticAddrCountTest, BlockElementsInTheWalksOrder) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    auto *stray = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    ZEXconfig_init_ip_iface_prefix(stray, &sub->static_addrs);
    stray->hdr.obj_flags |= ZEXobject_flag_active;
    ASSERT_EQ(sub->static_addrs.element[12], nullptr);
    sub->static_addrs.element[12] = stray;
    int met = 0;
    for (R *e : {lo, sub})
        for (Units u = 0; u <= 0x1F; ++u) {
            SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", " units ", static_cast<int>(u)));
            std::vector<std::pair<const void *, int32_t>> walked, read;
            ZEXobject_LIST_it it;
            for (ZEXobject_LIST_it_begin(&it, &e->static_addrs, &u); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
                walked.emplace_back(ZEXobject_LIST_it_get_element(&it), ZEXobject_LIST_it_get_unit(&it));
            zex::ip::each_block_element(u, e->static_addrs, [&](const ZEXconfig_ip_iface_prefix_t *p, int32_t unit) {
                read.emplace_back(p, unit);
                return 0;
            });
            EXPECT_EQ(read, walked);
            met += static_cast<int>(read.size());
            // A walk that goes on with the next unit at a unit's first IPv4
            // address meets what the list's walk moved on the same way meets.
            std::vector<std::pair<const void *, int32_t>> walked_on, read_on;
            for (ZEXobject_LIST_it_begin(&it, &e->static_addrs, &u); !ZEXobject_LIST_it_is_end(&it);) {
                const auto *p = static_cast<const ZEXconfig_ip_iface_prefix_t *>(ZEXobject_LIST_it_get_element(&it));
                walked_on.emplace_back(p, ZEXobject_LIST_it_get_unit(&it));
                if (network_ip_prefix_is_ip4(&p->prefix)) ZEXobject_LIST_it_next_unit(&it);
                else ZEXobject_LIST_it_next(&it);
            }
            zex::ip::each_address(u, &e->static_addrs, [&](const ZEXconfig_ip_iface_prefix_t *p, int32_t unit) {
                read_on.emplace_back(p, unit);
                return network_ip_prefix_is_ip4(&p->prefix) ? 1 : 0;
            });
            EXPECT_EQ(read_on, walked_on);
            EXPECT_LE(read_on.size(), read.size());
        }
    // Each unit lies in 16 of the sets: the loopback's addresses in use of
    // the common block (2), unit 1 (3) and unit 2 (2), and the
    // sub-interface's 3 of unit 1; the record beyond its block never.
    EXPECT_EQ(met, (2 + 3 + 2) * 16 + 3 * 16);
}

// Which units hold a match decides the existence tests: every asked unit
// (the common part standing for all), or none of them.
TEST_F(StaticAddrCountTest, ExistenceTestsPerUnit) {
    R *lo = nullptr, *sub = nullptr;
    ASSERT_NO_FATAL_FAILURE(addresses(&lo, &sub));
    enum Ask { kPrefix, kNoPrefix, kAddr, kNoAddr, kAny, kNone };
    struct Row {
        Ask ask;
        const R *e;
        Units units;
        const char *value;  // a prefix, an address, or the versions ("1", "2", "3")
        int rc;
        Units out;
    };
    const Row rows[] = {
        {kPrefix, lo, 6, "10.1.0.1/24", 0, 4},    {kPrefix, lo, 6, "10.0.0.1/24", 0, 6},    {kPrefix, lo, 7, "10.0.0.1/24", 1, 0},
        {kPrefix, lo, 6, "10.1.0.1/16", 0, 6},    {kNoPrefix, lo, 7, "10.2.0.1/24", 0, 4},  {kNoPrefix, lo, 3, "10.0.0.1/24", 0, 2},
        {kNoPrefix, lo, 4, "10.2.2.1/24", 1, 0},  {kAddr, sub, 2, "10.5.1.1", 1, 0},        {kAddr, sub, 1, "10.5.1.1", 0, 1},
        {kNoAddr, lo, 6, "10.1.1.1", 0, 2},       {kAny, lo, 6, "2", 0, 4},                 {kAny, sub, 0x1E, "3", 0, 0x1C},
        {kNone, lo, 6, "1", 0, 6},                {kNone, lo, 4, "2", 1, 0},                {kAddr, lo, 0x1F, "2001:db8:1::1", 0, 0x1C},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(zex::test::cat(static_cast<int>(r.ask), " ", r.e == lo ? "loopback" : "sub", " units ", static_cast<int>(r.units), " ", r.value));
        network_ip_prefix_t p;
        network_ip_prefix_init(&p);
        network_ip_address_t a;
        network_ip_address_init(&a);
        if (r.ask == kPrefix || r.ask == kNoPrefix) {
            ASSERT_EQ(network_ip_parse_prefix(r.value, &p), 0);
        }
        if (r.ask == kAddr || r.ask == kNoAddr) {
            ASSERT_EQ(network_ip_parse_address(r.value, &a), 0);
        }
        const uint32_t versions = static_cast<uint32_t>(r.value[0] - '0');
        Units out = 0xFF;
        int rc = -2;
        switch (r.ask) {
            case kPrefix: rc = ZEXconfig_static_addrs_prefix_exist(&r.units, r.e, &p, &out); break;
            case kNoPrefix: rc = ZEXconfig_static_addrs_prefix_noexist(&r.units, r.e, &p, &out); break;
            case kAddr: rc = ZEXconfig_static_addrs_addr_exist(&r.units, r.e, &a, &out); break;
            case kNoAddr: rc = ZEXconfig_static_addrs_addr_noexist(&r.units, r.e, &a, &out); break;
            case kAny: rc = ZEXconfig_static_addrs_any_addr_exist(&r.units, r.e, versions, &out); break;
            case kNone: rc = ZEXconfig_static_addrs_no_addr_exist(&r.units, r.e, versions, &out); break;
        }
        EXPECT_EQ(rc, r.rc);
        EXPECT_EQ(out, r.out);
    }
    const Units none = 0, all = 0x1F;
    network_ip_prefix_t p;
    ASSERT_EQ(network_ip_parse_prefix("10.0.0.1/24", &p), 0);
    EXPECT_EQ(ZEXconfig_static_addrs_prefix_exist(&none, lo, &p, nullptr), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_any_addr_exist(&all, lo, 0, nullptr), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_no_addr_exist(&all, nullptr, 3, nullptr), -1);
}

// A create marks the address it makes or takes back into use as changed and
// every node above it as holding a change, whether its slot was empty (the
// record is made and initialised) or held a record out of use.
TEST_F(StaticAddrCountTest, CreatesMarkTheAddressAndItsAncestors) {
    R *lo = iface("loopback 3");
    ASSERT_NE(lo, nullptr);
    const uint8_t marks = ZEXobject_flag_changed | ZEXobject_flag_child_changed;
    auto unmark = [&] {
        for (auto *h = reinterpret_cast<ZEXobject_header_t *>(&lo->static_addrs); h; h = static_cast<ZEXobject_header_t *>(h->parent))
            h->obj_flags &= static_cast<uint8_t>(~marks);
    };
    auto expect_marked = [&](const ZEXconfig_ip_iface_prefix_t *p) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->hdr.obj_flags & (marks | ZEXobject_flag_active), marks | ZEXobject_flag_active);
        int above = 0;
        for (auto *h = static_cast<const ZEXobject_header_t *>(p->hdr.parent); h; h = static_cast<const ZEXobject_header_t *>(h->parent), ++above)
            EXPECT_TRUE(h->obj_flags & ZEXobject_flag_child_changed) << above;
        EXPECT_GE(above, 3);  // the list, the interface, the interface list and up to the root
    };
    ZEXobject_error_description err{};
    unmark();
    const int made = ZEXconfig_ip_iface_prefixes_create(&lo->static_addrs, "10.7.0.1/24", candidate(), &err);
    ASSERT_GE(made, 0) << err.text;
    SCOPED_TRACE("a record made");
    expect_marked(lo->static_addrs.element[made]);
    // Out of use again, its record left in its slot, then created anew: the
    // other slots of the block hold records out of use, so that no empty
    // slot comes first.
    lo->static_addrs.element[made]->hdr.obj_flags &= static_cast<uint8_t>(~(ZEXobject_flag_active | marks));
    for (int i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT; ++i) {
        if (lo->static_addrs.element[i]) continue;
        auto *idle = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
        ZEXconfig_init_ip_iface_prefix(idle, &lo->static_addrs);
        lo->static_addrs.element[i] = idle;
    }
    unmark();
    const int again = ZEXconfig_ip_iface_prefixes_create(&lo->static_addrs, "10.7.1.1/24", candidate(), &err);
    ASSERT_EQ(again, made) << err.text;
    SCOPED_TRACE("a record taken back");
    expect_marked(lo->static_addrs.element[again]);
}

// A load names each new address twice (create, then name-set); each name
// splits as written whatever was split before it.
TEST_F(StaticAddrCountTest, NamesSplitAsWritten) {
    ZEXconfig_ip_iface_prefix_t p{};
    ZEXconfig_init_ip_iface_prefix(&p, nullptr);
    const struct {
        const char *name;
        int rc;
        int32_t unit;
        const char *prefix;
    } rows[] = {
        {"u1 10.0.0.1/24", 0, 1, "10.0.0.1/24"}, {"u1 10.0.0.1/24", 0, 1, "10.0.0.1/24"}, {"10.0.0.1/24", 0, 0, "10.0.0.1/24"},
        {"u2 10.0.0.1/24", 0, 2, "10.0.0.1/24"}, {"u2 10.0.0.1/25", 0, 2, "10.0.0.1/25"}, {"u2 10.0.0.1/33", -1, 2, "10.0.0.1/25"},
        {"u2 10.0.0.1/33", -1, 2, "10.0.0.1/25"}, {"2001:db8::1/64", 0, 0, "2001:db8::1/64"}, {"u9 2001:db8::1/64", -1, 0, "2001:db8::1/64"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(&p, r.name), r.rc);
        EXPECT_EQ(p.unit, r.unit);
        EXPECT_STREQ(network_ip_stringize_prefix_static(&p.prefix), r.prefix);
    }
}

}  // namespace
