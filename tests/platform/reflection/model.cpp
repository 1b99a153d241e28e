/*
 * Declares a configuration tree for tests: a root map over an attribute leaf, a leaf of network
 * values and six lists that differ in storage, ordering and unit handling. Constexpr tables
 * describe the types, and each type's ref function passes its table and a static slot of its own
 * to zex::build. Parents and elements name each other through those functions, so a descriptor is
 * asked for only when it is needed. The init functions write headers and starting values into
 * records, while the list callbacks find, make and drop elements, many of them adding to the
 * counters behind calls(). reset_model registers the types and clears the state that would carry
 * over between tests.
 */
#include "model.hpp"
#include "marks.hpp"

namespace model {

// One record serves the whole process, so counts add up over all roots until reset_model assigns a
// fresh Calls through this reference.
Calls &calls() {
    static Calls c;
    return c;
}
CheckSeen &check_seen() {
    static CheckSeen c;
    return c;
}

namespace {

// The index is the stored value, so "auto" is 2. Both mode_from_text and mode_to_text spell out
// the bound 3, which has to grow with this table.
constexpr const char *kModes[] = {"off", "on", "auto"};

// The match is exact, case included. Unknown text returns -1 and still writes 0, the value of
// "off", to *v.
int mode_from_text(const char *t, uint32_t *v) {
    for (uint32_t i = 0; i < 3; ++i)
        if (!strcmp(t, kModes[i])) return *v = i, 0;
    *v = 0;
    return -1;
}

// Bit field: u16 count then the bits, written as a list of bit numbers "1,5".
int bits_serialize(cJSON *obj, const char *key, const void *field) {
    // The record is packed, so the count may lie at an odd address: it is copied out with memcpy
    // instead of being read through a uint16_t pointer.
    const auto *f = static_cast<const uint8_t *>(field);
    uint16_t n;
    memcpy(&n, f, 2);
    std::string s;
    // Bit i sits in byte 2 + i / 8, after the two count bytes: bit 9 is mask 0x02 of f[3]. The
    // limit of 32 keeps the read inside the four bit bytes even if the count is larger.
    for (uint32_t i = 0; i < n && i < 32; ++i)
        if (f[2 + i / 8] & (1u << (i % 8))) {
            if (!s.empty()) s += ',';
            s += std::to_string(i);
        }
    // With no bit set this adds an empty string, which bits_parse takes back as an empty set.
    return cJSON_AddStringToObject(obj, key, s.c_str()) ? 0 : -1;
}
// The count already in the field is the limit for the numbers in the text, and it is never written
// here. With the 32 that init_attrs stores, "31" is accepted and "32" refused; with a count of 0
// every number is refused.
int bits_parse(void *field, const char *text) {
    auto *f = static_cast<uint8_t *>(field);
    uint16_t n;
    memcpy(&n, f, 2);
    // The old bits go first, so the text replaces the set instead of adding to it. A refusal
    // further on does not bring them back: "1,40" returns -1 with only bit 1 set.
    memset(f + 2, 0, 4);
    for (const char *p = text; *p;) {
        char *end;
        const long b = strtol(p, &end, 10);
        // strtol returns 0 when it finds no digits, which would pass for bit 0; end == p tells the
        // two apart.
        if (end == p || b < 0 || b >= n) return -1;
        f[2 + b / 8] |= static_cast<uint8_t>(1u << (b % 8));
        // For "1,5" strtol stops at the comma and p moves on to the 5. The separator test below
        // looks at end, not p, and comes after the bit is set, so "1;5" fails with bit 1 already
        // in the field.
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return -1;
    }
    return 0;
}
int bits_deserialize(const cJSON *item, void *field) {
    return cJSON_IsString(item) ? bits_parse(field, item->valuestring) : -1;
}

// Records the call before judging it, so refused and null values are seen by the tests too. Only
// the last call is kept, and the value pointer stays the caller's: it is good for comparing, not
// for reading later.
int check_num(void *, void *, const void *value, uint32_t size, ZEXobject_error_description *err) {
    CheckSeen &c = check_seen();
    ++c.calls;
    c.value = value;
    c.size = size;
    uint32_t v = 0;
    if (value) memcpy(&v, value, 4);
    if (value && v == 13) {
        // err->end moves past the text just written, so a message added later continues it rather
        // than overwriting it. The list callbacks report in the same way.
        err->end = err->end + snprintf(err->end, 64, "num 13 is refused");
        return -1;
    }
    return 0;
}

// Reports through node and ctx instead of an error description. The comma operator drops what
// ZEXobject_add_error returns, so a value of 99 always yields -1; a null value is accepted.
int check2_tiny(void *, void *node, const void *value, uint32_t, void *ctx) {
    if (value && *static_cast<const uint8_t *>(value) == 99)
        return ZEXobject_add_error(node, "tiny", ctx, "tiny %d is refused", 99), -1;
    return 0;
}

// The defaults of num, big and small are repeated by hand in init_attrs, so a change to one
// belongs in both places. The default of small is given as 64 one bits, while the 16-bit field
// holds 0xFFFF.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Attrs, num), "num").dflt(7).with_check(check_num),
    zex::attr(ZEXOBJ_T_U64, ZEX_FIELD(Attrs, big), "big").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Attrs, name), "name"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Attrs, text), "text"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Attrs, flag), "flag"),
    zex::enumeration(ZEX_FIELD(Attrs, mode), "mode", mode_to_text, mode_from_text),
    zex::attr(ZEXOBJ_T_LEASE, ZEX_FIELD(Attrs, lease), "lease").dflt(86400),  // init writes 3600
    zex::bitfield(ZEX_FIELD(Attrs, bits), "bits", bits_serialize, bits_deserialize, bits_parse),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Attrs, as), "as"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Attrs, small), "small").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Attrs, tiny), "tiny").with_check2(check2_tiny),
    zex::attr(57, ZEX_FIELD(Attrs, odd), "odd"),
};
constexpr zex::NodeDecl kAttrsDecl = zex::leaf("attrs_ref_init", kAttrs);
ZEXobject_ref_t *attrs_ref() {
    // Being static, the slot is the same storage on every call and outlives the caller. The other
    // ref functions follow this pattern, one slot to each type.
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kAttrsDecl);
}

