// The data of subsystems that are not built yet, read by JSON key: the one
// place of the library meant for reads of a node by key or by raw offset
// (tests/seams lists the files that still await their typed reads, and the
// list only shrinks).
//
// Contract:
// - A subsystem whose records are declared in its header is read through
//   those records (or a service of its header), never from here; that holds
//   for a subsystem's own records too.
// - Each group below holds the reads of one owner that is not built yet.  Its
//   heading is the heading of the owner's group in core/unbuilt.hpp, word for
//   word, and a group stands only while that group of core/unbuilt.hpp still
//   lists a weak service: tests/seams fails once the owner has landed (its
//   group there deleted or emptied), so that its reads here move to its typed
//   records and the group is deleted.
// - A new group starts with the owner's heading copied from core/unbuilt.hpp
//   ("// ---- name (include/zexconfig/owner.h)") and holds its reads in a
//   namespace of its own.
// - A caller names what it wants to know (a server's port, whether a service
//   is on), never a key: the keys are this file's business.
// - While its owner is not built a node has no descriptor, so every read here
//   finds nothing (null, false, no elements); a file that names such a node
//   cannot even load.  That is the right answer only until the owner lands.
#ifndef ZEX_CORE_UNBUILT_DATA_HPP
#define ZEX_CORE_UNBUILT_DATA_HPP

#include <cstdint>
#include <cstring>

#include "zexobject.h"
#include "core/node_read.hpp"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/vpn_remote_access.h"
#include "lh.h"

namespace zex::unbuilt {

// ---- reading helpers shared by the groups

// The text that follows the header of an element whose key is its first
// field (a name or a VRF), as the owner's records will lay it out.
inline const char *key_text(const void *element) {
    return static_cast<const char *>(element) + sizeof(ZEXobject_header_t);
}

// The element of a list whose key text is `name`, or null.
inline const void *element_named(const void *list, const char *name) {
    const void *found = nullptr;
    if (!name) return nullptr;
    zex::core::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        if (!strcmp(key_text(el), name)) found = el;
        return !found;
    });
    return found;
}

// A node that listens on one port: the node (which names the service in a
// refusal), whether it is switched on, its port (0 when the node has none)
// and the VRF it names (null when it names none).
struct Listener {
    const void *node = nullptr;
    bool enabled = false;
    uint32_t port = 0;
    bool has_port = false;
    const char *vrf = nullptr;
};

// The listener read from a node by the keys of its owner.
inline Listener listener(const void *node, const char *port_key, const char *vrf_key = nullptr) {
    Listener l;
    l.node = node;
    l.enabled = zex::core::flag_set(node, "enable");
    l.has_port = port_key && zex::core::number_of(node, port_key, l.port);
    l.vrf = vrf_key ? zex::core::text_of(node, vrf_key) : nullptr;
    return l;
}

// Visits fn(listener) for every element of a list in use, in slot order,
// while fn answers true; stop_at_gap ends the walk at the first empty slot.
template <typename Fn>
void for_each_listener(const void *list, bool stop_at_gap, const char *port_key, const char *vrf_key, Fn fn) {
    zex::core::for_each_element(list, stop_at_gap, [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        return fn(listener(el, port_key, vrf_key));
    });
}

// The first enabled element of a list, or null; stop_at_gap as above.
inline const void *first_enabled(const void *list, bool stop_at_gap) {
    const void *found = nullptr;
    for_each_listener(list, stop_at_gap, nullptr, nullptr, [&](const Listener &l) {
        if (l.enabled) found = l.node;
        return !found;
    });
    return found;
}

// ---- tunnels and PPP users (include/zexconfig/tunnels.h)
namespace tunnels {

// Whether a SoftGRE tunnel is switched on.
inline bool softgre_enabled(const ZEXconfig_tunnels_softgre_t *t) { return zex::core::flag_set(t, "enable"); }

}  // namespace tunnels

