// OSPF areas: the flat list "ospf_areas" keyed by process, area id and VRF,
// the area types, the attribute checks of an area, the validation of the
// areas of one process and the reset that refuses while an interface or a
// summary of the instance still names the area. The names, search, create
// and the attribute rules are the common layer that OSPFv3 shares.
#include <cstdio>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Area = ZEXconfig_routing_ospf_area_t;
using Areas = ZEXconfig_routing_ospf_areas_t;
// The starting cost and metric type that area_init stores in an area, and the "no type" value.
// kTypeNone is absent from kTypes: the area type parser stores it for an unknown word, and the
// area_type attribute is declared with it as default, although area_init itself sets
// normal_or_backbone.
constexpr uint32_t kCostInitial = 1000, kMetricTypeInitial = 1, kTypeNone = ZEXCONFIG_ROUTING_OSPF_AREA_TYPE_NONE;

// The words accepted and printed for the area type. Parse and stringize go through this one table,
// so a new type added here is known to both directions. The backbone texts in the area type check
// are a separate array that has to be kept in step.
constexpr zex::enums::Entry kTypes[] = {{ZEXconfig_routing_ospf_area_normal_or_backbone, "normal_or_backbone"},
                                        {ZEXconfig_routing_ospf_area_stub, "stub"},
                                        {ZEXconfig_routing_ospf_area_totally_stubby, "totally_stubby"},
                                        {ZEXconfig_routing_ospf_area_nssa, "nssa"},
                                        {ZEXconfig_routing_ospf_area_totally_nssa, "totally_nssa"}};
constexpr ZEXconfig_enum_table_t kTypesT = zex::enums::table(kTypes);

// Copies the id bytes out of the area instead of casting a pointer, so the result is a plain
// ZEXconfig_dot_decimal_t whatever type the stored field has. Comparisons and printing of an
// area's id go through this copy.
ZEXconfig_dot_decimal_t area_id(const Area &a) {
    ZEXconfig_dot_decimal_t id;
    memcpy(&id, &a.area, sizeof id);
    return id;
}
// The area id as text, or an empty string when it cannot be made. Callers test for empty where
// they need a usable id; the two refusal messages about interfaces and summaries print it
// untested.
std::string dotted(const Area &a) {
    const ZEXconfig_dot_decimal_t id = area_id(a);
    char text[ZEXCONFIG_DOT_DECIMAL_STR_SIZE];
    return ZEXconfig_dot_decimal_stringize(&id, text, sizeof text) == 0 ? text : "";
}

// The key of an element name "area <process> <id>[ vrf <name>]".
struct Key {
    // The number is read as a signed int, while Area keeps it unsigned, so users of the key cast
    // it before they compare or store it.
    int process = 0;
    char id_text[16] = {};
    char vrf[32] = {};
    // Stays 0 until id_parses has run. Since 0 is also the backbone's id, the field says nothing
    // before that call has succeeded.
    ZEXconfig_dot_decimal_t id = 0;
};
// The number of fields read (2 or 3 accepted) and whether the area id parses.
int scan_key(const char *name, Key &key) {
    const int fields = zex::core::KeyScan(name).lit("area ").num(key.process).word(key.id_text).lit(" vrf ").word(key.vrf).result();
    // Without a third field the VRF is forced to empty, so a two-field name is compared and stored
    // with an empty VRF.
    if (fields < 3) key.vrf[0] = 0;
    return fields;
}
// Fills key.id as a side effect, so it has to succeed before key.id is compared or copied into an
// area.
bool id_parses(Key &key) { return ZEXconfig_dot_decimal_parse(key.id_text, &key.id) == 0; }

bool is(const Area &a, ZEXconfig_dot_decimal_t id, uint32_t process, const char *vrf) {
    const ZEXconfig_dot_decimal_t mine = area_id(a);
    return ZEXconfig_dot_decimal_cmp(&mine, &id) == 0 && a.process == process && same_vrf(a.vrf, vrf);
}

// The per-interface settings of the version that name this area of this
// process in the area's VRF: 1 with the refusal written, 0 none, -1 a text
// not made.
int used_by_interface(const OspfVersion &v, const ZEXconfig_root_t *root, const Area &a, ZEXobject_error_description *err,
                      const char *fn) {
    const ZEXconfig_dot_decimal_t id = area_id(a);
    for (const ZEXconfig_ip_iface_t *ip : root->ip_interfaces.ifaces.element) {
        // Slots not in use are skipped before their settings are read.
        if (!ZEXobject_in_use(ip)) continue;
        uint32_t instance;
        ZEXconfig_dot_decimal_t used;
        iface_ospf_key(ip, v.ip_version, instance, used);
        // Instance 0 means that the interface names no process, so it can't hold an area. Process
        // and id are compared before the VRF name is looked up; a lookup that fails therefore
        // matters only for an interface that already matches on both.
        if (!instance || instance != a.process || ZEXconfig_dot_decimal_cmp(&used, &id) != 0) continue;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        // A failed lookup ends the search with an error instead of skipping the interface.
        // Skipping would let the area be reset while its use is still undecided.
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0)
            return log_err(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed");
        // The same process and area id in another VRF is a different area, so that interface does
        // not block this one.
        if (!same_vrf(vrf, a.vrf)) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
            return log_err(fn, "ZEXconfig_iface_stringize_desc failed");
        // The comma expression writes the refusal and then yields 1. The first interface found is
        // enough; further ones are not reported.
        return zex::err::write(err, "'area %s' of process '%s %d' is used in interface %s", dotted(a).c_str(), v.word, a.process,
                               name),
               1;
    }
    return 0;
}

