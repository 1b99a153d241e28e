// The small sub-nodes of an IP interface: DHCP and DHCPv6 clients, ICMP,
// ARP, neighbour discovery with its advertised prefixes, and the TCP MSS
// clamps, with their checks.
#include <cstdio>

#include "internal.hpp"
#include "zex_board.h"
#include "zexobject_decl.hpp"
#include "zexconfig/sla_wan.h"
#include "zexconfig/interfaces_ports.h"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "boundary.hpp"

using namespace zex::ip;


namespace {

using DC = ZEXconfig_ip_iface_dhcp_client_t;
using D6 = ZEXconfig_ip_iface_dhcp6_client_t;
using ND = ZEXconfig_ip_iface_ipv6_nd_t;
using NP = ZEXconfig_ip_iface_ipv6_nd_prefix_t;
using NL = ZEXconfig_ip_iface_ipv6_nd_prefixes_t;

// A routed interface: ports and port-channels in routerport or hybrid mode.
int l3_port_mode(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err) {
    return ZEXconfig_ip_iface_check_L3_port_mode(root, &d, err);
}

}  // namespace

// The port-mode test of the client settings: they need a routed interface.
extern "C" int ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                                      ZEXobject_error_description *err) {
    // The value itself is not judged, only the interface that owns the node, which is why one
    // function serves attributes of several types and both client versions.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null value of size 0 is a cleared attribute and passes whatever the port mode, so a
    // setting can still be removed after the port has stopped being routed.
    if (!ptr) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(__func__, __LINE__, "size", 0, 0), -1;
    const ZEXconfig_ip_iface_t *iface = iface_of_child(o);
    // A node with no owning interface has no port mode to test and is accepted.
    return iface ? l3_port_mode(root, iface->desc, err) : 0;
}

namespace {

// The attributes that both client types have, written once so that the two tables stay alike. T
// supplies the fields, and server_check is the one check that differs by address family; the other
// attributes share the port-mode test. The expansion ends without a comma, so the place of use
// adds its own.
#define CLIENT_COMMON(T, server_check)                                                                             \
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, server_addr), "server_addr").with_check(server_check),            \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, timeout), "timeout").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),                     \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, retry), "retry").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),                         \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, reboot), "reboot").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),                       \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, select_timeout), "select_timeout").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),       \
        zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(T, lease_time), "lease_time").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),             \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, vendor_class_id), "vendor_class_id").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),    \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_vendor_specific), "ignore_vendor_specific").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode), \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_domain_name), "ignore_domain_name").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode), \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_dns_nameserver), "ignore_dns_nameserver").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode)

// ignore_tftp_server has a check of its own because setting it can take away the last client that
// supplies a boot host; that check includes the port-mode test the plain options get.
constexpr zex::AttrDecl kDhcpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, enable), "enable").with_check(ZEXconfig_check_ip_iface_dhcp_client_enable),
    CLIENT_COMMON(DC, ZEXconfig_check_ip_iface_dhcp_client_server_addr),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, ignore_tftp_server), "ignore_tftp_server")
        .with_check(ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, ignore_netbios_nameserver), "ignore_netbios_nameserver").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, ignore_classful_static_route), "ignore_classful_static_route").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, ignore_classless_static_route), "ignore_classless_static_route").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(DC, ignore_router), "ignore_router").with_check(ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode),
};
constexpr zex::AttrDecl kDhcp6Attrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(D6, enable), "enable").with_check(ZEXconfig_check_ip_iface_dhcp6_client_enable),
    CLIENT_COMMON(D6, ZEXconfig_check_ip_iface_dhcp6_client_server_addr),
};
// A declaration pairs a name with an attribute table; the IP_REF lines further down turn it into
// the reflection function of the node type.
constexpr zex::NodeDecl kDhcpDecl = zex::leaf("ip_iface_dhcp_client_ref_init", kDhcpAttrs);
constexpr zex::NodeDecl kDhcp6Decl = zex::leaf("ip_iface_dhcp6_client_ref_init", kDhcp6Attrs);

