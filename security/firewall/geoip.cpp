// GeoIP: the "geoip" node with its switches and up to 32 overrides that tie
// a network object group to a code word; enabling it needs the database file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "lh.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/objects.h"

namespace {

using G = ZEXconfig_geoip_t;
using OL = ZEXconfig_geoip_overrides_t;
using O = ZEXconfig_geoip_override_t;
// Every loop over the override slots runs to this bound, so a slot index is valid from 0 to kCnt -
// 1.
constexpr uint32_t kCnt = ZEXCONFIG_GEOIP_OVERRIDES_CNT;
// The enable check passes this through lh_path and tests the path that comes back, not this text
// directly.
constexpr const char *kDatabase = "/mnt/config/etc/geo/geo.mmdb";

// Only "enable" carries a check. "logging" has none, so it can be switched without the database
// file being looked for.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, enable), "enable").with_check(ZEXconfig_check_geoip_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, logging), "logging"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(G, overrides), "overrides", ZEXconfig_geoip_overrides_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("geoip_ref_init", kAttrs, kChildren);
constexpr zex::NodeDecl kOverrideDecl = zex::leaf("geoip_override_ref_init", {});
// The slots hold pointers to separately allocated overrides. That is why the list brings its own
// alloc, create and clear: a slot may be null, and its block has to be allocated and freed by
// hand.
constexpr zex::NodeDecl kListDecl = zex::list(
    "geoip_overrides_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(O), ZEXconfig_geoip_override_reflection_init, ZEXconfig_geoip_override_name_get,
                     ZEXconfig_geoip_override_name_set, ZEXconfig_geoip_override_default_get},
    zex::Callbacks{.search = ZEXconfig_geoip_overrides_search,
                   .create = ZEXconfig_geoip_overrides_create,
                   .alloc = ZEXconfig_geoip_overrides_alloc,
                   .clear = ZEXconfig_geoip_overrides_clear});

// The two words of a key, each bounded by its field (a longer word is cut,
// never written past the field): false when there are fewer than two.
struct Key {
    // name_set copies as many bytes as the record's own fields hold out of these arrays, so they
    // must not be smaller than those fields. The zero initialisers matter too: they clear whatever
    // follows a short word.
    char group[32] = {};
    char code[8] = {};
};
// "LAN DE" gives group "LAN" and code "DE". "LAN" alone counts one word and is refused.
bool split(const char *key, Key &k) { return zex::core::KeyScan(key).word(k.group).word(k.code).count() == 2; }

// This goes to the system log only. The caller's error record is not touched, so a key that does
// not parse leaves no reason there.
void log_unparsed(const char *fn, const char *key) { ZEX_LOG_ERR("<%s> cannot parse override: '%s'", fn, key); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(geoip, kDecl)
ZEX_REFLECTION_INIT(geoip_overrides, kListDecl)
ZEX_REFLECTION_INIT(geoip_override, kOverrideDecl)

void ZEXconfig_init_geoip_override(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__geoip_override, ZEXconfig_geoip_override_reflection_init, __func__, __LINE__, false))
        return;
    auto *ov = static_cast<O *>(o);
    // Two empty words mean an override without a name: name_get returns null for it and the search
    // passes over it.
    memset(ov->group, 0, sizeof ov->group);
    memset(ov->code, 0, sizeof ov->code);
}

void ZEXconfig_init_geoip_overrides(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__geoip_overrides, ZEXconfig_geoip_overrides_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<OL *>(o);
    // The slots are overwritten without being read, since fresh memory may hold anything in them.
    // On a list already in use, the blocks must be released before this runs.
    for (uint32_t i = 0; i < kCnt; ++i) l->element[i] = nullptr;
}

void ZEXconfig_init_geoip(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__geoip, ZEXconfig_geoip_reflection_init, __func__, __LINE__)) return;
    auto *g = static_cast<G *>(o);
    g->enable = g->logging = 0;
    // The list is embedded in the node, so it is initialised in place with the node as its parent,
    // after the node's own header has been accepted.
    ZEXconfig_init_geoip_overrides(&g->overrides, g);
}

