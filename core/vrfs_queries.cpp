// What the other subsystems ask about VRFs: existence, route distinguisher,
// the VRF of an interface and the RIB reservations.
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "lh.h"
#include "core/node_read.hpp"
#include "core/vrfs_internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using V = ZEXconfig_vrf_t;
using L = ZEXconfig_vrfs_t;

const V *find(const void *list, const char *name) {
    const L *l = static_cast<const L *>(list);
    for (const V &v : l->element)
        if (ZEXobject_in_use(&v) && lh_netns_eq(v.name, name)) return &v;
    return nullptr;
}

// How a kind's membership in a non-global VRF is read by
// ZEXconfig_iface_is_included_into_vrf.
enum Included : uint8_t { kByFirstByte, kByNamespace, kNever };
// What an element at the index found means.
enum Found : uint8_t { kAny, kInUse };

int sub_index(const void *list, const ZEXconfig_iface_desc_t *d) { return ZEXconfig_interfaces_get_sub_idx(d, list); }
int qinq_index(const void *list, const ZEXconfig_iface_desc_t *d) { return ZEXconfig_qinq_search_by_desc(list, d); }

using Root = ZEXconfig_root_t;

// The VRF field of an element of type T, by the field's name in T.
template <typename T>
const char *vrf_field(const void *el) {
    return static_cast<const T *>(el)->vrf;
}
template <typename T>
const char *vrf_instance_field(const void *el) {
    return static_cast<const T *>(el)->vrf_instance;
}

// One interface kind: where its list is in the root, how the descriptor
// gives the element's slot, and the element's VRF field (none for the kinds
// vrf_of reads from their records directly).
struct KindRow {
    uint8_t first, last;
    const void *(*list)(const Root *);
    int (*to_idx)(const ZEXconfig_iface_desc_t *);
    int (*search)(const void *list, const ZEXconfig_iface_desc_t *);
    Found found;
    Included included;
    const char *(*vrf)(const void *element);
};

#define ZEX_KIND_LIST(path) [](const Root *r) -> const void * { return &r->path; }
// In the order the kinds are tested.
constexpr KindRow kKinds[] = {
    {0, 7, ZEX_KIND_LIST(interfaces.ports), ZEXconfig_iface_desc_to_port, nullptr, kInUse, kByFirstByte,
     vrf_field<ZEXconfig_interfaces_port_t>},
    {8, 9, ZEX_KIND_LIST(interfaces.trunks), ZEXconfig_iface_desc_to_trunk, nullptr, kInUse, kByFirstByte,
     vrf_field<ZEXconfig_interfaces_trunk_t>},
    {41, 41, ZEX_KIND_LIST(bridges), ZEXconfig_iface_desc_to_bridge, nullptr, kAny, kByFirstByte, vrf_field<ZEXconfig_bridge_t>},
    {11, 18, ZEX_KIND_LIST(interfaces.subs), nullptr, sub_index, kAny, kByFirstByte, nullptr},
    {21, 28, ZEX_KIND_LIST(interfaces.qinq_list), nullptr, qinq_index, kAny, kByFirstByte, nullptr},
    {35, 35, ZEX_KIND_LIST(tunnels.ip4ip4s), ZEXconfig_iface_desc_to_ip4ip4, nullptr, kAny, kByFirstByte,
     vrf_instance_field<ZEXconfig_tunnels_ip4ip4_t>},
    {33, 33, ZEX_KIND_LIST(tunnels.gres), ZEXconfig_iface_desc_to_gre, nullptr, kAny, kByFirstByte, nullptr},
    {30, 30, ZEX_KIND_LIST(interfaces.loopback_list), ZEXconfig_iface_desc_to_loopback, nullptr, kAny, kByFirstByte,
     vrf_field<ZEXconfig_interfaces_loopback_t>},
    {36, 36, ZEX_KIND_LIST(tunnels.lts), ZEXconfig_iface_desc_to_lt, nullptr, kAny, kByFirstByte,
     vrf_instance_field<ZEXconfig_tunnels_lt_t>},
    {48, 48, ZEX_KIND_LIST(interfaces.modem_list), ZEXconfig_iface_desc_to_modem, nullptr, kAny, kNever,
     vrf_field<ZEXconfig_interfaces_modem_t>},
    {37, 37, ZEX_KIND_LIST(tunnels.pptps), ZEXconfig_iface_desc_to_pptp, nullptr, kAny, kNever,
     vrf_instance_field<ZEXconfig_tunnels_pptp_t>},
    {31, 31, ZEX_KIND_LIST(tunnels.l2tps), ZEXconfig_iface_desc_to_l2tp, nullptr, kAny, kNever,
     vrf_field<ZEXconfig_tunnels_l2tp_t>},
    {38, 38, ZEX_KIND_LIST(tunnels.pppoes), ZEXconfig_iface_desc_to_pppoe, nullptr, kAny, kNever,
     vrf_instance_field<ZEXconfig_tunnels_pppoe_t>},
    {39, 39, ZEX_KIND_LIST(tunnels.openvpns), ZEXconfig_iface_desc_to_openvpn, nullptr, kAny, kNever,
     vrf_instance_field<ZEXconfig_tunnels_openvpn_t>},
    {40, 40, ZEX_KIND_LIST(tunnels.wireguards), ZEXconfig_iface_desc_to_wireguard, nullptr, kInUse, kNever,
     vrf_instance_field<ZEXconfig_tunnels_wireguard_t>},
    {29, 29, ZEX_KIND_LIST(tunnels.vtis), ZEXconfig_iface_desc_to_vti, ZEXconfig_tunnels_vtis_search_vti_by_desc, kInUse,
     kByNamespace, vrf_instance_field<ZEXconfig_tunnels_vti_t>},
    {43, 43, ZEX_KIND_LIST(interfaces.e1_link_list), ZEXconfig_iface_desc_to_e1_link, nullptr, kAny, kByNamespace,
     vrf_field<ZEXconfig_interfaces_e1_link_t>},
    {44, 44, ZEX_KIND_LIST(interfaces.multilink_list), ZEXconfig_iface_desc_to_multilink, nullptr, kAny, kByNamespace,
     vrf_field<ZEXconfig_interfaces_multilink_t>},
};
#undef ZEX_KIND_LIST

