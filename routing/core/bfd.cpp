// BFD: the timer node (the global values under the routing node, unset ones
// in every IP interface's settings) and the routing node's list of up to
// 11,000 configured neighbours, each named by its address and VRF.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "route_map_internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using B = ZEXconfig_bfd_t;
using N = ZEXconfig_routing_bfd_neighbor_t;
using NS = ZEXconfig_routing_bfd_neighbors_t;

// Both ends are inclusive: an interval of 1 or 65535 passes, 0 or 65536 is refused. The same
// constants feed the test, the log line and the error text, so a changed limit stays consistent in
// all three.
constexpr uint32_t kIntervalMin = 1, kIntervalMax = 65535, kMultiplierMin = 1, kMultiplierMax = 100;

// One table serves the node under routing and the one in an interface's settings, so the declared
// default of the four numbers is the unset marker. The concrete global values come from
// ZEXconfig_init_bfd, which looks at the parent. A boolean has no range, so passive carries no
// check.
const zex::AttrDecl kBfdAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, min_rx_interval), "min-rx-interval").dflt(ZEXCONFIG_BFD_UNSET)
        .with_check(ZEXconfig_check_bfd_min_rx_interval),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, min_tx_interval), "min-tx-interval").dflt(ZEXCONFIG_BFD_UNSET)
        .with_check(ZEXconfig_check_bfd_min_tx_interval),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, idle_tx_interval), "idle-tx-interval").dflt(ZEXCONFIG_BFD_UNSET)
        .with_check(ZEXconfig_check_bfd_idle_tx_interval),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, multiplier), "multiplier").dflt(ZEXCONFIG_BFD_UNSET)
        .with_check(ZEXconfig_check_bfd_multiplier),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, passive), "passive"),
};

// The checks on interface and multihop each look at the other field, so the pair is refused
// whichever is set first. The neighbour's address and VRF are missing here because they are its
// name and arrive through ZEXconfig_routing_bfd_neighbor_name_set. local-address has no check at
// this point; ZEXconfig_check_routing_bfd_neighbors tests it over the whole list.
const zex::AttrDecl kNeighborAttrs[] = {
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(N, iface), "interface").with_check(ZEXconfig_check_routing_bfd_neighbor_interface),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(N, local_address), "local-address"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, multihop), "multihop").with_check(ZEXconfig_check_routing_bfd_neighbor_multihop),
};

// The one range rule of the three intervals.
int check_bfd_interval(const char *key, void *root, void *node, const void *value, uint32_t size,
                       ZEXobject_error_description *err, const char *fn, int line) {
    // Must come before the value is read: a removal (0) or a bad call (-1) leaves here.
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    const uint32_t v = u32_of(value);
    if (v >= kIntervalMin && v <= kIntervalMax) return 0;
    ZEXlog_out_of_range(fn, line, "*interval", kIntervalMin, v, kIntervalMax);
    // The comma drops the writer's own result, so the check answers -1 however the write went. The
    // other refusals in these checks use the same form.
    return zex::err::write(err, "check 'bfd': invalid interval %s; should be in [%d, %d]", key, kIntervalMin, kIntervalMax), -1;
}

// "%s%s%s" of the neighbour messages: the address, then " <vrf>" for a VRF.
struct Who {
    char address[NETWORK_IP_ADDRESS_STR_SIZE] = "";
    const char *blank = "";
    std::string vrf;
};
// Called when a refusal is about to be worded. On false the callers give up with -1 and write no
// message, since there is no address to name.
bool who_of(const N &n, Who &w, const char *fn) {
    if (network_ip_stringize_address(&n.address, w.address, sizeof w.address) != 0) {
        log_err(fn, "stringize neighbor address failed");
        return false;
    }
    // The read is bounded by the field, so it does not rely on a terminator being there.
    w.vrf.assign(n.vrf, strnlen(n.vrf, sizeof n.vrf));
    if (!w.vrf.empty()) w.blank = " ";
    return true;
}

// The list's callback type passes an error record that the exported search does not take, so this
// adapter drops it; alloc_cb does the same. The create function already has the full signature and
// is registered directly.
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bfd_neighbors_search(l, n, r);
}
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bfd_neighbors_alloc(l, n, r);
}

// Reads a name into a scratch record; false (logged) when it does not parse.
bool parse_into(const char *name, N &scratch, const char *fn) {
    // Has to run first: the scratch record is an uninitialised local, and parsing fills in just
    // the address and VRF. The parent is null because the record belongs to no list.
    ZEXconfig_init_routing_bfd_neighbor(&scratch, nullptr);
    if (ZEXconfig_bfd_neighbor_name_parse(name, &scratch) == 0) return true;
    log_err(fn, "ZEXconfig_bfd_neighbor_name_parse failed!");
    return false;
}

}  // namespace

