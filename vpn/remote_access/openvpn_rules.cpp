// The TLS and cipher rules of OpenVPN: one refusal, and warnings on the system
// log that refuse nothing.
#include "zexconfig/vpn_remote_access.h"

#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"

namespace {

// Numbering starts at 1 here and in the tunnel table, so a zeroed field means "not chosen yet".
// The server's enable check relies on that and refuses a protocol or tunnel of 0.
constexpr zex::enums::Entry kProtocols[] = {{1, "tcp"}, {2, "udp"}};
constexpr zex::enums::Entry kTunnels[] = {{ZEXCONFIG_OPENVPN_TUNNEL_IP, "ip"}, {ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET, "ethernet"}};
// The numbers are used directly elsewhere: small_block tests 1 and 5 to 8, and
// check_encryption_algorithm takes 0 as no cipher. Renumbering an entry means changing both.
constexpr zex::enums::Entry kCiphers[] = {
    {0, "none"},  {1, "blowfish128"}, {2, "aes128"},      {3, "aes192"},      {4, "aes256"},
    {5, "des"},   {6, "des-ede"},     {7, "desx"},        {8, "3des"},        {9, "camellia128"},
    {10, "camellia192"}, {11, "camellia256"}, {12, "seed"},
};
// Unlike the ciphers, `none` is 1 here and 0 is md5, so a zeroed digest field would select md5
// rather than nothing.
constexpr zex::enums::Entry kDigests[] = {
    {0, "md5"},           {1, "none"},           {2, "rsa-md5"},     {3, "sha"},         {4, "rsa-sha"},
    {5, "rsa-sha1"},      {6, "rsa-sha1-2"},     {7, "dsa-sha"},     {8, "dsa-sha1"},    {9, "dsa-sha1-old"},
    {10, "mdc2"},         {11, "dsa"},           {12, "ripemd160"},  {13, "rsa-ripemd160"}, {14, "md4"},
    {15, "rsa-md4"},      {16, "rsa-mdc2"},      {17, "ecdsa-with-sha1"}, {18, "rsa-sha-256"}, {19, "rsa-sha-384"},
    {20, "rsa-sha-512"},  {21, "rsa-sha-224"},   {22, "sha1"},       {23, "sha-256"},    {24, "sha-384"},
    {25, "sha-512"},      {26, "sha-224"},       {27, "whirlpool"},
};

// Warnings of these rules go to the system log when the system module asks
// for them.
bool warnings_wanted() { return SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0) != 0; }

// The ciphers whose 64-bit block opens the way to birthday attacks:
// blowfish128, des, des-ede, desx, 3des.
bool small_block(uint32_t cipher) { return cipher == 1 || (cipher >= 5 && cipher <= 8); }

}  // namespace

extern "C" {
// These four tables are the single source of the names; the server code points its parse and
// stringize descriptions at them.
const ZEXconfig_enum_table_t ZEXconfig_openvpn_protocols = zex::enums::table(kProtocols);
const ZEXconfig_enum_table_t ZEXconfig_openvpn_tunnels = zex::enums::table(kTunnels);
const ZEXconfig_enum_table_t ZEXconfig_openvpn_ciphers = zex::enums::table(kCiphers);
const ZEXconfig_enum_table_t ZEXconfig_openvpn_digests = zex::enums::table(kDigests);
}

// The caller passes the number that means `none`. Servers pass 1, so algorithm 1 gives -1 with a
// message, while 23 (sha-256) gives 0.
extern "C" int check_authentication_algorithm(const char *name, uint32_t algorithm, uint32_t none,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {err, "err"}})) return -1;
    if (algorithm != none) return 0;
    zex::err::write(err, "check OpenVPN '%s': configure authentication algorithm first. Specified 'none' is not valid for "
                         "TLS enable",
                    name);
    return -1;
}

// `ta` must be a terminated string, with an empty one meaning no key is set. The result is 0 with
// or without the warning, so a missing key never stops a server from being enabled.
extern "C" int check_certificate_ta(const char *name, const char *ta) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {ta, "certificate_ta"}})) return -1;
    // The format puts the three literals into a prefix, so the line starts with "%SYS-W-EVENT:
    // WARNING!!!".
    if (!ta[0] && warnings_wanted())
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! check OpenVPN '%s': TLS is enabled. Configure crypto ta", "SYS",
                       "W", "EVENT", name);
    return 0;
}

// Any non-zero value counts as on. The name is tested first, so a null name gives -1 even when
// warnings are switched off.
extern "C" int check_compression(const char *name, uint8_t compression) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return -1;
    if (compression && warnings_wanted())
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! check OpenVPN '%s': compression has been used in the past to break "
                       "encryption. Allowing compression leads to attacks that break encryption",
                       "SYS", "W", "EVENT", name);
    return 0;
}

// At most one warning comes out: cipher 0 gets the unencrypted text, 7 (desx) the small-block
// text, and 4 (aes256) none.
extern "C" int check_encryption_algorithm(const char *name, uint32_t cipher) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}})) return -1;
    // Everything below only logs, so there is nothing left to decide once warnings are off.
    if (!warnings_wanted()) return 0;
    if (cipher == 0)
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! check OpenVPN '%s': encryption algorithm is 'none'. This leads to "
                       "unencrypted data transfer",
                       "SYS", "W", "EVENT", name);
    else if (small_block(cipher))
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! check OpenVPN '%s': encryption algorithm with block size less than 128 is "
                       "used. This allows attacks like SWEET32. Mitigate by using an encryption\nalgorithm with a larger "
                       "block size (e.g. aes256)",
                       "SYS", "W", "EVENT", name);
    return 0;
}

