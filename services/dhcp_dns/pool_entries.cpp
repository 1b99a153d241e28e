// The address lists of a DHCP pool: leased and excluded ranges, host
// bindings, default routers, DNS and NetBIOS servers, with the rules a new
// entry must pass against the pool's network, and the uniqueness of the
// bindings' clients.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "hash_index.hpp"
#include "entries.hpp"
#include "pool_rules.hpp"
#include "core/index_scope.hpp"
#include "boundary.hpp"

namespace {

using namespace zex::dhcp::entries;
using zex::dhcp::given;
using Pool = ZEXconfig_dhcp_server_pool_t;
using AR = ZEXconfig_dhcp_server_address_range_t;
using A = ZEXconfig_dhcp_server_address_t;
using H = ZEXconfig_dhcp_server_host_address_t;

// Manages the address lists of a DHCP pool: each list has a constant naming its rule, element init
// and messages, and create parses the key, applies that rule against the owning pool and takes a
// slot, after which name_set stores the address. The bindings list has functions written out by
// hand because they maintain g_hosts, an index that exists while an index scope is open. Whatever
// changes slots or addresses must update or drop that index. A binding identifies its client by
// MAC address or by client identifier, and the attribute checks keep the two apart and unique
// within the pool.
const Pool *pool_of(const void *p) { return static_cast<const Pool *>(p); }

// The type the parent of each list must have; a list with another parent yields no pool for the
// create-time rule.
constexpr uint32_t kPool = ZEXconfig_type__dhcp_server_pool;
// In order: the list's type, its parent's type, the element init, the rule for a new key, the
// message for a full list and the slot's name for the log.
constexpr List<ZEXconfig_dhcp_server_pool_address_ranges_t> kRanges{
    ZEXconfig_type__dhcp_server_pool_address_ranges, kPool, ZEXconfig_init_dhcp_server_address_range, ZEXconfig_dhcp_server_address_range_check,
    "Maximum number of address ranges: %d, delete some first", "address_ranges->element[idx]"};
// Holds the same element type as the leased ranges but has its own rule, because a new excluded
// range is checked together with the excluded list.
constexpr List<ZEXconfig_dhcp_server_pool_excluded_address_ranges_t> kExcluded{
    ZEXconfig_type__dhcp_server_pool_excluded_address_ranges, kPool, ZEXconfig_init_dhcp_server_address_range,
    ZEXconfig_dhcp_server_excluded_address_range_check, "Maximum number of address ranges: %d, delete some first", "excluded_address_ranges->element[idx]"};
constexpr List<ZEXconfig_dhcp_server_pool_addresses_t> kHosts{
    ZEXconfig_type__dhcp_server_pool_addresses, kPool, ZEXconfig_init_dhcp_server_host_address, ZEXconfig_dhcp_server_host_address_ip_address_check,
    "Maximum number of addresses: %d, delete some first", "addresses->element[idx]"};
// Routers, DNS servers and NetBIOS servers share one element record and differ in their rule: a
// router must lie in the pool's network.
constexpr List<ZEXconfig_dhcp_server_pool_routers_t> kRouters{
    ZEXconfig_type__dhcp_server_pool_routers, kPool, ZEXconfig_init_dhcp_server_address, ZEXconfig_dhcp_server_address_router_check,
    "Maximum number of routers: %d, delete some first", "routers->element[idx]"};
// The rule used here and for NetBIOS does not ask for an address within the pool's network, since
// such a server may stand elsewhere.
constexpr List<ZEXconfig_dhcp_server_pool_dns_servers_t> kDns{
    ZEXconfig_type__dhcp_server_pool_dns_servers, kPool, ZEXconfig_init_dhcp_server_address, ZEXconfig_dhcp_server_address_check_ip_address,
    "Maximum number of domain name servers: %d, delete some first", "dns_servers->element[idx]"};
constexpr List<ZEXconfig_dhcp_server_pool_netbios_name_servers_t> kNetbios{
    ZEXconfig_type__dhcp_server_pool_netbios_name_servers, kPool, ZEXconfig_init_dhcp_server_address, ZEXconfig_dhcp_server_address_check_ip_address,
    "Maximum number of NetBIOS name servers: %d, delete some first", "netbios_name_servers->element[idx]"};

constexpr zex::NodeDecl kRangesDecl = ZEX_DHCP_PLIST(dhcp_server_pool_address_ranges,
                                                         ZEXconfig_dhcp_server_pool_address_ranges_t, dhcp_server_address_range, AR);
// The list type, and so the capacity, is its own, while the element functions are those of the
// leased ranges.
constexpr zex::NodeDecl kExcludedDecl =
    ZEX_DHCP_PLIST(dhcp_server_pool_excluded_address_ranges, ZEXconfig_dhcp_server_pool_excluded_address_ranges_t,
                       dhcp_server_address_range, AR);
constexpr zex::NodeDecl kHostsDecl =
    ZEX_DHCP_PLIST(dhcp_server_pool_addresses, ZEXconfig_dhcp_server_pool_addresses_t, dhcp_server_host_address, H);
constexpr zex::NodeDecl kRoutersDecl =
    ZEX_DHCP_PLIST(dhcp_server_pool_routers, ZEXconfig_dhcp_server_pool_routers_t, dhcp_server_address, A);
constexpr zex::NodeDecl kDnsDecl =
    ZEX_DHCP_PLIST(dhcp_server_pool_dns_servers, ZEXconfig_dhcp_server_pool_dns_servers_t, dhcp_server_address, A);
constexpr zex::NodeDecl kNetbiosDecl = ZEX_DHCP_PLIST(dhcp_server_pool_netbios_name_servers,
                                                          ZEXconfig_dhcp_server_pool_netbios_name_servers_t, dhcp_server_address, A);

// An address element has no attributes. Its address is its name, so the descriptor needs just the
// byte-order callback for that key.
constexpr zex::NodeDecl kAddressDecl = zex::dhcp::with_order(zex::leaf("dhcp_server_address_ref_init", {}), key_order<A>);
constexpr zex::NodeDecl kRangeDecl = zex::dhcp::with_order(zex::leaf("dhcp_server_address_range_ref_init", {}), key_order<AR>);
// The MAC address and the client identifier have checks because a binding may carry one of them
// and no other binding may repeat it. The description is free text.
constexpr zex::AttrDecl kHostAttrs[] = {
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(H, mac_address), "mac-address")
        .with_check(ZEXconfig_check_dhcp_server_host_address_mac_address),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(H, client_identifier), "client-identifier")
        .with_check(ZEXconfig_check_dhcp_server_host_address_client_identifier),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(H, description), "description"),
};
constexpr zex::NodeDecl kHostDecl = zex::dhcp::with_order(zex::leaf("dhcp_server_host_address_ref_init", kHostAttrs), key_order<H>);

