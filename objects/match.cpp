// Rule match criteria that firewall and NAT rules share: defaults, text
// forms, set tests, address validity and the IP-version agreement of a
// rule's source and destination per cluster unit.
#include <cctype>
#include <cstring>

#include "internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"

using namespace zex::og;

namespace {

using Units = ZEXobject_units_set;
using V = ZEXconfig_match_versions_t;
// Bit 0 of a unit set stands for the common part and bit u for unit u, so unit 2 is the value 4.
constexpr Units kCommon = 1;
constexpr uint32_t kV4 = 1, kV6 = 2;

// The comparison takes in the terminator of "any", so "anyone" does not match, and the bound lets
// the name fill its field without a terminator.
bool is_any(const char *name, size_t size) { return !strncmp(name, "any", size); }
// Reads the first byte of the value as its negate flag, so it suits only types that keep that flag
// at offset 0.
const char *not_of(const void *v) { return *static_cast<const uint8_t *>(v) ? "not " : ""; }

template <typename T>
const T &as(const void *v) {
    return *static_cast<const T *>(v);
}

// "not " before a value text that a helper writes; the destination is
// returned unwritten when it cannot.
char *with_not(char *dst, size_t size, const void *v, char *(*data)(char *, const void *, size_t), size_t buf_size,
               bool null_on_failure) {
    // Callers pass a buf_size of 18, 92, 57 or 32; a larger one than this array would let the
    // helper write past it.
    char buf[92];
    if (!dst) return nullptr;
    // A failed helper gives the MAC caller null, while the other callers get dst back with its old
    // content.
    if (!data(buf, v, buf_size)) return null_on_failure ? nullptr : dst;
    snprintf(dst, size, "%s%s", not_of(v), buf);
    return dst;
}

// The common set rule: the kind meaning "not set", the kind carrying a name.
int is_set(uint8_t kind, const char *name, size_t size, uint8_t unset_kind, uint8_t named_kind) {
    // Kind 0 counts as not set too, through the last line. For an address (unset 5, named 4), kind
    // 4 with "any" or an empty name gives 0, kind 4 with "lan" gives 1.
    if (kind == unset_kind) return 0;
    if (kind == named_kind) return name[0] && !is_any(name, size);
    return kind != 0;
}

// Records version v on unit u (0: every active unit).
void record(V *vs, uint32_t v, int32_t u, Units active) {
    // Another version changes nothing in vs.
    if (v != kV4 && v != kV6) return ZEXlog_is_eq("activate_version_unit_set", __LINE__, "idx", v, kV4);
    Units &e = v == kV4 ? vs->v4 : vs->v6;
    // Unit 0 replaces the entry with the whole active set; any other unit only adds its bit, so
    // unit 1 and then unit 2 on an empty entry give 2 and then 6.
    e = u == 0 ? active : static_cast<Units>(e | (1u << u));
}

// The versions a network group's members use on the active units: a member
// of the common part settles its version for the rest of its list.
template <typename E, typename L>
void member_versions(const L &list, Units active, V *vs) {
    // Indexed by version, 1 or 2; entry 0 is unused. Once both are settled no later member can add
    // a unit, so the walk stops.
    bool settled[3] = {false, false, false};
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &list, &active); !ZEXobject_LIST_it_is_end(&it) && !(settled[1] && settled[2]);
         ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const E *>(ZEXobject_LIST_it_get_element(&it));
        uint32_t v;
        // Prefixes and ranges both begin with a version word, which lets one template read either;
        // for a range it is the version of its first address.
        memcpy(&v, &e->value, sizeof v);
        // The version test must come first, as it keeps the index into settled in range.
        if ((v != kV4 && v != kV6) || settled[v]) continue;
        const int32_t u = ZEXobject_LIST_it_get_unit(&it);
        record(vs, v, u, active);
        // A member of a single unit settles nothing, since the other units may still gain the
        // version from later members.
        if (u == 0) settled[v] = true;
    }
}

