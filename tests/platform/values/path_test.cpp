// Path values: which texts are paths, their text form and the directory words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zex_system.h"
#include "zexconfig_path.h"

namespace {

// Each row goes in through parse and out through stringize. An accepted text must already be in
// canonical form, because the output is compared with the input itself. A refused text must leave
// an empty value: kind 0, not valid, and written as "" with result 0, so stringizing an empty
// value is not an error.
TEST(PathValue, TextsReadAndWrittenBack) {
    struct Case {
        const char *text;
        bool ok;
        uint32_t kind;
    } cases[] = {
        {"flash:syslog/messages", true, PATH_KIND_FLASH},
        {"tmpsys:syslog/debug.log", true, PATH_KIND_TMPSYS},
        {"usb://backup/config", true, PATH_KIND_USB},
        {"mmc://a", true, PATH_KIND_MMC},
        {"tftp://10.0.0.1/archive/config", true, PATH_KIND_TFTP},
        {"scp://user@host/dir/file", true, PATH_KIND_SCP},
        {"flash:a", true, PATH_KIND_FLASH},
        // Not a file: empty, only a prefix, a trailing '/', or parts the
        // canonical form would drop or resolve.
        {"", false, 0},
        {"flash:", false, 0},
        {"flash:syslog/", false, 0},
        {"flash:syslog//x", false, 0},
        {"flash:syslog/./x", false, 0},
        {"flash:syslog/a/../x", false, 0},
        {"flash:syslog/../x", false, 0},
        {"flash:/x", false, 0},
        {"tftp://10.0.0.1", false, 0},
        {"tftp:///file", false, 0},
        {"nowhere:x", false, 0},
        {"syslog/x", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ZEXconfig_path_t p;
        // The 0xAB fill shows that parse writes the value on failure too. If it returned early,
        // kind would still read 0xABABABAB and the comparison with 0 would fail.
        memset(&p, 0xAB, sizeof p);
        EXPECT_EQ(ZEXconfig_path_parse(c.text, &p) == 0, c.ok);
        EXPECT_EQ(ZEXconfig_path_is_valid(&p) != 0, c.ok);
        EXPECT_EQ(p.kind, c.kind);
        char buf[1028];
        ASSERT_EQ(ZEXconfig_path_stringize(&p, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, c.ok ? c.text : "");
    }
}

TEST(PathValue, EmptyValueAndBufferLimits) {
    ZEXconfig_path_t p;
    ZEXconfig_path_init(&p);
    EXPECT_EQ(ZEXconfig_path_is_valid(&p), 0);
    EXPECT_EQ(ZEXconfig_path_protocol_is_flash(&p), 0);
    char buf[16];
    ASSERT_EQ(ZEXconfig_path_stringize(&p, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    ASSERT_EQ(ZEXconfig_path_parse("flash:abcd", &p), 0);
    EXPECT_EQ(ZEXconfig_path_stringize(&p, buf, 10), -1);  // 10 characters need 11 bytes
    EXPECT_EQ(ZEXconfig_path_stringize(&p, buf, 11), 0);
    // A null text is refused and also empties p, which still held "flash:abcd" from the parse
    // above.
    EXPECT_EQ(ZEXconfig_path_parse(nullptr, &p), -1);
    EXPECT_EQ(ZEXconfig_path_is_valid(&p), 0);

    // A text longer than the value holds is refused, not cut.
    std::string longest = "flash:";
    // The prefix has 6 characters, the loop adds 120 times 10 and the last part 9, so 6 + 1200 + 9
    // = 1215. The parts stay short so that the total length alone is at its limit; one more "a"
    // makes 1216 and is refused.
    for (int i = 0; i < 120; ++i) longest += "abcdefghi/";
    longest += "abcdefghi";  // 1,215 characters
    EXPECT_EQ(ZEXconfig_path_parse(longest.c_str(), &p), 0);
    EXPECT_EQ(ZEXconfig_path_parse((longest + "a").c_str(), &p), -1);
    // This text has 8 + 256 = 264 characters, well under the total accepted above, so it is the
    // 256-character file name that gets it refused.
    std::string long_file = "flash:d/" + std::string(256, 'f');
    EXPECT_EQ(ZEXconfig_path_parse(long_file.c_str(), &p), -1);
}

TEST(PathValue, DirectoryWordsAndByteOrder) {
    // A directory word needs the whole directory to match: "syslog/old" and "syslogs" both give
    // OTHER. An unlisted tmpsys directory gives 0 instead, and a usb path sets neither word even
    // when its directory is named syslog.
    struct Case {
        const char *text;
        uint32_t flash_dir, tmpsys_dir;
    } cases[] = {
        {"flash:syslog/messages", ZEXCONFIG_PATH_FLASH_DIR_SYSLOG, 0},
        {"flash:critlog/messages", ZEXCONFIG_PATH_FLASH_DIR_CRITLOG, 0},
        {"flash:syslog/old/messages", ZEXCONFIG_PATH_FLASH_DIR_OTHER, 0},
        {"flash:syslogs/messages", ZEXCONFIG_PATH_FLASH_DIR_OTHER, 0},
        {"tmpsys:syslog/messages", 0, ZEXCONFIG_PATH_TMPSYS_DIR_SYSLOG},
        {"tmpsys:other/messages", 0, 0},
        {"usb://syslog/messages", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ZEXconfig_path_t p;
        ASSERT_EQ(ZEXconfig_path_parse(c.text, &p), 0);
        EXPECT_EQ(p.flash_dir, c.flash_dir);
        EXPECT_EQ(p.tmpsys_dir, c.tmpsys_dir);
        EXPECT_EQ(ZEXconfig_path_protocol_is_flash(&p) != 0, p.kind == PATH_KIND_FLASH);
        EXPECT_EQ(ZEXconfig_path_protocol_is_tmpsys(&p) != 0, p.kind == PATH_KIND_TMPSYS);
        ZEXconfig_path_t swapped = p;
        ZEXconfig_path_bswap(&swapped);
        EXPECT_EQ(swapped.kind, __builtin_bswap32(p.kind));
        EXPECT_EQ(swapped.flash_dir, __builtin_bswap32(p.flash_dir));
        EXPECT_EQ(swapped.tmpsys_dir, __builtin_bswap32(p.tmpsys_dir));
        // Swapping the copy a second time must bring back every byte of p, the text included, so
        // the swap has to leave alone what is not a 32-bit word.
        ZEXconfig_path_bswap(&swapped);
        EXPECT_EQ(memcmp(&swapped, &p, sizeof p), 0);
    }
}

}  // namespace
