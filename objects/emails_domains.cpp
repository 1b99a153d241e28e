// E-mail and domain-name groups: named sets of texts, built alike. Antispam
// rules name e-mail groups; zone-pair rule addresses name domain-name groups.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using EmL = ZEXconfig_object_group_emails_t;
using Em = ZEXconfig_object_group_email_t;
using EmEL = ZEXconfig_object_group_email_entries_t;
using EmE = ZEXconfig_object_group_email_entry_t;
using DnL = ZEXconfig_object_group_domain_names_t;
using Dn = ZEXconfig_object_group_domain_name_t;
using DnEL = ZEXconfig_object_group_domain_name_entries_t;
using DnE = ZEXconfig_object_group_domain_name_entry_t;

// Taken from the e-mail list but used for both kinds in TextKind.
constexpr uint32_t kEntriesOffset = offsetof(EmEL, element);
// Without this check, a change to the domain-name record alone would still compile and make the
// framework look for its entries at the wrong place. If the layouts ever have to differ, move the
// offset into the two structs below.
static_assert(offsetof(DnEL, element) == kEntriesOffset, "both entry lists keep one word after the header");

// The e-mail and the domain-name groups: their records, capacity, build names,
// the entry's text field and key, and the C entry points that their tables
// hand to the framework (only domain-name groups filter).
struct Email {
    using Group = Em;
    using Entry = EmE;
    // TextKind uses this limit twice, for the number of groups and for the number of entries in
    // each group.
    static constexpr uint32_t count = ZEXCONFIG_OBJECT_GROUP_EMAILS_CNT;
    // Describes the field that the entry's search, create and name functions reach through a
    // member pointer. Both must keep pointing at the same field, or the attribute and the key
    // would drift apart.
    static constexpr zex::Field text = ZEX_FIELD(EmE, email);
    static constexpr const char *text_key = "email";
    static constexpr const char *list_build = "object_group_emails_ref_init";
    static constexpr const char *group_build = "object_group_email_ref_init";
    static constexpr const char *entries_build = "object_group_email_entries_ref_init";
    static constexpr const char *entry_build = "object_group_email_entry_ref_init";
    // The entry points are held as compile-time constants, which lets TextKind build its tables as
    // constexpr objects with no start-up code.
    static constexpr auto ref = ZEXconfig_object_group_email_reflection_init;
    static constexpr auto name_get = ZEXconfig_object_group_email_name_get;
    static constexpr auto name_set = ZEXconfig_object_group_email_name_set;
    static constexpr auto search = ZEXconfig_object_group_emails_search;
    static constexpr auto create = ZEXconfig_object_group_emails_create;
    static constexpr auto alloc = ZEXconfig_object_group_emails_alloc;
    static constexpr auto entries_ref = ZEXconfig_object_group_email_entries_reflection_init;
    static constexpr auto entry_ref = ZEXconfig_object_group_email_entry_reflection_init;
    static constexpr auto entry_name_get = ZEXconfig_object_group_email_entry_name_get;
    static constexpr auto entry_name_set = ZEXconfig_object_group_email_entry_name_set;
    static constexpr auto entries_names_get = ZEXconfig_object_group_email_entries_names_get;
    static constexpr auto entries_search = ZEXconfig_object_group_email_entries_search;
    static constexpr auto entries_create = ZEXconfig_object_group_email_entries_create;
    static constexpr auto entries_alloc = ZEXconfig_object_group_email_entries_alloc;
    // Both filter members have to exist even though they are null, because TextKind names them for
    // every kind. The null reaches the callback table and means that this list offers no filter.
    static constexpr ZEXobject_filter_init_fn filter_init = nullptr;
    static constexpr ZEXobject_filter_is_filtered_fn filter_test = nullptr;
};
struct DomainName {
    using Group = Dn;
    using Entry = DnE;
    static constexpr uint32_t count = ZEXCONFIG_OBJECT_GROUP_DOMAIN_NAMES_CNT;
    static constexpr zex::Field text = ZEX_FIELD(DnE, domain);
    static constexpr const char *text_key = "domain";
    static constexpr const char *list_build = "object_group_domain_names_ref_init";
    static constexpr const char *group_build = "object_group_domain_name_ref_init";
    static constexpr const char *entries_build = "object_group_domain_name_entries_ref_init";
    static constexpr const char *entry_build = "object_group_domain_name_entry_ref_init";
    static constexpr auto ref = ZEXconfig_object_group_domain_name_reflection_init;
    // The doubled word is right: the record is called domain_name, and this is the getter of its
    // name. The entry's getter further down returns the domain text instead.
    static constexpr auto name_get = ZEXconfig_object_group_domain_name_name_get;
    static constexpr auto name_set = ZEXconfig_object_group_domain_name_name_set;
    static constexpr auto search = ZEXconfig_object_group_domain_names_search;
    static constexpr auto create = ZEXconfig_object_group_domain_names_create;
    static constexpr auto alloc = ZEXconfig_object_group_domain_names_alloc;
    static constexpr auto entries_ref = ZEXconfig_object_group_domain_name_entries_reflection_init;
    static constexpr auto entry_ref = ZEXconfig_object_group_domain_name_entry_reflection_init;
    static constexpr auto entry_name_get = ZEXconfig_object_group_domain_name_entry_name_get;
    static constexpr auto entry_name_set = ZEXconfig_object_group_domain_name_entry_name_set;
    static constexpr auto entries_names_get = ZEXconfig_object_group_domain_name_entries_names_get;
    static constexpr auto entries_search = ZEXconfig_object_group_domain_name_entries_search;
    static constexpr auto entries_create = ZEXconfig_object_group_domain_name_entries_create;
    static constexpr auto entries_alloc = ZEXconfig_object_group_domain_name_entries_alloc;
    // These two give the domain-name list its filter. Its entry list gets none, since TextKind
    // puts filters only into the outer list's table.
    static constexpr ZEXobject_filter_init_fn filter_init = ZEXconfig_object_group_domain_names_filter_init;
    static constexpr ZEXobject_filter_is_filtered_fn filter_test = ZEXconfig_object_group_domain_names_filter_is_filtered_object;
};

