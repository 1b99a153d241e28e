// Text forms of the rule match values: a "not " prefix, then the value or
// an object group by name. The stored forms are the match records of the
// rule criteria.
#include "match_codecs.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "network.h"
#include "text_out.hpp"
#include "zexconfig/objects.h"
#include "zexconfig_acl.h"
#include "zexconfig_mac_wildcard.h"

namespace zex::refl::match {

namespace {

constexpr const char kGroup[] = "object-group ";

// Takes a leading "not " off the text.
const char *negation(const char *text, uint8_t &negate) {
    negate = strncmp(text, "not ", 4) == 0;
    return negate ? text + 4 : text;
}
// The group name after "object-group ", or null.
const char *group_name(const char *text) {
    return strncmp(text, kGroup, sizeof kGroup - 1) == 0 && text[sizeof kGroup - 1] ? text + sizeof kGroup - 1 : nullptr;
}
// Copies a name that fits the field with its terminator; false otherwise.
bool put_name(char *field, size_t size, const char *name) {
    const size_t n = strlen(name);
    if (n >= size) return false;
    memset(field, 0, size);
    memcpy(field, name, n);
    return true;
}
// The kinds of group an address criterion names beside network groups.
struct GroupKind {
    uint8_t sort;
    const char *word;
};
constexpr GroupKind kAddressGroupKinds[] = {{2, "domain-name"}, {3, "country"}};

int done(int n, size_t size) { return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1; }
// The texts are built without printf, as snprintf would: a save prints the
// match of every rule of every firewall, NAT and access list.
int fits(zex::TextOut &out) { return out.done() ? 0 : -1; }
const char *not_of(uint8_t negate) { return negate ? "not " : ""; }
template <size_t N>
int print_group(char *buf, size_t size, uint8_t negate, const char (&name)[N]) {
    return fits(zex::TextOut(buf, size).text(not_of(negate)).text(kGroup).text_n(name, N));
}

}  // namespace

// ---- protocol ---------------------------------------------------------------

void protocol_init(void *out) {
    auto &p = *static_cast<ZEXconfig_match_protocol_t *>(out);
    memset(&p, 0, sizeof p);
    memcpy(p.text, "any", 3);
}
bool protocol_is_unset(const void *v) {
    const auto &p = *static_cast<const ZEXconfig_match_protocol_t *>(v);
    return !p.negate && !strncmp(p.text, "any", sizeof p.text);
}
int protocol_parse(const char *text, void *out) {
    ZEXconfig_match_protocol_t p{};
    const char *rest = negation(text, p.negate);
    if (!*rest || strchr(rest, ' ') || !put_name(p.text, sizeof p.text, rest)) return -1;
    memcpy(out, &p, sizeof p);
    return 0;
}
int protocol_print(const void *v, char *buf, size_t size) {
    const auto &p = *static_cast<const ZEXconfig_match_protocol_t *>(v);
    return fits(zex::TextOut(buf, size).text(not_of(p.negate)).text_n(p.text, sizeof p.text));
}

// ---- address ----------------------------------------------------------------

void address_init(void *out) {
    auto &a = *static_cast<ZEXconfig_match_address_t *>(out);
    memset(&a, 0, sizeof a);
    a.kind = 5;
}
bool address_is_unset(const void *v) {
    const auto &a = *static_cast<const ZEXconfig_match_address_t *>(v);
    return !a.negate && a.kind == 5;
}
int address_parse(const char *text, void *out) {
    ZEXconfig_match_address_t a{};
    const char *rest = negation(text, a.negate);
    if (!strcmp(rest, "any")) {
        a.kind = 5;
    } else if (const char *name = group_name(rest)) {
        a.kind = 4;
        // "domain-name <name>" and "country <name>" say the group's kind; a
        // single word is a network group.
        for (const auto &k : kAddressGroupKinds) {
            const size_t n = strlen(k.word);
            if (strncmp(name, k.word, n) == 0 && name[n] == ' ' && name[n + 1]) {
                a.value.group.sort = k.sort;
                name += n + 1;
                break;
            }
        }
        if (strchr(name, ' ') || !put_name(a.value.group.name, sizeof a.value.group.name, name)) return -1;
    } else if (strchr(rest, '/')) {
        a.kind = 1;
        if (network_ip_parse_prefix(rest, &a.value.prefix) != 0) return -1;
    } else {
        a.kind = 2;
        if (network_ip_address_range_parse(rest, &a.value.range) != 0) return -1;
    }
    memcpy(out, &a, sizeof a);
    return 0;
}
int address_print(const void *v, char *buf, size_t size) {
    const auto &a = *static_cast<const ZEXconfig_match_address_t *>(v);
    char value[96];
    switch (a.kind) {
        case 1:
            if (network_ip_stringize_prefix(&a.value.prefix, value, sizeof value) != 0) return -1;
            break;
        case 2:
            if (network_ip_address_range_stringize(&a.value.range, value, sizeof value) != 0) return -1;
            break;
        case 4:
            for (const auto &k : kAddressGroupKinds)
                if (a.value.group.sort == k.sort)
                    return fits(zex::TextOut(buf, size)
                                    .text(not_of(a.negate))
                                    .text(kGroup)
                                    .text(k.word)
                                    .put(' ')
                                    .text_n(a.value.group.name, sizeof a.value.group.name));
            return print_group(buf, size, a.negate, a.value.group.name);
        case 3:
        case 5: strcpy(value, "any"); break;
        default: return -1;
    }
    return fits(zex::TextOut(buf, size).text(not_of(a.negate)).text(value));
}

// ---- port -------------------------------------------------------------------

void port_init(void *out) {
    auto &p = *static_cast<ZEXconfig_match_port_t *>(out);
    memset(&p, 0, sizeof p);
    p.kind = 3;
}
bool port_is_unset(const void *v) {
    const auto &p = *static_cast<const ZEXconfig_match_port_t *>(v);
    return !p.negate && p.kind == 3;
}
int port_parse(const char *text, void *out) {
    ZEXconfig_match_port_t p{};
    const char *rest = negation(text, p.negate);
    if (!strcmp(rest, "any")) {
        p.kind = 3;
    } else if (const char *name = group_name(rest)) {
        p.kind = 2;
        if (!put_name(p.value.name, sizeof p.value.name, name)) return -1;
    } else {
        p.kind = 1;
        if (network_ip_port_range_parse(rest, &p.value.ports) != 0) return -1;
    }
    memcpy(out, &p, sizeof p);
    return 0;
}
int port_print(const void *v, char *buf, size_t size) {
    const auto &p = *static_cast<const ZEXconfig_match_port_t *>(v);
    char value[32];
    switch (p.kind) {
        case 0: return -1;
        case 2: return print_group(buf, size, p.negate, p.value.name);
        case 3: strcpy(value, "any"); break;
        default:
            if (network_ip_port_range_stringize(&p.value.ports, value, sizeof value) != 0) return -1;
    }
    return fits(zex::TextOut(buf, size).text(not_of(p.negate)).text(value));
}

// ---- address and port ---------------------------------------------------------

void address_port_init(void *out) {
    auto &a = *static_cast<ZEXconfig_match_address_port_t *>(out);
    memset(&a, 0, sizeof a);
    a.kind = 3;
}
bool address_port_is_unset(const void *v) {
    const auto &a = *static_cast<const ZEXconfig_match_address_port_t *>(v);
    return !a.negate && a.kind == 3;
}
int address_port_parse(const char *text, void *out) {
    ZEXconfig_match_address_port_t a{};
    const char *rest = negation(text, a.negate);
    if (!strcmp(rest, "any")) {
        a.kind = 3;
    } else if (const char *name = group_name(rest)) {
        a.kind = 2;
        if (!put_name(a.value.name, sizeof a.value.name, name)) return -1;
    } else {
        a.kind = 1;
        if (network_ip_parse_address_port(rest, &a.value.pair) != 0) return -1;
    }
    memcpy(out, &a, sizeof a);
    return 0;
}
int address_port_print(const void *v, char *buf, size_t size) {
    const auto &a = *static_cast<const ZEXconfig_match_address_port_t *>(v);
    char value[64];
    switch (a.kind) {
        case 1:
            if (network_ip_stringize_address_port(value, sizeof value, &a.value.pair) != 0) return -1;
            break;
        case 2: return print_group(buf, size, a.negate, a.value.name);
        case 3: strcpy(value, "any"); break;
        default: return -1;
    }
    return fits(zex::TextOut(buf, size).text(not_of(a.negate)).text(value));
}

// ---- ICMP ---------------------------------------------------------------------

void icmp_init(void *out) {
    auto &i = *static_cast<ZEXconfig_match_icmp_t *>(out);
    memset(&i, 0, sizeof i);
    i.code = -1;
}
bool icmp_is_unset(const void *v) {
    const auto &i = *static_cast<const ZEXconfig_match_icmp_t *>(v);
    int32_t code;
    memcpy(&code, &i.code, sizeof code);
    return !i.negate && !i.type[0] && code == -1;
}
int icmp_parse(const char *text, void *out) {
    ZEXconfig_match_icmp_t i{};
    i.code = -1;
    const char *rest = negation(text, i.negate);
    if (strncmp(rest, "type ", 5) != 0) {
        if (!*rest || strchr(rest, ' ') || isdigit(static_cast<unsigned char>(*rest)) ||
            !put_name(i.type, sizeof i.type, rest))
            return -1;
    } else {
        char *end = nullptr;
        errno = 0;
        const long type = strtol(rest + 5, &end, 10);
        if (end == rest + 5 || errno || type < 0 || type > 255) return -1;
        snprintf(i.type, sizeof i.type, "%ld", type);
        if (*end) {
            if (strncmp(end, " code ", 6) != 0) return -1;
            const char *c = end + 6;
            const long code = strtol(c, &end, 10);
            if (end == c || *end || errno || code < 0 || code > 255) return -1;
            i.code = static_cast<int32_t>(code);
        }
    }
    memcpy(out, &i, sizeof i);
    return 0;
}
int icmp_print(const void *v, char *buf, size_t size) {
    const auto &i = *static_cast<const ZEXconfig_match_icmp_t *>(v);
    const int n = static_cast<int>(strnlen(i.type, sizeof i.type));
    int32_t code;
    memcpy(&code, &i.code, sizeof code);
    if (!isdigit(static_cast<unsigned char>(i.type[0])))
        return done(snprintf(buf, size, "%s%.*s", not_of(i.negate), n, i.type), size);
    if (code != -1)
        return done(snprintf(buf, size, "%stype %.*s code %d", not_of(i.negate), n, i.type, static_cast<int>(code)), size);
    return done(snprintf(buf, size, "%stype %.*s", not_of(i.negate), n, i.type), size);
}

// ---- MAC ----------------------------------------------------------------------
// The value: a kind byte (1 an address with its mask, 2 a MAC group by name,
// 3 any), then the address and mask or the name.

namespace {
constexpr size_t kMacName = sizeof(ZEXconfig_match_mac_t::value) - 1;
}

void mac_init(void *out) {
    auto &m = *static_cast<ZEXconfig_match_mac_t *>(out);
    memset(&m, 0, sizeof m);
    m.value[0] = 3;
}
bool mac_is_unset(const void *v) {
    const auto &m = *static_cast<const ZEXconfig_match_mac_t *>(v);
    return !m.negate && m.value[0] == 3;
}
int mac_parse(const char *text, void *out) {
    ZEXconfig_match_mac_t m{};
    const char *rest = negation(text, m.negate);
    if (!strcmp(rest, "any")) {
        m.value[0] = 3;
    } else if (const char *name = group_name(rest)) {
        m.value[0] = 2;
        if (!put_name(reinterpret_cast<char *>(m.value + 1), kMacName, name)) return -1;
    } else {
        network_mac_address_wildcard_t w;
        if (!strcmp(rest, "") || ZEXconfig_mac_address_wildcard_from_text(rest, &w) != 0) return -1;
        m.value[0] = 1;
        memcpy(m.value + 1, &w, sizeof w);
    }
    memcpy(out, &m, sizeof m);
    return 0;
}
int mac_print(const void *v, char *buf, size_t size) {
    const auto &m = *static_cast<const ZEXconfig_match_mac_t *>(v);
    switch (m.value[0]) {
        case 1: {
            network_mac_address_wildcard_t w;
            memcpy(&w, m.value + 1, sizeof w);
            char value[40];
            if (ZEXconfig_mac_address_wildcard_stringize(&w, ' ', value, sizeof value) != 0) return -1;
            return fits(zex::TextOut(buf, size).text(not_of(m.negate)).text(value));
        }
        case 2: {
            char name[kMacName];
            memcpy(name, m.value + 1, sizeof name);
            return print_group(buf, size, m.negate, name);
        }
        case 3: return fits(zex::TextOut(buf, size).text(not_of(m.negate)).text("any"));
        default: return -1;
    }
}

// ---- application ----------------------------------------------------------------

void application_init(void *out) { memset(out, 0, sizeof(ZEXconfig_match_application_t)); }
bool application_is_unset(const void *v) {
    const auto &a = *static_cast<const ZEXconfig_match_application_t *>(v);
    return !a.negate && !a.text[0];
}
int application_parse(const char *text, void *out) {
    ZEXconfig_match_application_t a{};
    const char *rest = negation(text, a.negate);
    if (strchr(rest, ' ') || !put_name(a.text, sizeof a.text, rest) || (a.negate && !*rest)) return -1;
    memcpy(out, &a, sizeof a);
    return 0;
}
int application_print(const void *v, char *buf, size_t size) {
    const auto &a = *static_cast<const ZEXconfig_match_application_t *>(v);
    return fits(zex::TextOut(buf, size).text(not_of(a.negate)).text_n(a.text, sizeof a.text));
}

// ---- the interface action of source NAT: a word, then a port range ---------------

void iface_action_init(void *out) {
    const uint32_t none = 0;
    memcpy(out, &none, sizeof none);
    network_ip_port_range_t r;
    network_ip_port_range_init(&r);
    memcpy(static_cast<uint8_t *>(out) + 4, &r, sizeof r);
}
bool iface_action_is_unset(const void *v) {
    uint32_t word;
    memcpy(&word, v, sizeof word);
    return word == 0;
}
int iface_action_parse(const char *text, void *out) {
    network_ip_port_range_t r;
    if (network_ip_port_range_parse(text, &r) != 0) return -1;
    const uint32_t given = 1;
    memcpy(out, &given, sizeof given);
    memcpy(static_cast<uint8_t *>(out) + 4, &r, sizeof r);
    return 0;
}
int iface_action_print(const void *v, char *buf, size_t size) {
    network_ip_port_range_t r;
    memcpy(&r, static_cast<const uint8_t *>(v) + 4, sizeof r);
    return network_ip_port_range_stringize(&r, buf, size) == 0 ? 0 : -1;
}

}  // namespace zex::refl::match
