// The attribute rules of a SoftGRE tunnel and the check of one tunnel that
// the tunnels area runs: addresses (an IPv4 local address present on an
// interface, a usable remote address, no two tunnels with one address pair),
// the remote network against the other tunnels' remote ends, the
// default-profile rules, the tunnel type, MTU and load average.
#include "tunnels/softgre_internal.hpp"

#include "hash_index.hpp"
#include <vector>

#include "core/check_common.hpp"
#include "core/index_scope.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_bras.h"
#include "boundary.hpp"

using namespace zex::tunnels;
using namespace zex::tunnels::softgre;
using zex::iface::check_prologue;

namespace {

using TL = ZEXconfig_tunnels_softgres_t;
using A = network_ip_address_t;

T *as_tunnel(void *o) { return static_cast<T *>(o); }
const TL &tunnels_of(void *root) { return as_root(root)->tunnels.softgres; }
// Copies the bytes instead of casting, so value needs no particular alignment. It reads a whole A
// without a test of its own, which is why both address checks compare size with sizeof(A) before
// they call it.
A address(const void *value) {
    A a;
    memcpy(&a, value, sizeof a);
    return a;
}
bool valid(const A &a) { return network_ip_address_is_valid(&a) != 0; }
bool same(const A &a, const A &b) { return network_ip_address_eq(&a, &b) != 0; }

// The other tunnels in use of the root, in slot order, while fn answers true.
template <class F>
void each_other(void *root, const T *self, F &&fn) {
    // Self is told apart by its place in the array, not by its contents, so a twin with equal
    // addresses still reaches fn. The walk returns nothing; a caller that wants a result keeps it
    // in a captured variable.
    for (const T &o : tunnels_of(root).element)
        if (&o != self && ZEXobject_in_use(&o) && !fn(o)) return;
}

// The class refusals that both addresses share, in the side's words.
const char *class_refusal(const A &a) {
    // The first class that matches names the refusal, and null means that none of the three
    // applies. The texts are passed as an argument of %s, not as a format.
    if (network_ip_address_is_reserved(&a)) return "reserved IPv4 address unsupported";
    if (network_ip_address_is_mcast(&a)) return "multicast IPv4 address unsupported";
    if (network_ip_address_is_experimental(&a)) return "IPv4 class E unsupported";
    return nullptr;
}

// The slots of the tunnels in use by their (remote, local) address pair,
// kept for a read-only scope: the pair rule of every tunnel then meets the
// tunnels of its own pair only. A key is a hash; each slot it gives is
// compared in full.
struct PairIndex {
    // The root that the slots were taken from, compared by pointer alone. Null means that nothing
    // is kept.
    const void *root = nullptr;
    zex::HashIndex<uint64_t, std::vector<uint32_t>> slots;
};
// One index per thread, so building and dropping it needs no lock.
thread_local PairIndex g_pairs;

// The hash of the remote address feeds the hash of the local one, so the order counts. The build
// and the lookup must both come through here with the remote address first, or a pair that is
// present would not be found.
uint64_t pair_key(const A &remote, const A &local) { return zex::hash_bytes(&local, sizeof local, zex::hash_bytes(&remote, sizeof remote)); }

void drop_pairs() { g_pairs = PairIndex{}; }

// Gives the index of this root, built at the first request, or null when no read-only scope is
// open; the caller then has to scan the list. Nothing here notices a tunnel that changes, so the
// index must not outlive a stretch in which the records stay as they are.
const PairIndex *pairs_of(void *root) {
    if (!zex::core::read_only_scope_open()) return nullptr;
    PairIndex &p = zex::pinned(g_pairs);
    // A different root replaces the kept index, since there is room for one per thread.
    if (p.root == root) return &p;
    p = PairIndex{root, {}};
    const TL &l = tunnels_of(root);
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_SOFTGRES_CNT; ++i) {
        const T &t = l.element[i];
        // A tunnel without a valid remote address is left out: same_pair is asked after its caller
        // has found the remote address valid, so such a tunnel could not be the answer. Slots are
        // entered in ascending order, which makes the first match the lowest slot.
        if (ZEXobject_in_use(&t) && valid(t.remote_address))
            p.slots[pair_key(t.remote_address, t.local_address)].push_back(i);
    }
    // Dropping the index at the end of the scope makes the next scope build its own. Otherwise the
    // root pointer could still match although the tunnels behind it had changed.
    zex::core::index_scope_on_close(drop_pairs);
    return &p;
}

