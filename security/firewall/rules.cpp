// Zone-pair rules: the 10000-slot sorted pointer list under
// "zone-pair-rules", keyed by zone pair and order, with the rule node, its
// key functions and the list callbacks.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "lh.h"
#include "text_out.hpp"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "marks.hpp"

namespace {

using R = ZEXconfig_security_zone_pair_rule_t;
using RL = ZEXconfig_security_zone_pair_rules_t;
using Id = ZEXconfig_security_zone_pair_id_t;
constexpr uint32_t kCnt = ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT;
constexpr uint32_t kActionUnset = 7;

constexpr zex::enums::Entry kActions[] = {{0, "permit"},        {1, "deny"},       {2, "reject"},       {3, "netflow-sample"},
                                          {4, "sflow-sample"},  {5, "rate-limit"}, {6, "session-limit"}};
constexpr ZEXconfig_enum_table_t kActionsT = zex::enums::table(kActions);
constexpr zex::enums::Enum kAction{&kActionsT, "ZEXconfig_security_zone_pair_rule_action_parse",
                                   "%%%s-%s-%s: <%s> unknown zone-pair rule action: '%s'", nullptr, nullptr, kActionUnset,
                                   zex::enums::Unknown::store_and_pass};

int rule_name_set(void *r, const char *n) { return ZEXconfig_security_zone_pair_rule_name_set(r, n); }

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(R, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable").with_check(ZEXconfig_check_security_zone_pair_rule_enable).element_switch(),
    zex::enumeration(ZEX_FIELD(R, action), "action", ZEXconfig_security_zone_pair_rule_action_stringize,
                     ZEXconfig_security_zone_pair_rule_action_parse)
        .dflt(kActionUnset)
        .with_check(ZEXconfig_check_security_zone_pair_rule_action),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, log), "log"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, chkoif), "chkoif"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, rate_limit_total), "rate-limit-total")
        .dflt(0)
        .with_check(ZEXconfig_check_security_zone_pair_rule_rate_limit_total),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, session_limit_total), "session-limit-total")
        .dflt(0)
        .with_check(ZEXconfig_check_security_zone_pair_rule_session_limit_total),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, session_limit_per_source_host), "session-limit-per-source-host")
        .dflt(0)
        .with_check(ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, scheduler), "scheduler").with_check(ZEXconfig_check_security_zone_pair_rule_scheduler).reference(),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(R, match), "match", ZEXconfig_security_zone_pair_rule_match_reflection_init),
};
constexpr zex::NodeDecl rule_decl() {
    zex::NodeDecl d = zex::map("security_zone_pair_rule_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_security_zone_pair_rule_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = rule_decl();
constexpr zex::NodeDecl kListDecl = zex::list(
    "security_zone_pair_rules_ref_init", ZEXobject_kind_plist_nosearch, kCnt,
    zex::ElementDecl{sizeof(R), ZEXconfig_security_zone_pair_rule_reflection_init, ZEXconfig_security_zone_pair_rule_name_get,
                     rule_name_set, ZEXconfig_security_zone_pair_rule_default_get},
    zex::Callbacks{.names_get = ZEXconfig_security_zone_pair_rules_names_get,
                   .compare = ZEXconfig_security_zone_pair_rules_compare,
                   .create = ZEXconfig_security_zone_pair_rules_create,
                   .alloc = ZEXconfig_security_zone_pair_rules_alloc,
                   .private_ = ZEXconfig_security_zone_pair_rules_private,
                   .clear = ZEXconfig_security_zone_pair_rules_clear});

using zex::mark_changed;

// The live rules in list order, up to the first empty or inactive slot.
template <typename Fn>
void for_each_rule(RL *l, Fn fn) {
    for (uint32_t i = 0; i < kCnt; ++i) {
        R *r = l->element[i];
        if (!ZEXobject_in_use(r) || !fn(*r, i)) return;
    }
}

uint32_t order_of(const R &r) { return zex::fw::u32_at(reinterpret_cast<const uint8_t *>(&r) + offsetof(R, order)); }

}  // namespace

namespace zex::fw {
void remove_pair_rules(void *root, const Id &pair) {
    RL &l = as_root(root)->security.zone_pair_rules;
    for_each_rule(&l, [&](R &r, uint32_t) {
        if (same_pair(r.zone_pair, pair)) ZEXconfig_init_security_zone_pair_rule(&r, parent_of(&r));
        return true;
    });
    // Resetting leaves holes among the live rules: the sort closes them.
    ZEXobject_list_sort(&l);
}
}  // namespace zex::fw

namespace {

// A rule's key as the library writes it, "<from> <to> [vrf <vrf> ]<order>":
// words that fit their fields, one space apart, the order a few plain
// digits; false for any other text. For these texts the answer is that of
// the two scans of name_parse, which take the other texts as they always
// did: a load parses each key several times (its create, name set and
// private callback), and the scans were a tenth of the load of a full rule
// list.
//
// The words are read without a call per character: a byte outside ASCII, or
// any white space but the one blank between words, sends the text to the
// scans, so that no locale's classes of the upper bytes come into it.
bool plain_rule_key(const char *text, char (&from)[13], char (&to)[13], char (&vrf)[32], int &order) {
    const char *word[5];
    size_t len[5];
    size_t words = 0;
    for (const char *p = text;; ++p) {
        const char *const start = p;
        for (unsigned char c; (c = static_cast<unsigned char>(*p)) > ' '; ++p)
            if (c >= 0x80) return false;
        if (p == start || words == 5) return false;
        word[words] = start;
        len[words++] = static_cast<size_t>(p - start);
        if (!*p) break;
        if (*p != ' ') return false;
    }
    const bool in_vrf = words == 5 && len[2] == 3 && !memcmp(word[2], "vrf", 3);
    if (words != 3 && !in_vrf) return false;
    const size_t last = words - 1;
    if (len[0] >= sizeof from || len[1] >= sizeof to || (in_vrf && len[3] >= sizeof vrf) || len[last] > 9) return false;
    int n = 0;
    for (size_t i = 0; i < len[last]; ++i) {
        const unsigned d = static_cast<unsigned char>(word[last][i]) - '0';
        if (d > 9) return false;
        n = n * 10 + static_cast<int>(d);
    }
    memcpy(from, word[0], len[0]);
    from[len[0]] = '\0';
    memcpy(to, word[1], len[1]);
    to[len[1]] = '\0';
    if (in_vrf) {
        memcpy(vrf, word[3], len[3]);
        vrf[len[3]] = '\0';
    }
    order = n;
    return true;
}

// The rule key read last on this thread and what it read as.
struct LastKey {
    char text[ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE + 1];
    Id id;
    int32_t order;
    bool set;
};
thread_local LastKey t_last_key{};

// Why a key names no rule of the list: it does not read, or its order lies
// outside 1 to the list's size. The create and the name set both refuse such
// a key by this one reading, so that a key whose name the list's element
// takes is one its create makes.
enum class KeyFault { none, unread, order };
KeyFault read_rule_key(const char *name, Id &id, int32_t &order) {
    if (ZEXconfig_security_zone_pair_rule_name_parse(name, &id, &order) != 0) return KeyFault::unread;
    return static_cast<uint32_t>(order) - 1u >= kCnt ? KeyFault::order : KeyFault::none;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_zone_pair_rules, kListDecl)
ZEX_REFLECTION_INIT(security_zone_pair_rule, kDecl)

int ZEXconfig_security_zone_pair_rule_action_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kAction, text, value);
}
const char *ZEXconfig_security_zone_pair_rule_action_stringize(uint32_t value) {
    return zex::enums::stringize(kAction, __func__, value);
}

