// What a VLAN create asks while a load runs (the ports and port-channel
// sub-interfaces that hold a VLAN id, the internal-usage VLAN budget) is
// answered from indexes kept for the load; every answer equals the one of
// the plain walks, step after step, as the records change under the index.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/cluster.hpp"
#include "interfaces/logical/fixture.hpp"
#include "switching/vlans_reserved.hpp"
#include "zexconfig/switching.h"

namespace {

using zex::test::captured;
using zex::test::cat;

class VlanIndexTest : public zex::test::SubsTest {
protected:
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }

    std::string create_vlan(uint32_t vid) {
        ZEXobject_error_description err{};
        const std::string name = cat("vlan ", vid);
        const int rc = ZEXconfig_vlans_create(&candidate()->vlans, name.c_str(), candidate(), &err);
        return cat("create ", vid, ": ", rc, " '", err.text, "' units ", static_cast<unsigned>(err.units));
    }
    std::string remove_vlan(uint32_t vid) {
        ZEXobject_error_description err{};
        const int rc = ZEXconfig_vlan_default(&candidate()->vlans.vlan[vid - 1], candidate(), &err, 0);
        return cat("remove ", vid, ": ", rc, " '", err.text, "'");
    }
    ZEXconfig_interfaces_sub_t *find_sub(const char *name) {
        const int i = ZEXconfig_interfaces_subs_search(&subs(), name, candidate(), nullptr);
        return i >= 0 ? &subs().element[i] : nullptr;
    }
    std::string remove_sub(const char *name) {
        ZEXconfig_interfaces_sub_t *s = find_sub(name);
        if (!s) return cat("no ", name);
        ZEXobject_error_description err{};
        return cat("remove ", name, ": ", ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0), " '", err.text, "'");
    }

    // Runs the steps on a fresh candidate, inside an index scope or not;
    // each step's text.
    std::vector<std::string> run(const std::vector<std::function<std::string()>> &steps, bool scoped, bool clustered) {
        zex::test::reset_root(candidate());
        zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
        std::vector<std::string> out;
        if (scoped) {
            const zex::core::IndexScope scope;
            for (const auto &s : steps) out.push_back(s());
        } else {
            for (const auto &s : steps) out.push_back(s());
        }
        return out;
    }
    void expect_same(const std::vector<std::function<std::string()>> &steps) {
        for (const bool clustered : {false, true}) {
            SCOPED_TRACE(clustered ? "clustered" : "standalone");
            const std::vector<std::string> plain = run(steps, false, clustered), kept = run(steps, true, clustered);
            ASSERT_EQ(plain.size(), kept.size());
            for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(kept[i], plain[i]) << "step " << i;
        }
    }
};

