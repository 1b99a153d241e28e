// The TFTP server, errdisable, the clock and the host names.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fixture.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// Runs these nodes through loading, saving, creation, search and reset on one candidate. Their
// lists treat slots differently: the TFTP slot is released by a reset and can be taken again, an
// errdisable cause stays active and just regains its initial values, and host name slots are
// pointers that are null until a unit gets a name. The error record and the log come from the
// shared fixture and keep their content, so tests clear them where an exact text is compared.
class DeviceNodesTest : public zex::test::SystemServicesTest {
protected:
    ZEXconfig_tftp_servers_t *tftp() { return &candidate()->tftp_servers; }
    ZEXconfig_hostnames_t *hostnames() { return &candidate()->hostnames; }
};

TEST_F(DeviceNodesTest, TftpServerOnePerRouter) {
    // The slot is not in use yet, but already carries the initial values.
    const ZEXconfig_tftp_server_t &t = tftp()->element[0];
    EXPECT_EQ(t.local_port, 69u);
    EXPECT_EQ(t.dscp, 0u);
    EXPECT_EQ(t.enable, 0);
    // Creation looks the VRF up first, so the load below defines "red" in the same document, ahead
    // of the server that refers to it.
    EXPECT_EQ(ZEXconfig_tftp_servers_create(tftp(), "red", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check TFTP server: VRF instance 'red' does not exist");
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"tftp-servers":{"red":{"enable":true,"dscp":10,"local-port":6969}}})"), 0) << captured();
    EXPECT_EQ(saved("tftp-servers"), R"({"red":{"dscp":10,"enable":true,"local-port":6969}})");
    ZEXobject_error_description_clear(&err_);
    // The single slot is taken by "red", so a second key meets the limit.
    EXPECT_EQ(ZEXconfig_tftp_servers_create(tftp(), "1", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of TFTP servers: 1, delete some first");
    EXPECT_EQ(ZEXconfig_tftp_servers_search(tftp(), "red", candidate(), &err_), 0);
    EXPECT_EQ(ZEXconfig_tftp_servers_alloc(tftp(), "red", candidate(), &err_), -1);

    // The VRF guard sees the server.
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_tftp_servers(candidate(), "red", &user), 1);
    // Deleting a VRF works on the element itself, so its slot number is needed first.
    const int idx = ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr);
    ASSERT_GE(idx, 0);
    ZEXobject_error_description_clear(&err_);
    // While the server refers to the VRF the reset is refused, and the message names that user.
    // The server has to go first.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[idx], candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "VRF 'red' is used in ip tftp server vrf red");

    // The reset frees the slot and brings the initial values back.
    ASSERT_EQ(ZEXconfig_tftp_server_default(&tftp()->element[0], candidate(), &err_, 0), 0);
    // Returning 0 means that the slot is free again; the same call gave -1 while the server
    // existed.
    EXPECT_EQ(ZEXconfig_tftp_servers_alloc(tftp(), "red", candidate(), &err_), 0);
    // The port went from 6969 back to its initial value, so nothing of the old server remains for
    // the next user of the slot.
    EXPECT_EQ(tftp()->element[0].local_port, 69u);
    // The list is passed where one server is expected, and the reset refuses the wrong type.
    EXPECT_EQ(ZEXconfig_tftp_server_default(tftp(), candidate(), &err_, 0), -1);
    // A long VRF name is cut to 31 characters.
    ASSERT_EQ(ZEXconfig_tftp_server_name_set(&tftp()->element[0], std::string(40, 'v').c_str()), 0);
    EXPECT_EQ(std::string(tftp()->element[0].vrf), std::string(31, 'v'));
}

