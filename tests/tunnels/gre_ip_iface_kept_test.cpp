// While a load's index scope is open, the IP interface that each GRE create
// made answers whether the tunnel has its IP interface: the lookup by
// descriptor then finds what it finds through the search of the IP
// interface list, after interfaces were inserted before it (moving it up)
// or removed before it (moving it down), removed, taken out of use or
// renamed without their callbacks.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "tunnels/gre_ip_ifaces.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexobject.h"

namespace {

using G = ZEXconfig_tunnels_gre_t;

class GreIpIfaceKeptTest : public zex::test::BlockTest {
protected:
    G *gre(int n) { return &candidate()->tunnels.gres.element[n - 1]; }
    ZEXconfig_ip_ifaces_t &ifaces() { return candidate()->ip_interfaces.ifaces; }
    // The walk of every slot of the IP interface list.
    bool walk_holds(const ZEXconfig_iface_desc_t &d) { return zex::test::ip_ifaces_hold(ifaces(), d); }
    // What the lookup must find: the tunnel in use, with its IP interface
    // (as the search of the IP interface list answers) unless in mode
    // ethernet.
    void *want(int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", n).c_str());
        const bool found = (gre(n)->hdr.obj_flags & ZEXobject_flag_active) &&
                           (gre(n)->mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET ||
                            ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d) >= 0);
        return found ? gre(n) : nullptr;
    }
    ZEXconfig_ip_iface_t *ip_of(int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", n).c_str());
        for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
            ZEXconfig_ip_iface_t *e = ifaces().element[i];
            if (e && !memcmp(&e->desc, &d, sizeof d)) return e;
        }
        return nullptr;
    }
    // Every tunnel of `numbers`: the kept answer is a "yes" only where the
    // walk finds an IP interface in use with the descriptor, `kept` tells where it must know, and the lookup finds
    // what the walk finds.
    void expect_answers(const char *when, std::initializer_list<int> numbers, std::initializer_list<int> kept) {
        SCOPED_TRACE(when);
        for (int n : numbers) {
            SCOPED_TRACE(n);
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", n).c_str());
            const bool held = zex::tunnels::gre::ip_iface_held(&ifaces(), static_cast<uint32_t>(n - 1), d);
            if (held) {
                EXPECT_TRUE(walk_holds(d));
            }
            EXPECT_EQ(held, std::find(kept.begin(), kept.end(), n) != kept.end());
            EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &d), want(n));
        }
    }
};

TEST_F(GreIpIfaceKeptTest, AnswersAsTheWalkOfTheList) {
    const zex::core::IndexScope scope;  // the load's scope, kept open across the steps
    ASSERT_EQ(ZEXconfig_parse(R"({"tunnels":{"gres":{"gre 1":{},"gre 2":{},"gre 3":{},"gre 20":{},"gre 200":{}}}})", cfgs(),
                              ZEXCONFIG_CANDIDATE),
              0)
        << zex::test::captured();
    expect_answers("as created", {1, 2, 3, 4, 20, 200}, {1, 2, 3, 20, 200});

    // Interfaces inserted before them move their IP interfaces up the list.
    ASSERT_EQ(ZEXconfig_parse(R"({"tunnels":{"gres":{"gre 10":{},"gre 100":{},"gre 11":{}}}})", cfgs(), ZEXCONFIG_CANDIDATE),
              0)
        << zex::test::captured();
    expect_answers("after inserts before them", {1, 2, 3, 10, 11, 20, 100, 200}, {1, 2, 3, 10, 11, 20, 100, 200});

    // Removed through the list: the record is gone, and those after it move down.
    ZEXobject_error_description err{};
    const ZEXconfig_iface_desc_t d2 = zex::test::desc_of("gre 2");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d2, &err), 0) << err.text;
    // Out of use, and renamed (to a name of the same place in the list's
    // order), without any callback.
    ip_of(3)->hdr.obj_flags &= ~ZEXobject_flag_active;
    ip_of(11)->desc = zex::test::desc_of("gre 12");
    expect_answers("removed, out of use, renamed", {1, 2, 3, 11, 12, 20, 200}, {1, 20, 200});

    // A tunnel taken out of use, or in mode ethernet: the tunnel's own fields decide.
    gre(1)->hdr.obj_flags &= ~ZEXobject_flag_active;
    gre(3)->mode = ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
    expect_answers("tunnel fields", {1, 3}, {1});
}

