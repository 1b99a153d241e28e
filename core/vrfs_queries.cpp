// What the other subsystems ask about VRFs: existence, route distinguisher,
// the VRF of an interface and the RIB reservations.
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "lh.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/vrfs.h"

// The VRF of one interface as the subsystem that owns the interface kind
// answers it: 1 with the address of the element's vrf-instance field, 0 when
// the interface's element does not exist, -1 when its VRF cannot be resolved.
// Each kind is bound by name, so a kind answers "not found" until its
// subsystem is linked in.
typedef int (*iface_vrf_fn)(const void *root, const ZEXconfig_iface_desc_t *desc, const char **vrf);
#define ZEX_IFACE_VRF(name)                                                                         \
    extern "C" int vrf_of_##name(const void *, const ZEXconfig_iface_desc_t *, const char **) __asm__( \
        "ZEXconfig_iface_vrf_instance_get_" #name) __attribute__((weak));
ZEX_IFACE_VRF(port)      // the bridge's or port-channel's VRF for members
ZEX_IFACE_VRF(port_own)  // the port's own field
ZEX_IFACE_VRF(trunk)
ZEX_IFACE_VRF(bridge)
ZEX_IFACE_VRF(sub)
ZEX_IFACE_VRF(qinq)
ZEX_IFACE_VRF(ip4ip4)
ZEX_IFACE_VRF(gre)
ZEX_IFACE_VRF(loopback)
ZEX_IFACE_VRF(lt)
ZEX_IFACE_VRF(modem)
ZEX_IFACE_VRF(pptp)
ZEX_IFACE_VRF(l2tp)
ZEX_IFACE_VRF(pppoe)
ZEX_IFACE_VRF(openvpn)
ZEX_IFACE_VRF(wireguard)
ZEX_IFACE_VRF(vti)
ZEX_IFACE_VRF(e1_link)
ZEX_IFACE_VRF(multilink)
#undef ZEX_IFACE_VRF

namespace {

using V = ZEXconfig_vrf_t;
using L = ZEXconfig_vrfs_t;

bool in_use(const V &v) { return v.hdr.obj_flags & ZEXobject_flag_active; }

const V *find(const L *l, const char *name) {
    for (const V &v : l->element)
        if (in_use(v) && lh_netns_eq(v.name, name)) return &v;
    return nullptr;
}

// How a kind's membership in a non-global VRF is read by
// ZEXconfig_iface_is_included_into_vrf.
enum Included : uint8_t { kByFirstByte, kByNamespace, kNever };

struct KindRow {
    uint8_t first, last;
    iface_vrf_fn name_of;      // for the name query
    iface_vrf_fn included_of;  // for the membership query
    Included included;
};

// In the order the kinds are tested.
const KindRow kKinds[] = {
    {0, 7, vrf_of_port, vrf_of_port_own, kByFirstByte},
    {8, 9, vrf_of_trunk, vrf_of_trunk, kByFirstByte},
    {41, 41, vrf_of_bridge, vrf_of_bridge, kByFirstByte},
    {11, 18, vrf_of_sub, vrf_of_sub, kByFirstByte},
    {21, 28, vrf_of_qinq, vrf_of_qinq, kByFirstByte},
    {35, 35, vrf_of_ip4ip4, vrf_of_ip4ip4, kByFirstByte},
    {33, 33, vrf_of_gre, vrf_of_gre, kByFirstByte},
    {30, 30, vrf_of_loopback, vrf_of_loopback, kByFirstByte},
    {36, 36, vrf_of_lt, vrf_of_lt, kByFirstByte},
    {48, 48, vrf_of_modem, vrf_of_modem, kNever},
    {37, 37, vrf_of_pptp, vrf_of_pptp, kNever},
    {31, 31, vrf_of_l2tp, vrf_of_l2tp, kNever},
    {38, 38, vrf_of_pppoe, vrf_of_pppoe, kNever},
    {39, 39, vrf_of_openvpn, vrf_of_openvpn, kNever},
    {40, 40, vrf_of_wireguard, vrf_of_wireguard, kNever},
    {29, 29, vrf_of_vti, vrf_of_vti, kByNamespace},
    {43, 43, vrf_of_e1_link, vrf_of_e1_link, kByNamespace},
    {44, 44, vrf_of_multilink, vrf_of_multilink, kByNamespace},
};

const KindRow *kind_row(const ZEXconfig_iface_desc_t *desc) {
    for (const KindRow &r : kKinds)
        if (desc->kind >= r.first && desc->kind <= r.last) return &r;
    return nullptr;
}

using RibField = uint32_t V::*;
struct RibPair {
    RibField v4, v6;
};
constexpr RibPair kBgp{&V::bgp_rib_max_size, &V::ipv6_bgp_rib_max_size};
constexpr RibPair kOspf{&V::ospf_rib_max_size, &V::ipv6_ospf_rib_max_size};
constexpr RibPair kIsis{&V::isis_rib_max_size, &V::ipv6_isis_rib_max_size};

RibField select(const RibPair &p, network_ip_version_t version) {
    if (network_ip_version_is_ip4(version)) return p.v4;
    if (network_ip_version_is_ip6(version)) return p.v6;
    return nullptr;
}

int32_t total(const L *l, network_ip_version_t version, const RibPair &p, const char *fn) {
    if (!l) return ZEXlog_ptr_is_null(fn, __LINE__, "vrfs"), -1;
    const RibField f = select(p, version);
    if (!f) return -1;
    uint32_t sum = 0;
    for (const V &v : l->element)
        if (in_use(v)) sum += v.*f;
    return static_cast<int32_t>(sum);
}

int32_t rib_size(const L *l, const char *name, network_ip_version_t version, const RibPair &p, const char *fn) {
    if (!l) return ZEXlog_ptr_is_null(fn, __LINE__, "vrfs"), -1;
    if (!name) return ZEXlog_ptr_is_null(fn, __LINE__, "name"), -1;
    const V *v = find(l, name);
    const RibField f = select(p, version);
    if (!v || !f) return -1;
    return static_cast<int32_t>(v->*f);
}

bool all_found_in(const L *a, const L *b) {
    for (const V &v : a->element)
        if (in_use(v) && ZEXconfig_vrfs_search(const_cast<L *>(b), v.name, const_cast<L *>(a), nullptr) < 0)
            return false;
    return true;
}

}  // namespace

