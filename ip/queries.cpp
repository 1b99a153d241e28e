// Static address queries: walks over an interface's addresses or over the
// interfaces of a VRF, lookups, existence tests per unit, counts, change
// detection and the assigned tests. No query changes the configuration.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/addr_index.hpp"
#include "internal.hpp"
#include "ip_words.hpp"
#include "core/unit_order.hpp"
#include "vrf_addr_index.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/redundancy.h"
#include "boundary.hpp"

using namespace zex::ip;


namespace {

using R = ZEXconfig_ip_iface_t;
using P = ZEXconfig_ip_iface_prefix_t;
using H = ZEXconfig_static_addr_handler_t;

// A C handler that calls a C++ callable held in the context.
template <typename F>
int32_t tramp(void *ctx, const R *iface, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) {
    // The context is the address of an F, so the callable must stay alive for the whole walk.
    // each() and each_intersected() pass the address of their own argument, and even a lambda
    // written in the call lives until that call returns.
    return (*static_cast<F *>(ctx))(iface, p, it);
}
// Runs the per-interface walk with a callable instead of a function and context pair. The
// callable's result follows the handler rules of ZEXconfig_static_addrs_foreach. The reference has
// to be stripped from F: a named callable deduces F as an lvalue reference, and tramp could not
// form a pointer to that.
template <typename F>
int each(const Units *u, const R *iface, uint32_t versions, F &&f) {
    return ZEXconfig_static_addrs_foreach(u, iface, versions, &f, tramp<std::remove_reference_t<F>>);
}
// The same bridge for the walk over intersecting prefixes. It takes no versions, because the
// version of the prefix selects the elements.
template <typename F>
int each_intersected(const Units *u, const R *iface, const network_ip_prefix_t *p, F &&f) {
    return ZEXconfig_static_addrs_foreach_intersected(u, iface, p, &f, tramp<std::remove_reference_t<F>>);
}

// The mask of one unit, where unit 0 gives 1 and unit 2 gives 4. The range test comes before the
// shift, so a negative or too large unit number adds nothing to a mask.
Units bit(int32_t unit) { return unit >= 0 && unit <= ZEXOBJECT_MAX_UNITS ? static_cast<Units>(1u << unit) : 0; }

// The units on which an "exists on every unit" statement fails, from the
// units asked and the units whose blocks matched.
Units fail_all(Units asked, Units seen) {
    Units missing = 0;
    // The mask written through the third argument is what counts here, and the result of the call
    // is dropped. Starting it at zero gives a defined answer.
    covered(asked, seen, &missing);
    return missing;
}
// The units on which a "exists on no unit" statement fails.
Units fail_none(Units asked, Units seen) {
    // Bit 0 in `seen` stands for a match in the common block, which breaks the statement on all
    // the asked units at once. With bits 1 and 2 in the cluster mask, asked 0b0111 and seen 0b0001
    // give 0b0110, while asked 0b0001 gives 0b0001. Bit 0 is reported only when no cluster unit
    // was asked.
    if (seen & 1) return static_cast<Units>(asked & ZEXOBJECT_UNITS_SET_CLUSTER ? asked & ~1u : asked);
    return seen;
}
// Turns a set of failed units into the result of a query: 1 when the set is empty, else 0. The set
// is written in both cases, so a caller that passes `out` also gets the zero of a success.
int answer(Units failed, Units *out) {
    if (out) *out = failed;
    return failed ? 0 : 1;
}

// The text is taken into a string of its own, so one log line can join several sets without
// depending on how long the callee's text stays valid.
std::string units_text(Units u) { return ZEXobject_units_set_stringize_static(&u); }

// The answer of a yes/no query, with the debug line of a statement that
// fails on some unit: the subject ("iface: '...', prefix: '...', "), the
// units asked, the units that passed (left out where the query has none to
// tell) and the units that failed.
// The subject of a debug line (the interface's name, the value) is made
// only when the line is written: most answers are never logged.
template <typename Subject>
int answer_logged(Units failed, Units *out, const char *fn, int line, const Subject &subject, Units asked,
                  const Units *success) {
    // The answer does not depend on the logging: both tests guard only the text, and answer()
    // below runs in either case.
    if (failed && SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1)) {
        std::string body = subject();
        body += "units: " + units_text(asked);
        if (success) body += ", success_units: " + units_text(*success);
        body += ", unsuccess_units: " + units_text(failed);
        SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: <%s:%d> %s", ZEX_LOG_TAG, "D", "DBG", fn, line, body.c_str());
    }
    return answer(failed, out);
}
// Both parts are optional: a query across a VRF has no single interface and passes null, and a
// query for any address has no value to name. Each part ends with a comma and a space because
// answer_logged() appends the units directly behind it.
std::string about(const R *e, const char *what = nullptr, const std::string &value = {}) {
    std::string s = e ? "iface: '" + iface_name(e->desc) + "', " : "";
    if (what) s += std::string(what) + ": '" + value + "', ";
    return s;
}

// The debug line of a first-element lookup.
void log_first(const char *fn, int line, int rc, const R *e, const Units *units) {
    // The interface and the unit set may be null here, since the intersected lookup logs its
    // result even when the walk refused its arguments.
    if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1))
        SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: <%s:%d> rc: %d, iface: '%s', units: %s", ZEX_LOG_TAG, "D", "DBG", fn, line, rc,
                       e ? iface_name(e->desc).c_str() : "", units ? units_text(*units).c_str() : "");
}

