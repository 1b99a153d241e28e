#include "gen_system_mgmt.hpp"

#include <cstdio>

namespace zex::bench {

namespace {

// A stored password text under the default key.
constexpr const char *kKey = R"({"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";

std::string fmt(const char *f, int a, int b = 0) {
    char buf[160];
    snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

}  // namespace

std::string generate_snmp_lists() {
    // A large router's agent: a read-only community per management station
    // and one read-write, a few v3 operators and a trap sink per station.
    constexpr int kStations = 8, kUsers = 4;
    std::string out = R"(,"communities":{)";
    for (int i = 0; i < kStations; ++i) out += fmt(R"("nms-ro plain ro 1 v2c 1 IPv4 192.0.2.%d":{},)", 10 + i);
    out += R"("nms-rw plain rw vrf1 v2c 1 any":{}})";
    out += R"(,"users":{)";
    for (int i = 0; i < kUsers; ++i) {
        if (i) out += ',';
        out += fmt(R"("oper%d":{"authentication_access":"priv","authentication_algorithm":"sha1","privacy_algorithm":"aes128",)", i + 1);
        out += std::string(R"("authentication_password":)") + kKey + R"(,"privacy_password":)" + kKey;
        out += fmt(R"(,"access":"ro","enable":true,"addresses":{"192.0.2.%d":{},"192.0.2.%d":{}}})", 10 + i, 14 + i);
    }
    out += R"(},"sinks":{)";
    for (int i = 0; i < kStations; ++i) {
        if (i) out += ',';
        out += i % 2 ? fmt(R"("192.0.2.%d":{"version":"v3","username":"oper%d"})", 10 + i, i % kUsers + 1)
                     : fmt(R"("192.0.2.%d":{"community":"nms-ro"})", 10 + i);
    }
    return out + "}";
}

std::string generate_system_mgmt() {
    // One Zabbix agent in the global VRF and a proxy in the first VRF; LLDP
    // with fast start and voice, signalling and video network policies.
    return R"("alarms":{"enabled-snmp-traps":"ALARM_FAN_FAILED,ALARM_SNMP_LINKUP","fan-speed-high":85,"cpu-util-high":90},)"
           R"("lldp":{"enable":true,"timer":15,"system-name":"core-1","med":{"fast-start-enabled":true},)"
           R"("network-policies":{"voice":{"application":"voice","tagged":true,"vlan":100,"priority":"voice","dscp":46},)"
           R"("voice-signaling":{"application":"voice-signaling","tagged":true,"vlan":100,"dscp":24},)"
           R"("video":{"application":"video-conferencing","tagged":true,"vlan":200,"priority":"video","dscp":34}}},)"
           R"("zabbixes":{"1":{"enable":true,"server":"192.0.2.30","port":10050,"hostname":"core-1"}},)"
           R"("zabbix-proxies":{"vrf1":{"enable":true,"server":"192.0.2.31","database":"flash:zabbix/proxy.db"}})";
}

}  // namespace zex::bench
