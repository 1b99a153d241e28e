// Upgrade from format 22: router ids, BGP update sources and AAA sources
// become IP-source values, the alarm enable field takes its serialized form,
// VRFs named like the keyword all are renamed, member ports take their
// port-channel's VRF and the keys of NTP peers are hyphenated.
#include "migration/alarm_field.h"
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/update_from_22.hpp"
#include "migration/steps.h"
#include "zexconfig_bf.h"

using namespace zex::mig;

namespace {

using from22::IpSourceRow;

// {"type": kind, "value": text}; null when it cannot be created.
Owned ip_source(const char *value, int kind) {
    // obj owns the partly built object, so a failure while adding a member frees it on return.
    Owned obj(cJSON_CreateObject());
    if (!obj || !cJSON_AddNumberToObject(obj.get(), "type", kind) || !cJSON_AddStringToObject(obj.get(), "value", value))
        return nullptr;
    return obj;
}

// {"type": number, "value": text}: what this step writes.
bool is_ip_source(const cJSON *v) {
    // The cJSON type tests answer false for null, so a missing member needs no check of its own.
    return cJSON_IsObject(v) && cJSON_IsNumber(cJSON_GetObjectItem(v, "type")) &&
           cJSON_IsString(cJSON_GetObjectItem(v, "value"));
}

// Replaces old_key of the element by an IP-source value under new_key, at
// the element's end. A value that is an IP source already (a file converted
// down from a later format keeps that form) stays as it is. 0, or -1 for a
// value of any other form.
int element_to_ip_source(cJSON *el, const char *old_key, const char *new_key, int kind) {
    cJSON *old = cJSON_GetObjectItem(el, old_key);
    if (!old) return 0;
    // The existing source keeps its own type; kind is not applied to it. At most the key changes,
    // as from router_id to router-id.
    if (is_ip_source(old)) {
        if (strcmp(old_key, new_key) != 0) rename_json_attr(old, new_key);
        return 0;
    }
    if (!cJSON_IsString(old)) return -1;
    Owned obj = ip_source(old->valuestring, kind);
    if (!obj) return -1;
    drop(el, old_key);
    return add(el, new_key, std::move(obj)) ? 0 : -1;
}

// Applies one table row to each element of node / list. A missing list counts as success, while
// one element of an unexpected form fails the whole step.
int transform_to_ip_source(cJSON *root, const char *node, const char *list, const char *old_key, const char *new_key,
                           int kind) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *el;
    cJSON_ArrayForEach(el, at(root, {node, list})) if (element_to_ip_source(el, old_key, new_key, kind) != 0) return -1;
    return 0;
}

// Stops at the first failing row; rows before it stay converted in the tree.
int transform_rows(cJSON *root, std::span<const IpSourceRow> rows) {
    for (const IpSourceRow &r : rows)
        if (transform_to_ip_source(root, r.node, r.list, r.old_key, r.new_key, r.kind) != 0) return -1;
    return 0;
}

int update_router_id_from_22(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    if (transform_rows(root, from22::router_id_rows) != 0) return -1;
    // LDP has no list to walk, so it cannot be a table row and is converted directly.
    cJSON *ldp = at(root, {"mpls", "ldp"});
    return ldp ? element_to_ip_source(ldp, from22::ldp_router_id_key, from22::ldp_router_id_key, from22::IP_SOURCE_ROUTER_ID) : 0;
}

// Old and new key are the same in these rows, so only the value changes, from text to an object of
// type 1.
int update_update_source_from_22(cJSON *root) { return transform_rows(root, from22::update_source_rows); }

int update_aaa_source_address_from_22(cJSON *root) { return transform_rows(root, from22::aaa_source_address_rows); }

// {"source-interface":"eth0"} becomes {"ip-source":{"type":3,"value":"eth0"}}; the type tells it
// from an address, which has type 1 under the same key.
int update_aaa_source_interface_from_22(cJSON *root) { return transform_rows(root, from22::aaa_source_interface_rows); }

