// What the interior routing sources share: the records, the two OSPF
// versions' differences in one table, the argument guards and the list
// mechanics of the common kinds.
#ifndef ZEX_ROUTING_IGP_INTERNAL_HPP
#define ZEX_ROUTING_IGP_INTERNAL_HPP

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "error_record.hpp"
#include "lh.h"
#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "core/root_cast.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace zex::igp {

using Ospf = ZEXconfig_routing_ospf_t;
using Ospfs = ZEXconfig_routing_ospfs_t;
using Summary = ZEXconfig_routing_ospf_summary_t;
using Summaries = ZEXconfig_routing_ospf_summaries_t;
using Network = ZEXconfig_routing_ospf_network_t;
using Networks = ZEXconfig_routing_ospf_networks_t;
using Neighbor = ZEXconfig_routing_ospf_neighbor_t;
using Neighbors = ZEXconfig_routing_ospf_neighbors_t;

using zex::core::log_dbg;
using zex::core::log_err;
using zex::og::given;
inline constexpr auto &value_guard = zex::core::value_args;

constexpr uint32_t kV4 = NETWORK_IP_VERSION_4, kV6 = NETWORK_IP_VERSION_6;
constexpr uint32_t kProcessMin = ZEXCONFIG_ROUTING_OSPF_PROCESS_MIN, kProcessMax = ZEXCONFIG_ROUTING_OSPF_PROCESS_MAX;

// What sets one OSPF version's nodes apart from the other's.
struct OspfVersion {
    uint32_t ip_version;
    const char *word;  // "OSPF" or "OSPFv3", as messages name the protocol
    uint32_t instance, summaries, summary, networks, network, neighbors, neighbor;
    uint32_t areas, area, vlinks, vlink;
};
constexpr OspfVersion kOspf2{kV4,
                             "OSPF",
                             ZEXconfig_type__routing_ospf,
                             ZEXconfig_type__routing_ospf_summaries,
                             ZEXconfig_type__routing_ospf_summary,
                             ZEXconfig_type__routing_ospf_networks,
                             ZEXconfig_type__routing_ospf_network,
                             ZEXconfig_type__routing_ospf_neighbors,
                             ZEXconfig_type__routing_ospf_neighbor,
                             ZEXconfig_type__routing_ospf_areas,
                             ZEXconfig_type__routing_ospf_area,
                             ZEXconfig_type__routing_ospf_vlinks,
                             ZEXconfig_type__routing_ospf_vlink};
constexpr OspfVersion kOspf3{kV6,
                             "OSPFv3",
                             ZEXconfig_type__routing_ipv6_ospf,
                             ZEXconfig_type__routing_ipv6_ospf_summaries,
                             ZEXconfig_type__routing_ipv6_ospf_summary,
                             ZEXconfig_type__routing_ipv6_ospf_networks,
                             ZEXconfig_type__routing_ipv6_ospf_network,
                             ZEXconfig_type__routing_ipv6_ospf_neighbors,
                             ZEXconfig_type__routing_ipv6_ospf_neighbor,
                             ZEXconfig_type__routing_ipv6_ospf_areas,
                             ZEXconfig_type__routing_ipv6_ospf_area,
                             ZEXconfig_type__routing_ipv6_ospf_vlinks,
                             ZEXconfig_type__routing_ipv6_ospf_vlink};
// The version table of an IP version, or null (logged as a bad version).
const OspfVersion *ospf_version(uint32_t ip_version, const char *fn);

// The instance number and area that an IP interface's per-interface settings
// of the version name (the two records share these fields).
inline void iface_ospf_key(const ZEXconfig_ip_iface_t *ip, uint32_t ip_version, uint32_t &instance, ZEXconfig_dot_decimal_t &area) {
    if (ip_version == kV6) {
        const ZEXconfig_ip_iface_ipv6_ospf_t *o = ZEXconfig_ip_iface_ipv6_ospf_of_const(ip);
        instance = o->instance;
        memcpy(&area, &o->area, sizeof area);
    } else {
        const ZEXconfig_ip_iface_ospf_t *o = ZEXconfig_ip_iface_ospf_of_const(ip);
        instance = o->instance;
        memcpy(&area, &o->area, sizeof area);
    }
}

