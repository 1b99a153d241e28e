// Prefix lists, IPv4 ("pls") and IPv6 ("ipv6-pls"): two families of 50 lists
// with 500 rules each, on the same records. A rule matches either a prefix
// (its name holds "/") or the prefixes of a network object group. The two
// families differ only in type ids, the address family and a few texts, so
// one template serves both.
#include <cstdio>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "internal.hpp"
#include "route_map_internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/objects.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using PLS = ZEXconfig_routing_pls_t;
using PL = ZEXconfig_routing_pl_t;
using PLES = ZEXconfig_routing_ples_t;
using PLE = ZEXconfig_routing_ple_t;

// Everything Ops and the check functions need to tell the families apart is read from here, so a
// new difference between them belongs in this struct and not in an `if` on the version.
struct Family {
    uint32_t pls_type, pl_type, ples_type, ple_type;
    // The same number is handed to ZEXconfig_routing_pl_check_if_used before a list is reset.
    uint32_t version;  // 1 IPv4, 2 IPv6 (object-group queries)
    // A byte offset: both tables have the type PLS, so this number alone picks the family's table
    // in family_lists().
    size_t pls_offset;  // in the routing record
    const char *label;  // "prefix-list" / "IPv6 prefix-list"
    // Kept apart from `label` because the IPv6 texts differ in case: "IPv6 prefix-list" in the
    // group messages, "ipv6 prefix-list" in the ge/le message.
    const char *order_label;  // the bounds message's own spelling
    const char *prefix_word;  // "IP prefix" / "IPv6 prefix"
    // A printf format that ples_create() fills with one int, the rule limit. A changed text must
    // keep exactly one %d.
    const char *full_rules;
    bool rule_defaults;  // "ge", "le", "eq" declare the default 0
};

// The initialisers are positional, so they must follow the field order of Family. Several
// neighbours share a type (four uint32_t ids, four texts), and a swap among those would still
// compile.
constexpr Family kV4{ZEXconfig_type__routing_pls, ZEXconfig_type__routing_pl, ZEXconfig_type__routing_ples,
                     ZEXconfig_type__routing_ple, 1, offsetof(ZEXconfig_routing_t, pls), "prefix-list", "prefix-list",
                     "IP prefix", "Maximum number of rules in prefix-list: %d", true};
constexpr Family kV6{ZEXconfig_type__routing_ipv6_pls, ZEXconfig_type__routing_ipv6_pl, ZEXconfig_type__routing_ipv6_ples,
                     ZEXconfig_type__routing_ipv6_ple, 2, offsetof(ZEXconfig_routing_t, ipv6_pls), "IPv6 prefix-list",
                     "ipv6 prefix-list", "IPv6 prefix", "Maximum number of rules in prefix-list: %d, delete some first", false};

// The common argument test of the search and alloc functions. The name must be given even to the
// alloc functions, which don't look at it otherwise.
bool args_ok(const char *fn, const void *list, const char *name, const void *root) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return false;
    return true;
}

// The step through uint8_t * makes pls_offset count bytes. Without it the offset would be scaled
// by the size of the routing record.
PLS *family_lists(void *root, const Family &f) {
    return reinterpret_cast<PLS *>(reinterpret_cast<uint8_t *>(&as_root(root)->routing) + f.pls_offset);
}

// The prefix list whose rule table is `ples`, among the family's lists of the root.
const PL *owner_of(void *root, const PLES *ples, const Family &f, const char *fn) {
    // The match is by address, not by name: a PLES is embedded in its PL, so the same address
    // means the same list. A copy of a rule table, a table of the other family or one under
    // another root finds no owner, and the caller gets null.
    const PL *owner = nullptr;
    for (const PL &pl : family_lists(root, f)->element)
        if (&pl.ples == ples) {
            owner = &pl;
            break;
        }
    return zex::given(fn, __LINE__, {{owner, "name_pl"}}) ? owner : nullptr;
}

// The top node of a record's parent chain; it must be a root record.
void *root_above(const void *node, const char *fn) {
    // `node` must not be null, since its header is read at once. The climb ends at the first
    // record without a parent, so a record that hangs under nothing ends at itself and fails the
    // type test below.
    const auto *h = static_cast<const ZEXobject_header_t *>(node);
    while (h->parent) h = static_cast<const ZEXobject_header_t *>(h->parent);
    if (h->type != ZEXconfig_type__root) {
        ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", fn, __LINE__, static_cast<int>(h->type), "ZEXconfig");
        return nullptr;
    }
    return const_cast<ZEXobject_header_t *>(h);
}

// Parses a prefix rule's name; 0, or -1 with the reason written.
int parse_rule_prefix(const char *name, network_ip_prefix_route_t *p, ZEXobject_error_description *err) {
    // Two tests in order: the text must parse as a prefix, and the result must then be a subnet
    // address. `err` may be null here; the reason is then dropped, but the result is still -1.
    network_ip_prefix_init(p);
    if (network_ip_parse_prefix_route(name, p) != 0) {
        if (err) zex::err::write(err, "can't parse prefix '%s'", name);
        return -1;
    }
    if (!network_ip_prefix_route_is_subnet(p)) {
        if (err) zex::err::write(err, "prefix '%s' is not subnet address", name);
        return -1;
    }
    return 0;
}

