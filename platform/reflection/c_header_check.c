/* Compiled as C on every build, so that the framework's header stays usable from C. */
#include "zexobject.h"

_Static_assert(sizeof(ZEXobject_LIST_it) == 64, "the list iterator is 64 bytes");
_Static_assert(sizeof(ZEXobject_units_set_iterator) == 31, "units-set iterator layout");
_Static_assert(offsetof(ZEXobject_units_set_iterator, unit) == 1, "current unit after the set");
_Static_assert(offsetof(ZEXobject_units_set_iterator, end) == 10, "end byte after the stop mark");
