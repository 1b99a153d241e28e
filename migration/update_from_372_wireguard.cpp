// The WireGuard rules of format 400: every enabled peer names its access
// addresses, enabled peers of one VRF claim no intersecting addresses, an
// enabled element keeps an enabled peer, and the access addresses of tunnel
// peers are reached through static routes.
#include <optional>
#include <string>

#include "hash_index.hpp"
#include "migration/step_edit.hpp"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_372.hpp"
#include "network.h"

namespace zex::mig::s372 {
namespace {

// Capacity of the static route list: a file cannot hold more routes.
constexpr int static_routes_max = 11000;

bool enabled(const cJSON *e) { return cJSON_IsTrue(cJSON_GetObjectItem(e, "enable")); }
void disable(cJSON *e) { cJSON_DeleteItemFromObject(e, "enable"); }

bool same_vrf(const cJSON *a, const cJSON *b) {
    const char *va = text_of(a, "vrf-instance"), *vb = text_of(b, "vrf-instance");
    return (!va && !vb) || (va && vb && strcmp(va, vb) == 0);
}

cJSON *tunnels_of(cJSON *root) { return cJSON_GetObjectItem(cJSON_GetObjectItem(root, "tunnels"), "wireguards"); }
cJSON *servers_of(cJSON *root) {
    cJSON *ra = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "security"), "remote-access");
    return cJSON_GetObjectItem(ra, "wireguard-servers");
}
cJSON *members(cJSON *list) { return list ? list->child : nullptr; }

cJSON *find_network_group(cJSON *root, const char *name) {
    cJSON *groups = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "object-group"), "networks");
    return groups && name ? find_in_array_by_name(groups, name) : nullptr;
}

// The value of a unit-scoped group member: its key from the fourth character.
const char *unit_value(const cJSON *m) { return m->string && strlen(m->string) >= 3 ? m->string + 3 : ""; }
// Members of units 0 and 1 carry "0" or "1" as the second character of their key.
bool local_unit(const cJSON *m) { return m->string && m->string[0] && (m->string[1] == '0' || m->string[1] == '1'); }

// The second blank-separated word of a key, whole.
std::optional<std::string> second_word(const char *key) {
    std::string_view k = key ? key : "";
    size_t a = k.find_first_not_of(" \t\n");
    a = k.find_first_of(" \t\n", a == k.npos ? k.size() : a);
    a = k.find_first_not_of(" \t\n", a == k.npos ? k.size() : a);
    if (a == k.npos) return std::nullopt;
    const size_t b = k.find_first_of(" \t\n", a);
    return std::string(k.substr(a, b == k.npos ? k.npos : b - a));
}

// ---- access addresses given by default ----------------------------------

int update_wireguard_peer_access_addresses_any(cJSON *peer, bool *any_given) {
    if (!enabled(peer) || cJSON_HasObjectItem(peer, "access-addresses")) return 0;
    if (*any_given) {
        disable(peer);
        return 0;
    }
    Owned attr(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{attr, "attr_json"}})) {
        return -1;
    }
    if (!cJSON_AddStringToObject(attr.get(), "data_type", "prefix")) {
        zex::null_line(__func__, __LINE__, "t_json");
        return -1;
    }
    if (!cJSON_AddStringToObject(attr.get(), "data", "0.0.0.0/0")) {
        zex::null_line(__func__, __LINE__, "d_json");
        return -1;
    }
    if (!cJSON_AddItemToObject(peer, "access-addresses", attr.get())) return -1;
    attr.release();
    *any_given = true;
    return 0;
}

// ---- intersections ------------------------------------------------------

enum class Kind { group, prefix, range, other };

struct Access {
    Kind kind;
    const char *data;
};

std::optional<Access> access_of(const cJSON *peer) {
    const cJSON *aa = cJSON_GetObjectItem(peer, "access-addresses");
    const char *type = text_of(aa, "data_type"), *data = text_of(aa, "data");
    if (!type || !data) return std::nullopt;
    const std::string_view t = type;
    const Kind k = t == "object-group" ? Kind::group : t == "prefix" ? Kind::prefix : t == "address-range" ? Kind::range : Kind::other;
    return Access{k, data};
}

// The addresses of a prefix (its whole subnet) or of a range, so that every
// pair of values is compared by the addresses both claim.
std::optional<network_ip_address_range_t> addresses_of(Kind kind, const char *text) {
    network_ip_address_range_t r;
    network_ip_address_range_init(&r);
    if (kind != Kind::prefix) return network_ip_address_range_parse(text, &r) == 0 ? std::optional(r) : std::nullopt;
    network_ip_prefix_route_t p;
    network_ip_prefix_route_init(&p);
    if (network_ip_parse_prefix_route(text, &p) == 0 && network_ip_prefix_subnet_to_range(&p, &r) == 0) return r;
    return std::nullopt;
}

