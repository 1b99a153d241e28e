// Downgrade from format 13 to 12: format 12 has no HTTP proxy, needs explicit
// "any" criteria in rule matches and numeric ICMP types, names one access
// group per QoS class map, counts bursts in kilobytes, has no port modes and
// knows fewer SLA settings.
#include <cstdio>

#include "core/key_scan.hpp"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

constexpr int any_port = 2147483647;
constexpr int burst_scale = 1000;
constexpr int default_bandwidth = 1000000;
constexpr int default_burst_kb = 128;

// The criteria that stand for "any" in a format-12 match.
cJSON *criterion(const char *key, const char *value) {
    cJSON *c = cJSON_CreateObject();
    if (c && (!cJSON_AddFalseToObject(c, "invert") || !add_text(c, key, value))) {
        cJSON_Delete(c);
        return nullptr;
    }
    return c;
}
cJSON *any_network() { return criterion("object_group_network", "any"); }
cJSON *any_service() { return criterion("object_group_service", "any"); }
cJSON *any_protocol() { return criterion("protocol", "any"); }
cJSON *any_address() {
    cJSON *c = cJSON_CreateObject();
    if (c && (!add_text(c, "address", "0.0.0.0") || !add_text(c, "wildcard", "0.0.0.0"))) {
        cJSON_Delete(c);
        return nullptr;
    }
    return c;
}

void add_missing(cJSON *match, const char *key, cJSON *(*make)()) {
    if (!has(match, key)) add(match, key, make());
}

bool tcp_or_udp(const char *protocol) { return same(protocol, "tcp") || same(protocol, "udp"); }

// The ICMP criterion text of format 13 ("type 8 code 0", "type 8", or a
// type's name) becomes the format-12 object of its type and code.
void icmp_text_to_12(cJSON *match) {
    cJSON *icmp = cJSON_GetObjectItem(match, "icmp");
    if (!text(icmp)) return;
    int type = 0, code = 0;
    zex::core::KeyScan with_code(icmp->valuestring), type_only(icmp->valuestring);
    with_code.lit("type ").num(type).lit(" code ").num(code);
    type_only.lit("type ").num(type);
    Owned object(cJSON_CreateObject());
    if (!object) return;
    if (with_code.at_end() || type_only.at_end()) {
        add_number(object.get(), "type", type);
        if (with_code.at_end()) add_number(object.get(), "code", code);
    } else {
        add_text(object.get(), "type", icmp->valuestring);
    }
    replace_in_place(match, icmp, object.release());
}

// ICMP types are numbers in format 12; a type that is no number cannot be
// said there, and its ICMP criterion is dropped.
void icmp_type_to_12(cJSON *match) {
    icmp_text_to_12(match);
    cJSON *icmp = cJSON_GetObjectItem(match, "icmp");
    Owned type = detach(icmp, "type");
    if (!type) return;
    int number = 0;
    if (cJSON_IsNumber(type.get())) add_number(icmp, "type", type->valuedouble);
    else if (text(type.get()) && zex::core::KeyScan(type->valuestring).num(number).count() == 1) add_number(icmp, "type", number);
    else drop(match, "icmp");
}

// The rule's match, taken out of the rule (a new one when it has none), to be
// completed and appended at the rule's end.
Owned take_match(cJSON *rule) {
    Owned match = detach(rule, "match");
    return match ? std::move(match) : Owned(cJSON_CreateObject());
}

void downgrade_zone_pair_rules_to_12(cJSON *root) {
    cJSON *rule;
    cJSON_ArrayForEach(rule, at(root, {"security", "zone-pair-rules"})) {
        Owned match = take_match(rule);
        if (!match) continue;
        add_missing(match.get(), "source_address", any_network);
        add_missing(match.get(), "destination_address", any_network);
        add_missing(match.get(), "protocol", any_protocol);
        if (tcp_or_udp(text_of(cJSON_GetObjectItem(match.get(), "protocol"), "protocol"))) {
            add_missing(match.get(), "source_port", any_service);
            add_missing(match.get(), "destination_port", any_service);
        }
        icmp_type_to_12(match.get());
        add(rule, "match", std::move(match));
    }
}

void downgrade_class_maps_to_12(cJSON *root) {
    cJSON *map;
    cJSON_ArrayForEach(map, at(root, {"qos", "class-maps"})) {
        Owned acls = detach(map, "acls");
        if (acls && acls->child && acls->child->string) add_text(map, "match-access-group", acls->child->string);
    }
}

// A port given under either spelling counts as present, so that the "any"
// marker is never appended beside a stored port.
bool has_port(const cJSON *match, const char *underscore, const char *dash) {
    return has(match, underscore) || has(match, dash);
}

// An access-list address text "address wildcard" of format 13 becomes the
// format-12 object of both; any address (the wildcard of every bit) becomes
// the format-12 any address.
void address_text_to_12(cJSON *match, const char *key) {
    cJSON *ip = cJSON_GetObjectItem(match, key);
    if (!text(ip)) return;
    const std::vector<std::string> w = words(ip->valuestring);
    if (w.empty() || w.size() > 2) return;
    const bool any = w.size() == 2 && w[0] == "0.0.0.0" && w[1] == "255.255.255.255";
    Owned object(any ? any_address() : cJSON_CreateObject());
    if (!object) return;
    if (!any && (!add_text(object.get(), "address", w[0].c_str()) ||
                 !add_text(object.get(), "wildcard", w.size() == 2 ? w[1].c_str() : "0.0.0.0")))
        return;
    replace_in_place(match, ip, object.release());
}

