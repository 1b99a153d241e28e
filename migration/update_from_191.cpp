// Upgrade from format 191: no edits.
#include "migration/steps.h"

extern "C" int update_from_191(cJSON *, int, ZEXobject_error_description *) { return 192; }