// ---- IPsec, IKE and PKI (include/zexconfig/vpn_ipsec.h)
namespace ipsec {

// What the PKI server asks of NTP: whether it runs, and whether it has a time
// source (master mode, broadcast-client mode or a peer in use).
inline bool ntp_enabled(const ZEXconfig_root_t *root) { return zex::core::flag_set(&root->ntp, "enable"); }
inline bool ntp_has_time_source(const ZEXconfig_root_t *root) {
    if (zex::core::flag_set(&root->ntp, "master") || zex::core::flag_set(&root->ntp, "is_bcast_client")) return true;
    bool peer = false;
    zex::core::for_each_element(zex::core::node_at(&root->ntp, {"ntp_remote_peers"}), false,
                                [&](const void *, uint32_t, ZEXobject_name_get_fn) { return !(peer = true); });
    return peer;
}

// The VPN list, a sorted list of 500 pointer slots, or null while it is not
// described.
constexpr uint32_t kVpnSlots = 500;
inline const void *vpns(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->security.ipsec, {"vpns"}); }

// The VPN of slot i of the list (its element pointer), or null.
inline const void *vpn_at(const void *vpns, uint32_t i) {
    uint32_t p = 0;
    memcpy(&p, static_cast<const uint8_t *>(vpns) + sizeof(ZEXobject_header_t) + sizeof p * i, sizeof p);
    return reinterpret_cast<const void *>(static_cast<uintptr_t>(p));
}

// Visits fn(vpn, name) for the VPNs in use in slot order, up to the first
// empty slot, while fn answers true; name is the VPN's key text.
template <typename Fn>
void for_each_vpn(const ZEXconfig_root_t *root, Fn &&fn) {
    zex::core::for_each_element(vpns(root), true, [&](const void *v, uint32_t, ZEXobject_name_get_fn) {
        return fn(v, key_text(v));
    });
}

// The first enabled IPsec VPN, up to the first empty slot, or null.
inline const void *first_enabled_vpn(const ZEXconfig_root_t *root) { return first_enabled(vpns(root), true); }

// The fields of a VPN: its switch, its keying mode (1 IKE, 2 manual; false
// when it has none), its connection type (2 transport), its name and VRF
// fields (null when it has none), the gateway its IKE node names, and its
// manual node's mode and bound interface.
inline bool vpn_enabled(const void *vpn) { return zex::core::flag_set(vpn, "enable"); }
inline bool vpn_keing_mode(const void *vpn, uint32_t &mode) { return zex::core::number_of(vpn, "keing-mode", mode); }
inline bool vpn_conn_type(const void *vpn, uint32_t &type) { return zex::core::number_of(vpn, "conn_type", type); }
inline const char *vpn_name_field(const void *vpn) { return static_cast<const char *>(zex::core::attr_ptr(vpn, "name")); }
inline const char *vpn_vrf_field(const void *vpn) { return static_cast<const char *>(zex::core::attr_ptr(vpn, "vrf-instance")); }
inline const char *vpn_ike_gateway(const void *vpn) {
    const void *ike = zex::core::node_at(vpn, {"ike"});
    return ike ? static_cast<const char *>(zex::core::attr_ptr(ike, "gateway")) : nullptr;
}
inline bool vpn_manual_mode(const void *vpn, uint32_t &mode) {
    return zex::core::number_of(zex::core::node_at(vpn, {"manual"}), "mode", mode);
}
inline const void *vpn_manual_bind_interface(const void *vpn) {
    return zex::core::attr_ptr(zex::core::node_at(vpn, {"manual"}), "bind-interface");
}

}  // namespace ipsec

