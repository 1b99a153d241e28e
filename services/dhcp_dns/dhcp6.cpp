// The DHCPv6 server: its node, pools and vendor identifiers, the five lists
// of a pool with their entry checks, and the area check.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "entries.hpp"
#include "enum_table.hpp"
#include "pool_rules.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

namespace {

using namespace zex::dhcp::entries;
using zex::dhcp::given;
using S6 = ZEXconfig_dhcp6_server_t;
using P6 = ZEXconfig_dhcp6_server_pool_t;
using PL6 = ZEXconfig_dhcp6_server_pools_t;
using V6 = ZEXconfig_dhcp6_server_vendor_id_t;
using VL6 = ZEXconfig_dhcp6_server_vendor_ids_t;
using AR6 = ZEXconfig_dhcp6_server_address_range_t;
using H6 = ZEXconfig_dhcp6_server_host_address_t;
using A6 = ZEXconfig_dhcp6_server_address_t;
using O6 = ZEXconfig_dhcp6_server_option_t;
using OL6 = ZEXconfig_dhcp6_server_pool_options_t;

constexpr uint32_t kV6 = 2;

// Parsing and printing of the start mode both go through this one description, so the names
// accepted and the names shown come from the same table.
constexpr zex::enums::Enum kMode{&zex::dhcp::kStartModesT, "ZEXconfig_dhcp6_server_start_mode_parse", "%%%s-%s-%s: <%s> unknown: '%s'",
                                 "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0, zex::enums::Unknown::keep_and_fail};

// The check on enable is the same function that ZEXconfig_check_dhcp6_server calls again for the
// stored value, so a rule added there applies at both moments.
constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S6, enable), "enable").with_check(ZEXconfig_check_dhcp6_server_enable).element_switch(),
    zex::enumeration(ZEX_FIELD(S6, start_mode), "start-mode", ZEXconfig_dhcp6_server_start_mode_stringize,
                     ZEXconfig_dhcp6_server_start_mode_parse),
};
constexpr zex::ChildDecl kServerChildren[] = {
    zex::child(ZEX_FIELD(S6, pools), "pools", ZEXconfig_dhcp6_server_pools_reflection_init),
    zex::child(ZEX_FIELD(S6, vendor_ids), "vendor-ids", ZEXconfig_dhcp6_server_vendor_ids_reflection_init),
};
constexpr zex::NodeDecl kServerDecl = zex::map("dhcp6_server_ref_init", kServerAttrs, kServerChildren, 3);

// Only the VRF and the network carry a check here. Each depends on data outside the row itself:
// the VRF has to exist, and the network is judged together with the server's other pools.
constexpr zex::AttrDecl kPoolAttrs[] = {
    zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(P6, max_lease_time), "max-lease-time"),
    zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(P6, default_lease_time), "default-lease-time"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P6, domain_name), "domain-name"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P6, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_dhcp6_server_pool_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(P6, network), "network").with_check(ZEXconfig_check_dhcp6_server_pool_prefix),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(P6, next_server), "next-server"),
};
// These are the five nested lists that ZEXconfig_init_dhcp6_server_pool opens. A list added here
// needs a matching init call there, or its header would be left unset.
constexpr zex::ChildDecl kPoolChildren[] = {
    zex::child(ZEX_FIELD(P6, address_ranges), "address-ranges", ZEXconfig_dhcp6_server_pool_address_ranges_reflection_init),
    zex::child(ZEX_FIELD(P6, excluded_address_ranges), "excluded-address-ranges",
               ZEXconfig_dhcp6_server_pool_excluded_address_ranges_reflection_init),
    zex::child(ZEX_FIELD(P6, addresses), "addresses", ZEXconfig_dhcp6_server_pool_addresses_reflection_init),
    zex::child(ZEX_FIELD(P6, dns_servers), "domain-name-servers", ZEXconfig_dhcp6_server_pool_dns_servers_reflection_init),
    zex::child(ZEX_FIELD(P6, options), "options", ZEXconfig_dhcp6_server_pool_options_reflection_init),
};
constexpr zex::NodeDecl kPoolDecl = zex::map("dhcp6_server_pool_ref_init", kPoolAttrs, kPoolChildren, 7);

constexpr zex::AttrDecl kVendorAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(V6, vendor_spec_opts), "vendor-spec-opts")
                                              .with_check(ZEXconfig_check_dhcp6_server_vendor_id_vendor_spec_opts)};
constexpr zex::NodeDecl kVendorDecl = zex::leaf("dhcp6_server_vendor_id_ref_init", kVendorAttrs);

// The MAC address is the one attribute of a host. Its IP address has no row because it serves as
// the entry's name, read and written by the host name functions below.
constexpr zex::AttrDecl kHostAttrs[] = {zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(H6, mac_address), "mac-address")
                                            .with_check(ZEXconfig_check_dhcp6_server_host_address_mac_address)};
constexpr zex::NodeDecl kHostDecl =
    zex::dhcp::with_order(zex::leaf("dhcp6_server_host_address_ref_init", kHostAttrs), dhcp6_server_host_address_bswap);
// The attribute list is empty because a range is wholly described by its name: the name getter
// prints the range and the setter fills it.
constexpr zex::NodeDecl kRangeDecl =
    zex::dhcp::with_order(zex::leaf("dhcp6_server_address_range_ref_init", {}), dhcp6_server_address_range_bswap);
