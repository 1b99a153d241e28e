// The internal-usage VLAN budget close to its edge, where it stops testing
// ports once the untested ones can no longer make a unit short: its answer
// and short units equal those of counting every port that needs a VLAN,
// with the ports that need none first, last or spread, with and without a
// routed port-channel on the common unit, standalone and
// clustered, inside a load's index scope and outside.
#include <initializer_list>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/index_scope.hpp"
#include "ip/routed_index.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
#include "fixture/text.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/switching.h"

namespace {

class IuvBudgetTest : public zex::test::BlockTest {
protected:
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }

    // The ports with an IP interface that need an internal-usage VLAN, each
    // asked on its own.
    int needing() {
        int n = 0;
        for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
            ZEXconfig_interfaces_port_t *p = candidate()->interfaces.ports.ports[i];
            ZEXconfig_iface_desc_t d;
            if (!p || !(p->hdr.obj_flags & ZEXobject_flag_active) || ZEXconfig_iface_port_to_desc(i, &d) != 0) continue;
            if (ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d) < 0) continue;
            const int need = ZEXconfig_port_needs_IUV(p);
            EXPECT_NE(need, -1) << i;
            n += need == 1;
        }
        return n;
    }
    // Leaves exactly `n` VLANs free, taken behind the create as stored ones are.
    void leave_free(int n) {
        ZEXconfig_vlan_t *v = candidate()->vlans.vlan;
        for (int vid = 2; vid <= ZEXCONFIG_VLANS_CNT; ++vid) {
            if (vid <= ZEXCONFIG_VLANS_CNT - n) v[vid - 1].hdr.obj_flags |= ZEXobject_flag_active;
            else v[vid - 1].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        }
        ASSERT_EQ(ZEXconfig_vlans_free_count(&candidate()->vlans), n);
    }
};

TEST_F(IuvBudgetTest, NearTheEdgeAnswersAsCountingEveryPort) {
    std::vector<int> all(ZEXCONFIG_IFACE_PORTS_PER_UNIT);
    for (int i = 0; i < ZEXCONFIG_IFACE_PORTS_PER_UNIT; ++i) all[i] = i;
    const struct {
        const char *what;
        std::vector<int> switched;
    } cases[] = {
        {"all routed", {}},
        {"switched first", {0, 1, 2, 3, 4}},
        {"switched last", {23, 24, 25, 26, 27}},
        {"spread", {1, 9, 17, 25}},
        {"all switched", all},
    };
    int short_seen = 0, met_seen = 0;
    for (const bool clustered : {false, true})
        for (const bool scoped : {false, true})
            for (const bool channel : {false, true})
                for (const auto &c : cases) {
                    SCOPED_TRACE(std::string(c.what) + (clustered ? ", clustered" : ", standalone") + (scoped ? ", in a scope" : "") +
                                 (channel ? ", a routed port-channel" : ""));
                    zex::test::reset_root(candidate());
                    zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
                    for (int i : c.switched) candidate()->interfaces.ports.ports[i]->port_mode = ZEXconfig_port_mode_switchport;
                    // A routed port-channel sits on the common unit and needs one too.
                    int channels = 0;
                    if (channel) {
                        ZEXobject_error_description err{};
                        const int ti = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, "port-channel 1", candidate(), &err);
                        ASSERT_GE(ti, 0) << err.text;
                        ASSERT_EQ(ZEXconfig_trunk_needs_IUV(candidate()->interfaces.trunks.trunks[ti]), 1);
                        channels = 1;
                    }
                    const int ports = needing(), need = ports + channels;
                    EXPECT_EQ(ports, ZEXCONFIG_IFACE_PORTS_PER_UNIT - static_cast<int>(c.switched.size()));
                    std::optional<zex::core::IndexScope> scope;
                    // The budget must leave `min` VLANs beyond the reservations;
                    // one short, exactly at the edge and one beyond it.
                    for (const int min : {1, 3})
                        for (const int slack : {-1, 0, 1}) {
                            SCOPED_TRACE(zex::test::cat("min ", min, " slack ", slack));
                            scope.reset();
                            leave_free(need + min + slack);
                            if (scoped) scope.emplace();
                            uint8_t mask = 0xFF;
                            const int rc = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), min, &mask);
                            // Every port is on unit 1: only that unit can run short,
                            // unless no port needs one and the common part itself is.
                            EXPECT_EQ(rc, slack >= 0 ? 1 : 0);
                            EXPECT_EQ(mask, slack >= 0 ? 0 : ports ? 0x02 : 0x01);
                            EXPECT_EQ(ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), min, nullptr), rc);
                            (rc ? met_seen : short_seen)++;
                        }
                }
    EXPECT_GT(short_seen, 0);
    EXPECT_GT(met_seen, 0);
}