// ---- remote-access VPN servers (include/zexconfig/vpn_remote_access.h)
namespace remote_access {

// The servers of one kind under "remote-access" (its key, as "pptp-servers").
inline const void *servers(const ZEXconfig_root_t *root, const char *key) {
    return zex::core::node_at(root->security.remote_access, {key});
}

// An OpenVPN server: its listener and its "protocol" (1 TCP, 2 UDP, 0 none).
struct OpenvpnServer {
    Listener listener;
    uint32_t protocol = 0;
};

// Visits fn(server) for every OpenVPN server in use while fn answers true.
template <typename Fn>
void for_each_openvpn_server(const ZEXconfig_root_t *root, Fn fn) {
    for_each_listener(servers(root, "openvpn-servers"), false, "port", nullptr, [&](const Listener &l) {
        OpenvpnServer s{l, 0};
        zex::core::number_of(l.node, "protocol", s.protocol);
        return fn(s);
    });
}

// The first enabled PPTP server, or null.
inline const void *first_enabled_pptp_server(const ZEXconfig_root_t *root) {
    return first_enabled(servers(root, "pptp-servers"), false);
}
// Visits fn(server, name) for every L2TP server in use, in slot order, while
// fn answers true; and the list of IKE (ike true) or IPsec proposal names a
// server holds, or null.
template <typename Fn>
void for_each_l2tp_server(const ZEXconfig_root_t *root, Fn fn) {
    zex::core::for_each_element(servers(root, "l2tp-servers"), false, [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        return fn(el, key_text(el));
    });
}
inline const void *l2tp_server_proposals(const void *server, bool ike) {
    return zex::core::node_at(server, {ike ? "ike-proposals" : "ipsec-proposals"});
}
// The first enabled L2TP server, or null.
inline const void *first_enabled_l2tp_server(const ZEXconfig_root_t *root) {
    return first_enabled(servers(root, "l2tp-servers"), false);
}

// Visits fn(listener) for every WireGuard server in use while fn answers
// true; the listener's VRF is its "vrf-instance".
template <typename Fn>
void for_each_wireguard_server(const ZEXconfig_root_t *root, Fn fn) {
    for_each_listener(servers(root, "wireguard-servers"), false, "port", "vrf-instance", fn);
}

// The OpenVPN servers' list (whose elements may join a bridge), and whether
// a server of any remote-access list is switched on.
inline const void *openvpn_servers(const ZEXconfig_root_t *root) { return servers(root, "openvpn-servers"); }
inline bool server_enabled(const void *server) { return zex::core::flag_set(server, "enable"); }

// The remote-access node's record, and the OpenVPN and WireGuard server
// lists, the nodes their area checks take.
inline const ZEXconfig_remote_access_t *remote_access(const ZEXconfig_root_t *root) {
    return reinterpret_cast<const ZEXconfig_remote_access_t *>(root->security.remote_access);
}
inline void *openvpn_servers(ZEXconfig_root_t *root) {
    return &reinterpret_cast<ZEXconfig_remote_access_t *>(root->security.remote_access)->openvpn_servers;
}
inline void *wireguard_servers(ZEXconfig_root_t *root) {
    return &reinterpret_cast<ZEXconfig_remote_access_t *>(root->security.remote_access)->wireguard_servers;
}

// The WireGuard server of slot i of its list of 16 pointer slots, or null.
constexpr uint32_t kWireguardServerSlots = ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT;
inline const void *wireguard_server_at(const ZEXconfig_root_t *root, uint32_t i) {
    uint32_t p = 0;
    memcpy(&p, &remote_access(root)->wireguard_servers.element[i], sizeof p);
    return reinterpret_cast<const void *>(static_cast<uintptr_t>(p));
}
// The bridge a server joins (an OpenVPN server's "bridge-group"): false when
// the node has no such attribute.
inline bool server_bridge_group(const void *server, uint32_t &group) { return zex::core::number_of(server, "bridge-group", group); }

// A server's VRF and private-key fields and its local address (a prefix), or null.
inline const char *server_vrf_field(const void *server) { return zex::core::text_of(server, "vrf-instance"); }
inline const char *server_private_key_field(const void *server) { return zex::core::text_of(server, "private-key"); }
inline const void *server_local_address(const void *server) { return zex::core::attr_ptr(server, "local-address"); }

// The peer of slot i of a WireGuard tunnel's peer list (128 pointer slots),
// or null, and whether a peer is switched on.
inline void *wireguard_peer_at(const void *peers, uint32_t i) {
    uint32_t p = 0;
    memcpy(&p, static_cast<const uint8_t *>(peers) + sizeof(ZEXobject_header_t) + sizeof p * i, sizeof p);
    return reinterpret_cast<void *>(static_cast<uintptr_t>(p));
}
inline bool peer_enabled(const void *peer) { return zex::core::flag_set(peer, "enable"); }

// The address list of an OpenVPN server, and the key text of one of its entries.
inline const void *openvpn_server_addresses(const void *server) { return zex::core::node_at(server, {"addresses"}); }
inline const char *address_text(const void *address) { return key_text(address); }

// The L2TP (l2tp true) or PPTP server list, and the object-group fields of a
// server: its DNS and WINS servers and the groups of its remote, local and
// outside addresses (each null when it has none).
inline const void *ppp_servers(const ZEXconfig_root_t *root, bool l2tp) {
    return servers(root, l2tp ? "l2tp-servers" : "pptp-servers");
}
struct PppServerGroups {
    const char *dns_servers, *wins_servers, *remote_address, *local_address, *outside_address;
};
inline PppServerGroups ppp_server_groups(const void *server) {
    const auto group_of = [&](const char *sub) { return zex::core::text_of(zex::core::node_at(server, {sub}), "object-group"); };
    return {zex::core::text_of(server, "dns-servers"), zex::core::text_of(server, "wins-servers"), group_of("remote-address"),
            group_of("local-address"), group_of("outside-address")};
}

// The WireGuard servers' list, and the peer list of a server.
inline const void *wireguard_servers(const ZEXconfig_root_t *root) { return servers(root, "wireguard-servers"); }
inline const void *server_peers(const void *server) { return zex::core::node_at(server, {"peers"}); }
// The network object group a WireGuard peer's access addresses name, or null
// when they name none (an access-addresses value: its kind, 3 for a network
// object group, and the name).
inline const char *peer_access_group(const void *peer) {
    struct __attribute__((packed)) AccessAddresses {
        uint32_t kind;
        char name[32];
    };
    const auto *a = static_cast<const AccessAddresses *>(zex::core::attr_ptr(peer, "access-addresses"));
    return a && a->kind == 3 ? a->name : nullptr;
}

// Visits fn(server) for every server in use of the remote-access lists whose
// type is list_type, while fn answers true; a server's security zone field
// (or null).
template <typename Fn>
void for_each_server_of_type(const ZEXconfig_root_t *root, uint32_t list_type, Fn fn) {
    const void *ra = root->security.remote_access;
    const ZEXobject_ref_t *ref = zex::core::described_ref(ra);
    for (uint32_t i = 0; ref && i < ZEXobject_reflection_obj_cnt_get(ref); ++i) {
        const void *list = ZEXobject_OBJ_get(ra, ZEXobject_reflection_obj_get(ref, i));
        if (!list || static_cast<uint32_t>(ZEXobject_type_get(list)) != list_type) continue;
        zex::core::for_each_element(list, false, [&](const void *el, uint32_t, ZEXobject_name_get_fn) { return fn(el); });
    }
}
inline const char *server_security_zone(const void *server) { return zex::core::text_of(server, "security-zone"); }

// The name of a server (an OpenVPN or WireGuard server's key).
inline const char *server_name(const void *server) { return key_text(server); }

}  // namespace remote_access