// Walks the interfaces of a root that pass the VRF and off filters. With
// `holding`, f adds nothing on an interface that does not hold the address:
// a validation's index hands the walk only those that do, and a load's index
// of subnets those holding a subnet that contains it, in the walk's order.
template <typename F>
int each_iface_in_vrf(const Units *units, const void *root, const char *vrf, uint8_t skip_off, F &&f,
                      const network_ip_address_t *holding = nullptr) {
    // A null VRF name means the default VRF, not all of them; only the special name switches the
    // VRF filter off.
    const bool any = vrf && lh_netns_eq(vrf, "__any");
    // A null list means that no such index can answer, and the code falls through to the slower
    // ways below. A list that exists but is empty is a full answer: no interface holds the
    // address, and the result is 0.
    if (const std::vector<const Holder *> *hs = holding ? holders_of(root, *holding, skip_off) : nullptr) {
        // Null and a default name are mapped to one value, so both select the same interfaces in
        // the comparison below.
        const char *want = vrf && !lh_netns_is_default(vrf) ? vrf : "";
        for (const Holder *h : *hs) {
            // A holder carries its unit, its off flag and its VRF name, so the filters need no
            // lookup of the interface record here. They must select the same interfaces as one()
            // does for the plain walk.
            if (!(*units & (1u << h->unit)) || (skip_off && h->off) || (!any && !lh_netns_eq(h->vrf.c_str(), want))) continue;
            const int rc = f(h->iface);
            // 2 is the private signal "stop, nothing went wrong" and comes out as 0, so callbacks
            // keep their real result in captured variables. Any other nonzero value ends the walk
            // and is returned as it is.
            if (rc) return rc == 2 ? 0 : rc;
        }
        return 0;
    }
    // One interface of the walk: 0 to go on, 2 to stop it, else its answer.
    const auto one = [&](const R *e) -> int {
        // The off test comes before the VRF test, so an interface that is shut down is skipped
        // without resolving its VRF. A missing interface record fails the whole walk with -1
        // instead of skipping the interface.
        if (skip_off) {
            void *rec = ZEXconfig_get_iface_by_desc(const_cast<void *>(root), &e->desc);
            if (!zex::given("static_addrs_in_vrf", __LINE__, {{rec, "iface"}})) return -1;
            if (ZEXconfig_iface_is_off(rec)) return 0;
        }
        // The VRF name is resolved anew for each interface that gets this far, and a failure to
        // resolve it ends the walk with -1. With the special name none of this runs, so such a
        // failure cannot occur.
        if (!any) {
            char name[32];
            if (vrf_name(const_cast<void *>(root), e->desc, name) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", "static_addrs_in_vrf");
                return -1;
            }
            if (!lh_netns_eq(name, vrf && !lh_netns_is_default(vrf) ? vrf : "")) return 0;
        }
        return f(e);
    };
    // The shut-down test of every interface may fail where the walk reads it
    // (an IP interface whose interface record is missing): that walk stays
    // whole.
    std::vector<const R *> held;
    // The list is used only when the helper reports success; otherwise the walk over all
    // interfaces below gives the answer.
    if (holding && !skip_off && addr_shortcuts() && holders_in_walk_order(const_cast<void *>(root), *holding, *units, &held)) {
        // The list only narrows the candidates. one() still applies the VRF filter, because an
        // interface of another VRF can hold the same address.
        for (const R *e : held)
            if (const int rc = one(e)) return rc == 2 ? 0 : rc;
        return 0;
    }
    // The plain walk visits the interfaces of the asked units in list order. The faster ways above
    // have to give the same answer as this one.
    const ZEXconfig_ip_ifaces_t *l = &static_cast<const ZEXconfig_root_t *>(root)->ip_interfaces.ifaces;
    for (zex::core::IfaceWalk walk(l, units); !walk.end(); walk.next())
        if (const int rc = one(walk.element())) return rc == 2 ? 0 : rc;
    return 0;
}

// Whether the walk over an interface's addresses would start: otherwise
// the walk's own refusal and log lines answer.
bool walk_would_start(const Units *units, const R *iface, uint32_t versions) { return units && *units && iface && versions; }

// How many addresses of the versions the walk over the units meets;
// counting stops once it passes `cap`.
int64_t count_blocks(Units units, const R *iface, uint32_t versions, int64_t cap = INT64_MAX) {
    // The address that passes the cap is still counted, so the result tells "more than cap" from
    // "exactly cap". With a cap of 3 and ten addresses the walk stops at 4. A negative cap stops
    // at the first address.
    int64_t n = 0;
    each_in_blocks(units, iface, versions, [&](const network_ip_prefix_t &, int32_t) { return ++n > cap ? 2 : 0; });
    return n;
}

// Marks the units whose blocks hold a matching element.
template <typename M>
int seen_units(const Units *u, const R *iface, uint32_t versions, bool skip_unit, Units *seen, M &&match) {
    *seen = 0;
    // The usual way for valid arguments: the elements are read block by block without a list
    // iterator.
    if (walk_would_start(u, iface, versions)) {
        // A unit is seen at its first match, whatever follows in its block.
        each_in_blocks(*u, iface, versions, [&](const network_ip_prefix_t &p, int32_t unit) {
            if (!match(&p)) return 0;
            *seen |= bit(unit);
            // 1 leaves the current block and goes on with the next one, while 2, as count_blocks()
            // uses it, ends the walk. One match per unit is enough, because only the mask is
            // wanted.
            return 1;
        });
        return 0;
    }
    // Arguments that the block walk cannot take, such as a null or empty unit set, go through the
    // public walk, which logs the refusal and returns -1. A caller that got another result may
    // therefore read *u without a test of its own.
    const int rc = each(u, iface, versions, [&](const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) {
        if (match(p)) {
            *seen |= bit(ZEXobject_LIST_it_get_unit(it));
            if (skip_unit) ZEXobject_LIST_it_next_unit(it);
        }
        return 0;
    });
    if (rc == -1) ZEXlog_is_eq("static_addrs_seen_units", __LINE__, "rc", -1, -1);
    return rc;
}

// An enabled DHCP client of an asked version counts as having an address, whether or not a static
// one exists. A client of the other version has no say: with only IPv6 asked, an enabled IPv4
// client gives false.
bool dhcp_on(const R *e, uint32_t versions) {
    return (network_ip_version_is_present(versions, kVerV4) && e->dhcp_client.enable == 1) ||
           (network_ip_version_is_present(versions, kVerV6) && e->dhcp6_client.enable == 1);
}
// The asked units share no cluster unit with the interface's own units.
bool disjoint(const Units *u, const R *e, Units *absent) {
    // Takes the interface's units from its descriptor. With bits 1 and 2 in the cluster mask,
    // asked 0b0110 and own 0b0010 share unit 1, so the answer is false. Asked 0b0100 and own
    // 0b0010 share none, so the answer is true and `absent` becomes 0b0100. `absent` is written
    // only when the answer is true.
    Units own = 0;
    ZEXconfig_iface_desc_to_units_set(&e->desc, &own);
    if ((*u & own & ZEXOBJECT_UNITS_SET_CLUSTER) && (*u & ZEXOBJECT_UNITS_SET_CLUSTER)) return false;
    *absent = *u & ZEXOBJECT_UNITS_SET_CLUSTER ? static_cast<Units>(*u & ZEXOBJECT_UNITS_SET_CLUSTER) : static_cast<Units>(*u & 1);
    return true;
}

}  // namespace

