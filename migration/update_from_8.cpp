// Upgrade from format 8: zone-pair rules and BGP neighbors become flat lists
// keyed by composite names, a DHCP client flag is renamed, IKE and IPsec
// lifetimes move from proposals to the policies that use them, and syslog
// file names carry their storage.
#include <vector>

#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// The text behind the first blank of a key, or null when it has none.
const char *behind_blank(const char *key) {
    const char *blank = key ? strchr(key, ' ') : nullptr;
    return blank ? blank + 1 : nullptr;
}

// Moves every member of the child list of each element of source into
// target, keyed by make_key(element key, member key); a member can gain
// "enable" true.
template <typename MakeKey>
int flatten(cJSON *source, const char *child, cJSON *target, bool enable, MakeKey make_key) {
    cJSON *el;
    cJSON_ArrayForEach(el, source) {
        Owned list = detach(el, child);
        if (!list) continue;
        while (cJSON *member = list->child) {
            const std::optional<std::string> key = make_key(el->string, member->string);
            if (!key) return -1;
            cJSON_DetachItemViaPointer(list.get(), member);
            if (enable && !cJSON_AddTrueToObject(member, "enable")) {
                cJSON_Delete(member);
                return -1;
            }
            if (!add(target, *key, member)) return -1;
        }
    }
    return 0;
}

int check_zone_pairs_from_8(cJSON *root) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    cJSON *pairs = cJSON_GetObjectItem(security, "zone-pairs");
    if (!pairs) return 0;
    cJSON *rules = cJSON_AddObjectToObject(security, "zone-pair-rules");
    if (!rules) return -1;
    return flatten(pairs, "rules", rules, false, [](const char *pair, const char *rule) -> std::optional<std::string> {
        const char *number = behind_blank(rule);
        if (!number || !pair) return std::nullopt;
        return format("%s %s", pair, number);
    });
}

int check_bgp_neighbors_from_8(cJSON *root, const char *source_key, const char *target_key) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    cJSON *bgps = cJSON_GetObjectItem(routing, source_key);
    if (!bgps) return 0;
    cJSON *target = cJSON_AddObjectToObject(routing, target_key);
    if (!target) return -1;
    cJSON *bgp;
    cJSON_ArrayForEach(bgp, bgps) {
        if (!behind_blank(bgp->string)) return -1;
    }
    return flatten(bgps, "neighbors", target, true, [](const char *bgp, const char *neighbor) -> std::optional<std::string> {
        const char *address = behind_blank(neighbor);
        if (!address) return std::nullopt;
        return format("%s %s", address, behind_blank(bgp));
    });
}

int check_dhcp_static_routes_from_8(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        for (cJSON *obj : {iface, cJSON_GetObjectItem(iface, "dhcp6-client")})
            if (cJSON *flag = cJSON_GetObjectItem(obj, "ignore_static_route"))
                rename_json_attr(flag, "ignore_classful_static_route");
    }
    return 0;
}

// Moves a setting of the proposals to the policies that use them (the
// lifetimes, and the IKE authentication method, which the current format
// holds in the policy only): each policy gets the setting of the first of its
// proposals that has one, and a policy whose proposals have none gets none.
// The settings leave the proposals once every policy has been served, so that
// two policies sharing a proposal both get it. A proposal that no policy uses
// has no place left for its setting: it is left out with a warning.
int move_to_policies(cJSON *section, const char *section_path, const char *proposal_key, const char *policy_key) {
    cJSON *proposals = cJSON_GetObjectItem(section, "proposals");
    if (!proposals) return 0;
    std::vector<cJSON *> used;
    cJSON *policy;
    cJSON_ArrayForEach(policy, cJSON_GetObjectItem(section, "policies")) {
        cJSON *setting = nullptr;
        cJSON *ref;
        cJSON_ArrayForEach(ref, cJSON_GetObjectItem(policy, "proposals")) {
            cJSON *p;
            cJSON_ArrayForEach(p, proposals) {
                if (!p->string || !ref->string || strcmp(p->string, ref->string) != 0) continue;
                used.push_back(p);
                if (!setting) setting = cJSON_GetObjectItem(p, proposal_key);
            }
            if (setting) break;
        }
        if (setting && !cJSON_GetObjectItem(policy, policy_key) &&
            !add(policy, policy_key, cJSON_Duplicate(setting, true)))
            return -1;
    }
    for (cJSON *p : used) cJSON_DeleteItemFromObject(p, proposal_key);
    cJSON *p;
    cJSON_ArrayForEach(p, proposals) {
        Owned unused = detach(p, proposal_key);
        if (unused && p->string)
            left_out_json_value("update_from_8",
                                format("%s.proposals[\"%s\"].%s", section_path, p->string, proposal_key).c_str(),
                                unused.get(), "no policy uses the proposal");
    }
    return 0;
}

