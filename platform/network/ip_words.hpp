// The IPv4 path of the class and subnet tests of addresses and prefixes, on
// the address as one word, inline: the exported tests answer IPv4 values
// through these very functions, and a caller that asks several of one
// prefix (the rules of a static address ask a handful of every address a
// load creates) reads the word once instead of calling each test in turn.
// Every other version, and an IPv4 prefix longer than its address, goes to
// the exported test, which takes the byte path.
#ifndef ZEX_PLATFORM_NETWORK_IP_WORDS_HPP
#define ZEX_PLATFORM_NETWORK_IP_WORDS_HPP

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ip_paths.hpp"
#include "network.h"

namespace zex::net {

// An IPv4 block of a class: its first address as a word and its length.
struct V4Block {
    uint32_t base, len;
};
inline constexpr V4Block kV4Mcast[] = {{0xE0000000u, 4}};
inline constexpr V4Block kV4Bcast[] = {{0xFFFFFFFFu, 32}};
inline constexpr V4Block kV4Experimental[] = {{0xF0000000u, 4}};
// "This network" 0/8. The local network control block 224.0.0.0/24 is
// multicast and nothing else: the routing protocols' own groups (224.0.0.9
// of RIP, 224.0.0.1 of all hosts) are refused as multicast addresses.
inline constexpr V4Block kV4Reserved[] = {{0x00000000u, 8}};
inline constexpr V4Block kV4Loopback[] = {{0x7F000000u, 8}};
inline constexpr V4Block kV4LinkLocal[] = {{0xA9FE0000u, 16}};
inline constexpr V4Block kV4Unspecified[] = {{0x00000000u, 32}};

// The IPv4 address in host order.
inline uint32_t v4_word(const network_ip_address_t &a) {
    uint32_t w;
    std::memcpy(&w, a.addr.ip4, sizeof w);
    return ntohl(w);
}

inline bool in_v4_block(uint32_t word, const V4Block &k) {
    const uint32_t len = k.len < 32 ? k.len : 32;
    const uint32_t net = len == 0 ? 0u : ~0u << (32 - len);
    return ((word ^ k.base) & net) == 0;
}
template <size_t N>
inline bool in_v4_blocks(uint32_t word, const V4Block (&table)[N]) {
    for (const V4Block &k : table)
        if (in_v4_block(word, k)) return true;
    return false;
}

// Whether an IPv4 address word is of the class.
inline bool v4_is(uint32_t word, AddrClass c) {
    switch (c) {
    case AddrClass::mcast: return in_v4_blocks(word, kV4Mcast);
    case AddrClass::bcast: return in_v4_blocks(word, kV4Bcast);
    // Class E without the limited broadcast address, which is a class of its
    // own: a check that asks class E before broadcast still names it broadcast.
    case AddrClass::experimental: return in_v4_blocks(word, kV4Experimental) && !in_v4_blocks(word, kV4Bcast);
    case AddrClass::reserved: return in_v4_blocks(word, kV4Reserved);
    case AddrClass::loopback: return in_v4_blocks(word, kV4Loopback);
    case AddrClass::link_local: return in_v4_blocks(word, kV4LinkLocal);
    case AddrClass::unspecified: return in_v4_blocks(word, kV4Unspecified);
    }
    return false;
}

// An IPv4 prefix of length 0 to 32: its address word and host bits.
inline bool v4_prefix(const network_ip_prefix_t *p, uint32_t &addr, uint32_t &host) {
    if (!p || p->address.version != NETWORK_IP_VERSION_4) return false;
    const uint32_t len = p->prefix_len;
    if (len > 32) return false;
    addr = v4_word(p->address);
    host = len == 32 ? 0u : ~0u >> len;
    return true;
}

// Whether the IPv4 word is the first (or with `last` the last) address of
// the subnet of the IPv4 prefix p (addr and host as v4_prefix gives them):
// never for a prefix of 31 or 32 bits.
inline bool v4_subnet_edge(uint32_t word, const network_ip_prefix_t &p, uint32_t addr, uint32_t host, bool last) {
    return p.prefix_len + 1 < 32 && word == (last ? addr | host : addr & ~host);
}

// As the exported tests of the same names.
// The address bytes that tell two addresses of a's version apart; an address
// of an unknown version is compared over all its bytes.
inline size_t address_bytes(const network_ip_address_t &a) {
    return a.version == NETWORK_IP_VERSION_4 ? 4 : a.version == NETWORK_IP_VERSION_6 ? 16 : sizeof a.addr.bytes;
}
inline bool address_eq(const network_ip_address_t *a, const network_ip_address_t *b) {
    if (!a || !b || a->version != b->version) return false;
    return std::memcmp(a->addr.bytes, b->addr.bytes, address_bytes(*a)) == 0;
}
// An order in which the addresses address_eq finds equal lie together.
inline bool address_less(const network_ip_address_t &a, const network_ip_address_t &b) {
    if (a.version != b.version) return a.version < b.version;
    return std::memcmp(a.addr.bytes, b.addr.bytes, address_bytes(a)) < 0;
}
inline bool prefix_is_ip4(const network_ip_prefix_t *p) { return p && p->address.version == NETWORK_IP_VERSION_4; }
inline bool prefix_is_ip6(const network_ip_prefix_t *p) { return p && p->address.version == NETWORK_IP_VERSION_6; }
template <AddrClass C, int (*Exported)(const network_ip_prefix_t *)>
inline bool prefix_of_class(const network_ip_prefix_t *p) {
    return prefix_is_ip4(p) ? v4_is(v4_word(p->address), C) : Exported(p) != 0;
}
inline bool prefix_is_mcast(const network_ip_prefix_t *p) { return prefix_of_class<AddrClass::mcast, network_ip_prefix_is_mcast>(p); }
inline bool prefix_is_experimental(const network_ip_prefix_t *p) {
    return prefix_of_class<AddrClass::experimental, network_ip_prefix_is_experimental>(p);
}
inline bool prefix_is_reserved(const network_ip_prefix_t *p) {
    return prefix_of_class<AddrClass::reserved, network_ip_prefix_is_reserved>(p);
}
inline bool prefix_is_loopback(const network_ip_prefix_t *p) {
    return prefix_of_class<AddrClass::loopback, network_ip_prefix_is_loopback>(p);
}
inline bool prefix_is_subnet(const network_ip_prefix_t *p) {
    uint32_t addr, host;
    if (v4_prefix(p, addr, host)) return (addr & host) == 0;
    return network_ip_prefix_is_subnet(p);
}
inline bool prefix_is_bcast(const network_ip_prefix_t *p) {
    uint32_t addr, host;
    if (v4_prefix(p, addr, host)) return v4_subnet_edge(addr, *p, addr, host, true);
    return network_ip_prefix_is_bcast(p);
}

}  // namespace zex::net

#endif
