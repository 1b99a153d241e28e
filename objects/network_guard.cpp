// Removal of network groups: the reference check over the areas that name a
// network group, the reset of one group and the reset of the whole list.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using L = ZEXconfig_object_group_networks_t;
using Name = char[ZEXCONFIG_OBJECT_GROUP_NAME_SIZE];

// An "access-addresses" value: its kind (3 a network object group) and the name.
struct __attribute__((packed)) AccessAddresses {
    uint32_t kind;
    char name[32];
};

bool access_names(const void *peer, const Name &group) {
    const auto *a = static_cast<const AccessAddresses *>(users::attr_ptr(peer, "access-addresses"));
    return a && a->kind == 3 && same(group, a->name);
}

// The WireGuard peers of the servers (or tunnels) of one list: fn(owner,
// owner's name, peer's number) at the first peer that names the group.
template <typename F>
bool wireguard_user(const void *list, const Name &group, F report) {
    bool hit = false;
    users::for_each_element(list, false, [&](const void *owner, uint32_t, ZEXobject_name_get_fn owner_name) {
        users::for_each_element(users::node_at(owner, {"peers"}), false,
                                [&](const void *peer, uint32_t, ZEXobject_name_get_fn peer_name) {
                                    if (!access_names(peer, group)) return true;
                                    report(owner, users::element_name(owner, owner_name), atoi(users::element_name(peer, peer_name)));
                                    hit = true;
                                    return false;
                                });
        return !hit;
    });
    return hit;
}

// The first element of a list whose own name is the group's: its name, or null.
const char *named_element(const void *list, const Name &group) {
    const char *found = nullptr;
    users::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn name_get) {
        if (!same(group, users::element_name(el, name_get))) return true;
        found = users::element_name(el, name_get);
        return false;
    });
    return found;
}

