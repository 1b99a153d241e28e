#include "migration/steps.h"

// Format 190 only renumbers the chain: the tree is already in its form.
extern "C" int update_from_24(cJSON *, int, ZEXobject_error_description *) { return 190; }
