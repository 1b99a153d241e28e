// Checks that several routing protocols share: the router id, whether a
// prefix list is in use, the self-redistribution rule, the owner's VRF of a
// redistribution list, the existence of redistributed BGP processes, and the
// syntax of the regular expressions that route maps match on.
#include <regex.h>

#include <cstdlib>

#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig_ip_source.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

// Object types as ZEXobject_type_get and ZEXobject_parent_type_get report them. The code below
// casts an object by these numbers, so a wrong one means reading the wrong record.
constexpr int32_t kBgpInstance = 189, kBgpAfs = 204, kBgpAf = 205, kRip = 210, kRipng = 217, kOspf = 233, kOspf6 = 251,
                  kIsis = 278;
// Types of the redistribution lists themselves, not of their owners. The self-redistribution rule
// needs both: the owner's type gives the protocol, the list's type tells which protocol is being
// redistributed into it.
constexpr int32_t kRedistOspfs = 222, kRedistBgps = 224, kRedistIsises = 230;


// An OSPF, OSPFv3 or IS-IS instance: its number, then its VRF name.
struct __attribute__((packed)) InstanceHead {
    // Instances are read through this head by a plain cast, so field order, widths and packing
    // must match the start of the real records; a field added or widened here would shift the VRF
    // name.
    ZEXobject_header_t hdr;
    uint32_t number;
    char vrf[32];
};

// The BGP instance three levels above a redistribution list of a BGP
// address family, or none (logged) when the path is not the expected one.
const ZEXconfig_routing_bgp_head_t *bgp_of(const void *list) {
    // The climb starts at the list's parent and expects 205, then 204, then 189. A list whose
    // parent is 233 stops at the first step, logs expected 205 against found 233, and yields null.
    const void *node = static_cast<const ZEXobject_header_t *>(list)->parent;
    for (const int32_t expected : {kBgpAf, kBgpAfs, kBgpInstance}) {
        // A null link counts as type 0, which matches none of the expected types, so a broken
        // chain ends in the log and not in a null read.
        const int32_t found = node ? ZEXobject_type_get(node) : 0;
        if (found != expected) {
            ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0, expected, found);
            return nullptr;
        }
        if (expected != kBgpInstance) node = static_cast<const ZEXobject_header_t *>(node)->parent;
    }
    return static_cast<const ZEXconfig_routing_bgp_head_t *>(node);
}


using Units = ZEXobject_units_set;
constexpr uint32_t kIpv4 = 1, kCellularIpv6 = 2;

// The units an object's rule is asked on: its active units, or its own where
// the configuration is not clustered (nothing beyond the common part).
Units asked_units(const void *obj) {
    // A set holds one bit per unit. Active units 6 (bits 1 and 2) are returned as they are; 0 or 1
    // has no bit above the lowest, so the object's own set answers instead.
    const Units active = *ZEXconfig_get_active_units_set_by_object(obj);
    return active < 2 ? *ZEXconfig_get_object_units_set_static(obj) : active;
}

// The modem's rule: enabled, and no IPv6-only profile. 0 to go on, 1 to
// accept, -1 refused.
int modem_rule(const ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err) {
    const int idx = ZEXconfig_interfaces_modems_search_modem_by_desc(&root->interfaces.modem_list, &d);
    if (idx < 0) return 0;
    const ZEXconfig_interfaces_modem_t &m = root->interfaces.modem_list.element[idx];
    if (!m.enable) return zex::err::append(err, "router-id modem '%s' is disabled", name), -1;
    if (static_cast<int32_t>(m.profile) < 1) return 1;
    // Only slots in use are compared, and the first one carrying the modem's profile number
    // decides. When none carries it, the loop runs out and the modem is accepted.
    for (const ZEXconfig_cellular_profile_t &p : root->cellular.profiles.element)
        if (ZEXobject_in_use(&p) && p.profile == m.profile)
            return p.ip_type == kCellularIpv6
                       ? (zex::err::append(err, "router-id interface '%s' does not have IPv4 address", name), -1)
                       : 1;
    return 1;
}

