// Tracking conditions: what a track watches (an SLA test, a VRRP group or an
// interface). All tracks' conditions share one flat list; a condition names
// its track by number and belongs to the common part or, when it watches an
// interface of a cluster unit, to that unit.
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"

using namespace zex::redundancy;

namespace {

using CL = ZEXconfig_tracking_conditions_t;
using C = ZEXconfig_tracking_condition_t;

constexpr int kConditions = ZEXCONFIG_TRACKING_CONDITIONS_CNT;
// Values of condition_type. A fresh condition has 0, which is none of them, so the checks refuse
// it until a type has been set.
constexpr uint32_t kSla = 1, kVrrp = 2, kIface = 3;

// The functions given to with_check are the same ones that ZEXconfig_check_tracking_condition
// calls for a whole condition. A rule changed in one of them therefore applies both to a single
// attribute and to the full check.
constexpr zex::AttrDecl kAttrs[] = {
    zex::enumeration(ZEX_FIELD(C, condition_type), "condition-type", ZEXconfig_tracking_condition_condition_type_stringize,
                     ZEXconfig_tracking_condition_condition_type_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(C, desc), "desc"),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(C, interface), "interface").with_check(ZEXconfig_check_tracking_condition_interface).reference(),
    zex::enumeration(ZEX_FIELD(C, interface_state), "interface-state", ZEXconfig_tracking_condition_interface_state_stringize,
                     ZEXconfig_tracking_condition_interface_state_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(C, sla_mode), "sla-mode", ZEXconfig_tracking_condition_sla_mode_stringize,
                     ZEXconfig_tracking_condition_sla_mode_parse)
        .with_check(ZEXconfig_check_tracking_condition_sla_mode),
    zex::enumeration(ZEX_FIELD(C, sla_state), "sla-state", ZEXconfig_tracking_condition_sla_state_stringize,
                     ZEXconfig_tracking_condition_sla_state_parse)
        .with_check(ZEXconfig_check_tracking_condition_sla_state),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, sla_test_number), "sla-test-number")
        .with_check(ZEXconfig_check_tracking_condition_sla_test_number),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(C, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_tracking_condition_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, vrrp_id), "vrrp-id").with_check(ZEXconfig_check_tracking_condition_vrrp_id),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, vrrp_mode_not), "vrrp-mode-not"),
    zex::enumeration(ZEX_FIELD(C, vrrp_state), "vrrp-state", ZEXconfig_tracking_condition_vrrp_state_stringize,
                     ZEXconfig_tracking_condition_vrrp_state_parse)
        .dflt(0),
};
constexpr zex::NodeDecl kConditionDecl = zex::leaf("tracking_condition_ref_init", kAttrs);

// The list holds pointers to separately allocated records, so a slot may be null. Its unit mode is
// per element: neighbouring slots can belong to different units, and element_unit_get tells which.
constexpr zex::NodeDecl kConditionsDecl = zex::list(
    "tracking_conditions_ref_init", ZEXobject_kind_plist_nosearch, kConditions,
    zex::ElementDecl{sizeof(C), ZEXconfig_tracking_condition_reflection_init, ZEXconfig_tracking_condition_name_get,
                     ZEXconfig_tracking_condition_name_set, ZEXconfig_tracking_condition_default_get},
    zex::Callbacks{.names_get = ZEXconfig_tracking_conditions_names_get,
                   .element_unit_get = ZEXconfig_tracking_conditions_element_unit_get,
                   .create = ZEXconfig_tracking_conditions_create,
                   .alloc = ZEXconfig_tracking_conditions_alloc,
                   .clear = ZEXconfig_tracking_conditions_clear},
    ZEXobject_unit_mode_element);

// The key of a condition's element name.
struct Key {
    // The track and number start at -1 and the type at 0, the same unset values that a new
    // condition gets.
    int32_t track = -1;
    uint32_t type = 0;
    int32_t number = -1;              // SLA test number, VRRP id or interface index
    // Filled only for interface conditions; for the other types its unit must not be relied on.
    ZEXconfig_iface_desc_t iface = ZEXCONFIG_IFACE_DESC_NONE_INIT;
    char vrf[32] = "";
};

// Whether the name ends with the word "vrf" and at most blanks after it.
bool ends_with_vrf(const char *name) {
    size_t n = strlen(name);
    while (n && name[n - 1] == ' ') --n;
    // The blank in front is part of the comparison, so a last word that merely ends in "vrf" does
    // not match. A name ending in "7 vrf " is trimmed to "7 vrf" and does.
    return n >= 4 && !strncmp(name + n - 4, " vrf", 4);
}