extern "C" {

// The basic walk over the static addresses of one interface, on which the filtered walks are
// built. A handler returns 0 to go on; -1 is logged and returned, and any other value ends the
// walk and is returned without a log line. An empty address list gives 0.
int ZEXconfig_static_addrs_foreach(const Units *units, const R *iface, uint32_t versions, void *ctx, H handler) {
    static constexpr const char *kFn = "static_addrs_foreach";
    // The pointers are tested before the unit set is read through one of them. A zero version mask
    // and an empty unit set are refused as well, so "nothing asked" is an error and not an empty
    // result.
    if (!zex::given(kFn, __LINE__, {{units, "units"}, {iface, "ip_iface"}})) return -1;
    if (!zex::given(kFn, __LINE__, {{handler, "handler"}})) return -1;
    if (!versions) return ZEXlog_is_eq_u(kFn, __LINE__, "versions", 0, 0), -1;
    if (!*units) return ZEXlog_is_eq(kFn, __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0), -1;
    ZEXobject_LIST_it it;
    // The loop header has no step, because the handler may have moved the iterator itself; the
    // step is taken at the end of the body.
    for (ZEXobject_LIST_it_begin(&it, &iface->static_addrs, units); !ZEXobject_LIST_it_is_end(&it);) {
        const P *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (network_ip_version_is_present(versions, p->prefix.address.version)) {
            // The position is noted before the call, since the handler gets the iterator and may
            // change it. If a handler at index 3 of unit 1 jumps to the next unit, a further step
            // would pass over that unit's first address.
            const int32_t idx = ZEXobject_LIST_it_get_idx(&it), unit = ZEXobject_LIST_it_get_unit(&it);
            // The handler gets a pointer to the prefix inside the list element, not to a copy.
            // Handlers that need the secondary flag compute the element's address from it, so this
            // must stay so.
            const int32_t rc = handler(ctx, iface, &p->prefix, &it);
            if (rc == -1) return ZEXlog_is_eq(kFn, __LINE__, "rc", -1, -1), -1;
            if (rc) return rc;
            // The handler moved the walk on itself (next unit) or ended it.
            if (ZEXobject_LIST_it_get_idx(&it) != idx || ZEXobject_LIST_it_get_unit(&it) != unit) continue;
        }
        ZEXobject_LIST_it_next(&it);
    }
    return 0;
}

// Filters the basic walk down to elements whose subnet overlaps the given prefix. The prefix and
// the handler are tested here because the wrapper uses them; the units and the interface are
// tested by the walk itself.
int ZEXconfig_static_addrs_foreach_intersected(const Units *units, const R *iface, const network_ip_prefix_t *prefix,
                                               void *ctx, H handler) {
    if (!zex::given("static_addrs_foreach_intersected", __LINE__, {{prefix, "prefix"}})) return -1;
    if (!zex::given("static_addrs_foreach_intersected", __LINE__, {{handler, "handler"}})) return -1;
    auto f = [&](const R *e, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
        // The version test goes first, so the subnet comparison only sees two prefixes of the same
        // version.
        if (!network_ip_version_eq(p->address.version, prefix->address.version) ||
            !network_ip_subnets_are_intersecting(p, prefix))
            return 0;
        const int32_t rc = handler(ctx, e, p, it);
        return rc == -1 ? -2 : rc;  // a handler's -1 passes through without the walk's log line
    };
    // All versions are walked, because the comparison in the callable picks the right one.
    const int rc = each(units, iface, kVerBoth, f);
    // Undoes the -2 that hid a handler's failure from the walk. A -2 returned by the handler
    // itself therefore also reaches the caller as -1.
    return rc == -2 ? -1 : rc;
}

int ZEXconfig_static_addrs_foreach_included(const Units *units, const R *iface, const network_ip_prefix_t *prefix,
                                            void *ctx, H handler) {
    if (!zex::given("static_addrs_foreach_included", __LINE__, {{prefix, "prefix"}})) return -1;
    if (!zex::given("static_addrs_foreach_included", __LINE__, {{handler, "handler"}})) return -1;
    auto f = [&](const R *e, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
        if (!network_ip_version_eq(p->address.version, prefix->address.version) ||
            !network_ip_prefix_included_address(&p->address, prefix))
            return 0;
        const int32_t rc = handler(ctx, e, p, it);
        // The same detour through -2 as in the intersected walk, so a handler's failure gets no
        // extra log line.
        return rc == -1 ? -2 : rc;
    };
    const int rc = each(units, iface, kVerBoth, f);
    return rc == -2 ? -1 : rc;
}

// Runs the basic walk on each interface that passes the filters. The versions and the handler are
// tested by that inner walk, so they are looked at only once an interface passes. A handler result
// of 2 stops the outer walk and comes back as 0; other nonzero results come back unchanged.
int ZEXconfig_static_addrs_foreach_in_vrf(const Units *units, const void *root, uint32_t versions, const char *vrf,
                                          uint8_t skip_off, void *ctx, H handler) {
    if (!zex::given(__func__, __LINE__, {{units, "units"}, {root, "root"}})) return -1;
    return each_iface_in_vrf(units, root, vrf, skip_off, [&](const R *e) {
        return ZEXconfig_static_addrs_foreach(units, e, versions, ctx, handler);
    });
}

int ZEXconfig_static_addrs_foreach_intersected_in_vrf(const Units *units, const void *root,
                                                      const network_ip_prefix_t *prefix, const char *vrf,
                                                      uint8_t skip_off, void *ctx, H handler) {
    if (!zex::given(__func__, __LINE__, {{units, "units"}, {root, "root"}})) return -1;
    // No address is handed over to narrow the walk, since an interface can intersect the prefix
    // without holding one particular address.
    return each_iface_in_vrf(units, root, vrf, skip_off, [&](const R *e) {
        return ZEXconfig_static_addrs_foreach_intersected(units, e, prefix, ctx, handler);
    });
}

// Calls the handler for the addresses of `a` that `b` does not have. The comparison goes one way:
// with A and B on `a` and B and C on `b`, the handler gets A, and C shows up only when the two are
// swapped.
int ZEXconfig_static_addrs_foreach_rcomp(const Units *units, const Units *units2, const R *a, const R *b,
                                         uint32_t versions, void *ctx, H handler) {
    if (!zex::given(
            __func__, __LINE__, {{units, "units"}, {units2, "units2"}, {a, "ip_iface"}, {b, "ip_iface2"}, {handler, "handler"}})) return -1;
    // Tested up front, because the second set is otherwise read only when `a` yields an address,
    // and an empty `a` would hide the bad argument.
    if (!*units2) return ZEXlog_is_eq(__func__, __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units2)", 0, 0), -1;
    // The two must describe the same interface, as two states of it do; a difference between
    // unrelated interfaces is refused.
    if (ZEXconfig_iface_desc_special_cmp(&a->desc, &b->desc) != 0)
        return ZEXlog_is_ne(__func__, __LINE__, "ZEXconfig_iface_desc_special_cmp(&ip_iface->desc, &ip_iface2->desc)", 1, 0), -1;
    return each(units, a, versions, [&](const R *e, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
        Units seen = 0;
        // One search of `b` per address of `a`, so the cost grows with the product of both lists.
        // A failed search returns -1, which ends the outer walk.
        if (seen_units(units2, b, 7, false, &seen, [&](const network_ip_prefix_t *q) { return network_ip_prefix_eq(p, q); }) == -1)
            return -1;
        // A match on any unit of the second set counts as present, even when the address sits on
        // another unit in `a`.
        return seen ? 0 : handler(ctx, e, p, it);
    });
}

// ---- lookups -------------------------------------------------------------------------

}  // extern "C"

