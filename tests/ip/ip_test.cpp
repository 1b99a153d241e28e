// IP interface list, static addresses, their validation, the address
// queries and the IP interface areas of the validation.
#include <cjson/cJSON.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "zex_board.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/switching.h"
#include "fixture/text.hpp"
#include "ip/internal.hpp"

namespace {

using zex::test::BlockTest;

// Turns an interface name into the descriptor that most calls here take. A name that does not
// parse is reported through EXPECT, since the ASSERT macros return without a value and cannot
// stand in a function that returns one; the test therefore goes on after the report.
ZEXconfig_iface_desc_t desc(const char *name) {
    ZEXconfig_iface_desc_t d;
    EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
    return d;
}

network_ip_prefix_t prefix(const char *text) {
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
    return p;
}

// Fixture of nearly all tests below. They work on the candidate root of the block fixture and
// share one error description: a call under test leaves its reason in `err`, and `text()` reads it
// back. Nothing clears `err` between two calls except `SetUp`, `add` and the test itself, so a
// test that compares a text after an earlier refusal clears it first.
class IpTest : public BlockTest {
protected:
    // The base fixture comes first because it provides the roots; the error description is cleared
    // so that the first comparison with an empty text means something.
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    // Asks for the candidate root at each use and keeps no pointer of its own, so the helpers
    // below follow whatever the fixture hands out.
    ZEXconfig_ip_interfaces_t *ipi() { return &candidate()->ip_interfaces; }
    // The element of an interface, created when it has none.
    ZEXconfig_ip_iface_t *iface(const char *name) {
        // Create answers an index at or above zero both for a new element and for one that exists
        // already. The index serves as the success test alone; the element itself is fetched by a
        // second search. Tests hold on to the returned pointer, not to an index, because a later
        // insert in name order moves the slots while the record stays where it is.
        const ZEXconfig_iface_desc_t d = desc(name);
        const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi()->ifaces, &d);
        EXPECT_GE(idx, 0) << name;
        // A failed create must not reach the search, whose answer of -1 would then index the
        // element array.
        return idx < 0 ? nullptr : ipi()->ifaces.element[ZEXconfig_ip_iface_search_by_desc(ipi(), &d)];
    }
    // Creates a static address as a load does: search, then create and name.
    int add(ZEXconfig_ip_iface_t *e, const char *name) {
        // Clearing here lets a test compare `text()` straight after `add` without the reason of an
        // earlier refusal getting in the way.
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, name, candidate(), &err);
        if (idx >= 0) {
            // Create picks and prepares the slot, and the name set stores the address in it. A
            // test that skipped this step would have an element in use without its address, and
            // later searches and overlap checks would not meet it.
            EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], name), 0);
        }
        return idx;
    }
    // Returns a copy as std::string so that EXPECT_EQ compares characters; with a plain char
    // pointer it would compare addresses.
    std::string text() const { return err.text; }
    ZEXobject_error_description err{};
};

// ---- list ------------------------------------------------------------------------

// Inside an index scope the search by descriptor takes the slot it learnt
// while that slot still holds the interface; it answers what the search by
// name answers after inserts that move the slots and a removal, for
// interfaces of the common part and of the cluster units alike.
TEST_F(IpTest, SlotByDescriptorAnswersAsTheSearchByName) {
    // Names created before the scope opens. The probes add names that are absent at first:
    // loopback 6, 1 and 9 come into being later in the test, so the same probe is asked both while
    // it is missing and once it exists.
    const char *present[] = {"loopback 5", "loopback 7", "gigabitethernet 1/0/3", "gigabitethernet 2/0/3"};
    const char *probes[] = {"loopback 5", "loopback 7", "loopback 6", "loopback 1", "gigabitethernet 1/0/3",
                            "gigabitethernet 2/0/3", "gigabitethernet 3/0/3", "loopback 9"};
    for (const char *n : present) ASSERT_NE(iface(n), nullptr) << n;
    // The search by name, which reads no index.
    const auto by_name = [&](const char *n) {
        // The cast binds the temporary descriptor to a const reference, which allows its address
        // to be taken; it lives until the end of the full expression. The text comes from a static
        // buffer, so it is copied into a string before another call can overwrite it.
        const std::string name = ZEXconfig_iface_stringize_desc_static(&static_cast<const ZEXconfig_iface_desc_t &>(desc(n)), 0);
        return ZEXobject_SORTED_LIST_search_element_idx(&ipi()->ifaces, name.c_str());
    };
    // Compares both searches for every probe and names the stage in the failure message. Agreement
    // alone would also hold if both searches found nothing, so two names that are present in every
    // stage must be found as well.
    const auto expect = [&](const char *when) {
        for (const char *n : probes) {
            const ZEXconfig_iface_desc_t d = desc(n);
            const int want = by_name(n);
            EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &d), want) << when << ": " << n;
            if (!strcmp(n, "loopback 5") || !strcmp(n, "gigabitethernet 2/0/3")) {
                EXPECT_GE(want, 0) << n;
            }
        }
    };
    expect("no scope");
    // Stays open until the test ends, so the inserts and the removal below happen while slots are
    // already learnt. The first pass after this line fills the index and the second one reads it.
    const zex::core::IndexScope scope;
    expect("learning");
    expect("learnt");
    // The list is ordered by name, so these inserts shift what was learnt: "loopback 1" goes in
    // before "loopback 5" and moves it up by one, "loopback 6" goes in between and moves "loopback
    // 7" by two in all, and "loopback 9" lands behind them. A learnt slot used unchecked would now
    // answer a neighbour.
    for (const char *n : {"loopback 6", "loopback 1", "loopback 9"}) ASSERT_NE(iface(n), nullptr) << n;
    expect("after inserts");
    const ZEXconfig_iface_desc_t d7 = desc("loopback 7");
    // After the removal the slot learnt for loopback 7 holds whatever moved down into it, so the
    // search must notice that the interface is no longer there and answer -1.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d7, &err), 0) << text();
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &d7), -1);
    expect("after a removal");
}

// In a read-only scope the search by descriptor answers from copies of the
// descriptors taken at its first search, without the records: the answer is
// that of the search by name (and of the same search outside any scope) for
// each state of the list between scopes: interfaces of the common part and
// of the units, inserts in the middle that move the slots, a removal, an
// element renamed in place, one left in its slot but not in use, and a
// second root's list searched in turn with the first.
TEST_F(IpTest, ReadOnlySlotsAnswerAsTheSearchByName) {
    // Covers the kinds of names whose descriptors could be confused: the same port in three units,
    // a port with one and with two VLAN tags, and tunnels 1 and 257, whose numbers are equal in
    // the low byte (257 is 0x101).
    const char *probes[] = {"loopback 1", "loopback 5", "loopback 6", "loopback 7", "loopback 9", "loopback 12",
                            "gigabitethernet 1/0/3", "gigabitethernet 2/0/3", "gigabitethernet 3/0/3", "gigabitethernet 1/0/3.100",
                            "gigabitethernet 1/0/3.100.7", "port-channel 2", "gre 1", "gre 257"};
    const auto by_name = [](ZEXconfig_ip_interfaces_t *ipi, const char *n) {
        const std::string name = ZEXconfig_iface_stringize_desc_static(&static_cast<const ZEXconfig_iface_desc_t &>(desc(n)), 0);
        return ZEXobject_SORTED_LIST_search_element_idx(&ipi->ifaces, name.c_str());
    };
    // The running root serves as the second list, so that two lists with different contents are
    // searched within one scope.
    ZEXconfig_ip_interfaces_t *other = &running()->ip_interfaces;
    // Every probe of both lists, searched twice in the scope (the first
    // search makes the copies), against the search by name and the search
    // outside a scope.
    const auto expect = [&](const char *when, int found) {
        int hits = 0;
        std::vector<int> plain;
        for (ZEXconfig_ip_interfaces_t *l : {ipi(), other})
            for (const char *n : probes) {
                const ZEXconfig_iface_desc_t d = desc(n);
                // Answers are stored list by list. With 14 probes, probe p of list k stands at k *
                // 14 + p: "loopback 7" (p = 3) of the second list is `plain[17]`. The comparison
                // inside the scope uses the same formula.
                plain.push_back(ZEXconfig_ip_iface_search_by_desc(l, &d));
                EXPECT_EQ(plain.back(), by_name(l, n)) << when << ": " << n;
                hits += plain.back() >= 0;
            }
        // The caller says how many probes of both lists together must be found. Without this
        // number the comparisons would also pass on two lists where nothing is found.
        EXPECT_EQ(hits, found) << when;
        const zex::core::ReadOnlyScope scope;
        // The lists in turn, probe by probe: each search finds the other
        // list's copies kept beside its own.
        for (int round = 0; round < 2; ++round)
            for (size_t p = 0; p < std::size(probes); ++p)
                for (size_t k = 0; k < 2; ++k) {
                    const ZEXconfig_iface_desc_t d = desc(probes[p]);
                    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(k ? other : ipi(), &d), plain[k * std::size(probes) + p])
                        << when << ", round " << round << ", list " << k << ": " << probes[p];
                }
    };
    // Which ports exist at the start depends on the roots, so the number is counted and not
    // written down. Only plain port names count: the first 15 characters spell "gigabitethernet"
    // and a name with a dot is a sub-interface. The expected hits below are all relative to this
    // count.
    const int ports = [&] {
        int n = 0;
        for (ZEXconfig_ip_interfaces_t *l : {ipi(), other})
            for (const char *p : probes) n += strncmp(p, "gigabitethernet", 15) == 0 && !strchr(p, '.') && by_name(l, p) >= 0;
        return n;
    }();
    expect("root's own", ports);
    // Four names of the probe list are added to the first list, hence `ports + 4`.
    for (const char *n : {"loopback 5", "loopback 7", "loopback 12", "gre 257"}) ASSERT_NE(iface(n), nullptr) << n;
    expect("created", ports + 4);
    for (const char *n : {"loopback 6", "loopback 1", "loopback 9"}) ASSERT_NE(iface(n), nullptr) << n;
    const ZEXconfig_iface_desc_t lo = desc("loopback 5");
    // One more hit comes from the second list, which holds its own loopback 5 from here on. With
    // the three inserts above the total is 4 + 3 + 1 = 8.
    ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&other->ifaces, &lo), 0);
    expect("inserts in the middle, and the other list", ports + 8);
    const ZEXconfig_iface_desc_t d7 = desc("loopback 7");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d7, &err), 0) << text();
    expect("a removal", ports + 7);
    ZEXconfig_ip_iface_t *twelve = ipi()->ifaces.element[by_name(ipi(), "loopback 12")];
    // Changes the key of an element in its slot, without a remove and a create. "loopback 12" is
    // lost to the probes and "gre 1" is gained, so the count stays at `ports + 7`.
    ASSERT_EQ(ZEXconfig_ip_iface_name_set(twelve, "gre 1"), 0);
    // The new name belongs elsewhere in the order, and the search by name relies on a sorted list.
    // Without the sort the reference answer itself would be unreliable.
    ZEXobject_list_sort(&ipi()->ifaces);
    expect("renamed in place", ports + 7);
    ZEXconfig_ip_iface_t *nine = ipi()->ifaces.element[by_name(ipi(), "loopback 9")];
    // Takes the element out of use by its flag alone; the record and its name stay. Neither search
    // may answer it any longer, which lowers the count by one. The cast is there because `~`
    // promotes the flag to int.
    nine->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    ZEXobject_list_sort(&ipi()->ifaces);
    expect("one not in use", ports + 6);
}

// The same on a list of hundreds, whose table of copies is large enough for
// long probe sequences that wrap around its end: descriptors that differ
// only in the high byte of their number ("gre 5" and "gre 261"), in their
// unit, or in their kind, present and absent alike.
TEST_F(IpTest, ReadOnlySlotsOfALongListAnswerAsTheSearchByName) {
    // Every present name has an absent near twin, so a comparison that ignored part of the
    // descriptor would show up as a wrong hit.
    std::vector<std::string> present, absent;
    // Exactly one tunnel of each pair exists: for n = 5 "gre 5" is created and "gre 261" is not,
    // for n = 6 "gre 262" is created and "gre 6" is not. Together with 16 odd loopbacks and 40
    // sub-interfaces with odd VLAN numbers this gives 176 present and 176 absent names.
    for (int n = 1; n <= 120; ++n) {
        (n % 3 ? present : absent).push_back(zex::test::cat("gre ", n));
        (n % 3 ? absent : present).push_back(zex::test::cat("gre ", n + 256));
        if (n <= 32) (n % 2 ? present : absent).push_back(zex::test::cat("loopback ", n));
    }
    for (int p = 1; p <= 8; ++p)
        for (int v = 100; v < 110; ++v) (v % 2 ? present : absent).push_back(zex::test::cat("gigabitethernet 1/0/", p, ".", v));
    for (const std::string &n : present) ASSERT_NE(iface(n.c_str()), nullptr) << n;
    std::vector<std::string> probes = present;
    probes.insert(probes.end(), absent.begin(), absent.end());
    std::vector<int> plain;
    for (const std::string &n : probes) {
        const ZEXconfig_iface_desc_t d = desc(n.c_str());
        // The reference answers are taken before the scope opens and are themselves checked
        // against the search by name, so that the loop in the scope compares with something
        // proven.
        plain.push_back(ZEXconfig_ip_iface_search_by_desc(ipi(), &d));
        const std::string name = ZEXconfig_iface_stringize_desc_static(&d, 0);
        EXPECT_EQ(plain.back(), ZEXobject_SORTED_LIST_search_element_idx(&ipi()->ifaces, name.c_str())) << n;
    }
    // Each present name must be found and no absent one; a total alone is enough because every
    // answer was already compared above. The cast avoids comparing the signed result of count_if
    // with an unsigned size.
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](int i) { return i >= 0; }), static_cast<long>(present.size()));
    const zex::core::ReadOnlyScope scope;
    // Backwards, so that the first searches are those of absent names.
    for (size_t i = probes.size(); i-- > 0;) {
        const ZEXconfig_iface_desc_t d = desc(probes[i].c_str());
        EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &d), plain[i]) << probes[i];
    }
}

