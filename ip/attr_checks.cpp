// Attribute checks of an IP interface element: the routed-port test that
// many attributes share, "ipv6-enable", "ips-mode", "ldp-enable" and
// "location". The parts that read other areas' records (VRRP, OSPF, NAT,
// static routes, WAN, port records) run once those areas provide them.
#include <type_traits>

#include "internal.hpp"

using namespace zex::ip;

extern "C" int ZEXconfig_ip_iface_check_L3_port_mode(void *root, const ZEXconfig_iface_desc_t *desc,
                                                     ZEXobject_error_description *err) __attribute__((weak));

namespace {

using R = ZEXconfig_ip_iface_t;

// The opening that every check shares: null arguments, then a missing value.
// Answers 1 to go on, 0 to accept at once, -1 to refuse.
int opening(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t max,
            const char *fn) {
    if (!root || !o || !err) return ZEXlog_ptr_is_null(fn, __LINE__, !root ? "root" : !o ? "o" : "err"), -1;
    if (!ptr) return size == 0 ? 0 : (ZEXlog_ptr_is_null(fn, __LINE__, "ptr"), -1);
    if (max ? size > max : size == 0) {
        if (max) ZEXlog_out_of_range(fn, __LINE__, "size", 0, size, max);
        else ZEXlog_is_eq(fn, __LINE__, "size", 0, 0);
        return -1;
    }
    return 1;
}

int l3(void *root, const R *e, ZEXobject_error_description *err, const char *fn) {
    int rc = 0;
    if (ZEXconfig_ip_iface_check_L3_port_mode) {
        rc = ZEXconfig_ip_iface_check_L3_port_mode(root, &e->desc, err);
    } else if (ZEXconfig_iface_desc_is_port(&e->desc) || ZEXconfig_iface_desc_is_trunk(&e->desc)) {
        uint32_t mode = 0;
        if (port_mode(root, e->desc, &mode) != 0) { ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn); return -1; }
        if (!routed(mode)) {
            append(err, "wrong port mode on interface %s", iface_name(e->desc).c_str());
            add_port_mode_hint(err);
            rc = -1;
        }
    }
    if (rc == -1) ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_check_L3_port_mode failed", fn);
    return rc;
}

// The settings of a port or port-channel that a monitoring (IPS) interface
// cannot carry, in the order they are reported; *clash names the first one
// set, or stays null. The QoS and WAN nodes of the record are not declared
// yet, so their rows are not tested. 0, or -1 on a broken configuration.
template <class Rec>
const char *monitor_clash(const Rec &p) {
    constexpr bool kPort = std::is_same_v<Rec, ZEXconfig_interfaces_port_t>;
    uint32_t channel_group = 61, security_mode = 0;
    if constexpr (kPort) channel_group = p.channel_group, security_mode = p.port_security.mode;
    const struct {
        bool hit;
        const char *what;
    } rows[] = {
        {p.security_zone[0] != 0, "'security zone'"},
        {p.vrf[0] != 0, "'ip vrf'"},
        {p.netflow_enable != 0, "'ip netflow export'"},
        {p.sflow_enable != 0, "'ip sflow export'"},
        {p.bridge_group != 0xFFFFFFFFu, "'bridge-group'"},
        {channel_group != 61, "'channel-group'"},
        {p.port_mode != 1, "'mode'"},
        {p.switchport.mode != 1, "'switchport'"},
        {security_mode != 0 || p.internal_usage_vlan != 4095, "'port-security mode'"},
    };
    for (const auto &row : rows)
        if (row.hit) return row.what;
    return nullptr;
}

int monitor_port_clash(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &d, const char **clash, const char *fn) {
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int i = ZEXconfig_search_interfaces_port_by_desc(&r->interfaces, &d);
        if (i < 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_search_interfaces_port_by_desc failed", fn);
            return -1;
        }
        if (!r->interfaces.ports.ports[i]) return -1;
        *clash = monitor_clash(*r->interfaces.ports.ports[i]);
    } else {
        const int i = ZEXconfig_search_interfaces_trunk_by_desc(&r->interfaces, &d);
        if (i < 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_search_interfaces_trunk_by_desc failed", fn);
            return -1;
        }
        if (!r->interfaces.trunks.trunks[i]) return -1;
        *clash = monitor_clash(*r->interfaces.trunks.trunks[i]);
    }
    return 0;
}

