// What the gateway files share: the walks over the gateways, the subnets, the
// access profiles and their users, each from slot 0 up to the first empty
// slot or element not in use, as the sorted and packed lists keep them.
#ifndef ZEX_VPN_IPSEC_GATEWAYS_INTERNAL_HPP
#define ZEX_VPN_IPSEC_GATEWAYS_INTERNAL_HPP

#include <cstring>
#include <vector>

#include "ipsec_internal.hpp"

namespace zex::ipsec::gw {

// IKE policy authentication methods and modes the gateways look at.
constexpr uint32_t kMethodPublicKey = 1, kMethodEap = 3, kMethodXauthPsk = 5;
constexpr uint32_t kAuthModeRadius = 2, kAuthModeClient = 3;

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// Visits fn(element) for the elements that slot(i) gives, i from 0 below n,
// while fn answers true.
template <typename Slot, typename Fn>
void for_each_packed(int n, Slot slot, Fn fn) {
    for (int i = 0; i < n; ++i) {
        const auto *e = slot(i);
        if (!ZEXobject_in_use(e) || !fn(*e)) return;
    }
}

template <typename Fn>
void for_each_gateway(const ZEXconfig_ike_gateways_t &l, Fn fn) {
    for_each_packed(ZEXCONFIG_IKE_GATEWAYS_CNT, [&](int i) { return l.gateways[i]; }, fn);
}
template <typename Fn>
void for_each_subnet(void *root, Fn fn) {
    const auto &l = as_root(root)->security.ike.subnets;
    for_each_packed(ZEXCONFIG_IKE_SUBNETS_CNT, [&](int i) { return l.element[i]; }, fn);
}
// The subnets of the gateway named `name` (as strncmp over the subnet's
// field finds it), in the order of for_each_subnet: while a validation runs
// they come from the subnets grouped by gateway once, else from the walk.
const std::vector<const ZEXconfig_ike_subnet_t *> *subnets_grouped(void *root, const char *name);
template <typename Fn>
void for_each_subnet_of(void *root, const char *name, Fn fn) {
    if (const std::vector<const ZEXconfig_ike_subnet_t *> *mine = subnets_grouped(root, name)) {
        for (const ZEXconfig_ike_subnet_t *s : *mine)
            if (!fn(*s)) return;
        return;
    }
    for_each_subnet(root, [&](const ZEXconfig_ike_subnet_t &s) {
        return strncmp(s.gateway, name, sizeof s.gateway) != 0 || fn(s);
    });
}
template <typename Fn>
void for_each_user(const ZEXconfig_ike_access_profile_t &p, Fn fn) {
    for_each_packed(ZEXCONFIG_IKE_ACCESS_PROFILE_USERS_CNT, [&](int i) { return p.users.element[i]; }, fn);
}

// The access profile in use named so, or null.
inline const ZEXconfig_ike_access_profile_t *access_profile_named(void *root, const char *name) {
    const ZEXconfig_ike_access_profile_t *found = nullptr;
    const auto &l = as_root(root)->security.ike.access_profiles;
    for_each_packed(ZEXCONFIG_IKE_ACCESS_PROFILES_CNT, [&](int i) { return l.element[i]; }, [&](const ZEXconfig_ike_access_profile_t &p) {
        if (zex::og::same(p.name, name)) found = &p;
        return !found;
    });
    return found;
}

}  // namespace zex::ipsec::gw

#endif
