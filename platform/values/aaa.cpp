// Access-control values: SHA-512 crypt password hashes, AAA method lists,
// reserved account names, command-line modes and two small enumerations.
#include "zexconfig_aaa.h"

#include <cjson/cJSON.h>
#include <crypt.h>
#include <sodium.h>

#include <cstring>
#include <memory>
#include <string>

#include "enum_table.hpp"
#include "zex_syslog.h"
#include "boundary.hpp"

namespace {

using Hash = ZEXconfig_password_hash_t;
// Serves twice: as the prefix a setting must carry and as the prefix from which a new salt is
// generated, so both sides move together if it changes.
constexpr const char kScheme[] = "$6$";

// ---- hashes -------------------------------------------------------------------

// crypt_rn of the clear text under the setting, into data; null when the
// setting is not a SHA-512 crypt one or crypt refuses it.
const char *sha512_crypt(const char *clear, const char *setting, crypt_data *data) {
    // sizeof counts the terminator, so one is taken off and just the three prefix characters are
    // compared. The setting may also be a whole stored hash, as crypt reads only the scheme and
    // salt at its front.
    if (strncmp(setting, kScheme, sizeof kScheme - 1) != 0) return nullptr;
    // The result points into data, so it lives no longer than data does and is gone once data is
    // wiped.
    const char *out = crypt_rn(clear, setting, data, sizeof *data);
    // crypt may report failure by a text that starts with '*' rather than by null; asking for '$'
    // turns both into null.
    return out && out[0] == '$' ? out : nullptr;
}

// Constant-time equality of two texts of the same length.
bool same_text(const char *a, const char *b) {
    // sodium_memcmp reads la bytes of both texts, so the lengths must be found equal first. Its
    // time does not tell where the first difference lies.
    const size_t la = strlen(a), lb = strlen(b);
    return la == lb && sodium_memcmp(a, b, la) == 0;
}

// Whether the clear text hashes to the crypt text.
bool matches(const char *clear, const char *crypt_text) {
    // The work area is large, so it goes on the heap, and make_unique zeroes it as crypt expects.
    // The allocation can throw, which is why the exported callers run inside zex::boundary.
    auto data = std::make_unique<crypt_data>();
    // The stored text is its own setting: hashing the right password under the same salt gives the
    // same text again.
    const char *out = sha512_crypt(clear, crypt_text, data.get());
    const bool ok = out && same_text(out, crypt_text);
    // The work area holds traces of the password. The wipe must follow the comparison, because out
    // points into it.
    sodium_memzero(data.get(), sizeof *data);
    return ok;
}

// ---- method lists ---------------------------------------------------------------

struct Kind {
    // Slots in a list of this kind; each slot is a 32-bit code, so a list takes 4 * count bytes.
    uint32_t count;
    // A null name marks a code this kind does not have. The same code can mean different methods:
    // 2 is "radius" for the first row and "tacacs" for the third.
    const char *names[5];  // by code; [0] is the empty slot
    bool zero_ends;        // an empty slot ends the list
};
// The row number is the kind's value, so the rows and the ZEXconfig_aaa_kind_ constants must stay
// in the same order.
constexpr Kind kKinds[] = {
    {4, {"none", "local", "radius", "tacacs", "ldap"}, true},
    {4, {"none", "enable", "radius", "tacacs", "ldap"}, true},
    {2, {"none", "local", "tacacs", nullptr, nullptr}, true},
    {2, {"none", "radius", "tacacs", nullptr, nullptr}, false},
    {1, {"none", "tacacs", nullptr, nullptr, nullptr}, false},
};
// The 5 here is the number of rows above; a new kind needs both changed.
const Kind *kind_of(int kind) { return kind >= 0 && kind < 5 ? &kKinds[kind] : nullptr; }

// Reads slot i by memcpy, so the list needs no alignment. The index is not checked: callers keep i
// below the kind's count.
uint32_t code_at(const void *methods, uint32_t i) {
    uint32_t c;
    memcpy(&c, static_cast<const uint8_t *>(methods) + 4 * i, 4);
    return c;
}
// Finds a name's code within one kind. "none" is a real entry and gives 0, so failure has to be
// -1.
int code_of(const Kind &k, const char *name) {
    for (uint32_t c = 0; c < 5; ++c)
        if (k.names[c] && strcmp(k.names[c], name) == 0) return static_cast<int>(c);
    return -1;
}

// Checks a list slot by slot: each code must be one the kind has, and none may occur twice. For
// the first kind {1, 2, 0, 3} passes, because the empty slot ends the list and the 3 is not looked
// at, while {1, 1, 0, 0} fails. An empty list passes.
int is_valid(int kind, const void *methods) {
    const Kind *k = kind_of(kind);
    if (!k || !methods) return 0;
    bool seen[5] = {};
    for (uint32_t i = 0; i < k->count; ++i) {
        const uint32_t c = code_at(methods, i);
        if (c == 0) {
            if (k->zero_ends) break;
            // Here an empty slot is a gap, and the slots after it still count: {0, 2} is checked
            // to the end.
            continue;
        }
        // The range test comes first, as c then indexes both names and seen, which have five
        // places.
        if (c >= 5 || !k->names[c] || seen[c]) return 0;
        seen[c] = true;
    }
    return 1;
}

// The kind is used as an index unchecked, so only the fixed kind constants may be passed, as the
// wrappers below do. All-zero slots are the empty list.
void init_methods(int kind, void *methods) {
    if (methods) memset(methods, 0, 4 * kKinds[kind].count);
}

// ---- reserved names and modes --------------------------------------------------

constexpr const char *kSystemUsers[] = {"root",   "daemon", "bin",    "sys",     "sync",   "games", "man",
                                        "lp",     "mail",   "news",   "uucp",    "proxy",  "www-data",
                                        "backup", "list",   "irc",    "nobody",  "sshd",   "messagebus",
                                        "ntp",    "remote", "systemd-network", "_apt"};
// Matched exactly and with regard to case, like the user names above.
constexpr const char *kSystemGroups[] = {"root", "daemon", "bin",  "sys",   "adm",   "tty",     "disk",  "lp",
                                         "mail", "news",   "uucp", "man",   "proxy", "kmem",    "dialout", "wheel",
                                         "sudo", "audio",  "video", "users", "nogroup", "shadow", "utmp", "staff"};
// The array length is deduced, so a name can be added to either list without touching a count.
template <size_t N>
int listed(const char *const (&names)[N], const char *name) {
    if (!name) return 0;
    for (const char *n : names)
        if (strcmp(n, name) == 0) return 1;
    return 0;
}

// Code 0 is a real mode, "exec", so it cannot stand for failure in the functions that use this
// table.
constexpr zex::enums::Entry kModes[] = {
    {0, "exec"},          {1, "config"},        {2, "interface"},  {3, "router"},   {4, "line"},
    {5, "vlan"},          {6, "policy-map"},    {7, "class-map"},  {8, "route-map"}, {9, "ip-access-list"},
    {10, "object-group"}, {11, "security-zone"}, {12, "crypto"},   {13, "tunnel"},  {14, "bgp"},
};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);

