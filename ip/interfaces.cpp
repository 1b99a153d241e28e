// The "ip-interfaces" node, its list of IP interface elements and the
// element node: descriptors, enumerations, names, and the create, search and
// remove operations that every interface kind uses.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/held_names.hpp"
#include "core/index_scope.hpp"
#include "core/iface_name_parse.hpp"
#include "core/list_kinds.hpp"
#include "core/record_template.hpp"
#include "iface_slots.hpp"

#include "core/addr_index.hpp"
#include "routed_index.hpp"
#include "internal.hpp"
#include "zex_board.h"
#include "zexobject_decl.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/security_firewall.h"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "boundary.hpp"

using namespace zex::ip;

namespace {

// While an index scope is open, the slot of each IP interface of a list by
// its descriptor, learnt from the searches by name. The list is sorted by
// name and a name belongs to one descriptor, so a slot in use that holds the
// very descriptor is the one the search finds; a slot that moved (an insert
// before it) or went is searched again. Every search would otherwise format
// and compare a dozen names.
constexpr char kIfaceSlots = 'i';

// A hash of the whole descriptor: its first eight bytes alone leave out the
// high byte of the number, so that "gre 1" and "gre 257" would share one
// entry and push each other out at every search. Descriptors that share a
// key only share a slot entry, which the check of the descriptor tells apart.
uint64_t iface_key(const ZEXconfig_iface_desc_t &d) { return zex::hash_bytes(&d, sizeof d); }

// A new index starts with every interface in use, in one pass over the
// slots, so that a validation does not search each interface by name once.
void learn_slots(zex::core::SlotIndex &index, const ZEXconfig_ip_ifaces_t &l) {
    // The whole fixed array is walked and not stopped at the first gap, so the pass does not
    // depend on the slots in use lying together. An empty slot holds a null pointer and is skipped
    // by the in-use test.
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        const ZEXconfig_ip_iface_t *e = l.element[i];
        if (ZEXobject_in_use(e)) index.add(iface_key(e->desc), i);
    }
}


// Each use makes three constants: for kRipMode they are the entries kRipMode_e, the C table
// kRipMode_t over them and the descriptor kRipMode that parse and stringize take. The texts are
// joined as adjacent literals, so "unknown mode" ends up inside "<%s> unknown mode: '%s'" for a
// bad word and "<%s> unknown mode: '%d'" for a bad number. Both must stay string literals, and the
// formats must keep their arguments.
#define ZEX_IP_ENUM(var, parse_fn, what_parse, what_text, silent, ...)                                                        \
    constexpr zex::enums::Entry var##_e[] = {__VA_ARGS__};                                                     \
    constexpr ZEXconfig_enum_table_t var##_t = zex::enums::table(var##_e);                                     \
    constexpr zex::enums::Enum var{&var##_t, parse_fn, "%%%s-%s-%s: <%s> " what_parse ": '%s'",                 \
                                   "%%%s-%s-%s: <%s> " what_text ": '%d'", nullptr, 0, zex::enums::Unknown::store_and_fail, silent};
// The numbers are what the configuration fields hold and the words are their text form. None of
// these tables has an entry for 0, although the attributes below declare 0 as their default.
ZEX_IP_ENUM(kStartMode, "ZEXconfig_ip_interfaces_start_mode_parse", "unknown mode", "unknown mode", true, {1, "verbose"}, {2, "silent"})
ZEX_IP_ENUM(kRelayAction, "ZEXconfig_ip_iface_relay_action_parse", "unknown relay action", "action", false, {1, "replace"}, {2, "keep"}, {3, "drop"})
ZEX_IP_ENUM(kRipMode, "ZEXconfig_ip_iface_rip_mode_parse", "unknown mode", "unknown protocol", true, {1, "multicast"}, {2, "broadcast"}, {3, "unicast"})
ZEX_IP_ENUM(kIpsMode, "ZEXconfig_ip_iface_ips_mode_parse", "unknown ips mode", "unknown ips mode", true, {1, "inline"}, {2, "monitor"})
#undef ZEX_IP_ENUM

}  // namespace

extern "C" {

// The enum functions have C linkage and plain signatures because the attribute tables below take
// them as function pointers; the mapping itself is in the descriptor they pass on.
int ZEXconfig_ip_interfaces_start_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kStartMode, str, data);
}
const char *ZEXconfig_ip_interfaces_start_mode_stringize(uint32_t v) {
    // The name of the function goes along here as __func__, while the parse side carries its own
    // as a string in the descriptor. Renaming a parse function therefore means changing its
    // ZEX_IP_ENUM line too.
    return zex::enums::stringize(kStartMode, __func__, v);
}
int ZEXconfig_ip_iface_relay_action_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kRelayAction, str, data);
}
const char *ZEXconfig_ip_iface_relay_action_stringize(uint32_t v) {
    return zex::enums::stringize(kRelayAction, __func__, v);
}
int ZEXconfig_ip_iface_rip_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kRipMode, str, data);
}
const char *ZEXconfig_ip_iface_rip_mode_stringize(uint32_t v) {
    return zex::enums::stringize(kRipMode, __func__, v);
}
int ZEXconfig_ip_iface_ips_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kIpsMode, str, data);
}
const char *ZEXconfig_ip_iface_ips_mode_stringize(uint32_t v) {
    return zex::enums::stringize(kIpsMode, __func__, v);
}

}  // extern "C"

