// X25519 public keys for WireGuard, through libsodium's Curve25519 scalar
// multiplication by the base point (which clamps the private key itself).
#include "zex_system.h"

#include <sodium.h>

#include <cstring>

#include "codec.hpp"
#include "lh.h"

namespace {

bool public_of(uint8_t *public_key, const uint8_t *private_key) {
    return zex::sodium_ready() && crypto_scalarmult_curve25519_base(public_key, private_key) == 0;
}

}  // namespace

extern "C" {

void curve25519_public_from_private(uint8_t public_key[CURVE25519_KEY_SIZE],
                                    const uint8_t private_key[CURVE25519_KEY_SIZE]) {
    // No key rather than a wrong one when the library is unusable.
    if (!public_of(public_key, private_key)) memset(public_key, 0, CURVE25519_KEY_SIZE);
}

int curve25519_generate_public_str(const char *private_key, char *public_key) {
    if (!private_key || !public_key) return -1;
    size_t len = strlen(private_key);
    while (len && strchr(" \t\r\n", private_key[len - 1])) --len;
    if (len != 44) return -1;
    char text[45];
    memcpy(text, private_key, 44);
    text[44] = '\0';
    uint8_t priv[CURVE25519_KEY_SIZE], pub[CURVE25519_KEY_SIZE];
    size_t n = 0;
    int rc = lh_base64_decode(text, priv, sizeof priv, &n) == 0 && n == sizeof priv ? 0 : -1;
    if (rc == 0) rc = public_of(pub, priv) ? 0 : -1;
    if (rc == 0) rc = lh_base64_encode(pub, sizeof pub, public_key, CURVE25519_KEY_STR_SIZE);
    sodium_memzero(priv, sizeof priv);
    sodium_memzero(text, sizeof text);
    return rc;
}

}  // extern "C"