using IC = ZEXconfig_ip_iface_icmp_t;
constexpr zex::AttrDecl kIcmpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IC, unreachable), "unreachable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IC, redirect), "redirect"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IC, unreachable_v6), "unreachable-v6"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IC, redirect_v6), "redirect-v6"),
};
using AR = ZEXconfig_ip_iface_arp_t;
constexpr zex::AttrDecl kArpAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AR, reachable_time), "reachable-time").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, inspection), "inspection"),
};
using TC = ZEXconfig_ip_iface_tcp_t;
// The TCP and TCPv6 nodes share one struct, so their two tables differ only in the check, which
// carries the range of the family.
constexpr zex::AttrDecl kTcpAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TC, adjust_mss), "adjust-mss").dflt(static_cast<uint64_t>(-1))
        .with_check(ZEXconfig_check_ip_iface_tcp_adjust_mss),
};
constexpr zex::AttrDecl kTcp6Attrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TC, adjust_mss), "adjust-mss").dflt(static_cast<uint64_t>(-1))
        .with_check(ZEXconfig_check_ip_iface_tcpv6_adjust_mss),
};
constexpr zex::NodeDecl kIcmpDecl = zex::leaf("ip_iface_icmp_ref_init", kIcmpAttrs);
constexpr zex::NodeDecl kArpDecl = zex::leaf("ip_iface_arp_ref_init", kArpAttrs);
constexpr zex::NodeDecl kTcpDecl = zex::leaf("ip_iface_tcp_ref_init", kTcpAttrs);
constexpr zex::NodeDecl kTcp6Decl = zex::leaf("ip_iface_tcpv6_ref_init", kTcp6Attrs);

constexpr zex::AttrDecl kNdAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, ra_min_interval), "ra-min-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, ra_max_interval), "ra-max-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, ra_hop_limit), "ra-hop-limit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, ra_lifetime), "ra-lifetime").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ND, managed_config_flag), "managed-config-flag"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ND, other_config_flag), "other-config-flag"),
    zex::enumeration(ZEX_FIELD(ND, router_preference), "router-preference",
                     ZEXconfig_ip_iface_ipv6_nd_router_preference_stringize,
                     ZEXconfig_ip_iface_ipv6_nd_router_preference_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, reachable_time), "reachable-time").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, ns_interval), "ns-interval"),
};
constexpr zex::ChildDecl kNdChildren[] = {
    zex::child(ZEX_FIELD(ND, prefixes), "prefixes", ZEXconfig_ip_iface_ipv6_nd_prefixes_reflection_init),
};
constexpr zex::NodeDecl kNdDecl = zex::map("ip_iface_ipv6_nd_ref_init", kNdAttrs, kNdChildren);

// preferred-time is checked against the valid_time already in the node, so valid-time has to be
// raised first. From the initial 0 and 0, a preferred time of 600 is refused until the valid time
// is at least 600.
constexpr zex::AttrDecl kNdPrefixAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NP, preferred_time), "preferred-time").dflt(0)
        .with_check(ZEXconfig_check_ip_iface_ipv6_nd_prefix_preferred_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NP, valid_time), "valid-time").dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NP, no_onlink), "no-onlink"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NP, no_autonomous), "no-autonomous"),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(NP, prefix), "prefix"),
};
constexpr zex::NodeDecl kNdPrefixDecl = zex::leaf("ip_iface_ipv6_nd_prefix_ref_init", kNdPrefixAttrs);

// Router preference of the neighbour discovery: 1 "low", 2 "medium", 3 "high".
constexpr zex::enums::Entry kRouterPreferenceTexts[] = {{1, "low"}, {2, "medium"}, {3, "high"}};
constexpr ZEXconfig_enum_table_t kRouterPreferenceTable = zex::enums::table(kRouterPreferenceTexts);
// Parse and stringize both go through this one description, so the texts and the messages for an
// unknown value are kept in one place: the '%s' form for an unknown text, the '%d' form for an
// unknown number.
constexpr zex::enums::Enum kRouterPreference{&kRouterPreferenceTable, "ZEXconfig_ip_iface_ipv6_nd_router_preference_parse",
                                             "%%%s-%s-%s: <%s> unknown arg: '%s'", "%%%s-%s-%s: <%s> unknown arg: '%d'", nullptr, 0,
                                             zex::enums::Unknown::store_and_fail, true};

}  // namespace