namespace {

using R = ZEXconfig_ip_iface_t;

// One check shared by the attributes that depend on the port mode of the interface; the short name
// keeps the table readable.
constexpr ZEXobject_check_fn kPortMode = ZEXconfig_ip_iface_check_attr_on_port_mode;

// Ties the plain fields of an interface record to their text names, value types, defaults and
// checks. The names are not derived from the members: "ipv6_rip_metric" has underscores and
// "ipv6-rip-split-horizon" has hyphens, so take them exactly as written here. The descriptor desc
// is not in the table, because it is the name of the element and goes through the name functions
// given in kIfacesDecl.
constexpr zex::AttrDecl kIfaceAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, circuit_id), "circuit-id").with_check(kPortMode),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, remote_id), "remote-id").with_check(kPortMode),
    zex::enumeration(ZEX_FIELD(R, relay_action), "relay-action", ZEXconfig_ip_iface_relay_action_stringize,
                     ZEXconfig_ip_iface_relay_action_parse).dflt(0).with_check(kPortMode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, relay_option_insert), "relay-option-insert"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, helper_addr_vrrp_group), "helper-addr-vrrp-group").dflt(0)
        .with_check(ZEXconfig_check_ip_iface_helper_addr_vrrp_group),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(R, helper_addr_gateway_ip), "helper-addr-gateway-ip")
        .with_check(ZEXconfig_check_ip_iface_helper_addr_gateway_ip),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, is_rip_passive), "is_rip_passive"),
    zex::enumeration(ZEX_FIELD(R, rip_mode), "rip_mode", ZEXconfig_ip_iface_rip_mode_stringize,
                     ZEXconfig_ip_iface_rip_mode_parse).dflt(0).with_check(kPortMode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, rip_metric), "rip_metric").with_check(kPortMode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, rip_split_horizon), "rip-split-horizon"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, rip_poison_reverse), "rip-poison-reverse"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, rip_bfd_enable), "rip-bfd-enable").with_check(kPortMode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ipv6_is_rip_passive), "ipv6_is_rip_passive"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, ipv6_rip_metric), "ipv6_rip_metric").with_check(kPortMode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ipv6_rip_split_horizon), "ipv6-rip-split-horizon"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ipv6_rip_poison_reverse), "ipv6-rip-poison-reverse"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ipv6_rip_bfd_enable), "ipv6-rip-bfd-enable").with_check(kPortMode),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, nat_proxy_arp_pool), "nat-proxy-arp-pool")
        .with_check(ZEXconfig_check_ip_iface_nat_proxy_arp_pool),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, route_map), "route-map").with_check(ZEXconfig_check_ip_iface_route_map).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, bras_object_group_name), "bras-object-group-name")
        .with_check(ZEXconfig_check_ip_iface_bras_object_group_name),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, bras_apps_filter), "bras-apps-filter")
        .with_check(ZEXconfig_check_ip_iface_bras_apps_filter),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, http_proxy_profile), "http-proxy-profile")
        .with_check(ZEXconfig_check_ip_iface_http_proxy_profile),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, https_proxy_profile), "https-proxy-profile")
        .with_check(ZEXconfig_check_ip_iface_https_proxy_profile),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, location), "location").with_check(ZEXconfig_check_ip_iface_location),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ipv6_enable), "ipv6-enable").with_check(ZEXconfig_check_ip_iface_ipv6_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, mdns_reflector), "mdns-reflector").with_check(ZEXconfig_check_ip_iface_mdns_reflector),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(R, ipv4_unnumbered), "ipv4-unnumbered"),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(R, ipv6_unnumbered), "ipv6-unnumbered"),
    zex::enumeration(ZEX_FIELD(R, ips_mode), "ips-mode", ZEXconfig_ip_iface_ips_mode_stringize,
                     ZEXconfig_ip_iface_ips_mode_parse).dflt(0).with_check(ZEXconfig_check_ip_iface_ips_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, mpls_enable), "mpls-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ldp_enable), "ldp-enable").with_check(ZEXconfig_check_ip_iface_ldp_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, ldp_hello_holdtime), "ldp-hello-holdtime").dflt(static_cast<uint64_t>(-1))
        .with_check(ZEXconfig_check_ip_iface_ldp_hello_holdtime),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, ldp_hello_interval), "ldp-hello-interval").dflt(static_cast<uint64_t>(-1))
        .with_check(ZEXconfig_check_ip_iface_ldp_hello_interval),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ldp_bfd_enable), "ldp-bfd-enable"),
};