void log_parse_failure(const char *func, bool prefix_text) {
    if (prefix_text)
        ZEX_LOG_ERR("<%s> network_ip_parse_prefix_route failed", func);
    else
        ZEX_LOG_ERR("<%s> network_ip_address_range_parse failed", func);
}

// Whether some prefix or range of the group shares an address with the value.
// A member that does not read ends the search with no overlap.
bool group_overlaps(cJSON *root, const char *group_name, Kind kind, const char *text) {
    const bool by_prefix = kind == Kind::prefix;
    const char *func = by_prefix ? "wireguard_obj_gr_prefix_overlap" : "wireguard_obj_gr_addr_range_overlap";
    cJSON *group = find_network_group(root, group_name);
    if (!group) return false;
    const auto value = addresses_of(kind, text);
    if (!value) {
        log_parse_failure(func, by_prefix);
        return false;
    }
    for (auto [key, member_kind] : {std::pair{"prefixes", Kind::prefix}, std::pair{"ipranges", Kind::range}})
        for (cJSON *m = members(cJSON_GetObjectItem(group, key)); m; m = m->next) {
            const auto other = addresses_of(member_kind, unit_value(m));
            if (!other) {
                log_parse_failure(func, by_prefix || member_kind == Kind::prefix);
                return false;
            }
            if (network_ip_address_range_is_overlap(&*value, &*other)) return true;
        }
    return false;
}

bool conflict(cJSON *root, const Access &p, const Access &q) {
    if (p.kind == Kind::group && q.kind == Kind::group) {
        cJSON *group = find_network_group(root, p.data);
        if (!group) return false;
        for (auto [key, kind] : {std::pair{"prefixes", Kind::prefix}, std::pair{"ipranges", Kind::range}})
            for (cJSON *m = members(cJSON_GetObjectItem(group, key)); m; m = m->next)
                if (group_overlaps(root, q.data, kind, unit_value(m))) return true;
        return false;
    }
    if (p.kind == Kind::group) return group_overlaps(root, p.data, q.kind, q.data);
    if (q.kind == Kind::group) return group_overlaps(root, q.data, p.kind, p.data);
    const auto a = addresses_of(p.kind, p.data);
    const auto b = addresses_of(q.kind, q.data);
    if (a && b) return network_ip_address_range_is_overlap(&*a, &*b);
    // One text for either kind of value.
    log_parse_failure("update_access_addresses_intersection", false);
    return false;
}

// p is the earlier peer. 1 when q was disabled, 0 otherwise.
int update_access_addresses_intersection(cJSON *p, cJSON *q, cJSON *root) {
    const auto ap = access_of(p);
    if (!ap || ap->kind == Kind::other) {
        disable(p);
        return 0;
    }
    const auto aq = access_of(q);
    if (!aq || aq->kind == Kind::other || conflict(root, *ap, *aq)) {
        disable(q);
        return 1;
    }
    return 0;
}

// Compares the enabled peers of a with those of b (or, for one element, with
// the peers that follow). An element without peers has nothing to compare.
void wireguard_peers_intersection(cJSON *a, cJSON *b, cJSON *root) {
    cJSON *pa = cJSON_GetObjectItem(a, "peers"), *pb = cJSON_GetObjectItem(b, "peers");
    if (!pa || !pb) return;
    for (cJSON *p = pa->child; p; p = p->next)
        for (cJSON *q = a == b ? p->next : pb->child; q && enabled(p); q = q->next)
            if (enabled(q)) update_access_addresses_intersection(p, q, root);
}

void wireguard_disable_without_peers(cJSON *e) {
    if (!enabled(e)) return;
    for (cJSON *p = members(cJSON_GetObjectItem(e, "peers")); p; p = p->next)
        if (enabled(p)) return;
    disable(e);
}

// ---- static routes ------------------------------------------------------

struct Routes {
    cJSON *list = nullptr;                 // "static_routes"
    int count = 0;                         // its members
    zex::HashIndex<std::string> known; // prefixes routed already (units 0 and 1)
    const char *tunnel = "";               // key of the tunnel the routes go through
};

