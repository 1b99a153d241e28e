/*
 * Assembles the service members as JSON text without outer braces. Three lists are sized from the
 * scale and built by list_of from an element function; the rest is fixed text.
 */
#include "gen_services.hpp"

#include <algorithm>
#include <string>

namespace zex::bench {

namespace {

// Calls element with 0 to n - 1 and puts commas only between the results, so n = 0 gives an empty
// text.
std::string list_of(int n, std::string (*element)(int)) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + element(i);
    return out;
}

std::string dns_server(int i) { return "\"198.51.100." + std::to_string(53 + i) + "\":{}"; }
std::string dns_host(int i) { return "\"host" + std::to_string(i) + " 192.0.2." + std::to_string(20 + i) + "\":{}"; }
std::string scheduler(int i) { return "\"window" + std::to_string(i) + "\":{}"; }

}  // namespace

std::string gen_services(int k) {
    std::string out = R"("dns":{"enable":true,"domain-name":"example.net","servers":{)";
    // Scale 1 gives two servers; scale 8 would give nine and is cut to eight.
    out += list_of(std::min(8, 1 + k), dns_server);
    out += R"(},"ip-hosts":{)";
    out += list_of(std::min(32, 4 * k), dns_host);
    out += R"(}},"netflow":{"global":{"enable":true,"version":9,"maxflows":100000,"active-timeout":600},)"
           R"("hosts":{"192.0.2.50":{"port":9995},"192.0.2.51":{"port":9996}}},)"
           R"("sflow":{"global":{"refresh_rate":30,"sample_rate":512},"hosts":{"192.0.2.52 1":{"port":6343},"192.0.2.53 1":{"port":6344}}},)"
           R"("schedulers":{)";
    // Reaches the cap exactly at scale 8, with window0 to window9.
    out += list_of(std::min(10, 2 + k), scheduler);
    out += R"(},"content-provider":{"host-address":"198.18.0.30","host-port":9000,"upgrade-interval":12},)"
           R"("crypto-sync":{"del-option":true})";
    return out;
}

}  // namespace zex::bench