// The sub-nodes embedded in the record. Each one listed here is also initialised in
// ZEXconfig_init_ip_iface with the record as its parent, so a new child needs a line in both
// places.
constexpr zex::ChildDecl kIfaceChildren[] = {
    zex::child(ZEX_FIELD(R, static_addrs), "static-addrs", ZEXconfig_ip_iface_prefixes_reflection_init),
    zex::child(ZEX_FIELD(R, helper_addrs), "helper-addrs", ZEXconfig_ip_iface_helper_addresses_reflection_init),
    zex::child(ZEX_FIELD(R, dhcp_client), "dhcp-client", ZEXconfig_ip_iface_dhcp_client_reflection_init),
    zex::child(ZEX_FIELD(R, dhcp6_client), "dhcp6-client", ZEXconfig_ip_iface_dhcp6_client_reflection_init),
    zex::child(ZEX_FIELD(R, dhcp6_relay), "dhcp6-relay", ZEXconfig_ip_iface_dhcp6_relay_ifaces_reflection_init),
    zex::child(ZEX_FIELD(R, ospf), "ospf", ZEXconfig_ip_iface_ospf_reflection_init),
    zex::child(ZEX_FIELD(R, ipv6_ospf), "ipv6-ospf", ZEXconfig_ip_iface_ipv6_ospf_reflection_init),
    zex::child(ZEX_FIELD(R, rip_neighbors), "rip-neighbors", ZEXconfig_routing_rip_neighbors_reflection_init),
    zex::child(ZEX_FIELD(R, rip_summaries), "rip-summaries", ZEXconfig_routing_rip_summaries_reflection_init),
    zex::child(ZEX_FIELD(R, ipv6_rip_summaries), "ipv6-rip-summaries", ZEXconfig_routing_ipv6_rip_summaries_reflection_init),
    zex::child(ZEX_FIELD(R, icmp), "icmp", ZEXconfig_ip_iface_icmp_reflection_init),
    zex::child(ZEX_FIELD(R, arp), "arp", ZEXconfig_ip_iface_arp_reflection_init),
    zex::child(ZEX_FIELD(R, ipv6_nd), "ipv6-nd", ZEXconfig_ip_iface_ipv6_nd_reflection_init),
    zex::child(ZEX_FIELD(R, bfd), "bfd", ZEXconfig_bfd_reflection_init),
    zex::child(ZEX_FIELD(R, sla_responder), "sla-responder", ZEXconfig_ip_iface_sla_responder_reflection_init),
    zex::child(ZEX_FIELD(R, tcp), "tcp", ZEXconfig_ip_iface_tcp_reflection_init),
    zex::child(ZEX_FIELD(R, tcpv6), "tcpv6", ZEXconfig_ip_iface_tcpv6_reflection_init),
    zex::child(ZEX_FIELD(R, isis), "isis", ZEXconfig_ip_iface_isis_reflection_init),
};

// The shared map form is built first and the byte order callback is then set on the copy. The
// function is constexpr, so the finished declaration is still a compile-time constant.
constexpr zex::NodeDecl iface_decl() {
    zex::NodeDecl d = zex::map("ip_iface_ref_init", kIfaceAttrs, kIfaceChildren);
    // Needed because the descriptor is not among the attributes: its bytes are swapped by this
    // callback of the element.
    d.cb.byte_order = ZEXconfig_ip_iface_byte_order;
    return d;
}
constexpr zex::NodeDecl kIfaceDecl = iface_decl();

// Describes a list of pointers: a slot is null or points to a separately allocated record of
// sizeof(R) bytes. An element has no stored name; it is printed from its descriptor and parsed
// back into it. The unit of an element comes from the element itself through the element_unit_get
// callback.
constexpr zex::NodeDecl kIfacesDecl = zex::list(
    "ip_ifaces_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IP_IFACES_CNT,
    zex::ElementDecl{sizeof(R), ZEXconfig_ip_iface_reflection_init, ZEXconfig_ip_iface_name_get,
                     ZEXconfig_ip_iface_name_set, ZEXconfig_ip_iface_default_get},
    zex::Callbacks{
        .names_get = ZEXconfig_ip_ifaces_names_get,
        .element_unit_get = ZEXconfig_ip_ifaces_element_unit_get,
        .create = ZEXconfig_ip_ifaces_create,
        .alloc = ZEXconfig_ip_ifaces_alloc,
        .clear = ZEXconfig_ip_ifaces_clear,
        .filter_init = ZEXconfig_ip_ifaces_filter_init,
        .filter_is_filtered_object = ZEXconfig_ip_ifaces_filter_is_filtered_object,
    },
    ZEXobject_unit_mode_element);

constexpr zex::AttrDecl kTopAttrs[] = {
    zex::enumeration(ZEX_FIELD(ZEXconfig_ip_interfaces_t, start_mode), "start_mode",
                     ZEXconfig_ip_interfaces_start_mode_stringize, ZEXconfig_ip_interfaces_start_mode_parse).dflt(0),
};
constexpr zex::ChildDecl kTopChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_ip_interfaces_t, ifaces), "ifaces", ZEXconfig_ip_ifaces_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_ip_interfaces_t, vrrps), "vrrps", ZEXconfig_vrrps_reflection_init),
};
constexpr zex::NodeDecl kTopDecl = zex::map("ip_interfaces_ref_init", kTopAttrs, kTopChildren);

// Prints a descriptor into the caller's buffer and returns 0, or logs and returns -1. Taking the
// array by reference lets the compiler refuse a buffer of another size. The caller passes its name
// as fn because many calls sit inside a lambda, where __func__ would name the lambda's call
// operator.
int stringize(const ZEXconfig_iface_desc_t *desc, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn) {
    memset(buf, 0, sizeof buf);
    if (ZEXconfig_iface_stringize_desc(desc, 0, buf, sizeof buf) == 0) return 0;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return -1;
}

