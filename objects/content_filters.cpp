// Content-filter groups and the vendors and categories chosen for them:
// three flat lists tied by the group's name. Removing a group removes its
// vendors, removing a vendor its categories.
#include "internal.hpp"
#include "users.hpp"
#include "zexconfig/core.h"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_content_filters_t;
using G = ZEXconfig_object_group_content_filter_t;
using VL = ZEXconfig_object_group_cf_vendors_t;
using V = ZEXconfig_object_group_cf_vendor_t;
using CL = ZEXconfig_object_group_cf_categories_t;
using C = ZEXconfig_object_group_cf_category_t;

void swap_vendor(V &v) { swap32(&v.id.vendor); }
// A category id contains a full vendor id, so two numbers need turning. The group name inside it
// is text and has no byte order.
void swap_category(C &c) {
    swap32(&c.id.category);
    swap32(&c.id.vendor.vendor);
}

// The three lists in this file share one shape: embedded elements, with search, create and alloc
// as the callbacks and no default record.
constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_content_filters_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_CONTENT_FILTERS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_content_filter_reflection_init,
                     ZEXconfig_object_group_content_filter_name_get, ZEXconfig_object_group_content_filter_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_content_filters_search),
                   .create = ZEXconfig_object_group_content_filters_create,
                   .alloc = ZEXconfig_object_group_content_filters_alloc});
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
// A leaf without children: the vendors of a group lie in a list of their own beside it and point
// back by group name. Nothing in the structure ties them together, so the removal code has to do
// it.
constexpr zex::NodeDecl kGroupDecl = zex::leaf("object_group_content_filter_ref_init", kGroupAttrs);
constexpr zex::NodeDecl kVendorsDecl = zex::list(
    "object_group_cf_vendors_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_CF_VENDORS_CNT,
    zex::ElementDecl{sizeof(V), ZEXconfig_object_group_cf_vendor_reflection_init, ZEXconfig_object_group_cf_vendor_name_get,
                     ZEXconfig_object_group_cf_vendor_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_cf_vendors_search),
                   .create = ZEXconfig_object_group_cf_vendors_create,
                   .alloc = ZEXconfig_object_group_cf_vendors_alloc});
// Neither vendor nor category has attributes. The id is the whole content, and it is read and
// written as the element's name.
constexpr zex::NodeDecl kVendorDecl = leaf_with_order("object_group_cf_vendor_ref_init", byte_order<V, swap_vendor>);
constexpr zex::NodeDecl kCategoriesDecl = zex::list(
    "object_group_cf_categories_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_CF_CATEGORIES_CNT,
    zex::ElementDecl{sizeof(C), ZEXconfig_object_group_cf_category_reflection_init, ZEXconfig_object_group_cf_category_name_get,
                     ZEXconfig_object_group_cf_category_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_cf_categories_search),
                   .create = ZEXconfig_object_group_cf_categories_create,
                   .alloc = ZEXconfig_object_group_cf_categories_alloc});
constexpr zex::NodeDecl kCategoryDecl = leaf_with_order("object_group_cf_category_ref_init", byte_order<C, swap_category>);

// Splits text at single blanks into exactly as many words as buffers, each
// non-empty and shorter than its buffer.
bool words(const char *text, std::initializer_list<std::pair<char *, size_t>> out) {
    // For "web acme news" and three buffers, the first blank is found at offset 3, so "web" is
    // copied and p moves on by 4. The last word runs to the end of the text. On false, earlier
    // buffers may already be filled, so ignore them.
    const char *p = text;
    size_t k = 0;
    for (const auto &[buf, size] : out) {
        const char *end = strchr(p, ' ');
        const size_t n = end ? static_cast<size_t>(end - p) : strlen(p);
        const bool last = ++k == out.size();
        // Two blanks in a row give an empty word and fail. A word as long as its buffer fails too,
        // since no room is left for the closing zero. A blank after the last word means too many
        // words; a missing one before it means too few.
        if (!n || n >= size || (last ? end != nullptr : end == nullptr)) return false;
        memcpy(buf, p, n);
        buf[n] = 0;
        p += n + (end ? 1 : 0);
    }
    return true;
}

