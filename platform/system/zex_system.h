/*
 * System services: the running software's version, the alarm registry, the
 * cluster and certificate managers' value checks, integer ranges, storage
 * paths, small number helpers and the monotonic clock.
 *
 * What a real router takes from its build or hardware (version texts, alarm
 * registry, clock) has a default for a standalone unit and a setter, so that a
 * process or a test can replace it.
 *
 * Threads: call from one thread at a time. The version, alarm registry,
 * password histories and clock source are process-wide and unguarded, and
 * uint32_range_stringize answers one of four buffers that every thread
 * shares.
 */
#ifndef ZEX_PLATFORM_SYSTEM_H
#define ZEX_PLATFORM_SYSTEM_H

#include <stddef.h>
#include <stdint.h>

#include "lh.h"
#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Software version ----------------------------------------------------- */

#define VERSION_PATCH_TEXT_SIZE 64

typedef struct ZEX_PACKED version {
    int32_t major;
    int32_t minor;
    uint32_t patch_is_text; /* nonzero: patch_text holds the patch part */
    union {
        uint32_t patch;
        char patch_text[VERSION_PATCH_TEXT_SIZE];
    };
} version_t;
ZEX_STATIC_ASSERT(sizeof(version_t) == 76, "version record is 76 bytes");
ZEX_STATIC_ASSERT(offsetof(version_t, patch_is_text) == 8, "patch flag at 8");
ZEX_STATIC_ASSERT(offsetof(version_t, patch) == 12, "patch at 12");

/* The running software's version: 0 on success, -1 when unavailable. */
int version_get(version_t *v);
/* Fills the record from a "software" text "MAJOR.MINOR.PATCH", where MAJOR and
 * MINOR are decimal numbers and PATCH is a decimal number (below 2^32) or any
 * other non-empty text of at most 63 characters without blanks (then
 * patch_is_text is 1). 0 on success, -1 for anything else. */
int version_get_branch(const char *text, version_t *v);
/* Build date and time of the running software as NUL-terminated texts of at
 * most 31 characters; -1 when unavailable or the buffer is too small. The
 * library's own are "YYYY-MM-DD" and "HH:MM:SS" (UTC), fixed when it is built. */
int version_get_date(char *buf, size_t size);
int version_get_time(char *buf, size_t size);

/* Settings. NULL makes the matching call fail; version_reset restores the
 * defaults (1.1.0 and the library's build date and time). */
void version_set(const version_t *v);
int version_set_text(const char *software); /* as version_get_branch; -1 keeps the old */
int version_date_set(const char *date);     /* -1 for a text over 31 characters */
int version_time_set(const char *time);
void version_reset(void);

/* ---- Alarm registry ------------------------------------------------------------
 * Alarm codes index the alarm bit fields (bit n is alarm n). Every alarm has a
 * name and belongs to a group, itself an alarm (a group's group is itself). */

typedef struct alarm_id {
    uint32_t code;
} alarm_id_t;

typedef struct alarm_info {
    uint32_t code;
    const char *name;
    uint32_t group;
    int supported;
} alarm_info_t;

/* Nonzero when the registry knows the code and the device supports it. */
int alarm_is_supported(uint32_t code);
/* Sets (clear == 0) or clears the alarm's bit in the field. -1 for an unknown
 * code or a bit outside the field. */
int alarm_enable(lh_bf_t *bf, const alarm_id_t *alarm, int clear);
/* *enabled = the alarm's bit; -1 for an unknown code or a bit outside the field. */
int alarm_enabled_get(const lh_bf_t *bf, uint32_t code, uint8_t *enabled);
/* *group = the code of the alarm's group; -1 for an unknown code. */
int alarm_group_get_by_alarm_code(const uint32_t *code, uint32_t *group);
/* Name of a known code (NULL otherwise), and the inverse (exact match). */
const char *alarm_name_get(uint32_t code);
int alarm_code_get_by_name(const char *name, uint32_t *code);

/* Replaces the registry with a copy of the entries (names copied). Refused
 * with -1 for a NULL name, a duplicate code or name, or a group that is not an
 * entry; the old registry is kept then. alarm_registry_reset restores the
 * default registry (codes 1 to 112, all supported). */
int alarm_registry_set(const alarm_info_t *entries, size_t count);
void alarm_registry_reset(void);
/* Marks a known code supported or not; -1 for an unknown code. */
int alarm_supported_set(uint32_t code, int supported);

/* ---- Cluster and certificate managers ------------------------------------------ */

#define CLUSTER_MGR_UNITS_MAX 4
/* Nonzero unless the id names a cluster unit (1 to 4). */
int cluster_mgr_unit_id_is_invalid(uint8_t unit_id);

/* Enrollment types: 0 "scep", 1 "selfsigned"; usages: 0 "root-ca", 1 "ipsec".
 * Parse answers 2 for any other text (or NULL); stringize answers NULL for
 * any value but 0 and 1. */
uint32_t cert_mgr_parse_enrollment_type(const char *text);
const char *cert_mgr_stringize_enrollment_type(uint32_t value);
uint32_t cert_mgr_parse_trustpoint_usage(const char *text);
const char *cert_mgr_stringize_trustpoint_usage(uint32_t value);

/* ---- Integer ranges ---------------------------------------------------------------
 * Text form "N" for a single value, "A-B" (A < B) otherwise; decimal, no sign
 * or blanks, at most 21 characters. */

