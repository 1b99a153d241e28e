// The NAT node and its two directions: descriptors, inits, the lists of
// pools, rulesets and rules with their element functions, and the resets.
#include <cstdio>
#include <cstdlib>

#include "text_out.hpp"
#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "lists.hpp"
#include "core/name_search.hpp"

using namespace zex::nat;

namespace {

// These strings are not code. They name the slot in messages: rule_create hands kRulesSlot to
// given() as the label of the pointer it tests, and the create and clear functions pass them on in
// the same way.
constexpr const char *kPoolsSlot = "pools->element[idx]";
constexpr const char *kRulesetsSlot = "rulesets->element[idx]";
constexpr const char *kRulesSlot = "rules->element[idx]";

// ---- enumerations -----------------------------------------------------------
constexpr zex::enums::Entry kRulesetTypes[] = {
    {0, "none"}, {1, "interface"}, {3, "zone"}, {4, "default"}, {2, "tunnel"}};
// One table serves both directions. Each entry pairs its own number with a text, so the position
// in the array means nothing: "tunnel" stands last but is 2, while "default" stands before it and
// is 4.
constexpr ZEXconfig_enum_table_t kRulesetTypesT = zex::enums::table(kRulesetTypes);
// The two ruleset enums differ only in the function name they carry. The parse wrappers below pass
// no name of their own, so it has to come from here, whereas the stringize wrappers pass __func__.
// Renaming a parse function therefore means changing this string too.
constexpr zex::enums::Enum kDstRulesetType{&kRulesetTypesT, "ZEXconfig_nat_destination_from_ruleset_type_parse",
                                           "%%%s-%s-%s: <%s> unknown: '%s'", "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0,
                                           zex::enums::Unknown::keep_and_fail};
constexpr zex::enums::Enum kSrcRulesetType{&kRulesetTypesT, "ZEXconfig_nat_source_to_ruleset_type_parse",
                                           "%%%s-%s-%s: <%s> unknown: '%s'", "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0,
                                           zex::enums::Unknown::keep_and_fail};
// Destination has no "interface" action, so "default" is 3 here but 4 in the source table, where 3
// is "interface". A nat_type number must be read with the table of its own direction.
constexpr zex::enums::Entry kDstTypes[] = {{0, "off"}, {1, "pool"}, {2, "netmap"}, {3, "default"}};
constexpr ZEXconfig_enum_table_t kDstTypesT = zex::enums::table(kDstTypes);
constexpr zex::enums::Enum kDstType{&kDstTypesT, "ZEXconfig_nat_destination_then_nat_type_parse",
                                    "%%%s-%s-%s: <%s> unknown: '%s'", "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0,
                                    zex::enums::Unknown::keep_and_fail};
// The fifth entry is why source needs its own table and its own default constant: the number 3
// means "interface" here and "default" for destination.
constexpr zex::enums::Entry kSrcTypes[] = {{0, "off"}, {1, "pool"}, {2, "netmap"}, {3, "interface"}, {4, "default"}};
constexpr ZEXconfig_enum_table_t kSrcTypesT = zex::enums::table(kSrcTypes);
constexpr zex::enums::Enum kSrcType{&kSrcTypesT, "ZEXconfig_nat_source_then_nat_type_parse",
                                    "%%%s-%s-%s: <%s> unknown: '%s'", "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0,
                                    zex::enums::Unknown::keep_and_fail};

// ---- descriptors --------------------------------------------------------------
using DPool = ZEXconfig_nat_destination_pool_t;
using SPool = ZEXconfig_nat_source_pool_t;
using DSet = ZEXconfig_nat_destination_ruleset_t;
using SSet = ZEXconfig_nat_source_ruleset_t;
using DRule = ZEXconfig_nat_destination_rule_t;
using SRule = ZEXconfig_nat_source_rule_t;
using Bind = ZEXconfig_nat_binding_t;
using DThen = ZEXconfig_nat_destination_then_t;
using SThen = ZEXconfig_nat_source_then_t;
using Match = ZEXconfig_match_nat_t;

constexpr zex::ChildDecl kNatChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_nat_t, destination), "destination", ZEXconfig_nat_destination_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_nat_t, source), "source", ZEXconfig_nat_source_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_nat_t, alg), "alg", ZEXconfig_nat_alg_reflection_init)};
// The empty attribute list says that this node has no values of its own, only the three child
// nodes. The same holds for the two direction nodes below.
constexpr zex::NodeDecl kNatDecl = zex::map("ref_init", {}, kNatChildren);
constexpr zex::ChildDecl kDstChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_nat_destination_t, pools), "pools", ZEXconfig_nat_destination_pools_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_nat_destination_t, rulesets), "rulesets", ZEXconfig_nat_destination_rulesets_reflection_init)};
constexpr zex::NodeDecl kDstDecl = zex::map("dnat_ref_init", {}, kDstChildren);
constexpr zex::ChildDecl kSrcChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_nat_source_t, pools), "pools", ZEXconfig_nat_source_pools_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_nat_source_t, rulesets), "rulesets", ZEXconfig_nat_source_rulesets_reflection_init)};
constexpr zex::NodeDecl kSrcDecl = zex::map("snat_ref_init", {}, kSrcChildren);

// The pool lists set neither a search nor a compare callback, unlike the rulesets, which set a
// search, and the rules, which set a compare. The element entry supplies the name functions and
// the default record; the callbacks create, place and clear slots.
constexpr zex::NodeDecl kDPoolsDecl = zex::list(
    "nat_destination_pools_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(DPool), ZEXconfig_nat_destination_pool_reflection_init, ZEXconfig_nat_destination_pool_name_get,
                     ZEXconfig_nat_destination_pool_name_set, ZEXconfig_nat_destination_pool_default_get},
    zex::Callbacks{.create = ZEXconfig_nat_destination_pools_create, .alloc = ZEXconfig_nat_destination_pools_alloc,
                   .clear = ZEXconfig_nat_destination_pools_clear});
constexpr zex::NodeDecl kSPoolsDecl = zex::list(
    "nat_source_pools_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(SPool), ZEXconfig_nat_source_pool_reflection_init, ZEXconfig_nat_source_pool_name_get,
                     ZEXconfig_nat_source_pool_name_set, ZEXconfig_nat_source_pool_default_get},
    zex::Callbacks{.create = ZEXconfig_nat_source_pools_create, .alloc = ZEXconfig_nat_source_pools_alloc,
                   .clear = ZEXconfig_nat_source_pools_clear});
// Description carries no check, while address and port each name one. The port is described as a
// U32 here, although the pool's init fills it from a network_ip_port_t, so the two views of the
// field have to stay in step.
constexpr zex::AttrDecl kDPoolAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(DPool, description), "description"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(DPool, address), "address").with_check(ZEXconfig_check_nat_destination_pool_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(DPool, port), "port").with_check(ZEXconfig_check_nat_destination_pool_port)};
constexpr zex::NodeDecl kDPoolDecl = zex::leaf("nat_destination_pool_ref_init", kDPoolAttrs);
// The port range and the switch use_port_range are separate attributes. Only the range names a
// check; the switch and persistent are plain booleans that start at 0 in the pool's init.
constexpr zex::AttrDecl kSPoolAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SPool, description), "description"),
    zex::attr(ZEXOBJ_T_IP_RANGE, ZEX_FIELD(SPool, address_range), "address_range")
        .with_check(ZEXconfig_check_nat_source_pool_address_range),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SPool, use_port_range), "use_port_range"),
    zex::attr(ZEXOBJ_T_PORT_RANGE, ZEX_FIELD(SPool, port_range), "port_range").with_check(ZEXconfig_check_nat_source_pool_port_range),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SPool, persistent), "persistent")};