// Vendors and categories are reached from the root, since neither can be reached from the group
// itself.
ZEXconfig_object_group_t &og_of(void *root) { return as_root(root)->object_group; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_content_filters, kListDecl)
ZEX_REFLECTION_INIT(object_group_content_filter, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_cf_vendors, kVendorsDecl)
ZEX_REFLECTION_INIT(object_group_cf_vendor, kVendorDecl)
ZEX_REFLECTION_INIT(object_group_cf_categories, kCategoriesDecl)
ZEX_REFLECTION_INIT(object_group_cf_category, kCategoryDecl)

void ZEXconfig_init_object_group_content_filters(void *o, void *parent) {
    // Elements are initialised only after the header was accepted, with the list as their parent.
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_content_filters,
                         ZEXconfig_object_group_content_filters_reflection_init, __func__, __LINE__))
        for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_content_filter(&g, o);
}
void ZEXconfig_init_object_group_content_filter(void *o, void *parent) {
    // There is no nested object to set up after the name; vendors and categories have lists and
    // init functions of their own.
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_content_filter, ZEXconfig_object_group_content_filter_reflection_init, __func__, __LINE__);
    if (!g) return;
}
void ZEXconfig_init_object_group_cf_vendors(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_cf_vendors, ZEXconfig_object_group_cf_vendors_reflection_init,
                         __func__, __LINE__))
        for (V &v : static_cast<VL *>(o)->element) ZEXconfig_init_object_group_cf_vendor(&v, o);
}
void ZEXconfig_init_object_group_cf_vendor(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_cf_vendor, ZEXconfig_object_group_cf_vendor_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *v = static_cast<V *>(o);
    // All bytes of the id are cleared, not just the first character of the group name, because ids
    // are later compared with memcmp.
    memset(&v->id, 0, sizeof v->id);
}
void ZEXconfig_init_object_group_cf_categories(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_cf_categories,
                         ZEXconfig_object_group_cf_categories_reflection_init, __func__, __LINE__))
        for (C &c : static_cast<CL *>(o)->element) ZEXconfig_init_object_group_cf_category(&c, o);
}
void ZEXconfig_init_object_group_cf_category(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_cf_category,
                          ZEXconfig_object_group_cf_category_reflection_init, __func__, __LINE__, false))
        return;
    auto *c = static_cast<C *>(o);
    // Clears the embedded vendor id along with the category number; the comparison in the search
    // covers both.
    memset(&c->id, 0, sizeof c->id);
}

int ZEXconfig_object_group_content_filters_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_content_filters_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
void *ZEXconfig_object_group_content_filters_search_content_filter_by_name(const void *list, const char *name, void *root) {
    // Joins the search with the step from index to element, for callers that want the group
    // itself.
    return element_of<L>(list, ZEXconfig_object_group_content_filters_search(list, name, root));
}
int ZEXconfig_object_group_content_filters_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    const int idx = take_inline<L>(list, name, root, err, "Maximum number of object-group content-filters: %d, delete some first",
                                   __func__, __LINE__);
    // The name is stored at once here, so the group can be found by name as soon as create
    // returns. The index is tested first because -1 would address memory before the array.
    if (idx >= 0) ZEXconfig_object_group_content_filter_name_set(&static_cast<L *>(list)->element[idx], name);
    return idx;
}
const char *ZEXconfig_object_group_content_filter_name_get(const void *o) {
    // The name is returned from one shared buffer: a later call overwrites it, so copy it before
    // asking for the next. A group without a name gives null and not an empty string.
    static char buf[32];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *g = static_cast<const G *>(o);
    return g->name[0] ? static_copy(buf, g->name) : nullptr;
}
int ZEXconfig_object_group_content_filter_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name does not erase the stored one, which matters because vendors and categories
    // are tied to the group by that name.
    if (*name) copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

// IPS user rules name content filters for HTTP and TLS.
int ZEXconfig_object_group_content_filter_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    for (const ZEXconfig_security_ips_rule_t &rule : as_root(root)->security.ips_rules.element) {
        // A rule counts when it is in use and either of its two filter fields names the group. The
        // search ends at the first such rule, which is the one reported.
        if (!ZEXobject_in_use(&rule) || (!users::names(rule.content_filter, name) && !users::names(rule.tls_content_filter, name)))
            continue;
        // The precision in %.32s stops reading after 32 characters, so the category need not be
        // ended by a zero within its field.
        zex::err::write(err, "object-group '%s' used in IPS category '%.32s' rule '%d'", name, rule.category,
                        static_cast<int>(rule.sid));
        return -1;
    }
    return 0;
}

