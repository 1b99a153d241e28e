// IP SLA responder settings of an interface.
#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/interfaces_ports.h"
#include "boundary.hpp"

using namespace zex::ip;

namespace {

using S = ZEXconfig_ip_iface_sla_responder_t;
using R = ZEXconfig_ip_iface_t;

// Shared by the port attributes. A null value of size 0 is a cleared attribute and passes before
// err is even looked at; a null value with a size is logged and refused.
int port_check(const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!ptr) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (!zex::given(fn, __LINE__, {{err, "err"}})) return -1;
    // The comma operator runs the append first and then yields -1, so the message is written and
    // the refusal returned in one statement.
    if (size != 4) return zex::err::append(err, "check IP SLA responder: port have wrong size"), -1;
    uint32_t v;
    // memcpy reads the value whatever the alignment of ptr. 1 and 65535 pass, 0 and 65536 are
    // refused.
    memcpy(&v, ptr, 4);
    if (v < 1 || v > 65535) return zex::err::append(err, "check IP SLA responder: port is invalid"), -1;
    return 0;
}

// A port, port-channel or the parent port of a sub-interface must be routed.
int routed_parent(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err, const char *what,
                  const char *family) {
    // t is the interface whose mode counts: d itself, or the parent port when d is a port
    // sub-interface. The refusal texts below name t, so for a sub-interface the user reads the
    // name of the parent.
    ZEXconfig_iface_desc_t t = d;
    if (ZEXconfig_iface_desc_is_port_sub(&d)) {
        t = ZEXconfig_iface_desc_none;
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&d, &t)) {
            ZEX_LOG_ERR("<%s> get parent desc failed", what);
            return -1;
        }
    }
    // Kinds other than port and port-channel have no port mode to test here and are accepted.
    if (!ZEXconfig_iface_desc_is_port(&t) && !ZEXconfig_iface_desc_is_trunk(&t)) return 0;
    uint32_t mode = 0;
    if (port_mode(root, t, &mode) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", what);
        return -1;
    }
    if (routed(mode)) return 0;
    if (family) zex::err::append(err, "Can not enable voral %s SLA responder on interface %s", family, ZEXconfig_iface_stringize_desc_static(&t, 0));
    else zex::err::append(err, "Can not enable cisco IP SLA responder on interface %s", ZEXconfig_iface_stringize_desc_static(&t, 0));
    add_port_mode_hint(err);
    return -1;
}

bool e1_slot_missing(void *root, const ZEXconfig_iface_desc_t &d) {
    return ZEXconfig_iface_desc_is_e1_link(&d) &&
           !ZEXconfig_interfaces_port_e1_is_configured_slot(&as_root(root)->interfaces.ports, &d);
}

// Common check of the two voral flags; family picks the DHCP client, the address version and the
// wording. The refusals come in a fixed order: E1 slot, missing address, port mode.
int voral_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *family) {
    static constexpr const char *kFn = "check_voral_responder_enable";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!ptr) return size == 0 ? 0 : zex::null_line(kFn, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(kFn, __LINE__, "size", 0, 0), -1;
    // Switching the responder off needs no condition, so a 0 value passes before the interface is
    // looked up.
    if (!*static_cast<const uint8_t *>(ptr)) return 0;
    const R *e = iface_of_child(o);
    if (!zex::given(kFn, __LINE__, {{e, "ip_iface"}})) return -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (ZEXconfig_iface_stringize_desc(&e->desc, 1, name, sizeof name) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        return -1;
    }
    if (e1_slot_missing(root, e->desc))
        return zex::err::append(err, "Can not enable voral %s SLA on interface '%s': configure slot first", family, name), -1;
    const bool v4 = family[2] == 0;  // "IP" or "IPv6"
    // A responder needs an address of its family. With the DHCP client of that family on, none has
    // to be configured; otherwise the active units must give at least one static address, so a
    // count of 0 is refused with a message and a negative count is logged as an error.
    if (!(v4 ? e->dhcp_client.enable : e->dhcp6_client.enable)) {
        const int n = ZEXconfig_static_addrs_count(ZEXconfig_get_active_units_set(root), e, v4 ? kVerV4 : kVerV6);
        if (n < 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_static_addrs_count failed", kFn);
            return -1;
        }
        if (n == 0)
            return zex::err::append(err, "Cannot enable Voral %s-SLA responder on interface '%s': no configured %s address(es)", family, name,
                          family), -1;
    }
    return routed_parent(root, e->desc, err, kFn, family);
}

