// Upgrade from format 12: renamed and converted settings of BGP neighbours,
// ICMP matches, QoS, access lists, service ports, SSH and SLA; the split of
// ports into switched and routed ones; the SNMP filters as the alarm enable
// field; root and techsupport users disabled while they keep the built-in
// password; and the password history setting.
#include <algorithm>
#include <array>
#include <climits>

#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/update_from_12.hpp"
#include "migration/steps.h"
#include "zexconfig/access.h"

using namespace zex::mig;

namespace zex::mig::from12 {

bool board_family(int &family) {
    if (factory_settings_init() != 0) return false;
    family = factory_settings_get_board_type_family();
    return true;
}

namespace {

// The number of a type or code member, stored as a number or as its decimal
// text; -1 when the member is absent or holds no such number.
long icmp_number(const cJSON *icmp, const char *key) {
    const cJSON *v = cJSON_GetObjectItem(icmp, key);
    if (cJSON_IsNumber(v)) return v->valueint;
    const char *t = text(v);
    const std::optional<long long> n = t ? whole_number(t) : std::nullopt;
    return n && *n >= 0 && *n <= INT_MAX ? static_cast<long>(*n) : -1;
}

bool any_address(const cJSON *ip) {
    const char *a = text_of(ip, "address"), *w = text_of(ip, "wildcard");
    return a && w && strcmp(a, "0.0.0.0") == 0 && strcmp(w, "0.0.0.0") == 0;
}

// Format 12 writes "any address" as address and wildcard 0.0.0.0; the rule's
// address field reads any address as the wildcard of every bit (and takes
// 0.0.0.0 0.0.0.0 for no address at all, which an enabled rule may not have).
constexpr const char *acl_any_address = "0.0.0.0 255.255.255.255";

}  // namespace

std::optional<std::string> icmp_criterion(const cJSON *icmp) {
    const char *name = text_of(icmp, "type");
    const long type = icmp_number(icmp, "type"), code = icmp_number(icmp, "code");
    if (type >= 0) return code >= 0 ? format("type %ld code %ld", type, code) : format("type %ld", type);
    if (name && *name) return std::string(name);
    if (has(icmp, "code")) return std::nullopt;
    return std::string();
}

std::optional<std::string> acl_address_text(const cJSON *ip) {
    if (any_address(ip)) return std::string(acl_any_address);
    const char *a = text_of(ip, "address"), *w = text_of(ip, "wildcard");
    if (!a) return std::nullopt;
    return format("%s %s", a, w ? w : "0.0.0.0");
}

}  // namespace zex::mig::from12

