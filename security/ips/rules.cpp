// The IPS user rules: 512 rules keyed by category, sid and advanced flag,
// each with its keywords and network; the protocol and content-filter
// checks, and the rule check that validation runs through the categories.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "security/ips/ips_internal.hpp"
#include "text_out.hpp"
#include "zexconfig/objects.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using zex::enums::Entry;
using zex::enums::Unknown;

// The numbers are the stored values. In this table and the next two the unset value is the number
// after the last word: 4 here, 9 for protocols and 2 for directions. Adding a word therefore means
// moving the unset value in RULE_ENUM, dflt, the init function and the required test.
constexpr Entry kActions[] = {{0, "drop"}, {1, "reject"}, {2, "alert"}, {3, "pass"}};
constexpr Entry kProtocols[] = {{0, "tcp"}, {1, "udp"},      {2, "icmp"}, {3, "ip"}, {4, "http"},
                                {5, "ftp"}, {6, "ftp-data"}, {7, "tls"},  {8, "any"}};
constexpr Entry kDirections[] = {{0, "one-way"}, {1, "round-trip"}};
constexpr ZEXconfig_enum_table_t kActionsT = zex::enums::table(kActions), kProtocolsT = zex::enums::table(kProtocols),
                                 kDirectionsT = zex::enums::table(kDirections);
// The what argument is joined to the texts around it at compile time, so it must be a string
// literal.
#define RULE_ENUM(var, table, fn, what, unset)                                                                 \
    constexpr zex::enums::Enum var{&table, fn, "%%%s-%s-%s: <%s> unknown IPS rule " what ": '%s'",            \
                                   "%%%s-%s-%s: <%s> unknown IPS rule " what ": '%d'", nullptr, unset,         \
                                   Unknown::store_and_pass}
RULE_ENUM(kAction, kActionsT, "ZEXconfig_security_ips_rule_action_parse", "action", 4);
RULE_ENUM(kProtocol, kProtocolsT, "ZEXconfig_security_ips_rule_protocol_parse", "protocol", 9);
RULE_ENUM(kDirection, kDirectionsT, "ZEXconfig_security_ips_rule_direction_parse", "direction", 2);
#undef RULE_ENUM

// Category, sid and advanced are not listed, because they form the name of a rule and are set
// through the name functions. The dflt values must agree with the init function, otherwise an
// untouched rule would look changed.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, enable), "enable"),
    zex::enumeration(ZEX_FIELD(Rule, action), "action", ZEXconfig_security_ips_rule_action_stringize,
                     ZEXconfig_security_ips_rule_action_parse)
        .dflt(4),
    zex::enumeration(ZEX_FIELD(Rule, protocol), "protocol", ZEXconfig_security_ips_rule_protocol_stringize,
                     ZEXconfig_security_ips_rule_protocol_parse)
        .dflt(9)
        .with_check(ZEXconfig_check_security_ips_rule_protocol),
    zex::enumeration(ZEX_FIELD(Rule, direction), "direction", ZEXconfig_security_ips_rule_direction_stringize,
                     ZEXconfig_security_ips_rule_direction_parse)
        .dflt(2),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Rule, description), "description"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Rule, rule_text_advanced), "rule-text-advanced"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rule, content_filter), "content-filter")
        .with_check(ZEXconfig_check_security_ips_rule_content_filter),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Rule, tls_content_filter), "tls-content-filter")
        .with_check(ZEXconfig_check_security_ips_rule_tls_content_filter),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Rule, network), "network", ZEXconfig_security_ips_rule_network_reflection_init),
    zex::child(ZEX_FIELD(Rule, keywords), "keywords", ZEXconfig_security_ips_rule_keywords_reflection_init),
};
// The byte order callback is set after zex::map has built the declaration, which is why this takes
// a function and not one expression. Being constexpr, it still gives a compile-time constant.
constexpr zex::NodeDecl rule_decl() {
    zex::NodeDecl d = zex::map("security_ips_rule_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_security_ips_rule_byte_order;
    return d;
}
constexpr zex::NodeDecl kRuleDecl = rule_decl();

// Fits the search to the callback type by dropping the error argument, which the search has no use
// for.
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_security_ips_rules_search(l, n, r); }
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_security_ips_rules_alloc(l, n, r); }
// The rules list also registers names_get and private_. The first lists the sids of one category,
// and the second ties the child nodes to the slot of their rule.
constexpr zex::NodeDecl kRulesDecl = zex::list(
    "security_ips_rules_ref_init", ZEXobject_kind_list, ZEXCONFIG_SECURITY_IPS_RULES_CNT,
    zex::ElementDecl{sizeof(Rule), ZEXconfig_security_ips_rule_reflection_init, ZEXconfig_security_ips_rule_name_get,
                     ZEXconfig_security_ips_rule_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_security_ips_rules_names_get, .search = search_cb,
                   .create = ZEXconfig_security_ips_rules_create, .alloc = alloc_cb,
                   .private_ = ZEXconfig_security_ips_rules_private});

