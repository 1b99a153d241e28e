// Format 400: WireGuard peer rules, OSPF area networks kept by their
// instance, loopbacks without ARP settings, VTIs enabled only while an IPsec
// VPN uses them, plain SNMP communities, the zero-port screen alarm, PKI
// enrolment settings, renamed applications and clean syslog file names.
#include <cstdio>

#include "core/key_scan.hpp"
#include "migration/migration.h"
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "migration/update_from_372.hpp"
#include "network.h"

namespace {

using zex::mig::Owned;
using zex::mig::text_of;

// ---- OSPF area networks -------------------------------------------------

constexpr int ospf_networks_max = 4096;

// Holds what the two key parsers below read out of an OSPF member key. An empty vrf means the key
// names none, and area stays empty for an instance key. The area buffer fits 15 characters and the
// terminator, which is the longest dotted form such as 255.255.255.255.
struct OspfName {
    int instance = 0;
    char area[16] = "";
    char vrf[32] = "";
};

// Reads an instance key: "ospf 1" fills one field and "ospf 1 vrf red" fills two. Any other count
// means the key does not have this form, and the callers turn the empty result into a failed step.
std::optional<OspfName> ospf_name_parse(const char *name) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return std::nullopt;
    OspfName n;
    const int fields = zex::core::KeyScan(name).lit("ospf ").num(n.instance).lit(" vrf ").word(n.vrf).result();
    if (fields < 1 || fields > 2) return std::nullopt;
    return n;
}

// An area key carries its instance number first and then the area, so two fields are the minimum
// and a third is the VRF. A key that stops after the instance number is refused.
std::optional<OspfName> ospf_area_name_parse(const char *name) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return std::nullopt;
    OspfName n;
    const int fields = zex::core::KeyScan(name).lit("area ").num(n.instance).word(n.area).lit(" vrf ").word(n.vrf).result();
    if (fields != 2 && fields != 3) return std::nullopt;
    return n;
}

// The instance's networks are keyed "network <prefix>" and hold no area:
// which area a network was configured in is not kept (the interfaces say
// their areas), and the upgrade says so.
void note_area_left_out(const char *areas, const cJSON *area, const cJSON *network) {
    const std::string path = zex::mig::element_path(
        zex::mig::element_path(std::string("routing.") + areas, area->string) + ".networks", network->string);
    // The value reported as left out is the area's own key, since the network itself survives the
    // move. The temporary string is freed on return.
    Owned id(cJSON_CreateString(area->string));
    left_out_json_value("update_ospfs_networks", path.c_str(), id.get(),
                        "the network moves to its OSPF instance, whose networks name no area");
}

// Moves the networks of one area into the instance, creating the instance's "networks" on first
// use. Nodes are detached and attached again under their new key, not copied, so area_networks is
// empty after success.
int add_area_networks_to_ospf(cJSON *instance, const char *areas, const cJSON *area, cJSON *area_networks) {
    cJSON *networks = cJSON_GetObjectItem(instance, "networks");
    if (!networks && !(networks = cJSON_AddObjectToObject(instance, "networks"))) return -1;
    const int count = cJSON_GetArraySize(area_networks);
    // Checked before the loop so that a refused list is still whole: 4095 networks pass, 4096
    // fail.
    if (count >= ospf_networks_max) {
        ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_ME check failed: %s (%lld >= %lld) !!!", ZEXlog_process_name(),
                   ZEXlog_pid(), __func__, __LINE__, "count", static_cast<long long>(count),
                   static_cast<long long>(ospf_networks_max));
        return -1;
    }
    // Takes the head each time, because detaching a node clears its next pointer and a walk along
    // the siblings would end after one network.
    while (cJSON *n = area_networks->child) {
        cJSON_DetachItemViaPointer(area_networks, n);
        // Must come before the node is stored again, as the warning names the network by the key
        // it had in the area.
        note_area_left_out(areas, area, n);
        // Two areas naming one network leave one member of that key.
        const std::string key = zex::mig::ospf_network_key(n->string);
        if (set_json_member(networks, key.c_str(), n) != 0) return -1;
    }
    return 0;
}