void downgrade_acl_entries_to_12(cJSON *root) {
    cJSON *entry;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(root, "access-list-entries")) {
        cJSON *match = object_member(entry, "match");
        if (!match) continue;
        if (!has(match, "protocol")) add_text(match, "protocol", "any");
        if (tcp_or_udp(text_of(match, "protocol"))) {
            if (!has_port(match, "source_port", "source-port")) add_number(match, "source-port", any_port);
            if (!has_port(match, "destination_port", "destination-port")) add_number(match, "destination-port", any_port);
        }
        for (const char *key : {"source-ip", "destination-ip"}) {
            address_text_to_12(match, key);
            add_missing(match, key, any_address);
        }
    }
}

int downgrade_nat_rulesets_to_12(cJSON *rulesets, bool source) {
    if (!rulesets) return -1;
    cJSON *set;
    cJSON_ArrayForEach(set, rulesets) {
        cJSON *rule;
        cJSON_ArrayForEach(rule, cJSON_GetObjectItem(set, "rules")) {
            Owned match = take_match(rule);
            if (!match) return -1;
            add_missing(match.get(), source ? "source_address" : "destination_address", any_network);
            icmp_type_to_12(match.get());
            if (!add(rule, "match", std::move(match))) return -1;
        }
    }
    return 0;
}

int downgrade_nat_to_12(cJSON *root) {
    cJSON *nat = cJSON_GetObjectItem(root, "nat");
    if (!nat) return 0;
    for (const bool source : {true, false}) {
        cJSON *sets = at(nat, {source ? "source" : "destination", "rulesets"});
        if (sets && downgrade_nat_rulesets_to_12(sets, source) != 0) return -1;
    }
    return 0;
}

void burst_to_kilobytes(cJSON *obj) {
    const cJSON *burst = cJSON_GetObjectItem(obj, "burst");
    if (!burst) return;
    const int kb = burst->valueint / burst_scale;
    drop(obj, "burst");
    add_number(obj, "burst", kb);
}

// A class-default class gets the format-12 default rate. Its default burst
// is already in kilobytes and is not scaled with the stored bursts.
void downgrade_qos_to_12(cJSON *root) {
    cJSON *qos = cJSON_GetObjectItem(root, "qos");
    if (!qos) return;
    cJSON *el;
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(qos, "policy-maps")) burst_to_kilobytes(cJSON_GetObjectItem(el, "shape-average"));
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(qos, "classes")) {
        bool default_burst = false;
        if (el->string && strstr(el->string, "class-default")) {
            cJSON *average = object_member(el, "average");
            if (!has(average, "bandwidth")) add_number(average, "bandwidth", default_bandwidth);
            if (!has(average, "burst")) default_burst = add_number(average, "burst", default_burst_kb);
        }
        if (!default_burst) burst_to_kilobytes(cJSON_GetObjectItem(el, "average"));
        burst_to_kilobytes(cJSON_GetObjectItem(el, "peak"));
    }
}

void downgrade_port_modes_to_12(cJSON *root) {
    for (const char *list : {"ports", "trunks"}) {
        cJSON *port;
        cJSON_ArrayForEach(port, at(root, {"interfaces", list})) drop(port, "port-mode");
    }
}

constexpr const char *sla_members_not_in_12[] = {"mode", "test", "key-chain", "responder", "responder-ports"};

// Format 12 keeps the node under "sla" (only format 11 called it "wisla"),
// with its logging switch, and says a local SLA by the mode "local"; a
// remote one has no mode, as the upgrade reads it.
void downgrade_sla_to_12(cJSON *root) {
    Owned sla = detach(root, "sla");
    if (!sla) return;
    const bool local = same(text_of(sla.get(), "mode"), "wisla-local");
    for (const char *k : sla_members_not_in_12) drop(sla.get(), k);
    if (local) add_text(sla.get(), "mode", "local");
    add(root, "sla", std::move(sla));
}

int downgrade_http_proxy_to_12(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root_json"}})) return -1;
    drop(root, "http-proxy");
    cJSON *bras;
    cJSON_ArrayForEach(bras, at(root, {"bras-global", "brases"})) {
        if (!has(bras, "nas-interface")) continue;
        drop(bras, "nas-interface");
        drop(bras, "enable");
    }
    cJSON *neighbor;
    cJSON_ArrayForEach(neighbor, at(root, {"routing", "bgp-neighbors"})) {
        if (!has(neighbor, "remove-private-as")) continue;
        drop(neighbor, "remove-private-as");
        add_true(neighbor, "remove-private-as");
    }
    return 0;
}

}  // namespace

extern "C" int downgrade_to_12(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (downgrade_http_proxy_to_12(root) != 0) return -1;
        downgrade_zone_pair_rules_to_12(root);
        downgrade_class_maps_to_12(root);
        downgrade_acl_entries_to_12(root);
        if (downgrade_nat_to_12(root) != 0) return -1;
        if (downgrade_snmp_filters_to_12(root) != 0) return -1;
        downgrade_qos_to_12(root);
        downgrade_port_modes_to_12(root);
        downgrade_sla_to_12(root);
        return 12;
    });
}
