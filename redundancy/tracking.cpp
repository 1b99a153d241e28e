// Tracks: numbered switches that interfaces, VRRP groups, static routes and
// route maps follow. The tracking node holds the tracks and the conditions
// (redundancy/conditions.cpp); this file owns the node, the tracks list, the
// checks of a track, the guard that keeps a used track and the queries.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_core.h"
#include "zexconfig_values.h"

using namespace zex::redundancy;

namespace {

using TL = ZEXconfig_tracking_tracks_t;
using T = ZEXconfig_tracking_track_t;
using N = ZEXconfig_tracking_t;

// Number of slots in the tracks list. It is the capacity given to the list declaration and the
// bound of the loop in ZEXconfig_check_tracking_tracks.
constexpr int kTracks = ZEXCONFIG_TRACKING_TRACKS_CNT;
// Largest value that check_delay accepts for either delay, inclusive.
constexpr uint32_t kMaxDelay = 3600;

// Swaps track_id in place unless the requested order is big-endian. The number has to be handled
// here because it is a plain field of the record and is absent from kTrackAttrs. A null object is
// skipped, and the result is 0 in either case.
int byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<T *>(o)->track_id);
    return 0;
}

// Binds each setting of a track to its field and its check. The description has no check of its
// own. The track number is not an attribute: it belongs to the element's name and is written by
// ZEXconfig_tracking_track_name_set.
constexpr zex::AttrDecl kTrackAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, delay_down), "delay-down").with_check(ZEXconfig_check_tracking_track_delay_down),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, delay_up), "delay-up").with_check(ZEXconfig_check_tracking_track_delay_up),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, desc), "desc"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tracking_track_enable),
    zex::enumeration(ZEX_FIELD(T, track_mode), "track-mode", ZEXconfig_tracking_track_track_mode_stringize,
                     ZEXconfig_tracking_track_track_mode_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_tracking_track_track_mode),
};
// Builds the plain leaf first and then adds the byte-order callback to it. Doing this in a
// constexpr function lets kTrackDecl remain a compile-time constant.
constexpr zex::NodeDecl track_decl() {
    zex::NodeDecl d = zex::leaf("tracking_track_ref_init", kTrackAttrs);
    d.cb.byte_order = byte_order;
    return d;
}
constexpr zex::NodeDecl kTrackDecl = track_decl();

// The list callback takes two arguments but the compare function takes three and refuses a null
// ref, so the left element is passed again to fill that place. The ref takes no part in the
// ordering.
int compare_cb(const void *l, const void *r) { return ZEXconfig_tracking_tracks_compare(l, r, const_cast<void *>(l)); }
int filter_cb(void *f, const void *e) { return ZEXconfig_tracking_tracks_filter_is_filtered_object(f, e); }

// Ties the list to its element type and its callbacks. The elements are held by pointer, so a slot
// can be without a record, and code that walks the list has to test each slot for use first.
constexpr zex::NodeDecl kTracksDecl = zex::list(
    "tracking_tracks_ref_init", ZEXobject_kind_plist_nosearch, kTracks,
    zex::ElementDecl{sizeof(T), ZEXconfig_tracking_track_reflection_init, ZEXconfig_tracking_track_name_get,
                     ZEXconfig_tracking_track_name_set, ZEXconfig_tracking_track_default_get},
    zex::Callbacks{.names_get = ZEXconfig_tracking_tracks_names_get,
                   .compare = compare_cb,
                   .create = ZEXconfig_tracking_tracks_create,
                   .alloc = ZEXconfig_tracking_tracks_alloc,
                   .clear = ZEXconfig_tracking_tracks_clear,
                   .filter_init = ZEXconfig_tracking_tracks_filter_init,
                   .filter_is_filtered_object = filter_cb});

// The two halves of the tracking node. A track's conditions are not nested inside it: they sit in
// the sibling list and point back through their own track_id.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(N, tracks), "tracks", ZEXconfig_tracking_tracks_reflection_init),
    zex::child(ZEX_FIELD(N, conditions), "conditions", ZEXconfig_tracking_conditions_reflection_init),
};
constexpr zex::NodeDecl kTrackingDecl = zex::map("tracking_ref_init", {}, kChildren);

