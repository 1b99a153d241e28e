// The listening ports of every enabled service of the candidate, gathered in
// a fixed order; the first two that share a port, protocol, IP version and
// VRF refuse the configuration.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

#include "boundary.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "core/internal.hpp"
#include "core/node_read.hpp"
#include "core/slot_scan.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig/vrfs.h"
#include "error_record.hpp"


namespace {

using zex::core::for_each_element;
using Entry = ZEXconfig_check_ports_entry_t;
using List = ZEXconfig_check_ports_list_t;
using Vrf = ZEXconfig_vrf_t;

// Values for an entry's protocol and version. The two protocol values are the IP protocol numbers
// of TCP and UDP. kV4 and kV6 also index have[] in Gather::bgp, so changing them means resizing
// that array.
constexpr uint32_t kTcp = 6, kUdp = 17, kV4 = 1, kV6 = 2;
// Entries allocated up front by the list's create, and again by the add when it finds a list
// without capacity; from there the capacity doubles, 512 to 1024 to 2048.
constexpr uint32_t kFirstCapacity = 512;

// A null VRF stands for the global one and matches only another null, so the name comparison runs
// with two real names. Callers therefore have to turn the default VRF's name into null first, or a
// global listener would not meet the others.
bool same_vrf(const Entry &a, const Entry &b) {
    if (!a.vrf || !b.vrf) return !a.vrf && !b.vrf;
    return lh_netns_eq(a.vrf, b.vrf);
}

// Reads the type through the header, so an object put into an entry has to begin with a
// ZEXobject_header_t.
uint32_t type_of(const void *o) { return static_cast<const ZEXobject_header_t *>(o)->type; }

// The slot of an element in the list that holds it, or -1.
int slot_of(const void *element) {
    // The parent in the element's header is taken to be the list itself. The callback answers
    // false once the address matches, which ends the walk; an element the walk does not meet
    // leaves -1.
    const void *list = static_cast<const ZEXobject_header_t *>(element)->parent;
    int found = -1;
    for_each_element(list, false, [&](const void *el, uint32_t i, ZEXobject_name_get_fn) {
        if (el == element) found = static_cast<int>(i);
        return found < 0;
    });
    return found;
}

// How one type of object is written in a message. For kNumber and kName the text is a printf
// format and must hold exactly one conversion, %d or %s to match arg; a kPlain text is printed as
// it is. name_of is called without a test, so a kName row must set it.
struct Name {
    uint32_t type;
    const char *text;
    enum : uint8_t { kPlain, kNumber, kName } arg;
    const char *(*name_of)(const void *);  // for kName
};
// Searched by type, first match wins. A type that is gathered but has no row here still refuses
// the configuration when it clashes, but the error record then gets no text naming the two
// services, so a new service needs its row.
constexpr Name kNames[] = {
    {ZEXconfig_type__remote_connect_ssh_server, "SSH server", Name::kPlain, nullptr},
    {ZEXconfig_type__remote_connect_telnet_server, "TELNET server", Name::kPlain, nullptr},
    {ZEXconfig_type__tunnels_l2tpv3, "L2TPv3 '%d'", Name::kNumber, nullptr},
    {ZEXconfig_type__tunnels_l2tp, "L2TP '%d'", Name::kNumber, nullptr},
    {ZEXconfig_type__tunnels_wireguard, "tunnel Wireguard '%d'", Name::kNumber, nullptr},
    {ZEXconfig_type__pptp_server, "PPTP", Name::kPlain, nullptr},
    {ZEXconfig_type__l2tp_server, "L2TP", Name::kPlain, nullptr},
    {ZEXconfig_type__openvpn_server, "OpenVPN '%s'", Name::kName, ZEXconfig_openvpn_server_name_get},
    {ZEXconfig_type__wireguard_server, "remote-access Wireguard '%s'", Name::kName, ZEXconfig_wireguard_server_name_get},
    {ZEXconfig_type__access_das_server, "DAS '%s'", Name::kName, ZEXconfig_access_das_server_name_get},
    {ZEXconfig_type__routing_bgp, "BGP", Name::kPlain, nullptr},
    {ZEXconfig_type__routing_rip, "RIP", Name::kPlain, nullptr},
    {ZEXconfig_type__ip_iface_sla_responder, "SLA responder", Name::kPlain, nullptr},
    {ZEXconfig_type__ip_ifaces, "mDNS reflector", Name::kPlain, nullptr},
    {ZEXconfig_type__dhcp_server, "DHCP server", Name::kPlain, nullptr},
    {ZEXconfig_type__dhcp6_server, "IPv6 DHCP server", Name::kPlain, nullptr},
    {ZEXconfig_type__dns, "DNS lookup", Name::kPlain, nullptr},
    {ZEXconfig_type__snmp_server, "SNMP server", Name::kPlain, nullptr},
    {ZEXconfig_type__ntp, "NTP", Name::kPlain, nullptr},
    {ZEXconfig_type__ipsec_vpn, "IPsec VPN", Name::kPlain, nullptr},
    {ZEXconfig_type__security_conntrack, "ip firewall failover", Name::kPlain, nullptr},
    {ZEXconfig_type__bras_global_bras, "BRAS proxy", Name::kPlain, nullptr},
    {ZEXconfig_type__zabbix_agent, "zabbix-agent", Name::kPlain, nullptr},
    {ZEXconfig_type__zabbix_proxy, "zabbix-proxy", Name::kPlain, nullptr},
    {ZEXconfig_type__tftp_server, "TFTP server", Name::kPlain, nullptr},
};

// The VRF flag a service runs by in a VRF, or every VRF in use.
using VrfFlag = uint8_t Vrf::*;
// A null member pointer is distinct from a pointer to the first member, so it can mean "no flag to
// test" without shadowing a real flag.
constexpr VrfFlag kEveryVrf = nullptr;

// Gathers the entries of one configuration; VRF names that are not kept in
// the configuration itself live here until the check ends.
class Gather {
public:
    // Keeps plain pointers to the block, the list and the error record; all three must outlive the
    // Gather.
    Gather(ZEXconfigs *cfgs, List *list, ZEXobject_error_description *err)
        : cfgs_(cfgs), root_(&cfgs->candidate), list_(list), err_(err) {}

