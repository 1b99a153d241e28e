#include "gen_subscriber.hpp"

#include <algorithm>

namespace zex::bench {

std::string subscriber_members(int vrfs) {
    // The lists hold at most 8 DAS servers, 4 DAS and 4 RADIUS profiles and
    // 33 instances (one per VRF and the global one).
    const int servers = std::min(8, vrfs), instances = std::min(32, vrfs);
    std::string das = "{", profiles = "{", bras = "{";
    for (int i = 0; i < servers; ++i)
        das += (i ? "," : "") + std::string("\"coa") + std::to_string(i + 1) + "\":{\"port\":" + std::to_string(3799 + i) +
               ",\"vrf-instance\":\"vrf" + std::to_string(i + 1) + "\"}";
    for (int p = 0; p < 4; ++p) {
        profiles += (p ? "," : "") + std::string("\"das") + std::to_string(p + 1) + "\":{\"servers\":{";
        for (int i = p; i < servers; i += 4) profiles += (i > p ? "," : "") + std::string("\"coa") + std::to_string(i + 1) + "\":{}";
        profiles += "}}";
    }
    for (int v = 0; v < instances; ++v)
        bras += (v ? "," : "") + std::string("\"vrf") + std::to_string(v + 1) + "\":{\"nas-ip-address\":\"192.0.2." +
                std::to_string(v + 1) + "\",\"sessions-radius-profile\":\"subs\",\"das-profile\":\"das" +
                std::to_string(v % 4 + 1) + "\",\"default-action\":\"permit\",\"proxy\":{\"http-redirect-port\":8080}}";
    return "\"access\":{\"das-servers\":" + das + "},\"radius-profiles\":{\"subs\":{\"description\":\"sessions\"}}," +
           "\"das-profiles\":" + profiles + "}},\"bras-global\":{\"brases\":" + bras + "}}";
}

}  // namespace zex::bench
