// Upgrade from format 9: tunnel interfaces lose VRRP, the first virtual
// address of a VRRP group becomes its primary address, telephony ports move to
// the interfaces node, and access lists that use rule numbers of 4095 and
// above are renumbered from 1.
#include <algorithm>
#include <vector>

#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int check_vrrp_ifaces_from_9(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        const std::string_view name = iface->string ? iface->string : "";
        if (name.starts_with("ip4ip4 ") || name.starts_with("gre ")) cJSON_DeleteItemFromObject(iface, "vrrp");
    }
    return 0;
}

// The first virtual address of the group becomes "primary-virtual-ip"; the
// other addresses stay in "virtual-ips", each keyed as a prefix: an address
// without a length is a host prefix (/32, or /128 for IPv6 VRRP).
int vrrp_ip_change(cJSON *vrrp, const char *host_length) {
    cJSON *ips = cJSON_GetObjectItem(vrrp, "virtual-ips");
    if (!ips || !ips->child) return 0;
    Owned first(cJSON_DetachItemViaPointer(ips, ips->child));
    const std::string_view key = first->string ? first->string : "";
    const size_t slash = key.find('/');
    const std::string address(key.substr(0, slash));
    if (address.empty()) return -1;
    long long len = 32;
    if (slash != std::string_view::npos) {
        const auto n = whole_number(key.substr(slash + 1));
        if (!n || *n < 0 || *n > 128) return -1;
        len = *n;
    }
    cJSON *primary = cJSON_AddObjectToObject(vrrp, "primary-virtual-ip");
    if (!primary || !cJSON_AddStringToObject(primary, "address", address.c_str()) ||
        !cJSON_AddNumberToObject(primary, "prefix_len", static_cast<double>(len)))
        return -1;
    cJSON *other;
    cJSON_ArrayForEach(other, ips) {
        if (other->string && !strchr(other->string, '/'))
            rename_json_attr(other, (std::string(other->string) + host_length).c_str());
    }
    return 0;
}

int check_vrrp_ip_from_9(cJSON *root) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        struct Group {
            const char *key, *host_length;
        };
        for (const Group &g : {Group{"vrrp", "/32"}, Group{"ipv6-vrrp", "/128"}})
            if (cJSON *vrrp = cJSON_GetObjectItem(iface, g.key); vrrp && vrrp_ip_change(vrrp, g.host_length) != 0)
                return -1;
    }
    return 0;
}

int check_voip_ports_from_9(cJSON *root) {
    cJSON *voip = cJSON_GetObjectItem(root, "voip");
    if (!cJSON_GetObjectItem(voip, "ports") && !cJSON_GetObjectItem(voip, "ports-fxo")) return 0;
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    if (!interfaces && !(interfaces = cJSON_AddObjectToObject(root, "interfaces"))) return -1;
    if (Owned fxs = detach(voip, "ports"); fxs && !add(interfaces, "fxses", std::move(fxs))) return -1;
    if (Owned fxo = detach(voip, "ports-fxo"); fxo && !add(interfaces, "fxos", std::move(fxo))) return -1;
    return 0;
}

constexpr long long renumber_from = 4095;

// An access-list entry: its list name and rule number read from its key.
struct AclEntry {
    cJSON *item;
    std::string name;
    long long number;
};

int rearrange_acl_rules_from_9(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *entries = cJSON_GetObjectItem(root, "access-list-entries");
    if (!entries) return 0;
    // Every entry is sorted, however many the file holds, and list names are
    // compared whole, so that lists sharing a long prefix stay apart.
    std::vector<AclEntry> sorted;
    cJSON *e;
    cJSON_ArrayForEach(e, entries) {
        const std::string_view key = e->string ? e->string : "";
        const size_t blank = key.rfind(' ');
        const auto number = blank == std::string_view::npos ? std::nullopt : whole_number(key.substr(blank + 1));
        if (!number || blank == 0) return -1;
        sorted.push_back({e, std::string(key.substr(0, blank)), *number});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const AclEntry &a, const AclEntry &b) {
        return a.name != b.name ? a.name < b.name : a.number < b.number;
    });
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        bool renumber = false;
        for (; j < sorted.size() && sorted[j].name == sorted[i].name; ++j) renumber |= sorted[j].number >= renumber_from;
        for (size_t k = i; renumber && k < j; ++k) {
            const std::string key = format("%s %zu", sorted[k].name.c_str(), k - i + 1);
            if (!fits(key, 40)) {
                ZEX_LOG_ERR("<%s> write error", "rearrange_acl_rules_from_9");
                return -1;
            }
            rename_json_attr(sorted[k].item, key.c_str());
        }
        i = j;
    }
    return 0;
}

constexpr SubStep substeps[] = {
    {check_vrrp_ifaces_from_9, "check_vrrp_ifaces_from_9"},
    {check_vrrp_ip_from_9, "check_vrrp_ip_from_9"},
    {check_voip_ports_from_9, "check_voip_ports_from_9"},
    {rearrange_acl_rules_from_9, "check_acl_from_9"},
};

}  // namespace

extern "C" int update_from_9(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_substeps(substeps, root, Report{report, err}, "update_from_9", 10);
}

// What the step reads of a stored file of format 9 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"ip-interfaces.ifaces[gre 1].vrrp", R"({"vrid":1})"},
    {"voip.ports[fxs 1]", R"({})"},
    {"access-list-entries[acl1 10]", R"({})"},
    {"ip-interfaces.ifaces[vlan 1].vrrp.virtual-ips[10.0.0.10/24]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"ip-interfaces.ifaces[gre 1]", R"({})"},
    {"voip", R"({})"},
    {"access-list-entries[acl1 1]", R"({})"},
    {"ip-interfaces.ifaces[vlan 1].vrrp.virtual-ips[10.0.0.11/32]", R"({})"},
    {"ip-interfaces.ifaces[vlan 1].ipv6-vrrp.virtual-ips", R"({})"},
};

const zex::mig::StepForms kStepForms{9, kStepReads, kStepWrites};

}  // namespace
