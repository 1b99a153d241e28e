// The security zone search that interfaces, tunnels and NAT rulesets use to
// find the zone they name.
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig/security_firewall.h"

extern "C" int ZEXconfig_security_zones_search(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!o) return ZEXlog_ptr_is_null(__func__, __LINE__, "o"), -1;
    if (!name) return ZEXlog_ptr_is_null(__func__, __LINE__, "name"), -1;
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    const auto *zones = static_cast<const ZEXconfig_security_zones_t *>(o);
    for (int i = 0; i < ZEXCONFIG_SECURITY_ZONES_CNT; ++i) {
        const ZEXconfig_security_zone_t &z = zones->element[i];
        if ((z.hdr.obj_flags & ZEXobject_flag_active) && strncmp(z.name, name, sizeof z.name) == 0) return i;
    }
    return -1;
}
