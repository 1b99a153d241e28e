// Upgrade from format 7: static routes are keyed by prefix, metric and VRF
// with a typed next hop, route-map next hops are typed, the VRRP settings of
// an interface gather under "vrrp", and NTP peers name their VRF.
#include <vector>

#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// The blank-separated words of a text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while ((i = s.find_first_not_of(" \t", i)) != std::string_view::npos) {
        const size_t j = s.find_first_of(" \t", i);
        out.push_back(s.substr(i, j == std::string_view::npos ? j : j - i));
        if (j == std::string_view::npos) break;
        i = j;
    }
    return out;
}

struct NextHop {
    std::string type, nexthop;  // nexthop empty for the types without one
};

constexpr size_t prefix_width = 49, word_width = 31, rule_width = 3, nexthop_width = 45;

// The next hop of a route key of format 7 (without its VRF part): the forms
// are tried in order and must match the whole text.
std::optional<NextHop> route_nexthop(const std::vector<std::string_view> &w) {
    if (w.size() == 4 && w[1] == "wan" && w[2].size() <= rule_width) return NextHop{"wan", std::string(w[2])};
    if (w.size() == 4 && w[1].size() <= word_width && w[2].size() <= word_width) {
        std::string nh = std::string(w[1]) + " " + std::string(w[2]);
        if (!fits(nh, 48)) return std::nullopt;
        return NextHop{"interface", nh};
    }
    if (w.size() != 3) return std::nullopt;
    for (std::string_view special : {"blackhole", "unreachable", "prohibit"})
        if (w[1] == special) return NextHop{std::string(special), {}};
    if (w[1].size() <= nexthop_width) return NextHop{"unicast", std::string(w[1])};
    return std::nullopt;
}

Owned nexthop_object(const NextHop &nh) {
    Owned obj(cJSON_CreateObject());
    if (!obj || !cJSON_AddStringToObject(obj.get(), "type", nh.type.c_str())) return nullptr;
    if (!nh.nexthop.empty() && !cJSON_AddStringToObject(obj.get(), "nexthop", nh.nexthop.c_str())) return nullptr;
    return obj;
}

int change_static_route_from_7(const char *route_key, cJSON *routes_out) {
    std::string_view key = route_key ? route_key : "";
    std::string vrf = "1";
    if (const size_t at = key.find("vrf"); at != std::string_view::npos) {
        const std::vector<std::string_view> v = words(key.substr(at));
        if (v.size() < 2 || v[0] != "vrf" || v[1].size() > word_width) return -1;
        vrf = std::string(v[1]);
        key = key.substr(0, at);
    }
    const std::vector<std::string_view> w = words(key);
    if (w.size() < 3 || w[0].size() > prefix_width) return -1;
    const auto metric = whole_number(w.back());
    if (!metric || *metric < -2147483648LL || *metric > 2147483647LL) return -1;
    const auto nh = route_nexthop(w);
    if (!nh) return -1;
    const std::string new_key = format("%s %lld %s", std::string(w[0]).c_str(), *metric, vrf.c_str());
    if (!fits(new_key, 91)) return -1;
    Owned route(cJSON_CreateObject());
    if (!route || !add(route.get(), "nexthop", nexthop_object(*nh))) return -1;
    return add(routes_out, new_key, std::move(route)) ? 0 : -1;
}

int change_routing_route_map_rule_set_nexthop_from_7(cJSON *rule, const char *nexthop) {
    if (!zex::given(
            __func__, __LINE__, {{rule, "route_map_rule_json"}})) {
        return -1;
    }
    if (!zex::given(
            __func__, __LINE__, {{nexthop, "nexthop_json"}})) {
        return -1;
    }
    NextHop nh{"unicast", nexthop};
    for (std::string_view special : {"blackhole", "unreachable", "prohibit"})
        if (special == nexthop) nh = {std::string(special), {}};
    Owned obj = nexthop_object(nh);
    if (!obj) return -1;
    cJSON_DeleteItemFromObject(rule, "set-nexthop");
    cJSON_DeleteItemFromObject(cJSON_GetObjectItem(rule, "pbr"), "set-nexthop");
    return add(rule, "set-nexthop", std::move(obj)) ? 0 : -1;
}

bool route_map_bound(cJSON *root, std::string_view name) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        const char *rm = text_of(iface, "route-map");
        if (rm && name == rm) return true;
    }
    return false;
}

