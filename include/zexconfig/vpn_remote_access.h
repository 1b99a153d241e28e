/*
 * Remote-access VPN servers: the servers below the security root's
 * "remote-access" node.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_VPN_REMOTE_ACCESS_H
#define ZEXCONFIG_VPN_REMOTE_ACCESS_H

#include <stddef.h>

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"
#include "zexconfig_access_address.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/interfaces_ports.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Children of "remote-access" read by the validation driver. */
#define ZEXCONFIG_REMOTE_ACCESS_OPENVPN_SERVERS_OFFSET 41435
#define ZEXCONFIG_REMOTE_ACCESS_WIREGUARD_SERVERS_OFFSET 209668

/* Each server list holds at most 16 servers. */
#define ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT 16
#define ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE 32

/* The local address of a PPTP or L2TP server (type 122, 81 bytes): one IPv4
 * address (kind 2) or a network object group of one host (kind 1). */
typedef struct ZEX_PACKED ZEXconfig_remote_access_address {
    ZEXobject_header_t hdr;
    uint32_t addr_type;                 /* "addr-type": 0 none, 1 object group, 2 address */
    network_ip_address_t address;       /* "address" */
    char object_group[32];              /* "object-group" */
} ZEXconfig_remote_access_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_access_address_t) == 81, "remote-access address size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_address_t, address) == 13, "address at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_address_t, object_group) == 49, "object-group at 49");

/* The clients' addresses of a PPTP or L2TP server (type 123, 117 bytes): an
 * IPv4 range (kind 2) or a network object group (kind 1). */
typedef struct ZEX_PACKED ZEXconfig_remote_access_address_range {
    ZEXobject_header_t hdr;
    uint32_t addr_range_type;           /* "addr-range-type": 0 none, 1 object group, 2 range */
    network_ip_address_range_t address_range; /* "address-range" */
    char object_group[32];              /* "object-group" */
} ZEXconfig_remote_access_address_range_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_access_address_range_t) == 117, "remote-access address range size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_address_range_t, address_range) == 13, "address-range at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_address_range_t, object_group) == 85, "object-group at 85");

/* The outside address of a PPTP or L2TP server (type 124, 90 bytes): an
 * IPv4 address (kind 2), a one-host network object group (kind 1) or an
 * interface (kind 3). */
typedef struct ZEX_PACKED ZEXconfig_remote_access_interface_address {
    ZEXobject_header_t hdr;
    uint32_t iface_addr_type;           /* "iface-addr-type": 0 none, 1 group, 2 address, 3 interface */
    network_ip_address_t address;       /* "address" */
    char object_group[32];              /* "object-group" */
    ZEXconfig_iface_desc_t iface;       /* "interface" */
} ZEXconfig_remote_access_interface_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_access_interface_address_t) == 90, "remote-access outside address size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_interface_address_t, object_group) == 49, "object-group at 49");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_interface_address_t, iface) == 81, "interface at 81");

/* The fields that a PPTP (type 126, 691 bytes) and an L2TP (type 128, 1,897
 * bytes) server share at the same offsets: its name (the list's key), its
 * switch, its authentication mode (2: RADIUS), its three address sub-nodes,
 * its DNS and WINS server groups and its MTU. A server is in use while bit 0
 * of its obj_flags is set. */
#define ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS 2
#define ZEXCONFIG_PPP_SERVER_SHARED_FIELDS                                          \
    ZEXobject_header_t hdr;                                                         \
    char name[ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE];                            \
    uint8_t enable;                                                                 \
    uint32_t dscp;                                                                  \
    char description[256];                                                          \
    uint32_t authentication_mode;      /* 0 not set, 1 local users, 2 RADIUS */    \
    ZEXconfig_remote_access_address_range_t remote_address;                         \
    ZEXconfig_remote_access_address_t local_address;                                \
    ZEXconfig_remote_access_interface_address_t outside_address;                    \
    char dns_servers[32];              /* network object group */                   \
    char wins_servers[32];             /* network object group */                   \
    uint32_t mtu;                      /* "MTU" */

#define ZEXCONFIG_SECURITY_ZONE_NAME_SIZE 13
typedef struct ZEX_PACKED ZEXconfig_pptp_server {
    ZEXCONFIG_PPP_SERVER_SHARED_FIELDS
    uint8_t mppe_enable;
    char security_zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    ZEXconfig_ppp_authentication_t authentication;
    uint8_t authentication_required;
} ZEXconfig_pptp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_pptp_server_t) == 691, "pptp server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_pptp_server_t, security_zone) == 663, "pptp security-zone at 663");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_pptp_server_t, authentication) == 676, "pptp authentication at 676");

/* The L2TP server's IPsec methods: 1 pre-shared key (the only one that uses
 * "ipsec-authentication-psk"), 2 certificate; 0 not set. */