// Collects the networks of every area that belongs to this instance. Each area key is parsed
// before it is compared, so one unreadable key fails the step even if that area belongs to another
// instance.
int update_ospf_instance_networks(cJSON *routing, cJSON *instance, network_ip_version_t code) {
    const auto ospf = ospf_name_parse(instance->string);
    if (!ospf) return -1;
    const char *areas_key = network_ip_version_is_ip4(code) ? "ospf_areas" : "ipv6_ospf_areas";
    cJSON *areas = cJSON_GetObjectItem(routing, areas_key);
    for (cJSON *area = areas ? areas->child : nullptr; area; area = area->next) {
        const auto name = ospf_area_name_parse(area->string);
        if (!name) return -1;
        cJSON *networks = cJSON_GetObjectItem(area, "networks");
        // Both the number and the VRF must agree: "ospf 1 vrf red" does not take networks from an
        // area of instance 1 without a VRF. Two keys without a VRF match through their empty
        // strings.
        if (name->instance != ospf->instance || strcmp(name->vrf, ospf->vrf) != 0 || !networks) continue;
        if (add_area_networks_to_ospf(instance, areas_key, area, networks) != 0) return -1;
        // The list is empty by now and is dropped, while the area itself stays with its other
        // members. Only a child of the area is removed, so the walk over the areas is not
        // disturbed.
        cJSON_DeleteItemFromObject(area, "networks");
    }
    return 0;
}

int update_ospfs_networks(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing) return 0;
    // Each address family pairs its instance list with a version code, from which the callee
    // chooses the matching area list. IPv4 networks therefore never land in an IPv6 instance.
    for (auto [key, code] : {std::pair{"ospfs", NETWORK_IP_VERSION_4}, std::pair{"ipv6_ospfs", NETWORK_IP_VERSION_6}}) {
        cJSON *instances = cJSON_GetObjectItem(routing, key);
        for (cJSON *i = instances ? instances->child : nullptr; i; i = i->next)
            if (update_ospf_instance_networks(routing, i, code) != 0) return -1;
    }
    return 0;
}

// ---- loopbacks, VTIs ----------------------------------------------------

void remove_loopback_arp(cJSON *root) {
    // A lookup on a null object gives null in cJSON, so a file without either level simply leaves
    // the loop nothing to do. Interfaces are matched by the first eight characters of their key,
    // as in "loopback 1".
    cJSON *ifaces = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces");
    for (cJSON *i = ifaces ? ifaces->child : nullptr; i; i = i->next)
        if (i->string && strncmp(i->string, "loopback", 8) == 0) cJSON_DeleteItemFromObject(i, "arp");
}

// A missing member or a null value counts as different, so callers can pass an optional key such
// as gw->string without a check of their own.
bool text_is(const cJSON *obj, const char *key, const char *value) {
    const char *t = text_of(obj, key);
    return t && value && strcmp(t, value) == 0;
}

// Whether an IPsec VPN keeps the VTI in use: bound to it manually in
// route-based mode, or through a route-based IKE gateway bound to it.
bool vti_in_use(cJSON *security, const char *vti) {
    cJSON *vpns = cJSON_GetObjectItem(cJSON_GetObjectItem(security, "ipsec"), "vpns");
    // Both ways of using a VTI need a VPN, and the gateway search below reads vpns->child without
    // testing vpns again.
    if (!vpns) return false;
    for (cJSON *vpn = vpns->child; vpn; vpn = vpn->next) {
        const cJSON *manual = cJSON_GetObjectItem(vpn, "manual");
        if (cJSON_HasObjectItem(vpn, "enable") && cJSON_HasObjectItem(manual, "mode") &&
            text_is(manual, "bind-interface", vti) && text_is(manual, "mode", "route-based"))
            return true;
    }
    // The second way takes two hops: a route-based gateway "gw1" bound to the VTI counts only if
    // an enabled VPN names "gw1" as its IKE gateway. A bound gateway that no enabled VPN names
    // does not keep the VTI in use.
    cJSON *gateways = cJSON_GetObjectItem(cJSON_GetObjectItem(security, "ike"), "gateways");
    for (cJSON *gw = gateways ? gateways->child : nullptr; gw; gw = gw->next) {
        if (!text_is(gw, "mode", "route-based") || !text_is(gw, "bind-interface", vti)) continue;
        for (cJSON *vpn = vpns->child; vpn; vpn = vpn->next)
            if (cJSON_HasObjectItem(vpn, "enable") && text_is(cJSON_GetObjectItem(vpn, "ike"), "gateway", gw->string))
                return true;
    }
    return false;
}

}  // namespace

