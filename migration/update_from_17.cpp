// Upgrade from format 17: BGP is reorganised by address family, two firewall
// screen settings go, the bridge forward-disable flag becomes the protected
// mode, and alarm code 43 gets its place in the alarm enable field.
#include <algorithm>
#include <array>

#include "migration/alarm_field.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

// Four edits run over one cJSON tree, each changing a different top-level branch in place and
// answering 0, or -1 to fail. The entry point hands their table to run_edits and turns a zero
// result into 18, the format reached. The BGP edit is the involved one: it first moves
// family-specific members out of the separate IPv4 and IPv6 lists, then merges each pair of lists,
// and last renames the underscore keys left over. Moved items pass through Owned handles, so an
// early return leaves nothing unowned.
int remove_screens_from_17(cJSON *root) {
    cJSON *recon = at(root, {"security", "firewall-screen", "recon"});
    drop(recon, "port-scan");
    drop(recon, "ip-sweep");
    return 0;
}

int update_bridges_from_18(cJSON *root) {
    cJSON *bridge;
    // cJSON_ArrayForEach runs zero times over a null list, so a root without bridges passes
    // through and answers 0.
    cJSON_ArrayForEach(bridge, cJSON_GetObjectItem(root, "bridges")) {
        if (!has(bridge, "forward-disable")) continue;
        drop(bridge, "forward-disable");
        if (!add_text(bridge, "protected-mode", "local")) {
            zex::null_line(__func__, __LINE__, "attr");
            return -1;
        }
    }
    return 0;
}

// Members that belong to one address family. They are taken out of the instance; whatever isn't
// listed here stays with it and is later merged across the families.
constexpr std::array af_members = {"networks", "redist_bgps", "redist_ospfs", "redist_rip", "redist_static",
                                   "redist_connected"};
// Bound for the whole new key, "af <family> <instance key>". A key that doesn't fit fails the step
// and isn't cut short.
constexpr size_t af_key_size = 68;

// Gives each instance in the list one entry in afs. "bgp 65000" under ipv4-unicast becomes "af
// ipv4-unicast bgp 65000". An instance with none of the listed members still gets an entry, an
// empty object.
int create_bgp_afs(cJSON *instances, cJSON *afs, const char *family) {
    cJSON *bgp;
    cJSON_ArrayForEach(bgp, instances) {
        Owned af(cJSON_CreateObject());
        if (!zex::given(
                __func__, __LINE__, {{af, "af"}})) {
            return -1;
        }
        // detach takes the item out of the instance and add hands it to af, so a member ends up in
        // one place only. Absent members are skipped. After a -1 the tree is left partly
        // converted.
        for (const char *key : af_members)
            if (Owned m = detach(bgp, key); m && !add(af.get(), key, std::move(m))) return -1;
        // Format 17 keys a network by its prefix alone; the address family's
        // list keys it "network <prefix>".
        prefix_keys(cJSON_GetObjectItem(af.get(), "networks"), "network");
        const std::string key = format("af %s %s", family, bgp->string ? bgp->string : "");
        if (!fits(key, af_key_size) || !add(afs, key, std::move(af))) return -1;
    }
    return 0;
}

// One member to move: its key in the old neighbor and its key in the new address-family entry.
struct Move {
    const char *from, *to;
};
// Moving and renaming happen together here, which is why in_pl and its like are missing from the
// neighbor rename table further down.
constexpr Move af_neighbor_members[] = {
    {"remove-private-as", "remove-private-as"}, {"preference", "preference"},     {"in_pl", "in-pl"},
    {"out_pl", "out-pl"},                       {"in_route_map", "in-route-map"}, {"out_route_map", "out-route-map"},
    {"next-hop-self", "next-hop-self"},         {"default-originate", "default-originate"},
    {"flow-spec-enable", "flow-spec-enable"},
};
constexpr size_t af_neighbor_key_size = 123;

