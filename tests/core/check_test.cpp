// The validation driver, the watchdog hook and the port-record check.
#include <cstring>
#include <string>
#include <vector>

#include "core/internal.hpp"
#include "error_record.hpp"
#include "fixture/block.hpp"
#include "zexconfig_text.h"
#include "zex_board.h"

namespace {

int g_hook_calls = 0;
std::vector<std::string> g_order;  // areas run, as the hook and the replaced checks saw them

int hook(void *, void *, void *, void *) { return ++g_hook_calls; }

class CheckTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        g_hook_calls = 0;
        g_order.clear();
        ZEXconfig_wd_fn_set(hook);
        ZEXobject_error_description_clear(&err_);
    }
    void TearDown() override {
        for (const char *w : replaced_) zex::core::area_check_replace(w, nullptr);
        ZEXconfig_wd_fn_set(nullptr);
    }
    void replace(const char *word, zex::core::AreaCheck check) {
        ASSERT_TRUE(zex::core::area_check_replace(word, check)) << word;
        replaced_.push_back(word);
    }
    int check() { return ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_); }

    ZEXobject_error_description err_{};
    std::vector<const char *> replaced_;
};

// The interface area calls the counting keep-alive inside its own loops; these
// tests count the driver's calls alone, so that area is replaced by one that
// accepts.
int accept_area(ZEXconfigs *, void *, void *) { return 0; }
constexpr const char kFactoryWarning[] =
    "%SYS-W-EVENT: WARNING!!! the device can be accessed using the admin user with the default password\n";

TEST_F(CheckTest, AFullPassCallsTheHookBetweenAreas) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    replace("interfaces", accept_area);
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(g_hook_calls, 53);
    EXPECT_STREQ(err_.text, "");
    EXPECT_EQ(err_.end, err_.text);
    // The access area warns while the built-in admin keeps its factory
    // password; the QoS sort area notes its pass at debug level.
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_configs>\n" + std::string(kFactoryWarning) +
                                         "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_qos_and_sort>\n");
}

TEST_F(CheckTest, TheFirstRefusalEndsTheRun) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    replace("interfaces", accept_area);
    // Refuses with a positive value and its own reason.
    replace("vrfs", [](ZEXconfigs *, void *, void *e) {
        auto *err = static_cast<ZEXobject_error_description *>(e);
        err->end = ZEXconfig_snprintf(err, 768, err->end, "check vrf: refused");
        g_order.push_back("vrfs@" + std::to_string(g_hook_calls));
        return 1;
    });
    replace("qos", [](ZEXconfigs *, void *, void *) {
        g_order.push_back("qos");
        return 0;
    });
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check vrf: refused");
    // vrfs is the 23rd area: two calls before the first and one before each of the 22 after it.
    EXPECT_EQ(g_order, std::vector<std::string>{"vrfs@24"});
    EXPECT_EQ(g_hook_calls, 24);
    EXPECT_EQ(zex::test::captured(),
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_configs>\n" + std::string(kFactoryWarning) +
                  "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_configs> ZEXconfig_check_vrfs failed\n");
}

// Each area gets its node of the candidate root, nested ones at their
// parents' child offsets.
TEST_F(CheckTest, AreasGetTheirNodesOfTheCandidate) {
    static std::vector<const void *> seen;
    seen.clear();
    auto record = [](ZEXconfigs *, void *node, void *) {
        seen.push_back(node);
        return 0;
    };
    const char *words[] = {"interfaces", "nat", "ipv6_nd", "vrrps", "sflow_global", "qos_and_sort",
                           "openvpn_servers", "wireguard_servers", "wireguard_specific"};
    for (const char *w : words) replace(w, record);
    ASSERT_EQ(check(), 0);
    const auto *c = reinterpret_cast<const uint8_t *>(candidate());
    const std::vector<const void *> expected = {
        c + 9, c + 27979444, c + 36942275 + 13, c + 36942275 + 16022, c + 71399583 + 9, nullptr,
        c + 32319004 + 2311156 + 41435, c + 32319004 + 2311156 + 209668, c};
    EXPECT_EQ(seen, expected);
}

TEST_F(CheckTest, AnAreaThatFailsSilentlyLeavesInternalError) {
    replace("interfaces", [](ZEXconfigs *, void *, void *) { return -1; });
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "Internal error");
    EXPECT_EQ(g_hook_calls, 2);
}

