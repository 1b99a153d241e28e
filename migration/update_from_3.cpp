// Upgrade from format 3: redistribution flags become objects, route maps set
// BGP metrics, command privileges follow renamed commands and L2TP servers
// authenticate IPsec with a pre-shared key.
#include <string_view>

#include "migration/command_privileges.hpp"
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// Presence decides, not the value: a flag stored as false also becomes {"redist":true}. Walking a
// fixed list of names, not the children of proto, lets the loop delete and append members freely.
int check_routing_redistribute_from_3(cJSON *proto) {
    for (const char *key : {"redist_connected", "redist_static", "redist_rip"}) {
        if (!cJSON_GetObjectItem(proto, key)) continue;
        cJSON_DeleteItemFromObject(proto, key);
        // cJSON appends without looking for the name, so the old flag must be gone first or proto
        // would hold the key twice.
        cJSON *r = cJSON_AddObjectToObject(proto, key);
        if (!r || !cJSON_AddTrueToObject(r, "redist")) return -1;
    }
    return 0;
}

int check_routing_from_3(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing) return 0;
    if (cJSON *rip = cJSON_GetObjectItem(routing, "rip"); rip && check_routing_redistribute_from_3(rip) != 0)
        return -1;
    // Unlike "rip", which is a single object, these hold one object per instance. A missing list
    // gives cJSON_ArrayForEach nothing to walk.
    for (const char *list : {"bgps", "ospfs"}) {
        cJSON *el;
        cJSON_ArrayForEach(el, cJSON_GetObjectItem(routing, list)) {
            if (check_routing_redistribute_from_3(el) != 0) return -1;
        }
    }
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectItem(routing, "route_map_rules")) {
        cJSON *metric = cJSON_GetObjectItem(rule, "set-metric");
        if (!cJSON_IsNumber(metric)) continue;
        // The value is copied because the delete below frees metric. A "set-metric" that is not a
        // number was passed over above and keeps its name.
        const int value = metric->valueint;
        cJSON_DeleteItemFromObject(rule, "set-metric");
        if (!cJSON_AddNumberToObject(rule, "set-bgp-metric", value)) return -1;
    }
    return 0;
}

// One renamed command: the words the key contains, the new command and its
// negated form. With keep_rest the text behind the words follows the new
// command; with strip_service the new command is the old one without its
// leading "service".
struct CommandRule {
    // contains and unless are searched in the whole key, mode included. The views point at string
    // literals, so they stay valid for the whole run.
    std::string_view contains, command, no_command;
    bool keep_rest;
    bool strip_service;
    // A key that contains this text skips the rule; empty means no exception.
    std::string_view unless;
};

// The first match wins, so order matters: "ip address dhcp" is also contained in the two longer
// DHCP entries and must stand after them. The "service ntp" and "service nat" rows leave the
// commands empty because apply cuts the old command instead.
constexpr CommandRule first_table[] = {
    {"service sessions counters", "ip firewall sessions counters", "no ip firewall sessions counters", false, false, {}},
    {"service ntp", {}, {}, false, true, {}},
    {"service nat", {}, {}, false, true, {}},
    {"ip address dhcp enable", "ip address dhcp", "no ip address dhcp", false, false, {}},
    {"ip address dhcp server", "ip dhcp server address", "no ip dhcp server address", false, false, {}},
    {"ip address dhcp", "ip dhcp client", "no ip dhcp client", true, false, {}},
};
constexpr CommandRule second_table[] = {
    {"ipv6 address dhcp enable", "ipv6 address dhcp", "no ipv6 address dhcp", false, false, {}},
    {"ipv6 address dhcp server", "ipv6 dhcp server address", "no ipv6 dhcp server address", false, false, {}},
    {"ipv6 address dhcp", "ipv6 dhcp client", "no ipv6 dhcp client", true, false, {}},
    {"config-wan-target", "ip address", "no ip address", false, false, "ipv6 address dhcp"},
};

// The text behind a leading prefix, or the whole text.
std::string_view behind(std::string_view s, std::string_view prefix) {
    // substr stops at the end of s, so a text shorter than prefix just compares unequal.
    return s.substr(0, prefix.size()) == prefix ? s.substr(prefix.size()) : s;
}

