// Upgrade from format 5: BGP command privileges move to the address-family
// mode, OSPF areas and virtual links become flat lists of the routing node,
// route maps set a BGP next hop, and the users of the remote-access servers
// join the global PPP user list.
#include <arpa/inet.h>

#include "core/key_scan.hpp"
#include "migration/command_privileges.hpp"
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

constexpr size_t command_key_size = 127;

int change_access_commands_from_5(cJSON *root) {
    static constexpr std::string_view mode = "config-bgp ";
    cJSON *el;
    cJSON_ArrayForEach(el, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "access"), "commands")) {
        const char *at = el->string ? strstr(el->string, mode.data()) : nullptr;
        if (!at) continue;
        // Only the first word of the command names the privilege.
        std::string_view rest(at + mode.size());
        const size_t from = rest.find_first_not_of(" \t");
        // A mode with nothing but blanks behind it names no command, and the substep fails.
        if (from == std::string_view::npos) return -1;
        rest = rest.substr(from);
        const std::string key = "config-bgp-af " + std::string(rest.substr(0, rest.find_first_of(" \t")));
        if (!fits(key, command_key_size)) return -1;
        rename_json_attr(el, key.c_str());
    }
    // Runs once the loop has renamed the BGP keys, so it sees them in their "config-bgp-af" form.
    current_command_privileges(root, "update_from_5");
    return 0;
}

// Member names under the routing node: the instances are read from source, and the two flat lists
// are written to areas and vlinks. One function thus serves IPv4 and IPv6.
struct OspfKeys {
    const char *source, *areas, *vlinks;
};
constexpr OspfKeys ipv4_ospf{"ospfs", "ospf_areas", "ospf_vlinks"};
constexpr OspfKeys ipv6_ospf{"ipv6_ospfs", "ipv6_ospf_areas", "ipv6_ospf_vlinks"};

// "<word> <text>" with a text of at most width characters.
std::optional<std::string> word_and_text(const char *key, std::string_view word, size_t width) {
    char text[16];
    if (!key || zex::core::KeyScan(key).lit(word).lit(" ").word(text, std::min(width, sizeof text - 1)).count() != 1) return std::nullopt;
    return std::string(text);
}

int move_vlinks(cJSON *area, cJSON *vlinks_out, int instance, const std::string &area_id) {
    Owned vlinks = detach(area, "vlinks");
    // Taking the first child each time ends the loop when the object is empty; each pass must
    // therefore detach the link or return.
    while (cJSON *link = vlinks->child) {
        // The link names its peer by router id, up to 15 characters
        // ("255.255.255.255"), the text the current key holds there.
        char name[16];
        int number = 0;
        if (!link->string || zex::core::KeyScan(link->string).lit("virtual-link ").word(name).num(number).count() != 2) return -1;
        const std::string key = format("virtual-link %d %s %s %d", instance, area_id.c_str(), name, number);
        if (!fits(key, 104)) return -1;
        if (!add(vlinks_out, key, cJSON_DetachItemViaPointer(vlinks.get(), link))) return -1;
    }
    return 0;
}

// Empties the instances of their areas and gathers these in two new objects, which join the
// routing node only after every instance has been converted. The instances themselves stay,
// without "areas".
int change_ospfs_from_5(cJSON *routing, const OspfKeys &k) {
    cJSON *ospfs = cJSON_GetObjectItem(routing, k.source);
    if (!ospfs) return 0;
    Owned areas_out(cJSON_CreateObject()), vlinks_out(cJSON_CreateObject());
    if (!areas_out || !vlinks_out) return -1;
    bool any_area = false, any_vlinks = false;
    cJSON *ospf;
    cJSON_ArrayForEach(ospf, ospfs) {
        const auto instance = numbered(key_of(ospf), "ospf");
        if (!instance) return -1;
        Owned areas = detach(ospf, "areas");
        if (!areas) continue;
        while (cJSON *area = areas->child) {
            const auto id = word_and_text(area->string, "area", 15);
            if (!id) return -1;
            Owned taken(cJSON_DetachItemViaPointer(areas.get(), area));
            // The links go out before the area is handed over, so the flat area no longer holds
            // them. The raw pointer stays valid meanwhile because taken owns the node.
            if (cJSON_GetObjectItem(area, "vlinks")) {
                any_vlinks = true;
                if (move_vlinks(area, vlinks_out.get(), static_cast<int>(*instance), *id) != 0) return -1;
            }
            const std::string key = format("area %d %s", static_cast<int>(*instance), id->c_str());
            if (!fits(key, 74) || !add(areas_out.get(), key, std::move(taken))) return -1;
            any_area = true;
        }
    }
    // A list is written only if something called for it: instances without areas produce no empty
    // area list.
    if (any_area && !add(routing, k.areas, std::move(areas_out))) return -1;
    if (any_vlinks && !add(routing, k.vlinks, std::move(vlinks_out))) return -1;
    return 0;
}

