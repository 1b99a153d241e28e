// The listening ports of every enabled service of the candidate, gathered in
// a fixed order; the first two that share a port, protocol, IP version and
// VRF refuse the configuration.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "core/internal.hpp"
#include "core/node_read.hpp"
#include "ip/check_prefetch.hpp"
#include "ip/iface_vrfs.hpp"
#include "ip/unit_order.hpp"
#include "zexconfig/core.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/root.h"
#include "error_record.hpp"


namespace {

using zex::core::flag_set;
using zex::core::for_each_element;
using zex::core::in_use;
using zex::core::node_at;
using zex::core::number_of;
using zex::core::text_of;
using Entry = ZEXconfig_check_ports_entry_t;
using List = ZEXconfig_check_ports_list_t;

constexpr uint32_t kTcp = 6, kUdp = 17, kV4 = 1, kV6 = 2;
constexpr uint32_t kFirstCapacity = 512;

bool same_vrf(const Entry &a, const Entry &b) {
    if (!a.vrf || !b.vrf) return !a.vrf && !b.vrf;
    return lh_netns_eq(a.vrf, b.vrf);
}

uint32_t type_of(const void *o) { return static_cast<const ZEXobject_header_t *>(o)->type; }

// The slot of an element in the list that holds it, or -1.
int slot_of(const void *element) {
    const void *list = static_cast<const ZEXobject_header_t *>(element)->parent;
    int found = -1;
    for_each_element(list, false, [&](const void *el, uint32_t i, ZEXobject_name_get_fn) {
        if (el == element) found = static_cast<int>(i);
        return found < 0;
    });
    return found;
}

const char *name_of(const void *element) { return static_cast<const char *>(element) + sizeof(ZEXobject_header_t); }

struct Name {
    uint32_t type;
    const char *text;
    enum : uint8_t { kPlain, kNumber, kName } arg;
};
constexpr Name kNames[] = {
    {ZEXconfig_type__remote_connect_ssh_server, "SSH server", Name::kPlain},
    {ZEXconfig_type__remote_connect_telnet_server, "TELNET server", Name::kPlain},
    {ZEXconfig_type__tunnels_l2tpv3, "L2TPv3 '%d'", Name::kNumber},
    {ZEXconfig_type__tunnels_l2tp, "L2TP '%d'", Name::kNumber},
    {ZEXconfig_type__tunnels_wireguard, "tunnel Wireguard '%d'", Name::kNumber},
    {ZEXconfig_type__pptp_server, "PPTP", Name::kPlain},
    {ZEXconfig_type__l2tp_server, "L2TP", Name::kPlain},
    {ZEXconfig_type__openvpn_server, "OpenVPN '%s'", Name::kName},
    {ZEXconfig_type__wireguard_server, "remote-access Wireguard '%s'", Name::kName},
    {ZEXconfig_type__access_das_server, "DAS '%s'", Name::kName},
    {ZEXconfig_type__routing_bgp, "BGP", Name::kPlain},
    {ZEXconfig_type__routing_rip, "RIP", Name::kPlain},
    {ZEXconfig_type__ip_iface_sla_responder, "SLA responder", Name::kPlain},
    {ZEXconfig_type__ip_ifaces, "mDNS reflector", Name::kPlain},
    {ZEXconfig_type__dhcp_server, "DHCP server", Name::kPlain},
    {ZEXconfig_type__dhcp6_server, "IPv6 DHCP server", Name::kPlain},
    {ZEXconfig_type__dns, "DNS lookup", Name::kPlain},
    {ZEXconfig_type__snmp_server, "SNMP server", Name::kPlain},
    {ZEXconfig_type__ntp, "NTP", Name::kPlain},
    {ZEXconfig_type__ipsec_vpn, "IPsec VPN", Name::kPlain},
    {ZEXconfig_type__security_conntrack, "ip firewall failover", Name::kPlain},
    {ZEXconfig_type__bras_global_bras, "BRAS proxy", Name::kPlain},
    {ZEXconfig_type__zabbix_agent, "zabbix-agent", Name::kPlain},
    {ZEXconfig_type__zabbix_proxy, "zabbix-proxy", Name::kPlain},
    {ZEXconfig_type__tftp_server, "TFTP server", Name::kPlain},
};

// Gathers the entries of one configuration; VRF names that are not kept in
// the configuration itself live here until the check ends.
class Gather {
public:
    Gather(ZEXconfigs *cfgs, List *list, ZEXobject_error_description *err)
        : cfgs_(cfgs), root_(&cfgs->candidate), list_(list), err_(err) {}

