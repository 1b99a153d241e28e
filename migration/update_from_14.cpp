// Upgrade from format 14: the BRAS proxy's redirect ports move to the HTTP
// proxy, the default-route filter of prefix lists becomes a default-route
// prefix entry, and default-route matches of route maps become prefix
// matches.
#include "cjson_ext.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// Rewrites three separate parts of the configuration tree in place: proxy redirect ports, prefix
// lists and route-map rules. update_from_14 hands the edits table to run_edits and answers 15 on
// success or -1 on failure. The edits share no state but the tree, and none reads what another
// writes. Each returns 0 when it finds nothing to convert and -1 when a node cannot be made, in
// which case changes already made stay in the tree.
int update_proxy_from_14(cJSON *root) {
    static const char *const proxy_path[] = {"bras-global", "brases", "1", "proxy", nullptr};
    cJSON *proxy = cJSON_GetObjectByPath(root, proxy_path);
    // Leaving here when neither port is set keeps an empty "http-proxy" object from being added to
    // the configuration.
    if (!has(proxy, "http-redirect-port") && !has(proxy, "https-redirect-port")) return 0;
    cJSON *http = cJSON_GetObjectItem(root, "http-proxy");
    if (!http) http = cJSON_AddObjectToObject(root, "http-proxy");
    if (!zex::given(__func__, __LINE__, {{http, "http_proxy"}})) {
        return -1;
    }
    struct Port {
        const char *key, *expr;
    };
    // An "http-proxy" that was already there is reused, so its other settings stay. Each port is
    // optional and moves on its own; the second name of each pair only serves the log line.
    for (const Port &p : {Port{"http-redirect-port", "http_redirect_port"}, Port{"https-redirect-port", "https_redirect_port"}}) {
        if (has(proxy, p.key) && !cJSON_ObjectMove(proxy, http, p.key, nullptr)) {
            zex::null_line(__func__, __LINE__, p.expr);
            return -1;
        }
    }
    return 0;
}

struct Family {
    const char *lists, *entries, *prefix;
};
constexpr Family pl_families[] = {{"pls", "ples", "0.0.0.0/0"}, {"ipv6-pls", "ipv6-ples", "::/0"}};

int update_pls_from_14(cJSON *root) {
    for (const Family &f : pl_families) {
        cJSON *pl;
        cJSON_ArrayForEach(pl, at(root, {"routing", f.lists})) {
            const cJSON *filter = cJSON_GetObjectItem(pl, "def-route-filter");
            if (!filter) continue;
            cJSON *ples = cJSON_GetObjectItem(pl, f.entries);
            // A list may hold the filter and no entries at all, so the container is made on
            // demand.
            if (!ples) ples = cJSON_AddObjectToObject(pl, f.entries);
            if (!zex::given(__func__, __LINE__, {{ples, "ples"}})) {
                return -1;
            }
            cJSON *ple = cJSON_AddObjectToObject(ples, f.prefix);
            if (!zex::given(
                    __func__, __LINE__, {{ple, "ple"}})) {
                return -1;
            }
            if (!add_true(ple, "is_prefix")) {
                zex::null_line(__func__, __LINE__, "is_prefix");
                return -1;
            }
            const char *action = text(filter);
            // Denial is expressed by leaving is_permit out: "deny", or any value other than
            // "permit", yields an entry with is_prefix alone.
            if (action && strcmp(action, "permit") == 0 && !add_true(ple, "is_permit")) {
                zex::null_line(__func__, __LINE__, "is_permit");
                return -1;
            }
            // The filter goes last because filter and action are still read above; an earlier
            // failure leaves the old setting in the list. Only a child of pl is removed, so the
            // loop over the lists can go on.
            drop(pl, "def-route-filter");
        }
    }
    return 0;
}

// Ties the old default-route match of one address family to the address match that takes
// precedence over it, the prefix match that replaces it and the address written there.
struct DefaultRoute {
    const char *match, *address_match, *prefix_match, *any;
};
constexpr DefaultRoute default_routes[] = {
    {"match-ipv6-default-route", "match-ipv6-address", "match-ipv6-prefix", "::"},
    {"match-default-route", "match-address", "match-prefix", "0.0.0.0"},
};

int update_route_map_rule_from_14(cJSON *rule) {
    for (const DefaultRoute &d : default_routes) {
        if (!has(rule, d.match)) continue;
        drop(rule, d.match);
        // The old match is already gone here, so a rule that also matches on an address loses its
        // default-route match without a replacement. The check is per family: "match-address" does
        // not stop the IPv6 conversion.
        if (has(rule, d.address_match)) continue;
        cJSON *prefix = cJSON_AddObjectToObject(rule, d.prefix_match);
        if (!zex::given(
                __func__, __LINE__, {{prefix, "match_prefix"}})) {
            return -1;
        }
        if (!add_text(prefix, "address", d.any)) {
            zex::null_line(__func__, __LINE__, "address");
            return -1;
        }
        if (!add_number(prefix, "prefix_len", 0)) {
            zex::null_line(__func__, __LINE__, "prefix_len");
            return -1;
        }
    }
    return 0;
}

// Stops at the first rule that fails; rules before it stay converted. A tree without route-map
// rules gives the loop nothing to do and counts as success.
int update_route_map_from_14(cJSON *root) {
    static const char *const rules_path[] = {"routing", "route_map_rules", nullptr};
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectByPath(root, rules_path)) if (update_route_map_rule_from_14(rule) != 0) return -1;
    return 0;
}

// The quoted names are plain text, not derived from the functions: the prefix-list edit runs as
// "update_ip_prefix_from_14".
constexpr Edit edits[] = {
    {update_proxy_from_14, "update_proxy_from_14"},
    {update_pls_from_14, "update_ip_prefix_from_14"},
    {update_route_map_from_14, "update_route_map_from_14"},
};

}  // namespace

extern "C" int update_from_14(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_14", edits) == 0 ? 15 : -1;
}

// What the step reads of a stored file of format 14 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.pls[pl1]", R"({"def-route-filter":"permit"})"},
    {"routing.route_map_rules[rm1 10]", R"({"match-default-route":true})"},
    {"bras-global.brases[1].proxy", R"({"http-redirect-port":8080,"https-redirect-port":8443})"},
    {"routing.ipv6-pls[pl6]", R"({"def-route-filter":"deny"})"},
};

// The "deny" list pl6 shows the entry without is_permit, and the emptied proxy object shows that
// the ports move while their old parent stays.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.pls[pl1].ples[0.0.0.0/0]", R"({"is_prefix":true,"is_permit":true})"},
    {"routing.route_map_rules[rm1 10].match-prefix", R"({"address":"0.0.0.0","prefix_len":0})"},
    {"bras-global.brases[1].proxy", R"({})"},
    {"routing.ipv6-pls[pl6].ipv6-ples[::/0]", R"({"is_prefix":true})"},
    {"http-proxy", R"({"http-redirect-port":8080,"https-redirect-port":8443})"},
};

const zex::mig::StepForms kStepForms{14, kStepReads, kStepWrites};

}  // namespace
