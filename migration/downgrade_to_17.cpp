// Downgrade from format 18 to 17: bridge protection becomes the forwarding
// switch, BGP keys get their underscore spelling back, and the address-family
// settings of BGP instances and neighbours return into them; the alarm
// enable field closes the place of code 43.
#include <cstdio>
#include <string>
#include <string_view>

#include "cjson_ext.h"
#include "core/key_scan.hpp"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

// Both "local" and "radius" turn on forward-disable, so which of them it was cannot be told
// afterwards. A bridge with another mode just loses the key.
int downgrade_bridges_to_17(cJSON *root) {
    cJSON *bridge;
    cJSON_ArrayForEach(bridge, cJSON_GetObjectItem(root, "bridges")) {
        if (!has(bridge, "protected-mode")) continue;
        const char *mode = text_of(bridge, "protected-mode");
        // mode points into the member dropped below, so it is compared first.
        if ((same(mode, "local") || same(mode, "radius")) && !add_true(bridge, "forward-disable"))
            return zex::null_line(__func__, __LINE__, "forward_disable", -1);
        drop(bridge, "protected-mode");
    }
    return 0;
}

constexpr const char *bgp_instance_keys[] = {"router-id", "rr-cluster-id", "auth-algorithm"};
constexpr const char *bgp_neighbor_keys[] = {"is-rr-client", "update-source", "bfd-enable", "auth-algorithm"};
// Used for groups alone: neighbours get these filters, already underscored, through
// bgp_af_neighbor_copies.
constexpr const char *bgp_group_filter_keys[] = {"in-pl", "out-pl", "in-route-map", "out-route-map"};

// Only the listed keys are touched, but in those every hyphen changes: "is-rr-client" becomes
// "is_rr_client". A member that lacks a key is passed over, and a null list does nothing.
void rename_keys_to_underscore(cJSON *list, std::span<const char *const> keys) {
    cJSON *member;
    cJSON_ArrayForEach(member, list) {
        for (const char *k : keys) {
            cJSON *item = cJSON_GetObjectItem(member, k);
            if (!item || !item->string) continue;
            std::string renamed = item->string;
            for (char &ch : renamed)
                if (ch == '-') ch = '_';
            rename_json_attr(item, renamed.c_str());
        }
    }
}

constexpr const char *bgp_af_members[] = {"networks",     "redist_bgps",   "redist_ospfs",
                                          "redist_rip",   "redist_static", "redist_connected"};

// An address family keys its networks "network <prefix>"; the instance of
// format 17 keys them by the bare prefix.
void unprefix_networks(cJSON *networks) {
    constexpr std::string_view lead = "network ";
    cJSON *n;
    cJSON_ArrayForEach(n, networks) {
        // Keys without the lead stay, so networks already keyed by a bare prefix can pass through
        // here again.
        if (!n->string || !std::string_view(n->string).starts_with(lead)) continue;
        const std::string prefix(n->string + lead.size());
        rename_json_attr(n, prefix.c_str());
    }
}

// Folds each address family into its BGP instance. With either list absent nothing is changed. The
// family list is dropped only after all its elements have found their instance; a failure before
// that returns -1 with the earlier ones already moved.
int remove_routing_bgp_afs_16(cJSON *routing) {
    cJSON *bgps = cJSON_GetObjectItem(routing, "bgps");
    cJSON *afs = cJSON_GetObjectItem(routing, "bgp-afs");
    if (!bgps || !afs) return 0;
    cJSON *af;
    cJSON_ArrayForEach(af, afs) {
        // The instance's key is the tail of the family's key from "bgp" on, so a VRF that follows
        // the number stays part of the look-up.
        const char *bgp_str = af->string ? strstr(af->string, "bgp") : nullptr;
        if (!zex::given(__func__, __LINE__, {{bgp_str, "bgp_str"}})) return -1;
        cJSON *bgp = cJSON_GetObjectItem(bgps, bgp_str);
        if (!zex::given(__func__, __LINE__, {{bgp, "bgp"}})) return -1;
        // The result is not looked at: a family need not hold every one of these members.
        for (const char *k : bgp_af_members) cJSON_ObjectMove(af, bgp, k, nullptr);
        unprefix_networks(cJSON_GetObjectItem(bgp, "networks"));
    }
    drop(routing, "bgp-afs");
    return 0;
}

// A null "to" means that the key has the same spelling in both formats.
struct Copy {
    const char *from, *to;
};
constexpr Copy bgp_af_neighbor_copies[] = {
    {"remove-private-as", nullptr}, {"preference", nullptr},       {"in-pl", "in_pl"},
    {"out-pl", "out_pl"},           {"in-route-map", "in_route_map"}, {"out-route-map", "out_route_map"},
    {"next-hop-self", nullptr},     {"default-originate", nullptr}, {"flow-spec-enable", nullptr},
};

int remove_routing_bgp_af_neighbors_16(cJSON *routing) {
    cJSON *af_neighbors = cJSON_GetObjectItem(routing, "bgp-af-neighbors");
    cJSON *neighbors = cJSON_GetObjectItem(routing, "bgp-neighbors");
    if (!af_neighbors || !neighbors) return 0;
    cJSON *n;
    cJSON_ArrayForEach(n, af_neighbors) {
        char address[46] = "", af[14] = "", bgp[11] = "", vrf[32] = "";
        const int count =
            n->string ? zex::core::KeyScan(n->string).lit("neighbor ").word(address).lit(" af ").word(af).lit(" bgp ").word(bgp).lit(" vrf ").word(vrf).result()
                      : 0;
        // Address, family and BGP number are required; the VRF is optional and makes the fourth.
        if (count < 3) return zex::mig::log_is_lt(__func__, __LINE__, "count", count, 3), -1;
        const bool with_vrf = count == 4;
        const std::string key = format("%s %s%s%s", address, bgp, with_vrf ? " vrf " : "", with_vrf ? vrf : "");
        cJSON *neighbor = cJSON_GetObjectItem(neighbors, key.c_str());
        if (!zex::given(__func__, __LINE__, {{neighbor, "bgp_neighbor"}})) return -1;
        for (const Copy &c : bgp_af_neighbor_copies) cJSON_ObjectCopy(n, neighbor, c.from, c.to, 0);
    }
    drop(routing, "bgp-af-neighbors");
    return 0;
}

}  // namespace

extern "C" int downgrade_to_17(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (downgrade_bridges_to_17(root) != 0) return -1;
        // The upgrade from 17 opens alarm code 43.
        if (close_alarm_positions(root, {43}) != 0) return -1;
        cJSON *routing = cJSON_GetObjectItem(root, "routing");
        if (!routing) return 17;
        rename_keys_to_underscore(cJSON_GetObjectItem(routing, "bgps"), bgp_instance_keys);
        rename_keys_to_underscore(cJSON_GetObjectItem(routing, "bgp-neighbors"), bgp_neighbor_keys);
        cJSON *groups = cJSON_GetObjectItem(routing, "bgp-groups");
        // Groups hold both the neighbour settings and the filters, so they go through two key
        // lists.
        rename_keys_to_underscore(groups, bgp_neighbor_keys);
        rename_keys_to_underscore(groups, bgp_group_filter_keys);
        if (remove_routing_bgp_afs_16(routing) != 0 || remove_routing_bgp_af_neighbors_16(routing) != 0) return -1;
        return 17;
    });
}
