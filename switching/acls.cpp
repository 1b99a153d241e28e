// IP access lists: the list table, the flat rule table shared by all lists
// (each rule keyed by its list name and number), the rule match, their reset
// guards, and the rule checks with the port-range budget of the rule table.
#include <cstdio>
#include <cstring>

#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "enum_table.hpp"
#include "acl_common.hpp"
#include "zexconfig/sla_wan.h"
#include "boundary.hpp"

using namespace zex::iface;
using zex::switching::list_args;
using zex::switching::names_acl;
using zex::switching::parse_acl_rule_key;

namespace {

using L = ZEXconfig_acl_t;
using LS = ZEXconfig_acls_t;
using R = ZEXconfig_acl_rule_t;
using RS = ZEXconfig_acl_rules_t;
using M = ZEXconfig_acl_rule_match_t;

// The value of match.protocol that ZEXconfig_check_acl_rule_enable reports as a missing protocol.
// It differs from the 0 that ZEXconfig_init_acl_rule_match stores, so a fresh rule is not reported
// for its protocol.
constexpr uint32_t kProtoNone = 0xFFFFFFFFu;
constexpr uint32_t kTcp = 6, kUdp = 17;
// Distinct port ranges one protocol may use over the whole rule table, source and destination
// ranges counted together. ZEXconfig_check_acl_rules doubles it to get comparators and prints it
// undoubled in its error messages.
constexpr int kRangesPerProtocol = 4;

// A port match only goes with these two protocols; the enable check, the comparator budget and the
// match checks all ask here.
bool tcp_or_udp(uint32_t p) { return p == kTcp || p == kUdp; }


// The two formats differ in their last field: a text that is no action is shown as written, a
// value without a name as a number.
constexpr zex::enums::Enum kAction{&ZEXconfig_enum_acl_rule_action, "ZEXconfig_acl_rule_action_parse",
                                   "%%%s-%s-%s: <%s> unknown ip acl rule action '%s'",
                                   "%%%s-%s-%s: <%s> unknown ip acl rule action '%d'", nullptr, 0,
                                   zex::enums::Unknown::keep_and_fail};

constexpr zex::AttrDecl kAclAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(L, description), "description"),
};
constexpr zex::NodeDecl kAclDecl = zex::leaf("acl_ref_init", kAclAttrs);

// The defaults of dscp, ipp and cos lie one above the largest value of their field (63, 7 and 7)
// and mean "no match on this"; 4095 does the same for vid. ZEXconfig_init_acl_rule_match stores
// the same four numbers, so both places have to change together. The checks work in pairs,
// protocol against ports and dscp against ipp, so that a conflict is refused whichever side is set
// second.
constexpr zex::AttrDecl kMatchAttrs[] = {
    zex::attr(ZEXOBJ_T_PROTOCOL, ZEX_FIELD(M, protocol), "protocol").with_check(ZEXconfig_check_acl_rule_match_protocol),
    zex::attr(ZEXOBJ_T_ACL_ADDRESS, ZEX_FIELD(M, source_ip), "source-ip"),
    zex::attr(ZEXOBJ_T_ACL_ADDRESS, ZEX_FIELD(M, destination_ip), "destination-ip"),
    zex::attr(ZEXOBJ_T_MAC_WILDCARD, ZEX_FIELD(M, source_mac), "source-mac"),
    zex::attr(ZEXOBJ_T_MAC_WILDCARD, ZEX_FIELD(M, destination_mac), "destination-mac"),
    zex::attr(ZEXOBJ_T_PORT_RANGE, ZEX_FIELD(M, source_ports), "source-port-range")
        .with_check(ZEXconfig_check_acl_rule_match_source_port_range),
    zex::attr(ZEXOBJ_T_PORT_RANGE, ZEX_FIELD(M, destination_ports), "destination-port-range")
        .with_check(ZEXconfig_check_acl_rule_match_destination_port_range),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, dscp), "dscp").dflt(64).with_check(ZEXconfig_check_acl_rule_match_dscp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, ipp), "ipp").dflt(8).with_check(ZEXconfig_check_acl_rule_match_ipp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, cos), "cos").dflt(8),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, vid), "vid").dflt(4095),
};
constexpr zex::NodeDecl kMatchDecl = zex::leaf("acl_rule_match_ref_init", kMatchAttrs);

// The check on enable is what demands a complete rule. The other attributes may be set in steps
// while the rule is still disabled.
constexpr zex::AttrDecl kRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable").with_check(ZEXconfig_check_acl_rule_enable),
    zex::enumeration(ZEX_FIELD(R, action), "action", ZEXconfig_acl_rule_action_stringize, ZEXconfig_acl_rule_action_parse).dflt(ZEXCONFIG_ACL_ACTION_NONE),
};
constexpr zex::ChildDecl kRuleChildren[] = {
    zex::child(ZEX_FIELD(R, match), "match", ZEXconfig_acl_rule_match_reflection_init),
};


