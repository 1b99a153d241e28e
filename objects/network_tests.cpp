// Yes/no tests on a network group per cluster unit: presence and absence of
// members, hosts and overlaps, and the bounds of counts and prefix lengths.
// Each answers 1 or 0 with the units it failed on, or -1.
#include <string>

#include "internal.hpp"
#include "member_index.hpp"
#include "zexconfig/core.h"
#include "boundary.hpp"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using Units = ZEXobject_units_set;
using Range = network_ip_address_range_t;
using Prefix = network_ip_prefix_t;
constexpr Units kCommon = 1;

Units bit(int32_t unit) { return unit >= 0 && unit <= ZEXOBJECT_MAX_UNITS ? static_cast<Units>(1u << unit) : 0; }
std::string text(Units u) { return ZEXobject_units_set_stringize_static(&u); }
const char *name_of(const void *g) { return static_cast<const G *>(g)->name; }

// A member of the common part serves every unit.
Units presence(Units asked, Units found) {
    if (!asked || (found & kCommon)) return 0;
    return asked & ZEXOBJECT_UNITS_SET_CLUSTER ? static_cast<Units>(asked & ZEXOBJECT_UNITS_SET_CLUSTER & ~found) : kCommon;
}
Units absence(Units asked, Units found) {
    Units u = found & kCommon ? asked : found;
    return u & ZEXOBJECT_UNITS_SET_CLUSTER ? static_cast<Units>(u & ~kCommon) : u;
}

void log_presence(const char *fn, int line, const void *g, Units a, Units f, Units u) {
    if (u) ZEX_LOG_DBG("<%s:%d> group: '%s', units: %s, success_units: %s, unsuccess_units: %s", fn, line, name_of(g),
                       text(a).c_str(), text(f).c_str(), text(u).c_str());
}
void log_absence(const char *fn, int line, const void *g, Units a, Units u) {
    if (u) ZEX_LOG_DBG("<%s:%d> group: '%s', units: %s, unsuccess_units: %s", fn, line, name_of(g), text(a).c_str(),
                       text(u).c_str());
}

// Records the walk's unit and settles it: the common part settles everything.
int32_t found_here(Units *f, ZEXobject_LIST_it *it) {
    const int32_t u = ZEXobject_LIST_it_get_unit(it);
    *f |= bit(u);
    if (u == 0) ZEXobject_LIST_it_break(it);
    else ZEXobject_LIST_it_next_unit(it);
    return 0;
}

bool walk_failed(int rc, const char *fn, int line) {
    if (rc != -1) return false;
    ZEXlog_is_eq(fn, line, "result", -1, -1);
    return true;
}

int answer(Units u, Units *out) {
    if (out) *out = u;
    return u ? 0 : 1;
}

// Presence test with one walk that records the units where pick holds.
template <bool Ranges, typename Pick>
int presence_test(const Units *units, const void *group, uint32_t versions, Units *out, Pick pick, const char *fn, int line) {
    if (!zex::given(fn, line, {{units, "units"}})) return -1;
    Units f = 0;
    const auto h = [&](const auto &v, ZEXobject_LIST_it *it) { return pick(v) ? found_here(&f, it) : 0; };
    int rc;
    if constexpr (Ranges) rc = ranges(units, group, versions, h);
    else rc = prefixes(units, group, versions, h);
    if (walk_failed(rc, fn, line)) return -1;
    const Units u = presence(*units, f);
    log_presence(fn, line, group, *units, f, u);
    return answer(u, out);
}

bool bad_bounds(int32_t min, int32_t max, const char *fn, int line) {
    if (min < 0) {
        ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(), ZEXlog_pid(), fn,
                   line, "min", static_cast<long long>(min), 0LL);
        return true;
    }
    if (min > max) {
        ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_MT check failed: %s (%lld > %lld) !!!", ZEXlog_process_name(), ZEXlog_pid(), fn,
                   line, "min", static_cast<long long>(min), static_cast<long long>(max));
        return true;
    }
    return false;
}

enum class Count { prefixes, ranges, hosts };

// The count of one unit's members of the versions from the slots kept
// while a load runs; false when none are kept (no scope open).
template <typename L>
bool kept_count(const L &l, Units units, uint32_t versions, int64_t *total) {
    const auto *kept = versions ? member_spans(l, units) : nullptr;
    if (!kept) return false;
    for (int32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u)
        if (units & bit(u)) *total += block_count(kept->spans, u, versions);
    return true;
}

