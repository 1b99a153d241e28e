#include "core/iface_name_parse.hpp"

#include "core/last_parse.hpp"

namespace {
thread_local zex::core::LastParse<ZEXconfig_iface_desc_t, ZEXCONFIG_IFACE_NAME_SIZE> t_last;
}  // namespace

int zex::core::parse_iface_name(const char *name, ZEXconfig_iface_desc_t *d, bool quiet) {
    if (name && d)
        if (const ZEXconfig_iface_desc_t *kept = t_last.find(name)) {
            *d = *kept;
            return 0;
        }
    const int rc = quiet ? ZEXconfig_iface_parse_desc_try(name, d) : ZEXconfig_iface_parse_desc(name, d);
    if (rc == 0 && name && d) t_last.keep(name, *d);
    return rc;
}