// The composite name "<category> <sid> <advanced flag>": how many of the
// three fields it gives (a category word longer than its field gives none).
struct Key {
    // Starts zeroed and has the size of the field in the rule, so a category that fits here also
    // fits there.
    char category[32] = {};
    uint32_t sid = 0;
    int32_t advanced = 0;
};
int scan_key_fields(const char *name, Key &k) {
    zex::core::KeyScan s(name);
    if (s.word(k.category).count() != 1) return 0;
    // A word that stops before a blank or the end did not fit. Giving up here keeps a cut category
    // from being taken for another one that starts with the same characters. The cast is needed
    // because isspace is undefined for negative char values.
    if (*s.rest() && !isspace(static_cast<unsigned char>(*s.rest()))) return 0;
    // The count goes on from the word: "web 100 0" gives 3 and "web 100" gives 2. Callers that
    // need a complete key compare it with 3.
    return s.num(k.sid).num(k.advanced).count();
}
// The fields of a name into a fresh key. A load reads the key of each rule's
// name three times over (search, create, name_set): the last name's fields
// are kept, the scans costing more than the rest of the three calls.
int key_fields(const char *name, Key &k) {
    struct Last {
        std::string name;
        Key key;
        // -1 marks that nothing has been scanned yet, so even an empty first name is not mistaken
        // for the kept one.
        int fields = -1;
    };
    // One per thread, so the kept name needs no lock.
    thread_local Last last;
    if (last.fields < 0 || last.name != name) {
        // Starts from an empty key, so that a name with fewer fields does not inherit the sid or
        // flag of the name before it.
        last.key = Key{};
        last.fields = scan_key_fields(name, last.key);
        last.name = name;
    }
    k = last.key;
    return last.fields;
}
// Leaves the advanced flag out on purpose: a sid may occur once per category, whatever its flag.
// Search and create compare the flag themselves.
bool same_key(const Rule &r, const Key &k) { return r.sid == k.sid && zex::og::same(r.category, k.category); }

