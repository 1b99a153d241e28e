// Antispam: profiles (how spam is marked) and the rules of all profiles in
// one list (senders, by e-mail or network object group, whose mail passes or
// is rejected). The rule list is sorted by name, as the framework searches it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/key_scan.hpp"
#include "security/ips/ips_internal.hpp"
#include "zexconfig/objects.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using Pr = ZEXconfig_security_antispam_profile_t;
using Prs = ZEXconfig_security_antispam_profiles_t;
using R = ZEXconfig_security_antispam_rule_t;
using Rs = ZEXconfig_security_antispam_rules_t;
using zex::enums::Entry;

// The values start at 1, which leaves 0 for "not set": the initialiser stores 0 and the mark-type
// check refuses it.
constexpr Entry kMarks[] = {{1, "subject"}, {2, "header"}};
// As with the marks, 0 is not in the table and stands for an action that has not been set.
constexpr Entry kActions[] = {{1, "pass"}, {2, "reject"}};
constexpr ZEXconfig_enum_table_t kMarksT = zex::enums::table(kMarks), kActionsT = zex::enums::table(kActions);
constexpr zex::enums::Enum kMark{&kMarksT, "ZEXconfig_security_antispam_profile_mark_type_parse",
                                 "%%%s-%s-%s: <%s> unknown antispam profile mark-type: '%s'",
                                 "%%%s-%s-%s: <%s> unknown antispam profile mark-type: '%d'", nullptr, 0,
                                 zex::enums::Unknown::store_and_pass};
constexpr zex::enums::Enum kAction{&kActionsT, "ZEXconfig_security_antispam_rule_action_parse",
                                   "%%%s-%s-%s: <%s> unknown antispam rule action: '%s'",
                                   "%%%s-%s-%s: <%s> unknown antispam rule action: '%d'", nullptr, 0,
                                   zex::enums::Unknown::store_and_pass};

// The default of 0 is not one of the marks, so a new profile does not pass validation until
// "mark-type" is set.
constexpr zex::AttrDecl kProfileAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Pr, description), "desc"),
    zex::enumeration(ZEX_FIELD(Pr, mark_type), "mark-type", ZEXconfig_security_antispam_profile_mark_type_stringize,
                     ZEXconfig_security_antispam_profile_mark_type_parse)
        .dflt(0),
};
constexpr zex::NodeDecl kProfileDecl = zex::leaf("security_antispam_profile_ref_init", kProfileAttrs);
// The profile and the number are not attributes, because they come from the rule's name. Each of
// the other fields except the description has a check, and the one on "enable" calls the other
// three.
constexpr zex::AttrDecl kRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(R, description), "desc"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, sender_email), "sender-email")
        .with_check(ZEXconfig_check_security_antispam_rule_sender_email),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, sender_ip), "sender-ip").with_check(ZEXconfig_check_security_antispam_rule_sender_ip),
    zex::enumeration(ZEX_FIELD(R, action), "action", ZEXconfig_security_antispam_rule_action_stringize,
                     ZEXconfig_security_antispam_rule_action_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_security_antispam_rule_action),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable").with_check(ZEXconfig_check_security_antispam_rule_enable),
};
constexpr zex::NodeDecl kRuleDecl = zex::leaf("security_antispam_rule_ref_init", kRuleAttrs);
// Here the declaration names a search function of its own, unlike that of the rules below.
constexpr zex::NodeDecl kProfilesDecl = zex::list(
    "security_antispam_profiles_ref_init", ZEXobject_kind_list, ZEXCONFIG_SECURITY_ANTISPAM_PROFILES_CNT,
    zex::ElementDecl{sizeof(Pr), ZEXconfig_security_antispam_profile_reflection_init,
                     ZEXconfig_security_antispam_profile_name_get, ZEXconfig_security_antispam_profile_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_security_antispam_profiles_names_get,
                   .search = ZEX_OG_SEARCH_CB(ZEXconfig_security_antispam_profiles_search),
                   .create = ZEXconfig_security_antispam_profiles_create,
                   .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_security_antispam_profiles_alloc)});
// Declared without a search callback: the framework looks the rules up itself by the name that the
// name_get hook returns, which is why the order of the list matters.
// ZEXconfig_security_antispam_rules_search() is a separate, linear search.
constexpr zex::NodeDecl kRulesDecl = zex::list(
    "security_antispam_rules_ref_init", ZEXobject_kind_list_nosearch, ZEXCONFIG_SECURITY_ANTISPAM_RULES_CNT,
    zex::ElementDecl{sizeof(R), ZEXconfig_security_antispam_rule_reflection_init, ZEXconfig_security_antispam_rule_name_get,
                     ZEXconfig_security_antispam_rule_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_security_antispam_rules_names_get,
                   .create = ZEXconfig_security_antispam_rules_create,
                   .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_security_antispam_rules_alloc)});

