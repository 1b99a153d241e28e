// Upgrade of the configuration format 281 to 340: journaled alarms, the DSCP
// of the remote-connect servers, SSH client sources, the VRRP group list,
// typed object-group references of rules and overlapping WireGuard
// addresses.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lh.h"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "network.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// The alarms that are journaled as well as sent as SNMP traps.
constexpr const char *kJournaledAlarms =
    "ALARMS_ENV,ALARM_PWRIN_FAILED,ALARM_PWRIN_INSERT,ALARM_HDD_FAILED,ALARM_FAN_FAILED,ALARM_FAN_SPEED_HIGH,"
    "ALARM_MEM_FLASH_CRIT_LOW,ALARM_MEM_FLASH_LOW,ALARM_MEM_RAM_CRIT_LOW,ALARM_MEM_RAM_LOW,ALARM_CPU_LOAD_HIGH,"
    "ALARM_TEMP_CPU_CRITICAL,ALARM_TEMP_CPU_OVERHEAT,ALARM_TEMP_CPU_SUPERCOOLING,ALARM_TEMP_CPU_DP_CRITICAL,"
    "ALARM_TEMP_CPU_DP_OVERHEAT,ALARM_TEMP_CPU_DP_SUPERCOOLING,ALARM_TEMP_CPU_MGMT_CRITICAL,"
    "ALARM_TEMP_CPU_MGMT_OVERHEAT,ALARM_TEMP_CPU_MGMT_SUPERCOOLING,ALARM_TEMP_BOARD_CRITICAL,"
    "ALARM_TEMP_BOARD_OVERHEAT,ALARM_TEMP_BOARD_SUPERCOOLING,ALARM_TEMP_SFP_OVERHEAT,ALARM_TEMP_SFP_SUPERCOOLING,"
    "ALARM_TEMP_SWITCH_OVERHEAT,ALARM_TEMP_SWITCH_SUPERCOOLING,ALARM_TEMP_PHY_OVERHEAT,ALARM_TEMP_PHY_SUPERCOOLING,"
    "ALARM_TEMP_COPROCESSOR_CRITICAL,ALARM_TEMP_COPROCESSOR_OVERHEAT,ALARM_TEMP_COPROCESSOR_SUPERCOOLING,"
    "ALARMS_PORTS,ALARM_PORT_CNTR_ERRORS,ALARMS_WIFI,ALARM_BRIDGE_WIFI_TUNNELS_NUMBER_HIGH,ALARMS_IFACES,"
    "ALARM_IFACE_RX_UTIL_HIGH,ALARM_IFACE_TX_UTIL_HIGH,ALARM_IFACES_NUMBER_HIGH,ALARMS_BRAS,"
    "ALARM_BRAS_SESSIONS_NUMBER_HIGH,ALARMS_SNMP,ALARM_SNMP_LINKDOWN,ALARM_SNMP_LINKUP";

// Memory from strdup and lh_str_add is given back with free(), so a Text must not hold anything
// that came from new.
struct TextFree {
    void operator()(char *p) const { free(p); }
};
using Text = std::unique_ptr<char, TextFree>;

// The enabled alarms become the SNMP traps; those of them that the journal
// knows are journaled too.
void get_journaled_alarms_json(cJSON *root) {
    // Lookups in a null cJSON object answer null, so a configuration without "alarms" leaves at
    // the test of enabled. The function has no result: when a copy or an append fails, the upgrade
    // goes on without the journaled list.
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    cJSON *enabled = cJSON_GetObjectItem(alarms, "enabled");
    if (!enabled) return;
    rename_member(alarms, enabled, "enabled-snmp-traps");
    if (!text(enabled)) return;
    // strtok_r overwrites the commas it finds with zero bytes, so it works on a copy and the trap
    // list in the tree stays whole.
    Text snmp_traps_codes_tmp(strdup(text(enabled)));
    if (!zex::given(
            __func__, __LINE__, {{snmp_traps_codes_tmp, "snmp_traps_codes_tmp"}})) {
        return;
    }
    char *joined = nullptr;
    char *save = nullptr;
    for (char *piece = strtok_r(snmp_traps_codes_tmp.get(), ",", &save); piece; piece = strtok_r(nullptr, ",", &save)) {
        if (!strstr(kJournaledAlarms, piece)) continue;
        // The comma goes in front of a piece once joined holds something: for
        // "ALARM_FAN_FAILED,ALARM_SNMP_LINKUP" the first round appends "ALARM_FAN_FAILED", the
        // second ",ALARM_SNMP_LINKUP".
        if (lh_str_add(&joined, "%s%s", joined ? "," : "", piece) != 0) {
            free(joined);
            return;
        }
    }
    // joined is still null when no piece was in the list; then no member is written rather than an
    // empty one.
    Text owned(joined);
    if (owned) put_string(alarms, "enabled-journaled-alarms", owned.get());
}

