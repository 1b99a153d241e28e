// Route redistribution: the entries of the routing protocols that name the
// route sources they import (connected, static and RIP routes, OSPF, BGP
// and IS-IS processes), with the route map, metric, metric type and IS-IS
// level they announce the routes with.
#include <cstdio>
#include <string>

#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using Ospf = ZEXconfig_routing_redist_ospf_t;
using Bgp = ZEXconfig_routing_redist_bgp_t;
using Isis = ZEXconfig_routing_redist_isis_t;
using Proto = ZEXconfig_routing_redist_protocol_t;
using Ospfs = ZEXconfig_routing_redist_ospfs_t;
using Bgps = ZEXconfig_routing_redist_bgps_t;
using Isises = ZEXconfig_routing_redist_isises_t;
using Announce = ZEXconfig_routing_redist_announce_t;
// kCnt is the size each of the three lists is declared with and the bound of the index checks.
// kUnset marks a number or unit that no name has set yet; read as a signed value it is -1.
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_REDIST_CNT, kUnset = 0xFFFFFFFFu;
// The highest unit bgp_key accepts, itself included.
constexpr int32_t kMaxUnit = ZEXOBJECT_MAX_UNITS;
// Stored as the protocol byte by the RIP init and compared in the redist check, so both must use
// this one constant.
constexpr uint8_t kRip = 3;

// Shared by the four entry inits, so that OSPF, BGP, IS-IS and protocol entries start with the
// same announce settings. The whole route_map array is zeroed, not just its first byte, so no text
// of an earlier entry stays behind in a reused slot.
void announce_init(Announce &a) {
    memset(a.route_map, 0, sizeof a.route_map);
    a.ospf_metric = ZEXCONFIG_ROUTING_REDIST_METRIC_INITIAL;
    a.ospf_metric_type = ZEXCONFIG_ROUTING_REDIST_METRIC_TYPE_INITIAL;
    a.isis_dest_level = 0;
}

// An element's header; elements start free.
bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    // The trailing false sets elements apart from the list and protocol inits, which leave that
    // argument out. A false result tells the caller to leave its fields untouched.
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
    return true;
}

// Sets up the list's own header first and then each element with the list as its parent. The
// parent link matters later: the BGP unit check climbs from the list through such links. If the
// header fails, no element is touched.
template <typename List, typename Init>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line, Init init) {
    if (!zex::init_header(o, parent, type, ref, fn, line)) return;
    for (auto &e : static_cast<List *>(o)->element) init(&e, o);
}

// The reset of every redistribution node: the arguments, then the area's reset.
int reset(void *node, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *), const char *fn) {
    // The pointers are checked under fn, the name of the public function that was called, so a
    // complaint points at the caller's entry point and not at this helper.
    if (!zex::given(fn, __LINE__, {{node, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return reset_node(node, root, err, type, init, fn);
}

// The OSPF and IS-IS lists, told apart by their name functions and texts.
struct ProcessList {
    // parse returns 0 and fills in the number, or returns nonzero for a name it does not accept.
    // parse_error is logged as it stands, while full is a format whose single %d receives kCnt.
    int (*parse)(const char *, uint32_t *);
    const char *parse_error;
    const char *full;
};
// The OSPF and IS-IS code differs in these three values and in the list type, which is why one
// search and one create template serve both.
constexpr ProcessList kOspfList{ZEXconfig_routing_redist_ospf_name_parse, "ZEXconfig_routing_redist_ospf_name_parse error",
                                "Maximum number of OSPF instances to redistribute: %d, delete some first"};
constexpr ProcessList kIsisList{ZEXconfig_routing_common_isis_redist_parse_name,
                                "ZEXconfig_routing_common_isis_redist_parse_name error",
                                "Maximum number of ISIS instances to redistribute: %d, delete some first"};

// Returns the index of the first slot in use whose number matches the parsed name. The comparison
// is on the number and not on the text, so two spellings that parse alike find the same entry.
// With number 10 in slot 0, slot 1 free and number 20 in slot 2, a name that parses to 20 gives 2.
template <typename List>
int process_search(const ProcessList &p, void *list, const char *name, bool log, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    uint32_t number = 0;
    // A name that does not parse gives -1, just like a name that is not in the list; log decides
    // whether the failure is also written to the log.
    if (p.parse(name, &number) != 0) return log ? log_err(fn, p.parse_error) : -1;
    const auto *l = static_cast<const List *>(list);
    // The in-use test comes first because a free slot still holds a number, either its initial one
    // or that of a former entry, and must not match.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && l->element[i].number == number) return static_cast<int>(i);
    return -1;
}

// Claims a slot for a new process and returns its index. The number is parsed for the checks but
// not stored: the entry gets it through its name_set afterwards. An existing entry with the same
// number is not looked for here, so callers search before they create.
template <typename List>
int process_create(const ProcessList &p, void *list, const char *name, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    uint32_t number = 0;
    if (p.parse(name, &number) != 0) return log_err(fn, p.parse_error);
    // Both refusals, this one and a full list, come before the slot is marked, so a failed create
    // leaves the list as it was.
    if (ZEXconfig_routing_redist_self_announce_check(list, number, err) != 0) return -1;
    auto *l = static_cast<List *>(list);
    const int slot = lowest_free(l->element);
    // The comma expression drops the result of the write and returns -1. The text goes to err for
    // the user, unlike a parse failure, which goes to the log.
    if (slot < 0) return zex::err::write(err, p.full, kCnt), -1;
    // From here on the slot counts as taken, and the next call of lowest_free passes over it.
    ZEXobject_set_in_use(&l->element[slot].hdr, 1);
    return slot;
}

// Adds one number per entry in use to the caller's growing buffer, in slot order, not sorted. The
// number callable picks the field, which lets the OSPF, BGP and IS-IS lists share the loop. An
// empty list adds nothing and still returns 0.
template <typename List, typename Number>
int numbers(void *list, char **buffer, uint32_t *size, uint32_t *length, Number number, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}})) return -1;
    for (const auto &e : static_cast<const List *>(list)->element) {
        if (!ZEXobject_in_use(&e)) continue;
        // The cast prints the value as signed: an OSPF entry that is in use but still at kUnset
        // comes out as -1.
        const std::string n = std::to_string(static_cast<int32_t>(number(e)));
        // The first failed add ends the walk with -1, and the numbers added before it stay in the
        // buffer.
        if (ZEXconfig_buffer_add(buffer, size, length, n.c_str()) != 0) return -1;
    }
    return 0;
}

