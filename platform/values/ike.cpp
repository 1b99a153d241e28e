/*
 * Parses the space-separated name of an IKE subnet into its record, and holds the code-to-text
 * tables for IPsec and IKE settings. Each algorithm is listed once with its code, text and key
 * size; the enum tables are derived from that list at compile time, and the key-size lookups
 * search the same list, so the two can't drift apart. The exported parse and stringize functions
 * are thin calls into the shared enum helpers with the right table. Several IKE settings reuse the
 * IPsec tables, so an edit there shows in both.
 */
#include <charconv>
#include <iterator>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "zexconfig_ike.h"
#include "boundary.hpp"

namespace {

// Splits on spaces alone; runs of spaces and those at either end yield no empty words, and a tab
// counts as part of a word. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> w;
    while (!s.empty()) {
        size_t start = s.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        s.remove_prefix(start);
        size_t end = s.find(' ');
        // For the last word end is npos, and substr then takes all that remains.
        w.push_back(s.substr(0, end));
        if (end == std::string_view::npos) break;
        s.remove_prefix(end);
    }
    return w;
}

// The size includes the terminator, so a 16-byte field takes at most 15 characters. A longer word
// is refused, not cut, since a shortened name could match another one.
bool copy_word(char *field, size_t size, std::string_view w) {
    if (w.size() >= size) return false;
    memcpy(field, w.data(), w.size());
    field[w.size()] = '\0';
    return true;
}

}  // namespace

// Word order is gateway, side (l or r), subnet, then optionally protocol and port. For example,
// "gw1 l any tcp 443" sets gateway gw1, local 1, any 1, protocol tcp and port 443. A port can't be
// given without a protocol, because words are told apart by position.
extern "C" int ZEXconfig_ike_subnet_name_parse(const char *name, void *out) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!name || !out) return -1;
        const std::vector<std::string_view> w = words(name);
        if (w.size() < 3 || w.size() > 5) return -1;

        ZEXconfig_ike_subnet_t s;
        // Works on a copy that keeps the caller's header and clears everything after it, which
        // relies on hdr being the first member. Until the final copy back, a failure leaves the
        // caller's record as it was.
        memcpy(&s, out, sizeof s);
        memset(reinterpret_cast<char *>(&s) + sizeof s.hdr, 0, sizeof s - sizeof s.hdr);
        // Marks a port that wasn't given, since 0 is accepted as a written port.
        s.port = -1;
        if (!copy_word(s.gateway, sizeof s.gateway, w[0])) return -1;
        // For r, local keeps the zero from the clearing above.
        if (w[1] == "l") s.local = 1;
        else if (w[1] != "r") return -1;
        if (w[2] == "any") s.any = 1;
        else if (w[2] == "dynamic") s.dynamic = 1;
        else if (network_ip_parse_prefix(std::string(w[2]).c_str(), &s.prefix) != 0) return -1;
        if (w.size() >= 4 && !copy_word(s.protocol, sizeof s.protocol, w[3])) return -1;
        if (w.size() == 5) {
            uint32_t port = 0;
            auto [p, ec] = std::from_chars(w[4].data(), w[4].data() + w[4].size(), port);
            // Requires the number to fill the whole word: "80x" stops early and is refused, and so
            // is a sign. 70000 parses into 32 bits but fails the range test.
            if (ec != std::errc() || p != w[4].data() + w[4].size() || port > 65535) return -1;
            s.port = static_cast<int32_t>(port);
        }
        memcpy(out, &s, sizeof s);
        return 0;
    });
}

// ---- IPsec and IKE algorithms ----------------------------------------------