// 0 added, 1 routed already, -1 failure.
int wireguard_add_new_route(const std::string &prefix, Routes &r) {
    if (r.known.count(prefix)) return 1;
    if (r.count >= static_routes_max) return -1;
    const std::string key = format("u0 %s 0 1", prefix.c_str());
    if (key.empty()) {
        ZEX_LOG_ERR("<%s> snprintf failed", __func__);
        return -1;
    }
    cJSON *entry = cJSON_AddObjectToObject(r.list, key.c_str());
    if (!zex::given(
            __func__, __LINE__, {{entry, "route_entry"}})) {
        return -1;
    }
    cJSON *nexthop = cJSON_AddObjectToObject(entry, "nexthop");
    if (!zex::given(
            __func__, __LINE__, {{nexthop, "nexthop_obj"}})) {
        return -1;
    }
    if (!cJSON_AddStringToObject(nexthop, "type", "interface") || !cJSON_AddStringToObject(nexthop, "nexthop", r.tunnel))
        return -1;
    // A second peer claiming the same prefix must not add a second route of
    // the same key.
    r.known.insert(prefix);
    ++r.count;
    return 0;
}

// One host route per address of the range, in ascending order.
int add_range_routes(const char *text, Routes &r) {
    const char *func = "wireguard_create_new_ip_routes";
    network_ip_address_range_t range;
    network_ip_address_range_init(&range);
    network_ip_address_range_iterator_t it;
    if (network_ip_address_range_parse(text, &range) != 0 ||
        network_ip_address_range_iterator_by_ip_init(&it, &range) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_address_range_parse failed", func);
        return -1;
    }
    network_ip_address_t addr;
    while (network_ip_address_range_iterator_by_ip_getnext(&it, &addr) == 0) {
        char buf[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&addr, buf, sizeof buf) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address failed", func);
            return -1;
        }
        // A host route covers one address: /32 for IPv4, /128 for IPv6.
        const std::string host = format("%s/%d", buf, addr.version == NETWORK_IP_VERSION_6 ? 128 : 32);
        if (wireguard_add_new_route(host, r) < 0) {
            ZEX_LOG_ERR("<%s> wireguard_add_new_route failed", func);
            return -1;
        }
    }
    return 0;
}

int wireguard_create_new_ip_routes(cJSON *peer, cJSON *root, Routes &r) {
    const cJSON *aa = cJSON_GetObjectItem(peer, "access-addresses");
    if (!zex::given(
            __func__, __LINE__, {{aa, "acc_addr"}})) {
        return -1;
    }
    const char *type = text_of(aa, "data_type"), *data = text_of(aa, "data");
    if (!type || !data) {
        zex::null_line(__func__, __LINE__, type ? "acc_addr_data" : "acc_addr_type");
        return -1;
    }
    const std::string_view t = type;
    if (t == "prefix") {
        if (wireguard_add_new_route(data, r) < 0) {
            ZEX_LOG_ERR("<%s> wireguard_add_new_route failed", __func__);
            return -1;
        }
        return 0;
    }
    if (t == "address-range") return add_range_routes(data, r);
    if (t != "object-group") return 0;
    cJSON *group = find_network_group(root, data);
    if (!group) return 0;
    for (cJSON *m = members(cJSON_GetObjectItem(group, "ipranges")); m; m = m->next)
        if (local_unit(m) && add_range_routes(unit_value(m), r) != 0) return -1;
    for (cJSON *m = members(cJSON_GetObjectItem(group, "prefixes")); m; m = m->next) {
        if (!local_unit(m)) continue;
        const auto prefix = second_word(m->string);
        if (!prefix) return -1;
        if (wireguard_add_new_route(*prefix, r) < 0) {
            ZEX_LOG_ERR("<%s> wireguard_add_new_route failed", __func__);
            return -1;
        }
    }
    return 0;
}

int wireguard_get_old_ip_routes(Routes &r) {
    for (const cJSON *m = r.list->child; m; m = m->next, ++r.count) {
        if (!local_unit(m)) continue;
        auto prefix = second_word(m->string);
        if (!prefix) return -1;
        r.known.insert(std::move(*prefix));
    }
    return 0;
}

int routes_from_tunnels(cJSON *root, cJSON *tunnels) {
    const char *func = "update_wireguard_access_addresses_to_ip_routes";
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing) routing = cJSON_AddObjectToObject(root, "routing");
    if (!zex::given(func, __LINE__, {{routing, "routing"}})) {
        return -1;
    }
    Routes r;
    r.list = cJSON_GetObjectItem(routing, "static_routes");
    if (!r.list && !(r.list = cJSON_AddObjectToObject(routing, "static_routes"))) {
        zex::null_line(func, __LINE__, "static_routes");
        return -1;
    }
    if (wireguard_get_old_ip_routes(r) != 0) {
        ZEX_LOG_ERR("<%s> wireguard_get_old_ip_routes failed", func);
        return -1;
    }
    for (cJSON *t = tunnels->child; t; t = t->next) {
        if (!enabled(t)) continue;
        r.tunnel = t->string ? t->string : "";
        for (cJSON *p = members(cJSON_GetObjectItem(t, "peers")); p; p = p->next)
            if (enabled(p) && wireguard_create_new_ip_routes(p, root, r) != 0) {
                ZEX_LOG_ERR("<%s> wireguard_create_new_ip_routes failed", func);
                return -1;
            }
    }
    return 0;
}

}  // namespace

