// The crypto files a configuration names: each kind lives in its own folder
// of the configuration partition, opened under the path prefix. A name is a
// plain file name of that folder; one that would leave it is refused.
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "error_record.hpp"
#include "lh.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"
#include "boundary.hpp"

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

// Public keys hold nothing secret: while a caller keeps texts (a
// validation, which tests each peer's key file from several checks), their
// files are read once, the test of their presence included. Every other
// kind is read from its file at each test.
bool kept_kind(uint32_t kind) { return kind == ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY; }
bool file_is_exist(const char *path, uint32_t kind) {
    return kept_kind(kind) ? lh_file_kept_is_exist(path) : lh_file_is_exist(path);
}

}  // namespace

namespace zex::crypto {
int form_of(const char *name, uint32_t kind);
}  // namespace zex::crypto

extern "C" {

int ZEXconfig_crypto_file_name_is_plain(const char *name) {
    if (!name || !name[0]) return 0;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
    for (const char *c = name; *c; ++c)
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) return 0;
    return 1;
}

int ZEXconfig_crypto_file_path(const char *name, uint32_t kind, char *buf, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const char *folder = folder_of(kind);
        if (!folder || !buf || !ZEXconfig_crypto_file_name_is_plain(name)) return -1;
        const std::string fixed = std::string(folder).append(name);
        return lh_path(fixed.c_str(), buf, size) ? 0 : -1;
    });
}

int ZEXconfig_crypto_check_existence(void *root, void *node, const void *name, uint32_t size, uint32_t kind,
                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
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
        if (ZEXconfig_crypto_file_path(file.c_str(), kind, path, sizeof path) != 0 || !file_is_exist(path, kind)) {
            zex::err::append(err, "crypto file '%s' does not exist",
                                              file.c_str());
            return -1;
        }
        if (zex::crypto::form_of(file.c_str(), kind) != 0) {
            zex::err::append(err, "crypto file '%s' is invalid", file.c_str());
            return -1;
        }
        return 0;
    });
}

}  // extern "C"

// ---- content tests -----------------------------------------------------------
//
// Every file is parsed with OpenSSL's libcrypto, PEM or DER: a certificate is
// one X.509 structure inside its validity period, a private key opens (with
// its password where it has one), a public key is a SubjectPublicKeyInfo,
// DH parameters are DH parameters, a revocation list is an X.509 CRL and a
// PKCS#12 bundle verifies and opens with its password. A TLS authentication
// key is OpenVPN's static key block of 256 bytes in hexadecimal, which is no
// OpenSSL structure; a WireGuard key is a raw X25519 key in base64. Nothing parsed is logged, and clear passwords are wiped.

