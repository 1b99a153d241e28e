// MAC addresses with a wildcard mask, over the network library's MAC values.
#include <cstdio>
#include <cstring>

#include "zexconfig_mac_wildcard.h"

using W = network_mac_address_wildcard_t;

extern "C" {

void ZEXconfig_mac_address_init_wildcard(W *v) {
    if (v) memset(v, 0, sizeof *v);
}

// Returns 1 or 0 as a truth value, unlike the parse and print calls here, where 0 means success.
int ZEXconfig_mac_address_wildcard_is_valid(const W *v) {
    return v && network_mac_address_is_valid(&v->address) && network_mac_address_is_valid(&v->mask);
}

// The caller's value must be initialised beforehand, since its flags are read and kept. It is
// written only after both texts have parsed.
int ZEXconfig_mac_address_wildcard_create(const char *address, const char *mask, W *v) {
    if (!address || !mask || !v) return -1;
    W w{};
    if (network_mac_address_parse(address, &w.address) != 0 || network_mac_address_parse(mask, &w.mask) != 0) return -1;
    // Without this line the assignment below would reset the caller's flags to zero.
    w.flags = v->flags;
    *v = w;
    return 0;
}

int ZEXconfig_mac_address_wildcard_parse(const char *text, int separator, W *v) {
    if (!text || !v) return -1;
    const char *sep = strchr(text, separator);
    // The separator must occur exactly once: with '/', both "A" and "A/B/C" are refused.
    if (!sep || strchr(sep + 1, separator)) return -1;
    char address[NETWORK_MAC_ADDRESS_STR_SIZE + 1];
    const size_t n = static_cast<size_t>(sep - text);
    // Leaves room for the terminator; a longer address part is refused, not cut.
    if (n >= sizeof address) return -1;
    memcpy(address, text, n);
    address[n] = 0;
    return ZEXconfig_mac_address_wildcard_create(address, sep + 1, v);
}

int ZEXconfig_mac_address_wildcard_compare(const W *a, const W *b) {
    // Null sorts before any value, and two nulls are equal.
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    const int c = network_mac_addresses_cmp(&a->address, &b->address);
    // The mask decides only between equal addresses.
    return c ? c : network_mac_addresses_cmp(&a->mask, &b->mask);
}

int ZEXconfig_mac_address_wildcard_stringize_separate(const W *v, char *address, size_t address_size, char *mask,
                                                      size_t mask_size) {
    if (!v || !address || !mask) return -1;
    return network_mac_address_stringize(&v->address, address, address_size) == 0 &&
                   network_mac_address_stringize(&v->mask, mask, mask_size) == 0
               ? 0
               : -1;
}

int ZEXconfig_mac_address_wildcard_stringize_address(const W *v, char *buffer, size_t size) {
    return v && buffer && network_mac_address_stringize(&v->address, buffer, size) == 0 ? 0 : -1;
}

// A null v is caught by the separate form called below.
int ZEXconfig_mac_address_wildcard_stringize(const W *v, int separator, char *buffer, size_t size) {
    char a[NETWORK_MAC_ADDRESS_STR_SIZE], m[NETWORK_MAC_ADDRESS_STR_SIZE];
    if (!buffer || ZEXconfig_mac_address_wildcard_stringize_separate(v, a, sizeof a, m, sizeof m) != 0) return -1;
    const int n = snprintf(buffer, size, "%s%c%s", a, separator, m);
    // A result of n == size has lost its last character to the terminator, so it counts as
    // failure.
    return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

}  // extern "C"
