/*
 * Checks how text is placed into a fixed-size error record and what becomes of its end pointer,
 * the position where a later message goes. The usual start is a record holding "abcdef" with the
 * end pointer set where the case wants it; one helper writes, and the test then compares the text,
 * the end offset and the success flag. Since some placements leave the end pointer where it was,
 * the order of calls decides what a later append overwrites or hides. Further tests cover cut
 * text, bad arguments, and the scoped helpers that take text back, notice growth, restore a record
 * or limit its size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "error_record.hpp"

namespace {

// The capacity counts the terminator, so the longest text held is kSize - 1 characters and the
// largest end offset a write leaves is kSize - 1.
constexpr size_t kSize = ZEXOBJECT_ERROR_TEXT_SIZE;

// A record holding "abcdef" with its end pointer at `end_at` (-1: null).
ZEXobject_error_description holding_abcdef(int end_at) {
    // Filled with 'x' before the clear, so that a test does not depend on what the stack held.
    // strcpy leaves the end pointer alone, which is why it is set by hand, also to places no
    // append would leave it, such as 3 inside "abcdef".
    ZEXobject_error_description e;
    memset(&e, 'x', sizeof e);
    ZEXobject_error_description_clear(&e);
    strcpy(e.text, "abcdef");
    e.end = end_at < 0 ? nullptr : e.text + end_at;
    return e;
}

// Comparing offsets makes a failure readable and independent of the record's address. The end
// pointer must not be null here; a case that expects null compares the pointer itself.
size_t end_offset(const ZEXobject_error_description &e) { return static_cast<size_t>(e.end - e.text); }

using Put = zex::err::Written (*)(ZEXobject_error_description *, const char *, ...);

// One row of the placement table: the state before a write of "XY", and the text, raw bytes and
// end offset expected after it.
struct PlacementCase {
    const char *name;
    Put put;
    int end_before;          // end pointer before the write (-1: null)
    const char *text_after;  // the text up to its first NUL
    // Held as a std::string built from a sized literal, because the expected bytes contain NULs:
    // "XY\0def\0" would stop at "XY" as a plain C string.
    std::string bytes_after; // the first 7 bytes of the text, NULs included
    int end_after;           // -1: null
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The raw bytes are compared besides the C string because a write at the front leaves old text
// behind its terminator. After "XY" over "abcdef" the string reads "XY", yet "def" is still there
// from byte 3, and an append at offset 6 would land behind it.
TEST_P(Placement, PutsTheTextAndMovesTheEndPointerAsItsPlacementSays) {
    const PlacementCase &c = GetParam();
    ZEXobject_error_description e = holding_abcdef(c.end_before);
    EXPECT_TRUE(static_cast<bool>(c.put(&e, "%s", "XY")));
    EXPECT_STREQ(e.text, c.text_after);
    EXPECT_EQ(std::string(e.text, 7), c.bytes_after);
    // Null is checked on its own first, since an offset cannot be taken from a null pointer.
    if (c.end_after < 0) EXPECT_EQ(e.end, nullptr);
    else EXPECT_EQ(end_offset(e), static_cast<size_t>(c.end_after));
}

using std::string_literals::operator""s;
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    ErrorRecord, Placement,
    ::testing::Values(
        // end pointer at the end of the text
        PlacementCase{"written", zex::err::write, 6, "XY", "XY\0def\0"s, 6},
        PlacementCase{"written_at_end", zex::err::write_at_end, 6, "abcdefXY", "abcdefX"s, 6},
        PlacementCase{"appended", zex::err::append, 6, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"replaces", zex::err::replace, 6, "XY", "XY\0def\0"s, 2},
        // end pointer at the start of the text: a later message overwrites from there
        PlacementCase{"written_end_at_start", zex::err::write, 0, "XY", "XY\0def\0"s, 0},
        PlacementCase{"written_at_end_end_at_start", zex::err::write_at_end, 0, "XY", "XY\0def\0"s, 0},
        PlacementCase{"appended_end_at_start", zex::err::append, 0, "XY", "XY\0def\0"s, 2},
        PlacementCase{"replaces_end_at_start", zex::err::replace, 0, "XY", "XY\0def\0"s, 2},
        // end pointer inside the text (left there by an earlier written message)
        PlacementCase{"appended_end_inside", zex::err::append, 3, "abcXY", "abcXY\0\0"s, 5},
        PlacementCase{"written_at_end_end_inside", zex::err::write_at_end, 3, "abcXY", "abcXY\0\0"s, 3},
        // a null end pointer counts as the end of the text held, and "written" keeps it null
        PlacementCase{"appended_null_end", zex::err::append, -1, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"written_null_end", zex::err::write, -1, "XY", "XY\0def\0"s, -1},
        // after the text held, wherever the end pointer is
        PlacementCase{"append_after_text", zex::err::append_after_text, 6, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"append_after_text_end_inside", zex::err::append_after_text, 3, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"append_after_text_end_at_start", zex::err::append_after_text, 0, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"append_after_text_null_end", zex::err::append_after_text, -1, "abcdefXY", "abcdefX"s, 8},
        PlacementCase{"write_after_text_end_inside", zex::err::write_after_text, 3, "abcdefXY", "abcdefX"s, 3},
        PlacementCase{"write_after_text_end_at_start", zex::err::write_after_text, 0, "abcdefXY", "abcdefX"s, 0},
        PlacementCase{"write_after_text_null_end", zex::err::write_after_text, -1, "abcdefXY", "abcdefX"s, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Traced: the write puts "12" and a NUL over "abc" but leaves the end pointer at 6, so "-z" goes
// to bytes 6 and 7. A reader of the string sees just "12"; the appended text sits hidden behind
// the first NUL.
TEST(ErrorRecord, AnAppendAfterAWrittenMessageGoesBehindTheOldEndPointer) {
    ZEXobject_error_description e = holding_abcdef(6);
    ASSERT_TRUE(static_cast<bool>(zex::err::write(&e, "%d", 12)));
    ASSERT_TRUE(static_cast<bool>(zex::err::append(&e, "-%s", "z")));
    EXPECT_STREQ(e.text, "12");
    EXPECT_EQ(std::string(e.text, 9), "12\0def-z\0"s);
    // ... and a message written at the end is overwritten by the next one appended.
    ZEXobject_error_description f = holding_abcdef(6);
    // The end pointer stays at 6 after " one", so " two" starts at the same byte and covers it
    // completely.
    ASSERT_TRUE(static_cast<bool>(zex::err::write_at_end(&f, " one")));
    ASSERT_TRUE(static_cast<bool>(zex::err::append(&f, " two")));
    EXPECT_STREQ(f.text, "abcdef two");
}

// The terminator goes where the text would have started. At the front it blanks the 'a' and leaves
// "bcdef" behind it; at offset 6 it replaces the NUL already there, so nothing changes. An empty
// text counts as success.
TEST(ErrorRecord, EmptyTextWritesOnlyATerminator) {
    for (Put put : {zex::err::write, zex::err::write_at_end, zex::err::append, zex::err::replace}) {
        ZEXobject_error_description e = holding_abcdef(6);
        EXPECT_TRUE(static_cast<bool>(put(&e, "%s", "")));
        EXPECT_EQ(std::string(e.text, 7), put == zex::err::write || put == zex::err::replace ? "\0bcdef\0"s : "abcdef\0"s);
        EXPECT_EQ(end_offset(e), put == zex::err::replace ? 0u : 6u);
    }
}

TEST(ErrorRecord, TextThatExactlyFillsTheRecordFits) {
    ZEXobject_error_description e;
    ZEXobject_error_description_clear(&e);
    // 100 + (kSize - 1 - 100) is kSize - 1, which leaves exactly one byte for the terminator.
    const std::string head(100, 'h'), rest(kSize - 1 - 100, 'r');
    ASSERT_TRUE(static_cast<bool>(zex::err::append(&e, "%s", head.c_str())));
    EXPECT_TRUE(static_cast<bool>(zex::err::append(&e, "%s", rest.c_str())));
    EXPECT_EQ(strlen(e.text), kSize - 1);
    EXPECT_EQ(end_offset(e), kSize - 1);
    EXPECT_EQ(e.text[kSize - 1], '\0');
    // Full: nothing more goes in, an empty text still does.
    EXPECT_TRUE(static_cast<bool>(zex::err::append(&e, "%s", "")));
    // A single character is already too many: the last byte belongs to the terminator, so the call
    // reports failure and both text and end pointer stay as they were.
    EXPECT_FALSE(static_cast<bool>(zex::err::append(&e, "%s", "!")));
    EXPECT_EQ(end_offset(e), kSize - 1);
    EXPECT_EQ(strlen(e.text), kSize - 1);
}

TEST(ErrorRecord, OverflowIsCutWithATerminatorAndKeepsTheRecordUsable) {
    // Too long by more than the terminator, wherever the write starts, so each placement has to
    // cut.
    const std::string big(kSize + 50, 'o');
    struct {
        Put put;
        size_t end_after;  // the end pointer starts at 6
    } cases[] = {{zex::err::write, 6}, {zex::err::write_at_end, 6}, {zex::err::append, kSize - 1}, {zex::err::replace, kSize - 1}};
    for (const auto &c : cases) {
        ZEXobject_error_description e = holding_abcdef(6);
        // A known pattern in the word behind the text, so that a write running past the text would
        // show.
        e.units = 0x5a5a5a5a;
        EXPECT_FALSE(static_cast<bool>(c.put(&e, "%s", big.c_str())));
        EXPECT_EQ(e.text[kSize - 1], '\0');
        EXPECT_EQ(strlen(e.text), kSize - 1);
        // A cut does not change the rule of the placement: write and write_at_end leave the end
        // pointer at 6, while append and replace move it to the terminator at kSize - 1.
        EXPECT_EQ(end_offset(e), c.end_after);
        EXPECT_EQ(e.units, 0x5a5a5a5au);  // the cut never reaches the word behind the text
    }
    // The end pointer after a cut append still points into the record, so a
    // later append is cut again instead of writing through a null pointer.
    ZEXobject_error_description e = holding_abcdef(6);
    EXPECT_FALSE(static_cast<bool>(zex::err::append(&e, "%s", big.c_str())));
    EXPECT_FALSE(static_cast<bool>(zex::err::append(&e, "more")));
    EXPECT_EQ(strlen(e.text), kSize - 1);
}

TEST(ErrorRecord, EndPointerOutsideTheTextCountsAsTheEndOfTheTextHeld) {
    // The array in front gives the end pointer a place before the text that is still inside one
    // object.
    struct {
        char before[16];
        ZEXobject_error_description e;
    } mem;
    for (int where : {0, 1, 2}) {
        mem.e = holding_abcdef(6);
        // Three places outside: the last byte of the array in front, one past the text, and four
        // bytes further. In each case the append falls back to the terminator of "abcdef", so "!"
        // goes to offset 6 and the end pointer to 7.
        mem.e.end = where == 0 ? mem.before + 15 : where == 1 ? mem.e.text + kSize : mem.e.text + kSize + 4;
        EXPECT_TRUE(static_cast<bool>(zex::err::append(&mem.e, "!")));
        EXPECT_STREQ(mem.e.text, "abcdef!");
        EXPECT_EQ(end_offset(mem.e), 7u);
    }
}

// A null record, a null format and a placement outside the known four are refused before anything
// is touched. The C call answers -1 where the C++ helper gives a false result.
TEST(ErrorRecord, BadCallsWriteNothing) {
    ZEXobject_error_description e = holding_abcdef(6);
    EXPECT_FALSE(static_cast<bool>(zex::err::append(nullptr, "x")));
    EXPECT_EQ(ZEXobject_error_description_write(&e, ZEXobject_error_appended, nullptr), -1);
    EXPECT_EQ(ZEXobject_error_description_write(&e, static_cast<ZEXobject_error_placement>(7), "x"), -1);
    EXPECT_STREQ(e.text, "abcdef");
    EXPECT_EQ(end_offset(e), 6u);
}

TEST(ErrorRecord, AfterTheTextAFullRecordTakesNothingAndStaysTerminated) {
    for (Put put : {zex::err::append_after_text, zex::err::write_after_text}) {
        ZEXobject_error_description e;
        // With no NUL in the text, a search for its end has to stop at the record's size. The end
        // pointer at the start would leave plenty of room, so the refusal shows that these two
        // placements go by the text held. The last 'f' gives way to a terminator.
        memset(e.text, 'f', sizeof e.text);  // no terminator at all
        e.end = e.text;
        e.units = 0x5a5a5a5a;
        EXPECT_FALSE(static_cast<bool>(put(&e, "more")));
        EXPECT_EQ(e.text[kSize - 1], '\0');
        EXPECT_EQ(strlen(e.text), kSize - 1);
        EXPECT_EQ(e.units, 0x5a5a5a5au);
    }
}

// A header over lines: kept with the lines under it, taken back without
// them (on every way out of the scope), from wherever it was appended.
TEST(ErrorRecord, HeaderWithNoLineUnderItIsTakenBack) {
    const struct {
        const char *name;
        int end_before;
        bool line, open, ask_result;
        const char *text_after;
        int end_after, result;
    } cases[] = {
        {"line_kept", 6, true, true, true, "abcdefH:\n\tline\n", 15, -1},
        {"no_line_taken_back", 6, false, true, true, "abcdef", 6, 0},
        {"no_line_early_return", 6, false, true, false, "abcdef", 6, 0},
        {"no_line_end_inside", 3, false, true, true, "abc", 3, 0},
        {"line_end_inside", 3, true, true, true, "abcH:\n\tline\n", 12, -1},
        {"never_opened", 3, false, false, false, "abcdef", 3, 0},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description e = holding_abcdef(c.end_before);
        int result = 0;
        {
            // The inner scope ends before the checks, so a header whose result was never asked for
            // is taken back when it is destroyed.
            zex::err::Header header(&e);
            if (c.open) {
                EXPECT_TRUE(header.open("%s:\n", "H")) << c.name;
            }
            // The line is appended to the record directly, not through the header, which has to
            // find out for itself that text followed. Its result is -1 when a line was kept and 0
            // when there was none.
            if (c.line) zex::err::append(&e, "\tline\n");
            if (c.ask_result) result = header.result();
        }
        EXPECT_STREQ(e.text, c.text_after) << c.name;
        EXPECT_EQ(end_offset(e), static_cast<size_t>(c.end_after)) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// An empty text written at the end succeeds but adds nothing, so it does not count as growth; one
// appended character does.
TEST(ErrorRecord, MarkTellsWhetherTheTextGrew) {
    ZEXobject_error_description e = holding_abcdef(6);
    const zex::err::Mark mark(&e);
    EXPECT_FALSE(mark.grew());
    zex::err::write_at_end(&e, "%s", "");
    EXPECT_FALSE(mark.grew());
    zex::err::append(&e, "x");
    EXPECT_TRUE(mark.grew());
}

TEST(ErrorRecord, SnapshotGivesTheWholeRecordBack) {
    ZEXobject_error_description e = holding_abcdef(3);
    // The copy's end pointer still points into e, so just its text is used for comparison, and the
    // restored end pointer is checked against e itself.
    const ZEXobject_error_description before = e;
    const zex::err::Snapshot kept(&e);
    zex::err::replace(&e, "%s", std::string(100, 'r').c_str());
    zex::err::append(&e, "more");
    kept.restore(&e);
    EXPECT_EQ(memcmp(e.text, before.text, sizeof e.text), 0);
    EXPECT_EQ(e.end, e.text + 3);
}

// A caller's buffer of any size, handed over as a record: the text stays
// within it, and the bytes behind it are never written.
TEST(ErrorRecord, SizedTextStaysWithinTheCallersSize) {
    const std::string head = "head:", line = " line";
    // Sizes include the terminator: "head:" needs 6 and "head: line" needs 11. At 10 the line is
    // cut to " lin" and reported as not fitting; at 5 the header itself is cut, and the line then
    // adds nothing.
    const struct {
        size_t size;
        bool head_fits, line_fits;
        std::string text;
    } cases[] = {
        {1, false, false, ""},
        {5, false, false, "head"},
        {6, true, false, "head:"},              // the header exactly
        {10, true, false, "head: lin"},         // the line one short
        {11, true, true, "head: line"},         // both exactly
        {kSize, true, true, "head: line"},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description e;
        memset(&e, 'Z', sizeof e);
        zex::err::SizedText t(&e, c.size);
        EXPECT_EQ(static_cast<bool>(t.write("%s", head.c_str())), c.head_fits) << c.size;
        EXPECT_EQ(static_cast<bool>(t.append("%s", line.c_str())), c.line_fits) << c.size;
        EXPECT_EQ(std::string(e.text), c.text) << c.size;
        const auto *bytes = reinterpret_cast<const unsigned char *>(&e);
        // Everything from the caller's size to the end of the record must still hold the 'Z' fill.
        // With a small buffer those bytes would belong to someone else, so no bookkeeping may be
        // stored there either.
        for (size_t i = c.size; i < sizeof e; ++i)
            if (bytes[i] != 'Z') {
                ADD_FAILURE() << "size " << c.size << ": byte " << i << " written";
                break;
            }
    }
}

// The C function takes the placement as an argument and returns 0 on success. With "7" written at
// end offset 6, the four placements leave it at 6, 6, 7 and 1, the same rules the C++ helpers
// follow.
TEST(ErrorRecord, CApiMatchesTheFourPlacements) {
    const struct {
        ZEXobject_error_placement p;
        const char *text;
        size_t end;
    } cases[] = {{ZEXobject_error_written, "7", 6},
                 {ZEXobject_error_written_at_end, "abcdef7", 6},
                 {ZEXobject_error_appended, "abcdef7", 7},
                 {ZEXobject_error_replaces, "7", 1}};
    for (const auto &c : cases) {
        ZEXobject_error_description e = holding_abcdef(6);
        EXPECT_EQ(ZEXobject_error_description_write(&e, c.p, "%d", 7), 0);
        EXPECT_STREQ(e.text, c.text);
        EXPECT_EQ(end_offset(e), c.end);
    }
}

}  // namespace
