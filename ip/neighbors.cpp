// Static ARP (IPv4) and ND (IPv6) entries: twin lists of the system node,
// one implementation parameterised by the IP version.
#include <cstdio>
#include <string>
#include <vector>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "boundary.hpp"

using namespace zex::ip;

namespace {


// Root offsets of the GRE and logical tunnel lists inside the tunnels node.
constexpr uint32_t kGresAt = 5578896, kLtsAt = 14277923;
static_assert(kGresAt > offsetof(ZEXconfig_root_t, tunnels) && kLtsAt > kGresAt &&
              kLtsAt < offsetof(ZEXconfig_root_t, tunnels) + sizeof(ZEXconfig_tunnels_t));
constexpr uint32_t kGreModeEthernet = 1;

const void *root_at(const void *root, uint32_t offset) { return static_cast<const uint8_t *>(root) + offset; }

// Whether the interface of an entry exists where its kind lives: 0, or -1
// with the reason appended.
int iface_configured(void *root, const ZEXconfig_iface_desc_t &d, const char *name, uint32_t version,
                     ZEXobject_error_description *err, const char *fn) {
    const ZEXconfig_root_t *r = as_root(root);
    if (ZEXconfig_iface_desc_is_port_gig(&d) || ZEXconfig_iface_desc_is_port_ten(&d) || ZEXconfig_iface_desc_is_port_fo(&d) ||
        ZEXconfig_iface_desc_is_port_channel(&d) || ZEXconfig_iface_desc_is_interfaces_sub(&d) || ZEXconfig_iface_desc_is_qinq(&d)) {
        if (!ZEXconfig_interfaces_is_exist(&r->interfaces, &d))
            return zex::err::append(err, "check 'iface': ip interface '%s' does not exist", name), -1;
    } else if (ZEXconfig_iface_desc_is_bridge(&d)) {
        if (ZEXconfig_bridges_search_bridge_by_desc(&r->bridges, &d) < 0)
            return zex::err::append(err, "check 'iface': ip interface '%s' does not exist", name), -1;
    } else if (ZEXconfig_iface_desc_is_gre(&d) && version == kVerV4) {
        if (ZEXconfig_tunnels_gres_search_gre_by_desc(root_at(root, kGresAt), &d) < 0)
            return zex::err::append(err, "check 'iface': GRE tunnel '%s' not configured", name), -1;
        const auto *gre = static_cast<const ZEXconfig_tunnels_gre_t *>(ZEXconfig_get_iface_by_desc(root, &d));
        if (!zex::given(fn, __LINE__, {{gre, "gre_mode"}})) return -1;
        if (gre->mode != kGreModeEthernet) return zex::err::append(err, "check 'iface': GRE tunnel '%s' ethernet mode supported only", name), -1;
    } else if (ZEXconfig_iface_desc_is_lt(&d)) {
        if (ZEXconfig_tunnels_lts_search_lt_by_desc(&r->tunnels.lts, &d) < 0)
            return zex::err::append(err, "check 'iface': logiacal tunnel '%s' not configured", name), -1;
    }
    return 0;
}

using E = ZEXconfig_static_neighbor_t;
using L = ZEXconfig_static_neighbors_t;

struct Family {
    uint32_t version;
    const char *word, *create_prefix, *full;
    uint32_t list_type, element_type;
};
constexpr Family kArp{1, "ARP", "ARP entry is not valid:\t", "Maximum number of ARP entries: %d, delete some first",
                      ZEXconfig_type__static_arps, ZEXconfig_type__static_arp};
constexpr Family kNd{2, "ND", "ND entry is not valid:\t", "Maximum number of ND entries: %d, delete some first",
                     ZEXconfig_type__static_nds, ZEXconfig_type__static_nd};
const Family *family(uint32_t version) {
    if (version == 1) return &kArp;
    if (version == 2) return &kNd;
    ZEX_LOG_ERR("<%s> unknown ip version", "ZEXconfig_static_neighbor");
    return nullptr;
}
bool parse(const char *name, static_neighbor_id *id, const Family &f) {
    ZEXconfig_init_static_neighbor_id(id, f.version);
    if (ZEXconfig_static_neighbor_id_parse(name, id, f.version) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_static_neighbor_id_parse failed", "ZEXconfig_static_neighbors");
    return false;
}
int first_free(const L *l) {
    for (int i = 0; i < ZEXCONFIG_STATIC_NEIGHBORS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

int check_mac(const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (!ptr && size == 0) return 0;
    // A value of no bytes is logged as the error record missing.
    if (!zex::given("ZEXconfig_check_static_neighbor_mac_address", __LINE__, {{ptr, "ptr"}, {size ? err : nullptr, "err"}}))
        return -1;
    const auto *m = static_cast<const network_mac_address_t *>(ptr);
    const char *reason = size != 7                              ? "value has wrong size"
                         : !network_mac_address_is_valid(m)     ? "mac address isn't valid"
                         : network_mac_address_is_broadcast(m)  ? "mac address is broadcast"
                         : network_mac_address_is_multicast(m)  ? "mac address is multicast"
                         : network_mac_address_is_null(m)       ? "mac address is not valid"
                                                                : nullptr;
    if (!reason) return 0;
    zex::err::write(err, "%s", reason);
    return -1;
}

int check_iface(void *root, const E *e, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t version) {
    static constexpr const char *kFn = "ZEXconfig_check_static_neighbor_iface";
    if (!ptr && size == 0) return 0;
    // A value of no bytes is logged as the value missing.
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {e, "o"}, {err, "err"}, {size ? ptr : nullptr, "ptr"}})) return -1;
    // Never read a descriptor out of a value of another size.
    if (size != sizeof(ZEXconfig_iface_desc_t)) {
        zex::err::write(err, "%s", "value has wrong size");
        return -1;
    }
    ZEXconfig_iface_desc_t d;
    memcpy(&d, ptr, sizeof d);
    // An entry without interface has nothing to check here.
    if (ZEXconfig_iface_desc_cmp(&d, &ZEXconfig_iface_desc_none) == 0) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (ZEXconfig_iface_stringize_desc(&d, 1, name, sizeof name) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        return -1;
    }
    if (iface_configured(root, d, name, version, err, kFn) != 0) return -1;
    if (!ZEXconfig_iface_desc_is_bridge(&d)) {
        const int group = ZEXconfig_interfaces_get_bridge_group(root, &d);
        if (group >= 0) return zex::err::append(err, "check 'iface': %s is included in 'bridge %d'", name, group), -1;
    }
    char vrf[32];
    if (vrf_name(root, d, vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
        return -1;
    }
    if (strncmp(vrf, e->id.vrf, sizeof vrf) != 0) {
        const bool named = e->id.vrf[0] != 0;
        zex::err::append(err, "check 'iface': %s %s %s in VRF '%s'", ZEXconfig_iface_desc_is_tunnel(&d) ? "tunnel" : "interface", name,
               named ? "does not exist" : "is included", named ? e->id.vrf : vrf);
        return -1;
    }
    return 0;
}

void init_element(void *o, void *parent, const Family &f, ZEXobject_reflection_init_fn ref) {
    if (!zex::init_header(o, parent, f.element_type, ref, "ZEXconfig_init_static_neighbor", __LINE__, false)) return;
    auto *e = static_cast<E *>(o);
    ZEXconfig_init_static_neighbor_id(&e->id, f.version);
    memset(&e->mac_address, 0, sizeof e->mac_address);
    e->iface = ZEXconfig_iface_desc_none;
}

int names_get(void *root, void *list, const char *filter, char **b, uint32_t *sz, uint32_t *len) {
    return zex::boundary("ZEXconfig_static_neighbors_names_get", -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_neighbors_names_get", __LINE__,
                        {{list, "list"}, {b, "list"}, {sz, "list"}, {len, "list"}}))
            return -1;
        const L *l = static_cast<const L *>(list);
        if (filter) {
            const char *vrf = strcmp(filter, "1") == 0 ? "" : filter;
            for (const E &e : l->element) {
                if (!ZEXobject_in_use(&e) || strncmp(e.id.vrf, vrf, sizeof e.id.vrf) != 0) continue;
                char text[46];
                if (network_ip_stringize_address(&e.id.address, text, sizeof text) != 0) {
                    ZEX_LOG_ERR("<%s> network_ip_stringize_address invalid", "ZEXconfig_static_neighbors_names_get");
                    return -1;
                }
                if (ZEXconfig_buffer_add(b, sz, len, text) != 0) return -1;
            }
            return 0;
        }
        if (!root) return 0;
        // The VRFs in use that entries name, once each, in the order of the VRF list.
        for (const ZEXconfig_vrf_t &v : as_root(root)->vrfs.element) {
            if (!ZEXobject_in_use(&v) || !v.name[0]) continue;
            bool named = false;
            for (const E &e : l->element) named = named || (ZEXobject_in_use(&e) && strncmp(e.id.vrf, v.name, sizeof e.id.vrf) == 0);
            const std::string name(v.name, strnlen(v.name, sizeof v.name));
            if (named && ZEXconfig_buffer_add(b, sz, len, name.c_str()) != 0) return -1;
        }
        return 0;
    });
}

}  // namespace

