// The VRF renaming of the upgrade from format 22, in its own file.
#ifndef ZEX_MIGRATION_UPDATE_FROM_22_HPP
#define ZEX_MIGRATION_UPDATE_FROM_22_HPP

#include <cjson/cJSON.h>

namespace zex::mig::from22 {

// Gives every VRF named like the keyword all a new name and carries it into
// every reference. 0, or -1 to fail the step.
int update_vrfs_from_22(cJSON *root);

}  // namespace zex::mig::from22

#endif