// A VTI is switched off by removing its "enable" member, not by storing false. Without a
// "security" section no VTI is in use, so all of them lose the member. The result is 0 in every
// case.
extern "C" int update_tunnels_vti_enable(cJSON *root) {
    cJSON *vtis = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "tunnels"), "vtis");
    cJSON *security = cJSON_GetObjectItem(root, "security");
    for (cJSON *v = vtis ? vtis->child : nullptr; v; v = v->next)
        if (cJSON_HasObjectItem(v, "enable") && !vti_in_use(security, v->string)) cJSON_DeleteItemFromObject(v, "enable");
    return 0;
}

namespace {

// ---- SNMP ---------------------------------------------------------------

constexpr size_t community_name_max = 516;
// Limits the whole rebuilt key, where the constant above limits only the community name in front
// of the first blank.
constexpr size_t community_key_max = 653;

// Builds a complete second list and swaps it in at the end, so a failure halfway leaves the stored
// communities as they were. The order of the members is kept.
int update_snmp_communities(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    cJSON *snmp = cJSON_GetObjectItem(root, "snmp-server");
    cJSON *communities = cJSON_GetObjectItem(snmp, "communities");
    if (!communities) return 0;
    Owned fresh(cJSON_CreateObject());
    if (!fresh) return -1;
    for (const cJSON *c = communities->child; c; c = c->next) {
        if (!zex::given(
                __func__, __LINE__, {{c->string, "prev_communities"}})) {
            return -1;
        }
        const std::string_view key = c->string;
        if (key.empty()) return -1;
        const size_t blank = key.find(' ');
        // The word "plain" goes in at the first blank, so a key without one cannot be converted
        // and fails the step.
        if (blank == key.npos) {
            zex::null_line(__func__, __LINE__, "params_start");
            return -1;
        }
        if (blank > community_name_max) return -1;
        // The key is rebuilt whole or not at all: a cut key names another community.
        const std::string name(key.substr(0, blank)), rest(key.substr(blank));
        // rest still starts with its blank, so the format string has none after "plain": "public
        // ro" splits into "public" and " ro" and becomes "public plain ro".
        const std::string new_key = zex::mig::format("%s plain%s", name.c_str(), rest.c_str());
        if (new_key.size() > community_key_max) return -1;
        cJSON *copy = cJSON_Duplicate(c, 1);
        if (!zex::given(
                __func__, __LINE__, {{copy, "new_item"}})) {
            return -1;
        }
        // cJSON takes the copy over only when the add succeeds; after a failure it still belongs
        // to this function.
        if (!cJSON_AddItemToObject(fresh.get(), new_key.c_str(), copy)) {
            cJSON_Delete(copy);
            return -1;
        }
    }
    // Ownership is given up only after the swap has succeeded. On the failure path fresh still
    // owns the new list and frees it.
    if (replace_json_item_in_place(snmp, communities, fresh.get()) != 0) return -1;
    fresh.release();
    return 0;
}

// The screen alarm group gains the zero-port DDoS alarm.
int update_snmp_enable_traps_screen(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    cJSON *traps = cJSON_GetObjectItem(alarms, "enabled-snmp-traps");
    if (!traps) return 0;
    if (!cJSON_IsString(traps)) return -1;
    // The list is comma-separated: the group counts wherever it stands, the
    // last place included, and the alarm is not listed twice.
    bool group = false, listed = false;
    // Compares whole items, so a longer alarm name that merely contains one of the two texts does
    // not count. Without a further comma, substr(0, npos) yields the remaining text and the loop
    // ends; a trailing comma ends it as well.
    for (std::string_view rest = traps->valuestring; !rest.empty();) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        group |= item == "ALARMS_SCREEN";
        listed |= item == "ALARM_SCREEN_DDOS_ZERO_PORT";
        rest = comma == rest.npos ? std::string_view{} : rest.substr(comma + 1);
    }
    // Only a list that has the group and lacks the alarm is changed, which also makes a second run
    // harmless. "ALARMS_SCREEN" alone becomes "ALARMS_SCREEN,ALARM_SCREEN_DDOS_ZERO_PORT".
    if (!group || listed) return 0;
    const std::string value = std::string(traps->valuestring) + ",ALARM_SCREEN_DDOS_ZERO_PORT";
    cJSON *fresh = cJSON_CreateString(value.c_str());
    if (!zex::given(
            __func__, __LINE__, {{fresh, "new_enabled_snmp_traps_json"}})) {
        return -1;
    }
    if (replace_json_item_in_place(alarms, traps, fresh) == 0) return 0;
    cJSON_Delete(fresh);
    return -1;
}

