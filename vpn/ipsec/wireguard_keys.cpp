// WireGuard keys: key files hold one base64 key of 32 bytes and its line end,
// nothing else. Keys never enter the configuration: their files are read,
// tested or hashed, and the text is wiped from memory at once.
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ipsec_internal.hpp"
#include "lh.h"
#include "zex_system.h"
#include "zexconfig/tunnels.h"
#include "boundary.hpp"

namespace {

using Key = ZEXconfig_wireguard_key_t;

constexpr size_t kFileBytes = 46, kKeyText = 44, kKeyBytes = 32;
constexpr const char *kPublicDir = "/mnt/config/etc/crypto/public-key/";

// A key file's text, read whole and wiped when it goes. A public key's is
// read through the texts a validation keeps: it reads each peer's file from
// several checks (the file test, the key's hash), and nothing writes the
// files meanwhile. A private key's text is never kept.
struct KeyFile {
    char *text = nullptr;
    size_t size = 0;
    bool read(const char *path, bool is_public) {
        const int rc = is_public ? lh_file_text_kept(path, &text, &size) : lh_file_text_alloc(path, &text, &size);
        return rc == 0 && text;
    }
    // The text cut after its 44th character.
    void cut() {
        if (size > kKeyText) text[kKeyText] = '\0';
    }
    ~KeyFile() {
        if (!text) return;
        explicit_bzero(text, size);
        free(text);
    }
};

// The hash of a key text; 0 means no key.
uint32_t hash_of(const char *text) { return g_str_hash(text); }

// The path of a key file of its folder, under the path prefix.
bool key_path(const char *file, bool is_public, char (&path)[255]) {
    char fixed[255];
    const int n = snprintf(fixed, sizeof fixed, "%s%s", is_public ? kPublicDir : ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR, file);
    return n > 0 && static_cast<size_t>(n) < sizeof fixed && lh_path(fixed, path, sizeof path) != nullptr;
}

// Whether a path names a file of the public key folder (under the prefix).
bool in_public_dir(const char *path) {
    char dir[255];
    if (!key_path("", true, dir)) return false;
    const size_t n = strlen(dir);
    return strncmp(path, dir, n) == 0 && path[n] && !strchr(path + n, '/');
}

}  // namespace

extern "C" {

int ZEXconfig_wireguard_key_validate(const char *text) {
    if (!text || strlen(text) != kKeyText) return -1;
    uint8_t raw[kKeyBytes + 2];
    size_t n = 0;
    const int rc = lh_base64_decode(text, raw, sizeof raw, &n);
    explicit_bzero(raw, sizeof raw);
    if (rc != 0) return zex::core::log_dbg(__func__, "lh_base64_decode failed");
    return n == kKeyBytes ? 0 : -1;
}

int ZEXconfig_wireguard_key_validate_in_file(const char *path) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!path) return -1;
        KeyFile f;
        if (!f.read(path, in_public_dir(path))) return zex::core::log_dbg("ZEXconfig_wireguard_key_validate_in_file", "lh_file_text_alloc failed");
        if (f.size != kFileBytes) return -1;
        f.cut();
        return ZEXconfig_wireguard_key_validate(f.text);
    });
}

int ZEXconfig_wireguard_key_init(const char *file, uint32_t is_public, const char *owner, ZEXconfig_wireguard_key_t *key) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::og::given("ZEXconfig_wireguard_key_init", __LINE__, {{file, "file"}, {owner, "owner"}, {key, "key"}})) return -1;
        // The owner and the folder are filled first, so that the same-key check
        // can name a record whose file could not be read.
        key->hash = 0;
        key->is_public = is_public != 0;
        snprintf(key->owner, sizeof key->owner, "%.126s", owner);
        char path[255];
        KeyFile f;
        if (!key_path(file, is_public != 0, path) || !f.read(path, is_public != 0)) return -1;
        f.cut();
        const uint32_t hash = hash_of(f.text);
        if (hash == 0) return -1;
        key->hash = hash;
        key->file = file;
        return 0;
    });
}

int ZEXconfig_wireguard_generate_public_key_from_private(const char *file, ZEXconfig_wireguard_key_t *key) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::og::given("ZEXconfig_wireguard_generate_public_key_from_private", __LINE__, {{file, "file"}, {key, "key"}})) return -1;
        char path[255];
        KeyFile f;
        if (!key_path(file, false, path) || !f.read(path, false)) return zex::core::log_dbg("ZEXconfig_wireguard_generate_public_key_from_private", "lh_file_text_alloc failed");
        char pub[CURVE25519_KEY_STR_SIZE] = {};
        if (curve25519_generate_public_str(f.text, pub) != 0)
            return zex::core::log_err("ZEXconfig_wireguard_generate_public_key_from_private", "curve25519_generate_public_str failed");
        key->hash = hash_of(pub);
        key->is_public = 1;
        return key->hash ? 0 : -1;
    });
}

int ZEXconfig_check_wireguard_keys_intersection(const ZEXconfig_wireguard_key_t *keys, uint32_t count,
                                                ZEXobject_error_description *err) {
    if (count == 0) return 0;
    if (!zex::og::given(__func__, __LINE__, {{keys, "keys"}, {err, "err"}})) return -1;
    zex::err::clear_text(err);
    bool found = false;
    for (uint32_t i = 0; i < count; ++i) {
        const Key &k = keys[i];
        const char *kind = k.is_public ? "public-key" : "private-key";
        const char *sep = found ? "\n" : "";
        if (!k.file || k.hash == 0) {
            zex::err::append(err, "%scheck %s '%s': file content is invalid", sep, k.owner, kind);
            found = true;
            continue;
        }
        for (uint32_t j = i + 1; j < count; ++j) {
            if (keys[j].hash != k.hash) continue;
            zex::err::append(err, "%scheck %s '%s': file %s contains same key as file in %s", sep, k.owner, kind, k.file,
                             keys[j].owner);
            found = true;
            break;
        }
    }
    return found ? -1 : 0;
}

}  // extern "C"
