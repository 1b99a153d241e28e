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

}  // namespace

std::string generate_system() {
    // A router's agent has one set of settings whatever its size.
    return R"("snmp-server":{"enable":true,"link-trap-mode":"cisco","dscp":46,)"
           R"("sys-contact":"noc@example.net","sys-location":"core site, hall B")" + generate_snmp_lists() + "}," +
           logging() +
           R"(,"archive":{"auto-save":true,"type_backup":"both","path":"tftp://198.19.0.50/archive/router.json"},)"
           R"("mac-table":{"aging-time":600},"errdisable":{"interval":120},"clock":{"tz_name":"MSK"})";
}

}  // namespace zex::bench