// ---- PKI ----------------------------------------------------------------

cJSON *object_with(std::initializer_list<std::pair<const char *, cJSON *>> members) {
    // Takes ownership of every value passed in, whether it succeeds or not. A null value counts as
    // a failure, so callers can nest creation calls in the list without testing each one.
    cJSON *obj = cJSON_CreateObject();
    bool ok = obj != nullptr;
    for (auto [key, value] : members) {
        if (ok && value && cJSON_AddItemToObject(obj, key, value)) continue;
        // The loop goes on after a failure, because the remaining values must still be freed;
        // deleting a null value does nothing.
        ok = false;
        cJSON_Delete(value);
    }
    if (ok) return obj;
    cJSON_Delete(obj);
    return nullptr;
}

// Moves the flat SCEP members one level down. {"url": X} becomes {"usage": "ipsec", "enrollment":
// {"enroll-type": "scep", "scep": {"url": X}}}.
int update_trustpoint_enrollment(cJSON *tp) {
    Owned scep(cJSON_CreateObject());
    if (!scep) return -1;
    for (const char *key : {"ca-fingerprint", "url", "challenge-password"})
        if (cJSON *item = cJSON_DetachItemFromObject(tp, key)) cJSON_AddItemToObject(scep.get(), key, item);
    // None of the three members was present, so the trustpoint stays as it is and gets neither
    // "usage" nor "enrollment".
    if (!scep->child) return 0;
    cJSON *enrollment = object_with({{"enroll-type", cJSON_CreateString("scep")}, {"scep", scep.release()}});
    cJSON *usage = cJSON_CreateString("ipsec");
    if (!enrollment || !usage) {
        cJSON_Delete(enrollment);
        cJSON_Delete(usage);
        return -1;
    }
    return set_json_member(tp, "usage", usage) == 0 && set_json_member(tp, "enrollment", enrollment) == 0 ? 0 : -1;
}

// The PKI server's subject moves to a self-signed root trustpoint of its own.
int create_trustpoint_for_pki_server(cJSON *pki, cJSON *server) {
    // Detached, not copied, so the server no longer has a subject once this function has run. The
    // caller has already made sure that the member exists.
    Owned subject(cJSON_DetachItemFromObject(server, "subject-name"));
    cJSON *tps = cJSON_GetObjectItem(pki, "trustpoints");
    if (!tps) tps = cJSON_AddObjectToObject(pki, "trustpoints");
    if (!zex::given(__func__, __LINE__, {{tps, "tps"}})) {
        return -1;
    }
    cJSON *selfsigned = object_with({{"lifetime", cJSON_CreateNumber(3650)}});
    cJSON *enrollment = object_with({{"enroll-type", cJSON_CreateString("selfsigned")}, {"selfsigned", selfsigned}});
    // If an inner object could not be built, it arrives here as null and makes this call fail too,
    // so the single check of tp covers all three objects.
    cJSON *tp = object_with({{"subject-name", subject.release()},
                             {"usage", cJSON_CreateString("root-ca")},
                             {"enrollment", enrollment}});
    if (!zex::given(
            __func__, __LINE__, {{tp, "pki_server_tp"}})) {
        return -1;
    }
    // The trustpoint is enabled exactly when the server has an "enable" member; the server keeps
    // its own.
    if (cJSON_HasObjectItem(server, "enable") && !cJSON_AddTrueToObject(tp, "enable")) {
        cJSON_Delete(tp);
        return -1;
    }
    // Created before tp is attached to the tree, so that a failure here can still simply delete
    // tp.
    cJSON *name = cJSON_CreateString("pki_server");
    if (!name) {
        cJSON_Delete(tp);
        return -1;
    }
    // The text stored in "trustpoint-name" must equal the key the trustpoint is filed under, as
    // that is the server's link to it.
    return set_json_member(tps, "pki_server", tp) == 0 && set_json_member(server, "trustpoint-name", name) == 0 ? 0 : -1;
}