// While a scope is open, a rule is found by its list name and number through
// an index of the rule table, made by one pass and kept by name_set, which
// gives every new rule its key (a load makes rules through it alone): a load
// of the table's 1,533 rules then reads one slot per search instead of every
// slot. A slot it gives is checked against the table, and the walk answers
// where it does not hold; a key it does not hold is no rule's.
const char kByKey = 0;
// Hashes the name up to its zero only: the bytes after it in a name field may differ between two
// equal names. Different keys can share a hash, so a slot found by it is still compared by name
// and number.
uint64_t rule_key(const char *list, uint32_t number) { return zex::hash_bytes(list, strlen(list), number); }
zex::core::SlotIndex *rule_index(const RS *t) {
    bool fresh = false;
    // The address of kByKey, not its value, tells this index from others of the same table.
    // kFirstFree also holds 0 but has its own address, so one table can have both indexes.
    zex::core::SlotIndex *index = zex::core::slot_index(t, &kByKey, &fresh);
    // Filled once, when the index is new, in rising slot order and from slots in use alone. Later
    // rules come in through learn_rule.
    if (index && fresh)
        for (uint32_t i = 0; i < ZEXCONFIG_ACL_RULES_CNT; ++i)
            if (ZEXobject_in_use(&t->element[i])) index->add(rule_key(t->element[i].acl_name, t->element[i].rule), i);
    // Null when slot_index gives no index. Callers have to allow for that: learn_rule then does
    // nothing, and the search passes the null on.
    return index;
}
// The rule's slot now holds (or, once in use, will hold) its key: the index
// keeps the first slot of each key, as the walk finds it.
void learn_rule(const R *r) {
    const auto *t = static_cast<const RS *>(r->hdr.parent);
    // A rule that does not lie inside its parent's table has no slot number. Without this test the
    // subtraction r - t->element below would have no meaning.
    if (!t || r < t->element || r >= t->element + ZEXCONFIG_ACL_RULES_CNT) return;
    zex::core::SlotIndex *index = rule_index(t);
    if (!index) return;
    // The predicate reads the table and not the index: slot k counts only if it is in use with the
    // same number and list name as r.
    zex::core::learn_first_slot(*index, rule_key(r->acl_name, r->rule), static_cast<uint32_t>(r - t->element),
                                ZEXCONFIG_ACL_RULES_CNT, [&](uint32_t k) {
                                    const R &e = t->element[k];
                                    return ZEXobject_in_use(&e) && e.rule == r->rule && !strcmp(e.acl_name, r->acl_name);
                                });
}

// While a scope is open, the first free slot of the rule table is sought
// from a slot kept in a slot index of its own, below which every slot is in
// use: a load that fills the table then reads each slot about once instead
// of every slot before the free one at each create. A rule's init (its
// reset, an element dropped by the load, the table's init) frees its slot
// and lowers the kept slot.
const char kFirstFree = 0;
// The index of free slots has one entry, always under this key; what it holds is the slot to start
// from.
constexpr uint64_t kFreeKey = 0;
// Not filled in advance, unlike rule_index: nobody asks whether it is fresh.
zex::core::SlotIndex *free_index(const RS *t) { return zex::core::slot_index(t, &kFirstFree); }
void rule_freed(const R *r) {
    const auto *t = static_cast<const RS *>(r->hdr.parent);
    // Besides the slot test, this asks for an open scope first, so resetting a rule outside a load
    // leaves the indexes alone.
    if (!t || r < t->element || r >= t->element + ZEXCONFIG_ACL_RULES_CNT || !zex::core::index_scope_open()) return;
    zex::core::free_slot_learnt(free_index(t), kFreeKey, static_cast<uint32_t>(r - t->element));
}

// The first class map in use whose access-group matches name the list: the
// reason is appended and true answered.
bool class_map_names_acl(ZEXconfig_root_t *r, const char *name, ZEXobject_error_description *err) {
    for (const ZEXconfig_qos_class_map_t &cm : r->qos.class_maps.element) {
        if (!ZEXobject_in_use(&cm)) continue;
        // The comparison ends at the size of e.name, so it never reads past that field.
        for (const auto &e : cm.acls.element)
            if (ZEXobject_in_use(&e) && !strncmp(e.name, name, sizeof e.name)) {
                zex::err::append(err, "ip access-list '%s' is bound to class-map '%s'", name, cm.name);
                return true;
            }
    }
    return false;
}

// The bypass "filter" of a port: the access list its bypass node names.
const char *bypass_filter(const ZEXconfig_interfaces_port_t *p) {
    // The bypass node is read through a cast, as the port holds it under another type. The result
    // may be null, which ZEXconfig_acl_default tests before comparing.
    return reinterpret_cast<const ZEXconfig_interfaces_bypass_t *>(p->bypass)->filter;
}