TEST_F(CheckTest, TheNatAreaReportsThroughItsContext) {
    replace("interfaces", [](ZEXconfigs *, void *, void *e) {
        auto *err = static_cast<ZEXobject_error_description *>(e);
        err->end = ZEXconfig_snprintf(err, 768, err->end, "left behind");
        return 0;
    });
    replace("nat", [](ZEXconfigs *, void *, void *ctx) {
        ZEXobject_add_error(nullptr, "rulesets", ctx, "%s", "nat refused");
        return -1;
    });
    ZEXobject_error_ctx *nat = zex::test::nat_context();
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nat, &err_), -1);
    ASSERT_EQ(ZEXobject_error_ctx_count(nat), 1u);
    EXPECT_STREQ(ZEXobject_error_ctx_text(nat, 0), "nat refused");
    EXPECT_STREQ(err_.text, "");  // the interfaces area's pass reset it
}

// A check that refuses with only a log line gives the record that line's
// message, in whichever area it runs and whatever the record held before
// (the driver's "Internal error", a note an area kept, nothing); the log
// keeps the line. A refusal that logs nothing is named by its area.
TEST_F(CheckTest, ARefusalWithOnlyALogLineGivesTheRecordThatLine) {
    static const char *s_area;
    const struct {
        const char *area;
        void (*log)();
        const char *reason;  // null: the guard line whole
    } cases[] = {
        {"interfaces", [] { ZEX_LOG_ERR("<%s> ip interface not found", "check_x"); }, "<check_x> ip interface not found"},
        {"vrrps", [] { ZEX_LOG_ERR("<%s> ip interface not found", "check_x"); }, "<check_x> ip interface not found"},
        {"archive", [] { ZEXlog_is_eq("check_y", 616, "host_count", 0, 0); }, nullptr},
        // The first line is the refusing check's; its callers' follow it.
        {"sla", [] {
             ZEX_LOG_ERR("<%s> sla key chain not found", "check_z");
             ZEX_LOG_ERR("<%s> check_z failed", "check_sla");
         }, "<check_z> sla key chain not found"},
        {"wireguard_specific", [] {}, "<ZEXconfig_check_configs> ZEXconfig_check_wireguard_specific failed"},
        // More error lines than the log keeps: the last one stands.
        {"dns", [] {
             for (int i = 0; i < 20; ++i) ZEX_LOG_ERR("<check_w> line %d", i);
         }, "<check_w> line 19"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.area);
        static void (*s_log)();
        s_log = c.log;
        s_area = c.area;
        replace("interfaces", accept_area);
        // The QoS sort area keeps what it leaves: a refusal after it must
        // not pass that off as its reason.
        replace("qos_and_sort", [](ZEXconfigs *, void *, void *e) {
            if (!strcmp(s_area, "archive")) zex::err::write(static_cast<ZEXobject_error_description *>(e), "%s", "note");
            return 0;
        });
        replace(c.area, [](ZEXconfigs *, void *, void *) {
            s_log();
            return -1;
        });
        ZEXlog_capture_clear();
        const unsigned long long before = ZEXlog_error_count();
        EXPECT_EQ(check(), -1);
        const std::string log = zex::test::captured();
        if (c.reason) {
            EXPECT_STREQ(err_.text, c.reason);
        } else {
            ASSERT_LT(before, ZEXlog_error_count());
            EXPECT_STREQ(err_.text, ZEXlog_error_line(before + 1));
            EXPECT_NE(std::string(err_.text).find("IS_EQ check failed: host_count (0 == 0)"), std::string::npos);
        }
        if (strcmp(c.area, "wireguard_specific") != 0) {
            EXPECT_NE(log.find(err_.text), std::string::npos) << log;
        }
        TearDown();
        replaced_.clear();
    }
}

// The NAT area gives its reasons to its context: a refusal with only a log
// line there gives the line to the record, as the caller has nothing else.
TEST_F(CheckTest, ANatRefusalWithOnlyALogLineGivesTheRecordThatLine) {
    replace("nat", [](ZEXconfigs *, void *, void *) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", "check_nat_iface");
        return -1;
    });
    ZEXobject_error_ctx *nat = zex::test::nat_context();
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nat, &err_), -1);
    EXPECT_EQ(ZEXobject_error_ctx_count(nat), 0u);
    EXPECT_STREQ(err_.text, "<check_nat_iface> ZEXconfig_interfaces_port_mode_get_by_desc failed");
}

