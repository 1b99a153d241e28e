// Upgrade of the configuration formats 200, 210 and 211 to 230: tunnel local
// addresses, rule match objects, IKE identities, certificate key names and a
// few smaller changes.
#include <cstdio>
#include <cstring>

#include "lh.h"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

constexpr const char *kStep = "update_from_200";

int update_ip_ifaces_ospf_from_200(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    // Writes the cost into the file where OSPF is configured without one: {} becomes {"cost": 10}.
    // A cost already present is kept, and an interface without "ospf" does not gain it.
    for (cJSON *iface : members(at(root, {"ip-interfaces", "ifaces"}))) {
        cJSON *ospf = cJSON_GetObjectItem(iface, "ospf");
        if (ospf && !cJSON_GetObjectItem(ospf, "cost")) put_number(ospf, "cost", 10);
    }
    return 0;
}

// Whether one of the interface's IPv4 static addresses has that address.
bool has_static_address(const cJSON *iface, const char *address) {
    // The addresses are the keys of "static-addrs", so the member's name is compared, not its
    // value.
    for (cJSON *a : members(cJSON_GetObjectItem(iface, "static-addrs")))
        if (ip4_prefix_has_address(a->string, address)) return true;
    return false;
}

void drop_local_address(cJSON *tunnel) {
    cJSON_DeleteItemFromObject(tunnel, "local_address");
    cJSON_DeleteItemFromObject(tunnel, "enable");
}

// A tunnel whose local address is one of its own interface's addresses does
// not name it any more.
void update_tunnels_local_address(cJSON *root) {
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    // Without interface settings there is nothing to compare with, so the tunnels keep their
    // addresses. update_vtis_local_address has no such exit.
    if (!tunnels || !ifaces) return;
    for (const char *list : {"gres", "ip4ip4s", "vtis"}) {
        for (cJSON *t : members(cJSON_GetObjectItem(tunnels, list))) {
            cJSON *local = cJSON_GetObjectItem(t, "local_address");
            // A tunnel and its interface settings share a name: the tunnel "gre 1" is checked
            // against the addresses of "gre 1" under "ip-interfaces". A tunnel without settings
            // there has no address to match and is kept.
            if (local && has_static_address(cJSON_GetObjectItem(ifaces, t->string), text(local)))
                drop_local_address(t);
        }
    }
}

// Names of the lists under "interfaces" that find_interface searches. An interface in a list not
// named here or in kTunnelLists, and not a bridge, is treated as unknown, which affects the VRF
// comparison.
constexpr const char *kInterfaceLists[] = {"ports", "trunks", "loopbacks", "subs", "qinqs", "e1-links",
                                           "multilinks", "serials", "service-ports", "fxses", "fxos", "modems"};
constexpr const char *kTunnelLists[] = {"gres", "ip4ip4s", "lts", "vtis"};

// The interface of that name in the interface, tunnel and bridge lists.
cJSON *find_interface(cJSON *root, const char *name) {
    // Searches in the order of the tables and returns the first member of that name, or null. The
    // bridges come last because they sit directly under the root, not inside a group of lists.
    for (const char *list : kInterfaceLists)
        if (cJSON *m = at(root, {"interfaces", list, name})) return m;
    for (const char *list : kTunnelLists)
        if (cJSON *m = at(root, {"tunnels", list, name})) return m;
    return at(root, {"bridges", name});
}

bool same_vrf_as_interface(cJSON *root, const cJSON *vti, const char *ifname) {
    const cJSON *vrf = cJSON_GetObjectItem(vti, "vrf-instance");
    const cJSON *iface = find_interface(root, ifname);
    // An interface found in no list is taken to have no VRF, so it matches only a VTI that names
    // none either.
    if (!iface) return !vrf;
    const cJSON *ivrf = cJSON_GetObjectItem(iface, "vrf-instance");
    // The names are compared only when both sides have one. If neither has one they match; if just
    // one has, they differ.
    if (!vrf || !ivrf) return !vrf && !ivrf;
    return lh_netns_eq(text_or_empty(vti, "vrf-instance"), text_or_empty(iface, "vrf-instance"));
}

