// Upgrade from format 10: the cellular node moves to the root, IP interfaces
// that are not tunnels get IPv6, quoted descriptions lose their quotes,
// access-list entries are sorted by rule number and the privilege modes of
// the PPTP and OpenVPN servers get their new names.
#include <algorithm>
#include <array>
#include <vector>

#include "migration/command_privileges.hpp"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int check_cellular_from_10(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    Owned cellular = detach(interfaces, "cellular");
    if (!cellular) return 0;
    if (Owned modems = detach(cellular.get(), "modems"); modems && !add(interfaces, "modems", std::move(modems)))
        return -1;
    return add(root, "cellular", std::move(cellular)) ? 0 : -1;
}

constexpr std::array<std::string_view, 4> tunnel_words = {"gre ", "ip4ip4 ", "l2tpv3 ", "vti "};

int enable_ipv6_from_10(cJSON *root) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, at(root, {"ip-interfaces", "ifaces"})) {
        const std::string_view name = iface->string ? iface->string : "";
        if (std::any_of(tunnel_words.begin(), tunnel_words.end(),
                        [&](std::string_view w) { return name.find(w) != std::string_view::npos; }))
            continue;
        add_true(iface, "ipv6-enable");
    }
    return 0;
}

// Format 10 kept the quotes that enclosed a description on the command line.
std::string unquote(std::string_view s) {
    const size_t start = std::min(s.find_first_not_of('"'), s.size());
    s.remove_prefix(start);
    return std::string(s.substr(0, s.find('"')));
}

void unquote_descriptions(cJSON *list) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        Owned d = detach(el, "description");
        if (!d) continue;
        if (cJSON_IsString(d.get())) d.reset(cJSON_CreateString(unquote(d->valuestring).c_str()));
        add(el, "description", std::move(d));
    }
}

int unquote_descriptions_from_10(cJSON *root) {
    unquote_descriptions(cJSON_GetObjectItem(root, "vrfs"));
    unquote_descriptions(at(root, {"routing", "route_map_rules"}));
    return 0;
}

constexpr long long acl_entries_max = 1533;

// The rule number behind the first word of an entry key; entries whose key
// has none sort after all numbered ones.
long long acl_rule_number(const cJSON *entry) {
    const auto w = words(key_of(entry) ? key_of(entry) : "");
    if (w.size() < 2) return (1LL << 40);
    const auto n = numbered(w[1].c_str(), "");
    return n ? *n : (1LL << 40);
}

int check_acl_rules_from_10(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *entries = cJSON_GetObjectItem(root, "access-list-entries");
    if (!entries) return 0;
    const long long count = cJSON_GetArraySize(entries);
    if (count >= acl_entries_max) {
        log_is_me(__func__, __LINE__, "count", count, acl_entries_max);
        return -1;
    }
    std::vector<std::pair<long long, cJSON *>> sorted;
    while (entries->child) {
        cJSON *e = cJSON_DetachItemViaPointer(entries, entries->child);
        sorted.emplace_back(acl_rule_number(e), e);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &entry : sorted) cJSON_AddItemToArray(entries, entry.second);
    return 0;
}

}  // namespace

namespace zex::mig {

// Renames the command privileges of the given modes to "<new mode> <command>",
// then gives every privilege the mode name of the current table. The whole
// command is kept, however many words it has.
int rename_privilege_modes(cJSON *root, const char *func, std::span<const std::pair<const char *, const char *>> modes) {
    if (!given(func, __LINE__, {{root, "root_json"}})) return -1;
    cJSON *cmd;
    cJSON_ArrayForEach(cmd, at(root, {"access", "commands"})) {
        const std::string_view key = cmd->string ? cmd->string : "";
        const size_t blank = key.find(' ');
        if (blank == std::string_view::npos) continue;
        const std::string_view mode = key.substr(0, blank);
        std::string_view command = key.substr(blank);
        command.remove_prefix(std::min(command.find_first_not_of(' '), command.size()));
        if (command.empty()) continue;
        for (const auto &[from, to] : modes)
            if (mode == from) rename_json_attr(cmd, (std::string(to) + " " + std::string(command)).c_str());
    }
    current_command_privileges(root, func);
    return 0;
}

}  // namespace zex::mig

namespace {

int check_command_privilege_from_10(cJSON *root) {
    static constexpr std::pair<const char *, const char *> modes[] = {
        {"config-pptp", "config-pptp-server"}, {"config-openvpn", "config-openvpn-server"}};
    return rename_privilege_modes(root, __func__, modes);
}

constexpr Edit edits[] = {
    {check_cellular_from_10, "check_cellular_from_10"},
    {enable_ipv6_from_10, "enable_ipv6_from_10"},
    {unquote_descriptions_from_10, "unquote_descriptions_from_10"},
    {check_acl_rules_from_10, "check_acl_rules_from_10"},
    {check_command_privilege_from_10, "check_command_privilege_from_10"},
};

}  // namespace

extern "C" int update_from_10(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_10", edits) == 0 ? 11 : -1;
}

// What the step reads of a stored file of format 10 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"ip-interfaces.ifaces[bridge 1]", R"({})"},
    {"routing.route_map_rules[rm1 10]", R"({"description":"\"to the ISP\""})"},
    {"vrfs[office]",
     R"({"description":"\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\""})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"ip-interfaces.ifaces[bridge 1]", R"({"ipv6-enable":true})"},
    {"routing.route_map_rules[rm1 10]", R"({"description":"to the ISP"})"},
    {"vrfs[office]",
     R"({"description":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})"},
};

const zex::mig::StepForms kStepForms{10, kStepReads, kStepWrites};

}  // namespace
