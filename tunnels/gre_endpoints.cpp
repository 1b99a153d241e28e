// The endpoint rules of GRE tunnels: the local end (an address, an interface
// or an IPsec VPN), the remote end (an address or an IPsec VPN) and the
// uniqueness of endpoint combinations among the GRE tunnels.
#include "tunnels/gre_internal.hpp"
#include "tunnels/gre_endpoint_index.hpp"

#include "zexconfig/redundancy.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vrfs.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
using namespace zex::tunnels::gre;
using zex::iface::check_prologue;

namespace {

constexpr uint32_t kAddrSize = sizeof(network_ip_address_t);
// Kept apart from the conflict formats because it goes in last, after the list of units.
constexpr const char *kSetDifferent = ". Set different 'key', 'local address' or 'local interface'";

G *as_gre(void *o) { return static_cast<G *>(o); }

// Reads a full address whatever size the caller was given, so size must have been compared with
// kAddrSize first, as both rules that use it do. memcpy puts no alignment demand on value.
network_ip_address_t address_of(const void *value) {
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    return a;
}

// The compare is bounded by the field width, so a name that fills its field without a terminator
// is not read past its end. Two empty texts are equal; where an unset name must not match, the
// caller tests name_set as well.
bool same_text(const char *a, const char *b, uint32_t width) { return strncmp(a, b, width) == 0; }
// Has no test for unset fields, so two tunnels that both have an empty tunnel_source count as
// having the same source.
bool same_source(const G &a, const G &b) { return same_text(a.tunnel_source, b.tunnel_source, sizeof a.tunnel_source); }

// The IP interface element of an interface, or null; `slot` is the search's answer.
const ZEXconfig_ip_iface_t *ip_of(void *root, const ZEXconfig_iface_desc_t &d, int *slot = nullptr) {
    auto &ips = as_root(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    // A null result has two causes: the search gave no usable slot, or the slot is empty. A caller
    // that must tell them apart passes slot and looks for a negative number.
    if (slot) *slot = i;
    return i >= 0 && i < ZEXCONFIG_IP_IFACES_CNT ? ips.ifaces.element[i] : nullptr;
}

// Rule shared by the local-address and local-interface conflicts: the
// address is on interface ip of tunnel `that` with the same key. 1 conflict
// (reason appended), 0 none, -1 failure.
int key_conflict(const G *g, const G &that, const char *first, const ZEXobject_units_set *units, const ZEXconfig_ip_iface_t *ip,
                 const network_ip_address_t &a, const char *what, ZEXobject_error_description *err, const char *fn) {
    // first must be a format that takes %d, %d and %s, in that order: the number of g, the number
    // of the other tunnel and the key text.
    ZEXobject_units_set uns = 0;
    // The answer is inverted: 0 means that the address is on the interface, which is the conflict.
    // -1 is a failed lookup, and another value means no clash.
    const int none = ZEXconfig_static_addrs_addr_noexist(units, ip, &a, &uns);
    if (none == -1) return ZEXlog_is_eq(fn, __LINE__, what, none, -1), -1;
    if (none != 0) return 0;
    char key[32];
    if (!key_text(g, key, fn)) return -1;
    // Three calls build one message: the conflict, the units it was found on, then the advice.
    // Their order is the order of the text.
    zex::err::append(err, first, number(g), number(&that), key);
    zex::err::add_units(err, uns);
    zex::err::append(err, "%s", kSetDifferent);
    return 1;
}

}  // namespace

namespace zex::tunnels::gre {

// side is "local", "data" or "management" and affects the texts only. The tests follow the
// references from the tunnel to the VPN and on to its IKE gateway, and the first one that fails
// decides the message. Uniqueness among tunnels is not looked at here; the endpoint rules do that.
int check_ipsec_vpn(void *root, G *g, const char *vpn, ZEXobject_error_description *err, const char *side) {
    static constexpr const char *kFn = "check_ipsec_vpn";
    const std::string name = field_text(vpn, 32);
    const bool local = strcmp(side, "local") == 0;
    char prefix[128];
    // For gre 3 and a VPN named office, side "local" gives "check gre 3 'local address xauth
    // office': IPSEC vpn 'office'", and side "data" gives "check gre 3 'remote address xauth
    // office data-ip': IPSEC vpn 'office'". The texts below complete the sentence. snprintf cuts a
    // text that would not fit the buffer.
    snprintf(prefix, sizeof prefix, "check gre %d '%s address xauth %s%s%s%s': IPSEC vpn '%s'", number(g),
             local ? "local" : "remote", name.c_str(), local ? "" : " ", local ? "" : side, local ? "" : "-ip", name.c_str());
    const auto &vpns = as_root(root)->security.ipsec.vpns;
    const int i = ZEXconfig_ipsec_vpns_search(&vpns, name.c_str());
    if (i < 0) return zex::err::write(err, "%s does not exist", prefix), -1;
    const ZEXconfig_ipsec_vpn_t *v = vpns.element[i];
    if (!v->enable) return zex::err::write(err, "%s is disabled", prefix), -1;
    if (v->keing_mode != ZEXCONFIG_IPSEC_VPN_KEING_IKE) return zex::err::write(err, "%s must be in IKE mode", prefix), -1;
    // The VPN's VRF is compared with the tunnel's vrf_instance, whereas the local-interface rule
    // goes by outer_vrf.
    if (!lh_netns_eq(field_text(v->vrf_instance, sizeof v->vrf_instance).c_str(),
                     field_text(g->vrf_instance, sizeof g->vrf_instance).c_str()))
        return zex::err::write(err, "%s and tunnel in different vrf", prefix), -1;
    const auto &gws = as_root(root)->security.ike.gateways;
    const int gi =
        ZEXobject_SORTED_LIST_search_element_idx(&gws, field_text(v->ike.gateway, sizeof v->ike.gateway).c_str(), nullptr);
    const ZEXconfig_ike_gateway_t *gateway = gi >= 0 && gi < ZEXCONFIG_IKE_GATEWAYS_CNT ? gws.gateways[gi] : nullptr;
    // A gateway name that is not found goes to the log, and no reason is written to err at this
    // point.
    if (!gateway) return log_err("<%s> gateway_idx == -1", kFn);
    if (!gateway->remote_client) return zex::err::write(err, "%s must be in client mode", prefix), -1;
    return 0;
}

// Serves the two remote xauth attributes and the whole-tunnel check. It does not ask whether the
// VPN exists or is usable, which is the work of check_ipsec_vpn. It keeps the three forms of
// remote end exclusive and looks for another tunnel with the same pair of ends.
int check_remote_ipsec(void *root, G *g, const char *vpn, ZEXobject_error_description *err, const char *side) {
    (void)root;
    const std::string name = field_text(vpn, 32);
    if (name.empty()) return -1;
    const int n = number(g);
    // The flag picks two fields: the tunnel's own field of the other kind, which must be empty,
    // and the field of the same kind in the other tunnels. For "management" a set data_ip is
    // refused and the others' management_ip is compared; for "data" it is the reverse.
    const bool management = strcmp(side, "management") == 0;
    if (addr_set(g->remote_address))
        return zex::err::write(err, "check gre %d: it is impossible to use 'remote address xauth %s %s-ip' with 'remote address <IP>'",
                               n, name.c_str(), side),
               -1;
    const char *other = management ? g->data_ip : g->management_ip;
    if (name_set(other))
        return zex::err::write(err,
                               "check gre %d: it is impossible to use 'remote address xauth %s %s-ip' with 'remote address "
                               "xauth %s %s'",
                               n, name.c_str(), side, field_text(other, 32).c_str(), management ? "data-ip" : "management-ip"),
               -1;
    const G *hit = nullptr;
    bool with_iface = false;
    any_other(g, [&](const G &o) {
        const char *mine = management ? o.management_ip : o.data_ip;
        // The other tunnel must use the same VPN in the same role: a data-ip is not compared with
        // a management-ip. The name_set test drops tunnels where the field is unset.
        if (!same_text(mine, name.c_str(), 32) || !name_set(mine)) return false;
        // Sharing a remote VPN is not a clash by itself; the local ends must match too. That means
        // equal local addresses, equal local VPN names or, in the next test, the same local
        // interface. Two tunnels to one VPN with different local addresses and no shared interface
        // pass.
        if ((addr_set(g->local_address) && addr_set(o.local_address) && addr_eq(g->local_address, o.local_address)) ||
            (name_set(g->local_address_xauth) && name_set(o.local_address_xauth) &&
             same_text(g->local_address_xauth, o.local_address_xauth, 32))) {
            hit = &o;
            return true;
        }
        if (ZEXconfig_iface_desc_is_valid(&g->local_interface) && ZEXconfig_iface_desc_is_valid(&o.local_interface) &&
            ZEXconfig_iface_desc_cmp(&g->local_interface, &o.local_interface) == 0) {
            hit = &o;
            // Changes the wording only: the message then reads "with such address and interface
            // combination".
            with_iface = true;
            return true;
        }
        return false;
    });
    if (hit)
        return zex::err::write(err, "check gre %d 'remote address xauth %s %s-ip': tunnel gre %d with such address %scombination already exists",
                               n, name.c_str(), side, number(hit), with_iface ? "and interface " : ""),
               -1;
    return 0;
}

}  // namespace zex::tunnels::gre

extern "C" {

int ZEXconfig_check_tunnels_gre_local_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    G *g = as_gre(o);
    const int n = number(g);
    if (size != kAddrSize) return zex::err::write(err, "check gre %d 'local address': address has wrong size", n), -1;
    const network_ip_address_t a = address_of(value);
    if (!network_ip_address_is_valid(&a)) return zex::err::write(err, "check gre %d 'local address': address is invalid", n), -1;
    // The tests after this one speak of IPv4, so an address of another version is turned away
    // first, with the same text as a malformed one.
    if (!network_ip_version_is_ip4(a.version))
        return zex::err::write_at_end(err, "check gre %d 'local address': address is invalid", n), -1;
    if (network_ip_address_is_mcast(&a))
        return zex::err::write(err, "check gre %d 'local address': multicast ipv4 address is unsupported", n), -1;
    if (network_ip_address_is_experimental(&a))
        return zex::err::write(err, "check gre %d 'local address': ipv4 class E is unsupported", n), -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(g, d, __func__)) return -1;
    int slot = -1;
    const ZEXconfig_ip_iface_t *own = ip_of(root, d, &slot);
    if (slot < 0) return ZEXlog_is_eq(__func__, __LINE__, "iface_idx", slot, -1), -1;
    int none = 0;
    if (ZEXobject_in_use(own)) {
        ZEXobject_units_set uns = 0;
        // Looks for the new address on the tunnel's own IP interface, because a tunnel cannot
        // start from an address that it carries itself. The answer is inverted here as well: 0
        // means found, -1 a failed lookup.
        none = ZEXconfig_static_addrs_addr_noexist(ZEXobject_get_all_units_set(), own, &a, &uns);
        if (none == -1) return ZEXlog_is_eq(__func__, __LINE__, "rc", none, -1), -1;
    }
    if (none == 0) return zex::err::replace(err, "check gre %d 'local address': cannot set ip address of the same tunnel", n), -1;
    // Compares the new address and not the stored g->local_address, which may still hold a former
    // value. The remote-address rule makes the same comparison from its side.
    if (addr_set(g->remote_address) && addr_eq(g->remote_address, a))
        return zex::err::write(err, "check gre %d 'local address': local and remote addresses can not be the same", n), -1;
    const auto *list = static_cast<const ZEXconfig_tunnels_gres_t *>(g->hdr.parent);
    // A tunnel without a parent list has no neighbours to clash with, so the tests on its own
    // values are enough.
    if (!list) return 0;
    const ZEXobject_units_set *active_units = ZEXconfig_get_active_units_set(root);
    // The tunnels that can conflict: the same remote address, multipoint on
    // the same local address, or a local interface.
    EndpointAsk ask;
    // The request holds pointers to a field of g and to the local copy a, and both outlive the
    // walk. Inside a read-only scope the visitor sees only the groups asked for here, so a new
    // test in the visitor needs its group in this request too, or it would find conflicts outside
    // such a scope and miss them inside.
    ask.remote = &g->remote_address;
    // For a point-to-point tunnel the null leaves this group out, since the multipoint test in the
    // visitor cannot match then.
    ask.multipoint_local = g->multipoint ? &a : nullptr;
    ask.local_ifaces = true;
    ask.key = g->key;
    const char *fn = __func__;
    // The walk goes in slot order and ends at the first nonzero answer, so err names the first
    // tunnel that conflicts and its -1 becomes the result of the rule.
    return each_endpoint_candidate(root, list, ask, [&](const G &o2) -> int {
        if (&o2 != g) {
            // Three things must agree: the remote address, the local address, and either the VRF
            // or the tunnel source. Two tunnels with the same pair of addresses pass this test
            // when both their VRF and their source differ.
            if (addr_set(o2.remote_address) && addr_set(g->remote_address) && addr_eq(o2.remote_address, g->remote_address) &&
                addr_set(o2.local_address) && addr_eq(o2.local_address, a) && (same_vrf(&o2, g) || same_source(o2, *g)))
                return zex::err::write(err, "check gre %d 'local address': tunnel gre %d with such address combination already exists",
                                       n, number(&o2)),
                       -1;
            // Multipoint tunnels have no remote address to tell them apart, so the key does it. On
            // one local address in one VRF, keys 1 and 2 can exist side by side, but two tunnels
            // with key 1 cannot.
            if (g->multipoint && o2.multipoint && o2.key == g->key && addr_set(o2.local_address) &&
                addr_eq(o2.local_address, a) && same_vrf(&o2, g)) {
                char key[32];
                if (!key_text(g, key, fn)) return -1;
                return zex::err::write(err,
                                       "check gre %d 'local address': address is already used in gre %d %s. Set different "
                                       "'key' or 'local address'",
                                       n, number(&o2), key),
                       -1;
            }
        }
        if (!ZEXconfig_iface_desc_is_valid(&o2.local_interface)) return 0;
        int li = -1;
        const ZEXconfig_ip_iface_t *lip = ip_of(root, o2.local_interface, &li);
        // The message carries the number of o2, whose interface lacks IP settings, and not that of
        // g. The test stands before the key comparison, so it applies whatever the keys are; that
        // is why the index also hands over the first such tunnel regardless of key.
        if (li < 0 || !lip)
            return zex::err::write(err, "check gre %d: no ip interface settings were found for the given 'local interface'",
                                   number(&o2)),
                   -1;
        // With different keys the same address may serve both tunnels, so the address lookup is
        // not needed.
        if (o2.key != g->key) return 0;
        const int c = key_conflict(g, o2, "check gre %d: local address is already used in 'local interface' of gre %d %s",
                                   active_units, lip, a, "result", err, fn);
        // key_conflict gives 1 for a clash, with its text already in err, and -1 for a failure;
        // both must end the walk as a refusal.
        return c != 0 ? -1 : 0;
    });
}