// The bindings lists of a load: a pool's 1,024 bindings load one after
// another, each one's search and create would walk the slots before it. While
// an index scope is open each list keeps its addresses' slots and the slot
// below which all are in use; the list's create and name-set keep them, and a
// reset or clear of the list's elements drops the list's index.
struct HostsIndex {
    zex::HashIndex<std::string, int> slot_of;  // address bytes -> slot
    // A lower bound for scans: with slots 0 to 2 and 4 in use it is 3, since the gap at 3 ends the
    // run.
    int in_use_below = 0;
    int created = -1;  // the slot of the last create, named next
};
// Keyed by the address of the list record. An entry must not survive a new init of the list, or it
// would describe elements that are gone.
zex::HashIndex<const void *, HostsIndex> g_hosts;

// The key is the bytes of the address record, taken with an explicit length so that zero bytes are
// part of it.
std::string address_key(const Addr &a) { return std::string(reinterpret_cast<const char *>(&a), sizeof a); }

void drop_hosts_indexes() { g_hosts.clear(); }

// Returns the list's index, building it on first use, or null when no index scope is open; callers
// then scan the slots. The pointer must not be used after the list's entry in g_hosts has been
// dropped.
HostsIndex *hosts_index(const ZEXconfig_dhcp_server_pool_addresses_t *l) {
    if (!zex::core::index_scope_open()) return nullptr;
    auto [it, fresh] = g_hosts.try_emplace(l);
    if (fresh) {
        // Several lists may register the same function. It clears the whole map, and clearing it
        // again does nothing more.
        zex::core::index_scope_on_close(drop_hosts_indexes);
        // Once a slot is free the bound stops growing, but the scan goes on, because the address
        // of a later binding has to be found too.
        bool gap = false;
        for (int i = 0; i < ZEXCONFIG_DHCP_HOSTS_CNT; ++i) {
            const H *h = l->element[i];
            if (!ZEXobject_in_use(h)) {
                gap = true;
                continue;
            }
            it->second.slot_of.emplace(address_key(h->address), i);
            if (!gap) it->second.in_use_below = i + 1;
        }
    }
    return &it->second;
}

