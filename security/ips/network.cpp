// The network node of an IPS user rule: source and destination, each an
// address literal, a static prefix, a network object group (or "any") or a
// policy group, and a port or a service object group.
#include <cstring>

#include "security/ips/ips_internal.hpp"
#include "zexconfig/objects.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using N = Network;
using zex::enums::Entry;

// The two words a policy group can take. A third state, 2, means that no policy group is set. It
// has no word here, and the rules below compare the field with it by number.
constexpr Entry kPolicyGroups[] = {{0, "protect"}, {1, "external"}};
constexpr ZEXconfig_enum_table_t kPolicyGroupsT = zex::enums::table(kPolicyGroups);
// The 2 near the end is the unset value. The same 2 stands in both dflt(2) calls, in the init
// function and in the side rules, so a third word in the table would have to take another number
// or move all of them.
constexpr zex::enums::Enum kPolicyGroup{&kPolicyGroupsT, "ZEXconfig_network_policy_object_group_parse",
                                        "%%%s-%s-%s: <%s> unknown IPS rule keywords policy object-group: '%s'",
                                        "%%%s-%s-%s: <%s> unknown IPS rule keywords policy object-group: '%d'", nullptr, 2,
                                        zex::enums::Unknown::store_and_pass};

// Pastes one member name into both the field and the name of its check function. That works only
// where the two agree; the og_ and policy_og_ members have checks with longer names and are
// spelled out below.
#define A(type, member, key) \
    zex::attr(type, ZEX_FIELD(N, member), key).with_check(ZEXconfig_check_security_ips_rule_network_##member)
// Ties each stored field to its keyword and to the check asked about a new value. The address,
// prefix, group and policy group of one side exclude each other, and so do its port and port
// group. No single entry can express that, so each check reads the sibling fields of the same
// node.
constexpr zex::AttrDecl kAttrs[] = {
    A(ZEXOBJ_T_PORT, source_port, "source-port"),
    A(ZEXOBJ_T_PORT, destination_port, "destination-port"),
    A(ZEXOBJ_T_IP_ADDRESS, source_address, "source-address"),
    A(ZEXOBJ_T_IP_ADDRESS, destination_address, "destination-address"),
    A(ZEXOBJ_T_PREFIX, source_static_address, "source-static-address"),
    A(ZEXOBJ_T_PREFIX, destination_static_address, "destination-static-address"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, og_source_port), "object-group-network-source-port")
        .with_check(ZEXconfig_check_security_ips_rule_network_object_group_network_source_port),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, og_destination_port), "object-group-network-destination-port")
        .with_check(ZEXconfig_check_security_ips_rule_network_object_group_network_destination_port),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, og_source_address), "object-group-network-source-address")
        .with_check(ZEXconfig_check_security_ips_rule_network_object_group_network_source_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, og_destination_address), "object-group-network-destination-address")
        .with_check(ZEXconfig_check_security_ips_rule_network_object_group_network_destination_address),
    zex::enumeration(ZEX_FIELD(N, policy_og_source_address), "policy-object-group-source-address",
                     ZEXconfig_security_ips_rule_network_policy_object_group_source_address_stringize,
                     ZEXconfig_security_ips_rule_network_policy_object_group_source_address_parse)
        .dflt(2)
        .with_check(ZEXconfig_check_security_ips_rule_network_policy_object_group_source_address),
    zex::enumeration(ZEX_FIELD(N, policy_og_destination_address), "policy-object-group-destination-address",
                     ZEXconfig_security_ips_rule_network_policy_object_group_destination_address_stringize,
                     ZEXconfig_security_ips_rule_network_policy_object_group_destination_address_parse)
        .dflt(2)
        .with_check(ZEXconfig_check_security_ips_rule_network_policy_object_group_destination_address),
};
#undef A
// A leaf has attributes but no child nodes. The rule that contains this node links to it through
// its own child table.
constexpr zex::NodeDecl kDecl = zex::leaf("security_ips_rule_network_ref_init", kAttrs);