namespace {

int check_routing_from_12(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *n;
    cJSON_ArrayForEach(n, at(root, {"routing", "bgp-neighbors"})) {
        if (!has(n, "remove-private-as")) continue;
        drop(n, "remove-private-as");
        if (!add_text(n, "remove-private-as", "all")) return -1;
    }
    return 0;
}


// The ICMP match of a rule, {"type": 8, "code": 0} in format 12, becomes the
// text the ICMP criterion reads: "type 8 code 0", "type 8", or the type's name
// when the file names it. A match without a type matches every ICMP packet,
// as the unset criterion does, and goes. A code without a type has no text:
// leaving it out would let more packets match, so the step refuses it.
int icmp_type_to_text(cJSON *rule, const char *path) {
    cJSON *match = cJSON_GetObjectItem(rule, "match");
    cJSON *icmp = cJSON_GetObjectItem(match, "icmp");
    if (!cJSON_IsObject(icmp)) return 0;
    const std::optional<std::string> criterion = from12::icmp_criterion(icmp);
    if (!criterion) {
        ZEX_LOG_ERR("<%s> %s[\"%s\"].match.icmp: an ICMP code without a type", __func__, path, key_of(rule));
        return -1;
    }
    if (criterion->empty()) {
        drop(match, "icmp");
        return 0;
    }
    return replace_in_place(match, icmp, cJSON_CreateString(criterion->c_str())) ? 0 : -1;
}

int icmp_types_of(cJSON *rules, const char *path) {
    cJSON *rule;
    cJSON_ArrayForEach(rule, rules) if (icmp_type_to_text(rule, path) != 0) return -1;
    return 0;
}

// A protocol criterion {"invert": false, "protocol": P} (as the conversion
// down to format 12 writes the explicit "any") becomes the protocol text the
// rule reads; "any" is the unset criterion and goes.
int protocol_criteria_to_text(cJSON *rules) {
    cJSON *rule;
    cJSON_ArrayForEach(rule, rules) {
        cJSON *match = cJSON_GetObjectItem(rule, "match");
        cJSON *protocol = cJSON_GetObjectItem(match, "protocol");
        const char *name = text_of(protocol, "protocol");
        if (!cJSON_IsObject(protocol) || !name || cJSON_IsTrue(cJSON_GetObjectItem(protocol, "invert"))) continue;
        if (strcmp(name, "any") == 0) drop(match, "protocol");
        else if (!replace_in_place(match, protocol, cJSON_CreateString(name))) return -1;
    }
    return 0;
}

int check_zone_pair_rules_from_12(cJSON *root) {
    cJSON *rules = at(root, {"security", "zone-pair-rules"});
    if (protocol_criteria_to_text(rules) != 0) return -1;
    return icmp_types_of(rules, "security.zone-pair-rules");
}

int check_class_maps_from_12(cJSON *root) {
    cJSON *map;
    cJSON_ArrayForEach(map, at(root, {"qos", "class-maps"})) {
        Owned group = detach(map, "match-access-group");
        if (!group) continue;
        cJSON *acls = cJSON_AddObjectToObject(map, "acls");
        const char *name = text(group.get());
        if (!acls || !name || !cJSON_AddObjectToObject(acls, name)) return -1;
    }
    return 0;
}

// An address of an access-list match, {"address", "wildcard"} in format 12,
// becomes the text "address wildcard" that the rule's address field reads.
int acl_address_to_text(cJSON *match, cJSON *ip) {
    if (!cJSON_IsObject(ip)) return 0;
    const std::optional<std::string> t = from12::acl_address_text(ip);
    if (!t) {
        ZEX_LOG_ERR("<%s> access-list match %s without an address", __func__, key_of(ip));
        return -1;
    }
    return replace_in_place(match, ip, cJSON_CreateString(t->c_str())) ? 0 : -1;
}

int check_acl_entries_from_12(cJSON *root) {
    cJSON *entry;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(root, "access-list-entries")) {
        cJSON *match = cJSON_GetObjectItem(entry, "match");
        if (!match) continue;
        if (const char *p = text_of(match, "protocol"); p && strcmp(p, "any") == 0) drop(match, "protocol");
        for (const char *key : {"source-ip", "destination-ip"})
            if (acl_address_to_text(match, cJSON_GetObjectItem(match, key)) != 0) return -1;
        // The unset port marker (4294967295) reads as the largest integer.
        for (const char *key : {"source-port", "destination-port"})
            if (const cJSON *port = cJSON_GetObjectItem(match, key); port && port->valueint == INT_MAX)
                drop(match, key);
    }
    return 0;
}

int check_nat_rulesets_12(cJSON *rulesets, const char *kind) {
    if (!rulesets) return -1;
    cJSON *set;
    cJSON_ArrayForEach(set, rulesets) {
        const std::string path = format("nat.%s.rulesets[\"%s\"].rules", kind, key_of(set));
        if (icmp_types_of(cJSON_GetObjectItem(set, "rules"), path.c_str()) != 0) return -1;
    }
    return 0;
}

int check_nat_from_12(cJSON *root) {
    for (const char *kind : {"source", "destination"})
        if (cJSON *sets = at(root, {"nat", kind, "rulesets"}); sets && check_nat_rulesets_12(sets, kind) != 0)
            return -1;
    return 0;
}

