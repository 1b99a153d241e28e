// Helpers shared by the core's own sources.
#ifndef ZEX_CORE_INTERNAL_HPP
#define ZEX_CORE_INTERNAL_HPP

#include <cstdio>
#include <memory>
#include <string>

#include <cjson/cJSON.h>

#include "zexconfig/core.h"

namespace zex::core {

// The monotonic clock as load and need-to-apply time their work.
ZEXconfig_time_t now();

// A fixed path of the system as this process sees it: the platform's path
// prefix (empty on the router) before the path.
std::string system_path(const char *path);

// Replaces the check of the area with that word (null restores the
// subsystem's own), so that tests can drive the validation driver through
// refusing areas. The check gets the block and the error record (the NAT
// context for the NAT area). False for an unknown word.
using AreaCheck = int (*)(ZEXconfigs *cfgs, void *err);
bool area_check_replace(const char *word, AreaCheck check);

struct JsonDelete {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using Json = std::unique_ptr<cJSON, JsonDelete>;

struct FreeDelete {
    void operator()(void *p) const { free(p); }
};
using Text = std::unique_ptr<char, FreeDelete>;

}  // namespace zex::core

#endif