// While a load runs, the first slot of each (category, sid): a search and a
// create then look at one slot instead of all 512.
constexpr char kKeyIndex = 0;
// The hash of the category seeds the hash of the sid, so both take part in the result. strnlen
// stops at the terminator or at 32, so left-over bytes after a short category do not change the
// key.
uint64_t key_of(const char *category, uint32_t sid) {
    return zex::hash_bytes(&sid, sizeof sid, zex::hash_bytes(category, strnlen(category, 32)));
}
// Returns null when there is no index to use, and callers then fall back to scanning.
zex::core::SlotIndex *key_index(Rules *l) {
    bool fresh = false;
    // The address of kKeyIndex tells this index apart from others on the same list; its value is
    // not read.
    zex::core::SlotIndex *idx = zex::core::slot_index(l, &kKeyIndex, &fresh);
    // A new index is filled from the rules already in the list. first_of takes a missing key as
    // proof that no such rule exists, so leaving these out would hide them.
    if (idx && fresh)
        for (uint32_t i = 0; i < ZEXCONFIG_SECURITY_IPS_RULES_CNT; ++i)
            if (ZEXobject_in_use(&l->element[i])) idx->add(key_of(l->element[i].category, l->element[i].sid), i);
    return idx;
}
// The first rule in use of that category and sid, or -1.
int first_of(Rules *l, const Key &k) {
    zex::core::SlotIndex *idx = key_index(l);
    if (idx) {
        const uint32_t s = idx->slot_of(key_of(k.category, k.sid));
        // This answer comes without a scan, which is where the time is saved. It holds only as
        // long as every new rule is added to the index, as create does.
        if (s == zex::core::SlotIndex::kNone) return -1;
        // A hit is only a hint: the slot may have been freed or given another key, and two keys
        // can share a hash. If the index gives slot 7 for web 100 but slot 7 now holds web 200,
        // the full scan below decides.
        if (ZEXobject_in_use(&l->element[s]) && same_key(l->element[s], k)) return static_cast<int>(s);
    }
    const int found = zex::og::find(l, [&](const Rule &r) { return same_key(r, k); });
    // Stores the slot the scan found, so the next search for this key goes straight to it.
    if (idx && found >= 0) idx->learn(key_of(k.category, k.sid), static_cast<uint32_t>(found));
    return found;
}

// The caller passes its own name and line, so the log points to the call that got the incomplete
// name.
bool full_key(const char *name, Key &k, const char *fn, int line) {
    const int got = key_fields(name, k);
    if (got == 3) return true;
    ZEXlog_is_ne(fn, line, "rc", got, 3);
    return false;
}

// The format must hold two %s, filled by a and b in that order.
int refuse_at_end(ZEXobject_error_description *err, const char *fmt, const char *a, const char *b) {
    zex::err::append(err, fmt, a, b);
    return -1;
}

}  // namespace

namespace zex::ips {
// A copy outside the unnamed namespace, since kProtocolsT can't be named from other files. The
// word array it refers to has static lifetime, so the copy stays valid.
const ZEXconfig_enum_table_t kProtocolWords = kProtocolsT;
}  // namespace zex::ips

extern "C" {

ZEX_REFLECTION_INIT(security_ips_rule, kRuleDecl)
ZEX_REFLECTION_INIT(security_ips_rules, kRulesDecl)

void ZEXconfig_init_security_ips_rule(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_rule, ZEXconfig_security_ips_rule_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *r = static_cast<Rule *>(o);
    r->enable = 0;
    // -1 is neither ordinary (0) nor advanced (1). Until the name or the private callback sets the
    // flag, the rule check lets such a rule pass untested, and a search with either flag finds it.
    r->advanced = -1;
    memset(r->category, 0, sizeof r->category);
    r->sid = 0xFFFFFFFFu;
    // The values 4, NONE and 2 mean "not set" for action, protocol and direction. Zero would mean
    // drop, tcp and one-way, and the required test could not tell a forgotten setting from a
    // chosen one.
    r->action = 4;
    r->protocol = ZEXCONFIG_IPS_PROTOCOL_NONE;
    r->direction = 2;
    r->description[0] = 0;
    r->rule_text_advanced[0] = 0;
    r->content_filter[0] = 0;
    r->tls_content_filter[0] = 0;
    // Both children get the rule as parent, so their way up leads through the rule to the list.
    ZEXconfig_init_security_ips_rule_keywords(&r->keywords, r);
    ZEXconfig_init_security_ips_rule_network(&r->network, r);
}

void ZEXconfig_init_security_ips_rules(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_rules, ZEXconfig_security_ips_rules_reflection_init,
                          __func__, __LINE__))
        return;
    // All slots are prepared at once with the list as parent; a rule is created later by taking
    // one of them.
    for (Rule &r : static_cast<Rules *>(o)->element) ZEXconfig_init_security_ips_rule(&r, o);
}

int ZEXconfig_security_ips_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // Goes back to the init state, in which category, sid and flag are placeholders too.
    return zex::core::reset_node(o, root, err, ZEXconfig_type__security_ips_rule, ZEXconfig_init_security_ips_rule,
                                 __func__);
}

