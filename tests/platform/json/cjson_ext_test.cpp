/*
 * Checks the path, move and copy helpers of cjson_ext.h on small JSON trees. Each test parses
 * literal text into an owning Tree, hands borrowed node pointers to a helper, then checks the
 * returned pointer and usually the printed text of the trees involved. Because the print is
 * compact and follows member order, one string comparison covers values, nesting and the position
 * of each member. Refused calls are expected to return null, and where the text is compared
 * afterwards it must be unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cjson_ext.h"

namespace {

struct Tree {
    // The deleter frees the whole tree, so pointers taken from get() or returned by a helper are
    // borrowed and must not outlive the Tree.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root{nullptr, cJSON_Delete};
    explicit Tree(const char *text) : root(cJSON_Parse(text), cJSON_Delete) {}
    cJSON *get() const { return root.get(); }
    std::string text() const {
        char *s = cJSON_PrintUnformatted(root.get());
        // Copied first because the printed buffer is a separate allocation that is released on the
        // next line.
        std::string out = s;
        free(s);
        return out;
    }
};

TEST(PathTest, GetFollowsKeysExactly) {
    Tree t(R"({"bras-global":{"brases":{"1":{"proxy":{"p":1}},"Port":2}},"list":[1]})");
    // A path carries no length; the closing nullptr ends it.
    static const char *const proxy[] = {"bras-global", "brases", "1", "proxy", nullptr};
    // Differs from the stored "Port" only in case, so a case-insensitive lookup would wrongly find
    // 2.
    static const char *const upper[] = {"bras-global", "brases", "port", nullptr};
    static const char *const missing[] = {"bras-global", "nope", "1", nullptr};
    // "0" is a key, not an index: the path must not step into the array and return its 1.
    static const char *const through_array[] = {"list", "0", nullptr};
    static const char *const none[] = {nullptr};
    cJSON *p = cJSON_GetObjectByPath(t.get(), proxy);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(p, "p")->valueint, 1);
    EXPECT_EQ(cJSON_GetObjectByPath(t.get(), upper), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(t.get(), missing), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(t.get(), through_array), nullptr);
    // With no keys to follow, the walk ends where it began, at the root itself.
    EXPECT_EQ(cJSON_GetObjectByPath(t.get(), none), t.get());
    EXPECT_EQ(cJSON_GetObjectByPath(nullptr, proxy), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(t.get(), nullptr), nullptr);
}

TEST(PathTest, CreateAddsOnlyTheMissingObjects) {
    static const char *const proxy[] = {"bras-global", "brases", "1", "proxy", nullptr};
    Tree t(R"({"a":1,"bras-global":{"x":true}})");
    cJSON *p = cJSON_CreateObjectsByPath(t.get(), proxy);
    ASSERT_NE(p, nullptr);
    // "brases" is appended after "x" in the existing object, and the last key of the path also
    // becomes an empty object.
    EXPECT_EQ(t.text(), R"({"a":1,"bras-global":{"x":true,"brases":{"1":{"proxy":{}}}}})");
    // A second call finds the same object and adds nothing.
    EXPECT_EQ(cJSON_CreateObjectsByPath(t.get(), proxy), p);
    EXPECT_EQ(t.text(), R"({"a":1,"bras-global":{"x":true,"brases":{"1":{"proxy":{}}}}})");

    Tree blocked(R"({"bras-global":{"brases":"text"}})");
    // "brases" holds a string, which cannot take the key "1"; it must be neither replaced nor
    // extended.
    EXPECT_EQ(cJSON_CreateObjectsByPath(blocked.get(), proxy), nullptr);
    EXPECT_EQ(blocked.text(), R"({"bras-global":{"brases":"text"}})");
    Tree arr("[]");
    EXPECT_EQ(cJSON_CreateObjectsByPath(arr.get(), proxy), nullptr);
}

TEST(MoveTest, MovesUnderSameOrNewKey) {
    struct Case {
        // A null new_key keeps the old name.
        const char *src, *dst, *key, *new_key, *src_after, *dst_after;
        bool moved;
    };
    const Case cases[] = {
        {R"({"a":1,"b":{"c":2}})", R"({"z":0})", "b", nullptr, R"({"a":1})",
         R"({"z":0,"b":{"c":2}})", true},
        {R"({"a":1,"b":2})", R"({})", "a", "renamed", R"({"b":2})", R"({"renamed":1})", true},
        // The destination's member of that name is replaced in its place.
        {R"({"a":"new"})", R"({"x":1,"a":"old","y":2})", "a", nullptr, R"({})",
         R"({"x":1,"a":"new","y":2})", true},
        // Absent member: nothing changes.
        {R"({"a":1})", R"({"z":0})", "missing", nullptr, R"({"a":1})", R"({"z":0})", false},
        // Keys are case-sensitive.
        {R"({"Port":1})", R"({})", "port", nullptr, R"({"Port":1})", R"({})", false},
    };
    for (const Case &c : cases) {
        Tree s(c.src), d(c.dst);
        cJSON *r = cJSON_ObjectMove(s.get(), d.get(), c.key, c.new_key);
        EXPECT_EQ(r != nullptr, c.moved) << c.src << " " << c.key;
        EXPECT_EQ(s.text(), c.src_after);
        EXPECT_EQ(d.text(), c.dst_after);
    }
}

TEST(MoveTest, WithinOneObjectAndRefusals) {
    Tree t(R"({"a":1,"b":2,"c":3})");
    ASSERT_NE(cJSON_ObjectMove(t.get(), t.get(), "a", "d"), nullptr);
    // The moved member goes to the end, since no "d" existed: a,b,c becomes b,c,d.
    EXPECT_EQ(t.text(), R"({"b":2,"c":3,"d":1})");
    ASSERT_NE(cJSON_ObjectMove(t.get(), t.get(), "b", "c"), nullptr);  // takes c's place
    EXPECT_EQ(t.text(), R"({"c":2,"d":1})");
    ASSERT_NE(cJSON_ObjectMove(t.get(), t.get(), "c", nullptr), nullptr);  // onto itself
    EXPECT_EQ(t.text(), R"({"c":2,"d":1})");

    Tree nest(R"({"a":{"b":{}}})");
    cJSON *inner = cJSON_GetObjectItem(cJSON_GetObjectItem(nest.get(), "a"), "b");
    // Moving "a" into its own descendant would detach the branch from the root and close it into a
    // cycle.
    EXPECT_EQ(cJSON_ObjectMove(nest.get(), inner, "a", nullptr), nullptr);
    EXPECT_EQ(nest.text(), R"({"a":{"b":{}}})");
    Tree arr("[1]"), obj(R"({"a":1})");
    // An array has no named members, so the move is refused and the source must still hold "a".
    EXPECT_EQ(cJSON_ObjectMove(obj.get(), arr.get(), "a", nullptr), nullptr);
    EXPECT_EQ(obj.text(), R"({"a":1})");
    EXPECT_EQ(cJSON_ObjectMove(nullptr, obj.get(), "a", nullptr), nullptr);
    EXPECT_EQ(cJSON_ObjectMove(obj.get(), obj.get(), nullptr, "b"), nullptr);
}

TEST(CopyTest, CopiesDeeplyAndKeepsTheSource) {
    Tree s(R"({"in-pl":{"name":"x","seq":[1,2]},"preference":7})"), d(R"({"preference":1})");
    cJSON *c = cJSON_ObjectCopy(s.get(), d.get(), "in-pl", "in_pl", 0);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(cJSON_ObjectCopy(s.get(), d.get(), "preference", nullptr, 0), nullptr);
    // "preference" was copied second yet stands first, because it replaces the old member in place
    // while "in_pl" is appended.
    EXPECT_EQ(d.text(), R"({"preference":7,"in_pl":{"name":"x","seq":[1,2]}})");
    EXPECT_EQ(s.text(), R"({"in-pl":{"name":"x","seq":[1,2]},"preference":7})");
    // The copy is independent of the source.
    cJSON_SetValuestring(cJSON_GetObjectItem(c, "name"), "changed");
    EXPECT_STREQ(cJSON_GetObjectItem(cJSON_GetObjectItem(s.get(), "in-pl"), "name")->valuestring,
                 "x");
    // keep_existing leaves the destination's member alone.
    Tree d2(R"({"preference":1})");
    EXPECT_EQ(cJSON_ObjectCopy(s.get(), d2.get(), "preference", nullptr, 1), nullptr);
    EXPECT_EQ(d2.text(), R"({"preference":1})");
    // Null here means the source has no such member, as keep_existing is 0.
    EXPECT_EQ(cJSON_ObjectCopy(s.get(), d2.get(), "absent", nullptr, 0), nullptr);
    EXPECT_EQ(d2.text(), R"({"preference":1})");
    // Copying a member onto itself inside one object leaves one member.
    ASSERT_NE(cJSON_ObjectCopy(s.get(), s.get(), "preference", nullptr, 0), nullptr);
    EXPECT_EQ(s.text(), R"({"in-pl":{"name":"x","seq":[1,2]},"preference":7})");
}

}  // namespace
