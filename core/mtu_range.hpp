// The MTU range that every interface kind refuses alike: ZEXCONFIG_MTU_MIN
// (ZEXCONFIG_MTU_MIN_IPV6 while IPv6 is on) to ZEXCONFIG_MTU_MAX. Each kind
// words its own range text and places it as its check does; with IPv6 on,
// the one sentence on the raised least follows it.
#ifndef ZEX_CORE_MTU_RANGE_HPP
#define ZEX_CORE_MTU_RANGE_HPP

#include <cstdint>

#include "error_record.hpp"
#include "zexconfig/mtu.h"

namespace zex::core {

// The least MTU of an interface.
inline uint32_t mtu_min(bool ipv6) { return ipv6 ? ZEXCONFIG_MTU_MIN_IPV6 : ZEXCONFIG_MTU_MIN; }

// True when `mtu` lies in the range. Else the refusal is written: the kind's
// `range_fmt` by `put_range`, its `lead` arguments first and then the least
// and the most for its two "%d"; with IPv6 on, the raised least follows by
// `put_raised` (appended, or right behind the text with the end pointer left
// where it was).
template <class... Lead>
bool mtu_in_range(uint32_t mtu, bool ipv6, ZEXobject_error_description *err, zex::err::Put put_range,
                  zex::err::Put put_raised, const char *range_fmt, Lead... lead) {
    const uint32_t low = mtu_min(ipv6);
    if (mtu >= low && mtu <= ZEXCONFIG_MTU_MAX) return true;
    put_range(err, range_fmt, lead..., static_cast<int>(low), ZEXCONFIG_MTU_MAX);
    if (ipv6) put_raised(err, "IPv6 enabled on interface. Minimal MTU raised to %d", ZEXCONFIG_MTU_MIN_IPV6);
    return false;
}

}  // namespace zex::core

#endif
