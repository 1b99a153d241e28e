// What the RADIUS and DAS profile lists share: the elements' names, their
// resets and the framework's form of the three-argument searches; and the
// fitness of a profile or a service group that the nodes naming them test.
#ifndef ZEX_SUBSCRIBER_PROFILE_LISTS_HPP
#define ZEX_SUBSCRIBER_PROFILE_LISTS_HPP

#include <string>

#include "core/list_kinds.hpp"
#include "core/root_cast.hpp"
#include "zexconfig/root.h"
#include "zexconfig/subscriber.h"

namespace zex::sub {

using zex::og::capacity;
using zex::og::given;

// A 32-byte name written with the library's bounded print: -1 (logged as a
// programming error) for a name that does not fit, which the load refuses.
template <size_t N>
int put_name(char (&field)[N], const char *name, const char *fn, int line) {
    if (ZEXconfig_snprintf(field, N, field, "%s", name)) return 0;
    zex::null_line(fn, line, "end");
    return -1;
}

// An element reset: type test, clear, init again with the stored parent.
inline int reset_element(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
                         void (*init)(void *, void *), const char *fn, int line) {
    return zex::og::remove_one(o, root, err, type, nullptr, init, fn, line);
}
// A list reset: every element in use, in slot order, with mode 2.
template <typename L>
int reset_list(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn, int line) {
    return zex::og::remove_all<L>(o, root, err, type, one, 2, false, fn, line);
}

// The first free slot of an inline list, or -1.
template <typename L>
int alloc_slot(void *list, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

// The usage (1 to 6) of the RADIUS server that a profile member names, when
// that server exists and has its key set; else 0.
uint32_t radius_member_usage(ZEXconfig_root_t *root, const ZEXconfig_access_radius_profile_server_t &m);
// Whether a DAS profile names a DAS server that exists and has its key set.
bool das_profile_has_server(ZEXconfig_root_t *root, const ZEXconfig_access_das_profile_t &p);

// What a service object group named for listening ports is.
enum class ServiceGroup { usable, missing, empty };
ServiceGroup service_group(ZEXconfig_root_t *root, const char *name);

// A text field, or a value of size bytes, as a string cut at its terminator.
std::string field(const char *f, size_t n);
template <size_t N>
std::string field(const char (&f)[N]) {
    return field(f, N);
}

}  // namespace zex::sub

#define ZEX_SUB_SEARCH_CB(fn) \
    [](void *l, const char *n, void *r, ZEXobject_error_description *) { return fn(l, n, r); }

#endif