constexpr zex::NodeDecl kSPoolDecl = zex::leaf("nat_source_pool_ref_init", kSPoolAttrs);

// Rulesets are found through search_slots_by_name, which the pool and rule lists do not set. There
// is no compare callback here, so this declaration gives no order of its own.
constexpr zex::NodeDecl kDSetsDecl = zex::list(
    "nat_destination_rulesets_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(DSet), ZEXconfig_nat_destination_ruleset_reflection_init, ZEXconfig_nat_destination_ruleset_name_get,
                     ZEXconfig_nat_destination_ruleset_name_set, ZEXconfig_nat_destination_ruleset_default_get},
    zex::Callbacks{.search = zex::core::search_slots_by_name, .create = ZEXconfig_nat_destination_rulesets_create, .alloc = ZEXconfig_nat_destination_rulesets_alloc,
                   .clear = ZEXconfig_nat_destination_rulesets_clear});
constexpr zex::NodeDecl kSSetsDecl = zex::list(
    "nat_source_rulesets_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(SSet), ZEXconfig_nat_source_ruleset_reflection_init, ZEXconfig_nat_source_ruleset_name_get,
                     ZEXconfig_nat_source_ruleset_name_set, ZEXconfig_nat_source_ruleset_default_get},
    zex::Callbacks{.search = zex::core::search_slots_by_name, .create = ZEXconfig_nat_source_rulesets_create, .alloc = ZEXconfig_nat_source_rulesets_alloc,
                   .clear = ZEXconfig_nat_source_rulesets_clear});
// The key is spelled "vrf-instance" with a hyphen although the field is vrf_instance. Most keys in
// these tables follow the field name, so take care not to "align" this one: the text is the key
// itself.
constexpr zex::AttrDecl kDSetAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(DSet, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(DSet, vrf_instance), "vrf-instance")
        .with_check2(ZEXconfig_check_ng_nat_destination_ruleset_vrf_instance).reference()};
// Both children are embedded in the ruleset by value, the binding that says where the ruleset
// applies and the list of its rules. They are initialised together with the ruleset and have no
// separate allocation.
constexpr zex::ChildDecl kDSetChildren[] = {
    zex::child(ZEX_FIELD(DSet, from), "from", ZEXconfig_nat_destination_from_reflection_init),
    zex::child(ZEX_FIELD(DSet, rules), "rules", ZEXconfig_nat_destination_rules_reflection_init)};
constexpr zex::NodeDecl kDSetDecl = zex::map("nat_destination_ruleset_ref_init", kDSetAttrs, kDSetChildren);
constexpr zex::AttrDecl kSSetAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SSet, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SSet, vrf_instance), "vrf-instance")
        .with_check2(ZEXconfig_check_ng_nat_source_ruleset_vrf_instance).reference()};
constexpr zex::ChildDecl kSSetChildren[] = {
    zex::child(ZEX_FIELD(SSet, to), "to", ZEXconfig_nat_source_to_reflection_init),
    zex::child(ZEX_FIELD(SSet, rules), "rules", ZEXconfig_nat_source_rules_reflection_init)};
constexpr zex::NodeDecl kSSetDecl = zex::map("nat_source_ruleset_ref_init", kSSetAttrs, kSSetChildren);

// Both directions store their binding in the same Bind record, but each has its own table because
// the checks and the enum functions differ by direction. Interface and zone are marked as
// references in both tables; tunnel is not.
constexpr zex::AttrDecl kFromAttrs[] = {
    zex::enumeration(ZEX_FIELD(Bind, ruleset_type), "ruleset_type", ZEXconfig_nat_destination_from_ruleset_type_stringize,
                     ZEXconfig_nat_destination_from_ruleset_type_parse)
        .with_check2(ZEXconfig_check_ng_nat_destination_from_ruleset_type),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bind, interface), "interface").with_check2(ZEXconfig_check_ng_nat_destination_from_interface).reference(),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bind, tunnel), "tunnel").with_check2(ZEXconfig_check_ng_nat_destination_from_tunnel),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bind, zone), "zone").with_check2(ZEXconfig_check_ng_nat_destination_from_zone).reference()};
constexpr zex::NodeDecl kFromDecl = zex::leaf("nat_destination_from_ref_init", kFromAttrs);
constexpr zex::AttrDecl kToAttrs[] = {
    zex::enumeration(ZEX_FIELD(Bind, ruleset_type), "ruleset_type", ZEXconfig_nat_source_to_ruleset_type_stringize,
                     ZEXconfig_nat_source_to_ruleset_type_parse)
        .with_check2(ZEXconfig_check_ng_nat_source_to_ruleset_type),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bind, interface), "interface").with_check2(ZEXconfig_check_ng_nat_source_to_interface).reference(),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bind, tunnel), "tunnel").with_check2(ZEXconfig_check_ng_nat_source_to_tunnel),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bind, zone), "zone").with_check2(ZEXconfig_check_ng_nat_source_to_zone).reference()};
constexpr zex::NodeDecl kToDecl = zex::leaf("nat_source_to_ref_init", kToAttrs);

// rule_compare needs a non-null ref and treats a null one as "equal", which would leave the rules
// unordered. The address of a descriptor is passed only to satisfy that test; its contents are not
// read by the comparison.
int dst_compare(const void *a, const void *b) { return ZEXconfig_nat_destination_rules_compare(a, b, &kDstDecl); }
int src_compare(const void *a, const void *b) { return ZEXconfig_nat_source_rules_compare(a, b, &kSrcDecl); }
template <typename R>
int rule_order(void *element, int order) {
    // The rule number is in neither rule attribute table, so it gets its own byte order step here.
    // Big order leaves the number as it is and any other value swaps it: 10, which is 0x0000000A,
    // becomes 0x0A000000. Running the swap a second time restores the number.
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *r = static_cast<R *>(element);
    int32_t n;
    // The number goes through a local by memcpy because the rule records are not laid out on
    // 4-byte boundaries (the size asserts at the end show 926 bytes), so the field may be
    // unaligned.
    memcpy(&n, &r->number, sizeof n);
    n = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(n)));
    memcpy(&r->number, &n, sizeof n);
    return 0;
}
// A rule has no stored name, only a number, so this list brings its own names_get and compare. The
// compare is what puts the rules in ascending order of number. It must agree with the number that
// rule_name_set stores.
constexpr zex::NodeDecl kDRulesDecl = zex::list(
    "nat_destination_rules_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(DRule), ZEXconfig_nat_destination_rule_reflection_init, ZEXconfig_nat_destination_rule_name_get,
                     ZEXconfig_nat_destination_rule_name_set, ZEXconfig_nat_destination_rule_default_get},
    zex::Callbacks{.names_get = ZEXconfig_nat_destination_rules_names_get, .compare = dst_compare,
                   .create = ZEXconfig_nat_destination_rules_create, .alloc = ZEXconfig_nat_destination_rules_alloc,
                   .clear = ZEXconfig_nat_destination_rules_clear});
