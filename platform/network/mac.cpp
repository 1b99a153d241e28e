// MAC addresses, MAC masks, the factory MAC setting and NSAP addresses.
#include "network.h"
#include "network_text.hpp"
#include "text_out.hpp"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include "boundary.hpp"

namespace {

// Reads hex digit pairs into bytes; a separator may stand only where `sep_at`
// says (after every `group` digits) and must then be `sep`. Returns the number
// of bytes read, or -1 for a malformed text.
int read_hex(std::string_view s, char sep, size_t group, bool sep_required, uint8_t *out, size_t max) {
    // Two modes: with sep_required each group must hold exactly `group` digits; without it a
    // separator may follow a whole number of bytes, and `group` is not looked at.
    size_t n = 0, digits = 0, in_group = 0;
    // The high digit waiting for its partner, or -1 between bytes. Separators do not reset it,
    // since they are refused inside a byte.
    int hi = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == sep && sep != '\0') {
            // Separators sit between whole groups, never at either end or twice.
            if (in_group == 0 || i + 1 == s.size() || (sep_required && in_group != group) ||
                (!sep_required && in_group % 2 != 0))
                return -1;
            in_group = 0;
            continue;
        }
        const int d = kHexValue[static_cast<unsigned char>(c)];
        // 0xFF marks a character that is not a hex digit. A digit beyond a full group is refused
        // too, so "aabb" cannot stand where "aa:bb" is due.
        if (d == 0xFF || (sep_required && in_group == group)) return -1;
        ++digits, ++in_group;
        if (hi < 0) {
            hi = d;
            continue;
        }
        // Checked before the store, so a text with too many bytes fails instead of writing past
        // `out`.
        if (n == max) return -1;
        out[n++] = uint8_t(hi << 4 | d);
        hi = -1;
    }
    // Refuses a lone last digit, a text without digits and a short last group, none of which the
    // loop itself catches.
    if (hi >= 0 || digits == 0 || (sep_required && in_group != group)) return -1;
    return int(n);
}


bool mac_set(const network_mac_address_t *m) { return m && m->is_set; }

// Looks at the bytes only and takes no null; callers test mac_set first, which also keeps a zeroed
// unset value from passing as the null address.
bool all_bytes(const network_mac_address_t *m, uint8_t v) {
    for (uint8_t b : m->addr)
        if (b != v) return false;
    return true;
}

// Guards factory_known and factory_mac together, as they must change as a pair.
std::mutex factory_lock;
bool factory_known = true;
network_mac_address_t factory_mac = {{0x02, 0x00, 0x00, 0x00, 0x00, 0x01}, 1};

thread_local char static_mac[NETWORK_MAC_ADDRESS_STR_SIZE];

}  // namespace