// A new interface's record while a load runs: the init of its twenty nodes,
// made once per scope and copied.
thread_local zex::core::RecordTemplate g_iface_template(sizeof(R), ZEXconfig_init_ip_iface);

// A callback named an element of the list: its name as the list sees it.
void named(const R *e) {
    // A record that stands outside a list has no parent, so there is no set of held names to
    // update. A descriptor that cannot be printed gives a null name and is left out as well.
    if (!e->hdr.parent) return;
    if (const char *n = ZEXconfig_ip_iface_name_get(e)) zex::core::held_name_added(e->hdr.parent, n);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ip_interfaces, kTopDecl)
ZEX_REFLECTION_INIT(ip_ifaces, kIfacesDecl)
ZEX_REFLECTION_INIT(ip_iface, kIfaceDecl)

void ZEXconfig_init_ip_interfaces(void *o, void *parent) {
    // When the header cannot be set up the function stops before it touches any field, as do the
    // other two init functions.
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_interfaces, ZEXconfig_ip_interfaces_reflection_init,
                          __func__, __LINE__))
        return;
    auto *n = static_cast<ZEXconfig_ip_interfaces_t *>(o);
    n->start_mode = ZEXCONFIG_IP_START_MODE_SILENT;
    // Both children are embedded in the node and take it as their parent. The interface list does
    // not start empty: its init creates the Ethernet ports.
    ZEXconfig_init_ip_ifaces(&n->ifaces, n);
    ZEXconfig_init_vrrps(&n->vrrps, n);
}

// Sets up the list and gives it one interface for each Ethernet port that the port map reports,
// over all units. Interfaces of other kinds are added later by the create functions. Failing to
// describe or create such a port is treated as fatal, since the node would otherwise start without
// an interface it is meant to have.
void ZEXconfig_init_ip_ifaces(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_ifaces, ZEXconfig_ip_ifaces_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<ZEXconfig_ip_ifaces_t *>(o);
    // The sorted-list functions find the list's descriptor through the type
    // registry, which a root initialised first thing may not have yet.
    if (!ZEXobject_clbks.registry) ZEXconfig_callbacks_init();
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__interfaces_ports,
                                        ZEXCONFIG_IFACE_PORTS_MAX, ZEXCONFIG_IFACE_PORTS_PER_UNIT, 0);
    for (int32_t idx; (idx = ZEXobject_units_set_iterator_next(&it)) >= 0;) {
        // Only indexes for which the map answers exactly 1 go on; the others are passed over
        // without a message.
        if (ZEXinterfaces_map_get_by_idx(idx) != 1) continue;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // The descriptor is asked for before the kind is known, so a mapped port of any kind must
        // have one, not just the Ethernet ports that get an interface.
        if (ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(idx), &d) != 0) {
            ZEX_LOG_ERR("<%s> Unsupported port type(port_idx: %d)", __func__, idx);
            ZEXlog_fatal_assert(__LINE__, "0 == ZEXconfig_iface_port_to_desc(port_idx, &desc)");
        }
        // The && keeps other kinds of port from being created. The create returns a slot index, so
        // 0 is a success and only a negative result is a failure.
        if (ZEXconfig_iface_desc_is_port_eth(&d) && ZEXconfig_ip_ifaces_create_iface_by_desc(l, &d) < 0) {
            ZEX_LOG_ERR("<%s> Cannot create ip iface (port_idx: %d)", __func__, idx);
            ZEXlog_fatal_assert(__LINE__, "0 <= ZEXconfig_ip_ifaces_create_iface_by_desc(ifaces, &desc)");
        }
    }
    // Ports arrive in index order while the list is ordered by name. The sort leaves it in the
    // order that the searches by name depend on.
    ZEXobject_list_sort(l);
}

