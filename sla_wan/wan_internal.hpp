// What the two WAN trees share: the IPv4 tree "wan" and the IPv6 tree
// "ipv6_wan" have one record layout and differ in their type ids, a few
// attributes and a few rules. Twin<V6> names what differs.
#ifndef ZEX_SLA_WAN_WAN_INTERNAL_HPP
#define ZEX_SLA_WAN_WAN_INTERNAL_HPP

#include <cstdint>

#include "core/list_kinds.hpp"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"

namespace zex::wan {

using Rule = ZEXconfig_wan_rule_t;
using Rules = ZEXconfig_wan_rules_t;
using Outbound = ZEXconfig_wan_outbound_t;
using Outbounds = ZEXconfig_wan_outbounds_t;
using Target = ZEXconfig_wan_target_t;
using Targets = ZEXconfig_wan_targets_t;
using TargetList = ZEXconfig_wan_target_list_t;
using TargetLists = ZEXconfig_wan_target_lists_t;
using Wan = ZEXconfig_wan_t;

template <bool V6>
struct Twin;
template <>
struct Twin<false> {
    static constexpr uint32_t kRoot = ZEXconfig_type__wan, kRules = ZEXconfig_type__wan_rules, kRule = ZEXconfig_type__wan_rule,
                              kOutbounds = ZEXconfig_type__wan_outbounds, kOutbound = ZEXconfig_type__wan_outbound,
                              kTargetLists = ZEXconfig_type__wan_target_lists,
                              kTargetList = ZEXconfig_type__wan_target_list, kTargets = ZEXconfig_type__wan_targets,
                              kTarget = ZEXconfig_type__wan_target;
    static Wan &of(ZEXconfig_root_t *root) { return root->wan; }
    static const Wan &of(const ZEXconfig_root_t *root) { return root->wan; }
};
template <>
struct Twin<true> {
    static constexpr uint32_t kRoot = ZEXconfig_type__ipv6_wan, kRules = ZEXconfig_type__ipv6_wan_rules,
                              kRule = ZEXconfig_type__ipv6_wan_rule, kOutbounds = ZEXconfig_type__ipv6_wan_outbounds,
                              kOutbound = ZEXconfig_type__ipv6_wan_outbound,
                              kTargetLists = ZEXconfig_type__ipv6_wan_target_lists,
                              kTargetList = ZEXconfig_type__ipv6_wan_target_list, kTargets = ZEXconfig_type__ipv6_wan_targets,
                              kTarget = ZEXconfig_type__ipv6_wan_target;
    static Wan &of(ZEXconfig_root_t *root) { return root->ipv6_wan; }
    static const Wan &of(const ZEXconfig_root_t *root) { return root->ipv6_wan; }
};

inline ZEXconfig_root_t *root_of(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline const ZEXconfig_root_t *root_of(const void *root) { return static_cast<const ZEXconfig_root_t *>(root); }

// The cluster unit (0 for the common part, 1-4) whose block of an outbound
// list holds the interface.
int unit_of(const ZEXconfig_iface_desc_t &d);

// The outbound of the interface in a rule's list, or -1: the interface's
// unit block only is searched.
int outbound_slot(const Outbounds &l, const ZEXconfig_iface_desc_t &d);

// The alloc of an inline list: its first slot not in use.
template <typename L>
int first_free_slot(void *list, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<const L *>(list));
}

// Reads the lead ("rule ") and a number, nothing after them; false (logged as an IS_NE failure
// on "rc") when the name has another form.
bool number_in(const char *name, const char *lead, int32_t &n, const char *fn, int line);

}  // namespace zex::wan

#endif
