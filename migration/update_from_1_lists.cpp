// Upgrade from format 1: the lists that format 1 stores as JSON arrays become
// objects keyed by element name, the form every later format and the load
// read.
#include <set>

#include "migration/update_from_1.hpp"

namespace zex::mig::from1 {

namespace {

// One array list: where it is, the path the load names it by, and the word
// of the key an element without a name gets (null where an element without a
// name cannot be kept: a user account of no name would log in as a name the
// file never gave).
struct ArrayList {
    std::initializer_list<const char *> at;
    const char *path;
    const char *unnamed;
};

const ArrayList array_lists[] = {
    {{"nat", "destination"}, "nat.destination.rulesets", "ruleset"},
    {{"nat", "source"}, "nat.source.rulesets", "ruleset"},
    {{"security", "ipsec"}, "security.ipsec.proposals", "proposal"},
    {{"security", "ipsec"}, "security.ipsec.vpns", "vpn"},
    {{"security", "ike"}, "security.ike.proposals", "proposal"},
    {{"security", "ike"}, "security.ike.policies", "policy"},
    {{"security", "ike"}, "security.ike.gateways", "gateway"},
    {{"dhcp-server"}, "dhcp-server.pools", "pool"},
    {{"access"}, "access.users", nullptr},
    {{"object-group"}, "object-group.services", "service"},
    {{"object-group"}, "object-group.networks", "network"},
};

const char *last_word(const char *path) {
    const char *dot = strrchr(path, '.');
    return dot ? dot + 1 : path;
}

// Keys each element by its "name" (taken out of the element); an element
// without one is keyed by the list's word and its place in the list, a key
// no named element holds. Named elements keep their names, so every
// reference to them stays true.
int key_by_name(cJSON *parent, const ArrayList &l) {
    const char *list_key = last_word(l.path);
    cJSON *list = cJSON_GetObjectItem(parent, list_key);
    if (!cJSON_IsArray(list)) return 0;
    std::set<std::string> names;
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        if (const char *n = text_of(el, "name")) names.insert(n);
    }
    Owned out(cJSON_CreateObject());
    if (!out) return -1;
    int place = 0;
    while (cJSON *e = list->child) {
        Owned item(cJSON_DetachItemViaPointer(list, e));
        ++place;
        Owned name = detach(item.get(), "name");
        std::string key;
        if (text(name.get())) {
            key = name->valuestring;
        } else if (l.unnamed) {
            for (int n = place; key.empty() || names.count(key); ++n) key = format("%s%d", l.unnamed, n);
            names.insert(key);
        } else {
            // The warning shows what the element held but its password.
            cJSON_DeleteItemFromObject(item.get(), "hash");
            left_out_json_value("update_from_1", format("%s[%d]", l.path, place - 1).c_str(), item.get(),
                                "an element without a name");
            continue;
        }
        if (!add(out.get(), key, std::move(item))) return -1;
    }
    return replace_in_place(parent, list, out.release()) ? 0 : -1;
}

}  // namespace

int key_lists(cJSON *root, const Report &) {
    for (const ArrayList &l : array_lists) {
        cJSON *parent = root;
        for (const char *k : l.at) parent = cJSON_GetObjectItem(parent, k);
        if (parent && key_by_name(parent, l) != 0) return -1;
    }
    return 0;
}

}  // namespace zex::mig::from1
