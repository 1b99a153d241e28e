// The upgrade walk, shared by the version check and its tests.
#ifndef ZEX_MIGRATION_WALKER_HPP
#define ZEX_MIGRATION_WALKER_HPP

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>

#include "zexconfig/object.h"

namespace zex::mig {

using UpgradeStep = int (*)(cJSON *, int, ZEXobject_error_description *);

// One entry of the chain: the step (null for a gap in the chain) and the
// format it starts from.
struct UpdateStep {
    UpgradeStep step;
    int16_t from;
    uint16_t reserved;  // zero
};

// Where the snapshot before each step goes, filled with its from-version.
inline constexpr const char *snapshot_path_format = "/tmp/updated_configs/version_%d.json";

// Takes the tree from its format step by step to the current format, leaving
// a snapshot of the tree before each step unless `snapshots` is false (their
// directory is not safe to write). 0 when the tree reached the current
// format, -1 on failure (reported once, in err or the log). The tree stays
// the caller's. The upgraded tree is then fitted to the current node
// declarations (fit.hpp): a value with no place left is left out with a
// warning, or refuses the file where its loss would let more through.
int update_version(int format, cJSON *root, int report, ZEXobject_error_description *err,
                   bool snapshots = true);

// The chain of every older format, in ascending order.
const UpdateStep *upgrade_chain(size_t *count);

// The same walk along any chain in ascending order of from-version.
int walk_steps(const UpdateStep *table, size_t count, int format, cJSON *root, int report,
               ZEXobject_error_description *err, bool snapshots = true);

// Forgets the software texts read for version objects.
void version_cache_reset();

// Puts the version object in place of the tree's "version" item (at the end
// when it has none). 0, or -1 with the object freed.
int stamp_version(cJSON *root, cJSON *version);

}  // namespace zex::mig

#endif
