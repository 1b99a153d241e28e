// Small tools shared by the upgrade steps of the oldest formats: ownership of
// detached items, the two forms of a step's failure message, and key texts
// built from file data.
#ifndef ZEX_MIGRATION_STEP_EDIT_HPP
#define ZEX_MIGRATION_STEP_EDIT_HPP

#include <arpa/inet.h>
#include <cjson/cJSON.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "migration/json_edit.h"
#include "zex_syslog.h"
#include "zexconfig/object.h"

namespace zex::mig {

struct JsonFree {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
// An item that the step has detached or created and not yet placed in the tree.
using Owned = std::unique_ptr<cJSON, JsonFree>;

inline Owned detach(cJSON *obj, const char *key) {
    return Owned(obj ? cJSON_DetachItemFromObject(obj, key) : nullptr);
}

// Where a step's failure messages go: the error record while reporting,
// the log otherwise (the record may then be absent).
struct Report {
    int report;
    ZEXobject_error_description *err;
};

}  // namespace zex::mig

// One failure line of a step: "<func> words\n" in the record, or the tagged
// log line "%ZEX_CONFIG-E-ERR: <func> words".
#define ZEX_STEP_FAIL(rep, fmt, ...)                                                              \
    do {                                                                                          \
        if ((rep).report) {                                                                       \
            ::zex::err::append((rep).err, fmt "\n", ##__VA_ARGS__);                                \
        } else {                                                                                  \
            ZEX_LOG_ERR(fmt, ##__VA_ARGS__);                                                      \
        }                                                                                         \
    } while (0)

namespace zex::mig {

// The text of a string item, or null for any other item.
inline const char *text(const cJSON *item) { return cJSON_IsString(item) ? item->valuestring : nullptr; }

inline const char *text_of(const cJSON *obj, const char *key) { return text(cJSON_GetObjectItem(obj, key)); }

// A key text built from file data. Keys are never cut: a cut key would name
// another element.
inline std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    va_copy(copy, ap);
    const int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n));
        vsnprintf(s.data(), s.size() + 1, fmt, ap);
    }
    va_end(ap);
    return s;
}

// The path of a list's element in the form the load names it:
// list["key"], for the lines that name what a step leaves out.
inline std::string element_path(const std::string &list, const char *key) {
    return list + "[\"" + (key ? key : "") + "\"]";
}

// Whether a text fits a buffer of that many bytes with its terminator.
inline bool fits(const std::string &s, size_t bytes) { return s.size() + 1 <= bytes; }

// Reads a whole decimal integer (optional sign) of 64 bits; nothing else may
// follow, and a number outside 64 bits does not read.
inline std::optional<long long> whole_number(std::string_view s) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    const std::string t(s);
    int64_t v = 0;
    if (!zex::core::KeyScan(t.c_str()).num(v).at_end()) return std::nullopt;
    return v;
}

// Reads "<word> %d" as sscanf does: the word, optional blanks, then a number
// at the start of what follows. A number outside 32 bits does not read; the
// result is widened so that raising it cannot overflow.
inline std::optional<long long> numbered(const char *key, std::string_view word) {
    if (!key || strncmp(key, word.data(), word.size()) != 0) return std::nullopt;
    int v = 0;
    if (!zex::core::KeyScan(key + word.size()).num(v).ok()) return std::nullopt;
    return v;
}

// Whether a text is an IPv4 or IPv6 address.
inline bool is_ip_address(const char *s) {
    unsigned char a[16];
    return s && (inet_pton(AF_INET, s, a) == 1 || inet_pton(AF_INET6, s, a) == 1);
}

// The key of an element of a JSON object.
inline const char *key_of(const cJSON *item) { return item ? item->string : nullptr; }

// Puts new_item in old_item's place and under its key; the old item is freed.
// On failure new_item is freed and the object is unchanged.
inline bool replace_in_place(cJSON *obj, cJSON *old_item, cJSON *new_item) {
    if (replace_json_item_in_place(obj, old_item, new_item) == 0) return true;
    cJSON_Delete(new_item);
    return false;
}

// Adds an item at the end of an object; takes ownership in every case.
inline bool add(cJSON *obj, const std::string &key, cJSON *item) {
    if (!obj || !item) {
        cJSON_Delete(item);
        return false;
    }
    if (!cJSON_AddItemToObject(obj, key.c_str(), item)) {
        cJSON_Delete(item);
        return false;
    }
    return true;
}
inline bool add(cJSON *obj, const std::string &key, Owned item) { return add(obj, key, item.release()); }

// One part of a step: its edit (0 or -1) and the name that the step's
// failure message gives it (null: the part reports its failure itself).
struct SubStep {
    int (*run)(cJSON *root);
    const char *name;
};

// A part that cannot fail, as a SubStep's edit.
template <void (*Edit)(cJSON *)>
int always(cJSON *root) {
    Edit(root);
    return 0;
}

// Runs the parts in order; the first failing one ends the step, with
// "<step> <name> error" where it has a name. Answers result, or -1.
template <size_t N>
int run_substeps(const SubStep (&parts)[N], cJSON *root, const Report &rep, const char *step, int result) {
    for (const SubStep &s : parts) {
        if (s.run(root) == 0) continue;
        if (s.name) ZEX_STEP_FAIL(rep, "<%s> %s error", step, s.name);
        return -1;
    }
    return result;
}

// Gives every element of a list whose key is a bare value the list's key
// syntax "<word> <value>" (a network list keys "network 10.0.0.0/8"); keys
// that already carry the word stay.
inline void prefix_keys(cJSON *list, const char *word) {
    const std::string lead = std::string(word) + " ";
    cJSON *item;
    cJSON_ArrayForEach(item, list) {
        if (!item->string || strncmp(item->string, lead.c_str(), lead.size()) == 0) continue;
        rename_json_attr(item, (lead + item->string).c_str());
    }
}

#define ZEX_FOR_EACH_SAFE(item, next, parent) \
    for (cJSON *item = (parent) ? (parent)->child : nullptr, *next = item ? item->next : nullptr; item; \
         item = next, next = item ? item->next : nullptr)

}  // namespace zex::mig

#endif
