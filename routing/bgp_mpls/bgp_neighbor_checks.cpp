// The rules of a BGP neighbour, run on its prepared copy (its values
// inherited along the peer-group chain): remote and local AS, multihop,
// route-reflector client, BFD fall-over, timers and the address families;
// the neighbour node's attribute checks, which run single rules.
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "zexconfig/routing_core.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

using N = Neighbor;
using LR = ZEXconfig_routing_bgp_listen_range_t;

// The neighbour itself, or its prepared copy in `storage` when it names a
// peer group; null (logged) when the preparation fails.
const N *effective(const N *n, N &storage, const char *fn) {
    // Without a group nothing is copied and storage stays untouched. With one, the result points
    // into the caller's storage, so that object has to outlive every use of the returned pointer.
    if (!n->group_name[0]) return n;
    if (ZEXconfig_routing_bgp_prepare_neighbor(&storage, n) == 0) return &storage;
    log_err(fn, "ZEXconfig_routing_bgp_prepare_neighbor failed");
    return nullptr;
}

// The timers, the instance's where the record's are unset, compared as signed numbers.
int check_timers(const Bgp *b, const N *n, const Object &o, ZEXobject_error_description *err) {
    // Each timer falls back on its own, so a neighbour that sets only its keepalive is measured
    // against the instance's hold time.
    const auto hold = static_cast<int32_t>(n->holdtime == kUnset ? b->holdtime : n->holdtime);
    const auto keepalive = static_cast<int32_t>(n->keepalive == kUnset ? b->keepalive : n->keepalive);
    // A hold time of 0 accepts a keepalive that is 0 or negative after the cast, and refuses a
    // positive one.
    if (hold == 0) return keepalive > 0 ? refuse(err, o, "keepalives are not sent when hold time is 0") : 0;
    if (hold > 0 && keepalive == 0) return refuse(err, o, "keepalive can't be zero while hold time is non-zero");
    // Two timers that both come out negative, or a negative hold time with a zero keepalive, have
    // nothing to compare and pass. A negative hold time with a positive keepalive goes on to the
    // next test and is refused there, since any positive number is above it.
    if (hold < 0 && keepalive <= 0) return 0;
    // Equal values are refused too: hold 180 with keepalive 60 passes, hold 60 with keepalive 60
    // does not. A negative keepalive under a positive hold time passes.
    if (keepalive >= hold) return refuse(err, o, "hold time must be greater than keepalive time");
    return 0;
}

// A vpnv4 family needs a route distinguisher on the VRF of every VRF
// instance of the AS that has an ipv4-unicast family.
int check_rd(void *root, const Bgp *b, ZEXobject_error_description *err) {
    const Units units = own_units(b);
    int rc = 0;
    // The callback returns true for an instance that is skipped or meets the rule and false at the
    // first one that fails. The verdict itself travels in rc, which stays 0 when no instance
    // fails.
    instances_on(bgps_of(root), &units, [&](const Bgp *o) {
        // Instances of another AS, and those with an empty vrf_instance, are outside the rule.
        if (o->id.as != b->id.as || !o->id.vrf_instance[0]) return true;
        if (ZEXconfig_routing_bgp_afs_search(&o->afs, ZEXconfig_routing_bgp_af_type_ipv4_unicast) < 0) return true;
        // Only a result of exactly 1 counts as a configured route distinguisher; any other value
        // leads to the refusal below, which names the VRF to correct.
        if (ZEXconfig_vrf_rd_is_configured(&as_root(root)->vrfs, vrf_of(o).c_str()) == 1) return true;
        zex::err::write(err, "check 'BGP %u': set 'rd' at 'ip vrf %s' first", o->id.as, vrf_of(o).c_str());
        rc = -1;
        return false;
    });
    return rc;
}

