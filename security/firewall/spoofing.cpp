// The spoofing excludes of a screen: up to 8 network object groups that the
// spoofing detector leaves out, each holding an address range or prefix of
// the IP version of the screen the list belongs to.
#include <cstdlib>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "network.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/objects.h"

namespace {

using L = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t;
using E = ZEXconfig_spoofing_exclude_object_group_t;
using Err = ZEXobject_error_description;
constexpr uint32_t kCnt = ZEXCONFIG_SPOOFING_EXCLUDES_CNT;

// The element declares no attributes: its one value is the group name, which goes through the name
// get and set functions named in the list's descriptor.
constexpr zex::NodeDecl kElementDecl = zex::leaf("spoofing_exclude_object_group_ref_init", {});
// The slots of this list are pointers to separately allocated elements, which is why it supplies a
// clear callback that frees a block and gives the framework the element size.
constexpr zex::NodeDecl kListDecl = zex::list(
    "security_firewall_screen_recon_spoofing_excludes_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(E), ZEXconfig_spoofing_exclude_object_group_reflection_init,
                     ZEXconfig_spoofing_exclude_object_group_name_get, ZEXconfig_spoofing_exclude_object_group_name_set,
                     ZEXconfig_spoofing_exclude_object_group_default_get},
    zex::Callbacks{.search = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_search,
                   .create = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_create,
                   .alloc = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_alloc,
                   .clear = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_clear});

// The screen above the list: the spoofing node, the recon node, the screen.
const ZEXconfig_security_firewall_screen_t *screen_of(const void *list, const char *fn, int line) {
    // The types are in climbing order, from the list's direct parent outwards. The order must
    // match the nesting of the nodes, because step N is compared with entry N.
    constexpr uint32_t kPath[] = {ZEXconfig_type__security_firewall_screen_recon_spoofing,
                                  ZEXconfig_type__security_firewall_screen_recon, ZEXconfig_type__security_firewall_screen};
    const void *node = list;
    for (int step = 0; step < 3; ++step) {
        // A missing parent is treated as type 0 and goes through the same comparison as a wrong
        // type, so a list that is not attached to a screen ends in the log line and a null result.
        node = node ? zex::fw::parent_of(node) : nullptr;
        const uint32_t found = node ? zex::fw::type_of(node) : 0;
        if (found != kPath[step]) {
            ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", step,
                       static_cast<int>(kPath[step]), static_cast<int>(found));
            zex::null_line(fn, line, "firewall_screen");
            return nullptr;
        }
    }
    // The cast rests on the last step of the loop, which has just matched the node's type with the
    // screen's.
    return static_cast<const ZEXconfig_security_firewall_screen_t *>(node);
}

}  // namespace

namespace zex::fw {

// One matching entry is enough, so a group with both IPv4 and IPv6 entries passes for a screen of
// either version. Version 0 puts no limit on the match: any range or prefix in use then satisfies
// it.
bool has_range_or_prefix(const ZEXconfig_object_group_network_t &g, network_ip_version_t version) {
    for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT; ++i) {
        const auto *r = g.ipranges.element[i];
        if (!ZEXobject_in_use(r)) continue;
        // The version of a range is judged by its start address alone. The bytes are copied into a
        // local of the library's type, so the stored value needs neither that type nor its
        // alignment.
        network_ip_address_t first;
        memcpy(&first, &r->value.start, sizeof first);
        if (!version || network_ip_version_eq(network_ip_address_get_version(&first), version)) return true;
    }
    // Prefixes are looked at only when no range has matched; the unused slots of both arrays are
    // skipped, so leftover values in them do not count.
    for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT; ++i) {
        const auto *p = g.prefixes.element[i];
        if (!ZEXobject_in_use(p)) continue;
        network_ip_prefix_t prefix;
        memcpy(&prefix, &p->value, sizeof prefix);
        if (!version || network_ip_version_eq(network_ip_prefix_get_version(&prefix), version)) return true;
    }
    return false;
}

}  // namespace zex::fw

extern "C" {

ZEX_REFLECTION_INIT(security_firewall_screen_recon_spoofing_excludes, kListDecl)
ZEX_REFLECTION_INIT(spoofing_exclude_object_group, kElementDecl)

void ZEXconfig_init_spoofing_exclude_object_group(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__spoofing_exclude_object_group,
                          ZEXconfig_spoofing_exclude_object_group_reflection_init, __func__, __LINE__, false))
        return;
    auto *e = static_cast<E *>(o);
    // An all-zero name is the unnamed state, which the name getter reports as null.
    memset(e->name, 0, sizeof e->name);
}

// Empties the slots; the blocks are released by the framework's clear.
void ZEXconfig_init_security_firewall_screen_recon_spoofing_excludes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen_recon_spoofing_excludes,
                          ZEXconfig_security_firewall_screen_recon_spoofing_excludes_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<L *>(o);
    for (uint32_t i = 0; i < kCnt; ++i) l->element[i] = nullptr;
}

// The result points into the element itself, so it is valid only as long as the block lives and
// changes with the next name set. Clearing the slot frees it.
const char *ZEXconfig_spoofing_exclude_object_group_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *e = static_cast<const E *>(o);
    return e->name[0] ? e->name : nullptr;
}

int ZEXconfig_spoofing_exclude_object_group_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name counts as success but changes nothing: the element keeps the name it had.
    if (!name[0]) return 0;
    auto *e = static_cast<E *>(o);
    // The copy stops one byte short of the field, and the field is zeroed first, so the name stays
    // terminated and no tail of a longer former name remains. An overlong name is cut without an
    // error. The source must not point into this same field, which is erased before the copy.
    const size_t n = strnlen(name, sizeof e->name - 1);
    memset(e->name, 0, sizeof e->name);
    memcpy(e->name, name, n);
    return 0;
}