extern "C" {

int ZEXconfig_static_neighbor_id_parse(const char *text, static_neighbor_id *id, uint32_t version) {
    const Family *f = family(version);
    if (!f || !text || !id) return -1;
    char vrf[33], addr[47];
    zex::core::KeyScan s(text);
    if (s.word(vrf).word(addr).lit(" ").count() != 2 || !s.at_end() || strlen(vrf) > 31 || strlen(addr) > 45) {
        ZEX_LOG_ERR("<%s> error, static %s '%s'", __func__, f->word, text);
        return -1;
    }
    if (strcmp(vrf, "1") != 0) snprintf(id->vrf, sizeof id->vrf, "%.31s", vrf);
    if (network_ip_parse_address(addr, &id->address) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_parse_address invalid", __func__);
        return -1;
    }
    return 0;
}

int ZEXconfig_static_neighbor_id_stringize(const static_neighbor_id *id, char *buffer, size_t size, uint32_t version) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!family(version) || !id || !buffer) return -1;
        char addr[46];
        if (network_ip_stringize_address(&id->address, addr, sizeof addr) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address invalid", "ZEXconfig_static_neighbor_id_stringize");
            return -1;
        }
        const std::string vrf(id->vrf, strnlen(id->vrf, sizeof id->vrf));
        return ZEXconfig_snprintf(buffer, size, buffer, "%s %s", vrf.empty() ? "1" : vrf.c_str(), addr) ? 0 : -1;
    });
}