// Checks a fresh root: its ports already have elements, loopbacks have none until they are
// created, and the list is packed and strictly ascending by name. The other tests build on these
// facts, for example when they count an interface as new.
TEST_F(IpTest, PresentPortsHaveElementsInNameOrder) {
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(ipi(), &static_cast<const ZEXconfig_iface_desc_t &>(desc("gigabitethernet 1/0/1"))), 0);
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &static_cast<const ZEXconfig_iface_desc_t &>(desc("loopback 1"))), -1);
    // Starts empty, which sorts before any name. The strict comparison also rules out two elements
    // of the same name.
    std::string prev;
    int n = 0;
    for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        const ZEXconfig_ip_iface_t *e = ipi()->ifaces.element[i];
        if (!e) break;
        ASSERT_TRUE(e->hdr.obj_flags & ZEXobject_flag_active);
        const std::string name = ZEXconfig_ip_iface_name_get(e);
        EXPECT_LT(prev, name);
        prev = name;
        ++n;
    }
    // Guards against an empty list, on which the loop would check nothing.
    EXPECT_GT(n, 0);
}

// Pins the defaults of a new element and shows that creating it again is a lookup. The loader and
// the `iface` helper may therefore name an interface many times without losing what was set
// before.
TEST_F(IpTest, CreateAnswersTheExistingElementWithoutResettingIt) {
    ZEXconfig_ip_iface_t *e = iface("loopback 3");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->relay_action, 2u);
    EXPECT_STREQ(ZEXconfig_ip_iface_relay_action_stringize(e->relay_action), "keep");
    EXPECT_STREQ(ZEXconfig_ip_iface_rip_mode_stringize(e->rip_mode), "multicast");
    EXPECT_EQ(e->ldp_hello_holdtime, -1);
    EXPECT_EQ(e->ipv6_nd.ra_max_interval, 600);
    EXPECT_EQ(e->tcp.adjust_mss, -1);
    // Serves as a marker: a second create that initialised the element again would set it back.
    e->mpls_enable = 1;
    EXPECT_EQ(iface("loopback 3"), e);
    EXPECT_EQ(e->mpls_enable, 1);
    // A name that is no interface is refused before anything is inserted.
    EXPECT_EQ(ZEXconfig_ip_ifaces_create(&ipi()->ifaces, "no such interface", candidate(), &err), -1);
}

// Brings the list to its capacity and checks that the refused insert has no side effect: one log
// line, no element, no hole.
TEST_F(IpTest, AFullListRefusesTheNextInterfaceAndStaysPacked) {
    int n = 0;
    while (n < ZEXCONFIG_IP_IFACES_CNT && ipi()->ifaces.element[n]) ++n;
    // Fill the list with tunnels and bridges up to its 4000 slots.
    const struct {
        int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *);
        uint32_t count;
    } kinds[] = {{ZEXconfig_iface_softgre_to_desc, 1500}, {ZEXconfig_iface_gre_to_desc, 500}, {ZEXconfig_iface_vti_to_desc, 500},
                 {ZEXconfig_iface_ip4ip4_to_desc, 500}, {ZEXconfig_iface_l2tpv3_to_desc, 500}, {ZEXconfig_iface_bridge_to_desc, 500}};
    // `n` starts at the number of elements already there and grows with each create, so the
    // filling stops exactly at the capacity. The kinds offer 1500 + 5 * 500 = 4000 descriptors,
    // enough even for an empty list. Counting this way presumes that each descriptor is new to the
    // list, since a repeated one would raise `n` without taking a slot.
    for (const auto &k : kinds)
        for (uint32_t i = 0; i < k.count && n < ZEXCONFIG_IP_IFACES_CNT; ++i, ++n) {
            ZEXconfig_iface_desc_t d;
            ASSERT_EQ(k.to_desc(i, &d), 0) << i;
            ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi()->ifaces, &d), 0) << i;
        }
    ASSERT_EQ(n, ZEXCONFIG_IP_IFACES_CNT);
    // Drops whatever the filling logged, so that the comparison below sees the refused create
    // alone.
    ZEXlog_capture_clear();
    const ZEXconfig_iface_desc_t lo = desc("loopback 1");
    EXPECT_EQ(ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi()->ifaces, &lo), -1);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_ip_ifaces_create_iface_by_desc> ZEXobject_SORTED_LIST_insert_fast failed\n");
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &lo), -1);
    // An insert moves the elements behind its place before it stores the new one. If the refusal
    // came after such a move, a slot would now be empty.
    for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) ASSERT_NE(ipi()->ifaces.element[i], nullptr) << i;
}

// Goes through the three outcomes of a removal: done, refused with a reason because the interface
// is in use, and refused silently because there is no element.
TEST_F(IpTest, RemoveTakesTheElementOutAndKeepsTheListPacked) {
    ZEXconfig_ip_iface_t *e = iface("loopback 2");
    ASSERT_NE(e, nullptr);
    const ZEXconfig_iface_desc_t lo = desc("loopback 2");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &lo, &err), 0);
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(ipi(), &lo), -1);
    // Set at the first empty slot. Any element met afterwards means that the removal left a hole,
    // and walks that stop at the first empty slot would miss the rest.
    bool gap = false;
    for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        if (!ipi()->ifaces.element[i]) gap = true;
        else EXPECT_FALSE(gap) << "element after an empty slot";
    }
    // The cluster interface cannot lose its IP settings.
    iface("loopback 4");
    const ZEXconfig_iface_desc_t lo4 = desc("loopback 4");
    // The cluster setting holds a descriptor as raw bytes, so it is copied in as such. It is
    // written directly, without the attribute callbacks, because the removal check is what matters
    // here.
    memcpy(candidate()->cluster.cluster_interface, &lo4, sizeof lo4);
    EXPECT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &lo4, &err), -1);
    EXPECT_EQ(text(), "check ip interfaces: interface loopback 4 is used as `cluster-interface`");
    // A refused removal must leave the element in the list.
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(ipi(), &lo4), 0);
    // Takes the reference back, so that the last removal is refused for its own reason and not for
    // the cluster interface.
    memcpy(candidate()->cluster.cluster_interface, &ZEXconfig_iface_desc_none, sizeof lo4);
    // Removing again: no element, refused without a message.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &lo, &err), -1);
    EXPECT_EQ(text(), "");
}

// Each row pairs a parser with the function that gives the text back, so a word must survive the
// round trip and a change of its first letter to upper case must break it.
TEST_F(IpTest, EnumerationsParseExactTextsOnly) {
    struct Row {
        int (*parse)(const char *, uint32_t *);
        const char *(*text)(uint32_t);
        const char *word;
        uint32_t value;
    };
    const Row rows[] = {
        {ZEXconfig_ip_iface_relay_action_parse, ZEXconfig_ip_iface_relay_action_stringize, "drop", 3},
        {ZEXconfig_ip_iface_rip_mode_parse, ZEXconfig_ip_iface_rip_mode_stringize, "unicast", 3},
        {ZEXconfig_ip_iface_ips_mode_parse, ZEXconfig_ip_iface_ips_mode_stringize, "monitor", 2},
        {ZEXconfig_ip_interfaces_start_mode_parse, ZEXconfig_ip_interfaces_start_mode_stringize, "silent", 2},
        {ZEXconfig_ip_iface_ipv6_nd_router_preference_parse, ZEXconfig_ip_iface_ipv6_nd_router_preference_stringize, "high", 3},
    };
    for (const Row &r : rows) {
        // Starts with a value that no row expects, which proves that the parser writes its result.
        // On a refusal the parser writes 0, so a caller does not keep the old value.
        uint32_t v = 9;
        EXPECT_EQ(r.parse(r.word, &v), 0);
        EXPECT_EQ(v, r.value);
        EXPECT_STREQ(r.text(v), r.word);
        std::string upper = r.word;
        upper[0] = static_cast<char>(toupper(upper[0]));
        EXPECT_EQ(r.parse(upper.c_str(), &v), -1);
        EXPECT_EQ(v, 0u);
    }
    ZEXlog_capture_clear();
    // Zero is a value without text for both functions, but they differ in the log: the RIP mode
    // answers null silently, the relay action answers null and reports the value. The capture is
    // cleared first so that both can be told apart.
    EXPECT_EQ(ZEXconfig_ip_iface_rip_mode_stringize(0), nullptr);
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
    EXPECT_EQ(ZEXconfig_ip_iface_relay_action_stringize(0), nullptr);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_ip_iface_relay_action_stringize> action: '0'\n");
}

// In `units` bit n stands for unit n: "unit 1,3" gives 0x02 + 0x08 = 0x0A. The "unit 2" that
// follows "ospf-ipv4" in that row leaves the mask alone, and "unit all" gives 0x1F, bits 0 to 4.
// After "all" the mask stays 0 and the flag `all` is set instead.
TEST_F(IpTest, ListFilterTexts) {
    struct Row {
        const char *text;
        int rc;
        uint8_t units, all;
    };
    const Row rows[] = {
        {"", 0, 0, 0},
        {"unit 1,3 ospf-ipv4 unit 2", 0, 0x0A, 0},
        {"unit all", 0, 0x1F, 0},
        {"all unit 7", 0, 0, 1},
        {"unit", -1, 0, 0},
        {"unit x", -1, 0, 0},
        {"bogus", -1, 0, 0},
    };
    for (const Row &r : rows) {
        ZEXconfig_ip_ifaces_filter_t f;
        EXPECT_EQ(ZEXconfig_ip_ifaces_filter_init(&f, r.text), r.rc) << r.text;
        // The fields are compared for accepted texts only; a refused text promises nothing about
        // the filter.
        if (r.rc == 0) {
            EXPECT_EQ(f.units, r.units) << r.text;
            EXPECT_EQ(f.all, r.all) << r.text;
        }
    }
    ZEXconfig_ip_ifaces_filter_t f;
    ASSERT_EQ(ZEXconfig_ip_ifaces_filter_init(&f, "unit 2"), 0);
    // The result 1 means that the object is filtered out. With "unit 2" an interface of unit 1 is
    // dropped and one of unit 2 is kept.
    EXPECT_EQ(ZEXconfig_ip_ifaces_filter_is_filtered_object(&f, iface("gigabitethernet 1/0/1")), 1);
    EXPECT_EQ(ZEXconfig_ip_ifaces_filter_is_filtered_object(&f, iface("gigabitethernet 2/0/1")), 0);
}

// Two loopbacks with one address each, one with MPLS and one with LDP, are enough to tell the
// selectors apart: "mpls ldp" lists both, "mpls" with a suffix only the first.
TEST_F(IpTest, NamesListsAddressesAndMplsInterfaces) {
    ZEXconfig_ip_iface_t *a = iface("loopback 1"), *b = iface("loopback 2");
    ASSERT_GE(add(a, "10.1.0.1/24"), 0);
    ASSERT_GE(add(b, "10.2.0.1/24"), 0);
    a->mpls_enable = 1;
    b->ldp_enable = 1;
    // The callee allocates the buffer and the caller frees it. The text is taken by its reported
    // length, and the space that ends each entry belongs to the result, which is why the expected
    // strings end in one.
    auto names = [&](const char *sel) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(ZEXconfig_ip_ifaces_names_get(candidate(), &ipi()->ifaces, sel, &buf, &size, &len), 0) << sel;
        std::string out = buf ? std::string(buf, len) : "";
        free(buf);
        return out;
    };
    EXPECT_EQ(names("ipv4;loopback 2"), "10.1.0.1 ");
    EXPECT_EQ(names("ipv4 only_first"), "10.1.0.1 ");
    EXPECT_EQ(names("mpls ldp"), "loopback 1 ; loopback 2 ");
    EXPECT_EQ(names("mpls;loop"), "1 ");
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    // An unknown selector is refused; the buffer is still released, as free accepts a null
    // pointer.
    EXPECT_EQ(ZEXconfig_ip_ifaces_names_get(candidate(), &ipi()->ifaces, "nothing", &buf, &size, &len), -1);
    free(buf);
    // The MPLS/LDP refusal of the delete guards.
    const ZEXconfig_iface_desc_t lo1 = desc("loopback 1"), lo3 = desc("loopback 3");
    // Answers 1 when the interface is in use and builds the message from the caller's format and
    // arguments followed by the reason. Loopback 3 was never created in this test, and an
    // interface without an element counts as not in use.
    EXPECT_EQ(ZEXconfig_ip_iface_check_mpls_or_ldp_active(ipi(), &lo1, &err, "interface '%s'", "lo 1"), 1);
    EXPECT_EQ(text(), "interface 'lo 1' used in mpls");
    EXPECT_EQ(ZEXconfig_ip_iface_check_mpls_or_ldp_active(ipi(), &lo3, &err, "interface '%s'", "lo 3"), 0);
}