#define ZEXCONFIG_L2TP_IPSEC_METHOD_PSK 1
typedef struct ZEX_PACKED ZEXconfig_l2tp_server {
    ZEXCONFIG_PPP_SERVER_SHARED_FIELDS
    char security_zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    uint32_t ipsec_authentication_method;
    ZEXconfig_password_t ipsec_authentication_psk; /* kept only in the encrypted password form */
    uint8_t ipsec_ike_rekey;
    ZEXconfig_ppp_authentication_t authentication;
    uint8_t authentication_required;
    ZEXconfig_ipsec_proposal_descs_t ipsec_proposals;
    ZEXconfig_ike_proposal_descs_t ike_proposals;
} ZEXconfig_l2tp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_l2tp_server_t) == 1897, "l2tp server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_l2tp_server_t, security_zone) == 662, "l2tp security-zone at 662");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_l2tp_server_t, ipsec_authentication_psk) == 679, "l2tp psk at 679");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_l2tp_server_t, authentication) == 1204, "l2tp authentication at 1204");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_l2tp_server_t, ipsec_proposals) == 1219, "l2tp ipsec-proposals at 1219");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_l2tp_server_t, ike_proposals) == 1556, "l2tp ike-proposals at 1556");
#define ZEXCONFIG_PPP_SERVER_ASSERTS(T)                                                            \
    ZEX_STATIC_ASSERT(offsetof(T, name) == 9, #T " name at 9");                                   \
    ZEX_STATIC_ASSERT(offsetof(T, enable) == 41, #T " enable at 41");                             \
    ZEX_STATIC_ASSERT(offsetof(T, authentication_mode) == 302, #T " authentication-mode at 302"); \
    ZEX_STATIC_ASSERT(offsetof(T, remote_address) == 306, #T " remote-address at 306");           \
    ZEX_STATIC_ASSERT(offsetof(T, local_address) == 423, #T " local-address at 423");             \
    ZEX_STATIC_ASSERT(offsetof(T, outside_address) == 504, #T " outside-address at 504");         \
    ZEX_STATIC_ASSERT(offsetof(T, dns_servers) == 594, #T " dns-servers at 594");                 \
    ZEX_STATIC_ASSERT(offsetof(T, mtu) == 658, #T " MTU at 658")
ZEXCONFIG_PPP_SERVER_ASSERTS(ZEXconfig_pptp_server_t);
ZEXCONFIG_PPP_SERVER_ASSERTS(ZEXconfig_l2tp_server_t);

/* The server lists (types 125, 127, 130 and 138): PPTP, L2TP and OpenVPN
 * servers lie inline, 16 each; WireGuard servers are 16 pointer slots. */
typedef struct ZEX_PACKED ZEXconfig_pptp_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_pptp_server_t element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT];
} ZEXconfig_pptp_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_pptp_servers_t) == 11065, "pptp servers size");

typedef struct ZEX_PACKED ZEXconfig_l2tp_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_l2tp_server_t element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT];
} ZEXconfig_l2tp_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_l2tp_servers_t) == 30361, "l2tp servers size");

/* The entries of an OpenVPN server's lists: a pushed DNS or WINS address
 * (type 131), a pushed route (type 133) and a client (type 132: its user
 * name, the owner server's slot, and the user's subnet or fixed address). */
typedef struct ZEX_PACKED ZEXconfig_openvpn_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_openvpn_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_address_t) == 45, "openvpn address size");
typedef struct ZEX_PACKED ZEXconfig_openvpn_prefix {
    ZEXobject_header_t hdr;
    network_ip_prefix_t prefix;
} ZEXconfig_openvpn_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_prefix_t) == 49, "openvpn prefix size");
typedef struct ZEX_PACKED ZEXconfig_openvpn_host_address {
    ZEXobject_header_t hdr;
    char user[32];
    uint32_t owner;                    /* slot of the server in its list */
    network_ip_prefix_route_t prefix;  /* "prefix" */
    network_ip_address_t address;      /* "address" */
} ZEXconfig_openvpn_host_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_host_address_t) == 121, "openvpn host address size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_host_address_t, owner) == 41, "host address owner at 41");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_host_address_t, prefix) == 45, "host address prefix at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_host_address_t, address) == 85, "host address address at 85");