// Builds the four declarations of one kind from its description V: list, group, entry list and
// entry. A further kind needs a struct with the same members as the two above, plus its own
// exported functions and reflection lines. All members are static, so the addresses stored in the
// tables stay valid for the whole run.
template <class V>
struct TextKind {
    using G = typename V::Group;
    using E = typename V::Entry;
    // The groups lie inside the list record itself, so sizeof(G) is also the distance from one
    // element to the next. There is no default getter and no clear callback, as there are no
    // separately held elements to release.
    static constexpr zex::NodeDecl list_decl = zex::list(
        V::list_build, ZEXobject_kind_list, V::count, zex::ElementDecl{sizeof(G), V::ref, V::name_get, V::name_set, nullptr},
        zex::Callbacks{.search = ZEX_OG_SEARCH_CB(V::search),
                       .create = V::create,
                       .alloc = V::alloc,
                       .filter_init = V::filter_init,
                       .filter_is_filtered_object = V::filter_test});
    // The attribute and child arrays must stay above group_decl, because an initialiser inside the
    // class can use only static members already declared.
    static constexpr zex::AttrDecl attrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
    static constexpr zex::ChildDecl children[] = {zex::child(ZEX_FIELD(G, entries), "entries", V::entries_ref)};
    static constexpr zex::NodeDecl group_decl = zex::map(V::group_build, attrs, children, 2);
    // Only the entry list offers names_get; the list of groups does not. The offset applies to
    // this declaration alone.
    static constexpr zex::NodeDecl entries_decl = at_offset(
        zex::list(V::entries_build, ZEXobject_kind_list, V::count,
                  zex::ElementDecl{sizeof(E), V::entry_ref, V::entry_name_get, V::entry_name_set, nullptr},
                  zex::Callbacks{.names_get = V::entries_names_get,
                                 .search = ZEX_OG_SEARCH_CB(V::entries_search),
                                 .create = V::entries_create,
                                 .alloc = V::entries_alloc}),
        kEntriesOffset);
    static constexpr zex::AttrDecl entry_attrs[] = {zex::attr(ZEXOBJ_T_TEXT, V::text, V::text_key)};
    static constexpr zex::NodeDecl entry_decl = zex::leaf(V::entry_build, entry_attrs);
};

