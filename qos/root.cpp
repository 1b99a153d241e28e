// The QoS root "qos": four global settings, the bandwidth, CoS and DSCP
// tables, and the lists of policy maps, class maps and classes; its area
// check and the sort area that puts the class maps of the input policies of
// ports and port-channels first.
#include <cstdlib>
#include <memory>

#include "enum_table.hpp"
#include "marks.hpp"
#include "nodes.hpp"
#include "zexconfig/interfaces_ports.h"

using namespace zex::qos;
using Bw = ZEXconfig_qos_bandwidth_t;
using Bws = ZEXconfig_qos_bandwidths_t;
using Map = ZEXconfig_qos_map_t;

namespace {

// The numbers are what the trust field stores and the words are what a config shows. Value 2,
// "dscp", is the one ZEXconfig_init_qos sets, so renumbering an entry means changing that init
// too.
constexpr zex::enums::Entry kTrust[] = {{1, "cos"}, {2, "dscp"}, {3, "cos-dscp"}};
constexpr ZEXconfig_enum_table_t kTrustT = zex::enums::table(kTrust);
constexpr zex::enums::Enum kTrustE{&kTrustT, "ZEXconfig_qos_trust_parse", "%%%s-%s-%s: <%s> unknown trust: '%s'",
                                   "%%%s-%s-%s: <%s> Unknown mode (%d)", "unknown", 0};

// ---- The three numbered tables share one shape: the slot from the name.
struct Table {
    // One string serves both directions: numbered_slot takes it to read a name and table_name
    // prints with it. It therefore has to keep exactly one int conversion.
    const char *fmt;   // element name, and the scan of a name
    int base;          // the number of slot 0
    uint32_t count;
    uint32_t stride;   // element record size
};
// Bandwidth names count from 1 while both map tables count from 0, so "bandwidth 1" is slot 0 but
// "cos-map 1" is slot 1. The stride has to be the size of the element type held by the list,
// because slot_at steps through the list in raw bytes.
constexpr Table kBandwidths{"bandwidth %d", 1, ZEXCONFIG_QOS_BANDWIDTHS_CNT, sizeof(Bw)};
constexpr Table kCosMaps{"cos-map %d", 0, ZEXCONFIG_QOS_COS_MAPS_CNT, sizeof(Map)};
constexpr Table kDscpMaps{"dscp-map %d", 0, ZEXCONFIG_QOS_DSCP_MAPS_CNT, sizeof(Map)};

// Finds an element without knowing its type: skip the list's header, then slot times stride bytes.
// This holds only while the element array comes straight after the header in the list struct.
// There is no range check here, so callers pass a slot from table_slot that is not negative, or a
// loop index below the table's count.
void *slot_at(void *list, const Table &t, int slot) {
    return static_cast<uint8_t *>(list) + sizeof(ZEXobject_header_t) + static_cast<size_t>(slot) * t.stride;
}
// The common first step of search, alloc and create: a negative result means a missing argument or
// a name that gives no slot. The caller's function name is passed down so that a log line carries
// the entry point and not this helper.
int table_slot(const Table &t, void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return numbered_slot(fn, __LINE__, name, t.fmt, t.base, t.count);
}
// Returns the slot only when the element there is in use. A bad name and a free slot both come
// back as -1, and only the free slot can log the "NOT active" line, if the table asks for it.
int table_search(const Table &t, void *list, const char *name, void *root, const char *fn, bool log_miss) {
    const int s = table_slot(t, list, name, root, fn);
    if (s < 0) return -1;
    if (ZEXobject_in_use(slot_at(list, t, s))) return s;
    if (log_miss) ZEX_LOG_DBG("<%s> NOT active", fn);
    return -1;
}
// The mirror of table_search: the slot is returned only while it is still free. Nothing is marked
// here; table_create does that.
int table_alloc(const Table &t, void *list, const char *name, void *root, const char *fn) {
    const int s = table_slot(t, list, name, root, fn);
    return s >= 0 && !ZEXobject_in_use(slot_at(list, t, s)) ? s : -1;
}
// Marks the slot in use whether or not it already was, so creating an existing name again returns
// the same slot. The element's values are not touched here.
int table_create(const Table &t, void *list, const char *name, void *root, const char *fn) {
    const int s = table_slot(t, list, name, root, fn);
    if (s >= 0) ZEXobject_set_in_use(slot_at(list, t, s), 1);
    return s;
}
// Reads the slot as the first word after the object header, since the element type is not known
// here. Both record types must keep slot in that place. The base is added back for printing: slot
// 0 of the bandwidths gives "bandwidth 1".
const char *table_name(const Table &t, const void *o, char (&buf)[32]) {
    if (!o) return nullptr;
    uint32_t slot;
    memcpy(&slot, static_cast<const uint8_t *>(o) + sizeof(ZEXobject_header_t), sizeof slot);
    snprintf(buf, sizeof buf, t.fmt, static_cast<int>(slot) + t.base);
    return buf;
}
// The inverse of table_name: "bandwidth 3" has base 1 and stores slot 2. When the name gives no
// slot, the old one stays as it was.
int table_name_set(const Table &t, void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}})) return -1;
    const int s = numbered_slot(fn, __LINE__, name, t.fmt, t.base, t.count);
    if (s < 0) return -1;
    const uint32_t slot = static_cast<uint32_t>(s);
    memcpy(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), &slot, sizeof slot);
    return 0;
}

