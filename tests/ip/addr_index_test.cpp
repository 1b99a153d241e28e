// The index of static addresses that a load and the IP validation keep: its
// subnets meet as the pairwise test says, and the address check answers
// through it exactly as through the plain walk of every interface, VRFs and
// cluster units deciding.
#include <array>
#include <functional>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/kept_vrfs.hpp"
#include "fixture/text.hpp"
#include "core/addr_index.hpp"
#include "ip/addr_meetings.hpp"
#include "ip/iface_vrfs.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;

network_ip_prefix_t prefix_of(const char *text) {
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
    return p;
}

class AddrIndexTest : public zex::test::BlockTest {
protected:
    void TearDown() override { cluster(false); }
    R *iface(const char *name) { return zex::test::ip_iface(candidate(), name); }
    // Creates a static address as a load does; the answer and its text.
    std::pair<bool, std::string> add(const char *on, const char *name) {
        R *e = iface(on);
        ZEXobject_error_description err{};
        const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], name), 0);
        }
        return {idx >= 0, err.text};
    }
    // Units 1 and 2 in a cluster, or clustering off.
    void cluster(bool on) {
        if (on) zex::test::cluster_units(candidate(), {1, 2});
        else zex::test::cluster_units(candidate(), {});
    }
    // The address check of every interface in list order: the first refusal.
    std::string check_all() {
        ZEXobject_error_description err{};
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            R *x = candidate()->ip_interfaces.ifaces.element[i];
            if (x && (x->hdr.obj_flags & ZEXobject_flag_active) && ZEXconfig_check_ip_iface_prefixes(cfgs(), &x->static_addrs, &err) != 0)
                break;
        }
        return std::string(err.text);
    }
    // Puts a sub-interface into another VRF without its callbacks.
    void move_sub(const char *sub, const char *vrf) {
        auto *subs = &candidate()->interfaces.subs;
        const int idx = ZEXconfig_interfaces_get_sub_idx(&static_cast<const ZEXconfig_iface_desc_t &>(zex::test::desc_of(sub)), subs);
        ASSERT_GE(idx, 0) << sub;
        memset(subs->element[idx].vrf, 0, sizeof subs->element[idx].vrf);
        memcpy(subs->element[idx].vrf, vrf, strlen(vrf));
    }
    // Sub-interfaces of one routed port in VRFs "red" and "blue" (.30 in
    // the global table) and loopbacks in "red" and the global table.
    void vrfs() {
        const char *text = R"({"vrfs":{"red":{},"blue":{}},
            "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},
              "subs":{"gigabitethernet 1/0/1.10":{"vrf-instance":"red"},"gigabitethernet 1/0/1.20":{"vrf-instance":"blue"},
                      "gigabitethernet 1/0/1.30":{},"gigabitethernet 1/0/1.40":{"vrf-instance":"red"}},
              "loopbacks":{"loopback 1":{"vrf-instance":"red"},"loopback 2":{}}},
            "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1.10":{},"gigabitethernet 1/0/1.20":{},
              "gigabitethernet 1/0/1.30":{},"gigabitethernet 1/0/1.40":{},"loopback 1":{},"loopback 2":{}}}})";
        ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    }
};

// The interfaces the index answers for a prefix are those holding a subnet
// that the pairwise test finds meeting it: with subnets longer than the
// prefix asked and without, and as the index learns more after answering
// (each row of stored subnets is added before the queries are asked again).
TEST_F(AddrIndexTest, MeetingEqualsThePairwiseTest) {
    R *a = iface("gigabitethernet 1/0/1"), *b = iface("gigabitethernet 1/0/2"), *c = iface("loopback 1");
    const std::vector<std::vector<std::pair<R *, const char *>>> stages = {
        // All of one length per version: a prefix's own subnet is the only
        // one that can start inside it.
        {{a, "10.0.0.1/24"}, {b, "10.0.1.1/24"}, {c, "10.4.0.1/24"}, {a, "2001:db8::1/64"}, {b, "2001:db8:0:1::1/64"}},
        {{a, "10.1.0.1/16"}, {b, "10.0.0.200/25"}, {b, "10.0.0.129/25"}, {c, "10.0.0.7/32"}, {c, "0.0.0.0/0"}, {b, "192.0.2.1/30"},
         {b, "2001:db8:0:0:8000::1/65"}, {c, "2001:db8:1::1/128"}, {c, "10.2.0.1/31"}},
        // Learnt after the subnets in order were first needed.
        {{a, "10.0.0.66/26"}, {c, "10.0.1.5/32"}, {b, "2001:db8::/48"}, {a, "10.4.0.1/24"}},
        // Subnets that start where a shorter one would, which the shorter
        // lengths' lookups must tell apart by their length.
        {{b, "10.5.0.1/24"}, {b, "2001:db8:7::1/64"}},
    };
    zex::ip::AddrIndex index(candidate()->ip_interfaces.ifaces);
    // A prefix without a subnet (a length beyond its address) meets nothing.
    network_ip_prefix_t too_long = prefix_of("10.0.0.1/24");
    too_long.prefix_len = 33;
    index.add(a, too_long);
    const char *queries[] = {"10.0.0.5/24", "10.0.0.5/8", "10.0.0.130/32", "10.0.0.7/30", "10.1.2.3/24", "10.3.0.1/24",
                             "192.0.2.2/31", "192.0.2.8/29", "172.16.0.1/12", "2001:db8::5/64", "2001:db8::/32",
                             "2001:db8:0:0:c000::1/66", "2001:db8:9::1/64", "2001:db8:1::/48", "10.2.0.0/31", "0.0.0.0/0",
                             "10.0.1.9/24", "10.4.0.0/24", "10.0.0.64/27", "10.5.9.1/24", "10.5.0.0/16",
                             "2001:db8:7:9::1/64"};
    std::vector<std::pair<R *, const char *>> stored;
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        for (const auto &[x, p] : stages[stage]) {
            index.add(x, prefix_of(p));
            stored.emplace_back(x, p);
        }
        for (const char *q : queries) {
            SCOPED_TRACE(zex::test::cat("stage ", stage, ": ", q));
            const network_ip_prefix_t p = prefix_of(q);
            std::set<const R *> expect;
            for (const auto &[x, s] : stored) {
                const network_ip_prefix_t sp = prefix_of(s);
                if (network_ip_version_eq(sp.address.version, p.address.version) && network_ip_subnets_are_intersecting(&sp, &p))
                    expect.insert(x);
            }
            const std::vector<const R *> got = index.meeting(p);
            EXPECT_EQ(std::set<const R *>(got.begin(), got.end()), expect);
            EXPECT_EQ(got.size(), std::set<const R *>(got.begin(), got.end()).size()) << "an interface answered twice";
        }
    }
    EXPECT_TRUE(index.meeting(too_long).empty());
    // Every stored IPv4 subnet meets the default route; IPv6 ones do not.
    EXPECT_EQ(index.meeting(prefix_of("0.0.0.0/0")).size(), 3u);
}

