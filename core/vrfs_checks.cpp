// Checks of the VRF settings: RIB reservations, access groups, DHCP servers,
// DNS source address and local policy route map, and the VRF area check.
#include <string>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "core/vrfs_internal.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "error_record.hpp"
#include "core/root_cast.hpp"
#include "boundary.hpp"


namespace {

using V = ZEXconfig_vrf_t;


// The argument rules every attribute check shares.
bool args_ok(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    // Callers pass their own name as fn, so a bad argument is logged under the exported function
    // and not under this helper.
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return false;
    // A null ptr with size 0 is let through and means that no value is set; the callers test for
    // it next and answer 0. A null ptr with a size, or a ptr with size 0, contradicts itself and
    // fails.
    if (!ptr && size) return zex::null_line(fn, __LINE__, "ptr", false);
    if (ptr && !size) return ZEXlog_is_eq_u(fn, __LINE__, "size", size, 0), false;
    return true;
}

// Passes when no group is given or when the named network group is found under root, and otherwise
// writes the refusal. The format must take two strings, the VRF name and then the group name.
int access_group_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                       const char *format, const char *fn) {
    if (!args_ok(root, o, ptr, size, err, fn)) return -1;
    if (!ptr) return 0;
    const char *name = static_cast<const char *>(ptr);
    if (ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root)) return 0;
    zex::err::write_at_end(err, format, static_cast<V *>(o)->name, name);
    return -1;
}

// One RIB pool: the VRF attribute, the routing "rib" field that holds the
// global share, the pool and the protocol words of the message.
struct Pool {
    // Pointers to members let one rib_check serve all six attributes: this one picks the same
    // reservation out of every VRF, and the next picks the matching global reservation.
    uint32_t V::*field;
    uint32_t ZEXconfig_routing_rib_t::*global;  // the global size in the rib record
    // The whole pool, shared by the global reservation and those of all VRFs. It is signed because
    // rib_check compares signed amounts.
    int32_t size;
    const char *words;
};
// Each protocol and address family has a pool of its own, so an IPv6 BGP reservation takes nothing
// from the IPv4 BGP pool. The field and the global member of a row must belong to the same pool,
// or the sum in rib_check mixes two of them.
constexpr Pool kBgp{&V::bgp_rib_max_size, &ZEXconfig_routing_rib_t::bgp_max_size, 5000000, "BGP"};
constexpr Pool kOspf{&V::ospf_rib_max_size, &ZEXconfig_routing_rib_t::ospf_max_size, 500000, "OSPF"};
constexpr Pool kIsis{&V::isis_rib_max_size, &ZEXconfig_routing_rib_t::isis_max_size, 500000, "ISIS"};
constexpr Pool kBgp6{&V::ipv6_bgp_rib_max_size, &ZEXconfig_routing_rib_t::ipv6_bgp_max_size, 5000000, "IPv6 BGP"};
constexpr Pool kOspf6{&V::ipv6_ospf_rib_max_size, &ZEXconfig_routing_rib_t::ipv6_ospf_max_size, 500000, "OSPFv3"};
constexpr Pool kIsis6{&V::ipv6_isis_rib_max_size, &ZEXconfig_routing_rib_t::ipv6_isis_max_size, 500000, "IPv6 ISIS"};

// The record is packed: the size is read by copy.
uint32_t global_share(void *root, const Pool &p) {
    uint32_t n;
    memcpy(&n, &(as_root(root)->routing.rib.*p.global), sizeof n);
    return n;
}

// Answers whether the VRF may reserve the size at ptr, by taking the global share and the other
// VRFs' reservations from the pool and comparing what is left.
int rib_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const Pool &p,
              const char *fn) {
    if (!args_ok(root, o, ptr, size, err, fn)) return -1;
    if (!ptr) return 0;
    const V *vrf = static_cast<const V *>(o);
    uint32_t wanted = 0;
    // Copies at most four bytes and needs no alignment of ptr. With a shorter value the remaining
    // bytes of wanted keep the zero set above.
    memcpy(&wanted, ptr, sizeof wanted < size ? sizeof wanted : size);
    // The VRF under check is left out by name, because the wanted size replaces its present
    // reservation and would otherwise be counted on top of it. Slots not in use reserve nothing.
    uint32_t others = 0;
    for (const V &v : as_root(root)->vrfs.element)
        if (ZEXobject_in_use(&v) && !lh_netns_eq(v.name, vrf->name)) others += v.*p.field;
    // The sum is unsigned and the difference is turned signed, so an overdrawn pool shows as a
    // negative amount. With the OSPF pool of 500000, a global share of 300000 and 150000 in other
    // VRFs, 50000 is free: a wish for 50000 passes and one for 60000 is refused.
    const int32_t free_size = static_cast<int32_t>(static_cast<uint32_t>(p.size) - (global_share(root, p) + others));
    if (free_size >= static_cast<int32_t>(wanted)) return 0;
    const zex::err::Written w = zex::err::replace(
        err, "check 'VRF %s': can not change the size of the RIB for %s routes. Not enough resources.", vrf->name, p.words);
    // The free part takes the place of the final full stop.
    if (w && free_size != 0) {
        // Drops the last character, the full stop, so that the text goes on as "Not enough
        // resources (free 50000)." When nothing is free the sentence stays as it was.
        zex::err::cut_back(err, err->end - 1);
        zex::err::append(err, " (free %d).", free_size);
    }
    return -1;
}

