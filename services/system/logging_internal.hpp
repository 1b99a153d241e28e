// Helpers shared by the logging nodes' source files.
#ifndef ZEX_SERVICES_SYSTEM_LOGGING_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_LOGGING_INTERNAL_HPP

#include <cstdint>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"

namespace zex::syslog {

// The targets' severity parse: the number stored, -1 for a text that is no
// severity.
int severity_parse(const char *fn, const char *str, uint32_t *data);

// A list reset: a list of its own type resets its elements in use in slot
// order (each(), which stops at the first element reset that fails).
template <typename Each>
int reset_list(void *o, void *root, ZEXobject_error_description *err, uint32_t type, const char *fn, Each each) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (static_cast<ZEXobject_header_t *>(o)->type != type) return -1;
    return each();
}

// The first slot of an inline list whose element is free, or -1.
template <typename List>
int first_free(const List &l) {
    for (int i = 0; i < static_cast<int>(std::size(l.element)); ++i)
        if (!ZEXobject_in_use(&l.element[i])) return i;
    return -1;
}

}  // namespace zex::syslog

#endif