// The first row of a kind, by a pass over the rows.
constexpr const KindRow *kind_scan(uint8_t kind) {
    for (const KindRow &r : kKinds)
        if (kind >= r.first && kind <= r.last) return &r;
    return nullptr;
}

// The row of every kind byte at once: every address of a load asks for
// the VRF of its interface, most of them of a kind some rows down the
// pass. 0: no row; else one past the row's place.
constexpr size_t kRows = std::size(kKinds);
static_assert(kRows < 255, "a row's place fits a byte");
struct KindIndex {
    uint8_t at[256] = {};
    constexpr KindIndex() {
        for (size_t i = kRows; i-- > 0;)  // from the last, so a kind's first row stays
            for (uint32_t k = kKinds[i].first; k <= kKinds[i].last; ++k) at[k] = static_cast<uint8_t>(i + 1);
    }
    constexpr const KindRow *of(uint8_t kind) const { return at[kind] ? &kKinds[at[kind] - 1] : nullptr; }
};
constexpr KindIndex kKindIndex;

// The index answers as the pass for every kind byte.
constexpr bool kind_index_is_the_scan() {
    for (uint32_t k = 0; k < 256; ++k)
        if (kKindIndex.of(static_cast<uint8_t>(k)) != kind_scan(static_cast<uint8_t>(k))) return false;
    return true;
}
static_assert(kind_index_is_the_scan(), "the kind index answers as the pass over the rows");

const KindRow *kind_row(const ZEXconfig_iface_desc_t *desc) { return kKindIndex.of(desc->kind); }

// The element of the interface: 1 found, 0 not found (or its list not described yet).
int element_of(const void *root, const ZEXconfig_iface_desc_t *d, const KindRow &row, const void **el) {
    const void *list = row.list(static_cast<const Root *>(root));
    const int idx = row.search ? row.search(list, d) : row.to_idx(d);
    const ZEXobject_ref_t *ref = idx >= 0 ? zex::core::described_ref(list) : nullptr;
    const ZEXobject_obj_t *o = ref ? ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx)) : nullptr;
    *el = o ? ZEXobject_OBJ_get(list, o) : nullptr;
    if (!*el || (row.found == kInUse && !ZEXobject_in_use(*el))) return 0;
    return 1;
}

// The "vrf-instance" of a sub-interface or Q-in-Q interface, read from its
// record in its list directly (a router holds them by the thousand): null
// when the list has no such interface. *read tells the record read.
const char *logical_vrf(const void *root, const ZEXconfig_iface_desc_t *d, zex::core::VrfRecord *read) {
    const auto &ifaces = static_cast<const ZEXconfig_root_t *>(root)->interfaces;
    if (d->kind >= 11 && d->kind <= 18) {
        const int idx = ZEXconfig_interfaces_get_sub_idx(d, &ifaces.subs);
        const ZEXconfig_interfaces_sub_t *s = idx >= 0 && idx < ZEXCONFIG_INTERFACES_SUBS_CNT ? &ifaces.subs.element[idx] : nullptr;
        if (s) *read = {s, idx};
        return s ? s->vrf : nullptr;
    }
    const int idx = ZEXconfig_qinq_search_by_desc(&ifaces.qinq_list, d);
    const ZEXconfig_interfaces_qinq_t *q = idx >= 0 && idx < ZEXCONFIG_INTERFACES_QINQ_CNT ? ifaces.qinq_list.element[idx] : nullptr;
    if (q) *read = {q, idx};
    return q ? q->vrf : nullptr;
}

