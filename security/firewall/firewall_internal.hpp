// Helpers shared by the firewall's node types.
#ifndef ZEX_SECURITY_FIREWALL_INTERNAL_HPP
#define ZEX_SECURITY_FIREWALL_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "core/node_guards.hpp"
#include "core/root_cast.hpp"

namespace zex::fw {

// The refusals of a zone-pair rule's match criteria that name an object
// group the configuration lacks: the criteria's own checks give them, and
// the rule's enable check gives them too for a group gone since.
// Arguments: the side ("source", "destination"), or the criterion
// ("source-mac"), then the group's name; the application's takes the name.
inline constexpr const char kMissingAddressGroup[] = "check zone-pair rule '%s-address': object-group '%s' does not exist";
inline constexpr const char kMissingAddressPortGroup[] =
    "check zone-pair rule '%s-address-port': address-port object-group '%s' does not exist";
inline constexpr const char kMissingServiceGroup[] = "check zone-pair rule '%s-port': service object-group '%s' does not exist";
inline constexpr const char kMissingMacGroup[] = "check zone-pair rule '%s': mac object-group '%s' does not exist";
inline constexpr const char kMissingApplicationGroup[] =
    "check zone-pair rule 'application': application object-group '%s' does not exist";

inline uint32_t type_of(const void *rec) {
    uint32_t t;
    memcpy(&t, rec, sizeof t);
    return t;
}
inline void *parent_of(const void *rec) { return static_cast<const ZEXobject_header_t *>(rec)->parent; }

using zex::core::reset_node;
using zex::core::value_guard;

inline uint32_t u32_at(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// Two bounded names equal byte for byte.
template <size_t N>
bool same_name(const char (&a)[N], const char *b) {
    return strncmp(a, b, N) == 0;
}
// The text of a bounded field, cut at its size when it holds no NUL.
template <size_t N>
int len_of(const char (&a)[N]) {
    return static_cast<int>(strnlen(a, N));
}

// A length bound of a policy (passwords, SNMP communities): at most upper,
// at least 1, and on the right side of the other bound as stored (cross
// holds when it is not). Each reason is written from the start of the text.
int length_bound(ZEXobject_error_description *err, uint32_t v, uint32_t upper, bool cross, const char *too_big,
                 const char *too_small, const char *crossed);

// The zone of that name in the root's zone list, or null.
const ZEXconfig_security_zone_t *zone_named(void *root, const char *name);

// Two ids of the same pair: zones byte for byte, VRFs as the same VRF.
bool same_pair(const ZEXconfig_security_zone_pair_id_t &a, const ZEXconfig_security_zone_pair_id_t &b);

// Whether the network group holds a live address range or prefix of that
// IP version (0: of either version); ranges are looked at first.
bool has_range_or_prefix(const ZEXconfig_object_group_network_t &group, network_ip_version_t version);

// Takes every rule of the pair out of use and re-sorts the rule list.
void remove_pair_rules(void *root, const ZEXconfig_security_zone_pair_id_t &pair);

}  // namespace zex::fw

#endif
