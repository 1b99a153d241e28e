// The first characters of a value's compact JSON text, for the messages that
// quote a value: the value is printed only as far as the message keeps it, so
// that quoting a large value costs no more than quoting a small one.
#ifndef ZEX_PLATFORM_JSON_PRINT_START_HPP
#define ZEX_PLATFORM_JSON_PRINT_START_HPP

#include <cjson/cJSON.h>

#include <cstddef>
#include <string>

namespace zex::json {

// The first `keep` characters of cJSON_PrintUnformatted(item), followed by
// "..." when that text is longer; "?" when cJSON would not print the value
// (a node of no type, a raw node without its text) within those characters.
std::string print_start(const cJSON *item, size_t keep);

}  // namespace zex::json

#endif