// The init of an element: header, out of use.
inline bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
    return true;
}

// A list's search or alloc callback made from an entry point that takes no
// error record.
template <int (*F)(void *, const char *, void *)>
int without_err(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return F(list, name, root);
}

// The declaration of an inline list whose search and alloc entry points take
// no error record, as this folder's keyed lists do.
template <int (*search)(void *, const char *, void *), int (*alloc)(void *, const char *, void *)>
constexpr zex::NodeDecl keyed_list(const char *build_name, uint32_t capacity, zex::ElementDecl element,
                                   ZEXobject_names_get_fn names_get, ZEXobject_create_fn create) {
    return zex::list(build_name, ZEXobject_kind_list, capacity, element,
                     zex::Callbacks{.names_get = names_get,
                                    .search = without_err<search>,
                                    .create = create,
                                    .alloc = without_err<alloc>});
}

// Attribute tables one after another, as one table: for the nodes of two
// versions that share most of their attributes.
template <size_t... N>
constexpr std::array<zex::AttrDecl, (N + ...)> joined(const std::array<zex::AttrDecl, N> &...parts) {
    std::array<zex::AttrDecl, (N + ...)> all{};
    auto *at = all.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return all;
}

// The list of one IP version among a root's twin records (the OSPF one and
// the OSPFv3 one), or null for another version.
template <typename L, size_t N>
const L *by_version(uint32_t ip_version, const uint8_t (&v4)[N], const uint8_t (&v6)[N]) {
    static_assert(sizeof(L) == N, "the record fills its place in the root");
    if (ip_version == kV4) return reinterpret_cast<const L *>(v4);
    if (ip_version == kV6) return reinterpret_cast<const L *>(v6);
    return nullptr;
}

// The init of an inline list: header, in use, every slot initialised with
// the list as parent.
template <typename L>
void init_inline_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init)(void *, void *),
                      const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line)) return;
    auto *l = static_cast<L *>(o);
    for (auto &e : l->element) init(&e, l);
}

// The VRF field of a record as a text.
template <size_t N>
std::string field(const char (&f)[N]) {
    return std::string(f, strnlen(f, N));
}

// The VRF deletion guard's scan of one list: the first element in use of
// the VRF fills the user (its VRF, then what fill(element, user) adds, false
// when a text cannot be made).
template <typename L, typename Fill>
int vrf_user(const L *l, const char *vrf, ZEXconfig_vrf_user_t *user, Fill fill) {
    const int i = zex::og::find(l, [&](const auto &e) { return lh_netns_eq(e.vrf, vrf); });
    if (i < 0) return 0;
    const auto &e = l->element[i];
    zex::og::copy_cut(user->vrf, field(e.vrf).c_str());
    return fill(e, *user) ? 1 : -1;
}

// Whether two VRF names (the global VRF is "") are one VRF.
inline bool same_vrf(const char *a, const char *b) { return lh_netns_eq(a ? a : "", b ? b : "") != 0; }

// Whether a list of redistributed processes holds that number in use.
template <typename L>
bool names_number(const L &list, uint32_t number) {
    for (const auto &e : list.element)
        if (ZEXobject_in_use(&e) && e.number == number) return true;
    return false;
}

// The names query of an instance list: the process numbers ("%d" each) of
// the instances in use of the VRF filter ("all" every VRF; none the global
// one), in slot order.
template <typename L>
int process_names(const void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    char vrf[32] = {};
    if (filter) snprintf(vrf, sizeof vrf, "%s", filter);
    const bool all = lh_netns_eq(vrf, "all") != 0;
    for (const auto &e : static_cast<const L *>(list)->element) {
        if (!ZEXobject_in_use(&e) || (!all && !same_vrf(e.vrf, vrf))) continue;
        char number[16];
        snprintf(number, sizeof number, "%d", static_cast<int>(e.process));
        if (ZEXconfig_buffer_add(buffer, size, length, number) != 0) return -1;
    }
    return 0;
}

// The IP interfaces in use whose IS-IS settings are enabled and name the
// process (in any VRF), in list order. While a validation runs the answer
// comes from one walk of the interfaces kept for the run.
const std::vector<const ZEXconfig_ip_iface_t *> &isis_ifaces(const void *root, uint32_t process);

}  // namespace zex::igp

#endif
