// Units sets: the cluster units active in a configuration, the units an
// object belongs to, and the walk over lists divided into per-unit blocks.
#include <cstddef>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig_iface.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_core.h"

namespace {

// The bit for a unit is its own number, so unit 3 gives 8. The cast narrows to the set's type, so
// a number taken from a node must be range-checked before it gets here.
constexpr ZEXobject_units_set kUnitBit(uint32_t unit) { return static_cast<ZEXobject_units_set>(1u << unit); }

// Each pointer function owns two result slots used in turn, so a returned
// pointer stays valid until the second following call of the same function.
struct Slots {
    // For example, the first call hands out slot 0, the second slot 1, and the third slot 0 again,
    // overwriting what the first caller was given. A caller that needs a set for longer has to
    // copy it.
    ZEXobject_units_set slot[2] = {0, 0};
    unsigned next = 0;
    ZEXobject_units_set *take() {
        ZEXobject_units_set *s = &slot[next];
        next ^= 1u;
        *s = ZEXOBJECT_UNITS_SET_EMPTY;
        // The slot goes out already emptied, so a caller that returns early on an error hands back
        // an empty set and not the result of an older call.
        return s;
    }
};

// Every node passed here must begin with its object header: the climb through the parents reads
// type and parent this way without knowing the node's real type.
const ZEXobject_header_t *hdr(const void *node) { return static_cast<const ZEXobject_header_t *>(node); }

// Copies the four bytes out, so the read needs neither alignment nor the node's real type. A row
// of kPlaces that is read through here must therefore name a 32-bit field.
uint32_t u32_at(const void *node, size_t offset) {
    uint32_t v;
    memcpy(&v, static_cast<const uint8_t *>(node) + offset, sizeof v);
    return v;
}

// Returns a view into the node itself, not a copy, so it is good only while the node lives.
const ZEXconfig_iface_desc_t *desc_at(const void *node, size_t offset) {
    return reinterpret_cast<const ZEXconfig_iface_desc_t *>(static_cast<const uint8_t *>(node) + offset);
}

int fill_active_units_set(const ZEXconfig_root_t *root, ZEXobject_units_set *out) {
    *out = *ZEXobject_get_local_units_set();
    // An empty local set is an error even when a cluster is configured: the test comes before the
    // cluster's units are added, so they cannot hide it.
    if (!ZEXobject_units_set_IS_NOT_EMPTY(*out)) {
        ZEXlog_is_eq("fill_active_units_set", __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0);
        return -1;
    }
    const ZEXconfig_cluster_t &cluster = root->cluster;
    // Units are numbered from 1 but stored from 0. With entries 0 and 2 in use, bits 1 and 3 are
    // added to the local set; with the cluster off, the local set stands alone.
    if (cluster.enable == 1)
        for (uint32_t u = 1; u <= ZEXCONFIG_CLUSTER_UNITS_CNT; ++u) {
            const void *unit = cluster.units.units[u - 1];
            if (ZEXobject_in_use(unit)) *out |= kUnitBit(u);
        }
    *out |= ZEXOBJECT_UNITS_SET_COMMON;
    return 0;
}

// How a node type places itself in units; types without a row ask their parent.
enum class Place { all, port_idx, e1_link_idx, desc, unit, unit_or_parent, refuse };
// The offset is where the deciding field lies in a node of that type. Rows with Place::all or
// Place::refuse read no field and carry 0.
struct PlaceRow {
    uint32_t type;
    Place place;
    size_t offset;
};
// A type left out of this table takes the answer of its nearest ancestor that has a row. The
// refusing row for the interfaces container stops such a climb with an error, where running out of
// parents would have answered all units.
constexpr PlaceRow kPlaces[] = {
    {ZEXconfig_type__interfaces_loopback, Place::all, 0},
    {ZEXconfig_type__interfaces_trunk, Place::all, 0},
    {ZEXconfig_type__interfaces_multilink, Place::all, 0},
    {ZEXconfig_type__interfaces_modem, Place::all, 0},
    {ZEXconfig_type__interfaces_port, Place::port_idx, offsetof(ZEXconfig_interfaces_port_t, idx)},
    {ZEXconfig_type__interfaces_e1_link, Place::e1_link_idx, offsetof(ZEXconfig_interfaces_e1_link_t, idx)},
    {ZEXconfig_type__interfaces_sub, Place::desc, offsetof(ZEXconfig_interfaces_sub_t, iface)},
    {ZEXconfig_type__interfaces_qinq, Place::desc, offsetof(ZEXconfig_interfaces_qinq_t, iface)},
    {ZEXconfig_type__ip_iface, Place::desc, offsetof(ZEXconfig_ip_iface_t, desc)},
    {ZEXconfig_type__ip_iface_prefix, Place::unit_or_parent, offsetof(ZEXconfig_ip_iface_prefix_t, unit)},
    {ZEXconfig_type__routing_bgp, Place::unit, offsetof(ZEXconfig_routing_bgp_t, id.unit)},
    {ZEXconfig_type__routing_redist_bgp, Place::unit, offsetof(ZEXconfig_routing_redist_bgp_t, unit)},
    {ZEXconfig_type__routing_static_route, Place::unit, offsetof(ZEXconfig_routing_static_route_t, unit)},
    {ZEXconfig_type__routing_static_multipath_route_nexthop, Place::unit,
     offsetof(ZEXconfig_routing_static_multipath_route_nexthop_t, unit)},
    {ZEXconfig_type__interfaces, Place::refuse, 0},
};

// The first row of a type, by a pass over the rows.
constexpr const PlaceRow *place_scan(uint32_t type) {
    for (const PlaceRow &r : kPlaces)
        if (r.type == type) return &r;
    return nullptr;
}

// The row of every type id at once: a lookup of an object's units asks for
// the row of each ancestor, and a load asks that for every member of a
// network group. 0: no row; else one past the row's place.
constexpr size_t kRows = sizeof kPlaces / sizeof kPlaces[0];
// The index stores the row number plus one, so the largest value kept equals kRows, 15 for the
// rows above.
static_assert(kRows < 255, "a row's place fits a byte");
struct PlaceIndex {
    uint8_t at[ZEXconfig_type__count] = {};
    constexpr PlaceIndex() {
        for (size_t i = kRows; i-- > 0;)  // from the last, so a type's first row stays
            if (kPlaces[i].type < ZEXconfig_type__count) at[kPlaces[i].type] = static_cast<uint8_t>(i + 1);
    }
    // For ip_iface, the ninth row, the byte holds 9 and the answer is kPlaces[8]. An id past the
    // end of the array cannot be looked up there and goes to the scan, which also finds rows the
    // constructor had to leave out.
    constexpr const PlaceRow *of(uint32_t type) const {
        if (type >= ZEXconfig_type__count) return place_scan(type);
        return at[type] ? &kPlaces[at[type] - 1] : nullptr;
    }
};
constexpr PlaceIndex kPlaceIndex;

// The index answers as the pass for every type id and for ids beyond them.
constexpr bool index_is_the_scan() {
    // Runs 64 ids past the end so that the fallback branch is compared too, and the return below
    // adds the largest possible id.
    for (uint32_t t = 0; t < ZEXconfig_type__count + 64; ++t)
        if (kPlaceIndex.of(t) != place_scan(t)) return false;
    return kPlaceIndex.of(0xFFFFFFFFu) == place_scan(0xFFFFFFFFu);
}
static_assert(index_is_the_scan(), "the place index answers as the pass over the rows");

const PlaceRow *place_of(uint32_t type) { return kPlaceIndex.of(type); }

// The units of the interface a hardware index names (ports and E1 links).
int units_of_index(uint32_t idx, int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *), const char *expr,
                   ZEXobject_units_set *out) {
    ZEXconfig_iface_desc_t desc;
    // The descriptor starts from its initial state, so the converter need not fill every field.
    // The expr text serves only the log line when the conversion fails.
    ZEXconfig_iface_desc_init(&desc);
    const int rc = to_desc(idx, &desc);
    if (rc != 0) {
        ZEXlog_is_ne("fill_object_units_set", __LINE__, expr, rc, 0);
        return -1;
    }
    return ZEXconfig_iface_desc_to_units_set(&desc, out);
}

