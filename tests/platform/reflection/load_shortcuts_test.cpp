// The shortcuts of a load against its plain path. A load takes the member
// records of an element from the element of its type set up before it where
// their keys are the same texts, whether the parse gave them one text (the
// arena's twins) or a text each (cJSON), and whatever elements of other types
// were set up in between (a list inside each element); it searches a list
// that the framework searches by name through the list's name index. Such a
// load leaves what the lookups made member by member and the framework's
// public search leave: the same result, the same log lines, the same records.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "element_plans.hpp"
#include "json_arena.hpp"
#include "model.hpp"
#include "zex_syslog.h"

using namespace model;

namespace {

struct Loaded {
    int rc;
    std::vector<std::string> log;
    std::string saved;  // what a save writes of the root
    std::string fields;  // the element records' bytes but their parent words
};

// A load with the shortcuts (or without) against the plain one.
void expect_same(const Loaded &got, const Loaded &want, bool reuse) {
    EXPECT_EQ(got.rc, want.rc) << "reuse " << reuse;
    EXPECT_EQ(got.log, want.log) << "reuse " << reuse;
    EXPECT_EQ(got.saved, want.saved) << "reuse " << reuse;
    EXPECT_EQ(got.fields, want.fields) << "reuse " << reuse;
}

// An element's record from its flags on, a list inside it element by element.
void put(std::string &out, const El &e) {
    out.append(reinterpret_cast<const char *>(&e.h.obj_flags), 1);
    out.append(reinterpret_cast<const char *>(&e) + sizeof e.h, sizeof e - sizeof e.h);
}
void put(std::string &out, const PEl &e) {
    out.append(reinterpret_cast<const char *>(&e.h.obj_flags), 1);
    out.append(e.name, sizeof e.name);
    out.append(reinterpret_cast<const char *>(&e.value), sizeof e.value);
    // Slot by slot, copied: the records are packed, and a reference into
    // one may be misaligned.
    for (size_t i = 0; i < std::extent_v<decltype(e.subs.el)>; ++i) {
        const El s = e.subs.el[i];
        put(out, s);
    }
}

// The load of tree into a root (a new one, or one loaded with before first,
// with or without the shortcuts as well) with or without the shortcuts.
Loaded load(const cJSON *tree, bool reuse, const cJSON *before = nullptr) {
    RootPtr dflt, r;
    zex::refl::load_shortcuts() = reuse;
    if (before) {
        EXPECT_EQ(ZEXobject_json_parse(r.r, before, r.r), 0);
    }
    ZEXlog_capture_clear();
    Loaded out{};
    out.rc = ZEXobject_json_parse(r.r, tree, r.r);
    zex::refl::load_shortcuts() = true;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) out.log.push_back(ZEXlog_capture_line(i));
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> obj(cJSON_CreateObject(), &cJSON_Delete);
    EXPECT_EQ(ZEXobject_json_fill_full(r.r, dflt.r, nullptr, obj.get(), 0), 0);
    std::unique_ptr<char, decltype(&free)> text(cJSON_PrintUnformatted(obj.get()), &free);
    out.saved = text.get();
    for (size_t i = 0; i < std::extent_v<decltype(r->plist.el)>; ++i) {
        const PEl *e = r->plist.el[i];
        out.fields.push_back(e ? 'p' : '-');
        if (e) put(out.fields, *e);
    }
    for (size_t i = 0; i < std::extent_v<decltype(r->ilist.el)>; ++i) {
        const PEl e = r->ilist.el[i];
        put(out.fields, e);
    }
    for (size_t i = 0; i < std::extent_v<decltype(r->inl.el)>; ++i) {
        const El e = r->inl.el[i];
        put(out.fields, e);
    }
    for (size_t i = 0; i < std::extent_v<decltype(r->slist.el)>; ++i) {
        const El *e = r->slist.el[i];
        out.fields.push_back(e ? 's' : '-');
        if (e) put(out.fields, *e);
    }
    return out;
}