// Drops what is known of one list; the next hosts_index call in the scope rebuilds it from the
// slots. A list without an entry is no error.
void forget_hosts(const void *list) { g_hosts.erase(list); }

// The text of a binding's address for a message; null (logged) when it has none.
const char *binding_text(const H *h, const char *fn, int line) {
    // The text comes from a static conversion, so it should be used before another address is
    // converted.
    const char *t = network_ip_stringize_address_static(&h->address);
    if (!t) ZEX_LOG_ERR("<%s:%d> network_ip_stringize_address failed", fn, line);
    return t;
}

// Writes a binding check's message at the end of the error text.
int refuse_at_end(ZEXobject_error_description *err, const char *fmt, const char *what, const char *fn, int line) {
    // Returns -1 whether or not the message could be written, so a check can return this call
    // directly; a failed write leaves only a log line.
    if (!zex::err::write_at_end(err, fmt, what)) {
        zex::null_line(fn, line, "end");
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_snprintf failed", fn, line);
    }
    return -1;
}

// The bindings of the list that holds h, in use, other than h (told apart by address).
template <typename F>
const H *other_binding(const H *h, F match) {
    const auto *list = static_cast<const ZEXconfig_dhcp_server_pool_addresses_t *>(h->hdr.parent);
    // A binding that belongs to no list has nothing to clash with.
    if (!list) return nullptr;
    // The first match in slot order is returned, and that is the binding the message will name.
    for (const H *o : zex::dhcp::ptrs(*list))
        if (ZEXobject_in_use(o) && !network_ip_address_eq(&o->address, &h->address) && match(*o)) return o;
    return nullptr;
}

}  // namespace

