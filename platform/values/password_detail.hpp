// What the framework needs of the password values beyond their C interface.
#ifndef ZEX_PLATFORM_VALUES_PASSWORD_DETAIL_HPP
#define ZEX_PLATFORM_VALUES_PASSWORD_DETAIL_HPP

struct cJSON;

namespace zex {

// ZEXconfig_password_deserialize, telling why a value was refused: on failure
// *why (when given) is "can't decrypt encrypted key" for a well-formed object
// whose stored text fails authentication, "bad value" otherwise.
int password_deserialize(const cJSON *item, void *value, const char **why);

}  // namespace zex

#endif
