// Downgrade from format 15 to 14: the HTTP proxy's redirect ports go back to
// the BRAS proxy, default-route prefix entries become the prefix list's
// default-route filter, default-route prefix matches of route maps become
// default-route matches, and OpenVPN tunnels are removed.
#include "cjson_ext.h"
#include "migration/downgrade.hpp"
#include "migration/steps.h"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

// The BRAS path is made only once a redirect port is known to be there, so a tree without one
// gains no empty nodes. Returns -1 when the path cannot be made or a move fails.
int downgrade_proxy_to_14(cJSON *root) {
    cJSON *http = cJSON_GetObjectItem(root, "http-proxy");
    if (!has(http, "http-redirect-port") && !has(http, "https-redirect-port")) return 0;
    static const char *const proxy_path[] = {"bras-global", "brases", "1", "proxy", nullptr};
    cJSON *proxy = cJSON_CreateObjectsByPath(root, proxy_path);
    if (!zex::given(__func__, __LINE__, {{proxy, "bras_proxy"}})) return -1;
    struct Port {
        const char *key, *expr;
    };
    for (const Port &p : {Port{"http-redirect-port", "http_redirect_port"}, Port{"https-redirect-port", "https_redirect_port"}}) {
        // An absent port is skipped, so either one may move alone.
        if (has(http, p.key) && !cJSON_ObjectMove(http, proxy, p.key, nullptr)) return zex::null_line(__func__, __LINE__, p.expr, -1);
    }
    return 0;
}

int downgrade_pls_to_14(cJSON *pls, const char *entries_key, const char *default_route) {
    cJSON *pl;
    cJSON_ArrayForEach(pl, pls) {
        cJSON *entries = cJSON_GetObjectItem(pl, entries_key);
        if (!entries) continue;
        // The default-route entry is read before the loop below deletes it, since its own key
        // holds a slash too. An entry with is_permit gives "permit", one without it "deny".
        if (const cJSON *def = cJSON_GetObjectItem(entries, default_route)) {
            if (!add_text(pl, "def-route-filter", has(def, "is_permit") ? "permit" : "deny")) return -1;
        }
        ZEX_FOR_EACH_SAFE(entry, next, entries) {
            if (entry->string && strchr(entry->string, '/')) cJSON_Delete(cJSON_DetachItemViaPointer(entries, entry));
        }
    }
    return 0;
}

// The key names and the any-address of one family, so that one function can convert IPv4 and IPv6
// rules alike.
struct RouteMapFamily {
    const char *match, *address_match, *default_match, *any;
};
constexpr RouteMapFamily route_map_ipv4{"match-prefix", "match-address", "match-default-route", "0.0.0.0"};
constexpr RouteMapFamily route_map_ipv6{"match-ipv6-prefix", "match-ipv6-address", "match-ipv6-default-route", "::"};

int downgrade_route_map_rule_to_14(cJSON *rule, bool ipv4) {
    const RouteMapFamily &f = ipv4 ? route_map_ipv4 : route_map_ipv6;
    cJSON *match = cJSON_GetObjectItem(rule, f.match);
    // A rule that also matches by address is left untouched, its prefix match included.
    if (!match || has(rule, f.address_match)) return 0;
    const cJSON *address = cJSON_GetObjectItem(match, "address");
    if (!zex::given(__func__, __LINE__, {{address, "address"}})) return -1;
    const cJSON *len = cJSON_GetObjectItem(match, "prefix_len");
    if (!zex::given(__func__, __LINE__, {{len, "prefix_len"}})) return -1;
    if (same(text(address), f.any) && len->valueint == 0 && !add_true(rule, f.default_match)) return -1;
    drop(rule, f.match);
    return 0;
}

void downgrade_openvpns_to_14(cJSON *root) {
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    if (!tunnels) return;
    drop(tunnels, "openvpns");
    cJSON *ifaces = at(root, {"ip-interfaces", "ifaces"});
    ZEX_FOR_EACH_SAFE(iface, next, ifaces) {
        // Seven characters are compared, the length of "openvpn", so whatever follows in the name
        // does not matter.
        if (iface->string && strncmp(iface->string, "openvpn", 7) == 0) cJSON_Delete(cJSON_DetachItemViaPointer(ifaces, iface));
    }
}

}  // namespace

// Returns the format number reached, or -1 at the first failure. Conversions made before it stay
// in the tree, which is then part old, part new.
extern "C" int downgrade_to_14(cJSON *root) {
    if (downgrade_proxy_to_14(root) != 0) return -1;
    if (cJSON *routing = cJSON_GetObjectItem(root, "routing")) {
        if (cJSON *pls = cJSON_GetObjectItem(routing, "pls"); pls && downgrade_pls_to_14(pls, "ples", "0.0.0.0/0") != 0)
            return -1;
        if (cJSON *pls = cJSON_GetObjectItem(routing, "ipv6-pls"); pls && downgrade_pls_to_14(pls, "ipv6-ples", "::/0") != 0)
            return -1;
    }
    static const char *const rules_path[] = {"routing", "route_map_rules", nullptr};
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectByPath(root, rules_path)) {
        // A rule may hold a match of either family, so both are tried; the call for an absent one
        // returns 0 at once.
        if (downgrade_route_map_rule_to_14(rule, false) != 0 || downgrade_route_map_rule_to_14(rule, true) != 0) return -1;
    }
    downgrade_openvpns_to_14(root);
    return 14;
}
