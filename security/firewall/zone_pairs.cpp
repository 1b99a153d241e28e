// Zone pairs: the 512-slot list under "zone-pairs", the zone-pair id with its
// text form and its parse, and the pair checks of the security area.
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "lh.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/vrfs.h"

namespace {

using P = ZEXconfig_security_zone_pair_t;
using PL = ZEXconfig_security_zone_pairs_t;
using Id = ZEXconfig_security_zone_pair_id_t;
// Signed, because the search, alloc and create return slot indexes as int with -1 for failure; the
// code casts it where it meets an unsigned index.
constexpr int kCnt = ZEXCONFIG_SECURITY_ZONE_PAIRS_CNT;

void log_parse_failed(const char *fn) { ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_parse failed", fn); }

// Reads the key into the pair's id, which a key that names no pair (the
// create's reading of it fails) leaves as it was.
int set_id(void *pair, const char *text, const char *fn) {
    if (!pair || !text) return -1;
    if (ZEXconfig_security_zone_pair_id_parse(text, &static_cast<P *>(pair)->id) == 0) return 0;
    log_parse_failed(fn);
    return -1;
}

// The list's name set refuses what the create refuses to read: an element's
// name that the list takes is one it can create.
int name_set(void *p, const char *text) { return set_id(p, text, "ZEXconfig_security_zone_pair_name_set"); }
// Adapts the public alloc, which takes no error argument, to the four-argument callback of the
// descriptor.
int alloc(void *o, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_security_zone_pairs_alloc(o, n, r); }

// Only the description is an attribute. The zones and the VRF form the pair's key and are read and
// written through the name functions.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(P, description), "description"),
};
constexpr zex::NodeDecl kDecl = zex::leaf("security_zone_pair_ref_init", kAttrs);
// The elements lie inside the list by value, so nothing is allocated per slot and no clear
// callback is given.
constexpr zex::NodeDecl kListDecl = zex::list(
    "security_zone_pairs_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(P), ZEXconfig_security_zone_pair_reflection_init, ZEXconfig_security_zone_pair_name_get, name_set,
                     nullptr},
    zex::Callbacks{.search = ZEXconfig_security_zone_pairs_search, .create = ZEXconfig_security_zone_pairs_create, .alloc = alloc});

// Compares whole words, since the terminator takes part: "any" does not match "any1". The bound
// keeps the read inside a field that has no terminator.
bool is(const char *field, const char *word) { return strncmp(field, word, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE) == 0; }

// A zone name of an id as a terminated text.
struct Name {
    // The extra byte stays zero when the field is copied over the rest, which terminates even a
    // name that fills its field. A temporary of this type lives to the end of the full expression,
    // so its text may be passed straight to a call but must not be kept.
    char s[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE + 1] = {};
    explicit Name(const char (&f)[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE]) { memcpy(s, f, sizeof f); }
};

// The zone of that name in the candidate or the given root, or null.
const ZEXconfig_security_zone_t *zone_of(void *root, const char (&name)[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE]) {
    return zex::fw::zone_named(root, Name(name).s);
}

// Both names are copied into longer zeroed buffers because lh_netns_eq takes terminated strings.
// It decides what counts as the same VRF, so this is not a plain byte comparison.
bool same_vrf(const ZEXconfig_security_zone_t &a, const ZEXconfig_security_zone_t &b) {
    char x[sizeof a.vrf_instance + 1] = {}, y[sizeof b.vrf_instance + 1] = {};
    memcpy(x, a.vrf_instance, sizeof a.vrf_instance);
    memcpy(y, b.vrf_instance, sizeof b.vrf_instance);
    return lh_netns_eq(x, y);
}

// The id in text form; on failure the debug line that the name-get function
// writes for it.
bool render(const Id &id, char (&text)[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE]) {
    if (ZEXconfig_security_zone_pair_id_stringize(&id, text, sizeof text) == 0) return true;
    ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_stringize failed", "ZEXconfig_security_zone_pair_name_get");
    return false;
}

}  // namespace

namespace zex::fw {
bool same_pair(const Id &a, const Id &b) {
    char x[sizeof a.vrf + 1] = {}, y[sizeof b.vrf + 1] = {};
    memcpy(x, a.vrf, sizeof a.vrf);
    memcpy(y, b.vrf, sizeof b.vrf);
    // The zone names are compared over the whole field, bytes after the terminator included, so
    // two ids match only if both are zero-padded. The parse provides this by filling zeroed
    // buffers and copying complete fields. The VRF is compared by lh_netns_eq instead.
    return memcmp(a.from, b.from, sizeof a.from) == 0 && memcmp(a.to, b.to, sizeof a.to) == 0 && lh_netns_eq(x, y);
}
}  // namespace zex::fw

