// Upgrade from format 11: firewall settings move to the security node, the
// voice-port privilege mode is renamed, GRE sub-interfaces keep to their
// tunnel's MTU, a misspelled switchport key is fixed, the DHCP relay action
// becomes a text, bridges that carry tunnel sub-interfaces or a location
// lose their MTU, RADIUS servers get a dead interval and "wisla" becomes
// "sla".
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// Takes the two firewall members out of system.inet-options and hangs them under security, which
// is created when the file has none. The inet-options object itself stays, even if it ends up
// empty, and a file without it is left untouched. This edit runs first in the table, so its check
// of root also covers the later edits that make none.
int check_firewall_from_11(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *inet = at(root, {"system", "inet-options"});
    if (!inet) return 0;
    cJSON *security = cJSON_GetObjectItem(root, "security");
    if (!security && !(security = cJSON_AddObjectToObject(root, "security"))) return -1;
    for (const char *key : {"firewall-sessions", "firewall-screen"})
        if (Owned item = detach(inet, key); item && !add(security, key, std::move(item))) return -1;
    return 0;
}

int check_command_privilege_from_11(cJSON *root) {
    static constexpr std::pair<const char *, const char *> modes[] = {{"config-voice-port", "config-voice-port-fxs"}};
    // Passing __func__ makes a guard line from the shared helper name this edit.
    return rename_privilege_modes(root, __func__, modes);
}

constexpr int default_mtu = 1500;

// Caps each GRE sub-interface at its tunnel's MTU, taking 1500 for a tunnel that stores none. With
// a tunnel at 1400, a sub-interface at 1500 or without an MTU gets 1400, while one at 1300 keeps
// its value.
int check_gre_subs_mtu_from_11(cJSON *root) {
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    cJSON *gres = cJSON_GetObjectItem(tunnels, "gres");
    cJSON *subs = cJSON_GetObjectItem(tunnels, "subs");
    if (!gres || !subs) return 0;
    cJSON *gre;
    cJSON_ArrayForEach(gre, gres) {
        const cJSON *mtu_item = cJSON_GetObjectItem(gre, "mtu");
        const int mtu = mtu_item ? mtu_item->valueint : default_mtu;
        // The closing dot keeps tunnels apart: "gre 1." matches "gre 1.1" but not "gre 10.1".
        const std::string prefix = std::string(gre->string ? gre->string : "") + ".";
        cJSON *sub;
        cJSON_ArrayForEach(sub, subs) {
            if (!sub->string || !std::string_view(sub->string).starts_with(prefix)) continue;
            const cJSON *own = cJSON_GetObjectItem(sub, "mtu");
            // A sub-interface without its own MTU needs one written only when the tunnel is below
            // the default.
            if (own ? own->valueint <= mtu : mtu >= default_mtu) continue;
            // The old member has to go first, because cJSON appends without replacing and a lookup
            // would still find the earlier one.
            drop(sub, "mtu");
            if (!add_number(sub, "mtu", mtu)) return -1;
        }
    }
    return 0;
}

// Only the presence of the misspelled key counts: even a stored false becomes true under the
// corrected key.
int check_forbidden_default_vlan_from_11(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    for (const char *list : {"ports", "trunks"}) {
        cJSON *port;
        cJSON_ArrayForEach(port, at(root, {"interfaces", list})) {
            cJSON *sw = cJSON_GetObjectItem(port, "switchport");
            if (!has(sw, "forbidden-defaul-vlan")) continue;
            drop(sw, "forbidden-defaul-vlan");
            if (!add_true(sw, "forbidden-default-vlan")) return -1;
        }
    }
    return 0;
}

// Turns the number 1 into "replace" and 3 into "drop"; an interface without the member is skipped,
// and any other value fails the step.
int check_relay_action_from_11(cJSON *root) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, at(root, {"ip-interfaces", "ifaces"})) {
        Owned action = detach(iface, "relay-action");
        if (!action) continue;
        if (!cJSON_IsNumber(action.get())) return -1;
        const char *text = action->valueint == 1 ? "replace" : action->valueint == 3 ? "drop" : nullptr;
        // Comparing valuedouble with valueint refuses fractions: 1.5 truncates to 1 and would
        // otherwise pass as "replace".
        if (!text || action->valuedouble != action->valueint || !add_text(iface, "relay-action", text)) return -1;
    }
    return 0;
}