extern "C" {

// Makes ZEXconfig_dhcp_server_pool_address_ranges_alloc, ZEXconfig_dhcp_server_pool_address_ranges_clear,
// ZEXconfig_dhcp_server_pool_address_ranges_create, ZEXconfig_dhcp_server_pool_address_ranges_search,
// ZEXconfig_dhcp_server_pool_excluded_address_ranges_alloc, ZEXconfig_dhcp_server_pool_excluded_address_ranges_clear,
// ZEXconfig_dhcp_server_pool_excluded_address_ranges_create, ZEXconfig_dhcp_server_pool_excluded_address_ranges_search.
ZEX_DHCP_ENTRY_LIST(dhcp_server_pool_address_ranges, ZEXconfig_dhcp_server_pool_address_ranges_t, kRangesDecl, kRanges)
ZEX_DHCP_ENTRY_LIST(dhcp_server_pool_excluded_address_ranges, ZEXconfig_dhcp_server_pool_excluded_address_ranges_t,
                    kExcludedDecl, kExcluded)
ZEX_REFLECTION_INIT(dhcp_server_pool_addresses, kHostsDecl)
void ZEXconfig_init_dhcp_server_pool_addresses(void *o, void *parent) {
    // The index goes first, because init_list empties the slots that it refers to.
    forget_hosts(o);
    zex::dhcp::init_list<ZEXconfig_dhcp_server_pool_addresses_t>(o, parent, kHosts.type,
                                                                 ZEXconfig_dhcp_server_pool_addresses_reflection_init, __func__,
                                                                 __LINE__);
}
int ZEXconfig_dhcp_server_pool_addresses_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    // Building the index allocates memory and can throw, while this function has C linkage, so the
    // body runs inside boundary with -1 given as the failure result.
    return zex::boundary(__func__, -1, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda would name the lambda's call
        // operator.
        if (!given("ZEXconfig_dhcp_server_pool_addresses_alloc", __LINE__, {{l, "o"}})) return -1;
        auto *list = static_cast<const ZEXconfig_dhcp_server_pool_addresses_t *>(l);
        const HostsIndex *x = hosts_index(list);
        // With an index the scan skips the slots known to be in use; without one it starts at 0.
        // The slot is reported but not taken.
        for (int i = x ? x->in_use_below : 0; i < ZEXCONFIG_DHCP_HOSTS_CNT; ++i)
            if (!ZEXobject_in_use(list->element[i])) return i;
        return -1;
    });
}
int ZEXconfig_dhcp_server_pool_addresses_search(void *l, const char *n, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        auto *list = static_cast<const ZEXconfig_dhcp_server_pool_addresses_t *>(l);
        // A null list or name is not looked up here; it goes to the plain search, which has the
        // function name and line for its report.
        HostsIndex *x = l && n ? hosts_index(list) : nullptr;
        if (!x) return zex::dhcp::entries::search<ZEXconfig_dhcp_server_pool_addresses_t>(l, n, "ZEXconfig_dhcp_server_pool_addresses_search", __LINE__);
        Addr a;
        if (!parse_key(n, &a, "ZEXconfig_dhcp_server_pool_addresses_search")) return -1;
        const auto it = x->slot_of.find(address_key(a));
        // A miss is final and no slots are scanned after it. That holds because a binding that
        // gets another address drops the index or is entered anew by name_set.
        if (it == x->slot_of.end()) return -1;
        const H *h = list->element[it->second];
        // The hit is confirmed against the element itself, so a slot that has been freed or
        // changed since it was entered is not returned.
        return ZEXobject_in_use(h) && same_key(h->address, a) ? it->second : -1;
    });
}
// Parses the address, tests it against the pool and takes a slot, in that order, so a refusal
// changes neither the list nor its index. The address is not stored here; name_set does that for
// the returned slot.
int ZEXconfig_dhcp_server_pool_addresses_create(void *l, const char *n, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_dhcp_server_pool_addresses_create", __LINE__, {{l, "o"}, {n, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *list = static_cast<ZEXconfig_dhcp_server_pool_addresses_t *>(l);
        Addr a;
        if (!parse_key(n, &a, "ZEXconfig_dhcp_server_pool_addresses_create")) return -1;
        // A list that is not owned by a pool gives a null pool, which the rule refuses.
        if (kHosts.check(&a, zex::dhcp::parent_as<const void>(l, kHosts.pool_type), err) != 0) return -1;
        HostsIndex *x = hosts_index(list);
        const int idx = zex::dhcp::take(list, err, kHosts.init_element, kHosts.full_fmt, kHosts.what, "ZEXconfig_dhcp_server_pool_addresses_create", __LINE__,
                                        x ? x->in_use_below : 0);
        if (x && idx >= 0) {
            // Remembered so that name_set can tell the naming of this new element from the
            // renaming of an old one.
            x->created = idx;
            // The bound moves by one slot at most. With 0, 1 and 3 in use it is 2; filling slot 2
            // makes it 3, although 3 is also taken. It stays true, and the next scan steps over
            // slot 3.
            if (idx == x->in_use_below) ++x->in_use_below;
        }
        return idx;
    });
}
int ZEXconfig_dhcp_server_pool_addresses_clear(void *l, uint32_t idx) {
    // A freed slot may lie below in_use_below and its address may be indexed, so the index is
    // dropped rather than corrected.
    forget_hosts(l);
    return zex::dhcp::entries::clear(kHosts, l, idx, __func__, __LINE__);
}
// Makes ZEXconfig_dhcp_server_pool_routers_alloc, ZEXconfig_dhcp_server_pool_routers_clear,
// ZEXconfig_dhcp_server_pool_routers_create, ZEXconfig_dhcp_server_pool_routers_search,
// ZEXconfig_dhcp_server_pool_dns_servers_alloc, ZEXconfig_dhcp_server_pool_dns_servers_clear,
// ZEXconfig_dhcp_server_pool_dns_servers_create, ZEXconfig_dhcp_server_pool_dns_servers_search,
// ZEXconfig_dhcp_server_pool_netbios_name_servers_alloc, ZEXconfig_dhcp_server_pool_netbios_name_servers_clear,
// ZEXconfig_dhcp_server_pool_netbios_name_servers_create, ZEXconfig_dhcp_server_pool_netbios_name_servers_search.
ZEX_DHCP_ENTRY_LIST(dhcp_server_pool_routers, ZEXconfig_dhcp_server_pool_routers_t, kRoutersDecl, kRouters)
ZEX_DHCP_ENTRY_LIST(dhcp_server_pool_dns_servers, ZEXconfig_dhcp_server_pool_dns_servers_t, kDnsDecl, kDns)
ZEX_DHCP_ENTRY_LIST(dhcp_server_pool_netbios_name_servers, ZEXconfig_dhcp_server_pool_netbios_name_servers_t, kNetbiosDecl,
                    kNetbios)