    // Adds one entry per (protocol, version) pair; false ends the check.
    bool add(const void *obj, const char *vrf, uint32_t protocol, uint32_t version, uint32_t first, uint32_t last) {
        Entry e{};
        e.object = obj;
        e.vrf = vrf;
        e.protocol = protocol;
        e.version = version;
        if (network_ip_port_range_create(first, last, &e.range) != 0) return true;  // no port configured
        return ZEXconfig_check_ports_add_entry(list_, &e, err_) == 0;
    }
    bool add_port(const void *obj, const char *vrf, uint32_t protocol, uint32_t version, const char *port_key) {
        uint32_t port = 0;
        if (!number_of(obj, port_key, port)) return true;
        return add(obj, vrf, protocol, version, port, port);
    }
    bool add_both(const void *obj, const char *vrf, uint32_t protocol, uint32_t first, uint32_t last) {
        return add(obj, vrf, protocol, kV4, first, last) && add(obj, vrf, protocol, kV6, first, last);
    }
    const char *keep(const char *vrf) { return vrf ? kept_.emplace_back(vrf).c_str() : nullptr; }
    static const char *if_not_empty(const char *vrf) { return vrf && vrf[0] ? vrf : nullptr; }

    // One entry of the service node for every VRF in use whose flag is set
    // (every VRF in use when flag is null).
    bool per_vrf(const void *obj, const char *flag, uint32_t protocol, bool both, uint32_t port) {
        for (const ZEXconfig_vrf_t &v : root_->vrfs.element) {
            if (!in_use(&v) || (flag && !flag_set(&v, flag))) continue;
            const bool ok = both ? add_both(obj, v.name, protocol, port, port) : add(obj, v.name, protocol, kV4, port, port);
            if (!ok) return false;
        }
        return true;
    }

    bool run();
    bool dhcp();

private:
    bool sla_responders();
    bool bgp();
    bool server(const char *key, const char *vrf_flag);
    bool bras();

    ZEXconfigs *cfgs_;
    ZEXconfig_root_t *root_;
    List *list_;
    ZEXobject_error_description *err_;
    std::deque<std::string> kept_;
};

// The walk of the responders meets the interface records in the list's
// order: the lines it reads of those a few slots on are asked for ahead.
void prefetch_responders(const zex::ip::IfaceWalk &walk) {
    constexpr uint32_t kAhead = 4;
    static constexpr zex::ip::RecordSpan kSpans[] = {
        {0, 32}, {offsetof(ZEXconfig_ip_iface_t, sla_responder), sizeof(ZEXconfig_ip_iface_sla_responder_t)}};
    zex::ip::prefetch_spans(walk.ahead(kAhead), kSpans);
}

bool Gather::sla_responders() {
    const void *ifaces = node_at(root_, {"ip-interfaces", "ifaces"});
    if (!ifaces) return true;
    bool ok = true;
    const auto *l = static_cast<const ZEXconfig_ip_ifaces_t *>(ifaces);
    zex::ip::IfaceWalk walk(l, ZEXconfig_get_active_units_set(root_));
    if (!walk.kept()) zex::ip::prefetch_heads(*l);
    for (; ok && !walk.end(); walk.next()) {
        const ZEXconfig_ip_iface_t *iface = walk.element();
        prefetch_responders(walk);
        const void *sla = &iface->sla_responder;
        if (!in_use(sla)) continue;
        // Read from the typed record: every IP interface has a responder
        // node, and looking its attributes up by key cost more than the rest
        // of the walk. A flag counts as set at 1, as the key reading did.
        ZEXconfig_ip_iface_sla_responder_t r;
        memcpy(&r, sla, sizeof r);
        // The element's own descriptor, which its printed name parses back
        // to; one that does not print has no name.
        const ZEXconfig_iface_desc_t desc = iface->desc;
        // The VRF as the address check of this validation read it, when it did.
        char vrf_buf[ZEXCONFIG_VRF_NAME_SIZE] = {};
        if (!ZEXconfig_iface_desc_is_valid(&desc) || zex::ip::iface_vrf_name(root_, iface, vrf_buf) == -1) return false;
        const char *vrf = keep(ZEXconfig_check_ports_vrf_or_global(vrf_buf));
        ok = (r.voral_enable != 1 || add(sla, vrf, kUdp, kV4, r.voral_port, r.voral_port)) &&
             (r.cisco_enable != 1 || add(sla, vrf, kUdp, kV4, r.cisco_port, r.cisco_port)) &&
             (r.voral_ipv6_enable != 1 || add(sla, vrf, kUdp, kV6, r.voral_ipv6_port, r.voral_ipv6_port));
    }
    return ok;
}

// At most one BGP entry per IP version over all instances.
bool Gather::bgp() {
    const void *bgps = node_at(root_, {"routing", "bgps"});
    if (!bgps) return true;
    bool have[3] = {};
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, bgps, ZEXobject_get_local_units_set(), nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const void *bgp = ZEXobject_LIST_it_get_element(&it);
        if (!flag_set(bgp, "enable")) continue;
        const char *vrf = if_not_empty(static_cast<const char *>(bgp) + 17);
        bool ok = true;
        for_each_element(node_at(bgp, {"neighbors"}), true, [&](const void *n, uint32_t, ZEXobject_name_get_fn) {
            if (!flag_set(n, "enable")) return true;
            network_ip_address_t addr;
            memcpy(&addr, static_cast<const char *>(n) + sizeof(ZEXobject_header_t), sizeof addr);
            const uint32_t v = network_ip_address_is_ip4(&addr) ? kV4 : network_ip_address_is_ip6(&addr) ? kV6 : 0;
            if (!v || have[v]) return true;
            have[v] = true;
            ok = add(bgp, vrf, kTcp, v, 179, 179);
            return ok;
        });
        if (!ok) return false;
        if (have[kV4] && have[kV6]) break;
    }
    return true;
}

