// Stored configuration texts are strict JSON (RFC 8259), beyond what cJSON
// accepts: no key twice in one object, UTF-8 in every key and text, every
// number an integer written without leading zeros, and the version object's
// "version_format" a plain integer. A text that breaks one of these rules
// would otherwise load with a member dropped, a value read as something else
// (a "version_format" of 1.5 as format 1, whose upgrade steps rewrite a
// current file as an old one) or be written back as no JSON at all.
//
// The check reads the text once, in order, and builds no tree. It runs on a
// text that cJSON accepted: one that does not parse is the parser's to refuse
// with its own reason.
#ifndef ZEX_CORE_STRICT_JSON_HPP
#define ZEX_CORE_STRICT_JSON_HPP

#include <cstddef>
#include <string>

namespace zex::core {

// A rule that a text breaks: what (with the key or the start of the token it
// quotes) and the offset of the key or token in the text.
struct StrictFault {
    std::string what;
    size_t offset = 0;
    explicit operator bool() const { return !what.empty(); }
};

// The first rule that the `len` bytes of the text (a C string) break in text
// order; none (an empty fault) when it keeps them all or does not parse.
StrictFault strict_fault(const char *text, size_t len);

// Where a byte of a text lies, as a refusal gives it: "at byte 1234 (line 56)",
// the byte counted from 0 and the line from 1.
std::string at_byte(const char *text, size_t offset);

}  // namespace zex::core

#endif
