// Upgrade from format 22: a VRF may no longer be named a, al or all in any
// letter case, since such names read as the keyword all. Such VRFs get
// underscores appended, and the new names are carried into every value and
// list key that names a VRF.
#include <algorithm>
#include <cctype>
#include <vector>

#include "migration/update_from_10_192.hpp"
#include "migration/update_from_22.hpp"

using namespace zex::mig;

namespace {

constexpr size_t ZEXconfig_VRF_NAME_LEN = 32;
constexpr std::string_view all_word = "all";

// 1 to 31 characters: the first three (or all, when fewer) are the letters of
// "all" in any case or underscores, and any further ones are underscores.
bool is_all_like(std::string_view n) {
    if (n.empty() || n.size() >= ZEXconfig_VRF_NAME_LEN) return false;
    for (size_t i = 0; i < n.size(); ++i) {
        const bool letter = i < all_word.size() && std::tolower(static_cast<unsigned char>(n[i])) == all_word[i];
        if (!letter && n[i] != '_') return false;
    }
    return true;
}

// a, al or all in any letter case.
bool reads_as_all(std::string_view n) {
    if (n.empty() || n.size() > all_word.size()) return false;
    for (size_t i = 0; i < n.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(n[i])) != all_word[i]) return false;
    return true;
}

struct Renames {
    std::vector<std::string> names, replacements;

    // The replacement of a listed name that changes, or null.
    const std::string *changed(std::string_view name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return replacements[i] == name ? nullptr : &replacements[i];
        return nullptr;
    }
};

bool taken(const Renames &r, const std::string &candidate) {
    return std::find(r.names.begin(), r.names.end(), candidate) != r.names.end() ||
           std::find(r.replacements.begin(), r.replacements.end(), candidate) != r.replacements.end();
}

// Underscores are appended until the name is no listed VRF and no new name
// given before it, so that two VRFs never end with the same name.
bool build_replacements(Renames &r) {
    for (const std::string &n : r.names) {
        std::string candidate = n;
        if (reads_as_all(n)) {
            candidate += '_';
            while (taken(r, candidate)) {
                if (candidate.size() + 1 >= ZEXconfig_VRF_NAME_LEN) {
                    ZEXlog_is_eq("vrf_22_get_replacement_list", __LINE__, "ZEXconfig_VRF_NAME_LEN",
                                 static_cast<long long>(candidate.size() + 1), ZEXconfig_VRF_NAME_LEN);
                    return false;
                }
                candidate += '_';
            }
        }
        r.replacements.push_back(candidate);
    }
    return true;
}

int change_valuestring(cJSON *list, const Renames &r, const char *key) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        cJSON *value = cJSON_GetObjectItem(el, key);
        const std::string *to = text(value) ? r.changed(text(value)) : nullptr;
        if (!to) continue;
        if (!replace_in_place(el, value, cJSON_CreateString(to->c_str()))) {
            zex::null_line(__func__, __LINE__, "new_instance_json");
            return -1;
        }
    }
    return 0;
}

int vrf_22_update_objs_valuestring(cJSON *root, const Renames &r) {
    // "access" "source-vrf" holds the VRF of each service directly.
    cJSON *source_vrf = at(root, {"access", "source-vrf"});
    ZEX_FOR_EACH_SAFE(m, next, source_vrf) {
        const std::string *to = text(m) ? r.changed(text(m)) : nullptr;
        if (to && !replace_in_place(source_vrf, m, cJSON_CreateString(to->c_str()))) return -1;
    }
    if (change_valuestring(at(root, {"tunnels", "gres"}), r, "tunnel-source") != 0) return -1;
    static const std::initializer_list<const char *> lists[] = {
        {"access", "das-servers"}, {"dhcp-server", "pools"}, {"dhcp6-server", "pools"}, {"interfaces", "loopbacks"},
        {"interfaces", "modems"},  {"interfaces", "ports"},  {"interfaces", "qinqs"},  {"interfaces", "trunks"},
        {"security", "zones"},     {"sla", "tests"},        {"snmp-server", "users"}, {"syslog", "hosts"},
        {"tracking", "conditions"}, {"tunnels", "gres"},    {"tunnels", "l2tps"},     {"tunnels", "lts"},
        {"tunnels", "openvpns"},   {"tunnels", "pppoes"},   {"tunnels", "pptps"},     {"tunnels", "subs"},
        {"security", "ipsec", "vpns"}, {"nat", "source", "rulesets"}, {"nat", "destination", "rulesets"}, {"bridges"},
    };
    for (const auto &path : lists) {
        if (change_valuestring(at(root, path), r, "vrf-instance") != 0) {
            ZEXlog_is_eq("vrf_22_update_objs_valuestring", __LINE__, "-1", -1, -1);
            return -1;
        }
    }
    return 0;
}