// Direction 0 is the source range and any other value the destination range;
// ZEXconfig_check_acl_rules asks for 0 and 1.
const network_ip_port_range_t &range_of(const R &r, int direction) {
    return direction == 0 ? r.match.source_ports : r.match.destination_ports;
}

}  // namespace

// Splits a rule key: "web 10" gives the name "web" and the number 10. Both outputs are written
// only after every test has passed, so a refused key leaves them untouched.
bool zex::switching::parse_acl_rule_key(const char *fn, const char *key, char (&name)[ZEXCONFIG_ACL_NAME_SIZE], uint32_t *number) {
    // Larger than the name field, so that a list name too long for the field can be measured and
    // refused instead of cut.
    char buf[256];
    // Read as signed and stored as unsigned; format_acl_rule_name and add_acl_rule_number cast it
    // back, so a number is printed as it was read.
    int num = 0;
    const int n = zex::core::KeyScan(key).word(buf).num(num).result();
    // Both parts are required: "web" alone yields 1 and is refused.
    if (n != 2) return ZEXlog_is_ne(fn, __LINE__, "sscanf(name, \"%s %d\")", n, 2), false;
    if (strlen(buf) >= sizeof name) return ZEXlog_out_of_range(fn, __LINE__, "strlen(acl_name)", 1, strlen(buf), sizeof name - 1), false;
    strcpy(name, buf);
    *number = static_cast<uint32_t>(num);
    return true;
}

// The filter of a names request is a single word, the list name. A null filter or one without a
// word is refused, so there is no way to ask for the rules of all lists at once.
bool zex::switching::read_acl_names_filter(const char *fn, const char *filter, char (&list)[ZEXCONFIG_ACL_NAME_SIZE]) {
    if (!filter || zex::core::KeyScan(filter).word(list).count() != 1) return log_dbg("<%s> sscanf failed", fn), false;
    return true;
}

// Adds the bare number without the list name, since the caller has already narrowed the rules to
// one list.
int zex::switching::add_acl_rule_number(const char *fn, uint32_t rule, char **buffer, uint32_t *size, uint32_t *length) {
    char num[40];
    if (snprintf(num, sizeof num, "%d", static_cast<int>(rule)) <= 0) return log_dbg("<%s> ZEXconfig_snprintf failed", fn);
    return ZEXconfig_buffer_add(buffer, size, length, num) != 0 ? -1 : 0;
}

extern "C" {

ZEX_REFLECTION_INIT(acl, kAclDecl)
ZEX_REFLECTION_INIT(acl_rule_match, kMatchDecl)

ZEXobject_ref_t *ZEXconfig_acl_rule_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The lambda keeps the declaration constexpr although the byte-order callback is added after
    // zex::map has built it.
    static constexpr zex::NodeDecl decl = [] {
        zex::NodeDecl d = zex::map("acl_rule_ref_init", kRuleAttrs, kRuleChildren);
        d.cb.byte_order = ZEXconfig_acl_rule_byte_order;
        return d;
    }();
    return zex::build(slot, decl);
}

// Adapters: the typed list functions take no error description, while the callbacks of
// zex::Callbacks do. The rule table's functions have the callback signature themselves and are
// entered directly.
static int acls_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_acls_search(static_cast<LS *>(l), n, r);
}
static int acls_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_acls_alloc(static_cast<LS *>(l), n, r);
}

ZEXobject_ref_t *ZEXconfig_acls_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "acls_ref_init", ZEXobject_kind_list, ZEXCONFIG_ACLS_CNT,
        zex::ElementDecl{sizeof(L), ZEXconfig_acl_reflection_init, ZEXconfig_acl_name_get, ZEXconfig_acl_name_set, nullptr},
        zex::Callbacks{.search = acls_search_cb, .create = ZEXconfig_acls_create, .alloc = acls_alloc_cb});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_acl_rules_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Unlike the table of lists, this one has its own names_get, which answers the numbers of one
    // list's rules instead of full keys.
    static constexpr zex::NodeDecl decl = zex::list(
        "acl_rules_ref_init", ZEXobject_kind_list, ZEXCONFIG_ACL_RULES_CNT,
        zex::ElementDecl{sizeof(R), ZEXconfig_acl_rule_reflection_init, ZEXconfig_acl_rule_name_get,
                         ZEXconfig_acl_rule_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_acl_rules_names_get,
                       .search = ZEXconfig_acl_rules_search,
                       .create = ZEXconfig_acl_rules_create,
                       .alloc = ZEXconfig_acl_rules_alloc});
    return zex::build(slot, decl);
}

// ---- Records -----------------------------------------------------------------

