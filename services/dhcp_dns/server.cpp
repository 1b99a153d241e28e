// The DHCP server node: its switch, DSCP and start mode, the area check the
// validation runs, the per-VRF servers, and the query that keeps pools off
// the cluster interface's subnet.
#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <vector>

#include "enum_table.hpp"
#include "internal.hpp"
#include "pool_rules.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "boundary.hpp"

namespace {

using zex::dhcp::given;
using S = ZEXconfig_dhcp_server_t;
using P = ZEXconfig_dhcp_server_pool_t;

// Named so that it stands out in the call below, where the literal 1 just before it is a different
// argument.
constexpr uint32_t kV4 = 1;

// The table of modes is shared through the subsystem's headers and not defined here, so a change
// to it reaches its other users as well.
constexpr zex::enums::Enum kMode{&zex::dhcp::kStartModesT, "ZEXconfig_dhcp_server_start_mode_parse", "%%%s-%s-%s: <%s> unknown: '%s'",
                                 "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0, zex::enums::Unknown::keep_and_fail};

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable").with_check(ZEXconfig_check_dhcp_server_enable).element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, dscp), "dscp"),
    zex::enumeration(ZEX_FIELD(S, start_mode), "start-mode", ZEXconfig_dhcp_server_start_mode_stringize,
                     ZEXconfig_dhcp_server_start_mode_parse),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, failovers), "failovers", ZEXconfig_dhcp_server_failovers_reflection_init),
    zex::child(ZEX_FIELD(S, pools), "pools", ZEXconfig_dhcp_server_pools_reflection_init),
    zex::child(ZEX_FIELD(S, vendor_ids), "vendor-ids", ZEXconfig_dhcp_server_vendor_ids_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("dhcp_server_ref_init", kAttrs, kChildren);

// Whether some IP interface of the VRF that is not shut down holds an IPv4
// address on every active unit: 1 yes, 0 no (the units without one out), -1 failure.
int address_present(void *root, const char *vrf, ZEXobject_units_set *missing) {
    // The units to look at are taken from the same root as the addresses, so both sides of the
    // question come from one configuration.
    return ZEXconfig_static_addrs_any_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, vrf, 1, kV4, missing);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dhcp_server, kDecl)

void ZEXconfig_init_dhcp_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__dhcp_server, ZEXconfig_dhcp_server_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<S *>(o);
    // A new server is off. Enabling it later goes through the check below, which wants an address
    // to be present first.
    s->enable = 0;
    s->dscp = 32;
    s->start_mode = 0;
    // The three lists are embedded in the server record, and each is told that the server is its
    // parent.
    ZEXconfig_init_dhcp_server_pools(&s->pools, s);
    ZEXconfig_init_dhcp_server_vendor_ids(&s->vendor_ids, s);
    ZEXconfig_init_dhcp_server_failovers(&s->failovers, s);
}

int ZEXconfig_dhcp_server_start_mode_parse(const char *s, uint32_t *v) { return zex::enums::parse(kMode, s, v); }
const char *ZEXconfig_dhcp_server_start_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }

// Past value_given the value itself is not read: what is judged is whether addresses exist. The
// area check calls this only when the switch is 1.
int ZEXconfig_check_dhcp_server_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    ZEXobject_units_set missing = 0;
    // The null stands where the per-VRF check further down passes a name.
    const int exist = address_present(root, nullptr, &missing);
    // Failure has its own value and is logged, so that a lookup that broke is not reported to the
    // user as a missing address. The comma expression logs first and then yields -1.
    if (exist == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", -1, -1), -1;
    if (exist == 1) return 0;
    zex::err::append(err, "check ip dhcp-server: IP address is not present in any of the enabled interfaces");
    // Comes after the message because it completes it with the units found to have no address.
    zex::err::add_units(err, missing);
    return -1;
}

