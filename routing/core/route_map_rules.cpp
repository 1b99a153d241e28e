// Route-map rules: the flat table of 512 rules of all route maps, the rule
// record with its initial values and enumerations, the reset of one rule,
// the match-presence query, and the checks of the rule attributes and of a
// whole rule.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "route_map_internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/objects.h"
#include "zexconfig/redundancy.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using RULE = ZEXconfig_routing_route_map_rule_t;
using RULES = ZEXconfig_routing_route_map_rules_t;

// The values 0 to 2 are real origins, so 0 can not stand for "not set"; the first number after
// them does.
constexpr uint32_t kOriginUnset = 3;
// Marks an OSPF tag that is not set. An OSPF tag has 32 bits, so a 64-bit field with all bits set
// differs from every real tag, 0xFFFFFFFF included.
constexpr uint64_t kAllOnes64 = ~0ull;

// ---- Enumerations.

constexpr zex::enums::Entry kOriginTexts[] = {{0, "igp"}, {1, "egp"}, {2, "incomplete"}, {kOriginUnset, "invalid"}};
constexpr ZEXconfig_enum_table_t kOriginTable = zex::enums::table(kOriginTexts);
// Serves both set_origin and set_origin_default, so an unknown text given to either is reported
// under the one name held here.
constexpr zex::enums::Enum kOrigin{&kOriginTable, "route_map_set_origin_parse", "%%%s-%s-%s: <%s> unknown origin: '%s'",
                                   "%%%s-%s-%s: <%s> unknown origin: '%d'", nullptr, kOriginUnset,
                                   zex::enums::Unknown::store_and_fail};

// The table does hold "invalid" for the unset value, so without the early return a rule with no
// origin would have a text to show. Callers must be ready for null.
const char *origin_text(uint32_t v) {
    if (v == kOriginUnset) return nullptr;  // the unset value has no text
    return zex::enums::stringize(kOrigin, "route_map_set_origin_stringize", v);
}

// The OSPF metric types of route-map rules: 0 unset (no text).
constexpr zex::enums::Entry kMetricTypeTexts[] = {{1, "type-1"}, {2, "type-2"}};
constexpr ZEXconfig_enum_table_t kMetricTypeTable = zex::enums::table(kMetricTypeTexts);
// One description for the metric type that a rule sets and the one it matches. The value 0 has no
// entry in the table.
constexpr zex::enums::Enum kMetricType{&kMetricTypeTable, "ZEXconfig_routing_common_ospf_metric_type_parse",
                                       "%%%s-%s-%s: <%s> unknown type: '%s'", "%%%s-%s-%s: <%s> unknown type: '%d'", nullptr,
                                       0, zex::enums::Unknown::store_and_fail, true};

// ---- The BGP match values: their first word is the match type (0 unset),
// a regular expression follows it as hexadecimal digits.
uint32_t match_type(const void *v) { return u32_of(v); }

// What bgp_match needs to know about one kind of value: how to test it, which type word announces
// a regular expression, and what to call it in messages.
struct BgpMatch {
    // Nonzero for a value whose match type is known. ZEXconfig_routing_route_map_rule_match_exists
    // asks the same functions whether a match is present.
    int (*is_valid)(const void *);
    // AS paths have a type word of their own for an expression; the other five kinds share
    // ZEXconfig_match_regex.
    uint32_t regex;
    const char *label;  // the command, as the messages name it
};
constexpr BgpMatch kAsPathMatch{ZEXconfig_match_bgp_as_path_is_valid, ZEXconfig_match_bgp_as_path_regex, "as-path"};
constexpr BgpMatch kCommunityMatch{ZEXconfig_match_bgp_community_is_valid, ZEXconfig_match_regex, "community"};
constexpr BgpMatch kExtcommunityMatch{ZEXconfig_match_bgp_extcommunity_is_valid, ZEXconfig_match_regex, "extcommunity"};
// The three numeric matches have the same layout and validator and differ only in the label.
constexpr BgpMatch kMetricMatch{ZEXconfig_match_int_is_valid, ZEXconfig_match_regex, "bgp metric"};
constexpr BgpMatch kWeightMatch{ZEXconfig_match_int_is_valid, ZEXconfig_match_regex, "bgp weight"};
constexpr BgpMatch kLocalPreferenceMatch{ZEXconfig_match_int_is_valid, ZEXconfig_match_regex, "local preference"};

// ---- Reflection.

#define ZEX_RULE_FIELD(m) ZEX_FIELD(RULE, m)
// Only the low 32 bits are set, which is what a 32-bit field full of ones becomes when it is
// widened to 64 bits; kAllOnes64 would not equal it.
constexpr uint64_t kNone32 = 0xFFFFFFFFu;