// The AS and unit of a BGP entry name, in range: 0, or -1 (logged).
int bgp_key(const char *name, uint32_t &as, int32_t &unit, const char *fn, bool log_parse) {
    if (ZEXconfig_routing_redist_bgp_name_parse(name, &as, &unit, nullptr) != 0)
        return log_parse ? log_err(fn, "ZEXconfig_routing_redist_bgp_name_parse error") : -1;
    // The upper bound is the largest 32-bit value, so zero is the one AS refused here. Zero is
    // also what the init stores, which keeps an entry without a name from matching a parsed one.
    if (as == 0) return ZEXlog_out_of_range(fn, __LINE__, "as", 1, as, 0xFFFFFFFFu), -1;
    // Callers turn the unit into a bit by shifting, so a negative or too large unit has to be
    // stopped before that.
    if (unit < 0 || unit > kMaxUnit) return ZEXlog_out_of_range(fn, __LINE__, "unit", 0, unit, kMaxUnit), -1;
    return 0;
}

// Maps a unit to its place in a unit set: unit 0 gives 0x1, unit 3 gives 0x8. The unit must be
// smaller than the width of the shifted 32-bit value, since a larger or negative shift is
// undefined.
ZEXobject_units_set unit_bit(int32_t unit) { return static_cast<ZEXobject_units_set>(1u << unit); }

// The route map an entry names must be one of the routing node's.
int route_map_rule(void *root, const void *value, uint32_t size, ZEXobject_error_description *err, const std::string &prefix) {
    // The field is copied into a string of its own so that the search and the message get
    // terminated text through c_str.
    const std::string map(text_field(static_cast<const char *>(value), size));
    // The search returns an index, so 0 is a hit as well and the test has to be >= 0.
    if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, map.c_str(), root) >= 0) return 0;
    return zex::err::write(err, "%sspecified route-map '%s' does not exist", prefix.c_str(), map.c_str()), -1;
}

// List callbacks in the framework's form.
int ospfs_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_redist_ospfs_search(l, n, r); }
int isises_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_redist_isises_search(l, n, r); }
int ospfs_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_redist_ospfs_alloc(l, n, r); }
int bgps_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_redist_bgps_alloc(l, n, r); }
int isises_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_redist_isises_alloc(l, n, r); }