// May IPv6 be switched off on the interface?
int ipv6_may_be_disabled(void *root, const R *e, ZEXobject_error_description *err) {
    const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_ipv6_enable");
    Units held = 0;
    const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXconfig_get_active_units_set(root), e, kVerV6, &held);
    if (none == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_ipv6_enable", __LINE__, "result", -1, -1), -1;
    if (none == 0) {
        append(err, "check IP interface %s: can't disable IPv6. On interface exists IPv6 addresses", n.c_str());
        add_units(err, held);
        return -1;
    }
    if (e->dhcp6_client.enable)
        return append(err, "check IP interface %s: can't disable IPv6. IPv6 DHCP client enabled", n.c_str()), -1;
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_ip_iface_check_attr_on_port_mode(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    return go <= 0 ? go : l3(root, static_cast<R *>(o), err, __func__);
}

int ZEXconfig_check_ip_iface_location(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 221, __func__);
    return go < 0 ? -1 : 0;
}

int ZEXconfig_check_ip_iface_ipv6_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (!root || !o || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !root ? "root" : !o ? "o" : "err"), -1;
    R *e = static_cast<R *>(o);
    // Switching IPv6 off, by removal or by the value false, must pass the
    // same tests: otherwise a false value would strand IPv6 addresses.
    if (!ptr && size == 0) return ipv6_may_be_disabled(root, e, err);
    if (l3(root, e, err, __func__) != 0) return -1;
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    if (go <= 0) return go;
    return *static_cast<const uint8_t *>(ptr) ? 0 : ipv6_may_be_disabled(root, e, err);
}

int ZEXconfig_check_ip_iface_ips_mode(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    if (go <= 0) return go;
    uint32_t v = 0;
    memcpy(&v, ptr, size < 4 ? size : 4);
    if (v != 2) return 0;
    const R *e = static_cast<const R *>(o);
    char name[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (ZEXconfig_iface_stringize_desc(&e->desc, 1, name, sizeof name) != 0) { ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__); return -1; }
    void *r = root_of(e);
    if (!r) {
        ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", __func__, __LINE__, -1, "ZEXconfig");
        return -1;
    }
    Units held = 0;
    const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXconfig_get_active_units_set(r), e, kVerBoth, &held);
    if (none == -1) return ZEXlog_is_eq(__func__, __LINE__, "result", -1, -1), -1;
    if (none == 0) {
        append(err, "check IP interface %s: 'service-ips monitor' can't be configured, first delete IP address(s)", name);
        add_units(err, held);
        return -1;
    }
    static constexpr const char *kHead = "check IP interface %s: 'service-ips monitor' ";
    const struct {
        bool hit;
        const char *what;
    } rows[] = {
        {e->ipv6_enable != 0, "and 'ipv6 enable' can't be configured at the same time"},
        {e->mdns_reflector != 0, "and 'ip mdns-reflector' can't be configured at the same time"},
        {ZEXconfig_ip_iface_relays_dhcp(e) != 0, "can't be configured. DHCP relay configured on interface"},
        {ZEXconfig_ip_iface_relays_dhcp6(e) != 0, "can't be configured. IPv6 DHCP relay configured on interface"},
        {e->dhcp_client.enable != 0, "can't be configured. DHCP client configured on interface"},
        {e->dhcp6_client.enable != 0, "can't be configured. IPv6 DHCP client configured on interface"},
    };
    for (const auto &row : rows)
        if (row.hit) {
            append(err, kHead, name);
            append(err, "%s", row.what);
            return -1;
        }
    const char *clash = nullptr;
    if (ZEXconfig_iface_desc_is_port(&e->desc) || ZEXconfig_iface_desc_is_trunk(&e->desc)) {
        const int rc = monitor_port_clash(as_root(r), e->desc, &clash, __func__);
        if (rc != 0) return rc;
    }
    if (!clash) return 0;
    append(err, kHead, name);
    append(err, "can't be configured. %s configured on interface", clash);
    return -1;
}

int ZEXconfig_check_ip_iface_ldp_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    if (go <= 0) return go;
    const R *e = static_cast<const R *>(o);
    const std::string n = iface_name(e->desc, 0, __func__);
    if (!e->mpls_enable) SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! mpls forwarding isn't active on interface '%s'", "SYS", "W", "EVENT", n.c_str());
    if (e->dhcp_client.enable) return 0;
    Units units = *ZEXconfig_get_active_units_set_by_object(e);
    if (!(units & 0x1E)) units = *ZEXconfig_get_object_units_set_static(e);
    Units missing = 0;
    const int has = ZEXconfig_static_addrs_any_addr_exist(&units, e, kVerV4, &missing);
    if (has == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", -1, -1), -1;
    if (has) return 0;
    append(err, "LDP enabled but no address is assigned to the interface %s", n.c_str());
    if (!unit_bound(e->desc)) add_units(err, missing);
    SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! %s", "SYS", "W", "EVENT", err->text);
    ZEXobject_error_description_clear(err);
    return 0;
}

}  // extern "C"