// Inside a scope the budget keeps the candidates of its last pass; writes
// behind them (no callback of the lists) must give the answer of a pass
// made afresh. The fresh answer is asked on another thread, where no scope
// is open and nothing is kept.
struct Answer {
    int rc;
    uint8_t mask;
    bool operator==(const Answer &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Answer &a) { return os << "rc " << a.rc << " mask " << int(a.mask); }

Answer ask(ZEXconfig_root_t *root, ZEXobject_units_set units, int min) {
    uint8_t mask = 0xFF;
    const int rc = ZEXconfig_ip_interfaces_free_iuv_ME(&units, root, min, &mask);
    return {rc, mask};
}
Answer ask_unscoped(ZEXconfig_root_t *root, ZEXobject_units_set units, int min) {
    Answer a{};
    std::thread([&] { a = ask(root, units, min); }).join();
    return a;
}

TEST_F(IuvBudgetTest, KeptCandidatesFollowWritesBehindThem) {
    constexpr int kPort = 5;
    ZEXconfig_root_t *c = candidate();
    auto port = [&] { return c->interfaces.ports.ports[kPort]; };
    const ZEXconfig_iface_desc_t port_desc = zex::test::desc_of("gigabitethernet 1/0/6");
    auto drop_port_iface = [&] {
        ZEXobject_error_description err{};
        ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(c, &port_desc, &err), 0) << err.text;
    };
    auto flag = [](void *n, bool on) {
        auto *h = static_cast<ZEXobject_header_t *>(n);
        h->obj_flags = static_cast<uint8_t>(on ? h->obj_flags | ZEXobject_flag_active : h->obj_flags & ~ZEXobject_flag_active);
    };
    // The port's record replaced in its slot by a switched copy (which
    // needs none); put back after the case, the copy freed.
    ZEXconfig_interfaces_port_t *replaced = nullptr, *copy = nullptr;
    uint32_t saved = 0;  // a field that a case puts back behind the scope
    auto replace = [&](void (*change)(ZEXconfig_interfaces_port_t &)) {
        copy = static_cast<ZEXconfig_interfaces_port_t *>(malloc(sizeof(ZEXconfig_interfaces_port_t)));
        ASSERT_NE(copy, nullptr);
        memcpy(copy, port(), sizeof *copy);
        change(*copy);
        replaced = port();
        c->interfaces.ports.ports[kPort] = copy;
    };
    const struct {
        const char *what;
        // Before the scope opens, and the free VLANs left then, beside the
        // ports that need one.
        std::function<void()> before;
        int slack;
        std::function<void()> behind;
        bool changes;  // whether the fresh answer differs from the first
        // A test broken once the free VLANs are counted, before the first answer.
        std::function<void()> broken = {};
    } cases[] = {
        {"nothing", [] {}, 0, [] {}, false},
        {"port back in use", [&] { flag(port(), false); }, 0, [&] { flag(port(), true); }, true},
        {"port out of use", [] {}, -1, [&] { flag(port(), false); }, true},
        {"interface out of use", [] {}, -1,
         [&] { flag(c->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&c->ip_interfaces, &port_desc)], false); }, true},
        {"interface removed", [] {}, -1, [&] { drop_port_iface(); }, true},
        {"interface created", [&] { drop_port_iface(); }, 0,
         [&] { ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&c->ip_interfaces.ifaces, &port_desc), 0); }, true},
        {"record replaced", [] {}, -1, [&] { replace([](ZEXconfig_interfaces_port_t &p) { p.port_mode = ZEXconfig_port_mode_switchport; }); },
         true},
        // Its test fails: the budget answers that failure.
        {"record outside a root", [] {}, 0, [&] { replace([](ZEXconfig_interfaces_port_t &p) { p.hdr.parent = nullptr; }); }, true},
        {"bridge group out of range", [] {}, 0, [&] { port()->bridge_group = 600; }, true},
        {"index names no port", [] {}, 0, [&] { port()->idx = 4000; }, true},
        // A test that failed before the scope and is sound again behind
        // the kept candidates: the kept pass judges it afresh.
        {"bridge group back in range", [] {}, 0, [&] { port()->bridge_group = saved; }, true,
         [&] { saved = port()->bridge_group, port()->bridge_group = 600; }},
        {"index back to its port", [] {}, 0, [&] { port()->idx = saved; }, true, [&] { saved = port()->idx, port()->idx = 4000; }},
    };
    for (const int min : {1, 2})
        for (const int slack : {-1, 0})
        for (const auto &k : cases) {
            SCOPED_TRACE(zex::test::cat(k.what, ", min ", min, ", slack ", slack));
            zex::test::reset_root(c);
            k.before();
            const int need = needing();
            leave_free(need + min + k.slack);
            if (k.broken) k.broken();
            const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(c);
            const Answer first = ask_unscoped(c, units, min);
            {
                const zex::core::IndexScope scope;
                EXPECT_EQ(ask(c, units, min), first);
                EXPECT_EQ(ask(c, units, min), first);
                k.behind();
                const Answer fresh = ask_unscoped(c, units, min);
                EXPECT_EQ(fresh == first, !k.changes) << fresh;
                EXPECT_EQ(ask(c, units, min), fresh);
                // Over other units the candidates are others.
                EXPECT_EQ(ask(c, 0x01, min), ask_unscoped(c, 0x01, min));
                EXPECT_EQ(ask(c, units, min), fresh);
            }
            if (replaced) {
                c->interfaces.ports.ports[kPort] = replaced;
                free(copy);
                replaced = copy = nullptr;
            }
        }
}

