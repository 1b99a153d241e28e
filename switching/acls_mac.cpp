// MAC access lists: sorted pointer lists of the lists and of all their rules
// (a list's rules stand together, in number order), their reset guards and
// the rule checks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "enum_table.hpp"
#include "acl_common.hpp"

using namespace zex::iface;
using zex::switching::list_args;
using zex::switching::names_acl;
using zex::switching::parse_acl_rule_key;

namespace {

using L = ZEXconfig_acl_mac_t;
using LS = ZEXconfig_acls_mac_t;
using R = ZEXconfig_acl_mac_rule_t;
using RS = ZEXconfig_acl_mac_rules_t;
using M = ZEXconfig_acl_mac_rule_match_t;
using F = ZEXconfig_acl_mac_rules_filter_t;
using P = ZEXconfig_match_ll_protocol_data_t;

// One constant holds the action table for both directions, so parse and stringize below can't
// drift apart. The two log formats differ in the last placeholder: an unknown text from parse is
// printed with %s, an unknown number from stringize with %d.
constexpr zex::enums::Enum kAction{&ZEXconfig_enum_acl_rule_action, "ZEXconfig_acl_mac_rule_action_parse",
                                   "%%%s-%s-%s: <%s> unknown mac acl rule action '%s'",
                                   "%%%s-%s-%s: <%s> unknown mac acl rule action '%d'", nullptr, 0,
                                   zex::enums::Unknown::keep_and_fail};

// The list's name is not declared as an attribute. It is the element's key and travels through
// ZEXconfig_acl_mac_name_get and ZEXconfig_acl_mac_name_set, which the declaration of the table
// hands over.
constexpr zex::AttrDecl kAclAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(L, description), "description"),
};
constexpr zex::NodeDecl kAclDecl = zex::leaf("acl_mac_ref_init", kAclAttrs);

// The two checks are halves of one rule: the protocol check looks at the stored destination MAC
// and the destination check at the stored protocol. Whichever of the two is set second is refused,
// so a change to one check needs the same change in the other.
constexpr zex::AttrDecl kMatchAttrs[] = {
    zex::attr(ZEXOBJ_T_MATCH_MAC_PROTOCOL, ZEX_FIELD(M, protocol), "protocol")
        .with_check(ZEXconfig_check_acl_mac_rule_match_protocol),
    zex::attr(ZEXOBJ_T_MAC_WILDCARD, ZEX_FIELD(M, source_mac), "source-mac"),
    zex::attr(ZEXOBJ_T_MAC_WILDCARD, ZEX_FIELD(M, destination_mac), "destination-mac")
        .with_check(ZEXconfig_check_acl_mac_rule_match_destination_mac),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, cos), "cos").dflt(8),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, vid), "vid").dflt(4095),
};
constexpr zex::NodeDecl kMatchDecl = zex::leaf("acl_mac_rule_match_ref_init", kMatchAttrs);

// The default action doubles as "not set": ZEXconfig_check_acl_mac_rule_enable refuses to enable a
// rule whose action is still ZEXCONFIG_ACL_ACTION_NONE.
constexpr zex::AttrDecl kRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable").with_check(ZEXconfig_check_acl_mac_rule_enable),
    zex::enumeration(ZEX_FIELD(R, action), "action", ZEXconfig_acl_mac_rule_action_stringize, ZEXconfig_acl_mac_rule_action_parse)
        .dflt(ZEXCONFIG_ACL_ACTION_NONE),
};
// The match is a child record with a header of its own, not a group of rule attributes. That is
// why it has its own init and reset function and its own parent link.
constexpr zex::ChildDecl kRuleChildren[] = {
    zex::child(ZEX_FIELD(R, match), "match", ZEXconfig_acl_mac_rule_match_reflection_init),
};

// Control protocols that go to their own reserved MAC addresses: matching
// them together with a destination MAC can never hit.
bool reserved_destination(const P &p) { return p.kind == ZEXCONFIG_LL_PROTOCOL_NAMED && p.value[0] >= 1 && p.value[0] <= 3; }

