// The checks of zone-pair rules: scheduler, limits and action as they are
// set, the enable check that finds a rule complete (an action, no empty
// object group on an active unit, no country group while GeoIP is off), and
// the rule list's check of the security area.
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

#include "hash_index.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "zexobject.h"
#include "zexconfig_text.h"
#include "boundary.hpp"

namespace {

using R = ZEXconfig_security_zone_pair_rule_t;
using M = ZEXconfig_security_zone_pair_rule_match_t;
using Units = ZEXobject_units_set;
constexpr int32_t kLimit = 10000;
constexpr Units kCommon = 1;

bool is(const char *field, const char *word) { return strncmp(field, word, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE) == 0; }

int32_t s32(const void *v) { return static_cast<int32_t>(zex::fw::u32_at(v)); }

// The slots of a group list by name. A name is compared as the search
// compares it (strncmp over the width of the name field): up to its end or
// that width, whichever comes first.
struct Names {
    size_t width = 0;
    zex::HashIndex<std::string_view, int> slots;
    std::string_view key(const char *name) const { return std::string_view(name, strnlen(name, width)); }
};

// One object-group reference of the match, in the order the check lists them.
struct Ref {
    const char *name;  // null: not taken into account
    const void *list;
    // The groups of the list by name, for the lists whose search is the walk
    // for the first group in use of that name; null for the others (a sorted
    // list's search is already a binary one).
    const Names *(*names)(const void *list);
    const char *line;
    const char *missing;  // the criterion's refusal of a group that is not there
    const char *what;     // its first argument (side or criterion), or null
};

// The failing units of a group: 0 when it has an element on every active
// unit (or in the common part), else the units it lacks.
Units failing_units(const void *group, Units active) {
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(group);
    if (!zex::given("match_is_empty", __LINE__, {{ref, "ref"}})) return 0;
    Units mask = 0;
    for (uint32_t i = 0; i < ZEXobject_reflection_obj_cnt_get(ref); ++i) {
        const ZEXobject_obj_t *o = ZEXobject_reflection_obj_get(ref, i);
        const ZEXobject_ref_t *cref = o ? o->ref : nullptr;
        if (!cref) continue;
        const uint8_t k = cref->kind;
        if (k != ZEXobject_kind_list && k != ZEXobject_kind_list_nosearch && k != ZEXobject_kind_plist &&
            k != ZEXobject_kind_plist_nosearch)
            continue;
        const void *list = ZEXobject_OBJ_get(group, o);
        if (!list) continue;
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, list, &active, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const int32_t u = ZEXobject_LIST_it_get_unit(&it);
            if (u <= 0) return 0;
            if (u < 32) mask |= static_cast<Units>(1u << u);
        }
    }
    // A standalone router's active set is the common part and its own unit;
    // only a cluster's other units make the judgement per unit.
    const ZEXobject_units_set *local = ZEXobject_get_local_units_set();
    const Units own = local ? *local : 0;
    if (active & ZEXOBJECT_UNITS_SET_CLUSTER & ~own) return static_cast<Units>(active & ZEXOBJECT_UNITS_SET_CLUSTER & ~mask);
    return (mask & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : kCommon;
}

// While the rule list is checked, each group's failing units are worked out
// once, and each group list is read into an index by name once: nothing
// changes the groups during the walk, and every rule that names a group
// would otherwise walk its member lists, and the groups before it, again.
struct Memo {
    zex::HashIndex<const void *, Units> failing;
    zex::HashIndex<const void *, Names> names;
};
thread_local Memo *memo = nullptr;
Units failing_units_of(const void *group, Units active) {
    if (!memo) return failing_units(group, active);
    return zex::or_instead(
        [&] {
            const auto [it, fresh] = memo->failing.try_emplace(group, 0);
            if (fresh) it->second = failing_units(group, active);
            return it->second;
        },
        [&] { return failing_units(group, active); });  // no room to remember: work it out again
}

// The slots of the groups of an inline list by name, each the first group in
// use of that name in slot order (which the list's search answers), built on
// the first question while the rule list is checked; null outside it. The
// keys are the names in the records, which stay where they are meanwhile.
template <class L>
const Names *names_of(const void *list) {
    if (!memo) return nullptr;
    return zex::or_instead(
        [&]() -> const Names * {
            const auto [it, fresh] = memo->names.try_emplace(list);
            Names &x = it->second;
            if (fresh) {
                const L *l = static_cast<const L *>(list);
                x.width = sizeof l->element[0].name;
                x.slots.reserve(std::size(l->element));
                for (size_t i = 0; i < std::size(l->element); ++i)
                    if (ZEXobject_in_use(&l->element[i])) x.slots.try_emplace(x.key(l->element[i].name), static_cast<int>(i));
            }
            return &x;
        },
        [&]() -> const Names * {  // no room for the index: the search answers
            memo->names.erase(list);
            return nullptr;
        });
}
// Keeps the memo for one walk of the rule list.
class MemoScope {
public:
    MemoScope() : outer_(memo) { memo = &own_; }
    ~MemoScope() { memo = outer_; }
    MemoScope(const MemoScope &) = delete;
    MemoScope &operator=(const MemoScope &) = delete;

private:
    Memo own_;
    Memo *outer_;
};

// The group element that a reference names in its group list, or null;
// *missing is set when the list was searched and holds no such group.
const void *group_named(const Ref &r, void *root, bool *missing) {
    const void *list = r.list;
    const char *name = r.name;
    const Names *names = r.names ? r.names(list) : nullptr;
    *missing = false;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(list);
    if (!zex::given("match_is_empty", __LINE__, {{ref, "ref"}})) return nullptr;
    int idx = -1;
    if (names) {
        const auto it = names->slots.find(names->key(name));
        idx = it == names->slots.end() ? -1 : it->second;
    } else if (ref->kind == ZEXobject_kind_list_nosearch || ref->kind == ZEXobject_kind_plist_nosearch)
        idx = ZEXobject_SORTED_LIST_search_element_idx(list, name, root);
    else if (ref->search)
        idx = ref->search(const_cast<void *>(list), name, root, nullptr);
    else
        return nullptr;
    *missing = idx < 0;
    if (idx < 0) return nullptr;
    const ZEXobject_obj_t *o = ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx));
    return o ? ZEXobject_OBJ_get(list, o) : nullptr;
}

