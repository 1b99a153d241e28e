// Upgrade from format 18: the root user goes, OpenVPN client tunnels get a
// list of remotes, advanced IPS rule texts use double quotes, and alarm codes
// 33 and 34 get their places in the alarm enable field.
#include <algorithm>

#include "migration/alarm_field.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"
#include "network.h"

using namespace zex::mig;

namespace {

int remove_root_user_from_18(cJSON *root) {
    drop(cJSON_GetObjectItem(root, "system"), "rootuser_enable");
    cJSON *users = at(root, {"access", "users"});
    if (cJSON *user = find_in_array_by_name(users, "root"); user)
        cJSON_Delete(cJSON_DetachItemViaPointer(users, user));
    return 0;
}

constexpr int default_openvpn_port = 1194;
constexpr size_t remote_key_size = 57;

// The remotes list keys a remote by address and port, an IPv6 address in
// brackets ("[2001:db8::1]:1194"). A remote named by a host name has no key:
// it is left out, and said so.
int update_tunnels_openvpns_from_18(cJSON *root) {
    cJSON *tunnel;
    cJSON_ArrayForEach(tunnel, at(root, {"tunnels", "openvpns"})) {
        if (!has(tunnel, "remote-address")) continue;
        Owned address = detach(tunnel, "remote-address");
        Owned port = detach(tunnel, "remote-port");
        const char *a = text(address.get());
        if (!a) return -1;
        const int number = port ? port->valueint : default_openvpn_port;
        const std::string key = strchr(a, ':') ? format("[%s]:%d", a, number) : format("%s:%d", a, number);
        if (!fits(key, remote_key_size)) return -1;
        network_ip_address_port_t parsed;
        if (network_ip_parse_address_port(key.c_str(), &parsed) != 0) {
            const std::string path = element_path("tunnels.openvpns", key_of(tunnel)) + ".remote-address";
            left_out_json_value("update_tunnels_openvpns_from_18", path.c_str(), address.get(),
                                "a remote is an IP address and a port");
            continue;
        }
        cJSON *remotes = cJSON_AddObjectToObject(tunnel, "remotes");
        if (!remotes || !cJSON_AddObjectToObject(remotes, key.c_str())) return -1;
    }
    return 0;
}

int update_ips_rule_advanced_from_18(cJSON *root) {
    cJSON *rule;
    cJSON_ArrayForEach(rule, at(root, {"security", "ips-rules"})) {
        cJSON *t = cJSON_GetObjectItem(rule, "rule-text-advanced");
        if (!t) continue;
        if (!cJSON_IsString(t)) return -1;
        std::replace(t->valuestring, t->valuestring + strlen(t->valuestring), '\'', '"');
    }
    return 0;
}

int update_alarm_flags_from_18(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    return update_alarm_flags(cJSON_GetObjectItem(root, "alarms"), 2, 33, 34) == 0 ? 0 : -1;
}

constexpr Edit edits[] = {
    {remove_root_user_from_18, "remove_root_user_from_18"},
    {update_tunnels_openvpns_from_18, "update_tunnels_openvpns_from_18"},
    {update_ips_rule_advanced_from_18, "update_ips_rule_advanced_from_18"},
    {update_alarm_flags_from_18, "update_alarm_flags_from_18"},
};

}  // namespace

extern "C" int update_from_18(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_18", edits) == 0 ? 19 : -1;
}

// What the step reads of a stored file of format 18 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"tunnels.openvpns[openvpn 1]", R"({"remote-address":"10.0.0.1","remote-port":1194})"},
    {"system", R"({"rootuser_enable":true})"},
    {"tunnels.openvpns[openvpn 2]", R"({"remote-address":"2001:db8::1"})"},
    {"access.users[root]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"tunnels.openvpns[openvpn 1].remotes[10.0.0.1:1194]", R"({})"},
    {"tunnels.openvpns[openvpn 2].remotes[[2001:db8::1]:1194]", R"({})"},
    {"tunnels.openvpns[openvpn 3]", R"({})"},
};

const zex::mig::StepForms kStepForms{18, kStepReads, kStepWrites};

}  // namespace