// Refuses a rule whose lower bound `ge` exceeds its upper bound `le`. The owning list is needed
// just for its name in the message, but it is looked up first, so a table that isn't among the
// root's lists fails even when the bounds are in order. `eq` plays no part.
int check_prefix_length(void *root, const PLE *ple, const PLES *ples, ZEXobject_error_description *err,
                        const Family &f, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {ple, "ple"}, {ples, "ples"}, {err, "err"}})) return -1;
    const PL *pl = owner_of(root, ples, f, fn);
    if (!pl) return -1;
    const auto ge = static_cast<int32_t>(ple->ge), le = static_cast<int32_t>(ple->le);
    // A bound of 0 means "not set", and the order matters only when both are set. ge 24 with le 16
    // is refused; ge 16 with le 24, ge 24 with le 24, and ge 24 with le 0 all pass.
    if (ge <= 0 || le <= 0 || ge <= le) return 0;
    // The comma operator drops the result of write() and makes the function return -1. The same
    // form is used for the other one-line failures.
    return zex::err::write(err, "check %s '%s': minimum prefix length can not be greater than the maximum", f.order_label, pl->name), -1;
}

// Checks a rule that names a network object group. It serves two moments: with `ple` null, before
// the rule exists, it tests just the group itself; with a rule given, it goes on to test the
// rule's bounds against the group's prefixes. The result is 0, or -1 on failure.
int check_group_rule(void *root, const PLE *ple, const char *group, const PLES *ples, ZEXobject_error_description *err,
                     const Family &f, const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        // `ple` is left out of this list on purpose, because null is a valid value for it here.
        if (!zex::given(fn, __LINE__, {{root, "root"}, {group, "name"}, {ples, "ples"}, {err, "err"}})) return -1;
        const PL *pl = owner_of(root, ples, f, fn);
        if (!pl) return -1;
        auto &groups = as_root(root)->object_group.networks;
        const int idx = ZEXobject_SORTED_LIST_search_element_idx(&groups, group, root);
        // The table holds pointers, so an index that leads to an empty slot is treated like a name
        // that wasn't found.
        if (idx < 0 || !groups.element[idx])
            return zex::err::write(err, "check %s '%s': specified network object group '%s' does not exist", f.label, pl->name, group), -1;
        const void *g = groups.element[idx];
        // The units set is taken from the root that the group itself hangs under, found by
        // climbing its parents, and not from the `root` argument.
        void *groot = root_above(g, fn);
        if (!zex::given(fn, __LINE__, {{groot, "root"}})) return -1;
        const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(groot);
        ZEXobject_units_set out = 0;
        // Both group queries have three outcomes: below 0 the query itself failed, which is
        // logged; 0 means the condition doesn't hold, and `out` names the units concerned; above 0
        // the check goes on.
        const int none = ZEXconfig_og_network_no_iprange_exist(units, g, f.version, &out);
        if (none < 0) return ZEXlog_is_eq(fn, __LINE__, "is_noexist", none, 0), -1;
        if (none == 0) {
            zex::err::append(err, "check %s '%s': specified network object group '%s' includes address range", f.label, pl->name, group);
            // The units are added after the text, to the same error record, so the message tells
            // which units the group fails on.
            ZEXobject_error_description_add_units(err, &out);
            return -1;
        }
        // Cleared so that units noted by the first query can't show up in the report of the
        // second.
        out = 0;
        // The version limits the query to the family's own prefixes, so a group that holds nothing
        // but IPv4 networks is refused in an IPv6 list.
        const int any = ZEXconfig_og_network_any_prefix_exist(units, g, f.version, &out);
        if (any < 0) return ZEXlog_is_eq(fn, __LINE__, "is_exist", any, 0), -1;
        if (any == 0) {
            zex::err::append(err, "check %s '%s': specified network object group '%s' must describe at least one %s", f.label,
                             pl->name, group, f.prefix_word);
            ZEXobject_error_description_add_units(err, &out);
            return -1;
        }
        // ples_create() passes no rule, so its check ends here: there are no bounds yet to
        // compare.
        if (!ple) return 0;
        if (ple->ge == 0 && ple->le != 0) {
            network_ip_prefix_t longer;
            network_ip_prefix_init(&longer);
            int32_t unit = 0;
            const int in = ZEXconfig_og_network_prefix_len_in_range(units, g, f.version, 0, static_cast<int32_t>(ple->le), &longer, &unit);
            if (in < 0) return ZEXlog_is_eq(fn, __LINE__, "is_in_range", in, 0), -1;
            if (in == 0) {
                zex::err::append(err, "check prefix-list '%s': network %s can't contain subnets, which is equal or less than /%d",
                                 pl->name, prefix_text(longer).c_str(), static_cast<int>(ple->le));
                // This query gives back one unit number and not a set, so the set is built here:
                // unit 2 becomes 1 << 2 = 4. The mask keeps the shift within 0 to 7.
                ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << (unit & 7));
                ZEXobject_error_description_add_units(err, &one);
                return -1;
            }
        }
        // Last, because it needs no group data. It looks up the owning list again for its own
        // message.
        return check_prefix_length(root, ple, ples, err, f, fn);
    });
}