// Asks two things of a VRF, in this order: an address on the active units, then at least one pool.
// With addresses in "blue" but no pool naming "blue", the first test passes and the last message
// is the one reported.
int ZEXconfig_check_dhcp_server_vrf(ZEXconfigs *cfgs, const char *vrf, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {vrf, "vrf"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    ZEXobject_units_set missing = 0;
    const int exist = address_present(root, vrf, &missing);
    if (exist == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", -1, -1), -1;
    if (exist == 0) {
        zex::err::append(err, "check ip dhcp-server: IP address is not present in any of the enabled interfaces in vrf '%s'", vrf);
        zex::err::add_units(err, missing);
        return -1;
    }
    // The pool list is shared by all VRFs, so the search goes by the VRF each pool names; the
    // first match settles it.
    if (zex::og::find(&root->dhcp_server.pools, [&](const P &p) { return lh_netns_eq(p.vrf_instance, vrf) != 0; }) >= 0) return 0;
    zex::err::write(err, "check 'ip dhcp-server': ip dhcp-server pool is not presented in vrf '%s'", vrf);
    return -1;
}

int ZEXconfig_check_dhcp_server(ZEXconfigs *cfgs, ZEXconfig_dhcp_server_t *s, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_dhcp_server", __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        // Feeds each pool's stored network back through the attribute check. The const_cast is
        // there because the check's signature takes a plain void pointer; the check itself turns
        // it back into a const pool.
        const auto network_check = [&](const P *p) {
            return ZEXconfig_check_dhcp_server_pool_prefix(root, const_cast<P *>(p), &p->network, sizeof p->network, err);
        };
        // Runs before the switch is looked at, so bad pool networks are refused even while the
        // server is off.
        if (zex::dhcp::check_pool_networks(s->pools, network_check, err) != 0) return -1;
        if (s->enable == 1) {
            if (ZEXconfig_check_dhcp_server_enable(root, s, &s->enable, 1, err) != 0) return -1;
            bool found = false;
            for (const P *p : zex::dhcp::ptrs(s->pools)) {
                // The global switch stands for the default VRF only. If the single pool belongs to
                // another VRF, it is skipped, found stays false and the enabled server is refused.
                if (!ZEXobject_in_use(p) || !lh_netns_is_default(p->vrf_instance)) continue;
                if (ZEXconfig_dhcp_server_check_pool(p) != 0) {
                    zex::err::write(err, "check 'ip dhcp-server': there are host addresses with the same MAC/client id");
                    return -1;
                }
                found = true;
            }
            if (!found) return zex::err::write(err, "check 'ip dhcp-server': ip dhcp-server pool is not presented"), -1;
        }
        // Each VRF has its own switch, so these servers are checked whether or not the global one
        // is on. The first that fails ends the scan, and its message is the one kept.
        for (const ZEXconfig_vrf_t &v : root->vrfs.element)
            if (ZEXobject_in_use(&v) && v.dhcp_server_enable == 1 && ZEXconfig_check_dhcp_server_vrf(cfgs, v.name, err) != 0) return -1;
        // Failovers come last, and their result becomes the result of the whole check.
        return ZEXconfig_check_dhcp_server_failovers(cfgs, &s->failovers, err);
    });
}

int ZEXconfig_check_dhcp_server_for_cluster(void *root, ZEXconfig_dhcp_server_t *s, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {s, "dhcp_server"}, {err, "err"}})) return -1;
    if (s->enable != 1) return 0;
    network_ip_prefix_t subnet;
    // The subnet is set up by this call alone, so it must not be read after a failure.
    if (ZEXconfig_cluster_interface_subnet_get(root, &subnet) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_cluster_interface_subnet_get failed", __func__);
        return -1;
    }
    for (const P *p : zex::dhcp::ptrs(s->pools)) {
        // Pools outside the default VRF are left out, so they may overlap the cluster subnet
        // without being refused here.
        if (!ZEXobject_in_use(p) || !lh_netns_is_default(p->vrf_instance)) continue;
        const int r = ZEXconfig_dhcp_server_pool_is_intersected(p, &subnet);
        // The query has three results. Testing for 1 alone would let a failed query pass as no
        // overlap.
        if (r == -1) return ZEXlog_is_eq(__func__, __LINE__, "result", -1, -1), -1;
        if (r == 1)
            return zex::err::append(err, "check 'ip dhcp-server pool %s': is intersected with the network %s on the cluster-interface",
                                    p->name, zex::dhcp::prefix_text(&subnet)),
                   -1;
    }
    const int idx = ZEXconfig_dhcp_server_failovers_search(&s->failovers, "1", root, err);
    // No failover "1" is a normal state and passes; the index may only be used once it is known
    // not to be negative.
    if (idx < 0) return 0;
    ZEXconfig_dhcp_server_failover_t *f = s->failovers.element[idx];
    if (!ZEXobject_in_use(f) || f->enable != 1) return 0;
    // The failover's own enabling rule is run again on the stored switch, and any nonzero result
    // is brought down to -1.
    return ZEXconfig_check_dhcp_server_failover_enable(root, f, &f->enable, 1, err) != 0 ? -1 : 0;
}

}  // extern "C"
