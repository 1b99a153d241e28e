/*
 * Editing helpers shared by the upgrade and downgrade steps: renaming a key
 * in place, finding a list element by its exact key, and sorting the
 * applications of an application object group.
 */
#ifndef ZEX_MIGRATION_JSON_EDIT_H
#define ZEX_MIGRATION_JSON_EDIT_H

#include <cjson/cJSON.h>

#ifdef __cplusplus
extern "C" {
#endif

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

/* qsort comparator over an array of text pointers: byte order of the texts. */
int key_name_comparator(const void *a, const void *b);

#ifdef __cplusplus
}
#endif

#endif
