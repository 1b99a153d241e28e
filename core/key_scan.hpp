// The element-key scanner of every library folder: zex::core::KeyScan and its
// whole-text and atoi-like readings. The scanner lives in the platform
// (key_scanner.hpp), whose value readers read with it too; its rules are
// stated there once. Beside it, the whole-text unsigned reading that keeps
// the C library's log lines.
#ifndef ZEX_CORE_KEY_SCAN_HPP
#define ZEX_CORE_KEY_SCAN_HPP

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "key_scanner.hpp"
#include "zex_syslog.h"

namespace zex::core {

using zex::scan::KeyScan;
using zex::scan::leading_int;
using zex::scan::leading_unsigned;
using zex::scan::whole_int;

// An unsigned decimal that is the whole of `digits` (blanks before it pass),
// read as the C library's strtoul reads it and refused with its log lines,
// which name `whole`, the text the caller was given: true with out set, or
// false with "failed to parse '<whole>': <the range error>" (a number
// beyond 32 bits), "no digits were found in '<whole>'" or "string '<whole>'
// has additional symbols: '<rest>'" logged under fn. A minus sign wraps, as
// strtoul's does.
inline bool whole_u32_logged(const char *fn, const char *whole, const char *digits, uint32_t &out) {
    uint32_t v = 0;
    KeyScan s(digits);
    s.num(v);
    if (s.out_of_range()) {
        ZEX_LOG_ERR("<%s> failed to parse '%s': %s", fn, whole, strerror(ERANGE));
        return false;
    }
    if (!s.ok()) {
        ZEX_LOG_ERR("<%s> no digits were found in '%s'", fn, whole);
        return false;
    }
    if (*s.rest()) {
        ZEX_LOG_ERR("<%s> string '%s' has additional symbols: '%s'", fn, whole, s.rest());
        return false;
    }
    out = v;
    return true;
}

}  // namespace zex::core

#endif