// Expands to the four attributes that each entry kind ends with, for use inside a braced list. R
// is the record type the fields are taken from, and rec is pasted into the function names: with
// bgp the metric check becomes ZEXconfig_check_routing_redist_bgp_ospf_metric. A new record
// therefore needs a route map check, a metric check and the functions ZEX_REDIST_ENUMS makes.
#define ZEX_ANNOUNCE_ATTRS(R, rec)                                                                                  \
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, announce.route_map), "route-map")                                           \
        .with_check(ZEXconfig_check_routing_redist_##rec##_route_map).reference(),                                           \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, announce.ospf_metric), "ospf-metric")                                   \
            .with_check(ZEXconfig_check_routing_redist_##rec##_ospf_metric),                                         \
        zex::enumeration(ZEX_FIELD(R, announce.ospf_metric_type), "ospf-metric-type",                               \
                         ZEXconfig_routing_redist_##rec##_ospf_metric_type_stringize,                                \
                         ZEXconfig_routing_redist_##rec##_ospf_metric_type_parse)                                    \
            .dflt(0),                                                                                                \
        zex::enumeration(ZEX_FIELD(R, announce.isis_dest_level), "isis-dest-level",                                 \
                         ZEXconfig_routing_redist_##rec##_isis_dest_level_stringize,                                 \
                         ZEXconfig_routing_redist_##rec##_isis_dest_level_parse)                                     \
            .dflt(0)

// The four flags pick the kinds of OSPF routes to import. They have no check of their own and are
// independent of each other, so any combination can be set.
constexpr zex::AttrDecl kOspfAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, intra_area), "intra-area"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, inter_area), "inter-area"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, external1), "external1"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, external2), "external2"),
    ZEX_ANNOUNCE_ATTRS(Ospf, ospf),
};
// BGP has a single switch where OSPF and IS-IS have one for each kind of route.
constexpr zex::AttrDecl kBgpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bgp, redist), "redist"),
    ZEX_ANNOUNCE_ATTRS(Bgp, bgp),
};
constexpr zex::AttrDecl kIsisAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, redist_inter_area), "redist-inter-area"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, redist_l1), "redist-l1"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, redist_l2), "redist-l2"),
    ZEX_ANNOUNCE_ATTRS(Isis, isis),
};
// redist carries a check here, unlike the flags of the other kinds, because RIP cannot be imported
// inside a VRF. The generic, static, connected and RIP declarations all share this table, so a
// change here reaches all four.
constexpr zex::AttrDecl kProtoAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Proto, redist), "redist").with_check(ZEXconfig_check_routing_redist_protocol_redist),
    ZEX_ANNOUNCE_ATTRS(Proto, protocol),
};
#undef ZEX_ANNOUNCE_ATTRS

// The three list elements are declared as maps with no child nodes, while the protocol entries
// below are leaves: they are fixed nodes and not members of a list.
constexpr zex::NodeDecl kOspfDecl = zex::map("routing_redist_ospf_ref_init", kOspfAttrs, {});
constexpr zex::NodeDecl kBgpDecl = zex::map("routing_redist_bgp_ref_init", kBgpAttrs, {});
constexpr zex::NodeDecl kIsisDecl = zex::map("routing_redist_isis_ref_init", kIsisAttrs, {});
constexpr zex::NodeDecl kProtoDecl = zex::leaf("routing_redist_protocol_ref_init", kProtoAttrs);
constexpr zex::NodeDecl kStaticDecl = zex::leaf("routing_redist_static_ref_init", kProtoAttrs);
constexpr zex::NodeDecl kConnectedDecl = zex::leaf("routing_redist_connected_ref_init", kProtoAttrs);
constexpr zex::NodeDecl kRipDecl = zex::leaf("routing_redist_rip_ref_init", kProtoAttrs);
// The callbacks are the public functions of this area, reached through pointers. A slot index
// returned by search, create or alloc refers to the element array, whose size the list declaration
// states as kCnt.
constexpr zex::NodeDecl kOspfsDecl = zex::list(
    "routing_redist_ospfs_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Ospf), ZEXconfig_routing_redist_ospf_reflection_init, ZEXconfig_routing_redist_ospf_name_get,
                     ZEXconfig_routing_redist_ospf_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_redist_ospfs_names_get, .search = ospfs_search_cb,
                   .create = ZEXconfig_routing_redist_ospfs_create, .alloc = ospfs_alloc_cb});
// Apart from the OSPF and IS-IS lists, this one supplies element_unit_get and the element unit
// mode, because a BGP entry is identified by AS and unit together. The unit filter of the list
// iterators used in the BGP functions relies on entries having a unit.
constexpr zex::NodeDecl kBgpsDecl = zex::list(
    "routing_redist_bgps_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Bgp), ZEXconfig_routing_redist_bgp_reflection_init, ZEXconfig_routing_redist_bgp_name_get,
                     ZEXconfig_routing_redist_bgp_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_redist_bgps_names_get,
                   .element_unit_get = ZEXconfig_routing_redist_bgps_element_unit_get,
                   .search = ZEXconfig_routing_redist_bgps_search, .create = ZEXconfig_routing_redist_bgps_create,
                   .alloc = bgps_alloc_cb},
    ZEXobject_unit_mode_element);
constexpr zex::NodeDecl kIsisesDecl = zex::list(
    "routing_redist_isises_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Isis), ZEXconfig_routing_redist_isis_reflection_init, ZEXconfig_routing_redist_isis_name_get,
                     ZEXconfig_routing_redist_isis_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_redist_isises_names_get, .search = isises_search_cb,
                   .create = ZEXconfig_routing_redist_isises_create, .alloc = isises_alloc_cb});