namespace {

// One algorithm; bits is the length of the whole key as supplied. For 3des that is 192, parity
// bits included, and for aes128gcm16 it is 128 + 32 = 160.
struct Algo {
    uint32_t code;
    const char *text;
    int bits;
};

// Code 0 is a real algorithm here and in kEnc, so zero can't serve as a mark for "not set".
constexpr Algo kAuth[] = {
    {0, "md5", 128},     {1, "md5_128", 128}, {2, "sha1", 160},    {3, "sha256", 256},    {4, "sha384", 384},
    {5, "sha512", 512},  {6, "aesxcbc", 128}, {7, "aescmac", 128}, {8, "sha256_96", 256},
};
// Counter, CCM and GCM modes carry their salt or nonce in the key: 32 bits
// for CTR and GCM, 24 for CCM.
constexpr Algo kEnc[] = {
    {0, "null", 0},            {1, "aes128", 128},        {2, "aes192", 192},        {3, "aes256", 256},
    {4, "3des", 192},          {5, "des", 64},            {6, "blowfish128", 128},   {7, "blowfish256", 256},
    {8, "aes128ctr", 160},     {9, "aes192ctr", 224},     {10, "aes256ctr", 288},    {11, "aes128ccm8", 152},
    {12, "aes192ccm8", 216},   {13, "aes256ccm8", 280},   {14, "aes128ccm12", 152},  {15, "aes192ccm12", 216},
    {16, "aes256ccm12", 280},  {17, "aes128ccm16", 152},  {18, "aes192ccm16", 216},  {19, "aes256ccm16", 280},
    {20, "aes128gcm8", 160},   {21, "aes192gcm8", 224},   {22, "aes256gcm8", 288},   {23, "aes128gcm12", 160},
    {24, "aes192gcm12", 224},  {25, "aes256gcm12", 288},  {26, "aes128gcm16", 160},  {27, "aes192gcm16", 224},
    {28, "aes256gcm16", 288},  {29, "camellia128", 128},  {30, "camellia192", 192},  {31, "camellia256", 256},
    {32, "camellia128ctr", 160}, {33, "camellia192ctr", 224}, {34, "camellia256ctr", 288},
    {35, "chacha20poly1305", 288},
};

// Copies code and text and drops the key size. The array is wrapped in a struct because a function
// can't return a bare array. The results are kept as namespace constants, since the exported
// tables point into them.
template <size_t N>
constexpr auto entries_of(const Algo (&a)[N]) {
    struct Table {
        ZEXconfig_enum_entry_t e[N];
    } t{};
    for (size_t i = 0; i < N; ++i) t.e[i] = {a[i].code, a[i].text};
    return t;
}
constexpr auto kAuthEntries = entries_of(kAuth);
constexpr auto kEncEntries = entries_of(kEnc);
// These enums count from 1, unlike the algorithm lists.
constexpr ZEXconfig_enum_entry_t kIdTypes[] = {{1, "any"},     {2, "ipv4"},    {3, "dns"},
                                              {4, "keyid"},   {5, "network"}, {6, "email"}};
constexpr ZEXconfig_enum_entry_t kVpnModes[] = {{1, "policy-based"}, {2, "route-based"}};
constexpr ZEXconfig_enum_entry_t kVersions[] = {{1, "v1-only"}, {2, "v2-only"}};
constexpr ZEXconfig_enum_entry_t kCriteria[] = {{1, "by-request"}, {2, "route"}, {3, "immediate"}};
constexpr ZEXconfig_enum_table_t kVersionsT = {kVersions, std::size(kVersions)}, kCriteriaT = {kCriteria, std::size(kCriteria)};
constexpr ZEXconfig_enum_entry_t kProtocols[] = {{1, "ah"}, {2, "esp"}};
// The code is not the group number: group 14 has code 4, and code 14 is group 19. Callers must go
// through the text to get the number.
constexpr ZEXconfig_enum_entry_t kDhGroups[] = {
    {1, "1"},   {2, "2"},   {3, "5"},   {4, "14"},  {5, "15"},  {6, "16"},  {7, "17"},
    {8, "18"},  {9, "22"},  {10, "23"}, {11, "24"}, {12, "25"}, {13, "26"}, {14, "19"},
    {15, "20"}, {16, "21"}, {17, "27"}, {18, "28"}, {19, "29"}, {20, "30"}, {21, "31"},
};

// Compares codes and does not index by them, so the order of rows is free. Unknown codes give -1
// because 0 is the true size for null encryption.
template <size_t N>
int bits_of(const Algo (&a)[N], uint32_t code) {
    for (const Algo &x : a)
        if (x.code == code) return x.bits;
    return -1;
}

}  // namespace