extern "C" {

// The text sits in a static buffer that the next call overwrites, so a caller that needs two names
// at once must copy the first.
const char *ZEXconfig_ip_iface_ipv6_nd_prefix_name_get(const void *o) {
    static char buf[50];
    if (!o) return nullptr;
    if (network_ip_stringize_prefix(&static_cast<const NP *>(o)->prefix, buf, sizeof buf) != 0) {
        ZEX_LOG_ERR("<%s> cannot ip stringize prefix", __func__);
        return nullptr;
    }
    return buf;
}
int ZEXconfig_ip_iface_ipv6_nd_prefix_name_set(void *o, const char *name) {
    if (!o || !name) return -1;
    char text[50];
    snprintf(text, sizeof text, "%s", name);
    // Parsed into a local and stored on success only, so a name that does not parse leaves the
    // element's prefix as it was.
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(text, &p) != 0) { ZEX_LOG_ERR("<%s> cannot ip parse subnet '%s'", __func__, name); return -1; }
    static_cast<NP *>(o)->prefix = p;
    return 0;
}
// Initialises *p and then parses into it; the callers use *p only when true comes back. A null
// name fails like a text that does not parse and is logged as an empty one. fn puts the caller's
// name into the log.
static bool nd_parse(const char *name, network_ip_prefix_t *p, const char *fn) {
    network_ip_prefix_init(p);
    if (name && network_ip_parse_prefix(name, p) == 0) return true;
    ZEX_LOG_ERR("<%s> cannot ip parse subnet '%s'", fn, name ? name : "");
    return false;
}
// Compares parsed prefixes and not texts, so two spellings of one prefix find the same element.
// The result is the index of the first match among the elements in use; -1 covers a bad name and
// no match alike.
int ZEXconfig_ip_iface_ipv6_nd_prefixes_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    network_ip_prefix_t p;
    if (!list || !nd_parse(name, &p, "ZEXconfig_ip_iface_ipv6_nd_prefixes_search")) return -1;
    auto *l = static_cast<NL *>(list);
    for (int i = 0; i < ZEXCONFIG_IPV6_ND_PREFIXES_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && network_ip_prefix_eq(&l->element[i].prefix, &p)) return i;
    return -1;
}
// Only reports the first free index and does not mark it, so a second call gives the same index
// until something takes the slot. The name must parse, though it has no influence on which slot is
// chosen.
int ZEXconfig_ip_iface_ipv6_nd_prefixes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    network_ip_prefix_t p;
    if (!list || !nd_parse(name, &p, "ZEXconfig_ip_iface_ipv6_nd_prefixes_alloc")) return -1;
    auto *l = static_cast<NL *>(list);
    for (int i = 0; i < ZEXCONFIG_IPV6_ND_PREFIXES_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
// Takes the first free slot and marks it in use, but does not write the prefix: storing it is the
// work of the name setter given in kNdPrefixesDecl. An equal prefix already in the list is not
// looked for here; search answers that question.
int ZEXconfig_ip_iface_ipv6_nd_prefixes_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {err, "err"}})) return -1;
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(name, &p) != 0) return zex::err::append(err, "wrong ip-prefix format: '%s'", name), -1;
    // A text can parse and still not be a subnet, so this has a test and a message of its own.
    if (!network_ip_prefix_is_subnet(&p)) return zex::err::append(err, "IPv6 ND prefix must be a subnet"), -1;
    auto *l = static_cast<NL *>(list);
    for (int i = 0; i < ZEXCONFIG_IPV6_ND_PREFIXES_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) {
            ZEXobject_set_in_use(&l->element[i].hdr, 1);
            return i;
        }
    zex::err::append(err, "Maximum number of IPv6 ND prefixes: %d, delete some first", ZEXCONFIG_IPV6_ND_PREFIXES_CNT);
    return -1;
}
}  // extern "C"

namespace {

// The element count here and the bound of the loops in search, alloc and create are the same
// constant, so an index they return lies within the array.
constexpr zex::NodeDecl kNdPrefixesDecl = zex::list(
    "ip_iface_ipv6_nd_prefixes_ref_init", ZEXobject_kind_list, ZEXCONFIG_IPV6_ND_PREFIXES_CNT,
    zex::ElementDecl{sizeof(NP), ZEXconfig_ip_iface_ipv6_nd_prefix_reflection_init, ZEXconfig_ip_iface_ipv6_nd_prefix_name_get, ZEXconfig_ip_iface_ipv6_nd_prefix_name_set, nullptr},
    zex::Callbacks{
        .search = ZEXconfig_ip_iface_ipv6_nd_prefixes_search,
        .create = ZEXconfig_ip_iface_ipv6_nd_prefixes_create,
        .alloc = ZEXconfig_ip_iface_ipv6_nd_prefixes_alloc,
    });

// Sets what both client types have in common apart from the ignore flags, which the callers clear
// because the two types have different sets of them. It works on any struct with these field
// names. snprintf cuts the board type to the size of vendor_class_id and ends it with a null byte.
template <typename T>
void init_client(T *c) {
    c->enable = 0;
    network_ip_address_init(&c->server_addr);
    c->timeout = 60;
    c->retry = 300;
    c->reboot = 10;
    c->select_timeout = 0;
    c->lease_time = 86400;
    snprintf(c->vendor_class_id, sizeof c->vendor_class_id, "%s", factory_settings_get_board_type_str());
}

// lo and hi are both allowed values. A null value of size 0 clears the clamp and passes before
// anything else is asked, even on a port that is no longer routed; giving just one of pointer and
// size is an error.
int mss_check(void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t lo, uint32_t hi,
              const char *fn) {
    if (!ptr && size == 0) return 0;
    if (!ptr || size == 0) return zex::null_line(fn, __LINE__, ptr ? "size" : "ptr", -1);
    if (!zex::given(fn, __LINE__, {{o, "o"}, {err, "err"}})) return -1;
    const ZEXconfig_ip_iface_t *iface = iface_of_child(o);
    // The root is found from the node, as this function is not given one. When the root or the
    // owning interface cannot be found, the port test is skipped and the range below still
    // applies.
    void *root = root_above(o);
    if (iface && root && require_routed(root, iface->desc, err, fn, "Can not set adjust_mss on interface %s") != 0)
        return -1;
    uint32_t v = 0;
    memcpy(&v, ptr, size < 4 ? size : 4);
    // The comparison is unsigned, so -1 becomes 4294967295 and falls above hi; the message casts
    // it back and shows -1.
    if (v < lo || v > hi) return zex::err::append(err, "illegal value '%d' for MSS", static_cast<int32_t>(v)), -1;
    return 0;
}

}  // namespace