// Ties each field of a rule to its key, its value type and, where there is one, its check. The
// defaults given here repeat what ZEXconfig_init_routing_route_map_rule stores, such as all ones
// for a metric and 3 for an origin, so the two must be changed together. The OSPF tags are
// declared as U64 because their unset mark needs the wider field.
const zex::AttrDecl kRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_RULE_FIELD(description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(is_permit), "is-permit"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_local_preference), "set-local-preference"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_local_preference_default), "set-local-preference-default"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_rip_metric), "set-rip-metric"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_bgp_metric), "set-bgp-metric"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_bgp_metric_default), "set-bgp-metric-default"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_bgp_weight), "set-bgp-weight"),
    zex::attr(ZEXOBJ_T_SET_NUMBER, ZEX_RULE_FIELD(set_bgp_weight_default), "set-bgp-weight-default"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_bgp_weight_track), "set-bgp-weight-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_local_preference_track), "set-local-preference-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_bgp_metric_track), "set-bgp-metric-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_ospf_metric), "set-ospf-metric").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U64, ZEX_RULE_FIELD(set_ospf_tag), "set-ospf-tag").dflt(kAllOnes64),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_rip_tag), "set-rip-tag").dflt(kNone32),
    zex::enumeration(ZEX_RULE_FIELD(set_ospf_metric_type), "set-ospf-metric-type",
                     ZEXconfig_routing_route_map_rule_set_ospf_metric_type_stringize,
                     ZEXconfig_routing_route_map_rule_set_ospf_metric_type_parse).dflt(0),
    zex::attr(ZEXOBJ_T_SET_AS_PATH, ZEX_RULE_FIELD(set_as_path), "set-as-path"),
    zex::attr(ZEXOBJ_T_SET_AS_PATH, ZEX_RULE_FIELD(set_as_path_default), "set-as-path-default"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_as_path_track), "set-as-path-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_MATCH_AS_PATH, ZEX_RULE_FIELD(set_as_path_replace), "set-as-path-replace"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(set_community), "set-community"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(add_community), "add-community"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(remove_community), "remove-community"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(set_community_default), "set-community-default"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(add_community_default), "add-community-default"),
    zex::attr(ZEXOBJ_T_SET_COMMUNITY, ZEX_RULE_FIELD(remove_community_default), "remove-community-default"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_community_track), "set-community-track"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(add_community_track), "add-community-track"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(remove_community_track), "remove-community-track"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(set_extcommunity), "set-extcommunity"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(add_extcommunity), "add-extcommunity"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(remove_extcommunity), "remove-extcommunity"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(set_extcommunity_default), "set-extcommunity-default"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(add_extcommunity_default), "add-extcommunity-default"),
    zex::attr(ZEXOBJ_T_SET_EXTCOMMUNITY, ZEX_RULE_FIELD(remove_extcommunity_default), "remove-extcommunity-default"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_extcommunity_track), "set-extcommunity-track"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(add_extcommunity_track), "add-extcommunity-track"),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(remove_extcommunity_track), "remove-extcommunity-track"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_RULE_FIELD(set_bgp_nexthop), "set-bgp-nexthop"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_RULE_FIELD(set_ipv6_bgp_nexthop), "set-ipv6-bgp-nexthop"),
    zex::attr(ZEXOBJ_T_NEXTHOP, ZEX_RULE_FIELD(set_nexthop), "set-nexthop")
        .with_check(ZEXconfig_check_routing_route_map_rule_set_nexthop),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_RULE_FIELD(set_ipv6_nexthop), "set-ipv6-nexthop"),
    zex::enumeration(ZEX_RULE_FIELD(set_origin), "set-origin", ZEXconfig_routing_route_map_rule_set_origin_stringize,
                     ZEXconfig_routing_route_map_rule_set_origin_parse).dflt(kOriginUnset),
    zex::enumeration(ZEX_RULE_FIELD(set_origin_default), "set-origin-default",
                     ZEXconfig_routing_route_map_rule_set_origin_default_stringize,
                     ZEXconfig_routing_route_map_rule_set_origin_default_parse).dflt(kOriginUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_origin_track), "set-origin-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U32B, ZEX_RULE_FIELD(set_isis_cost), "set-isis-cost").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_preference), "set-preference").dflt(0)
        .with_check(ZEXconfig_check_routing_route_map_rule_set_preference),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_preference_default), "set-preference-default").dflt(0)
        .with_check(ZEXconfig_check_routing_route_map_rule_set_preference_default),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(set_preference_track), "set-preference-track").dflt(kNone32),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_rip_metric), "match-rip-metric").dflt(kNone32),
    zex::attr(ZEXOBJ_T_MATCH_NUMBER, ZEX_RULE_FIELD(match_bgp_metric), "match-bgp-metric")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_bgp_metric),
    zex::attr(ZEXOBJ_T_MATCH_NUMBER, ZEX_RULE_FIELD(match_bgp_weight), "match-bgp-weight")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_bgp_weight),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_ospf_metric), "match-ospf-metric").dflt(kNone32),
    zex::enumeration(ZEX_RULE_FIELD(match_ospf_metric_type), "match-ospf-metric-type",
                     ZEXconfig_routing_route_map_rule_match_ospf_metric_type_stringize,
                     ZEXconfig_routing_route_map_rule_match_ospf_metric_type_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U64, ZEX_RULE_FIELD(match_ospf_tag), "match-ospf-tag").dflt(kAllOnes64),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_rip_tag), "match-rip-tag").dflt(kNone32),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_address), "match-address")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_address),
    zex::attr(ZEXOBJ_T_MATCH_PREFIX, ZEX_RULE_FIELD(match_prefix), "match-prefix")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_prefix),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_address_ge), "match-address-ge").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_address_le), "match-address-le")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_address_le),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_address_eq), "match-address-eq").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_ipv6_address), "match-ipv6-address")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_address),
    zex::attr(ZEXOBJ_T_MATCH_PREFIX, ZEX_RULE_FIELD(match_ipv6_prefix), "match-ipv6-prefix")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_prefix),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_ipv6_address_ge), "match-ipv6-address-ge").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_ipv6_address_le), "match-ipv6-address-le")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_address_le),
    zex::attr(ZEXOBJ_T_U32, ZEX_RULE_FIELD(match_ipv6_address_eq), "match-ipv6-address-eq").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_nexthop), "match-nexthop")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_nexthop),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_bgp_nexthop), "match-bgp-nexthop")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_bgp_nexthop),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_ipv6_nexthop), "match-ipv6-nexthop")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_nexthop),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_ipv6_bgp_nexthop), "match-ipv6-bgp-nexthop")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_bgp_nexthop),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_route_source), "match-route-source")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_route_source),
    zex::attr(ZEXOBJ_T_NAME, ZEX_RULE_FIELD(match_ipv6_route_source), "match-ipv6-route-source")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_ipv6_route_source),
    zex::attr(ZEXOBJ_T_MATCH_NUMBER, ZEX_RULE_FIELD(match_local_preference), "match-local-preference")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_local_preference),
    zex::attr(ZEXOBJ_T_MATCH_AS_PATH, ZEX_RULE_FIELD(match_as_path), "match-as-path")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_as_path),
    zex::attr(ZEXOBJ_T_MATCH_COMMUNITY, ZEX_RULE_FIELD(match_community), "match-community")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_community),
    zex::attr(ZEXOBJ_T_MATCH_EXTCOMMUNITY, ZEX_RULE_FIELD(match_extcommunity), "match-extcommunity")
        .with_check(ZEXconfig_check_routing_route_map_rule_match_extcommunity),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_rip), "match-rip"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_bgp), "match-bgp"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_ospf_intra_area), "match-ospf-intra-area"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_ospf_inter_area), "match-ospf-inter-area"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_ospf_external1), "match-ospf-external1"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_RULE_FIELD(match_ospf_external2), "match-ospf-external2"),
};
#undef ZEX_RULE_FIELD

// The policy-routing part is a record of its own inside the rule, with its own descriptor. It is
// initialised last, with the rule as its parent.
const zex::ChildDecl kRuleChildren[] = {
    zex::child(ZEX_FIELD(RULE, pbr), "pbr", ZEXconfig_routing_pbr_reflection_init),
};

// Adapts the search to the callback's signature: a search has nothing to write into an error
// record, so that argument is dropped.
int rules_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_route_map_rules_search(l, n, r);
}
// The same adapter for the slot allocation. A full table is reported by the create function and
// not from here.
int rules_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_route_map_rules_alloc(l, n, r);
}

// The null test shared by the list functions. `fn` is the caller's name, so the log shows which of
// them was given the null.
bool args_ok(const char *fn, const void *list, const char *name, const void *root) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return false;
    return true;
}

// ---- Checks.

// The network object group of that name, or null.
const void *network_group(void *root, const char *name) {
    // The root passed in is the configuration that holds the rule, so a group is looked for among
    // the object groups of that same configuration.
    auto &groups = as_root(root)->object_group.networks;
    const int idx = ZEXobject_SORTED_LIST_search_element_idx(&groups, name, root);
    // The search yields an index; a negative one means that no such group exists, which each
    // caller handles in its own way.
    return idx < 0 ? nullptr : groups.element[idx];
}