TEST_F(DeviceNodesTest, EnabledTftpServerHoldsItsUdpPort) {
    // The TFTP server is put on port 53, which the enabled DNS service uses too. The load accepts
    // this, since each node is valid by itself.
    ASSERT_EQ(load(R"({"tftp-servers":{"1":{"enable":true,"local-port":53}},"dns":{"enable":true}})"), 0) << captured();
    ZEXobject_error_description_clear(&err_);
    // The clash shows only here, where the configuration is checked as a whole.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(std::string(err_.text).find("TFTP server"), std::string::npos) << err_.text;
}

TEST_F(DeviceNodesTest, ErrdisableCausesBySlot) {
    ZEXconfig_errdisable_t *e = &candidate()->errdisable;
    EXPECT_EQ(e->interval, 300u);
    EXPECT_EQ(e->causes.element[0].cause, 0u);
    EXPECT_EQ(e->causes.element[0].enabled, 0);
    // Unlike a TFTP slot, a cause is in use from the start, before anything is loaded.
    EXPECT_NE(e->causes.element[0].hdr.obj_flags & ZEXobject_flag_active, 0);
    ASSERT_EQ(load(R"({"errdisable":{"interval":60,"causes":{"loopback-detection":{"enabled":true}}}})"), 0) << captured();
    EXPECT_EQ(saved("errdisable"), R"({"interval":60,"causes":{"loopback-detection":{"enabled":true}}})");
    // A cause the platform knows but the list has no slot for, and an unknown one.
    for (const char *cause : {"bpdu-guard", "frost"}) {
        SCOPED_TRACE(cause);
        ZEXobject_error_description_clear(&err_);
        // Both names give the same refusal, so a caller cannot tell a cause without a slot from an
        // unknown word.
        EXPECT_EQ(ZEXconfig_errdisable_causes_create(&e->causes, cause, candidate(), &err_), -1);
        EXPECT_EQ(std::string(err_.text), std::string("unsupported errdisable cause '") + cause + "'");
        EXPECT_EQ(ZEXconfig_errdisable_causes_search(&e->causes, cause, candidate(), &err_), -1);
        EXPECT_EQ(ZEXconfig_errdisable_causes_alloc(&e->causes, cause, candidate(), &err_), -1);
    }
    ZEXlog_capture_clear();
    // The setter returns 0 even for an unknown name: the stored cause stays as it was, and the log
    // line is the only sign.
    EXPECT_EQ(ZEXconfig_errdisable_cause_name_set(&e->causes.element[0], "frost"), 0);
    EXPECT_EQ(e->causes.element[0].cause, 0u);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_errdisable_cause_name_set> can't parse errdisable cause 'frost'\n");
    ASSERT_EQ(ZEXconfig_errdisable_cause_default(&e->causes.element[0], candidate(), &err_, 0), 0);
    EXPECT_EQ(e->causes.element[0].enabled, 0);
    // Resetting a cause switches it off but does not release its slot.
    EXPECT_NE(e->causes.element[0].hdr.obj_flags & ZEXobject_flag_active, 0);
}

TEST_F(DeviceNodesTest, ClockAndLocaltime) {
    EXPECT_STREQ(candidate()->clock.tz_name, "GMT");
    ASSERT_EQ(load(R"({"clock":{"tz_name":"MSK"}})"), 0);
    // "MSK" was loaded just before, so the return to "GMT" is the work of the reset.
    ASSERT_EQ(ZEXconfig_clock_default(&candidate()->clock, candidate(), &err_, 0), 0);
    EXPECT_STREQ(candidate()->clock.tz_name, "GMT");
    EXPECT_NE(load(R"({"clock":{"tz_name":"Europe/Moscow"}})"), 0);  // 7 bytes hold 6 characters

    EXPECT_EQ(ZEXconfig_clock_localtime_exsits(), -1);  // no /etc below the prefix
    // Creates both levels as directories, so the path exists but is of the wrong kind.
    std::filesystem::create_directories(file("etc/localtime"));
    EXPECT_EQ(ZEXconfig_clock_localtime_exsits(), 0);  // a directory does not count
    // The directory has to go first, because a link cannot be created over an existing path.
    std::filesystem::remove(file("etc/localtime"));
    // The target does not exist, yet the result is 1: the link itself is examined, not what it
    // points to.
    std::filesystem::create_symlink("/nowhere", file("etc/localtime"));
    EXPECT_EQ(ZEXconfig_clock_localtime_exsits(), 1);
}

