// The tunnel lists' parse of a name that keeps the last success answers as
// the platform's parse, name after name, whatever came before: repeated
// names, failures between them, names that only share a prefix.
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "fixture/kept_parse.hpp"
#include "core/iface_name_parse.hpp"

namespace {

class TunnelNameParseTest : public zex::test::BlockTest {};

TEST_F(TunnelNameParseTest, KeptParseAnswersAsThePlatformParse) {
    const char *names[] = {"gre 5",   "gre 5",   "gre 5.100", "gre 5",    "nonsense", "nonsense", "gre 5", "gre 50",
                           "gre 5",   "",        "gre 5",     "gre 5 ",   "gre 5",    "sgre 3", "softgre 3",
                           "gre 500", "gre 501", "gre 500",   "gre 1.4094", "gre 1.4095", "gre 1.4094"};
    for (const bool quiet : {true, false})
        for (const char *n : names) zex::test::expect_kept_parse_as_platform(n, quiet);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    EXPECT_EQ(zex::core::parse_iface_name("gre 7", &d, true), 0);
    EXPECT_EQ(d.kind, ZEXconfig_iface_kind_gre);
    EXPECT_EQ(d.number, 7);
    EXPECT_EQ(zex::core::parse_iface_name("gre x", &d, true), -1);
}

}  // namespace
