// IP addresses, prefixes, ranges, address-port pairs, ports and the version
// selector.
//
// Every address is handled as its significant bytes in network order (4 for
// IPv4, 16 for IPv6), so that the prefix and range arithmetic below works the
// same way for both versions without 128-bit integers (i386 has none).
#include "network.h"
#include "network_text.hpp"
#include "ip_paths.hpp"
#include "ip_quad.hpp"
#include "ip_words.hpp"
#include "text_out.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include "boundary.hpp"

namespace {

using Bytes = std::array<uint8_t, 16>;

constexpr size_t kAddrText = NETWORK_IP_ADDRESS_STR_SIZE;  // 45 characters + NUL

// Number of significant bytes of a version word, 0 for an unknown version.
constexpr size_t width_of(uint32_t version) {
    // The answer doubles as the validity test: a version word that is neither IPv4 nor IPv6, a
    // host name's included, has width 0, and the callers treat 0 as "no IP address".
    return version == NETWORK_IP_VERSION_4 ? 4 : version == NETWORK_IP_VERSION_6 ? 16 : 0;
}
// 32 for IPv4, 128 for IPv6 and 0 for other version words, so a length check against it also
// bounds the prefix length by version.
constexpr uint32_t max_len_of(uint32_t version) { return uint32_t(width_of(version) * 8); }

// A null pointer and a non-IP version both give 0, so one comparison with 0 covers the two cases.
size_t width(const network_ip_address_t *a) { return a ? width_of(a->version) : 0; }

// A view of a valid address: its width and its bytes.
struct View {
    // Zero until view() fills it in; afterwards 4 or 16. Only the first n bytes of b belong to the
    // address.
    size_t n = 0;
    Bytes b{};
};

// The two widths are copied and compared with sizes the compiler knows, as
// words: a copy or compare of a size it does not know is a call into the C
// library, and a load's range checks make hundreds of thousands of them.
bool view(const network_ip_address_t *a, View &v) {
    // The width is stored before the test, so after a false answer v.n is 0 and v.b is as it was.
    // An IPv4 copy fills just the first four bytes.
    v.n = width(a);
    if (v.n == 4) std::memcpy(v.b.data(), a->addr.bytes, 4);
    else if (v.n == 16) std::memcpy(v.b.data(), a->addr.bytes, 16);
    else return false;
    return true;
}

// Zeroes a packed value word by word: a memset of these records becomes a
// string store, which costs more than the few words it writes.
template <typename T>
void zero(T *v) {
    // The copy below works in 32-bit words, so a type with an odd size must not compile here. The
    // address range iterator is 109 bytes long, which is why its init uses memset instead.
    static_assert(sizeof(T) % sizeof(uint32_t) == 0, "a value of whole words");
    const uint32_t words[sizeof(T) / sizeof(uint32_t)] = {};
    std::memcpy(v, words, sizeof words);
}

// Writes a complete address record from a version and its network-order bytes. The record is
// zeroed first, so the bytes behind a 4-byte IPv4 address are zero and no remains of an earlier
// IPv6 address or host name stay there. The version is passed by value, so it may come from the
// very record being overwritten.
void store(network_ip_address_t *a, uint32_t version, const Bytes &b) {
    zero(a);
    a->version = version;
    std::memcpy(a->addr.bytes, b.data(), width_of(version));
}

// The bytes from i on as a big-endian word.
uint32_t word_at(const Bytes &b, size_t i) {
    // The copy through memcpy avoids an unaligned or wrongly typed read. The swap on little-endian
    // machines makes the number order equal to the byte order: the bytes 10, 0, 0, 1 become
    // 0x0A000001. Needs i + 4 to stay within the 16 bytes.
    uint32_t w;
    std::memcpy(&w, b.data() + i, 4);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    return w;
}

// The order of the first n bytes as memcmp gives it (its sign only).
int cmp_bytes(const Bytes &a, const Bytes &b, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint32_t x = word_at(a, i), y = word_at(b, i);
        if (x != y) return x < y ? -1 : 1;
    }
    // Compares what is left when n is not a multiple of four.
    for (; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// memcmp promises only the sign of its result, not its size; this folds it to -1, 0 or 1.
int sign(int v) { return (v > 0) - (v < 0); }

// ---- IPv4 words ----------------------------------------------------------------
//
// The subnet and class tests of IPv4 addresses, prefixes and ranges are
// asked once or more for every network-group member and static address a
// load creates: there the address is one 32-bit word, read in host order,
// and the byte path below (which gives the same answers) is left to the
// other versions and to invalid values.

using zex::net::v4_prefix;
using zex::net::v4_word;

// The reverse of v4_word: takes the address as a host-order number and stores it in network order,
// with the rest of the record zeroed.
void store_v4(network_ip_address_t *a, uint32_t word) {
    zero(a);
    a->version = NETWORK_IP_VERSION_4;
    const uint32_t w = htonl(word);
    std::memcpy(a->addr.ip4, &w, sizeof w);
}

// Clears (or sets) every bit from bit `len` on.
// The bytes before len / 8 hold network bits only.
void host_bits(Bytes &b, size_t n, uint32_t len, bool set) {
    // Starts at the byte that holds bit len, so the bytes in front are not touched. When len
    // equals the full width the loop does not run and the address stays as it is.
    for (size_t i = len / 8; i < n; ++i) {
        uint32_t first = uint32_t(i * 8);
        // keep marks the network bits of this byte. For a /20, byte 2 has first = 16, so keep =
        // 0xFF << 4 cut to 0xF0, and byte 3 gets 0. Because the loop starts at len / 8, len -
        // first is at most 7 and the shift stays between 1 and 8.
        uint8_t keep = len <= first ? 0 : uint8_t(0xFF << (8 - (len - first)));
        // Clearing keeps just the network bits; setting turns on the others. In a /20, a third
        // byte of 0x05 becomes 0x00 or 0x0F.
        b[i] = set ? uint8_t(b[i] | ~keep) : uint8_t(b[i] & keep);
    }
}

// Whether every bit from bit `len` on is clear (or set), read in place.
bool host_bits_are(const Bytes &b, size_t n, uint32_t len, bool set) {
    // Comparing against all ones or all zeros under the host mask lets the same loop serve both
    // questions without a changed copy of the address.
    const uint8_t want = set ? 0xFF : 0;
    for (size_t i = len / 8; i < n; ++i) {
        const uint32_t first = uint32_t(i * 8);
        // The complement of the mask in host_bits: for a /20 the third byte gives 0xFF >> 4 =
        // 0x0F, the fourth 0xFF.
        const uint8_t host = len <= first ? 0xFF : uint8_t(0xFFu >> (len - first));
        if ((b[i] & host) != (want & host)) return false;
    }
    return true;
}

// b + 1; false when it wraps around.
bool increment(Bytes &b, size_t n) {
    for (size_t i = n; i-- > 0;)
        if (++b[i] != 0) return true;
    return false;
}

// hi - lo + 1 for lo <= hi, saturating at 0xFFFFFFFF.
uint32_t span_count(const Bytes &lo, const Bytes &hi, size_t n) {
    // Both supported widths take this branch. The caller must have checked lo <= hi, as range_span
    // does; otherwise the subtraction wraps.
    if (n % 4 == 0 && n) {
        // hi - lo a word at a time, from the last word with its borrow.
        uint32_t borrow = 0, low = 0;
        // Set once a word above the lowest is nonzero in the difference, which means at least 2^32
        // addresses.
        bool high = false;
        for (size_t i = n; i > 0;) {
            i -= 4;
            const uint32_t x = word_at(hi, i), y = word_at(lo, i);
            const uint32_t v = x - y - borrow;
            // A borrow goes on to the next word when y is larger, or when the words are equal and
            // a borrow came in. With hi words 1, 0 and lo words 0, 0xFFFFFFFF the low word gives 1
            // with a borrow, the high word 1 - 0 - 1 = 0, and the count is 2.
            borrow = x < y || (x == y && borrow) ? 1u : 0u;
            if (i + 4 == n) low = v;
            else high = high || v;
        }
        if (high) return 0xFFFFFFFFu;
        // Adding 1 to 0xFFFFFFFF would wrap to 0, so the whole IPv4 space is reported as the
        // saturated value.
        return low == 0xFFFFFFFFu ? low : low + 1;
    }
    Bytes d{};
    int borrow = 0;
    for (size_t i = n; i-- > 0;) {
        int v = int(hi[i]) - int(lo[i]) - borrow;
        borrow = v < 0;
        d[i] = uint8_t(v + (borrow ? 256 : 0));
    }
    for (size_t i = 0; i + 4 < n; ++i)
        if (d[i]) return 0xFFFFFFFFu;
    uint32_t v = uint32_t(d[n - 4]) << 24 | uint32_t(d[n - 3]) << 16 | uint32_t(d[n - 2]) << 8 | d[n - 1];
    return v == 0xFFFFFFFFu ? v : v + 1;
}

// ---- class blocks ----------------------------------------------------------

struct Block {
    // One address block as the byte path tests it: the version it applies to, its first address in
    // network order and the number of leading bits that count.
    uint32_t version;
    Bytes base;
    uint32_t len;
};

// Bytes not named here are zero, so a block's base has no stray host bits.
constexpr Bytes v4(uint8_t a, uint8_t b = 0, uint8_t c = 0, uint8_t d = 0) { return {a, b, c, d}; }
// Names just the two leading bytes of an IPv6 base; the other fourteen are zero.
constexpr Bytes v6(uint8_t a, uint8_t b = 0) { return {a, b}; }
constexpr Bytes v6_loopback() {
    Bytes b{};
    b[15] = 1;
    return b;
}

// An IPv4 block of the word path as the byte path reads it.
constexpr Block of_v4(const zex::net::V4Block &k) {
    // Splits the host-order word of the word path into network-order bytes, most significant
    // first.
    return {NETWORK_IP_VERSION_4, v4(uint8_t(k.base >> 24), uint8_t(k.base >> 16), uint8_t(k.base >> 8), uint8_t(k.base)), k.len};
}

// The IPv4 blocks are those of the word path.
constexpr Block kMcast[] = {of_v4(zex::net::kV4Mcast[0]), {2, v6(0xff), 8}};
// There is no IPv6 entry, as IPv6 has no broadcast address; an IPv6 address therefore never
// matches this table.
constexpr Block kBcast[] = {of_v4(zex::net::kV4Bcast[0])};
constexpr Block kExperimental[] = {of_v4(zex::net::kV4Experimental[0])};
// Reserved: "this network" 0/8; for IPv6 the unspecified address and
// multicast of the reserved scopes 0 and 15.
constexpr Block kReserved[] = {of_v4(zex::net::kV4Reserved[0]), {2, Bytes{}, 128}};
// The full length of 128 bits makes the IPv6 entry match the single address ::1.
constexpr Block kLoopback[] = {of_v4(zex::net::kV4Loopback[0]), {2, v6_loopback(), 128}};
// Ten bits of fe 80 cover fe80:: up to febf:ffff and so on; the last six bits of the second byte
// are free.
constexpr Block kLinkLocal[] = {of_v4(zex::net::kV4LinkLocal[0]), {2, v6(0xfe, 0x80), 10}};
constexpr Block kUnspecified[] = {of_v4(zex::net::kV4Unspecified[0]), {2, Bytes{}, 128}};
// The tables above take element 0 of each word-path table. A second block added there would be
// seen by the word path and missed by the byte path, and the two would answer differently; this
// stops the build until the tables here list it too.
static_assert(std::size(zex::net::kV4Mcast) == 1 && std::size(zex::net::kV4Bcast) == 1 &&
                  std::size(zex::net::kV4Experimental) == 1 && std::size(zex::net::kV4Reserved) == 1 &&
                  std::size(zex::net::kV4Loopback) == 1 && std::size(zex::net::kV4LinkLocal) == 1 &&
                  std::size(zex::net::kV4Unspecified) == 1,
              "every IPv4 block of the word path is in the byte path's tables");

// Whether the first k.len bits of the address are those of the block's base:
// its whole bytes compared as they stand, then the bits of the byte it cuts.
bool in_block(const View &v, uint32_t version, const Block &k) {
    // Blocks of both versions share a table, so the version must match before the bytes mean
    // anything.
    if (k.version != version) return false;
    // Caps the length at the address width, so that no byte beyond the address is compared.
    const uint32_t len = std::min<uint32_t>(k.len, uint32_t(v.n * 8));
    const uint32_t whole = len / 8, bits = len % 8;
    if (whole && std::memcmp(v.b.data(), k.base.data(), whole) != 0) return false;
    // For fe80::/10, whole is 1 and bits is 2, so the mask is 0xC0: a second byte of 0xbf differs
    // from 0x80 only in masked-out bits and matches, while 0xc0 does not. The test of bits comes
    // first because with a 128-bit block whole is 16, one past the last byte.
    return !bits || ((v.b[whole] ^ k.base[whole]) & uint8_t(0xFF00u >> bits)) == 0;
}

// The table length is deduced, so tables of one or two blocks use the same code. A null pointer or
// a non-IP version is in no block and gives false.
template <size_t N>
bool in_any(const network_ip_address_t *a, const Block (&table)[N]) {
    View v;
    if (!view(a, v)) return false;
    return std::any_of(std::begin(table), std::end(table),
                       [&](const Block &k) { return in_block(v, a->version, k); });
}

bool is_reserved(const network_ip_address_t *a) {
    // The table holds the fixed blocks; the reserved multicast scopes below cannot be written as
    // one prefix, because the flag bits in front of the scope may have any value.
    if (in_any(a, kReserved)) return true;
    // IPv6 multicast of the reserved scopes 0 and 15, whatever its flags.
    if (a && a->version == NETWORK_IP_VERSION_6 && a->addr.ip6[0] == 0xff) {
        // The low four bits of the second byte are the scope, the high four the flags. ff10:: has
        // flags 1 and scope 0 and is reserved; ff02::1 has scope 2 and is not.
        uint8_t scope = a->addr.ip6[1] & 0x0f;
        return scope == 0 || scope == 0x0f;
    }
    return false;
}

// `Plain`: every version through the byte path; otherwise an IPv4 address
// through its word.
template <bool Plain = false>
bool address_is(const network_ip_address_t *a, zex::net::AddrClass c) {
    using C = zex::net::AddrClass;
    // The common IPv4 case leaves here. With Plain set the IPv4 address goes through the block
    // tables below, which is how plain_address_is reaches the byte path for every version. Both
    // paths must keep giving the same answer for each class.
    if (!Plain && a && a->version == NETWORK_IP_VERSION_4) return zex::net::v4_is(v4_word(*a), c);
    switch (c) {
    case C::mcast: return in_any(a, kMcast);
    case C::bcast: return in_any(a, kBcast);
    // The limited broadcast address is taken out of the experimental block, so one address is not
    // reported as both.
    case C::experimental: return in_any(a, kExperimental) && !in_any(a, kBcast);
    case C::reserved: return is_reserved(a);
    case C::loopback: return in_any(a, kLoopback);
    case C::link_local: return in_any(a, kLinkLocal);
    case C::unspecified: return in_any(a, kUnspecified);
    }
    return false;
}

// ---- text ------------------------------------------------------------------

// Copies a text into a bounded local buffer; false when it does not fit.
template <size_t N>
bool copy_text(std::string_view s, char (&out)[N]) {
    // N includes the terminating NUL, so a text of exactly N characters is refused and not cut
    // short.
    if (s.size() >= N) return false;
    std::memcpy(out, s.data(), s.size());
    out[s.size()] = '\0';
    return true;
}

// A dotted quad as inet_pton reads one: four decimal octets of at most 255,
// none with a leading zero, joined by single dots, and nothing else. False
// for any other text, which inet_pton then reads as it stands: the common
// form is read here without the copy and the library's parse, and where
// this answers true, inet_pton gives the same bytes.
bool read_quad(std::string_view s, Bytes &b) {
    size_t i = 0;
    for (size_t octet = 0; octet < 4; ++octet) {
        // A dot is needed in front of each octet but the first. The length is checked before the
        // character is read, since s may be part of a longer text without a NUL at its end.
        if (octet && (i >= s.size() || s[i++] != '.')) return false;
        const size_t from = i;
        uint32_t v = 0;
        // Stopping after three digits keeps v at 999 or less. A fourth digit then fails the check
        // for the dot, or the end check after the last octet.
        for (; i < s.size() && i - from < 3 && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + uint32_t(s[i] - '0');
        // Refuses an empty octet, a value above 255 and a leading zero: "0" passes, "00" and "01"
        // do not.
        if (i == from || v > 255 || (s[from] == '0' && i - from > 1)) return false;
        // Octets are written as they are read, so b can be partly filled when the answer is false;
        // "10.0.0" leaves three bytes behind. The caller must not use b in that case.
        b[octet] = uint8_t(v);
    }
    return i == s.size();
}

// An IPv6 address in its plain forms as inet_pton reads them: groups of one
// to four hexadecimal digits joined by single colons, eight of them, or at
// most seven with one "::" standing for the rest. False for any other text
// (an IPv4 tail, a zone, anything malformed), which inet_pton then reads as
// it stands: the common forms are read here without the library's parse.
bool read_plain_v6(const char *t, Bytes &b) {
    // The groups are collected in reading order and placed only at the end, when it is known how
    // many the "::" stands for. n counts them; gap is the number of groups in front of the "::",
    // or -1 if there is none.
    uint16_t g[8];
    int n = 0, gap = -1;
    const char *p = t;
    // A leading colon is allowed just as the first half of "::".
    if (p[0] == ':') {
        if (p[1] != ':') return false;
        gap = 0;
        p += 2;
    }
    while (*p) {
        uint32_t v = 0;
        int digits = 0;
        // Reads digits up to the first byte that the table marks with 0xFF. A long run of digits
        // may wrap v, which does no harm because more than four digits are refused next.
        for (uint8_t h; (h = kHexValue[static_cast<unsigned char>(*p)]) != 0xFF; ++p, ++digits) v = v * 16 + h;
        // The count is checked before the store, so a ninth group cannot be written past g.
        if (digits == 0 || digits > 4 || n == 8) return false;
        g[n++] = static_cast<uint16_t>(v);
        if (!*p) break;
        if (*p != ':') return false;
        ++p;
        if (*p == ':') {
            // A second "::" would leave the split between the two runs open, so it is refused.
            if (gap >= 0) return false;
            gap = n;
            ++p;
        } else if (!*p) {
            return false;  // a single colon at the end
        }
    }
    // Without "::" exactly eight groups are needed; with it at most seven, so that it stands for
    // at least one group.
    if (gap < 0 ? n != 8 : n > 7) return false;
    // Clears what an earlier failed read left in b; the groups covered by "::" are then already
    // zero.
    b = Bytes{};
    // The number of groups after the "::", which are aligned to the end of the address.
    const int tail = gap < 0 ? 0 : n - gap;
    for (int i = 0; i < n; ++i) {
        // For "fe80::1", n is 2, gap is 1 and tail is 1: group 0 goes to place 0 and group 1 to 8
        // - (2 - 1) = 7, the last two bytes. For "::" alone n is 0 and the address stays all zero.
        const int at = i < n - tail ? i : 8 - (n - i);
        b[2 * at] = static_cast<uint8_t>(g[i] >> 8);
        b[2 * at + 1] = static_cast<uint8_t>(g[i]);
    }
    return true;
}

// Tries the cheap readers first and leaves unusual forms to inet_pton. The text may be a slice of
// a longer one, such as the part before a slash. out is written only after a reader has accepted
// the whole text, so a failure leaves it unchanged.
bool parse_addr(std::string_view s, network_ip_address_t *out) {
    Bytes b{};
    if (read_quad(s, b)) {
        store(out, NETWORK_IP_VERSION_4, b);
        return true;
    }
    char text[kAddrText];
    // The readers below need a NUL at the end, which a slice does not have, hence the bounded
    // copy. A text of more than 45 characters is refused here.
    if (s.empty() || !copy_text(s, text)) return false;
    // A colon occurs in IPv6 texts and in no IPv4 one, so its presence decides which family is
    // tried.
    uint32_t version = std::memchr(text, ':', s.size()) ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4;
    if (version == NETWORK_IP_VERSION_6 && read_plain_v6(text, b)) {
        store(out, version, b);
        return true;
    }
    // inet_pton answers 1 only for a valid text; 0 (malformed) and -1 (unknown family) both count
    // as failure. On success it has rewritten the bytes of its family, so what read_quad left in b
    // does not matter.
    if (inet_pton(version == NETWORK_IP_VERSION_6 ? AF_INET6 : AF_INET, text, b.data()) != 1) return false;
    store(out, version, b);
    return true;
}

// Decimal number without sign, blanks or leading zeros, at most `max`.
bool parse_uint(std::string_view s, uint32_t max, uint32_t &out) {
    // "0" is accepted, "08" is not. Ten digits are enough for any 32-bit number.
    if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is no digit, so the end pointer must be
    // compared too: "80x" reads 80 and is refused. A number that does not fit 32 bits comes back
    // as an error code. out changes only on success.
    if (ec != std::errc() || p != s.data() + s.size() || v > max) return false;
    out = v;
    return true;
}


// Turns a yes or no into the 0 or -1 that the C functions return.
int result(bool ok) { return ok ? 0 : -1; }

// True for ::ffff:0:0/96, the IPv6 form that carries an IPv4 address in its last four bytes.
bool is_v4_mapped(const View &v) {
    static constexpr uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return v.n == 16 && std::memcmp(v.b.data(), prefix, sizeof prefix) == 0;
}

void put_v4(zex::TextOut &t, const uint8_t *b) { t.num(b[0]).put('.').num(b[1]).put('.').num(b[2]).put('.').num(b[3]); }

void format_v4(const uint8_t *b, char *out, size_t size) {
    zex::TextOut t(out, size);
    put_v4(t, b);
    t.done();
}

// RFC 5952: lower-case hex without leading zeros, the first longest run of two
// or more zero groups as "::", IPv4-mapped addresses in mixed notation.
void format_v6(const View &v, char *out, size_t size) {
    uint16_t g[8];
    // Joins each pair of network-order bytes into a number, so it can be tested for zero and
    // printed without leading zeros.
    for (int i = 0; i < 8; ++i) g[i] = uint16_t(v.b[2 * i] << 8 | v.b[2 * i + 1]);
    // A mapped address prints six hexadecimal groups; its last 32 bits follow as a dotted quad and
    // take no part in the search for zero runs.
    const int groups = is_v4_mapped(v) ? 6 : 8;
    int best = -1, best_len = 1;  // a single zero group is not compressed
    for (int i = 0, run = 0; i < groups; ++i) {
        run = g[i] == 0 ? run + 1 : 0;
        // The strict comparison keeps the first of two equally long runs. 2001:db8:0:0:1:0:0:1 has
        // runs of two at groups 2 and 5; the first wins, which gives "2001:db8::1:0:0:1".
        if (run > best_len) best = i - run + 1, best_len = run;
    }
    zex::TextOut t(out, size);
    for (int i = 0; i < groups; ++i) {
        if (i == best) {
            t.text("::");
            // Steps to the last group of the run; the loop's own increment passes it.
            i += best_len - 1;
            continue;
        }
        // The group right after "::" takes no colon, since "::" already ends in one. Without a
        // run, best + best_len is 0, which the test of i > 0 has already ruled out.
        if (i > 0 && i != best + best_len) t.put(':');
        t.hex(g[i]);
    }
    if (groups == 6) {
        if (best + best_len != 6) t.put(':');
        put_v4(t, v.b.data() + 12);
    }
    t.done();
}

// ---- host names ----------------------------------------------------------

bool is_dns(const network_ip_address_t *a) { return a && a->version == NETWORK_IP_VERSION_DNS; }

// Capital letters are missing because the caller lower-cases each character first.
bool is_label_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// A DNS host name (the rules of network.h), lower-cased into `out`.
bool read_host_name(std::string_view s, char (&out)[NETWORK_IP_HOST_NAME_MAX + 1]) {
    // One dot at the end, the mark of a fully qualified name, is dropped and not stored, so
    // "host.example." and "host.example" give the same text.
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    if (s.empty() || s.size() > NETWORK_IP_HOST_NAME_MAX) return false;
    size_t label = 0;  // where the current label starts
    bool all_digits = true;
    // Runs one step past the last character, so that the last label is closed by the same code as
    // one that ends in a dot.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '.') {
            const size_t n = i - label;
            // The empty label is tested first: only then have out[label] and out[i - 1] been
            // written for this label. It also refuses labels of more than 63 characters and a
            // hyphen at either end.
            if (n == 0 || n > 63 || out[label] == '-' || out[i - 1] == '-') return false;
            if (i == s.size() && all_digits) return false;
            label = i + 1;
            all_digits = true;
            if (i < s.size()) out[i] = '.';
            continue;
        }
        const char c = char(s[i] >= 'A' && s[i] <= 'Z' ? s[i] - 'A' + 'a' : s[i]);
        if (!is_label_char(c)) return false;
        all_digits = all_digits && c >= '0' && c <= '9';
        out[i] = c;
    }
    out[s.size()] = '\0';
    return true;
}

bool format_addr(const network_ip_address_t *a, char (&out)[kAddrText]) {
    if (is_dns(a)) {
        // A stored name must end within the field and must not be empty. The copy below includes
        // the NUL and relies on the bytes field being no longer than kAddrText.
        const void *end = std::memchr(a->addr.bytes, '\0', sizeof a->addr.bytes);
        if (!end || end == a->addr.bytes) return false;
        std::memcpy(out, a->addr.bytes, size_t(static_cast<const uint8_t *>(end) - a->addr.bytes) + 1);
        return true;
    }
    View v;
    if (!view(a, v)) return false;
    if (v.n == 4)
        format_v4(v.b.data(), out, sizeof out);
    else
        format_v6(v, out, sizeof out);
    return true;
}

// The text is built in full first and then handed to put. For an address that cannot be shown the
// caller's buffer gets an empty string along with the -1, so printing it without looking at the
// result shows nothing stale.
int stringize_addr(const network_ip_address_t *a, char *buffer, size_t size) {
    char text[kAddrText];
    if (!format_addr(a, text)) {
        put(buffer, size, "");
        return -1;
    }
    return result(put(buffer, size, text));
}

// ---- addresses compared --------------------------------------------------

int addr_cmp(const network_ip_address_t *a, const network_ip_address_t *b) {
    // Two null pointers are equal, and a null sorts before any address, so the order is total for
    // callers that sort.
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    if (a->version != b->version) return a->version < b->version ? -1 : 1;
    size_t n = width_of(a->version);
    // For an IP address just its own bytes count. Other versions compare the entire field, which
    // works for host names because the bytes behind the name were zeroed when it was parsed. The
    // result carries a sign, not a fixed value.
    return std::memcmp(a->addr.bytes, b->addr.bytes, n ? n : sizeof a->addr.bytes);
}

bool same_version(const View &a, const View &b) { return a.n == b.n; }

// The IPv4 address that an address stands for, mapped IPv6 forms included.
bool as_v4(const network_ip_address_t *a, network_ip_address_t &out) {
    // Succeeds for a plain IPv4 address and for ::ffff:a.b.c.d, whose last four bytes become the
    // IPv4 address. out is written just on success.
    View v;
    if (!view(a, v)) return false;
    if (v.n == 4) {
        out = *a;
        return true;
    }
    if (!is_v4_mapped(v)) return false;
    Bytes b{v.b[12], v.b[13], v.b[14], v.b[15]};
    store(&out, NETWORK_IP_VERSION_4, b);
    return true;
}

// ---- prefixes --------------------------------------------------------------

struct Net {
    // Both ends belong to the subnet.
    View lo, hi;  // first and last address of the subnet
    uint32_t len = 0;
};

// The length is tested after the width, so a null pointer, a host name or an unset version is
// refused before the bound is looked up. A length equal to the full width is valid, and so is 0.
bool prefix_valid(const network_ip_prefix_t *p) {
    return p && width(&p->address) && p->prefix_len <= max_len_of(p->address.version);
}

bool subnet_of(const network_ip_prefix_t *p, Net &n) {
    if (!prefix_valid(p)) return false;
    view(&p->address, n.lo);
    n.hi = n.lo;
    n.len = p->prefix_len;
    host_bits(n.lo.b, n.lo.n, n.len, false);
    host_bits(n.hi.b, n.hi.n, n.len, true);
    return true;
}

// A closed interval of addresses of one version. Subnets, ranges and single addresses are all
// brought into this form, so overlap and inside need to be written just once.
struct Span {
    View lo, hi;
};

bool range_span(const network_ip_address_range_t *r, Span &s) {
    // Also refuses ends of different versions and a start behind the end. A range of one address,
    // with both ends equal, is valid. s can be partly filled when the answer is false.
    return r && view(&r->start, s.lo) && view(&r->end, s.hi) && same_version(s.lo, s.hi) &&
           cmp_bytes(s.lo.b, s.hi.b, s.lo.n) <= 0;
}

Span span_of(const Net &n) { return {n.lo, n.hi}; }

bool overlap(const Span &a, const Span &b) {
    // Each interval must start no later than the other ends. Both ends count, so sharing one
    // address is an overlap. Different versions never overlap, not even an IPv4 address and its
    // mapped IPv6 form.
    return same_version(a.lo, b.lo) && cmp_bytes(a.lo.b, b.hi.b, a.lo.n) <= 0 &&
           cmp_bytes(b.lo.b, a.hi.b, a.lo.n) <= 0;
}

// a lies wholly inside b.
bool inside(const Span &a, const Span &b) {
    // Equal intervals lie inside each other.
    return same_version(a.lo, b.lo) && cmp_bytes(b.lo.b, a.lo.b, a.lo.n) <= 0 &&
           cmp_bytes(a.hi.b, b.hi.b, a.lo.n) <= 0;
}

// A single address as an interval of length one, for use with inside.
bool addr_span(const network_ip_address_t *a, Span &s) {
    if (!view(a, s.lo)) return false;
    s.hi = s.lo;
    return true;
}

bool parse_prefix_text(const char *text, network_ip_prefix_t *out) {
    if (!text || !out) return false;
    std::string_view s(text);
    size_t slash = s.rfind('/');
    if (slash == std::string_view::npos) return false;
    network_ip_prefix_t p{};
    uint32_t len = 0;
    if (!parse_addr(s.substr(0, slash), &p.address) ||
        !parse_uint(s.substr(slash + 1), max_len_of(p.address.version), len))
        return false;
    p.prefix_len = len;
    *out = p;
    return true;
}

int stringize_prefix_text(const network_ip_prefix_t *p, char *buffer, size_t size) {
    char addr[kAddrText];
    // A prefix needs an IP version, so one that holds a host name is refused here before it can be
    // formatted.
    if (!prefix_valid(p) || !format_addr(&p->address, addr)) {
        put(buffer, size, "");
        return -1;
    }
    char text[NETWORK_IP_PREFIX_STR_SIZE];
    zex::TextOut t(text, sizeof text);
    t.text(addr).put('/').num(p->prefix_len).done();
    return result(put(buffer, size, text));
}

uint32_t swap32(uint32_t v) { return __builtin_bswap32(v); }

// Usable hosts of a subnet of `bits` host bits, saturating at 0xFFFFFFFF.
uint32_t pow2_sat(uint32_t bits) { return bits >= 32 ? 0xFFFFFFFFu : uint32_t(1) << bits; }

// One buffer for each kind of text and each thread. A returned pointer stays usable until the same
// function is called again on that thread. Because the kinds have their own buffers, an address
// and a prefix can be printed in one statement, but two addresses cannot.
thread_local char static_addr[kAddrText];
thread_local char static_addr_in_prefix[kAddrText];
thread_local char static_prefix[NETWORK_IP_PREFIX_STR_SIZE];
thread_local char static_prefix_route[NETWORK_IP_PREFIX_STR_SIZE];
thread_local char static_range[NETWORK_IP_ADDRESS_RANGE_STR_SIZE];

// ---- ports -----------------------------------------------------------------

bool port_range_valid(const network_ip_port_range_t *r) {
    // Port 0 is accepted as the start of a range, which the "any" range needs, although
    // network_ip_port_is_valid refuses it as a single port.
    return r && r->first <= r->last && r->last <= NETWORK_IP_PORT_MAX;
}

struct VersionText {
    network_ip_version_t version;
    const char *word, *names, *upper;
};
// The parser and the three text functions share this table, so a word that
// network_ip_stringize_version prints for a known version is read back as the same version.
constexpr VersionText kVersionTexts[] = {
    {NETWORK_IP_VERSION_4, "ipv4", "IPv4", "IPv4"},
    {NETWORK_IP_VERSION_6, "ipv6", "IPv6", "IPv6"},
    {NETWORK_IP_VERSION_ANY, "ip", "IPv4 or IPv6", "IPv4/IPv6"},
};
// The answer points into the constant table and is null for a version that is not listed; the
// callers turn that into "unknown" or 0.
const VersionText *version_text(network_ip_version_t v) {
    for (const auto &t : kVersionTexts)
        if (t.version == v) return &t;
    return nullptr;
}

// The address is the first (network) or last (broadcast) address of the
// prefix's subnet; subnets without network and broadcast addresses never match.
template <bool Plain = false>
bool is_subnet_edge(const network_ip_address_t *a, const network_ip_prefix_t *p, bool last) {
    uint32_t addr, host;
    // Taken when both the address and the prefix are IPv4 and v4_prefix accepts the prefix; the
    // rest goes through the bytes below.
    if (!Plain && a && a->version == NETWORK_IP_VERSION_4 && v4_prefix(p, addr, host))
        return zex::net::v4_subnet_edge(v4_word(*a), *p, addr, host, last);
    View edge, v;
    if (!prefix_valid(p) || !view(a, v)) return false;
    view(&p->address, edge);
    // Refuses IPv4 /31 and /32 and IPv6 /127 and /128. The length is already known to be at most
    // 128, so adding 1 cannot wrap.
    if (!same_version(v, edge) || p->prefix_len + 1 >= max_len_of(p->address.version)) return false;
    // Only the edge asked for is worked out.
    host_bits(edge.b, edge.n, p->prefix_len, last);
    return cmp_bytes(v.b, edge.b, v.n) == 0;
}

}  // namespace

