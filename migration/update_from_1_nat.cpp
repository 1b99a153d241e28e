// Upgrade from format 1: NAT rule sets and proxy-ARP pools, and the match
// criteria shared with the zone-pair rules.
#include "cjson_ext.h"
#include "migration/update_from_1.hpp"

namespace zex::mig::from1 {

namespace {

// The match's protocol object {"protocol_id": N} becomes the match's text
// "protocol": "any" for 0, otherwise the number in hexadecimal behind "0x",
// the form the rule's protocol criterion reads (UDP, 17, is "0x11").
void change_protocol_id(cJSON *match) {
    // The id is looked up inside the match's "protocol" object, so a match without that object has
    // no id and stays as it is.
    cJSON *protocol = cJSON_GetObjectItem(match, "protocol");
    cJSON *id = cJSON_GetObjectItem(protocol, "protocol_id");
    // An id that is present but not a number keeps its value under a new key, so "protocol"
    // remains an object in that case.
    if (!cJSON_IsNumber(id)) {
        if (id) rename_json_attr(id, "protocol");
        return;
    }
    const std::string value = id->valueint == 0 ? "any" : format("0x%x", static_cast<unsigned>(id->valueint));
    // The text is built before this call because id lives inside the protocol object being
    // replaced.
    replace_in_place(match, protocol, cJSON_CreateString(value.c_str()));
}

// Only the key changes: {"address_set": "lan"} under "source_address" becomes
// {"object_group_network": "lan"}. A match without the child or the key is left alone.
void rename_in(cJSON *match, const char *child, const char *from, const char *to) {
    cJSON *item = cJSON_GetObjectItem(cJSON_GetObjectItem(match, child), from);
    if (item) rename_json_attr(item, to);
}

void rename_address_set(cJSON *match, const char *child) { rename_in(match, child, "address_set", "object_group_network"); }
void rename_port_set(cJSON *match, const char *child) { rename_in(match, child, "port_set", "object_group_service"); }

// The interface settings element of that name, created with "ip-interfaces"
// and "ifaces" where they are missing.
cJSON *iface_settings(cJSON *root, const char *name) {
    // Each level is looked up before it is created, so settings already stored for the interface
    // are kept.
    cJSON *ipif = cJSON_GetObjectItem(root, "ip-interfaces");
    if (!ipif && !(ipif = cJSON_AddObjectToObject(root, "ip-interfaces"))) return nullptr;
    cJSON *ifaces = cJSON_GetObjectItem(ipif, "ifaces");
    if (!ifaces && !(ifaces = cJSON_AddObjectToObject(ipif, "ifaces"))) return nullptr;
    cJSON *iface = cJSON_GetObjectItem(ifaces, name);
    return iface ? iface : cJSON_AddObjectToObject(ifaces, name);
}

// One NAT rule of format 1 in its format-2 form, or null.
Owned convert_nat_rule(cJSON *rule) {
    Owned out(cJSON_CreateObject());
    if (!out) return nullptr;
    cJSON_ObjectMove(rule, out.get(), "description", nullptr);
    cJSON *disable = cJSON_GetObjectItem(rule, "disable");
    // The flag is inverted: "disable": true becomes "enable": false. A rule without a boolean
    // "disable" gets no "enable".
    if (cJSON_IsBool(disable)) cJSON_AddBoolToObject(out.get(), "enable", !cJSON_IsTrue(disable));
    Owned then = detach(rule, "then");
    // The nested object is taken out and its texts are written flat: {"destination_nat": {"type":
    // "pool", "pool": "srv"}} becomes {"nat_type": "pool", "pool": "srv"}. A rule with neither
    // kind of NAT gives null.
    Owned nat = detach(then.get(), "destination_nat");
    if (!nat) nat = detach(then.get(), "source_nat");
    if (!nat) return nullptr;
    if (const char *type = text_of(nat.get(), "type")) cJSON_AddStringToObject(then.get(), "nat_type", type);
    if (const char *pool = text_of(nat.get(), "pool")) cJSON_AddStringToObject(then.get(), "pool", pool);
    if (!add(out.get(), "then", std::move(then))) return nullptr;
    cJSON_ObjectMove(rule, out.get(), "match", nullptr);
    convert_match(cJSON_GetObjectItem(out.get(), "match"));
    return out;
}

int check_nats(cJSON *root, cJSON *section) {
    if (!zex::given(
            __func__, __LINE__, {{section, "dest_json"}})) {
        return -1;
    }
    cJSON *rs;
    cJSON_ArrayForEach(rs, cJSON_GetObjectItem(section, "rulesets")) {
        cJSON *dir = cJSON_GetObjectItem(rs, "from");
        if (!dir) dir = cJSON_GetObjectItem(rs, "to");
        if (cJSON *type = cJSON_GetObjectItem(dir, "type")) rename_json_attr(type, "ruleset_type");
        // The old list leaves the rule set before the new object is added under the same key. A
        // rule set without rules ends with an empty object.
        Owned rules = detach(rs, "rules");
        Owned converted(cJSON_CreateObject());
        if (!converted) return -1;
        cJSON *rule;
        cJSON_ArrayForEach(rule, rules.get()) {
            const std::string key = take_rule_key(rule);
            if (!add(converted.get(), key, convert_nat_rule(rule))) return -1;
        }
        if (!add(rs, "rules", std::move(converted))) return -1;
    }
    // The pools leave the NAT section for the settings of the interface that each element's key
    // names, which is why this function needs the root as well.
    Owned proxy = detach(section, "proxy-arp");
    cJSON *el;
    cJSON_ArrayForEach(el, proxy.get()) {
        const char *pool = text_of(el, "address-set");
        if (!pool || !el->string) continue;
        cJSON *iface = iface_settings(root, el->string);
        if (!iface) return -1;
        cJSON *value = cJSON_CreateString(pool);
        cJSON *old = cJSON_GetObjectItem(iface, "nat-proxy-arp-pool");
        // An interface holds one pool, so a later element replaces an earlier one. As check_nat
        // handles "destination" before "source", the source section's pool stays when both name
        // the same interface.
        if (old ? !replace_in_place(iface, old, value) : !add(iface, "nat-proxy-arp-pool", value)) return -1;
    }
    return 0;
}

}  // namespace

// Removes "order" from the rule and turns it into the key: 10 gives "rule 10". An order that is
// missing or not a number gives an empty key.
std::string take_rule_key(cJSON *rule) {
    Owned order = detach(rule, "order");
    return cJSON_IsNumber(order.get()) ? format("rule %d", order->valueint) : std::string();
}

void convert_match(cJSON *match) {
    if (!match) return;
    change_protocol_id(match);
    rename_address_set(match, "source_address");
    rename_address_set(match, "destination_address");
    rename_port_set(match, "source_port");
    rename_port_set(match, "destination_port");
}

int check_nat(cJSON *root) {
    cJSON *nat = cJSON_GetObjectItem(root, "nat");
    for (const char *section : {"destination", "source"}) {
        cJSON *s = cJSON_GetObjectItem(nat, section);
        if (s && check_nats(root, s) != 0) return -1;
    }
    return 0;
}

}  // namespace zex::mig::from1