// The refusals for ids that ports, port-channels and port-channel
// sub-interfaces hold, with sub-interfaces that come, go and change their
// name after the index was made, and a record reset behind its callbacks.
TEST_F(VlanIndexTest, ReservedIdsAnswerAsThePlainWalk) {
    const std::vector<std::function<std::string()>> steps = {
        [&] { return create_vlan(300); },  // builds the index over no sub-interface
        [&] {
            port(5)->internal_usage_vlan = 110;
            port(3)->internal_usage_vlan = 110;
            return create_vlan(110);  // the first port by slot is named
        },
        [&] { return trunk("port-channel 2") ? std::string("trunk") : std::string("no trunk"); },
        [&] { return sub("port-channel 2.301") ? std::string("sub 301") : std::string("no sub"); },
        [&] { return create_vlan(301); },  // came after the index
        [&] { return sub("gigabitethernet 1/0/1.302") ? std::string("sub 302") : std::string("no sub"); },
        [&] { return create_vlan(302); },  // an Ethernet sub-interface holds none
        [&] { return sub("port-channel 2.303") ? std::string("sub 303") : std::string("no sub"); },
        [&] { return sub("port-channel 2.1303") ? std::string("sub 1303") : std::string("no sub"); },
        [&] { return create_vlan(303); },
        [&] { return remove_sub("port-channel 2.303"); },
        [&] { return create_vlan(303); },  // gone after the index
        [&] { return create_vlan(1303); },
        [&] {
            ZEXconfig_interfaces_sub_t *s = find_sub("port-channel 2.1303");
            if (!s) return std::string("no sub");
            EXPECT_EQ(ZEXconfig_interfaces_sub_name_set(s, "port-channel 2.1304"), 0);
            return std::string("renamed");
        },
        [&] { return create_vlan(1303); },
        [&] { return create_vlan(1304); },
        [&] {
            // A record put back to its initial bytes without a callback.
            ZEXconfig_interfaces_sub_t *s = find_sub("port-channel 2.301");
            if (!s) return std::string("no sub");
            void *parent = s->hdr.parent;
            memcpy(s, ZEXconfig_interfaces_sub_default_get(), sizeof *s);
            s->hdr.parent = parent;
            return std::string("reset");
        },
        [&] { return create_vlan(301); },
        [&] {
            port(3)->internal_usage_vlan = 0;
            return create_vlan(110);  // the next port holding it
        },
        [&] {
            port(5)->internal_usage_vlan = 0;
            return create_vlan(110);
        },
        [&] {
            // A port out of use holds nothing, whatever its field says.
            port(6)->internal_usage_vlan = 120;
            port(6)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
            return create_vlan(120);
        },
    };
    expect_same(steps);
    // The answers themselves, so that an equal fault on both roads shows (an
    // admitted create leaves the preset text).
    const std::vector<std::string> got = run(steps, true, false);
    const std::string p3 = ZEXconfig_interfaces_port_name_get(port(3)), p5 = ZEXconfig_interfaces_port_name_get(port(5));
    EXPECT_EQ(got[1], "create 110: -1 'VID 110 reserved by 'internal-usage-vlan' in port '" + p3 + "'' units 0");
    EXPECT_EQ(got[4], "create 301: -1 'can't create VLAN 301 because it is used by port-channel 2.301' units 0");
    EXPECT_EQ(got[6], "create 302: 301 'internal error' units 0");
    EXPECT_EQ(got[9], "create 303: -1 'can't create VLAN 303 because it is used by port-channel 2.303' units 0");
    EXPECT_EQ(got[11], "create 303: 302 'internal error' units 0");
    EXPECT_EQ(got[12], "create 1303: -1 'can't create VLAN 1303 because it is used by port-channel 2.1303' units 0");
    EXPECT_EQ(got[14], "create 1303: 1302 'internal error' units 0");
    EXPECT_EQ(got[15], "create 1304: -1 'can't create VLAN 1304 because it is used by port-channel 2.1304' units 0");
    EXPECT_EQ(got[17], "create 301: 300 'internal error' units 0");
    EXPECT_EQ(got[18], "create 110: -1 'VID 110 reserved by 'internal-usage-vlan' in port '" + p5 + "'' units 0");
    EXPECT_EQ(got[19], "create 110: 109 'internal error' units 0");
    EXPECT_EQ(got[20], "create 120: 119 'internal error' units 0");
}

