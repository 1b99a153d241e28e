// The rules both DHCP servers hold for their pools: a pool's network against
// the other pools of its VRF and its own entries, the pools of a file whose
// networks meet, and a new address range against the pool.
#ifndef ZEX_SERVICES_DHCP_DNS_POOL_RULES_HPP
#define ZEX_SERVICES_DHCP_DNS_POOL_RULES_HPP

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "internal.hpp"

namespace zex::dhcp {

template <typename P>
concept has_routers = requires(P p) { p.routers; };

// A pool's network and what a pool holds inside it: the form of the network
// (a subnet, not the loopback), then the address ranges, host addresses and
// default routers, each inside it. The IPv4 server leaves the end pointer of
// the entries' messages, the IPv6 server moves it behind its entry messages
// (`entry_put`).
template <typename P>
int check_network_entries(const P &pool, const network_ip_prefix_t &net, ZEXobject_error_description *err, zex::err::Put entry_put) {
    if (!network_ip_prefix_is_valid(&net)) return zex::err::write(err, "check 'network': prefix subnet"), -1;
    if (!network_ip_prefix_is_subnet(&net)) return zex::err::write(err, "check 'network': prefix is not a subnet"), -1;
    if (network_ip_prefix_is_loopback(&net)) return zex::err::write(err, "check 'network': prefix is loopback"), -1;
    for (const auto *r : ptrs(pool.address_ranges))
        if (ZEXobject_in_use(r) && !network_ip_prefix_belongs_address_range(&net, &r->range))
            return entry_put(err, "check pool '%s': address range %s does not belong to network %s", pool.name,
                             range_text(&r->range), prefix_text(&net)),
                   -1;
    for (const auto *h : ptrs(pool.addresses))
        if (ZEXobject_in_use(h) && !network_ip_prefix_included_address(&h->address, &net))
            return entry_put(err, "check pool '%s': address %s does not belong to network %s", pool.name,
                             address_text(&h->address), prefix_text(&net)),
                   -1;
    if constexpr (has_routers<P>)
        for (const auto *r : ptrs(pool.routers))
            if (ZEXobject_in_use(r) && !network_ip_prefix_included_address(&r->address, &net))
                return entry_put(err, "check pool '%s': default router address %s does not belong to network %s", pool.name,
                                 address_text(&r->address), prefix_text(&net)),
                       -1;
    return 0;
}

// The first pool in use without a network that holds an entry whose
// creation needs one (an address or excluded range, a host binding, a
// router, a DNS or NetBIOS server), or null. A file loaded over another can
// unset the network under the entries the first one made; a save of that
// pool would not load back.
template <typename PL>
auto pool_without_network_for_entries(const PL &pools) {
    using P = std::remove_pointer_t<std::remove_cvref_t<decltype(pools.element[0])>>;
    const auto any = [](const auto &list) {
        for (const auto *e : ptrs(list))
            if (ZEXobject_in_use(e)) return true;
        return false;
    };
    for (const P *p : ptrs(pools)) {
        if (!ZEXobject_in_use(p) || network_ip_prefix_is_valid(&p->network)) continue;
        bool entries = any(p->address_ranges) || any(p->excluded_address_ranges) || any(p->addresses) || any(p->dns_servers);
        if constexpr (has_routers<P>) entries = entries || any(p->routers) || any(p->netbios_name_servers);
        if (entries) return p;
    }
    return static_cast<const P *>(nullptr);
}

// The pools' list whose networks meet none of one another (found by
// pool_meeting_another) while check_every_network runs on it: the walk of a
// network against the others then finds nothing, pool after pool.
inline thread_local const void *t_apart = nullptr;

// The check of a new network of a pool against its form, the other pools of
// its VRF in slot order (the first one it meets is refused) and its own
// entries.
template <typename P, typename PL>
int check_network(const PL &pools, const P &pool, const network_ip_prefix_t &net, ZEXobject_error_description *err,
                  zex::err::Put entry_put) {
    if (&pools != t_apart && network_ip_prefix_is_valid(&net) && network_ip_prefix_is_subnet(&net) && !network_ip_prefix_is_loopback(&net))
        for (const P *other : ptrs(pools)) {
            if (!ZEXobject_in_use(other) || !strncmp(other->name, pool.name, sizeof pool.name) || !network_ip_prefix_is_valid(&other->network) ||
                !lh_netns_eq(other->vrf_instance, pool.vrf_instance))
                continue;
            if (network_ip_prefix_eq(&other->network, &net))
                return zex::err::write(err, "check 'network': this network is already being served by pool '%s'", other->name), -1;
            if (network_ip_subnets_are_intersecting(&other->network, &net))
                return zex::err::write(err, "check 'network': this network intersects with network of the pool '%s'", other->name),
                       -1;
        }
    return check_network_entries(pool, net, err, entry_put);
}

// Runs check on every pool in use that has a network, up to the first it
// refuses: 0, or -1. A second file loaded over a first can change a
// network under the entries that the first one made inside it. `apart`:
// no two networks of the list meet, so that check_network leaves the other
// pools alone meanwhile.
template <typename PL, typename Check>
int check_every_network(const PL &pools, Check check, bool apart) {
    const void *outer = t_apart;
    t_apart = apart ? &pools : nullptr;
    int rc = 0;
    for (const auto *p : ptrs(pools))
        if (ZEXobject_in_use(p) && network_ip_prefix_is_valid(&p->network) && check(p) != 0) {
            rc = -1;
            break;
        }
    t_apart = outer;
    return rc;
}

// The pool whose network meets another pool's of the same VRF, the first in
// slot order whose network meets one of a pool before it (the one a load
// that sets the networks in slot order refuses first), or null. The networks
// before that pool meet none of one another: those of one VRF and version
// lie apart, so that, kept by first address, a new network meets one of them
// only when the one that starts at or before it reaches its first address,
// or the one that starts after it starts inside it.
template <typename PL>
auto pool_meeting_another(const PL &pools) {
    using P = std::remove_pointer_t<std::remove_cvref_t<decltype(pools.element[0])>>;
    using Bytes = std::array<uint8_t, 16>;
    using Key = std::tuple<std::string_view, uint32_t, Bytes>;  // VRF, version, first address
    std::map<Key, Bytes> before;                                 // the last address of each
    for (const P *p : ptrs(pools)) {
        if (!ZEXobject_in_use(p) || !network_ip_prefix_is_valid(&p->network)) continue;
        const std::string_view vrf =
            lh_netns_is_default(p->vrf_instance) ? std::string_view() : std::string_view(p->vrf_instance, strnlen(p->vrf_instance, 32));
        const uint32_t len = p->network.prefix_len, width = p->network.address.version == NETWORK_IP_VERSION_4 ? 4 : 16;
        Bytes first{}, last{};
        for (uint32_t b = 0; b < width; ++b) {
            const uint32_t bits = len > 8 * b ? std::min<uint32_t>(8, len - 8 * b) : 0;
            const auto mask = static_cast<uint8_t>(0xFF00u >> bits);
            first[b] = static_cast<uint8_t>(p->network.address.addr.bytes[b] & mask);
            last[b] = static_cast<uint8_t>(first[b] | static_cast<uint8_t>(~mask));
        }
        const Key key{vrf, p->network.address.version, first};
        const auto after = before.upper_bound(key);
        const auto same_space = [&](const Key &k) { return std::get<0>(k) == vrf && std::get<1>(k) == p->network.address.version; };
        if (after != before.begin()) {
            const auto at = std::prev(after);
            if (same_space(at->first) && first <= at->second) return p;
        }
        if (after != before.end() && same_space(after->first) && std::get<2>(after->first) <= last) return p;
        before.emplace(key, last);
    }
    return static_cast<const P *>(nullptr);
}

// The rules of a new range in one range list of a pool: valid, inside the
// network, overlapping no range of the list, and at most 10,000 usable
// addresses in the list together. Messages replace the error text.
template <typename P, typename L>
int check_range(const network_ip_address_range_t *r, const P *pool, const L &list, ZEXobject_error_description *err) {
    if (!network_ip_address_range_is_valid(r)) return zex::err::write(err, "address range is invalid"), -1;
    if (!network_ip_prefix_is_valid(&pool->network)) return zex::err::write(err, "you must set 'network' parameter first"), -1;
    if (!network_ip_address_range_belongs_prefix(r, &pool->network))
        return zex::err::write(err, "address range does not belong to specified network"), -1;
    // The platform's count is a signed word that saturates at 32 bits: a
    // range of 2^31 addresses or more reads below zero there, and counts here
    // as the unsigned number it holds, over the limit.
    const auto hosts = [](const network_ip_address_range_t *x) {
        return int64_t{static_cast<uint32_t>(network_ip_address_range_usable_hosts_count(x))};
    };
    int64_t total = hosts(r);
    auto too_many = [&] {
        return zex::err::write(err, "the address range has a large number of addresses (max %d)", ZEXCONFIG_DHCP_RANGE_ADDRS_MAX), -1;
    };
    if (total > ZEXCONFIG_DHCP_RANGE_ADDRS_MAX) return too_many();
    for (const auto *e : ptrs(list)) {
        if (!ZEXobject_in_use(e)) continue;
        if (network_ip_address_range_is_overlap(&e->range, r))
            return zex::err::write(err, "address range overlaps with one or more other ranges"), -1;
        total += hosts(&e->range);
        if (total > ZEXCONFIG_DHCP_RANGE_ADDRS_MAX) return too_many();
    }
    return 0;
}

// The check of a pool's "vrf-instance": the global VRF's name is stored as
// the empty text; another name must be a VRF of the root, else `fmt` (the
// pool's name, the VRF) is written.
template <typename P>
int check_pool_vrf(void *root, const P *pool, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fmt,
                   const char *fn, int line) {
    if (!given(fn, line, {{err, "err"}, {root, "root"}, {pool, "o"}})) return -1;
    const int g = value_given(v, size, fn, line);
    if (g <= 0) return g;
    const char *vrf = static_cast<const char *>(v);
    if (lh_netns_is_default(vrf)) {
        memset(const_cast<char *>(vrf), 0, size);
        return 0;
    }
    if (vrf_exists(root, vrf)) return 0;
    zex::err::write(err, fmt, pool->name, vrf);
    return -1;
}

// The network rules of a server's pools, as a file holds networks that were
// never checked as they were set: entries need a network, and two pools of
// one VRF may not serve intersecting networks. `check` is the server's own
// prefix check of one pool's network.
template <typename PL, typename Check>
int check_pool_networks(const PL &pools, Check check, ZEXobject_error_description *err) {
    if (const auto *p = pool_without_network_for_entries(pools))
        return zex::err::write(err, "check pool '%s': you must set 'network' parameter first", p->name), -1;
    const auto *meeting = pool_meeting_another(pools);
    if (meeting && check(meeting) != 0) return -1;
    return check_every_network(pools, check, !meeting) != 0 ? -1 : 0;
}

}  // namespace zex::dhcp

#endif