// Fills a record with the values of an interface that has no settings yet. The template used by
// the create function is made by this function and copied for many interfaces, so nothing written
// here may depend on which interface is meant; the create sets the descriptor afterwards.
void ZEXconfig_init_ip_iface(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface, ZEXconfig_ip_iface_reflection_init, __func__, __LINE__, false))
        return;
    auto *r = static_cast<R *>(o);
    r->desc = r->ipv4_unnumbered = r->ipv6_unnumbered = ZEXconfig_iface_desc_none;
    // A name counts as unset when its first byte is zero. A new name field of the record belongs
    // in this list as well as in kIfaceAttrs.
    for (char *t : {r->circuit_id, r->remote_id, r->nat_proxy_arp_pool, r->route_map, r->bras_object_group_name,
                    r->bras_apps_filter, r->http_proxy_profile, r->https_proxy_profile, r->location})
        t[0] = 0;
    // 2 is "keep" in kRelayAction.
    r->relay_action = 2;
    r->relay_option_insert = 0;
    r->helper_addr_vrrp_group = 0;
    r->is_rip_passive = 0;
    // 1 is "multicast" in kRipMode. The metric of 1, split horizon and poison reverse set below
    // start the same for IPv4 and IPv6.
    r->rip_mode = 1;
    r->rip_metric = 1;
    r->rip_split_horizon = r->rip_poison_reverse = 1;
    r->rip_bfd_enable = 0;
    r->ipv6_is_rip_passive = 0;
    r->ipv6_rip_metric = 1;
    r->ipv6_rip_split_horizon = r->ipv6_rip_poison_reverse = 1;
    r->ipv6_rip_bfd_enable = 0;
    r->ipv6_enable = r->mdns_reflector = r->mpls_enable = r->ldp_enable = r->ldp_bfd_enable = 0;
    // 0 is neither "inline" (1) nor "monitor" (2), so a new interface has no ips mode chosen.
    r->ips_mode = 0;
    // -1 means no timer value was given and matches the default that kIfaceAttrs declares for both
    // fields.
    r->ldp_hello_holdtime = r->ldp_hello_interval = -1;
    // From here on the children are set up, each with the record as its parent. They follow the
    // plain fields and must cover every entry of kIfaceChildren.
    ZEXconfig_init_ip_iface_prefixes(&r->static_addrs, r);
    ZEXconfig_init_ip_iface_helper_addresses(&r->helper_addrs, r);
    network_ip_address_init(&r->helper_addr_gateway_ip);
    ZEXconfig_init_ip_iface_ospf(&r->ospf, r);
    ZEXconfig_init_ip_iface_ipv6_ospf(&r->ipv6_ospf, r);
    ZEXconfig_init_routing_rip_neighbors(&r->rip_neighbors, r);
    ZEXconfig_init_routing_rip_summaries(&r->rip_summaries, r);
    ZEXconfig_init_routing_ipv6_rip_summaries(&r->ipv6_rip_summaries, r);
    ZEXconfig_init_ip_iface_dhcp_client(&r->dhcp_client, r);
    ZEXconfig_init_ip_iface_dhcp6_client(&r->dhcp6_client, r);
    ZEXconfig_init_ip_iface_dhcp6_relay_ifaces(&r->dhcp6_relay, r);
    ZEXconfig_init_ip_iface_icmp(&r->icmp, r);
    ZEXconfig_init_ip_iface_arp(&r->arp, r);
    ZEXconfig_init_bfd(&r->bfd, r);
    ZEXconfig_init_ip_iface_ipv6_nd(&r->ipv6_nd, r);
    ZEXconfig_init_ip_iface_tcp(&r->tcp, r);
    ZEXconfig_init_ip_iface_tcpv6(&r->tcpv6, r);
    ZEXconfig_init_ip_iface_sla_responder(&r->sla_responder, r);
    ZEXconfig_init_ip_iface_isis(&r->isis, r);
}

// Prints the name from the descriptor at every call, as the record stores none. The result lies in
// one of two static buffers used in turn, so two names can be compared in one expression, but a
// third call overwrites the first. A caller that keeps a name longer has to copy it. Null comes
// back for a null record or a descriptor that cannot be printed.
const char *ZEXconfig_ip_iface_name_get(const void *o) {
    static char bufs[2][ZEXCONFIG_IFACE_NAME_SIZE];
    static int turn;
    if (!o) return nullptr;
    // turn starts at 0, so the first call flips it to 1 and uses bufs[1], the second uses bufs[0]
    // and the third is back at bufs[1].
    char *b = bufs[turn ^= 1];
    memset(b, 0, ZEXCONFIG_IFACE_NAME_SIZE);
    const ZEXconfig_iface_desc_t &d = static_cast<const R *>(o)->desc;
    if (ZEXconfig_iface_stringize_desc(&d, 0, b, ZEXCONFIG_IFACE_NAME_SIZE) != 0) return nullptr;
    return b;
}

// The text is parsed into a local descriptor first, so a name that does not parse leaves the
// record as it was.
int ZEXconfig_ip_iface_name_set(void *o, const char *name) {
    ZEXconfig_iface_desc_t d;
    if (!o || !name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    static_cast<R *>(o)->desc = d;
    // Must follow the assignment, because the name it reports is printed from the descriptor just
    // stored.
    named(static_cast<const R *>(o));
    return 0;
}

// The record is built on the first call and the same pointer is returned from then on. It is
// shared by all callers, so it is to be read and compared with, neither changed nor freed.
void *ZEXconfig_ip_iface_default_get(void) {
    static R *rec = zex::og::default_record<R>(ZEXconfig_init_ip_iface, zex::og::NoFinish{}, "NULL != ip_iface_default");
    return rec;
}

// Finds the physical port behind an interface. Null is an ordinary answer for an interface that is
// not a port, and for a port descriptor without an index. Otherwise the entry of the port table is
// returned as it stands, and the root keeps ownership.
struct ZEXconfig_interfaces_port *ZEXconfig_ip_iface_port_get(const R *iface, const void *root) {
    if (!zex::given(__func__, __LINE__, {{iface, "iface"}, {root, "root"}})) return nullptr;
    if (!ZEXconfig_iface_desc_is_port(&iface->desc)) return nullptr;
    const int idx = ZEXconfig_iface_desc_to_port(&iface->desc);
    if (idx < 0) return nullptr;
    return static_cast<const ZEXconfig_root_t *>(root)->interfaces.ports.ports[idx];
}

// Swaps the descriptor unless the order asked for is big endian, when nothing is done. The other
// fields are not handled here. The result is 0 in every case, also for a null record.
int ZEXconfig_ip_iface_byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        ZEXconfig_iface_desc_t_bswap(&static_cast<R *>(o)->desc);
        // The swap changes the value of the descriptor and with it the printed name. What was
        // derived from the old bytes is dropped, and the name is reported again after the swap.
        zex::ip::routed_ifaces_stale();
        named(static_cast<const R *>(o));
    }
    return 0;
}

