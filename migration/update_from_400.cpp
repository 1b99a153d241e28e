// Format 404 has no QoS settings on loopback interfaces.
#include "migration/step_edit.hpp"
#include "migration/steps.h"

extern "C" int update_from_400(cJSON *root, int report, ZEXobject_error_description *err) {
    const zex::mig::Report rep{report, err};
    if (!root) {
        ZEX_STEP_NULL("root");
        ZEX_STEP_FAIL(rep, "<%s> update_from_400 error", __func__);
        return -1;
    }
    ZEX_LOG_DBG("<%s> updating from 400", __func__);
    cJSON *loopbacks = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "interfaces"), "loopbacks");
    for (cJSON *lo = loopbacks ? loopbacks->child : nullptr; lo; lo = lo->next)
        cJSON_DeleteItemFromObject(lo, "qos");
    return 404;
}
