// Firewall sessions: the connection-tracking limits and timeouts, and the
// ALG tracking switches with the SIP ports. A tracking switch is not reset
// while the NAT gateway of its protocol is on; the SIP ports' service group
// holds at most 16 ports.
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "network.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/nat.h"
#include "zexconfig/objects.h"
#include "boundary.hpp"

namespace {

using S = ZEXconfig_security_firewall_sessions_t;
using T = ZEXconfig_security_firewall_sessions_tracking_t;
using Err = ZEXobject_error_description;
constexpr int32_t kSipPorts = 16;

constexpr zex::AttrDecl kTrackingAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ftp), "ftp").with_check(ZEXconfig_check_security_firewall_sessions_tracking_ftp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, h323), "h323").with_check(ZEXconfig_check_security_firewall_sessions_tracking_h323),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, pptp), "pptp").with_check(ZEXconfig_check_security_firewall_sessions_tracking_pptp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, netbios_ns), "netbios-ns"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, sip), "sip").with_check(ZEXconfig_check_security_firewall_sessions_tracking_sip),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, sip_port), "sip-port")
        .with_check(ZEXconfig_check_security_firewall_sessions_tracking_sip_port),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(T, sip_timeout), "sip-timeout"),
};
constexpr zex::NodeDecl kTrackingDecl = zex::leaf("security_firewall_sessions_tracking_ref_init", kTrackingAttrs);

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, max_expect), "max-expect").with_check(ZEXconfig_check_security_firewall_sessions_max_expect),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, max_tracking), "max-tracking")
        .with_check(ZEXconfig_check_security_firewall_sessions_max_tracking),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_generic), "timeout-generic"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_icmp), "timeout-icmp"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_icmpv6), "timeout-icmpv6"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_tcp_estabilished), "timeout-tcp-estabilished"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_tcp_connect), "timeout-tcp-connect"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_tcp_disconnect), "timeout-tcp-disconnect"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_tcp_latecome), "timeout-tcp-latecome"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_udp_wait), "timeout-udp-wait"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, timeout_udp_assured), "timeout-udp-assured"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, tracking), "tracking", ZEXconfig_security_firewall_sessions_tracking_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("security_firewall_sessions_ref_init", kAttrs, kChildren);

const S &stored(void *root) { return as_root(root)->security.firewall_sessions; }

// The guards of the limits; 1: judge the value.
int limit_guard(const char *fn, int line, void *root, void *o, const void *v, uint32_t size, Err *err, const char *name) {
    const int g = zex::fw::value_guard(fn, line, root, o, v, size, err);
    if (g <= 0) return g;
    if (size == sizeof(uint32_t)) return 1;
    zex::err::write(err, "check 'ip firewall sessions %s': value has wrong size", name);
    return -1;
}

// A tracking switch is reset only while the NAT gateway of its protocol is off.
int alg_switch(void *root, void *o, const void *v, uint32_t size, Err *err, uint8_t ZEXconfig_nat_alg_t::*nat,
               const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (v || size) return 0;
    if (as_root(root)->nat.alg.*nat != 1) return 0;
    zex::err::write(err, "check firewall sessions tracking: please disable %s ALG first", name);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_firewall_sessions, kDecl)
ZEX_REFLECTION_INIT(security_firewall_sessions_tracking, kTrackingDecl)

void ZEXconfig_init_security_firewall_sessions_tracking(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_sessions_tracking,
                          ZEXconfig_security_firewall_sessions_tracking_reflection_init, __func__, __LINE__))
        return;
    auto *t = static_cast<T *>(o);
    t->ftp = t->h323 = t->pptp = t->netbios_ns = t->sip = 0;
    memset(t->sip_port, 0, sizeof t->sip_port);
    t->sip_timeout = 180;
}

void ZEXconfig_init_security_firewall_sessions(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_sessions,
                          ZEXconfig_security_firewall_sessions_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    s->max_expect = 256;
    s->max_tracking = 512000;
    s->timeout_generic = 60;
    s->timeout_icmp = 30;
    s->timeout_icmpv6 = 30;
    s->timeout_tcp_estabilished = 120;
    s->timeout_tcp_connect = 60;
    s->timeout_tcp_disconnect = 30;
    s->timeout_tcp_latecome = 120;
    s->timeout_udp_wait = 30;
    s->timeout_udp_assured = 180;
    ZEXconfig_init_security_firewall_sessions_tracking(&s->tracking, s);
}