// Shared by the IPv4 and IPv6 enable checks. The callers pass version 1 for IPv4 and 2 for IPv6,
// with a format that takes the VRF name twice.
int dhcp_enable_check(void *root, void *o, ZEXobject_error_description *err, uint32_t version, const char *format,
                      const char *fn) {
    if (!zex::given(fn, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const V *vrf = static_cast<const V *>(o);
    // The address search gets this set to fill, and on a refusal the set is added to the error so
    // that the message can tell which units are concerned.
    ZEXobject_units_set missing = 0;
    // Three outcomes are told apart: -1 is a failed search, which is logged without a message in
    // err, 0 means no address and is refused, and any other value passes.
    const int exist = ZEXconfig_static_addrs_any_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, vrf->name, 0, version, &missing);
    if (exist == -1) return ZEXlog_is_eq(fn, __LINE__, "addr_exist", exist, -1), -1;
    if (exist != 0) return 0;
    if (!zex::err::append(err, format, vrf->name, vrf->name)) zex::null_line(fn, __LINE__, "(err)->end");
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

// The DHCP server of a VRF needs an address in the VRF and a pool bound to it.
int dhcp_server_check(void *root, V *vrf, ZEXobject_error_description *err, bool v6, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {vrf, "vrf"}, {err, "err"}})) return -1;
    // Only the value 1 counts as enabled. The local copy is there to be passed as the value and
    // size of the attribute; the enable checks below leave both parameters unused.
    const uint8_t enabled = v6 ? vrf->dhcp6_server_enable : vrf->dhcp_server_enable;
    if (enabled != 1) return 0;
    const int rc = v6 ? ZEXconfig_check_vrf_dhcp6_server_enable(root, vrf, &enabled, 1, err)
                      : ZEXconfig_check_vrf_dhcp_server_enable(root, vrf, &enabled, 1, err);
    // The address is checked before the pool, so a VRF lacking both is reported for the address.
    if (rc != 0) return -1;
    // Only a positive answer passes; 0 and -1 both lead to the message about the pool.
    if (zex::core::vrf_dhcp_pools(root, vrf->name, v6) > 0) return 0;
    zex::err::write(err,
                       v6 ? "check 'ipv6 dhcp-server vrf %s': ipv6 dhcp-server pool is not presented in VRF %s"
                          : "check 'ip dhcp-server vrf %s': ip dhcp-server pool is not presented in VRF %s",
                       vrf->name, vrf->name);
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_check_vrf_ssh_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return access_group_check(root, o, ptr, size, err,
                              "check SSH server in VRF %s 'access-addresses': object-group network '%s' does not exist",
                              __func__);
}
int ZEXconfig_check_vrf_telnet_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return access_group_check(root, o, ptr, size, err,
                              "check Telnet server in VRF %s 'access-addresses': object-group network '%s' does not exist",
                              __func__);
}

// Pastes the protocol into the function name, so ospf gives ZEXconfig_check_vrf_ospf_rib_max_size.
// Because __func__ is expanded inside the generated function, each one logs under its own name.
#define ZEX_RIB_CHECK(name, pool)                                                                        \
    int ZEXconfig_check_vrf_##name##_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,   \
                                                  ZEXobject_error_description *err) {                    \
        return rib_check(root, o, ptr, size, err, pool, __func__);                                       \
    }
ZEX_RIB_CHECK(bgp, kBgp)
ZEX_RIB_CHECK(ospf, kOspf)
ZEX_RIB_CHECK(isis, kIsis)
ZEX_RIB_CHECK(ipv6_bgp, kBgp6)
ZEX_RIB_CHECK(ipv6_ospf, kOspf6)
ZEX_RIB_CHECK(ipv6_isis, kIsis6)
#undef ZEX_RIB_CHECK