// A map's initial values follow its slot: DSCP value i keeps i and goes to
// queue i / 8 + 1; CoS value i goes to queue i + 1.
void map_initial(Map *m, bool dscp) {
    // The slot must be set before this runs. DSCP slot 46 gets mutation 46 and queue 46 / 8 + 1 =
    // 6; CoS slot 5 also gets queue 6, but its mutation is left as it was.
    if (dscp) m->mutation = m->slot;
    m->queue = dscp ? m->slot / 8 + 1 : m->slot + 1;
}

// The slot is not listed as an attribute because the element's name carries it. Weight starts at 1
// in every slot, so unlike the map queues it does not depend on the position and is not marked
// always saved.
constexpr zex::AttrDecl kBwAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bw, weight), "weight")};
constexpr zex::NodeDecl kBwDecl = zex::leaf("qos_bandwidth_ref_init", kBwAttrs);
// The values a map starts with follow its slot, so a save writes them.
constexpr zex::AttrDecl kCosMapAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Map, mutation), "mutation"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Map, queue), "queue").always_saved(),
};
// Both values depend on the slot for DSCP, so both are always saved. For CoS only the queue does,
// which is why the mutation lacks the mark there.
constexpr zex::AttrDecl kDscpMapAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Map, mutation), "mutation").always_saved(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Map, queue), "queue").always_saved(),
};
constexpr zex::NodeDecl kCosDecl = zex::leaf("qos_cos_map_ref_init", kCosMapAttrs);
constexpr zex::NodeDecl kDscpDecl = zex::leaf("qos_dscp_map_ref_init", kDscpMapAttrs);