namespace {

constexpr size_t kMaxCryptoFile = 1u << 20;

// The results the checks share: 0 valid, and the codes the callers print.
constexpr int kValid = 0, kInvalid = 1, kMissing = 2, kNoKeyType = 3;

// The content of a crypto file of that kind: kValid, kMissing, or kInvalid
// for one too large or that is no regular file (a FIFO would block the read).
int read_crypto_file(const char *name, uint32_t kind, std::string &out) {
    char path[4096];
    if (!name || ZEXconfig_crypto_file_path(name, kind, path, sizeof path) != 0) return kMissing;
    char *text = nullptr;
    size_t size = 0;
    const int read = kept_kind(kind) ? lh_file_text_kept(path, &text, &size) : lh_file_text_alloc(path, &text, &size);
    if (read != 0) return lh_file_is_exist(path) ? kInvalid : kMissing;
    out.assign(text, size);
    // The text may be a key: the copy handed out is the only one left.
    explicit_bzero(text, size);
    free(text);
    return !out.empty() && out.size() <= kMaxCryptoFile ? kValid : kInvalid;
}

struct BioFree {
    void operator()(BIO *b) const { BIO_free(b); }
};
struct X509Free {
    void operator()(X509 *x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct CrlFree {
    void operator()(X509_CRL *c) const { X509_CRL_free(c); }
};
struct P12Free {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Cert = std::unique_ptr<X509, X509Free>;
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

Bio bio_of(const std::string &text) { return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))); }

// A structure read as PEM, else as DER; OpenSSL's error queue is emptied so
// that a failed parse leaves nothing behind for the next caller.
template <typename T, typename Pem, typename Der>
T *parse_pem_or_der(const std::string &text, Pem pem, Der der) {
    T *t = nullptr;
    if (Bio b = bio_of(text)) t = pem(b.get());
    if (!t)
        if (Bio b = bio_of(text)) t = der(b.get());
    ERR_clear_error();
    return t;
}

Cert certificate_of(const std::string &text) {
    return Cert(parse_pem_or_der<X509>(
        text, [](BIO *b) { return PEM_read_bio_X509(b, nullptr, nullptr, nullptr); },
        [](BIO *b) { return d2i_X509_bio(b, nullptr); }));
}

// The password callback of a PEM read: the clear text given, or none.
struct Pass {
    const char *text = nullptr;
    bool asked = false;
};
int pass_cb(char *buf, int size, int, void *u) {
    auto *p = static_cast<Pass *>(u);
    p->asked = true;
    if (!p->text) return 0;
    const int n = static_cast<int>(strnlen(p->text, static_cast<size_t>(size)));
    if (n >= size) return 0;
    memcpy(buf, p->text, static_cast<size_t>(n));
    return n;
}

// WireGuard keeps its keys in the same folders as the base64 text of a raw
// 32-byte X25519 key on one line. Whether the text is one, its 32 bytes
// decoded into raw (wiped when it is not).
bool raw_x25519_bytes(const std::string &text, unsigned char (&raw)[33]) {
    size_t len = text.size();
    while (len && (text[len - 1] == '\n' || text[len - 1] == '\r')) --len;
    if (len != 44) return false;
    const int n = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char *>(text.data()), 44);
    // 44 characters with one '=' of padding decode to 33 bytes, the last a pad.
    if (n == 33 && text[43] == '=' && text[42] != '=') return true;
    explicit_bzero(raw, sizeof raw);
    ERR_clear_error();
    return false;
}

// Whether the text is a raw X25519 key: every 32 bytes are one, public or
// private, so its form is the whole test.
bool is_raw_x25519(const std::string &text) {
    unsigned char raw[33];
    const bool is = raw_x25519_bytes(text, raw);
    explicit_bzero(raw, sizeof raw);
    return is;
}

Key raw_x25519_private_of(const std::string &text) {
    unsigned char raw[33];
    if (!raw_x25519_bytes(text, raw)) return Key();
    Key k(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, raw, 32));
    explicit_bzero(raw, sizeof raw);
    ERR_clear_error();
    return k;
}

Key private_key_of(const std::string &text, Pass &pass) {
    if (Key raw = raw_x25519_private_of(text)) return raw;
    Key k;
    if (Bio b = bio_of(text)) k.reset(PEM_read_bio_PrivateKey(b.get(), nullptr, pass_cb, &pass));
    if (!k)
        if (Bio b = bio_of(text)) k.reset(d2i_PrivateKey_bio(b.get(), nullptr));
    ERR_clear_error();
    return k;
}

// The clear text of a stored password, wiped when it goes.
class ClearPassword {
public:
    explicit ClearPassword(const void *value) {
        if (value && ZEXconfig_password_is_valid(value) && ZEXconfig_password_stringize_to_ascii(value, buf_, sizeof buf_) >= 0)
            set_ = true;
    }
    ~ClearPassword() { explicit_bzero(buf_, sizeof buf_); }
    ClearPassword(const ClearPassword &) = delete;
    ClearPassword &operator=(const ClearPassword &) = delete;
    const char *text() const { return set_ ? buf_ : nullptr; }

private:
    char buf_[ZEXCONFIG_PASSWORD_FULL_MAX_LEN + 1] = {};
    bool set_ = false;
};