int ZEXconfig_check_vrf_dhcp_server_enable(void *root, void *o, const void *, uint32_t,
                                           ZEXobject_error_description *err) {
    return dhcp_enable_check(root, o, err, 1,
                             "check 'ip dhcp-server vrf %s': IP address is not presented in any of the interfaces in VRF %s",
                             __func__);
}
int ZEXconfig_check_vrf_dhcp6_server_enable(void *root, void *o, const void *, uint32_t,
                                            ZEXobject_error_description *err) {
    return dhcp_enable_check(root, o, err, 2,
                             "check 'ipv6 dhcp-server vrf %s': IPv6 address is not presented in any of the interfaces in VRF %s",
                             __func__);
}

int ZEXconfig_check_vrf_dhcp_server(void *root, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err) {
    return dhcp_server_check(root, vrf, err, false, __func__);
}
int ZEXconfig_check_vrf_dhcp6_server(void *root, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err) {
    return dhcp_server_check(root, vrf, err, true, __func__);
}

int ZEXconfig_check_vrf_dns_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    // Unlike the other attribute checks, a null ptr is an error here and does not stand for an
    // unset value; an unset source is a default record, tested below.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}, {ptr, "ptr"}})) return -1;
    if (size != sizeof(ZEXconfig_ip_source_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 40), -1;
    if (ZEXconfig_ip_source_is_default(ptr)) return ZEXobject_error_description_clear(err), 0;
    const V *vrf = static_cast<const V *>(o);
    // The prefix is written before the source check because the outcome is not known yet. If the
    // check passes, the record has to be cleared again, or a successful call would leave half a
    // message behind.
    if (!zex::err::append(err, "check domain 'source-address' vrf %s: ", vrf->name))
        zex::null_line(__func__, __LINE__, "(err)->end");
    if (ZEXconfig_ip_source_check(root, ptr, vrf->name, 1, 1, err) != 0) return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_check_vrf_local_policy_route_map(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda gives the name of its call
        // operator, not that of the function around it.
        if (!args_ok(root, o, ptr, size, err, "ZEXconfig_check_vrf_local_policy_route_map")) return -1;
        if (!ptr) return 0;
        // The length is bounded by size, so a name that fills its whole field without a terminator
        // is still read within the field. The string then supplies the terminator that the calls
        // below need.
        const std::string name(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, name.c_str(), root) < 0) {
            zex::err::append(err, "check 'ip local policy route-map' - route-map %s does not exist", name.c_str());
            return -1;
        }
        static constexpr ZEXconfig_route_map_policy_texts_t kTexts{
            "check 'ip local policy route-map': invalid nexthop action", "specified policy '%s' for route-map '%s' does not exist",
            ZEXobject_error_written, ZEXobject_error_replaces};
        // That the route map exists has been settled above; this looks into its policy rules, with
        // the texts to be used for this attribute.
        return ZEXconfig_routing_route_map_check_policy_rules(root, name.c_str(), &kTexts, err);
    });
}

// Stops at the first VRF that fails, so err describes one problem. Every lookup runs against the
// candidate configuration.
int ZEXconfig_check_vrfs(ZEXconfigs *cfgs, ZEXconfig_vrfs_t *vrfs, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {vrfs, "cfg"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    // All slots are visited without an in-use test. A slot with both server flags other than 1 and
    // a default source address passes all three checks.
    for (V &v : vrfs->element) {
        if (ZEXconfig_check_vrf_dhcp_server(root, &v, err) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_check_vrf_dhcp_server_enable failed", __func__);
            return -1;
        }
        if (v.dhcp6_server_enable == 1 && ZEXconfig_check_vrf_dhcp6_server(root, &v, err) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_check_vrf_dhcp6_server_enable failed", __func__);
            return -1;
        }
        if (ZEXconfig_check_vrf_dns_source_address(root, &v, &v.dns_source_address, sizeof v.dns_source_address, err) != 0)
            return -1;
    }
    return 0;
}

int ZEXconfig_check_vrf(ZEXconfigs *cfgs, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {vrf, "vrf"}, {err, "err"}})) return -1;
    // An empty name means that no route map is set, so there is nothing to look up.
    if (!vrf->local_policy_route_map[0]) return 0;
    // Only a negative result counts as a failure; zero and positive ones both become 0.
    return ZEXconfig_check_vrf_local_policy_route_map(&cfgs->candidate, vrf, vrf->local_policy_route_map,
                                                      sizeof vrf->local_policy_route_map, err) < 0 ? -1 : 0;
}

}  // extern "C"