bool carries_address(const cJSON *iface, const char *address) {
    if (has_static_address(iface, address)) return true;
    const cJSON *vrrp = cJSON_GetObjectItem(iface, "vrrp");
    // The primary virtual address counts as carried once the VRRP settings contain "enable"; its
    // presence is tested here, not its value.
    return cJSON_GetObjectItem(vrrp, "enable") &&
           same_text(text(at(vrrp, {"primary-virtual-ip", "address"})), address);
}

// A VTI keeps its local address only when an interface of its own VRF has it.
void update_vtis_local_address(cJSON *root) {
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    for (cJSON *vti : members(at(root, {"tunnels", "vtis"}))) {
        cJSON *local = cJSON_GetObjectItem(vti, "local_address");
        // VTIs that lost their address in update_tunnels_local_address are passed over here, as
        // are those without "enable", which keep their address untested.
        if (!local || !cJSON_GetObjectItem(vti, "enable")) continue;
        bool kept = false;
        for (cJSON *iface : members(ifaces)) {
            // An interface must have "static-addrs" to count at all, so a matching VRRP address
            // alone does not keep the VTI's address. The VRF test comes first because the same
            // address may exist in several VRFs.
            if (same_vrf_as_interface(root, vti, iface->string) && cJSON_GetObjectItem(iface, "static-addrs") &&
                carries_address(iface, text(local))) {
                kept = true;
                break;
            }
        }
        // With no matching interface, or no interface settings at all, the address goes together
        // with "enable".
        if (!kept) drop_local_address(vti);
    }
}

// A VPN used by NHRP on a GRE tunnel has to run in transport mode. The members of "nhrp-vpns" are
// keyed by VPN name, and that name finds the entry under "security.ipsec.vpns".
void update_nhrp_vpns(cJSON *root) {
    cJSON *vpns = at(root, {"security", "ipsec", "vpns"});
    cJSON *gres = at(root, {"tunnels", "gres"});
    if (!vpns || !gres) return;
    for (cJSON *gre : members(gres)) {
        for (cJSON *nv : members(at(gre, {"nhrp", "nhrp-vpns"}))) {
            cJSON *vpn = cJSON_GetObjectItem(vpns, nv->string);
            // Names without a VPN are skipped, as are VPNs already in transport mode. A VPN with
            // another type, or with none, gets "transport".
            if (!vpn || same_text(text_of(vpn, "conn_type"), "transport")) continue;
            cJSON_DeleteItemFromObject(vpn, "conn_type");
            put_string(vpn, "conn_type", "transport");
        }
    }
}

void update_sla_logging(cJSON *root) {
    cJSON *sla = cJSON_GetObjectItem(root, "sla");
    if (!sla) return;
    // An old "logging" member is removed even when "logging-enable" is absent, so a new one built
    // below has the key to itself.
    cJSON_DeleteItemFromObject(sla, "logging");
    cJSON *enable = cJSON_GetObjectItem(sla, "logging-enable");
    if (!enable) return;
    // One switch becomes five: true turns on delay, error, jitter, losses and status, while any
    // other value leaves no "logging" object. The old switch is removed in both cases.
    if (cJSON_IsTrue(enable)) {
        Owned logging(cJSON_CreateObject());
        for (const char *k : {"delay", "error", "jitter", "losses", "status"}) put_bool(logging.get(), k, true);
        put(sla, "logging", std::move(logging));
    }
    cJSON_DeleteItemFromObject(sla, "logging-enable");
}

// "set-<attr>": an object holding "as_path" becomes the plain text, or goes
// when the text is empty.
int update_bgp_set_as_path_attr_to_230(cJSON *rule, const char *attr) {
    char name[32];
    // snprintf returns the length the full text needs, so a result of 32 or more means the name
    // was cut. With the four characters of "set-" and the final zero, attr may have at most 27.
    if (snprintf(name, sizeof name, "set-%s", attr) >= static_cast<int>(sizeof name)) {
        zex::null_line(__func__, __LINE__, "end");
        return -1;
    }
    cJSON *member = cJSON_GetObjectItem(rule, name);
    cJSON *as_path = cJSON_GetObjectItem(member, "as_path");
    // Covers both a rule without the attribute and one whose attribute is already plain text, so
    // converting a second time changes nothing.
    if (!as_path) return 0;
    const char *val = text(as_path);
    if (!zex::given(
            __func__, __LINE__, {{val, "val"}})) {
        return -1;
    }
    // An empty text removes the whole attribute from the rule instead of storing an empty string.
    if (!*val) {
        cJSON_Delete(cJSON_DetachItemViaPointer(rule, member));
        return 0;
    }
    // The text is copied before the swap, because val points into the member being replaced.
    // {"as_path": "100 200"} ends as the string "100 200".
    cJSON *new_val = cJSON_CreateString(val);
    if (!zex::given(
            __func__, __LINE__, {{new_val, "new_val"}})) {
        return -1;
    }
    return replace_in_place(rule, member, new_val) ? 0 : -1;
}