#define ZEX_DHCP_LIST_RESET(name, L, elem)                                                                       \
    int ZEXconfig_##name##_default(void *l, void *root, ZEXobject_error_description *err) {                     \
        return zex::dhcp::reset_list<L>(l, root, err, ZEXconfig_type__##name, ZEXconfig_##elem##_default, __func__, \
                                        __LINE__);                                                              \
    }
// Makes ZEXconfig_dhcp_server_pool_address_ranges_default, ZEXconfig_dhcp_server_pool_excluded_address_ranges_default,
// ZEXconfig_dhcp_server_pool_addresses_default, ZEXconfig_dhcp_server_pool_routers_default,
// ZEXconfig_dhcp_server_pool_dns_servers_default, ZEXconfig_dhcp_server_pool_netbios_name_servers_default.
ZEX_DHCP_LIST_RESET(dhcp_server_pool_address_ranges, ZEXconfig_dhcp_server_pool_address_ranges_t, dhcp_server_address_range)
ZEX_DHCP_LIST_RESET(dhcp_server_pool_excluded_address_ranges, ZEXconfig_dhcp_server_pool_excluded_address_ranges_t,
                    dhcp_server_address_range)
ZEX_DHCP_LIST_RESET(dhcp_server_pool_addresses, ZEXconfig_dhcp_server_pool_addresses_t, dhcp_server_host_address)
ZEX_DHCP_LIST_RESET(dhcp_server_pool_routers, ZEXconfig_dhcp_server_pool_routers_t, dhcp_server_address)
ZEX_DHCP_LIST_RESET(dhcp_server_pool_dns_servers, ZEXconfig_dhcp_server_pool_dns_servers_t, dhcp_server_address)
ZEX_DHCP_LIST_RESET(dhcp_server_pool_netbios_name_servers, ZEXconfig_dhcp_server_pool_netbios_name_servers_t,
                    dhcp_server_address)

// ---- elements

ZEX_REFLECTION_INIT(dhcp_server_address, kAddressDecl)
ZEX_REFLECTION_INIT(dhcp_server_address_range, kRangeDecl)
ZEX_REFLECTION_INIT(dhcp_server_host_address, kHostDecl)

void ZEXconfig_init_dhcp_server_address(void *o, void *parent) {
    // The address is initialised only if the header could be set up, as init_element returns null
    // otherwise.
    if (A *a = zex::dhcp::init_element<A>(o, parent, ZEXconfig_type__dhcp_server_address,
                                           ZEXconfig_dhcp_server_address_reflection_init, __func__, __LINE__))
        network_ip_address_init(&a->address);
}
void ZEXconfig_init_dhcp_server_address_range(void *o, void *parent) {
    if (AR *r = zex::dhcp::init_element<AR>(o, parent, ZEXconfig_type__dhcp_server_address_range,
                                             ZEXconfig_dhcp_server_address_range_reflection_init, __func__, __LINE__))
        network_ip_address_range_init(&r->range);
}
// A new binding starts with an empty client identifier, whose first character the checks read as
// not set, so its client can then be given in either form.
void ZEXconfig_init_dhcp_server_host_address(void *o, void *parent) {
    H *h = zex::dhcp::init_element<H>(o, parent, ZEXconfig_type__dhcp_server_host_address,
                                      ZEXconfig_dhcp_server_host_address_reflection_init, __func__, __LINE__);
    if (!h) return;
    network_ip_address_init(&h->address);
    network_mac_address_init(&h->mac_address);
    memset(h->client_identifier, 0, sizeof h->client_identifier);
    memset(h->description, 0, sizeof h->description);
}

// Built once, on the first call, and returned to each later caller; it is shared and has no list
// as its parent.
void *ZEXconfig_dhcp_server_address_default_get(void) {
    static A *rec = zex::og::default_record<A>(ZEXconfig_init_dhcp_server_address);
    return rec;
}
void *ZEXconfig_dhcp_server_address_range_default_get(void) {
    static AR *rec = zex::og::default_record<AR>(ZEXconfig_init_dhcp_server_address_range);
    return rec;
}
void *ZEXconfig_dhcp_server_host_address_default_get(void) {
    static H *rec = zex::og::default_record<H>(ZEXconfig_init_dhcp_server_host_address);
    return rec;
}

