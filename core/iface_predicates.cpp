// Whether an interface exists, is a point-to-point EoMPLS attachment, runs a
// DHCP client, is unnumbered, or changed its VRF.
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "core/node_read.hpp"
#include "zexconfig/core.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/root.h"
#include "core/root_cast.hpp"

namespace {


// The IP settings element of the interface: 1 found, 0 slot empty or not in
// use, -1 not found.
int ip_iface_of(const void *root, const ZEXconfig_iface_desc_t *desc, const ZEXconfig_ip_iface_t **iface) {
    *iface = nullptr;
    // Callers treat the two misses differently: they log -1 and pass it on as a failed query,
    // while 0 becomes a plain "no". The out pointer is null for both, so it may be read only after
    // a 1.
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, desc);
    if (idx < 0) return -1;
    const ZEXconfig_ip_iface_t *el = ipi->ifaces.element[idx];
    if (!ZEXobject_in_use(el)) return 0;
    *iface = el;
    return 1;
}

// Whether the interface borrows its IPv4 (or IPv6) address from another.
bool unnumbered_set(const ZEXconfig_ip_iface_t *iface, bool v4) {
    // The choice between the two fields is copied into a local, so the compare works on that copy.
    // An address counts as borrowed as soon as the descriptor differs from
    // ZEXconfig_iface_desc_none; whether the lender exists is not looked at here.
    const ZEXconfig_iface_desc_t v = v4 ? iface->ipv4_unnumbered : iface->ipv6_unnumbered;
    return ZEXconfig_iface_desc_cmp(&v, &ZEXconfig_iface_desc_none) != 0;
}

}  // namespace

extern "C" {

// The kind alone decides which of three lists is asked: interfaces, tunnels or bridges. A null
// argument answers 0, the same as an absent interface, whereas the DHCP and unnumbered queries
// below answer -1 for it.
int ZEXconfig_iface_desc_is_exist(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return 0;
    const uint8_t k = desc->kind;
    const ZEXconfig_root_t *r = as_root(root);
    if (k <= 9 || (k >= 11 && k <= 18) || (k >= 21 && k <= 28) || k == 30 || k == 43 || k == 44 || k == 45 || k == 48)
        return ZEXconfig_interfaces_is_exist(&r->interfaces, desc) != 0;
    // The tunnel kinds are not one block: 29 belongs here, while its neighbours 28 and 30 are
    // looked up among the interfaces. A new kind has to be added to one of these conditions.
    if (k == 19 || k == 20 || k == 29 || (k >= 31 && k <= 40))
        return ZEXconfig_tunnels_is_exist(&r->tunnels, desc) != 0;
    if (k == 41) return ZEXconfig_bridges_is_exist(&r->bridges, desc) != 0;
    // Kinds 10, 42, 46, 47 and those above 48 end here. They answer 0 like an interface that does
    // not exist, so just the log line tells the two cases apart.
    ZEX_LOG_ERR("<%s> unsupported 'type' %d\n", __func__, static_cast<int>(k));
    return 0;
}

int ZEXconfig_iface_desc_is_p2p_eompls(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return 0;
    for (const ZEXconfig_mpls_l2vpn_eompls_t &e : as_root(root)->mpls.l2vpn.eomplses.element) {
        uint32_t type;
        ZEXconfig_iface_desc_t iface;
        // Both fields are copied bytewise into locals, so the comparisons below work on aligned
        // objects however the fields lie in the record.
        memcpy(&type, &e.type, sizeof type);
        memcpy(&iface, &e.interface, sizeof iface);
        // An attachment that is configured but disabled, or of another type, does not count, and
        // the walk goes on to later slots that may name the same interface.
        if (ZEXobject_in_use(&e) && e.enable && type == ZEXCONFIG_EOMPLS_TYPE_P2P && ZEXconfig_iface_desc_cmp(&iface, desc) == 0)
            return 1;
    }
    return 0;
}

// Answers 1 or 0 for a client that is on or off, and -1 when the question cannot be answered. A
// caller that tests for non-zero would take -1 for enabled.
int ZEXconfig_iface_dhcp_client_is_enable(const void *root, const ZEXconfig_iface_desc_t *desc,
                                          network_ip_version_t version) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    if (!network_ip_version_is_valid(version)) return -1;
    const bool v4 = network_ip_version_is_ip4(version);
    // A version that passes the validity test but is neither IPv4 nor IPv6 answers 0 before any
    // search is made.
    if (!v4 && !network_ip_version_is_ip6(version)) return 0;
    const ZEXconfig_ip_iface_t *iface = nullptr;
    const int found = ip_iface_of(root, desc, &iface);
    if (found < 0) {
        // The name logged is the one for the version asked, not this function's own name.
        ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_search_by_desc failed",
                    v4 ? "ZEXconfig_iface_dhcp_client_ipv4_is_enable" : "ZEXconfig_iface_dhcp_client_ipv6_is_enable");
        return -1;
    }
    if (!found) return 0;
    return (v4 ? iface->dhcp_client.enable : iface->dhcp6_client.enable) ? 1 : 0;
}

