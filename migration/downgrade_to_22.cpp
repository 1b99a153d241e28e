// Downgrade from format 23 to 22: the IP sources of router ids, BGP update
// sources and AAA servers become the texts of format 22 again, the alarm
// names become the alarm enable field's bit text, and NTP peers take their
// underscored keys back. What format 22 cannot say stays as it is (an IP
// source of another kind than its place holds, a VRF that the upgrade
// renamed).
#include <span>
#include <vector>

#include "boundary.hpp"
#include "migration/alarm_field.h"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "migration/update_from_22.hpp"

using namespace zex::mig;
using namespace zex::mig::from22;

namespace {

// The text of an IP source of the kind, or null.
const char *ip_source_text(const cJSON *v, int kind) {
    const cJSON *type = cJSON_GetObjectItem(v, "type");
    if (!cJSON_IsObject(v) || !cJSON_IsNumber(type) || type->valueint != kind) return nullptr;
    return text_of(v, "value");
}

// The element's IP source under new_key, of the row's kind, becomes its text
// under old_key in the same place.
void ip_source_to_22(cJSON *el, const char *old_key, const char *new_key, int kind) {
    cJSON *v = cJSON_GetObjectItem(el, new_key);
    const char *value = ip_source_text(v, kind);
    if (!value) return;
    if (!replace_in_place(el, v, cJSON_CreateString(value))) return;
    if (strcmp(old_key, new_key) != 0) rename_json_attr(cJSON_GetObjectItem(el, new_key), old_key);
}

void rows_to_22(cJSON *root, std::span<const IpSourceRow> rows) {
    for (const IpSourceRow &r : rows) {
        cJSON *el;
        cJSON_ArrayForEach(el, at(root, {r.node, r.list})) ip_source_to_22(el, r.old_key, r.new_key, r.kind);
    }
}

// Alarm names become the bit text of the alarm enable field. -1 when the
// text cannot be made.
int alarms_to_22(cJSON *root) {
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    cJSON *enabled = cJSON_GetObjectItem(alarms, "enabled");
    ZEXconfig_bf_alarms_t field{};
    if (!alarm_names_read(enabled, &field)) return 0;
    std::vector<char> hex(ZEXconfig_bf_base_get_hex_str_size(&field));
    if (hex.empty() || ZEXconfig_bf_base_stringize(&field, hex.data(), hex.size()) != 0) return -1;
    return replace_in_place(alarms, enabled, cJSON_CreateString(hex.data())) ? 0 : -1;
}

void ntp_peers_to_22(cJSON *root) {
    cJSON *peer;
    cJSON_ArrayForEach(peer, at(root, {"ntp", "ntp_remote_peers"})) {
        for (const auto &[key_22, key_23] : ntp_peer_keys)
            if (cJSON *m = cJSON_GetObjectItem(peer, key_23); m && !has(peer, key_22)) rename_json_attr(m, key_22);
    }
}

}  // namespace

extern "C" int downgrade_to_22(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given(__func__, __LINE__, {{root, "root_json"}})) return -1;
        using Rows = std::span<const IpSourceRow>;
        for (Rows rows : {Rows(router_id_rows), Rows(update_source_rows), Rows(aaa_source_address_rows),
                          Rows(aaa_source_interface_rows)})
            rows_to_22(root, rows);
        if (cJSON *ldp = at(root, {"mpls", "ldp"}))
            ip_source_to_22(ldp, ldp_router_id_key, ldp_router_id_key, IP_SOURCE_ROUTER_ID);
        if (alarms_to_22(root) != 0) return -1;
        ntp_peers_to_22(root);
        return 22;
    });
}