constexpr zex::NodeDecl kSRulesDecl = zex::list(
    "nat_source_rules_ref_init", ZEXobject_kind_plist, ZEXCONFIG_NAT_LIST_CNT,
    zex::ElementDecl{sizeof(SRule), ZEXconfig_nat_source_rule_reflection_init, ZEXconfig_nat_source_rule_name_get,
                     ZEXconfig_nat_source_rule_name_set, ZEXconfig_nat_source_rule_default_get},
    zex::Callbacks{.names_get = ZEXconfig_nat_source_rules_names_get, .compare = src_compare,
                   .create = ZEXconfig_nat_source_rules_create, .alloc = ZEXconfig_nat_source_rules_alloc,
                   .clear = ZEXconfig_nat_source_rules_clear});
// Here enable is also marked as the element switch; the source rule's enable is not. The source
// table has chkoif in addition, which has no counterpart in a destination rule.
constexpr zex::AttrDecl kDRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(DRule, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DRule, enable), "enable").with_check2(ZEXconfig_check_ng_nat_destination_rule_enable).element_switch()};
constexpr zex::ChildDecl kDRuleChildren[] = {
    zex::child(ZEX_FIELD(DRule, then), "then", ZEXconfig_nat_destination_then_reflection_init),
    zex::child(ZEX_FIELD(DRule, match), "match", ZEXconfig_match_nat_reflection_init)};
constexpr zex::AttrDecl kSRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(SRule, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SRule, enable), "enable").with_check2(ZEXconfig_check_ng_nat_source_rule_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SRule, chkoif), "chkoif")};
constexpr zex::ChildDecl kSRuleChildren[] = {
    zex::child(ZEX_FIELD(SRule, then), "then", ZEXconfig_nat_source_then_reflection_init),
    zex::child(ZEX_FIELD(SRule, match), "match", ZEXconfig_match_nat_reflection_init)};
// The descriptor arrives by value, so the copy is changed and returned and the argument stays as
// it was. Being constexpr, it lets the rule descriptors remain compile-time constants although the
// map calls below take no callbacks.
constexpr zex::NodeDecl with_order(zex::NodeDecl d, ZEXobject_byte_order_fn f) {
    d.cb.byte_order = f;
    return d;
}
// rule_order is instantiated once per rule type, since it reaches the number through the type's
// own layout. Attaching the wrong instance would be accepted by the compiler, because the callback
// takes a void pointer.
constexpr zex::NodeDecl kDRuleDecl =
    with_order(zex::map("nat_destination_rule_ref_init", kDRuleAttrs, kDRuleChildren), rule_order<DRule>);
constexpr zex::NodeDecl kSRuleDecl = with_order(zex::map("nat_source_rule_ref_init", kSRuleAttrs, kSRuleChildren), rule_order<SRule>);

// The default of nat_type is stated twice, here and in ZEXconfig_init_nat_destination_then. Both
// use the same constant and have to change together, or a fresh record would no longer hold the
// value that is described as its default.
constexpr zex::AttrDecl kDThenAttrs[] = {
    zex::enumeration(ZEX_FIELD(DThen, nat_type), "nat_type", ZEXconfig_nat_destination_then_nat_type_stringize,
                     ZEXconfig_nat_destination_then_nat_type_parse)
        .dflt(ZEXCONFIG_NAT_DNAT_DEFAULT),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(DThen, pool), "pool").with_check(ZEXconfig_check_nat_destination_then_pool),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(DThen, netmap), "netmap").with_check(ZEXconfig_check_nat_destination_then_netmap)};
constexpr zex::NodeDecl kDThenDecl = zex::leaf("nat_destination_then_ref_init", kDThenAttrs);
// As for destination, the nat_type default must match the one written by
// ZEXconfig_init_nat_source_then. static_nat and interface exist only in this direction.
constexpr zex::AttrDecl kSThenAttrs[] = {
    zex::enumeration(ZEX_FIELD(SThen, nat_type), "nat_type", ZEXconfig_nat_source_then_nat_type_stringize,
                     ZEXconfig_nat_source_then_nat_type_parse)
        .dflt(ZEXCONFIG_NAT_SNAT_DEFAULT),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SThen, pool), "pool").with_check(ZEXconfig_check_nat_source_then_pool),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(SThen, netmap), "netmap").with_check(ZEXconfig_check_nat_source_then_netmap),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SThen, static_nat), "static_nat"),
    zex::attr(ZEXOBJ_T_IFACE_REF, ZEX_FIELD(SThen, interface), "interface")};
constexpr zex::NodeDecl kSThenDecl = zex::leaf("nat_source_then_ref_init", kSThenAttrs);

// Validation asks of the group criteria it looks up only whether the group
// exists (and, for a port group, that the rule is TCP or UDP): the criteria's
// own checks also compare the IP versions of both sides, a rule of the whole
// match rather than of the name.
constexpr zex::AttrDecl kMatchAttrs[] = {
    zex::attr(ZEXOBJ_T_MATCH_PROTOCOL, ZEX_FIELD(Match, protocol), "protocol").with_check(ZEXconfig_check_match_nat_protocol),
    zex::attr(ZEXOBJ_T_MATCH_ADDRESS, ZEX_FIELD(Match, source_address), "source_address")
        .with_check(ZEXconfig_check_match_nat_source_address)
        .reference(ZEXconfig_check_match_nat_address),
    zex::attr(ZEXOBJ_T_MATCH_ADDRESS, ZEX_FIELD(Match, destination_address), "destination_address")
        .with_check(ZEXconfig_check_match_nat_destination_address),
    zex::attr(ZEXOBJ_T_MATCH_PORT, ZEX_FIELD(Match, source_port), "source_port").with_check(ZEXconfig_check_match_nat_source_port),
    zex::attr(ZEXOBJ_T_MATCH_PORT, ZEX_FIELD(Match, destination_port), "destination_port")
        .with_check(ZEXconfig_check_match_nat_destination_port)
        .reference(ZEXconfig_check_match_nat_port),
    zex::attr(ZEXOBJ_T_MATCH_ADDRESS_PORT, ZEX_FIELD(Match, source_address_port), "source_address_port")
        .with_check(ZEXconfig_check_match_nat_source_address_port),
    zex::attr(ZEXOBJ_T_MATCH_ADDRESS_PORT, ZEX_FIELD(Match, destination_address_port), "destination_address_port")
        .with_check(ZEXconfig_check_match_nat_destination_address_port),
    zex::attr(ZEXOBJ_T_MATCH_ICMP, ZEX_FIELD(Match, icmp), "icmp").with_check(ZEXconfig_check_match_nat_icmp)};
constexpr zex::NodeDecl kMatchDecl = zex::leaf("match_nat_ref_init", kMatchAttrs);

