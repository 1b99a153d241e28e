// The walk of an IP interface list in unit order lives in core/ (every area
// that walks the list over units takes it from there). These names are kept
// for core/listening_ports.cpp, which includes them here; they go when it
// includes core/unit_order.hpp.
#ifndef ZEX_IP_UNIT_ORDER_HPP
#define ZEX_IP_UNIT_ORDER_HPP

#include "core/unit_order.hpp"

namespace zex::ip {
using zex::core::IfaceWalk;
using zex::core::unit_order;
using zex::core::UnitOrder;
}  // namespace zex::ip

#endif