// The byte path of the subnet tests, for every version.
int zex::net::plain_prefix_is_subnet(const network_ip_prefix_t *p) {
    View v;
    return prefix_valid(p) && view(&p->address, v) && host_bits_are(v.b, v.n, p->prefix_len, false);
}

int zex::net::plain_prefix_subnet_to_range(const network_ip_prefix_t *p, network_ip_address_range_t *r) {
    Net n;
    // r is checked before anything is computed, and it is written only for a valid prefix.
    if (!r || !subnet_of(p, n)) return -1;
    store(&r->start, p->address.version, n.lo.b);
    store(&r->end, p->address.version, n.hi.b);
    return 0;
}

int zex::net::plain_range_is_valid(const network_ip_address_range_t *r) {
    Span s;
    return range_span(r, s);
}

int zex::net::plain_address_is(const network_ip_address_t *a, AddrClass c) { return address_is<true>(a, c); }

int zex::net::plain_subnet_edge(const network_ip_address_t *a, const network_ip_prefix_t *p, bool last) {
    return is_subnet_edge<true>(a, p, last);
}

extern "C" {

// ---- version selector -------------------------------------------------------


network_ip_version_t network_ip_parse_version(const char *text) {
    // The whole word must match, without regard to case: "IPv4" and "ipv4" are read alike, and
    // "ip" selects both versions. 0 stands for a null or unknown text.
    if (!text) return 0;
    for (const auto &t : kVersionTexts)
        if (strcasecmp(text, t.word) == 0) return t.version;
    return 0;
}

int network_ip_version_is_valid(network_ip_version_t s) { return version_text(s) != nullptr; }
int network_ip_version_is_present(network_ip_version_t s, network_ip_version_t v) {
    // s is a set of version bits, while v must be one concrete version: the width test refuses the
    // combined selector as v, which would otherwise match any nonempty set.
    return width_of(v) != 0 && (s & v) != 0;
}
int network_ip_version_is_dns(network_ip_version_t s) { return s == NETWORK_IP_VERSION_ANY; }
int network_ip_version_is_ip4(network_ip_version_t s) { return s == NETWORK_IP_VERSION_4; }
int network_ip_version_is_ip6(network_ip_version_t s) { return s == NETWORK_IP_VERSION_6; }
int network_ip_version_eq(network_ip_version_t a, network_ip_version_t b) { return a == b; }

const char *network_ip_stringize_version(network_ip_version_t s) {
    const VersionText *t = version_text(s);
    // Never null, so the result can be passed to a "%s" directly.
    return t ? t->word : "unknown";
}
const char *network_ip_stringize_versions(network_ip_version_t s) {
    const VersionText *t = version_text(s);
    return t ? t->names : "unknown";
}
const char *network_ip_stringize_version_upper(network_ip_version_t s) {
    const VersionText *t = version_text(s);
    return t ? t->upper : "unknown";
}

// ---- addresses ---------------------------------------------------------------

void network_ip_address_init(network_ip_address_t *a) {
    if (a) zero(a);
}
// Valid means a usable IP address; a parsed host name has no width and gives 0 here.
int network_ip_address_is_valid(const network_ip_address_t *a) { return width(a) != 0; }
int network_ip_address_is_default(const network_ip_address_t *a) {
    // Looks at the version word alone; the address bytes are not checked. A freshly initialised
    // address is the default one.
    return a && a->version == NETWORK_IP_VERSION_NONE;
}
int network_ip_address_is_ip(const network_ip_address_t *a) { return width(a) != 0; }
int network_ip_address_is_ip4(const network_ip_address_t *a) { return width(a) == 4; }
int network_ip_address_is_ip6(const network_ip_address_t *a) { return width(a) == 16; }
network_ip_version_t network_ip_address_get_version(const network_ip_address_t *a) {
    return a ? a->version : 0;
}

int network_ip_address_uint32_nget(const network_ip_address_t *a, uint32_t *value) {
    // An IPv6 address is refused even if it is IPv4-mapped, and value is left unchanged.
    if (width(a) != 4 || !value) return -1;
    const uint8_t *b = a->addr.ip4;
    *value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    return 0;
}

void network_ip_address_uint32_nset(network_ip_address_t *a, uint32_t value) {
    if (!a) return;
    Bytes b{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    store(a, NETWORK_IP_VERSION_4, b);
}

int network_ip_parse_address(const char *text, network_ip_address_t *a) {
    if (!text || !a) return -1;
    // The dotted quad that ends the text is read in place, without the
    // text's length and the general parse's view of it.
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    uint8_t quad[4];
    if (zex::net::read_quad(p, quad) && *p == '\0') {
        zero(a);
        a->version = NETWORK_IP_VERSION_4;
        std::memcpy(a->addr.ip4, quad, sizeof quad);
        return 0;
    }
    return result(parse_addr(text, a));
}

int network_ip_parse_host(const char *text, network_ip_address_t *a) {
    if (!text || !a) return -1;
    // The address forms come first, so that a text which is an address is never stored as a name.
    if (network_ip_parse_address(text, a) == 0) return 0;
    char name[NETWORK_IP_HOST_NAME_MAX + 1];
    if (!read_host_name(text, name)) return -1;
    zero(a);
    a->version = NETWORK_IP_VERSION_DNS;
    // The NUL is not copied: the zeroed record supplies it, and the zeros behind the name are what
    // lets addr_cmp compare the entire field.
    std::memcpy(a->addr.bytes, name, std::strlen(name));
    return 0;
}

int network_ip_address_is_dns(const network_ip_address_t *a) { return is_dns(a); }

int network_ip_stringize_address(const network_ip_address_t *a, char *buffer, size_t size) {
    return stringize_addr(a, buffer, size);
}

const char *network_ip_stringize_address_static(const network_ip_address_t *a) {
    // The result code is dropped on purpose of the interface: a null or unusable address leaves an
    // empty string in the buffer, and the pointer returned is still valid.
    stringize_addr(a, static_addr, sizeof static_addr);
    return static_addr;
}

int network_ip_stringize_address_version(const network_ip_address_t *a, char *buffer, size_t size,
                                         int flag) {
    network_ip_address_t v4a;
    if (flag && as_v4(a, v4a)) return stringize_addr(&v4a, buffer, size);
    return stringize_addr(a, buffer, size);
}

const char *network_ip_stringize_address_in_prefix_static(const network_ip_prefix_t *p) {
    // Prints only the address of the prefix, host bits included and without the length. It has its
    // own buffer, so the text of network_ip_stringize_address_static survives this call.
    stringize_addr(p ? &p->address : nullptr, static_addr_in_prefix, sizeof static_addr_in_prefix);
    return static_addr_in_prefix;
}

int network_ip_address_eq(const network_ip_address_t *a, const network_ip_address_t *b) {
    return zex::net::address_eq(a, b);
}

int network_ip_address_eq_version(const network_ip_address_t *a, const network_ip_address_t *b,
                                  int flag) {
    network_ip_address_t a4, b4;
    if (flag && as_v4(a, a4) && as_v4(b, b4)) return network_ip_address_eq(&a4, &b4);
    return network_ip_address_eq(a, b);
}

int network_ip_address_version_eq(const network_ip_address_t *a, const network_ip_address_t *b) {
    // Compares the version words alone, so two unset addresses also match. A null on either side
    // gives 0, even if both are null.
    return a && b && a->version == b->version;
}

int network_ip_address_cmp(const network_ip_address_t *a, const network_ip_address_t *b) {
    return addr_cmp(a, b);
}
int network_ip_address_mt(const network_ip_address_t *a, const network_ip_address_t *b) {
    // Not a yes or no: the answer is 1 for greater, 0 for equal and -1 for less, so a caller must
    // test for > 0 and not for nonzero.
    return sign(addr_cmp(a, b));
}

int network_ip_address_is_mcast(const network_ip_address_t *a) { return address_is(a, zex::net::AddrClass::mcast); }
int network_ip_address_is_bcast(const network_ip_address_t *a) { return address_is(a, zex::net::AddrClass::bcast); }
int network_ip_address_is_experimental(const network_ip_address_t *a) {
    return address_is(a, zex::net::AddrClass::experimental);
}
int network_ip_address_is_reserved(const network_ip_address_t *a) {
    return address_is(a, zex::net::AddrClass::reserved);
}
int network_ip_address_is_loopback(const network_ip_address_t *a) {
    return address_is(a, zex::net::AddrClass::loopback);
}
int network_ip_address_is_link_local(const network_ip_address_t *a) {
    return address_is(a, zex::net::AddrClass::link_local);
}
int network_ip_address_is_unspecified(const network_ip_address_t *a) {
    return address_is(a, zex::net::AddrClass::unspecified);
}


int network_ip_address_is_network(const network_ip_address_t *a, const network_ip_prefix_t *p) {
    // Whether a is the first address of the subnet p lies in; p may carry host bits, and both IP
    // versions are handled.
    return is_subnet_edge(a, p, false);
}
int network_ip_address_prefix_is_bcast(const network_ip_address_t *a, const network_ip_prefix_t *p) {
    // The width test keeps IPv6 out, whose last subnet address is no broadcast address, although
    // is_subnet_edge would match it.
    return width(a) == 4 && is_subnet_edge(a, p, true);
}

void network_ip_address_t_bswap(network_ip_address_t *a) {
    // Only the version is a number in machine order; the address bytes are in network order on
    // every machine and must not be swapped. After the swap the record is meant for the other byte
    // order, and a second call restores it.
    if (a) a->version = swap32(a->version);
}

// ---- prefixes ----------------------------------------------------------------

void network_ip_prefix_init(network_ip_prefix_t *p) {
    if (p) zero(p);
}
int network_ip_parse_prefix(const char *text, network_ip_prefix_t *p) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return result(parse_prefix_text(text, p));
    });
}
network_ip_version_t network_ip_parse_prefix_version(const char *text) {
    return zex::boundary(__func__, network_ip_version_t{NETWORK_IP_VERSION_NONE}, [&]() -> network_ip_version_t {
        network_ip_prefix_t p;
        // The whole prefix must be readable: a bare address gives 0, like any other bad text. p is
        // left uninitialised above because it is read only after a successful parse.
        return parse_prefix_text(text, &p) ? p.address.version : 0;
    });
}
int network_ip_stringize_prefix(const network_ip_prefix_t *p, char *buffer, size_t size) {
    return stringize_prefix_text(p, buffer, size);
}
const char *network_ip_stringize_prefix_static(const network_ip_prefix_t *p) {
    stringize_prefix_text(p, static_prefix, sizeof static_prefix);
    return static_prefix;
}

