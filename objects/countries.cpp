// Country groups: named sets of country codes that zone-pair rule addresses
// name. Both lists are pointer lists.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_countries_t;
using G = ZEXconfig_object_group_country_t;
using EL = ZEXconfig_object_group_country_entries_t;
using E = ZEXconfig_object_group_country_entry_t;

// The element slots are pointers, so the framework is also given a clear callback to release a
// slot and a getter for a default record. The record size belongs to the group a slot points at,
// not to the slot itself.
constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_countries_ref_init", ZEXobject_kind_plist, ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_country_reflection_init, ZEXconfig_object_group_country_name_get,
                     ZEXconfig_object_group_country_name_set, ZEXconfig_object_group_country_default_get},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_countries_search),
                   .create = ZEXconfig_object_group_countries_create,
                   .alloc = ZEXconfig_object_group_countries_alloc,
                   .clear = ZEXconfig_object_group_countries_clear,
                   .filter_init = ZEXconfig_object_group_countries_filter_init,
                   .filter_is_filtered_object = ZEXconfig_object_group_countries_filter_is_filtered_object});
// The description is the one plain attribute of a group. Its name is not listed here; it travels
// through the name getter and setter in the list declaration above.
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, entries), "entries", ZEXconfig_object_group_country_entries_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_country_ref_init", kGroupAttrs, kGroupChildren, 2);
// The capacity is the same constant that limits the outer list, so changing it alters both the
// number of groups and the number of countries in each group. The offset is passed explicitly so
// that the declaration follows the real position of the pointer array in the record.
constexpr zex::NodeDecl kEntriesDecl = at_offset(
    zex::list("object_group_country_entries_ref_init", ZEXobject_kind_plist, ZEXCONFIG_OBJECT_GROUP_COUNTRIES_CNT,
              zex::ElementDecl{sizeof(E), ZEXconfig_object_group_country_entry_reflection_init,
                               ZEXconfig_object_group_country_entry_name_get, ZEXconfig_object_group_country_entry_name_set,
                               ZEXconfig_object_group_country_entry_default_get},
              zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_country_entries_search),
                             .create = ZEXconfig_object_group_country_entries_create,
                             .alloc = ZEXconfig_object_group_country_entries_alloc,
                             .clear = ZEXconfig_object_group_country_entries_clear,
                             .filter_init = ZEXconfig_object_group_country_entries_filter_init,
                             .filter_is_filtered_object = ZEXconfig_object_group_country_entries_filter_is_filtered_object}),
    offsetof(EL, element));
// This field is both the entry's only attribute and its key: search, name getter, name setter and
// filter all work on it.
constexpr zex::AttrDecl kEntryAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(E, country), "country")};
constexpr zex::NodeDecl kEntryDecl = zex::leaf("object_group_country_entry_ref_init", kEntryAttrs);

// Filters of both lists: the null arguments answer -1, unlike the other
// name filters.
template <typename T, size_t N>
int filtered(void *filter, const void *o, char (T::*field)[N], const char *fn) {
    // The exported function's own name comes in through fn, because __func__ here would name this
    // shared helper instead.
    if (!given(fn, __LINE__, {{filter, "filter"}, {o, "o"}})) return -1;
    // The member pointer picks the text to test, the name for a group and the code for an entry.
    // Its array length is deduced, so name_filtered receives a real array rather than a bare
    // pointer.
    return name_filtered(filter, static_cast<const T *>(o)->*field);
}

}  // namespace