// Reads an element name into its key: "track %d %s %d vrf %s" for SLA and
// VRRP conditions, "track %d %s <interface words> vrf %s" for interfaces.
// False when it does not read (logged; the name-set logs an interface that
// does not parse in its own words).
bool read_key(const char *name, Key &k, const char *fn, int line, bool for_name_set = false) {
    char word[16] = "";
    // The first pass reads only the track number and the type word, because the type decides how
    // the rest is laid out. Literals do not count towards the result, so two values read means
    // success.
    int rc = zex::core::KeyScan(name).lit("track ").num(k.track).word(word).result();
    if (rc != 2) return ZEXlog_is_ne(fn, line, "rc", rc, 2), false;
    if (ZEXconfig_tracking_condition_condition_type_parse(word, &k.type) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_tracking_condition_condition_type_parse failed", fn);
        return false;
    }
    // A condition of the global VRF whose VRF field is empty is named with
    // nothing after "vrf": that name reads back as the global VRF, so that
    // what a save writes loads again.
    char vrf[64] = "";
    if (k.type != kIface) {
        // Starts again from the beginning and skips the two values already read. Only the number
        // and the VRF word count now: 2 for a full name, 1 when nothing follows "vrf".
        rc = zex::core::KeyScan(name).lit("track ").skip_num().skip_word().num(k.number).lit(" vrf ").word(vrf).result();
        // The two skipped values are added for the log, which then shows the count for the whole
        // name: track, type, number and VRF make 4.
        if (rc != 2 && !(rc == 1 && ends_with_vrf(name))) return ZEXlog_is_ne(fn, line, "rc", rc + 2, 4), false;
    } else {
        char w1[48] = "", w2[48] = "";
        // An interface takes two words, so a full name yields 3 here, or 2 with an empty VRF.
        rc = zex::core::KeyScan(name).lit("track ").skip_num().skip_word().word(w1).word(w2).lit(" vrf ").word(vrf).result();
        if (rc != 3 && !(rc == 2 && ends_with_vrf(name))) return ZEXlog_is_ne(fn, line, "rc", rc + 2, 5), false;
        char text[96];
        // The two words are joined again for the parser. At most 47 + 1 + 47 characters and the
        // terminator make 96, exactly the buffer, so nothing is cut.
        snprintf(text, sizeof text, "%s %s", w1, w2);
        if (ZEXconfig_iface_parse_desc_try(text, &k.iface) != 0) {
            if (for_name_set) ZEX_LOG_ERR("<%s> can't ZEXconfig_iface_parse_desc_try", fn);
            else ZEX_LOG_ERR("<%s> can't ZEXconfig_iface_parse_desc_try failed", fn);
            return false;
        }
        // Unit 0 is the common part and 1 to 4 are cluster units. Anything above is refused before
        // the unit can reach a condition.
        if (k.iface.unit > 4) {
            ZEXlog_out_of_range(fn, line, "unit", 0, k.iface.unit, 4);
            return false;
        }
        // Interfaces are reduced to their index, so that all three types can be compared by one
        // integer. The name getter turns the index back into a descriptor.
        k.number = ZEXconfig_iface_desc_to_ifindex(&k.iface);
    }
    // The VRF word fills at most the field: 31 characters and the terminator.
    snprintf(k.vrf, sizeof k.vrf, "%s", vrf);
    return true;
}

// A record that is allocated but not in use counts as free as well, and take_slot then reuses it.
bool free_or_unused(const C *c) { return !ZEXobject_in_use(c); }

// Slots an interface condition may take: the all-units walk of the list.
template <typename F>
int walk_units(F &&f) {
    // Calls f with each slot index the iterator delivers and returns the first one that f accepts,
    // or -1. A callback that always returns false thus visits the whole walk, which the list
    // initialiser relies on.
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__tracking_conditions, kConditions,
                                        kConditions / 4, 0);
    // Ends when the iterator returns a negative index or has a negative end. Indexes beyond the
    // array are passed over without calling f.
    for (int32_t i = ZEXobject_units_set_iterator_next(&it); i >= 0 && it.end >= 0; i = ZEXobject_units_set_iterator_next(&it))
        if (i < kConditions && f(i)) return i;
    return -1;
}