int update_alarm_flags_from_22(cJSON *root) {
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    if (!alarms) return 0;
    if (!cJSON_IsObject(alarms)) {
        // The low byte of a cJSON type is the kind of value; the bits above it are flags, masked
        // out of the log.
        ZEX_LOG_ERR("<%s:%d> Bad json type for 'alarms' object (%d)", __func__, __LINE__, alarms->type & 0xFF);
        return -1;
    }
    ZEXconfig_bf_alarms_t names{};
    // A list of alarm names is already the form this step writes, so the tree stays untouched. The
    // bits read into names are not used; only the answer counts.
    if (from22::alarm_names_read(cJSON_GetObjectItem(alarms, "enabled"), &names)) return 0;
    ZEXconfig_bf_alarms_t field{};
    field.cnt = ZEX_ALARM_FIELD_BITS;
    ZEXconfig_bf_base_clear_all(&field);
    // The preset bit is set after the clear, which would otherwise wipe it, and before the file's
    // own text is parsed into the field.
    ZEXconfig_bf_base_set_bit(&field, ZEX_ALARM_FIELD_PRESET_BIT);
    if (parse_alarms_hex_str_from_json_to_bf(&field, alarms) != 0) return -1;
    // The new object starts empty and receives only "enabled"; other members of the old alarms
    // object are not carried over.
    Owned fresh(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{fresh, "new_alarms_json"}})) {
        return -1;
    }
    if (ZEXconfig_bf_alarms_serialize(fresh.get(), "enabled", &field) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_bf_alarms_serialize failed", __func__, __LINE__);
        return -1;
    }
    // release hands the new object to the tree, and alarms is not to be used after this.
    return replace_in_place(root, alarms, fresh.release()) ? 0 : -1;
}

constexpr size_t trunk_name_size = 32;

int update_trunk_ports_from_22(cJSON *root) {
    cJSON *interfaces = cJSON_GetObjectItem(root, "interfaces");
    cJSON *trunks = cJSON_GetObjectItem(interfaces, "trunks");
    cJSON *ports = cJSON_GetObjectItem(interfaces, "ports");
    // A port can only inherit from a trunk, so with either list missing there is nothing to do.
    if (!trunks || !ports) return 0;
    cJSON *port;
    cJSON_ArrayForEach(port, ports) {
        const cJSON *group = cJSON_GetObjectItem(port, "channel_group");
        if (!group) continue;
        // The trunk is looked up by its full name: channel_group 5 gives "port-channel 5". The
        // longest result of %d makes 24 characters, within trunk_name_size.
        const std::string name = format("port-channel %d", group->valueint);
        if (!fits(name, trunk_name_size)) {
            zex::null_line(__func__, __LINE__, "end");
            return -1;
        }
        // A port whose group has no trunk fails the step instead of being skipped.
        cJSON *trunk = find_in_array_by_name(trunks, name.c_str());
        if (!zex::given(
                __func__, __LINE__, {{trunk, "trunk_json"}})) {
            return -1;
        }
        // A trunk without a VRF leaves the port's own vrf-instance as it was.
        const char *vrf = text_of(trunk, "vrf-instance");
        // One "vrf-instance" per port: an existing one takes the new value.
        if (vrf && set_json_member(port, "vrf-instance", cJSON_CreateString(vrf)) != 0) return -1;
    }
    return 0;
}

