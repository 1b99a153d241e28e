// The members of a network group: the unit-ranged "prefixes" and "ipranges"
// lists, one template over the two member kinds, with their names, filters
// and resets, and the reading of the lists' filter texts.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/key_scan.hpp"
#include "core/last_parse.hpp"
#include "core/plain_prefix.hpp"
#include "core/slot_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "member_index.hpp"
#include "lh.h"
#include "marks.hpp"
#include "zexconfig/core.h"
#include <syslog.h>
#include "boundary.hpp"

using namespace zex::og;

namespace {

constexpr uint32_t kCnt = ZEXCONFIG_OG_NETWORK_MEMBERS_CNT;
constexpr uint32_t kPerUnit = ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT;
constexpr uint32_t kAllVersions = 7;

// What differs between the prefix and the range member.
struct PrefixKind {
    using E = ZEXconfig_object_group_network_prefix_t;
    using L = ZEXconfig_object_group_network_prefixes_t;
    using V = network_ip_prefix_t;
    static constexpr uint32_t kListType = ZEXconfig_type__object_group_network_prefixes;
    static constexpr uint32_t kType = ZEXconfig_type__object_group_network_prefix;
    static constexpr size_t kNameSize = 54, kTextSize = 50;
    static constexpr const char *kAllocParse = "network_ip_parse_prefix failed for '%s'";
    static constexpr const char *kSearchParse = "cannot parse subnet '%s'";
    static constexpr const char *kSlotText = "prefixes->element[idx]";
    static constexpr const char *kTextVar = "prefix_str";
    static constexpr const char *kStringizeFailed = "network_ip_stringize_prefix failed";
    static constexpr const char *kWhat = "prefix", *kMaxWhat = "prefixes";
    static constexpr const char *kFullLog = "Maximum number of prefixes: %d";
    static constexpr auto count_in_range = ZEXconfig_og_network_prefixes_count_in_range;
    // A real subnet of length 8 or more, as the range it covers and that
    // range's span (*ok set); the reason of a refusal goes to *why (none
    // where the failure is logged). The span is made in the caller's
    // variable itself, which is not cleared first.
    static AddrSpan checks(const V &v, network_ip_address_range_t *r, bool *ok, const char **why, const char *fn) {
        *ok = false;
        if (network_ip_prefix_get_prefix_len(&v) < 8) return *why = ", forbidden prefix length", AddrSpan{};
        if (!network_ip_prefix_is_subnet(&v)) return *why = ", is not subnet address", AddrSpan{};
        if (network_ip_prefix_subnet_to_range(&v, r) == 0) {
            *ok = true;
            return range_span(*r);
        }
        ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_to_range failed for '%s'", fn, network_ip_stringize_prefix_static(&v));
        return AddrSpan{};
    }
    static void init(V *v) { network_ip_prefix_init(v); }
    static int parse(const char *t, V *v) { return network_ip_parse_prefix(t, v); }
    static int stringize(const V *v, char *b, size_t n) { return network_ip_stringize_prefix(v, b, n); }
    static bool eq(const V *a, const V *b) { return network_ip_prefix_eq(a, b); }
    // What eq needs of two values, cheaply: the same version word, first
    // address bytes (every width compares at least four) and length.
    static bool may_equal(const unsigned char *a, const unsigned char *b) { return zex::same_words_at(a, b, {0, 4, 36}); }
    static uint32_t version(const V *v) { return network_ip_prefix_get_version(v); }
    static void init_element(void *e, void *p) { ZEXconfig_init_object_group_network_prefix(e, p); }
    static ZEXobject_ref_t *ref() { return ZEXconfig_object_group_network_prefix_reflection_init(); }
    static ZEXobject_ref_t *list_ref() { return ZEXconfig_object_group_network_prefixes_reflection_init(); }
    // The list's table: its build names and the C entry points it hands on.
    static constexpr const char *kBuild = "object_group_network_prefix_ref_init";
    static constexpr const char *kListBuild = "object_group_network_prefixes_ref_init";
    static constexpr auto ref_init = ZEXconfig_object_group_network_prefix_reflection_init;
    static constexpr auto name_get = ZEXconfig_object_group_network_prefix_name_get;
    static constexpr auto name_set = ZEXconfig_object_group_network_prefix_name_set;
    static constexpr auto default_get = ZEXconfig_object_group_network_prefix_default_get;
    static constexpr auto names_get = ZEXconfig_object_group_network_prefixes_names_get;
    static constexpr auto elements_range_get = ZEXconfig_object_group_network_prefixes_elements_range_get;
    static constexpr auto search = ZEXconfig_object_group_network_prefixes_search;
    static constexpr auto create = ZEXconfig_object_group_network_prefixes_create;
    static constexpr auto alloc = ZEXconfig_object_group_network_prefixes_alloc;
    static constexpr auto clear = ZEXconfig_object_group_network_prefixes_clear;
    static constexpr auto filter_init = ZEXconfig_object_group_network_prefixes_filter_init;
    static constexpr auto filter_test = ZEXconfig_object_group_network_prefixes_filter_is_filtered_object;
    // A prefix filter that names a unit shows that unit's prefixes only, and
    // an empty version part shows every version.
    static int hidden(const ZEXconfig_object_group_network_members_filter_t &f, const E &e) {
        if (f.unit != -1 && static_cast<uint32_t>(f.unit) != e.unit) return 1;
        return f.mask && !network_ip_version_is_present(f.mask, version(&e.value));
    }
};

struct RangeKind {
    using E = ZEXconfig_object_group_network_iprange_t;
    using L = ZEXconfig_object_group_network_ipranges_t;
    using V = network_ip_address_range_t;
    static constexpr uint32_t kListType = ZEXconfig_type__object_group_network_ipranges;
    static constexpr uint32_t kType = ZEXconfig_type__object_group_network_iprange;
    static constexpr size_t kNameSize = 96, kTextSize = 92;
    static constexpr const char *kAllocParse = "network_ip_address_range_parse failed for '%s'";
    static constexpr const char *kSearchParse = "cannot parse address '%s'";
    static constexpr const char *kSlotText = "ipranges->element[idx]";
    static constexpr const char *kTextVar = "range_str";
    static constexpr const char *kStringizeFailed = "network_ip_address_range_stringize failed";
    static constexpr const char *kWhat = "address-range", *kMaxWhat = "address-ranges";
    static constexpr const char *kFullLog = "Maximum number of ipranges: %d";
    static constexpr auto count_in_range = ZEXconfig_og_network_ipranges_count_in_range;
    // The host count is a 32-bit number: an IPv4 range of 2^31 addresses or
    // more cannot be counted.
    static AddrSpan checks(const V &v, network_ip_address_range_t *r, bool *ok, const char **why, const char *) {
        *ok = false;
        if (network_ip_address_range_is_ip4(&v) && network_ip_address_range_usable_hosts_count(&v) < 0)
            return *why = ", IPv4 ranges containing more than 2^31 addresses are not supported", AddrSpan{};
        *r = v;
        *ok = true;
        return range_span(*r);
    }
    static void init(V *v) { network_ip_address_range_init(v); }
    static int parse(const char *t, V *v) { return network_ip_address_range_parse(t, v); }
    static int stringize(const V *v, char *b, size_t n) { return network_ip_address_range_stringize(v, b, n); }
    static bool eq(const V *a, const V *b) { return network_ip_address_range_cmp(a, b) == 0; }
    // The version words and first address bytes of both ends.
    static bool may_equal(const unsigned char *a, const unsigned char *b) { return zex::same_words_at(a, b, {0, 4, 36, 40}); }
    static uint32_t version(const V *v) { return network_ip_address_get_version(&v->start); }
    static void init_element(void *e, void *p) { ZEXconfig_init_object_group_network_iprange(e, p); }
    static ZEXobject_ref_t *ref() { return ZEXconfig_object_group_network_iprange_reflection_init(); }
    static ZEXobject_ref_t *list_ref() { return ZEXconfig_object_group_network_ipranges_reflection_init(); }
    // The list's table: its build names and the C entry points it hands on.
    static constexpr const char *kBuild = "object_group_network_iprange_ref_init";
    static constexpr const char *kListBuild = "object_group_network_ipranges_ref_init";
    static constexpr auto ref_init = ZEXconfig_object_group_network_iprange_reflection_init;
    static constexpr auto name_get = ZEXconfig_object_group_network_iprange_name_get;
    static constexpr auto name_set = ZEXconfig_object_group_network_iprange_name_set;
    static constexpr auto default_get = ZEXconfig_object_group_network_iprange_default_get;
    static constexpr auto names_get = ZEXconfig_object_group_network_ipranges_names_get;
    static constexpr auto elements_range_get = ZEXconfig_object_group_network_ipranges_elements_range_get;
    static constexpr auto search = ZEXconfig_object_group_network_ipranges_search;
    static constexpr auto create = ZEXconfig_object_group_network_ipranges_create;
    static constexpr auto alloc = ZEXconfig_object_group_network_ipranges_alloc;
    static constexpr auto clear = ZEXconfig_object_group_network_ipranges_clear;
    static constexpr auto filter_init = ZEXconfig_object_group_network_ipranges_filter_init;
    static constexpr auto filter_test = ZEXconfig_object_group_network_ipranges_filter_is_filtered_object;
    // A range filter always tests the version, and shows the common part's
    // ranges with every unit.
    static int hidden(const ZEXconfig_object_group_network_members_filter_t &f, const E &e) {
        if (!network_ip_version_is_present(f.mask, version(&e.value))) return 1;
        return f.unit == -1 || e.unit == 0 || static_cast<uint32_t>(f.unit) == e.unit ? 0 : 1;
    }
};

// What a member name of a kind parsed to: a load searches, creates and
// names each member by the same name, one call after the other, and then
// asks for the name the member prints. `plain`: the name is the very text
// the member prints for that unit and value.
template <typename K>
struct UnitValue {
    int32_t unit;
    typename K::V value;
    bool plain;
};

template <typename K>
zex::core::LastParse<UnitValue<K>> &last_parse() {
    thread_local zex::core::LastParse<UnitValue<K>> last_of_thread;
    return zex::pinned(last_of_thread);
}

// A name in the plain form the library prints, read without the general
// parses (only prefixes have one).
template <typename K>
bool read_plain(const char *name, UnitValue<K> &out) {
    if constexpr (std::is_same_v<typename K::V, network_ip_prefix_t>)
        return out.plain = zex::core::read_plain_unit_ipv4_prefix(name, out.unit, out.value);
    else
        return false;
}

// Splits a member name into its unit and value; the log line names the caller.
template <typename K>
bool parse_name(const char *name, int32_t *unit, typename K::V *v, const char *fn, const char *parse_fail) {
    zex::core::LastParse<UnitValue<K>> &last = last_parse<K>();
    if (const UnitValue<K> *kept = last.find(name)) {
        *unit = kept->unit;
        memcpy(v, &kept->value, sizeof *v);
        return true;
    }
    // Parsed into the kept place, which keeps nothing until the parse
    // succeeded: clearing a value first and copying it in after cost as
    // much as the plain reading. Each field is written on the way.
    UnitValue<K> &parsed = *last.place();
    parsed.plain = false;
    if (read_plain<K>(name, parsed)) {
        *unit = parsed.unit;
        memcpy(v, &parsed.value, sizeof *v);
        last.keep_parsed(name);
        return true;
    }
    const char *rest = nullptr;
    if (ZEXobject_obj_name_with_unit_parse(name, unit, &rest) != 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_parse failed", fn);
        return false;
    }
    K::init(v);
    if (K::parse(rest, v) != 0) {
        char why[160];
        snprintf(why, sizeof why, parse_fail, rest);
        ZEX_LOG_ERR("<%s> %s", fn, why);
        return false;
    }
    parsed.unit = *unit;
    memcpy(&parsed.value, v, sizeof *v);
    last.keep_parsed(name);
    return true;
}

// The name a member prints, where the last name parsed is in the plain form
// and gave the member's unit and value: that name itself.
template <typename K>
const char *kept_plain_name(const typename K::E &e) {
    const char *name = nullptr;
    const UnitValue<K> *kept = last_parse<K>().last(&name);
    if (!kept || !kept->plain || static_cast<uint32_t>(kept->unit) != e.unit) return nullptr;
    return zex::same_words(kept->value, e.value) ? name : nullptr;
}

// Calls f on the members in use of a list in slot order until it answers
// true; whether one did.
template <typename L, typename F>
bool any_in_use(const L &l, F f) {
    for (const auto *e : zex::core::set_slots(l))
        if (ZEXobject_in_use(e) && f(e)) return true;
    return false;
}

// Outside a load: whether any member in use, on any unit, of the range's IP
// version meets it, in one pass over the two slot arrays (the unit walk goes
// through the list iterator slot by slot). Where it finds none the walk finds
// none either; where it finds one, the walk decides and names the first. A
// prefix without a subnet is left to the walk, which logs it.
bool may_overlap(const ZEXconfig_object_group_network_t &g, const network_ip_address_range_t &r) {
    const uint32_t mask = network_ip_address_get_version(&r.start);
    if (any_in_use(g.ipranges, [&](const ZEXconfig_object_group_network_iprange_t *e) {
            return network_ip_version_is_present(mask, network_ip_address_get_version(&e->value.start)) &&
                   network_ip_address_range_is_overlap(&e->value, &r);
        }))
        return true;
    return any_in_use(g.prefixes, [&](const ZEXconfig_object_group_network_prefix_t *e) {
        if (!network_ip_version_is_present(mask, network_ip_prefix_get_version(&e->value))) return false;
        network_ip_address_range_t s;
        return network_ip_prefix_subnet_to_range(&e->value, &s) != 0 || network_ip_address_range_is_overlap(&s, &r);
    });
}

// Whether no unit of `a` holds more than `max` members (held: per unit), the
// common part's counted with each unit's own: where this holds the count
// test of the create answers 1 and logs nothing.
bool kept_room(const uint32_t *held, ZEXobject_units_set a, int64_t max) {
    int64_t common = 0;
    if (a & 1u) {
        common = held[0];
        if (a == 1u && common > max) return false;
    }
    for (int32_t u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u)
        if ((a & (1u << u)) && common + static_cast<int64_t>(held[u]) > max) return false;
    return true;
}

// The slot in the name's unit block that the test picks, or -1.
template <typename K, bool Free, typename Pick>
int find_in_block(void *list, const char *name, void *root, const char *fn, int line, const char *parse_fail, Pick pick) {
    if (!zex::given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    int32_t unit;
    typename K::V v;
    if (!parse_name<K>(name, &unit, &v, fn, parse_fail)) return -1;
    const auto *l = static_cast<const typename K::L *>(list);
    const uint32_t first = kPerUnit * static_cast<uint32_t>(unit), end = first + kPerUnit;
    // While a load runs only the kept slots can hold a member in use, and
    // the first slot they do not list is the first one free.
    if constexpr (Free) {
        if (const std::vector<uint32_t> *kept = member_slots(*l)) {
            const uint32_t i = zex::core::first_unlisted(*kept, first, end);
            return i < end ? static_cast<int>(i) : -1;
        }
    } else if (const AddrSpan span = zex::core::load_scope_open() ? span_of(v) : AddrSpan{};
               span.kind == AddrSpan::valid && static_cast<uint32_t>(unit) <= ZEXOBJECT_MAX_UNITS) {
        // In a load's scope a member equal to the name makes the name's span:
        // only the members of that span in the unit are compared.
        return member_tree(*l)->first_of_span(span, static_cast<uint32_t>(unit), [&](uint32_t i) { return pick(l->element[i], v); });
    } else if (const std::vector<uint32_t> *slots = member_slots(*l)) {
        // Only the members whose first words are the name's can be equal to
        // it: those are compared as the walk compares them.
        const auto *want = reinterpret_cast<const unsigned char *>(&v);
        for (auto it = std::lower_bound(slots->begin(), slots->end(), first); it != slots->end() && *it < end; ++it) {
            const auto *e = l->element[*it];
            if (K::may_equal(want, reinterpret_cast<const unsigned char *>(&e->value)) && pick(e, v)) return static_cast<int>(*it);
        }
        return -1;
    }
    for (uint32_t i = first; i < end; ++i)
        if (pick(l->element[i], v)) return static_cast<int>(i);
    return -1;
}

// The value words that keep the host's order: the first word and the word 36
// bytes in (a range's two version words; a prefix's version word and length).
template <typename K>
int byte_order(void *o, int order) {
    if (!o || order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *v = reinterpret_cast<uint8_t *>(&static_cast<typename K::E *>(o)->value);
    for (uint8_t *w : {v, v + 36}) {
        uint32_t x;
        memcpy(&x, w, sizeof x);
        x = __builtin_bswap32(x);
        memcpy(w, &x, sizeof x);
    }
    return 0;
}

template <typename K>
constexpr zex::NodeDecl element_decl(const char *name) {
    zex::NodeDecl d = zex::leaf(name, {});
    d.cb.byte_order = byte_order<K>;
    return d;
}

template <typename K>
struct Members {
    using E = typename K::E;
    using L = typename K::L;

    // `zeroed`: the record is all zero already (a group just allocated).
    static void init_list(void *o, void *parent, const char *fn, int line, bool zeroed = false) {
        if (!zex::init_header(o, parent, K::kListType, K::list_ref, fn, line)) return;
        if (!zeroed) memset(static_cast<L *>(o)->element, 0, sizeof(L::element));
        members_emptied(*static_cast<L *>(o));
    }
    static void init_element(void *o, void *parent, const char *fn, int line) {
        zex::boundary_void(fn, [&] {
            if (!zex::init_header(o, parent, K::kType, K::ref, fn, line, false)) return;
            auto *e = static_cast<E *>(o);
            e->unit = 0xFFFFFFFFu;
            K::init(&e->value);
            member_changed(list_of(parent));
        });
    }
    // The member list that is `parent`, or null.
    static const L *list_of(const void *parent) {
        const auto *l = static_cast<const L *>(parent);
        return l && l->hdr.type == K::kListType ? l : nullptr;
    }
    static void *default_get() {
        static E *rec = zex::og::default_record<E>(K::init_element);
        return rec;
    }
    static int alloc(void *list, const char *name, void *root, const char *fn, int line) {
        return zex::boundary(fn, -1, [&]() -> int {
            return find_in_block<K, true>(list, name, root, fn, line, K::kAllocParse,
                                          [](const E *e, const typename K::V &) { return !ZEXobject_in_use(e); });
        });
    }
    static int search(void *list, const char *name, void *root, const char *fn, int line) {
        return zex::boundary(fn, -1, [&]() -> int {
            return find_in_block<K, false>(list, name, root, fn, line, K::kSearchParse,
                                           [](const E *e, const typename K::V &v) { return ZEXobject_in_use(e) && K::eq(&e->value, &v); });
        });
    }
    static const char *name_get(const void *o, const char *fn, int line) {
        static char buf[K::kNameSize];
        if (!zex::given(fn, line, {{o, "o"}})) return nullptr;
        const E *e = static_cast<const E *>(o);
        // A load asks for the name of each member it has just named.
        if (const char *plain = kept_plain_name<K>(*e)) {
            const size_t n = strlen(plain);
            if (n < sizeof buf) return static_cast<const char *>(memcpy(buf, plain, n + 1));
        }
        char text[K::kTextSize];
        if (K::stringize(&e->value, text, sizeof text) != 0) return zex::null_line(fn, line, K::kTextVar, nullptr);
        if (ZEXobject_obj_name_with_unit_stringize(static_cast<int32_t>(e->unit), text, buf, sizeof buf) != 0) {
            ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_stringize failed", fn);
            return nullptr;
        }
        return buf;
    }
    // The unit is taken only together with a value that parsed.
    static int name_set(void *o, const char *name, const char *fn, int line, const char *parse_fail) {
        return zex::boundary(fn, -1, [&]() -> int {
            if (!zex::given(fn, line, {{o, "o"}, {name, "name"}})) return -1;
            if (!*name) return 0;
            auto *e = static_cast<E *>(o);
            int32_t unit;
            const bool parsed = parse_name<K>(name, &unit, &e->value, fn, parse_fail);
            // A failed parse may have written part of the value.
            member_named(list_of(e->hdr.parent), e, e->value);
            if (!parsed) return -1;
            e->unit = static_cast<uint32_t>(unit);
            return 0;
        });
    }
    // A new member may not overlap another member on the units it concerns
    // (a member of the common part concerns every unit), and each unit holds
    // at most 1024 members, the common part's counted with the unit's own.
    static int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn, int line,
                      const char *alloc_fail) {
        return zex::boundary(fn, -1, err, {}, [&]() -> int {
            if (!zex::given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
            int32_t unit;
            typename K::V v;
            if (!parse_name<K>(name, &unit, &v, fn, K::kAllocParse)) return -1;
            auto *l = static_cast<L *>(list);
            const auto *g = static_cast<const ZEXconfig_object_group_network_t *>(l->hdr.parent);
            if (!g || g->hdr.type != ZEXconfig_type__object_group_network) {
                ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                           ZEXconfig_type__object_group_network, g ? static_cast<int>(g->hdr.type) : -1);
                return zex::null_line(fn, line, "parent", -1);
            }
            const ZEXobject_units_set slot_units = static_cast<ZEXobject_units_set>(1u << unit);
            const ZEXobject_units_set units = unit > 0 ? static_cast<ZEXobject_units_set>(1u | slot_units)
                                                       : *ZEXconfig_get_object_units_set_static(g);
            // The record names the member only when the create fails: the
            // head first, then the reason.
            const auto refused = [&] {
                char text[K::kTextSize];
                if (K::stringize(&v, text, sizeof text) != 0) text[0] = 0;
                zex::err::append(err, "check 'object-group network %s': can not create %s %s", g->name, K::kWhat, text);
                ZEXobject_error_description_add_units(err, &slot_units);
                return -1;
            };
            network_ip_address_range_t r;
            const char *why = nullptr;
            bool ok = false;
            AddrSpan probe = K::checks(v, &r, &ok, &why, fn);
            if (!ok) {
                refused();
                if (why) zex::err::append(err, "%s", why);
                return -1;
            }
            return with_way(*g, units, probe, network_ip_address_get_version(&r.start), [&](const auto &way) -> int {
                const void *found = nullptr;
                const int overlap = way.may_meet(*g, r) ? ZEXconfig_og_network_get_first_overlap(&units, g, &r, &found, nullptr) : 0;
                if (overlap == 1)
                    return refused(), zex::err::append(err, ", it intersects with address-range %s",
                                  network_ip_address_range_stringize_static(static_cast<const network_ip_address_range_t *>(found))), -1;
                if (overlap == 2)
                    return refused(), zex::err::append(err, ", it intersects with prefix %s",
                                  network_ip_stringize_prefix_static(static_cast<const network_ip_prefix_t *>(found))), -1;
                if (overlap == -1) return refused(), ZEXlog_is_eq(fn, line, "is_overlap", -1, -1), -1;
                if (overlap) {
                    ZEX_LOG_ERR("<%s> unexpected result %d", fn, overlap);
                    return refused();
                }
                ZEXobject_units_set failed = 0;
                const int room = way.room_kept(units)
                                     ? 1
                                     : K::count_in_range(&units, g, NETWORK_IP_VERSION_ANY, 0, static_cast<int32_t>(kPerUnit) - 1, &failed);
                if (room == 0)
                    return refused(), zex::err::append(err, ", maximum number of %s is %d", K::kMaxWhat, static_cast<int>(kPerUnit)), -1;
                if (room < 0) return refused(), ZEXlog_is_eq(fn, line, "in_range", -1, -1), -1;
                // The kept slots as the way lined them up, where they are this list's.
                const void *own_list = [&]() -> const void * {
                    if constexpr (kPrefix) return &g->prefixes;
                    else return &g->ipranges;
                }();
                Spans *own = way.own(*l);
                if (own && static_cast<const void *>(l) != own_list) own = nullptr;
                const int idx = take_slot(*l, unit, own, fn, line, alloc_fail);
                if (idx < 0) return refused();
                if (own) {
                    probe.versions = span_versions(K::version(&v));
                    way.taken(*own, *l, static_cast<uint32_t>(idx), v, probe);
                }
                ZEXobject_error_description_clear(err);
                return idx;
            });
        });
    }

    // How a create learns what its group holds: one way per scope it runs
    // in, each answering the same questions of `create`:
    //   may_meet(g, r): whether a member of the range's version on the units
    //     may meet the new one (the walk of the group then decides and names
    //     the first; a prefix without a subnet is left to the walk, which
    //     logs it);
    //   room_kept(units): whether the counts the way keeps show room on every
    //     unit (else the create counts, as without a scope);
    //   own(l): the kept spans of the list created into, or null;
    //   taken(own, l, idx, v, probe): what those spans learn of the member.
    using Ranges = network_ip_address_range_t;
    using Prefixes = network_ip_prefix_t;
    static constexpr bool kPrefix = std::is_same_v<typename K::V, Prefixes>;
    using Spans = ListSpans<typename K::V>;

    // In a load's scope: the lists' trees.
    struct TreeWay {
        MemberTree<Ranges> *ranges;
        MemberTree<Prefixes> *prefixes;
        const AddrSpan &probe;
        ZEXobject_units_set units;
        uint32_t mask;
        bool may_meet(const ZEXconfig_object_group_network_t &, const Ranges &) const {
            return ranges->may_meet(probe, units, mask, false) || prefixes->may_meet(probe, units, mask, true);
        }
        bool room_kept(ZEXobject_units_set a) const { return kept_room(kPrefix ? prefixes->held() : ranges->held(), a, kPerUnit - 1); }
        Spans *own(const L &l) const { return &list_entry(l); }
        static void taken(Spans &own, const L &l, uint32_t idx, const typename K::V &v, const AddrSpan &probe) {
            if (own.tree) own.tree->add(idx, l.element[idx], v, probe);
        }
    };
    // In another scope: one pass over each list's kept spans of the units
    // tells whether one may meet the new member and counts each unit's.
    struct SpansWay {
        ListSpans<Ranges> *ranges = nullptr;
        ListSpans<Prefixes> *prefixes = nullptr;
        bool meets = false;
        // A unit holds at most as many members as the list has slots.
        uint32_t counted[ZEXOBJECT_MAX_UNITS + 1] = {};
        bool may_meet(const ZEXconfig_object_group_network_t &, const Ranges &) const { return meets; }
        bool room_kept(ZEXobject_units_set a) const { return kept_room(counted, a, kPerUnit - 1); }
        Spans *own(const L &) const {
            if constexpr (kPrefix) return prefixes;
            else return ranges;
        }
        static void taken(Spans &own, const L &l, uint32_t idx, const typename K::V &v, const AddrSpan &probe) {
            member_taken(own, l, idx, v, probe);
        }
    };
    // Without a scope, or where the other list's spans could not be kept:
    // the walk of the group. The spans kept of the list created into, if
    // any, learn of the member all the same.
    struct WalkWay {
        const SpansWay &kept;
        static bool may_meet(const ZEXconfig_object_group_network_t &g, const Ranges &r) { return may_overlap(g, r); }
        static bool room_kept(ZEXobject_units_set) { return false; }
        Spans *own(const L &l) const { return kept.own(l); }
        static void taken(Spans &own, const L &l, uint32_t idx, const typename K::V &v, const AddrSpan &probe) {
            SpansWay::taken(own, l, idx, v, probe);
        }
    };

    // Calls `place` with the way of the scope open; its answer.
    template <class Place>
    static int with_way(const ZEXconfig_object_group_network_t &g, ZEXobject_units_set units, const AddrSpan &probe,
                        uint32_t mask, Place &&place) {
        MemberTree<Ranges> *rt = member_tree(g.ipranges);
        if (MemberTree<Prefixes> *pt = rt ? member_tree(g.prefixes) : nullptr) return place(TreeWay{rt, pt, probe, units, mask});
        SpansWay spans;
        spans.ranges = member_spans(g.ipranges, units, [&](const MemberSpan<Ranges> &m) {
            if (!spans.meets && (m.span.versions & mask) && probe.meets(m.span)) spans.meets = true;
            if constexpr (!kPrefix) spans.counted[unit_of_slot(m.slot)] += (m.span.versions & NETWORK_IP_VERSION_ANY) != 0;
        });
        if (spans.ranges)
            spans.prefixes = member_spans(g.prefixes, units, [&](const MemberSpan<Prefixes> &m) {
                if (!spans.meets && (m.span.versions & mask) && (m.span.kind == AddrSpan::no_subnet || probe.meets(m.span)))
                    spans.meets = true;
                if constexpr (kPrefix) spans.counted[unit_of_slot(m.slot)] += (m.span.versions & NETWORK_IP_VERSION_ANY) != 0;
            });
        if (spans.ranges && spans.prefixes) return place(spans);
        return place(WalkWay{spans});
    }

    // Takes the first free slot of the unit's block for a new member, with
    // its record made where the slot has none: the first slot that the kept
    // slots (of the list's spans `own` where given) do not list, else the
    // first not in use. The slot, or -1 logged.
    static int take_slot(L &l, int32_t unit, Spans *own, const char *fn, int line, const char *alloc_fail) {
        const std::vector<uint32_t> *kept = own ? own->slots : member_slots(l);
        int idx = -1;
        const uint32_t first = kPerUnit * static_cast<uint32_t>(unit), end = first + kPerUnit;
        if (kept) {
            if (const uint32_t i = zex::core::first_unlisted(*kept, first, end); i < end) idx = static_cast<int>(i);
        } else {
            for (uint32_t i = first; i < end && idx < 0; ++i)
                if (!ZEXobject_in_use(l.element[i])) idx = static_cast<int>(i);
        }
        if (idx < 0) {
            ZEX_LOG_ERR("<%s> %s", fn, full_text());
            return -1;
        }
        if (!l.element[idx]) {
            // A new record is the initial one under the list, with the
            // change marks carried up: every byte is written from it.
            auto *e = static_cast<E *>(malloc(sizeof(E)));
            if (!zex::given(fn, line, {{e, alloc_fail}})) {
                ZEX_LOG_ERR("<%s> can't malloc memory", fn);
                return -1;
            }
            memcpy(e, default_get(), sizeof(E));
            e->hdr.parent = &l;
            zex::mark_changed(e);
            l.element[idx] = e;
        }
        ZEXobject_set_in_use(l.element[idx], 1);
        if (own && own->slots) {
            // Room for a group's usual few dozen members at once, as its
            // spans have: grown by ones, the kept slots of each new group
            // were copied five times over.
            std::vector<uint32_t> &kept_slots = *own->slots;
            if (kept_slots.capacity() == kept_slots.size()) kept_slots.reserve(std::max<size_t>(32, 2 * kept_slots.size()));
            zex::core::slot_taken(kept_slots, static_cast<uint32_t>(idx));
        } else
            zex::core::used_slot_taken(&l, static_cast<uint32_t>(idx));
        return idx;
    }

    static const char *full_text() {
        static char buf[48];
        snprintf(buf, sizeof buf, K::kFullLog, static_cast<int>(kPerUnit));
        return buf;
    }
    static int clear(void *list, uint32_t idx, const char *fn, int line) {
        return zex::boundary(fn, -1, [&]() -> int {
            zex::core::used_slot_freed(list, idx);
            member_freed(static_cast<const L *>(list), idx);
            return free_slot(static_cast<L *>(list), idx, K::kSlotText, fn, line);
        });
    }
    static int reset(void *o, const char *fn, int line) {
        if (!zex::given(fn, line, {{o, "o"}})) return -1;
        auto *e = static_cast<E *>(o);
        if (e->hdr.type != K::kType) return -1;
        void *parent = e->hdr.parent;
        ZEXobject_clear(e);
        K::init_element(e, parent);
        return 0;
    }
    static int names_get(void *list, const char *filter, char **text, uint32_t *size, uint32_t *used, const char *fn,
                         int line) {
        if (!zex::given(fn, line, {{list, "o"}, {text, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
            return -1;
        uint32_t mask = 0;
        if (ref_network_filter_version_fill(&mask, filter ? filter : "") < 0) return -1;
        const L *l = static_cast<const L *>(list);
        ZEXobject_units_set_iterator it;
        ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), K::kListType, kCnt, kPerUnit, 0);
        for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;) {
            const E *e = static_cast<uint32_t>(i) < kCnt ? l->element[i] : nullptr;
            if (!ZEXobject_in_use(e) || !network_ip_version_is_present(mask, K::version(&e->value))) continue;
            char buf[K::kTextSize];
            if (K::stringize(&e->value, buf, sizeof buf) != 0) {
                ZEX_LOG_DBG("<%s> %s", fn, K::kStringizeFailed);
                return -1;
            }
            if (ZEXconfig_buffer_add(text, size, used, buf) != 0) return -1;
        }
        return 0;
    }
    static int filter_init(void *filter, const char *text, const char *fn, int line) {
        if (!zex::given(fn, line, {{filter, "filter"}, {text, "str"}})) return -1;
        auto *f = static_cast<ZEXconfig_object_group_network_members_filter_t *>(filter);
        // Packed fields are filled through aligned copies.
        uint32_t mask = f->mask;
        int32_t unit = f->unit;
        const int rc = ref_network_filter_fill(&mask, &unit, text);
        f->mask = mask;
        f->unit = unit;
        if (rc < 0) {
            ZEX_LOG_DBG("<%s> invalid filter string", fn);
            return -1;
        }
        f->set = rc > 0;
        return 0;
    }
    static int filtered(void *filter, const void *o, const char *fn, int line) {
        if (!zex::given(fn, line, {{filter, "filter"}, {o, "o"}})) return 0;
        const auto &f = *static_cast<const ZEXconfig_object_group_network_members_filter_t *>(filter);
        return f.set ? K::hidden(f, *static_cast<const E *>(o)) : 0;
    }
};

int elements_range(void *list, uint32_t unit, uint32_t *first, uint32_t *last, const char *fn, int line) {
    if (!zex::given(fn, line, {{list, "o"}, {first, "first"}, {last, "last"}})) return -1;
    if (static_cast<int32_t>(unit) == -1) return ZEXlog_is_eq(fn, line, "unit", -1, -1), -1;
    if (unit > ZEXOBJECT_MAX_UNITS) return ZEXlog_out_of_range(fn, line, "unit", 0, unit, ZEXOBJECT_MAX_UNITS), -1;
    *first = kPerUnit * unit;
    *last = *first + kPerUnit - 1;
    return 1;
}

// Words of a filter part, separated by blanks.
template <typename F>
bool for_words(std::string_view part, F f) {
    for (size_t b = 0; b < part.size();) {
        const size_t e = std::min(part.find(' ', b), part.size());
        if (e > b && !f(part.substr(b, e - b))) return false;
        b = e + 1;
    }
    return true;
}

// The version part: -1 for an unknown word, else whether a word was read.
int read_versions(std::string_view part, uint32_t *mask) {
    bool any = false, bad = false, done = false;
    *mask = 0;
    for_words(part, [&](std::string_view w) {
        any = true;
        if (w == "all") return *mask = kAllVersions, done = true, false;
        const uint32_t v = network_ip_parse_version(std::string(w).c_str());
        if (!v) return bad = true, false;
        *mask |= v;
        return true;
    });
    return bad && !done ? -1 : any ? 1 : 0;
}

}  // namespace

extern "C" {

int ref_network_filter_version_fill(uint32_t *mask, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ref_network_filter_version_fill", __LINE__, {{mask, "mask"}, {text, "str"}})) return -1;
        const std::string copy(text);
        return read_versions(std::string_view(copy).substr(0, copy.find(';')), mask);
    });
}

int ref_network_filter_fill(uint32_t *mask, int32_t *unit, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ref_network_filter_fill", __LINE__, {{mask, "mask"}, {unit, "unit"}, {text, "str"}})) return -1;
        const std::string copy(text);
        const size_t semi = copy.find(';');
        if (semi == std::string::npos || semi + 1 == copy.size()) return -1;
        const int versions = read_versions(std::string_view(copy).substr(0, semi), mask);
        if (versions < 0) return -1;
        bool unit_read = false, unit_in_range = true;
        for_words(std::string_view(copy).substr(semi + 1), [&](std::string_view w) {
            unit_read = true;
            int number = 0;
            unit_in_range = w == "all" || w == "local" || zex::core::leading_int(std::string(w).c_str(), number);
            *unit = w == "all" ? -1 : w == "local" ? lh_unit_id_get() : number;
            return unit_in_range;
        });
        if (!unit_in_range) return -1;
        return versions > 0 || unit_read ? 1 : 0;
    });
}

}  // extern "C"

