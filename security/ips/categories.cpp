// The small named lists of IPS: a policy's vendors and a vendor's
// categories, the user rule servers of the IPS settings, and the user
// categories that the user rules belong to.
#include <cstring>
#include <vector>

#include "hash_index.hpp"
#include "security/ips/ips_internal.hpp"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using Vendor = ZEXconfig_security_ips_vendor_t;
using Vendors = ZEXconfig_security_ips_vendors_t;
using VCat = ZEXconfig_security_ips_vendor_category_t;
using VCats = ZEXconfig_security_ips_vendor_categories_t;
using Server = ZEXconfig_security_ips_user_server_t;
using Servers = ZEXconfig_security_ips_user_servers_t;
using Cat = ZEXconfig_security_ips_category_t;
using Cats = ZEXconfig_security_ips_categories_t;

// Zero is the value a fresh vendor category starts with, so "none" doubles as "no action chosen
// yet", and the enable check refuses it.
constexpr zex::enums::Entry kActions[] = {{0, "none"}, {1, "drop"}, {2, "reject"}, {3, "alert"}, {4, "pass"}};
constexpr ZEXconfig_enum_table_t kActionsT = zex::enums::table(kActions);
// The 0xFFFFFFFF given here is the same number that the enable check treats, next to 0, as no
// usable action. Keep the two in step if either changes.
constexpr zex::enums::Enum kAction{&kActionsT, "ZEXconfig_security_ips_vendor_category_action_parse",
                                   "%%%s-%s-%s: <%s> unknown rule action: '%s'",
                                   "%%%s-%s-%s: <%s> unknown ips rule action: '%d'", nullptr, 0xFFFFFFFFu,
                                   zex::enums::Unknown::store_and_fail};

// The checks read the other fields as already stored in the object, so the order of setting
// matters: one of count, percentage or recommended, and the action, must be in place before enable
// is switched on. The action carries no check of its own, so changing it on an enabled category is
// judged only when the whole category is validated.
constexpr zex::AttrDecl kVCatAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(VCat, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(VCat, count), "count").with_check(ZEXconfig_check_security_ips_vendor_category_count),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(VCat, percentage), "percentage")
        .with_check(ZEXconfig_check_security_ips_vendor_category_percentage),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(VCat, recommended), "recommended")
        .with_check(ZEXconfig_check_security_ips_vendor_category_recommended),
    zex::enumeration(ZEX_FIELD(VCat, action), "action", ZEXconfig_security_ips_vendor_category_action_stringize,
                     ZEXconfig_security_ips_vendor_category_action_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(VCat, enable), "enable").with_check(ZEXconfig_check_security_ips_vendor_category_enable),
};
constexpr zex::NodeDecl kVCatDecl = zex::leaf("security_ips_vendor_category_ref_init", kVCatAttrs);
constexpr zex::AttrDecl kVendorAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Vendor, description), "description")};
// The categories list is stored inside the vendor itself, so a vendor's init must also set up this
// child; ZEXconfig_init_security_ips_vendor does that.
constexpr zex::ChildDecl kVendorChildren[] = {
    zex::child(ZEX_FIELD(Vendor, categories), "categories", ZEXconfig_security_ips_vendor_categories_reflection_init)};
constexpr zex::NodeDecl kVendorDecl = zex::map("security_ips_vendor_ref_init", kVendorAttrs, kVendorChildren);
// Only enable has a check in this table. An url emptied after the server was enabled is therefore
// noticed when ZEXconfig_check_security_ips_user_server runs, not at the moment of the change.
constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Server, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Server, url), "url"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Server, enable), "enable").with_check(ZEXconfig_check_security_ips_user_server_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Server, upgrade_interval), "upgrade-interval"),
};
constexpr zex::NodeDecl kServerDecl = zex::leaf("security_ips_user_server_ref_init", kServerAttrs);
constexpr zex::AttrDecl kCatAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Cat, description), "description")};
constexpr zex::NodeDecl kCatDecl = zex::leaf("security_ips_category_ref_init", kCatAttrs);