// One version's traits: its table and the entry points that its
// declarations and bodies name.
struct Areas2 {
    // The templates below take one of these trait structs as V and reach the version number, the
    // object types, the word for messages and the entry points through it. The pointers name the
    // extern "C" functions, so a call such as V::check_area leaves the template and comes back
    // through the public function of that version.
    static constexpr const OspfVersion &ver = kOspf2;
    static constexpr const char *areas_build = "routing_ospf_areas_ref_init", *area_build = "routing_ospf_area_ref_init";
    static constexpr auto areas_ref = ZEXconfig_routing_ospf_areas_reflection_init;
    static constexpr auto area_ref = ZEXconfig_routing_ospf_area_reflection_init;
    static constexpr auto area_init = ZEXconfig_init_routing_ospf_area;
    static constexpr auto check_area = ZEXconfig_check_routing_ospf_area;
    static constexpr auto check_vlinks = ZEXconfig_check_routing_ospf_vlinks;
    static constexpr auto vlink_default = ZEXconfig_routing_ospf_vlink_default;
    static constexpr auto disable_or_delete = ZEXconfig_routing_ospf_check_for_disable_or_delete_area;
    static constexpr auto check_enable = ZEXconfig_check_routing_ospf_area_enable;
    static constexpr auto area_type_text = ZEXconfig_routing_ospf_area_area_type_stringize;
    static constexpr auto area_type_parse = ZEXconfig_routing_ospf_area_area_type_parse;
    static constexpr auto check_area_type = ZEXconfig_check_routing_ospf_area_area_type;
    static constexpr auto check_originate = ZEXconfig_check_routing_ospf_area_default_information_originate;
    static constexpr auto check_cost = ZEXconfig_check_routing_ospf_area_def_route_cost;
    static constexpr auto metric_type_text = ZEXconfig_routing_ospf_area_def_route_metric_type_stringize;
    static constexpr auto metric_type_parse = ZEXconfig_routing_ospf_area_def_route_metric_type_parse;
    static constexpr auto check_metric_type = ZEXconfig_check_routing_ospf_area_def_route_metric_type;
    static constexpr auto name_get = ZEXconfig_routing_ospf_area_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ospf_area_name_set;
    static constexpr auto areas_names = ZEXconfig_routing_ospf_areas_names_get;
    static constexpr auto areas_search = ZEXconfig_routing_ospf_areas_search;
    static constexpr auto areas_create = ZEXconfig_routing_ospf_areas_create;
    static constexpr auto areas_alloc = ZEXconfig_routing_ospf_areas_alloc;
};
// The OSPFv3 counterpart of Areas2. The templates look members up by name, so both structs need
// the same member names, and a member that a template starts to use has to be added to both.
struct Areas3 {
    static constexpr const OspfVersion &ver = kOspf3;
    static constexpr const char *areas_build = "routing_ipv6_ospf_areas_ref_init", *area_build = "routing_ipv6_ospf_area_ref_init";
    static constexpr auto areas_ref = ZEXconfig_routing_ipv6_ospf_areas_reflection_init;
    static constexpr auto area_ref = ZEXconfig_routing_ipv6_ospf_area_reflection_init;
    static constexpr auto area_init = ZEXconfig_init_routing_ipv6_ospf_area;
    static constexpr auto check_area = ZEXconfig_check_routing_ipv6_ospf_area;
    static constexpr auto check_vlinks = ZEXconfig_check_routing_ipv6_ospf_vlinks;
    static constexpr auto vlink_default = ZEXconfig_routing_ipv6_ospf_vlink_default;
    static constexpr auto disable_or_delete = ZEXconfig_routing_ipv6_ospf_check_for_disable_or_delete_area;
    static constexpr auto check_enable = ZEXconfig_check_routing_ipv6_ospf_area_enable;
    static constexpr auto area_type_text = ZEXconfig_routing_ipv6_ospf_area_area_type_stringize;
    static constexpr auto area_type_parse = ZEXconfig_routing_ipv6_ospf_area_area_type_parse;
    static constexpr auto check_area_type = ZEXconfig_check_routing_ipv6_ospf_area_area_type;
    static constexpr auto check_originate = ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate;
    static constexpr auto check_cost = ZEXconfig_check_routing_ipv6_ospf_area_def_route_cost;
    static constexpr auto metric_type_text = ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_stringize;
    static constexpr auto metric_type_parse = ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_parse;
    static constexpr auto check_metric_type = ZEXconfig_check_routing_ipv6_ospf_area_def_route_metric_type;
    static constexpr auto name_get = ZEXconfig_routing_ipv6_ospf_area_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ipv6_ospf_area_name_set;
    static constexpr auto areas_names = ZEXconfig_routing_ipv6_ospf_areas_names_get;
    static constexpr auto areas_search = ZEXconfig_routing_ipv6_ospf_areas_search;
    static constexpr auto areas_create = ZEXconfig_routing_ipv6_ospf_areas_create;
    static constexpr auto areas_alloc = ZEXconfig_routing_ipv6_ospf_areas_alloc;
};

