// A configuration block for the redundancy area: configuration text loaded
// into the candidate, checks run on it, and VRRP groups placed straight into
// the VRRP list (its own node does not load from a file in this area's tests).
#ifndef ZEX_TESTS_REDUNDANCY_FIXTURE_HPP
#define ZEX_TESTS_REDUNDANCY_FIXTURE_HPP

#include <cstdlib>
#include <cstring>
#include <string>


#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "fixture/tracks.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"

namespace zex::test {

class RedundancyTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    int load(const char *text) { return ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE); }
    const char *text() const { return err.text; }
    void clear() { ZEXobject_error_description_clear(&err); }
    int validate() {
        clear();
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err);
    }

    ZEXconfig_tracking_tracks_t *tracks() { return &candidate()->tracking.tracks; }
    ZEXconfig_tracking_conditions_t *conditions() { return &candidate()->tracking.conditions; }
    ZEXconfig_tracking_track_t *track(int id) {
        const int i = ZEXconfig_tracking_tracks_search_track_by_track_id(tracks(), id);
        return i < 0 ? nullptr : tracks()->element[i];
    }
    // The condition of that element name, created as a load creates it.
    ZEXconfig_tracking_condition_t *condition(const std::string &name) {
        clear();
        const int i = ZEXconfig_tracking_conditions_create(conditions(), name.c_str(), candidate(), &err);
        EXPECT_GE(i, 0) << name << ": " << err.text << captured();
        if (i < 0) return nullptr;
        ZEXconfig_tracking_condition_t *c = conditions()->element[i];
        ZEXconfig_tracking_condition_name_set(c, name.c_str());
        return c;
    }

    // A VRRP group on the interface, made as a load makes it (create, then
    // the name); its settings are written straight into the record.
    ZEXconfig_vrrp_t *add_vrrp(const char *iface, int32_t vrid, bool enable, uint32_t group = 1, const char *vip = nullptr) {
        const std::string name = cat("ipv4 ", vrid, " ", iface);
        auto *l = reinterpret_cast<ZEXconfig_vrrps_t *>(&candidate()->ip_interfaces.vrrps);
        ZEXobject_error_description e{};
        const int idx = ZEXconfig_vrrps_create(l, name.c_str(), candidate(), &e);
        EXPECT_GE(idx, 0) << name << ": " << e.text;
        if (idx < 0) return nullptr;
        ZEXconfig_vrrp_t *g = l->element[idx];
        EXPECT_EQ(ZEXconfig_vrrp_name_set(g, name.c_str()), 0) << name;
        g->enable = enable;
        g->group = group;
        if (vip) {
            network_ip_prefix_t p;
            network_ip_prefix_init(&p);
            EXPECT_EQ(network_ip_parse_prefix(vip, &p), 0) << vip;
            memcpy(&g->primary_virtual_ip, &p, sizeof p);
        }
        return g;
    }

    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