    // Adds one entry per (protocol, version) pair; false ends the check.
    bool add(const void *obj, const char *vrf, uint32_t protocol, uint32_t version, uint32_t first, uint32_t last) {
        // The entry holds the object and VRF pointers, not copies, and later adds read them again
        // for comparison and messages. Both must stay valid until the last add to the list.
        Entry e{};
        e.object = obj;
        e.vrf = vrf;
        e.protocol = protocol;
        e.version = version;
        // A range that cannot be made is passed over as success, so a service without a port does
        // not stop the gathering. False is left for a refusal by the list.
        if (network_ip_port_range_create(first, last, &e.range) != 0) return true;  // no port configured
        return ZEXconfig_check_ports_add_entry(list_, &e, err_) == 0;
    }
    // IPv4 goes first, and a refusal there skips IPv6, so a clash in both versions is reported
    // once.
    bool add_both(const void *obj, const char *vrf, uint32_t protocol, uint32_t first, uint32_t last) {
        return add(obj, vrf, protocol, kV4, first, last) && add(obj, vrf, protocol, kV6, first, last);
    }
    // Copies a name that may not live as long as the list. A deque does not move its elements when
    // it grows at the end, so the pointers handed out earlier stay good; a vector would move its
    // strings, and short ones hold their text inside themselves.
    const char *keep(const char *vrf) { return vrf ? kept_.emplace_back(vrf).c_str() : nullptr; }
    static const char *if_not_empty(const char *vrf) { return vrf && vrf[0] ? vrf : nullptr; }

    // One entry of the service node for every VRF in use whose flag is set.
    bool per_vrf(const void *obj, VrfFlag flag, uint32_t protocol, bool both, uint32_t port) {
        // The flag has to be exactly 1. The VRF's own name field goes into the entry without keep,
        // since the candidate outlives the check.
        for (const Vrf &v : root_->vrfs.element) {
            if (!ZEXobject_in_use(&v) || (flag && v.*flag != 1)) continue;
            const bool ok = both ? add_both(obj, v.name, protocol, port, port) : add(obj, v.name, protocol, kV4, port, port);
            if (!ok) return false;
        }
        return true;
    }