// The list declarations: search, create and alloc of each list.
#define LIST_DECL(var, many, one, E, cnt)                                                                         \
    constexpr zex::NodeDecl var = zex::list(                                                                         \
        #many "_ref_init", ZEXobject_kind_list, cnt,                                                                 \
        zex::ElementDecl{sizeof(E), ZEXconfig_##one##_reflection_init, ZEXconfig_##one##_name_get,                   \
                         ZEXconfig_##one##_name_set, nullptr},                                                       \
        zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_##many##_search), .create = ZEXconfig_##many##_create,  \
                       .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_##many##_alloc)})
// Each use pastes the plural and singular names into function names, so the search, create, alloc,
// name and reflection functions must follow that spelling exactly. The capacity is fixed by the
// CNT constant; a list has no way to grow past its slots.
LIST_DECL(kVendorsDecl, security_ips_vendors, security_ips_vendor, Vendor, ZEXCONFIG_SECURITY_IPS_VENDORS_CNT);
LIST_DECL(kVCatsDecl, security_ips_vendor_categories, security_ips_vendor_category, VCat,
          ZEXCONFIG_SECURITY_IPS_VENDOR_CATEGORIES_CNT);
LIST_DECL(kServersDecl, security_ips_user_servers, security_ips_user_server, Server,
          ZEXCONFIG_SECURITY_IPS_USER_SERVERS_CNT);
LIST_DECL(kCatsDecl, security_ips_categories, security_ips_category, Cat, ZEXCONFIG_SECURITY_IPS_CATEGORIES_CNT);
#undef LIST_DECL

// The init of a list: its header, then every slot with the list as parent.
template <typename L, typename E>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init)(void *, void *),
               const char *fn) {
    // If the header is refused, no slot is touched. The logged function name comes from the caller
    // through fn, because __func__ in here would name this template for all four lists.
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    // The list, not the list's own parent, is passed on as parent of each slot. For vendors this
    // nests: every vendor slot sets up its own categories list, which in turn sets up all its
    // category slots, so one call reaches the whole tree.
    for (E &e : static_cast<L *>(o)->element) init(&e, o);
}
// The init of an element: its header, free, with empty texts.
template <typename E>
E *init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // A null result means the header was not set up and the caller must not write any field.
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__, false)) return nullptr;
    auto *e = static_cast<E *>(o);
    // The name buffer is cleared to its full size, but the description gets only a terminator in
    // its first byte. Bytes behind that terminator may be left from earlier use, so the
    // description has to be read as a C string and not compared or copied as a whole buffer on the
    // assumption that it is zeroed.
    memset(e->name, 0, sizeof e->name);
    e->description[0] = 0;
    return e;
}

// A vendor category's checks name it and see its fields before the new value.
int vcat_refuse(ZEXobject_error_description *err, const VCat *c, const char *check, const char *why) {
    // Returning -1 from here lets a check write its reason and refuse in a single return
    // statement.
    zex::err::write(err, "security ips vendor category '%s' check '%s': %s", text(c->name).c_str(), check, why);
    return -1;
}

// The rules of each user category, in slot order, found in one pass.
using RulesByCategory = zex::HashIndex<std::string, std::vector<uint32_t>>;
// With "web" in slots 0 and 2 and "dns" in slot 5, the result is web: {0, 2} and dns: {5}. A
// category without rules has no entry at all, so callers must handle a failed find. Rules naming a
// category that does not exist still form a group, which no category lookup reaches.
RulesByCategory rules_by_category(const Rules &rules) {
    RulesByCategory out;
    // Going up through the slots is what keeps each group in slot order, so the first faulty rule
    // reported is the one in the lowest slot.
    for (uint32_t i = 0; i < ZEXCONFIG_SECURITY_IPS_RULES_CNT; ++i)
        if (ZEXobject_in_use(&rules.element[i])) out[text(rules.element[i].category)].push_back(i);
    return out;
}