// The first other tunnel in use whose remote address is r and local address a.
const T *same_pair(void *root, const T *self, const A &r, const A &a) {
    // The record is compared in full because two different pairs may share a hash key. Leaving out
    // self keeps a stored tunnel from being reported as its own duplicate when it is checked
    // again.
    auto matches = [&](const T &o) { return &o != self && ZEXobject_in_use(&o) && same(o.remote_address, r) && same(o.local_address, a); };
    if (const PairIndex *p = pairs_of(root)) {
        const auto it = p->slots.find(pair_key(r, a));
        // A missing key settles the matter: the build enters every tunnel in use that has a valid
        // remote address, so no scan has to follow.
        if (it == p->slots.end()) return nullptr;
        for (uint32_t i : it->second)
            if (matches(tunnels_of(root).element[i])) return &tunnels_of(root).element[i];
        return nullptr;
    }
    // Without an index the list is walked. The lambda answers false once found is set, which ends
    // the walk at the lowest matching slot, the same tunnel that the index would give.
    const T *found = nullptr;
    each_other(root, self, [&](const T &o) {
        if (matches(o)) found = &o;
        return !found;
    });
    return found;
}

// The default-profile tunnel of a type, or null.
const T *default_profile(void *root, uint32_t type) {
    // The search prefers an enabled tunnel and gives -1 for type 0, so a type that is not set ends
    // as null here. The null argument is the error description, which that search does not use.
    const int i = ZEXconfig_search_softgre_tunnel_default_profile(root, type, nullptr);
    return i < 0 ? nullptr : &tunnels_of(root).element[i];
}
const char *type_text(uint32_t type) {
    // A type without a text becomes an empty string, because the result is handed to %s, where a
    // null pointer is undefined behaviour.
    const char *t = ZEXconfig_tunnels_softgre_tunnel_type_stringize(type);
    return t ? t : "";
}

// A refusal written at the end pointer, which stays: -1.
template <class... Args>
int refuse(ZEXobject_error_description *err, const char *fmt, Args... args) {
    zex::err::write_at_end(err, fmt, args...);
    return -1;
}

// An overlap query's answer: 0 none, 1 (the message appended with the
// units) or -1 after logging its failure.
template <class... Args>
int overlap_answer(int rc, const ZEXobject_units_set &units, ZEXobject_error_description *err, const char *fmt,
                   Args... args) {
    // The comma discards what the log call returns and fixes the answer at -1. The name is spelled
    // out because __func__ would give this helper and not the check that asked.
    if (rc < 0) return ZEXlog_is_eq("ZEXconfig_check_tunnels_softgre_remote_net", __LINE__, "is_overlap", rc, -1), -1;
    if (rc == 0) return 0;
    zex::err::append(err, fmt, args...);
    ZEXobject_error_description_add_units(err, &units);
    return 1;
}

}  // namespace