// The active units of the root above an object group; null (logged) when
// the group lies under no root record.
const ZEXobject_units_set *group_units(const void *group, const char *fn) {
    // Climbs the parent pointers to the topmost record, the one without a parent. The group must
    // not be null, and its parent links must already be set.
    const auto *h = static_cast<const ZEXobject_header_t *>(group);
    while (h->parent) h = static_cast<const ZEXobject_header_t *>(h->parent);
    // The topmost record is read as a root only after its type is confirmed; a group in a detached
    // tree ends here with null.
    if (h->type != ZEXconfig_type__root) {
        ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", fn, __LINE__, static_cast<int>(h->type), "ZEXconfig");
        zex::null_line(fn, __LINE__, "root");
        return nullptr;
    }
    // The set belongs to the configuration above the group, so the address queries count the units
    // active there.
    return ZEXconfig_get_active_units_set(h);
}

// A name arrives as a buffer and its size. strnlen stops at the first NUL or at `size`, so a name
// that fills its whole buffer without a NUL is still read within bounds.
std::string name_value(const void *value, uint32_t size) {
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// The fixed parts of one range check. Both texts are format strings with a single %s, which
// receives the group's name.
struct RangeMatch {
    // The address family asked of the group: 1 for IPv4, 2 for IPv6.
    uint32_t version;
    const char *missing;  // group name
    const char *no_range;  // group name
};

// The next-hop and route-source matches: the group must exist and hold an
// address range of the family.
int range_match(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err,
                const RangeMatch &m, const char *fn, int line) {
    // Names and messages are held in std::string, which can throw, and the callers have C linkage;
    // hence the boundary with -1 as its failure result.
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        // A guard result of 0 or less is final and is passed on; the group is looked up only after
        // a positive one.
        const int go = value_guard(fn, line, root, node, value, size, err);
        if (go <= 0) return go;
        const std::string name = name_value(value, size);
        const void *g = network_group(root, name.c_str());
        if (!g) return zex::err::write(err, m.missing, name.c_str()), -1;
        // Without the units the range query can not be asked. Such inner failures go to the log,
        // whereas a missing group or a missing range is written to `err` for the user.
        const ZEXobject_units_set *units = group_units(g, fn);
        if (!units) return ZEXlog_is_eq(fn, line, "is_exist", -1, 0), -1;
        // Filled by the query and used only in the refusal, where its units are added after the
        // text.
        ZEXobject_units_set out = 0;
        // Three outcomes are told apart: below 0 is a failed query, 1 means that a range was
        // found, and the rest falls through to the refusal.
        const int any = ZEXconfig_og_network_any_iprange_exist(units, g, m.version, &out);
        if (any < 0) return ZEXlog_is_eq(fn, line, "is_exist", any, 0), -1;
        if (any == 1) return 0;
        // The text goes in before the units, so that the units stand behind the sentence they
        // belong to.
        zex::err::append(err, m.no_range, name.c_str());
        ZEXobject_error_description_add_units(err, &out);
        return -1;
    });
}

// Lets one function serve IPv4 and IPv6. The number drives the queries and the choice of fields,
// the two words only shape the messages.
struct Family {
    uint32_t version;
    const char *label;  // "ip" / "ipv6"
    const char *prefix_word;  // "IP prefix" / "IPv6 prefix"
};
// The file-wide pair; their versions 1 and 2 agree with those written out in the range checks.
constexpr Family kV4{1, "ip", "IP prefix"};
constexpr Family kV6{2, "ipv6", "IPv6 prefix"};

// The address fields of one family, seen through pointers into the rule. Nothing is copied but the
// lower length, so the struct must not outlive the rule.
struct AddressFields {
    // Empty when the rule names no object group.
    const char *group;
    // Never null, since it points at a member of the rule; whether a prefix is set is asked with
    // network_ip_prefix_route_is_valid.
    const network_ip_prefix_t *prefix;
    // The lower bound for the prefix length, 0 when there is none.
    uint32_t ge;
};
// Every version but 1 selects the IPv6 fields, so a further family would need a branch of its own.
AddressFields fields_of(const RULE *r, const Family &f) {
    if (f.version == 1) return {r->match_address, &r->match_prefix, r->match_address_ge};
    return {r->match_ipv6_address, &r->match_ipv6_prefix, r->match_ipv6_address_ge};
}

// A rule may match by object group or by prefix in each family, but not by both. The group check
// and the prefix check end here alike, so the message is the same whichever of the two was set
// last.
int both_set(ZEXobject_error_description *err, const Family &f, const char *group, const network_ip_prefix_t *p) {
    return zex::err::write(err, "check 'match %s address': cannot at same time include object group '%s' %s %s", f.label, group,
                           f.prefix_word, prefix_text(*p).c_str()),
           -1;
}

// Checks the group that a rule is to match: it must exist, hold a prefix of the family, and not
// stand beside a prefix in the same rule. The steps run from the name to its content to the
// conflict, so the first message tells the most basic trouble. It builds strings, so its callers
// wrap it in zex::boundary.
int address_match(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const Family &f,
                  const char *fn, int line) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    // From here on the copy is used, as the search and the messages need a string that ends in
    // NUL.
    const std::string name = name_value(value, size);
    const void *g = network_group(root, name.c_str());
    if (!g)
        return zex::err::write(err, "check 'match %s address': specified object group '%s' does not exist", f.label, name.c_str()), -1;
    const ZEXobject_units_set *units = group_units(g, fn);
    if (!units) return ZEXlog_is_eq(fn, line, "is_exist", -1, 0), -1;
    ZEXobject_units_set out = 0;
    // Asks for prefixes, whereas the next-hop and source checks ask for address ranges.
    const int any = ZEXconfig_og_network_any_prefix_exist(units, g, f.version, &out);
    if (any < 0) return ZEXlog_is_eq(fn, line, "is_exist", any, 0), -1;
    // The group exists but has nothing of this family, for instance an IPv6-only group named in an
    // IPv4 match. The query's units follow the text.
    if (any == 0) {
        zex::err::append(err, "check 'match %s address': specified object group '%s' must describe at least one %s", f.label,
                         name.c_str(), f.prefix_word);
        ZEXobject_error_description_add_units(err, &out);
        return -1;
    }
    // The new group is in `value`; the prefix is read from the rule itself, so this compares the
    // value to come with what the rule already has.
    const AddressFields a = fields_of(static_cast<const RULE *>(node), f);
    if (network_ip_prefix_route_is_valid(a.prefix)) return both_set(err, f, name.c_str(), a.prefix);
    return 0;
}

// The mirror of address_match: the new prefix comes in `value` and the group is read from the
// rule. An IPv4 prefix beside an IPv6 group is no conflict, since only fields of the same family
// are compared.
int prefix_match(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const Family &f,
                 const char *fn, int line) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    network_ip_prefix_t p;
    memcpy(&p, value, sizeof p < size ? sizeof p : size);
    // The test comes before the conflict check, so a prefix that is not a subnet is reported as
    // such even if a group is set too.
    if (!network_ip_prefix_route_is_subnet(&p))
        return zex::err::write(err, "prefix '%s' is not subnet address", prefix_text(p).c_str()), -1;
    const AddressFields a = fields_of(static_cast<const RULE *>(node), f);
    // The name is copied with a limit of 32 bytes, the size that the whole-rule check gives for
    // these name fields. The temporary string lives until both_set has returned, so the pointer
    // taken from it stays good for the message.
    if (a.group[0]) return both_set(err, f, std::string(a.group, strnlen(a.group, 32)).c_str(), &p);
    return 0;
}