int ZEXconfig_check_tunnels_gre_local_address_xauth(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_local_address_xauth", root, o, value, size, err)) return p > 0 ? 0 : -1;
        G *g = as_gre(o);
        const std::string name = zex::iface::text_of(value, size, sizeof g->local_address_xauth);
        if (name.empty()) return -1;
        const G *hit = nullptr;
        any_other(g, [&](const G &o2) {
            if (!same_text(o2.local_address_xauth, name.c_str(), sizeof o2.local_address_xauth) || !name_set(o2.local_address_xauth))
                return false;
            // Sharing a local VPN is a clash only when a remote end is shared too: the same remote
            // address, data-ip VPN or management-ip VPN. The set tests on both sides keep two
            // unset fields from counting as equal. When a remote VPN is set after the local one,
            // check_remote_ipsec compares the pair from the other side.
            const bool clash =
                (addr_set(o2.remote_address) && addr_set(g->remote_address) && addr_eq(o2.remote_address, g->remote_address)) ||
                (name_set(o2.data_ip) && name_set(g->data_ip) && same_text(o2.data_ip, g->data_ip, sizeof g->data_ip)) ||
                (name_set(o2.management_ip) && name_set(g->management_ip) &&
                 same_text(o2.management_ip, g->management_ip, sizeof g->management_ip));
            if (clash) hit = &o2;
            return clash;
        });
        if (hit)
            return zex::err::write(err, "check gre %d 'local address xauth %s': tunnel gre %d with such address combination already exists",
                                   number(g), name.c_str(), number(hit)),
                   -1;
        return 0;
    });
}