// Header, flags and the in-use bit as every init writes them.
template <typename T>
T *head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    // A null result means that the header could not be set up. Each init tests for it before
    // touching a field, so a refused record is left without further writes.
    return zex::init_header(o, parent, type, ref, fn, line) ? static_cast<T *>(o) : nullptr;
}
template <typename L>
void null_slots(L &l) {
    // Zeroes the whole list after its header, so every slot becomes a null pointer and the header
    // just written by head() survives. Nothing is freed here: records still held by the slots
    // would be lost, which is why list_default calls ZEXobject_clear before it runs an init again.
    memset(reinterpret_cast<uint8_t *>(&l) + sizeof l.hdr, 0, sizeof l - sizeof l.hdr);
}
void init_binding(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // The caller passes its own name as fn, so a message tells "from" and "to" apart, while the
    // line number is the one of this shared helper.
    Bind *b = head<Bind>(o, parent, type, ref, fn, __LINE__);
    if (!b) return;
    // A fresh binding is tied to nothing: the type is NONE, both interface descriptors are in
    // their initial state and the zone is an empty string.
    b->ruleset_type = ZEXCONFIG_NAT_RULESET_NONE;
    ZEXconfig_iface_desc_init(&b->interface);
    ZEXconfig_iface_desc_init(&b->tunnel);
    memset(b->zone, 0, sizeof b->zone);
}
template <typename E>
E *ruleset_head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // init_named sets up the header and the name; only the vrf_instance field is added here. The
    // result is null on failure, so it is tested before the memset and passed on for the caller to
    // test again.
    E *s = zex::og::init_named<E>(o, parent, type, ref, fn, __LINE__);
    if (s) memset(s->vrf_instance, 0, sizeof s->vrf_instance);
    return s;
}
template <typename R>
R *rule_head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // Rules go through head() rather than init_named because they have no name field. Their key is
    // the number, from which rule_name builds a text on demand.
    R *r = head<R>(o, parent, type, ref, fn, __LINE__);
    if (!r) return nullptr;
    // A freshly initialised rule does not count as in use. rule_create sets the bit after the
    // init, and a reset, which runs the init again, thereby leaves the rule out of use.
    ZEXobject_set_in_use(&r->hdr, 0);
    // -1 lies outside the accepted 1-10000, so it cannot be mistaken for a real rule. rule_name
    // would print it as "rule -1", a key that rule_number refuses.
    r->number = -1;
    memset(r->description, 0, sizeof r->description);
    // A new rule starts switched off and has to be enabled explicitly.
    r->enable = 0;
    return r;
}
template <typename P>
P *pool_head(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // Pools and rulesets share the same named-element init. The fields that differ between the two
    // pool types are left to the callers.
    return zex::og::init_named<P>(o, parent, type, ref, fn, __LINE__);
}

// Rule keys are "rule <n>" with n in 1-10000. The create and the name set
// both read a key by this one reading, so that a key whose name a rule takes
// is one the create makes: a number out of that range is refused by both,
// without a line.
bool rule_number(const char *name, int32_t &n, const char *fn) {
    // Starting at 0, which is out of range, means that a key from which no number was read cannot
    // pass the range test below.
    int v = 0;
    zex::core::KeyScan s(name);
    const int rc = s.lit("rule ").num(v).result();
    // Text that the scan did not consume, as in "rule 10x", is reported with the scan's result and
    // refused. The comma expression logs first and then yields false.
    if (!s.at_end()) return ZEXlog_is_ne(fn, __LINE__, "rc", rc, 1), false;
    // Both ends are included: "rule 1" and "rule 10000" pass, "rule 0" and "rule 10001" do not.
    // The caller's n is written only after this test, so it stays untouched, and possibly
    // uninitialised, on refusal.
    if (v < 1 || v > 10000) return false;
    n = v;
    return true;
}
// Create a rule: the key gives the number; the rule takes its place in the
// order of the numbers, as the framework's sorted insertion opens it.
template <typename L>
int rule_create(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
                const char *full_fmt, const char *fn) {
    // All four pointers are needed from here on, so a null one ends the call with -1 before
    // anything is changed.
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int32_t n;
    // The number is read only to refuse a bad key before the list is touched. This function does
    // not store it in the rule; rule_name_set is the function that writes the field.
    if (!rule_number(name, n, fn)) return -1;
    auto *l = static_cast<L *>(list);
    // Fullness is tested before the insertion, so a full list is refused without being rearranged.
    // The error text takes the capacity as its one number.
    if (zex::og::first_free(l) < 0) return zex::err::write(err, full_fmt, ZEXCONFIG_NAT_LIST_CNT), -1;
    // The insertion gets the key itself and returns the slot that it opened in sorted order. For
    // example, with rules 10 and 30 present, "rule 20" belongs between them. A negative result is
    // reported in the same words as a full list.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0) return zex::err::write(err, full_fmt, ZEXCONFIG_NAT_LIST_CNT), -1;
    using E = std::remove_pointer_t<std::remove_reference_t<decltype(l->element[0])>>;
    // The slot may already hold a record, since a reset rule stays allocated and is initialised in
    // place by element_default. Such a record is reused without another init; only an empty slot
    // needs memory.
    E *e = l->element[idx];
    if (!e) {
        e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        // given() reports the null pointer under the slot's label, then a second message states
        // the cause. No error description is filled on this path, so the caller sees only -1 and
        // the log.
        if (!zex::given(fn, __LINE__, {{e, kRulesSlot}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        // From this point the list holds the record. The init gets the list as parent, which is
        // how the rule later finds its way back to it, for instance when the parent is sorted.
        l->element[idx] = e;
        init(e, l);
    }
    // This has to follow the init, which clears the bit. It also covers a reused record, which was
    // left out of use by its reset.
    ZEXobject_set_in_use(&e->hdr, 1);
    // The result is the slot index, not the rule number: "rule 500" created in an empty list can
    // come back as a small index.
    return idx;
}
template <typename R>
const char *rule_name(const void *o, const char *fn) {
    // Two buffers are used in turn, so two names can be used together, say in one message. The
    // next call but one overwrites the first, so a name to be kept must be copied. Each rule type
    // has its own pair, as the function is a template.
    static char buf[2][32];
    static int turn = 0;
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    // turn starts at 0 and is flipped before use, so the calls take buf[1], buf[0], buf[1] and so
    // on.
    char *b = buf[turn ^= 1];
    int32_t n;
    memcpy(&n, &static_cast<const R *>(o)->number, sizeof n);
    // The size is taken from buf[0] because b is a pointer and sizeof b would give the pointer's
    // size. The longest text, "rule -2147483648", needs 17 bytes with its terminator, so 32 is
    // enough.
    zex::TextOut out(b, sizeof buf[0]);
    out.text("rule ").signed_num(n);
    out.done();
    return b;
}
template <typename R>
int rule_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int32_t n;
    // Same reading as in rule_create, so both accept exactly the same keys. On refusal the old
    // number stays in place.
    if (!rule_number(name, n, fn)) return -1;
    // Only the number changes. The rule keeps its slot, so giving a different number to a rule
    // already in the list does not move it to its new place in the order.
    memcpy(&static_cast<R *>(o)->number, &n, sizeof n);
    return 0;
}
template <typename L>
int rule_names(void *list, char **buffer, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}})) return -1;
    int rc = 0;
    // The walk goes on while the callback returns true. A failure is carried out through rc,
    // captured by reference, because the callback's own result only stops the walk. Names added
    // before the failure remain in the buffer.
    walk(*static_cast<const L *>(list), [&](const auto &r, int) {
        char num[16];
        int32_t n;
        memcpy(&n, &r.number, sizeof n);
        // The list of names holds bare numbers, such as "10", while rule_name gives the full key
        // "rule 10". The buffer of 16 covers the longest int32_t text, 11 characters and the
        // terminator.
        if (snprintf(num, sizeof num, "%d", static_cast<int>(n)) <= 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", fn);
            rc = -1;
            return false;
        }
        ZEXconfig_buffer_add(buffer, size, used, num);
        return true;
    });
    return rc;
}
template <typename R>
int rule_compare(const void *a, const void *b, const void *ref, const char *fn) {
    // Without a ref any two rules count as equal. The rules a and b themselves are not tested, so
    // the caller must pass valid ones.
    if (!given(fn, __LINE__, {{ref, "ref"}})) return 0;
    int32_t x, y;
    memcpy(&x, &static_cast<const R *>(a)->number, sizeof x);
    memcpy(&y, &static_cast<const R *>(b)->number, sizeof y);
    // Negative when a comes first: 10 against 30 gives -20. The plain subtraction cannot overflow
    // for the values that the init and the name set store, -1 and 1-10000.
    return x - y;
}

