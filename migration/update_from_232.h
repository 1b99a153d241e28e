/*
 * Upgrade of the configuration format 232 to 233: the bookkeeping by which
 * the failover settings of several sources are gathered per VRF into the
 * root node "failovers".
 */
#ifndef ZEX_MIGRATION_UPDATE_FROM_232_H
#define ZEX_MIGRATION_UPDATE_FROM_232_H

#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One VRF of the failover node while it is being built: the priority of the
 * source that last wrote to it (0 at the start) and the keys written. */
typedef struct ZEX_PACKED failover_vrf_entry {
    char vrf[32];          /* VRF name, at most 31 characters */
    uint32_t priority;     /* priority of the last source that wrote */
    uint32_t active_attrs; /* bit n: the n-th failover key has been written */
} failover_vrf_entry;
ZEX_STATIC_ASSERT(sizeof(failover_vrf_entry) == 40, "failover bookkeeping entry is 40 bytes");
ZEX_STATIC_ASSERT(__builtin_offsetof(failover_vrf_entry, priority) == 32, "priority at 32");
ZEX_STATIC_ASSERT(__builtin_offsetof(failover_vrf_entry, active_attrs) == 36, "marks at 36");

/* 1 when new_key is one of "ip-source", "remote-address",
 * "remote-object-group", "vrrp-group", "multicast-address",
 * "multicast-group" and priority is not lower than the entry's recorded one,
 * which it then becomes; 0 otherwise (also for a null argument). */
int need_to_update_failover_attrs(failover_vrf_entry *entry, const char *new_key, uint32_t priority);

/* Marks the failover key as written for the entry. */
void set_active_attr(failover_vrf_entry *entry, const char *key);

#ifdef __cplusplus
}

#include "migration/step_edit.hpp"

namespace zex::mig {
// The sub-steps of the upgrade from 232 that follow the secondary addresses:
// BGP next hops, timers, screen log, the failover node, MAC matches, NHRP
// servers, auxiliary lines and syslog process filters. 0, or -1 after the
// failing sub-step's message.
int update_from_232_remaining(cJSON *root, const Report &rep);
}  // namespace zex::mig
#endif

#endif