constexpr zex::NodeDecl kAddressDecl =
    zex::dhcp::with_order(zex::leaf("dhcp6_server_address_ref_init", {}), dhcp6_server_address_bswap);
// The option's code is missing here for the same reason as a host's address: it is the entry's
// name, and the lists search by it.
constexpr zex::AttrDecl kOptionAttrs[] = {zex::attr(ZEXOBJ_T_DHCP_OPTION, ZEX_FIELD(O6, option_data), "option-data")};
constexpr zex::NodeDecl kOptionDecl = zex::leaf("dhcp6_server_option_ref_init", kOptionAttrs);

constexpr zex::NodeDecl kPoolsDecl = ZEX_DHCP_PLIST(dhcp6_server_pools, PL6, dhcp6_server_pool, P6);
constexpr zex::NodeDecl kVendorsDecl = ZEX_DHCP_PLIST(dhcp6_server_vendor_ids, VL6, dhcp6_server_vendor_id, V6);
constexpr zex::NodeDecl kRangesDecl = ZEX_DHCP_PLIST(dhcp6_server_pool_address_ranges, ZEXconfig_dhcp6_server_pool_address_ranges_t,
                                                      dhcp6_server_address_range, AR6);
// Excluded ranges use the same element type as the offered ones, so the two lists share the init,
// naming and order functions and differ in their entry check.
constexpr zex::NodeDecl kExcludedDecl =
    ZEX_DHCP_PLIST(dhcp6_server_pool_excluded_address_ranges, ZEXconfig_dhcp6_server_pool_excluded_address_ranges_t,
                    dhcp6_server_address_range, AR6);
constexpr zex::NodeDecl kHostsDecl =
    ZEX_DHCP_PLIST(dhcp6_server_pool_addresses, ZEXconfig_dhcp6_server_pool_addresses_t, dhcp6_server_host_address, H6);
constexpr zex::NodeDecl kDnsDecl =
    ZEX_DHCP_PLIST(dhcp6_server_pool_dns_servers, ZEXconfig_dhcp6_server_pool_dns_servers_t, dhcp6_server_address, A6);
constexpr zex::NodeDecl kOptionsDecl = ZEX_DHCP_PLIST(dhcp6_server_pool_options, OL6, dhcp6_server_option, O6);

// The cast tests nothing. Each caller in the code below rejects a null pointer before it comes
// here, and a new caller has to do the same.
const P6 *pool_of(const void *p) { return static_cast<const P6 *>(p); }

constexpr uint32_t kPool = ZEXconfig_type__dhcp6_server_pool;
// A List value gathers what the generated functions of one pool list need: the list and parent
// types, the init and check of an entry, the message for a full list and the slot's name for logs.
constexpr List<ZEXconfig_dhcp6_server_pool_address_ranges_t> kRanges{
    ZEXconfig_type__dhcp6_server_pool_address_ranges, kPool, ZEXconfig_init_dhcp6_server_address_range, ZEXconfig_dhcp6_server_address_range_check,
    "Maximum number of address ranges: %d, delete some first", "address_ranges->element[idx]"};
// The init function matches that of kRanges, but the check differs, so that a new range is
// compared with the excluded list and not with the offered one.
constexpr List<ZEXconfig_dhcp6_server_pool_excluded_address_ranges_t> kExcluded{
    ZEXconfig_type__dhcp6_server_pool_excluded_address_ranges, kPool, ZEXconfig_init_dhcp6_server_address_range,
    ZEXconfig_dhcp6_server_excluded_address_range_check, "Maximum number of address ranges: %d, delete some first", "excluded_address_ranges->element[idx]"};
constexpr List<ZEXconfig_dhcp6_server_pool_addresses_t> kHosts{
    ZEXconfig_type__dhcp6_server_pool_addresses, kPool, ZEXconfig_init_dhcp6_server_host_address, ZEXconfig_dhcp6_server_host_address_ip_address_check,
    "Maximum number of addresses: %d, delete some first", "addresses->element[idx]"};
// Name servers take the DNS check and not the host one, because a name server may lie outside the
// pool's network.
constexpr List<ZEXconfig_dhcp6_server_pool_dns_servers_t> kDns{
    ZEXconfig_type__dhcp6_server_pool_dns_servers, kPool, ZEXconfig_init_dhcp6_server_address, ZEXconfig_dhcp6_server_address_dns_check,
    "Maximum number of domain name servers: %d, delete some first", "dns_servers->element[idx]"};

// Whether an IPv6 address is present on an interface of the global VRF that
// is not shut down: 1, 0 (units out) or -1.
int address_present(void *root, ZEXobject_units_set *missing) {
    return ZEXconfig_static_addrs_any_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, nullptr, 1, kV6, missing);
}

template <typename E>
void init_named(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (E *e = zex::dhcp::init_element<E>(o, parent, type, ref, fn, line)) memset(e->name, 0, sizeof e->name);
}

}  // namespace