const char *ZEXconfig_dhcp_server_address_range_name_get(const void *o) {
    // Room for two dotted addresses of 15 characters, one separator and the terminator. The next
    // call overwrites the text.
    static char buf[32];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return range_name(buf, static_cast<const AR *>(o)->range, __func__);
}
int ZEXconfig_dhcp_server_address_range_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (network_ip_address_range_parse(name, &static_cast<AR *>(o)->range) == 0) return 0;
    ZEX_LOG_ERR("<%s> Could not set name '%s' for address range", __func__, name);
    return -1;
}
const char *ZEXconfig_dhcp_server_host_address_name_get(const void *o) {
    // This buffer is separate from the one for plain addresses, so one name of each kind can be
    // held at once, but not two binding names.
    static char buf[46];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return address_name(buf, static_cast<const H *>(o)->address, __func__, "Could not get name for host address");
}
// Sets the binding's address and keeps the index in step. If create returned slot 5, the first
// naming of that element enters its new address with slot 5; naming it a second time drops the
// index, since the old address would still lead to it.
int ZEXconfig_dhcp_server_host_address_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_dhcp_server_host_address_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        auto *h = static_cast<H *>(o);
        const auto *list = static_cast<const ZEXconfig_dhcp_server_pool_addresses_t *>(h->hdr.parent);
        // A plain lookup, so no index is built just for a rename. A record without a list, such as
        // the default record, has none to look after.
        const auto it = list ? g_hosts.find(list) : g_hosts.end();
        // The index survives only when h is the element of the last create. Any other element may
        // already be entered under the address it is about to lose.
        if (it != g_hosts.end() && !(it->second.created >= 0 && list->element[it->second.created] == h)) g_hosts.erase(it);
        if (network_ip_parse_address(name, &h->address) == 0) {
            // Looked up again because the erase above may have removed the entry that the first
            // iterator referred to.
            const auto again = list ? g_hosts.find(list) : g_hosts.end();
            if (again != g_hosts.end()) {
                again->second.slot_of[address_key(h->address)] = again->second.created;
                again->second.created = -1;  // a later rename drops the index
            }
            return 0;
        }
        // After a failed parse the created slot is still noted, so the same element can be named
        // again without losing the index.
        ZEX_LOG_ERR("<%s> Could not set name '%s' for host address", "ZEXconfig_dhcp_server_host_address_name_set", name);
        return -1;
    });
}
const char *ZEXconfig_dhcp_server_address_name_get(const void *o) {
    static char buf[46];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return address_name(buf, static_cast<const A *>(o)->address, __func__, "Could not get name");
}
int ZEXconfig_dhcp_server_address_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Parsed into a local first, so the record keeps its old address if the text is malformed or
    // the address is not valid.
    Addr a;
    if (network_ip_parse_address(name, &a) != 0) {
        ZEX_LOG_ERR("<%s> Could not set name '%s' for address", __func__, name);
        return -1;
    }
    if (!network_ip_address_is_valid(&a)) {
        ZEX_LOG_ERR("<%s> ip address is invalid", __func__);
        return -1;
    }
    static_cast<A *>(o)->address = a;
    return 0;
}

int ZEXconfig_dhcp_server_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_address, ZEXconfig_init_dhcp_server_address,
                                    __func__, __LINE__);
}
int ZEXconfig_dhcp_server_address_range_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_address_range,
                                    ZEXconfig_init_dhcp_server_address_range, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_host_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The list is reached through the element, so o is tested here, ahead of the report that
    // reset_element makes for null. The index is dropped before the element loses its address.
    if (o) forget_hosts(static_cast<H *>(o)->hdr.parent);
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_host_address,
                                    ZEXconfig_init_dhcp_server_host_address, __func__, __LINE__);
}

// ---- create-time checks

int ZEXconfig_dhcp_server_address_range_check(const network_ip_address_range_t *r, const void *pool,
                                              ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{r, "range"}, {pool, "pool"}, {err, "err"}})) return -1;
    // The pool supplies both its own settings and the list of the same kind, here the leased
    // ranges; the excluded list has its own check below.
    return zex::dhcp::check_range(r, pool_of(pool), pool_of(pool)->address_ranges, err);
}
int ZEXconfig_dhcp_server_excluded_address_range_check(const network_ip_address_range_t *r, const void *pool,
                                                       ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{r, "range"}, {pool, "pool"}, {err, "err"}})) return -1;
    return zex::dhcp::check_range(r, pool_of(pool), pool_of(pool)->excluded_address_ranges, err);
}

