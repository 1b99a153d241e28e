/*
 * Editing helpers shared by the upgrade and downgrade steps: renaming a key
 * in place, finding a list element by its exact key, and sorting the
 * applications of an application object group.
 */
#ifndef ZEX_MIGRATION_JSON_EDIT_H
#define ZEX_MIGRATION_JSON_EDIT_H

#include <cjson/cJSON.h>

#include "zexconfig/migration.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Puts the replacement in the item's place among the parent's children under
 * the item's key, and frees the item. 0, or -1 (nothing changed) when an
 * argument is missing, the item is not a child of the parent or the key
 * cannot be copied; the replacement then stays the caller's. */
int replace_json_item_in_place(cJSON *parent, cJSON *item, cJSON *replacement);

/* Gives the object the member key = item: the first member of exactly that
 * key is replaced in place, or the item is appended when there is none, so
 * that an edit never leaves two members of one key. 0, or -1 when an
 * argument is missing or the key cannot be copied; the item is then freed. */
int set_json_member(cJSON *object, const char *key, cJSON *item);

/* Says that an upgrade step leaves a value of the file out because the
 * current format has no place for it: one warning line
 * "%ZEX_CONFIG-W-WARN: <step> path: value left out: why", the value as the
 * file held it (cut after 200 characters). The rest of the file goes on:
 * a step never refuses a whole file for such a value. The command-line
 * program shows these lines without -v, since they are configuration the
 * user loses. */
void left_out_json_value(const char *step, const char *path, const cJSON *value, const char *why);

#ifdef __cplusplus
}
#endif

#endif