extern "C" {

int ZEXconfig_check_tunnels_softgre(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    // A text for failures that bring none of their own, such as the index out of range below. The
    // end pointer does not move, so a refusal written there later replaces it.
    zex::err::write_at_end(err, "internal error");
    // The index is the slot, counted from 0, while messages show one more: with 1500 records, slot
    // 1499 is the last one accepted and belongs to tunnel 1500.
    if (index >= ZEXCONFIG_TUNNELS_SOFTGRES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "softgre_idx", 0, index, ZEXCONFIG_TUNNELS_SOFTGRES_CNT - 1), -1;
    T &t = cfgs->candidate.tunnels.softgres.element[index];
    // A disabled tunnel passes whatever its attributes hold, so an incomplete one is no obstacle
    // until it is enabled.
    if (!ZEXobject_in_use(&t) || t.enable != 1) return 0;
    if (ZEXconfig_check_tunnels_softgre_enable(&cfgs->candidate, &t, &t.enable, sizeof t.enable, err) == 0) return 0;
    log_err("<%s> ZEXconfig_check_tunnels_softgre_enable failed", __func__);
    return -1;
}

// Judges the stored tunnel as an enabled one, whatever the value.
int ZEXconfig_check_tunnels_softgre_enable(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    // A positive answer of the prologue accepts at once, a negative one refuses, and 0 lets the
    // rules below run. The other attribute checks here read it the same way.
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    T *t = as_tunnel(o);
    // Type 0 stands for a mode that was not set. It is refused first because the default-profile
    // rules depend on the type, and a search for type 0 finds nothing.
    if (t->tunnel_type == 0) return refuse(err, "check softgre %d 'mode': mode not set", number(t));
    // The first refusal ends the check, so this order decides which message is shown. The rules
    // get the stored attributes as their values, which judges the tunnel as a whole.
    if (ZEXconfig_check_tunnels_softgre_local_address(root, t, &t->local_address, sizeof t->local_address, err) != 0 ||
        ZEXconfig_check_tunnels_softgre_tunnel_type(root, t, &t->tunnel_type, sizeof t->tunnel_type, err) != 0)
        return -1;
    // The two forms of a tunnel part here. An ordinary one needs a usable remote address, and its
    // remote network is not looked at; a default profile goes on below, where the remote network
    // is optional.
    if (!t->default_profile)
        return ZEXconfig_check_tunnels_softgre_remote_address(root, t, &t->remote_address, sizeof t->remote_address, err);
    if (ZEXconfig_check_tunnels_softgre_default_profile(root, t, &t->default_profile, sizeof t->default_profile, err) != 0)
        return -1;
    if (!t->remote_net[0]) return 0;
    return ZEXconfig_check_tunnels_softgre_remote_net(root, t, t->remote_net, sizeof t->remote_net, err);
}

int ZEXconfig_check_tunnels_softgre_local_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside a lambda __func__ is the name of its call operator, so the check's own name is
        // written out.
        if (const int p = check_prologue("ZEXconfig_check_tunnels_softgre_local_address", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const T *t = as_tunnel(o);
        const int n = number(t);
        // The size must be settled before address() copies sizeof(A) bytes from value.
        if (size != sizeof(A)) return refuse(err, "check softgre %d 'local address': address have wrong size", n);
        const A a = address(value);
        if (!valid(a) || !network_ip_version_is_ip4(a.version))
            return refuse(err, "check softgre %d 'local address': address is invalid", n);
        if (const char *why = class_refusal(a)) return refuse(err, "check softgre %d 'local address': %s", n, why);
        ZEXobject_units_set missing = 0;
        // Three answers are told apart: below 0 the query failed and is logged, 0 refuses and
        // passes on the units collected in missing, and anything above 0 lets the check go on.
        const int present = ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root), root, &a, nullptr,
                                                                        0, &missing);
        if (present < 0) return ZEXlog_is_eq("ZEXconfig_check_tunnels_softgre_local_address", __LINE__, "addr_assigned", present, -1), -1;
        if (present == 0) {
            zex::err::append(err, "check softgre %d 'local address': address is not present in any of the interfaces", n);
            ZEXobject_error_description_add_units(err, &missing);
            return -1;
        }
        // A default profile may have no remote address, so both rules wait for a valid one. The
        // pair is made of the new local address and the stored remote one; a change of the local
        // address alone can therefore collide with another tunnel.
        if (valid(t->remote_address)) {
            if (same(a, t->remote_address))
                return refuse(err, "check softgre %d 'local address': local and remote addresses can not be the same", n);
            if (const T *other = same_pair(root, t, t->remote_address, a))
                return refuse(err, "check softgre %d 'local address': SoftGRE tunnel %d with such address combination already exists",
                              n, number(other));
        }
        if (!t->default_profile) return 0;
        // The rival is looked for under the opposite type: a data tunnel asks for the management
        // profile, and a tunnel of any other type asks for the data one.
        const uint32_t other_type =
            t->tunnel_type == ZEXCONFIG_SOFTGRE_TYPE_DATA ? ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT : ZEXCONFIG_SOFTGRE_TYPE_DATA;
        const T *other = default_profile(root, other_type);
        // Default profiles of the two types may exist side by side, but not on one local address.
        // If the data profile sits on address X, the management profile can take Y but not X.
        if (other && same(other->local_address, a))
            return refuse(err, "check softgre %d 'local address': SoftGRE %d assigned as default profile for \"%s\" with same local address",
                          n, number(other), type_text(other_type));
        return 0;
    });
}

int ZEXconfig_check_tunnels_softgre_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const T *t = as_tunnel(o);
    const int n = number(t);
    if (size != sizeof(A)) return refuse(err, "check softgre %d 'remote address': address have wrong size", n);
    if (t->default_profile)
        return refuse(err, "check softgre %d 'remote address': can not set both of remote address and default-profile", n);
    const A r = address(value);
    if (!valid(r)) return refuse(err, "check softgre %d 'remote address': address is invalid", n);
    if (const char *why = class_refusal(r)) return refuse(err, "check softgre %d 'remote address': %s", n, why);
    // The rule against equal pairs is not applied here. The enable check reaches it through the
    // local address check, which reads the stored remote address.
    if (valid(t->local_address) && same(t->local_address, r))
        return refuse(err, "check softgre %d 'remote address': remote and local addresses can not be the same", n);
    return 0;
}

