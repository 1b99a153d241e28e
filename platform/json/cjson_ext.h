/*
 * Path, move and copy helpers on cJSON trees.
 *
 * A path is an array of key texts ending with a NULL entry, for example
 *   static const char *const proxy[] = {"bras-global", "brases", "1", "proxy", NULL};
 * Keys are matched exactly (case-sensitively), the first member of a key
 * winning, as everywhere in the configuration tree.
 *
 * Threads: may be called from several threads at once on different trees; a
 * tree that one thread changes is not to be read by another meanwhile.
 */
#ifndef ZEX_PLATFORM_CJSON_EXT_H
#define ZEX_PLATFORM_CJSON_EXT_H

#include <cjson/cJSON.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The item at the end of the path, or NULL when the root or path is NULL or a
 * key on the way is missing. An empty path gives the root itself. Only objects
 * are walked through. */
cJSON *cJSON_GetObjectByPath(cJSON *root, const char *const *path);

/* The object at the end of the path, creating each missing object empty and
 * appending it under its key. NULL when an argument is NULL, when an item on
 * the way exists but is not an object, or on allocation failure; objects
 * created before such a failure stay (empty) in the tree. */
cJSON *cJSON_CreateObjectsByPath(cJSON *root, const char *const *path);

/* Takes the source's member `key` out of the source and puts it into the
 * destination under new_key (or key when new_key is NULL). A member of that
 * name already in the destination is replaced in its place (and freed);
 * otherwise the item is appended. Answers the moved item, or NULL when an
 * argument is NULL, the destination is not an object, the source has no such
 * member, or the key cannot be allocated; on NULL both objects are unchanged.
 * Source and destination may be the same object (a rename that moves the
 * member to the end, or into the place of a member of the new name). */
cJSON *cJSON_ObjectMove(cJSON *src, cJSON *dst, const char *key, const char *new_key);

/* Puts a deep copy of the source's member `key` into the destination under
 * new_key (or key), placed like cJSON_ObjectMove; the source keeps its member.
 * keep_existing nonzero leaves a member that the destination already has alone
 * (answer NULL). Answers the copy, or NULL when nothing was copied. */
cJSON *cJSON_ObjectCopy(cJSON *src, cJSON *dst, const char *key, const char *new_key,
                        int keep_existing);

/* Parses a text that holds one JSON value and nothing else: after the value
 * only white space (and NUL bytes) may follow up to `len` bytes from `text`,
 * and no text or key may hold a NUL character ("\u0000"), which cJSON would
 * silently cut the text at. An integer of sixteen digits or more keeps its
 * text in the node's valuestring (freed with the node), which a double may
 * not hold exactly. On a refusal the answer is NULL and `why` (when
 * given) holds one line saying what was refused and where. A text that is not
 * JSON at all answers NULL with `why` empty; cJSON_GetErrorPtr() tells where
 * it failed. A parse that runs out of memory answers NULL with `why` empty
 * too, and cJSON_FailedAllocations() grows: the error pointer then tells
 * nothing about the text. */
cJSON *cJSON_ParseWhole(const char *text, size_t len, char *why, size_t why_size);

/* The number of cJSON's allocations that failed on the calling thread so far.
 * This library gives cJSON counting allocation hooks (malloc and free, each
 * failure counted) when it is loaded, so that a caller tells a parse that
 * ran out of memory from a text that is no JSON: both answer NULL, but only
 * the first makes the number grow. cJSON_ParseWhole counts the allocations of
 * its own that fail the same way. A process that installs hooks of its own
 * (cJSON_InitHooks) after the load stops the count: the number stays where
 * it was, and every failure reads as one of the text. */
unsigned long cJSON_FailedAllocations(void);

/* Whether the bytes from `from` up to `to` are all JSON white space or NUL
 * bytes: what may follow the root value of a configuration text. */
int cJSON_IsBlankTail(const char *from, const char *to);

/* Where the last failed parse of `text` (`len` bytes) in this process stopped,
 * from cJSON_GetErrorPtr(): the byte offset from the start of the text
 * (counted from 0) and its line (counted from 1). 0, or -1 when the error
 * pointer does not point into the text. */
int cJSON_ErrorPlace(const char *text, size_t len, size_t *byte, size_t *line);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