// Climbs from the node towards the root until a node's row decides. The result is ORed into *out,
// so callers pass in an empty set, and after a failure they must not use what is there.
int fill_object_units_set(const void *node, ZEXobject_units_set *out) {
    static constexpr const char *kFn = "fill_object_units_set";
    for (; node; node = hdr(node)->parent) {
        const PlaceRow *row = place_of(hdr(node)->type);
        // In a for loop, continue still runs the step, so this moves on to the parent.
        if (!row) continue;
        uint32_t unit = 0;
        switch (row->place) {
        case Place::all:
            *out |= ZEXOBJECT_UNITS_SET_ALL;
            return 0;
        case Place::port_idx:
            return units_of_index(u32_at(node, row->offset), ZEXconfig_iface_port_to_desc,
                                  "ZEXconfig_iface_port_to_desc(port->port_idx, &desc)", out);
        case Place::e1_link_idx:
            return units_of_index(u32_at(node, row->offset), ZEXconfig_iface_e1_link_to_desc,
                                  "ZEXconfig_iface_e1_link_to_desc(e1_link->e1_link_idx, &desc)", out);
        case Place::desc:
            return ZEXconfig_iface_desc_to_units_set(desc_at(node, row->offset), out);
        case Place::unit_or_parent:
            unit = u32_at(node, row->offset);
            // This continue belongs to the for loop, not the switch: a prefix with unit 0 leaves
            // the decision to its ancestors, such as the interface's descriptor.
            if (unit == 0) continue;
            break;
        case Place::unit:
            unit = u32_at(node, row->offset);
            break;
        case Place::refuse:
            ZEX_LOG_ERR("<%s> can not get units for %s, implementation required", kFn, ZEXconfig_type_name_get(node));
            return -1;
        }
        // Only Place::unit can arrive with 0, since a prefix with 0 has already gone on to its
        // parent. Here 0 means the object is bound to no single unit and counts for all of them.
        if (unit == 0) {
            *out |= ZEXOBJECT_UNITS_SET_ALL;
            return 0;
        }
        // A unit number beyond the cluster's four units names no part of the
        // configuration: refuse it rather than shift it out of the mask.
        if (unit > ZEXOBJECT_MAX_UNITS) {
            ZEXlog_out_of_range(kFn, __LINE__, "unit", 0, unit, ZEXOBJECT_MAX_UNITS);
            return -1;
        }
        *out |= ZEXOBJECT_UNITS_SET_COMMON | kUnitBit(unit);
        return 0;
    }
    *out |= ZEXOBJECT_UNITS_SET_ALL;
    return 0;
}

}  // namespace

