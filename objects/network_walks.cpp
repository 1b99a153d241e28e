// Walks over the members of a network group for a units set and an IP-version
// mask, and the queries built on them: counts, first members, first host and
// first overlap. Handlers get the list iterator as the walk state: moving it
// to the next unit settles the current unit, breaking it ends the walk.
#include <cstring>

#include "internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig_mac_wildcard.h"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using Units = ZEXobject_units_set;
using RangeH = ZEXconfig_og_network_iprange_handler_t;
using PrefixH = ZEXconfig_og_network_prefix_handler_t;
using HostH = ZEXconfig_og_network_host_handler_t;

uint32_t version_of(const network_ip_address_range_t &r) { return network_ip_address_get_version(&r.start); }
uint32_t version_of(const network_ip_prefix_t &p) { return network_ip_prefix_get_version(&p); }
const network_ip_address_range_t &value_of(const ZEXconfig_object_group_network_iprange_t &e) { return e.value; }
const network_ip_prefix_t &value_of(const ZEXconfig_object_group_network_prefix_t &e) { return e.value; }

// The argument checks every walk opens with.
bool walk_args(const Units *units, const void *group, const void *handler, uint32_t versions, const char *fn, int line) {
    if (!zex::given(fn, line, {{units, "units"}, {group, "object_group"}, {handler, "handler"}})) return false;
    if (!versions) return ZEXlog_is_eq_u(fn, line, "versions", 0, 0), false;
    if (!*units) return ZEXlog_is_eq(fn, line, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0), false;
    return true;
}

// One member list walked in unit then slot order; the handler's nonzero
// result ends the walk.
template <typename E, typename L, typename H>
int walk(const Units *units, const L &list, uint32_t versions, void *ctx, H handler, const char *fn, int line) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &list, units); !ZEXobject_LIST_it_is_end(&it);) {
        const E *e = static_cast<const E *>(ZEXobject_LIST_it_get_element(&it));
        if (network_ip_version_is_present(versions, version_of(value_of(*e)))) {
            const int32_t idx = ZEXobject_LIST_it_get_idx(&it), unit = ZEXobject_LIST_it_get_unit(&it);
            const int32_t rc = handler(ctx, &value_of(*e), &it);
            if (rc == -1) return ZEXlog_is_eq(fn, line, "rc", -1, -1), -1;
            if (rc) return rc;
            if (ZEXobject_LIST_it_get_idx(&it) != idx || ZEXobject_LIST_it_get_unit(&it) != unit) continue;
        }
        ZEXobject_LIST_it_next(&it);
    }
    return 0;
}

int32_t unit_of(ZEXobject_LIST_it *it) { return ZEXobject_LIST_it_get_unit(it); }

// Counts members (or their usable hosts) on the units.
int count(const Units *units, const void *group, uint32_t versions, bool r, bool p, bool hosts, const char *fn, int line) {
    int64_t total = 0;
    int rc = 0;
    if (r)
        rc = ranges(units, group, versions, [&](const network_ip_address_range_t &v, ZEXobject_LIST_it *) {
            total += hosts ? static_cast<uint32_t>(network_ip_address_range_usable_hosts_count(&v)) : 1;
            return 0;
        });
    if (!rc && p)
        rc = prefixes(units, group, versions, [&](const network_ip_prefix_t &v, ZEXobject_LIST_it *) {
            total += hosts ? static_cast<uint32_t>(network_ip_prefix_get_usable_hosts_count(&v)) : 1;
            return 0;
        });
    if (rc) return ZEXlog_is_eq(fn, line, "rc", rc, -1), -1;
    return static_cast<int>(static_cast<uint32_t>(total));
}

// Copies the first member met and stores its unit.
template <typename V, typename Walk>
int first(Walk w, V *out, int32_t *unit) {
    return w([&](const V &v, ZEXobject_LIST_it *it) {
        *out = v;
        if (unit) *unit = unit_of(it);
        return 1;
    });
}