constexpr zex::AttrDecl kElAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(El, value), "value").dflt(5)};
constexpr zex::NodeDecl kElDecl = zex::leaf("el_ref_init", kElAttrs);
ZEXobject_ref_t *el_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kElDecl);
}
ZEXobject_ref_t *sel_ref() {  // same layout, its own type
    // The declaration is shared with el_ref but the slot is not; the second slot is what keeps the
    // two types' descriptors apart.
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kElDecl);
}

// The text is in one static buffer that the next call overwrites, so compare or copy it before
// asking for another name. The precision of 16 stops the read at the end of the field even if it
// has no terminator.
const char *el_name_get(const void *e) {
    static char buf[32];
    snprintf(buf, sizeof buf, "%.16s", static_cast<const El *>(e)->name);
    return buf;
}
// Names longer than 15 characters are cut to fit with their terminator, and the result is still 0.
int el_name_set(void *e, const char *n) {
    ++calls().name_set;
    snprintf(static_cast<El *>(e)->name, sizeof static_cast<El *>(e)->name, "%s", n);
    return 0;
}

// Inline lists (kind 2) of El: search by name, create takes the first free slot.
template <typename List, int N, uint32_t ElType>
struct InlineOps {
    // The active flag is tested before the name, so text left behind in an unused slot does not
    // match.
    static int search(void *l, const char *name, void *, ZEXobject_error_description *) {
        ++calls().search;
        auto *list = static_cast<List *>(l);
        for (int i = 0; i < N; ++i)
            if ((list->el[i].h.obj_flags & ZEXobject_flag_active) && !strcmp(list->el[i].name, name)) return i;
        return -1;
    }
    static int alloc(void *l, const char *, void *, ZEXobject_error_description *err) {
        auto *list = static_cast<List *>(l);
        for (int i = 0; i < N; ++i)
            if (!(list->el[i].h.obj_flags & ZEXobject_flag_active)) return i;
        err->end += snprintf(err->end, 64, "list is full");
        return -1;
    }
    // The call is counted before any refusal, so a failed create shows in the counter as well. The
    // element comes back with an empty name; el_name_set is what fills it in.
    static int create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
        ++calls().create;
        if (!strcmp(name, "forbidden")) {
            err->end += snprintf(err->end, 64, "name forbidden refused");
            return -1;
        }
        const int i = alloc(l, name, root, err);
        if (i >= 0) {
            // The slot may hold the remains of an earlier element. Clearing has to come before
            // init_header, or it would wipe the new header.
            memset(&static_cast<List *>(l)->el[i], 0, sizeof(El));
            zex::init_header(&static_cast<List *>(l)->el[i], l, ElType, el_ref, "init_el", __LINE__);
            // A create may set a value of its own: an element created by hand
            // under this name starts at 7, one loaded from a file does not.
            static_cast<List *>(l)->el[i].value = strcmp(name, "seven") ? 5 : 7;
        }
        return i;
    }
    // The owner value shows which slot the callback was given: slot 2 gets 102.
    static int priv(void *l, const char *, uint32_t idx, void *) {
        ++calls().priv;
        static_cast<List *>(l)->el[idx].owner = 100 + idx;
        return 0;
    }
};
using InlOps = InlineOps<Inl, 4, T_EL>;
using SubsOps = InlineOps<Subs, 3, T_EL>;

