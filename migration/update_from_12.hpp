// Parts of the upgrade from format 12 that live in their own files.
#ifndef ZEX_MIGRATION_UPDATE_FROM_12_HPP
#define ZEX_MIGRATION_UPDATE_FROM_12_HPP

#include <cjson/cJSON.h>

extern "C" {
// Board facts of the factory settings. Referenced weakly: while the board
// library is not linked in, the family is unknown and the parts that need it
// fail instead of guessing.
int factory_settings_init(void) __attribute__((weak));
int factory_settings_get_board_type_family(void) __attribute__((weak));
}

namespace zex::mig::from12 {

// The board family; false when the factory settings cannot be read.
bool board_family(int &family);

}  // namespace zex::mig::from12

int check_port_level_from_12(cJSON *root);
int check_trunk_level_from_12(cJSON *root);
int check_snmp_filters_from_12(cJSON *root);

#endif
