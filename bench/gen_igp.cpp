/*
 * Writes the interior routing configuration as JSON text. generate_igp joins the members with
 * commas and adds no outer braces, so the caller places them inside an object. The interface text
 * refers to these members by number: OSPF instance 100 and its areas come from the first pass of
 * ospf_version, and IS-IS instances 1 and 2 exist from scale 1 on. Instance and area names must
 * therefore be changed together.
 */
#include "gen_igp.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

constexpr int kIsisPerScale = 8;  // at scale 8 the IS-IS list is full
constexpr int kAreasPerInstance = 8, kNetworksPerInstance = 512, kSummariesPerInstance = 128, kRipNetworks = 128;
constexpr const char *kTypes[] = {"normal_or_backbone", "nssa", "normal_or_backbone", "totally_nssa"};

// Even indexes are global; odd ones count the VRFs up, so 1 gives vrf1, 3 gives vrf2 and 5 gives
// vrf3.
std::string vrf_of(int i) {
    if (i % 2 == 0) return "";
    return "vrf" + std::to_string(i / 2 + 1);
}
std::string with_vrf(std::string name, const std::string &vrf) { return vrf.empty() ? name : name + " vrf " + vrf; }

}  // namespace

std::string generate_igp_iface(int l) {
    char buf[240];
    snprintf(buf, sizeof buf,
             R"("ospf":{"enable":true,"instance":100,"area":"0.0.0.%d","cost":%d,"passive":true,"bandwidth":"%dK",)"
             R"("hello-interval":5,"dead-interval":20,"authentication-algorithm":"none"})",
             l % kAreasPerInstance, 10 + l % 50, 1000 * (1 + l % 100));
    std::string out = buf;
    // The point-to-point flag is set where l % 4 is 1; such an l is odd, so only instance 2 has
    // those interfaces.
    snprintf(buf, sizeof buf,
             R"(,"isis":{"enable":true,"instance":%d,"network-p2p":%s,"lvls":{"l1":{"metric":%d},"l2":{"metric":%d}}})",
             1 + l % 2, l % 4 == 1 ? "true" : "false", 10 + l % 50, 20 + l % 40);
    return out + buf;
}

namespace {

// The instances and areas of one OSPF version: "ospfs" and "ospf_areas", or
// with v6 "ipv6_ospfs" and "ipv6_ospf_areas" (IPv6 networks, no summaries).
std::string ospf_version(int k, bool v6) {
    std::string out = v6 ? R"("ipv6_ospfs":{)" : R"("ospfs":{)";
    char buf[160];
    for (int i = 0; i < k; ++i) {
        const std::string vrf = vrf_of(i);
        snprintf(buf, sizeof buf, R"(%s"%s":{"enable":true,"router-id":{"type":2,"value":"10.%d.%d.1"},)", i ? "," : "",
                 with_vrf("ospf " + std::to_string(100 + i), vrf).c_str(), v6 ? 201 : 200, i);
        out += buf;
        out += R"("redist_connected":{"redist":true},)";
        if (!v6) {
            out += R"("summaries":{)";
            for (int s = 0; s < kSummariesPerInstance; ++s) {
                // The area runs from 1 to 7, so the backbone, area 0, gets no summary range.
                snprintf(buf, sizeof buf, R"(%s"0.0.0.%d 172.%d.%d.0/24":{"advertise":"advertise"})", s ? "," : "", 1 + s % 7,
                         16 + i, s);
                out += buf;
            }
            out += "},";
        }
        out += R"("networks":{)";
        for (int n = 0; n < kNetworksPerInstance; ++n) {
            if (v6) snprintf(buf, sizeof buf, R"(%s"network 2001:db8:%x:%x::/64":{})", n ? "," : "", 0x100 + i, n);
            else snprintf(buf, sizeof buf, R"(%s"network 100.%d.%d.0/24":{})", n ? "," : "", 64 + 2 * i + n / 256, n % 256);
            out += buf;
        }
        out += "}}";
    }
    out += v6 ? R"(},"ipv6_ospf_areas":{)" : R"(},"ospf_areas":{)";
    for (int i = 0; i < k; ++i)
        for (int a = 0; a < kAreasPerInstance; ++a) {
            // The name must repeat the instance's number and VRF suffix exactly as in the loop
            // above, since it is what ties the area to its instance.
            const std::string name = with_vrf("area " + std::to_string(100 + i) + " 0.0.0." + std::to_string(a), vrf_of(i));
            // The comma test covers both loops, so only the very first area goes without. Area 0
            // has to stay a normal one, as the backbone cannot be a stub; areas 3 and 7 become
            // totally_nssa.
            snprintf(buf, sizeof buf, R"(%s"%s":{"enable":true,"area_type":"%s","def_route_cost":%d})", i || a ? "," : "",
                     name.c_str(), a ? kTypes[a % 4] : kTypes[0], 10 + a);
            out += buf;
        }
    out += '}';
    return out;
}

// RIP or RIPng with every network slot taken.
std::string rip_version(bool v6) {
    std::string out = v6 ? R"("ipv6_rip":{"enable":true,"redist_static":{"redist":true},"networks":{)"
                         : R"("rip":{"enable":true,"redist_static":{"redist":true},"networks":{)";
    char buf[80];
    for (int n = 0; n < kRipNetworks; ++n) {
        // The two hex digits are padded so that n = 5 gives ff05; the last, n = 127, gives ff7f.
        // In IPv4 the second octet ends at 227, within range.
        if (v6) snprintf(buf, sizeof buf, R"(%s"network 2001:db8:ff%02x::/48":{})", n ? "," : "", n);
        else snprintf(buf, sizeof buf, R"(%s"network 10.%d.0.0/16":{})", n ? "," : "", 100 + n);
        out += buf;
    }
    return out + "}}";
}

// IS-IS instances of the global VRF, each with its three titles, both levels
// and authentication of its area.
std::string isis_instances(int count) {
    std::string out = R"("key-chains":{"bench":{"md5-keys":{"key 1":{"key-string":{"type":"ascii-text",)"
                      R"("password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"}}}}},"isises":{)";
    char buf[400];
    for (int i = 0; i < count; ++i) {
        // The three titles differ in their area part but share the system ID, which IS-IS requires
        // of one instance: the second instance has 1921.6800.0002 in all of them. The number is
        // also distinct between instances.
        snprintf(buf, sizeof buf,
                 R"(%s"isis %d":{"enable":true,"ipv6-reach":true,"area-auth-algorithm":"md5","area-key-chain":"bench",)"
                 R"("nets":{"49.0001.1921.6800.%04d.00":{},"49.0002.1921.6800.%04d.00":{},"49.0003.1921.6800.%04d.00":{}},)"
                 R"("lvls":{"l1":{"metric-style":"wide","spf-timeout":%d},"l2":{"lsp-refresh-interval-max":%d}},)"
                 R"("redist_connected":{"redist":true}})",
                 i ? "," : "", i + 1, i + 1, i + 1, i + 1, 1000 + i, 800 - i);
        out += buf;
    }
    return out + "}";
}

}  // namespace

std::string generate_igp(int k) {
    return ospf_version(k, false) + "," + ospf_version(k, true) + "," + rip_version(false) + "," + rip_version(true) + "," +
           isis_instances(kIsisPerScale * k);
}

}  // namespace zex::bench