// "track %d": the number, or false (logged as the programming error on rc).
bool read_track_name(const char *name, int32_t *id, const char *fn, int line) {
    // The number goes into a local first, so *id is left untouched when the name does not read.
    // With "track 12" one number is read, the result is 1 and *id becomes 12. The fn and line of
    // the caller are passed in so that the log names the place where the bad name arrived.
    int n = 0;
    const int rc = zex::core::KeyScan(name).lit("track ").num(n).result();
    if (rc != 1) {
        ZEXlog_is_ne(fn, line, "rc", rc, 1);
        return false;
    }
    *id = n;
    return true;
}

// Returns the slot index of the track, not its number: with tracks 5 and 9 in slots 0 and 1,
// looking for 9 gives 1. A result of -1 covers a null list, an unknown id and, with enabled_only,
// a track that exists but is disabled. The exported searches and yes/no queries below all end
// here.
int search_internal(const void *list, int32_t id, bool enabled_only) {
    if (!zex::given(__func__, __LINE__, {{list, "tracks"}})) return -1;
    // -1 is the "no track" value of the callers, so it is turned away before the list is scanned
    // and cannot match a record.
    if (id == -1) return -1;
    return zex::og::find(static_cast<const TL *>(list),
                         [&](const T &t) { return t.track_id == id && (!enabled_only || t.enable); });
}

int32_t id_of(const void *track) { return static_cast<const T *>(track)->track_id; }

// Shared start of the attribute checks, with the object kind fixed to "track". Callers go on only
// when the result is positive; zero or less is already the final answer of the check and is
// returned as it is.
int prologue(void *track, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn, int line) {
    return check_prologue(track, v, size, err, "track", fn, line);
}

// Common body of the two delay checks; only the setting's name in the message differs. For
// example, 3600 is accepted, while 3601 for track 7 gives "check 'track 7': invalid value for
// 'delay-up'".
int check_delay(void *track, const void *v, uint32_t size, ZEXobject_error_description *err, const char *which,
                const char *fn, int line) {
    const int p = prologue(track, v, size, err, fn, line);
    if (p <= 0) return p;
    uint32_t d;
    // The value arrives as untyped bytes, so it is copied out instead of being read through a cast
    // pointer that might be misaligned.
    memcpy(&d, v, sizeof d);
    // The unsigned comparison also refuses negative input: -1 arrives as 4294967295, far above the
    // limit. The log call below casts back to signed, so that value shows up there as -1.
    if (d <= kMaxDelay) return 0;
    ZEXlog_out_of_range(fn, line, "*delay", 0, static_cast<long long>(static_cast<int32_t>(d)), kMaxDelay);
    zex::err::write(err, "check 'track %d': invalid value for '%s'", id_of(track), which);
    return -1;
}

// The users of a track that its removal lists: one line per user.
class UsedIn {
public:
    UsedIn(ZEXobject_error_description *err, int32_t id) : err_(err), id_(id) {}
    // Both a and n are handed on for every format. A format that has only %s ignores the extra
    // number, as printf-style formatting allows.
    void line(const char *fmt, const char *a, int n = 0) {
        if (!any_) zex::err::append(err_, "'track %d' is being used in:\n", id_);
        any_ = true;
        zex::err::append(err_, fmt, a, n);
    }
    bool any() const { return any_; }
    // Users may store the track number as unsigned while the track itself holds a signed one; the
    // cast brings both to the same type, so 0xFFFFFFFF compares as -1.
    bool matches(uint32_t track) const { return static_cast<int32_t>(track) == id_; }

private:
    ZEXobject_error_description *err_;
    int32_t id_;
    bool any_ = false;
};

constexpr const char *kShutdown = "\tinterface '%s' in 'shutdown' command\n";

// Adds one 'shutdown' line for an interface. An empty name counts as a failure just like a null
// one, because the line would not tell the user which interface to change. On false the caller
// gives up with -1.
bool named_iface(UsedIn &u, const ZEXconfig_iface_desc_t &d, const char *fn) {
    const char *name = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!name || !name[0]) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc_static failed", fn);
        return false;
    }
    u.line(kShutdown, name);
    return true;
}

// The map name and rule number of a route-map rule's element name.
bool fill_route_map_name(const char *key, char *map, size_t size, int *rule, const char *fn) {
    char word[38] = "";
    if (zex::core::KeyScan(key).word(word).num(*rule).count() != 2) {
        ZEX_LOG_ERR("<%s> sscanf failed", fn);
        return false;
    }
    snprintf(map, size, "%s", word);
    return true;
}

