// Upgrade from format 12: every Ethernet port and port-channel gets one role.
// A routed port keeps its IP settings and loses its switchport settings; a
// switched port loses its IP settings, its sub-interfaces and the NAT
// rulesets and static routes that point at it.
#include <array>

#include "migration/update_from_10_192.hpp"
#include "migration/update_from_12.hpp"

using namespace zex::mig;

// Every per-port function refuses a missing root or port with a guard line.
#define ZEX_NEED_ROOT_AND_PORT()                     \
    do {                                             \
        if (!root || !port) {                        \
            zex::null_line(__func__, __LINE__, root ? "port" : "root");   \
            return -1;                               \
        }                                            \
    } while (0)

namespace {

constexpr std::array l2_switchport_keys = {
    "default-vlan", "e1-slot",  "forbidden-default-vlan", "ingress-filtering", "protected-port",
    "pvid",         "taggeds",  "untaggeds",              "uplink",            "access-vlan",
    "trunk-allowed-vlans", "trunk-native-vlan", "mode", "trunk-auto-all", "enable"};
constexpr std::array l3_port_keys = {"firewall_disable", "netflow_enable", "sflow_enable",      "wan",
                                     "dhcp_mode",        "alarm-tx-util-high", "alarm-rx-util-high"};
constexpr std::array l3_iface_keys = {"bras-apps-filter", "bras-object-group-name", "ipv6-enable", "nat-proxy-arp-pool",
                                      "ospf-enable",      "ospf-instance",          "route-map",   "tcp",
                                      "helper-addrs",     "static-addrs",           "dhcp6-client"};

bool is_sub_of(const cJSON *sub, const std::string &prefix) {
    return sub->string && std::string_view(sub->string).starts_with(prefix);
}

// A port in a VRF that no bridge, port-channel or monitor session holds: a
// switched port cannot stand there, so only the routed role keeps its VRF
// (a routed port without an address, as a file converted down from a
// later format holds it).
bool routed_by_vrf(const cJSON *port) {
    const char *vrf = text_of(port, "vrf-instance");
    if (!vrf || !*vrf) return false;
    for (const char *key : {"bridge_group", "channel_group", "monitor"})
        if (has(port, key)) return false;
    return true;
}

int is_l3_mode(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    if (has(port, "dhcp_mode")) return 1;
    cJSON *iface = cJSON_GetObjectItem(at(root, {"ip-interfaces", "ifaces"}), port->string);
    if (has(iface, "static-addrs") || has(cJSON_GetObjectItem(iface, "dhcp6-client"), "enable")) return 1;
    const std::string prefix = std::string(port->string) + ".";
    cJSON *sub;
    cJSON_ArrayForEach(sub, at(root, {"interfaces", "subs"})) if (is_sub_of(sub, prefix)) return 1;
    if (routed_by_vrf(port)) return 1;
    drop(cJSON_GetObjectItem(port, "switchport"), "enable");
    return 0;
}

int delete_l2_port_features(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    cJSON *sw = cJSON_GetObjectItem(port, "switchport");
    for (const char *key : l2_switchport_keys) drop(sw, key);
    drop(cJSON_GetObjectItem(port, "port-security"), "mode");
    drop(cJSON_GetObjectItem(port, "monitor"), "targets");
    drop(port, "backup");
    return 0;
}

int delete_l3_port_features(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    for (const char *key : l3_port_keys) drop(port, key);
    if (cJSON *iface = cJSON_GetObjectItem(at(root, {"ip-interfaces", "ifaces"}), port->string)) {
        for (const char *key : l3_iface_keys) drop(iface, key);
        drop(cJSON_GetObjectItem(iface, "vrrp"), "enable");
    }
    return add_text(port, "port-mode", "switchport") ? 0 : -1;
}

int delete_subs(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    cJSON *subs = at(root, {"interfaces", "subs"});
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    if (!subs || !ifaces) return 0;
    const std::string prefix = std::string(port->string) + ".";
    ZEX_FOR_EACH_SAFE(sub, next, subs) {
        if (!is_sub_of(sub, prefix)) continue;
        drop(ifaces, sub->string);
        cJSON_Delete(cJSON_DetachItemViaPointer(subs, sub));
    }
    return 0;
}

// Deletes every element of the list whose member path ends in a text equal
// to the name.
void delete_naming(cJSON *list, const char *outer, const char *inner, const char *name) {
    ZEX_FOR_EACH_SAFE(el, next, list) {
        const char *t = text_of(cJSON_GetObjectItem(el, outer), inner);
        if (t && strcmp(t, name) == 0) cJSON_Delete(cJSON_DetachItemViaPointer(list, el));
    }
}

int delete_nat(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    delete_naming(at(root, {"nat", "destination", "rulesets"}), "from", "interface", port->string);
    delete_naming(at(root, {"nat", "source", "rulesets"}), "to", "interface", port->string);
    return 0;
}

int delete_static_routers(cJSON *root, cJSON *port) {
    ZEX_NEED_ROOT_AND_PORT();
    delete_naming(at(root, {"routing", "static_routes"}), "nexthop", "nexthop", port->string);
    return 0;
}

int check_level(cJSON *root, const char *func, const char *list) {
    if (!zex::given(func, __LINE__, {{root, "root_json"}})) return -1;
    cJSON *port;
    cJSON_ArrayForEach(port, at(root, {"interfaces", list})) {
        if (!port->string) return -1;
        const int l3 = is_l3_mode(root, port);
        if (l3 < 0) return -1;
        if (l3) {
            if (delete_l2_port_features(root, port) != 0) return -1;
            continue;
        }
        for (auto f : {delete_l3_port_features, delete_subs, delete_nat, delete_static_routers})
            if (f(root, port) != 0) return -1;
    }
    return 0;
}

}  // namespace

int check_port_level_from_12(cJSON *root) { return check_level(root, __func__, "ports"); }
int check_trunk_level_from_12(cJSON *root) { return check_level(root, __func__, "trunks"); }