// The 4 here, the template argument of InlOps and the length of Inl::el describe the same slots
// and must change together.
constexpr zex::NodeDecl kInlDecl =
    zex::list("inl_ref_init", ZEXobject_kind_list, 4, {sizeof(El), el_ref, el_name_get, el_name_set, nullptr},
              zex::Callbacks{.search = InlOps::search, .create = InlOps::create, .alloc = InlOps::alloc,
                             .private_ = InlOps::priv});
ZEXobject_ref_t *inl_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kInlDecl);
}
// No create callback is set, so making an element in this list does not go through
// InlineOps::create: its counter and its special names have no part here.
constexpr zex::NodeDecl kSubsDecl =
    zex::list("subs_ref_init", ZEXobject_kind_list, 3, {sizeof(El), el_ref, el_name_get, el_name_set, nullptr},
              zex::Callbacks{.search = SubsOps::search, .alloc = SubsOps::alloc});
ZEXobject_ref_t *subs_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSubsDecl);
}

// Pointer list (kind 4) of PEl.
const char *pel_name_get(const void *e) { return el_name_get(e); }
// Passing a PEl to code that casts to El works because both packed records begin with the header
// and then name[16]. Moving name in either one breaks this.
int pel_name_set(void *e, const char *n) { return el_name_set(e, n); }
constexpr zex::AttrDecl kPelAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PEl, value), "value")};
constexpr zex::ChildDecl kPelChildren[] = {zex::child(ZEX_FIELD(PEl, subs), "subs", subs_ref)};
constexpr zex::NodeDecl kPelDecl = zex::map("pel_ref_init", kPelAttrs, kPelChildren);
ZEXobject_ref_t *pel_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kPelDecl);
}
void init_subs(void *r, void *parent) { zex::init_header(r, parent, T_SUBS, subs_ref, "init_subs", __LINE__); }
// Writes the two headers only; name and value keep what the memory held, so a new record should be
// zeroed first. The inner list gets the element itself as its parent, not the list the element is
// in.
void init_pel(void *r, void *parent) {
    if (!zex::init_header(r, parent, T_PEL, pel_ref, "init_pel", __LINE__)) return;
    init_subs(&static_cast<PEl *>(r)->subs, r);
}
// Built once, on first use, and kept for the life of the process. The active bit is cleared after
// init_pel, so the default does not look like an element in use.
void *pel_default() {
    static PEl *d = [] {
        auto *p = static_cast<PEl *>(calloc(1, sizeof(PEl)));
        init_pel(p, nullptr);
        p->h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        return p;
    }();
    return d;
}
// A slot may be null, so the pointer is tested before the flags behind it are read.
int plist_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    ++calls().search;
    auto *list = static_cast<PList *>(l);
    for (int i = 0; i < 4; ++i)
        if (list->el[i] && (list->el[i]->h.obj_flags & 1) && !strcmp(list->el[i]->name, name)) return i;
    return -1;
}
// A slot counts as free when it is null or when its element is not active. plist_create allocates
// only in the first case and otherwise uses the element already there.
int plist_alloc(void *l, const char *, void *, ZEXobject_error_description *err) {
    auto *list = static_cast<PList *>(l);
    for (int i = 0; i < 4; ++i)
        if (!list->el[i] || !(list->el[i]->h.obj_flags & 1)) return i;
    err->end += snprintf(err->end, 64, "list is full");
    return -1;
}
int plist_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    ++calls().create;
    const int i = plist_alloc(l, name, root, err);
    if (i < 0) return -1;
    auto *list = static_cast<PList *>(l);
    if (!list->el[i]) list->el[i] = static_cast<PEl *>(calloc(1, sizeof(PEl)));
    init_pel(list->el[i], l);
    return i;
}
using zex::mark_changed;
int plist_clear(void *l, uint32_t idx) {
    ++calls().clear;
    auto *list = static_cast<PList *>(l);
    // mark_changed is given the element, so it has to run before the free. An empty slot skips it,
    // and free accepts null.
    if (list->el[idx]) mark_changed(list->el[idx]);
    free(list->el[idx]);
    list->el[idx] = nullptr;
    return 0;
}
// The element size is that of the PEl a slot points to, not of the pointer in the slot.
constexpr zex::NodeDecl kPlistDecl = zex::list(
    "plist_ref_init", ZEXobject_kind_plist, 4, {sizeof(PEl), pel_ref, pel_name_get, pel_name_set, pel_default},
    zex::Callbacks{.search = plist_search, .create = plist_create, .alloc = plist_alloc, .clear = plist_clear});