// Sets up the inline area list; V::area_init is handed over as the initializer for its elements.
template <class V>
void areas_init(void *o, void *parent, const char *fn) {
    init_inline_list<Areas>(o, parent, V::ver.areas, V::areas_ref, V::area_init, fn, __LINE__);
}

// Puts one area into its starting state. It serves new elements and also area_reset, which calls
// it after clearing the area, so a field added to Area needs its starting value here.
template <class V>
void area_init(void *o, void *parent, const char *fn) {
    // When the common element setup fails, the function returns without touching the area's own
    // fields.
    if (!init_element(o, parent, V::ver.area, V::area_ref, fn, __LINE__)) return;
    auto *a = static_cast<Area *>(o);
    // The empty id is built in a local and copied in as bytes, the reverse of what area_id does.
    ZEXconfig_dot_decimal_t id;
    ZEXconfig_init_dot_decimal(&id);
    memcpy(&a->area, &id, sizeof id);
    // Process 0 marks an area without a key: name_set refuses 0, and so does the validation of a
    // process.
    a->process = 0;
    memset(a->vrf, 0, sizeof a->vrf);
    a->enable = 0;
    a->area_type = ZEXconfig_routing_ospf_area_normal_or_backbone;
    a->default_information_originate = 0;
    a->def_route_cost = kCostInitial;
    a->def_route_metric_type = kMetricTypeInitial;
}

// Checks a change of the enable flag. It reads the guard's result the other way round from the
// attribute checks further down: there a positive result leads on to the real check, here it ends
// with success, and only 0 leads to the question whether the area may be disabled.
template <class V>
int area_enable_check(void *root, void *area, const void *value, uint32_t size,
                      ZEXobject_error_description *err, const char *fn) {
    // The general text is written first, so a failure that writes no message of its own still
    // leaves something in err. A more exact refusal written later takes its place.
    if (err) zex::err::write(err, "internal error");
    const int go = value_guard(fn, __LINE__, root, area, value, size, err);
    if (go < 0) return -1;
    if (go > 0) return 0;
    return V::disable_or_delete(area, root, err);
}

// The areas in use of one process (any VRF), in slot order.
template <class V>
int check_areas(ZEXconfigs *cfgs, uint32_t process, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    // No area with a key has process 0, so such a request is an error and not an empty success.
    if (process == 0) return -1;
    // The areas come from the candidate configuration, the same root that check_area uses for its
    // lookups.
    Areas *areas = ZEXconfig_routing_ospf_areas_of(&cfgs->candidate, V::ver.ip_version);
    for (Area &a : areas->element)
        if (ZEXobject_in_use(&a) && a.process == process && V::check_area(cfgs, &a, err) != 0) return -1;
    return 0;
}