// The router id names an interface: its existence, VRF and kind rules, its
// units and its IPv4 address.
int interface_router_id(ZEXconfig_root_t *root, const void *owner, const ZEXconfig_iface_desc_t &d, const char *vrf,
                        ZEXobject_error_description *err) {
    static constexpr const char *kFn = "router_id_check_attr";
    const std::string name = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (ZEXconfig_iface_desc_is_exist(root, &d) != 1)
        return zex::err::append(err, "router-id interface '%s' does not exist", name.c_str()), -1;
    char iface_vrf[ZEXCONFIG_VRF_NAME_SIZE] = "";
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, iface_vrf, sizeof iface_vrf) != 0)
        return log_err(kFn, "ZEXconfig_get_vrf_instance_name_by_desc failed");
    if (!lh_netns_eq(iface_vrf, vrf)) return zex::err::append(err, "router-id interface '%s' does not exist", name.c_str()), -1;
    if (ZEXconfig_iface_desc_is_tunnel(&d) && !ZEXconfig_tunnels_is_enable(&root->tunnels, &d))
        return zex::err::append(err, "router-id tunnel '%s' is disabled", name.c_str()), -1;
    if (ZEXconfig_iface_desc_is_bridge(&d) && ZEXconfig_bridges_is_enable(&root->bridges, &d) != 1)
        return zex::err::append(err, "router-id bridge '%s' is disabled", name.c_str()), -1;
    if (ZEXconfig_tunnels_iface_carries_ethernet(root, &d)) return zex::err::append(err, "router-id tunnel '%s' in ethernet mode", name.c_str()), -1;
    if (ZEXconfig_iface_desc_is_modem(&d)) {
        const int m = modem_rule(root, d, name.c_str(), err);
        // A verdict of 1 ends the whole check with success, so an accepted modem is not asked for
        // unit compatibility or a static IPv4 address. Only 0 lets the rules below go on.
        if (m != 0) return m < 0 ? -1 : 0;
    }
    // Tunnels and serial interfaces are accepted here once the rules above hold; whether they have
    // an IPv4 address is not asked.
    if (ZEXconfig_iface_desc_is_tunnel(&d) || ZEXconfig_iface_desc_is_serial(&d)) return 0;
    Units failed = 0;
    const int compatible = ZEXconfig_iface_units_compatibility_with_obj(&d, owner, &failed);
    if (compatible < 0) return log_err(kFn, "ZEXconfig_iface_units_compatibility_with_obj failed");
    if (compatible == 0) {
        zex::err::append(err, "interface '%s' cannot be used as router-id", name.c_str());
        ZEXobject_error_description_add_units(err, &failed);
        return -1;
    }
    // With an IPv4 DHCP client the address arrives at run time, so the static address search below
    // would refuse the interface without reason and is skipped.
    if (ZEXconfig_iface_dhcp_client_is_enable(root, &d, kIpv4) == 1) return 0;
    const Units units = asked_units(owner);
    const int idx = ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &d);
    if (idx < 0) {
        ZEXlog_is_eq(kFn, __LINE__, "iface_idx", idx, -1);
        return log_err(kFn, "ZEXconfig_static_addrs_any_addr_exist_by_desc failed");
    }
    const ZEXconfig_ip_iface_t *ip = root->ip_interfaces.ifaces.element[idx];
    Units missing = 0;
    if (ZEXobject_in_use(ip)) {
        const int exist = ZEXconfig_static_addrs_any_addr_exist(&units, ip, kIpv4, &missing);
        if (exist < 0) return log_err(kFn, "ZEXconfig_static_addrs_any_addr_exist_by_desc failed");
        if (exist > 0) return 0;
    } else {
        missing = units;
    }
    zex::err::append(err, "router-id interface '%s' does not have IPv4 address", name.c_str());
    // The units are left out when the description is a unit slot that already names its unit;
    // otherwise the message tells which units lack the address.
    if (!(ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d)))
        ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_routing_pl_check_if_used(void *root, const char *name, ZEXobject_error_description *err, uint32_t ip_version) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {name, "name"}, {err, "err"}})) return -1;
    const bool v4 = network_ip_version_is_ip4(ip_version), v6 = network_ip_version_is_ip6(ip_version);
    // Exactly one family must match. A version that is neither, or that both tests accept, would
    // leave the choice between the RIP and OSPF pairs below open, so it is refused with -1.
    if (v4 == v6) return -1;
    ZEXconfig_routing_t &r = as_root(root)->routing;
    // RIP and OSPF keep separate IPv4 and IPv6 configurations, so the version picks one; BGP,
    // IS-IS and LDP have one each and take the version as an argument. The search stops at the
    // first non-zero answer, which is returned as 1.
    if (ZEXconfig_routing_pl_check_if_used_bgps(r.bgps, name, err, ip_version) ||
        ZEXconfig_routing_pl_check_if_used_rip(v4 ? r.rip : r.ipv6_rip, name, err, ip_version) ||
        ZEXconfig_routing_pl_check_if_used_ospfs(v4 ? r.ospfs : r.ipv6_ospfs, name, err, ip_version) ||
        ZEXconfig_routing_pl_check_if_used_isises(r.isises, name, err, ip_version) ||
        ZEXconfig_routing_pl_check_if_used_ldp(&as_root(root)->mpls.ldp, name, err, ip_version))
        return 1;
    return 0;
}