extern "C" ZEXobject_units_set *ZEXconfig_get_active_units_set(const void *root) {
    static constexpr const char *kFn = "ZEXconfig_get_active_units_set";
    static Slots slots;
    // The slot is taken before any check, so each path returns a usable pointer. Callers never get
    // null; failure shows as an empty set and a log line.
    ZEXobject_units_set *s = slots.take();
    if (!zex::given(kFn, __LINE__, {{root, "root"}})) return s;
    if (hdr(root)->type != ZEXconfig_type__root)
        return ZEXlog_is_ne(kFn, __LINE__, "root->type", hdr(root)->type, ZEXconfig_type__root), s;
    if (fill_active_units_set(static_cast<const ZEXconfig_root_t *>(root), s) != 0) {
        ZEX_LOG_ERR("<%s> fill_active_units_set failed", kFn);
        *s = ZEXOBJECT_UNITS_SET_EMPTY;
    }
    return s;
}

extern "C" int ZEXconfig_get_object_units_set(const void *obj, ZEXobject_units_set *units) {
    static constexpr const char *kFn = "ZEXconfig_get_object_units_set";
    // The output is checked and emptied before the object is looked at, so a null object leaves an
    // empty set behind and not the caller's old value.
    if (!zex::given(kFn, __LINE__, {{units, "units"}})) return -1;
    *units = ZEXOBJECT_UNITS_SET_EMPTY;
    if (!zex::given(kFn, __LINE__, {{obj, "obj"}})) return -1;
    if (fill_object_units_set(obj, units) != 0) {
        ZEX_LOG_ERR("<%s> fill_object_units_set failed", kFn);
        *units = ZEXOBJECT_UNITS_SET_EMPTY;
        return -1;
    }
    return 0;
}

