#include "gen_system.hpp"

#include "gen_system_mgmt.hpp"
#include <string>

namespace zex::bench {

namespace {

// Logging as a large router has it: remote collectors with process
// filters, log files on flash and in the temporary system, and the fixed
// targets set away from their defaults.
std::string logging() {
    static const char *const kProcesses[] = {"bgpd", "ospfd", "firewall", "sshd", "snmpd", "ipsec"};
    auto match = [](int first, int count) {
        std::string m = R"("match":{"processes":{)";
        for (int i = 0; i < count; ++i)
            m += std::string(i ? "," : "") + "\"" + kProcesses[(first + i) % 6] + "\":{" + (i % 2 ? "\"invert\":true" : "") + "}";
        return m + "}}";
    };
    std::string hosts;
    for (int i = 0; i < 8; ++i)
        hosts += std::string(i ? "," : "") + "\"collector-" + std::to_string(i) + "\":{\"host-ip\":\"198.19.0." +
                 std::to_string(10 + i) + "\",\"port\":" + std::to_string(514 + i) + ",\"severity\":\"warning\"," +
                 match(i, 3) + "}";
    std::string files;
    for (int i = 0; i < 16; ++i)
        files += std::string(i ? "," : "") + "\"" + (i % 2 ? "tmpsys:syslog/" : "flash:syslog/") + "log-" +
                 std::to_string(i) + "\":{\"severity\":\"" + (i % 3 ? "info" : "debug") + "\"," + match(i, 2) + "}";
    return R"("syslog":{"number_of_logs":8,"file_size":4000,"timestamp-msec":true,"hosts":{)" + hosts + R"(},"files":{)" +
           files + R"(},"console":{"severity":"error"},"monitor":{"severity":"notice",)" + match(0, 4) + "}}";
}

// NTP as a large router runs it: a handful of servers and pools, trusted
// keys, and the source address of the global VRF.
std::string ntp() {
    std::string peers, keys;
    for (int i = 0; i < 8; ++i)
        peers += std::string(i ? "," : "") + "\"server 198.19.1." + std::to_string(10 + i) + "\":{\"iburst\":true,\"key\":" +
                 std::to_string(10 + i) + (i ? "" : ",\"is-preferred\":true") + "}";
    for (int i = 0; i < 4; ++i) peers += ",\"pool 2001:db8:123::" + std::to_string(i + 1) + "\":{\"max-poll\":12}";
    for (int i = 0; i < 16; ++i) keys += std::string(i ? "," : "") + "\"" + std::to_string(10 + i) + "\":{}";
    return R"("ntp":{"enable":true,"stratum":4,"ntp_remote_peers":{)" + peers + R"(},"ntp-trusted-keys":{)" + keys +
           R"(},"ntp_sources":{"1":{"address":"10.0.0.1"}}})";
}

// Remote management: SSH only, with the weak algorithms turned off, and the
// clients' credentials and source addresses.
std::string remote_connect() {
    const std::string pw = R"({"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";
    const std::string source = R"("sources":{"1":{"address":"10.0.0.1"}})";
    return R"("remote-connect":{"ssh-server":{"enable":true,"authentication-retries":3,)"
           R"("authentication-algorithms":{"md5":false,"md5-96":false,"sha1-96":false},)"
           R"("encryption-algorithms":{"3des":false,"arcfour":false,"arcfour128":false,"arcfour256":false,"blowfish":false},)"
           R"("host-key-algorithms":{"dsa":false},"key-exchange-algorithms":{"dh-group1-sha1":false}},)"
           R"("ssh-client":{"username":"backup","password":)" + pw + "," + source + R"(},"scp-client":{)" + source +
           R"(},"sftp-client":{)" + source + R"(},"tftp-client":{"timeout":30,)" + source + "}}";
}

}  // namespace

std::string generate_system() {
    // A router's agent has one set of settings whatever its size.
    return R"("snmp-server":{"enable":true,"link-trap-mode":"cisco","dscp":46,)"
           R"("sys-contact":"noc@example.net","sys-location":"core site, hall B")" + generate_snmp_lists() + "}," +
           logging() +
           R"(,"archive":{"auto-save":true,"type_backup":"both","path":"tftp://198.19.0.50/archive/router.json"},)"
           R"("mac-table":{"aging-time":600},"errdisable":{"interval":120},"clock":{"tz_name":"MSK"},)" + ntp() + "," +
           remote_connect();
}

}  // namespace zex::bench