// VLANs created up to the internal-usage budget: the refusal comes at the
// same id with the same text and units, with ports leaving and joining the
// routed ones as the VLANs fill up.
TEST_F(VlanIndexTest, BudgetEdgeAnswersAsThePlainWalk) {
    std::vector<std::function<std::string()>> steps;
    // Most of the table taken behind the create, as stored records are.
    steps.push_back([&] {
        for (uint32_t vid = 2; vid <= 4040; ++vid) candidate()->vlans.vlan[vid - 1].hdr.obj_flags |= ZEXobject_flag_active;
        return std::string("filled");
    });
    steps.push_back([&] {
        for (int i : {0, 2, 4, 6, 8}) port(i)->port_mode = ZEXconfig_port_mode_switchport;
        return std::string("switched");
    });
    for (uint32_t vid = 4041; vid <= 4094; ++vid) {
        steps.push_back([&, vid] { return create_vlan(vid); });
        if (vid == 4060)
            steps.push_back([&] {
                port(2)->port_mode = ZEXconfig_port_mode_routerport;  // routed after the index was made
                return std::string("routed");
            });
        if (vid == 4075) steps.push_back([&] { return remove_vlan(4041); });
    }
    expect_same(steps);
    // 54 free VLANs and 23 routed ports, 24 from VLAN 4061 on: each create
    // must leave one free VLAN beyond the ports' reservations.
    const std::vector<std::string> got = run(steps, true, false);
    auto answer = [&](uint32_t vid) {
        const std::string head = cat("create ", vid, ": ");
        for (const std::string &s : got)
            if (!s.compare(0, head.size(), head)) return s.substr(head.size());
        return std::string("none");
    };
    const std::string refusal = " Not enough free VLANs for L3 interfaces without reserved internal-usage-vlan' units 2";
    EXPECT_EQ(answer(4060), "4059 'internal error' units 0");
    EXPECT_EQ(answer(4070), "4069 'internal error' units 0");
    EXPECT_EQ(answer(4071), "-1 'can't create VLAN 4071." + refusal);
    EXPECT_EQ(answer(4075), "-1 'can't create VLAN 4075." + refusal);
    EXPECT_EQ(answer(4076), "4075 'internal error' units 0");
    EXPECT_EQ(answer(4077), "-1 'can't create VLAN 4077." + refusal);
}

// The index of port-channel sub-interfaces by VLAN against a walk of every
// slot, for every VLAN id, after sub-interfaces came and went.
TEST_F(VlanIndexTest, TrunkSubsByVlanEqualTheSlotWalk) {
    ASSERT_NE(trunk("port-channel 1"), nullptr);
    ASSERT_NE(trunk("port-channel 7"), nullptr);
    auto walk = [&](uint32_t vid) -> const ZEXconfig_interfaces_sub_t * {
        for (const auto &s : subs().element)
            if ((s.hdr.obj_flags & ZEXobject_flag_active) && s.vlan == vid && ZEXconfig_iface_desc_is_trunk_sub(&s.iface)) return &s;
        return nullptr;
    };
    auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (uint32_t vid = 1; vid <= 4094; ++vid)
            if (zex::switching::trunk_sub_on(candidate(), vid) != walk(vid)) ADD_FAILURE() << "VLAN " << vid;
    };
    {
        const zex::core::IndexScope scope;
        check("empty");
        for (const char *n : {"port-channel 1.10", "port-channel 7.10", "port-channel 1.4094", "gigabitethernet 1/0/2.11", "port-channel 7.11"})
            ASSERT_NE(sub(n), nullptr) << n;
        check("created");
        ASSERT_EQ(remove_sub("port-channel 1.10").substr(0, 28), "remove port-channel 1.10: 0 ");
        check("first of two removed");
        ASSERT_NE(sub("port-channel 1.10"), nullptr);
        check("created again");
        EXPECT_EQ(zex::switching::trunk_sub_on(candidate(), 10)->iface.number, walk(10)->iface.number);
    }
    // After the scope the slots are read as they stand, not from its index.
    ASSERT_EQ(remove_sub("port-channel 7.11").substr(0, 28), "remove port-channel 7.11: 0 ");
    ASSERT_NE(sub("port-channel 1.12"), nullptr);
    check("after the scope");
    EXPECT_EQ(walk(11), nullptr);
}

}  // namespace