int ZEXconfig_static_neighbor_id_is_valid(void *root, const static_neighbor_id *id, ZEXobject_error_description *err,
                                          uint32_t version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!root || !id || !err || !family(version)) return -1;
        char text[79];
        if (ZEXconfig_static_neighbor_id_stringize(id, text, sizeof text, version) != 0) return -1;
        if (id->vrf[0] && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, id->vrf) != 1) {
            const std::string vrf(id->vrf, strnlen(id->vrf, sizeof id->vrf));
            return zex::err::append(err, "VRF '%s' does not exist", vrf.c_str()), -1;
        }
        const network_ip_address_t *a = &id->address;
        // An ARP entry binds an IPv4 address, an ND entry an IPv6 one.
        if (!network_ip_version_eq(a->version, version))
            return zex::err::append(err, "%s address expected", version == 1 ? "IPv4" : "IPv6"), -1;
        const char *reason = network_ip_address_is_loopback(a)       ? "ip loopback unsupported"
                             : network_ip_address_is_reserved(a)     ? "reserved ip address unsupported"
                             : network_ip_address_is_mcast(a)        ? "multicast ip address unsupported"
                             : network_ip_address_is_bcast(a)        ? "ip broadcast unsupported"
                             : network_ip_address_is_experimental(a) ? "ip class E unsupported"
                                                                     : nullptr;
        return reason ? (zex::err::append(err, "%s", reason), -1) : 0;
    });
}