// Records moved by more slots than a lookup looks around the slot it knew
// (a load inserts hundreds of IP interfaces before the first tunnels'
// ones) are found again by a pass over the list, up and down alike, and
// those the list no longer holds are not.
TEST_F(GreIpIfaceKeptTest, FarMovesAnswerAsTheWalk) {
    const zex::core::IndexScope scope;
    const auto gres = [](int from, int to) {
        std::string text = R"({"tunnels":{"gres":{)";
        for (int n = from; n <= to; ++n) text += zex::test::cat(n > from ? "," : "", "\"gre ", n, "\":{}");
        return text + "}}}";
    };
    ASSERT_EQ(ZEXconfig_parse(gres(2, 9).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    expect_answers("as created", {2, 5, 9}, {2, 5, 9});
    // "gre 100" .. "gre 199" sort before "gre 2": the first ones move up by 100.
    ASSERT_EQ(ZEXconfig_parse(gres(100, 199).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    expect_answers("moved up far", {2, 3, 4, 5, 6, 7, 8, 9, 100, 150, 199}, {2, 3, 4, 5, 6, 7, 8, 9, 100, 150, 199});
    // 80 of them go: the first ones move down by 80, past what a lookup looks around.
    for (int n = 100; n < 180; ++n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", n).c_str());
        ZEXobject_error_description err{};
        ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << n << ": " << err.text;
    }
    expect_answers("moved down far", {2, 3, 9, 100, 150, 179, 180, 199}, {2, 3, 9, 180, 199});
    // New IP interfaces made in between, in freed memory or not: the tunnels
    // that lost theirs are still not held, the others are.
    ASSERT_EQ(ZEXconfig_parse(gres(120, 139).c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    expect_answers("made again", {2, 9, 100, 119, 120, 139, 140, 180}, {2, 9, 120, 139, 180});
}

// The bridge group and the local address of a GRE tunnel, read from its
// record, are those its attribute table gives by name for the record that
// the lookup by descriptor finds; where it finds none, there are none.
TEST_F(GreIpIfaceKeptTest, FieldsAsTheAttributeTable) {
    ASSERT_EQ(ZEXconfig_parse(R"({"tunnels":{"gres":{"gre 1":{"enable":true},"gre 2":{"enable":true},"gre 3":{},)"
                              R"("gre 5":{"enable":true},"gre 6":{"enable":true,"mode":"ethernet"}}}})",
                              cfgs(), ZEXCONFIG_CANDIDATE),
              0)
        << zex::test::captured();
    for (const char *n : {"gre 5", "gre 6"}) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(n);
        ZEXobject_error_description err{};
        ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << n << ": " << err.text;
    }
    const struct {
        int n;
        uint32_t group;
        int want;
    } cases[] = {
        {1, 5, 5},            // enabled, in a bridge
        {2, 0xFFFFFFFFu, -1},  // enabled, in none
        {3, 6, -1},           // disabled
        {4, 9, -1},           // a slot not in use
        {5, 7, -1},           // mode ip without its IP interface: not found
        {6, 8, 8},            // mode ethernet without one
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        memcpy(&gre(c.n)->bridge_group, &c.group, sizeof c.group);
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("gre ", c.n).c_str());
        void *e = ZEXconfig_get_iface_by_desc(candidate(), &d);
        // The attribute table's answers.
        int by_table = -1;
        void *address = nullptr;
        if (e) {
            const auto *en = static_cast<const uint8_t *>(ZEXobject_ATTR_ptr_get(e, ZEXobject_ATTR_search_ref(e, "enable")));
            ZEXobject_attr_t *bg = ZEXobject_ATTR_search_ref(e, "bridge-group");
            ZEXobject_attr_t *la = ZEXobject_ATTR_search_ref(e, "local-address");
            ASSERT_NE(en, nullptr);
            ASSERT_NE(bg, nullptr);
            ASSERT_NE(la, nullptr);
            EXPECT_EQ(ZEXobject_ATTR_size_get(la), 36u);
            if ((static_cast<ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active) && *en)
                memcpy(&by_table, ZEXobject_ATTR_ptr_get(e, bg), sizeof by_table);
            address = ZEXobject_ATTR_ptr_get(e, la);
        }
        EXPECT_EQ(by_table, c.want);
        EXPECT_EQ(ZEXconfig_interfaces_get_bridge_group(candidate(), &d), by_table);
        void *got = reinterpret_cast<void *>(1);
        EXPECT_EQ(ZEXconfig_iface_get_local_address_by_desc(candidate(), &d, &got), e ? 0 : -1);
        EXPECT_EQ(got, e ? address : reinterpret_cast<void *>(1));
    }
}

// Outside a scope nothing is kept, and a new scope starts empty.
TEST_F(GreIpIfaceKeptTest, KeptOnlyInsideTheScope) {
    ASSERT_EQ(ZEXconfig_parse(R"({"tunnels":{"gres":{"gre 1":{}}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    expect_answers("after the load's scope", {1}, {});
    const zex::core::IndexScope scope;
    expect_answers("in a new scope", {1}, {});
}

}  // namespace
