// The address-keyed entry lists of the DHCP pools (ranges, host bindings and
// plain addresses) and their elements, for both servers: one body per
// operation, the lists and elements differing only in their traits.
#ifndef ZEX_SERVICES_DHCP_DNS_ENTRIES_HPP
#define ZEX_SERVICES_DHCP_DNS_ENTRIES_HPP

#include <cstdio>
#include <type_traits>
#include <utility>

#include "internal.hpp"

namespace zex::dhcp::entries {

using Range = network_ip_address_range_t;
using Addr = network_ip_address_t;

// The key of an element: a range, or an address.
inline const Range &key_of(const ZEXconfig_dhcp_server_address_range_t &e) { return e.range; }
inline const Addr &key_of(const ZEXconfig_dhcp_server_address_t &e) { return e.address; }
inline const Addr &key_of(const ZEXconfig_dhcp_server_host_address_t &e) { return e.address; }
inline const Addr &key_of(const ZEXconfig_dhcp6_server_host_address_t &e) { return e.address; }

// A name read as a key; false (logged) when it does not read.
inline bool parse_key(const char *name, Range *out, const char *fn) {
    if (network_ip_address_range_parse(name, out) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_address_range_parse failed on '%s'", fn, name);
    return false;
}
inline bool parse_key(const char *name, Addr *out, const char *fn) {
    if (network_ip_parse_address(name, out) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_parse_address failed on '%s'", fn, name);
    return false;
}
inline bool same_key(const Range &a, const Range &b) { return network_ip_address_range_cmp(&a, &b) == 0; }
inline bool same_key(const Addr &a, const Addr &b) { return network_ip_address_eq(&a, &b) != 0; }

// What one entry list is: its type, its pool's type, its element's init,
// the create-time check of a new key and its full-list message.
template <typename L>
struct List {
    using E = std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<L &>().element[0])>>;
    using K = std::remove_cvref_t<decltype(key_of(std::declval<const E &>()))>;
    uint32_t type;
    uint32_t pool_type;
    void (*init_element)(void *, void *);
    int (*check)(const K *, const void *pool, ZEXobject_error_description *);
    const char *full_fmt;
    const char *what;  // the slot named when an element cannot be allocated
};

template <typename L>
int alloc(const List<L> &d, void *list, const char *name, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}})) return -1;
    if constexpr (std::is_same_v<typename List<L>::K, Range>) {
        Range r;
        if (!name || network_ip_address_range_parse(name, &r) != 0) {
            ZEX_LOG_ERR("<%s> cannot parse ip address range '%s'", fn, name ? name : "");
            return -1;
        }
    }
    (void)d;
    return zex::og::first_free(static_cast<L *>(list));
}

template <typename L>
int search(void *list, const char *name, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}})) return -1;
    typename List<L>::K k;
    if (!parse_key(name, &k, fn)) return -1;
    return zex::og::find(static_cast<const L *>(list), [&](const auto &e) { return same_key(key_of(e), k); });
}

template <typename L>
int create(const List<L> &d, void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn,
           int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const void *pool = parent_as<const void>(list, d.pool_type);
    typename List<L>::K k;
    if (!parse_key(name, &k, fn)) return -1;
    if (d.check(&k, pool, err) != 0) return -1;
    return take(static_cast<L *>(list), err, d.init_element, d.full_fmt, d.what, fn, line);
}

template <typename L>
int clear(const List<L> &d, void *list, uint32_t idx, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}})) return -1;
    return zex::og::free_slot(static_cast<L *>(list), idx, d.what, fn, line);
}

// Element names: the key's text form in one static buffer per element type.
template <size_t N>
const char *range_name(char (&buf)[N], const Range &r, const char *fn) {
    if (network_ip_address_range_stringize(&r, buf, N) == 0) return buf;
    ZEX_LOG_ERR("<%s> Could not get name for address range", fn);
    return nullptr;
}
template <size_t N>
const char *address_name(char (&buf)[N], const Addr &a, const char *fn, const char *fail) {
    if (network_ip_stringize_address(&a, buf, N) == 0) return buf;
    ZEX_LOG_ERR("<%s> %s", fn, fail);
    return nullptr;
}

// The byte order of an element keyed by its first value.
template <typename E>
int key_order(void *element, int order) {
    if (order == ZEXOBJECT_BYTE_ORDER_BIG || !element) return 0;
    auto *e = static_cast<E *>(element);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key_of(*e))>, Range>) network_ip_address_range_t_bswap(&e->range);
    else network_ip_address_t_bswap(&e->address);
    return 0;
}

}  // namespace zex::dhcp::entries

// The seven functions of an address-keyed entry list, from its traits kD_<name>:
// each a one-line call into the bodies above. A macro, as an exported C
// function needs a name of its own, which a template cannot make.
#define ZEX_DHCP_ENTRY_LIST(name, L, decl, traits)                                                                                                       \
    ZEX_REFLECTION_INIT(name, decl)                                                                                                                      \
    void ZEXconfig_init_##name(void *o, void *p) { zex::dhcp::init_list<L>(o, p, traits.type, ZEXconfig_##name##_reflection_init, __func__, __LINE__); } \
    int ZEXconfig_##name##_alloc(void *l, const char *n, void *, ZEXobject_error_description *) {                                                        \
        return zex::dhcp::entries::alloc(traits, l, n, __func__, __LINE__);                                                                              \
    }                                                                                                                                                    \
    int ZEXconfig_##name##_search(void *l, const char *n, void *, ZEXobject_error_description *) {                                                       \
        return zex::dhcp::entries::search<L>(l, n, __func__, __LINE__);                                                                                  \
    }                                                                                                                                                    \
    int ZEXconfig_##name##_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {                                                     \
        return zex::dhcp::entries::create(traits, l, n, r, e, __func__, __LINE__);                                                                       \
    }                                                                                                                                                    \
    int ZEXconfig_##name##_clear(void *l, uint32_t i) { return zex::dhcp::entries::clear(traits, l, i, __func__, __LINE__); }

#endif
