// BGP neighbours: the list of an instance keyed by the neighbour's address,
// its create with the own-address, other-unit and instance-wide limits, the
// names and filter, and the neighbour node with its reflection table.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "core/addr_index.hpp"
#include "core/index_scope.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

// Describes a BGP neighbour and the list holding it to the configuration tree, and implements the
// callbacks the tree calls on them. Create validates a name as an address, checks it against the
// interfaces and against instances of the same AS on other units, then takes a slot; name_set
// afterwards writes the address into the element. Searches go through neighbor_slot, which uses an
// index of addresses while an index scope is open and otherwise walks the slots. A per-thread
// count of neighbours lives under the same scope, so code that removes neighbours has to drop it.
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_BGP_NEIGHBORS_CNT;
using N = Neighbor;

// The address is the neighbour's name and has no entry in kAttrs, so its conversion is done by
// this callback. Data already in big-endian order and a null object are left as they are.
int neighbor_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<N *>(o)->address);
    return 0;
}
int auth_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_neighbor_auth_algorithm_parse(t, v); }

// For a field that a peer group can fill, three values have to agree: the default given here, what
// the init leaves in the field, and the marker the group preparation compares with. The keepalive
// is kUnset in all three, ebgp_multihop is 0 in all three. Changing one alone would make an unset
// value look configured, or the reverse.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, allow_local_as), "allow-local-as").dflt(0),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(N, as), "as").dflt(0).with_check(ZEXconfig_check_routing_bgp_neighbor_as),
    zex::enumeration(ZEX_FIELD(N, auth_algorithm), "auth-algorithm", ZEXconfig_routing_bgp_neighbor_auth_algorithm_stringize,
                     auth_parse_cb)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, connection_mode), "connection-mode"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(N, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, ebgp_multihop), "ebgp-multihop")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_bgp_neighbor_ebgp_multihop),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, enable), "enable").with_check(ZEXconfig_check_routing_bgp_neighbor_enable).element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, error_wait), "error-wait").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, error_wait_max), "error-wait-max").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(N, fake_as), "fake-as").dflt(0).with_check(ZEXconfig_check_routing_bgp_neighbor_fake_as),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, fake_as_no_prepend), "fake-as-no-prepend")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_fake_as_no_prepend),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, fake_as_replace_as), "fake-as-replace-as")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_fake_as_replace_as),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, fall_over_bfd), "fall-over-bfd")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_fall_over_bfd),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, fall_over_route_map), "fall-over-route-map")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_fall_over_route_map).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, graceful_restart), "graceful-restart"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, graceful_restart_timeout), "graceful-restart-timeout").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, group_name), "group-name").with_check(ZEXconfig_check_routing_bgp_neighbor_group_name).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, holdtime), "holdtime").dflt(kUnset),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, inherit_ospf_cost), "inherit-ospf-cost"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, is_rr_client), "is-rr-client")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_is_rr_client),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, keepalive), "keepalive").dflt(kUnset),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(N, password), "password"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(N, update_source), "update-source"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, weight), "weight"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(N, afs), "afs", ZEXconfig_routing_bgp_neighbor_afs_reflection_init),
};
// The byte order callback is set on the finished declaration, in a constexpr function so that
// kNeighborDecl is still a compile-time constant.
constexpr zex::NodeDecl neighbor_decl() {
    zex::NodeDecl d = zex::map("routing_bgp_neighbor_ref_init", kAttrs, kChildren);
    d.cb.byte_order = neighbor_order;
    return d;
}
constexpr zex::NodeDecl kNeighborDecl = neighbor_decl();

// While a scope is open, a neighbour is found by its address through an
// index of the list, made by one pass and kept by name_set, which gives every
// new neighbour its address (a load makes neighbours through it alone): a
// load of a thousand neighbours then reads one slot per search instead of the
// whole list. A slot it gives is checked against the list, and the walk
// answers where it does not hold; an address it does not hold is no
// neighbour's.
const char kByAddress = 0;

using zex::ip::AddrIndex;