extern "C" {

// Slot and declaration are function statics, so repeated calls hand zex::build the same pair. The
// two other reflection functions work alike.
ZEXobject_ref_t *ZEXconfig_bfd_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static const zex::NodeDecl decl = zex::leaf("bfd_ref_init", kBfdAttrs);
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_routing_bfd_neighbor_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static const zex::NodeDecl decl = zex::leaf("bfd_neighbor_ref_init", kNeighborAttrs);
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_routing_bfd_neighbors_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Ties the list to its capacity, its element type and the functions that turn an element into
    // a name and back. The name format is thus decided in ZEXconfig_bfd_neighbor_name_parse and
    // ZEXconfig_routing_bfd_neighbor_name_get, which must stay in step.
    static constexpr zex::NodeDecl decl = zex::list(
        "bfd_neighbors_ref_init", ZEXobject_kind_list, ZEXCONFIG_BFD_NEIGHBORS_CNT,
        zex::ElementDecl{sizeof(N), ZEXconfig_routing_bfd_neighbor_reflection_init, ZEXconfig_routing_bfd_neighbor_name_get,
                         ZEXconfig_routing_bfd_neighbor_name_set, nullptr},
        zex::Callbacks{.search = search_cb, .create = ZEXconfig_routing_bfd_neighbors_create, .alloc = alloc_cb});
    return zex::build(slot, decl);
}

void ZEXconfig_init_bfd(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bfd, ZEXconfig_bfd_reflection_init, __func__, __LINE__)) return;
    auto *b = static_cast<B *>(o);
    // The parent's type decides between real defaults and unset ones, so the parent's header must
    // be filled in before this node is initialised. A null parent counts as not global: under
    // routing the multiplier becomes 5, elsewhere it is unset.
    const bool global = parent && static_cast<const ZEXobject_header_t *>(parent)->type == ZEXconfig_type__routing;
    b->min_rx_interval = global ? 200 : ZEXCONFIG_BFD_UNSET;
    b->min_tx_interval = global ? 200 : ZEXCONFIG_BFD_UNSET;
    b->idle_tx_interval = global ? 1000 : ZEXCONFIG_BFD_UNSET;
    b->multiplier = global ? 5 : ZEXCONFIG_BFD_UNSET;
    b->passive = 0;
}

void ZEXconfig_init_routing_bfd_neighbor(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_bfd_neighbor, ZEXconfig_routing_bfd_neighbor_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *n = static_cast<N *>(o);
    n->iface = ZEXconfig_iface_desc_none;
    network_ip_address_init(&n->local_address);
    // An empty VRF field stands for the global VRF throughout this code.
    memset(n->vrf, 0, sizeof n->vrf);
    n->multihop = 0;
}

void ZEXconfig_init_routing_bfd_neighbors(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_bfd_neighbors, ZEXconfig_routing_bfd_neighbors_reflection_init,
                          __func__, __LINE__))
        return;
    // Each element gets the list as its parent; ZEXconfig_routing_bfd_neighbor_default later reads
    // that pointer back to reinitialise a single entry.
    for (N &n : static_cast<NS *>(o)->element) ZEXconfig_init_routing_bfd_neighbor(&n, o);
}

// The thin wrappers exist so that the function name and line in the log are those of the
// attribute's own check and not of the shared helper.
int ZEXconfig_check_bfd_min_rx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_bfd_interval("min-rx-interval", root, node, value, size, err, __func__, __LINE__);
}
int ZEXconfig_check_bfd_min_tx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_bfd_interval("min-tx-interval", root, node, value, size, err, __func__, __LINE__);
}
int ZEXconfig_check_bfd_idle_tx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_bfd_interval("idle-tx-interval", root, node, value, size, err, __func__, __LINE__);
}
int ZEXconfig_check_bfd_multiplier(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    const uint32_t v = u32_of(value);
    if (v >= kMultiplierMin && v <= kMultiplierMax) return 0;
    ZEXlog_out_of_range(__func__, __LINE__, "*multiplier", kMultiplierMin, v, kMultiplierMax);
    return zex::err::write(err, "check 'bfd': invalid multiplier %d; should be in [%d, %d]", static_cast<int>(v), kMultiplierMin,
                           kMultiplierMax),
           -1;
}

