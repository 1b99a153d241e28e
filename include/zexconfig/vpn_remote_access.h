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

/* The fields that a PPTP (type 126, 691 bytes) and an L2TP (type 128, 1,897
 * bytes) server share at the same offsets: its name (the list's key), its
 * switch, its authentication mode (2: RADIUS) and its three address
 * sub-nodes. A server is in use while bit 0 of its obj_flags is set. */
#define ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS 2
#define ZEXCONFIG_PPP_SERVER_SHARED_FIELDS                                          \
    ZEXobject_header_t hdr;                                                         \
    char name[ZEXCONFIG_REMOTE_ACCESS_SERVER_NAME_SIZE];                            \
    uint8_t enable;                                                                 \
    uint8_t settings[260];             /* the kind's own settings */                \
    uint32_t authentication_mode;                                                   \
    uint8_t remote_address[117];       /* "remote-address" (type 123) */            \
    uint8_t local_address[81];         /* "local-address" (type 122) */             \
    uint8_t outside_address[90];       /* "outside-address" (type 124) */

typedef struct ZEX_PACKED ZEXconfig_pptp_server {
    ZEXCONFIG_PPP_SERVER_SHARED_FIELDS
    uint8_t tail[97];
} ZEXconfig_pptp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_pptp_server_t) == 691, "pptp server size");

typedef struct ZEX_PACKED ZEXconfig_l2tp_server {
    ZEXCONFIG_PPP_SERVER_SHARED_FIELDS
    uint8_t tail[1303];
} ZEXconfig_l2tp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_l2tp_server_t) == 1897, "l2tp server size");
#define ZEXCONFIG_PPP_SERVER_ASSERTS(T)                                                            \
    ZEX_STATIC_ASSERT(offsetof(T, name) == 9, #T " name at 9");                                   \
    ZEX_STATIC_ASSERT(offsetof(T, enable) == 41, #T " enable at 41");                             \
    ZEX_STATIC_ASSERT(offsetof(T, authentication_mode) == 302, #T " authentication-mode at 302"); \
    ZEX_STATIC_ASSERT(offsetof(T, remote_address) == 306, #T " remote-address at 306");           \
    ZEX_STATIC_ASSERT(offsetof(T, local_address) == 423, #T " local-address at 423");             \
    ZEX_STATIC_ASSERT(offsetof(T, outside_address) == 504, #T " outside-address at 504")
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

typedef struct ZEX_PACKED ZEXconfig_openvpn_servers {
    ZEXobject_header_t hdr;
    uint8_t element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT][10514];
} ZEXconfig_openvpn_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_openvpn_servers_t) == 168233, "openvpn servers size");

typedef struct ZEX_PACKED ZEXconfig_wireguard_servers {
    ZEXobject_header_t hdr;
    uint32_t element[ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT]; /* server pointers, 0 when empty */
} ZEXconfig_wireguard_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wireguard_servers_t) == 73, "wireguard servers size");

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

/* The four server lists, initialised by the remote-access node's init. */
ZEXobject_ref_t *ZEXconfig_pptp_servers_reflection_init(void);
void ZEXconfig_init_pptp_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_l2tp_servers_reflection_init(void);
void ZEXconfig_init_l2tp_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_openvpn_servers_reflection_init(void);
void ZEXconfig_init_openvpn_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_wireguard_servers_reflection_init(void);
void ZEXconfig_init_wireguard_servers(void *o, void *parent);

/* For other processes: the index (0..15) of the PPTP or L2TP server in use
 * named exactly so, or -1. create takes the first server not in use, writes
 * the name (at most 31 characters) and marks it in use, without touching its
 * other fields or looking for the name elsewhere; -1 when all 16 are in use.
 * A null argument logs PTR_IS_NULL and gives -1. */
int ZEXconfig_search_pptp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);
int ZEXconfig_search_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);
int ZEXconfig_create_l2tp_by_name(ZEXconfig_remote_access_t *cfg, const char *name);

/* Area check of the validation of the candidate (openvpn_servers). */
int ZEXconfig_check_openvpn_servers(ZEXconfigs *cfgs, void *openvpn_servers, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (wireguard_servers). */
int ZEXconfig_check_wireguard_servers(ZEXconfigs *cfgs, void *wireguard_servers, ZEXobject_error_description *err);

/* The "remote-access" child of the security node and its area check. */
ZEXobject_ref_t *ZEXconfig_remote_access_reflection_init(void);
void ZEXconfig_init_remote_access(void *o, void *parent);
int ZEXconfig_check_remote_access(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
/* The peer list of a WireGuard tunnel (ZEXconfig_type__tunnels_wireguard_peers,
 * 114): the object header and 128 peer pointers; a peer is in use while its
 * active flag is set and carries a boolean "enable". */
ZEXobject_ref_t *ZEXconfig_tunnels_wireguard_peers_reflection_init(void);
void ZEXconfig_init_tunnels_wireguard_peers(void *o, void *parent);
/* Every active, enabled peer of a tunnel: 0, or -1 with the reason in err. */
int ZEXconfig_check_tunnels_wireguard_peers(ZEXconfigs *cfgs, void *peers, ZEXobject_error_description *err);
/* A peer of a tunnel (kind 1) or of a server (kind 0). */
typedef struct ZEXconfig_wg_peer_ref {
    uint32_t kind;
    void *peer;
} ZEXconfig_wg_peer_ref_t;
/* Non-zero, with the reason appended to err, when the peer's access-addresses
 * overlap those of another enabled peer in the same VRF; 0 otherwise. */
int ZEXconfig_access_addresses_check_overlap_with_others_wg(const ZEXconfig_wg_peer_ref_t *ref, void *root,
                                                            ZEXobject_error_description *err, int mode);

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The TLS and cipher rules that the OpenVPN servers and the OpenVPN client
 * tunnels share. name names the server or tunnel in the messages. */
/* With TLS on, a digest must be chosen: the value none is refused (written
 * from the start of the error record). 0 or -1. */
int ZEXconfig_openvpn_check_authentication_algorithm(const char *name, uint32_t algorithm, uint32_t none,
                                                     ZEXobject_error_description *err);
/* With TLS on and no TLS authentication key, a warning; 0, or -1 for a null argument. */
int ZEXconfig_openvpn_check_certificate_ta(const char *name, const char *ta);
/* Compression on: a warning; 0, or -1 for a null name. */
int ZEXconfig_openvpn_check_compression(const char *name, uint8_t compression);
/* No cipher, or a cipher with a 64-bit block: a warning; 0, or -1 for a null name. */
int ZEXconfig_openvpn_check_encryption_algorithm(const char *name, uint32_t cipher);
#pragma GCC visibility pop

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
