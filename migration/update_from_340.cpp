// Format 342: the dynamic firewall process is called "firewalld" in syslog
// rule matches.
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

namespace {

int update_syslog_match_firewall_walk(cJSON *node) {
    for (cJSON *c = node->child; c; c = c->next) {
        cJSON *match = cJSON_GetObjectItem(c, "match");
        if (!match) {
            if (c->child && update_syslog_match_firewall_walk(c) != 0) return -1;
            continue;
        }
        cJSON *processes = cJSON_GetObjectItem(match, "processes");
        if (!processes) {
            ZEX_LOG_ERR("element 'match' can't exists alone w/o element 'proccess'");
            return -1;
        }
        zex::mig::Owned fw = zex::mig::detach(processes, "dynamic-firewall");
        if (!fw) continue;
        if (cJSON_IsObject(fw.get())) {
            cJSON *type = cJSON_CreateString("firewalld");
            if (!type) return -1;
            cJSON_DeleteItemFromObject(fw.get(), "process-type");
            cJSON_AddItemToObject(fw.get(), "process-type", type);
        }
        // A stored "firewalld" is the same process: one member is kept.
        if (set_json_member(processes, "firewalld", fw.release()) != 0) return -1;
    }
    return 0;
}

}  // namespace

extern "C" int update_from_340(cJSON *root, int, ZEXobject_error_description *) {
    ZEX_LOG_DBG("<%s> updating from 340", __func__);
    if (!zex::given("update_syslog_match_firewall", __LINE__, {{root, "root"}})) return -1;
    cJSON *syslog = cJSON_GetObjectItem(root, "syslog");
    if (!syslog) return 342;
    return update_syslog_match_firewall_walk(syslog) == 0 ? 342 : -1;
}

// What the step reads of a stored file of format 340 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"syslog.files[tmpsys:syslog/messages].match.processes[dynamic-firewall]", R"({"process-type":"dynamic-firewall"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"syslog.files[tmpsys:syslog/messages].match.processes[firewalld]", R"({"process-type":"firewalld"})"},
};

const zex::mig::StepForms kStepForms{340, kStepReads, kStepWrites};

}  // namespace
