// Texts of the plain form the library itself writes, read without the
// general parses: a load reads one in the name of every static route and
// every network-group member, and the general parse of an IPv4 prefix copies
// the text and hands it to inet_pton.
#ifndef ZEX_CORE_PLAIN_PREFIX_HPP
#define ZEX_CORE_PLAIN_PREFIX_HPP

#include <cstdint>

#include "network.h"

namespace zex::core {

// Reads an IPv4 prefix of the plain form: four decimal octets of 0 to 255
// without leading zeros, a slash and a length of 0 to 32 without a leading
// zero, nothing after it. False for any other text, which the caller reads
// with network_ip_parse_prefix: where this answers true, that parse gives
// the same record (the address zeroed beyond its 4 bytes, host bits kept),
// and network_ip_stringize_prefix prints that record as this very text.
bool read_plain_ipv4_prefix(const char *text, network_ip_prefix_t &out);

// The same, of a prefix that a blank ends inside a longer text: true where
// the text from p up to its next blank is one read_plain_ipv4_prefix reads
// as `out`; p then points at that blank. False, with `out` and p left
// alone, for any other text.
bool read_plain_ipv4_prefix_word(const char *&p, network_ip_prefix_t &out);

// Reads a name "u<unit> <IPv4 prefix>" of the plain form: the unit of 0 to
// ZEXOBJECT_MAX_UNITS without a leading zero, one blank and a plain IPv4
// prefix. False for any other text, which the caller reads with
// ZEXobject_obj_name_with_unit_parse and network_ip_parse_prefix: where this
// answers true, those give the same unit and record, and
// ZEXobject_obj_name_with_unit_stringize prints them back as this very text.
bool read_plain_unit_ipv4_prefix(const char *text, int32_t &unit, network_ip_prefix_t &out);

}  // namespace zex::core

#endif
