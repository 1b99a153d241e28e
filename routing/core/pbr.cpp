// Policy-based routing of a route-map rule: the IP access list its packets
// match and the next hops whose availability is verified, with their metrics
// and tracks.
#include <string>

#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/switching.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using Pbr = ZEXconfig_routing_pbr_t;
using Hops = ZEXconfig_routing_verifiable_nexthops_t;
using Hop = ZEXconfig_routing_verifiable_nexthop_t;
// kUnset marks both a metric and a track id that were not configured. It equals the -1 default in
// kHopAttrs once that is held in 32 bits.
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_VERIFIABLE_NEXTHOPS_CNT, kUnset = 0xFFFFFFFFu;

// A name as an address: true with the address, false (logged as fmt) otherwise.
bool address_of(const char *name, network_ip_address_t &a, const char *fn, const char *fmt, bool debug) {
    // The address is initialised before parsing, so the caller does not get undefined bytes if the
    // parse fails.
    network_ip_address_init(&a);
    char text[NETWORK_IP_ADDRESS_STR_SIZE] = {};
    // The copy stops one byte short of the buffer, which starts out zeroed, so text is terminated
    // whatever the length of name.
    memcpy(text, name, strnlen(name, sizeof text - 1));
    if (network_ip_parse_address(text, &a) == 0) return true;
    // The fmt argument is printed through %s, so it is plain text and percent signs in it have no
    // effect. Search asks for the debug level, while the functions that store an address log an
    // error.
    if (debug) ZEX_LOG_DBG("<%s> %s '%s'", fn, fmt, text);
    else ZEX_LOG_ERR("<%s> %s '%s'", fn, fmt, text);
    return false;
}

// A hop counts as having an address when it differs from a freshly initialised one, which is the
// value the hop's own init stores.
bool has_address(const Hop &h) {
    network_ip_address_t empty;
    network_ip_address_init(&empty);
    return !network_ip_address_eq(&h.address, &empty);
}

// Big order and a null element both return 0 without any change. Otherwise the address is swapped
// in a local copy and written back. Metric and track are declared attributes and are not handled
// here.
int byte_order(void *e, int order) {
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) {
        network_ip_address_t a;
        memcpy(&a, &static_cast<Hop *>(e)->address, sizeof a);
        network_ip_address_t_bswap(&a);
        memcpy(&static_cast<Hop *>(e)->address, &a, sizeof a);
    }
    return 0;
}

// The callback signature has an error argument that the search and alloc functions do not take.
// These two adapters drop it.
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_verifiable_nexthops_search(l, n, r); }
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_verifiable_nexthops_alloc(l, n, r); }

// The metric carries its own check because it must be unique among the hops of a list, which the
// check finds through the hop's parent.
constexpr zex::AttrDecl kHopAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Hop, metric), "metric").dflt(static_cast<uint64_t>(-1)).with_check(
        ZEXconfig_check_routing_verifiable_nexthop_metric),
    // The track is checked with the next hop, once every track of the file is loaded.
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Hop, track_id), "track-id").dflt(static_cast<uint64_t>(-1)),
};
constexpr zex::NodeDecl hop_decl() {
    zex::NodeDecl d = zex::map("routing_verifiable_nexthop_ref_init", kHopAttrs, {});
    d.cb.byte_order = byte_order;
    return d;
}
// The hops are stored inside the list itself, unlike the multipath routes with their separately
// allocated records. Slots are therefore reused in place, and creating a hop needs no allocation.
// No compare callback is registered, so slot order carries no sorting.
constexpr zex::NodeDecl kHopsDecl = zex::list(
    "routing_verifiable_nexthops_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Hop), ZEXconfig_routing_verifiable_nexthop_reflection_init,
                     ZEXconfig_routing_verifiable_nexthop_name_get, ZEXconfig_routing_verifiable_nexthop_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_verifiable_nexthops_names_get, .search = search_cb,
                   .create = ZEXconfig_routing_verifiable_nexthops_create, .alloc = alloc_cb,
                   .private_ = ZEXconfig_routing_verifiable_nexthops_private});