// Validates one area against the candidate configuration, stopping at the first rule that fails.
// The attribute checks see one value as it is set; this pass runs the metric rules again on the
// stored values, so it also catches combinations that became invalid through a later change to
// another attribute.
template <class V>
int check_area(ZEXconfigs *cfgs, void *area, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {area, "o"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *a = static_cast<Area *>(area);
    const bool v6 = V::ver.ip_version == kV6;
    // The stored flag itself is passed as the value to check. An area that is unused or disabled
    // skips this step but still goes through the checks that follow.
    if (ZEXobject_in_use(a) && a->enable && area_enable_check<V>(root, a, &a->enable, sizeof a->enable, err, fn) != 0)
        return log_dbg(fn, v6 ? "ZEXconfig_check_routing_ipv6_ospf_area_enable failed" : "ZEXconfig_check_ospf_area_enable failed");
    if (ZEXconfig_routing_check_ospf_asbr_router(cfgs, a, err, V::ver.ip_version) != 0)
        return log_dbg(fn, "ZEXconfig_routing_check_ospf_asbr_router failed");
    // Only the process and the area id are handed to the link check; the VRF is not part of this
    // call.
    if (V::check_vlinks(cfgs, a->process, area_id(*a), err) != 0)
        return log_dbg(fn, v6 ? "ZEXconfig_check_routing_ipv6_ospf_vlinks failed" : "ZEXconfig_check_ospf_vlinks failed");
    // Copied into a local of fixed type, so the pointer and size passed to the check agree
    // whatever the type of the field. An area with type stub and metric type 2 fails here, while
    // the initial type 1 passes in an area of whatever type.
    const uint32_t metric_type = a->def_route_metric_type;
    if (ZEXconfig_routing_common_check_ospf_metric_type(root, a, &metric_type, sizeof metric_type, err) != 0)
        return log_dbg(fn, "ZEXconfig_check_routing_ospf_area_def_route_metric_type failed");
    const int32_t cost = a->def_route_cost;
    if (ZEXconfig_routing_common_check_ospf_metric(root, a, &cost, sizeof cost, err) != 0)
        return log_dbg(fn, "ZEXconfig_check_routing_ospf_area_def_route_cost failed");
    return 0;
}

// Decides whether an enabled area may be disabled or deleted without leaving virtual links behind
// that need it. It changes nothing, and returns 0 when the area may go and -1 with a text when it
// may not.
template <class V>
int disable_or_delete(void *area, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{area, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const auto *a = static_cast<const Area *>(area);
    // A disabled area is not in the count below, so taking it away changes nothing for the links.
    if (!a->enable) return 0;
    const uint32_t ipv = V::ver.ip_version;
    // Only the step from two enabled areas to one is examined. With three enabled areas two remain
    // after the removal, and with one there is no second area to consider. The count covers the
    // same process and VRF, and includes this area, which is still enabled at this point.
    if (ZEXconfig_routing_ospf_get_areas_count(ZEXconfig_routing_ospf_areas_of_const(root, ipv), a->process, a->vrf, ipv) != 2)
        return 0;
    // The text is made before the search, so a refusal always has an id to show.
    const std::string id = dotted(*a);
    if (id.empty()) return log_err(fn, "ZEXconfig_dot_decimal_stringize failed");
    const ZEXconfig_dot_decimal_t mine = area_id(*a);
    const auto *vlinks = ZEXconfig_routing_ospf_vlinks_of_const(root, ipv);
    if (zex::og::find(vlinks, [&](const ZEXconfig_routing_ospf_vlink_t &v) {
            ZEXconfig_dot_decimal_t transit;
            memcpy(&transit, &v.area, sizeof transit);
            return v.process == a->process && same_vrf(v.vrf, a->vrf) && transit != mine;
        }) >= 0)
        return zex::err::write(err, "'area %s' of process '%s %d' is need for virtual links", id.c_str(), V::ver.word,
                               a->process),
               -1;
    return 0;
}

// Returns an area to its starting state, which also gives up its key. The tests that can refuse
// come first, in the order interface, instance, summary, link; only after them are links and then
// the area itself changed, so a refusal by one of these tests leaves the configuration as it was.
template <class V>
int area_reset(void *area, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{area, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *a = static_cast<Area *>(area);
    // Refuses an object of another type, such as an area of the other OSPF version, before its
    // fields are used.
    if (a->hdr.type != V::ver.area) return -1;
    const uint32_t ipv = V::ver.ip_version;
    // Both outcomes other than 0 stop the reset: 1 for an interface that uses the area, with the
    // text already in err, and -1 for a lookup that failed.
    if (used_by_interface(V::ver, as_root(root), *a, err, fn) != 0) return -1;
    const Ospfs *ospfs = ZEXconfig_routing_ospfs_of_const(root, ipv);
    const int idx = ZEXconfig_routing_ospfs_search_ospf_by_id(ospfs, a->process);
    // An OSPFv3 area may outlive its instance: with no instance no summary
    // names it, and the reset goes on. OSPF keeps such an area.
    if (idx < 0 && ipv == kV4) return -1;
    const ZEXconfig_dot_decimal_t id = area_id(*a);
    // The idx test has to stay on the left. For OSPFv3 idx may be negative here, and the short
    // circuit keeps it from being used as an index into the instances.
    if (idx >= 0 && zex::og::find(&ospfs->element[idx].summaries, [&](const Summary &s) {
            ZEXconfig_dot_decimal_t sid;
            memcpy(&sid, &s.area, sizeof sid);
            return ZEXconfig_dot_decimal_cmp(&sid, &id) == 0;
        }) >= 0)
        return zex::err::write(err, "Remove all summary-addresses from %s before remove area", dotted(*a).c_str()), -1;
    // Has to run before the loop below: it judges the links as they stand, and the loop resets the
    // links through this area.
    if (V::disable_or_delete(a, root, err) != 0) return -1;
    // The links through this area go with it, whatever their VRF.
    for (ZEXconfig_routing_ospf_vlink_t &v : ZEXconfig_routing_ospf_vlinks_of(root, ipv)->element) {
        ZEXconfig_dot_decimal_t transit;
        memcpy(&transit, &v.area, sizeof transit);
        // Only links in use with the same process and this transit area are reset. A link that
        // refuses its reset stops the area's reset as well, before the area is cleared.
        if (ZEXobject_in_use(&v) && v.process == a->process && transit == id && V::vlink_default(&v, root, err, 2) != 0) return -1;
    }
    // The parent is saved because it is needed after ZEXobject_clear, when area_init attaches the
    // area to the same list again.
    void *parent = a->hdr.parent;
    ZEXobject_clear(a, root, err);
    V::area_init(a, parent);
    return 0;
}

// Reports the areas that name a VRF, through the common vrf_user search. The callback supplies the
// area id as the text for the user entry, and returns false when that text could not be made.
int vrf_users(uint32_t ip_version, const void *root, const char *vrf, struct ZEXconfig_vrf_user *user, const char *fn) {
    return zex::boundary(fn, -1, [&]() -> int {
        if (!given(fn, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        return vrf_user(ZEXconfig_routing_ospf_areas_of_const(root, ip_version), vrf, user, [](const Area &a, ZEXconfig_vrf_user_t &u) {
            const std::string id = dotted(a);
            snprintf(u.text[0], sizeof u.text[0], "%s", id.c_str());
            return !id.empty();
        });
    });
}

// The version-specific wrappers pass their own __func__, so the log names the entry point that was
// called and not this shared helper.
int metric_type_parse(const char *text, uint32_t *value, const char *fn) {
    if (!given(fn, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    return ZEXconfig_routing_common_ospf_metric_type_parse(text, value);
}

// The area pointer is tested here although the common check has a guard of its own: area_type is
// read from the area to build the argument, which happens before that guard can run.
int originate_check(void *root, void *area, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{area, "o"}})) return -1;
    return ZEXconfig_routing_common_check_ospf_area_default_information_originate(root, area, value, size, err,
                                                                                  static_cast<const Area *>(area)->area_type);
}

// ---- The declarations of one version ---------------------------------------------

template <class V>
constexpr zex::AttrDecl area_attrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Area, enable), "enable").with_check(V::check_enable),
    zex::enumeration(ZEX_FIELD(Area, area_type), "area_type", V::area_type_text, V::area_type_parse)
        .dflt(kTypeNone)
        .with_check(V::check_area_type),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Area, default_information_originate), "default_information_originate")
        .with_check(V::check_originate),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Area, def_route_cost), "def_route_cost").with_check(V::check_cost),
    zex::enumeration(ZEX_FIELD(Area, def_route_metric_type), "def_route_metric_type", V::metric_type_text, V::metric_type_parse)
        .with_check(V::check_metric_type),
};
// The declaration of a single area, with area_attrs as its attributes. The checks in that table
// are the version's public check functions, so a value set through the declaration meets the same
// rules as a direct call.
template <class V>
constexpr zex::NodeDecl area_decl = zex::leaf(V::area_build, area_attrs<V>);
// The declaration of the list. An element is found by its name key through areas_search, and
// areas_names, areas_create and areas_alloc supply the remaining list operations.
template <class V>
constexpr zex::NodeDecl areas_decl = keyed_list<V::areas_search, V::areas_alloc>(
    V::areas_build, ZEXCONFIG_ROUTING_OSPF_AREAS_CNT,
    zex::ElementDecl{sizeof(Area), V::area_ref, V::name_get, V::name_set, nullptr},
    V::areas_names, V::areas_create);

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