// The areas in their order; the first user writes its line and ends the scan.
// Every area but the IP interfaces is read by key path, standing until its
// subsystem is built.
int scan(void *root, const Name &name, ZEXobject_error_description *err) {
    ZEXconfig_root_t *r = users::root_of(root);
    const void *remote = users::node_at(&r->security, {"remote-access"});
    for (auto [key, fmt] : {std::pair{"l2tp-servers", "object-group '%s' used in L2TP server '%s'"},
                            std::pair{"pptp-servers", "object-group '%s' used in PPTP server '%s'"}}) {
        int rc = 0;
        users::for_each_element(users::node_at(remote, {key}), false, [&](const void *s, uint32_t, ZEXobject_name_get_fn sn) {
            bool used = users::names(s, "dns-servers", name) || users::names(s, "wins-servers", name);
            for (const char *sub : {"remote-address", "local-address", "outside-address"})
                used = used || users::names(users::node_at(s, {sub}), "object-group", name);
            if (!used) return true;
            zex::err::write(err, fmt, name, users::element_name(s, sn));
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    if (wireguard_user(users::node_at(remote, {"wireguard-servers"}), name, [&](const void *, const char *server, int peer) {
            zex::err::write_at_end(err, "object-group '%s' used in remote-access wireguard '%s' in peer %d", name, server, peer);
        }))
        return -1;
    if (wireguard_user(users::node_at(&r->tunnels, {"wireguards"}), name, [&](const void *, const char *tunnel, int peer) {
            zex::err::write_at_end(err, "object-group '%s' used in tunnel wireguard '%d' in peer %d", name, atoi(tunnel) + 1, peer);
        }))
        return -1;
    const auto addresses = [&](const void *rule) {
        return users::address_names(rule, "source_address", name, 0) || users::address_names(rule, "destination_address", name, 0);
    };
    for (auto [dir, fmt] : {std::pair{"source", "object-group '%s' used in source NAT ruleset '%s' in rule %d"},
                            std::pair{"destination", "object-group '%s' used in destination NAT ruleset '%s' in rule %d"}}) {
        int rc = 0;
        users::nat_rules(root, dir, [&](const char *set, const void *rule, int number) {
            if (!addresses(rule)) return true;
            zex::err::write(err, fmt, name, set, number);
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    int rc = 0;
    users::ip_ifaces(root, [&](const ZEXconfig_ip_iface_t &i) {
        if (!i.nat_proxy_arp_pool[0] || !same(name, i.nat_proxy_arp_pool)) return true;
        zex::err::write(err, "object-group '%s' used in NAT Proxy ARP on interface %s", name,
                    ZEXconfig_iface_stringize_desc_static(&i.desc, 0));
        rc = -1;
        return false;
    });
    if (rc) return rc;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &z) {
        if (!addresses(z.node)) return true;
        zex::err::write(err, "object-group '%s' it used in security zone pair '%s %s' in rule %d", name, z.from, z.to, z.number);
        rc = -1;
        return false;
    });
    if (rc) return rc;
    for (auto [screen, fmt] :
         {std::pair{"firewall-screen", "object-group '%s' is used in ip firewall screen spy-blocking spoofing exclude '%s'"},
          std::pair{"ipv6-firewall-screen", "object-group '%s' is used in ipv6 firewall screen spy-blocking spoofing exclude '%s'"}}) {
        if (const char *ex = named_element(users::node_at(&r->security, {screen, "recon", "spoofing", "excludes"}), name))
            return zex::err::write(err, fmt, name, ex), -1;
    }
    struct PrefixLists {
        const char *lists, *entries, *fmt;
    };
    for (auto [lists, entries, fmt] : {PrefixLists{"pls", "ples", "object-group '%s' it used in prefix list '%s'"},
                                       PrefixLists{"ipv6-pls", "ipv6-ples", "object-group '%s' it used in IPv6 prefix list '%s'"}}) {
        users::for_each_element(users::node_at(&r->routing, {lists}), false, [&](const void *pl, uint32_t, ZEXobject_name_get_fn pn) {
            if (!named_element(users::node_at(pl, {entries}), name)) return true;
            zex::err::write(err, fmt, name, users::element_name(pl, pn));
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    users::ip_ifaces(root, [&](const ZEXconfig_ip_iface_t &i) {
        if (!i.bras_object_group_name[0] || !same(name, i.bras_object_group_name)) return true;
        char ifname[48];
        users::iface_name(i.desc, ifname, __func__);
        zex::err::write(err, "object-group '%s' used in service-subscriber-control at interface %s", name, ifname);
        rc = -1;
        return false;
    });
    if (rc) return rc;
    users::for_each_element(users::node_at(&r->snmp_server, {"communities"}), false,
                            [&](const void *c, uint32_t, ZEXobject_name_get_fn cn) {
                                uint32_t type = 0;
                                if (!zex::core::number_of(c, "source-type", type) || type != 3 || !users::names(c, "source", name))
                                    return true;
                                zex::err::write(err, "object-group '%s' used in snmp-server community '%s'", name,
                                            users::element_name(c, cn));
                                rc = -1;
                                return false;
                            });
    if (rc) return rc;
    users::for_each_element(users::node_at(&r->snmp_server, {"users"}), false, [&](const void *u, uint32_t, ZEXobject_name_get_fn un) {
        if (!named_element(users::node_at(u, {"client-lists"}), name)) return true;
        zex::err::write(err, "object-group '%s' used in snmp-server user '%s'", name, users::element_name(u, un));
        rc = -1;
        return false;
    });
    if (rc) return rc;
    if (const char *policy = users::text_of(users::node_at(&r->security, {"ips"}), "policy-name"); policy && policy[0]) {
        users::for_each_element(users::node_at(&r->security, {"ips-policies"}), false,
                                [&](const void *p, uint32_t, ZEXobject_name_get_fn pn) {
                                    if (strcmp(users::element_name(p, pn), policy) != 0) return true;
                                    if (users::names(p, "protect-network", name) || users::names(p, "external-network", name)) {
                                        zex::err::write(err, "object-group '%s' used in active IPS policy '%s'", name, policy);
                                        rc = -1;
                                    }
                                    return false;
                                });
        if (rc) return rc;
    }
    users::for_each_element(users::node_at(&r->security, {"antispam-rules"}), false,
                            [&](const void *rule, uint32_t, ZEXobject_name_get_fn rn) {
                                if (!users::names(rule, "sender-ip", name)) return true;
                                char profile[32] = "";
                                int number = 0;
                                sscanf(users::element_name(rule, rn), "%31s %d", profile, &number);
                                zex::err::write_at_end(err, "object-group network '%s' use in antispam-profile '%s' rule %d", name, profile,
                                             number);
                                rc = -1;
                                return false;
                            });
    if (rc) return rc;
    users::for_each_element(users::node_at(&r->geoip, {"overrides"}), false, [&](const void *o, uint32_t, ZEXobject_name_get_fn on) {
        char group[32] = "", word[8] = "";
        if (sscanf(users::element_name(o, on), "%31s %7s", group, word) < 1 || !same(name, group)) return true;
        zex::err::write(err, "object-group '%s' used in geoip override '%s %s'", name, group, word);
        rc = -1;
        return false;
    });
    return rc;
}

}  // namespace

extern "C" {

int ZEXconfig_object_group_network_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    return scan(root, static_cast<const G *>(o)->name, err);
}

int ZEXconfig_object_group_network_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    void *parent = o ? static_cast<ZEXobject_header_t *>(o)->parent : nullptr;
    if (remove_one(o, root, err, ZEXconfig_type__object_group_network, ZEXconfig_object_group_network_check_allow_remove,
                   ZEXconfig_init_object_group_network, __func__, __LINE__) != 0)
        return -1;
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_object_group_networks_default(void *list, void *root, ZEXobject_error_description *err) {
    if (remove_all<L>(list, root, err, ZEXconfig_type__object_group_networks, ZEXconfig_object_group_network_default, 1, true,
                      __func__, __LINE__) != 0)
        return -1;
    void *parent = static_cast<L *>(list)->hdr.parent;
    ZEXobject_clear(list);
    ZEXconfig_init_object_group_networks(list, parent);
    return 0;
}

}  // extern "C"