// Elements of the pointer list alternate with the elements of the list
// inside each of them: keys the same, in another order, fewer, more, one
// unknown, a key twice, a value of the wrong type, an element without
// members between two with some; elements of one type in two lists (the
// sorted inline list holds the pointer list's element type too).
const char *const kFiles[] = {
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{"value":3,"subs":{"b":{"value":4}}},)"
    R"("p3":{"value":5,"subs":{"c":{"value":6},"d":{}}}}})",
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{"subs":{"b":{"value":4}},"value":3},)"
    R"("p3":{"subs":{"c":{}}},"p4":{"value":7}}})",
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{},"p3":{"value":5,"subs":{"c":{"value":6,"value":8}}}}})",
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{"value":3,"subs":{"b":{"bogus":4}}}}})",
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{"value":3,"subs":{"b":{"value":"x"}}}}})",
    R"({"pointers":{"p1":{"value":1,"subs":{"a":{"value":2}}},"p2":{"value":3,"bogus":1}}})",
    R"({"isorted":{"i1":{"value":1,"subs":{"a":{"value":2}}},"i2":{"value":3,"subs":{"b":{"value":4}}}},)"
    R"("pointers":{"p1":{"value":5,"subs":{"c":{"value":6}}},"p2":{"subs":{"d":{"value":7}},"value":8}}})",
    R"({"inline":{"e1":{"value":1},"e2":{"value":2},"e3":{},"e4":{"value":4}},)"
    R"("pointers":{"p1":{"subs":{"a":{"value":2},"b":{"value":3}}},"p2":{"subs":{"c":{"value":4}}}}})",
};

TEST(LoadShortcuts, LoadsAsTheLookupsMemberByMember) {
    reset_model();
    int compared = 0, refused = 0;
    for (const char *file : kFiles) {
        SCOPED_TRACE(file);
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> own(cJSON_Parse(file), &cJSON_Delete);
        ASSERT_TRUE(own);
        const zex::json::ArenaTree arena = zex::json::ArenaTree::parse(file, strlen(file));
        ASSERT_TRUE(arena);
        const Loaded want = load(own.get(), false);
        EXPECT_NE(want.saved.find("\"value\""), std::string::npos);
        for (const cJSON *tree : {static_cast<const cJSON *>(own.get()), arena.root()})
            for (const bool reuse : {false, true}) {
                expect_same(load(tree, reuse), want, reuse);
                ++compared;
            }
        refused += want.rc != 0;
    }
    EXPECT_EQ(compared, 4 * static_cast<int>(std::size(kFiles)));
    EXPECT_EQ(refused, 3);
}

// The lists that the framework searches by name (a sorted inline list and a
// sorted pointer list) search through their name index: the same elements
// found, made, refused as through the framework's public search, whether
// the names come in order or not, again, into a root loaded before, or more
// than a list holds.
TEST(LoadShortcuts, SortedListsFindTheirElementsAsThePublicSearch) {
    reset_model();
    const char *const before = R"({"sorted":{"b":{"value":1},"d":{"value":2}},"isorted":{"m":{"value":3}}})";
    const char *const files[] = {
        R"({"sorted":{"a":{"value":1},"b":{"value":2},"c":{}},"isorted":{"x":{"value":4},"y":{}}})",
        R"({"sorted":{"c":{"value":1},"a":{"value":2},"b":{"value":3}},"isorted":{"y":{"value":4},"x":{}}})",
        R"({"sorted":{"b":{"value":7},"d":{},"a":{"value":9}},"isorted":{"m":{"value":6},"a":{"value":5}}})",
        R"({"sorted":{"a":{},"b":{},"c":{},"d":{},"e":{},"f":{}}})",
        R"({"isorted":{"a":{"value":1},"b":{"value":2},"c":{"value":3},"d":{"value":4}}})",
        R"({"sorted":{"b":{"value":1,"bogus":2}}})",
    };
    int compared = 0, refused = 0;
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> first(cJSON_Parse(before), &cJSON_Delete);
    ASSERT_TRUE(first);
    for (const char *file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> tree(cJSON_Parse(file), &cJSON_Delete);
        ASSERT_TRUE(tree);
        for (const cJSON *into : {static_cast<const cJSON *>(nullptr), static_cast<const cJSON *>(first.get())}) {
            const Loaded want = load(tree.get(), false, into);
            EXPECT_NE(want.saved.find(R"(sorted":{")"), std::string::npos) << want.saved;  // elements were made
            for (const bool reuse : {false, true}) {
                expect_same(load(tree.get(), reuse, into), want, reuse);
                ++compared;
            }
            refused += want.rc != 0;
        }
    }
    EXPECT_EQ(compared, 4 * static_cast<int>(std::size(files)));
    EXPECT_GE(refused, 4);
}

}  // namespace
