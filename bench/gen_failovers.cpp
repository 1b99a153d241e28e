/*
 * Formats each site as one JSON object keyed by its VRF name, or by "1" for the global one, so
 * sites must not share a VRF if the keys are to stay distinct.
 */
#include "gen_failovers.hpp"

#include <cstdio>

namespace zex::bench {

std::string generate_failovers(const std::vector<FailoverSite> &sites) {
    std::string out = R"("failovers":{)";
    char buf[320];
    for (size_t i = 0; i < sites.size(); ++i) {
        const FailoverSite &f = sites[i];
        const int a = f.first / 256, b = f.first % 256, n = static_cast<int>(i);
        snprintf(buf, sizeof buf,
                 R"(%s"%s":{"ip-source":{"type":1,"value":"10.%d.%d.1"},"remote-address":"10.%d.%d.2",)"
                 R"("multicast-group":%d,"multicast-address":"239.1.%d.%d"})",
                 i ? "," : "", f.vrf.empty() ? "1" : f.vrf.c_str(), a, b, a, b, 1000 + n, n / 250, 1 + n % 250);
        out += buf;
    }
    return out + "}";
}

}  // namespace zex::bench