extern "C" {

// These three functions exist to give the key_order template a plain C name for each entry type,
// which the declarations above can point to.
int dhcp6_server_address_range_bswap(void *o, int order) { return key_order<AR6>(o, order); }
int dhcp6_server_host_address_bswap(void *o, int order) { return key_order<H6>(o, order); }
int dhcp6_server_address_bswap(void *o, int order) { return key_order<A6>(o, order); }

// These lines produce the init functions that the child rows above and the init calls below refer
// to by name. The declarations of the pool's ranges, excluded ranges, hosts and name servers go
// into the entry list macro further down instead.
ZEX_REFLECTION_INIT(dhcp6_server, kServerDecl)
ZEX_REFLECTION_INIT(dhcp6_server_pools, kPoolsDecl)
ZEX_REFLECTION_INIT(dhcp6_server_pool, kPoolDecl)
ZEX_REFLECTION_INIT(dhcp6_server_vendor_ids, kVendorsDecl)
ZEX_REFLECTION_INIT(dhcp6_server_vendor_id, kVendorDecl)
ZEX_REFLECTION_INIT(dhcp6_server_host_address, kHostDecl)
ZEX_REFLECTION_INIT(dhcp6_server_address_range, kRangeDecl)
ZEX_REFLECTION_INIT(dhcp6_server_address, kAddressDecl)
ZEX_REFLECTION_INIT(dhcp6_server_option, kOptionDecl)
ZEX_REFLECTION_INIT(dhcp6_server_pool_options, kOptionsDecl)

// Makes ZEXconfig_dhcp6_server_pool_address_ranges_alloc, ZEXconfig_dhcp6_server_pool_address_ranges_clear,
// ZEXconfig_dhcp6_server_pool_address_ranges_create, ZEXconfig_dhcp6_server_pool_address_ranges_search,
// ZEXconfig_dhcp6_server_pool_excluded_address_ranges_alloc, ZEXconfig_dhcp6_server_pool_excluded_address_ranges_clear,
// ZEXconfig_dhcp6_server_pool_excluded_address_ranges_create,
// ZEXconfig_dhcp6_server_pool_excluded_address_ranges_search, ZEXconfig_dhcp6_server_pool_addresses_alloc,
// ZEXconfig_dhcp6_server_pool_addresses_clear, ZEXconfig_dhcp6_server_pool_addresses_create,
// ZEXconfig_dhcp6_server_pool_addresses_search, ZEXconfig_dhcp6_server_pool_dns_servers_alloc,
// ZEXconfig_dhcp6_server_pool_dns_servers_clear, ZEXconfig_dhcp6_server_pool_dns_servers_create,
// ZEXconfig_dhcp6_server_pool_dns_servers_search.
ZEX_DHCP_ENTRY_LIST(dhcp6_server_pool_address_ranges, ZEXconfig_dhcp6_server_pool_address_ranges_t, kRangesDecl, kRanges)
ZEX_DHCP_ENTRY_LIST(dhcp6_server_pool_excluded_address_ranges, ZEXconfig_dhcp6_server_pool_excluded_address_ranges_t,
                    kExcludedDecl, kExcluded)
ZEX_DHCP_ENTRY_LIST(dhcp6_server_pool_addresses, ZEXconfig_dhcp6_server_pool_addresses_t, kHostsDecl, kHosts)
ZEX_DHCP_ENTRY_LIST(dhcp6_server_pool_dns_servers, ZEXconfig_dhcp6_server_pool_dns_servers_t, kDnsDecl, kDns)

void ZEXconfig_init_dhcp6_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__dhcp6_server, ZEXconfig_dhcp6_server_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S6 *>(o);
    // The server starts switched off, so the rules about relay, addresses and a default pool don't
    // bind until somebody enables it.
    s->enable = 0;
    s->start_mode = 1;
    // Each list gets the server as its parent. The parent links are set at init time and later
    // code depends on them to climb from an entry to its list.
    ZEXconfig_init_dhcp6_server_pools(&s->pools, s);
    ZEXconfig_init_dhcp6_server_vendor_ids(&s->vendor_ids, s);
}
void ZEXconfig_init_dhcp6_server_pools(void *o, void *parent) {
    zex::dhcp::init_list<PL6>(o, parent, ZEXconfig_type__dhcp6_server_pools, ZEXconfig_dhcp6_server_pools_reflection_init,
                              __func__, __LINE__);
}
void ZEXconfig_init_dhcp6_server_vendor_ids(void *o, void *parent) {
    zex::dhcp::init_list<VL6>(o, parent, ZEXconfig_type__dhcp6_server_vendor_ids,
                              ZEXconfig_dhcp6_server_vendor_ids_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp6_server_pool_options(void *o, void *parent) {
    zex::dhcp::init_list<OL6>(o, parent, ZEXconfig_type__dhcp6_server_pool_options,
                              ZEXconfig_dhcp6_server_pool_options_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp6_server_pool(void *o, void *parent) {
    // No plain field of the pool is written in this function; they are left to init_pool, and only
    // the nested lists are opened here. A null result means there is no usable pool, so the lists
    // must not be touched.
    auto *p = zex::dhcp::init_pool<P6>(o, parent, ZEXconfig_type__dhcp6_server_pool, ZEXconfig_dhcp6_server_pool_reflection_init, __func__, __LINE__);
    if (!p) return;
    ZEXconfig_init_dhcp6_server_pool_address_ranges(&p->address_ranges, p);
    ZEXconfig_init_dhcp6_server_pool_excluded_address_ranges(&p->excluded_address_ranges, p);
    // The hosts' list has to be opened with its proper header, since the MAC address check reaches
    // a host's neighbours through the parent link.
    ZEXconfig_init_dhcp6_server_pool_addresses(&p->addresses, p);
    ZEXconfig_init_dhcp6_server_pool_dns_servers(&p->dns_servers, p);
    ZEXconfig_init_dhcp6_server_pool_options(&p->options, p);
}
void ZEXconfig_init_dhcp6_server_vendor_id(void *o, void *parent) {
    V6 *v = zex::dhcp::init_element<V6>(o, parent, ZEXconfig_type__dhcp6_server_vendor_id,
                                        ZEXconfig_dhcp6_server_vendor_id_reflection_init, __func__, __LINE__);
    if (!v) return;
    // Both texts are cleared over their full size, so no bytes of an earlier entry in the same
    // slot remain behind a shorter new text.
    memset(v->name, 0, sizeof v->name);
    memset(v->vendor_spec_opts, 0, sizeof v->vendor_spec_opts);
}
void ZEXconfig_init_dhcp6_server_address_range(void *o, void *parent) {
    if (AR6 *r = zex::dhcp::init_element<AR6>(o, parent, ZEXconfig_type__dhcp6_server_address_range,
                                               ZEXconfig_dhcp6_server_address_range_reflection_init, __func__, __LINE__))
        network_ip_address_range_init(&r->range);
}
void ZEXconfig_init_dhcp6_server_host_address(void *o, void *parent) {
    H6 *h = zex::dhcp::init_element<H6>(o, parent, ZEXconfig_type__dhcp6_server_host_address,
                                        ZEXconfig_dhcp6_server_host_address_reflection_init, __func__, __LINE__);
    if (!h) return;
    // The address and the MAC address are set through their own init functions, so a new host is
    // in the form that the library treats as unset. The duplicate searches skip hosts whose MAC
    // address isn't valid.
    network_ip_address_init(&h->address);
    network_mac_address_init(&h->mac_address);
}
void ZEXconfig_init_dhcp6_server_address(void *o, void *parent) {
    if (A6 *a = zex::dhcp::init_element<A6>(o, parent, ZEXconfig_type__dhcp6_server_address,
                                             ZEXconfig_dhcp6_server_address_reflection_init, __func__, __LINE__))
        network_ip_address_init(&a->address);
}
void ZEXconfig_init_dhcp6_server_option(void *o, void *parent) {
    O6 *e = zex::dhcp::init_element<O6>(o, parent, ZEXconfig_type__dhcp6_server_option,
                                        ZEXconfig_dhcp6_server_option_reflection_init, __func__, __LINE__);
    if (!e) return;
    // The code is a placeholder until ZEXconfig_dhcp6_server_option_name_set gives the entry its
    // real one. Searches compare this number and never the text.
    e->code = 0;
    ZEXconfig_dhcp_server_option_data_init(&e->option_data);
}

// The static inside each generated function is built on the first call, and the language makes
// that safe when several threads arrive together. Later calls return the same record, so callers
// share it and must treat it as read-only.
#define ZEX_DHCP6_DEFAULT_GET(elem, E)                                                        \
    void *ZEXconfig_##elem##_default_get(void) {                                              \
        static E *rec = zex::og::default_record<E>(ZEXconfig_init_##elem);                    \
        return rec;                                                                           \
    }
// Makes ZEXconfig_dhcp6_server_pool_default_get, ZEXconfig_dhcp6_server_vendor_id_default_get,
// ZEXconfig_dhcp6_server_address_range_default_get, ZEXconfig_dhcp6_server_host_address_default_get,
// ZEXconfig_dhcp6_server_address_default_get, ZEXconfig_dhcp6_server_option_default_get.
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_pool, P6)
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_vendor_id, V6)
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_address_range, AR6)
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_host_address, H6)
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_address, A6)
ZEX_DHCP6_DEFAULT_GET(dhcp6_server_option, O6)