constexpr zex::AttrDecl kPbrAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Pbr, match_access_group), "match-access-group")
        .with_check(ZEXconfig_check_routing_pbr_match_access_group).reference(),
};
constexpr zex::ChildDecl kPbrChildren[] = {
    zex::child(ZEX_FIELD(Pbr, verifiable_nexthops), "verifiable-nexthops", ZEXconfig_routing_verifiable_nexthops_reflection_init),
};
constexpr zex::NodeDecl kPbrDecl = zex::map("routing_pbr_ref_init", kPbrAttrs, kPbrChildren);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_pbr, kPbrDecl)
ZEX_REFLECTION_INIT(routing_verifiable_nexthops, kHopsDecl)
ZEX_REFLECTION_INIT(routing_verifiable_nexthop, hop_decl())

void ZEXconfig_init_routing_pbr(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_pbr, ZEXconfig_routing_pbr_reflection_init, __func__, __LINE__)) return;
    auto *p = static_cast<Pbr *>(o);
    memset(p->match_access_group, 0, sizeof p->match_access_group);
    // Each level passes itself down as the parent of the next one. The chain from rule to list to
    // hop must stay intact, because the metric check climbs from a hop to its list.
    ZEXconfig_init_routing_verifiable_nexthops(&p->verifiable_nexthops, p);
}

void ZEXconfig_init_routing_verifiable_nexthops(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_verifiable_nexthops, ZEXconfig_routing_verifiable_nexthops_reflection_init,
                          __func__, __LINE__))
        return;
    // Every slot is initialised, in use or not, so a slot taken by create already has a parent and
    // unset values.
    for (Hop &h : static_cast<Hops *>(o)->element) ZEXconfig_init_routing_verifiable_nexthop(&h, o);
}

void ZEXconfig_init_routing_verifiable_nexthop(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_verifiable_nexthop, ZEXconfig_routing_verifiable_nexthop_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *h = static_cast<Hop *>(o);
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&h->address, &a, sizeof a);
    h->metric = h->track_id = kUnset;
}

// Compares parsed addresses, not text, so two spellings of one address find the same slot. A name
// that does not parse gives -1, the same as an address that is not in the list.
int ZEXconfig_routing_verifiable_nexthops_search(void *list, const char *name, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    if (!address_of(name, a, __func__, "cannot parse address", true)) return -1;
    const auto *l = static_cast<const Hops *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && network_ip_address_eq(&l->element[i].address, &a)) return static_cast<int>(i);
    return -1;
}

// The name plays no part in the choice of slot, and nothing is reserved until create marks the
// slot as used.
int ZEXconfig_routing_verifiable_nexthops_alloc(void *list, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return lowest_free(static_cast<const Hops *>(list)->element);
}

// Takes a free slot and marks it as used, but neither parses the name nor stores the address. That
// is left to the private callback or to name_set, so a hop can be in use for a while without an
// address. Duplicates are not looked for here either.
int ZEXconfig_routing_verifiable_nexthops_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    const int slot = ZEXconfig_routing_verifiable_nexthops_alloc(list, name, root);
    if (slot < 0) return zex::err::write(err, "Maximum number of verifiable nexthops: %d, delete some first", kCnt), -1;
    ZEXobject_set_in_use(&static_cast<Hops *>(list)->element[slot].hdr, 1);
    return slot;
}

// Stores the address of a hop that is known by its slot. The slot is checked before it is used as
// an index, and parsing goes into a local, so a bad name leaves the old address in place.
int ZEXconfig_routing_verifiable_nexthops_private(void *list, const char *name, uint32_t slot, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    if (slot >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, kCnt - 1), -1;
    network_ip_address_t a;
    if (!address_of(name, a, __func__, "cannot ip parse address", false)) return -1;
    memcpy(&static_cast<Hops *>(list)->element[slot].address, &a, sizeof a);
    return 0;
}