const char *address_line(const ZEXconfig_match_address_t &a, bool source) {
    const uint8_t sort = a.value.group.sort;
    if (sort == 2)
        return source ? "domain-name object-group '%s' in 'match source-address'"
                      : "domain-name object-group '%s' in 'match destination-address'";
    if (sort == 3)
        return source ? "country object-group '%s' in 'match source-address'" : "country object-group '%s' in 'match destination-address'";
    return source ? "network object-group '%s' in 'match source-address'" : "network object-group '%s' in 'match destination-address'";
}
const void *address_list(const ZEXconfig_object_group_t &og, const ZEXconfig_match_address_t &a) {
    if (a.value.group.sort == 2) return &og.domain_names;
    if (a.value.group.sort == 3) return &og.countries;
    return &og.networks;
}
// The domain-name groups are searched by the walk; the networks are a sorted
// list and the countries a short one.
const Names *(*address_names(const ZEXconfig_match_address_t &a))(const void *) {
    return a.value.group.sort == 2 ? names_of<ZEXconfig_object_group_domain_names_t> : nullptr;
}

bool country(const ZEXconfig_match_address_t &a) { return a.kind == 3 || a.value.group.sort == 3; }

bool geoip_enabled(void *root) { return as_root(root)->geoip.enable == 1; }

