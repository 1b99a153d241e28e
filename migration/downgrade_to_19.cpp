// Downgrade from format 20 to 19: the DHCP failover goes back to its single
// member, applications get their older names and move to the flat list of
// the object group, tracking conditions return below routing and bridge
// groups take their underscored key back.
#include <cstdio>

#include "cjson_ext.h"
#include "core/key_scan.hpp"
#include "lh.h"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "migration/update_from_19.hpp"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

void downgrade_dhcp_failover_to_19(cJSON *root) {
    cJSON *dhcp = cJSON_GetObjectItem(root, "dhcp-server");
    if (!has(dhcp, "failovers")) return;
    // Only member "1" has a place in format 19: it moves up as "failover", and any others go with
    // the list.
    cJSON_ObjectMove(cJSON_GetObjectItem(dhcp, "failovers"), dhcp, "1", "failover");
    drop(dhcp, "failovers");
}

// Applications that format 19 does not know.
constexpr const char *removed_apps[] = {
    "amazon-video", "apple-push", "apple-store", "ajp", "signal", "csgo", "facebook-zero",
    "google-drive", "google-docs", "google-plus", "google-services", "imo", "linkedin", "memcached",
    "messenger", "mining", "nest-log-sink", "nintendo", "playstation", "playstore", "ps-vue",
    "skype-call", "smbv23", "soundcloud", "whatsapp-files", "zabbix", "zeromq", "zoom",
};

struct AppRename {
    const char *now, *before;
    bool keep;  // the format-20 name stays beside its older one
};
constexpr AppRename app_renames[] = {
    {"tls", "ssl", false},
    {"citrix", "citrix-online", true},
    {"whatsapp-call", "whatsappvoice", false},
    {"hangout-duo", "google-hangout", false},
    {"skype", "lync", true},
};

bool is_removed(const char *key) {
    for (const char *r : removed_apps)
        if (same(key, r)) return true;
    return false;
}

// Null for a name that has no row and so keeps its spelling.
const AppRename *rename_of(const char *key) {
    for (const AppRename &r : app_renames)
        if (same(key, r.now)) return &r;
    return nullptr;
}

// A group without "apps" is passed over: the groups after it still need
// their applications converted.
void downgrade_app_names_to_19(cJSON *apps) {
    // Removal runs first, then renaming. With tls, skype and zoom, zoom goes, tls becomes ssl and
    // ssl-no-cert, and skype stays with lync added.
    ZEX_FOR_EACH_SAFE(app, next, apps) {
        if (is_removed(app->string)) cJSON_Delete(cJSON_DetachItemViaPointer(apps, app));
    }
    // Names added in this loop land in the list being walked. None of them stands in the "now"
    // column of app_renames, so none is renamed in turn; a new row must keep to that.
    ZEX_FOR_EACH_SAFE(app, next, apps) {
        const AppRename *r = rename_of(app->string);
        if (!r) continue;
        // The older name may already stand beside the newer one and must not be added twice.
        if (!has(apps, r->before)) cJSON_AddObjectToObject(apps, r->before);
        if (same(r->before, "ssl")) cJSON_AddObjectToObject(apps, "ssl-no-cert");
        if (!r->keep) cJSON_Delete(cJSON_DetachItemViaPointer(apps, app));
    }
}

// Format 19 keeps every application of every group in one list of the
// object group, keyed "<group> <application>".
void downgrade_app_layout_to_19(cJSON *og, cJSON *groups) {
    cJSON *flat = object_member(og, "apps");
    if (!flat) return;
    cJSON *group;
    cJSON_ArrayForEach(group, groups) {
        cJSON *apps = cJSON_GetObjectItem(group, "apps");
        if (!apps) continue;
        // The first child is taken and deleted until none is left. Only names are carried over:
        // ssl in group web becomes an empty object "web ssl".
        while (cJSON *app = apps->child) {
            cJSON_AddObjectToObject(flat, format("%s %s", group->string, app->string).c_str());
            cJSON_Delete(cJSON_DetachItemViaPointer(apps, app));
        }
        drop(group, "apps");
    }
}

void downgrade_apps_to_19(cJSON *root) {
    cJSON *og = cJSON_GetObjectItem(root, "object-group");
    cJSON *groups = cJSON_GetObjectItem(og, "applications");
    if (!groups) return;
    cJSON *group;
    cJSON_ArrayForEach(group, groups) {
        // Names are converted while they still stand alone: in the flat list a key like "web tls"
        // would match no row of the tables.
        if (cJSON *apps = cJSON_GetObjectItem(group, "apps")) downgrade_app_names_to_19(apps);
    }
    downgrade_app_layout_to_19(og, groups);
}

