// The VRF and bridge group that the static address rules keep for the
// interface of the addresses created or checked one after another: they
// answer as the plain lookups, interface by interface and after the records
// they were read from change without a callback, and a load or a validation
// through them refuses as the plain walk does.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "ip/iface_facts.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;

// Sub-interfaces and Q-in-Q in VRFs "red" and "blue" and the global table,
// some in bridges, on the ports of two units; a loopback and a port.
constexpr const char *kConfig = R"({"vrfs":{"red":{},"blue":{}},
    "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},"gigabitethernet 1/0/2":{"port-mode":"routerport"},
        "gigabitethernet 2/0/1":{"port-mode":"routerport"}},
      "subs":{"gigabitethernet 1/0/1.10":{"vrf-instance":"red"},"gigabitethernet 1/0/1.20":{"vrf-instance":"blue"},
              "gigabitethernet 1/0/1.30":{"bridge-group":2},"gigabitethernet 1/0/2.10":{"vrf-instance":"blue"},
              "gigabitethernet 2/0/1.10":{"vrf-instance":"red","bridge-group":1},"gigabitethernet 2/0/1.20":{}},
      "qinqs":{"gigabitethernet 1/0/1.10.7":{"vrf-instance":"blue"},"gigabitethernet 1/0/1.20.7":{"bridge-group":1},
               "gigabitethernet 1/0/1.20.8":{"vrf-instance":"red"},"gigabitethernet 2/0/1.20.7":{"vrf-instance":"blue"}},
      "loopbacks":{"loopback 1":{"vrf-instance":"red"}}},
    "bridges":{"bridge 1":{"enable":true},"bridge 2":{"enable":true}},
    "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1.10":{},"gigabitethernet 1/0/1.20":{},"gigabitethernet 1/0/1.30":{},
      "gigabitethernet 1/0/2.10":{},"gigabitethernet 2/0/1.10":{},"gigabitethernet 1/0/1.10.7":{},"gigabitethernet 1/0/1.20.7":{},
      "gigabitethernet 1/0/1.20.8":{},"gigabitethernet 2/0/1.20.7":{},"loopback 1":{},"gigabitethernet 1/0/2":{}}}})";