extern "C" {

// Each expansion has a static slot of its own, so a node type is built into storage that outlives
// the call and is shared with no other type. The name is pasted into the function's name and must
// match the one the tables and inits refer to.
#define IP_REF(name, decl)                                     \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void) { \
        static ZEXobject_ref_slot_t slot;                      \
        return zex::build(slot, decl);                         \
    }
IP_REF(ip_iface_dhcp_client, kDhcpDecl)
IP_REF(ip_iface_dhcp6_client, kDhcp6Decl)
IP_REF(ip_iface_icmp, kIcmpDecl)
IP_REF(ip_iface_arp, kArpDecl)
IP_REF(ip_iface_tcp, kTcpDecl)
IP_REF(ip_iface_tcpv6, kTcp6Decl)
IP_REF(ip_iface_ipv6_nd, kNdDecl)
IP_REF(ip_iface_ipv6_nd_prefixes, kNdPrefixesDecl)
IP_REF(ip_iface_ipv6_nd_prefix, kNdPrefixDecl)
#undef IP_REF

#define IP_INIT_HEADER(name)                                                                                  \
    if (!zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, __func__, __LINE__)) \
        return;

void ZEXconfig_init_ip_iface_dhcp_client(void *o, void *parent) {
    // The macro contains a return: when the header cannot be set up, the fields below are left
    // untouched. It uses the names o and parent, so an init function has to keep these parameter
    // names.
    IP_INIT_HEADER(ip_iface_dhcp_client)
    auto *c = static_cast<DC *>(o);
    init_client(c);
    // ignore_tftp_server at 0 matters beyond the client itself: client_disable asks the boot-host
    // guard only for a client that has it clear.
    c->ignore_tftp_server = c->ignore_netbios_nameserver = c->ignore_vendor_specific = c->ignore_classful_static_route =
        c->ignore_classless_static_route = c->ignore_domain_name = c->ignore_dns_nameserver = c->ignore_router = 0;
}
void ZEXconfig_init_ip_iface_dhcp6_client(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_dhcp6_client)
    auto *c = static_cast<D6 *>(o);
    init_client(c);
    c->ignore_vendor_specific = c->ignore_domain_name = c->ignore_dns_nameserver = 0;
}
void ZEXconfig_init_ip_iface_icmp(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_icmp)
    auto *c = static_cast<IC *>(o);
    // Unlike the flags of the other nodes here, these start set.
    c->unreachable = c->redirect = c->unreachable_v6 = c->redirect_v6 = 1;
}
void ZEXconfig_init_ip_iface_arp(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_arp)
    static_cast<AR *>(o)->reachable_time = -1;
    static_cast<AR *>(o)->inspection = 0;
}
void ZEXconfig_init_ip_iface_tcp(void *o, void *parent) {
    // The -1 stored here lies outside the range mss_check accepts, so it can be told apart from a
    // configured clamp.
    IP_INIT_HEADER(ip_iface_tcp)
    static_cast<TC *>(o)->adjust_mss = -1;
}
void ZEXconfig_init_ip_iface_tcpv6(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_tcpv6)
    static_cast<TC *>(o)->adjust_mss = -1;
}
void ZEXconfig_init_ip_iface_ipv6_nd_prefix(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_ipv6_nd_prefix)
    auto *p = static_cast<NP *>(o);
    // A slot starts free, which is what search skips and create looks for. Resetting a single
    // prefix therefore also gives its slot back.
    ZEXobject_set_in_use(&p->hdr, 0);
    p->preferred_time = p->valid_time = 0;
    p->no_onlink = p->no_autonomous = 0;
    network_ip_prefix_init(&p->prefix);
}
void ZEXconfig_init_ip_iface_ipv6_nd_prefixes(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_ipv6_nd_prefixes)
    for (NP &p : static_cast<NL *>(o)->element) ZEXconfig_init_ip_iface_ipv6_nd_prefix(&p, o);
}
void ZEXconfig_init_ip_iface_ipv6_nd(void *o, void *parent) {
    IP_INIT_HEADER(ip_iface_ipv6_nd)
    auto *n = static_cast<ND *>(o);
    n->ra_min_interval = 200;
    n->ra_max_interval = 600;
    n->ra_hop_limit = 64;
    n->ra_lifetime = -1;
    n->managed_config_flag = n->other_config_flag = 0;
    // 2 is "medium" in kRouterPreferenceTexts.
    n->router_preference = 2;
    n->reachable_time = -1;
    n->ns_interval = 0;
    // The list is embedded in the node and initialised with it, so resetting neighbour discovery
    // empties its prefixes as well.
    ZEXconfig_init_ip_iface_ipv6_nd_prefixes(&n->prefixes, n);
}

