// The command privileges of the upgrade steps: the key "<mode> <command>"
// names the command-line mode as the current mode table does.
#ifndef ZEX_MIGRATION_COMMAND_PRIVILEGES_HPP
#define ZEX_MIGRATION_COMMAND_PRIVILEGES_HPP

#include <cjson/cJSON.h>

#include <optional>
#include <string>
#include <string_view>

namespace zex::mig {

// The key with its mode in the current table's name, or nothing when that
// table has no such mode (or the key names no command).
std::optional<std::string> current_privilege_key(std::string_view key);

// Gives every command privilege of the tree its current key. A privilege of
// a mode the current table lacks has no place left: it is left out with a
// warning naming the step.
void current_command_privileges(cJSON *root, const char *step);

}  // namespace zex::mig

#endif