// The conversion must touch the numeric key fields and leave the address bytes, which are in
// network order already. It is also its own inverse: applied twice it gives back the original
// record.
TEST_F(IpTest, ByteOrderSwapsOnlyTheKeys) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    ASSERT_GE(add(e, "10.0.0.1/24"), 0);
    ZEXconfig_ip_iface_prefix_t *p = e->static_addrs.element[0];
    const ZEXconfig_ip_iface_prefix_t before = *p;
    const ZEXconfig_iface_desc_t d = e->desc;
    ZEXobject_ref_t *pref = ZEXconfig_ip_iface_prefix_reflection_init(), *iref = ZEXconfig_ip_iface_reflection_init();
    // The big-endian request must leave every byte of the record as it was.
    EXPECT_EQ(pref->byte_order(p, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(memcmp(p, &before, sizeof before), 0);
    pref->byte_order(p, 1234);
    // Numbers of four bytes are reversed: the length 24 is 0x00000018 and reads 0x18000000
    // afterwards.
    EXPECT_EQ(p->prefix.address.version, __builtin_bswap32(1u));
    EXPECT_EQ(p->prefix.prefix_len, __builtin_bswap32(24u));
    EXPECT_EQ(memcmp(&p->prefix.address.addr, &before.prefix.address.addr, sizeof p->prefix.address.addr), 0);
    EXPECT_EQ(p->unit, before.unit);
    // Swaps the address back before the interface record is converted, so that each conversion is
    // judged from an unchanged state.
    pref->byte_order(p, 1234);
    iref->byte_order(e, 1234);
    EXPECT_EQ(e->desc.vlan1, __builtin_bswap16(d.vlan1));
    iref->byte_order(e, 1234);
    EXPECT_EQ(memcmp(&e->desc, &d, sizeof d), 0);
}

// ---- static addresses and their validation ---------------------------------------------

TEST_F(IpTest, AddressRulesByClassAndInterfaceKind) {
    struct Row {
        const char *iface;
        const char *addr;
        const char *reason;  // null: accepted
    };
    const Row rows[] = {
        {"gigabitethernet 1/0/1", "10.0.0.0/24", ", subnet address can not be used as ip address on interface"},
        {"gigabitethernet 1/0/1", "10.0.0.255/24", ", broadcast address can not be used as ip address on interface"},
        {"gigabitethernet 1/0/1", "10.0.0.0/31", nullptr},
        {"gigabitethernet 1/0/2", "10.0.1.1/31", nullptr},
        {"gigabitethernet 1/0/1", "10.0.2.1/32", ", /32 subnet cannot be used as ip address of interface"},
        {"loopback 1", "10.0.3.1/32", nullptr},
        {"gigabitethernet 1/0/1", "127.0.0.1/8", ", loopback address cannot be used as ip address of interface"},
        {"gigabitethernet 1/0/1", "224.0.0.5/24", ", multicast address can not be used as ip address on interface"},
        {"gigabitethernet 1/0/1", "2001:db8::1/64", ", disabled IPv6"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.iface) + " " + r.addr);
        // Every row starts from a fresh root. Otherwise an address accepted earlier could overlap
        // the next one and bring in a different reason.
        zex::test::reset_root(candidate());
        ZEXconfig_ip_iface_t *e = iface(r.iface);
        ASSERT_NE(e, nullptr);
        const int idx = add(e, r.addr);
        if (!r.reason) {
            EXPECT_GE(idx, 0) << text();
            EXPECT_EQ(text(), "");
            continue;
        }
        EXPECT_EQ(idx, -1);
        // The head of the message depends on the family of the address, so it is taken from the
        // product function; the row supplies only the reason that follows.
        const std::string head = std::string(get_check_ip_str(&static_cast<const network_ip_prefix_t &>(prefix(r.addr)))) +
                                 "can not assign '" + r.addr + "' on interface '" + r.iface + "'";
        EXPECT_EQ(text(), head + r.reason);
        // The fresh root had no addresses on this interface, so after a refusal all slots must be
        // empty, not just the one that create would have chosen.
        for (int i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i)
            EXPECT_EQ(e->static_addrs.element[i], nullptr) << "a refused create left an element";
    }
}

// An address that breaks two rules at once is refused by the one asked
// first, in either mode: the reason is that rule's alone.
TEST_F(IpTest, AddressBreakingTwoRulesGetsTheFirstRulesReason) {
    using P = ZEXconfig_interfaces_port_t;
    // The hint about port modes is produced by the function that the check uses, so the expected
    // reason follows its wording and need not be repeated here.
    ZEXobject_error_description hint{};
    ZEXobject_error_description_clear(&hint);
    ASSERT_EQ(ZEXconfig_error_description_add_port_mode(&hint, 5), 0);
    const std::string port_mode_hint = hint.text;
    const auto none = [](P *, ZEXconfig_ip_iface_t *) {};
    const struct Row {
        const char *what;
        void (*set)(P *, ZEXconfig_ip_iface_t *);
        bool full;  // the interface holds the most addresses it takes
        const char *addr;
        uint8_t creation;
        std::string reason;
    } rows[] = {
        {"loopback address of length 32", none, false, "127.0.0.1/32", 1, ", loopback address cannot be used as ip address of interface"},
        {"length 128 with IPv6 disabled", none, false, "2001:db8::1/128", 1, ", /128 subnet cannot be used as ip address of interface"},
        {"subnet address on a switched port", [](P *p, ZEXconfig_ip_iface_t *) { p->port_mode = ZEXconfig_port_mode_switchport; }, false,
         "10.0.0.0/24", 1, ", subnet address can not be used as ip address on interface"},
        {"DHCP client on a switched port, checked",
         [](P *p, ZEXconfig_ip_iface_t *e) { p->port_mode = ZEXconfig_port_mode_switchport, e->dhcp_client.enable = 1; }, false,
         "10.0.0.1/24", 0, ", enabled DHCP client"},
        {"DHCP client on a switched port, created",
         [](P *p, ZEXconfig_ip_iface_t *e) { p->port_mode = ZEXconfig_port_mode_switchport, e->dhcp_client.enable = 1; }, false,
         "10.0.0.1/24", 1, port_mode_hint},
        {"switched port in a port-channel",
         [](P *p, ZEXconfig_ip_iface_t *) { p->port_mode = ZEXconfig_port_mode_switchport, p->channel_group = 2; }, false, "10.0.0.1/24",
         1, port_mode_hint},
        {"unnumbered port-channel member",
         [](P *p, ZEXconfig_ip_iface_t *e) { p->channel_group = 2, e->ipv4_unnumbered = desc("loopback 1"); }, false, "10.0.0.1/24", 1,
         ", interface used in the port-channel"},
        {"unnumbered port in a bridge group",
         [](P *p, ZEXconfig_ip_iface_t *e) { p->bridge_group = 3, e->ipv4_unnumbered = desc("loopback 1"); }, false, "10.0.0.1/24", 1,
         ", disable 'ip unnumbered' first"},
        {"ninth address in a bridge group", [](P *p, ZEXconfig_ip_iface_t *) { p->bridge_group = 3; }, true, "10.9.0.1/24", 1,
         ", interface is included in the bridge 3"},
        {"ninth address meeting another interface's subnet", none, true, "10.8.0.2/24", 1,
         ", maximum number of static addresses for interface has been reached.\n\tMaximum number of static address: 8"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        zex::test::reset_root(candidate());
        ASSERT_GE(add(iface("gigabitethernet 1/0/2"), "10.8.0.1/24"), 0) << text();
        ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
        ASSERT_NE(e, nullptr);
        for (int i = 0; r.full && i < 8; ++i) ASSERT_GE(add(e, ("10.1." + std::to_string(i) + ".1/24").c_str()), 0) << text();
        // The port settings live in a table of their own, indexed by the port number that the
        // descriptor yields; the IP element has only the IP side.
        P *port = candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&e->desc)];
        ASSERT_NE(port, nullptr);
        // Runs after the addresses are in place, since a bridge group or a switched port would
        // already have made `add` refuse them.
        r.set(port, e);
        const network_ip_prefix_t p = prefix(r.addr);
        const ZEXobject_units_set units = zex::ip::units_of_iface(e);
        ZEXobject_error_description_clear(&err);
        // Calls the shared check directly, because a create would fix the mode and the rows need
        // both.
        EXPECT_EQ(zex::ip::check_static_addr(e, &units, &p, 0, "", r.creation, &err), -1);
        EXPECT_EQ(text(), std::string(get_check_ip_str(&p)) + "can not assign '" + r.addr + "' on interface 'gigabitethernet 1/0/1'" + r.reason);
    }
}

// The address 2001:db8::1 with /48 collides with its own /64: the subnets differ but one contains
// the other, and the overlap rule holds within one interface too. A second address in exactly the
// same /64 is accepted.
TEST_F(IpTest, Ipv6AddressNeedsIpv6AndAHostLengthOnlyOnLoopbacks) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    e->ipv6_enable = 1;
    EXPECT_EQ(add(e, "2001:db8::1/128"), -1);
    EXPECT_NE(text().find(", /128 subnet cannot be used"), std::string::npos);
    EXPECT_GE(add(e, "2001:db8::1/64"), 0) << text();
    // The same address with another length on the same interface.
    EXPECT_EQ(add(e, "2001:db8::1/48"), -1);
    EXPECT_NE(text().find("is intersected"), std::string::npos) << text();
    EXPECT_GE(add(e, "2001:db8::2/64"), 0) << text();
}

// Two limits on the number of addresses: eight on an ordinary port and one on an E1 interface. The
// addresses refused here lie in subnets of their own, so the limit is the only rule they break.
TEST_F(IpTest, NinthAddressAndSecondE1AddressAreRefused) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/3");
    for (int i = 0; i < 8; ++i) ASSERT_GE(add(e, ("10.3." + std::to_string(i) + ".1/24").c_str()), 0) << text();
    EXPECT_EQ(add(e, "10.3.9.1/24"), -1);
    EXPECT_EQ(text(), "check 'ip address': can not assign '10.3.9.1/24' on interface 'gigabitethernet 1/0/3'"
                      ", maximum number of static addresses for interface has been reached.\n"
                      "\tMaximum number of static address: 8");
    ZEXconfig_ip_iface_t *e1 = iface("e1 1/0");
    ASSERT_GE(add(e1, "10.4.0.1/30"), 0) << text();
    EXPECT_EQ(add(e1, "10.4.1.1/30"), -1);
    EXPECT_NE(text().find(".\n\tOnly one ip address can be assigned to e1 interface"), std::string::npos) << text();
}

TEST_F(IpTest, OverlappingSubnetsInOneVrfAreRefused) {
    ASSERT_GE(add(iface("gigabitethernet 1/0/1"), "10.0.0.1/24"), 0) << text();
    EXPECT_EQ(add(iface("gigabitethernet 1/0/2"), "10.0.0.2/16"), -1);
    EXPECT_EQ(text(), "check 'ip address': can not assign '10.0.0.2/16' on interface 'gigabitethernet 1/0/2'"
                      ", subnet 10.0.0.0/16 is intersected\n\twith subnet 10.0.0.0/24 on interface gigabitethernet 1/0/1");
    // Two addresses of one subnet on the same interface are fine.
    EXPECT_GE(add(iface("gigabitethernet 1/0/1"), "10.0.0.2/24"), 0) << text();
}

// An accepted address turns the DHCP client off as a side effect of the create. The order inside
// the create matters: were the client switched off before the address is checked, a refused
// address would leave the interface with neither.
TEST_F(IpTest, CreateSwitchesTheClientOffOnlyWhenTheAddressIsAccepted) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    e->dhcp_client.enable = 1;
    EXPECT_EQ(add(e, "10.0.0.0/24"), -1);
    EXPECT_EQ(e->dhcp_client.enable, 1) << "a refused address took the interface from its DHCP client";
    EXPECT_GE(add(e, "10.0.0.1/24"), 0);
    EXPECT_EQ(e->dhcp_client.enable, 0);
    // Check mode refuses an address beside an enabled client.
    e->dhcp_client.enable = 1;
    // Here the client is switched on by a direct write after the address exists, a state that the
    // create prevents. The check mode changes nothing and therefore has to refuse it.
    EXPECT_EQ(ZEXconfig_check_ip_iface_prefixes(cfgs(), &e->static_addrs, &err), -1);
    EXPECT_NE(text().find(", enabled DHCP client"), std::string::npos) << text();
}

// A new address is secondary until told otherwise, which is why many tests clear the flag by hand
// before they run the list check. That check wants a primary address on an interface that has
// addresses, while the attribute check allows one primary at a time.
TEST_F(IpTest, SecondaryAddressesAndThePrimaryRule) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    const int a = add(e, "10.1.0.1/24"), b = add(e, "10.2.0.1/24");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(e->static_addrs.element[a]->secondary, 1);
    // Only secondary addresses: the list check wants a primary one.
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check interface loopback 1: primary address is not assigned on interface");
    const uint8_t off = 0;
    ZEXobject_error_description_clear(&err);
    // Only asks whether the flag may be cleared and does not clear it; the assignment on the next
    // line does what the framework would do after a successful check.
    ASSERT_EQ(ZEXconfig_check_ip_iface_prefix_secondary(candidate(), e->static_addrs.element[a], &off, 1, &err), 0) << text();
    e->static_addrs.element[a]->secondary = 0;
    EXPECT_EQ(ZEXconfig_check_ip_iface_prefix_secondary(candidate(), e->static_addrs.element[b], &off, 1, &err), -1);
    EXPECT_EQ(text(), "check 'ip address': can't set 10.2.0.1/24 as primary address, address 10.1.0.1/24 already assigned as primary");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
}

