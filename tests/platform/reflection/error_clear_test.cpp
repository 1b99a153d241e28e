// The error record's clear in line leaves every byte of the record as the
// framework's own clear leaves it, from any state of the record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "error_record.hpp"

namespace {

TEST(ErrorClear, InLineClearWritesWhatTheFrameworksClearWrites) {
    using Rec = ZEXobject_error_description;
    const std::vector<std::function<void(Rec &)>> states = {
        [](Rec &) {},
        [](Rec &e) { memset(&e, 0xa5, sizeof e); },
        [](Rec &e) {
            ZEXobject_error_description_clear(&e);
            (void)zex::err::append(&e, "first reason");
            e.units = 6;
        },
        [](Rec &e) {
            memset(e.text, 'x', sizeof e.text);
            e.end = nullptr;
        },
        [](Rec &e) {
            (void)zex::err::write(&e, "written");
            e.end = e.text + sizeof e.text - 1;
        },
    };
    for (size_t i = 0; i < states.size(); ++i) {
        Rec plain, in_line;
        memset(&plain, 0x3c, sizeof plain);
        states[i](plain);
        memcpy(&in_line, &plain, sizeof plain);
        ZEXobject_error_description_clear(&plain);
        zex::err::clear(&in_line);
        // The end pointer points into its own record: compared as an offset.
        EXPECT_EQ(memcmp(plain.text, in_line.text, sizeof plain.text), 0) << "state " << i;
        EXPECT_EQ(+plain.units, +in_line.units) << "state " << i;
        EXPECT_EQ(plain.end - plain.text, in_line.end - in_line.text) << "state " << i;
        EXPECT_EQ(in_line.text[0], 0) << "state " << i;
    }
    zex::err::clear(nullptr);  // a missing record is left alone, as the framework's clear does
}

}  // namespace