// Element names: the list's and the rule's 32-byte name field.
const char *name_of(const char *field, const void *o, const char *fn) {
    // An empty name field gives null and not an empty text. This is the state after init_pl() or
    // init_ple(), so a record that hasn't been named yet reports no name.
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return nullptr;
    return field[0] ? field : nullptr;
}
// The parameter is a reference to the array, so `sizeof field` is 32; with a plain pointer it
// would be the pointer's size. snprintf ends the text with a zero in any case, so at most 31
// characters of the name are kept.
int set_name(char (&field)[32], const void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    snprintf(field, sizeof field, "%s", name);
    return 0;
}

// The list's name isn't an attribute: it goes through the name getter and setter in pls_decl.
constexpr zex::AttrDecl kPlAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(PL, description), "description"),
};
// The name and `is_prefix` are absent on purpose: the name goes through the element's getter and
// setter, and the flag is derived from it by ples_private().
constexpr zex::AttrDecl kPleAttrsV4[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PLE, is_permit), "is_permit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, ge), "ge").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, le), "le").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, eq), "eq").dflt(0),
};
// The same four fields without declared defaults, which is why the table can't be shared. In
// memory the bounds still start at 0, as init_ple() sets them.
constexpr zex::AttrDecl kPleAttrsV6[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(PLE, is_permit), "is_permit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, ge), "ge"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, le), "le"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(PLE, eq), "eq"),
};

// The upgrade of the default-route filter writes "is_prefix" into the rule it
// makes; the rule's name tells that flag, so a load passes it over.
constexpr const char *kPlePassed[] = {"is_prefix"};
// zex::leaf() isn't given the passed keys, so they are set on its result. It must stay constexpr,
// because Ops::ple_decl is a constant built from it.
constexpr zex::NodeDecl rule_decl(const char *build_name, std::span<const zex::AttrDecl> attrs) {
    zex::NodeDecl d = zex::leaf(build_name, attrs);
    d.passed_keys = kPlePassed;
    return d;
}

// ---- Records and lists, for one family: V is the family's traits struct
// (below), which names its Family and the C entry points its tables and
// inits hand to the framework.

template <class V>
struct Ops {
    // Control goes back and forth between this template and the C functions: Ops<V4>::init_ples
    // calls V4::init_ple, which is ZEXconfig_init_routing_ple, which calls Ops<V4>::init_ple. `fn`
    // is the __func__ of the C function, so a log line names the entry point of the right family.
    static constexpr const Family &F = V::f;
    static void init_ple(void *o, void *parent, const char *fn) {
        // When init_header() refuses the record, none of the fields below are touched.
        if (!zex::init_header(o, parent, F.ple_type, V::ple_ref, fn, __LINE__, false)) return;
        auto *r = static_cast<PLE *>(o);
        r->is_prefix = 0;
        memset(r->name, 0, sizeof r->name);
        r->is_permit = 0;
        // Zero is what the checks read as "no bound", so a fresh rule has no length limits.
        r->ge = r->le = r->eq = 0;
    }
    static void init_ples(void *o, void *parent, const char *fn) {
        if (!zex::init_header(o, parent, F.ples_type, V::ples_ref, fn, __LINE__)) return;
        // Each rule gets this table as its parent. That link is what ple_default() reads when it
        // sets a rule up again in place.
        for (PLE &r : static_cast<PLES *>(o)->element) V::init_ple(&r, o);
    }
    static void init_pl(void *o, void *parent, const char *fn) {
        if (!zex::init_header(o, parent, F.pl_type, V::pl_ref, fn, __LINE__, false)) return;
        auto *l = static_cast<PL *>(o);
        memset(l->name, 0, sizeof l->name);
        memset(l->description, 0, sizeof l->description);
        // The rule table is part of the list record, so setting up one list also sets up its 500
        // rules.
        V::init_ples(&l->ples, l);
    }
    static void init_pls(void *o, void *parent, const char *fn) {
        if (!zex::init_header(o, parent, F.pls_type, V::pls_ref, fn, __LINE__)) return;
        // This reaches every rule of every list: 50 lists with 500 rules each, 25000 rule records
        // in one call.
        for (PL &l : static_cast<PLS *>(o)->element) V::init_pl(&l, o);
    }