// Decides whether an address can be bound to a client in this pool. The tests are ordered so that
// the first failure names the most basic cause, and the network is known to be valid before the
// tests that use it.
int ZEXconfig_dhcp_server_host_address_ip_address_check(const network_ip_address_t *a, const void *p,
                                                        ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "address"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    if (!network_ip_address_is_valid(a)) why = "IP address is invalid";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (!network_ip_prefix_included_address(a, &net)) why = "IP address does not belong to specified network";
    else if (network_ip_address_prefix_is_bcast(a, &net)) why = "IP address is a broadcast";
    else if (network_ip_address_is_network(a, &net)) why = "IP address is a network address";
    if (!why) return 0;
    zex::err::write_at_end(err, "%s", why);
    return -1;
}

int ZEXconfig_dhcp_server_address_router_check(const network_ip_address_t *a, const void *p, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "address"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    if (!network_ip_address_is_valid(a)) why = "address is invalid";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (!network_ip_prefix_included_address(a, &net)) why = "address does not belong to specified network";
    else if (network_ip_address_prefix_is_bcast(a, &net)) why = "address is a broadcast";
    if (!why) return 0;
    zex::err::write(err, "%s", why);
    return -1;
}

// The rule for DNS and NetBIOS servers. Tests on the address alone come first, so a multicast
// address is reported as such even while the pool has no network.
int ZEXconfig_dhcp_server_address_check_ip_address(const network_ip_address_t *a, const void *p,
                                                   ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{a, "address"}, {p, "pool"}, {err, "err"}})) return -1;
    const network_ip_prefix_t &net = pool_of(p)->network;
    const char *why = nullptr;
    if (!network_ip_address_is_valid(a)) why = "address is invalid";
    else if (network_ip_address_is_reserved(a)) why = "address is reserved";
    else if (network_ip_address_is_mcast(a)) why = "address is a multicast";
    else if (network_ip_address_is_experimental(a)) why = "address is an experimental";
    else if (!network_ip_prefix_is_valid(&net)) why = "you must set 'network' parameter first";
    else if (network_ip_address_is_network(a, &net)) why = "address is a network address";
    else if (network_ip_address_prefix_is_bcast(a, &net)) why = "address is a broadcast";
    if (!why) return 0;
    zex::err::write(err, "%s", why);
    return -1;
}

// ---- the binding's client checks