extern "C" {

int ZEXconfig_vrf_instance_is_exist(const ZEXconfig_vrfs_t *vrfs, const char *vrf_instance) {
    if (!vrfs) return ZEXlog_ptr_is_null(__func__, __LINE__, "vrfs"), -1;
    if (!vrf_instance) return ZEXlog_ptr_is_null(__func__, __LINE__, "vrf_instance"), -1;
    return find(vrfs, vrf_instance) ? 1 : 0;
}

int ZEXconfig_vrf_rd_is_configured(const ZEXconfig_vrfs_t *vrfs, const char *vrf_instance) {
    if (!vrfs) return ZEXlog_ptr_is_null(__func__, __LINE__, "vrfs"), -1;
    if (!vrf_instance) return ZEXlog_ptr_is_null(__func__, __LINE__, "vrf_instance"), -1;
    const V *v = find(vrfs, vrf_instance);
    return v && v->rd.global != 0 ? 1 : 0;
}

int ZEXconfig_get_vrf_instance_name_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc, char *name,
                                            size_t size) {
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    if (!desc) return ZEXlog_ptr_is_null(__func__, __LINE__, "desc"), -1;
    if (!name) return ZEXlog_ptr_is_null(__func__, __LINE__, "name"), -1;
    if (size) name[0] = 0;
    const KindRow *row = kind_row(desc);
    if (!row || !row->name_of) return 0;
    const char *vrf = nullptr;
    const int found = row->name_of(root, desc, &vrf);
    if (found < 0 || (found > 0 && !vrf)) return ZEXlog_ptr_is_null(__func__, __LINE__, "vrf_instance"), -1;
    if (found == 0) return 0;
    // Copied as far as it fits and always ended; a cut name answers -1.
    const size_t len = strlen(vrf);
    if (size == 0) return -1;
    const size_t n = len < size ? len : size - 1;
    memcpy(name, vrf, n);
    name[n] = 0;
    return len < size ? 0 : -1;
}

int ZEXconfig_iface_is_included_into_vrf(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!root) return ZEXlog_ptr_is_null(__func__, __LINE__, "root"), -1;
    if (!desc) return ZEXlog_ptr_is_null(__func__, __LINE__, "desc"), -1;
    const KindRow *row = kind_row(desc);
    if (!row || row->included == kNever || !row->included_of) return 0;
    const char *vrf = nullptr;
    const int found = row->included_of(root, desc, &vrf);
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

int32_t ZEXconfig_vrfs_total_used_bgp_rib_size(const ZEXconfig_vrfs_t *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kBgp, __func__);
}
int32_t ZEXconfig_vrfs_total_used_ospf_rib_size(const ZEXconfig_vrfs_t *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kOspf, __func__);
}
int32_t ZEXconfig_vrfs_total_used_isis_rib_size(const ZEXconfig_vrfs_t *vrfs, network_ip_version_t version) {
    return total(vrfs, version, kIsis, __func__);
}

int32_t ZEXconfig_vrf_get_bgp_rib_size(const ZEXconfig_vrfs_t *vrfs, const char *name, network_ip_version_t version) {
    // Logged under the name of the version asked for.
    const char *fn = network_ip_version_is_ip6(version) ? "ZEXconfig_vrf_get_ipv6_bgp_rib_size"
                                                        : "ZEXconfig_vrf_get_ipv4_bgp_rib_size";
    return rib_size(vrfs, name, version, kBgp, fn);
}
int32_t ZEXconfig_vrf_get_ospf_rib_size(const ZEXconfig_vrfs_t *vrfs, const char *name, network_ip_version_t version) {
    return rib_size(vrfs, name, version, kOspf, __func__);
}
int32_t ZEXconfig_vrf_get_isis_rib_size(const ZEXconfig_vrfs_t *vrfs, const char *name, network_ip_version_t version) {
    return rib_size(vrfs, name, version, kIsis, __func__);
}

int ZEXconfig_vrfs_count_changes(const ZEXconfig_vrfs_t *c_cfg, const ZEXconfig_vrfs_t *r_cfg) {
    if (!c_cfg) return ZEXlog_ptr_is_null(__func__, __LINE__, "c_cfg"), 0;
    if (!r_cfg) return ZEXlog_ptr_is_null(__func__, __LINE__, "r_cfg"), 0;
    return all_found_in(c_cfg, r_cfg) && all_found_in(r_cfg, c_cfg) ? 0 : 1;
}

}  // extern "C"
