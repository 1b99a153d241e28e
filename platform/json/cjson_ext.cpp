#include "cjson_ext.h"

#include <cstdlib>
#include <cstring>

namespace {

cJSON *member(cJSON *obj, const char *key) {
    return cJSON_IsObject(obj) && key ? cJSON_GetObjectItemCaseSensitive(obj, key) : nullptr;
}

char *key_copy(const char *name) {
    size_t len = strlen(name) + 1;
    auto key = static_cast<char *>(cJSON_malloc(len));
    if (key) memcpy(key, name, len);
    return key;
}

// Gives the detached `item` the allocated `key` and places it in `dst`: into
// the place of an existing member of that name (which is freed), else at the
// end. Nothing here can fail once the key is allocated.
cJSON *place(cJSON *dst, cJSON *item, char *key) {
    if (!(item->type & cJSON_StringIsConst)) cJSON_free(item->string);
    item->string = key;
    item->type &= ~cJSON_StringIsConst;
    if (cJSON *old = cJSON_GetObjectItemCaseSensitive(dst, key))
        cJSON_ReplaceItemViaPointer(dst, old, item);
    else
        cJSON_AddItemToArray(dst, item);  // links the item, keeps its key
    return item;
}

// Whether `node` is `item` or lies inside it.
bool contains(const cJSON *item, const cJSON *node) {
    if (item == node) return true;
    for (const cJSON *c = item->child; c; c = c->next)
        if (contains(c, node)) return true;
    return false;
}

}  // namespace

extern "C" {

cJSON *cJSON_GetObjectByPath(cJSON *root, const char *const *path) {
    if (!root || !path) return nullptr;
    cJSON *cur = root;
    for (; cur && *path; ++path) cur = member(cur, *path);
    return cur;
}

cJSON *cJSON_CreateObjectsByPath(cJSON *root, const char *const *path) {
    if (!cJSON_IsObject(root) || !path) return nullptr;
    cJSON *cur = root;
    for (; *path; ++path) {
        cJSON *next = cJSON_GetObjectItemCaseSensitive(cur, *path);
        if (!next) {
            next = cJSON_CreateObject();
            if (!next) return nullptr;
            if (!cJSON_AddItemToObject(cur, *path, next)) {
                cJSON_Delete(next);
                return nullptr;
            }
        } else if (!cJSON_IsObject(next)) {
            return nullptr;
        }
        cur = next;
    }
    return cur;
}

cJSON *cJSON_ObjectMove(cJSON *src, cJSON *dst, const char *key, const char *new_key) {
    if (!cJSON_IsObject(dst)) return nullptr;
    cJSON *item = member(src, key);
    if (!item) return nullptr;
    const char *name = new_key ? new_key : key;
    if (src == dst && cJSON_GetObjectItemCaseSensitive(dst, name) == item) return item;
    if (contains(item, dst)) return nullptr;  // would hang the item below itself
    char *k = key_copy(name);
    if (!k) return nullptr;
    return place(dst, cJSON_DetachItemViaPointer(src, item), k);
}

cJSON *cJSON_ObjectCopy(cJSON *src, cJSON *dst, const char *key, const char *new_key,
                        int keep_existing) {
    if (!cJSON_IsObject(dst)) return nullptr;
    cJSON *item = member(src, key);
    if (!item) return nullptr;
    const char *name = new_key ? new_key : key;
    if (keep_existing && cJSON_GetObjectItemCaseSensitive(dst, name)) return nullptr;
    cJSON *copy = cJSON_Duplicate(item, 1);
    char *k = copy ? key_copy(name) : nullptr;
    if (!k) {
        cJSON_Delete(copy);
        return nullptr;
    }
    return place(dst, copy, k);
}

}  // extern "C"