ZEXobject_ref_t *plist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kPlistDecl);
}

// Sorted inline list (kind 3) of PEl: records move when a name goes in front.
int ilist_create(void *l, const char *name, void *, ZEXobject_error_description *err) {
    ++calls().create;
    // The insert picks the index by name and may move records, so a pointer to an element taken
    // before a create may refer to a different record afterwards.
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (i < 0) {
        err->end += snprintf(err->end, 64, "sorted list is full");
        return -1;
    }
    PEl *e = &static_cast<IList *>(l)->el[i];
    // After a move the slot can still hold the bytes of the record that was there, so it is
    // cleared before the headers are written.
    memset(e, 0, sizeof *e);
    init_pel(e, l);
    return i;
}
constexpr zex::NodeDecl kIlistDecl =
    zex::list("ilist_ref_init", ZEXobject_kind_list_nosearch, 3, {sizeof(PEl), pel_ref, pel_name_get, pel_name_set, nullptr},
              zex::Callbacks{.create = ilist_create});
ZEXobject_ref_t *ilist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kIlistDecl);
}

// Sorted pointer list (kind 6) of El: create places by name.
void init_sel(void *r, void *parent) {
    if (zex::init_header(r, parent, T_SEL, sel_ref, "init_sel", __LINE__)) static_cast<El *>(r)->value = 5;
}
// The default comes from init_sel, so it carries the value 5 that new elements start with; only
// its active bit differs.
void *sel_default() {
    static El *d = [] {
        auto *p = static_cast<El *>(calloc(1, sizeof(El)));
        init_sel(p, nullptr);
        p->h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        return p;
    }();
    return d;
}
int slist_create(void *l, const char *name, void *, ZEXobject_error_description *err) {
    ++calls().create;
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (i < 0) {
        err->end += snprintf(err->end, 64, "sorted list is full");
        return -1;
    }
    auto *list = static_cast<SList *>(l);
    // Allocates only if the chosen slot has no element after the insert.
    if (!list->el[i]) list->el[i] = static_cast<El *>(calloc(1, sizeof(El)));
    init_sel(list->el[i], l);
    return i;
}
int slist_clear(void *l, uint32_t idx) {
    ++calls().clear;
    auto *list = static_cast<SList *>(l);
    if (list->el[idx]) mark_changed(list->el[idx]);
    free(list->el[idx]);
    // Only this slot becomes null; no other pointer is moved here.
    list->el[idx] = nullptr;
    return 0;
}
constexpr zex::NodeDecl kSlistDecl = zex::list(
    "slist_ref_init", ZEXobject_kind_plist_nosearch, 5, {sizeof(El), sel_ref, el_name_get, el_name_set, sel_default},
    zex::Callbacks{.create = slist_create, .clear = slist_clear});
