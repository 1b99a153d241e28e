#include "zexconfig_remote_access.h"

#include "enum_table.hpp"

namespace {

using zex::enums::Entry;
using zex::enums::table;

constexpr Entry kLocal[] = {{0, "none"}, {1, "object-group"}, {2, "address"}};
constexpr Entry kRemote[] = {{0, "none"}, {1, "object-group"}, {2, "address-range"}};
constexpr Entry kOutside[] = {{0, "none"}, {1, "object-group"}, {2, "address"}, {3, "interface"}};
constexpr Entry kMode[] = {{0, "none"}, {1, "local"}, {2, "radius"}};
constexpr ZEXconfig_enum_table_t kModeT = table(kMode);
constexpr ZEXconfig_enum_table_t kLocalT = table(kLocal), kRemoteT = table(kRemote), kOutsideT = table(kOutside);

constexpr const char *kUnknown = "%%%s-%s-%s: <%s> unknown address type: '%s'";
constexpr zex::enums::Enum kLocalE{&kLocalT, "ZEXconfig_remote_access_local_type_parse", kUnknown, nullptr, nullptr,
                                   0, zex::enums::Unknown::keep_and_fail};
constexpr zex::enums::Enum kRemoteE{&kRemoteT, "ZEXconfig_remote_access_remote_type_parse", kUnknown, nullptr, nullptr,
                                    0, zex::enums::Unknown::keep_and_fail};
constexpr zex::enums::Enum kOutsideE{&kOutsideT, "ZEXconfig_remote_access_outside_type_parse", kUnknown, nullptr, nullptr,
                                     0, zex::enums::Unknown::keep_and_fail};

constexpr zex::enums::Enum kModeE{&kModeT, "ZEXconfig_remote_access_authentication_mode_parse",
                                  "%%%s-%s-%s: <%s> unknown authentication mode: '%s'", nullptr, nullptr, 0,
                                  zex::enums::Unknown::keep_and_fail};

}  // namespace

extern "C" {

int ZEXconfig_remote_access_local_type_parse(const char *text, uint32_t *value) { return zex::enums::parse(kLocalE, text, value); }
const char *ZEXconfig_remote_access_local_type_stringize(uint32_t value) {
    return zex::enums::stringize(kLocalE, __func__, value);
}
int ZEXconfig_remote_access_remote_type_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kRemoteE, text, value);
}
const char *ZEXconfig_remote_access_remote_type_stringize(uint32_t value) {
    return zex::enums::stringize(kRemoteE, __func__, value);
}
int ZEXconfig_remote_access_outside_type_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kOutsideE, text, value);
}
const char *ZEXconfig_remote_access_outside_type_stringize(uint32_t value) {
    return zex::enums::stringize(kOutsideE, __func__, value);
}

int ZEXconfig_remote_access_authentication_mode_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kModeE, text, value);
}
const char *ZEXconfig_remote_access_authentication_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kModeE, __func__, value);
}

}  // extern "C"