// A numbered table: its Table, type ids and build name, the C entry points
// that its descriptor and inits hand to the framework, whether a search logs
// a miss, and what a name sets besides the slot.
//
// A load gives an element the values its slot starts with wherever the file
// leaves them out: the element's name sets them back before the file's
// members are read (the element type's one initial record holds slot 0's).
struct BwTable {
    using Element = Bw;
    static constexpr const Table &t = kBandwidths;
    static constexpr uint32_t list_type = ZEXconfig_type__qos_bandwidths, one_type = ZEXconfig_type__qos_bandwidth;
    static constexpr bool log_miss = true;
    static constexpr const char *build = "qos_bandwidths_ref_init";
    static constexpr auto ref = ZEXconfig_qos_bandwidth_reflection_init;
    static constexpr auto list_ref = ZEXconfig_qos_bandwidths_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_bandwidth;
    static constexpr auto name_get = ZEXconfig_qos_bandwidth_name_get;
    static constexpr auto name_set = ZEXconfig_qos_bandwidth_name_set;
    static constexpr auto search = ZEXconfig_qos_bandwidths_search;
    static constexpr auto create = ZEXconfig_qos_bandwidths_create;
    static constexpr auto alloc = ZEXconfig_qos_bandwidths_alloc;
    // Nothing to do: the weight a bandwidth starts with does not follow its slot.
    static void named(void *) {}
};
// Shares the record type Map with DscpTable; what sets the two apart is the Table, the type ids,
// the entry points and the flag given to map_initial.
struct CosTable {
    using Element = Map;
    static constexpr const Table &t = kCosMaps;
    static constexpr uint32_t list_type = ZEXconfig_type__qos_cos_maps, one_type = ZEXconfig_type__qos_cos_map;
    static constexpr bool log_miss = false;
    static constexpr const char *build = "qos_cos_maps_ref_init";
    static constexpr auto ref = ZEXconfig_qos_cos_map_reflection_init;
    static constexpr auto list_ref = ZEXconfig_qos_cos_maps_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_cos_map;
    static constexpr auto name_get = ZEXconfig_qos_cos_map_name_get;
    static constexpr auto name_set = ZEXconfig_qos_cos_map_name_set;
    static constexpr auto search = ZEXconfig_qos_cos_maps_search;
    static constexpr auto create = ZEXconfig_qos_cos_maps_create;
    static constexpr auto alloc = ZEXconfig_qos_cos_maps_alloc;
    // Works from the slot that table_name_set has just stored, so it may only be called after
    // that.
    static void named(void *o) { map_initial(static_cast<Map *>(o), false); }
};
struct DscpTable {
    using Element = Map;
    static constexpr const Table &t = kDscpMaps;
    static constexpr uint32_t list_type = ZEXconfig_type__qos_dscp_maps, one_type = ZEXconfig_type__qos_dscp_map;
    static constexpr bool log_miss = false;
    static constexpr const char *build = "qos_dscp_maps_ref_init";
    static constexpr auto ref = ZEXconfig_qos_dscp_map_reflection_init;
    static constexpr auto list_ref = ZEXconfig_qos_dscp_maps_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_dscp_map;
    static constexpr auto name_get = ZEXconfig_qos_dscp_map_name_get;
    static constexpr auto name_set = ZEXconfig_qos_dscp_map_name_set;
    static constexpr auto search = ZEXconfig_qos_dscp_maps_search;
    static constexpr auto create = ZEXconfig_qos_dscp_maps_create;
    static constexpr auto alloc = ZEXconfig_qos_dscp_maps_alloc;
    static void named(void *o) { map_initial(static_cast<Map *>(o), true); }
};

// The behaviour shared by the three tables, with V as one of the structs above. Control goes round
// in a loop: list_decl hands the C entry points in V to the framework, those entry points at the
// end of the file call back into Slots<V> or the table helpers, and these work from V::t. A new
// table needs its own V, its C functions and its reflection line.
template <class V>
struct Slots {
    static void init_all(void *o, void *parent, const char *fn, int line) {
        if (!init_node(o, parent, V::list_type, V::list_ref, fn, line)) return;
        // Each element gets the list as its parent, because its init derives the slot from its
        // position in the parent's element array.
        for (uint32_t i = 0; i < V::t.count; ++i) V::init_one(slot_at(o, V::t, static_cast<int>(i)), o);
    }
    static const char *name_get(const void *o) {
        // One buffer for each V, so the next call for the same table overwrites the text returned
        // before. A caller that needs two names of one table at a time must copy the first. CoS
        // and DSCP names do not disturb each other, although both use Map.
        static char buf[32];
        return table_name(V::t, o, buf);
    }
    // The slot has to be stored first, since named() computes from it. Setting a map's name
    // therefore also overwrites its queue, and for DSCP its mutation: "dscp-map 10" leaves
    // mutation 10 and queue 2. Set the name before any other member, or those values are lost. A
    // failed name changes nothing.
    static int name_set(void *o, const char *name, const char *fn) {
        if (table_name_set(V::t, o, name, fn) != 0) return -1;
        V::named(o);
        return 0;
    }
    static int search(void *l, const char *name, void *root, const char *fn) {
        return table_search(V::t, l, name, root, fn, V::log_miss);
    }
    static int create(void *l, const char *name, void *root, ZEXobject_error_description *err, const char *fn, int line) {
        // The error description is only required to be present; table_create never writes to it,
        // so a failed create is told by -1.
        if (!given(fn, line, {{err, "err"}})) return -1;
        return table_create(V::t, l, name, root, fn);
    }
    static int reset_one(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        return reset(o, root, err, V::one_type, V::init_one, fn);
    }
    // The element size given here and the stride in V::t both come from the same record type and
    // have to stay equal, as the framework gets one and slot_at uses the other.
    static constexpr zex::NodeDecl list_decl = zex::list(
        V::build, ZEXobject_kind_list, V::t.count, zex::ElementDecl{sizeof(typename V::Element), V::ref, V::name_get, V::name_set},
        zex::Callbacks{.search = V::search, .create = V::create, .alloc = V::alloc});
};