// The object groups that a rule's criteria name, each with its line of the
// empty-group refusal and the criterion's own refusal of a missing group.
std::array<Ref, 9> group_refs(void *root, const M &m) {
    using namespace zex::fw;
    const ZEXconfig_object_group_t &og = as_root(root)->object_group;
    using Og = ZEXconfig_object_group_t;
    const auto named = [](uint8_t kind, uint8_t want, const char *name) { return kind == want ? name : nullptr; };
    const auto mac_name = [](const uint8_t *value) { return value[0] == 2 ? reinterpret_cast<const char *>(value + 1) : nullptr; };
    return {{
        {m.application.text, &og.applications, names_of<decltype(Og::applications)>,
         "application object-group '%s' in 'match application'", kMissingApplicationGroup, nullptr},
        {named(m.source_address.kind, 4, m.source_address.value.group.name), address_list(og, m.source_address),
         address_names(m.source_address), address_line(m.source_address, true), kMissingAddressGroup, "source"},
        {named(m.destination_address.kind, 4, m.destination_address.value.group.name), address_list(og, m.destination_address),
         address_names(m.destination_address), address_line(m.destination_address, false), kMissingAddressGroup, "destination"},
        {named(m.source_port.kind, 2, m.source_port.value.name), &og.services, names_of<decltype(Og::services)>,
         "service object-group '%s' in 'match source-port'", kMissingServiceGroup, "source"},
        {named(m.destination_port.kind, 2, m.destination_port.value.name), &og.services, names_of<decltype(Og::services)>,
         "service object-group '%s' in 'match destination-port'", kMissingServiceGroup, "destination"},
        {named(m.source_address_port.kind, 2, m.source_address_port.value.name), &og.address_ports, names_of<decltype(Og::address_ports)>,
         "address-port object-group '%s' in 'match source-address-port'", kMissingAddressPortGroup, "source"},
        {named(m.destination_address_port.kind, 2, m.destination_address_port.value.name), &og.address_ports,
         names_of<decltype(Og::address_ports)>, "address-port object-group '%s' in 'match destination-address-port'",
         kMissingAddressPortGroup, "destination"},
        {mac_name(m.source_mac.value), &og.macs, names_of<decltype(Og::macs)>, "MAC address object-group '%s' in 'match source-mac'",
         kMissingMacGroup, "source-mac"},
        {mac_name(m.destination_mac.value), &og.macs, names_of<decltype(Og::macs)>,
         "MAC address object-group '%s' in 'match destination-mac'", kMissingMacGroup, "destination-mac"},
    }};
}

// The first criterion naming a group that is not there, refused as that
// criterion's check refuses it, alone in the record; 0 when none is missing.
int missing_group(void *root, const std::array<Ref, 9> &refs, ZEXobject_error_description *err) {
    for (const Ref &ref : refs) {
        if (!ref.name || !ref.name[0] || strcmp(ref.name, "any") == 0) continue;
        bool missing = false;
        group_named(ref, root, &missing);
        if (!missing) continue;
        if (ref.what)
            zex::err::replace(err, ref.missing, ref.what, ref.name);
        else
            zex::err::replace(err, ref.missing, ref.name);
        return -1;
    }
    return 0;
}

bool pair_exists(const ZEXconfig_security_zone_pairs_t &pairs, const ZEXconfig_security_zone_pair_id_t &id) {
    for (const ZEXconfig_security_zone_pair_t &p : pairs.element)
        if (ZEXobject_in_use(&p) && zex::fw::same_pair(p.id, id)) return true;
    return false;
}

