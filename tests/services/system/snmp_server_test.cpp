// The SNMP agent node: its initial values, its attribute checks and
// enumerations, load and save, the reset and the area check.
#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "node_json.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

// Works on the agent node of the candidate configuration. Values come in through set, which goes
// by attribute name and text, through load, which takes JSON, or by direct writes that skip the
// checks; saved gives the node back as text.
class SnmpServerTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_snmp_server_t *snmp() { return &candidate()->snmp_server; }
    // Sets one attribute from its text as the command line does.
    int set(const char *key, const char *text) {
        // Both the error text and the log are cleared first, so what a test reads afterwards
        // belongs to this one attribute.
        ZEXobject_error_description_clear(&err);
        ZEXlog_capture_clear();
        return ZEXobject_ATTR_set_from_text(candidate(), snmp(), key, text, &err, nullptr);
    }
    int load(const std::string &text) { return zex::test::load_text(candidate(), text); }
    std::string saved() { return zex::test::saved_node(cfgs(), candidate(), "snmp-server"); }
    ZEXobject_error_description err{};
};

TEST_F(SnmpServerTest, FreshNodeHoldsItsInitialValues) {
    const auto *n = snmp();
    EXPECT_EQ(n->hdr.type, ZEXconfig_type__snmp_server);
    // The active flag and enable are separate things: a fresh node is active although the agent is
    // switched off.
    EXPECT_TRUE(n->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(n->enable, 0);
    EXPECT_EQ(n->link_trap_mode, 1u);
    EXPECT_EQ(n->dscp, 61u);
    EXPECT_STREQ(n->sys_contact, "");
    EXPECT_STREQ(n->sys_location, "");
    EXPECT_EQ(n->communities.hdr.type, ZEXconfig_type__snmp_communities);
    EXPECT_EQ(n->users.hdr.type, ZEXconfig_type__snmp_users);
    EXPECT_EQ(n->sinks.hdr.type, ZEXconfig_type__snmp_sinks);
    EXPECT_EQ(n->views.hdr.type, ZEXconfig_type__snmp_views);
    // The lists are part of the node and point back to it as their parent.
    EXPECT_EQ(n->communities.hdr.parent, n);
}

TEST_F(SnmpServerTest, DscpRange) {
    // A DSCP has six bits, hence 0 to 63. The check reads the number as signed: 4294967295 becomes
    // -1 and 2147483648 becomes -2147483648, so large values are refused at the lower bound, not
    // the upper one.
    const struct {
        const char *text;
        int result;
        const char *message;
    } cases[] = {
        {"0", 0, ""},
        {"63", 0, ""},
        {"64", -1, "check 'snmp-server dscp': 64 > 63"},
        {"4294967295", -1, "check 'snmp-server dscp': -1 < 0"},
        {"2147483648", -1, "check 'snmp-server dscp': -2147483648 < 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A known value set before each row, so a refused text can be seen to leave the attribute
        // as it was.
        snmp()->dscp = 10;
        EXPECT_EQ(set("dscp", c.text), c.result);
        EXPECT_STREQ(err.text, c.message);
        if (c.result == 0) EXPECT_EQ(snmp()->dscp, std::stoul(c.text));
        else EXPECT_EQ(snmp()->dscp, 10u);
    }
}

TEST_F(SnmpServerTest, ContactAndLocationSizes) {
    for (const char *which : {"contact", "location"}) {
        SCOPED_TRACE(which);
        auto *check = std::string(which) == "contact" ? ZEXconfig_check_snmp_server_sys_contact
                                                      : ZEXconfig_check_snmp_server_sys_location;
        const std::string text(300, 'a');
        ZEXobject_error_description_clear(&err);
        // The check goes by the size it is given, not by the length of the text: the same 300
        // characters pass as 256 and fail as 257.
        EXPECT_EQ(check(candidate(), snmp(), text.c_str(), 256, &err), 0);
        EXPECT_STREQ(err.text, "");
        EXPECT_EQ(check(candidate(), snmp(), text.c_str(), 257, &err), -1);
        EXPECT_EQ(std::string(err.text), "check '" + std::string(which) + "': to long (257 > 256)");
    }
    // A text that fits is stored by the command line.
    EXPECT_EQ(set("sys-contact", "noc@example.net"), 0) << err.text;
    EXPECT_STREQ(snmp()->sys_contact, "noc@example.net");
}

TEST_F(SnmpServerTest, CheckArgumentRules) {
    uint32_t v = 1;
    // Null with size 0 means no value and passes without a log line. Null with a size, a value
    // without one and a null root are each refused, and the log names the argument at fault.
    EXPECT_EQ(ZEXconfig_check_snmp_server_dscp(candidate(), snmp(), nullptr, 0, &err), 0);
    EXPECT_EQ(captured(), "");
    EXPECT_EQ(ZEXconfig_check_snmp_server_dscp(candidate(), snmp(), nullptr, 4, &err), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: ptr"), std::string::npos) << captured();
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_snmp_server_dscp(candidate(), snmp(), &v, 0, &err), -1);
    EXPECT_NE(captured().find("IS_EQ check failed: size (0 == 0) !!!"), std::string::npos) << captured();
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_snmp_server_sys_location(nullptr, snmp(), &v, 1, &err), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: root"), std::string::npos) << captured();
}

TEST_F(SnmpServerTest, Enumerations) {
    // Starts at a value that is no mode, so both the write on success and the zero left by a
    // refused text are visible.
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_snmp_server_link_trap_mode_parse("cisco", &v), 0);
    EXPECT_EQ(v, 2u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_snmp_server_link_trap_mode_parse("IETF", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_server_link_trap_mode_parse> unknown mode: 'IETF'\n");
    ZEXlog_capture_clear();
    // An unknown trap mode still yields a printable word. The access and version functions further
    // down return null instead, so their callers have to test the result.
    EXPECT_STREQ(ZEXconfig_snmp_server_link_trap_mode_stringize(0), "unknown");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_server_link_trap_mode_stringize> unknown mode: '0'\n");

    // Each row is tried both ways, text to number and back, to keep the two directions of an
    // enumeration in step.
    const struct {
        int (*parse)(const char *, uint32_t *);
        const char *(*stringize)(uint32_t);
        const char *text;
        uint32_t value;
    } known[] = {
        {ZEXconfig_snmp_access_parse, ZEXconfig_snmp_access_stringize, "ro", 1},
        {ZEXconfig_snmp_access_parse, ZEXconfig_snmp_access_stringize, "rw", 2},
        {ZEXconfig_snmp_user_access_parse, ZEXconfig_snmp_user_access_stringize, "rw", 2},
        {ZEXconfig_snmp_version_parse, ZEXconfig_snmp_version_stringize, "v1", 1},
        {ZEXconfig_snmp_version_parse, ZEXconfig_snmp_version_stringize, "v2c", 2},
        {ZEXconfig_snmp_version_parse, ZEXconfig_snmp_version_stringize, "v3", 3},
        {ZEXconfig_snmp_sink_version_parse, ZEXconfig_snmp_sink_version_stringize, "any", 4},
    };
    for (const auto &k : known) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(k.parse(k.text, &v), 0);
        EXPECT_EQ(v, k.value);
        EXPECT_STREQ(k.stringize(k.value), k.text);
    }
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_snmp_access_parse("RO", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ZEXconfig_snmp_version_parse("v2", &v), -1);
    // This one returns null without logging, which is why the expected log below has three lines
    // for four refused calls.
    EXPECT_EQ(ZEXconfig_snmp_access_stringize(0), nullptr);
    EXPECT_EQ(ZEXconfig_snmp_version_stringize(5), nullptr);
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_access_parse> unknown type: 'RO'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_version_parse> unknown version: 'v2'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_version_stringize> unknown version: '5'\n");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_snmp_sink_version_parse(nullptr, &v), -1);
    // Only the function's name is looked for, as the wording for a null argument is not fixed
    // here.
    EXPECT_NE(captured().find("ZEXconfig_snmp_sink_version_parse"), std::string::npos) << captured();
}

TEST_F(SnmpServerTest, LoadsAndSavesAwayFromDefaults) {
    // Each value differs from the initial one, such as 46 against 61 for dscp, so what is read
    // back must come from the load.
    const std::string text = R"({"snmp-server":{"enable":true,"link-trap-mode":"cisco","dscp":46,)"
                             R"("sys-contact":"noc","sys-location":"rack 4"}})";
    ASSERT_EQ(load(text), 0) << captured();
    EXPECT_EQ(snmp()->enable, 1);
    EXPECT_EQ(snmp()->link_trap_mode, 2u);
    EXPECT_EQ(snmp()->dscp, 46u);
    const std::string s = saved();
    // The parts are looked for one by one, so the order of the members in the saved text does not
    // matter.
    for (const char *part : {"\"enable\":true", "\"link-trap-mode\":\"cisco\"", "\"dscp\":46", "\"sys-contact\":\"noc\"",
                             "\"sys-location\":\"rack 4\""})
        EXPECT_NE(s.find(part), std::string::npos) << part << " in " << s;
    // A mode the enumeration does not know makes the whole load fail instead of being skipped.
    EXPECT_NE(load(R"({"snmp-server":{"link-trap-mode":"juniper"}})"), 0);
}

TEST_F(SnmpServerTest, ResetAndAreaCheck) {
    snmp()->enable = 1;
    snmp()->dscp = 3;
    // Another node type is left alone.
    EXPECT_EQ(ZEXconfig_snmp_server_default(&candidate()->system, candidate(), &err, 0), -1);
    EXPECT_EQ(candidate()->system.hdr.type, ZEXconfig_type__system);
    // An enabled agent without list elements passes the area check.
    EXPECT_EQ(ZEXconfig_check_snmp_server(cfgs(), snmp(), &err), 0);
    EXPECT_EQ(ZEXconfig_snmp_server_default(snmp(), candidate(), &err, 0), 0);
    EXPECT_EQ(snmp()->enable, 0);
    EXPECT_EQ(snmp()->dscp, 61u);
    // The reset restores the initial values but keeps the link to the configuration that holds the
    // node.
    EXPECT_EQ(snmp()->hdr.parent, candidate());
    EXPECT_EQ(ZEXconfig_snmp_server_default(nullptr, candidate(), &err, 0), -1);
}

}  // namespace
