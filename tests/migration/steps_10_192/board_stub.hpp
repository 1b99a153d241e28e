#ifndef ZEX_TESTS_MIGRATION_STEPS_10_192_BOARD_STUB_HPP
#define ZEX_TESTS_MIGRATION_STEPS_10_192_BOARD_STUB_HPP

namespace zex_test {
// The board family the factory settings report, and the result of their start.
extern int board_family;
extern int board_init_result;
}  // namespace zex_test

#endif