// The version code is 1 for IPv4 and 2 for IPv6. A reset for one of them leaves the addresses of
// the other, and an unknown code such as 9 is refused.
TEST_F(IpTest, ResetByVersionDropsOnlyThatFamily) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    e->ipv6_enable = 1;
    ASSERT_GE(add(e, "10.0.0.1/24"), 0);
    ASSERT_GE(add(e, "2001:db8::1/64"), 0);
    ASSERT_EQ(ZEXconfig_ip_iface_prefixes_default_by_version(candidate(), &e->static_addrs, 1, &err), 0);
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 1), 0);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 2), 1);
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_default_by_version(candidate(), &e->static_addrs, 9, &err), -1);
}

// A create runs only the four address tests: a server of either family is
// taken, as a stored file may hold one.
TEST_F(IpTest, HelperAddressesPassTheAddressTestsAndAreAtMostSix) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    // The list functions take the list as an untyped pointer, as the framework passes it.
    void *l = &e->helper_addrs;
    struct Row {
        const char *addr;
        const char *reason;
    };
    const Row rows[] = {
        {"239.1.1.1", "multicast address can not be used\n"},
        {"255.255.255.255", "broadcast address can not be used\n"},
        {"ff02::1:2", "multicast address can not be used\n"},
        {"not-an-address", "wrong address format: 'not-an-address'"},
    };
    for (const Row &r : rows) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_ip_iface_helper_addresses_create(l, r.addr, candidate(), &err), -1) << r.addr;
        EXPECT_EQ(text(), r.reason);
    }
    for (int i = 0; i < 6; ++i) {
        ZEXobject_error_description_clear(&err);
        const std::string a = i == 0 ? "2001:db8::5" : "192.0.2." + std::to_string(i + 1);
        ASSERT_EQ(ZEXconfig_ip_iface_helper_addresses_create(l, a.c_str(), candidate(), &err), i) << text();
        ZEXconfig_ip_iface_helper_addresses_rec_t *h = &e->helper_addrs;
        // Create reserves the slot but does not store the address, so the test does it in place of
        // the name callback. The search on the next line compares stored addresses and would miss
        // the entry otherwise.
        ASSERT_EQ(network_ip_parse_address(a.c_str(), &h->element[i].address), 0);
        EXPECT_EQ(ZEXconfig_ip_iface_helper_addresses_search(l, a.c_str(), candidate(), &err), i);
    }
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_ip_iface_helper_addresses_create(l, "192.0.2.9", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of helper addresses: 6, delete some first");
    // Relaying needs an IPv4 address on the interface.
    ZEXobject_error_description_clear(&err);
    // The helper addresses are valid one by one; only the check of the whole list sees that the
    // interface has no IPv4 address to relay from.
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check 'dhcp-relay': interface gigabitethernet 1/0/1 has no IPv4 addresses");
    const int a = add(e, "10.0.0.1/24");
    ASSERT_GE(a, 0);
    // Without this the list check would refuse the interface for its missing primary address, and
    // the relay rule could not be seen to pass.
    e->static_addrs.element[a]->secondary = 0;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
}

// The conditions of a DHCPv6 relay are met one after another, and each refusal shows the next one
// still missing. Some belong to the create of an entry, others need both interfaces and wait for
// the list check.
TEST_F(IpTest, Dhcp6RelayNeedsIpv6AndDistinctInterfaces) {
    ZEXconfig_ip_iface_t *in = iface("gigabitethernet 1/0/1");
    iface("gigabitethernet 1/0/2");
    void *l = &in->dhcp6_relay;
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(l, "gigabitethernet 1/0/2", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'dhcp-relay' : IPv6 disabled on interface 'gigabitethernet 1/0/1'");
    in->ipv6_enable = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(l, "gigabitethernet 1/0/1", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'dhcp-relay': can't use the same interface 'gi 1/0/1' as the inbound and outbound");
    ZEXobject_error_description_clear(&err);
    const int idx = ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(l, "gigabitethernet 1/0/2", candidate(), &err);
    ASSERT_EQ(idx, 0) << text();
    // Stores the destination by hand, because create only reserves the entry.
    in->dhcp6_relay.element[0].desc = desc("gigabitethernet 1/0/2");
    // The destination has no IPv6: the list check refuses before addresses are looked at.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_NE(text().find("has no IPv6 addresses"), std::string::npos) << text();
    in->ipv6_enable = 1;
    // With an address on the inbound interface the list check gets past the earlier refusal and
    // arrives at the outbound interface, on which IPv6 is still off.
    ASSERT_GE(add(in, "2001:db8::1/64"), 0) << text();
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/1 'dhcp-relay': IPv6 disabled on interface 'gigabitethernet 1/0/2'");
}

// The last argument selects the family, 1 for IPv4 and 2 for IPv6, and each family looks at its
// own reference. The references are written directly into the element, so only the later check
// judges them: the lender must exist, be another interface and have an address.
TEST_F(IpTest, UnnumberedInterfacesBorrowFromAnotherInterface) {
    ZEXconfig_ip_iface_t *lo = iface("loopback 1"), *e = iface("gigabitethernet 1/0/1");
    e->ipv4_unnumbered = desc("loopback 1");
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), -1);
    EXPECT_EQ(text(), "check interface 'gigabitethernet 1/0/1': can not configure 'ip unnumbered', the interface 'loopback 1' does not have IP addresses");
    ASSERT_GE(add(lo, "10.1.0.1/32"), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), 0) << text();
    // IPv6 is not affected by the IPv4 borrowing, until it is set too.
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 2), 0);
    e->ipv6_unnumbered = desc("loopback 1");
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 2), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/1: can not configure 'ipv6 unnumbered', IPv6 is disabled");
    // The empty descriptor means that nothing is borrowed; it ends the IPv6 case before the IPv4
    // reference is varied.
    e->ipv6_unnumbered = ZEXconfig_iface_desc_none;
    e->ipv4_unnumbered = desc("gigabitethernet 1/0/1");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), -1);
    EXPECT_EQ(text(), "check interface 'gigabitethernet 1/0/1': can not configure 'ip unnumbered', the interface refers to itself");
    e->ipv4_unnumbered = desc("loopback 9");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), -1);
    EXPECT_EQ(text(), "check interface 'gigabitethernet 1/0/1': can not configure 'ip unnumbered', the interface 'loopback 9' does not exist");
    // An own address of that version stands in the way.
    e->ipv4_unnumbered = ZEXconfig_iface_desc_none;
    // The reference is taken away before the address is added and set again afterwards, because an
    // unnumbered interface does not accept a static address. The result is an interface with both,
    // which the check must refuse.
    ASSERT_GE(add(e, "10.2.0.1/24"), 0);
    e->ipv4_unnumbered = desc("loopback 1");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), -1);
    EXPECT_EQ(text(), "check interface 'gigabitethernet 1/0/1': can not configure 'ip unnumbered', first delete ip addresses");
}

// Addresses in the blocks of the common part and of cluster units, with
// clustering off and with units 1 and 2 in the cluster.
class UnitBlockTest : public IpTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter decides whether units 1 and 2 are in the cluster. The expectations of the
    // tests are the same for both values: the block rules for addresses do not depend on
    // clustering.
    void SetUp() override {
        IpTest::SetUp();
        if (GetParam()) zex::test::cluster_units(candidate(), {1, 2});
    }
    // Empties the unit list for both parameter values, so that no cluster setup outlasts the test.
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }
};

// The rows build on each other: each one meets the addresses that the earlier rows left on the
// same loopback, so their order is part of the test.
TEST_P(UnitBlockTest, AnAddressStandsInTheCommonPartOrInUnitBlocks) {
    struct Row {
        const char *name;
        bool accepted;
        uint32_t units;  // units attached to a refusal
    };
    const Row rows[] = {
        {"u1 10.0.0.1/24", true, 0},
        {"u2 10.0.0.1/24", true, 0},        // the same prefix in another unit's block
        {"10.0.0.1/24", false, 0x07},       // the common part while units hold it
        {"10.1.0.1/24", true, 0},
        {"u1 10.1.0.1/24", false, 0x03},    // a unit block while the common part holds it
        {"u1 10.0.0.1/24", true, 0},        // found by search: nothing new
    };
    ZEXconfig_ip_iface_t *lo = iface("loopback 1");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Searches first, as a load does, so that a name already present does not reach the
        // create. The last row ends here.
        if (ZEXconfig_ip_iface_prefixes_search(&lo->static_addrs, r.name, candidate(), &err) >= 0) continue;
        const int idx = add(lo, r.name);
        EXPECT_EQ(idx >= 0, r.accepted) << text();
        if (!r.accepted) {
            EXPECT_NE(text().find(", is already assigned"), std::string::npos) << text();
            EXPECT_EQ(err.units, r.units);
        }
    }
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, lo, 3), 3);
    // Unit 1's own block lies at slots 8 to 15.
    ASSERT_NE(lo->static_addrs.element[8], nullptr);
    EXPECT_EQ(lo->static_addrs.element[8]->unit, 1);
    EXPECT_STREQ(ZEXconfig_ip_iface_prefix_name_get(lo->static_addrs.element[8]), "u1 10.0.0.1/24");
}

// A port belongs to one unit already, so its addresses need no blocks per unit: they stand in
// slots 0 to 7, and these slots are answered for its own unit only. The common part (0) and unit 2
// have no range on this interface.
TEST_P(UnitBlockTest, AUnitBoundInterfaceKeepsItsAddressesInTheFirstBlock) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/5");
    ASSERT_GE(add(e, "10.5.0.1/24"), 0) << text();
    // Starts both limits outside the expected range, so an answer of 0 and 7 must have been
    // written by the call.
    uint32_t first = 9, last = 9;
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_elements_range_get(&e->static_addrs, 1, &first, &last), 1);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 7u);
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_elements_range_get(&e->static_addrs, 0, &first, &last), 0);
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_elements_range_get(&e->static_addrs, 2, &first, &last), 0);
    // Both sets contain the common part; they differ in the unit, 0x02 for unit 1 and 0x04 for
    // unit 2. The address of this port counts for unit 1, and the query for unit 2 names 0x04 as
    // the part that failed.
    const ZEXobject_units_set u1 = 0x03, u2 = 0x05;
    const network_ip_address_t a = network_ip_prefix_get_address(&e->static_addrs.element[0]->prefix)[0];
    EXPECT_EQ(ZEXconfig_static_addrs_addr_exist(&u1, e, &a, nullptr), 1);
    ZEXobject_units_set out = 0;
    EXPECT_EQ(ZEXconfig_static_addrs_addr_assigned(&u2, &ipi()->vrrps, e, &a, &out), 0);
    EXPECT_EQ(out, 0x04);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check interface gigabitethernet 1/0/5: primary address is not assigned on interface");
    EXPECT_EQ(err.units, 0u) << "a unit-bound interface attaches no units";
}

// Runs each test of the fixture twice, with clustering off and on.
INSTANTIATE_TEST_SUITE_P(Clustering, UnitBlockTest, ::testing::Bool());

// Works through the attribute setter, so the check callback runs before the value is stored. As
// long as an IPv6 address exists both ways of turning IPv6 off are refused, and the stored flag
// stays 1.
TEST_F(IpTest, Ipv6StaysOnWhileIpv6AddressesNeedIt) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), e, "ipv6-enable", "true", &err, nullptr), 0) << text();
    ASSERT_GE(add(e, "2001:db8::1/64"), 0) << text();
    const std::string refusal = "check IP interface loopback 1: can't disable IPv6. On interface exists IPv6 addresses";
    // A null value resets the attribute to its default, which is off, and must not slip past the
    // check. The cast gives both list elements the type const char *, without which the loop would
    // not compile.
    for (const char *value : {"false", static_cast<const char *>(nullptr)}) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), e, "ipv6-enable", value, &err, nullptr), -1);
        EXPECT_EQ(text(), refusal);
        EXPECT_EQ(e->ipv6_enable, 1);
    }
    ASSERT_EQ(ZEXconfig_ip_iface_prefixes_default_by_version(candidate(), &e->static_addrs, 2, &err), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), e, "ipv6-enable", "false", &err, nullptr), 0) << text();
    EXPECT_EQ(e->ipv6_enable, 0);
}

// Monitor mode excludes addresses and the mDNS reflector, each with its own reason. Inline mode is
// accepted on the interface with the address, so the refusal belongs to the mode and not to the
// attribute.
TEST_F(IpTest, IpsMonitorModeNeedsABareInterface) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    ASSERT_GE(add(e, "10.1.0.1/24"), 0);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), e, "ips-mode", "monitor", &err, nullptr), -1);
    EXPECT_EQ(text(), "check IP interface lo 1: 'service-ips monitor' can't be configured, first delete IP address(s)");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), e, "ips-mode", "inline", &err, nullptr), 0) << text();
    ZEXconfig_ip_iface_t *b = iface("loopback 2");
    b->mdns_reflector = 1;
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), b, "ips-mode", "monitor", &err, nullptr), -1);
    EXPECT_EQ(text(), "check IP interface lo 2: 'service-ips monitor' and 'ip mdns-reflector' can't be configured at the same time");
}