// What the plain lookups answer for an interface, and what they logged.
struct Answers {
    int vrf_rc = 0;
    std::string vrf;
    int group = 0;
    std::string logged;
    bool operator==(const Answers &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Answers &a) {
    return os << "vrf " << a.vrf_rc << " '" << a.vrf << "', group " << a.group << ", logged '" << a.logged << "'";
}

class IfaceFactsTest : public zex::test::BlockTest {
public:
    void SetUp() override {
        BlockTest::SetUp();
        ASSERT_EQ(ZEXconfig_parse(kConfig, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        ZEXlog_capture_clear();
    }
    R *iface(const char *name) { return zex::test::ip_iface(candidate(), name); }
    ZEXconfig_root_t *root() const { return candidate(); }
    Answers plain(const R *x) {
        ZEXlog_capture_clear();
        Answers a;
        char vrf[32];
        memset(vrf, 0, sizeof vrf);
        a.vrf_rc = ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &x->desc, vrf, sizeof vrf);
        a.vrf = vrf;
        a.group = ZEXconfig_interfaces_get_bridge_group(candidate(), &x->desc);
        a.logged = captured();
        return a;
    }
    // The answers through the kept facts, asked in the order a create asks
    // them (VRF first) or a validation does (bridge group only).
    // `across` as a load asks (kept for the next object) or a validation.
    Answers kept(const R *x, bool vrf_first = true, bool across = true) {
        ZEXlog_capture_clear();
        Answers a;
        zex::ip::IfaceFacts facts(candidate(), x, across);
        char vrf[32];
        memset(vrf, 'x', sizeof vrf);
        if (vrf_first) {
            a.vrf_rc = facts.vrf_name(vrf);
            a.vrf = vrf;
        }
        a.group = facts.bridge_group();
        if (!vrf_first) {
            a.vrf_rc = facts.vrf_name(vrf);
            a.vrf = vrf;
        }
        a.logged = captured();
        return a;
    }
    ZEXconfig_interfaces_sub_t &sub(const char *name) {
        auto &subs = candidate()->interfaces.subs;
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int idx = ZEXconfig_interfaces_get_sub_idx(&d, &subs);
        EXPECT_GE(idx, 0) << name;
        return subs.element[idx < 0 ? 0 : idx];
    }
    int qinq_slot(const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int idx = ZEXconfig_qinq_search_by_desc(&candidate()->interfaces.qinq_list, &d);
        EXPECT_GE(idx, 0) << name;
        return idx;
    }
};

// What `run` answers outside a scope, then inside one (as a load).
template <typename Run>
auto plain_and_in_scope(Run run) {
    auto plain = run();
    decltype(plain) kept;
    {
        const zex::core::IndexScope scope;
        kept = run();
    }
    return std::make_pair(plain, kept);
}

const char *const kIfaces[] = {"gigabitethernet 1/0/1.10",   "gigabitethernet 1/0/1.20",   "gigabitethernet 1/0/1.30",
                               "gigabitethernet 1/0/2.10",   "gigabitethernet 2/0/1.10",   "gigabitethernet 1/0/1.10.7",
                               "gigabitethernet 1/0/1.20.7", "gigabitethernet 1/0/1.20.8", "gigabitethernet 2/0/1.20.7",
                               "loopback 1",                 "gigabitethernet 1/0/2"};

// Interface by interface, each asked several times in a row and the
// interfaces in turn (each taking the kept entry from another), in both
// orders of the questions, kept across objects and not: the answers of the
// lookups, VRFs and bridges of both units among them.
TEST_F(IfaceFactsTest, AnswersAsTheLookups) {
    std::vector<Answers> want;
    for (const char *n : kIfaces) want.push_back(plain(iface(n)));
    // The table decides: each VRF, the global table, each bridge and none.
    EXPECT_EQ(want[0], (Answers{0, "red", -1, ""}));
    EXPECT_EQ(want[2], (Answers{0, "", 2, ""}));
    EXPECT_EQ(want[4], (Answers{0, "red", 1, ""}));
    EXPECT_EQ(want[5], (Answers{0, "blue", -1, ""}));
    EXPECT_EQ(want[6], (Answers{0, "", 1, ""}));
    EXPECT_EQ(want[8].vrf, "blue");
    EXPECT_EQ(want[9].vrf, "red");
    const zex::core::IndexScope scope;
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < std::size(kIfaces); ++i) {
            SCOPED_TRACE(zex::test::cat("pass ", pass, " ", kIfaces[i]));
            const R *x = iface(kIfaces[i]);
            for (int again = 0; again < 3; ++again) EXPECT_EQ(kept(x, (again + pass) % 2 == 0, pass < 2), want[i]);
        }
}

// Changes to the records after their answers were kept, made without any
// callback: the next answers are those of the lookups, logs included, for
// the VRF, the bridge group, a record left unused, renamed, freed, put back
// at another address, and the whole root reset. The IP interfaces asked
// for are records of the test's own, so that the reset frees none of them.
TEST_F(IfaceFactsTest, FollowsChangesWithoutCallbacks) {
    auto own = [&](const char *name) {
        auto x = std::make_unique<R>();
        memcpy(x.get(), iface(name), sizeof(R));
        return x;
    };
    const std::unique_ptr<R> s = own("gigabitethernet 1/0/1.10"), q = own("gigabitethernet 1/0/1.20.8");
    auto &qinqs = candidate()->interfaces.qinq_list;
    const int qslot = qinq_slot("gigabitethernet 1/0/1.20.8");
    ASSERT_GE(qslot, 0);
    // The sub-interface's slot, found once: the changes below hide it from
    // the lookups.
    ZEXconfig_interfaces_sub_t &srec = sub("gigabitethernet 1/0/1.10");
    struct Step {
        const char *what;
        std::function<void()> change;
        const R *x;
    };
    const std::vector<Step> steps = {
        {"kept as loaded", [] {}, s.get()},
        {"VRF of the sub-interface", [&] { memcpy(srec.vrf, "blue", 5); }, s.get()},
        {"bridge group of the sub-interface", [&] { srec.bridge_group = 2; }, s.get()},
        {"sub-interface left unused", [&] { srec.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); }, s.get()},
        {"sub-interface in use again", [&] { srec.hdr.obj_flags |= ZEXobject_flag_active; }, s.get()},
        {"sub-interface renamed", [&] { srec.iface.vlan1 = 11; }, s.get()},
        {"sub-interface named back", [&] { srec.iface.vlan1 = 10; }, s.get()},
        // The kept fields are compared word by word: a change in the high
        // bytes of the last one must be seen too.
        {"high bytes of the sub-interface's bridge group", [&] { srec.bridge_group = 2u | 7u << 24; }, s.get()},
        {"kept Q-in-Q", [] {}, q.get()},
        {"VRF of the Q-in-Q", [&] { memset(qinqs.element[qslot]->vrf, 0, sizeof qinqs.element[qslot]->vrf); }, q.get()},
        {"bridge group of the Q-in-Q",
         [&] {
             const uint32_t g = 2;
             memcpy(&qinqs.element[qslot]->bridge_group, &g, sizeof g);
         },
         q.get()},
        {"high bytes of the Q-in-Q's bridge group",
         [&] {
             const uint32_t g = 2u | 7u << 24;
             memcpy(&qinqs.element[qslot]->bridge_group, &g, sizeof g);
         },
         q.get()},
        {"Q-in-Q put at another address",
         [&] {
             auto *moved = static_cast<ZEXconfig_interfaces_qinq_t *>(malloc(sizeof(ZEXconfig_interfaces_qinq_t)));
             ASSERT_NE(moved, nullptr);
             memcpy(moved, qinqs.element[qslot], sizeof *moved);
             memcpy(moved->vrf, "red", 4);
             free(qinqs.element[qslot]);
             qinqs.element[qslot] = moved;
         },
         q.get()},
        {"Q-in-Q freed",
         [&] {
             free(qinqs.element[qslot]);
             qinqs.element[qslot] = nullptr;
         },
         q.get()},
        {"root reset", [&] { zex::test::reset_root(candidate()); }, s.get()},
    };
    std::vector<Answers> seen;
    const zex::core::IndexScope scope;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Kept before the change, by a create's order of questions, then by
        // a validation's (changed again, from the new state).
        for (bool vrf_first : {true, false}) {
            (void)kept(step.x, vrf_first);
            step.change();
            if (qinqs.element[qslot] == nullptr && std::string(step.what) != "Q-in-Q freed" && std::string(step.what) != "root reset")
                FAIL() << "the Q-in-Q went";
            const Answers want = plain(step.x);
            EXPECT_EQ(kept(step.x, vrf_first), want);
            EXPECT_EQ(kept(step.x, !vrf_first), want);
            if (vrf_first) seen.push_back(want);
            if (!qinqs.element[qslot]) break;
        }
    }
    // The changes did change the answers.
    ASSERT_EQ(seen.size(), steps.size());
    EXPECT_EQ(seen[0], (Answers{0, "red", -1, ""}));
    EXPECT_EQ(seen[1].vrf, "blue");
    EXPECT_EQ(seen[2].group, 2);
    EXPECT_EQ(seen[3].vrf, "");
    EXPECT_EQ(seen[3].group, -1);
    EXPECT_NE(seen[3].logged, "");
    EXPECT_EQ(seen[4], (Answers{0, "blue", 2, ""}));
    EXPECT_EQ(seen[5].group, -1);
    EXPECT_EQ(seen[6], seen[4]);
    EXPECT_NE(seen[7].group, seen[6].group);
    EXPECT_EQ(seen[8].vrf, "red");
    EXPECT_EQ(seen[9].vrf, "");
    EXPECT_EQ(seen[10].group, 2);
    EXPECT_NE(seen[11].group, seen[10].group);
    EXPECT_EQ(seen[12].vrf, "red");
    EXPECT_EQ(seen[13].group, -1);
    EXPECT_EQ(seen[14].vrf, "");
}