// The new command by the first rule of the table that the key matches.
std::optional<std::string> apply(const CommandRule *begin, const CommandRule *end, std::string_view key,
                                 std::string_view command) {
    const bool no = command.substr(0, 2) == "no";
    for (const CommandRule *r = begin; r != end; ++r) {
        if (key.find(r->contains) == std::string_view::npos) continue;
        if (!r->unless.empty() && key.find(r->unless) != std::string_view::npos) continue;
        // "service ntp" becomes "ntp" and "no service ntp" becomes "no ntp".
        if (r->strip_service)
            return no ? "no " + std::string(behind(command, "no service ")) : std::string(behind(command, "service "));
        std::string out(no ? r->no_command : r->command);
        if (r->keep_rest) {
            // The rest brings its own leading blank: "ip address dhcp hostname" yields "ip dhcp
            // client" plus " hostname". For a negated command the search includes the "no ".
            const std::string words = no ? "no " + std::string(r->contains) : std::string(r->contains);
            const size_t at = command.find(words);
            if (at != std::string_view::npos) out += command.substr(at + words.size());
        }
        return out;
    }
    return std::nullopt;
}

template <size_t N>
const CommandRule *end_of(const CommandRule (&t)[N]) {
    return t + N;
}

int change_access_commands_from_3(cJSON *root) {
    cJSON *el;
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "access"), "commands")) {
        // "<mode> <command>": the mode is the first word, the command the
        // rest of the key.
        const std::string_view key = el->string ? el->string : "";
        const size_t blank = key.find_first_of(" \t");
        // Keys without a blank, with a leading blank or with nothing behind the mode end the step
        // with -1.
        const size_t start = blank == std::string_view::npos ? blank : key.find_first_not_of(" \t", blank);
        if (blank == 0 || start == std::string_view::npos) return -1;
        const std::string_view mode = key.substr(0, blank), command = key.substr(start);
        // Both tables are tried on the old key, and a match in the second replaces that of the
        // first.
        std::optional<std::string> cmd = apply(first_table, end_of(first_table), key, command);
        if (auto second = apply(second_table, end_of(second_table), key, command)) cmd = second;
        // mode, command and key are views into el->string, so the new name is put together in full
        // before the rename touches it. "config service ntp" ends as "config ntp".
        if (cmd) rename_json_attr(el, (std::string(mode) + " " + *cmd).c_str());
    }
    // Runs after the loop, so it meets the new names, and also runs when there are no commands.
    current_command_privileges(root, "update_from_3");
    return 0;
}

// Any stored method is overwritten; a server without the member is left without it.
int check_l2tp_from_3(cJSON *root) {
    cJSON *server;
    cJSON_ArrayForEach(server, cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(root, "security"),
                                                                       "remote-access"),
                                                   "l2tp-servers")) {
        if (!cJSON_GetObjectItem(server, "ipsec-authentication-method")) continue;
        cJSON_DeleteItemFromObject(server, "ipsec-authentication-method");
        if (!cJSON_AddStringToObject(server, "ipsec-authentication-method", "pre-shared-key")) return -1;
    }
    return 0;
}

// check_routing_from_3 tests root for null; the other two go straight to their lookups.
constexpr SubStep substeps[] = {
    {check_routing_from_3, "check_routing_from_3"},
    {change_access_commands_from_3, "check_access_from_3"},
    {check_l2tp_from_3, "check_l2tp_from_3"},
};

}  // namespace

extern "C" int update_from_3(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_substeps(substeps, root, Report{report, err}, "update_from_3", 4);
}

// What the step reads of a stored file of format 3 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.rip", R"({"redist_connected":true,"redist_static":false})"},
    {"routing.route_map_rules[rm 10]", R"({"set-metric":100})"},
    {"access.commands[config service ntp]", R"({"permission":3})"},
    {"security.remote-access.l2tp-servers[l2tp1]", R"({"ipsec-authentication-method":"certificate"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.rip.redist_connected", R"({"redist":true})"},
    {"routing.route_map_rules[rm 10]", R"({"set-bgp-metric":100})"},
    {"access.commands[config ntp]", R"({"permission":3})"},
    {"security.remote-access.l2tp-servers[l2tp1]", R"({"ipsec-authentication-method":"pre-shared-key"})"},
    {"routing.rip.redist_static", R"({"redist":true})"},
};

const zex::mig::StepForms kStepForms{3, kStepReads, kStepWrites};

}  // namespace