// The interface's own VRF field (or, for a port, what the ports subsystem
// answers): 1 with the name, 0 not found, -1 when a port's VRF cannot be resolved.
// *read tells the sub-interface or Q-in-Q record read, none for another kind.
int vrf_of(const void *root, const ZEXconfig_iface_desc_t *d, const KindRow &row, bool port_rule, const char **vrf,
           zex::core::VrfRecord *read) {
    *read = {};
    if (row.search == sub_index || row.search == qinq_index) {
        *vrf = logical_vrf(root, d, read);
        return *vrf ? 1 : 0;
    }
    if (row.to_idx == ZEXconfig_iface_desc_to_gre) {
        // Read from the tunnel's record: every address of a tunnel asks.
        const int idx = ZEXconfig_iface_desc_to_gre(d);
        if (idx < 0 || idx >= ZEXCONFIG_TUNNELS_GRES_CNT) return 0;
        const ZEXconfig_tunnels_gre_t &g = static_cast<const ZEXconfig_root_t *>(root)->tunnels.gres.element[idx];
        ZEXconfig_tunnels_gre_ask_address_fields(&g);
        *vrf = g.vrf_instance;
        return 1;
    }
    const void *el = nullptr;
    if (element_of(root, d, row, &el) == 0) return 0;
    if (port_rule && row.first == 0) {
        *vrf = ZEXconfig_interfaces_port_get_vrf_instance(const_cast<void *>(root),
                                                          static_cast<const ZEXconfig_interfaces_port_t *>(el));
        return *vrf ? 1 : -1;
    }
    *vrf = row.vrf(el);
    return 1;
}

using RibField = uint32_t V::*;
struct RibPair {
    RibField v4, v6;
};
constexpr RibPair kBgp{&V::bgp_rib_max_size, &V::ipv6_bgp_rib_max_size};
constexpr RibPair kOspf{&V::ospf_rib_max_size, &V::ipv6_ospf_rib_max_size};
constexpr RibPair kIsis{&V::isis_rib_max_size, &V::ipv6_isis_rib_max_size};

// The counters lie at any offset of the packed records: read by value.
uint32_t rib_of(const V &v, RibField f) {
    uint32_t n;
    memcpy(&n, &(v.*f), sizeof n);
    return n;
}

RibField select(const RibPair &p, network_ip_version_t version) {
    if (network_ip_version_is_ip4(version)) return p.v4;
    if (network_ip_version_is_ip6(version)) return p.v6;
    return nullptr;
}

int32_t total(const void *list, network_ip_version_t version, const RibPair &p, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "vrfs"}})) return -1;
    const L *l = static_cast<const L *>(list);
    const RibField f = select(p, version);
    if (!f) return -1;
    uint32_t sum = 0;
    for (const V &v : l->element)
        if (ZEXobject_in_use(&v)) sum += rib_of(v, f);
    return static_cast<int32_t>(sum);
}

int32_t rib_size(const void *l, const char *name, network_ip_version_t version, const RibPair &p, const char *fn) {
    if (!zex::given(fn, __LINE__, {{l, "vrfs"}, {name, "name"}})) return -1;
    const V *v = find(l, name);
    const RibField f = select(p, version);
    if (!v || !f) return -1;
    return static_cast<int32_t>(rib_of(*v, f));
}

bool all_found_in(const void *list_a, const void *list_b) {
    const L *a = static_cast<const L *>(list_a);
    const L *b = static_cast<const L *>(list_b);
    for (const V &v : a->element)
        if (ZEXobject_in_use(&v) && ZEXconfig_vrfs_search(const_cast<L *>(b), v.name, const_cast<L *>(a), nullptr) < 0)
            return false;
    return true;
}

}  // namespace

extern "C" {

int ZEXconfig_vrf_instance_is_exist(const void *vrfs, const char *vrf_instance) {
    if (!zex::given(__func__, __LINE__, {{vrfs, "vrfs"}, {vrf_instance, "vrf_instance"}})) return -1;
    return find(vrfs, vrf_instance) ? 1 : 0;
}

int ZEXconfig_vrf_rd_is_configured(const void *vrfs, const char *vrf_instance) {
    if (!zex::given(__func__, __LINE__, {{vrfs, "vrfs"}, {vrf_instance, "vrf_instance"}})) return -1;
    const V *v = find(vrfs, vrf_instance);
    return v && v->rd.global != 0 ? 1 : 0;
}

}  // extern "C"