// The key word a certificate hands to the key test: the key type in the low
// byte (1 RSA, 2 EC, 3 Ed25519, 4 Ed448, 5 DSA) and 24 bits of the SHA-256 of
// the public key above it, so that the private key can be matched to it.
uint32_t key_word_of(EVP_PKEY *k) {
    static constexpr struct {
        const char *name;
        uint32_t type;
    } kTypes[] = {{"RSA", 1}, {"EC", 2}, {"ED25519", 3}, {"ED448", 4}, {"DSA", 5}};
    uint32_t type = 0;
    for (const auto &t : kTypes)
        if (EVP_PKEY_is_a(k, t.name)) type = t.type;
    if (!type) return 0;
    unsigned char *der = nullptr;
    const int n = i2d_PUBKEY(k, &der);
    if (n <= 0) return 0;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int md_len = 0;
    const bool ok = EVP_Digest(der, static_cast<size_t>(n), md, &md_len, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!ok) return 0;
    return type | (static_cast<uint32_t>(md[0]) << 8) | (static_cast<uint32_t>(md[1]) << 16) |
           (static_cast<uint32_t>(md[2]) << 24);
}

int cert_check(const char *name, uint32_t *key_word) {
    std::string text;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_CERT, text)) return r;
    const Cert c = certificate_of(text);
    if (!c) return kInvalid;
    // A certificate outside its validity period is refused.
    if (X509_cmp_current_time(X509_get0_notBefore(c.get())) >= 0 ||
        X509_cmp_current_time(X509_get0_notAfter(c.get())) <= 0)
        return kInvalid;
    if (!key_word) return kValid;
    EVP_PKEY *k = X509_get0_pubkey(c.get());
    const uint32_t w = k ? key_word_of(k) : 0;
    ERR_clear_error();
    if (!w) return kNoKeyType;
    *key_word = w;
    return kValid;
}

int private_key_check(const char *name, const uint32_t *key_word, const void *password) {
    std::string text;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, text)) return r;
    const ClearPassword clear(password);
    Pass pass{clear.text()};
    const Key k = private_key_of(text, pass);
    explicit_bzero(text.data(), text.size());
    if (!k) return kInvalid;
    // After a certificate test the key must be the certificate's own.
    if (key_word && *key_word != 0xFFFFFFFFu && key_word_of(k.get()) != *key_word) return kInvalid;
    return kValid;
}

int pubkey_check(const char *name) {
    std::string text;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY, text)) return r;
    // A raw key is judged by its text's form, with none of the key objects
    // that libcrypto would make for it (a validation reads the key of every
    // peer of every WireGuard server).
    if (is_raw_x25519(text)) return kValid;
    const Key k(parse_pem_or_der<EVP_PKEY>(
        text, [](BIO *b) { return PEM_read_bio_PUBKEY(b, nullptr, nullptr, nullptr); },
        [](BIO *b) { return d2i_PUBKEY_bio(b, nullptr); }));
    return k ? kValid : kInvalid;
}

int dh_check(const char *name) {
    std::string text;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_DH, text)) return r;
    Key k;
    if (Bio b = bio_of(text)) k.reset(PEM_read_bio_Parameters(b.get(), nullptr));
    ERR_clear_error();
    return k && (EVP_PKEY_is_a(k.get(), "DH") || EVP_PKEY_is_a(k.get(), "DHX")) ? kValid : kInvalid;
}

int crl_check(const char *name) {
    std::string text;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_CRL, text)) return r;
    const std::unique_ptr<X509_CRL, CrlFree> c(parse_pem_or_der<X509_CRL>(
        text, [](BIO *b) { return PEM_read_bio_X509_CRL(b, nullptr, nullptr, nullptr); },
        [](BIO *b) { return d2i_X509_CRL_bio(b, nullptr); }));
    return c ? kValid : kInvalid;
}

