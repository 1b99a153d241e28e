// The arena parse beside cJSON_ParseWhole: whenever the arena answers a tree,
// cJSON accepts the text too and builds the same tree, node for node.
#ifndef ZEX_TESTS_PLATFORM_JSON_ARENA_DIFF_HPP
#define ZEX_TESTS_PLATFORM_JSON_ARENA_DIFF_HPP

#include <cjson/cJSON.h>

#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "cjson_ext.h"
#include "json_arena.hpp"

namespace zex::test {

// A tree as a list of its nodes in document order, every link given as the
// position of the node it points at (-1 for none), so that two trees compare
// whatever their addresses.
struct FlatNode {
    int type, valueint;
    unsigned char valuedouble[sizeof(double)];
    bool has_string, has_valuestring;
    std::string string, valuestring;
    int next, prev, child;
    bool operator==(const FlatNode &o) const {
        return type == o.type && valueint == o.valueint && !memcmp(valuedouble, o.valuedouble, sizeof valuedouble) &&
               has_string == o.has_string && string == o.string && has_valuestring == o.has_valuestring &&
               valuestring == o.valuestring && next == o.next && prev == o.prev && child == o.child;
    }
};

inline void flatten_into(const cJSON *item, std::vector<const cJSON *> &order) {
    for (; item; item = item->next) {
        order.push_back(item);
        flatten_into(item->child, order);
    }
}

inline std::vector<FlatNode> flatten(const cJSON *root) {
    std::vector<const cJSON *> order;
    if (root) {
        order.push_back(root);
        flatten_into(root->child, order);
    }
    std::map<const cJSON *, int> at;
    for (size_t i = 0; i < order.size(); ++i) at[order[i]] = static_cast<int>(i);
    auto pos = [&](const cJSON *p) {
        if (!p) return -1;
        auto it = at.find(p);
        return it == at.end() ? -2 : it->second;  // -2: a link out of the tree
    };
    std::vector<FlatNode> out;
    for (const cJSON *n : order) {
        FlatNode f{};
        f.type = n->type;
        f.valueint = n->valueint;
        memcpy(f.valuedouble, &n->valuedouble, sizeof f.valuedouble);
        f.has_string = n->string != nullptr;
        if (n->string) f.string = n->string;
        f.has_valuestring = n->valuestring != nullptr;
        if (n->valuestring) f.valuestring = n->valuestring;
        f.next = pos(n->next);
        f.prev = pos(n->prev);
        f.child = pos(n->child);
        out.push_back(f);
    }
    return out;
}

// What the differential run found for one text.
enum class Diff { kSame, kDeclined, kDeclinedRefused, kAcceptedRefused, kDifferent };

inline const char *diff_name(Diff d) {
    switch (d) {
    case Diff::kSame: return "same tree";
    case Diff::kDeclined: return "arena declined, cJSON parsed";
    case Diff::kDeclinedRefused: return "both refused";
    case Diff::kAcceptedRefused: return "ARENA ACCEPTED WHAT cJSON REFUSES";
    case Diff::kDifferent: return "DIFFERENT TREES";
    }
    return "?";
}

// Both parses of the C string `text` (len as cJSON_ParseWhole takes it).
inline Diff compare(const char *text, size_t len, size_t first_block = 0) {
    const zex::json::ArenaTree arena = zex::json::ArenaTree::parse(text, len, first_block);
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_ParseWhole(text, len, nullptr, 0),
                                                               cJSON_Delete);
    if (!arena) return plain ? Diff::kDeclined : Diff::kDeclinedRefused;
    if (!plain) return Diff::kAcceptedRefused;
    return flatten(arena.root()) == flatten(plain.get()) ? Diff::kSame : Diff::kDifferent;
}
inline Diff compare(const std::string &text, size_t first_block = 0) {
    return compare(text.c_str(), text.size(), first_block);
}

// The members of each object of a tree with the members of the object before
// it in its container (none for a first one or one after a value that is no
// object), position by position: the key of each with that of its twin.
struct Twins {
    int shared = 0, apart = 0;
    std::string wrong;
    void walk(const cJSON *container) {
        const cJSON *before = nullptr;
        for (const cJSON *c = container->child; c; before = c, c = c->next) {
            if (cJSON_IsObject(c) && before && cJSON_IsObject(before)) {
                const cJSON *t = before->child;
                for (const cJSON *m = c->child; m && t; m = m->next, t = t->next) {
                    const bool equal = !strcmp(m->string, t->string);
                    if (equal != (m->string == t->string)) wrong += std::string(" '") + m->string + "'/'" + t->string + "'";
                    equal ? ++shared : ++apart;
                }
            }
            walk(c);
        }
    }
};

// Puts the arena's scan back as it was, whichever way a test leaves.
struct ScanRestore {
    const bool was = zex::json::wide_scan();
    ~ScanRestore() { zex::json::wide_scan() = was; }
};

// Runs f with the strings scanned byte by byte, then sixteen bytes at a time
// where the processor can, and puts the scan back as it was.
inline void each_scan(const std::function<void(bool wide)> &f) {
    const ScanRestore restore;
    for (const bool wide : {false, true}) {
        if (wide && !restore.was) continue;
        zex::json::wide_scan() = wide;
        f(wide);
    }
}

}  // namespace zex::test

#endif