extern "C" {

// The declarations reach one another through these functions: the list names the group's, the
// group its entries', the entries the entry's. A new level has to be hooked in at both ends, in
// its parent's declaration and here.
ZEX_REFLECTION_INIT(object_group_countries, kListDecl)
ZEX_REFLECTION_INIT(object_group_country, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_country_entries, kEntriesDecl)
ZEX_REFLECTION_INIT(object_group_country_entry, kEntryDecl)

void ZEXconfig_init_object_group_countries(void *o, void *parent) {
    // The slots are zeroed only when the header could be set up, and null slots are what makes the
    // list empty. The memset releases nothing, so a list that still holds elements must be cleared
    // first, as the default function below does.
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_countries, ZEXconfig_object_group_countries_reflection_init,
                         __func__, __LINE__))
        memset(static_cast<L *>(o)->element, 0, sizeof(L::element));
}
void ZEXconfig_init_object_group_country(void *o, void *parent) {
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_country, ZEXconfig_object_group_country_reflection_init, __func__, __LINE__);
    if (!g) return;
    // The entry list is embedded in the group, so it is set up in place with the group as its
    // parent. This comes after the group's own header and is skipped when that step failed.
    ZEXconfig_init_object_group_country_entries(&g->entries, g);
}
void ZEXconfig_init_object_group_country_entries(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_country_entries,
                         ZEXconfig_object_group_country_entries_reflection_init, __func__, __LINE__))
        memset(static_cast<EL *>(o)->element, 0, sizeof(EL::element));
}
void ZEXconfig_init_object_group_country_entry(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_country_entry,
                          ZEXconfig_object_group_country_entry_reflection_init, __func__, __LINE__, false))
        return;
    auto *e = static_cast<E *>(o);
    // The whole array is zeroed, not just its first byte, so nothing of an earlier code stays
    // behind the terminator.
    memset(e->country, 0, sizeof e->country);
}
void *ZEXconfig_object_group_country_default_get(void) {
    // The record is built on the first call and then shared by every caller for the life of the
    // process. Treat it as read-only: a write through the returned pointer would change the
    // default that all later calls see.
    static G *rec = default_record<G>(ZEXconfig_init_object_group_country);
    return rec;
}
void *ZEXconfig_object_group_country_entry_default_get(void) {
    static E *rec = default_record<E>(ZEXconfig_init_object_group_country_entry);
    return rec;
}

int ZEXconfig_object_group_countries_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Only the list matters for choosing a slot; the unnamed parameters are there to fit the
    // callback's signature. A null list gives -1, which can never be a valid index.
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_country_entries_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<EL *>(list)) : -1;
}
int ZEXconfig_object_group_countries_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_country_entries_search(const void *list, const char *name, void *root) {
    // The root takes no part in the comparison, yet a null root is refused with -1, the same as
    // the other null arguments.
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // Entries have no name field, so the lookup compares the country code through a lambda instead
    // of using search_name.
    return find(static_cast<const EL *>(list), [&](const E &e) { return same(e.country, name); });
}
void *ZEXconfig_object_group_countries_search_country_by_name(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "object_group_countries"}, {name, "country"}})) return nullptr;
    // The index is not tested here: the search result goes straight to element_of, which also has
    // to deal with the negative value of a search without a match.
    return element_of<L>(list, ZEXconfig_object_group_countries_search(list, name, root));
}
// A slot taken again starts empty: its element is initialised anew.
int ZEXconfig_object_group_countries_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The name must be given but is not handed to take_pointer, so a new group does not receive it
    // here. It is stored by a separate call of the name setter.
    return take_pointer(static_cast<L *>(list), err, ZEXconfig_init_object_group_country, true,
                        "Maximum number of country object groups: %d, delete some first", "countries->element[obj_idx]",
                        __func__, __LINE__);
}
int ZEXconfig_object_group_country_entries_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // As with groups, the country code is not stored by this call; the entry's name setter writes
    // it afterwards.
    return take_pointer(static_cast<EL *>(list), err, ZEXconfig_init_object_group_country_entry, true,
                        "Maximum number of entries: %d, delete some first", "entries->element[obj_idx]", __func__, __LINE__);
}
int ZEXconfig_object_group_countries_clear(void *list, uint32_t idx) {
    // The index is unsigned, so a -1 from a failed search would arrive as 4294967295. Test a
    // search result before passing it on.
    return free_slot(static_cast<L *>(list), idx, "countries->element[idx]", __func__, __LINE__);
}
int ZEXconfig_object_group_country_entries_clear(void *list, uint32_t idx) {
    return free_slot(static_cast<EL *>(list), idx, "entries->element[idx]", __func__, __LINE__);
}
int ZEXconfig_object_group_countries_filter_init(void *filter, const char *text) {
    // This prepares the state that name_filtered reads later, so it has to run on a filter before
    // the first object is tested with it.
    return name_filter_init(filter, text, __func__, __LINE__);
}
int ZEXconfig_object_group_country_entries_filter_init(void *filter, const char *text) {
    return name_filter_init(filter, text, __func__, __LINE__);
}
int ZEXconfig_object_group_countries_filter_is_filtered_object(void *filter, const void *o) {
    return filtered(filter, o, &G::name, __func__);
}
int ZEXconfig_object_group_country_entries_filter_is_filtered_object(void *filter, const void *o) {
    return filtered(filter, o, &E::country, __func__);
}
int ZEXconfig_object_group_country_entries_names_get(void *, void *list, const char *, char **buf, uint32_t *size,
                                                     uint32_t *used) {
    if (!given(__func__, __LINE__, {{list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    // The lambda returns the entry's own array, so names_into reads the codes directly from the
    // list without an intermediate copy.
    return names_into(static_cast<const EL *>(list), buf, size, used, [](const E &e) { return e.country; });
}

const char *ZEXconfig_object_group_country_name_get(const void *o) {
    // One static buffer serves every call. Asking for group A and then for group B leaves B's name
    // in it, so copy the text before the next call and do not share it between threads.
    static char buf[32];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_country_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name is copied like any other and so blanks the field, whereas the entry setter
    // below ignores one.
    copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}
const char *ZEXconfig_object_group_country_entry_name_get(const void *o) {
    static char buf[8];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const E *>(o)->country) : nullptr;
}
int ZEXconfig_object_group_country_entry_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty text leaves the stored code as it was and still reports success, so this setter
    // cannot be used to blank an entry.
    if (*name) copy_cut(static_cast<E *>(o)->country, name);
    return 0;
}

int ZEXconfig_object_group_country_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    // The lambda's return value only steers the walk, true to go on and false to stop. The verdict
    // therefore leaves through rc, which stays 0 when no rule refers to the group.
    int rc = 0;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        // One match is enough, on either the source or the destination side. The last argument is
        // 3 here and 2 in the check for domain-name groups, so the two checks must not be swapped.
        if (!users::address_names(r.match.source_address, name, 3) && !users::address_names(r.match.destination_address, name, 3))
            return true;
        // The walk ends at the first rule found, so the message names one rule even if several
        // refer to the group. After that rule is changed, a new attempt may report the next.
        zex::err::write(err, "object-group '%s' it used in security zone pair '%s %s' in rule %d", name, r.from, r.to, r.number);
        rc = -1;
        return false;
    });
    return rc;
}