// These lines tie each declaration to its reflection entry point. The trait structs refer to those
// entry points by name, so the names given here and the pointers in Areas2 and Areas3 have to
// agree.
ZEX_REFLECTION_INIT(routing_ospf_areas, areas_decl<Areas2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_areas, areas_decl<Areas3>)
ZEX_REFLECTION_INIT(routing_ospf_area, area_decl<Areas2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_area, area_decl<Areas3>)

void ZEXconfig_init_routing_ospf_areas(void *o, void *p) { areas_init<Areas2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_areas(void *o, void *p) { areas_init<Areas3>(o, p, __func__); }
void ZEXconfig_init_routing_ospf_area(void *o, void *p) { area_init<Areas2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_area(void *o, void *p) { area_init<Areas3>(o, p, __func__); }

// From here on most functions come in pairs that differ only in the version constant or the trait
// struct they pass. A change of behaviour belongs in the shared function behind the pair, or the
// two versions drift apart.
int ZEXconfig_routing_ospf_area_area_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_area_area_type_parse(text, value);
}
int ZEXconfig_routing_ipv6_ospf_area_area_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_area_area_type_parse(text, value);
}
const char *ZEXconfig_routing_ospf_area_area_type_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_area_area_type_stringize(value);
}
const char *ZEXconfig_routing_ipv6_ospf_area_area_type_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_area_area_type_stringize(value);
}
int ZEXconfig_routing_ospf_area_def_route_metric_type_parse(const char *text, uint32_t *value) {
    return metric_type_parse(text, value, __func__);
}
int ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_parse(const char *text, uint32_t *value) {
    return metric_type_parse(text, value, __func__);
}
const char *ZEXconfig_routing_ospf_area_def_route_metric_type_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_metric_type_stringize(value);
}
const char *ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_metric_type_stringize(value);
}

int ZEXconfig_routing_ospf_areas_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_areas_search_area(list, name, root, kV4);
}
int ZEXconfig_routing_ipv6_ospf_areas_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_areas_search_area(list, name, root, kV6);
}
int ZEXconfig_routing_ospf_areas_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospf_areas_create_area(list, name, root, err, kV4);
}
int ZEXconfig_routing_ipv6_ospf_areas_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospf_areas_create_area(list, name, root, err, kV6);
}
int ZEXconfig_routing_ospf_areas_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_areas_alloc_area(list, name, root, kV4);
}
int ZEXconfig_routing_ipv6_ospf_areas_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_areas_alloc_area(list, name, root, kV6);
}
// The version is not passed on for names: the list handed in already belongs to one version, and
// the ids are listed the same way for both.
int ZEXconfig_routing_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                           uint32_t *length) {
    return ZEXconfig_routing_common_ospf_areas_names_get(root, list, filter, buffer, size, length);
}
int ZEXconfig_routing_ipv6_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                                uint32_t *length) {
    return ZEXconfig_routing_common_ospf_areas_names_get(root, list, filter, buffer, size, length);
}
// Both versions return the same static buffer, so a name obtained for an OSPF area is overwritten
// by the next call for an OSPFv3 area as well. Copy the text if it has to last.
const char *ZEXconfig_routing_ospf_area_name_get(const void *area) { return ZEXconfig_routing_common_ospf_area_name_get(area, kV4); }
const char *ZEXconfig_routing_ipv6_ospf_area_name_get(const void *area) {
    return ZEXconfig_routing_common_ospf_area_name_get(area, kV6);
}
int ZEXconfig_routing_ospf_area_name_set(void *area, const char *name) {
    return ZEXconfig_routing_common_ospf_area_name_set(area, name, kV4);
}
int ZEXconfig_routing_ipv6_ospf_area_name_set(void *area, const char *name) {
    return ZEXconfig_routing_common_ospf_area_name_set(area, name, kV6);
}

