// The crypto files a configuration names: each kind lives in its own folder
// of the configuration partition, opened under the path prefix. A name is a
// plain file name of that folder; one that would leave it is refused.
#include <cstring>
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