// Returns 0 only when no user of the track was found. It does not stop at the first user but goes
// through all kinds, so the error lists everything to be changed in one go. A name or prefix that
// cannot be built also gives -1, and lines collected up to then stay in the error. A new kind of
// object that can follow a track needs its own loop here, or its track could be removed from under
// it.
int check_allow_remove(const T *track, void *root_v, ZEXobject_error_description *err) {
    // Spelled out because __func__ would give this helper's name, and inside the lambda below just
    // the name of the call operator.
    static constexpr const char *fn = "ZEXconfig_tracking_track_check_allow_remove";
    auto *root = as_root(root_v);
    UsedIn u(err, track->track_id);
    ZEXconfig_interfaces_t &ifs = root->interfaces;
    for (int i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const auto *t = ifs.trunks.trunks[i];
        if (!ZEXobject_in_use(t) || !u.matches(t->track_id)) continue;
        ZEXconfig_iface_desc_t d;
        // A trunk, loopback or port is identified by its position in its list, so the descriptor
        // is made from the index i. Sub-interfaces and QinQ interfaces further down carry a
        // descriptor of their own.
        if (ZEXconfig_iface_trunk_to_desc(static_cast<uint32_t>(i), &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_port_to_desc failed", fn);
            return -1;
        }
        if (!named_iface(u, d, fn)) return -1;
    }
    for (int i = 0; i < ZEXCONFIG_INTERFACES_LOOPBACKS_CNT; ++i) {
        const auto &l = ifs.loopback_list.element[i];
        if (!ZEXobject_in_use(&l) || !u.matches(l.track_id)) continue;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_loopback_to_desc(static_cast<uint32_t>(i), &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_loopback_to_desc failed", fn);
            return -1;
        }
        if (!named_iface(u, d, fn)) return -1;
    }
    for (int i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const auto *p = ifs.ports.ports[i];
        if (!ZEXobject_in_use(p) || !u.matches(p->track_id)) continue;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(i), &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_port_to_desc failed", fn);
            return -1;
        }
        if (!named_iface(u, d, fn)) return -1;
    }
    // The conditions run from left to right, so the name is built, and a line added, only for a
    // used entry that follows this track.
    for (const auto &s : ifs.subs.element)
        if (ZEXobject_in_use(&s) && u.matches(s.track_id) && !named_iface(u, s.iface, fn)) return -1;
    for (int i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) {
        const auto *q = ifs.qinq_list.element[i];
        if (ZEXobject_in_use(q) && u.matches(q->track_id) && !named_iface(u, q->iface, fn)) return -1;
    }
    bool ok = true;
    // Only the groups of the active units are visited. The callback cannot return from the
    // enclosing function, so a failed name is kept in ok and turned into -1 after the walk.
    for_each_vrrp(root, *ZEXconfig_get_active_units_set(root), [&](const ZEXconfig_vrrp_t &g) {
        if (!u.matches(static_cast<uint32_t>(g.track_id))) return true;
        const char *name = ZEXconfig_iface_stringize_desc_static(&g.desc, 0);
        if (!name || !name[0]) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
            return ok = false;
        }
        u.line("\tinterface '%s' in 'vrrp priority' command\n", name);
        return true;
    });
    if (!ok) return -1;
    for (int i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        const auto *r = root->routing.static_routes.routes[i];
        if (!ZEXobject_in_use(r) || !u.matches(r->track_id)) continue;
        char prefix[50] = "";
        network_ip_prefix_route_t p;
        // The bytes are copied into a local of the type the call expects, so it does not depend on
        // how the route stores its prefix.
        memcpy(&p, &r->prefix, sizeof p);
        if (network_ip_stringize_prefix_route(&p, prefix, sizeof prefix) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_prefix_route failed", fn);
            return -1;
        }
        // A metric of 0 is left out of the text; a route with metric 5 ends in "metric 5".
        if (r->metric != 0) u.line("\tstatic route %s metric %d\n", prefix, static_cast<int>(r->metric));
        else u.line("\tstatic route %s\n", prefix);
    }
    for (const auto &rule : root->routing.route_map_rules.element) {
        if (!ZEXobject_in_use(&rule)) continue;
        // First pass over the next hops, only to learn whether one of them follows the track.
        // Rules that do not use the track at all are thus skipped before their name is parsed, and
        // a name that does not read is logged only where it matters.
        const bool hops = [&] {
            for (const auto &h : rule.pbr.verifiable_nexthops.element)
                if (ZEXobject_in_use(&h) && u.matches(h.track_id)) return true;
            return false;
        }();
        if (!hops && !u.matches(rule.set_bgp_metric_track) && !u.matches(rule.set_as_path_track)) continue;
        char map[38] = "";
        int number = 0;
        // A name that does not read is logged; its lines are written without it.
        fill_route_map_name(rule.name, map, sizeof map, &number, fn);
        // Second pass, one line per next hop. Two hops of the same rule that follow the track give
        // two identical lines, since the text names the rule and not the hop.
        for (const auto &h : rule.pbr.verifiable_nexthops.element)
            if (ZEXobject_in_use(&h) && u.matches(h.track_id))
                u.line("\troute-map '%s' rule %d 'action set ip next-hop verify-availability' command\n", map, number);
        if (u.matches(rule.set_bgp_metric_track)) u.line("\troute-map '%s' rule %d 'action set metric bgp' command\n", map, number);
        if (u.matches(rule.set_as_path_track)) u.line("\troute-map '%s' rule %d 'action set as-path prepend' command\n", map, number);
    }
    if (!u.any()) return 0;
    // The list ends without the newline of its last line.
    char *end = zex::err::end_of(err);
    // The end must lie beyond the start of the text before end[-1] is read, otherwise an empty
    // text would be read one byte before its buffer.
    if (end && end > err->text && end[-1] == '\n') zex::err::cut_back(err, end - 1);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tracking, kTrackingDecl)
