// Security zones: the 128-slot list under "zones", reserved names, the search
// that interfaces, tunnels and NAT rulesets use, and the usage scan that
// refuses to remove a zone or move it to another VRF while anything names it.
#include <cstdio>
#include <cstring>

#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/node_read.hpp"
#include "zexconfig/nat.h"
#include "zexconfig/vrfs.h"
#include "lh.h"

namespace {

using Z = ZEXconfig_security_zone_t;
using ZL = ZEXconfig_security_zones_t;
// One constant bounds the declared list, the search and the allocation, and is the number in the
// "Maximum number" message, so the four agree.
constexpr int kCnt = ZEXCONFIG_SECURITY_ZONES_CNT;

// The zone's VRF exists: the change guard aside, what the check asks, and
// what validation asks of the stored name.
int zone_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}, {o, "o"}})) return -1;
    // No value with size 0 means that no VRF is set, which is accepted. No value with another size
    // is a caller's mistake and is logged.
    if (!value) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
    // At most one byte less than the buffer is copied. As the buffer starts zeroed, the name is
    // terminated even when the value is not.
    memcpy(vrf, value, size < sizeof vrf - 1 ? size : sizeof vrf - 1);
    // The search gets no error record, because the message below, which also names the zone, is
    // written here.
    if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) != -1) return 0;
    const auto *z = static_cast<const Z *>(o);
    zex::err::write(err, "check security zone '%.*s': VRF '%s' not exist", zex::fw::len_of(z->name), z->name, vrf);
    return -1;
}


// The two hooks on "vrf-instance" differ on purpose of use: the check also refuses when the zone
// has users, the reference asks only whether the VRF exists. With the guarded check in both
// places, a zone in use would fail validation of its stored name.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Z, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Z, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_security_zone_vrf_instance).reference(zone_vrf_exists),
};
constexpr zex::NodeDecl kDecl = zex::leaf("security_zone_ref_init", kAttrs);
constexpr zex::NodeDecl list_decl() {
    zex::NodeDecl d = zex::list("security_zones_ref_init", ZEXobject_kind_list, kCnt,
                                zex::ElementDecl{sizeof(Z), ZEXconfig_security_zone_reflection_init,
                                                 ZEXconfig_security_zone_name_get, nullptr, nullptr},
                                zex::Callbacks{.names_get = ZEXconfig_security_zones_names_get,
                                               .search = ZEXconfig_security_zones_search,
                                               .create = ZEXconfig_security_zones_create,
                                               .alloc = [](void *o, const char *n, void *r, ZEXobject_error_description *) {
                                                   // Adapts the allocator, which takes no error record,
                                                   // to the callback's four arguments.
                                                   return ZEXconfig_security_zones_alloc(o, n, r);
                                               }});
    // The setter returns nothing while the hook must return an int, so this wrapper reports 0 each
    // time. It fills the place passed as null in the ElementDecl above.
    d.element.name_set = [](void *z, const char *n) {
        ZEXconfig_security_zone_name_set(z, n);
        return 0;
    };
    return d;
}
constexpr zex::NodeDecl kListDecl = list_decl();

// "self", "any", and every prefix of "all" (the empty name included).
bool reserved(const char *name) {
    // The last test compares as many bytes of "all" as `name` has: "al" compares two and is
    // reserved, the empty name compares none and is reserved, and "allow" differs at its fourth
    // byte and is free.
    return strcmp(name, "self") == 0 || strcmp(name, "any") == 0 || strncmp("all", name, strlen(name)) == 0;
}

// The rulesets of one NAT direction bound to the zone through their binding
// (`binding`: "from" or "to", bound by zone), in slot order up to the first
// empty slot: each one named under `line`.
template <class RS>
int nat_users(RS *const (&rulesets)[ZEXCONFIG_NAT_LIST_CNT], ZEXconfig_nat_binding_t RS::*binding, const char *zone,
              ZEXobject_error_description *err, const char *line, bool &used) {
    for (const RS *rs : rulesets) {
        // Relies on the list having no gaps: a ruleset behind an empty slot would not be looked
        // at.
        if (!ZEXobject_in_use(rs)) break;
        const ZEXconfig_nat_binding_t &b = rs->*binding;
        // The type is tested first, since `b.zone` counts only for a ruleset bound by zone.
        if (b.ruleset_type != ZEXCONFIG_NAT_RULESET_ZONE || strncmp(b.zone, zone, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE) != 0) continue;
        if (!zex::err::append(err, line, rs->name)) return zex::null_line(__func__, __LINE__, "err->end", -1);
        // `used` is set here and not reset, so the caller can pass one flag through both
        // directions.
        used = true;
    }
    return 0;
}

}  // namespace