int zex::core::vrf_name_and_record(const void *root, const ZEXconfig_iface_desc_t *desc, char *name, size_t size,
                                   VrfRecord *read) {
    static constexpr const char *kFn = "ZEXconfig_get_vrf_instance_name_by_desc";
    *read = {};
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "desc"}, {name, "name"}})) return -1;
    if (size) name[0] = 0;
    const KindRow *row = kind_row(desc);
    if (!row) return 0;
    const char *vrf = nullptr;
    const int found = vrf_of(root, desc, *row, true, &vrf, read);
    if (found < 0) return zex::null_line(kFn, __LINE__, "vrf_instance", -1);
    if (found == 0) return 0;
    // Copied as far as it fits and always ended; a cut name answers -1.
    const size_t len = strlen(vrf);
    if (size == 0) return -1;
    const size_t n = len < size ? len : size - 1;
    memcpy(name, vrf, n);
    name[n] = 0;
    return len < size ? 0 : -1;
}

extern "C" {

int ZEXconfig_get_vrf_instance_name_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc, char *name,
                                            size_t size) {
    zex::core::VrfRecord read;
    return zex::core::vrf_name_and_record(root, desc, name, size, &read);
}

int ZEXconfig_iface_is_included_into_vrf(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    const KindRow *row = kind_row(desc);
    if (!row || row->included == kNever) return 0;
    const char *vrf = nullptr;
    zex::core::VrfRecord read;
    const int found = vrf_of(root, desc, *row, false, &vrf, &read);
    if (found <= 0 || !vrf) {
        if (desc->kind >= 21 && desc->kind <= 28) return ZEXlog_is_eq(__func__, __LINE__, "idx", -1, -1), -1;
        return 0;
    }
    return row->included == kByFirstByte ? vrf[0] != 0 : !lh_netns_is_default(vrf);
}

int ZEXconfig_iface_vrf_instance_was_changed_roots(const void *root_a, const void *root_b,
                                                   const ZEXconfig_iface_desc_t *desc) {
    char a[ZEXCONFIG_VRF_NAME_SIZE], b[ZEXCONFIG_VRF_NAME_SIZE];
    if (ZEXconfig_get_vrf_instance_name_by_desc(root_a, desc, a, sizeof a) == -1 ||
        ZEXconfig_get_vrf_instance_name_by_desc(root_b, desc, b, sizeof b) == -1) {
        ZEX_LOG_DBG("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return -1;
    }
    return lh_netns_eq(a, b) ? 0 : 1;
}

int ZEXconfig_iface_vrf_instance_was_changed(const void *root_a, const void *root_b,
                                             const ZEXconfig_iface_desc_t *desc) {
    return ZEXconfig_iface_vrf_instance_was_changed_roots(root_a, root_b, desc);
}

int32_t ZEXconfig_vrfs_total_used_bgp_rib_size(const void *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kBgp, __func__);
}
int32_t ZEXconfig_vrfs_total_used_ospf_rib_size(const void *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kOspf, __func__);
}
int32_t ZEXconfig_vrfs_total_used_isis_rib_size(const void *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kIsis, __func__);
}

int32_t ZEXconfig_vrf_get_bgp_rib_size(const void *vrfs, const char *name, network_ip_version_t version) {
    // Logged under the name of the version asked for.
    const char *fn = network_ip_version_is_ip6(version) ? "ZEXconfig_vrf_get_ipv6_bgp_rib_size"
                                                        : "ZEXconfig_vrf_get_ipv4_bgp_rib_size";
    return rib_size(vrfs, name, version, kBgp, fn);
}
int32_t ZEXconfig_vrf_get_ospf_rib_size(const void *vrfs, const char *name, network_ip_version_t version) {
    return rib_size(vrfs, name, version, kOspf, __func__);
}
int32_t ZEXconfig_vrf_get_isis_rib_size(const void *vrfs, const char *name, network_ip_version_t version) {
    return rib_size(vrfs, name, version, kIsis, __func__);
}

int ZEXconfig_vrfs_count_changes(const void *c_cfg, const void *r_cfg) {
    if (!zex::given(__func__, __LINE__, {{c_cfg, "c_cfg"}, {r_cfg, "r_cfg"}})) return 0;
    return all_found_in(c_cfg, r_cfg) && all_found_in(r_cfg, c_cfg) ? 0 : 1;
}

}  // extern "C"