void ZEXconfig_init_acl(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl)) return;
    zex::switching::init_acl_list(static_cast<L *>(o));
}

void ZEXconfig_init_acls(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acls)) return;
    mark_changed(o);
    // Each list gets the table as its parent; ZEXconfig_acl_default later takes it from the header
    // to initialise the list anew.
    for (auto &l : static_cast<LS *>(o)->element) ZEXconfig_init_acl(&l, o);
}

void ZEXconfig_init_acl_rule_match(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_rule_match)) return;
    auto *m = static_cast<M *>(o);
    m->protocol = 0;
    ZEXconfig_ip_address_wildcard_parse("0.0.0.0", "0.0.0.0", &m->source_ip);
    ZEXconfig_ip_address_wildcard_parse("0.0.0.0", "0.0.0.0", &m->destination_ip);
    ZEXconfig_mac_address_init_wildcard(&m->source_mac);
    ZEXconfig_mac_address_init_wildcard(&m->destination_mac);
    network_ip_port_range_init_any(&m->source_ports);
    network_ip_port_range_init_any(&m->destination_ports);
    // These four must agree with the defaults in kMatchAttrs. The dscp and ipp checks depend on
    // it: they take dscp >= 64 and ipp >= 8 as "not matched", while 0 is a real value.
    m->dscp = 64;
    m->ipp = 8;
    m->cos = 8;
    m->vid = 4095;
}

void ZEXconfig_init_acl_rule(void *o, void *parent) {
    // The functions of this file that work with the slot indexes do so inside zex::boundary or
    // boundary_void.
    zex::boundary_void(__func__, [&] {
        if (!ZEX_SWITCHING_HEADER(o, parent, acl_rule)) return;
        auto *r = static_cast<R *>(o);
        zex::switching::init_acl_rule_head(r);
        ZEXconfig_init_acl_rule_match(&r->match, r);
        // Comes last: by now the slot is out of use, and rule_freed needs the parent in the header
        // to find the table and the slot number.
        rule_freed(r);
    });
}

void ZEXconfig_init_acl_rules(void *o, void *parent) {
    if (!ZEX_SWITCHING_HEADER(o, parent, acl_rules)) return;
    mark_changed(o);
    // Every slot passes through the rule's own init, so an open scope learns of each one that it
    // is free.
    for (auto &r : static_cast<RS *>(o)->element) ZEXconfig_init_acl_rule(&r, o);
}

int ZEXconfig_acl_rule_action_parse(const char *text, uint32_t *value) { return zex::enums::parse(kAction, text, value); }
const char *ZEXconfig_acl_rule_action_stringize(uint32_t value) {
    return zex::enums::stringize(kAction, __func__, value);
}

// Swapping is its own inverse: a second call with the same order restores the number. A swapped
// number no longer matches its key in a search.
int ZEXconfig_acl_rule_byte_order(void *rule, int order) { return zex::switching::swap_acl_rule<R>(__func__, rule, order); }

// ---- Names -------------------------------------------------------------------

const char *ZEXconfig_acl_name_get(const void *acl) {
    if (!zex::given(__func__, __LINE__, {{acl, "o"}})) return nullptr;
    const auto *l = static_cast<const L *>(acl);
    // A list without a name answers null, not an empty string.
    return l->name[0] ? l->name : nullptr;
}

// Only stores the name. Whether another list already bears it is not looked at here.
int ZEXconfig_acl_name_set(void *acl, const char *name) { return zex::switching::set_acl_list_name<L>(__func__, acl, name); }

const char *ZEXconfig_acl_rule_name_get(const void *rule) {
    // One buffer for all calls: the next call overwrites the text, so a caller that needs two
    // names at once, or keeps one, has to copy it.
    static char buf[40];
    return zex::switching::format_acl_rule_name<R>(__func__, rule, buf);
}

int ZEXconfig_acl_rule_name_set(void *rule, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // operator(), which would be useless in the log. The same holds for the other lambdas
        // below.
        const int rc = zex::switching::set_acl_rule_name<R>("ZEXconfig_acl_rule_name_set", rule, name);
        // Only after the key is stored, since learn_rule reads it from the rule. If the name was
        // refused, the rule keeps its old key and the index needs no change.
        if (rc == 0) learn_rule(static_cast<const R *>(rule));
        return rc;
    });
}

// ---- List operations -----------------------------------------------------------