#define ZEX_DHCP6_RESET(elem, debug)                                                                                \
    int ZEXconfig_##elem##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {               \
        return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__##elem, ZEXconfig_init_##elem, __func__, __LINE__, \
                                        debug);                                                                     \
    }
// Makes ZEXconfig_dhcp6_server_pool_default, ZEXconfig_dhcp6_server_vendor_id_default,
// ZEXconfig_dhcp6_server_address_range_default, ZEXconfig_dhcp6_server_host_address_default,
// ZEXconfig_dhcp6_server_address_default, ZEXconfig_dhcp6_server_option_default.
ZEX_DHCP6_RESET(dhcp6_server_pool, true)
ZEX_DHCP6_RESET(dhcp6_server_vendor_id, true)
ZEX_DHCP6_RESET(dhcp6_server_address_range, true)
ZEX_DHCP6_RESET(dhcp6_server_host_address, true)
ZEX_DHCP6_RESET(dhcp6_server_address, true)
ZEX_DHCP6_RESET(dhcp6_server_option, false)

#define ZEX_DHCP6_LIST_RESET(name, L, elem)                                                                       \
    int ZEXconfig_##name##_default(void *l, void *root, ZEXobject_error_description *err) {                      \
        return zex::dhcp::reset_list<L>(l, root, err, ZEXconfig_type__##name, ZEXconfig_##elem##_default, __func__, \
                                        __LINE__);                                                               \
    }
