// What E1 links and multilink bundles share: routed PPP serial interfaces,
// each with its element in the IP interface list while in use and PPP
// accounts of its own service, which refuse a security zone, a TCP header
// compression, a shutdown and a VRF change by the same rules. A kind's
// traits hold what differs: its record, its service, how it finds its
// descriptor and name, and its texts.
//
// Traits K:
//   R                         the element's record
//   kService                  the PPP accounts' service
//   kChapFn, kDescFailedFor   the CHAP rule's function and its descriptor failure ("... for idx = %d")
//   kDescFailed, kDescFailedIdx  the other descriptor failures ("<fn> ... failed", "..., <kind>_idx = %d")
//   desc_of(r, d, fn, fmt)    the element's descriptor; a failure logged with fmt under fn
//   named(r, d, name, fn, fmt)   descriptor and text name, for the refusals that name the element
//   name_get(r)               the element's name callback
//   kZoneInOtherVrf           the zone refusal when the zone lies in another VRF (name, zone, its VRF, the element's)
//   compression_refused(err, r, d, name, policy)  the TCP header-compression refusal
#ifndef ZEX_INTERFACES_LOGICAL_SERIAL_LINKS_HPP
#define ZEX_INTERFACES_LOGICAL_SERIAL_LINKS_HPP

#include <string>

#include "boundary.hpp"
#include "lh.h"
#include "slots.hpp"
#include "subs_internal.hpp"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace zex::logical::serial {

// An empty VRF name is the global VRF, shown as "1" in the zone message.
inline std::string vrf_shown(const std::string &v) { return v.empty() ? "1" : v; }
inline std::string field(const char *f, size_t n) { return text_of(f, static_cast<uint32_t>(n), static_cast<uint32_t>(n)); }

template <class K>
struct Link {
    using R = typename K::R;

    // The PPP accounts of the kind's service whose context is the element, in
    // slot order, until `visit` answers false.
    template <class F>
    static void for_accounts(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &d, F &&visit) {
        for (ZEXconfig_ppp_user_t &u : r->ppp_users.element) {
            if (!ZEXobject_in_use(&u) || u.service != K::kService) continue;
            ZEXconfig_iface_desc_t ctx;
            memcpy(&ctx, u.context, sizeof ctx);
            if (!ZEXconfig_iface_desc_cmp(&ctx, &d) && !visit(u)) return;
        }
    }

    // With "auth" "chap" the element needs an enabled account of its service.
    static int check_auth_chap(ZEXconfig_root_t *r, const R &e, ZEXobject_error_description *err) {
        ZEXconfig_iface_desc_t d;
        if (!K::desc_of(&e, d, K::kChapFn, K::kDescFailedFor)) return -1;
        if (e.ppp.auth != kAuthChap) return 0;
        bool matched = false, enabled = false;
        for_accounts(r, d, [&](const ZEXconfig_ppp_user_t &u) {
            matched = true;
            enabled = u.enable != 0;
            return !enabled;
        });
        if (enabled) return 0;
        zex::err::write(err, "%s",
                        matched ? "all users can't be disabled, when authentication protocol 'chap' is configured."
                                : "authentication protocol 'chap' is configured, but no single ppp user exists.");
        log_dbg("<%s> %s failed", K::kChapFn, K::kChapFn);
        return -1;
    }