int ZEXconfig_object_group_content_filter_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Order matters throughout: first the type and the references are checked, then the dependent
    // vendors go, and the group itself is cleared last. A refusal thus leaves the group and its
    // vendors as they were.
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *g = static_cast<G *>(o);
    if (g->hdr.type != ZEXconfig_type__object_group_content_filter) return -1;
    if (ZEXconfig_object_group_content_filter_check_allow_remove(root, g, err) != 0) return -1;
    // Must run while g->name is still set, since the name is the only link to the vendors. A group
    // "web" with two vendors leads to two calls, and each of those resets that vendor's
    // categories. Vendors are reset in place, so the walk over the array stays valid.
    for (V &v : og_of(root).cf_vendors.element)
        if (ZEXobject_in_use(&v) && same(g->name, v.id.group)) ZEXconfig_object_group_cf_vendor_default(&v, root, err, 2);
    // Saved before ZEXobject_clear, so that the init call below does not depend on what the
    // clearing leaves in the header.
    void *parent = g->hdr.parent;
    ZEXobject_clear(g);
    ZEXconfig_init_object_group_content_filter(g, parent);
    return 0;
}
int ZEXconfig_object_group_content_filters_default(void *list, void *root, ZEXobject_error_description *err) {
    // Uses the single-group function, so the reference check and the removal of vendors and
    // categories happen here as well.
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_content_filters,
                         ZEXconfig_object_group_content_filter_default, 2, false, __func__, __LINE__);
}

int ZEXconfig_object_group_cf_vendor_id_parse(cf_vendor_id *id, const char *text) {
    if (!id || !text) return -1;
    char group[32], vendor[64];
    // The text is the group name, one blank and the vendor name. A group name may have at most 31
    // characters and a vendor name at most 63, one less than the buffers.
    if (!words(text, {{group, sizeof group}, {vendor, sizeof vendor}})) return -1;
    // Starting from zeros gives the bytes behind a short group name a fixed value. The searches
    // compare whole ids with memcmp, so leftovers there would make equal ids look different.
    cf_vendor_id v{};
    if (ZEXconfig_object_group_cf_vendor_parse(vendor, &v) != 0) return -1;
    // Written after the vendor parser, which is handed the whole id. The caller's id is assigned
    // last, so a failed parse leaves it untouched.
    copy_cut(v.group, group);
    *id = v;
    return 0;
}
int ZEXconfig_object_group_cf_vendor_id_stringize(const cf_vendor_id *id, char *text, size_t size) {
    if (!id || !text) return -1;
    const char *vendor = ZEXconfig_object_group_cf_vendor_stringize(id->vendor);
    if (!zex::given(__func__, __LINE__, {{vendor, "cf_vendor_str"}})) return -1;
    // The length is limited with strnlen because a group name that fills its field would have no
    // closing zero. A false result from ZEXconfig_snprintf becomes -1.
    return ZEXconfig_snprintf(text, size, text, "%.*s %s", static_cast<int>(strnlen(id->group, sizeof id->group)), id->group,
                              vendor)
               ? 0
               : -1;
}
int ZEXconfig_object_group_cf_category_id_parse(cf_category_id *id, const char *text) {
    if (!id || !text) return -1;
    char group[32], vendor[64], category[128], joined[96];
    // Three words are needed here: group, vendor and category. Fewer or more are refused, so a
    // vendor's name is never taken for a category's.
    if (!words(text, {{group, sizeof group}, {vendor, sizeof vendor}, {category, sizeof category}})) return -1;
    // The first two words are joined again so that the vendor parser can be reused. In the longest
    // case that is 31 characters, a blank and 63 more, 95 in all, which with the closing zero just
    // fills the 96 bytes.
    if (!ZEXconfig_snprintf(joined, sizeof joined, joined, "%s %s", group, vendor)) return -1;
    cf_category_id c{};
    if (ZEXconfig_object_group_cf_vendor_id_parse(&c.vendor, joined) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_vendor_id_parse failed", __func__);
        return -1;
    }
    // Vendor number 1 is the one whose categories can be read here; another vendor may parse well
    // and is still refused. Support for a further vendor needs a change here and in the stringize
    // function below.
    if (c.vendor.vendor != 1) {
        ZEX_LOG_ERR("<%s> unknown content filtering vendor '%s'", __func__, vendor);
        return -1;
    }
    uint32_t number = 0;  // the packed field is filled through an aligned copy
    // A category that does not parse ends the call before the caller's id is written.
    if (ZEXconfig_object_group_cf_category_kl_parse(category, &number) != 0) return -1;
    c.category = number;
    *id = c;
    return 0;
}
int ZEXconfig_object_group_cf_category_id_stringize(const cf_category_id *id, char *text, size_t size) {
    if (!id || !text) return -1;
    char vendor[64];
    // Renders group and vendor first and adds the category after them, so the result has the word
    // order that the parser above expects.
    if (ZEXconfig_object_group_cf_vendor_id_stringize(&id->vendor, vendor, sizeof vendor) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_vendor_id_stringize failed", __func__);
        return -1;
    }
    // The same limit as in the parser: a category name can be looked up only for vendor number 1.
    // An id that was just initialised has vendor 0 and fails here, so it has no name.
    if (id->vendor.vendor != 1) {
        ZEX_LOG_ERR("<%s> unknown content filtering vendor '%d'", __func__, static_cast<int>(id->vendor.vendor));
        return -1;
    }
    const uint32_t number = id->category;  // the packed field is read by value
    const char *category = ZEXconfig_object_group_cf_category_kl_stringize(&number);
    if (!zex::given(__func__, __LINE__, {{category, "cf_category_name"}})) return -1;
    return ZEXconfig_snprintf(text, size, text, "%s %s", vendor, category) ? 0 : -1;
}