// Makes ZEXconfig_dhcp6_server_pool_address_ranges_default,
// ZEXconfig_dhcp6_server_pool_excluded_address_ranges_default, ZEXconfig_dhcp6_server_pool_addresses_default,
// ZEXconfig_dhcp6_server_pool_options_default.
ZEX_DHCP6_LIST_RESET(dhcp6_server_pool_address_ranges, ZEXconfig_dhcp6_server_pool_address_ranges_t, dhcp6_server_address_range)
ZEX_DHCP6_LIST_RESET(dhcp6_server_pool_excluded_address_ranges, ZEXconfig_dhcp6_server_pool_excluded_address_ranges_t,
                     dhcp6_server_address_range)
ZEX_DHCP6_LIST_RESET(dhcp6_server_pool_addresses, ZEXconfig_dhcp6_server_pool_addresses_t, dhcp6_server_host_address)
ZEX_DHCP6_LIST_RESET(dhcp6_server_pool_options, OL6, dhcp6_server_option)

// ---- names

const char *ZEXconfig_dhcp6_server_pool_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // The pointer leads into the record itself and is no copy. It stays good only as long as the
    // pool does, and a later name_set changes the text behind it.
    return static_cast<const P6 *>(o)->name;
}
int ZEXconfig_dhcp6_server_pool_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<P6 *>(o)->name, name);
    return 0;
}
const char *ZEXconfig_dhcp6_server_vendor_id_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return static_cast<const V6 *>(o)->name;
}
int ZEXconfig_dhcp6_server_vendor_id_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<V6 *>(o)->name, name);
    return 0;
}
const char *ZEXconfig_dhcp6_server_address_range_name_get(const void *o) {
    // The text is built in a single static buffer, so the next call overwrites it. A caller that
    // wants the names of two ranges at once has to copy the first, and threads must not call this
    // together.
    static char buf[NETWORK_IP_ADDRESS_RANGE_STR_SIZE];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return range_name(buf, static_cast<const AR6 *>(o)->range, __func__);
}
int ZEXconfig_dhcp6_server_address_range_name_set(void *o, const char *name) {
    // The record goes untyped to the setter of the other DHCP server, so AR6 has to keep the
    // layout which that function expects.
    return ZEXconfig_dhcp_server_address_range_name_set(o, name);
}
const char *ZEXconfig_dhcp6_server_host_address_name_get(const void *o) {
    // The longest text of an IPv6 address, with an embedded IPv4 part, has 45 characters: six
    // groups of four digits with a colon each make 30, and the IPv4 part adds 15. The terminator
    // makes 46. As with ranges, the next call overwrites the text.
    static char buf[46];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return address_name(buf, static_cast<const H6 *>(o)->address, __func__, "Could not get name for host address");
}
int ZEXconfig_dhcp6_server_host_address_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Setting the name of a host means parsing it as an IP address, straight into the record. A
    // text that is no address is logged and refused.
    if (network_ip_parse_address(name, &static_cast<H6 *>(o)->address) == 0) return 0;
    ZEX_LOG_ERR("<%s> Could not set name '%s' for host address", __func__, name);
    return -1;
}
const char *ZEXconfig_dhcp6_server_address_name_get(const void *o) {
    static char buf[46];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return address_name(buf, static_cast<const A6 *>(o)->address, __func__, "Could not get name");
}
// Shares the setter of the other DHCP server, so A6 is tied to its layout in the same way as the
// range entry.
int ZEXconfig_dhcp6_server_address_name_set(void *o, const char *name) { return ZEXconfig_dhcp_server_address_name_set(o, name); }
const char *ZEXconfig_dhcp6_server_option_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return ZEXconfig_dhcp_server_option_name_get(o);
}
int ZEXconfig_dhcp6_server_option_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The name of an option is its code in text form; the shared setter turns it into the number
    // that the list search compares.
    return ZEXconfig_dhcp_server_option_name_set(o, name);
}

// ---- pools, vendor ids and options lists

