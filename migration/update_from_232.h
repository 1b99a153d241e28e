/*
 * Upgrade of the configuration format 232 to 233: the bookkeeping by which
 * the failover settings of several sources are gathered per VRF into the
 * root node "failovers".
 */
#ifndef ZEX_MIGRATION_UPDATE_FROM_232_H
#define ZEX_MIGRATION_UPDATE_FROM_232_H

#include <stdint.h>

#include "zexconfig/object.h"
#include "zexconfig/migration.h"

#ifdef __cplusplus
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