int ZEXconfig_ip_iface_ipv6_nd_router_preference_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kRouterPreference, str, data);
}
const char *ZEXconfig_ip_iface_ipv6_nd_router_preference_stringize(uint32_t v) {
    return zex::enums::stringize(kRouterPreference, __func__, v);
}

int ZEXconfig_check_ip_iface_tcp_adjust_mss(void *, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The bounds differ by family: 500 to 1460 here, 40 to 1940 for IPv6, all four values
        // included. A clamp of 400 is thus refused here and accepted by the IPv6 check. The
        // function name is written out because __func__ inside the lambda would name its call
        // operator.
        return mss_check(o, ptr, size, err, 500, 1460, "ZEXconfig_check_ip_iface_tcp_adjust_mss");
    });
}
int ZEXconfig_check_ip_iface_tcpv6_adjust_mss(void *, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return mss_check(o, ptr, size, err, 40, 1940, "ZEXconfig_check_ip_iface_tcpv6_adjust_mss");
    });
}

int ZEXconfig_check_ip_iface_ipv6_nd_prefix_preferred_time(void *, void *o, const void *ptr, uint32_t size,
                                                           ZEXobject_error_description *err) {
    // Unlike mss_check, this refuses a null value even with size 0: an empty value is an error
    // here and not a clear.
    if (!ptr || size == 0) return zex::null_line(__func__, __LINE__, ptr ? "size" : "ptr", -1);
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {err, "err"}})) return -1;
    int32_t v = 0;
    memcpy(&v, ptr, size < 4 ? size : 4);
    const int32_t valid = static_cast<const NP *>(o)->valid_time;
    // Equal lifetimes pass: with a valid time of 600, a preferred time of 600 is accepted and 601
    // refused.
    if (v > valid) return zex::err::append(err, "preferred lifetime %d must not exceed valid lifetime %d", v, valid), -1;
    return 0;
}

int ZEXconfig_check_ip_iface_dhcp_client_server_addr(void *, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    // Clearing the address passes before the node or err is looked at. A pointer with size 0 is
    // neither a value nor a clear and is refused.
    if (!ptr && size == 0) return 0;
    if (!zex::given(__func__, __LINE__, {{ptr, "ptr"}})) return -1;
    if (size == 0) return ZEXlog_is_eq(__func__, __LINE__, "size", 0, 0), -1;
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {err, "err"}})) return -1;
    const auto *a = static_cast<const network_ip_address_t *>(ptr);
    // The family test has to stay first, because the refusals after it word their messages for
    // IPv4 addresses.
    if (!network_ip_address_is_ip4(a)) return zex::err::append(err, "only ipv4 address is supported"), -1;
    if (network_ip_address_is_mcast(a)) {
        ZEX_LOG_DBG("<%s> network_ip4_address_is_mcast is true", __func__);
        zex::err::write(err, "multicast ipv4 address unsupported");
        return -1;
    }
    if (network_ip_address_is_experimental(a)) {
        ZEX_LOG_DBG("<%s> network_ip4_address_is_experimental is true", __func__);
        zex::err::write(err, "ipv4 class E unsupported");
        return -1;
    }
    return 0;
}

int ZEXconfig_check_ip_iface_dhcp6_client_server_addr(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!ptr && size == 0) return 0;
        if (!zex::given("ZEXconfig_check_ip_iface_dhcp6_client_server_addr", __LINE__, {{ptr, "ptr"}})) return -1;
        if (size == 0) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_dhcp6_client_server_addr", __LINE__, "size", 0, 0), -1;
        if (!zex::given("ZEXconfig_check_ip_iface_dhcp6_client_server_addr", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const ZEXconfig_ip_iface_t *iface = iface_of_child(o);
        // The interface is tested before the address, so on a port that is not routed the user
        // reads about the port and not about the address. A node without an owning interface skips
        // this test.
        if (iface && require_routed(root, iface->desc, err, "ZEXconfig_check_ip_iface_dhcp6_client_server_addr",
                                    "Can not configure DHCP server address (IPv6) on interface %s") != 0)
            return -1;
        const auto *a = static_cast<const network_ip_address_t *>(ptr);
        if (network_ip_address_is_reserved(a)) return zex::err::write(err, "reserved ipv6 address unsupported"), -1;
        if (!network_ip_address_is_mcast(a)) return 0;
        ZEX_LOG_DBG("<%s> network_ip_address_is_mcast is true", "ZEXconfig_check_ip_iface_dhcp6_client_server_addr");
        zex::err::write(err, "multicast ipv6 address unsupported");
        return -1;
    });
}

}  // extern "C"