// The SSH and Telnet servers get an explicit DSCP where they are in use.
int update_remote_connect_dscp(cJSON *root) {
    // A server counts as in use when at least one VRF has its enable member, whatever value is
    // stored there.
    bool ssh = false, telnet = false;
    for (cJSON *vrf : members(cJSON_GetObjectItem(root, "vrfs"))) {
        ssh |= cJSON_GetObjectItem(vrf, "ssh-server-enable") != nullptr;
        telnet |= cJSON_GetObjectItem(vrf, "telnet-server-enable") != nullptr;
        if (ssh && telnet) break;
    }
    cJSON *rc = cJSON_GetObjectItem(root, "remote-connect");
    // With neither flag set rc may stay null; the lookups below then find nothing and the tree is
    // left as it was.
    if (!rc && (ssh || telnet)) {
        rc = cJSON_CreateObject();
        if (!put(root, "remote-connect", rc)) return -1;
    }
    for (const auto &[key, flag] : {std::pair{"ssh-server", ssh}, std::pair{"telnet-server", telnet}}) {
        cJSON *server = cJSON_GetObjectItem(rc, key);
        if (server) {
            // A stored DSCP is kept. An entry without one gets it if it has its own "enable" or a
            // VRF enables the server.
            if (!cJSON_GetObjectItem(server, "dscp") && (cJSON_GetObjectItem(server, "enable") || flag) &&
                !put_number(server, "dscp", 32))
                return -1;
        } else if (flag) {
            Owned obj(cJSON_CreateObject());
            if (!put_number(obj.get(), "dscp", 32) || !put(rc, key, std::move(obj))) return -1;
        }
    }
    return 0;
}

// Turns the single "source-addr" into a keyed list with one entry: a stored address X becomes
// {"sources":{"1":{"address":X}}}.
int update_ssh_client_source(cJSON *root) {
    cJSON *client = at(root, {"remote-connect", "ssh-client"});
    cJSON *addr = cJSON_GetObjectItem(client, "source-addr");
    if (!addr) return 0;
    Owned sources_json(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{sources_json, "sources_json"}})) {
        return -1;
    }
    Owned source_json(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{source_json, "source_json"}})) {
        return -1;
    }
    if (text(addr) && !put_string(source_json.get(), "address", text(addr))) return -1;
    if (!put(sources_json.get(), "1", std::move(source_json)) || !put(client, "sources", std::move(sources_json)))
        return -1;
    // addr is this member, so it goes last, after its text was copied and the new list was
    // attached.
    cJSON_DeleteItemFromObject(client, "source-addr");
    return 0;
}

// Moves one VRRP group of an interface into the keyed group list.
int move_vrrp_group(cJSON *ip_interfaces, cJSON *iface, const char *member, bool ipv6) {
    cJSON *group = cJSON_GetObjectItem(iface, member);
    if (!group) return 0;
    // The VRID becomes part of the new key, so a group without one cannot be carried over; it is
    // dropped, which is not an error.
    cJSON *vrid = cJSON_GetObjectItem(group, "vrid");
    if (!vrid) {
        cJSON_Delete(cJSON_DetachItemViaPointer(iface, group));
        return 0;
    }
    // Created at the first group that needs it, so a configuration without VRRP gets no empty
    // "vrrps".
    cJSON *vrrps = cJSON_GetObjectItem(ip_interfaces, "vrrps");
    if (!vrrps) {
        vrrps = cJSON_CreateObject();
        if (!put(ip_interfaces, "vrrps", vrrps)) return -1;
    }
    if (!cJSON_GetObjectItem(group, "version") && !put_number(group, "version", ipv6 ? 3 : 2)) return -1;
    // The priority moves under the fixed name "u0": {"priority":100} becomes
    // {"priorities":{"u0":{"priority":100}}}.
    if (cJSON *priority = cJSON_GetObjectItem(group, "priority")) {
        Owned priorities(cJSON_CreateObject());
        Owned u0(cJSON_CreateObject());
        if (!priorities || !u0 || !put_number(u0.get(), "priority", int_of(priority)) ||
            !put(priorities.get(), "u0", std::move(u0)) || !put(group, "priorities", std::move(priorities)))
            return -1;
        cJSON_DeleteItemFromObject(group, "priority");
    }
    char key[128];
    // VRID 10 on an interface named "gi1" gives "ipv4 10 gi1". The family keeps an IPv4 and an
    // IPv6 group with one VRID on the same interface apart. A key that does not fit is refused,
    // since a shortened one could coincide with another.
    if (snprintf(key, sizeof key, "%s %d %s", ipv6 ? "ipv6" : "ipv4", int_of(vrid), iface->string) >=
        static_cast<int>(sizeof key)) {
        zex::null_line(__func__, __LINE__, "snprintf(key, sizeof(key), \"%s %d %s\", ...)");
        return -1;
    }
    // vrid is freed here, so the key must be complete before.
    cJSON_DeleteItemFromObject(group, "vrid");
    return put(vrrps, key, cJSON_DetachItemViaPointer(iface, group)) ? 0 : -1;
}