// Steps through every address of a range until the handler answers nonzero
// or sets the stop mark.
int32_t each_address(const network_ip_address_range_t &r, void *ctx, HostH handler, ZEXobject_units_set_iterator *it,
                     const char *fn) {
    network_ip_address_range_iterator_t ai;
    if (!network_ip_address_range_is_valid(&r) || network_ip_address_range_iterator_by_ip_init(&ai, &r) != 0) {
        ZEX_LOG_DBG("<%s> network_ip_address_range_iterator_by_ip_init failed", fn);
        return -1;
    }
    network_ip_address_t a;
    while (!it->stop && network_ip_address_range_iterator_by_ip_getnext(&ai, &a) == 0)
        if (const int32_t rc = handler(ctx, &a, it)) return rc;
    return 0;
}

// The members of one unit's block of a list, each as a range, until the
// stop mark is set.
template <typename L, typename AsRange>
int32_t unit_hosts(const L &list, uint32_t type, Units unit_set, uint32_t versions, void *ctx, HostH handler, uint8_t *mark,
                   AsRange as_range, const char *fn) {
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, &unit_set, type, ZEXCONFIG_OG_NETWORK_MEMBERS_CNT,
                                        ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT, 0);
    for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;) {
        const auto *e = static_cast<uint32_t>(i) < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT ? list.element[i] : nullptr;
        if (!ZEXobject_in_use(e) || !network_ip_version_is_present(versions, version_of(e->value))) continue;
        network_ip_address_range_t r;
        if (!as_range(e->value, &r)) return -1;
        if (const int32_t rc = each_address(r, ctx, handler, &it, fn)) return rc;
        if (it.stop) return *mark = it.stop, 0;
    }
    return 0;
}

}  // namespace

extern "C" {


int ZEXconfig_og_network_any_mac_exist(const void *group) {
    if (!zex::given(__func__, __LINE__, {{group, "object_group"}})) return -1;
    for (const auto &e : static_cast<const ZEXconfig_object_group_mac_t *>(group)->addresses.element) {
        if (!ZEXobject_in_use(&e)) continue;
        if (ZEXconfig_mac_address_wildcard_is_valid(&e.value)) return 1;
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_mac_address_wildcard_is_valid failed", __func__, __LINE__);
        return -1;
    }
    return 0;
}

int ZEXconfig_og_network_iprange_foreach(const Units *units, const void *group, uint32_t versions, void *ctx, RangeH handler) {
    if (!walk_args(units, group, reinterpret_cast<const void *>(handler), versions, __func__, __LINE__)) return -1;
    return walk<ZEXconfig_object_group_network_iprange_t>(units, static_cast<const G *>(group)->ipranges, versions, ctx,
                                                         handler, __func__, __LINE__);
}

int ZEXconfig_og_network_prefix_foreach(const Units *units, const void *group, uint32_t versions, void *ctx, PrefixH handler) {
    if (!walk_args(units, group, reinterpret_cast<const void *>(handler), versions, __func__, __LINE__)) return -1;
    return walk<ZEXconfig_object_group_network_prefix_t>(units, static_cast<const G *>(group)->prefixes, versions, ctx,
                                                        handler, __func__, __LINE__);
}

// Unit by unit: the unit's ranges address by address, then its prefixes'
// subnets, unless the handler settled the unit (mark 1) or everything (mark 2).
int ZEXconfig_og_network_foreach_host(const Units *units, const void *group, uint32_t versions, void *ctx, HostH handler) {
    static constexpr const char *kFn = "ZEXconfig_og_network_foreach_host";
    if (!walk_args(units, group, reinterpret_cast<const void *>(handler), versions, kFn, __LINE__)) return -1;
    const G *g = static_cast<const G *>(group);
    for (int32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(*units & (1u << u))) continue;
        const Units one = static_cast<Units>(1u << u);
        uint8_t mark = 0;
        int32_t rc = unit_hosts(g->ipranges, ZEXconfig_type__object_group_network_ipranges, one, versions, ctx, handler, &mark,
                                [](const network_ip_address_range_t &v, network_ip_address_range_t *r) { return *r = v, true; }, kFn);
        if (rc) return rc;
        if (mark == 2) return 0;
        if (mark == 1) continue;
        rc = unit_hosts(g->prefixes, ZEXconfig_type__object_group_network_prefixes, one, versions, ctx, handler, &mark,
                        [](const network_ip_prefix_t &v, network_ip_address_range_t *r) { return subnet_range(v, r, kFn); }, kFn);
        if (rc) return rc;
        if (mark == 2) return 0;
    }
    return 0;
}

