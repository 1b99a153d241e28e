// Upgrade from format 19: a port-channel exists only while some Ethernet port
// names it as its channel group. Port-channels without member ports go, with
// every reference to them; containers left empty go as well.
#include <functional>
#include <set>

#include "migration/update_from_10_192.hpp"
#include "migration/update_from_19.hpp"
#include "zexconfig_iface.h"

using namespace zex::mig;

namespace {

// The channel groups that have member ports. Any number is kept, so that no
// group number can reach outside a table.
using Members = std::set<long long>;

constexpr std::string_view trunk_word = "port-channel";

int need_to_delete_trunk(const Members &members, const char *ref) {
    const std::string_view r = ref ? ref : "";
    const size_t blank = r.find(' ');
    const auto n = blank == std::string_view::npos ? std::nullopt : numbered(ref + blank, "");
    if (!n) {
        ZEX_LOG_ERR("<%s:%d> sscanf failed", __func__, __LINE__);
        return 1;
    }
    return members.count(*n) ? 0 : 1;
}

// Whether the text names a port-channel that is to go.
bool is_removed_ref(const Members &m, const char *ref) {
    return ref && std::string_view(ref).starts_with(trunk_word) && need_to_delete_trunk(m, ref);
}
bool is_removed_ref(const Members &m, const cJSON *item) { return is_removed_ref(m, text(item)); }

using Handler = std::function<int(cJSON *list, cJSON *el)>;

int foreach_in_array_do_func(cJSON *array, const Handler &func) {
    if (!array || !func) {
        zex::null_line(__func__, __LINE__, array ? "func" : "array");
        return -1;
    }
    ZEX_FOR_EACH_SAFE(el, next, array) if (func(array, el) != 0) return -1;
    return 0;
}

void remove(cJSON *list, cJSON *el) { cJSON_Delete(cJSON_DetachItemViaPointer(list, el)); }

// Deletes obj[key] when it names a removed port-channel; true when it did.
bool drop_ref(const Members &m, cJSON *obj, const char *key) {
    if (!is_removed_ref(m, cJSON_GetObjectItem(obj, key))) return false;
    drop(obj, key);
    return true;
}

// Runs the handler over parent[key] when it exists.
void area(cJSON *parent, const char *key, const Handler &h) {
    if (cJSON *list = cJSON_GetObjectItem(parent, key)) foreach_in_array_do_func(list, h);
}

void delete_members_by_key(const Members &m, cJSON *obj) {
    ZEX_FOR_EACH_SAFE(el, next, obj) if (is_removed_ref(m, el->string)) remove(obj, el);
}

int check_and_delete_trunks_in_ipv6_wan_or_wan(const Members &m, cJSON *wan) {
    if (!zex::given(
            __func__, __LINE__, {{wan, "ipv6_wan_or_wan"}})) {
        return -1;
    }
    area(wan, "rules", [&](cJSON *, cJSON *rule) {
        delete_members_by_key(m, cJSON_GetObjectItem(rule, "outbounds"));
        drop_if_empty(rule, "outbounds");
        return 0;
    });
    return 0;
}

int check_depend_ifaces(const Members &m, cJSON *list, cJSON *member) {
    ZEXconfig_iface_desc_t desc;
    if (!member->string || ZEXconfig_iface_parse_desc_try(member->string, &desc) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_ifname_parse_desc_try failed", __func__, __LINE__);
        return -1;
    }
    if (!ZEXconfig_iface_desc_is_trunk(&desc)) return 0;
    char name[48];
    if (ZEXconfig_iface_stringize_desc(&desc, 0, name, sizeof name) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_ifname_parse_desc_try failed", __func__, __LINE__);
        return -1;
    }
    if (is_removed_ref(m, name)) remove(list, member);
    return 0;
}

// The EoMPLS instance's pseudowires: keys that are the instance's key or
// begin with it and a blank; another instance whose name merely begins with
// the same characters keeps its pseudowires.
bool is_pseudowire_of(const char *pw, const std::string &eompls) {
    const std::string_view k = pw ? pw : "";
    return k == eompls || (k.starts_with(eompls) && k.size() > eompls.size() && k[eompls.size()] == ' ');
}

void delete_pseudowires(cJSON *pws, const std::string &eompls) {
    ZEX_FOR_EACH_SAFE(pw, next, pws) if (is_pseudowire_of(pw->string, eompls)) remove(pws, pw);
}

int delete_mpls_refs(const Members &m, cJSON *root) {
    cJSON *mpls = cJSON_GetObjectItem(root, "mpls");
    cJSON *l2vpn = cJSON_GetObjectItem(mpls, "l2vpn");
    cJSON *eomplses = cJSON_GetObjectItem(l2vpn, "eomplses");
    if (!eomplses) return 0;
    ZEX_FOR_EACH_SAFE(e, next, eomplses) {
        if (!is_removed_ref(m, cJSON_GetObjectItem(e, "interface"))) continue;
        cJSON *pws = cJSON_GetObjectItem(l2vpn, "pws");
        if (!pws) break;
        const std::string key = e->string ? e->string : "";
        delete_pseudowires(pws, key);
        remove(eomplses, e);
    }
    drop_if_empty(l2vpn, "eomplses");
    drop_if_empty(l2vpn, "pws");
    drop_if_empty(root, "mpls");
    return 0;
}

int check_and_delete_all_trunk_entries(const Members &m, cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    if (!interfaces) return 0;
    // A file without IP interfaces has none that names a port-channel.
    cJSON *ip = cJSON_GetObjectItem(root, "ip-interfaces");
    area(interfaces, "trunks", [&](cJSON *list, cJSON *t) {
        if (is_removed_ref(m, t->string)) {
            remove(list, t);
            return 0;
        }
        if (is_removed_ref(m, cJSON_GetObjectItem(cJSON_GetObjectItem(t, "backup"), "iface"))) drop(t, "backup");
        drop_ref(m, cJSON_GetObjectItem(t, "switchport"), "uplink");
        return 0;
    });
    drop_if_empty(interfaces, "trunks");
    drop_if_empty(root, "interfaces");

    area(ip, "ifaces", [&](cJSON *list, cJSON *iface) {
        if (!iface->string || !std::string_view(iface->string).starts_with(trunk_word)) return 0;
        if (is_removed_ref(m, iface->string)) {
            remove(list, iface);
            return 0;
        }
        drop_ref(m, iface, "ipv4-unnumbered");
        delete_members_by_key(m, cJSON_GetObjectItem(iface, "dhcp6-relay"));
        drop_if_empty(iface, "dhcp6-relay");
        return 0;
    });
    drop_if_empty(ip, "ifaces");
    drop_if_empty(root, "ip-interfaces");

    cJSON *access = cJSON_GetObjectItem(root, "access");
    area(access, "radius-servers", [&](cJSON *, cJSON *s) { return drop_ref(m, s, "source-interface"), 0; });
    drop_if_empty(root, "access");

    area(cJSON_GetObjectItem(root, "bras-global"), "brases", [&](cJSON *, cJSON *b) {
        if (drop_ref(m, b, "nas-interface")) drop(b, "enable");
        return 0;
    });
    drop_if_empty(root, "bras-global");

    if (cJSON *cluster = cJSON_GetObjectItem(root, "cluster")) {
        bool any = false;
        for (const char *key : {"cluster-master-interface", "external-network-interface", "internal-network-interface"})
            any |= drop_ref(m, cluster, key);
        if (any) drop(cluster, "enable");
        drop_if_empty(root, "cluster");
    }

    for (const char *wan : {"ipv6_wan", "wan"}) {
        cJSON *node = cJSON_GetObjectItem(root, wan);
        if (!node) continue;
        if (check_and_delete_trunks_in_ipv6_wan_or_wan(m, node) != 0) {
            ZEX_LOG_ERR("<%s:%d> check_and_delete_trunks_in_ipv6_wan_or_wan failed", __func__, __LINE__);
            return -1;
        }
        drop_if_empty(root, wan);
    }

    delete_mpls_refs(m, root);

    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    area(routing, "bfd_neighbors", [&](cJSON *, cJSON *n) { return drop_ref(m, n, "interface"), 0; });
    drop_if_empty(routing, "bfd_neighbors");
    area(routing, "static_routes", [&](cJSON *list, cJSON *r) {
        if (is_removed_ref(m, cJSON_GetObjectItem(cJSON_GetObjectItem(r, "nexthop"), "nexthop"))) remove(list, r);
        return 0;
    });
    drop_if_empty(routing, "static_routes");
    drop_if_empty(root, "routing");

    cJSON *security = cJSON_GetObjectItem(root, "security");
    area(cJSON_GetObjectItem(security, "ike"), "gateways", [&](cJSON *, cJSON *g) { return drop_ref(m, g, "local-interface"), 0; });
    area(security, "remote-access", [&](cJSON *, cJSON *servers) {
        cJSON *s;
        cJSON_ArrayForEach(s, servers) {
            if (is_removed_ref(m, cJSON_GetObjectItem(cJSON_GetObjectItem(s, "outside-address"), "interface")))
                drop(s, "outside-address");
        }
        return 0;
    });
    drop_if_empty(root, "security");

    cJSON *sla = cJSON_GetObjectItem(root, "sla");
    area(sla, "tests", [&](cJSON *list, cJSON *t) {
        if (is_removed_ref(m, cJSON_GetObjectItem(t, "src-interface"))) remove(list, t);
        return 0;
    });
    drop_if_empty(sla, "tests");
    drop_if_empty(root, "sla");

    area(cJSON_GetObjectItem(root, "snmp-server"), "sinks", [&](cJSON *, cJSON *s) { return drop_ref(m, s, "source-interface"), 0; });
    drop_if_empty(root, "snmp-server");

    cJSON *system = cJSON_GetObjectItem(root, "system");
    struct Neighbours {
        const char *node, *list;
    };
    for (const Neighbours &n : {Neighbours{"arp", "static-arps"}, Neighbours{"ipv6-nd", "static-nds"}}) {
        cJSON *node = cJSON_GetObjectItem(system, n.node);
        area(node, n.list, [&](cJSON *list, cJSON *e) {
            if (is_removed_ref(m, cJSON_GetObjectItem(e, "iface"))) remove(list, e);
            return 0;
        });
        drop_if_empty(node, n.list);
        drop_if_empty(system, n.node);
    }
    drop_if_empty(root, "system");

    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    if (!tunnels) return 0;
    area(tunnels, "gres", [&](cJSON *, cJSON *g) {
        drop_ref(m, g, "local-interface");
        if (cJSON *depends = cJSON_GetObjectItem(g, "depend-ifaces")) {
            foreach_in_array_do_func(depends, [&](cJSON *list, cJSON *d) { return check_depend_ifaces(m, list, d); });
            drop_if_empty(g, "depend-ifaces");
        }
        return 0;
    });
    area(tunnels, "pppoes", [&](cJSON *, cJSON *p) {
        if (drop_ref(m, p, "interface")) drop(p, "enable");
        return 0;
    });
    area(tunnels, "subs", [&](cJSON *list, cJSON *s) {
        if (is_removed_ref(m, cJSON_GetObjectItem(s, "out-interface"))) remove(list, s);
        return 0;
    });
    drop_if_empty(tunnels, "subs");
    drop_if_empty(root, "tunnels");
    return 0;
}

}  // namespace

namespace zex::mig::from19 {

int update_port_channels_from_19(cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    if (!has(interfaces, "trunks")) return 0;
    // Missing IP interfaces are an empty list: the port-channels and their
    // other references are sorted out all the same.
    Members members;
    if (cJSON *ports = cJSON_GetObjectItem(interfaces, "ports")) {
        cJSON *port;
        cJSON_ArrayForEach(port, ports) {
            const cJSON *group = cJSON_GetObjectItem(port, "channel_group");
            if (cJSON_IsNumber(group)) members.insert(group->valueint);
        }
    } else {
        drop(interfaces, "trunks");
    }
    return check_and_delete_all_trunk_entries(members, root);
}

}  // namespace zex::mig::from19