int create_bgp_af_neighbors_16(cJSON *neighbors, cJSON *afs, const char *family) {
    cJSON *n;
    cJSON_ArrayForEach(n, neighbors) {
        const std::string_view key = n->string ? n->string : "";
        const size_t blank = key.find(' ');
        // Without a blank there is no instance part to build a key from, so the neighbor keeps all
        // its members and gets no entry.
        if (blank == std::string_view::npos) continue;
        Owned af(cJSON_CreateObject());
        if (!af) return -1;
        for (const Move &m : af_neighbor_members)
            if (Owned item = detach(n, m.from); item && !add(af.get(), m.to, std::move(item))) return -1;
        // Unlike the members above, enable is not detached: the neighbor keeps its own and the new
        // entry gets a second one.
        if (has(n, "enable") && !add_true(af.get(), "enable")) return -1;
        const std::string new_key = format("neighbor %s af %s bgp %s", std::string(key.substr(0, blank)).c_str(), family,
                                           std::string(key.substr(blank + 1)).c_str());
        if (!fits(new_key, af_neighbor_key_size)) {
            zex::null_line(__func__, __LINE__, "end");
            return -1;
        }
        if (!add(afs, new_key, std::move(af))) return -1;
    }
    return 0;
}

// Builds the address-family object from the IPv4 and IPv6 lists and appends
// it to routing under key. A failure drops the object.
int create_af_object(cJSON *routing, const char *v4, const char *v6, const char *key, const char *func, const char *expr,
                     int (*create)(cJSON *, cJSON *, const char *)) {
    // With neither list present nothing is added, so routing doesn't gain an empty object under
    // key.
    if (!has(routing, v4) && !has(routing, v6)) return 0;
    Owned afs(cJSON_CreateObject());
    if (!zex::given(
            func, __LINE__, {{afs, expr}})) {
        return -1;
    }
    // Either list may be null, which the create functions treat as empty. Both families share one
    // object; the family name in the key keeps "bgp 65000" of the IPv4 list apart from "bgp 65000"
    // of the IPv6 list.
    if (create(cJSON_GetObjectItem(routing, v4), afs.get(), "ipv4-unicast") != 0 ||
        create(cJSON_GetObjectItem(routing, v6), afs.get(), "ipv6-unicast") != 0)
        return -1;
    return add(routing, key, std::move(afs)) ? 0 : -1;
}

// Appends the IPv6 list to the IPv4 one and removes it from parent. With skip_duplicates set, the
// IPv4 element wins and the IPv6 element of the same key is discarded, so family-specific members
// must have been moved out before.
int join_ipv4_and_ipv6_lists(cJSON *parent, const char *v4_key, const char *v6_key, int skip_duplicates) {
    if (!has(parent, v6_key)) return 0;
    cJSON *v4 = cJSON_GetObjectItem(parent, v4_key);
    // Has to be read before the next line creates the list. A list made here starts empty, so
    // there are no IPv4 elements to compare against.
    const bool existed = v4 != nullptr;
    if (!v4) v4 = cJSON_AddObjectToObject(parent, v4_key);
    if (!zex::given(__func__, __LINE__, {{v4, "ipv4_json"}})) {
        return -1;
    }
    Owned v6 = detach(parent, v6_key);
    cJSON *el;
    cJSON_ArrayForEach(el, v6.get()) {
        if (skip_duplicates && existed && el->string && cJSON_GetObjectItem(v4, el->string)) continue;
        // A deep copy is added because el still belongs to v6: relinking it would change the next
        // pointer the loop walks on. v6 frees the originals on return.
        if (!add(v4, el->string ? el->string : "", cJSON_Duplicate(el, 1))) return -1;
    }
    return 0;
}

// Looks at the direct members of each list element, not deeper, and changes only the keys named in
// the table, so other underscore keys stay. The table must end in nullptr, which stops the inner
// loop.
void rename_underscore_keys_from_17(cJSON *list, const char *const *keys) {
    cJSON *el;
    cJSON_ArrayForEach(el, list) {
        cJSON *m;
        cJSON_ArrayForEach(m, el) {
            if (!m->string) continue;
            for (const char *const *k = keys; *k; ++k) {
                if (strcmp(m->string, *k) != 0) continue;
                // The new key is built in a copy: "router_id" becomes "router-id" while the item's
                // own key stays intact until the rename.
                std::string hyphenated = m->string;
                std::replace(hyphenated.begin(), hyphenated.end(), '_', '-');
                rename_json_attr(m, hyphenated.c_str());
                break;
            }
        }
    }
}

