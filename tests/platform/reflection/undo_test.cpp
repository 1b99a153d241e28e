// The reader's undo of an element it created but could not name (a name its
// key field cannot hold) leaves the list as a list without that create: a
// sorted list keeps its elements in use packed from slot 0 in order, so that
// its searches and later creates find them, and an inline slot holds again
// the record its type's init writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model.hpp"

using namespace model;

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

class Undo : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }

    static int load(Root *r, const std::string &text) {
        JsonPtr j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_TRUE(j) << text;
        return j ? ZEXobject_json_parse(r, j.get(), r) : -2;
    }
    // The names of the elements in use, slot by slot; a slot out of use
    // followed by one in use reads "<gap>".
    template <typename At>
    static std::vector<std::string> slots_in_use(uint32_t cnt, At at) {
        std::vector<std::string> names;
        bool gap = false;
        for (uint32_t i = 0; i < cnt; ++i) {
            const void *e = at(i);
            if (!e || !(static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active)) {
                gap = true;
                continue;
            }
            if (gap) names.push_back("<gap>");
            gap = false;
            names.push_back(static_cast<const El *>(e)->name);
        }
        return names;
    }
    static std::vector<std::string> sorted_slots(const Root *r) {
        return slots_in_use(5, [&](uint32_t i) -> const void * { return r->slist.el[i]; });
    }
    static std::vector<std::string> isorted_slots(const Root *r) {
        // PEl carries its name where El does.
        return slots_in_use(3, [&](uint32_t i) -> const void * { return &r->ilist.el[i]; });
    }
    static std::string names_json(const std::vector<std::string> &names) {
        std::string s;
        for (const std::string &n : names) {
            if (!s.empty()) s += ",";
            s += "\"";
            s += n;
            s += "\":{}";
        }
        return s;
    }
};

struct SortedCase {
    std::vector<std::string> before;
    const char *refused;  // longer than the key field: created, then undone
    const char *later;    // a create that follows the undo
    std::vector<std::string> after;
};

// Refused in front, in the middle and at the end of the elements in use, of
// a sorted pointer list and of a sorted inline list.
TEST_F(Undo, SortedListsStayPackedInOrder) {
    const SortedCase cases[] = {
        {{"b", "d", "f"}, "c-name-too-long-17", "c", {"b", "c", "d", "f"}},
        {{"b", "d", "f"}, "a-name-too-long-17", "a", {"a", "b", "d", "f"}},
        {{"b", "d", "f"}, "z-name-too-long-17", "e", {"b", "d", "e", "f"}},
        {{"b"}, "a-name-too-long-17", "c", {"b", "c"}},
        {{}, "a-name-too-long-17", "c", {"c"}},
    };
    for (const SortedCase &c : cases) {
        RootPtr r;
        ASSERT_EQ(load(r.r, "{\"sorted\":{" + names_json(c.before) + "}}"), 0);
        EXPECT_EQ(load(r.r, std::string("{\"sorted\":{\"") + c.refused + "\":{}}}"), -1) << c.refused;
        EXPECT_EQ(sorted_slots(r.r), c.before) << c.refused;
        for (size_t i = 0; i < c.before.size(); ++i)
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&r->slist, c.before[i].c_str()), static_cast<int>(i)) << c.refused;
        ASSERT_EQ(load(r.r, std::string("{\"sorted\":{\"") + c.later + "\":{}}}"), 0) << c.refused;
        EXPECT_EQ(sorted_slots(r.r), c.after) << c.refused;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&r->slist, c.after[i].c_str()), static_cast<int>(i)) << c.refused;
    }
}

TEST_F(Undo, SortedInlineListMovesRecordsWithTheirChildren) {
    const SortedCase cases[] = {
        {{"b", "d"}, "c-name-too-long-17", "c", {"b", "c", "d"}},
        {{"b", "d"}, "a-name-too-long-17", "a", {"a", "b", "d"}},
        {{"b", "d"}, "z-name-too-long-17", "e", {"b", "d", "e"}},
    };
    for (const SortedCase &c : cases) {
        RootPtr r;
        ASSERT_EQ(load(r.r, "{\"isorted\":{\"b\":{\"value\":2,\"subs\":{\"s\":{\"value\":3}}},\"d\":{\"value\":4}}}"), 0);
        EXPECT_EQ(load(r.r, std::string("{\"isorted\":{\"") + c.refused + "\":{}}}"), -1) << c.refused;
        EXPECT_EQ(isorted_slots(r.r), c.before) << c.refused;
        EXPECT_EQ(+r->ilist.el[0].value, 2u) << c.refused;
        EXPECT_EQ(+r->ilist.el[1].value, 4u) << c.refused;
        for (uint32_t i = 0; i < 3; ++i) {
            // A moved record's child names the record where it now lies.
            EXPECT_EQ(r->ilist.el[i].subs.h.parent, &r->ilist.el[i]) << c.refused << " slot " << i;
            EXPECT_EQ(r->ilist.el[i].h.parent, &r->ilist) << c.refused << " slot " << i;
        }
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&r->ilist, "d"), 1) << c.refused;
        ASSERT_EQ(load(r.r, std::string("{\"isorted\":{\"") + c.later + "\":{}}}"), 0) << c.refused;
        EXPECT_EQ(isorted_slots(r.r), c.after) << c.refused;
        EXPECT_EQ(+r->ilist.el[ZEXobject_SORTED_LIST_search_element_idx(&r->ilist, "b")].subs.el[0].value, 3u) << c.refused;
    }
}

// An inline list with a search of its own keeps its slots where they are:
// the undone slot holds what its type's init writes, out of use, and is the
// one the next create takes.
TEST_F(Undo, InlineSlotIsSetUpAgain) {
    RootPtr r;
    ASSERT_EQ(load(r.r, R"({"inline":{"a":{"value":1},"b":{"value":2}}})"), 0);
    EXPECT_EQ(load(r.r, R"({"inline":{"c-name-too-long-17":{"value":9}}})"), -1);
    El fresh{};
    init_el(&fresh, &r->inl);
    fresh.h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(memcmp(&r->inl.el[2], &fresh, sizeof fresh), 0);
    EXPECT_EQ(+r->inl.el[0].value, 1u);
    EXPECT_EQ(+r->inl.el[1].value, 2u);
    ASSERT_EQ(load(r.r, R"({"inline":{"c":{}}})"), 0);
    EXPECT_STREQ(r->inl.el[2].name, "c");
    EXPECT_EQ(+r->inl.el[2].value, 5u);  // the initial value, not the refused element's
}

}  // namespace
