#include "gen_remote_access.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

constexpr int kServers = 16;  // each list's capacity
constexpr int kOpenvpnClients = 64;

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

// An OpenVPN server with its lists full: 8 routes, DNS and WINS servers and
// 64 clients, each with a fixed address in the server's 10.<100+i>.0.0/24.
// It is left off, so that the validation needs no crypto files.
std::string openvpn_server(int i) {
    char head[256];
    snprintf(head, sizeof head,
             R"("ovpn%d":{"port":%d,"network":{"address":"10.%d.0.0","prefix_len":24},"protocol":"udp","tunnel":"ip","crypto-dh":"dh.pem",)",
             i + 1, 2000 + i, 100 + i);
    std::string out = head;
    const auto list = [&](const char *key, const char *fmt, int n, int a, int b) {
        out += std::string("\"") + key + "\":{";
        for (int k = 0; k < n; ++k) {
            char e[64];
            snprintf(e, sizeof e, fmt, a, b + k);
            out += (k ? "," : "") + std::string(e);
        }
        out += "}";
    };
    list("routes", R"("10.%d.%d.0/24":{})", 8, 200 + i % 50, 0);
    out += ",";
    list("dns-servers", R"("192.0.%d.%d":{})", 8, 2, 10 + i);
    out += ",";
    list("wins-servers", R"("198.51.%d.%d":{})", 8, 100, 10 + i);
    out += R"(,"addresses":{)";
    for (int k = 0; k < kOpenvpnClients; ++k) {
        char e[96];
        snprintf(e, sizeof e, R"("user%d":{"address":"10.%d.0.%d"})", k, 100 + i, 4 * k + 2);
        out += (k ? "," : "") + std::string(e);
    }
    return out + "}}";
}

}  // namespace

std::string generate_remote_access() {
    std::string out = R"("remote-access":{"pptp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(24, i, "");
    out += R"(},"l2tp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(25, i, R"(,"ipsec-authentication-method":"certificate")");
    out += R"(},"openvpn-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + openvpn_server(i);
    out += "}}";
    return out;
}

}  // namespace zex::bench
