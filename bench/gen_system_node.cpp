/*
 * Writes the "system" member, whose static ARP and ND lists share one layout, so entry i falls on
 * the same port in both. The addresses rely on the generator numbering the routed ports' subnets
 * first.
 */
#include "gen_system_node.hpp"

#include <cstdio>

#include "generator.hpp"
#include "zexconfig/ip.h"

namespace zex::bench {

std::string generate_system_node(int ports) {
    std::string out = R"("system":{"jumbo":true,"prompt":"%h#","banner-login":"authorised access only",)"
                      R"("banner-exec":"core site, hall B","inet-options":{"pmtud-mode":"secure","pmtu-min":1600},)"
                      R"("mpls":{"lb-ip":true},"lbd":{"overload-threshold":100},"arp":{"reachable-time":120000,"static-arps":{)";
    // Rounded up so that p stays below ports, which must be positive.
    const int per_port = (ZEXCONFIG_STATIC_NEIGHBORS_CNT + ports - 1) / ports;
    char buf[256];
    for (int i = 0; i < ZEXCONFIG_STATIC_NEIGHBORS_CNT; ++i) {
        const int p = i / per_port, h = i % per_port;
        snprintf(buf, sizeof buf, R"(%s"1 10.0.%d.%d":{"mac-address":"02:a0:00:00:%02x:%02x","iface":")", i ? "," : "",
                 6 * p, 10 + h, p, h);
        out += buf + port_name(p) + "\"}";
    }
    out += R"(}},"ipv6-nd":{"reachable-time":60000,"static-nds":{)";
    for (int i = 0; i < ZEXCONFIG_STATIC_NEIGHBORS_CNT; ++i) {
        const int p = i / per_port, h = i % per_port;
        snprintf(buf, sizeof buf, R"(%s"1 %s%x":{"mac-address":"02:a6:00:00:%02x:%02x","iface":")", i ? "," : "",
                 port_ipv6_net(p).c_str(), 0x10 + h, p, h);
        out += buf + port_name(p) + "\"}";
    }
    return out + "}}}";
}

}  // namespace zex::bench