int ZEXconfig_routing_redist_self_announce_check(void *list, uint32_t id, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    const char *own = nullptr;
    uint32_t number = 0;
    int32_t own_list = 0;
    switch (const int32_t parent = ZEXobject_parent_type_get(list)) {
    case kRip:
    case kRipng: return 0;
    case kBgpAf: {
        const ZEXconfig_routing_bgp_head_t *bgp = bgp_of(list);
        if (!bgp) return -1;
        // A BGP instance in a named VRF may redistribute its own AS number, so the comparison is
        // reached only for the global one.
        if (bgp->id.vrf_instance[0]) return 0;
        own = "BGP", number = bgp->id.as, own_list = kRedistBgps;
        break;
    }
    case kIsis:
    case kOspf:
    case kOspf6: {
        const auto *inst = static_cast<const InstanceHead *>(static_cast<const ZEXobject_header_t *>(list)->parent);
        own = parent == kIsis ? "ISIS" : parent == kOspf ? "OSPF" : "OSPFv3";
        number = inst->number, own_list = parent == kIsis ? kRedistIsises : kRedistOspfs;
        break;
    }
    case 0: ZEX_LOG_ERR("<%s> invalid type", __func__); return 0;
    default: ZEX_LOG_ERR("<%s> unsupported type", __func__); return 0;
    }
    // All three conditions must hold. OSPF 10 with id 10 in a list of type 222 is refused, while
    // id 10 in its list of type 224 names BGP 10 and passes. A process number of 0 never matches.
    if (number != 0 && number == id && ZEXobject_type_get(list) == own_list)
        return zex::err::write(err, "Process '%s %u' can not announce itself", own, number), -1;
    return 0;
}

// For BGP, OSPF, OSPFv3 and IS-IS the result points into the owning instance and is no copy, so it
// must not outlive that instance. Null means that the owner could not be determined.
const char *ZEXconfig_routing_redist_get_parent_vrf(const void *list) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return nullptr;
    const void *parent = static_cast<const ZEXobject_header_t *>(list)->parent;
    switch (ZEXobject_parent_type_get(list)) {
    case kBgpAf: {
        const ZEXconfig_routing_bgp_head_t *bgp = bgp_of(list);
        return bgp ? bgp->id.vrf_instance : nullptr;
    }
    case kRip:
    case kRipng: return static_cast<const ZEXconfig_routing_rip_t *>(parent)->vrf;
    case kOspf:
    case kOspf6:
    case kIsis: return static_cast<const InstanceHead *>(parent)->vrf;
    case 0: ZEX_LOG_ERR("<%s> invalid type", __func__); return nullptr;
    default: ZEX_LOG_ERR("<%s> unsupported type", __func__); return nullptr;
    }
}

int ZEXconfig_routing_check_router_id(void *root, const void *owner, const void *router_id, const char *vrf,
                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator, which would tell a reader of the log nothing.
        if (!zex::given("ZEXconfig_routing_check_router_id", __LINE__,
                        {{root, "root"}, {owner, "owner"}, {router_id, "router_id"}, {vrf, "vrf"}, {err, "err"}}))
            return -1;
        if (!err->end) zex::err::rewind(err);
        if (ZEXconfig_ip_source_is_default(router_id)) {
            const Units units = asked_units(owner);
            Units missing = 0;
            const int exist = ZEXconfig_static_addrs_any_addr_exist_in_vrf(&units, root, vrf, 0, kIpv4, &missing);
            if (exist < 0) return log_err("ZEXconfig_routing_check_router_id", "ZEXconfig_static_addrs_any_addr_exist_in_vrf failed");
            if (exist > 0) return 0;
            zex::err::append(err, "please configure 'router-id' manualy or configure IPv4 address for autoconfiguration");
            ZEXobject_error_description_add_units(err, &missing);
            return -1;
        }
        if (!ZEXconfig_ip_source_is_valid_router_id(router_id)) return zex::err::append(err, "router-id is invalid"), -1;
        // A dotted-decimal id (kind 2) or an address: nothing more to check.
        if (ZEXconfig_ip_source_get_type(router_id) != ZEXconfig_ip_source_interface) return 0;
        ZEXconfig_iface_desc_t d;
        // The interface description lies right behind the 32-bit type. Copying it out avoids
        // reading it through a pointer that may not be aligned for the structure.
        memcpy(&d, static_cast<const uint8_t *>(router_id) + sizeof(uint32_t), sizeof d);
        return interface_router_id(as_root(root), owner, d, vrf, err);
    });
}