namespace {

template <typename K>
constexpr zex::NodeDecl kElementDecl = element_decl<K>(K::kBuild);
template <typename K>
constexpr zex::NodeDecl kListDecl = zex::list(
    K::kListBuild, ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(typename K::E), K::ref_init, K::name_get, K::name_set, K::default_get},
    zex::Callbacks{
        .names_get = K::names_get,
        .elements_range_get = K::elements_range_get,
        .search = K::search,
        .create = K::create,
        .alloc = K::alloc,
        .clear = K::clear,
        .filter_init = K::filter_init,
        .filter_is_filtered_object = K::filter_test,
    },
    ZEXobject_unit_mode_range);

}  // namespace

// The member lists of a group whose record is all zero: the slots are left
// as they are, which spares writing (and faulting in) the pages of two
// arrays of 5,120 slots for a group of a few dozen members.
void zex::og::init_zeroed_member_lists(ZEXconfig_object_group_network_t *g) {
    Members<PrefixKind>::init_list(&g->prefixes, g, "ZEXconfig_init_object_group_network_prefixes", __LINE__, true);
    Members<RangeKind>::init_list(&g->ipranges, g, "ZEXconfig_init_object_group_network_ipranges", __LINE__, true);
}

// Each entry point of the prefix members beside its twin of the range members.
extern "C" {
ZEX_REFLECTION_INIT(object_group_network_prefix, kElementDecl<PrefixKind>)
ZEX_REFLECTION_INIT(object_group_network_iprange, kElementDecl<RangeKind>)
ZEX_REFLECTION_INIT(object_group_network_prefixes, kListDecl<PrefixKind>)
ZEX_REFLECTION_INIT(object_group_network_ipranges, kListDecl<RangeKind>)
void ZEXconfig_init_object_group_network_prefixes(void *o, void *parent) {
    Members<PrefixKind>::init_list(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_object_group_network_ipranges(void *o, void *parent) {
    Members<RangeKind>::init_list(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_object_group_network_prefix(void *o, void *parent) {
    Members<PrefixKind>::init_element(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_object_group_network_iprange(void *o, void *parent) {
    Members<RangeKind>::init_element(o, parent, __func__, __LINE__);
}
void *ZEXconfig_object_group_network_prefix_default_get(void) { return Members<PrefixKind>::default_get(); }
void *ZEXconfig_object_group_network_iprange_default_get(void) { return Members<RangeKind>::default_get(); }
int ZEXconfig_object_group_network_prefix_default(void *o, void *, ZEXobject_error_description *) {
    return Members<PrefixKind>::reset(o, __func__, __LINE__);
}
int ZEXconfig_object_group_network_iprange_default(void *o, void *, ZEXobject_error_description *) {
    return Members<RangeKind>::reset(o, __func__, __LINE__);
}
const char *ZEXconfig_object_group_network_prefix_name_get(const void *o) {
    return Members<PrefixKind>::name_get(o, __func__, __LINE__);
}
const char *ZEXconfig_object_group_network_iprange_name_get(const void *o) {
    return Members<RangeKind>::name_get(o, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefix_name_set(void *o, const char *name) {
    return Members<PrefixKind>::name_set(o, name, __func__, __LINE__, "cannot parse subnet '%s'");
}
int ZEXconfig_object_group_network_iprange_name_set(void *o, const char *name) {
    return Members<RangeKind>::name_set(o, name, __func__, __LINE__, "network_ip_address_range_parse failed");
}
int ZEXconfig_object_group_network_prefixes_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Members<PrefixKind>::alloc(l, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Members<RangeKind>::alloc(l, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Members<PrefixKind>::search(l, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Members<RangeKind>::search(l, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return Members<PrefixKind>::create(l, name, root, err, __func__, __LINE__, "prefix");
}
int ZEXconfig_object_group_network_ipranges_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return Members<RangeKind>::create(l, name, root, err, __func__, __LINE__, "iprange");
}
int ZEXconfig_object_group_network_prefixes_clear(void *l, uint32_t idx) {
    return Members<PrefixKind>::clear(l, idx, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_clear(void *l, uint32_t idx) {
    return Members<RangeKind>::clear(l, idx, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_names_get(void *, void *l, const char *filter, char **text,
                                                      uint32_t *size, uint32_t *used) {
    return Members<PrefixKind>::names_get(l, filter, text, size, used, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_names_get(void *, void *l, const char *filter, char **text,
                                                      uint32_t *size, uint32_t *used) {
    return Members<RangeKind>::names_get(l, filter, text, size, used, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_filter_init(void *filter, const char *text) {
    return Members<PrefixKind>::filter_init(filter, text, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_filter_init(void *filter, const char *text) {
    return Members<RangeKind>::filter_init(filter, text, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_filter_is_filtered_object(void *filter, const void *o) {
    return Members<PrefixKind>::filtered(filter, o, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_filter_is_filtered_object(void *filter, const void *o) {
    return Members<RangeKind>::filtered(filter, o, __func__, __LINE__);
}
int ZEXconfig_object_group_network_prefixes_elements_range_get(void *l, uint32_t unit, uint32_t *first, uint32_t *last) {
    return elements_range(l, unit, first, last, __func__, __LINE__);
}
int ZEXconfig_object_group_network_ipranges_elements_range_get(void *l, uint32_t unit, uint32_t *first, uint32_t *last) {
    return elements_range(l, unit, first, last, __func__, __LINE__);
}
}  // extern "C"