// The address of kByAddress serves as the tag of this index, its value is not used. A null result
// means there is no index to use, and callers have to be ready for it. The pass over the slots is
// made only when the index is fresh; later changes reach it through learn_slot.
zex::core::SlotIndex *address_index(const Neighbors *l) {
    bool fresh = false;
    zex::core::SlotIndex *index = zex::core::slot_index(l, &kByAddress, &fresh);
    if (index && fresh)
        for (int i = 0; i < static_cast<int>(kCnt); ++i)
            if (const N *n = live(l, i)) index->add(AddrIndex::address_key(n->address), static_cast<uint32_t>(i));
    return index;
}

// Slot i holds (or, once named, will hold) a neighbour of the address: the
// index keeps the first slot of each address, as the walk finds it.
void learn_slot(zex::core::SlotIndex *index, const Neighbors *l, int i, const network_ip_address_t &address) {
    // The predicate tells whether a slot already on record still holds a live neighbour of this
    // address. Without it, a slot that was cleared or renamed since would keep its claim to the
    // address.
    zex::core::learn_first_slot(*index, AddrIndex::address_key(address), static_cast<uint32_t>(i), kCnt, [&](uint32_t k) {
        const N *there = live(l, static_cast<int>(k));
        return there && network_ip_address_eq(&there->address, &address) != 0;
    });
}

// The first neighbour in use of the address, in slot order.
int neighbor_slot(const Neighbors *l, const network_ip_address_t &address) {
    const auto is = [&](uint32_t i) {
        const N *n = live(l, static_cast<int>(i));
        return n && network_ip_address_eq(&n->address, &address) != 0;
    };
    zex::core::SlotIndex *index = address_index(l);
    // Without an index the key is a mere 0, as there is nothing to look up with it. The predicate
    // compares the full address of a live neighbour, so a stale slot from the index is not taken
    // for an answer.
    return zex::core::first_slot_by_key(index, index ? AddrIndex::address_key(address) : 0, kCnt, is);
}

// A name that is no address gives -1, without any text in the error description.
int search_cb(void *list, const char *name, void *, ZEXobject_error_description *) {
    network_ip_address_t address;
    if (!list || !name || !parse_address_key(name, address)) return -1;
    return neighbor_slot(static_cast<const Neighbors *>(list), address);
}

int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_neighbors_alloc(l, n, r);
}
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgp_neighbors_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(N), ZEXconfig_routing_bgp_neighbor_reflection_init, ZEXconfig_routing_bgp_neighbor_name_get,
                     ZEXconfig_routing_bgp_neighbor_name_set, ZEXconfig_routing_bgp_neighbor_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_bgp_neighbors_names_get,
                   .search = search_cb,
                   .create = ZEXconfig_routing_bgp_neighbors_create,
                   .alloc = alloc_cb,
                   .clear = ZEXconfig_routing_bgp_neighbors_clear,
                   .filter_init = ZEXconfig_routing_bgp_neighbors_filter_init,
                   .filter_is_filtered_object = ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object});

// The count of neighbours in use, stopping as soon as it reaches the limit.
uint32_t count_in_use(const Bgps *bgps, uint32_t limit) {
    // Returning false from a visitor ends its walk, so the inner one stops the neighbours and the
    // outer one the instances. With a limit of 3 and two instances of 2 and 4 neighbours, the
    // first brings n to 2, the second stops at its first neighbour, and the result is 3.
    uint32_t n = 0;
    every(bgps, [&](const Bgp *b) {
        every(&b->neighbors, [&](const N *) { return ++n < limit; });
        return n < limit;
    });
    return n;
}

