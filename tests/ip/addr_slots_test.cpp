// The reads of an address check that skip slots or bytes: the test of a
// packed record's pointer slots for any record, the walk of the IP
// interface list past its empty slots, the subnet key of an address, the
// count of an interface's block records when none of its slots holds one
// or a single one does, and the pass that finds the IP interfaces a load
// made for its GRE tunnels after they moved far, two tunnels keeping one
// record among them. Each answers as the plain reading of every slot.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "core/addr_index.hpp"
#include "ip/internal.hpp"
#include "tunnels/gre_ip_ifaces.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;
using Units = ZEXobject_units_set;

// Pointer slots behind a header of the length the records' headers have,
// so that they lie unaligned as in the records.
template <size_t N>
struct __attribute__((packed)) Slots {
    ZEXobject_header_t hdr;
    int *element[N];
};

template <size_t N>
void expect_any_slot_set_as_the_loop() {
    int dummy = 0;
    Slots<N> s;
    memset(&s, 0, sizeof s);
    EXPECT_FALSE(zex::ip::any_slot_set(s)) << N;
    for (size_t at = 0; at < N; ++at) {
        for (size_t i = 0; i < N; ++i) s.element[i] = i == at ? &dummy : nullptr;
        bool plain = false;
        for (size_t i = 0; i < N; ++i) plain = plain || s.element[i] != nullptr;
        EXPECT_TRUE(plain);
        EXPECT_EQ(zex::ip::any_slot_set(s), plain) << N << " set at " << at;
    }
}

// The next slot holding a record, from every start, is the plain walk's,
// with two records at every pair of places (the scan tests eight slots at
// a time from the first multiple of eight on).
template <size_t N>
void expect_next_slot_set_as_the_walk() {
    int dummy = 0;
    Slots<N> s;
    for (size_t a = 0; a < N; ++a)
        for (size_t b = a; b < N; ++b) {
            for (size_t i = 0; i < N; ++i) s.element[i] = i == a || i == b ? &dummy : nullptr;
            for (size_t from = 0; from <= N; ++from) {
                size_t plain = from;
                while (plain < N && !s.element[plain]) ++plain;
                ASSERT_EQ(zex::core::next_slot_set(s, from), plain) << N << ": " << a << ", " << b << " from " << from;
            }
        }
}

TEST(NextSlotSet, AnswersAsTheWalk) {
    expect_next_slot_set_as_the_walk<3>();
    expect_next_slot_set_as_the_walk<8>();
    expect_next_slot_set_as_the_walk<13>();
    expect_next_slot_set_as_the_walk<ZEXCONFIG_IP_IFACE_PREFIXES_CNT>();
    expect_next_slot_set_as_the_walk<64>();
}

TEST(AnySlotSet, AnswersAsTheLoop) {
    static_assert(offsetof(Slots<3>, element) % alignof(int *) != 0, "the slots lie unaligned");
    expect_any_slot_set_as_the_loop<3>();
    expect_any_slot_set_as_the_loop<8>();
    expect_any_slot_set_as_the_loop<13>();
    expect_any_slot_set_as_the_loop<ZEXCONFIG_IP_IFACE_PREFIXES_CNT>();
    expect_any_slot_set_as_the_loop<64>();
}

// The records the walk uses, in order, and where it stops: the plain loop
// over every slot, for records in single slots, at the ends of batches, in
// a full batch and in the last slots, stopping nowhere or at each record.
TEST(WalkFetchingAhead, UsesTheRecordsAsThePlainLoop) {
    auto list = std::make_unique<ZEXconfig_ip_ifaces_t>();
    memset(list.get(), 0, sizeof *list);
    std::vector<R> records(40);
    std::vector<uint32_t> slots = {0, 15, 16, 17, 100, ZEXCONFIG_IP_IFACES_CNT - 1};
    for (uint32_t i = 32; i < 48; ++i) slots.push_back(i);
    for (size_t r = 0; r < slots.size(); ++r) list->element[slots[r]] = &records[r];
    for (int stop = -1; stop < static_cast<int>(slots.size()); ++stop) {
        SCOPED_TRACE(stop);
        const R *stop_at = stop < 0 ? nullptr : &records[static_cast<size_t>(stop)];
        std::vector<const R *> plain, walked;
        bool plain_stopped = false;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT && !plain_stopped; ++i)
            if (const R *x = list->element[i]) plain.push_back(x), plain_stopped = x == stop_at;
        int fetched = 0;
        const bool stopped = zex::ip::walk_fetching_ahead(
            *list, [&](const R *) { ++fetched; },
            [&](const R *x) {
                walked.push_back(x);
                return x == stop_at;
            });
        EXPECT_EQ(stopped, plain_stopped);
        EXPECT_EQ(walked, plain);
        EXPECT_GE(fetched, static_cast<int>(walked.size()));
    }
}

