// The lookup of any interface by descriptor reads a GRE tunnel from its slot:
// it finds what the search by the printed name finds (in use, with its IP
// interface unless in mode ethernet) and nothing for a descriptor that is
// not a tunnel's own.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using G = ZEXconfig_tunnels_gre_t;

class GreLookupTest : public zex::test::BlockTest {
protected:
    G *gre(int n) { return &candidate()->tunnels.gres.element[n - 1]; }
    // What the search by name answers.
    void *by_name(const ZEXconfig_iface_desc_t &d) {
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return nullptr;
        const int idx = ZEXconfig_tunnels_gres_search(&candidate()->tunnels.gres, name, candidate(), nullptr);
        return idx < 0 ? nullptr : gre(idx + 1);
    }
};

TEST_F(GreLookupTest, SlotAnswersAsTheSearchByName) {
    const char *text = R"({"tunnels":{"gres":{"gre 1":{},"gre 2":{"mode":"ethernet"},"gre 3":{},"gre 500":{"enable":true}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    // gre 2 (ethernet) and gre 3 (ip) lose their IP interfaces.
    for (const char *n : {"gre 2", "gre 3"}) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(n);
        ZEXobject_error_description err{};
        ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << n << ": " << err.text;
    }
    ZEXconfig_iface_desc_t odd_unit = zex::test::desc_of("gre 1"), odd_vlan = odd_unit, none = ZEXconfig_iface_desc_none;
    odd_unit.unit = 1;
    odd_vlan.vlan1 = 5;
    ZEXconfig_iface_desc_t gre501 = zex::test::desc_of("gre 500"), gre0 = gre501, odd_slot = odd_unit, odd_inner = odd_unit;
    gre501.number = 501;
    gre0.number = 0;
    odd_slot.unit = 0;
    odd_slot.slot = 2;
    odd_inner.unit = 0;
    odd_inner.vlan2 = 5;
    const struct {
        const char *what;
        ZEXconfig_iface_desc_t d;
        G *want;
    } cases[] = {
        {"in use with its IP interface", zex::test::desc_of("gre 1"), gre(1)},
        {"ethernet without an IP interface", zex::test::desc_of("gre 2"), gre(2)},
        {"ip without an IP interface", zex::test::desc_of("gre 3"), nullptr},
        {"not in use", zex::test::desc_of("gre 4"), nullptr},
        {"the last slot", zex::test::desc_of("gre 500"), gre(500)},
        {"past the list", gre501, nullptr},
        {"a unit set", odd_unit, nullptr},
        {"a VLAN set", odd_vlan, nullptr},
        {"a slot set", odd_slot, nullptr},
        {"an inner VLAN set", odd_inner, nullptr},
        {"number 0", gre0, nullptr},
        {"the sub-interface", zex::test::desc_of("gre 1.7"), nullptr},
        {"no interface", none, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &c.d), static_cast<void *>(c.want));
        EXPECT_EQ(by_name(c.d), static_cast<void *>(c.want));
    }
    // The answers follow the records.
    gre(1)->hdr.obj_flags &= ~ZEXobject_flag_active;
    const ZEXconfig_iface_desc_t d1 = zex::test::desc_of("gre 1");
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d1), nullptr);
    gre(3)->mode = ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
    const ZEXconfig_iface_desc_t d3 = zex::test::desc_of("gre 3");
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d3), static_cast<void *>(gre(3)));
}

