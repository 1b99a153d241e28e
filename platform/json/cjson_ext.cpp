#include "cjson_ext.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "number_text.hpp"
#include "boundary.hpp"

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

namespace {

// cJSON's allocations, each failure counted on its thread. Only a failure
// touches the count: an allocation that succeeds costs what malloc costs.
thread_local unsigned long t_failed_allocations = 0;

void count_failed_allocation() { ++t_failed_allocations; }

void *counted_malloc(size_t size) {
    void *p = malloc(size);
    if (!p) count_failed_allocation();
    return p;
}

// Installed once, when the library is loaded, before any caller parses.
[[maybe_unused]] const bool g_hooks_installed = [] {
    cJSON_Hooks hooks{counted_malloc, free};
    cJSON_InitHooks(&hooks);
    return true;
}();

// A string token of a text that cJSON accepted, quotes included.
struct Token {
    const char *begin = nullptr, *end = nullptr;
};

// The ordinal among the text's string tokens (keys and values alike, in text
// order) of the first that holds an escaped NUL, or -1. Every backslash of an
// accepted text lies inside a string and starts a complete escape.
long first_nul_string(const char *p, const char *end, Token &tok) {
    // An escaped NUL is the six bytes \u0000 somewhere in the text: a text
    // without them (a configuration has few backslashes, if any) needs no
    // walk of its strings, which would read a large file byte by byte.
    const size_t len = static_cast<size_t>(end - p);
    if (!memchr(p, '\\', len) || !memmem(p, len, "\\u0000", 6)) return -1;
    long ordinal = -1;
    for (; p < end; ++p) {
        if (*p != '"') continue;
        ++ordinal;
        tok.begin = p;
        bool nul = false;
        for (++p; p < end && *p != '"'; ++p) {
            if (*p != '\\') continue;
            ++p;
            if (*p == 'u' && end - p > 4 && !memcmp(p + 1, "0000", 4)) nul = true;
        }
        tok.end = p < end ? p + 1 : end;
        if (nul) return ordinal;
    }
    return -1;
}

// Walks the tree in text order, counting keys and string values down to the
// one of ordinal `left`; `path` then names it, keys joined by '.' and array
// positions as [n].
bool find_string(const cJSON *item, long &left, std::string &path) {
    const size_t mark = path.size();
    if (item->string) {
        if (!path.empty()) path.push_back('.');
        path.append(item->string);
        if (left-- == 0) return true;
    }
    if (cJSON_IsString(item) && left-- == 0) return true;
    int index = 0;
    for (const cJSON *c = item->child; c; c = c->next, ++index) {
        const size_t here = path.size();
        if (cJSON_IsArray(item)) path.append("[").append(std::to_string(index)).append("]");
        if (find_string(c, left, path)) return true;
        path.resize(here);
    }
    path.resize(mark);
    return false;
}

void say(char *why, size_t size, const char *fmt, const std::string &a, const std::string &b) {
    if (why && size) snprintf(why, size, fmt, a.c_str(), b.c_str());
}

std::string excerpt(const char *from, const char *to) {
    std::string s(from, static_cast<size_t>(to - from));
    if (s.size() > 96) s = s.substr(0, 96) + "...";
    for (char &c : s)
        if (c == '\0' || c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

bool json_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; }

bool number_byte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A long integer of an accepted text: its place among the text's numbers and
// its token.
struct LongNumber {
    long ordinal;
    const char *at;
    size_t n;
};

// Gives the number nodes of the tree (in document order, the order of the
// numbers in the text) the texts of the long integers among them, as the
// arena's parse does (number_text.hpp). Strings are passed over whole: a
// digit inside a key or a text is no number.
// False when a text could not be allocated (counted as cJSON's are): the
// tree would read a long integer as its double.
bool keep_number_texts(cJSON *root, const char *p, const char *end) {
    std::vector<LongNumber> found;
    long ordinal = 0;
    while (p < end) {
        if (*p == '"') {
            for (++p; p < end && *p != '"'; ++p)
                if (*p == '\\') ++p;
            ++p;
        } else if (*p == '-' || (*p >= '0' && *p <= '9')) {
            const char *const at = p;
            while (p < end && number_byte(*p)) ++p;
            const size_t n = static_cast<size_t>(p - at);
            // A number beyond a double's range has an exponent (or more
            // digits than a long integer has already): which of those the
            // double could not hold is seen once it is read.
            if (zex::json::long_integer_text(at, n) || memchr(at, 'e', n) || memchr(at, 'E', n))
                found.push_back({ordinal, at, n});
            ++ordinal;
        } else {
            ++p;
        }
    }
    if (found.empty()) return true;
    size_t next = 0;
    long seen = 0;
    std::vector<cJSON *> stack{root};
    while (!stack.empty() && next < found.size()) {
        cJSON *const item = stack.back();
        stack.pop_back();
        if (item->next && item != root) stack.push_back(item->next);
        if (item->child) stack.push_back(item->child);
        if (!cJSON_IsNumber(item)) continue;
        const LongNumber &l = found[next];
        if (seen++ != l.ordinal) continue;
        ++next;
        if (!zex::json::keeps_number_text(l.at, l.n, item->valuedouble)) continue;
        auto *t = static_cast<char *>(cJSON_malloc(l.n + 1));
        if (!t) return false;
        memcpy(t, l.at, l.n);
        t[l.n] = '\0';
        item->valuestring = t;
    }
    return true;
}

// The number of arrays and objects open at `at` in the text from `text`,
// the one that a bracket at `at` would open counted too.
size_t nesting_at(const char *text, const char *at) {
    size_t depth = 0;
    for (const char *p = text; p < at; ++p) {
        if (*p == '"') {
            for (++p; p < at && *p != '"'; ++p)
                if (*p == '\\') ++p;
        } else if (*p == '[' || *p == '{') {
            ++depth;
        } else if ((*p == ']' || *p == '}') && depth) {
            --depth;
        }
    }
    return depth + (*at == '[' || *at == '{');
}

}  // namespace

extern "C" {

int cJSON_IsBlankTail(const char *from, const char *to) {
    if (!from || !to) return from == to;
    for (; from < to; ++from)
        if (!json_blank(*from)) return 0;
    return 1;
}

}  // extern "C"

namespace {

using Tree = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// cJSON_ParseWhole without its boundary. The walks after the parse allocate
// too (a path, a long integer's text): their failures throw or answer false.
cJSON *parse_whole(const char *text, size_t len, char *why, size_t why_size) {
    if (!text) return nullptr;
    const char *end = nullptr;
    Tree root(cJSON_ParseWithOpts(text, &end, 0), cJSON_Delete);
    if (!root) {
        // cJSON refuses a text nested deeper than its limit as it refuses
        // bytes that are no JSON: told apart, it is no syntax error.
        if (const char *at = cJSON_GetErrorPtr(); at && at >= text && at <= text + len &&
                                                   nesting_at(text, at) > CJSON_NESTING_LIMIT)
            say(why, why_size, "nested deeper than %s levels at byte %s", std::to_string(CJSON_NESTING_LIMIT),
                std::to_string(at - text) + " (line " + std::to_string(1 + std::count(text, at, '\n')) + ")");
        return nullptr;
    }
    const char *stop = text + len;
    if (end < stop && !cJSON_IsBlankTail(end, stop)) {
        const char *at = end;
        while (at < stop && json_blank(*at)) ++at;
        say(why, why_size, "text after the end of the root value at byte %s: '%s'", std::to_string(at - text),
            excerpt(at, stop));
        return nullptr;
    }
    Token tok;
    long ordinal = first_nul_string(text, end, tok);
    if (ordinal >= 0) {
        std::string path;
        if (!find_string(root.get(), ordinal, path) || path.empty()) path = root->child ? "\"\"" : "(root)";
        say(why, why_size, "%s: a NUL character in a key or text: %s", path, excerpt(tok.begin, tok.end));
        return nullptr;
    }
    return keep_number_texts(root.get(), text, end) ? root.release() : nullptr;
}

}  // namespace

extern "C" {

unsigned long cJSON_FailedAllocations(void) { return t_failed_allocations; }

cJSON *cJSON_ParseWhole(const char *text, size_t len, char *why, size_t why_size) {
    if (why && why_size) why[0] = '\0';
    return zex::boundary<cJSON *>(__func__, nullptr, [&]() -> cJSON * {
        return zex::or_instead([&] { return parse_whole(text, len, why, why_size); },
                               [&]() -> cJSON * {
                                   // Out of memory as cJSON's own failures are: counted, no reason.
                                   count_failed_allocation();
                                   if (why && why_size) why[0] = '\0';
                                   return nullptr;
                               });
    });
}

int cJSON_ErrorPlace(const char *text, size_t len, size_t *byte, size_t *line) {
    const char *at = cJSON_GetErrorPtr();
    if (!text || !at || at < text || at > text + len) return -1;
    if (byte) *byte = static_cast<size_t>(at - text);
    if (line) *line = 1 + static_cast<size_t>(std::count(text, at, '\n'));
    return 0;
}

}  // extern "C"