int network_ip_stringize_prefix_version(const network_ip_prefix_t *p, network_ip_version_t version,
                                        char *buffer, size_t size) {
    if (prefix_valid(p) && p->address.version == NETWORK_IP_VERSION_4 && version == NETWORK_IP_VERSION_6) {
        network_ip_prefix_t mapped{};
        Bytes b{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        std::memcpy(b.data() + 12, p->address.addr.ip4, 4);
        store(&mapped.address, NETWORK_IP_VERSION_6, b);
        mapped.prefix_len = p->prefix_len + 96;
        return stringize_prefix_text(&mapped, buffer, size);
    }
    // Apart from that conversion the version must be the prefix's own; an IPv6 prefix is not
    // turned back into IPv4, not even a mapped one.
    if (!p || p->address.version != version) {
        put(buffer, size, "");
        return -1;
    }
    return stringize_prefix_text(p, buffer, size);
}

int network_ip_prefix_is_valid(const network_ip_prefix_t *p) { return prefix_valid(p); }
int network_ip_prefix_is_subnet(const network_ip_prefix_t *p) {
    uint32_t addr, host;
    // addr is the address as a host-order word and host the mask of its host bits. When v4_prefix
    // answers false, for IPv6 and invalid prefixes, the byte path decides.
    if (v4_prefix(p, addr, host)) return (addr & host) == 0;
    return zex::net::plain_prefix_is_subnet(p);
}
int network_ip_prefix_eq(const network_ip_prefix_t *a, const network_ip_prefix_t *b) {
    return a && b && network_ip_address_eq(&a->address, &b->address) && a->prefix_len == b->prefix_len;
}
int network_ip_prefix_cmp(const network_ip_prefix_t *a, const network_ip_prefix_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    int c = addr_cmp(&a->address, &b->address);
    if (c) return c;
    // For equal addresses the shorter length, and so the larger subnet, sorts first.
    return a->prefix_len == b->prefix_len ? 0 : a->prefix_len < b->prefix_len ? -1 : 1;
}
const network_ip_address_t *network_ip_prefix_get_address(const network_ip_prefix_t *p) {
    // Points into the caller's prefix, so it lives no longer than p and shows later changes to it.
    return p ? &p->address : nullptr;
}
// A null pointer gives 0, which is also a valid length; test the prefix first where the difference
// matters.
uint32_t network_ip_prefix_get_prefix_len(const network_ip_prefix_t *p) { return p ? p->prefix_len : 0; }
network_ip_version_t network_ip_prefix_get_version(const network_ip_prefix_t *p) {
    return p ? p->address.version : 0;
}
int network_ip_prefix_is_ip4(const network_ip_prefix_t *p) { return p && width(&p->address) == 4; }
int network_ip_prefix_is_ip6(const network_ip_prefix_t *p) { return p && width(&p->address) == 16; }

int network_ip_prefix_first_addr_get(const network_ip_prefix_t *p, network_ip_address_t *a) {
    Net n;
    if (!a || !subnet_of(p, n)) return -1;
    if (n.len + 1 < max_len_of(p->address.version)) increment(n.lo.b, n.lo.n);
    store(a, p->address.version, n.lo.b);
    return 0;
}

int32_t network_ip_prefix_get_usable_hosts_count(const network_ip_prefix_t *p) {
    if (!prefix_valid(p)) return -1;
    uint32_t host_bits_n = max_len_of(p->address.version) - p->prefix_len;
    // An IPv4 subnet with two or more host bits loses its network and broadcast address: /24 gives
    // 256 - 2 = 254, /30 gives 2. A /31 gives 2 and a /32 gives 1 through the last line. For a /0
    // pow2_sat has already answered one less than 2^32, so just 1 is taken off to reach 2^32 - 2.
    if (p->address.version == NETWORK_IP_VERSION_4 && host_bits_n >= 2)
        return int32_t(pow2_sat(host_bits_n) - (host_bits_n >= 32 ? 1 : 2));
    return int32_t(pow2_sat(host_bits_n));
}

int network_ip_prefix_is_bcast(const network_ip_prefix_t *p) {
    return p && network_ip_address_prefix_is_bcast(&p->address, p);
}
int network_ip_prefix_is_mcast(const network_ip_prefix_t *p) {
    // This and the class tests that follow look at the address alone; the prefix length plays no
    // part, so a short prefix that merely contains such addresses is not reported.
    return p && address_is(&p->address, zex::net::AddrClass::mcast);
}
int network_ip_prefix_is_experimental(const network_ip_prefix_t *p) {
    return p && address_is(&p->address, zex::net::AddrClass::experimental);
}
int network_ip_prefix_is_reserved(const network_ip_prefix_t *p) {
    return p && address_is(&p->address, zex::net::AddrClass::reserved);
}
int network_ip_prefix_is_loopback(const network_ip_prefix_t *p) {
    return p && address_is(&p->address, zex::net::AddrClass::loopback);
}
int network_ip_prefix_is_link_local(const network_ip_prefix_t *p) {
    return p && address_is(&p->address, zex::net::AddrClass::link_local);
}

int network_ip_prefix_included_address(const network_ip_address_t *a, const network_ip_prefix_t *p) {
    Net n;
    Span s;
    return subnet_of(p, n) && addr_span(a, s) && inside(s, span_of(n));
}

int network_ip_prefix_subnet_get_prefix(const network_ip_prefix_t *p, network_ip_prefix_t *out) {
    Net n;
    if (!out || !subnet_of(p, n)) return -1;
    // Built in a local record and assigned at the end, so out may be p itself, and an error leaves
    // it unchanged.
    network_ip_prefix_t r{};
    store(&r.address, p->address.version, n.lo.b);
    r.prefix_len = n.len;
    *out = r;
    return 0;
}

int network_ip_prefix_subnet_get_address(const network_ip_prefix_t *p, network_ip_address_t *a) {
    Net n;
    if (!a || !subnet_of(p, n)) return -1;
    store(a, p->address.version, n.lo.b);
    return 0;
}

int network_ip_prefix_subnet_to_range(const network_ip_prefix_t *p, network_ip_address_range_t *r) {
    uint32_t addr, host;
    // A null r also goes to the byte path, which answers -1; v4_prefix is not asked in that case.
    if (!r || !v4_prefix(p, addr, host)) return zex::net::plain_prefix_subnet_to_range(p, r);
    store_v4(&r->start, addr & ~host);
    store_v4(&r->end, addr | host);
    return 0;
}

int network_ip_subnets_are_intersecting(const network_ip_prefix_t *a, const network_ip_prefix_t *b) {
    Net x, y;
    // Two subnets of one version are either apart or one contains the other, so this is also the
    // test for nesting in either direction.
    return subnet_of(a, x) && subnet_of(b, y) && overlap(span_of(x), span_of(y));
}

int network_ip_prefix_belongs_address_range(const network_ip_prefix_t *p,
                                            const network_ip_address_range_t *r) {
    Net n;
    Span s;
    // Mind the direction: true when the range lies wholly inside the subnet of the prefix.
    // network_ip_prefix_route_belongs_address_range tests the opposite.
    return subnet_of(p, n) && range_span(r, s) && inside(s, span_of(n));
}

void network_ip_prefix_t_bswap(network_ip_prefix_t *p) {
    if (!p) return;
    // The two number fields are swapped and the address bytes left alone, as they are in network
    // order. A second call restores the prefix.
    p->address.version = swap32(p->address.version);
    p->prefix_len = swap32(p->prefix_len);
}

// ---- route prefixes -------------------------------------------------------------

void network_ip_prefix_route_init(network_ip_prefix_route_t *p) { network_ip_prefix_init(p); }
int network_ip_parse_prefix_route(const char *text, network_ip_prefix_route_t *p) {
    // The route functions pass their pointer straight to the prefix functions, so the two types
    // must stay interchangeable; what holds for parsing, equality and validity of a prefix holds
    // for a route as well.
    return network_ip_parse_prefix(text, p);
}
int network_ip_stringize_prefix_route(const network_ip_prefix_route_t *p, char *buffer, size_t size) {
    return stringize_prefix_text(p, buffer, size);
}
const char *network_ip_stringize_prefix_route_static(const network_ip_prefix_route_t *p) {
    // Uses a buffer of its own, so a prefix and a route can be printed in one statement.
    stringize_prefix_text(p, static_prefix_route, sizeof static_prefix_route);
    return static_prefix_route;
}
int network_ip_prefix_route_is_valid(const network_ip_prefix_route_t *p) { return prefix_valid(p); }
int network_ip_prefix_route_is_subnet(const network_ip_prefix_route_t *p) {
    return network_ip_prefix_is_subnet(p);
}
int network_ip_prefix_route_eq(const network_ip_prefix_route_t *a, const network_ip_prefix_route_t *b) {
    return network_ip_prefix_eq(a, b);
}
network_ip_version_t network_ip_prefix_route_get_version(const network_ip_prefix_route_t *p) {
    return network_ip_prefix_get_version(p);
}
const network_ip_address_t *network_ip_prefix_route_get_address(const network_ip_prefix_route_t *p) {
    return network_ip_prefix_get_address(p);
}
int network_ip_prefix_route_is_ip6(const network_ip_prefix_route_t *p) { return network_ip_prefix_is_ip6(p); }
int network_ip_prefix_routes_are_intersecting(const network_ip_prefix_route_t *a,
                                              const network_ip_prefix_route_t *b) {
    return network_ip_subnets_are_intersecting(a, b);
}
int network_ip_prefix_route_belongs_address_range(const network_ip_prefix_route_t *p,
                                                  const network_ip_address_range_t *r) {
    Net n;
    Span s;
    return subnet_of(p, n) && range_span(r, s) && inside(span_of(n), s);
}

// ---- address ranges ---------------------------------------------------------------

void network_ip_address_range_init(network_ip_address_range_t *r) {
    if (r) zero(r);
}

int network_ip_address_range_parse(const char *text, network_ip_address_range_t *r) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !r) return -1;
        std::string_view s(text);
        // No accepted address text contains a dash, so the first one is the separator; a second
        // one makes the end address unreadable. Blanks around it are refused as well.
        size_t dash = s.find('-');
        if (dash == std::string_view::npos) return -1;
        network_ip_address_range_t v{};
        Span span;
        if (!parse_addr(s.substr(0, dash), &v.start) || !parse_addr(s.substr(dash + 1), &v.end) ||
            !range_span(&v, span))
            return -1;
        *r = v;
        return 0;
    });
}