#define ZEXCONFIG_OPENVPN_ADDRESSES_CNT 64
#define ZEXCONFIG_OPENVPN_PUSHED_CNT 8
typedef struct ZEX_PACKED ZEXconfig_openvpn_server_addresses {
    ZEXobject_header_t hdr;
    uint32_t owner;
    ZEXconfig_openvpn_host_address_t element[ZEXCONFIG_OPENVPN_ADDRESSES_CNT];
} ZEXconfig_openvpn_server_addresses_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_server_addresses_t) == 7757, "openvpn addresses size");
/* The DNS (type 136) and WINS (type 135) lists share one layout. */
typedef struct ZEX_PACKED ZEXconfig_openvpn_server_name_servers {
    ZEXobject_header_t hdr;
    uint32_t owner;
    ZEXconfig_openvpn_address_t element[ZEXCONFIG_OPENVPN_PUSHED_CNT];
} ZEXconfig_openvpn_server_name_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_server_name_servers_t) == 373, "openvpn dns servers size");
typedef struct ZEX_PACKED ZEXconfig_openvpn_server_routes {
    ZEXobject_header_t hdr;
    ZEXconfig_openvpn_prefix_t element[ZEXCONFIG_OPENVPN_PUSHED_CNT];
} ZEXconfig_openvpn_server_routes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_server_routes_t) == 401, "openvpn routes size");

/* An OpenVPN server (type 129). protocol: 0 none, 1 tcp, 2 udp; tunnel: 0
 * none, 1 ip, 2 ethernet; bridge-group: a bridge number 1..500 or
 * 0xFFFFFFFF. The crypto fields name files of the crypto store; the bundle's
 * password is kept in the encrypted password form. */
#define ZEXCONFIG_OPENVPN_TUNNEL_IP 1
#define ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET 2
typedef struct ZEX_PACKED ZEXconfig_openvpn_server {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE];
    uint8_t enable;
    char description[256];
    uint32_t port;
    network_ip_prefix_t network;
    network_ip_address_range_t address_range;
    uint32_t client_max;
    uint8_t client_isolation;
    uint8_t compression;
    uint8_t tls_enable;
    uint8_t redirect_gateway;
    uint8_t duplicate_cn;
    uint32_t protocol;
    uint32_t tunnel;
    uint32_t encryption_algorithm;
    uint32_t authentication_algorithm;
    char login_list[32];
    uint32_t keepalive;
    uint32_t holdtime;
    char crypto_ca[32];
    char crypto_dh[32];
    char crypto_private_key[32];
    char crypto_cert[32];
    char crypto_ta[32];
    char crypto_crl[32];
    char crypto_pfx[32];
    ZEXconfig_password_t crypto_pfx_password;
    char security_zone[13];
    uint32_t bridge_group;
    ZEXconfig_openvpn_server_routes_t routes;
    ZEXconfig_openvpn_server_name_servers_t dns_servers;
    ZEXconfig_openvpn_server_name_servers_t wins_servers;
    ZEXconfig_openvpn_server_addresses_t addresses;
    ZEXconfig_interfaces_stp_t stp;
} ZEXconfig_openvpn_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_server_t) == 10514, "openvpn server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, port) == 298, "openvpn port at 298");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, address_range) == 342, "openvpn address-range at 342");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, protocol) == 423, "openvpn protocol at 423");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, login_list) == 439, "openvpn login-list at 439");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, crypto_ca) == 479, "openvpn crypto-ca at 479");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, crypto_pfx_password) == 703, "openvpn pfx password at 703");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, security_zone) == 1227, "openvpn security-zone at 1227");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, bridge_group) == 1240, "openvpn bridge-group at 1240");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, routes) == 1244, "openvpn routes at 1244");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, dns_servers) == 1645, "openvpn dns-servers at 1645");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, wins_servers) == 2018, "openvpn wins-servers at 2018");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, addresses) == 2391, "openvpn addresses at 2391");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_openvpn_server_t, stp) == 10148, "openvpn spanning-tree at 10148");

typedef struct ZEX_PACKED ZEXconfig_openvpn_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_openvpn_server_t element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT];
} ZEXconfig_openvpn_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_servers_t) == 168233, "openvpn servers size");

/* WireGuard peers. A peer is numbered 1..128 and lies, allocated, in slot
 * number - 1 of its list; it names its public-key file (in the public-key
 * folder, under the path prefix) and the addresses it may reach. A server
 * peer (type 141) and a tunnel peer (type 115) carry the same settings; a
 * tunnel peer also names the remote end. The key files hold the key's
 * 44-character base64 text and a line end; the keys never enter the
 * configuration. */
#define ZEXCONFIG_WIREGUARD_PEERS_CNT 128
#define ZEXCONFIG_WIREGUARD_PUBLIC_KEY_DIR "/mnt/config/etc/crypto/public-key/"
#define ZEXCONFIG_WIREGUARD_KEY_FILE_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_wireguard_server_peer {
    ZEXobject_header_t hdr;
    uint16_t number;                              /* the element's name; 65535 none */
    ZEXconfig_access_address_t access_addresses;  /* "access-addresses" */
    char description[255];
    ZEXconfig_password_t preshared_key;           /* kept only in the encrypted password form */
    char public_key[ZEXCONFIG_WIREGUARD_KEY_FILE_SIZE];
    uint8_t enable;
} ZEXconfig_wireguard_server_peer_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_server_peer_t) == 899, "wireguard server peer size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_peer_t, access_addresses) == 11, "access-addresses at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_peer_t, description) == 87, "description at 87");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_peer_t, preshared_key) == 342, "preshared-key at 342");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_peer_t, public_key) == 866, "public-key at 866");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_peer_t, enable) == 898, "enable at 898");