    bool run();
    // Public and apart from run, because gather_tail calls it as the last step, after the security
    // services.
    bool dhcp();

private:
    bool sla_responders();
    bool bgp();
    bool server(const void *node, uint8_t enable, uint32_t port, VrfFlag vrf_flag);
    bool bras();
    bool das_servers(const char *profile_name);
    bool tunnels();

    ZEXconfigs *cfgs_;
    ZEXconfig_root_t *root_;
    List *list_;
    ZEXobject_error_description *err_;
    std::deque<std::string> kept_;
};

// Up to three UDP entries per responder. Two of them on the same IPv4 port, say both 2000, clash
// with the same object on both sides, which gives the "listening ports are intersect" message. The
// lambda captures nothing so that it can be a plain callback, and gets the Gather through ctx.
bool Gather::sla_responders() {
    // A flag counts as set at 1.
    auto each = [](void *ctx, const ZEXconfig_ip_iface_sla_responder_t *r, const char *vrf_name) -> int {
        Gather &g = *static_cast<Gather *>(ctx);
        const char *vrf = g.keep(ZEXconfig_check_ports_vrf_or_global(vrf_name));
        const bool ok = (r->voral_enable != 1 || g.add(r, vrf, kUdp, kV4, r->voral_port, r->voral_port)) &&
                        (r->cisco_enable != 1 || g.add(r, vrf, kUdp, kV4, r->cisco_port, r->cisco_port)) &&
                        (r->voral_ipv6_enable != 1 || g.add(r, vrf, kUdp, kV6, r->voral_ipv6_port, r->voral_ipv6_port));
        return ok ? 0 : -1;
    };
    return ZEXconfig_ip_ifaces_sla_responders_foreach(root_, each, this) == 0;
}

// At most one BGP entry per IP version over all instances.
bool Gather::bgp() {
    const auto *bgps = reinterpret_cast<const ZEXconfig_routing_bgps_t *>(root_->routing.bgps);
    // Indexed by kV4 and kV6; place 0 stays unused. It lies outside the instance loop: if instance
    // A has only IPv4 neighbours and B has both kinds, A gives the IPv4 entry in its VRF and B
    // only the IPv6 one in its own.
    bool have[3] = {};
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, bgps, ZEXobject_get_local_units_set(), nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *bgp = static_cast<const ZEXconfig_routing_bgp_t *>(ZEXobject_LIST_it_get_element(&it));
        if (bgp->enable != 1) continue;
        const char *vrf = if_not_empty(bgp->id.vrf_instance);
        // The neighbours up to the first empty slot.
        for (const ZEXconfig_routing_bgp_neighbor_t *n : bgp->neighbors.element) {
            if (!ZEXobject_in_use(n)) break;
            if (n->enable != 1) continue;
            const network_ip_address_t addr = n->address;
            // An address of neither version gives 0 and is skipped before it can index have[].
            const uint32_t v = network_ip_address_is_ip4(&addr) ? kV4 : network_ip_address_is_ip6(&addr) ? kV6 : 0;
            if (!v || have[v]) continue;
            have[v] = true;
            if (!add(bgp, vrf, kTcp, v, 179, 179)) return false;
        }
        // With both versions found, further instances could add nothing.
        if (have[kV4] && have[kV6]) break;
    }
    return true;
}

// A management server: globally when enabled, and in every VRF that runs it.
bool Gather::server(const void *node, uint8_t enable, uint32_t port, VrfFlag vrf_flag) {
    // The two parts are independent: a server disabled globally still gets an entry for each VRF
    // in use whose flag is 1.
    if (enable == 1 && !add_both(node, nullptr, kTcp, port, port)) return false;
    return per_vrf(node, vrf_flag, kTcp, true, port);
}

// The DAS servers of a BRAS instance's profile; a profile or a member
// that names nothing ends the check.
bool Gather::das_servers(const char *profile_name) {
    auto *profiles = reinterpret_cast<ZEXconfig_access_das_profiles_t *>(root_->access.das_profiles);
    auto *servers = reinterpret_cast<ZEXconfig_access_das_servers_t *>(root_->access.das_servers);
    // A null profile name becomes -1 here, the same as a failed search, so the index below is used
    // only when it is valid.
    const int p = profile_name ? ZEXconfig_access_das_profiles_search(profiles, profile_name, root_) : -1;
    if (p < 0) return false;
    for (ZEXconfig_access_das_profile_server_t &m : profiles->element[p].servers.element) {
        if (!ZEXobject_in_use(&m)) continue;
        const int i = ZEXconfig_access_das_servers_search(servers, m.name, root_);
        if (i < 0) return false;
        const ZEXconfig_access_das_server_t &d = servers->element[i];
        if (!add(&d, if_not_empty(d.vrf), kUdp, kV4, d.port, d.port)) return false;
    }
    return true;
}