    // Finds the first free slot but doesn't claim it: two calls with no create in between give the
    // same index. The result -1 stands both for a full table and for a missing argument, and
    // pls_create() has to tell the two apart.
    static int pls_alloc(void *list, const char *name, void *root, const char *fn) {
        if (!args_ok(fn, list, name, root)) return -1;
        auto *t = static_cast<PLS *>(list);
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_PLS_CNT; ++i)
            if (!ZEXobject_in_use(&t->element[i])) return static_cast<int>(i);
        return -1;
    }
    // Compares whole names, case included, and returns the slot index from 0 to 49. Slots not in
    // use are passed over whatever their name field holds. -1 means not found or a missing
    // argument.
    static int pls_search(const void *list, const char *name, void *root, const char *fn) {
        if (!args_ok(fn, list, name, root)) return -1;
        const auto *t = static_cast<const PLS *>(list);
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_PLS_CNT; ++i)
            if (ZEXobject_in_use(&t->element[i]) && strcmp(t->element[i].name, name) == 0) return static_cast<int>(i);
        return -1;
    }
    // Claims a slot and returns its index. It neither stores `name` nor looks for a list that
    // already has it; the name is written separately by pl_name_set().
    static int pls_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{err, "err"}})) return -1;
        const int i = pls_alloc(list, name, root, fn);
        if (i < 0) {
            // pls_alloc() also gives -1 for a null argument, and then "maximum number" would be
            // the wrong reason. The text is written just when all arguments were there, so the
            // table must be full.
            if (list && name && root) zex::err::write(err, "Maximum number of prefix-lists: %d, delete some first", ZEXCONFIG_ROUTING_PLS_CNT);
            return -1;
        }
        PL &l = static_cast<PLS *>(list)->element[i];
        ZEXobject_set_in_use(&l.hdr, 1);
        mark_changed(&l);
        return i;
    }
    // Works like pls_alloc() on the 500 rule slots: it reports the first free one and leaves it
    // unclaimed.
    static int ples_alloc(void *list, const char *name, void *root, const char *fn) {
        if (!args_ok(fn, list, name, root)) return -1;
        auto *t = static_cast<PLES *>(list);
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_PLES_CNT; ++i)
            if (!ZEXobject_in_use(&t->element[i])) return static_cast<int>(i);
        return -1;
    }
    // A rule is found by its exact text, so two spellings of the same prefix count as different
    // rules.
    static int ples_search(const void *list, const char *name, void *root, const char *fn) {
        if (!args_ok(fn, list, name, root)) return -1;
        const auto *t = static_cast<const PLES *>(list);
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_PLES_CNT; ++i)
            if (ZEXobject_in_use(&t->element[i]) && strcmp(t->element[i].name, name) == 0) return static_cast<int>(i);
        return -1;
    }
    // The name is checked before a slot is looked for, so a refused rule leaves the table as it
    // was. Like pls_create(), this doesn't store the name, and it leaves `is_prefix` to
    // ples_private().
    static int ples_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{err, "err"}})) return -1;
        if (!args_ok(fn, list, name, root)) return -1;
        auto *t = static_cast<PLES *>(list);
        if (strchr(name, '/')) {
            network_ip_prefix_route_t p;
            if (parse_rule_prefix(name, &p, err) != 0) return -1;
        } else if (check_group_rule(root, nullptr, name, t, err, F, fn) != 0) {
            return -1;
        }
        const int i = ples_alloc(list, name, root, fn);
        // The arguments were tested above, so -1 can only mean a full table here, and no second
        // test is needed as in pls_create().
        if (i < 0) return zex::err::write(err, F.full_rules, ZEXCONFIG_ROUTING_PLES_CNT), -1;
        ZEXobject_set_in_use(&t->element[i].hdr, 1);
        mark_changed(&t->element[i]);
        return i;
    }
    static int ples_private(void *list, const char *name, uint32_t idx, void *root, const char *fn) {
        if (!args_ok(fn, list, name, root)) return -1;
        // The last valid index is 499. The index is used directly on the array below, so this test
        // must come first.
        if (idx >= ZEXCONFIG_ROUTING_PLES_CNT)
            return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, ZEXCONFIG_ROUTING_PLES_CNT - 1), -1;
        static_cast<PLES *>(list)->element[idx].is_prefix = strchr(name, '/') ? 1 : 0;
        return 0;
    }
    static int ples_names(void *root, void *list, const char *request, char **buffer, uint32_t *size, uint32_t *length,
                          const char *fn) {
        if (!zex::given(fn, __LINE__,
                        {{root, "root"}, {list, "o"}, {buffer, "buffer"}, {size, "buffer"}, {length, "buffer"}}))
            return -1;
        // The request "prefix" picks the prefix rules. Any other text, or null, picks the rules
        // that name an object group, so one call never returns both kinds.
        const bool prefixes = request && strcmp(request, "prefix") == 0;
        for (const PLE &r : static_cast<PLES *>(list)->element)
            if (ZEXobject_in_use(&r) && (r.is_prefix != 0) == prefixes && ZEXconfig_buffer_add(buffer, size, length, r.name) != 0)
                return -1;
        return 0;
    }
    // Puts a list back to its initial state in the same slot. The steps depend on their order: the
    // type test keeps out a record of the other family, the use check must pass before anything is
    // changed, and only then is the list cleared and set up again.
    static int pl_default(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
        auto *l = static_cast<PL *>(o);
        if (l->hdr.type != F.pl_type) return -1;
        if (ZEXconfig_routing_pl_check_if_used(root, l->name, err, F.version) != 0) return -1;
        // Read before the record is cleared and set up again, because init_pl() needs it to link
        // the list back to its table.
        void *parent = l->hdr.parent;
        ZEXobject_clear(l, root, err);
        V::init_pl(l, parent);
        return 0;
    }
    // The same reset for one rule, but without a use check.
    static int ple_default(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
        auto *r = static_cast<PLE *>(o);
        if (r->hdr.type != F.ple_type) return -1;
        void *parent = r->hdr.parent;
        ZEXobject_clear(r, root, err);
        V::init_ple(r, parent);
        return 0;
    }

    // Checks the rules in use in slot order and stops at the first that fails, so one run reports
    // one bad rule. A list without rules passes.
    static int check_ples(ZEXconfigs *cfgs, const PLES *ples, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {ples, "ples"}, {err, "err"}})) return -1;
        // The rules are checked against the candidate configuration. `ples` must therefore be a
        // table inside that same root, or owner_of() finds no list for it.
        void *root = candidate_of(cfgs);
        for (const PLE &r : ples->element) {
            if (!ZEXobject_in_use(&r)) continue;
            if (r.is_prefix) {
                network_ip_prefix_route_t p;
                network_ip_prefix_init(&p);
                // The parsed value is dropped; the parse just confirms that the stored name still
                // reads as a prefix. The bounds are compared afterwards.
                if (network_ip_parse_prefix_route(r.name, &p) != 0) return -1;
                // Prefix rules get the ge/le comparison alone. Group rules reach the same
                // comparison at the end of check_group_rule(), after the group was tested again,
                // since it may have changed after the rule was made.
                if (check_prefix_length(root, &r, ples, err, F, fn) != 0) return -1;
            } else if (check_group_rule(root, &r, r.name, ples, err, F, fn) != 0) {
                return -1;
            }
        }
        return 0;
    }
    // The top of the check chain: from here each list in use goes through check_pl() to
    // check_ples(). The first list that fails ends it.
    static int check_pls(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err, const char *fn) {
        if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {node, "pls"}, {err, "err"}})) return -1;
        for (const PL &l : static_cast<const PLS *>(node)->element)
            if (ZEXobject_in_use(&l) && V::check_pl(cfgs, &l, err) != 0) return -1;
        return 0;
    }
    // Returns the list's slot index in the candidate configuration, or -1 when no list in use has
    // that name.
    static int get_id(ZEXconfigs *cfgs, const char *name, const char *fn) {
        if (!zex::given(fn, __LINE__, {{cfgs, "data"}})) return -1;
        return pls_search(family_lists(candidate_of(cfgs), F), name, candidate_of(cfgs), fn);
    }
    // `line` comes from the C function, so that a log line pairs its name with a line number that
    // belongs to it.
    static int check_pl(ZEXconfigs *cfgs, const PL *pl, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{pl, "pl"}})) return -1;
        return V::check_ples(cfgs, &pl->ples, err);
    }
    // With a null record there is no name field to point to, so a literal is passed in its place.
    // name_of() tests the record before it reads the field, so that call ends in the usual refusal
    // and null.
    static const char *pl_name_get(const void *pl, const char *fn) {
        return pl ? name_of(static_cast<const PL *>(pl)->name, pl, fn) : name_of("", pl, fn);
    }
    static int pl_name_set(void *pl, const char *name, const char *fn, int line) {
        // This test can't be left to set_name(): the call below binds a reference to the record's
        // name array, which needs a real record first.
        if (!zex::given(fn, line, {{pl, "o"}})) return -1;
        return set_name(static_cast<PL *>(pl)->name, pl, name, fn);
    }
    // Null is handled as in pl_name_get().
    static const char *ple_name_get(const void *ple, const char *fn) {
        return ple ? name_of(static_cast<const PLE *>(ple)->name, ple, fn) : name_of("", ple, fn);
    }
    static int ple_name_set(void *ple, const char *name, const char *fn, int line) {
        if (!zex::given(fn, line, {{ple, "o"}})) return -1;
        return set_name(static_cast<PLE *>(ple)->name, ple, name, fn);
    }

    // The framework's search and alloc callbacks take an error record that
    // these lists never write.
    static int ples_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return V::ples_search(l, n, r); }
    static int ples_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return V::ples_alloc(l, n, r); }
    static int pls_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return V::pls_search(l, n, r); }
    static int pls_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return V::pls_alloc(l, n, r); }

    static constexpr zex::NodeDecl ple_decl = rule_decl(V::ple_build, V::ple_attrs);
    // The rule table is the one with a `private_` callback, because its elements carry a flag
    // derived from the name. It is also the one with `names_get`, which filters by that flag.
    static constexpr zex::NodeDecl ples_decl = zex::list(
        V::ples_build, ZEXobject_kind_list, ZEXCONFIG_ROUTING_PLES_CNT,
        zex::ElementDecl{sizeof(PLE), V::ple_ref, V::ple_name_get, V::ple_name_set, nullptr},
        zex::Callbacks{.names_get = V::ples_names_get,
                       .search = ples_search_cb,
                       .create = V::ples_create,
                       .alloc = ples_alloc_cb,
                       .private_ = V::ples_private});
    // The key is the name of the rule table inside a list, and it differs by family: "ples" or
    // "ipv6-ples".
    static constexpr zex::ChildDecl pl_children[] = {zex::child(ZEX_FIELD(PL, ples), V::ples_key, V::ples_ref)};
    static constexpr zex::NodeDecl pl_decl = zex::map(V::pl_build, kPlAttrs, pl_children);
    // Declarations refer to their elements through the reflection init functions and not through
    // each other, so this one names V::pl_ref and not pl_decl.
    static constexpr zex::NodeDecl pls_decl = zex::list(
        V::pls_build, ZEXobject_kind_list, ZEXCONFIG_ROUTING_PLS_CNT,
        zex::ElementDecl{sizeof(PL), V::pl_ref, V::pl_name_get, V::pl_name_set, nullptr},
        zex::Callbacks{.search = pls_search_cb, .create = V::pls_create, .alloc = pls_alloc_cb});
};