// Codes start at 1, so a zeroed field names no usage.
constexpr zex::enums::Entry kUsage[] = {{1, "all"},         {2, "aaa"},  {3, "authentication"},
                                        {4, "accounting"},  {5, "pptp"}, {6, "l2tp"}};
constexpr ZEXconfig_enum_table_t kUsageT = zex::enums::table(kUsage);
// Carries, besides the table, the name to report under and the message for an unknown word. The
// format takes five strings; "%%" prints a plain percent sign.
constexpr zex::enums::Enum kUsageE{&kUsageT, "ZEXconfig_access_radius_server_usage_parse",
                                   "%%%s-%s-%s: <%s> unknown RADIUS server usage '%s'"};
constexpr zex::enums::Entry kScope[] = {{0, "subtree"}, {1, "onelevel"}};
constexpr ZEXconfig_enum_table_t kScopeT = zex::enums::table(kScope);
// Only the table is given, since no parse function here uses this enumeration.
constexpr zex::enums::Enum kScopeE{&kScopeT};

}  // namespace

extern "C" {

// sodium_memzero is used because a plain memset of memory that is not read again may be dropped by
// the compiler.
void ZEXconfig_init_hash(void *hash) {
    if (hash) sodium_memzero(hash, sizeof(Hash));
}

// Leaves the hash and its format in place, so password checks still work afterwards; a later
// comparison can then no longer use this side's clear text.
void ZEXconfig_hash_wipe_clear(void *hash) {
    if (hash) sodium_memzero(static_cast<Hash *>(hash)->clear, ZEXCONFIG_HASH_CLEAR_SIZE);
}

// Stores a ready-made hash and drops any clear text. The length is checked before the old value is
// wiped, so a text that is too long changes nothing. The text must not point into the same hash,
// as the wipe comes before the copy. The scheme is not looked at here; matches() refuses any but
// "$6$".
int ZEXconfig_hash_set_crypt(void *hash, const char *crypt_text) {
    if (!hash || !crypt_text) return -1;
    const size_t n = strnlen(crypt_text, ZEXCONFIG_HASH_TEXT_SIZE);
    if (n >= ZEXCONFIG_HASH_TEXT_SIZE) return -1;
    Hash *h = static_cast<Hash *>(hash);
    ZEXconfig_init_hash(h);
    // The terminator is not copied: the wipe has left zeros behind the n bytes, and n is below the
    // array size.
    memcpy(h->crypt, crypt_text, n);
    // An empty text is accepted and leaves format 0, the state after init.
    h->format = n ? 1 : 0;
    return 0;
}

// cJSON_IsString answers false for null too, so a missing item ends in -1 with the hash unchanged.
int ZEXconfig_deserialize_hash(const cJSON *item, void *hash) {
    return cJSON_IsString(item) ? ZEXconfig_hash_set_crypt(hash, item->valuestring) : -1;
}

// Hashes a new password under a fresh random salt and keeps both the hash and the clear text. The
// hash is written only once crypt has succeeded, so each failure leaves the old value. The
// password must not point into the hash itself, which is wiped before the copy.
int ZEXconfig_hash_set_password(void *hash, const char *clear) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!hash || !clear) return -1;
        const size_t n = strnlen(clear, ZEXCONFIG_HASH_CLEAR_SIZE);
        // strnlen stops at the limit, so n equal to the size means there is no room for the
        // terminator.
        if (n == 0 || n >= ZEXCONFIG_HASH_CLEAR_SIZE) return -1;
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        // A count of 0 asks for the scheme's default cost, and null random bytes let the library
        // fetch its own from the system.
        if (!crypt_gensalt_rn(kScheme, 0, nullptr, 0, setting, sizeof setting)) return -1;
        auto data = std::make_unique<crypt_data>();
        const char *out = sha512_crypt(clear, setting, data.get());
        int rc = -1;
        if (out && strlen(out) < ZEXCONFIG_HASH_TEXT_SIZE) {
            Hash *h = static_cast<Hash *>(hash);
            ZEXconfig_init_hash(h);
            h->format = 1;
            memcpy(h->crypt, out, strlen(out));
            // The clear text is kept for ZEXconfig_hash_cmp, which needs it to compare across
            // salts; ZEXconfig_hash_wipe_clear removes it.
            memcpy(h->clear, clear, n);
            rc = 0;
        }
        // Wiped only after the copy, because out points into this area.
        sodium_memzero(data.get(), sizeof *data);
        return rc;
    });
}

