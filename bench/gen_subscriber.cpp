#include "gen_subscriber.hpp"

#include <algorithm>

namespace zex::bench {

namespace {

// The DAS servers' key, in the encrypted password form a saved file holds.
constexpr const char kKey[] =
    R"({"type":"ascii-text","password":"$zexenc1$qWquN_cbaA_7_MvmoC5JozT6gyL9REHlbH_-iGHTxJtUPszkgrFvzlhFhh3EL4UrYiig_HYv"})";

}  // namespace

// The lists hold at most 8 DAS servers, 4 DAS and 4 RADIUS profiles and
// 33 instances (one per VRF and the global one).
std::string subscriber_access_members(int vrfs) {
    const int servers = std::min(8, vrfs);
    std::string das = "{", profiles = "{";
    for (int i = 0; i < servers; ++i)
        das += (i ? "," : "") + std::string("\"coa") + std::to_string(i + 1) + "\":{\"port\":" + std::to_string(3799 + i) +
               ",\"vrf-instance\":\"vrf" + std::to_string(i + 1) + "\",\"key\":" + kKey + "}";
    for (int p = 0; p < 4; ++p) {
        profiles += (p ? "," : "") + std::string("\"das") + std::to_string(p + 1) + "\":{\"servers\":{";
        for (int i = p; i < servers; i += 4) profiles += (i > p ? "," : "") + std::string("\"coa") + std::to_string(i + 1) + "\":{}";
        profiles += "}}";
    }
    return "\"das-servers\":" + das + "},\"radius-profiles\":{\"subs\":{\"description\":\"sessions\"}},\"das-profiles\":" + profiles + "}";
}

std::string subscriber_members(int vrfs) {
    const int instances = std::min(32, vrfs);
    std::string bras = "{";
    for (int v = 0; v < instances; ++v)
        bras += (v ? "," : "") + std::string("\"vrf") + std::to_string(v + 1) + "\":{\"nas-ip-address\":\"192.0.2." +
                std::to_string(v + 1) + "\",\"sessions-radius-profile\":\"subs\",\"das-profile\":\"das" +
                std::to_string(v % 4 + 1) + "\",\"default-action\":\"permit\",\"proxy\":{\"http-redirect-port\":8080}}";
    return "\"bras-global\":{\"brases\":" + bras + "}}";
}

}  // namespace zex::bench
