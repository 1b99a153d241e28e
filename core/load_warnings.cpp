// The last load's warnings for a C caller: the framework's list, which the
// load, its upgrade and the passed-over members fill.
#include "zexconfig/core.h"
#include "zexobject_warnings.h"

extern "C" uint32_t ZEXconfig_load_warnings_count(void) { return ZEXobject_load_warnings_count(); }

extern "C" int ZEXconfig_load_warning_get(uint32_t index, const char **path, const char **value, const char **reason) {
    return ZEXobject_load_warning_get(index, path, value, reason);
}