namespace {
// Resets of the sub-nodes: cleared and initialised again under their parent.
template <uint32_t Type, void (*Init)(void *, void *)>
int reset_node(void *o, void *root, ZEXobject_error_description *err) {
    if (!zex::given("ZEXconfig_ip_iface_node_default", __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    // Type ties the instance to one node type: a node of another type is refused before anything
    // is cleared, so Init never writes the fields of one struct over another.
    if (h->type != Type) return -1;
    // Read before the clear, because Init needs the parent and nothing here relies on the clear
    // keeping it.
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    Init(o, parent);
    return 0;
}
}  // namespace

extern "C" {

int ZEXconfig_ip_iface_dhcp_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node<ZEXconfig_type__ip_iface_dhcp_client, ZEXconfig_init_ip_iface_dhcp_client>(o, root, err);
}
int ZEXconfig_ip_iface_dhcp6_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node<ZEXconfig_type__ip_iface_dhcp6_client, ZEXconfig_init_ip_iface_dhcp6_client>(o, root, err);
}
int ZEXconfig_ip_iface_ipv6_nd_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node<ZEXconfig_type__ip_iface_ipv6_nd, ZEXconfig_init_ip_iface_ipv6_nd>(o, root, err);
}
int ZEXconfig_ip_iface_ipv6_nd_prefix_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node<ZEXconfig_type__ip_iface_ipv6_nd_prefix, ZEXconfig_init_ip_iface_ipv6_nd_prefix>(o, root, err);
}

// While a DHCP boot option of the system node is on, some other interface
// that is not off must keep a DHCP client that takes the TFTP server
// address. 0 (the error record's end back where it stood), or -1 with the
// reason and, when asked, the hint to drop the boot option.
static bool boot_option_on(void *root) {
    const ZEXconfig_system_t &s = as_root(root)->system;
    return s.dhcp_boot_autoconfig || s.dhcp_boot_autoupdate;
}
static int boot_host_guard(void *root, const ZEXconfig_ip_iface_t *iface, ZEXobject_error_description *err, bool hint) {
    // The interface prefix has to be in the record before the check, so that the reason the check
    // adds reads after it. When the check passes, cutting back to start removes the prefix again,
    // while text written before the call stays.
    char *start = zex::err::end_of(err);
    zex::err::append(err, "check IP interface '%s': ", iface_name(iface->desc).c_str());
    if (ZEXconfig_system_common_check_boot_host_attr(root, err, iface) == 0) {
        zex::err::cut_back(err, start);
        return 0;
    }
    // With both boot options on, the hint names 'config'; 'update' is named when only the other
    // one is on. The callers come here only while boot_option_on holds, so the hint does not name
    // an option that is off.
    if (hint) zex::err::append(err, " or unconfigure 'boot host auto-%s'", as_root(root)->system.dhcp_boot_autoconfig ? "config" : "update");
    return -1;
}

// The WAN settings of an interface whose kind carries them; *wan stays null
// for a modem or GRE tunnel, which the DHCP client rules accept as they are.
// -1 (logged) for a kind without WAN settings or a missing record.
static int wan_of(void *root, const ZEXconfig_iface_desc_t &d, const ZEXconfig_interfaces_wan_t **wan, const char *fn) {
    *wan = nullptr;
    if (ZEXconfig_iface_desc_is_modem(&d) || ZEXconfig_iface_desc_is_gre(&d)) return 0;
    ZEXconfig_root_t *r = as_root(root);
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int i = ZEXconfig_search_interfaces_port_by_desc(&r->interfaces, &d);
        // Both tests are needed: the search can fail, and an index it finds can still lead to an
        // empty slot.
        if (i < 0 || !r->interfaces.ports.ports[i]) { ZEX_LOG_ERR("<%s> port idx invalid", fn); return -1; }
        *wan = reinterpret_cast<const ZEXconfig_interfaces_wan_t *>(r->interfaces.ports.ports[i]->wan);
        return 0;
    }
    if (ZEXconfig_iface_desc_is_trunk(&d)) {
        const int i = ZEXconfig_search_interfaces_trunk_by_desc(&r->interfaces, &d);
        if (i < 0 || !r->interfaces.trunks.trunks[i]) { ZEX_LOG_ERR("<%s> trunk idx invalid", fn); return -1; }
        *wan = reinterpret_cast<const ZEXconfig_interfaces_wan_t *>(r->interfaces.trunks.trunks[i]->wan);
        return 0;
    }
    // The three kinds reach their record in the same way and are handled together; what serves
    // both as the test for a supported kind and as the word for the log. A kind added here also
    // needs its own cast in the selection further down, whose last branch treats whatever is left
    // as a bridge.
    const char *what = ZEXconfig_iface_desc_is_interfaces_sub(&d) ? "sub"
                       : ZEXconfig_iface_desc_is_qinq(&d)         ? "qinq"
                       : ZEXconfig_iface_desc_is_bridge(&d)       ? "bridge"
                                                                  : nullptr;
    if (!what) { ZEX_LOG_ERR("<%s> invalid desc type", fn); return -1; }
    // These records are found through their own areas.
    const void *rec = ZEXconfig_get_iface_by_desc(root, &d);
    if (!rec) { ZEX_LOG_ERR("<%s> %s idx invalid", fn, what); return -1; }
    const uint8_t *node = ZEXconfig_iface_desc_is_interfaces_sub(&d) ? static_cast<const ZEXconfig_interfaces_sub_t *>(rec)->wan
                          : ZEXconfig_iface_desc_is_qinq(&d)         ? static_cast<const ZEXconfig_interfaces_qinq_t *>(rec)->wan
                                                                     : static_cast<const ZEXconfig_bridge_t *>(rec)->wan;
    *wan = reinterpret_cast<const ZEXconfig_interfaces_wan_t *>(node);
    return 0;
}