ZEXobject_ref_t *slist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSlistDecl);
}

// Unit-ranged inline list: names "u<unit> <name>", unit u in slots 2u, 2u + 1.
const char *uel_name_get(const void *e) {
    static char buf[40];
    const auto *u = static_cast<const UEl *>(e);
    // A nonzero result from the framework call means the name could not be formed, and null is
    // returned in place of the buffer.
    return ZEXobject_obj_name_with_unit_stringize(static_cast<int32_t>(u->unit), u->name, buf, sizeof buf) ? nullptr
                                                                                                         : buf;
}
// Splits the text, so "u2 abc" stores unit 2 and the name "abc". Parsing comes first, which leaves
// the element untouched when the text is malformed.
int uel_name_set(void *e, const char *n) {
    int32_t unit;
    const char *rest;
    if (ZEXobject_obj_name_with_unit_parse(n, &unit, &rest)) return -1;
    auto *u = static_cast<UEl *>(e);
    u->unit = static_cast<uint32_t>(unit);
    snprintf(u->name, sizeof u->name, "%s", rest);
    return 0;
}
// Declared ahead because the create callbacks pass it to init_header before its attribute table
// appears.
ZEXobject_ref_t *uel_ref();
// Both ends are inclusive: unit 4 gives slots 8 and 9, the last of the ten, and unit 5 is refused.
// Success is 1 here, not 0.
int ulist_range(void *, uint32_t unit, uint32_t *first, uint32_t *last) {
    if (unit > 4) return -1;
    *first = 2 * unit;
    *last = 2 * unit + 1;
    return 1;
}
// Compares the part after the unit, and only in that unit's pair of slots: "u3 x" looks for "x" in
// slots 6 and 7. The same name can thus exist under two units.
int ulist_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    int32_t unit;
    const char *rest;
    if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest)) return -1;
    auto *list = static_cast<UList *>(l);
    for (int i = 2 * unit; i <= 2 * unit + 1; ++i)
        if ((list->el[i].h.obj_flags & 1) && !strcmp(list->el[i].name, rest)) return i;
    return -1;
}
// A third element of one unit is refused even while other units have room. Unit and name stay zero
// in the new element until uel_name_set writes them.
int ulist_create(void *l, const char *name, void *, ZEXobject_error_description *err) {
    int32_t unit;
    const char *rest;
    if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest, err)) return -1;
    auto *list = static_cast<UList *>(l);
    for (int i = 2 * unit; i <= 2 * unit + 1; ++i)
        if (!(list->el[i].h.obj_flags & 1)) {
            memset(&list->el[i], 0, sizeof(UEl));
            zex::init_header(&list->el[i], l, T_UEL, uel_ref, "init_uel", __LINE__);
            return i;
        }
    err->end += snprintf(err->end, 64, "unit %d is full", unit);
    return -1;
}
// Pointer list of UEl in unit mode 1: each element carries its unit.
int blist_unit(void *l, uint32_t idx) {
    const UEl *e = idx < 5 ? static_cast<BList *>(l)->el[idx] : nullptr;
    return e && (e->h.obj_flags & 1) ? static_cast<int>(e->unit) : -1;
}
// Elements of any unit may sit in any slot, so all five are scanned and the full text, unit
// included, is compared, unlike in ulist_search.
int blist_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    auto *list = static_cast<BList *>(l);
    for (int i = 0; i < 5; ++i)
        if (list->el[i] && (list->el[i]->h.obj_flags & 1) && !strcmp(uel_name_get(list->el[i]), name)) return i;
    return -1;
}
int blist_create(void *l, const char *name, void *, ZEXobject_error_description *err) {
    int32_t unit;
    const char *rest;
    // The parse only checks the form of the name here: the slot does not depend on the unit, and
    // uel_name_set stores both parts later.
    if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest, err)) return -1;
    auto *list = static_cast<BList *>(l);
    for (int i = 0; i < 5; ++i)
        if (!list->el[i]) {
            list->el[i] = static_cast<UEl *>(calloc(1, sizeof(UEl)));
            zex::init_header(list->el[i], l, T_UEL, uel_ref, "init_uel", __LINE__);
            return i;
        }
    err->end += snprintf(err->end, 64, "list is full");
    return -1;
}
int blist_clear(void *l, uint32_t idx) {
    ++calls().clear;
    auto *list = static_cast<BList *>(l);
    free(list->el[idx]);
    list->el[idx] = nullptr;
    return 0;
}