int ZEXconfig_check_dhcp_server_host_address_mac_address(void *root, void *o, const void *v, uint32_t size,
                                                         ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    // Gives the failures below a text before anything is known about the call; later refusals add
    // their own message.
    zex::err::write_at_end(err, "check 'mac-address': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    // An absent value with size 0 returns 0 here, so the MAC address can be removed without the
    // tests below.
    if (g <= 0) return g;
    const H *h = static_cast<const H *>(o);
    network_mac_address_t mac;
    // v must point at a whole MAC address record; the copy makes its alignment irrelevant.
    memcpy(&mac, v, sizeof mac);
    // The broadcast address also has the group bit of a multicast address, so it is tested first
    // to get its own message.
    if (network_mac_address_is_broadcast(&mac)) return zex::err::write_at_end(err, "check 'mac-address': mac address is broadcast"), -1;
    if (network_mac_address_is_multicast(&mac)) return zex::err::write_at_end(err, "check 'mac-address': mac address is multicast"), -1;
    // A binding names its client in one way. To change from identifier to MAC address the
    // identifier has to be removed first.
    if (h->client_identifier[0]) {
        const char *t = binding_text(h, __func__, __LINE__);
        if (!t) return -1;
        return refuse_at_end(err, "check 'mac-address': %s already configured with 'client-identifier' binding type", t,
                             __func__, __LINE__);
    }
    // Bindings without a valid MAC address are passed over before the comparison, so unset
    // addresses do not count as duplicates of each other.
    const H *other = other_binding(h, [&](const H &x) {
        return network_mac_address_is_valid(&x.mac_address) && network_mac_addresses_cmp(&x.mac_address, &mac) == 0;
    });
    if (!other) return 0;
    const char *t = binding_text(other, __func__, __LINE__);
    if (!t) return -1;
    return refuse_at_end(err, "This MAC address is already configured on %s", t, __func__, __LINE__);
}

int ZEXconfig_check_dhcp_server_host_address_client_identifier(void *root, void *o, const void *v, uint32_t size,
                                                               ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    const H *h = static_cast<const H *>(o);
    // The length is bounded by size and ends at a terminator if there is one, so the same
    // identifier compares equal with or without it.
    const std::string_view id(static_cast<const char *>(v), strnlen(static_cast<const char *>(v), size));
    // The mirror of the test in the MAC check: whichever of the two is set first blocks the other.
    if (network_mac_address_is_valid(&h->mac_address)) {
        const char *t = binding_text(h, __func__, __LINE__);
        if (!t) return -1;
        return refuse_at_end(err, "check 'client-identifier': %s already configured with 'mac-address' binding type", t,
                             __func__, __LINE__);
    }
    const H *other = other_binding(h, [&](const H &x) {
        // An empty stored identifier means none, so it is excluded before the comparison.
        return x.client_identifier[0] && std::string_view(x.client_identifier, strnlen(x.client_identifier, sizeof x.client_identifier)) == id;
    });
    if (!other) return 0;
    const char *t = binding_text(other, __func__, __LINE__);
    if (!t) return -1;
    return refuse_at_end(err, "This client identifier is already configured on %s", t, __func__, __LINE__);
}

// Compares one binding with the rest of its pool: 0 when its client is unique, -1 otherwise.
int ZEXconfig_dhcp_server_check_host_address_is_unique(const void *p, const void *b) {
    if (!given(__func__, __LINE__, {{p, "pool"}, {b, "host_address"}})) return -1;
    const H *h = static_cast<const H *>(b);
    for (const H *o : zex::dhcp::ptrs(pool_of(p)->addresses)) {
        // The binding is recognised by its pointer, so b must be the pool's own element; a copy
        // would be compared with its original.
        if (!ZEXobject_in_use(o) || o == h) continue;
        if (network_mac_address_is_valid(&o->mac_address) && network_mac_address_is_valid(&h->mac_address)) {
            if (network_mac_addresses_cmp(&o->mac_address, &h->mac_address) == 0) return -1;
            // When both have a valid MAC address, that decides alone and equal identifiers are not
            // looked at. pool_bindings_unique has to give the same answer.
            continue;
        }
        if (o->client_identifier[0] && h->client_identifier[0] &&
            strncmp(o->client_identifier, h->client_identifier, sizeof h->client_identifier) == 0)
            return -1;
    }
    return 0;
}

}  // extern "C"

// The uniqueness of every binding of a pool at once, with the answer of
// asking ZEXconfig_dhcp_server_check_host_address_is_unique for each binding:
// two valid MAC addresses alike, or two client identifiers alike where one of
// the two bindings has no valid MAC address. Sorted, duplicates are neighbours.
int zex::dhcp::pool_bindings_unique(const ZEXconfig_dhcp_server_pool_t *pool) {
    // The views refer to the bytes in the pool's records, so the pool must stay unchanged while
    // they are in use. Sorting spares the comparison of each binding with each other one, about a
    // million steps for 1,024 bindings.
    std::vector<std::string_view> macs;
    std::vector<std::pair<std::string_view, bool>> ids;  // identifier, the binding has a valid MAC
    for (const H *h : zex::dhcp::ptrs(pool->addresses)) {
        if (!ZEXobject_in_use(h)) continue;
        const bool mac = network_mac_address_is_valid(&h->mac_address);
        // Taken with its full length, so zero bytes inside a MAC address take part in the
        // comparison.
        if (mac) macs.emplace_back(reinterpret_cast<const char *>(h->mac_address.addr), sizeof h->mac_address.addr);
        if (h->client_identifier[0])
            ids.emplace_back(std::string_view(h->client_identifier, strnlen(h->client_identifier, sizeof h->client_identifier)), mac);
    }
    std::sort(macs.begin(), macs.end());
    if (std::adjacent_find(macs.begin(), macs.end()) != macs.end()) return -1;
    std::sort(ids.begin(), ids.end());  // within one identifier the bindings without a MAC come first
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i].first == ids[i + 1].first && !ids[i].second) return -1;
    return 0;
}