// A zeroed element of `size` bytes in slot `idx` (kept when one is there), or
// null after the log line.
template <class List>
auto *element_at(List *t, int idx, const char *fn) {
    using E = std::remove_pointer_t<std::remove_reference_t<decltype(t->element[0])>>;
    // A record that already sits in the slot is taken over with its old contents; only a new one
    // comes zeroed. Both create functions therefore run the record's init after this call.
    if (!t->element[idx]) t->element[idx] = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
    if (!t->element[idx]) log_err("<%s> can't malloc memory", fn);
    return t->element[idx];
}

// Releases one element and reports 0 only when something was freed. An empty slot counts as an
// error, so clearing the same index twice gives 0 and then -1.
template <class List>
int free_slot(List *l, uint32_t idx, const char *fn) {
    if (!zex::given(fn, __LINE__, {{l, "o"}})) return -1;
    // The bound has to be tested before the next step reads element[idx]. The index is unsigned,
    // so the upper end is enough: 1532 is accepted, 1533 refused. The literal serves both tables,
    // here and in the two walks below, and has to match their element counts.
    if (idx >= 1533) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, 1532), -1;
    if (!zex::given(fn, __LINE__, {{l->element[idx], "element[idx]"}})) return -1;
    // The mark needs a live record, so it comes before the free.
    mark_changed(l->element[idx]);
    free(l->element[idx]);
    // Without this the slot would keep a dangling pointer: element_at would take it for a record
    // to reuse, and the walks would read freed memory.
    l->element[idx] = nullptr;
    return 0;
}

// Finds a slot but reserves nothing: until an element is put there and marked in use, a second
// call returns the same index. With slots 0 to 4 in use the answer is 5; a full table gives -1.
template <class List>
int first_idle(const List *l) {
    for (uint32_t i = 0; i < 1533; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

// The elements in use stand at the front; every walk stops at the first
// empty or idle slot.
template <class List, class Fn>
void for_each_used(List *l, Fn fn) {
    // The callback returns true to go on and false to stop. The walk itself returns nothing, so
    // callers carry the outcome out in a captured rc. A gap at slot 3 would hide everything from
    // slot 4 on, which is why the tables are sorted again after elements are reset.
    for (uint32_t i = 0; i < 1533; ++i) {
        auto *e = l->element[i];
        if (!ZEXobject_in_use(e)) return;
        if (!fn(*e)) return;
    }
}

}  // namespace

extern "C" {

// The list and the match need nothing beyond their constant declarations. The rule's function
// below is written out because it adds a byte-order callback to its declaration first.
ZEX_REFLECTION_INIT(acl_mac, kAclDecl)
ZEX_REFLECTION_INIT(acl_mac_rule_match, kMatchDecl)

ZEXobject_ref_t *ZEXconfig_acl_mac_rule_reflection_init(void) {
    // The slot is static so that it outlives the call and the same one reaches zex::build each
    // time.
    static ZEXobject_ref_slot_t slot;
    // The lambda runs at compile time: it takes the plain map declaration, fills in the callback
    // and yields a finished constant. Being static, the declaration keeps its address after the
    // function returns.
    static constexpr zex::NodeDecl decl = [] {
        zex::NodeDecl d = zex::map("acl_mac_rule_ref_init", kRuleAttrs, kRuleChildren);
        d.cb.byte_order = ZEXconfig_acl_mac_rule_byte_order;
        return d;
    }();
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_acls_mac_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The designated initialisers must stay in the order in which zex::Callbacks declares its
    // members, since C++ rejects any other order. A new callback therefore has to be inserted at
    // its declared place, not simply at the end.
    static constexpr zex::NodeDecl decl = zex::list(
        "acls_mac_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_ACLS_MAC_CNT,
        zex::ElementDecl{sizeof(L), ZEXconfig_acl_mac_reflection_init, ZEXconfig_acl_mac_name_get, ZEXconfig_acl_mac_name_set,
                         ZEXconfig_acl_mac_default_get},
        zex::Callbacks{.names_get = ZEXconfig_acls_mac_names_get,
                       .compare = ZEXconfig_acls_mac_compare,
                       .create = ZEXconfig_acls_mac_create,
                       .alloc = ZEXconfig_acls_mac_alloc,
                       .clear = ZEXconfig_acls_mac_clear});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_acl_mac_rules_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Unlike the table of lists, this one also has a filter pair: filter_init turns a text into a
    // filter record, and filter_is_filtered_object then tests single rules against it.
    static constexpr zex::NodeDecl decl = zex::list(
        "acl_mac_rules_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_ACL_MAC_RULES_CNT,
        zex::ElementDecl{sizeof(R), ZEXconfig_acl_mac_rule_reflection_init, ZEXconfig_acl_mac_rule_name_get,
                         ZEXconfig_acl_mac_rule_name_set, ZEXconfig_acl_mac_rule_default_get},
        zex::Callbacks{.names_get = ZEXconfig_acl_mac_rules_names_get,
                       .compare = ZEXconfig_acl_mac_rules_compare,
                       .create = ZEXconfig_acl_mac_rules_create,
                       .alloc = ZEXconfig_acl_mac_rules_alloc,
                       .clear = ZEXconfig_acl_mac_rules_clear,
                       .filter_init = ZEXconfig_acl_mac_rules_filter_init,
                       .filter_is_filtered_object = ZEXconfig_acl_mac_rules_filter_is_filtered_object});
    return zex::build(slot, decl);
}

// ---- Records -----------------------------------------------------------------

void ZEXconfig_init_acls_mac(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acls_mac)) return;
    mark_changed(o);
    // This only sets the pointers to null and frees no record behind them. A table that still owns
    // elements has to give them up before it is initialised again.
    memset(static_cast<LS *>(o)->element, 0, sizeof static_cast<LS *>(o)->element);
}