typedef struct ZEX_PACKED ZEXconfig_tunnels_wireguard_peer {
    ZEXobject_header_t hdr;
    uint16_t number;                              /* the element's name; 65535 none */
    uint8_t enable;
    char description[256];
    network_ip_address_t remote_address;          /* "remote_address" */
    uint32_t remote_port;                         /* "remote_port": 0 none */
    uint32_t keepalive;
    ZEXconfig_access_address_t access_addresses;  /* "access-addresses" */
    char public_key[ZEXCONFIG_WIREGUARD_KEY_FILE_SIZE];
    ZEXconfig_password_t preshared_key;           /* kept only in the encrypted password form */
} ZEXconfig_tunnels_wireguard_peer_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_wireguard_peer_t) == 944, "tunnel wireguard peer size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_peer_t, remote_address) == 268, "remote_address at 268");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_peer_t, remote_port) == 304, "remote_port at 304");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_peer_t, access_addresses) == 312, "access-addresses at 312");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_peer_t, public_key) == 388, "public-key at 388");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_peer_t, preshared_key) == 420, "preshared-key at 420");

/* The peer lists (types 140 and 114): the header and 128 peer pointers. A
 * tunnel's list lies in its record (ZEXconfig_tunnels_wireguard_t.peers). */
typedef struct ZEX_PACKED ZEXconfig_wireguard_server_peers {
    ZEXobject_header_t hdr;
    ZEXconfig_wireguard_server_peer_t *element[ZEXCONFIG_WIREGUARD_PEERS_CNT];
} ZEXconfig_wireguard_server_peers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_server_peers_t) == 521, "wireguard server peers size");
typedef struct ZEX_PACKED ZEXconfig_tunnels_wireguard_peers {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_wireguard_peer_t *element[ZEXCONFIG_WIREGUARD_PEERS_CNT];
} ZEXconfig_tunnels_wireguard_peers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_wireguard_peers_t) ==
                      sizeof(((ZEXconfig_tunnels_wireguard_t *)0)->peers),
                  "tunnel wireguard peers size");
/* The peer list of a WireGuard tunnel. */
static inline ZEXconfig_tunnels_wireguard_peers_t *ZEXconfig_tunnels_wireguard_peers_of(ZEXconfig_tunnels_wireguard_t *t) {
    return (ZEXconfig_tunnels_wireguard_peers_t *)(void *)t->peers;
}
static inline const ZEXconfig_tunnels_wireguard_peers_t *
ZEXconfig_tunnels_wireguard_peers_of_const(const ZEXconfig_tunnels_wireguard_t *t) {
    return (const ZEXconfig_tunnels_wireguard_peers_t *)(const void *)t->peers;
}

/* A remote-access WireGuard server (type 139): its port and VRF, the
 * address of its interface with the length of the subnet behind it, its
 * private-key file (in the private-key folder of the tunnels) and its peers. */
#define ZEXCONFIG_WIREGUARD_SERVER_PORT_DEFAULT 5000
typedef struct ZEX_PACKED ZEXconfig_wireguard_server {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE];
    uint8_t enable;
    uint8_t firewall_disable;
    network_ip_prefix_t local_address;            /* "local-address" */
    uint32_t port;
    uint32_t mtu;
    char vrf_instance[32];
    char security_zone[13];
    char description[255];
    char private_key[ZEXCONFIG_WIREGUARD_KEY_FILE_SIZE];
    ZEXconfig_wireguard_server_peers_t peers;
} ZEXconfig_wireguard_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_server_t) == 944, "wireguard server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, local_address) == 43, "local-address at 43");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, port) == 83, "port at 83");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, mtu) == 87, "mtu at 87");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, vrf_instance) == 91, "vrf-instance at 91");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, security_zone) == 123, "security-zone at 123");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, description) == 136, "description at 136");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, private_key) == 391, "private-key at 391");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wireguard_server_t, peers) == 423, "peers at 423");

typedef struct ZEX_PACKED ZEXconfig_wireguard_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_wireguard_server_t *element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT]; /* null when empty */
} ZEXconfig_wireguard_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_servers_t) == 73, "wireguard servers size");

/* A stand-alone address element (type 142), named by its address's text. */
typedef struct ZEX_PACKED ZEXconfig_wireguard_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_wireguard_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_address_t) == 45, "wireguard address size");

