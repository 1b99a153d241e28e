#include "gen_remote_access.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "lh.h"

namespace zex::bench {

namespace {

constexpr int kServers = 16;  // each list's capacity
constexpr int kOpenvpnClients = 64;
constexpr int kWireguardPeers = 128;  // a server's peer list's capacity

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

// An enabled WireGuard server with its 128 peers enabled: its own port, its
// interface in 172.27.<i>.0/24 and its private key; peer n names the public
// key wgpeer<n>.pub (one file per number, shared by the servers, whose peers
// are not compared with each other's) and reaches 100.<64+i>.<n>.0/24, so
// that no two peers of the router overlap.
std::string wireguard_server(int i) {
    char head[256];
    snprintf(head, sizeof head,
             R"("wg%d":{"enable":true,"port":%d,"local-address":{"address":"172.27.%d.1","prefix_len":24},)"
             R"("private-key":"ra-wg%d.key","peers":{)",
             i + 1, 52000 + i, i, i + 1);
    std::string out = head;
    for (int n = 1; n <= kWireguardPeers; ++n) {
        char e[128];
        snprintf(e, sizeof e, R"("%d":{"enable":true,"public-key":"wgpeer%d.pub","access-addresses":"100.%d.%d.0/24"})", n, n,
                 64 + i, n);
        out += (n > 1 ? "," : "") + std::string(e);
    }
    return out + "}}";
}

// The text of a key file: the base64 of 32 bytes made from the seed.
std::string key_text(int seed) {
    unsigned char raw[32];
    uint32_t x = 0x9e3779b9u * static_cast<uint32_t>(seed + 1);
    for (unsigned char &b : raw) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<unsigned char>(x >> 24);
    }
    char text[64];
    lh_base64_encode(raw, sizeof raw, text, sizeof text);
    return std::string(text) + "\r\n";
}

void write_key(const char *dir, const std::string &name, int seed) {
    char path[4096];
    const std::string fixed = std::string(dir) + name;
    if (!lh_path(fixed.c_str(), path, sizeof path)) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << key_text(seed);
}

}  // namespace

void write_wireguard_keys() {
    for (int i = 0; i < kServers; ++i) write_key("/mnt/config/etc/crypto/private-key/", "ra-wg" + std::to_string(i + 1) + ".key", i + 1);
    for (int n = 1; n <= kWireguardPeers; ++n)
        write_key("/mnt/config/etc/crypto/public-key/", "wgpeer" + std::to_string(n) + ".pub", 1000 + n);
}

std::string generate_remote_access() {
    std::string out = R"("remote-access":{"pptp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(24, i, "");
    out += R"(},"l2tp-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + server(25, i, R"(,"ipsec-authentication-method":"certificate")");
    out += R"(},"openvpn-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + openvpn_server(i);
    out += R"(},"wireguard-servers":{)";
    for (int i = 0; i < kServers; ++i) out += (i ? "," : "") + wireguard_server(i);
    out += "}}";
    return out;
}

}  // namespace zex::bench
