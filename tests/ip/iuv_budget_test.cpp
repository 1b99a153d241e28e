// The internal-usage VLAN budget close to its edge, where it stops testing
// ports once the untested ones can no longer make a unit short: its answer
// and short units equal those of counting every port that needs a VLAN,
// with the ports that need none first, last or spread, standalone and
// clustered, inside a load's index scope and outside.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/cluster.hpp"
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
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.what) + (clustered ? ", clustered" : ", standalone") + (scoped ? ", in a scope" : ""));
                zex::test::reset_root(candidate());
                zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
                for (int i : c.switched) candidate()->interfaces.ports.ports[i]->port_mode = ZEXconfig_port_mode_switchport;
                const int need = needing();
                EXPECT_EQ(need, ZEXCONFIG_IFACE_PORTS_PER_UNIT - static_cast<int>(c.switched.size()));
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
                        EXPECT_EQ(mask, slack >= 0 ? 0 : need ? 0x02 : 0x01);
                        EXPECT_EQ(ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), min, nullptr), rc);
                        (rc ? met_seen : short_seen)++;
                    }
            }
    EXPECT_GT(short_seen, 0);
    EXPECT_GT(met_seen, 0);
}

}  // namespace