int check_path_syslog_file_from_8(cJSON *root) {
    cJSON *file;
    cJSON_ArrayForEach(file, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "syslog"), "files")) {
        const std::string key = format("tmpsys:syslog/%s", file->string ? file->string : "");
        if (!fits(key, 52)) return -1;
        rename_json_attr(file, key.c_str());
    }
    return 0;
}

int check_lifetimes_from_8(cJSON *root) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    cJSON *ike = cJSON_GetObjectItem(security, "ike");
    cJSON *ipsec = cJSON_GetObjectItem(security, "ipsec");
    return move_to_policies(ike, "security.ike", "lifetime", "ikelifetime") ||
                   move_to_policies(ike, "security.ike", "authentication-method", "authentication-method") ||
                   move_to_policies(ipsec, "security.ipsec", "lifetime_seconds", "lifetime_seconds")
               ? -1
               : 0;
}

int check_bgps_from_8(cJSON *root) {
    return check_bgp_neighbors_from_8(root, "bgps", "bgp-neighbors") ||
                   check_bgp_neighbors_from_8(root, "ipv6_bgps", "ipv6-bgp-neighbors")
               ? -1
               : 0;
}

constexpr SubStep substeps[] = {
    {check_zone_pairs_from_8, "check_zone_pairs_from_8"},
    {check_bgps_from_8, "check_bgp_neighbors_from_8"},
    {check_dhcp_static_routes_from_8, "check_dhcp_static_routes_from_8"},
    {check_lifetimes_from_8, "check_lifetimes_from_8"},
    {check_path_syslog_file_from_8, "check_path_syslog_file_from_8"},
};

}  // namespace

extern "C" int update_from_8(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_substeps(substeps, root, Report{report, err}, "update_from_8", 9);
}

// What the step reads of a stored file of format 8 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    // The DHCPv6 client has no classful static routes to ignore.
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].dhcp6-client", R"({"ignore_static_route":true})",
     zex::mig::FormEnd::left_out},
    {"security.zone-pairs[trusted untrusted].rules[rule 10]",
     R"({"action":"permit"})", zex::mig::FormEnd::kept, R"({"security":{"zones":{"trusted":{},"untrusted":{}}}})"},
    {"routing.bgps[bgp 65000].neighbors[neighbor 192.0.2.1]", R"({})"},
    {"routing.ipv6_bgps[bgp 65001].neighbors[neighbor 2001:db8::1]", R"({})"},
    {"ip-interfaces.ifaces[vlan 1]", R"({"ignore_static_route":true})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].dhcp6-client", R"({"ignore_classful_static_route":true})",
     zex::mig::FormEnd::left_out},
    {"security.zone-pairs[trusted untrusted]",
     R"({})", zex::mig::FormEnd::kept, R"({"security":{"zones":{"trusted":{},"untrusted":{}}}})"},
    {"routing.bgps[bgp 65000]", R"({})"},
    {"routing.ipv6_bgps[bgp 65001]", R"({})"},
    {"ip-interfaces.ifaces[vlan 1]", R"({"ignore_classful_static_route":true})"},
    {"security.ike.proposals[p1]", R"({})"},
};

const zex::mig::StepForms kStepForms{8, kStepReads, kStepWrites};

}  // namespace
