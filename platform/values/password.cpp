#include <cjson/cJSON.h>
#include <glib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lh.h"
#include "zexconfig_password.h"

namespace {

using Password = ZEXconfig_password_t;
constexpr std::string_view kPrefix = "$1$";
constexpr size_t kIv = 8;
constexpr size_t kMinKey = 16, kMaxKey = 64;

// The built-in key of a router that has not set its own.
constexpr char kDefaultKey[] = "ZEXconfig stored password key v1";

struct Key {
    std::array<uint8_t, kMaxKey> bytes{};
    size_t len = 0;
};
Key &key() {
    static Key k = [] {
        Key d;
        d.len = sizeof kDefaultKey - 1;
        memcpy(d.bytes.data(), kDefaultKey, d.len);
        return d;
    }();
    return k;
}

// HMAC-SHA256 of the parts under the key.
std::array<uint8_t, 32> hmac(std::initializer_list<std::string_view> parts) {
    GHmac *h = g_hmac_new(G_CHECKSUM_SHA256, key().bytes.data(), key().len);
    for (auto p : parts) g_hmac_update(h, reinterpret_cast<const guchar *>(p.data()), static_cast<gssize>(p.size()));
    std::array<uint8_t, 32> out{};
    gsize n = out.size();
    g_hmac_get_digest(h, out.data(), &n);
    g_hmac_unref(h);
    return out;
}

std::string_view bytes_view(const void *p, size_t n) { return {static_cast<const char *>(p), n}; }

void crypt(std::string &data, const uint8_t *iv) {
    for (size_t at = 0, block = 0; at < data.size(); ++block) {
        uint32_t ctr = static_cast<uint32_t>(block);
        auto ks = hmac({"stream", bytes_view(iv, kIv), bytes_view(&ctr, sizeof ctr)});
        for (size_t i = 0; i < ks.size() && at < data.size(); ++i, ++at) data[at] = static_cast<char>(data[at] ^ ks[i]);
    }
}

std::array<uint8_t, kIv> synthetic_iv(uint32_t type, std::string_view clear) {
    auto mac = hmac({"iv", bytes_view(&type, sizeof type), clear});
    std::array<uint8_t, kIv> iv{};
    memcpy(iv.data(), mac.data(), kIv);
    return iv;
}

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

// The stored text of a clear password, or "" when it does not fit.
std::string encrypt(uint32_t type, std::string_view clear) {
    auto iv = synthetic_iv(type, clear);
    std::string data(clear);
    crypt(data, iv.data());
    std::string raw = std::string(bytes_view(iv.data(), kIv)) + data;
    std::vector<char> out(4 * ((raw.size() + 2) / 3) + 1);
    if (lh_base64_encode(raw.data(), raw.size(), out.data(), out.size()) != 0) return {};
    // The URL-safe alphabet without padding, so that a stored text can stand
    // inside a URL (an archive path's user:password@host).
    std::string b64 = out.data();
    while (!b64.empty() && b64.back() == '=') b64.pop_back();
    for (char &c : b64) c = c == '+' ? '-' : c == '/' ? '_' : c;
    std::string text = std::string(kPrefix) + b64;
    return text.size() < ZEXCONFIG_PASSWORD_TEXT_SIZE ? text : std::string();
}

// The clear password of a stored text; false when it is not one of ours.
bool decrypt(uint32_t type, std::string_view stored, std::string &clear) {
    if (stored.size() <= kPrefix.size() || stored.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string b64(stored.substr(kPrefix.size()));
    for (char &c : b64) {
        if (c == '+' || c == '/' || c == '=') return false;  // only the URL-safe form is ours
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    if (b64.size() % 4 == 1) return false;
    b64.append((4 - b64.size() % 4) % 4, '=');
    std::vector<uint8_t> raw(b64.size());
    size_t n = 0;
    if (lh_base64_decode(b64.c_str(), raw.data(), raw.size(), &n) != 0 || n <= kIv) return false;
    std::string data(reinterpret_cast<const char *>(raw.data()) + kIv, n - kIv);
    crypt(data, raw.data());
    auto iv = synthetic_iv(type, data);
    if (memcmp(iv.data(), raw.data(), kIv) != 0) return false;
    clear = std::move(data);
    return true;
}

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
    std::string stored, clear;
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
        key() = Key{};
        key().len = sizeof kDefaultKey - 1;
        memcpy(key().bytes.data(), kDefaultKey, key().len);
        return 0;
    }
    if (len < kMinKey || len > kMaxKey) return -1;
    Key n;
    memcpy(n.bytes.data(), k, len);
    n.len = len;
    key() = n;
    return 0;
}

void ZEXconfig_init_password(void *value) {
    if (value) memset(value, 0, sizeof(Password));
}

int ZEXconfig_password_parse(const char *text, int mode, void *value) {
    return parse(text, mode, value, ZEXCONFIG_PASSWORD_MAX_LEN);
}

int ZEXconfig_password_parse_full_len(const char *text, int mode, void *value) {
    return parse(text, mode, value, ZEXCONFIG_PASSWORD_FULL_MAX_LEN);
}

int ZEXconfig_password_is_valid(const void *value) {
    if (!value) return 0;
    const auto *p = static_cast<const Password *>(value);
    return (p->type == ZEXCONFIG_PASSWORD_TYPE_ASCII || p->type == ZEXCONFIG_PASSWORD_TYPE_HEX) &&
           p->text[0] != '\0';
}

int ZEXconfig_password_cmp(const void *a, const void *b) {
    if (!a || !b) return a == b ? 0 : 1;
    const auto *pa = static_cast<const Password *>(a), *pb = static_cast<const Password *>(b);
    bool sa = ZEXconfig_password_is_valid(a), sb = ZEXconfig_password_is_valid(b);
    if (!sa || !sb) return sa == sb ? 0 : 1;
    if (pa->type != pb->type) return 1;
    std::string ca, cb;
    if (clear_of(a, ca) && clear_of(b, cb)) return ca == cb ? 0 : 1;
    return stored_of(pa) == stored_of(pb) ? 0 : 1;
}

int ZEXconfig_password_stringize_to_ascii(const void *value, char *buffer, size_t size) {
    std::string clear;
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    if (!clear_of(value, clear) || clear.size() >= size) return -1;
    memcpy(buffer, clear.c_str(), clear.size() + 1);
    return static_cast<int>(clear.size());
}

int ZEXconfig_password_stringize_to_hex(const void *value, char *buffer, size_t size) {
    std::string clear;
    if (!buffer || size == 0) return -1;
    buffer[0] = '\0';
    if (!clear_of(value, clear)) return -1;
    std::string hex;
    if (type_of(value) == ZEXCONFIG_PASSWORD_TYPE_HEX) {
        hex = clear;
    } else {
        char *h = nullptr;
        if (lh_str_to_hex(clear.c_str(), &h) != 0 || !h) return -1;
        hex = h;
        free(h);
    }
    if (hex.size() >= size) return -1;
    memcpy(buffer, hex.c_str(), hex.size() + 1);
    return 0;
}

int ZEXconfig_measure_key_size_in_bits(const char *hex, int) {
    if (!hex) return -1;
    std::string_view s(hex);
    if (s.empty() || s.size() % 2 || !is_hex(s) || s.size() > 0x7FFFFFF) return -1;
    return static_cast<int>(s.size() * 4);
}

int ZEXconfig_password_serialize(cJSON *object, const char *k, const void *value) {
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
}

int ZEXconfig_password_deserialize(const cJSON *item, void *value) {
    if (!cJSON_IsObject(item) || !value) return -1;
    const char *type = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "type"));
    const char *text = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(item, "password"));
    if (!type || !text) return -1;
    Password p{};
    for (uint32_t t = 1; t <= 2; ++t)
        if (strcmp(type, kTypeWords[t]) == 0) p.type = t;
    if (p.type == 0 || parse(text, 1, &p, ZEXCONFIG_PASSWORD_FULL_MAX_LEN) != 0) return -1;
    memcpy(value, &p, sizeof p);
    return 0;
}

}  // extern "C"
