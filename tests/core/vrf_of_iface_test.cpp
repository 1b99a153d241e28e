// The VRF of a sub-interface or Q-in-Q interface, read from the record in its
// list slot: inside an index scope, where the slot searches keep what they
// found, the answers equal those without one, also after the list changed
// under the kept slots (an insert that moves them, a removal, a rename, a
// record taken out of use without its callback, a VRF written in place).
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "core/node_read.hpp"
#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

class VrfOfIfaceTest : public zex::test::BlockTest {
protected:
    ZEXconfig_interfaces_qinqs_t *qinqs() { return &candidate()->interfaces.qinq_list; }
    void parse(const char *text) { ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured(); }
    ZEXconfig_interfaces_qinq_t *qinq(const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) {
            ZEXconfig_interfaces_qinq_t *q = qinqs()->element[i];
            if (q && memcmp(&q->iface, &d, sizeof d) == 0) return q;
        }
        return nullptr;
    }
    // Two routed ports with sub-interfaces and Q-in-Q interfaces in VRFs
    // "red" and "blue" and the global table.
    void base() {
        parse(R"({"vrfs":{"red":{},"blue":{}},
            "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},"gigabitethernet 2/0/1":{"port-mode":"routerport"}},
              "subs":{"gigabitethernet 1/0/1.10":{"vrf-instance":"red"},"gigabitethernet 1/0/1.20":{},
                      "gigabitethernet 2/0/1.10":{"vrf-instance":"blue"}},
              "qinqs":{"gigabitethernet 1/0/1.10.7":{"vrf-instance":"blue"},"gigabitethernet 1/0/1.10.30":{},
                       "gigabitethernet 1/0/1.20.5":{"vrf-instance":"red"},"gigabitethernet 2/0/1.10.7":{"vrf-instance":"red"}}}})");
    }
    // The answers for every asked interface: the VRF lookup's result and
    // name, and the VRF membership test.
    std::vector<std::string> answers() {
        static const char *const kAsked[] = {
            "gigabitethernet 1/0/1.10",    "gigabitethernet 1/0/1.20",   "gigabitethernet 2/0/1.10",  "gigabitethernet 1/0/1.30",
            "gigabitethernet 1/0/1.10.7",  "gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.20.5", "gigabitethernet 2/0/1.10.7",
            "gigabitethernet 1/0/1.10.3",  "gigabitethernet 1/0/1.10.8",  "gigabitethernet 2/0/1.20.7", "gigabitethernet 1/0/1.10.2",  "gigabitethernet 1/0/1.20.8",
        };
        std::vector<std::string> out;
        for (const char *n : kAsked) {
            const ZEXconfig_iface_desc_t d = desc_of(n);
            // Asked twice: the second answer comes from the kept slot.
            for (int i = 0; i < 2; ++i) {
                char vrf[32] = "stale";
                const int rc = ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &d, vrf, sizeof vrf);
                out.push_back(zex::test::cat(n, ": ", rc, " '", vrf, "' ", ZEXconfig_iface_is_included_into_vrf(candidate(), &d)));
            }
        }
        return out;
    }
};

// Steps on the list, answered without a scope and then inside one.
using Steps = std::vector<std::pair<const char *, std::function<void()>>>;

