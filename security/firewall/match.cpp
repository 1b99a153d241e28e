// The match node of a zone-pair rule: the rule's traffic criteria and the
// copy of its zone-pair id that the criteria's checks read.
#include <cstring>

#include "firewall_internal.hpp"
#include "zexobject_decl.hpp"

namespace {

using M = ZEXconfig_security_zone_pair_rule_match_t;
// All bits set. Init stores zero in the three enumerations that declare this default, so a freshly
// initialised field does not equal its declared default.
constexpr uint64_t kNotSet = static_cast<uint64_t>(-1);

// The field name serves as both the offset and the attribute's text name, so renaming a struct
// field also renames the attribute. The last argument completes the name of the check function:
// "source_port" picks ZEXconfig_check_security_zone_pair_rule_match_source_port.
#define ZEX_CRITERION(type, field, check) \
    zex::attr(type, ZEX_FIELD(M, field), #field).with_check(ZEXconfig_check_security_zone_pair_rule_match_##check)
// destination_nat and ip_opts carry no check; fragment is the one enumeration that does, because
// it restricts the port and ICMP criteria.
constexpr zex::AttrDecl kAttrs[] = {
    ZEX_CRITERION(ZEXOBJ_T_MATCH_PROTOCOL, protocol, protocol),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_MAC, source_mac, source_mac),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_MAC, destination_mac, destination_mac),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ADDRESS, source_address, source_address),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ADDRESS, destination_address, destination_address),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ADDRESS_PORT, source_address_port, source_address_port),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ADDRESS_PORT, destination_address_port, destination_address_port),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_PORT, source_port, source_port),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_PORT, destination_port, destination_port),
    zex::enumeration(ZEX_FIELD(M, destination_nat), "destination_nat",
                     ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize,
                     ZEXconfig_security_zone_pair_rule_match_destination_nat_parse)
        .dflt(kNotSet),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ICMP, icmp, icmp),
    ZEX_CRITERION(ZEXOBJ_T_MATCH_ICMP, icmp6, icmp6),
    ZEX_CRITERION(ZEXOBJ_T_APPLICATION, application, application),
    zex::enumeration(ZEX_FIELD(M, ip_opts), "ip_opts", ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize,
                     ZEXconfig_security_zone_pair_rule_match_ip_opts_parse)
        .dflt(kNotSet),
    zex::enumeration(ZEX_FIELD(M, fragment), "fragment", ZEXconfig_security_zone_pair_rule_match_fragment_stringize,
                     ZEXconfig_security_zone_pair_rule_match_fragment_parse)
        .dflt(kNotSet)
        .with_check(ZEXconfig_check_security_zone_pair_rule_match_fragment),
};
#undef ZEX_CRITERION
constexpr zex::NodeDecl kDecl = zex::map("security_zone_pair_rule_match_ref_init", kAttrs, {});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_zone_pair_rule_match, kDecl)

void ZEXconfig_init_security_zone_pair_rule_match(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_zone_pair_rule_match,
                          ZEXconfig_security_zone_pair_rule_match_reflection_init, __func__, __LINE__))
        return;
    auto *m = static_cast<M *>(o);
    // Clearing starts behind the header, which init_header has just filled in.
    memset(reinterpret_cast<uint8_t *>(m) + sizeof m->hdr, 0, sizeof *m - sizeof m->hdr);
    // Four bytes include the NUL. With negate cleared above, the protocol now counts as default.
    memcpy(m->protocol.text, "any", 4);
    // None of these starting kinds names an object group: the checks look groups up for kind 2 of
    // a MAC, port or address-port and kind 4 of an address.
    m->source_mac.value[0] = m->destination_mac.value[0] = 3;
    m->source_address.kind = m->destination_address.kind = 5;
    m->source_address_port.kind = m->destination_address_port.kind = 3;
    m->source_port.kind = m->destination_port.kind = 3;
    // The ICMP types stay empty, which the checks read as "no ICMP criterion", while the codes
    // start at -1 because 0 is a valid ICMP code. Copying bytes to the offset works whatever the
    // field's alignment.
    const int32_t none = -1;
    memcpy(reinterpret_cast<uint8_t *>(m) + offsetof(M, icmp.code), &none, sizeof none);
    memcpy(reinterpret_cast<uint8_t *>(m) + offsetof(M, icmp6.code), &none, sizeof none);
}

// Only a plain "any" is default: a negated "any" and "tcp" both give 0. A null pointer also gives
// 0, so it reads as "not default".
int ZEXconfig_security_zone_pair_rule_match_protocol_is_default(const void *protocol) {
    if (!zex::given(__func__, __LINE__, {{protocol, "protocol"}})) return 0;
    const auto *p = static_cast<const ZEXconfig_match_protocol_t *>(protocol);
    return !p->negate && strncmp(p->text, "any", sizeof p->text) == 0;
}

}  // extern "C"