// The neighbours of all instances, kept while a scope is open: a load
// creates a thousand, each asking the count over every slot of every
// instance. Create adds what it makes; a neighbour's or an instance's clear
// forgets it (forget_neighbor_count). Outside a scope
// every ask counts anew.
struct NeighborCount {
    // Null means that no count is kept. A null list must not be asked about, since it would match
    // this state and give 0.
    const Bgps *bgps = nullptr;
    uint32_t n = 0;
};
thread_local NeighborCount g_count;
void drop_count() { g_count = NeighborCount{}; }
uint32_t neighbors_in_use(const Bgps *bgps, uint32_t limit) {
    // A kept count at the limit is counted again: an element put out of use
    // by hand (not through a clear) leaves a slot that create takes again.
    if (g_count.bgps == bgps && g_count.n < limit) return g_count.n;
    const uint32_t n = count_in_use(bgps, limit);
    // A count cut at the limit is not the count: it is not kept.
    if (n >= limit || !zex::core::index_scope_open()) return n;
    // The hook is registered before the count is stored, so a kept count does not outlive the
    // scope.
    zex::core::index_scope_on_close(drop_count);
    g_count = NeighborCount{bgps, n};
    return n;
}
// Call it only after the slot was really taken. With no count kept for this list it does nothing,
// as the next ask counts the new neighbour anyway.
void neighbor_added(const Bgps *bgps) {
    if (g_count.bgps == bgps) ++g_count.n;
}

}  // namespace

void zex::bgp::forget_neighbor_count() { drop_count(); }

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_neighbors, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp_neighbor, kNeighborDecl)

void ZEXconfig_init_routing_bgp_neighbors(void *o, void *parent) {
    init_list<Neighbors>(o, parent, ZEXconfig_type__routing_bgp_neighbors, ZEXconfig_routing_bgp_neighbors_reflection_init,
                         __func__, __LINE__);
}

// Only reports the first free slot: the list is not changed and the limit over all instances is
// not looked at, which create does.
int ZEXconfig_routing_bgp_neighbors_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "neighbors"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<const Neighbors *>(list));
}