// The new list lies beside "ifaces", not inside it, so moving groups does not disturb the loop
// over the interfaces.
int update_vrrp(cJSON *root) {
    cJSON *ip_interfaces = cJSON_GetObjectItem(root, "ip-interfaces");
    for (cJSON *iface : members(cJSON_GetObjectItem(ip_interfaces, "ifaces")))
        if (move_vrrp_group(ip_interfaces, iface, "vrrp", false) != 0 ||
            move_vrrp_group(ip_interfaces, iface, "ipv6-vrrp", true) != 0)
            return -1;
    return 0;
}

// Serves zone-pair and NAT rules alike and rewrites object-group references: "lan" becomes
// "network lan". It does not look for a prefix already there, so it must run once per
// configuration.
int update_rules_match(cJSON *rules) {
    for (cJSON *rule : members(rules)) {
        for (cJSON *c : members(cJSON_GetObjectItem(rule, "match"))) {
            if (strcmp(c->string, "source_address") != 0 && strcmp(c->string, "destination_address") != 0) continue;
            cJSON *data = cJSON_GetObjectItem(c, "data");
            if (!same_text(text_of(c, "data_type"), "object-group") || !text(data)) continue;
            char buf[64];
            // "network " takes 8 of the 63 usable characters, so a name of up to 55 fits. A longer
            // one fails the upgrade instead of being cut into another name.
            if (snprintf(buf, sizeof buf, "network %s", text(data)) >= static_cast<int>(sizeof buf)) {
                zex::null_line(__func__, __LINE__, "end");
                return -1;
            }
            cJSON *new_data_json = cJSON_CreateString(buf);
            if (!zex::given(
                    __func__, __LINE__, {{new_data_json, "new_data_json"}})) {
                return -1;
            }
            if (!replace_in_place(c, data, new_data_json)) return -1;
        }
    }
    return 0;
}

int update_security_zone_pair_rules_match(cJSON *root) {
    if (update_rules_match(at(root, {"security", "zone-pair-rules"})) != 0) {
        ZEX_LOG_ERR("<%s> update_rules_match failed", __func__);
        return -1;
    }
    return 0;
}

// NAT rules lie one level deeper than zone-pair rules: the rulesets have their own "rules", and
// one without them is passed over.
int update_nat_rules_match(cJSON *root) {
    for (const char *kind : {"destination", "source"}) {
        for (cJSON *ruleset : members(at(root, {"nat", kind, "rulesets"}))) {
            cJSON *rules = cJSON_GetObjectItem(ruleset, "rules");
            if (rules && update_rules_match(rules) != 0) {
                ZEX_LOG_ERR("<%s> update_rules_match nat %s failed", __func__, kind);
                return -1;
            }
        }
    }
    return 0;
}

// An enabled WireGuard server or tunnel and the address it owns in its VRF.
struct Region {
    std::string prefix;
    std::string vrf;
    // Borrowed from the configuration tree. The check below deletes members inside this object but
    // not the object itself, so the pointer stays valid.
    cJSON *member;
};

int wireguard_get_address_and_vrf(cJSON *s, const cJSON *a, Region &r) {
    const char *address = text_of(a, "address");
    if (!address) {
        ZEX_LOG_ERR("<%s> wireguard %s cJSON_GetStringValue failed", __func__, s->string);
        return -1;
    }
    cJSON *len = cJSON_GetObjectItem(a, "prefix_len");
    if (!len) {
        ZEX_LOG_ERR("<%s> wireguard %s address has no prefix_len", __func__, s->string);
        return -1;
    }
    // The longest textual IPv6 address has 45 characters; "/128" and the ending zero byte make it
    // 50.
    char prefix[50];
    const int n = snprintf(prefix, sizeof prefix, "%s/%d", address, int_of(len));
    if (n < 0 || n >= static_cast<int>(sizeof prefix)) {
        ZEX_LOG_ERR("<%s> snprintf failed", __func__);
        return -1;
    }
    const char *vrf = text_of(s, "vrf-instance");
    // Members without a VRF are filed under "1" and so are compared with those that name "1".
    r = Region{prefix, vrf ? vrf : "1", s};
    return 0;
}

// Whether two recorded prefixes share an address; -1 when one does not parse.
int intersecting(const std::string &a, const std::string &b) {
    network_ip_prefix_t pa, pb;
    network_ip_prefix_init(&pa);
    network_ip_prefix_init(&pb);
    if (network_ip_parse_prefix(a.c_str(), &pa) != 0 || network_ip_parse_prefix(b.c_str(), &pb) != 0) return -1;
    return network_ip_subnets_are_intersecting(&pa, &pb) ? 1 : 0;
}