int ZEXconfig_static_neighbor_id_eq(static_neighbor_id a, static_neighbor_id b, uint32_t) {
    return network_ip_address_eq(&a.address, &b.address) && memcmp(a.vrf, b.vrf, sizeof a.vrf) == 0 ? 1 : 0;
}

void ZEXconfig_init_static_neighbor_id(static_neighbor_id *id, uint32_t) {
    if (!id) return;
    memset(id->vrf, 0, sizeof id->vrf);
    network_ip_address_init(&id->address);
}

int ZEXconfig_check_static_neighbor(ZEXconfigs *cfgs, E *e, ZEXobject_error_description *err, uint32_t version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const Family *f = family(version);
        if (!f || !cfgs || !e || !err) return -1;
        zex::err::clear_text(err);
        char addr[79];
        if (network_ip_stringize_address(&e->id.address, addr, sizeof addr) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address invalid", "ZEXconfig_check_static_neighbor");
            return -1;
        }
        const std::string vrf(e->id.vrf, strnlen(e->id.vrf, sizeof e->id.vrf));
        zex::err::append(err, vrf.empty() ? "check %s entry '%s%s':\n\t" : "check %s entry '%s %s':\n\t", f->word, vrf.c_str(), addr);
        if (check_iface(&cfgs->candidate, e, &e->iface, sizeof e->iface, err, f->version) != 0) return -1;
        ZEXobject_error_description_clear(err);
        return 0;
    });
}


int ZEXconfig_static_neighbors_search_static_neighbor(void *list, const char *name, void *, uint32_t version) {
    const Family *f = family(version);
    static_neighbor_id id;
    if (!f || !list || !parse(name, &id, *f)) return -1;
    const L *l = static_cast<const L *>(list);
    return version == kArp.version ? ZEXconfig_static_arp_search_by_id(l, &id) : ZEXconfig_static_nd_search_by_id(l, &id);
}

int ZEXconfig_static_neighbors_alloc_static_neighbor(void *list, const char *name, void *, uint32_t version) {
    const Family *f = family(version);
    static_neighbor_id id;
    return f && list && parse(name, &id, *f) ? first_free(static_cast<L *>(list)) : -1;
}

int ZEXconfig_static_neighbors_create_static_neighbor(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err, uint32_t version) {
    const Family *f = family(version);
    if (!f) return -1;
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    zex::err::clear_text(err);
    static_neighbor_id id;
    if (!parse(name, &id, *f)) return -1;
    zex::err::append(err, "%s", f->create_prefix);
    if (ZEXconfig_static_neighbor_id_is_valid(root, &id, err, f->version) != 0) return -1;
    auto *l = static_cast<L *>(list);
    const int i = first_free(l);
    if (i < 0) {
        zex::err::write(err, f->full, ZEXCONFIG_STATIC_NEIGHBORS_CNT);
        return -1;
    }
    ZEXobject_error_description_clear(err);
    ZEXobject_set_in_use(&l->element[i].hdr, 1);
    mark_changed(&l->element[i]);
    return i;
}

const char *ZEXconfig_static_neighbor_name_get(const void *o, uint32_t version) {
    static char buf[79];
    if (!o || ZEXconfig_static_neighbor_id_stringize(&static_cast<const E *>(o)->id, buf, sizeof buf, version) != 0)
        return nullptr;
    return buf;
}

int ZEXconfig_static_neighbor_name_set(void *o, const char *name, uint32_t version) {
    const Family *f = family(version);
    if (!f || !o || !name) return -1;
    if (!*name) return 0;
    static_neighbor_id id;
    if (!parse(name, &id, *f)) {
        ZEX_LOG_DBG("<%s> ZEXconfig_static_neighbor_id_parse failed", "ZEXconfig_static_neighbor_name_set");
        return -1;
    }
    static_cast<E *>(o)->id = id;
    return 0;
}

int ZEXconfig_check_static_neighbor_mac_address(void *, void *, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err, uint32_t version) {
    return family(version) ? check_mac(ptr, size, err) : -1;
}

int ZEXconfig_check_static_neighbor_iface(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err, uint32_t version) {
    return family(version) ? check_iface(root, static_cast<const E *>(o), ptr, size, err, version) : -1;
}

}  // extern "C"

