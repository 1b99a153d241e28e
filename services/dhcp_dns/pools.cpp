// DHCP pools: the pool list of the DHCP server, a pool's settings, the rules
// of its network and VRF, and the pool queries of the area checks.
#include <cstdio>

#include "internal.hpp"
#include "pool_rules.hpp"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

namespace {

using zex::dhcp::given;
using P = ZEXconfig_dhcp_server_pool_t;
using PL = ZEXconfig_dhcp_server_pools_t;

// Both checks attached here are exported functions further down. The one for "network" has two
// callers: the attribute when a value is set, and the area check of the DHCP server, which runs it
// again over the stored pools. A change to its result or messages shows in both places.
constexpr zex::AttrDecl kPoolAttrs[] = {
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(P, network), "network").with_check(ZEXconfig_check_dhcp_server_pool_prefix),
    zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(P, max_lease_time), "max-lease-time"),
    zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(P, default_lease_time), "default-lease-time"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(P, tftp_address), "tftp-address"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(P, next_server), "next-server"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_dhcp_server_pool_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, domain_name), "domain-name"),
};
// The text keys are the saved names and need not match the fields: dns_servers is stored as
// "domain-name-servers". Renaming a field is harmless to saved data, renaming a key is not.
constexpr zex::ChildDecl kPoolChildren[] = {
    zex::child(ZEX_FIELD(P, addresses), "addresses", ZEXconfig_dhcp_server_pool_addresses_reflection_init),
    zex::child(ZEX_FIELD(P, address_ranges), "address-ranges", ZEXconfig_dhcp_server_pool_address_ranges_reflection_init),
    zex::child(ZEX_FIELD(P, excluded_address_ranges), "excluded-address-ranges",
               ZEXconfig_dhcp_server_pool_excluded_address_ranges_reflection_init),
    zex::child(ZEX_FIELD(P, dns_servers), "domain-name-servers", ZEXconfig_dhcp_server_pool_dns_servers_reflection_init),
    zex::child(ZEX_FIELD(P, netbios_name_servers), "netbios-name-servers",
               ZEXconfig_dhcp_server_pool_netbios_name_servers_reflection_init),
    zex::child(ZEX_FIELD(P, options), "options", ZEXconfig_dhcp_server_pool_options_reflection_init),
    zex::child(ZEX_FIELD(P, vendor_subopts), "vendor-subopts", ZEXconfig_dhcp_server_vendor_subopts_reflection_init),
    zex::child(ZEX_FIELD(P, routers), "routers", ZEXconfig_dhcp_server_pool_routers_reflection_init),
};
// A saved pool writes its attributes ("network" among them) before its lists,
// whose entries are judged against the network when they load.
constexpr zex::NodeDecl kPoolDecl = zex::map("dhcp_server_pool_ref_init", kPoolAttrs, kPoolChildren);

constexpr zex::NodeDecl kPoolsDecl = ZEX_DHCP_PLIST(dhcp_server_pools, PL, dhcp_server_pool, P);

// A bare cast with no null or type test, so callers run given() on the pointer first.
const P *pool_of(const void *o) { return static_cast<const P *>(o); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dhcp_server_pools, kPoolsDecl)
ZEX_REFLECTION_INIT(dhcp_server_pool, kPoolDecl)

void ZEXconfig_init_dhcp_server_pools(void *o, void *parent) {
    zex::dhcp::init_list<PL>(o, parent, ZEXconfig_type__dhcp_server_pools, ZEXconfig_dhcp_server_pools_reflection_init,
                             __func__, __LINE__);
}