int ZEXconfig_object_group_cf_vendors_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<VL *>(list)) : -1;
}
int ZEXconfig_object_group_cf_vendors_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    cf_vendor_id id{};
    if (ZEXconfig_object_group_cf_vendor_id_parse(&id, name) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_vendor_id_parse failed", __func__);
        return -1;
    }
    // Equal means equal in all bytes of the id. That works because both sides start from zeroed
    // memory: the parser's local id and the element as its init function left it.
    return find(static_cast<const VL *>(list), [&](const V &v) { return !memcmp(&v.id, &id, sizeof id); });
}
int ZEXconfig_object_group_cf_vendors_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    cf_vendor_id id{};
    // Parsed before a slot is claimed, so text that does not parse cannot leave a vendor without
    // an id in the list.
    if (ZEXconfig_object_group_cf_vendor_id_parse(&id, name) != 0) return zex::err::write(err, "Internal error"), -1;
    const int idx = take_inline<VL>(list, name, root, err, "Maximum number of content filtering vendors: %d, delete some first",
                                    __func__, __LINE__);
    // The parsed id is stored straight away, so the new vendor can be found without a later call
    // to name_set.
    if (idx >= 0) static_cast<VL *>(list)->element[idx].id = id;
    return idx;
}
void *ZEXconfig_object_group_cf_vendors_search_cf_vendor_by_cf_vendor_id(void *root, const cf_vendor_id *id) {
    if (!given(__func__, __LINE__, {{root, "root"}, {id, "id"}})) return nullptr;
    auto &l = og_of(root).cf_vendors;
    // For callers that already have an id. It must be zero-filled behind the group name, as ids
    // from the parser are; otherwise memcmp misses a vendor that is in the list.
    return element_of<VL>(&l, find(&l, [&](const V &v) { return !memcmp(&v.id, id, sizeof *id); }));
}
const char *ZEXconfig_object_group_cf_vendor_name_get(const void *o) {
    // One static buffer for all vendors: the text is valid until the next call and must not be
    // shared between threads.
    static char buf[64];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    if (ZEXconfig_object_group_cf_vendor_id_stringize(&static_cast<const V *>(o)->id, buf, sizeof buf) == 0) return buf;
    ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_vendor_id_stringize failed", __func__);
    return nullptr;
}
int ZEXconfig_object_group_cf_vendor_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The parser writes the id only on success, so a bad name keeps the former one. The result is
    // 0 even then; -1 is reserved for null arguments.
    if (*name && ZEXconfig_object_group_cf_vendor_id_parse(&static_cast<V *>(o)->id, name) != 0)
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_vendor_id_parse failed", __func__);
    return 0;
}
int ZEXconfig_object_group_cf_vendor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *v = static_cast<V *>(o);
    if (v->hdr.type != ZEXconfig_type__object_group_cf_vendor) return -1;
    // Categories refer to the vendor by value, through group name and number, so they are found by
    // walking the whole list.
    auto &cats = og_of(root).cf_categories;
    // Runs before the vendor is reset, since v->id is what the categories are matched against.
    // Both parts must agree: the same vendor chosen for another group keeps its categories.
    for (C &c : cats.element)
        if (ZEXobject_in_use(&c) && c.id.vendor.vendor == v->id.vendor && same(v->id.group, c.id.vendor.group))
            ZEXconfig_init_object_group_cf_category(&c, &cats);
    // The parent is read from the header before the init function starts to rewrite it.
    ZEXconfig_init_object_group_cf_vendor(v, v->hdr.parent);
    return 0;
}
int ZEXconfig_check_object_group_cf_vendor(ZEXconfigs *cfgs, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{o, "data"}, {cfgs, "cfg"}, {err, "err"}})) return -1;
    const auto *v = static_cast<const V *>(o);
    // Looks at the candidate configuration, so the verdict is about the settings waiting to be
    // applied.
    ZEXconfig_root_t *cand = &cfgs->candidate;
    // Returns 0 when at least one category belongs to this vendor and group, and -1 when none
    // does: a vendor without categories does not pass.
    return find(&cand->object_group.cf_categories, [&](const C &c) {
               return c.id.vendor.vendor == v->id.vendor && same(v->id.group, c.id.vendor.group);
           }) < 0
               ? -1
               : 0;
}

