// WireGuard key files: one base64 key of 32 bytes and its line end, nothing
// else. The key text is wiped from memory as soon as it has been tested.
#include <cstdlib>
#include <cstring>

#include "lh.h"
#include "zexconfig/vpn_ipsec.h"

namespace {

constexpr size_t kFileBytes = 46, kKeyText = 44, kKeyBytes = 32;

}  // namespace

extern "C" int ZEXconfig_wireguard_key_validate_in_file(const char *path) {
    if (!path) return -1;
    char *text = nullptr;
    size_t size = 0;
    if (lh_file_text_alloc(path, &text, &size) != 0 || !text) return -1;
    int rc = -1;
    if (size == kFileBytes) {
        char key[kKeyText + 1];
        memcpy(key, text, kKeyText);
        key[kKeyText] = '\0';
        uint8_t raw[kKeyBytes];
        size_t n = 0;
        rc = lh_base64_decode(key, raw, sizeof raw, &n) == 0 && n == kKeyBytes ? 0 : -1;
        explicit_bzero(raw, sizeof raw);
        explicit_bzero(key, sizeof key);
    }
    explicit_bzero(text, size);
    free(text);
    return rc;
}