int ZEXconfig_routing_redist_bgps_exist_check(const void *redist_bgps, const void *bgps, const char *vrf,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_redist_bgps_exist_check", __LINE__, {{redist_bgps, "redist_bgps"}, {bgps, "bgps"}, {vrf, "vrf"}, {err, "err"}}))
            return -1;
        // The BGP instance list is walked only once its owner describes it.
        const bool bgps_listed = zex::core::described_ref(bgps) && zex::core::described_ref(bgps)->kind >= ZEXobject_kind_list;
        int rc = 0;
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, redist_bgps, ZEXobject_get_all_units_set()); rc == 0 && !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it)) {
            const auto *entry = static_cast<const ZEXconfig_routing_redist_bgp_t *>(ZEXobject_LIST_it_get_element(&it));
            const Units units = asked_units(entry);
            const Units wanted = static_cast<Units>(units & ~ZEXOBJECT_UNITS_SET_COMMON);
            Units mask = 0;
            if (bgps_listed) {
                ZEXobject_LIST_it b;
                for (ZEXobject_LIST_it_begin(&b, bgps, &units); !ZEXobject_LIST_it_is_end(&b); ZEXobject_LIST_it_next(&b)) {
                    const auto *bgp = static_cast<const ZEXconfig_routing_bgp_t *>(ZEXobject_LIST_it_get_element(&b));
                    const std::string bvrf(text_field(bgp->id.vrf_instance, sizeof bgp->id.vrf_instance));
                    // AS number, state and VRF must all agree. In the global VRF the instance must
                    // be enabled; when vrf is named, a disabled instance counts as well.
                    if (bgp->id.as != entry->as || !(bgp->enable == 1 || vrf[0]) || !lh_netns_eq(bvrf.c_str(), vrf))
                        continue;
                    if (bgp->id.unit <= ZEXOBJECT_MAX_UNITS) mask |= static_cast<Units>(1u << bgp->id.unit);
                    // Further instances cannot change the verdict once the common part or each
                    // asked unit is covered, so the inner walk is ended before the loop is left.
                    if ((mask & ZEXOBJECT_UNITS_SET_COMMON) || mask == units) {
                        ZEXobject_LIST_it_break(&b);
                        break;
                    }
                }
            }
            if ((mask & ZEXOBJECT_UNITS_SET_COMMON) || mask == wanted) continue;
            zex::err::append(err, "redistribution of a non-existent process 'BGP %u'", entry->as);
            // An entry asked on units 1 and 2 gives wanted 6; with an instance on unit 1 only,
            // mask is 2 and lacking is 4, so the message names unit 2.
            const Units lacking = static_cast<Units>(wanted & ~mask);
            ZEXobject_error_description_add_units(err, &lacking);
            rc = -1;
            ZEXobject_LIST_it_break(&it);
        }
        return rc;
    });
}

int ZEXconfig_routing_match_regex_check(const char *hex_regex, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{hex_regex, "hex_regex"}, {err, "err"}})) return -1;
    char *decoded = nullptr;
    if (lh_hex_to_str(hex_regex, &decoded) != 0 || !decoded) {
        // A failed decode may still have set the pointer, and free accepts null, so one call
        // covers both cases.
        free(decoded);
        return zex::null_line(__func__, __LINE__, "decoded_regex", -1);
    }
    regex_t re;
    // The expression is compiled only to learn whether it is valid, hence no subexpression
    // matching. regfree follows success alone, since after a failed regcomp the contents of re are
    // undefined.
    if (regcomp(&re, decoded, REG_EXTENDED | REG_NOSUB) == 0) {
        regfree(&re);
        free(decoded);
        return 0;
    }
    zex::err::append(err, "invalid regex \"%s\"", decoded);
    free(decoded);
    return -1;
}

}  // extern "C"