bool bridge_group_used(cJSON *subs, long long bridge) {
    cJSON *sub;
    cJSON_ArrayForEach(sub, subs) {
        const cJSON *group = cJSON_GetObjectItem(sub, "bridge-group");
        if (cJSON_IsNumber(group) && group->valuedouble == static_cast<double>(bridge)) return true;
    }
    return false;
}

// Once tunnels.subs exists, a bridge loses its MTU if a sub-interface names its number as
// bridge-group, or if the IP interface of the same name has a location. For "bridge 1" the number
// compared is 1; keys that don't read so are skipped.
int check_bridges_mtu_from_11(cJSON *root) {
    cJSON *subs = at(root, {"tunnels", "subs"});
    if (!subs) return 0;
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    cJSON *bridge;
    cJSON_ArrayForEach(bridge, cJSON_GetObjectItem(root, "bridges")) {
        if (!has(bridge, "mtu")) continue;
        const auto n = numbered(bridge->string, "bridge ");
        if (!n) continue;
        if (bridge_group_used(subs, *n) || has(find_in_array_by_name(ifaces, bridge->string), "location"))
            drop(bridge, "mtu");
    }
    return 0;
}

// A dead interval already stored is kept, whatever its value; only servers without one get 120.
int check_radius_from_11(cJSON *root) {
    cJSON *server;
    cJSON_ArrayForEach(server, at(root, {"access", "radius-servers"})) {
        if (!has(server, "dead-interval") && !add_number(server, "dead-interval", 120)) return -1;
    }
    return 0;
}

int check_wisla_from_11(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    Owned sla = detach(root, "wisla");
    if (!sla) return 0;
    // The mere presence of logging, whatever it holds, switches on the new flag; logging itself
    // stays.
    if (has(sla.get(), "logging") && !add_true(sla.get(), "logging-enable")) return -1;
    return add(root, "sla", std::move(sla)) ? 0 : -1;
}

constexpr Edit edits[] = {
    {check_firewall_from_11, "check_firewall_from_11"},
    {check_command_privilege_from_11, "check_command_privilege_from_11"},
    {check_gre_subs_mtu_from_11, "check_gre_subs_mtu_from_11"},
    {check_forbidden_default_vlan_from_11, "check_forbidden_default_vlan_from_11"},
    {check_relay_action_from_11, "check_relay_action_from_11"},
    {check_bridges_mtu_from_11, "check_bridges_mtu_from_11"},
    {check_radius_from_11, "check_radius_from_11"},
    {check_wisla_from_11, "check_wisla_from_11"},
};

}  // namespace

// Answers the new format number, 12, or -1 at the first failing edit. Edits already made to the
// tree are not undone.
extern "C" int update_from_11(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_11", edits) == 0 ? 12 : -1;
}

// What the step reads of a stored file of format 11 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"interfaces.ports[gigabitethernet 1/0/1].switchport", R"({"forbidden-defaul-vlan":false})"},
    {"ip-interfaces.ifaces[bridge 1]", R"({"relay-action":3})"},
    {"access.radius-servers[10.0.0.5]", R"({})"},
};

// In the last entry gre 1 has no MTU, so the limit is 1500 and the sub-interface's 1400 stays.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"interfaces.ports[gigabitethernet 1/0/1].switchport", R"({"forbidden-default-vlan":true})"},
    {"ip-interfaces.ifaces[bridge 1]", R"({"relay-action":"drop"})"},
    {"access.radius-servers[10.0.0.5]", R"({"dead-interval":120})"},
    {"tunnels.subs[gre 1.1]", R"({"mtu":1400})", zex::mig::FormEnd::kept, R"({"tunnels":{"gres":{"gre 1":{}}}})"},
};

const zex::mig::StepForms kStepForms{11, kStepReads, kStepWrites};

}  // namespace
