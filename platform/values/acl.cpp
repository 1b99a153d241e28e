// Access-list match values and the rule action enumeration.
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zexconfig_acl.h"
#include "boundary.hpp"

namespace {

using W = ZEXconfig_ip_address_wildcard_t;
using MW = network_mac_address_wildcard_t;

// A dotted quad only: inet_pton refuses leading zeros and short forms.
bool quad(const char *text, uint8_t (&out)[4]) {
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1) return false;
    memcpy(out, &a, 4);
    return true;
}

constexpr ZEXconfig_enum_entry_t kActions[] = {{ZEXCONFIG_ACL_ACTION_PERMIT, "permit"}, {ZEXCONFIG_ACL_ACTION_DENY, "deny"}};

}  // namespace

extern "C" {

// The 2 is the length of kActions and must follow it when an action is added.
const ZEXconfig_enum_table_t ZEXconfig_enum_acl_rule_action = {kActions, 2};

int ZEXconfig_parse_acl_rule_action(const char *text, uint32_t *value) {
    return ZEXconfig_enum_parse(&ZEXconfig_enum_acl_rule_action, text, value);
}
const char *ZEXconfig_stringize_acl_rule_action(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_acl_rule_action, value);
}

void ZEXconfig_init_ip_address_wildcard(W *value) {
    if (value) memset(value, 0, sizeof *value);
}

// Both texts must be good before anything is stored, so a failure leaves the caller's value alone.
int ZEXconfig_ip_address_wildcard_parse(const char *address, const char *wildcard, W *value) {
    W v{};
    if (!value || !quad(address, v.address) || !quad(wildcard, v.wildcard)) return -1;
    v.is_set = 1;
    *value = v;
    return 0;
}

int ZEXconfig_ip_address_wildcard_from_text(const char *text, W *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !value) return -1;
        if (!strcmp(text, "any")) return ZEXconfig_ip_address_wildcard_parse("0.0.0.0", "255.255.255.255", value);
        if (!strncmp(text, "host ", 5)) return ZEXconfig_ip_address_wildcard_parse(text + 5, "0.0.0.0", value);
        const char *blank = strchr(text, ' ');
        if (!blank) return -1;
        // Splits at the first blank only; a further blank ends up in the wildcard text, which
        // inet_pton then refuses.
        return ZEXconfig_ip_address_wildcard_parse(std::string(text, blank).c_str(), blank + 1, value);
    });
}

// The buffer is emptied first, so it holds no partial text on failure. An unset value is empty
// text and success. "any" is printed as its two numbers, which the text reader accepts again.
int ZEXconfig_ip_address_wildcard_stringize(const W *value, char *buffer, size_t size) {
    if (!buffer || !size) return -1;
    buffer[0] = 0;
    if (!value) return -1;
    if (!value->is_set) return 0;
    char a[INET_ADDRSTRLEN], w[INET_ADDRSTRLEN];
    if (!inet_ntop(AF_INET, value->address, a, sizeof a) || !inet_ntop(AF_INET, value->wildcard, w, sizeof w)) return -1;
    const int n = snprintf(buffer, size, "%s %s", a, w);
    // A result at or above size means the text was cut; the comma expression empties the buffer
    // and returns -1.
    if (n < 0 || static_cast<size_t>(n) >= size) return buffer[0] = 0, -1;
    return 0;
}

int ZEXconfig_ip_address_wildcard_is_valid(const W *value) {
    static constexpr uint8_t zero[4] = {};
    if (!value || value->is_set != 1) return 0;
    return memcmp(value->address, zero, 4) || memcmp(value->wildcard, zero, 4) ? 1 : 0;
}

// MAC masks work the other way round from the IP wildcards above: a set bit must match, so a zero
// or unset mask matches any address.
int ZEXconfig_mac_address_wildcard_is_any(const MW *value) {
    if (!value) return 0;
    if (!value->mask.is_set) return 1;
    for (uint8_t b : value->mask.addr)
        if (b) return 0;
    return 1;
}