// One side of the node: its fields and the sentences that differ between
// the source and the destination.
struct Side {
    // Members are reached through pointers to members, so each rule is written once and serves
    // both directions. A port of 0 is not configured, ZEXCONFIG_IPS_PORT_ANY is "any", and other
    // values are port numbers.
    network_ip_port_t N::*port;
    network_ip_address_t N::*address;
    network_ip_prefix_t N::*prefix;
    // The array length is part of this type: a group name field of another size would no longer
    // fit and the tables below would stop compiling.
    char (N::*port_group)[32];
    // Three states share this text: empty for none, "any" for every address, and otherwise the
    // name of a network object group. The rules therefore test for "any" before they treat the
    // text as a name.
    char (N::*address_group)[32];
    // 0 is protect, 1 is external and 2 is none, so a zeroed field would read as a chosen group.
    uint32_t N::*policy_group;
    // static prefix
    const char *prefix_vs_address, *prefix_vs_any;
    // address literal
    const char *address_vs_prefix, *address_vs_any, *address_vs_group, *address_vs_policy;
    // address group
    const char *group_vs_prefix, *group_vs_any, *any_vs_group, *group_vs_address;
    // policy group
    const char *policy_vs_address, *policy_vs_any, *policy_no_protect, *policy_no_external, *policy_no_policy;
    // ports
    const char *port_group_vs_any, *port_group_vs_port, *port_group_icmp, *port_icmp, *port_vs_group;
};
// Filled by position: six member pointers, then twenty sentences in the order in which Side
// declares them. The sentences all have the same type, so two swapped lines still compile and only
// show up as a wrong message. A new sentence in Side needs its line at the same place in both
// tables.
constexpr Side kSource{
    &N::source_port, &N::source_address, &N::source_static_address, &N::og_source_port, &N::og_source_address,
    &N::policy_og_source_address,
    "Can't configure static prefix, because is configured source-address",
    "Can't configure static prefix, because source-address is configured such 'any'",
    "Can't configure source-address, because configured static prefix",
    "Can't configure source-address, because configured such 'any'",
    "Can't configure source-address, because configured object-group",
    "Can't configure source-address, because configured policy object-group",
    "Can't configure object-group, because configured static prefix",
    "Can't configure object-group, because source address configured such 'any'",
    "Can't configure source address such 'any', because configured object-group",
    "Can't configure object-group, because configured source-address",
    "Can't configure policy object-group, because configured source-address",
    "Can't configure policy object-group, because source-address configured such 'any'",
    "Can't configure policy object-group for source-address, because the protect object-group isn't configured in policy.",
    "Can't configure policy object-group for source-address, because the external object-group isn't configured in policy.",
    "Can't configure policy object-group for source-address, because the policy isn't configured",
    "Can't configure object-group, because source-port configured such 'any'",
    "Can't configure object-group, because is configured source-port",
    "Can't configure object-group for source-port, because configured protocol ICMP. Port must be configure as 'any'",
    "Can't configure numerical value of the source-port, because configured protocol ICMP. Port must be configure as 'any'",
    "Can't configure source-port, because configured object-group"};
// Same order as kSource, with its own wording. The sentences are not plain copies with one word
// exchanged: the source says "configured such 'any'" where the policy group sentence here says
// "configured as 'any'".
constexpr Side kDestination{
    &N::destination_port, &N::destination_address, &N::destination_static_address, &N::og_destination_port,
    &N::og_destination_address, &N::policy_og_destination_address,
    "Can't configure static prefix, because is configured static-address",
    "Can't configure static prefix, because destination-address is configured such 'any'",
    "Can't configure destination-address, because configured static prefix",
    "Can't configure destination-address, because configured such 'any'",
    "Can't configure destination-address, because configured object-group",
    "Can't configure destination-address, because configured policy object-group",
    "Can't configure object-group, because is configured static prefix",
    "Can't configure object-group, because destination address configured such 'any'",
    "Can't configure destination address such 'any', because configured object-group",
    "Can't configure object-group, because is configured destination-address",
    "Can't configure policy object-group, because configured destination-address",
    "Can't configure policy object-group, because destination-address configured as 'any'",
    "Can't configure policy object-group for destination-address, because the protect object-group isn't configured in policy.",
    "Can't configure policy object-group for destination-address, because the external object-group isn't configured in policy.",
    "Can't configure policy object-group for destination-address, because the policy isn't configured",
    "Can't configure object-group, because destination-port configured such 'any'",
    "Can't configure object-group, because is configured destination-port",
    "Can't configure object-group for destination-port, because configured protocol ICMP. Port must be configure as 'any'",
    "Can't configure numerical value of the destination-port, because configured protocol ICMP. Port must be configure as 'any'",
    "Can't configure destination-port, because configured object-group"};

// The match is exact and case matters, so "Any" counts as a group name.
bool is_any(const char *t) { return strcmp(t, "any") == 0; }
// True only for a real name. Both the empty text and "any" give false, which lets callers skip the
// lookup for them.
bool is_group(const char *t) { return t[0] && !is_any(t); }