typedef struct ZEX_PACKED uint32_range {
    uint32_t start;
    uint32_t end;
} uint32_range_t;
ZEX_STATIC_ASSERT(sizeof(uint32_range_t) == 8, "integer range is 8 bytes");

#define UINT32_RANGE_STR_SIZE 22

/* 0 on success; "A-B" with A > B, empty parts and anything else are refused
 * and leave the range unchanged. "A-A" reads as A. */
int uint32_range_parse(const char *text, uint32_range_t *range);
/* Nonzero when the ranges share a value. */
int uint32_range_overlap(const uint32_range_t *a, const uint32_range_t *b);
int uint32_range_value_in_range(const uint32_range_t *range, uint32_t value);
/* 0 when the text fits the buffer; a range whose start is above its end is
 * refused. */
int uint32_range_stringize(const uint32_range_t *range, char *buf, size_t size);
/* The text in one of four static buffers used in turn; NULL for a bad range. */
const char *uint32_range_stringize_static(const uint32_range_t *range);
void uint32_range_bswap(uint32_range_t *range);

/* ---- Storage paths -------------------------------------------------------------
 * "flash:", "tmpsys:" and "system:" name local storages by prefix, the other
 * kinds are URLs ("usb://dir/file"). For a URL of a remote server the first
 * part of the remainder is the server. The remainder is resolved: empty and
 * "." parts are dropped and ".." removes the part before it. */

enum path_kind {
    PATH_KIND_NONE = 0,
    PATH_KIND_FLASH = 1,
    PATH_KIND_TMPSYS = 2,
    PATH_KIND_TFTP = 3,
    PATH_KIND_FTP = 4,
    PATH_KIND_MMC = 5,
    PATH_KIND_SCP = 6,
    PATH_KIND_HTTP = 7,
    PATH_KIND_HTTPS = 8,
    PATH_KIND_SFTP = 9,
    PATH_KIND_SYSTEM = 10,
    PATH_KIND_USB = 12
};

typedef struct path_parse {
    int32_t kind;  /* enum path_kind */
    char *server;  /* remote kinds: the server part; NULL otherwise */
    char *path;    /* the resolved path within the storage, "" for its top;
                      a trailing '/' of the text is kept */
} path_parse_t;

#define PATH_PARSE_ESCAPE (-1) /* the path leaves its top directory */
#define PATH_PARSE_INVALID (-2) /* no known kind, missing server, NUL-free text required */

/* 0 on success, PATH_PARSE_ESCAPE when a ".." climbs out of the first
 * directory of the remainder (so "flash:syslog/../x" leaves "syslog"),
 * PATH_PARSE_INVALID otherwise. The result is always released with
 * free_path_parse, after a failure too. path_parse and path_parse_quiet answer
 * alike and neither logs: callers write their own lines. */
int path_parse(path_parse_t *out, const char *text);
int path_parse_quiet(path_parse_t *out, const char *text);
void free_path_parse(path_parse_t *parsed);
/* The text that begins a path of that kind ("flash:", "tftp://"), or NULL. */
const char *path_kind_prefix(int32_t kind);

/* ---- Password history -------------------------------------------------------------
 * The crypt texts of the passwords each local user had before (kept by the
 * process; empty until set). */

/* Nonzero when the password is in the user's history: a crypt text
 * (is_crypt 1) is compared as it stands, a clear text (is_crypt 0) is hashed
 * with each entry's own method and salt (crypt(3)). 0 otherwise, also when
 * crypt(3) is not available (logged). */
int passwd_check_old_pass(const char *user, const char *password, int is_crypt);
/* Replaces the user's history with count crypt texts (copied); count 0 clears
 * it. -1 for a NULL user or entry. */
int passwd_history_set(const char *user, const char *const *crypt_texts, size_t count);
void passwd_history_reset(void);

/* ---- WireGuard keys ---------------------------------------------------------------
 * Keys are 32 bytes, written as 44 characters of base64 as in the key files. */

#define CURVE25519_KEY_SIZE 32
#define CURVE25519_KEY_STR_SIZE 48 /* buffer for the 44 characters and NUL */

/* The Curve25519 (X25519) public key of a private key. */
void curve25519_public_from_private(uint8_t public_key[CURVE25519_KEY_SIZE],
                                    const uint8_t private_key[CURVE25519_KEY_SIZE]);
/* Derives the public key text from a private key text as read from a key file
 * (trailing blanks and line ends are ignored) into a buffer of
 * CURVE25519_KEY_STR_SIZE bytes. -1 for a text that is not one base64 key. */
int curve25519_generate_public_str(const char *private_key, char *public_key);

/* ---- Numbers and clock ------------------------------------------------------------ */

/* Count of decimal digits (1 for 0; the sign is not counted). */
int math_get_number_digits(long long number);
uint32_t bswap_int(uint32_t value);

/* Monotonic clock as two signed 32-bit words. */
typedef struct clock_time {
    int32_t sec;
    int32_t usec;
} clock_time_t;
ZEX_STATIC_ASSERT(sizeof(clock_time_t) == 8, "clock reading is 8 bytes");

/* 0 on success, -1 for a NULL argument or a failed clock. */
int clockgettime(clock_time_t *t);
/* Replaces the clock (tests); NULL restores the system's monotonic clock. */
void clockgettime_source_set(int (*source)(clock_time_t *t));

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