// The pool guard: no rule of the same direction names the pool.
template <typename D>
int pool_guard(void *root, const void *o, ZEXobject_error_description *err, const char *fmt) {
    // D selects the direction and with it the pool, ruleset and rule types, so a source pool is
    // looked for only in source rules. A source and a destination pool with the same name do not
    // block each other.
    const auto &p = *static_cast<const typename D::Pool *>(o);
    bool used = false;
    // Two nested walks, rulesets outside and their rules inside. Both callbacks return !used, so a
    // hit in the inner walk ends the outer one as well.
    walk(D::of(as_root(root)).rulesets, [&](const typename D::Ruleset &s, int) {
        walk(s.rules, [&](const typename D::Rule &r, int) {
            // The result is assigned, not accumulated, so the walk must stop at the first match;
            // otherwise the next rule would overwrite it. The comparison covers the name and pool
            // fields only: a rule that is disabled, or whose nat_type is not "pool", still keeps
            // the pool in use.
            used = !strncmp(r.then.pool, p.name, sizeof p.name);
            return !used;
        });
        return !used;
    });
    if (!used) return 0;
    // The refusal is written for the user with the pool's name, then -1 makes the removal fail
    // before the pool is cleared.
    zex::err::write(err, fmt, p.name);
    return -1;
}
int dst_pool_guard(void *root, const void *o, ZEXobject_error_description *err) {
    // The format must keep its single %s, which pool_guard fills with the pool's name.
    return pool_guard<Dst>(root, o, err, "check NAT destination pool '%s': this pool is used in rule(s)");
}
int src_pool_guard(void *root, const void *o, ZEXobject_error_description *err) {
    return pool_guard<Src>(root, o, err, "check NAT source pool '%s': this pool is used in rule(s)");
}

// Reset of a direction: the rulesets first, then the pools.
template <typename D>
int direction_default(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
                      int (*sets)(void *, void *, ZEXobject_error_description *, uint32_t),
                      int (*pools)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
                      const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *d = static_cast<typename D::Direction *>(o);
    // A record of another type is refused without a message, so a caller that mixes up the
    // directions sees only -1.
    if (d->hdr.type != type) return -1;
    // The order matters: the pool reset runs the pool guard on each pool, and that refuses while a
    // rule names the pool. Removing the rulesets takes their rules away first. The reverse order
    // would fail as soon as one pool is used.
    if (sets(&d->rulesets, root, err, 2) != 0) return -1;
    // There is no way back from here: if a pool refuses, the call returns -1 with the rulesets
    // already reset. The flag 2 given to both list functions has no effect, as they ignore that
    // parameter.
    if (pools(&d->pools, root, err, 2) != 0) return -1;
    // The parent is saved before the clear and handed back to the init, which writes the header
    // anew. Without it the direction would lose its link to the nat node.
    void *parent = d->hdr.parent;
    ZEXobject_clear(d, root, err, 0);
    init(d, parent);
    return 0;
}

}  // namespace

extern "C" {

// Each line ties a node name to its descriptor. The child tables above and the inits below use the
// ZEXconfig_..._reflection_init functions by name, so a new node type needs its descriptor, its
// line here and its init.
ZEX_REFLECTION_INIT(nat, kNatDecl)
ZEX_REFLECTION_INIT(nat_destination, kDstDecl)
ZEX_REFLECTION_INIT(nat_source, kSrcDecl)
ZEX_REFLECTION_INIT(nat_destination_pools, kDPoolsDecl)
ZEX_REFLECTION_INIT(nat_source_pools, kSPoolsDecl)
ZEX_REFLECTION_INIT(nat_destination_pool, kDPoolDecl)
ZEX_REFLECTION_INIT(nat_source_pool, kSPoolDecl)
ZEX_REFLECTION_INIT(nat_destination_rulesets, kDSetsDecl)
ZEX_REFLECTION_INIT(nat_source_rulesets, kSSetsDecl)
ZEX_REFLECTION_INIT(nat_destination_ruleset, kDSetDecl)
ZEX_REFLECTION_INIT(nat_source_ruleset, kSSetDecl)
ZEX_REFLECTION_INIT(nat_destination_from, kFromDecl)
ZEX_REFLECTION_INIT(nat_source_to, kToDecl)
ZEX_REFLECTION_INIT(nat_destination_rules, kDRulesDecl)
ZEX_REFLECTION_INIT(nat_source_rules, kSRulesDecl)
ZEX_REFLECTION_INIT(nat_destination_rule, kDRuleDecl)
ZEX_REFLECTION_INIT(nat_source_rule, kSRuleDecl)
ZEX_REFLECTION_INIT(nat_destination_then, kDThenDecl)
ZEX_REFLECTION_INIT(nat_source_then, kSThenDecl)
ZEX_REFLECTION_INIT(match_nat, kMatchDecl)

// ---- enumerations ------------------------------------------------------------------
int ZEXconfig_nat_destination_from_ruleset_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kDstRulesetType, s, v); }
const char *ZEXconfig_nat_destination_from_ruleset_type_stringize(uint32_t v) {
    return zex::enums::stringize(kDstRulesetType, __func__, v);
}
int ZEXconfig_nat_source_to_ruleset_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kSrcRulesetType, s, v); }
const char *ZEXconfig_nat_source_to_ruleset_type_stringize(uint32_t v) { return zex::enums::stringize(kSrcRulesetType, __func__, v); }
int ZEXconfig_nat_destination_then_nat_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kDstType, s, v); }
const char *ZEXconfig_nat_destination_then_nat_type_stringize(uint32_t v) { return zex::enums::stringize(kDstType, __func__, v); }
int ZEXconfig_nat_source_then_nat_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kSrcType, s, v); }
const char *ZEXconfig_nat_source_then_nat_type_stringize(uint32_t v) { return zex::enums::stringize(kSrcType, __func__, v); }