// The name holds a category of 31 characters, a sid and a flag of 11
// characters each with their blanks: it always fits.
const char *ZEXconfig_security_ips_rule_name_get(const void *o) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // There is one buffer for all calls, so the next call overwrites the name returned by this
        // one. A caller that needs two names must copy the first.
        static char buf[64];
        if (!zex::given("ZEXconfig_security_ips_rule_name_get", __LINE__, {{o, "o"}})) return nullptr;
        const auto *r = static_cast<const Rule *>(o);
        // Writes the fields in the order in which scan_key_fields reads them, so a name from here
        // can be read back. The flag is printed signed because it may be -1: a fresh rule ends in
        // "-1" and not in a large number.
        zex::TextOut(buf, sizeof buf).text(text(r->category).c_str()).put(' ').num(r->sid).put(' ').signed_num(r->advanced).done();
        return buf;
    });
}

int ZEXconfig_security_ips_rule_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::og::given("ZEXconfig_security_ips_rule_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        // A name without all three fields leaves the rule as it was and is
        // refused, as the create refuses it: the list takes no name that its
        // create would not make.
        Key k;
        if (key_fields(name, k) != 3) return -1;
        auto *r = static_cast<Rule *>(o);
        zex::og::copy_cut(r->category, k.category);
        r->sid = k.sid;
        r->advanced = k.advanced;
        return 0;
    });
}

// Lists the sids of one category. The first word of filter is the category; a missing or blank
// filter ends the call before anything is added.
int ZEXconfig_security_ips_rules_names_get(void *, void *o, const char *filter, char **buf, uint32_t *size,
                                           uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__,
                        {{o, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    char word[64] = {};
    if (!filter || zex::core::KeyScan(filter).word(word).count() != 1) return zex::core::log_dbg(__func__, "sscanf failed");
    for (const Rule &r : static_cast<const Rules *>(o)->element) {
        // Free slots keep a category field too, so being in use has to be tested as well as the
        // name.
        if (!ZEXobject_in_use(&r) || !zex::og::same(r.category, word)) continue;
        char sid[40];
        if (!ZEXconfig_snprintf(sid, sizeof sid, sid, "%d", static_cast<int>(r.sid)))
            return zex::core::log_err(__func__, "ZEXconfig_snprintf failed");
        ZEXconfig_buffer_add(buf, size, used, sid);
    }
    return 0;
}

int ZEXconfig_security_ips_rules_alloc(void *o, const char *name, void *root) {
    return Named<Rules>::alloc(o, name, root, __func__);
}

int ZEXconfig_security_ips_rules_search(void *o, const char *name, void *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::og::given("ZEXconfig_security_ips_rules_search", __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
        Key k;
        // A partial name finds nothing: a category alone or one without the flag is logged and
        // answered with -1.
        if (!full_key(name, k, "ZEXconfig_security_ips_rules_search", __LINE__)) return -1;
        const int i = first_of(static_cast<Rules *>(o), k);
        if (i < 0) return -1;
        const int32_t stored = static_cast<Rules *>(o)->element[i].advanced;
        // A rule of the other kind counts as not found: "web 100 1" does not return a stored
        // ordinary web 100. Only 0 against 1 is a mismatch, so a rule whose flag is still -1 is
        // found with either.
        if ((stored == 0 && k.advanced == 1) || (stored == 1 && k.advanced == 0)) return -1;
        return i;
    });
}

// The search above hides a rule of the other kind, so a caller may come here for a sid that is
// already taken. That case gets its own sentence before a slot is used.
int ZEXconfig_security_ips_rules_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_security_ips_rules_create", __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *l = static_cast<Rules *>(o);
        Key k;
        if (!full_key(name, k, "ZEXconfig_security_ips_rules_create", __LINE__)) return -1;
        // One sid of a category is either ordinary or advanced.
        if (const int i = first_of(l, k); i >= 0) {
            const int32_t stored = l->element[i].advanced;
            // Only opposite flags are refused here. A rule with the same flag goes on to the
            // general create, which gets the full name.
            if (stored == 0 && k.advanced == 1) {
                zex::err::append(err, "Can't create advanced rule as there's an ordinary one with sid '%d' in security ips-category '%s'",
                                 static_cast<int>(k.sid), k.category);
                return -1;
            }
            if (stored == 1 && k.advanced == 0) {
                zex::err::append(err, "Can't create rule as there's an advanced one with sid '%d' in security ips-category '%s'",
                                 static_cast<int>(k.sid), k.category);
                return -1;
            }
        }
        const int slot = Named<Rules>::create(o, name, root, err, "Maximum number of IPS rules: %d, delete some first", "ZEXconfig_security_ips_rules_create");
        // Needed for first_of: during a load a key missing from the index means that the rule does
        // not exist, so a slot left out here would not be found by later searches. A failed create
        // has no slot and adds nothing.
        if (slot >= 0)
            if (zex::core::SlotIndex *idx = key_index(l)) idx->add(key_of(k.category, k.sid), static_cast<uint32_t>(slot));
        return slot;
    });
}

