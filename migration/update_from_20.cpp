#include "migration/steps.h"

// Format 21 only renumbers the chain: the tree is already in its form.
extern "C" int update_from_20(cJSON *, int, ZEXobject_error_description *) { return 21; }