constexpr zex::AttrDecl kUelAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(UEl, value), "value")};
constexpr zex::NodeDecl kUelDecl = zex::leaf("uel_ref_init", kUelAttrs);
ZEXobject_ref_t *uel_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kUelDecl);
}
// The ten slots are five units of two, the same split that ulist_range, ulist_search and
// ulist_create compute. The range callback goes with the range unit mode.
constexpr zex::NodeDecl kUlistDecl = zex::list(
    "ulist_ref_init", ZEXobject_kind_list, 10, {sizeof(UEl), uel_ref, uel_name_get, uel_name_set, nullptr},
    zex::Callbacks{.elements_range_get = ulist_range, .search = ulist_search, .create = ulist_create},
    ZEXobject_unit_mode_range);
ZEXobject_ref_t *ulist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kUlistDecl);
}

constexpr zex::AttrDecl kValueAttrs[] = {
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Values, iface), "interface"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Values, ip), "address"),
    zex::attr(ZEXOBJ_T_IP_RANGE, ZEX_FIELD(Values, range), "range"),
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(Values, mac), "mac"),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(Values, prefix), "prefix"),
    zex::attr(ZEXOBJ_T_PORT_RANGE, ZEX_FIELD(Values, ports), "ports"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Values, source), "ip-source"),
    zex::attr(ZEXOBJ_T_ROUTE_DISTINGUISHER, ZEX_FIELD(Values, rd), "rd"),
    zex::attr(ZEXOBJ_T_DOT_DECIMAL, ZEX_FIELD(Values, id), "router-id"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Values, secret), "secret"),
    zex::attr(ZEXOBJ_T_PROTOCOL, ZEX_FIELD(Values, proto), "protocol"),
    zex::attr(ZEXOBJ_T_NEXTHOP, ZEX_FIELD(Values, nexthop), "nexthop"),
    zex::attr(ZEXOBJ_T_MATCH_NUMBER, ZEX_FIELD(Values, metric), "match-bgp-metric"),
    zex::attr(ZEXOBJ_T_MATCH_COMMUNITY, ZEX_FIELD(Values, community), "match-community"),
};
constexpr zex::NodeDecl kValuesDecl = zex::leaf("values_ref_init", kValueAttrs);
ZEXobject_ref_t *values_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kValuesDecl);
}
// proto has no initialiser of its own, so under init_root it keeps the zero from the memset there.
void init_values(void *r, void *parent) {
    if (!zex::init_header(r, parent, T_VALUES, values_ref, "init_values", __LINE__)) return;
    auto *v = static_cast<Values *>(r);
    ZEXconfig_iface_desc_init(&v->iface);
    network_ip_address_init(&v->ip);
    network_ip_address_range_init(&v->range);
    network_mac_address_init(&v->mac);
    network_ip_prefix_init(&v->prefix);
    network_ip_port_range_init(&v->ports);
    ZEXconfig_init_ip_source(&v->source);
    ZEXconfig_init_route_distinguisher(&v->rd);
    ZEXconfig_init_dot_decimal(&v->id);
    ZEXconfig_init_password(&v->secret);
    ZEXconfig_init_route_nexthop(&v->nexthop);
    ZEXconfig_init_match_int(&v->metric);
    ZEXconfig_init_match_bgp_community(&v->community);
}