// ---- The root.
using R = ZEXconfig_qos_t;
// Trust is the one setting that passes through a parse and stringize pair, so it is read and
// written as a word while the field holds a number.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, default_queue), "default_queue"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, num_queue), "num_queue"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, dscp_mutation), "dscp_mutation"),
    zex::enumeration(ZEX_FIELD(R, trust), "trust", ZEXconfig_qos_trust_stringize, ZEXconfig_qos_trust_parse).dflt(0),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(R, bandwidths), "bandwidths", ZEXconfig_qos_bandwidths_reflection_init),
    zex::child(ZEX_FIELD(R, dscp_maps), "dscp-maps", ZEXconfig_qos_dscp_maps_reflection_init),
    zex::child(ZEX_FIELD(R, cos_maps), "cos-maps", ZEXconfig_qos_cos_maps_reflection_init),
    zex::child(ZEX_FIELD(R, policy_maps), "policy-maps", ZEXconfig_qos_policy_maps_reflection_init),
    zex::child(ZEX_FIELD(R, class_maps), "class-maps", ZEXconfig_qos_class_maps_reflection_init),
    zex::child(ZEX_FIELD(R, classes), "classes", ZEXconfig_qos_classes_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("qos_ref_init", kAttrs, kChildren);

// Counts class maps placed over all ports and port-channels together, not for each one. A class
// map used by several input policies counts once.
constexpr int kSortLimit = 55;
using CMs = ZEXconfig_qos_class_maps_t;
using CM = ZEXconfig_qos_class_map_t;

// Points every parent word of a class map, and the owner index of its name
// lists, at its place: slot `slot` of `list`.
void settle(CM *cm, void *list, uint32_t slot) {
    // Class maps are moved by plain copying, which carries along parent pointers to their former
    // place, possibly in a scratch list that is about to be freed. Each one has to be rewritten,
    // down to the single list elements.
    cm->hdr.parent = list;
    cm->set.hdr.parent = cm;
    ZEXconfig_qos_class_map_names_t *names[] = {&cm->acls, &cm->apps, &cm->urls};
    for (auto *l : names) {
        l->hdr.parent = cm;
        // The name lists also record the slot of their class map, which changes with the move: a
        // class map going from slot 7 to slot 0 needs owner 0. The number lists below have no such
        // index.
        l->owner = slot;
        for (auto &e : l->element) e.hdr.parent = l;
    }
    ZEXconfig_qos_class_map_numbers_t *numbers[] = {&cm->dscps, &cm->mpls_exps};
    for (auto *l : numbers) {
        l->hdr.parent = cm;
        for (auto &e : l->element) e.hdr.parent = l;
    }
}

// The class map of that name in a scratch list, by a walk (a scratch list
// lives for one pass: it keeps no index).
int find_class_map(const CMs &l, const char *name) {
    // Free slots are skipped, so a name left in one cannot match. If a name occurs twice, the
    // lowest slot wins.
    for (uint32_t i = 0; i < ZEXCONFIG_QOS_CLASS_MAPS_CNT; ++i)
        if (ZEXobject_in_use(&l.element[i]) && same(l.element[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Places, at their first use, the class maps of the classes of an input policy.
int place_input_classes(const ZEXconfig_qos_t &q, const char *policy, CMs &scratch, CMs &fresh, int &placed,
                        ZEXobject_error_description *err) {
    // Classes are walked in slot order, and that order decides how the class maps of one policy
    // are placed. A class finds its class map by its own name. The default class is passed over,
    // so it takes no place and does not count towards the limit.
    for (const auto &c : q.classes.element) {
        if (!ZEXobject_in_use(&c) || !same(c.policy_map, policy) || !strcmp(c.name, kClassDefault)) continue;
        const int i = find_class_map(scratch, c.name);
        // Not an error for the sort: the class is skipped and the walk goes on. A class map placed
        // by an earlier class also ends up here, because its scratch slot has been set back.
        if (i < 0) {
            ZEX_LOG_DBG("<%s> class map '%s' does not exist in candidate config", "ZEXconfig_check_qos_and_sort", c.name);
            continue;
        }
        // Tested after the lookup, so only a class that would place a further class map can fail.
        // 55 are accepted; the 56th stops the walk with the message giving 55 and, in brackets,
        // 56. The candidate's own list has not been touched by then.
        if (placed == kSortLimit) {
            if (!zex::err::write(err, "The maximum number of classes for the physical interfaces and port-channels must not exceed '%d' (%d)",
                                 kSortLimit, placed + 1))
                zex::null_line("ZEXconfig_check_qos_and_sort", __LINE__, "end");
            return -1;
        }
        fresh.element[placed++] = scratch.element[i];
        // Setting the scratch slot back takes the class map out of the source. Otherwise a second
        // class of that name would place it again, and the final pass over scratch would append it
        // once more.
        ZEXconfig_init_qos_class_map(&scratch.element[i], &scratch);
    }
    return 0;
}

// f(the input policy) for every port, then every port-channel, that names
// one, while f answers true; false when f stopped the walk.
template <typename F>
bool each_input_policy(const ZEXconfig_root_t *root, F &&f) {
    // Ports come before port-channels, so the class maps of port policies take the front places.
    // An unset port is a null pointer in this table, and an empty policy name means no input
    // policy.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = root->interfaces.ports.ports[i];
        const ZEXconfig_interfaces_qos_t *pq = p ? ZEXconfig_interfaces_qos_of(p->qos) : nullptr;
        if (pq && pq->policy_input[0] && !f(pq->policy_input)) return false;
    }
    // Here the in-use mark decides, not just the pointer as for ports.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = root->interfaces.trunks.trunks[i];
        const ZEXconfig_interfaces_qos_t *tq = ZEXobject_in_use(t) ? ZEXconfig_interfaces_qos_of(t->qos) : nullptr;
        if (tq && tq->policy_input[0] && !f(tq->policy_input)) return false;
    }
    // Also the answer when no port or port-channel names an input policy, in which case f was
    // never called.
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(qos_bandwidth, kBwDecl)
ZEX_REFLECTION_INIT(qos_cos_map, kCosDecl)
ZEX_REFLECTION_INIT(qos_dscp_map, kDscpDecl)
ZEX_REFLECTION_INIT(qos_bandwidths, Slots<BwTable>::list_decl)
ZEX_REFLECTION_INIT(qos_cos_maps, Slots<CosTable>::list_decl)
ZEX_REFLECTION_INIT(qos_dscp_maps, Slots<DscpTable>::list_decl)
ZEX_REFLECTION_INIT(qos, kDecl)

int ZEXconfig_qos_trust_parse(const char *text, uint32_t *v) { return zex::enums::parse(kTrustE, text, v); }
const char *ZEXconfig_qos_trust_stringize(uint32_t v) { return zex::enums::stringize(kTrustE, __func__, v); }

void ZEXconfig_init_qos_bandwidth(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_bandwidth, ZEXconfig_qos_bandwidth_reflection_init, __func__, __LINE__)) return;
    auto *b = static_cast<Bw *>(o);
    // The slot is the element's index in the parent's array, so a parent may only be passed when
    // the element really lies inside it. Without a parent the record takes slot 0.
    b->slot = parent ? position(b, static_cast<Bws *>(parent)->element) : 0;
    b->weight = 1;
}
void ZEXconfig_init_qos_cos_map(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_cos_map, ZEXconfig_qos_cos_map_reflection_init, __func__, __LINE__)) return;
    auto *m = static_cast<Map *>(o);
    m->slot = parent ? position(m, static_cast<ZEXconfig_qos_cos_maps_t *>(parent)->element) : 0;
    // Has to follow the slot assignment: slot 3 gives queue 4.
    map_initial(m, false);
}
void ZEXconfig_init_qos_dscp_map(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__qos_dscp_map, ZEXconfig_qos_dscp_map_reflection_init, __func__, __LINE__)) return;
    auto *m = static_cast<Map *>(o);
    m->slot = parent ? position(m, static_cast<ZEXconfig_qos_dscp_maps_t *>(parent)->element) : 0;
    // Needs the slot as well: slot 63 gives mutation 63 and queue 63 / 8 + 1 = 8.
    map_initial(m, true);
}