// The kinds whose up state their interface record tells.
bool has_up_state(const ZEXconfig_iface_desc_t &d) {
    // auto deduces a single pointer type here, so a predicate added to the list must have the same
    // signature as the others. Loopback is not listed.
    for (auto test : {ZEXconfig_iface_desc_is_bridge, ZEXconfig_iface_desc_is_port, ZEXconfig_iface_desc_is_port_channel,
                      ZEXconfig_iface_desc_is_interfaces_sub, ZEXconfig_iface_desc_is_qinq, ZEXconfig_iface_desc_is_vti,
                      ZEXconfig_iface_desc_is_l2tp, ZEXconfig_iface_desc_is_gre, ZEXconfig_iface_desc_is_ip4ip4,
                      ZEXconfig_iface_desc_is_pptp, ZEXconfig_iface_desc_is_e1_link, ZEXconfig_iface_desc_is_multilink})
        if (test(&d)) return true;
    return false;
}

bool is_up(void *root, const ZEXconfig_iface_desc_t &d) {
    // An interface without a record counts as down.
    const void *rec = ZEXconfig_get_iface_by_desc(root, &d);
    return rec && !ZEXconfig_iface_is_off(rec);
}

// The IPv6 port reuses the check of voral-port, which works because port_check looks at the value
// alone and not at the node.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, cisco_enable), "cisco-enable").with_check(ZEXconfig_check_ip_iface_sla_responder_cisco_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, voral_enable), "voral-enable").with_check(ZEXconfig_check_ip_iface_sla_responder_voral_enable),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, cisco_port), "cisco-port").dflt(0).with_check(ZEXconfig_check_ip_iface_sla_responder_cisco_port),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, voral_port), "voral-port").dflt(0).with_check(ZEXconfig_check_ip_iface_sla_responder_voral_port),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, voral_ipv6_enable), "voral-ipv6-enable")
        .with_check(ZEXconfig_check_ip_iface_sla_responder_voral_ipv6_enable),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, voral_ipv6_port), "voral-ipv6-port").dflt(0)
        .with_check(ZEXconfig_check_ip_iface_sla_responder_voral_port),
};
constexpr zex::NodeDecl kDecl = zex::leaf("ip_iface_sla_responder_ref_init", kAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ip_iface_sla_responder, kDecl)
void ZEXconfig_init_ip_iface_sla_responder(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_sla_responder, ZEXconfig_ip_iface_sla_responder_reflection_init,
                          __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    s->cisco_enable = s->voral_enable = s->voral_ipv6_enable = 0;
    // 0 is also the declared default of the ports. It lies outside the range port_check accepts,
    // so it cannot be mistaken for a configured port.
    s->cisco_port = s->voral_port = s->voral_ipv6_port = 0;
}
int ZEXconfig_ip_iface_sla_responder_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != ZEXconfig_type__ip_iface_sla_responder) return -1;
    // The parent is read before the clear, since the init that follows needs it and nothing here
    // relies on the clear keeping it.
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_ip_iface_sla_responder(o, parent);
    return 0;
}

int ZEXconfig_check_ip_iface_sla_responder_voral_port(void *, void *, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return port_check(ptr, size, err, __func__);
}
int ZEXconfig_check_ip_iface_sla_responder_cisco_port(void *, void *, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return port_check(ptr, size, err, __func__);
}
int ZEXconfig_check_ip_iface_sla_responder_voral_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return voral_enable(root, o, ptr, size, err, "IP");
}
int ZEXconfig_check_ip_iface_sla_responder_voral_ipv6_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const R *e = iface_of_child(o);
        // Null arguments and a 0 value go to voral_enable too, which reports or accepts them in
        // one place. Only switching on while IPv6 is disabled is refused here.
        if (!e || !err || !ptr || !*static_cast<const uint8_t *>(ptr) || e->ipv6_enable) return voral_enable(root, o, ptr, size, err, "IPv6");
        zex::err::append(err, "Can not enable voral IPv6 SLA on interface '%s': IPv6 is disabled", iface_name(e->desc, 1).c_str());
        return -1;
    });
}

