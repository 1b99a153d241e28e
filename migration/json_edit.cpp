/*
 * Edits cJSON trees in place, finding items by pointer or by an exact strcmp on the key, whereas
 * cJSON's plain lookups ignore case. set_json_member finds the old member and hands it to
 * replace_json_item_in_place, which checks parentage with is_child, copies the key with set_key
 * and then swaps the two. sort_apps fills a second object and swaps it in last, so running out of
 * memory while copying keys leaves the tree as it was. left_out_json_value edits nothing and only
 * reports.
 */
#include "migration/json_edit.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "zex_syslog.h"
#include "zexobject_warnings.h"

namespace {
// Compares pointers, so duplicate keys cannot mislead it; a null parent or item gives false.
bool is_child(const cJSON *parent, const cJSON *item) {
    for (const cJSON *c = parent ? parent->child : nullptr; c; c = c->next)
        if (c == item) return true;
    return false;
}

// Gives a detached item its own copy of a key.
bool set_key(cJSON *item, const char *key) {
    // Copying before freeing leaves the item unchanged when memory runs out.
    char *copy = strdup(key);
    if (!copy) return false;
    if (item->string && !(item->type & cJSON_StringIsConst)) free(item->string);
    item->string = copy;
    item->type &= ~cJSON_StringIsConst;
    return true;
}
}  // namespace

extern "C" void rename_json_attr(cJSON *json, const char *new_name) {
    if (!zex::given(__func__, __LINE__, {{new_name, "new_name"}, {json, "json"}})) return;
    const size_t len = strlen(new_name) + 1;
    // A constant key is not ours to resize: give the item its own copy.
    const bool borrowed = json->type & cJSON_StringIsConst;
    // If realloc fails, the old key is still valid and still attached. new_name must not point
    // into the item's own key, which realloc may move before memcpy reads it.
    char *tmp = static_cast<char *>(borrowed ? malloc(len) : realloc(json->string, len));
    if (!zex::given(__func__, __LINE__, {{tmp, "tmp"}})) return;
    memcpy(tmp, new_name, len);
    json->string = tmp;
    json->type &= ~cJSON_StringIsConst;
}

extern "C" cJSON *find_in_array_by_name(cJSON *array_json, const char *name) {
    if (!zex::given(__func__, __LINE__, {{array_json, "array_json"}, {name, "name"}})) return nullptr;
    for (cJSON *c = array_json->child; c; c = c->next)
        if (c->string && strcmp(c->string, name) == 0) return c;
    return nullptr;
}

extern "C" int replace_json_item_in_place(cJSON *parent, cJSON *item, cJSON *replacement) {
    if (!replacement || !item || !item->string || !is_child(parent, item)) return -1;
    // cJSON_ReplaceItemViaPointer sets no key, so the replacement needs it first, while the old
    // item still exists to copy from.
    if (!set_key(replacement, item->string)) return -1;
    return cJSON_ReplaceItemViaPointer(parent, item, replacement) ? 0 : -1;
}

extern "C" int set_json_member(cJSON *object, const char *key, cJSON *item) {
    if (!object || !key || !item) {
        cJSON_Delete(item);
        return -1;
    }
    cJSON *old = nullptr;
    for (cJSON *c = object->child; c && !old; c = c->next)
        if (c->string && strcmp(c->string, key) == 0) old = c;
    // Neither call keeps the item when it fails, so the delete below is its only release.
    if (old ? replace_json_item_in_place(object, old, item) == 0 : cJSON_AddItemToObject(object, key, item))
        return 0;
    cJSON_Delete(item);
    return -1;
}

extern "C" int key_name_comparator(const void *a, const void *b) {
    // qsort passes pointers to the array slots; byte order puts "app10" before "app2".
    return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}

extern "C" int sort_apps(cJSON *app_json, cJSON *apps_json) {
    if (!zex::given(__func__, __LINE__, {{app_json, "app_json"}})) return -1;
    if (!is_child(app_json, apps_json) || !apps_json->string) {
        zex::null_line(__func__, __LINE__, "apps_json");
        return -1;
    }
    const int count = cJSON_GetArraySize(apps_json);
    // calloc of zero elements may return null, which would look like a failure for an empty
    // object.
    char **keys = static_cast<char **>(calloc(count > 0 ? count : 1, sizeof(char *)));
    cJSON *sorted = keys ? cJSON_CreateObject() : nullptr;
    bool ok = sorted && set_key(sorted, apps_json->string);
    int n = 0;
    for (cJSON *c = apps_json->child; ok && c; c = c->next) {
        // Unnamed children sort as empty text; the search below makes the same substitution.
        keys[n] = strdup(c->string ? c->string : "");
        ok = keys[n++] != nullptr;
    }
    if (!ok) {
        for (int i = 0; i < n; ++i) free(keys[i]);
        free(keys);
        cJSON_Delete(sorted);
        return -1;
    }
    qsort(keys, n, sizeof(char *), key_name_comparator);
    // Each key came from a child and each pass removes one child, so the search cannot run out of
    // items.
    for (int i = 0; i < n; ++i) {
        // The first remaining child of that key: duplicates keep their order.
        cJSON *item = apps_json->child;
        while (item && strcmp(item->string ? item->string : "", keys[i]) != 0) item = item->next;
        cJSON_DetachItemViaPointer(apps_json, item);
        // The item keeps its key text, which equals keys[i].
        cJSON_AddItemToArray(sorted, item);
        free(keys[i]);
    }
    free(keys);
    // The emptied old object is freed by the replacement, which keeps its key
    // and its place.
    cJSON_ReplaceItemViaPointer(app_json, apps_json, sorted);
    return 0;
}

extern "C" void left_out_json_value(const char *step, const char *path, const cJSON *value, const char *why) {
    char *printed = value ? cJSON_PrintUnformatted(value) : nullptr;
    std::string shown = printed ? printed : "null";
    free(printed);
    if (!why) why = "the current format has no place for it";
    // The warning is added with the uncut text even when the log flag is off.
    ZEXobject_load_warning_add(path ? path : "?", shown.c_str(), (std::string("left out: ") + why).c_str());
    if (!SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0)) return;
    constexpr size_t kShown = ZEXOBJECT_WARNING_VALUE_SHOWN;
    if (shown.size() > kShown) shown.replace(kShown, std::string::npos, "...");
    SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: <%s> %s: %s left out: %s", ZEX_LOG_TAG, "W", "WARN", step ? step : "?",
                   path ? path : "?", shown.c_str(), why);
}
