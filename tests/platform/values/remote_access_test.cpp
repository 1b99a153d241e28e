/*
 * Converts four remote access enumerations between text and number. A table pairs each parse
 * function with its stringize function and the expected texts in value order, and one loop drives
 * all the pairs. A second test feeds texts that must be refused, which leave the output alone and
 * log one line each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zex_syslog.h"
#include "zexconfig_remote_access.h"

namespace {

struct Kinds {
    int (*parse)(const char *, uint32_t *);
    const char *(*stringize)(uint32_t);
    std::vector<std::string> texts;  // the text of value i
};

const Kinds kKinds[] = {
    {ZEXconfig_remote_access_local_type_parse, ZEXconfig_remote_access_local_type_stringize,
     {"none", "object-group", "address"}},
    {ZEXconfig_remote_access_remote_type_parse, ZEXconfig_remote_access_remote_type_stringize,
     {"none", "object-group", "address-range"}},
    {ZEXconfig_remote_access_outside_type_parse, ZEXconfig_remote_access_outside_type_stringize,
     {"none", "object-group", "address", "interface"}},
    {ZEXconfig_remote_access_authentication_mode_parse, ZEXconfig_remote_access_authentication_mode_stringize,
     {"none", "local", "radius"}},
};

TEST(RemoteAccessAddressKinds, EveryValueReadsBackFromItsText) {
    for (const Kinds &k : kKinds) {
        for (uint32_t v = 0; v < k.texts.size(); ++v) {
            // The next line compares with a std::string, which must not be given a null pointer,
            // so a missing text has to end the test here.
            ASSERT_NE(k.stringize(v), nullptr) << v;
            EXPECT_EQ(k.stringize(v), k.texts[v]);
            uint32_t back = 99;
            EXPECT_EQ(k.parse(k.texts[v].c_str(), &back), 0);
            EXPECT_EQ(back, v);
        }
        // The first number past the list has no text, e.g. 4 for the outside type with its four
        // texts. A value added to an enumeration therefore needs its text added to the table
        // above.
        EXPECT_EQ(k.stringize(static_cast<uint32_t>(k.texts.size())), nullptr);
    }
}

TEST(RemoteAccessAddressKinds, UnknownTextsAreRefusedAndLeaveTheValue) {
    SYSLOG_flags_reset(1, 0);
    ZEXlog_capture_clear();
    uint32_t v = 2;
    EXPECT_EQ(ZEXconfig_remote_access_remote_type_parse("address", &v), -1);  // a local kind only
    EXPECT_EQ(ZEXconfig_remote_access_local_type_parse("Address", &v), -1);
    EXPECT_EQ(ZEXconfig_remote_access_outside_type_parse(nullptr, &v), -1);
    EXPECT_EQ(v, 2u);
    ASSERT_EQ(ZEXlog_capture_count(), 3u);
    EXPECT_STREQ(ZEXlog_capture_line(0),
                 "%ZEX_CONFIG-E-ERR: <ZEXconfig_remote_access_remote_type_parse> unknown address type: 'address'");
}

}  // namespace