int ZEXconfig_check_routing_ospf_area_enable(void *root, void *area, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return area_enable_check<Areas2>(root, area, value, size, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_area_enable(void *root, void *area, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return area_enable_check<Areas3>(root, area, value, size, err, __func__);
}
int ZEXconfig_check_routing_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_area_area_type(root, area, value, size, err, kV4);
}
int ZEXconfig_check_routing_ipv6_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_area_area_type(root, area, value, size, err, kV6);
}
int ZEXconfig_check_routing_ospf_area_default_information_originate(void *root, void *area, const void *value, uint32_t size,
                                                                    ZEXobject_error_description *err) {
    return originate_check(root, area, value, size, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate(void *root, void *area, const void *value,
                                                                         uint32_t size, ZEXobject_error_description *err) {
    return originate_check(root, area, value, size, err, __func__);
}
// The route cost has no rule of its own; it goes to the common metric check, the same one that
// check_area runs on the stored cost.
int ZEXconfig_check_routing_ospf_area_def_route_cost(void *root, void *area, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, area, value, size, err);
}
int ZEXconfig_check_routing_ipv6_ospf_area_def_route_cost(void *root, void *area, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric(root, area, value, size, err);
}
int ZEXconfig_check_routing_ospf_area_def_route_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric_type(root, area, value, size, err);
}
int ZEXconfig_check_routing_ipv6_ospf_area_def_route_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                                 ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_metric_type(root, area, value, size, err);
}