void ZEXconfig_init_acl_mac_rules(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_mac_rules)) return;
    mark_changed(o);
    memset(static_cast<RS *>(o)->element, 0, sizeof static_cast<RS *>(o)->element);
}

void ZEXconfig_init_acl_mac(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_mac)) return;
    zex::switching::init_acl_list(static_cast<L *>(o));
}

void ZEXconfig_init_acl_mac_rule_match(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_mac_rule_match)) return;
    auto *m = static_cast<M *>(o);
    ZEXconfig_match_ll_protocol_data_init(&m->protocol);
    ZEXconfig_mac_address_init_wildcard(&m->source_mac);
    ZEXconfig_mac_address_init_wildcard(&m->destination_mac);
    // These two values repeat the defaults declared in kMatchAttrs. Change them together, or a
    // freshly initialised match would differ from its own declared defaults.
    m->cos = 8;
    m->vid = 4095;
}

void ZEXconfig_init_acl_mac_rule(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_mac_rule)) return;
    auto *r = static_cast<R *>(o);
    zex::switching::init_acl_rule_head(r);
    // The rule is passed as the match's parent. ZEXconfig_acl_mac_rule_match_default later climbs
    // from the match to the rule, and from there to the rule table, along these links.
    ZEXconfig_init_acl_mac_rule_match(&r->match, r);
}

void *ZEXconfig_acl_mac_default_get(void) {
    // The static is initialised on the first call, and later calls return the same pointer.
    // Callers share this one record, so they must neither change nor free it.
    static L *rec = zex::og::default_record<L>(ZEXconfig_init_acl_mac);
    return rec;
}

void *ZEXconfig_acl_mac_rule_default_get(void) {
    static R *rec = zex::og::default_record<R>(ZEXconfig_init_acl_mac_rule);
    return rec;
}

int ZEXconfig_acl_mac_rule_action_parse(const char *text, uint32_t *value) { return zex::enums::parse(kAction, text, value); }
const char *ZEXconfig_acl_mac_rule_action_stringize(uint32_t value) { return zex::enums::stringize(kAction, __func__, value); }

int ZEXconfig_acl_mac_rule_byte_order(void *rule, int order) { return zex::switching::swap_acl_rule<R>(__func__, rule, order); }

// ---- Names -------------------------------------------------------------------