// Creates the interface, or finds the one that exists, and returns its slot or -1. Printing the
// name here gives the list the one spelling it is sorted and searched by.
int ZEXconfig_ip_ifaces_create_iface_by_desc(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_ifaces_create_iface_by_desc", __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return -1;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (stringize(desc, name, "ZEXconfig_ip_ifaces_create_iface_by_desc") != 0) return -1;
        return ZEXconfig_ip_ifaces_create_iface_named(ifaces, desc, name);
    });
}

// Saves printing the name when the caller already has it. The given text is used only if it is
// exactly what the descriptor prints as. Any other spelling would put the element in the wrong
// place of the sorted list, so the name is then printed afresh.
int ZEXconfig_ip_ifaces_create_iface_for_name(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc,
                                              const char *name) {
    return zex::core::is_print(name, *desc) ? ZEXconfig_ip_ifaces_create_iface_named(ifaces, desc, name)
                                            : ZEXconfig_ip_ifaces_create_iface_by_desc(ifaces, desc);
}

}  // extern "C"

// Does the work of the create functions. The name must be the printed form of the descriptor,
// which is not checked here. Creating an interface that exists is no error: its slot is returned
// and its settings stay untouched.
extern "C" int ZEXconfig_ip_ifaces_create_iface_named(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc,
                                                      const char *name) {
    // Messages carry the name of the public create by descriptor, whichever way the call came in.
    static constexpr const char *kFn = "ZEXconfig_ip_ifaces_create_iface_by_desc";
    zex::ip::routed_ifaces_early(*ifaces);
    // A new interface of a load is certainly absent: no search for it.
    const zex::core::HeldNames *held = zex::core::held_names_of(ifaces, ZEXconfig_ip_iface_name_get);
    // The key is computed once and serves both the test for absence below and the entry of the new
    // name at the end.
    const zex::core::HeldNames::Key key = zex::core::HeldNames::key_of(name);
    // The held names can prove only that a name is absent. If they lack the key, idx is -1 without
    // a search; if they may hold it, or there is no such set, the search decides.
    int idx = held && !held->may_hold(key) ? -1 : ZEXobject_SORTED_LIST_search_element_idx(ifaces, name);
    if (idx >= 0) return idx;
    idx = ZEXobject_SORTED_LIST_insert_fast(ifaces, name);
    if (idx < 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_SORTED_LIST_insert_fast failed", kFn);
        return -1;
    }
    // The slot may still point to a record that is no longer in use, which is then reused instead
    // of allocating a new one.
    R *slot = ifaces->element[idx];
    // A fresh record for another kind of interface leaves the routed index valid. A port, a trunk
    // or a reused record makes it stale.
    if (slot || ZEXconfig_iface_desc_is_port(desc) || ZEXconfig_iface_desc_is_trunk(desc)) zex::ip::routed_ifaces_stale();
    if (slot) {
        // A record handed back for reuse belonged to another interface: its
        // addresses and other sub-lists go before it is initialised again.
        if (slot->hdr.type == ZEXconfig_type__ip_iface) {
            // The address index is marked stale because the addresses of the old interface go with
            // the clear. The clear has to come before the template is copied over the record, or
            // the pointers to its sub-lists would be overwritten and their memory lost.
            ZEXconfig_ip_addr_index_stale();
            ZEXobject_clear(slot);
        }
    } else {
        // Not calloc: its clear and the template's runs after it wrote the
        // record's lines twice (hundreds of them, out of the cache); the fill
        // writes every byte once.
        slot = static_cast<R *>(malloc(sizeof(R)));
        // The pointer is stored before it is checked. If the allocation failed the slot holds
        // null, and the sort in the error branch puts the list back in order after the insert.
        ifaces->element[idx] = slot;
        if (!zex::given(
                kFn, __LINE__, {{slot, "ifaces->element[iface_idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", kFn);
            ZEXobject_list_sort(ifaces);
            return -1;
        }
    }
    // The order matters: the template carries the empty descriptor, so the real one is written
    // after the copy. The record is marked in use only when it is complete, and its name is
    // recorded last.
    g_iface_template.fill(slot, ifaces, false);
    slot->desc = *desc;
    ZEXobject_set_in_use(&slot->hdr, 1);
    zex::core::held_name_added(ifaces, key);
    // The index holds only until the list is next inserted into or sorted, since either can move
    // elements.
    return idx;
}

extern "C" {

// The create callback of the list. The name is parsed and then printed again from the descriptor,
// so another accepted spelling leads to the same element. root and err must be given, though only
// list and name are used.
int ZEXconfig_ip_ifaces_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    return ZEXconfig_ip_ifaces_create_iface_by_desc(static_cast<ZEXconfig_ip_ifaces_t *>(list), &d);
}

// Picks a slot for a name and changes nothing in the list. With slots 0 to 2 in use, a name held
// by slot 1 gives 1 and a new name gives 3. The loop ends at the first free slot, so it relies on
// the slots in use coming first. -1 means that the name does not parse or that other interfaces
// fill the whole list.
int ZEXconfig_ip_ifaces_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    auto *l = static_cast<ZEXconfig_ip_ifaces_t *>(list);
    for (int i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        const R *e = l->element[i];
        if (!ZEXobject_in_use(e) || ZEXconfig_iface_desc_cmp(&e->desc, &d) == 0) return i;
    }
    return -1;
}

// Frees the record of a slot and sets the slot to null. A null list, an index out of range or an
// empty slot gives -1. The gap stays, so a caller that needs the list in order sorts it
// afterwards, as ZEXconfig_ip_iface_remove_by_desc does.
int ZEXconfig_ip_ifaces_clear(void *list, uint32_t idx) {
    auto *l = static_cast<ZEXconfig_ip_ifaces_t *>(list);
    if (!l || idx >= ZEXCONFIG_IP_IFACES_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "ifaces->element[idx]", -1);
    // The change has to be marked while the record still exists. The two indexes are marked stale
    // before the memory goes, so that they are not used with what they learnt from it.
    mark_changed(l->element[idx]);
    ZEXconfig_ip_addr_index_stale();
    zex::ip::routed_ifaces_stale();
    // Sub-lists of pointers are freed with the element.
    ZEXobject_clear(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

// Tells the list which unit an element belongs to, read from its descriptor. An empty slot or a
// bad index gives -1 silently, while a record that is present but not in use is also logged.
int ZEXconfig_ip_ifaces_element_unit_get(void *list, uint32_t idx) {
    auto *l = static_cast<ZEXconfig_ip_ifaces_t *>(list);
    if (!l || idx >= ZEXCONFIG_IP_IFACES_CNT || !l->element[idx]) return -1;
    const R *e = l->element[idx];
    if (!ZEXobject_in_use(e)) {
        ZEXlog_is_not(__func__, __LINE__, "(0 != ((ip_iface)->obj_flags & ZEXobject_flag_active))");
        return -1;
    }
    return e->desc.unit;
}

// Returns the slot of an interface or -1, trying the cheapest source first: the copied descriptors
// of a validation, then the slot index of an open scope, then the search by printed name. The
// first two can only confirm a hit; a miss in them always goes on to the name.
int ZEXconfig_ip_iface_search_by_desc(const ZEXconfig_ip_interfaces_t *ipi, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_search_by_desc", __LINE__, {{ipi, "ip_interfaces"}, {desc, "desc"}})) return -1;
        // A validation answers from the copies of the descriptors, without the
        // records; what they lack is searched by name as outside it.
        const zex::ip::IfaceSlots *kept = zex::ip::read_only_iface_slots(&ipi->ifaces);
        if (kept)
            if (const int32_t i = kept->slot_of(*desc); i >= 0) return i;
        bool fresh = false;
        // The index is not asked for when the copies exist, and it is null when no scope is open.
        // fresh is set for a new index, which is then filled once from the whole list.
        zex::core::SlotIndex *index = kept ? nullptr : zex::core::slot_index(&ipi->ifaces, &kIfaceSlots, &fresh);
        if (index && fresh) learn_slots(*index, ipi->ifaces);
        if (index) {
            const uint32_t i = index->slot_of(iface_key(*desc));
            // An unknown key can give a slot beyond the array, so the range is tested before the
            // element is read. The slot is only a hint, and the full descriptor has to match
            // before it is returned.
            const R *e = i < ZEXCONFIG_IP_IFACES_CNT ? ipi->ifaces.element[i] : nullptr;
            if (ZEXobject_in_use(e) && !memcmp(&e->desc, desc, sizeof *desc)) return static_cast<int>(i);
        }
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (stringize(desc, name, "ZEXconfig_ip_iface_search_by_desc") != 0) return -1;
        // A name the list certainly lacks (a new interface of a load, asked
        // for before its create) is not searched for.
        const zex::core::HeldNames *held = zex::core::held_names_of(&ipi->ifaces, ZEXconfig_ip_iface_name_get);
        if (held && !held->may_hold(name)) return -1;
        const int idx = ZEXobject_SORTED_LIST_search_element_idx(&ipi->ifaces, name);
        // Only a slot that was found is remembered. A miss is not, because the interface may be
        // created later within the same scope.
        if (index && idx >= 0) index->learn(iface_key(*desc), static_cast<uint32_t>(idx));
        return idx;
    });
}

// Accepts an interface in any form that can be turned into a descriptor. Null, or one that has no
// descriptor, gives -1, the same answer as an interface that is not in the list.
int ZEXconfig_ip_iface_search_by_iface(const ZEXconfig_ip_interfaces_t *ipi, const void *iface) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!iface || ZEXconfig_iface_to_desc(iface, &d) != 0) return -1;
    return ZEXconfig_ip_iface_search_by_desc(ipi, &d);
}