// The members of the units (or their usable hosts) added to total; the walk
// stops once total passes stop_above. false when a walk failed (logged).
bool add_count(Count what, Units units, const void *group, uint32_t versions, int64_t stop_above, int64_t *total, const char *fn) {
    if (what == Count::prefixes && kept_count(static_cast<const G *>(group)->prefixes, units, versions, total)) return true;
    if (what == Count::ranges && kept_count(static_cast<const G *>(group)->ipranges, units, versions, total)) return true;
    const auto add = [&](int64_t n, ZEXobject_LIST_it *it) -> int32_t {
        *total += n;
        if (*total > stop_above) ZEXobject_LIST_it_break(it);
        return 0;
    };
    if (what != Count::ranges) {
        const int rc = prefixes(&units, group, versions, [&](const Prefix &p, ZEXobject_LIST_it *it) {
            return add(what == Count::hosts ? static_cast<uint32_t>(network_ip_prefix_get_usable_hosts_count(&p)) : 1, it);
        });
        if (rc) {
            ZEX_LOG_ERR("<%s> ZEXconfig_og_network_prefix_foreach failed", fn);
            return false;
        }
        if (what == Count::prefixes || *total > stop_above) return true;
    }
    const int rc = ranges(&units, group, versions, [&](const Range &r, ZEXobject_LIST_it *it) {
        return add(what == Count::hosts ? static_cast<uint32_t>(network_ip_address_range_usable_hosts_count(&r)) : 1, it);
    });
    if (rc) {
        ZEX_LOG_ERR("<%s> ZEXconfig_og_network_iprange_foreach failed", fn);
        return false;
    }
    return true;
}

int count_in_range(Count what, const Units *units, const void *group, uint32_t versions, int32_t min, int32_t max, Units *out,
                   const char *fn, int line) {
    if (!zex::given(fn, line, {{group, "object_group"}, {units, "units"}})) return -1;
    if (bad_bounds(min, max, fn, line)) return -1;
    const Units a = *units;
    const auto outside = [&](int64_t n) { return n < min || n > max; };
    int64_t common = 0;
    Units f = 0;
    if (a & kCommon) {
        if (!add_count(what, kCommon, group, versions, INT64_MAX, &common, fn))
            return ZEXlog_is_eq(fn, line, "unspec_count", -1, -1), -1;
        if (a == kCommon && outside(common)) f = kCommon;
    }
    for (int32_t u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(a & bit(u))) continue;
        int64_t total = common;
        if (!add_count(what, bit(u), group, versions, max, &total, fn)) return -1;
        if (outside(total)) f |= bit(u);
    }
    const Units result = absence(a, f);
    log_absence(fn, line, group, a, result);
    return answer(result, out);
}

bool contains(const Range &r, const network_ip_address_t *a) { return network_ip_address_range_overlap_with_ip_address(a, &r); }
bool contains(const Prefix &p, const network_ip_address_t *a) { return network_ip_prefix_included_address(a, &p); }

// Records the units where a member overlaps the range; prefixes are walked
// unless the common part's ranges already overlapped.
int range_overlap_units(const Units *units, const void *group, const Range *range, Units *f, const char *fn, int line) {
    const uint32_t mask = network_ip_address_get_version(&range->start);
    int rc = ranges(units, group, mask, [&](const Range &m, ZEXobject_LIST_it *it) {
        return network_ip_address_range_is_overlap(&m, range) ? found_here(f, it) : 0;
    });
    if (walk_failed(rc, fn, line)) return -1;
    if (*f & kCommon) return 0;
    rc = prefixes(units, group, mask, [&](const Prefix &m, ZEXobject_LIST_it *it) -> int32_t {
        Range r;
        if (!subnet_range(m, &r, fn)) return -1;
        return network_ip_address_range_is_overlap(&r, range) ? found_here(f, it) : 0;
    });
    return walk_failed(rc, fn, line) ? -1 : 0;
}

}  // namespace

extern "C" {

int ZEXconfig_og_network_any_iprange_exist(const Units *units, const void *group, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return presence_test<true>(units, group, versions, out, [](const Range &) { return true; }, "ZEXconfig_og_network_any_iprange_exist", __LINE__);
    });
}

