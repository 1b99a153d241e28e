#include "generator.hpp"
#include "zexconfig/format.h"
#include "gen_qos.hpp"
#include "gen_igp.hpp"
#include "gen_dhcp.hpp"
#include "gen_sla_wan.hpp"
#include "gen_access.hpp"
#include "gen_system.hpp"
#include "gen_subscriber.hpp"
#include "gen_remote_access.hpp"
#include "gen_ips.hpp"
#include "gen_system_mgmt.hpp"
#include "gen_ipsec.hpp"
#include "gen_services.hpp"
#include "gen_dhcp6.hpp"
#include "gen_failovers.hpp"
#include "gen_crypto_pki.hpp"
#include "gen_acl_mac.hpp"
#include "gen_geoip.hpp"
#include "gen_system_node.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "zexconfig/tunnels.h"
#include "zexconfig_iface.h"

namespace zex::bench {

namespace {

constexpr int kPorts = 16;  // routed Ethernet ports that carry the sub-interfaces
constexpr int kPortAddrs = 6;

struct Writer {
    std::string out;
    bool first = true;
    void key(const std::string &k) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += k;
        out += "\":";
    }
    void open(const std::string &k) {
        key(k);
        out += '{';
        first = true;
    }
    void close() {
        out += '}';
        first = false;
    }
    void raw(const std::string &k, const std::string &v) {
        key(k);
        out += v;
    }
    // Members written already as "key":value text.
    void members(const char *text) {
        if (!first) out += ',';
        first = false;
        out += text;
    }
};

std::string fmt(const char *f, int a, int b = 0, int c = 0) {
    char buf[64];
    snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

// The same for the longer element texts of the tunnel scale.
std::string fmt_wide(const char *f, int a, int b = 0, int c = 0) {
    char buf[192];
    snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}

std::string sub_name(int i) { return port_name(i % kPorts) + fmt(".%d", 100 + i / kPorts); }
std::string qinq_name(int i) { return sub_name(i) + ".7"; }
// Port p (0 to 27) of the board: 24 gigabit ports, then four ten-gigabit ones.
constexpr int kGigabitPorts = 24;
std::string board_port_name(int p) {
    return p < kGigabitPorts ? port_name(p) : fmt("tengigabitethernet 1/0/%d", p - kGigabitPorts + 1);
}
// A VLAN sub-interface of a routed port that joins a bridge, without addresses.
std::string bridged_sub_name(int j) { return port_name(j % kPorts) + fmt(".%d", 3000 + j / kPorts); }
// The bridges that take members: bridge 1 is the cluster's interface and the
// last ones are the VPLS instances'.
constexpr int kMemberBridges = 20;
int member_bridge(int j) { return 2 + j % kMemberBridges; }
std::string vrf_name(int v) { return fmt("vrf%d", v + 1); }
// Sub-interface i and its Q-in-Q lie in a VRF for two of every three, in the
// global table for the third.
int vrf_of(int i, int vrfs) { return i % 3 == 2 ? -1 : i % vrfs; }

// Every address of the file is a distinct /24, so that nothing overlaps.
struct Addresses {
    int next = 0, count = 0;
    std::vector<int> firsts;  // the first address of each interface written
    // n IPv4 addresses, and an IPv6 one (a /64) where ipv6_net is given.
    void write(Writer &w, int n, const std::string &ipv6_net = {}) {
        firsts.push_back(next);
        w.open("static-addrs");
        for (int j = 0; j < n; ++j, ++next, ++count)
            w.raw(fmt("10.%d.%d.1/24", next / 256, next % 256), j ? R"({"secondary":true})" : R"({"secondary":false})");
        if (!ipv6_net.empty()) w.raw(ipv6_net + "1/64", R"({"secondary":false})");
        w.close();
    }
};

// The connected /24s of the addressed ports, sub-interfaces and Q-in-Q, by
// VRF (index 0 the global table, v + 1 VRF v), each with its interface's name.
struct Connected {
    std::vector<std::vector<int>> nets;
    std::vector<std::vector<std::string>> ifaces;
    std::vector<int> cursor;  // the next subnet each VRF hands out
    // The next neighbour-side address of VRF v (-1 the global table): the
    // subnets in turn, host 2 on the first round, 3 on the next and so on.
    std::string next_host(int v) {
        const auto i = static_cast<size_t>(v + 1);
        const int c = cursor[i]++, n = static_cast<int>(nets[i].size()), net = nets[i][static_cast<size_t>(c % n)];
        return fmt("10.%d.%d.", net / 256, net % 256) + std::to_string(2 + c / n);
    }
    bool holds(int v) const { return !nets[static_cast<size_t>(v + 1)].empty(); }
};

int sub_addrs(int i);

Connected connected_of(const Sizes &s, const std::vector<int> &firsts, int port_addrs) {
    Connected c;
    c.nets.resize(static_cast<size_t>(s.vrfs) + 1);
    c.ifaces.resize(c.nets.size());
    c.cursor.assign(c.nets.size(), 0);
    auto add = [&](int v, int first, int n, const std::string &name) {
        for (int j = 0; j < n; ++j) {
            c.nets[static_cast<size_t>(v + 1)].push_back(first + j);
            c.ifaces[static_cast<size_t>(v + 1)].push_back(name);
        }
    };
    for (int p = 0; p < s.ports; ++p) add(-1, firsts[static_cast<size_t>(p)], port_addrs, port_name(p));
    for (int i = 0; i < s.subs; ++i) {
        add(vrf_of(i, s.vrfs), firsts[static_cast<size_t>(s.ports + i)], sub_addrs(i), sub_name(i));
        add(vrf_of(i, s.vrfs), firsts[static_cast<size_t>(s.ports + s.subs + i)], sub_addrs(i), qinq_name(i));
    }
    return c;
}

// The failover channel of the global VRF on the first port, and of each VRF
// on its first sub-interface (a VRF v with v % 3 == 2 holds none).
std::vector<FailoverSite> failover_sites(const Sizes &s, const Addresses &a) {
    std::vector<FailoverSite> sites{{"", a.firsts[0]}};
    for (int v = 0; v < s.vrfs && v < s.subs; ++v)
        if (vrf_of(v, s.vrfs) == v) sites.push_back({vrf_name(v), a.firsts[static_cast<size_t>(s.ports + v)]});
    return sites;
}

// The GRE list: n enabled tunnels, each to a remote of its own with its key.
void write_gres(Writer &w, int n) {
    w.open("gres");
    for (int g = 0; g < n; ++g)
        w.raw(fmt("gre %d", g + 1), fmt_wide(R"({"enable":true,"local-address":"10.0.0.1","remote-address":"172.16.%d.%d","key":%d})",
                                        g / 250, 1 + g % 250, g + 1));
    w.close();
}

// Sub-interfaces and Q-in-Q carry three or four addresses, alternately.
int sub_addrs(int i) { return 3 + i % 2; }

}  // namespace

std::string port_name(int p) { return fmt("gigabitethernet 1/0/%d", p + 1); }
std::string port_ipv6_net(int p) { return fmt("2001:db8:ff%02x::", p); }

namespace {

// The groups the firewall rules' criteria name.
constexpr const char *kFirewallNetworks = R"("fw-inside":{"prefixes":{"10.0.0.0/8":{}}},"fw-servers":{"prefixes":{"192.0.2.0/24":{}}})";
constexpr const char *kFirewallServices = R"("fw-web":{"portranges":{"80":{},"443":{}}})";
constexpr const char *kFirewallApps = R"("fw-apps":{"apps":{"http":{}}})";

// The "security" area: `zones` zones, the first `pairs` of the pairs between
// them and then to the router, and `rules` rules spread over those pairs
// with their actions, limits and match enumerations; more: further members
// of the security node as JSON member text, or empty. Half the rules name
// groups: most of them the same few firewall groups (each named by thousands
// of rules at the largest scale); where `net_groups` and `svc_groups` are
// given, one in four of those names a network group and a service group
// among the first ones of the object-group lists, in turn, and the
// application group "social"; where `big_group` is, one in four of the rest
// takes its sources from the large group `fw-clients`.
void write_security(Writer &w, int zones, int pairs, int rules, const std::string &more = {}, int net_groups = 0,
                    int svc_groups = 0, bool big_group = false) {
    w.open("security");
    w.open("zones");
    for (int z = 0; z < zones; ++z) w.raw(fmt("zone%d", z + 1), R"({"description":"generated"})");
    w.close();
    // Pairs in their saved (slot) order: every zone to every other, then to the router.
    std::vector<std::string> all;
    for (int a = 0; a < zones; ++a)
        for (int b = 0; b < zones; ++b)
            if (a != b) all.push_back(fmt("zone%d zone%d", a + 1, b + 1));
    for (int a = 0; a < zones; ++a) all.push_back(fmt("zone%d self", a + 1));
    all.resize(std::min(all.size(), static_cast<size_t>(pairs)));
    w.open("zone-pairs");
    for (const std::string &p : all) w.raw(p, "{}");
    w.close();
    // Rules in list order: by pair text, then by order.
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    const int per_pair = (rules + static_cast<int>(all.size()) - 1) / static_cast<int>(all.size());
    static const char *const kActions[] = {"permit", "deny", "reject", "session-limit"};
    w.open("zone-pair-rules");
    int n = 0;
    for (const std::string &p : sorted)
        for (int o = 1; o <= per_pair && n < rules; ++o, ++n) {
            const char *action = kActions[n % 4];
            std::string body = R"({"enable":true,"action":")";
            body += action;
            body += '"';
            if (n % 4 == 3) body += R"(,"session-limit-total":1000)";
            // Address, service and application criteria on every other rule.
            const bool spread = net_groups > 0 && svc_groups > 0 && n % 8 == 0;
            if (spread) {
                body += R"(,"match":{"protocol":"tcp","source_address":"object-group group)" + std::to_string(n / 8 % net_groups + 1) +
                        R"(","destination_address":"object-group fw-servers","destination_port":"object-group svc)" +
                        std::to_string(n / 8 % svc_groups + 1) + '"';
                if (p.find(" self") == std::string::npos) body += R"(,"application":"social")";
                body += "}}";
            } else if (n % 2 == 0) {
                body += big_group && n % 8 == 4 ? R"(,"match":{"protocol":"tcp","source_address":"object-group fw-clients",)"
                                                  : R"(,"match":{"protocol":"tcp","source_address":"object-group fw-inside",)";
                body += R"("destination_address":"object-group fw-servers","destination_port":"object-group fw-web")";
                if (p.find(" self") == std::string::npos) body += R"(,"application":"fw-apps")";
                body += "}}";
            } else {
                body += R"(,"match":{"destination_nat":"translated","ip_opts":"not-ip-option","fragment":"not-fragment"}})";
            }
            w.raw(p + fmt(" %d", o * 10), body);
        }
    w.close();
    if (!more.empty()) w.members(more.c_str());
    w.close();
}

}  // namespace