// Static, connected and RIP entries differ just in this byte; they share the record, and through
// the common init they also carry the generic protocol type in their headers. o is written to
// before that init runs, so it has to be checked here first.
void init_protocol_as(void *o, void *parent, uint8_t protocol) {
    if (!zex::given("ZEXconfig_init_routing_redist_protocol", __LINE__, {{o, "o"}})) return;
    static_cast<Proto *>(o)->protocol = protocol;
    ZEXconfig_init_routing_redist_protocol(o, parent);
}

}  // namespace

extern "C" {

// Ties each declaration to the reflection init of the same name, which the inits below put in
// object headers and the list declarations name for their elements.
ZEX_REFLECTION_INIT(routing_redist_ospfs, kOspfsDecl)
ZEX_REFLECTION_INIT(routing_redist_ospf, kOspfDecl)
ZEX_REFLECTION_INIT(routing_redist_bgps, kBgpsDecl)
ZEX_REFLECTION_INIT(routing_redist_bgp, kBgpDecl)
ZEX_REFLECTION_INIT(routing_redist_isises, kIsisesDecl)
ZEX_REFLECTION_INIT(routing_redist_isis, kIsisDecl)
ZEX_REFLECTION_INIT(routing_redist_protocol, kProtoDecl)
ZEX_REFLECTION_INIT(routing_redist_static, kStaticDecl)
ZEX_REFLECTION_INIT(routing_redist_connected, kConnectedDecl)
ZEX_REFLECTION_INIT(routing_redist_rip, kRipDecl)

void ZEXconfig_init_routing_redist_ospfs(void *o, void *parent) {
    // The type constant, the reflection init and the element init must all belong to the list type
    // given as template argument; the void pointers keep the compiler from catching a mix-up.
    init_list<Ospfs>(o, parent, ZEXconfig_type__routing_redist_ospfs, ZEXconfig_routing_redist_ospfs_reflection_init, __func__,
                     __LINE__, ZEXconfig_init_routing_redist_ospf);
}
void ZEXconfig_init_routing_redist_bgps(void *o, void *parent) {
    init_list<Bgps>(o, parent, ZEXconfig_type__routing_redist_bgps, ZEXconfig_routing_redist_bgps_reflection_init, __func__,
                    __LINE__, ZEXconfig_init_routing_redist_bgp);
}
void ZEXconfig_init_routing_redist_isises(void *o, void *parent) {
    init_list<Isises>(o, parent, ZEXconfig_type__routing_redist_isises, ZEXconfig_routing_redist_isises_reflection_init,
                      __func__, __LINE__, ZEXconfig_init_routing_redist_isis);
}

void ZEXconfig_init_routing_redist_ospf(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_redist_ospf, ZEXconfig_routing_redist_ospf_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<Ospf *>(o);
    // OSPF starts at kUnset while IS-IS starts at 0. Neither initial number is looked at while the
    // slot is free, since search and names_get skip free slots.
    e->number = kUnset;
    e->intra_area = e->inter_area = e->external1 = e->external2 = 0;
    announce_init(e->announce);
}
void ZEXconfig_init_routing_redist_bgp(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_redist_bgp, ZEXconfig_routing_redist_bgp_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<Bgp *>(o);
    // An AS of 0 and a unit that reads as -1 are both values bgp_key refuses, so a fresh entry
    // cannot equal any name.
    e->as = 0;
    e->unit = kUnset;
    e->redist = 0;
    announce_init(e->announce);
}
void ZEXconfig_init_routing_redist_isis(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_redist_isis, ZEXconfig_routing_redist_isis_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<Isis *>(o);
    e->number = 0;
    e->redist_inter_area = e->redist_l1 = e->redist_l2 = 0;
    announce_init(e->announce);
}
// The protocol type byte is the caller's: the static, connected and RIP
// inits store it first.
void ZEXconfig_init_routing_redist_protocol(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_redist_protocol, ZEXconfig_routing_redist_protocol_reflection_init,
                          __func__, __LINE__))
        return;
    auto *p = static_cast<Proto *>(o);
    // Import is off until it is configured. The protocol byte is deliberately not reset with the
    // rest, which protocol_default has to allow for.
    p->redist = 0;
    announce_init(p->announce);
}
// The byte values 1, 2 and 3 are the ones ZEXconfig_routing_stringize_protocol_type turns into
// text for the route map check.
void ZEXconfig_init_routing_redist_connected(void *o, void *parent) { init_protocol_as(o, parent, 1); }
void ZEXconfig_init_routing_redist_static(void *o, void *parent) { init_protocol_as(o, parent, 2); }
void ZEXconfig_init_routing_redist_rip(void *o, void *parent) { init_protocol_as(o, parent, kRip); }