int ZEXconfig_acls_alloc(LS *acls, const char *name, void *root) {
    // The name must be given but plays no part in choosing the slot; the lowest free one is taken.
    if (!list_args(__func__, acls, name, root)) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_ACLS_CNT; ++i)
        if (!ZEXobject_in_use(&acls->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_acls_search(LS *acls, const char *name, void *root) {
    if (!list_args(__func__, acls, name, root)) return -1;
    // The in-use test comes first, so the name of a free slot is never compared. Should two lists
    // in use share a name, the lower slot answers.
    for (uint32_t i = 0; i < ZEXCONFIG_ACLS_CNT; ++i)
        if (ZEXobject_in_use(&acls->element[i]) && !strcmp(acls->element[i].name, name)) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_acls_create(void *acls, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    auto *t = static_cast<LS *>(acls);
    const int i = ZEXconfig_acls_alloc(t, name, root);
    if (i < 0) {
        // The -1 above stands for a full table and for a missing argument alike. The message is
        // written only when all arguments were there, so that it does not blame the table for the
        // wrong reason.
        if (t && name && root) zex::err::write(err, "Maximum number of access lists: %d, delete some first", ZEXCONFIG_ACLS_CNT);
        return -1;
    }
    // Only takes the slot. The list still has the name it had, so the caller has to follow with
    // ZEXconfig_acl_name_set before a search can find it.
    ZEXobject_set_in_use(&t->element[i], 1);
    mark_changed(&t->element[i]);
    return i;
}

int ZEXconfig_acl_rules_alloc(void *rules, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!list_args("ZEXconfig_acl_rules_alloc", rules, name, root)) return -1;
        auto *t = static_cast<RS *>(rules);
        // The predicate asks the table itself whether a slot is free, whatever the index holds.
        return zex::core::first_free_slot(free_index(t), kFreeKey, ZEXCONFIG_ACL_RULES_CNT,
                                          [t](uint32_t i) { return !ZEXobject_in_use(&t->element[i]); });
    });
}

int ZEXconfig_acl_rules_search(void *rules, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!list_args("ZEXconfig_acl_rules_search", rules, name, root)) return -1;
        char n[ZEXCONFIG_ACL_NAME_SIZE];
        uint32_t number;
        // A key that does not parse is answered like a rule that does not exist, with -1.
        if (!parse_acl_rule_key("ZEXconfig_acl_rules_search", name, n, &number)) return -1;
        auto *t = static_cast<RS *>(rules);
        // The full comparison of a slot with the wanted key. It is needed with the index too: a
        // rule that was renamed or reset may still be entered under its old hash.
        const auto is = [&](uint32_t i) {
            const R &r = t->element[i];
            return ZEXobject_in_use(&r) && r.rule == number && !strcmp(r.acl_name, n);
        };
        zex::core::SlotIndex *index = rule_index(t);
        // Without an index the key is not used, so the hash is not computed and 0 is passed in its
        // place.
        return zex::core::first_slot_by_key(index, index ? rule_key(n, number) : 0, ZEXCONFIG_ACL_RULES_CNT, is);
    });
}

int ZEXconfig_acl_rules_create(void *rules, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    // Tested here as well as in the alloc below, so that a missing argument never leads to the
    // message about a full table.
    if (!list_args(__func__, rules, name, root)) return -1;
    char n[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t number;
    // The parsed key is not stored; parsing only refuses a bad name before a slot is taken for it.
    // ZEXconfig_acl_rule_name_set writes the key afterwards and enters it in the index.
    if (!parse_acl_rule_key(__func__, name, n, &number)) return -1;
    auto *t = static_cast<RS *>(rules);
    const int i = ZEXconfig_acl_rules_alloc(t, name, root, err);
    if (i < 0)
        return zex::err::write(err, "Maximum number of access list rules: %d, delete some first", ZEXCONFIG_ACL_RULES_CNT), -1;
    ZEXobject_set_in_use(&t->element[i], 1);
    mark_changed(&t->element[i]);
    return i;
}

int ZEXconfig_acl_rules_names_get(void *, void *rules, const char *filter, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{rules, "o"}})) return -1;
    char list[ZEXCONFIG_ACL_NAME_SIZE];
    if (!zex::switching::read_acl_names_filter(__func__, filter, list)) return -1;
    // The numbers come out in slot order, which need not be numeric order. A list without rules
    // adds nothing and still answers 0.
    for (const R &r : static_cast<RS *>(rules)->element)
        if (ZEXobject_in_use(&r) && !strcmp(r.acl_name, list) && zex::switching::add_acl_rule_number(__func__, r.rule, buffer, size, length) != 0)
            return -1;
    return 0;
}

// ---- Reset guards ----------------------------------------------------------------

int ZEXconfig_acl_rule_default(void *rule, void *, ZEXobject_error_description *, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return -1;
    auto *r = static_cast<R *>(rule);
    // The object arrives as a bare pointer; its header type is checked before anything is cleared.
    if (r->hdr.type != ZEXconfig_type__acl_rule) return -1;
    // Saved before the clear, because the init below needs it to tie the rule to its table again,
    // and rule_freed finds the slot through it.
    void *parent = r->hdr.parent;
    ZEXobject_clear(r);
    ZEXconfig_init_acl_rule(r, parent);
    return 0;
}