// Sequences of creates, with records changed between them without a
// callback, answer the same in a scope (as a load) as without one: a bridge
// member is refused until it leaves its bridge, and a sub-interface or
// Q-in-Q moved into the VRF of another one meets its subnets there.
TEST_F(IfaceFactsTest, CreatesAnswerAsThePlainWalk) {
    struct Step {
        const char *iface, *addr;  // a create, or (addr null) a change
        std::function<void(IfaceFactsTest &)> change;
    };
    auto set_vrf = [](const char *name, const char *vrf) {
        return [name, vrf](IfaceFactsTest &t) {
            ZEXconfig_root_t *root = t.root();
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
            char *field = nullptr;
            if (ZEXconfig_iface_desc_is_qinq(&d)) field = root->interfaces.qinq_list.element[t.qinq_slot(name)]->vrf;
            else field = t.sub(name).vrf;
            memset(field, 0, 32);
            memcpy(field, vrf, strlen(vrf));
        };
    };
    const std::vector<Step> steps = {
        {"gigabitethernet 1/0/1.30", "10.1.0.1/24", {}},
        {"gigabitethernet 1/0/1.30", "10.1.1.1/24", {}},
        {nullptr, nullptr, [](IfaceFactsTest &t) { t.sub("gigabitethernet 1/0/1.30").bridge_group = 0xFFFFFFFFu; }},
        {"gigabitethernet 1/0/1.30", "10.1.2.1/24", {}},
        {"gigabitethernet 1/0/1.10", "10.2.0.1/24", {}},
        {"gigabitethernet 1/0/1.20", "10.2.0.2/24", {}},
        {"gigabitethernet 1/0/1.20", "10.2.1.2/24", {}},
        {nullptr, nullptr, set_vrf("gigabitethernet 1/0/1.20", "red")},
        {"gigabitethernet 1/0/1.20", "10.2.0.9/16", {}},
        {"gigabitethernet 1/0/1.10.7", "10.3.0.1/24", {}},
        {"gigabitethernet 1/0/1.20.8", "10.3.0.2/24", {}},
        {"gigabitethernet 1/0/1.20.8", "10.3.1.2/24", {}},
        {nullptr, nullptr, set_vrf("gigabitethernet 1/0/1.20.8", "blue")},
        {"gigabitethernet 1/0/1.20.8", "10.3.0.3/16", {}},
        {"gigabitethernet 1/0/1.20.7", "10.4.0.1/24", {}},
    };
    auto run = [&] {
        zex::test::reset_root(candidate());
        EXPECT_EQ(ZEXconfig_parse(kConfig, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
        std::vector<std::pair<bool, std::string>> out;
        for (const Step &step : steps) {
            if (!step.addr) {
                step.change(*this);
                continue;
            }
            R *e = iface(step.iface);
            ZEXobject_error_description err{};
            const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, step.addr, candidate(), &err);
            if (idx >= 0) {
                EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], step.addr), 0);
            }
            out.emplace_back(idx >= 0, err.text);
        }
        return out;
    };
    const auto [plain, kept] = plain_and_in_scope(run);
    EXPECT_EQ(kept, plain);
    ASSERT_EQ(plain.size(), 12u);
    const bool passed[] = {false, false, true, true, true, true, false, true, true, true, false, false};
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i].first, passed[i]) << i << ": " << plain[i].second;
    EXPECT_EQ(plain[1].second, "check 'ip address': can not assign '10.1.1.1/24' on interface 'gigabitethernet 1/0/1.30', interface is "
                               "included in the bridge 2");
    EXPECT_EQ(plain[6].second, "check 'ip address': can not assign '10.2.0.9/16' on interface 'gigabitethernet 1/0/1.20', subnet "
                               "10.2.0.0/16 is intersected\n\twith subnet 10.2.0.0/24 on interface gigabitethernet 1/0/1.10");
    EXPECT_EQ(plain[10].second, "check 'ip address': can not assign '10.3.0.3/16' on interface 'gigabitethernet 1/0/1.20.8', subnet "
                                "10.3.0.0/16 is intersected\n\twith subnet 10.3.0.0/24 on interface gigabitethernet 1/0/1.10.7");
}