int ZEXconfig_og_network_any_prefix_exist(const Units *units, const void *group, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return presence_test<false>(units, group, versions, out, [](const Prefix &) { return true; }, "ZEXconfig_og_network_any_prefix_exist", __LINE__);
    });
}

int ZEXconfig_og_network_prefix_exist(const Units *units, const void *group, const Prefix *prefix, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_prefix_exist", __LINE__, {{prefix, "prefix"}})) return -1;
        return presence_test<false>(units, group, network_ip_prefix_get_version(prefix), out,
                                    [&](const Prefix &m) { return network_ip_prefix_cmp(&m, prefix) == 0; }, "ZEXconfig_og_network_prefix_exist", __LINE__);
    });
}

// A unit without a range may still have a prefix.
int ZEXconfig_og_network_any_host_exist(const Units *units, const void *group, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_any_host_exist", __LINE__, {{units, "units"}})) return -1;
        Units failed = 0;
        const int rc = ZEXconfig_og_network_any_iprange_exist(units, group, versions, &failed);
        if (rc == 1) return answer(0, out);
        if (rc < 0) return -1;
        const Units rest = static_cast<Units>(failed | (*units & kCommon));
        Units u = 0;
        const int res = ZEXconfig_og_network_any_prefix_exist(&rest, group, versions, &u);
        if (res < 0) return -1;
        log_absence("ZEXconfig_og_network_any_host_exist", __LINE__, group, *units, u);
        if (out) *out = u;
        return res;
    });
}

int ZEXconfig_og_network_host_exist(const Units *units, const void *group, const network_ip_address_t *host, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_host_exist", __LINE__, {{host, "host"}, {units, "units"}})) return -1;
        const uint32_t mask = network_ip_address_get_version(host);
        Units f = 0;
        const auto h = [&](const auto &m, ZEXobject_LIST_it *it) { return contains(m, host) ? found_here(&f, it) : 0; };
        if (walk_failed(ranges(units, group, mask, h), "ZEXconfig_og_network_host_exist", __LINE__)) return -1;
        Units u = presence(*units, f);
        if (!u) return 1;
        const Units rest = static_cast<Units>(u | (*units & kCommon));
        if (walk_failed(prefixes(&rest, group, mask, h), "ZEXconfig_og_network_host_exist", __LINE__)) return -1;
        u = presence(*units, f);
        log_presence("ZEXconfig_og_network_host_exist", __LINE__, group, *units, f, u);
        return answer(u, out);
    });
}

int ZEXconfig_og_network_no_iprange_exist(const Units *units, const void *group, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_no_iprange_exist", __LINE__, {{units, "units"}})) return -1;
        Units f = 0;
        if (walk_failed(ranges(units, group, versions, [&](const Range &, ZEXobject_LIST_it *it) { return found_here(&f, it); }),
                        "ZEXconfig_og_network_no_iprange_exist", __LINE__))
            return -1;
        const Units u = absence(*units, f);
        log_absence("ZEXconfig_og_network_no_iprange_exist", __LINE__, group, *units, u);
        return answer(u, out);
    });
}

int ZEXconfig_og_network_host_noexist(const Units *units, const void *group, const network_ip_address_t *host, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_host_noexist", __LINE__, {{host, "host"}, {units, "units"}})) return -1;
        const uint32_t mask = network_ip_address_get_version(host);
        Units f = 0;
        const auto h = [&](const auto &m, ZEXobject_LIST_it *it) { return contains(m, host) ? found_here(&f, it) : 0; };
        if (walk_failed(ranges(units, group, mask, h), "ZEXconfig_og_network_host_noexist", __LINE__)) return -1;
        if (!f && walk_failed(prefixes(units, group, mask, h), "ZEXconfig_og_network_host_noexist", __LINE__)) return -1;
        const Units u = absence(*units, f);
        log_absence("ZEXconfig_og_network_host_noexist", __LINE__, group, *units, u);
        return answer(u, out);
    });
}