// Returns 1 when the counts lie within min to max, 0 when some unit fails and -1 on bad arguments.
// The failing units go to *out, which may be null and is set to 0 on success.
int ZEXconfig_get_count_cisco_ip_sla_responders_in_range(void *root, const Units *units, int32_t min, int32_t max, Units *out) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {units, "units"}})) return -1;
    if (max < min) return ZEXlog_is_eq(__func__, __LINE__, "max < min", max, min), -1;
    int64_t counter[ZEXOBJECT_MAX_UNITS + 1] = {};
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, units); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const R *e = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
        if (!e->sla_responder.cisco_enable) continue;
        if (!has_up_state(e->desc)) ZEX_LOG_ERR("<%s> unsupported ip interface %d", __func__, e->desc.kind);
        // An interface known to be down does not count. A kind whose up state cannot be told is
        // logged above and still counted.
        if (!has_up_state(e->desc) || is_up(root, e->desc)) ++counter[ZEXobject_LIST_it_get_unit(&it)];
    }
    Units failing = 0;
    if (!(*units & ZEXOBJECT_UNITS_SET_CLUSTER)) {
        // Without the cluster bit only counter[0] is compared, and a miss marks the whole asked
        // set.
        if (counter[0] < min || counter[0] > max) failing = *units;
    } else {
        // What is counted at index 0 weighs on each asked unit. With a range of 0 to 15, 3 at
        // index 0 and 13 on unit 1 make 16, so bit 1 of failing is set, while 12 on unit 2 makes
        // 15 and passes.
        for (int u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u)
            if ((*units & (1u << u)) && (counter[0] + counter[u] < min || counter[0] + counter[u] > max))
                failing = static_cast<Units>(failing | (1u << u));
    }
    if (out) *out = failing;
    return failing ? 0 : 1;
}

int ZEXconfig_check_ip_iface_sla_responder_cisco_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is written out because __func__ inside the lambda would give that of its call
        // operator.
        if (!zex::given("ZEXconfig_check_ip_iface_sla_responder_cisco_enable", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!ptr) return size == 0 ? 0 : zex::null_line("ZEXconfig_check_ip_iface_sla_responder_cisco_enable", __LINE__, "ptr", -1);
        if (size == 0) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_sla_responder_cisco_enable", __LINE__, "size", 0, 0), -1;
        if (!*static_cast<const uint8_t *>(ptr)) return 0;
        const R *e = iface_of_child(o);
        if (!zex::given("ZEXconfig_check_ip_iface_sla_responder_cisco_enable", __LINE__, {{e, "ip_iface"}})) return -1;
        const std::string name = iface_name(e->desc, 1);
        Units failing = 0;
        // The upper bound is 15 because the interface being enabled comes on top: 15 counted pass
        // and make 16 with this one, 16 counted are refused.
        const int in_range = ZEXconfig_get_count_cisco_ip_sla_responders_in_range(root, ZEXconfig_iface_desc_to_units_set_static(&e->desc),
                                                                                 0, 15, &failing);
        if (in_range < 0) return -1;
        if (!in_range) {
            zex::err::append(err, "Can not enable cisco IP SLA on interface '%s': count exceeded (%d)", name.c_str(), 16);
            add_units(err, failing);
            return -1;
        }
        if (e1_slot_missing(root, e->desc)) return zex::err::append(err, "Can not enable cisco IP SLA on interface '%s': configure slot first", name.c_str()), -1;
        return routed_parent(root, e->desc, err, "ZEXconfig_check_ip_iface_sla_responder_cisco_enable", nullptr);
    });
}

int ZEXconfig_check_ip_iface_sla_responder(ZEXconfigs *cfgs, S *node, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {node, "o"}, {err, "err"}})) return -1;
    const uint8_t on = 1;
    // The conditions of the voral flags rest on other settings, such as addresses, DHCP client and
    // port mode, which can change after the flag was set. So a flag that is on is checked again
    // against the candidate tree, as if it were set to 1 now.
    if (node->voral_enable && ZEXconfig_check_ip_iface_sla_responder_voral_enable(&cfgs->candidate, node, &on, 1, err) != 0) return -1;
    if (node->voral_ipv6_enable && ZEXconfig_check_ip_iface_sla_responder_voral_ipv6_enable(&cfgs->candidate, node, &on, 1, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!root || !desc) return 0;
    // Kinds whose records tell no up state (modems, PPPoE and OpenVPN
    // tunnels, ...) are never reported up.
    if (!has_up_state(*desc) && !ZEXconfig_iface_desc_is_loopback(desc)) return 0;
    return is_up(root, *desc) ? 1 : 0;
}

}  // extern "C"