// Thousands of subnets, learnt one by one as a load does (the table grows
// several times on the way), answer as the pairwise test: every held
// subnet finds its holders, equal subnets of two interfaces both, and a
// subnet between them none.
TEST_F(AddrIndexTest, ManySubnetsAnswerAsThePairwiseTest) {
    R *a = iface("gigabitethernet 1/0/1"), *b = iface("gigabitethernet 1/0/2"), *c = iface("loopback 1");
    zex::ip::AddrIndex index(candidate()->ip_interfaces.ifaces);
    std::vector<std::pair<R *, network_ip_prefix_t>> stored;
    auto store = [&](R *x, const std::string &text) {
        const network_ip_prefix_t p = prefix_of(text.c_str());
        index.add(x, p);
        stored.emplace_back(x, p);
    };
    for (int i = 0; i < 3000; ++i) {
        store(i % 2 ? a : b, zex::test::cat("10.", i / 256, ".", i % 256, ".1/24"));
        if (i % 7 == 0) store(c, zex::test::cat("10.", i / 256, ".", i % 256, ".9/24"));
        if (i % 500 == 0) store(c, zex::test::cat("2001:db8:", i, "::1/64"));
    }
    const char *queries[] = {"10.0.0.5/24", "10.0.7.1/24", "10.3.200.1/24", "10.11.183.1/24", "10.11.184.1/24",
                             "10.12.0.1/24", "10.0.0.1/16", "10.5.5.5/32", "2001:db8:500::1/64", "2001:db8:501::1/64"};
    for (const char *q : queries) {
        SCOPED_TRACE(q);
        const network_ip_prefix_t p = prefix_of(q);
        std::set<const R *> expect;
        for (const auto &[x, sp] : stored)
            if (network_ip_version_eq(sp.address.version, p.address.version) && network_ip_subnets_are_intersecting(&sp, &p))
                expect.insert(x);
        const std::vector<const R *> got = index.meeting(p);
        EXPECT_EQ(std::set<const R *>(got.begin(), got.end()), expect);
    }
    EXPECT_EQ(index.meeting(prefix_of("10.0.7.1/24")).size(), 2u);
    EXPECT_EQ(index.meeting(prefix_of("10.0.0.1/16")).size(), 3u);
    EXPECT_TRUE(index.meeting(prefix_of("10.11.184.1/24")).empty());
}

// Subnets numbered one after another lie side by side in the table, eight
// of one length together: runs across those groups, the same numbers at
// two lengths (whose slots differ in the mixed bits only), the shortest and
// longest lengths and the ends of the address space, learnt in order and
// backwards, answer as the pairwise test, each interface once.
TEST_F(AddrIndexTest, NeighbouringSubnetsAnswerAsThePairwiseTest) {
    R *ifs[] = {iface("gigabitethernet 1/0/1"), iface("gigabitethernet 1/0/2"), iface("loopback 1")};
    struct Run {
        const char *name;
        std::vector<std::string> subnets;
    };
    auto run_of = [](int64_t from, int64_t to, int len, bool backwards) {
        std::vector<std::string> out;
        for (int64_t i = from; i <= to; ++i) {
            const uint32_t n = static_cast<uint32_t>(backwards ? to - (i - from) : i) << (32 - len);
            out.push_back(zex::test::cat(n >> 24, ".", (n >> 16) & 255, ".", (n >> 8) & 255, ".", (n & 255) | (len < 32 ? 1 : 0), "/", len));
        }
        return out;
    };
    std::vector<Run> runs = {
        {"a run of /24 across groups", run_of(0x0A0000 + 3, 0x0A0000 + 29, 24, false)},
        {"the same numbers at /23 and /25, and /25 inside the /23", run_of(0x50000 + 3, 0x50000 + 21, 23, true)},
        {"the short lengths", {"0.0.0.0/0", "128.0.0.1/1", "64.0.0.1/2", "96.0.0.1/3", "10.0.0.1/8"}},
        {"the long lengths at the ends", run_of(0, 9, 32, true)},
    };
    for (const std::string &x : run_of(0x50000 + 3, 0x50000 + 21, 25, false)) runs[1].subnets.push_back(x);
    for (const std::string &x : run_of(0x140000 + 6, 0x140000 + 18, 25, false)) runs[1].subnets.push_back(x);
    for (const std::string &x : run_of(0x3FFFFFF0, 0x3FFFFFFF, 30, false)) runs[3].subnets.push_back(x);
    for (const std::string &x : run_of(0xFFFFFFF8u >> 1, 0x7FFFFFFF, 31, true)) runs[3].subnets.push_back(x);
    int met_one = 0, met_none = 0;
    for (const Run &r : runs) {
        SCOPED_TRACE(r.name);
        zex::ip::AddrIndex index(candidate()->ip_interfaces.ifaces);
        std::vector<std::pair<R *, network_ip_prefix_t>> stored;
        std::vector<network_ip_prefix_t> queries;
        int k = 0;
        for (const std::string &text : r.subnets) {
            const network_ip_prefix_t p = prefix_of(text.c_str());
            R *x = ifs[k++ % 3];
            index.add(x, p);
            stored.emplace_back(x, p);
            queries.push_back(p);
            // The neighbour just past each subnet, and the subnet one longer.
            if (p.prefix_len > 0 && p.prefix_len < 32) {
                network_ip_prefix_t next = p, inner = p;
                uint32_t a;
                memcpy(&a, p.address.addr.bytes, 4);
                a = __builtin_bswap32(__builtin_bswap32(a) + (1u << (32 - p.prefix_len)));
                memcpy(next.address.addr.bytes, &a, 4);
                inner.prefix_len = p.prefix_len + 1;
                queries.push_back(next);
                queries.push_back(inner);
            }
        }
        for (const network_ip_prefix_t &p : queries) {
            SCOPED_TRACE(network_ip_stringize_prefix_static(&p));
            std::set<const R *> expect;
            for (const auto &[x, sp] : stored)
                if (network_ip_subnets_are_intersecting(&sp, &p)) expect.insert(x);
            const std::vector<const R *> got = index.meeting(p);
            EXPECT_EQ(std::set<const R *>(got.begin(), got.end()), expect);
            EXPECT_EQ(got.size(), expect.size()) << "an interface answered twice";
            met_one += expect.size() == 1;
            met_none += expect.empty();
        }
    }
    // Most questions meet one interface; those past the ends of a run none.
    EXPECT_GT(met_one, 50);
    EXPECT_GT(met_none, 0);
}