bool Gather::bras() {
    for (const ZEXconfig_bras_global_bras_t &b : root_->bras_global.brases.element) {
        if (!ZEXobject_in_use(&b) || b.enable != 1) continue;
        if (!das_servers(b.das_profile)) return false;
        const char *vrf = if_not_empty(b.name);
        // Each redirect port opens a run of 16, port to port + 15: 3128 takes 3128-3143. The two
        // runs of one instance share VRF, protocol and version, so the ports must lie at least 16
        // apart; 3128 and 3140 would be refused as the instance clashing with itself.
        for (const uint32_t port : {root_->http_proxy.http_redirect_port, root_->http_proxy.https_redirect_port})
            if (!add(&b, vrf, kTcp, kV4, port, port + 15)) return false;
    }
    return true;
}

// The enabled L2TP, L2TPv3 (over UDP) and WireGuard tunnels.
bool Gather::tunnels() {
    const ZEXconfig_tunnels_t &t = root_->tunnels;
    for (const ZEXconfig_tunnels_l2tp_t &l : t.l2tps.element) {
        if (!ZEXobject_in_use(&l) || l.enable != 1) continue;
        if (!add(&l, ZEXconfig_check_ports_vrf_or_global(l.vrf), kUdp, kV4, l.port, l.port)) {
            ZEX_LOG_ERR("<%s> check failed", "ZEXconfig_check_ports_l2tps");
            return false;
        }
    }
    for (const ZEXconfig_tunnels_l2tpv3_t &l : t.l2tpv3s.element)
        if (ZEXobject_in_use(&l) && l.enable == 1 && l.protocol == ZEXCONFIG_L2TPV3_PROTOCOL_UDP &&
            !add(&l, nullptr, kUdp, kV4, l.local_port, l.local_port))
            return false;
    // These slots hold addresses as 32-bit numbers, widened to uintptr_t before the cast. An empty
    // slot becomes a null pointer, which the in-use test turns away.
    for (const uint32_t slot : t.wireguards.element) {
        const auto *w = reinterpret_cast<const ZEXconfig_tunnels_wireguard_t *>(static_cast<uintptr_t>(slot));
        if (!ZEXobject_in_use(w) || w->enable != 1) continue;
        if (!add(w, ZEXconfig_check_ports_vrf_or_global(w->vrf_instance), kUdp, kV4, w->port, w->port)) return false;
    }
    return true;
}

// The IPv4 server moves from port 67 to 10067 where the relay is enabled and relays in the same
// VRF. The choice is made per VRF: with relaying in VRF "a" alone, the server of "a" is entered at
// 10067 and the global one at 67. The IPv6 server stays at 547.
bool Gather::dhcp() {
    const bool relay = root_->dhcp_relay.enable == 1;
    auto port_for = [&](const char *vrf) {
        return relay && ZEXconfig_ip_ifaces_relay_dhcp_in_vrf(cfgs_, vrf) ? 10067u : 67u;
    };
    const ZEXconfig_dhcp_server_t *d = &root_->dhcp_server;
    if (d->enable == 1 && !add(d, nullptr, kUdp, kV4, port_for(nullptr), port_for(nullptr))) return false;
    for (const Vrf &v : root_->vrfs.element)
        if (ZEXobject_in_use(&v) && v.dhcp_server_enable == 1 && !add(d, v.name, kUdp, kV4, port_for(v.name), port_for(v.name)))
            return false;
    const ZEXconfig_dhcp6_server_t *d6 = &root_->dhcp6_server;
    if (d6->enable == 1 && !add(d6, nullptr, kUdp, kV6, 547, 547)) return false;
    for (const Vrf &v : root_->vrfs.element)
        if (ZEXobject_in_use(&v) && v.dhcp6_server_enable == 1 && !add(d6, v.name, kUdp, kV6, 547, 547)) return false;
    return true;
}

