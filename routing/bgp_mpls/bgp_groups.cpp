// BGP peer groups: the list of an instance keyed by name, the group node
// with the neighbour settings its members inherit, the reset refused while a
// neighbour or listen range names the group, the chain rule (a missing
// group, a loop), and the groups' address families with their checks.
#include <cstring>
#include <string>
#include <vector>

#include "bgp_internal.hpp"
#include "core/index_scope.hpp"
#include "zexconfig/routing_core.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

using G = Group;
using GA = GroupAf;

int auth_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_group_auth_algorithm_parse(t, v); }

// Adapts the search by name to the callback signature. Neither the root nor the error description
// is needed, since names are compared within the list and a miss is just -1.
int groups_search_cb(void *l, const char *n, void *, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_groups_search(l, n);
}

// The defaults here and the values written by ZEXconfig_init_routing_bgp_group have to agree. The
// keepalive, holdtime and two error-wait fields use kUnset, which keeps a configured 0 apart from
// "not configured"; the fields with a default of 0 rely on the wipe in init.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, allow_local_as), "allow-local-as").dflt(0),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(G, as), "as").dflt(0),
    zex::enumeration(ZEX_FIELD(G, auth_algorithm), "auth-algorithm", ZEXconfig_routing_bgp_group_auth_algorithm_stringize,
                     auth_parse_cb)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, connection_mode), "connection-mode"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, ebgp_multihop), "ebgp-multihop").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, error_wait), "error-wait").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, error_wait_max), "error-wait-max").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(G, fake_as), "fake-as").dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, fake_as_no_prepend), "fake-as-no-prepend"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, fake_as_replace_as), "fake-as-replace-as"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, fall_over_bfd), "fall-over-bfd"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, fall_over_route_map), "fall-over-route-map")
        .with_check(ZEXconfig_check_routing_bgp_group_fall_over_route_map).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, graceful_restart), "graceful-restart"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, graceful_restart_timeout), "graceful-restart-timeout").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, group_name), "group-name").with_check(ZEXconfig_check_routing_bgp_group_group_name),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, holdtime), "holdtime").dflt(kUnset),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, inherit_ospf_cost), "inherit-ospf-cost"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, is_rr_client), "is-rr-client"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, keepalive), "keepalive").dflt(kUnset),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(G, password), "password"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(G, update_source), "update-source"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, weight), "weight"),
};
// The address family list is embedded in the group, not pointed to, so it is created and set up
// together with its group.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(G, afs), "afs", ZEXconfig_routing_bgp_group_afs_reflection_init),
};
constexpr zex::NodeDecl kGroupDecl = zex::map("routing_bgp_group_ref_init", kAttrs, kChildren);

// Adapts alloc to the callback signature; the error description has no use there.
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_bgp_groups_alloc(l, n, r); }
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgp_groups_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_GROUPS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_routing_bgp_group_reflection_init, ZEXconfig_routing_bgp_group_name_get,
                     ZEXconfig_routing_bgp_group_name_set, ZEXconfig_routing_bgp_group_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_bgp_groups_names_get,
                   .search = groups_search_cb,
                   .create = ZEXconfig_routing_bgp_groups_create,
                   .alloc = alloc_cb,
                   .clear = ZEXconfig_routing_bgp_groups_clear});

// ---- Group address families ------------------------------------------------------

int af_order(void *o, int order) {
    // The address family type, which is the element's key, is the field converted here. Big-endian
    // order or a null object changes nothing and still returns 0.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<GA *>(o)->af_type);
    return 0;
}
int nhs_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_group_af_next_hop_self_parse(t, v); }
int rpa_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_group_af_remove_private_as_parse(t, v); }

