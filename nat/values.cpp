// The ordinary attribute checks of NAT, which write the error record: pool
// addresses and ports, rule actions and rule match criteria; and the text
// forms and default tests of the actions.
#include <cstdio>
#include <string>

#include "internal.hpp"
#include "zexconfig_values.h"
#include "boundary.hpp"

using namespace zex::nat;

namespace {

// These are the standard IP protocol numbers; protocol_of yields the same numbering, so its result
// can be compared with them directly.
constexpr int kIcmp = 1, kTcp = 6, kUdp = 17;

// The common rules of a check with a fixed value size: null pointers, an
// absent value (passes with size 0), a size that differs. 1: go on.
int sized(const char *fn, int line, void *root, void *o, ZEXobject_error_description *err, const void *v, uint32_t size,
          uint32_t need) {
    // The result has three meanings for callers: -1 is a failure, 0 means the check is over and
    // passed, 1 means v holds exactly need bytes. That is why each caller returns go at once when
    // it is not positive, and copies from v only after that.
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null value with size 0 stands for an unset and passes. A null value with any other size
    // contradicts itself and fails.
    if (!v) return size ? zex::null_line(fn, line, "ptr", -1) : 0;
    // The exact match matters because callers then memcpy a whole struct out of v; a shorter
    // buffer would be read past its end.
    if (size != need) return ZEXlog_is_ne(fn, line, "size", size, need), -1;
    return 1;
}

// The text field may be filled to its last byte with no terminator. The local array is one byte
// longer and starts zeroed, so the parser gets a terminated string in every case.
int protocol_of(const ZEXconfig_match_protocol_t &p) {
    char text[sizeof p.text + 1] = "";
    memcpy(text, p.text, sizeof p.text);
    return ZEXconfig_parse_ip_protocol(text);
}
// Looks at the protocol stored in the match, not at a value under check, so a port criterion can
// pass only once TCP or UDP is already stored there.
bool tcp_udp(const ZEXconfig_match_nat_t &m) {
    const int p = protocol_of(m.protocol);
    return p == kTcp || p == kUdp;
}
// N is deduced from the array type, so this works on the fixed name fields themselves and not on a
// plain char pointer. strnlen stops at N, which keeps a name that fills its field, without a
// terminator, from being read past the end.
template <size_t N>
std::string name_of(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Adapter that gives ZEXconfig_match_same_version_all the shape the version comparisons call back.
// The last parameter is their context pointer; it is ignored here, and both callers pass nullptr
// for it.
int all_units(const ZEXconfig_match_versions_t *s, const ZEXconfig_match_versions_t *d, ZEXobject_units_set *f, const void *) {
    return ZEXconfig_match_same_version_all(s, d, f);
}

// D picks the NAT direction: it supplies the pool list through D::of and the word used in the
// message. The check passes only if the named pool is already in that list, so a pool has to exist
// before a rule can refer to it.
template <typename D>
int then_pool(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A pool name has no fixed size, so value_rule takes the place of sized here. Its result is
    // read the same way: zero or below ends the check with that result.
    const int go = value_rule(fn, __LINE__, v, size);
    if (go <= 0) return go;
    // The length is capped by size, so v needs no terminator, and a padded buffer is cut at its
    // first zero: 8 bytes holding "web" and zeros give the name "web".
    const std::string name(static_cast<const char *>(v), strnlen(static_cast<const char *>(v), size));
    // The search returns an index, so 0 is a hit on the first pool; only a negative result means
    // the name is absent.
    if (ZEXobject_SORTED_LIST_search_element_idx(&D::of(as_root(root)).pools, name.c_str(), root) >= 0) return 0;
    zex::err::write(err, "check action in %s NAT rule 'pool': '%s' does not exist", D::word, name.c_str());
    return -1;
}
int then_netmap(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *word,
                const char *fn) {
    const int go = sized(fn, __LINE__, root, o, err, v, size, sizeof(network_ip_prefix_t));
    if (go <= 0) return go;
    network_ip_prefix_t p;
    // v is an untyped buffer with no promise of alignment, so the prefix is copied into a real
    // object before use. The other checks in this group do the same.
    memcpy(&p, v, sizeof p);
    if (network_ip_prefix_is_subnet(&p)) return 0;
    zex::err::write(err, "check action in %s NAT rule 'netmap': is not a subnet", word);
    return -1;
}
// Compares with a newly initialised prefix instead of with zero bytes, so the default tests keep
// following whatever network_ip_prefix_init sets.
bool fresh_prefix(const network_ip_prefix_t &p) {
    network_ip_prefix_t init;
    network_ip_prefix_init(&init);
    return network_ip_prefix_cmp(&p, &init) == 0;
}

// ---- match criteria -----------------------------------------------------

const ZEXconfig_match_nat_t &match_of(const void *o) { return *static_cast<const ZEXconfig_match_nat_t *>(o); }

// Tests a new address for one side of the match. v is the candidate, while o still supplies the
// other criteria it must agree with. The tests run from conflict with address-port, through group
// existence and validity, to the IP version of the opposite side; the first that fails ends the
// check.
int address_check(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, bool source,
                  const char *fn) {
    const int go = sized(fn, __LINE__, root, o, err, v, size, sizeof(ZEXconfig_match_address_t));
    if (go <= 0) return go;
    const auto &m = match_of(o);
    const char *side = source ? "source" : "destination";
    // An address and an address-port on the same side exclude each other; address_port_check
    // refuses the reverse order. Only the same side counts: a destination address-port does not
    // block a source address.
    if (ZEXconfig_match_address_port_is_set(source ? &m.source_address_port : &m.destination_address_port))
        return zex::err::append(err, "check NAT rule '%s-address': can't be used with 'match %s-address-port'", side, side), -1;
    // Looks up the object group when the address names one; other kinds of address pass straight
    // through. It fills err itself, so only the result is handed on.
    if (ZEXconfig_check_match_nat_address(root, o, v, size, err) != 0) return -1;
    ZEXconfig_match_address_t a;
    memcpy(&a, v, sizeof a);
    char why[64] = "";
    // why starts empty so that a validator which gives no reason can be told apart; the general
    // text is then used instead.
    if (!ZEXconfig_match_address_is_valid(why, &a)) return zex::err::append(err, "%s", why[0] ? why : "invalid address"), -1;
    ZEXobject_units_set failed = 0;
    // The opposite side comes from the stored match, and the candidate takes the place of this
    // side's stored value. The comparison gets source first and destination second whichever side
    // is checked: with source false it receives the stored source address and then &a.
    const void *other = source ? &m.destination_address : &m.source_address;
    if (ZEXconfig_match_addresses_are_same_version(root, source ? &a : other, source ? other : &a, &failed, all_units, nullptr))
        return 0;
    zex::err::append(err, "check NAT rule '%s-address': can't have different ip protocols with '%s-address'", side,
                     source ? "destination" : "source");
    // failed is filled during the comparison, through the all_units callback, and then attached to
    // the error so the report carries the units concerned.
    ZEXobject_error_description_add_units(err, &failed);
    return -1;
}

int port_check(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, bool source,
               const char *fn) {
    // The pointers are tested here, ahead of sized, because the conflict test below already reads
    // through o.
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &m = match_of(o);
    const char *side = source ? "source" : "destination";
    // This comes before the value is looked at, so the conflict is reported even for an absent
    // value. In address_check the order is the other way round, and an absent value passes first.
    if (ZEXconfig_match_address_port_is_set(source ? &m.source_address_port : &m.destination_address_port))
        return zex::err::append(err, "check NAT rule '%s-port': can't be used with 'match %s-address-port'", side, side), -1;
    const int go = sized(fn, __LINE__, root, o, err, v, size, sizeof(ZEXconfig_match_port_t));
    if (go <= 0) return go;
    // What remains is shared by both sides: a named service group must exist and the stored
    // protocol must be TCP or UDP.
    return ZEXconfig_check_match_nat_port(root, o, v, size, err);
}

// Mirror of the two checks above: a combined address-port is refused while this side has a
// separate address or port. One of them is enough, so a stored source address alone blocks a
// source address-port.
int address_port_check(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, bool source,
                       const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &m = match_of(o);
    const char *side = source ? "source" : "destination";
    if (ZEXconfig_match_address_is_set(source ? &m.source_address : &m.destination_address) ||
        ZEXconfig_match_port_is_set(source ? &m.source_port : &m.destination_port))
        return zex::err::append(err, "check NAT rule '%s-address-port': can't be used with 'match %s-address' or 'match %s-port'",
                                side, side, side),
               -1;
    const int go = sized(fn, __LINE__, root, o, err, v, size, sizeof(ZEXconfig_match_address_port_t));
    if (go <= 0) return go;
    ZEXconfig_match_address_port_t a;
    memcpy(&a, v, sizeof a);
    // A value that is present but marked as not set skips the protocol and group tests, yet still
    // goes through the version comparison below.
    if (ZEXconfig_match_address_port_is_set(&a)) {
        // Ports exist only in TCP and UDP, so the protocol has to be stored first.
        // ZEXconfig_check_match_nat_protocol guards the other direction and keeps it from being
        // changed away afterwards.
        if (!tcp_udp(m))
            return zex::err::append(err, "check NAT rule '%s-address-port': can be used only with 'match protocol' TCP or UDP", side),
                   -1;
        // Only kind 2 carries a group name in value.name, so the lookup must stay behind this
        // test.
        if (a.kind == 2) {
            const std::string name = name_of(a.value.name);
            if (!ZEXconfig_object_group_address_ports_search_address_port_by_name(&as_root(root)->object_group.address_ports,
                                                                                 name.c_str(), root))
                return zex::err::append(err, "check NAT rule '%s-address-port': address-port object group '%s' does not exist",
                                        side, name.c_str()),
                       -1;
        }
    }
    ZEXobject_units_set failed = 0;
    // As in address_check, the candidate is set against the stored opposite side, with source
    // passed first.
    const void *other = source ? &m.destination_address_port : &m.source_address_port;
    if (ZEXconfig_match_address_ports_are_same_version(root, source ? &a : other, source ? other : &a, &failed, all_units, nullptr))
        return 0;
    zex::err::append(err, "check NAT rule '%s-address-port': can't have different ip protocols with '%s-address-port'", side,
                     source ? "destination" : "source");
    ZEXobject_error_description_add_units(err, &failed);
    return -1;
}

}  // namespace

extern "C" {

// ---- pools ------------------------------------------------------------------------
int ZEXconfig_check_nat_destination_pool_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int go = sized(__func__, __LINE__, root, o, err, v, size, sizeof(network_ip_address_t));
    if (go <= 0) return go;
    network_ip_address_t a;
    memcpy(&a, v, sizeof a);
    if (network_ip_address_is_valid(&a)) return 0;
    // Here o has to be the destination pool that owns the attribute, since its name goes into the
    // message. The match checks receive a match struct through the same untyped parameter.
    zex::err::append(err, "check NAT destination pool %s 'address': address is invalid", static_cast<ZEXconfig_nat_destination_pool_t *>(o)->name);
    return -1;
}
int ZEXconfig_check_nat_destination_pool_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int go = sized(__func__, __LINE__, root, o, err, v, size, sizeof(uint32_t));
    if (go <= 0) return go;
    network_ip_port_t p;
    memcpy(&p, v, sizeof p);
    if (network_ip_port_is_valid(p)) return 0;
    zex::err::append(err, "check NAT destination pool %s 'port': port is invalid", static_cast<ZEXconfig_nat_destination_pool_t *>(o)->name);
    return -1;
}
int ZEXconfig_check_nat_source_pool_address_range(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int go = sized(__func__, __LINE__, root, o, err, v, size, sizeof(network_ip_address_range_t));
    if (go <= 0) return go;
    network_ip_address_range_t r;
    memcpy(&r, v, sizeof r);
    if (network_ip_address_range_is_valid(&r)) return 0;
    // o is read as a source pool here; a destination pool must not be passed.
    zex::err::append(err, "check NAT source pool %s 'address-range': address range is invalid", static_cast<ZEXconfig_nat_source_pool_t *>(o)->name);
    return -1;
}
int ZEXconfig_check_nat_source_pool_port_range(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int go = sized(__func__, __LINE__, root, o, err, v, size, sizeof(network_ip_port_range_t));
    if (go <= 0) return go;
    network_ip_port_range_t r;
    memcpy(&r, v, sizeof r);
    if (network_ip_port_range_is_valid(&r)) return 0;
    zex::err::append(err, "check NAT source pool %s 'port-range': port range is invalid", static_cast<ZEXconfig_nat_source_pool_t *>(o)->name);
    return -1;
}

