/*
 * Configuration format migration: the version check of a file's text, the
 * upgrade walker with one step per older format, the downgrade of a current
 * file to an older format, and the tree edits that several steps share.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_MIGRATION_H
#define ZEXCONFIG_MIGRATION_H

#include <stdint.h>
#include <cjson/cJSON.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Version object and walker */
/* Room the caller of ZEXconfig_update_config gives for the work-file path. */
#define ZEX_UPDATE_PATH_SIZE 255

/* Results of ZEXconfig_check_version. */
enum {
    ZEX_VERSION_UPDATED = 0, /* the text was replaced by an upgraded or restamped text */
    ZEX_VERSION_CURRENT = 1, /* current and unchanged */
    ZEX_VERSION_NEWER = 3    /* written by newer software: not loadable, unchanged */
};

/* A new "version" object for the format: "version_format" and, from format
 * 13 on, "software", "date" and "time" of the running software. Owned by the
 * caller; null on failure. */
cJSON *ZEXconfig_version_json_create(int version_format);
/* root."version"."version_format" of a parsed configuration, or -1 when
 * the tree, "version" or "version_format" is missing. */
int get_version_format(cJSON *root_json);
/* Checks the format of a stored configuration text (*text, heap-allocated)
 * and brings it to the current format. Returns 0 when *text was replaced
 * (reallocated) by the upgraded or restamped text, 1 when it is current,
 * 3 when it belongs to newer software, -1 on failure; *text is unchanged
 * unless the result is 0. With report set, failures are appended to err;
 * otherwise they are logged and err may be null. */
int ZEXconfig_check_version(char **text, int report, ZEXobject_error_description *err);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* ZEXconfig_check_version on a text that the caller has parsed into root
 * already: the same answers, texts and replacement of *text; root is the
 * text's tree, upgraded and restamped in place when the answer is 0. */
int ZEXconfig_check_version_parsed(cJSON *root, char **text, int report, ZEXobject_error_description *err);
/* The same on a tree that the check must not change (one that the caller
 * goes on reading, or whose nodes are not cJSON's to change): what the check
 * would change in place it changes in a copy of root, made where it starts
 * changing and dropped at the end. root stays as it was. */
int ZEXconfig_check_version_read_only(const cJSON *root, char **text, int report, ZEXobject_error_description *err);
#pragma GCC visibility pop
/* Converts *text down to the format target and restamps it. Returns 0 when
 * *text was replaced, 1 when it is already in that format, 3 when it is
 * older than it, -1 on failure (text unchanged). */
int ZEXconfig_downgrade_config(char **text, int target);
/* Reads a stored configuration file and, when it needed an upgrade, writes
 * the upgraded text to "/tmp/<name>_update" and its path into path (at
 * least ZEX_UPDATE_PATH_SIZE bytes). Returns 0 when written, 1 or 3 as the
 * version check answered (nothing written), -1 on failure. */
int ZEXconfig_update_config(const char *file_name, char *path, const char *name);

/* ---- Upgrade steps
 * A step edits the parsed tree of a whole file from its format to a newer one
 * and returns the format reached, or -1. With the report flag set it appends
 * its failure message to the error record; otherwise it logs it and the
 * record may be null. A step never frees the tree and never touches its
 * top-level "version" item. */
int update_from_1(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_2(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_3(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_4(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_5(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_6(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_7(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_8(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_9(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_10(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_11(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_12(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_13(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_14(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_15(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_16(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_17(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_18(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_19(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_20(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_21(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_22(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_23(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_24(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_190(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_191(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_192(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_193(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_200(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_210(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_211(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_230(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_231(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_232(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_233(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_240(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_280(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_281(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_340(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_342(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_345(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_370(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_371(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_372(cJSON *root, int report, ZEXobject_error_description *err);
int update_from_400(cJSON *root, int report, ZEXobject_error_description *err);

/* ---- Downgrade steps: each edits the tree down one format and returns the
 * format reached. */
int downgrade_to_12(cJSON *root);
int downgrade_to_13(cJSON *root);
int downgrade_to_14(cJSON *root);
int downgrade_to_15(cJSON *root);
int downgrade_to_16(cJSON *root);
int downgrade_to_17(cJSON *root);
int downgrade_to_18(cJSON *root);
int downgrade_to_19(cJSON *root);
int downgrade_to_20(cJSON *root);
int downgrade_to_21(cJSON *root);
int downgrade_to_22(cJSON *root);
int downgrade_to_23(cJSON *root);
int downgrade_to_190(cJSON *root);

/* ---- Edits that several steps share */
/* Renames the IKE authentication method "rsa-public-key" to "public-key" in
 * every IKE policy of a parsed configuration. 0, also when there was nothing
 * to rename; -1 when the tree is missing or a value cannot be created. */
int update_ike_auth_method_21(cJSON *root);
/* Leaves "enable" only on the VTI tunnels that an IPsec VPN uses in
 * route-based mode (bound manually or through a route-based IKE gateway).
 * Always 0. */
int update_tunnels_vti_enable(cJSON *root);
/* Gives the item the new name; its value and its place among its siblings
 * stay. No check is made for a sibling of the same name. On a null argument
 * or a failed allocation the old key stays (with a programming-error line). */
void rename_json_attr(cJSON *json, const char *new_name);
/* The first child of the container whose key equals the name byte for byte
 * (case-sensitive), or null. */
cJSON *find_in_array_by_name(cJSON *array_json, const char *name);
/* Replaces the element's "apps" item with a copy whose members stand in
 * ascending byte order of their keys. 0, or -1 when nothing could be
 * allocated (nothing changed). */
int sort_apps(cJSON *app_json, cJSON *apps_json);
/* qsort comparator over an array of text pointers: byte order of the texts. */
int key_name_comparator(const void *a, const void *b);
/* Reads "enabled" of the "alarms" object into bf_alarms (a bit field of the
 * base value library whose count is already set). 0, or -1 with a log line. */
int parse_alarms_hex_str_from_json_to_bf(void *bf_alarms, cJSON *alarms_json);
/* Inserts count alarm positions (further int arguments, in that order) into
 * the stored field and writes it back in place of "enabled". Without an
 * "alarms" object nothing changes and the result is 0; -1 on any failure, in
 * which case "enabled" keeps its old text. */
int update_alarm_flags(cJSON *alarms_json, int count, ...);

/* One VRF of the failover node while it is being built: the priority of the
 * source that last wrote to it (0 at the start) and the keys written. */
typedef struct ZEX_PACKED failover_vrf_entry {
    char vrf[32];          /* VRF name, at most 31 characters */
    uint32_t priority;     /* priority of the last source that wrote */
    uint32_t active_attrs; /* bit n: the n-th failover key has been written */
} failover_vrf_entry;
ZEX_STATIC_ASSERT(sizeof(failover_vrf_entry) == 40, "failover bookkeeping entry is 40 bytes");
ZEX_STATIC_ASSERT(__builtin_offsetof(failover_vrf_entry, priority) == 32, "priority at 32");
ZEX_STATIC_ASSERT(__builtin_offsetof(failover_vrf_entry, active_attrs) == 36, "marks at 36");

/* 1 when new_key is one of "ip-source", "remote-address",
 * "remote-object-group", "vrrp-group", "multicast-address",
 * "multicast-group" and priority is not lower than the entry's recorded one,
 * which it then becomes; 0 otherwise (also for a null argument). */
int need_to_update_failover_attrs(failover_vrf_entry *entry, const char *new_key, uint32_t priority);

/* Marks the failover key as written for the entry. */
void set_active_attr(failover_vrf_entry *entry, const char *key);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