// Adds the address text of each used hop to the caller's buffer. The request text is ignored. The
// first hop that cannot be named or added ends the call with -1, and names added before it are not
// taken back.
int ZEXconfig_routing_verifiable_nexthops_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    for (const Hop &h : static_cast<const Hops *>(list)->element) {
        if (!ZEXobject_in_use(&h)) continue;
        // The returned text lives in a static buffer that the next call overwrites, so it must be
        // added to the output before the loop goes on.
        const char *name = ZEXconfig_routing_verifiable_nexthop_name_get(&h);
        if (!name || ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
    }
    return 0;
}

const char *ZEXconfig_routing_verifiable_nexthop_name_get(const void *nexthop) {
    if (!zex::given(__func__, __LINE__, {{nexthop, "nexthop"}})) return nullptr;
    // All hops share this one buffer. A caller that needs two names at once must copy the first,
    // and calls from several threads would need a lock.
    static char name[NETWORK_IP_ADDRESS_STR_SIZE];
    network_ip_address_t a;
    memcpy(&a, &static_cast<const Hop *>(nexthop)->address, sizeof a);
    // An empty result counts as a failure too, so a caller that gets a pointer has at least one
    // character.
    if (network_ip_stringize_address(&a, name, sizeof name) == 0 && name[0]) return name;
    ZEX_LOG_ERR("<%s> cannot ip stringize address", __func__);
    return nullptr;
}

// Does the same as the private callback, but for a caller that holds the hop itself and so needs
// no slot check. Metric and track keep their values.
int ZEXconfig_routing_verifiable_nexthop_name_set(void *nexthop, const char *name) {
    if (!zex::given(__func__, __LINE__, {{nexthop, "nexthop"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    if (!address_of(name, a, __func__, "cannot ip parse address", false)) return -1;
    memcpy(&static_cast<Hop *>(nexthop)->address, &a, sizeof a);
    return 0;
}

// Being in use is not enough, because create marks a slot before its address is known. A null
// argument gives 0, the same answer as a rule without such hops.
int ZEXconfig_routing_pbr_has_verifiable_nexthop(const ZEXconfig_routing_pbr_t *pbr) {
    if (!zex::given(__func__, __LINE__, {{pbr, "pbr"}})) return 0;
    for (const Hop &h : pbr->verifiable_nexthops.element)
        if (ZEXobject_in_use(&h) && has_address(h)) return 1;
    return 0;
}

// Passes only if the named access list exists and its own check against the rules succeeds. The
// name comes from value, so it can be checked before it is stored in the rule.
int ZEXconfig_check_routing_pbr_match_access_group(void *root, void *pbr, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_pbr_match_access_group", __LINE__, root, pbr, value, size, err);
        if (go <= 0) return go;
        zex::err::rewind(err);
        // The field's size limits how far the name is read.
        const std::string name(text_field(static_cast<const char *>(value), size));
        ZEXconfig_root_t *r = as_root(root);
        const int idx = ZEXconfig_acls_search(&r->acls, name.c_str(), root);
        if (idx >= 0) return ZEXconfig_check_specified_acl(root, &r->acls.element[idx], &r->acl_rules, err);
        return zex::err::write(err, "check 'match ip access-group': specified access list '%s' does not exist", name.c_str()), -1;
    });
}

// Refuses a metric that another used hop of the same list already has. If hop A holds 10, then 10
// is refused for hop B but accepted again for A.
int ZEXconfig_check_routing_verifiable_nexthop_metric(void *root, void *nexthop, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, nexthop, value, size, err);
    if (go <= 0) return go;
    zex::err::rewind(err);
    const auto *own = static_cast<const Hop *>(nexthop);
    // The hop must belong to a list, since its siblings are reached through the parent. A hop
    // initialised with a null parent fails here.
    const auto *list = static_cast<const Hops *>(own->hdr.parent);
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    const uint32_t metric = u32_of(value);
    // The hop itself is recognised by its address, not by its pointer, so an entry with an equal
    // address is not a clash. The address must therefore be stored before the metric is checked.
    for (const Hop &h : list->element)
        if (ZEXobject_in_use(&h) && h.metric == metric && !network_ip_address_eq(&h.address, &own->address))
            return zex::err::write(err, "check 'action set ip next-hop verify-availability': this metric value '%d' is already used",
                                   static_cast<int32_t>(metric)),
                   -1;
    return 0;
}

int ZEXconfig_check_routing_verifiable_nexthop_track_id(void *root, void *nexthop, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, nexthop, value, size, err);
    if (go <= 0) return go;
    // An unset track is not treated specially here. The caller has to leave it out, as the full
    // hop check does.
    const uint32_t id = u32_of(value);
    if (track_exists(root, id)) return 0;
    return zex::err::write(err, "check route map rule: 'track %d' does not exist", static_cast<int32_t>(id)), -1;
}