// Enabled members whose address overlaps one recorded before in the same VRF
// lose "enable", and so does the recorded one.
int wireguard_region_check(cJSON *list, std::vector<Region> &regions, const char *key) {
    for (cJSON *s : members(list)) {
        cJSON *enable = cJSON_GetObjectItem(s, "enable");
        if (!enable || cJSON_IsFalse(enable)) continue;
        cJSON *a = cJSON_GetObjectItem(s, key);
        // An enabled member without an address is switched off and the check goes on; an address
        // object that lacks its text or length fails the upgrade.
        if (!a) {
            cJSON_Delete(cJSON_DetachItemViaPointer(s, enable));
            continue;
        }
        Region r;
        if (wireguard_get_address_and_vrf(s, a, r) != 0) return -1;
        bool conflict = false;
        for (const Region &other : regions) {
            if (other.vrf != r.vrf) continue;
            // -1 would count as a hit in a plain truth test, so the error is sorted out first.
            const int hit = intersecting(other.prefix, r.prefix);
            if (hit < 0) return -1;
            if (!hit) continue;
            // Take members A, B and C with overlapping prefixes in one VRF: B hits A and both lose
            // "enable". A stays recorded, so C hits it and is switched off too.
            cJSON_DeleteItemFromObject(s, "enable");
            cJSON_DeleteItemFromObject(other.member, "enable");
            conflict = true;
            break;
        }
        // A member in conflict is not recorded: it is off now and must not switch off others.
        if (!conflict) regions.push_back(std::move(r));
    }
    return 0;
}

// One vector serves both lists, so a tunnel is also checked against the servers recorded before
// it.
int update_wireguard_regions(cJSON *root) {
    std::vector<Region> regions;
    if (wireguard_region_check(at(root, {"security", "remote-access", "wireguard-servers"}), regions,
                               "local-address") != 0)
        return -1;
    return wireguard_region_check(at(root, {"tunnels", "wireguards"}), regions, "address");
}

}  // namespace

// Answers 340, or -1 on failure. The sub-steps edit root in place, so after -1 it may hold part of
// the changes.
extern "C" int update_from_281(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        // The name is spelled out because __func__ inside the lambda would name its call operator.
        ZEX_LOG_DBG("<%s> updating from 281", "update_from_281");
        if (!zex::given(
                "update_from_281", __LINE__, {{root, "root"}})) {
            return -1;
        }
        get_journaled_alarms_json(root);
        if (update_remote_connect_dscp(root) != 0) return -1;
        for (cJSON *server : members(at(root, {"security", "remote-access", "wireguard-servers"})))
            cJSON_DeleteItemFromObject(server, "dns-servers");
        cJSON_DeleteItemFromObject(at(root, {"security", "firewall-screen-log"}), "screen-log-detailed");
        if (update_ssh_client_source(root) != 0 || update_vrrp(root) != 0 ||
            update_security_zone_pair_rules_match(root) != 0 || update_nat_rules_match(root) != 0 ||
            update_wireguard_regions(root) != 0)
            return -1;
        // One member name with a blank in it, not a path.
        cJSON_DeleteItemFromObject(root, "snmp-server system-shutdown");
        return 340;
    });
}

// What the step reads of a stored file of format 281 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"alarms", R"({"enabled":"ALARM_FAN_FAILED,ALARM_SNMP_LINKUP"})"},
    {"remote-connect.ssh-client", R"({"source-addr":"192.0.2.1"})"},
    {"security.zone-pair-rules[trusted untrusted 1].match.source_address",
     R"({"data_type":"object-group","data":"lan"})"},
    {"nat.destination.rulesets[d].rules[rule 1].match.destination_address",
     R"({"data_type":"object-group","data":"lan"})"},
};

// Both sample alarms are in kJournaledAlarms, so the two lists come out equal.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"alarms",
     R"({"enabled-snmp-traps":"ALARM_FAN_FAILED,ALARM_SNMP_LINKUP","enabled-journaled-alarms":"ALARM_FAN_FAILED,ALARM_SNMP_LINKUP"})"},
    {"remote-connect.ssh-server", R"({"dscp":32})"},
    {"remote-connect.ssh-client.sources[1]", R"({"address":"192.0.2.1"})"},
    {"security.zone-pair-rules[trusted untrusted 1].match.source_address",
     R"({"data_type":"object-group","data":"network lan"})"},
    {"nat.destination.rulesets[d].rules[rule 1].match.destination_address",
     R"({"data_type":"object-group","data":"network lan"})"},
};

const zex::mig::StepForms kStepForms{281, kStepReads, kStepWrites};

}  // namespace
