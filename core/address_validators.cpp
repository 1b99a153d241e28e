// The validators every service check uses for its local source address and
// its remote address, with the same rules and messages everywhere.
#include <cstdio>
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "lh.h"
#include "core/node_read.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/core.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/root.h"

// Services of other subsystems, bound by name; a missing one answers as a
// query that failed, so that nothing is accepted on a guess.
extern "C" {
using Units = ZEXobject_units_set;
int addr_exist_in_vrf(const Units *, const void *, const network_ip_address_t *, const char *, uint8_t, Units *)
    __asm__("ZEXconfig_static_addrs_addr_exist_in_vrf") __attribute__((weak));
int addr_assigned_in_vrf(const Units *, const void *, const network_ip_address_t *, const char *, uint8_t, Units *)
    __asm__("ZEXconfig_static_addrs_addr_assigned_in_vrf") __attribute__((weak));
int addr_noassigned_in_vrf(const Units *, const void *, const network_ip_address_t *, const char *, uint8_t, Units *)
    __asm__("ZEXconfig_static_addrs_addr_noassigned_in_vrf") __attribute__((weak));
int any_addr_exist(const Units *, const void *ip_iface, uint32_t versions, Units *)
    __asm__("ZEXconfig_static_addrs_any_addr_exist") __attribute__((weak));
int ip_iface_search(const void *ip_interfaces, const ZEXconfig_iface_desc_t *desc)
    __asm__("ZEXconfig_ip_iface_search_by_desc") __attribute__((weak));
int og_network_search(void *list, const char *name, void *root)
    __asm__("ZEXconfig_object_group_networks_search_network_by_name") __attribute__((weak));
int og_ipranges_count_in_range(const Units *, const void *group, uint32_t versions, int32_t min, int32_t max, Units *)
    __asm__("ZEXconfig_og_network_ipranges_count_in_range") __attribute__((weak));
int tunnels_is_enable(const void *tunnels, const ZEXconfig_iface_desc_t *desc)
    __asm__("ZEXconfig_tunnels_is_enable") __attribute__((weak));
int bridges_is_enable(const void *bridges, const ZEXconfig_iface_desc_t *desc)
    __asm__("ZEXconfig_bridges_is_enable") __attribute__((weak));
int interfaces_get_sub_idx(const ZEXconfig_iface_desc_t *desc, const void *subs)
    __asm__("ZEXconfig_interfaces_get_sub_idx") __attribute__((weak));
int qinq_search_by_desc(const void *qinqs, const ZEXconfig_iface_desc_t *desc)
    __asm__("ZEXconfig_qinq_search_by_desc") __attribute__((weak));
}