// Returns -1 so that a rule can report and refuse in one return statement. The text goes through
// "%s", so a percent sign in a sentence is not read as a format.
int refuse(ZEXobject_error_description *err, const char *text) {
    zex::err::append(err, "%s", text);
    return -1;
}
// The format must hold exactly one %s, which takes the name.
int refuse_named(ZEXobject_error_description *err, const char *fmt, const std::string &name) {
    zex::err::append(err, fmt, name.c_str());
    return -1;
}

// Shared by the address group and port group rules; the caller has already chosen the list that
// was searched.
constexpr const char kNoGroup[] = "Can't configure object-group, because object-group '%s' doesn't exist";

// The rules of one side, each given the node and the value as the check has it.
int static_prefix(const Side &s, void *, const N &n, const void *, uint32_t, ZEXobject_error_description *err) {
    // The new prefix itself is not looked at. What matters is whether one of the three other ways
    // to give an address is already in use on this side. The order of the tests decides which
    // sentence the user sees when more than one applies.
    if (network_ip_address_is_valid(&(n.*s.address))) return refuse(err, s.prefix_vs_address);
    const char *g = n.*s.address_group;
    if (is_any(g)) return refuse(err, s.prefix_vs_any);
    // "any" has been dealt with above, so a non-empty text is a real group name here.
    if (g[0]) return refuse(err, "Can't configure static prefix, because is configured object-group");
    if (zex::field_of(n, s.policy_group) != 2) return refuse(err, "Can't configure static prefix, because configured policy object-group");
    return 0;
}

// The mirror of static_prefix: a literal is refused while a prefix, "any", a group or a policy
// group is stored. A literal that is already stored is not tested, so one address can be replaced
// by another without removing the first. With "LAN" stored as the address group, a new literal
// ends in address_vs_group.
int address(const Side &s, void *, const N &n, const void *, uint32_t, ZEXobject_error_description *err) {
    if (network_ip_prefix_is_valid(&(n.*s.prefix))) return refuse(err, s.address_vs_prefix);
    const char *g = n.*s.address_group;
    if (is_any(g)) return refuse(err, s.address_vs_any);
    if (g[0]) return refuse(err, s.address_vs_group);
    if (zex::field_of(n, s.policy_group) != 2) return refuse(err, s.address_vs_policy);
    return 0;
}

// Unlike the two rules above, this one compares the new value with the stored one, because "any"
// and a group name live in the same field. Changing "LAN" to "DMZ" is allowed if DMZ exists, but
// going from "LAN" to "any" or back is refused until the field is emptied.
int address_group(const Side &s, void *root, const N &n, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const std::string v = value_text(value, size);
    if (network_ip_prefix_is_valid(&(n.*s.prefix))) return refuse(err, s.group_vs_prefix);
    const char *stored = n.*s.address_group;
    // Only a change of kind is a conflict. Storing "any" over "any" passes this line and the next.
    if (is_any(stored) && is_group(v.c_str())) return refuse(err, s.group_vs_any);
    if (is_any(v.c_str()) && is_group(stored)) return refuse(err, s.any_vs_group);
    if (network_ip_address_is_valid(&(n.*s.address))) return refuse(err, s.group_vs_address);
    if (zex::field_of(n, s.policy_group) != 2) return refuse(err, "Can't configure object-group, because configured policy object-group");
    // Only a real name is looked up. "any" and an empty value name no object, so a search for them
    // would refuse a valid setting. A negative index means that the group is not in the list.
    if (is_group(v.c_str()) &&
        ZEXobject_SORTED_LIST_search_element_idx(&root_of(root)->object_group.networks, v.c_str(), root) < 0)
        return refuse_named(err, kNoGroup, v);
    return 0;
}