void ZEXconfig_init_qos_bandwidths(void *o, void *parent) { Slots<BwTable>::init_all(o, parent, __func__, __LINE__); }
void ZEXconfig_init_qos_cos_maps(void *o, void *parent) { Slots<CosTable>::init_all(o, parent, __func__, __LINE__); }
void ZEXconfig_init_qos_dscp_maps(void *o, void *parent) { Slots<DscpTable>::init_all(o, parent, __func__, __LINE__); }
const char *ZEXconfig_qos_bandwidth_name_get(const void *o) { return Slots<BwTable>::name_get(o); }
const char *ZEXconfig_qos_cos_map_name_get(const void *o) { return Slots<CosTable>::name_get(o); }
const char *ZEXconfig_qos_dscp_map_name_get(const void *o) { return Slots<DscpTable>::name_get(o); }
int ZEXconfig_qos_bandwidth_name_set(void *o, const char *name) { return Slots<BwTable>::name_set(o, name, __func__); }
int ZEXconfig_qos_cos_map_name_set(void *o, const char *name) { return Slots<CosTable>::name_set(o, name, __func__); }
int ZEXconfig_qos_dscp_map_name_set(void *o, const char *name) { return Slots<DscpTable>::name_set(o, name, __func__); }
// The error description is ignored: a miss is told by -1 alone, and only this one of the three
// searches logs it.
int ZEXconfig_qos_bandwidths_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Slots<BwTable>::search(l, name, root, __func__);
}
int ZEXconfig_qos_cos_maps_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Slots<CosTable>::search(l, name, root, __func__);
}
int ZEXconfig_qos_dscp_maps_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Slots<DscpTable>::search(l, name, root, __func__);
}
// The three alloc functions go straight to table_alloc, as they need nothing from their table
// struct but t.
int ZEXconfig_qos_bandwidths_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return table_alloc(BwTable::t, l, name, root, __func__);
}
int ZEXconfig_qos_cos_maps_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return table_alloc(CosTable::t, l, name, root, __func__);
}
int ZEXconfig_qos_dscp_maps_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return table_alloc(DscpTable::t, l, name, root, __func__);
}
int ZEXconfig_qos_bandwidths_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return Slots<BwTable>::create(l, name, root, err, __func__, __LINE__);
}
int ZEXconfig_qos_cos_maps_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return Slots<CosTable>::create(l, name, root, err, __func__, __LINE__);
}
int ZEXconfig_qos_dscp_maps_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return Slots<DscpTable>::create(l, name, root, err, __func__, __LINE__);
}
// The last argument is ignored in all three defaults; the reset gets the same init function that
// list creation uses for a slot.
int ZEXconfig_qos_bandwidth_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Slots<BwTable>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_cos_map_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Slots<CosTable>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_dscp_map_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Slots<DscpTable>::reset_one(o, root, err, __func__);
}