// A GRE tunnel's bridge group and local address, both read from the record
// that one lookup of the tunnel finds: they answer as the public queries,
// logs included, for a tunnel in use with its IP interface, in a bridge,
// disabled, without a local address, in mode ethernet, and not configured
// (found by no lookup, so that every question takes the path that logs),
// in a load's scope and out of one, asked once or again.
class GreFactsTest : public zex::test::BlockTest {
public:
    void SetUp() override {
        BlockTest::SetUp();
        ASSERT_EQ(ZEXconfig_parse(R"({"bridges":{"bridge 3":{"enable":true}},
            "tunnels":{"gres":{"gre 1":{"enable":true,"local-address":"192.0.2.1","remote-address":"198.51.100.1"},
                               "gre 2":{"enable":true,"bridge-group":3,"local-address":"192.0.2.2"},
                               "gre 3":{"bridge-group":3},
                               "gre 4":{"enable":true,"mode":"ethernet","bridge-group":3}}}})",
                                  cfgs(), ZEXCONFIG_CANDIDATE),
                  0)
            << captured();
        ZEXlog_capture_clear();
    }
    struct Told {
        int group = 0, local_rc = 0;
        const void *local = nullptr;
        std::string logged;
        bool operator==(const Told &) const = default;
    };
    // The queries asked in the order the facts are asked below: the bridge
    // group once (the facts keep it), the local address at every ask.
    Told plain(const R *x, bool group_first = true, int asks = 1) {
        ZEXlog_capture_clear();
        Told t;
        for (int i = 0; i < asks; ++i) {
            void *local = nullptr;
            if (group_first && i == 0) t.group = ZEXconfig_interfaces_get_bridge_group(candidate(), &x->desc);
            t.local_rc = ZEXconfig_iface_get_local_address_by_desc(candidate(), &x->desc, &local);
            if (!group_first && i == 0) t.group = ZEXconfig_interfaces_get_bridge_group(candidate(), &x->desc);
            t.local = local;
        }
        t.logged = captured();
        return t;
    }
    Told facts(const R *x, bool across, bool group_first, int asks) {
        ZEXlog_capture_clear();
        zex::ip::IfaceFacts f(candidate(), x, across);
        Told t;
        for (int i = 0; i < asks; ++i) {
            void *local = nullptr;
            if (group_first) t.group = f.bridge_group();
            t.local_rc = f.local_address(&local);
            if (!group_first) t.group = f.bridge_group();
            t.local = local;
        }
        t.logged = captured();
        return t;
    }
};