namespace zex::fw {
// The result points into the configuration under `root` and is not a copy. It is null when no live
// zone has the name, and also when an argument was null, as the search gives -1 for both.
const ZEXconfig_security_zone_t *zone_named(void *root, const char *name) {
    ZL &zl = as_root(root)->security.zones;
    const int i = ZEXconfig_security_zones_search(&zl, name, root, nullptr);
    return i < 0 ? nullptr : &zl.element[i];
}
}  // namespace zex::fw

extern "C" {

ZEX_REFLECTION_INIT(security_zones, kListDecl)
ZEX_REFLECTION_INIT(security_zone, kDecl)

int ZEXconfig_security_zones_search(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *zones = static_cast<const ZL *>(o);
    for (int i = 0; i < kCnt; ++i) {
        const Z &z = zones->element[i];
        // Unused slots are passed over even if their name matches, and a gap does not end the
        // search. The comparison is bounded by the field, so a name filling it needs no
        // terminator.
        if (ZEXobject_in_use(&z) && strncmp(z.name, name, sizeof z.name) == 0) return i;
    }
    return -1;
}

// Only finds the first unused slot and does not mark it: a second call before the slot is set in
// use returns the same index.
int ZEXconfig_security_zones_alloc(void *o, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *zones = static_cast<ZL *>(o);
    for (int i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&zones->element[i])) return i;
    return -1;
}

// Claims a slot but does not store the name, which is left to ZEXconfig_security_zone_name_set().
// It does not look for an existing zone of the same name either.
int ZEXconfig_security_zones_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Refused before a slot is looked for, so a reserved name changes nothing in the list.
    if (reserved(name)) {
        zex::err::write(err, "name '%s' is reserved, you can not use it as zone name", name);
        return -1;
    }
    auto *zones = static_cast<ZL *>(o);
    const int i = ZEXconfig_security_zones_alloc(o, name, root);
    if (i < 0) return zex::err::write(err, "Maximum number of security zones: %d, delete some first", kCnt), -1;
    ZEXobject_set_in_use(&zones->element[i].hdr, 1);
    return i;
}

int ZEXconfig_security_zones_names_get(void *root, void *o, const char *selector, char **buf, uint32_t *size,
                                       uint32_t *used) {
    if (!zex::given(__func__, __LINE__,
                    {{root, "root"}, {o, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    // `selector` is searched for the words as substrings: "any self" adds both, ahead of the
    // zones. They are not stored zones, as create() refuses them.
    if (selector && strstr(selector, "any") && ZEXconfig_buffer_add(buf, size, used, "any") != 0) return -1;
    if (selector && strstr(selector, "self") && ZEXconfig_buffer_add(buf, size, used, "self") != 0) return -1;
    const auto *zones = static_cast<const ZL *>(o);
    for (const Z &z : zones->element) {
        if (!ZEXobject_in_use(&z)) continue;
        // One byte longer than a zone name, so that a name filling its whole field can still be
        // terminated.
        char word[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE + 1];
        snprintf(word, sizeof word, "%.*s", zex::fw::len_of(z.name), z.name);
        if (ZEXconfig_buffer_add(buf, size, used, word) != 0) return -1;
    }
    return 0;
}

// An empty name is reported as null, so callers must test the result before using it as a string.
const char *ZEXconfig_security_zone_name_get(const void *zone) {
    const auto *z = static_cast<const Z *>(zone);
    return z && z->name[0] ? z->name : nullptr;
}

void ZEXconfig_security_zone_name_set(void *zone, const char *name) {
    if (!zone || !name) return;
    // A name longer than the field is cut, and the result is terminated.
    snprintf(static_cast<Z *>(zone)->name, sizeof(Z::name), "%s", name);
}

void ZEXconfig_init_security_zone(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone, ZEXconfig_security_zone_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *z = static_cast<Z *>(o);
    memset(z->name, 0, sizeof z->name);
    memset(z->description, 0, sizeof z->description);
    memset(z->vrf_instance, 0, sizeof z->vrf_instance);
}

void ZEXconfig_init_security_zones(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zones, ZEXconfig_security_zones_reflection_init, __func__,
                          __LINE__))
        return;
    auto *zl = static_cast<ZL *>(o);
    // The list becomes the parent of each element. ZEXconfig_security_zone_default() relies on
    // that link when it resets a slot.
    for (Z &z : zl->element) ZEXconfig_init_security_zone(&z, zl);
}

// Collects the users in a fixed order: zone pairs, destination NAT, source NAT, then interfaces,
// tunnels and servers. Finding one does not end the search. The result is 0 only when nothing uses
// the zone and no step failed. The record is appended to, so clearing it is up to the caller.
int ZEXconfig_security_zone_check_allow_change(void *root, void *o, ZEXobject_error_description *err, const char *heading) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *z = static_cast<const Z *>(o);
    // A zeroed, terminated copy, because the scans below take the zone as a C string.
    char zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE] = {};
    memcpy(zone, z->name, sizeof zone - 1);
    if (!zex::err::append(err, "%s", heading ? heading : "")) return zex::null_line(__func__, __LINE__, "err->end", -1);
    bool used = false;
    for (const ZEXconfig_security_zone_pair_t &p : as_root(root)->security.zone_pairs.element) {
        // Either side of the pair counts. A pair with the zone on both sides still gives one line.
        if (!ZEXobject_in_use(&p) || (!zex::fw::same_name(p.id.from, zone) && !zex::fw::same_name(p.id.to, zone))) continue;
        if (!zex::err::append(err, "\tit is being used in zone-pair '%.*s %.*s'\n", zex::fw::len_of(p.id.from), p.id.from,
                              zex::fw::len_of(p.id.to), p.id.to))
            return zex::null_line(__func__, __LINE__, "err->end", -1);
        used = true;
    }
    const ZEXconfig_nat_t &nat = as_root(root)->nat;
    // Destination rulesets are matched by their "from" binding and source rulesets by their "to"
    // binding.
    if (nat_users(nat.destination.rulesets.element, &ZEXconfig_nat_destination_ruleset_t::from, zone, err,
                  "\tit is being used in destination NAT ruleset '%s'\n", used) != 0 ||
        nat_users(nat.source.rulesets.element, &ZEXconfig_nat_source_ruleset_t::to, zone, err,
                  "\tit is being used in source NAT ruleset '%s'\n", used) != 0)
        return -1;
    // A failed scan counts as a use: when it is not known who names the zone, the change is
    // refused.
    if (ZEXconfig_security_zone_ifaces_check_allow_change(root, zone, err) == -1) used = true;
    return used ? -1 : 0;
}