// A monitoring port or port-channel carries none of the listed settings; the
// first one set names the refusal.
TEST_F(IpTest, IpsMonitorModeRefusesPortSettings) {
    using P = ZEXconfig_interfaces_port_t;
    using T = ZEXconfig_interfaces_trunk_t;
    // A port and a port-channel keep these settings in records of different types, hence two
    // setters per row. Lambdas without captures convert to the plain function pointers stored
    // here.
    const struct {
        void (*set_port)(P *);
        void (*set_trunk)(T *);  // null: a row of ports only
        const char *what;
    } rows[] = {
        {[](P *p) { strcpy(p->security_zone, "z"); }, [](T *t) { strcpy(t->security_zone, "z"); }, "'security zone'"},
        {[](P *p) { strcpy(p->vrf, "v"); }, [](T *t) { strcpy(t->vrf, "v"); }, "'ip vrf'"},
        {[](P *p) { p->netflow_enable = 1; }, [](T *t) { t->netflow_enable = 1; }, "'ip netflow export'"},
        {[](P *p) { p->sflow_enable = 1; }, [](T *t) { t->sflow_enable = 1; }, "'ip sflow export'"},
        {[](P *p) { p->bridge_group = 3; }, [](T *t) { t->bridge_group = 3; }, "'bridge-group'"},
        {[](P *p) { p->channel_group = 2; }, nullptr, "'channel-group'"},
        {[](P *p) { p->port_mode = ZEXconfig_port_mode_hybrid; }, [](T *t) { t->port_mode = ZEXconfig_port_mode_hybrid; }, "'mode'"},
        {[](P *p) { p->switchport.mode = 2; }, [](T *t) { t->switchport.mode = 2; }, "'switchport'"},
        {[](P *p) { p->port_security.mode = 1; }, nullptr, "'port-security mode'"},
        {[](P *p) { p->internal_usage_vlan = 100; }, [](T *t) { t->internal_usage_vlan = 100; }, "'port-security mode'"},
    };
    const int ti = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, "port-channel 1", candidate(), &err);
    ASSERT_GE(ti, 0) << text();
    ZEXconfig_ip_iface_t *pe = iface("gigabitethernet 1/0/1"), *te = iface("port-channel 1");
    P *port = candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&pe->desc)];
    T *trunk = candidate()->interfaces.trunks.trunks[ti];
    // Copies of both records before any setting is made. Each row is applied to a restored record,
    // so exactly one setting stands when the mode is requested and the message can name only that
    // one.
    const P bare_port = *port;
    const T bare_trunk = *trunk;
    const auto monitor = [&](ZEXconfig_ip_iface_t *e) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), e, "ips-mode", "monitor", &err, nullptr);
    };
    // The untouched records must accept the mode; otherwise the refusals below could come from
    // something other than the setting of the row.
    ASSERT_EQ(monitor(pe), 0) << text();
    ASSERT_EQ(monitor(te), 0) << text();
    for (const auto &row : rows) {
        *port = bare_port;
        row.set_port(port);
        EXPECT_EQ(monitor(pe), -1) << row.what;
        EXPECT_EQ(text(), std::string("check IP interface gi 1/0/1: 'service-ips monitor' can't be configured. ") + row.what +
                              " configured on interface");
        *trunk = bare_trunk;
        // Rows without a port-channel setter end here; the port-channel record has been restored
        // already.
        if (!row.set_trunk) continue;
        row.set_trunk(trunk);
        EXPECT_EQ(monitor(te), -1) << row.what;
        EXPECT_EQ(text(), std::string("check IP interface po 1: 'service-ips monitor' can't be configured. ") + row.what +
                              " configured on interface");
    }
    *port = bare_port;
    *trunk = bare_trunk;
    // With the original settings back, the port accepts the mode again.
    EXPECT_EQ(monitor(pe), 0) << text();
}

// The rows act on one responder in turn, and what an accepted row sets stays set. Ports run from 1
// to 65535, with 0 and 65536 as the refused neighbours. The voral responder needs an address, or
// IPv6 for its IPv6 variant, while the cisco one is enabled on an interface without any; the limit
// test further down counts on that.
TEST_F(IpTest, SlaResponderPortsAndAddresses) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    struct Row {
        const char *key, *value;
        const char *reason;
    };
    const Row rows[] = {
        {"voral-port", "1", nullptr},
        {"voral-port", "65535", nullptr},
        {"cisco-port", "0", "check IP SLA responder: port is invalid"},
        {"voral-ipv6-port", "65536", "check IP SLA responder: port is invalid"},
        {"voral-enable", "true", "Cannot enable Voral IP-SLA responder on interface 'lo 1': no configured IP address(es)"},
        {"voral-ipv6-enable", "true", "Can not enable voral IPv6 SLA on interface 'lo 1': IPv6 is disabled"},
        {"cisco-enable", "true", nullptr},
    };
    for (const Row &r : rows) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &e->sla_responder, r.key, r.value, &err, nullptr), r.reason ? -1 : 0)
            << r.key << " " << r.value << ": " << text();
        if (r.reason) {
            EXPECT_EQ(text(), r.reason);
        }
    }
    ASSERT_GE(add(e, "10.1.0.1/24"), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &e->sla_responder, "voral-enable", "true", &err, nullptr), 0) << text();
    // At most 16 interfaces run the cisco-compatible responder.
    for (int i = 2; i <= 17; ++i) iface(zex::test::cat("loopback ", i).c_str())->sla_responder.cisco_enable = i <= 16;
    ZEXconfig_ip_iface_t *last = iface("loopback 17");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &last->sla_responder, "cisco-enable", "true", &err, nullptr), -1);
    EXPECT_EQ(text(), "Can not enable cisco IP SLA on interface 'lo 17': count exceeded (16)");
}

// The ARP and the ND table share one type and differ in the functions applied to them. A key is
// "VRF address"; the rows show that each table takes its own family and refuses loopback
// addresses, and that a key of one word fails without a message.
TEST_F(IpTest, StaticArpAndNdEntries) {
    auto arps = std::make_unique<ZEXconfig_static_neighbors_t>(), nds = std::make_unique<ZEXconfig_static_neighbors_t>();
    ZEXconfig_init_static_arps(arps.get(), nullptr);
    ZEXconfig_init_static_nds(nds.get(), nullptr);
    static_neighbor_id id;
    ZEXconfig_init_static_neighbor_id(&id, 1);
    ASSERT_EQ(ZEXconfig_static_arp_id_parse("1 10.0.0.1", &id), 0);
    char key[79];
    ASSERT_EQ(ZEXconfig_static_arp_id_stringize(&id, key, sizeof key), 0);
    EXPECT_STREQ(key, "1 10.0.0.1");
    struct Row {
        bool nd;
        const char *key;
        int rc;
        const char *reason;
    };
    const Row rows[] = {
        {false, "1 10.0.0.1", 0, ""},
        {false, "1 127.0.0.1", -1, "ARP entry is not valid:\tip loopback unsupported"},
        {false, "1 2001:db8::1", -1, "ARP entry is not valid:\tIPv4 address expected"},
        {true, "1 10.0.0.2", -1, "ND entry is not valid:\tIPv6 address expected"},
        {true, "1 ::1", -1, "ND entry is not valid:\tip loopback unsupported"},
        {true, "1 2001:db8::1", 0, ""},
        {false, "onlyoneword", -1, ""},
    };
    for (const Row &r : rows) {
        ZEXobject_error_description_clear(&err);
        // Both create functions have the same signature, so the row selects the function and the
        // matching table together.
        auto create = r.nd ? ZEXconfig_static_nds_create : ZEXconfig_static_arps_create;
        ZEXconfig_static_neighbors_t *l = r.nd ? nds.get() : arps.get();
        const int idx = create(l, r.key, candidate(), &err);
        EXPECT_EQ(idx >= 0 ? 0 : -1, r.rc) << r.key;
        if (idx >= 0) {
            // Stores the key that create has checked but not written. The version code must fit
            // the table, 1 for ARP and 2 for ND, since the parse of the address depends on it.
            ZEXconfig_init_static_neighbor_id(&l->element[idx].id, r.nd ? 2 : 1);
            ASSERT_EQ(ZEXconfig_static_neighbor_id_parse(r.key, &l->element[idx].id, r.nd ? 2 : 1), 0);
        }
        EXPECT_EQ(text(), r.reason) << r.key;
    }
    for (int i = 1; i < 128; ++i) {
        ZEXobject_error_description_clear(&err);
        const std::string key = "1 10.1.0." + std::to_string(i);
        const int idx = ZEXconfig_static_arps_create(arps.get(), key.c_str(), candidate(), &err);
        ASSERT_GE(idx, 0) << i;
        ASSERT_EQ(ZEXconfig_static_arp_id_parse(key.c_str(), &arps->element[idx].id), 0);
    }
    EXPECT_EQ(ZEXconfig_static_arps_create(arps.get(), "1 10.2.0.1", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of ARP entries: 128, delete some first");
    const struct {
        const char *mac, *reason;
    } macs[] = {{"ff:ff:ff:ff:ff:ff", "mac address is broadcast"}, {"01:00:5e:00:00:01", "mac address is multicast"}, {"00:11:22:33:44:55", ""}};
    for (const auto &m : macs) {
        network_mac_address_t v;
        ASSERT_EQ(network_mac_address_parse(m.mac, &v), 0);
        ZEXobject_error_description_clear(&err);
        // An empty reason in the row stands for an accepted address. Broadcast is told apart from
        // multicast although its group bit is set as well, so it has to be asked first.
        EXPECT_EQ(ZEXconfig_check_static_arp_mac_address(candidate(), &arps->element[0], &v, 7, &err), *m.reason ? -1 : 0);
        EXPECT_EQ(text(), m.reason);
    }
    // Only slot 0 gets an interface, so the search by descriptor must answer 0.
    arps->element[0].iface = desc("loopback 1");
    EXPECT_EQ(ZEXconfig_static_arp_search_by_desc(arps.get(), &arps->element[0].iface), 0);
    EXPECT_EQ(ZEXconfig_static_arps_search(arps.get(), "1 10.1.0.7", candidate(), &err), 7);
    EXPECT_EQ(ZEXconfig_check_static_arps(cfgs(), arps.get(), &err), 0) << text();
}

// The twin families share one implementation that takes the IP version code:
// the descriptors hand the framework the exported per-family functions, an
// unknown code fails at once, names go through one buffer, and each family's
// key functions forward its own code.
TEST_F(IpTest, StaticNeighborFamiliesShareOneImplementation) {
    const ZEXobject_ref_t *arps_ref = ZEXconfig_static_arps_reflection_init(), *nds_ref = ZEXconfig_static_nds_reflection_init();
    // Compares function addresses: the descriptors have to hand out the exported functions
    // themselves and not equivalents. The element descriptors are tried at several indices, among
    // them the last slot, 127.
    EXPECT_EQ(arps_ref->names_get, &ZEXconfig_static_arps_names_get);
    EXPECT_EQ(nds_ref->names_get, &ZEXconfig_static_nds_names_get);
    EXPECT_EQ(ZEXobject_reflection_obj_get(arps_ref, 0)->name_get, &ZEXconfig_static_arp_name_get);
    EXPECT_EQ(ZEXobject_reflection_obj_get(arps_ref, 127)->name_set, &ZEXconfig_static_arp_name_set);
    EXPECT_EQ(ZEXobject_reflection_obj_get(nds_ref, 0)->name_get, &ZEXconfig_static_nd_name_get);
    EXPECT_EQ(ZEXobject_reflection_obj_get(nds_ref, 5)->name_set, &ZEXconfig_static_nd_name_set);

    auto arps = std::make_unique<ZEXconfig_static_neighbors_t>(), nds = std::make_unique<ZEXconfig_static_neighbors_t>();
    ZEXconfig_init_static_arps(arps.get(), nullptr);
    ZEXconfig_init_static_nds(nds.get(), nullptr);
    ZEXconfig_static_neighbor_t &a = arps->element[0], &n = nds->element[0];
    // An empty name changes nothing, a name that is no key is refused and
    // leaves the key, a key is stored.
    ASSERT_EQ(ZEXconfig_static_arp_name_set(&a, "1 10.0.0.5"), 0);
    EXPECT_EQ(ZEXconfig_static_arp_name_set(&a, ""), 0);
    EXPECT_EQ(ZEXconfig_static_arp_name_set(&a, "oneword"), -1);
    EXPECT_EQ(ZEXconfig_static_arp_name_set(&a, "1 not-an-address"), -1);
    EXPECT_STREQ(ZEXconfig_static_arp_name_get(&a), "1 10.0.0.5");
    ASSERT_EQ(ZEXconfig_static_nd_name_set(&n, "1 2001:db8::5"), 0);
    const char *nd_name = ZEXconfig_static_nd_name_get(&n);
    // The text has to be read before the next name is requested: both families write into the same
    // buffer, so the ARP call below replaces what `nd_name` points to. The equal pointers prove
    // it.
    EXPECT_STREQ(nd_name, "1 2001:db8::5");
    EXPECT_EQ(ZEXconfig_static_arp_name_get(&a), nd_name);  // one buffer for both families
    EXPECT_EQ(ZEXconfig_static_arp_name_get(nullptr), nullptr);

    // The shared list callbacks with each family's code find the family's
    // entries; any other code fails at once.
    a.hdr.obj_flags |= ZEXobject_flag_active;
    // No create has run on these tables, so slot 0 is marked as in use by hand. The searches then
    // find it, and the allocation for a new key passes over it and answers slot 1.
    n.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_static_neighbors_search_static_neighbor(arps.get(), "1 10.0.0.5", candidate(), 1), 0);
    EXPECT_EQ(ZEXconfig_static_neighbors_search_static_neighbor(nds.get(), "1 2001:db8::5", candidate(), 2), 0);
    EXPECT_EQ(ZEXconfig_static_neighbors_search_static_neighbor(arps.get(), "1 10.0.0.6", candidate(), 1), -1);
    EXPECT_EQ(ZEXconfig_static_neighbors_alloc_static_neighbor(arps.get(), "1 10.0.0.6", candidate(), 1), 1);
    EXPECT_EQ(ZEXconfig_static_neighbors_alloc_static_neighbor(arps.get(), "oneword", candidate(), 1), -1);
    // The valid codes are 1 and 2; the values tried lie directly below and above them and at the
    // far end of the range.
    for (uint32_t bad : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bad);
        ZEXobject_error_description_clear(&err);
        const uint8_t mac[7] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0};
        EXPECT_EQ(ZEXconfig_static_neighbors_search_static_neighbor(arps.get(), "1 10.0.0.5", candidate(), bad), -1);
        EXPECT_EQ(ZEXconfig_static_neighbors_alloc_static_neighbor(arps.get(), "1 10.0.0.6", candidate(), bad), -1);
        EXPECT_EQ(ZEXconfig_static_neighbors_create_static_neighbor(arps.get(), "1 10.0.0.6", candidate(), &err, bad), -1);
        EXPECT_EQ(ZEXconfig_static_neighbor_name_get(&a, bad), nullptr);
        EXPECT_EQ(ZEXconfig_static_neighbor_name_set(&a, "1 10.0.0.9", bad), -1);
        EXPECT_EQ(ZEXconfig_check_static_neighbor_mac_address(candidate(), &a, mac, 7, &err, bad), -1);
        EXPECT_EQ(ZEXconfig_check_static_neighbor_iface(candidate(), &a, &a.iface, sizeof a.iface, &err, bad), -1);
        // An unknown code fails without a reason in the error description.
        EXPECT_EQ(text(), "");
    }
    // None of the failed calls may have changed anything: the key of slot 0 is as before and slot
    // 1 is still not in use. The latter also shows that the allocation answers a slot without
    // taking it.
    EXPECT_STREQ(ZEXconfig_static_arp_name_get(&a), "1 10.0.0.5");
    EXPECT_FALSE(arps->element[1].hdr.obj_flags & ZEXobject_flag_active);

    // Key validity per family: the reasons of the shared check.
    struct Key {
        bool nd;
        const char *text;
        int rc;
        const char *reason;
    };
    const Key keys[] = {
        {false, "1 10.0.0.1", 0, ""},
        {false, "1 127.0.0.1", -1, "ip loopback unsupported"},
        {false, "red 10.0.0.1", -1, "VRF 'red' does not exist"},
        {true, "1 2001:db8::1", 0, ""},
        {true, "1 ff02::1", -1, "multicast ip address unsupported"},
    };
    for (const Key &k : keys) {
        SCOPED_TRACE(k.text);
        static_neighbor_id id;
        (k.nd ? ZEXconfig_init_static_nd_id : ZEXconfig_init_static_arp_id)(&id);
        ASSERT_EQ((k.nd ? ZEXconfig_static_nd_id_parse : ZEXconfig_static_arp_id_parse)(k.text, &id), 0);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ((k.nd ? ZEXconfig_static_nd_id_is_valid : ZEXconfig_static_arp_id_is_valid)(candidate(), &id, &err), k.rc);
        EXPECT_EQ(text(), k.reason);
    }
    // The entry validation of one element, per family: its header names the
    // family and the entry, the reason of the interface check follows.
    a.iface = desc("gigabitethernet 1/0/24");
    n.iface = a.iface;
    // Writes the VRF name straight into the keys, since the entry check is to find an interface
    // that is not in the VRF of its entry.
    snprintf(a.id.vrf, sizeof a.id.vrf, "red");
    snprintf(n.id.vrf, sizeof n.id.vrf, "red");
    const struct {
        int (*check)(ZEXconfigs *, ZEXconfig_static_neighbor_t *, ZEXobject_error_description *);
        ZEXconfig_static_neighbor_t *entry;
        const char *text;
    } entries[] = {
        {ZEXconfig_check_static_arp, &a,
         "check ARP entry 'red 10.0.0.5':\n\tcheck 'iface': interface gi 1/0/24 does not exist in VRF 'red'"},
        {ZEXconfig_check_static_nd, &n,
         "check ND entry 'red 2001:db8::5':\n\tcheck 'iface': interface gi 1/0/24 does not exist in VRF 'red'"},
    };
    for (const auto &c : entries) {
        for (int pass = 0; pass < 2; ++pass) {  // the same answer every time
            ZEXobject_error_description_clear(&err);
            EXPECT_EQ(c.check(cfgs(), c.entry, &err), -1);
            EXPECT_EQ(text(), c.text);
        }
    }
    // The key init empties the VRF name and the address.
    static_neighbor_id fresh, dirty;
    ZEXconfig_init_static_neighbor_id(&fresh, 1);
    // Fills the key with a pattern first, so the init has to overwrite every byte. The comparison
    // covers the whole structure and thereby shows too that the ARP init equals the shared init
    // with code 1.
    memset(&dirty, 0x5A, sizeof dirty);
    ZEXconfig_init_static_arp_id(&dirty);
    EXPECT_EQ(memcmp(&dirty, &fresh, sizeof dirty), 0);
}