// Sets up a group and then its embedded entry list, with the group as parent. If init_named
// returns null, the entries are left untouched.
template <typename G>
void init_group(void *o, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init_entries)(void *, void *), void *parent,
                const char *fn) {
    // The line number passed on is the one in this helper, while fn is the exported function's
    // name, so a reported pair combines the two places.
    if (G *g = init_named<G>(o, parent, type, ref, fn, __LINE__)) init_entries(&g->entries, g);
}
// Initialises every inline element, not only the header, with the list as parent. For a list of
// groups this runs through all levels: with a capacity of 4, one call would set up 4 groups and 4
// x 4 = 16 entries. Expect the cost to grow with the square of the capacity.
template <typename L, typename E>
void init_list(void *o, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init)(void *, void *), void *parent,
               const char *fn) {
    if (zex::init_header(o, parent, type, ref, fn, __LINE__))
        for (E &e : static_cast<L *>(o)->element) init(&e, o);
}
// The array length N is deduced from the member pointer, so the same code fits the e-mail and the
// longer domain field.
template <typename E, size_t N>
void init_entry(void *o, uint32_t type, ZEXobject_reflection_init_fn ref, char (E::*field)[N], void *parent, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__, false)) return;
    auto *e = static_cast<E *>(o);
    // Clears all N bytes, which matters for the bytewise group comparison at the end of the file:
    // leftovers behind a terminator would count as a difference.
    memset(e->*field, 0, N);
}
// Create copies the name into the new element straight away.
template <typename L, typename E, size_t N>
int create_named(void *list, const char *name, void *root, ZEXobject_error_description *err, char (E::*field)[N],
                 const char *full, const char *fn) {
    // Callers spell out only the list type; element type and length follow from the member
    // pointer. The name is passed along with the error text for a full list.
    const int idx = take_inline<L>(list, name, root, err, full, fn, __LINE__);
    // A negative index means that no slot was taken. Copying regardless would write in front of
    // the array, so the value is tested first and then returned unchanged to the caller.
    if (idx >= 0) copy_cut(static_cast<L *>(list)->element[idx].*field, name);
    return idx;
}
// Finds an entry by its text, since entries have no name field for search_name to use. The root is
// required to be non-null but plays no part in the match.
template <typename L, typename E, size_t N>
int search_text(const void *list, const char *name, void *root, char (E::*field)[N], const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return find(static_cast<const L *>(list), [&](const E &e) { return same(e.*field, name); });
}
// Collects the entry texts into the caller's growing buffer. The buffer, its size and the used
// length are passed as pointers and must all be present, or the call ends with -1 before touching
// them.
template <typename L, typename E, size_t N>
int names_of(void *list, char **buf, uint32_t *size, uint32_t *used, char (E::*field)[N], const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    // The extra byte is for a field filled to the last character. With N = 128, a text of 128
    // characters has no terminator in the record; the copy gets one at text[128].
    char text[N + 1];
    return names_into(static_cast<const L *>(list), buf, size, used, [&](const E &e) {
        memcpy(text, e.*field, N);
        text[N] = 0;
        // The same local buffer is returned for each entry, so names_into must take over one text
        // before it asks for the next, and no pointer may outlive this call.
        return text;
    });
}
// Shared by both entry setters; the member pointer selects the field and fixes how much fits.
template <typename E, size_t N>
int entry_name_set(void *o, const char *name, char (E::*field)[N], const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty text is skipped and still answered with 0, so the entry keeps its former value.
    if (*name) copy_cut(static_cast<E *>(o)->*field, name);
    return 0;
}

}  // namespace