namespace {

// The ARP family and the ND one: their Family and the C entry points that
// their tables, inits and walks hand on.
struct Arp {
    static constexpr const Family &f = kArp;
    static constexpr const char *element_build = "static_arp_ref_init";
    static constexpr const char *list_build = "static_arps_ref_init";
    static constexpr auto ref = ZEXconfig_static_arp_reflection_init;
    static constexpr auto list_ref = ZEXconfig_static_arps_reflection_init;
    static constexpr auto name_get = ZEXconfig_static_arp_name_get;
    static constexpr auto name_set = ZEXconfig_static_arp_name_set;
    static constexpr auto names_get = ZEXconfig_static_arps_names_get;
    static constexpr auto search = ZEXconfig_static_arps_search;
    static constexpr auto create = ZEXconfig_static_arps_create;
    static constexpr auto alloc = ZEXconfig_static_arps_alloc;
    static constexpr auto check_mac = ZEXconfig_check_static_arp_mac_address;
    static constexpr auto check_iface = ZEXconfig_check_static_arp_iface;
    static constexpr auto init = ZEXconfig_init_static_arp;
    static constexpr auto check = ZEXconfig_check_static_arp;
    static constexpr auto element_default = ZEXconfig_static_arp_default;
};
struct Nd {
    static constexpr const Family &f = kNd;
    static constexpr const char *element_build = "static_nd_ref_init";
    static constexpr const char *list_build = "static_nds_ref_init";
    static constexpr auto ref = ZEXconfig_static_nd_reflection_init;
    static constexpr auto list_ref = ZEXconfig_static_nds_reflection_init;
    static constexpr auto name_get = ZEXconfig_static_nd_name_get;
    static constexpr auto name_set = ZEXconfig_static_nd_name_set;
    static constexpr auto names_get = ZEXconfig_static_nds_names_get;
    static constexpr auto search = ZEXconfig_static_nds_search;
    static constexpr auto create = ZEXconfig_static_nds_create;
    static constexpr auto alloc = ZEXconfig_static_nds_alloc;
    static constexpr auto check_mac = ZEXconfig_check_static_nd_mac_address;
    static constexpr auto check_iface = ZEXconfig_check_static_nd_iface;
    static constexpr auto init = ZEXconfig_init_static_nd;
    static constexpr auto check = ZEXconfig_check_static_nd;
    static constexpr auto element_default = ZEXconfig_static_nd_default;
};

// One family's tables and the parts of its C interface that are more than a
// call with its IP version.
template <class V>
struct Neighbors {
    static constexpr const Family &F = V::f;
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(E, mac_address), "mac-address").with_check(V::check_mac),
        zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(E, iface), "iface").with_check(V::check_iface),
    };
    static constexpr zex::NodeDecl element_decl = zex::leaf(V::element_build, attrs);
    static constexpr zex::NodeDecl list_decl = zex::list(
        V::list_build, ZEXobject_kind_list, ZEXCONFIG_STATIC_NEIGHBORS_CNT,
        zex::ElementDecl{sizeof(E), V::ref, V::name_get, V::name_set, nullptr},
        zex::Callbacks{.names_get = V::names_get, .search = V::search, .create = V::create, .alloc = V::alloc});

    static void init_list(void *o, void *p, const char *fn, int line) {
        if (!zex::init_header(o, p, F.list_type, V::list_ref, fn, line)) return;
        for (E &e : static_cast<L *>(o)->element) V::init(&e, o);
    }
    static int search_by_id(const L *l, const static_neighbor_id *id) {
        if (!l || !id) return -1;
        for (int i = 0; i < ZEXCONFIG_STATIC_NEIGHBORS_CNT; ++i)
            if (ZEXobject_in_use(&l->element[i]) && ZEXconfig_static_neighbor_id_eq(l->element[i].id, *id, F.version)) return i;
        return -1;
    }
    static int search_by_desc(const L *l, const ZEXconfig_iface_desc_t *d) {
        if (!l || !d) return -1;
        for (int i = 0; i < ZEXCONFIG_STATIC_NEIGHBORS_CNT; ++i)
            if (ZEXobject_in_use(&l->element[i]) && ZEXconfig_iface_desc_cmp(&l->element[i].iface, d) == 0) return i;
        return -1;
    }
    static int check_list(ZEXconfigs *c, L *l, ZEXobject_error_description *e) {
        if (!c || !l || !e) return -1;
        for (E &el : l->element)
            if (ZEXobject_in_use(&el) && V::check(c, &el, e) != 0) return -1;
        return 0;
    }
    static int reset(void *o, void *r, ZEXobject_error_description *e) {
        if (!o || static_cast<ZEXobject_header_t *>(o)->type != F.element_type) return -1;
        void *p = static_cast<ZEXobject_header_t *>(o)->parent;
        ZEXobject_clear(o, r, e);
        V::init(o, p);
        return 0;
    }
    static int reset_list(void *o, void *r, ZEXobject_error_description *e) {
        if (!o || static_cast<ZEXobject_header_t *>(o)->type != F.list_type) return -1;
        for (E &el : static_cast<L *>(o)->element)
            if (ZEXobject_in_use(&el) && V::element_default(&el, r, e, 0) != 0) return -1;
        return 0;
    }
};

}  // namespace