int ZEXconfig_dhcp6_server_pools_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    // The name, root and error arguments are left unnamed because a free slot is looked for
    // without them. They remain in the signature so that it matches the shape of the list's other
    // functions.
    return zex::dhcp::alloc_slot<PL6>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_vendor_ids_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<VL6>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_pool_options_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<OL6>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_pools_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    // The comparison stops at the size of the field, so a stored name is never read past its
    // array. The result is the slot's index, or a negative number when no pool has the name.
    return zex::og::find(static_cast<const PL6 *>(l), [&](const P6 &p) { return strncmp(p.name, name, sizeof p.name) == 0; });
}
int ZEXconfig_dhcp6_server_vendor_ids_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const VL6 *>(l), [&](const V6 &v) { return strncmp(v.name, name, sizeof v.name) == 0; });
}
int ZEXconfig_dhcp6_server_pool_options_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    // The text is turned into a code first, so two spellings of one code that option_code accepts
    // lead to the same entry. A text that is no code returns -1, negative just like a search
    // without a match.
    uint8_t code = 0;
    if (!zex::dhcp::option_code(name, &code)) return -1;
    return zex::og::find(static_cast<const OL6 *>(l), [&](const O6 &o) { return o.code == code; });
}
int ZEXconfig_dhcp6_server_pools_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The name is tested for null but not passed on, so the pool comes back without it and has to
    // be named through ZEXconfig_dhcp6_server_pool_name_set afterwards. When no slot is free, the
    // message with the maximum is written.
    return zex::dhcp::take(static_cast<PL6 *>(l), err, ZEXconfig_init_dhcp6_server_pool,
                           "Maximum number of pools: %d, delete some first", "pools->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_vendor_ids_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Works as for pools: the new entry is only initialised here, and its name is set in a
    // separate call.
    return zex::dhcp::take(static_cast<VL6 *>(l), err, ZEXconfig_init_dhcp6_server_vendor_id,
                           "Maximum number of vendor IDs: %d, delete some first", "vendor_ids->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_pool_options_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {l, "o"}, {name, "name"}, {root, "root"}})) return -1;
    uint8_t code = 0;
    if (!zex::dhcp::option_code(name, &code)) return -1;
    // The pool keeps its name servers and its domain name in fields of their own. Allowing codes 6
    // and 15 here would give one option two sources, so both are refused, before a slot is taken.
    if (code == 6) return zex::err::write(err, "use command dns-server for configuring IPv6 DHCP option 6"), -1;
    if (code == 15) return zex::err::write(err, "use command domain-name for configuring IPv6 DHCP option 15"), -1;
    return zex::dhcp::take(static_cast<OL6 *>(l), err, ZEXconfig_init_dhcp6_server_option,
                           "Maximum number of options: %d, delete some first", "options->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_pools_clear(void *l, uint32_t idx) {
    // The index is the one that the search function returned. The text names the slot for the log.
    return zex::og::free_slot(static_cast<PL6 *>(l), idx, "pools->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_vendor_ids_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<VL6 *>(l), idx, "vendor_ids->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp6_server_pool_options_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<OL6 *>(l), idx, "options->element[idx]", __func__, __LINE__);
}

// ---- entry checks

int ZEXconfig_dhcp6_server_address_range_check(const network_ip_address_range_t *r, const void *p,
                                               ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{r, "range"}, {p, "pool"}, {err, "err"}})) return -1;
    // The pool supplies the network, while the list passed beside it holds the entries that the
    // new range is compared with.
    return zex::dhcp::check_range(r, pool_of(p), pool_of(p)->address_ranges, err);
}
int ZEXconfig_dhcp6_server_excluded_address_range_check(const network_ip_address_range_t *r, const void *p,
                                                        ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{r, "range"}, {p, "pool"}, {err, "err"}})) return -1;
    // Differs from the check above only in the list: an excluded range is compared with the other
    // excluded ranges of the pool.
    return zex::dhcp::check_range(r, pool_of(p), pool_of(p)->excluded_address_ranges, err);
}
int ZEXconfig_dhcp6_server_host_address_ip_address_check(const network_ip_address_t *a, const void *p,
                                                         ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "address"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    // The order of the tests matters. The address and then the network must be valid before the
    // last two tests can compare them, and the first reason found is the one reported. In a pool
    // with a /64 network, an address whose first 64 bits differ is refused, and so is one whose
    // last 64 bits are all zero.
    if (!network_ip_address_is_valid(a)) why = "IP address is invalid";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (!network_ip_prefix_included_address(a, &net)) why = "IP address does not belong to specified network";
    else if (network_ip_address_is_network(a, &net)) why = "IP address is a network address";
    // No reason means a pass. The reason goes through a "%s" format, so a percent sign in such a
    // text could not be taken for a conversion.
    return why ? (zex::err::write(err, "%s", why), -1) : 0;
}
int ZEXconfig_dhcp6_server_address_dns_check(const network_ip_address_t *a, const void *p, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "addr"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    // Unlike a host, a name server isn't required to belong to the pool's network. The network
    // must still be set, because the last test compares the address with it.
    if (!network_ip_address_is_valid(a)) why = "address is invalid";
    else if (network_ip_address_is_reserved(a)) why = "address is reserved";
    else if (network_ip_address_is_mcast(a)) why = "address is a multicast";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (network_ip_address_is_network(a, &net)) why = "address is a network address";
    return why ? (zex::err::write(err, "%s", why), -1) : 0;
}
int ZEXconfig_dhcp6_server_address_router_check(const network_ip_address_t *a, const void *p, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "addr"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    // Three tests apply to a router: a valid address, a network that is set, and membership in it.
    // The membership test needs the other two to have passed.
    if (!network_ip_address_is_valid(a)) why = "address is invalid";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (!network_ip_prefix_included_address(a, &net)) why = "address does not belong to specified network";
    return why ? (zex::err::write(err, "%s", why), -1) : 0;
}