// The same for a routed port-channel (its record read through the
// port-channel list's slot): each write behind the kept pass gives the
// answer of a pass made afresh, one VLAN short at first (where a change may
// let the budget be met) and exactly at the edge (where the budget is met
// without asking each candidate while every test is sound).
TEST_F(IuvBudgetTest, KeptPortChannelFollowsWritesBehindIt) {
    ZEXconfig_root_t *c = candidate();
    using Trunk = ZEXconfig_interfaces_trunk_t;
    const struct {
        const char *what;
        // A write behind the kept pass to the port-channel of slot `ti`.
        std::function<void(Trunk &, ZEXconfig_root_t *, int ti)> behind;
    } cases[] = {
        {"nothing", [](Trunk &, ZEXconfig_root_t *, int) {}},
        {"out of use", [](Trunk &t, ZEXconfig_root_t *, int) { t.hdr.obj_flags = static_cast<uint8_t>(t.hdr.obj_flags & ~ZEXobject_flag_active); }},
        {"bridge group out of range", [](Trunk &t, ZEXconfig_root_t *, int) { t.bridge_group = 600; }},
        {"index names no port-channel", [](Trunk &t, ZEXconfig_root_t *, int) { t.idx = 4000; }},
        {"outside a root", [](Trunk &t, ZEXconfig_root_t *, int) { t.hdr.parent = nullptr; }},
        {"slot emptied", [](Trunk &, ZEXconfig_root_t *r, int ti) { r->interfaces.trunks.trunks[ti] = nullptr; }},
    };
    int answers_changed = 0;
    for (const int min : {1, 2})
        for (const int slack : {-1, 0})
        for (const auto &k : cases) {
            SCOPED_TRACE(zex::test::cat(k.what, ", min ", min, ", slack ", slack));
            zex::test::reset_root(c);
            ZEXobject_error_description err{};
            const int ti = ZEXconfig_interfaces_trunks_create(&c->interfaces.trunks, "port-channel 1", c, &err);
            ASSERT_GE(ti, 0) << err.text;
            Trunk *t = c->interfaces.trunks.trunks[ti];
            ASSERT_EQ(ZEXconfig_trunk_needs_IUV(t), 1);
            // Beside the ports and the port-channel together.
            leave_free(needing() + 1 + min + slack);
            const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(c);
            const Answer first = ask_unscoped(c, units, min);
            {
                const zex::core::IndexScope scope;
                EXPECT_EQ(ask(c, units, min), first);
                EXPECT_EQ(ask(c, units, min), first);
                k.behind(*t, c, ti);
                const Answer fresh = ask_unscoped(c, units, min);
                answers_changed += !(fresh == first);
                EXPECT_EQ(ask(c, units, min), fresh);
                EXPECT_EQ(ask(c, units, min), fresh);
            }
            // The record goes back into its slot, in its list, to be freed by the next reset.
            t->hdr.parent = &c->interfaces.trunks;
            c->interfaces.trunks.trunks[ti] = t;
        }
    EXPECT_GT(answers_changed, 0);
}