// The first address of the versions, a primary IPv4 one preferred where the
// interface kind keeps secondary addresses; the lookup logs under `fn`.
static int first_prefix(const Units *units, const R *iface, uint32_t versions, network_ip_prefix_t *found, int32_t *unit,
                        const char *fn) {
    // An invalid prefix marks "nothing found yet", and both the callable and the final test rely
    // on it. It has to be set before the walk starts.
    network_ip_prefix_init(found);
    if (unit) *unit = -1;
    const bool prefer = ZEXconfig_iface_desc_has_secondary_addresses(&iface->desc) == 1;
    const int rc = each(units, iface, versions, [&](const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
        // Steps back from the prefix to the element around it, which is possible because the walk
        // passes a pointer into the list element.
        const P *el = reinterpret_cast<const P *>(reinterpret_cast<const uint8_t *>(p) - offsetof(P, prefix));
        const bool primary = prefer && network_ip_prefix_is_ip4(p) && !el->secondary;
        // The first address is kept as a fallback, and a primary one replaces it. If the walk
        // meets an IPv6 address, a secondary IPv4 one and then a primary IPv4 one, the first is
        // stored, the second is ignored and the third overwrites it.
        if (primary || !network_ip_prefix_is_valid(found)) {
            *found = *p;
            if (unit) *unit = ZEXobject_LIST_it_get_unit(it);
        }
        // A primary address ends the search, and so does the first address where no preference
        // applies. Otherwise the walk goes on, since a primary one may follow. The iterator is
        // ended instead of returning a nonzero result, so a successful walk gives 0.
        if (primary || !prefer) ZEXobject_LIST_it_break(it);
        return 0;
    });
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "rc", -1, -1), -1;
    if (!network_ip_prefix_is_valid(found)) return log_first(fn, __LINE__, rc, iface, units), 0;
    return 1;
}

extern "C" {

int ZEXconfig_static_addrs_get_first_prefix(const Units *units, const R *iface, uint32_t versions,
                                            network_ip_prefix_t *found, int32_t *unit) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The function's name is spelled out because __func__ inside a lambda names the lambda's
        // call operator. The other queries that run inside a boundary do the same.
        if (!zex::given("ZEXconfig_static_addrs_get_first_prefix", __LINE__, {{iface, "ip_iface"}, {found, "found_prefix"}})) return -1;
        return first_prefix(units, iface, versions, found, unit, "ZEXconfig_static_addrs_get_first_prefix");
    });
}

int ZEXconfig_static_addrs_get_first_addr(const Units *units, const R *iface, uint32_t versions,
                                          network_ip_address_t *found, int32_t *unit) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_get_first_addr", __LINE__, {{iface, "ip_iface"}, {found, "found_address"}})) return -1;
        // Made invalid first, so the caller holds no stale address when the lookup fails or finds
        // nothing.
        network_ip_address_init(found);
        network_ip_prefix_t p;
        // Goes to the shared lookup and not through the prefix query, so the log lines carry this
        // function's name.
        const int rc = first_prefix(units, iface, versions, &p, unit, "ZEXconfig_static_addrs_get_first_addr");
        if (rc == 1) *found = p.address;
        return rc < 0 ? -1 : network_ip_address_is_valid(found) ? 1 : 0;
    });
}

// The first IPv4 address that is not marked secondary. Unlike first_prefix() it has no fallback:
// an interface with only secondary addresses gives 0, and `found` stays invalid.
int ZEXconfig_static_addrs_get_primary_prefix(const R *iface, const Units *units, network_ip_prefix_t *found) {
    if (!zex::given(__func__, __LINE__, {{iface, "ip_iface"}, {units, "units"}, {found, "found_prefix"}})) return -1;
    network_ip_prefix_init(found);
    const int rc = each(units, iface, kVerV4, [&](const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *) -> int32_t {
        const P *el = reinterpret_cast<const P *>(reinterpret_cast<const uint8_t *>(p) - offsetof(P, prefix));
        if (el->secondary == 1) return 0;
        *found = *p;
        // 1 both stops the walk and tells "found" from "walked to the end", which gives 0.
        return 1;
    });
    return rc < 0 ? -1 : rc == 1 ? 1 : 0;
}

int ZEXconfig_static_addrs_get_first_intersected_prefix(const Units *units, const R *iface,
                                                        const network_ip_prefix_t *prefix, network_ip_prefix_t *found,
                                                        int32_t *unit) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_get_first_intersected_prefix", __LINE__, {{prefix, "prefix"}, {found, "found_prefix"}})) return -1;
        network_ip_prefix_init(found);
        if (unit) *unit = -1;
        auto f = [&](const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
            *found = *p;
            // The unit is read from the iterator while it still stands on the match. The -1 set
            // before the walk remains when nothing intersects.
            if (unit) *unit = ZEXobject_LIST_it_get_unit(it);
            return 1;
        };
        const int rc = each_intersected(units, iface, prefix, f);
        // Written for every outcome, a hit included, with the raw result of the walk. The line
        // below then reduces that result to -1, 0 or 1.
        log_first("ZEXconfig_static_addrs_get_first_intersected_prefix", __LINE__, rc, iface, units);
        return rc < 0 ? -1 : rc == 1 ? 1 : 0;
    });
}