// The order decides which clash is reported, since the first refusal ends the check, and the
// service gathered later is named first. With SNMP and a global WireGuard tunnel both on UDP 161,
// SNMP is already listed when the tunnel is refused. Reordering the blocks changes the messages.
bool Gather::run() {
    if (!sla_responders()) return false;
    if (ZEXconfig_routing_rip_is_enabled(root_, NETWORK_IP_VERSION_4) &&
        !add(ZEXconfig_routing_rip_of_const(root_, NETWORK_IP_VERSION_4), nullptr, kUdp, kV4, 520, 520))
        return false;
    const ZEXconfig_remote_connect_ssh_server_t *ssh = &root_->remote_connect.ssh_server;
    const ZEXconfig_remote_connect_telnet_server_t *telnet = &root_->remote_connect.telnet_server;
    if (!bgp() || !server(ssh, ssh->enable, ssh->port, &Vrf::ssh_server_enable) ||
        !server(telnet, telnet->enable, telnet->port, &Vrf::telnet_server_enable))
        return false;
    const ZEXconfig_snmp_server_t *snmp = &root_->snmp_server;
    if (snmp->enable && !add_both(snmp, nullptr, kUdp, 161, 161)) return false;
    if (!per_vrf(snmp, kEveryVrf, kUdp, true, 161)) return false;
    const ZEXconfig_ntp_t *ntp = &root_->ntp;
    if (ntp->enable == 1 && !add_both(ntp, nullptr, kUdp, 123, 123)) return false;
    return bras() && tunnels();
}

// The services after the security part.
bool gather_tail(Gather &g, ZEXconfig_root_t *root) {
    const ZEXconfig_tftp_server_t *tftp = &root->tftp_servers.element[0];
    if (ZEXobject_in_use(tftp) && tftp->enable == 1 &&
        !g.add(tftp, ZEXconfig_check_ports_vrf_or_global(tftp->vrf), kUdp, kV4, tftp->local_port, tftp->local_port))
        return false;
    const ZEXconfig_dns_t *dns = &root->dns;
    if (dns->enable == 1 && !g.add(dns, nullptr, kUdp, kV4, 53, 53)) return false;
    if (!g.per_vrf(dns, &Vrf::dns_lookup_enable, kUdp, false, 53)) return false;
    const ZEXconfig_ip_ifaces_t *ifaces = &root->ip_interfaces.ifaces;
    if (ZEXconfig_mdns_reflector_enabled(ifaces, ZEXobject_get_all_units_set()) > 0 &&
        !g.add(ifaces, nullptr, kUdp, kV4, 5353, 5353))
        return false;
    // Zabbix agents and proxies listen in the VRF they are keyed by.
    const auto zabbix = [&](const auto &list) {
        // Goes by reference, because the address of z becomes the entry's object and must point
        // into the candidate.
        for (const auto &z : list.element)
            if (ZEXobject_in_use(&z) && z.enable == 1 && !g.add(&z, g.keep(z.vrf), kTcp, kV4, z.port, z.port)) return false;
        return true;
    };
    return zabbix(root->zabbix_agents) && zabbix(root->zabbix_proxies) && g.dhcp();
}

// The enabled firewall failovers, each in the VRF it is keyed by.
bool firewall_failovers(Gather &g, const ZEXconfig_security_conntracks_t &failovers) {
    for (const ZEXconfig_security_conntrack_t *f : failovers.element) {
        if (!ZEXobject_in_use(f) || f->enable != 1) continue;
        if (!g.add(f, ZEXconfig_check_ports_vrf_or_global(f->vrf), kUdp, kV4, f->port, f->port)) {
            ZEX_LOG_ERR("<%s> check failed", "ZEXconfig_check_ports_firewall_failover");
            return false;
        }
    }
    return true;
}

