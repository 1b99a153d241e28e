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

// Puts root before the two paths of the namespace lookup ("/proc/self/ns/net"
// and "/var/run/netns/"), which the path prefix leaves alone; "" gives the
// real ones. For tests only.
void netns_root_set(std::string root);

// One area of the validation driver: the block, the candidate's node of the
// area (null for the areas that take the block alone) and the error record
// (the NAT context for the NAT area).
using AreaCheck = int (*)(ZEXconfigs *cfgs, void *node, void *report);
// Replaces the check of the area with that word (null restores the
// subsystem's own), so that tests can drive the validation driver through
// refusing areas. False for an unknown word.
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
