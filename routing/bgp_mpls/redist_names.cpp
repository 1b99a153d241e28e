// Names of redistributed BGP processes: "bgp <as>" with the cluster unit
// in the framework's name-with-unit form.
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"

extern "C" {

int ZEXconfig_routing_redist_bgp_name_parse(const char *name, uint32_t *as, int32_t *unit, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {as, "as"}, {unit, "unit"}})) return -1;
    const char *rest = nullptr;
    if (ZEXobject_obj_name_with_unit_parse(name, unit, &rest, err) != 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_parse failed", __func__);
        return -1;
    }
    // Whatever follows the number is not read: "bgp 0x10" is AS 0, which the
    // callers refuse. A minus sign or a number past 32 bits names no AS at all.
    uint32_t v = 0;
    zex::core::KeyScan s(rest);
    s.lit("bgp ");
    if (!s.ok() || *s.rest() == '-' || s.num(v).count() != 1) {
        ZEX_LOG_ERR("<%s> redist_bgp not format 'bgp XX'", __func__);
        return -1;
    }
    *as = static_cast<uint32_t>(v);
    return 0;
}

int ZEXconfig_routing_redist_bgp_name_stringize(const void *entry, char *buffer, size_t size) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}, {buffer, "buffer"}})) return -1;
    const auto *e = static_cast<const ZEXconfig_routing_redist_bgp_t *>(entry);
    if (ZEXobject_obj_name_with_unit_fmt_stringize(static_cast<int32_t>(e->unit), buffer, size, "bgp %u", e->as) != 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_fmt_stringize failed", __func__);
        return -1;
    }
    return 0;
}

}  // extern "C"
