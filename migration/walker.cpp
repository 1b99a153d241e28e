// The chain of upgrade steps and the walk along it.
#include "migration/walker.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>

#include "lh.h"
#include "migration/fit.hpp"
#include "migration/json_edit.h"
#include "migration/migration.h"
#include "migration/step_edit.hpp"
#include "migration/steps.h"

namespace {

using zex::mig::UpdateStep;

// Every older format in ascending order. A step answers the format it
// reached: the from-version of a later entry, or the current format.
// Formats 210 and 211 have entries of their own, but the chain from 200
// passes over them.
const UpdateStep config_update_steps[] = {
    {update_from_1, 1, 0},     {update_from_2, 2, 0},     {update_from_3, 3, 0},     {update_from_4, 4, 0},
    {update_from_5, 5, 0},     {update_from_6, 6, 0},     {update_from_7, 7, 0},     {update_from_8, 8, 0},
    {update_from_9, 9, 0},     {update_from_10, 10, 0},   {update_from_11, 11, 0},   {update_from_12, 12, 0},
    {update_from_13, 13, 0},   {update_from_14, 14, 0},   {update_from_15, 15, 0},   {update_from_16, 16, 0},
    {update_from_17, 17, 0},   {update_from_18, 18, 0},   {update_from_19, 19, 0},   {update_from_20, 20, 0},
    {update_from_21, 21, 0},   {update_from_22, 22, 0},   {update_from_23, 23, 0},   {update_from_24, 24, 0},
    {update_from_190, 190, 0}, {update_from_191, 191, 0}, {update_from_192, 192, 0}, {update_from_193, 193, 0},
    {update_from_200, 200, 0}, {update_from_210, 210, 0}, {update_from_211, 211, 0}, {update_from_230, 230, 0},
    {update_from_231, 231, 0}, {update_from_232, 232, 0}, {update_from_233, 233, 0}, {update_from_240, 240, 0},
    {update_from_280, 280, 0}, {update_from_281, 281, 0}, {update_from_340, 340, 0}, {update_from_342, 342, 0},
    {update_from_345, 345, 0}, {update_from_370, 370, 0}, {update_from_371, 371, 0}, {update_from_372, 372, 0},
    {update_from_400, 400, 0},
};
constexpr size_t step_count = std::size(config_update_steps);
static_assert(step_count == 45, "one entry per older format");

// Snapshots hold whole configurations, secrets included: only the owner reads them.
constexpr mode_t snapshot_mode = 0600;

// Writes the tree, stamped with the version it is in, as the snapshot taken
// before the entry of format `from`.
int write_snapshot(cJSON *root, int current, int from, const zex::mig::Report &rep) {
    cJSON *version = ZEXconfig_version_json_create(current);
    if (!zex::given(
            "update_version", __LINE__, {{version, "version_json"}})) {
        return -1;
    }
    if (zex::mig::stamp_version(root, version) != 0) return -1;
    char *text = cJSON_Print(root);
    if (!zex::given(
            "update_version", __LINE__, {{text, "text"}})) {
        return -1;
    }
    const std::string fixed = zex::mig::format(zex::mig::snapshot_path_format, from);
    const std::string path = lh::path(fixed);
    errno = ENAMETOOLONG;
    const int rc = path.size() < 4096 ? lh_file_write_mode(path.c_str(), text, strlen(text), snapshot_mode) : -1;
    const int why = errno;
    free(text);
    if (rc >= 0) return 0;
    // With the system's reason, as a save tells it ("File too large" past
    // the file size limit).
    ZEX_STEP_FAIL(rep, "<%s> can't write json representation to '%s': %s", "update_version", fixed.c_str(),
                  strerror(why));
    return -1;
}

}  // namespace

namespace zex::mig {

int stamp_version(cJSON *root, cJSON *version) {
    cJSON *old = cJSON_GetObjectItem(root, "version");
    if (old ? replace_json_item_in_place(root, old, version) == 0 : cJSON_AddItemToObject(root, "version", version))
        return 0;
    cJSON_Delete(version);
    return -1;
}

const UpdateStep *upgrade_chain(size_t *count) {
    *count = step_count;
    return config_update_steps;
}

int update_version(int format, cJSON *root, int report, ZEXobject_error_description *err, bool snapshots) {
    if (walk_steps(config_update_steps, step_count, format, root, report, err, snapshots) != 0) return -1;
    // What the steps wrote meets the current declarations before the load.
    return fit_to_current(root, Report{report, err});
}

int walk_steps(const UpdateStep *table, size_t count, int format, cJSON *root, int report,
               ZEXobject_error_description *err, bool snapshots) {
    const Report rep{report, err};
    const char *func = "update_version";
    // A format the chain lacks: one between two entries, or one after the
    // last entry and before the current format (401 to 403), which no entry
    // starts from either.
    size_t i = 0;
    while (i < count && table[i].from < format) ++i;
    if (i == count || table[i].from != format) {
        ZEX_STEP_FAIL(rep, "<%s> update_from_%d failed: config versions missing", func, format);
        return -1;
    }
    int current = format, last = -1;
    for (;; ++i) {
        if (current >= ZEXCONFIG_FORMAT_CURRENT || i >= count || !table[i].step) {
            ZEX_STEP_FAIL(rep, "<%s:%d> update_from_%d failed rc(%d)", func, __LINE__, current, last);
            return -1;
        }
        const UpdateStep &e = table[i];
        if (snapshots && write_snapshot(root, current, e.from, rep) != 0) return -1;
        // An entry the chain passes over still leaves its snapshot.
        if (e.from != current) continue;
        last = e.step(root, report, err);
        if (last == ZEXCONFIG_FORMAT_CURRENT) return 0;
        if (last < 1 || last > ZEXCONFIG_FORMAT_CURRENT - 1) {
            ZEX_STEP_FAIL(rep, "<%s:%d> update_from_%d failed rc(%d)", func, __LINE__, e.from, last);
            return -1;
        }
        current = last;
    }
}

}  // namespace zex::mig
