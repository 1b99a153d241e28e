/*
 * Configuration core: the check that no two services listen on the same
 * port, protocol, IP version and VRF.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_LISTENING_PORTS_H
#define ZEXCONFIG_LISTENING_PORTS_H

#include "zexconfig/types.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* One listening port: the service's node names it in messages; a null VRF
 * is the global VRF. version 1 IPv4, 2 IPv6; protocol 6 TCP, 17 UDP. */
typedef struct ZEXconfig_check_ports_entry {
    const void *object;
    const char *vrf;
    uint32_t version;
    uint32_t protocol;
    network_ip_port_range_t range;
} ZEXconfig_check_ports_entry_t;

typedef struct ZEXconfig_check_ports_list {
    ZEXconfig_check_ports_entry_t *entries;
    uint32_t count;
    uint32_t capacity;
} ZEXconfig_check_ports_list_t;

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* Empty list with room for 512 entries; 0, or -1 when it cannot be made. */
int ZEXconfig_check_ports_list_create(ZEXconfig_check_ports_list_t *list);
void ZEXconfig_check_ports_list_free(ZEXconfig_check_ports_list_t *list);
#pragma GCC visibility pop

/* The area check over these lists is ZEXconfig_check_ports (zexconfig/core.h). */
int ZEXconfig_check_ports_security(ZEXconfigs *cfgs, ZEXconfig_check_ports_list_t *list,
                                   ZEXobject_error_description *err);
/* Appends the entry; -1 with the reason when it overlaps one already listed. */
int ZEXconfig_check_ports_add_entry(ZEXconfig_check_ports_list_t *list, const ZEXconfig_check_ports_entry_t *entry,
                                    ZEXobject_error_description *err);
/* The name of the service the node stands for, allocated (the caller frees it), or null. */
char *ZEXconfig_check_ports_stringize_object(const void *object);
/* Null for a name of the default namespace, else the name. */
const char *ZEXconfig_check_ports_vrf_or_global(const char *vrf);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