// The enabled groups of the units whose primary virtual address is
// `address`, in slot order: most addresses are no group's, and the walk over
// the interfaces then compares no descriptor. While an index scope is open
// the groups holding the address are read from the index of the primaries,
// made by one pass over the slots; else that pass itself.
static void primaries_at(const void *root, const ZEXconfig_vrrps_t *l, Units units, const network_ip_address_t *address,
                         std::vector<const ZEXconfig_vrrp_t *> *out) {
    // Without a list of groups no address is virtual, and the result stays empty.
    if (!l) return;
    const auto holds = [&](const ZEXconfig_vrrp_t *g) {
        // The unit number is tested against its limit before it is used as a shift count. The
        // order of these conditions matters for that reason.
        return ZEXobject_in_use(g) && g->desc.unit <= ZEXOBJECT_MAX_UNITS &&
               (units & (1u << g->desc.unit)) && g->enable && zex::net::address_eq(&g->primary_virtual_ip.address, address);
    };
    AddrIndex *index = addr_index(const_cast<void *>(root));
    // Without an open index scope each call passes over all the slots.
    if (!index) {
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (holds(l->element[i])) out->push_back(l->element[i]);
        return;
    }
    auto &primaries = index->vrrp_primaries;
    // The list holds the groups of all units, enabled or not, because one list serves calls with
    // different unit sets; holds() applies those conditions at each use. Once the flag is set the
    // list is not built again here, so a primary address changed later needs the flag cleared.
    if (!index->made_primaries) {
        primaries.clear();
        for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (const ZEXconfig_vrrp_t *g = l->element[i]; ZEXobject_in_use(g))
                primaries.emplace_back(AddrIndex::address_key(g->primary_virtual_ip.address), i);
        // Sorting by key and then by slot puts equal keys side by side in slot order, which gives
        // the same order of results as the plain pass.
        std::sort(primaries.begin(), primaries.end());
        index->made_primaries = true;
    }
    const uint64_t key = AddrIndex::address_key(*address);
    // Slot 0 makes the smallest possible pair for the key, so the search lands on its first entry.
    // With (5,2), (9,1), (9,4) and key 9 it starts at (9,1) and visits slots 1 and 4. A 64-bit key
    // cannot tell all IPv6 addresses apart, so holds() compares the full address again.
    for (auto it = std::lower_bound(primaries.begin(), primaries.end(), std::pair<uint64_t, uint32_t>{key, 0});
         it != primaries.end() && it->first == key; ++it)
        if (holds(l->element[it->second])) out->push_back(l->element[it->second]);
}

// The interface that holds an address: a static address on the units, or,
// with `vrrp`, the primary virtual address of an enabled group of the
// interface (unit 0), looked at before its static addresses.
static int iface_by_addr(const Units *units, const void *root, const network_ip_address_t *address, const char *vrf,
                         uint8_t skip_off, R **found, int32_t *unit, const char *fn, bool vrrp) {
    // The VRF name and `unit` are left out of the test because both may be null.
    if (!zex::given(fn, __LINE__, {{units, "units"}, {root, "root"}, {found, "found_iface"}, {address, "address"}}))
        return -1;
    // An address that is no IP address is refused only where virtual addresses are searched too.
    // This happens before the outputs are reset.
    if (vrrp && !network_ip_address_is_ip(address)) return -1;
    *found = nullptr;
    if (unit) *unit = -1;
    const ZEXconfig_vrrps_t *vrrps = vrrps_of(static_cast<const ZEXconfig_root_t *>(root)->ip_interfaces);
    const bool shortcuts = addr_shortcuts();
    std::vector<const ZEXconfig_vrrp_t *> primaries;
    // Collected once before the walk, so each interface is compared with the few groups that hold
    // the address and not with all of them.
    if (vrrp && shortcuts) primaries_at(root, vrrps, *units, address, &primaries);
    // Answers whether the interface has an enabled group with the address as its primary virtual
    // one, either from the groups collected above or by a walk over the groups for each interface.
    // Both ways have to agree.
    const auto virtual_at = [&](const R *e) {
        bool virt = false;
        if (!vrrp) return false;
        if (shortcuts) {
            for (const ZEXconfig_vrrp_t *g : primaries)
                if (ZEXconfig_iface_desc_cmp(&g->desc, &e->desc) == 0) return true;
            return false;
        }
        for_each_vrrp(vrrps, *units, [&](const ZEXconfig_vrrp_t &g) {
            // The flag is overwritten for each group, so the walk must end at the first match,
            // which the false returned below asks for. Otherwise a later group would erase the
            // match.
            virt = g.enable && ZEXconfig_iface_desc_cmp(&g.desc, &e->desc) == 0 &&
                   network_ip_address_eq(network_ip_prefix_get_address(&g.primary_virtual_ip), address);
            return !virt;
        });
        return virt;
    };
    // Without a group holding the address, an interface adds to the answer
    // only when one of its static addresses is the address: the indexes of
    // a load or a validation hand the walk only those interfaces.
    const bool holders_only = shortcuts && primaries.empty();
    // When a group does hold the address, the walk must see all interfaces: the group's interface
    // need not have the address among its static ones, and an index of static addresses would
    // leave it out.
    const int rc = each_iface_in_vrf(
            units, root, vrf, skip_off,
            [&](const R *e) {
                // Tested before the static addresses, so an interface that has the address both
                // ways is reported with unit 0.
                if (virtual_at(e)) {
                    if (unit) *unit = 0;
                    *found = const_cast<R *>(e);
                    return 1;
                }
                // The version of the address serves as the version mask, so addresses of the other
                // version are not compared.
                const int rc = each(units, e, address->version, [&](const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
                    if (!network_ip_address_eq(&p->address, address)) return 0;
                    if (unit) *unit = ZEXobject_LIST_it_get_unit(it);
                    return 1;
                });
                // Set for any nonzero result, a failure included, so a caller should read it only
                // after an answer of 1.
                if (rc) *found = const_cast<R *>(e);
                return rc;
            },
            holders_only ? address : nullptr);
    // A hit is not logged. "Not found" gets a line without a result code, and a failure gets one
    // with it.
    if (rc == 0 && SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1))
        SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: <%s:%d> units: %s", ZEX_LOG_TAG, "D", "DBG", fn, __LINE__, units_text(*units).c_str());
    else if (rc != 1 && SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 1))
        SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: <%s:%d> rc: %d, units: %s", ZEX_LOG_TAG, "D", "DBG", fn, __LINE__, rc,
                       units_text(*units).c_str());
    return rc;
}

int ZEXconfig_static_addrs_get_iface_by_addr(const Units *units, const void *root, const network_ip_address_t *address,
                                             const char *vrf, uint8_t skip_off, R **found, int32_t *unit) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return iface_by_addr(units, root, address, vrf, skip_off, found, unit, "ZEXconfig_static_addrs_get_iface_by_addr", false);
    });
}

// Differs from the static lookup above only in the last argument, which also admits primary
// virtual addresses.
int ZEXconfig_get_iface_by_addr(const Units *units, const void *root, const network_ip_address_t *address,
                                const char *vrf, uint8_t skip_off, R **found, int32_t *unit) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return iface_by_addr(units, root, address, vrf, skip_off, found, unit, "ZEXconfig_get_iface_by_addr", true);
    });
}

// ---- yes/no per interface ---------------------------------------------------------------