const char *ZEXconfig_acl_mac_name_get(const void *acl) {
    // Two buffers are used in turn so that two names can appear in one expression, for instance in
    // a single log call. The third call overwrites the result of the first, so a name that is
    // needed longer has to be copied.
    static char bufs[2][ZEXCONFIG_ACL_NAME_SIZE];
    static unsigned turn;
    if (!zex::given(__func__, __LINE__, {{acl, "o"}})) return nullptr;
    const auto *l = static_cast<const L *>(acl);
    // A list without a name yields null, not an empty string, and callers have to expect that.
    if (!l->name[0]) return nullptr;
    char *b = bufs[turn++ % 2];
    memcpy(b, l->name, sizeof l->name);
    // The field is copied whole and then closed by force, so a name that fills the field to its
    // last byte loses that byte instead of running on past the buffer.
    b[sizeof l->name - 1] = 0;
    return b;
}

int ZEXconfig_acl_mac_name_set(void *acl, const char *name) { return zex::switching::set_acl_list_name<L>(__func__, acl, name); }

const char *ZEXconfig_acl_mac_rule_name_get(const void *rule) {
    static char bufs[2][40];
    static unsigned turn;
    // The turn advances even when formatting fails, because the buffer is picked while the
    // arguments are evaluated.
    return zex::switching::format_acl_rule_name<R>(__func__, rule, bufs[turn++ % 2]);
}

int ZEXconfig_acl_mac_rule_name_set(void *rule, const char *name) { return zex::switching::set_acl_rule_name<R>(__func__, rule, name); }

// ---- List operations -------------------------------------------------------------

int ZEXconfig_acls_mac_compare(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    return strncmp(static_cast<const L *>(a)->name, static_cast<const L *>(b)->name, ZEXCONFIG_ACL_NAME_SIZE);
}

// The list name decides first and the number only breaks ties, which keeps the rules of a list
// together. Rule 20 of "a" comes before rule 5 of "b", and within "a" rule 9 comes before rule 10,
// which a comparison as text would reverse.
int ZEXconfig_acl_mac_rules_compare(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const R *x = static_cast<const R *>(a), *y = static_cast<const R *>(b);
    if (const int v = strncmp(x->acl_name, y->acl_name, ZEXCONFIG_ACL_NAME_SIZE)) return v;
    // Compared as signed numbers, not by their difference: keys such as
    // "m -2147483648" and "m 1" would wrap round and break the order.
    const auto xr = static_cast<int32_t>(x->rule), yr = static_cast<int32_t>(y->rule);
    return xr < yr ? -1 : xr > yr ? 1 : 0;
}

// Only proposes an index: no memory is taken and the name is checked but has no influence on the
// choice. Placing an element by its name is the job of the create function.
int ZEXconfig_acls_mac_alloc(void *acls, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, acls, name, root)) return -1;
    return first_idle(static_cast<LS *>(acls));
}

int ZEXconfig_acl_mac_rules_alloc(void *rules, const char *name, void *root, ZEXobject_error_description *) {
    if (!list_args(__func__, rules, name, root)) return -1;
    return first_idle(static_cast<RS *>(rules));
}

// The slot is placed by name, so that the elements in use stay sorted while
// a file is loaded element by element.
int ZEXconfig_acls_mac_create(void *acls, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    if (!list_args(__func__, acls, name, root)) return -1;
    auto *t = static_cast<LS *>(acls);
    // The insert makes room at the sorted position and returns that index. A negative result is
    // reported to the user as a full table, with the limit in the message.
    const int i = ZEXobject_SORTED_LIST_insert_fast(t, name, root, err);
    if (i < 0) return zex::err::append(err, "Maximum number of MAC access lists: %d, delete some first", ZEXCONFIG_ACLS_MAC_CNT), -1;
    L *l = element_at(t, i, __func__);
    if (!l) return -1;
    ZEXconfig_init_acl_mac(l, t);
    // The mark comes last because walks pass over a record that is not in use, so the element
    // becomes visible only once its fields hold their initial values.
    ZEXobject_set_in_use(l, 1);
    return i;
}

