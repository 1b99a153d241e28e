#include <cjson/cJSON.h>
#include <glib.h>
#include <sodium.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "codec.hpp"
#include "lh.h"
#include "password_detail.hpp"
#include "zexconfig_password.h"
#include "boundary.hpp"

namespace {

using Password = ZEXconfig_password_t;

// The stored text is kPrefix and the URL-safe base64 (no padding, so that it
// can stand inside a URL such as an archive path's user:password@host) of a
// random nonce, the password encrypted with XChaCha20 and the Poly1305 tag,
// which also covers the prefix and the password's type. The prefix is ours
// alone: no password hash scheme uses it, so no tool takes the text for a
// hash.
constexpr std::string_view kPrefix = "$zexenc1$";
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kMinKey = crypto_generichash_KEYBYTES_MIN, kMaxKey = crypto_generichash_KEYBYTES_MAX;
static_assert(kMinKey == 16 && kMaxKey == 64, "the key setting takes 16 to 64 bytes");

// Characters of the stored text of a clear password of n bytes.
constexpr size_t stored_len(size_t n) {
    return kPrefix.size() + sodium_base64_ENCODED_LEN(kNonce + n + kTag, sodium_base64_VARIANT_URLSAFE_NO_PADDING) - 1;
}
static_assert(stored_len(ZEXCONFIG_PASSWORD_FULL_MAX_LEN) < ZEXCONFIG_PASSWORD_TEXT_SIZE &&
                  stored_len(ZEXCONFIG_PASSWORD_FULL_MAX_LEN + 1) >= ZEXCONFIG_PASSWORD_TEXT_SIZE,
              "the longest full-length password is the longest whose stored text fits the value");

// The default of the key setting, for a router that has not set its own.
constexpr char kDefaultKey[] = "ZEXconfig stored password key v1";

// The cipher key: a keyed BLAKE2b of the setting, so that any setting of 16 to
// 64 bytes gives a full-strength key of the cipher's size.
struct CipherKey {
    std::array<uint8_t, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> bytes{};
    bool ok = false;
};

CipherKey derive(const void *setting, size_t len) {
    static constexpr char kContext[] = "ZEXconfig stored password cipher key";
    CipherKey k;
    k.ok = zex::sodium_ready() &&
           crypto_generichash(k.bytes.data(), k.bytes.size(), reinterpret_cast<const unsigned char *>(kContext),
                              sizeof kContext - 1, static_cast<const unsigned char *>(setting), len) == 0;
    return k;
}

CipherKey &key() {
    static CipherKey k = derive(kDefaultKey, sizeof kDefaultKey - 1);
    return k;
}

void set_key(const CipherKey &k) {
    sodium_memzero(key().bytes.data(), key().bytes.size());
    key() = k;
}

// What the tag covers besides the ciphertext: the prefix (the form's version)
// and the type, so that a text is never read as a password of another type.
std::string associated(uint32_t type) { return std::string(kPrefix) + static_cast<char>('0' + type); }

bool is_hex(std::string_view s) {
    for (char c : s)
        if (!g_ascii_isxdigit(c)) return false;
    return true;
}

bool clear_ok(uint32_t type, std::string_view clear, size_t max) {
    if (clear.empty() || clear.size() > max) return false;
    if (type == ZEXCONFIG_PASSWORD_TYPE_HEX) return clear.size() % 2 == 0 && is_hex(clear);
    for (char c : clear)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// The stored text of a clear password under a fresh random nonce, or "" when
// it does not fit or the library is unusable.
std::string encrypt(uint32_t type, std::string_view clear) {
    if (!key().ok || stored_len(clear.size()) >= ZEXCONFIG_PASSWORD_TEXT_SIZE) return {};
    const std::string ad = associated(type);
    std::vector<uint8_t> raw(kNonce + clear.size() + kTag);
    randombytes_buf(raw.data(), kNonce);
    unsigned long long n = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(
            raw.data() + kNonce, &n, reinterpret_cast<const unsigned char *>(clear.data()), clear.size(),
            reinterpret_cast<const unsigned char *>(ad.data()), ad.size(), nullptr, raw.data(), key().bytes.data()) != 0)
        return {};
    return std::string(kPrefix) + zex::base64_encode(raw.data(), raw.size(), zex::Base64::url_unpadded);
}

// The clear password of a stored text; false for a text that is not of this
// form or that fails authentication (altered, cut, or stored under another key
// or type), which never yields a password.
bool decrypt(uint32_t type, std::string_view stored, std::string &clear) {
    if (!key().ok || !stored.starts_with(kPrefix) || stored.size() >= ZEXCONFIG_PASSWORD_TEXT_SIZE) return false;
    std::string_view b64 = stored.substr(kPrefix.size());
    std::vector<uint8_t> raw(zex::base64_decoded_max(b64.size()));
    size_t n = 0;
    if (!zex::base64_decode(b64, zex::Base64::url_unpadded, raw.data(), raw.size(), &n) || n < kNonce + kTag)
        return false;
    const std::string ad = associated(type);
    sodium_memzero(clear.data(), clear.size());
    clear.assign(n - kNonce - kTag, '\0');
    unsigned long long len = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char *>(clear.data()), &len, nullptr,
                                                   raw.data() + kNonce, n - kNonce,
                                                   reinterpret_cast<const unsigned char *>(ad.data()), ad.size(),
                                                   raw.data(), key().bytes.data()) != 0) {
        clear.clear();  // the library leaves nothing of the text on failure
        return false;
    }
    return true;
}