// Regroups the conditions, keyed by track, VRRP number and VRF, below routing: a track object
// there holds its conditions under "conds". A return of -1 leaves the old tracking node in place,
// beside whatever was already built.
int downgrade_tracking_to_19(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root_json"}})) return -1;
    cJSON *tracking = cJSON_GetObjectItem(root, "tracking");
    if (!tracking) return 0;
    cJSON *conditions = cJSON_GetObjectItem(tracking, "conditions");
    if (!zex::given(__func__, __LINE__, {{conditions, "conditions_json"}})) return 0;
    cJSON *tracks = cJSON_GetObjectItem(tracking, "tracks");
    if (!zex::given(__func__, __LINE__, {{tracks, "tracks_json"}})) return -1;
    cJSON *routing = object_member(root, "routing");
    if (!zex::given(__func__, __LINE__, {{routing, "new_routing_json"}})) return -1;
    cJSON *trackings = object_member(routing, "trackings");
    if (!zex::given(__func__, __LINE__, {{trackings, "new_trackings_json"}})) return -1;

    // conds is the list of last_track. A new track object is begun when the number changes, so the
    // conditions of a track have to stand together in the file.
    cJSON *conds = nullptr;
    int last_track = 0;
    cJSON *c;
    cJSON_ArrayForEach(c, conditions) {
        int track = 0, vrrp = 0;
        char vrf[32] = "";
        const int rc = c->string ? zex::core::KeyScan(c->string).lit("track ").num(track).lit(" vrrp ").num(vrrp).lit(" vrf ").word(vrf).result() : 0;
        if (rc != 3) return ZEXlog_is_ne(__func__, __LINE__, "rc", rc, 3), -1;
        // A condition outside the default VRF is not carried over and is lost when tracking is
        // dropped; a track with no others gets no object.
        if (!lh_netns_is_default(vrf)) continue;
        // The null test covers the first condition: its track may be 0, the value last_track
        // starts with.
        if (!conds || track != last_track) {
            const std::string key = format("track %d", track);
            cJSON *new_track = cJSON_AddObjectToObject(trackings, key.c_str());
            if (!zex::given(__func__, __LINE__, {{new_track, "new_track_json"}})) return -1;
            conds = cJSON_AddObjectToObject(new_track, "conds");
            // The old track has the same key, "track 5" for number 5; only its enable is taken
            // over.
            cJSON *old_track = cJSON_GetObjectItem(tracks, key.c_str());
            if (!zex::given(__func__, __LINE__, {{old_track, "track_json"}})) return -1;
            if (has(old_track, "enable")) add_true(new_track, "enable");
            last_track = track;
        }
        cJSON *cond = cJSON_AddObjectToObject(conds, format("cond vrrp %d", vrrp).c_str());
        if (!zex::given(__func__, __LINE__, {{cond, "new_condition_json"}})) return -1;
        // The flag becomes an operator: vrrp-mode-not present gives "unequal", absent "equal".
        add_text(cond, "cond-op", has(c, "vrrp-mode-not") ? "unequal" : "equal");
        const char *state = text_of(c, "vrrp-state");
        if (!zex::given(__func__, __LINE__, {{state, "vrrp_state_json"}})) return -1;
        add_text(cond, "vrrp-state", state);
    }
    // Dropped last, because c, state and old_track point into this node.
    drop(root, "tracking");
    return 0;
}

void downgrade_ips_mode_to_19(cJSON *root) {
    cJSON *iface;
    cJSON_ArrayForEach(iface, at(root, {"ip-interfaces", "ifaces"})) {
        // Any ips-mode counts as enabled; its value is not read.
        if (!has(iface, "ips-mode")) continue;
        drop(iface, "ips-mode");
        add_true(iface, "ips-enable");
    }
}

}  // namespace

extern "C" int downgrade_to_19(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        downgrade_dhcp_failover_to_19(root);
        downgrade_apps_to_19(root);
        // The only call here whose result is checked. The failover and the applications are
        // already converted by then, so after -1 the tree is no longer plain format 20.
        if (downgrade_tracking_to_19(root) != 0) return -1;
        downgrade_ips_mode_to_19(root);
        from19::rename_bridge_group_keys(root, "bridge-group", "bridge_group");
        return 19;
    });
}