int ZEXconfig_check_tunnels_softgre_remote_net(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_softgre_remote_net", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const T *t = as_tunnel(o);
        const int n = number(t);
        const std::string name = field_text(static_cast<const char *>(value), size);
        auto *networks = &as_root(root)->object_group.networks;
        const void *g = ZEXconfig_object_group_networks_search_network_by_name(networks, name.c_str(), root);
        if (!g)
            return zex::err::write(err, "check softgre %d 'remote network': specified object group '%s' is not exist", n,
                                   name.c_str()),
                   -1;
        const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(root);
        int rc = 0;
        // The lambda and the end of the check share rc. It stays 0 while nothing overlaps; the
        // first other value, 1 for an overlap or -1 for a failed query, stops the walk. An overlap
        // message thus names the first conflicting tunnel in slot order.
        each_other(root, t, [&](const T &other) {
            ZEXobject_units_set hit = 0;
            // With a valid remote address on the other tunnel, its network name is not looked at;
            // the name counts when there is no such address.
            if (valid(other.remote_address)) {
                // The query takes a range, so a single address is given as one whose first and
                // last address are the same.
                const network_ip_address_range_t r{other.remote_address, other.remote_address};
                rc = overlap_answer(ZEXconfig_og_network_check_range_overlap(&units, g, &r, &hit), hit, err,
                                    "check softgre %d 'remote network': specified object group '%s' is intersecting with "
                                    "'remote address' from softgre %d",
                                    n, name.c_str(), number(&other));
            } else if (other.remote_net[0]) {
                const std::string other_name = field_text(other.remote_net, sizeof other.remote_net);
                const void *h = ZEXconfig_object_group_networks_search_network_by_name(networks, other_name.c_str(), root);
                // A group that the other tunnel names but that does not exist leaves rc at 0 and
                // the walk goes on. The missing group is refused when that tunnel's own remote
                // network is checked.
                if (h)
                    rc = overlap_answer(ZEXconfig_og_network_check_overlap(&units, g, h, 3, &hit), hit, err,
                                        "check softgre %d 'remote network': specified object group '%s' is intersecting with "
                                        "network '%s' from softgre %d",
                                        n, name.c_str(), other_name.c_str(), number(&other));
            }
            return rc == 0;
        });
        return rc == 0 ? 0 : -1;
    });
}

int ZEXconfig_check_tunnels_softgre_tunnel_type(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const T *t = as_tunnel(o);
    if (!t->default_profile || t->tunnel_type != ZEXCONFIG_SOFTGRE_TYPE_DATA) return 0;
    const uint32_t type = zex::core::u32_of(value);
    const T *found = default_profile(root, type);
    // The search covers the whole list and may find this very tunnel, which is no conflict.
    if (!found || found == t) return 0;
    return refuse(err, "check softgre %d 'mode': default-profile for mode \"%s\" already presents on SoftGRE %d", number(t),
                  type_text(type), number(found));
}

// Judges the stored tunnel as a default profile, whatever the value.
int ZEXconfig_check_tunnels_softgre_default_profile(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    T *t = as_tunnel(o);
    const int n = number(t);
    if (t->tunnel_type == 0) return refuse(err, "check softgre %d 'mode': mode not set", n);
    // The sense is turned round: a remote address that passes its own check is the reason to
    // refuse, and a failure there lets this check go on. Such a failure may leave a text in err
    // although the answer is 0, so callers must go by the return value.
    if (ZEXconfig_check_tunnels_softgre_remote_address(root, t, &t->remote_address, sizeof t->remote_address, err) == 0)
        return refuse(err, "check softgre %d 'remote address': remote address already present on SoftGRE tunnel", n);
    // The remaining rules are for a data profile: no second data profile beside it, and no
    // management profile on its local address.
    if (t->tunnel_type != ZEXCONFIG_SOFTGRE_TYPE_DATA) return 0;
    const T *data = default_profile(root, ZEXCONFIG_SOFTGRE_TYPE_DATA);
    if (data && data != t)
        return refuse(err, "check softgre %d 'default-profile': default-profile for mode \"%s\" already presents on SoftGRE %d",
                      n, type_text(t->tunnel_type), number(data));
    const T *mgmt = default_profile(root, ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT);
    if (mgmt && same(mgmt->local_address, t->local_address))
        return refuse(err,
                      "check softgre %d 'default-profile': SoftGRE %d assigned as %s default profile tunnel with the same "
                      "local address",
                      n, number(mgmt), type_text(ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT));
    return 0;
}

int ZEXconfig_check_tunnels_softgre_mtu(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_softgre_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        static const RangeTexts kTexts{"check %s 'mtu': value has wrong size",
                                       "check %s 'mtu': value is invalid. The correct value is in the range %d-%d"};
        // The texts take their subject as %s. The string has to live until check_mtu returns,
        // because it is handed over as a bare pointer.
        const std::string who = "softgre " + std::to_string(number(as_tunnel(o)));
        return check_mtu(root, value, size, who.c_str(), kTexts,
                         "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                         zex::err::write, err);
    });
}

int ZEXconfig_check_tunnels_softgre_load_average(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    // The limits and their texts carry no tunnel number; the sub-interfaces in subs.cpp use the
    // same helper with the same wording.
    return check_load_average(value, size, "check 'load-average': value has wrong size",
                              "check 'load-average': value is invalid. The correct value in range %d-%d",
                              zex::err::write_at_end, err);
}

}  // extern "C"
