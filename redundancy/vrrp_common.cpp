// The helpers that the VRRP sources share: messages, argument conventions,
// the inherit and port-mode rules, interface and VRF lookups.
#include <string>

#include "lh.h"
#include "vrrp_internal.hpp"

namespace zex::vrrp {

bool iface_text(const ZEXconfig_iface_desc_t &d, char (&out)[kIfaceText], const char *fn) {
    out[0] = 0;
    if (ZEXconfig_iface_stringize_desc(&d, 0, out, sizeof out) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return false;
}

bool vrf_of(const void *root, const ZEXconfig_iface_desc_t &d, char (&out)[32], const char *fn, const char *tail) {
    memset(out, 0, sizeof out);
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, out, sizeof out) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc %s", fn, tail);
    return false;
}

zex::err::Written say(ZEXobject_error_description *err, zex::err::Put put, const Group &g, const ZEXconfig_iface_desc_t &d,
                      const char *fmt, ...) {
    char rest[ZEXOBJECT_ERROR_REASON_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(rest, sizeof rest, fmt, ap);
    va_end(ap);
    return put(err, "check '%svrrp %d' on %s%s: %s", six(g), g.vrid, iface_word(d), ZEXconfig_iface_stringize_desc_static(&d, 0),
               rest);
}

int check_args(const void *root, const void *o, const void *ptr, uint32_t size, const ZEXobject_error_description *err,
               const char *fn, int line) {
    if (!root) return ZEXlog_ptr_is_null(fn, line, "root"), -1;
    if (!o) return ZEXlog_ptr_is_null(fn, line, "o"), -1;
    if (!err) return ZEXlog_ptr_is_null(fn, line, "err"), -1;
    if (!ptr && size) return ZEXlog_ptr_is_null(fn, line, "ptr"), -1;
    if (ptr && !size) return ZEXlog_is_eq_u(fn, line, "size", 0, 0), -1;
    return 0;
}

int inherit_rule(const Group &g, ZEXobject_error_description *err) {
    if (g.inherit_vrid == kNone) return 0;
    say(err, zex::err::append, g, g.desc, "cannot be configured with 'inherit-vrrp-id %d'", g.inherit_vrid);
    return -1;
}

int port_mode_rule(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err, const char *fn) {
    if (ZEXconfig_ip_iface_check_L3_port_mode(root, &d, err) != -1) return 0;
    ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_check_L3_port_mode failed", fn);
    return -1;
}

Iface *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d) {
    ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, &d);
    return idx < 0 || idx >= ZEXCONFIG_IP_IFACES_CNT ? nullptr : ipi->ifaces.element[idx];
}

bool any_vrf(const char *selector) { return selector && !strcmp(selector, "__any"); }

const char *vrf_selector(const char *selector) { return !selector || lh_netns_is_default(selector) ? "" : selector; }

int coverage(Units asked, Units found, Units *failed) {
    Units miss = 0;
    if (!(found & 1)) {
        if (!(asked & ZEXOBJECT_UNITS_SET_CLUSTER)) miss = (found & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : 1;
        else miss = static_cast<Units>(asked & ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    }
    if (failed) *failed = miss;
    return miss ? 0 : 1;
}

}  // namespace zex::vrrp
