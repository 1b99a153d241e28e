// The transport of a logging target: UDP or TCP.
#include "zexconfig_values.h"

namespace {
constexpr ZEXconfig_enum_entry_t kTransports[] = {{1, "udp"}, {2, "tcp"}};
constexpr ZEXconfig_enum_table_t kTransportsT = {kTransports, 2};
}  // namespace

extern "C" {
int ZEXconfig_parse_transport(const char *text, uint32_t *value) { return ZEXconfig_enum_parse(&kTransportsT, text, value); }
const char *ZEXconfig_stringize_transport(uint32_t value) { return ZEXconfig_enum_stringize(&kTransportsT, value); }
}
