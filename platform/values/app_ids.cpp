// Application ids and content-filtering codes: one table each of
// (code, text).
#include <cstring>

#include "zexconfig_app_ids.h"
#include "enum_table.hpp"

namespace {

// The code is what a value holds and the text is what is read and printed, so changing a code
// changes the meaning of values already held. The codes run from 1 to 132 without gaps or repeats,
// and 0 is not used. Spellings that look alike have codes of their own, such as "ip-in-ip" 75 and
// "ipip" 76, so they compare as different applications.
constexpr zex::enums::Entry kApps[] = {
    {1, "http"},       {2, "https"},     {3, "ftp"},       {4, "ssh"},        {5, "telnet"},    {6, "dns"},
    {7, "smtp"},       {8, "pop3"},      {9, "imap"},      {10, "ntp"},       {11, "snmp"},     {12, "sip"},
    {13, "rtsp"},      {14, "bittorrent"}, {15, "edonkey"}, {16, "skype"},    {17, "telegram"}, {18, "whatsapp"},
    {19, "youtube"},   {20, "netflix"},  {21, "facebook"}, {22, "instagram"}, {23, "twitter"},  {24, "tiktok"},
    {25, "openvpn"},   {26, "wireguard"}, {27, "ipsec"},   {28, "rdp"},       {29, "vnc"},      {30, "smb"},
    {31, "ldap"},      {32, "radius"},   {33, "tftp"},     {34, "mysql"},     {35, "postgresql"}, {36, "steam"},
    // The applications that stored configurations name, of this format and of
    // the older ones the upgrade steps rename or retire.
    {37, "ajp"}, {38, "amazon-video"}, {39, "apple-app-store"}, {40, "apple-push"}, {41, "apple-store"},
    {42, "applejuice"}, {43, "avi"}, {44, "ayiya"}, {45, "battlefield"}, {46, "cisco-sccp"}, {47, "cisco-skinny"},
    {48, "citrix"}, {49, "citrix-online"}, {50, "csgo"}, {51, "directconnect"}, {52, "epp"},
    {53, "facebook-messenger"}, {54, "facebook-voip"}, {55, "facebook-zero"}, {56, "fasttrack"}, {57, "filetopia"},
    {58, "flash"}, {59, "gmail"}, {60, "google-docs"}, {61, "google-drive"}, {62, "google-gmail"},
    {63, "google-hangout"}, {64, "google-meet"}, {65, "google-play"}, {66, "google-plus"}, {67, "google-services"},
    {68, "hangout-duo"}, {69, "hep"}, {70, "hotmail"}, {71, "hotspot-shield"}, {72, "hotspotshield"},
    {73, "http-download"}, {74, "imo"}, {75, "ip-in-ip"}, {76, "ipip"}, {77, "jabber"}, {78, "linkedin"},
    {79, "lotus-notes"}, {80, "lotusnotes"}, {81, "lync"}, {82, "memcached"}, {83, "messenger"},
    {84, "microsoft-365"}, {85, "microsoft-netlogon"}, {86, "microsoft-onedrive"}, {87, "microsoft-outlook"},
    {88, "microsoft-scms"}, {89, "microsoft365"}, {90, "mining"}, {91, "mpeg"}, {92, "ms-netlogon"},
    {93, "ms-onedrive"}, {94, "ms-outlook"}, {95, "ms-sms"}, {96, "msn"}, {97, "nest-log-sink"}, {98, "nintendo"},
    {99, "office365"}, {100, "oggvorbis"}, {101, "openft"}, {102, "oscar"}, {103, "pando-media-booster"},
    {104, "pcanywhere"}, {105, "playstation"}, {106, "playstore"}, {107, "ps-vue"}, {108, "quake"},
    {109, "quicktime"}, {110, "redis"}, {111, "resp"}, {112, "shoutcast"}, {113, "signal"}, {114, "skype-call"},
    {115, "skype-teams"}, {116, "smbv23"}, {117, "soulseek"}, {118, "soundcloud"}, {119, "ssl"}, {120, "ssl-no-cert"},
    {121, "stealthnet"}, {122, "tls"}, {123, "unencrypted-jabber"}, {124, "webm"}, {125, "whatsapp-call"},
    {126, "whatsapp-files"}, {127, "whatsappvoice"}, {128, "windows-media"}, {129, "x-twitter"}, {130, "zabbix"},
    {131, "zeromq"}, {132, "zoom"},
};
// Built at compile time over the array above, which must therefore keep its static lifetime.
constexpr ZEXconfig_enum_table_t kAppTable = zex::enums::table(kApps);
// Stored files name the vendor "kaspersky-lab"; "kl", the word this library
// printed before, still reads as the same vendor.
constexpr zex::enums::Entry kVendors[] = {{1, "kaspersky-lab"}, {1, "kl"}};
// Both words share code 1, so either one parses to the same vendor. Which word is printed for 1
// depends on the entry the lookup settles on, so the order of the two should not be changed
// without looking at ZEXconfig_enum_stringize.
constexpr ZEXconfig_enum_table_t kVendorTable = zex::enums::table(kVendors);
// These codes are a numbering of their own: 12 is "software" here but "sip" among the
// applications. A code therefore means something only together with its table. They run from 1 to
// 18, with 0 unused.
constexpr zex::enums::Entry kCategories[] = {
    {1, "adult"},    {2, "gambling"}, {3, "games"},   {4, "news"},      {5, "social-networks"}, {6, "shopping"},
    {7, "malware"},  {8, "phishing"}, {9, "advertising"}, {10, "chat"}, {11, "video"},          {12, "software"},
    {13, "weapons"}, {14, "drugs"},   {15, "violence"}, {16, "anonymizers"}, {17, "banks"},     {18, "education"},
};
constexpr ZEXconfig_enum_table_t kCategoryTable = zex::enums::table(kCategories);

}  // namespace

