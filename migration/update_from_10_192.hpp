// Tools shared by the upgrade steps from format 10 to 192: lookups along a
// few keys, the sub-step table that runs a step's edits in order, and the
// guard lines that the built-in guards do not cover.
#ifndef ZEX_MIGRATION_UPDATE_FROM_10_192_HPP
#define ZEX_MIGRATION_UPDATE_FROM_10_192_HPP

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "migration/step_edit.hpp"

namespace zex::mig {

// The item reached from obj by following the keys (case-insensitive lookups,
// as cJSON_GetObjectItem does), or null when one is missing.
inline cJSON *at(cJSON *obj, std::initializer_list<const char *> keys) {
    for (const char *k : keys) obj = obj ? cJSON_GetObjectItem(obj, k) : nullptr;
    return obj;
}

// The object reached from obj by following the keys, each one created empty
// at the end of its parent when missing; null when one cannot be created.
inline cJSON *object_at(cJSON *obj, std::initializer_list<const char *> keys) {
    for (const char *k : keys) {
        if (!obj) return nullptr;
        cJSON *next = cJSON_GetObjectItem(obj, k);
        obj = next ? next : cJSON_AddObjectToObject(obj, k);
    }
    return obj;
}

inline bool has(const cJSON *obj, const char *key) { return obj && cJSON_GetObjectItem(obj, key); }

inline void drop(cJSON *obj, const char *key) {
    if (obj) cJSON_DeleteItemFromObject(obj, key);
}

// Deletes obj[key] when it is an object without members.
inline void drop_if_empty(cJSON *parent, const char *key) {
    cJSON *item = parent ? cJSON_GetObjectItem(parent, key) : nullptr;
    if (item && cJSON_IsObject(item) && !item->child) cJSON_Delete(cJSON_DetachItemViaPointer(parent, item));
}

// Appends a new member; false (nothing added) when it cannot be created.
inline bool add_true(cJSON *obj, const char *key) { return obj && cJSON_AddTrueToObject(obj, key); }
inline bool add_text(cJSON *obj, const char *key, const char *value) {
    return obj && cJSON_AddStringToObject(obj, key, value);
}
inline bool add_number(cJSON *obj, const char *key, double value) {
    return obj && cJSON_AddNumberToObject(obj, key, value);
}

// One edit of a step; its name is the one the step's failure message gives.
struct Edit {
    int (*run)(cJSON *root);
    const char *name;
};

// Runs the edits in order and stops at the first failing one with the
// step's message "<step> <edit> error". 0 or -1.
inline int run_edits(cJSON *root, const Report &rep, const char *step, std::span<const Edit> edits) {
    for (const Edit &e : edits) {
        if (e.run(root) == 0) continue;
        ZEX_STEP_FAIL(rep, "<%s> %s error", step, e.name);
        return -1;
    }
    return 0;
}

// Guard lines in the programming-error form.
inline void log_is_me(const char *func, int line, const char *expr, long long a, long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_ME check failed: %s (%lld >= %lld) !!!", ZEXlog_process_name(),
               ZEXlog_pid(), func, line, expr, a, b);
}
inline void log_is_lt(const char *func, int line, const char *expr, long long a, long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(),
               ZEXlog_pid(), func, line, expr, a, b);
}

// Splits a key into its blank-separated words.
inline std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Renames every command privilege "<mode> <command>" whose mode is one of
// the pairs' first texts to "<second text> <command>". 0, or -1 (with a
// guard line naming func) without a tree.
int rename_privilege_modes(cJSON *root, const char *func,
                           std::span<const std::pair<const char *, const char *>> modes);

}  // namespace zex::mig

#endif
