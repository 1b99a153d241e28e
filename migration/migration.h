/*
 * Configuration format migration: the version object of a configuration
 * file, the version check that the load runs on every stored text, the
 * upgrade of older formats to the current one and the conversion down to
 * older formats.
 */
#ifndef ZEX_MIGRATION_MIGRATION_H
#define ZEX_MIGRATION_MIGRATION_H

#include <cjson/cJSON.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The configuration format this software writes. */
#define ZEX_CONFIG_FORMAT_CURRENT 404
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

/* Converts *text down to the format target and restamps it. Returns 0 when
 * *text was replaced, 1 when it is already in that format, 3 when it is
 * older than it, -1 on failure (text unchanged). */
int ZEXconfig_downgrade_config(char **text, int target);

/* Reads a stored configuration file and, when it needed an upgrade, writes
 * the upgraded text to "/tmp/<name>_update" and its path into path (at
 * least ZEX_UPDATE_PATH_SIZE bytes). Returns 0 when written, 1 or 3 as the
 * version check answered (nothing written), -1 on failure. */
int ZEXconfig_update_config(const char *file_name, char *path, const char *name);

/* Renames the IKE authentication method "rsa-public-key" to "public-key" in
 * every IKE policy of a parsed configuration. 0, also when there was nothing
 * to rename; -1 when the tree is missing or a value cannot be created. */
int update_ike_auth_method_21(cJSON *root);

/* Leaves "enable" only on the VTI tunnels that an IPsec VPN uses in
 * route-based mode (bound manually or through a route-based IKE gateway).
 * Always 0. */
int update_tunnels_vti_enable(cJSON *root);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
namespace zex::mig {
/* ZEXconfig_check_version on a text that the caller has parsed into root
 * already: the same answers, texts and replacement of *text; root is the
 * text's tree, upgraded and restamped in place when the answer is 0. */
int check_version_parsed(cJSON *root, char **text, int report, ZEXobject_error_description *err);
}  // namespace zex::mig
#endif

#endif
