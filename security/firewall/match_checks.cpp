// The checks of a zone-pair rule's match criteria: the criteria stay
// consistent with each other (address or port against address-port, ports
// only for TCP and UDP, ICMP preferences only for ICMP, one IP version on
// both sides), named object groups exist, and the pair "any self" sees
// port and ICMP criteria only on rules that match non-fragments.
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "network.h"
#include "zexconfig/objects.h"
#include "zexconfig_mac_wildcard.h"
#include "zexconfig_values.h"
#include "zexobject.h"
#include "boundary.hpp"

namespace {

using M = ZEXconfig_security_zone_pair_rule_match_t;
using Err = ZEXobject_error_description;
// IP protocol numbers, compared with what protocol_number returns for the protocol's text.
constexpr int kIcmp = 1, kTcp = 6, kUdp = 17, kIcmp6 = 58;
// The stored fragment value that stands for "not-fragment". The field is compared with it as a
// 32-bit number.
constexpr uint32_t kNotFragment = 2;

// Appends a reason; an append that does not fit is logged. Always -1.
#define REFUSE(fn, ...) \
    ((zex::err::append(err, __VA_ARGS__) ? (void)0 : (void)zex::null_line(fn, __LINE__, "err->end")), -1)

// The guards of a check whose value has one width: 1 to judge the value,
// 0 for a reset (when a reset passes), -1 (logged) for a bad call.
int sized(const char *fn, int line, void *root, void *o, const void *v, uint32_t size, Err *err, uint32_t width) {
    if (!zex::given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null value with size 0 is a reset and gives 0; a null value with any other size is a bad
    // call. With width 4, a value of size 4 gives 1 and one of size 8 is logged and gives -1.
    if (!v) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (size != width) return ZEXlog_is_ne(fn, line, "size", size, width), -1;
    return 1;
}

// The node's type is not tested, and o must not be null. The checks therefore call this only after
// their guards have accepted o.
const M &match_of(const void *o) { return *static_cast<const M *>(o); }
ZEXconfig_object_group_t &groups(void *root) { return as_root(root)->object_group; }

// Bounded fields may fill their whole size without a NUL. The copy always ends in one, so its
// c_str() can go to the search and parse functions. Building the string may throw when memory runs
// out.
template <size_t N>
std::string name_of(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Negation is not part of the result: "tcp" and "not tcp" give the same number. A check for which
// that matters has to test negate itself, as the ICMP ones do.
int protocol_number(const ZEXconfig_match_protocol_t &p) { return ZEXconfig_parse_ip_protocol(name_of(p.text).c_str()); }
bool tcp_udp(int p) { return p == kTcp || p == kUdp; }

// True when either side has a port criterion. The address-port criteria are separate and not
// counted.
bool port_set(const M &m) { return ZEXconfig_match_port_is_set(&m.source_port) || ZEXconfig_match_port_is_set(&m.destination_port); }
// An empty type text means the criterion is not set, which is how init leaves it.
bool icmp_set(const M &m) { return m.icmp.type[0] != 0; }
bool icmp6_set(const M &m) { return m.icmp6.type[0] != 0; }

// The rule's zone pair in text form; false (logged) when it cannot be had.
bool pair_text(const M &m, char (&text)[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE], const char *fn) {
    // The pair comes from the copy kept in the match node, so the result is only as current as
    // that copy.
    if (ZEXconfig_security_zone_pair_id_stringize(&m.zone_pair, text, sizeof text) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_security_zone_pair_id_stringize failed", fn);
    return false;
}
// -1: the text could not be had; 1: the pair is "any self" and the match
// does not say "not-fragment"; 0: otherwise.
int needs_not_fragment(const M &m, const char *fn) {
    char text[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
    if (!pair_text(m, text, fn)) return -1;
    // For "any self", a fragment value of 0 gives 1 and a value of 2 gives 0. For "lan self" the
    // result is 0 whatever the fragment value. Callers must test for -1 before treating the result
    // as a yes or no.
    return strcmp(text, "any self") == 0 && zex::fw::u32_at(&m.fragment) != kNotFragment ? 1 : 0;
}

// Gives ZEXconfig_match_same_version_all the signature that the version comparisons expect of
// their callback. The context pointer is unused, and both callers pass null for it.
int all_units(const ZEXconfig_match_versions_t *s, const ZEXconfig_match_versions_t *d, ZEXobject_units_set *f, const void *) {
    return ZEXconfig_match_same_version_all(s, d, f);
}

// ---- MAC ---------------------------------------------------------------------

int mac_check(void *root, void *o, const void *v, uint32_t size, Err *err, const char *attr, const char *fn) {
    const int go = sized(fn, __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_mac_t));
    // A reset ends here with 0: dropping a MAC criterion cannot conflict with anything this check
    // looks at.
    if (go <= 0) return go;
    ZEXconfig_match_mac_t mac;
    // The value is copied out, so v may have any alignment.
    memcpy(&mac, v, sizeof mac);
    // Byte 0 of the value is its kind, and the bytes after it hold the group name when the kind is
    // 2. The name may fill them without a NUL, hence the bounded copy.
    char raw[sizeof mac.value - 1];
    memcpy(raw, mac.value + 1, sizeof raw);
    const std::string name = name_of(raw);
    // Only a named group needs a lookup. Other kinds, and the name "any", pass at once.
    if (mac.value[0] != 2 || name == "any") return 0;
    const auto *group = static_cast<const ZEXconfig_object_group_mac_t *>(
        ZEXconfig_object_group_macs_search_mac_by_name(&groups(root).macs, name.c_str(), root));
    // REFUSE picks up the variable called err from the function it stands in, so each function
    // using it needs one by that name.
    if (!group) return REFUSE(fn, zex::fw::kMissingMacGroup, attr, name.c_str());
    // One entry whose mask is not a prefix refuses the whole group, and the reason quotes the
    // first such entry. A group without live entries passes.
    for (const auto &entry : group->addresses.element) {
        if (!ZEXobject_in_use(&entry)) continue;
        network_mac_address_wildcard_t w;
        memcpy(&w, &entry.value, sizeof w);
        if (network_mac_address_wildcard_prefix_is_valid(&w)) continue;
        char text[36];
        if (ZEXconfig_mac_address_wildcard_stringize(&w, ' ', text, sizeof text) != 0) return -1;
        return REFUSE(fn, "check zone-pair rule '%s': mask in pair '%s' is not a prefix", attr, text);
    }
    return 0;
}

// ---- addresses ---------------------------------------------------------------

bool domain_or_country(void *root, const std::string &name) {
    // Domain-name and country groups live in lists of their own, yet an address criterion names
    // them with the same kind 4 as a network group. The lists are therefore the only way to tell
    // them apart.
    return ZEXconfig_object_group_domain_names_search_domain_name_by_name(&groups(root).domain_names, name.c_str(), root) ||
           ZEXconfig_object_group_countries_search_country_by_name(&groups(root).countries, name.c_str(), root);
}

bool names_domain_or_country(void *root, const ZEXconfig_match_address_t &a) {
    // The kind is tested first because the value holds a group name only for kind 4.
    return a.kind == 4 && domain_or_country(root, name_of(a.value.group.name));
}

// Judges a new source or destination address: first against the address-port criterion of the same
// side, then for an existing group, then for its own validity, and last for the same IP version as
// the opposite side. The first failure decides the reason.
int address_check(void *root, void *o, const void *v, uint32_t size, Err *err, bool source, const char *fn) {
    const int go = sized(fn, __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_address_t));
    if (go <= 0) return go;
    const M &m = match_of(o);
    const char *side = source ? "source" : "destination", *other_side = source ? "destination" : "source";
    // A side is matched either by address or by address-port. address_port_check holds the other
    // half of this rule, so neither order of setting them gets both in.
    if (ZEXconfig_match_address_port_is_set(source ? &m.source_address_port : &m.destination_address_port))
        return REFUSE(fn, "check zone-pair rule '%s-address': can't be used with 'match %s-address-port'", side, side);
    ZEXconfig_match_address_t a;
    memcpy(&a, v, sizeof a);
    const std::string name = a.kind == 4 ? name_of(a.value.group.name) : std::string();
    // A kind 4 value that does not count as set skips the lookup and is left to the validity test
    // below.
    const bool named_set = a.kind == 4 && ZEXconfig_match_address_is_set(&a);
    // The name may belong to a network, domain-name or country group; it is refused only when all
    // three lists lack it.
    if (named_set && !ZEXconfig_object_group_networks_search_network_by_name(&groups(root).networks, name.c_str(), root) &&
        !domain_or_country(root, name))
        return REFUSE(fn, zex::fw::kMissingAddressGroup, side, name.c_str());
    char why[64] = "";
    // A refusal without a reason text still gives -1, and err is then left as it was.
    if (!ZEXconfig_match_address_is_valid(why, &a)) {
        // The reason stands alone at the start of the text.
        if (why[0]) zex::err::write(err, "%s", why);
        return -1;
    }
    // Domain names and countries have no IP version to compare, on either
    // side: judged by the new value alone, whether a rule is accepted would
    // depend on the order its two addresses were set in.
    const ZEXconfig_match_address_t &other_value = source ? m.destination_address : m.source_address;
    // The stored value of the opposite side is used here, since only one address changes per call.
    // If the source is a country group and the new destination an IPv6 prefix, the check ends here
    // with success.
    if (names_domain_or_country(root, a) || names_domain_or_country(root, other_value)) return 0;
    ZEXobject_units_set failed = 0;
    const void *other = &other_value;
    // The arguments always go in as source, then destination. When the destination is being set,
    // the stored source comes first and the new value second.
    if (ZEXconfig_match_addresses_are_same_version(root, source ? &a : other, source ? other : &a, &failed, all_units, nullptr))
        return 0;
    // The result of REFUSE is dropped because the units that failed still have to be added to the
    // error record after the text.
    REFUSE(fn, "check zone-pair rule '%s-address': can't have different ip protocols with '%s-address'", side, other_side);
    ZEXobject_error_description_add_units(err, &failed);
    return -1;
}

// Judges a new address-port value against the same side's address and port, the fragment setting,
// the protocol and the opposite side's IP version, in that order.
int address_port_check(void *root, void *o, const void *v, uint32_t size, Err *err, bool source, const char *fn) {
    const int go = sized(fn, __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_address_port_t));
    if (go <= 0) return go;
    const M &m = match_of(o);
    const char *side = source ? "source" : "destination", *other_side = source ? "destination" : "source";
    // Address-port already covers both parts, so neither the address nor the port of that side may
    // be set beside it.
    if (ZEXconfig_match_address_is_set(source ? &m.source_address : &m.destination_address) ||
        ZEXconfig_match_port_is_set(source ? &m.source_port : &m.destination_port))
        return REFUSE(fn, "check zone-pair rule '%s-address-port': can't be used with 'match %s-address' or 'match %s-port'", side,
                      side, side);
    // This is asked before the value is looked at, so on the pair "any self" even a value that
    // counts as unset needs "not-fragment" first.
    const int frag = needs_not_fragment(m, fn);
    if (frag < 0) return -1;
    if (frag)
        return REFUSE(fn, "check zone-pair rule '%s-address-port': can't use 'match %s-address-port' if not specified 'match not fragment'",
                      side, side);
    ZEXconfig_match_address_port_t a;
    memcpy(&a, v, sizeof a);
    // A value that does not count as set names no group and needs no protocol, so it goes straight
    // to the version comparison.
    if (ZEXconfig_match_address_port_is_set(&a)) {
        // The rule's stored protocol decides, so TCP or UDP has to be set before the address-port.
        if (tcp_udp(protocol_number(m.protocol))) {
            const std::string name = name_of(a.value.name);
            // Only kind 2 refers to a group. The name read above means nothing for other kinds and
            // is not used for them.
            if (a.kind == 2 &&
                !ZEXconfig_object_group_address_ports_search_address_port_by_name(&groups(root).address_ports, name.c_str(), root))
                return REFUSE(fn, zex::fw::kMissingAddressPortGroup, side, name.c_str());
        } else {
            char text[57] = "";
            // This function reports failure as zero, unlike the stringize calls above, where 0 is
            // success. On failure the reason shows an empty text instead of a partial one.
            if (!ZEXconfig_match_address_port_stringize_data(text, &a, sizeof text)) text[0] = 0;
            return REFUSE(fn, "check zone-pair rule '%s-address-port': attempt to use address-port '%s' for non TCP/UDP protocol", side,
                          text);
        }
    }
    ZEXobject_units_set failed = 0;
    const void *other = source ? &m.destination_address_port : &m.source_address_port;
    // As with addresses, the source goes first and the stored value stands in for the side that is
    // not being changed.
    if (ZEXconfig_match_address_ports_are_same_version(root, source ? &a : other, source ? other : &a, &failed, all_units, nullptr))
        return 0;
    REFUSE(fn, "check zone-pair rule '%s-address-port': can't have different ip protocols with '%s-address-port'", side, other_side);
    ZEXobject_error_description_add_units(err, &failed);
    return -1;
}

// Judges a new port value. Resets return early, so a port criterion can be dropped whatever the
// protocol or fragment setting is.
int port_check(void *root, void *o, const void *v, uint32_t size, Err *err, bool source, const char *fn) {
    const int go = sized(fn, __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_port_t));
    if (go <= 0) return go;
    const M &m = match_of(o);
    const char *side = source ? "source" : "destination";
    // Counterpart of the test in address_port_check, which refuses an address-port while the same
    // side has a port.
    if (ZEXconfig_match_address_port_is_set(source ? &m.source_address_port : &m.destination_address_port))
        return REFUSE(fn, "check zone-pair rule '%s-port': can't be used with 'match %s-address-port'", side, side);
    const int frag = needs_not_fragment(m, fn);
    if (frag < 0) return -1;
    if (frag)
        return REFUSE(fn, "check zone-pair rule '%s-port': can't use 'match %s-port' if not specified 'match not fragment'", side, side);
    ZEXconfig_match_port_t p;
    memcpy(&p, v, sizeof p);
    // Only kind 2 names a service group. The search returns an index, so 0 is a hit and a negative
    // result means the group is missing.
    if (p.kind == 2 && ZEXconfig_match_port_is_set(&p)) {
        const std::string name = name_of(p.value.name);
        if (ZEXconfig_object_group_services_search(&groups(root).services, name.c_str(), root) < 0)
            return REFUSE(fn, zex::fw::kMissingServiceGroup, side, name.c_str());
    }
    // Applies to every value that gets this far, literal or group. As it comes after the lookup, a
    // missing group under a non-TCP/UDP protocol is reported as the missing group.
    if (!tcp_udp(protocol_number(m.protocol)))
        return REFUSE(fn, "check zone-pair rule '%s-port': attempt to use rule for non TCP/UDP protocol", side);
    return 0;
}

// ---- ICMP ----------------------------------------------------------------------

int check_icmp(void *root, void *o, const void *v, uint32_t size, Err *err, bool ipv6, const char *fn) {
    const int go = sized(fn, __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_icmp_t));
    if (go <= 0) return go;
    const M &m = match_of(o);
    // Completes the reasons for both versions: "icmp" becomes "icmp6".
    const char *s = ipv6 ? "6" : "";
    const int frag = needs_not_fragment(m, fn);
    if (frag < 0) return -1;
    if (frag)
        return REFUSE(fn, "check zone-pair rule 'icmp%s': can't use 'match [not] icmp%s' if not specified 'match not fragment'", s, s);
    // The protocol must be exactly the one the criterion belongs to: 1 for icmp, 58 for icmp6. A
    // negated "icmp" also parses to 1, but it matches everything except ICMP, so negate is tested
    // as well.
    if (protocol_number(m.protocol) != (ipv6 ? kIcmp6 : kIcmp) || m.protocol.negate)
        return REFUSE(fn, "check zone-pair rule 'icmp%s': attempt to set ICMP%s preferences for non ICMP%s protocol", s, s, s);
    return 0;
}

}  // namespace