int ZEXconfig_bfd_neighbor_name_parse(const char *name, N *n) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {n, "neighbor"}})) return -1;
    // The VRF buffer is one byte larger than the field, so a name as long as the field can be read
    // whole and then refused instead of being cut short. The last buffer is there to notice a
    // third word.
    char address[NETWORK_IP_ADDRESS_STR_SIZE + 1] = {}, vrf[sizeof n->vrf + 1] = {}, rest[2] = {};
    if (zex::core::KeyScan(name).word(address).word(vrf).word(rest).count() != 2) return -1;
    if (strlen(vrf) >= sizeof n->vrf) return -1;
    network_ip_address_t a;
    network_ip_address_init(&a);
    if (network_ip_parse_address(address, &a) != 0) return -1;
    n->address = a;
    // The copy below brings no terminator; this zero fill supplies it, and the length test above
    // guarantees that at least one zero byte remains.
    memset(n->vrf, 0, sizeof n->vrf);
    if (strcmp(vrf, "1") != 0) memcpy(n->vrf, vrf, strlen(vrf));
    return 0;
}

// Compares the parsed address and VRF, not the name's text, and answers the index of the first
// match. -1 means either no such neighbour or a name that does not parse; the second case is
// logged. The root is merely tested for null.
int ZEXconfig_routing_bfd_neighbors_search(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    N scratch;
    if (!parse_into(name, scratch, __func__)) return -1;
    const auto *t = static_cast<const NS *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_BFD_NEIGHBORS_CNT; ++i) {
        const N &n = t->element[i];
        // The in-use test goes first because a free slot still holds field values that must not
        // count as a match.
        if (ZEXobject_in_use(&n) && network_ip_address_eq(&n.address, &scratch.address) && lh_netns_eq(n.vrf, scratch.vrf))
            return static_cast<int>(i);
    }
    return -1;
}

// Picks the lowest free index: with slots 0, 1 and 3 in use it answers 2. It reserves nothing, so
// a second call gives the same index until the caller marks the slot in use. The name plays no
// part in the choice.
int ZEXconfig_routing_bfd_neighbors_alloc(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *t = static_cast<const NS *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_BFD_NEIGHBORS_CNT; ++i)
        if (!ZEXobject_in_use(&t->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_bfd_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator, not the enclosing function. The other lambda bodies here do likewise.
        if (!zex::given("ZEXconfig_routing_bfd_neighbors_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        N scratch;
        if (!parse_into(name, scratch, "ZEXconfig_routing_bfd_neighbors_create")) return -1;
        // The global VRF is stored empty and needs no lookup; a named one has to exist already.
        if (scratch.vrf[0]) {
            const std::string vrf(scratch.vrf, strnlen(scratch.vrf, sizeof scratch.vrf));
            if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, err) < 0)
                return zex::err::write(err, "Check neighbor: VRF instance '%s' not exist", vrf.c_str()), -1;
        }
        // A slot is sought after the name and VRF have passed, so a refused create leaves the list
        // unchanged.
        const int i = ZEXconfig_routing_bfd_neighbors_alloc(list, name, root);
        if (i < 0) return zex::err::append(err, "Maximum number of BFD neighbors: %d, delete some first", ZEXCONFIG_BFD_NEIGHBORS_CNT), -1;
        N &n = static_cast<NS *>(list)->element[i];
        // Claims the slot without storing the parsed address or VRF: the scratch record is
        // dropped, and writing the name into the element is the job of
        // ZEXconfig_routing_bfd_neighbor_name_set.
        ZEXobject_set_in_use(&n.hdr, 1);
        mark_changed(&n);
        return i;
    });
}

const char *ZEXconfig_routing_bfd_neighbor_name_get(const void *neighbor) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // The result points into this one static buffer and is overwritten by the next call, so a
        // caller that needs two names at once must copy the first.
        static char buf[128];
        if (!zex::given("ZEXconfig_routing_bfd_neighbor_name_get", __LINE__, {{neighbor, "o"}})) return nullptr;
        const auto *n = static_cast<const N *>(neighbor);
        char address[46] = "";
        if (network_ip_stringize_address(&n->address, address, sizeof address) != 0)
            return log_err("ZEXconfig_routing_bfd_neighbor_name_get", "stringize neighbor address failed"), nullptr;
        const std::string vrf(n->vrf, strnlen(n->vrf, sizeof n->vrf));
        // Writes "1" for an empty VRF, the reverse of the parser's rule, so the name reads back to
        // the same neighbour.
        snprintf(buf, sizeof buf, "%s %s", address, vrf.empty() ? "1" : vrf.c_str());
        return buf;
    });
}

int ZEXconfig_routing_bfd_neighbor_name_set(void *neighbor, const char *name) {
    return ZEXconfig_bfd_neighbor_name_parse(name, static_cast<N *>(neighbor));
}

