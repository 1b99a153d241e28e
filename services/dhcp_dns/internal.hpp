// What the DHCP and DNS sources share: the attribute-check prologue, the
// element resets, the parent pool of an entry list and the pointer-list
// mechanics every list of this subsystem uses.
#ifndef ZEX_SERVICES_DHCP_DNS_INTERNAL_HPP
#define ZEX_SERVICES_DHCP_DNS_INTERNAL_HPP

#include <array>
#include <cstring>
#include <type_traits>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace zex::dhcp {

using zex::og::given;

// The element pointers of a pointer list, copied out of the packed record
// for a range-for.
template <typename L>
auto ptrs(const L &l) {
    std::array<std::remove_pointer_t<std::remove_cvref_t<decltype(l.element[0])>> *, zex::og::capacity<L>()> a;
    memcpy(a.data(), l.element, sizeof a);
    return a;
}

// An element descriptor with its byte-order callback.
constexpr zex::NodeDecl with_order(zex::NodeDecl d, ZEXobject_byte_order_fn f) {
    d.cb.byte_order = f;
    return d;
}

// The start modes of both servers.
inline constexpr zex::enums::Entry kStartModes[] = {{0, "verbose"}, {1, "silent"}};
inline constexpr ZEXconfig_enum_table_t kStartModesT = zex::enums::table(kStartModes);

// The value convention of an attribute check: 1 to check the value, 0 when
// there is none (size 0), -1 on a bad call (logged).
inline int value_given(const void *v, uint32_t size, const char *fn, int line) {
    if (!v) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq_u(fn, line, "size", 0, 0), -1;
    return 1;
}

// The parent node of a list when it has the given type, else null.
template <typename P>
P *parent_as(const void *list, uint32_t type) {
    auto *h = static_cast<const ZEXobject_header_t *>(list)->parent;
    if (!h || static_cast<const ZEXobject_header_t *>(h)->type != type) return nullptr;
    return static_cast<P *>(h);
}

// The reset of an element: type test, clear, init again under its parent.
inline int reset_element(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
                         void (*init)(void *, void *), const char *fn, int line, bool debug = true) {
    if (debug) ZEX_LOG_DBG("<%s>", fn);
    if (!given(fn, line, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != type) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err, 0);
    init(o, parent);
    return 0;
}

// The reset of a list: every element in use, in slot order, with flags 2.
template <typename L>
int reset_list(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*reset)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    if (l->hdr.type != type) return -1;
    for (auto *e : ptrs(*l))
        if (ZEXobject_in_use(e) && reset(e, root, err, 2) != 0) return -1;
    return 0;
}

// A list's init: header, bit 0, every slot emptied.
template <typename L>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (zex::init_header(o, parent, type, ref, fn, line)) memset(static_cast<L *>(o)->element, 0, sizeof(L::element));
}

// An element's init: header, not in use.
template <typename E>
E *init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return nullptr;
    auto *e = static_cast<E *>(o);
    return e;
}

// A pool's init, IPv4 or IPv6: its header, not in use, and the initial values
// the two pool records share (the name emptied, so that a freed pool does not
// keep the name it had). The caller adds what its own record has beside them.
template <typename P>
P *init_pool(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    P *p = init_element<P>(o, parent, type, ref, fn, line);
    if (!p) return nullptr;
    memset(p->name, 0, sizeof p->name);
    p->max_lease_time = 86400;
    p->default_lease_time = 43200;
    memset(p->domain_name, 0, sizeof p->domain_name);
    memset(p->vrf_instance, 0, sizeof p->vrf_instance);
    network_ip_prefix_init(&p->network);
    network_ip_address_init(&p->next_server);
    return p;
}

// Create's slot scan: an empty slot gets a new element, one not in use is
// taken unchanged.
// `from` is a slot below which every slot is known to be in use (0: none known).
template <typename L>
int take(L *l, ZEXobject_error_description *err, void (*init)(void *, void *), const char *full_fmt, const char *what,
         const char *fn, int line, int from = 0) {
    using E = std::remove_pointer_t<std::remove_cvref_t<decltype(l->element[0])>>;
    int idx = -1;
    for (int i = from; i < zex::og::capacity<L>() && idx < 0; ++i)
        if (!ZEXobject_in_use(l->element[i])) idx = i;
    if (idx < 0) {
        zex::err::write(err, full_fmt, zex::og::capacity<L>());
        return -1;
    }
    E *e = l->element[idx];
    if (!e) {
        e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(fn, line, {{e, what}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        l->element[idx] = e;
        init(e, l);
    }
    ZEXobject_set_in_use(&e->hdr, 1);
    return idx;
}

template <typename L>
int alloc_slot(void *list, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

// A VRF named by a pool or failover exists in the root (the global VRF always does).
inline bool vrf_exists(void *root, const char *vrf) {
    return lh_netns_is_default(vrf) || ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) >= 0;
}

// Static text forms for messages.
inline const char *prefix_text(const network_ip_prefix_t *p) { return network_ip_stringize_prefix_static(p); }
inline const char *address_text(const network_ip_address_t *a) { return network_ip_stringize_address_static(a); }
inline const char *range_text(const network_ip_address_range_t *r) { return network_ip_address_range_stringize_static(r); }

// An option code read from an element name: one unsigned byte ("%hhu").
inline bool option_code(const char *name, uint8_t *code) { return name && zex::core::KeyScan(name).num(*code).count() == 1; }

// The vendor-specific option text walk shared by both servers: code and
// length fields of `digits` hexadecimal characters each. 0 when the chain
// ends within size, -1 when it claims more.
int check_vendor_spec_text(const char *text, uint32_t size, int digits, const char *fn);

// The uniqueness of the bindings of one pool over an index of their MAC
// addresses and client identifiers: 0 unique, -1 a duplicate.
int pool_bindings_unique(const ZEXconfig_dhcp_server_pool_t *pool);
int pool6_bindings_unique(const ZEXconfig_dhcp6_server_pool_t *pool);

}  // namespace zex::dhcp

// The descriptor of a pointer list of this subsystem: its element type's
// functions and the list's search, create, alloc and clear callbacks.
#define ZEX_DHCP_PLIST(name, L, elem, E)                                                                   \
    zex::list(#name "_ref_init", ZEXobject_kind_plist, zex::og::capacity<L>(),                             \
              zex::ElementDecl{sizeof(E), ZEXconfig_##elem##_reflection_init, ZEXconfig_##elem##_name_get, \
                               ZEXconfig_##elem##_name_set, ZEXconfig_##elem##_default_get},               \
              zex::Callbacks{.search = ZEXconfig_##name##_search, .create = ZEXconfig_##name##_create,     \
                             .alloc = ZEXconfig_##name##_alloc, .clear = ZEXconfig_##name##_clear})

#endif