int ZEXconfig_static_addrs_prefix_exist(const Units *u, const R *e, const network_ip_prefix_t *prefix, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_prefix_exist", __LINE__, {{prefix, "prefix"}})) return -1;
        Units s;
        // Limits the search to the version of the prefix. A null unit set or interface comes back
        // as -1, so *u can be read below.
        if (seen_units(u, e, prefix->address.version, false, &s, [&](const network_ip_prefix_t *p) { return network_ip_prefix_eq(p, prefix); }) == -1)
            return -1;
        return answer_logged(fail_all(*u, s), out, "ZEXconfig_static_addrs_prefix_exist", __LINE__, [&] { return about(e, "prefix", network_ip_stringize_prefix_static(prefix)); }, *u, &s);
    });
}
// The opposite statement: it fails on the units that do have the prefix. With units 1 and 2 asked
// and the prefix in unit 2's block, `seen` is 0b0100, the answer is 0 and `out` gets 0b0100.
int ZEXconfig_static_addrs_prefix_noexist(const Units *u, const R *e, const network_ip_prefix_t *prefix, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_prefix_noexist", __LINE__, {{prefix, "prefix"}})) return -1;
        Units s;
        if (seen_units(u, e, prefix->address.version, false, &s, [&](const network_ip_prefix_t *p) { return network_ip_prefix_eq(p, prefix); }) == -1)
            return -1;
        return answer_logged(fail_none(*u, s), out, "ZEXconfig_static_addrs_prefix_noexist", __LINE__, [&] { return about(e, "prefix", network_ip_stringize_prefix_static(prefix)); }, *u, nullptr);
    });
}
int ZEXconfig_static_addrs_addr_exist(const Units *u, const R *e, const network_ip_address_t *a, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_addr_exist", __LINE__, {{a, "address"}})) return -1;
        Units s;
        // Only the address is compared, so the length with which it is configured does not matter.
        if (seen_units(u, e, a->version, false, &s, [&](const network_ip_prefix_t *p) { return network_ip_address_eq(&p->address, a); }) == -1)
            return -1;
        return answer_logged(fail_all(*u, s), out, "ZEXconfig_static_addrs_addr_exist", __LINE__, [&] { return about(e, "address", network_ip_stringize_address_static(a)); }, *u, &s);
    });
}
int ZEXconfig_static_addrs_addr_noexist(const Units *u, const R *e, const network_ip_address_t *a, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_addr_noexist", __LINE__, {{a, "address"}})) return -1;
        Units s;
        if (seen_units(u, e, a->version, false, &s, [&](const network_ip_prefix_t *p) { return network_ip_address_eq(&p->address, a); }) == -1)
            return -1;
        // No set of passing units is handed to the log, since the failing ones already say where
        // the address is.
        return answer_logged(fail_none(*u, s), out, "ZEXconfig_static_addrs_addr_noexist", __LINE__, [&] { return about(e, "address", network_ip_stringize_address_static(a)); }, *u, nullptr);
    });
}
int ZEXconfig_static_addrs_any_addr_exist(const Units *u, const R *e, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        Units s;
        // The matcher accepts everything, so one address of the asked versions marks a unit and
        // the rest of its block is skipped. A zero version mask is an error here and not "no
        // address".
        if (seen_units(u, e, versions, true, &s, [](const network_ip_prefix_t *) { return true; }) == -1) return -1;
        return answer_logged(fail_all(*u, s), out, "ZEXconfig_static_addrs_any_addr_exist", __LINE__, [&] { return about(e); }, *u, &s);
    });
}
int ZEXconfig_static_addrs_no_addr_exist(const Units *u, const R *e, uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        Units s;
        // The same search as for existence; only the reading of the marked units differs.
        if (seen_units(u, e, versions, true, &s, [](const network_ip_prefix_t *) { return true; }) == -1) return -1;
        return answer_logged(fail_none(*u, s), out, "ZEXconfig_static_addrs_no_addr_exist", __LINE__, [&] { return about(e); }, *u, nullptr);
    });
}

// ---- across a VRF ---------------------------------------------------------------------------

}  // extern "C"

namespace {
// Interfaces of the VRF together cover the asked units: each only supplies
// the units still missing.
template <typename Subject, typename Q>
int exist_in_vrf(const Units *units, const void *root, const char *vrf, uint8_t skip_off, Units *out, const char *fn,
                 const Subject &subject, Q &&ask, const network_ip_address_t *holding = nullptr) {
    if (!zex::given("static_addrs_exist_in_vrf", __LINE__, {{units, "units"}, {root, "root"}})) return -1;
    // Cleared at the start because the success path below returns 1 without writing it.
    if (out) *out = 0;
    // Shrinks as the interfaces supply units. With units 1 and 2 asked and the first interface
    // covering unit 1, 0b0110 becomes 0b0100, so the next one is asked for unit 2 alone and can
    // complete the answer.
    Units missing = *units;
    bool hit = false;
    const int rc = each_iface_in_vrf(units, root, vrf, skip_off, [&](const R *e) {
        Units fi = 0;
        const int r = ask(&missing, e, &fi);
        if (r == -1) return ZEXlog_is_eq("static_addrs_exist_in_vrf", __LINE__, "rc", -1, -1), -1;
        // The interface covers all the units still missing, so the whole statement holds. The flag
        // carries that out of the walk, because 2 arrives outside as 0.
        if (r == 1) return hit = true, 2;
        // Keeps the units that this interface failed to supply. Bit 0 stays asked even when the
        // failed set leaves it out: missing 0b0111 with a failed set of 0b0100 becomes 0b0101, so
        // common addresses of the next interface are still searched.
        missing = static_cast<Units>((fi | 1) & missing & *units);
        return missing ? 0 : 2;
    }, holding);
    if (rc == -1) return -1;
    if (hit) return 1;
    // The failed units are worked out again from the full set that was asked, since each interface
    // answered only for a shrinking part of it.
    const Units seen = static_cast<Units>(*units & ~missing);
    return answer_logged(fail_all(*units, seen), out, fn, __LINE__, subject, *units, &seen);
}

}  // namespace

extern "C" {

int ZEXconfig_static_addrs_addr_exist_in_vrf(const Units *units, const void *root, const network_ip_address_t *a,
                                             const char *vrf, uint8_t skip_off, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_addr_exist_in_vrf", __LINE__, {{a, "address"}})) return -1;
        // The address is also handed over to narrow the walk. That is allowed because an interface
        // without it supplies no unit.
        return exist_in_vrf(units, root, vrf, skip_off, out, "ZEXconfig_static_addrs_addr_exist_in_vrf", [&] { return about(nullptr, "address", network_ip_stringize_address_static(a)); },
                            [&](const Units *m, const R *e, Units *fi) {
            return ZEXconfig_static_addrs_addr_exist(m, e, a, fi);
        }, a);
    });
}
int ZEXconfig_static_addrs_any_addr_exist_in_vrf(const Units *units, const void *root, const char *vrf, uint8_t skip_off,
                                                 uint32_t versions, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // There is no single address to look up in an index, so all the interfaces that pass the
        // filters are asked until no unit is missing.
        return exist_in_vrf(units, root, vrf, skip_off, out, "ZEXconfig_static_addrs_any_addr_exist_in_vrf", [] { return std::string(); }, [&](const Units *m, const R *e, Units *fi) {
            return ZEXconfig_static_addrs_any_addr_exist(m, e, versions, fi);
        });
    });
}

