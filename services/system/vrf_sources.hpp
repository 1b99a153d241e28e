// The per-VRF source-address lists of NTP and of the remote-connect clients:
// one element record (ZEXconfig_vrf_source_t), keyed by its VRF and kept in a
// sorted pointer list, with the same create, clear, reset and address rules.
// What differs between the families (type ids, capacity, texts, which VRF
// names need no VRF) is given by a Family.
#ifndef ZEX_SERVICES_SYSTEM_VRF_SOURCES_HPP
#define ZEX_SERVICES_SYSTEM_VRF_SOURCES_HPP

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"

namespace zex::system::sources {

using Source = ZEXconfig_vrf_source_t;

struct Family {
    uint32_t element_type;
    void (*init)(void *, void *);   // the element's init
    const char *check_prefix;       // "check '...': " of the validation texts
    const char *not_assigned;       // the address is no address of the VRF
    const char *name_overflow;      // logged when a key is cut
};

// A VRF name that names the global VRF and needs no VRF element: the literal
// "1" for the lists that test only it, else every default namespace name.
inline bool global_vrf(const char *name, bool literal_only) {
    return literal_only ? strcmp(name, "1") == 0 : lh_netns_is_default(name);
}

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

inline void init_element(void *o, void *parent, const Family &f, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, f.element_type, ref, fn, __LINE__, false)) return;
    auto *s = static_cast<Source *>(o);
    memset(s->vrf, 0, sizeof s->vrf);
    network_ip_address_init(&s->address);
}

inline int name_set(void *o, const char *name, const Family &f, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *s = static_cast<Source *>(o);
    if (strlen(name) >= sizeof s->vrf) ZEX_LOG_ERR("<%s> %s", fn, f.name_overflow);
    zex::og::copy_cut(s->vrf, name);
    return 0;
}

template <typename L>
int alloc(void *list, const char *name, void *root, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

template <typename L>
int search(void *list, const char *name, void *root, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    return zex::og::find(static_cast<const L *>(list), [&](const Source &s) { return zex::og::same(s.vrf, name); });
}

// Create: the VRF must exist unless it is the global one; the sorted list
// gives the slot, which gets a new element or takes its idle one again.
template <typename L>
int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const Family &f, bool literal_only,
           const char *full_fmt, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!global_vrf(name, literal_only) && ZEXconfig_vrfs_search(&as_root(root)->vrfs, name, root, nullptr) < 0)
        return zex::err::append(err, "VRF '%s' does not exist", name), -1;
    auto *l = static_cast<L *>(list);
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0) return zex::err::append(err, full_fmt, zex::og::capacity<L>()), -1;
    Source *slot = l->element[idx];
    if (!slot) {
        slot = static_cast<Source *>(ZEXobject_element_zalloc(sizeof(Source)));
        if (!zex::given(
                fn, __LINE__, {{slot, "cfg->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        l->element[idx] = slot;
        f.init(slot, l);
    }
    ZEXobject_set_in_use(&slot->hdr, 1);
    return idx;
}

template <typename L>
int clear(void *list, uint32_t idx, const char *fn) {
    return zex::og::free_slot(static_cast<L *>(list), idx, "cfg->element[idx]", fn, __LINE__);
}

// The address rules: a valid unicast address of the element's VRF on every
// active unit (the units that lack it go with the refusal).
inline int check_address(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                         const Family &f, const char *fn) {
    const int go = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const char *cls = !network_ip_address_is_valid(&a)       ? "address is invalid"
                      : network_ip_address_is_reserved(&a)    ? "address is reserved"
                      : network_ip_address_is_mcast(&a)       ? "address is a multicast"
                      : network_ip_address_is_experimental(&a) ? "address is an experimental"
                                                               : nullptr;
    if (cls) return zex::err::append(err, "%s%s", f.check_prefix, cls), -1;
    zex_units_t missing = 0;
    const int rc = ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root), root, &a,
                                                               static_cast<const Source *>(o)->vrf, 0, &missing);
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "addr_assigned", rc, -1), -1;
    if (rc) return 0;
    zex::err::append(err, "%s%s", f.check_prefix, f.not_assigned);
    zex::err::add_units(err, missing);
    return -1;
}

// An element in validation: its VRF (unless "1"), then its address.
inline int check_element(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const Family &f,
                         int (*address)(void *, void *, const void *, uint32_t, ZEXobject_error_description *),
                         const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    auto *s = static_cast<Source *>(o);
    if (strcmp(s->vrf, "1") != 0 && ZEXconfig_vrfs_search(&root->vrfs, s->vrf, root, nullptr) < 0)
        return zex::err::append(err, "%sVRF '%s' does not exist", f.check_prefix, s->vrf), -1;
    return address(root, s, &s->address, sizeof s->address, err) != 0 ? -1 : 0;
}

// A list in validation: the elements in use from slot 0 to the first gap.
template <typename L>
int check_list(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err,
               int (*one)(ZEXconfigs *, void *, ZEXobject_error_description *), const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    const L *l = static_cast<const L *>(list);
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        Source *s = l->element[i];
        if (!ZEXobject_in_use(s)) break;
        if (one(cfgs, s, err) != 0) return -1;
    }
    return 0;
}

// The reset of an element: cleared and idle under its parent; mode bit 1
// sorts the list again so that the sources in use stay in the first slots.
inline int reset_element(void *o, void *root, ZEXobject_error_description *err, uint32_t mode, const Family &f,
                         const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != f.element_type) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o);
    f.init(o, parent);
    if (mode & 2) ZEXobject_list_sort(parent);
    return 0;
}

using zex::og::reset_sorted_list;

// The VRF users of a source list: the first source in use keyed by the VRF
// (byte by byte), up to the first gap.
template <typename L>
int vrf_user(const L &l, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        const Source *s = l.element[i];
        if (!ZEXobject_in_use(s)) break;
        if (strcmp(s->vrf, vrf) != 0) continue;
        snprintf(user->vrf, sizeof user->vrf, "%s", s->vrf);
        return 1;
    }
    return 0;
}

}  // namespace zex::system::sources

#endif