// ---- IPS and mail servers (include/zexconfig/security_ips.h)
namespace ips {

// The name of the active IPS policy (or null), the policy list, and a
// policy's protected and external networks (object-group names, or null).
inline const char *active_policy_name(const ZEXconfig_root_t *root) {
    return zex::core::text_of(zex::core::node_at(&root->security, {"ips"}), "policy-name");
}
inline const void *policies(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->security, {"ips-policies"}); }
inline const char *policy_protect_network(const void *policy) { return zex::core::text_of(policy, "protect-network"); }
inline const char *policy_external_network(const void *policy) { return zex::core::text_of(policy, "external-network"); }

// The antispam rule list, and the sender network group of a rule (or null).
inline const void *antispam_rules(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->security, {"antispam-rules"}); }
inline const char *antispam_rule_sender_ip(const void *rule) { return zex::core::text_of(rule, "sender-ip"); }
inline const char *antispam_rule_sender_email(const void *rule) { return zex::core::text_of(rule, "sender-email"); }

// The server address of a mail server domain that is enabled; null for one
// that is not, or that has no address.
inline const network_ip_address_t *enabled_domain_server_ip(const void *domain) {
    if (!zex::core::flag_set(domain, "enable")) return nullptr;
    return static_cast<const network_ip_address_t *>(zex::core::attr_ptr(domain, "server-ip"));
}

// The IPS rule list, and the content filters a rule names (or null).
inline const void *rules(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->security, {"ips-rules"}); }
inline const char *rule_content_filter(const void *rule) { return zex::core::text_of(rule, "content-filter"); }
inline const char *rule_tls_content_filter(const void *rule) { return zex::core::text_of(rule, "tls-content-filter"); }

}  // namespace ips