int network_ip_address_range_stringize(const network_ip_address_range_t *r, char *buffer, size_t size) {
    Span s;
    char a[kAddrText], b[kAddrText];
    // range_span comes first, so no text is made of a reversed or mixed range and what is printed
    // can be parsed again.
    if (!range_span(r, s) || !format_addr(&r->start, a) || !format_addr(&r->end, b)) {
        put(buffer, size, "");
        return -1;
    }
    char text[NETWORK_IP_ADDRESS_RANGE_STR_SIZE];
    zex::TextOut(text, sizeof text).text(a).put('-').text(b).done();
    return result(put(buffer, size, text));
}

const char *network_ip_address_range_stringize_static(const network_ip_address_range_t *r) {
    network_ip_address_range_stringize(r, static_range, sizeof static_range);
    return static_range;
}

int network_ip_address_range_is_valid(const network_ip_address_range_t *r) {
    // Words in host order compare like the addresses do. A range with just one IPv4 end goes to
    // the byte path, which refuses it.
    if (r && r->start.version == NETWORK_IP_VERSION_4 && r->end.version == NETWORK_IP_VERSION_4)
        return v4_word(r->start) <= v4_word(r->end);
    return zex::net::plain_range_is_valid(r);
}

int network_ip_address_range_cmp(const network_ip_address_range_t *a, const network_ip_address_range_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    int c = addr_cmp(&a->start, &b->start);
    // Orders by start, then by end. Validity is not checked, so reversed ranges get a place in the
    // order too.
    return c ? c : addr_cmp(&a->end, &b->end);
}