int check_service_ports_from_12(cJSON *root) {
    cJSON *port;
    cJSON_ArrayForEach(port, at(root, {"interfaces", "service-ports"})) {
        drop(port, "source");
        drop(port, "target");
    }
    return 0;
}

// Bursts of format 12 count in units a thousand times larger.
int scale_burst(cJSON *obj) {
    const cJSON *burst = cJSON_GetObjectItem(obj, "burst");
    if (!cJSON_IsNumber(burst)) return 0;
    const double scaled = 1000.0 * burst->valueint;
    drop(obj, "burst");
    return add_number(obj, "burst", scaled) ? 0 : -1;
}

bool number_is(const cJSON *obj, const char *key, double value) {
    const cJSON *n = cJSON_GetObjectItem(obj, key);
    return cJSON_IsNumber(n) && n->valuedouble == value;
}

int check_qos_rates_from_12(cJSON *root) {
    cJSON *qos = cJSON_GetObjectItem(root, "qos");
    if (!qos) return 0;
    cJSON *el;
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(qos, "policy-maps")) {
        if (scale_burst(cJSON_GetObjectItem(el, "shape-average")) != 0) return -1;
    }
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(qos, "classes")) {
        cJSON *average = cJSON_GetObjectItem(el, "average");
        if (el->string && strstr(el->string, "class-default") && number_is(average, "bandwidth", 1000000) &&
            number_is(average, "burst", 16000))
            drop(el, "average");
        if (scale_burst(cJSON_GetObjectItem(el, "average")) != 0 || scale_burst(cJSON_GetObjectItem(el, "peak")) != 0)
            return -1;
    }
    return 0;
}

constexpr int hybrid_families[] = {23, 26, 30};

int check_level_from_12(cJSON *root) {
    int family = 0;
    if (!from12::board_family(family)) return -1;
    if (std::find(std::begin(hybrid_families), std::end(hybrid_families), family) == std::end(hybrid_families))
        return check_port_level_from_12(root) == 0 && check_trunk_level_from_12(root) == 0 ? 0 : -1;
    for (const char *list : {"ports", "trunks"}) {
        cJSON *port;
        cJSON_ArrayForEach(port, at(root, {"interfaces", list})) if (!add_text(port, "port-mode", "hybrid")) return -1;
    }
    return 0;
}

int check_ssh_from_12(cJSON *root) {
    drop(at(root, {"remote-connect", "ssh-server"}), "version");
    return 0;
}

int check_wisla_from_12(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *sla = cJSON_GetObjectItem(root, "sla");
    if (!sla) return 0;
    drop(sla, "source-address");
    const char *mode = text_of(sla, "mode");
    const bool local = mode && strcmp(mode, "local") == 0;
    drop(sla, "mode");
    return add_text(sla, "mode", local ? "wisla-local" : "wisla-remote") ? 0 : -1;
}

// Whether the stored hash of a user differs from the built-in administrator's
// factory password: only then does the user stay enabled.
bool differs_from_builtin(const cJSON *hash) {
    const ZEXconfig_access_user_t *builtin = ZEXconfig_access_user_get_builtin(0);
    if (!builtin) return false;
    ZEXconfig_password_hash_t stored;
    ZEXconfig_init_hash(&stored);
    return ZEXconfig_deserialize_hash(hash, &stored) == 0 && ZEXconfig_hash_cmp(&builtin->hash, &stored) != 0;
}