extern "C" {

void network_mac_address_init(network_mac_address_t *m) {
    if (m) std::memset(m, 0, sizeof *m);
}
int network_mac_address_is_valid(const network_mac_address_t *m) { return mac_set(m); }
int network_mac_address_is_null(const network_mac_address_t *m) { return mac_set(m) && all_bytes(m, 0); }
int network_mac_address_is_broadcast(const network_mac_address_t *m) {
    return mac_set(m) && all_bytes(m, 0xff);
}
int network_mac_address_is_multicast(const network_mac_address_t *m) {
    return mac_set(m) && (m->addr[0] & 0x01) != 0;
}

int network_mac_address_parse(const char *text, network_mac_address_t *m) {
    if (!text || !m) return -1;
    std::string_view s(text);
    network_mac_address_t v{};
    int n = -1;
    // 17 is twelve digits and five separators, 14 is twelve digits and two dots. The third
    // character picks the separator for the whole text, so a mix of ':' and '-' is refused.
    if (s.size() == 17 && (s[2] == ':' || s[2] == '-'))
        n = read_hex(s, s[2], 2, true, v.addr, sizeof v.addr);
    else if (s.size() == 14)
        n = read_hex(s, '.', 4, true, v.addr, sizeof v.addr);
    // Also catches texts of any other length, for which n is still -1. The result is built in v,
    // so *m is untouched on failure.
    if (n != int(sizeof v.addr)) return -1;
    v.is_set = 1;
    *m = v;
    return 0;
}

int network_mac_address_stringize(const network_mac_address_t *m, char *buffer, size_t size) {
    if (!mac_set(m)) {
        put(buffer, size, "");
        return -1;
    }
    // Without printf: a save writes the address of every port and interface.
    char text[NETWORK_MAC_ADDRESS_STR_SIZE];
    zex::TextOut out(text, sizeof text);
    for (size_t i = 0; i < sizeof m->addr; ++i) (i ? out.put(':') : out).hex2(m->addr[i]);
    out.done();
    return put(buffer, size, text) ? 0 : -1;
}

const char *network_mac_address_stringize_static(const network_mac_address_t *m) {
    // The return code can be dropped: for an unset value the call puts the empty text into the
    // buffer.
    network_mac_address_stringize(m, static_mac, sizeof static_mac);
    return static_mac;
}

int network_mac_addresses_cmp(const network_mac_address_t *a, const network_mac_address_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    // Two unset values compare equal whatever their bytes hold. A null pointer sorts before even
    // an unset value.
    if (mac_set(a) != mac_set(b)) return mac_set(a) ? 1 : -1;
    return mac_set(a) ? std::memcmp(a->addr, b->addr, sizeof a->addr) : 0;
}

int network_mac_address_wildcard_prefix_is_valid(const network_mac_address_wildcard_t *w) {
    if (!w) return 0;
    // Walks the 48 mask bits from the highest down; a one after a zero ends it. ff:ff:f0:00:00:00
    // passes, ff:00:ff:00:00:00 fails at its third byte. All ones and all zeros both pass.
    bool zero_seen = false;
    for (uint8_t byte : w->mask.addr)
        for (int bit = 7; bit >= 0; --bit) {
            bool one = (byte >> bit) & 1;
            if (one && zero_seen) return 0;
            zero_seen = zero_seen || !one;
        }
    return 1;
}

int network_mac_addresses_get_factory_address(network_mac_address_t *m) {
    return zex::boundary(__func__, -1, [&]() -> int {
        std::lock_guard<std::mutex> g(factory_lock);
        if (!m || !factory_known) return -1;
        *m = factory_mac;
        return 0;
    });
}

void network_mac_addresses_set_factory_address(const network_mac_address_t *m) {
    zex::boundary_void(__func__, [&] {
        std::lock_guard<std::mutex> g(factory_lock);
        // A null or unset argument only clears the flag; the old bytes stay but can no longer be
        // read.
        factory_known = mac_set(m);
        if (factory_known) factory_mac = *m;
    });
}

// ---- NSAP addresses ------------------------------------------------------------

void network_nsap_address_init(network_nsap_address_t *a) {
    if (a) std::memset(a, 0, sizeof *a);
}

int network_nsap_address_is_valid(const network_nsap_address_t *a) {
    return a && a->len >= 1 && a->len <= NETWORK_NSAP_ADDRESS_MAX_LEN;
}

int network_nsap_parse_address(const char *text, network_nsap_address_t *a) {
    if (!text || !a) return -1;
    network_nsap_address_t v{};
    // "49.0001" gives the three bytes 49, 00, 01, while "490.001" fails because its dot splits a
    // byte.
    int n = read_hex(text, '.', 0, false, v.addr, sizeof v.addr);
    if (n < 1) return -1;
    v.len = uint8_t(n);
    *a = v;
    return 0;
}

int network_nsap_stringize_address(const network_nsap_address_t *a, char *buffer, size_t size) {
    if (!network_nsap_address_is_valid(a)) {
        put(buffer, size, "");
        return -1;
    }
    // Fits the longest value: 40 digits, 10 dots and the NUL make 51, so n stays below the buffer
    // size in the calls that follow.
    char text[NETWORK_NSAP_ADDRESS_STR_SIZE];
    size_t n = size_t(std::snprintf(text, sizeof text, "%02x", a->addr[0]));
    for (size_t i = 1; i < a->len; i += 2) {
        n += size_t(std::snprintf(text + n, sizeof text - n, ".%02x", a->addr[i]));
        if (i + 1 < a->len) n += size_t(std::snprintf(text + n, sizeof text - n, "%02x", a->addr[i + 1]));
    }
    return put(buffer, size, text) ? 0 : -1;
}

int network_nsap_address_cmp(const network_nsap_address_t *a, const network_nsap_address_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    if (a->len != b->len) return a->len < b->len ? -1 : 1;
    // Lengths are equal here. One above the maximum compares zero bytes, which keeps the read
    // inside addr.
    return std::memcmp(a->addr, b->addr, a->len <= NETWORK_NSAP_ADDRESS_MAX_LEN ? a->len : 0);
}

}  // extern "C"