// Reports the lowest free slot without reserving it, so two calls with no create between them give
// the same index. The name is ignored and no rule is checked; a negative result means that no slot
// is free.
int ZEXconfig_routing_redist_ospfs_alloc(void *list, const char *, void *) {
    return zex::given(__func__, __LINE__, {{list, "list"}}) ? lowest_free(static_cast<Ospfs *>(list)->element) : -1;
}
int ZEXconfig_routing_redist_bgps_alloc(void *list, const char *, void *) {
    return zex::given(__func__, __LINE__, {{list, "list"}}) ? lowest_free(static_cast<Bgps *>(list)->element) : -1;
}
int ZEXconfig_routing_redist_isises_alloc(void *list, const char *, void *) {
    return zex::given(__func__, __LINE__, {{list, "list"}}) ? lowest_free(static_cast<Isises *>(list)->element) : -1;
}

int ZEXconfig_routing_redist_ospfs_search(void *list, const char *name, void *) {
    return process_search<Ospfs>(kOspfList, list, name, true, __func__);
}
// Passes false for logging, so a name that is not an IS-IS one is quietly reported as not found,
// where the OSPF search logs it.
int ZEXconfig_routing_redist_isises_search(void *list, const char *name, void *) {
    return process_search<Isises>(kIsisList, list, name, false, __func__);
}
int ZEXconfig_routing_redist_ospfs_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    return process_create<Ospfs>(kOspfList, list, name, err, __func__);
}
int ZEXconfig_routing_redist_isises_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    return process_create<Isises>(kIsisList, list, name, err, __func__);
}

// An entry matches when both unit and AS agree. The unit is handled by the iterator's filter and
// the AS by the comparison in the loop. For a name that parses to AS 65001 and unit 2 the filter
// is 0x4, and the first entry of that walk with AS 65001 gives the index.
int ZEXconfig_routing_redist_bgps_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    uint32_t as = 0;
    int32_t unit = 0;
    if (bgp_key(name, as, unit, __func__, false) != 0) return -1;
    const ZEXobject_units_set only = unit_bit(unit);
    int found = -1;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &only); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (static_cast<const Bgp *>(ZEXobject_LIST_it_get_element(&it))->as == as) {
            // The index is read while the iterator still stands on the entry, and the iterator is
            // then ended through its own call because the loop is left early.
            found = ZEXobject_LIST_it_get_idx(&it);
            ZEXobject_LIST_it_break(&it);
            break;
        }
    return found;
}

// Decides whether an entry for this unit may stand under the protocol that owns the list. Just a
// BGP parent restricts it: a BGP process bound to a unit can import for that unit alone.
int ZEXconfig_routing_redist_bgp_parent_unit_check(const void *list, uint32_t as, int32_t unit, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    // Unit 0 is accepted before the parent is looked at, so an unsupported parent type is not
    // reported for it.
    if (unit == 0) return 0;
    switch (const int32_t parent = ZEXobject_parent_type_get(list)) {
    case ZEXconfig_type__routing_bgp_af: {
        const void *node = static_cast<const ZEXobject_header_t *>(list)->parent;
        // Climbs from the list's parent through the address family and its container to the BGP
        // process, checking the type at each step so that the cast below is valid. A null link
        // reads as type 0 and ends the climb with the mismatch message, which goes to the log and
        // not to err.
        for (const int32_t expected : {ZEXconfig_type__routing_bgp_af, ZEXconfig_type__routing_bgp_afs, ZEXconfig_type__routing_bgp}) {
            const int32_t found = node ? ZEXobject_type_get(node) : 0;
            if (found != expected) {
                ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0, expected, found);
                return -1;
            }
            // No step is taken after the last match, so node is left on the BGP process itself.
            if (expected != ZEXconfig_type__routing_bgp) node = static_cast<const ZEXobject_header_t *>(node)->parent;
        }
        const auto *bgp = static_cast<const ZEXconfig_routing_bgp_head_t *>(node);
        // A process with unit 0 takes entries of any unit. With process unit 2, an entry for unit
        // 2 passes and one for unit 3 is refused.
        if (bgp->id.unit != 0 && bgp->id.unit != static_cast<uint32_t>(unit))
            return zex::err::write(err, "BGP %d of unit %d cannot redistribute BGP %d for unit %d", static_cast<int32_t>(bgp->id.as),
                                   static_cast<int32_t>(bgp->id.unit), static_cast<int32_t>(as), unit),
                   -1;
        return 0;
    }
    // These parents take any unit; they are listed so that a new parent type falls to the error
    // below until someone decides its rule.
    case ZEXconfig_type__routing_rip:
    case ZEXconfig_type__routing_ipv6_rip:
    case ZEXconfig_type__routing_ospf:
    case ZEXconfig_type__routing_ipv6_ospf:
    case ZEXconfig_type__routing_isis: return 0;
    case 0: return log_err(__func__, "invalid type");
    default: (void)parent; return log_err(__func__, "unsupported type");
    }
}

