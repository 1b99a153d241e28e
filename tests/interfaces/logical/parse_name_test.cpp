// The descriptor of a sub-interface or Q-in-Q name, kept from the last
// successful parse, is the parse's own answer: for the same name again, for
// names in turn, after a failure (which is parsed and logged every time), in
// and out of a scope.
#include <optional>
#include <string>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"
#include "interfaces/logical/subs_internal.hpp"

namespace {

class ParseNameTest : public zex::test::SubsTest {};

struct Parsed {
    int rc;
    ZEXconfig_iface_desc_t d;
    std::string log;
};
template <class Parse>
Parsed parsed(const char *name, Parse parse) {
    ZEXlog_capture_clear();
    Parsed p{0, ZEXconfig_iface_desc_none, {}};
    p.rc = parse(name, &p.d);
    p.log = zex::test::captured();
    return p;
}

TEST_F(ParseNameTest, AnswersAsTheParse) {
    const char *names[] = {
        "gigabitethernet 1/0/1.10",  "gigabitethernet 1/0/1.10", "gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10",
        "port-channel 1.10",         "no such interface",        "no such interface",           "port-channel 1.10",
        "gigabitethernet 1/0/1.1O",  "gigabitethernet 1/0/1.11", "gigabitethernet 2/0/3.4094.7",
    };
    int ok = 0, failed = 0;
    for (const bool scoped : {false, true, true}) {
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        for (const char *n : names) {
            SCOPED_TRACE(zex::test::cat(n, scoped ? ", in a scope" : ""));
            const Parsed want = parsed(n, ZEXconfig_iface_parse_desc);
            const Parsed got = parsed(n, [](const char *s, ZEXconfig_iface_desc_t *d) { return zex::core::parse_iface_name(s, d); });
            EXPECT_EQ(got.rc, want.rc);
            EXPECT_EQ(memcmp(&got.d, &want.d, sizeof got.d), 0);
            EXPECT_EQ(got.log, want.log);
            (want.rc == 0 ? ok : failed)++;
        }
    }
    EXPECT_GT(ok, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