// Answers 1 for a match and 0 for everything else, null arguments included.
int ZEXconfig_hash_check_password(const void *hash, const char *clear) {
    return zex::boundary(__func__, 0, [&]() -> int {
        if (!hash || !clear) return 0;
        const Hash *h = static_cast<const Hash *>(hash);
        // The terminator is looked for within the array before any string function reads it. An
        // empty hash matches no password.
        if (!memchr(h->crypt, 0, sizeof h->crypt) || !h->crypt[0]) return 0;
        return matches(clear, h->crypt) ? 1 : 0;
    });
}

// Gives 0 for equal, 1 for different and -1 for a null argument; it does not order. Example: a
// stored hash with salt A and a new entry of the same password with salt B have different texts,
// but hashing the new clear text under A gives the stored text, so the result is 0.
int ZEXconfig_hash_cmp(const void *a, const void *b) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!a || !b) return -1;
        const Hash *x = static_cast<const Hash *>(a), *y = static_cast<const Hash *>(b);
        if (!memchr(x->crypt, 0, sizeof x->crypt) || !memchr(y->crypt, 0, sizeof y->crypt)) return 1;
        // Clear text counts as present only if it is terminated within its array and not empty.
        const bool cx = memchr(x->clear, 0, sizeof x->clear) && x->clear[0];
        const bool cy = memchr(y->clear, 0, sizeof y->clear) && y->clear[0];
        // Two values without a hash are equal, whatever their clear text.
        if (!x->crypt[0] && !y->crypt[0]) return 0;
        // A newly entered password carries a fresh salt: compare it through the
        // stored hash's own setting.
        if (cy && x->crypt[0]) return matches(y->clear, x->crypt) ? 0 : 1;
        // The same the other way round, reached when b brings no clear text or a has no hash to
        // compare with.
        if (cx && y->crypt[0]) return matches(x->clear, y->crypt) ? 0 : 1;
        // Without usable clear text only identical hash texts count as equal; one password under
        // two salts then reads as different.
        return same_text(x->crypt, y->crypt) ? 0 : 1;
    });
}

