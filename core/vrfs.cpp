// The VRF list, the VRF node and the route-target lists inside each VRF.
#include <cstdlib>
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "lh.h"
#include "zexconfig/core.h"
#include "zexconfig/vrfs.h"
#include "error_record.hpp"
#include "marks.hpp"
#include "core/list_kinds.hpp"
#include "core/slot_scan.hpp"

namespace {

using V = ZEXconfig_vrf_t;
using L = ZEXconfig_vrfs_t;
using T = ZEXconfig_vrf_routing_target_t;
using TL = ZEXconfig_vrf_routing_targets_t;

// Bits 1 and 2 on the node, bit 2 on every ancestor: the node changed.
using zex::mark_changed;

// Copies at most 31 characters of a VRF name and always ends it.
void copy_vrf_name(char (&dst)[ZEXCONFIG_VRF_NAME_SIZE], const char *src) {
    // strncpy fills the rest of the field with zeros, so no tail of a longer old name remains, but
    // it writes no end mark when the source fills the field. The next line supplies it.
    strncpy(dst, src, sizeof dst);
    dst[sizeof dst - 1] = 0;
}

constexpr int kRibMax = 0;  // RIB sizes carry no default: init writes them

// Each row ties an option key to a field of the VRF and, where given, to the check for its value.
// The VRF's own name is not a row: it goes through the name callbacks in kVrfsDecl.
constexpr zex::AttrDecl kVrfAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(V, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, bgp_rib_max_size), "bgp-rib-max-size")
        .with_check(ZEXconfig_check_vrf_bgp_rib_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, ospf_rib_max_size), "ospf-rib-max-size")
        .with_check(ZEXconfig_check_vrf_ospf_rib_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, isis_rib_max_size), "isis-rib-max-size")
        .with_check(ZEXconfig_check_vrf_isis_rib_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, ipv6_bgp_rib_max_size), "ipv6-bgp-rib-max-size")
        .with_check(ZEXconfig_check_vrf_ipv6_bgp_rib_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, ipv6_ospf_rib_max_size), "ipv6-ospf-rib-max-size")
        .with_check(ZEXconfig_check_vrf_ipv6_ospf_rib_max_size),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, ipv6_isis_rib_max_size), "ipv6-isis-rib-max-size")
        .with_check(ZEXconfig_check_vrf_ipv6_isis_rib_max_size),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, ssh_server_enable), "ssh-server-enable"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(V, ssh_server_access_addresses), "ssh-server-access-addresses")
        .with_check(ZEXconfig_check_vrf_ssh_server_access_addresses).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, dhcp_server_enable), "dhcp-server-enable")
        .with_check(ZEXconfig_check_vrf_dhcp_server_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, dhcp6_server_enable), "dhcp6-server-enable")
        .with_check(ZEXconfig_check_vrf_dhcp6_server_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, dns_lookup_enable), "dns-lookup-enable"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(V, dns_source_address), "dns-source-address"),
    zex::attr(ZEXOBJ_T_ROUTE_DISTINGUISHER, ZEX_FIELD(V, rd), "rd"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(V, local_policy_route_map), "local-policy-route-map")
        .with_check(ZEXconfig_check_vrf_local_policy_route_map).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, telnet_server_enable), "telnet-server-enable"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(V, telnet_server_access_addresses), "telnet-server-access-addresses")
        .with_check(ZEXconfig_check_vrf_telnet_server_access_addresses).reference(),
};
// Adding or removing a row means changing this number too, so the table cannot lose an entry
// unnoticed.
static_assert(std::size(kVrfAttrs) == 17);

// Both lists share one type and one reflection. Only their import flag tells them apart at run
// time, and ZEXconfig_init_vrf sets it.
constexpr zex::ChildDecl kVrfChildren[] = {
    zex::child(ZEX_FIELD(V, import_targets), "import-targets", ZEXconfig_vrf_routing_targets_reflection_init),
    zex::child(ZEX_FIELD(V, export_targets), "export-targets", ZEXconfig_vrf_routing_targets_reflection_init),
};
constexpr zex::NodeDecl kVrfDecl = zex::map("vrf_ref_init", kVrfAttrs, kVrfChildren);

// VRFs are stored inside the list itself, so a slot always holds a record and being in use is a
// mark on it. That is why there is no clear callback here, unlike the route-target list, which
// holds pointers.
constexpr zex::NodeDecl kVrfsDecl = zex::list(
    "vrfs_ref_init", ZEXobject_kind_list, ZEXCONFIG_VRFS_CNT,
    zex::ElementDecl{sizeof(V), ZEXconfig_vrf_reflection_init, ZEXconfig_vrf_name_get, ZEXconfig_vrf_name_set,
                     nullptr},
    zex::Callbacks{
        .search = ZEXconfig_vrfs_search,
        .create = ZEXconfig_vrfs_create,
        .alloc = ZEXconfig_vrfs_alloc,
        .private_ = ZEXconfig_vrfs_private,
    });

