// The IP interface create for callers that have already printed the
// interface's name: a sub-interface or Q-in-Q create prints its own name for
// its messages, and the list is sorted by that same text.
#ifndef ZEX_IP_IFACE_CREATE_HPP
#define ZEX_IP_IFACE_CREATE_HPP

#include "core/iface_name_parse.hpp"
#include "zexconfig/ip.h"

namespace zex::ip {

// ZEXconfig_ip_ifaces_create_iface_by_desc with `name` the text that
// ZEXconfig_iface_stringize_desc(desc, 0) gives (the caller printed it
// without failure), so it is not printed again.
int create_iface_named(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc, const char *name);

// The create by descriptor for an element named `name`, which parses to
// desc: by that name itself where it is desc's print, else printed afresh.
inline int create_iface_for_name(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t &desc, const char *name) {
    return zex::core::is_print(name, desc) ? create_iface_named(ifaces, &desc, name)
                                           : ZEXconfig_ip_ifaces_create_iface_by_desc(ifaces, &desc);
}

}  // namespace zex::ip

#endif