int ZEXconfig_security_zone_pair_rule_name_parse(const char *text, Id *id, int32_t *order) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {id, "id"}, {order, "order"}})) return -1;
    // A load reads each rule's key four times in a row (its create, its
    // private callback and two name sets): the key read last on this thread
    // answers again while the text is the same. Only a key that reads is kept.
    LastKey &last = t_last_key;
    const size_t len = strnlen(text, sizeof last.text);
    const bool keepable = len < sizeof last.text;
    if (keepable && last.set && memcmp(last.text, text, len + 1) == 0) {
        memcpy(id->from, last.id.from, sizeof id->from);
        memcpy(id->to, last.id.to, sizeof id->to);
        memcpy(id->vrf, last.id.vrf, sizeof id->vrf);
        *order = last.order;
        return 0;
    }
    char from[13] = {}, to[13] = {}, vrf[32] = {};
    int n = 0;
    if (!plain_rule_key(text, from, to, vrf, n) &&
        zex::core::KeyScan(text).word(from).word(to).lit(" vrf ").word(vrf).num(n).count() != 4) {
        vrf[0] = 0;
        if (zex::core::KeyScan(text).word(from).word(to).num(n).count() != 3) {
            ZEX_LOG_ERR("<%s> ZEXconfig_security_zone_pair_name_parse failed", __func__);
            return -1;
        }
    }
    memcpy(id->from, from, sizeof id->from);
    memcpy(id->to, to, sizeof id->to);
    memcpy(id->vrf, vrf, sizeof id->vrf);
    *order = n;
    last.set = keepable;
    if (keepable) {
        memcpy(last.text, text, len + 1);
        memcpy(last.id.from, id->from, sizeof id->from);
        memcpy(last.id.to, id->to, sizeof id->to);
        memcpy(last.id.vrf, id->vrf, sizeof id->vrf);
        last.order = n;
    }
    return 0;
}

