// Upgrade of the configuration format 193 to 200: BGP peer groups, address
// families and neighbours move from flat lists into their BGP instance, and
// a few smaller settings change shape.
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/key_scan.hpp"
#include "lh.h"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

constexpr const char *kStep = "update_from_193";

// Owner of a BGP element in format 193: the AS number and VRF of its key.
struct BgpOwner {
    // These defaults stay in place when a key lacks the part, so a key without " vrf " keeps the
    // initial VRF text.
    uint32_t as = 0;
    char vrf[32] = "";
};

// Both parts must agree, since the same AS number can appear in several VRFs. The VRF names are
// compared through lh_netns_eq and not byte by byte.
bool belongs(const BgpOwner &el, const BgpOwner &bgp) {
    return el.as == bgp.as && lh_netns_eq(el.vrf, bgp.vrf);
}

// The result is false in every case, so a caller can log and fail in a single return statement.
bool scan_failed(const char *substep, const char *key) {
    ZEX_LOG_ERR("<%s> sscanf error for '%s'", substep, key);
    return false;
}

bool scan_bgp(const char *key, BgpOwner &o) {
    // The scan result counts the fields that were read: "bgp 65000" gives 1, and a key that also
    // names a VRF gives 2. Any other count is logged and fails the step.
    const int n = zex::core::KeyScan(key).lit("bgp ").num(o.as).lit(" vrf ").word(o.vrf).result();
    return n == 1 || n == 2 || scan_failed("update_bgp_from_193", key);
}

// The address families a copied group member goes to, in their order in
// "afs". Bit 0 is the group object itself.
constexpr std::array<const char *, 4> kFamilies = {"ipv4-unicast", "ipv6-unicast", "vpnv4-unicast", "l2vpn-vpls"};
// The family bits follow the order of kFamilies: kV4 << f is the bit of kFamilies[f], so 2 << 3 =
// 16 is "l2vpn-vpls". A family added or moved in one place must be changed in the other as well.
enum : unsigned { kGroup = 1, kV4 = 2, kV6 = 4, kVpn = 8, kVpls = 16 };

struct GroupMember {
    std::string_view key;
    unsigned where;
};
// This table is also the list of what survives: a group member that is not named here is not
// copied to the new group.
constexpr GroupMember kGroupMembers[] = {
    {"password", kGroup}, {"auth-algorithm", kGroup}, {"as", kGroup}, {"allow-local-as", kGroup},
    {"is-rr-client", kGroup}, {"update-source", kGroup}, {"keepalive", kGroup}, {"holdtime", kGroup},
    {"error-wait", kGroup}, {"error-wait-max", kGroup}, {"ebgp-multihop", kGroup}, {"graceful-restart", kGroup},
    {"graceful-restart-timeout", kGroup}, {"bfd-enable", kGroup}, {"group-name", kGroup}, {"weight", kGroup},
    {"in-route-map", kV4 | kV6 | kVpn | kVpls}, {"out-route-map", kV4 | kV6 | kVpn | kVpls},
    {"in-pl", kV4 | kV6 | kVpn}, {"out-pl", kV4 | kV6 | kVpn}, {"next-hop-self", kV4 | kV6 | kVpn},
    {"next-hop-unchanged", kV4 | kV6 | kVpn}, {"preference", kV4 | kV6}, {"default-originate", kV4 | kV6},
    {"remove-private-as", kV4 | kV6}, {"flow-spec-enable", kV4 | kV6}, {"send-community-extended", kVpn | kVpls},
    {"send-label", kV4},
};

// A result of 0 means that the member has no place in the new format, and build_group then passes
// over it.
unsigned destinations(const char *key) {
    for (const GroupMember &m : kGroupMembers)
        if (m.key == key) return m.where;
    return 0;
}