// Lets a caller size its buffer as 4 * count bytes; an unknown kind gives 0.
uint32_t ZEXconfig_aaa_methods_count(int kind) {
    const Kind *k = kind_of(kind);
    return k ? k->count : 0;
}
void ZEXconfig_aaa_auth_login_methods_init(void *m) { init_methods(ZEXconfig_aaa_kind_login, m); }
void ZEXconfig_aaa_auth_enable_methods_init(void *m) { init_methods(ZEXconfig_aaa_kind_enable, m); }
void ZEXconfig_aaa_authorization_methods_init(void *m) { init_methods(ZEXconfig_aaa_kind_authorization, m); }
void ZEXconfig_aaa_acnt_login_methods_init(void *m) { init_methods(ZEXconfig_aaa_kind_acnt_login, m); }
void ZEXconfig_aaa_acnt_commands_methods_init(void *m) { init_methods(ZEXconfig_aaa_kind_acnt_commands, m); }
int ZEXconfig_aaa_auth_login_methods_is_valid(const void *m) { return is_valid(ZEXconfig_aaa_kind_login, m); }
int ZEXconfig_aaa_auth_enable_methods_is_valid(const void *m) { return is_valid(ZEXconfig_aaa_kind_enable, m); }
int ZEXconfig_aaa_authorization_methods_is_valid(const void *m) { return is_valid(ZEXconfig_aaa_kind_authorization, m); }
int ZEXconfig_aaa_acnt_login_methods_is_valid(const void *m) { return is_valid(ZEXconfig_aaa_kind_acnt_login, m); }
int ZEXconfig_aaa_acnt_commands_methods_is_valid(const void *m) { return is_valid(ZEXconfig_aaa_kind_acnt_commands, m); }

// Writes the list as an array of names. Trailing empty slots are dropped but inner ones stay as
// "none", so that positions survive: for the login row {1, 0, 3, 0} becomes ["local", "none",
// "tacacs"].
int ZEXconfig_aaa_methods_serialize(int kind, cJSON *object, const char *key, const void *methods) {
    const Kind *k = kind_of(kind);
    if (!k || !object || !key || !methods) return -1;
    // One past the last used slot; 0 gives an empty array.
    uint32_t last = 0;
    for (uint32_t i = 0; i < k->count; ++i)
        if (code_at(methods, i)) last = i + 1;
    cJSON *arr = cJSON_CreateArray();
    if (!arr) return -1;
    for (uint32_t i = 0; i < last; ++i) {
        const uint32_t c = code_at(methods, i);
        // A code the kind does not have gives a null s and so fails the whole call rather than
        // being left out.
        cJSON *s = c < 5 && k->names[c] ? cJSON_CreateString(k->names[c]) : nullptr;
        if (!s || !cJSON_AddItemToArray(arr, s)) {
            // Until it is added, s does not belong to the array and has to be freed apart;
            // cJSON_Delete takes null.
            cJSON_Delete(s);
            cJSON_Delete(arr);
            return -1;
        }
    }
    // On success the object owns the array; on failure it is still ours to free.
    if (!cJSON_AddItemToObject(object, key, arr)) {
        cJSON_Delete(arr);
        return -1;
    }
    return 0;
}