// Fills a new pool and is also the reset state of an old one, since the create, default and
// default_get functions below pass this same function on. A field that needs a starting value has
// to get it here or in init_pool.
void ZEXconfig_init_dhcp_server_pool(void *o, void *parent) {
    auto *p = zex::dhcp::init_pool<P>(o, parent, ZEXconfig_type__dhcp_server_pool, ZEXconfig_dhcp_server_pool_reflection_init, __func__, __LINE__);
    // Without a pool from init_pool nothing below may run, as each line takes the address of one
    // of its fields.
    if (!p) return;
    network_ip_address_init(&p->tftp_address);
    // The lists are fields of the pool, not separate allocations, and each gets the pool as its
    // parent so that an entry can be traced back to the pool it belongs to.
    ZEXconfig_init_dhcp_server_pool_address_ranges(&p->address_ranges, p);
    ZEXconfig_init_dhcp_server_pool_excluded_address_ranges(&p->excluded_address_ranges, p);
    ZEXconfig_init_dhcp_server_pool_addresses(&p->addresses, p);
    ZEXconfig_init_dhcp_server_pool_routers(&p->routers, p);
    ZEXconfig_init_dhcp_server_pool_dns_servers(&p->dns_servers, p);
    ZEXconfig_init_dhcp_server_pool_netbios_name_servers(&p->netbios_name_servers, p);
    ZEXconfig_init_dhcp_server_pool_options(&p->options, p);
    ZEXconfig_init_dhcp_server_vendor_subopts(&p->vendor_subopts, p);
}

void *ZEXconfig_dhcp_server_pool_default_get(void) {
    // The record is built once, on the first call, and that one pointer is handed to all callers.
    // It is not const, so a caller that wrote to it would change the defaults seen by everyone
    // after it.
    static P *rec = zex::og::default_record<P>(ZEXconfig_init_dhcp_server_pool);
    return rec;
}

const char *ZEXconfig_dhcp_server_pool_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // Points into the pool itself, so the text changes with the next name_set and is gone with the
    // pool.
    return pool_of(o)->name;
}
int ZEXconfig_dhcp_server_pool_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The outcome of the copy is not reported: with both pointers given the result is 0, so a
    // caller that must refuse an overlong name has to measure it beforehand.
    zex::og::copy_cut(static_cast<P *>(o)->name, name);
    return 0;
}

int ZEXconfig_dhcp_server_pools_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    // Gives the index of the pool with this name, or a negative number when there is none. The
    // missing-argument result is -1 too, so a caller cannot tell the two apart.
    return zex::og::find(static_cast<const PL *>(l), [&](const P &p) { return zex::og::same(p.name, name); });
}
int ZEXconfig_dhcp_server_pools_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<PL>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_pools_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    // The name must be given but is not stored: take() receives only the list and the init
    // function. The new pool has to be named by a separate call.
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::dhcp::take(static_cast<PL *>(l), err, ZEXconfig_init_dhcp_server_pool,
                           "Maximum number of pools: %d, delete some first", "pools->element[idx]", __func__, __LINE__);
}
int ZEXconfig_dhcp_server_pools_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<PL *>(l), idx, "pools->element[idx]", __func__, __LINE__);
}

int ZEXconfig_dhcp_server_pool_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Resetting runs the init function again rather than a second table of defaults, which keeps a
    // reset pool and a new one alike.
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_pool, ZEXconfig_init_dhcp_server_pool, __func__,
                                    __LINE__);
}
int ZEXconfig_dhcp_server_pools_default(void *l, void *root, ZEXobject_error_description *err) {
    return zex::dhcp::reset_list<PL>(l, root, err, ZEXconfig_type__dhcp_server_pools, ZEXconfig_dhcp_server_pool_default,
                                     __func__, __LINE__);
}