static bool iface_name_writable(const ZEXconfig_iface_desc_t &d, const char *fn) {
    // Only the success counts; the text is thrown away. client_enable asks this at the start of
    // the IPv4 path, so an interface that cannot be named is refused before anything changes.
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc is invalid", fn);
    return false;
}

// Disabling the DHCP client: refused while it is the last boot host or the
// interface's WAN next hop comes from it.
static int client_disable(void *root, const ZEXconfig_ip_iface_t *iface, ZEXobject_error_description *err, const char *fn) {
    const DC &c = iface->dhcp_client;
    // The guard writes to err and is asked only when this client can be the boot host, that is,
    // when it is on, takes the TFTP server address and a boot option is set. The order of the
    // conditions keeps it from running otherwise.
    if (c.enable && !c.ignore_tftp_server && boot_option_on(root) && boot_host_guard(root, iface, err, true) != 0) return -1;
    const ZEXconfig_interfaces_wan_t *wan = nullptr;
    if (wan_of(root, iface->desc, &wan, fn) != 0) return -1;
    // wan is still null for a modem or GRE tunnel, so the null test lets these through.
    if (wan && wan->dhcp) {
        zex::err::write(err,
                           "check 'ip address dhcp': DHCP client can't be disabled when 'wan load-balance nexthop dhcp' enabled");
        return -1;
    }
    return 0;
}

// A flag that may always be cleared (no value) and may only be set to 1:
// 1 to go on with the checks of setting it, 0 accepted, -1 refused.
static int set_flag_opening(const void *ptr, uint32_t size, const char *fn) {
    if (!ptr) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(fn, __LINE__, "size", 0, 0), -1;
    if (size != 1) {
        ZEXlog_is_ne(fn, __LINE__, "size", size, 1);
        ZEX_LOG_ERR("<%s> ivalid attribute size", fn);
        return -1;
    }
    // An explicit 0 is refused as well: the flag is cleared by a null value of size 0 and not by
    // writing 0.
    if (*static_cast<const uint8_t *>(ptr) != 1) { ZEX_LOG_ERR("<%s> attribute value is invalid", fn); return -1; }
    return 1;
}

int ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        // Clearing the flag comes back as 0 and is accepted at once, since a client that takes the
        // TFTP server address again cannot leave the system without a boot host.
        if (const int r = set_flag_opening(ptr, size, kFn); r != 1) return r;
        const ZEXconfig_ip_iface_t *iface = iface_of_child(o);
        if (!iface) return 0;
        if (l3_port_mode(root, iface->desc, err) != 0) return -1;
        // With the client off or no boot option set, this interface is not relied on as a boot
        // host, so the flag may be set without asking the guard.
        if (!static_cast<const DC *>(o)->enable || !boot_option_on(root)) return 0;
        return boot_host_guard(root, iface, err, true);
    });
}

