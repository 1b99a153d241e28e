// Class maps and their five match lists: access groups, application and URL
// object groups by name, DSCP and MPLS EXP values by number.
#include <cstdlib>
#include <type_traits>

#include "text_out.hpp"
#include "nodes.hpp"
#include "zexconfig_app_ids.h"
#include "zexconfig/objects.h"
#include "zexconfig/switching.h"
#include "boundary.hpp"
#include "core/creation_rules.hpp"

using namespace zex::qos;
using CM = ZEXconfig_qos_class_map_t;
using CMs = ZEXconfig_qos_class_maps_t;
using Names = ZEXconfig_qos_class_map_names_t;
using NameEntry = ZEXconfig_qos_class_map_name_entry_t;
using Numbers = ZEXconfig_qos_class_map_numbers_t;
using NumberEntry = ZEXconfig_qos_class_map_number_entry_t;
using Set = ZEXconfig_qos_set_t;

namespace {

// The class map that a name list belongs to, by its owner index.
CM *owner_of(void *root, const Names *l) {
    // An owner at or past ZEXCONFIG_QOS_CLASS_MAPS_CNT gives nullptr instead of an index past the
    // array. acls_create and group_create then skip their exclusion test and go on to look for a
    // slot.
    if (l->owner >= ZEXCONFIG_QOS_CLASS_MAPS_CNT) return nullptr;
    return &qos_of(root)->class_maps.element[l->owner];
}

// Picks the lowest free slot and leaves it free. The caller must mark it in use before the next
// call, or both calls get the same index.
template <typename L>
int first_free(const L *l) {
    for (int i = 0; i < ZEXCONFIG_QOS_MATCHES_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

// ---- Entries: names (acl, app, url) and numbers (dscp, mpls exp).

void init_name_entry(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // When init_element turns the entry down, the name is left as it was.
    if (!init_element(o, parent, type, ref, fn, __LINE__)) return;
    static_cast<NameEntry *>(o)->name[0] = 0;
    // Clears the whole array and not just the first byte, because
    // ZEXconfig_qos_class_maps_check_creation_rules copies the full field out of an entry.
    memset(static_cast<NameEntry *>(o)->name, 0, sizeof static_cast<NameEntry *>(o)->name);
}
// A new entry holds kUnset, which number_get takes as "no value yet". It has no readable name
// until number_set stores a number.
void init_number_entry(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!init_element(o, parent, type, ref, fn, __LINE__)) return;
    static_cast<NumberEntry *>(o)->value = kUnset;
}
// The list node is set up first and each slot then gets the list as its parent. If init_node
// refuses, no slot is touched.
template <typename L, typename E>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init_one)(void *, void *),
               const char *fn) {
    if (!init_node(o, parent, type, ref, fn, __LINE__)) return;
    for (auto &e : static_cast<L *>(o)->element) init_one(&e, o);
}