// Four route map names and two prefix list names have their own check functions, but these lead to
// two shared bodies further down. The default of preference is kUnset and has to match what the
// init function stores.
constexpr zex::AttrDecl kAfAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, advertise_map), "advertise-map")
        .with_check(ZEXconfig_check_routing_bgp_group_af_advertise_map).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, default_originate), "default-originate"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, enable), "enable"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, exist_map), "exist-map").with_check(ZEXconfig_check_routing_bgp_group_af_exist_map).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, flow_spec_enable), "flow-spec-enable"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, in_pl), "in-pl").with_check(ZEXconfig_check_routing_bgp_group_af_in_pl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, in_route_map), "in-route-map")
        .with_check(ZEXconfig_check_routing_bgp_group_af_in_route_map).reference(),
    zex::enumeration(ZEX_FIELD(GA, next_hop_self), "next-hop-self", ZEXconfig_routing_bgp_group_af_next_hop_self_stringize,
                     nhs_parse_cb)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, next_hop_unchanged), "next-hop-unchanged"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, not_exist_map), "not-exist-map"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, out_pl), "out-pl").with_check(ZEXconfig_check_routing_bgp_group_af_out_pl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(GA, out_route_map), "out-route-map")
        .with_check(ZEXconfig_check_routing_bgp_group_af_out_route_map).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(GA, preference), "preference")
        .dflt(kUnset)
        .with_check(ZEXconfig_check_routing_bgp_group_af_preference),
    zex::enumeration(ZEX_FIELD(GA, remove_private_as), "remove-private-as",
                     ZEXconfig_routing_bgp_group_af_remove_private_as_stringize, rpa_parse_cb)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, send_community_extended), "send-community-extended"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(GA, send_label), "send-label"),
};
// The leaf helper has no argument for callbacks, so the byte order one is set on the result, still
// at compile time.
constexpr zex::NodeDecl af_decl() {
    zex::NodeDecl d = zex::leaf("routing_bgp_group_af_ref_init", kAfAttrs);
    d.cb.byte_order = af_order;
    return d;
}
constexpr zex::NodeDecl kAfDecl = af_decl();
int afs_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_group_afs_alloc(l, n, r);
}
// Elements are keyed by the numeric family type: the search callback turns the name into a number
// and compares that, not the text.
constexpr zex::NodeDecl kAfsDecl = zex::list(
    "routing_bgp_group_afs_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_AFS_CNT,
    zex::ElementDecl{sizeof(GA), ZEXconfig_routing_bgp_group_af_reflection_init, ZEXconfig_routing_bgp_group_af_name_get,
                     ZEXconfig_routing_bgp_group_af_name_set, ZEXconfig_routing_bgp_group_af_default_get},
    zex::Callbacks{.search = search_by_key<GroupAfs, uint32_t, parse_af_key, first_field_is<uint32_t>>,
                   .create = ZEXconfig_routing_bgp_group_afs_create,
                   .alloc = afs_alloc_cb,
                   .clear = ZEXconfig_routing_bgp_group_afs_clear});

// The group that owns an address family, and its instance when asked for.
const G *owner_group(const void *af, const char *fn, const Bgp **instance) {
    // Climbs from the family through its list to the group, giving the type expected at both
    // levels, so a node hung elsewhere yields null instead of a wrong cast.
    const void *g = owner_of(af, ZEXconfig_type__routing_bgp_group_afs, ZEXconfig_type__routing_bgp_group, "group", fn, __LINE__);
    if (!g) return nullptr;
    // The instance is looked up just when the caller asks for it. A failed lookup also makes the
    // whole function return null, so a caller that got a group can use its instance without a
    // further test.
    if (instance && !(*instance = instance_of(static_cast<const G *>(g), fn, __LINE__))) return nullptr;
    return static_cast<const G *>(g);
}

std::string value_text(const void *value, uint32_t size) {
    // The field may be filled to its last byte with no terminating zero; the bound keeps the read
    // inside it.
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_groups, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp_group, kGroupDecl)
ZEX_REFLECTION_INIT(routing_bgp_group_afs, kAfsDecl)
ZEX_REFLECTION_INIT(routing_bgp_group_af, kAfDecl)

void ZEXconfig_init_routing_bgp_groups(void *o, void *parent) {
    init_list<Groups>(o, parent, ZEXconfig_type__routing_bgp_groups, ZEXconfig_routing_bgp_groups_reflection_init, __func__,
                      __LINE__);
}