// ---- system services (include/zexconfig/services_system.h)
namespace system_services {

// The SSH or TELNET server of "remote-connect" (key "ssh-server" or
// "telnet-server"): its node, whether it runs globally, and its port.
inline Listener remote_connect_server(const ZEXconfig_root_t *root, const char *key) {
    return listener(zex::core::node_at(&root->remote_connect, {key}), "port");
}
// NTP: its node and whether it is enabled.
inline Listener ntp(const ZEXconfig_root_t *root) { return listener(&root->ntp, nullptr); }
// The SNMP communities and users lists; the object group a community takes
// its sources from (its source when its source type is 3, else null); the
// client lists of a user.
inline const void *snmp_communities(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->snmp_server, {"communities"}); }
inline const void *snmp_users(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->snmp_server, {"users"}); }
inline const char *community_source_group(const void *community) {
    uint32_t type = 0;
    return zex::core::number_of(community, "source-type", type) && type == 3 ? zex::core::text_of(community, "source") : nullptr;
}
inline const void *user_client_lists(const void *user) { return zex::core::node_at(user, {"client-lists"}); }

// The SNMP server's sink (host) list, at its offset in the SNMP server node.
inline void *snmp_sinks(ZEXconfig_root_t *root) {
    return reinterpret_cast<uint8_t *>(&root->snmp_server) + ZEXCONFIG_SNMP_SERVER_SINKS_OFFSET;
}

// The key chain NTP authenticates with, or null.
inline const char *ntp_key_chain(const ZEXconfig_root_t *root) { return zex::core::text_of(&root->ntp, "key-chain"); }

// The TFTP server (the list's single element, whose key is its VRF), or a
// listener without a node.  Its port is "local-port".
inline Listener tftp_server(const ZEXconfig_root_t *root) {
    Listener l;
    zex::core::for_each_element(&root->tftp_servers, false, [&](const void *t, uint32_t, ZEXobject_name_get_fn) {
        l = listener(t, "local-port");
        l.vrf = key_text(t);
        return false;
    });
    return l;
}

// Visits fn(listener, name) for every zabbix agent, then every zabbix proxy,
// in use, while fn answers true; name is the element's name as its list
// gives it (its VRF), or null.
template <typename Fn>
bool for_each_zabbix(const ZEXconfig_root_t *root, Fn fn) {
    bool ok = true;
    for (const void *l : {static_cast<const void *>(&root->zabbix_agents), static_cast<const void *>(&root->zabbix_proxies)}) {
        zex::core::for_each_element(l, false, [&](const void *z, uint32_t, ZEXobject_name_get_fn name_get) {
            return ok = fn(listener(z, "port"), name_get ? name_get(z) : nullptr);
        });
        if (!ok) return false;
    }
    return true;
}

}  // namespace system_services

// ---- subscriber access (include/zexconfig/subscriber.h)
namespace subscriber {

// The softgre controller's data-tunnel mode (0 local, 1 radius, 2 wlc), or 0.
inline uint32_t softgre_data_tunnel_mode(const ZEXconfig_root_t *root) {
    uint32_t v = 0;
    return zex::core::number_of(&root->softgre_controller, "data-tunnel-mode", v) ? v : 0;
}

// The HTTP proxy's profile list, a profile's URL list and its default action
// (false when it has none).
inline const void *http_profiles(const ZEXconfig_root_t *root) { return zex::core::node_at(&root->http_proxy, {"profiles"}); }
inline const void *profile_urls(const void *profile) { return zex::core::node_at(profile, {"urls"}); }
inline bool profile_default_action(const void *profile, uint32_t &action) {
    return zex::core::number_of(profile, "default-action", action);
}

// The service object group of the HTTP proxy's listen ports for HTTP (https
// false) or HTTPS, or null.
inline const char *http_listen_ports(const ZEXconfig_root_t *root, bool https) {
    return zex::core::text_of(&root->http_proxy, https ? "https-listen-ports" : "http-listen-ports");
}

// The HTTP proxy's redirect port for HTTP (https false) or HTTPS, when set.
inline bool http_redirect_port(const ZEXconfig_root_t *root, bool https, uint32_t &port) {
    return zex::core::number_of(&root->http_proxy, https ? "https-redirect-port" : "http-redirect-port", port);
}

}  // namespace subscriber

}  // namespace zex::unbuilt

#endif