// The numbers in slots index the candidate's rule array, so they must have been gathered from that
// same array. Rules are checked first and the first failing one ends the check; the test for an
// empty group comes after.
int check_category(ZEXconfigs *cfgs, const Cat &c, const std::vector<uint32_t> &slots, ZEXobject_error_description *err) {
    Rules &rules = cfgs->candidate.security.ips_rules;
    for (const uint32_t i : slots) {
        Rule &r = rules.element[i];
        if (ZEXconfig_check_security_ips_rule(cfgs, &r, err) == 0) continue;
        // The rule check has already had the chance to explain the failure in err. This line goes
        // behind that text, on a new line, to say which rule and category it belongs to.
        zex::err::write_at_end(err, "\nIPS rule (SID = %d, Category = %s) is configured incorrectly", static_cast<int>(r.sid),
                               text(r.category).c_str());
        // The public name of the single category check is spelled out because this helper serves
        // both it and the check of the whole list; __func__ would log check_category instead.
        ZEX_LOG_DBG("<%s> ZEXconfig_check_security_ips_rule failed", "ZEXconfig_check_security_ips_category");
        return -1;
    }
    // An empty group skips the loop entirely and lands here without an error, so this is where
    // "all rules passed" is told apart from "there were no rules".
    if (!slots.empty()) return 0;
    zex::err::append(err, "Unable to configured IPS category. The category '%s' must have at least one rule", text(c.name).c_str());
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_ips_vendor_category, kVCatDecl)
ZEX_REFLECTION_INIT(security_ips_vendor, kVendorDecl)
ZEX_REFLECTION_INIT(security_ips_user_server, kServerDecl)
ZEX_REFLECTION_INIT(security_ips_category, kCatDecl)
ZEX_REFLECTION_INIT(security_ips_vendors, kVendorsDecl)
ZEX_REFLECTION_INIT(security_ips_vendor_categories, kVCatsDecl)
ZEX_REFLECTION_INIT(security_ips_user_servers, kServersDecl)
ZEX_REFLECTION_INIT(security_ips_categories, kCatsDecl)

void ZEXconfig_init_security_ips_vendor_category(void *o, void *parent) {
    VCat *c = init_element<VCat>(o, parent, ZEXconfig_type__security_ips_vendor_category,
                                 ZEXconfig_security_ips_vendor_category_reflection_init, __func__);
    // Without a valid header the fields below stay as they were.
    if (!c) return;
    // Zero means "not set" to the checks of count, percentage and recommended, so a fresh category
    // accepts any one of the three. It also starts disabled with action "none", a state that the
    // enable check lets pass.
    c->count = 0;
    c->percentage = 0;
    c->recommended = 0;
    c->action = 0;
    c->enable = 0;
}
void ZEXconfig_init_security_ips_vendor(void *o, void *parent) {
    Vendor *v = init_element<Vendor>(o, parent, ZEXconfig_type__security_ips_vendor, ZEXconfig_security_ips_vendor_reflection_init,
                                     __func__);
    // The vendor becomes the parent of its categories list, and the list becomes the parent of its
    // slots. Skipping this when the header failed avoids hanging a list under an object that was
    // not set up.
    if (v) ZEXconfig_init_security_ips_vendor_categories(&v->categories, v);
}
void ZEXconfig_init_security_ips_user_server(void *o, void *parent) {
    Server *s = init_element<Server>(o, parent, ZEXconfig_type__security_ips_user_server,
                                     ZEXconfig_security_ips_user_server_reflection_init, __func__);
    if (!s) return;
    s->url[0] = 0;
    s->enable = 0;
    // This is the one field here that does not start at zero: a server keeps 24 until something
    // writes its upgrade-interval.
    s->upgrade_interval = 24;
}
void ZEXconfig_init_security_ips_category(void *o, void *parent) {
    // The returned pointer can be dropped because name and description, which init_element has
    // already emptied, are the only fields this init has to prepare.
    init_element<Cat>(o, parent, ZEXconfig_type__security_ips_category, ZEXconfig_security_ips_category_reflection_init,
                      __func__);
}
void ZEXconfig_init_security_ips_vendors(void *o, void *parent) {
    init_list<Vendors, Vendor>(o, parent, ZEXconfig_type__security_ips_vendors, ZEXconfig_security_ips_vendors_reflection_init,
                               ZEXconfig_init_security_ips_vendor, __func__);
}
void ZEXconfig_init_security_ips_vendor_categories(void *o, void *parent) {
    init_list<VCats, VCat>(o, parent, ZEXconfig_type__security_ips_vendor_categories,
                           ZEXconfig_security_ips_vendor_categories_reflection_init, ZEXconfig_init_security_ips_vendor_category,
                           __func__);
}
void ZEXconfig_init_security_ips_user_servers(void *o, void *parent) {
    init_list<Servers, Server>(o, parent, ZEXconfig_type__security_ips_user_servers,
                               ZEXconfig_security_ips_user_servers_reflection_init, ZEXconfig_init_security_ips_user_server,
                               __func__);
}
void ZEXconfig_init_security_ips_categories(void *o, void *parent) {
    init_list<Cats, Cat>(o, parent, ZEXconfig_type__security_ips_categories, ZEXconfig_security_ips_categories_reflection_init,
                         ZEXconfig_init_security_ips_category, __func__);
}