// Resets a list together with its rules. All guards run first, so a list still bound to a port,
// port-channel or class map is refused with nothing changed.
int ZEXconfig_acl_default(void *acl, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{acl, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(acl);
    if (l->hdr.type != ZEXconfig_type__acl) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // A list counts as used by an interface if it is bound in either direction.
    const auto named = [&](const ZEXconfig_interfaces_switchport_t &sw) {
        return names_acl(sw.in_acl, l->name) || names_acl(sw.out_acl, l->name);
    };
    // A port can name the list in one more place than a port-channel: the filter of its bypass
    // node.
    const auto port_hit = [&](ZEXconfig_interfaces_port_t *p) {
        const char *filter = bypass_filter(p);
        return named(p->switchport) || (filter && names_acl(filter, l->name));
    };
    if (zex::switching::acl_bound(r, "ip", l->name, port_hit, [&](ZEXconfig_interfaces_trunk_t *t) { return named(t->switchport); }, err))
        return -1;
    if (class_map_names_acl(r, l->name, err)) return -1;
    // The rules go before the list: they are found by l->name, which the clear of the list wipes.
    // Disabled rules go too, so that none is left to a later list of the same name.
    for (R &rule : r->acl_rules.element) {
        if (!ZEXobject_in_use(&rule) || strcmp(rule.acl_name, l->name)) continue;
        // If this fails, the rules reset before it stay reset and the list itself remains.
        if (ZEXconfig_acl_rule_default(&rule, root, err, 2) != 0)
            return log_err("<%s> can't delete acl ip rule '%s %d'", __func__, rule.acl_name, static_cast<int>(rule.rule));
    }
    void *parent = l->hdr.parent;
    ZEXobject_clear(l);
    ZEXconfig_init_acl(l, parent);
    return 0;
}

// ---- Checks ----------------------------------------------------------------------

int ZEXconfig_check_acl_rule_enable(void *root, void *rule, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, rule, value, size, err);
    // A negative answer is an error; a positive one ends the check at once as passed.
    if (pro) return pro < 0 ? -1 : 0;
    auto *rt = static_cast<ZEXconfig_root_t *>(root);
    const R &r = *static_cast<const R *>(rule);
    // The list is looked up in the root passed in, so a rule is checked against the configuration
    // it belongs to.
    const int idx = ZEXconfig_acls_search(&rt->acls, r.acl_name, root);
    if (idx < 0) {
        // A rule is created without its list; an enabled one is refused here.
        ZEXlog_out_of_range(__func__, __LINE__, "acl_idx", 0, idx, ZEXCONFIG_ACLS_CNT - 1);
        zex::err::replace(err, "check rule %d in ip access-list '%s': ip access-list '%s' is not found",
                          static_cast<int>(r.rule), r.acl_name, r.acl_name);
        return -1;
    }
    // The heading is written before it is known whether anything is missing; each gap then adds a
    // line below it, and a complete rule has the text cleared at the end. Whatever err held before
    // is lost either way.
    zex::err::replace(err, "please, set these parameters for rule %d in ip access-list '%s':", static_cast<int>(r.rule), r.acl_name);
    bool missing = false;
    // Notes a gap and goes on, so that the user sees every missing parameter in one answer instead
    // of one per attempt.
    auto line = [&](const char *text, const char *dbg) {
        zex::err::append(err, "%s", text);
        log_dbg("<%s> not specified: %s", "ZEXconfig_check_acl_rule_enable", dbg);
        missing = true;
    };
    const M &m = r.match;
    if (r.action == ZEXCONFIG_ACL_ACTION_NONE) line("\n\t 'action'", "action");
    if (!ZEXconfig_ip_address_wildcard_is_valid(&m.source_ip)) line("\n\t 'match source-address'", "source-ip");
    if (!ZEXconfig_ip_address_wildcard_is_valid(&m.destination_ip)) line("\n\t 'match destination-address'", "destination-ip");
    if (m.protocol == kProtoNone) line("\n\t 'match protocol'", "protocol-id");
    // Here the fault is a port match that is present, not one that is absent: protocol 1 with
    // destination port 80 gets the 'match destination-port' line, while protocol 6 with the same
    // port passes.
    if (!tcp_or_udp(m.protocol)) {
        if (!network_ip_port_range_is_any(&m.destination_ports))
            line("\n\t 'match destination-port'", "destination-port for TCP or UDP");
        if (!network_ip_port_range_is_any(&m.source_ports)) line("\n\t 'match source-port'", "source-port for TCP or UDP");
    }
    if (missing) return -1;
    zex::err::clear(err);
    return 0;
}