// The IPv4 family ("pls") and the IPv6 one ("ipv6-pls").
struct V4 {
    // Lists just the C functions that Ops calls through V. Others, such as the reset and get-id
    // functions, call into Ops but aren't called from it, so they have no entry.
    static constexpr const Family &f = kV4;
    static constexpr const char *ples_key = "ples";
    static constexpr std::span<const zex::AttrDecl> ple_attrs = kPleAttrsV4;
    static constexpr const char *ple_build = "ple_ref_init";
    static constexpr const char *ples_build = "ples_ref_init";
    static constexpr const char *pl_build = "pl_ref_init";
    static constexpr const char *pls_build = "pls_ref_init";
    static constexpr auto ple_ref = ZEXconfig_routing_ple_reflection_init;
    static constexpr auto ples_ref = ZEXconfig_routing_ples_reflection_init;
    static constexpr auto pl_ref = ZEXconfig_routing_pl_reflection_init;
    static constexpr auto pls_ref = ZEXconfig_routing_pls_reflection_init;
    static constexpr auto ple_name_get = ZEXconfig_routing_ple_name_get;
    static constexpr auto ple_name_set = ZEXconfig_routing_ple_name_set;
    static constexpr auto pl_name_get = ZEXconfig_routing_pl_name_get;
    static constexpr auto pl_name_set = ZEXconfig_routing_pl_name_set;
    static constexpr auto ples_names_get = ZEXconfig_routing_ples_names_get;
    static constexpr auto ples_search = ZEXconfig_routing_ples_search;
    static constexpr auto ples_create = ZEXconfig_routing_ples_create;
    static constexpr auto ples_alloc = ZEXconfig_routing_ples_alloc;
    static constexpr auto ples_private = ZEXconfig_routing_ples_private;
    static constexpr auto pls_search = ZEXconfig_routing_pls_search;
    static constexpr auto pls_create = ZEXconfig_routing_pls_create;
    static constexpr auto pls_alloc = ZEXconfig_routing_pls_alloc;
    static constexpr auto init_ple = ZEXconfig_init_routing_ple;
    static constexpr auto init_ples = ZEXconfig_init_routing_ples;
    static constexpr auto init_pl = ZEXconfig_init_routing_pl;
    static constexpr auto check_ples = ZEXconfig_check_routing_ples;
    static constexpr auto check_pl = ZEXconfig_check_routing_pl;
};
// Must define the same names as V4. The twin functions of both families have the same signatures,
// so an entry that points to an IPv4 function here would still compile and quietly work on the
// wrong type ids.
struct V6 {
    static constexpr const Family &f = kV6;
    static constexpr const char *ples_key = "ipv6-ples";
    static constexpr std::span<const zex::AttrDecl> ple_attrs = kPleAttrsV6;
    static constexpr const char *ple_build = "ipv6_ple_ref_init";
    static constexpr const char *ples_build = "ipv6_ples_ref_init";
    static constexpr const char *pl_build = "ipv6_pl_ref_init";
    static constexpr const char *pls_build = "ipv6_pls_ref_init";
    static constexpr auto ple_ref = ZEXconfig_routing_ipv6_ple_reflection_init;
    static constexpr auto ples_ref = ZEXconfig_routing_ipv6_ples_reflection_init;
    static constexpr auto pl_ref = ZEXconfig_routing_ipv6_pl_reflection_init;
    static constexpr auto pls_ref = ZEXconfig_routing_ipv6_pls_reflection_init;
    static constexpr auto ple_name_get = ZEXconfig_routing_ipv6_ple_name_get;
    static constexpr auto ple_name_set = ZEXconfig_routing_ipv6_ple_name_set;
    static constexpr auto pl_name_get = ZEXconfig_routing_ipv6_pl_name_get;
    static constexpr auto pl_name_set = ZEXconfig_routing_ipv6_pl_name_set;
    static constexpr auto ples_names_get = ZEXconfig_routing_ipv6_ples_names_get;
    static constexpr auto ples_search = ZEXconfig_routing_ipv6_ples_search;
    static constexpr auto ples_create = ZEXconfig_routing_ipv6_ples_create;
    static constexpr auto ples_alloc = ZEXconfig_routing_ipv6_ples_alloc;
    static constexpr auto ples_private = ZEXconfig_routing_ipv6_ples_private;
    static constexpr auto pls_search = ZEXconfig_routing_ipv6_pls_search;
    static constexpr auto pls_create = ZEXconfig_routing_ipv6_pls_create;
    static constexpr auto pls_alloc = ZEXconfig_routing_ipv6_pls_alloc;
    static constexpr auto init_ple = ZEXconfig_init_routing_ipv6_ple;
    static constexpr auto init_ples = ZEXconfig_init_routing_ipv6_ples;
    static constexpr auto init_pl = ZEXconfig_init_routing_ipv6_pl;
    static constexpr auto check_ples = ZEXconfig_check_routing_ipv6_ples;
    static constexpr auto check_pl = ZEXconfig_check_routing_ipv6_pl;
};

}  // namespace