// Runs both value checks on what the hop already holds. The cast removes const because those
// checks take untyped, non-const pointers; they only read the hop.
int ZEXconfig_check_routing_verifiable_nexthop(ZEXconfigs *cfgs, const void *nexthop, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {nexthop, "nexthop"}, {err, "err"}})) return -1;
    auto *h = const_cast<Hop *>(static_cast<const Hop *>(nexthop));
    void *root = candidate_of(cfgs);
    // The metric is checked even if it is unset, whereas the track is skipped when it equals
    // kUnset.
    if (ZEXconfig_check_routing_verifiable_nexthop_metric(root, h, &h->metric, sizeof h->metric, err) != 0) return -1;
    if (h->track_id != kUnset && ZEXconfig_check_routing_verifiable_nexthop_track_id(root, h, &h->track_id, sizeof h->track_id, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_routing_verifiable_nexthops(ZEXconfigs *cfgs, const void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "list"}, {err, "err"}})) return -1;
    // Stops at the first hop that fails, so the error text is about that one. A list with no used
    // hops passes.
    for (const Hop &h : static_cast<const Hops *>(list)->element)
        if (ZEXobject_in_use(&h) && ZEXconfig_check_routing_verifiable_nexthop(cfgs, &h, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_routing_pbr(ZEXconfigs *cfgs, void *pbr, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {pbr, "pbr"}, {err, "err"}})) return -1;
    auto *p = static_cast<Pbr *>(pbr);
    // An empty name means that the rule matches no access list by name, which is allowed, so the
    // lookup is skipped. The next hops are checked after it in either case, unless the access list
    // has already failed.
    if (p->match_access_group[0] &&
        ZEXconfig_check_routing_pbr_match_access_group(candidate_of(cfgs), p, p->match_access_group, sizeof p->match_access_group, err) != 0)
        return -1;
    return ZEXconfig_check_routing_verifiable_nexthops(cfgs, &p->verifiable_nexthops, err);
}

// The three default functions below differ in the type and the init function they hand to
// reset_node. These two must belong together, because the init function casts the node to its own
// type. The flags argument is ignored in all three.
int ZEXconfig_routing_pbr_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(node, root, err, ZEXconfig_type__routing_pbr, ZEXconfig_init_routing_pbr, __func__, false);
}
int ZEXconfig_routing_verifiable_nexthops_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(node, root, err, ZEXconfig_type__routing_verifiable_nexthops, ZEXconfig_init_routing_verifiable_nexthops, __func__);
}
// The init function handed over here puts the address back to empty and sets metric and track to
// kUnset.
int ZEXconfig_routing_verifiable_nexthop_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(node, root, err, ZEXconfig_type__routing_verifiable_nexthop, ZEXconfig_init_routing_verifiable_nexthop, __func__);
}

}  // extern "C"