// Every check comes before take_pointer, so a refused neighbour leaves the list, the count and the
// index as they were.
int ZEXconfig_routing_bgp_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside the lambda __func__ would name the lambda's call operator, so the function's name
        // is written out here and below.
        if (!given("ZEXconfig_routing_bgp_neighbors_create", __LINE__, {{list, "neighbors"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *b = static_cast<Bgp *>(parent_of(list));
        if (!b || b->hdr.type != ZEXconfig_type__routing_bgp) return zex::null_line("ZEXconfig_routing_bgp_neighbors_create", __LINE__, "bgp", -1);
        network_ip_address_t address;
        network_ip_address_init(&address);
        if (network_ip_parse_address(name, &address) != 0) return log_err("ZEXconfig_routing_bgp_neighbors_create", "network_ip_parse_address failed");
        const std::string vrf = vrf_of(b);
        const Units units = rule_units(b);
        ZEXconfig_ip_iface_t *iface = nullptr;
        int32_t unit = 0;
        const int own = ZEXconfig_get_iface_by_addr(&units, root, &address, vrf.c_str(), 0, &iface, &unit);
        if (own < 0) return log_err("ZEXconfig_routing_bgp_neighbors_create", "ZEXconfig_get_iface_by_addr failed");
        if (own > 0 && iface) {
            zex::err::append(err, "neighbor's address exist on interface %s", ZEXconfig_iface_stringize_desc_static(&iface->desc, 0));
            // An interface descriptor that carries a definite unit needs no unit added to the
            // error; for any other, the unit found by the lookup is added.
            if (!(ZEXconfig_iface_desc_is_unit_slot(&iface->desc) && !ZEXconfig_iface_desc_unit_is_unspec(&iface->desc)))
                zex::err::add_units(err, unit_bit(static_cast<uint32_t>(unit)));
            return -1;
        }
        const auto *bgps = static_cast<const Bgps *>(b->hdr.parent);
        if (!bgps || bgps->hdr.type != ZEXconfig_type__routing_bgps) return zex::null_line("ZEXconfig_routing_bgp_neighbors_create", __LINE__, "bgps", -1);
        // The instance's own unit is taken out: with own units 1 and 2 and the instance on 1, only
        // 2 is searched.
        const Units others = static_cast<Units>(own_units(b) & ~unit_bit(b->id.unit));
        Units conflict = 0;
        instances_on(bgps, &others, [&](const Bgp *o) {
            // The same address is allowed under another AS number or in another VRF; only an
            // instance equal in both can conflict.
            if (o == b || o->id.as != b->id.as || !lh_netns_eq(vrf_of(o).c_str(), vrf.c_str())) return true;
            every(&o->neighbors, [&](const N *n) {
                if (!network_ip_address_eq(&n->address, &address)) return true;
                conflict |= unit_bit(o->id.unit);
                // Ends the walk over this instance's neighbours only. The outer visitor goes on,
                // so the conflict mask gathers the units of all the instances that hold the
                // address.
                return false;
            });
            return true;
        });
        if (conflict) {
            zex::err::append(err, "check 'BGP %u': neighbor %s already exist", b->id.as, address_text(address).c_str());
            if (!vrf.empty()) zex::err::append(err, " in VRF '%s'", vrf.c_str());
            // An instance on unit 0 reports just the units where the address was found, an
            // instance on another unit reports all its own units.
            zex::err::add_units(err, b->id.unit != 0 ? own_units(b) : conflict);
            return -1;
        }
        auto *l = static_cast<Neighbors *>(list);
        // kCnt bounds both this list and the sum over all instances: a list with free slots is
        // still refused once the others have used up the total. A full list is found first, which
        // spares the count. The count is asked before the slot is taken, so that neighbor_added
        // can add the new neighbour to it exactly once.
        if (zex::og::first_free(l) < 0 || neighbors_in_use(bgps, kCnt) >= kCnt)
            return zex::err::write(err, "Maximum number of neighbors: %d, delete some first", static_cast<int>(kCnt)), -1;
        const int idx = zex::og::take_pointer(l, err, ZEXconfig_init_routing_bgp_neighbor, false,
                                              "Maximum number of neighbors: %d, delete some first", "neighbors->element[idx]",
                                              "ZEXconfig_routing_bgp_neighbors_create", __LINE__);
        if (idx >= 0) neighbor_added(bgps);
        // The name_set that follows gives the new neighbour this address.
        if (zex::core::SlotIndex *index = idx >= 0 ? address_index(l) : nullptr) learn_slot(index, l, idx, address);
        return idx;
    });
}

int ZEXconfig_routing_bgp_neighbors_clear(void *list, uint32_t idx) {
    // Dropped whether or not the slot is then freed: a lost count costs one recount, a stale one
    // would be too high. The index needs no update, because a search checks that the slot is live.
    drop_count();
    return zex::og::free_slot(static_cast<Neighbors *>(list), idx, "bgp_neighbors->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_neighbors_names_get(void *root, void *list, const char *request, char **buffer,
                                              uint32_t *size, uint32_t *length) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "neighbors"}, {request, "request"}, {buffer, "buffer"}}))
        return -1;
    // The request is the text of an IP version, and it selects which neighbours' addresses are
    // listed.
    const network_ip_version_t version = network_ip_parse_version(request);
    if (!network_ip_version_is_valid(version)) {
        ZEX_LOG_ERR("<%s> network_ip_parse_version error for '%s'", __func__, request);
        return -1;
    }
    return add_neighbor_addresses(static_cast<const Neighbors *>(list), version, buffer, size, length);
}

// Shares the instance list's filter, so the object test below has to read the same filter type.
int ZEXconfig_routing_bgp_neighbors_filter_init(void *filter, const char *text) {
    return ZEXconfig_routing_bgps_filter_init(filter, text);
}

// Returns 0 for a neighbour to show, 1 for one to hide and -1 on error. An enabled neighbour of a
// disabled instance is hidden by "disabled" but shown by "inactive", which also looks at the
// instance. An unknown filter text hides everything.
int ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(void *filter, const void *neighbor) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {neighbor, "neighbor"}})) return -1;
    const auto *f = static_cast<const ZEXconfig_routing_bgp_filter_t *>(filter);
    const auto *n = static_cast<const N *>(neighbor);
    if (strcmp(f->text, "all") == 0) return 0;
    if (strcmp(f->text, "disabled") == 0) return n->enable ? 1 : 0;
    if (strcmp(f->text, "inactive") != 0) return 1;
    if (!n->enable) return 0;
    const Bgp *b = instance_of(n, __func__, __LINE__);
    if (!b) return -1;
    return b->enable ? 1 : 0;
}