extern "C" ZEXobject_units_set *ZEXconfig_get_object_units_set_static(const void *obj) {
    static Slots slots;
    ZEXobject_units_set *s = slots.take();
    // The return code is dropped here; a caller can tell a failure only by the empty set, which
    // the call above leaves in the slot.
    if (ZEXconfig_get_object_units_set(obj, s) != 0)
        ZEX_LOG_ERR("<%s> ZEXconfig_get_object_units_set failed", "ZEXconfig_get_object_units_set_static");
    return s;
}

extern "C" ZEXobject_units_set *ZEXconfig_get_active_units_set_by_object(const void *obj) {
    static constexpr const char *kFn = "ZEXconfig_get_active_units_set_by_object";
    static Slots slots;
    ZEXobject_units_set *s = slots.take();
    if (!zex::given(kFn, __LINE__, {{obj, "obj"}})) return s;
    const void *top = obj;
    while (hdr(top)->parent) top = hdr(top)->parent;
    // The topmost ancestor has to be a configuration root, because the cluster settings are read
    // from it. An object in a detached tree ends here with an empty set.
    if (hdr(top)->type != ZEXconfig_type__root) {
        ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", kFn, __LINE__,
                   static_cast<int>(hdr(top)->type), "ZEXconfig");
        zex::null_line(kFn, __LINE__, "root");
        return s;
    }
    // Both sets are built in locals, so the returned slot stays empty unless both succeed.
    ZEXobject_units_set active = 0, own = 0;
    if (fill_active_units_set(static_cast<const ZEXconfig_root_t *>(top), &active) != 0) {
        ZEX_LOG_ERR("<%s> fill_active_units_set failed", kFn);
        return s;
    }
    if (fill_object_units_set(obj, &own) != 0) {
        ZEX_LOG_ERR("<%s> fill_object_units_set failed", kFn);
        return s;
    }
    // The common part is masked out before the test, because both sets may hold it without sharing
    // a unit. Active units 1 and 2 against an object on unit 2 leave 4, and the common part is put
    // back; against an object on unit 3 nothing is left and the result is empty.
    const auto common = static_cast<ZEXobject_units_set>(active & own & ~ZEXOBJECT_UNITS_SET_COMMON);
    if (common) *s = common | ZEXOBJECT_UNITS_SET_COMMON;
    return s;
}

extern "C" ZEXobject_units_set_iterator *ZEXconfig_units_set_iterator_create(
    ZEXobject_units_set_iterator *it, const ZEXobject_units_set *units, uint32_t type_id, uint32_t capacity,
    uint32_t per_unit, uint32_t flags) {
    // For these two list types the flag is added whatever the caller passed; for other types the
    // flags go through unchanged.
    if (type_id == ZEXconfig_type__interfaces_ports || type_id == ZEXconfig_type__interfaces_e1_links)
        flags |= ZEXOBJECT_UNITS_IT_NO_COMMON;
    return ZEXobject_units_set_iterator_create(it, units, type_id, capacity, per_unit, flags);
}