// "<profile> <number>": both fields, the profile within its field.
bool rule_key(const char *name, char (&profile)[32], int32_t &number, const char *fn, int line) {
    // Splits "mail 10" into the profile "mail" and the number 10. "mail" alone yields one field
    // instead of two, is logged and gives false. The outputs count only when the result is true.
    zex::core::KeyScan s(name);
    int got = s.word(profile).result();
    // A character other than a space right after the word means that reading stopped inside it, as
    // with a profile too long for its 32 bytes. Such a key is refused instead of being taken for a
    // shorter profile's.
    if (got == 1 && *s.rest() && !isspace(static_cast<unsigned char>(*s.rest()))) got = 0;
    if (got == 1) got = s.num(number).count();
    if (got == 2) return true;
    ZEXlog_is_ne(fn, line, "rc", got, 2);
    return false;
}

// A rule's sentences name its profile and number, at the record's end.
int rule_refuse(ZEXobject_error_description *err, const R *r, const char *what, const char *group = nullptr) {
    // Returns -1 each time, so that a check can end with `return rule_refuse(...)`. With `group`
    // the sentence says that the named object group does not exist, without it `what` is the whole
    // complaint.
    const std::string p = text(r->profile);
    if (group) zex::err::write_at_end(err, "check antispam profile '%s' rule %d: %s '%s' does not exist", p.c_str(), r->number, what, group);
    else zex::err::write_at_end(err, "check antispam profile '%s' rule %d: %s", p.c_str(), r->number, what);
    return -1;
}


// The rules of each profile, in slot order, found in one pass.
using RulesByProfile = zex::HashIndex<std::string, std::vector<R *>>;
// The vectors point into `rules.element`, so the index is good only while that list stays in place
// and is neither sorted nor inserted into. A profile without live rules has no entry.
RulesByProfile rules_by_profile(Rs &rules) {
    RulesByProfile out;
    for (R &r : rules.element)
        if (ZEXobject_in_use(&r)) out[text(r.profile)].push_back(&r);
    return out;
}

int check_profile(ZEXconfigs *cfgs, Pr *p, const std::vector<R *> *rules, ZEXobject_error_description *err) {
    // Passes the stored value through the same check as a new value, so a change and a full
    // validation share one rule.
    if (recheck(ZEXconfig_check_security_antispam_profile_mark_type, &cfgs->candidate, p, p->mark_type, err) != 0) return -1;
    // Null means that the profile has no rules, which is allowed. Otherwise the first failing rule
    // ends the check and its sentence is the one reported.
    if (rules)
        for (R *r : *rules)
            if (ZEXconfig_check_security_antispam_rule(cfgs, r, err) != 0) return -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_antispam_profile, kProfileDecl)
ZEX_REFLECTION_INIT(security_antispam_rule, kRuleDecl)
ZEX_REFLECTION_INIT(security_antispam_profiles, kProfilesDecl)
ZEX_REFLECTION_INIT(security_antispam_rules, kRulesDecl)

void ZEXconfig_init_security_antispam_profile(void *o, void *parent) {
    Pr *p = zex::og::init_named<Pr>(o, parent, ZEXconfig_type__security_antispam_profile,
                                    ZEXconfig_security_antispam_profile_reflection_init, __func__, __LINE__);
    // The initialiser's null result is tested before the field is touched.
    if (p) p->mark_type = 0;
}
void ZEXconfig_init_security_antispam_profiles(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_antispam_profiles,
                          ZEXconfig_security_antispam_profiles_reflection_init, __func__, __LINE__))
        return;
    // The list is the parent of each slot.
    for (Pr &p : static_cast<Prs *>(o)->element) ZEXconfig_init_security_antispam_profile(&p, o);
}
void ZEXconfig_init_security_antispam_rule(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_antispam_rule, ZEXconfig_security_antispam_rule_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *r = static_cast<R *>(o);
    r->action = 0;
    r->enable = 0;
    // A starting value only: creating or naming a rule replaces it with the number in the name.
    r->number = 1000;
    // The profile is part of the rule's key and is cleared whole. For the text fields below a zero
    // first byte is enough, as the check on "enable" looks at that byte to see whether a sender is
    // set.
    memset(r->profile, 0, sizeof r->profile);
    r->description[0] = 0;
    r->sender_email[0] = 0;
    r->sender_ip[0] = 0;
}
void ZEXconfig_init_security_antispam_rules(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_antispam_rules, ZEXconfig_security_antispam_rules_reflection_init,
                          __func__, __LINE__))
        return;
    for (R &r : static_cast<Rs *>(o)->element) ZEXconfig_init_security_antispam_rule(&r, o);
}