int check_system_from_12(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *system = cJSON_GetObjectItem(root, "system");
    if (!system) return 0;
    bool disable_root = true, disable_tech = true, seen_root = false, seen_tech = false;
    cJSON *user;
    cJSON_ArrayForEach(user, at(root, {"access", "users"})) {
        if (seen_root && seen_tech) break;
        const std::string_view name = user->string ? user->string : "";
        bool *mark = name == "root" ? &disable_root : name == "techsupport" ? &disable_tech : nullptr;
        if (!mark) continue;
        (name == "root" ? seen_root : seen_tech) = true;
        if (const cJSON *hash = cJSON_GetObjectItem(user, "hash"); hash && differs_from_builtin(hash)) *mark = false;
    }
    struct Flag {
        bool disable;
        const char *key;
        const char *user;
    };
    for (const Flag &f : {Flag{disable_root, "rootuser_enable", "root"}, Flag{disable_tech, "techuser_enable", "techsupport"}}) {
        if (!f.disable || !has(system, f.key)) continue;
        drop(system, f.key);
        ZEX_LOG_DBG("For security reasons %s user was disabled during configuration version updating", f.user);
    }
    return 0;
}

int check_password_history_from_12(cJSON *root) {
    cJSON *security = cJSON_GetObjectItem(root, "security");
    if (!security && !(security = cJSON_AddObjectToObject(root, "security"))) {
        ZEX_LOG_ERR("<%s:%d> create security_json failed", __func__, __LINE__);
        return -1;
    }
    cJSON *passwords = cJSON_GetObjectItem(security, "passwords");
    if (!passwords && !(passwords = cJSON_AddObjectToObject(security, "passwords"))) {
        ZEX_LOG_ERR("<%s:%d> create passwords_json failed", __func__, __LINE__);
        return -1;
    }
    if (!has(passwords, "history") && !add_number(passwords, "history", 0)) {
        ZEX_LOG_ERR("<%s:%d> create history_json failed", __func__, __LINE__);
        return -1;
    }
    return 0;
}

constexpr Edit edits[] = {
    {check_routing_from_12, "check_routing_from_12"},
    {check_zone_pair_rules_from_12, "check_zone_pair_rules_from_12"},
    {check_class_maps_from_12, "check_class_maps_from_12"},
    {check_acl_entries_from_12, "check_acl_entries_from_12"},
    {check_nat_from_12, "check_nat_from_12"},
    {check_snmp_filters_from_12, "check_snmp_filters_from_12"},
    {check_service_ports_from_12, "check_service_ports_from_12"},
    {check_qos_rates_from_12, "check_qos_rates_from_12"},
    {check_level_from_12, "check_level_from_12"},
    {check_ssh_from_12, "check_ssh_from_12"},
    {check_wisla_from_12, "check_wisla_from_12"},
    {check_system_from_12, "check_system_from_12"},
    {check_password_history_from_12, "check_password_history_from_12"},
};

}  // namespace

extern "C" int update_from_12(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_12", edits) == 0 ? 13 : -1;
}

// What the step reads of a stored file of format 12 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    // A routed port's MTU among its IP settings, with and without the port's
    // own element in the file.
    {"ip-interfaces.ifaces[gigabitethernet 1/0/2]", R"({"mtu":1500,"static-addrs":{"10.0.0.1/24":{}}})",
     zex::mig::FormEnd::kept, R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{}}}})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/3]", R"({"mtu":1500,"static-addrs":{"10.0.0.1/24":{}}})"},
    {"routing.bgp-neighbors[10.0.0.2 65000]",
     R"({"remove-private-as":false})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"security.zone-pair-rules[trusted untrusted 1].match.protocol", R"("icmp")"},
    {"access-list-entries[acl1 1].match.protocol", R"("any")"},
    {"interfaces.service-ports[1]", R"({"source":1,"target":2})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.bgp-neighbors[10.0.0.2 65000]",
     R"({"remove-private-as":"all"})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"security.zone-pair-rules[trusted untrusted 1].match", R"({"protocol":"icmp","icmp":"type 0"})"},
    {"access-list-entries[acl1 1].match",
     R"({"source-ip":"0.0.0.0 255.255.255.255","destination-ip":"10.0.0.1 0.0.0.0"})"},
    {"interfaces.service-ports[1]", R"({})"},
    {"security.passwords", R"({"history":0})"},
};

const zex::mig::StepForms kStepForms{12, kStepReads, kStepWrites};

}  // namespace
