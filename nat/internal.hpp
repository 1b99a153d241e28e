// What the NAT sources share: the two directions as one set of types, the
// walks over the packed ruleset and rule lists, and the reporting of NAT
// reasons into the error context.
#ifndef ZEX_NAT_INTERNAL_HPP
#define ZEX_NAT_INTERNAL_HPP

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "error_record.hpp"
#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/nat.h"
#include "zexconfig/root.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"

namespace zex::nat {

using zex::og::given;


// The types and words of one direction of translation.
struct Dst {
    using Direction = ZEXconfig_nat_destination_t;
    using Pools = ZEXconfig_nat_destination_pools_t;
    using Pool = ZEXconfig_nat_destination_pool_t;
    using Rulesets = ZEXconfig_nat_destination_rulesets_t;
    using Ruleset = ZEXconfig_nat_destination_ruleset_t;
    using Rules = ZEXconfig_nat_destination_rules_t;
    using Rule = ZEXconfig_nat_destination_rule_t;
    using Then = ZEXconfig_nat_destination_then_t;
    static constexpr const char *word = "destination";
    static constexpr const char *Word = "destination";  // in "check %s NAT ruleset"
    static Direction &of(ZEXconfig_root_t *r) { return r->nat.destination; }
    static ZEXconfig_nat_binding_t &binding(Ruleset &s) { return s.from; }
    static const ZEXconfig_nat_binding_t &binding(const Ruleset &s) { return s.from; }
};
struct Src {
    using Direction = ZEXconfig_nat_source_t;
    using Pools = ZEXconfig_nat_source_pools_t;
    using Pool = ZEXconfig_nat_source_pool_t;
    using Rulesets = ZEXconfig_nat_source_rulesets_t;
    using Ruleset = ZEXconfig_nat_source_ruleset_t;
    using Rules = ZEXconfig_nat_source_rules_t;
    using Rule = ZEXconfig_nat_source_rule_t;
    using Then = ZEXconfig_nat_source_then_t;
    static constexpr const char *word = "source";
    static constexpr const char *Word = "source";
    static Direction &of(ZEXconfig_root_t *r) { return r->nat.source; }
    static ZEXconfig_nat_binding_t &binding(Ruleset &s) { return s.to; }
    static const ZEXconfig_nat_binding_t &binding(const Ruleset &s) { return s.to; }
};

// Walks a packed pointer list from slot 0 up to its first empty slot or
// element not in use: fn(element, slot) answers true to go on. The slot of
// the element where fn stopped, or -1.
template <typename L, typename Fn>
int walk(const L &list, Fn fn) {
    constexpr int cnt = static_cast<int>(sizeof list.element / sizeof list.element[0]);
    for (int i = 0; i < cnt; ++i) {
        auto *e = list.element[i];
        if (!ZEXobject_in_use(e)) return -1;
        if (!fn(*e, i)) return i;
    }
    return -1;
}

// Attaches a reason to an object and key of the error context.
inline int attach(const void *obj, const char *key, void *ctx, const char *fmt, ...) __attribute__((format(printf, 4, 5)));
inline int attach(const void *obj, const char *key, void *ctx, const char *fmt, ...) {
    char text[ZEXOBJECT_ERROR_REASON_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return ZEXobject_add_error(obj, key, ctx, "%s", text);
}

// The common argument rules of a check.
using zex::core::value_rule;

// The interface text of a descriptor into a 48-byte buffer, "unknown" (with
// the raw line) when it has none.
inline const char *iface_text(const ZEXconfig_iface_desc_t &d, char (&buf)[48], const char *fn) {
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0) return buf;
    uint16_t number, vlan;
    memcpy(&number, &d.number, sizeof number);
    memcpy(&vlan, &d.vlan1, sizeof vlan);
    ZEXlog_raw(3, "<%s:%s> %s t%du%ds%dn%dv%d", fn, "ZEXCONFIG_IFACE_STRINGIZE_DESC", "unsupported desc:", d.kind, d.unit,
               d.slot, static_cast<int>(number), static_cast<int>(vlan));
    snprintf(buf, sizeof buf, "unknown");
    return buf;
}

// Copies a field that may fill its width into another, cut to fit and
// always terminated.
template <size_t N, size_t M>
void put_field(char (&dst)[N], const char (&src)[M]) {
    const size_t n = std::min(strnlen(src, M), N - 1);
    memcpy(dst, src, n);
    memset(dst + n, 0, N - n);
}

// Marks the parent list for a new sort when the reset flags ask for it.
inline void sort_parent(void *o, uint32_t flags) {
    if (flags & 2) ZEXobject_list_sort(static_cast<ZEXobject_header_t *>(o)->parent);
}

}  // namespace zex::nat

#endif