// ---- actions -------------------------------------------------------------------------
int ZEXconfig_check_nat_destination_then_pool(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    // then_pool builds a std::string, which can throw, so it runs inside boundary with -1 as the
    // failure result. The name is spelled out because __func__ inside a lambda would give the
    // lambda's own operator name. The other wrapped checks follow the same pattern.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return then_pool<Dst>(root, o, v, size, err, "ZEXconfig_check_nat_destination_then_pool");
    });
}
int ZEXconfig_check_nat_source_then_pool(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return then_pool<Src>(root, o, v, size, err, "ZEXconfig_check_nat_source_then_pool");
    });
}
// No string object is built on this path, so it calls the helper directly and __func__ still names
// the right function.
int ZEXconfig_check_nat_destination_then_netmap(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return then_netmap(root, o, v, size, err, "destination", __func__);
}
int ZEXconfig_check_nat_source_then_netmap(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return then_netmap(root, o, v, size, err, "source", __func__);
}
// Writes the action as text and returns buf, so a call can be used as an argument. With a null
// buf, a null o or size 0 nothing is written and buf comes back as it was. snprintf cuts long text
// to size and terminates it.
char *ZEXconfig_nat_destination_then_stringize(char *buf, const void *o, size_t size) {
    return zex::boundary<char *>(__func__, nullptr, [&]() -> char * {
        if (!buf || !o || !size) return buf;
        const auto &t = *static_cast<const ZEXconfig_nat_destination_then_t *>(o);
        switch (t.nat_type) {
            // The temporary string lives until the whole snprintf call ends, so its c_str pointer
            // stays valid. A pool named "web" gives "use pool web".
            case ZEXCONFIG_NAT_DNAT_POOL: snprintf(buf, size, "use pool %s", name_of(t.pool).c_str()); break;
            case ZEXCONFIG_NAT_DNAT_OFF: snprintf(buf, size, "off"); break;
            case ZEXCONFIG_NAT_DNAT_NETMAP: snprintf(buf, size, "use subnet %s", network_ip_stringize_prefix_static(&t.netmap)); break;
            // An unknown type is only logged; buf keeps its earlier content, so callers should not
            // rely on new text in that case.
            default: ZEX_LOG_ERR("<%s> Unknown: %d", "ZEXconfig_nat_destination_then_stringize", static_cast<int>(t.nat_type));
        }
        return buf;
    });
}
char *ZEXconfig_nat_source_then_stringize(char *buf, const void *o, size_t size) {
    return zex::boundary<char *>(__func__, nullptr, [&]() -> char * {
        if (!buf || !o || !size) return buf;
        const auto &t = *static_cast<const ZEXconfig_nat_source_then_t *>(o);
        switch (t.nat_type) {
            case ZEXCONFIG_NAT_SNAT_POOL: snprintf(buf, size, "use pool %s", name_of(t.pool).c_str()); break;
            case ZEXCONFIG_NAT_SNAT_OFF: snprintf(buf, size, "off"); break;
            case ZEXCONFIG_NAT_SNAT_NETMAP:
                // A static source mapping differs from a plain one only by the " as static"
                // suffix.
                snprintf(buf, size, "use subnet %s%s", network_ip_stringize_prefix_static(&t.netmap), t.static_nat ? " as static" : "");
                break;
            case ZEXCONFIG_NAT_SNAT_INTERFACE: {
                char range[22] = "";
                uint32_t word;
                // The flag is read as a raw 32-bit word, so any nonzero bits count as "ports
                // present".
                memcpy(&word, &t.interface.has_ports, sizeof word);
                network_ip_port_range_t r;
                memcpy(&r, &t.interface.ports, sizeof r);
                // A failed conversion may leave partial text, so range is emptied again and the
                // output falls back to plain "use interface".
                if (word && network_ip_port_range_stringize(&r, range, sizeof range) != 0) range[0] = 0;
                // Both parts depend on word. If range holds "1000-2000" the text is "use interface
                // port range 1000-2000"; without ports it is "use interface".
                snprintf(buf, size, "use interface%s%s", word && range[0] ? " port range " : "", word ? range : "");
                break;
            }
            default: ZEX_LOG_ERR("<%s> Unknown: %d", "ZEXconfig_nat_source_then_stringize", static_cast<int>(t.nat_type));
        }
        return buf;
    });
}
// Returns 1 for default, 0 for not default and -1 for a null pointer. Since -1 is also true in a
// condition, callers need to compare with 1.
int ZEXconfig_nat_destination_then_is_default(const void *o) {
    if (!given(__func__, __LINE__, {{o, "data"}})) return -1;
    const auto &t = *static_cast<const ZEXconfig_nat_destination_then_t *>(o);
    // The type alone does not decide: a pool name or netmap left behind under the default type
    // still makes the action non-default.
    return t.nat_type == ZEXCONFIG_NAT_DNAT_DEFAULT && !t.pool[0] && fresh_prefix(t.netmap) ? 1 : 0;
}
int ZEXconfig_nat_source_then_is_default(const void *o) {
    if (!given(__func__, __LINE__, {{o, "data"}})) return -1;
    const auto &t = *static_cast<const ZEXconfig_nat_source_then_t *>(o);
    uint32_t word;
    memcpy(&word, &t.interface.has_ports, sizeof word);
    network_ip_port_range_t r;
    memcpy(&r, &t.interface.ports, sizeof r);
    // Each field has to be at its default, including ones the current type does not use. A port
    // range left in place with has_ports at zero therefore still gives 0.
    return t.nat_type == ZEXCONFIG_NAT_SNAT_DEFAULT && !t.pool[0] && !t.static_nat && !word &&
                   network_ip_port_range_is_default(&r) && fresh_prefix(t.netmap)
               ? 1
               : 0;
}