std::ostream &operator<<(std::ostream &os, const GreFactsTest::Told &t) {
    return os << "group " << t.group << ", local " << t.local_rc << " " << t.local << ", logged '" << t.logged << "'";
}

TEST_F(GreFactsTest, AnswersAsTheQueries) {
    const char *const names[] = {"gre 1", "gre 2", "gre 3", "gre 4", "gre 9"};
    std::vector<Told> want;
    for (const char *n : names) want.push_back(plain(zex::test::ip_iface(candidate(), n)));
    const auto *gres = candidate()->tunnels.gres.element;
    // What decides: the tunnel's own record, its bridge only while enabled,
    // and no record at all for a tunnel not configured.
    EXPECT_EQ(want[0], (Told{-1, 0, &gres[0].local_address, ""}));
    EXPECT_EQ(want[1], (Told{3, 0, &gres[1].local_address, ""}));
    EXPECT_EQ(want[2], (Told{-1, 0, &gres[2].local_address, ""}));
    EXPECT_EQ(want[3].group, 3);
    EXPECT_EQ(want[4].local_rc, -1);
    EXPECT_EQ(want[4].group, -1);
    EXPECT_NE(want[4].logged.find("PTR_IS_NULL: iface"), std::string::npos) << want[4].logged;
    for (bool scope : {false, true}) {
        std::optional<zex::core::IndexScope> open;
        if (scope) open.emplace();
        for (size_t i = 0; i < std::size(names); ++i)
            for (bool across : {false, true})
                for (bool group_first : {false, true})
                    for (int asks : {1, 3}) {
                        SCOPED_TRACE(zex::test::cat(names[i], scope ? " in a scope" : "", across ? " across" : "",
                                                    group_first ? " group first" : " local first", " asked ", asks));
                        const R *x = zex::test::ip_iface(candidate(), names[i]);
                        const Told now = plain(x, group_first, asks);
                        EXPECT_EQ(now.group, want[i].group);
                        EXPECT_EQ(now.local, want[i].local);
                        EXPECT_EQ(facts(x, across, group_first, asks), now);
                    }
    }
}