int ZEXconfig_og_network_ipranges_count(const Units *units, const void *group, uint32_t versions) {
    return count(units, group, versions, true, false, false, __func__, __LINE__);
}
int ZEXconfig_og_network_prefixes_count(const Units *units, const void *group, uint32_t versions) {
    return count(units, group, versions, false, true, false, __func__, __LINE__);
}
int ZEXconfig_og_network_hosts_count(const Units *units, const void *group, uint32_t versions) {
    return count(units, group, versions, true, true, true, __func__, __LINE__);
}

int ZEXconfig_og_network_get_first_iprange(const Units *units, const void *group, uint32_t versions,
                                           network_ip_address_range_t *range, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{range, "iprange"}})) return -1;
    return first([&](auto &&f) { return ranges(units, group, versions, f); }, range, unit);
}

int ZEXconfig_og_network_get_first_prefix(const Units *units, const void *group, uint32_t versions,
                                          network_ip_prefix_t *prefix, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{prefix, "prefix"}})) return -1;
    return first([&](auto &&f) { return prefixes(units, group, versions, f); }, prefix, unit);
}

int ZEXconfig_og_network_ipranges_get_first_ip_addr(const Units *units, const void *group, uint32_t versions,
                                                    network_ip_address_t *addr, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{addr, "host"}})) return -1;
    network_ip_address_range_t r;
    const int rc = ZEXconfig_og_network_get_first_iprange(units, group, versions, &r, unit);
    if (rc != 1) return ZEXlog_is_ne(__func__, __LINE__, "result", rc, 1), -1;
    *addr = r.start;
    return 1;
}

// Ranges of every asked unit come before any prefix.
int ZEXconfig_og_network_get_first_host(const Units *units, const void *group, uint32_t versions,
                                        network_ip_address_t *addr, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{addr, "host"}})) return -1;
    network_ip_address_range_t r;
    int rc = ZEXconfig_og_network_get_first_iprange(units, group, versions, &r, unit);
    if (rc == 1) return *addr = r.start, 1;
    if (rc) return rc;
    network_ip_prefix_t p;
    rc = ZEXconfig_og_network_get_first_prefix(units, group, versions, &p, unit);
    if (rc != 1) return rc;
    if (!subnet_range(p, &r, __func__)) return -1;
    *addr = r.start;
    return 1;
}

int ZEXconfig_og_network_get_first_overlap(const Units *units, const void *group, const network_ip_address_range_t *range,
                                           const void **found, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{range, "range"}, {found, "found_element"}})) return -1;
    const uint32_t mask = version_of(*range);
    const auto hit = [&](const void *member, ZEXobject_LIST_it *it, int32_t rc) {
        *found = member;
        if (unit) *unit = unit_of(it);
        return rc;
    };
    const int rc = ranges(units, group, mask, [&](const network_ip_address_range_t &m, ZEXobject_LIST_it *it) {
        return network_ip_address_range_is_overlap(&m, range) ? hit(&m, it, 1) : 0;
    });
    if (rc) return rc;
    return prefixes(units, group, mask, [&](const network_ip_prefix_t &m, ZEXobject_LIST_it *it) -> int32_t {
        network_ip_address_range_t r;
        if (!subnet_range(m, &r, "ZEXconfig_og_network_get_first_overlap")) return -1;
        return network_ip_address_range_is_overlap(&r, range) ? hit(&m, it, 2) : 0;
    });
}

int ZEXconfig_og_network_iprefix_route_overlap(const Units *units, const void *group, const network_ip_prefix_route_t *prefix,
                                               const void **found, int32_t *unit) {
    if (!zex::given(__func__, __LINE__, {{prefix, "prefix"}, {found, "found_element"}})) return -1;
    const uint32_t mask = version_of(*prefix);
    const auto hit = [&](const void *member, ZEXobject_LIST_it *it) {
        *found = member;
        if (unit) *unit = unit_of(it);
        return 1;
    };
    const int rc = ranges(units, group, mask, [&](const network_ip_address_range_t &m, ZEXobject_LIST_it *it) {
        return network_ip_prefix_route_belongs_address_range(prefix, &m) ? hit(&m, it) : 0;
    });
    if (rc) return rc;
    return prefixes(units, group, mask, [&](const network_ip_prefix_t &m, ZEXobject_LIST_it *it) {
        return network_ip_prefix_routes_are_intersecting(prefix, &m) ? hit(&m, it) : 0;
    });
}

}  // extern "C"
