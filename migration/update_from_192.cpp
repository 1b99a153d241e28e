// Upgrade from format 192: the wireless controller's board profiles become
// one default radio profile per band, and access points that used a board
// profile get radio overrides copied from it.
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// The radio override built from one radio of a board profile. Members that
// cannot be created are left out.
Owned radio_override(cJSON *radio) {
    // Returns null only when the object itself cannot be created. A radio with none of the known
    // members still gives an empty override object.
    Owned o(cJSON_CreateObject());
    if (!o) return nullptr;
    // Work mode "ac" is stored as "anac"; other modes keep their text, so "n" stays "n".
    if (const char *mode = text_of(radio, "work-mode")) add_text(o.get(), "work-mode", strcmp(mode, "ac") == 0 ? "anac" : mode);
    const cJSON *autochannel = cJSON_GetObjectItem(radio, "autochannel");
    // Only an explicit false counts as a fixed channel. A radio with no "autochannel" member takes
    // the other branch and keeps its channel limits instead. With autochannel false and channel 6,
    // the override gets channel 6, and "limit-channels" is not looked at.
    if (cJSON_IsFalse(autochannel)) {
        if (const cJSON *channel = cJSON_GetObjectItem(radio, "channel")) add_number(o.get(), "channel", channel->valueint);
    } else if (cJSON *limits = cJSON_GetObjectItem(radio, "limit-channels")) {
        add(o.get(), "limit-channels", cJSON_Duplicate(limits, 1));
    }
    for (const char *key : {"bandwidth", "tx-power"})
        if (const char *v = text_of(radio, key)) add_text(o.get(), key, v);
    return o;
}

// The radio's key picks the band: wlan0 is the 2g override and wlan1 the 5g one. Radios under
// other keys, or without a key, are skipped. The profile is only read, so several access points
// can copy from the same one.
void copy_overrides(cJSON *ap, cJSON *profile) {
    cJSON *radio;
    cJSON_ArrayForEach(radio, cJSON_GetObjectItem(profile, "radios")) {
        const std::string_view name = radio->string ? radio->string : "";
        const char *key = name == "wlan0" ? "radio-2g-override" : name == "wlan1" ? "radio-5g-override" : nullptr;
        if (key) add(ap, key, radio_override(radio));
    }
}

// The channels are the keys of "limit-channels", each with an empty object as its value, so the
// set is read from the key names.
Owned default_5g_profile() {
    Owned p(cJSON_CreateObject());
    cJSON *limits = cJSON_AddObjectToObject(p.get(), "limit-channels");
    for (const char *ch : {"36", "40", "44", "48", "52", "56", "60", "64"}) cJSON_AddObjectToObject(limits, ch);
    add_text(p.get(), "dfs", "forced");
    add_text(p.get(), "obss-coexistence", "off");
    return p;
}

// Returns -1 only for a null root. A file without "wlc" is left unchanged and counts as success.
int update_wlc_from_192(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    cJSON *wlc = cJSON_GetObjectItem(root, "wlc");
    if (!wlc) return 0;
    cJSON *profiles = cJSON_GetObjectItem(wlc, "board-profiles");
    cJSON *aps = profiles ? cJSON_GetObjectItem(wlc, "aps") : nullptr;
    cJSON *ap;
    // This loop must finish before "board-profiles" is dropped below, because the overrides are
    // copied out of those profiles. When the file has no profiles, aps is null and the loop body
    // does not run.
    cJSON_ArrayForEach(ap, aps) {
        const cJSON *override_item = cJSON_GetObjectItem(ap, "board-profile-override");
        if (!override_item) continue;
        if (const char *name = text(override_item)) {
            cJSON *p;
            // The name is compared exactly, case included, whereas cJSON_GetObjectItem would
            // ignore case. If no profile matches, the access point gets no override but still
            // loses its reference.
            cJSON_ArrayForEach(p, profiles) if (p->string && strcmp(p->string, name) == 0) copy_overrides(ap, p);
        }
        drop(ap, "board-profile-override");
    }
    drop(wlc, "board-profiles");
    if (cJSON *p2 = cJSON_AddObjectToObject(wlc, "radio-2g-profiles"))
        add_text(cJSON_AddObjectToObject(p2, "default_2g"), "obss-coexistence", "off");
    if (cJSON *p5 = cJSON_AddObjectToObject(wlc, "radio-5g-profiles")) add(p5, "default_5g", default_5g_profile());
    cJSON *location;
    // Locations now refer to the profiles by name, so these two texts must stay equal to the keys
    // created just above.
    cJSON_ArrayForEach(location, cJSON_GetObjectItem(wlc, "locations")) {
        drop(location, "board-profiles");
        add_text(location, "radio-2g-profile", "default_2g");
        add_text(location, "radio-5g-profile", "default_5g");
    }
    return 0;
}

constexpr Edit edits[] = {{update_wlc_from_192, "update_wlc_from_192"}};

}  // namespace

// The error description is handed to the boundary only when a report is asked for. The answer is
// the new format number, 193, or -1 when an edit fails.
extern "C" int update_from_192(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        return run_edits(root, Report{report, err}, "update_from_192", edits) == 0 ? 193 : -1;
    });
}

// What the step reads of a stored file of format 192 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"wlc.board-profiles[bp1].board-type", R"("wep-2ac")"},
    {"wlc.board-profiles[bp1].radios[wlan0]", R"({"work-mode":"n","autochannel":false,"channel":6})"},
    {"wlc.board-profiles[bp1].radios[wlan1].work-mode", R"("ac")"},
    {"wlc.locations[default-location]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"wlc.locations[default-location]", R"({"radio-2g-profile":"default_2g","radio-5g-profile":"default_5g"})"},
    {"wlc.aps[00:11:22:33:44:55].radio-2g-override", R"({"work-mode":"n","channel":6})"},
    {"wlc.radio-2g-profiles[default_2g]", R"({"obss-coexistence":"off"})"},
    {"wlc.aps[00:11:22:33:44:55].radio-5g-override.work-mode", R"("anac")"},
    {"wlc.radio-5g-profiles[default_5g].limit-channels[36]", R"({})"},
};

const zex::mig::StepForms kStepForms{192, kStepReads, kStepWrites};

}  // namespace