// Common last step of both ways of creating a condition. A negative index means that no slot was
// free and becomes the message for the user; otherwise the slot is given a record and marked in
// use.
int take_slot(CL *l, int idx, ZEXobject_error_description *err, const char *what, const char *fn, int line) {
    if (idx < 0) {
        zex::err::write(err, "Maximum number of track conditions: %d, delete some first", kConditions);
        return -1;
    }
    // Only a newly allocated record is initialised. One that is already in the slot is just marked
    // in use again.
    if (!l->element[idx]) {
        auto *c = static_cast<C *>(ZEXobject_element_zalloc(sizeof(C)));
        if (!zex::given(
                fn, line, {{c, what}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        l->element[idx] = c;
        ZEXconfig_init_tracking_condition(c, l);
    }
    ZEXobject_set_in_use(l->element[idx], 1);
    return idx;
}

int32_t track_of(const void *c) { return static_cast<const C *>(c)->track_id; }

// Opens each attribute check. Callers return at once when the result is 0 or less: a negative
// value is an error, and 0 accepts the value with nothing further to test.
int prologue(void *c, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn, int line) {
    return check_prologue(c, v, size, err, "condition", fn, line);
}

bool iface_text(const ZEXconfig_iface_desc_t &d, char (&text)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn) {
    if (ZEXconfig_iface_stringize_desc(&d, 0, text, sizeof text) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_ifname failed", fn);
    return false;
}

// The SLA test of that number, or null.
const ZEXconfig_sla_test_t *sla_test(const void *root, int32_t number) {
    const ZEXconfig_sla_tests_t &tests = as_root(root)->sla.tests;
    const int i = ZEXconfig_sla_tests_search_test_by_number(&tests, number, root);
    return i < 0 ? nullptr : &tests.element[i];
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tracking_conditions, kConditionsDecl)
ZEX_REFLECTION_INIT(tracking_condition, kConditionDecl)

void ZEXconfig_init_tracking_conditions(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tracking_conditions, ZEXconfig_tracking_conditions_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<CL *>(o);
    // The callback clears the slot and, through the comma operator, returns false so that the walk
    // goes on. Records are not freed here, so the list must not own any when this is called.
    walk_units([&](int i) { return l->element[i] = nullptr, false; });
}

void ZEXconfig_init_tracking_condition(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tracking_condition, ZEXconfig_tracking_condition_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *c = static_cast<C *>(o);
    // -1 marks a number that has not been set. The enable check tests sla_test_number and vrrp_id
    // for exactly this value to tell the user what still has to be configured.
    c->track_id = -1;
    c->object_number = -1;
    // Outside the range 0 to 4 that a name can give, so a new record does not look like a member
    // of the common part or of any unit.
    c->unit = 0xFF;
    c->desc[0] = 0;
    memset(c->vrf_instance, 0, sizeof c->vrf_instance);
    c->condition_type = 0;
    c->interface = ZEXconfig_iface_desc_none;
    c->interface_state = 0;
    c->sla_test_number = -1;
    // Mode and state start at 1 and not 0, because their checks refuse 0 as not chosen. A new SLA
    // condition passes both without the user setting them.
    c->sla_mode = 1;
    c->sla_state = 1;
    c->vrrp_id = -1;
    c->vrrp_state = 0;
    c->vrrp_mode_not = 0;
}

void *ZEXconfig_tracking_condition_default_get(void) {
    // Built once on the first call and shared by all callers afterwards, so the record must be
    // treated as read-only.
    static C *rec = zex::og::default_record<C>(ZEXconfig_init_tracking_condition);
    return rec;
}

int ZEXconfig_tracking_condition_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::og::given(__func__, __LINE__, {{o, "condition"}, {root, "root"}, {err, "err"}})) return -1;
    auto *c = static_cast<C *>(o);
    // Guards against resetting an object of another type through the untyped pointer.
    if (c->hdr.type != ZEXconfig_type__tracking_condition) return -1;
    // Read before the clear and handed back to the initialiser, so that the condition stays
    // attached to its list.
    void *parent = c->hdr.parent;
    ZEXobject_clear(c, root, err, 0);
    ZEXconfig_init_tracking_condition(c, parent);
    // Sorting is done only on request and only for a condition that is in a list. It comes last
    // because it may change the order of the slots.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_tracking_conditions_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Only looks up the first free slot; nothing is allocated or marked, and the name plays no
    // part.
    return zex::given(__func__, __LINE__, {{list, "conditions"}}) ? zex::og::first_free(static_cast<CL *>(list)) : -1;
}

// Takes a slot for the condition the name describes and stores track, number and type in it. The
// name is read before a slot is taken, so a bad name leaves the list as it was. The VRF and the
// interface field are not written here; the name setter stores the VRF.
int ZEXconfig_tracking_conditions_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "conditions"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<CL *>(list);
    Key k;
    if (!read_key(name, k, __func__, __LINE__)) return -1;
    int idx;
    if (k.type != kIface) {
        idx = zex::og::first_free(l);
        if (take_slot(l, idx, err, "conditions->element[idx]", __func__, __LINE__) < 0) return -1;
    } else {
        // Interface conditions may belong to a unit, so their slot comes from the walk over all
        // units and not from the plain first free one.
        idx = walk_units([&](int i) { return free_or_unused(l->element[i]); });
        if (take_slot(l, idx, err, "conditions->element[iter.obj_idx]", __func__, __LINE__) < 0) return -1;
        // Recorded so that element_unit_get can report which unit the condition belongs to.
        l->element[idx]->unit = k.iface.unit;
    }
    C *c = l->element[idx];
    c->track_id = k.track;
    c->object_number = k.number;
    c->condition_type = k.type;
    return idx;
}

// Finds the condition with the same track, type, number and VRF as the name. For interfaces the
// unit has to agree too, and the slots are walked in the same way as in create, so the two must be
// changed together.
int ZEXconfig_tracking_conditions_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "conditions"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const CL *>(list);
    Key k;
    if (!read_key(name, k, __func__, __LINE__)) return -1;
    auto same = [&](const C *c) {
        return ZEXobject_in_use(c) && c->track_id == k.track && c->condition_type == k.type && c->object_number == k.number &&
               lh_netns_eq(c->vrf_instance, k.vrf);
    };
    if (k.type != kIface)
        return zex::og::find(l, [&](const C &c) { return same(&c); });
    // The order matters: same() establishes that the slot is in use before its unit is read.
    return walk_units([&](int i) { return same(l->element[i]) && l->element[i]->unit == k.iface.unit; });
}