// The format-200 peer group built from a format-193 one: the group's own
// settings stay in it, the per-family ones go to "afs".
Owned build_group(const cJSON *g) {
    // "afs" is attached before it is filled. The new group owns it from then on, and the plain
    // pointer is used to add the families at the end. A group without per-family settings keeps an
    // empty "afs".
    Owned n(cJSON_CreateObject());
    cJSON *afs = cJSON_CreateObject();
    if (!n || !add(n.get(), "afs", afs)) return nullptr;
    // Family objects are collected here first and created on first use. Families without settings
    // therefore get no entry, and the others appear in kFamilies order whatever the order of the
    // old members.
    std::array<Owned, kFamilies.size()> family;
    for (cJSON *m : members(g)) {
        const unsigned where = destinations(m->string);
        if ((where & kGroup) && !add(n.get(), m->string, cJSON_Duplicate(m, 1))) return nullptr;
        for (size_t f = 0; f < kFamilies.size(); ++f) {
            // "in-pl" has the bits 2 + 4 + 8 = 14, so the rounds f = 0, 1 and 2 each store their
            // own copy and f = 3 is skipped, because 14 & 16 is 0.
            if (!(where & (kV4 << f))) continue;
            if (!family[f]) family[f].reset(cJSON_CreateObject());
            if (!family[f] || !add(family[f].get(), m->string, cJSON_Duplicate(m, 1))) return nullptr;
        }
    }
    for (size_t f = 0; f < kFamilies.size(); ++f)
        if (family[f] && !add(afs, kFamilies[f], std::move(family[f]))) return nullptr;
    return n;
}

// Builds the "groups" object of one BGP instance from the flat list of all instances. The object
// is put in place first, so an instance that owns no group ends up with an empty one.
bool regroup_groups(cJSON *bgp, const BgpOwner &owner, const cJSON *groups) {
    cJSON *dst = cJSON_CreateObject();
    if (!put(bgp, "groups", dst)) return false;
    for (cJSON *g : members(groups)) {
        BgpOwner el;
        char name[32] = "";
        const int n = zex::core::KeyScan(g->string).word(name).num(el.as).lit(" vrf ").word(el.vrf).result();
        // The VRF is optional, so two or three fields are accepted. This check comes before the
        // owner test, which means that an unreadable key stops the step even if the group belongs
        // to another instance.
        if (n != 2 && n != 3) return scan_failed("update_bgp_groups_from_193", g->string);
        if (!belongs(el, owner)) continue;
        Owned copy = build_group(g);
        if (!copy || !put(dst, name, std::move(copy))) return false;
    }
    return true;
}

bool regroup_afs(cJSON *bgp, const BgpOwner &owner, const cJSON *afs) {
    cJSON *dst = cJSON_CreateObject();
    if (!put(bgp, "afs", dst)) return false;
    for (cJSON *a : members(afs)) {
        BgpOwner el;
        // The longest name in kFamilies, "vpnv4-unicast", has 13 characters and fills this buffer
        // exactly with its terminator.
        char family[14] = "";
        // "af ipv4-unicast bgp 65000" gives two fields, the family and the AS number, and the
        // entry is stored under "ipv4-unicast" in the instance "bgp 65000".
        const int n = zex::core::KeyScan(a->string).lit("af ").word(family).lit(" bgp ").num(el.as).lit(" vrf ").word(el.vrf).result();
        if (n != 2 && n != 3) return scan_failed("update_bgp_afs_from_193", a->string);
        if (belongs(el, owner) && !put(dst, family, cJSON_Duplicate(a, 1))) return false;
    }
    return true;
}