// A clear password held in the course of one call, wiped when it goes.
struct Clear : std::string {
    Clear() = default;
    Clear(const Clear &) = delete;
    Clear &operator=(const Clear &) = delete;
    ~Clear() { sodium_memzero(data(), size()); }
};

uint32_t type_of(const void *value) {
    uint32_t t;
    memcpy(&t, value, sizeof t);
    return t;
}

// The value's stored text (bounded by its field).
std::string_view stored_of(const Password *p) { return {p->text, strnlen(p->text, sizeof p->text)}; }

bool clear_of(const void *value, std::string &clear) {
    if (!value) return false;
    const auto *p = static_cast<const Password *>(value);
    return (p->type == ZEXCONFIG_PASSWORD_TYPE_ASCII || p->type == ZEXCONFIG_PASSWORD_TYPE_HEX) &&
           decrypt(p->type, stored_of(p), clear);
}

int parse(const char *text, int mode, void *value, size_t max) {
    if (!text || !value || (mode != 0 && mode != 1)) return -1;
    uint32_t type = type_of(value);
    if (type != ZEXCONFIG_PASSWORD_TYPE_HEX) type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    std::string stored;
    Clear clear;
    if (mode == 0) {
        if (!clear_ok(type, text, max)) return -1;
        stored = encrypt(type, text);
    } else if (decrypt(type, text, clear) && clear_ok(type, clear, ZEXCONFIG_PASSWORD_FULL_MAX_LEN)) {
        stored = text;
    }
    if (stored.empty() || stored.size() >= ZEXCONFIG_PASSWORD_TEXT_SIZE) return -1;
    Password p{};
    p.type = type;
    memcpy(p.text, stored.c_str(), stored.size() + 1);
    memcpy(value, &p, sizeof p);
    return 0;
}

constexpr const char *kTypeWords[] = {nullptr, "ascii-text", "hexadecimal"};

}  // namespace

extern "C" {

int ZEXconfig_password_key_set(const void *k, size_t len) {
    if (!k) {
        set_key(derive(kDefaultKey, sizeof kDefaultKey - 1));
        return 0;
    }
    if (len < kMinKey || len > kMaxKey) return -1;
    set_key(derive(k, len));
    return 0;
}

void ZEXconfig_init_password(void *value) {
    if (value) memset(value, 0, sizeof(Password));
}

int ZEXconfig_password_parse(const char *text, int mode, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return parse(text, mode, value, ZEXCONFIG_PASSWORD_MAX_LEN);
    });
}

int ZEXconfig_password_parse_full_len(const char *text, int mode, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return parse(text, mode, value, ZEXCONFIG_PASSWORD_FULL_MAX_LEN);
    });
}