// A host's MAC address: not broadcast or multicast, and no other host of the
// pool has it. Clearing a host's MAC address (an unset value) always passes.
int ZEXconfig_check_dhcp6_server_host_address_mac_address(void *root, void *o, const void *v, uint32_t size,
                                                          ZEXobject_error_description *err) {
    // The error description is tested on its own first, because the next statement already writes
    // into it.
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    // This text is put in ahead of the work so that an early -1 never comes without a message. A
    // later refusal replaces or extends it. A pass can leave it in place, so callers must go by
    // the result and not by the text.
    zex::err::write(err, "check 'mac-address': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    network_mac_address_t mac;
    // The value arrives as an untyped pointer, so it is copied into a local of the right type
    // instead of being read through a cast that would rely on its alignment.
    memcpy(&mac, v, sizeof mac);
    if (network_mac_address_is_broadcast(&mac)) return zex::err::write(err, "check 'mac-address': mac address is broadcast"), -1;
    if (network_mac_address_is_multicast(&mac)) return zex::err::write(err, "check 'mac-address': mac address is multicast"), -1;
    const H6 *h = static_cast<const H6 *>(o);
    // The host knows its neighbours only through its parent, the list of addresses. A host that
    // hangs in no list is spared the duplicate search, as there is nothing to compare it with.
    const auto *list = static_cast<const ZEXconfig_dhcp6_server_pool_addresses_t *>(h->hdr.parent);
    if (list && network_mac_address_is_valid(&mac))
        for (const H6 *x : zex::dhcp::ptrs(*list)) {
            // The host itself is skipped, so giving it the MAC address it already has is no
            // conflict. Free slots are skipped too, since they may hold what an earlier host left.
            if (!ZEXobject_in_use(x) || x == h || network_mac_addresses_cmp(&x->mac_address, &mac) != 0) continue;
            char text[46];
            // The other host is named by its IP address, because that is what identifies a host in
            // the configuration.
            if (network_ip_stringize_address(&x->address, text, sizeof text) != 0) {
                ZEX_LOG_ERR("<%s:%d> network_ip_stringize_address failed", __func__, __LINE__);
                return -1;
            }
            // A message that can't be written is logged, yet the duplicate is still refused by the
            // return below.
            if (!zex::err::write_at_end(err, "This MAC address is already configured on %s", text)) {
                zex::null_line(__func__, __LINE__, "end");
                ZEX_LOG_ERR("<%s:%d> ZEXconfig_snprintf failed", __func__, __LINE__);
            }
            return -1;
        }
    return 0;
}

int ZEXconfig_dhcp6_server_check_host_address_is_unique(const void *p, const void *host) {
    if (!given(__func__, __LINE__, {{p, "dhcp6_pool"}, {host, "host_address"}})) return -1;
    const H6 *h = static_cast<const H6 *>(host);
    // A host without a valid MAC address can't clash with another, so it counts as unique and
    // several such hosts may stand in one pool.
    if (!network_mac_address_is_valid(&h->mac_address)) return 0;
    // The same rule as in the MAC address check, but for a host already stored, with the pool
    // passed in and no message written: -1 tells of a duplicate and 0 of none.
    for (const H6 *x : zex::dhcp::ptrs(pool_of(p)->addresses))
        if (ZEXobject_in_use(x) && x != h && network_mac_address_is_valid(&x->mac_address) &&
            network_mac_addresses_cmp(&x->mac_address, &h->mac_address) == 0)
            return -1;
    return 0;
}

// ---- pools

int ZEXconfig_dhcp6_server_check_pool(const void *p) {
    // The body builds a vector and may run out of memory. It runs inside zex::boundary so that a
    // C++ exception doesn't leave through this C function.
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_dhcp6_server_check_pool", __LINE__, {{p, "dhcp6_pool"}})) return -1;
        return zex::dhcp::pool6_bindings_unique(pool_of(p));
    });
}
int ZEXconfig_dhcp6_server_pool_has_valid_range(const void *p) {
    // A missing pool counts as one without ranges and isn't logged, in contrast to the null
    // arguments of the functions around it.
    if (!p) return 0;
    // The condition accepts any entry, so the search stops at the first slot in use. One range is
    // enough for 1, and an empty list gives 0.
    return zex::og::find(&pool_of(p)->address_ranges, [](const auto &) { return true; }) >= 0 ? 1 : 0;
}

