// Upgrade from format 19, the largest step: fifteen sub-steps in a fixed
// order. This file holds the order and the first six sub-steps (bridge-group
// keys, DHCP failover, content-filter categories, application groups, URL
// groups beyond the 31st, SSH host keys).
#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <sys/stat.h>

#include "cjson_ext.h"
#include "lh.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/update_from_19.hpp"
#include "migration/steps.h"

using namespace zex::mig;
using namespace zex::mig::from19;

// Brings a format 19 tree to format 20 by handing a table of fifteen edits to run_edits, all
// working in place on the same root and answering 0, or -1 to fail the step. The edits defined
// here rename keys, regroup entries, prune retired names together with references to them, and
// move SSH host keys out of the tree into files. The remaining edits are declared in the shared
// header. This rename is declared there too and takes both spellings as arguments, so it isn't
// tied to one direction.
void zex::mig::from19::rename_bridge_group_keys(cJSON *root, const char *from, const char *to) {
    for (const auto &[node, lists] : {std::pair{"interfaces", std::span(bridge_group_interface_lists)},
                                      std::pair{"tunnels", std::span(bridge_group_tunnel_lists)}}) {
        // A missing node gives null here, and cJSON lookups and loops accept null, so a root
        // without tunnels needs no check.
        cJSON *parent = cJSON_GetObjectItem(root, node);
        for (const char *list : lists) {
            cJSON *el;
            cJSON_ArrayForEach(el, cJSON_GetObjectItem(parent, list)) {
                // An element that holds both spellings keeps them: a rename
                // would give it two members of one key.
                cJSON *bg = cJSON_GetObjectItem(el, from);
                if (bg && !cJSON_GetObjectItem(el, to)) rename_json_attr(bg, to);
            }
        }
    }
}