int ZEXconfig_check_dhcp_server_pool_prefix(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    // Written before the arguments are tested, so that the early exits below leave with some text.
    // That is also why err needs its own null test here. The text may still be there after a pass,
    // so callers go by the return value.
    if (err) zex::err::write(err, "check 'network': internal error");
    if (!given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    // A negative result is a failure and 0 means there is nothing to check, which counts as a
    // pass. Both go straight back to the caller, and only a positive one goes on to the
    // comparison.
    if (g <= 0) return g;
    const P *pool = pool_of(o);
    network_ip_prefix_t net;
    // Copied into a local because v is an untyped pointer, with nothing said about its alignment.
    memcpy(&net, v, sizeof net);
    // The new network travels apart from the pool, since the stored field may still hold the old
    // value while a change is being judged.
    return zex::dhcp::check_network(as_root(root)->dhcp_server.pools, *pool, net, err, zex::err::write);
}

int ZEXconfig_check_dhcp_server_pool_vrf_instance(void *root, void *o, const void *v, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::dhcp::check_pool_vrf(root, static_cast<const P *>(o), v, size, err, "check ip dhcp-server pool %s: VRF '%s' does not exist", __func__,
                                     __LINE__);
}

int ZEXconfig_dhcp_server_pool_has_valid_range(const void *o) {
    // A missing pool answers 0, not -1, as the result is a plain yes or no.
    if (!given(__func__, __LINE__, {{o, "pool"}})) return 0;
    // The predicate accepts whatever entry it is shown, so 1 says that the list has an entry; the
    // bounds of the range are not examined here.
    return zex::og::find(&pool_of(o)->address_ranges, [](const auto &) { return true; }) >= 0 ? 1 : 0;
}

int ZEXconfig_dhcp_server_check_pool(const void *o) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator, not this function.
        if (!given("ZEXconfig_dhcp_server_check_pool", __LINE__, {{o, "dhcp_pool"}})) return -1;
        return zex::dhcp::pool_bindings_unique(pool_of(o));
    });
}

// Answers 1 for an overlap, 0 for none and -1 for a missing argument, so it must not be used as a
// plain truth value. It stops at the first hit, going from the pool's network to its host
// addresses and then its ranges.
int ZEXconfig_dhcp_server_pool_is_intersected(const void *o, const network_ip_prefix_t *net) {
    if (!given(__func__, __LINE__, {{o, "pool"}, {net, "network"}})) return -1;
    const P *p = pool_of(o);
    if (network_ip_prefix_is_valid(&p->network) && network_ip_subnets_are_intersecting(&p->network, net)) return 1;
    for (const auto *h : zex::dhcp::ptrs(p->addresses))
        if (ZEXobject_in_use(h) && network_ip_address_is_valid(&h->address) && network_ip_prefix_included_address(&h->address, net))
            return 1;
    for (const auto *r : zex::dhcp::ptrs(p->address_ranges))
        if (ZEXobject_in_use(r) && network_ip_address_range_is_valid(&r->range) && network_ip_prefix_belongs_address_range(net, &r->range))
            return 1;
    return 0;
}

// The VRF deletion guard's scan: the first pool in use that serves the VRF.
int ZEXconfig_vrf_users_dhcp_server_pools(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    // A pool with an empty VRF name is passed over before the comparison, so it is not reported as
    // a user, whatever VRF is being deleted.
    const int i = zex::og::find(&as_root(root)->dhcp_server.pools,
                                [&](const P &p) { return p.vrf_instance[0] && lh_netns_eq(p.vrf_instance, vrf); });
    // 0 means no user and leaves the user record untouched; 1 means that it has been filled.
    if (i < 0) return 0;
    const P *p = as_root(root)->dhcp_server.pools.element[i];
    // The precision keeps the read within 32 bytes even if the name fills them with no terminator:
    // a 32-character name gives strnlen 32, and snprintf does not look for a 33rd byte. The result
    // is cut to the target's size and terminated.
    snprintf(user->vrf, sizeof user->vrf, "%.*s", static_cast<int>(strnlen(p->vrf_instance, 32)), p->vrf_instance);
    snprintf(user->text[0], sizeof user->text[0], "%.*s", static_cast<int>(strnlen(p->name, 32)), p->name);
    return 1;
}

}  // extern "C"
