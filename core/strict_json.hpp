// The strict-JSON check of a stored text that the arena's parse declined and
// cJSON accepted (an escape, a long number, deep nesting): the rules of
// json_strict.hpp, which the arena's parse applies itself to the texts it
// answers. It reads the text once, in order, and builds no tree.
#ifndef ZEX_CORE_STRICT_JSON_HPP
#define ZEX_CORE_STRICT_JSON_HPP

#include <cstddef>
#include <string>

#include "json_strict.hpp"

namespace zex::core {

// The first rule that the `len` bytes of the text (a C string), which cJSON
// accepted, break in text order; none (an empty fault) when it keeps them
// all. The check stops at that fault: of a text that does not parse, the
// answer says nothing.
json::StrictFault strict_fault(const char *text, size_t len);

// Where a byte of a text lies, as a refusal gives it: "at byte 1234 (line 56)",
// the byte counted from 0 and the line from 1.
std::string at_byte(const char *text, size_t offset);

}  // namespace zex::core

#endif