int refuse_missing_pair(const R &r, ZEXobject_error_description *err) {
    char pair[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE] = {};
    if (ZEXconfig_security_zone_pair_id_stringize(&r.zone_pair, pair, sizeof pair) != 0) return -1;
    const int32_t order = s32(reinterpret_cast<const uint8_t *>(&r) + offsetof(R, order));
    zex::err::replace(err, "check zone-pair rule %d: zone-pair '%s' does not exist", order, pair);
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_check_security_zone_pair_rule_scheduler(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    char name[33] = {};
    memcpy(name, value, size < 32 ? size : 32);
    if (ZEXobject_SORTED_LIST_search_element_idx(&as_root(root)->schedulers, name, root) >= 0) return 0;
    zex::err::replace(err, "check 'scheduler' failed: scheduler '%s' does not exist", name);
    return -1;
}

int ZEXconfig_check_security_zone_pair_rule_rate_limit_total(void *root, void *o, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const int32_t v = s32(value);
    if (v <= kLimit) return 0;
    if (!zex::err::append(err, "check 'action rate-limit': rate is too high: %d, must be lower than %d", v, kLimit))
        zex::null_line(__func__, __LINE__, "err->end");
    return -1;
}

int ZEXconfig_check_security_zone_pair_rule_session_limit_total(void *root, void *o, const void *value, uint32_t size,
                                                                ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const int32_t v = s32(value);
    if (v <= kLimit) return 0;
    if (!zex::err::append(err, "check 'action session-limit': too many total sessions %d, only %d are allowed", v, kLimit))
        zex::null_line(__func__, __LINE__, "err->end");
    return -1;
}

int ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host(void *root, void *o, const void *value, uint32_t size,
                                                                          ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const int32_t v = s32(value);
    const int32_t total = s32(reinterpret_cast<const uint8_t *>(o) + offsetof(R, session_limit_total));
    zex::err::Written ok(true);
    if (total != 0 && total < v)
        ok = zex::err::append(err, "check 'action session-limit': per source host count(%d) must be less or equal than total(%d)", v,
                              total);
    else if (v > kLimit)
        ok = zex::err::append(err, "check 'action session-limit': too many sessions per source host %d, only %d are allowed", v,
                              kLimit);
    else
        return 0;
    if (!ok) zex::null_line(__func__, __LINE__, "err->end");
    return -1;
}

int ZEXconfig_check_security_zone_pair_rule_action(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    if (zex::fw::u32_at(value) != 2) return 0;
    const auto *r = static_cast<const R *>(o);
    const ZEXconfig_security_zone_pair_id_t &id = r->zone_pair;
    zex::err::Written ok(true);
    if (is(id.from, "any") && is(id.to, "self"))
        ok = zex::err::append(err, "check zone-pair rule 'action': can't use action 'reject' if specified zone-pair is '%.*s %.*s'",
                              zex::fw::len_of(id.from), id.from, zex::fw::len_of(id.to), id.to);
    else if (is(id.to, "any"))
        ok = zex::err::append(err, "check zone-pair rule 'action': can't use action 'reject' if destination zone is '%.*s'",
                              zex::fw::len_of(id.to), id.to);
    else
        return 0;
    if (!ok) zex::null_line(__func__, __LINE__, "err->end");
    return -1;
}

int ZEXconfig_check_security_zone_pair_rule_enable(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int g = zex::fw::value_guard("ZEXconfig_check_security_zone_pair_rule_enable", __LINE__, root, o, value, size, err);
        if (g <= 0) return g;
        const auto *r = static_cast<const R *>(o);
        const M &m = r->match;
        const ZEXconfig_security_zone_pair_id_t &id = r->zone_pair;
        if (m.application.text[0] && is(id.to, "any") && !is(id.from, "any")) {
            ZEX_LOG_DBG("<%s> not specified: match application", "ZEXconfig_check_security_zone_pair_rule_enable");
            zex::err::append(err, "check zone-pair rule 'enable': can not use 'match application' if destination zone is '%.*s'",
                             zex::fw::len_of(id.to), id.to);
            return -1;
        }
        if (r->action == 7) {
            ZEX_LOG_DBG("<%s> not specified: action", "ZEXconfig_check_security_zone_pair_rule_enable");
            zex::err::append(err, "check zone-pair rule 'action': action is not specified");
            return -1;
        }
        // The lines of the empty groups follow a heading, printed before the
        // first of them: most rules name none, and the words naming the rule
        // and its pair cost more than the rest of the check. A missing group
        // and the GeoIP rule replace the whole text, heading or not.
        const auto heading = [&] {
            char pair[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
            if (ZEXconfig_security_zone_pair_id_stringize(&id, pair, sizeof pair) != 0) {
                ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_stringize failed", "ZEXconfig_check_security_zone_pair_rule_enable");
                return false;
            }
            const int32_t order = s32(reinterpret_cast<const uint8_t *>(r) + offsetof(R, order));
            if (!zex::err::append(err, "attempt to use following empty object-group(s) in rule %d of zone-pair '%s':", order, pair))
                return zex::null_line("ZEXconfig_check_security_zone_pair_rule_enable", __LINE__, "err->end", false);
            return true;
        };
        const ZEXobject_units_set *au = ZEXconfig_get_active_units_set(root);
        const Units active = au ? *au : kCommon;
        const auto refs = group_refs(root, m);
        if (missing_group(root, refs, err) != 0) return -1;
        bool failed = false;
        for (const Ref &ref : refs) {
            if (!ref.name || !ref.name[0] || strcmp(ref.name, "any") == 0) continue;
            bool missing = false;
            const void *group = group_named(ref, root, &missing);
            if (!group) continue;
            const Units failing = failing_units_of(group, active);
            if (!failing) continue;
            if (!failed && !heading()) return -1;
            zex::err::append(err, "\n\t ");
            zex::err::append(err, ref.line, ref.name);
            zex::err::add_units(err, failing);
            failed = true;
        }
        if ((country(m.source_address) || country(m.destination_address)) && !geoip_enabled(root)) {
            ZEX_LOG_DBG("<%s> geoip not enabled", "ZEXconfig_check_security_zone_pair_rule_enable");
            zex::err::replace(err, "check zone-pair rule 'enable': can't use object-group country with disabled geoip");
            return -1;
        }
        return failed ? -1 : 0;
    });
}