// Here the unit comes from the element through blist_unit, so this list uses the element unit mode
// and needs no slot ranges.
constexpr zex::NodeDecl kBlistDecl = zex::list(
    "blist_ref_init", ZEXobject_kind_plist, 5, {sizeof(UEl), uel_ref, uel_name_get, uel_name_set, nullptr},
    zex::Callbacks{.element_unit_get = blist_unit, .search = blist_search, .create = blist_create, .clear = blist_clear},
    ZEXobject_unit_mode_element);
ZEXobject_ref_t *blist_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kBlistDecl);
}

// The order is not that of the fields in Root, where attrs comes first, and the names differ from
// the field names too, as with "byunit" for blist.
constexpr zex::ChildDecl kRootChildren[] = {
    zex::child(ZEX_FIELD(Root, blist), "byunit", blist_ref),
    zex::child(ZEX_FIELD(Root, values), "values", values_ref),
    zex::child(ZEX_FIELD(Root, ilist), "isorted", ilist_ref),
    zex::child(ZEX_FIELD(Root, attrs), "attrs", attrs_ref),   zex::child(ZEX_FIELD(Root, inl), "inline", inl_ref),
    zex::child(ZEX_FIELD(Root, plist), "pointers", plist_ref), zex::child(ZEX_FIELD(Root, slist), "sorted", slist_ref),
    zex::child(ZEX_FIELD(Root, ulist), "units", ulist_ref),
};
constexpr zex::NodeDecl kRootDecl = zex::map("root_ref_init", {}, kRootChildren, 1);

// Writes only the fields that do not start at zero and relies on cleared memory for the rest.
void init_attrs(void *r, void *parent) {
    if (!zex::init_header(r, parent, T_ATTRS, attrs_ref, "init_attrs", __LINE__)) return;
    auto *a = static_cast<Attrs *>(r);
    a->num = 7;
    a->big = -1;
    a->small = 0xFFFF;
    a->lease = 3600;
    const uint16_t nbits = 32;
    // Sets the count alone, leaving all 32 bits clear. bits_parse needs this count before it
    // accepts any number.
    memcpy(a->bits, &nbits, 2);
}
// Taking the type id and ref function as template arguments gives each list type a plain
// two-argument function, which fits the registry's init column.
template <uint32_t Type, ZEXobject_ref_t *(*Ref)()>
void init_plain(void *r, void *parent) {
    zex::init_header(r, parent, Type, Ref, "init_plain", __LINE__);
}
void init_uel(void *r, void *parent) { zex::init_header(r, parent, T_UEL, uel_ref, "init_uel", __LINE__); }

}  // namespace

// Values from 3 up have no text and give null.
const char *mode_to_text(uint32_t v) { return v < 3 ? kModes[v] : nullptr; }

ZEXobject_ref_t *root_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kRootDecl);
}

void init_el(void *r, void *parent) {
    if (zex::init_header(r, parent, T_EL, el_ref, "init_el", __LINE__)) static_cast<El *>(r)->value = 5;
}

void init_root(void *r, void *parent) {
    // Leaves every pointer slot null and every inline element inactive before the headers are
    // written. Element pointers are wiped, not freed, so the record must not own elements yet.
    memset(r, 0, sizeof(Root));
    if (!zex::init_header(r, parent, T_ROOT, root_ref, "init_root", __LINE__)) return;
    auto *root = static_cast<Root *>(r);
    init_attrs(&root->attrs, r);
    init_values(&root->values, r);
    init_plain<T_ILIST, ilist_ref>(&root->ilist, r);
    init_plain<T_BLIST, blist_ref>(&root->blist, r);
    init_plain<T_INL, inl_ref>(&root->inl, r);
    init_plain<T_PLIST, plist_ref>(&root->plist, r);
    init_plain<T_SLIST, slist_ref>(&root->slist, r);
    init_plain<T_ULIST, ulist_ref>(&root->ulist, r);
}

