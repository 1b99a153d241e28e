// Parts of the upgrade from format 12 that live in their own files.
#ifndef ZEX_MIGRATION_UPDATE_FROM_12_HPP
#define ZEX_MIGRATION_UPDATE_FROM_12_HPP

#include <cjson/cJSON.h>

#include "zex_board.h"

namespace zex::mig::from12 {

// The board family; false when the factory settings cannot be read.
bool board_family(int &family);

}  // namespace zex::mig::from12

int check_port_level_from_12(cJSON *root);
int check_trunk_level_from_12(cJSON *root);
int check_snmp_filters_from_12(cJSON *root);

#endif
