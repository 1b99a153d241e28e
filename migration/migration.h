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

#include "zexconfig/migration.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The configuration format this software writes. */
#define ZEX_CONFIG_FORMAT_CURRENT 404

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
namespace zex::mig {
/* ZEXconfig_check_version on a text that the caller has parsed into root
 * already: the same answers, texts and replacement of *text; root is the
 * text's tree, upgraded and restamped in place when the answer is 0. */
int check_version_parsed(cJSON *root, char **text, int report, ZEXobject_error_description *err);
/* The same on a tree that the check must not change (one that the caller
 * goes on reading, or whose nodes are not cJSON's to change): what the check
 * would change in place it changes in a copy of root, made where it starts
 * changing and dropped at the end. root stays as it was. */
int check_version_read_only(const cJSON *root, char **text, int report, ZEXobject_error_description *err);
}  // namespace zex::mig
#endif

#endif