int ZEXconfig_security_zone_pair_rule_name_stringize(const Id *id, int32_t order, char *text, size_t size) {
    if (!zex::given(__func__, __LINE__, {{id, "id"}, {text, "str"}})) return -1;
    // "<from> <to> [vrf <vrf> ]<order>" without printf: a load asks every
    // rule's key back after its create.
    zex::TextOut out(text, size);
    out.text_n(id->from, sizeof id->from).put(' ').text_n(id->to, sizeof id->to).put(' ');
    if (id->vrf[0]) out.text("vrf ").text_n(id->vrf, sizeof id->vrf).put(' ');
    out.signed_num(order);
    return out.done() ? 0 : -1;
}

const char *ZEXconfig_security_zone_pair_rule_name_get(const void *rule) {
    static char texts[2][ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE];
    static int turn = 0;
    if (!zex::given(__func__, __LINE__, {{rule, "o"}})) return nullptr;
    char *text = texts[turn];
    turn ^= 1;
    const auto &r = *static_cast<const R *>(rule);
    if (ZEXconfig_security_zone_pair_rule_name_stringize(&r.zone_pair, static_cast<int32_t>(order_of(r)), text,
                                                         sizeof texts[0]) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_rule_name_stringize failed", __func__);
        return nullptr;
    }
    return text;
}

int ZEXconfig_security_zone_pair_rule_name_set(void *rule, const char *text) {
    if (!zex::given(__func__, __LINE__, {{rule, "o"}, {text, "str"}})) return -1;
    auto *r = static_cast<R *>(rule);
    Id id{};
    int32_t order = 0;
    switch (read_rule_key(text, id, order)) {
    case KeyFault::unread:
        ZEX_LOG_ERR("<%s> ZEXconfig_security_zone_pair_name_parse failed", __func__);
        return -1;
    case KeyFault::order:
        return ZEXlog_out_of_range(__func__, __LINE__, "order", 1, order, kCnt), -1;
    case KeyFault::none:
        break;
    }
    r->zone_pair = id;
    memcpy(reinterpret_cast<uint8_t *>(r) + offsetof(R, order), &order, sizeof order);
    return 0;
}

void *ZEXconfig_security_zone_pair_rule_default_get(void) {
    static R *rec = zex::og::default_record<R>(ZEXconfig_init_security_zone_pair_rule);
    return rec;
}

int ZEXconfig_security_zone_pair_rules_alloc(void *o, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    const auto *l = static_cast<const RL *>(o);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_security_zone_pair_rules_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    Id id;
    ZEXconfig_security_zone_pair_id_init(&id);
    int32_t order = 0;
    switch (read_rule_key(name, id, order)) {
    case KeyFault::unread:
        ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_rule_name_parse failed", __func__);
        return -1;
    case KeyFault::order:
        return ZEXlog_out_of_range(__func__, __LINE__, "order", 1, order, kCnt), -1;
    case KeyFault::none:
        break;
    }
    auto *l = static_cast<RL *>(o);
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0) return zex::err::write(err, "Maximum number of security zone-pair rules: %d, delete some first", kCnt), -1;
    R *r = l->element[idx];
    if (!r) r = static_cast<R *>(ZEXobject_element_zalloc(sizeof(R)));
    if (!zex::given(__func__, __LINE__, {{r, "cfg"}})) {
        ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
        return -1;
    }
    l->element[idx] = r;
    ZEXconfig_init_security_zone_pair_rule(r, l);
    ZEXobject_set_in_use(&r->hdr, 1);
    return idx;
}

int ZEXconfig_security_zone_pair_rules_private(void *o, const char *name, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    R *r = static_cast<RL *>(o)->element[idx];
    if (!zex::given(__func__, __LINE__, {{r, "rule"}})) return -1;
    Id id{};
    int32_t order = 0;
    if (ZEXconfig_security_zone_pair_rule_name_parse(name, &id, &order) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_rule_name_parse failed", __func__);
        return -1;
    }
    r->match.zone_pair = id;
    return 0;
}