// The routed interfaces' copy that the scope's first IP interface create
// makes stays that of a pass made afresh (outside a scope, on another
// thread) while interfaces come before and after the ports in name order,
// a port-channel interface comes and one goes; the budget answers as
// outside the scope throughout.
std::vector<zex::ip::RoutedIface> routed_unscoped(const ZEXconfig_ip_ifaces_t &l) {
    std::vector<zex::ip::RoutedIface> out;
    std::thread([&] { zex::ip::routed_ifaces(l, &out); }).join();
    return out;
}
bool same(const std::vector<zex::ip::RoutedIface> &a, const std::vector<zex::ip::RoutedIface> &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].unit != b[i].unit || a[i].iface != b[i].iface || a[i].host_port != b[i].host_port || a[i].kind != b[i].kind ||
            a[i].slot != b[i].slot)
            return false;
    return true;
}

TEST_F(IuvBudgetTest, RoutedCopyOfTheFirstCreateFollowsTheList) {
    ZEXconfig_root_t *c = candidate();
    ZEXconfig_ip_ifaces_t &l = c->ip_interfaces.ifaces;
    const int need = needing();
    leave_free(need + 1);
    const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(c);
    const zex::core::IndexScope scope;
    const uint64_t passes = zex::ip::routed_ifaces_passes();
    auto create = [&](const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&l, &d), 0) << name;
    };
    const struct {
        const char *what;
        std::function<void()> step;
        uint64_t passes;  // made in the scope after the step, before the copy is asked for
    } steps[] = {
        // Only the scope's first create makes the copy: one that comes after
        // it was dropped leaves it to the next question.
        {"the first create", [&] { create("loopback 1"); }, 1},
        {"before the ports", [&] { create("bridge 7"); }, 1},
        {"among the ports", [&] { create("gigabitethernet 1/0/3.20"); }, 1},
        {"after the ports", [&] { create("vti 12"); }, 1},
        {"a port-channel interface, then another", [&] { create("port-channel 9"); create("loopback 7"); }, 1},
        {"then others", [&] { create("bridge 2"); create("loopback 4"); }, 2},
        // The removal drops the copy; the next question makes it again.
        {"one removed", [&] {
             ZEXobject_error_description err{};
             const ZEXconfig_iface_desc_t d = zex::test::desc_of("bridge 7");
             ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(c, &d, &err), 0) << err.text;
         }, 2},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        // Counted before the copy is asked for, which would make it.
        EXPECT_EQ(zex::ip::routed_ifaces_passes() - passes, s.passes);
        std::vector<zex::ip::RoutedIface> scratch;
        EXPECT_TRUE(same(zex::ip::routed_ifaces(l, &scratch), routed_unscoped(l)));
        EXPECT_EQ(ask(c, units, 1), ask_unscoped(c, units, 1));
        EXPECT_EQ(ask(c, units, 2), ask_unscoped(c, units, 2));
    }
}

}  // namespace