// List operations and names of the four lists.
#define LIST_OPS(many, L, full)                                                                                    \
    int ZEXconfig_##many##_alloc(void *o, const char *name, void *root) { return Named<L>::alloc(o, name, root, __func__); } \
    int ZEXconfig_##many##_search(void *o, const char *name, void *root) { return Named<L>::search(o, name, root, __func__); } \
    int ZEXconfig_##many##_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {          \
        return Named<L>::create(o, name, root, err, full, __func__);                                                  \
    }
// Makes ZEXconfig_security_ips_vendors_alloc, ZEXconfig_security_ips_vendors_create,
// ZEXconfig_security_ips_vendors_search, ZEXconfig_security_ips_vendor_categories_alloc,
// ZEXconfig_security_ips_vendor_categories_create, ZEXconfig_security_ips_vendor_categories_search,
// ZEXconfig_security_ips_user_servers_alloc, ZEXconfig_security_ips_user_servers_create,
// ZEXconfig_security_ips_user_servers_search, ZEXconfig_security_ips_categories_alloc,
// ZEXconfig_security_ips_categories_create, ZEXconfig_security_ips_categories_search.
LIST_OPS(security_ips_vendors, Vendors, "Maximum number of IPS vendors: %d, delete some first")
LIST_OPS(security_ips_vendor_categories, VCats, "Maximum number of IPS vendor categories: %d, delete some first")
LIST_OPS(security_ips_user_servers, Servers, "Maximum number of IPS user-servers: %d, delete some first")
LIST_OPS(security_ips_categories, Cats, "Maximum number of IPS categories: %d, delete some first")
#undef LIST_OPS

void *ZEXconfig_security_ips_vendors_search_vendor_by_name(void *o, const char *name, void *root) {
    // This gives back the element itself as a pointer, where the search function of the same list
    // returns an int.
    return Named<Vendors>::by_name(o, name, root, "vendors", "vendor_name", __func__);
}
void *ZEXconfig_security_ips_vendor_categories_search_category_by_name(void *o, const char *name, void *root) {
    return Named<VCats>::by_name(o, name, root, "categories", "category_name", __func__);
}
void *ZEXconfig_security_ips_user_servers_search_user_server_by_name(void *o, const char *name, void *root) {
    return Named<Servers>::by_name(o, name, root, "user_servers", "user_server_name", __func__);
}