int ZEXconfig_acl_mac_rules_create(void *rules, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    if (!list_args(__func__, rules, name, root)) return -1;
    char n[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t number;
    // The key is parsed before the table is touched, so a malformed one is turned away without any
    // slot being moved. Only the verdict matters here: the parsed name and number are not used
    // afterwards.
    if (!parse_acl_rule_key(__func__, name, n, &number)) return -1;
    auto *t = static_cast<RS *>(rules);
    const int i = ZEXobject_SORTED_LIST_insert_fast(t, name, root, err);
    if (i < 0)
        return zex::err::append(err, "Maximum number of MAC access list rules: %d, delete some first", ZEXCONFIG_ACL_MAC_RULES_CNT), -1;
    R *r = element_at(t, i, __func__);
    if (!r) return -1;
    ZEXconfig_init_acl_mac_rule(r, t);
    ZEXobject_set_in_use(r, 1);
    return i;
}

int ZEXconfig_acls_mac_clear(void *acls, uint32_t idx) { return free_slot(static_cast<LS *>(acls), idx, __func__); }
int ZEXconfig_acl_mac_rules_clear(void *rules, uint32_t idx) { return free_slot(static_cast<RS *>(rules), idx, __func__); }

int ZEXconfig_acls_mac_names_get(void *, void *acls, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{acls, "o"}})) return -1;
    int rc = 0;
    for_each_used(static_cast<LS *>(acls), [&](L &l) {
        // The comma expression does two things at once: it records the failure in the captured rc
        // and hands false to the walk, which stops there. An empty table adds nothing and still
        // returns 0.
        if (ZEXconfig_buffer_add(buffer, size, length, l.name) != 0) return rc = -1, false;
        return true;
    });
    return rc;
}

int ZEXconfig_acl_mac_rules_names_get(void *, void *rules, const char *filter, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{rules, "o"}})) return -1;
    char list[ZEXCONFIG_ACL_NAME_SIZE];
    // The filter selects the one list whose rules are wanted. Only the rule numbers are added to
    // the buffer, since the caller already knows the list name.
    if (!zex::switching::read_acl_names_filter(__func__, filter, list)) return -1;
    int rc = 0;
    for_each_used(static_cast<RS *>(rules), [&](R &r) {
        if (!strcmp(r.acl_name, list) && zex::switching::add_acl_rule_number(__func__, r.rule, buffer, size, length) != 0)
            return rc = -1, false;
        return true;
    });
    return rc;
}

// Accepts "name" or "name number". "m 10" gives the name "m" and rule 10; "m", with or without a
// trailing blank, gives rule 0, which stands for every rule of the list. "m 0" and "m 4095" are
// refused, as numbers must lie in 1 to 4094.
int ZEXconfig_acl_mac_rules_filter_init(void *filter, const char *text) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {text, "text"}})) return -1;
    // The zeroed local supplies both the terminator after the copied name and the rule number 0
    // when none is given. The caller's filter is written only at the end, so a refused text leaves
    // it unchanged.
    F f{};
    const char *blank = strchr(text, ' ');
    const size_t len = blank ? static_cast<size_t>(blank - text) : strlen(text);
    // A name as long as the field is refused too, because one byte must remain for the terminator.
    if (len >= sizeof f.acl_name) return -1;
    memcpy(f.acl_name, text, len);
    if (blank && blank[1]) {
        int n = 0;
        if (!zex::core::whole_int(blank + 1, n) || n < 1 || n > 4094) return -1;
        f.rule = static_cast<uint32_t>(n);
    }
    memcpy(filter, &f, sizeof f);
    return 0;
}

// The result reads as "hide this rule": 1 drops it, 0 keeps it, and missing arguments also drop
// it. With the filter "m 10", rule 10 of "m" gives 0, while rule 20 of "m" and rule 10 of "n" give
// 1.
int ZEXconfig_acl_mac_rules_filter_is_filtered_object(void *filter, const void *rule) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {rule, "rule"}})) return 1;
    F f;
    memcpy(&f, filter, sizeof f);
    const R &r = *static_cast<const R *>(rule);
    if (strncmp(f.acl_name, r.acl_name, sizeof f.acl_name)) return 1;
    return f.rule != 0 && f.rule != r.rule ? 1 : 0;
}