int ta_check(const char *name) {
    std::string text, body;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_TA, text)) return r;
    const std::string begin = "-----BEGIN OpenVPN Static key V1-----", end = "-----END OpenVPN Static key V1-----";
    const size_t b = text.find(begin);
    const size_t e = b == std::string::npos ? b : text.find(end, b + begin.size());
    if (e == std::string::npos) return kInvalid;
    size_t digits = 0;
    for (size_t i = b + begin.size(); i < e; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isspace(c)) continue;
        if (!isxdigit(c)) return kInvalid;
        ++digits;
    }
    return digits == 512 ? kValid : kInvalid;
}

// A bundle that verifies and opens with the password (a null password opens
// only a bundle made without one).
int pfx_check(const char *name, const void *password, bool verify) {
    std::string der;
    if (const int r = read_crypto_file(name, ZEXCONFIG_CRYPTO_FILE_PFX, der)) return r;
    std::unique_ptr<PKCS12, P12Free> p;
    if (Bio b = bio_of(der)) p.reset(d2i_PKCS12_bio(b.get(), nullptr));
    if (!p) return ERR_clear_error(), kInvalid;
    if (!verify) return kValid;  // the form alone, when no password is at hand
    const ClearPassword clear(password);
    const char *pw = clear.text() ? clear.text() : "";
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *ca = nullptr;
    const bool ok = PKCS12_verify_mac(p.get(), pw, -1) == 1 && PKCS12_parse(p.get(), pw, &key, &cert, &ca) == 1;
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(ca, X509_free);
    ERR_clear_error();
    return ok ? kValid : kInvalid;
}

}  // namespace

namespace zex::crypto {

// The form of a file of that kind, without the passwords a full test needs:
// an encrypted private key counts as well formed when it asks for one.
int form_of(const char *name, uint32_t kind) {
    switch (kind) {
        case ZEXCONFIG_CRYPTO_FILE_CERT: return cert_check(name, nullptr);
        case ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY: {
            std::string text;
            if (const int r = read_crypto_file(name, kind, text)) return r;
            // A raw key is judged by its text's form, without the key object
            // (and the public key it derives) that libcrypto would make for it.
            Pass pass;
            const bool valid = is_raw_x25519(text) || private_key_of(text, pass) || pass.asked;
            explicit_bzero(text.data(), text.size());
            return valid ? kValid : kInvalid;
        }
        case ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY: return pubkey_check(name);
        case ZEXCONFIG_CRYPTO_FILE_DH: return dh_check(name);
        case ZEXCONFIG_CRYPTO_FILE_TA: return ta_check(name);
        case ZEXCONFIG_CRYPTO_FILE_CRL: return crl_check(name);
        case ZEXCONFIG_CRYPTO_FILE_PFX: return pfx_check(name, nullptr, false);
        default: return kInvalid;
    }
}

}  // namespace zex::crypto

extern "C" {

int ZEXconfig_crypto_cert_is_valid(const char *name, uint32_t *key_word, int) {
    return zex::boundary(__func__, 1, [&]() -> int {
     return cert_check(name, key_word);
    });
}
int ZEXconfig_crypto_private_key_is_valid(const char *name, uint32_t *key_word, const void *password) {
    return zex::boundary(__func__, 1, [&]() -> int {
        return private_key_check(name, key_word, password);
    });
}
int ZEXconfig_crypto_public_key_is_valid(const char *name) {
    return zex::boundary(__func__, 1, [&]() -> int {
     return pubkey_check(name);
    });
}
int ZEXconfig_crypto_dh_is_valid(const char *name) {
    return zex::boundary(__func__, 1, [&]() -> int {
     return dh_check(name);
    });
}
int ZEXconfig_crypto_ta_is_valid(const char *name) {
    return zex::boundary(__func__, 1, [&]() -> int {
     return ta_check(name);
    });
}
int ZEXconfig_crypto_crl_is_valid(const char *name) {
    return zex::boundary(__func__, 1, [&]() -> int {
     return crl_check(name);
    });
}
int ZEXconfig_crypto_pfx_is_valid(const char *name, const void *password) {
    return zex::boundary(__func__, 1, [&]() -> int {
        return pfx_check(name, password, true);
    });
}

}  // extern "C"