void register_model() {
    // A row's position is its type id, so the rows follow the enum and row 0 is an empty record,
    // T_ROOT being 1. The table is static because it has to outlast this call.
    static const ZEXobject_type_record_t reg[T_CNT] = {
        {0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {T_ROOT, sizeof(Root), root_ref, nullptr, init_root, "t__root", "root"},
        {T_ATTRS, sizeof(Attrs), attrs_ref, nullptr, init_attrs, "t__attrs", "attrs"},
        {T_INL, sizeof(Inl), inl_ref, nullptr, init_plain<T_INL, inl_ref>, "t__inl", "inl"},
        {T_EL, sizeof(El), el_ref, nullptr, init_el, "t__el", "el"},
        {T_PLIST, sizeof(PList), plist_ref, nullptr, init_plain<T_PLIST, plist_ref>, "t__plist", "plist"},
        {T_PEL, sizeof(PEl), pel_ref, nullptr, init_pel, "t__pel", "pel"},
        {T_SUBS, sizeof(Subs), subs_ref, nullptr, init_subs, "t__subs", "subs"},
        {T_SLIST, sizeof(SList), slist_ref, nullptr, init_plain<T_SLIST, slist_ref>, "t__slist", "slist"},
        {T_SEL, sizeof(El), sel_ref, nullptr, init_sel, "t__sel", "sel"},
        {T_ULIST, sizeof(UList), ulist_ref, nullptr, init_plain<T_ULIST, ulist_ref>, "t__ulist", "ulist"},
        {T_UEL, sizeof(UEl), uel_ref, nullptr, init_uel, "t__uel", "uel"},
        {T_VALUES, sizeof(Values), values_ref, nullptr, init_values, "t__values", "values"},
        {T_ILIST, sizeof(IList), ilist_ref, nullptr, init_plain<T_ILIST, ilist_ref>, "t__ilist", "ilist"},
        {T_BLIST, sizeof(BList), blist_ref, nullptr, init_plain<T_BLIST, blist_ref>, "t__blist", "blist"},
    };
    ZEXobject_callbacks_t cb{};
    cb.registry = reg;
    cb.registry_cnt = T_CNT;
    ZEXobject_callbacks_init(&cb);
}

void register_beside_model(std::vector<ZEXobject_type_record_t> &reg, std::initializer_list<ZEXobject_type_record_t> extra) {
    // Only an empty reg is filled; on later calls extra is ignored and the same table is
    // registered again. The model's rows are copied from the current registry, so the model must
    // be registered before the first call. The first extra record lands at index T_CNT.
    if (reg.empty()) {
        for (uint32_t t = 0; t < T_CNT; ++t) reg.push_back(t ? *ZEXobject_type_record_get(t) : ZEXobject_type_record_t{});
        reg.insert(reg.end(), extra);
    }
    ZEXobject_callbacks_t cb{};
    // This is the vector's own buffer, so reg must stay alive and must not grow while it is
    // registered.
    cb.registry = reg.data();
    cb.registry_cnt = static_cast<uint32_t>(reg.size());
    ZEXobject_callbacks_init(&cb);
}

void reset_model() {
    ZEXlog_syslog_output(0);
    SYSLOG_flags_reset(1, 0);
    // Also puts the model's own registry back after a test that used register_beside_model, so
    // such a test has to call that one after this function.
    register_model();
    ZEXobject_local_unit_set(1);
    calls() = Calls{};
    check_seen() = CheckSeen{};
    // Comes last so that anything logged by the steps above is dropped as well.
    ZEXlog_capture_clear();
}

}  // namespace model
