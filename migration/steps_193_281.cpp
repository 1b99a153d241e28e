// Editing tools of the upgrade steps from format 193 on.
#include "migration/steps_193_281.hpp"

#include "cjson_ext.h"
#include "network.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include "core/key_scan.hpp"

namespace zex::mig {

// Takes at most seven keys, because the last of the eight slots must stay null to end the path. A
// null key is refused, as it would end the path early and yield a parent instead of the wanted
// item.
cJSON *at(const cJSON *obj, std::initializer_list<const char *> keys) {
    std::array<const char *, 8> path{};
    if (keys.size() >= path.size() || std::find(keys.begin(), keys.end(), nullptr) != keys.end()) return nullptr;
    std::copy(keys.begin(), keys.end(), path.begin());
    return cJSON_GetObjectByPath(const_cast<cJSON *>(obj), path.data());
}

bool put(cJSON *obj, const char *key, cJSON *item) { return set_json_member(obj, key, item) == 0; }

void rename_member(cJSON *obj, cJSON *item, const char *new_key) {
    if (!item || !new_key) return;
    // The iterator has already saved the next member, so deleting this one is allowed. The item is
    // spared by pointer, so renaming it to the key it already has does not delete it.
    for (cJSON *m : members(obj))
        if (m != item && m->string && strcmp(m->string, new_key) == 0) cJSON_Delete(cJSON_DetachItemViaPointer(obj, m));
    rename_json_attr(item, new_key);
}

void rename_key(cJSON *obj, const char *old_key, const char *new_key) {
    // cJSON_GetObjectItem ignores case, so a member "Name" is also found for "name".
    if (cJSON *item = cJSON_GetObjectItem(obj, old_key)) rename_member(obj, item, new_key);
}

void drop_overridden_members(cJSON *obj) {
    for (cJSON *m : members(obj)) {
        // With a=1, b=2, a=3 the first a goes and b=2, a=3 remain. The break is needed because m
        // has just been freed.
        for (const cJSON *later = m->next; later; later = later->next) {
            if (later->string && m->string && strcmp(later->string, m->string) == 0) {
                cJSON_Delete(cJSON_DetachItemViaPointer(obj, m));
                break;
            }
        }
    }
}

bool ip4_prefix_has_address(const char *prefix_text, const char *address) {
    if (!prefix_text || !address) return false;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    // Compares text, so the address must be spelled as the network library prints it.
    return network_ip_parse_prefix(prefix_text, &prefix) == 0 && network_ip_prefix_is_ip4(&prefix) &&
           same_text(network_ip_stringize_address_static(network_ip_prefix_get_address(&prefix)), address);
}

int update_rule_match(cJSON *criterion, const char *old_key, const char *data_type) {
    cJSON *old = cJSON_GetObjectItem(criterion, old_key);
    // An absent old key counts as success, with nothing to convert.
    if (!old) return 0;
    const char *value = text(old);
    if (!value) return -1;
    // "any" needs no data; a value "servers" with type "object-group" becomes data_type
    // "object-group" and data "servers".
    if (strcmp(value, "any") == 0) {
        if (!put_string(criterion, "data_type", "any")) return -1;
    } else if (!put_string(criterion, "data_type", data_type) || !put_string(criterion, "data", value)) {
        return -1;
    }
    // The old member goes last, since value points into its text.
    cJSON_DeleteItemFromObject(criterion, old_key);
    return 0;
}

std::string rule_match_text(const cJSON *criterion) {
    const char *type = text_of(criterion, "data_type");
    const char *data = text_of(criterion, "data");
    if (same_text(type, "any")) return "any";
    if (!type || !data || !*data) return "";
    if (strcmp(type, "object-group") == 0) {
        constexpr const char kNetwork[] = "network ";
        // The word is dropped only when a name follows: "network LAN" gives "object-group LAN",
        // while a group called just "network" keeps its name.
        if (strncmp(data, kNetwork, sizeof kNetwork - 1) == 0 && data[sizeof kNetwork - 1])
            data += sizeof kNetwork - 1;
        return std::string("object-group ") + data;
    }
    if (strcmp(type, "mac") == 0 || strcmp(type, "prefix") == 0 || strcmp(type, "address-range") == 0) return data;
    return "";
}

int rule_match_to_text(cJSON *match, const std::string &path) {
    for (cJSON *c : members(match)) {
        // Criteria already in text form are passed over, so a second run changes nothing.
        if (!cJSON_IsObject(c) || !cJSON_GetObjectItem(c, "data_type")) continue;
        const std::string t = rule_match_text(c);
        if (t.empty()) {
            char *held = cJSON_PrintUnformatted(c);
            ZEX_LOG_ERR("<%s> %s.%s: match criterion %s has no current form", __func__, path.c_str(), c->string,
                        held ? held : "");
            free(held);
            return -1;
        }
        cJSON *item = cJSON_CreateString(t.c_str());
        // replace_in_place frees the criterion and keeps its key; on failure it frees the new
        // item. Criteria converted earlier stay converted.
        if (!item || !replace_in_place(match, c, item)) return -1;
    }
    return 0;
}

int rules_match_to_text(cJSON *root) {
    const std::string zone_pairs = "security.zone-pair-rules";
    for (cJSON *rule : members(at(root, {"security", "zone-pair-rules"})))
        if (cJSON *match = cJSON_GetObjectItem(rule, "match"))
            if (rule_match_to_text(match, element_path(zone_pairs, rule->string) + ".match") != 0) return -1;
    for (const char *kind : {"source", "destination"})
        for (cJSON *ruleset : members(at(root, {"nat", kind, "rulesets"}))) {
            // Builds the path for the log, such as nat.source.rulesets["r1"].rules, to which each
            // rule adds ["rule 1"].match.
            const std::string rules = std::string("nat.") + kind + element_path(".rulesets", ruleset->string) + ".rules";
            for (cJSON *rule : members(cJSON_GetObjectItem(ruleset, "rules")))
                if (cJSON *match = cJSON_GetObjectItem(rule, "match"))
                    if (rule_match_to_text(match, element_path(rules, rule->string) + ".match") != 0) return -1;
        }
    return 0;
}

const char *access_address_type(const char *subnet) {
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    // The separator alone does not decide, the parse must succeed too: a group named "my-group"
    // fails as a range and stays an object group, and so does a bare address without a slash. The
    // subnet must not be null.
    if (strchr(subnet, '/') && network_ip_parse_prefix(subnet, &prefix) == 0) return "prefix";
    network_ip_address_range_t range;
    if (strchr(subnet, '-') && network_ip_address_range_parse(subnet, &range) == 0) return "address-range";
    return "object-group";
}

std::string ospf_network_key(const char *key) {
    constexpr const char kWord[] = "network ";
    if (!key) return "";
    return strncmp(key, kWord, sizeof kWord - 1) == 0 ? key : kWord + std::string(key);
}

int is_unit_object(const char *obj_str) {
    if (!zex::given(
            __func__, __LINE__, {{obj_str, "obj_str"}})) {
        return -1;
    }
    // -1 stands for no unit read, so a key whose number reads as -1 also answers 0. Text after the
    // number is not checked.
    int unit = -1;
    return zex::core::KeyScan(obj_str).lit("u").num(unit).count() == 1 && unit != -1 ? 1 : 0;
}

}  // namespace zex::mig
