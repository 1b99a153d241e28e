/*
 * Writes the "dhcp6-server" and "dhcp6-relay" members, without enclosing braces, by appending
 * formatted fragments to one string. The VRF count sets the number of pools and which VRF each
 * serves, while the content of a pool has a fixed size.
 */
#include "gen_dhcp6.hpp"

#include <algorithm>
#include <cstdio>

#include "zexconfig/services_dhcp_dns.h"

namespace zex::bench {

namespace {

// Every pool's full address-range and binding lists, and its two DNS servers.
constexpr int kRanges = 32;
constexpr int kRangeAddrs = 16;
constexpr int kBindings = 32;
constexpr int kVendorIds = 8;
constexpr int kGlobalPools = 4;

}  // namespace

// Without VRFs this gives 16 pools; 24 VRFs give 12 * 8 + 4 = 100, before the cap.
int dhcp6_pools(const Sizes &s) { return std::min(ZEXCONFIG_DHCP_POOLS_CNT, 12 * std::max(1, s.vrfs / 3) + kGlobalPools); }

// Pool p serves 2001:db8:<p + 1>::/64: its ranges from ::1:0, its bindings
// from ::2:0, both far below the 10,000 addresses a pool may lease.
std::string generate_dhcp6(const Sizes &s) {
    const int pools = dhcp6_pools(s);
    std::string out;
    // Only an estimate to limit reallocation; the string still grows if a pool needs more.
    out.reserve(static_cast<size_t>(pools) * 4500);
    char buf[256];
    out += R"("dhcp6-server":{"enable":true,"start-mode":"verbose","pools":{)";
    for (int p = 0; p < pools; ++p) {
        const int net = p + 1;
        // The pool name is decimal but the network is hexadecimal: v6pool10 serves
        // 2001:db8:a::/64.
        snprintf(buf, sizeof buf, R"(%s"v6pool%d":{"network":{"address":"2001:db8:%x::","prefix_len":64},"domain-name":"pool%d.example.net",)",
                 p ? "," : "", net, net, net);
        out += buf;
        // The first four pools stay global and the rest go round the VRFs, so p = 4 takes vrf1.
        if (p >= kGlobalPools && s.vrfs > 0) {
            snprintf(buf, sizeof buf, R"("vrf-instance":"vrf%d",)", (p - kGlobalPools) % s.vrfs + 1);
            out += buf;
        }
        out += R"("address-ranges":{)";
        for (int r = 0; r < kRanges; ++r) {
            // Ranges adjoin without overlapping: r = 0 covers ::1:1 to ::1:10 and r = 1 covers
            // ::1:11 to ::1:20, in hexadecimal.
            snprintf(buf, sizeof buf, R"(%s"2001:db8:%x::1:%x-2001:db8:%x::1:%x":{})", r ? "," : "", net, r * kRangeAddrs + 1, net,
                     (r + 1) * kRangeAddrs);
            out += buf;
        }
        // The excluded addresses are the first four of the pool's first range.
        snprintf(buf, sizeof buf, R"(},"excluded-address-ranges":{"2001:db8:%x::1:1-2001:db8:%x::1:4":{}},"addresses":{)", net, net);
        out += buf;
        for (int b = 0; b < kBindings; ++b) {
            // Both bytes of p and the binding index go into the MAC, so no two bindings share one
            // across pools.
            snprintf(buf, sizeof buf, R"(%s"2001:db8:%x::2:%x":{"mac-address":"02:60:%02x:%02x:00:%02x"})", b ? "," : "", net, b + 1,
                     p & 0xff, p >> 8, b);
            out += buf;
        }
        snprintf(buf, sizeof buf,
                 R"(},"domain-name-servers":{"2001:db8:%x::53":{},"2001:db8:%x::54":{}},)"
                 R"("options":{"23":{"option-data":"hex 20010db8000000000000000000000053"}}})",
                 net, net);
        out += buf;
    }
    out += R"(},"vendor-ids":{)";
    for (int v = 0; v < kVendorIds; ++v) {
        // v + 2 must remain a single hexadecimal digit to keep the value at 12 digits; eight
        // vendors use 2 to 9.
        snprintf(buf, sizeof buf, R"(%s"vendor%d":{"vendor-spec-opts":"0x0001000%x0a0b"})", v ? "," : "", v + 1, v + 2);
        out += buf;
    }
    return out + R"(}},"dhcp6-relay":{"enable":false})";
}

}  // namespace zex::bench