ZEX_REFLECTION_INIT(tracking_tracks, kTracksDecl)
ZEX_REFLECTION_INIT(tracking_track, kTrackDecl)

void ZEXconfig_init_tracking(void *o, void *parent) {
    // The header comes first; if it cannot be set up, the two lists are left as they are.
    if (!zex::init_header(o, parent, ZEXconfig_type__tracking, ZEXconfig_tracking_reflection_init, __func__, __LINE__)) return;
    auto *n = static_cast<N *>(o);
    ZEXconfig_init_tracking_tracks(&n->tracks, n);
    ZEXconfig_init_tracking_conditions(&n->conditions, n);
}

void ZEXconfig_init_tracking_tracks(void *o, void *parent) {
    // An empty list is one whose element pointers are all null, so they are cleared once the
    // header has been set.
    if (zex::init_header(o, parent, ZEXconfig_type__tracking_tracks, ZEXconfig_tracking_tracks_reflection_init, __func__,
                         __LINE__))
        memset(static_cast<TL *>(o)->element, 0, sizeof(TL::element));
}

// Gives a record its initial settings: disabled, both delays 0 and mode 1, which passes the mode
// check. The track number is not assigned here, so whoever sets up a new track has to name it as
// well.
void ZEXconfig_init_tracking_track(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tracking_track, ZEXconfig_tracking_track_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    t->desc[0] = 0;
    t->track_mode = 1;
    t->delay_up = 0;
    t->delay_down = 0;
    t->enable = 0;
}

void *ZEXconfig_tracking_track_default_get(void) {
    // Built on the first call and shared by all later ones. Callers get a pointer to the one
    // record, so writing through it would change the defaults for everybody.
    static T *rec = zex::og::default_record<T>(ZEXconfig_init_tracking_track);
    return rec;
}

int ZEXconfig_check_tracking(ZEXconfigs *cfgs, ZEXconfig_tracking_t *tracking, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {tracking, "tracking"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_tracking_tracks(cfgs, &tracking->tracks, err) != 0) return -1;
    return ZEXconfig_check_tracking_conditions(cfgs, &tracking->conditions, err);
}