int ZEXconfig_security_zone_pair_rules_clear(void *o, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    auto *l = static_cast<RL *>(o);
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "security_zone_pair_rules->element[idx]"}})) return -1;
    mark_changed(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_security_zone_pair_rules_compare(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const R &x = *static_cast<const R *>(a), &y = *static_cast<const R *>(b);
    if (const int c = strncmp(x.zone_pair.from, y.zone_pair.from, sizeof x.zone_pair.from)) return c;
    if (const int c = strncmp(x.zone_pair.to, y.zone_pair.to, sizeof x.zone_pair.to)) return c;
    if (const int c = strncmp(x.zone_pair.vrf, y.zone_pair.vrf, sizeof x.zone_pair.vrf)) return c;
    const uint32_t ox = order_of(x), oy = order_of(y);
    return ox < oy ? -1 : ox > oy ? 1 : 0;
}

int ZEXconfig_security_zone_pair_rules_names_get(void *, void *o, const char *selector, char **buf, uint32_t *size,
                                                 uint32_t *used) {
    if (!zex::given(__func__, __LINE__,
                    {{o, "o"}, {selector, "selector"}, {buf, "buff_str"}, {size, "buff_str"}, {used, "buff_str"}}))
        return -1;
    Id id;
    ZEXconfig_security_zone_pair_id_init(&id);
    if (ZEXconfig_security_zone_pair_id_parse(selector, &id) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_parse failed", __func__);
        return -1;
    }
    int rc = 0;
    for_each_rule(static_cast<RL *>(o), [&](R &r, uint32_t) {
        if (!zex::fw::same_pair(r.zone_pair, id)) return true;
        char text[ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE];
        if (!ZEXconfig_snprintf(text, sizeof text, text, "%d", static_cast<int32_t>(order_of(r)))) {
            ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", __func__);
            return rc = -1, false;
        }
        ZEXconfig_buffer_add(buf, size, used, text);
        return true;
    });
    return rc;
}

void ZEXconfig_init_security_zone_pair_rule(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone_pair_rule, ZEXconfig_security_zone_pair_rule_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *r = static_cast<R *>(o);
    const uint32_t unset = 0xFFFFFFFFu;
    memcpy(reinterpret_cast<uint8_t *>(r) + offsetof(R, order), &unset, sizeof unset);
    memset(&r->zone_pair, 0, sizeof r->zone_pair);
    memset(r->description, 0, sizeof r->description);
    memset(r->scheduler, 0, sizeof r->scheduler);
    r->enable = 0;
    r->action = kActionUnset;
    r->log = r->chkoif = 0;
    r->rate_limit_total = r->session_limit_total = r->session_limit_per_source_host = 0;
    ZEXconfig_init_security_zone_pair_rule_match(&r->match, r);
}

void ZEXconfig_init_security_zone_pair_rules(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone_pair_rules, ZEXconfig_security_zone_pair_rules_reflection_init,
                          __func__, __LINE__))
        return;
    ZEXobject_zero_fill(static_cast<RL *>(o)->element, sizeof static_cast<RL *>(o)->element);
}

int ZEXconfig_security_zone_pair_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zone_pair_rule) return -1;
    void *parent = zex::fw::parent_of(o);
    ZEXobject_clear(o, root, err, flags);
    ZEXconfig_init_security_zone_pair_rule(o, parent);
    if ((flags & 2u) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_security_zone_pair_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (zex::fw::type_of(o) != ZEXconfig_type__security_zone_pair_rules) return -1;
    auto *l = static_cast<RL *>(o);
    for (uint32_t i = kCnt; i-- > 0;)
        if (ZEXobject_in_use(l->element[i]) && ZEXconfig_security_zone_pair_rule_default(l->element[i], root, err, 1) != 0) return -1;
    void *parent = zex::fw::parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_security_zone_pair_rules(o, parent);
    return 0;
}

int ZEXconfig_security_zone_pair_rule_bswap(void *rule, int order) {
    if (!rule || order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    uint8_t *p = static_cast<uint8_t *>(rule) + offsetof(R, order);
    uint32_t v;
    memcpy(&v, p, sizeof v);
    v = __builtin_bswap32(v);
    memcpy(p, &v, sizeof v);
    return 0;
}

}  // extern "C"
