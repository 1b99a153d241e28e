#include "generator.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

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

std::string port_name(int p) { return fmt("gigabitethernet 1/0/%d", p + 1); }
std::string sub_name(int i) { return port_name(i % kPorts) + fmt(".%d", 100 + i / kPorts); }
std::string qinq_name(int i) { return sub_name(i) + ".7"; }
std::string vrf_name(int v) { return fmt("vrf%d", v + 1); }
// Sub-interface i and its Q-in-Q lie in a VRF for two of every three, in the
// global table for the third.
int vrf_of(int i, int vrfs) { return i % 3 == 2 ? -1 : i % vrfs; }

// Every address of the file is a distinct /24, so that nothing overlaps.
struct Addresses {
    int next = 0, count = 0;
    void write(Writer &w, int n) {
        w.open("static-addrs");
        for (int j = 0; j < n; ++j, ++next, ++count)
            w.raw(fmt("10.%d.%d.1/24", next / 256, next % 256), j ? R"({"secondary":true})" : R"({"secondary":false})");
        w.close();
    }
};

// Sub-interfaces and Q-in-Q carry three or four addresses, alternately.
int sub_addrs(int i) { return 3 + i % 2; }

}  // namespace

Sizes sizes_at(int k) {
    Sizes s{};
    s.vrfs = 3 * k;
    s.ports = kPorts;
    s.subs = s.qinqs = 118 * k;
    s.loopbacks = 4 * k;
    s.bridges = 50 * k;
    // Every port of the board has its IP interface, routed or not.
    s.ip_ifaces = ZEXCONFIG_IFACE_PORTS_PER_UNIT + s.subs + s.qinqs + s.loopbacks + s.bridges;
    s.addrs = s.ports * kPortAddrs + s.loopbacks;
    for (int i = 0; i < s.subs; ++i) s.addrs += 2 * sub_addrs(i);
    s.vlans = 500 * k;
    s.routes = 1375 * k;
    s.groups = 60 * k;
    s.members = 19 * s.groups;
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
    w.raw("version_format", "404");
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
    w.open("gres");
    for (int g = 0; g < t.gres; ++g)
        w.raw(fmt("gre %d", g + 1), fmt_wide(R"({"enable":true,"local-address":"10.0.0.1","remote-address":"172.16.%d.%d","key":%d})",
                                        g / 250, 1 + g % 250, g + 1));
    w.close();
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

std::string generate(int k) {
    const Sizes s = sizes_at(k);
    Writer w;
    w.out.reserve(static_cast<size_t>(k) * 400000);
    w.out += '{';
    w.open("version");
    w.raw("version_format", "404");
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
    w.close();
    w.open("subs");
    for (int i = 0; i < s.subs; ++i) {
        const int v = vrf_of(i, s.vrfs);
        w.raw(sub_name(i), v < 0 ? "{}" : R"({"vrf-instance":")" + vrf_name(v) + "\"}");
    }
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

    w.open("ip-interfaces");
    w.open("ifaces");
    Addresses a;
    for (int p = 0; p < s.ports; ++p) {
        w.open(port_name(p));
        a.write(w, kPortAddrs);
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
        w.close();
    }
    w.close();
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
    w.close();
    w.close();

    w.open("routing");
    w.open("static_routes");
    for (int r = 0; r < s.routes; ++r)
        w.raw(fmt("u0 20.%d.%d.0/24 0 1", r / 256, r % 256), R"({"nexthop":{"type":"blackhole"}})");
    w.close();
    w.close();

    w.out += '}';
    return w.out;
}

std::string generate_firewall(int rules) {
    Writer w;
    w.out += '{';
    // The groups the rules' criteria name.
    w.raw("object-group", R"({"networks":{"fw-inside":{"prefixes":{"10.0.0.0/8":{}}},"fw-servers":{"prefixes":{"192.0.2.0/24":{}}}},)"
                          R"("services":{"fw-web":{"portranges":{"80":{},"443":{}}}},"applications":{"fw-apps":{"apps":{"http":{}}}}})");
    w.open("security");
    w.open("zones");
    for (int z = 0; z < kFirewallZones; ++z) w.raw(fmt("zone%d", z + 1), R"({"description":"generated"})");
    w.close();
    // Pairs in their saved (slot) order: every zone to every other, then to the router.
    std::vector<std::string> pairs;
    for (int a = 0; a < kFirewallZones; ++a)
        for (int b = 0; b < kFirewallZones; ++b)
            if (a != b) pairs.push_back(fmt("zone%d zone%d", a + 1, b + 1));
    for (int a = 0; a < kFirewallZones; ++a) pairs.push_back(fmt("zone%d self", a + 1));
    w.open("zone-pairs");
    for (const std::string &p : pairs) w.raw(p, "{}");
    w.close();
    // Rules in list order: by pair text, then by order.
    std::vector<std::string> sorted = pairs;
    std::sort(sorted.begin(), sorted.end());
    const int per_pair = (rules + kFirewallPairs - 1) / kFirewallPairs;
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
            if (n % 2 == 0) {
                body += R"(,"match":{"protocol":"tcp","source_address":"object-group fw-inside",)"
                        R"("destination_address":"object-group fw-servers","destination_port":"object-group fw-web")";
                if (p.find(" self") == std::string::npos) body += R"(,"application":"fw-apps")";
                body += "}}";
            } else {
                body += R"(,"match":{"destination_nat":"none","ip_opts":"none","fragment":"none"}})";
            }
            w.raw(p + fmt(" %d", o * 10), body);
        }
    w.close();
    w.close();
    w.out += '}';
    return w.out;
}

}  // namespace zex::bench