int ZEXconfig_routing_bgp_groups_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "groups"}, {name, "name"}, {root, "root"}})) return -1;
    // Reports a slot without reserving it. The name is tested for presence alone.
    return zex::og::first_free(static_cast<const Groups *>(list));
}

int ZEXconfig_routing_bgp_groups_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "groups"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The name isn't handed on: the new group comes from its init function with an empty name, and
    // the name setter fills it in.
    return zex::og::take_pointer(static_cast<Groups *>(list), err, ZEXconfig_init_routing_bgp_group, false,
                                 "Maximum number of BGP groups: %d, delete some first", "groups->element[idx]", __func__,
                                 __LINE__);
}

int ZEXconfig_routing_bgp_groups_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Groups *>(list), idx, "groups->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_groups_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size,
                                           uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_groups_names_get", __LINE__, {{root, "root"}, {list, "groups"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}}))
            return -1;
        int rc = 0;
        until_gap(static_cast<const Groups *>(list), [&](const G *g) {
            // The outcome of the addition is stored in rc and also decides whether the walk goes
            // on, so the first failure stops it and is what the caller gets.
            return (rc = ZEXconfig_buffer_add(buffer, size, length, field(g->name).c_str()) ? -1 : 0) == 0;
        });
        return rc;
    });
}

// Returns the slot of the group with this name, or -1 if there is none or an argument is null.
int ZEXconfig_routing_bgp_groups_search(const void *list, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_groups_search", __LINE__, {{list, "groups"}, {name, "name"}})) return -1;
        // Every neighbour check walks its group chain several times; while a
        // validation runs, the groups are found through an index of their names
        // instead of a walk over the list at every step. A slot the index gives
        // is checked against the list; a miss falls back to the walk.
        const auto *l = static_cast<const Groups *>(list);
        // The address of this variable, not its value, marks the index as the one by name, which
        // keeps it apart from an index that other code may build over the same list.
        static const char kByName = 0;
        bool fresh = false;
        // The key must be computed in the same way as in the filling loop below, from the text of
        // the name, or a lookup would miss groups that are there.
        const uint64_t key = zex::hash_bytes(name);
        // The pointer can be null, in which case the search is a plain walk; this is why the uses
        // below test it.
        zex::core::SlotIndex *index = zex::core::slot_index(list, &kByName, &fresh);
        // Filling is done once, when the index is new. Empty slots are left out.
        if (index && fresh)
            for (int i = 0; i < zex::og::capacity<Groups>(); ++i)
                if (const G *g = live(l, i)) index->add(zex::hash_bytes(field(g->name).c_str()), static_cast<uint32_t>(i));
        if (index) {
            const uint32_t slot = index->slot_of(key);
            // The slot number is held against the list's capacity before it is used to reach an
            // element.
            if (slot != zex::core::SlotIndex::kNone && slot < ZEXCONFIG_ROUTING_BGP_GROUPS_CNT) {
                const G *g = live(l, static_cast<int>(slot));
                // The index stores hashes, so two names could share a key, and a group may have
                // been renamed or removed since the filling. Comparing the real name means that a
                // wrong slot costs a walk and not a wrong answer.
                if (g && zex::og::same(g->name, name)) return static_cast<int>(slot);
            }
        }
        // Reached when there is no index, when the index doesn't know the key, or when its slot
        // didn't hold the name. The lowest matching slot is returned.
        for (int i = 0; i < zex::og::capacity<Groups>(); ++i)
            if (const G *g = live(l, i); g && zex::og::same(g->name, name)) {
                // Records the slot found by the walk, so the next search for this name can use the
                // index.
                if (index) index->learn(key, static_cast<uint32_t>(i));
                return i;
            }
        return -1;
    });
}

int ZEXconfig_check_routing_bgp_groups(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_groups_t *list,
                                       ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    int rc = 0;
    // Stops at the first group that fails, and rc carries that group's result; an empty list gives
    // 0.
    until_gap(list, [&](const G *g) { return (rc = ZEXconfig_check_routing_bgp_group(cfgs, g, err)) == 0; });
    return rc;
}