int vrf_22_rename_obj(cJSON *item, const Renames &r, size_t first_word) {
    if (!zex::given(
            __func__, __LINE__, {{item, "item_json"}})) {
        return -1;
    }
    const std::string_view key = item->string ? item->string : "";
    std::vector<std::string_view> before;
    size_t i = 0, index = 0;
    while (i < key.size()) {
        while (i < key.size() && key[i] == ' ') ++i;
        if (i >= key.size()) break;
        size_t j = key.find(' ', i);
        if (j == std::string_view::npos) j = key.size();
        const std::string_view word = key.substr(i, j - i);
        if (index++ >= first_word) {
            if (const std::string *to = r.changed(word)) {
                std::string out;
                for (std::string_view b : before) out.append(b).append(" ");
                out.append(*to);
                std::string_view rest = key.substr(j);
                rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
                if (!rest.empty()) out.append(" ").append(rest);
                rename_json_attr(item, out.c_str());
                return 0;
            }
            // A listed name that keeps its name ends the search too.
            if (std::find(r.names.begin(), r.names.end(), word) != r.names.end()) return 0;
        }
        before.push_back(word);
        i = j;
    }
    return 0;
}

int rename_keys(cJSON *list, const Renames &r, size_t first_word) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) if (vrf_22_rename_obj(el, r, first_word) != 0) return -1;
    return 0;
}

int vrf_22_update_objs_names(cJSON *root, const Renames &r) {
    if (rename_keys(at(root, {"snmp-server", "communities"}), r, 2) != 0) return -1;
    static const std::initializer_list<const char *> lists[] = {
        {"snmp-server", "sinks"},       {"access", "ldap-servers"},   {"access", "radius-servers"},
        {"access", "tacacs-servers"},   {"dns", "servers"},           {"tracking", "conditions"},
        {"netflow", "hosts"},           {"ntp", "ntp_remote_peers"},  {"routing", "bfd_neighbors"},
        {"routing", "bgps"},            {"routing", "ipv6_ospfs"},    {"routing", "isises"},
        {"routing", "ospfs"},           {"routing", "static_routes"}, {"bras-global", "brases"},
        {"dhcp-server", "failovers"},   {"sla", "responders"},        {"system", "arp", "static-arps"},
        {"system", "ipv6-nd", "static-nds"}, {"zabbix-proxies"},      {"tftp-servers"},
        {"zabbixes"},                   {"vrfs"},
    };
    for (const auto &path : lists)
        if (rename_keys(at(root, path), r, 0) != 0) return -1;
    return 0;
}

}  // namespace

namespace zex::mig::from22 {

int update_vrfs_from_22(cJSON *root) {
    Renames r;
    cJSON *vrf;
    cJSON_ArrayForEach(vrf, cJSON_GetObjectItem(root, "vrfs")) if (vrf->string && is_all_like(vrf->string)) r.names.emplace_back(vrf->string);
    if (r.names.empty()) return 0;
    if (!build_replacements(r)) return -1;
    return vrf_22_update_objs_valuestring(root, r) == 0 && vrf_22_update_objs_names(root, r) == 0 ? 0 : -1;
}

}  // namespace zex::mig::from22