int update_wireguard_access_addresses_any(cJSON *root) {
    bool any_given = false;
    for (cJSON *list : {tunnels_of(root), servers_of(root)})
        for (cJSON *e = members(list); e; e = e->next) {
            if (!enabled(e)) continue;
            for (cJSON *p = members(cJSON_GetObjectItem(e, "peers")); p; p = p->next)
                if (update_wireguard_peer_access_addresses_any(p, &any_given) != 0) return -1;
        }
    return 0;
}

int update_wireguard_access_addresses_intersection(cJSON *root) {
    cJSON *tunnels = tunnels_of(root), *servers = servers_of(root);
    // x against every enabled element of its VRF from `from` on.
    auto compare = [root](cJSON *x, cJSON *from) {
        for (cJSON *y = from; y; y = y->next)
            if (enabled(y) && same_vrf(x, y)) wireguard_peers_intersection(x, y, root);
    };
    for (cJSON *x = members(tunnels); x; x = x->next) {
        if (!enabled(x)) continue;
        compare(x, x);
        compare(x, members(servers));
        wireguard_disable_without_peers(x);
    }
    for (cJSON *s = members(servers); s; s = s->next) {
        if (!enabled(s)) continue;
        compare(s, s);
        wireguard_disable_without_peers(s);
    }
    return 0;
}

int update_wireguard_access_addresses_to_ip_routes(cJSON *root) {
    cJSON *tunnels = tunnels_of(root);
    if (!tunnels) return 0;
    if (routes_from_tunnels(root, tunnels) == 0) return 0;
    ZEX_LOG_DBG("<%s> update_wireguard_access_addresses_to_ip_routes failed", "update_from_372");
    return -1;
}

namespace {

// An enabled peer's access addresses restrict what it reaches and are never
// left out: a type without a text form fails the step. A disabled peer's
// are left out with a warning instead, as the peer passes nothing.
int access_addresses_to_text(cJSON *peer, const std::string &path) {
    cJSON *aa = cJSON_GetObjectItem(peer, "access-addresses");
    if (!cJSON_IsObject(aa)) return 0;
    const std::string text = rule_match_text(aa);
    const std::string where = path + ".access-addresses";
    if (text.empty() && enabled(peer)) {
        ZEX_LOG_ERR("<%s> %s: no access addresses of this type", __func__, where.c_str());
        return -1;
    }
    if (text.empty()) {
        left_out_json_value("update_from_400", where.c_str(), aa, "access addresses of a type the peer does not know");
        cJSON_Delete(cJSON_DetachItemViaPointer(peer, aa));
        return 0;
    }
    cJSON *item = cJSON_CreateString(text.c_str());
    return item && replace_in_place(peer, aa, item) ? 0 : -1;
}

// The subnet that formats 240 to 400 keep beside the access addresses made
// from it has no place of its own: a peer without access addresses takes
// them from it; one whose access addresses say otherwise keeps those, and
// the subnet is left out with a warning.
int drop_subnet(cJSON *peer, const std::string &path) {
    cJSON *subnet = cJSON_GetObjectItem(peer, "subnet");
    if (!subnet) return 0;
    const char *old = text(subnet);
    const std::string from_subnet =
        old ? (strcmp(access_address_type(old), "object-group") == 0 ? "object-group " : "") + std::string(old) : "";
    if (old && !cJSON_HasObjectItem(peer, "access-addresses")) {
        if (!put_string(peer, "access-addresses", from_subnet.c_str())) return -1;
    } else if (!old || !same_text(text_of(peer, "access-addresses"), from_subnet.c_str())) {
        left_out_json_value("update_from_400", (path + ".subnet").c_str(), subnet,
                            "the peer's access addresses say what it reaches");
    }
    cJSON_Delete(cJSON_DetachItemViaPointer(peer, subnet));
    return 0;
}

}  // namespace

int update_wireguard_access_addresses_to_text(cJSON *root) {
    const std::pair<cJSON *, const char *> lists[] = {{tunnels_of(root), "tunnels.wireguards"},
                                                      {servers_of(root), "security.remote-access.wireguard-servers"}};
    for (auto [list, path] : lists)
        for (cJSON *e = members(list); e; e = e->next) {
            const std::string peers = element_path(path, e->string) + ".peers";
            for (cJSON *p = members(cJSON_GetObjectItem(e, "peers")); p; p = p->next)
                if (access_addresses_to_text(p, element_path(peers, p->string)) != 0 ||
                    drop_subnet(p, element_path(peers, p->string)) != 0)
                    return -1;
        }
    return 0;
}

}  // namespace zex::mig::s372