// Refuses an AS that is already imported on another unit the new entry would reach. It collects
// every conflict before it answers, so that the message can name all the units concerned.
int ZEXconfig_routing_redist_bgp_as_redistributed_check(const void *list, uint32_t as, int32_t unit,
                                                        ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {err, "err"}})) return -1;
    // The units the new entry would cover, but for its own: an entry there
    // with the same AS is the same entry, which search finds.
    Bgp scratch{};
    // scratch is a bare record that went through no init. It exists to be asked for its unit set,
    // so its type and unit are filled in by hand before the call.
    scratch.hdr.type = ZEXconfig_type__routing_redist_bgp;
    scratch.unit = static_cast<uint32_t>(unit);
    // Clearing the own bit keeps an exact duplicate out of the result. If the set were 0x0F for
    // unit 1, the walk would cover 0x0D.
    const ZEXobject_units_set others =
        static_cast<ZEXobject_units_set>(*ZEXconfig_get_object_units_set_static(&scratch) & ~unit_bit(unit));
    ZEXobject_units_set found = 0;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &others); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (static_cast<const Bgp *>(ZEXobject_LIST_it_get_element(&it))->as == as)
            found |= unit_bit(ZEXobject_LIST_it_get_unit(&it));
    if (!found) return 0;
    // The text is written first and the units are added to that error description afterwards.
    zex::err::write(err, "BGP %d already redistributed", static_cast<int32_t>(as));
    ZEXobject_error_description_add_units(err, &found);
    return -1;
}

// Parses the name first, because the three checks need its AS and unit, and claims a slot last, so
// any refusal leaves the list unchanged. An entry with the very same AS and unit is not refused
// here: the redistributed check leaves out the entry's own unit, so callers search first. The AS
// is stored later by name_set.
int ZEXconfig_routing_redist_bgps_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    uint32_t as = 0;
    int32_t unit = 0;
    if (bgp_key(name, as, unit, __func__, true) != 0) return -1;
    if (ZEXconfig_routing_redist_self_announce_check(list, as, err) != 0) return -1;
    if (ZEXconfig_routing_redist_bgp_parent_unit_check(list, as, unit, err) != 0) return -1;
    if (ZEXconfig_routing_redist_bgp_as_redistributed_check(list, as, unit, err) != 0) return -1;
    auto *l = static_cast<Bgps *>(list);
    const int slot = lowest_free(l->element);
    if (slot < 0) return zex::err::write(err, "Maximum number of BGP instances to redistribute: %d, delete some first", kCnt), -1;
    ZEXobject_set_in_use(&l->element[slot].hdr, 1);
    // The unit places the entry for the framework's walks until the name is set.
    l->element[slot].unit = static_cast<uint32_t>(unit);
    return slot;
}

// Building the strings can throw, and boundary turns an exception into -1 before it can leave this
// C function. The name is spelled out because __func__ inside the lambda would be that of the
// lambda.
int ZEXconfig_routing_redist_ospfs_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return numbers<Ospfs>(list, buffer, size, length, [](const Ospf &e) { return e.number; }, "ZEXconfig_routing_redist_ospfs_names_get");
    });
}
// Lists the AS without the unit; the unit of an entry is read by its index through
// element_unit_get.
int ZEXconfig_routing_redist_bgps_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return numbers<Bgps>(list, buffer, size, length, [](const Bgp &e) { return e.as; }, "ZEXconfig_routing_redist_bgps_names_get");
    });
}
int ZEXconfig_routing_redist_isises_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return numbers<Isises>(list, buffer, size, length, [](const Isis &e) { return e.number; }, "ZEXconfig_routing_redist_isises_names_get");
    });
}

// The index must be below kCnt and its slot in use. A free slot is an error, since its unit is
// either kUnset or left over from a former entry.
int ZEXconfig_routing_redist_bgps_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const Bgp &e = static_cast<const Bgps *>(list)->element[idx];
    if (!ZEXobject_in_use(&e)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((redist_bgp)->obj_flags & ZEXobject_flag_active))"), -1;
    return static_cast<int>(e.unit);
}

