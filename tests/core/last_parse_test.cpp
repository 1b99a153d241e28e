// The last parse kept per thread: a name is kept with its value only below
// the size of the kept name, whether it is kept by a copy of its value or
// parsed in the kept place, and a place handed out keeps nothing until it
// is named.
#include <gtest/gtest.h>

#include <string>

#include "core/last_parse.hpp"

namespace {

TEST(LastParse, NamesBelowTheSizeAreKeptByEitherWay) {
    using Last = zex::core::LastParse<int, 8>;
    const std::string names[] = {"a", "abcdef", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmnop"};
    for (const bool in_place : {false, true})
        for (const std::string &name : names) {
            SCOPED_TRACE(name + (in_place ? ", in place" : ", copied"));
            Last last;
            last.keep("old", 1);
            if (in_place) {
                int *slot = last.place();
                ASSERT_NE(slot, nullptr);
                // Handed out, the place answers nothing, not even the old name.
                EXPECT_EQ(last.find("old"), nullptr);
                const char *kept_name = nullptr;
                EXPECT_EQ(last.last(&kept_name), nullptr);
                *slot = 7;
                last.keep_parsed(name.c_str());
            } else {
                last.keep(name.c_str(), 7);
            }
            const bool fits = name.size() <= Last::kLongest;
            const int *found = last.find(name.c_str());
            ASSERT_EQ(found != nullptr, fits);
            const char *kept_name = nullptr;
            const int *kept = last.last(&kept_name);
            if (fits) {
                EXPECT_EQ(*found, 7);
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(std::string(kept_name), name);
                EXPECT_EQ(last.find("old"), nullptr);
                // A prefix or an extension of the kept name is another name.
                EXPECT_EQ(last.find(name.substr(0, name.size() - 1).c_str()), nullptr);
                EXPECT_EQ(last.find((name + "x").c_str()), nullptr);
            } else if (in_place) {
                // The place was handed out: the old value is gone, nothing is kept.
                EXPECT_EQ(kept, nullptr);
                EXPECT_EQ(last.find("old"), nullptr);
            } else {
                // A copy too long to keep leaves the old one as it was.
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(std::string(kept_name), "old");
                EXPECT_EQ(*last.find("old"), 1);
            }
        }
}

}  // namespace