// Each subnet asked and then added, as a create does, in neighbouring runs
// of one length that fill the table past its growths: a subnet asked and
// added at once, one added by a second interface after a question about it,
// one asked without being added before another is added, and lengths asked
// between the asking and the adding. After each run every subnet stored and
// the neighbours just past them answer as the pairwise test.
TEST_F(AddrIndexTest, SubnetsAskedThenAddedAnswerAsThePairwiseTest) {
    R *a = iface("gigabitethernet 1/0/1"), *b = iface("gigabitethernet 1/0/2"), *c = iface("loopback 1");
    zex::ip::AddrIndex index(candidate()->ip_interfaces.ifaces);
    std::vector<std::pair<R *, network_ip_prefix_t>> stored;
    auto expect_pairwise = [&](const network_ip_prefix_t &p) {
        std::set<const R *> expect;
        for (const auto &[x, sp] : stored)
            if (network_ip_version_eq(sp.address.version, p.address.version) && network_ip_subnets_are_intersecting(&sp, &p))
                expect.insert(x);
        const std::vector<const R *> got = index.meeting(p);
        EXPECT_EQ(std::set<const R *>(got.begin(), got.end()), expect) << network_ip_stringize_prefix_static(&p);
    };
    auto ask_and_add = [&](R *x, const network_ip_prefix_t &p) {
        (void)index.meeting(p);
        index.add(x, p);
        stored.emplace_back(x, p);
    };
    for (int i = 0; i < 2600; ++i) {
        const network_ip_prefix_t p = prefix_of(zex::test::cat("10.", 100 + i / 64, ".", (i % 64) * 4, ".1/30").c_str());
        ask_and_add(i % 2 ? a : b, p);
        if (i % 97 == 0) ask_and_add(c, p);  // the same subnet, a second holder
        if (i % 53 == 0) {
            // Asked and left out, then another asked about and added.
            (void)index.meeting(prefix_of(zex::test::cat("172.16.", i % 256, ".1/30").c_str()));
            ask_and_add(c, prefix_of(zex::test::cat("192.168.", i % 256, ".1/24").c_str()));
        }
        if (i % 211 == 0) {
            // A shorter length asked between the question and the add.
            const network_ip_prefix_t q = prefix_of(zex::test::cat("10.200.", i % 256, ".1/30").c_str());
            (void)index.meeting(q);
            (void)index.meeting(prefix_of("10.0.0.0/8"));
            index.add(a, q);
            stored.emplace_back(a, q);
        }
    }
    for (const auto &[x, p] : stored) {
        (void)x;
        expect_pairwise(p);
        network_ip_prefix_t next = p;
        uint32_t w;
        memcpy(&w, p.address.addr.bytes, 4);
        w = __builtin_bswap32(__builtin_bswap32(w) + (1u << (32 - p.prefix_len)));
        memcpy(next.address.addr.bytes, &w, 4);
        expect_pairwise(next);
    }
    EXPECT_EQ(index.meeting(prefix_of("10.100.0.1/30")).size(), 2u);  // b and c
    EXPECT_TRUE(index.meeting(prefix_of("172.16.0.1/30")).empty());

    // Fresh indexes filled past their first growth from different subnets,
    // so that the subnet whose add grows the table lies in a different
    // place of the grown one each time: every subnet still finds its holder.
    for (int run = 0; run < 24; ++run) {
        SCOPED_TRACE(run);
        zex::ip::AddrIndex fresh(candidate()->ip_interfaces.ifaces);
        std::vector<network_ip_prefix_t> added;
        for (int i = 0; i < 600; ++i) {
            const int n = run * 977 + i * 3;
            const network_ip_prefix_t p = prefix_of(zex::test::cat("10.", n / 16384 % 256, ".", n / 64 % 256, ".", n % 64 * 4 + 1, "/30").c_str());
            (void)fresh.meeting(p);
            fresh.add(a, p);
            added.push_back(p);
        }
        int found = 0;
        for (const network_ip_prefix_t &p : added) found += fresh.meeting(p).size() == 1;
        EXPECT_EQ(found, static_cast<int>(added.size()));
    }
}

// An index takes the emptied table of the index before it: none of the old
// subnets answers, and the new ones do.
TEST_F(AddrIndexTest, NextIndexKeepsNothingOfThePrevious) {
    R *a = iface("gigabitethernet 1/0/1"), *b = iface("gigabitethernet 1/0/2");
    {
        zex::ip::AddrIndex first(candidate()->ip_interfaces.ifaces);
        for (int i = 0; i < 5000; ++i) first.add(a, prefix_of(zex::test::cat("10.", i / 256, ".", i % 256, ".1/24").c_str()));
        ASSERT_EQ(first.meeting(prefix_of("10.1.1.1/24")).size(), 1u);
    }
    zex::ip::AddrIndex next(candidate()->ip_interfaces.ifaces);
    next.add(b, prefix_of("10.1.1.9/24"));
    for (const char *q : {"10.0.0.1/24", "10.19.135.1/24", "10.0.0.0/8"}) {
        const std::vector<const R *> got = next.meeting(prefix_of(q));
        EXPECT_EQ(std::set<const R *>(got.begin(), got.end()),
                  std::string(q) == "10.0.0.0/8" ? std::set<const R *>{b} : std::set<const R *>{})
            << q;
    }
    const std::vector<const R *> same = next.meeting(prefix_of("10.1.1.1/24"));
    EXPECT_EQ(std::vector<const R *>(same.begin(), same.end()), std::vector<const R *>{b});
}

// Sequences of creates, answered once by the plain walk and once through the
// index of a load, give the same answers and texts.
TEST_F(AddrIndexTest, CreatesAnswerAsThePlainWalk) {
    struct Step {
        const char *iface, *addr;
    };
    struct Case {
        const char *name;
        bool clustered;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the first interface of the walk is named, not the first indexed", false,
         {{"gigabitethernet 1/0/1.40", "10.0.1.1/24"}, {"gigabitethernet 1/0/1.10", "10.0.0.1/24"},
          {"loopback 1", "10.0.0.5/16"}}},
        {"another VRF or the global table does not meet", false,
         {{"gigabitethernet 1/0/1.10", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.0.2/24"},
          {"gigabitethernet 1/0/1.30", "10.0.0.3/16"}, {"loopback 2", "10.0.0.4/8"}, {"gigabitethernet 1/0/1.40", "10.0.0.9/28"}}},
        {"an inner, an outer and an equal subnet", false,
         {{"gigabitethernet 1/0/1.30", "172.16.5.1/24"}, {"loopback 2", "172.16.0.1/16"}, {"loopback 2", "172.16.5.9/32"},
          {"gigabitethernet 1/0/1.30", "172.16.6.1/24"}, {"loopback 2", "172.17.0.1/16"}}},
        {"units of the cluster decide", true,
         {{"loopback 1", "u1 10.9.0.1/24"}, {"gigabitethernet 1/0/1.10", "u2 10.9.0.2/24"},
          {"gigabitethernet 1/0/1.40", "u1 10.9.0.3/24"}, {"gigabitethernet 1/0/1.40", "10.9.0.4/16"}}},
        {"IPv6, its same-address rule on one interface", false,
         {{"gigabitethernet 1/0/1.30", "2001:db8::1/64"}, {"gigabitethernet 1/0/1.30", "2001:db8::1/48"},
          {"loopback 2", "2001:db8::2/56"}, {"gigabitethernet 1/0/1.30", "2001:db8:1::1/64"}}},
    };
    auto run = [&](const Case &c) {
        zex::test::reset_root(candidate());
        vrfs();
        cluster(c.clustered);
        for (const char *n : {"gigabitethernet 1/0/1.30", "loopback 2"}) iface(n)->ipv6_enable = 1;
        std::vector<std::pair<bool, std::string>> out;
        for (const Step &s : c.steps) out.push_back(add(s.iface, s.addr));
        return out;
    };
    int refused = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = run(c);
        std::vector<std::pair<bool, std::string>> indexed;
        {
            const zex::core::IndexScope scope;
            indexed = run(c);
        }
        EXPECT_EQ(indexed, plain);
        for (const auto &a : plain) refused += !a.first;
    }
    EXPECT_EQ(refused, 9);
    // The walk names the first interface in list order, whatever the order
    // in which the index learnt the subnets.
    const auto first = run(cases[0]);
    EXPECT_EQ(first[2].second, "check 'ip address': can not assign '10.0.0.5/16' on interface 'loopback 1', subnet 10.0.0.0/16 is "
                               "intersected\n\twith subnet 10.0.0.0/24 on interface gigabitethernet 1/0/1.10");
}

// The stored addresses are validated through one index; a VRF changed after
// the load makes two of them meet, and the check names the same address.
TEST_F(AddrIndexTest, ValidationAnswersAsThePlainWalk) {
    vrfs();
    for (const auto &[on, a] : std::vector<std::pair<const char *, const char *>>{
             {"gigabitethernet 1/0/1.10", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.0.2/24"},
             {"gigabitethernet 1/0/1.30", "10.0.0.3/24"}, {"loopback 1", "10.8.0.1/24"}})
        ASSERT_TRUE(add(on, a).first) << on;
    const struct {
        const char *sub, *vrf;
        const char *expect;
    } rows[] = {
        {"gigabitethernet 1/0/1.20", "blue", ""},
        {"gigabitethernet 1/0/1.20", "red",
         "check 'ip address': can not assign '10.0.0.1/24' on interface 'gigabitethernet 1/0/1.10', subnet 10.0.0.0/24 is "
         "intersected\n\twith subnet 10.0.0.0/24 on interface gigabitethernet 1/0/1.20"},
        {"gigabitethernet 1/0/1.10", "", 
         "check 'ip address': can not assign '10.0.0.1/24' on interface 'gigabitethernet 1/0/1.10', subnet 10.0.0.0/24 is "
         "intersected\n\twith subnet 10.0.0.0/24 on interface gigabitethernet 1/0/1.30"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.sub) + " in '" + r.vrf + "'");
        ASSERT_NO_FATAL_FAILURE(move_sub(r.sub, r.vrf));
        const std::string plain = check_all();
        std::string indexed;
        {
            const zex::core::IndexScope scope;
            indexed = check_all();
        }
        EXPECT_EQ(plain, r.expect);
        EXPECT_EQ(indexed, plain);
    }
}