const char *ZEXconfig_security_ips_vendor_name_get(const void *o) { return name_get<Vendor>(o, __func__); }
int ZEXconfig_security_ips_vendor_name_set(void *o, const char *name) { return name_set<Vendor>(o, name, __func__); }
const char *ZEXconfig_security_ips_vendor_category_name_get(const void *o) { return name_get<VCat>(o, __func__); }
int ZEXconfig_security_ips_vendor_category_name_set(void *o, const char *name) { return name_set<VCat>(o, name, __func__); }
const char *ZEXconfig_security_ips_user_server_name_get(const void *o) { return name_get<Server>(o, __func__); }
int ZEXconfig_security_ips_user_server_name_set(void *o, const char *name) { return name_set<Server>(o, name, __func__); }
const char *ZEXconfig_security_ips_category_name_get(const void *o) { return name_get<Cat>(o, __func__); }
// This is the only one of the four name setters that passes the extra true to name_set; keep it
// when editing these lines together.
int ZEXconfig_security_ips_category_name_set(void *o, const char *name) { return name_set<Cat>(o, name, __func__, true); }

// The generated function hands the element's own init to remove_one as the way to its initial
// state. For a vendor that init also covers the nested categories, so they need no reset of their
// own here. User categories are left out of this macro because their rules have to be removed
// first.
#define ELEMENT_RESET(one, type)                                                                                   \
    int ZEXconfig_##one##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {               \
        return zex::og::remove_one(o, root, err, type, nullptr, ZEXconfig_init_##one, __func__, __LINE__);        \
    }
ELEMENT_RESET(security_ips_vendor, ZEXconfig_type__security_ips_vendor)
ELEMENT_RESET(security_ips_vendor_category, ZEXconfig_type__security_ips_vendor_category)
ELEMENT_RESET(security_ips_user_server, ZEXconfig_type__security_ips_user_server)
#undef ELEMENT_RESET
int ZEXconfig_security_ips_vendors_default(void *o, void *root, ZEXobject_error_description *err) {
    // The default function of a single element is passed in, so resetting the list goes through
    // the same per-element step as resetting one vendor.
    return Named<Vendors>::reset_all(o, root, err, ZEXconfig_type__security_ips_vendors, ZEXconfig_security_ips_vendor_default,
                                     __func__);
}
int ZEXconfig_security_ips_vendor_categories_default(void *o, void *root, ZEXobject_error_description *err) {
    return Named<VCats>::reset_all(o, root, err, ZEXconfig_type__security_ips_vendor_categories,
                                   ZEXconfig_security_ips_vendor_category_default, __func__);
}
int ZEXconfig_security_ips_user_servers_default(void *o, void *root, ZEXobject_error_description *err) {
    return Named<Servers>::reset_all(o, root, err, ZEXconfig_type__security_ips_user_servers,
                                     ZEXconfig_security_ips_user_server_default, __func__);
}

// A user category goes with its rules.
int ZEXconfig_security_ips_category_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *c = static_cast<Cat *>(o);
    // The type is tested before the name is used, since the loop below removes rules by that name.
    // Leaving the test to remove_one would be too late: it runs after the rules are gone.
    if (c->hdr.type != ZEXconfig_type__security_ips_category) return -1;
    // The rules go first and the category last, because the match needs c->name and the category's
    // init wipes it. Nothing is rolled back on failure: with matching rules in slots 3, 7 and 9
    // and a failure at 7, slot 3 has already been reset, while 7, 9 and the category are left for
    // the caller to deal with.
    for (Rule &r : rules_of(root).element) {
        // The comparison includes the terminator, so "web" does not match a rule in "web2"; sizeof
        // only bounds the read for a name that fills its buffer.
        if (!ZEXobject_in_use(&r) || strncmp(r.category, c->name, sizeof c->name) != 0) continue;
        if (ZEXconfig_security_ips_rule_default(&r, root, err, 0) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_security_ips_rule_default field", __func__);
            ZEX_LOG_DBG("<%s> ZEXconfig_security_ips_rules_default_in_category field", __func__);
            return -1;
        }
    }
    // Reached only when every matching rule was reset, so a category is not removed from under
    // rules that still name it.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__security_ips_category, nullptr, ZEXconfig_init_security_ips_category,
                               __func__, __LINE__);
}