// A route target has no attributes: its whole value is its name, read and written by the name
// callbacks.
constexpr zex::NodeDecl kTargetDecl = zex::leaf("vrf_routing_target_ref_init", {});

// Built in a function because slot_offset has to be changed after zex::list has made the
// declaration.
constexpr zex::NodeDecl targets_decl() {
    zex::NodeDecl d = zex::list(
    "vrf_routing_targets_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_VRF_ROUTING_TARGETS_CNT,
    zex::ElementDecl{sizeof(T), ZEXconfig_vrf_routing_target_reflection_init, ZEXconfig_vrf_routing_target_name_get,
                     ZEXconfig_vrf_routing_target_name_set, ZEXconfig_vrf_routing_target_default_get},
    zex::Callbacks{
        .names_get = ZEXconfig_vrf_routing_targets_names_get,
        .create = ZEXconfig_vrf_routing_targets_create,
        .alloc = ZEXconfig_vrf_routing_targets_alloc,
        .private_ = ZEXconfig_vrf_routing_targets_private,
        .clear = ZEXconfig_vrf_routing_targets_clear,
    });
    d.slot_offset = offsetof(TL, element);  // the VRF name and direction come first
    return d;
}
constexpr zex::NodeDecl kTargetsDecl = targets_decl();

// Returns the lowest unused slot, or -1 when the list is full. Alloc and create both ask it, so
// they agree on the slot as long as the list does not change between them.
int first_free_vrf(const L *l) {
    for (int i = 0; i < ZEXCONFIG_VRFS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

// The slot that create would take: an empty one or one whose element is not in use.
int first_free_target(const TL *l) {
    // A null pointer and a record not in use both count as free, so the caller must be ready for
    // either.
    for (int i = 0; i < ZEXCONFIG_VRF_ROUTING_TARGETS_CNT; ++i)
        if (!ZEXobject_in_use(l->element[i])) return i;
    return -1;
}

// Returns false for text that does not parse and then leaves *v untouched, because the fields are
// written back only after success.
bool parse_target(const char *text, ZEXconfig_route_distinguisher_t *v) {
    // The packed fields are filled through aligned copies.
    uint32_t global = v->global, local = v->local;
    uint16_t type = v->type;
    if (ZEXconfig_bgp_extcommunity_parse_data(text, &global, &local, &type) != 0) return false;
    v->global = global, v->local = local, v->type = type;
    return true;
}

// The buffer must hold ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE bytes, as that size is passed on
// without being checked here.
char *stringize_target(const T *t, char *buf) {
    return ZEXconfig_bgp_extcommunity_data_stringize(buf, ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE, t->value.global,
                                                     t->value.local, t->value.type, ":");
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(vrfs, kVrfsDecl)
ZEX_REFLECTION_INIT(vrf, kVrfDecl)
ZEX_REFLECTION_INIT(vrf_routing_targets, kTargetsDecl)
ZEX_REFLECTION_INIT(vrf_routing_target, kTargetDecl)

void ZEXconfig_init_vrfs(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrfs, ZEXconfig_vrfs_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<L *>(o);
    // All slots are prepared at once, used or not, with the list as parent. Create can then take a
    // slot by marking it alone.
    for (auto &v : l->element) ZEXconfig_init_vrf(&v, l);
}

void ZEXconfig_init_vrf(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrf, ZEXconfig_vrf_reflection_init, __func__, __LINE__, false)) return;
    auto *v = static_cast<V *>(o);
    ZEXconfig_init_vrf_routing_targets(&v->import_targets, v);
    ZEXconfig_init_vrf_routing_targets(&v->export_targets, v);
    ZEXconfig_init_route_distinguisher(&v->rd);
    ZEXconfig_init_ip_source(&v->dns_source_address);
    // The direction is set after the lists are initialised, since their init gets only a parent
    // and cannot know which of the two lists it has been given.
    v->export_targets.import = 0;
    v->import_targets.import = 1;
    // Only the first byte is cleared, which is enough to make each text read as empty.
    v->name[0] = v->description[0] = v->local_policy_route_map[0] = 0;
    v->ssh_server_access_addresses[0] = v->telnet_server_access_addresses[0] = 0;
    v->bgp_rib_max_size = v->ospf_rib_max_size = v->isis_rib_max_size = kRibMax;
    v->ipv6_bgp_rib_max_size = v->ipv6_ospf_rib_max_size = v->ipv6_isis_rib_max_size = kRibMax;
    v->ssh_server_enable = v->dhcp_server_enable = v->dhcp6_server_enable = 0;
    v->dns_lookup_enable = v->telnet_server_enable = 0;
}

// Only reports the slot that create would take; nothing is marked, so two calls in a row give the
// same index.
int ZEXconfig_vrfs_alloc(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free_vrf(static_cast<L *>(o));
}

int ZEXconfig_vrfs_search(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const L *>(o);
    // A name that is not the global table's equals only itself: the bytes
    // are compared without asking each VRF's name whether it is the global one.
    const bool global = lh_netns_is_default(name);
    // A slot must be in use to match, so a name left in a freed slot is not found. Names other
    // than the global one are compared byte for byte: "red" does not find "Red".
    for (int i = 0; i < ZEXCONFIG_VRFS_CNT; ++i) {
        const ZEXconfig_vrf_t &v = l->element[i];
        if (ZEXobject_in_use(&v) && (global ? lh_netns_eq(v.name, name) : strcmp(v.name, name) == 0))
            return i;
    }
    return -1;
}

// Unlike alloc and search, this needs a non-null err, because a full list is reported through it.
int ZEXconfig_vrfs_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(o);
    const int idx = first_free_vrf(l);
    if (idx < 0) {
        if (!zex::err::replace(err, "Maximum number of VRFs: %d, delete some first", ZEXCONFIG_VRFS_CNT))
            zex::null_line(__func__, __LINE__, "err->end");
        return -1;
    }
    // Only the mark is set here. The name is written by ZEXconfig_vrf_name_set, and the copies in
    // the target lists by ZEXconfig_vrfs_private.
    ZEXobject_set_in_use(&l->element[idx].hdr, 1);
    return idx;
}