// ---- queries ----------------------------------------------------------------------------

// A loopback belongs to no unit, so its addresses may stand in every block.
class QueryTest : public IpTest {
protected:
    void SetUp() override {
        IpTest::SetUp();
        lo = iface("loopback 5");
        ASSERT_GE(add(lo, "10.9.0.1/24"), 0) << text();
        ASSERT_GE(add(lo, "u1 10.8.0.1/24"), 0) << text();
        ASSERT_GE(add(lo, "u2 10.7.0.1/24"), 0) << text();
    }
    network_ip_address_t addr(const char *t) {
        network_ip_address_t a;
        EXPECT_EQ(network_ip_parse_address(t, &a), 0);
        return a;
    }
    ZEXconfig_ip_iface_t *lo = nullptr;
};

TEST_F(QueryTest, ExistAndNoexistFollowTheUnitRules) {
    struct Row {
        const char *addr;
        ZEXobject_units_set units;
        int exist;
        ZEXobject_units_set exist_fail;
        int noexist;
        ZEXobject_units_set noexist_fail;
    };
    const Row rows[] = {
        {"10.9.0.1", 0x03, 1, 0x00, 0, 0x02},  // common block: every unit has it
        {"10.9.0.1", 0x01, 1, 0x00, 0, 0x01},
        {"10.8.0.1", 0x03, 1, 0x00, 0, 0x02},  // unit 1's block
        {"10.8.0.1", 0x05, 0, 0x04, 1, 0x00},  // asked for unit 2
        {"10.8.0.1", 0x01, 0, 0x01, 1, 0x00},  // only the common part asked
        {"10.7.0.1", 0x03, 0, 0x02, 1, 0x00},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.addr) + " units " + std::to_string(r.units));
        const network_ip_address_t a = addr(r.addr);
        // Starts with all bits set, so that an empty set of failing units must have been written
        // by the call. The same is done again before the second query.
        ZEXobject_units_set out = 0xFF;
        EXPECT_EQ(ZEXconfig_static_addrs_addr_exist(&r.units, lo, &a, &out), r.exist);
        EXPECT_EQ(out, r.exist_fail);
        out = 0xFF;
        EXPECT_EQ(ZEXconfig_static_addrs_addr_noexist(&r.units, lo, &a, &out), r.noexist);
        EXPECT_EQ(out, r.noexist_fail);
    }
}

// Debug output is switched on for this test alone and off again at its end. The query passes no
// set for the failing units, so the log line is the only place that names them.
TEST_F(QueryTest, AFailingStatementLogsItsUnits) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    const network_ip_address_t a = addr("10.8.0.1");
    const ZEXobject_units_set u = 0x05;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_static_addrs_addr_exist(&u, lo, &a, nullptr), 0);
    const std::string line = zex::test::captured();
    // The function name in the line is followed by a part that the test does not fix, so the
    // beginning and the end are compared separately.
    const std::string head = "%ZEX_CONFIG-D-DBG: <ZEXconfig_static_addrs_addr_exist:";
    const std::string tail = "> iface: 'loopback 5', address: '10.8.0.1', units: {0,2}, success_units: {}, unsuccess_units: {2}\n";
    EXPECT_EQ(line.substr(0, head.size()), head) << line;
    // Must hold before the subtraction below, which would wrap around for a line shorter than the
    // expected end.
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

// The two numbers before the result set are the smallest and the largest count allowed. Common
// part and unit 1 together have 2 addresses, so 2 to 2 fits; unit 1 asked alone has 1 and is
// reported as 0x02. Unit 3 has none of its own, and the common one makes 1. A minimum above the
// maximum and a negative minimum are errors, -1, and not a plain "no".
TEST_F(QueryTest, CountInRangeCountsTheCommonPartOnlyWhenAsked) {
    const ZEXobject_units_set common_u1 = 0x03, u1 = 0x02, u3 = 0x09;
    ZEXobject_units_set out = 0;
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&common_u1, lo, 3, 2, 2, &out), 1);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u1, lo, 3, 2, 2, &out), 0);
    EXPECT_EQ(out, 0x02);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u3, lo, 3, 1, 1, &out), 1);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u1, lo, 3, 2, 1, &out), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u1, lo, 3, -1, 1, &out), -1);
}

TEST_F(QueryTest, WalksRefuseBadArgumentsAndLookupsFindTheInterface) {
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL, none = 0;
    int calls = 0;
    // Counts its calls through the context pointer; the value 0 lets the walk continue.
    auto handler = [](void *ctx, const ZEXconfig_ip_iface_t *, const network_ip_prefix_t *, ZEXobject_LIST_it *) -> int32_t {
        ++*static_cast<int *>(ctx);
        return 0;
    };
    // Asking for no family or for no units is an error, and the handler is not called.
    EXPECT_EQ(ZEXconfig_static_addrs_foreach(&all, lo, 0, &calls, handler), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_foreach(&none, lo, 3, &calls, handler), -1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ZEXconfig_static_addrs_foreach(&all, lo, 3, &calls, handler), 0);
    EXPECT_EQ(calls, 3);
    ZEXconfig_ip_iface_t *found = nullptr;
    int32_t unit = -5;
    const network_ip_address_t a = addr("10.7.0.1");
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &a, nullptr, 0, &found, &unit), 1);
    EXPECT_EQ(found, lo);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &a, "blue", 0, &found, &unit), 0);
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &a, "__any", 0, &found, &unit), 1);
    // Unlike the lookup above, this query wants the address in every requested unit, and only unit
    // 2 has it. With the set reduced to the common part and unit 2 it answers 1.
    EXPECT_EQ(ZEXconfig_static_addrs_addr_exist_in_vrf(&all, candidate(), &a, nullptr, 0, nullptr), 0);
    const ZEXobject_units_set u2 = 0x05;
    EXPECT_EQ(ZEXconfig_static_addrs_addr_exist_in_vrf(&u2, candidate(), &a, nullptr, 0, nullptr), 1);
}

TEST_F(QueryTest, FirstPrefixPrefersThePrimaryAddress) {
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    network_ip_prefix_t p;
    int32_t unit = 0;
    // All three are secondary: the first met stands.
    ASSERT_EQ(ZEXconfig_static_addrs_get_first_prefix(&all, lo, 3, &p, &unit), 1);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "10.9.0.1/24");
    lo->static_addrs.element[16]->secondary = 0;  // unit 2's address
    ASSERT_EQ(ZEXconfig_static_addrs_get_first_prefix(&all, lo, 3, &p, &unit), 1);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "10.7.0.1/24");
    EXPECT_EQ(unit, 2);
}

TEST_F(QueryTest, ChangeDetectionComparesAddressSets) {
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    ZEXconfig_root_t *t = temporary();
    zex::test::reset_root(t);
    // The comparison needs the same interface in two roots, so the candidate is copied into the
    // temporary root and the element is looked up there anew. Directly after the copy no change
    // may be reported.
    ASSERT_EQ(ZEXobject_config_copy(t, candidate(), candidate(), 0), 0);
    const ZEXconfig_iface_desc_t d = desc("loopback 5");
    ZEXconfig_ip_iface_t *copy = ZEXconfig_ip_iface_get_by_desc(t, &d);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ZEXconfig_static_addrs_is_changed(&all, &all, lo, copy, 3, 0), 0);
    // Changes one IPv4 address in the copy. It counts when both families are compared (3) and must
    // not when only IPv6 is (2).
    copy->static_addrs.element[0]->prefix = prefix("10.9.0.2/24");
    EXPECT_EQ(ZEXconfig_static_addrs_is_changed(&all, &all, lo, copy, 3, 0), 1);
    EXPECT_EQ(ZEXconfig_static_addrs_is_changed(&all, &all, lo, copy, 2, 1), 0);
}

// ---- areas -------------------------------------------------------------------------------