extern "C" {

// The count comes from the source list, which has the same length as the derived array.
const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_authentication_algorithm = {kAuthEntries.e, std::size(kAuth)};
const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_encryption_algorithm = {kEncEntries.e, std::size(kEnc)};
const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_protocol = {kProtocols, std::size(kProtocols)};
const ZEXconfig_enum_table_t ZEXconfig_enum_ike_dh_group = {kDhGroups, std::size(kDhGroups)};
const ZEXconfig_enum_table_t ZEXconfig_enum_ike_gateway_id_type = {kIdTypes, std::size(kIdTypes)};
const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_vpn_mode = {kVpnModes, std::size(kVpnModes)};

// Returns the value itself, not a status with an output argument as the macro-made parsers do. The
// values run from 1 to 6, so -1 can't be mistaken for one.
int ike_gateway_id_type_parse(const char *text) {
    uint32_t v = 0;
    return ZEXconfig_enum_parse(&ZEXconfig_enum_ike_gateway_id_type, text, &v) == 0 ? static_cast<int>(v) : -1;
}
const char *ike_gateway_id_type_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_ike_gateway_id_type, value);
}

// Makes a parse and stringize pair for one table. Parse takes text before value, while the shared
// helper wants the table first.
#define IPSEC_ENUM(name, table)                                                                           \
    int ZEXconfig_##name##_parse(const char *text, uint32_t *value) { return ZEXconfig_enum_parse(&table, text, value); } \
    const char *ZEXconfig_##name##_stringize(uint32_t value) { return ZEXconfig_enum_stringize(&table, value); }
IPSEC_ENUM(ipsec_authentication_algorithm, ZEXconfig_enum_ipsec_authentication_algorithm)
IPSEC_ENUM(ipsec_encryption_algorithm, ZEXconfig_enum_ipsec_encryption_algorithm)
IPSEC_ENUM(ipsec_protocol, ZEXconfig_enum_ipsec_protocol)
IPSEC_ENUM(ipsec_vpn_mode, ZEXconfig_enum_ipsec_vpn_mode)
#undef IPSEC_ENUM

const char *ZEXconfig_ike_proposal_authentication_algorithm_stringize(uint32_t value) {
    return ZEXconfig_ipsec_authentication_algorithm_stringize(value);
}
const char *ZEXconfig_ike_proposal_encryption_algorithm_stringize(uint32_t value) {
    return ZEXconfig_ipsec_encryption_algorithm_stringize(value);
}
const char *ZEXconfig_ike_proposal_dh_group_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&ZEXconfig_enum_ike_dh_group, value);
}
// Gateway mode shares the VPN mode table, so 1 reads as policy-based and 2 as route-based.
const char *ZEXconfig_ike_gateway_mode_stringize(uint32_t value) { return ZEXconfig_ipsec_vpn_mode_stringize(value); }
const char *ZEXconfig_ike_gateway_version_stringize(uint32_t value) { return ZEXconfig_enum_stringize(&kVersionsT, value); }
const char *ZEXconfig_ipsec_vpn_ike_establish_criteria_stringize(uint32_t value) {
    return ZEXconfig_enum_stringize(&kCriteriaT, value);
}
// Code 28, aes256gcm16, gives 256 + 32 = 288; code 36 is not in the list and gives -1.
int ZEXconfig_get_enc_algo_key_size_in_bits(uint32_t algorithm) { return bits_of(kEnc, algorithm); }
// The key size, not the length of the truncated tag: sha256_96 gives 256.
int ZEXconfig_get_auth_algo_key_size_in_bits(uint32_t algorithm) { return bits_of(kAuth, algorithm); }

}  // extern "C"