TEST_F(DeviceNodesTest, HostNamesPerUnit) {
    // Copied into a string, so later calls cannot change the value the test compares with.
    std::string board = ZEXconfig_hostname_get_default_name_static();
    ASSERT_FALSE(board.empty());
    // The default name contains no capital letters.
    for (char c : board) EXPECT_FALSE(c >= 'A' && c <= 'Z');
    ASSERT_NE(hostnames()->element[0], nullptr);
    EXPECT_EQ(std::string(hostnames()->element[0]->name), board);
    // Slot 0 holds the common name and exists from the start; the slots of the units are null, so
    // a reader has to check the pointer first.
    for (int i = 1; i < ZEXCONFIG_HOSTNAMES_MAX; ++i) EXPECT_EQ(hostnames()->element[i], nullptr);
    EXPECT_EQ(ZEXconfig_hostname_get_hostname_name_static(hostnames()), board);

    // A key without a prefix goes to slot 0. In "u2 edge-2" the prefix selects slot 2 and is not
    // part of the stored name.
    ASSERT_EQ(load(R"({"hostnames":{"edge-1":{},"u2 edge-2":{}}})"), 0) << captured();
    ASSERT_NE(hostnames()->element[2], nullptr);
    EXPECT_STREQ(hostnames()->element[2]->name, "edge-2");
    EXPECT_STREQ(hostnames()->element[0]->name, "edge-1");
    // Two results stay valid together; unit 1 has no name of its own.
    const char *a = ZEXconfig_hostname_get_hostname_name_static(hostnames());
    const char *b = ZEXconfig_hostname_get_hostname_name_static(hostnames());
    EXPECT_STREQ(a, "edge-1");
    EXPECT_STREQ(b, "edge-1");
    // The pointers must differ, or the second call would overwrite the text of the first.
    EXPECT_NE(a, b);

    uint8_t filter[2];
    // A result of 1 from the query means left out: "units 0" keeps slot 0 and drops slot 2. The
    // filter text needs the word "units" followed by a number, so "0 1" and "units x" are refused.
    ASSERT_EQ(ZEXconfig_hostnames_filter_init(filter, "units 0"), 0);
    EXPECT_EQ(ZEXconfig_hostnames_filter_is_filtered_object(filter, hostnames()->element[0]), 0);
    EXPECT_EQ(ZEXconfig_hostnames_filter_is_filtered_object(filter, hostnames()->element[2]), 1);
    EXPECT_EQ(ZEXconfig_hostnames_filter_init(filter, "0 1"), -1);
    EXPECT_EQ(ZEXconfig_hostnames_filter_init(filter, "units x"), -1);

    // The negative form: the common name goes back to the board type, a unit's goes.
    ASSERT_EQ(ZEXconfig_hostname_default(hostnames()->element[0], candidate(), &err_, 0), 0);
    EXPECT_EQ(std::string(hostnames()->element[0]->name), board);
    ASSERT_EQ(ZEXconfig_hostname_default(hostnames()->element[2], candidate(), &err_, 0), 0);
    // The pointer is still set after the reset and only the flag is cleared, so a slot is in use
    // only if both hold.
    EXPECT_EQ(hostnames()->element[2]->hdr.obj_flags & ZEXobject_flag_active, 0);
    // The search no longer finds the name once its slot is inactive.
    EXPECT_EQ(ZEXconfig_hostnames_search(hostnames(), "u2 edge-2", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_hostnames_search(hostnames(), "u7 x", candidate(), &err_), -1);
}

}  // namespace
