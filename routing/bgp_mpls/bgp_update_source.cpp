// The update source of BGP neighbours and listen ranges: an address must be
// an ordinary unicast address of the router in the instance's VRF on its
// units, of the peer's IP version; an interface must exist in that VRF, fit
// the instance's units and have (or get by DHCP) an address of that version.
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

// gre_in_ethernet_mode compares the tunnel's stored mode with this value alone; a tunnel with any
// other mode passes that rule.
constexpr uint32_t kGreEthernet = 1;

// Answers false both for a descriptor that is not GRE and for a GRE one with no tunnel record, so
// in either case interface_source goes on to its next rule instead of refusing here.
bool gre_in_ethernet_mode(const ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d) {
    if (!ZEXconfig_iface_desc_is_gre(&d)) return false;
    const auto *t = static_cast<const ZEXconfig_tunnels_gre_t *>(ZEXconfig_tunnels_get_tunnel_by_desc(&root->tunnels, &d));
    if (!t) return false;
    uint32_t mode;
    // The field is copied out byte by byte, which makes no assumption about its alignment inside
    // the tunnel record; reading it through a uint32_t pointer would need an aligned address.
    memcpy(&mode, reinterpret_cast<const uint8_t *>(t) + offsetof(ZEXconfig_tunnels_gre_t, mode), sizeof mode);
    return mode == kGreEthernet;
}

int address_source(void *root, const ZEXconfig_ip_source_t &src, const char *text, const void *owner, const char *vrf,
                   uint32_t version, ZEXobject_error_description *err) {
    // The tests run from the cheapest and most specific to the general: the peer's IP version,
    // then presence on the router, then the address class. The first that fails decides the
    // message, so a multicast address assigned nowhere is reported as not present rather than as
    // multicast.
    const network_ip_address_t &a = src.value.address;
    if (!network_ip_version_eq(network_ip_address_get_version(&a), version))
        return zex::err::write_at_end(err, "IP version of update-source '%s' is different from peer address", text), -1;
    const Units units = rule_units(owner);
    Units missing = 0;
    // The result has three outcomes: negative means the lookup itself failed and is logged, zero
    // means the address was not found and missing names the units to report, and a positive value
    // lets the class tests below run.
    const int assigned = ZEXconfig_static_addrs_addr_assigned_in_vrf(&units, root, &a, vrf, 0, &missing);
    if (assigned < 0) return ZEXlog_is_eq(__func__, __LINE__, "addr_assigned", assigned, -1), -1;
    if (assigned == 0) {
        // The three trailing arguments build one optional phrase. With vrf "blue" they give " in
        // VRF 'blue'"; with an empty vrf all three are empty and the sentence ends after
        // "interfaces".
        zex::err::write_at_end(err, "update-source '%s' is not present on any of the interfaces%s%s%s", text,
                               vrf[0] ? " in VRF '" : "", vrf, vrf[0] ? "'" : "");
        zex::err::add_units(err, missing);
        return -1;
    }
    if (network_ip_address_is_reserved(&a)) return zex::err::write(err, "update-source '%s' cannot be reserved address", text), -1;
    if (network_ip_address_is_mcast(&a)) return zex::err::write(err, "update-source '%s' cannot be multicast address", text), -1;
    if (network_ip_address_is_bcast(&a))
        return zex::err::write(err, "update-source '%s' cannot be global broadcast address", text), -1;
    if (network_ip_address_is_experimental(&a))
        return zex::err::write(err, "update-source '%s' cannot be IP class E address", text), -1;
    return 0;
}

