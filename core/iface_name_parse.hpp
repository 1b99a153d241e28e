// An interface name's descriptor with the last successful parse of the
// thread kept: a load parses the name of each new sub-interface, Q-in-Q or
// tunnel several times in a row (its search, its create, its name set), and
// a lookup by descriptor parses the name it has just printed.
#ifndef ZEX_CORE_IFACE_NAME_PARSE_HPP
#define ZEX_CORE_IFACE_NAME_PARSE_HPP

#include "zexconfig_iface.h"

namespace zex::core {

// What ZEXconfig_iface_parse_desc_try (quiet) or ZEXconfig_iface_parse_desc
// answers for the name, with the same log line. The parse reads nothing but
// the text, so a kept answer holds until another name is parsed.
int parse_iface_name(const char *name, ZEXconfig_iface_desc_t *d, bool quiet = false);

}  // namespace zex::core

#endif