/* The "remote-access" node (type 121), the child of the security node. */
typedef struct ZEX_PACKED ZEXconfig_remote_access {
    ZEXobject_header_t hdr;
    ZEXconfig_pptp_servers_t pptp_servers;
    ZEXconfig_l2tp_servers_t l2tp_servers;
    ZEXconfig_openvpn_servers_t openvpn_servers;
    ZEXconfig_wireguard_servers_t wireguard_servers;
} ZEXconfig_remote_access_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_access_t) == 209741, "remote-access size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_t, pptp_servers) == 9, "pptp-servers at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_t, l2tp_servers) == 11074, "l2tp-servers at 11074");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_t, openvpn_servers) == ZEXCONFIG_REMOTE_ACCESS_OPENVPN_SERVERS_OFFSET,
                  "openvpn-servers at 41435");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_access_t, wireguard_servers) ==
                      ZEXCONFIG_REMOTE_ACCESS_WIREGUARD_SERVERS_OFFSET,
                  "wireguard-servers at 209668");
/* The remote-access node that the security node holds in its
 * "remote-access" bytes (ZEXconfig_security_t.remote_access). */
static inline ZEXconfig_remote_access_t *ZEXconfig_remote_access_of(const void *bytes) {
    return (ZEXconfig_remote_access_t *)bytes;
}

/* The four server lists, initialised by the remote-access node's init. */
ZEXobject_ref_t *ZEXconfig_pptp_servers_reflection_init(void);
void ZEXconfig_init_pptp_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_l2tp_servers_reflection_init(void);
void ZEXconfig_init_l2tp_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_openvpn_servers_reflection_init(void);
void ZEXconfig_init_openvpn_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_wireguard_servers_reflection_init(void);
void ZEXconfig_init_wireguard_servers(void *o, void *parent);

/* The address sub-nodes of a PPTP or L2TP server. A check takes the
 * configuration root; a value check also the value and its size (no value
 * with size 0 passes). Every refusal appends one message that begins with
 * "check '<server>' <kind> server: " and gives -1. The defaults clear the
 * node and initialise it again (another type id: -1 without a message). */