extern "C" {

// The other half of the rules in port_check and check_icmp: they refuse a criterion that does not
// fit the protocol, and this refuses a protocol that does not fit the criteria already set. To
// move a rule from TCP to ICMP, its port criteria must go first.
int ZEXconfig_check_security_zone_pair_rule_match_protocol(void *root, void *o, const void *v, uint32_t size, Err *err) {
    // The body builds std::string objects, which can throw, so it runs inside zex::boundary. In a
    // lambda, __func__ would name the lambda's own operator, which is why the function's name is
    // spelled out for the logs.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_security_zone_pair_rule_match_protocol", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const M &m = match_of(o);
        // The shared guards in sized let a reset pass unexamined. Here a reset has to be judged,
        // because a rule with port criteria cannot lose its protocol, so the guards are written
        // out.
        if (!v) {
            if (size) return zex::null_line("ZEXconfig_check_security_zone_pair_rule_match_protocol", __LINE__, "ptr", -1);
            if (port_set(m))
                return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_protocol", "check zone-pair rule 'protocol': attempt to unset TCP/UDP protocol with some match by port");
            return 0;
        }
        if (size != sizeof(ZEXconfig_match_protocol_t))
            return ZEXlog_is_ne("ZEXconfig_check_security_zone_pair_rule_match_protocol", __LINE__, "size", size, sizeof(ZEXconfig_match_protocol_t)), -1;
        ZEXconfig_match_protocol_t p;
        memcpy(&p, v, sizeof p);
        const int proto = protocol_number(p);
        // With a source port set, going from TCP (6) to UDP (17) passes, while going to ICMP (1)
        // is refused.
        if (!tcp_udp(proto) && port_set(m))
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_protocol", "check zone-pair rule 'protocol': attempt to set non TCP/UDP protocol with some match by port");
        // The number alone is not enough: a negated "icmp" still gives 1 but would contradict the
        // stored ICMP type. The icmp6 test below follows the same pattern with 58.
        if (icmp_set(m) && (proto != kIcmp || p.negate))
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_protocol", "check zone-pair rule 'protocol': attempt to set non ICMP protocol with some ICMP preferences");
        if (icmp6_set(m) && (proto != kIcmp6 || p.negate))
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_protocol", "check zone-pair rule 'protocol': attempt to set non ICMP6 protocol with some ICMP6 preferences");
        return 0;
    });
}