// Both directions use the same kAction table: "drop" parses to 1, and 1 is written back as "drop".
// A new action needs only a new entry in kActions.
int ZEXconfig_security_ips_vendor_category_action_parse(const char *s, uint32_t *v) { return zex::enums::parse(kAction, s, v); }
const char *ZEXconfig_security_ips_vendor_category_action_stringize(uint32_t v) {
    return zex::enums::stringize(kAction, __func__, v);
}

// Percentage, count and recommended exclude one another. The check looks at the two others but not
// at the stored percentage, so going from 50 to 60 is accepted, while setting 60 on a category
// with count 10 is refused.
int ZEXconfig_check_security_ips_vendor_category_percentage(void *root, void *o, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is written out because __func__ inside the lambda would give the name of its
        // call operator, not of this check.
        const int go = preamble("ZEXconfig_check_security_ips_vendor_category_percentage", __LINE__, root, o, value, size, err);
        // A result of zero or less is final and is passed on as it is, so 0 accepts the value
        // without further tests and a negative result refuses it. Only a positive result leads on
        // to the rules below.
        if (go <= 0) return go;
        const auto *c = static_cast<const VCat *>(o);
        const uint32_t v = zex::core::u32_of(value);
        // The accepted range is 1 to 100. Zero is kept out because it stands for "not set", so a
        // percentage cannot be cleared by setting it to 0 through this check.
        if (v == 0 || v > 100) return vcat_refuse(err, c, "percentage", "'percentage' is out of bounds");
        if (c->recommended) return vcat_refuse(err, c, "percentage", "can't set 'percentage', 'recommended' already set");
        if (c->count) return vcat_refuse(err, c, "percentage", "can't set 'percentage', 'count' already set");
        return 0;
    });
}
// The new value itself is not examined, only whether one of the two rival fields is already in
// use. There is no upper bound here, and even a count of 0 is refused while percentage is set.
int ZEXconfig_check_security_ips_vendor_category_count(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_vendor_category_count", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const auto *c = static_cast<const VCat *>(o);
        if (c->recommended) return vcat_refuse(err, c, "count", "can't set 'count', 'recommended' already set");
        if (c->percentage) return vcat_refuse(err, c, "count", "can't set 'count', 'percentage' already set");
        return 0;
    });
}
int ZEXconfig_check_security_ips_vendor_category_recommended(void *root, void *o, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_vendor_category_recommended", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        // As with count, the stored rivals decide and not the new value, so writing false is
        // refused as well while percentage or count is nonzero.
        const auto *c = static_cast<const VCat *>(o);
        if (c->percentage) return vcat_refuse(err, c, "recommended", "can't set 'recommended', 'percentage' already set");
        if (c->count) return vcat_refuse(err, c, "recommended", "can't set 'recommended', 'count' already set");
        return 0;
    });
}
int ZEXconfig_check_security_ips_vendor_category_enable(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_vendor_category_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const auto *c = static_cast<const VCat *>(o);
        // Switching off needs no further conditions, so a half-configured category can always get
        // past this point when the new value is false.
        if (!*static_cast<const uint8_t *>(value)) return 0;
        // Two values count as missing: 0, the initial "none", and 0xFFFFFFFF, the number given in
        // kAction. Actions 1 to 4 pass.
        if (c->action == 0 || c->action == 0xFFFFFFFFu) return vcat_refuse(err, c, "enable", "rules action is not set");
        // Any one of the three is enough. With action 1 and percentage 20 the category may be
        // enabled; with action 1 and all three at zero it falls through to the refusal.
        if (c->percentage || c->recommended || c->count) return 0;
        return vcat_refuse(err, c, "enable", "rules 'percentage' or 'count' is not set");
    });
}

int ZEXconfig_check_security_ips_user_server_enable(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_user_server_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const auto *s = static_cast<const Server *>(o);
        // Only the stored url is looked at, so it must be set before enable. The value passed in
        // plays no part, which is why the whole-server check tests enable before it calls this.
        if (s->url[0]) return 0;
        // When the message cannot be written, that is only logged; the value is refused either
        // way.
        if (!zex::err::replace(err, "check 'user-server '%s': can't enable IPS user-server without URL", text(s->name).c_str()))
            zex::null_line("ZEXconfig_check_security_ips_user_server_enable", __LINE__, "err->end");
        return -1;
    });
}