ZEXobject_ref_t *ZEXconfig_remote_access_address_reflection_init(void);
void ZEXconfig_init_remote_access_address(void *o, void *parent);
int ZEXconfig_remote_access_address_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_local_address(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_address_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_access_address_range_reflection_init(void);
void ZEXconfig_init_remote_access_address_range(void *o, void *parent);
int ZEXconfig_remote_access_address_range_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_remote_address(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_address_range_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                             ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_address_range_address_range(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_access_interface_address_reflection_init(void);
void ZEXconfig_init_remote_access_interface_address(void *o, void *parent);
int ZEXconfig_remote_access_interface_address_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_interface_address(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_interface_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_interface_address_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                                 ZEXobject_error_description *err);
int ZEXconfig_check_remote_access_interface_address_interface(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err);
/* One other server's outside address against this server's address or
 * group: -1 with the overlap message, else 0. */
int check_servers_outside_address_by_address(void *root, const void *other, const network_ip_address_t *address,
                                             const void *o, ZEXobject_error_description *err);
int check_servers_outside_address_by_object_group(void *root, const void *other, const void *group, const void *o,
                                                  ZEXobject_error_description *err);

/* The PPTP and L2TP server lists and servers: list callbacks, node
 * functions, attribute checks, the enable rules of a server (which do not
 * read the value) and the lists' area checks. */
int ZEXconfig_pptp_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_l2tp_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_pptp_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_l2tp_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_pptp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_l2tp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_pptp_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_pptp_server_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_l2tp_server_reflection_init(void);
void ZEXconfig_init_pptp_server(void *o, void *parent);
void ZEXconfig_init_l2tp_server(void *o, void *parent);
const char *ZEXconfig_pptp_server_name_get(const void *o);
const char *ZEXconfig_l2tp_server_name_get(const void *o);
int ZEXconfig_pptp_server_name_set(void *o, const char *name);
int ZEXconfig_l2tp_server_name_set(void *o, const char *name);
int ZEXconfig_pptp_server_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_l2tp_server_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_pptp(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_l2tp(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_pptp_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_pptp_server_authentication_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_authentication_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_pptp_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_pptp_server_dns_servers(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_dns_servers(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_pptp_server_wins_servers(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_wins_servers(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_ipsec_authentication_method(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_l2tp_server_ipsec_authentication_psk(void *root, void *o, const void *ptr, uint32_t size,
                                                         ZEXobject_error_description *err);
/* Names of servers into the caller's space-separated buffer
 * (ZEXconfig_buffer_add). The PPTP list's names callback reads a kind
 * ("l2tp", "openvpn", "wireguard", "pptp" or none: all) from offset 12 of
 * the filter and a user after its first "="; with a user, a PPTP or L2TP
 * server is named only when a PPP account of that user and service belongs
 * to it. 0, or -1 for a null argument or a failed kind. */
int ZEXconfig_pptp_servers_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                     uint32_t *buff_curr_size);
int ZEXconfig_l2tp_servers_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                     uint32_t *buff_curr_size, const char *user);

/* For other processes: the index (0..15) of the PPTP or L2TP server in use
 * named exactly so, or -1. create takes the first server not in use, writes
 * the name (at most 31 characters) and marks it in use, without touching its
 * other fields or looking for the name elsewhere; -1 when all 16 are in use.
 * A null argument logs PTR_IS_NULL and gives -1. */
int ZEXconfig_search_pptp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);
int ZEXconfig_search_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);
int ZEXconfig_create_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);

/* OpenVPN servers. The list (16 inline servers) finds, takes and names its
 * servers; its private callback gives a new server's DNS, WINS and client
 * lists their owner's slot, which their creates and checks read. The area
 * check runs, for every enabled server, the enable rules and the holdtime
 * rule: 0, or -1 with the reason in err. */
int ZEXconfig_openvpn_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_openvpn_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_openvpn_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_openvpn_servers_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_openvpn_servers_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_openvpn_servers(ZEXconfigs *cfgs, void *openvpn_servers, ZEXobject_error_description *err);
/* Names of the servers in use (with a user: those with a client entry of
 * that user) into the caller's buffer; list and filter are not read. */
int ZEXconfig_openvpn_servers_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                        uint32_t *buff_curr_size, const char *user);
ZEXobject_ref_t *ZEXconfig_openvpn_server_reflection_init(void);
void ZEXconfig_init_openvpn_server(void *o, void *parent);
const char *ZEXconfig_openvpn_server_name_get(const void *o);
int ZEXconfig_openvpn_server_name_set(void *o, const char *name);
int ZEXconfig_openvpn_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* The holdtime rule: at least twice the keepalive. */
int ZEXconfig_check_openvpn_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_openvpn_server_protocol_parse(const char *str, uint32_t *data);
const char *ZEXconfig_openvpn_server_protocol_stringize(uint32_t v);
int ZEXconfig_openvpn_server_tunnel_parse(const char *str, uint32_t *data);
const char *ZEXconfig_openvpn_server_tunnel_stringize(uint32_t v);
int ZEXconfig_openvpn_server_encryption_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_openvpn_server_encryption_algorithm_stringize(uint32_t v);
int ZEXconfig_openvpn_server_authentication_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_openvpn_server_authentication_algorithm_stringize(uint32_t v);
#define ZEXCONFIG_OPENVPN_SERVER_CHECK(attr)                                                                 \
    int ZEXconfig_check_openvpn_server_##attr(void *root, void *o, const void *ptr, uint32_t size,         \
                                              ZEXobject_error_description *err);
ZEXCONFIG_OPENVPN_SERVER_CHECK(enable)
ZEXCONFIG_OPENVPN_SERVER_CHECK(port)
ZEXCONFIG_OPENVPN_SERVER_CHECK(network)
ZEXCONFIG_OPENVPN_SERVER_CHECK(address_range)
ZEXCONFIG_OPENVPN_SERVER_CHECK(dublicate_cn)
ZEXCONFIG_OPENVPN_SERVER_CHECK(tunnel)
ZEXCONFIG_OPENVPN_SERVER_CHECK(login_list)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_ca)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_dh)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_private_key)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_cert)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_ta)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_crl)
ZEXCONFIG_OPENVPN_SERVER_CHECK(crypto_pfx)
ZEXCONFIG_OPENVPN_SERVER_CHECK(security_zone)
ZEXCONFIG_OPENVPN_SERVER_CHECK(bridge_group)
#undef ZEXCONFIG_OPENVPN_SERVER_CHECK

/* An OpenVPN server's lists: clients ("addresses", 64), pushed DNS and WINS
 * servers (8 each) and routes (8). Creates write "internal error" first and
 * leave it on success. */
#define ZEXCONFIG_OPENVPN_SUBLIST(list)                                                                              \
    ZEXobject_ref_t *ZEXconfig_openvpn_server_##list##_reflection_init(void);                                     \
    void ZEXconfig_init_openvpn_server_##list(void *o, void *parent);                                             \
    int ZEXconfig_openvpn_server_##list##_alloc(void *l, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_openvpn_server_##list##_search(void *l, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_openvpn_server_##list##_create(void *l, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_openvpn_server_##list##_default(void *l, void *root, ZEXobject_error_description *err);