int ZEXconfig_security_antispam_profiles_alloc(void *o, const char *name, void *root) {
    return Named<Prs>::alloc(o, name, root, __func__);
}
int ZEXconfig_security_antispam_profiles_search(void *o, const char *name, void *root) {
    return Named<Prs>::search(o, name, root, __func__);
}
int ZEXconfig_security_antispam_profiles_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    const int i = Named<Prs>::create(o, name, root, err, "Maximum number of antispam profiles: %d, delete some first", __func__);
    // The name is stored here, and only when a slot was obtained: a negative index must not reach
    // `element`.
    if (i >= 0) ZEXconfig_security_antispam_profile_name_set(&static_cast<Prs *>(o)->element[i], name);
    return i;
}
int ZEXconfig_security_antispam_profiles_names_get(void *, void *o, const char *, char **buf, uint32_t *size, uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    // Lists the profiles through the name getter. The root and the selector are not used, so a
    // selector does not narrow the list.
    return zex::og::names_into(static_cast<const Prs *>(o), buf, size, used, [](const Pr &p) {
        return ZEXconfig_security_antispam_profile_name_get(&p);
    });
}
const char *ZEXconfig_security_antispam_profile_name_get(const void *o) { return name_get<Pr>(o, __func__); }
int ZEXconfig_security_antispam_profile_name_set(void *o, const char *name) { return name_set<Pr>(o, name, __func__, true); }

int ZEXconfig_security_antispam_profile_mark_type_parse(const char *s, uint32_t *v) { return zex::enums::parse(kMark, s, v); }
const char *ZEXconfig_security_antispam_profile_mark_type_stringize(uint32_t v) {
    return zex::enums::stringize(kMark, __func__, v);
}
int ZEXconfig_security_antispam_rule_action_parse(const char *s, uint32_t *v) { return zex::enums::parse(kAction, s, v); }
const char *ZEXconfig_security_antispam_rule_action_stringize(uint32_t v) { return zex::enums::stringize(kAction, __func__, v); }

int ZEXconfig_security_antispam_profile_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    // The body builds std::string objects, which can throw, while this is a C interface. It
    // therefore runs inside boundary(), with -1 given as the fallback result.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator and not this function.
        if (!zex::og::given("ZEXconfig_security_antispam_profile_check_allow_remove", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const auto *p = static_cast<const Pr *>(o);
        for (const auto &d : root_of(root)->mailserver_domains.element) {
            // The comparison is bounded by the domain's field. The first live domain that uses the
            // profile ends the search, so the message names one domain even if several use it.
            if (!ZEXobject_in_use(&d) || strncmp(d.profile, p->name, sizeof d.profile) != 0) continue;
            zex::err::write_at_end(err, "antispam profile '%s' use in mailserver-domain '%s'", text(p->name).c_str(), text(d.name).c_str());
            return -1;
        }
        return 0;
    });
}
int ZEXconfig_security_antispam_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The removal check and the initialiser are handed over together: the first decides whether
    // the profile may go, the second makes the empty slot.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__security_antispam_profile,
                               ZEXconfig_security_antispam_profile_check_allow_remove, ZEXconfig_init_security_antispam_profile,
                               __func__, __LINE__);
}

int ZEXconfig_security_antispam_rules_alloc(void *o, const char *name, void *root) { return Named<Rs>::alloc(o, name, root, __func__); }

// A new rule takes its place in name order: the framework finds the rules
// of this list by a binary search over the names.
int ZEXconfig_security_antispam_rules_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    char profile[32] = {};
    int32_t number = 0;
    // The key is parsed into locals first, so a malformed name is refused before the list is
    // touched.
    if (!rule_key(name, profile, number, __func__, __LINE__)) return -1;
    auto *l = static_cast<Rs *>(o);
    // Tested before the insertion, so that a full list gets this message with its limit.
    if (zex::og::first_free(l) < 0)
        return zex::err::write(err, "Maximum number of antispam rules: %d, delete some first", ZEXCONFIG_SECURITY_ANTISPAM_RULES_CNT), -1;
    // The index is the rule's place in name order and may lie in the middle of the list. Pointers
    // and indexes to rules taken before this call must not be used after it.
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (i < 0) return -1;
    R &r = l->element[i];
    // The key fields are filled from the parsed name, so the name built from them later agrees
    // with the place the rule was given. The slot is marked in use last, when its key is complete.
    zex::og::copy_cut(r.profile, profile);
    r.number = number;
    ZEXobject_set_in_use(&r.hdr, 1);
    return i;
}