int ZEXconfig_object_group_cf_categories_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // The name plays no part in choosing the slot, and the slot is not claimed here.
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<CL *>(list)) : -1;
}
int ZEXconfig_object_group_cf_categories_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    cf_category_id id{};
    // A name that does not parse is answered like one that is not found, with -1; a debug line
    // tells the two apart.
    if (ZEXconfig_object_group_cf_category_id_parse(&id, name) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_category_id_parse failed", __func__);
        return -1;
    }
    // The comparison covers group name, vendor and category together, so the same category may
    // appear once for each group that uses it.
    return find(static_cast<const CL *>(list), [&](const C &c) { return !memcmp(&c.id, &id, sizeof id); });
}
int ZEXconfig_object_group_cf_categories_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    cf_category_id id{};
    // Checks all three words before a slot is claimed. It does not check that the vendor is itself
    // in the vendor list.
    if (ZEXconfig_object_group_cf_category_id_parse(&id, name) != 0) return zex::err::write(err, "Internal error"), -1;
    const int idx = take_inline<CL>(list, name, root, err,
                                    "Maximum number of content filtering categories: %d, delete some first", __func__, __LINE__);
    // The id is complete at this point, so the category is at once found by the search and by the
    // removal of its vendor.
    if (idx >= 0) static_cast<CL *>(list)->element[idx].id = id;
    return idx;
}
void *ZEXconfig_object_group_cf_categories_search_cf_category_by_cf_category_id(void *root, const cf_category_id *id) {
    if (!given(__func__, __LINE__, {{root, "root"}, {id, "id"}})) return nullptr;
    auto &l = og_of(root).cf_categories;
    // The id is compared byte by byte, so the caller must have built it from zeros, padding behind
    // the group name included.
    return element_of<CL>(&l, find(&l, [&](const C &c) { return !memcmp(&c.id, id, sizeof *id); }));
}
const char *ZEXconfig_object_group_cf_category_name_get(const void *o) {
    // Shared by all calls, like the vendor's buffer but separate from it: a vendor name and a
    // category name can be held at the same time, two category names cannot.
    static char buf[128];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    if (ZEXconfig_object_group_cf_category_id_stringize(&static_cast<const C *>(o)->id, buf, sizeof buf) == 0) return buf;
    ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_category_id_stringize failed", __func__);
    return nullptr;
}
int ZEXconfig_object_group_cf_category_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name is skipped, and one that fails to parse leaves the id as it was, since the
    // parser assigns it at its very end.
    if (*name && ZEXconfig_object_group_cf_category_id_parse(&static_cast<C *>(o)->id, name) != 0)
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_cf_category_id_parse failed", __func__);
    return 0;
}
int ZEXconfig_object_group_cf_category_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // A category has nothing that depends on it, so it is reset without a reference check and
    // without touching its vendor.
    return remove_one(o, root, err, ZEXconfig_type__object_group_cf_category, nullptr, ZEXconfig_init_object_group_cf_category,
                      __func__, __LINE__);
}

}  // extern "C"