ZEXCONFIG_OPENVPN_SUBLIST(addresses)
ZEXCONFIG_OPENVPN_SUBLIST(dns_servers)
ZEXCONFIG_OPENVPN_SUBLIST(wins_servers)
ZEXCONFIG_OPENVPN_SUBLIST(routes)
#undef ZEXCONFIG_OPENVPN_SUBLIST
int ZEXconfig_openvpn_server_addresses_private(void *l, const char *name, uint32_t idx, void *root);
int ZEXconfig_openvpn_server_dns_servers_names_get(void *root, void *list, const char *filter, char **buff,
                                                   uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_openvpn_server_wins_servers_names_get(void *root, void *list, const char *filter, char **buff,
                                                    uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_openvpn_server_routes_names_get(void *root, void *list, const char *filter, char **buff,
                                              uint32_t *buff_size, uint32_t *buff_curr_size);
/* The entries of those lists. The address and prefix entries are named by
 * their value's text (name_get answers in a static buffer, or null). */
#define ZEXCONFIG_OPENVPN_ENTRY(entry)                                                                   \
    ZEXobject_ref_t *ZEXconfig_##entry##_reflection_init(void);                                       \
    void ZEXconfig_init_##entry(void *o, void *parent);                                               \
    const char *ZEXconfig_##entry##_name_get(const void *o);                                          \
    int ZEXconfig_##entry##_name_set(void *o, const char *name);                                      \
    int ZEXconfig_##entry##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXCONFIG_OPENVPN_ENTRY(openvpn_host_address)
ZEXCONFIG_OPENVPN_ENTRY(openvpn_address)
ZEXCONFIG_OPENVPN_ENTRY(openvpn_prefix)
#undef ZEXCONFIG_OPENVPN_ENTRY
/* A pushed DNS or WINS address of the server, a pushed route: 0, or -1 with
 * the reason written (none for a text that does not parse). */
int ZEXconfig_openvpn_address_check(const char *text, const void *server, ZEXobject_error_description *err);
int ZEXconfig_openvpn_prefix_check(const char *text, ZEXobject_error_description *err);
/* 1 when the entry holds the value of the text, 0 when not, -1 when the text does not parse. */
int ZEXconfig_openvpn_address_str_cmp(const void *o, const char *text);
int ZEXconfig_openvpn_prefix_str_cmp(const void *o, const char *text);
int ZEXconfig_check_openvpn_host_address_prefix(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_openvpn_host_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
/* The "remote-access" child of the security node and its area check. */
ZEXobject_ref_t *ZEXconfig_remote_access_reflection_init(void);
void ZEXconfig_init_remote_access(void *o, void *parent);
int ZEXconfig_check_remote_access(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
/* ---- WireGuard servers, their peers and the peers of WireGuard tunnels.
 * Null arguments log PTR_IS_NULL and give -1; inits and name-sets return
 * without effect. Attribute checks take (root, node, value, size, error
 * record): no value with size 0 passes unless said otherwise; 0 or -1 with
 * the reason in err. The "enable" checks do not read the value: a present
 * value runs the whole rule set. */

/* The server list (16 pointer slots). alloc and create take the first slot
 * empty or not in use (create fails with a message when all 16 are in use);
 * search the server in use of that name; clear frees the slot's server.
 * names_get adds every server's name to the caller's buffer; the filter
 * answers nothing filtered. The reset resets every server, then the list. */
int ZEXconfig_wireguard_servers_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_servers_clear(void *list, uint32_t idx);
int ZEXconfig_wireguard_servers_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                          uint32_t *buff_curr_size);
int ZEXconfig_wireguard_servers_filter_init(void *filter, const char *text);
int ZEXconfig_wireguard_servers_filter_is_filtered_object(void *filter, const void *element);
/* Area check of the validation of the candidate (wireguard_servers): every
 * enabled server's enable rules and server check. */
int ZEXconfig_check_wireguard_servers(ZEXconfigs *cfgs, void *wireguard_servers, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_wireguard_server_reflection_init(void);
void ZEXconfig_init_wireguard_server(void *o, void *parent);
void *ZEXconfig_wireguard_server_default_get(void);
/* The name, or null while it is empty. */
const char *ZEXconfig_wireguard_server_name_get(const void *o);
int ZEXconfig_wireguard_server_name_set(void *o, const char *name);
int ZEXconfig_wireguard_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* A server in use and enabled: its enable rules, then its peer list's check. */
int ZEXconfig_check_wireguard_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
#define ZEXCONFIG_WIREGUARD_CHECK(node, attr)                                                           \
    int ZEXconfig_check_##node##_##attr(void *root, void *o, const void *ptr, uint32_t size,           \
                                        ZEXobject_error_description *err);
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, enable)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, local_address)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, port)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, mtu)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, vrf_instance)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, security_zone)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server, private_key)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server_peer, enable)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server_peer, access_addresses)
ZEXCONFIG_WIREGUARD_CHECK(wireguard_server_peer, public_key)
ZEXCONFIG_WIREGUARD_CHECK(tunnels_wireguard_peer, enable)
ZEXCONFIG_WIREGUARD_CHECK(tunnels_wireguard_peer, access_addresses)
ZEXCONFIG_WIREGUARD_CHECK(tunnels_wireguard_peer, public_key)
ZEXCONFIG_WIREGUARD_CHECK(tunnels_wireguard_peer, remote_address)
#undef ZEXCONFIG_WIREGUARD_CHECK