int ZEXconfig_object_group_country_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The check above is handed over as the veto on removal, and the initialiser as the way back
    // to an empty record.
    return remove_one(o, root, err, ZEXconfig_type__object_group_country, ZEXconfig_object_group_country_check_allow_remove,
                      ZEXconfig_init_object_group_country, __func__, __LINE__);
}
int ZEXconfig_object_group_country_entry_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The null stands where a group passes its check: no rule scan is made for a single country,
    // since rules refer to the group's name and not to its entries.
    return remove_one(o, root, err, ZEXconfig_type__object_group_country_entry, nullptr, ZEXconfig_init_object_group_country_entry,
                      __func__, __LINE__);
}
// Downwards from the last slot; once every element passed, the list is emptied.
int ZEXconfig_object_group_countries_default(void *list, void *root, ZEXobject_error_description *err) {
    // A refusal ends the call before the clear below, so groups still in use keep their slots.
    // Nothing here restores elements that were already reset before the refusal.
    if (remove_all<L>(list, root, err, ZEXconfig_type__object_group_countries, ZEXconfig_object_group_country_default, 1, true,
                      __func__, __LINE__) != 0)
        return -1;
    // The parent is read before the clear, so that the new initialisation does not depend on what
    // the clear leaves in the header.
    void *parent = static_cast<L *>(list)->hdr.parent;
    ZEXobject_clear(list);
    // This must follow the clear. Zeroing the slots first would leave the clear without pointers
    // to the elements it has to release.
    ZEXconfig_init_object_group_countries(list, parent);
    return 0;
}
int ZEXconfig_object_group_country_entries_default(void *list, void *root, ZEXobject_error_description *err) {
    if (remove_all<EL>(list, root, err, ZEXconfig_type__object_group_country_entries, ZEXconfig_object_group_country_entry_default,
                       1, true, __func__, __LINE__) != 0)
        return -1;
    // Here the parent is the group that embeds this list. Saving it keeps the link from entries to
    // group intact across the reset.
    void *parent = static_cast<EL *>(list)->hdr.parent;
    ZEXobject_clear(list);
    ZEXconfig_init_object_group_country_entries(list, parent);
    return 0;
}

}  // extern "C"