// Completes a rule once its slot is known, with the part of the name that search and create leave
// open.
int ZEXconfig_security_ips_rules_private(void *o, const char *name, uint32_t idx, void *root) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // The index is used to address the array directly, so it is tested against the number of slots
    // first.
    if (idx >= ZEXCONFIG_SECURITY_IPS_RULES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_SECURITY_IPS_RULES_CNT - 1), -1;
    int advanced = 0;
    // Steps over category and sid and reads only the flag, so the expected count is 1 and not 3.
    // "web 100 1" gives advanced = 1, while "web 100" ends in the log line below.
    const int got = zex::core::KeyScan(name).skip_word().skip_num().num(advanced).result();
    if (got != 1) return ZEXlog_is_ne(__func__, __LINE__, "rc", got, 1), -1;
    Rule &r = static_cast<Rules *>(o)->element[idx];
    // Both child nodes store the slot number of their rule, as neither holds the fields of the
    // rule itself.
    r.network.rule_idx = idx;
    r.keywords.rule_idx = idx;
    r.advanced = advanced;
    return 0;
}

// Swaps the words that are kept outside the attribute table, such as sid and advanced. Data
// already in big-endian order is left alone, and a null rule is accepted as nothing to do.
int ZEXconfig_security_ips_rule_byte_order(void *o, int order) {
    if (!o || order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *r = static_cast<Rule *>(o);
    zex::og::swap32(&r->sid);
    zex::og::swap32(&r->advanced);
    zex::og::swap32(&r->keywords.rule_idx);
    return 0;
}

// Here __func__ belongs to each generated function, so an unknown value is logged under the name
// for action, protocol or direction.
#define RULE_PAIR(name, e)                                                                                        \
    int ZEXconfig_security_ips_rule_##name##_parse(const char *s, uint32_t *v) { return zex::enums::parse(e, s, v); } \
    const char *ZEXconfig_security_ips_rule_##name##_stringize(uint32_t v) { return zex::enums::stringize(e, __func__, v); }
RULE_PAIR(action, kAction)
RULE_PAIR(protocol, kProtocol)
RULE_PAIR(direction, kDirection)
#undef RULE_PAIR

int ZEXconfig_check_protocol_keywords(const Rule *r, uint32_t protocol, uint32_t *out) {
    // A missing rule is answered with 1, like a conflict, so a caller refuses and does not pass an
    // unchecked rule.
    if (!zex::given(__func__, __LINE__, {{r, "rule"}})) return 1;
    static constexpr struct {
        int (*configured)(const Keywords *);
        uint32_t protocol;
    } kFamilies[] = {{http_keywords_are_configured, ZEXCONFIG_IPS_PROTOCOL_HTTP},
                     {icmp_keywords_are_configure, ZEXCONFIG_IPS_PROTOCOL_ICMP},
                     {ip_keywords_are_configure, ZEXCONFIG_IPS_PROTOCOL_IP},
                     {tcp_keywords_are_configure, ZEXCONFIG_IPS_PROTOCOL_TCP},
                     {ftp_keywords_are_configure, ZEXCONFIG_IPS_PROTOCOL_FTP},
                     {ftpdata_keywords_are_configure, ZEXCONFIG_IPS_PROTOCOL_FTP_DATA}};
    for (const auto &f : kFamilies) {
        // The family of the given protocol is allowed. With ZEXCONFIG_IPS_PROTOCOL_NONE no family
        // is exempt, so any of these keywords counts; the content-filter check uses it that way.
        // Any non-zero answer from a family test is taken as configured.
        if (f.protocol == protocol || f.configured(&r->keywords) == 0) continue;
        // out may be null for callers that only need to know whether there is a conflict.
        if (out) *out = f.protocol;
        return 1;
    }
    return 0;
}

// Asks whether the rest of the rule fits the new protocol: first the keywords, then the content
// filters, then the ports for ICMP. These can be set before the protocol, so their own checks
// can't catch every conflict.
int ZEXconfig_check_security_ips_rule_protocol(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int go = preamble(__func__, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    const auto *r = static_cast<const Rule *>(o);
    const uint32_t p = zex::core::u32_of(value);
    // The unset value can't be chosen as a protocol. This is logged and leaves no sentence for the
    // user.
    if (p == ZEXCONFIG_IPS_PROTOCOL_NONE) return zex::core::log_err(__func__, "invalid IPS rule protocol");
    const char *word = protocol_word(p);
    uint32_t foreign = 0;
    if (ZEXconfig_check_protocol_keywords(r, p, &foreign))
        return refuse_at_end(err, "check 'protocol %s': keywords of '%s' protocol are configured", word, protocol_word(foreign));
    constexpr const char kFilter[] = "check 'protocol %s': '%s content-filter' is configured";
    // HTTP goes with the http filter and TLS with the tls filter, so each is refused only for the
    // other one. Both lines return, so the tests below are for protocols that allow neither
    // filter.
    if (p == ZEXCONFIG_IPS_PROTOCOL_HTTP) return r->tls_content_filter[0] ? refuse_at_end(err, kFilter, word, "tls") : 0;
    if (p == ZEXCONFIG_IPS_PROTOCOL_TLS) return r->content_filter[0] ? refuse_at_end(err, kFilter, word, "http") : 0;
    if (r->content_filter[0]) return refuse_at_end(err, kFilter, word, "http");
    if (r->tls_content_filter[0]) return refuse_at_end(err, kFilter, word, "tls");
    if (p == ZEXCONFIG_IPS_PROTOCOL_ICMP) {
        const Network &n = r->network;
        const auto any = [](network_ip_port_t port, const char *group) {
            // 0 passes because a port that is not set is no conflict yet; the port check refuses a
            // number later. A named group does conflict, even with the port at 0.
            return (port == 0 || port == ZEXCONFIG_IPS_PORT_ANY) && !group[0];
        };
        if (!any(n.source_port, n.og_source_port)) return zex::err::append(err, "check 'protocol icmp': source-port isn't 'any'"), -1;
        if (!any(n.destination_port, n.og_destination_port))
            return zex::err::append(err, "check 'protocol icmp': destination-port isn't 'any'"), -1;
    }
    return 0;
}

// Both content filters share this check, and word selects the filter as well as the wording of the
// messages. The tests on the rule come before the lookups, so a filter that can't be used here is
// refused before its group is searched.
int ZEXconfig_check_security_ips_rule_cf(void *root, void *o, const void *value, uint32_t size, const char *word,
                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_ips_rule_cf", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        if (!zex::given("ZEXconfig_check_security_ips_rule_cf", __LINE__, {{word, "protocol"}})) return -1;
        const auto *r = static_cast<const Rule *>(o);
        // Anything other than "http" is treated as tls, so callers must pass one of these two
        // words.
        const uint32_t own = strcmp(word, "http") == 0 ? ZEXCONFIG_IPS_PROTOCOL_HTTP : ZEXCONFIG_IPS_PROTOCOL_TLS;
        // A rule without a protocol may take a filter first. The protocol check looks at the
        // stored filter when the protocol is set.
        if (r->protocol != ZEXCONFIG_IPS_PROTOCOL_NONE && r->protocol != own)
            return refuse_at_end(err, "check '%s content-filter': '%s' protocol is configured", word, protocol_word(r->protocol));
        uint32_t foreign = 0;
        // Passing NONE makes even the keywords of the rule's own protocol a conflict: an HTTP rule
        // with HTTP keywords can't take a content filter. While the protocol is unset this test is
        // left out.
        if (r->protocol == own && ZEXconfig_check_protocol_keywords(r, ZEXCONFIG_IPS_PROTOCOL_NONE, &foreign))
            return refuse_at_end(err, "check '%s content-filter': keywords of '%s' protocol are configured", word,
                                 protocol_word(foreign));
        if (payload_keywords_are_configure(&r->keywords) == 1)
            return zex::err::append(err, "check '%s content-filter': payloads keywords are configured", word), -1;
        // A classtype of 34 passes; any other value counts as configured and is refused.
        if (r->keywords.classtype != 34)
            return zex::err::append(err, "check '%s content-filter': meta classification type is configured", word), -1;
        if (!domain_lookup_on(root))
            return zex::err::append(err, "check '%s content-filter': please, enable domain lookup first", word), -1;
        const std::string v = value_text(value, size);
        const bool any = v == "any";
        const ZEXconfig_object_group_t &og = root_of(root)->object_group;
        // "any" is not the name of an object group, so only other values are looked up.
        if (!any && !ZEXconfig_object_group_content_filters_search_content_filter_by_name(&og.content_filters, v.c_str(), root)) {
            zex::err::write(err, "check '%s content-filter': specified object group '%s' does not exist", word, v.c_str());
            return -1;
        }
        // One category in use with a non-zero id is enough. For a name it must belong to that
        // group, while "any" takes the first one found in whichever group. A group that exists but
        // has no such category is refused below.
        for (const auto &c : og.cf_categories.element)
            if (ZEXobject_in_use(&c) && c.id.category != 0 && (any || zex::og::same(c.id.vendor.group, v.c_str()))) return 0;
        zex::err::write(err, "check 'ip %s content-filter': specified object group '%s' has no categories", word, v.c_str());
        return -1;
    });
}