// The subnet key of a prefix: its version, its length and its address with
// the bits beyond the length cleared, every other byte zero, as bit by bit;
// no key for a length beyond the address.
TEST(AddrIndexKey, MasksAsBitByBit) {
    int compared = 0;
    for (const char *a : {"10.100.3.1", "255.255.255.255", "192.168.1.130", "2001:db8:ff:1::1", "ffff:ffff::ffff"}) {
        network_ip_address_t addr;
        network_ip_address_init(&addr);
        ASSERT_EQ(network_ip_parse_address(a, &addr), 0) << a;
        const uint32_t bytes = addr.version == 1 ? 4 : 16;
        for (uint32_t len = 0; len <= bytes * 8 + 1; ++len) {
            SCOPED_TRACE(zex::test::cat(a, "/", len));
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            p.address = addr;
            p.prefix_len = len;
            zex::ip::AddrIndex::Key k;
            memset(&k, 0xA5, sizeof k);
            const bool made = zex::ip::AddrIndex::key_of(p, &k);
            EXPECT_EQ(made, len <= bytes * 8);
            if (!made) continue;
            uint8_t plain[16] = {};
            for (uint32_t bit = 0; bit < len; ++bit)
                plain[bit / 8] = static_cast<uint8_t>(plain[bit / 8] | (addr.addr.bytes[bit / 8] & (0x80u >> (bit % 8))));
            EXPECT_EQ(memcmp(k.start, plain, sizeof plain), 0);
            EXPECT_EQ(k.version, addr.version);
            EXPECT_EQ(k.len, len);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3 * 33 + 2 * 129);
}

class AddrSlotsTest : public zex::test::BlockTest {
protected:
    // The records of the blocks of the units, and the units whose blocks
    // hold one, read slot by slot from the blocks the list's range gives.
    static uint32_t plain_records(const R &e, Units u, Units *filled) {
        uint32_t n = 0;
        *filled = 0;
        for (uint32_t unit = 0; unit <= ZEXOBJECT_MAX_UNITS; ++unit) {
            uint32_t first = 0, last = 0;
            if (!(u & (1u << unit)) ||
                ZEXconfig_ip_iface_prefixes_elements_range_get(const_cast<ZEXconfig_ip_iface_prefixes_t *>(&e.static_addrs), unit,
                                                               &first, &last) != 1)
                continue;
            for (uint32_t i = first; i <= last; ++i)
                if (e.static_addrs.element[i]) {
                    ++n;
                    *filled = static_cast<Units>(*filled | 1u << unit);
                }
        }
        return n;
    }
};

// An interface with no record at all, then with one record (in use or not)
// in each slot in turn, on an interface bound to a unit and one not: the
// count and the filled units equal the plain reading for every units set.
TEST_F(AddrSlotsTest, BlockRecordsOfEmptyAndSingleSlotsAsThePlainReading) {
    ASSERT_EQ(ZEXconfig_parse(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},
                                   "subs":{"gigabitethernet 1/0/1.10":{}}}})",
                              cfgs(), ZEXCONFIG_CANDIDATE),
              0)
        << captured();
    R *lo = zex::test::ip_iface(candidate(), "loopback 3");
    R *sub = zex::test::ip_iface(candidate(), "gigabitethernet 1/0/1.10");
    ASSERT_NE(lo, nullptr);
    ASSERT_NE(sub, nullptr);
    ASSERT_FALSE(zex::ip::unit_bound(lo->desc));
    ASSERT_TRUE(zex::ip::unit_bound(sub->desc));
    auto *rec = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    int compared = 0, counted = 0;
    for (R *e : {lo, sub}) {
        ZEXconfig_init_ip_iface_prefix(rec, &e->static_addrs);
        for (int slot = -1; slot < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++slot) {
            if (slot >= 0) e->static_addrs.element[slot] = rec;
            // Out of use in every other slot: a record counts in use or not.
            if (slot >= 0 && slot % 2) rec->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
            else rec->hdr.obj_flags |= ZEXobject_flag_active;
            for (Units u = 1; u <= 0x1F; ++u) {
                SCOPED_TRACE(zex::test::cat(e == lo ? "loopback" : "sub", " slot ", slot, " units ", static_cast<int>(u)));
                Units plain_filled = 0;
                const uint32_t plain = plain_records(*e, u, &plain_filled);
                Units filled = 0xE0;
                EXPECT_EQ(zex::ip::block_records(*e, u, &filled), plain);
                EXPECT_EQ(filled, plain_filled);
                EXPECT_EQ(zex::ip::block_records(*e, u), plain);
                ++compared;
                counted += plain != 0;
            }
            if (slot >= 0) e->static_addrs.element[slot] = nullptr;
        }
    }
    free(rec);
    EXPECT_EQ(compared, 2 * 41 * 31);
    // What decides, read off the blocks: the loopback counts a record of a
    // unit's block for the units sets holding that unit, the bound
    // sub-interface a record of its first block only, for units sets
    // holding its unit.
    EXPECT_EQ(counted, 40 * 16 + 8 * 16);
}