int ZEXconfig_check_tracking_tracks(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {list, "tracks"}, {err, "err"}})) return -1;
    auto *l = static_cast<TL *>(list);
    // Stops at the first used track that fails, so the error describes one track and not the whole
    // list.
    for (int i = 0; i < kTracks; ++i)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_check_tracking_track(cfgs, l->element[i], err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_tracking_track(ZEXconfigs *cfgs, void *track, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {track, "track"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(track);
    // Validating a whole track means checking its stored enable value as if it were being set now,
    // which in turn runs the other checks. A disabled track therefore passes without its mode,
    // delays or conditions being looked at. The candidate configuration serves as the root.
    return ZEXconfig_check_tracking_track_enable(&cfgs->candidate, t, &t->enable, 1, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_tracking_track_track_mode(void *, void *track, const void *v, uint32_t size,
                                              ZEXobject_error_description *err) {
    const int p = prologue(track, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    uint32_t mode;
    memcpy(&mode, v, sizeof mode);
    // Mode 0 stands for "not set" here; other values are not examined further.
    if (mode != 0) return 0;
    zex::err::write(err, "check 'track %d': set 'mode' first", id_of(track));
    return -1;
}

int ZEXconfig_check_tracking_track_delay_up(void *, void *track, const void *v, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_delay(track, v, size, err, "delay-up", __func__, __LINE__);
}

int ZEXconfig_check_tracking_track_delay_down(void *, void *track, const void *v, uint32_t size,
                                              ZEXobject_error_description *err) {
    return check_delay(track, v, size, err, "delay-down", __func__, __LINE__);
}

int ZEXconfig_check_tracking_track_enable(void *root, void *track, const void *v, uint32_t size,
                                          ZEXobject_error_description *err) {
    const int p = prologue(track, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    // Switching a track off needs no further condition, so the settings are examined only for a
    // non-zero value.
    if (*static_cast<const uint8_t *>(v) == 0) return 0;
    auto *t = static_cast<T *>(track);
    // The stored settings are passed through the same checks that guard their changes, each with
    // its size of 4 bytes. Mode goes first, so a track without a mode is reported as such before
    // its delays are looked at.
    if (ZEXconfig_check_tracking_track_track_mode(root, t, &t->track_mode, 4, err) != 0 ||
        ZEXconfig_check_tracking_track_delay_up(root, t, &t->delay_up, 4, err) != 0 ||
        ZEXconfig_check_tracking_track_delay_down(root, t, &t->delay_down, 4, err) != 0)
        return -1;
    return check_track_conditions(root, t, err);
}

// Removes a track: the users are checked first, then its conditions go, and the record is reset
// last. The order matters, because a refused removal must leave the track and its conditions in
// place, and the conditions are found through the track number that the record still holds.
int ZEXconfig_tracking_track_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::og::given(__func__, __LINE__, {{o, "track"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(o);
    if (t->hdr.type != ZEXconfig_type__tracking_track) return -1;
    if (check_allow_remove(t, root, err) != 0) return -1;
    auto &conditions = as_root(root)->tracking.conditions;
    // Goes from the last slot to the first, so that entries moving down to fill a gap would be
    // ones already visited.
    for (int i = ZEXCONFIG_TRACKING_CONDITIONS_CNT - 1; i >= 0; --i) {
        auto *c = conditions.element[i];
        if (ZEXobject_in_use(c) && c->track_id == t->track_id && ZEXconfig_tracking_condition_default(c, root, err, 2) != 0)
            return -1;
    }
    // The parent is kept aside because the record is cleared before it is initialised again, and
    // both the initialisation and the sort need it.
    void *parent = t->hdr.parent;
    ZEXobject_clear(t, root, err, 0);
    ZEXconfig_init_tracking_track(t, parent);
    // Sorting is left to the caller's flag, and a record without a parent has no list to sort.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_tracking_tracks_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return zex::given(__func__, __LINE__, {{list, "tracks"}}) ? zex::og::first_free(static_cast<TL *>(list)) : -1;
}

int ZEXconfig_tracking_tracks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "tracks"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int32_t id;
    // The number is read to refuse a malformed name before a slot is taken; the record does not
    // receive it here.
    if (!read_track_name(name, &id, __func__, __LINE__)) return -1;
    return zex::og::take_pointer(static_cast<TL *>(list), err, ZEXconfig_init_tracking_track, false,
                                 "Maximum number of tracks: %d, delete some first", "tracks->element[idx]", __func__,
                                 __LINE__);
}

int ZEXconfig_tracking_tracks_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<TL *>(list), idx, "tracks->element[idx]", __func__, __LINE__);
}

int ZEXconfig_tracking_tracks_names_get(void *, void *list, const char *, char **buf, uint32_t *size, uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__, {{list, "tracks"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    // Lists bare numbers, such as "5", and not the "track 5" form of the element names.
    return zex::og::names_into(static_cast<const TL *>(list), buf, size, used, [](const T &t) {
        // Twelve bytes hold the longest case, "-2147483648" with its terminator. The buffer is
        // static because its address outlives the call; the next element overwrites it.
        static char text[12];
        snprintf(text, sizeof text, "%d", t.track_id);
        return text;
    });
}

int ZEXconfig_tracking_tracks_compare(const void *left, const void *right, void *ref) {
    if (!zex::og::given(__func__, __LINE__, {{left, "left"}, {right, "right"}, {ref, "ref"}})) return 0;
    // Orders by track number: 3 against 10 gives -7, so 3 comes first. The subtraction is done
    // unsigned because signed overflow would be undefined. Null arguments were answered with 0
    // above, that is, as equal.
    return static_cast<int>(static_cast<uint32_t>(id_of(left)) - static_cast<uint32_t>(id_of(right)));
}

int ZEXconfig_tracking_tracks_filter_init(void *filter, const char *) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}})) return -1;
    *static_cast<uint8_t *>(filter) = 1;
    return 0;
}

// No track is held back from a listing, whatever the filter contains.
int ZEXconfig_tracking_tracks_filter_is_filtered_object(const void *, const void *) { return 0; }

const char *ZEXconfig_tracking_track_name_get(const void *track) {
    static char bufs[2][64];
    static unsigned turn;
    if (!zex::given(__func__, __LINE__, {{track, "track"}})) return nullptr;
    // Two buffers are used in turn, so two names can appear in one message. A third call
    // overwrites the first result; a caller that needs a name for longer must copy it.
    char *b = bufs[turn++ & 1];
    snprintf(b, sizeof bufs[0], "track %d", id_of(track));
    return b;
}

int ZEXconfig_tracking_track_name_set(void *track, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{track, "track"}, {name, "name"}})) return -1;
    int32_t id;
    if (!read_track_name(name, &id, __func__, __LINE__)) return -1;
    static_cast<T *>(track)->track_id = id;
    return 0;
}

