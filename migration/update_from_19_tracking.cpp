// Upgrade from format 19: VRRP trackings become tracks and conditions of the
// tracking node, the password inside the archive path gets its new stored
// form, member ports take over their port-channel's VRF, and the alarm
// enable field gains two positions for newer software lines.
#include <cstdio>

#include "core/key_scan.hpp"
#include "lh.h"
#include "migration/alarm_field.h"
#include "migration/update_from_10_192.hpp"
#include "migration/update_from_19.hpp"
#include "zexconfig_password.h"

using namespace zex::mig;

namespace zex::mig::from19 {

namespace {

constexpr size_t condition_key_size = 40;

// One old condition "cond vrrp N" of tracking track as a new condition.
int add_condition(cJSON *conditions, const char *track, cJSON *cond) {
    const auto n = numbered(cond->string, "cond vrrp ");
    if (!n) {
        ZEXlog_is_ne("update_tracking_from_19", __LINE__, "rc", 0, 1);
        return -1;
    }
    const std::string new_key = format("%s vrrp %lld vrf 1", track, *n);
    if (!fits(new_key, condition_key_size)) {
        zex::null_line("update_tracking_from_19", __LINE__, "end");
        return -1;
    }
    cJSON *c = cJSON_AddObjectToObject(conditions, new_key.c_str());
    if (!zex::given(
            "update_tracking_from_19", __LINE__, {{c, "new_condition_json"}})) {
        return -1;
    }
    const cJSON *op = cJSON_GetObjectItem(cond, "cond-op");
    if (!zex::given(
            "update_tracking_from_19", __LINE__, {{op, "vrrp_mode_json"}})) {
        return -1;
    }
    const cJSON *state = cJSON_GetObjectItem(cond, "vrrp-state");
    if (!zex::given(
            "update_tracking_from_19", __LINE__, {{state, "vrrp_state_json"}})) {
        return -1;
    }
    if (!add_text(c, "condition-type", "vrrp") || !add_text(c, "vrf-instance", "1") ||
        !add_number(c, "vrrp-id", static_cast<double>(*n)) ||
        (text(op) && strcmp(text(op), "unequal") == 0 && !add_true(c, "vrrp-mode-not")) ||
        !add(c, "vrrp-state", cJSON_Duplicate(state, 1)))
        return -1;
    return 0;
}

}  // namespace

int update_tracking_from_19(cJSON *root) {
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    cJSON *trackings = cJSON_GetObjectItem(routing, "trackings");
    if (!trackings) return 0;
    cJSON *tracking = cJSON_AddObjectToObject(root, "tracking");
    if (!zex::given(
            __func__, __LINE__, {{tracking, "new_tracking_json"}})) {
        return -1;
    }
    cJSON *tracks = cJSON_AddObjectToObject(tracking, "tracks");
    if (!zex::given(
            __func__, __LINE__, {{tracks, "new_tracks_json"}})) {
        return -1;
    }
    cJSON *conditions = nullptr;
    cJSON *t;
    cJSON_ArrayForEach(t, trackings) {
        cJSON *conds = cJSON_GetObjectItem(t, "conds");
        if (!conds) continue;
        const char *name = t->string ? t->string : "";
        cJSON *track = cJSON_AddObjectToObject(tracks, name);
        if (!zex::given(
                __func__, __LINE__, {{track, "new_track_json"}})) {
            return -1;
        }
        if (has(t, "enable") && !add_true(track, "enable")) return -1;
        if (!conditions) conditions = cJSON_AddObjectToObject(tracking, "conditions");
        if (!zex::given(__func__, __LINE__, {{conditions, "new_conditions_json"}})) {
            return -1;
        }
        cJSON *c;
        cJSON_ArrayForEach(c, conds) if (add_condition(conditions, name, c) != 0) return -1;
    }
    drop(routing, "trackings");
    if (!routing->child) drop(root, "routing");
    return 0;
}

namespace {

constexpr size_t archive_path_max = 1027;
constexpr size_t archive_password_max = 516;
constexpr size_t archive_new_path_size = 1028;

// Clears a clear-text password before its storage is released.
struct Wiped {
    std::string s;
    ~Wiped() { explicit_bzero(s.data(), s.size()); }
};

}  // namespace

int update_path_password_from_19(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *archive = cJSON_GetObjectItem(root, "archive");
    const cJSON *path_item = cJSON_GetObjectItem(archive, "path");
    if (!path_item) return 0;
    const std::string path = text(path_item) ? text(path_item) : "";
    const size_t colon = path.find(':');
    if (colon == std::string::npos || path.size() > archive_path_max) {
        ZEX_LOG_ERR("<%s:%d> invalid archive path", __func__, __LINE__);
        return -1;
    }
    const std::string scheme = path.substr(0, colon);
    if (scheme == "tftp" || path.size() < colon + 3) return 0;
    const size_t user_at = colon + 3;
    const size_t at_sign = path.find('@', user_at);
    if (at_sign == std::string::npos) return 0;
    const size_t pw_colon = path.find(':', user_at);
    if (pw_colon == std::string::npos || pw_colon > at_sign) return 0;
    const std::string user = path.substr(user_at, pw_colon - user_at);
    const std::string stored = path.substr(pw_colon + 1, at_sign - pw_colon - 1);
    const std::string rest = path.substr(at_sign + 1);

    ZEXconfig_password_t old_value;
    ZEXconfig_init_password(&old_value);
    old_value.type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    Wiped clear{std::string(archive_password_max, '\0')};
    int len = -1;
    if (stored.size() <= archive_password_max && stored.size() < sizeof old_value.text) {
        memcpy(old_value.text, stored.c_str(), stored.size() + 1);
        len = ZEXconfig_password_stringize_to_ascii(&old_value, clear.s.data(), clear.s.size());
    }
    if (len < 0) {
        ZEX_LOG_ERR("<%s:%d> can't decrypt encrypted key", __func__, __LINE__);
        return -1;
    }
    clear.s.resize(static_cast<size_t>(len));
    ZEXconfig_password_t new_value;
    ZEXconfig_init_password(&new_value);
    new_value.type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    if (ZEXconfig_password_parse_full_len(clear.s.c_str(), 0, &new_value) != 0) {
        ZEX_LOG_DBG("<%s:%d> can't decrypted key", __func__, __LINE__);
        return -1;
    }
    const std::string new_path = format("%s://%s:%s@%s", scheme.c_str(), user.c_str(), new_value.text, rest.c_str());
    if (!fits(new_path, archive_new_path_size)) {
        ZEX_LOG_ERR("<%s:%d> making new path for archive error", __func__, __LINE__);
        return -1;
    }
    cJSON *item = cJSON_CreateString(new_path.c_str());
    if (!zex::given(
            __func__, __LINE__, {{item, "new_path_archive_json"}})) {
        return -1;
    }
    drop(archive, "path");
    return add(archive, "path", item) ? 0 : -1;
}

namespace {

constexpr size_t vrf_text_size = 32;

// The VRF of an interface node: its "vrf-instance" or the default VRF.
bool vrf_of(const cJSON *node, std::string &out) {
    const char *v = text_of(node, "vrf-instance");
    out = v ? v : "1";
    return fits(out, vrf_text_size);
}

}  // namespace

int update_port_channel_vrf_from_19(cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    cJSON *trunks = cJSON_GetObjectItem(interfaces, "trunks");
    cJSON *ports = cJSON_GetObjectItem(interfaces, "ports");
    if (!trunks || !ports) return 0;
    cJSON *port;
    cJSON_ArrayForEach(port, ports) {
        const cJSON *group = cJSON_GetObjectItem(port, "channel_group");
        if (!group) continue;
        std::string port_vrf, trunk_vrf;
        if (!vrf_of(port, port_vrf)) return -1;
        cJSON *trunk = nullptr, *t;
        cJSON_ArrayForEach(t, trunks) {
            const auto n = numbered(t->string, "port-channel");
            if (!n) return -1;
            if (*n == group->valueint) {
                trunk = t;
                break;
            }
        }
        if (!trunk) continue;
        if (!vrf_of(trunk, trunk_vrf)) return -1;
        if (lh_netns_eq(trunk_vrf.c_str(), port_vrf.c_str())) continue;
        drop(port, "vrf-instance");
        if (has(trunk, "vrf-instance") && !add_text(port, "vrf-instance", trunk_vrf.c_str())) return -1;
    }
    return 0;
}

int update_alarm_flags_from_19(cJSON *root) {
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    if (!alarms) return 0;
    if (!cJSON_IsObject(alarms)) {
        ZEX_LOG_ERR("<%s:%d> Bad json type for 'alarms' object (%d)", __func__, __LINE__, alarms->type & 0xFF);
        return -1;
    }
    const cJSON *version = cJSON_GetObjectItem(root, "version");
    if (!zex::given(
            __func__, __LINE__, {{version, "version_json"}})) {
        return -1;
    }
    if (!cJSON_IsObject(version)) {
        ZEX_LOG_ERR("<%s:%d> Bad json type for 'version' object (%d)", __func__, __LINE__, version->type & 0xFF);
        return -1;
    }
    const cJSON *format_item = cJSON_GetObjectItem(version, "version_format");
    if (!zex::given(
            __func__, __LINE__, {{format_item, "version_format_json"}})) {
        return -1;
    }
    if (format_item->valueint < 13) return 0;
    const cJSON *software = cJSON_GetObjectItem(version, "software");
    if (!zex::given(
            __func__, __LINE__, {{software, "software_json"}})) {
        return -1;
    }
    if (!cJSON_IsString(software)) {
        ZEX_LOG_ERR("<%s:%d> Bad json type for string value %s (%d)", __func__, __LINE__, software->string,
                    software->type & 0xFF);
        return -1;
    }
    uint32_t major = 0, minor = 0;
    if (zex::core::KeyScan(software->valuestring).num(major).lit(".").num(minor).count() != 2) {
        ZEX_LOG_ERR("<%s:%d> sscanf failed", __func__, __LINE__);
        return -1;
    }
    if (major == 1 && minor != 12) return 0;
    return update_alarm_flags(alarms, 2, 33, 34) == 0 ? 0 : -1;
}

}  // namespace zex::mig::from19
