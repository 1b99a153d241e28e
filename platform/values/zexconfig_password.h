/*
 * Password values (type code 7, 524 bytes): a 32-bit type (0 unset, 1 ASCII
 * text, 2 hexadecimal) followed by the stored text.
 *
 * The stored text is never the clear password: it is "$zexenc1$" and the
 * URL-safe base64 (alphabet "-_", no padding) of a random 24-byte nonce, the
 * password encrypted with XChaCha20 and a 16-byte Poly1305 tag that also
 * covers the type (libsodium's XChaCha20-Poly1305 AEAD). Each encryption draws
 * a new nonce, so two values of one password differ in their stored texts and
 * compare equal by their clear texts; a loaded value keeps its text, so saved
 * files stay byte-stable. A stored text that was altered, cut, or stored under
 * another key or type fails authentication and yields no password.
 * The cipher key comes from a process setting (ZEXconfig_password_key_set)
 * whose default is the same for every router: a router sets its device key at
 * start.
 *
 * JSON form: {"type": "ascii-text" | "hexadecimal", "password": stored text}.
 * No function logs a password, clear or stored.
 *
 * Threads: may be called from several threads at once while no thread sets
 * the cipher key, which is process-wide and unguarded.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_PASSWORD_H
#define ZEX_PLATFORM_ZEXCONFIG_PASSWORD_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_PASSWORD_TYPE_UNSET 0u
#define ZEXCONFIG_PASSWORD_TYPE_ASCII 1u
#define ZEXCONFIG_PASSWORD_TYPE_HEX 2u
#define ZEXCONFIG_PASSWORD_TEXT_SIZE 520
/* Longest clear password of ZEXconfig_password_parse, and of _parse_full_len
 * (the longest whose stored text fits the value). */
#define ZEXCONFIG_PASSWORD_MAX_LEN 256
#define ZEXCONFIG_PASSWORD_FULL_MAX_LEN 342

typedef struct ZEX_PACKED ZEXconfig_password {
    uint32_t type;
    char text[ZEXCONFIG_PASSWORD_TEXT_SIZE];
} ZEXconfig_password_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_password_t) == 524, "password value is 524 bytes");

/* Sets the key of the stored texts (16 to 64 bytes, from which the cipher key
 * is derived with a keyed BLAKE2b); null restores the default. -1 for a bad
 * length (the key unchanged). Texts stored under another key no longer
 * decrypt. */
int ZEXconfig_password_key_set(const void *key, size_t len);

/* The unset value (every byte 0). */
void ZEXconfig_init_password(void *value);
/* Fills the value from text, keeping the value's type when it is 1 or 2 (an
 * unset type becomes 1). Mode 0: text is the clear password (ASCII: 1 to 256
 * printable characters; hexadecimal: an even number, 2 to 256, of hex digits).
 * Mode 1: text is a stored text, accepted when it decrypts under the key (a
 * text that fails authentication is refused).
 * 0 on success; -1 otherwise with the value unchanged. */
int ZEXconfig_password_parse(const char *text, int mode, void *value);
/* The same with clear passwords of up to 379 characters. */
int ZEXconfig_password_parse_full_len(const char *text, int mode, void *value);
/* Nonzero when a password is set. */
int ZEXconfig_password_is_valid(const void *value);
/* 0 when both hold the same password of the same type (or both are unset). */
int ZEXconfig_password_cmp(const void *a, const void *b);
/* The clear password; its length, or -1 when it does not decrypt or fit. */
int ZEXconfig_password_stringize_to_ascii(const void *value, char *buffer, size_t size);
/* The password as hexadecimal digits (a hexadecimal password as it is, an
 * ASCII one two digits per character); 0, or -1. */
int ZEXconfig_password_stringize_to_hex(const void *value, char *buffer, size_t size);
/* Bits of a hexadecimal key text (4 per digit), -1 for a text that is not an
 * even number of hex digits. The flag is ignored. */
int ZEXconfig_measure_key_size_in_bits(const char *hex, int flag);

/* JSON object form, for the framework's type-code-7 attributes: 0, or -1
 * (deserialize leaves the value unchanged on failure). */
struct cJSON;
int ZEXconfig_password_serialize(struct cJSON *object, const char *key, const void *value);
int ZEXconfig_password_deserialize(const struct cJSON *item, void *value);


#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