// The node again as after init. The overrides' blocks are released first:
// emptying the slots alone would lose them.
int ZEXconfig_geoip_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__geoip) return -1;
    // The parent is fetched before the clear because init writes the header anew and needs it as
    // an argument.
    void *parent = zex::fw::parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_geoip(o, parent);
    return 0;
}

// Resets one override to its state after init, with the same parent. Unlike the default of the
// whole node, it hands the caller's flags on to the clear.
int ZEXconfig_geoip_override_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__geoip_override) return -1;
    void *parent = zex::fw::parent_of(o);
    ZEXobject_clear(o, root, err, flags);
    ZEXconfig_init_geoip_override(o, parent);
    return 0;
}

int ZEXconfig_geoip_overrides_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__geoip_overrides) return -1;
    auto *l = static_cast<OL *>(o);
    // Slots not in use are skipped. The first override that fails ends the loop with -1, so
    // earlier ones are already reset and later ones are untouched.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_geoip_override_default(l->element[i], root, err, 2) != 0) return -1;
    return 0;
}

void *ZEXconfig_geoip_override_default_get(void) {
    // The static pointer is set on the first call, and every later call returns the same record.
    // Callers share it, so a change made through it would show up everywhere.
    static O *rec = zex::og::default_record<O>(ZEXconfig_init_geoip_override);
    return rec;
}

// Builds the key text "group code" that the search compares with. The result lives in a static
// buffer that the next call overwrites, so use or copy it before asking for another name. It is
// null when either word is empty.
const char *ZEXconfig_geoip_override_name_get(const void *o) {
    // A 31-character group, the space, a 7-character code and the NUL take 40 bytes.
    static char text[41];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *ov = static_cast<const O *>(o);
    if (!ov->group[0] || !ov->code[0]) return nullptr;
    snprintf(text, sizeof text, "%.*s %.*s", zex::fw::len_of(ov->group), ov->group, zex::fw::len_of(ov->code), ov->code);
    return text;
}

int ZEXconfig_geoip_override_name_set(void *o, const char *key) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {key, "key"}})) return -1;
    // An empty key counts as success and leaves the stored words as they are.
    if (!key[0]) return 0;
    Key k;
    // The key is split into a local copy first, so one that does not parse leaves the old name
    // intact.
    if (!split(key, k)) return log_unparsed(__func__, key), -1;
    auto *ov = static_cast<O *>(o);
    // Whole fields are copied, not just the words, so a shorter name leaves no tail of a longer
    // one behind.
    memcpy(ov->group, k.group, sizeof ov->group);
    memcpy(ov->code, k.code, sizeof ov->code);
    return 0;
}

int ZEXconfig_geoip_overrides_alloc(void *o, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    const auto *l = static_cast<const OL *>(o);
    // The first slot not in use wins, whether it is null or still holds an idle block; create
    // handles both. Nothing is reserved here: the slot stays free until create marks its record in
    // use. A full list gives -1.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

// Judges an override by its group alone: the network group must exist and hold at least one range
// or prefix. The code word only has to be present. Both create and the check of the whole list go
// through here.
int ZEXconfig_geoip_override_check(void *root, const char *key, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {key, "key"}, {err, "err"}})) return -1;
    Key k;
    if (!split(key, k)) return log_unparsed(__func__, key), -1;
    auto *r = as_root(root);
    const auto *g = static_cast<const ZEXconfig_object_group_network_t *>(
        ZEXconfig_object_group_networks_search_network_by_name(&r->object_group.networks, k.group, root));
    if (!g) return zex::err::write(err, "geoip override: object-group '%s' does not exist", k.group), -1;
    // Version 0 accepts IPv4 and IPv6 entries alike.
    if (zex::fw::has_range_or_prefix(*g, 0)) return 0;
    zex::err::write(err, "geoip override: object group '%s' must contain address range or prefix", k.group);
    return -1;
}