// Gives both route-target lists their own copy of the VRF name. They use it in the message for a
// full list and pass it on to each target, so this has to run before the targets' own private
// step.
int ZEXconfig_vrfs_private(void *o, const char *name, uint32_t idx, void *root) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // idx is unsigned, so this one comparison covers every bad value. The comma logs first and
    // then returns -1.
    if (idx >= ZEXCONFIG_VRFS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_VRFS_CNT - 1), -1;
    V &v = static_cast<L *>(o)->element[idx];
    copy_vrf_name(v.import_targets.vrf_name, name);
    copy_vrf_name(v.export_targets.vrf_name, name);
    return 0;
}

const char *ZEXconfig_vrf_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const char *n = static_cast<const V *>(o)->name;
    // A VRF without a name answers null, not an empty text. Otherwise the pointer leads into the
    // record and follows later changes of the name.
    return n[0] ? n : nullptr;
}

int ZEXconfig_vrf_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty VRF field means the global VRF: a VRF cannot be named so.
    // The field stays as it was and the name is refused, so that a load
    // never takes a slot into use that no name can save or reach again.
    if (!name[0]) return -1;
    // Writes the name field alone. The copies held by the target lists and their targets keep the
    // old text until the private steps run.
    auto *v = static_cast<V *>(o);
    if (!ZEXconfig_snprintf(v->name, sizeof v->name, v->name, "%s", name))
        return zex::null_line(__func__, __LINE__, "ptr", -1);
    return 0;
}

// ---- Route targets ----

void ZEXconfig_init_vrf_routing_targets(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrf_routing_targets,
                          ZEXconfig_vrf_routing_targets_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<TL *>(o);
    // Drops the pointers without freeing them, so this is for a new list, not for one that still
    // owns target records.
    memset(l->element, 0, sizeof l->element);
}

void ZEXconfig_init_vrf_routing_target(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrf_routing_target, ZEXconfig_vrf_routing_target_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    ZEXconfig_init_route_distinguisher(&t->value);
}

// Uses the same slot choice as create and neither parses the name nor allocates, so an index from
// here does not mean that create will accept the text.
int ZEXconfig_vrf_routing_targets_alloc(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free_target(static_cast<TL *>(o));
}