// Runs the rules of one address family and stops at the first that fails, leaving that rule's text
// in err. Support and applicability come first, so the settings inside the family are looked at
// only once the family itself is accepted. r is null when the neighbour is checked on its own and
// not through a listen range.
int check_af(void *root, const Bgp *b, const N *n, const LR *r, const NeighborAf &af, const Object &o,
             ZEXobject_error_description *err) {
    if (ZEXconfg_routing_bgp_neighbor_af_check_support(b, n, r, &af, err) != 0) return -1;
    if (ZEXconfig_routing_bgp_neighbor_af_check_applicability(bgps_of(root), b, n, r, af.af_type, err) != 0) return -1;
    // This test looks beyond the neighbour: a vpnv4 family can be refused because of a VRF
    // instance that the neighbour does not belong to.
    if (af.af_type == ZEXconfig_routing_bgp_af_type_vpnv4_unicast && check_rd(root, b, err) != 0) return -1;
    // The length is capped at 32, so a name that fills its field without a terminator is still
    // read correctly, and the std::string hands a terminated copy to the check. An empty name
    // means that no list is set and is skipped.
    for (const char *pl : {af.in_pl, af.out_pl}) {
        const std::string name(pl, strnlen(pl, 32));
        if (!name.empty() && ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl(root, n, r, &af, name.c_str(), err) != 0)
            return -1;
    }
    // The advertise and exist maps go through the same check as the in and out maps, so all four
    // names obey one rule.
    for (const char *map : {af.in_route_map, af.out_route_map, af.advertise_map, af.exist_map}) {
        const std::string name(map, strnlen(map, 32));
        if (!name.empty() && ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map(root, n, r, &af, name.c_str(), err) != 0)
            return -1;
    }
    // The two next-hop options are checked only while switched on; a cleared flag cannot cause a
    // refusal.
    if (af.next_hop_self && ZEXconfig_routing_bgp_neighbor_af_check_next_hop_self(n, r, &af, err) != 0) return -1;
    if (af.next_hop_unchanged && ZEXconfig_routing_bgp_neighbor_af_check_next_hop_unchanged(n, r, &af, err) != 0) return -1;
    // The mark for an absent preference is kUnset and not 0, so a preference of 0 still reaches
    // the range check.
    if (af.preference != kUnset &&
        ZEXconfig_routing_bgp_check_preference(af.preference, o.type.c_str(), o.name.c_str(), err) != 0)
        return -1;
    return 0;
}

// The opening of the neighbour's attribute checks: 1 to go on with the
// neighbour, 0 for a removal, -1 for a bad call.
int opening(const char *fn, int line, void *root, void *node, const void *value, uint32_t size,
            ZEXobject_error_description *err) {
    // fn and line come from the calling check, so the guard receives that check's place and not
    // this helper's.
    return value_guard(fn, line, root, node, value, size, err);
}

uint32_t u32(const void *value) { return zex::core::u32_of(value); }

}  // namespace