// Follows the chain of group names upwards from this group. It fails on a name that doesn't exist
// or a chain that leads back here, and succeeds when it reaches a group that names no other.
int ZEXconfig_check_routing_bgp_group(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_group_t *group,
                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_bgp_group", __LINE__, {{cfgs, "data"}, {group, "group"}, {err, "err"}})) return -1;
        const Bgp *b = instance_of(group, "ZEXconfig_check_routing_bgp_group", __LINE__);
        if (!b) return -1;
        // A loop that does not pass through this group (A names B, B names C, C
        // names B) is the loop of B and C, refused by their own rule; the walk
        // from A ends when it meets a group it has passed.
        std::vector<bool> passed(ZEXCONFIG_ROUTING_BGP_GROUPS_CNT, false);
        const G *cur = group;
        while (cur->group_name[0]) {
            const std::string wanted = field(cur->group_name);
            const int i = ZEXconfig_routing_bgp_groups_search(&b->groups, wanted.c_str());
            if (i < 0) {
                // The message names the group that holds the bad reference, which may be an
                // ancestor: if A names B and B names a missing C, checking A reports B.
                zex::err::write(err, "check 'peer-group %s': peer-group '%s' does not exist", field(cur->name).c_str(),
                                wanted.c_str());
                return -1;
            }
            // The search returns slots of live groups, so the element can be used without a null
            // test.
            cur = b->groups.element[i];
            // The test looks one step ahead. If A names B and B names A, checking A moves cur to
            // B, finds A in B's group name and reports B as the group that refers back. It has to
            // come before the test of passed, which ends in success.
            if (zex::og::same(cur->group_name, field(group->name).c_str())) {
                zex::err::write(err, "check 'peer-group %s': loop detected, peer-group '%s' refers to this peer-group",
                                field(group->name).c_str(), field(cur->name).c_str());
                return -1;
            }
            // With A naming B, B naming C and C naming B, the check of A marks B, then C, then
            // meets B again and returns 0. The checks of B and of C report the loop.
            if (passed[static_cast<size_t>(i)]) return 0;
            passed[static_cast<size_t>(i)] = true;
        }
        return 0;
    });
}

void ZEXconfig_init_routing_bgp_group(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_group, ZEXconfig_routing_bgp_group_reflection_init, __func__,
                      __LINE__))
        return;
    auto *g = static_cast<G *>(o);
    // The wipe covers the fields between the header and the address family list. The header has
    // just been set by init_element, and the list gets its own init below, so fields that need
    // zeroing must stand before afs in the struct.
    memset(reinterpret_cast<uint8_t *>(g) + sizeof g->hdr, 0, offsetof(G, afs) - sizeof g->hdr);
    // Zero would read as a configured value for these timers, so they are marked as unset after
    // the wipe.
    g->keepalive = g->holdtime = g->error_wait = g->error_wait_max = kUnset;
    // The source and the password are objects with an init of their own, which has to run after
    // the wipe or its work would be lost.
    ZEXconfig_init_ip_source(&g->update_source);
    ZEXconfig_init_password(&g->password);
    // The group is passed as the parent, and this is the link that owner_group climbs later from a
    // family back to its group.
    ZEXconfig_init_routing_bgp_group_afs(&g->afs, g);
}

void *ZEXconfig_routing_bgp_group_default_get(void) {
    // Built on the first call and shared by later ones; callers get the same pointer and must not
    // change it.
    static G *record = zex::og::default_record<G>(ZEXconfig_init_routing_bgp_group);
    return record;
}