// The entry points from here to icmp6 only choose the side or version and the name used in logs.
// The attribute text passed here appears in the reasons, so it is spelled with a hyphen, unlike
// the field.
int ZEXconfig_check_security_zone_pair_rule_match_source_mac(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return mac_check(root, o, v, size, err, "source-mac", "ZEXconfig_check_security_zone_pair_rule_match_source_mac");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_destination_mac(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return mac_check(root, o, v, size, err, "destination-mac", "ZEXconfig_check_security_zone_pair_rule_match_destination_mac");
    });
}
// The flag is true for the source side. It selects which stored criteria are compared and how the
// reason names the two sides.
int ZEXconfig_check_security_zone_pair_rule_match_source_address(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_check(root, o, v, size, err, true, "ZEXconfig_check_security_zone_pair_rule_match_source_address");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_destination_address(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_check(root, o, v, size, err, false, "ZEXconfig_check_security_zone_pair_rule_match_destination_address");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_source_address_port(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_port_check(root, o, v, size, err, true, "ZEXconfig_check_security_zone_pair_rule_match_source_address_port");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_destination_address_port(void *root, void *o, const void *v, uint32_t size,
                                                                           Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_port_check(root, o, v, size, err, false, "ZEXconfig_check_security_zone_pair_rule_match_destination_address_port");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_source_port(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return port_check(root, o, v, size, err, true, "ZEXconfig_check_security_zone_pair_rule_match_source_port");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_destination_port(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return port_check(root, o, v, size, err, false, "ZEXconfig_check_security_zone_pair_rule_match_destination_port");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_icmp(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_icmp(root, o, v, size, err, false, "ZEXconfig_check_security_zone_pair_rule_match_icmp");
    });
}
int ZEXconfig_check_security_zone_pair_rule_match_icmp6(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_icmp(root, o, v, size, err, true, "ZEXconfig_check_security_zone_pair_rule_match_icmp6");
    });
}

// The application must name an existing application group, and the zone pair must be neither "any
// self" nor "any any". The group is looked up first, so its absence is the reason given when both
// are wrong.
int ZEXconfig_check_security_zone_pair_rule_match_application(void *root, void *o, const void *v, uint32_t size, Err *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = sized("ZEXconfig_check_security_zone_pair_rule_match_application", __LINE__, root, o, v, size, err, sizeof(ZEXconfig_match_application_t));
        if (go <= 0) return go;
        const M &m = match_of(o);
        ZEXconfig_match_application_t a;
        memcpy(&a, v, sizeof a);
        const std::string name = name_of(a.text);
        if (ZEXconfig_object_group_applications_search(&groups(root).applications, name.c_str(), root) < 0)
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_application", zex::fw::kMissingApplicationGroup, name.c_str());
        char text[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
        if (!pair_text(m, text, "ZEXconfig_check_security_zone_pair_rule_match_application")) return -1;
        // Unlike the port and ICMP criteria, an application stays refused on this pair even when
        // the rule says "not-fragment".
        if (!strcmp(text, "any self"))
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_application", "check zone-pair rule 'application': cannot use 'match application' if specified zone-pair is '%s'",
                          text);
        // Both zones have to be "any" for the refusal. A pair from "any" to a named zone such as
        // "lan" passes.
        if (zex::fw::same_name(m.zone_pair.from, "any") && zex::fw::same_name(m.zone_pair.to, "any"))
            return REFUSE("ZEXconfig_check_security_zone_pair_rule_match_application", "check zone-pair rule 'application': attempt to use 'match application' for destination zone '%s'",
                          name_of(m.zone_pair.to).c_str());
        return 0;
    });
}

// The reverse of needs_not_fragment: it keeps a rule with ports or ICMP from leaving
// "not-fragment" afterwards. It builds no std::string and uses no lambda, so __func__ serves
// directly.
int ZEXconfig_check_security_zone_pair_rule_match_fragment(void *root, void *o, const void *v, uint32_t size, Err *err) {
    const int go = sized(__func__, __LINE__, root, o, v, size, err, sizeof(uint32_t));
    if (go <= 0) return go;
    // "not-fragment" goes with every criterion, so it passes before the rule is looked at.
    if (zex::fw::u32_at(v) == kNotFragment) return 0;
    const M &m = match_of(o);
    // The zone pair is not consulted: with a source port set, any fragment value other than 2 is
    // refused on every pair, not just on "any self".
    if (port_set(m) || icmp_set(m))
        return REFUSE(__func__,
                      "check zone-pair rule 'fragment': can't use 'match fragment' if specified 'match source-port', "
                      "'match destination-port' or 'match icmp'");
    return 0;
}

}  // extern "C"
