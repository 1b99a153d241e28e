// Text forms of the rule match values, without their "not": the literal
// value's text, the group's name, or "any" for the kinds that carry none.
#include "internal.hpp"
#include "zexconfig_mac_wildcard.h"

namespace {

char *put(char *dst, size_t size, const char *text) {
    const size_t n = strlen(text);
    if (n >= size) return nullptr;
    memcpy(dst, text, n + 1);
    return dst;
}
template <size_t N>
char *put_name(char *dst, size_t size, const char (&name)[N]) {
    char buf[N + 1];
    memcpy(buf, name, N);
    buf[N] = 0;
    return put(dst, size, buf);
}
char *done(int rc, char *dst) { return rc == 0 ? dst : nullptr; }

}  // namespace

extern "C" {

char *ZEXconfig_match_address_stringize_data(char *dst, const void *v, size_t size) {
    if (!dst || !v || !size) return nullptr;
    const auto &a = *static_cast<const ZEXconfig_match_address_t *>(v);
    switch (a.kind) {
        case 1: return done(network_ip_stringize_prefix(&a.value.prefix, dst, size), dst);
        case 2: return done(network_ip_address_range_stringize(&a.value.range, dst, size), dst);
        case 4: return put_name(dst, size, a.value.group.name);
        case 3:
        case 5: return put(dst, size, "any");
        default: return nullptr;
    }
}

char *ZEXconfig_match_address_port_stringize_data(char *dst, const void *v, size_t size) {
    if (!dst || !v || !size) return nullptr;
    const auto &a = *static_cast<const ZEXconfig_match_address_port_t *>(v);
    switch (a.kind) {
        case 1: return done(network_ip_stringize_address_port(dst, size, &a.value.pair), dst);
        case 2: return put_name(dst, size, a.value.name);
        case 3: return put(dst, size, "any");
        default: return nullptr;
    }
}

char *ZEXconfig_match_port_stringize_data(char *dst, const void *v, size_t size) {
    if (!dst || !v || !size) return nullptr;
    const auto &p = *static_cast<const ZEXconfig_match_port_t *>(v);
    switch (p.kind) {
        case 0: return nullptr;
        case 2: return put_name(dst, size, p.value.name);
        case 3: return put(dst, size, "any");
        default: return done(network_ip_port_range_stringize(&p.value.ports, dst, size), dst);
    }
}

// The MAC value: a kind byte (1 an address with its mask, 2 a MAC group by
// name), then the address and mask or the name; the text of an address is
// the address alone.
char *ZEXconfig_match_mac_stringize_data(char *dst, const void *v, size_t size) {
    if (!dst || !v || !size) return nullptr;
    const auto &m = *static_cast<const ZEXconfig_match_mac_t *>(v);
    switch (m.value[0]) {
        case 1: {
            network_mac_address_wildcard_t w;
            memcpy(&w, m.value + 1, sizeof w);
            return done(ZEXconfig_mac_address_wildcard_stringize_address(&w, dst, size), dst);
        }
        case 2: {
            char name[32];
            memcpy(name, m.value + 1, sizeof name);
            return put_name(dst, size, name);
        }
        default: return put(dst, size, "any");
    }
}

}  // extern "C"