int ZEXconfig_static_addrs_addr_noexist_in_vrf(const Units *units, const void *root, const network_ip_address_t *a,
                                               const char *vrf, uint8_t skip_off, Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_addr_noexist_in_vrf", __LINE__, {{units, "units"}, {root, "root"}, {a, "address"}})) return -1;
        // `found` gathers the units that have the address, and `rest` holds those not yet known to
        // have it. If the first interface has it on unit 1 of 0b0110, `rest` becomes 0b0100 and
        // later interfaces are asked about unit 2 only.
        Units found = 0, rest = *units;
        const int rc = each_iface_in_vrf(units, root, vrf, skip_off, [&](const R *e) {
            Units fi = 0;
            const int r = ZEXconfig_static_addrs_addr_noexist(&rest, e, a, &fi);
            if (r == -1) return ZEXlog_is_eq("ZEXconfig_static_addrs_addr_noexist_in_vrf", __LINE__, "rc", -1, -1), -1;
            if (r == 1) return 0;
            found |= fi;
            rest = static_cast<Units>(*units & ~found);
            // Once all asked units are known to have the address, further interfaces cannot change
            // the answer.
            return rest ? 0 : 2;
        }, a);
        if (rc == -1) return -1;
        // Bit 0 means a common address, which spoils all the asked units. Asked 0b0111 with bit 0
        // found becomes 0b0111, and the next line reduces it to 0b0110. With only bit 0 asked it
        // stays 0b0001.
        if (found & 1) found = *units;
        if (found & ZEXOBJECT_UNITS_SET_CLUSTER) found &= static_cast<Units>(~1u);
        return answer_logged(found, out, "ZEXconfig_static_addrs_addr_noexist_in_vrf", __LINE__, [&] { return about(nullptr, "address", network_ip_stringize_address_static(a)); }, *units,
                             nullptr);
    });
}

// ---- counts ---------------------------------------------------------------------------------

int ZEXconfig_static_addrs_count(const Units *units, const R *iface, uint32_t versions) {
    if (!zex::given(__func__, __LINE__, {{iface, "ip_iface"}})) return -1;
    // Counts addresses per block, so the same prefix on two units counts twice.
    if (walk_would_start(units, iface, versions)) return static_cast<int>(count_blocks(*units, iface, versions));
    int n = 0;
    // Takes the arguments that the block count cannot, so the public walk logs the reason before
    // this function adds its own line and returns -1.
    if (each(units, iface, versions, [&](const R *, const network_ip_prefix_t *, ZEXobject_LIST_it *) { return ++n, 0; }) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_static_addrs_foreach failed", __func__);
        return -1;
    }
    return n;
}

// Tests the number of addresses unit by unit, with the common ones counted towards each. With one
// common address, two on unit 1, none on unit 2 and a range of 2 to 3, unit 1 has 3 and passes,
// while unit 2 has 1 and fails.
int ZEXconfig_static_addrs_count_in_range(const Units *units, const R *iface, uint32_t versions, int32_t min, int32_t max,
                                          Units *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_static_addrs_count_in_range", __LINE__, {{units, "units"}, {iface, "ip_iface"}})) return -1;
        // The bounds must satisfy 0 <= min <= max. Both are tested before anything is counted.
        if (min < 0) return ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(),
                                       ZEXlog_pid(), "ZEXconfig_static_addrs_count_in_range", __LINE__, "min", static_cast<long long>(min), 0LL), -1;
        if (min > max) return ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_MT check failed: %s (%lld > %lld) !!!", ZEXlog_process_name(),
                                         ZEXlog_pid(), "ZEXconfig_static_addrs_count_in_range", __LINE__, "min", static_cast<long long>(min), static_cast<long long>(max)), -1;
        int64_t base = 0;
        // Common addresses enter the sums only if the caller asked for bit 0; otherwise each unit
        // is judged by its own addresses.
        if (*units & 1) {
            const Units common = 1;
            base = ZEXconfig_static_addrs_count(&common, iface, versions);
            if (base == -1) return ZEXlog_is_eq("ZEXconfig_static_addrs_count_in_range", __LINE__, "unspec_count", -1, -1), -1;
        }
        Units failed = 0;
        // With bit 0 alone the common count itself is judged. As soon as other units are asked,
        // the failure is reported on them and not on bit 0.
        if (*units == 1) {
            if (base < min || base > max) failed = 1;
        } else {
            for (int u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u) {
                if (!(*units & (1u << u))) continue;
                const Units one = bit(u);
                int64_t n = 0;
                if (walk_would_start(&one, iface, versions)) {
                    // Counting may stop as soon as the maximum is passed, because the exact excess
                    // is not needed. With max 3 and one common address the cap is 2, so the count
                    // ends at 3 and the sum of 4 is out of range.
                    n = count_blocks(one, iface, versions, max - base);
                } else {
                    const int rc = each(&one, iface, versions, [&](const R *, const network_ip_prefix_t *, ZEXobject_LIST_it *it) {
                        // The same early end for the walk with an iterator.
                        if (base + ++n > max) ZEXobject_LIST_it_break(it);
                        return 0;
                    });
                    if (rc != 0) {
                        ZEX_LOG_ERR("<%s> ZEXconfig_static_addrs_foreach failed", "ZEXconfig_static_addrs_count_in_range");
                        return -1;
                    }
                }
                if (base + n < min || base + n > max) failed |= one;
            }
        }
        return answer_logged(failed, out, "ZEXconfig_static_addrs_count_in_range", __LINE__, [&] { return about(iface); }, *units, nullptr);
    });
}

// ---- assigned ---------------------------------------------------------------------------------

int ZEXconfig_static_addrs_addr_assigned(const Units *units, const void *vrrps, const R *iface,
                                         const network_ip_address_t *a, Units *out) {
    if (!zex::given(__func__, __LINE__, {{iface, "ip_iface"}, {vrrps, "vrrps"}, {a, "address"}})) return -1;
    if (out) *out = 0;
    Units absent;
    // Reads the unit set directly, so `units` must not be null. An interface that shares no
    // cluster unit with those asked cannot have the address there, and neither kind of address is
    // searched.
    if (disjoint(units, iface, &absent)) return answer(absent, out);
    int primary = 0;
    // A virtual address of a group answers for all the asked units at once, and `out` keeps the
    // zero set above.
    if (ZEXconfig_vrrp_search_vip(iface, vrrps, a, &primary) >= 0) return 1;
    return ZEXconfig_static_addrs_addr_exist(units, iface, a, out);
}