Sizes sizes_at(int k) {
    Sizes s{};
    s.vrfs = 3 * k;
    s.ports = kPorts;
    s.subs = s.qinqs = 118 * k;
    s.loopbacks = 4 * k;
    s.bridges = 50 * k;
    // Every port of the board has its IP interface, routed or not.
    s.bridge_ports = ZEXCONFIG_IFACE_PORTS_PER_UNIT - s.ports;
    s.bridge_subs = 10 * k;
    s.ip_ifaces = ZEXCONFIG_IFACE_PORTS_PER_UNIT + s.subs + s.bridge_subs + s.qinqs + s.loopbacks + s.bridges;
    s.addrs = s.ports * (kPortAddrs + 1) + s.loopbacks;  // each port with its IPv6 address
    for (int i = 0; i < s.subs; ++i) s.addrs += 2 * sub_addrs(i);
    s.vlans = 500 * k;
    s.routes = 1375 * k;
    s.groups = 60 * k;
    s.members = 19 * s.groups;
    s.big_group_members = 125 * k;
    s.fw_zones = 10;
    s.fw_pairs = 10 * k;
    s.fw_rules = 1250 * k;
    s.nat_rulesets = k;  // each into a zone of its own
    s.nat_rules = 250 * k;
    s.route_maps = 5 * k;
    s.route_map_rules = 60 * k;
    s.acls = 5 * k;
    s.acl_entries = 190 * k;  // the access lists hold 1,533 entries in all
    s.bgp_groups = 5 * k;
    s.bgp_neighbors = 125 * k;
    s.ldp_neighbors = 16 * k;
    s.vpls = 4 * k;
    s.pws = 2 * s.vpls;
    s.tracks = 10 * k;
    s.vrrps = 150 * k;
    s.gres = std::min(ZEXCONFIG_TUNNELS_GRES_CNT, 84 * k);
    s.ip4ip4s = 84 * k - s.gres;
    return s;
}