// Fills vs with the units on which the address uses each version. False means that the versions
// cannot be told, which same_version turns into a result of 0.
bool address_versions(void *root, const ZEXconfig_match_address_t &a, V *vs) {
    const Units active = *ZEXconfig_get_active_units_set(root);
    uint32_t v;
    switch (a.kind) {
    case 1:
    case 2:
        memcpy(&v, &a.value, sizeof v);
        record(vs, v, 0, active);
        return true;
    case 3:
    case 5:
        // These kinds carry no address of their own and so count for both versions on every active
        // unit.
        vs->v4 = vs->v6 = active;
        return true;
    case 4: {
        // Domain-name and country groups are not held by this node yet: their
        // names are not found.
        if (a.value.group.sort == 2 || a.value.group.sort == 3) return false;
        // The extra zero byte ends a name that fills its whole field.
        char name[sizeof a.value.group.name + 1] = {};
        memcpy(name, a.value.group.name, sizeof a.value.group.name);
        auto &networks = static_cast<ZEXconfig_root_t *>(root)->object_group.networks;
        const auto *g = static_cast<const ZEXconfig_object_group_network_t *>(
            ZEXconfig_object_group_networks_search_network_by_name(&networks, name, root));
        if (!g) return false;
        // Both passes add to the same vs, so a group with IPv4 prefixes and IPv6 ranges ends up
        // with both versions. A group without members leaves vs empty and still returns true.
        member_versions<ZEXconfig_object_group_network_prefix_t>(g->prefixes, active, vs);
        member_versions<ZEXconfig_object_group_network_iprange_t>(g->ipranges, active, vs);
        return true;
    }
    default:
        return false;
    }
}

// The counterpart of address_versions for address and port pairs, with its own kind numbers: 1 a
// literal pair, 2 a group by name, 3 any.
bool address_port_versions(void *root, const ZEXconfig_match_address_port_t &a, V *vs) {
    const Units active = *ZEXconfig_get_active_units_set(root);
    if (a.kind == 1) return record(vs, a.value.pair.address.version, 0, active), true;
    if (a.kind == 3) return vs->v4 = vs->v6 = active, true;
    if (a.kind != 2) return false;
    // A group by the versions of its pairs.
    char name[sizeof a.value.name + 1] = {};
    memcpy(name, a.value.name, sizeof a.value.name);
    auto &groups = static_cast<ZEXconfig_root_t *>(root)->object_group.address_ports;
    const auto *g = static_cast<const ZEXconfig_object_group_address_port_t *>(
        ZEXconfig_object_group_address_ports_search_address_port_by_name(&groups, name, root));
    if (!g) return false;
    for (const auto &pair : g->pairs.element) {
        // The array holds free slots among the used ones, and a free slot's version must not
        // count.
        if (!ZEXobject_in_use(&pair)) continue;
        uint32_t v;
        memcpy(&v, &pair.value.address.version, sizeof v);
        // Pairs are not told apart by unit here, so each one counts for every active unit.
        if (v == kV4 || v == kV6) record(vs, v, 0, active);
    }
    return true;
}

using SetFn = int (*)(const void *);
template <typename T>
using VersionsFn = bool (*)(void *, const T &, V *);