// The units of U on which no VRRP virtual address of the VRF matched; false
// after logging a failure.
static bool vip_unmatched(const Units *units, const void *root, const network_ip_address_t *a, const char *vrf,
                          uint8_t skip_off, Units *unmatched, int *assigned, const char *fn) {
    *assigned = 0;
    *unmatched = units ? *units : 0;
    // The set starts with all the asked units, and the call leaves those without a match in it.
    // Its result goes to the caller as it is, apart from -1, which turns into false.
    const int rc = ZEXconfig_vrrp_vip_is_assigned_into_vrf(units, root, a, vrf, skip_off, unmatched);
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "rc", -1, -1), false;
    *assigned = rc;
    return true;
}

int ZEXconfig_static_addrs_addr_assigned_in_vrf(const Units *units, const void *root, const network_ip_address_t *a,
                                                const char *vrf, uint8_t skip_off, Units *out) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    if (out) *out = 0;
    Units t = 0;
    int assigned = 0;
    if (!vip_unmatched(units, root, a, vrf, skip_off, &t, &assigned, __func__)) return -1;
    // Virtual addresses alone cover the request, so the static ones need no search.
    if (assigned == 1) return 1;
    // The static search is asked only for the units without a virtual match. Bit 0 is put back if
    // the caller asked for it, so common addresses count as well: a remainder of 0b0100 becomes
    // 0b0101.
    if (units && (*units & 1)) t |= 1;
    return ZEXconfig_static_addrs_addr_exist_in_vrf(&t, root, a, vrf, skip_off, out);
}
int ZEXconfig_static_addrs_addr_noassigned_in_vrf(const Units *units, const void *root, const network_ip_address_t *a,
                                                  const char *vrf, uint8_t skip_off, Units *out) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    if (out) *out = 0;
    Units t = 0;
    int assigned = 0;
    if (!vip_unmatched(units, root, a, vrf, skip_off, &t, &assigned, __func__)) return -1;
    // A null unit set is read as empty here, which passes both tests below and reaches the static
    // query, where it is refused with a log line.
    const Units u = units ? *units : 0;
    // Asked cluster units that are gone from the remainder have a virtual address, so the
    // statement already fails. With 0b0110 asked and 0b0100 left, the answer is 0 with 0b0010.
    // Static addresses are not searched then, so `out` names only the units with virtual ones.
    if ((u & ZEXOBJECT_UNITS_SET_CLUSTER) && (u & ZEXOBJECT_UNITS_SET_CLUSTER & ~t)) return answer(static_cast<Units>(u & ZEXOBJECT_UNITS_SET_CLUSTER & ~t), out);
    if (u == 1 && t == 0) return answer(1, out);
    // No virtual address matched, so the static query decides, and it gets the full unit set.
    return ZEXconfig_static_addrs_addr_noexist_in_vrf(units, root, a, vrf, skip_off, out);
}
int ZEXconfig_static_addrs_any_addr_assigned(const Units *units, const R *iface, uint32_t versions, Units *out) {
    if (!zex::given(__func__, __LINE__, {{iface, "ip_iface"}})) return -1;
    if (out) *out = 0;
    Units absent;
    if (disjoint(units, iface, &absent)) return answer(absent, out);
    // DHCP satisfies the statement on all the asked units without a look at the static addresses.
    if (dhcp_on(iface, versions)) return 1;
    return ZEXconfig_static_addrs_any_addr_exist(units, iface, versions, out);
}
int ZEXconfig_static_addrs_no_addr_assigned(const Units *units, const R *iface, uint32_t versions, Units *out) {
    if (!zex::given(__func__, __LINE__, {{iface, "ip_iface"}})) return -1;
    if (out) *out = 0;
    Units absent;
    // The opposite of the test above: where the interface is not present it has no address, so the
    // statement holds.
    if (disjoint(units, iface, &absent)) return 1;
    // An enabled client breaks the statement on all the asked units. They are reported as cluster
    // units if there are any, else as bit 0.
    if (dhcp_on(iface, versions)) return answer(absent = *units & ZEXOBJECT_UNITS_SET_CLUSTER ? static_cast<Units>(*units & ZEXOBJECT_UNITS_SET_CLUSTER) : static_cast<Units>(*units & 1), out);
    return ZEXconfig_static_addrs_no_addr_exist(units, iface, versions, out);
}

// Compares two states of an interface, each with its own unit set: 1 for a difference, 0 for none,
// -1 for a failure. The order of the addresses plays no part. The full comparison looks at
// prefixes alone, so a changed secondary flag shows only with `primary_only`.
int ZEXconfig_static_addrs_is_changed(const Units *units, const Units *units2, const R *a, const R *b, uint32_t versions,
                                      uint8_t primary_only) {
    if (!zex::given(__func__, __LINE__, {{a, "ip_iface"}, {b, "ip_iface2"}})) return -1;
    if (primary_only) {
        // Primary addresses are IPv4 only, so without that version there is nothing to compare.
        if (!network_ip_version_is_present(versions, kVerV4)) return 0;
        network_ip_prefix_t pa, pb;
        const int ra = ZEXconfig_static_addrs_get_primary_prefix(a, units, &pa);
        const int rb = ZEXconfig_static_addrs_get_primary_prefix(b, units2, &pb);
        if (ra < 0 || rb < 0) return -1;
        // The results are compared before the prefixes: none on both sides is no change, one on a
        // single side is a change, and the prefixes matter only when both were found.
        if (!ra && !rb) return 0;
        if (ra != rb) return 1;
        return network_ip_prefix_eq(&pa, &pb) ? 0 : 1;
    }
    // Different counts settle the question before the costlier search for each address.
    const int na = ZEXconfig_static_addrs_count(units, a, versions);
    if (na == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_count", -1, -1), -1;
    const int nb = ZEXconfig_static_addrs_count(units2, b, versions);
    if (nb == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr2_count", -1, -1), -1;
    if (na != nb) return 1;
    // It is called only for an address the other side lacks, so its first call proves a
    // difference. It captures nothing and therefore converts to a plain C handler.
    auto diff = [](void *, const R *, const network_ip_prefix_t *, ZEXobject_LIST_it *it) -> int32_t {
        ZEXobject_LIST_it_break(it);
        return 1;
    };
    int rc = ZEXconfig_static_addrs_foreach_rcomp(units, units2, a, b, versions, nullptr, diff);
    // Equal counts do not make one direction enough, since a prefix can occur on several units.
    // With A twice on one side and A and B on the other, the first pass finds nothing and this one
    // finds B. The unit sets are swapped along with the interfaces.
    if (rc == 0) rc = ZEXconfig_static_addrs_foreach_rcomp(units2, units, b, a, versions, nullptr, diff);
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "rc", -1, -1), -1;
    return rc ? 1 : 0;
}

}  // extern "C"
