// Conversion of a stored configuration text down to an older format, one
// format at a time through the downgrade step table.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "boundary.hpp"
#include "cjson_ext.h"
#include "json_memory.hpp"
#include "migration/migration.h"
#include "migration/steps.h"
#include "zex_syslog.h"

namespace {

using DowngradeStep = int (*)(cJSON *);

constexpr int kFirstSlotVersion = 13;

// Slot i runs on a tree of version 13 + i.
const DowngradeStep config_downgrade_steps[] = {
    downgrade_to_12, downgrade_to_13, downgrade_to_14, downgrade_to_15, downgrade_to_16,
    downgrade_to_17, downgrade_to_18, downgrade_to_19, downgrade_to_20, downgrade_to_21,
    downgrade_to_22, downgrade_to_23, downgrade_to_190,
};
constexpr int kSlots = static_cast<int>(sizeof config_downgrade_steps / sizeof config_downgrade_steps[0]);
// Steps are found by position alone, so a dropped entry would run the steps after it on trees of
// the wrong version; the fixed count catches that.
static_assert(kSlots == 13);

struct JsonFree {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using Json = std::unique_ptr<cJSON, JsonFree>;

// Runs the steps from the stored version down to the target. 0 or -1.
int walk_down(cJSON *root, int stored, int target) {
    // From 25 down to 22, slot 12 answers 24, slot 11 answers 23, slot 10 answers 22 and the walk
    // ends. current drops by one whatever the step answered; the answer serves to detect the
    // target or a failure.
    for (int current = stored;;) {
        const int slot = current - kFirstSlotVersion;
        // A target below 12 fails here: after slot 0 current is 12, which gives slot -1.
        if (slot < 0 || slot >= kSlots || !config_downgrade_steps[slot]) return -1;
        const int reached = config_downgrade_steps[slot](root);
        if (reached == target) return 0;
        if (reached < 1 || reached > ZEXCONFIG_FORMAT_CURRENT) return -1;
        if (--current == target) return -1;  // the step that should have reached it did not
    }
}

}  // namespace

// Returns 0 when converted, 1 when the text already has the target format, 3 when it is older than
// the target, and -1 on failure. *text must be a malloc buffer, as it may be reallocated, and a
// failure leaves its content unchanged.
extern "C" int ZEXconfig_downgrade_config(char **text, int target) {
    static constexpr const char *kFn = "ZEXconfig_downgrade_config";
    if (!text || !*text) return zex::null_line(kFn, __LINE__, "*text", -1);
    return zex::boundary(kFn, -1, [&] {
        char why[256];
        const zex::json::MemoryWatch memory;
        Json root(cJSON_ParseWhole(*text, strlen(*text), why, sizeof why));
        if (!root) {
            if (memory.ran_out()) ZEX_LOG_ERR("<%s> out of memory", kFn);
            if (why[0]) ZEX_LOG_ERR("<%s> %s", kFn, why);
            return zex::null_line(kFn, __LINE__, "root_json", -1);
        }
        const int stored = get_version_format(root.get());
        if (stored == -1) return ZEXlog_is_eq(kFn, __LINE__, "-1", -1, -1), -1;
        if (stored == target) return 1;
        if (stored > ZEXCONFIG_FORMAT_CURRENT || stored < 12) return -1;
        if (target < 1 || target > ZEXCONFIG_FORMAT_CURRENT) return -1;
        if (stored < target) return 3;
        if (walk_down(root.get(), stored, target) != 0) return -1;

        // cJSON_AddItemToObject appends without looking for the key, so the old stamp has to go
        // first or the tree would hold two.
        cJSON_Delete(cJSON_DetachItemFromObject(root.get(), "version"));
        cJSON *version = ZEXconfig_version_json_create(target);
        if (!zex::given(kFn, __LINE__, {{version, "version_json"}})) return -1;
        if (!cJSON_AddItemToObject(root.get(), "version", version)) {
            cJSON_Delete(version);
            return zex::null_line(kFn, __LINE__, "version_json", -1);
        }
        std::unique_ptr<char, decltype(&free)> printed(cJSON_Print(root.get()), free);
        if (!zex::given(kFn, __LINE__, {{printed, "tmp"}})) return -1;
        const size_t len = strlen(printed.get());
        char *buf = *text;
        // With equal lengths the buffer already fits. Otherwise it is resized, even for a shorter
        // text: 100 characters get 104 bytes, of which the copy fills 101 and the last three stay
        // zero.
        if (len != strlen(*text)) {
            buf = static_cast<char *>(realloc(*text, len + 4));
            if (!zex::given(kFn, __LINE__, {{buf, "new_text"}})) return -1;
            *text = buf;
            memset(buf, 0, len + 4);
        } else {
            memset(buf, 0, len + 1);
        }
        memcpy(buf, printed.get(), len + 1);
        return 0;
    });
}
