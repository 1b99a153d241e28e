/*
 * Builds the IKE and IPsec members as one JSON text whose entries are linked by name. VPN number i
 * uses gateway number i, which takes one of the IKE policies in turn, and these share one keyring
 * and proposal. Each run of 25 VPNs shares an IPsec policy.
 */
#include "gen_ipsec.hpp"

#include <algorithm>
#include <cstdio>

namespace zex::bench {

namespace {

constexpr int kGatewaysPerScale = 63;   // 500, the lists' capacity, at scale 8
constexpr int kVpnsPerPolicy = 25;
constexpr int kIkePolicies = 4;

// Formats may use fewer than three numbers, as snprintf ignores surplus arguments.
std::string num(const char *f, int a, int b = 0, int c = 0) {
    char buf[160];
    snprintf(buf, sizeof buf, f, a, b, c);
    return buf;
}
const char *sep(int i) { return i ? "," : ""; }

}  // namespace

std::string generate_ipsec(int k) {
    // Scale 8 would give 504, so the cap applies there.
    const int n = std::min(500, kGatewaysPerScale * k);
    // Rounds up, so that 63 VPNs get 3 policies and the last serves 13.
    const int ipsec_policies = (n + kVpnsPerPolicy - 1) / kVpnsPerPolicy;
    std::string s = R"("ike":{"proposals":{"aes":{"authentication-algorithm":"sha256","dh-group":"14","encryption-algorithm":"aes256"}},)"
                    R"("keyrings":{"sites":{"keys":{"dns sites.example":{}}}},"policies":{)";
    for (int p = 0; p < kIkePolicies; ++p)
        s += sep(p) + num(R"("ike%d":{"authentication-method":"keyring","keyring":"sites","proposals":{"aes":{}}})", p + 1);
    // Names of a fixed width, so that the lists' name order is the slot order.
    s += R"(},"gateways":{)";
    for (int g = 0; g < n; ++g)
        s += sep(g) + num(R"("gw%03d":{"mode":"policy-based","local-address":"192.0.2.1","remote-address":"198.51.%d.1",)",
                          g + 1, g % 250) +
             num(R"("ike-policy":"ike%d"})", g % kIkePolicies + 1);
    s += R"(},"subnets":{)";
    for (int g = 0; g < n; ++g)
        s += sep(g) + num(R"("gw%03d l 10.%d.0.0/16  ":{},)", g + 1, g % 250) +
             num(R"("gw%03d r 172.%d.%d.0/24  ":{})", g + 1, 16 + g / 250, g % 250);
    s += R"(}},"ipsec":{"proposals":{"esp":{"authentication-algorithm":"sha256","encryption-algorithm":"aes256","protocol":"esp"}},"policies":{)";
    for (int p = 0; p < ipsec_policies; ++p)
        s += sep(p) + num(R"("site%d":{"lifetime_seconds":7200,"proposals":{"esp":{}}})", p + 1);
    s += R"(},"vpns":{)";
    for (int v = 0; v < n; ++v)
        s += sep(v) + num(R"("vpn%03d":{"enable":true,"ike":{"gateway":"gw%03d",)", v + 1, v + 1) +
             num(R"("ipsec-policy":"site%d","establish-criteria":"immediate"}})", v / kVpnsPerPolicy + 1);
    return s + "}}";
}

}  // namespace zex::bench
