#include "gen_remote_access.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

constexpr int kServers = 16;  // each list's capacity

// One enabled server of the kind whose client range is 172.<net>.<i>.10-100.
std::string server(int net, int i, const char *extra) {
    char text[640];
    snprintf(text, sizeof text,
             R"("srv%d":{"enable":true,"authentication-mode":"local","security-zone":"zone1",)"
             R"("outside-address":{"iface-addr-type":"interface","interface":"gigabitethernet 1/0/1"},)"
             R"("local-address":{"addr-type":"address","address":"172.%d.%d.1"},)"
             R"("remote-address":{"addr-range-type":"address-range","address-range":"172.%d.%d.10-172.%d.%d.100"}%s})",
             i + 1, net, i, net, i, net, i, extra);
    return text;
}

}  // namespace

std::string generate_remote_access() {
    std::string out = R"("remote-access":{"pptp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(24, i, "");
    out += R"(},"l2tp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(25, i, R"(,"ipsec-authentication-method":"certificate")");
    out += "}}";
    return out;
}

}  // namespace zex::bench