int ZEXconfig_tracking_tracks_search(const void *list, const char *name, void *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "tracks"}, {name, "name"}})) return -1;
    int32_t id;
    if (!read_track_name(name, &id, __func__, __LINE__)) return -1;
    return search_internal(list, id, false);
}

int ZEXconfig_tracking_tracks_search_track_by_track_id(const void *list, int32_t id) {
    return search_internal(list, id, false);
}

int ZEXconfig_tracking_tracks_search_enabled_track_by_track_id(const void *list, int32_t id) {
    return search_internal(list, id, true);
}

int ZEXconfig_tracking_track_is_exists(const void *list, uint32_t id) {
    // A slot index of 0 is a valid hit, hence the comparison with >= 0. An id of 0xFFFFFFFF
    // becomes -1 in the cast and gives 0.
    return search_internal(list, static_cast<int32_t>(id), false) >= 0 ? 1 : 0;
}

int ZEXconfig_tracking_track_is_enabled(const void *list, uint32_t id) {
    return search_internal(list, static_cast<int32_t>(id), true) >= 0 ? 1 : 0;
}

int ZEXconfig_object_is_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b) {
    // True only if both sides follow the same track and it is enabled in both lists. Once a equals
    // b, a serves for both look-ups.
    return a == b && a != -1 && ZEXconfig_tracking_track_is_enabled(list_a, static_cast<uint32_t>(a)) &&
                   ZEXconfig_tracking_track_is_enabled(list_b, static_cast<uint32_t>(a))
               ? 1
               : 0;
}

int ZEXconfig_object_will_be_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b) {
    if (a == -1) return b != -1 ? 1 : 0;
    if (!ZEXconfig_tracking_track_is_enabled(list_a, static_cast<uint32_t>(a))) return 1;
    // A b of -1 gives 0 here, because search_internal turns that id away.
    return ZEXconfig_tracking_track_is_enabled(list_b, static_cast<uint32_t>(b)) ? 1 : 0;
}

// Tells whether tracking stops between the first state (list_a, a) and the second (list_b, b).
// Without a track at the start the answer is 0; a track that is dropped altogether gives 1 even if
// it was disabled. Otherwise the track must have been enabled before and the new one must not be
// enabled.
int ZEXconfig_object_was_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b) {
    if (a == -1) return 0;
    if (b == -1) return 1;
    return ZEXconfig_tracking_track_is_enabled(list_a, static_cast<uint32_t>(a)) &&
                   !ZEXconfig_tracking_track_is_enabled(list_b, static_cast<uint32_t>(b))
               ? 1
               : 0;
}

}  // extern "C"