int ZEXconfig_routing_bgp_neighbors_search(const void *list, const network_ip_address_t *address) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbors_search", __LINE__, {{list, "neighbors"}, {address, "address"}})) return -1;
        return neighbor_slot(static_cast<const Neighbors *>(list), *address);
    });
}

void ZEXconfig_init_routing_bgp_neighbor(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_neighbor, ZEXconfig_routing_bgp_neighbor_reflection_init,
                      __func__, __LINE__))
        return;
    auto *n = static_cast<N *>(o);
    // The clearing covers the bytes between the header and afs: with a header of 16 bytes and afs
    // at offset 400, 384 bytes from offset 16. The header was filled by init_element and must
    // survive, and afs has its own init. A plain field added after afs would not be zeroed here.
    const size_t body = offsetof(N, afs) - sizeof n->hdr;
    memset(reinterpret_cast<uint8_t *>(n) + sizeof n->hdr, 0, body);
    network_ip_address_init(&n->address);
    // Has to follow the clearing. Group preparation replaces these four only while they equal
    // kUnset, so a configured holdtime of 0 stays 0.
    n->keepalive = n->holdtime = n->error_wait = n->error_wait_max = kUnset;
    ZEXconfig_init_ip_source(&n->update_source);
    ZEXconfig_init_password(&n->password);
    ZEXconfig_init_routing_bgp_neighbor_afs(&n->afs, n);
}

void *ZEXconfig_routing_bgp_neighbor_default_get(void) {
    // Built once, on the first call, and then shared by all callers, who must not change or free
    // it.
    static N *record = zex::og::default_record<N>(ZEXconfig_init_routing_bgp_neighbor);
    return record;
}

int ZEXconfig_routing_bgp_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset_element(neighbor, root, err, flags, ZEXconfig_type__routing_bgp_neighbor, ZEXconfig_init_routing_bgp_neighbor,
                         __func__);
}

const char *ZEXconfig_routing_bgp_neighbor_name_get(const void *neighbor) {
    // Two buffers take turns so that two names can be used in one expression. A third call writes
    // over the text of the first, so a name needed for longer has to be copied.
    static char names[2][NETWORK_IP_ADDRESS_STR_SIZE];
    static int turn = 0;
    if (!neighbor) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    if (network_ip_stringize_address(&static_cast<const N *>(neighbor)->address, buf, sizeof names[0]) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_stringize_address failed", __func__);
        return nullptr;
    }
    return buf;
}

int ZEXconfig_routing_bgp_neighbor_name_set(void *neighbor, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_name_set", __LINE__, {{neighbor, "neighbor"}, {name, "name"}})) return -1;
        auto *n = static_cast<N *>(neighbor);
        // The former address is gone from here on, even if the parse then fails.
        network_ip_address_init(&n->address);
        if (network_ip_parse_address(name, &n->address) != 0) return log_err("ZEXconfig_routing_bgp_neighbor_name_set", "network_ip_parse_address failed");
        // The create learnt the slot of the address it was given; a name given
        // otherwise is learnt here.
        auto *l = static_cast<Neighbors *>(n->hdr.parent);
        // A neighbour may stand outside a list, so the parent's type is checked before it is used
        // as one.
        zex::core::SlotIndex *index = l && l->hdr.type == ZEXconfig_type__routing_bgp_neighbors ? address_index(l) : nullptr;
        const uint32_t kept = index ? index->slot_of(AddrIndex::address_key(n->address)) : zex::core::SlotIndex::kNone;
        // After a create the index already points at this element, and the scan is skipped: a
        // neighbour made in slot 5 is found at element[5]. The range test comes first, so element
        // is not read with a slot out of range. The scan matches by pointer, so a copy that merely
        // has this list as parent is not learnt.
        if (index && (kept >= kCnt || l->element[kept] != n))
            for (int i = 0; i < static_cast<int>(kCnt); ++i)
                if (l->element[i] == n) learn_slot(index, l, i, n->address);
        return 0;
    });
}

// Parse and stringize both go to the instance-wide pair, so the names accepted and printed for a
// neighbour are those of that pair.
int ZEXconfig_routing_bgp_neighbor_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_bgp_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_bgp_neighbor_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_auth_algorithm_stringize(value);
}

}  // extern "C"