// The static address rules that read the tunnel refuse as the queries
// tell, in a load's scope as without one: an address equal to the local
// address, an interface in an enabled bridge.
TEST_F(GreFactsTest, CreatesRefuseAsThePlainWalk) {
    const std::pair<const char *, const char *> steps[] = {
        {"gre 1", "192.0.2.1/24"}, {"gre 1", "192.0.3.1/24"}, {"gre 2", "192.0.4.1/24"},
        {"gre 3", "192.0.2.2/24"}, {"gre 9", "192.0.5.1/24"},
    };
    auto run = [&] {
        std::vector<std::pair<int, std::string>> out;
        for (const auto &[name, addr] : steps) {
            R *e = zex::test::ip_iface(candidate(), name);
            ZEXobject_error_description err{};
            ZEXlog_capture_clear();
            const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, addr, candidate(), &err);
            out.emplace_back(idx, std::string(err.text) + "|" + captured());
            if (idx >= 0) {
                EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], addr), 0);
                // Taken out again, so that the second run meets the same list.
                EXPECT_EQ(ZEXconfig_ip_iface_prefixes_clear(&e->static_addrs, static_cast<uint32_t>(idx)), 0);
            }
        }
        return out;
    };
    const auto [plain, kept] = plain_and_in_scope(run);
    EXPECT_EQ(kept, plain);
    ASSERT_EQ(plain.size(), std::size(steps));
    EXPECT_EQ(plain[0].first, -1);
    EXPECT_EQ(plain[0].second, "check 'ip address': can not assign '192.0.2.1/24' on interface 'gre 1', cannot set local address of the "
                               "same tunnel|");
    EXPECT_GE(plain[1].first, 0) << plain[1].second;
    EXPECT_EQ(plain[2].second, "check 'ip address': can not assign '192.0.4.1/24' on interface 'gre 2', interface is included in the "
                               "bridge 3|");
    EXPECT_GE(plain[3].first, 0) << plain[3].second << ": a disabled tunnel is in no bridge";
    EXPECT_EQ(plain[4].first, -1);
    EXPECT_NE(plain[4].second.find("PTR_IS_NULL: result"), std::string::npos) << plain[4].second;
}

}  // namespace