// Checks the upper prefix length against three things: the lower length, the lengths inside the
// object group, and the rule's own prefix. Only the new upper length comes in `value`; the rest is
// read from the rule.
int upper_length(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const Family &f,
                 const char *fn, int line) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    // Signed, because the range query takes the length as a signed number and the message prints
    // it with %d.
    const auto le = static_cast<int32_t>(u32_of(value));
    // Zero means that no upper length is set. The whole-rule check calls this for every rule and
    // relies on that pass.
    if (le == 0) return 0;
    const AddressFields a = fields_of(static_cast<const RULE *>(node), f);
    const auto ge = static_cast<int32_t>(a.ge);
    // Equal bounds are allowed: with a lower length of 24, an upper one of 24 passes and 16 is
    // refused. A lower length of 0 sets no bound and skips the test.
    if (le > 0 && ge > 0 && le < ge)
        return zex::err::write(err, "check 'match address': minimum prefix length can not be greater than the maximum"), -1;
    // The group's own lengths matter only when no lower length is set; with one, this search is
    // skipped.
    if (a.group[0] && ge == 0) {
        const std::string name(a.group, strnlen(a.group, 32));
        // A group that is not found is passed over in silence here, as address_match is the one
        // that reports it.
        if (const void *g = network_group(root, name.c_str())) {
            const ZEXobject_units_set *units = group_units(g, fn);
            if (!units) return ZEXlog_is_eq(fn, line, "is_in_range", -1, 0), -1;
            // Receives the prefix that breaks the limit; it is initialised before the query and
            // read only when the query answers 0.
            network_ip_prefix_t longer;
            network_ip_prefix_init(&longer);
            int32_t unit = 0;
            // Asks whether the group's prefixes have lengths from 0 to the upper bound. On 0 the
            // query hands back one offending prefix and its unit, so the message can name both.
            const int in = ZEXconfig_og_network_prefix_len_in_range(units, g, f.version, 0, le, &longer, &unit);
            if (in < 0) return ZEXlog_is_eq(fn, line, "is_in_range", in, 0), -1;
            if (in == 0) {
                zex::err::append(err, "check 'match address le': network %s can't contain subnets, which is equal or less than /%d",
                                 prefix_text(longer).c_str(), le);
                // Turns a unit's number into a set holding that one unit: unit 2 gives 1 << 2,
                // which is 4. The mask keeps the shift between 0 and 7.
                ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << (unit & 7));
                ZEXobject_error_description_add_units(err, &one);
                return -1;
            }
        }
    }
    if (network_ip_prefix_route_is_valid(a.prefix) && le < static_cast<int32_t>(a.prefix->prefix_len))
        return zex::err::write(err, "check 'match address le': network %s can't contain subnets, which is equal or less than /%d",
                               prefix_text(*a.prefix).c_str(), le),
               -1;
    return 0;
}

// Tests that a track named by a rule exists in the same configuration. It looks up whatever number
// it is given, so the whole-rule check leaves out fields holding ZEXCONFIG_ROUTE_MAP_TRACK_NONE
// before it calls.
int track_check(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn,
                int line) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    const uint32_t id = u32_of(value);
    // Existence is all that is asked; the state of the track plays no part.
    if (track_exists(root, id)) return 0;
    return zex::err::write(err, "check route map rule: 'track %d' does not exist", static_cast<int>(id)), -1;
}

// The BGP path, community and numeric matches: a value of a known match type,
// whose regular expression, if it is one, compiles. The prefix goes before
// the expression's own message (the end moved behind it); when the expression
// compiles, the record is given back as it was, so that a later appended
// message of another check does not follow a stray prefix.
int bgp_match(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const BgpMatch &m,
              const char *fn, int line) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    // An unset value is not filtered out here; the whole-rule check does that before it calls.
    if (!m.is_valid(value)) return zex::err::write(err, "check 'match %s': invalid match type", m.label), -1;
    // A known type other than an expression needs no further test.
    if (match_type(value) != m.regex) return 0;
    // Must be taken before the prefix is written, or there would be no earlier state to go back
    // to.
    const zex::err::Snapshot kept(err);
    zex::err::replace(err, "check 'match %s regex': ", m.label);
    // The expression's text starts right behind the 4-byte type word. The function adds its own
    // message to `err`, after the prefix.
    const int rc = ZEXconfig_routing_match_regex_check(static_cast<const char *>(value) + sizeof(uint32_t), err);
    // On failure the prefix stays and becomes the start of the message; only success puts the
    // record back.
    if (rc == 0) kept.restore(err);
    return rc;
}

// The next hop's text for a message ("" when it has none).
std::string nexthop_text(const void *nexthop) {
    // Larger than an address text by 64 bytes, as a next hop can be written as something longer
    // than a plain address.
    char buf[NETWORK_IP_ADDRESS_STR_SIZE + 64] = "";
    // A failed conversion may leave part of a text behind; it is cut to an empty one, so the
    // message still reads whole.
    if (ZEXconfig_route_nexthop_stringize(nexthop, buf, sizeof buf) != 0) buf[0] = 0;
    return buf;
}

}  // namespace

extern "C" {

// ---- Descriptors and records.

ZEXobject_ref_t *ZEXconfig_routing_route_map_rule_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Set up at the first call and kept for the life of the program. It refers to the attribute
    // and child tables above and does not own them.
    static const zex::NodeDecl decl = zex::map("route_map_rule_ref_init", kRuleAttrs, kRuleChildren);
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_routing_route_map_rules_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Describes the table as a list of a fixed number of slots: the element part tells how large a
    // rule is and how its name is read and written, the callbacks how a slot is found, taken and
    // numbered. Search and allocation go through the two adapters, the others fit the callback
    // types as they are.
    static constexpr zex::NodeDecl decl = zex::list(
        "route_map_rules_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTE_MAP_RULES_CNT,
        zex::ElementDecl{sizeof(RULE), ZEXconfig_routing_route_map_rule_reflection_init, ZEXconfig_routing_route_map_rule_name_get,
                         ZEXconfig_routing_route_map_rule_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_routing_route_map_rules_names_get,
                       .search = rules_search_cb,
                       .create = ZEXconfig_routing_route_map_rules_create,
                       .alloc = rules_alloc_cb,
                       .private_ = ZEXconfig_routing_route_map_rules_private});
    return zex::build(slot, decl);
}