// ---- match criteria ----------------------------------------------------------------------
int ZEXconfig_check_match_nat_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_match_nat_address", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!v) return size ? zex::null_line("ZEXconfig_check_match_nat_address", __LINE__, "ptr", -1) : 0;
        ZEXconfig_match_address_t a;
        memcpy(&a, v, sizeof a);
        // Only kind 4 refers to a network object group by name. Any other kind, or an address that
        // is not set, has nothing to look up and passes.
        if (a.kind != 4 || !ZEXconfig_match_address_is_set(&a)) return 0;
        const std::string name = name_of(a.value.group.name);
        // This search yields a pointer, so non-null is a hit; the service group search in the port
        // check returns an index and signals a miss with a negative number.
        if (ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name.c_str(), root)) return 0;
        zex::err::write(err, "check ACL match NAT 'address': network object group '%s' does not exist", name.c_str());
        return -1;
    });
}
int ZEXconfig_check_match_nat_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_match_nat_port", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!v) return size ? zex::null_line("ZEXconfig_check_match_nat_port", __LINE__, "ptr", -1) : 0;
        ZEXconfig_match_port_t p;
        memcpy(&p, v, sizeof p);
        // A plain port needs no lookup; only kind 2 names a service group. The protocol test
        // further down still applies to both.
        if (p.kind == 2 && ZEXconfig_match_port_is_set(&p)) {
            const std::string name = name_of(p.value.name);
            if (ZEXconfig_object_group_services_search(&as_root(root)->object_group.services, name.c_str(), root) < 0)
                return zex::err::write(err, "check ACL match NAT 'port': service object group  '%s' does not exist", name.c_str()), -1;
        }
        // The protocol comes from the stored match, so a port offered while the protocol is ICMP
        // gets -1 whatever its kind.
        if (tcp_udp(match_of(o))) return 0;
        zex::err::write(err, "check ACL match NAT 'port': Attempt to service object group  for non TCP/UDP protocol");
        return -1;
    });
}
// This and the five wrappers after it differ only in the helper they call, the source flag and the
// name they log. The flag selects both the fields read from the match and the word in the
// messages, so flag and name must change together.
int ZEXconfig_check_match_nat_source_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_check(root, o, v, size, err, true, "ZEXconfig_check_match_nat_source_address");
    });
}
int ZEXconfig_check_match_nat_destination_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_check(root, o, v, size, err, false, "ZEXconfig_check_match_nat_destination_address");
    });
}
int ZEXconfig_check_match_nat_source_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return port_check(root, o, v, size, err, true, "ZEXconfig_check_match_nat_source_port");
    });
}
int ZEXconfig_check_match_nat_destination_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return port_check(root, o, v, size, err, false, "ZEXconfig_check_match_nat_destination_port");
    });
}
int ZEXconfig_check_match_nat_source_address_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_port_check(root, o, v, size, err, true, "ZEXconfig_check_match_nat_source_address_port");
    });
}
int ZEXconfig_check_match_nat_destination_address_port(void *root, void *o, const void *v, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return address_port_check(root, o, v, size, err, false, "ZEXconfig_check_match_nat_destination_address_port");
    });
}
int ZEXconfig_check_match_nat_icmp(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    const int go = sized(__func__, __LINE__, root, o, err, v, size, sizeof(ZEXconfig_match_icmp_t));
    if (go <= 0) return go;
    // The stored protocol must already be ICMP. An absent value has returned 0 by now, so ICMP
    // preferences can be removed under any protocol.
    if (protocol_of(match_of(o).protocol) == kIcmp) return 0;
    zex::err::write(err, "check ACL match NAT 'icmp': Attempt to set ICMP preferences for non ICMP protocol");
    return -1;
}
// Keeps the protocol consistent with port criteria already stored. Those need TCP or UDP, so they
// must be removed before the protocol is unset or changed to something else, for example from TCP
// to ICMP.
int ZEXconfig_check_match_nat_protocol(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &m = match_of(o);
    // Both sides count here, since one protocol covers the whole match: a destination port alone
    // is enough to hold TCP or UDP in place.
    const bool ports = ZEXconfig_match_port_is_set(&m.source_port) || ZEXconfig_match_port_is_set(&m.destination_port);
    const bool pairs =
        ZEXconfig_match_address_port_is_set(&m.source_address_port) || ZEXconfig_match_address_port_is_set(&m.destination_address_port);
    // Absence is handled by hand instead of through sized, which would let every unset pass
    // without looking at the ports.
    if (!v) {
        if (size) return zex::null_line(__func__, __LINE__, "ptr", -1);
        if (ports)
            return zex::err::append(err, "check ACL match NAT 'protocol': Attempt to unset TCP/UDP protocol with some match by port"), -1;
        if (pairs)
            return zex::err::append(err, "check ACL match NAT 'protocol': Attempt to unset TCP/UDP protocol with some match by address-port"),
                   -1;
        return 0;
    }
    if (size != sizeof(ZEXconfig_match_protocol_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, sizeof(ZEXconfig_match_protocol_t)), -1;
    ZEXconfig_match_protocol_t p;
    memcpy(&p, v, sizeof p);
    const int proto = protocol_of(p);
    // A move between TCP and UDP is accepted whether or not ports are set, because port criteria
    // are valid with both.
    if (proto == kTcp || proto == kUdp) return 0;
    if (ports)
        return zex::err::write(err, "check ACL match NAT 'protocol': Attempt to set non TCP/UDP protocol with some match by port"), -1;
    if (pairs)
        return zex::err::append(err, "check ACL match NAT 'protocol': Attempt to set non TCP/UDP protocol with some match by address-port"),
               -1;
    // Reached with another protocol and no port criteria on either side, so nothing stored depends
    // on TCP or UDP.
    return 0;
}

}  // extern "C"
