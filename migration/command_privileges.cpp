#include "migration/command_privileges.hpp"

#include "migration/step_edit.hpp"
#include "zexconfig_aaa.h"

namespace zex::mig {

namespace {

// Mode names that older formats wrote for a mode of the current table. Every
// other "config-<mode>" names the current mode <mode>. A BGP privilege of
// the old configuration mode names the command by its first word, as the
// address-family mode it moved to does.
struct OldMode {
    std::string_view old, current;
    bool first_word;
};
constexpr OldMode old_modes[] = {
    {"config-if", "interface", false},
    {"config-bgp", "bgp", true},
    {"config-bgp-af", "bgp", false},
};

bool is_current(std::string_view mode) { return ZEXconfig_access_command_mode_parse(std::string(mode).c_str()) >= 0; }

}  // namespace

std::optional<std::string> current_privilege_key(std::string_view key) {
    const size_t blank = key.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
    const std::string_view mode = key.substr(0, blank);
    std::string_view command = key.substr(blank);
    command.remove_prefix(std::min(command.find_first_not_of(' '), command.size()));
    if (command.empty()) return std::nullopt;
    if (is_current(mode)) return std::string(key);
    for (const OldMode &m : old_modes) {
        if (m.old != mode) continue;
        if (m.first_word) command = command.substr(0, command.find(' '));
        return std::string(m.current) + " " + std::string(command);
    }
    constexpr std::string_view config = "config-";
    if (mode.substr(0, config.size()) == config && is_current(mode.substr(config.size())))
        return std::string(mode.substr(config.size())) + " " + std::string(command);
    return std::nullopt;
}

void current_command_privileges(cJSON *root, const char *step) {
    cJSON *commands = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "access"), "commands");
    ZEX_FOR_EACH_SAFE(el, next, commands) {
        const std::string key = el->string ? el->string : "";
        const std::optional<std::string> current = current_privilege_key(key);
        if (!current) {
            left_out_json_value(step, element_path("access.commands", key.c_str()).c_str(), el,
                                "the current command-line modes have no such mode");
            cJSON_Delete(cJSON_DetachItemViaPointer(commands, el));
        } else if (*current != key) {
            rename_json_attr(el, current->c_str());
        }
    }
}

}  // namespace zex::mig