extern "C" {

// Each line links one exported reflection function to its table and thereby instantiates TextKind.
// The functions named in the two structs above include these, so list, group, entry list and entry
// refer to each other in a chain.
ZEX_REFLECTION_INIT(object_group_emails, TextKind<Email>::list_decl)
ZEX_REFLECTION_INIT(object_group_email, TextKind<Email>::group_decl)
ZEX_REFLECTION_INIT(object_group_email_entries, TextKind<Email>::entries_decl)
ZEX_REFLECTION_INIT(object_group_email_entry, TextKind<Email>::entry_decl)
ZEX_REFLECTION_INIT(object_group_domain_names, TextKind<DomainName>::list_decl)
ZEX_REFLECTION_INIT(object_group_domain_name, TextKind<DomainName>::group_decl)
ZEX_REFLECTION_INIT(object_group_domain_name_entries, TextKind<DomainName>::entries_decl)
ZEX_REFLECTION_INIT(object_group_domain_name_entry, TextKind<DomainName>::entry_decl)

void ZEXconfig_init_object_group_emails(void *o, void *parent) {
    // Top of the chain: the list calls the group initialiser for each slot, which in turn sets up
    // the entry list and its entries.
    init_list<EmL, Em>(o, ZEXconfig_type__object_group_emails, ZEXconfig_object_group_emails_reflection_init,
                       ZEXconfig_init_object_group_email, parent, __func__);
}
void ZEXconfig_init_object_group_email(void *o, void *parent) {
    init_group<Em>(o, ZEXconfig_type__object_group_email, ZEXconfig_object_group_email_reflection_init,
                   ZEXconfig_init_object_group_email_entries, parent, __func__);
}
void ZEXconfig_init_object_group_email_entries(void *o, void *parent) {
    // The group initialiser calls this with the group as parent; it must not run on its own with a
    // different parent, or the link upwards would be wrong.
    init_list<EmEL, EmE>(o, ZEXconfig_type__object_group_email_entries, ZEXconfig_object_group_email_entries_reflection_init,
                         ZEXconfig_init_object_group_email_entry, parent, __func__);
}
void ZEXconfig_init_object_group_email_entry(void *o, void *parent) {
    // End of the chain: the entry has no children, so only its header and text are prepared.
    init_entry<EmE>(o, ZEXconfig_type__object_group_email_entry, ZEXconfig_object_group_email_entry_reflection_init,
                    &EmE::email, parent, __func__);
}
void ZEXconfig_init_object_group_domain_names(void *o, void *parent) {
    init_list<DnL, Dn>(o, ZEXconfig_type__object_group_domain_names, ZEXconfig_object_group_domain_names_reflection_init,
                       ZEXconfig_init_object_group_domain_name, parent, __func__);
}
void ZEXconfig_init_object_group_domain_name(void *o, void *parent) {
    init_group<Dn>(o, ZEXconfig_type__object_group_domain_name, ZEXconfig_object_group_domain_name_reflection_init,
                   ZEXconfig_init_object_group_domain_name_entries, parent, __func__);
}
void ZEXconfig_init_object_group_domain_name_entries(void *o, void *parent) {
    // The same steps as for e-mail entries, with the domain types. A wrong initialiser here would
    // still compile, since all of them share one signature.
    init_list<DnEL, DnE>(o, ZEXconfig_type__object_group_domain_name_entries,
                         ZEXconfig_object_group_domain_name_entries_reflection_init, ZEXconfig_init_object_group_domain_name_entry,
                         parent, __func__);
}
void ZEXconfig_init_object_group_domain_name_entry(void *o, void *parent) {
    init_entry<DnE>(o, ZEXconfig_type__object_group_domain_name_entry, ZEXconfig_object_group_domain_name_entry_reflection_init,
                    &DnE::domain, parent, __func__);
}

int ZEXconfig_object_group_emails_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Returns a slot index without looking at the name, so it does not tell whether a group of
    // that name already exists; that is the job of the search.
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<EmL *>(list)) : -1;
}
int ZEXconfig_object_group_domain_names_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<DnL *>(list)) : -1;
}
int ZEXconfig_object_group_email_entries_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<EmEL *>(list)) : -1;
}
int ZEXconfig_object_group_domain_name_entries_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<DnEL *>(list)) : -1;
}
int ZEXconfig_object_group_emails_search(const void *list, const char *name, void *root) {
    // Groups are matched by their name field, unlike entries, which are matched by their text.
    return search_name<EmL>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_domain_names_search(const void *list, const char *name, void *root) {
    return search_name<DnL>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_email_entries_search(const void *list, const char *name, void *root) {
    return search_text<EmEL>(list, name, root, &EmE::email, __func__);
}
int ZEXconfig_object_group_domain_name_entries_search(const void *list, const char *name, void *root) {
    return search_text<DnEL>(list, name, root, &DnE::domain, __func__);
}
void *ZEXconfig_object_group_emails_search_email_by_name(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "object_group_emails"}, {name, "email_name"}})) return nullptr;
    // Search and conversion are kept apart: the search gives an index, and element_of turns it
    // into a pointer to the group inside the list. That pointer belongs to the list and must not
    // be freed.
    return element_of<EmL>(list, ZEXconfig_object_group_emails_search(list, name, root));
}
void *ZEXconfig_object_group_domain_names_search_domain_name_by_name(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "object_group_domain_names"}, {name, "domain_name"}})) return nullptr;
    return element_of<DnL>(list, ZEXconfig_object_group_domain_names_search(list, name, root));
}
int ZEXconfig_object_group_emails_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // After a successful call the group already carries its name, so no separate call of the name
    // setter is needed.
    return create_named<EmL>(list, name, root, err, &Em::name, "Maximum number of email object groups: %d, delete some first",
                             __func__);
}
int ZEXconfig_object_group_domain_names_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create_named<DnL>(list, name, root, err, &Dn::name,
                             "Maximum number of domain-name object groups: %d, delete some first", __func__);
}
int ZEXconfig_object_group_email_entries_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // For entries the name is the e-mail text itself, so creating one stores its whole content in
    // a single step.
    return create_named<EmEL>(list, name, root, err, &EmE::email, "Maximum number of entries: %d, delete some first", __func__);
}
int ZEXconfig_object_group_domain_name_entries_create(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err) {
    return create_named<DnEL>(list, name, root, err, &DnE::domain, "Maximum number of entries: %d, delete some first",
                              __func__);
}
int ZEXconfig_object_group_email_entries_names_get(void *, void *list, const char *, char **buf, uint32_t *size, uint32_t *used) {
    // The first and third parameters belong to the callback's signature and are ignored; the
    // result depends on the list alone.
    return names_of<EmEL>(list, buf, size, used, &EmE::email, __func__);
}
int ZEXconfig_object_group_domain_name_entries_names_get(void *, void *list, const char *, char **buf, uint32_t *size,
                                                         uint32_t *used) {
    return names_of<DnEL>(list, buf, size, used, &DnE::domain, __func__);
}

