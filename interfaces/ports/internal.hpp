// Shared helpers of the port sources: the rules that every interface kind
// shares, enumeration tables and change marks.
#ifndef ZEX_INTERFACES_PORTS_INTERNAL_HPP
#define ZEX_INTERFACES_PORTS_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig_iface.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/root.h"
#include "core/iface_rules.hpp"
#include "enum_table.hpp"
#include "marks.hpp"


namespace zex::ports {

// The rules that every interface kind shares live in core/.
using namespace zex::iface;

// What validation asks of a switchport's stored PVID and tagged VLANs (their
// checks also judge the port's mode, VRF and sub-interfaces, as a change
// would): that each VLAN named exists.
int switchport_pvid_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int switchport_taggeds_exist(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

}  // namespace zex::ports

#endif