int ZEXconfig_tracking_conditions_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<CL *>(list), idx, "conditions->element[idx]", __func__, __LINE__);
}

// Returns the unit of an element, 0 being the common part. An empty slot or an index out of range
// gives -1 silently, while a record that exists but is not in use is logged.
int ZEXconfig_tracking_conditions_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "conditions"}})) return -1;
    if (idx >= static_cast<uint32_t>(kConditions)) return -1;
    const C *c = static_cast<const CL *>(list)->element[idx];
    if (!c) return -1;
    if (!ZEXobject_in_use(c)) {
        ZEXlog_is_not(__func__, __LINE__, "(0 != ((condition)->obj_flags & ZEXobject_flag_active))");
        return -1;
    }
    return c->unit;
}

int ZEXconfig_tracking_conditions_names_get(void *, void *list, const char *request, char **buf, uint32_t *size,
                                            uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__,
                        {{list, "conditions"}, {request, "str"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    int track = 0;
    // The request has to start with a track, as in "track 5"; only the conditions of that track
    // are offered.
    const int rc = zex::core::KeyScan(request).lit("track ").num(track).result();
    if (rc != 1) return ZEXlog_is_ne(__func__, __LINE__, "rc", rc, 1), -1;
    // Returning null leaves a condition out of the result. The text offered is the object number,
    // which is an interface index for interface conditions.
    return zex::og::names_into(static_cast<const CL *>(list), buf, size, used, [&](const C &c) -> const char * {
        static char text[5];
        if (c.track_id != track) return nullptr;
        snprintf(text, sizeof text, "%d", c.object_number);
        return text;
    });
}

// Builds the name that read_key reads back, so the two formats must stay in step. The text lives
// in one of two static buffers used in turn: two results can be used together, for example in one
// log call, but a third call overwrites the first.
const char *ZEXconfig_tracking_condition_name_get(const void *o) {
    static char bufs[2][128];
    static unsigned turn;
    if (!zex::given(__func__, __LINE__, {{o, "condition"}})) return nullptr;
    const auto *c = static_cast<const C *>(o);
    const char *type = ZEXconfig_tracking_condition_condition_type_stringize(c->condition_type);
    if (!zex::given(__func__, __LINE__, {{type, "condition_type_str"}})) return nullptr;
    char *b = bufs[turn++ & 1];
    int n;
    if (c->condition_type == kIface) {
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_ifindex_to_desc(static_cast<uint32_t>(c->object_number), &d) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_iface_ifindex_to_desc failed", __func__, __LINE__);
            return nullptr;
        }
        // Unit 0 keeps the unit that came with the index; a cluster unit stored in the condition
        // takes precedence over it.
        if (c->unit != 0) d.unit = c->unit;
        char text[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&d, 0, text, sizeof text) != 0) {
            ZEX_LOG_ERR("<%s> cannot stringize desc", __func__);
            return nullptr;
        }
        n = snprintf(b, 128, "track %d %s %s vrf %s", c->track_id, type, text, c->vrf_instance);
    } else {
        // With track 3, number 7 and an empty VRF this ends in "7 vrf " with nothing after the
        // blank, the form that ends_with_vrf lets read_key accept.
        n = snprintf(b, 128, "track %d %s %d vrf %s", c->track_id, type, c->object_number, c->vrf_instance);
    }
    // A name that did not fit is refused and not returned cut, since a shortened name could read
    // back as a different condition.
    if (n < 0 || n >= 128) {
        ZEX_LOG_ERR("<%s> snprintf failed", __func__);
        return nullptr;
    }
    return b;
}