int upgrade_routing_bgp_from_17(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing) return 0;
    // The order matters: which family an element belongs to is known only from the list it sits
    // in, and joining the lists erases that. The || chain stops at the first failure.
    if (create_af_object(routing, "bgps", "ipv6_bgps", "bgp-afs", "create_routing_bgp_afs", "bgp_afs", create_bgp_afs) ||
        create_af_object(routing, "bgp-neighbors", "ipv6-bgp-neighbors", "bgp-af-neighbors",
                         "create_routing_bgp_af_neighbors_16", "bgp_af_neighbors", create_bgp_af_neighbors_16) ||
        join_ipv4_and_ipv6_lists(routing, "bgps", "ipv6_bgps", 1) ||
        join_ipv4_and_ipv6_lists(routing, "bgp-neighbors", "ipv6-bgp-neighbors", 0) ||
        join_ipv4_and_ipv6_lists(routing, "bgp-groups", "ipv6-bgp-groups", 1))
        return -1;
    static const char *const bgp_keys[] = {"router_id", "rr_cluster_id", "auth_algorithm", nullptr};
    static const char *const neighbor_keys[] = {"is_rr_client", "update_source", "bfd_enable", "auth_algorithm", nullptr};
    // Groups are never split by family, so their filter keys are still here with underscores and
    // need renaming, unlike those of neighbors.
    static const char *const group_keys[] = {"is_rr_client", "update_source", "bfd_enable", "auth_algorithm", "in_pl",
                                             "out_pl",       "in_route_map",  "out_route_map", nullptr};
    rename_underscore_keys_from_17(cJSON_GetObjectItem(routing, "bgps"), bgp_keys);
    rename_underscore_keys_from_17(cJSON_GetObjectItem(routing, "bgp-neighbors"), neighbor_keys);
    rename_underscore_keys_from_17(cJSON_GetObjectItem(routing, "bgp-groups"), group_keys);
    return 0;
}

int update_alarm_flags_from_17(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    // The 1 is the count of alarm codes that follow and must match them.
    return update_alarm_flags(cJSON_GetObjectItem(root, "alarms"), 1, 43) == 0 ? 0 : -1;
}

// An edit runs only if it is listed here; the text beside each function is its name for run_edits.
constexpr Edit edits[] = {
    {remove_screens_from_17, "remove_screens_from_17"},
    {update_bridges_from_18, "update_bridges_from_18"},
    {upgrade_routing_bgp_from_17, "upgrade_routing_bgp_from_17"},
    {update_alarm_flags_from_17, "update_alarm_flags_from_17"},
};

}  // namespace

extern "C" int update_from_17(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_17", edits) == 0 ? 18 : -1;
}

// What the step reads of a stored file of format 17 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

// Samples of input: a path with the element key in brackets, then the JSON found there. The
// neighbor samples also carry a tree holding the BGP instance their key refers to.
constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.bgps[bgp 65000].router_id", R"("1.1.1.1")"},
    {"routing.bgp-neighbors[10.0.0.2 65000]",
     R"({"enable":true,"update_source":"10.0.0.1","next-hop-self":true})", zex::mig::FormEnd::kept,
     R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"bridges[bridge 1]", R"({"forward-disable":true})"},
    {"routing.ipv6-bgp-neighbors[2001:db8::2 65000]",
     R"({"enable":true,"out_route_map":"rm1"})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
};

// The neighbor keeps enable and update-source but no longer next-hop-self, which has moved to its
// address-family entry. The last sample shows a network key after prefix_keys.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.bgps[bgp 65000]", R"({"router-id":"1.1.1.1"})"},
    {"routing.bgp-neighbors[10.0.0.2 65000]",
     R"({"enable":true,"update-source":"10.0.0.1"})", zex::mig::FormEnd::kept,
     R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"bridges[bridge 1]", R"({"protected-mode":"local"})"},
    {"routing.bgp-afs[af ipv4-unicast bgp 65000]",
     R"({})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"routing.bgp-afs[af ipv4-unicast bgp 65000].networks[network 10.0.0.0/8]",
     R"({})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
};

const zex::mig::StepForms kStepForms{17, kStepReads, kStepWrites};

}  // namespace
