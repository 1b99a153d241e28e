// Removal of network groups: the reference check over the areas that name a
// network group, the reset of one group and the reset of the whole list.
#include "core/key_scan.hpp"
#include "core/slot_scan.hpp"
#include "internal.hpp"
#include "users.hpp"
#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

#include "zexconfig/vpn_remote_access.h"
#include "boundary.hpp"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using L = ZEXconfig_object_group_networks_t;
using Name = char[ZEXCONFIG_OBJECT_GROUP_NAME_SIZE];

// The first enabled-or-not peer in use of the WireGuard servers (or tunnels)
// whose access addresses name the group: report(owner, peer number).
template <typename Owner, size_t N, typename Peers, typename F>
bool wireguard_user(const std::array<const Owner *, N> &owners, Peers peers_of, const Name &group, F report) {
    for (const Owner *o : owners) {
        if (!ZEXobject_in_use(o)) continue;
        for (const auto *p : zex::core::set_slots(*peers_of(o))) {
            // The kind is tested before value.group is read, since value holds a group name only
            // for that kind of access address.
            if (!ZEXobject_in_use(p) || p->access_addresses.kind != ZEXconfig_access_address_group) continue;
            if (!users::names(p->access_addresses.value.group, group)) continue;
            report(*o, static_cast<int>(zex::field_of(*p, &std::remove_cvref_t<decltype(*p)>::number)));
            return true;
        }
    }
    return false;
}

// The first element of a list whose own name is the group's: its name, or null.
const char *named_element(const void *list, const Name &group) {
    // The pointer is what the list's name getter answers, and such a getter may hand out a static
    // buffer that its next call rewrites, as the one for group members does. Use the name at once
    // or only test it for null, as scan does.
    const char *found = nullptr;
    users::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn name_get) {
        // For these walks true means go on and false means stop, the reverse of wireguard_user and
        // ppp_user, where true means a user was found.
        if (!same(group, users::element_name(el, name_get))) return true;
        found = users::element_name(el, name_get);
        return false;
    });
    return found;
}