// "match-<attr>": "as_path" becomes "as-path".
int update_bgp_match_attr_to_230(cJSON *rule, const char *attr) {
    char name[32];
    if (snprintf(name, sizeof name, "match-%s", attr) >= static_cast<int>(sizeof name)) {
        zex::null_line(__func__, __LINE__, "end");
        return -1;
    }
    cJSON *attr_val = cJSON_GetObjectItem(rule, name);
    // A rule without this match is fine, but a match that is present must hold "as_path" as text.
    // This is stricter than the "set-" case, where a member without "as_path" is accepted.
    if (!attr_val) return 0;
    const char *as_path = text_of(attr_val, "as_path");
    if (!zex::given(
            __func__, __LINE__, {{as_path, "as_path"}})) {
        return -1;
    }
    cJSON *new_attr = cJSON_CreateString(as_path);
    if (!zex::given(
            __func__, __LINE__, {{new_attr, "new_attr"}})) {
        return -1;
    }
    // The new member goes in before the old one is deleted, so a failed insertion leaves the old
    // value in place.
    if (!put(attr_val, "as-path", new_attr)) return -1;
    cJSON_DeleteItemFromObject(attr_val, "as_path");
    return 0;
}

// A community match given as a text becomes a typed plain match.
int update_community_match(cJSON *rule, const char *name, const char *key) {
    cJSON *member = cJSON_GetObjectItem(rule, name);
    const char *value = text(member);
    // Only a plain text is converted: "100:1" becomes {"type": "plain", "community": "100:1"}. An
    // absent match or one that is already an object passes through unchanged.
    if (!value) return 0;
    Owned obj(cJSON_CreateObject());
    if (!put_string(obj.get(), "type", "plain") || !put_string(obj.get(), key, value)) return -1;
    return replace_in_place(rule, member, obj.release()) ? 0 : -1;
}

int update_route_map_rules_from_200(cJSON *root) {
    for (cJSON *rule : members(at(root, {"routing", "route_map_rules"}))) {
        // The conversions run from left to right and stop at the first failure, which ends the
        // loop with earlier rules already changed.
        if (update_bgp_set_as_path_attr_to_230(rule, "as-path") != 0 ||
            update_bgp_set_as_path_attr_to_230(rule, "default-as-path") != 0 ||
            update_bgp_match_attr_to_230(rule, "as-path") != 0 ||
            update_community_match(rule, "match-community", "community") != 0 ||
            update_community_match(rule, "match-extcommunity", "extcommunity") != 0)
            return -1;
    }
    return 0;
}

// update_ike_identities addresses these by position: 0 and 1 are the "any" flags, 2 and 3 the
// identity values. Reordering them or adding one means changing the id array and its uses too.
constexpr const char *kPolicyIds[] = {"certificate-local-id-any", "certificate-remote-id-any", "certificate-local-id",
                                      "certificate-remote-id"};