int ZEXconfig_security_zone_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zone) return -1;
    zex::err::clear(err);
    // Comes before anything is cleared, so a refused removal leaves the zone as it was.
    if (ZEXconfig_security_zone_check_allow_change(root, o, err, "check 'security-zone': could not remove zone:\n") != 0)
        return -1;
    // Read before the slot is cleared, as the initialiser needs it to link the empty slot to its
    // list again.
    void *parent = zex::fw::parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_security_zone(o, parent);
    return 0;
}

int ZEXconfig_security_zones_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zones) return -1;
    // Stops at the first zone that cannot be removed. With three zones and the second one in use,
    // the first is already emptied and the third is untouched. Each removal clears the record
    // first, so it tells of the zone that stopped the loop.
    for (Z &z : static_cast<ZL *>(o)->element)
        if (ZEXobject_in_use(&z) && ZEXconfig_security_zone_default(&z, root, err, flags) != 0) return -1;
    return 0;
}

int ZEXconfig_check_security_zone_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}, {o, "o"}})) return -1;
    // The users are checked before the new value is looked at, so clearing the VRF of a zone in
    // use is refused just as changing it is.
    if (ZEXconfig_security_zone_check_allow_change(root, o, err, "check 'security-zone': could not change vrf:\n") != 0)
        return -1;
    return zone_vrf_exists(root, o, value, size, err);
}

// The VRF deletion guard's scan: the first zone placed in the VRF.
int ZEXconfig_vrf_users_security_zones(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const Z &z : as_root(root)->security.zones.element) {
        // A zone with no VRF set is passed over before the comparison, so it is not reported as a
        // user, whatever `vrf` is.
        if (!ZEXobject_in_use(&z) || !z.vrf_instance[0] || !lh_netns_eq(z.vrf_instance, vrf)) continue;
        // Both texts are copied from the zone, so `user` holds the VRF name as the zone stores it
        // and not the argument. The result is 1 for a found zone, 0 for none and -1 for a null
        // argument.
        snprintf(user->vrf, sizeof user->vrf, "%.*s", zex::fw::len_of(z.vrf_instance), z.vrf_instance);
        snprintf(user->text[0], sizeof user->text[0], "%.*s", zex::fw::len_of(z.name), z.name);
        return 1;
    }
    return 0;
}

}  // extern "C"