namespace {

using zex::core::flag_set;
using zex::core::node_at;
using zex::core::number_of;

ZEXconfig_root_t *root_of(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// Appends to the record and moves its end; a lost end is logged.
template <typename... A>
void say(ZEXobject_error_description *err, const char *fn, const char *format, A... args) {
    if (!err->end) err->end = err->text;
    err->end = ZEXconfig_snprintf(err, ZEXOBJECT_ERROR_TEXT_SIZE, err->end, format, args...);
    if (!err->end) ZEXlog_ptr_is_null(fn, __LINE__, "(err)->end");
}

bool cluster_on(void *root) { return root_of(root)->cluster.enable == 1; }

int source_addr_check(void *root, const network_ip_address_t *addr, const Units *units, const char *vrf,
                      uint32_t versions, uint8_t assigned, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_addr_check";
    if (!network_ip_address_is_valid(addr)) return say(err, kFn, "ip address is invalid"), -1;
    Units missing = 0;
    auto *query = assigned == 1 ? addr_assigned_in_vrf : addr_exist_in_vrf;
    const int found = query ? query(units, root, addr, vrf, 0, &missing) : -1;
    if (found == -1) return -1;
    if (found) return ZEXconfig_network_ip_addr_check(addr, versions, "source", err);
    say(err, kFn, "address %s is not present on any of the interfaces", network_ip_stringize_address_static(addr));
    if (!lh_netns_is_default(vrf)) say(err, kFn, " in VRF '%s'", vrf);
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

const void *element_at(const void *list, int idx) {
    const ZEXobject_ref_t *ref = list && idx >= 0 ? ZEXobject_ref_get(list) : nullptr;
    const ZEXobject_obj_t *o = ref ? ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx)) : nullptr;
    return o ? ZEXobject_OBJ_get(list, o) : nullptr;
}

// Whether the interface has an address of the selected versions on every
// unit: 1, 0 with the units lacking one, -1 when it has no IP settings.
int any_addr_exist_by_desc(const Units *units, void *root, const ZEXconfig_iface_desc_t *d, uint32_t versions,
                           Units *missing) {
    const void *ipi = &root_of(root)->ip_interfaces;
    const int idx = ip_iface_search ? ip_iface_search(ipi, d) : -1;
    if (idx == -1) return ZEXlog_is_eq("ZEXconfig_static_addrs_any_addr_exist_by_desc", __LINE__, "iface_idx", -1, -1), -1;
    const void *iface = element_at(node_at(ipi, {"ifaces"}), idx);
    if (!zex::core::in_use(iface)) return 0;
    return any_addr_exist ? any_addr_exist(units, iface, versions, missing) : -1;
}

int interface_check(void *root, const ZEXconfig_iface_desc_t *d, const char *vrf, uint32_t versions,
                    ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_check";
    char name[ZEXCONFIG_IP_SOURCE_STR_SIZE] = {};
    snprintf(name, sizeof name, "%s", ZEXconfig_iface_stringize_desc_static(d, 0));
    if (!ZEXconfig_iface_desc_is_exist(root, d)) return say(err, kFn, "source-interface '%s' does not exist", name), -1;
    if (cluster_on(root)) {
        if (ZEXconfig_iface_desc_is_unit_slot(d) && !ZEXconfig_iface_desc_unit_is_unspec(d))
            return say(err, kFn, "you cannot use the %s interface %s as source-interface when cluster is enabled",
                       ZEXconfig_iface_desc_is_trunk_any(d) ? "U/N" : "U/S/P", name), -1;
    } else if (!ZEXconfig_iface_desc_unit_is_local(d)) {
        return say(err, kFn, "you cannot use non-local interfaces %s as source-interface when cluster is disabled", name), -1;
    }
    char iface_vrf[ZEXCONFIG_VRF_NAME_SIZE];
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, d, iface_vrf, sizeof iface_vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
        return -1;
    }
    if (!lh_netns_eq(vrf, iface_vrf))
        return (vrf[0] ? say(err, kFn, "source-interface '%s' does not exist in VRF '%s'", name, vrf)
                       : say(err, kFn, "source-interface '%s' does not exist", name)), -1;
    ZEXconfig_root_t *r = root_of(root);
    if ((ZEXconfig_iface_desc_is_tunnel(d) && tunnels_is_enable && !tunnels_is_enable(&r->tunnels, d)) ||
        (ZEXconfig_iface_desc_is_bridge(d) && bridges_is_enable && !bridges_is_enable(&r->bridges, d)))
        return say(err, kFn, "source-interface '%s' is disabled", name), -1;
    uint32_t mode = 0;
    if (ZEXconfig_iface_desc_is_gre(d)) {
        const void *gre = element_at(node_at(r, {"tunnels", "gres"}), ZEXconfig_iface_desc_to_gre(d));
        return number_of(gre, "mode", mode) && mode == 1 ? (say(err, kFn, "source-interface '%s' in ethernet mode", name), -1) : 0;
    }
    if (ZEXconfig_iface_desc_is_openvpn(d)) {
        const void *ovpn = element_at(node_at(r, {"tunnels", "openvpns"}), ZEXconfig_iface_desc_to_openvpn(d));
        return number_of(ovpn, "tunnel", mode) && mode == 2 ? (say(err, kFn, "source-interface '%s' in ethernet mode", name), -1) : 0;
    }
    if (ZEXconfig_iface_desc_is_port_eth(d) || ZEXconfig_iface_desc_is_trunk(d)) {
        const bool port = ZEXconfig_iface_desc_is_port_eth(d);
        if ((port ? ZEXconfig_iface_desc_to_port(d) : ZEXconfig_iface_desc_to_trunk(d)) >= 0) return 0;
        ZEX_LOG_ERR("<%s> source-interface '%s' have invalid %s (%d)", kFn, name, port ? "port_idx" : "trunk_idx",
                    static_cast<int>(d->number));
        return -1;
    }
    if (ZEXconfig_iface_desc_is_sub(d)) {
        const void *subs = node_at(r, {"interfaces", "subs"});
        if (interfaces_get_sub_idx && interfaces_get_sub_idx(d, subs) >= 0) return 0;
        return say(err, kFn, "source-interface '%s' vid (%d) not present in this interface", name, d->vlan1), -1;
    }
    if (ZEXconfig_iface_desc_is_qinq(d)) {
        const void *qinqs = node_at(r, {"interfaces", "qinqs"});
        if (qinq_search_by_desc && qinq_search_by_desc(qinqs, d) >= 0) return 0;
        return say(err, kFn, "source-interface '%s' inner id (%d) not present in this interface", name, d->vlan2), -1;
    }
    if (ZEXconfig_iface_desc_is_tunnel(d) || ZEXconfig_iface_desc_is_serial(d)) {
        if (network_ip_version_is_ip6(versions) && !ZEXconfig_iface_desc_is_lt(d))
            return say(err, kFn, "source-interface '%s' does not support IPv6 addressing", name), -1;
        return 0;
    }
    // Every other interface needs an address or a DHCP client.
    const bool both = network_ip_version_is_dns(versions);
    if (both ? (ZEXconfig_iface_dhcp_client_is_enable(root, d, 1) == 1 || ZEXconfig_iface_dhcp_client_is_enable(root, d, 2) == 1)
             : ZEXconfig_iface_dhcp_client_is_enable(root, d, versions) == 1)
        return 0;
    Units missing = 0;
    const int exist = any_addr_exist_by_desc(ZEXconfig_get_active_units_set(root), root, d, both ? 3 : versions, &missing);
    if (exist == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", exist, -1), -1;
    if (exist) return 0;
    say(err, kFn, "source-interface '%s' does not have IP address", name);
    ZEXobject_error_description_add_units(err, &missing);
    say(err, kFn, " and DHCP client is disabled");
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_network_ip_addr_check(const network_ip_address_t *addr, uint32_t versions, const char *label,
                                    ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_network_ip_addr_check";
    if (!addr) return ZEXlog_ptr_is_null(kFn, __LINE__, "addr"), -1;
    if (!err) return ZEXlog_ptr_is_null(kFn, __LINE__, "err"), -1;
    const char *text = network_ip_stringize_address_static(addr);
    if (!network_ip_version_is_dns(versions) && !network_ip_version_eq(network_ip_address_get_version(addr), versions))
        return say(err, kFn, "IP version of %s-address %s is different from host address (%s)", label, text,
                   network_ip_version_is_ip4(versions) ? "IPv4" : "IPv6"), -1;
    if (network_ip_address_is_mcast(addr)) return say(err, kFn, "%s-address %s cannot be multicast address", label, text), -1;
    if (network_ip_address_is_bcast(addr))
        return say(err, kFn, "%s-address %s cannot be global broadcast address", label, text), -1;
    if (network_ip_address_is_experimental(addr))
        return say(err, kFn, "%s-address %s cannot be IP class E address", label, text), -1;
    if (network_ip_address_is_reserved(addr))
        return say(err, kFn, "'%s-address': %s reserved address can not be use", label, text), -1;
    return 0;
}

int ZEXconfig_destination_addr_check(void *root, const network_ip_address_t *addr, const ZEXobject_units_set *units,
                                     uint32_t unit, const char *vrf_instance, uint32_t versions,
                                     ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_destination_addr_check";
    if (!root) return ZEXlog_ptr_is_null(kFn, __LINE__, "root"), -1;
    if (!addr) return ZEXlog_ptr_is_null(kFn, __LINE__, "addr"), -1;
    if (!units) return ZEXlog_ptr_is_null(kFn, __LINE__, "units"), -1;
    if (!vrf_instance) return ZEXlog_ptr_is_null(kFn, __LINE__, "vrf_instance"), -1;
    if (!err) return ZEXlog_ptr_is_null(kFn, __LINE__, "err"), -1;
    if (!network_ip_address_is_valid(addr)) {
        say(err, kFn, "remote-address must be set");
        const ZEXobject_units_set one = unit <= ZEXOBJECT_MAX_UNITS ? static_cast<ZEXobject_units_set>(1u << unit) : 0;
        ZEXobject_error_description_add_units(err, &one);
        return -1;
    }
    Units used = 0;
    const int free_addr = addr_noassigned_in_vrf ? addr_noassigned_in_vrf(units, root, addr, vrf_instance, 0, &used) : -1;
    if (free_addr == -1) return -1;
    if (free_addr) return ZEXconfig_network_ip_addr_check(addr, versions, "destination", err);
    say(err, kFn, "address %s is already used on interface", network_ip_stringize_address_static(addr));
    if (!lh_netns_is_default(vrf_instance)) say(err, kFn, " in VRF '%s'", vrf_instance);
    ZEXobject_error_description_add_units(err, &used);
    return -1;
}

int ZEXconfig_ip_source_check(void *root, const void *src, const char *vrf_instance, uint32_t versions,
                              uint8_t assigned, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_check";
    if (!root) return ZEXlog_ptr_is_null(kFn, __LINE__, "root"), -1;
    if (!src) return ZEXlog_ptr_is_null(kFn, __LINE__, "src"), -1;
    if (!vrf_instance) return ZEXlog_ptr_is_null(kFn, __LINE__, "vrf_instance"), -1;
    if (!err) return ZEXlog_ptr_is_null(kFn, __LINE__, "err"), -1;
    if (!network_ip_version_is_valid(versions)) {
        ZEX_LOG_ERR("<%s> IP address version invalid", kFn);
        return -1;
    }
    if (!err->end) err->end = err->text;
    if (!ZEXconfig_ip_source_is_valid_update_source(src)) {
        ZEX_LOG_ERR("<%s> ip-source is invalid", kFn);
        return -1;
    }
    char text[ZEXCONFIG_IP_SOURCE_STR_SIZE] = {};
    if (ZEXconfig_ip_source_stringize(src, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_ip_source_stringize failed", kFn);
        return -1;
    }
    const auto *s = static_cast<const ZEXconfig_ip_source_t *>(src);
    switch (ZEXconfig_ip_source_get_type(src)) {
        case ZEXconfig_ip_source_address: {
            network_ip_address_t a;
            memcpy(&a, &s->value.address, sizeof a);
            return source_addr_check(root, &a, ZEXconfig_get_active_units_set(root), vrf_instance, versions, assigned, err);
        }
        case ZEXconfig_ip_source_object_group: {
            void *networks = const_cast<void *>(node_at(&root_of(root)->object_group, {"networks"}));
            const int idx = og_network_search ? og_network_search(networks, text, root) : -1;
            if (idx < 0) return say(err, kFn, "object-group '%s' does not exist", text), -1;
            // The walk over the group's ranges is not built yet: a group
            // source is refused after its prefix rather than accepted untested.
            const void *group = element_at(networks, idx);
            Units missing = 0;
            const int n = og_ipranges_count_in_range
                              ? og_ipranges_count_in_range(ZEXconfig_get_active_units_set(root), group, versions, 1, 1, &missing)
                              : -1;
            if (n == -1) return -1;
            if (n == 0) {
                say(err, kFn, "object-group '%s' must contain %s range and number of ranges must be no more than 1", text,
                    network_ip_stringize_version_upper(versions));
                ZEXobject_error_description_add_units(err, &missing);
                return -1;
            }
            say(err, kFn, "in object-group '%s' ", text);
            return -1;
        }
        default: {
            ZEXconfig_iface_desc_t d;
            memcpy(&d, &s->value.iface, sizeof d);
            return interface_check(root, &d, vrf_instance, versions, err);
        }
    }
}

}  // extern "C"