// The C interface: each entry point of the IPv4 family beside its IPv6 twin.
extern "C" {
// The first argument of each line has to match a `_reflection_init` name used in V4 or V6, and the
// second has to be the declaration of that same family and level.
ZEX_REFLECTION_INIT(routing_ple, Ops<V4>::ple_decl)
ZEX_REFLECTION_INIT(routing_ipv6_ple, Ops<V6>::ple_decl)
ZEX_REFLECTION_INIT(routing_ples, Ops<V4>::ples_decl)
ZEX_REFLECTION_INIT(routing_ipv6_ples, Ops<V6>::ples_decl)
ZEX_REFLECTION_INIT(routing_pl, Ops<V4>::pl_decl)
ZEX_REFLECTION_INIT(routing_ipv6_pl, Ops<V6>::pl_decl)
ZEX_REFLECTION_INIT(routing_pls, Ops<V4>::pls_decl)
ZEX_REFLECTION_INIT(routing_ipv6_pls, Ops<V6>::pls_decl)
void ZEXconfig_init_routing_ple(void *o, void *parent) { Ops<V4>::init_ple(o, parent, __func__); }
// __func__ must be taken here and passed down. Inside Ops it would read "init_ple" for both
// families.
void ZEXconfig_init_routing_ipv6_ple(void *o, void *parent) { Ops<V6>::init_ple(o, parent, __func__); }
void ZEXconfig_init_routing_ples(void *o, void *parent) { Ops<V4>::init_ples(o, parent, __func__); }
void ZEXconfig_init_routing_ipv6_ples(void *o, void *parent) { Ops<V6>::init_ples(o, parent, __func__); }
void ZEXconfig_init_routing_pl(void *o, void *parent) { Ops<V4>::init_pl(o, parent, __func__); }
void ZEXconfig_init_routing_ipv6_pl(void *o, void *parent) { Ops<V6>::init_pl(o, parent, __func__); }
void ZEXconfig_init_routing_pls(void *o, void *parent) { Ops<V4>::init_pls(o, parent, __func__); }
void ZEXconfig_init_routing_ipv6_pls(void *o, void *parent) { Ops<V6>::init_pls(o, parent, __func__); }
int ZEXconfig_routing_pls_alloc(void *list, const char *name, void *root) {
    return Ops<V4>::pls_alloc(list, name, root, __func__);
}
int ZEXconfig_routing_ipv6_pls_alloc(void *list, const char *name, void *root) {
    return Ops<V6>::pls_alloc(list, name, root, __func__);
}
int ZEXconfig_routing_pls_search(const void *list, const char *name, void *root) {
    return Ops<V4>::pls_search(list, name, root, __func__);
}
int ZEXconfig_routing_ipv6_pls_search(const void *list, const char *name, void *root) {
    return Ops<V6>::pls_search(list, name, root, __func__);
}
int ZEXconfig_routing_pls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Ops<V4>::pls_create(list, name, root, err, __func__);
}
int ZEXconfig_routing_ipv6_pls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Ops<V6>::pls_create(list, name, root, err, __func__);
}
const char *ZEXconfig_routing_pl_name_get(const void *pl) { return Ops<V4>::pl_name_get(pl, __func__); }
const char *ZEXconfig_routing_ipv6_pl_name_get(const void *pl) { return Ops<V6>::pl_name_get(pl, __func__); }
// __LINE__ is passed along with __func__ so that both describe this wrapper.
int ZEXconfig_routing_pl_name_set(void *pl, const char *name) { return Ops<V4>::pl_name_set(pl, name, __func__, __LINE__); }
int ZEXconfig_routing_ipv6_pl_name_set(void *pl, const char *name) { return Ops<V6>::pl_name_set(pl, name, __func__, __LINE__); }
int ZEXconfig_routing_pl_get_id_by_name(ZEXconfigs *cfgs, const char *name) { return Ops<V4>::get_id(cfgs, name, __func__); }
int ZEXconfig_routing_ipv6_pl_get_id_by_name(ZEXconfigs *cfgs, const char *name) { return Ops<V6>::get_id(cfgs, name, __func__); }
// The last parameter has no name because the reset doesn't use it; it is there for the signature.
int ZEXconfig_routing_pl_default(void *pl, void *root, ZEXobject_error_description *err, uint32_t) {
    return Ops<V4>::pl_default(pl, root, err, __func__);
}
int ZEXconfig_routing_ipv6_pl_default(void *pl, void *root, ZEXobject_error_description *err, uint32_t) {
    return Ops<V6>::pl_default(pl, root, err, __func__);
}
int ZEXconfig_routing_ples_alloc(void *list, const char *name, void *root) {
    return Ops<V4>::ples_alloc(list, name, root, __func__);
}
int ZEXconfig_routing_ipv6_ples_alloc(void *list, const char *name, void *root) {
    return Ops<V6>::ples_alloc(list, name, root, __func__);
}
int ZEXconfig_routing_ples_search(const void *list, const char *name, void *root) {
    return Ops<V4>::ples_search(list, name, root, __func__);
}
int ZEXconfig_routing_ipv6_ples_search(const void *list, const char *name, void *root) {
    return Ops<V6>::ples_search(list, name, root, __func__);
}
int ZEXconfig_routing_ples_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Ops<V4>::ples_create(list, name, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ples_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Ops<V6>::ples_create(list, name, root, err, __func__);
}
// To be called with the index that ples_create() returned and the same name, so that the flag
// matches the rule in that slot.
int ZEXconfig_routing_ples_private(void *list, const char *name, uint32_t idx, void *root) {
    return Ops<V4>::ples_private(list, name, idx, root, __func__);
}
int ZEXconfig_routing_ipv6_ples_private(void *list, const char *name, uint32_t idx, void *root) {
    return Ops<V6>::ples_private(list, name, idx, root, __func__);
}
int ZEXconfig_routing_ples_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                     uint32_t *length) {
    return Ops<V4>::ples_names(root, list, request, buffer, size, length, __func__);
}
int ZEXconfig_routing_ipv6_ples_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                          uint32_t *length) {
    return Ops<V6>::ples_names(root, list, request, buffer, size, length, __func__);
}
const char *ZEXconfig_routing_ple_name_get(const void *ple) { return Ops<V4>::ple_name_get(ple, __func__); }
const char *ZEXconfig_routing_ipv6_ple_name_get(const void *ple) { return Ops<V6>::ple_name_get(ple, __func__); }
int ZEXconfig_routing_ple_name_set(void *ple, const char *name) { return Ops<V4>::ple_name_set(ple, name, __func__, __LINE__); }
int ZEXconfig_routing_ipv6_ple_name_set(void *ple, const char *name) {
    return Ops<V6>::ple_name_set(ple, name, __func__, __LINE__);
}
int ZEXconfig_routing_ple_default(void *ple, void *root, ZEXobject_error_description *err, uint32_t) {
    return Ops<V4>::ple_default(ple, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ple_default(void *ple, void *root, ZEXobject_error_description *err, uint32_t) {
    return Ops<V6>::ple_default(ple, root, err, __func__);
}
// Pass just tables of the matching family. An IPv6 table given here finds no owner among the IPv4
// lists, so it fails as soon as it holds a rule in use.
int ZEXconfig_check_routing_ples(ZEXconfigs *cfgs, const PLES *ples, ZEXobject_error_description *err) {
    return Ops<V4>::check_ples(cfgs, ples, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ples(ZEXconfigs *cfgs, const PLES *ples, ZEXobject_error_description *err) {
    return Ops<V6>::check_ples(cfgs, ples, err, __func__);
}
int ZEXconfig_check_routing_pl(ZEXconfigs *cfgs, const PL *pl, ZEXobject_error_description *err) {
    return Ops<V4>::check_pl(cfgs, pl, err, __func__, __LINE__);
}
int ZEXconfig_check_routing_ipv6_pl(ZEXconfigs *cfgs, const PL *pl, ZEXobject_error_description *err) {
    return Ops<V6>::check_pl(cfgs, pl, err, __func__, __LINE__);
}
int ZEXconfig_check_routing_pls(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return Ops<V4>::check_pls(cfgs, node, err, __func__);
}
int ZEXconfig_check_routing_ipv6_pls(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return Ops<V6>::check_pls(cfgs, node, err, __func__);
}
// Takes the root directly, where the table checks above take the configurations and use the
// candidate. `ple` may be null to test the group alone, and the group name is passed separately
// for that reason.
int ZEXconfig_check_ple(void *root, const PLE *ple, const char *group, const PLES *ples, ZEXobject_error_description *err) {
    return check_group_rule(root, ple, group, ples, err, V4::f, __func__);
}
int ZEXconfig_check_ipv6_ple(void *root, const PLE *ple, const char *group, const PLES *ples, ZEXobject_error_description *err) {
    return check_group_rule(root, ple, group, ples, err, V6::f, __func__);
}
// Compares the bounds without looking at the rule's name or group. Here `ple` must not be null,
// unlike in ZEXconfig_check_ple().
int ZEXconfig_check_ple_prefix_length(void *root, const PLE *ple, const PLES *ples, ZEXobject_error_description *err) {
    return check_prefix_length(root, ple, ples, err, V4::f, __func__);
}
int ZEXconfig_check_ipv6_ple_prefix_length(void *root, const PLE *ple, const PLES *ples, ZEXobject_error_description *err) {
    return check_prefix_length(root, ple, ples, err, V6::f, __func__);
}
}  // extern "C"
