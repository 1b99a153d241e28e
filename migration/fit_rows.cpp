// The rows of the fit at the end of the upgrade chain (fit.hpp). One row a
// line, so that rows are added without touching others.
#include "migration/fit.hpp"

#include <iterator>

namespace zex::mig {

namespace {

using enum FitHow;

// Old path and form -> current path and form. The user's value is kept;
// where the current node holds a value of its own, that one stands.
constexpr FitConversion kConversions[] = {
    // A routed port's MTU, which format 12 kept with its IP settings: the
    // port (or port-channel) of the same name holds it.
    {"ip-interfaces.ifaces[].mtu", move, "interfaces.ports[].mtu", nullptr},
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
    // A SoftGRE sub-interface numbered 0 (a bridge's data tunnel without a
    // VLAN): the tunnel's sub-interfaces are numbered from 1.
    {"tunnels.subs", "softgre [0-9]+\\.0", nullptr},
    // A loopback keyed by its bare number: the list keys them "loopback <n>".
    {"interfaces.loopbacks", "[0-9]+", nullptr},
    // A rule of format 1 without an order, which the step from format 1 keys
    // with an empty text: the rules are keyed "rule <n>".
    {"nat.destination.rulesets[].rules", "", nullptr},
    {"nat.source.rulesets[].rules", "", nullptr},
};

}  // namespace

FitTables fit_tables() { return {kConversions, std::size(kConversions), kRestrictions, std::size(kRestrictions)}; }

}  // namespace zex::mig