// Each entry point of the ARP family beside its ND twin.
extern "C" {
ZEX_REFLECTION_INIT(static_arp, Neighbors<Arp>::element_decl)
ZEX_REFLECTION_INIT(static_nd, Neighbors<Nd>::element_decl)
ZEX_REFLECTION_INIT(static_arps, Neighbors<Arp>::list_decl)
ZEX_REFLECTION_INIT(static_nds, Neighbors<Nd>::list_decl)
const char *ZEXconfig_static_arp_name_get(const void *o) { return ZEXconfig_static_neighbor_name_get(o, Arp::f.version); }
const char *ZEXconfig_static_nd_name_get(const void *o) { return ZEXconfig_static_neighbor_name_get(o, Nd::f.version); }
int ZEXconfig_static_arp_name_set(void *o, const char *n) { return ZEXconfig_static_neighbor_name_set(o, n, Arp::f.version); }
int ZEXconfig_static_nd_name_set(void *o, const char *n) { return ZEXconfig_static_neighbor_name_set(o, n, Nd::f.version); }
int ZEXconfig_static_arps_names_get(void *r, void *l, const char *fl, char **b, uint32_t *s, uint32_t *n) {
    return names_get(r, l, fl, b, s, n);
}
int ZEXconfig_static_nds_names_get(void *r, void *l, const char *fl, char **b, uint32_t *s, uint32_t *n) {
    return names_get(r, l, fl, b, s, n);
}
int ZEXconfig_static_arp_id_is_valid(void *r, const static_neighbor_id *id, ZEXobject_error_description *e) {
    return ZEXconfig_static_neighbor_id_is_valid(r, id, e, Arp::f.version);
}
int ZEXconfig_static_nd_id_is_valid(void *r, const static_neighbor_id *id, ZEXobject_error_description *e) {
    return ZEXconfig_static_neighbor_id_is_valid(r, id, e, Nd::f.version);
}
void ZEXconfig_init_static_arp_id(static_neighbor_id *id) { ZEXconfig_init_static_neighbor_id(id, Arp::f.version); }
void ZEXconfig_init_static_nd_id(static_neighbor_id *id) { ZEXconfig_init_static_neighbor_id(id, Nd::f.version); }
void ZEXconfig_init_static_arp(void *o, void *p) { init_element(o, p, Arp::f, Arp::ref); }
void ZEXconfig_init_static_nd(void *o, void *p) { init_element(o, p, Nd::f, Nd::ref); }
void ZEXconfig_init_static_arps(void *o, void *p) { Neighbors<Arp>::init_list(o, p, __func__, __LINE__); }
void ZEXconfig_init_static_nds(void *o, void *p) { Neighbors<Nd>::init_list(o, p, __func__, __LINE__); }
int ZEXconfig_static_arp_id_parse(const char *t, static_neighbor_id *id) {
    return ZEXconfig_static_neighbor_id_parse(t, id, Arp::f.version);
}
int ZEXconfig_static_nd_id_parse(const char *t, static_neighbor_id *id) {
    return ZEXconfig_static_neighbor_id_parse(t, id, Nd::f.version);
}
int ZEXconfig_static_arp_id_stringize(const static_neighbor_id *id, char *b, size_t s) {
    return ZEXconfig_static_neighbor_id_stringize(id, b, s, Arp::f.version);
}
int ZEXconfig_static_nd_id_stringize(const static_neighbor_id *id, char *b, size_t s) {
    return ZEXconfig_static_neighbor_id_stringize(id, b, s, Nd::f.version);
}
int ZEXconfig_static_arp_id_eq(static_neighbor_id a, static_neighbor_id b) {
    return ZEXconfig_static_neighbor_id_eq(a, b, Arp::f.version);
}
int ZEXconfig_static_nd_id_eq(static_neighbor_id a, static_neighbor_id b) {
    return ZEXconfig_static_neighbor_id_eq(a, b, Nd::f.version);
}
int ZEXconfig_static_arp_search_by_id(const L *l, const static_neighbor_id *id) { return Neighbors<Arp>::search_by_id(l, id); }
int ZEXconfig_static_nd_search_by_id(const L *l, const static_neighbor_id *id) { return Neighbors<Nd>::search_by_id(l, id); }
int ZEXconfig_static_arp_search_by_desc(const L *l, const ZEXconfig_iface_desc_t *d) {
    return Neighbors<Arp>::search_by_desc(l, d);
}
int ZEXconfig_static_nd_search_by_desc(const L *l, const ZEXconfig_iface_desc_t *d) {
    return Neighbors<Nd>::search_by_desc(l, d);
}
int ZEXconfig_static_arps_search(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_static_neighbors_search_static_neighbor(l, n, r, Arp::f.version);
}
int ZEXconfig_static_nds_search(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_static_neighbors_search_static_neighbor(l, n, r, Nd::f.version);
}
int ZEXconfig_static_arps_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return ZEXconfig_static_neighbors_create_static_neighbor(l, n, r, e, Arp::f.version);
}
int ZEXconfig_static_nds_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return ZEXconfig_static_neighbors_create_static_neighbor(l, n, r, e, Nd::f.version);
}
int ZEXconfig_static_arps_alloc(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_static_neighbors_alloc_static_neighbor(l, n, r, Arp::f.version);
}
int ZEXconfig_static_nds_alloc(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_static_neighbors_alloc_static_neighbor(l, n, r, Nd::f.version);
}
int ZEXconfig_check_static_arp_mac_address(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor_mac_address(r, o, p, s, e, Arp::f.version);
}
int ZEXconfig_check_static_nd_mac_address(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor_mac_address(r, o, p, s, e, Nd::f.version);
}
int ZEXconfig_check_static_arp_iface(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor_iface(r, o, p, s, e, Arp::f.version);
}
int ZEXconfig_check_static_nd_iface(void *r, void *o, const void *p, uint32_t s, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor_iface(r, o, p, s, e, Nd::f.version);
}
int ZEXconfig_check_static_arp(ZEXconfigs *c, E *el, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor(c, el, e, Arp::f.version);
}
int ZEXconfig_check_static_nd(ZEXconfigs *c, E *el, ZEXobject_error_description *e) {
    return ZEXconfig_check_static_neighbor(c, el, e, Nd::f.version);
}
int ZEXconfig_check_static_arps(ZEXconfigs *c, L *l, ZEXobject_error_description *e) {
    return Neighbors<Arp>::check_list(c, l, e);
}
int ZEXconfig_check_static_nds(ZEXconfigs *c, L *l, ZEXobject_error_description *e) { return Neighbors<Nd>::check_list(c, l, e); }
int ZEXconfig_static_arp_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return Neighbors<Arp>::reset(o, r, e);
}
int ZEXconfig_static_nd_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return Neighbors<Nd>::reset(o, r, e);
}
int ZEXconfig_static_arps_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return Neighbors<Arp>::reset_list(o, r, e);
}
int ZEXconfig_static_nds_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return Neighbors<Nd>::reset_list(o, r, e);
}
}  // extern "C"