// Brings a rule to the state "nothing matched, nothing set". Zero can not express that for every
// field, since 0 is a real metric, tag or origin, so the function first clears the plain fields
// and then overwrites those with another unset mark. ZEXconfig_routing_route_map_rule_default uses
// it too.
void ZEXconfig_init_routing_route_map_rule(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_route_map_rule, ZEXconfig_routing_route_map_rule_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *r = static_cast<RULE *>(o);
    // Clears from behind the header up to `pbr`, which is initialised by its own function at the
    // end. This depends on the layout: a field placed after `pbr` would not be cleared here.
    ZEXobject_zero_fill(reinterpret_cast<uint8_t *>(r) + sizeof r->hdr, offsetof(RULE, pbr) - sizeof r->hdr);
    // No slot is known yet; ZEXconfig_routing_route_map_rules_private writes the real index.
    r->slot_index = 0xFFFFFFFFu;
    // A rule permits unless it is told otherwise.
    r->is_permit = 1;
    auto *bytes = reinterpret_cast<uint8_t *>(r);
    // The number actions carry an operation beside the value, so unset is a state of its own and
    // not a number; they are visited by offset to give them all the same start.
    for (size_t off : {offsetof(RULE, set_local_preference), offsetof(RULE, set_local_preference_default),
                       offsetof(RULE, set_rip_metric), offsetof(RULE, set_bgp_metric), offsetof(RULE, set_bgp_metric_default),
                       offsetof(RULE, set_bgp_weight), offsetof(RULE, set_bgp_weight_default)})
        ZEXconfig_action_int_init(bytes + off, ZEXCONFIG_ACTION_INT_UNSET, ZEXconfig_action_int_set);
    constexpr uint32_t kNone = 0xFFFFFFFFu;
    // These plain 32-bit fields use all ones for "not set", so that 0 stays a usable value. A new
    // field of this kind belongs in this list and needs the matching default in kRuleAttrs.
    // Copying the bytes works at any offset, whatever the field's alignment.
    for (size_t off : {offsetof(RULE, set_bgp_weight_track), offsetof(RULE, set_local_preference_track),
                       offsetof(RULE, set_bgp_metric_track), offsetof(RULE, set_ospf_metric), offsetof(RULE, set_rip_tag),
                       offsetof(RULE, set_as_path_track), offsetof(RULE, set_community_track), offsetof(RULE, add_community_track),
                       offsetof(RULE, remove_community_track), offsetof(RULE, set_extcommunity_track),
                       offsetof(RULE, add_extcommunity_track), offsetof(RULE, remove_extcommunity_track),
                       offsetof(RULE, set_origin_track), offsetof(RULE, set_preference_track), offsetof(RULE, match_rip_metric),
                       offsetof(RULE, match_ospf_metric), offsetof(RULE, match_rip_tag)})
        memcpy(bytes + off, &kNone, sizeof kNone);
    // The tags are copied as bytes as well, and read back the same way in
    // ZEXconfig_routing_route_map_rule_match_exists.
    memcpy(&r->set_ospf_tag, &kAllOnes64, sizeof kAllOnes64);
    memcpy(&r->match_ospf_tag, &kAllOnes64, sizeof kAllOnes64);
    network_ip_address_init(&r->set_bgp_nexthop);
    network_ip_address_init(&r->set_ipv6_bgp_nexthop);
    ZEXconfig_init_route_nexthop(&r->set_nexthop);
    network_ip_address_init(&r->set_ipv6_nexthop);
    // Needed after the clearing, as the 0 left by it would mean "igp".
    r->set_origin = r->set_origin_default = kOriginUnset;
    network_ip_prefix_init(&r->match_prefix);
    network_ip_prefix_init(&r->match_ipv6_prefix);
    ZEXconfig_init_bgp_as_path(&r->set_as_path);
    ZEXconfig_init_bgp_as_path(&r->set_as_path_default);
    ZEXconfig_init_match_bgp_as_path(&r->set_as_path_replace);
    for (void *c : {static_cast<void *>(&r->set_community), static_cast<void *>(&r->add_community),
                    static_cast<void *>(&r->remove_community), static_cast<void *>(&r->set_community_default),
                    static_cast<void *>(&r->add_community_default), static_cast<void *>(&r->remove_community_default)})
        ZEXconfig_init_bgp_community(c);
    for (void *e : {static_cast<void *>(&r->set_extcommunity), static_cast<void *>(&r->add_extcommunity),
                    static_cast<void *>(&r->remove_extcommunity), static_cast<void *>(&r->set_extcommunity_default),
                    static_cast<void *>(&r->add_extcommunity_default), static_cast<void *>(&r->remove_extcommunity_default)})
        ZEXconfig_init_bgp_extcommunity(e);
    ZEXconfig_init_match_int(&r->match_bgp_metric);
    ZEXconfig_init_match_int(&r->match_bgp_weight);
    ZEXconfig_init_match_int(&r->match_local_preference);
    ZEXconfig_init_match_bgp_as_path(&r->match_as_path);
    ZEXconfig_init_match_bgp_community(&r->match_community);
    ZEXconfig_init_match_bgp_extcommunity(&r->match_extcommunity);
    // The rule is passed as the parent, so that a walk up the parent pointers from the
    // policy-routing part reaches the rule and then the list.
    ZEXconfig_init_routing_pbr(&r->pbr, r);
}

void ZEXconfig_init_routing_route_map_rules(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_route_map_rules, ZEXconfig_routing_route_map_rules_reflection_init,
                          __func__, __LINE__))
        return;
    // The list becomes the parent of every rule; the reset of a single rule later depends on
    // finding that pointer in the header.
    for (RULE &r : static_cast<RULES *>(o)->element) ZEXconfig_init_routing_route_map_rule(&r, o);
}

const char *ZEXconfig_routing_route_map_rule_name_get(const void *rule) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return nullptr;
    const auto *r = static_cast<const RULE *>(rule);
    // A rule without a name gives null and not an empty text, so callers must test for it.
    return r->name[0] ? r->name : nullptr;
}

int ZEXconfig_routing_route_map_rule_name_set(void *rule, const char *name) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}, {name, "name"}})) return -1;
    // An empty name is accepted but changes nothing: the rule keeps the name it has.
    if (!name[0]) return 0;
    auto *r = static_cast<RULE *>(rule);
    // A name longer than the field is cut to fit and still ends in NUL; the result is 0 in that
    // case too.
    snprintf(r->name, sizeof r->name, "%s", name);
    return 0;
}

