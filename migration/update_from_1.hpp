// The areas of the upgrade from format 1, run in order by update_from_1.
#ifndef ZEX_MIGRATION_UPDATE_FROM_1_HPP
#define ZEX_MIGRATION_UPDATE_FROM_1_HPP

#include "migration/step_edit.hpp"

namespace zex::mig::from1 {

// Each answers 0, or -1 after writing its own inner messages (the step adds
// the area's message).
int check_nat(cJSON *root);
int check_security(cJSON *root, const Report &rep);
int check_dhcp_server(cJSON *root);
void check_syslog(cJSON *root);
int check_interfaces(cJSON *root);
void check_users(cJSON *root);
int check_routing(cJSON *root);
int check_sets(cJSON *root);
void check_ntp(cJSON *root);
int update_numbers(cJSON *root, const Report &rep);
// The lists stored as JSON arrays become objects keyed by element name.
int key_lists(cJSON *root, const Report &rep);

// Shared by NAT rules and zone-pair rules.
void convert_match(cJSON *match);
// The key "rule %d" from the rule's "order" (removed); empty without one.
std::string take_rule_key(cJSON *rule);
// Replaces a number item by one a unit higher, added at the object's end.
int raise_number(cJSON *obj, const char *key);
// "vti %d" raised by one in an 8-byte text, for a VTI binding; -1 with
// "write vti error" (named after func) when it does not fit, -2 when the
// binding does not read so.
int raise_vti_binding(const char *binding, std::string &out, const char *func, const Report &rep);

}  // namespace zex::mig::from1

#endif