int network_ip_address_range_is_ip4(const network_ip_address_range_t *r) {
    // A valid range has both ends in one version, so looking at the start is enough.
    return network_ip_address_range_is_valid(r) && width(&r->start) == 4;
}
int network_ip_address_range_is_ip6(const network_ip_address_range_t *r) {
    return network_ip_address_range_is_valid(r) && width(&r->start) == 16;
}

int network_ip_address_range_is_overlap(const network_ip_address_range_t *a,
                                        const network_ip_address_range_t *b) {
    Span x, y;
    // An invalid range overlaps nothing, so 0 means either "apart" or "not valid".
    return range_span(a, x) && range_span(b, y) && overlap(x, y);
}

int network_ip_address_range_belongs_prefix(const network_ip_address_range_t *r,
                                            const network_ip_prefix_t *p) {
    // The same question with the arguments exchanged: whether r lies inside the subnet of p.
    return network_ip_prefix_belongs_address_range(p, r);
}

int network_ip_address_range_belongs_range(const network_ip_address_range_t *a,
                                           const network_ip_address_range_t *b) {
    Span x, y;
    // True when a lies inside b; equal ranges count, and exchanging the arguments changes the
    // question.
    return range_span(a, x) && range_span(b, y) && inside(x, y);
}

int network_ip_address_range_overlap_with_ip_address(const network_ip_address_t *a,
                                                     const network_ip_address_range_t *r) {
    Span x, y;
    // The address is treated as a range of one, so both ends of r count as part of it.
    return addr_span(a, x) && range_span(r, y) && inside(x, y);
}