extern "C" {

ZEX_REFLECTION_INIT(security_zone_pairs, kListDecl)
ZEX_REFLECTION_INIT(security_zone_pair, kDecl)

int ZEXconfig_security_zone_pair_id_init(Id *id) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}})) return -1;
    memset(id, 0, sizeof *id);
    return 0;
}

int ZEXconfig_security_zone_pair_id_parse(const char *text, Id *id) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {id, "id"}})) return -1;
    // Each buffer must be at least as large as the id field it feeds, because the copies below
    // take the size of the field. Zeroing them gives the padding that same_pair relies on and
    // leaves the VRF empty when the text names none.
    char from[13] = {}, to[13] = {}, vrf[32] = {};
    const int n = zex::core::KeyScan(text).word(from).word(to).lit(" vrf ").word(vrf).result();
    // Two words are enough, and the VRF part is optional: "lan wan" gives 2 and "lan wan vrf red"
    // gives 3. A single zone name such as "lan" is refused.
    if (n != 2 && n != 3) {
        ZEX_LOG_ERR("<%s> parse zone-pair id failed for '%s'", __func__, text);
        return -1;
    }
    // The id is written only after the text has been accepted, so a failed parse leaves the
    // caller's id as it was.
    memcpy(id->from, from, sizeof id->from);
    memcpy(id->to, to, sizeof id->to);
    memcpy(id->vrf, vrf, sizeof id->vrf);
    return 0;
}

// This and the next three tests exclude one another, and a pair of two ordinary zones matches none
// of them: "any any" fits here, "lan any" fits x_to_any. A null id is logged and answers 0, the
// same as no match.
int ZEXconfig_security_zone_pair_id_is_any_to_any(const Id *id) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}})) return 0;
    return is(id->from, "any") && is(id->to, "any");
}
int ZEXconfig_security_zone_pair_id_is_any_to_self(const Id *id) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}})) return 0;
    return is(id->from, "any") && is(id->to, "self");
}
int ZEXconfig_security_zone_pair_id_is_x_to_any(const Id *id) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}})) return 0;
    // Any source other than "any" counts as x, an empty one included; whether such a zone exists
    // is not looked at.
    return !is(id->from, "any") && is(id->to, "any");
}
int ZEXconfig_security_zone_pair_id_is_x_to_self(const Id *id) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}})) return 0;
    return !is(id->from, "any") && is(id->to, "self");
}

// Picks the VRF by the kind of pair. A source of "any" has no zone to ask, so the pair's own VRF
// is used; a named source towards "self" or "any" gives the source zone's VRF; two named zones are
// settled between them below.
int ZEXconfig_security_zone_pair_id_get_vrf_instance_name(void *root, const Id *id, char *out, size_t size) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {id, "zone_pair_id"}, {out, "vrf_name"}})) return -1;
    // The output is emptied before the zone lookups, so a caller that ignores a -1 reads an empty
    // string and not old content. With size 0 nothing is written.
    if (size) out[0] = 0;
    const char *answer = nullptr;
    int len = 0;
    if (ZEXconfig_security_zone_pair_id_is_any_to_any(id) || ZEXconfig_security_zone_pair_id_is_any_to_self(id)) {
        answer = id->vrf, len = zex::fw::len_of(id->vrf);
    } else {
        const ZEXconfig_security_zone_t *from = zone_of(root, id->from);
        if (!from) return ZEXlog_is_eq(__func__, __LINE__, "from_zone_idx", -1, -1), -1;
        if (is(id->to, "self") || is(id->to, "any")) {
            answer = from->vrf_instance, len = zex::fw::len_of(from->vrf_instance);
        } else {
            const ZEXconfig_security_zone_t *to = zone_of(root, id->to);
            if (!to) return ZEXlog_is_eq(__func__, __LINE__, "to_zone_idx", -1, -1), -1;
            // The destination zone decides unless only the source names a VRF. Source "red" with
            // an empty destination gives "red", an empty source with "blue" gives "blue", and two
            // empty ones give an empty name with result 0.
            const bool from_only = from->vrf_instance[0] && !to->vrf_instance[0];
            const ZEXconfig_security_zone_t *z = from_only ? from : to;
            answer = z->vrf_instance, len = zex::fw::len_of(z->vrf_instance);
        }
    }
    // The precision limits the read to the measured length, so the field needs no terminator. A
    // name longer than the output is cut, and the result is still 0.
    if (size) snprintf(out, size, "%.*s", len, answer);
    return 0;
}