// Gives a copied neighbour its per-family settings.
bool add_neighbor_afs(cJSON *copy, const BgpOwner &owner, const char *neighbor, const cJSON *af_neighbors) {
    cJSON *dst = cJSON_CreateObject();
    if (!put(copy, "afs", dst)) return false;
    for (cJSON *a : members(af_neighbors)) {
        BgpOwner el;
        // 46 bytes are enough for the longest text form of an IPv6 address with its terminator.
        char addr[46] = "", family[14] = "";
        const int n = zex::core::KeyScan(a->string)
                          .lit("neighbor ")
                          .word(addr)
                          .lit(" af ")
                          .word(family)
                          .lit(" bgp ")
                          .num(el.as)
                          .lit(" vrf ")
                          .word(el.vrf)
                          .result();
        if (n != 3 && n != 4) return scan_failed("update_bgp_af_neighbors_from_193", a->string);
        // An entry must match the instance as well as the address, because the same neighbour
        // address may be configured under another AS or VRF. The address is compared as text, so
        // both lists must spell it the same way.
        if (belongs(el, owner) && strcmp(addr, neighbor) == 0 && !put(dst, family, cJSON_Duplicate(a, 1)))
            return false;
    }
    return true;
}

bool regroup_neighbors(cJSON *bgp, const BgpOwner &owner, const cJSON *neighbors, const cJSON *af_neighbors) {
    cJSON *dst = cJSON_CreateObject();
    if (!put(bgp, "neighbors", dst)) return false;
    for (cJSON *m : members(neighbors)) {
        BgpOwner el;
        char addr[46] = "";
        const int n = zex::core::KeyScan(m->string).word(addr).num(el.as).lit(" vrf ").word(el.vrf).result();
        if (n != 2 && n != 3) return scan_failed("update_bgp_neighbors_from_193", m->string);
        if (!belongs(el, owner)) continue;
        // The neighbour is duplicated and not moved, which leaves the flat list whole for the
        // instances still to come. The copy then receives its families before it is stored under
        // the bare address.
        Owned copy(cJSON_Duplicate(m, 1));
        if (!copy) return false;
        // Without a "bgp-af-neighbors" list the copy gets no "afs" member at all; with one, it
        // gets at least an empty object.
        if (af_neighbors && !add_neighbor_afs(copy.get(), owner, addr, af_neighbors)) return false;
        if (!put(dst, addr, std::move(copy))) return false;
    }
    return true;
}

constexpr const char *kFlatLists[] = {"bgp-groups", "bgp-afs", "bgp-neighbors", "bgp-af-neighbors"};

// Each instance scans the complete flat lists and picks out its own elements by AS and VRF. A
// missing flat list just leaves its section out of the instances.
int update_bgps_from_193(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    cJSON *bgps = cJSON_GetObjectItem(routing, "bgps");
    // cJSON lookups on a null object give null, so a file without "routing" also ends here. The
    // flat lists are not touched in that case.
    if (!bgps) return 0;
    cJSON *groups = cJSON_GetObjectItem(routing, "bgp-groups");
    cJSON *afs = cJSON_GetObjectItem(routing, "bgp-afs");
    cJSON *neighbors = cJSON_GetObjectItem(routing, "bgp-neighbors");
    cJSON *af_neighbors = cJSON_GetObjectItem(routing, "bgp-af-neighbors");
    for (cJSON *bgp : members(bgps)) {
        BgpOwner owner;
        if (!scan_bgp(bgp->string, owner)) return -1;
        if (groups && !regroup_groups(bgp, owner, groups)) return -1;
        if (afs && !regroup_afs(bgp, owner, afs)) return -1;
        if (neighbors && !regroup_neighbors(bgp, owner, neighbors, af_neighbors)) return -1;
    }
    // The lists may go only after the last instance has been served, since every instance reads
    // them from the start. Elements whose AS and VRF match no instance disappear with them.
    for (const char *list : kFlatLists) cJSON_DeleteItemFromObject(routing, list);
    return 0;
}

void update_attr_set_community_and_set_extcommunity_from_193(cJSON *root) {
    // Only the keys change here; a value such as "100:1" is carried over as it is.
    for (cJSON *rule : members(at(root, {"routing", "route_map_rules"}))) {
        rename_key(rule, "set-community", "add-community");
        rename_key(rule, "set-extcommunity", "add-extcommunity");
    }
}