int update_crypro_pki(cJSON *root) {
    cJSON *pki = cJSON_GetObjectItem(root, "crypto-pki");
    if (!pki) return 0;
    cJSON *tps = cJSON_GetObjectItem(pki, "trustpoints");
    // Existing trustpoints are converted before the server's own one is added, so the loop sees
    // only those from the stored file.
    for (cJSON *tp = tps ? tps->child : nullptr; tp; tp = tp->next)
        if (update_trustpoint_enrollment(tp) != 0) return -1;
    cJSON *server = cJSON_GetObjectItem(pki, "server");
    if (!cJSON_HasObjectItem(server, "subject-name")) return 0;
    return create_trustpoint_for_pki_server(pki, server);
}

// ---- applications -------------------------------------------------------

constexpr const char *app_old_names[] = {"apple-store", "cisco-skinny", "gmail", "hotspotshield", "ms-outlook",
                                         "ip-in-ip", "facebook-messenger", "lotusnotes", "ms-netlogon",
                                         "ms-onedrive", "ms-sms", "microsoft365", "playstore", "twitter", ""};
// Matches the old names by position: "twitter" and "x-twitter" both stand at index 13. The empty
// string at the end stops the renaming loop, so a new pair goes in front of it, at the same place
// in both lists.
constexpr const char *app_new_names[] = {"apple-app-store", "cisco-sccp", "google-gmail", "hotspot-shield",
                                         "microsoft-outlook", "ipip", "facebook-voip", "lotus-notes",
                                         "microsoft-netlogon", "microsoft-onedrive", "microsoft-scms",
                                         "microsoft-365", "google-play", "x-twitter", ""};
// Catches a name added to one list only. It cannot notice a different order.
static_assert(std::size(app_old_names) == std::size(app_new_names));

int update_object_group_app(cJSON *root) {
    cJSON *groups = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "object-group"), "applications");
    for (cJSON *g = groups ? groups->child : nullptr; g; g = g->next) {
        cJSON *apps = cJSON_GetObjectItem(g, "apps");
        // A group without applications has nothing to rename; the later
        // groups still do.
        if (!apps) continue;
        cJSON_DeleteItemFromObject(apps, "nest-log-sink");
        for (size_t i = 0; *app_old_names[i]; ++i) {
            if (!cJSON_HasObjectItem(apps, app_old_names[i])) continue;
            // Renaming means removing the old member and adding an empty object under the new
            // name; nothing inside the old member is carried over. A group that already lists the
            // new name keeps that entry and gets no second one.
            cJSON_DeleteItemFromObject(apps, app_old_names[i]);
            if (!find_in_array_by_name(apps, app_new_names[i]) && !cJSON_AddObjectToObject(apps, app_new_names[i]))
                return -1;
        }
        // Added names stand at the end of the list, so the order has to be restored. This runs for
        // every group that has applications, renamed or not.
        if (sort_apps(g, apps) != 0) return -1;
    }
    return 0;
}

// ---- syslog files -------------------------------------------------------

void normalize_consecutive_slashes(std::string &text, size_t from) {
    // Compacts the string in place: out never overtakes i, so no character is overwritten before
    // it is read. The text before from is untouched, and a slash standing exactly at from is kept.
    // With from 0, "a//b///c" becomes "a/b/c".
    size_t out = from;
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] != '/' || out == from || text[out - 1] != '/') text[out++] = text[i];
    text.resize(out);
}