// A policy group is a reference by role: the network behind it comes from the IPS policies.
// Besides the usual conflicts on this side, the rule must therefore make sure that the policies
// name a network for that role.
int policy_group(const Side &s, void *root, const N &n, const void *value, uint32_t, ZEXobject_error_description *err) {
    const uint32_t v = zex::core::u32_of(value);
    if (network_ip_prefix_is_valid(&(n.*s.prefix)))
        return refuse(err, "Can't configure policy object-group, because configured static prefix");
    if (network_ip_address_is_valid(&(n.*s.address))) return refuse(err, s.policy_vs_address);
    const char *g = n.*s.address_group;
    if (is_any(g)) return refuse(err, s.policy_vs_any);
    // This refusal also names the stored group, so it is formatted here instead of going through
    // refuse.
    if (g[0]) {
        zex::err::append(err, "Can't configure policy object-group, because configured object-group %s", text(n.*s.address_group).c_str());
        return -1;
    }
    bool any_policy = false;
    // Every policy in use has to name the network, not just one. With two policies of which only
    // the first sets protect_network, the value 0 is refused at the second. Free slots are
    // skipped, since their empty names would refuse everything.
    for (const auto &p : root_of(root)->security.ips_policies.element) {
        if (!ZEXobject_in_use(&p)) continue;
        any_policy = true;
        if (v == 0 && !p.protect_network[0]) return refuse(err, s.policy_no_protect);
        if (v == 1 && !p.external_network[0]) return refuse(err, s.policy_no_external);
    }
    // Without a policy the loop has tested nothing, so protect and external are refused here. The
    // value 2 asks for no policy group and needs none.
    if (!any_policy && v != 2) return refuse(err, s.policy_no_policy);
    return 0;
}

// A port group and a port exclude each other, and "any" counts as a port. The port field must be
// back at 0 before a group is accepted.
int port_group(const Side &s, void *root, const N &n, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const std::string v = value_text(value, size);
    const network_ip_port_t port = zex::field_of(n, s.port);
    if (port == ZEXCONFIG_IPS_PORT_ANY) return refuse(err, s.port_group_vs_any);
    if (port != 0) return refuse(err, s.port_group_vs_port);
    // Existence is tested before the protocol, so on an ICMP rule an unknown group is reported as
    // missing and not as a protocol conflict.
    if (ZEXconfig_object_group_services_search(&root_of(root)->object_group.services, v.c_str(), root) < 0)
        return refuse_named(err, kNoGroup, v);
    // The protocol is a field of the rule, not of this node, so the check goes from the network
    // node back to its owner.
    if (protocol_of(owner_of(root, &n)) == ZEXCONFIG_IPS_PROTOCOL_ICMP && !v.empty()) return refuse(err, s.port_group_icmp);
    return 0;
}

// For an ICMP rule only "any" is accepted: 80 is refused with port_icmp, while
// ZEXCONFIG_IPS_PORT_ANY goes on to the group test. A port that is already stored does not matter,
// so a number can be changed directly.
int port(const Side &s, void *root, const N &n, const void *value, uint32_t, ZEXobject_error_description *err) {
    const network_ip_port_t v = zex::core::u32_of(value);
    // The protocol check in rules.cpp asks the same question from the other end. The two together
    // catch the conflict whichever of protocol and port is set first.
    if (protocol_of(owner_of(root, &n)) == ZEXCONFIG_IPS_PROTOCOL_ICMP && v != ZEXCONFIG_IPS_PORT_ANY)
        return refuse(err, s.port_icmp);
    if ((n.*s.port_group)[0]) return refuse(err, s.port_vs_group);
    return 0;
}

// The check of one attribute: the preamble, then the side's rule.
using SideRule = int (*)(const Side &, void *, const N &, const void *, uint32_t, ZEXobject_error_description *);
// The rule is a template argument, so each check gets its own instance and the rules need no
// argument tests of their own. The caller passes its name in fn, because __func__ inside the
// lambda would give the name of the call operator.
template <SideRule Rule>
int network_check(const Side &s, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                  const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = preamble(fn, __LINE__, root, o, value, size, err);
        // Only a positive answer goes on to the rule. Zero ends the check with success and a
        // negative value refuses, in both cases before o is read as a network node.
        if (go <= 0) return go;
        return Rule(s, root, *static_cast<const N *>(o), value, size, err);
    });
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_ips_rule_network, kDecl)

void ZEXconfig_init_security_ips_rule_network(void *o, void *parent) {
    // When the header can't be set up, the function returns before it writes any field.
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_rule_network,
                          ZEXconfig_security_ips_rule_network_reflection_init, __func__, __LINE__))
        return;
    auto *n = static_cast<N *>(o);
    // Set explicitly because 0 would mean "protect". A node cleared to zero bytes would look as if
    // a policy group had been chosen, and static_prefix and address would then refuse every value.
    n->policy_og_source_address = 2;
    n->policy_og_destination_address = 2;
    // A port starts at 0, which the checks read as not configured.
    n->source_port = n->destination_port = 0;
    // The rules ask the address and prefix functions whether a value is valid, so the starting
    // state comes from the matching init functions and not from bytes cleared here.
    network_ip_address_init(&n->source_address);
    network_ip_address_init(&n->destination_address);
    network_ip_prefix_init(&n->source_static_address);
    network_ip_prefix_init(&n->destination_static_address);
    // Only the first byte is cleared, which is enough for an empty text. Bytes after it may be
    // left over from before, so readers must stop at the terminator.
    n->og_source_port[0] = n->og_destination_port[0] = 0;
    n->og_source_address[0] = n->og_destination_address[0] = 0;
}