// Certificate identities move from the IKE policy to the gateways using it.
void update_ike_identities(cJSON *root) {
    cJSON *gateways = at(root, {"security", "ike", "gateways"});
    for (cJSON *policy : members(at(root, {"security", "ike", "policies"}))) {
        cJSON *id[4];
        bool any = false;
        // The |= evaluates its right side each time, so all four slots are filled even after one
        // was found; a short-circuiting || would leave later slots unset.
        for (int i = 0; i < 4; ++i) any |= (id[i] = cJSON_GetObjectItem(policy, kPolicyIds[i])) != nullptr;
        if (!any) continue;
        // Gateways receive the identities only from a policy that authenticates by public key. For
        // other policies the identities are simply removed below.
        if (gateways && same_text(text_of(policy, "authentication-method"), "public-key")) {
            for (cJSON *gw : members(gateways)) {
                if (!same_text(text_of(gw, "ike-policy"), policy->string)) continue;
                // The presence of an "any" key is enough to write true; its stored value is not
                // read.
                if (id[0]) put_bool(gw, "local-id-any", true);
                if (id[1]) put_bool(gw, "remote-id-any", true);
                // Type and value belong together, so the value is written only once the type
                // "keyid" is in place. Several gateways may share the policy, and each gets its
                // own members.
                if (id[2] && put_string(gw, "local-id-type", "keyid")) put_string(gw, "local-id-value", text(id[2]));
                if (id[3] && put_string(gw, "remote-id-type", "keyid")) put_string(gw, "remote-id-value", text(id[3]));
            }
        }
        // Deleted only after the gateway loop, because the id pointers refer to these members
        // while they are being copied.
        for (const char *k : kPolicyIds) cJSON_DeleteItemFromObject(policy, k);
    }
}

// Object-group references of the match criteria of a list of rules.
int update_rules_match_criteria(cJSON *rules) {
    // Pairs each criterion with the key its object-group reference was stored under. Both address
    // criteria use the network key and both port criteria the service key, so
    // {"object_group_network": "lan"} becomes {"data_type": "object-group", "data": "lan"}.
    static constexpr struct {
        const char *criterion, *old_key;
    } kCriteria[] = {
        {"source_address_port", "object_group_address_port"},
        {"destination_address_port", "object_group_address_port"},
        {"source_address", "object_group_network"},
        {"destination_address", "object_group_network"},
        {"source_port", "object_group_service"},
        {"destination_port", "object_group_service"},
    };
    for (cJSON *rule : members(rules)) {
        cJSON *match = cJSON_GetObjectItem(rule, "match");
        if (!match) continue;
        for (const auto &c : kCriteria)
            if (update_rule_match(cJSON_GetObjectItem(match, c.criterion), c.old_key, "object-group") != 0) return -1;
    }
    return 0;
}

// Zone-pair rules form one flat list here, with both zones in the rule's key, as in "trusted
// untrusted 1"; NAT rules need the extra loop over rule sets.
int update_security_zone_pair_rules_from_200(cJSON *root) {
    return update_rules_match_criteria(at(root, {"security", "zone-pair-rules"}));
}

int update_nat_ruleset_from_200(cJSON *root) {
    for (const char *kind : {"source", "destination"})
        for (cJSON *ruleset : members(at(root, {"nat", kind, "rulesets"})))
            if (update_rules_match_criteria(cJSON_GetObjectItem(ruleset, "rules")) != 0) return -1;
    return 0;
}

void update_users(cJSON *root) {
    for (cJSON *user : members(at(root, {"access", "users"})))
        put_string(user, "ssh-authentication-method", "password");
}

struct Rename {
    const char *from, *to;
};
// For the same "crypto-" names, the client and server tables differ in the old key and certificate
// names, so each kind of object needs its own table.
constexpr Rename kOpenvpnTunnel[] = {
    {"certificate-ca", "crypto-ca"},   {"certificate-client-key", "crypto-private-key"},
    {"certificate-client-crt", "crypto-cert"}, {"certificate-dh", "crypto-dh"},
    {"certificate-ta", "crypto-ta"},   {"certificate-crl", "crypto-crl"},
};
constexpr Rename kMailserver[] = {{"tls-server-key", "tls-private-key"}, {"tls-server-crt", "tls-cert"}};
constexpr Rename kOpenvpnServer[] = {
    {"certificate-ca", "crypto-ca"},   {"certificate-server-key", "crypto-private-key"},
    {"certificate-server-crt", "crypto-cert"}, {"certificate-dh", "crypto-dh"},
    {"certificate-ta", "crypto-ta"},   {"certificate-crl", "crypto-crl"},
};
constexpr Rename kIkePolicy[] = {
    {"certificate-ca", "crypto-ca"},
    {"certificate-remote-crt", "crypto-remote-crt"},
    {"certificate-local-crt", "crypto-local-crt"},
    {"certificate-local-key", "crypto-local-key"},
    {"certificate-crl", "crypto-crl"},
};
constexpr Rename kServer[] = {{"certificate-ca", "crypto-ca"},
                              {"certificate-server-key", "crypto-private-key"},
                              {"certificate-server-crt", "crypto-cert"}};