namespace {

// The record that reserves a VLAN id in a list of `kCnt` slots (get and
// set read and write one), read four slots at a time, against a walk of
// every slot: a record alone in each slot (first, middle and last of its
// group of four, the list's first and last slot), out of use, reserving
// another id, and two that reserve it (the first by slot is answered), on
// the candidate's own slots and records put in their place.
template <typename T, uint32_t kCnt, typename Get, typename Set, typename Reserving>
void expect_first_of_walk(ZEXconfig_root_t *root, Get get, Set set, Reserving reserving) {
    constexpr uint32_t kVid = 1500;
    auto walk = [&](uint32_t vid) -> const T * {
        for (uint32_t k = 0; k < kCnt; ++k)
            if (const T *t = get(k); t && t->internal_usage_vlan == vid && (t->hdr.obj_flags & ZEXobject_flag_active)) return t;
        return nullptr;
    };
    std::vector<T *> saved(kCnt);
    for (uint32_t k = 0; k < kCnt; ++k) saved[k] = get(k);
    // Records of the table, each in use or not, reserving `vid`.
    std::vector<T> records(2);
    auto put = [&](uint32_t slot, size_t rec, uint32_t vid, bool on) {
        T &t = records[rec];
        memset(&t, 0, sizeof t);
        t.hdr.obj_flags = on ? ZEXobject_flag_active : 0;
        t.internal_usage_vlan = vid;
        set(slot, &t);
    };
    int found = 0;
    for (const bool keep_own : {false, true})
        for (uint32_t k = 0; k < kCnt; ++k) {
            const struct {
                const char *what;
                std::function<void()> fill;
            } cases[] = {
                {"alone", [&] { put(k, 0, kVid, true); }},
                {"out of use", [&] { put(k, 0, kVid, false); }},
                {"another id", [&] { put(k, 0, kVid + 1, true); }},
                {"two reserving", [&] { put(k, 0, kVid, true), put((k + 5) % kCnt, 1, kVid, true); }},
                {"one out of use before", [&] { put(k, 0, kVid, false), put((k + 1) % kCnt, 1, kVid, true); }},
            };
            for (const auto &c : cases) {
                SCOPED_TRACE(cat(c.what, " at slot ", k, keep_own ? ", beside the candidate's own" : ""));
                for (uint32_t s = 0; s < kCnt; ++s) set(s, keep_own ? saved[s] : nullptr);
                c.fill();
                for (const uint32_t vid : {kVid, kVid + 1, 1u, 4094u}) EXPECT_EQ(reserving(root, vid), walk(vid)) << vid;
                found += walk(kVid) != nullptr;
            }
        }
    for (uint32_t k = 0; k < kCnt; ++k) set(k, saved[k]);
    EXPECT_GT(found, 0);
}

TEST_F(VlanIndexTest, ReservingPortChannelIsTheFirstOfTheWalk) {
    using T = ZEXconfig_interfaces_trunk_t;
    constexpr uint32_t kCnt = ZEXCONFIG_INTERFACES_TRUNKS_CNT, kVid = 1500;
    ZEXconfig_interfaces_trunks_t &trunks = candidate()->interfaces.trunks;
    expect_first_of_walk<T, kCnt>(
        candidate(), [&](uint32_t k) { return trunks.trunks[k]; }, [&](uint32_t k, T *t) { trunks.trunks[k] = t; },
        zex::switching::trunk_reserving);
    // The VLAN create refuses the id as the walk names it.
    T *saved = trunks.trunks[kCnt - 1];
    T reserving{};
    reserving.hdr.obj_flags = ZEXobject_flag_active;
    reserving.internal_usage_vlan = kVid;
    trunks.trunks[kCnt - 1] = &reserving;
    EXPECT_EQ(create_vlan(kVid), cat("create ", kVid, ": -1 'VID ", kVid, " reserved by 'internal-usage-vlan' in port-channel' units 0"));
    trunks.trunks[kCnt - 1] = saved;
}

// The same of the ports, whose slots past the units of the board hold no
// record.
TEST_F(VlanIndexTest, ReservingPortIsTheFirstOfTheWalk) {
    using P = ZEXconfig_interfaces_port_t;
    ZEXconfig_interfaces_ports_t &ports = candidate()->interfaces.ports;
    expect_first_of_walk<P, ZEXCONFIG_INTERFACES_PORTS_CNT>(
        candidate(), [&](uint32_t k) { return ports.ports[k]; }, [&](uint32_t k, P *p) { ports.ports[k] = p; },
        zex::switching::port_reserving);
}

}  // namespace