// ---- inits ---------------------------------------------------------------------------
void ZEXconfig_init_nat(void *o, void *parent) {
    auto *n = head<ZEXconfig_nat_t>(o, parent, ZEXconfig_type__nat, ZEXconfig_nat_reflection_init, __func__, __LINE__);
    if (!n) return;
    // The children are embedded in the node and receive its address as parent. The record must
    // therefore stay where it is: a byte copy to another address would keep parent pointers to the
    // old one.
    ZEXconfig_init_nat_destination(&n->destination, n);
    ZEXconfig_init_nat_source(&n->source, n);
    ZEXconfig_init_nat_alg(&n->alg, n);
}
void ZEXconfig_init_nat_destination(void *o, void *parent) {
    auto *d = head<ZEXconfig_nat_destination_t>(o, parent, ZEXconfig_type__nat_destination,
                                                 ZEXconfig_nat_destination_reflection_init, __func__, __LINE__);
    if (!d) return;
    // Both lists start empty and have the direction as parent. Neither init allocates an element;
    // that happens in the create functions.
    ZEXconfig_init_nat_destination_pools(&d->pools, d);
    ZEXconfig_init_nat_destination_rulesets(&d->rulesets, d);
}
void ZEXconfig_init_nat_source(void *o, void *parent) {
    auto *d = head<ZEXconfig_nat_source_t>(o, parent, ZEXconfig_type__nat_source, ZEXconfig_nat_source_reflection_init,
                                           __func__, __LINE__);
    if (!d) return;
    ZEXconfig_init_nat_source_pools(&d->pools, d);
    ZEXconfig_init_nat_source_rulesets(&d->rulesets, d);
}
// Generates the init of a pointer-slot list. The name is pasted into the function, the type
// constant and the reflection function, so all three must follow the same pattern. __func__
// expands inside the generated function, so messages carry the right name.
#define ZEX_NAT_LIST_INIT(name, Type)                                                                             \
    void ZEXconfig_init_##name(void *o, void *parent) {                                                           \
        if (auto *l = head<Type>(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, __func__, \
                                 __LINE__))                                                                       \
            null_slots(*l);                                                                                       \
    }
ZEX_NAT_LIST_INIT(nat_destination_pools, ZEXconfig_nat_destination_pools_t)
ZEX_NAT_LIST_INIT(nat_source_pools, ZEXconfig_nat_source_pools_t)
ZEX_NAT_LIST_INIT(nat_destination_rulesets, ZEXconfig_nat_destination_rulesets_t)
ZEX_NAT_LIST_INIT(nat_source_rulesets, ZEXconfig_nat_source_rulesets_t)
ZEX_NAT_LIST_INIT(nat_destination_rules, ZEXconfig_nat_destination_rules_t)
ZEX_NAT_LIST_INIT(nat_source_rules, ZEXconfig_nat_source_rules_t)
#undef ZEX_NAT_LIST_INIT

void ZEXconfig_init_nat_destination_pool(void *o, void *parent) {
    // The body runs only when pool_head succeeded, as the pointer declared in the condition is
    // null otherwise. The other element inits use the same form.
    if (DPool *p = pool_head<DPool>(o, parent, ZEXconfig_type__nat_destination_pool,
                                    ZEXconfig_nat_destination_pool_reflection_init, __func__)) {
        network_ip_address_init(&p->address);
        // The port is initialised in a local and copied in as bytes, so no network_ip_port_t
        // pointer into the record is needed, where the field may be unaligned and is declared
        // under another type.
        network_ip_port_t port;
        network_ip_port_init(&port);
        memcpy(&p->port, &port, sizeof port);
    }
}
void ZEXconfig_init_nat_source_pool(void *o, void *parent) {
    if (SPool *p = pool_head<SPool>(o, parent, ZEXconfig_type__nat_source_pool, ZEXconfig_nat_source_pool_reflection_init,
                                    __func__)) {
        network_ip_address_range_init(&p->address_range);
        // The switch is off and the range is still brought to its initial state, so a pool never
        // starts with leftover ports behind a switch that is set later.
        p->use_port_range = 0;
        network_ip_port_range_init(&p->port_range);
        p->persistent = 0;
    }
}
void ZEXconfig_init_nat_destination_ruleset(void *o, void *parent) {
    if (DSet *s = ruleset_head<DSet>(o, parent, ZEXconfig_type__nat_destination_ruleset,
                                     ZEXconfig_nat_destination_ruleset_reflection_init, __func__)) {
        // The binding and the rule list take the ruleset as parent. The rule list starts with null
        // slots, so a new ruleset has no rules.
        ZEXconfig_init_nat_destination_from(&s->from, s);
        ZEXconfig_init_nat_destination_rules(&s->rules, s);
    }
}
void ZEXconfig_init_nat_source_ruleset(void *o, void *parent) {
    if (SSet *s = ruleset_head<SSet>(o, parent, ZEXconfig_type__nat_source_ruleset,
                                     ZEXconfig_nat_source_ruleset_reflection_init, __func__)) {
        ZEXconfig_init_nat_source_to(&s->to, s);
        ZEXconfig_init_nat_source_rules(&s->rules, s);
    }
}
void ZEXconfig_init_nat_destination_from(void *o, void *parent) {
    init_binding(o, parent, ZEXconfig_type__nat_destination_from, ZEXconfig_nat_destination_from_reflection_init, __func__);
}
void ZEXconfig_init_nat_source_to(void *o, void *parent) {
    init_binding(o, parent, ZEXconfig_type__nat_source_to, ZEXconfig_nat_source_to_reflection_init, __func__);
}
void ZEXconfig_init_nat_destination_rule(void *o, void *parent) {
    if (DRule *r = rule_head<DRule>(o, parent, ZEXconfig_type__nat_destination_rule,
                                    ZEXconfig_nat_destination_rule_reflection_init, __func__)) {
        // The action and the criteria are part of the rule itself, so resetting a rule also resets
        // both.
        ZEXconfig_init_nat_destination_then(&r->then, r);
        ZEXconfig_init_match_nat(&r->match, r);
    }
}
void ZEXconfig_init_nat_source_rule(void *o, void *parent) {
    if (SRule *r = rule_head<SRule>(o, parent, ZEXconfig_type__nat_source_rule, ZEXconfig_nat_source_rule_reflection_init,
                                    __func__)) {
        // chkoif exists only in source rules, so the shared rule_head cannot set it.
        r->chkoif = 0;
        ZEXconfig_init_nat_source_then(&r->then, r);
        ZEXconfig_init_match_nat(&r->match, r);
    }
}
void ZEXconfig_init_nat_destination_then(void *o, void *parent) {
    if (DThen *t = head<DThen>(o, parent, ZEXconfig_type__nat_destination_then, ZEXconfig_nat_destination_then_reflection_init,
                               __func__, __LINE__)) {
        // The same constant as the default in kDThenAttrs. The empty pool name below means that a
        // new rule holds no pool: pool_guard finds no match between it and a pool that has a name.
        t->nat_type = ZEXCONFIG_NAT_DNAT_DEFAULT;
        memset(t->pool, 0, sizeof t->pool);
        network_ip_prefix_init(&t->netmap);
    }
}
void ZEXconfig_init_nat_source_then(void *o, void *parent) {
    if (SThen *t = head<SThen>(o, parent, ZEXconfig_type__nat_source_then, ZEXconfig_nat_source_then_reflection_init, __func__,
                               __LINE__)) {
        t->nat_type = ZEXCONFIG_NAT_SNAT_DEFAULT;
        memset(t->pool, 0, sizeof t->pool);
        network_ip_prefix_init(&t->netmap);
        t->static_nat = 0;
        // The nested interface record is set field by field: no ports in use, and the range in its
        // initial state rather than left as it was found.
        t->interface.has_ports = 0;
        network_ip_port_range_init(&t->interface.ports);
    }
}
void ZEXconfig_init_match_nat(void *o, void *parent) {
    Match *m = head<Match>(o, parent, ZEXconfig_type__match_nat, ZEXconfig_match_nat_reflection_init, __func__, __LINE__);
    if (!m) return;
    // Everything after the header is zeroed first, because the lines below set only the fields
    // whose starting value is not zero. Moving this down would wipe them.
    memset(reinterpret_cast<uint8_t *>(m) + sizeof m->hdr, 0, sizeof *m - sizeof m->hdr);
    // Three bytes without the terminator: the string ends only because the field was zeroed just
    // above.
    memcpy(m->protocol.text, "any", 3);
    // The kinds do not start at 0, and addresses start with a different number from ports and
    // address-port pairs. A new criterion added to the record needs its own starting kind here if
    // zero is not right for it.
    m->source_address.kind = m->destination_address.kind = 5;
    m->source_port.kind = m->destination_port.kind = 3;
    m->source_address_port.kind = m->destination_address_port.kind = 3;
    // Zero is a valid ICMP code, so the zeroed field would read as a real one; -1 marks that none
    // is given. It is copied as bytes because the field may be unaligned.
    const int32_t none = -1;
    memcpy(&m->icmp.code, &none, sizeof none);
}