int ZEXconfig_tracking_condition_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "condition"}, {name, "name"}})) return -1;
    auto *c = static_cast<C *>(o);
    Key k;
    // The whole name is read before any field is written, so a name that does not read leaves the
    // condition unchanged. The last argument only selects the wording of the log.
    if (!read_key(name, k, __func__, __LINE__, true)) return -1;
    c->track_id = k.track;
    c->object_number = k.number;
    c->condition_type = k.type;
    // SLA and VRRP conditions go to the common part; only a watched interface can put a condition
    // into a cluster unit.
    c->unit = k.type == kIface ? k.iface.unit : 0;
    // Copies the whole field and not just the text. The key's buffer starts zeroed, so the bytes
    // after the name are zero as well.
    memcpy(c->vrf_instance, k.vrf, sizeof c->vrf_instance);
    return 0;
}

int ZEXconfig_tracking_conditions_search_condition_by_track_id(const void *list, int32_t id, const void *root) {
    if (!zex::og::given(__func__, __LINE__, {{list, "conditions"}, {root, "root"}})) return -1;
    // Returns the first condition of the track, whatever its type; a track may have several.
    return zex::og::find(static_cast<const CL *>(list), [&](const C &c) { return c.track_id == id; });
}

int ZEXconfig_tracking_conditions_search_condition_by_sla_test_number(const void *list, int32_t number, const void *root) {
    if (!zex::og::given(__func__, __LINE__, {{list, "conditions"}, {root, "root"}})) return -1;
    const void *tracks = &as_root(root)->tracking.tracks;
    // A condition counts only while its track is enabled, so a test that is used by disabled
    // tracks alone gives the not-found result.
    return zex::og::find(static_cast<const CL *>(list), [&](const C &c) {
        return c.condition_type == kSla && c.sla_test_number == number &&
               ZEXconfig_tracking_track_is_enabled(tracks, static_cast<uint32_t>(c.track_id));
    });
}

int ZEXconfig_check_tracking_conditions(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {list, "conditions"}, {err, "err"}})) return -1;
    auto *l = static_cast<CL *>(list);
    // Stops at the first condition that fails, so err describes that one and later ones are not
    // looked at.
    for (int i = 0; i < kConditions; ++i)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_check_tracking_condition(cfgs, l->element[i], err) != 0) return -1;
    return 0;
}

// Checks a condition against the candidate configuration. The VRF comes first because it applies
// to every type; after that only the fields belonging to the condition's own type are checked, so
// leftovers of another type do no harm.
int ZEXconfig_check_tracking_condition(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "condition"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *c = static_cast<C *>(o);
    if (ZEXconfig_check_tracking_condition_vrf_instance(root, c, c->vrf_instance, sizeof c->vrf_instance, err) != 0) return -1;
    switch (c->condition_type) {
    case kVrrp:
        return ZEXconfig_check_tracking_condition_vrrp_id(root, c, &c->vrrp_id, 4, err) != 0 ? -1 : 0;
    case kIface:
        return ZEXconfig_check_tracking_condition_interface(root, c, &c->interface, sizeof c->interface, err) != 0 ? -1 : 0;
    case kSla:
        if (ZEXconfig_check_tracking_condition_sla_test_number(root, c, &c->sla_test_number, 4, err) != 0 ||
            ZEXconfig_check_tracking_condition_sla_mode(root, c, &c->sla_mode, 4, err) != 0 ||
            ZEXconfig_check_tracking_condition_sla_state(root, c, &c->sla_state, 4, err) != 0)
            return -1;
        return 0;
    // Reached in particular by a condition whose type is still the initial 0.
    default:
        zex::err::write(err, "check 'track %d': invalid condition type", c->track_id);
        return -1;
    }
}

