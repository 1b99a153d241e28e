// The BGP tests' fixture: a base configuration (a VRF RED, an interface
// with an address in the global VRF and one in RED, a route map and prefix
// lists) to which a test adds its "bgps", and reads of the loaded instances.
#ifndef ZEX_TESTS_ROUTING_BGP_FIXTURE_HPP
#define ZEX_TESTS_ROUTING_BGP_FIXTURE_HPP

#include <string>

#include "fixture.hpp"
#include "fixture/text.hpp"
#include "zexconfig/routing_bgp.h"

namespace zex::test {

class BgpFixture : public RoutingFixture {
protected:
    // The base configuration with the routing node's "bgps" member.
    static std::string config(const std::string &bgps, const std::string &routing_extra = "") {
        std::string s;
        s += R"({"vrfs":{"RED":{"rd":"65000:1"},"BLUE":{}},)";
        s += R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},)";
        s += R"("gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"RED"}}},)";
        s += R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true,"static-addrs":{"192.0.2.1/24":{"secondary":false},)";
        s += R"("2001:db8::1/64":{"secondary":false}}},)";
        s += R"("gigabitethernet 1/0/2":{"static-addrs":{"198.51.100.1/24":{"secondary":false}}}}},)";
        s += R"("routing":{"route_maps":{"RM":{}},"pls":{"PL4":{}},"ipv6-pls":{"PL6":{}},)";
        s += routing_extra;
        s += R"("bgps":)";
        s += bgps;
        s += "}}";
        return s;
    }
    // Loads the base configuration with these instances into the candidate.
    void load_bgps(const std::string &bgps, const std::string &routing_extra = "") {
        ASSERT_EQ(load(candidate(), config(bgps, routing_extra)), 0) << captured() << config(bgps, routing_extra);
    }

    ZEXconfig_routing_bgps_t *bgps(ZEXconfig_root_t *root = nullptr) {
        return reinterpret_cast<ZEXconfig_routing_bgps_t *>(routing(root)->bgps);
    }
    ZEXconfig_routing_bgp_t *instance(int i, ZEXconfig_root_t *root = nullptr) { return bgps(root)->element[i]; }
    ZEXconfig_routing_bgp_t *instance_of(uint32_t as, const char *vrf = "", uint32_t unit = 0) {
        const int i = ZEXconfig_routing_bgps_search(bgps(), as, unit, vrf);
        return i < 0 ? nullptr : instance(i);
    }
    ZEXconfig_routing_bgp_neighbor_t *neighbor(ZEXconfig_routing_bgp_t *b, const char *address) {
        network_ip_address_t a;
        network_ip_address_init(&a);
        if (network_ip_parse_address(address, &a) != 0) return nullptr;
        const int i = ZEXconfig_routing_bgp_neighbors_search(&b->neighbors, &a);
        return i < 0 ? nullptr : b->neighbors.element[i];
    }
    ZEXconfig_routing_bgp_group_t *group(ZEXconfig_routing_bgp_t *b, const char *name) {
        const int i = ZEXconfig_routing_bgp_groups_search(&b->groups, name);
        return i < 0 ? nullptr : b->groups.element[i];
    }

    // The BGP area check of the candidate, with a fresh error record.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing_bgps(cfgs(), bgps(), &err);
    }
    // Sets one attribute from its text as a command line does: its checks run first.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // An element as a load makes it: create, then the name set; -1 when refused.
    template <typename List>
    int add(List *list, const char *name, int (*create)(void *, const char *, void *, ZEXobject_error_description *),
            int (*name_set)(void *, const char *)) {
        ZEXobject_error_description_clear(&err);
        const int i = create(list, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(name_set(list->element[i], name), 0) << name;
        }
        return i;
    }
    int add_neighbor(ZEXconfig_routing_bgp_t *b, const char *address) {
        return add(&b->neighbors, address, ZEXconfig_routing_bgp_neighbors_create, ZEXconfig_routing_bgp_neighbor_name_set);
    }
    int add_instance(const char *key) {
        return add(bgps(), key, ZEXconfig_routing_bgps_create, ZEXconfig_routing_bgp_name_set);
    }
};

}  // namespace zex::test

#endif