int ZEXconfig_mac_address_wildcard_from_text(const char *text, MW *value) {
    if (!text || !value) return -1;
    MW v;
    // The initialised value stands for "any" and is stored unchanged for that word.
    ZEXconfig_mac_address_init_wildcard(&v);
    if (!strcmp(text, "any")) {
        *value = v;
        return 0;
    }
    // A blank means address and mask are both given.
    if (strchr(text, ' ')) return ZEXconfig_mac_address_wildcard_parse(text, ' ', value);
    // A single address matches itself only.
    return ZEXconfig_mac_address_wildcard_create(text, "ff:ff:ff:ff:ff:ff", value);
}

int ZEXconfig_mac_address_wildcard_to_text(const MW *value, char *buffer, size_t size) {
    if (!buffer || !size) return -1;
    buffer[0] = 0;
    if (!value) return -1;
    if (ZEXconfig_mac_address_wildcard_is_any(value)) {
        // "any" and its terminator take four bytes, which strcpy does not check.
        if (size < 4) return -1;
        strcpy(buffer, "any");
        return 0;
    }
    return ZEXconfig_mac_address_wildcard_stringize(value, ' ', buffer, size);
}

// The code is stored in a single byte, value[0], so it must stay below 256.
constexpr ZEXconfig_enum_entry_t kLlNames[] = {{1, "stp"}, {2, "lacp"}, {3, "lldp"}, {4, "arp"}, {5, "ipv4"}, {6, "ipv6"}};
constexpr ZEXconfig_enum_table_t kLlNamesT = {kLlNames, 6};

void ZEXconfig_match_ll_protocol_data_init(ZEXconfig_match_ll_protocol_data_t *value) {
    // The initial value is "any", which differs from what empty text parses to, NONE.
    if (value) *value = {ZEXCONFIG_LL_PROTOCOL_ANY, {0, 0}};
}

// The fixed forms are tried before the names, and the result is stored only when one of them fits.
int ZEXconfig_match_ll_protocol_data_parse(const char *text, ZEXconfig_match_ll_protocol_data_t *value) {
    if (!text || !value) return -1;
    ZEXconfig_match_ll_protocol_data_t v{};
    uint32_t named = 0;
    if (!*text) {
        v.kind = ZEXCONFIG_LL_PROTOCOL_NONE;
    } else if (!strcmp(text, "any")) {
        v.kind = ZEXCONFIG_LL_PROTOCOL_ANY;
    } else if (!strncmp(text, "ethertype ", 10)) {
        char *end = nullptr;
        const unsigned long t = strtoul(text + 10, &end, 16);
        // strtoul alone would also take leading blanks, a sign or digits without "0x", so the
        // prefix is checked on the text itself. A bare "0x" fails because parsing stops at the
        // 'x'.
        if (end == text + 10 || *end || t > 0xFFFF || strncmp(text + 10, "0x", 2)) return -1;
        // The high byte goes first: 0x0806 is stored as {0x08, 0x06} and printed back with all
        // four digits.
        v = {ZEXCONFIG_LL_PROTOCOL_ETHERTYPE, {static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t)}};
    } else if (ZEXconfig_enum_parse(&kLlNamesT, text, &named) == 0) {
        v = {ZEXCONFIG_LL_PROTOCOL_NAMED, {static_cast<uint8_t>(named), 0}};
    } else {
        return -1;
    }
    *value = v;
    return 0;
}

int ZEXconfig_match_ll_protocol_data_stringize(const ZEXconfig_match_ll_protocol_data_t *value, char *buffer, size_t size) {
    if (!buffer || !size) return -1;
    buffer[0] = 0;
    if (!value) return -1;
    int n = 0;
    switch (value->kind) {
    // Empty text with success, which the parser reads back as NONE.
    case ZEXCONFIG_LL_PROTOCOL_NONE: return 0;
    case ZEXCONFIG_LL_PROTOCOL_ANY: n = snprintf(buffer, size, "any"); break;
    case ZEXCONFIG_LL_PROTOCOL_ETHERTYPE: n = snprintf(buffer, size, "ethertype 0x%02x%02x", value->value[0], value->value[1]); break;
    case ZEXCONFIG_LL_PROTOCOL_NAMED: {
        const char *name = ZEXconfig_enum_stringize(&kLlNamesT, value->value[0]);
        // A stored code without a name is an error, not empty text.
        if (!name) return -1;
        n = snprintf(buffer, size, "%s", name);
        break;
    }
    default: return -1;
    }
    if (n < 0 || static_cast<size_t>(n) >= size) return buffer[0] = 0, -1;
    return 0;
}

}  // extern "C"