    static int check_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                                  const char *fn) {
        if (const int p = check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
        return zex::logical::check_load_average(value, size, err);
    }

    static int check_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
        if (const int p = check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!K::named(static_cast<const R *>(o), d, name, fn, K::kDescFailed)) return -1;
        return check_shutdown_ike(root, d, name, true, err);
    }

    // A check of one element under the boundary: the prologue, which may end
    // it (well when it answers above 0), then the element's descriptor and
    // name, then the check's own body.
    template <typename Body>
    static int element_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                             const char *fn, Body body) {
        return zex::boundary(fn, -1, err, {}, [&]() -> int {
            if (const int p = check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
            const auto &e = *static_cast<const R *>(o);
            ZEXconfig_iface_desc_t d;
            char name[ZEXCONFIG_IFACE_NAME_SIZE];
            if (!K::named(&e, d, name, fn, K::kDescFailedIdx)) return -1;
            return body(e, d, name);
        });
    }

    // The zone must exist and lie in the element's VRF.
    static int check_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                                   const char *fn) {
        return element_check(root, o, value, size, err, fn, [&](const R &e, const ZEXconfig_iface_desc_t &, const char *name) -> int {
            const std::string zone = text_of(value, size, sizeof e.security_zone);
            if (zone.empty()) return zex::err::append(err, "check %s 'security-zone': security zone is not specified", name), -1;
            auto &zones = as_root(root)->security.zones;
            const int i = ZEXconfig_security_zones_search(&zones, zone.c_str(), root, nullptr);
            if (i < 0)
                return zex::err::append(err, "check %s 'security-zone': specified security zone '%s' does not exist", name, zone.c_str()), -1;
            const std::string zvrf = field(zones.element[i].vrf_instance, sizeof zones.element[i].vrf_instance);
            const std::string vrf = field(e.vrf, sizeof e.vrf);
            if (lh_netns_eq(zvrf.c_str(), vrf.c_str())) return 0;
            return zex::err::append(err, K::kZoneInOtherVrf, name, zone.c_str(), vrf_shown(zvrf).c_str(), vrf_shown(vrf).c_str()), -1;
        });
    }

    // No class of the element's output policy may compress TCP headers already.
    static int check_tcp_header_compression(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                                            const char *fn) {
        return element_check(root, o, value, size, err, fn, [&](const R &e, const ZEXconfig_iface_desc_t &d, const char *name) -> int {
            std::string policy;
            const int used = tcp_compression_policy_in_use(fn, root, e.qos, policy);
            if (used <= 0) return used;
            return K::compression_refused(err, e, d, name, policy.c_str()), -1;
        });
    }

    // The VRF of an element changes only while nothing ties it to the old one.
    static int check_for_change_vrf_instance(void *root, const R *e, ZEXobject_error_description *err, const char *fn) {
        return zex::boundary(fn, -1, err, {}, [&]() -> int {
            if (!zex::given(fn, __LINE__, {{root, "root"}, {e, "o"}, {err, "err"}})) return -1;
            ZEXconfig_iface_desc_t d;
            if (!K::desc_of(e, d, fn, K::kDescFailed)) return -1;
            const char *name = K::name_get(e);
            if (!zex::given(fn, __LINE__, {{name, "desc_str"}})) return -1;
            return serial_link_vrf_blockers(fn, root, d, name, e->security_zone, sizeof e->security_zone, err);
        });
    }

    // The VRF named must exist (`exists`, which validation asks alone), and
    // the element must be free to change it.
    template <class Exists>
    static int check_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                                  const char *fn, const char *change_fn, Exists exists) {
        return zex::boundary(fn, -1, err, {}, [&]() -> int {
            if (exists(root, o, value, size, err) != 0) return -1;
            return check_for_change_vrf_instance(root, static_cast<const R *>(o), err, change_fn) ? -1 : 0;
        });
    }

    // A delete's last steps, once nothing else names the element: no static
    // route may go through it, nor MPLS, LDP or a NAT ruleset use it; then its
    // IP interface goes, its accounts are reset and the record is the initial
    // one again. `ip_removal_failed` says why the IP interface stayed.
    template <class Init, class Failed>
    static int delete_tail(R *e, void *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err,
                           Init init, Failed ip_removal_failed) {
        ZEXconfig_root_t *r = as_root(root);
        if (ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0)
            return zex::err::write(err, "interface '%s' used in static route(s)", name), -1;
        if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "interface '%s'", name) != 0) return -1;
        if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "interface '%s'", name) != 0) return -1;
        if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return ip_removal_failed();
        int failed = 0;
        for_accounts(r, d, [&](ZEXconfig_ppp_user_t &u) {
            failed = ZEXconfig_ppp_user_default(&u, root, err, 2);
            return failed == 0;
        });
        if (failed) return -1;
        reinit(e, init);
        return 0;
    }

private:
    static constexpr uint32_t kAuthChap = 1;
};

}  // namespace zex::logical::serial

#endif