// The text lives in a static buffer that the next call of this function overwrites, so a caller
// that needs two names at once must copy the first. The BGP and IS-IS versions below work the same
// way, each with a buffer of its own. A null result means the name could not be formed.
const char *ZEXconfig_routing_redist_ospf_name_get(const void *entry) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}})) return nullptr;
    static char name[32];
    return ZEXconfig_routing_redist_ospf_name_stringize(static_cast<const Ospf *>(entry)->number, name, sizeof name) == 0 ? name : nullptr;
}
const char *ZEXconfig_routing_redist_bgp_name_get(const void *entry) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}})) return nullptr;
    static char name[32];
    // Takes the whole entry and not a number, because a BGP name is made from more than one field.
    return ZEXconfig_routing_redist_bgp_name_stringize(entry, name, sizeof name) == 0 ? name : nullptr;
}
const char *ZEXconfig_routing_redist_isis_name_get(const void *entry) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}})) return nullptr;
    static char name[11];
    return ZEXconfig_routing_common_isis_redist_stringize_name(static_cast<const Isis *>(entry)->number, name, sizeof name) == 0 ? name
                                                                                                                                   : nullptr;
}

// Gives the slot that create claimed its number, or renames an entry. The number is stored after a
// successful parse, so a bad name leaves the old one in place. Other entries are not compared, so
// a duplicate is not noticed here.
int ZEXconfig_routing_redist_ospf_name_set(void *entry, const char *name) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}, {name, "name"}})) return -1;
    uint32_t number = 0;
    if (ZEXconfig_routing_redist_ospf_name_parse(name, &number) != 0) return -1;
    static_cast<Ospf *>(entry)->number = number;
    return 0;
}
int ZEXconfig_routing_redist_bgp_name_set(void *entry, const char *name) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}, {name, "name"}})) return -1;
    // The AS and unit as the create reads them, in range: the list takes no
    // name that its create refuses.
    uint32_t as = 0;
    int32_t unit = 0;
    if (bgp_key(name, as, unit, __func__, false) != 0) return -1;
    // Both halves of the key are written after all the checks, so a refused name cannot leave a
    // new AS with an old unit.
    auto *e = static_cast<Bgp *>(entry);
    e->as = as;
    e->unit = static_cast<uint32_t>(unit);
    return 0;
}
int ZEXconfig_routing_redist_isis_name_set(void *entry, const char *name) {
    if (!zex::given(__func__, __LINE__, {{entry, "entry"}, {name, "name"}})) return -1;
    uint32_t number = 0;
    if (ZEXconfig_routing_common_isis_redist_parse_name(name, &number) != 0) return -1;
    static_cast<Isis *>(entry)->number = number;
    return 0;
}

// Restores the values of the element init, the process number included, which goes back to kUnset.
int ZEXconfig_routing_redist_ospf_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(node, root, err, ZEXconfig_type__routing_redist_ospf, ZEXconfig_init_routing_redist_ospf, __func__);
}
int ZEXconfig_routing_redist_bgp_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(node, root, err, ZEXconfig_type__routing_redist_bgp, ZEXconfig_init_routing_redist_bgp, __func__);
}
int ZEXconfig_routing_redist_isis_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(node, root, err, ZEXconfig_type__routing_redist_isis, ZEXconfig_init_routing_redist_isis, __func__);
}
// The common init does not set the protocol byte, so it is saved before the reset and put back
// after it: a RIP entry with byte 3 is still RIP afterwards. A null node reads as 0 here and is
// then refused by reset, so the write back is not reached.
int ZEXconfig_routing_redist_protocol_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    const uint8_t protocol = node ? static_cast<Proto *>(node)->protocol : 0;
    const int rc = reset(node, root, err, ZEXconfig_type__routing_redist_protocol, ZEXconfig_init_routing_redist_protocol, __func__);
    if (rc == 0) static_cast<Proto *>(node)->protocol = protocol;
    return rc;
}
// Static, connected and RIP share the generic reset because their headers carry the generic
// protocol type, which is the one it passes on.
int ZEXconfig_routing_redist_static_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return ZEXconfig_routing_redist_protocol_default(node, root, err, flags);
}
int ZEXconfig_routing_redist_connected_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return ZEXconfig_routing_redist_protocol_default(node, root, err, flags);
}
int ZEXconfig_routing_redist_rip_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return ZEXconfig_routing_redist_protocol_default(node, root, err, flags);
}