int ZEXconfig_check_tracking_condition_vrf_instance(void *root, void *o, const void *v, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    char vrf[32];
    // Copies no more than the buffer holds and then forces a terminator, so a value that fills all
    // 32 bytes is still a proper string for the lookups below.
    memcpy(vrf, v, sizeof vrf < size ? sizeof vrf : size);
    vrf[sizeof vrf - 1] = 0;
    // The default VRF is accepted without an entry in the VRF list.
    if (lh_netns_is_default(vrf)) return 0;
    if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) >= 0) return 0;
    zex::err::write(err, "check 'track %d': VRF '%s' not exist", track_of(o), vrf);
    return -1;
}

int ZEXconfig_check_tracking_condition_sla_test_number(void *root, void *o, const void *v, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    const auto number = value_of<int32_t>(v);
    if (sla_test(root, number)) return 0;
    zex::err::write(err, "check 'track %d': 'sla test %d' does not exist", track_of(o), number);
    return -1;
}

int ZEXconfig_check_tracking_condition_sla_mode(void *, void *o, const void *v, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (value_of<uint32_t>(v) != 0) return 0;
    zex::err::write(err, "check 'track %d': set sla mode first", track_of(o));
    return -1;
}

int ZEXconfig_check_tracking_condition_sla_state(void *, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (value_of<uint32_t>(v) != 0) return 0;
    zex::err::write(err, "check 'track %d': set sla state first", track_of(o));
    return -1;
}

// Looks for VRRP groups with this id in the condition's VRF and notes in found the units that have
// one. A group in the common part serves every unit; without one, each active cluster unit needs
// its own, and the units lacking it are named in the error.
int ZEXconfig_check_tracking_condition_vrrp_id(void *root, void *o, const void *v, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    const auto *c = static_cast<const C *>(o);
    const auto vrid = value_of<int32_t>(v);
    const ZEXobject_units_set active = *ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set found = 0;
    bool failed = false;
    for_each_vrrp(as_root(root), active, [&](const ZEXconfig_vrrp_t &g) {
        const uint32_t u = vrrp_unit(g);
        // Groups with another id are skipped, as are further groups of a unit that already has a
        // match, which saves looking up their VRF.
        if (g.vrid != vrid || (found & (1u << u))) return true;
        char vrf[32];
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &g.desc, vrf, sizeof vrf) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
            // The callback can only continue or stop the walk, so the failure is carried out
            // through this flag and tested right after it.
            failed = true;
            return false;
        }
        // A group has no match through its id alone: the VRF of its interface must also be the
        // condition's.
        if (lh_netns_eq(vrf, c->vrf_instance)) found = static_cast<ZEXobject_units_set>(found | (1u << u));
        return true;
    });
    if (failed) return -1;
    // Bit 0 is the common part. An empty active set has nothing to compare with and is accepted.
    if (active == 0 || (found & 1)) return 0;
    ZEXobject_units_set report;
    if (active & ZEXOBJECT_UNITS_SET_CLUSTER) {
        // With units 1 and 2 active the set is 7. If only unit 1 has the group, found is 2 and 7 &
        // ~1 & ~2 leaves 4, so unit 2 is reported. The common bit is masked out because it is no
        // unit of its own.
        const auto missing = static_cast<ZEXobject_units_set>(active & ~1u & ~found);
        if (!missing) return 0;
        report = missing;
    } else {
        if (!(ZEXOBJECT_UNITS_SET_CLUSTER & ~found)) return 0;
        report = ZEXOBJECT_UNITS_SET_COMMON;
    }
    if (lh_netns_is_default(c->vrf_instance))
        zex::err::write(err, "check 'track %d': 'vrrp id %d' does not exist", c->track_id, vrid);
    else
        zex::err::write(err, "check 'track %d': 'vrrp id %d (vrf %s)' does not exist", c->track_id, vrid, c->vrf_instance);
    // Comes after the message has been written, because the units are added to it.
    zex::err::add_units(err, report);
    return -1;
}