void ZEXconfig_init_qos(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos, ZEXconfig_qos_reflection_init, __func__, __LINE__)) return;
    auto *q = static_cast<R *>(o);
    q->default_queue = 1;
    // Eight matches the highest queue the map inits give: CoS 7 and DSCP 63 both start in queue 8.
    // Lowering it alone would leave those maps pointing past it.
    q->num_queue = 8;
    q->dscp_mutation = 0;
    q->trust = 2;
    // Each list gets the root as its parent. The sort later reads that link from the class-maps
    // list to build its replacement.
    ZEXconfig_init_qos_bandwidths(&q->bandwidths, q);
    ZEXconfig_init_qos_dscp_maps(&q->dscp_maps, q);
    ZEXconfig_init_qos_cos_maps(&q->cos_maps, q);
    ZEXconfig_init_qos_policy_maps(&q->policy_maps, q);
    ZEXconfig_init_qos_class_maps(&q->class_maps, q);
    ZEXconfig_init_qos_classes(&q->classes, q);
}

// Classes are checked before class maps and the first failure ends the check, so err describes a
// problem in the classes if both have one.
int ZEXconfig_check_qos(ZEXconfigs *cfgs, ZEXconfig_qos_t *qos, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {qos, "o"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_qos_classes(cfgs, &qos->classes, err) != 0) return -1;
    return ZEXconfig_check_qos_class_maps(cfgs, &qos->class_maps, err);
}

