// The kind tests of an interface descriptor that the static address rules
// ask of every address a load creates, read inline from the kind byte (the
// platform's table of kind sets): each exported test is a call into the
// platform library whose code line is fetched again at every address, for a
// compare or two. The descriptor tests below answer as the exported ones
// they name.
#ifndef ZEX_IP_IFACE_KINDS_HPP
#define ZEX_IP_IFACE_KINDS_HPP

#include <cstdint>
#include <cstring>

#include "iface_kind_sets.hpp"
#include "zexconfig_iface.h"

namespace zex::ip::kinds {

using namespace zex::iface_kinds;

// Whether a descriptor names an interface bound to one cluster unit: of a
// kind that carries a unit, with the unit given.
inline bool unit_bound(const ZEXconfig_iface_desc_t &d) { return is_unit_slot(d.kind) && d.unit != 0; }

// As ZEXconfig_iface_desc_cmp(&d, &ZEXconfig_iface_desc_none) == 0: that
// compare orders by every field of the packed descriptor, so it finds two
// descriptors equal exactly where their bytes are.
inline bool is_none(const ZEXconfig_iface_desc_t &d) { return memcmp(&d, &ZEXconfig_iface_desc_none, sizeof d) == 0; }

}  // namespace zex::ip::kinds

#endif