int ZEXconfig_check_acl_rule(ZEXconfigs *cfgs, R *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {rule, "o"}})) return -1;
    // Unused and disabled rules pass unchecked, which is what allows a half-written rule to be
    // stored.
    if (!ZEXobject_in_use(rule) || rule->enable != 1) return 0;
    // The lists are looked up in the candidate configuration.
    if (ZEXconfig_check_acl_rule_enable(&cfgs->candidate, rule, &rule->enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_acl_rule_enable failed", __func__);
    return 0;
}

// Checks the rule even if it is disabled or out of use, unlike ZEXconfig_check_acl_rule;
// ZEXconfig_check_specified_acl filters before it calls.
int ZEXconfig_check_specified_acl_rule(void *root, R *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return -1;
    if (ZEXconfig_check_acl_rule_enable(root, rule, &rule->enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_acl_rule_enable failed", __func__);
    return 0;
}

int ZEXconfig_check_specified_acl(void *root, L *acl, RS *rules, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {acl, "o"}, {rules, "acl_rules"}, {err, "err"}})) return -1;
    if (!ZEXobject_in_use(acl)) return 0;
    int counted = 0;
    for (R &r : rules->element) {
        // Disabled rules are neither checked nor counted, so a list holding nothing else ends in
        // the error below.
        if (!ZEXobject_in_use(&r) || strcmp(r.acl_name, acl->name) || !r.enable) continue;
        ++counted;
        if (ZEXconfig_check_specified_acl_rule(root, &r, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_specified_acl_rule failed", __func__);
    }
    // Stricter than ZEXconfig_check_acl, which accepts a list without enabled rules.
    if (!counted) return zex::err::append(err, "check ip access-list '%s': no enabled rules.", acl->name), -1;
    return 0;
}

int ZEXconfig_check_acl(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return -1;
    // Tested before the index is used to reach the element.
    if (idx >= ZEXCONFIG_ACLS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_ACLS_CNT - 1), -1;
    ZEXconfig_root_t &root = cfgs->candidate;
    const L &l = root.acls.element[idx];
    if (!ZEXobject_in_use(&l)) return 0;
    // Disabled rules of the list get this far but pass in ZEXconfig_check_acl_rule.
    for (R &r : root.acl_rules.element)
        if (ZEXobject_in_use(&r) && !strcmp(r.acl_name, l.name) && ZEXconfig_check_acl_rule(cfgs, &r, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_acls(ZEXconfigs *cfgs, LS *acls, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{acls, "o"}})) return -1;
    // The slots in use are taken from acls, while ZEXconfig_check_acl reads the same slot number
    // in the candidate.
    for (uint32_t i = 0; i < ZEXCONFIG_ACLS_CNT; ++i)
        if (ZEXobject_in_use(&acls->element[i]) && ZEXconfig_check_acl(cfgs, i, err) != 0) return -1;
    return 0;
}

// The comparators this rule adds for one direction: 2 if it is the first in the table to use its
// range, otherwise 0. With TCP source range 1000-2000 in slots 3 and 7, slot 3 meets itself first
// and pays 2; slot 7 meets slot 3 first and pays 0.
int calc_number_of_comparators(RS *rules, R *rule, int direction) {
    if (!zex::given(__func__, __LINE__, {{rules, "acl_rules"}, {rule, "acl_rule"}})) return 0;
    const network_ip_port_range_t &range = range_of(*rule, direction);
    // A single port, or no port match at all, needs no comparator.
    if (range.first == range.last || network_ip_port_range_is_any(&range)) return 0;
    for (R &other : rules->element) {
        if (!ZEXobject_in_use(&other)) continue;
        // Reaching the rule itself means no earlier slot has the range. This test has to come
        // before the comparison, or the rule would match itself and cost nothing.
        if (&other == rule) return 2;
        // Only the same direction is compared: one range used as source in one rule and as
        // destination in another is paid twice.
        const network_ip_port_range_t &o = range_of(other, direction);
        if (!network_ip_port_range_is_any(&o) && network_ip_port_range_cmp(&o, &range) == 0 &&
            other.match.protocol == rule->match.protocol)
            return 0;
    }
    // Reached only for a rule that is not an element in use of this table.
    return 2;
}

int ZEXconfig_check_acl_rules(ZEXconfigs *cfgs, RS *rules, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {rules, "o"}, {err, "err"}})) return -1;
    zex::err::clear(err);
    // Completeness comes first; the budget is counted only when every enabled rule has passed.
    for (R &r : rules->element)
        if (ZEXobject_in_use(&r) && ZEXconfig_check_acl_rule(cfgs, &r, err) != 0) return -1;
    // The switch has 8 port-range comparators per protocol; each distinct
    // range takes 2, paid by the first rule that uses it.
    constexpr int kComparators = 2 * kRangesPerProtocol;
    int tcp = 0, udp = 0;
    for (R &r : rules->element) {
        // Disabled rules count towards the budget as well; only unused slots and other protocols
        // are left out.
        if (!ZEXobject_in_use(&r) || !tcp_or_udp(r.match.protocol)) continue;
        int &counter = r.match.protocol == kTcp ? tcp : udp;
        // Four TCP ranges make 8 and fit; a fifth makes 10 and is refused. Each call walks the
        // table up to the rule's own slot, so the work grows with the square of the rules that
        // have ranges.
        counter += calc_number_of_comparators(rules, &r, 0) + calc_number_of_comparators(rules, &r, 1);
        if (udp > kComparators)
            return zex::err::write(err, "error - Maximum number of UDP ranges for ACL is %d", kRangesPerProtocol), -1;
        if (tcp > kComparators)
            return zex::err::write(err, "error - Maximum number of TCP ranges for ACL is %d", kRangesPerProtocol), -1;
    }
    return 0;
}

