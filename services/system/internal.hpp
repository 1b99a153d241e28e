// Helpers shared by the system node's source files.
#ifndef ZEX_SERVICES_SYSTEM_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "core/check_common.hpp"

namespace zex::system {

constexpr uint32_t kStandardMtu = 1500;

// The argument rules of an attribute check.
using zex::core::value_args;

}  // namespace zex::system

#endif