int ZEXconfig_geoip_overrides_create(void *o, const char *key, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (ZEXconfig_geoip_override_check(root, key, err) != 0) return -1;
    Key k;
    if (!split(key, k)) return log_unparsed(__func__, key), -1;
    auto *l = static_cast<OL *>(o);
    // A group may appear in one override only, whatever the code: with "LAN DE" in use, "LAN FR"
    // is refused and the reason quotes "LAN DE".
    for (uint32_t i = 0; i < kCnt; ++i) {
        const O *ov = l->element[i];
        if (ZEXobject_in_use(ov) && strncmp(ov->group, k.group, sizeof ov->group) == 0)
            return zex::err::write(err, "object-group '%s' already used in geoip override '%.*s %.*s'", k.group,
                                   zex::fw::len_of(ov->group), ov->group, zex::fw::len_of(ov->code), ov->code),
                   -1;
    }
    const int idx = ZEXconfig_geoip_overrides_alloc(o, key, root, err);
    if (idx < 0) return zex::err::write(err, "Maximum number of overrides: %d, delete some first", static_cast<int>(kCnt)), -1;
    O *ov = l->element[idx];
    // A slot may still own a block that is no longer in use. That block is taken again instead of
    // allocating a second one, which would lose the first.
    if (!ov) {
        ov = static_cast<O *>(ZEXobject_element_zalloc(sizeof(O)));
        if (!zex::given(__func__, __LINE__, {{ov, "overrides->element[obj_idx]"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", __func__);
            return -1;
        }
        // The new block is initialised before the slot points to it, so the list does not hold a
        // record without a valid header.
        ZEXconfig_init_geoip_override(ov, l);
        l->element[idx] = ov;
    }
    // The two words are not stored here; ZEXconfig_geoip_override_name_set writes them. The caller
    // gets the slot's index.
    ZEXobject_set_in_use(&ov->hdr, 1);
    return idx;
}

int ZEXconfig_geoip_overrides_search(void *o, const char *key, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {key, "key"}})) return -1;
    const auto *l = static_cast<const OL *>(o);
    // The key is compared as it stands, without splitting, so it must be the exact text name_get
    // builds, with one space between the words. Not found and a bad call both give -1.
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (!ZEXobject_in_use(l->element[i])) continue;
        const char *name = ZEXconfig_geoip_override_name_get(l->element[i]);
        if (name && strcmp(name, key) == 0) return static_cast<int>(i);
    }
    return -1;
}

int ZEXconfig_geoip_overrides_clear(void *o, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    auto *l = static_cast<OL *>(o);
    // A slot that is already empty is refused with -1, not passed over.
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "override"}})) return -1;
    free(l->element[idx]);
    // The null makes the slot free for alloc and keeps a second clear from freeing the block
    // twice. Pointers to the override held elsewhere are dead from here on.
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_check_geoip_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    // Switching GeoIP off needs no database, so it passes before the file is looked for.
    if (!*static_cast<const uint8_t *>(value)) return 0;
    char path[4096];
    const char *db = lh_path(kDatabase, path, sizeof path);
    if (db && lh_file_is_exist(db)) return 0;
    zex::err::write(err, "geoip enagle: geoip database not exists");
    // The missing file is reported as 1, not -1, so callers have to test for non-zero instead of
    // for a negative result.
    return 1;
}

int ZEXconfig_check_geoip_overrides(ZEXconfigs *cfgs, ZEXconfig_geoip_overrides_t *l, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {l, "o"}, {err, "err"}})) return -1;
    static char key[41];
    // Runs the stored overrides through the group check again, against the candidate
    // configuration: a group that existed at creation may have been deleted or emptied since. The
    // first failure ends the loop, so err describes that one override.
    for (uint32_t i = 0; i < kCnt; ++i) {
        const O *ov = l->element[i];
        if (!ZEXobject_in_use(ov)) continue;
        snprintf(key, sizeof key, "%.*s %.*s", zex::fw::len_of(ov->group), ov->group, zex::fw::len_of(ov->code), ov->code);
        if (ZEXconfig_geoip_override_check(&cfgs->candidate, key, err) != 0) return -1;
    }
    return 0;
}

// The overrides are checked even when GeoIP is off, so a stale group is refused either way. Each
// failure comes back as -1, including the 1 of a missing database.
int ZEXconfig_check_geoip(ZEXconfigs *cfgs, ZEXconfig_geoip_t *g, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {g, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_geoip_enable(&cfgs->candidate, g, &g->enable, 1, err) != 0) return -1;
    if (ZEXconfig_check_geoip_overrides(cfgs, &g->overrides, err) != 0) return -1;
    return 0;
}

}  // extern "C"