TunnelSizes tunnel_sizes_at(int k) {
    TunnelSizes t{};
    t.gres = std::min(500, 63 * k);
    t.subs = t.gres;
    t.bridges = 8 * k;
    return t;
}

TunnelSizes tunnel_subs_sizes_at(int k) {
    TunnelSizes t = tunnel_sizes_at(k);
    t.softgres = t.gres;
    t.softgre_subs = 8 * t.softgres;
    // Some 70 members in each bridge at every scale, far below a bridge's 1,024.
    t.bridges = (t.subs + t.softgre_subs) / 70;
    return t;
}

std::string generate_tunnels(int k) { return generate_tunnels(tunnel_sizes_at(k)); }

std::string generate_tunnels(const TunnelSizes &t) {
    Writer w;
    w.out += '{';
    w.open("version");
    w.raw("version_format", std::to_string(ZEXCONFIG_FORMAT_CURRENT));
    w.raw("software", R"("1.1.0")");
    w.raw("date", R"("2026-12-25")");
    w.raw("time", R"("12:00:00")");
    w.close();
    w.open("interfaces");
    w.open("ports");
    w.raw(port_name(0), R"({"port-mode":"routerport"})");
    w.close();
    w.close();
    w.open("bridges");
    for (int b = 0; b < t.bridges; ++b) w.raw(fmt("bridge %d", b + 1), R"({"enable":true})");
    w.close();
    w.open("tunnels");
    write_gres(w, t.gres);
    w.raw("softgres", softgre_tunnels(t.softgres).c_str());
    // Sub-interfaces in name order, as a saved file lists them.
    std::vector<std::string> subs;
    for (int i = 0; i < t.subs; ++i) subs.push_back(fmt("gre %d.%d", i % t.gres + 1, 100 + i / t.gres));
    for (int i = 0; i < t.softgre_subs; ++i) subs.push_back(fmt("softgre %d.%d", i % t.softgres + 1, 100 + i / t.softgres));
    std::sort(subs.begin(), subs.end());
    w.open("subs");
    for (size_t i = 0; i < subs.size(); ++i)
        w.raw(subs[i], fmt_wide(R"({"enable":true,"bridge-group":%d,"mtu":1400})", static_cast<int>(i) % t.bridges + 1));
    w.close();
    w.close();
    w.open("ip-interfaces");
    w.open("ifaces");
    w.raw(port_name(0), R"({"static-addrs":{"10.0.0.1/24":{"secondary":false}}})");
    for (int g = 0; g < t.gres; ++g)
        w.raw(fmt("gre %d", g + 1), fmt_wide(R"({"static-addrs":{"10.%d.%d.1/30":{"secondary":false}}})", 100 + g / 64, (g % 64) * 4));
    w.close();
    w.close();
    w.out += '}';
    return w.out;
}