int ZEXconfig_password_is_valid(const void *value) {
    if (!value) return 0;
    const auto *p = static_cast<const Password *>(value);
    return (p->type == ZEXCONFIG_PASSWORD_TYPE_ASCII || p->type == ZEXCONFIG_PASSWORD_TYPE_HEX) &&
           p->text[0] != '\0';
}

int ZEXconfig_password_cmp(const void *a, const void *b) {
    return zex::boundary(__func__, 1, [&]() -> int {
        if (!a || !b) return a == b ? 0 : 1;
        const auto *pa = static_cast<const Password *>(a), *pb = static_cast<const Password *>(b);
        bool sa = ZEXconfig_password_is_valid(a), sb = ZEXconfig_password_is_valid(b);
        if (!sa || !sb) return sa == sb ? 0 : 1;
        if (pa->type != pb->type) return 1;
        Clear ca, cb;
        if (clear_of(a, ca) && clear_of(b, cb)) return ca == cb ? 0 : 1;
        return stored_of(pa) == stored_of(pb) ? 0 : 1;
    });
}

int ZEXconfig_password_stringize_to_ascii(const void *value, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        Clear clear;
        if (!buffer || size == 0) return -1;
        buffer[0] = '\0';
        if (!clear_of(value, clear) || clear.size() >= size) return -1;
        memcpy(buffer, clear.c_str(), clear.size() + 1);
        return static_cast<int>(clear.size());
    });
}

int ZEXconfig_password_stringize_to_hex(const void *value, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        Clear clear;
        if (!buffer || size == 0) return -1;
        buffer[0] = '\0';
        if (!clear_of(value, clear)) return -1;
        Clear hex;
        if (type_of(value) == ZEXCONFIG_PASSWORD_TYPE_HEX) {
            hex.assign(clear);
        } else {
            char *h = nullptr;
            if (lh_str_to_hex(clear.c_str(), &h) != 0 || !h) return -1;
            hex.assign(h);
            sodium_memzero(h, hex.size());
            free(h);
        }
        if (hex.size() >= size) return -1;
        memcpy(buffer, hex.c_str(), hex.size() + 1);
        return 0;
    });
}

int ZEXconfig_measure_key_size_in_bits(const char *hex, int) {
    if (!hex) return -1;
    std::string_view s(hex);
    if (s.empty() || s.size() % 2 || !is_hex(s) || s.size() > 0x7FFFFFF) return -1;
    return static_cast<int>(s.size() * 4);
}

int ZEXconfig_password_serialize(cJSON *object, const char *k, const void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!object || !k || !ZEXconfig_password_is_valid(value)) return -1;
        const auto *p = static_cast<const Password *>(value);
        cJSON *o = cJSON_CreateObject();
        if (!o || !cJSON_AddStringToObject(o, "type", kTypeWords[p->type]) ||
            !cJSON_AddStringToObject(o, "password", std::string(stored_of(p)).c_str()) ||
            !cJSON_AddItemToObject(object, k, o)) {
            cJSON_Delete(o);
            return -1;
        }
        return 0;
    });
}

int ZEXconfig_password_deserialize(const cJSON *item, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return zex::password_deserialize(item, value, nullptr);
    });
}

}  // extern "C"

namespace zex {

int password_deserialize(const cJSON *item, void *value, const char **why) {
    if (why) *why = "bad value";
    if (!cJSON_IsObject(item) || !value) return -1;
    const char *type = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "type"));
    const char *text = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "password"));
    if (!type || !text) return -1;
    Password p{};
    for (uint32_t t = 1; t <= 2; ++t)
        if (strcmp(type, kTypeWords[t]) == 0) p.type = t;
    if (p.type == 0) return -1;
    if (parse(text, 1, &p, ZEXCONFIG_PASSWORD_FULL_MAX_LEN) != 0) {
        if (why) *why = "can't decrypt encrypted key";
        return -1;
    }
    memcpy(value, &p, sizeof p);
    return 0;
}

}  // namespace zex
