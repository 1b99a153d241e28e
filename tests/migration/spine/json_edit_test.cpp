// The editing helpers that every step uses.
#include <gtest/gtest.h>

#include "migration/json_edit.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace {

using zex_test::compact;
using zex_test::parse;

// Checks the helpers that edit a cJSON tree in place: renaming a member, finding one by exact key,
// sorting an application list and setting a member. The tests parse a short text, apply a helper
// and compare the compact print, so member order counts as much as the values. Refused calls are
// checked by their result, the untouched tree or the captured log, which SetUp empties before each
// test.
class JsonEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        // The tests count captured lines from zero, so lines of an earlier test have to go first.
        ZEXlog_capture_clear();
    }
};

TEST_F(JsonEdit, RenameKeepsValueAndPlaceAndMayDuplicate) {
    auto j = parse(R"({"a":1,"b":{"x":2},"c":3})");
    // The rename does not look for an existing "a", so a step that must not end with two has to
    // check that itself.
    rename_json_attr(cJSON_GetObjectItem(j.get(), "b"), "a");
    EXPECT_EQ(compact(j.get()), R"({"a":1,"a":{"x":2},"c":3})");
    // Lookups find the first of the two.
    EXPECT_EQ(cJSON_GetObjectItem(j.get(), "a")->valueint, 1);
    // The new name is longer than the old one, so it cannot simply be written over the stored key.
    rename_json_attr(cJSON_GetObjectItem(j.get(), "c"), "a-much-longer-name-than-before");
    EXPECT_EQ(compact(j.get()), R"({"a":1,"a":{"x":2},"a-much-longer-name-than-before":3})");
}

TEST_F(JsonEdit, RenameRefusesMissingArguments) {
    auto j = parse(R"({"a":1})");
    rename_json_attr(j->child, nullptr);
    rename_json_attr(nullptr, "b");
    EXPECT_EQ(compact(j.get()), R"({"a":1})");
    // One line per refused call, in call order, each naming the argument that was null.
    ASSERT_EQ(ZEXlog_capture_count(), 2u);
    EXPECT_NE(std::string(ZEXlog_capture_line(0)).find("PTR_IS_NULL: new_name"), std::string::npos);
    EXPECT_NE(std::string(ZEXlog_capture_line(1)).find("PTR_IS_NULL: json"), std::string::npos);
}

TEST_F(JsonEdit, FindComparesKeysExactly) {
    auto j = parse(R"({"Port":1,"port":2,"port ":3})");
    // cJSON_GetObjectItem ignores case and would return "Port" with 1 here; the exact comparison
    // gets to "port" with 2.
    EXPECT_EQ(find_in_array_by_name(j.get(), "port")->valueint, 2);
    EXPECT_EQ(find_in_array_by_name(j.get(), "PORT"), nullptr);
    auto empty = parse("{}");
    EXPECT_EQ(find_in_array_by_name(empty.get(), "port"), nullptr);
    EXPECT_EQ(find_in_array_by_name(nullptr, "port"), nullptr);
    EXPECT_EQ(find_in_array_by_name(j.get(), nullptr), nullptr);
    // Five lookups give two lines although four of them return null: a null result alone does not
    // mean that something was logged.
    EXPECT_EQ(ZEXlog_capture_count(), 2u);
}

TEST_F(JsonEdit, SortAppsOrdersByBytesInPlace) {
    auto j = parse(R"({"name":"g","apps":{"skype":{"v":1},"dns":{"v":2},"http":{},"HTTP":{}},"tail":0})");
    // Upper case sorts before lower case in bytes, so "HTTP" comes ahead of "dns". The values
    // travel with their keys, and "apps" stays between "name" and "tail".
    ASSERT_EQ(sort_apps(j.get(), cJSON_GetObjectItem(j.get(), "apps")), 0);
    EXPECT_EQ(compact(j.get()), R"({"name":"g","apps":{"HTTP":{},"dns":{"v":2},"http":{},"skype":{"v":1}},"tail":0})");
    auto e = parse(R"({"apps":{},"x":1})");
    // An empty list counts as sorted, not as an error.
    ASSERT_EQ(sort_apps(e.get(), cJSON_GetObjectItem(e.get(), "apps")), 0);
    EXPECT_EQ(compact(e.get()), R"({"apps":{},"x":1})");
    // An "apps" object that is not the element's own is refused untouched.
    auto other = parse(R"({"apps":{"b":{},"a":{}}})");
    EXPECT_EQ(sort_apps(e.get(), cJSON_GetObjectItem(other.get(), "apps")), -1);
    EXPECT_EQ(compact(other.get()), R"({"apps":{"b":{},"a":{}}})");
}

TEST_F(JsonEdit, SetMemberReplacesInPlaceOrAppends) {
    auto j = parse(R"({"a":1,"b":2})");
    ASSERT_EQ(set_json_member(j.get(), "a", cJSON_CreateString("x")), 0);
    ASSERT_EQ(set_json_member(j.get(), "c", cJSON_CreateNumber(3)), 0);
    // The key is compared exactly: "B" is another member.
    ASSERT_EQ(set_json_member(j.get(), "B", cJSON_CreateNull()), 0);
    EXPECT_EQ(compact(j.get()), R"({"a":"x","b":2,"c":3,"B":null})");
    EXPECT_EQ(set_json_member(nullptr, "a", cJSON_CreateNull()), -1);
}

TEST_F(JsonEdit, ComparatorIsByteOrder) {
    const char *a = "B", *b = "a", *c = "a";
    // The comparator takes pointers to the elements, as qsort passes them, so for an array of char
    // pointers it gets the address of each pointer.
    EXPECT_LT(key_name_comparator(&a, &b), 0);
    EXPECT_EQ(key_name_comparator(&b, &c), 0);
    EXPECT_GT(key_name_comparator(&b, &a), 0);
}

}  // namespace