// The remote-access servers and the first enabled IPsec VPN.
bool security_services(Gather &g, const ZEXconfig_root_t *root) {
    const ZEXconfig_remote_access_t *servers = ZEXconfig_remote_access_of(root->security.remote_access);
    // Protocols 2, 0, 1 in slot order give UDP, UDP, TCP. Before any server has set one, the value
    // is 0, which matches neither kTcp nor kUdp.
    uint32_t last_protocol = 0;  // an OpenVPN server without a protocol keeps the one before it
    for (const ZEXconfig_openvpn_server_t &s : servers->openvpn_servers.element) {
        if (!ZEXobject_in_use(&s) || !s.enable) continue;
        if (s.protocol == 1) last_protocol = kTcp;
        if (s.protocol == 2) last_protocol = kUdp;
        if (!g.add(&s, nullptr, last_protocol, kV4, s.port, s.port)) return false;
    }
    // The PPTP and L2TP daemons listen once, for all the servers of their kind.
    const auto first_enabled = [](const auto &list) -> const void * {
        for (const auto &s : list.element)
            if (ZEXobject_in_use(&s) && s.enable) return &s;
        return nullptr;
    };
    // The first server found stands for its whole kind; one entry per server would make two
    // enabled servers clash on the fixed port.
    if (const void *pptp = first_enabled(servers->pptp_servers); pptp && !g.add(pptp, nullptr, kTcp, kV4, 1723, 1723))
        return false;
    if (const void *l2tp = first_enabled(servers->l2tp_servers);
        l2tp && !(g.add(l2tp, nullptr, kUdp, kV4, 1701, 1701) && g.add(l2tp, nullptr, kTcp, kV4, 1701, 1701)))
        return false;
    for (const ZEXconfig_wireguard_server_t *s : zex::core::set_slots(servers->wireguard_servers))
        if (ZEXobject_in_use(s) && s->enable &&
            !g.add(s, ZEXconfig_check_ports_vrf_or_global(s->vrf_instance), kUdp, kV4, s->port, s->port))
            return false;
    const int i = ZEXconfig_ipsec_vpns_search_enabled(&root->security.ipsec.vpns);
    // No enabled VPN leaves this null, and the return below then counts as success.
    const void *vpn = i >= 0 ? root->security.ipsec.vpns.element[i] : nullptr;
    return !vpn || (g.add(vpn, nullptr, kUdp, kV4, 500, 500) && g.add(vpn, nullptr, kUdp, kV4, 4500, 4500));
}

}  // namespace

extern "C" {

// Answers its own argument or null, without a copy, so the name must live as long as the entry it
// goes into.
const char *ZEXconfig_check_ports_vrf_or_global(const char *vrf) { return lh_netns_is_default(vrf) ? nullptr : vrf; }

// The caller owns the text and releases it with free, as zex::core::Text does. Null comes back for
// a null object, an unlisted type or a failed strdup.
char *ZEXconfig_check_ports_stringize_object(const void *object) {
    if (!object) return nullptr;
    const uint32_t type = type_of(object);
    for (const Name &n : kNames) {
        if (n.type != type) continue;
        char buf[96];
        // Slots count from 0 but are shown from 1: slot 2 of the L2TP tunnels reads "L2TP '3'". An
        // element not found in its list shows as 0. snprintf cuts a text longer than 95
        // characters.
        if (n.arg == Name::kNumber) snprintf(buf, sizeof buf, n.text, slot_of(object) + 1);
        else if (n.arg == Name::kName) snprintf(buf, sizeof buf, n.text, n.name_of(object));
        else snprintf(buf, sizeof buf, "%s", n.text);
        return strdup(buf);
    }
    ZEX_LOG_DBG("<%s> Can not stringize object '%d'", __func__, static_cast<int>(type));
    return nullptr;
}

int ZEXconfig_check_ports_list_create(ZEXconfig_check_ports_list_t *list) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    list->entries = static_cast<Entry *>(calloc(kFirstCapacity, sizeof(Entry)));
    list->count = 0;
    // After a failed allocation the capacity is 0 and matches the null entries, so the list can
    // still be freed.
    list->capacity = list->entries ? kFirstCapacity : 0;
    return list->entries ? 0 : -1;
}

// Releases only the array, not the objects or names its entries point to. The list is left empty,
// so a second call does no harm and a later add allocates afresh.
void ZEXconfig_check_ports_list_free(ZEXconfig_check_ports_list_t *list) {
    if (!list) return;
    free(list->entries);
    *list = {};
}