// Reorders the candidate's class maps, working on copies and writing back only at the end, so
// every failure leaves the list as it was. With class maps A, B, C and one input policy that uses
// C, the result is C, A, B. Running it again keeps that order.
int ZEXconfig_check_qos_and_sort(ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    ZEX_LOG_DBG("<%s>", __func__);
    zex::err::rewind(err);
    ZEXconfig_root_t *root = &cfgs->candidate;
    ZEXconfig_qos_t &q = root->qos;
    // Without an input policy nothing is placed: the scratch lists (a copy
    // and a fresh init of every class map) are made only when one is there.
    if (each_input_policy(root, [](const char *) { return false; })) return 0;
    using Buf = std::unique_ptr<CMs, decltype(&free)>;
    // Scratch is the source that is emptied step by step, fresh the list being built. The smart
    // pointers free both on every return, including the one taken when either allocation fails.
    Buf scratch(static_cast<CMs *>(malloc(sizeof(CMs))), free), fresh(static_cast<CMs *>(calloc(1, sizeof(CMs))), free);
    if (!given(__func__, __LINE__, {{scratch.get(), "class_maps"}, {fresh.get(), "class_maps"}})) return -1;
    memcpy(scratch.get(), &q.class_maps, sizeof(CMs));
    // Fresh gets the real list's parent, not the list itself, because its header is later copied
    // over the real one.
    ZEXconfig_init_qos_class_maps(fresh.get(), q.class_maps.hdr.parent);
    // Runs on across all policies: it is both the number placed so far and the next free slot in
    // fresh.
    int placed = 0;
    if (!each_input_policy(root, [&](const char *policy) {
            return place_input_classes(q, policy, *scratch, *fresh, placed, err) == 0;
        }))
        return -1;
    // Reached when the input policies lead to no existing class map. Leaving here also avoids
    // marking an unaltered list as changed.
    if (placed == 0) return 0;  // nothing moves
    // The class maps left over follow in their old relative order, with gaps closed up. They
    // always fit, since each class map is either still in scratch or already in fresh, never in
    // both.
    for (auto &cm : scratch->element)
        if (ZEXobject_in_use(&cm)) fresh->element[placed++] = cm;
    memcpy(&q.class_maps, fresh.get(), sizeof(CMs));
    // Free slots are settled too, because they were initialised inside fresh, whose memory goes
    // away on return.
    for (uint32_t i = 0; i < ZEXCONFIG_QOS_CLASS_MAPS_CNT; ++i) settle(&q.class_maps.element[i], &q.class_maps, i);
    zex::mark_changed(&q.class_maps);
    return 0;
}

}  // extern "C"
