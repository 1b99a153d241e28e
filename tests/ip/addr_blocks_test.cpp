// The read of an interface's static address blocks meets what the list
// walk meets, in its order and with its units, both ways of moving on: on
// an interface bound to one unit and on one of the common part, with slots
// empty, out of use, and holding addresses of both versions in every block.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "ip/internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using R = ZEXconfig_ip_iface_t;
using P = ZEXconfig_ip_iface_prefix_t;
using Visit = std::tuple<int32_t, const P *>;  // unit, element

std::vector<Visit> walked(R *e, ZEXobject_units_set units, bool by_unit) {
    std::vector<Visit> out;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &e->static_addrs, &units); !ZEXobject_LIST_it_is_end(&it);) {
        out.emplace_back(ZEXobject_LIST_it_get_unit(&it), static_cast<const P *>(ZEXobject_LIST_it_get_element(&it)));
        if (by_unit) ZEXobject_LIST_it_next_unit(&it);
        else ZEXobject_LIST_it_next(&it);
    }
    return out;
}

std::vector<Visit> read(const R *e, ZEXobject_units_set units, bool by_unit) {
    std::vector<Visit> out;
    zex::ip::each_block_element(units, e->static_addrs, [&](const P *p, int32_t u) {
        out.emplace_back(u, p);
        return by_unit ? 1 : 0;
    });
    return out;
}

class AddrBlocksTest : public zex::test::BlockTest {};

TEST_F(AddrBlocksTest, ReadMeetsWhatTheWalkMeets) {
    R *bound = zex::test::ip_iface(candidate(), "gigabitethernet 2/0/1");
    R *common = zex::test::ip_iface(candidate(), "loopback 1");
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(common, nullptr);
    ASSERT_TRUE(zex::ip::unit_bound(bound->desc));
    ASSERT_FALSE(zex::ip::unit_bound(common->desc));
    std::vector<P> pool(ZEXCONFIG_IP_IFACE_PREFIXES_CNT);
    // Each slot by a table taken round from a shift: empty, out of use, an
    // IPv4 secondary, an IPv4 primary, an IPv6 address.
    const int kinds = 5;
    int met = 0;
    for (R *e : {bound, common})
        for (int shift = 0; shift < 7; ++shift) {
            for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) {
                const int kind = static_cast<int>((i * 3 + static_cast<uint32_t>(shift) * (i / 8 + 1)) % kinds);
                P &p = pool[i];
                p = P{};
                p.hdr.obj_flags = kind == 1 ? 0 : ZEXobject_flag_active;
                p.prefix.address.version = kind == 4 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4;
                p.secondary = kind == 2 ? 1 : 0;
                e->static_addrs.element[i] = kind == 0 ? nullptr : &p;
            }
            for (uint32_t set = 0; set < 32; ++set)
                for (bool by_unit : {false, true}) {
                    const auto units = static_cast<ZEXobject_units_set>(set);
                    const std::vector<Visit> want = walked(e, units, by_unit);
                    EXPECT_EQ(read(e, units, by_unit), want) << zex::test::cat("shift ", shift, " units ", set, by_unit ? " by unit" : "");
                    met += want.empty() ? 0 : 1;
                }
            for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) e->static_addrs.element[i] = nullptr;
        }
    EXPECT_GT(met, 100);
}

}  // namespace