int check_routing_from_5(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    return change_ospfs_from_5(routing, ipv4_ospf) || change_ospfs_from_5(routing, ipv6_ospf) ? -1 : 0;
}

int change_route_map_nexthop_from_5(cJSON *root) {
    cJSON *rule;
    cJSON_ArrayForEach(rule, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "routing"), "route_map_rules")) {
        // The node itself moves to the new name, so its value is unchanged; a rule without a next
        // hop is passed over.
        if (Owned nh = detach(rule, "set-nexthop"); nh && !add(rule, "set-bgp-nexthop", std::move(nh))) return -1;
    }
    return 0;
}

bool is_ipv4(const char *s) {
    in_addr a;
    return s && inet_pton(AF_INET, s, &a) == 1;
}

// Puts the server's item into a new object under the key, beside the type
// key naming what the item holds.
int typed_address(cJSON *server, const char *key, const char *type_key, bool can_be_address) {
    cJSON *old = cJSON_GetObjectItem(server, key);
    if (!old) return 0;
    const char *type = can_be_address && is_ipv4(text(old)) ? "address" : "object-group";
    Owned obj(cJSON_CreateObject());
    if (!obj || !cJSON_AddStringToObject(obj.get(), type_key, type)) return -1;
    // A copy is stored because the old item must stay linked in the server until it is replaced
    // there.
    Owned value(cJSON_Duplicate(old, 1));
    if (!add(obj.get(), type, std::move(value))) return -1;
    return replace_in_place(server, old, obj.release()) ? 0 : -1;
}

int move_server_users(cJSON *servers, const char *type, cJSON *collection, bool &moved) {
    cJSON *server;
    cJSON_ArrayForEach(server, servers) {
        if (Owned users = detach(server, "users")) {
            while (cJSON *user = users->child) {
                // User alice of the PPTP server remote becomes "pptp remote alice", so equal names
                // on different servers or protocols stay apart in the one list.
                const std::string key = format("%s %s %s", type, server->string ? server->string : "",
                                               user->string ? user->string : "");
                if (!add(collection, key, cJSON_DetachItemViaPointer(users.get(), user))) return -1;
                moved = true;
            }
        }
        // A remote address is a range, so it is typed as an object group whatever its text.
        if (typed_address(server, "outside-address", "iface-addr-type", true) ||
            typed_address(server, "local-address", "addr-type", true) ||
            typed_address(server, "remote-address", "addr-range-type", false))
            return -1;
    }
    return 0;
}

int check_remote_access_from_5(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *ra = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "security"), "remote-access");
    if (!ra) return 0;
    Owned existing = detach(root, "ppp-users");
    // Must be read before the move below empties existing.
    const bool had_users = existing != nullptr;
    Owned collection = had_users ? std::move(existing) : Owned(cJSON_CreateObject());
    if (!collection) return -1;
    bool moved = false;
    if (move_server_users(cJSON_GetObjectItem(ra, "pptp-servers"), "pptp", collection.get(), moved) ||
        move_server_users(cJSON_GetObjectItem(ra, "l2tp-servers"), "l2tp", collection.get(), moved)) {
        // The users already gathered stay in the tree.
        if (had_users || moved) add(root, "ppp-users", std::move(collection));
        return -1;
    }
    // A list that was there before goes back even if no user joined it; a new one is added only
    // when it has gained a user.
    if ((had_users || moved) && !add(root, "ppp-users", std::move(collection))) return -1;
    return 0;
}

constexpr SubStep substeps[] = {
    {change_access_commands_from_5, "check_access_from_5"},
    {check_routing_from_5, "check_routing_from_5"},
    {change_route_map_nexthop_from_5, "check_route_map_from_5"},
    {check_remote_access_from_5, "check_remote_access_from_5"},
};

}  // namespace

extern "C" int update_from_5(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_substeps(substeps, root, Report{report, err}, "update_from_5", 6);
}

// What the step reads of a stored file of format 5 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"access.commands[config-bgp neighbor]", R"({"permission":5})"},
    {"routing.ospfs[ospf 1].areas[area 0.0.0.0]", R"({})"},
    {"routing.route_map_rules[rm 10]", R"({"set-nexthop":"192.0.2.1"})"},
    {"security.remote-access.pptp-servers[remote].users[alice]", R"({})"},
};

// The OSPF instance is left empty because its areas have moved to the flat list.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"access.commands[bgp neighbor]", R"({"permission":5})"},
    {"routing.ospfs[ospf 1]", R"({})"},
    {"routing.route_map_rules[rm 10]", R"({"set-bgp-nexthop":"192.0.2.1"})"},
    {"security.remote-access.pptp-servers[remote].outside-address",
     R"({"iface-addr-type":"address","address":"192.0.2.1"})"},
    {"security.remote-access.pptp-servers[remote].local-address",
     R"({"addr-type":"object-group","object-group":"lan-addrs"})"},
};

const zex::mig::StepForms kStepForms{5, kStepReads, kStepWrites};

}  // namespace
