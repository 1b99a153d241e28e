// The service, archive and MAC table nodes: their initial values, the
// enumerations, the archive path rule and the aging-time rule.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture.hpp"
#include "zex_syslog.h"
#include "zexconfig_path.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::captured;

// Covers three small nodes of the candidate: service, archive and MAC table. Configuration text
// goes in through load(), the rules spanning several fields run through validate(), and saved()
// shows what would be written back. A wrong value can be stopped at different stages: an unknown
// session action already fails the load, whereas an unknown archive type is stored and refused by
// the later check. Tests that inspect the log clear its capture first, since earlier lines would
// otherwise be part of the comparison.
class SmallNodesTest : public zex::test::SystemServicesTest {
protected:
    ZEXconfig_archive_t *archive() { return &candidate()->archive; }
    // An alias of the base class's record, so validate() and the calls made directly in the tests
    // leave their text in the same place.
    ZEXobject_error_description &err = err_;
};

TEST_F(SmallNodesTest, InitialValues) {
    EXPECT_EQ(candidate()->service.sessions_unknown_action, 1u);
    EXPECT_EQ(archive()->time_period, 720u);
    EXPECT_EQ(archive()->type_backup, 1u);
    EXPECT_EQ(archive()->count_backup, 1u);
    // 0 means not valid: the path starts out empty, which counts as no path being set.
    EXPECT_EQ(ZEXconfig_path_is_valid(archive()->path), 0);
    EXPECT_EQ(candidate()->mac_table.aging_time, 300u);
    EXPECT_EQ(candidate()->mac_table.save_secure_freq, 1200u);
    // A fresh archive (remote, switches off, empty path) passes.
    EXPECT_EQ(validate(), 0) << err.text;
    // Attributes at their initial value are not written, but the node itself still appears as an
    // empty object.
    EXPECT_EQ(saved("archive"), "{}");
    EXPECT_EQ(saved("service"), "{}");
}

TEST_F(SmallNodesTest, UnknownSessionActionIsRefused) {
    // Starts from a value that is not expected back, so the assertion proves the parser wrote its
    // result.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_service_sessions_unknown_action_parse("permit", &v), 0);
    EXPECT_EQ(v, 3u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_service_sessions_unknown_action_parse("drop", &v), -1);
    // A failed parse does not leave the output alone: the 3 from the previous call is replaced by
    // 0.
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_service_sessions_unknown_action_parse> unknown action: 'drop'\n");
    // The parser's -1 makes the whole load fail, so an unknown action does not get as far as
    // validation.
    EXPECT_NE(load(R"({"service":{"sessions-unknown-action":"drop"}})"), 0);
    ASSERT_EQ(load(R"({"service":{"sessions-counters":true,"sessions-unknown-action":"deny"}})"), 0) << captured();
    EXPECT_EQ(saved("service"), R"({"sessions-counters":true,"sessions-unknown-action":"deny"})");
    ZEXlog_capture_clear();
    // A number without a name gives a null pointer, so a caller has to test the result before
    // using it as text.
    EXPECT_EQ(ZEXconfig_service_sessions_unknown_action_stringize(7), nullptr);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_service_sessions_unknown_action_stringize> unknown action: '7'\n");
}

