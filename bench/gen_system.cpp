#include "gen_system.hpp"

#include "gen_system_mgmt.hpp"

namespace zex::bench {

std::string generate_system() {
    // A router's agent has one set of settings whatever its size.
    return R"("snmp-server":{"enable":true,"link-trap-mode":"cisco","dscp":46,)"
           R"("sys-contact":"noc@example.net","sys-location":"core site, hall B")" + generate_snmp_lists() + "}";
}

}  // namespace zex::bench