int interface_source(void *root, const ZEXconfig_ip_source_t &src, const char *text, const void *owner, const char *vrf,
                     uint32_t version, ZEXobject_error_description *err) {
    // The log lines carry the name of the exported entry point, since __func__ here would give the
    // name of this internal helper.
    static constexpr const char *kFn = "ZEXconfig_routing_update_source_check_attr";
    const ZEXconfig_iface_desc_t &d = src.value.iface;
    // Existence is tested first because the VRF, tunnel and unit lookups below all take the
    // descriptor as that of a configured interface.
    if (!ZEXconfig_iface_desc_is_exist(root, &d))
        return zex::err::write_at_end(err, "update-source interface '%s' does not exist", text), -1;
    char iface_vrf[32] = "";
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, iface_vrf, sizeof iface_vrf) != 0)
        return log_err(kFn, "ZEXconfig_get_vrf_instance_name_by_desc failed");
    if (!lh_netns_eq(iface_vrf, vrf)) {
        // An interface in another VRF is reported as not existing there. Without a VRF name the
        // message leaves out the VRF instead of printing empty quotes.
        if (vrf[0]) zex::err::write_at_end(err, "update-source interface '%s' does not exist in VRF '%s'", text, vrf);
        else zex::err::write_at_end(err, "update-source interface '%s' does not exist", text);
        return -1;
    }
    if (gre_in_ethernet_mode(as_root(root), d))
        return zex::err::write_at_end(err, "update-source tunnel '%s' in ethernet mode", text), -1;
    Units failed = 0;
    // Negative is a failed test and goes to the log, while zero is a user's mistake: the message
    // then names the interface and the units that cannot use it.
    const int compatible = ZEXconfig_iface_units_compatibility_with_obj(&d, owner, &failed);
    if (compatible < 0) return log_err(kFn, "ZEXconfig_iface_units_compatibility_with_obj failed");
    if (compatible == 0) {
        zex::err::append(err, "interface '%s' cannot be used as update-source", ZEXconfig_iface_stringize_desc_static(&d, 0));
        zex::err::add_units(err, failed);
        return -1;
    }
    // An interface with a DHCP client for this IP version is accepted without a static address, as
    // its address comes at run time. Zero and negative results both fall through to the static
    // address lookup.
    if (ZEXconfig_iface_dhcp_client_is_enable(root, &d, version) > 0) return 0;
    const int idx = ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d);
    if (idx < 0) {
        ZEXlog_is_eq(kFn, __LINE__, "iface_idx", idx, -1);
        return log_err(kFn, "ZEXconfig_static_addrs_any_addr_exist_by_desc failed");
    }
    const Units units = rule_units(owner);
    Units missing = 0;
    const ZEXconfig_ip_iface_t *ip = as_root(root)->ip_interfaces.ifaces.element[idx];
    // An interface record that is not in use holds no addresses, so all the instance's units are
    // reported as missing one, without asking the address lookup.
    if (ZEXobject_in_use(ip)) {
        const int exist = ZEXconfig_static_addrs_any_addr_exist(&units, ip, version, &missing);
        if (exist < 0) return log_err(kFn, "ZEXconfig_static_addrs_any_addr_exist_by_desc failed");
        if (exist != 0) return 0;
    } else {
        missing = units;
    }
    zex::err::append(err, "update-source interface '%s' does not have %s address", text,
                     network_ip_version_is_ip6(version) ? "IPv6" : "IPv4");
    // A descriptor that already names a definite unit gets no unit list, because the interface's
    // name in the message tells the unit. The list is added for the other interfaces, and for a
    // unit slot whose unit is left unspecified.
    if (!(ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d))) zex::err::add_units(err, missing);
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_routing_update_source_check_attr(void *root, const ZEXconfig_ip_source_t *source, const void *owner,
                                               const char *vrf, uint32_t ip_version, ZEXobject_error_description *err) {
    ZEX_LOG_DBG("<%s> checking update-source attribute", __func__);
    if (!given(__func__, __LINE__, {{root, "root"}, {source, "src"}, {owner, "obj"}, {vrf, "vrf_instance"}, {err, "err"}}))
        return -1;
    // This guard lets interface_source treat a version that is not IPv6 as IPv4 when it words its
    // message.
    if (!network_ip_version_is_ip4(ip_version) && !network_ip_version_is_ip6(ip_version))
        return log_err(__func__, "IP address version invalid");
    // A description that already has a write position is left alone, so that a prefix put there by
    // the caller, such as the BGP check below, stays in front of the messages appended at the end.
    if (!err->end) zex::err::rewind(err);
    // A BGP session leaves from an address or an interface, never from an
    // object group, which the platform's test admits for other sources.
    const uint32_t kind = ZEXconfig_ip_source_get_type(source);
    if (!ZEXconfig_ip_source_is_valid_update_source(source) ||
        (kind != ZEXconfig_ip_source_address && kind != ZEXconfig_ip_source_interface))
        return zex::err::write_at_end(err, "update-source is invalid"), -1;
    char text[ZEXCONFIG_IP_SOURCE_STR_SIZE];
    if (ZEXconfig_ip_source_stringize(source, text, sizeof text) != 0)
        return log_err(__func__, "ZEXconfig_ip_source_stringize failed");
    // The test above admitted two kinds, so whatever is not an address here is an interface and
    // src.value can be read as one.
    if (kind == ZEXconfig_ip_source_address)
        return address_source(root, *source, text, owner, vrf, ip_version, err);
    return interface_source(root, *source, text, owner, vrf, ip_version, err);
}