TEST_F(SmallNodesTest, ArchivePathRule) {
    // Both switches are examined before the check returns, so one archive can yield two messages,
    // joined by a newline with none at the end. A local backup needs no remote path, and with type
    // both a path satisfies the rule.
    const struct {
        const char *node;
        const char *why;  // null: accepted
    } cases[] = {
        {R"({"type_backup":"both","auto-save":true,"by-commit":true})",
         "check archive: for using 'auto' with 'type both', set remote 'path' first\n"
         "check archive: for using 'by-commit' with 'type both', set remote 'path' first"},
        {R"({"type_backup":"remote","by-commit":true})",
         "check archive: for using 'by-commit' with 'type remote', set remote 'path' first"},
        {R"({"type_backup":"remote","auto-save":true})",
         "check archive: for using 'auto' with 'type remote', set remote 'path' first"},
        {R"({"type_backup":"local","auto-save":true,"by-commit":true})", nullptr},
        {R"({"type_backup":"both","auto-save":true,"path":"tftp://10.0.0.1/backup/config"})", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        // Loading only changes the keys present in the text, so switches and paths of the previous
        // row have to be cleared first.
        ZEXconfig_init_archive(archive(), candidate());
        // The rule links type, switches and path, so it is left to validation and each row loads
        // without an error.
        ASSERT_EQ(load(std::string(R"({"archive":)") + c.node + "}"), 0) << captured();
        EXPECT_EQ(validate(), c.why ? -1 : 0) << err.text;
        EXPECT_EQ(std::string(err.text), c.why ? c.why : "");
    }
    ZEXconfig_init_archive(archive(), candidate());
    ASSERT_EQ(load(R"({"archive":{"type_backup":"remote","auto-save":true,"path":"scp://backup/r1/config","count_backup":4}})"), 0);
    EXPECT_EQ(saved("archive"), R"({"auto-save":true,"count_backup":4,"path":"scp://backup/r1/config"})");  // "remote" is the initial type
    // A path that ends in a slash, without a file name, is already refused while loading.
    EXPECT_NE(load(R"({"archive":{"path":"scp://backup/r1/"}})"), 0);
}

TEST_F(SmallNodesTest, UnknownArchiveTypeIsStoredAndRefusedLater) {
    uint32_t v = 0;
    ZEXlog_capture_clear();
    // The parser reports success here although the name is unknown: it logs the name and stores
    // all ones. The load therefore goes through, and it is up to the archive check to refuse the
    // value.
    EXPECT_EQ(ZEXconfig_archive_type_backup_parse("tape", &v), 0);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_archive_type_backup_parse> unknown type backup: 'tape'\n");
    ASSERT_EQ(load(R"({"archive":{"type_backup":"tape"}})"), 0) << captured();
    SYSLOG_flags_reset(1, 1);
    ZEXlog_capture_clear();
    // Calling the archive check directly keeps other areas out of the result. err gets one
    // message, while the log also holds the inner reason and the name of the failing step.
    EXPECT_EQ(ZEXconfig_check_archive(cfgs(), archive(), &err), -1);
    EXPECT_EQ(std::string(err.text), "check archive: 'type_backup' has invalid value");
    EXPECT_NE(captured().find("check archive type: 'type' has invalid value"), std::string::npos) << captured();
    EXPECT_NE(captured().find("<ZEXconfig_check_archive> ZEXconfig_check_archive_path failed"), std::string::npos);
    // The reset brings the archive back.
    ASSERT_EQ(ZEXconfig_archive_default(archive(), candidate(), &err, 0), 0);
    EXPECT_EQ(archive()->type_backup, 1u);
    // A record of another type is turned away, so the archive reset cannot be applied to the
    // service node.
    EXPECT_EQ(ZEXconfig_archive_default(&candidate()->service, candidate(), &err, 0), -1);
}

// The suggested value is the nearest multiple of ten with halves going up: 304 gives 300, 305
// gives 310 and 5 gives 10. 0 counts as a multiple and is accepted.
TEST_F(SmallNodesTest, AgingTimeMultipleOfTen) {
    const struct {
        const char *text;
        const char *why;
    } cases[] = {
        {"300", nullptr},
        {"304", "check 'aging time': 'aging time' should be a multiple of 10,\n        closest valid value to yours would be 300"},
        {"305", "check 'aging time': 'aging time' should be a multiple of 10,\n        closest valid value to yours would be 310"},
        {"5", "check 'aging time': 'aging time' should be a multiple of 10,\n        closest valid value to yours would be 10"},
        {"0", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &candidate()->mac_table, "aging-time", c.text, &err, nullptr),
                  c.why ? -1 : 0);
        EXPECT_EQ(std::string(err.text), c.why ? c.why : "");
    }
    // A null value of size 0 means there is nothing to check and passes; a null value that claims
    // 4 bytes is refused.
    EXPECT_EQ(ZEXconfig_check_mac_table_aging_time(candidate(), &candidate()->mac_table, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_mac_table_aging_time(candidate(), &candidate()->mac_table, nullptr, 4, &err), -1);
}

}  // namespace
