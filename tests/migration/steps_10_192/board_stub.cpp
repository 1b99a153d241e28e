// Board facts for the tests of the steps that depend on the board family.
// The board library has no factory settings yet; these stand in for them and
// let a test choose the family. Remove once platform/board provides them.
#include "board_stub.hpp"

namespace zex_test {
int board_family = 0;
int board_init_result = 0;
}  // namespace zex_test

extern "C" int factory_settings_init(void) { return zex_test::board_init_result; }
extern "C" int factory_settings_get_board_type_family(void) { return zex_test::board_family; }