int ZEXconfig_iface_ip_unnumbered_is_enable(const void *iface, network_ip_version_t version) {
    if (!zex::given(__func__, __LINE__, {{iface, "iface"}})) return -1;
    // The version is tested before the element's type, so an invalid version answers -1 even for
    // an element that could never borrow an address.
    if (!network_ip_version_is_valid(version)) return -1;
    // Only an IP interface element borrows an address.
    if (static_cast<const ZEXobject_header_t *>(iface)->type != ZEXconfig_type__ip_iface) return 0;
    const auto *ip_iface = static_cast<const ZEXconfig_ip_iface_t *>(iface);
    if (network_ip_version_is_ip4(version)) return unnumbered_set(ip_iface, true);
    if (network_ip_version_is_ip6(version)) return unnumbered_set(ip_iface, false);
    return 0;
}

int ZEXconfig_iface_desc_is_ip_unnumbered(const void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    const ZEXconfig_ip_iface_t *iface = nullptr;
    const int found = ip_iface_of(root, desc, &iface);
    if (found < 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_search_by_desc failed", __func__);
        return -1;
    }
    // With found 0 the iface pointer is null; the && stops there and keeps unnumbered_set from
    // reading through it. Either IP version is enough for a 1.
    return found && (unnumbered_set(iface, true) || unnumbered_set(iface, false)) ? 1 : 0;
}

ZEXconfig_iface_vrf_changed_t ZEXconfig_iface_desc_is_vrf_changed(const ZEXconfigs *cfgs,
                                                                  const ZEXconfig_iface_desc_t *running_desc,
                                                                  const ZEXconfig_iface_desc_t *candidate_desc) {
    // Starts zeroed, so a failed look-up returns answered 0 together with changed 0. Callers must
    // read answered first, or a failure looks like an unchanged VRF.
    ZEXconfig_iface_vrf_changed_t r{};
    char a[ZEXCONFIG_VRF_NAME_SIZE], b[ZEXCONFIG_VRF_NAME_SIZE];
    // The null test stands first because both look-ups take addresses inside cfgs. Each side has
    // its own descriptor, searched in its own configuration.
    if (!cfgs || ZEXconfig_get_vrf_instance_name_by_desc(&cfgs->running, running_desc, a, sizeof a) == -1 ||
        ZEXconfig_get_vrf_instance_name_by_desc(&cfgs->candidate, candidate_desc, b, sizeof b) == -1) {
        ZEX_LOG_ERR("<%s> ZEXconifg_get_vrf_instance_name_by_desc failed", __func__);
        return r;
    }
    r.answered = 1;
    r.changed = lh_netns_eq(a, b) ? 0 : 1;
    return r;
}

}  // extern "C"