int ZEXconfig_check_dhcp6_server_pool_prefix(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    // Serves as in the MAC address check: a return before the real test still carries a message.
    zex::err::write(err, "check 'network': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    network_ip_prefix_t net;
    memcpy(&net, v, sizeof net);
    // The new network travels separately from the pool, because the pool may still hold its former
    // one while the change is being judged. The list of all pools goes along for the comparison
    // with the others.
    return zex::dhcp::check_network(as_root(root)->dhcp6_server.pools, *pool_of(o), net, err, zex::err::replace);
}

int ZEXconfig_check_dhcp6_server_pool_vrf_instance(void *root, void *o, const void *v, uint32_t size,
                                                   ZEXobject_error_description *err) {
    // The message takes the pool's name and the VRF's name, in this order, so the two conversions
    // in the format have to stay as they are.
    return zex::dhcp::check_pool_vrf(root, static_cast<const P6 *>(o), v, size, err, "check ipv6 dhcp-server pool %s: VRF '%s' does not exist", __func__,
                                     __LINE__);
}

int ZEXconfig_check_dhcp6_server_vendor_id_vendor_spec_opts(void *root, void *o, const void *v, uint32_t size,
                                                            ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::write(err, "check 'vendor specific options': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    // The size is passed with the text, so the check doesn't have to rely on a terminator alone. A
    // refusal replaces the internal error message with one about the option string.
    if (zex::dhcp::check_vendor_spec_text(static_cast<const char *>(v), size, 4, __func__) != 0)
        return zex::err::write(err, "check 'vendor specific options': bad option string"), -1;
    return 0;
}

// ---- the server

int ZEXconfig_dhcp6_server_start_mode_parse(const char *s, uint32_t *v) { return zex::enums::parse(kMode, s, v); }
// The name of this function is passed along so that a log entry about an unknown mode names the
// caller and not the shared helper.
const char *ZEXconfig_dhcp6_server_start_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }

int ZEXconfig_check_dhcp6_server_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    // Switching the server off is accepted before the relay or an address is looked at, so neither
    // can stand in the way of disabling it.
    if (*static_cast<const uint8_t *>(v) == 0) return 0;
    // The messages for missing addresses are appended and not written afresh, so the description
    // has to start from its beginning, or they would follow an older text.
    zex::err::rewind(err);
    // Server and relay exclude each other. The relay's state is read from the same root that is
    // being checked, so turning the relay off and the server on within one set of changes is
    // judged by the result.
    if (as_root(root)->dhcp6_relay.enable == 1) return zex::err::write(err, "check IPv6 DHCP server: disable IPv6 DHCP relay first"), -1;
    ZEXobject_units_set missing = 0;
    const int exist = address_present(root, &missing);
    // The search has three answers. A failure is logged and refused, 1 passes, and what remains is
    // the case where no enabled interface has an IPv6 address.
    if (exist == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", -1, -1), -1;
    if (exist == 1) return 0;
    zex::err::append(err, "check ipv6 dhcp-server: IPv6 address is not present in any of the enabled interfaces");
    // The units collected by the search are added behind the sentence, so the two calls must stay
    // in this order.
    zex::err::add_units(err, missing);
    return -1;
}

int ZEXconfig_check_dhcp6_server(ZEXconfigs *cfgs, ZEXconfig_dhcp6_server_t *s, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_dhcp6_server", __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
        // The candidate configuration is checked, the one about to take effect, and all lookups
        // below have to use this same root.
        ZEXconfig_root_t *root = &cfgs->candidate;
        // The single-value check is reused for networks already stored. It takes a plain void
        // pointer, hence the const_cast; the check itself only reads the pool.
        const auto network_check = [&](const P6 *p) {
            return ZEXconfig_check_dhcp6_server_pool_prefix(root, const_cast<P6 *>(p), &p->network, sizeof p->network, err);
        };
        // The networks are checked before the test of enable, so clashing pools are refused even
        // while the server is off.
        if (zex::dhcp::check_pool_networks(s->pools, network_check, err) != 0) return -1;
        if (s->enable != 1) return 0;
        // The rules for enabling are applied again to the stored flag, because the relay or the
        // interfaces may have changed since it was set. The size of 1 matches the single byte that
        // the check reads.
        if (ZEXconfig_check_dhcp6_server_enable(root, s, &s->enable, 1, err) != 0) return -1;
        // An enabled server needs a pool in the default VRF. Given a first pool in the VRF "red"
        // and a second one in the default VRF, i becomes 1 and the MAC address test below looks at
        // that second pool.
        const int i = zex::og::find(&s->pools, [](const P6 &p) { return lh_netns_is_default(p.vrf_instance) != 0; });
        if (i < 0) return zex::err::write(err, "check 'ipv6 dhcp-server': ipv6 dhcp-server pool is not presented"), -1;
        // The single-value check already refuses a duplicate when a MAC address is set. This pass
        // covers the finished list as a whole.
        if (ZEXconfig_dhcp6_server_check_pool(s->pools.element[i]) != 0)
            return zex::err::write(err, "check 'ip dhcp6-server': there are host addresses with the same MAC address"), -1;
        return 0;
    });
}

// The VRF deletion guard's scan: the first pool in use that serves the VRF.
int ZEXconfig_vrf_users_dhcp6_server_pools(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    // A pool that names no VRF isn't counted as a user of one, so the empty name is ruled out
    // before the comparison. The search ends at the first match, which is enough to report that
    // the VRF is in use.
    const int i = zex::og::find(&as_root(root)->dhcp6_server.pools,
                                [&](const P6 &p) { return p.vrf_instance[0] && lh_netns_eq(p.vrf_instance, vrf); });
    if (i < 0) return 0;
    const P6 *p = as_root(root)->dhcp6_server.pools.element[i];
    // The precision limits the text to 31 characters, 32 bytes with the terminator, and snprintf
    // also keeps to the size of the target. A name of 40 characters would lose its last nine.
    snprintf(user->vrf, sizeof user->vrf, "%.31s", p->vrf_instance);
    snprintf(user->text[0], sizeof user->text[0], "%.31s", p->name);
    // The caller can tell three cases apart: 1 with user filled in, 0 when no pool uses the VRF,
    // and -1 for a null argument.
    return 1;
}

}  // extern "C"

// The duplicate MAC addresses of one pool's hosts, sorted: only valid ones count.
int zex::dhcp::pool6_bindings_unique(const ZEXconfig_dhcp6_server_pool_t *pool) {
    // The views point at the bytes inside the host records and copy nothing, so the pool must not
    // change while this function runs.
    std::vector<std::string_view> macs;
    for (const H6 *h : ptrs(pool->addresses))
        if (ZEXobject_in_use(h) && network_mac_address_is_valid(&h->mac_address))
            macs.emplace_back(reinterpret_cast<const char *>(h->mac_address.addr), sizeof h->mac_address.addr);
    // Sorting puts equal addresses side by side, so one pass over neighbours finds a duplicate
    // without comparing every pair. For addresses ending in 03, 01 and 03 that are otherwise
    // equal, the order becomes 01, 03, 03 and the last two match.
    std::sort(macs.begin(), macs.end());
    // The result is -1 for a duplicate and 0 otherwise. With no valid address or just one there
    // are no neighbours to compare, so the pool passes.
    return std::adjacent_find(macs.begin(), macs.end()) != macs.end() ? -1 : 0;
}