extern "C" {

// Returns 1 for eBGP, 0 for iBGP and -1 when the neighbour is null or its instance is not found.
// It compares the remote AS in the record it is given with the instance's AS: 65002 under instance
// 65001 gives 1, 65001 gives 0. An AS inherited from a peer group therefore counts only if the
// prepared copy is passed. The neighbour's fake_as plays no part.
int ZEXconfig_routing_bgp_neighbor_is_ebgp(const ZEXconfig_routing_bgp_neighbor_t *neighbor) {
    if (!given(__func__, __LINE__, {{neighbor, "neighbor"}})) return -1;
    const Bgp *b = instance_of(neighbor, __func__, __LINE__);
    if (!b) return -1;
    return neighbor->as != b->id.as ? 1 : 0;
}

int ZEXconfig_routing_bgp_neighbor_is_ibgp(const ZEXconfig_routing_bgp_neighbor_t *neighbor) {
    const int e = ZEXconfig_routing_bgp_neighbor_is_ebgp(neighbor);
    // The error has to be split off first: a plain negation would turn -1 into 0, which reads as a
    // valid "not iBGP".
    return e < 0 ? -1 : !e;
}

// The AS under test is a parameter because the attribute check passes a value of its own, while
// the enable check passes the one held in the record. The local AS it is compared with is read
// from the record in both cases.
int ZEXconfig_routing_bgp_neighbor_check_as(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                            const ZEXconfig_routing_bgp_listen_range_t *listen_range, uint32_t as,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside the lambda __func__ would name the lambda's call operator, so the function's name
        // is spelled out here and in the other bodies wrapped this way.
        if (!given("ZEXconfig_routing_bgp_neighbor_check_as", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        // A listen range with its own AS range takes the place of the single remote AS, so even an
        // AS of 0 is accepted in that case.
        if (listen_range && ZEXconfig_routing_bgp_listen_range_has_as_range(listen_range)) return 0;
        const Object o = object_of(neighbor, listen_range);
        if (as == 0) return refuse(err, o, "remote autonomous system is not configured");
        // An unset fake_as of 0 cannot match here, because an AS of 0 has already been refused
        // above.
        if (as == neighbor->fake_as) return refuse(err, o, "local autonomous system cannot be equal to remote autonomous system");
        return 0;
    });
}

// The local AS must differ from both the remote AS and the instance's own AS, and the session must
// be eBGP. With instance 65001 and remote AS 65002, a value of 65003 passes, while 65002 and 65001
// are each refused with their own message.
int ZEXconfig_routing_bgp_neighbor_check_fake_as(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                 const ZEXconfig_routing_bgp_listen_range_t *listen_range, uint32_t fake_as,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_fake_as", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        const Object o = object_of(neighbor, listen_range);
        if (fake_as == 0) return refuse(err, o, "invalid local autonomous system");
        // Mirrors the comparison in the remote AS check, so the two values are kept apart
        // whichever of them is set last.
        if (fake_as == neighbor->as) return refuse(err, o, "local autonomous system cannot be equal to remote autonomous system");
        const Bgp *b = instance_of(neighbor, "ZEXconfig_routing_bgp_neighbor_check_fake_as", __LINE__);
        if (!b) return -1;
        if (fake_as == b->id.as) return refuse(err, o, "local autonomous system cannot be equal to current BGP autonomous system");
        if (ZEXconfig_routing_bgp_neighbor_is_ebgp(neighbor) == 0) return refuse(err, o, "local autonomous can be used only with eBGP");
        return 0;
    });
}

int ZEXconfig_routing_bgp_neighbor_check_fake_as_options(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                         const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_fake_as_options", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        // The no-prepend and replace-as options modify the local AS, so they are refused while the
        // record has none.
        return neighbor->fake_as == 0 ? refuse(err, object_of(neighbor, listen_range), "invalid local autonomous system") : 0;
    });
}

int ZEXconfig_routing_bgp_neighbor_check_ebgp_multihop(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                       const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                       uint32_t hops, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_ebgp_multihop", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        const Object o = object_of(neighbor, listen_range);
        // One unsigned comparison covers both ends of the range. 0 wraps to 4294967295 and is
        // refused, 1 becomes 0 and 255 becomes 254, which pass, and 256 becomes 255 and is
        // refused.
        if (hops - 1u >= 255u) {
            zex::err::write(err, "check '%s %s': 'ebgp-multihoop' should be in the range of %d-%d hops", o.type.c_str(),
                            o.name.c_str(), 1, 255);
            return -1;
        }
        if (ZEXconfig_routing_bgp_neighbor_is_ebgp(neighbor) == 0) return refuse(err, o, "'ebgp-multihoop' can be used only with eBGP");
        return 0;
    });
}

int ZEXconfig_routing_bgp_neighbor_check_is_rr_client(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                      const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_is_rr_client", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        // A route-reflector client has to share the instance's AS: with instance 65001, a
        // neighbour in 65002 is refused.
        if (ZEXconfig_routing_bgp_neighbor_is_ibgp(neighbor) == 0)
            return refuse(err, object_of(neighbor, listen_range), "'route-reflector-client' can be used only with iBGP");
        return 0;
    });
}

int ZEXconfig_routing_bgp_neighbor_check_fall_over_bfd(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                       const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_fall_over_bfd", __LINE__, {{neighbor, "neighbor"}, {err, "err"}})) return -1;
        // The update source is read from the record passed in, so one inherited from a peer group
        // is seen only in the prepared copy.
        if (!ZEXconfig_ip_source_is_valid_update_source(&neighbor->update_source))
            return refuse(err, object_of(neighbor, listen_range), "trying to enable BFD without update source option");
        return 0;
    });
}