// ---- Reset guards ------------------------------------------------------------------

int ZEXconfig_acl_mac_rule_default(void *rule, void *, ZEXobject_error_description *, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return -1;
    auto *r = static_cast<R *>(rule);
    if (r->hdr.type != ZEXconfig_type__acl_mac_rule) return -1;
    // The parent has to be saved before the record is cleared, because the init that follows needs
    // it to link the rule to its table again.
    void *parent = r->hdr.parent;
    ZEXobject_clear(r);
    ZEXconfig_init_acl_mac_rule(r, parent);
    // Bit 2 of the flags asks for the table to be sorted. Functions that reset many elements pass
    // 1 instead: sorting inside their loops would move elements under the running index, so some
    // could be passed over.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

// Resets the match alone; the rule's number, action and enable state are left as they are.
int ZEXconfig_acl_mac_rule_match_default(void *match, void *, ZEXobject_error_description *, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{match, "o"}})) return -1;
    auto *m = static_cast<M *>(match);
    if (m->hdr.type != ZEXconfig_type__acl_mac_rule_match) return -1;
    void *parent = m->hdr.parent;
    ZEXobject_clear(m);
    ZEXconfig_init_acl_mac_rule_match(m, parent);
    // The match's parent is its rule; the rule table above it holds the order.
    if ((flags & 2) && parent) ZEXobject_list_sort(static_cast<ZEXobject_header_t *>(parent)->parent);
    return 0;
}

// Works in a fixed order: refuse while the list is bound, reset its rules, close the gaps in the
// rule table, and clear the list itself last, since its name is what selects the rules.
int ZEXconfig_acl_mac_default(void *acl, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{acl, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(acl);
    if (l->hdr.type != ZEXconfig_type__acl_mac) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // A binding in either direction counts, so a list used for outgoing traffic only is protected
    // as well.
    const auto named = [&](const ZEXconfig_interfaces_switchport_t &sw) {
        return names_acl(sw.in_acl_mac, l->name) || names_acl(sw.out_acl_mac, l->name);
    };
    if (zex::switching::acl_bound(r, "mac", l->name, [&](ZEXconfig_interfaces_port_t *p) { return named(p->switchport); },
                                  [&](ZEXconfig_interfaces_trunk_t *t) { return named(t->switchport); }, err))
        return -1;
    // Every rule of the list in use, not only those before the first rule
    // reset here: a reset rule stops being in use, and a walk that stopped
    // there would leave the list's later rules behind.
    for (uint32_t k = 0; k < ZEXCONFIG_ACL_MAC_RULES_CNT; ++k) {
        R *rule = r->acl_mac_rules.element[k];
        if (!ZEXobject_in_use(rule) || strcmp(rule->acl_name, l->name)) continue;
        if (ZEXconfig_acl_mac_rule_default(rule, root, err, 1) != 0)
            return log_err("<%s> can't delete acl mac rule '%s %d'", __func__, rule->acl_name, static_cast<int>(rule->rule));
    }
    // Done whatever the flags say: they concern the table of lists, while the resets above have
    // left gaps in the rule table, and a walk would end at the first of them.
    ZEXobject_list_sort(&r->acl_mac_rules);
    void *parent = l->hdr.parent;
    ZEXobject_clear(l);
    ZEXconfig_init_acl_mac(l, parent);
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_acl_mac_rules_default(void *rules, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{rules, "o"}})) return -1;
    auto *t = static_cast<RS *>(rules);
    if (t->hdr.type != ZEXconfig_type__acl_mac_rules) return -1;
    // The loop visits the slots by index because each reset takes a rule out of use, so the table
    // is no longer packed while it runs. No sort is needed, as the whole table is initialised
    // again below.
    for (int i = ZEXCONFIG_ACL_MAC_RULES_CNT - 1; i >= 0; --i)
        if (ZEXobject_in_use(t->element[i]) && ZEXconfig_acl_mac_rule_default(t->element[i], root, err, 1) != 0) return -1;
    void *parent = t->hdr.parent;
    ZEXobject_clear(t);
    ZEXconfig_init_acl_mac_rules(t, parent);
    return 0;
}