namespace {

int update_bridge_group_from_19(cJSON *root) {
    rename_bridge_group_keys(root, "bridge_group", "bridge-group");
    return 0;
}

// Turns the single failover object into a list with one entry: {"failover": X} becomes
// {"failovers": {"1": X}}. Without a failover nothing is created.
int update_dhcp_failover_from_19(cJSON *root) {
    cJSON *dhcp = cJSON_GetObjectItem(root, "dhcp-server");
    if (!has(dhcp, "failover")) return 0;
    cJSON *failovers = cJSON_CreateObject();
    if (!zex::given(
            __func__, __LINE__, {{failovers, "failovers_json"}})) {
        return -1;
    }
    cJSON_ObjectMove(dhcp, failovers, "failover", "1");
    return add(dhcp, "failovers", failovers) ? 0 : -1;
}

// Compared with the third word of a category key, by exact match.
constexpr std::array<std::string_view, 13> retired_kl_categories = {
    "addictions", "adult-content", "beauty",    "commerce",        "communication", "culture", "discrimination",
    "downloads",  "education",     "gambling",  "hobbies",         "illegal-content", "it"};

// Removes a category when the second word of its key names the provider tested below and the third
// is in the retired list. Categories of other providers stay, even under a retired name.
int remove_master_categories_kl_from_19(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *categories = at(root, {"object-group", "cf-categories"});
    // The _SAFE loop is needed because c may be deleted in the body; cJSON_ArrayForEach would then
    // read the next pointer from freed memory.
    ZEX_FOR_EACH_SAFE(c, next, categories) {
        const auto w = words(c->string ? c->string : "");
        // A key of fewer than three words fails the whole step, whoever the provider is.
        if (w.size() < 3) return -1;
        if (w[1] == "kaspersky-lab" &&
            std::find(retired_kl_categories.begin(), retired_kl_categories.end(), w[2]) != retired_kl_categories.end())
            cJSON_Delete(cJSON_DetachItemViaPointer(categories, c));
    }
    return 0;
}

constexpr std::array<const char *, 11> retired_apps = {"filetopia", "epp",  "avi",  "flash", "mpeg",     "quicktime",
                                                       "windows-media", "quake", "webm", "hep", "oggvorbis"};
// Two old names may share a new one, as ssl-no-cert and ssl do with tls. No new name is also an
// old one, so a single pass is enough and a renamed entry can't be renamed again.
constexpr std::pair<const char *, const char *> renamed_apps[] = {
    {"ssl-no-cert", "tls"}, {"ssl", "tls"}, {"citrix-online", "citrix"}, {"whatsappvoice", "whatsapp-call"},
    {"lync", "skype"},      {"google-hangout", "hangout-duo"}};

// Pass A: the object-group-level applications "<group> <app>" move into
// their groups.
int move_apps_into_groups(cJSON *og, cJSON *groups) {
    // Example: with a group "web", the flat key "web ssl" gives that group an "ssl" entry, which
    // the second pass then turns into "tls".
    cJSON *flat = cJSON_GetObjectItem(og, "apps");
    cJSON *group;
    cJSON_ArrayForEach(group, groups) {
        // Every group gets an apps object, even if no flat entry names it; the second pass relies
        // on finding one.
        cJSON *apps = cJSON_AddObjectToObject(group, "apps");
        if (!apps) return -1;
        ZEX_FOR_EACH_SAFE(a, next, flat) {
            const auto w = words(a->string ? a->string : "");
            if (w.size() < 2) return -1;
            if (!group->string || w[0] != group->string) continue;
            if (!cJSON_AddObjectToObject(apps, w[1].c_str())) return -1;
            // Entries already placed leave the flat list, so later groups have fewer to look at.
            cJSON_Delete(cJSON_DetachItemViaPointer(flat, a));
        }
    }
    // What is still in the flat list names no existing group and goes with it.
    drop(og, "apps");
    return 0;
}

// Pass B: retired applications go, renamed ones get their new names.
int rename_group_apps(cJSON *groups) {
    cJSON *group;
    cJSON_ArrayForEach(group, groups) {
        cJSON *apps = cJSON_GetObjectItem(group, "apps");
        if (!apps) break;
        ZEX_FOR_EACH_SAFE(a, next, apps) {
            if (a->string && std::any_of(retired_apps.begin(), retired_apps.end(),
                                         [&](const char *r) { return strcmp(r, a->string) == 0; }))
                cJSON_Delete(cJSON_DetachItemViaPointer(apps, a));
        }
        ZEX_FOR_EACH_SAFE(a, next, apps) {
            for (const auto &[from, to] : renamed_apps) {
                if (!a->string || strcmp(a->string, from) != 0) continue;
                cJSON_Delete(cJSON_DetachItemViaPointer(apps, a));
                // The old entry is deleted and an empty object takes its place, unless the target
                // is already there: a group with both ssl-no-cert and ssl ends up with one tls.
                if (!has(apps, to) && !cJSON_AddObjectToObject(apps, to)) return -1;
                // Needed because a has been deleted: another turn of this loop would read its key
                // from freed memory.
                break;
            }
        }
    }
    return 0;
}

// The flat list must be moved first, so that the entries it brings are also checked against the
// retired and renamed names. Without application groups nothing is changed.
int update_object_group_application_from_19(cJSON *root) {
    cJSON *og = cJSON_GetObjectItem(root, "object-group");
    cJSON *groups = cJSON_GetObjectItem(og, "applications");
    if (!groups) return 0;
    if (has(og, "apps") && move_apps_into_groups(og, groups) != 0) return -1;
    return rename_group_apps(groups);
}

constexpr int url_groups_max = 31;

// Removes references to a URL group in three places: the filter of a BRAS, the "local <name>"
// entries of HTTP proxy profiles, and the mDNS reflector setting. It must run before the group
// itself is deleted, or those settings would name a group that no longer exists.
void forget_url_group(cJSON *root, const char *name) {
    cJSON *bras;
    cJSON_ArrayForEach(bras, at(root, {"bras-global", "brases"})) {
        const cJSON *type = cJSON_GetObjectItem(bras, "filter-type");
        if (!type) break;
        if (!cJSON_IsNumber(type) || type->valuedouble != 1) continue;
        const cJSON *filter = cJSON_GetObjectItem(bras, "filter-name");
        if (!filter) break;
        if (text(filter) && strcmp(text(filter), name) == 0) {
            // Type and name go together, so no filter type is left without its name.
            drop(bras, "filter-type");
            drop(bras, "filter-name");
        }
    }
    cJSON *profile;
    bool stop = false;
    cJSON_ArrayForEach(profile, at(root, {"http-proxy", "profiles"})) {
        cJSON *urls = cJSON_GetObjectItem(profile, "urls");
        if (!urls || stop) break;
        ZEX_FOR_EACH_SAFE(u, next, urls) {
            const auto w = words(u->string ? u->string : "");
            if (w.size() < 2) {
                // break leaves only the inner loop; the flag carries the stop to the loop over
                // profiles. The mDNS check below still runs.
                stop = true;
                break;
            }
            if (w[0] == "local" && w[1] == name) cJSON_Delete(cJSON_DetachItemViaPointer(urls, u));
        }
    }
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    if (const char *mdns = text_of(interfaces, "mdns-reflector-services"); mdns && strcmp(mdns, name) == 0)
        drop(interfaces, "mdns-reflector-services");
}

// Keeps the first 31 URL groups; the others go with their references.
int clear_object_group_url_from_http_proxy(cJSON *root) {
    cJSON *urls = at(root, {"object-group", "urls"});
    // Indexes count from 0, so index 31 is the 32nd group. Each deletion moves the next one into
    // that place: with 33 groups the loop runs twice, and it ends when the lookup gives null.
    while (cJSON *extra = cJSON_GetArrayItem(urls, url_groups_max)) {
        const std::string name = extra->string ? extra->string : "";
        forget_url_group(root, name.c_str());
        cJSON_Delete(cJSON_DetachItemViaPointer(urls, extra));
    }
    return 0;
}

// Each type is both the key looked up in the configuration and a part of the file name.
constexpr std::array<const char *, 4> ssh_key_types = {"dsa", "ecdsa", "ed25519", "rsa"};
// Host private keys are readable by their owner only; public keys by all.
constexpr mode_t ssh_private_key_mode = 0600;
constexpr mode_t ssh_public_key_mode = 0644;
constexpr const char *ssh_key_dir = "/mnt/config/etc/ssh";
constexpr mode_t ssh_key_dir_mode = 0700;

// Writes the text up to its terminating null, adding no newline. The log names the file but never
// its contents.
bool write_key_file(const std::string &fixed, const char *data, mode_t mode) {
    if (lh_file_write_mode(lh::path(fixed).c_str(), data, strlen(data), mode) == 0) return true;
    ZEX_LOG_ERR("<%s:%d> lh_file_write %s failed", "update_crypto_from_19", __LINE__, fixed.c_str());
    return false;
}

// Moves the SSH host keys from the configuration into files. The crypto branch is dropped only
// after all writes have succeeded, so a failed write leaves the keys in the tree.
int update_crypto_from_19(cJSON *root) {
    cJSON *crypto = cJSON_GetObjectItem(root, "crypto");
    if (!crypto) return 0;
    cJSON *keys = cJSON_GetObjectItem(crypto, "key");
    // A router that never ran its SSH server has no key directory yet: it is
    // made for the keys, readable by its owner only.
    bool dir_ready = false;
    for (const char *type : ssh_key_types) {
        cJSON *k = cJSON_GetObjectItem(keys, type);
        const char *pub = text_of(k, "key_pub_str"), *priv = text_of(k, "key_str");
        // Files are written only for a complete pair; a type lacking either half is passed over.
        // With no pair at all, the directory isn't touched.
        if (!pub || !priv) continue;
        if (!dir_ready && lh_dir_make_private(lh::path(ssh_key_dir).c_str(), ssh_key_dir_mode) != 0) {
            ZEX_LOG_ERR("<%s:%d> can't prepare %s", "update_crypto_from_19", __LINE__, ssh_key_dir);
            return -1;
        }
        dir_ready = true;
        // For "rsa" this gives ssh_host_rsa_key in the key directory, and the public key goes
        // beside it with ".pub" added.
        const std::string path = format("%s/ssh_host_%s_key", ssh_key_dir, type);
        if (!write_key_file(path, priv, ssh_private_key_mode) || !write_key_file(path + ".pub", pub, ssh_public_key_mode))
            return -1;
    }
    drop(root, "crypto");
    return 0;
}

// The edits share one root, so the order of the rows matters: a later edit sees the keys as
// earlier ones left them, for instance "bridge-group" already hyphenated.
constexpr Edit edits[] = {
    {update_bridge_group_from_19, "update_bridge_group_from_19"},
    {update_dhcp_failover_from_19, "update_dhcp_failover_from_19"},
    {remove_master_categories_kl_from_19, "remove_master_categories_kl_from_19"},
    {update_object_group_application_from_19, "update_object_group_application_from_19"},
    {clear_object_group_url_from_http_proxy, "clear_object_group_url_from_http_proxy"},
    {update_crypto_from_19, "update_crypto_from_19"},
    {check_ifaces_dhcp_from_19, "check_ifaces_dhcp_from_19"},
    {update_ospf_from_19, "update_ospf_from_19"},
    {update_tunnels_gre_nhrp_secret_from_19, "update_tunnels_gre_nhrp_secret_from_19"},
    {update_port_channels_from_19, "update_port_channels_from_19"},
    {update_tracking_from_19, "update_tracking_from_19"},
    {update_path_password_from_19, "update_path_password_from_19"},
    {update_port_channel_vrf_from_19, "update_port_channel_vrf_from_19"},
    {update_ips_mode_from_19, "update_ips_mode_from_19"},
    {update_alarm_flags_from_19, "update_alarm_flags_from_19"},
};

}  // namespace