int ZEXconfig_security_antispam_rules_search(void *o, const char *name, void *root) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    char profile[32] = {};
    int32_t number = 0;
    if (!rule_key(name, profile, number, __func__, __LINE__)) return -1;
    // Compares the parsed profile and number instead of the text, so it does not depend on the
    // list being sorted. A malformed name gives -1, the same as a rule that is not there.
    return zex::og::find(static_cast<const Rs *>(o), [&](const R &r) { return r.number == number && zex::og::same(r.profile, profile); });
}

// Every number of the profile's rules, whole.
int ZEXconfig_security_antispam_rules_names_get(void *, void *o, const char *profile, char **buf, uint32_t *size,
                                                uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__,
                        {{o, "o"}, {profile, "profile"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    return zex::og::names_into(static_cast<const Rs *>(o), buf, size, used, [&](const R &r) -> const char * {
        // Twelve bytes hold the longest 32-bit number, "-2147483648", which has 11 characters, and
        // the terminator. The buffer is static because its address is returned, and each call
        // overwrites it, so a number must be used before the next one is asked for.
        static char num[12];
        // Null stands for a rule of another profile, which adds no word to the list.
        if (!zex::og::same(r.profile, profile)) return nullptr;
        snprintf(num, sizeof num, "%d", r.number);
        return num;
    });
}

const char *ZEXconfig_security_antispam_rule_name_get(const void *o) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        // Two buffers used in turn let a caller hold the names of two rules at once, as a
        // comparison needs. The third call overwrites the first name, so a name kept longer must
        // be copied. The size is enough: a profile of 31 characters, a space, up to 11 for the
        // number and the terminator take 44 of the 48 bytes.
        static char bufs[2][48];
        static unsigned next;
        if (!zex::given("ZEXconfig_security_antispam_rule_name_get", __LINE__, {{o, "o"}})) return nullptr;
        const auto *r = static_cast<const R *>(o);
        // The counter is unsigned, so its overflow is defined, and the buffers keep alternating
        // across it.
        char *buf = bufs[next++ % 2];
        snprintf(buf, sizeof bufs[0], "%s %d", text(r->profile).c_str(), r->number);
        return buf;
    });
}
// Changes the key in place and does not move the rule, so the list may be out of name order until
// it is sorted. A malformed name leaves the rule as it was.
int ZEXconfig_security_antispam_rule_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char profile[32] = {};
    int32_t number = 0;
    if (!rule_key(name, profile, number, __func__, __LINE__)) return -1;
    auto *r = static_cast<R *>(o);
    zex::og::copy_cut(r->profile, profile);
    r->number = number;
    return 0;
}

int ZEXconfig_security_antispam_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // Taken before the removal, which resets the object. A null `o` is let through here and left
    // to remove_one().
    void *list = o ? static_cast<ZEXobject_header_t *>(o)->parent : nullptr;
    // No removal check is passed, unlike for a profile, so a rule is not refused for being in use.
    if (zex::og::remove_one(o, root, err, ZEXconfig_type__security_antispam_rule, nullptr, ZEXconfig_init_security_antispam_rule,
                            __func__, __LINE__) != 0)
        return -1;
    // The list is put back in order only when this flag bit is set. Sorting can move another rule
    // into the slot of `o`, so a caller that removes several rules by position has to leave the
    // bit out until it is done.
    if ((flags & 2) && list) ZEXobject_list_sort(list);
    return 0;
}