int network_ip_address_range_contains_reserved_addresses(const network_ip_address_range_t *r) {
    Span s;
    // An invalid range gives 0, the same as a range without such addresses; callers that need the
    // difference check validity first.
    if (!range_span(r, s)) return 0;
    uint32_t version = r->start.version;
    // Every block a pool must not hand out; IPv6 multicast covers its reserved scopes.
    auto hits = [&](const auto &table) {
        // Each block is turned into a prefix and then into its first and last address, so that
        // touching one address of it is enough. fdff::1-ff00::1 overlaps ff00::/8 although its
        // start is harmless. The lambda is generic because the tables differ in length.
        return std::any_of(std::begin(table), std::end(table), [&](const Block &k) {
            if (k.version != version) return false;
            Net n;
            network_ip_prefix_t p{};
            store(&p.address, version, k.base);
            p.prefix_len = k.len;
            return subnet_of(&p, n) && overlap(s, span_of(n));
        });
    };
    // Link-local blocks are not in this list, so a range of such addresses alone gives 0.
    return hits(kReserved) || hits(kMcast) || hits(kBcast) || hits(kExperimental) || hits(kLoopback);
}

int32_t network_ip_address_range_usable_hosts_count(const network_ip_address_range_t *r) {
    Span s;
    if (!range_span(r, s)) return 0;
    return int32_t(span_count(s.lo.b, s.hi.b, s.lo.n));
}