// A management server: globally when enabled, and in every VRF that runs it.
bool Gather::server(const char *key, const char *vrf_flag) {
    const void *s = node_at(root_, {"remote-connect", key});
    uint32_t port = 0;
    if (!s || !number_of(s, "port", port)) return true;
    if (flag_set(s, "enable") && !add_both(s, nullptr, kTcp, port, port)) return false;
    return per_vrf(s, vrf_flag, kTcp, true, port);
}

bool Gather::bras() {
    bool ok = true;
    const void *profiles = node_at(root_, {"access", "das-profiles"});
    const void *servers = node_at(root_, {"access", "das-servers"});
    for_each_element(node_at(root_, {"bras-global", "brases"}), false, [&](const void *b, uint32_t, ZEXobject_name_get_fn) {
        if (!flag_set(b, "enable")) return true;
        const char *profile_name = text_of(b, "das-profile");
        const void *profile = nullptr;
        for_each_element(profiles, false, [&](const void *p, uint32_t, ZEXobject_name_get_fn) {
            if (profile_name && !strcmp(name_of(p), profile_name)) profile = p;
            return !profile;
        });
        if (!profile) return ok = false;
        for_each_element(node_at(profile, {"servers"}), false, [&](const void *ref, uint32_t, ZEXobject_name_get_fn) {
            const void *server = nullptr;
            for_each_element(servers, false, [&](const void *s, uint32_t, ZEXobject_name_get_fn) {
                if (!strcmp(name_of(s), name_of(ref))) server = s;
                return !server;
            });
            ok = server && add_port(server, if_not_empty(text_of(server, "vrf-instance")), kUdp, kV4, "port");
            return ok;
        });
        if (!ok) return false;
        const void *proxy = node_at(root_, {"http-proxy"});
        const char *vrf = if_not_empty(name_of(b));
        for (const char *k : {"http-redirect-port", "https-redirect-port"}) {
            uint32_t port = 0;
            if (number_of(proxy, k, port) && !(ok = add(b, vrf, kTcp, kV4, port, port + 15))) return false;
        }
        return true;
    });
    return ok;
}