// Compares the new entry with those already listed and appends it only when none clashes, so the
// listed entries do not clash with each other. Every refusal answers -1 with the count unchanged,
// though the array may have grown by then.
int ZEXconfig_check_ports_add_entry(ZEXconfig_check_ports_list_t *list, const ZEXconfig_check_ports_entry_t *e,
                                    ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {e, "entry"}, {err, "err"}})) return -1;
    if (list->count == list->capacity) {
        const uint32_t cap = list->capacity ? list->capacity * 2 : kFirstCapacity;
        // The result goes into its own variable: when realloc fails the old array is still
        // allocated and stays with the list for its free.
        auto *grown = static_cast<Entry *>(realloc(list->entries, cap * sizeof(Entry)));
        if (!grown) return -1;
        list->entries = grown;
        list->capacity = cap;
    }
    for (uint32_t i = 0; i < list->count; ++i) {
        const Entry &x = list->entries[i];
        // All four must agree for a clash. TCP 53 and UDP 53 may stand together, as may one port
        // in two VRFs; port 3130 against the range 3128-3143 does not pass.
        if (!network_ip_port_range_is_overlap(&x.range, &e->range) || !network_ip_version_eq(x.version, e->version) ||
            x.protocol != e->protocol || !same_vrf(x, *e))
            continue;
        zex::core::Text e_name(ZEXconfig_check_ports_stringize_object(e->object));
        if (!e_name) return zex::null_line(__func__, __LINE__, x.object == e->object ? "obj_str" : "obj1_str", -1);
        // One object against itself needs a different sentence, as naming it twice would tell the
        // user nothing.
        if (x.object == e->object) {
            if (e->vrf) zex::err::replace(err, "check: '%s' listening ports are intersect in VRF '%s'", e_name.get(), e->vrf);
            else zex::err::replace(err, "check: '%s' listening ports are intersect", e_name.get());
            return -1;
        }
        zex::core::Text x_name(ZEXconfig_check_ports_stringize_object(x.object));
        if (!zex::given(__func__, __LINE__, {{x_name, "obj2_str"}})) return -1;
        // The longest range, "65535-65535", takes 12 bytes with its terminator.
        char e_range[22] = {}, x_range[22] = {};
        if (network_ip_port_range_stringize(&e->range, e_range, sizeof e_range) != 0 ||
            network_ip_port_range_stringize(&x.range, x_range, sizeof x_range) != 0)
            return -1;
        // A dash in the text marks a range, which picks the plural: "port 161" but "ports
        // 3128-3143".
        auto word = [](const char *r) { return strchr(r, '-') ? "ports" : "port"; };
        const zex::err::Written w = zex::err::replace(err, "check: '%s' (%s %s) and '%s' (%s %s) use the same listening ports",
                                                      e_name.get(), word(e_range), e_range, x_name.get(), word(x_range), x_range);
        // Appended only when the main sentence was written. Two global entries have no name to
        // show and get no suffix.
        if (w && e->vrf && x.vrf)
            zex::err::append(err, " in VRF %s", e->vrf);
        return -1;
    }
    list->entries[list->count++] = *e;
    return 0;
}

int ZEXconfig_check_ports_security(ZEXconfigs *cfgs, ZEXconfig_check_ports_list_t *list,
                                   ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "error"}})) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    // This Gather, and any name it keeps, is gone on return while the list goes on being compared
    // in gather_tail. The services gathered here must therefore pass VRF names that live in the
    // configuration and not use keep.
    Gather g(cfgs, list, err);
    return firewall_failovers(g, root->security.firewall_failovers) && security_services(g, root) ? 0 : -1;
}

int ZEXconfig_check_ports(ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "error"}})) return -1;
    return zex::boundary("ZEXconfig_check_ports", -1, err, {}, [&] {
        List list{};
        if (ZEXconfig_check_ports_list_create(&list) != 0) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        // Holds the kept names that entries of the list point to, so it has to live through the
        // last add, which comes in gather_tail.
        Gather g(cfgs, &list, err);
        // A refusal in one part skips the parts after it, which keeps the first message in the
        // error record. The result is stored first so that the list is freed on both outcomes.
        const bool ok = g.run() && ZEXconfig_check_ports_security(cfgs, &list, err) == 0 && gather_tail(g, root);
        ZEXconfig_check_ports_list_free(&list);
        return ok ? 0 : -1;
    });
}

}  // extern "C"
