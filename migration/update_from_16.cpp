// Upgrade from format 16: the IPv6 BFD flags and the passive BFD setting go,
// SNMP communities become one element per source restriction, and route-map
// prefix matches keep the address without its length.
#include <array>

#include "cjson_ext.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int remove_bfd_from_16(cJSON *root) {
    static const char *const ifaces_path[] = {"ip-interfaces", "ifaces", nullptr};
    cJSON *iface;
    cJSON_ArrayForEach(iface, cJSON_GetObjectByPath(root, ifaces_path)) drop(iface, "ipv6_bfd");
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    drop(routing, "ipv6_bfd");
    drop(cJSON_GetObjectItem(routing, "bfd"), "passive");
    return 0;
}

// The fields of a format 16 community key, their widths and defaults.
enum Field { NAME, ACCESS, THIRD, IPV4, IPV6, CLIENTS, SEVENTH, EIGHTH, FIELDS };
constexpr std::array<size_t, FIELDS> widths = {515, 2, 31, 45, 45, 31, 3, 31};
constexpr std::array<const char *, FIELDS> defaults = {"", "ro", "", "", "", "", "any", "1"};
constexpr size_t required_fields = 7;
constexpr size_t prefix_size = 638;

// The new keys of one community, or an empty list when its key is refused.
std::vector<std::string> community_keys(const char *key) {
    const auto w = words(key ? key : "");
    if (w.size() < required_fields) {
        log_is_lt("update_snmp_server_community_from_16", __LINE__, "rc", static_cast<long long>(w.size()),
                  static_cast<long long>(required_fields));
        return {};
    }
    std::array<std::string, FIELDS> f;
    for (size_t i = 0; i < FIELDS; ++i) {
        f[i] = i < w.size() ? w[i] : defaults[i];
        // A longer word would be split across two fields and shift the rest.
        if (f[i].size() > widths[i]) {
            ZEX_LOG_ERR("<%s:%d> community field %zu is too long", "update_snmp_server_community_from_16", __LINE__, i + 1);
            return {};
        }
    }
    const std::string prefix = format("%s %s %s %s %s ", f[NAME].c_str(), f[ACCESS].c_str(), f[THIRD].c_str(),
                                      f[SEVENTH].c_str(), f[EIGHTH].c_str());
    if (!fits(prefix, prefix_size)) {
        zex::null_line("update_snmp_server_community_from_16", __LINE__, "end");
        return {};
    }
    std::vector<std::string> keys;
    if (f[IPV4] != "0.0.0.0") keys.push_back(prefix + "IPv4 " + f[IPV4]);
    if (f[IPV6] != "::/0") keys.push_back(prefix + "IPv6 " + f[IPV6]);
    if (!f[CLIENTS].starts_with('1')) keys.push_back(prefix + "client-list " + f[CLIENTS]);
    if (keys.empty()) keys.push_back(prefix + "any");
    return keys;
}

int update_snmp_server_community_from_16(cJSON *root) {
    cJSON *snmp = cJSON_GetObjectItem(root, "snmp-server");
    cJSON *old = cJSON_GetObjectItem(snmp, "communities");
    if (!old) return 0;
    Owned fresh(cJSON_CreateObject());
    if (!fresh) return -1;
    cJSON *c;
    cJSON_ArrayForEach(c, old) {
        const auto keys = community_keys(c->string);
        if (keys.empty()) return -1;
        for (const std::string &k : keys)
            if (!cJSON_AddObjectToObject(fresh.get(), k.c_str())) return -1;
    }
    return replace_in_place(snmp, old, fresh.release()) ? 0 : -1;
}

// Cuts the prefix length off the match's address.
int strip_prefix_length(cJSON *match) {
    cJSON *address = cJSON_GetObjectItem(match, "address");
    if (!zex::given(
            "update_route_map_rule_from_16", __LINE__, {{address, "address"}})) {
        return -1;
    }
    if (!cJSON_IsString(address)) return 0;
    const std::string_view a = address->valuestring;
    const size_t slash = a.rfind('/');
    if (slash == std::string_view::npos) return 0;
    return replace_in_place(match, address, cJSON_CreateString(std::string(a.substr(0, slash)).c_str())) ? 0 : -1;
}

int update_route_map_from_16(cJSON *root) {
    static const char *const rules_path[] = {"routing", "route_map_rules", nullptr};
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectByPath(root, rules_path)) {
        for (const char *key : {"match-ipv6-prefix", "match-prefix"})
            if (cJSON *m = cJSON_GetObjectItem(rule, key); m && strip_prefix_length(m) != 0) return -1;
    }
    return 0;
}

constexpr Edit edits[] = {
    {remove_bfd_from_16, "remove_bfd_from_16"},
    {update_snmp_server_community_from_16, "update_snmp_server_community_from_16"},
    {update_route_map_from_16, "update_route_map_from_16"},
};

}  // namespace

extern "C" int update_from_16(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_16", edits) == 0 ? 17 : -1;
}

// What the step reads of a stored file of format 16 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"snmp-server.communities[c ro 1 192.0.2.1 2001:db8::1 1 v2c 1]", R"({})"},
    {"snmp-server.communities[public ro 1 0.0.0.0 ::/0 1 any 1]", R"({})"},
    {"routing.ipv6_bfd", R"(true)"},
    {"routing.bfd", R"({"passive":true})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"snmp-server.communities[c ro 1 v2c 1 IPv4 192.0.2.1]", R"({})"},
    {"snmp-server.communities[public ro 1 any 1 any]", R"({})"},
    {"routing.route_map_rules[rm1 10].match-prefix", R"({"address":"10.0.0.0","prefix_len":8})"},
    {"snmp-server.communities[c ro 1 v2c 1 IPv6 2001:db8::1]", R"({})"},
};

const zex::mig::StepForms kStepForms{16, kStepReads, kStepWrites};

}  // namespace
