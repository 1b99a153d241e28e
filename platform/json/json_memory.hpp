// Whether cJSON ran out of memory on this thread while a watch looked on: a
// parse that answered NULL meanwhile failed for want of memory, which is no
// fault of its text (cJSON_FailedAllocations in cjson_ext.h).
//
//   const zex::json::MemoryWatch watch;
//   cJSON *root = cJSON_ParseWhole(text, len, why, sizeof why);
//   if (!root && watch.ran_out()) ... "out of memory", not "not JSON"
#ifndef ZEX_PLATFORM_JSON_MEMORY_HPP
#define ZEX_PLATFORM_JSON_MEMORY_HPP

#include "cjson_ext.h"

namespace zex::json {

class MemoryWatch {
public:
    bool ran_out() const { return cJSON_FailedAllocations() != from_; }

private:
    unsigned long from_ = cJSON_FailedAllocations();
};

}  // namespace zex::json

#endif
