// Upgrade from format 1: DHCP pools, syslog files, interfaces, users, static
// routes, object groups and NTP servers.
#include "cjson_ext.h"
#include "migration/update_from_1.hpp"

namespace zex::mig::from1 {

namespace {

void rename_child(cJSON *obj, const char *from, const char *to) {
    if (cJSON *item = cJSON_GetObjectItem(obj, from)) rename_json_attr(item, to);
}

// An array of {"address": ...} as an object keyed by the addresses.
int addresses_to_keys(cJSON *pool, const char *key) {
    Owned list = detach(pool, key);
    if (!list) return 0;
    Owned out(cJSON_CreateObject());
    if (!out) return -1;
    cJSON *el;
    cJSON_ArrayForEach(el, list.get()) {
        if (const char *a = text_of(el, "address"))
            if (!cJSON_AddObjectToObject(out.get(), a)) return -1;
    }
    return add(pool, key, std::move(out)) ? 0 : -1;
}

constexpr int max_lease_seconds = 31536000;

// A lease time in whole seconds, at most a year.
int lease_seconds(int seconds) { return seconds > max_lease_seconds ? max_lease_seconds : seconds < 0 ? 0 : seconds; }

int lease(cJSON *pool, const char *from, const char *to) {
    Owned t = detach(pool, from);
    if (!cJSON_IsNumber(t.get())) return 0;
    return cJSON_AddNumberToObject(pool, to, lease_seconds(t->valueint)) ? 0 : -1;
}

// A prefix written as a text "address/length" in the object form that the
// other prefixes of format 1 and the pool's network take.
int prefix_object(cJSON *obj, const char *key) {
    cJSON *item = cJSON_GetObjectItem(obj, key);
    const char *t = text(item);
    const char *slash = t ? strchr(t, '/') : nullptr;
    if (!slash) return 0;
    const auto len = whole_number(slash + 1);
    if (!len) return 0;
    Owned o(cJSON_CreateObject());
    if (!o || !cJSON_AddStringToObject(o.get(), "address", std::string(t, slash).c_str()) ||
        !cJSON_AddNumberToObject(o.get(), "prefix_len", static_cast<double>(*len)))
        return -1;
    return replace_in_place(obj, item, o.release()) ? 0 : -1;
}

int check_pool(cJSON *pool) {
    rename_child(pool, "prefix", "network");
    if (prefix_object(pool, "network") != 0) return -1;
    if (cJSON *range = cJSON_GetObjectItem(pool, "range")) {
        Owned start = detach(range, "start_address");
        Owned end = detach(range, "end_address");
        if (!text(start.get()) || !text(end.get())) return -1;
        if (!cJSON_AddObjectToObject(range, format("%s-%s", start->valuestring, end->valuestring).c_str())) return -1;
        rename_json_attr(range, "address-ranges");
    }
    if (addresses_to_keys(pool, "routers") || addresses_to_keys(pool, "domain-name-servers")) return -1;
    if (lease(pool, "max_lease_time", "max-lease-time") || lease(pool, "default_lease_time", "default-lease-time"))
        return -1;
    rename_child(pool, "domain_name", "domain-name");
    return 0;
}

int add_new_iface_attr(cJSON *ifaces, Owned irp, const char *name) {
    if (!zex::given(
            __func__, __LINE__, {{ifaces, "ifaces_json"}})) {
        return -1;
    }
    if (!zex::given(
            __func__, __LINE__, {{irp, "irp_json"}})) {
        return -1;
    }
    if (!zex::given(
            __func__, __LINE__, {{name, "name"}})) {
        return -1;
    }
    cJSON *iface = cJSON_GetObjectItem(ifaces, name);
    if (iface) return add(iface, "is_rip_passive", std::move(irp)) ? 0 : -1;
    Owned el(cJSON_CreateObject());
    if (!add(el.get(), "is_rip_passive", std::move(irp))) return -1;
    return add(ifaces, name, std::move(el)) ? 0 : -1;
}

// "vlan 10", "vlan 20", "vlan 30" become the text "vlan 10,20,30". A list
// whose keys do not read so fails the area rather than being lost.
int tagged_change(cJSON *switchport, const char *from, const char *to) {
    Owned list = detach(switchport, from);
    if (!list || !list->child) return 0;
    std::string vlans;
    cJSON *el;
    cJSON_ArrayForEach(el, list.get()) {
        const auto n = numbered(key_of(el), "vlan");
        if (!n) return -1;
        vlans += el == list->child ? std::string(el->string) : format(",%lld", *n);
    }
    return cJSON_AddStringToObject(switchport, to, vlans.c_str()) ? 0 : -1;
}

}  // namespace

int raise_number(cJSON *obj, const char *key) {
    if (!cJSON_IsNumber(cJSON_GetObjectItem(obj, key))) return 0;
    Owned n = detach(obj, key);
    return cJSON_AddNumberToObject(obj, key, n->valuedouble + 1) ? 0 : -1;
}

namespace {

int add_sub_interfaces(cJSON *interfaces, Owned subs_in) {
    cJSON *subs = cJSON_GetObjectItem(interfaces, "subs");
    if (!subs) subs = cJSON_AddObjectToObject(interfaces, "subs");
    if (!zex::given(__func__, __LINE__, {{subs, "subs_json"}})) {
        return -1;
    }
    while (cJSON *sub = subs_in->child) {
        cJSON_DetachItemViaPointer(subs_in.get(), sub);
        const std::string name = sub->string ? sub->string : "";
        if (raise_number(sub, "bridge_group") != 0) {
            cJSON_Delete(sub);
            return -1;
        }
        if (!add(subs, name, sub)) return -1;
    }
    return 0;
}

}  // namespace

int check_dhcp_server(cJSON *root) {
    cJSON *pool;
    cJSON_ArrayForEach(pool, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "dhcp-server"), "pools")) {
        if (check_pool(pool) != 0) return -1;
    }
    return 0;
}