// ---- pools -----------------------------------------------------------------------------
int ZEXconfig_nat_destination_pools_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return list_create<ZEXconfig_nat_destination_pools_t>(l, name, root, err, ZEXconfig_init_nat_destination_pool,
                                                          "Maximum number of destination NAT pools: %d, delete some first",
                                                          kPoolsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_source_pools_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return list_create<ZEXconfig_nat_source_pools_t>(l, name, root, err, ZEXconfig_init_nat_source_pool,
                                                     "Maximum number of source NAT pools: %d, delete some first", kPoolsSlot,
                                                     __func__, __LINE__);
}
int ZEXconfig_nat_destination_pools_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    // An alloc gets no use out of the error description: unlike create it writes no "maximum
    // number" text, and a full list shows only as the negative index from first_free. Name and
    // root are tested for null and not otherwise used.
    return list_alloc<ZEXconfig_nat_destination_pools_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_source_pools_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return list_alloc<ZEXconfig_nat_source_pools_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_destination_pools_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_destination_pools_t>(l, idx, kPoolsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_source_pools_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_source_pools_t>(l, idx, kPoolsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_destination_pools_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    // Each pool in use passes through its own reset and so through the pool guard. Slots are taken
    // from the last down: if the pool in slot 1 of 0-2 is still named by a rule, slot 2 is already
    // reset, slot 0 is untouched and the call gives -1. The caller's flags are ignored.
    return list_default<ZEXconfig_nat_destination_pools_t>(l, root, err, ZEXconfig_type__nat_destination_pools,
                                                           ZEXconfig_nat_destination_pool_default,
                                                           ZEXconfig_init_nat_destination_pools, __func__, __LINE__);
}
int ZEXconfig_nat_source_pools_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_default<ZEXconfig_nat_source_pools_t>(l, root, err, ZEXconfig_type__nat_source_pools,
                                                      ZEXconfig_nat_source_pool_default, ZEXconfig_init_nat_source_pools,
                                                      __func__, __LINE__);
}
// The returned pointer leads into the record itself, so it follows later renames and is valid only
// as long as the record. Rule names differ: they come from a shared static buffer.
const char *ZEXconfig_nat_destination_pool_name_get(const void *o) { return name_get<DPool>(o, __func__, __LINE__); }
const char *ZEXconfig_nat_source_pool_name_get(const void *o) { return name_get<SPool>(o, __func__, __LINE__); }
// A longer name is cut rather than refused: of 40 characters the first 31 are kept and the call
// still returns 0. Two names that differ only after that point end up the same.
int ZEXconfig_nat_destination_pool_name_set(void *o, const char *n) { return name_set<DPool>(o, n, __func__, __LINE__); }
int ZEXconfig_nat_source_pool_name_set(void *o, const char *n) { return name_set<SPool>(o, n, __func__, __LINE__); }
// The static is filled on the first call and kept for the life of the process. All callers get the
// same record, so it must be treated as read-only: a write would change the defaults for everyone.
void *ZEXconfig_nat_destination_pool_default_get(void) {
    static DPool *r = zex::og::default_record<DPool>(ZEXconfig_init_nat_destination_pool);
    return r;
}
void *ZEXconfig_nat_source_pool_default_get(void) {
    static SPool *r = zex::og::default_record<SPool>(ZEXconfig_init_nat_source_pool);
    return r;
}
// The guard refuses a pool that a destination rule still names, so the rule has to be changed or
// removed first. With flags 2 the parent list is sorted afterwards; the list reset passes 1 and so
// skips that sorting while it is still walking the slots.
int ZEXconfig_nat_destination_pool_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_destination_pool, dst_pool_guard,
                           ZEXconfig_init_nat_destination_pool, __func__, __LINE__);
}
int ZEXconfig_nat_source_pool_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_source_pool, src_pool_guard, ZEXconfig_init_nat_source_pool,
                           __func__, __LINE__);
}

// ---- rulesets ---------------------------------------------------------------------------
int ZEXconfig_nat_destination_rulesets_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return list_create<ZEXconfig_nat_destination_rulesets_t>(l, name, root, err, ZEXconfig_init_nat_destination_ruleset,
                                                             "Maximum number of destination NAT rulesets: %d, delete some first",
                                                             kRulesetsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_source_rulesets_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return list_create<ZEXconfig_nat_source_rulesets_t>(l, name, root, err, ZEXconfig_init_nat_source_ruleset,
                                                        "Maximum number of source NAT rulesets: %d, delete some first",
                                                        kRulesetsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_destination_rulesets_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return list_alloc<ZEXconfig_nat_destination_rulesets_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_source_rulesets_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return list_alloc<ZEXconfig_nat_source_rulesets_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_destination_rulesets_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_destination_rulesets_t>(l, idx, kRulesetsSlot, __func__, __LINE__);
}
int ZEXconfig_nat_source_rulesets_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_source_rulesets_t>(l, idx, kRulesetsSlot, __func__, __LINE__);
}
// Rulesets have no guard, so this reset is not held up by references from elsewhere in NAT. It has
// to succeed before the pools of the direction can be reset, as direction_default does.
int ZEXconfig_nat_destination_rulesets_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_default<ZEXconfig_nat_destination_rulesets_t>(l, root, err, ZEXconfig_type__nat_destination_rulesets,
                                                              ZEXconfig_nat_destination_ruleset_default,
                                                              ZEXconfig_init_nat_destination_rulesets, __func__, __LINE__);
}
int ZEXconfig_nat_source_rulesets_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_default<ZEXconfig_nat_source_rulesets_t>(l, root, err, ZEXconfig_type__nat_source_rulesets,
                                                         ZEXconfig_nat_source_ruleset_default, ZEXconfig_init_nat_source_rulesets,
                                                         __func__, __LINE__);
}
const char *ZEXconfig_nat_destination_ruleset_name_get(const void *o) { return name_get<DSet>(o, __func__, __LINE__); }
const char *ZEXconfig_nat_source_ruleset_name_get(const void *o) { return name_get<SSet>(o, __func__, __LINE__); }
int ZEXconfig_nat_destination_ruleset_name_set(void *o, const char *n) { return name_set<DSet>(o, n, __func__, __LINE__); }
int ZEXconfig_nat_source_ruleset_name_set(void *o, const char *n) { return name_set<SSet>(o, n, __func__, __LINE__); }
void *ZEXconfig_nat_destination_ruleset_default_get(void) {
    static DSet *r = zex::og::default_record<DSet>(ZEXconfig_init_nat_destination_ruleset);
    return r;
}
void *ZEXconfig_nat_source_ruleset_default_get(void) {
    static SSet *r = zex::og::default_record<SSet>(ZEXconfig_init_nat_source_ruleset);
    return r;
}
// Nothing refers to a ruleset by name: no guard.
int ZEXconfig_nat_destination_ruleset_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_destination_ruleset, nullptr,
                           ZEXconfig_init_nat_destination_ruleset, __func__, __LINE__);
}
int ZEXconfig_nat_source_ruleset_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_source_ruleset, nullptr, ZEXconfig_init_nat_source_ruleset,
                           __func__, __LINE__);
}