// The areas in their order; the first user writes its line and ends the scan.
int scan(void *root, const Name &name, ZEXobject_error_description *err) {
    ZEXconfig_root_t *r = as_root(root);
    const auto *servers = ZEXconfig_remote_access_of(r->security.remote_access);
    // One test serves both server kinds because their elements have the same five group fields. A
    // match in one of them is enough, and fmt must take two strings: the group's name, then the
    // server's.
    const auto ppp_user = [&](const auto &list, const char *fmt) {
        for (const auto &s : list.element) {
            if (!ZEXobject_in_use(&s)) continue;
            if (!users::names(s.dns_servers, name) && !users::names(s.wins_servers, name) &&
                !users::names(s.remote_address.object_group, name) && !users::names(s.local_address.object_group, name) &&
                !users::names(s.outside_address.object_group, name))
                continue;
            zex::err::write(err, fmt, name, s.name);
            return true;
        }
        return false;
    };
    // The || keeps the PPTP servers from being looked at once an L2TP server has matched, so err
    // gets one line only.
    if (ppp_user(servers->l2tp_servers, "object-group '%s' used in L2TP server '%s'") ||
        ppp_user(servers->pptp_servers, "object-group '%s' used in PPTP server '%s'"))
        return -1;
    using Server = ZEXconfig_wireguard_server_t;
    using Tunnel = ZEXconfig_tunnels_wireguard_t;
    // The slots are copied into an array of pointers so that wireguard_user can take servers and
    // tunnels in one form.
    std::array<const Server *, ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT> wg_servers;
    for (size_t i = 0; i < wg_servers.size(); ++i) wg_servers[i] = servers->wireguard_servers.element[i];
    if (wireguard_user(wg_servers, [](const Server *s) { return &s->peers; }, name, [&](const Server &s, int peer) {
            zex::err::write_at_end(err, "object-group '%s' used in remote-access wireguard '%.32s' in peer %d", name, s.name, peer);
        }))
        return -1;
    std::array<const Tunnel *, ZEXCONFIG_TUNNELS_WIREGUARDS_CNT> tunnels;
    // The tunnel slots hold addresses as integers, not pointers, so each one goes through
    // uintptr_t before the cast.
    for (size_t i = 0; i < tunnels.size(); ++i)
        tunnels[i] = reinterpret_cast<const Tunnel *>(static_cast<uintptr_t>(r->tunnels.wireguards.element[i]));
    if (wireguard_user(tunnels, ZEXconfig_tunnels_wireguard_peers_of_const, name,
                       [&](const Tunnel &t, int peer) {
            // The stored index counts from 0 and the printed tunnel number from 1: index 0 is
            // reported as tunnel '1'.
            zex::err::write_at_end(err, "object-group '%s' used in tunnel wireguard '%d' in peer %d", name,
                                   static_cast<int>(zex::field_of(t, &Tunnel::index)) + 1, peer);
        }))
        return -1;
    // A rule uses the group if either side of its match names it. The NAT rules and the zone pair
    // rules share this test.
    const auto addresses = [&](const users::Match &m) {
        return users::address_names(m.source_address, name, 0) || users::address_names(m.destination_address, name, 0);
    };
    for (auto [dir, fmt] : {std::pair{"source", "object-group '%s' used in source NAT ruleset '%s' in rule %d"},
                            std::pair{"destination", "object-group '%s' used in destination NAT ruleset '%s' in rule %d"}}) {
        // A callback's return value only ends its walk, so the result has to leave through rc. It
        // is tested after each direction, and destination rules are walked only if no source rule
        // matched.
        int rc = 0;
        users::nat_rules(root, dir, [&](const char *set, const users::Match &m, int number) {
            if (!addresses(m)) return true;
            zex::err::write(err, fmt, name, set, number);
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    // The callbacks from here on share this rc. Each sets it to -1 before it stops its walk, and
    // it must be tested after each walk: without that, the next area would be scanned too and
    // could write over the first user's line.
    int rc = 0;
    users::ip_ifaces(root, [&](const ZEXconfig_ip_iface_t &i) {
        // An interface with no pool set is passed over before the comparison, so an empty field
        // never counts as a use.
        if (!i.nat_proxy_arp_pool[0] || !same(name, i.nat_proxy_arp_pool)) return true;
        zex::err::write(err, "object-group '%s' used in NAT Proxy ARP on interface %s", name,
                    ZEXconfig_iface_stringize_desc_static(&i.desc, 0));
        rc = -1;
        return false;
    });
    if (rc) return rc;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &z) {
        if (!addresses(z.match)) return true;
        zex::err::write(err, "object-group '%s' it used in security zone pair '%s %s' in rule %d", name, z.from, z.to, z.number);
        rc = -1;
        return false;
    });
    if (rc) return rc;
    for (auto [screen, fmt] :
         {std::pair{&r->security.firewall_screen, "object-group '%s' is used in ip firewall screen spy-blocking spoofing exclude '%s'"},
          std::pair{&r->security.ipv6_firewall_screen,
                    "object-group '%s' is used in ipv6 firewall screen spy-blocking spoofing exclude '%s'"}}) {
        // An exclude entry is matched by its own name, so the line shows the same text twice:
        // group 'LAN' is reported as used in exclude 'LAN'.
        if (const char *ex = named_element(&screen->recon.spoofing.excludes, name)) return zex::err::write(err, fmt, name, ex), -1;
    }
    for (auto [lists, fmt] : {std::pair{&r->routing.pls, "object-group '%s' it used in prefix list '%s'"},
                              std::pair{&r->routing.ipv6_pls, "object-group '%s' it used in IPv6 prefix list '%s'"}}) {
        // Two levels are searched: the outer walk goes over the prefix lists, named_element over
        // the entries of each. The line names the outer list, not the entry. Both fields have one
        // type, so the one cast serves IPv4 and IPv6.
        users::for_each_element(lists, false, [&](const void *pl, uint32_t, ZEXobject_name_get_fn pn) {
            if (!named_element(&static_cast<const ZEXconfig_routing_pl_t *>(pl)->ples, name)) return true;
            zex::err::write(err, fmt, name, users::element_name(pl, pn));
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    // This second walk of the interfaces is kept apart from the proxy ARP one because the areas
    // have an order. If the first interface names the group here and the fifth in its proxy ARP
    // pool, the fifth is reported; one merged walk would report the first.
    users::ip_ifaces(root, [&](const ZEXconfig_ip_iface_t &i) {
        if (!i.bras_object_group_name[0] || !same(name, i.bras_object_group_name)) return true;
        char ifname[48];
        users::iface_name(i.desc, ifname, __func__);
        zex::err::write(err, "object-group '%s' used in service-subscriber-control at interface %s", name, ifname);
        rc = -1;
        return false;
    });
    if (rc) return rc;
    const ZEXconfig_snmp_server_t &snmp = r->snmp_server;
    for (const ZEXconfig_snmp_community_t &c : snmp.communities.element) {
        // address.group is read only when the address type says that it holds a client list.
        if (!ZEXobject_in_use(&c) || c.address_type != ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST) continue;
        // The comparison is bounded by the field's size, so a name that fills the field with no
        // ending zero is not read past its end.
        if (strncmp(c.address.group, name, sizeof c.address.group) != 0) continue;
        return zex::err::write(err, "object-group '%s' used in snmp-server community '%s'", name, c.name), -1;
    }
    for (const ZEXconfig_snmp_user_t &u : snmp.users.element) {
        if (!ZEXobject_in_use(&u) || !named_element(&u.client_lists, name)) continue;
        return zex::err::write(err, "object-group '%s' used in snmp-server user '%s'", name, u.name), -1;
    }
    // The applied IPS policy, enabled or not.
    const ZEXconfig_security_t &sec = r->security;
    if (sec.ips.policy_name[0]) {
        // The copy is bounded by the field and ends in a zero, as the search and the %s below
        // need.
        const std::string policy(sec.ips.policy_name, strnlen(sec.ips.policy_name, sizeof sec.ips.policy_name));
        const auto *p = static_cast<const ZEXconfig_security_ips_policy_t *>(ZEXconfig_security_ips_policies_search_policy_by_name(
            const_cast<ZEXconfig_security_ips_policies_t *>(&sec.ips_policies), policy.c_str(), const_cast<ZEXconfig_root_t *>(r)));
        // A policy name that finds no policy is no use of the group, and the scan goes on.
        // Policies other than the applied one are not looked at.
        if (p && (same(p->protect_network, name) || same(p->external_network, name))) {
            zex::err::write(err, "object-group '%s' used in active IPS policy '%s'", name, policy.c_str());
            return -1;
        }
    }
    for (const ZEXconfig_security_antispam_rule_t &rule : sec.antispam_rules.element) {
        if (!ZEXobject_in_use(&rule) || !same(rule.sender_ip, name)) continue;
        zex::err::write_at_end(err, "object-group network '%s' use in antispam-profile '%.32s' rule %d", name, rule.profile,
                               rule.number);
        return -1;
    }
    users::for_each_element(&r->geoip.overrides, false, [&](const void *o, uint32_t, ZEXobject_name_get_fn on) {
        char group[32] = "", word[8] = "";
        // An override's name is a key of words with the group first. One word read is enough for a
        // match; the second serves only the error line.
        if (zex::core::KeyScan(users::element_name(o, on)).word(group).word(word).count() < 1 || !same(name, group)) return true;
        zex::err::write(err, "object-group '%s' used in geoip override '%s %s'", name, group, word);
        rc = -1;
        return false;
    });
    return rc;
}

}  // namespace

extern "C" {

int ZEXconfig_object_group_network_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function's name is spelled out because __func__ inside the lambda would give the
        // lambda's own name. A null argument answers -1, the same as a group in use.
        if (!given("ZEXconfig_object_group_network_check_allow_remove", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        return scan(root, static_cast<const G *>(o)->name, err);
    });
}

int ZEXconfig_object_group_network_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // The parent is read before the reset, which is handed the record's initialiser, so the sort
    // below does not depend on what the header holds afterwards. A null o is left for remove_one
    // to deal with.
    void *parent = o ? static_cast<ZEXobject_header_t *>(o)->parent : nullptr;
    if (remove_one(o, root, err, ZEXconfig_type__object_group_network, ZEXconfig_object_group_network_check_allow_remove,
                   ZEXconfig_init_object_group_network, __func__, __LINE__) != 0)
        return -1;
    // Sorting is asked for by bit 2 of flags and done only after a successful removal: flags 3
    // sorts, flags 1 does not.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_object_group_networks_default(void *list, void *root, ZEXobject_error_description *err) {
    if (remove_all<L>(list, root, err, ZEXconfig_type__object_group_networks, ZEXconfig_object_group_network_default, 1, true,
                      __func__, __LINE__) != 0)
        return -1;
    // The parent has to be saved before the clear, because the initialiser needs it to tie the
    // emptied list to its owner again. A failed removal returns earlier and leaves out both the
    // clear and the initialiser.
    void *parent = static_cast<L *>(list)->hdr.parent;
    ZEXobject_clear(list);
    ZEXconfig_init_object_group_networks(list, parent);
    return 0;
}

}  // extern "C"