int ZEXconfig_check_tracking_condition_interface(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int p = prologue(o, v, size, err, __func__, __LINE__);
    if (p <= 0) return p;
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    const auto *c = static_cast<const C *>(o);
    const auto d = value_of<ZEXconfig_iface_desc_t>(v);
    char text[ZEXCONFIG_IFACE_NAME_SIZE];
    // Done first because every message below names the interface.
    if (!iface_text(d, text, __func__)) return -1;
    // Returns -1 itself, so the two places that use it can report and fail in one statement.
    const auto missing = [&] {
        zex::err::write(err, "check 'track %d': interface '%s' does not exist", c->track_id, text);
        return -1;
    };
    if (!ZEXconfig_iface_desc_is_exist(root, &d)) return missing();
    // Interface conditions of one track must not be spread over different cluster units. If the
    // track has one in unit 1, another in unit 2 is refused. Conditions in the common part are
    // compatible with any unit.
    if (c->unit != 0) {
        const CL &all = as_root(root)->tracking.conditions;
        for (int i = 0; i < kConditions; ++i) {
            const C *other = all.element[i];
            if (!ZEXobject_in_use(other) || other->track_id != c->track_id) continue;
            // Meeting a condition of the common part ends the comparison; conditions in later
            // slots are not looked at.
            if (other->unit == 0) break;
            if (other->unit == c->unit) continue;
            zex::err::write(err, "check 'track %d': interface '%s' does not exist in the same unit as other conditions",
                            c->track_id, text);
            return -1;
        }
    }
    if (!ZEXconfig_iface_desc_is_valid(&d)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_is_valid failed", __func__);
        return -1;
    }
    // Tunnels are accepted here, before the search for the interface's own track.
    if (ZEXconfig_iface_desc_is_tunnel(&d)) return 0;
    const ZEXconfig_interfaces_t &ifs = as_root(root)->interfaces;
    // From here on the interface's record is looked up to see which track can shut it down. Each
    // kind has its own list; an index of -1 means no record, and track has a meaning only when the
    // index is not negative.
    int idx = -1;
    uint32_t track = 0xFFFFFFFFu;
    if (ZEXconfig_iface_desc_is_port(&d)) {
        idx = ZEXconfig_iface_desc_to_port(&d);
        if (idx >= 0 && ifs.ports.ports[idx]) track = ifs.ports.ports[idx]->track_id;
        else idx = -1;
    } else if (ZEXconfig_iface_desc_is_trunk(&d)) {
        idx = ZEXconfig_iface_desc_to_trunk(&d);
        if (idx >= 0 && ifs.trunks.trunks[idx]) track = ifs.trunks.trunks[idx]->track_id;
        else idx = -1;
    } else if (ZEXconfig_iface_desc_is_loopback(&d)) {
        idx = ZEXconfig_iface_desc_to_loopback(&d);
        // This list holds its records directly and not through pointers, so a valid index is
        // enough.
        if (idx >= 0) track = ifs.loopback_list.element[idx].track_id;
    } else if (ZEXconfig_iface_desc_is_qinq(&d)) {
        idx = ZEXconfig_qinq_search_by_desc(&ifs.qinq_list, &d);
        if (idx >= 0 && ifs.qinq_list.element[idx]) track = ifs.qinq_list.element[idx]->track_id;
        else idx = -1;
    } else if (ZEXconfig_iface_desc_is_interfaces_sub(&d)) {
        idx = ZEXconfig_interfaces_subs_search_sub_by_desc(&ifs.subs, &d);
        if (idx >= 0) track = ifs.subs.element[idx].track_id;
    } else {
        // Kinds of interface not listed above are accepted without a comparison of tracks.
        return 0;
    }
    if (idx < 0) {
        // A port of a cluster unit may be known to the unit's descriptors
        // without a record of its own.
        ZEXlog_is_eq(__func__, __LINE__, "index", idx, -1);
        return missing();
    }
    // Refuses a loop. If track 5 shuts an interface down and also watches it, its own action would
    // change its condition. Another track may watch the same interface. The cast is needed because
    // the interface keeps its track unsigned.
    if (static_cast<int32_t>(track) != c->track_id) return 0;
    zex::err::write(err, "check 'track %d': the selected interface is set to shutdown by the same track", c->track_id);
    return -1;
}

}  // extern "C"

