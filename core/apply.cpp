// Need-to-apply and the whole-root copies between the four roots of a block.
//
// The block's flag tells whether the change marks can be trusted: after a
// copy that replaced the candidate or the running root wholesale they no
// longer describe the difference, and the next question compares everything.
#include "boundary.hpp"
#include "core/internal.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"

namespace {

using Compare = int (*)(const void *, const void *, const void *, const void *);

void clear_candidate_marks(ZEXconfigs *cfgs) {
    ZEXobject_clear_flags(&cfgs->candidate, ZEXconfig_type_name_get(&cfgs->candidate));
}

// What a copy does to the flag after it succeeded and after it failed.
enum class After { keep, full, synced };

int copy_root(ZEXconfigs *cfgs, const char *fn, int line, ZEXconfig_root_t ZEXconfigs::*dst,
              ZEXconfig_root_t ZEXconfigs::*src, After after) {
    if (!zex::given(fn, line, {{cfgs, "data"}})) return -1;
    // A copy that makes the two roots equal takes the candidate's change
    // marks off as it goes over its records, the candidate being either
    // side: a pass of its own after the copy read every record's headers
    // again.
    ZEXconfig_root_t *d = &(cfgs->*dst), *s = &(cfgs->*src);
    const bool ok = zex::boundary(fn, -1, [&] {
        return after == After::synced ? ZEXobject_config_copy_clear_flags(d, s, &cfgs->candidate)
                                      : ZEXconfig_root_copy(d, s);
    }) == 0;
    if (after == After::keep) return ok ? 0 : -1;
    if (ok && after == After::synced) {
        cfgs->need_to_apply = 0;
    } else {
        cfgs->need_to_apply = 1;
    }
    return ok ? 0 : -1;
}

}  // namespace

extern "C" int __ZEXconfig_need_to_apply(ZEXconfigs *cfgs, int *need_to_apply, int all_units) {
    static constexpr const char *kFn = "__ZEXconfig_need_to_apply";
    if (!zex::given(kFn, 1125, {{cfgs, "data"}})) return -1;
    if (!zex::given(kFn, 1126, {{need_to_apply, "need_to_apply"}})) return -1;
    return zex::boundary(kFn, -1, [&] {
        const ZEXconfig_time_t start = zex::core::now();
        static constexpr Compare kCompare[2][2] = {
            {ZEXobject_need_to_apply_opt, ZEXobject_need_to_apply},
            {ZEXobject_need_to_apply_check_all_units_opt, ZEXobject_need_to_apply_check_all_units}};
        const Compare compare = kCompare[all_units ? 1 : 0][cfgs->need_to_apply ? 1 : 0];
        *need_to_apply = compare(&cfgs->candidate, &cfgs->running, &cfgs->candidate, &cfgs->running);
        if (*need_to_apply == 0) {
            cfgs->need_to_apply = 0;
            const ZEXconfig_time_t flags_start = zex::core::now();
            clear_candidate_marks(cfgs);
            ZEXconfig_calc_and_log_time(&flags_start, "ZEXobject_clear_flags");
        }
        ZEXconfig_calc_and_log_time(&start, "Need to apply");
        return 0;
    });
}

extern "C" int ZEXconfig_need_to_apply(ZEXconfigs *cfgs, int *need_to_apply) {
    return __ZEXconfig_need_to_apply(cfgs, need_to_apply, 0);
}

extern "C" int ZEXconfig_need_to_apply_check_all_units(ZEXconfigs *cfgs, int *need_to_apply) {
    return __ZEXconfig_need_to_apply(cfgs, need_to_apply, 1);
}

#define ZEX_COPY(name, line, dst, src, after)                                          \
    extern "C" int ZEXconfig_copy_##name(ZEXconfigs *cfgs) {                           \
        return copy_root(cfgs, "ZEXconfig_copy_" #name, line, &ZEXconfigs::dst, &ZEXconfigs::src, after); \
    }
// Makes ZEXconfig_copy_default_to_temp, ZEXconfig_copy_candidate_to_temp, ZEXconfig_copy_running_to_temp,
// ZEXconfig_copy_temp_to_candidate, ZEXconfig_copy_running_to_candidate, ZEXconfig_copy_default_to_candidate,
// ZEXconfig_copy_default_to_running.
ZEX_COPY(default_to_temp, 12, temporary, default_root, After::keep)
ZEX_COPY(candidate_to_temp, 24, temporary, candidate, After::keep)
ZEX_COPY(running_to_temp, 36, temporary, running, After::keep)
ZEX_COPY(temp_to_candidate, 48, candidate, temporary, After::full)
ZEX_COPY(running_to_candidate, 65, candidate, running, After::synced)
ZEX_COPY(candidate_to_running, 83, running, candidate, After::synced)
ZEX_COPY(default_to_candidate, 101, candidate, default_root, After::full)
ZEX_COPY(default_to_running, 118, running, default_root, After::full)