std::string generate(int k) { return generate(sizes_at(k)); }

std::string generate(const Sizes &s) {
    const int k = std::max(1, s.vrfs / 3);  // the few groups of the other kinds grow with the scale too
    Writer w;
    w.out.reserve(static_cast<size_t>(k) * 400000);
    w.out += '{';
    w.open("version");
    w.raw("version_format", std::to_string(ZEXCONFIG_FORMAT_CURRENT));
    w.raw("software", R"("1.1.0")");
    w.raw("date", R"("2026-12-25")");
    w.raw("time", R"("12:00:00")");
    w.close();

    w.open("vrfs");
    for (int v = 0; v < s.vrfs; ++v) {
        w.open(vrf_name(v));
        w.raw("description", fmt("\"customer table %d\"", v + 1));
        w.close();
    }
    w.close();

    w.open("interfaces");
    w.open("ports");
    for (int p = 0; p < s.ports; ++p) w.raw(port_name(p), R"({"port-mode":"routerport"})");
    // The other ports of the board are switched, each a member of a bridge.
    for (int p = 0; p < s.bridge_ports; ++p)
        w.raw(board_port_name(s.ports + p), fmt(R"({"port-mode":"switchport","bridge-group":%d})", member_bridge(p)));
    w.close();
    w.open("subs");
    for (int i = 0; i < s.subs; ++i) {
        const int v = vrf_of(i, s.vrfs);
        w.raw(sub_name(i), v < 0 ? "{}" : R"({"vrf-instance":")" + vrf_name(v) + "\"}");
    }
    for (int j = 0; j < s.bridge_subs; ++j)
        w.raw(bridged_sub_name(j), fmt(R"({"bridge-group":%d})", member_bridge(s.bridge_ports + j)));
    w.close();
    w.open("qinqs");
    for (int i = 0; i < s.qinqs; ++i) {
        const int v = vrf_of(i, s.vrfs);
        w.raw(qinq_name(i), v < 0 ? "{}" : R"({"vrf-instance":")" + vrf_name(v) + "\"}");
    }
    w.close();
    w.open("loopbacks");
    for (int l = 0; l < s.loopbacks; ++l) w.raw(fmt("loopback %d", l + 1), "{}");
    w.close();
    w.close();

    w.open("vlans");
    for (int v = 0; v < s.vlans; ++v) w.raw(fmt("vlan %d", v + 2), fmt(R"({"name":"segment%d"})", v + 2));
    w.close();

    w.open("bridges");
    for (int b = 0; b < s.bridges; ++b) w.raw(fmt("bridge %d", b + 1), R"({"enable":true})");
    w.close();

    w.open("object-group");
    w.open("networks");
    for (int g = 0; g < s.groups; ++g) {
        w.open(fmt("group%d", g + 1));
        w.open("prefixes");
        for (int m = 0; m < s.members / s.groups; ++m) w.raw(fmt("u0 %d.%d.%d.0/24", 30 + g / 256, g % 256, m), "{}");
        w.close();
        w.close();
    }
    w.members(kFirewallNetworks);
    // The large group: a host prefix per client, in order, as a router
    // writes its members.
    w.open("fw-clients");
    w.open("prefixes");
    for (int m = 0; m < s.big_group_members; ++m) w.raw(fmt("u0 172.%d.%d.%d/32", 16 + m / 65536, m / 256 % 256, m % 256), "{}");
    w.close();
    w.close();
    w.close();
    // Every other kind of group, a few of each.
    w.open("services");
    w.members(kFirewallServices);
    for (int g = 0; g < 4 * k; ++g) w.raw(fmt("svc%d", g + 1), fmt(R"({"portranges":{"%d":{},"%d-%d":{}}})", 1000 + g, 2000 + 10 * g, 2009 + 10 * g));
    w.close();
    w.open("macs");
    for (int g = 0; g < 2 * k; ++g) w.raw(fmt("macs%d", g + 1), fmt(R"({"addresses":{"00:11:22:33:%02x:%02x ff:ff:ff:ff:ff:ff":{}}})", g / 256, g % 256));
    w.close();
    w.open("address-ports");
    for (int g = 0; g < 2 * k; ++g) w.raw(fmt("ap%d", g + 1), fmt(R"({"pairs":{"10.250.%d.53:53":{}}})", g));
    w.close();
    w.open("applications");
    w.members(kFirewallApps);
    w.raw("social", R"({"apps":{"facebook":{},"twitter":{}}})");
    w.close();
    w.raw("content-filters", R"({"kids":{"description":"school"}})");
    w.raw("cf-vendors", R"({"kids kl":{}})");
    w.raw("cf-categories", R"({"kids kl adult":{},"kids kl gambling":{}})");
    w.raw("urls", R"({"blocked":{"urls":{"example.com":{}},"regexps":{".*\\.example\\.org":{}}}})");
    w.raw("emails", R"({"spam":{"entries":{"a@example.com":{"email":"a@example.com"}}}})");
    w.raw("domain-names", R"({"cdn":{"entries":{"cdn.example.net":{"domain":"cdn.example.net"}}}})");
    w.raw("countries", R"({"eu":{"entries":{"DE":{"country":"DE"},"FR":{"country":"FR"}}}})");
    w.close();

    // GRE tunnels, then IP-in-IP ones, each with its /30 further down.
    w.open("tunnels");
    write_gres(w, s.gres);
    w.raw("softgres", softgre_tunnels(180 * k).c_str());
    w.open("ip4ip4s");
    for (int g = 0; g < s.ip4ip4s; ++g)
        w.raw(fmt("ip4ip4 %d", g + 1), fmt_wide(R"({"local-address":"10.0.0.1","remote-address":"172.17.%d.%d"})", g / 250, 1 + g % 250));
    w.close();
    w.close();

    w.open("ip-interfaces");
    w.open("ifaces");
    Addresses a;
    for (int p = 0; p < s.ports; ++p) {
        w.open(port_name(p));
        w.raw("ipv6-enable", "true");
        a.write(w, kPortAddrs, port_ipv6_net(p));
        w.raw("ipv6-nd", R"({"ra-min-interval":150,"ra-max-interval":800})");
        w.close();
    }
    for (int i = 0; i < s.subs; ++i) {
        w.open(sub_name(i));
        a.write(w, sub_addrs(i));
        w.close();
    }
    for (int i = 0; i < s.qinqs; ++i) {
        w.open(qinq_name(i));
        a.write(w, sub_addrs(i));
        w.close();
    }
    for (int l = 0; l < s.loopbacks; ++l) {
        w.open(fmt("loopback %d", l + 1));
        a.write(w, 1);
        w.members(generate_igp_iface(l).c_str());
        w.close();
    }
    for (int g = 0; g < s.gres + s.ip4ip4s; ++g) {
        const bool gre = g < s.gres;
        w.raw(fmt(gre ? "gre %d" : "ip4ip4 %d", (gre ? g : g - s.gres) + 1),
              fmt_wide(R"({"static-addrs":{"10.%d.%d.1/30":{"secondary":false}}})", 100 + g / 64, (g % 64) * 4));
    }
    w.close();
    // One group on each of the first sub-interfaces and Q-in-Q, its primary
    // virtual address in its interface's first subnet.
    // A VRID names one group in a VRF: each VRF counts its own.
    w.open("vrrps");
    std::vector<int> vrids(static_cast<size_t>(s.vrfs) + 1);
    for (int v = 0; v < s.vrrps; ++v) {
        const int i = v / 2, first = a.firsts[static_cast<size_t>(s.ports + (v % 2 ? s.subs + i : i))];
        const int vrid = ++vrids[static_cast<size_t>(vrf_of(i, s.vrfs) + 1)];
        w.raw(fmt("ipv4 %d ", vrid) + (v % 2 ? qinq_name(i) : sub_name(i)),
              std::string(R"({"enable":true,"primary-virtual-ip":{"address":")") + fmt("10.%d.%d.254", first / 256, first % 256) +
                  R"(","prefix_len":24},"priorities":{"u0":{"priority":110}}})");
    }
    w.close();
    w.close();

    w.open("access-lists");
    for (int l = 0; l < s.acls; ++l) w.raw(fmt("acl%d", l + 1), "{}");
    w.close();
    w.open("access-list-entries");
    for (int l = 0; l < s.acls; ++l)
        for (int e = 0; e < s.acl_entries / s.acls; ++e)
            w.raw(fmt("acl%d %d", l + 1, 10 * (e + 1)),
                  fmt_wide(R"({"enable":true,"action":"permit","match":{"protocol":"tcp","source-ip":"any","destination-ip":"any","destination-port-range":"%d"}})",
                      1000 + e));
    w.close();

    w.open("routing");
    // Static routes in four kinds, in turn: to a blackhole, through an
    // addressed interface of the global table, through a next hop on one of
    // its connected subnets, and through a next hop on a connected subnet of
    // a VRF that holds interfaces.
    Connected routes = connected_of(s, a.firsts, kPortAddrs);
    std::vector<int> route_vrfs;
    for (int v = 0; v < s.vrfs; ++v)
        if (routes.holds(v)) route_vrfs.push_back(v);
    // In the list's order, as a saved file lists them: the global table's
    // routes first, then each VRF's, each by its key's text.
    std::vector<std::pair<std::string, std::string>> route_list;  // (VRF, key) first, body second
    for (int r = 0; r < s.routes; ++r) {
        const std::string prefix = fmt("u0 20.%d.%d.0/24 0 ", r / 256, r % 256);
        std::string vrf, body;
        switch (r % 4) {
            case 0: body = R"({"nexthop":{"type":"blackhole"}})"; break;
            case 1: {
                const auto &names = routes.ifaces[0];
                body = R"({"nexthop":{"type":"interface","nexthop":")" + names[static_cast<size_t>(r / 4) % names.size()] + "\"}}";
                break;
            }
            case 2: body = R"({"nexthop":{"type":"unicast","nexthop":")" + routes.next_host(-1) + "\"}}"; break;
            default: {
                const int v = route_vrfs.empty() ? -1 : route_vrfs[static_cast<size_t>(r / 4) % route_vrfs.size()];
                if (v >= 0) vrf = vrf_name(v);
                body = R"({"nexthop":{"type":"unicast","nexthop":")" + routes.next_host(v) + "\"}}";
            }
        }
        route_list.emplace_back(vrf + '\n' + prefix + (vrf.empty() ? "1" : vrf), body);
    }
    std::sort(route_list.begin(), route_list.end());
    w.open("static_routes");
    for (const auto &[order, body] : route_list) w.raw(order.substr(order.find('\n') + 1), body);
    w.close();
    w.raw("pls", R"({"PL":{"ples":{"10.0.0.0/8":{"is_permit":true,"ge":16,"le":24}}}})");
    w.open("route_maps");
    for (int m = 0; m < s.route_maps; ++m) w.raw(fmt("RM%d", m + 1), "{}");
    w.close();
    w.open("route_map_rules");
    for (int m = 0; m < s.route_maps; ++m)
        for (int r = 0; r < s.route_map_rules / s.route_maps; ++r)
            w.raw(fmt("RM%d %d", m + 1, 10 * (r + 1)), fmt(R"({"set-local-preference":"%d","set-origin":"egp"})", 100 + r));
    w.close();
    // The eBGP peer groups of the global instance in chains of five (each
    // names the one before it), the first of each setting the remote AS and
    // an address family, and one iBGP group from loopback 1. One neighbour
    // in eight is iBGP, a remote loopback in no connected subnet; every other
    // one is on a connected subnet of an interface of its table: most in the
    // global instance, in an eBGP group, one in three in the instance of a
    // VRF that holds interfaces, with its own AS.
    Connected peers = connected_of(s, a.firsts, kPortAddrs);
    std::vector<int> peer_vrfs;
    for (int v = 0; v < s.vrfs; ++v)
        if (peers.holds(v)) peer_vrfs.push_back(v);
    std::vector<std::string> global_peers;
    std::vector<std::vector<std::string>> vrf_peers(peer_vrfs.size());
    for (int n = 0; n < s.bgp_neighbors; ++n) {
        const int g = n % s.bgp_groups;
        if (n % 8 == 0)
            global_peers.push_back('"' + fmt("10.255.%d.%d", n / 250, n % 250 + 1) + R"(":{"enable":true,"group-name":"IBGP"})");
        else if (n % 3 != 0 || peer_vrfs.empty())
            global_peers.push_back('"' + peers.next_host(-1) + fmt(R"(":{"enable":true,"group-name":"G%d"})", g));
        else {
            const size_t i = static_cast<size_t>(n / 3) % peer_vrfs.size();
            vrf_peers[i].push_back('"' + peers.next_host(peer_vrfs[i]) + fmt(R"(":{"enable":true,"as":%d})", 64500 + peer_vrfs[i]));
        }
    }
    auto write_peers = [&](const std::vector<std::string> &list) {
        w.open("neighbors");
        for (const std::string &p : list) w.members(p.c_str());
        w.close();
    };
    w.open("bgps");
    w.open("bgp 65000");
    w.raw("enable", "true");
    w.raw("router-id", R"({"type":2,"value":"10.0.0.1"})");
    w.open("groups");
    for (int g = 0; g < s.bgp_groups; ++g) {
        if (g % 5 == 0)
            w.raw(fmt("G%d", g), fmt_wide(R"({"as":%d,"afs":{"ipv4-unicast":{"enable":true,"in-pl":"PL","out-route-map":"RM1"}}})",
                                          64000 + g));
        else
            w.raw(fmt("G%d", g), fmt_wide(R"({"group-name":"G%d","keepalive":%d,"holdtime":90})", g - 1, 10 + g % 5));
    }
    w.raw("IBGP", R"({"as":65000,"update-source":{"type":3,"value":"loopback 1"},"afs":{"ipv4-unicast":{"enable":true,"next-hop-self":"all"}}})");
    w.close();
    write_peers(global_peers);
    w.close();
    for (size_t i = 0; i < peer_vrfs.size(); ++i) {
        if (vrf_peers[i].empty()) continue;
        w.open("bgp 65000 vrf " + vrf_name(peer_vrfs[i]));
        w.raw("enable", "true");
        w.raw("router-id", fmt(R"({"type":2,"value":"10.0.1.%d"})", peer_vrfs[i] + 1));
        write_peers(vrf_peers[i]);
        w.close();
    }
    w.close();
    w.members(generate_igp(k).c_str());
    w.close();

    write_security(w, s.fw_zones, s.fw_pairs, s.fw_rules, generate_remote_access() + "," + generate_ipsec(k), s.groups, 4 * k, true);
    gen_ips(w.out, s);

    w.open("nat");
    w.open("source");
    w.open("rulesets");
    for (int r = 0; r < s.nat_rulesets; ++r) {
        w.open(fmt("out%d", r + 1));
        w.raw("to", fmt(R"({"ruleset_type":"zone","zone":"zone%d"})", r % s.fw_zones + 1));
        w.open("rules");
        for (int n = 0; n < s.nat_rules / s.nat_rulesets; ++n)
            w.raw(fmt("rule %d", n + 1), fmt_wide(R"({"enable":true,"then":{"nat_type":"interface","interface":"2000-3000"},"match":{"protocol":"udp","destination_port":"%d"}})", 1000 + n));
        w.close();
        w.close();
    }
    w.close();
    w.close();
    w.close();

    w.open("tracking");
    w.open("tracks");
    for (int t = 0; t < s.tracks; ++t) w.raw(fmt("track %d", t + 1), R"({"enable":true,"track-mode":"or"})");
    w.close();
    w.open("conditions");
    for (int t = 0; t < s.tracks; ++t)
        w.raw(fmt("track %d interface ", t + 1) + port_name(t % s.ports) + " vrf 1",
              R"({"condition-type":"interface","interface":")" + port_name(t % s.ports) + R"(","interface-state":"down"})");
    w.close();
    w.close();

    w.raw("qos", generate_qos(k));
    w.members(gen_sla_wan(s).c_str());
    w.members(generate_system().c_str());
    w.members(generate_system_mgmt().c_str());
    w.members(gen_services(k).c_str());

    w.members(generate_system_node(s.ports).c_str());
    w.members(generate_crypto_pki(k).c_str());
    w.members(generate_acl_mac(k).c_str());
    w.members(generate_geoip(4 * k).c_str());
    w.members(generate_failovers(failover_sites(s, a)).c_str());

    w.raw("cluster", R"({"cluster-interface":"bridge 1","units":{"1":{"mac-address":"02:00:00:00:00:01"},"2":{"mac-address":"02:00:00:00:00:02"}}})");

    w.open("mpls");
    w.open("ldp");
    w.raw("enable", "true");
    w.raw("router-id", R"({"type":2,"value":"10.0.0.1"})");
    w.open("neighbors");
    for (int n = 0; n < s.ldp_neighbors; ++n) w.raw(fmt("PE%d", n + 1), R"({"targeted-enable":true})");
    w.close();
    w.close();
    w.open("l2vpn");
    w.raw("pw-classes", R"({"gold":{"mtu":9000}})");
    w.open("eomplses");
    for (int v = 0; v < s.vpls; ++v) w.raw(fmt("vpls V%d", v + 1), fmt(R"({"enable":true,"bridge-group":%d})", s.bridges - v));
    w.close();
    w.open("pws");
    for (int p = 0; p < s.pws; ++p)
        w.raw(fmt("vpls V%d pw 10.0.0.2 %d", p / 2 + 1, 100 + p),
              fmt_wide(R"({"enable":true,"pw-class":"gold","neighbor-address":"192.0.2.%d"})", 1 + p % 250));
    w.close();
    w.close();
    w.close();
    w.members(generate_dhcp(s).c_str());
    w.members(generate_dhcp6(s).c_str());
    w.members(generate_access(s.vrfs, subscriber_access_members(s.vrfs)).c_str());
    w.members(subscriber_members(s.vrfs).c_str());

    w.out += '}';
    return w.out;
}

std::string generate_firewall(int rules) {
    Writer w;
    w.out += '{';
    w.raw("object-group", std::string(R"({"networks":{)") + kFirewallNetworks + R"(},"services":{)" + kFirewallServices +
                              R"(},"applications":{)" + kFirewallApps + "}}");
    write_security(w, kFirewallZones, kFirewallPairs, rules);
    w.out += '}';
    return w.out;
}

}  // namespace zex::bench