int ZEXconfig_check_security_zone_pair_rule(ZEXconfigs *cfgs, ZEXconfig_security_zone_pair_rule_t *r,
                                            ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {r, "o"}, {err, "err"}})) return -1;
    // A disabled rule passes whatever it holds, the groups it names included.
    if (!ZEXobject_in_use(r) || r->enable != 1) return 0;
    if (ZEXconfig_check_security_zone_pair_rule_enable(&cfgs->candidate, r, &r->enable, 1, err) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_check_security_zone_pair_rule_enable failed", __func__);
        return -1;
    }
    const ZEXconfig_security_zone_pair_id_t &id = r->zone_pair;
    if (is(id.from, "any") == is(id.to, "any")) return 0;
    const M &m = r->match;
    if (!ZEXconfig_match_port_is_set(&m.source_port) && !ZEXconfig_match_port_is_set(&m.destination_port) && !m.icmp.type[0])
        return 0;
    if (m.fragment == 2) return 0;
    ZEX_LOG_DBG("for use match source/destination-port or icmp option, need to use match not fragment");
    zex::err::replace(err, "for use match source/destination-port or icmp option, need to use match not fragment");
    return -1;
}

int ZEXconfig_check_security_zone_pair_rules(ZEXconfigs *cfgs, ZEXconfig_security_zone_pair_rules_t *l,
                                             ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {err, "err"}})) return -1;
    const MemoScope scope;
    const ZEXconfig_security_zone_pairs_t &pairs = as_root(&cfgs->candidate)->security.zone_pairs;
    const ZEXconfig_security_zone_pair_id_t *known = nullptr;  // the pair of the rule before, found
    for (uint32_t i = 0; i < ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT; ++i) {
        ZEXconfig_security_zone_pair_rule_t *r = l->element[i];
        if (!ZEXobject_in_use(r)) break;
        zex::err::clear(err);
        // A rule is made inside its zone pair, so only a stored file can hold
        // one without; the list is sorted by pair, so each is looked up once.
        if (!known || !zex::fw::same_pair(*known, r->zone_pair)) {
            if (!pair_exists(pairs, r->zone_pair)) return refuse_missing_pair(*r, err);
            known = &r->zone_pair;
        }
        if (ZEXconfig_check_security_zone_pair_rule(cfgs, r, err) != 0) return -1;
    }
    zex::err::clear(err);
    return 0;
}

}  // extern "C"