int ZEXconfig_security_ips_rule_network_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // The init function is handed over as the source of the defaults, so a reset and a new node
    // can't drift apart.
    return zex::core::reset_node(o, root, err, ZEXconfig_type__security_ips_rule_network,
                                 ZEXconfig_init_security_ips_rule_network, __func__);
}

// Both sides use this one parser, since protect and external mean the same for source and
// destination.
int ZEXconfig_network_policy_object_group_parse(const char *s, uint32_t *v) { return zex::enums::parse(kPolicyGroup, s, v); }
const char *ZEXconfig_network_policy_object_group_stringize(uint32_t v) {
    return zex::enums::stringize(kPolicyGroup, __func__, v);
}
// Each expansion makes the parse and stringize functions of one side. Their names must stay as the
// attribute table spells them.
#define POLICY_PAIR(side)                                                                                           \
    int ZEXconfig_security_ips_rule_network_policy_object_group_##side##_address_parse(const char *s, uint32_t *v) { \
        return ZEXconfig_network_policy_object_group_parse(s, v);                                                    \
    }                                                                                                                \
    const char *ZEXconfig_security_ips_rule_network_policy_object_group_##side##_address_stringize(uint32_t v) {     \
        return ZEXconfig_network_policy_object_group_stringize(v);                                                   \
    }
POLICY_PAIR(source)
POLICY_PAIR(destination)
#undef POLICY_PAIR

int ZEXconfig_check_security_ips_rule_network_source_static_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // __func__ is taken here, outside the lambda in network_check, so a log line carries the name
    // of the exported check. The functions below differ only in the rule and the side they pick.
    return network_check<static_prefix>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_destination_static_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<static_prefix>(kDestination, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_source_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<address>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_destination_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<address>(kDestination, root, o, value, size, err, __func__);
}
// Accepts "any" as well as a name; the port group checks further down have no such word, because a
// port says "any" in its numeric field.
int ZEXconfig_check_security_ips_rule_network_object_group_network_source_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<address_group>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_object_group_network_destination_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<address_group>(kDestination, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_policy_object_group_source_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<policy_group>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_policy_object_group_destination_address(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<policy_group>(kDestination, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_object_group_network_source_port(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<port_group>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_object_group_network_destination_port(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<port_group>(kDestination, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_source_port(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<port>(kSource, root, o, value, size, err, __func__);
}
int ZEXconfig_check_security_ips_rule_network_destination_port(
    void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return network_check<port>(kDestination, root, o, value, size, err, __func__);
}

// Asks once more, for the whole rule, whether the object groups it names exist, this time in the
// candidate configuration. Despite its name it expects the rule in o and takes the network node
// out of it; passing the network node itself would read the wrong memory.
int ZEXconfig_check_security_ips_rule_network(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_security_ips_rule_network", __LINE__, {{cfgs, "data"}, {o, "rule"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        const N &n = static_cast<const Rule *>(o)->network;
        // The order carries meaning: the first two are address groups and the last two are port
        // groups. The loop picks the list to search by position alone.
        const std::string groups[] = {text(n.og_source_address), text(n.og_destination_address), text(n.og_source_port),
                                      text(n.og_destination_port)};
        for (int i = 0; i < 4; ++i) {
            const std::string &g = groups[i];
            // Address groups are searched among the networks, with empty and "any" skipped. Port
            // groups are searched among the services, with only empty skipped. For {"any", "LAN",
            // "", "WEB"} the loop looks up LAN as a network and WEB as a service.
            const bool missing = i < 2 ? is_group(g.c_str()) &&
                                             ZEXobject_SORTED_LIST_search_element_idx(&root->object_group.networks, g.c_str(), root) < 0
                                       : !g.empty() && ZEXconfig_object_group_services_search(&root->object_group.services, g.c_str(), root) < 0;
            // The first missing group ends the check, so a rule with two dangling names reports
            // one at a time.
            if (missing) return refuse_named(err, "Can't configure object-group in IPS rule, because object-group '%s' doesn't exist", g);
        }
        return 0;
    });
}

}  // extern "C"