int ZEXconfig_check_tunnels_gre_local_interface(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_local_interface", root, o, value, size, err)) return p > 0 ? 0 : -1;
        G *g = as_gre(o);
        const int n = number(g);
        ZEXconfig_iface_desc_t li = ZEXconfig_iface_desc_none;
        // li starts as the none descriptor, so a short value replaces its first bytes and leaves
        // the rest, and a longer one is cut at the size of li.
        memcpy(&li, value, size < sizeof li ? size : sizeof li);
        // Without a valid interface there is nothing to compare, so the rule accepts at once.
        if (!ZEXconfig_iface_desc_is_valid(&li)) return 0;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        zex::iface::name_of(li, name);
        auto *r = as_root(root);
        // With the cluster off, the interface must be on the local unit. With it on, an interface
        // named by unit and slot must leave the unit unspecified, so one that names a particular
        // unit is refused, even the local one.
        if (r->cluster.enable != 1) {
            if (!ZEXconfig_iface_desc_unit_is_local(&li))
                return zex::err::append(err, "check gre '%d': you cannot use non-local interfaces %s as local interface when cluster is disabled",
                                        n, name),
                       -1;
        } else if (ZEXconfig_iface_desc_is_unit_slot(&li) && !ZEXconfig_iface_desc_unit_is_unspec(&li)) {
            return zex::err::append(err, "check gre '%d': you cannot use the %s interface %s as local interface when cluster is enabled",
                                    n, ZEXconfig_iface_desc_is_trunk_any(&li) ? "U/N" : "U/S/P", name),
                   -1;
        }
        const ZEXconfig_ip_iface_t *ip = ip_of(root, li);
        if (!ip)
            return zex::err::write(err, "check gre %d: no ip interface settings were found for the given 'local interface'", n), -1;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &li, vrf, sizeof vrf) != 0)
            return log_err("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", "ZEXconfig_check_tunnels_gre_local_interface");
        const std::string src = field_text(g->tunnel_source, sizeof g->tunnel_source);
        const std::string outer = outer_vrf(g);
        // With an outer VRF and a tunnel source other than "1", the interface must be in that
        // outer VRF. In the remaining cases, source "1" included, it must be in the default VRF.
        // So with outer VRF red and source red, an interface in red passes and one in another VRF
        // is refused.
        if (!outer.empty() && src != "1") {
            if (!lh_netns_eq(vrf, outer.c_str()))
                return zex::err::write(err, "check gre %d 'local interface': interface is not present in the VRF '%s'", n, outer.c_str()),
                       -1;
        } else if (!lh_netns_is_default(vrf)) {
            return zex::err::write(err, "check gre %d 'local interface': interface is not present", n), -1;
        }
        ZEXconfig_root_t *ip_root = zex::iface::walk_up_to_root(ip, "ZEXconfig_check_tunnels_gre_local_interface");
        if (!ip_root) return -1;
        // The active units are taken from the root that holds ip, reached by walking up from the
        // element and not from the root argument. The conflict test further down uses the same
        // set.
        const ZEXobject_units_set *active_units = ZEXconfig_get_active_units_set(ip_root);
        // A DHCP client or a PPP interface may get its address at run time, so having none
        // configured is no error for them. Other interfaces need at least one address on the
        // active units: 0 means that there is none, -1 that the lookup failed.
        if (!ip->dhcp_client.enable && !ZEXconfig_iface_desc_is_ppp_interface(&li)) {
            ZEXobject_units_set uns = 0;
            const int exist = ZEXconfig_static_addrs_any_addr_exist(active_units, ip, 1, &uns);
            if (exist == -1) return ZEXlog_is_eq("ZEXconfig_check_tunnels_gre_local_interface", __LINE__, "addr_exist", exist, -1), -1;
            if (exist == 0) {
                zex::err::append(err, "check gre %d: no dynamic or static address is set for the given 'local interface'", n);
                zex::err::add_units(err, uns);
                return -1;
            }
        }
        if (addr_set(g->remote_address)) {
            ZEXobject_units_set uns = 0;
            // The far end must not be an address of the interface that the tunnel starts from.
            // This lookup takes the units of the interface itself instead of the active units used
            // above.
            if (ZEXconfig_static_addrs_addr_exist(ZEXconfig_iface_desc_to_units_set_static(&li), ip, &g->remote_address, &uns) > 0) {
                zex::err::append(err, "check gre %d: remote address is set in 'local interface' %s", n, name);
                zex::err::add_units(err, uns);
                return -1;
            }
        }
        const auto *list = static_cast<const ZEXconfig_tunnels_gres_t *>(g->hdr.parent);
        if (list) {
            // Only the tunnels with a local address of the same key can conflict.
            EndpointAsk ask;
            // The mirror of the local-address rule: there a new address meets the local interfaces
            // of the tunnels in the list, here a new interface meets their local addresses.
            ask.local_addresses = true;
            ask.key = g->key;
            const char *fn = "ZEXconfig_check_tunnels_gre_local_interface";
            if (each_endpoint_candidate(root, list, ask, [&](const G &o2) -> int {
                    // These tests are needed with the index too. It narrows by key but knows
                    // nothing of the VRF, and outside a read-only scope the walk brings every
                    // tunnel in use.
                    if (!addr_set(o2.local_address) || o2.key != g->key || !same_vrf(&o2, g)) return 0;
                    const int c = key_conflict(g, o2, "check gre %d: address of 'local interface' is already used in gre %d %s",
                                               active_units, ip, o2.local_address, "addr_noexist", err, fn);
                    return c != 0 ? -1 : 0;
                }) != 0)
                return -1;
        }
        if (g->multipoint) {
            const G *hit = nullptr;
            any_other(g, [&](const G &o2) {
                // As with local addresses, the key is what lets multipoint tunnels share one
                // interface. o2.local_interface needs no validity test of its own, because it is
                // compared with li, which is known to be valid here.
                const bool same = o2.multipoint && o2.key == g->key && ZEXconfig_iface_desc_cmp(&o2.local_interface, &li) == 0;
                if (same) hit = &o2;
                return same;
            });
            if (hit) {
                char printed[ZEXCONFIG_IFACE_NAME_SIZE];
                if (ZEXconfig_iface_stringize_desc(&li, 0, printed, sizeof printed) != 0)
                    return log_err("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_check_tunnels_gre_local_interface");
                char key[32];
                if (!key_text(g, key, "ZEXconfig_check_tunnels_gre_local_interface")) return -1;
                return zex::err::write(err,
                                       "check gre %d: 'local interface %s' is already used in gre %d %s. Set different 'key' or "
                                       "'local interface'",
                                       n, printed, number(hit), key),
                       -1;
            }
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_gre_remote_address(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_remote_address", root, o, value, size, err)) return p > 0 ? 0 : -1;
        G *g = as_gre(o);
        const int n = number(g);
        // The remote end has one form at a time: an address, a data VPN or a management VPN.
        // check_remote_ipsec refuses the same combinations when the address was set first, so the
        // order in which they are configured does not matter.
        if (name_set(g->data_ip))
            return zex::err::write(err, "check gre %d: it is impossible to use 'remote address <IP>' with 'remote address xauth %s data-ip'",
                                   n, field_text(g->data_ip, sizeof g->data_ip).c_str()),
                   -1;
        if (name_set(g->management_ip))
            return zex::err::write(err,
                                   "check gre %d: it is impossible to use 'remote address <IP>' with 'remote address xauth %s "
                                   "management-ip'",
                                   n, field_text(g->management_ip, sizeof g->management_ip).c_str()),
                   -1;
        if (g->multipoint) return zex::err::write(err, "check gre %d 'multipoint': cannot set remote address", n), -1;
        if (size != kAddrSize) return zex::err::write(err, "check gre %d 'remote address': address has wrong size", n), -1;
        const network_ip_address_t a = address_of(value);
        const char *why = nullptr;
        // Validity comes first, so the later tests see a well-formed address, and the first reason
        // that matches is the one reported. The last test uses the new value and applies only when
        // a local address is set.
        if (!network_ip_address_is_valid(&a)) why = "address is invalid";
        else if (network_ip_address_is_mcast(&a)) why = "multicast ipv4 address is unsupported";
        else if (network_ip_address_is_experimental(&a)) why = "ipv4 class E is unsupported";
        else if (addr_set(g->local_address) && addr_eq(g->local_address, a)) why = "local and remote addresses can not be the same";
        if (why) return zex::err::write(err, "check gre %d 'remote address': %s", n, why), -1;
        const G *hit = nullptr;
        bool with_iface = false;
        // Only the tunnels with the same remote address can conflict.
        EndpointAsk ask;
        // Asks by the new value and not by g->remote_address, which may still hold a former one.
        // The pointer stays valid because a outlives the walk.
        ask.remote = &a;
        const auto *list = static_cast<const ZEXconfig_tunnels_gres_t *>(g->hdr.parent);
        // The walk's answer is not used, as hit carries the result out of the visitor. Without a
        // parent list hit stays null and the rule passes.
        if (list) each_endpoint_candidate(root, list, ask, [&](const G &o2) -> int {
            // The address is compared again because the index groups by a hash, which unequal
            // addresses can share, and outside a read-only scope the walk is not narrowed at all.
            // The tunnel itself can also turn up among the candidates.
            if (&o2 == g || !addr_set(o2.remote_address) || !addr_eq(o2.remote_address, a)) return 0;
            const bool both_local = addr_set(g->local_address) && addr_set(o2.local_address);
            const bool both_xauth = name_set(g->local_address_xauth) && name_set(o2.local_address_xauth);
            if ((both_local || both_xauth) && addr_eq(g->local_address, o2.local_address) &&
                (same_vrf(g, &o2) || same_source(*g, o2))) {
                hit = &o2;
                return 1;
            }
            // A second way to clash: both tunnels have the same valid local interface and the same
            // VRF. Here an equal tunnel source does not stand in for the VRF, as it does in the
            // test above.
            if (ZEXconfig_iface_desc_is_valid(&g->local_interface) && ZEXconfig_iface_desc_is_valid(&o2.local_interface) &&
                ZEXconfig_iface_desc_cmp(&g->local_interface, &o2.local_interface) == 0 && same_vrf(g, &o2)) {
                hit = &o2;
                with_iface = true;
                return 1;
            }
            return 0;
        });
        if (hit)
            return zex::err::write(err, "check gre %d 'remote address': tunnel gre %d with such address %scombination already exists", n,
                                   number(hit), with_iface ? "and interface " : ""),
                   -1;
        return 0;
    });
}