template <typename T>
int same_version(void *root, const void *src, const void *dst, Units *failed, ZEXconfig_match_versions_cmp_fn cmp,
                 const void *cmp_data, SetFn set, VersionsFn<T> versions, const char *fn, int line) {
    // cmp_data is left out of this check because null is a permitted value, handled below.
    if (!zex::given(
            fn, line, {{root, "root"}, {src, "src"}, {dst, "dst"}, {failed, "failed_units"}, {cmp, "cmp"}})) return 0;
    // Two unset criteria agree without a comparison. On this and the other early returns failed is
    // not written; only cmp may fill it.
    const bool s = set(src), d = set(dst);
    if (!s && !d) return 1;
    V sv{}, dv{};
    // Only a set side is resolved, so an unset one never causes a group look-up.
    if ((s && !versions(root, as<T>(src), &sv)) || (d && !versions(root, as<T>(dst), &dv))) return 0;
    if (s != d) {
        if (!cmp_data) return 1;
        // An unset criterion matches every address of the version compared.
        uint32_t v;
        memcpy(&v, cmp_data, sizeof v);
        // Gives the unset side the compared version on all active units. With version 1 and a
        // source that is IPv6 only, the source has no IPv4 units and the destination has all of
        // them, so a comparison by ZEXconfig_match_same_version finds a difference.
        record(s ? &dv : &sv, v, 0, *ZEXconfig_get_active_units_set(root));
    }
    return cmp(&sv, &dv, failed, cmp_data);
}

// Returns the units where just one side has the version, 0 for agreement. With units 1 and 2 in
// the cluster mask, s = 6 and d = 2 give 4, which is unit 2. Without cluster bits, s = 1 and d = 0
// give the common bit.
Units version_failed(Units s, Units d) {
    // A version that neither side uses is no disagreement, and the common part on both sides
    // settles it for every unit.
    if ((!s && !d) || ((s & kCommon) && (d & kCommon))) return 0;
    if ((s | d) & ZEXOBJECT_UNITS_SET_CLUSTER) return static_cast<Units>((s ^ d) & ZEXOBJECT_UNITS_SET_CLUSTER);
    return kCommon;
}

char *enum_text(char *dst, const void *v, size_t size, const char *(*text)(uint32_t)) {
    if (!dst) return nullptr;
    const char *t = text(as<uint32_t>(v));
    // A value without a text becomes an empty string. strncpy zero-fills the rest, so dst must
    // really have size bytes.
    strncpy(dst, t ? t : "", size);
    return dst;
}

}  // namespace

