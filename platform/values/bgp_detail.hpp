// What the framework needs of the BGP values beyond their C interface.
#ifndef ZEX_PLATFORM_VALUES_BGP_DETAIL_HPP
#define ZEX_PLATFORM_VALUES_BGP_DETAIL_HPP

struct cJSON;

namespace zex {

// ZEXconfig_match_int_deserialize, telling why a number was refused: on
// failure *why (when given) says what the value is not (a number, an
// integer, within a signed 64-bit integer); it stays as it was for a refusal
// of the object's form.
int match_int_deserialize(const cJSON *item, void *v, const char **why);

}  // namespace zex

#endif