void check_syslog(cJSON *root) { rename_child(cJSON_GetObjectItem(root, "syslog"), "file", "files"); }

int check_interfaces(cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    cJSON *ipif = cJSON_GetObjectItem(root, "ip-interfaces");
    cJSON *ifaces = cJSON_GetObjectItem(ipif, "ifaces");
    cJSON *port;
    cJSON_ArrayForEach(port, cJSON_GetObjectItem(interfaces, "ports")) {
        if (Owned irp = detach(port, "is_rip_passive")) {
            if (!ifaces) {
                if (!ipif && !(ipif = cJSON_AddObjectToObject(root, "ip-interfaces"))) return -1;
                ifaces = cJSON_AddObjectToObject(ipif, "ifaces");
            }
            if (add_new_iface_attr(ifaces, std::move(irp), port->string) != 0) return -1;
        }
        cJSON *switchport = cJSON_GetObjectItem(port, "switchport");
        if (tagged_change(switchport, "tagged", "taggeds") || tagged_change(switchport, "untagged", "untaggeds"))
            return -1;
        if (Owned subs = detach(port, "vlan-subinterfaces"))
            if (add_sub_interfaces(interfaces, std::move(subs)) != 0) return -1;
    }
    Owned vtis = detach(interfaces, "vtis");
    if (!vtis) return 0;
    cJSON *vti;
    cJSON_ArrayForEach(vti, vtis.get()) {
        // A VTI is enabled unless format 1 marks it shut down.
        Owned shutdown = detach(vti, "shutdown");
        if (!cJSON_IsTrue(shutdown.get()) && !cJSON_AddTrueToObject(vti, "enable")) return -1;
    }
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    if (!tunnels && !(tunnels = cJSON_AddObjectToObject(root, "tunnels"))) return -1;
    return add(tunnels, "vtis", std::move(vtis)) ? 0 : -1;
}

void check_users(cJSON *root) {
    cJSON *user;
    cJSON_ArrayForEach(user, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "access"), "users")) {
        // The stored password is a SHA-512 crypt text, which the user's
        // "hash" holds as it stands.
        Owned password = detach(user, "password");
        if (password) add(user, "hash", std::move(password));
    }
}

namespace {

// A tunnel or bridge name of format 1 in its format-2 numbering.
struct Numbered {
    const char *contains, *word;
};
constexpr Numbered route_ifaces[] = {{"gre", "gre"}, {"vti", "vti"}, {"ip4ip4", "ip4ip4"}, {"bridge", "bridge"}};

std::optional<std::string> route_iface(const char *name) {
    for (const Numbered &n : route_ifaces) {
        if (!strstr(name, n.contains)) continue;
        const auto v = numbered(name, n.word);
        if (!v) return std::nullopt;
        return format("%s %lld", n.word, *v + 1);
    }
    return std::string(name);
}

}  // namespace

