// The full check of the IKE gateway that an enabled IKE-keyed VPN names: what
// each mode needs, how its networks fit its remote address, the VRF of the
// interfaces it uses, its remote-access settings, its dead-peer detection and
// the full check of its IKE policy. Its lines are gathered in a record of its
// own and reported together after a line break.
#include "gateways_internal.hpp"
#include "lh.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using Gateway = ZEXconfig_ike_gateway_t;
using namespace zex::ipsec::gw;

// The first two are values of the gateway's mode, where 0 means not set. The third belongs to
// another field, the VPN's establish_criteria.
constexpr uint32_t kModePolicy = 1, kModeRoute = 2, kImmediate = 3;

// The gateway's own record, reported into the caller's after a line break.
struct Lines {
    // The record starts with a heading line before anything is found wrong, so its text cannot
    // tell whether the check failed. That is what flagged is for, and code that appends to own
    // directly must set it too.
    ZEXobject_error_description own{};
    bool flagged = false;
    Lines() { ZEXobject_error_description_clear(&own); }
    template <typename... A>
    void flag(const char *fmt, A... a) {
        if constexpr (sizeof...(A) == 0)
            zex::err::append(&own, "%s", fmt);  // a line without arguments is written as it stands
        else
            zex::err::append(&own, fmt, a...);
        flagged = true;
    }
    // Answers -1 in all cases, so a caller can return the result directly. The text is appended,
    // so whatever err already held stays in front.
    int report(ZEXobject_error_description *err) {
        zex::err::append(err, "\n%s", own.text);
        return -1;
    }
};

bool is_none(const ZEXconfig_iface_desc_t &d) { return ZEXconfig_iface_desc_cmp(&d, &ZEXconfig_iface_desc_none) == 0; }

// The slots store the tunnel's address as an integer, hence the cast by way of uintptr_t. Null
// means that no tunnel has this descriptor.
const ZEXconfig_tunnels_vti_t *vti_of(void *root, const ZEXconfig_iface_desc_t &d) {
    const auto &vtis = as_root(root)->tunnels.vtis;
    const int i = ZEXconfig_tunnels_vtis_search_vti_by_desc(&vtis, &d);
    return i < 0 ? nullptr : reinterpret_cast<const ZEXconfig_tunnels_vti_t *>(static_cast<uintptr_t>(vtis.element[i]));
}

// The route-based needs; -1 stops the check without a report.
int route_based(void *root, const Gateway &g, const ZEXconfig_ipsec_vpn_t *vpn, Lines &l, const char *fn) {
    // A missing interface is a gap for the user to fill, so it is flagged and 0 lets the other
    // checks add their lines. The remaining tests here all need the interface and are skipped.
    if (is_none(g.bind_interface)) return l.flag("\n\t 'bind-interface'"), 0;
    const ZEXconfig_tunnels_vti_t *vti = vti_of(root, g.bind_interface);
    if (!vti) return zex::ipsec::failed_at(fn, __LINE__, "ZEXconfig_check_ike_gateway");
    if (!vti->enable) l.flag("\n\t 'bind-interface'(enable this tunnel)");
    // The VRF check writes its line straight into the gathered record, so just the flag is left to
    // set.
    if (ZEXconfig_check_ike_gateway_vrf(root, "bind-interface", vpn, &g.bind_interface, &l.own) != 0) l.flagged = true;
    // The answer has three cases: negative is a failure that stops the check, 1 means no address
    // was found, and anything else passes.
    const int none = ZEXconfig_static_addrs_no_addr_exist_by_desc(ZEXobject_get_all_units_set(), root, &g.bind_interface,
                                                                  1, nullptr);
    if (none < 0) return zex::core::log_err(fn, "ZEXconfig_static_addrs_no_addr_exist_by_desc failed");
    if (none == 1) l.flag("\n\t 'bind-interface'(does not have IPv4 address)");
    if (g.mobike) l.flag("\n\t 'mobike disable'");
    return 0;
}

