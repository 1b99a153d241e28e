// The RIB sizes of the global routing table, checked against the pools that
// the global table shares with the VRFs, and the preferences of the route
// sources.
#include <string>

#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using Rib = ZEXconfig_routing_rib_t;
using Pref = ZEXconfig_routing_proto_preferences_t;
using Used = int32_t (*)(const void *vrfs, network_ip_version_t version);
// A RIP size may run from 0 to 10000 and a preference from 1 to 255, both ends included. The RIP
// limit is fixed and, unlike the pools, does not depend on what the VRFs use.
constexpr uint32_t kRipMax = 10000, kPrefMin = 1, kPrefMax = 255;
// Signed 64-bit, so that pool_check can take the used size away without wrapping. OSPF and ISIS
// both name kIgpPool, but each is checked against its own used size, so routes of one do not
// shrink what is free for the other. The same holds for IPv4 and IPv6.
constexpr int64_t kBgpPool = 5000000, kIgpPool = 500000;

// One pool the global table shares with the VRFs.
struct Pool {
    // Gives the size the VRFs already hold for one protocol and family, or a negative number on
    // failure. It is given the VRF list alone, without the global table.
    Used used;
    network_ip_version_t version;
    int64_t size;
    // Goes into the middle of the refusal, as in "RIB for IPv6 BGP routes in global table".
    const char *words;
};
constexpr network_ip_version_t kV4 = static_cast<network_ip_version_t>(1), kV6 = static_cast<network_ip_version_t>(2);

// Accepts a new size when it fits in what the VRFs leave of the pool. If they use 450000 of the
// 500000 OSPF entries, 50000 passes and 50001 is refused with "(free 50000)". The size now stored
// for the global table is not counted, as the new value takes its place.
int pool_check(const char *fn, int line, const Pool &p, void *root, void *node, const void *value, uint32_t size,
               ZEXobject_error_description *err) {
    // The message is built in a std::string, which can throw, while the callers have C linkage.
    // The body therefore runs inside zex::boundary, with -1 as its failure result.
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, line, root, node, value, size, err);
        // Zero or less ends the check here with the guard's own result; only a positive one means
        // that the value is to be tested.
        if (go <= 0) return go;
        const int32_t used = p.used(&as_root(root)->vrfs, p.version);
        if (used < 0) return -1;
        // Taken in 64 bits: it is 0 when the pool is used up and may go below 0. With 0 free, a
        // new size of 0 still passes the comparison that follows.
        const int64_t free_size = p.size - used;
        if (static_cast<int64_t>(u32_of(value)) <= free_size) return 0;
        const std::string head = std::string("check: can not change the size of the RIB for ") + p.words + " routes in global table. Not enough resources";
        // The free size is named only when it is not 0; for a pool that is used up the sentence
        // ends at "Not enough resources."
        if (free_size != 0) zex::err::write(err, "%s (free %lld).", head.c_str(), static_cast<long long>(free_size));
        else zex::err::write(err, "%s.", head.c_str());
        return -1;
    });
}

// The RIP counterpart of pool_check, with a fixed ceiling in place of a pool: 10000 passes and
// 10001 is refused. It builds no string, hence it needs no boundary.
int rip_check(const char *fn, int line, const char *words, void *root, void *node, const void *value, uint32_t size,
              ZEXobject_error_description *err) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    if (u32_of(value) <= kRipMax) return 0;
    // The comma operator writes the message, drops the writer's result and returns -1.
    return zex::err::write(err, "check: can not change the size of the RIB for %s routes in global table. Not enough resources.", words), -1;
}

// Refuses a preference outside 1 to 255, so that 0 and 256 both fail. The caller picks how the
// message enters the record through `put`: a plain write for most protocols, an append for
// wireguard.
int preference_check(const char *fn, int line, const char *protocol, zex::err::Put put, void *root, void *node,
                     const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    const uint32_t v = u32_of(value);
    if (v >= kPrefMin && v <= kPrefMax) return 0;
    // A false result from the writer is logged as a null "(err)->end"; the check returns -1 either
    // way, so a lost message never turns a refusal into a pass.
    if (!put(err, "check 'ip protocols %s': 'preference' should be in the range of %d-%d", protocol, kPrefMin, kPrefMax))
        zex::null_line(fn, line, "(err)->end");
    return -1;
}