void *ZEXconfig_spoofing_exclude_object_group_default_get(void) {
    // The record is made on the first call and shared by every later one, so callers must not free
    // it.
    static E *rec = zex::og::default_record<E>(ZEXconfig_init_spoofing_exclude_object_group);
    return rec;
}

int ZEXconfig_spoofing_exclude_object_group_default(void *o, void *root, Err *err, uint32_t) {
    return zex::fw::reset_node(o, root, err, ZEXconfig_type__spoofing_exclude_object_group,
                               ZEXconfig_init_spoofing_exclude_object_group, __func__, __LINE__);
}

// Returns 0 only if the group exists in the given root and holds an entry of the screen's IP
// version. Both the create and the check of the whole list go through here, so a rule added here
// applies to both.
int ZEXconfig_spoofing_exclude_object_group_check(void *list, void *root, const char *name, Err *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {name, "name"}, {err, "err"}})) return -1;
    const auto *g = static_cast<const ZEXconfig_object_group_network_t *>(ZEXconfig_object_group_networks_search_network_by_name(
        &as_root(root)->object_group.networks, name, root));
    if (!g) {
        if (!zex::err::append(err, "spy-blocking spoofing exclude: object-group '%s' does not exist", name))
            zex::null_line(__func__, __LINE__, "(err)->end");
        return -1;
    }
    // The version is found by climbing from the list, so the list must already be linked to its
    // parents when this runs.
    const auto *screen = screen_of(list, __func__, __LINE__);
    if (!screen) return -1;
    const network_ip_version_t version = zex::fw::u32_at(&screen->ip_version);
    if (zex::fw::has_range_or_prefix(*g, version)) return 0;
    if (!zex::err::append(err, "spy-blocking spoofing exclude: object group '%s' must contain %s address range or prefix", name,
                          network_ip_stringize_version(version)))
        zex::null_line(__func__, __LINE__, "(err)->end");
    return -1;
}

// Gives the lowest free index but reserves nothing: until the create marks the slot as in use, a
// second call returns the same index. The result -1 stands for a full list as well as for a
// missing argument.
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_alloc(void *o, const char *name, void *root, Err *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const L *>(o);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_search(void *o, const char *name, void *root, Err *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const L *>(o);
    // The in-use test comes first, so a name left in a block that is no longer in use is not
    // found.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(l->element[i]) && zex::fw::same_name(l->element[i]->name, name)) return static_cast<int>(i);
    return -1;
}

// Takes a slot and marks it, but does not write the name or look for a duplicate; the name setter
// and the search are separate steps.
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_create(void *o, const char *name, void *root, Err *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The group is checked before a slot is chosen, so a refused name leaves the list unchanged.
    if (ZEXconfig_spoofing_exclude_object_group_check(o, root, name, err) != 0) return -1;
    const int idx = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_alloc(o, name, root, err);
    if (idx < 0)
        return zex::err::write(err, "Maximum number of object groups: %d, delete some first", static_cast<int>(kCnt)), -1;
    auto *l = static_cast<L *>(o);
    E *e = l->element[idx];
    // A free slot may be null or may still hold a block that is not in use. Only the null one
    // needs an allocation; an existing block is taken over without a new init.
    if (!e) {
        e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(__func__, __LINE__, {{e, "excludes->element[obj_idx]"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", __func__);
            return -1;
        }
        // The element is initialized with the list as its parent before the slot points to it, so
        // the list never holds a block without a header.
        ZEXconfig_init_spoofing_exclude_object_group(e, l);
        l->element[idx] = e;
    }
    ZEXobject_set_in_use(&e->hdr, 1);
    return idx;
}

int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_clear(void *o, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    // The index is unsigned, so this single comparison also catches a negative number converted by
    // the caller. With 8 slots, 7 is the last index accepted.
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    auto *l = static_cast<L *>(o);
    // An empty slot is an error, so a second clear of the same index returns -1 and does not reach
    // the free.
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "obj_group"}})) return -1;
    free(l->element[idx]);
    // Null makes the slot available to the alloc again and keeps later loops from reading the
    // freed block.
    l->element[idx] = nullptr;
    return 0;
}

// Resets the elements in use but leaves their blocks in the slots; freeing belongs to the clear.
// It stops at the first failure, with the earlier elements already reset.
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_default(void *o, void *root, Err *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_firewall_screen_recon_spoofing_excludes) return -1;
    auto *l = static_cast<L *>(o);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_spoofing_exclude_object_group_default(l->element[i], root, err, 0) != 0)
            return -1;
    return 0;
}

// Repeats the create's group check against the candidate, because a group can lose its addresses,
// or the screen can change its IP version, after the exclude was added. The first failing element
// ends the check.
int ZEXconfig_check_security_firewall_screen_recon_spoofing_excludes(ZEXconfigs *cfgs, L *l, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {err, "err"}})) return -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        const E *e = l->element[i];
        if (!ZEXobject_in_use(e)) continue;
        // The buffer is one byte longer than the field, so the text is terminated even if the name
        // fills the field completely.
        char name[sizeof e->name + 1] = "";
        memcpy(name, e->name, sizeof e->name);
        if (ZEXconfig_spoofing_exclude_object_group_check(l, &cfgs->candidate, name, err) != 0) return -1;
    }
    return 0;
}

}  // extern "C"