// ---- rules ------------------------------------------------------------------------------
int ZEXconfig_nat_destination_rules_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    // The format must keep its one %d, as rule_create fills it with the list's capacity. The limit
    // applies to the rules of one ruleset, since every ruleset has its own list.
    return rule_create<ZEXconfig_nat_destination_rules_t>(l, name, root, err, ZEXconfig_init_nat_destination_rule,
                                                          "Maximum number of destination NAT rules: %d, delete some first",
                                                          __func__);
}
int ZEXconfig_nat_source_rules_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return rule_create<ZEXconfig_nat_source_rules_t>(l, name, root, err, ZEXconfig_init_nat_source_rule,
                                                     "Maximum number of source NAT rules: %d, delete some first", __func__);
}
int ZEXconfig_nat_destination_rules_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    // The key is not parsed here, only tested for null, so "rule 0" gets past this call and is
    // refused in create or in the name set. The index is simply a free slot, not the sorted place
    // that create would choose.
    return list_alloc<ZEXconfig_nat_destination_rules_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_source_rules_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return list_alloc<ZEXconfig_nat_source_rules_t>(l, name, root, __func__, __LINE__);
}
int ZEXconfig_nat_destination_rules_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_destination_rules_t>(l, idx, kRulesSlot, __func__, __LINE__);
}
int ZEXconfig_nat_source_rules_clear(void *l, uint32_t idx) {
    return list_clear<ZEXconfig_nat_source_rules_t>(l, idx, kRulesSlot, __func__, __LINE__);
}
// Resets the rules of one ruleset. Once it has succeeded, these rules no longer count as users of
// any pool.
int ZEXconfig_nat_destination_rules_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_default<ZEXconfig_nat_destination_rules_t>(l, root, err, ZEXconfig_type__nat_destination_rules,
                                                           ZEXconfig_nat_destination_rule_default,
                                                           ZEXconfig_init_nat_destination_rules, __func__, __LINE__);
}
int ZEXconfig_nat_source_rules_default(void *l, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_default<ZEXconfig_nat_source_rules_t>(l, root, err, ZEXconfig_type__nat_source_rules,
                                                      ZEXconfig_nat_source_rule_default, ZEXconfig_init_nat_source_rules,
                                                      __func__, __LINE__);
}
// The two unnamed parameters are ignored: the numbers of the whole list are added, without a
// filter. The buffer, its size and the used count are passed by pointer so that they can be
// updated.
int ZEXconfig_nat_destination_rules_names_get(void *, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return rule_names<ZEXconfig_nat_destination_rules_t>(l, b, s, u, __func__);
}
int ZEXconfig_nat_source_rules_names_get(void *, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return rule_names<ZEXconfig_nat_source_rules_t>(l, b, s, u, __func__);
}
// Callers must pass some non-null ref, as a null one makes every pair equal. dst_compare does this
// for the list's compare callback.
int ZEXconfig_nat_destination_rules_compare(const void *a, const void *b, const void *ref) {
    return rule_compare<DRule>(a, b, ref, __func__);
}
int ZEXconfig_nat_source_rules_compare(const void *a, const void *b, const void *ref) {
    return rule_compare<SRule>(a, b, ref, __func__);
}
// The text is valid only until the second following call for the same rule type; see the two
// buffers in rule_name.
const char *ZEXconfig_nat_destination_rule_name_get(const void *o) { return rule_name<DRule>(o, __func__); }
const char *ZEXconfig_nat_source_rule_name_get(const void *o) { return rule_name<SRule>(o, __func__); }
// Unlike the names of pools and rulesets, a key that does not fit is refused and not cut to size.
int ZEXconfig_nat_destination_rule_name_set(void *o, const char *n) { return rule_name_set<DRule>(o, n, __func__); }
int ZEXconfig_nat_source_rule_name_set(void *o, const char *n) { return rule_name_set<SRule>(o, n, __func__); }
// The shared default rule has the number -1 and is switched off, as its init leaves it. The same
// record is returned on every call, so it must not be changed.
void *ZEXconfig_nat_destination_rule_default_get(void) {
    static DRule *r = zex::og::default_record<DRule>(ZEXconfig_init_nat_destination_rule);
    return r;
}
void *ZEXconfig_nat_source_rule_default_get(void) {
    static SRule *r = zex::og::default_record<SRule>(ZEXconfig_init_nat_source_rule);
    return r;
}
// No guard is passed, so a rule can be removed at any time. The init that follows puts its number
// back to -1 and leaves the record out of use, ready to be taken again by rule_create.
int ZEXconfig_nat_destination_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_destination_rule, nullptr,
                           ZEXconfig_init_nat_destination_rule, __func__, __LINE__);
}
int ZEXconfig_nat_source_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return element_default(o, root, err, flags, ZEXconfig_type__nat_source_rule, nullptr, ZEXconfig_init_nat_source_rule,
                           __func__, __LINE__);
}

// ---- directions ---------------------------------------------------------------------------
int ZEXconfig_nat_destination_default(void *o, void *root, ZEXobject_error_description *err) {
    // There is no flags parameter at this level, unlike the list and element resets. The list
    // functions must belong to the same direction as the init and the type, as nothing but the
    // type of the record is checked.
    return direction_default<Dst>(o, root, err, ZEXconfig_type__nat_destination, ZEXconfig_nat_destination_rulesets_default,
                                  ZEXconfig_nat_destination_pools_default, ZEXconfig_init_nat_destination, __func__);
}
int ZEXconfig_nat_source_default(void *o, void *root, ZEXobject_error_description *err) {
    return direction_default<Src>(o, root, err, ZEXconfig_type__nat_source, ZEXconfig_nat_source_rulesets_default,
                                  ZEXconfig_nat_source_pools_default, ZEXconfig_init_nat_source, __func__);
}

}  // extern "C"

// The records as the type list states their sizes.
static_assert(sizeof(ZEXconfig_nat_source_t) == 4123 && sizeof(ZEXconfig_nat_destination_t) == 4123, "direction size");
// The two rulesets have equal sizes: both consist of the same kinds of parts, a shared Bind record
// and a list of pointer slots, whose size does not depend on the rule type.
static_assert(sizeof(ZEXconfig_nat_source_ruleset_t) == 2430 && sizeof(ZEXconfig_nat_destination_ruleset_t) == 2430, "ruleset size");
// The source rule is 14 bytes larger, 940 against 926; chkoif and the action's static_nat and
// interface exist only there. 926 is not a multiple of 4, so the records carry no natural
// alignment, which is why numbers are moved with memcpy in this code.
static_assert(sizeof(ZEXconfig_nat_source_rule_t) == 940 && sizeof(ZEXconfig_nat_destination_rule_t) == 926, "rule size");
// A changed field in one of these records stops the build here, before code that relies on the
// stated sizes can run with another layout.
static_assert(sizeof(ZEXconfig_nat_alg_t) == 15 && sizeof(ZEXconfig_netflow_hosts_t) == 1179 && sizeof(ZEXconfig_sflow_hosts_t) == 819,
              "alg and collector list sizes");
