// Upgrade of the configuration format 240 to 280, second part: conflicting
// VTI endpoints, cross-VRF unnumbered references, tunnel and interface keys,
// WireGuard access addresses, route-based VPNs without an address, retired
// application names, unusable syslog files and the IP spoofing flags.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "lh.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_240.h"
#include "zex_system.h"
#include "zexobject.h"

using namespace zex::mig;

namespace {

struct InterfaceKind {
    std::string_view word;
    const char *node;
    const char *list; // null: the members of the node itself
    bool has_subs;    // a number part with ".<sub>" names a sub-interface
};
constexpr InterfaceKind kKinds[] = {
    {"gigabitethernet", "interfaces", "ports", true},
    {"tengigabitethernet", "interfaces", "ports", true},
    {"twentyfivegigabitethernet", "interfaces", "ports", true},
    {"fortygigabitethernet", "interfaces", "ports", true},
    {"hundredgigabitethernet", "interfaces", "ports", true},
    {"port-channel", "interfaces", "trunks", true},
    {"serial", "interfaces", "serials", false},
    {"loopback", "interfaces", "loopbacks", false},
    {"e1", "interfaces", "e1-links", false},
    {"multilink", "interfaces", "multilinks", false},
    {"gre", "tunnels", "gres", false},
    {"ip4ip4", "tunnels", "ip4ip4s", false},
    {"bridge", "bridges", nullptr, false},
};

// Splits an interface name into its kind and number part.
const InterfaceKind *process_string(const char *name, std::string &number) {
    const char *blank = strchr(name, ' ');
    if (!blank) {
        ZEX_LOG_ERR("<%s:%d> incorrect input '%s'", __func__, __LINE__, name);
        return nullptr;
    }
    const std::string_view word(name, static_cast<size_t>(blank - name));
    number = blank + 1;
    for (const InterfaceKind &k : kKinds)
        if (k.word == word) return &k;
    ZEX_LOG_ERR("<%s:%d> incorrect name interface '%s' '%s'", __func__, __LINE__, std::string(word).c_str(),
                number.c_str());
    return nullptr;
}

// Copies the VRF of the named interface into vrf (32 bytes); the buffer stays
// as it was when the interface or its VRF is not there.
int find_name_interface_and_vrf(cJSON *root, const char *iface, char *vrf) {
    if (!root || !iface || !vrf) return -1;
    char name[48];
    snprintf(name, sizeof name, "%s", iface);
    std::string number;
    const InterfaceKind *kind = process_string(name, number);
    if (!kind) {
        ZEX_LOG_ERR("<%s:%d> type name iface is missng", __func__, __LINE__);
        return -1;
    }
    cJSON *node = cJSON_GetObjectItem(root, kind->node);
    if (!node) {
        ZEX_LOG_ERR("<%s:%d> invalid interface type %s", __func__, __LINE__, kind->node);
        return -1;
    }
    const size_t dot = number.find('.');
    const bool sub = kind->has_subs && dot != std::string::npos && dot + 1 < number.size();
    cJSON *list = kind->list ? cJSON_GetObjectItem(node, sub ? "subs" : kind->list) : node;
    if (const char *v = text_of(cJSON_GetObjectItem(list, name), "vrf-instance")) snprintf(vrf, 32, "%s", v);
    return 0;
}

// Whether the IP interface has a static IPv4 address with that address.
bool is_static_address_of(cJSON *root, const char *iface, const char *address) {
    if (!iface || !address) return false;
    cJSON *ip = find_in_array_by_name(at(root, {"ip-interfaces", "ifaces"}), iface);
    for (cJSON *a : members(cJSON_GetObjectItem(ip, "static-addrs"))) {
        int32_t unit = 0;
        const char *rest = nullptr;
        if (ZEXobject_obj_name_with_unit_parse(a->string, &unit, &rest) == 0 && ip4_prefix_has_address(rest, address))
            return true;
    }
    return false;
}

bool same_vrf(const cJSON *a, const cJSON *b) {
    const bool va = cJSON_GetObjectItem(a, "vrf-instance"), vb = cJSON_GetObjectItem(b, "vrf-instance");
    if (!va || !vb) return !va && !vb;
    return lh_netns_eq(text_or_empty(a, "vrf-instance"), text_or_empty(b, "vrf-instance"));
}

// Two VTIs share their local endpoint.
bool same_local_endpoint(cJSON *root, const cJSON *v, const cJSON *w) {
    const char *la_v = text_of(v, "local_address"), *la_w = text_of(w, "local_address");
    const char *li_v = text_of(v, "local-interface"), *li_w = text_of(w, "local-interface");
    return same_text(la_v, la_w) || same_text(li_v, li_w) || is_static_address_of(root, li_w, la_v) ||
           is_static_address_of(root, li_v, la_w);
}

void update_vti_endpoints(cJSON *root) {
    cJSON *vtis = at(root, {"tunnels", "vtis"});
    for (cJSON *v : members(vtis)) {
        const bool local_address = cJSON_GetObjectItem(v, "local_address");
        if (local_address) cJSON_DeleteItemFromObject(v, "local-interface");
        const char *remote = text_of(v, "remote_address");
        if (!remote || (!local_address && !cJSON_GetObjectItem(v, "local-interface"))) continue;
        for (cJSON *w = vtis->child; w != v; w = w->next) {
            if (same_text(text_of(w, "remote_address"), remote) && same_vrf(v, w) && same_local_endpoint(root, v, w)) {
                cJSON_DeleteItemFromObject(v, "remote_address");
                cJSON_DeleteItemFromObject(v, "enable");
                break;
            }
        }
    }
}

int check_unnumbered_vrf_match(cJSON *root, const char *iface, const char *target, bool &match) {
    char vrf_iface[32] = "", vrf_target[32] = "";
    if (find_name_interface_and_vrf(root, target, vrf_target) != 0 ||
        find_name_interface_and_vrf(root, iface, vrf_iface) != 0) {
        ZEX_LOG_ERR("<%s:%d> find_name_interface_and_vrf failed", __func__, __LINE__);
        return -1;
    }
    match = lh_netns_eq(vrf_iface, vrf_target);
    return 0;
}

int update_unnumbered_iface_reference(cJSON *root) {
    for (cJSON *ip : members(at(root, {"ip-interfaces", "ifaces"}))) {
        cJSON *ref = cJSON_GetObjectItem(ip, "ipv4-unnumbered");
        if (!ref) ref = cJSON_GetObjectItem(ip, "ipv6-unnumbered");
        if (!ref) continue;
        bool match = true;
        if (check_unnumbered_vrf_match(root, ip->string, text(ref), match) != 0) {
            ZEX_LOG_ERR("<%s:%d> check_unnumbered_vrf_match failed", __func__, __LINE__);
            return -1;
        }
        if (!match) cJSON_Delete(cJSON_DetachItemViaPointer(ip, ref));
    }
    return 0;
}

// Applies fn to every member of every list of the node.
template <typename Fn>
void for_each_list_member(cJSON *node, Fn fn) {
    for (cJSON *list : members(node))
        for (cJSON *m : members(list)) fn(m);
}

void update_tunnel_and_interface_keys(cJSON *root) {
    for_each_list_member(cJSON_GetObjectItem(root, "tunnels"), [](cJSON *t) {
        rename_key(t, "local_address", "local-address");
        rename_key(t, "remote_address", "remote-address");
    });
    auto iface_keys = [](cJSON *i) {
        rename_key(i, "load_average", "load-average");
        rename_key(i, "security_zone", "security-zone");
    };
    for_each_list_member(cJSON_GetObjectItem(root, "interfaces"), iface_keys);
    for_each_list_member(cJSON_GetObjectItem(root, "tunnels"), iface_keys);
    for (cJSON *b : members(cJSON_GetObjectItem(root, "bridges"))) iface_keys(b);
}

// A peer's subnet becomes its access addresses, typed by what it holds (the
// upgrade from format 400 drops the subnet, which has no place of its own).
void update_wireguard_access_addresses(cJSON *root) {
    for (cJSON *list : {at(root, {"security", "remote-access", "wireguard-servers"}), at(root, {"tunnels", "wireguards"})})
        for (cJSON *wg : members(list))
            for (cJSON *peer : members(cJSON_GetObjectItem(wg, "peers"))) {
                const char *subnet = text_of(peer, "subnet");
                if (!subnet) continue;
                Owned access(cJSON_CreateObject());
                if (put_string(access.get(), "data_type", access_address_type(subnet)) &&
                    put_string(access.get(), "data", subnet))
                    put(peer, "access-addresses", std::move(access));
            }
}

void update_route_based_vpns(cJSON *root) {
    cJSON *vpns = at(root, {"security", "ipsec", "vpns"});
    cJSON *gateways = at(root, {"security", "ike", "gateways"});
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    if (!vpns || !gateways || !ifaces) return;
    for (cJSON *vpn : members(vpns)) {
        cJSON *enable = cJSON_GetObjectItem(vpn, "enable");
        if (!enable || cJSON_IsFalse(enable)) continue;
        cJSON *gw = cJSON_GetObjectItem(gateways, text(at(vpn, {"ike", "gateway"})));
        if (!same_text(text_of(gw, "mode"), "route-based")) continue;
        const char *bound = text_of(gw, "bind-interface");
        cJSON *ip = bound ? cJSON_GetObjectItem(ifaces, bound) : nullptr;
        if (!ip) continue;
        cJSON *addrs = cJSON_GetObjectItem(ip, "static-addrs");
        if (!addrs || !addrs->child) cJSON_Delete(cJSON_DetachItemViaPointer(vpn, enable));
    }
}

constexpr const char *kRetiredApps[] = {"applejuice", "ayiya",      "battlefield",         "directconnect",
                                        "fasttrack",  "facebook-zero", "google-plus",      "http-download",
                                        "msn",        "openft",     "oscar",               "pando-media-booster",
                                        "pcanywhere", "shoutcast",  "soulseek",            "stealthnet"};
constexpr struct {
    const char *from, *to;
} kRenamedApps[] = {{"hangout-duo", "google-meet"}, {"messenger", "facebook-messenger"}, {"redis", "resp"},
                    {"skype", "skype-teams"},       {"unencrypted-jabber", "jabber"},   {"hotmail", "ms-outlook"},
                    {"office365", "microsoft365"}};

int update_applications(cJSON *root) {
    for (cJSON *group : members(at(root, {"object-group", "applications"}))) {
        cJSON *apps = cJSON_GetObjectItem(group, "apps");
        // A group without applications has nothing to rename; the groups
        // after it still do.
        if (!apps) continue;
        for (const char *name : kRetiredApps) cJSON_DeleteItemFromObject(apps, name);
        for (const auto &r : kRenamedApps) {
            if (!cJSON_GetObjectItem(apps, r.from)) continue;
            cJSON_DeleteItemFromObject(apps, r.from);
            if (!put(apps, r.to, cJSON_CreateObject())) return -1;
        }
        if (sort_apps(group, apps) != 0) return -1;
    }
    return 0;
}

void update_syslog_files(cJSON *root) {
    cJSON *files = at(root, {"syslog", "files"});
    for (cJSON *f : members(files)) {
        path_parse_t parsed{};
        const int rc = path_parse_quiet(&parsed, f->string);
        free_path_parse(&parsed);
        if (rc != 0) cJSON_Delete(cJSON_DetachItemViaPointer(files, f));
    }
}

int update_security_ip_spoofing(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    for (const char *screen : {"firewall-screen", "ipv6-firewall-screen"}) {
        cJSON *recon = at(root, {"security", screen, "recon"});
        Owned spoofing = detach(recon, "spoofing");
        if (!spoofing) continue;
        Owned obj(cJSON_CreateObject());
        if (!obj || !put(obj.get(), "spoofing-enable", std::move(spoofing)) || !put(recon, "spoofing", std::move(obj)))
            return -1;
    }
    return 0;
}

}  // namespace

namespace zex::mig {

int update_from_240_remaining(cJSON *root) {
    update_vti_endpoints(root);
    if (update_unnumbered_iface_reference(root) != 0) return -1;
    update_tunnel_and_interface_keys(root);
    update_wireguard_access_addresses(root);
    update_route_based_vpns(root);
    if (update_applications(root) != 0) return -1;
    update_syslog_files(root);
    return update_security_ip_spoofing(root);
}

}  // namespace zex::mig
