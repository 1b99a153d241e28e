// Changes merged over the full configuration that validation refuses with a
// check that logs its reason and writes none: the caller still reads that
// line's message in the error record, and the log keeps the line.
#include <string>

#include "fixture/block.hpp"
#include "fixture/full_config_block.hpp"

namespace {

using zex::test::captured;

class RefusalOverFullTest : public zex::test::FullConfigBlockTest {
protected:
    // The full configuration in a fresh candidate, with the change merged
    // over it as a second load.
    void load_with(const char *change) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_file(ZEX_ROUNDTRIP_FIXTURE), 0) << err_.text << captured();
        ASSERT_EQ(ZEXconfig_parse(change, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    }
    // Only the validation's lines are captured.
    int check() {
        ZEXlog_capture_clear();
        return FullConfigBlockTest::check();
    }
};

// A check's guard line ("<process(pid):fn:line> ...") or the library's own
// error line ("%ZEX_CONFIG-E-ERR: <fn> ..."), as the record holds it: the
// guard line whole, the library's line without its tag.
struct Logged {
    const char *change;   // merged over the full configuration
    const char *fn;       // the refusing check, as its line names it
    const char *message;  // the line's text after the function (and line number)
    bool guard;           // a guard line (with the process, pid and line number)
};

const Logged kLogged[] = {
    {R"({"interfaces":{"subs":{"gigabitethernet 1/0/5.10":{"qos":{"shape":{"bandwidth":100000001}}}}}})",
     "ZEXconfig_check_interfaces_qos_shape_bandwidth",
     "OUT_OF_RANGE check failed: bandwidth is really out of range (1 100000001 100000000) !!!", true},
    {R"({"interfaces":{"subs":{"gigabitethernet 1/0/5.10":{"qos":{"rate_limit":{"bandwidth":100000001}}}}}})",
     "ZEXconfig_check_interfaces_qos_rate_limit_bandwidth",
     "OUT_OF_RANGE check failed: bandwidth is really out of range (1 100000001 100000000) !!!", true},
    {R"({"interfaces":{"subs":{"gigabitethernet 1/0/5.10":{"qos":{"queues":{"queue 1":{"bandwidth":100000001}}}}}}})",
     "ZEXconfig_check_interfaces_qos_queue_bandwidth",
     "OUT_OF_RANGE check failed: bandwidth is really out of range (1 100000001 100000000) !!!", true},
    {R"({"tunnels":{"lts":{"lt 1":{"peer-lt":100000}}}})", "ZEXconfig_check_tunnels_lt_peer_lt",
     "OUT_OF_RANGE check failed: peer_lt_idx is really out of range (0 99999 127) !!!", true},
    {R"({"sla":{"key-chain":"nowhere"}})", "ZEXconfig_check_sla_test_key_id", "sla key chain not found", false},
    // An IP interface of a port that the board lacks.
    {R"({"ip-interfaces":{"ifaces":{"gigabitethernet 2/0/3":{"route-map":"RM-OUT"}}}})", "ZEXconfig_ip_iface_check_L3_port_mode",
     "ZEXconfig_interfaces_port_mode_get_by_desc failed", false},
};

TEST_F(RefusalOverFullTest, ARefusalLoggedOnlyGivesTheRecordItsLine) {
    const std::string process = std::string("<") + ZEXlog_process_name() + "(" + std::to_string(ZEXlog_pid()) + "):";
    for (const Logged &c : kLogged) {
        SCOPED_TRACE(c.change);
        load_with(c.change);
        ASSERT_EQ(check(), -1);
        const std::string record = err_.text;
        const std::string log = captured();
        if (c.guard) {
            const std::string head = process + c.fn + ":";
            EXPECT_EQ(record.rfind(head, 0), 0u) << record;
            const std::string tail = std::string("> ") + c.message;
            ASSERT_GT(record.size(), tail.size()) << record;
            EXPECT_EQ(record.substr(record.size() - tail.size()), tail) << record;
            // The line stays in the log, as it was.
            EXPECT_NE(log.find(record + "\n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(record, std::string("<") + c.fn + "> " + c.message);
            EXPECT_NE(log.find("%ZEX_CONFIG-E-ERR: " + record + "\n"), std::string::npos) << log;
        }
    }
}

}  // namespace