int ZEXconfig_check_security_antispam_rule_action(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_antispam_rule_action", __LINE__, root, o, value, size, err);
        // A positive result means that there is a value to check. Zero and negative results are
        // already the answer and are passed on.
        if (go <= 0) return go;
        // Only 0, the unset action, is refused here.
        return zex::core::u32_of(value) == 0 ? rule_refuse(err, static_cast<const R *>(o), "set 'action' first") : 0;
    });
}
int ZEXconfig_check_security_antispam_rule_sender_ip(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_antispam_rule_sender_ip", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        // Makes a string of the value, bounded by `size`, as the search needs a C string.
        const std::string g = value_text(value, size);
        // Network groups are looked up through the framework's sorted search, by name. An index of
        // 0 is a valid hit, hence the test for 0 or more.
        if (ZEXobject_SORTED_LIST_search_element_idx(&root_of(root)->object_group.networks, g.c_str(), root) >= 0) return 0;
        return rule_refuse(err, static_cast<const R *>(o), "object group network", g.c_str());
    });
}
int ZEXconfig_check_security_antispam_rule_sender_email(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_antispam_rule_sender_email", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string g = value_text(value, size);
        // The same test against the e-mail groups, which have a search function of their own. The
        // group must exist in the configuration under `root`, the one being checked.
        if (ZEXconfig_object_group_emails_search(&root_of(root)->object_group.emails, g.c_str(), root) >= 0) return 0;
        return rule_refuse(err, static_cast<const R *>(o), "object group email", g.c_str());
    });
}
int ZEXconfig_check_security_antispam_rule_enable(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_antispam_rule_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        // Tests the new value and not `r->enable`, which need not hold it yet. Switching a rule
        // off passes at once, so a disabled rule may be incomplete or name a group that does not
        // exist.
        if (!*static_cast<const uint8_t *>(value)) return 0;
        auto *r = static_cast<R *>(o);
        // Each sender is checked only if it is set, and before the test for having none, so a
        // missing group is reported by its own name.
        if (r->sender_email[0] && recheck(ZEXconfig_check_security_antispam_rule_sender_email, root, r, r->sender_email, err) != 0)
            return -1;
        if (r->sender_ip[0] && recheck(ZEXconfig_check_security_antispam_rule_sender_ip, root, r, r->sender_ip, err) != 0) return -1;
        // One of the two senders is enough. An enabled rule with neither would not say whose mail
        // it is for.
        if (!r->sender_email[0] && !r->sender_ip[0]) {
            zex::err::write_at_end(err, "check antispam-profile '%s' rule %d: set 'sender email' or 'sender ip' first",
                                   text(r->profile).c_str(), r->number);
            return -1;
        }
        // The action comes last. A rule with an existing network group but action 0 gets past the
        // sender tests and is refused here with "set 'action' first", while with action 2 it
        // passes.
        return recheck(ZEXconfig_check_security_antispam_rule_action, root, r, r->action, err);
    });
}
int ZEXconfig_check_security_antispam_profile_mark_type(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_security_antispam_profile_mark_type", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        // Any value but 0 passes. That makes an unset mark the one case refused here, both on a
        // change and when check_profile() repeats the check.
        if (zex::core::u32_of(value) != 0) return 0;
        zex::err::write_at_end(err, "check antispam profile '%s': set 'mark-type' first", text(static_cast<const Pr *>(o)->name).c_str());
        return -1;
    });
}

int ZEXconfig_check_security_antispam_rule(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    auto *r = static_cast<R *>(o);
    // Checking the stored "enable" covers the whole rule, since that check goes on to the senders
    // and the action. A disabled rule passes.
    return recheck(ZEXconfig_check_security_antispam_rule_enable, &cfgs->candidate, r, r->enable, err);
}
int ZEXconfig_check_security_antispam_rules(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}})) return -1;
    // Goes through the list itself, so it also reaches rules whose profile does not exist. The
    // check over the profiles finds rules only by the name of a live profile.
    for (R &r : static_cast<Rs *>(o)->element)
        if (ZEXobject_in_use(&r) && ZEXconfig_check_security_antispam_rule(cfgs, &r, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_security_antispam_profile(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!node_args("ZEXconfig_check_security_antispam_profile", __LINE__, cfgs, o, err)) return -1;
        auto *p = static_cast<Pr *>(o);
        // The rules are taken from the candidate configuration, as they are not stored inside the
        // profile. The index covers all profiles even though one is asked for, so for a whole list
        // the function below is the cheaper way.
        const RulesByProfile by = rules_by_profile(cfgs->candidate.security.antispam_rules);
        const auto it = by.find(text(p->name));
        // The pointer goes into `by`, which lives until the lambda returns and so outlasts the
        // call.
        return check_profile(cfgs, p, it == by.end() ? nullptr : &it->second, err);
    });
}
// The rules are grouped by profile once, so that each is read once.
int ZEXconfig_check_security_antispam_profiles(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!node_args("ZEXconfig_check_security_antispam_profiles", __LINE__, cfgs, o, err)) return -1;
        const RulesByProfile by = rules_by_profile(cfgs->candidate.security.antispam_rules);
        // Profiles are checked in slot order and the first failure ends the loop, so the record
        // tells of one problem at a time.
        for (Pr &p : static_cast<Prs *>(o)->element) {
            if (!ZEXobject_in_use(&p)) continue;
            // find() does not add an entry for a profile without rules. Such a profile gets null
            // and only its mark type is checked.
            const auto it = by.find(text(p.name));
            if (check_profile(cfgs, &p, it == by.end() ? nullptr : &it->second, err) != 0) return -1;
        }
        return 0;
    });
}

}  // extern "C"