// Each size has the declared default 0, the same value that ZEXconfig_init_routing_rib stores; a
// change to one needs the other changed too.
constexpr zex::AttrDecl kRibAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, rip_max_size), "rip-max-size").dflt(0).with_check(ZEXconfig_check_routing_rib_rip_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, bgp_max_size), "bgp-max-size").dflt(0).with_check(ZEXconfig_check_routing_rib_bgp_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, ospf_max_size), "ospf-max-size").dflt(0).with_check(ZEXconfig_check_routing_rib_ospf_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, isis_max_size), "isis-max-size").dflt(0).with_check(ZEXconfig_check_routing_rib_isis_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, ipv6_rip_max_size), "ipv6-rip-max-size")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_rib_ipv6_rip_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, ipv6_bgp_max_size), "ipv6-bgp-max-size")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_rib_ipv6_bgp_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, ipv6_ospf_max_size), "ipv6-ospf-max-size")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_rib_ipv6_ospf_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rib, ipv6_isis_max_size), "ipv6-isis-max-size")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_rib_ipv6_isis_max_size),
};
// Makes the check's name from the member's name, so the member, this entry and the ZEX_PREF_CHECK
// line must be spelled alike. The key is a separate argument because it can differ from the
// member, as "nhrp-preference" does.
#define ZEX_PREF(member, key) \
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Pref, member), key).with_check(ZEXconfig_check_routing_proto_preferences_##member)
// No default is declared with these attributes; the starting values are those set in
// ZEXconfig_init_routing_proto_preferences.
constexpr zex::AttrDecl kPrefAttrs[] = {
    ZEX_PREF(static_preference, "static_preference"), ZEX_PREF(rip_preference, "rip_preference"),
    ZEX_PREF(bgp_preference, "bgp_preference"),       ZEX_PREF(ospf_preference, "ospf_preference"),
    ZEX_PREF(dhcp_preference, "dhcp_preference"),     ZEX_PREF(pptp_preference, "pptp_preference"),
    ZEX_PREF(pppoe_preference, "pppoe_preference"),   ZEX_PREF(l2tp_preference, "l2tp_preference"),
    ZEX_PREF(nhrp_preference, "nhrp-preference"),     ZEX_PREF(isis_preference, "isis_preference"),
    ZEX_PREF(wireguard_preference, "wireguard_preference"),
};
#undef ZEX_PREF
constexpr zex::NodeDecl kRibDecl = zex::leaf("routing_rib_ref_init", kRibAttrs);
constexpr zex::NodeDecl kPrefDecl = zex::leaf("routing_proto_preferences_ref_init", kPrefAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_rib, kRibDecl)
ZEX_REFLECTION_INIT(routing_proto_preferences, kPrefDecl)

void ZEXconfig_init_routing_rib(void *o, void *parent) {
    // When the header can not be set up, the sizes are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_rib, ZEXconfig_routing_rib_reflection_init, __func__, __LINE__)) return;
    auto *r = static_cast<Rib *>(o);
    r->rip_max_size = r->bgp_max_size = r->ospf_max_size = r->isis_max_size = 0;
    r->ipv6_rip_max_size = r->ipv6_bgp_max_size = r->ipv6_ospf_max_size = r->ipv6_isis_max_size = 0;
}

void ZEXconfig_init_routing_proto_preferences(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_proto_preferences, ZEXconfig_routing_proto_preferences_reflection_init,
                          __func__, __LINE__))
        return;
    auto *p = static_cast<Pref *>(o);
    // All the starting values lie within 1 to 255, so each would pass its own check. DHCP and
    // wireguard share 40, and the three tunnel protocols share 50.
    p->static_preference = 1;
    p->rip_preference = 100;
    p->bgp_preference = 170;
    p->ospf_preference = 150;
    p->dhcp_preference = 40;
    p->pptp_preference = p->pppoe_preference = p->l2tp_preference = 50;
    p->nhrp_preference = 20;
    p->isis_preference = 160;
    p->wireguard_preference = 40;
}

// The reset goes through reset_node, which is given the expected type and the same init function
// that a new record uses, so the starting sizes are written down in one place. The last argument
// is not used.
int ZEXconfig_routing_rib_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(node, root, err, ZEXconfig_type__routing_rib, ZEXconfig_init_routing_rib, __func__);
}
int ZEXconfig_routing_proto_preferences_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(node, root, err, ZEXconfig_type__routing_proto_preferences, ZEXconfig_init_routing_proto_preferences, __func__);
}