// While a scope is open each interface answers the name printed outside
// one, descriptors that differ in one field (unit, slot, outer or inner VLAN,
// number) keeping their own names.
TEST_F(AddrIndexTest, KnownNamesAnswerAsPrinting) {
    const char *names[] = {"gigabitethernet 1/0/1", "gigabitethernet 1/0/10", "gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.10.7",
                           "gigabitethernet 1/0/1.10.8", "gigabitethernet 1/0/1.11", "gigabitethernet 2/0/1", "gigabitethernet 1/1/1",
                           "loopback 1", "loopback 2", "bridge 1", "port-channel 2"};
    std::vector<R> records(std::size(names));
    std::vector<std::string> printed;
    for (size_t i = 0; i < std::size(names); ++i) {
        records[i].desc = zex::test::desc_of(names[i]);
        printed.emplace_back(ZEXconfig_ip_iface_name_get(&records[i]));
        EXPECT_EQ(printed.back(), names[i]);
    }
    const zex::core::IndexScope scope;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(ZEXconfig_ip_iface_name_get(&records[i]), printed[i]) << "pass " << pass;
    // A record whose descriptor changed answers its new name.
    records[0].desc = zex::test::desc_of("gigabitethernet 1/0/3");
    EXPECT_STREQ(ZEXconfig_ip_iface_name_get(&records[0]), "gigabitethernet 1/0/3");
}

}  // namespace