int update_ntp_attr_from_22(cJSON *root) {
    cJSON *peers = at(root, {"ntp", "ntp_remote_peers"});
    if (!peers) return 0;
    if (!cJSON_IsObject(peers)) return -1;
    // The first pair is the boolean one and is handled apart; the loop below treats the rest as
    // numbers. The order of ntp_peer_keys therefore matters.
    const auto &[preferred, preferred_23] = from22::ntp_peer_keys[0];
    cJSON *peer;
    cJSON_ArrayForEach(peer, peers) {
        if (!cJSON_IsObject(peer)) return -1;
        if (const cJSON *pref = cJSON_GetObjectItem(peer, preferred)) {
            // Only a JSON true gives true; any other value, the number 1 included, becomes false.
            // The new member is added before the old one goes, since pref points into the latter.
            if (!cJSON_AddBoolToObject(peer, preferred_23, cJSON_IsTrue(pref))) return -1;
            drop(peer, preferred);
        }
        for (const auto &[from, to] : std::span(from22::ntp_peer_keys).subspan(1)) {
            const cJSON *n = cJSON_GetObjectItem(peer, from);
            if (!n) continue;
            // valueint is the integer part, so 6 stays 6 and a fraction is cut off.
            if (!add_number(peer, to, n->valueint)) return -1;
            drop(peer, from);
        }
    }
    return 0;
}

// The trunk edit copies vrf-instance from trunks to ports, and the VRF edit renames that key's
// value in both lists, so a port ends with the new VRF name whichever of the two runs first.
constexpr Edit edits[] = {
    {update_router_id_from_22, "update_router_id_from_22"},
    {update_update_source_from_22, "update_update_source_from_22"},
    {update_aaa_source_address_from_22, "update_aaa_source_address_from_22"},
    {update_aaa_source_interface_from_22, "update_aaa_source_interface_from_22"},
    {update_alarm_flags_from_22, "update_alarm_flags_from_22"},
    {from22::update_vrfs_from_22, "update_vrfs_from_22"},
    {update_trunk_ports_from_22, "update_trunk_ports_from_22"},
    {update_ntp_attr_from_22, "update_ntp_attr_from_22"},
};

}  // namespace

bool zex::mig::from22::alarm_names_read(const cJSON *enabled, ZEXconfig_bf_alarms_t *field) {
    if (!cJSON_IsString(enabled) || !field) return false;
    ZEXconfig_bf_alarms_t bits{};
    bits.cnt = ZEX_ALARM_FIELD_BITS;
    // Text that parses as a plain bit field (result 0) is the format 22 form, so the answer is
    // false. The trial uses a scratch field, leaving the caller's unchanged in that case.
    if (ZEXconfig_bf_base_parse(&bits, enabled->valuestring) == 0) return false;
    *field = {};
    field->cnt = ZEX_ALARM_FIELD_BITS;
    if (ZEXconfig_bf_alarms_deserialize(enabled, field) != 0) return false;
    // The width is set again so that the caller gets the full one whatever the deserializer left
    // in cnt.
    field->cnt = ZEX_ALARM_FIELD_BITS;
    return true;
}

// Answers 23, the format reached, or -1.
extern "C" int update_from_22(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_22", edits) == 0 ? 23 : -1;
}

// What the step reads of a stored file of format 22 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

// The BGP and OSPF rows differ in their old key, router-id against router_id, and both end under
// router-id.
constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.bgps[bgp 65000]", R"({"router-id":"1.1.1.1"})"},
    {"access.radius-servers[10.0.0.5]", R"({"source-address":"10.0.0.1"})"},
    {"vrfs[all]", R"({})"},
    {"routing.ospfs[ospf 1]", R"({"router_id":"1.1.1.1"})"},
};

// The type numbers must agree with IpSourceKind: 2 for router ids, 1 for addresses. The VRF all
// gets a single underscore, because no other listed VRF holds the name all_.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.bgps[bgp 65000].router-id", R"({"type":2,"value":"1.1.1.1"})"},
    {"access.radius-servers[10.0.0.5].ip-source", R"({"type":1,"value":"10.0.0.1"})"},
    {"vrfs[all_]", R"({})"},
    {"routing.ospfs[ospf 1].router-id", R"({"type":2,"value":"1.1.1.1"})"},
    {"mpls.ldp.router-id", R"({"type":2,"value":"1.1.1.1"})"},
};

const zex::mig::StepForms kStepForms{22, kStepReads, kStepWrites};

}  // namespace