// Walks the slots and compares whole names, map word and number together. The comparison is exact,
// so a name with two spaces between the words is not the same as one with a single space.
int ZEXconfig_routing_route_map_rules_search(void *list, const char *name, void *root) {
    if (!args_ok(__func__, list, name, root)) return -1;
    const auto *t = static_cast<const RULES *>(list);
    // Slots not in use are skipped, so a name left behind in a freed slot is not found. The
    // returned number is the slot and not the rule's own number.
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTE_MAP_RULES_CNT; ++i)
        if (ZEXobject_in_use(&t->element[i]) && strcmp(t->element[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

// Gives the lowest free slot without taking it. With slots 0, 1 and 3 in use it returns 2, so the
// order of the slots need not follow the rule numbers. The name only has to be non-null; it is not
// compared with those in the table.
int ZEXconfig_routing_route_map_rules_alloc(void *list, const char *name, void *root) {
    if (!args_ok(__func__, list, name, root)) return -1;
    const auto *t = static_cast<const RULES *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTE_MAP_RULES_CNT; ++i)
        if (!ZEXobject_in_use(&t->element[i])) return static_cast<int>(i);
    return -1;
}

// Takes a slot and returns its index. The name is neither stored nor looked for here:
// ZEXconfig_routing_route_map_rule_name_set writes it, and a caller that must refuse a duplicate
// has to search first.
int ZEXconfig_routing_route_map_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    const int i = ZEXconfig_routing_route_map_rules_alloc(list, name, root);
    if (i < 0) {
        // The allocation returns -1 both for a null argument and for a full table. Only the second
        // is the user's concern, so the message is written once the arguments are known to be
        // there.
        if (list && name && root)
            zex::err::write(err, "Maximum number of route-map rules: %d, delete some first", ZEXCONFIG_ROUTE_MAP_RULES_CNT);
        return -1;
    }
    RULE &r = static_cast<RULES *>(list)->element[i];
    // From this point the slot is skipped by the allocation and seen by the search. The other
    // fields keep the values they had in the slot.
    ZEXobject_set_in_use(&r.hdr, 1);
    mark_changed(&r);
    return i;
}

// Writes the slot's own index into the rule, in place of the 0xFFFFFFFF that the init function
// leaves there.
int ZEXconfig_routing_route_map_rules_private(void *list, const char *name, uint32_t idx, void *root) {
    if (!args_ok(__func__, list, name, root)) return -1;
    // The index is unsigned, so the upper bound is the only one to test; the last good index is
    // one less than the count.
    if (idx >= ZEXCONFIG_ROUTE_MAP_RULES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_ROUTE_MAP_RULES_CNT - 1), -1;
    static_cast<RULES *>(list)->element[idx].slot_index = idx;
    return 0;
}

// Lists the numbers of one map's rules: for the rules "A 10", "B 5" and "A 20", asking for "A"
// adds "10" and "20". They come in slot order, not sorted.
int ZEXconfig_routing_route_map_rules_names_get(void *, void *list, const char *map, char **buffer, uint32_t *size,
                                                uint32_t *length) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {map, "name"}, {buffer, "buffer"}, {size, "buffer"}, {length, "buffer"}}))
        return -1;
    char want[64] = {};
    // Reduces the argument to its first word, the form in which it is compared with the first word
    // of each rule's name. A blank argument has none and ends the call.
    if (zex::core::KeyScan(map).word(want).count() != 1) return log_dbg(__func__, "sscanf failed");
    for (const RULE &r : static_cast<const RULES *>(list)->element) {
        if (!ZEXobject_in_use(&r)) continue;
        char first[40] = {};
        int number = 0;
        // Every rule in use must have a name made of a word and a number. This is tested before
        // the map is compared, so a rule of another map without a number ends the listing as well.
        if (zex::core::KeyScan(r.name).word(first).num(number).count() != 2) return log_dbg(__func__, "sscanf failed");
        if (strcmp(first, want) != 0) continue;
        // Room for five characters and the NUL: 65535 fits, while 100000 would need seven bytes.
        char num[6];
        // snprintf returns the length it would have needed, so a result of 6 or more shows that
        // the number was cut; the call then ends instead of listing a wrong number.
        const int n = snprintf(num, sizeof num, "%d", number);
        if (n < 0 || static_cast<size_t>(n) >= sizeof num) return log_dbg(__func__, "ZEXconfig_snprintf failed");
        // When the buffer can not take an entry the call ends with -1; the numbers added before
        // stay in the buffer.
        if (ZEXconfig_buffer_add(buffer, size, length, num) != 0) return -1;
    }
    return 0;
}

// Resets a rule in place, keeping its position in the table. The last argument is not used.
int ZEXconfig_routing_route_map_rule_default(void *rule, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return -1;
    auto *r = static_cast<RULE *>(rule);
    // The pointer comes in untyped, so the header's type is compared before anything beyond the
    // header is read or cleared.
    if (r->hdr.type != ZEXconfig_type__routing_route_map_rule) return -1;
    // Both are saved before the clearing, as the init function sets the slot to 0xFFFFFFFF and
    // takes the parent as an argument.
    const uint32_t slot = r->slot_index;
    void *parent = r->hdr.parent;
    // Runs while the rule still holds its old values; the init function then overwrites them.
    ZEXobject_clear(r, root, err);
    ZEXconfig_init_routing_route_map_rule(r, parent);
    r->slot_index = slot;
    return 0;
}

// Tells whether a rule matches on anything, and whether its address matches are all of the other
// family than the one asked for. Matches are sorted into IPv4, IPv6 and those with no family; only
// the first two can cause a mismatch.
int ZEXconfig_routing_route_map_rule_match_exists(const RULE *r, int *mismatch, uint32_t ip_version) {
    if (!zex::given(__func__, __LINE__, {{r, "rule"}, {mismatch, "flag"}})) return -1;
    // A prefix-length bound alone does not count as a match; it only narrows a group or a prefix.
    const bool r4 = r->match_address[0] || r->match_nexthop[0] || r->match_bgp_nexthop[0] || r->match_route_source[0] ||
                    network_ip_prefix_route_is_valid(&r->match_prefix);
    const bool r6 = r->match_ipv6_address[0] || r->match_ipv6_nexthop[0] || r->match_ipv6_bgp_nexthop[0] ||
                    r->match_ipv6_route_source[0] || network_ip_prefix_route_is_valid(&r->match_ipv6_prefix);
    // Copied out as bytes, the way the init function put it in.
    uint64_t ospf_tag;
    memcpy(&ospf_tag, &r->match_ospf_tag, sizeof ospf_tag);
    // Each term compares with that field's own unset mark: all ones for tags and the RIP metric,
    // the validators for the BGP values, and zero for the flags.
    const bool r0 = ZEXconfig_match_bgp_as_path_is_valid(&r->match_as_path) ||
                    ZEXconfig_match_bgp_community_is_valid(&r->match_community) ||
                    ZEXconfig_match_bgp_extcommunity_is_valid(&r->match_extcommunity) ||
                    ZEXconfig_match_int_is_valid(&r->match_local_preference) || r->match_rip_tag != 0xFFFFFFFFu || ospf_tag != kAllOnes64 ||
                    r->match_rip_metric != 0xFFFFFFFFu || (r->match_ospf_metric_type != 0 && r->match_ospf_metric != 0xFFFFFFFFu) ||
                    ZEXconfig_match_int_is_valid(&r->match_bgp_metric) || ZEXconfig_match_int_is_valid(&r->match_bgp_weight) ||
                    r->match_rip || r->match_bgp ||
                    r->match_ospf_intra_area || r->match_ospf_inter_area || r->match_ospf_external1 || r->match_ospf_external2;
    // For IPv4 a rule with only IPv6 address matches is a mismatch; one with both families, or
    // with neither, is not. The flag is only ever raised, so the caller must clear it first and
    // can then collect the answer over several rules.
    if ((ip_version == 1 && r6 && !r4) || (ip_version == 2 && r4 && !r6)) *mismatch = 1;
    // The result covers both families whatever version was asked, so a rule may return 1 and raise
    // the flag in the same call.
    return (r4 || r6 || r0) ? 1 : 0;
}