namespace zex::redundancy {

// Decides whether a track can be enabled: it needs at least one condition, and what each of them
// watches must exist and, for VRRP and SLA, be enabled. The first obstacle ends the check, so the
// order of the tests decides which message the user sees.
int check_track_conditions(void *root, const ZEXconfig_tracking_track_t *t, ZEXobject_error_description *err) {
    // Log lines carry the name of the public check and not that of this helper.
    static constexpr const char *fn = "ZEXconfig_check_tracking_track_enable";
    const ZEXconfig_root_t *r = as_root(root);
    const int32_t id = t->track_id;
    bool any = false;
    for (int i = 0; i < kConditions; ++i) {
        const C *c = r->tracking.conditions.element[i];
        if (!ZEXobject_in_use(c) || c->track_id != id) continue;
        any = true;
        switch (c->condition_type) {
        case kVrrp: {
            if (c->vrrp_id == -1) {
                zex::err::write(err, "check 'track %d': can't enable track - configure vrrp first", id);
                return -1;
            }
            bool found = false, off = false;
            // Goes through the groups with this id in the active units and stops at the first
            // disabled one. If unit 1 has it enabled and unit 2 disabled, the track is refused:
            // one enabled group is not enough.
            for_each_vrrp(r, *ZEXconfig_get_active_units_set(root), [&](const ZEXconfig_vrrp_t &g) {
                if (g.vrid != c->vrrp_id) return true;
                found = true;
                off = !g.enable;
                return !off;
            });
            // Tested before found, because a disabled group sets both and should get the advice to
            // enable it.
            if (off) {
                zex::err::write(err, "check 'track %d': can't enable track - enable 'vrrp %d' first", id, c->vrrp_id);
                return -1;
            }
            if (!found) {
                zex::err::write(err, "check 'track %d': can't enable track - 'vrrp %d' does not exist", id, c->vrrp_id);
                return -1;
            }
            break;
        }
        case kIface: {
            char text[ZEXCONFIG_IFACE_NAME_SIZE];
            if (ZEXconfig_iface_stringize_desc(&c->interface, 0, text, sizeof text) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_ifname failed", fn);
                return -1;
            }
            if (!ZEXconfig_iface_desc_is_exist(root, &c->interface)) {
                zex::err::write(err, "check 'track %d': interface '%s' does not exist", id, text);
                return -1;
            }
            if (!ZEXconfig_iface_desc_is_valid(&c->interface)) {
                zex::err::write(err, "check 'track %d': can't enable track - interface '%s' does not exist", id, text);
                return -1;
            }
            // Leaves the switch early, so the cluster rule below does not apply to tunnels.
            if (ZEXconfig_iface_desc_is_tunnel(&c->interface)) break;
            // With clustering enabled, ports, E1 links and subinterfaces of ports cannot be
            // watched; other kinds of interface still can.
            if (r->cluster.enable == 1 &&
                (ZEXconfig_iface_desc_is_port(&c->interface) || ZEXconfig_iface_desc_is_e1_link(&c->interface) ||
                 ZEXconfig_iface_desc_is_port_sub(&c->interface))) {
                zex::err::write(err, "check 'track %d': you cannot track interface '%s' when cluster is enabled", id, text);
                return -1;
            }
            break;
        }
        case kSla: {
            // The tests go from general to specific: SLA as a whole, then whether a test is
            // chosen, whether it exists and whether it is enabled. The user is led through the
            // steps in the order they have to be done.
            if (!as_root(root)->sla.enable) {
                zex::err::write(err, "check 'track %d': can't enable track - enable ip sla first", id);
                return -1;
            }
            if (c->sla_test_number == -1) {
                zex::err::write(err, "check 'track %d': can't enable track - configure sla test first", id);
                return -1;
            }
            const ZEXconfig_sla_test_t *test = sla_test(root, c->sla_test_number);
            if (!test) {
                zex::err::write(err, "check 'track %d': can't enable track - 'sla test %d' does not exist", id,
                                c->sla_test_number);
                return -1;
            }
            if (!test->enable) {
                zex::err::write(err, "check 'track %d': can't enable track - enable 'sla test %d' first", id,
                                c->sla_test_number);
                return -1;
            }
            break;
        }
        // Only logged: err gets no text here, so the caller sees a failure without a message for
        // the user.
        default:
            ZEX_LOG_ERR("<%s> Invalid condition type", fn);
            return -1;
        }
    }
    // Reached only if no condition failed. A track without conditions has nothing to decide its
    // state and is refused.
    if (any) return 0;
    zex::err::write(err, "check 'track %d': can't enable track - no tracking conditions were found", id);
    return -1;
}

}  // namespace zex::redundancy