bool Gather::dhcp() {
    const bool relay = flag_set(node_at(root_, {"dhcp-relay"}), "enable");
    // Some IP interface of the candidate's active units relays DHCP in the VRF.
    auto relayed_in = [&](const char *vrf) {
        for (zex::ip::IfaceWalk walk(&root_->ip_interfaces.ifaces, ZEXconfig_get_active_units_set(root_)); !walk.end(); walk.next())
            if (ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(cfgs_, walk.element(), vrf) > 0) return true;
        return false;
    };
    auto port_for = [&](const char *vrf) { return relay && relayed_in(vrf) ? 10067u : 67u; };
    const void *d = node_at(root_, {"dhcp-server"});
    if (flag_set(d, "enable") && !add(d, nullptr, kUdp, kV4, port_for(nullptr), port_for(nullptr))) return false;
    for (const ZEXconfig_vrf_t &v : root_->vrfs.element)
        if (in_use(&v) && v.dhcp_server_enable == 1 && !add(d, v.name, kUdp, kV4, port_for(v.name), port_for(v.name)))
            return false;
    const void *d6 = node_at(root_, {"dhcp6-server"});
    if (flag_set(d6, "enable") && !add(d6, nullptr, kUdp, kV6, 547, 547)) return false;
    for (const ZEXconfig_vrf_t &v : root_->vrfs.element)
        if (in_use(&v) && v.dhcp6_server_enable == 1 && !add(d6, v.name, kUdp, kV6, 547, 547)) return false;
    return true;
}

bool Gather::run() {
    if (!sla_responders()) return false;
    const void *rip = node_at(root_, {"routing", "rip"});
    if (flag_set(rip, "enable") && !add(rip, nullptr, kUdp, kV4, 520, 520)) return false;
    if (!bgp() || !server("ssh-server", "ssh-server-enable") || !server("telnet-server", "telnet-server-enable"))
        return false;
    const void *snmp = &root_->snmp_server;
    if (flag_set(snmp, "enable") && !add_both(snmp, nullptr, kUdp, 161, 161)) return false;
    if (!per_vrf(snmp, nullptr, kUdp, true, 161)) return false;
    const void *ntp = &root_->ntp;
    if (flag_set(ntp, "enable") && !add_both(ntp, nullptr, kUdp, 123, 123)) return false;
    if (!bras()) return false;

    bool ok = true;
    for_each_element(node_at(root_, {"tunnels", "l2tps"}), false, [&](const void *t, uint32_t, ZEXobject_name_get_fn) {
        ok = !flag_set(t, "enable") ||
             add_port(t, ZEXconfig_check_ports_vrf_or_global(text_of(t, "vrf-instance")), kUdp, kV4, "port");
        if (!ok) ZEX_LOG_ERR("<%s> check failed", "ZEXconfig_check_ports_l2tps");
        return ok;
    });
    if (!ok) return false;
    for_each_element(node_at(root_, {"tunnels", "l2tpv3s"}), false, [&](const void *t, uint32_t, ZEXobject_name_get_fn) {
        uint32_t protocol = 0;
        ok = !flag_set(t, "enable") || !number_of(t, "protocol", protocol) || protocol != 2 ||
             add_port(t, nullptr, kUdp, kV4, "local_port");
        return ok;
    });
    if (!ok) return false;
    for_each_element(node_at(root_, {"tunnels", "wireguards"}), false, [&](const void *t, uint32_t, ZEXobject_name_get_fn) {
        ok = !flag_set(t, "enable") ||
             add_port(t, ZEXconfig_check_ports_vrf_or_global(text_of(t, "vrf-instance")), kUdp, kV4, "port");
        return ok;
    });
    if (!ok) return false;
    return true;
}