int ZEXconfig_check_routing_redist_ospf_route_map(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // A guard result of zero or less is already the answer, with 0 meaning accepted without a
        // look at the route map. It has to come before the message prefix is built, since that
        // reads the node.
        const int go = value_guard("ZEXconfig_check_routing_redist_ospf_route_map", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        return route_map_rule(root, value, size, err,
                              "check redistribute ospf " + std::to_string(static_cast<int32_t>(static_cast<Ospf *>(node)->number)) + ": ");
    });
}
int ZEXconfig_check_routing_redist_bgp_route_map(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_redist_bgp_route_map", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        return route_map_rule(root, value, size, err, "check redistribute 'BGP " + std::to_string(static_cast<Bgp *>(node)->as) + "': ");
    });
}
int ZEXconfig_check_routing_redist_isis_route_map(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_redist_isis_route_map", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        return route_map_rule(root, value, size, err,
                              "check 'redistribute isis " + std::to_string(static_cast<int32_t>(static_cast<Isis *>(node)->number)) + ": ");
    });
}
int ZEXconfig_check_routing_redist_protocol_route_map(void *root, void *node, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_redist_protocol_route_map", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        char protocol[16];
        // The byte is turned into text for the message before the map is looked up, so an unknown
        // protocol fails even when the route map exists.
        if (ZEXconfig_routing_stringize_protocol_type(static_cast<Proto *>(node)->protocol, protocol, sizeof protocol) != 0)
            return zex::err::write(err, "internal error"), -1;
        return route_map_rule(root, value, size, err, std::string("check redistribute ") + protocol + ": ");
    });
}

// The metric rule is the same for all four kinds. Each still needs a function of its own, because
// the attribute macro forms the name from the record.
int ZEXconfig_check_routing_redist_ospf_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, node, value, size, err);
}
int ZEXconfig_check_routing_redist_bgp_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, node, value, size, err);
}
int ZEXconfig_check_routing_redist_isis_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, node, value, size, err);
}
int ZEXconfig_check_routing_redist_protocol_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, node, value, size, err);
}

int ZEXconfig_check_routing_redist_protocol_redist(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    // Whether the entry sits in a VRF depends on its place in the tree and not on the entry
    // itself. A null answer is an error, while a string with no characters means no VRF.
    const char *vrf = ZEXconfig_routing_redist_get_parent_vrf(node);
    if (!zex::given(__func__, __LINE__, {{vrf, "vrf_instance"}})) return -1;
    const auto *p = static_cast<const Proto *>(node);
    // All three conditions must hold for a refusal: the entry is RIP, the new value is nonzero and
    // a VRF is named. Switching RIP off therefore passes inside a VRF, and so does switching on
    // static or connected routes there.
    if (p->protocol != kRip || !*static_cast<const uint8_t *>(value) || !vrf[0]) return 0;
    return zex::err::write(err, "check redistribute %s: not supported with VRF", "rip"), -1;
}

// Gives each record its own set of four parse and stringize functions, all forwarding to the
// common ones, so the accepted words are the same for every kind. The names must match those the
// attribute macro pastes together.
#define ZEX_REDIST_ENUMS(rec)                                                                       \
    int ZEXconfig_routing_redist_##rec##_ospf_metric_type_parse(const char *text, uint32_t *value) { \
        return ZEXconfig_routing_common_ospf_metric_type_parse(text, value);                        \
    }                                                                                               \
    const char *ZEXconfig_routing_redist_##rec##_ospf_metric_type_stringize(uint32_t value) {       \
        return ZEXconfig_routing_common_ospf_metric_type_stringize(value);                          \
    }                                                                                               \
    int ZEXconfig_routing_redist_##rec##_isis_dest_level_parse(const char *text, uint32_t *value) {  \
        return ZEXconfig_routing_common_isis_level_parse(text, value);                              \
    }                                                                                               \
    const char *ZEXconfig_routing_redist_##rec##_isis_dest_level_stringize(uint32_t value) {        \
        return ZEXconfig_routing_common_isis_level_stringize(value);                                \
    }
// Makes ZEXconfig_routing_redist_ospf_isis_dest_level_parse, ZEXconfig_routing_redist_ospf_isis_dest_level_stringize,
// ZEXconfig_routing_redist_ospf_ospf_metric_type_parse, ZEXconfig_routing_redist_ospf_ospf_metric_type_stringize,
// ZEXconfig_routing_redist_bgp_isis_dest_level_parse, ZEXconfig_routing_redist_bgp_isis_dest_level_stringize,
// ZEXconfig_routing_redist_bgp_ospf_metric_type_parse, ZEXconfig_routing_redist_bgp_ospf_metric_type_stringize,
// ZEXconfig_routing_redist_isis_isis_dest_level_parse, ZEXconfig_routing_redist_isis_isis_dest_level_stringize,
// ZEXconfig_routing_redist_isis_ospf_metric_type_parse, ZEXconfig_routing_redist_isis_ospf_metric_type_stringize,
// ZEXconfig_routing_redist_protocol_isis_dest_level_parse, ZEXconfig_routing_redist_protocol_isis_dest_level_stringize,
// ZEXconfig_routing_redist_protocol_ospf_metric_type_parse,
// ZEXconfig_routing_redist_protocol_ospf_metric_type_stringize.
ZEX_REDIST_ENUMS(ospf)
ZEX_REDIST_ENUMS(bgp)
ZEX_REDIST_ENUMS(isis)
ZEX_REDIST_ENUMS(protocol)
#undef ZEX_REDIST_ENUMS

}  // extern "C"
