// A literal put at the end of an error record leaves the record as the
// formatted write at the end leaves it: the same bytes and the same end
// pointer, with room to spare, exactly enough, too little and none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "error_record.hpp"

namespace {

struct Start {
    size_t filled;  // bytes of 'a' before the end
    int end;        // the end pointer: an offset, -1 null, -2 past the text
};

void set_up(ZEXobject_error_description &e, const Start &s) {
    memset(&e, 0x5A, sizeof e);
    memset(e.text, 'a', s.filled);
    e.text[s.filled] = 0;
    e.end = s.end == -1 ? nullptr : s.end == -2 ? e.text + sizeof e.text + 8 : e.text + s.end;
}

TEST(LiteralWrite, EqualsTheFormattedWriteAtTheEnd) {
    constexpr size_t size = sizeof(ZEXobject_error_description::text);
    const Start starts[] = {{0, 0},          {0, -1},         {10, 10},        {10, -1},       {10, 4},
                            {20, -2},        {size - 16, -1}, {size - 15, -1}, {size - 14, -1}, {size - 2, -1},
                            {size - 1, -1},  {size - 1, static_cast<int>(size - 1)}, {size - 8, 3}};
    for (const Start &s : starts) {
        SCOPED_TRACE(std::to_string(s.filled) + " at " + std::to_string(s.end));
        ZEXobject_error_description want, got;
        set_up(want, s);
        set_up(got, s);
        (void)zex::err::write_at_end(&want, "internal error");
        zex::err::write_literal_at_end(&got, "internal error");
        // Every byte of the text, written or not, and where the end points.
        EXPECT_EQ(memcmp(want.text, got.text, size), 0);
        EXPECT_EQ(got.units, want.units);
        const auto at = [](const ZEXobject_error_description &e) { return e.end ? e.end - e.text : -1; };
        EXPECT_EQ(at(got), at(want));
        EXPECT_EQ(std::string(got.text, strnlen(got.text, size)), std::string(want.text, strnlen(want.text, size)));
    }
}

}  // namespace