/* The peer lists of servers and of tunnels: elements are named by their
 * number (1..128) and lie in slot number - 1. alloc, search and create
 * answer that slot (create -1 when a peer of that number is in use); names
 * adds the numbers in use. The list checks run every enabled peer's rules
 * and compare the peers' keys with each other and with the owner's own. */
ZEXobject_ref_t *ZEXconfig_wireguard_server_peers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_tunnels_wireguard_peers_reflection_init(void);
void ZEXconfig_init_wireguard_server_peers(void *o, void *parent);
void ZEXconfig_init_tunnels_wireguard_peers(void *o, void *parent);
int ZEXconfig_wireguard_server_peers_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguard_peers_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_server_peers_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguard_peers_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_server_peers_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguard_peers_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_server_peers_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguard_peers_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wireguard_server_peers_clear(void *o, uint32_t idx);
int ZEXconfig_tunnels_wireguard_peers_clear(void *o, uint32_t idx);
int ZEXconfig_wireguard_server_peers_names_get(void *root, void *o, const char *filter, char **buff, uint32_t *buff_size,
                                               uint32_t *buff_curr_size);
int ZEXconfig_tunnels_wireguard_peers_names_get(void *root, void *o, const char *filter, char **buff, uint32_t *buff_size,
                                                uint32_t *buff_curr_size);
int ZEXconfig_wireguard_server_peers_filter_init(void *filter, const char *text);
int ZEXconfig_tunnels_wireguard_peers_filter_init(void *filter, const char *text);
int ZEXconfig_wireguard_server_peers_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_tunnels_wireguard_peers_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_check_wireguard_server_peers(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_peers(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_wireguard_server_peer_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_tunnels_wireguard_peer_reflection_init(void);
void ZEXconfig_init_wireguard_server_peer(void *o, void *parent);
void ZEXconfig_init_tunnels_wireguard_peer(void *o, void *parent);
void *ZEXconfig_wireguard_server_peer_default_get(void);
void *ZEXconfig_tunnels_wireguard_peer_default_get(void);
const char *ZEXconfig_wireguard_server_peer_name_get(const void *o);
const char *ZEXconfig_tunnels_wireguard_peer_name_get(const void *o);
int ZEXconfig_wireguard_server_peer_name_set(void *o, const char *name);
int ZEXconfig_tunnels_wireguard_peer_name_set(void *o, const char *name);
int ZEXconfig_wireguard_server_peer_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_tunnels_wireguard_peer_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_wireguard_server_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);

/* The address element: its name is the address's text (name_get answers in
 * a static buffer, or null); the check refuses an invalid, multicast,
 * experimental or broadcast address (written from the start of err) and a
 * text that is no address (no message). */
ZEXobject_ref_t *ZEXconfig_wireguard_address_reflection_init(void);
void ZEXconfig_init_wireguard_address(void *o, void *parent);
void *ZEXconfig_wireguard_address_default_get(void);
const char *ZEXconfig_wireguard_address_name_get(const void *o);
int ZEXconfig_wireguard_address_name_set(void *o, const char *name);
int ZEXconfig_wireguard_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_wireguard_address_bswap(void *o, int order);
int ZEXconfig_wireguard_address_check(const char *text, const void *owner, ZEXobject_error_description *err);

/* The TLS and cipher rules that the OpenVPN servers and the OpenVPN client
 * tunnels share. name names the server or tunnel in the messages. */
/* With TLS on, a digest must be chosen: the value none is refused (written
 * from the start of the error record). 0 or -1. */
int check_authentication_algorithm(const char *name, uint32_t algorithm, uint32_t none, ZEXobject_error_description *err);
/* With TLS on and no TLS authentication key, a warning; 0, or -1 for a null argument. */
int check_certificate_ta(const char *name, const char *ta);
/* Compression on: a warning; 0, or -1 for a null name. */
int check_compression(const char *name, uint8_t compression);
/* No cipher, or a cipher with a 64-bit block: a warning; 0, or -1 for a null name. */
int check_encryption_algorithm(const char *name, uint32_t cipher);

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The words of the OpenVPN enumerations, which servers and client tunnels
 * share: protocol (1 tcp, 2 udp), tunnel (1 ip, 2 ethernet), cipher (0
 * none .. 12 seed) and digest (0 md5, 1 none .. 27 whirlpool). */
extern const ZEXconfig_enum_table_t ZEXconfig_openvpn_protocols;
extern const ZEXconfig_enum_table_t ZEXconfig_openvpn_tunnels;
extern const ZEXconfig_enum_table_t ZEXconfig_openvpn_ciphers;
extern const ZEXconfig_enum_table_t ZEXconfig_openvpn_digests;
/* The OpenVPN client creation rule that reads the client's server (a routed
 * tunnel), run again on every client in use of the root for the validation:
 * 0 when it holds; -1 with the client's path and the create's reason in err. */
int ZEXconfig_openvpn_server_addresses_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
