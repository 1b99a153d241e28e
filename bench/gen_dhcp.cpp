#include "gen_dhcp.hpp"

#include <algorithm>
#include <cstdio>

#include "zexconfig/services_dhcp_dns.h"

namespace zex::bench {

namespace {

constexpr int kPoolsMax = ZEXCONFIG_DHCP_POOLS_CNT;
constexpr int kRanges = ZEXCONFIG_DHCP_RANGES_CNT;  // a pool's full range list
constexpr int kRangeAddrs = 16;                     // 512 leased addresses a pool
constexpr int kFullBindings = ZEXCONFIG_DHCP_HOSTS_CNT;  // a full binding list
constexpr int kFewBindings = 8;

int full_pools(const Sizes &s) { return std::max(1, s.vrfs / 6); }
int bindings_of(const Sizes &s, int pool) { return pool < full_pools(s) ? kFullBindings : kFewBindings; }

// Pool p serves 100.64.0.0/10 cut into /21s: 100.(64 + p / 32).((p % 32) * 8).0/21,
// its ranges in the first 512 addresses and its bindings from the 600th
// (the last of 1,024 is the 1,623rd of the 2,048).
int second(int p) { return 64 + p / 32; }
int third(int p) { return (p % 32) * 8; }

}  // namespace

int dhcp_pools(const Sizes &s) { return std::min(kPoolsMax, 12 * std::max(1, s.vrfs / 3) + 4); }

int dhcp_bindings(const Sizes &s) {
    int n = 0;
    for (int p = 0; p < dhcp_pools(s); ++p) n += bindings_of(s, p);
    return n;
}

std::string generate_dhcp(const Sizes &s) {
    std::string out;
    const int pools = dhcp_pools(s);
    out.reserve(static_cast<size_t>(dhcp_bindings(s)) * 64 + static_cast<size_t>(pools) * 2500);
    char buf[256];
    out += R"("dhcp-server":{"enable":true,"pools":{)";
    for (int p = 0; p < pools; ++p) {
        // The first pools serve the global VRF; the others one VRF each, round the VRF list.
        const bool global = p < full_pools(s) || s.vrfs == 0;
        snprintf(buf, sizeof buf, R"(%s"pool%d":{"network":{"address":"100.%d.%d.0","prefix_len":21},)", p ? "," : "", p + 1,
                 second(p), third(p));
        out += buf;
        if (!global) {
            snprintf(buf, sizeof buf, R"("vrf-instance":"vrf%d",)", (p - full_pools(s)) % s.vrfs + 1);
            out += buf;
        }
        out += R"("address-ranges":{)";
        for (int r = 0; r < kRanges; ++r) {
            const int first = 1 + r * kRangeAddrs;
            snprintf(buf, sizeof buf, R"(%s"100.%d.%d.%d-100.%d.%d.%d":{})", r ? "," : "", second(p), third(p) + first / 256,
                     first % 256, second(p), third(p) + (first + kRangeAddrs - 1) / 256, (first + kRangeAddrs - 1) % 256);
            out += buf;
        }
        out += R"(},"addresses":{)";
        for (int b = 0; b < bindings_of(s, p); ++b) {
            const int host = 600 + b;
            snprintf(buf, sizeof buf, R"(%s"100.%d.%d.%d":{"mac-address":"02:%02x:%02x:%02x:%02x:01"})", b ? "," : "", second(p),
                     third(p) + host / 256, host % 256, p & 0xff, (b >> 8) & 0xff, b & 0xff, p >> 8);
            out += buf;
        }
        snprintf(buf, sizeof buf, R"(},"routers":{"100.%d.%d.1":{}},"options":{"66":{"option-data":"ascii boot%d"}}})", second(p),
                 third(p), p + 1);
        out += buf;
    }
    out += "}}";
    return out;
}

}  // namespace zex::bench
