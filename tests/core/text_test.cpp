// The name buffer of the names_get callbacks and the byte comparison aid.
#include <cstdlib>
#include <string>

#include "fixture/block.hpp"

namespace {

// Owns the block that ZEXconfig_buffer_add allocates through the addresses of these fields. An
// instance must not be copied, since both destructors would free the same block.
struct NameBuffer {
    char *text = nullptr;
    uint32_t size = 0;
    uint32_t used = 0;
    ~NameBuffer() { free(text); }
    // The length comes from used because the buffer holds no terminator to stop at.
    std::string str() const { return std::string(text ? text : "", used); }
};

TEST(TextTest, NamesAreAppendedEachWithOneBlankAndNoTerminator) {
    struct Case {
        std::vector<const char *> names;
        std::string text;
    };
    // An empty name still adds its blank, so the third text has two blanks before x. The first
    // case needs 2 + 1 + 2 + 1 = 6 bytes, expected in both size and used.
    const Case cases[] = {
        {{"te", "gi"}, "te gi "},
        {{""}, " "},
        {{"gigabitethernet 1/0/1", "", "x"}, "gigabitethernet 1/0/1  x "},
    };
    for (const Case &c : cases) {
        NameBuffer b;
        for (const char *n : c.names) ASSERT_EQ(ZEXconfig_buffer_add(&b.text, &b.size, &b.used, n), 0);
        EXPECT_EQ(b.str(), c.text);
        EXPECT_EQ(b.size, c.text.size());  // grown to exactly what is needed
        EXPECT_EQ(b.used, c.text.size());
    }
}

TEST(TextTest, BufferAddRefusesMissingArguments) {
    ZEXlog_syslog_output(0);
    NameBuffer b;
    struct Case {
        char **str;
        uint32_t *size;
        uint32_t *used;
        const char *text;
        const char *line;
    };
    // Each row nulls one argument; the number and name in its line tell which check answered.
    const Case cases[] = {
        {nullptr, &b.size, &b.used, "a", ":ZEXconfig_buffer_add:48> PTR_IS_NULL: buff_str"},
        {&b.text, nullptr, &b.used, "a", ":ZEXconfig_buffer_add:49> PTR_IS_NULL: buff_size"},
        {&b.text, &b.size, nullptr, "a", ":ZEXconfig_buffer_add:50> PTR_IS_NULL: buff_curr_size"},
        {&b.text, &b.size, &b.used, nullptr, ":ZEXconfig_buffer_add:51> PTR_IS_NULL: adding_string"},
    };
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_buffer_add(c.str, c.size, c.used, c.text), -1);
        ASSERT_EQ(ZEXlog_capture_count(), 1u);
        EXPECT_NE(std::string(ZEXlog_capture_line(0)).find(c.line), std::string::npos) << ZEXlog_capture_line(0);
    }
    // The rows share b, so its text and count still being empty shows that no refused call
    // allocated or counted anything.
    EXPECT_EQ(b.text, nullptr);
    EXPECT_EQ(b.used, 0u);
}

// A buffer that cannot grow is released and the pointer left null.
TEST(TextTest, FailedGrowthFreesTheBuffer) {
    ZEXlog_syslog_output(0);
    // The 15 characters and a blank bring the first value to 0xF0000010, while the second passes
    // 32 bits: 0xFFFFFFFE + 16 would wrap to 14, a size that looks easy to allocate.
    for (uint32_t used : {0xF0000000u, 0xFFFFFFFEu}) {
        NameBuffer b;
        ASSERT_EQ(ZEXconfig_buffer_add(&b.text, &b.size, &b.used, "te"), 0);
        b.used = used;
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_buffer_add(&b.text, &b.size, &b.used, "gigabitethernet"), -1);
        // The destructor of b frees text once more, so a stale pointer here would be freed twice;
        // free does nothing on null.
        EXPECT_EQ(b.text, nullptr);
        ASSERT_EQ(ZEXlog_capture_count(), 1u);
        EXPECT_NE(std::string(ZEXlog_capture_line(0)).find(":ZEXconfig_buffer_add:59> PTR_IS_NULL: tmp"),
                  std::string::npos);
    }
}

TEST(TextTest, ByteOutputLogsEveryDifferingPosition) {
    ZEXlog_syslog_output(0);
    // Switched back at the end of the test. The checks in between are all EXPECT, which do not
    // return, so a failure still reaches that reset.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    const unsigned char a[] = {0x41, 0xC8, 0x42, 0x43};
    const unsigned char b[] = {0x41, 0x41, 0x42, 0x0A};
    ZEXlog_capture_clear();
    ZEXconfig_byte_output(a, a, sizeof a, "caller");
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-D-DBG: Send function <caller>\n");
    ZEXlog_capture_clear();
    ZEXconfig_byte_output(a, b, sizeof a, "caller");
    EXPECT_EQ(zex::test::captured(),
              "%ZEX_CONFIG-D-DBG: Send function <caller>\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_byte_output> [1] C8 '?' - 41 'A'\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_byte_output> [3] 43 'C' - 0A '?'\n");
    ZEXlog_capture_clear();
    // The flag is still on here, so exactly three lines in total show that a refused call writes
    // neither the caller line nor any differences.
    ZEXconfig_byte_output(nullptr, b, 1, "caller");
    ZEXconfig_byte_output(a, nullptr, 1, "caller");
    ZEXconfig_byte_output(a, b, 1, nullptr);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":ZEXconfig_byte_output:20> PTR_IS_NULL: lptr"), std::string::npos);
    EXPECT_NE(log.find(":ZEXconfig_byte_output:21> PTR_IS_NULL: rptr"), std::string::npos);
    EXPECT_NE(log.find(":ZEXconfig_byte_output:22> PTR_IS_NULL: name_function"), std::string::npos);
    EXPECT_EQ(ZEXlog_capture_count(), 3u);
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

}  // namespace
