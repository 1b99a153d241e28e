// Parts of the upgrade from format 12 that live in their own files.
#ifndef ZEX_MIGRATION_UPDATE_FROM_12_HPP
#define ZEX_MIGRATION_UPDATE_FROM_12_HPP

#include <cjson/cJSON.h>

#include <optional>
#include <string>

#include "zex_board.h"

namespace zex::mig::from12 {

// The board family; false when the factory settings cannot be read.
bool board_family(int &family);

// The text the ICMP criterion of a rule reads for a format-12 ICMP match
// {"type": 8, "code": 0}: "type 8 code 0", "type 8", or the type's name; empty
// for a match without a type (every ICMP packet, as the unset criterion);
// nothing for a code without a type, which no text holds.
std::optional<std::string> icmp_criterion(const cJSON *icmp);

// The text "address wildcard" an access-list rule's address field reads for a
// format-12 address {"address", "wildcard"} (any address as the wildcard of
// every bit; an address without its wildcard names the host alone); nothing
// without an address.
std::optional<std::string> acl_address_text(const cJSON *ip);

}  // namespace zex::mig::from12

int check_port_level_from_12(cJSON *root);
int check_trunk_level_from_12(cJSON *root);
int check_snmp_filters_from_12(cJSON *root);

#endif