int check_routing_from_7(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (cJSON *routes = cJSON_GetObjectItem(routing, "static_routes")) {
        Owned out(cJSON_CreateObject());
        if (!out) return -1;
        cJSON *route;
        cJSON_ArrayForEach(route, routes) {
            if (change_static_route_from_7(route->string, out.get()) != 0) return -1;
        }
        cJSON_DeleteItemFromObject(routing, "static_routes");
        if (!add(routing, "static_routes", std::move(out))) return -1;
    }
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectItem(routing, "route_map_rules")) {
        const std::vector<std::string_view> w = words(rule->string ? rule->string : "");
        if (w.size() < 2 || w[0].size() > word_width || !whole_number(w[1])) return -1;
        cJSON *own = cJSON_GetObjectItem(rule, "set-nexthop");
        cJSON *pbr = cJSON_GetObjectItem(cJSON_GetObjectItem(rule, "pbr"), "set-nexthop");
        cJSON *chosen = pbr && (!own || route_map_bound(root, w[0])) ? pbr : own;
        if (!chosen) continue;
        // Only a text names a next hop.
        if (!text(chosen)) return -1;
        const std::string nexthop = chosen->valuestring;
        if (change_routing_route_map_rule_set_nexthop_from_7(rule, nexthop.c_str()) != 0) return -1;
    }
    return 0;
}

constexpr const char *vrrp_items[] = {
    "vrrp-enable",   "vrrp-virtual-ips", "vrrp-source-ip",     "vrrp-vrid",  "vrrp-priority",
    "vrrp-adversity", "vrrp-nopreempt",  "vrrp-preempt-delay", "vrrp-group", "vrrp-authentication-algorithm",
    "vrrp-authentication-key",
};

int check_vrrps_from_7(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        cJSON *vrrp = nullptr;
        for (const char *key : vrrp_items) {
            Owned item = detach(iface, key);
            if (!item) continue;
            if (!vrrp && !(vrrp = cJSON_AddObjectToObject(iface, "vrrp"))) return -1;
            if (!add(vrrp, key + strlen("vrrp-"), std::move(item))) return -1;
        }
    }
    return 0;
}

int check_ntp_vrf_from_7(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *peers = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ntp"), "ntp_remote_peers");
    ZEX_FOR_EACH_SAFE(peer, next, peers) {
        if (!peer->string) continue;
        // "<type> <address>": a peer named by its host name has no place,
        // the current peer key holds an address.
        const char *blank = strchr(peer->string, ' ');
        if (blank && !is_ip_address(blank + 1)) {
            left_out_json_value("update_from_7", element_path("ntp.ntp_remote_peers", peer->string).c_str(), peer,
                                "an NTP peer is named by its address");
            cJSON_Delete(cJSON_DetachItemViaPointer(peers, peer));
            continue;
        }
        rename_json_attr(peer, format("%s 1", peer->string).c_str());
    }
    return 0;
}

constexpr SubStep substeps[] = {
    {check_routing_from_7, "check_routing_from_7"},
    {check_vrrps_from_7, "check_vrrps_from_7"},
    {check_ntp_vrf_from_7, "check_ntp_vrf_from_7"},
};

}  // namespace

extern "C" int update_from_7(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_substeps(substeps, root, Report{report, err}, "update_from_7", 8);
}

// What the step reads of a stored file of format 7 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.static_routes[10.0.0.0/8 192.0.2.1 5]", R"({})"},
    {"routing.static_routes[10.2.0.0/16 wan 1 3]", R"({})"},
    {"routing.route_map_rules[rm 10]", R"({"set-nexthop":"192.0.2.1"})"},
    {"ip-interfaces.ifaces[vlan 1].vrrp-enable", R"(true)"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.static_routes[10.0.0.0/8 5 1].nexthop", R"({"type":"unicast","nexthop":"192.0.2.1"})"},
    {"routing.static_routes[10.2.0.0/16 3 1].nexthop", R"({"type":"wan","nexthop":"1"})"},
    {"routing.route_map_rules[rm 10].set-nexthop", R"({"type":"unicast","nexthop":"192.0.2.1"})"},
    {"ip-interfaces.ifaces[vlan 1].vrrp.enable", R"(true)"},
    {"ntp.ntp_remote_peers[server 192.0.2.1 1]", R"({})"},
};

const zex::mig::StepForms kStepForms{7, kStepReads, kStepWrites};

}  // namespace
