// X25519 public keys for WireGuard: the Montgomery ladder over GF(2^255 - 19)
// with field elements as sixteen 16-bit limbs in 64-bit words. Constant-time:
// no branch or index depends on the key.
#include "zex_system.h"

#include <cstring>

namespace {

using Fe = int64_t[16];

constexpr int64_t kA24[16] = {0xDB41, 1};  // (486662 - 2) / 4 = 121665

void carry(Fe o) {
    for (int i = 0; i < 16; ++i) {
        o[i] += int64_t{1} << 16;
        int64_t c = o[i] >> 16;
        o[(i + 1) * (i < 15)] += c - 1 + 37 * (c - 1) * (i == 15);
        o[i] -= c << 16;
    }
}

// Swaps p and q when b is 1, without a branch.
void cswap(Fe p, Fe q, int64_t b) {
    int64_t mask = ~(b - 1);
    for (int i = 0; i < 16; ++i) {
        int64_t t = mask & (p[i] ^ q[i]);
        p[i] ^= t;
        q[i] ^= t;
    }
}

void pack(uint8_t *out, const Fe n) {
    Fe t, m;
    memcpy(t, n, sizeof t);
    carry(t);
    carry(t);
    carry(t);
    for (int j = 0; j < 2; ++j) {
        m[0] = t[0] - 0xffed;
        for (int i = 1; i < 15; ++i) {
            m[i] = t[i] - 0xffff - ((m[i - 1] >> 16) & 1);
            m[i - 1] &= 0xffff;
        }
        m[15] = t[15] - 0x7fff - ((m[14] >> 16) & 1);
        int64_t b = (m[15] >> 16) & 1;
        m[14] &= 0xffff;
        cswap(t, m, 1 - b);
    }
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = static_cast<uint8_t>(t[i] & 0xff);
        out[2 * i + 1] = static_cast<uint8_t>(t[i] >> 8);
    }
}

void unpack(Fe o, const uint8_t *n) {
    for (int i = 0; i < 16; ++i) o[i] = n[2 * i] + (int64_t{n[2 * i + 1]} << 8);
    o[15] &= 0x7fff;
}

void add(Fe o, const Fe a, const Fe b) {
    for (int i = 0; i < 16; ++i) o[i] = a[i] + b[i];
}

void sub(Fe o, const Fe a, const Fe b) {
    for (int i = 0; i < 16; ++i) o[i] = a[i] - b[i];
}

void mul(Fe o, const Fe a, const Fe b) {
    int64_t t[31] = {};
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) t[i + j] += a[i] * b[j];
    for (int i = 0; i < 15; ++i) t[i] += 38 * t[i + 16];
    memcpy(o, t, 16 * sizeof(int64_t));
    carry(o);
    carry(o);
}

void sqr(Fe o, const Fe a) { mul(o, a, a); }

// a^(p - 2) = a^-1.
void invert(Fe o, const Fe in) {
    Fe c;
    memcpy(c, in, sizeof c);
    for (int a = 253; a >= 0; --a) {
        sqr(c, c);
        if (a != 2 && a != 4) mul(c, c, in);
    }
    memcpy(o, c, sizeof c);
}

void scalarmult(uint8_t *q, const uint8_t *n, const uint8_t *p) {
    uint8_t z[32];
    memcpy(z, n, 32);
    z[31] = static_cast<uint8_t>((n[31] & 127) | 64);
    z[0] &= 248;
    Fe x, a = {1}, b, c = {}, d = {1}, e, f;
    unpack(x, p);
    memcpy(b, x, sizeof b);
    for (int i = 254; i >= 0; --i) {
        int64_t r = (z[i >> 3] >> (i & 7)) & 1;
        cswap(a, b, r);
        cswap(c, d, r);
        add(e, a, c);
        sub(a, a, c);
        add(c, b, d);
        sub(b, b, d);
        sqr(d, e);
        sqr(f, a);
        mul(a, c, a);
        mul(c, b, e);
        add(e, a, c);
        sub(a, a, c);
        sqr(b, a);
        sub(c, d, f);
        mul(a, c, kA24);
        add(a, a, d);
        mul(c, c, a);
        mul(a, d, f);
        mul(d, b, x);
        sqr(b, e);
        cswap(a, b, r);
        cswap(c, d, r);
    }
    invert(c, c);
    mul(a, a, c);
    pack(q, a);
    memset(z, 0, sizeof z);
}

}  // namespace

extern "C" {

void curve25519_public_from_private(uint8_t public_key[CURVE25519_KEY_SIZE],
                                    const uint8_t private_key[CURVE25519_KEY_SIZE]) {
    static const uint8_t kBase[32] = {9};
    scalarmult(public_key, private_key, kBase);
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
    if (rc == 0) {
        curve25519_public_from_private(pub, priv);
        rc = lh_base64_encode(pub, sizeof pub, public_key, CURVE25519_KEY_STR_SIZE);
    }
    memset(priv, 0, sizeof priv);
    memset(text, 0, sizeof text);
    return rc;
}

}  // extern "C"
