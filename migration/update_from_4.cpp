// Upgrade from format 4: the single VRRP virtual address of an interface
// becomes a set of addresses.
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int check_vrrps_from_4(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces")) {
        Owned ip = detach(iface, "vrrp-virtual-ip");
        if (!ip) continue;
        // Only an address text can name the member of the set.
        if (!text(ip.get())) return -1;
        cJSON *ips = cJSON_AddObjectToObject(iface, "vrrp-virtual-ips");
        if (!ips || !cJSON_AddObjectToObject(ips, ip->valuestring)) return -1;
    }
    return 0;
}

}  // namespace

extern "C" int update_from_4(cJSON *root, int report, ZEXobject_error_description *err) {
    static constexpr SubStep substeps[] = {{check_vrrps_from_4, "check_vrrps_from_4"}};
    return run_substeps(substeps, root, Report{report, err}, "update_from_4", 5);
}

// What the step reads of a stored file of format 4 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"ip-interfaces.ifaces[vlan 1]", R"({"vrrp-virtual-ip":"10.0.0.1"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"ip-interfaces.ifaces[vlan 1].vrrp-virtual-ips[10.0.0.1]", R"({})"},
};

const zex::mig::StepForms kStepForms{4, kStepReads, kStepWrites};

}  // namespace