// Goes straight to the shared parser; the metric-type parsers below test their pointers first.
int ZEXconfig_routing_route_map_rule_set_origin_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kOrigin, text, value);
}
// Null for the unset origin, as origin_text returns it.
const char *ZEXconfig_routing_route_map_rule_set_origin_stringize(uint32_t value) { return origin_text(value); }
int ZEXconfig_routing_route_map_rule_set_origin_default_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kOrigin, text, value);
}
const char *ZEXconfig_routing_route_map_rule_set_origin_default_stringize(uint32_t value) { return origin_text(value); }
int ZEXconfig_routing_route_map_rule_set_ospf_metric_type_parse(const char *text, uint32_t *value) {
    // Tested here so that the log names this function; the shared description would give the
    // common parser's name.
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    return zex::enums::parse(kMetricType, text, value);
}
const char *ZEXconfig_routing_route_map_rule_set_ospf_metric_type_stringize(uint32_t value) {
    return zex::enums::stringize(kMetricType, "ZEXconfig_routing_common_ospf_metric_type_stringize", value);
}
int ZEXconfig_routing_route_map_rule_match_ospf_metric_type_parse(const char *text, uint32_t *value) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    return zex::enums::parse(kMetricType, text, value);
}
const char *ZEXconfig_routing_route_map_rule_match_ospf_metric_type_stringize(uint32_t value) {
    return zex::enums::stringize(kMetricType, "ZEXconfig_routing_common_ospf_metric_type_stringize", value);
}

// ---- Attribute checks.

#define ZEX_RANGE_CHECK(name, ver, attr, label)                                                                          \
    int ZEXconfig_check_routing_route_map_rule_##name(void *root, void *node, const void *value, uint32_t size,         \
                                                      ZEXobject_error_description *err) {                              \
        static constexpr RangeMatch m{ver, "check '" label "': specified object group '%s' does not exist",            \
                                      "check '" label "': specified object group '%s' must describe at least one " attr \
                                      " address range"};                                                                \
        return range_match(root, node, value, size, err, m, __func__, __LINE__);                                        \
    }
// Each line makes one check out of range_match. The number selects the family in the query and the
// word after it appears in the message, so the two must agree: 1 with "IP", 2 with "IPv6".
ZEX_RANGE_CHECK(match_nexthop, 1, "IP", "match ip next-hop")
ZEX_RANGE_CHECK(match_bgp_nexthop, 1, "IP", "match ip bgp next-hop")
ZEX_RANGE_CHECK(match_route_source, 1, "IP", "match ip route-source")
ZEX_RANGE_CHECK(match_ipv6_nexthop, 2, "IPv6", "match ipv6 next-hop")
ZEX_RANGE_CHECK(match_ipv6_bgp_nexthop, 2, "IPv6", "match ipv6 bgp next-hop")
ZEX_RANGE_CHECK(match_ipv6_route_source, 2, "IPv6", "match ipv6 route-source")
#undef ZEX_RANGE_CHECK

int ZEXconfig_check_routing_route_map_rule_match_address(void *root, void *node, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is written out because __func__ inside a lambda gives "operator()" and not the
        // enclosing function; the one passed to zex::boundary stands outside the lambda and is
        // right.
        return address_match(root, node, value, size, err, kV4, "ZEXconfig_check_routing_route_map_rule_match_address", __LINE__);
    });
}
int ZEXconfig_check_routing_route_map_rule_match_ipv6_address(void *root, void *node, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // kV6 makes the same steps read the IPv6 group and prefix of the rule.
        return address_match(root, node, value, size, err, kV6, "ZEXconfig_check_routing_route_map_rule_match_ipv6_address", __LINE__);
    });
}
int ZEXconfig_check_routing_route_map_rule_match_prefix(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // prefix_match builds strings for its messages, so it needs the boundary as much as the
        // group check does.
        return prefix_match(root, node, value, size, err, kV4, "ZEXconfig_check_routing_route_map_rule_match_prefix", __LINE__);
    });
}
int ZEXconfig_check_routing_route_map_rule_match_ipv6_prefix(void *root, void *node, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return prefix_match(root, node, value, size, err, kV6, "ZEXconfig_check_routing_route_map_rule_match_ipv6_prefix", __LINE__);
    });
}
int ZEXconfig_check_routing_route_map_rule_match_address_le(void *root, void *node, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Only the upper length has a check; the lower one is tested from here, when the upper is
        // checked against it.
        return upper_length(root, node, value, size, err, kV4, "ZEXconfig_check_routing_route_map_rule_match_address_le", __LINE__);
    });
}
int ZEXconfig_check_routing_route_map_rule_match_ipv6_address_le(void *root, void *node, const void *value, uint32_t size,
                                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return upper_length(root, node, value, size, err, kV6, "ZEXconfig_check_routing_route_map_rule_match_ipv6_address_le", __LINE__);
    });
}

int ZEXconfig_check_routing_route_map_rule_set_nexthop(void *root, void *node, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_route_map_rule_set_nexthop", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        // The first word of a next hop is its kind. Without a next hop there can be no conflict,
        // and the whole-rule check relies on this pass, as it calls the check for every rule.
        if (u32_of(value) == ZEXCONFIG_ROUTE_NEXTHOP_KIND_NONE) return 0;
        // A fixed next hop and one whose availability is verified exclude each other. The second
        // kind lives in the rule's policy-routing part, so it is read from the node and not from
        // the value.
        if (ZEXconfig_routing_pbr_has_verifiable_nexthop(&static_cast<const RULE *>(node)->pbr))
            return zex::err::write(err, "check 'set ip nexthop': can't set next-hop '%s' if installed next-hop verify-availability",
                                   nexthop_text(value).c_str()),
                   -1;
        return 0;
    });
}

int ZEXconfig_check_routing_route_map_rule_set_preference(void *root, void *node, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    const uint32_t v = u32_of(value);
    // Zero is refused as a value to set, although it is what an unset field holds; the whole-rule
    // check therefore skips a stored 0.
    if (v >= 1 && v <= 255) return 0;
    return zex::err::write(err, "check 'action set preference': 'preference' should be in the range of %d-%d", 1, 255), -1;
}

int ZEXconfig_check_routing_route_map_rule_set_preference_default(void *root, void *node, const void *value, uint32_t size,
                                                                 ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    // Zero passes here, unlike in the check of the plain preference. The value is unsigned, so one
    // comparison covers the whole range.
    if (u32_of(value) <= 255) return 0;
    ZEX_LOG_ERR("check 'action set default preference': 'preference' should be in the range of %d-%d\n", 0, 255);
    return -1;
}

int ZEXconfig_check_routing_route_map_rule_set_as_path_track(void *root, void *node, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    // Passes its own name on, so that the log tells the track checks apart.
    return track_check(root, node, value, size, err, __func__, __LINE__);
}
int ZEXconfig_check_routing_route_map_rule_set_bgp_metric_track(void *root, void *node, const void *value, uint32_t size,
                                                               ZEXobject_error_description *err) {
    return track_check(root, node, value, size, err, __func__, __LINE__);
}

// `kind` is one of the BgpMatch constants, which hold all that differs between these checks.
#define ZEX_BGP_MATCH_CHECK(name, kind)                                                                         \
    int ZEXconfig_check_routing_route_map_rule_##name(void *root, void *node, const void *value, uint32_t size,   \
                                                      ZEXobject_error_description *err) {                        \
        return bgp_match(root, node, value, size, err, kind, __func__, __LINE__);                                 \
    }