// Reads what the serializer writes; a shorter array leaves the remaining slots empty. Repeated
// names are not refused here but by the kind's is_valid function.
int ZEXconfig_aaa_methods_deserialize(int kind, const cJSON *item, void *methods) {
    const Kind *k = kind_of(kind);
    if (!k || !item || !methods || !cJSON_IsArray(item)) return -1;
    // Four is the largest count in kKinds; a kind with more slots would need this and the array in
    // the text parser enlarged.
    uint32_t codes[4] = {};
    uint32_t n = 0;
    for (const cJSON *e = item->child; e; e = e->next) {
        // The count is tested before the store below, so n stays within codes.
        if (n >= k->count || !cJSON_IsString(e)) return -1;
        const int c = code_of(*k, e->valuestring);
        if (c < 0) return -1;
        codes[n++] = static_cast<uint32_t>(c);
    }
    // Copied only when the whole array has been read, so an error leaves the caller's list as it
    // was.
    memcpy(methods, codes, 4 * k->count);
    return 0;
}

// Reads names parted by blanks: "radius local" gives {2, 1, 0, 0} for the login row. Empty or
// all-blank text gives an empty list. As with JSON, repeated names pass and nothing is written on
// error.
int ZEXconfig_aaa_methods_parse(int kind, const char *text, void *methods) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const Kind *k = kind_of(kind);
        if (!k || !text || !methods) return -1;
        uint32_t codes[4] = {};
        uint32_t n = 0;
        std::string t(text);
        size_t pos = 0;
        while (pos < t.size()) {
            // Skips a run of blanks; finding nothing more means the text ended in blanks, which is
            // allowed.
            const size_t start = t.find_first_not_of(' ', pos);
            if (start == std::string::npos) break;
            size_t end = t.find(' ', start);
            if (end == std::string::npos) end = t.size();
            const int c = code_of(*k, t.substr(start, end - start).c_str());
            if (c < 0 || n >= k->count) return -1;
            codes[n++] = static_cast<uint32_t>(c);
            pos = end;
        }
        memcpy(methods, codes, 4 * k->count);
        return 0;
    });
}

int ZEXconfig_access_user_is_system_user(const char *name) { return listed(kSystemUsers, name); }
int ZEXconfig_access_user_is_system_group(const char *name) { return listed(kSystemGroups, name); }

// Returns the code or -1; 0 is "exec", so callers must test for a negative value.
int32_t ZEXconfig_access_command_mode_parse(const char *text) {
    uint32_t v;
    if (!text || ZEXconfig_enum_parse(&kModesT, text, &v) != 0) return -1;
    return static_cast<int32_t>(v);
}
const char *ZEXconfig_access_command_mode_stringize(int32_t mode) {
    // Refuses negatives before the cast, which would turn the parser's -1 into a huge code.
    return mode < 0 ? nullptr : ZEXconfig_enum_stringize(&kModesT, static_cast<uint32_t>(mode));
}

int ZEXconfig_access_radius_server_usage_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kUsageE, text, value);
}
const char *ZEXconfig_access_radius_server_usage_stringize(uint32_t value) {
    // kUsageE carries the parse function's name, so this function passes its own.
    return zex::enums::stringize(kUsageE, __func__, value);
}
const char *ZEXconfig_access_ldap_server_global_search_scope_stringize(uint32_t value) {
    return zex::enums::stringize(kScopeE, __func__, value);
}

}  // extern "C"
