// Upgrade from format 6: the tunnels towards wireless access points become
// SoftGRE tunnels and tunnel sub-interfaces.
#include <vector>

#include "core/key_scan.hpp"
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// A bridge that carries wireless tunnel settings.
struct WirelessBridge {
    int number;
    bool management;  // its tunnel type is other than "data"
    int vlan;
};

const char *address(cJSON *wlc, const char *key) {
    const char *a = text_of(wlc, key);
    return a && *a ? a : nullptr;
}

Owned softgre(const char *local, const char *type) {
    Owned s(cJSON_CreateObject());
    if (!s || !cJSON_AddTrueToObject(s.get(), "default-profile") || !cJSON_AddTrueToObject(s.get(), "enable") ||
        !cJSON_AddStringToObject(s.get(), "local-address", local) ||
        !cJSON_AddStringToObject(s.get(), "tunnel-type", type))
        return nullptr;
    return s;
}

int add_sub(cJSON *subs, int tunnel, const WirelessBridge &b) {
    const std::string key = format("softgre %d.%d", tunnel, b.vlan);
    if (!fits(key, 16)) return -1;
    Owned sub(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{sub, "sub_json"}})) {
        return -1;
    }
    if (!cJSON_AddTrueToObject(sub.get(), "enable") || !cJSON_AddNumberToObject(sub.get(), "bridge-group", b.number))
        return -1;
    return add(subs, key, std::move(sub)) ? 0 : -1;
}

int make_subs(cJSON *bridges, cJSON *tunnels, const char *mgmt, const char *data) {
    // Every bridge with wireless settings takes part, however many there are.
    std::vector<WirelessBridge> rows;
    cJSON *bridge;
    cJSON_ArrayForEach(bridge, bridges) {
        int number = 0;
        if (!cJSON_IsObject(bridge) || !bridge->string || zex::core::KeyScan(bridge->string).skip_word().num(number).count() != 1) return -1;
        cJSON *type = cJSON_GetObjectItem(bridge, "wireless-tunnel-type");
        cJSON *vlan = cJSON_GetObjectItem(bridge, "wireless-tunnel-vlan");
        if (!type && !vlan) continue;
        const char *t = text(type);
        rows.push_back({number, type && !(t && strcmp(t, "data") == 0), vlan ? vlan->valueint : 0});
    }
    Owned subs(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{subs, "subs_json"}})) {
        return -1;
    }
    for (const WirelessBridge &b : rows) {
        if (b.management ? mgmt && add_sub(subs.get(), 1, b) != 0
                         : data && (b.vlan || b.number) && add_sub(subs.get(), 2, b) != 0)
            return -1;
    }
    if (subs->child && !add(tunnels, "subs", std::move(subs))) return -1;
    return 0;
}

int build_softgre_sub_from_6(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *wlc = cJSON_GetObjectItem(root, "wireless-controller");
    const char *mgmt = address(wlc, "manage-tunnel-address");
    const char *data = address(wlc, "data-tunnel-address");
    if (!mgmt && !data) return 0;
    cJSON *tunnels = cJSON_GetObjectItem(root, "tunnels");
    Owned created;
    if (!tunnels) {
        created.reset(cJSON_CreateObject());
        tunnels = created.get();
        if (!zex::given(__func__, __LINE__, {{tunnels, "tunnels_json"}})) {
            return -1;
        }
    }
    cJSON *softgres = cJSON_AddObjectToObject(tunnels, "softgres");
    if (!zex::given(
            __func__, __LINE__, {{softgres, "softgres_json"}})) {
        return -1;
    }
    if (mgmt && !add(softgres, "softgre 1", softgre(mgmt, "management"))) {
        zex::null_line(__func__, __LINE__, "mgmt_softgre_json");
        return -1;
    }
    if (data && !add(softgres, "softgre 2", softgre(data, "data"))) {
        zex::null_line(__func__, __LINE__, "data_softgre_json");
        return -1;
    }
    if (cJSON *bridges = cJSON_GetObjectItem(root, "bridges"))
        if (make_subs(bridges, tunnels, mgmt, data) != 0) return -1;
    if (created && !add(root, "tunnels", std::move(created))) return -1;
    return 0;
}

}  // namespace

extern "C" int update_from_6(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        static constexpr SubStep substeps[] = {{build_softgre_sub_from_6, "build_softgre_sub_from_6"}};
        return run_substeps(substeps, root, Report{report, err}, "update_from_6", 7);
    });
}

// What the step reads of a stored file of format 6 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    // A data tunnel without a VLAN makes a sub-interface numbered 0, which
    // the current tunnel's sub-interfaces are not.
    {"bridges[bridge 3]", R"({"wireless-tunnel-type":"data","wireless-tunnel-vlan":0})", zex::mig::FormEnd::left_out,
     R"({"wireless-controller":{"data-tunnel-address":"10.0.0.2"}})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"tunnels.softgres[softgre 1]",
     R"({"default-profile":true,"enable":true,"local-address":"10.0.0.1","tunnel-type":"management"})"},
    {"tunnels.softgres[softgre 2]",
     R"({"default-profile":true,"enable":true,"local-address":"10.0.0.2","tunnel-type":"data"})"},
    {"tunnels.subs[softgre 2.100]",
     R"({"enable":true,"bridge-group":3})", zex::mig::FormEnd::kept,
     R"({"tunnels":{"softgres":{"softgre 2":{"tunnel-type":"data"}}}})"},
    {"tunnels.subs[softgre 1.20]",
     R"({"enable":true,"bridge-group":4})", zex::mig::FormEnd::kept,
     R"({"tunnels":{"softgres":{"softgre 1":{"tunnel-type":"management"}}}})"},
};

const zex::mig::StepForms kStepForms{6, kStepReads, kStepWrites};

}  // namespace