extern "C" {

// Clears the first five bytes only; whatever follows them keeps its content.
void ZEXconfig_match_command_init(void *command) {
    if (command) memset(command, 0, 5);
}

// Compares the whole object, so one nonzero byte anywhere makes the value not default. Null is not
// default either.
int ZEXconfig_match_mac_is_default(const void *v) {
    static constexpr uint8_t kZero[sizeof(ZEXconfig_match_mac_t)] = {};
    return v && !memcmp(v, kZero, sizeof kZero);
}
int ZEXconfig_match_protocol_is_default(const void *v) {
    return v && !as<ZEXconfig_match_protocol_t>(v).negate && !as<ZEXconfig_match_protocol_t>(v).text[0];
}
// Default is the group kind with the name "any". Kinds 3 and 5 also print as "any" but are not
// default here, nor is a negated "any".
int ZEXconfig_match_address_is_default(const void *v) {
    if (!v) return 0;
    const auto &a = as<ZEXconfig_match_address_t>(v);
    return !a.negate && a.kind == 4 && is_any(a.value.group.name, sizeof a.value.group.name);
}
int ZEXconfig_match_address_port_is_default(const void *v) {
    return v && !as<ZEXconfig_match_address_port_t>(v).negate && as<ZEXconfig_match_address_port_t>(v).kind == 2;
}
int ZEXconfig_match_port_is_default(const void *v) {
    if (!v) return 0;
    const auto &p = as<ZEXconfig_match_port_t>(v);
    return !p.negate && p.kind == 2 && is_any(p.value.name, sizeof p.value.name);
}
// A zero-filled value is not default, because its code is 0 and not -1.
int ZEXconfig_match_icmp_is_default(const void *v) {
    if (!v) return 0;
    const auto &i = as<ZEXconfig_match_icmp_t>(v);
    return !i.negate && !i.type[0] && i.code == -1;
}
int ZEXconfig_match_application_is_default(const void *v) {
    return v && !as<ZEXconfig_match_application_t>(v).negate && !as<ZEXconfig_match_application_t>(v).text[0];
}
int ZEXconfig_match_ip_opts_type_is_default(const void *v) { return v && !as<uint32_t>(v); }
int ZEXconfig_match_fragment_type_is_default(const void *v) { return v && !as<uint32_t>(v); }
int ZEXconfig_match_destination_nat_type_is_default(const void *v) { return v && !as<uint32_t>(v); }

char *ZEXconfig_match_protocol_stringize(char *dst, const void *v, size_t size) {
    if (!dst || !v) return dst;
    const auto &p = as<ZEXconfig_match_protocol_t>(v);
    // The precision stops the read at the end of the field, as text may fill it without a
    // terminator.
    snprintf(dst, size, "%s%.*s", not_of(v), static_cast<int>(sizeof p.text), p.text);
    return dst;
}
char *ZEXconfig_match_application_stringize(char *dst, const void *v, size_t size) {
    if (!dst || !v) return dst;
    const auto &a = as<ZEXconfig_match_application_t>(v);
    snprintf(dst, size, "%s%.*s", not_of(v), static_cast<int>(sizeof a.text), a.text);
    return dst;
}
// Differs from its siblings on failure: a null value, or a text that does not fit 18 bytes, gives
// null instead of dst.
char *ZEXconfig_match_mac_stringize(char *dst, const void *v, size_t size) {
    return v ? with_not(dst, size, v, ZEXconfig_match_mac_stringize_data, 18, true) : nullptr;
}
char *ZEXconfig_match_address_stringize(char *dst, const void *v, size_t size) {
    return v ? with_not(dst, size, v, ZEXconfig_match_address_stringize_data, 92, false) : dst;
}
char *ZEXconfig_match_address_port_stringize(char *dst, const void *v, size_t size) {
    return v ? with_not(dst, size, v, ZEXconfig_match_address_port_stringize_data, 57, false) : dst;
}
char *ZEXconfig_match_port_stringize(char *dst, const void *v, size_t size) {
    return v ? with_not(dst, size, v, ZEXconfig_match_port_stringize_data, 32, false) : dst;
}
char *ZEXconfig_match_icmp_stringize(char *dst, const void *v, size_t size) {
    if (!dst || !v) return dst;
    const auto &i = as<ZEXconfig_match_icmp_t>(v);
    const int n = static_cast<int>(strnlen(i.type, sizeof i.type));
    // A type that does not start with a digit is printed as a name and its code is ignored. Type
    // "8" with code 0 gives "type 8 code 0", and with code -1 just "type 8". The cast is needed
    // because isdigit is undefined for negative char values.
    if (!isdigit(static_cast<unsigned char>(i.type[0]))) snprintf(dst, size, "%s%.*s", not_of(v), n, i.type);
    else if (i.code != -1) snprintf(dst, size, "%stype %.*s code %d", not_of(v), n, i.type, static_cast<int>(i.code));
    else snprintf(dst, size, "%stype %.*s", not_of(v), n, i.type);
    return dst;
}
char *ZEXconfig_match_ip_opts_type_stringize(char *dst, const void *v, size_t size) {
    return v ? enum_text(dst, v, size, ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize) : dst;
}
char *ZEXconfig_match_fragment_type_stringize(char *dst, const void *v, size_t size) {
    return v ? enum_text(dst, v, size, ZEXconfig_security_zone_pair_rule_match_fragment_stringize) : dst;
}
char *ZEXconfig_match_destination_nat_type_stringize(char *dst, const void *v, size_t size) {
    return v ? enum_text(dst, v, size, ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize) : dst;
}

int ZEXconfig_match_port_is_set(const void *v) {
    if (!v) return 0;
    const auto &p = as<ZEXconfig_match_port_t>(v);
    return is_set(p.kind, p.value.name, sizeof p.value.name, 3, 2);
}
// Kinds 1, 2 and 3 count as set whatever they hold; only kind 4 depends on its name.
int ZEXconfig_match_address_is_set(const void *v) {
    if (!v) return 0;
    const auto &a = as<ZEXconfig_match_address_t>(v);
    return is_set(a.kind, a.value.group.name, sizeof a.value.group.name, 5, 4);
}
int ZEXconfig_match_address_port_is_set(const void *v) {
    if (!v) return 0;
    const auto &a = as<ZEXconfig_match_address_port_t>(v);
    return is_set(a.kind, a.value.name, sizeof a.value.name, 3, 2);
}

int ZEXconfig_match_addresses_are_same_version(void *root, const void *src, const void *dst, Units *failed,
                                               ZEXconfig_match_versions_cmp_fn cmp, const void *cmp_data) {
    // The function name and line go along so that a failed argument check names this entry point
    // and not the shared template.
    return same_version<ZEXconfig_match_address_t>(root, src, dst, failed, cmp, cmp_data, ZEXconfig_match_address_is_set,
                                                   address_versions, __func__, __LINE__);
}
int ZEXconfig_match_address_ports_are_same_version(void *root, const void *src, const void *dst, Units *failed,
                                                   ZEXconfig_match_versions_cmp_fn cmp, const void *cmp_data) {
    return same_version<ZEXconfig_match_address_port_t>(root, src, dst, failed, cmp, cmp_data,
                                                        ZEXconfig_match_address_port_is_set, address_port_versions, __func__,
                                                        __LINE__);
}

// Takes the arguments that same_version hands to its cmp, but needs cmp_data, which points to the
// one version to compare.
int ZEXconfig_match_same_version(const V *src, const V *dst, Units *failed, const void *cmp_data) {
    if (!zex::given(__func__, __LINE__,
                    {{src, "src_versions"}, {dst, "dst_versions"}, {failed, "failed_units"}, {cmp_data, "cmp_data"}}))
        return 0;
    uint32_t v;
    memcpy(&v, cmp_data, sizeof v);
    // An unknown version returns 0 and leaves failed unwritten, so 0 does not always come with a
    // set of units.
    if (v != kV4 && v != kV6) return ZEXlog_is_eq(__func__, __LINE__, "idx", v, kV4), 0;
    *failed = v == kV4 ? version_failed(src->v4, dst->v4) : version_failed(src->v6, dst->v6);
    return !*failed;
}

// Compares both versions and joins the failing units: a difference in IPv4 on unit 1 and in IPv6
// on unit 2 gives 2 | 4 = 6.
int ZEXconfig_match_same_version_all(const V *src, const V *dst, Units *failed) {
    if (!zex::given(__func__, __LINE__, {{src, "src_versions"}, {dst, "dst_versions"}, {failed, "failed_units"}}))
        return 0;
    *failed = static_cast<Units>(version_failed(src->v4, dst->v4) | version_failed(src->v6, dst->v6));
    return !*failed;
}

int ZEXconfig_match_address_is_valid(char *text, const void *v) {
    if (!zex::given(__func__, __LINE__, {{v, "value"}})) return 0;
    const auto &a = as<ZEXconfig_match_address_t>(v);
    const auto say = [&](const char *why) {
        // The copy has no size limit, so a text that is not null needs room for the longest
        // reason, 28 characters and the terminator.
        if (text) memcpy(text, why, strlen(why) + 1);
        return 0;
    };
    if (a.kind == 1) {
        if (network_ip_prefix_get_prefix_len(&a.value.prefix) < 8) return say("forbidden prefix");
        if (!network_ip_prefix_is_subnet(&a.value.prefix)) return say("prefix is not subnet address");
        return 1;
    }
    // The other known kinds pass without a look at their content; an unknown kind returns 0 and
    // leaves text unwritten.
    return a.kind >= 2 && a.kind <= 5;
}

}  // extern "C"