// Dead-peer detection: the delay must not exceed the timeout, and both have
// new bounds.
void update_ike_gateways(cJSON *root) {
    for (cJSON *gw : members(at(root, {"security", "ike", "gateways"}))) {
        if (cJSON *dpd = cJSON_GetObjectItem(gw, "dead-peer-detection")) {
            cJSON *delay = cJSON_GetObjectItem(dpd, "delay");
            cJSON *timeout = cJSON_GetObjectItem(dpd, "timeout");
            if (delay && timeout) {
                // The two items trade names, which swaps the values without creating anything:
                // delay 60 with timeout 30 becomes timeout 60 with delay 30. Equal values are left
                // alone.
                if (int_of(timeout) < int_of(delay)) {
                    rename_json_attr(timeout, "delay");
                    rename_json_attr(delay, "timeout");
                }
            } else if (delay && int_of(delay) >= 31) {
                // A delay stored alone and above 30 becomes the timeout: 45 turns into timeout 45
                // with delay 30. A lone delay of 30 or less stays as it is.
                rename_member(dpd, delay, "timeout");
                put_number(dpd, "delay", 30);
            } else if (timeout && int_of(timeout) < 2) {
                // A lone timeout below 2 becomes the delay, and the timeout is set to 2, so a
                // stored 1 gives delay 1 with timeout 2.
                rename_member(dpd, timeout, "delay");
                put_number(dpd, "timeout", 2);
            }
        }
        // A gateway that has both members gets "mobike" set to false, whatever was stored before.
        // The old member is deleted first so that the key does not appear twice.
        if (cJSON_GetObjectItem(gw, "mode") && cJSON_GetObjectItem(gw, "bind-interface")) {
            cJSON_DeleteItemFromObject(gw, "mobike");
            put_bool(gw, "mobike", false);
        }
    }
}

void update_zone_pair_rules(cJSON *root) {
    for (cJSON *rule : members(at(root, {"security", "zone-pair-rules"}))) {
        // Only rules with a packet limit change. Their former action is replaced by "rate-limit"
        // and the limit keeps its value: "permit" with 100 becomes "rate-limit" with a
        // "rate-limit-total" of 100.
        cJSON *limit = cJSON_GetObjectItem(rule, "limit-packet");
        if (!limit) continue;
        cJSON_DeleteItemFromObject(rule, "action");
        put_string(rule, "action", "rate-limit");
        rename_member(rule, limit, "rate-limit-total");
    }
}

// "scheme://device:/anything" keeps only the scheme and the device.
int update_content_provider_storage_device_from_193(cJSON *root) {
    cJSON *cp = cJSON_GetObjectItem(root, "content-provider");
    if (!cp) return 0;
    const char *value = text_of(cp, "storage-device");
    // strtok_r writes terminators into the text it splits, so it works on a copy and not on the
    // string inside the tree.
    std::string copy = value ? value : "";
    char *save = nullptr;
    const char *scheme = value ? strtok_r(copy.data(), ":/", &save) : nullptr;
    const char *device = scheme ? strtok_r(nullptr, ":/", &save) : nullptr;
    char buf[256];
    // A missing value, a missing device and a result that does not fit in 256 bytes with its
    // terminator all end in the same error, so a shortened text is never stored. A
    // "content-provider" object without a storage device therefore fails the step.
    if (!device || snprintf(buf, sizeof buf, "%s://%s:/", scheme, device) >= static_cast<int>(sizeof buf)) {
        ZEX_LOG_ERR("<%s:%d> content-provider: no storage-path configured", __func__, __LINE__);
        return -1;
    }
    cJSON_DeleteItemFromObject(cp, "storage-device");
    return put_string(cp, "storage-device", buf) ? 0 : -1;
}

void update_netflow(cJSON *root) {
    cJSON *global = at(root, {"netflow", "global"});
    // The version is filled in only where it is absent; a stored one is kept. A file without the
    // netflow section does not gain one.
    if (global && !cJSON_GetObjectItem(global, "version")) put_number(global, "version", 9);
}