int ZEXconfig_acls_mac_default(void *acls, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{acls, "o"}})) return -1;
    auto *t = static_cast<LS *>(acls);
    if (t->hdr.type != ZEXconfig_type__acls_mac) return -1;
    // A list that is still bound to a port or trunk ends the loop with -1. The lists at higher
    // indexes have been reset by then.
    for (int i = ZEXCONFIG_ACLS_MAC_CNT - 1; i >= 0; --i)
        if (ZEXobject_in_use(t->element[i]) && ZEXconfig_acl_mac_default(t->element[i], root, err, 1) != 0) return -1;
    void *parent = t->hdr.parent;
    ZEXobject_clear(t);
    ZEXconfig_init_acls_mac(t, parent);
    return 0;
}

// ---- Checks ------------------------------------------------------------------------

int ZEXconfig_check_acl_mac_rule_enable(void *root, void *rule, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, rule, value, size, err);
    // The prologue answers in three ways: negative is a failure, positive ends the check as
    // passed, and 0 means the value has to be examined.
    if (pro) return pro < 0 ? -1 : 0;
    const R &r = *static_cast<const R *>(rule);
    const int idx = ZEXobject_SORTED_LIST_search_element_idx(&static_cast<ZEXconfig_root_t *>(root)->acls_mac, r.acl_name, root);
    if (idx < 0) {
        // A rule is created without its list; an enabled one is refused here.
        ZEXlog_is_eq(__func__, __LINE__, "acl_idx", idx, -1);
        zex::err::replace(err, "check rule %d in mac access-list '%s': mac access-list '%s' is not found",
                          static_cast<int>(r.rule), r.acl_name, r.acl_name);
        return -1;
    }
    // The heading is written before anything is known to be missing, and each missing part then
    // adds its own line. A rule with neither action nor protocol gets both lines; a complete one
    // has the heading cleared again before 0 is returned.
    zex::err::clear(err);
    zex::err::append(err, "please, set these parameters for rule %d in mac access-list '%s':", static_cast<int>(r.rule), r.acl_name);
    bool missing = false;
    if (r.action == ZEXCONFIG_ACL_ACTION_NONE) {
        zex::err::append(err, "\n\t 'action'");
        log_dbg("<%s> not specified: action", __func__);
        missing = true;
    }
    // Named protocols and ethertypes share this one field, so either satisfies the rule. A missing
    // action still fails the check here, with the protocol line left out of the message.
    if (r.match.protocol.kind != ZEXCONFIG_LL_PROTOCOL_NONE) {
        if (missing) return -1;
        zex::err::clear(err);
        return 0;
    }
    zex::err::append(err, "\n\t 'match protocol' or 'match ethertype'");
    log_dbg("<%s> not specified: protocol/ethertype", __func__);
    return -1;
}

int ZEXconfig_check_acl_mac_rule(ZEXconfigs *cfgs, R *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return -1;
    // Unused and disabled rules pass, so an incomplete rule can stay in the configuration as long
    // as it is not enabled.
    if (!ZEXobject_in_use(rule) || !rule->enable) return 0;
    if (ZEXconfig_check_acl_mac_rule_enable(&cfgs->candidate, rule, &rule->enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_acl_mac_rule_enable failed", __func__);
    return 0;
}

int ZEXconfig_check_acl_mac_rules(ZEXconfigs *cfgs, RS *rules, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {rules, "o"}})) return -1;
    int rc = 0;
    // The walk ends at the first rule that fails, so err describes that rule.
    for_each_used(rules, [&](R &r) { return (rc = ZEXconfig_check_acl_mac_rule(cfgs, &r, err)) == 0; });
    return rc ? -1 : 0;
}

