// Logging values: severities, transports, identifier types, the process
// table and the errdisable causes.
#include "zexconfig_syslog.h"

#include <cstring>

#include "enum_table.hpp"

namespace {

// Apart from 0, each severity is a single bit in list order: "emerg" is 1 << 0 and "debug" is 1 <<
// 7 = 128. The numbers are therefore not consecutive, and a value with two bits set, such as 3,
// has no row here.
constexpr zex::enums::Entry kSeverityTexts[] = {{0, "none"},     {1, "emerg"},   {2, "alert"},
                                                {4, "crit"},     {8, "error"},   {16, "warning"},
                                                {32, "notice"},  {64, "info"},   {128, "debug"}};
constexpr ZEXconfig_enum_table_t kSeverities = zex::enums::table(kSeverityTexts);

// Numbering starts at 1, so a zeroed transport field names neither protocol.
constexpr zex::enums::Entry kTransportTexts[] = {{1, "udp"}, {2, "tcp"}};
constexpr ZEXconfig_enum_table_t kTransports = zex::enums::table(kTransportTexts);

// Here 0 is a real choice, so a zeroed field means "hostname"; "none" has its own number, 3.
constexpr zex::enums::Entry kIdentifierTexts[] = {{0, "hostname"}, {1, "ip-address"}, {2, "fqdn"}, {3, "none"}};
constexpr ZEXconfig_enum_table_t kIdentifiers = zex::enums::table(kIdentifierTexts);

constexpr zex::enums::Entry kCauseTexts[] = {{0, "loopback-detection"}, {1, "bpdu-guard"}, {2, "storm-control"}};
constexpr ZEXconfig_enum_table_t kCauses = zex::enums::table(kCauseTexts);

// Slot n holds type n.
constexpr const char *kProcessNames[ZEXCONFIG_SYSLOG_PROCESS_TYPES] = {
    "kernel",   "cli",       "confd",     "routing",   "bgpd",      "ospfd",     "ospf6d",    "ripd",
    "ripngd",   "isisd",     "pimd",      "igmpd",     "ldpd",      "bfdd",      "vrrpd",     "lldpd",
    "snmpd",    "ntpd",      "sshd",      "telnetd",   "dhcpd",     "dhcp6d",    "dhcpc",     "dhcp-relay",
    "dnsd",     "pppd",      "l2tpd",     "pptpd",     "openvpn",   "wireguard", "ipsec",     "iked",
    "firewall", "nat",       "ips",       "mail",      "aaa",       "radius",    "tacacs",    "ldap",
    "qos",      "sla",       "wan",       "bras",      "softgre",   "cluster",   "tracking",  "netflow",
    "sflow",    "zabbix",    "lacp",      "stp",       "igmp-snoop","port-sec",  "dot1x",     "cert-mgr",
    "alarm",    "env",       "upgrade",   "archive",   "firewalld", "content",
};
static_assert(sizeof kProcessNames / sizeof kProcessNames[0] == ZEXCONFIG_SYSLOG_PROCESS_TYPES);

// Pairs each name with its index at compile time, which lets the lookup by number index the array
// directly while the lookup by name scans it.
struct ProcessTable {
    ZEXconfig_syslog_process_t entry[ZEXCONFIG_SYSLOG_PROCESS_TYPES];
    constexpr ProcessTable() : entry{} {
        // For example, i = 4 gives {"bgpd", 4}. Reordering the names renumbers the types.
        for (uint32_t i = 0; i < ZEXCONFIG_SYSLOG_PROCESS_TYPES; ++i) entry[i] = {kProcessNames[i], i};
    }
};
// Both lookups return pointers into this constant, so they stay valid for the whole run and the
// caller must not free them.
constexpr ProcessTable kProcesses;

}  // namespace

extern "C" {

const char *ZEXconfig_syslog_stringize_severity(uint32_t severity) {
    return ZEXconfig_enum_stringize(&kSeverities, severity);
}

// Both pointers are tested before the table is consulted; a null one gives -1.
int ZEXconfig_parse_transport(const char *text, uint32_t *value) {
    return text && value ? ZEXconfig_enum_parse(&kTransports, text, value) : -1;
}
const char *ZEXconfig_stringize_transport(uint32_t value) { return ZEXconfig_enum_stringize(&kTransports, value); }

int ZEXconfig_syslog_parse_identifier_type(const char *text, uint32_t *value) {
    return text && value ? ZEXconfig_enum_parse(&kIdentifiers, text, value) : -1;
}
const char *ZEXconfig_syslog_stringize_identifier_type(uint32_t value) {
    return ZEXconfig_enum_stringize(&kIdentifiers, value);
}

// A linear scan with an exact, case-sensitive match: "bgpd" finds entry 4, while "BGPD" or a null
// name gives null.
const ZEXconfig_syslog_process_t *ZEXconfig_syslog_process_get_by_name(const char *name) {
    if (!name) return nullptr;
    for (const auto &e : kProcesses.entry)
        if (strcmp(e.name, name) == 0) return &e;
    return nullptr;
}

const ZEXconfig_syslog_process_t *ZEXconfig_syslog_process_get_by_id(uint32_t type) {
    // The type is unsigned, so this one test bounds the index at both ends.
    return type < ZEXCONFIG_SYSLOG_PROCESS_TYPES ? &kProcesses.entry[type] : nullptr;
}

// Failure is 0xFFFFFFFF and not 0, because 0 is the cause "loopback-detection".
uint32_t ZEXconfig_errdisable_cause_parse(const char *text) {
    uint32_t v = 0xFFFFFFFFu;
    // The failure value is returned as a constant, so it does not depend on what a failed parse
    // leaves in v.
    if (!text || ZEXconfig_enum_parse(&kCauses, text, &v) != 0) return 0xFFFFFFFFu;
    return v;
}
const char *ZEXconfig_errdisable_cause_stringize(uint32_t cause) { return ZEXconfig_enum_stringize(&kCauses, cause); }

}  // extern "C"