int network_ip_address_range_iterator_by_ip_init(network_ip_address_range_iterator_t *it,
                                                 const network_ip_address_range_t *r) {
    // Only a valid range is accepted; getnext relies on next reaching the end by counting up.
    if (!it || !network_ip_address_range_is_valid(r)) return -1;
    // Also clears done, so an iterator that has run out can be started again.
    std::memset(it, 0, sizeof *it);
    it->range = *r;
    it->next = r->start;
    return 0;
}

int network_ip_address_range_iterator_by_ip_getnext(network_ip_address_range_iterator_t *it,
                                                    network_ip_address_t *a) {
    View v;
    // The iterator must have been set up before. Once done is set, each further call answers -1
    // and leaves a alone.
    if (!it || !a || it->done || !view(&it->next, v)) return -1;
    *a = it->next;
    if (addr_cmp(&it->next, &it->range.end) >= 0 || !increment(v.b, v.n))
        it->done = 1;
    else
        store(&it->next, it->next.version, v.b);
    return 0;
}

void network_ip_address_range_t_bswap(network_ip_address_range_t *r) {
    if (!r) return;
    network_ip_address_t_bswap(&r->start);
    network_ip_address_t_bswap(&r->end);
}

// ---- address-port pairs ----------------------------------------------------------

void network_ip_address_port_init(network_ip_address_port_t *v) {
    if (!v) return;
    zero(v);
    // The unset port is written on its own because it has its own constant, beside the zeroed
    // address.
    v->port = NETWORK_IP_PORT_UNSET;
}