// Returns the record in the list itself, not a copy, and null if there is none. It stays owned by
// the list and is gone once its slot is cleared.
ZEXconfig_ip_iface_t *ZEXconfig_ip_iface_get_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!root || !desc) return nullptr;
    const auto *ipi = &static_cast<const ZEXconfig_root_t *>(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, desc);
    return idx < 0 ? nullptr : ipi->ifaces.element[idx];
}

}  // extern "C"

namespace {

// The users that hold an interface's IP settings: an IKE gateway that
// assigns it as its local interface, and a VRRP group elsewhere that
// inherits the state of one of its groups. True when one refuses (the
// reason written, or only logged for a name that cannot be printed).
bool ip_iface_removal_blocked(ZEXconfig_root_t *r, const R *e, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_iface_remove_by_desc";
    // The gateways in use are taken to come first, so the first unused entry ends the loop.
    for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) {
        const ZEXconfig_ike_gateway_t *g = r->security.ike.gateways.gateways[i];
        if (!ZEXobject_in_use(g)) break;
        if (ZEXconfig_iface_desc_cmp(&g->assign_interface, &e->desc) != 0) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        // The interface is known to be in use at this point, so the removal is refused even when
        // its name cannot be printed for the message.
        if (stringize(&e->desc, name, kFn) != 0) return true;
        // The precision bounds the gateway name to its field, so it prints correctly even if it
        // fills the field without a terminating zero.
        zex::err::append(err, "check ip interfaces: Interface '%s' used on IKE gateway '%.*s' as local interface", name,
               static_cast<int>(sizeof g->name), g->name);
        return true;
    }
    const ZEXconfig_vrrps_t *vrrps = vrrps_of(r->ip_interfaces);
    // The set is copied into a local, so a later call that returns the same static object cannot
    // change it during the nested loops.
    const Units units = *ZEXconfig_iface_desc_to_units_set_static(&e->desc);
    const ZEXconfig_vrrp_t *inheritor = nullptr;
    // Looks for a pair of enabled groups: a inherits from a group number, and b has that number
    // and sits on this interface. If a has inherit_vrid 5 and b is group 5 here, a becomes the
    // inheritor. An inherit_vrid of -1 means that a inherits from nobody. The callbacks return
    // false to end the walk once a pair is found.
    for_each_vrrp(vrrps, units, [&](const ZEXconfig_vrrp_t &a) {
        if (!a.enable || a.inherit_vrid == -1) return true;
        for_each_vrrp(vrrps, units, [&](const ZEXconfig_vrrp_t &b) {
            if (b.enable && b.vrid == a.inherit_vrid && ZEXconfig_iface_desc_cmp(&b.desc, &e->desc) == 0) inheritor = &a;
            return !inheritor;
        });
        return !inheritor;
    });
    if (!inheritor) return false;
    // The two calls append to one message, which names first the interface to be removed and then
    // the one whose group inherits from it.
    zex::err::append(err, "check ip interfaces: VRRP on interface '%s'", iface_name(e->desc, 0, kFn).c_str());
    zex::err::append(err, " is used as inherit vrrp on interface %s", iface_name(inheritor->desc, 0, kFn).c_str());
    return true;
}

}  // namespace