// The QoS-and-sort and listening-port areas keep the record as they leave it;
// other passing areas reset it.
TEST_F(CheckTest, TwoAreasDoNotResetTheRecord) {
    struct Case {
        const char *word;
        const char *next;
        const char *next_sees;
    };
    const Case cases[] = {{"qos_and_sort", "archive", "note"},
                          {"ports", "wireguard_specific", "note"},
                          {"dns", "lldp", ""}};
    for (const Case &c : cases) {
        replace(c.word, [](ZEXconfigs *, void *, void *e) {
            auto *err = static_cast<ZEXobject_error_description *>(e);
            err->end = ZEXconfig_snprintf(err, 768, err->end, "note");
            return 0;
        });
        replace(c.next, [](ZEXconfigs *, void *, void *e) {
            g_order.push_back(static_cast<ZEXobject_error_description *>(e)->text);
            return -1;
        });
        g_order.clear();
        EXPECT_EQ(check(), -1);
        EXPECT_EQ(g_order, std::vector<std::string>{c.next_sees}) << c.word;
        TearDown();
        replaced_.clear();
    }
}

TEST_F(CheckTest, NullArgumentsAreRefused) {
    EXPECT_EQ(ZEXconfig_check_configs(nullptr, nullptr, nullptr, &err_), -1);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nullptr, nullptr), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":ZEXconfig_check_configs:1199> PTR_IS_NULL: cfgs"), std::string::npos) << log;
    EXPECT_NE(log.find(":ZEXconfig_check_configs:1200> PTR_IS_NULL: error"), std::string::npos) << log;
    EXPECT_FALSE(zex::core::area_check_replace("no_such_area", nullptr));
}

TEST(WatchdogTest, HookCallsAndTheCountingKeepAlive) {
    wd_count = 0;  // other tests of this binary have counted already
    ZEXconfig_wd_fn_set(nullptr);
    EXPECT_EQ(ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ZEXconfig_wd_fn_call_vipc(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ZEXconfig_wd_send_alive(50), 1u);  // no hook: counting still works
    ZEXconfig_wd_fn_set(hook);
    EXPECT_EQ(wd_fn, hook);
    g_hook_calls = 0;
    EXPECT_EQ(ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ZEXconfig_wd_fn_call_vipc(nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(g_hook_calls, 2);

    struct Case {
        uint32_t period;
        int calls;
        std::vector<int> hooked;  // calls (1-based) on which the hook ran
    };
    for (const Case &c : {Case{50, 151, {51, 101, 151}}, Case{1, 4, {2, 3, 4}}, Case{0, 3, {2, 3}}}) {
        wd_count = 0;
        std::vector<int> hooked;
        for (int i = 1; i <= c.calls; ++i) {
            const int before = g_hook_calls;
            ZEXconfig_wd_send_alive(c.period);
            if (g_hook_calls != before) hooked.push_back(i);
        }
        EXPECT_EQ(hooked, c.hooked) << c.period;
    }
    wd_count = 0;
    EXPECT_EQ(ZEXconfig_wd_send_alive(50), 1u);
    EXPECT_EQ(ZEXconfig_wd_send_alive(50), 2u);
    ZEXconfig_wd_fn_set(nullptr);
}

class PortsMapTest : public zex::test::BlockTest {};

TEST_F(PortsMapTest, EveryExistingPortNeedsItsRecordInBothRoots) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    int first = -1;
    for (int i = 0; i < 112 && first < 0; ++i)
        if (ZEXinterfaces_map_get_by_idx(i) == 1) first = i;
    ASSERT_GE(first, 0) << "the board has no port";
    ZEXconfig_interfaces_port *saved_c[112], *saved_r[112];
    memcpy(saved_c, candidate()->interfaces.ports.ports, sizeof saved_c);
    memcpy(saved_r, running()->interfaces.ports.ports, sizeof saved_r);
    static uint8_t dummy[16];
    auto fill = [](ZEXconfig_root_t *r) {
        for (int i = 0; i < 112; ++i)
            if (ZEXinterfaces_map_get_by_idx(i) == 1)
                r->interfaces.ports.ports[i] = reinterpret_cast<ZEXconfig_interfaces_port *>(dummy);
    };
    fill(candidate());
    fill(running());
    EXPECT_EQ(ZEXconfig_check_ports_by_interfaces_map(cfgs()), 0);
    running()->interfaces.ports.ports[first] = nullptr;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_ports_by_interfaces_map(cfgs()), -1);
    EXPECT_EQ(zex::test::captured(),
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_ports_by_interfaces_map> Port exists, but memory is not "
              "allocated\n");
    memcpy(candidate()->interfaces.ports.ports, saved_c, sizeof saved_c);
    memcpy(running()->interfaces.ports.ports, saved_r, sizeof saved_r);
    EXPECT_EQ(ZEXconfig_check_ports_by_interfaces_map(nullptr), -1);
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

}  // namespace