int update_syslog_file(cJSON *root) {
    cJSON *syslog = cJSON_GetObjectItem(root, "syslog");
    if (!zex::given(
            __func__, __LINE__, {{syslog, "syslog_json"}})) {
        // A configuration without syslog settings, or below without files, has nothing to convert
        // and counts as success.
        return 0;
    }
    cJSON *files = cJSON_GetObjectItem(syslog, "files");
    if (!zex::given(
            __func__, __LINE__, {{files, "files_json"}})) {
        return 0;
    }
    if (!cJSON_IsObject(files)) return 0;
    Owned fresh(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{fresh, "new_files"}})) {
        return -1;
    }
    for (const cJSON *f = files->child; f; f = f->next) {
        if (!zex::given(
                __func__, __LINE__, {{f->string, "old_key"}})) {
            continue;
        }
        // The character right after the storage's colon stays as it is.
        std::string key = f->string;
        const size_t colon = key.find(':');
        normalize_consecutive_slashes(key, colon == key.npos ? 0 : std::min(colon + 2, key.size()));
        cJSON *copy = cJSON_Duplicate(f, 1);
        if (!zex::given(
                __func__, __LINE__, {{copy, "new_item"}})) {
            return -1;
        }
        // Two names of one file leave one target.
        if (set_json_member(fresh.get(), key.c_str(), copy) != 0) return -1;
    }
    // The old list is replaced only once every key has been rebuilt, so an earlier failure leaves
    // the stored files untouched.
    if (replace_json_item_in_place(syslog, files, fresh.get()) != 0) return -1;
    fresh.release();
    return 0;
}

using zex::mig::SubStep;

// The order of the WireGuard entries matters. Default access addresses come first, because the
// intersection check disables an enabled peer it compares that has none; the routes come last, so
// that peers disabled by then get no route.
constexpr SubStep sub_steps[] = {
    {zex::mig::s372::update_wireguard_access_addresses_any, "update_wireguard_access_addresses_any"},
    {zex::mig::s372::update_wireguard_access_addresses_intersection, "update_wireguard_access_addresses_intersection"},
    {zex::mig::s372::update_wireguard_access_addresses_to_ip_routes, nullptr},
    {update_ospfs_networks, "update_ospfs_networks"},
    {zex::mig::always<remove_loopback_arp>, nullptr},
    {update_tunnels_vti_enable, nullptr},
    {update_snmp_communities, "update_snmp_communities"},
    {update_snmp_enable_traps_screen, "update_snmp_enable_traps_screen"},
    {update_crypro_pki, "update_crypro_pki"},
    {update_object_group_app, "update_object_group_app"},
    {update_syslog_file, "update_syslog_file"},
};

}  // namespace

extern "C" int update_from_372(cJSON *root, int report, ZEXobject_error_description *err) {
    const zex::mig::Report rep{report, err};
    ZEX_LOG_DBG("<%s> updating from 372", __func__);
    return zex::mig::run_substeps(sub_steps, root, rep, __func__, 400);
}

// What the step reads of a stored file of format 372 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"tunnels.wireguards[wireguard 1].peers[1]", R"({"enable":true})"},
    {"routing.ospfs[ospf 1]", R"({})"},
    {"ip-interfaces.ifaces[loopback 1].arp", R"({})"},
    {"crypto-pki.trustpoints[tp1]", R"({"url":"http://ca.example/scep"})"},
};

// The route shows two WireGuard sub-steps at work: its key has the form "u0 <prefix> 0 1" and its
// next hop is the key of the tunnel whose peer claims the prefix.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"tunnels.wireguards[wireguard 1].peers[1].enable", R"(true)"},
    {"routing.static_routes[u0 10.8.0.0/24 0 1].nexthop", R"({"type":"interface","nexthop":"wireguard 1"})"},
    {"routing.ospfs[ospf 1].networks[network 10.0.0.0/8]", R"({})"},
    {"ip-interfaces.ifaces[loopback 1]", R"({})"},
    {"crypto-pki.trustpoints[tp1].usage", R"("ipsec")"},
};

const zex::mig::StepForms kStepForms{372, kStepReads, kStepWrites};

}  // namespace