// Enabling a client takes over the addressing of its family: the static
// addresses of that family go, but only once every refusal has been passed,
// so that a refused enable leaves the configuration as it was.
static int client_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                         uint32_t version, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    ZEXconfig_ip_iface_t *iface = iface_of_child(o);
    if (!zex::given(fn, __LINE__, {{iface, "ip_iface"}})) return -1;
    if (version == kVerV4) {
        if (!iface_name_writable(iface->desc, fn)) return -1;
        // This has to come before set_flag_opening, which would answer 0 to the same null value
        // and so accept the clear without the checks of client_disable.
        if (!ptr && size == 0) return client_disable(root, iface, err, fn);
        if (const int r = set_flag_opening(ptr, size, fn); r != 1) return r;
    } else {
        // The IPv6 flag is looser than the IPv4 one: it can be switched off by a null value of
        // size 0 or by a 0 byte, both without further checks, and any other byte switches it on,
        // where set_flag_opening takes 1 alone.
        if (!ptr) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
        if (size == 0) return ZEXlog_is_eq(fn, __LINE__, "size", 0, 0), -1;
        if (size != 1) {
            ZEXlog_is_ne(fn, __LINE__, "size", size, 1);
            ZEX_LOG_ERR("<%s> ivalid attribute size", fn);
            return -1;
        }
        if (*static_cast<const uint8_t *>(ptr) == 0) return 0;
    }
    const std::string name = iface_name(iface->desc);
    if (version == kVerV4) {
        if (l3_port_mode(root, iface->desc, err) != 0) return -1;
        if (ZEXconfig_interface_is_in_port_channel(root, &iface->desc, err) > 0) return -1;
    } else {
        if (require_routed(root, iface->desc, err, fn,
                           "Can not enable DHCP client (IPv6) on interface on interface %s") != 0)
            return -1;
        // Confirms that the interface is in the list of this root, since iface was found from the
        // node and not from the root.
        if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &iface->desc) < 0)
            return zex::null_line(fn, __LINE__, "ip_iface_idx", -1);
    }
    // A port or port-channel may need a free VLAN for internal usage once its client is on. The
    // budget is asked only on the change from off to on, so setting the flag again on a client
    // that is already on cannot fail for lack of VLANs.
    const bool enabled = version == kVerV4 ? iface->dhcp_client.enable : iface->dhcp6_client.enable;
    if (!enabled && (ZEXconfig_iface_desc_is_port(&iface->desc) || ZEXconfig_iface_desc_is_trunk(&iface->desc))) {
        int has = 0;
        if (!iface_needs_iuv(root, iface->desc, &has, fn)) return -1;
        // -1 is caught before has is used as a yes or no. Any other nonzero value means the
        // interface already has its VLAN, so the question about a free one is skipped and ok
        // becomes 1.
        if (has == -1) return zex::null_line(fn, __LINE__, "has_already_IUV", -1);
        uint8_t short_units = 0;
        const int ok = has ? 1 : ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &short_units);
        if (ok == -1) return zex::null_line(fn, __LINE__, "iuv_exist", -1);
        if (ok == 0) {
            zex::err::append(err, version == kVerV4 ? "check '%s': can not enable DHCP client. Not enough free VLANs for L3 interfaces without reserved internal-usage-vlan"
                                          : "check '%s': can not enable IPv6 DHCP client. Not enough free VLANs to reserve internal-usage-vlan",
                   name.c_str());
            // ok is 0 here, and short_units holds what the budget call reported. The units are
            // added only when unit_bound does not hold for the interface.
            if (!unit_bound(iface->desc)) add_units(err, short_units);
            return -1;
        }
    }
    if (version == kVerV6 && !iface->ipv6_enable) {
        zex::err::write(err,
                           "check IPv6 DHCP enable %s: can't enable IPv6 DHCP. IPv6 disabled", name.c_str());
        return -1;
    }
    // The boot-host guard refuses before any address is removed.
    if (version == kVerV4 && iface->dhcp_client.ignore_tftp_server && boot_option_on(root) &&
        boot_host_guard(root, iface, err, false) != 0)
        return -1;
    // This step changes the tree, so a new refusal belongs above it. version limits it to one
    // family: enabling the IPv4 client leaves the IPv6 static addresses alone, and the other way
    // round. If the removal fails, the enable is refused too, with a line added to err.
    if (ZEXconfig_ip_iface_prefixes_default_by_version(root, &iface->static_addrs, version, err) != 0) {
        zex::err::append(err, version == kVerV4 ? "check '%s': DHCP client can not be enabled" : "check '%s': IPv6 DHCP client can not be enabled",
               version == kVerV4 ? name.c_str() : iface_name(iface->desc, 1).c_str());
        return -1;
    }
    return 0;
}

int ZEXconfig_check_ip_iface_dhcp_client_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The two enable checks differ only in the version, which selects the branches of
        // client_enable, and in the name given for the log.
        return client_enable(root, o, ptr, size, err, kVerV4, "ZEXconfig_check_ip_iface_dhcp_client_enable");
    });
}
int ZEXconfig_check_ip_iface_dhcp6_client_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return client_enable(root, o, ptr, size, err, kVerV6, "ZEXconfig_check_ip_iface_dhcp6_client_enable");
    });
}

}  // extern "C"