// Removes an interface after asking those that use it: IKE gateways, inheriting VRRP groups and
// the cluster. These refusals come before anything is changed. Then the VRRP groups of the
// interface go, then its record, and last the list is sorted. An interface that is not found gives
// -1 without a text in err.
extern "C" int ZEXconfig_ip_iface_remove_by_desc(void *root, const ZEXconfig_iface_desc_t *desc,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_remove_by_desc", __LINE__, {{root, "root"}, {desc, "desc"}, {err, "err"}})) return -1;
        auto *r = as_root(root);
        const int idx = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, desc);
        if (idx < 0) return -1;
        if (ip_iface_removal_blocked(r, r->ip_interfaces.ifaces.element[idx], err)) return -1;
        ZEXconfig_iface_desc_t cluster_if;
        // The root keeps the cluster interface in a field of another type, so its bytes are copied
        // into a real descriptor before the comparison.
        memcpy(&cluster_if, r->cluster.cluster_interface, sizeof cluster_if);
        if (ZEXconfig_iface_desc_cmp(&cluster_if, desc) == 0) {
            zex::err::append(err, "check ip interfaces: interface %s is used as `cluster-interface`", iface_name(*desc).c_str());
            return -1;
        }
        // The groups go first, so that no VRRP group is left on an interface that no longer
        // exists. If this fails, the interface stays.
        if (ZEXconfig_vrrps_remove_by_desc(root, desc, err) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_vrrps_remove_by_desc failed", "ZEXconfig_ip_iface_remove_by_desc");
            return -1;
        }
        // idx dates from the search above, so nothing in between may move the elements of the
        // interface list.
        if (ZEXconfig_ip_ifaces_clear(&r->ip_interfaces.ifaces, static_cast<uint32_t>(idx)) != 0) {
            ZEX_LOG_ERR("<%s> error remove ip iface", "ZEXconfig_ip_iface_remove_by_desc");
            return -1;
        }
        // The clear left a null slot in the middle of the list. Sorting closes the gap, which the
        // name searches and the walk in ZEXconfig_ip_ifaces_alloc rely on. Slots found earlier may
        // be different afterwards.
        ZEXobject_list_sort(&r->ip_interfaces.ifaces);
        return 0;
    });
}