int check_routing(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    Owned st = detach(routing, "static");
    if (!st) return 0;
    Owned out(cJSON_CreateObject());
    if (!out) return -1;
    if (const char *nh = text_of(cJSON_GetObjectItem(st.get(), "default-route"), "nexthop"))
        if (!cJSON_AddObjectToObject(out.get(), format("0.0.0.0/0 %s 0", nh).c_str())) return -1;
    cJSON *route;
    cJSON_ArrayForEach(route, cJSON_GetObjectItem(st.get(), "routes")) {
        cJSON *subnet = cJSON_GetObjectItem(route, "subnet");
        const char *iface = text_of(route, "ip_iface");
        const char *address = text_of(subnet, "address");
        cJSON *len = cJSON_GetObjectItem(subnet, "prefix_len");
        if (!iface || !address || !cJSON_IsNumber(len)) return -1;
        const auto name = route_iface(iface);
        if (!name) return -1;
        cJSON *metric = cJSON_GetObjectItem(route, "metric");
        const int m = cJSON_IsNumber(metric) ? metric->valueint : 0;
        if (!cJSON_AddObjectToObject(out.get(), format("%s/%d %s %d", address, len->valueint, name->c_str(), m).c_str()))
            return -1;
    }
    return add(routing, "static_routes", std::move(out)) ? 0 : -1;
}

namespace {

// Turns each element of a detached array into an empty object keyed by the
// text of make, added to the group under new_key; -1 when an element lacks a
// part.
template <typename Make>
int ranges_to_keys(cJSON *group, Owned list, const char *new_key, Make make) {
    if (!list) return 0;
    Owned out(cJSON_CreateObject());
    if (!out) return -1;
    cJSON *el;
    cJSON_ArrayForEach(el, list.get()) {
        const std::optional<std::string> key = make(el);
        if (!key || !cJSON_AddObjectToObject(out.get(), key->c_str())) return -1;
    }
    return add(group, new_key, std::move(out)) ? 0 : -1;
}

std::optional<std::string> two_texts(cJSON *el, const char *a, const char *b, const char *fmt) {
    const char *x = text_of(el, a), *y = text_of(el, b);
    if (!x || !y) return std::nullopt;
    return format(fmt, x, y);
}

std::optional<std::string> port_range(cJSON *el) {
    cJSON *s = cJSON_GetObjectItem(el, "start_port"), *e = cJSON_GetObjectItem(el, "end_port");
    if (!cJSON_IsNumber(s) || !cJSON_IsNumber(e)) return std::nullopt;
    return format("%d-%d", s->valueint, e->valueint);
}

std::optional<std::string> prefix(cJSON *el) {
    const char *a = text_of(el, "address");
    cJSON *len = cJSON_GetObjectItem(el, "prefix_len");
    if (!a || !cJSON_IsNumber(len)) return std::nullopt;
    return format("%s/%d", a, len->valueint);
}

std::optional<std::string> ip_range(cJSON *el) { return two_texts(el, "start_address", "end_address", "%s-%s"); }

}  // namespace

int check_sets(cJSON *root) {
    cJSON *sets = cJSON_GetObjectItem(root, "sets");
    rename_json_attr(sets, "object-group");
    cJSON *group;
    if (cJSON *ports = cJSON_GetObjectItem(sets, "port-sets")) {
        rename_json_attr(ports, "services");
        cJSON_ArrayForEach(group, ports) {
            if (ranges_to_keys(group, detach(group, "ranges"), "portranges", port_range) != 0) return -1;
        }
    }
    if (cJSON *nets = cJSON_GetObjectItem(sets, "address-sets")) {
        rename_json_attr(nets, "networks");
        cJSON_ArrayForEach(group, nets) {
            Owned ranges = detach(group, "ranges");
            Owned prefixes = detach(group, "prefixes");
            if (ranges_to_keys(group, std::move(ranges), "ipranges", ip_range) != 0 ||
                ranges_to_keys(group, std::move(prefixes), "prefixes", prefix) != 0)
                return -1;
        }
    }
    return 0;
}

void check_ntp(cJSON *root) {
    cJSON *servers = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ntp"), "servers");
    if (!servers) return;
    rename_json_attr(servers, "ntp_remote_peers");
    ZEX_FOR_EACH_SAFE(el, next, servers) {
        if (!el->string) continue;
        // A server named by its host name has no place: the current peer
        // key holds an address.
        if (!is_ip_address(el->string)) {
            left_out_json_value("update_from_1", element_path("ntp.servers", el->string).c_str(), el,
                                "an NTP server is named by its address");
            cJSON_Delete(cJSON_DetachItemViaPointer(servers, el));
            continue;
        }
        rename_json_attr(el, format("server %s", el->string).c_str());
    }
}

}  // namespace zex::mig::from1