// True also covers the case where there was nothing to do. False means that the value could not be
// created or stored, and both callers turn that into -1.
bool enable_tls(cJSON *obj) {
    if (!cJSON_GetObjectItem(obj, "authentication-algorithm")) return true;
    cJSON *tls_enable_json = cJSON_CreateTrue();
    if (!tls_enable_json) return false;
    return put(obj, "tls-enable", tls_enable_json);
}

int update_tunnels_openvpns_from_193(cJSON *root) {
    for (cJSON *t : members(at(root, {"tunnels", "openvpns"}))) {
        // These two members are removed from every tunnel, with or without an authentication
        // algorithm. The server variant below does not remove them.
        cJSON_DeleteItemFromObject(t, "crypto-dh");
        cJSON_DeleteItemFromObject(t, "auth-nocache");
        if (!enable_tls(t)) {
            zex::null_line(__func__, __LINE__, "tls_enable_json");
            return -1;
        }
    }
    return 0;
}

int update_servers_openvpns_from_193(cJSON *root) {
    for (cJSON *s : members(at(root, {"security", "remote-access", "openvpn-servers"}))) {
        if (!enable_tls(s)) {
            zex::null_line(__func__, __LINE__, "tls_enable_json");
            return -1;
        }
    }
    return 0;
}

// The sub-steps work on separate parts of the tree, so none relies on the result of another. Those
// that return void are wrapped in always and have no name here, while those that can fail carry
// theirs.
constexpr zex::mig::SubStep kSubSteps[] = {
    {update_bgps_from_193, "update_bgps_from_193"},
    {zex::mig::always<update_attr_set_community_and_set_extcommunity_from_193>, nullptr},
    {zex::mig::always<update_ike_gateways>, nullptr},
    {zex::mig::always<update_zone_pair_rules>, nullptr},
    {update_content_provider_storage_device_from_193, "update_content_provider_storage_device_from_193"},
    {zex::mig::always<update_netflow>, nullptr},
    {update_tunnels_openvpns_from_193, "update_tunnels_openvpns_from_193"},
    {update_servers_openvpns_from_193, "update_servers_openvpns_from_193"},
};

}  // namespace

// The answer on success is 200, not 194: the format numbers in between are skipped, and the next
// step to run is the one for 200.
extern "C" int update_from_193(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {},
                         [&]() -> int { return zex::mig::run_substeps(kSubSteps, root, Report{report, err}, kStep, 200); });
}

// What the step reads of a stored file of format 193 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

// The first form brings its own "bgp 65000" instance, because the flat lists are regrouped only
// when "bgps" exists.
constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.bgp-afs[af ipv4-unicast bgp 65000].networks[10.0.0.0/8]",
     R"({})", zex::mig::FormEnd::kept, R"({"routing":{"bgps":{"bgp 65000":{}}}})"},
    {"routing.bgps[bgp 65000]", R"({})"},
    {"routing.route_map_rules[rm1 10]", R"({"set-community":"100:1","set-extcommunity":"rt 100:1"})"},
    {"security.ike.gateways[gw1].dead-peer-detection", R"({"delay":60,"timeout":30})"},
    {"security.zone-pair-rules[trusted untrusted 1]", R"({"action":"permit","limit-packet":100})"},
};

// Several of these are the results of the forms above, such as the swapped delay and timeout. The
// group form shows "send-label" and "in-route-map" landing under a family and not in the group
// itself.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.bgps[bgp 65000].groups[g1].afs[ipv4-unicast]", R"({"in-route-map":"rm1","send-label":true})"},
    {"routing.route_map_rules[rm1 10]", R"({"add-community":"100:1","add-extcommunity":"rt 100:1"})"},
    {"security.ike.gateways[gw1].dead-peer-detection", R"({"timeout":60,"delay":30})"},
    {"security.zone-pair-rules[trusted untrusted 1]", R"({"rate-limit-total":100,"action":"rate-limit"})"},
    {"tunnels.openvpns[openvpn 1]", R"({"authentication-algorithm":"md5","tls-enable":true})"},
};

const zex::mig::StepForms kStepForms{193, kStepReads, kStepWrites};

}  // namespace
