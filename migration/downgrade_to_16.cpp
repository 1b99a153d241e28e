// Downgrade from format 17 to 16: SNMP communities get the eight-word key,
// route-map prefix matches keep their prefix length inside the address text,
// and bridge MTUs come down to those of their member interfaces.
#include <cstdio>

#include "core/key_scan.hpp"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

// "<name> [<access> <view> <4th> <5th>] <source kind> <source value>"
std::optional<std::string> community_key_16(const char *key) {
    char name[516] = "", access[3] = "ro", view[32] = "", fourth[4] = "any", fifth[32] = "1", kind[12] = "",
         value[46] = "";
    const int rc =
        key ? zex::core::KeyScan(key).word(name).word(access).word(view).word(fourth).word(fifth).word(kind).word(value).result() : 0;
    if (rc < 6) {
        zex::mig::log_is_lt("downgrade_snmp_server_community_to_16", __LINE__, "rc", rc, 6);
        return std::nullopt;
    }
    if (rc == 6 && same(kind, "any")) return format("%s %s %s 0.0.0.0 ::/0 1 %s %s", name, access, view, fourth, fifth);
    auto source = [&](const char *k, const char *otherwise) { return same(kind, k) ? value : otherwise; };
    return format("%s %s %s %s %s %s %s %s", name, access, view, source("IPv4", "0.0.0.0"), source("IPv6", "::/0"),
                  source("client-list", "1"), fourth, fifth);
}

int downgrade_snmp_server_community_to_16(cJSON *root) {
    cJSON *communities = at(root, {"snmp-server", "communities"});
    if (!communities) return 0;
    // The new list is built apart and swapped in at the end, so a bad key leaves the old list
    // whole. Each new element is an empty object: its key carries all that is kept.
    Owned rewritten(cJSON_CreateObject());
    if (!zex::given(__func__, __LINE__, {{rewritten, "new_communities_json"}})) return -1;
    cJSON *c;
    cJSON_ArrayForEach(c, communities) {
        // Keys are kept whole: a cut community name would be another community.
        const std::optional<std::string> key = community_key_16(c->string);
        if (!key) return -1;
        if (!cJSON_AddObjectToObject(rewritten.get(), key->c_str())) return zex::null_line(__func__, __LINE__, "new_community_json", -1);
    }
    return replace_in_place(cJSON_GetObjectItem(root, "snmp-server"), communities, rewritten.release()) ? 0 : -1;
}

int downgrade_route_map_rule_to_16(cJSON *rule, bool ipv4) {
    cJSON *match = cJSON_GetObjectItem(rule, ipv4 ? "match-prefix" : "match-ipv6-prefix");
    if (!match) return 0;
    const char *address = text_of(match, "address");
    if (!zex::given(__func__, __LINE__, {{address, "address"}})) return -1;
    const cJSON *len = cJSON_GetObjectItem(match, "prefix_len");
    if (!zex::given(__func__, __LINE__, {{len, "prefix_len"}})) return -1;
    const std::string prefix = format("%s/%d", address, len->valueint);
    drop(match, "address");
    if (!add_text(match, "address", prefix.c_str())) return zex::null_line(__func__, __LINE__, "new_address", -1);
    return 0;
}

// Bounds the table of smallest MTUs: groups 0 to 499 are recorded, and both loops check the range
// before they index it.
constexpr int bridge_groups = 500;

// Bridges take the smallest MTU of their enabled member interfaces.
int downgrade_bridges_mtu_to_16(cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    if (!interfaces) return 0;
    int smallest[bridge_groups] = {};  // 0: none recorded
    cJSON *list;
    cJSON_ArrayForEach(list, interfaces) {
        cJSON *iface;
        // A node that is no object gives null here, and the inner loop then runs zero times.
        cJSON *members = cJSON_IsObject(list) ? list : nullptr;
        cJSON_ArrayForEach(iface, members) {
            const cJSON *group = cJSON_GetObjectItem(iface, "bridge_group");
            const cJSON *mtu = cJSON_GetObjectItem(iface, "mtu");
            if (!cJSON_IsNumber(group) || !cJSON_IsNumber(mtu)) continue;
            if (group->valueint < 0 || group->valueint >= bridge_groups) continue;
            int &m = smallest[group->valueint];
            // MTUs 1500, 1400 and 9000 in one group leave 1400.
            if (m == 0 || mtu->valueint < m) m = mtu->valueint;
        }
    }
    cJSON *bridge;
    cJSON_ArrayForEach(bridge, cJSON_GetObjectItem(root, "bridges")) {
        int n = 0;
        if (!bridge->string || zex::core::KeyScan(bridge->string).lit("bridge ").num(n).count() != 1) return -1;
        // The bridge's own enable decides: without it, or with false, the bridge keeps its MTU.
        const cJSON *enable = cJSON_GetObjectItem(bridge, "enable");
        if (!enable || cJSON_IsFalse(enable)) continue;
        const int recorded = n >= 0 && n < bridge_groups ? smallest[n] : 0;
        if (recorded == 0) continue;
        const cJSON *mtu = cJSON_GetObjectItem(bridge, "mtu");
        // The MTU is only ever lowered: with 1400 recorded, a bridge at 1500 goes to 1400 and one
        // at 1300 stays. A bridge with no MTU takes the recorded one.
        if (mtu && recorded >= mtu->valueint) continue;
        // Adding to a cJSON object does not replace a member of the same key, so the old one goes
        // first.
        drop(bridge, "mtu");
        if (!add_number(bridge, "mtu", recorded)) return -1;
    }
    return 0;
}

}  // namespace

extern "C" int downgrade_to_16(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (downgrade_snmp_server_community_to_16(root) != 0) return -1;
        cJSON *rule;
        cJSON_ArrayForEach(rule, at(root, {"routing", "route_map_rules"})) {
            if (downgrade_route_map_rule_to_16(rule, false) != 0 || downgrade_route_map_rule_to_16(rule, true) != 0) return -1;
        }
        if (downgrade_bridges_mtu_to_16(root) != 0) return -1;
        return 16;
    });
}