// The pool is a compile-time constant inside each function. Since __func__ stands in the macro's
// body, the log names the single check and not pool_check.
#define ZEX_POOL_CHECK(name, used, version, pool, words)                                                                 \
    int ZEXconfig_check_routing_rib_##name(void *root, void *node, const void *value, uint32_t size,                     \
                                           ZEXobject_error_description *err) {                                           \
        static constexpr Pool kPool{used, version, pool, words};                                                         \
        return pool_check(__func__, __LINE__, kPool, root, node, value, size, err);                                      \
    }
ZEX_POOL_CHECK(bgp_max_size, ZEXconfig_vrfs_total_used_bgp_rib_size, kV4, kBgpPool, "BGP")
ZEX_POOL_CHECK(ipv6_bgp_max_size, ZEXconfig_vrfs_total_used_bgp_rib_size, kV6, kBgpPool, "IPv6 BGP")
ZEX_POOL_CHECK(ospf_max_size, ZEXconfig_vrfs_total_used_ospf_rib_size, kV4, kIgpPool, "OSPF")
ZEX_POOL_CHECK(ipv6_ospf_max_size, ZEXconfig_vrfs_total_used_ospf_rib_size, kV6, kIgpPool, "OSPFv3")
ZEX_POOL_CHECK(isis_max_size, ZEXconfig_vrfs_total_used_isis_rib_size, kV4, kIgpPool, "ISIS")
ZEX_POOL_CHECK(ipv6_isis_max_size, ZEXconfig_vrfs_total_used_isis_rib_size, kV6, kIgpPool, "IPV6 ISIS")
#undef ZEX_POOL_CHECK

int ZEXconfig_check_routing_rib_rip_max_size(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The words are all that differs between the two RIP checks; RIP and RIPng are each held to
    // 10000 on their own, with no common sum.
    return rip_check(__func__, __LINE__, "RIP", root, node, value, size, err);
}
int ZEXconfig_check_routing_rib_ipv6_rip_max_size(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return rip_check(__func__, __LINE__, "RIPng", root, node, value, size, err);
}

// The member's name becomes the end of the function's name, which is how ZEX_PREF finds it.
// `protocol` is only the word shown after "ip protocols" in the message.
#define ZEX_PREF_CHECK(member, protocol, put)                                                                             \
    int ZEXconfig_check_routing_proto_preferences_##member(void *root, void *node, const void *value, uint32_t size,     \
                                                           ZEXobject_error_description *err) {                           \
        return preference_check(__func__, __LINE__, protocol, put, root, node, value, size, err);                        \
    }
// Makes ZEXconfig_check_routing_proto_preferences_static_preference,
// ZEXconfig_check_routing_proto_preferences_rip_preference, ZEXconfig_check_routing_proto_preferences_bgp_preference,
// ZEXconfig_check_routing_proto_preferences_ospf_preference, ZEXconfig_check_routing_proto_preferences_dhcp_preference,
// ZEXconfig_check_routing_proto_preferences_pptp_preference,
// ZEXconfig_check_routing_proto_preferences_pppoe_preference,
// ZEXconfig_check_routing_proto_preferences_l2tp_preference, ZEXconfig_check_routing_proto_preferences_nhrp_preference,
// ZEXconfig_check_routing_proto_preferences_isis_preference,
// ZEXconfig_check_routing_proto_preferences_wireguard_preference.
ZEX_PREF_CHECK(static_preference, "static", zex::err::write)
ZEX_PREF_CHECK(rip_preference, "rip", zex::err::write)
ZEX_PREF_CHECK(bgp_preference, "bgp", zex::err::write)
ZEX_PREF_CHECK(ospf_preference, "ospf", zex::err::write)
ZEX_PREF_CHECK(dhcp_preference, "dhcp", zex::err::write)
ZEX_PREF_CHECK(pptp_preference, "pptp", zex::err::write)
ZEX_PREF_CHECK(pppoe_preference, "pppoe", zex::err::write)
ZEX_PREF_CHECK(l2tp_preference, "l2tp", zex::err::write)
ZEX_PREF_CHECK(nhrp_preference, "nhrp", zex::err::write)
ZEX_PREF_CHECK(isis_preference, "isis", zex::err::write)
ZEX_PREF_CHECK(wireguard_preference, "wireguard", zex::err::append)
#undef ZEX_PREF_CHECK

}  // extern "C"