int ZEXconfig_routing_bgp_neighbor_check_fall_over_route_map(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                             const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                             const char *name, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_fall_over_route_map", __LINE__, {{root, "root"}, {neighbor, "neighbor"}, {name, "name"}, {err, "err"}})) return -1;
        // A result of 0 or more is a match; a negative one means that no such route-map exists,
        // and only then is the message built.
        if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, name, root) >= 0) return 0;
        const Object o = object_of(neighbor, listen_range, true);
        zex::err::write(err, "check '%s %s': specified route-map '%s' for fall-over does not exist", o.type.c_str(),
                        o.name.c_str(), name);
        return -1;
    });
}

// Runs the whole rule set before a neighbour is enabled, stopping at the first refusal. The single
// rules are the same functions that the attribute checks call, but here they all work on the
// record with its inherited values.
int ZEXconfig_routing_bgp_neighbor_check_enable(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_check_enable", __LINE__, {{root, "root"}, {neighbor, "neighbor"}, {err, "err"}})) return -1;
        // The instance is looked up from the caller's record and is used later for the default
        // timers and the address family checks.
        const Bgp *b = instance_of(neighbor, "ZEXconfig_routing_bgp_neighbor_check_enable", __LINE__);
        if (!b) return -1;
        // Declared at this level because n may point into it until the last family has been
        // checked.
        N storage;
        const N *n = effective(neighbor, storage, "ZEXconfig_routing_bgp_neighbor_check_enable");
        if (!n) return -1;
        const LR *r = listen_range;
        // The remote AS is settled first, since the local AS, multihop and route-reflector rules
        // below use it to tell eBGP from iBGP.
        if (ZEXconfig_routing_bgp_neighbor_check_as(n, r, n->as, err) != 0) return -1;
        // 0 stands for "not set" and has to be filtered out here, because the called rule refuses
        // a 0. The same holds for the multihop count below.
        if (n->fake_as && ZEXconfig_routing_bgp_neighbor_check_fake_as(n, r, n->fake_as, err) != 0) return -1;
        if ((n->fake_as_no_prepend || n->fake_as_replace_as) && ZEXconfig_routing_bgp_neighbor_check_fake_as_options(n, r, err) != 0)
            return -1;
        if (n->ebgp_multihop && ZEXconfig_routing_bgp_neighbor_check_ebgp_multihop(n, r, n->ebgp_multihop, err) != 0) return -1;
        if (n->is_rr_client && ZEXconfig_routing_bgp_neighbor_check_is_rr_client(n, r, err) != 0) return -1;
        if (n->fall_over_bfd && ZEXconfig_routing_bgp_neighbor_check_fall_over_bfd(n, r, err) != 0) return -1;
        if (n->fall_over_route_map[0] &&
            ZEXconfig_routing_bgp_neighbor_check_fall_over_route_map(root, n, r, field(n->fall_over_route_map).c_str(), err) != 0)
            return -1;
        const Object o = object_of(n, r);
        if (check_timers(b, n, o, err) != 0) return -1;
        // Reaching this point means that every earlier rule passed, so the family checks start
        // with an empty description.
        ZEXobject_error_description_clear(err);
        // The loop steps through the numeric values of the enumeration, so it relies on the family
        // types lying in one run between these two ends. A type added outside them would not be
        // checked.
        for (uint32_t type = ZEXconfig_routing_bgp_af_type_ipv4_unicast; type <= ZEXconfig_routing_bgp_af_type_l2vpn_vpls; ++type) {
            NeighborAf af;
            // The family record is prepared for each type in turn, and the enable flag tested
            // below is read from that result and not from the neighbour directly.
            if (ZEXconfig_routing_bgp_prepare_neighbor_af(&af, type, n) != 0)
                return log_err("ZEXconfig_routing_bgp_neighbor_check_enable", "ZEXconfig_routing_bgp_prepare_neighbor_af failed");
            // A disabled family is passed over, so settings left in it do not keep the neighbour
            // from being enabled.
            if (af.enable && check_af(root, b, n, r, af, o, err) != 0) return -1;
        }
        return 0;
    });
}

// ---- Attribute checks of the neighbour node ------------------------------------------

