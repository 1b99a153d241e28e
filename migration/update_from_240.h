// Upgrade of the configuration format 240 to 280: the edits on tunnels,
// interfaces, WireGuard peers, application groups, syslog files and screens
// that follow the routing edits.
#ifndef ZEX_MIGRATION_UPDATE_FROM_240_H
#define ZEX_MIGRATION_UPDATE_FROM_240_H

#include <cjson/cJSON.h>

namespace zex::mig {
// 0, or -1 after the failing edit's log lines (these edits write nothing to
// the error record).
int update_from_240_remaining(cJSON *root);
}  // namespace zex::mig

#endif