TEST_F(IpTest, RouterAdvertisementTimers) {
    struct Row {
        int32_t min, max, lifetime;
        const char *reason;
    };
    const Row rows[] = {
        {451, 600, -1, "min RA interval must be at most 3/4 * max RA intervall."},
        {450, 600, -1, nullptr},
        {200, 600, 0, nullptr},
        {200, 600, 599, "lifetime must be either 0 or at least Max RA interval"},
        {200, 600, 600, nullptr},
        {1, 0x7FFFFFFF, -1, nullptr},
    };
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    for (const Row &r : rows) {
        e->ipv6_nd.ra_min_interval = r.min;
        e->ipv6_nd.ra_max_interval = r.max;
        e->ipv6_nd.ra_lifetime = r.lifetime;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_ipv6_nd(cfgs(), &ipi()->ifaces, &err), r.reason ? -1 : 0) << r.min << " " << r.max;
        EXPECT_EQ(text(), r.reason ? std::string("check IP interface loopback 1: ") + r.reason : "");
    }
}

// The rule spans interfaces, so only the list check can decide it. The addresses are made primary
// first, so that nothing else in that check refuses the two loopbacks.
TEST_F(IpTest, OneMdnsReflectorIsNotEnough) {
    ZEXconfig_ip_iface_t *a = iface("loopback 1"), *b = iface("loopback 2");
    ASSERT_GE(add(a, "10.1.0.1/24"), 0);
    ASSERT_GE(add(b, "10.2.0.1/24"), 0);
    a->static_addrs.element[0]->secondary = b->static_addrs.element[0]->secondary = 0;
    a->mdns_reflector = 1;
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check 'mdns-reflector': must be enabled at least on two interfaces");
    EXPECT_EQ(err.units, 0x02u);
    b->mdns_reflector = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
    // Without an address the reflector itself is refused.
    iface("loopback 4")->mdns_reflector = 1;
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check interface loopback 4: can't enable 'mdns-reflector', interface has no IP address(es)");
}

// The budget of internal-usage VLANs: the largest number of further
// reservations that still fit.
TEST_F(IpTest, RoutedPortChannelsReserveAnInternalUsageVlan) {
    // Tries the numbers downwards from 4094 and stops at the first one that fits. The result is a
    // relative measure: the test compares it before and after a change and does not depend on how
    // many VLANs the root uses.
    const auto room = [&] {
        int n = 4094;
        while (n > 0 && ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), n, nullptr) != 1) --n;
        return n;
    };
    const int before = room();
    ZEXobject_error_description_clear(&err);
    const int ti = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, "port-channel 1", candidate(), &err);
    ASSERT_GE(ti, 0) << text();
    ZEXconfig_interfaces_trunk_t *t = candidate()->interfaces.trunks.trunks[ti];
    // The budget looks at IP interfaces, so the port-channel needs an element there besides its
    // own record.
    ASSERT_NE(iface("port-channel 1"), nullptr);
    t->port_mode = ZEXconfig_port_mode_switchport;
    EXPECT_EQ(room(), before);
    t->port_mode = ZEXconfig_port_mode_routerport;
    // A routed port-channel takes one VLAN for internal use, a switched one none.
    EXPECT_EQ(room(), before - 1);
    // A port-channel slot that is not in use reserves nothing.
    t->hdr.obj_flags &= ~ZEXobject_flag_active;
    EXPECT_EQ(room(), before);
}

// While a load runs the budget keeps the port and port-channel interfaces
// from one pass over the slots: along a sequence of changes made as a load
// and an edit make them (interfaces created before and among them, settings
// written without a callback, an interface removed, VLANs created), it
// answers what the plain pass answers, for the common part and each unit.
TEST_F(IpTest, InternalUsageVlanBudgetOfALoadAnswersAsThePlainPass) {
    // Creates the port-channel and answers its record. A local error description is used so that
    // `err` keeps the text of the step that runs it.
    auto trunk = [&](int n) {
        ZEXobject_error_description e{};
        const std::string name = "port-channel " + std::to_string(n);
        const int ti = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, name.c_str(), candidate(), &e);
        EXPECT_GE(ti, 0) << e.text;
        return ti < 0 ? nullptr : candidate()->interfaces.trunks.trunks[ti];
    };
    // The index is the position of the port, one below its number in the name: `port(4)` is
    // gigabitethernet 1/0/5 and `port(1)` is 1/0/2, as the steps below rely on.
    auto port = [&](int n) { return candidate()->interfaces.ports.ports[n]; };
    auto drop_iface = [&](const char *name) {
        const ZEXconfig_iface_desc_t d = desc(name);
        const int idx = ZEXconfig_ip_iface_search_by_desc(ipi(), &d);
        ASSERT_GE(idx, 0) << name;
        // Clears the element by its slot, which bypasses the refusals of the removal by
        // descriptor.
        ASSERT_EQ(ZEXconfig_ip_ifaces_clear(&ipi()->ifaces, static_cast<uint32_t>(idx)), 0);
    };
    auto vlan = [&](int vid) {
        ZEXobject_error_description e{};
        const std::string name = "vlan " + std::to_string(vid);
        EXPECT_GE(ZEXconfig_vlans_create(&candidate()->vlans, name.c_str(), candidate(), &e), 0) << e.text;
    };
    // The steps accumulate: each one changes the state left by those before it, and all of them
    // run again from a fresh root for every series of answers. Several write a setting directly,
    // so nothing announces the change and a kept list of interfaces must read such settings anew.
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"as it starts", [] {}},
        {"a routed port-channel", [&] { trunk(1)->port_mode = ZEXconfig_port_mode_routerport; }},
        {"interfaces inserted before and among the ports",
         [&] { for (const char *n : {"bridge 1", "gigabitethernet 1/0/1.10", "gigabitethernet 1/0/3.7", "loopback 1"}) iface(n); }},
        {"a port routed without a callback", [&] { port(1)->port_mode = ZEXconfig_port_mode_routerport; }},
        {"a second routed port-channel", [&] { trunk(2)->port_mode = ZEXconfig_port_mode_routerport; }},
        {"the first switched without a callback", [&] { candidate()->interfaces.trunks.trunks[0]->port_mode = ZEXconfig_port_mode_switchport; }},
        {"an address on a hybrid port, then switched", [&] {
             ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/5");
             port(4)->port_mode = ZEXconfig_port_mode_hybrid;
             EXPECT_GE(add(e, "10.5.0.1/24"), 0) << text();
             port(4)->port_mode = ZEXconfig_port_mode_switchport;
         }},
        {"VLANs created", [&] { for (int v = 10; v < 20; ++v) vlan(v); }},
        {"the second port-channel's interface removed", [&] { drop_iface("port-channel 2"); }},
        {"a routed port's interface removed", [&] { drop_iface("gigabitethernet 1/0/2"); }},
        // A record the test of a port fails on: the budget fails, however
        // many VLANs are free.
        {"a bridge group out of range", [&] { port(6)->bridge_group = 0; }},
    };
    struct Answer {
        int rc;
        uint8_t mask;
        bool operator==(const Answer &) const = default;
    };
    // The room left on each units set (the smallest number below the free
    // count that still fits) and the units short just below it.
    const ZEXobject_units_set sets[] = {0x01, 0x03, 0x1F};
    // Runs all steps on a reset root and records one answer per step and units set. The reset
    // takes place inside the function, so in the second series it happens while the index scope is
    // open.
    const auto answers = [&](bool clustered) {
        zex::test::reset_root(candidate());
        candidate()->cluster.enable = clustered;
        std::vector<Answer> out;
        for (const auto &[what, step] : steps) {
            step();
            const int free_cnt = ZEXconfig_vlans_free_count(&candidate()->vlans);
            for (const ZEXobject_units_set units : sets) {
                Answer a{-1, 0};
                // Asks for the free count less 0, less 1 and so on until the request fits. If 28
                // VLANs are held, less 27 still fails and less 28 fits: `rc` becomes 28 and `mask`
                // keeps the units reported by the last failure. When nothing fits within 64 steps
                // `rc` stays -1.
                for (int held = 0; held <= 64 && a.rc == -1; ++held) {
                    uint8_t mask = 0;
                    const int rc = ZEXconfig_ip_interfaces_free_iuv_ME(&units, candidate(), free_cnt - held, &mask);
                    if (rc == 1) a.rc = held;
                    else a.mask = mask;
                }
                out.push_back(a);
            }
        }
        return out;
    };
    for (const bool clustered : {false, true}) {
        SCOPED_TRACE(clustered ? "clustered" : "standalone");
        const std::vector<Answer> plain = answers(clustered);
        std::vector<Answer> kept;
        {
            // The only difference between the two series: here the budget may keep what it learnt
            // from one call to the next.
            const zex::core::IndexScope scope;
            kept = answers(clustered);
        }
        ASSERT_EQ(kept.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i)
            EXPECT_EQ(kept[i], plain[i]) << steps[i / std::size(sets)].first << ", units " << int(sets[i % std::size(sets)]);
        // The steps decide: the 28 ports of the unit and each routed
        // port-channel hold one, a switched one or a removed interface none.
        std::vector<int> rooms;
        // Takes the answer for 0x03, the common part and unit 1, out of each group of three. The
        // numbers follow the steps: 28 at the start, 29 and later 30 with the routed
        // port-channels, 29 when the first is switched, 28 and 27 after the two removals, and -1
        // for the record that makes the budget fail.
        for (size_t i = 0; i < plain.size(); i += std::size(sets)) rooms.push_back(plain[i + 1].rc);
        EXPECT_EQ(rooms, (std::vector<int>{28, 29, 29, 29, 30, 29, 29, 29, 28, 27, -1}));
    }
    candidate()->cluster.enable = 0;
}

// Enabling a DHCP client removes the static addresses of its family, and this happens inside the
// check function. A refused value must therefore be recognised before the removal, or the
// addresses would be gone without a client in their place.
TEST_F(IpTest, ClientEnableRefusalsKeepTheAddresses) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    e->ipv6_enable = 1;
    ASSERT_GE(add(e, "2001:db8::1/64"), 0);
    ASSERT_GE(add(e, "10.0.0.1/24"), 0);
    // Switches IPv6 off by a direct write, since the attribute setter would refuse it while an
    // IPv6 address exists.
    e->ipv6_enable = 0;
    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp6_client_enable(candidate(), &e->dhcp6_client, &on, 1, &err), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP enable gigabitethernet 1/0/1: can't enable IPv6 DHCP. IPv6 disabled");
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 2), 1);
    ZEXobject_error_description_clear(&err);
    const uint8_t two = 2;
    // The value 2 is no boolean and is refused; the IPv4 address must survive. The same call with
    // 1 then succeeds and removes it, while the IPv6 address stays.
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp_client_enable(candidate(), &e->dhcp_client, &two, 1, &err), -1);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 1), 1);
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp_client_enable(candidate(), &e->dhcp_client, &on, 1, &err), 0) << text();
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 1), 0);
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 2), 1);
}

// "ignore_tftp_server" may always be cleared; only true may be set, and only
// on a routed interface. Malformed values are refused with a log line only.
TEST_F(IpTest, IgnoreTftpServerTakesOnlyTrueOnARoutedInterface) {
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    const uint8_t vals[] = {0, 1, 2};
    // The rows separate the ways a value can be malformed: no pointer but a size, a pointer but
    // size 0, a wrong size, and a value other than 1. No pointer together with size 0 is the
    // request to clear and is accepted.
    struct Case { const void *ptr; uint32_t size; int rc; const char *log; } cases[] = {
        {nullptr, 0, 0, ""},
        {nullptr, 1, -1, "PTR_IS_NULL"},
        {&vals[1], 0, -1, "IS_EQ check failed"},
        {&vals[1], 4, -1, "ivalid attribute size"},
        {&vals[0], 1, -1, "attribute value is invalid"},
        {&vals[2], 1, -1, "attribute value is invalid"},
        {&vals[1], 1, 0, ""},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server(candidate(), &e->dhcp_client, c.ptr, c.size, &err), c.rc)
            << c.size << " " << c.log;
        const std::string log = zex::test::captured();
        if (*c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        }
        EXPECT_EQ(text(), "");
    }
    ZEXobject_error_description_clear(&err);
    candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&e->desc)]->port_mode = ZEXconfig_port_mode_switchport;
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server(candidate(), &e->dhcp_client, &vals[1], 1, &err), -1);
    // Searching backwards from position 0 tests whether the text begins with the expected words; a
    // hint about port modes may follow them.
    EXPECT_EQ(text().rfind("wrong port mode on interface gigabitethernet 1/0/1", 0), 0u) << text();
    ZEXobject_error_description_clear(&err);
    // Clearing is accepted even now that the port is switched.
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server(candidate(), &e->dhcp_client, nullptr, 0, &err), 0);
}