// ---- Match checks ------------------------------------------------------------------

#define MATCH_PROLOGUE()                                                 \
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1; \
    if (!zex::given(__func__, __LINE__, {{match, "o"}})) return -1;   \
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;   \
    if (!value && size) return zex::null_line(__func__, __LINE__, "ptr", -1); \
    if (value && !size) return ZEXlog_is_eq_u(__func__, __LINE__, "size", 0, 0), -1; \
    const M &m = *static_cast<const M *>(match)

// Copies the bytes instead of casting the pointer, so value need not be aligned. It always reads
// four bytes, whatever size the caller gave.
static uint32_t u32_value(const void *v) {
    uint32_t u;
    memcpy(&u, v, 4);
    return u;
}

int ZEXconfig_check_acl_rule_match_protocol(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // After the prologue value and size are either both given or both absent, so in the match
    // checks a null value means that the attribute is being unset.
    MATCH_PROLOGUE();
    const bool ports_any = network_ip_port_range_is_any(&m.source_ports) && network_ip_port_range_is_any(&m.destination_ports);
    // Unsetting is refused while a port match exists, because the ports would be left without TCP
    // or UDP.
    if (!value) {
        if (ports_any) return 0;
        return zex::err::append(err, "check ACL match 'protocol': attempt to unset TCP/UDP protocol with some match by port"), -1;
    }
    // With port 80 set, a change from 6 to 17 passes and a change to 1 is refused. Without port
    // matches any protocol is accepted here.
    if (ports_any || tcp_or_udp(u32_value(value))) return 0;
    log_dbg("<%s> Can't set if source or destination port match set", __func__);
    return zex::err::append(err, "To set protocol, first delete source and destination port match:\n\tno match source-port\n\tno match destination-port"), -1;
}

int ZEXconfig_check_acl_rule_match_ipp(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err) {
    MATCH_PROLOGUE();
    // DSCP and IP precedence exclude each other, and 64 or more means DSCP is not matched. A DSCP
    // of 0 is a real match and blocks too. The new value is not read, and unsetting always passes.
    if (!value || m.dscp >= 64) return 0;
    log_dbg("<%s> Can't set, when already matching by DSCP", __func__);
    return zex::err::append(err, "Can't match by IP precedence, when already matching by DSCP:\n\tno match dscp"), -1;
}

int ZEXconfig_check_acl_rule_match_dscp(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err) {
    MATCH_PROLOGUE();
    // The counterpart of the ipp check: a precedence of 0 to 7 blocks a DSCP match, 8 leaves it
    // free.
    if (!value || m.ipp >= 8) return 0;
    log_dbg("<%s> Can't set, when already matching by IP precedence", __func__);
    return zex::err::append(err, "Can't match by DSCP, when already matching by IP precedence:\n\tno match ip-precedence"), -1;
}

int ZEXconfig_check_acl_rule_match_source_port_range(void *root, void *match, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    MATCH_PROLOGUE();
    // Looks at the protocol the rule already holds, so the protocol has to be set before the
    // ports. With the protocol check this fixes the order: protocol first when adding, ports first
    // when removing.
    if (!value || tcp_or_udp(m.protocol)) return 0;
    log_dbg("<%s> Can't set source port if protocl not TCP/UDP", __func__);
    return zex::err::append(err, "To set source port match, first set protocol match to 'tcp' or 'udp'"), -1;
}

int ZEXconfig_check_acl_rule_match_destination_port_range(void *root, void *match, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err) {
    MATCH_PROLOGUE();
    // The same rule for the destination; each direction has its own check so that the message
    // names the right one.
    if (!value || tcp_or_udp(m.protocol)) return 0;
    log_dbg("<%s> Can't set destination port if protocl not TCP/UDP", __func__);
    return zex::err::append(err, "To set destination port match, first set protocol match to 'tcp' or 'udp'"), -1;
}

}  // extern "C"