const char *ZEXconfig_security_zone_pair_name_get(const void *pair) {
    // All calls share this buffer, so the next call overwrites the text an earlier one returned.
    // Copy it before asking for another pair's name, and do not call this from several threads at
    // once.
    static char text[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
    if (!pair) return nullptr;
    if (ZEXconfig_security_zone_pair_id_stringize(&static_cast<const P *>(pair)->id, text, sizeof text) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_stringize failed", __func__);
        return nullptr;
    }
    return text;
}

// Drops the result, so a caller cannot tell a refused text from an accepted one; the list's own
// name_set returns it.
void ZEXconfig_security_zone_pair_name_set(void *pair, const char *text) { set_id(pair, text, __func__); }

int ZEXconfig_security_zone_pairs_search(void *o, const char *text, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {text, "name"}, {root, "root"}})) return -1;
    Id id{};
    // The key is parsed and compared as an id, so spacing or VRF spellings that lh_netns_eq treats
    // as equal still find the pair. A key that cannot be parsed returns -1, just like a pair that
    // is not there.
    if (ZEXconfig_security_zone_pair_id_parse(text, &id) != 0) return log_parse_failed(__func__), -1;
    const auto *pl = static_cast<const PL *>(o);
    for (int i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&pl->element[i]) && zex::fw::same_pair(pl->element[i].id, id)) return i;
    return -1;
}

// Returns the lowest free slot without marking it; the create does that once every check has
// passed.
int ZEXconfig_security_zone_pairs_alloc(void *o, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    const auto *pl = static_cast<const PL *>(o);
    for (int i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&pl->element[i])) return i;
    return -1;
}

// Validates the key and takes a slot, but writes neither the id nor checks for an existing pair.
// The id comes from the name setter afterwards, so until then the slot is in use with its former
// id.
int ZEXconfig_security_zone_pairs_create(void *o, const char *text, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {text, "name"}, {root, "root"}, {err, "err"}})) return -1;
    Id id{};
    if (ZEXconfig_security_zone_pair_id_parse(text, &id) != 0) return log_parse_failed(__func__), -1;
    if (is(id.from, "self"))
        return zex::err::write(err, "security zone 'self' is reserved, you can not use it as from zone name"), -1;
    // With "any" as source only "any" and "self" are left as destinations, so "any lan" is refused
    // here. The code below depends on this.
    const bool from_any = is(id.from, "any");
    if (from_any && !is(id.to, "any") && !is(id.to, "self"))
        return zex::err::write(err, "security zone 'any' is reserved, you can use zone pairs only 'any any' or 'any self' or "
                                    "'some zone to any'"),
               -1;
    // Stays null only when the source is "any". The destination is then "any" or "self", so the
    // branch that compares the two zones' VRFs is skipped and never dereferences the null.
    const ZEXconfig_security_zone_t *from = nullptr;
    if (!from_any && !(from = zone_of(root, id.from)))
        return zex::err::write(err, "security zone '%s' does not exist", Name(id.from).s), -1;
    if (!is(id.to, "self") && !is(id.to, "any")) {
        const ZEXconfig_security_zone_t *to = zone_of(root, id.to);
        if (!to) return zex::err::write(err, "security zone '%s' does not exist", Name(id.to).s), -1;
        if (!same_vrf(*from, *to))
            return zex::err::write(err, "security zones '%s' and '%s' are included in different VRF instances", Name(id.from).s,
                                   Name(id.to).s),
                   -1;
    }
    // A VRF is looked up only if the key names one and it is not the default, so the default VRF
    // needs no entry in the list. The search gets no error record; the message is written here.
    if (id.vrf[0] && !lh_netns_is_default(id.vrf) &&
        ZEXconfig_vrfs_search(&as_root(root)->vrfs, id.vrf, root, nullptr) == -1)
        return zex::err::replace(err, "VRF '%s' does not exist", id.vrf), -1;
    auto *pl = static_cast<PL *>(o);
    // The slot is chosen after all checks, so a refused key changes nothing in the list.
    const int i = ZEXconfig_security_zone_pairs_alloc(o, text, root);
    if (i < 0) return zex::err::write(err, "Maximum number of security zone-pairs: %d, delete some first", kCnt), -1;
    ZEXobject_set_in_use(&pl->element[i].hdr, 1);
    return i;
}