int ZEXconfig_check_security_ips_rule_content_filter(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return ZEXconfig_check_security_ips_rule_cf(root, o, value, size, "http", err);
}
int ZEXconfig_check_security_ips_rule_tls_content_filter(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return ZEXconfig_check_security_ips_rule_cf(root, o, value, size, "tls", err);
}

// The check of a finished rule, in three stages: the required settings, then keywords and object
// groups, then the content filter. Later stages run only if the earlier ones passed, so they can
// rely on action, protocol and addresses being set.
int ZEXconfig_check_security_ips_rule(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_security_ips_rule", __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
        auto *r = static_cast<Rule *>(o);
        if (r->advanced == 1) {
            // An advanced rule is its own text, so nothing else is asked of it; its network and
            // keywords are not looked at.
            if (r->rule_text_advanced[0]) return 0;
            zex::err::append(err, "The advanced rule should contain the text.");
            return -1;
        }
        // Only ordinary rules, with flag 0, go through the rest. A rule still at -1 passes here.
        if (r->advanced != 0) return 0;
        const Network &n = r->network;
        // An address may be given in four ways, and it is missing only if none is used. The policy
        // value 2 stands for none, so 0 (protect) counts as an address.
        const auto no_address = [](const network_ip_address_t &a, const network_ip_prefix_t &p, const char *group, uint32_t policy) {
            return !network_ip_address_is_valid(&a) && !network_ip_prefix_is_valid(&p) && !group[0] && policy == 2;
        };
        // Each row has two names, since the log and the user see different words for addresses:
        // "source-ip" in the log and "source-address" in the message. The conditions are worked
        // out when the array is built.
        const struct {
            bool missing;
            const char *debug;
            const char *line;
        } kRequired[] = {
            {r->action == 4, "action", "action"},
            {r->protocol == ZEXCONFIG_IPS_PROTOCOL_NONE, "protocol", "protocol"},
            {r->direction == 2, "direction", "direction"},
            {no_address(n.source_address, n.source_static_address, n.og_source_address, n.policy_og_source_address), "source-ip",
             "source-address"},
            {no_address(n.destination_address, n.destination_static_address, n.og_destination_address,
                        n.policy_og_destination_address),
             "destination-ip", "destination-address"},
            {n.source_port == 0 && !n.og_source_port[0], "source-port", "source-port"},
            {n.destination_port == 0 && !n.og_destination_port[0], "destination-port", "destination-port"},
            {!r->keywords.log_message[0], "log-message", "log-message"},
        };
        static constexpr const char kRequiredFn[] = "ZEXconfig_check_configuration_required_param";
        // The heading is written before it is known whether anything is missing, so that the loop
        // can append its lines to it. If nothing is missing, clear_text below takes it away again.
        zex::err::replace(err, "please, set required parameters:");
        bool missing = false;
        // Goes through all rows and does not stop at the first gap, so the user gets the whole
        // list. A new rule with only its action set gets seven lines, from protocol to
        // log-message.
        for (const auto &q : kRequired) {
            if (!q.missing) continue;
            missing = true;
            ZEX_LOG_DBG("<%s> not specified: %s", kRequiredFn, q.debug);
            // If the text can't be extended the check ends at once with a refusal, as the list
            // would be incomplete.
            if (!zex::err::append(err, "\n\t '%s'", q.line)) return zex::null_line(kRequiredFn, __LINE__, "err->end", -1);
        }
        if (missing) {
            ZEX_LOG_DBG("<%s> IPS rule (SID = %d, Category = %s) has errors", kRequiredFn, static_cast<int>(r->sid),
                        text(r->category).c_str());
            ZEX_LOG_DBG("<%s> ZEXconfig_check_configuration_required_param failed", "ZEXconfig_check_security_ips_rule");
            return -1;
        }
        // Removes the heading, otherwise a valid rule would leave "please, set required
        // parameters:" in err.
        zex::err::clear_text(err);
        if (ZEXconfig_check_security_ips_rule_keywords(r, err) != 0)
            return zex::core::log_dbg("ZEXconfig_check_security_ips_rule", "ZEXconfig_check_security_ips_rule_keywords failed");
        // Gets the whole rule, as the network check takes the network node out of it itself.
        if (ZEXconfig_check_security_ips_rule_network(cfgs, r, err) != 0)
            return zex::core::log_dbg("ZEXconfig_check_security_ips_rule", "ZEXconfig_check_security_ips_rule_network failed");
        if (!r->content_filter[0] && !r->tls_content_filter[0]) return 0;
        // Asked again although setting the filter already required it, because domain lookup can
        // be switched off afterwards.
        if (!domain_lookup_on(&cfgs->candidate))
            return zex::err::append(err, "check 'content-filter': please, enable domain lookup first"), -1;
        // If both filters are filled, the http one is checked and the tls one is not.
        const bool http = r->content_filter[0] != 0;
        const std::string filter = http ? text(r->content_filter) : text(r->tls_content_filter);
        // Accepted without a look at the vendors; the search for a usable category was made when
        // the value was set.
        if (filter == "any") return 0;
        // One vendor of the group that passes its own check is enough. A vendor that fails does
        // not end the search, so the order of the vendors does not matter.
        for (const auto &v : cfgs->candidate.object_group.cf_vendors.element)
            if (ZEXobject_in_use(&v) && zex::og::same(v.id.group, filter.c_str()) &&
                ZEXconfig_check_object_group_cf_vendor(cfgs, &v, err) == 0)
                return 0;
        // Replaces the text because vendors that failed above were given the same err and may have
        // written to it. The user gets one sentence about the group.
        zex::err::replace(err, "check 'ip %s content-filter': specified object group '%s' has no categories", http ? "http" : "tls",
                          filter.c_str());
        return -1;
    });
}

}  // extern "C"