// Taking the table as an array reference lets the compiler deduce its length, so entries can be
// added to a table without changing a count.
template <size_t N>
void rename_all(cJSON *obj, const Rename (&table)[N]) {
    for (const Rename &r : table) rename_key(obj, r.from, r.to);
}

template <size_t N>
void rename_in_members(cJSON *list, const Rename (&table)[N]) {
    for (cJSON *m : members(list)) rename_all(m, table);
}

int update_certificates_from_200(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    // The first four are lists whose members are renamed one by one; "radius" and "web" are single
    // objects, so they go to rename_all directly and share one table.
    rename_in_members(at(root, {"tunnels", "openvpns"}), kOpenvpnTunnel);
    rename_in_members(cJSON_GetObjectItem(root, "mailservers"), kMailserver);
    rename_in_members(at(root, {"security", "remote-access", "openvpn-servers"}), kOpenvpnServer);
    rename_in_members(at(root, {"security", "ike", "policies"}), kIkePolicy);
    rename_all(cJSON_GetObjectItem(root, "radius"), kServer);
    rename_all(cJSON_GetObjectItem(root, "web"), kServer);
    return 0;
}

void update_sflow_hosts(cJSON *root) {
    cJSON *hosts = at(root, {"sflow", "hosts"});
    for (cJSON *host : members(hosts)) rename_json_attr(host, format("%s %s", host->string, "1").c_str());
    drop_overridden_members(hosts);
}

// The substeps in order. Those wrapped in always return void and carry no name, while the others
// return a result and are listed with their own name. The general tunnel pass stands before the
// VTI pass, which then handles only the VTIs that still have a local address.
constexpr zex::mig::SubStep kSubSteps[] = {
    {update_ip_ifaces_ospf_from_200, "update_ip_ifaces_ospf_from_200"},
    {zex::mig::always<update_tunnels_local_address>, nullptr},
    {zex::mig::always<update_vtis_local_address>, nullptr},
    {zex::mig::always<update_nhrp_vpns>, nullptr},
    {zex::mig::always<update_sla_logging>, nullptr},
    {update_route_map_rules_from_200, "update_route_map_rules_from_200"},
    {zex::mig::always<update_ike_identities>, nullptr},
    {update_security_zone_pair_rules_from_200, "update_security_zone_pair_rules_from_200"},
    {update_nat_ruleset_from_200, "update_nat_ruleset_from_200"},
    {zex::mig::always<update_users>, nullptr},
    {update_certificates_from_200, "update_certificates_from_200"},
    {zex::mig::always<update_sflow_hosts>, nullptr},
};

}  // namespace

extern "C" int update_from_200(cJSON *root, int report, ZEXobject_error_description *err) {
    // The error description is handed to the boundary only when reporting is asked for; the
    // substeps receive both values in Report. 230 is the format the upgrade answers.
    return zex::boundary(__func__, -1, report ? err : nullptr, {},
                         [&]() -> int { return zex::mig::run_substeps(kSubSteps, root, Report{report, err}, kStep, 230); });
}

// What the step reads of a stored file of format 200 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"security.zone-pair-rules[trusted untrusted 1].match.source_address", R"({"object_group_network":"any"})"},
    {"nat.source.rulesets[s].rules[rule 1].match.source_address", R"({"object_group_network":"lan"})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].ospf", R"({})"},
    {"tunnels.gres[gre 1]", R"({"local_address":"10.0.0.1","enable":true})"},
};

// The first four entries are the results of the four reads above, in the same order. An address
// group of "any" becomes the bare type {"data_type": "any"} without "data", while a named group
// keeps its name in "data".
constexpr zex::mig::StepForm kStepWrites[] = {
    {"security.zone-pair-rules[trusted untrusted 1].match.source_address", R"({"data_type":"any"})"},
    {"nat.source.rulesets[s].rules[rule 1].match.source_address", R"({"data_type":"object-group","data":"lan"})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/1].ospf", R"({"cost":10})"},
    {"tunnels.gres[gre 1]", R"({})"},
    {"routing.route_map_rules[rm1 10].set-as-path", R"("100 200")"},
};

const zex::mig::StepForms kStepForms{200, kStepReads, kStepWrites};

}  // namespace