// Covers the defaults of a new client, the server address for both families and the reset. Each
// family takes only its own unicast addresses, and a multicast one leaves a debug line besides the
// reason.
TEST_F(IpTest, ClientServerAddressesAndResets) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    EXPECT_EQ(e->dhcp_client.timeout, 60);
    EXPECT_EQ(e->dhcp_client.lease_time, 86400u);
    EXPECT_STREQ(e->dhcp_client.vendor_class_id, factory_settings_get_board_type_str());
    struct Row {
        bool v6;
        const char *addr, *reason, *debug;
    };
    const Row rows[] = {
        {false, "10.0.0.9", nullptr, nullptr},
        {false, "239.1.1.1", "multicast ipv4 address unsupported",
         "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_ip_iface_dhcp_client_server_addr> network_ip4_address_is_mcast is true\n"},
        {false, "2001:db8::9", "only ipv4 address is supported", nullptr},
        {true, "2001:db8::9", nullptr, nullptr},
        {true, "ff02::1:2", "multicast ipv6 address unsupported",
         "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_ip_iface_dhcp6_client_server_addr> network_ip_address_is_mcast is true\n"},
    };
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    for (const Row &r : rows) {
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        // Both clients have an attribute of the same name, so the node passed to the setter
        // decides which check runs.
        void *node = r.v6 ? static_cast<void *>(&e->dhcp6_client) : static_cast<void *>(&e->dhcp_client);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), node, "server_addr", r.addr, &err, nullptr), r.reason ? -1 : 0) << r.addr;
        EXPECT_EQ(text(), r.reason ? r.reason : "");
        // For rows without a debug line the search looks for "is true", the ending that both debug
        // lines share, and must not find it.
        const bool logged = zex::test::captured().find(r.debug ? r.debug : "is true") != std::string::npos;
        EXPECT_EQ(logged, r.debug != nullptr) << r.addr << ": " << zex::test::captured();
    }
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
    e->dhcp_client.timeout = 5;
    ASSERT_EQ(ZEXconfig_ip_iface_dhcp_client_default(&e->dhcp_client, candidate(), &err, 0), 0);
    EXPECT_EQ(e->dhcp_client.timeout, 60);
    // The reset also empties the server address that the rows had set.
    EXPECT_FALSE(network_ip_address_is_valid(&e->dhcp_client.server_addr));
    // The reset function of the IPv4 client refuses the node of the IPv6 client.
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp_client_default(&e->dhcp6_client, candidate(), &err, 0), -1);
}

// The gateway address has to stand on its interface, and no second interface may use it. The list
// check stops at its first refusal: with the same address on both loopbacks it reports loopback 1
// and names loopback 2 as the other user.
TEST_F(IpTest, HelperGatewayAddressIsOnePerVrfAndOnTheInterface) {
    ZEXconfig_ip_iface_t *a = iface("loopback 1"), *b = iface("loopback 2");
    const int ia = add(a, "10.1.0.1/24");
    ASSERT_GE(ia, 0);
    a->static_addrs.element[ia]->secondary = 0;
    ASSERT_EQ(network_ip_parse_address("10.1.0.1", &a->helper_addr_gateway_ip), 0);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
    b->helper_addr_gateway_ip = a->helper_addr_gateway_ip;
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check IP interface lo 1: 'ip helper-address gateway-ip' can't be configured. Address `10.1.0.1` is used on interface lo 2");
    // An initialised address counts as not set, which takes loopback 2 out of the comparison.
    network_ip_address_init(&b->helper_addr_gateway_ip);
    ASSERT_EQ(network_ip_parse_address("10.9.9.9", &a->helper_addr_gateway_ip), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), -1);
    EXPECT_EQ(text(), "check IP interface lo 1: 'ip helper-address gateway-ip' can't be configured. Address `10.9.9.9` is not present on "
                      "interface and not used as VRRP address");
}

// The list check answers from its index of gateway addresses what the walk
// of each interface's own check answers: the first interface met in the
// list's order is named, and the units of the interface decide whom it meets.
TEST_F(IpTest, HelperGatewayIndexAnswersAsTheWalk) {
    const char *names[] = {"loopback 1", "loopback 2", "loopback 3", "loopback 4", "gigabitethernet 1/0/1", "gigabitethernet 2/0/1"};
    for (const char *n : names) ASSERT_NE(iface(n), nullptr) << n;
    ZEXconfig_ip_iface_t *lo1 = iface("loopback 1");
    const int ia = add(lo1, "10.1.0.1/24");
    ASSERT_GE(ia, 0);
    lo1->static_addrs.element[ia]->secondary = 0;
    ZEXconfig_ip_iface_t *lo2 = iface("loopback 2");
    for (const char *a : {"10.2.0.1/24"}) {
        const int i = add(lo2, a);
        ASSERT_GE(i, 0) << a << ": " << text();
        lo2->static_addrs.element[i]->secondary = 0;
    }
    // The walk: each interface's own check in the list's order, the first refusal.
    const auto walked = [&]() -> std::string {
        // Goes through the list as the product does and returns the first reason, or an empty text
        // when every interface passes. The error description is cleared for each interface so that
        // the text belongs to the one that was refused.
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, &ipi()->ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it)) {
            ZEXobject_error_description_clear(&err);
            if (ZEXconfig_check_ip_iface(cfgs(), static_cast<ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it)), &err) != 0)
                return text();
        }
        return "";
    };
    const std::string used = "check IP interface lo 1: 'ip helper-address gateway-ip' can't be configured. Address `10.1.0.1` is used on interface ";
    // The gateways are given in the order in which they are set, which need not be the order of
    // the list: the third case sets loopback 4 before loopback 3 and still expects loopback 3 to
    // be named.
    struct Case {
        std::vector<std::pair<const char *, const char *>> gateways;
        std::string reason;
    } cases[] = {
        {{{"loopback 1", "10.1.0.1"}}, ""},
        {{{"loopback 1", "10.1.0.1"}, {"loopback 2", "10.2.0.1"}}, ""},
        {{{"loopback 1", "10.1.0.1"}, {"loopback 2", "10.2.0.1"}, {"loopback 4", "10.1.0.1"}, {"loopback 3", "10.1.0.1"}},
         used + "lo 3"},
        {{{"loopback 1", "10.1.0.1"}, {"gigabitethernet 1/0/1", "10.1.0.1"}}, used + "gi 1/0/1"},
        {{{"loopback 1", "10.1.0.1"}, {"gigabitethernet 2/0/1", "10.1.0.1"}}, used + "gi 2/0/1"},
        {{{"gigabitethernet 1/0/1", "10.1.0.1"}, {"gigabitethernet 2/0/1", "10.1.0.1"}},
         // unit 2 is not met from unit 1: the refusal is the cluster unit's own
         "check IP interface gi 1/0/1: 'ip helper-address gateway-ip' can't be configured. Address `10.1.0.1` is not present on "
         "interface and not used as VRRP address"},
    };
    for (const Case &c : cases) {
        // The interfaces are kept from case to case, so the gateways of the previous case have to
        // be emptied first.
        for (const char *n : names) network_ip_address_init(&iface(n)->helper_addr_gateway_ip);
        for (const auto &[n, a] : c.gateways) ASSERT_EQ(network_ip_parse_address(a, &iface(n)->helper_addr_gateway_ip), 0) << a;
        ZEXobject_error_description_clear(&err);
        const int rc = ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err);
        // The list check and the walk are compared with the same expected text, which proves both
        // right and not merely equal.
        EXPECT_EQ(rc == 0 ? std::string() : text(), c.reason) << c.gateways.size();
        EXPECT_EQ(walked(), c.reason) << c.gateways.size();
    }
}

// Poison reverse is on for a new interface, so turning split horizon off is refused at first. The
// two families are independent: clearing the IPv6 setting is enough for the IPv6 check.
TEST_F(IpTest, SplitHorizonOffNeedsPoisonReverseOff) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    const uint8_t off = 0;
    EXPECT_EQ(ZEXconfig_check_ip_iface_rip_split_horizon(candidate(), e, &off, 1, &err), -1);
    EXPECT_EQ(text(), "check IP interface loopback 1: please first unconfigure 'ip rip poison-reverse'");
    e->ipv6_rip_poison_reverse = 0;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface_ipv6_rip_split_horizon(candidate(), e, &off, 1, &err), 0);
    EXPECT_EQ(ZEXconfig_check_ip_iface_rip_split_horizon(candidate(), e, &off, 2, &err), -1);
}

// The limits are 500 to 1460 for IPv4 and 40 to 1940 for IPv6, each tried at the limit and one
// step outside. Values above the signed range show that the comparison does not let them pass as
// negative numbers.
TEST_F(IpTest, TcpMssBoundsAreInclusiveAndHugeValuesFail) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    struct Row {
        bool v6;
        uint32_t value;
        int rc;
    };
    const Row rows[] = {{false, 500, 0}, {false, 1460, 0}, {false, 499, -1}, {false, 1461, -1}, {false, 0xFFFFFFFFu, -1},
                        {true, 40, 0},   {true, 1940, 0},  {true, 39, -1},   {true, 0x80000000u, -1}};
    for (const Row &r : rows) {
        ZEXobject_error_description_clear(&err);
        auto check = r.v6 ? ZEXconfig_check_ip_iface_tcpv6_adjust_mss : ZEXconfig_check_ip_iface_tcp_adjust_mss;
        EXPECT_EQ(check(candidate(), r.v6 ? &e->tcpv6 : &e->tcp, &r.value, 4, &err), r.rc) << r.value;
        if (r.rc) {
            // The message prints the value as signed: 0xFFFFFFFF appears as -1 and 0x80000000 as
            // -2147483648.
            EXPECT_EQ(text(), "illegal value '" + std::to_string(static_cast<int32_t>(r.value)) + "' for MSS");
        }
    }
}

// "2001:db8::1/64" has a bit set behind its length and is no subnet. The entries that follow
// differ in the third group, 0 to 7, and take the slots in order until the eighth fills the list.
TEST_F(IpTest, NdPrefixesAreSubnetsAndAtMostEight) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    void *l = &e->ipv6_nd.prefixes;
    // Goes through the create callback of the reflection descriptor, the way the framework reaches
    // the list.
    ZEXobject_ref_t *ref = ZEXconfig_ip_iface_ipv6_nd_prefixes_reflection_init();
    EXPECT_EQ(ref->create(l, "2001:db8::1/64", candidate(), &err), -1);
    EXPECT_EQ(text(), "IPv6 ND prefix must be a subnet");
    for (int i = 0; i < 8; ++i) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ref->create(l, ("2001:db8:" + std::to_string(i) + "::/64").c_str(), candidate(), &err), i);
    }
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ref->create(l, "2001:db8:9::/64", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of IPv6 ND prefixes: 8, delete some first");
}

// ---- whole configurations ---------------------------------------------------------------------

std::string ip_json(const ZEXconfigs *cfgs, const ZEXconfig_root_t *root) {
    std::unique_ptr<cJSON, void (*)(cJSON *)> obj(cJSON_CreateObject(), cJSON_Delete);
    EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs, nullptr, obj.get(), 0), 0);
    char *s = cJSON_PrintUnformatted(cJSON_GetObjectItem(obj.get(), "ip-interfaces"));
    std::string out = s ? s : "";
    free(s);
    return out;
}

TEST_F(IpTest, ConfigurationLoadsValidatesAndSavesTheSame) {
    // Uses one setting from each area tested above, in a combination that passes the checks: each
    // interface with addresses has a primary one, and the interface with a helper address has an
    // IPv4 address.
    const char *text_in = R"({"ip-interfaces":{"start_mode":"verbose","ifaces":{
        "gigabitethernet 1/0/1":{"ipv6-enable":true,"relay-action":"replace","static-addrs":{
            "10.0.0.1/24":{"secondary":false},"2001:db8::1/64":{"secondary":false}},
            "helper-addrs":{"192.0.2.10":{}},
            "ipv6-nd":{"ra-max-interval":800,"router-preference":"high","prefixes":{"2001:db8::/64":{"valid-time":100}}},
            "tcp":{"adjust-mss":1400}},
        "gigabitethernet 1/0/2":{"dhcp-client":{"enable":true,"timeout":30}},
        "loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false},"10.6.0.1/24":{"secondary":true}}}}}})";
    std::unique_ptr<cJSON, void (*)(cJSON *)> json(cJSON_Parse(text_in), cJSON_Delete);
    ASSERT_NE(json, nullptr);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), json.get(), candidate()), 0) << zex::test::captured();
    // Parsing stores the values, and the rules that span several settings are asked afterwards by
    // these two checks.
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), 0) << text();
    EXPECT_EQ(ZEXconfig_check_ipv6_nd(cfgs(), &ipi()->ifaces, &err), 0) << text();
    const std::string saved = ip_json(cfgs(), candidate());
    EXPECT_NE(saved.find("\"2001:db8::1/64\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"adjust-mss\":1400"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"helper-addrs\":{\"192.0.2.10\":{}}"), std::string::npos) << saved;

    // Copy, and load what was saved into a fresh root: the same content.
    ZEXconfig_root_t *t = temporary();
    zex::test::reset_root(t);
    ASSERT_EQ(ZEXobject_config_copy(t, candidate(), candidate(), 0), 0);
    // The saved text serves as the reference for everything after it: a setting lost by the copy
    // or by the reload would make the strings differ.
    EXPECT_EQ(ip_json(cfgs(), t), saved);
    zex::test::reset_root(t);
    // The saved text is only the value of "ip-interfaces", so it is wrapped under that key again
    // before it is parsed into the emptied root.
    std::unique_ptr<cJSON, void (*)(cJSON *)> again(cJSON_Parse(("{\"ip-interfaces\":" + saved + "}").c_str()), cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(t, again.get(), t), 0) << zex::test::captured();
    EXPECT_EQ(ip_json(cfgs(), t), saved);

    // A broken rule is refused with its text.
    const ZEXconfig_iface_desc_t d = desc("gigabitethernet 1/0/1");
    ZEXconfig_ip_iface_t *e = ZEXconfig_ip_iface_get_by_desc(candidate(), &d);
    // The loaded maximum is 800, so the minimum may be at most 3/4 * 800 = 600, and 601 is the
    // first value refused.
    e->ipv6_nd.ra_min_interval = 601;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ipv6_nd(cfgs(), &ipi()->ifaces, &err), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/1: min RA interval must be at most 3/4 * max RA intervall.");
}

}  // namespace