// The IP interfaces made for GRE tunnels, moved by more slots than a
// lookup looks around the slot it knew, are found again by one pass over
// the list. Two tunnels keeping one record (a record freed and made again
// at the same address) both learn its slot: the one whose descriptor it
// holds is held, the other not, as the walk of the list answers.
TEST_F(AddrSlotsTest, GreIpIfacesFoundAfterFarMovesAsTheWalk) {
    const zex::core::IndexScope scope;
    ZEXconfig_ip_ifaces_t &list = candidate()->ip_interfaces.ifaces;
    auto gres = [&](int from, int to) {
        std::string text = R"({"tunnels":{"gres":{)";
        for (int n = from; n <= to; ++n) text += zex::test::cat(n > from ? "," : "", "\"gre ", n, "\":{}");
        ASSERT_EQ(ZEXconfig_parse((text + "}}}").c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    };
    auto slot_of = [&](int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", n).c_str());
        return ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
    };
    auto walk_holds = [&](const ZEXconfig_iface_desc_t &d) {
        for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            const R *e = list.element[i];
            if (e && (e->hdr.obj_flags & ZEXobject_flag_active) && !memcmp(&e->desc, &d, sizeof d)) return true;
        }
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(gres(2, 9));
    // Tunnel 9's record kept for tunnel 10 as well, which has none.
    const int at9 = slot_of(9);
    ASSERT_GE(at9, 0);
    zex::tunnels::gre::ip_iface_made(&list, 9, at9);
    // "gre 100" .. "gre 199" sort before "gre 2": every kept record moves
    // up by 100.
    ASSERT_NO_FATAL_FAILURE(gres(100, 199));
    struct Case {
        int n;
        bool held;
    };
    const Case cases[] = {{10, false}, {9, true}, {8, true}, {2, true}, {5, true}, {150, true}, {7, true}, {3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", c.n).c_str());
        const bool held = zex::tunnels::gre::ip_iface_held(&list, static_cast<uint32_t>(c.n - 1), d);
        EXPECT_EQ(held, c.held);
        // Only a "yes" is answered from the kept records.
        if (held) {
            EXPECT_TRUE(walk_holds(d));
        }
    }
    // Tunnel 9's record gone: neither tunnel keeping it is held.
    const ZEXconfig_iface_desc_t d9 = zex::test::desc_of("gre 9");
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d9, &err), 0) << err.text;
    ASSERT_NO_FATAL_FAILURE(gres(200, 299));
    EXPECT_FALSE(zex::tunnels::gre::ip_iface_held(&list, 8, d9));
    EXPECT_FALSE(zex::tunnels::gre::ip_iface_held(&list, 9, zex::test::desc_of("gre 10")));
    EXPECT_TRUE(zex::tunnels::gre::ip_iface_held(&list, 2, zex::test::desc_of("gre 3")));
}

}  // namespace