// Accepts null and answers null without a log line, where number_get goes through given first. The
// result points into the entry itself, so it changes when the entry is renamed or reset.
const char *name_entry_get(const void *o) { return o ? static_cast<const NameEntry *>(o)->name : nullptr; }
int name_entry_set(void *o, const char *name) {
    if (!given("name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The limit of 32 is the same one that group_create passes for this field. Change the two
    // together, or the length of a stored name will depend on which path wrote it.
    copy_name(static_cast<NameEntry *>(o)->name, name, 32);
    return 0;
}
// Exact, case-sensitive search from the lowest slot, so with duplicates the first one wins. The
// in-use test comes before the compare, which keeps a name left in a free slot from matching.
int name_search(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const Names *>(list);
    for (int i = 0; i < ZEXCONFIG_QOS_MATCHES_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && !strcmp(l->element[i].name, name)) return i;
    return -1;
}
// Takes name and root to fit the framework's alloc callback and insists that they are present, but
// neither affects the choice of slot. As with first_free, the slot is not reserved.
template <typename L>
int alloc_free(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free(static_cast<L *>(list));
}

// The number entries' names: "dscp %d" in 8 bytes, "mpls experimental topmost %d" in 28.
struct NumberKind {
    // Serves three users: read_number parses with it, number_names prints with it, and number_get
    // copies it without its last two characters. It must therefore hold one "%d", and that at the
    // very end.
    const char *fmt;
    // Size of the printed name with its terminator. number_names prints into a local array of 28
    // bytes and uses this as the bound, so a new kind must not go above 28 without enlarging that
    // array.
    size_t buf;
    const char *what;      // the value's name in the log lines
    // Printed with ZEXCONFIG_QOS_MATCHES_CNT as its one argument, so it must keep exactly one
    // "%d".
    const char *full;      // the full-list message
};
// The buffer fits a two-digit number exactly: "dscp 63" is 7 characters and the terminator is the
// eighth.
constexpr NumberKind kDscp{"dscp %d", 8, "match_dscp->dscp", "Maximum number of match DSCP codes: %d, delete some first"};
// The words with their trailing space take 26 characters, so 28 bytes leave room for one digit and
// the terminator, as in "mpls experimental topmost 7".
constexpr NumberKind kMpls{"mpls experimental topmost %d", 28, "match_mpls_exp->mpls_exp",
                           "Maximum number of match MPLS EXP values: %d, delete some first"};

// Writes the name into the caller's buf, which must hold at least k.buf bytes, and returns that
// same pointer. Null means a missing entry or one without a value.
const char *number_get(const NumberKind &k, char *buf, const void *o, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    const uint32_t v = static_cast<const NumberEntry *>(o)->value;
    // An unset entry is logged and has no name; without this test the marker itself would be
    // printed as if it were a number.
    if (v == kUnset) return ZEXlog_is_eq(fn, __LINE__, k.what, v, kUnset), nullptr;
    // The format's words and the number, without printf: a load asks every
    // entry's name back. Each format ends in the number's "%d".
    zex::TextOut out(buf, k.buf);
    // Taking 2 off the length drops the "%d". For kDscp the format has 7 characters, so the 5 of
    // "dscp " are copied, and a value of 46 then gives "dscp 46".
    out.text_n(k.fmt, strlen(k.fmt) - 2).signed_num(static_cast<int32_t>(v));
    out.done();
    return buf;
}
// The name is the whole phrase and not a bare number: with kDscp, "dscp 46" stores 46. A name that
// can't be read leaves the old value in place.
int number_set(const NumberKind &k, void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int n = 0;
    if (!read_number(fn, __LINE__, name, k.fmt, n)) return -1;
    // A number equal to the marker can't be stored, because number_get would afterwards report the
    // entry as having no value.
    if (static_cast<uint32_t>(n) == kUnset) return ZEXlog_is_eq(fn, __LINE__, k.what, n, -1), -1;
    static_cast<NumberEntry *>(o)->value = static_cast<uint32_t>(n);
    return 0;
}
// Compares the parsed number and not the text. A name that doesn't parse gives the same -1 as a
// number that isn't in the list, so the caller can't tell the two apart by the result.
int number_search(const NumberKind &k, void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    int n = 0;
    if (!read_number(fn, __LINE__, name, k.fmt, n)) return -1;
    const auto *l = static_cast<const Numbers *>(list);
    for (int i = 0; i < ZEXCONFIG_QOS_MATCHES_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && l->element[i].value == static_cast<uint32_t>(n)) return i;
    return -1;
}
// Reserves a slot for a number but doesn't store it. The number arrives when the name setter runs
// number_set on the returned slot.
int number_create(const NumberKind &k, void *list, const char *name, void *root, ZEXobject_error_description *err,
                  const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int n = 0;
    // Parsing here only proves that the name is well formed before a slot is taken; n isn't used
    // afterwards. On failure err gets no text, since read_number isn't given it.
    if (!read_number(fn, __LINE__, name, k.fmt, n)) return -1;
    auto *l = static_cast<Numbers *>(list);
    const int idx = first_free(l);
    if (idx < 0) return zex::err::write(err, k.full, ZEXCONFIG_QOS_MATCHES_CNT), -1;
    // Marking the slot here makes the next first_free pass over it, even though its value is still
    // to come.
    ZEXobject_set_in_use(&l->element[idx], 1);
    return idx;
}
// Adds the name of each entry in use to the caller's buffer in slot order. When it fails part way,
// names added before the failure stay in the buffer.
int number_names(const NumberKind &k, void *list, const char *filter, char **text, uint32_t *size, uint32_t *used,
                 const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {text, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    // The filter "numbers" asks for bare values, so an entry of 46 is listed as "46" instead of
    // "dscp 46". A null filter, or another text, gives the full phrase.
    const bool numbers = filter && !strcmp(filter, "numbers");
    for (const auto &e : static_cast<const Numbers *>(list)->element) {
        if (!ZEXobject_in_use(&e)) continue;
        char buf[28];
        const int n = snprintf(buf, k.buf, numbers ? "%d" : k.fmt, static_cast<int>(e.value));
        // snprintf returns the length the full text would have had, so a result of k.buf or more
        // means the text was cut. With kDscp a length of 7 passes and 8 fails, and the listing
        // stops rather than offer a shortened name.
        if (n < 0 || static_cast<size_t>(n) >= k.buf) {
            ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", fn);
            return -1;
        }
        if (ZEXconfig_buffer_add(text, size, used, buf) != 0) return -1;
    }
    return 0;
}

// The list reset of a match list: a well-typed list always succeeds.
template <typename L>
int reset_list(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn) {
    // A missing argument answers 0 here, unlike the -1 of the creates and searches, so 0 alone
    // doesn't prove that the entries were reset.
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return 0;
    return reset_elements(static_cast<L *>(o), root, err, type, one, fn);
}

// ---- Names lists: creation rules.

// An access-group entry: the access list exists and passes its check, and
// the class map matches no application or URL group.
int acls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The log lines carry the name of the public entry point, because this helper's own __func__
    // would not match the function that was called.
    const char *fn = "ZEXconfig_qos_class_map_acls_create";
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Names *>(list);
    ZEXconfig_root_t *r = as_root(root);
    // Every test comes before the first write: the list exists, its check passes, no excluded
    // match is active, a slot is free. A refused create therefore leaves the class map as it was.
    const int a = ZEXconfig_acls_search(&r->acls, name, root);
    if (a < 0) return zex::err::write(err, "access group named '%s' is not found", name), -1;
    // No text is added here; err was handed to the check, which is left to explain its own
    // refusal.
    if (ZEXconfig_check_specified_acl(root, &r->acls.element[a], &r->acl_rules, err) != 0) return -1;
    // The list knows its class map just by the owner index, so the two exclusion tests depend on
    // ZEXconfig_qos_class_maps_private having stored it. With an owner out of range they are
    // skipped.
    if (const CM *cm = owner_of(root, l)) {
        if (any_active(cm->apps)) return zex::err::write(err, "class map '%s' already have application list match", cm->name), -1;
        if (any_active(cm->urls)) return zex::err::write(err, "class map '%s' already have url list match", cm->name), -1;
    }
    const int idx = first_free(l);
    if (idx < 0) return zex::err::write(err, "Maximum number of match access groups: %d, delete some first", ZEXCONFIG_QOS_MATCHES_CNT), -1;
    // Marks the slot but doesn't store the name, which is left to the entry's name setter.
    // group_create differs here and writes the name itself.
    ZEXobject_set_in_use(&l->element[idx], 1);
    return idx;
}

// An application or URL entry: the group exists and the class map matches
// no access list; the name is stored at once.
int group_create(void *list, const char *name, void *root, ZEXobject_error_description *err, bool url) {
    const char *fn = url ? "ZEXconfig_qos_class_map_urls_create" : "ZEXconfig_qos_class_map_apps_create";
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Names *>(list);
    ZEXconfig_root_t *r = as_root(root);
    // The url flag picks the table to search as well as the wording of the errors, so the two must
    // be switched together.
    const int g = url ? ZEXconfig_object_group_urls_search(&r->object_group.urls, name, root)
                      : ZEXconfig_object_group_applications_search(&r->object_group.applications, name, root);
    if (g < 0)
        return zex::err::append(err, url ? "url object group named '%s' is not found" : "application object group named '%s' is not found",
                                name),
               -1;
    // The mirror image of the test in acls_create. Application and URL groups don't exclude each
    // other; in fact ZEXconfig_check_qos_class_map wants an application group next to a URL match.
    if (const CM *cm = owner_of(root, l))
        if (any_active(cm->acls)) return zex::err::append(err, "class map '%s' already have access group match", cm->name), -1;
    const int idx = first_free(l);
    if (idx < 0)
        return zex::err::append(err,
                                url ? "Maximum number of match URL groups: %d, delete some first"
                                    : "Maximum number of match application groups: %d, delete some first",
                                ZEXCONFIG_QOS_MATCHES_CNT),
               -1;
    ZEXobject_set_in_use(&l->element[idx], 1);
    // With the name stored here, name_search can find the entry as soon as create returns, before
    // any name setter has run.
    copy_name(l->element[idx].name, name, 32);
    return idx;
}

// ---- Declarations.

constexpr zex::NodeDecl kEntryDecl = zex::leaf("qos_class_map_entry_ref_init", {});

// Identifies the name index. learn_name and indexed_search are both given this same array, so what
// a rename records is what a search looks up.
constexpr char kByName[] = "class maps by name";
// The strnlen bound keeps the hash inside the field when a name fills it without a terminator.
// ZEXconfig_qos_class_maps_search has to hash the wanted name the same way, or an existing class
// map would be missed.
uint64_t key_of(const CM &cm) { return zex::hash_bytes(cm.name, strnlen(cm.name, sizeof cm.name)); }

// A match list's kind: its records, type ids and build name, and the C entry
// points that its table and inits hand to the framework; a list of numbers
// names its NumberKind too.
struct Acl {
    using List = Names;
    using Entry = NameEntry;
    // one_type goes with a single entry and list_type with the whole list. Match passes the first
    // to the init and reset of an entry and the second to those of the list.
    static constexpr uint32_t one_type = ZEXconfig_type__qos_class_map_acl, list_type = ZEXconfig_type__qos_class_map_acls;
    static constexpr const char *build = "qos_class_map_acls_ref_init";
    static constexpr auto ref = ZEXconfig_qos_class_map_acl_reflection_init;
    // The C entry point, not Match's function of the same name. init_list and reset call through
    // it, so each entry is set up under its own function name in the log.
    static constexpr auto init_one = ZEXconfig_init_qos_class_map_acl;
    // reset_all hands this to reset_elements as the reset of one entry.
    static constexpr auto one_default = ZEXconfig_qos_class_map_acl_default;
    static constexpr auto name_get = ZEXconfig_qos_class_map_acl_name_get;
    static constexpr auto name_set = ZEXconfig_qos_class_map_acl_name_set;
    static constexpr auto list_ref = ZEXconfig_qos_class_map_acls_reflection_init;
    // These three become the list's callbacks in Match::list_decl. For access groups create leads
    // to acls_create, the one path that also runs a check on the object the name refers to.
    static constexpr auto search = ZEXconfig_qos_class_map_acls_search;
    static constexpr auto create = ZEXconfig_qos_class_map_acls_create;
    static constexpr auto alloc = ZEXconfig_qos_class_map_acls_alloc;
};
// Has the members of Acl, but its create ends in group_create with url false, so it looks up
// application object groups and conflicts with access groups.
struct App {
    using List = Names;
    using Entry = NameEntry;
    static constexpr uint32_t one_type = ZEXconfig_type__qos_class_map_app, list_type = ZEXconfig_type__qos_class_map_apps;
    static constexpr const char *build = "qos_class_map_apps_ref_init";
    static constexpr auto ref = ZEXconfig_qos_class_map_app_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_class_map_app;
    static constexpr auto one_default = ZEXconfig_qos_class_map_app_default;
    static constexpr auto name_get = ZEXconfig_qos_class_map_app_name_get;
    static constexpr auto name_set = ZEXconfig_qos_class_map_app_name_set;
    static constexpr auto list_ref = ZEXconfig_qos_class_map_apps_reflection_init;
    static constexpr auto search = ZEXconfig_qos_class_map_apps_search;
    static constexpr auto create = ZEXconfig_qos_class_map_apps_create;
    static constexpr auto alloc = ZEXconfig_qos_class_map_apps_alloc;
};
// Its create ends in group_create with url true. A URL match has one more condition that create
// doesn't test: ZEXconfig_check_qos_class_map requires an application group containing http.
struct Url {
    using List = Names;
    using Entry = NameEntry;
    static constexpr uint32_t one_type = ZEXconfig_type__qos_class_map_url, list_type = ZEXconfig_type__qos_class_map_urls;
    static constexpr const char *build = "qos_class_map_urls_ref_init";
    static constexpr auto ref = ZEXconfig_qos_class_map_url_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_class_map_url;
    static constexpr auto one_default = ZEXconfig_qos_class_map_url_default;
    static constexpr auto name_get = ZEXconfig_qos_class_map_url_name_get;
    static constexpr auto name_set = ZEXconfig_qos_class_map_url_name_set;
    static constexpr auto list_ref = ZEXconfig_qos_class_map_urls_reflection_init;
    static constexpr auto search = ZEXconfig_qos_class_map_urls_search;
    static constexpr auto create = ZEXconfig_qos_class_map_urls_create;
    static constexpr auto alloc = ZEXconfig_qos_class_map_urls_alloc;
};
// Choosing NumberEntry as the entry is what sends Match down its numeric branches. Those need two
// members that the name kinds lack, kind and names_get.
struct Dscp {
    using List = Numbers;
    using Entry = NumberEntry;
    static constexpr uint32_t one_type = ZEXconfig_type__qos_class_map_dscp, list_type = ZEXconfig_type__qos_class_map_dscps;
    static constexpr const char *build = "qos_class_map_dscps_ref_init";
    // A reference to the one NumberKind object, so the format, buffer size and messages stay in a
    // single place.
    static constexpr const NumberKind &kind = kDscp;
    static constexpr auto ref = ZEXconfig_qos_class_map_dscp_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_class_map_dscp;
    static constexpr auto one_default = ZEXconfig_qos_class_map_dscp_default;
    static constexpr auto name_get = ZEXconfig_qos_class_map_dscp_name_get;
    static constexpr auto name_set = ZEXconfig_qos_class_map_dscp_name_set;
    static constexpr auto list_ref = ZEXconfig_qos_class_map_dscps_reflection_init;
    static constexpr auto search = ZEXconfig_qos_class_map_dscps_search;
    static constexpr auto create = ZEXconfig_qos_class_map_dscps_create;
    static constexpr auto alloc = ZEXconfig_qos_class_map_dscps_alloc;
    static constexpr auto names_get = ZEXconfig_qos_class_map_dscps_names_get;
};
// Numeric like Dscp, but more restrictive in use: an active entry of this kind rules out the other
// match lists and any marking in the set node, as ZEXconfig_check_qos_class_map enforces.
struct MplsExp {
    using List = Numbers;
    using Entry = NumberEntry;
    static constexpr uint32_t one_type = ZEXconfig_type__qos_class_map_mpls_exp, list_type = ZEXconfig_type__qos_class_map_mpls_exps;
    static constexpr const char *build = "qos_class_map_mpls_exps_ref_init";
    static constexpr const NumberKind &kind = kMpls;
    static constexpr auto ref = ZEXconfig_qos_class_map_mpls_exp_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_qos_class_map_mpls_exp;
    static constexpr auto one_default = ZEXconfig_qos_class_map_mpls_exp_default;
    static constexpr auto name_get = ZEXconfig_qos_class_map_mpls_exp_name_get;
    static constexpr auto name_set = ZEXconfig_qos_class_map_mpls_exp_name_set;
    static constexpr auto list_ref = ZEXconfig_qos_class_map_mpls_exps_reflection_init;
    static constexpr auto search = ZEXconfig_qos_class_map_mpls_exps_search;
    static constexpr auto create = ZEXconfig_qos_class_map_mpls_exps_create;
    static constexpr auto alloc = ZEXconfig_qos_class_map_mpls_exps_alloc;
    static constexpr auto names_get = ZEXconfig_qos_class_map_mpls_exps_names_get;
};

// Names carries an owner field besides its slots, so the position of the slots is taken with
// offsetof rather than assumed.
constexpr uint32_t kNamesSlots = offsetof(Names, element);

// What the five match lists share, and the table of each.
template <class V>
struct Match {
    using L = typename V::List;
    using E = typename V::Entry;
    // Derived from the entry type, so a new kind picks its branches by its Entry alone and needs
    // no separate flag.
    static constexpr bool numbers = std::is_same_v<E, NumberEntry>;

    static void init_one(void *o, void *parent, const char *fn) {
        if constexpr (numbers)
            init_number_entry(o, parent, V::one_type, V::ref, fn);
        else
            init_name_entry(o, parent, V::one_type, V::ref, fn);
    }
    // A reset runs the entry's init again through V::init_one, so the default state is defined in
    // one place, the init functions.
    static int reset_one(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        return reset(o, root, err, V::one_type, V::init_one, fn);
    }
    static void init_all(void *o, void *parent, const char *fn) {
        init_list<L, E>(o, parent, V::list_type, V::list_ref, V::init_one, fn);
    }
    // Entries are reset one by one through their own C default function, so whatever that function
    // does for a single entry holds for the whole list too.
    static int reset_all(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        return reset_list<L>(o, root, err, V::list_type, V::one_default, fn);
    }
    // Class template members are instantiated when used, which is why number_name below may name
    // V::kind although Acl, App and Url have none.
    static int alloc(void *l, const char *name, void *root, const char *fn) { return alloc_free<L>(l, name, root, fn); }
    // A number entry's name, in one buffer per list kind.
    static const char *number_name(const void *o, const char *fn) {
        // The next call for the same kind overwrites this text, so a caller that needs two names
        // at once must copy the first. Dscp and MplsExp don't disturb each other, as each Match
        // has its own array.
        static char buf[V::kind.buf];
        return number_get(V::kind, buf, o, fn);
    }

    // The lambda runs at compile time, so the table is a constant and needs no setup call before
    // its first use.
    static constexpr zex::NodeDecl list_decl = [] {
        zex::NodeDecl d = zex::list(V::build, ZEXobject_kind_list, ZEXCONFIG_QOS_MATCHES_CNT,
                                    zex::ElementDecl{sizeof(E), V::ref, V::name_get, V::name_set},
                                    zex::Callbacks{.search = V::search, .create = V::create, .alloc = V::alloc});
        // With if constexpr the branch not taken isn't instantiated for V. A plain if would fail
        // to build for the name kinds, which have no names_get.
        if constexpr (numbers)
            d.cb.names_get = V::names_get;
        else
            d.slot_offset = kNamesSlots;
        return d;
    }();
};

}  // namespace

// Each entry point of the five match lists beside its twins.
extern "C" {

// All five entry kinds share one leaf without attributes, because an entry's content is its name
// or number, reached through name_get and name_set. The lists differ in callbacks and types, so
// each has its own table.
ZEX_REFLECTION_INIT(qos_class_map_acl, kEntryDecl)
ZEX_REFLECTION_INIT(qos_class_map_app, kEntryDecl)
ZEX_REFLECTION_INIT(qos_class_map_url, kEntryDecl)
ZEX_REFLECTION_INIT(qos_class_map_dscp, kEntryDecl)
ZEX_REFLECTION_INIT(qos_class_map_mpls_exp, kEntryDecl)
ZEX_REFLECTION_INIT(qos_class_map_acls, Match<Acl>::list_decl)
ZEX_REFLECTION_INIT(qos_class_map_apps, Match<App>::list_decl)
ZEX_REFLECTION_INIT(qos_class_map_urls, Match<Url>::list_decl)
ZEX_REFLECTION_INIT(qos_class_map_dscps, Match<Dscp>::list_decl)
ZEX_REFLECTION_INIT(qos_class_map_mpls_exps, Match<MplsExp>::list_decl)
void ZEXconfig_init_qos_class_map_acl(void *o, void *parent) { Match<Acl>::init_one(o, parent, __func__); }
// __func__ is taken in the C function and passed down. Inside the shared template it would give
// the same name for all five kinds.
void ZEXconfig_init_qos_class_map_app(void *o, void *parent) { Match<App>::init_one(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_url(void *o, void *parent) { Match<Url>::init_one(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_dscp(void *o, void *parent) { Match<Dscp>::init_one(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_mpls_exp(void *o, void *parent) { Match<MplsExp>::init_one(o, parent, __func__); }
// The unnamed last parameter belongs to the framework's callback signature and has no effect on
// the reset.
int ZEXconfig_qos_class_map_acl_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Acl>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_app_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<App>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_url_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Url>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_dscp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Dscp>::reset_one(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_mpls_exp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<MplsExp>::reset_one(o, root, err, __func__);
}
const char *ZEXconfig_qos_class_map_acl_name_get(const void *o) { return name_entry_get(o); }
const char *ZEXconfig_qos_class_map_app_name_get(const void *o) { return name_entry_get(o); }
const char *ZEXconfig_qos_class_map_url_name_get(const void *o) { return name_entry_get(o); }
// The number kinds build their text on request in a static buffer, while the three name kinds
// above return the entry's own storage.
const char *ZEXconfig_qos_class_map_dscp_name_get(const void *o) { return Match<Dscp>::number_name(o, __func__); }
const char *ZEXconfig_qos_class_map_mpls_exp_name_get(const void *o) { return Match<MplsExp>::number_name(o, __func__); }
int ZEXconfig_qos_class_map_acl_name_set(void *o, const char *name) { return name_entry_set(o, name); }
int ZEXconfig_qos_class_map_app_name_set(void *o, const char *name) { return name_entry_set(o, name); }
int ZEXconfig_qos_class_map_url_name_set(void *o, const char *name) { return name_entry_set(o, name); }
// Expects the same phrase that the getter produces, so a name read from one entry can be given to
// another.
int ZEXconfig_qos_class_map_dscp_name_set(void *o, const char *name) { return number_set(Dscp::kind, o, name, __func__); }
int ZEXconfig_qos_class_map_mpls_exp_name_set(void *o, const char *name) { return number_set(MplsExp::kind, o, name, __func__); }
void ZEXconfig_init_qos_class_map_acls(void *o, void *parent) { Match<Acl>::init_all(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_apps(void *o, void *parent) { Match<App>::init_all(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_urls(void *o, void *parent) { Match<Url>::init_all(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_dscps(void *o, void *parent) { Match<Dscp>::init_all(o, parent, __func__); }
void ZEXconfig_init_qos_class_map_mpls_exps(void *o, void *parent) { Match<MplsExp>::init_all(o, parent, __func__); }
// The error parameter is ignored, so a miss is told by -1 alone and a caller that needs a message
// must write it.
int ZEXconfig_qos_class_map_acls_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return name_search(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_apps_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return name_search(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_urls_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return name_search(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_dscps_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return number_search(Dscp::kind, l, name, root, __func__);
}
int ZEXconfig_qos_class_map_mpls_exps_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return number_search(MplsExp::kind, l, name, root, __func__);
}
int ZEXconfig_qos_class_map_dscps_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return number_create(Dscp::kind, l, name, root, err, __func__);
}
int ZEXconfig_qos_class_map_mpls_exps_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return number_create(MplsExp::kind, l, name, root, err, __func__);
}
// The alloc entries report a full list by -1 without a message; the creates look for a slot
// themselves and do write one.
int ZEXconfig_qos_class_map_acls_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Match<Acl>::alloc(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_apps_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Match<App>::alloc(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_urls_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Match<Url>::alloc(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_dscps_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Match<Dscp>::alloc(l, name, root, __func__);
}
int ZEXconfig_qos_class_map_mpls_exps_alloc(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return Match<MplsExp>::alloc(l, name, root, __func__);
}
// The first pointer is ignored; the listing depends on the list and the filter alone.
int ZEXconfig_qos_class_map_dscps_names_get(void *, void *l, const char *filter, char **text, uint32_t *size, uint32_t *used) {
    return number_names(Dscp::kind, l, filter, text, size, used, __func__);
}
int ZEXconfig_qos_class_map_mpls_exps_names_get(void *, void *l, const char *filter, char **text, uint32_t *size,
                                                uint32_t *used) {
    return number_names(MplsExp::kind, l, filter, text, size, used, __func__);
}
int ZEXconfig_qos_class_map_acls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Acl>::reset_all(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_apps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<App>::reset_all(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_urls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Url>::reset_all(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_dscps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<Dscp>::reset_all(o, root, err, __func__);
}
int ZEXconfig_qos_class_map_mpls_exps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Match<MplsExp>::reset_all(o, root, err, __func__);
}

int ZEXconfig_qos_class_map_acls_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return acls_create(l, name, root, err);
}
// The last argument false selects application groups, and true in the function below selects URL
// groups.
int ZEXconfig_qos_class_map_apps_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return group_create(l, name, root, err, false);
}
int ZEXconfig_qos_class_map_urls_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return group_create(l, name, root, err, true);
}

}  // extern "C"

namespace {

// ---- The set node (a class map's "set", a policy map's "default-class-set").

constexpr zex::qos::SetAttrs kSetAttrs = zex::qos::set_attrs(ZEXconfig_check_qos_class_map_set_dscp, ZEXconfig_check_qos_class_map_set_ipp);
// The attributes come with the two checks given to set_attrs, which is how dscp and ip-precedence
// come to refuse each other.
constexpr zex::NodeDecl kSetDecl = zex::leaf("qos_class_map_set_ref_init", kSetAttrs.a);

// ---- The class map.

constexpr zex::AttrDecl kMapAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(CM, match_queue), "match-queue"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(CM, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(CM, match_protocol_nhrp), "match-protocol-nhrp"),
};
// ZEXconfig_qos_class_maps_check_creation_rules writes "apps" and "urls" into its error path as
// literals, so renaming a child here means changing them there as well.
constexpr zex::ChildDecl kMapChildren[] = {
    zex::child(ZEX_FIELD(CM, set), "set", ZEXconfig_qos_class_map_set_reflection_init),
    zex::child(ZEX_FIELD(CM, acls), "acls", ZEXconfig_qos_class_map_acls_reflection_init),
    zex::child(ZEX_FIELD(CM, apps), "apps", ZEXconfig_qos_class_map_apps_reflection_init),
    zex::child(ZEX_FIELD(CM, urls), "urls", ZEXconfig_qos_class_map_urls_reflection_init),
    zex::child(ZEX_FIELD(CM, dscps), "dscps", ZEXconfig_qos_class_map_dscps_reflection_init),
    zex::child(ZEX_FIELD(CM, mpls_exps), "mpls-exps", ZEXconfig_qos_class_map_mpls_exps_reflection_init),
};
constexpr zex::NodeDecl kMapDecl = zex::map("qos_class_map_ref_init", kMapAttrs, kMapChildren);
// The private_ callback matters as much as create: it stores the owner index that the name lists
// need for their exclusion tests.
constexpr zex::NodeDecl kMapsDecl = zex::list(
    "qos_class_maps_ref_init", ZEXobject_kind_list, ZEXCONFIG_QOS_CLASS_MAPS_CNT,
    zex::ElementDecl{sizeof(CM), ZEXconfig_qos_class_map_reflection_init, ZEXconfig_qos_class_map_name_get,
                     ZEXconfig_qos_class_map_name_set},
    zex::Callbacks{.search = ZEXconfig_qos_class_maps_search, .create = ZEXconfig_qos_class_maps_create,
                   .alloc = ZEXconfig_qos_class_maps_alloc, .private_ = ZEXconfig_qos_class_maps_private});

// The set node's two exclusive markings.
int set_exclusive(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                  bool dscp) {
    // Zero and negative results are final and are passed on unchanged; the tests below run for a
    // positive result.
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const auto *s = static_cast<const Set *>(o);
    // Clearing a marking is accepted whatever the other one holds. That gives a way to change
    // over: with dscp at 46 an ip-precedence of 5 is refused, but once dscp is cleared the same 5
    // passes.
    if (u32_of(value) == kUnset) return 0;
    // Looks at the marking already stored, not at the new value. Each direction needs its own
    // test, because either marking may be set first.
    if (dscp && s->ipp != kUnset)
        return zex::err::write(err, "check QoS class map set: 'dscp' can't be set alongside with 'ip-precedence'"), -1;
    if (!dscp && s->dscp != kUnset)
        return zex::err::write(err, "check QoS class map set: 'ip-precedence' can't be set alongside with 'dscp'"), -1;
    return 0;
}

// Compares with kUnset and not with zero, so a marking of 0 counts as set.
bool any_set(const Set &s) { return s.queue != kUnset || s.dscp != kUnset || s.cos != kUnset || s.ipp != kUnset; }

// URLs need an application group of the candidate that holds "http".
bool apps_hold_http(ZEXconfig_root_t *r, const CM &cm) {
    // The name is turned into its id once, and the loops then compare numbers.
    const uint32_t http = ZEXconfig_object_group_app_parse("http");
    for (const auto &e : cm.apps.element) {
        if (!ZEXobject_in_use(&e)) continue;
        // Entries hold a group's name and not a pointer, so the group is looked up afresh. A group
        // that no longer exists is skipped, and another entry may still supply http.
        const int g = ZEXconfig_object_group_applications_search(&r->object_group.applications, e.name, r);
        if (g < 0) continue;
        const auto &group = r->object_group.applications.element[g];
        if (!ZEXobject_in_use(&group)) continue;
        for (int i = 0; i < ZEXCONFIG_OBJECT_GROUP_APPS_CNT; ++i) {
            const ZEXconfig_object_group_app_t *app = group.apps.element[i];
            if (ZEXobject_in_use(app) && app->id == http) return true;
        }
    }
    // Also the answer for a class map without any application group, so a URL match on its own is
    // refused by the caller.
    return false;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(qos_class_map_set, kSetDecl)
ZEX_REFLECTION_INIT(qos_class_map, kMapDecl)
ZEX_REFLECTION_INIT(qos_class_maps, kMapsDecl)

void ZEXconfig_init_qos_class_map_set(void *o, void *parent) {
    init_set(o, parent, ZEXconfig_type__qos_class_map_set, ZEXconfig_qos_class_map_set_reflection_init, __func__);
}
int ZEXconfig_qos_class_map_set_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset(o, root, err, ZEXconfig_type__qos_class_map_set, ZEXconfig_init_qos_class_map_set, __func__);
}
int ZEXconfig_check_qos_class_map_set_dscp(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    // The final flag says which marking is being written: true for dscp here, false for
    // ip-precedence in the twin below.
    return set_exclusive(__func__, root, o, value, size, err, true);
}
int ZEXconfig_check_qos_class_map_set_ipp(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    return set_exclusive(__func__, root, o, value, size, err, false);
}

void ZEXconfig_init_qos_class_map(void *o, void *parent) {
    // If init_element refuses, the fields and all six children stay untouched.
    if (!init_element(o, parent, ZEXconfig_type__qos_class_map, ZEXconfig_qos_class_map_reflection_init, __func__, __LINE__))
        return;
    auto *cm = static_cast<CM *>(o);
    memset(cm->name, 0, sizeof cm->name);
    // The queue match starts at 0, unlike the number entries, whose empty value is kUnset.
    cm->match_queue = 0;
    memset(cm->description, 0, sizeof cm->description);
    cm->match_protocol_nhrp = 0;
    // Each child gets the class map as its parent. The owner index of the name lists isn't
    // assigned here; ZEXconfig_qos_class_maps_private does that.
    ZEXconfig_init_qos_class_map_set(&cm->set, cm);
    ZEXconfig_init_qos_class_map_acls(&cm->acls, cm);
    ZEXconfig_init_qos_class_map_apps(&cm->apps, cm);
    ZEXconfig_init_qos_class_map_urls(&cm->urls, cm);
    ZEXconfig_init_qos_class_map_dscps(&cm->dscps, cm);
    ZEXconfig_init_qos_class_map_mpls_exps(&cm->mpls_exps, cm);
}
// Goes over the stored class maps and reports the first one that breaks the exclusion, with a path
// and the entry's name, or returns 0 when none does.
int ZEXconfig_qos_class_maps_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    // An access group and an application or URL group exclude each other in
    // a class map; the lists' creates check it whichever comes first, and the
    // saved file lists the access groups first.
    ZEXobject_error_description why{};
    for (const CM &cm : as_root(root)->qos.class_maps.element) {
        if (!ZEXobject_in_use(&cm) || !any_active(cm.acls)) continue;
        zex::err::clear(&why);
        // When both kinds are present the application list is the one reported. A class map with
        // access groups alone gives nullptr and is passed over.
        const char *list = any_active(cm.apps) ? "apps" : any_active(cm.urls) ? "urls" : nullptr;
        if (!list) continue;
        zex::err::append(&why, "class map '%s' already have access group match", cm.name);
        // The first letter is enough to tell the two possible values apart: "apps" starts with 'a'
        // and "urls" doesn't. A further list name would need a proper comparison.
        const auto &names = list[0] == 'a' ? cm.apps : cm.urls;
        // One byte longer than the stored name and zeroed, so the copy below ends in a terminator
        // even when the name fills its field.
        char own[sizeof names.element[0].name + 1] = {};
        for (const auto &e : names.element)
            if (ZEXobject_in_use(&e)) {
                memcpy(own, e.name, sizeof e.name);
                break;
            }
        // The fixed parts take 23 characters plus the terminator, so 32 spare bytes hold them next
        // to the longest name. A class map "web" gives qos.class-maps["web"].apps.
        char path[sizeof cm.name + 32];
        snprintf(path, sizeof path, "qos.class-maps[\"%.*s\"].%s", static_cast<int>(sizeof cm.name), cm.name, list);
        return zex::core::creation_rule_broken(err, path, own, why);
    }
    return 0;
}

const char *ZEXconfig_qos_class_map_name_get(const void *o) { return o ? static_cast<const CM *>(o)->name : nullptr; }
int ZEXconfig_qos_class_map_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The function's name is spelled out because __func__ inside a lambda gives the name of
        // the lambda's call operator.
        if (!given("ZEXconfig_qos_class_map_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        copy_name(static_cast<CM *>(o)->name, name);
        // Must come after the copy: key_of hashes the name stored in the class map, so the other
        // order would record the old one.
        learn_name<CMs>(static_cast<CM *>(o), kByName, key_of);
        return 0;
    });
}

void ZEXconfig_init_qos_class_maps(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__qos_class_maps, ZEXconfig_qos_class_maps_reflection_init, __func__, __LINE__))
        return;
    // The list is passed as the parent of each class map, and each of these calls sets up the
    // map's own lists in turn.
    for (auto &cm : static_cast<CMs *>(o)->element) ZEXconfig_init_qos_class_map(&cm, o);
}
int ZEXconfig_qos_class_maps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The list is the one argument needed; name and root may be null, as they play no part in
        // the choice of slot.
        if (!given("ZEXconfig_qos_class_maps_alloc", __LINE__, {{list, "o"}})) return -1;
        (void)name, (void)root;
        return first_free_slot(static_cast<CMs *>(list));
    });
}
int ZEXconfig_qos_class_maps_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_qos_class_maps_search", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        // The hash narrows the search and the lambda compares the real names, since two different
        // names can share a hash. The strnlen bound limits how much of the caller's name is
        // hashed.
        return indexed_search(static_cast<CMs *>(list), kByName, zex::hash_bytes(name, strnlen(name, ZEXCONFIG_QOS_NAME_SIZE)), key_of,
                              [&](const CM &cm) { return same(cm.name, name); });
    });
}
int ZEXconfig_qos_class_maps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The reserved name is refused before a slot is taken. The match is exact, so a name that
    // differs in case or length isn't caught here.
    if (!strcmp(name, kClassDefault)) return zex::err::write(err, "You can not create a class named '%s', name reserved", name), -1;
    const int idx = ZEXconfig_qos_class_maps_alloc(list, name, root, err);
    if (idx < 0) return zex::err::write(err, "Maximum number of class maps: %d, delete some first", ZEXCONFIG_QOS_CLASS_MAPS_CNT), -1;
    // Reserves the slot without naming it. ZEXconfig_qos_class_map_name_set stores the name and
    // also hands it to the name index, so writing the field directly would bypass the index.
    ZEXobject_set_in_use(&static_cast<CMs *>(list)->element[idx], 1);
    return idx;
}
// Tells the three name lists which class map they sit in. With idx 3, owner_of then leads from any
// of them back to element 3, where the other lists can be examined.
int ZEXconfig_qos_class_maps_private(void *list, const char *, uint32_t idx, void *) {
    if (!given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= ZEXCONFIG_QOS_CLASS_MAPS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_QOS_CLASS_MAPS_CNT - 1), -1;
    CM &cm = static_cast<CMs *>(list)->element[idx];
    // The two number lists are left out, since their creates have no exclusion test and don't look
    // for an owner.
    cm.acls.owner = cm.apps.owner = cm.urls.owner = idx;
    return 0;
}

// Refused while a class of an existing policy map uses the class map.
int ZEXconfig_qos_class_map_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // Checked before the cast, because o arrives as an untyped pointer. A wrong type gives -1 with
    // no text in err.
    if (type_of(o) != ZEXconfig_type__qos_class_map) return -1;
    const auto *cm = static_cast<const CM *>(o);
    ZEXconfig_qos_t *q = qos_of(root);
    for (const auto &c : q->classes.element) {
        // A class is tied to a class map by having the same name. The default class is passed
        // over, as no class map of that name can be created.
        if (!ZEXobject_in_use(&c) || !same(c.name, cm->name) || !strcmp(c.name, kClassDefault)) continue;
        // A class blocks the reset when the policy map it names can be found. An empty name, or
        // one left from a policy map that is gone, doesn't count as use.
        if (c.policy_map[0] && ZEXconfig_qos_policy_maps_search(&q->policy_maps, c.policy_map, root, nullptr) >= 0)
            return zex::err::write(err, "Class-map '%s', is binded to policy-map '%s'", cm->name, c.policy_map), -1;
        break;
    }
    return reset(o, root, err, ZEXconfig_type__qos_class_map, ZEXconfig_init_qos_class_map, __func__);
}
int ZEXconfig_qos_class_maps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Each class map goes through ZEXconfig_qos_class_map_default, so the test for use by a policy
    // map applies to a reset of the whole list too.
    return reset_elements(static_cast<CMs *>(o), root, err, ZEXconfig_type__qos_class_maps, ZEXconfig_qos_class_map_default, __func__);
}

