// NTP remote peer types.
#include "zexconfig_ntp.h"

#include "enum_table.hpp"

namespace {
constexpr zex::enums::Entry kTypeTexts[] = {{1, "server"}, {2, "pool"}, {3, "peer"}};
constexpr ZEXconfig_enum_table_t kTypes = zex::enums::table(kTypeTexts);
}  // namespace

extern "C" {
// Returns 0 for null or unknown text, which cannot be confused with a type because they start at
// 1: "pool" gives 2.
uint32_t ZEXconfig_ntp_remote_peer_parse_type(const char *text) {
    uint32_t v = 0;
    return text && ZEXconfig_enum_parse(&kTypes, text, &v) == 0 ? v : 0;
}
const char *ZEXconfig_ntp_remote_peer_stringize_type(uint32_t type) { return ZEXconfig_enum_stringize(&kTypes, type); }
}