TEST_F(VrfOfIfaceTest, KeptSlotsAnswerAsTheSearch) {
    // Renamed through the list's name callback, as the framework renames.
    auto rename = [&](const char *from, const char *to) {
        return [this, from, to] {
            ZEXconfig_interfaces_qinq_t *q = qinq(from);
            ASSERT_NE(q, nullptr);
            ASSERT_EQ(ZEXconfig_interfaces_qinq_name_set(q, to), 0);
        };
    };
    auto idle = [&](const char *name) {
        return [this, name] { qinq(name)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); };
    };
    const Steps after_first_question = {
        {"as loaded", [] {}},
        // Sorts before every Q-in-Q of the list: each one moves up a slot.
        {"an insert before the kept slots",
         [&] { parse(R"({"interfaces":{"qinqs":{"gigabitethernet 1/0/1.10.2":{"vrf-instance":"red"}}}})"); }},
        {"a VRF written in place", [&] { strcpy(qinq("gigabitethernet 1/0/1.10.30")->vrf, "red"); }},
        {"a removal",
         [&] {
             const ZEXconfig_interfaces_qinq_t *gone = qinq("gigabitethernet 1/0/1.10.7");
             uint32_t at = 0;
             while (at < ZEXCONFIG_INTERFACES_QINQ_CNT && qinqs()->element[at] != gone) ++at;
             ASSERT_LT(at, ZEXCONFIG_INTERFACES_QINQ_CNT);
             ASSERT_EQ(ZEXconfig_interfaces_qinqs_clear(qinqs(), at), 0);
             ASSERT_EQ(ZEXobject_list_sort(qinqs()), 0);
         }},
        {"a rename in place", rename("gigabitethernet 1/0/1.20.5", "gigabitethernet 1/0/1.20.8")},
        {"out of use without its callback", idle("gigabitethernet 2/0/1.10.7")},
    };
    // Changes made before the first question of the scope: a record out of
    // use in the middle of the list, back in use, renamed.
    const Steps before_first_question = {
        {"out of use in the middle", idle("gigabitethernet 1/0/1.10.7")},
        {"back in use", [&] { qinq("gigabitethernet 1/0/1.10.7")->hdr.obj_flags |= ZEXobject_flag_active; }},
        {"a rename in place", rename("gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.10.3")},
    };
    auto run = [&](const Steps &steps) {
        zex::test::reset_root(candidate());
        base();
        std::vector<std::vector<std::string>> out;
        for (const auto &[name, step] : steps) {
            step();
            out.push_back(answers());
        }
        return out;
    };
    std::vector<std::vector<std::vector<std::string>>> plain;
    for (const Steps *steps : {&after_first_question, &before_first_question}) {
        plain.push_back(run(*steps));
        std::vector<std::vector<std::string>> kept;
        {
            const zex::core::IndexScope scope;
            kept = run(*steps);
        }
        ASSERT_EQ(kept.size(), steps->size());
        for (size_t i = 0; i < steps->size(); ++i) EXPECT_EQ(kept[i], plain.back()[i]) << (*steps)[i].first;
    }
    // The search itself answers what the steps did: run, step, answer.
    const struct {
        size_t run, step;
        const char *line;
    } said[] = {
        {0, 0, "gigabitethernet 1/0/1.10.7: 0 'blue' 1"}, {0, 0, "gigabitethernet 1/0/1.10.30: 0 '' 0"},
        {0, 0, "gigabitethernet 1/0/1.10: 0 'red' 1"},    {0, 0, "gigabitethernet 1/0/1.30: 0 '' 0"},
        {0, 1, "gigabitethernet 1/0/1.10.2: 0 'red' 1"},  {0, 2, "gigabitethernet 1/0/1.10.30: 0 'red' 1"},
        {0, 3, "gigabitethernet 1/0/1.10.7: 0 '' -1"},    {0, 4, "gigabitethernet 1/0/1.20.5: 0 '' -1"},
        {0, 4, "gigabitethernet 1/0/1.20.8: 0 'red' 1"},  {0, 5, "gigabitethernet 2/0/1.10.7: 0 '' -1"},
        {1, 1, "gigabitethernet 1/0/1.10.7: 0 'blue' 1"}, {1, 2, "gigabitethernet 1/0/1.10.3: 0 '' 0"},
    };
    for (const auto &s : said) {
        const auto &v = plain[s.run][s.step];
        EXPECT_NE(std::find(v.begin(), v.end(), s.line), v.end()) << s.run << "/" << s.step << ": " << s.line;
    }
}

// A GRE tunnel's VRF, read from its record, equals what its attribute
// "vrf-instance" holds when read by key, for tunnels in a VRF, in the global
// table, never configured, changed in place after the load, and numbers
// beyond the list.
TEST_F(VrfOfIfaceTest, TunnelVrfAnswersAsItsAttribute) {
    parse(R"({"vrfs":{"red":{},"blue":{}},
        "tunnels":{"gres":{"gre 1":{"vrf-instance":"red"},"gre 2":{},"gre 500":{"vrf-instance":"blue"}}}})");
    const auto child = [](const void *node, const char *key) -> const void * {
        const ZEXobject_obj_t *c = node ? ZEXobject_MAP_search_element_ref(node, key) : nullptr;
        return c ? ZEXobject_OBJ_get(node, c) : nullptr;
    };
    const void *gres = child(child(candidate(), "tunnels"), "gres");
    ASSERT_NE(gres, nullptr);
    const auto by_key = [&](const ZEXconfig_iface_desc_t &d) -> std::string {
        const int idx = ZEXconfig_iface_desc_to_gre(&d);
        const ZEXobject_ref_t *ref = zex::core::described_ref(gres);
        const ZEXobject_obj_t *o = idx >= 0 && ref ? ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx)) : nullptr;
        const char *v = o ? static_cast<const char *>(ZEXobject_ATTR_ptr_get_by_name(ZEXobject_OBJ_get(gres, o), "vrf-instance")) : nullptr;
        return v ? zex::test::cat("0 '", v, "'") : "0 ''";
    };
    const auto asked = [&](const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        char vrf[32] = "stale";
        const int rc = ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &d, vrf, sizeof vrf);
        EXPECT_EQ(zex::test::cat(rc, " '", vrf, "'"), by_key(d)) << name;
        return zex::test::cat(name, ": ", rc, " '", vrf, "' ", ZEXconfig_iface_is_included_into_vrf(candidate(), &d));
    };
    std::vector<std::string> got;
    for (const char *n : {"gre 1", "gre 2", "gre 3", "gre 500"}) got.push_back(asked(n));
    strcpy(candidate()->tunnels.gres.element[1].vrf_instance, "blue");
    got.push_back(asked("gre 2"));
    EXPECT_EQ(got, (std::vector<std::string>{"gre 1: 0 'red' 1", "gre 2: 0 '' 0", "gre 3: 0 '' 0", "gre 500: 0 'blue' 1",
                                             "gre 2: 0 'blue' 1"}));
}

}  // namespace