int ZEXconfig_check_routing_bgp_neighbor_as(void *root, void *node, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    // Any result other than 1 ends the check: a removal is accepted with 0 without running the
    // rule, and a bad call gives -1. The other attribute checks open in the same way.
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    return ZEXconfig_routing_bgp_neighbor_check_as(static_cast<N *>(node), nullptr, u32(value), err);
}

int ZEXconfig_check_routing_bgp_neighbor_fake_as(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    // The new local AS comes from value, while the remote AS it must differ from is the one in the
    // node's own record.
    return ZEXconfig_routing_bgp_neighbor_check_fake_as(static_cast<N *>(node), nullptr, u32(value), err);
}

int ZEXconfig_check_routing_bgp_neighbor_fake_as_no_prepend(void *root, void *node, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    // The flag's value is not passed on; what matters is whether the record already has a local
    // AS.
    return ZEXconfig_routing_bgp_neighbor_check_fake_as_options(static_cast<N *>(node), nullptr, err);
}

int ZEXconfig_check_routing_bgp_neighbor_fake_as_replace_as(void *root, void *node, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    return ZEXconfig_routing_bgp_neighbor_check_fake_as_options(static_cast<N *>(node), nullptr, err);
}

int ZEXconfig_check_routing_bgp_neighbor_ebgp_multihop(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    // The eBGP test needs the remote AS, which may come from the peer group, so the prepared copy
    // is used. The hop count under test still comes from value and not from the copy.
    N storage;
    const N *n = effective(static_cast<N *>(node), storage, __func__);
    return n ? ZEXconfig_routing_bgp_neighbor_check_ebgp_multihop(n, nullptr, u32(value), err) : -1;
}

int ZEXconfig_check_routing_bgp_neighbor_is_rr_client(void *root, void *node, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    N storage;
    // The iBGP test depends on the remote AS as well, so a neighbour that takes its AS from a
    // group is judged by the inherited one.
    const N *n = effective(static_cast<N *>(node), storage, __func__);
    return n ? ZEXconfig_routing_bgp_neighbor_check_is_rr_client(n, nullptr, err) : -1;
}

int ZEXconfig_check_routing_bgp_neighbor_fall_over_bfd(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    N storage;
    // Lets an update source set on the peer group satisfy the BFD rule.
    const N *n = effective(static_cast<N *>(node), storage, __func__);
    return n ? ZEXconfig_routing_bgp_neighbor_check_fall_over_bfd(n, nullptr, err) : -1;
}

int ZEXconfig_check_routing_bgp_neighbor_fall_over_route_map(void *root, void *node, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = opening("ZEXconfig_check_routing_bgp_neighbor_fall_over_route_map", __LINE__, root, node, value, size, err); go != 1) return go;
        // value need not be terminated: the length stops at size, and the string supplies the
        // terminator that the search by name needs.
        const std::string name(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
        return ZEXconfig_routing_bgp_neighbor_check_fall_over_route_map(root, static_cast<N *>(node), nullptr, name.c_str(), err);
    });
}

int ZEXconfig_check_routing_bgp_neighbor_group_name(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = opening("ZEXconfig_check_routing_bgp_neighbor_group_name", __LINE__, root, node, value, size, err); go != 1) return go;
        const auto *n = static_cast<const N *>(node);
        const Bgp *b = instance_of(n, "ZEXconfig_check_routing_bgp_neighbor_group_name", __LINE__);
        if (!b) return -1;
        const std::string name(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
        // Only the groups of the neighbour's own instance are searched, so a peer group of the
        // same name under another instance does not count.
        if (ZEXconfig_routing_bgp_groups_search(&b->groups, name.c_str()) >= 0) return 0;
        zex::err::write(err, "check 'neighbor %s': peer-group '%s' does not exist", address_text(n->address).c_str(), name.c_str());
        return -1;
    });
}

int ZEXconfig_check_routing_bgp_neighbor_enable(void *root, void *node, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    if (const int go = opening(__func__, __LINE__, root, node, value, size, err); go != 1) return go;
    // Enabling checks the record as a whole, so a combination of settings that no single attribute
    // check refused can still be refused here, such as a keepalive that is not below the hold
    // time.
    return ZEXconfig_routing_bgp_neighbor_check_enable(root, static_cast<N *>(node), nullptr, err);
}

}  // extern "C"
