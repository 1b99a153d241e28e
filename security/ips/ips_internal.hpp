// What the IPS, antispam and mail-server nodes share: the root and the
// candidate they look at, the owning rule of a keywords or network node, the
// named inline lists' operations and the value preamble of their checks.
#ifndef ZEX_SECURITY_IPS_INTERNAL_HPP
#define ZEX_SECURITY_IPS_INTERNAL_HPP

#include <cstdint>
#include <cstring>
#include <string>

#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig/root.h"
#include "zexconfig/security_ips.h"

namespace zex::ips {

using Rule = ZEXconfig_security_ips_rule_t;
using Rules = ZEXconfig_security_ips_rules_t;
using Keywords = ZEXconfig_security_ips_rule_keywords_t;
using Network = ZEXconfig_security_ips_rule_network_t;

inline ZEXconfig_root_t *root_of(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline const ZEXconfig_root_t *root_of(const void *root) { return static_cast<const ZEXconfig_root_t *>(root); }
inline Rules &rules_of(void *root) { return root_of(root)->security.ips_rules; }

// The rule that owns a keywords or network node of the root's rule list, by
// the node's rule index; null for an index outside the list.
template <typename Node>
Rule *owner_of(void *root, const Node *node) {
    if (node->rule_idx >= ZEXCONFIG_SECURITY_IPS_RULES_CNT) return nullptr;
    return &rules_of(root).element[node->rule_idx];
}
inline bool has_content_filter(const Rule *r) { return r && (r->content_filter[0] || r->tls_content_filter[0]); }
inline uint32_t protocol_of(const Rule *r) { return r ? r->protocol : uint32_t{ZEXCONFIG_IPS_PROTOCOL_NONE}; }

// A field as a C++ text (fields need not be terminated).
template <size_t N>
std::string text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// A text value handed to a check, bounded by its size.
inline std::string value_text(const void *value, uint32_t size) {
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// The DNS resolver's domain lookup is on (the node in use and "enable" set).
inline bool domain_lookup_on(const void *root) {
    const ZEXconfig_dns_t &d = root_of(root)->dns;
    return ZEXobject_in_use(&d) && d.enable;
}

// An attribute check's preamble: 1 to look at the value, 0 to accept, -1.
inline int preamble(const char *fn, int line, const void *root, const void *o, const void *value, uint32_t size,
                    const ZEXobject_error_description *err) {
    return zex::core::value_args(fn, line, root, o, value, size, err);
}

// A stored field handed to an attribute check as the framework would hand it.
template <typename Check, typename T>
int recheck(Check check, void *root, void *o, const T &field, ZEXobject_error_description *err) {
    return check(root, o, &field, static_cast<uint32_t>(sizeof field), err);
}

// The operations of a named inline list whose elements carry `name` and
// begin free: first free slot, exact-name search, create with the full-list
// sentence, the element found by name.
template <typename L>
struct Named {
    static int alloc(void *list, const char *name, void *root, const char *fn) {
        if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        return zex::og::first_free(static_cast<const L *>(list));
    }
    static int search(void *list, const char *name, void *root, const char *fn) {
        return zex::og::search_name<L>(list, name, root, fn, __LINE__);
    }
    static int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *full,
                      const char *fn) {
        return zex::og::take_inline<L>(list, name, root, err, full, fn, __LINE__);
    }
    static void *by_name(void *list, const char *name, void *root, const char *list_word, const char *name_word,
                         const char *fn) {
        if (!zex::og::given(fn, __LINE__, {{list, list_word}, {name, name_word}, {root, "root"}})) return nullptr;
        return zex::og::element_of<L>(list, search(list, name, root, fn));
    }
    // Every element in use reset in slot order; -1 at the first refusal.
    static int reset_all(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
                         int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn) {
        return zex::og::remove_all<L>(list, root, err, type, one, 0, false, fn, __LINE__);
    }
};

// Name functions of an element whose key is its `name` field: get answers a
// copy in a static buffer (null for an empty name); set writes a non-empty
// name (an empty one changes nothing), or any name when `empty_too`.
template <typename E>
const char *name_get(const void *o, const char *fn) {
    static char buf[sizeof(E::name) + 1];
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    const auto *e = static_cast<const E *>(o);
    if (!e->name[0]) return nullptr;
    memcpy(buf, e->name, sizeof e->name);
    buf[sizeof e->name] = 0;
    return buf;
}
template <typename E>
int name_set(void *o, const char *name, const char *fn, bool empty_too = false) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (*name || empty_too) zex::og::copy_cut(static_cast<E *>(o)->name, name);
    return 0;
}

// The block's candidate for a node check, with the three arguments given.
inline bool node_args(const char *fn, int line, const void *cfgs, const void *o, const void *err) {
    return zex::og::given(fn, line, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}});
}

// The word of a value of an enumeration, or `none` when it has none.
inline const char *word_or(const ZEXconfig_enum_table_t &t, uint32_t v, const char *none) {
    const char *w = ZEXconfig_enum_stringize(&t, v);
    return w ? w : none;
}

// The protocol enumeration's table, for the words of the keyword sentences.
extern const ZEXconfig_enum_table_t kProtocolWords;
// The comparison operators' table, for the words of the operator sentences.
extern const ZEXconfig_enum_table_t kCmpWords;
inline const char *protocol_word(uint32_t p) { return word_or(kProtocolWords, p, ""); }

}  // namespace zex::ips

#endif