// 1 when a member overlaps the range on some asked unit.
int ZEXconfig_og_network_check_range_overlap(const Units *units, const void *group, const Range *range, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_check_range_overlap", __LINE__, {{units, "units"}, {group, "object_group"}, {range, "range"}})) return -1;
        Units f = 0;
        if (range_overlap_units(units, group, range, &f, "ZEXconfig_og_network_check_range_overlap", __LINE__) < 0) return -1;
        const Units u = absence(*units, f);
        log_absence("ZEXconfig_og_network_check_range_overlap", __LINE__, group, *units, u);
        if (out) *out = u;
        return u ? 1 : 0;
    });
}

// 1 when a member of group 1 overlaps a member of group 2 on the same unit
// or through the common part; members of two cluster units never meet.
int ZEXconfig_og_network_check_overlap(const Units *units, const void *group1, const void *group2, uint32_t versions,
                                       Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_og_network_check_overlap", __LINE__, {{units, "units"}, {group1, "group1"}, {group2, "group2"}})) return -1;
        Units f = 0;
        const auto against = [&](const Range &r, ZEXobject_LIST_it *it) -> int32_t {
            const int32_t u = ZEXobject_LIST_it_get_unit(it);
            if (u > 0 && (f & bit(u))) return ZEXobject_LIST_it_next_unit(it), 0;
            const Units pair = u == 0 ? *units : static_cast<Units>(kCommon | bit(u));
            Units hit = 0;
            const int rc = ZEXconfig_og_network_check_range_overlap(&pair, group2, &r, &hit);
            if (rc < 0) return -1;
            if (!rc) return 0;
            f |= hit;
            if (f & kCommon) ZEXobject_LIST_it_break(it);
            else ZEXobject_LIST_it_next_unit(it);
            return 0;
        };
        if (walk_failed(ranges(units, group1, versions, against), "ZEXconfig_og_network_check_overlap", __LINE__)) return -1;
        if (!(f & kCommon)) {
            const int rc = prefixes(units, group1, versions, [&](const Prefix &p, ZEXobject_LIST_it *it) -> int32_t {
                Range r;
                if (!subnet_range(p, &r, "ZEXconfig_og_network_check_overlap")) return -1;
                return against(r, it);
            });
            if (walk_failed(rc, "ZEXconfig_og_network_check_overlap", __LINE__)) return -1;
        }
        const Units u = absence(*units, f);
        if (u)
            ZEX_LOG_DBG("<%s:%d> group1: '%s', group2: '%s', units: %s, unsuccess_units: %s", "ZEXconfig_og_network_check_overlap", __LINE__, name_of(group1),
                        name_of(group2), text(*units).c_str(), text(u).c_str());
        if (out) *out = u;
        return u ? 1 : 0;
    });
}

int ZEXconfig_og_network_prefixes_count_in_range(const Units *units, const void *group, uint32_t versions, int32_t min,
                                                 int32_t max, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return count_in_range(Count::prefixes, units, group, versions, min, max, out, "ZEXconfig_og_network_prefixes_count_in_range", __LINE__);
    });
}
int ZEXconfig_og_network_ipranges_count_in_range(const Units *units, const void *group, uint32_t versions, int32_t min,
                                                 int32_t max, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return count_in_range(Count::ranges, units, group, versions, min, max, out, "ZEXconfig_og_network_ipranges_count_in_range", __LINE__);
    });
}
int ZEXconfig_og_network_host_count_in_range(const Units *units, const void *group, uint32_t versions, int32_t min, int32_t max,
                                             Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return count_in_range(Count::hosts, units, group, versions, min, max, out, "ZEXconfig_og_network_host_count_in_range", __LINE__);
    });
}

int ZEXconfig_og_network_prefix_len_in_range(const Units *units, const void *group, uint32_t versions, int32_t min, int32_t max,
                                             Prefix *prefix, int32_t *unit) {
    if (bad_bounds(min, max, __func__, __LINE__)) return -1;
    if (unit) *unit = -1;
    const int rc = prefixes(units, group, versions, [&](const Prefix &p, ZEXobject_LIST_it *it) -> int32_t {
        const int64_t len = network_ip_prefix_get_prefix_len(&p);
        if (len >= min && len <= max) return 0;
        if (prefix) *prefix = p;
        if (unit) *unit = ZEXobject_LIST_it_get_unit(it);
        return 1;
    });
    if (rc == 1) return 0;
    return rc ? -1 : 1;
}

}  // extern "C"