namespace {

// The holders index of a validation: the address queries across a VRF answer
// as the walk over every interface, for each VRF (a named one, the global
// table under its two names, any, one that holds nothing), units set, IP
// version and shut-down state.
TEST_F(AddrIndexTest, VrfQueriesOfAValidationAnswerAsTheWalk) {
    const char *more = R"({"interfaces":{"subs":{"gigabitethernet 1/0/1.40":{"shutdown":true}}}})";
    const char *addresses[] = {"10.0.0.1", "10.0.0.3", "10.9.0.1", "10.9.0.2", "10.7.0.1", "2001:db8::1", "10.6.0.9"};
    const char *vrfs_asked[] = {"red", "blue", "", "default", "__any", "green"};
    const ZEXobject_units_set unit_sets[] = {0x01, 0x02, 0x03, 0x04, 0x07, 0x1F};
    using Fn = int (*)(const ZEXobject_units_set *, const void *, const network_ip_address_t *, const char *, uint8_t,
                       ZEXobject_units_set *);
    const Fn fns[] = {ZEXconfig_static_addrs_addr_assigned_in_vrf, ZEXconfig_static_addrs_addr_noassigned_in_vrf,
                      ZEXconfig_static_addrs_addr_exist_in_vrf, ZEXconfig_static_addrs_addr_noexist_in_vrf};
    for (const bool clustered : {false, true}) {
        SCOPED_TRACE(clustered ? "clustered" : "standalone");
        zex::test::reset_root(candidate());
        vrfs();
        ASSERT_EQ(ZEXconfig_parse(more, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        cluster(clustered);
        iface("loopback 2")->ipv6_enable = 1;
        for (const auto &[on, a] : std::vector<std::pair<const char *, const char *>>{
                 {"gigabitethernet 1/0/1.10", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.0.1/25"},
                 {"loopback 1", "10.7.0.1/32"}, {"gigabitethernet 1/0/1.30", "10.0.0.3/24"},
                 {"gigabitethernet 1/0/1.40", "10.6.0.9/28"}, {"loopback 2", "2001:db8::1/64"},
                 {"loopback 2", clustered ? "u2 10.9.0.1/24" : "10.9.0.1/24"},
                 {"gigabitethernet 1/0/1.10", clustered ? "u2 10.9.0.2/24" : "10.9.0.2/24"},
                 {"gigabitethernet 1/0/1.30", clustered ? "u1 10.9.0.2/24" : "10.8.0.2/24"}})
            ASSERT_TRUE(add(on, a).first) << on << " " << a << ": " << add(on, a).second;
        const auto answers = [&] {
            std::vector<std::string> out;
            for (const char *text : addresses)
                for (const char *vrf : vrfs_asked)
                    for (const ZEXobject_units_set units : unit_sets)
                        for (const uint8_t skip_off : {0, 1})
                            for (const Fn fn : fns) {
                                network_ip_address_t a;
                                EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
                                ZEXobject_units_set out_units = 0;
                                const int rc = fn(&units, candidate(), &a, vrf, skip_off, &out_units);
                                out.push_back(std::to_string(rc) + "/" + std::to_string(out_units));
                            }
            return out;
        };
        const std::vector<std::string> walked = answers();
        std::vector<std::string> indexed;
        {
            const zex::core::ReadOnlyScope scope;
            indexed = answers();
        }
        ASSERT_EQ(indexed.size(), walked.size());
        size_t yes = 0;
        for (size_t i = 0; i < walked.size(); ++i) {
            EXPECT_EQ(indexed[i], walked[i]) << "query " << i;
            yes += walked[i][0] == '1';
        }
        // Both answers occur: VRFs, units and the shut-down interface decide.
        EXPECT_GT(yes, walked.size() / 8);
        EXPECT_LT(yes, walked.size() * 7 / 8);
    }
}

}  // namespace

namespace {

// The validation of the stored addresses, once walked plainly and once in a
// read-only scope (where each interface's slot and VRF are read once and the
// interface itself is passed over for IPv4): the same first refusal, texts
// and all, for VRFs that make two subnets meet or not, cluster units that
// keep them apart, and the IPv6 rule on one interface.
TEST_F(AddrIndexTest, ValidationInAReadOnlyScopeAnswersAsThePlainWalk) {
    struct Row {
        const char *name;
        bool clustered;
        std::vector<std::pair<const char *, const char *>> addrs;
        // Sub-interfaces moved to another VRF after their addresses came.
        std::vector<std::pair<const char *, const char *>> moves;
        bool refused;
        // Loaded after the addresses, before the moves.
        const char *after = nullptr;
    };
    const Row rows[] = {
        {"nothing meets", false, {{"gigabitethernet 1/0/1.10", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.10", "10.0.0.2/24"},
                                  {"gigabitethernet 1/0/1.20", "10.0.0.3/24"}, {"loopback 2", "10.0.0.4/16"}}, {}, false},
        {"moved into the VRF of its neighbour", false,
         {{"gigabitethernet 1/0/1.10", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.0.2/24"}, {"loopback 1", "10.9.0.1/24"}},
         {{"gigabitethernet 1/0/1.20", "red"}}, true},
        {"moved into the global table, an outer subnet there", false,
         {{"loopback 2", "10.0.0.1/8"}, {"gigabitethernet 1/0/1.10", "10.0.0.5/24"}}, {{"gigabitethernet 1/0/1.10", ""}}, true},
        {"the later interface of the walk holds the inner subnet", false,
         {{"gigabitethernet 1/0/1.40", "10.0.1.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.0.1/16"}, {"loopback 1", "10.9.9.9/32"}},
         {{"gigabitethernet 1/0/1.20", "red"}}, true},
        {"the first of two met in the walk's order is named", false,
         {{"gigabitethernet 1/0/1.10", "10.0.0.1/16"}, {"gigabitethernet 1/0/1.30", "10.0.2.1/24"}, {"gigabitethernet 1/0/1.20", "10.0.1.1/24"}},
         {{"gigabitethernet 1/0/1.20", "red"}, {"gigabitethernet 1/0/1.30", "red"}}, true},
        {"other units do not meet", true,
         {{"loopback 1", "u2 10.9.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.9.0.2/24"}}, {{"gigabitethernet 1/0/1.20", "red"}}, false},
        {"the same unit meets", true,
         {{"loopback 1", "u1 10.9.0.1/24"}, {"gigabitethernet 1/0/1.20", "10.9.0.2/24"}}, {{"gigabitethernet 1/0/1.20", "red"}}, true},
        {"a BGP neighbour of the VRF it moved to", false,
         {{"gigabitethernet 1/0/1.20", "10.0.5.9/24"}, {"gigabitethernet 1/0/1.10", "10.0.0.1/24"}},
         {{"gigabitethernet 1/0/1.10", "blue"}}, true, R"({"routing":{"bgps":{"bgp 100 vrf blue":{"neighbors":{"10.0.0.1":{}}}}}})"},
        {"a BGP neighbour of another VRF", false, {{"gigabitethernet 1/0/1.10", "10.0.0.1/24"}}, {{"gigabitethernet 1/0/1.10", "red"}},
         false, R"({"routing":{"bgps":{"bgp 100 vrf blue":{"neighbors":{"10.0.0.1":{}}}}}})"},
        {"one of many BGP neighbours of the VRF it moved to", false,
         {{"gigabitethernet 1/0/1.20", "10.0.5.9/24"}, {"gigabitethernet 1/0/1.10", "10.0.0.1/24"}}, {{"gigabitethernet 1/0/1.10", "blue"}},
         true,
         R"({"routing":{"bgps":{"bgp 100":{"neighbors":{"10.0.7.1":{}}},"bgp 100 vrf blue":{"neighbors":{"10.0.0.200":{},"10.0.0.9":{},)"
         R"("10.0.0.1":{},"10.0.0.10":{},"2001:db8::1":{}}}}}})"},
        {"BGP neighbours beside the address, none on it", false, {{"gigabitethernet 1/0/1.10", "10.0.0.1/24"}},
         {{"gigabitethernet 1/0/1.10", "blue"}}, false,
         R"({"routing":{"bgps":{"bgp 100 vrf blue":{"neighbors":{"10.0.0.2":{},"10.0.0.0":{},"10.0.1.1":{},"0.0.0.1":{}}}}}})"},
        {"an IPv6 BGP neighbour of the VRF it moved to", false, {{"gigabitethernet 1/0/1.30", "2001:db8::1/64"}},
         {{"gigabitethernet 1/0/1.30", "blue"}}, true,
         R"({"routing":{"bgps":{"bgp 100 vrf blue":{"neighbors":{"10.0.0.1":{},"2001:db8::2":{},"2001:db8::1":{}}}}}})"},
        {"IPv6 twice on one interface", false,
         {{"gigabitethernet 1/0/1.30", "2001:db8::1/64"}, {"gigabitethernet 1/0/1.30", "2001:db8::2/64"}}, {}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        zex::test::reset_root(candidate());
        vrfs();
        cluster(r.clustered);
        iface("gigabitethernet 1/0/1.30")->ipv6_enable = 1;
        for (const auto &[on, a] : r.addrs) ASSERT_TRUE(add(on, a).first) << on << " " << a;
        if (r.after) {
            ASSERT_EQ(ZEXconfig_parse(r.after, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        }
        for (const auto &[sub, vrf] : r.moves) ASSERT_NO_FATAL_FAILURE(move_sub(sub, vrf));
        const std::string plain = check_all();
        std::string kept;
        {
            const zex::core::ReadOnlyScope scope;
            kept = check_all();
            // A second pass reads the kept answers only.
            EXPECT_EQ(check_all(), kept);
        }
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(!plain.empty(), r.refused) << plain;
        if (std::string(r.name).find("moved to") != std::string::npos) {
            EXPECT_NE(plain.find(", it is neighbor of BGP 100 VRF blue"), std::string::npos) << plain;
        }
        if (std::string(r.name).find("two met") != std::string::npos) {
            EXPECT_EQ(plain, "check 'ip address': can not assign '10.0.0.1/16' on interface 'gigabitethernet 1/0/1.10', subnet "
                             "10.0.0.0/16 is intersected\n\twith subnet 10.0.1.0/24 on interface gigabitethernet 1/0/1.20");
        }
    }
}

// The kept slots and VRFs of a read-only scope are those of the list and of
// the VRF lookup, interface by interface (VRFs of sub-interfaces, loopbacks
// and the global table); a record outside the list has no slot and its VRF is
// read afresh. Outside a read-only scope nothing is kept.
TEST_F(AddrIndexTest, KeptVrfsAnswerAsTheLookup) {
    vrfs();
    EXPECT_EQ(zex::ip::iface_vrfs(candidate()), nullptr);
    {
        const zex::core::IndexScope writable;
        EXPECT_EQ(zex::ip::iface_vrfs(candidate()), nullptr);
    }
    const zex::core::ReadOnlyScope scope;
    zex::ip::IfaceVrfs *kept = zex::ip::iface_vrfs(candidate());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(zex::ip::iface_vrfs(candidate()), kept);
    std::set<std::string> seen;
    int asked = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            const R *x = candidate()->ip_interfaces.ifaces.element[i];
            if (!x) continue;
            seen.insert(zex::test::expect_kept_vrf(candidate(), kept, x, i));
            ++asked;
        }
    EXPECT_EQ(seen, (std::set<std::string>{"", "red", "blue"}));
    EXPECT_GE(asked, 12);
    R outside{};
    outside.desc = zex::test::desc_of("gigabitethernet 1/0/1.20");
    EXPECT_EQ(kept->slot_of(&outside), zex::ip::IfaceVrfs::kNoSlot);
    EXPECT_EQ(kept->slot_of(nullptr), zex::ip::IfaceVrfs::kNoSlot);
    char got[32];
    EXPECT_EQ(zex::ip::iface_vrf_name(candidate(), &outside, got), 0);
    EXPECT_STREQ(got, "blue");
}

// The VRFs read by the pass over the sub-interface and Q-in-Q lists answer
// as the lookup outside a scope, for each interface of a clustered router,
// with the same log lines: the unit decides between equal numbers, a VRF
// name that fills its field cannot be read (and is asked again), a slot
// given in the descriptor, a Q-in-Q that does not print and two slots
// holding one descriptor are read as the lookup reads them. A VRF changed
// between two validations is read by the next one.
TEST_F(AddrIndexTest, SubVrfsReadInSlotOrderAnswerAsTheLookup) {
    const char *text = R"({"vrfs":{"red":{},"blue":{},"green":{}},
        "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},"gigabitethernet 2/0/1":{"port-mode":"routerport"}},
          "subs":{"gigabitethernet 2/0/1.10":{"vrf-instance":"blue"},"gigabitethernet 1/0/1.10":{"vrf-instance":"red"},
                  "gigabitethernet 1/0/1.20":{},"gigabitethernet 2/0/1.20":{"vrf-instance":"green"},
                  "gigabitethernet 1/0/1.30":{"vrf-instance":"green"},"gigabitethernet 1/0/1.40":{"vrf-instance":"red"},
                  "gigabitethernet 1/0/1.50":{"vrf-instance":"blue"},"gigabitethernet 1/0/1.60":{"vrf-instance":"red"}},
          "qinqs":{"gigabitethernet 1/0/1.10.5":{"vrf-instance":"blue"},"gigabitethernet 2/0/1.10.5":{"vrf-instance":"green"},
                   "gigabitethernet 1/0/1.20.5":{"vrf-instance":"red"},"gigabitethernet 1/0/1.20.6":{}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 2/0/1.10":{},"gigabitethernet 1/0/1.10":{},"gigabitethernet 1/0/1.20":{},
          "gigabitethernet 2/0/1.20":{},"gigabitethernet 1/0/1.30":{},"gigabitethernet 1/0/1.40":{},"gigabitethernet 1/0/1.50":{},
          "gigabitethernet 1/0/1.60":{},"gigabitethernet 1/0/1":{},"gigabitethernet 1/0/1.10.5":{},"gigabitethernet 2/0/1.10.5":{},
          "gigabitethernet 1/0/1.20.5":{},"gigabitethernet 1/0/1.20.6":{}}}})";
    cluster(true);
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXconfig_interfaces_subs_t &subs = candidate()->interfaces.subs;
    auto sub = [&](const char *name) -> ZEXconfig_interfaces_sub_t & {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int i = ZEXconfig_interfaces_get_sub_idx(&d, &subs);
        EXPECT_GE(i, 0) << name;
        return subs.element[i < 0 ? 0 : i];
    };
    // A VRF name that fills the whole field: no end, so it cannot be read.
    memset(sub("gigabitethernet 1/0/1.30").vrf, 'v', sizeof subs.element[0].vrf);
    // 1.40 given a slot: a lookup of it logs, so the pass leaves it alone.
    ZEXconfig_interfaces_sub_t &slotted = sub("gigabitethernet 1/0/1.40");
    slotted.iface.slot = 1;
    // 1.60 made a second holder of 1.50's descriptor, in a later slot: the first one answers.
    ZEXconfig_interfaces_sub_t &second = sub("gigabitethernet 1/0/1.60");
    second.iface = sub("gigabitethernet 1/0/1.50").iface;
    // A Q-in-Q VRF name that fills its field (left to its question), and an
    // interface outside the list whose Q-in-Q descriptor does not print.
    ZEXconfig_interfaces_qinqs_t &qinqs = candidate()->interfaces.qinq_list;
    auto qinq = [&](const char *name) -> ZEXconfig_interfaces_qinq_t & {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int i = ZEXconfig_qinq_search_by_desc(&qinqs, &d);
        EXPECT_GE(i, 0) << name;
        return *qinqs.element[i < 0 ? 0 : i];
    };
    memset(qinq("gigabitethernet 1/0/1.20.5").vrf, 'q', sizeof qinqs.element[0]->vrf);
    R unprintable_ip{};
    unprintable_ip.desc = qinq("gigabitethernet 1/0/1.20.6").iface;
    unprintable_ip.desc.vlan2 = 0xFFFF;
    char printed[ZEXCONFIG_IFACE_NAME_SIZE];
    ASSERT_NE(ZEXconfig_iface_stringize_desc(&unprintable_ip.desc, 0, printed, sizeof printed), 0);
    // The list's interfaces, and two outside it: one of the slotted
    // sub-interface, one without a sub-interface.
    R slotted_ip{}, missing{};
    slotted_ip.desc = slotted.iface;
    missing.desc = zex::test::desc_of("gigabitethernet 1/0/1.70");
    std::vector<const R *> asked = {&slotted_ip, &missing};
    for (const char *n : {"gigabitethernet 1/0/1", "gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.20", "gigabitethernet 1/0/1.30",
                          "gigabitethernet 1/0/1.40", "gigabitethernet 1/0/1.50", "gigabitethernet 1/0/1.60", "gigabitethernet 2/0/1.10",
                          "gigabitethernet 2/0/1.20", "gigabitethernet 1/0/1.10.5", "gigabitethernet 2/0/1.10.5",
                          "gigabitethernet 1/0/1.20.5", "gigabitethernet 1/0/1.20.6"})
        asked.push_back(iface(n));
    asked.push_back(&unprintable_ip);
    auto lookups = [&](zex::ip::IfaceVrfs *kept) {
        std::vector<std::string> out;
        for (const R *x : asked) {
            char got[32];
            memset(got, 'x', sizeof got);
            int rc;
            if (kept) rc = kept->vrf_of(x, got);
            else rc = ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &x->desc, got, sizeof got);
            out.push_back(zex::test::cat(ZEXconfig_iface_stringize_desc_static(&x->desc, 0), " slot ", int(x->desc.slot), ": ", rc, " ",
                                         rc == 0 ? std::string(got) : std::string("-")));
        }
        return out;
    };
    // The plain lookups and their log lines, then the kept answers of a
    // validation, whose pass over the list logs nothing of its own.
    auto plain_of = [&] {
        ZEXlog_capture_clear();
        std::vector<std::string> out = lookups(nullptr);
        out.push_back(captured());
        return out;
    };
    auto kept_of = [&](const std::vector<std::string> &plain) {
        const zex::core::ReadOnlyScope scope;
        ZEXlog_capture_clear();
        zex::ip::IfaceVrfs *kept = zex::ip::iface_vrfs(candidate());
        ASSERT_NE(kept, nullptr);
        // Nothing is read before the first question of a kind.
        EXPECT_EQ(kept->listed_vrf(zex::test::desc_of("gigabitethernet 1/0/1.10")), nullptr);
        std::vector<std::string> first = lookups(kept);
        first.push_back(captured());
        EXPECT_EQ(first, plain) << "first questions";
        // The passes read the VRFs that can be read without a log line.
        for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 2/0/1.10", "gigabitethernet 1/0/1.50", "gigabitethernet 2/0/1.20",
                              "gigabitethernet 1/0/1.10.5", "gigabitethernet 2/0/1.10.5"}) {
            EXPECT_NE(kept->listed_vrf(zex::test::desc_of(n)), nullptr) << n;
        }
        EXPECT_EQ(kept->listed_vrf(slotted.iface), nullptr);
        EXPECT_EQ(kept->listed_vrf(zex::test::desc_of("gigabitethernet 1/0/1.30")), nullptr);
        EXPECT_EQ(kept->listed_vrf(zex::test::desc_of("gigabitethernet 1/0/1.20.5")), nullptr);
        EXPECT_EQ(kept->listed_vrf(unprintable_ip.desc), nullptr);
        ZEXlog_capture_clear();
        std::vector<std::string> again = lookups(kept);
        again.push_back(captured());
        EXPECT_EQ(again, plain) << "kept answers";
    };
    const std::vector<std::string> plain = plain_of();
    const std::vector<std::string> expect = {
        "gigabitethernet 1/1/1.40 slot 1: 0 ",   "gigabitethernet 1/0/1.70 slot 0: 0 ",
        "gigabitethernet 1/0/1 slot 0: 0 ",      "gigabitethernet 1/0/1.10 slot 0: 0 red",
        "gigabitethernet 1/0/1.20 slot 0: 0 ",   "gigabitethernet 1/0/1.30 slot 0: -1 -",
        "gigabitethernet 1/0/1.40 slot 0: 0 ",   "gigabitethernet 1/0/1.50 slot 0: 0 blue",
        "gigabitethernet 1/0/1.60 slot 0: 0 ",   "gigabitethernet 2/0/1.10 slot 0: 0 blue",
        "gigabitethernet 2/0/1.20 slot 0: 0 green", "gigabitethernet 1/0/1.10.5 slot 0: 0 blue",
        "gigabitethernet 2/0/1.10.5 slot 0: 0 green", "gigabitethernet 1/0/1.20.5 slot 0: -1 -",
        "gigabitethernet 1/0/1.20.6 slot 0: 0 ", " slot 0: 0 ",
    };
    EXPECT_EQ(std::vector<std::string>(plain.begin(), plain.end() - 1), expect);
    EXPECT_NE(plain.back().find("desc->slot is really out of range"), std::string::npos) << plain.back();
    EXPECT_NE(plain.back().find("ZEXconfig_iface_stringize_desc failed"), std::string::npos) << plain.back();
    kept_of(plain);
    // Unit 2's 1.10 moves to another VRF between two validations.
    memcpy(sub("gigabitethernet 2/0/1.10").vrf, "red", 4);
    const std::vector<std::string> moved = plain_of();
    EXPECT_NE(moved, plain);
    kept_of(moved);
}

}  // namespace

namespace {

// The meetings worked out once per validation answer, for every stored
// address, the interfaces other than its own that the pairwise test finds
// holding a meeting subnet: nested, equal and disjoint subnets, both
// versions, across the VRFs (which the table leaves to the walk), nested
// subnets of one interface left out. A scope opened after more addresses
// came answers for them too.
TEST_F(AddrIndexTest, StoredMeetingsEqualThePairwiseTest) {
    vrfs();
    for (const char *n : {"gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.20", "gigabitethernet 1/0/1.30"}) iface(n)->ipv6_enable = 1;
    const std::vector<std::pair<const char *, const char *>> first = {
        {"gigabitethernet 1/0/1.10", "10.0.0.1/16"},      {"gigabitethernet 1/0/1.10", "10.0.5.1/24"},
        {"gigabitethernet 1/0/1.10", "2001:db8::1/48"},   {"gigabitethernet 1/0/1.20", "10.0.0.9/24"},
        {"gigabitethernet 1/0/1.20", "10.1.2.3/8"},       {"gigabitethernet 1/0/1.20", "2001:db8::5/64"},
        {"gigabitethernet 1/0/1.30", "10.0.0.10/24"},     {"gigabitethernet 1/0/1.30", "192.168.1.1/24"},
        {"gigabitethernet 1/0/1.30", "2001:db8:0:1::1/64"}, {"gigabitethernet 1/0/1.40", "192.168.1.5/25"},
        {"loopback 2", "172.16.0.1/12"}};
    const std::vector<std::pair<const char *, const char *>> later = {{"loopback 1", "172.16.9.9/32"}, {"loopback 2", "10.0.5.7/32"}};
    for (const auto &[on, a] : first) ASSERT_TRUE(add(on, a).first) << on << " " << a;
    auto compare = [&](size_t expect_asked, size_t expect_met) {
        const zex::core::ReadOnlyScope scope;
        zex::ip::AddrMeetings *m = zex::ip::addr_meetings(candidate());
        ASSERT_NE(m, nullptr);
        const ZEXconfig_ip_ifaces_t &l = candidate()->ip_interfaces.ifaces;
        size_t asked = 0, met = 0;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            const R *x = l.element[i];
            if (!x || !(x->hdr.obj_flags & ZEXobject_flag_active)) continue;
            for (const ZEXconfig_ip_iface_prefix_t *e : x->static_addrs.element) {
                if (!e || !(e->hdr.obj_flags & ZEXobject_flag_active)) continue;
                SCOPED_TRACE(zex::test::cat(ZEXconfig_iface_stringize_desc_static(&x->desc, 0), " ",
                                            network_ip_stringize_prefix_static(&e->prefix)));
                std::set<const R *> expect;
                for (uint32_t j = 0; j < ZEXCONFIG_IP_IFACES_CNT; ++j) {
                    const R *y = l.element[j];
                    if (!y || y == x || !(y->hdr.obj_flags & ZEXobject_flag_active)) continue;
                    for (const ZEXconfig_ip_iface_prefix_t *f : y->static_addrs.element)
                        if (f && (f->hdr.obj_flags & ZEXobject_flag_active) &&
                            network_ip_version_eq(f->prefix.address.version, e->prefix.address.version) &&
                            network_ip_subnets_are_intersecting(&f->prefix, &e->prefix))
                            expect.insert(y);
                }
                const std::vector<const R *> *got = m->others_meeting(i, &e->prefix);
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(std::set<const R *>(got->begin(), got->end()), expect);
                EXPECT_EQ(got->size(), expect.size()) << "an interface answered twice";
                ++asked;
                met += !expect.empty();
            }
            // A prefix that is not one of the slot's stored addresses has no
            // answer here.
            network_ip_prefix_t copy = x->static_addrs.element[0] ? x->static_addrs.element[0]->prefix : network_ip_prefix_t{};
            EXPECT_EQ(m->others_meeting(i, &copy), nullptr);
        }
        EXPECT_EQ(m->others_meeting(ZEXCONFIG_IP_IFACES_CNT, nullptr), nullptr);
        EXPECT_EQ(met, expect_met);
        EXPECT_EQ(asked, expect_asked);
    };
    compare(11, 10);
    for (const auto &[on, a] : later) ASSERT_TRUE(add(on, a).first) << on << " " << a;
    compare(13, 13);
}

}  // namespace

namespace {

// An index built over a root that already holds addresses on many
// interfaces (more than one batch of the build's reads, records in use and
// not, addresses in use and not) answers as the pairwise test over what is
// in use.
TEST_F(AddrIndexTest, BuiltOverStoredAddressesAnswersAsThePairwiseTest) {
    std::string subs, ifaces;
    constexpr int kSubs = 70;
    for (int n = 1; n <= kSubs; ++n) {
        const std::string name = zex::test::cat("gigabitethernet 1/0/1.", 10 + n);
        subs += zex::test::cat(n > 1 ? "," : "", "\"", name, "\":{}");
        // A /24 each, and a /16 on every fifth one.
        ifaces += zex::test::cat(n > 1 ? "," : "", "\"", name, "\":{\"static-addrs\":{\"10.", n, ".0.1/24\":{}",
                                 n % 5 ? "" : zex::test::cat(",\"10.", 100 + n, ".0.1/16\":{}"), "}}");
    }
    const std::string text = zex::test::cat(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},"subs":{)",
                                            subs, R"(}},"ip-interfaces":{"ifaces":{)", ifaces, "}}}");
    ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXconfig_ip_ifaces_t &list = candidate()->ip_interfaces.ifaces;
    // Every seventh interface out of use, and the first address of every
    // eleventh one.
    std::vector<R *> held;
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        R *x = list.element[i];
        if (x && (x->hdr.obj_flags & ZEXobject_flag_active) && ZEXconfig_iface_desc_is_sub(&x->desc)) held.push_back(x);
    }
    ASSERT_EQ(held.size(), static_cast<size_t>(kSubs));
    for (size_t i = 0; i < held.size(); ++i) {
        if (i % 7 == 3) held[i]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        if (i % 11 == 5) {
            for (uint32_t j = 0; j < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++j) {
                ZEXconfig_ip_iface_prefix_t *e = held[i]->static_addrs.element[j];
                if (e && (e->hdr.obj_flags & ZEXobject_flag_active)) {
                    e->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
                    break;
                }
            }
        }
    }
    const zex::ip::AddrIndex index(list);
    int answered = 0;
    for (int n = 0; n <= kSubs + 2; ++n) {
        for (const std::string &q : {zex::test::cat("10.", n, ".0.9/24"), zex::test::cat("10.", 100 + n, ".7.9/24"),
                                     zex::test::cat("10.", n, ".0.0/16"), zex::test::cat("10.", n & ~3, ".0.0/14")}) {
            SCOPED_TRACE(q);
            const network_ip_prefix_t p = prefix_of(q.c_str());
            std::set<const R *> expect;
            for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
                const R *x = list.element[i];
                if (!x || !(x->hdr.obj_flags & ZEXobject_flag_active)) continue;
                for (uint32_t j = 0; j < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++j) {
                    const ZEXconfig_ip_iface_prefix_t *e = x->static_addrs.element[j];
                    if (!e || !(e->hdr.obj_flags & ZEXobject_flag_active)) continue;
                    network_ip_prefix_t sp;
                    memcpy(&sp, &e->prefix, sizeof sp);
                    if (network_ip_version_eq(sp.address.version, p.address.version) && network_ip_subnets_are_intersecting(&sp, &p))
                        expect.insert(x);
                }
            }
            const std::vector<const R *> got = const_cast<zex::ip::AddrIndex &>(index).meeting(p);
            EXPECT_EQ(std::set<const R *>(got.begin(), got.end()), expect);
            answered += !expect.empty();
        }
    }
    // Most questions meet something, some several interfaces.
    EXPECT_GT(answered, 2 * kSubs);
    // The whole 10/8 meets every interface in use that still holds an
    // address in use: 70, less 10 out of use and 4 whose only address is not.
    EXPECT_EQ(const_cast<zex::ip::AddrIndex &>(index).meeting(prefix_of("10.0.0.0/8")).size(), 56u);
}

}  // namespace