// Inside a read-only scope the lookup keeps the tunnels it found, per root:
// every case answers as outside a scope, asked once or again, on the
// candidate and on a running root that holds other tunnels; a tunnel not
// found is asked again; the next scope reads the records as they stand.
TEST_F(GreLookupTest, FoundTunnelsAreKeptOnlyForTheReadOnlyScope) {
    // The running root: gre 3 and gre 4, made in the candidate and copied.
    ASSERT_EQ(ZEXconfig_parse(R"({"tunnels":{"gres":{"gre 3":{},"gre 4":{}}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0)
        << zex::test::captured();
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    zex::test::reset_root(candidate());
    const char *text = R"({"tunnels":{"gres":{"gre 1":{},"gre 2":{"mode":"ethernet"},"gre 3":{},"gre 500":{}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    const ZEXconfig_iface_desc_t d3 = zex::test::desc_of("gre 3");
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d3, &err), 0) << err.text;
    ZEXconfig_iface_desc_t odd_unit = zex::test::desc_of("gre 1");
    odd_unit.unit = 1;
    const std::vector<ZEXconfig_iface_desc_t> asked = {
        zex::test::desc_of("gre 1"), zex::test::desc_of("gre 2"), d3,       zex::test::desc_of("gre 4"),
        zex::test::desc_of("gre 500"), odd_unit,                     zex::test::desc_of("gre 1.7")};
    const auto answers = [&](ZEXconfig_root_t *root) {
        std::vector<void *> out;
        for (const ZEXconfig_iface_desc_t &d : asked) out.push_back(ZEXconfig_get_iface_by_desc(root, &d));
        return out;
    };
    const std::vector<void *> plain_candidate = answers(candidate()), plain_running = answers(running());
    EXPECT_EQ(plain_candidate, (std::vector<void *>{gre(1), gre(2), nullptr, nullptr, gre(500), nullptr, nullptr}));
    EXPECT_EQ(plain_running[2], &running()->tunnels.gres.element[2]);
    EXPECT_EQ(plain_running[3], &running()->tunnels.gres.element[3]);
    const ZEXconfig_iface_desc_t d1 = zex::test::desc_of("gre 1"), d4 = zex::test::desc_of("gre 4");
    {
        const zex::core::ReadOnlyScope scope;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(answers(candidate()), plain_candidate);
            EXPECT_EQ(answers(running()), plain_running);
        }
        // Nothing writes during a validation; a change made anyway shows
        // what is kept: gre 1 stays found, gre 4 is looked for again.
        gre(1)->hdr.obj_flags &= ~ZEXobject_flag_active;
        EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d1), static_cast<void *>(gre(1))) << "kept";
        gre(4)->mode = ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
        gre(4)->hdr.obj_flags |= ZEXobject_flag_active;
        EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d4), static_cast<void *>(gre(4))) << "asked again";
        gre(4)->hdr.obj_flags &= ~ZEXobject_flag_active;
        EXPECT_EQ(ZEXconfig_get_iface_by_desc(running(), &d1), nullptr) << "another root";
    }
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d1), nullptr) << "after the scope";
    const zex::core::ReadOnlyScope next;
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d1), nullptr) << "the next scope";
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d4), nullptr) << "the next scope";
    zex::test::reset_root(running());
}

// A tunnel's VRF is its slot's field, whether the slot is in use or not, as
// the lookup through the list's attribute table reads it.
TEST_F(GreLookupTest, VrfIsTheSlotsField) {
    const char *text = R"({"vrfs":{"red":{}},"tunnels":{"gres":{"gre 1":{"vrf-instance":"red"},"gre 3":{}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    snprintf(gre(2)->vrf_instance, sizeof gre(2)->vrf_instance, "blue");  // not in use
    ZEXconfig_iface_desc_t past = zex::test::desc_of("gre 500");
    past.number = 501;
    const struct {
        const char *what;
        ZEXconfig_iface_desc_t d;
        const char *vrf;
        int included;
    } cases[] = {
        {"in a VRF", zex::test::desc_of("gre 1"), "red", 1},
        {"a slot not in use", zex::test::desc_of("gre 2"), "blue", 1},
        {"the global table", zex::test::desc_of("gre 3"), "", 0},
        {"past the list", past, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "x";
        EXPECT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &c.d, vrf, sizeof vrf), 0);
        EXPECT_STREQ(vrf, c.vrf);
        EXPECT_EQ(ZEXconfig_iface_is_included_into_vrf(candidate(), &c.d), c.included);
    }
}

}  // namespace
