// The rows of the fit at the end of the upgrade chain (fit.hpp). One row a
// line, so that rows are added without touching others.
#include "migration/fit.hpp"

#include <iterator>
#include <optional>
#include <string>

#include "migration/command_privileges.hpp"
#include "migration/update_from_12.hpp"
#include "zex_board.h"
#include "zexconfig_iface.h"

namespace zex::mig {

namespace {

using enum FitHow;

// A command privilege under the current table's name of its mode; nothing for
// a mode the table lacks, whose commands are gone.
std::optional<std::string> privilege_key(const cJSON *el) { return current_privilege_key(el->string); }

// An NTP peer "<type> <address> <vrf>" as it is; nothing for one named by its
// host name, which no key of the list holds.
std::optional<std::string> ntp_peer_key(const cJSON *el) {
    const std::string key = el->string;
    const size_t a = key.find(' ');
    const size_t b = a == std::string::npos ? a : key.find(' ', a + 1);
    if (a == std::string::npos) return key;
    const std::string address = key.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (!is_ip_address(address.c_str())) return std::nullopt;
    return key;
}

// Whether the board holds the port of that name: the port's element may then
// be made, as the current load makes any element of a port the board holds.
bool board_port(const char *key) {
    ZEXconfig_iface_desc_t desc = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(key, &desc) != 0 || !ZEXconfig_iface_desc_is_port(&desc)) return false;
    return ZEXinterfaces_map_get_by_idx(ZEXconfig_iface_desc_to_port(&desc)) == 1;
}

// Old path and form -> current path and form. The user's value is kept;
// where the current node holds a value of its own, that one stands.
constexpr FitConversion kConversions[] = {
    // A routed port's MTU, which format 12 kept with its IP settings: the
    // port (or port-channel) of the same name holds it. A port the file
    // names only among its IP interfaces is given its element, when the
    // board holds the port.
    {"ip-interfaces.ifaces[].mtu", move, "interfaces.ports[].mtu", nullptr, nullptr, board_port},
    {"ip-interfaces.ifaces[].mtu", move, "interfaces.trunks[].mtu", nullptr},
    // The same for a sub-interface, a Q-in-Q sub-interface, a bridge and a tunnel.
    {"ip-interfaces.ifaces[].mtu", move, "interfaces.subs[].mtu", nullptr},
    {"ip-interfaces.ifaces[].mtu", move, "interfaces.qinqs[].mtu", nullptr},
    {"ip-interfaces.ifaces[].mtu", move, "bridges[].mtu", nullptr},
    {"ip-interfaces.ifaces[].mtu", move, "tunnels.gres[].mtu", nullptr},
    {"ip-interfaces.ifaces[].mtu", move, "tunnels.ip4ip4s[].mtu", nullptr},
    {"ip-interfaces.ifaces[].mtu", move, "tunnels.subs[].mtu", nullptr},
    // Unknown sessions refused, which the step from format 232 keeps in the
    // old flag when it is false: the action that refuses them.
    {"service.sessions-allow-unknown", rename, "sessions-unknown-action", "false \"reject\""},
    // The flag set, which a file of a later format may still hold: the action
    // that lets them through, as the step from format 232 writes it.
    {"service.sessions-allow-unknown", rename, "sessions-unknown-action", "true \"permit\""},
    // An ICMP match and an access-list address in the objects of format 12,
    // which files of formats 13 to 229 keep as that step wrote them: the
    // texts the criteria read.
    {"security.zone-pair-rules[].match.icmp", value, nullptr, nullptr, from12::icmp_criterion},
    {"nat.source.rulesets[].rules[].match.icmp", value, nullptr, nullptr, from12::icmp_criterion},
    {"nat.destination.rulesets[].rules[].match.icmp", value, nullptr, nullptr, from12::icmp_criterion},
    {"access-list-entries[].match.source-ip", value, nullptr, nullptr, from12::acl_address_text},
    {"access-list-entries[].match.destination-ip", value, nullptr, nullptr, from12::acl_address_text},
    // The DHCP client settings under the hyphenated names the step from
    // format 19 gave them, which files of later formats keep: the client
    // declares the underscore names.
    {"ip-interfaces.ifaces[].dhcp-client.server-addr", rename, "server_addr", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.select-timeout", rename, "select_timeout", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.lease-time", rename, "lease_time", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.vendor-class-id", rename, "vendor_class_id", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-tftp-server", rename, "ignore_tftp_server", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-netbios-nameserver", rename, "ignore_netbios_nameserver", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-vendor-specific", rename, "ignore_vendor_specific", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-classful-static-route", rename, "ignore_classful_static_route", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-classless-static-route", rename, "ignore_classless_static_route", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-domain-name", rename, "ignore_domain_name", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-dns-nameserver", rename, "ignore_dns_nameserver", nullptr},
    {"ip-interfaces.ifaces[].dhcp-client.ignore-router", rename, "ignore_router", nullptr},
    // A command privilege of an old mode name (config-if, config-bgp-af and
    // the like), which files after the steps that wrote them still hold: the
    // current table's name of the mode.
    {"access.commands", key, nullptr, nullptr, privilege_key},
    // An NTP peer named by its host name, which the steps from formats 1 and
    // 7 leave out and a file of a later format may still hold.
    {"ntp.ntp_remote_peers", key, nullptr, nullptr, ntp_peer_key},
    // A BGP network keyed by its bare prefix, as the address families of
    // formats 18 to 192 keep them: the list keys it "network <prefix>".
    {"routing.bgps[].afs[].networks", key, "network \\1", "([^ ]+)"},
};

// With no conversion: what refuses the file, and the key forms a list
// cannot take.
constexpr FitRestriction kRestrictions[] = {
    // A match criterion of a rule narrows what the rule lets through or
    // translates: without it the rule would take every packet.
    {"security.zone-pair-rules[].match.*", nullptr, "a match criterion of the rule that the current rule cannot hold"},
    {"access-list-entries[].match.*", nullptr, "a match criterion of the rule that the current rule cannot hold"},
    {"access-list-mac-entries[].match.*", nullptr, "a match criterion of the rule that the current rule cannot hold"},
    {"nat.source.rulesets[].rules[].match.*", nullptr, "a match criterion of the rule that the current rule cannot hold"},
    {"nat.destination.rulesets[].rules[].match.*", nullptr, "a match criterion of the rule that the current rule cannot hold"},
    // A rule of a firewall or an access list whose key the list cannot take:
    // left out, a rule that denies would let through what it stopped.
    {"security.zone-pair-rules", nullptr, "a rule that the current list cannot hold"},
    {"access-list-entries", nullptr, "a rule that the current list cannot hold"},
    {"access-list-mac-entries", nullptr, "a rule that the current list cannot hold"},
    // An IPS rule drops or alerts on what it matches: left out, what it
    // stopped would pass.
    {"security.ips-rules", nullptr, "a rule that the current list cannot hold"},
    // A SoftGRE sub-interface numbered 0 (a bridge's data tunnel without a
    // VLAN): the tunnel's sub-interfaces are numbered from 1.
    {"tunnels.subs", "softgre [0-9]+\\.0", nullptr},
    // A rule of format 1 without an order, which the step from format 1 keys
    // with an empty text: the rules are keyed "rule <n>".
    {"nat.destination.rulesets[].rules", "", nullptr},
    {"nat.source.rulesets[].rules", "", nullptr},
};

}  // namespace

FitTables fit_tables() { return {kConversions, std::size(kConversions), kRestrictions, std::size(kRestrictions)}; }

}  // namespace zex::mig