const char *ZEXconfig_object_group_email_name_get(const void *o) {
    // Each getter has its own static buffer, so an e-mail group's name survives a call for a
    // domain-name group, but not a second call of this same function.
    static char buf[32];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const Em *>(o)->name) : nullptr;
}
const char *ZEXconfig_object_group_domain_name_name_get(const void *o) {
    static char buf[32];
    return given(__func__, __LINE__, {{o, "o"}}) ? static_copy(buf, static_cast<const Dn *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_email_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<Em *>(o)->name, name);
    return 0;
}
int ZEXconfig_object_group_domain_name_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<Dn *>(o)->name, name);
    return 0;
}
const char *ZEXconfig_object_group_email_entry_name_get(const void *o) {
    // The buffer is one byte longer than what is copied. Being static it starts out zeroed, and as
    // the copy fills only bytes 0 to 127, byte 128 stays 0 and ends even a text that fills the
    // field.
    static char buf[129];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    // The length follows the buffer and not the field, so the two sizes must be changed together.
    // A field shorter than 128 bytes would be read past its end.
    memcpy(buf, static_cast<const EmE *>(o)->email, sizeof buf - 1);
    return buf;
}
const char *ZEXconfig_object_group_domain_name_entry_name_get(const void *o) {
    // The same scheme with other sizes: 255 bytes are copied, and byte 255 is never written and
    // remains the terminator.
    static char buf[256];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    memcpy(buf, static_cast<const DnE *>(o)->domain, sizeof buf - 1);
    return buf;
}
int ZEXconfig_object_group_email_entry_name_set(void *o, const char *name) {
    // The work is done by the shared helper; passing __func__ from here keeps this function's name
    // in its checks.
    return entry_name_set(o, name, &EmE::email, __func__);
}
int ZEXconfig_object_group_domain_name_entry_name_set(void *o, const char *name) {
    return entry_name_set(o, name, &DnE::domain, __func__);
}

int ZEXconfig_object_group_domain_names_filter_init(void *filter, const char *text) {
    return name_filter_init(filter, text, __func__, __LINE__);
}
int ZEXconfig_object_group_domain_names_filter_is_filtered_object(void *filter, const void *o) {
    // Null arguments give 0 here, while the country filters give -1. Callers that treat both lists
    // alike must not rely on one common value.
    if (!given(__func__, __LINE__, {{filter, "filter"}, {o, "o"}})) return 0;
    return name_filtered(filter, static_cast<const Dn *>(o)->name);
}

