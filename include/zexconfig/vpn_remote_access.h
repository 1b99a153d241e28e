/*
 * Remote-access VPN servers: the servers below the security root's
 * "remote-access" node.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_VPN_REMOTE_ACCESS_H
#define ZEXCONFIG_VPN_REMOTE_ACCESS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Children of "remote-access" read by the validation driver. */
#define ZEXCONFIG_REMOTE_ACCESS_OPENVPN_SERVERS_OFFSET 41435
#define ZEXCONFIG_REMOTE_ACCESS_WIREGUARD_SERVERS_OFFSET 209668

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