int ZEXconfig_routing_bgp_group_default(void *group, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_group_default", __LINE__, {{group, "group"}, {root, "root"}, {err, "err"}})) return -1;
        auto *g = static_cast<G *>(group);
        // The type is tested here, before the name and the owner are read, because the pointer
        // arrives untyped.
        if (g->hdr.type != ZEXconfig_type__routing_bgp_group) return -1;
        const Bgp *b = instance_of(g, "ZEXconfig_routing_bgp_group_default", __LINE__);
        if (!b) return -1;
        // A copy of the name is taken for the two searches and their messages.
        const std::string name = field(g->name);
        int rc = 0;
        // Looks for a neighbour that names this group. The first one found is reported and ends
        // the walk, so a user with several sees them one at a time.
        until_gap(&b->neighbors, [&](const Neighbor *n) {
            if (!zex::og::same(n->group_name, name.c_str())) return true;
            zex::err::write(err, "check 'peer-group %s': peer-group is used for neighbor %s", name.c_str(),
                            address_text(n->address).c_str());
            return (rc = -1), false;
        });
        // Leaves before the listen ranges are searched, so that the message about the neighbour
        // isn't replaced by a second one.
        if (rc) return -1;
        until_gap(&b->listen_ranges, [&](const ZEXconfig_routing_bgp_listen_range_t *r) {
            if (!zex::og::same(r->group_name, name.c_str())) return true;
            zex::err::write(err, "check 'peer-group %s': peer-group is used for listen range %s", name.c_str(),
                            network_ip_stringize_prefix_static(&r->prefix));
            return (rc = -1), false;
        });
        if (rc) return -1;
        // The reset comes last, once no neighbour or listen range was found to name the group; a
        // refusal above leaves the group unchanged.
        return reset_element(group, root, err, flags, ZEXconfig_type__routing_bgp_group, ZEXconfig_init_routing_bgp_group, "ZEXconfig_routing_bgp_group_default");
    });
}

const char *ZEXconfig_routing_bgp_group_name_get(const void *group) {
    if (!given(__func__, __LINE__, {{group, "group"}})) return nullptr;
    // The pointer leads into the group itself, so it is valid as long as the group is, and its
    // text changes when the group is renamed.
    return static_cast<const G *>(group)->name;
}

int ZEXconfig_routing_bgp_group_name_set(void *group, const char *name) {
    if (!given(__func__, __LINE__, {{group, "group"}, {name, "name"}})) return -1;
    copy_name(static_cast<G *>(group)->name, name);
    return 0;
}

int ZEXconfig_routing_bgp_group_auth_algorithm_parse(const char *text, uint32_t *value) {
    // The group has no table of words of its own; both directions go to the instance-wide
    // functions, so the accepted and the printed words stay in step.
    return ZEXconfig_routing_bgp_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_bgp_group_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_auth_algorithm_stringize(value);
}

int ZEXconfig_check_routing_bgp_group_group_name(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_group_group_name", __LINE__, root, node, value, size, err); go != 1) return go;
        const auto *g = static_cast<const G *>(node);
        // Catches the direct case, a group that names itself, when the value is set. Longer loops
        // need the whole chain and are found by ZEXconfig_check_routing_bgp_group.
        if (value_text(value, size) != field(g->name)) return 0;
        zex::err::write(err, "check 'peer-group %s': peer-group can not inherit itself", field(g->name).c_str());
        return -1;
    });
}

int ZEXconfig_check_routing_bgp_group_fall_over_route_map(void *root, void *node, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_group_fall_over_route_map", __LINE__, root, node, value, size, err); go != 1) return go;
        const std::string map = value_text(value, size);
        // The route map is looked up in the tree given as root; a result of 0 is a valid slot, so
        // failure is a negative number.
        if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, map.c_str(), root) >= 0) return 0;
        zex::err::write(err, "check 'peer-group %s': specified route-map '%s' for fall-over does not exist",
                        field(static_cast<const G *>(node)->name).c_str(), map.c_str());
        return -1;
    });
}

// ---- Group address families -------------------------------------------------------------

void ZEXconfig_init_routing_bgp_group_afs(void *o, void *parent) {
    init_list<GroupAfs>(o, parent, ZEXconfig_type__routing_bgp_group_afs, ZEXconfig_routing_bgp_group_afs_reflection_init,
                        __func__, __LINE__);
}

int ZEXconfig_routing_bgp_group_afs_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "group_afs"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<const GroupAfs *>(list));
}

