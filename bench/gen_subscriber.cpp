/*
 * Builds JSON text for subscriber access by plain string concatenation, with no state kept between
 * calls. Two functions return bare "key":value members for the caller to place inside an object it
 * has opened, while the tunnel list comes back as a complete object. The two member texts belong
 * in one configuration, because the instances refer by name to the RADIUS and DAS profiles that
 * the access members define.
 */
#include "gen_subscriber.hpp"

#include <algorithm>
#include <cstdio>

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
        // Striding by four deals the servers out in turn: with eight, das1 gets coa1 and coa5.
        // With three VRFs das4 stays an empty but valid object. The comma test compares with p,
        // where the loop starts, not with 0.
        for (int i = p; i < servers; i += 4) profiles += (i > p ? "," : "") + std::string("\"coa") + std::to_string(i + 1) + "\":{}";
        profiles += "}}";
    }
    return "\"das-servers\":" + das + "},\"radius-profiles\":{\"subs\":{\"description\":\"sessions\"}},\"das-profiles\":" + profiles + "}";
}

std::string subscriber_members(int vrfs) {
    const int instances = std::min(32, vrfs);
    std::string bras = "{";
    // The v % 4 choice matches the stride above: vrf6 (v = 5) names das2, which lists coa2 and
    // coa6, so the first eight instances each reach the server in their own VRF.
    for (int v = 0; v < instances; ++v)
        bras += (v ? "," : "") + std::string("\"vrf") + std::to_string(v + 1) + "\":{\"nas-ip-address\":\"192.0.2." +
                std::to_string(v + 1) + "\",\"sessions-radius-profile\":\"subs\",\"das-profile\":\"das" +
                std::to_string(v % 4 + 1) + "\",\"default-action\":\"permit\",\"proxy\":{\"http-redirect-port\":8080}}";
    std::string profiles = "{";
    // Independent of vrfs: 132 list entries are written even for one VRF.
    for (int p = 0; p < 33; ++p) {
        profiles += (p ? "," : "") + std::string("\"profile") + std::to_string(p + 1) +
                    "\":{\"default-action\":\"permit\",\"filter-js\":true,\"urls\":{";
        for (int u = 0; u < 4; ++u)
            profiles += (u ? "," : "") + std::string("\"remote list") + std::to_string(u + 1) + "\":{\"action\":\"deny\"}";
        profiles += "}}";
    }
    return "\"bras-global\":{\"brases\":" + bras + "}}," +
           R"("softgre-controller":{"enable":true,"keepalive-mode":"reactive","nas-ip-address":"10.0.0.1"},)" +
           R"("http-proxy":{"filters-server-url":"http://filters.example","profiles":)" + profiles + "}}";
}

std::string softgre_tunnels(int n) {
    std::string out = "{";
    char buf[192];
    // Remotes stay unique with a last octet of 1 to 250: i = 250 gives 172.24.1.1. A zero n yields
    // "{}".
    for (int i = 0; i < std::min(n, 1500); ++i) {
        snprintf(buf, sizeof buf,
                 R"(%s"softgre %d":{"enable":true,"tunnel-type":"data","local-address":"10.0.0.1","remote-address":"172.24.%d.%d"})",
                 i ? "," : "", i + 1, i / 250, 1 + i % 250);
        out += buf;
    }
    return out + "}";
}

}  // namespace zex::bench
