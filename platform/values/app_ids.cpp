// Application ids and content-filtering codes: one table each of
// (code, text).
#include <cstring>

#include "zexconfig_app_ids.h"
#include "enum_table.hpp"

namespace {

constexpr zex::enums::Entry kApps[] = {
    {1, "http"},       {2, "https"},     {3, "ftp"},       {4, "ssh"},        {5, "telnet"},    {6, "dns"},
    {7, "smtp"},       {8, "pop3"},      {9, "imap"},      {10, "ntp"},       {11, "snmp"},     {12, "sip"},
    {13, "rtsp"},      {14, "bittorrent"}, {15, "edonkey"}, {16, "skype"},    {17, "telegram"}, {18, "whatsapp"},
    {19, "youtube"},   {20, "netflix"},  {21, "facebook"}, {22, "instagram"}, {23, "twitter"},  {24, "tiktok"},
    {25, "openvpn"},   {26, "wireguard"}, {27, "ipsec"},   {28, "rdp"},       {29, "vnc"},      {30, "smb"},
    {31, "ldap"},      {32, "radius"},   {33, "tftp"},     {34, "mysql"},     {35, "postgresql"}, {36, "steam"},
};
constexpr ZEXconfig_enum_table_t kAppTable = zex::enums::table(kApps);
constexpr zex::enums::Entry kVendors[] = {{1, "kl"}};
constexpr ZEXconfig_enum_table_t kVendorTable = zex::enums::table(kVendors);
constexpr zex::enums::Entry kCategories[] = {
    {1, "adult"},    {2, "gambling"}, {3, "games"},   {4, "news"},      {5, "social-networks"}, {6, "shopping"},
    {7, "malware"},  {8, "phishing"}, {9, "advertising"}, {10, "chat"}, {11, "video"},          {12, "software"},
    {13, "weapons"}, {14, "drugs"},   {15, "violence"}, {16, "anonymizers"}, {17, "banks"},     {18, "education"},
};
constexpr ZEXconfig_enum_table_t kCategoryTable = zex::enums::table(kCategories);

}  // namespace

extern "C" {

uint32_t ZEXconfig_object_group_app_parse(const char *text) {
    uint32_t id;
    return text && ZEXconfig_enum_parse(&kAppTable, text, &id) == 0 ? id : ZEXCONFIG_OBJECT_GROUP_APP_NONE;
}
const char *ZEXconfig_object_group_app_stringize(uint32_t id) { return ZEXconfig_enum_stringize(&kAppTable, id); }

int ZEXconfig_object_group_cf_vendor_parse(const char *text, void *id) {
    uint32_t v;
    if (!text || !id || ZEXconfig_enum_parse(&kVendorTable, text, &v) != 0) return -1;
    memcpy(id, &v, sizeof v);
    return 0;
}
const char *ZEXconfig_object_group_cf_vendor_stringize(uint32_t vendor) {
    return ZEXconfig_enum_stringize(&kVendorTable, vendor);
}
int ZEXconfig_object_group_cf_category_kl_parse(const char *text, uint32_t *category) {
    return text && category && ZEXconfig_enum_parse(&kCategoryTable, text, category) == 0 ? 0 : -1;
}
const char *ZEXconfig_object_group_cf_category_kl_stringize(const uint32_t *category) {
    return category ? ZEXconfig_enum_stringize(&kCategoryTable, *category) : nullptr;
}

}  // extern "C"