int ZEXconfig_check_routing_ospf_area(ZEXconfigs *cfgs, void *area, ZEXobject_error_description *err) {
    return check_area<Areas2>(cfgs, area, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_area(ZEXconfigs *cfgs, void *area, ZEXobject_error_description *err) {
    return check_area<Areas3>(cfgs, area, err, __func__);
}
int ZEXconfig_routing_ospf_check_for_disable_or_delete_area(void *area, void *root, ZEXobject_error_description *err) {
    return disable_or_delete<Areas2>(area, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ospf_check_for_disable_or_delete_area(void *area, void *root, ZEXobject_error_description *err) {
    return disable_or_delete<Areas3>(area, root, err, __func__);
}
// The last argument is part of the signature but has no name and no effect on the reset.
int ZEXconfig_routing_ospf_area_default(void *area, void *root, ZEXobject_error_description *err, uint32_t) {
    return area_reset<Areas2>(area, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ospf_area_default(void *area, void *root, ZEXobject_error_description *err, uint32_t) {
    return area_reset<Areas3>(area, root, err, __func__);
}
int ZEXconfig_vrf_users_ospf_areas(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users(kV4, root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_ipv6_ospf_areas(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users(kV6, root, vrf, user, __func__);
}


// The two twins differ in their second parameter: OSPF takes the process number, OSPFv3 takes the
// instance object and reads the number from it.
int ZEXconfig_check_routing_ospf_areas(ZEXconfigs *cfgs, uint32_t process, ZEXobject_error_description *err) {
    return check_areas<Areas2>(cfgs, process, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_areas(ZEXconfigs *cfgs, const void *ospf, ZEXobject_error_description *err) {
    // Tested here because the process is read from the instance before check_areas makes its own
    // tests.
    if (!given(__func__, __LINE__, {{ospf, "o"}})) return -1;
    return check_areas<Areas3>(cfgs, static_cast<const Ospf *>(ospf)->process, err, __func__);
}

// The const lookup does the work. Casting the const away is valid here because the caller passed a
// root it may modify.
ZEXconfig_routing_ospf_areas_t *ZEXconfig_routing_ospf_areas_of(void *root, uint32_t ip_version) {
    return const_cast<Areas *>(ZEXconfig_routing_ospf_areas_of_const(root, ip_version));
}
// Picks the area list of one version out of the root. The result points into the root and is not a
// copy, so it is valid only as long as the root is. A null root gives null.
const ZEXconfig_routing_ospf_areas_t *ZEXconfig_routing_ospf_areas_of_const(const void *root, uint32_t ip_version) {
    if (!root) return nullptr;
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    return by_version<Areas>(ip_version, r.ospf_areas, r.ipv6_ospf_areas);
}

// ---- Enumerations ------------------------------------------------------------------

int ZEXconfig_routing_common_ospf_area_area_type_parse(const char *text, uint32_t *value) {
    if (!given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    // An unknown word still stores a value: kTypeNone is written, so the caller's variable does
    // not keep an old type after a failed parse.
    if (ZEXconfig_enum_parse(&kTypesT, text, value) == 0) return 0;
    *value = kTypeNone;
    ZEX_LOG_ERR("<%s> unknown mode: '%s'", __func__, text);
    return -1;
}
const char *ZEXconfig_routing_common_ospf_area_area_type_stringize(uint32_t value) {
    if (const char *t = ZEXconfig_enum_stringize(&kTypesT, value)) return t;
    // kTypeNone has no word, and asking for it is normal, so it gives null without a log entry.
    // Other values outside the table are logged before null is returned.
    if (value != kTypeNone) ZEX_LOG_ERR("<%s> unknown protocol: '%d'", __func__, static_cast<int>(value));
    return nullptr;
}

// ---- Names, search, create ----------------------------------------------------------

const char *ZEXconfig_routing_common_ospf_area_name_get(const void *area, uint32_t ip_version) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // One buffer for all calls: the returned pointer stays valid, but its text changes with
        // the next call, and calls from several threads share it.
        static char name[74];
        // The function name is spelled out because __func__ inside the lambda would name the
        // lambda's call operator.
        if (!given("ZEXconfig_routing_common_ospf_area_name_get", __LINE__, {{area, "o"}})) return nullptr;
        if (!ospf_version(ip_version, "ZEXconfig_routing_common_ospf_area_name_get")) return nullptr;
        const auto *a = static_cast<const Area *>(area);
        const std::string id = dotted(*a), vrf = field(a->vrf);
        if (id.empty()) return log_err("ZEXconfig_routing_common_ospf_area_name_get", "ZEXconfig_dot_decimal_stringize failed"), nullptr;
        const int n = vrf.empty() ? snprintf(name, sizeof name, "area %d %s", static_cast<int>(a->process), id.c_str())
                                  : snprintf(name, sizeof name, "area %d %s vrf %s", static_cast<int>(a->process), id.c_str(),
                                             vrf.c_str());
        // A name that did not fit is answered with null and not returned cut, since a cut name
        // could be read back as a different key.
        return n > 0 && static_cast<size_t>(n) < sizeof name ? name : nullptr;
    });
}

// Stores the key taken from an element name. The area is written only after the name, the process
// and the id have been accepted, so a refused name leaves the old key in place.
int ZEXconfig_routing_common_ospf_area_name_set(void *area, const char *name, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{area, "o"}, {name, "name"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    // Process 0 is refused because it stands for an area that has no key yet.
    if (scan_key(name, key) < 2 || key.process == 0) return -1;
    if (!id_parses(key)) return log_err(__func__, "ZEXconfig_dot_decimal_parse failed");
    auto *a = static_cast<Area *>(area);
    memcpy(&a->area, &key.id, sizeof key.id);
    a->process = static_cast<uint32_t>(key.process);
    zex::og::copy_cut(a->vrf, key.vrf);
    return 0;
}

// Returns the slot index of the area with this key, or a negative value for a name that does not
// parse. The key is rebuilt from the text and compared by value, so the comparison does not depend
// on how the id was written.
int ZEXconfig_routing_common_ospf_areas_search_area(void *list, const char *name, void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    if (scan_key(name, key) < 2 || !id_parses(key)) return -1;
    return zex::og::find(static_cast<const Areas *>(list),
                         [&](const Area &a) { return is(a, key.id, static_cast<uint32_t>(key.process), key.vrf); });
}

// Takes a slot in the list for a new area. The key is parsed here only so that a bad name or a bad
// id gets its own message; take_inline receives the name itself, not the parsed key.
int ZEXconfig_routing_common_ospf_areas_create_area(void *list, const char *name, void *root,
                                                    ZEXobject_error_description *err, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    if (scan_key(name, key) < 2) return zex::err::write(err, "wrong format: '%s'", name), -1;
    if (!id_parses(key)) return zex::err::write(err, "wrong dot decimal format: '%s'", key.id_text), -1;
    return zex::og::take_inline<Areas>(list, name, root, err, "Maximum number of OSPF areas: %d, delete some first", __func__,
                                       __LINE__);
}

// Gives the first free slot without claiming it. The name must not be null, but its content plays
// no part in the choice.
int ZEXconfig_routing_common_ospf_areas_alloc_area(void *list, const char *name, void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    if (!ospf_version(ip_version, __func__)) return -1;
    return zex::og::first_free(static_cast<const Areas *>(list));
}

// Adds the ids of matching areas to the caller's buffer, as ids only, without process or VRF. Ids
// added before a later failure are not taken out again.
int ZEXconfig_routing_common_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer,
                                                  uint32_t *size, uint32_t *length) {
    if (!given(__func__, __LINE__, {{list, "o"}, {filter, "str"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    (void)root;
    bool by_iface = strstr(filter, "interface") != nullptr;
    int process = 0;
    char vrf[32] = {};
    if (by_iface) {
        char iface[32] = {};
        // Skips "interface " with its blank, which is 10 characters: "interface eth0" leaves
        // "eth0". A filter with nothing after that prefix leaves iface empty instead of reading
        // past the end of the text.
        if (strlen(filter) > 10) snprintf(iface, sizeof iface, "%s", filter + 10);
        ZEXconfig_iface_desc_t desc;
        if (ZEXconfig_iface_parse_desc_try(iface, &desc) != 0) {
            log_dbg(__func__, "ZEXconfig_iface_parse_desc_try failed");
            return log_dbg(__func__, "ospf_areas_names_get_by_iface failed");
        }
    } else {
        // The other filter form is a process number with an optional VRF: "1 red" selects process
        // 1 in VRF red. With "1" alone one field is read, which is enough, and vrf keeps its empty
        // starting value.
        if (zex::core::KeyScan(filter).num(process).word(vrf).result() < 1) {
            log_dbg(__func__, "sscanf failed");
            return log_dbg(__func__, "ospf_areas_names_get_by_id failed");
        }
    }
    for (const Area &a : static_cast<const Areas *>(list)->element) {
        if (!ZEXobject_in_use(&a) || (!by_iface && (a.process != static_cast<uint32_t>(process) || !same_vrf(a.vrf, vrf)))) continue;
        const std::string id = dotted(a);
        if (id.empty()) {
            log_dbg(__func__, "ZEXconfig_dot_decimal_stringize failed");
            return log_dbg(__func__, by_iface ? "ospf_areas_names_get_by_iface failed" : "ospf_areas_names_get_by_id failed");
        }
        if (ZEXconfig_buffer_add(buffer, size, length, id.c_str()) != 0) return -1;
    }
    return 0;
}


// ---- Attribute checks ------------------------------------------------------------------

int ZEXconfig_routing_common_check_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err, uint32_t ip_version) {
    // Indexed by the area type, so the order has to follow the enumerators from stub to totally
    // nssa. Entry 0 is null because the normal type is no error; the range test below keeps it
    // from being printed.
    static const char *const kBackbone[] = {nullptr, "stub", "totally stubby", "nssa", "totally nssa"};
    const int go = value_guard(__func__, __LINE__, root, area, value, size, err);
    // A negative result is a failure, and 0 ends the check with success; only a positive result
    // leads to the rules below.
    if (go <= 0) return go;
    if (!ospf_version(ip_version, __func__)) return -1;
    const auto *a = static_cast<const Area *>(area);
    const uint32_t type = zex::core::u32_of(value);
    const ZEXconfig_dot_decimal_t id = area_id(*a);
    if (id == 0) {
        if (type >= ZEXconfig_routing_ospf_area_stub && type <= ZEXconfig_routing_ospf_area_totally_nssa)
            return zex::err::write(err, "check : backbone area cannot can be %s", kBackbone[type]), -1;
        return 0;
    }
    // The counterpart of the rule in the default_information_originate check. Each attribute is
    // tested against the stored value of the other, so whichever of the two is set second is the
    // one refused.
    if (type == ZEXconfig_routing_ospf_area_totally_nssa && a->default_information_originate)
        return zex::err::write(err, "check : only NSSA areas with summary propagation can use NSSA default route"), -1;
    return 0;
}

int ZEXconfig_routing_common_check_ospf_area_default_information_originate(void *root, void *area, const void *value,
                                                                           uint32_t size, ZEXobject_error_description *err,
                                                                           uint32_t area_type) {
    const int go = value_guard(__func__, __LINE__, root, area, value, size, err);
    if (go <= 0) return go;
    // The area type comes in as an argument, not from the area. The value is not inspected at this
    // point: once the guard has let it through, the type alone decides.
    if (area_type == ZEXconfig_routing_ospf_area_totally_nssa)
        return zex::err::write(err, "check : only NSSA areas with summary propagation can use NSSA default route"), -1;
    return 0;
}

// Metric type 2 needs an NSSA or totally NSSA area that already originates the default route, so
// when setting up an area the type comes first, then default_information_originate, then the
// metric type. Switching origination off later is not tested against the metric type by its own
// check; check_area finds it when it runs this rule on the stored values.
int ZEXconfig_routing_common_check_ospf_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, area, value, size, err);
    if (go <= 0) return go;
    // Other values pass here without a look at the area type, so the initial metric type 1 fits a
    // normal area.
    if (zex::core::u32_of(value) != 2) return 0;
    const auto *a = static_cast<const Area *>(area);
    if (a->area_type == ZEXconfig_routing_ospf_area_nssa || a->area_type == ZEXconfig_routing_ospf_area_totally_nssa) {
        if (a->default_information_originate) return 0;
        return zex::err::append(err, "check 'OSPF %d': cannot set OSPF metric type 2, configure 'default-information-originate' first",
                                a->process),
               -1;
    }
    // Reached for type 2 in an area that is neither kind of NSSA. Both refusals in this function
    // use append, where the other attribute checks use write.
    return zex::err::append(err, "check 'OSPF %d': only NSSA areas can use default metric type", a->process), -1;
}

// Counts the enabled areas of one process in one VRF. Missing arguments or an unknown version give
// -1, which disable_or_delete treats like each other count that is not 2. Disabled areas are left
// out, so an area that is configured but switched off does not count as a second area.
int ZEXconfig_routing_ospf_get_areas_count(const void *areas, uint32_t process, const char *vrf, uint32_t ip_version) {
    if (!areas || !vrf) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    int count = 0;
    for (const Area &a : static_cast<const Areas *>(areas)->element)
        if (ZEXobject_in_use(&a) && a.enable && a.process == process && same_vrf(a.vrf, vrf)) ++count;
    return count;
}

}  // extern "C"