// The services after the security part.
bool gather_tail(Gather &g, ZEXconfig_root_t *root) {
    bool ok = true;
    for_each_element(&root->tftp_servers, false, [&](const void *t, uint32_t, ZEXobject_name_get_fn) {
        ok = !flag_set(t, "enable") || g.add_port(t, ZEXconfig_check_ports_vrf_or_global(name_of(t)), kUdp, kV4, "local-port");
        return false;  // the single element
    });
    if (!ok) return false;
    const void *dns = &root->dns;
    if (flag_set(dns, "enable") && !g.add(dns, nullptr, kUdp, kV4, 53, 53)) return false;
    if (!g.per_vrf(dns, "dns-lookup-enable", kUdp, false, 53)) return false;
    const ZEXconfig_ip_ifaces_t *ifaces = &root->ip_interfaces.ifaces;
    if (ZEXconfig_mdns_reflector_enabled(ifaces, ZEXobject_get_all_units_set()) > 0 &&
        !g.add(ifaces, nullptr, kUdp, kV4, 5353, 5353))
        return false;
    // Zabbix agents and proxies always carry their element name as the VRF.
    for (const void *l : {static_cast<const void *>(&root->zabbix_agents), static_cast<const void *>(&root->zabbix_proxies)}) {
        for_each_element(l, false, [&](const void *z, uint32_t, ZEXobject_name_get_fn name_get) {
            const char *name = name_get ? name_get(z) : nullptr;
            ok = !flag_set(z, "enable") || g.add_port(z, g.keep(name ? name : ""), kTcp, kV4, "port");
            return ok;
        });
        if (!ok) return false;
    }
    return g.dhcp();
}

}  // namespace