// Antispam rules name their senders' e-mail groups.
int ZEXconfig_object_group_email_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const Em *>(o)->name;
    // Goes through the whole fixed array of rules in place, by reference, so no rule is copied.
    for (const ZEXconfig_security_antispam_rule_t &rule : as_root(root)->security.antispam_rules.element) {
        // Free slots are skipped before the sender is looked at. Thanks to the order of the two
        // tests, old text in an unused rule cannot block a removal.
        if (!ZEXobject_in_use(&rule) || !users::names(rule.sender_email, name)) continue;
        // The precision in '%.32s' stops after 32 characters, so the profile may fill its field
        // without a terminator. The search ends here, and only the first rule found is reported.
        zex::err::write_at_end(err, "object-group email '%s' use in antispam-profile '%.32s' rule %d", name, rule.profile,
                               rule.number);
        return -1;
    }
    return 0;
}
int ZEXconfig_object_group_domain_name_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const Dn *>(o)->name;
    // Starts as allowed and becomes -1 inside the lambda, which captures it by reference; the
    // lambda's own result only says whether the walk goes on.
    int rc = 0;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        // Here the last argument is 2, where country groups pass 3. With the wrong value the check
        // would look for a different kind of address.
        if (!users::address_names(r.match.source_address, name, 2) && !users::address_names(r.match.destination_address, name, 2))
            return true;
        zex::err::write(err, "object-group '%s' it used in security zone pair '%s %s' in rule %d", name, r.from, r.to, r.number);
        rc = -1;
        return false;
    });
    return rc;
}

int ZEXconfig_object_group_email_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The antispam check decides whether the group may go. Since the entries are embedded, the
    // initialiser that follows a removal empties them as well.
    return remove_one(o, root, err, ZEXconfig_type__object_group_email, ZEXconfig_object_group_email_check_allow_remove,
                      ZEXconfig_init_object_group_email, __func__, __LINE__);
}
int ZEXconfig_object_group_domain_name_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Uses the zone-pair check instead of the antispam one. Both checks have the same signature,
    // so the compiler would not notice if they were exchanged.
    return remove_one(o, root, err, ZEXconfig_type__object_group_domain_name,
                      ZEXconfig_object_group_domain_name_check_allow_remove, ZEXconfig_init_object_group_domain_name, __func__,
                      __LINE__);
}
int ZEXconfig_object_group_email_entry_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // No check is passed for an entry, so an address can be taken out of a group while rules still
    // name that group.
    return remove_one(o, root, err, ZEXconfig_type__object_group_email_entry, nullptr, ZEXconfig_init_object_group_email_entry,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_domain_name_entry_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_domain_name_entry, nullptr,
                      ZEXconfig_init_object_group_domain_name_entry, __func__, __LINE__);
}
int ZEXconfig_object_group_emails_default(void *list, void *root, ZEXobject_error_description *err) {
    // The result of remove_all is the final answer. No clear and no second initialisation follow,
    // unlike for country lists, because the elements are part of the list record and have no
    // memory of their own.
    return remove_all<EmL>(list, root, err, ZEXconfig_type__object_group_emails, ZEXconfig_object_group_email_default, 2, false,
                           __func__, __LINE__);
}
int ZEXconfig_object_group_domain_names_default(void *list, void *root, ZEXobject_error_description *err) {
    // Works through the single-group function above, so each group passes its zone-pair check even
    // when the whole list is reset.
    return remove_all<DnL>(list, root, err, ZEXconfig_type__object_group_domain_names, ZEXconfig_object_group_domain_name_default,
                           2, false, __func__, __LINE__);
}
int ZEXconfig_object_group_email_entries_default(void *list, void *root, ZEXobject_error_description *err) {
    // The per-entry function it calls has no in-use check, so rules that name the group do not
    // hold up emptying it.
    return remove_all<EmEL>(list, root, err, ZEXconfig_type__object_group_email_entries,
                            ZEXconfig_object_group_email_entry_default, 2, false, __func__, __LINE__);
}
int ZEXconfig_object_group_domain_name_entries_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<DnEL>(list, root, err, ZEXconfig_type__object_group_domain_name_entries,
                            ZEXconfig_object_group_domain_name_entry_default, 2, false, __func__, __LINE__);
}

int ZEXconfig_object_group_email_cmp(const void *l, const void *r) {
    if (!given(__func__, __LINE__, {{l, "l"}, {r, "r"}})) return -1;
    // Compares the raw bytes of the full record, header and embedded entries included. A result of
    // 0 therefore means identical records, not merely equal names. The -1 for a null argument
    // looks the same as an ordinary "less than".
    return memcmp(l, r, sizeof(Em));
}

}  // extern "C"