// Checks one pair of the candidate by its index. A slot that is not in use passes, and so does a
// pair towards "self" or "any", which has no second zone to compare.
int ZEXconfig_check_security_zone_pair(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (idx >= static_cast<uint32_t>(kCnt)) return ZEXlog_out_of_range(__func__, __LINE__, "zone_pair_idx", 0, idx, kCnt - 1), -1;
    void *root = &cfgs->candidate;
    const P &p = cfgs->candidate.security.zone_pairs.element[idx];
    if (!ZEXobject_in_use(&p)) return 0;
    if (is(p.id.to, "self") || is(p.id.to, "any")) return 0;
    const ZEXconfig_security_zone_t *from = zone_of(root, p.id.from), *to = zone_of(root, p.id.to);
    // Only a difference in VRF is refused here. If one of the zones is not found there is nothing
    // to compare, and the result is 0.
    if (!from || !to || same_vrf(*from, *to)) return 0;
    char text[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
    if (!render(p.id, text)) return -1;
    zex::err::write(err, "check security zone-pair '%s' : security zones '%s' and '%s' are included in different VRF instances",
                    text, Name(p.id.from).s, Name(p.id.to).s);
    return -1;
}

int ZEXconfig_security_zone_pair_is_linked_with_rule(const ZEXconfig_security_zone_pair_t *pair,
                                                     const ZEXconfig_security_zone_pair_rule_t *rule) {
    if (!zex::given(__func__, __LINE__, {{pair, "zone_pair"}, {rule, "rule"}})) return 0;
    // The texts, not the ids: a VRF is matched as written here.
    char a[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE], b[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
    // The two texts need separate buffers; the name getter would return its one shared buffer for
    // both and make every pair look equal. An id that cannot be rendered counts as not linked.
    if (!render(pair->id, a) || !render(rule->zone_pair, b)) return 0;
    return strcmp(a, b) == 0 ? 1 : 0;
}

int ZEXconfig_check_security_zone_pairs(ZEXconfigs *cfgs, ZEXconfig_security_zone_pairs_t *pairs,
                                        ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {pairs, "o"}, {err, "err"}})) return -1;
    // The list passed in only selects the indexes; the pair behind each one is read from the
    // candidate. The argument should therefore be the candidate's own list, or the two can
    // disagree on what a slot holds.
    for (uint32_t i = 0; i < static_cast<uint32_t>(kCnt); ++i)
        if (ZEXobject_in_use(&pairs->element[i]) && ZEXconfig_check_security_zone_pair(cfgs, i, err) != 0) return -1;
    return 0;
}

void ZEXconfig_init_security_zone_pair(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone_pair, ZEXconfig_security_zone_pair_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    memset(&p->id, 0, sizeof p->id);
    memset(p->description, 0, sizeof p->description);
}

void ZEXconfig_init_security_zone_pairs(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone_pairs, ZEXconfig_security_zone_pairs_reflection_init, __func__,
                          __LINE__))
        return;
    auto *pl = static_cast<PL *>(o);
    // Each element gets the list as its parent, which the pair's default later reads back to
    // initialize the element again.
    for (P &p : pl->element) ZEXconfig_init_security_zone_pair(&p, pl);
}

int ZEXconfig_security_zone_pair_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zone_pair) return -1;
    auto *p = static_cast<P *>(o);
    // The rules must go first: they are found by the pair's id, which the init on the next line
    // sets to zero.
    zex::fw::remove_pair_rules(root, p->id);
    // The parent is read before the init runs, so the pair keeps its place under the same list.
    ZEXconfig_init_security_zone_pair(p, zex::fw::parent_of(p));
    return 0;
}

// Resets pair by pair, so the rules of each pair in use are removed with it. A failure stops the
// loop and leaves the earlier pairs already reset.
int ZEXconfig_security_zone_pairs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zone_pairs) return -1;
    for (P &p : static_cast<PL *>(o)->element)
        if (ZEXobject_in_use(&p) && ZEXconfig_security_zone_pair_default(&p, root, err, flags) != 0) return -1;
    return 0;
}

// The VRF deletion guard's scan: the first pair that names the VRF.
int ZEXconfig_vrf_users_security_zone_pairs(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // The result is 1 when a pair uses the VRF, 0 when none does and -1 on failure, so a caller
    // must not treat every nonzero value as a match.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const P &p : as_root(root)->security.zone_pairs.element) {
        char pv[sizeof p.id.vrf + 1] = {};
        memcpy(pv, p.id.vrf, sizeof p.id.vrf);
        // Only a VRF written in the pair itself counts. A pair that gets its VRF through its zones
        // has an empty field here and is skipped.
        if (!ZEXobject_in_use(&p) || !pv[0] || !lh_netns_eq(pv, vrf)) continue;
        // The caller receives the VRF as the pair spells it, which may differ from the name asked
        // for when lh_netns_eq treats the two as equal.
        snprintf(user->vrf, sizeof user->vrf, "%s", pv);
        if (ZEXconfig_security_zone_pair_id_stringize(&p.id, user->text[0], sizeof user->text[0]) != 0) return -1;
        return 1;
    }
    return 0;
}

}  // extern "C"