// ---- Checks.

int ZEXconfig_check_qos_class_map_acl(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_name_entry_t *acl,
                                      ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {acl, "o"}, {err, "err"}})) return -1;
    // An entry without a name has nothing to look up and passes.
    if (!acl->name[0]) return 0;
    ZEXconfig_root_t *r = &cfgs->candidate;
    const int a = ZEXconfig_acls_search(&r->acls, acl->name, r);
    if (a < 0) return zex::err::append(err, "access group named '%s' is not found", acl->name), -1;
    // The text is appended, so a reason already written by the access list's check stays in front
    // of it.
    if (ZEXconfig_check_specified_acl(r, &r->acls.element[a], &r->acl_rules, err) != 0)
        return zex::err::append(err, "It is necessary that at least one rule in '%s' be enabled ", r->acls.element[a].name), -1;
    return 0;
}
int ZEXconfig_check_qos_class_map_acls(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_names_t *acls,
                                       ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {acls, "o"}, {err, "err"}})) return -1;
    // Stops at the first entry that fails, so err describes one problem and not a mixture.
    for (auto &e : acls->element)
        if (ZEXobject_in_use(&e) && ZEXconfig_check_qos_class_map_acl(cfgs, &e, err) != 0) return -1;
    return 0;
}

// Tests the finished class map as a whole, which the creates can't do because they see one entry
// at a time. The order decides which message is given when several rules are broken.
int ZEXconfig_check_qos_class_map(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_t *cm, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {cm, "o"}, {err, "err"}})) return -1;
    // Completes the message begun by the access list check with the name of the class map, which
    // that check doesn't know.
    if (ZEXconfig_check_qos_class_map_acls(cfgs, &cm->acls, err) != 0)
        return zex::err::append(err, "because this ACL included in '%s' class-map", cm->name), -1;
    // A URL match passes when at least one of the map's application groups contains http; the
    // other groups may hold anything.
    if (any_active(cm->urls) && !apps_hold_http(&cfgs->candidate, *cm))
        return zex::err::write(err,
                               "check class-map '%s' : match url can't be used without match application object group without "
                               "application http",
                               cm->name),
               -1;
    const bool mpls = any_active(cm->mpls_exps), nhrp = cm->match_protocol_nhrp != 0;
    if (mpls && nhrp)
        return zex::err::write(err, "check class-map '%s' : match mpls and match protocol nhrp can't be used together", cm->name), -1;
    // The remaining rules concern these two matches, so a class map with neither is finished here.
    if (!mpls && !nhrp) return 0;
    // Exactly one of the two is active at this point: both together and neither have already
    // returned. Testing nhrp is therefore enough to choose the word for the messages.
    const char *exclusive = nhrp ? "protocol nhrp" : "mpls";
    if (any_active(cm->acls) || any_active(cm->apps) || any_active(cm->urls) || any_active(cm->dscps))
        return zex::err::write(err, "check class-map '%s' : match %s can't be used with any another match", cm->name, exclusive), -1;
    // Even a marking of 0 is refused here, since any_set counts every value other than kUnset.
    if (any_set(cm->set)) return zex::err::write(err, "check class-map '%s' : match %s can't be used with any set", cm->name, exclusive), -1;
    return 0;
}
// Free slots are skipped, and the first class map that fails ends the check with its message in
// err.
int ZEXconfig_check_qos_class_maps(ZEXconfigs *cfgs, ZEXconfig_qos_class_maps_t *maps, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {maps, "o"}, {err, "err"}})) return -1;
    for (auto &cm : maps->element)
        if (ZEXobject_in_use(&cm) && ZEXconfig_check_qos_class_map(cfgs, &cm, err) != 0) return -1;
    return 0;
}

}  // extern "C"