extern "C" {

const char *ZEXconfig_check_ports_vrf_or_global(const char *vrf) { return lh_netns_is_default(vrf) ? nullptr : vrf; }

char *ZEXconfig_check_ports_stringize_object(const void *object) {
    if (!object) return nullptr;
    const uint32_t type = type_of(object);
    for (const Name &n : kNames) {
        if (n.type != type) continue;
        char buf[96];
        if (n.arg == Name::kNumber) snprintf(buf, sizeof buf, n.text, slot_of(object) + 1);
        else if (n.arg == Name::kName) snprintf(buf, sizeof buf, n.text, name_of(object));
        else snprintf(buf, sizeof buf, "%s", n.text);
        return strdup(buf);
    }
    ZEX_LOG_DBG("<%s> Can not stringize object '%d'", __func__, static_cast<int>(type));
    return nullptr;
}

int ZEXconfig_check_ports_list_create(ZEXconfig_check_ports_list_t *list) {
    if (!list) return ZEXlog_ptr_is_null(__func__, __LINE__, "list"), -1;
    list->entries = static_cast<Entry *>(calloc(kFirstCapacity, sizeof(Entry)));
    list->count = 0;
    list->capacity = list->entries ? kFirstCapacity : 0;
    return list->entries ? 0 : -1;
}

void ZEXconfig_check_ports_list_free(ZEXconfig_check_ports_list_t *list) {
    if (!list) return;
    free(list->entries);
    *list = {};
}

int ZEXconfig_check_ports_add_entry(ZEXconfig_check_ports_list_t *list, const ZEXconfig_check_ports_entry_t *e,
                                    ZEXobject_error_description *err) {
    if (!list) return ZEXlog_ptr_is_null(__func__, __LINE__, "list"), -1;
    if (!e) return ZEXlog_ptr_is_null(__func__, __LINE__, "entry"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "err"), -1;
    if (list->count == list->capacity) {
        const uint32_t cap = list->capacity ? list->capacity * 2 : kFirstCapacity;
        auto *grown = static_cast<Entry *>(realloc(list->entries, cap * sizeof(Entry)));
        if (!grown) return -1;
        list->entries = grown;
        list->capacity = cap;
    }
    for (uint32_t i = 0; i < list->count; ++i) {
        const Entry &x = list->entries[i];
        if (!network_ip_port_range_is_overlap(&x.range, &e->range) || !network_ip_version_eq(x.version, e->version) ||
            x.protocol != e->protocol || !same_vrf(x, *e))
            continue;
        zex::core::Text e_name(ZEXconfig_check_ports_stringize_object(e->object));
        if (!e_name) return ZEXlog_ptr_is_null(__func__, __LINE__, x.object == e->object ? "obj_str" : "obj1_str"), -1;
        if (x.object == e->object) {
            if (e->vrf) zex::err::replace(err, "check: '%s' listening ports are intersect in VRF '%s'", e_name.get(), e->vrf);
            else zex::err::replace(err, "check: '%s' listening ports are intersect", e_name.get());
            return -1;
        }
        zex::core::Text x_name(ZEXconfig_check_ports_stringize_object(x.object));
        if (!x_name) return ZEXlog_ptr_is_null(__func__, __LINE__, "obj2_str"), -1;
        char e_range[22] = {}, x_range[22] = {};
        if (network_ip_port_range_stringize(&e->range, e_range, sizeof e_range) != 0 ||
            network_ip_port_range_stringize(&x.range, x_range, sizeof x_range) != 0)
            return -1;
        auto word = [](const char *r) { return strchr(r, '-') ? "ports" : "port"; };
        const zex::err::Written w = zex::err::replace(err, "check: '%s' (%s %s) and '%s' (%s %s) use the same listening ports",
                                                      e_name.get(), word(e_range), e_range, x_name.get(), word(x_range), x_range);
        if (w && e->vrf && x.vrf)
            zex::err::append(err, " in VRF %s", e->vrf);
        return -1;
    }
    list->entries[list->count++] = *e;
    return 0;
}

int ZEXconfig_check_ports_security(ZEXconfigs *cfgs, ZEXconfig_check_ports_list_t *list,
                                   ZEXobject_error_description *err) {
    if (!cfgs) return ZEXlog_ptr_is_null(__func__, __LINE__, "data"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "error"), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    Gather g(cfgs, list, err);
    bool ok = true;
    for_each_element(node_at(root, {"security", "firewall-failovers"}), false, [&](const void *f, uint32_t, ZEXobject_name_get_fn) {
        ok = !flag_set(f, "enable") || g.add_port(f, ZEXconfig_check_ports_vrf_or_global(name_of(f)), kUdp, kV4, "port");
        if (!ok) ZEX_LOG_ERR("<%s> check failed", "ZEXconfig_check_ports_firewall_failover");
        return ok;
    });
    if (!ok) return -1;
    const void *ra = node_at(root, {"security", "remote-access"});
    uint32_t last_protocol = 0;  // an OpenVPN server without a protocol keeps the one before it
    for_each_element(node_at(ra, {"openvpn-servers"}), false, [&](const void *s, uint32_t, ZEXobject_name_get_fn) {
        if (!flag_set(s, "enable")) return true;
        uint32_t p = 0;
        number_of(s, "protocol", p);
        if (p == 1) last_protocol = kTcp;
        if (p == 2) last_protocol = kUdp;
        return ok = g.add_port(s, nullptr, last_protocol, kV4, "port");
    });
    if (!ok) return -1;
    auto first_enabled = [&](const char *key) {
        const void *found = nullptr;
        for_each_element(node_at(ra, {key}), false, [&](const void *s, uint32_t, ZEXobject_name_get_fn) {
            if (flag_set(s, "enable")) found = s;
            return !found;
        });
        return found;
    };
    if (const void *pptp = first_enabled("pptp-servers"); pptp && !g.add(pptp, nullptr, kTcp, kV4, 1723, 1723)) return -1;
    if (const void *l2tp = first_enabled("l2tp-servers");
        l2tp && !(g.add(l2tp, nullptr, kUdp, kV4, 1701, 1701) && g.add(l2tp, nullptr, kTcp, kV4, 1701, 1701)))
        return -1;
    for_each_element(node_at(ra, {"wireguard-servers"}), false, [&](const void *s, uint32_t, ZEXobject_name_get_fn) {
        ok = !flag_set(s, "enable") ||
             g.add_port(s, ZEXconfig_check_ports_vrf_or_global(text_of(s, "vrf-instance")), kUdp, kV4, "port");
        return ok;
    });
    if (!ok) return -1;
    const void *vpn = nullptr;
    for_each_element(node_at(root, {"security", "ipsec", "vpns"}), true, [&](const void *v, uint32_t, ZEXobject_name_get_fn) {
        if (flag_set(v, "enable")) vpn = v;
        return !vpn;
    });
    if (vpn && !(g.add(vpn, nullptr, kUdp, kV4, 500, 500) && g.add(vpn, nullptr, kUdp, kV4, 4500, 4500))) return -1;
    return 0;
}

int ZEXconfig_check_ports(ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!cfgs) return ZEXlog_ptr_is_null(__func__, __LINE__, "data"), -1;
    if (!err) return ZEXlog_ptr_is_null(__func__, __LINE__, "error"), -1;
    List list{};
    if (ZEXconfig_check_ports_list_create(&list) != 0) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    Gather g(cfgs, &list, err);
    const bool ok = g.run() && ZEXconfig_check_ports_security(cfgs, &list, err) == 0 && gather_tail(g, root);
    ZEXconfig_check_ports_list_free(&list);
    return ok ? 0 : -1;
}

}  // extern "C"