int ZEXconfig_check_routing_common_bgp_update_source(void *root, const ZEXconfig_routing_bgp_t *instance,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda gives the name of its call
        // operator, not that of the enclosing function.
        if (!given("ZEXconfig_check_routing_common_bgp_update_source", __LINE__, {{root, "root"}, {instance, "bgp"}, {err, "err"}})) return -1;
        const std::string vrf = vrf_of(instance);
        int rc = 0;
        // Returns true to go on with the walk and false to stop it; the result itself travels in
        // rc, which both walks share. A neighbour whose update source is left at its default has
        // nothing to check.
        auto one = [&](const Neighbor &n, const char *prefix_fmt, const std::string &what) {
            if (ZEXconfig_ip_source_is_default(&n.update_source)) return true;
            zex::err::replace(err, prefix_fmt, instance->id.as, what.c_str());
            rc = ZEXconfig_routing_update_source_check_attr(root, &n.update_source, instance, vrf.c_str(),
                                                            network_ip_address_get_version(&n.address), err);
            return rc == 0;
        };
        until_gap(&instance->neighbors, [&](const Neighbor *n) {
            // A neighbour in a group is checked through a merged copy, so an update source
            // inherited from the group is tested as well. The copy lives for this one callback,
            // and p must not outlive it.
            Neighbor storage;
            const Neighbor *p = n;
            if (n->group_name[0]) {
                if (ZEXconfig_routing_bgp_prepare_neighbor(&storage, n) != 0) {
                    log_err("ZEXconfig_check_routing_common_bgp_update_source", "ZEXconfig_routing_bgp_prepare_neighbor failed");
                    explain_missing_group(root, *n, err);
                    // The comma expression records the failure in rc and yields false, which ends
                    // the walk.
                    return (rc = -1), false;
                }
                p = &storage;
            }
            return one(*p, "BGP '%u' neighbor '%s': ", address_text(n->address));
        });
        // Stopping here keeps the neighbour's error text from being replaced by the prefix of the
        // first listen range.
        if (rc) return -1;
        until_gap(&instance->listen_ranges, [&](const ListenRange *r) {
            if (!r->enable) return true;
            Neighbor storage;
            // A listen range is expanded every time, with or without a group, since the check
            // works on a Neighbor and a range has to be turned into one.
            if (ZEXconfig_routing_bgp_prepare_neighbor_listen_range(&storage, r) != 0) {
                log_err("ZEXconfig_check_routing_common_bgp_update_source", "ZEXconfig_routing_bgp_prepare_neighbor_listen_range failed");
                explain_missing_group(root, *r, err);
                return (rc = -1), false;
            }
            return one(storage, "BGP '%u' listen-range '%s': ", network_ip_stringize_prefix_static(&r->prefix));
        });
        return rc ? -1 : 0;
    });
}

}  // extern "C"