int ZEXconfig_check_tunnels_gre_remote_management_ip(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_remote_management_ip", root, o, value, size, err)) return p > 0 ? 0 : -1;
        // The new name is read up to 32 characters, the width that check_remote_ipsec compares
        // with. Whether such a VPN exists is not asked at this point; the whole-tunnel check does
        // that for a tunnel in use and enabled.
        const std::string name = zex::iface::text_of(value, size, 32);
        return check_remote_ipsec(root, as_gre(o), name.c_str(), err, "management");
    });
}

int ZEXconfig_check_tunnels_gre_remote_data_ip(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_remote_data_ip", root, o, value, size, err)) return p > 0 ? 0 : -1;
        // The same path as for the management VPN with the roles swapped: a management_ip already
        // set is refused, and the data_ip of other tunnels is compared.
        const std::string name = zex::iface::text_of(value, size, 32);
        return check_remote_ipsec(root, as_gre(o), name.c_str(), err, "data");
    });
}

int ZEXconfig_check_tunnels_gre_tunnel_source(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_gre_tunnel_source", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const std::string vrf = zex::iface::text_of(value, size, sizeof(G::tunnel_source));
        // An empty name or the default VRF needs no entry in the VRF list. Another name must be
        // found there: "red" is refused while no VRF red is configured and passes once it is.
        if (vrf.empty() || lh_netns_is_default(vrf.c_str()) ||
            ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) >= 0)
            return 0;
        // The tunnel's name serves the error text only, so it is fetched after the accepting exit.
        // A null name is a failure of its own, because it must not reach the %s below.
        const char *name = ZEXconfig_tunnels_gre_name_get(o);
        if (!zex::given("ZEXconfig_check_tunnels_gre_tunnel_source", __LINE__, {{name, "iface"}})) return -1;
        return zex::err::write(err, "check tunnel %s: VRF '%s' does not exist", name, vrf.c_str()), -1;
    });
}

}  // extern "C"