// Runs the enable check whether or not the rule is in use or enabled; that choice is left to the
// caller.
int ZEXconfig_check_specified_acl_mac_rule(void *root, R *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return -1;
    return ZEXconfig_check_acl_mac_rule_enable(root, rule, &rule->enable, 1, err);
}

// Stricter than ZEXconfig_check_acl_mac: the list must also have at least one enabled rule. A list
// with three disabled rules passes there but is refused here, because counted stays 0.
int ZEXconfig_check_specified_acl_mac(void *root, L *acl, RS *rules, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {acl, "o"}, {rules, "acl_mac_rules"}, {err, "err"}}))
        return -1;
    if (!ZEXobject_in_use(acl)) return 0;
    int counted = 0, rc = 0;
    for_each_used(rules, [&](R &r) {
        if (!r.enable || strcmp(r.acl_name, acl->name)) return true;
        ++counted;
        if (ZEXconfig_check_specified_acl_mac_rule(root, &r, err) == 0) return true;
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator, not the enclosing function.
        rc = log_dbg("<%s> ZEXconfig_check_specified_acl_mac_rule failed", "ZEXconfig_check_specified_acl_mac");
        return false;
    });
    if (rc) return -1;
    if (!counted) return zex::err::append(err, "check mac access-list '%s': no enabled rules", acl->name), -1;
    return 0;
}

int ZEXconfig_check_acl_mac(ZEXconfigs *cfgs, L *acl, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return -1;
    if (!ZEXobject_in_use(acl)) return 0;
    int rc = 0;
    for_each_used(&cfgs->candidate.acl_mac_rules, [&](R &r) {
        // For a rule of another list strcmp is non-zero, so the check is skipped, rc stays 0 and
        // the walk goes on.
        return strcmp(r.acl_name, acl->name) || (rc = ZEXconfig_check_acl_mac_rule(cfgs, &r, err)) == 0;
    });
    return rc ? -1 : 0;
}

int ZEXconfig_check_acls_mac(ZEXconfigs *cfgs, LS *acls, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{acls, "o"}})) return -1;
    int rc = 0;
    for_each_used(acls, [&](L &l) { return (rc = ZEXconfig_check_acl_mac(cfgs, &l, err)) == 0; });
    return rc ? -1 : 0;
}

// A protocol with a reserved destination and a destination MAC exclude each other.
int ZEXconfig_check_acl_mac_rule_match_protocol(void *root, void *match, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, match, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const M &m = *static_cast<const M *>(match);
    P p;
    memcpy(&p, value, sizeof p);
    // The new protocol comes from value, the destination MAC from the stored match. A destination
    // of "any" conflicts with nothing. Once one is set, a named protocol with value[0] equal to 2
    // is refused, while 4 passes.
    if (ZEXconfig_mac_address_wildcard_is_any(&m.destination_mac) || !reserved_destination(p)) return 0;
    char text[17];
    if (ZEXconfig_match_ll_protocol_data_stringize(&p, text, sizeof text) != 0)
        return log_err("<%s> ZEXconfig_match_ll_protocol_data_stringize failed", __func__);
    return zex::err::append(err, "check 'match protocol %s': can't set when destination-mac is set", text), -1;
}

int ZEXconfig_check_acl_mac_rule_match_destination_mac(void *root, void *match, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, match, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const M &m = *static_cast<const M *>(match);
    network_mac_address_wildcard_t mac;
    memcpy(&mac, value, sizeof mac);
    // Here the roles are swapped: the MAC is the new value and the protocol the stored one.
    // Setting the destination back to "any" passes even beside a reserved protocol, which is the
    // way out of a conflict.
    if (ZEXconfig_mac_address_wildcard_is_any(&mac) || !reserved_destination(m.protocol)) return 0;
    char text[17];
    if (ZEXconfig_match_ll_protocol_data_stringize(&m.protocol, text, sizeof text) != 0)
        return log_err("<%s> ZEXconfig_match_ll_protocol_data_stringize failed", __func__);
    return zex::err::append(err, "check 'match destination-mac': can't set when 'match protocol %s' is set", text), -1;
}

}  // extern "C"
