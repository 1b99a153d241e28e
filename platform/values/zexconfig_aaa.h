/*
 * Access-control values: password hashes (type code 37), the AAA method
 * lists (type codes 38 to 42), the reserved account names, the command-line
 * modes and the text forms of the RADIUS server usage and the LDAP search
 * scope.
 *
 * Password hashes are SHA-512 crypt texts ("$6$salt$digest") made by
 * libxcrypt's crypt(3) with a salt from crypt_gensalt over the system's
 * random source. A clear password lives in the record only between the parse
 * of a new value and its check, which wipes it; no function logs it.
 *
 * JSON forms: a hash is its crypt text; a method list is an array of method
 * names in slot order ("none" for an empty slot before a used one, trailing
 * empty slots left out).
 *
 * Threads: may be called from several threads at once.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_AAA_H
#define ZEX_PLATFORM_ZEXCONFIG_AAA_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_HASH_TEXT_SIZE 2048
#define ZEXCONFIG_HASH_CLEAR_SIZE 129

/* Password-hash record (type code 37, 2,184 bytes). */
typedef struct ZEX_PACKED ZEXconfig_password_hash {
    uint32_t format;                          /* 1: a crypt text is held */
    char crypt[ZEXCONFIG_HASH_TEXT_SIZE];     /* empty: no password */
    char clear[ZEXCONFIG_HASH_CLEAR_SIZE];    /* a new clear password until its check wipes it */
    uint8_t reserved[3];
} ZEXconfig_password_hash_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_password_hash_t) == 2184, "password hash is 2184 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_password_hash_t, crypt) == 4, "hash crypt text at 4");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_password_hash_t, clear) == 2052, "hash clear text at 2052");

/* Empties the record: no crypt text, no clear text. */
void ZEXconfig_init_hash(void *hash);
/* 0 when both records hold the same password: equal crypt texts (compared
 * in constant time), or a clear text of one that hashes to the other's crypt
 * text; both empty are equal. 1 otherwise, -1 for a null argument. */
int ZEXconfig_hash_cmp(const void *a, const void *b);
/* Fills the record from a clear password (1 to 128 bytes): a SHA-512 crypt
 * text under a fresh random salt, and the clear text for the value's check.
 * 0, or -1 with the record unchanged. */
int ZEXconfig_hash_set_password(void *hash, const char *clear);
/* Fills the record from a stored crypt text (below 2,048 characters), the
 * clear text emptied. 0, or -1 with the record unchanged. */
int ZEXconfig_hash_set_crypt(void *hash, const char *crypt_text);
/* 1 when the clear password matches the SHA-512 crypt text of the record,
 * 0 when it does not, when the text is cut or of another scheme. */
int ZEXconfig_hash_check_password(const void *hash, const char *clear);
/* Wipes the clear text (all 129 bytes). */
void ZEXconfig_hash_wipe_clear(void *hash);

/* AAA method lists, each a row of 32-bit codes; 0 is an empty slot.
 * Kinds and their widths: login (type code 39, 4 codes: 1 local, 2 radius,
 * 3 tacacs, 4 ldap), enable (38, 4 codes: 1 enable, 2 radius, 3 tacacs,
 * 4 ldap), authorization (42, 2 codes: 1 local, 2 tacacs), accounting
 * login (40, 2 codes: 1 radius, 2 tacacs), accounting commands (41, 1 code:
 * 1 tacacs). */
enum ZEXconfig_aaa_kind {
    ZEXconfig_aaa_kind_login = 0,
    ZEXconfig_aaa_kind_enable = 1,
    ZEXconfig_aaa_kind_authorization = 2,
    ZEXconfig_aaa_kind_acnt_login = 3,
    ZEXconfig_aaa_kind_acnt_commands = 4
};
/* Number of codes a list of that kind holds (0 for an unknown kind). */
uint32_t ZEXconfig_aaa_methods_count(int kind);
void ZEXconfig_aaa_auth_login_methods_init(void *methods);
void ZEXconfig_aaa_auth_enable_methods_init(void *methods);
void ZEXconfig_aaa_authorization_methods_init(void *methods);
void ZEXconfig_aaa_acnt_login_methods_init(void *methods);
void ZEXconfig_aaa_acnt_commands_methods_init(void *methods);
/* 1 when every code is known and none appears twice, else 0. */
int ZEXconfig_aaa_auth_login_methods_is_valid(const void *methods);
int ZEXconfig_aaa_auth_enable_methods_is_valid(const void *methods);
int ZEXconfig_aaa_authorization_methods_is_valid(const void *methods);
int ZEXconfig_aaa_acnt_login_methods_is_valid(const void *methods);
int ZEXconfig_aaa_acnt_commands_methods_is_valid(const void *methods);
/* JSON forms (see the top); 0, or -1 (the value unchanged on a refusal). */
int ZEXconfig_aaa_methods_serialize(int kind, struct cJSON *object, const char *key, const void *methods);
int ZEXconfig_aaa_methods_deserialize(int kind, const struct cJSON *item, void *methods);
/* The JSON form of a hash (its crypt text) read into a record; 0, or -1
 * with the record unchanged. */
int ZEXconfig_deserialize_hash(const struct cJSON *item, void *hash);

/* Command-line text: the method names separated by blanks. */
int ZEXconfig_aaa_methods_parse(int kind, const char *text, void *methods);

/* 1 when the name is one of the system's own accounts or groups. */
int ZEXconfig_access_user_is_system_user(const char *name);
int ZEXconfig_access_user_is_system_group(const char *name);

/* Command-line modes: the code of a mode name, -1 when unknown; the name of
 * a code, or null. */
int32_t ZEXconfig_access_command_mode_parse(const char *text);
const char *ZEXconfig_access_command_mode_stringize(int32_t mode);

/* RADIUS server usage (1 to 6) and LDAP search scope (0 subtree, 1 onelevel). */
int ZEXconfig_access_radius_server_usage_parse(const char *text, uint32_t *value);
const char *ZEXconfig_access_radius_server_usage_stringize(uint32_t value);
const char *ZEXconfig_access_ldap_server_global_search_scope_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
