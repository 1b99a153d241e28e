// A configuration block for the redundancy area: configuration text loaded
// into the candidate, checks run on it, and VRRP groups placed straight into
// the VRRP list (its own node does not load from a file in this area's tests).
#ifndef ZEX_TESTS_REDUNDANCY_FIXTURE_HPP
#define ZEX_TESTS_REDUNDANCY_FIXTURE_HPP

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    void TearDown() override { drop_vrrps(); }
    // Takes the groups of add_vrrp out of the list and frees them; before the
    // candidate is emptied, so that they are freed once.
    void drop_vrrps() {
        auto *l = reinterpret_cast<ZEXconfig_vrrps_t *>(&candidate()->ip_interfaces.vrrps);
        for (ZEXconfig_vrrp_t *g : groups_)
            for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
                if (l->element[i] == g) l->element[i] = nullptr;
        for (ZEXconfig_vrrp_t *g : groups_) free(g);
        groups_.clear();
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

    // A VRRP group in use on the interface.
    ZEXconfig_vrrp_t *add_vrrp(const char *iface, int32_t vrid, bool enable, uint32_t group = 1, const char *vip = nullptr) {
        auto *g = static_cast<ZEXconfig_vrrp_t *>(calloc(1, sizeof(ZEXconfig_vrrp_t)));
        g->hdr.type = 284;
        g->hdr.obj_flags = ZEXobject_flag_active;
        g->desc = desc_of(iface);
        g->ip_version = 1;
        g->vrid = vrid;
        g->enable = enable;
        g->inherit_vrid = -1;
        g->group = group;
        g->track_id = -1;
        network_ip_prefix_t p;
        network_ip_prefix_init(&p);
        if (vip) {
            EXPECT_EQ(network_ip_parse_prefix(vip, &p), 0) << vip;
        }
        memcpy(&g->primary_virtual_ip, &p, sizeof p);
        auto *l = reinterpret_cast<ZEXconfig_vrrps_t *>(&candidate()->ip_interfaces.vrrps);
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (!l->element[i]) {
                l->element[i] = g;
                break;
            }
        groups_.push_back(g);
        return g;
    }

    ZEXobject_error_description err{};

private:
    std::vector<ZEXconfig_vrrp_t *> groups_;
};

}  // namespace zex::test

#endif