int ZEXconfig_security_firewall_sessions_default(void *o, void *root, Err *err, uint32_t) {
    return zex::fw::reset_node(o, root, err, ZEXconfig_type__security_firewall_sessions, ZEXconfig_init_security_firewall_sessions,
                               __func__, __LINE__);
}
int ZEXconfig_security_firewall_sessions_tracking_default(void *o, void *root, Err *err, uint32_t) {
    return zex::fw::reset_node(o, root, err, ZEXconfig_type__security_firewall_sessions_tracking,
                               ZEXconfig_init_security_firewall_sessions_tracking, __func__, __LINE__);
}

int ZEXconfig_check_security_firewall_sessions_max_tracking(void *root, void *o, const void *v, uint32_t size, Err *err) {
    const int g = limit_guard(__func__, __LINE__, root, o, v, size, err, "max-tracking");
    if (g <= 0) return g;
    const uint32_t expect = stored(root).max_expect;
    if (zex::fw::u32_at(v) >= expect) return 0;
    zex::err::write(err, "Value must be more then 'ip firewall sessions max-expect': %d", static_cast<int>(expect));
    return -1;
}

int ZEXconfig_check_security_firewall_sessions_max_expect(void *root, void *o, const void *v, uint32_t size, Err *err) {
    const int g = limit_guard(__func__, __LINE__, root, o, v, size, err, "max-expect");
    if (g <= 0) return g;
    const uint32_t tracking = stored(root).max_tracking;
    if (zex::fw::u32_at(v) <= tracking) return 0;
    zex::err::write(err, "Value must be less then 'ip firewall sessions max-tracking': %d", static_cast<int>(tracking));
    return -1;
}

int ZEXconfig_check_security_firewall_sessions_tracking_ftp(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return alg_switch(root, o, v, size, err, &ZEXconfig_nat_alg_t::ftp, "FTP", __func__);
}
int ZEXconfig_check_security_firewall_sessions_tracking_h323(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return alg_switch(root, o, v, size, err, &ZEXconfig_nat_alg_t::h323, "H.323", __func__);
}
int ZEXconfig_check_security_firewall_sessions_tracking_pptp(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return alg_switch(root, o, v, size, err, &ZEXconfig_nat_alg_t::pptp, "PPTP", __func__);
}
int ZEXconfig_check_security_firewall_sessions_tracking_sip(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return alg_switch(root, o, v, size, err, &ZEXconfig_nat_alg_t::sip, "SIP", __func__);
}

int ZEXconfig_check_security_firewall_sessions_tracking_sip_port(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int g = zex::fw::value_guard("ZEXconfig_check_security_firewall_sessions_tracking_sip_port", __LINE__, root, o, v, size, err);
        if (g <= 0) return g;
        const std::string name(static_cast<const char *>(v), strnlen(static_cast<const char *>(v), size));
        auto &services = as_root(root)->object_group.services;
        const int idx = ZEXconfig_object_group_services_search(&services, name.c_str(), root);
        if (idx < 0) return zex::err::write(err, "object group '%s' does not exist", name.c_str()), -1;
        int32_t total = 0;
        for (const auto &entry : services.element[idx].portranges.element) {
            if (!ZEXobject_in_use(&entry)) continue;
            network_ip_port_range_t r;
            memcpy(&r, &entry.value, sizeof r);
            const int32_t n = network_ip_port_range_ports_count(&r);
            if (n < 0) return zex::err::write(err, "invelid port range in object group '%s'", name.c_str()), -1;
            total += n;
            if (total > kSipPorts)
                return zex::err::write(err, "object group '%s' contains more than %d ports in ranges", name.c_str(), kSipPorts), -1;
        }
        return 0;
    });
}

int ZEXconfig_check_security_firewall_sessions_tracking(ZEXconfigs *cfgs, T *t, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {t, "cfg"}, {err, "err"}})) return -1;
    if (!t->sip_port[0]) return 0;
    return ZEXconfig_check_security_firewall_sessions_tracking_sip_port(&cfgs->candidate, t, t->sip_port, sizeof t->sip_port, err);
}

int ZEXconfig_check_security_firewall_sessions(ZEXconfigs *cfgs, S *s, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_security_firewall_sessions_tracking(cfgs, &s->tracking, err) != 0 ? -1 : 0;
}

}  // extern "C"
