// The crypto files a configuration names: each kind lives in its own folder
// of the configuration partition, opened under the path prefix. A name is a
// plain file name of that folder; one that would leave it is refused.
#include <glib.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "error_record.hpp"
#include "lh.h"
#include "zexconfig_values.h"

namespace {

// The folder of each file kind (1 certificate .. 7 PKCS#12 bundle).
const char *folder_of(uint32_t kind) {
    switch (kind) {
        case ZEXCONFIG_CRYPTO_FILE_CERT: return "/mnt/config/etc/crypto/cert/";
        case ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY: return "/mnt/config/etc/crypto/private-key/";
        case ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY: return "/mnt/config/etc/crypto/public-key/";
        case ZEXCONFIG_CRYPTO_FILE_DH: return "/mnt/config/etc/crypto/dh/";
        case ZEXCONFIG_CRYPTO_FILE_TA: return "/mnt/config/etc/crypto/ta/";
        case ZEXCONFIG_CRYPTO_FILE_CRL: return "/mnt/config/etc/crypto/crl/";
        case ZEXCONFIG_CRYPTO_FILE_PFX: return "/mnt/config/etc/crypto/pfx/";
        default: return nullptr;
    }
}

}  // namespace

extern "C" {

int ZEXconfig_crypto_file_name_is_plain(const char *name) {
    if (!name || !name[0]) return 0;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
    for (const char *c = name; *c; ++c)
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) return 0;
    return 1;
}

int ZEXconfig_crypto_file_path(const char *name, uint32_t kind, char *buf, size_t size) {
    const char *folder = folder_of(kind);
    if (!folder || !buf || !ZEXconfig_crypto_file_name_is_plain(name)) return -1;
    const std::string fixed = std::string(folder).append(name);
    return lh_path(fixed.c_str(), buf, size) ? 0 : -1;
}

int ZEXconfig_crypto_check_existence(void *root, void *node, const void *name, uint32_t size, uint32_t kind,
                                     ZEXobject_error_description *err) {
    if (!root || !node || !err) return -1;
    if (!name || size == 0) return -1;
    const char *text = static_cast<const char *>(name);
    const std::string file(text, strnlen(text, size));
    if (!folder_of(kind)) {
        zex::err::append(err, "unknown crypto file kind %u", kind);
        return -1;
    }
    if (!ZEXconfig_crypto_file_name_is_plain(file.c_str())) {
        zex::err::append(err, "crypto file name '%s' is invalid",
                                          file.c_str());
        return -1;
    }
    char path[4096];
    if (ZEXconfig_crypto_file_path(file.c_str(), kind, path, sizeof path) != 0 || !lh_file_is_exist(path)) {
        zex::err::append(err, "crypto file '%s' does not exist",
                                          file.c_str());
        return -1;
    }
    return 0;
}

}  // extern "C"

// ---- content tests -----------------------------------------------------------
//
// A crypto file is tested for its form: a certificate or a private key is a
// PEM block of its label whose body is the base64 form of one whole DER
// structure; a TLS authentication key is OpenVPN's static key block of 256
// bytes in hexadecimal; a PKCS#12 bundle is a DER structure of version 3.

namespace {

constexpr size_t kMaxCryptoFile = 1u << 20;

// The content of a crypto file of that kind, or false.
bool read_crypto_file(const char *name, uint32_t kind, std::string &out) {
    char path[4096];
    if (!name || ZEXconfig_crypto_file_path(name, kind, path, sizeof path) != 0) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && !out.empty() && out.size() <= kMaxCryptoFile;
}

// One whole DER structure of the expected tag: its length field covers
// exactly the rest of the bytes.
bool whole_der(const unsigned char *p, size_t n, unsigned char tag) {
    if (n < 2 || p[0] != tag) return false;
    size_t len = p[1], head = 2;
    if (len & 0x80) {
        const size_t bytes = len & 0x7F;
        if (bytes == 0 || bytes > 4 || n < 2 + bytes) return false;
        len = 0;
        for (size_t i = 0; i < bytes; ++i) len = (len << 8) | p[2 + i];
        head += bytes;
    }
    return head + len == n;
}

// The body between "-----BEGIN <label>-----" and its END line, or false.
bool pem_body(const std::string &text, const std::string &label, std::string &body) {
    const std::string begin = std::string("-----BEGIN ").append(label).append("-----");
    const std::string end = std::string("-----END ").append(label).append("-----");
    const size_t b = text.find(begin);
    if (b == std::string::npos) return false;
    const size_t from = b + begin.size();
    const size_t e = text.find(end, from);
    if (e == std::string::npos) return false;
    body = text.substr(from, e - from);
    return true;
}

// A PEM block of one of the labels whose body decodes to one DER SEQUENCE.
bool pem_der(const std::string &text, std::initializer_list<const char *> labels) {
    for (const char *label : labels) {
        std::string body;
        if (!pem_body(text, label, body)) continue;
        std::string b64;
        for (char c : body) {
            if (isspace(static_cast<unsigned char>(c))) continue;
            if (!isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return false;
            b64.push_back(c);
        }
        if (b64.empty() || b64.size() % 4 != 0) return false;
        gsize n = 0;
        guchar *der = g_base64_decode(b64.c_str(), &n);
        const bool ok = der && whole_der(der, n, 0x30);
        g_free(der);
        return ok;
    }
    return false;
}

}  // namespace

extern "C" {

int ZEXconfig_crypto_cert_is_valid(const char *name, uint32_t *key_word, int) {
    std::string text;
    if (!read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_CERT, text) || !pem_der(text, {"CERTIFICATE"})) return -1;
    if (key_word) *key_word = 1;  // a certificate was read for the key test that follows
    return 0;
}

int ZEXconfig_crypto_private_key_is_valid(const char *name, uint32_t *, int) {
    std::string text;
    if (!read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, text)) return -1;
    return pem_der(text, {"PRIVATE KEY", "RSA PRIVATE KEY", "EC PRIVATE KEY", "ENCRYPTED PRIVATE KEY"}) ? 0 : -1;
}

int ZEXconfig_crypto_ta_is_valid(const char *name) {
    std::string text, body;
    if (!read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_TA, text) || !pem_body(text, "OpenVPN Static key V1", body))
        return -1;
    size_t digits = 0;
    for (char c : body) {
        if (isspace(static_cast<unsigned char>(c))) continue;
        if (!isxdigit(static_cast<unsigned char>(c))) return -1;
        ++digits;
    }
    return digits == 512 ? 0 : -1;
}

int ZEXconfig_crypto_pfx_is_valid(const char *name, const void *password) {
    (void)password;  // the bundle's MAC is not verified here, only its form
    std::string der;
    if (!read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_PFX, der)) return -1;
    const auto *p = reinterpret_cast<const unsigned char *>(der.data());
    if (!whole_der(p, der.size(), 0x30)) return -1;
    // The version INTEGER 3 opens the PFX SEQUENCE.
    const size_t head = (p[1] & 0x80) ? 2 + (p[1] & 0x7F) : 2;
    return der.size() >= head + 3 && p[head] == 0x02 && p[head + 1] == 0x01 && p[head + 2] == 0x03 ? 0 : -1;
}

}  // extern "C"