ZEX_BGP_MATCH_CHECK(match_as_path, kAsPathMatch)
ZEX_BGP_MATCH_CHECK(match_community, kCommunityMatch)
ZEX_BGP_MATCH_CHECK(match_extcommunity, kExtcommunityMatch)
ZEX_BGP_MATCH_CHECK(match_bgp_metric, kMetricMatch)
ZEX_BGP_MATCH_CHECK(match_bgp_weight, kWeightMatch)
ZEX_BGP_MATCH_CHECK(match_local_preference, kLocalPreferenceMatch)
#undef ZEX_BGP_MATCH_CHECK

// ---- Whole rules.

int ZEXconfig_check_routing_route_map_rule(ZEXconfigs *cfgs, const RULE *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {rule, "rule"}, {err, "err"}})) return -1;
    // Groups and tracks are looked up in the candidate configuration, the same one whose rules
    // ZEXconfig_check_route_map_rules walks.
    void *root = candidate_of(cfgs);
    // The checks take an untyped, non-const node; the ones here cast it back to a const rule and
    // do not write to it.
    void *r = const_cast<RULE *>(rule);
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // Any result but 0 counts as a failure, whatever its sign.
    auto run = [&](Check c, const void *field, uint32_t size) { return c(root, r, field, size, err) == 0; };
    // An empty name means that the match is not set. Without this test an unset match would be
    // looked up as a group with an empty name.
    auto text_run = [&](Check c, const char *field) { return !field[0] || run(c, field, 32); };
    // The first word is 0 for a match that is not set, and bgp_match would pass such a value on to
    // its validator.
    auto set_run = [&](Check c, const void *field, uint32_t size) { return match_type(field) == 0 || run(c, field, size); };
    // A prefix that is not valid means "none" here and is left out instead of being refused as no
    // subnet.
    auto prefix_run = [&](Check c, const network_ip_prefix_t *p) {
        return !network_ip_prefix_route_is_valid(p) || run(c, p, sizeof *p);
    };
    // The other actions' tracks have no command check of their own; a stored
    // one that names no track is refused as the metric's would be.
    auto other_tracks = [&] {
        const auto *bytes = reinterpret_cast<const uint8_t *>(rule);
        // Every track field of the rule but those of the BGP metric and the AS path, which are
        // tested by their own checks just before. A new track field has to be added here to be
        // checked.
        for (size_t off : {offsetof(RULE, set_bgp_weight_track), offsetof(RULE, set_local_preference_track),
                           offsetof(RULE, set_community_track), offsetof(RULE, add_community_track),
                           offsetof(RULE, remove_community_track), offsetof(RULE, set_extcommunity_track),
                           offsetof(RULE, add_extcommunity_track), offsetof(RULE, remove_extcommunity_track),
                           offsetof(RULE, set_origin_track), offsetof(RULE, set_preference_track)}) {
            const uint32_t id = u32_of(bytes + off);
            // The unset mark is skipped first, as it would otherwise be looked up as a track
            // number. The first track that does not exist ends the loop with its message in place.
            if (id != ZEXCONFIG_ROUTE_MAP_TRACK_NONE && track_check(root, r, bytes + off, 4, err, __func__, __LINE__) != 0)
                return false;
        }
        return true;
    };
    // The && chain fixes the order of the checks and so which message is seen when several would
    // fail: tracks, IPv4 matches, IPv6 matches, next hop, preference, policy routing, BGP matches.
    // The upper lengths and the next hop run without a filter, since their checks pass an unset
    // value themselves.
    const bool ok =
        (rule->set_bgp_metric_track == ZEXCONFIG_ROUTE_MAP_TRACK_NONE ||
         run(ZEXconfig_check_routing_route_map_rule_set_bgp_metric_track, &rule->set_bgp_metric_track, 4)) &&
        (rule->set_as_path_track == ZEXCONFIG_ROUTE_MAP_TRACK_NONE ||
         run(ZEXconfig_check_routing_route_map_rule_set_as_path_track, &rule->set_as_path_track, 4)) &&
        other_tracks() &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_address, rule->match_address) &&
        prefix_run(ZEXconfig_check_routing_route_map_rule_match_prefix, &rule->match_prefix) &&
        run(ZEXconfig_check_routing_route_map_rule_match_address_le, &rule->match_address_le, 4) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_nexthop, rule->match_nexthop) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_bgp_nexthop, rule->match_bgp_nexthop) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_route_source, rule->match_route_source) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_ipv6_address, rule->match_ipv6_address) &&
        prefix_run(ZEXconfig_check_routing_route_map_rule_match_ipv6_prefix, &rule->match_ipv6_prefix) &&
        run(ZEXconfig_check_routing_route_map_rule_match_ipv6_address_le, &rule->match_ipv6_address_le, 4) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_ipv6_nexthop, rule->match_ipv6_nexthop) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_ipv6_bgp_nexthop, rule->match_ipv6_bgp_nexthop) &&
        text_run(ZEXconfig_check_routing_route_map_rule_match_ipv6_route_source, rule->match_ipv6_route_source) &&
        run(ZEXconfig_check_routing_route_map_rule_set_nexthop, &rule->set_nexthop, sizeof rule->set_nexthop) &&
        (rule->set_preference == 0 || run(ZEXconfig_check_routing_route_map_rule_set_preference, &rule->set_preference, 4)) &&
        ZEXconfig_check_routing_pbr(cfgs, const_cast<ZEXconfig_routing_pbr_t *>(&rule->pbr), err) == 0 &&
        // Loading runs no attribute check, so the stored BGP matches are
        // tested here, after the rest of the rule; an unset match passes.
        set_run(ZEXconfig_check_routing_route_map_rule_match_as_path, &rule->match_as_path, sizeof rule->match_as_path) &&
        set_run(ZEXconfig_check_routing_route_map_rule_match_community, &rule->match_community, sizeof rule->match_community) &&
        set_run(ZEXconfig_check_routing_route_map_rule_match_extcommunity, &rule->match_extcommunity,
                sizeof rule->match_extcommunity) &&
        set_run(ZEXconfig_check_routing_route_map_rule_match_bgp_metric, &rule->match_bgp_metric, sizeof rule->match_bgp_metric) &&
        set_run(ZEXconfig_check_routing_route_map_rule_match_bgp_weight, &rule->match_bgp_weight, sizeof rule->match_bgp_weight) &&
        set_run(ZEXconfig_check_routing_route_map_rule_match_local_preference, &rule->match_local_preference,
                sizeof rule->match_local_preference);
    return ok ? 0 : -1;
}

// Checks the rules of one map and stops at the first that fails. A map without rules passes.
int ZEXconfig_check_route_map_rules(ZEXconfigs *cfgs, const char *map, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {map, "route_map_name"}, {err, "err"}})) return -1;
    // The rules of all maps lie in one table, so each rule in use is asked whether the first word
    // of its name is this map. They are checked in slot order, so the first message need not
    // belong to the lowest rule number.
    for (const RULE &r : candidate_of(cfgs)->routing.route_map_rules.element)
        if (ZEXobject_in_use(&r) && rule_of_map(r.name, map) && ZEXconfig_check_routing_route_map_rule(cfgs, &r, err) != 0) return -1;
    return 0;
}

}  // extern "C"