extern "C" int update_from_19(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_19", edits) == 0 ? 20 : -1;
}

// What the step reads of a stored file of format 19 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"interfaces.ports[gigabitethernet 1/0/2]", R"({"dhcp_mode":true})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/2]",
     R"({"server_addr":"10.0.0.1","select_timeout":5,"vendor_class_id":"zex","ignore_router":true,"ignore_dns_nameserver":true,"ignore_domain_name":true,"ignore_tftp_server":true,"ignore_netbios_nameserver":true,"ignore_vendor_specific":true,"ignore_classful_static_route":true,"ignore_classless_static_route":true})"},
    {"routing.trackings[track 1].enable", R"(true)"},
    {"interfaces.ports[gigabitethernet 1/0/1]", R"({"port-mode":"switchport","bridge_group":1})"},
};

// The port keeps its mode and has only bridge_group respelled. The DHCP client settings that sat
// directly in the ip-interface now sit one level down, under dhcp-client.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"interfaces.ports[gigabitethernet 1/0/2]", R"({})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/2].dhcp-client",
     R"({"server_addr":"10.0.0.1","select_timeout":5,"vendor_class_id":"zex","ignore_tftp_server":true,"ignore_netbios_nameserver":true,"ignore_vendor_specific":true,"ignore_classful_static_route":true,"ignore_classless_static_route":true,"ignore_domain_name":true,"ignore_dns_nameserver":true,"ignore_router":true})"},
    {"ip-interfaces.ifaces[gigabitethernet 1/0/2].ospf", R"({"enable":true,"instance":1,"cost":10})"},
    {"tracking.tracks[track 1]", R"({"enable":true})"},
    {"interfaces.ports[gigabitethernet 1/0/1]", R"({"port-mode":"switchport","bridge-group":1})"},
};

const zex::mig::StepForms kStepForms{19, kStepReads, kStepWrites};

}  // namespace
