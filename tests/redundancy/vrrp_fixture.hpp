// A configuration with routed ports, sub-interfaces, a bridge and a VRF, into
// which the VRRP tests load their groups from JSON text, and the calls they
// make: create by name, set an attribute from text, validate.
#ifndef ZEX_TESTS_REDUNDANCY_VRRP_FIXTURE_HPP
#define ZEX_TESTS_REDUNDANCY_VRRP_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"

namespace zex::test {

// gi 1/0/1 routed (10.1.0.1/24 and an IPv6 address), gi 1/0/2 routed in VRF
// "blue" (10.2.0.1/24), gi 1/0/3 routed (10.3.0.1/24), gi 1/0/4 switched,
// the sub-interface gi 1/0/5.10 (10.10.0.1/24), bridge 2 (10.20.0.1/24).
constexpr const char *kVrrpBase = R"({
 "vrfs":{"blue":{}},
 "interfaces":{"ports":{
   "gigabitethernet 1/0/1":{"port-mode":"routerport"},
   "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"},
   "gigabitethernet 1/0/3":{"port-mode":"routerport"},
   "gigabitethernet 1/0/4":{"port-mode":"switchport"},
   "gigabitethernet 1/0/5":{"port-mode":"routerport"}},
  "subs":{"gigabitethernet 1/0/5.10":{}}},
 "bridges":{"bridge 2":{}},
 "ip-interfaces":{"ifaces":{
   "gigabitethernet 1/0/1":{"ipv6-enable":true,"static-addrs":{"10.1.0.1/24":{"secondary":false},"2001:db8:1::1/64":{"secondary":false}}},
   "gigabitethernet 1/0/2":{"static-addrs":{"10.2.0.1/24":{"secondary":false}}},
   "gigabitethernet 1/0/3":{"static-addrs":{"10.3.0.1/24":{"secondary":false}}},
   "gigabitethernet 1/0/4":{},
   "gigabitethernet 1/0/5.10":{"static-addrs":{"10.10.0.1/24":{"secondary":false}}},
   "bridge 2":{"static-addrs":{"10.20.0.1/24":{"secondary":false}}}}}})";

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

class VrrpTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
        ASSERT_EQ(load(kVrrpBase), 0) << captured();
    }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Loads groups: the members of "vrrps" under "ip-interfaces".
    int load_groups(const std::string &members) {
        return load(cat(R"({"ip-interfaces":{"vrrps":{)", members, "}}}"));
    }
    std::string save(const void *node) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(node, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(j.get());
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    ZEXconfig_vrrps_t *vrrps() { return reinterpret_cast<ZEXconfig_vrrps_t *>(&candidate()->ip_interfaces.vrrps); }
    // The group of that name, or null.
    ZEXconfig_vrrp_t *group(const char *name) {
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (ZEXconfig_vrrp_t *g = vrrps()->element[i]; g && (g->hdr.obj_flags & ZEXobject_flag_active) && std::string(ZEXconfig_vrrp_name_get(g)) == name) return g;
        return nullptr;
    }
    // Creates and names a group as the framework does; the slot or -1.
    int create(const char *name) {
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_vrrps_create(vrrps(), name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_vrrp_name_set(vrrps()->element[idx], name), 0) << name;
        }
        return idx;
    }
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, nullptr);
    }
    int validate() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_configs(cfgs(), nullptr, nat_context(), &err);
    }
    std::string text() const { return err.text; }
    // The names of the groups in list order.
    std::string order() {
        std::string out;
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            ZEXconfig_vrrp_t *g = vrrps()->element[i];
            if (!g || !(g->hdr.obj_flags & ZEXobject_flag_active)) break;
            out += ZEXconfig_vrrp_name_get(g);
            out += ";";
        }
        return out;
    }
    ZEXconfig_ip_iface_t *ip_iface(const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        const int idx = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        return idx < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[idx];
    }

    ZEXobject_error_description err{};
};

}  // namespace zex::test

#endif