int ZEXconfig_routing_bgp_group_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "group_afs"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // A family type of 0 means that the name isn't known. Testing it before a slot is taken keeps
    // an element with no usable key out of the list.
    if (!ZEXconfig_routing_bgp_af_type_parse(name)) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    return zex::og::take_pointer(static_cast<GroupAfs *>(list), err, ZEXconfig_init_routing_bgp_group_af, false,
                                 "Maximum number of address family in BGP groups: %d", "group_afs->element[idx]", __func__,
                                 __LINE__);
}

int ZEXconfig_routing_bgp_group_afs_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<GroupAfs *>(list), idx, "group_afs->element[idx]", __func__, __LINE__);
}

// Finds a family by its number, for callers that already have the type and need no parsing. Empty
// slots are skipped and a miss gives -1.
int ZEXconfig_routing_bgp_group_afs_search(const void *list, uint32_t af_type) {
    if (!given(__func__, __LINE__, {{list, "group_afs"}})) return -1;
    const auto *l = static_cast<const GroupAfs *>(list);
    for (int i = 0; i < zex::og::capacity<GroupAfs>(); ++i)
        if (const GA *a = live(l, i); a && a->af_type == af_type) return i;
    return -1;
}

void ZEXconfig_init_routing_bgp_group_af(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_group_af, ZEXconfig_routing_bgp_group_af_reflection_init,
                      __func__, __LINE__))
        return;
    auto *a = static_cast<GA *>(o);
    // Unlike the group, a family has no embedded list, so everything behind the header is wiped.
    // The preference is set afterwards, because 0 isn't its unset value.
    memset(reinterpret_cast<uint8_t *>(a) + sizeof a->hdr, 0, sizeof *a - sizeof a->hdr);
    a->preference = kUnset;
}

void *ZEXconfig_routing_bgp_group_af_default_get(void) {
    static GA *record = zex::og::default_record<GA>(ZEXconfig_init_routing_bgp_group_af);
    return record;
}

int ZEXconfig_routing_bgp_group_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!given(__func__, __LINE__, {{af, "af"}, {root, "root"}, {err, "err"}})) return -1;
    return reset_element(af, root, err, flags, ZEXconfig_type__routing_bgp_group_af, ZEXconfig_init_routing_bgp_group_af,
                         __func__);
}

const char *ZEXconfig_routing_bgp_group_af_name_get(const void *af) {
    if (!given(__func__, __LINE__, {{af, "af"}})) return nullptr;
    // The name isn't stored; it is made from the family type, so changing the type also changes
    // the name.
    return ZEXconfig_routing_bgp_af_type_stringize(static_cast<const GA *>(af)->af_type);
}

int ZEXconfig_routing_bgp_group_af_name_set(void *af, const char *name) {
    if (!given(__func__, __LINE__, {{af, "af"}, {name, "name"}})) return -1;
    // The result is held in a local and stored after the test, so an unknown name leaves the
    // element's type as it was.
    const uint32_t type = ZEXconfig_routing_bgp_af_type_parse(name);
    if (!type) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    static_cast<GA *>(af)->af_type = type;
    return 0;
}

int ZEXconfig_routing_bgp_group_af_next_hop_self_parse(const char *text, uint32_t *value) {
    // Next-hop-self and remove-private-as are handled like the authentication algorithm: the
    // group's functions forward to the instance-wide ones in both directions.
    return ZEXconfig_routing_bgp_next_hop_self_parse(text, value);
}
const char *ZEXconfig_routing_bgp_group_af_next_hop_self_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_next_hop_self_stringize(value);
}
int ZEXconfig_routing_bgp_group_af_remove_private_as_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_bgp_remove_private_as_parse(text, value);
}
const char *ZEXconfig_routing_bgp_group_af_remove_private_as_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_remove_private_as_stringize(value);
}

