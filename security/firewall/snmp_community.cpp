// The length policy of SNMP community names under "snmp-community", which
// the SNMP server settings enforce.
#include "firewall_internal.hpp"
#include "zexobject_decl.hpp"

namespace {

using C = ZEXconfig_security_snmp_community_t;

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, max_length), "max-length").with_check(ZEXconfig_check_security_snmp_community_max_length),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, min_length), "min-length").with_check(ZEXconfig_check_security_snmp_community_min_length),
};
constexpr zex::NodeDecl kDecl = zex::leaf("security_snmp_community_ref_init", kAttrs);

// Reads a field by its byte offset in the node, so each check can see the other bound as it is
// stored while its own new value is still only in the value argument.
uint32_t stored(const void *node, size_t offset) { return zex::fw::u32_at(static_cast<const uint8_t *>(node) + offset); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_snmp_community, kDecl)

void ZEXconfig_init_security_snmp_community(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_snmp_community, ZEXconfig_security_snmp_community_reflection_init,
                          __func__, __LINE__))
        return;
    auto *c = static_cast<C *>(o);
    // The defaults span the full 1 to 256 range. Each check compares its new value with the other
    // stored bound, so both fields must hold values before a check runs.
    c->max_length = 256;
    c->min_length = 1;
}

int ZEXconfig_check_security_snmp_community_min_length(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    // Only a positive guard result goes on to the range test; zero and negative results go back to
    // the caller unchanged.
    if (g <= 0) return g;
    const uint32_t v = zex::fw::u32_at(value);
    // The new minimum is capped at 128, half the cap of the maximum, and may equal the stored
    // maximum. With 64 stored, 64 passes the comparison and 65 raises the conflict flag, so moving
    // the window up means raising max-length first.
    return zex::fw::length_bound(err, v, 128, stored(o, offsetof(C, max_length)) < v,
                                 "Check security snmp community min-length: min-length can not be bigger than %d",
                                 "Check security snmp community min-length: min-length can not be less than %d",
                                 "Check security snmp community min-length: min-length can not be bigger than max-length");
}

int ZEXconfig_check_security_snmp_community_max_length(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int g = zex::fw::value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const uint32_t v = zex::fw::u32_at(value);
    // The mirror of the minimum's test: with a stored minimum of 8, a maximum of 8 is accepted and
    // 7 raises the conflict flag. Moving the window down therefore means lowering min-length
    // first.
    return zex::fw::length_bound(err, v, 256, v < stored(o, offsetof(C, min_length)),
                                 "Check security snmp community max-length: max-length can not be bigger than %d",
                                 "Check security snmp community max-length: max-length can not be less than %d",
                                 "Check security snmp community max-length: max-length can not be less than min-length");
}

}  // extern "C"