constexpr const char *kAnyRemote =
    "\n\t 'remote network'. When using 'remote address any' the value of 'remote network' must be 'any' or 'dynamic pool'";

// The policy-based needs; -1 stops the check, with or without a report.
int policy_based(void *root, const Gateway &g, const ZEXconfig_ipsec_vpn_t *vpn, Lines &l,
                 ZEXobject_error_description *err, const char *fn) {
    const bool local_addr = network_ip_address_is_valid(&g.local_address);
    const bool local_iface = ZEXconfig_iface_desc_is_valid(&g.local_interface);
    if (!local_addr && !g.local_address_any && !local_iface)
        l.flag("\n\t 'local address, local interface or local tunnel'");
    // The single-value checks take the gateway as a non-const pointer, so constness is cast away
    // for these calls.
    Gateway &m = const_cast<Gateway &>(g);
    // The interface goes first: when both an interface and an address are set, just the interface
    // is checked here. These checks write to err directly, and on failure the lines gathered so
    // far are not reported.
    if (local_iface) {
        if (ZEXconfig_check_ike_gateway_local_interface(root, &m, &g.local_interface, sizeof g.local_interface, err) != 0)
            return -1;
    } else if (local_addr &&
               ZEXconfig_check_ike_gateway_local_address(root, &m, &g.local_address, sizeof g.local_address, err) != 0) {
        return -1;
    }
    const bool remote_addr = network_ip_address_is_valid(&g.remote_address);
    if (!remote_addr && !g.remote_address_any) l.flag("\n\t 'remote address'");
    bool local_seen = false, remote_seen = false, bad_prefix = false;
    for_each_subnet_of(root, g.name, [&](const ZEXconfig_ike_subnet_t &s) {
        // The assignment is intended: it records the bad prefix and, negated, answers false to end
        // the walk. A subnet marked any or dynamic needs no valid prefix.
        if (!s.any && !s.dynamic && !network_ip_prefix_is_valid(&s.prefix)) return !(bad_prefix = true);
        // Local subnets leave here, so the tests below apply to remote ones. Two offending remote
        // subnets produce the same line twice.
        if (s.local) return local_seen = true;
        remote_seen = true;
        if (remote_addr && s.any)
            l.flag("\n\t 'remote network'. When using 'remote address A.B.C.D' the value of 'remote network' can not be "
                   "'any'");
        if (g.remote_address_any && !s.any) l.flag(kAnyRemote);
        return true;
    });
    if (bad_prefix) return zex::core::log_err(fn, "network_ip_prefix_is_valid failed");
    // A remote client needs neither network, and a pool can stand in for the remote one.
    if (!local_seen && !g.remote_client) l.flag("\n\t 'local network'");
    if (!remote_seen && !g.pool[0] && !g.remote_client) l.flag("\n\t 'remote network'");
    if (g.remote_address_any && g.remote_client) l.flag(kAnyRemote);
    auto &policies = as_root(root)->security.ike.policies;
    const int pi = ZEXconfig_ike_policies_search(&policies, g.ike_policy, root);
    // The authentication rules below read the policy, so a gateway without one is reported at once
    // with the lines gathered so far.
    if (pi < 0) {
        l.flag("\n\t 'ike-policy'");
        ZEX_LOG_DBG("<%s>:%d ZEXconfig_check_ike_gateway failed", fn, __LINE__);
        return l.report(err);
    }
    const ZEXconfig_ike_policy_t &p = policies.element[pi];
    if (g.remote_client) {
        if (!ZEXconfig_iface_desc_is_valid(&g.assign_interface)) l.flag("\n\t 'assign-interface'");
        else if (ZEXconfig_check_ike_gateway_vrf(root, "assign-interface", vpn, &g.assign_interface, &l.own) != 0)
            l.flagged = true;
    }
    if (local_iface && ZEXconfig_check_ike_gateway_vrf(root, "local interface", vpn, &g.local_interface, &l.own) != 0)
        l.flagged = true;
    const bool eap = p.authentication_method == kMethodEap, client = p.authentication_mode == kAuthModeClient;
    // Without EAP and without a profile, a pool calls for one unless the mode is RADIUS, and a
    // gateway without a pool calls for one in client mode. EAP is left to the next block, so the
    // same gap is not listed twice.
    if (!g.access_profile[0] && !eap &&
        ((g.pool[0] && p.authentication_mode != kAuthModeRadius) || (!g.pool[0] && client)))
        l.flag("\n\t 'access-profile'");
    if (eap) {
        if (g.access_profile[0] && client && !g.client[0]) l.flag("\n\t 'client' from access-profile '%.32s'", g.access_profile);
        if (!g.access_profile[0]) l.flag("\n\t 'access-profile'%s", client ? " and 'client'" : "");
    }
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_ike_gateway_vrf(void *root, const char *label, const ZEXconfig_ipsec_vpn_t *vpn,
                                    const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {label, "label"}, {vpn, "vpn"}, {desc, "desc"}, {err, "err"}}))
        return -1;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
    // Both a failed lookup and a mismatch answer -1, but only the mismatch adds a line to err.
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, desc, vrf, sizeof vrf) != 0)
        return zex::core::log_dbg(__func__, "ZEXconfig_get_vrf_instance_name_by_desc error");
    if (lh_netns_eq(vrf, vpn->vrf_instance)) return 0;
    return zex::err::append(err, "\n\t 'correct vrf (%s and VPN are in different VRFs)'", label), -1;
}