// Shared by the in, out, advertise and exist maps of a group's family. The route map is judged
// together with the VRF of the instance and the IP version of the family, which is why both owners
// are needed.
int ZEXconfig_check_routing_bgp_group_af_route_map_in_out(void *root, void *node, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_group_af_route_map_in_out", __LINE__, root, node, value, size, err); go != 1) return go;
        const Bgp *b = nullptr;
        // The instance is asked for here, so a non-null group also means that b was filled in and
        // can be passed to vrf_of.
        const G *g = owner_group(node, "ZEXconfig_check_routing_bgp_group_af_route_map_in_out", &b);
        if (!g) return -1;
        const uint32_t version = route_map_version(static_cast<const GA *>(node)->af_type);
        // A version of 0 stands for a family that route maps can't be matched with. This goes to
        // the log and not into err.
        if (!version) return log_err("ZEXconfig_check_routing_bgp_group_af_route_map_in_out", "unsupported address family");
        // The shared check's non-zero results are folded into -1. The words "peer-group" and the
        // group's name let its message say whose setting is wrong.
        return ZEXconfig_routing_bgp_check_in_out_route_map(root, value_text(value, size).c_str(), vrf_of(b).c_str(), version,
                                                            "peer-group", field(g->name).c_str(), err) != 0
                   ? -1
                   : 0;
    });
}
// Writes the exported function that the attribute table names for one attribute, with a body that
// just calls a shared check. A new attribute needs a line below and an entry in kAfAttrs.
#define ZEX_BGP_GROUP_AF_CHECK(name, body)                                                                    \
    int ZEXconfig_check_routing_bgp_group_af_##name(void *root, void *node, const void *value, uint32_t size, \
                                                    ZEXobject_error_description *err) {                       \
        return ZEXconfig_check_routing_bgp_group_af_##body(root, node, value, size, err);                    \
    }
// The calls below lead to two bodies, one for route maps and one for prefix lists. The prefix list
// body is defined after its use here, so its declaration has to come from a header.
ZEX_BGP_GROUP_AF_CHECK(in_route_map, route_map_in_out)
ZEX_BGP_GROUP_AF_CHECK(out_route_map, route_map_in_out)
ZEX_BGP_GROUP_AF_CHECK(advertise_map, route_map_in_out)
ZEX_BGP_GROUP_AF_CHECK(exist_map, route_map_in_out)
ZEX_BGP_GROUP_AF_CHECK(in_pl, in_out_pl)
ZEX_BGP_GROUP_AF_CHECK(out_pl, in_out_pl)
#undef ZEX_BGP_GROUP_AF_CHECK

int ZEXconfig_check_routing_bgp_group_af_in_out_pl(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_group_af_in_out_pl", __LINE__, root, node, value, size, err); go != 1) return go;
        // A prefix list is checked without regard to the VRF, so the instance isn't asked for and
        // null is passed in its place.
        const G *g = owner_group(node, "ZEXconfig_check_routing_bgp_group_af_in_out_pl", nullptr);
        if (!g) return -1;
        // The list has to suit the IP version of the family; as with route maps, 0 means an
        // unsupported family and ends the check.
        const uint32_t version = route_map_version(static_cast<const GA *>(node)->af_type);
        if (!version) return log_err("ZEXconfig_check_routing_bgp_group_af_in_out_pl", "unsupported address family");
        return ZEXconfig_routing_bgp_check_in_out_pl(root, value_text(value, size).c_str(), version, "peer-group",
                                                     field(g->name).c_str(), err);
    });
}

int ZEXconfig_check_routing_bgp_group_af_preference(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_group_af_preference", __LINE__, root, node, value, size, err); go != 1) return go;
        // The group is needed just for its name in the message, but a family without an owning
        // group still fails the check.
        const G *g = owner_group(node, "ZEXconfig_check_routing_bgp_group_af_preference", nullptr);
        if (!g) return -1;
        // The value arrives as raw bytes and is read as a 32-bit number; the range test itself is
        // in the shared function, which is told that the setting belongs to a peer group.
        return ZEXconfig_routing_bgp_check_preference(zex::core::u32_of(value), "peer-group", field(g->name).c_str(), err);
    });
}

}  // extern "C"
