/*
 * Remote-access VPN servers: the servers below the security root's
 * "remote-access" node.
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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