extern "C" {

// Returns the id itself, so failure has no separate status: a null or unknown text gives
// ZEXCONFIG_OBJECT_GROUP_APP_NONE, and callers must test for that value. "dns" gives 6.
uint32_t ZEXconfig_object_group_app_parse(const char *text) {
    uint32_t id;
    // The null test comes first, and id is read only when the parse has filled it.
    return text && ZEXconfig_enum_parse(&kAppTable, text, &id) == 0 ? id : ZEXCONFIG_OBJECT_GROUP_APP_NONE;
}
const char *ZEXconfig_object_group_app_stringize(uint32_t id) { return ZEXconfig_enum_stringize(&kAppTable, id); }

// Unlike the application parser, it reports success by 0 and hands the code out through id.
int ZEXconfig_object_group_cf_vendor_parse(const char *text, void *id) {
    uint32_t v;
    if (!text || !id || ZEXconfig_enum_parse(&kVendorTable, text, &v) != 0) return -1;
    // The target is untyped, so the code is copied as four bytes: the caller must provide that
    // much room, but no alignment. Nothing is written when the text is null or unknown.
    memcpy(id, &v, sizeof v);
    return 0;
}
const char *ZEXconfig_object_group_cf_vendor_stringize(uint32_t vendor) {
    return ZEXconfig_enum_stringize(&kVendorTable, vendor);
}
// The code is stored directly by ZEXconfig_enum_parse, not through a local copy as for the vendor.
// Every failure is folded into -1.
int ZEXconfig_object_group_cf_category_kl_parse(const char *text, uint32_t *category) {
    return text && category && ZEXconfig_enum_parse(&kCategoryTable, text, category) == 0 ? 0 : -1;
}
// Takes a pointer to the code where the vendor and application functions take the code itself; a
// null pointer gives a null text.
const char *ZEXconfig_object_group_cf_category_kl_stringize(const uint32_t *category) {
    return category ? ZEXconfig_enum_stringize(&kCategoryTable, *category) : nullptr;
}

}  // extern "C"