int ZEXconfig_check_ike_gateway(void *root, uint32_t idx, const ZEXconfig_ipsec_vpn_t *vpn, int32_t rekey_margin,
                                ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {vpn, "vpn"}, {err, "err"}})) return -1;
    // The index is tested before the array is read; the highest one accepted is
    // ZEXCONFIG_IKE_GATEWAYS_CNT - 1.
    if (idx >= ZEXCONFIG_IKE_GATEWAYS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "gateway_idx", 0, idx, ZEXCONFIG_IKE_GATEWAYS_CNT - 1), -1;
    Gateway *g = as_root(root)->security.ike.gateways.gateways[idx];
    if (!ZEXobject_in_use(g)) return -1;
    Lines l;
    zex::err::append(&l.own, "please, set these parameters for ike gateway '%.32s':", g->name);
    {
        // The version check gets a record of its own so that its text can be placed beneath the
        // 'version' line.
        ZEXobject_error_description version{};
        ZEXobject_error_description_clear(&version);
        if (ZEXconfig_check_ike_gateway_version(root, g, &g->version, sizeof g->version, &version) != 0)
            l.flag("\n\t 'version'\n\t%s", version.text);
    }
    switch (g->mode) {
        case 0: l.flag("\n\t 'mode'"); break;
        case kModeRoute:
            if (route_based(root, *g, vpn, l, __func__) != 0) return -1;
            break;
        case kModePolicy:
            // On -1 policy_based has either reported already or stopped on a failure, so nothing
            // more is written here.
            if (policy_based(root, *g, vpn, l, err, __func__) != 0) return -1;
            break;
        default: ZEX_LOG_ERR("<%s> gateway mode '%d' is unsupported", __func__, static_cast<int>(g->mode)); return -1;
    }
    // Both legacy ids must be empty. A filled one ends the check with a log entry and without a
    // report to the caller.
    if (g->legacy_local_id[0]) {
        ZEX_LOG_ERR("<%s> local id '%.*s' don't default", __func__, 128, g->legacy_local_id);
        return -1;
    }
    if (g->legacy_remote_id[0]) {
        ZEX_LOG_ERR("<%s> remote id '%.*s' don't default", __func__, 128, g->legacy_remote_id);
        return -1;
    }
    if (g->remote_client && !g->client[0]) l.flag("\n\t 'client'(for access-profile)");
    // Equal values fail too: an interval of 30 with a timeout of 30 is flagged, while 10 with 30
    // passes.
    if (static_cast<int32_t>(g->dead_peer_detection.delay) >= static_cast<int32_t>(g->dead_peer_detection.timeout))
        l.flag("\n\tdead-peer-detection interval. Dead-peer-detection interval must be less than dead-peer-detection "
               "timeout");
    // Everything after this point needs the policy, so the gathered lines are reported now.
    if (!g->ike_policy[0]) return l.flag("\n\t 'ike-policy'"), l.report(err);
    // The name is used as a C string from here on, so it must have a terminator within its field.
    if (!memchr(g->ike_policy, 0, sizeof g->ike_policy)) {
        ZEX_LOG_ERR("<%s> policy name '%.*s' is not null-terminated", __func__, 32, g->ike_policy);
        return -1;
    }
    ZEX_LOG_DBG("<%s> IKE policy '%s' check", __func__, g->ike_policy);
    auto &policies = as_root(root)->security.ike.policies;
    const int pi = ZEXconfig_ike_policies_search(&policies, g->ike_policy, root);
    // For a policy-based gateway an unknown policy was already reported in policy_based, so a miss
    // here comes from a gateway in another mode and is not added to the report.
    if (pi < 0) return zex::ipsec::failed_at(__func__, __LINE__, "ZEXconfig_check_ike_gateway");
    const ZEXconfig_ike_policy_t &p = policies.element[pi];
    ZEXobject_error_description policy{};
    ZEXobject_error_description_clear(&policy);
    // A faulty policy ends the check: its text is added under the gateway's own lines and both are
    // reported together.
    if (ZEXconfig_check_ike_policy(root, static_cast<uint32_t>(pi), rekey_margin, &policy) != 0) {
        zex::err::append(&l.own, "\n%s", policy.text);
        ZEX_LOG_DBG("<%s> ZEXconfig_ike_policy_is_have_errors failed", __func__);
        return l.report(err);
    }
    ZEX_LOG_DBG("<%s> IKE policy '%s' don't have errors", __func__, g->ike_policy);
    if (p.authentication_mode == kAuthModeClient && vpn->ike.establish_criteria != kImmediate)
        l.flag("\n\t 'ike establish-tunnel' must be 'immediate' when client mode used");
    if (g->access_profile[0]) {
        if (p.authentication_method != kMethodEap && p.authentication_method != kMethodXauthPsk)
            l.flag("\n%s\n\t 'authentication method must be 'xauth-psk-key' or 'eap' when 'access-profile' used",
                   policy.text);
        const ZEXconfig_ike_access_profile_t *ap = access_profile_named(root, g->access_profile);
        if (!ap) {
            l.flag("\n\t access-profile '%.32s' is not configured", g->access_profile);
        } else {
            bool any = false, password = false;
            // The walk stops at the first user with a valid password. If the second of three has
            // one, the third is not looked at; if none has, password is still false at the end.
            // Just the answer 1 counts as valid.
            for_each_user(*ap, [&](const ZEXconfig_ike_access_profile_user_t &u) {
                any = true;
                password = ZEXconfig_password_is_valid(&u.password) == 1;
                return !password;
            });
            // An empty profile is tested first, since it has no password either and would
            // otherwise get the less exact message.
            if (!any) return l.flag("\n\t 'access-profile '%.32s' has no configured clients", ap->name), l.report(err);
            if (!password)
                return l.flag("\n\t 'access-profile '%.32s' does not have any user with a password", ap->name), l.report(err);
        }
    }
    // The flag decides, not the text, because the heading line is present even when nothing was
    // wrong.
    return l.flagged ? l.report(err) : 0;
}

}  // extern "C"
