// Format 210 has the tree of format 200: the same edits bring it to 230.
#include "migration/steps.h"
#include "zex_syslog.h"

extern "C" int update_from_210(cJSON *root, int report, ZEXobject_error_description *err) {
    ZEX_LOG_DBG("<%s> updating from 210", __func__);
    return update_from_200(root, report, err);
}