int network_ip_parse_address_port(const char *text, network_ip_address_port_t *v) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !v) return -1;
        std::string_view s(text);
        std::string_view addr;
        size_t colon;
        if (!s.empty() && s[0] == '[') {
            size_t close = s.find(']');
            // The bracket must be followed directly by a colon; the length test comes first so
            // that s[close + 1] is not read past the end.
            if (close == std::string_view::npos || close + 1 >= s.size() || s[close + 1] != ':') return -1;
            // For "[2001:db8::1]:443" close is 12, so the address is the 11 characters from
            // position 1 and colon is 13.
            addr = s.substr(1, close - 1);
            colon = close + 1;
            if (addr.find(':') == std::string_view::npos) return -1;  // brackets are for IPv6 only
        } else {
            colon = s.find(':');
            // Without brackets exactly one colon is allowed. A bare IPv6 address has several and
            // is refused, as its last group could not be told from a port.
            if (colon == std::string_view::npos || s.find(':', colon + 1) != std::string_view::npos) return -1;
            addr = s.substr(0, colon);
        }
        network_ip_address_port_t r{};
        uint32_t port = 0;
        // parse_uint lets port 0 through, so the separate validity test is needed to refuse it. An
        // empty address fails in parse_addr.
        if (!parse_addr(addr, &r.address) || !parse_uint(s.substr(colon + 1), NETWORK_IP_PORT_MAX, port) ||
            !network_ip_port_is_valid(port))
            return -1;
        r.port = port;
        *v = r;
        return 0;
    });
}

// The buffer comes first here, unlike in the other stringize functions.
int network_ip_stringize_address_port(char *buffer, size_t size, const network_ip_address_port_t *v) {
    char a[kAddrText];
    if (!network_ip_address_port_is_valid(v) || !format_addr(&v->address, a)) {
        put(buffer, size, "");
        return -1;
    }
    char text[NETWORK_IP_ADDRESS_PORT_STR_SIZE];
    bool six = v->address.version == NETWORK_IP_VERSION_6;
    // IPv6 gets brackets so that the port's colon stands apart from those of the address, the same
    // form that the parser requires.
    std::snprintf(text, sizeof text, six ? "[%s]:%u" : "%s:%u", a, unsigned(v->port));
    return result(put(buffer, size, text));
}

int network_ip_address_port_is_valid(const network_ip_address_port_t *v) {
    // The address must be an IP address; a host name with a port is not valid here.
    return v && width(&v->address) && network_ip_port_is_valid(v->port);
}

int network_ip_address_port_cmp(const network_ip_address_port_t *a, const network_ip_address_port_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    int c = addr_cmp(&a->address, &b->address);
    // The port decides only between equal addresses.
    return c ? c : a->port == b->port ? 0 : a->port < b->port ? -1 : 1;
}

void network_ip_address_port_t_bswap(network_ip_address_port_t *v) {
    if (!v) return;
    network_ip_address_t_bswap(&v->address);
    // Unlike the address bytes, the port is stored as a machine-order number and has to be
    // swapped.
    v->port = swap32(v->port);
}

// ---- ports and port ranges ---------------------------------------------------------

void network_ip_port_init(network_ip_port_t *p) {
    if (p) *p = NETWORK_IP_PORT_UNSET;
}
// Port 0 is no usable single port, although a range may start at it.
int network_ip_port_is_valid(network_ip_port_t p) { return p >= 1 && p <= NETWORK_IP_PORT_MAX; }

void network_ip_port_range_init(network_ip_port_range_t *r) {
    if (r) r->first = r->last = NETWORK_IP_PORT_UNSET;
}
void network_ip_port_range_init_any(network_ip_port_range_t *r) {
    if (!r) return;
    // The widest range that port_range_valid accepts, and the one network_ip_port_range_is_any
    // looks for.
    r->first = 0;
    r->last = NETWORK_IP_PORT_MAX;
}

int network_ip_port_range_create(uint32_t first, uint32_t last, network_ip_port_range_t *r) {
    network_ip_port_range_t v{first, last};
    // r is written only when first <= last and last is within the limit.
    if (!r || !port_range_valid(&v)) return -1;
    *r = v;
    return 0;
}

int network_ip_port_range_parse(const char *text, network_ip_port_range_t *r) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !r) return -1;
        std::string_view s(text);
        size_t dash = s.find('-');
        uint32_t first = 0, last = 0;
        // Without a dash, dash is npos and the slice is the whole text. "-80" fails here because
        // the part in front of the dash is empty, and "80-" fails on the second number.
        if (!parse_uint(s.substr(0, dash), NETWORK_IP_PORT_MAX, first)) return -1;
        if (dash == std::string_view::npos)
            last = first;
        else if (!parse_uint(s.substr(dash + 1), NETWORK_IP_PORT_MAX, last))
            return -1;
        // Leaves the check of the order to create, so "90-80" is refused and r keeps its value.
        return network_ip_port_range_create(first, last, r);
    });
}

int network_ip_port_range_stringize(const network_ip_port_range_t *r, char *buffer, size_t size) {
    if (!port_range_valid(r)) {
        put(buffer, size, "");
        return -1;
    }
    char text[NETWORK_IP_PORT_RANGE_STR_SIZE];
    // A range of one port is written as a single number, which the parser reads back as the same
    // range.
    if (r->first == r->last)
        std::snprintf(text, sizeof text, "%u", unsigned(r->first));
    else
        std::snprintf(text, sizeof text, "%u-%u", unsigned(r->first), unsigned(r->last));
    return result(put(buffer, size, text));
}

int network_ip_port_range_is_valid(const network_ip_port_range_t *r) { return port_range_valid(r); }
int network_ip_port_range_is_any(const network_ip_port_range_t *r) {
    return r && r->first == 0 && r->last == NETWORK_IP_PORT_MAX;
}
int network_ip_port_range_is_default(const network_ip_port_range_t *r) {
    // Both ends must be unset, as network_ip_port_range_init leaves them.
    return r && r->first == NETWORK_IP_PORT_UNSET && r->last == NETWORK_IP_PORT_UNSET;
}
int network_ip_port_range_is_overlap(const network_ip_port_range_t *a, const network_ip_port_range_t *b) {
    // Both ends belong to a range, so 80-90 and 90-100 overlap at port 90. An invalid range
    // overlaps nothing.
    return port_range_valid(a) && port_range_valid(b) && a->first <= b->last && b->first <= a->last;
}
int network_ip_port_range_cmp(const network_ip_port_range_t *a, const network_ip_port_range_t *b) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    // Ordered by first port, then by last; the ranges need not be valid.
    if (a->first != b->first) return a->first < b->first ? -1 : 1;
    return a->last == b->last ? 0 : a->last < b->last ? -1 : 1;
}
int32_t network_ip_port_range_ports_count(const network_ip_port_range_t *r) {
    // Both ends count, so 80-90 gives 11 and a single port 1. An invalid range gives -1, which no
    // valid range can, since its count is at least 1.
    return port_range_valid(r) ? int32_t(r->last - r->first + 1) : -1;
}

}  // extern "C"