namespace {

// The address queries of a load: while a load's scope is open, the lookups
// that only holders of an address answer (the interface holding it, whether
// it exists or not across a VRF) go through the index of subnets, and each
// answers as the walk over every interface, for every address, VRF and set
// of units asked, after each change the scope sees: addresses added and
// removed, a VRF changed without a callback, interfaces made and removed,
// and a second file loaded over the first.
TEST_F(AddrIndexTest, QueriesOfALoadAnswerAsTheWalk) {
    const char *addresses[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.9", "10.0.0.200", "10.7.0.1",
                               "10.9.0.1", "10.9.0.2", "10.9.0.3", "10.5.0.1", "2001:db8::1", "2001:db8::2", "192.0.2.1"};
    const char *vrfs_asked[] = {"red", "blue", "", "__any", "green"};
    const ZEXobject_units_set unit_sets[] = {0x01, 0x02, 0x03, 0x07, 0x1F};
    using Exist = int (*)(const ZEXobject_units_set *, const void *, const network_ip_address_t *, const char *, uint8_t,
                          ZEXobject_units_set *);
    using ByAddr = int (*)(const ZEXobject_units_set *, const void *, const network_ip_address_t *, const char *, uint8_t, R **,
                           int32_t *);
    const Exist exists[] = {ZEXconfig_static_addrs_addr_exist_in_vrf, ZEXconfig_static_addrs_addr_noexist_in_vrf};
    const ByAddr lookups[] = {ZEXconfig_get_iface_by_addr, ZEXconfig_static_addrs_get_iface_by_addr};
    const auto answers = [&] {
        std::vector<std::string> out;
        for (const char *text : addresses) {
            network_ip_address_t a;
            EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
            for (const char *vrf : vrfs_asked)
                for (const ZEXobject_units_set units : unit_sets)
                    for (const uint8_t skip_off : {0, 1}) {
                        for (const Exist fn : exists) {
                            ZEXobject_units_set failed = 0;
                            const int rc = fn(&units, candidate(), &a, vrf, skip_off, &failed);
                            out.push_back(std::to_string(rc) + "/" + std::to_string(failed));
                        }
                        for (const ByAddr fn : lookups) {
                            R *found = nullptr;
                            int32_t unit = -2;
                            const int rc = fn(&units, candidate(), &a, vrf, skip_off, &found, &unit);
                            out.push_back(std::to_string(rc) + "/" + (found ? ZEXconfig_ip_iface_name_get(found) : "-") + "/" +
                                          std::to_string(unit));
                        }
                    }
        }
        return out;
    };
    struct Step {
        const char *name;
        std::function<void()> change;
    };
    const auto clear_addr = [&](const char *on, const char *name) {
        R *e = iface(on);
        ASSERT_NE(e, nullptr) << on;
        const int idx = ZEXconfig_ip_iface_prefixes_search(&e->static_addrs, name, candidate(), nullptr);
        ASSERT_GE(idx, 0) << name;
        ASSERT_EQ(ZEXconfig_ip_iface_prefixes_clear(&e->static_addrs, static_cast<uint32_t>(idx)), 0);
    };
    const auto added = [&](const char *on, const char *name) {
        const auto [ok, why] = add(on, name);
        ASSERT_TRUE(ok) << on << " " << name << ": " << why;
    };
    const Step steps[] = {
        {"stored addresses, several holders of one subnet, one address in two VRFs",
         [&] {
             for (const auto &[on, a] : std::vector<std::pair<const char *, const char *>>{
                      {"gigabitethernet 1/0/1.40", "10.0.0.2/24"}, {"gigabitethernet 1/0/1.10", "10.9.0.1/24"},
                      {"gigabitethernet 1/0/1.20", "10.0.0.1/24"}, {"gigabitethernet 1/0/1.30", "10.0.0.1/24"},
                      {"loopback 1", "10.7.0.1/32"}, {"loopback 2", "2001:db8::1/64"}})
                 added(on, a);
         }},
        {"an address added to a subnet already held", [&] { added("gigabitethernet 1/0/1.40", "10.0.0.9/24"); }},
        {"an address of another unit", [&] { added("gigabitethernet 1/0/1.10", "u2 10.9.0.2/24"); }},
        {"an address removed", [&] { clear_addr("gigabitethernet 1/0/1.20", "10.0.0.1/24"); }},
        {"a VRF changed without a callback", [&] { move_sub("gigabitethernet 1/0/1.40", "blue"); }},
        {"an interface made and given an address",
         [&] {
             ZEXobject_error_description err{};
             ASSERT_GE(ZEXconfig_ip_ifaces_create(&candidate()->ip_interfaces.ifaces, "loopback 3", candidate(), &err), 0) << err.text;
             added("loopback 3", "10.9.0.3/24");
         }},
        {"an interface removed",
         [&] {
             const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1.30");
             const int slot = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
             ASSERT_GE(slot, 0);
             ASSERT_EQ(ZEXconfig_ip_ifaces_clear(&candidate()->ip_interfaces.ifaces, static_cast<uint32_t>(slot)), 0);
         }},
        {"a second file loaded over the first",
         [&] {
             ASSERT_EQ(ZEXconfig_parse(R"({"ip-interfaces":{"ifaces":{"loopback 2":{"static-addrs":{"10.0.0.200/24":{}}},
                                           "gigabitethernet 1/0/1.10":{"static-addrs":{"10.5.0.1/16":{}}}}}})",
                                       cfgs(), ZEXCONFIG_CANDIDATE),
                       0)
                 << captured();
         }},
    };
    for (const bool clustered : {false, true}) {
        SCOPED_TRACE(clustered ? "clustered" : "standalone");
        zex::test::reset_root(candidate());
        vrfs();
        cluster(clustered);
        iface("loopback 2")->ipv6_enable = 1;
        const zex::core::IndexScope scope;
        size_t found = 0, total = 0;
        for (const Step &s : steps) {
            SCOPED_TRACE(s.name);
            ASSERT_NO_FATAL_FAILURE(s.change());
            zex::ip::addr_shortcuts() = false;
            const std::vector<std::string> walked = answers();
            zex::ip::addr_shortcuts() = true;
            const std::vector<std::string> indexed = answers();
            ASSERT_EQ(indexed.size(), walked.size());
            for (size_t i = 0; i < walked.size(); ++i) {
                EXPECT_EQ(indexed[i], walked[i]) << "query " << i;
                found += walked[i][0] == '1';
            }
            total += walked.size();
        }
        // Both answers occur: addresses, VRFs and units decide.
        EXPECT_GT(found, total / 8);
        EXPECT_LT(found, total * 7 / 8);
    }
}

}  // namespace