int ZEXconfig_vrf_routing_targets_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<TL *>(o);
    ZEXconfig_route_distinguisher_t scratch{};
    // The text is parsed into a scratch value first, so a bad target fails before a slot is chosen
    // or memory taken.
    if (!parse_target(name, &scratch)) return -1;
    const int idx = first_free_target(l);
    if (idx < 0) {
        zex::err::replace(err, "Maximum number of %s route-targets in VRF %s: %d, delete some first",
                                      l->import ? "import" : "export", l->vrf_name, ZEXCONFIG_VRF_ROUTING_TARGETS_CNT);
        return -1;
    }
    // The slot may still hold a record that is no longer in use. That record is reused, and only
    // an empty slot gets a new one.
    T *slot = l->element[idx];
    if (!slot) {
        slot = static_cast<T *>(ZEXobject_element_zalloc(sizeof(T)));
        if (!zex::given(
                __func__, __LINE__, {{slot, "targets->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
            return -1;
        }
        // From here on the list owns the record; ZEXconfig_vrf_routing_targets_clear frees it. The
        // list is also passed as its parent, which the change marks need to reach the ancestors.
        l->element[idx] = slot;
        ZEXconfig_init_vrf_routing_target(slot, l);
    }
    ZEXobject_set_in_use(&slot->hdr, 1);
    // The same text has already parsed into the scratch value, so the result is not tested again.
    parse_target(name, &slot->value);
    return idx;
}

int ZEXconfig_vrf_routing_targets_private(void *o, const char *name, uint32_t idx, void *root) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    auto *l = static_cast<TL *>(o);
    // The range is tested first, so the array is not read past its end. An index out of range and
    // an empty slot give the same error.
    if (idx >= ZEXCONFIG_VRF_ROUTING_TARGETS_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "targets->element[idx]", -1);
    T *t = l->element[idx];
    // Each target carries its own VRF name and direction, taken from the list and not from the
    // arguments. The list must have received its name from ZEXconfig_vrfs_private by then.
    copy_vrf_name(t->vrf_name, l->vrf_name);
    t->import = l->import;
    return 0;
}

int ZEXconfig_vrf_routing_targets_names_get(void *root, void *o, const char *, char **buff_str, uint32_t *buff_size,
                                            uint32_t *buff_curr_size) {
    if (!zex::given(__func__, __LINE__,
                    {{root, "root"}, {o, "o"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                     {buff_curr_size, "buff_curr_size"}}))
        return -1;
    const auto *l = static_cast<const TL *>(o);
    for (const T *t : zex::core::slots(*l)) {
        // Listing stops at the first slot not in use, so it counts on the used ones standing
        // together at the front. With slots 0 and 1 used and 2 free, two names are added.
        if (!ZEXobject_in_use(t)) break;
        char buf[ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE] = {};
        if (!stringize_target(t, buf)) return zex::null_line(__func__, __LINE__, "end", -1);
        if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, buf) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_vrf_routing_targets_clear(void *o, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *l = static_cast<TL *>(o);
    if (idx >= ZEXCONFIG_VRF_ROUTING_TARGETS_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "targets->element[idx]", -1);
    // The mark has to come before the free: it is set on the record and on its ancestors, which
    // are reached through the record.
    mark_changed(l->element[idx]);
    free(l->element[idx]);
    // Emptying the pointer makes the slot free for create and turns a second clear of the same
    // index into an error instead of a second free.
    l->element[idx] = nullptr;
    return 0;
}

// Two static buffers are used in turn, so two names can be held at once, for example to compare
// them. A third call overwrites the first result.
const char *ZEXconfig_vrf_routing_target_name_get(const void *o) {
    static char bufs[2][ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE];
    static uint8_t turn;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char *b = bufs[turn ^= 1];
    // Zeroed because the result of the conversion is not looked at: if it writes nothing, the
    // caller gets an empty text and not an older name.
    memset(b, 0, ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE);
    stringize_target(static_cast<const T *>(o), b);
    return b;
}

int ZEXconfig_vrf_routing_target_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Setting the name replaces the target's value. Text that does not parse gives -1 and leaves
    // the old value in place.
    return parse_target(name, &static_cast<T *>(o)->value) ? 0 : -1;
}

void *ZEXconfig_vrf_routing_target_default_get(void) {
    // Made once, on the first call; later calls return the same record, so callers must treat it
    // as shared.
    static T *rec = zex::og::default_record<T>(ZEXconfig_init_vrf_routing_target);
    return rec;
}

int ZEXconfig_vrf_routing_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *t = static_cast<T *>(o);
    // The type is checked before anything is cleared, so a node of another kind is left as it was.
    if (t->hdr.type != ZEXconfig_type__vrf_routing_target) return -1;
    // The parent is saved before the clear, because the init after it needs the link to put the
    // target back under its list.
    void *parent = t->hdr.parent;
    ZEXobject_clear(t, root, err, flags);
    ZEXconfig_init_vrf_routing_target(t, parent);
    // Sorting comes last, so the list is ordered by the reset value. It happens only when the
    // caller sets this flag and the target has a parent.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

}  // extern "C"