int ZEXconfig_routing_bfd_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{neighbor, "o"}})) return -1;
    auto *n = static_cast<N *>(neighbor);
    if (n->hdr.type != ZEXconfig_type__routing_bfd_neighbor) return -1;
    // Taken before the clear, so the entry goes back to its list whatever the clear does to the
    // header.
    void *parent = n->hdr.parent;
    ZEXobject_clear(n, root, err);
    ZEXconfig_init_routing_bfd_neighbor(n, parent);
    return 0;
}

int ZEXconfig_check_routing_bfd_neighbor_interface(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_bfd_neighbor_interface", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        const N &n = *static_cast<const N *>(node);
        // Looks at the multihop flag stored in the node; which interface is being set does not
        // matter. To move from multihop to an interface, multihop has to be turned off first.
        if (!n.multihop) return 0;
        Who w;
        if (!who_of(n, w, "ZEXconfig_check_routing_bfd_neighbor_interface")) return -1;
        return zex::err::write(err, "check 'bfd neighbor %s%s%s': can't set 'interface' with 'multihop' parameter", w.address, w.blank,
                               w.vrf.c_str()),
               -1;
    });
}

int ZEXconfig_check_routing_bfd_neighbor_multihop(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_bfd_neighbor_multihop", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        const N &n = *static_cast<const N *>(node);
        // Turning multihop off is accepted whatever the interface; turning it on passes as long as
        // no valid interface is stored.
        if (!*static_cast<const uint8_t *>(value) || !ZEXconfig_iface_desc_is_valid(&n.iface)) return 0;
        Who w;
        if (!who_of(n, w, "ZEXconfig_check_routing_bfd_neighbor_multihop")) return -1;
        return zex::err::write(err, "check 'bfd neighbor %s%s%s': can't set 'multihop' with 'interface' parameter", w.address, w.blank,
                               w.vrf.c_str()),
               -1;
    });
}

int ZEXconfig_check_routing_bfd_neighbor_local_address(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_bfd_neighbor_local_address", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        const N &n = *static_cast<const N *>(node);
        network_ip_address_t local;
        // Copied out because the value arrives as an untyped pointer.
        memcpy(&local, value, sizeof local);
        const std::string vrf(n.vrf, strnlen(n.vrf, sizeof n.vrf));
        const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(root);
        ZEXobject_units_set missing = 0;
        // Three outcomes are told apart: -1 is a failed lookup and is logged, 1 means the address
        // is present in the neighbour's VRF, and the rest leads to the refusal below, which also
        // hands the units collected in missing to the error record.
        const int assigned = ZEXconfig_static_addrs_addr_assigned_in_vrf(&units, root, &local, vrf.c_str(), 0, &missing);
        if (assigned == -1) return ZEXlog_is_eq("ZEXconfig_check_routing_bfd_neighbor_local_address", __LINE__, "addr_assigned", -1, 0), -1;
        if (assigned == 1) return 0;
        Who w;
        if (!who_of(n, w, "ZEXconfig_check_routing_bfd_neighbor_local_address")) return -1;
        char text[NETWORK_IP_ADDRESS_STR_SIZE] = "";
        if (network_ip_stringize_address(&local, text, sizeof text) != 0) return log_err("ZEXconfig_check_routing_bfd_neighbor_local_address", "stringize local address failed");
        zex::err::append(err, "check 'bfd neighbor %s%s%s': local-address '%s' not present on any interface", w.address, w.blank,
                         w.vrf.c_str(), text);
        ZEXobject_error_description_add_units(err, &missing);
        return -1;
    });
}

int ZEXconfig_check_routing_bfd_neighbor(ZEXconfigs *cfgs, const N *n, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {n, "neighbor"}, {err, "err"}})) return -1;
    // A local address that is not valid counts as not configured, and there is nothing to look up.
    if (!network_ip_address_is_valid(&n->local_address)) return 0;
    // The cast fits the untyped signature of attribute checks; the check itself reads the
    // neighbour through a const reference. The lookup runs against the candidate configuration.
    return ZEXconfig_check_routing_bfd_neighbor_local_address(candidate_of(cfgs), const_cast<N *>(n), &n->local_address,
                                                              sizeof n->local_address, err);
}

int ZEXconfig_check_routing_bfd_neighbors(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {node, "neighbors"}, {err, "err"}})) return -1;
    // Stops at the first neighbour that fails, so the error record speaks of that one and later
    // entries go unchecked.
    for (const N &n : static_cast<const NS *>(node)->element)
        if (ZEXobject_in_use(&n) && ZEXconfig_check_routing_bfd_neighbor(cfgs, &n, err) != 0) return -1;
    return 0;
}

}  // extern "C"