int ZEXconfig_check_security_ips_vendor_category(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    auto *c = static_cast<VCat *>(o);
    // The stored enable is run through its own check again, now against the final state of the
    // other fields. A category enabled with action "alert" and later set to "none" is caught here.
    // The range of percentage and the exclusion between the three fields are not tested again.
    return recheck(ZEXconfig_check_security_ips_vendor_category_enable, &cfgs->candidate, c, c->enable, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_security_ips_vendor_categories(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}})) return -1;
    // Free slots are skipped, and the first refused category ends the walk, so err describes one
    // problem and not all of them.
    for (VCat &c : static_cast<VCats *>(o)->element)
        if (ZEXobject_in_use(&c) && ZEXconfig_check_security_ips_vendor_category(cfgs, &c, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_security_ips_vendor(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    // A vendor has no rules of its own beyond those of its categories, so its result is simply
    // theirs.
    return ZEXconfig_check_security_ips_vendor_categories(cfgs, &static_cast<Vendor *>(o)->categories, err);
}
int ZEXconfig_check_security_ips_vendors(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}})) return -1;
    // As in the categories list, free slots do not count and the first failing vendor stops the
    // check.
    for (Vendor &v : static_cast<Vendors *>(o)->element)
        if (ZEXobject_in_use(&v) && ZEXconfig_check_security_ips_vendor(cfgs, &v, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_security_ips_user_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    auto *s = static_cast<Server *>(o);
    // A disabled server may lack an url. It has to be let through here because the enable check
    // refuses an empty url whatever value it is given.
    if (!s->enable) return 0;
    return recheck(ZEXconfig_check_security_ips_user_server_enable, &cfgs->candidate, s, s->enable, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_security_ips_category(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_security_ips_category", __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
        // The comma expression logs the range and then yields -1 as the result. The highest valid
        // index is the count minus one.
        if (idx >= ZEXCONFIG_SECURITY_IPS_CATEGORIES_CNT)
            return ZEXlog_out_of_range("ZEXconfig_check_security_ips_category", __LINE__, "category_idx", 0, idx, ZEXCONFIG_SECURITY_IPS_CATEGORIES_CNT - 1), -1;
        const Cat &c = cfgs->candidate.security.ips_categories.element[idx];
        // This groups all rules in order to look up one category, a full pass over the rule slots
        // per call. To validate many categories, use the list check, which does that pass once.
        const RulesByCategory by = rules_by_category(cfgs->candidate.security.ips_rules);
        const auto it = by.find(text(c.name));
        // Because one branch is a temporary, the conditional yields a vector by value and the
        // found group is copied. The copy lives until check_category returns, which is as long as
        // the reference to it is needed.
        return check_category(cfgs, c, it == by.end() ? std::vector<uint32_t>{} : it->second, err);
    });
}

// The categories' rules are grouped once, so that validation reads each
// rule once, not once per category.
int ZEXconfig_check_security_ips_categories(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_security_ips_categories", __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
        // The rules are taken from the candidate while the categories come from o, so o has to be
        // the candidate's own list for names and rules to belong together.
        const RulesByCategory by = rules_by_category(cfgs->candidate.security.ips_rules);
        // A named empty vector, instead of a temporary, lets the conditional below yield a
        // reference, so no group is copied for each category.
        static const std::vector<uint32_t> kNone;
        for (const Cat &c : static_cast<Cats *>(o)->element) {
            if (!ZEXobject_in_use(&c)) continue;
            const auto it = by.find(text(c.name));
            // A category that has no entry is passed on with the empty group and not skipped,
            // since having no rules is itself an error that check_category reports.
            if (check_category(cfgs, c, it == by.end() ? kNone : it->second, err) != 0) return -1;
        }
        return 0;
    });
}

}  // extern "C"
