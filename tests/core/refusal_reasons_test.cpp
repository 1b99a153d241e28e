// The whole validation driver over small refused configurations, one or more
// per area that checks anything: each is refused by the area it was made for,
// and the caller gets a reason to show (the error record, or the NAT area's
// context), never an empty text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixture/block.hpp"
#include "fixture/root_reset.hpp"
#include "zexconfig/core.h"

namespace {

struct Refused {
    const char *area;    // the driver's word for the area expected to refuse
    const char *config;  // loaded into the default candidate
    const char *reason;  // the exact text expected, or null for any non-empty one
};

const Refused kRefused[] = {
    {"interfaces", R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"track-id":5}}}})", nullptr},
    {"security", R"({"security":{"logging-interval":5}})",
     "check 'firewall': 'logging-interval' should be in the range of 30-2147483647"},
    {"ip_interfaces", R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":true}}}}}})", nullptr},
    {"tunnels", R"({"tunnels":{"lts":{"lt 10":{"enable":true}}}})", nullptr},
    {"bridges", R"({"vrfs":{"red":{}},"bridges":{"bridge 2":{"bypass-mode":true,"vrf-instance":"red"}}})",
     "check bridge 2: bypass mode unsupported in VRF"},
    {"ipv6_nd", R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-nd":{"ra-max-interval":4}}}}})", nullptr},
    {"vrrps", R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.1.0.1/24":{"secondary":false}}}},
        "vrrps":{"ipv4 1 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}},
                 "ipv4 2 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}}}}})",
     "check 'vrrp 1' on interface gigabitethernet 1/0/1: address 10.1.0.100/24 is already set as primary in VRRP2"},
    {"vrfs", R"({"vrfs":{"red":{"dns-source-address":{"type":1,"value":"192.0.2.77"}}}})", nullptr},
    {"netflow", R"({"netflow":{"hosts":{"192.0.2.50":{"source-address":"198.51.100.9"}}}})", nullptr},
    {"sflow_global", R"({"sflow":{"global":{"enable":true}}})", nullptr},
    {"system", R"({"system":{"dhcp-boot-autoconfig":true}})",
     "check 'boot host auto-config': please first configure 'ip address dhcp' on at least one interface"},
    {"tracking", R"({"tracking":{"tracks":{"track 5":{"enable":true}}}})", nullptr},
    // A port of a cluster unit that has no port record of its own.
    {"tracking", R"({"tracking":{"conditions":{"track 7 interface gigabitethernet 2/0/1 vrf ":{"condition-type":"interface",
        "interface":"gigabitethernet 2/0/1","interface-state":"down"}}}})",
     "check 'track 7': interface 'gigabitethernet 2/0/1' does not exist"},
    {"acl_rules", R"({"access-lists":{"web":{}},"access-list-entries":{"web 20":{"enable":true}}})", nullptr},
    {"acl_rules", R"({"access-list-entries":{"acl00 53":{"enable":true}}})",
     "check rule 53 in ip access-list 'acl00': ip access-list 'acl00' is not found"},
    {"failovers", R"({"failovers":{"1":{}}})", nullptr},
    {"schedulers", R"({"schedulers":{"office-hours":{"days":{"monday":{"timers":{"start-time 10:00:00 stop-time 09:00:00":{}}}}}}})",
     "check 'stop-time' for 'monday' in scheduler 'office-hours': 'stop-time' must be later than 'start-time'"},
    {"geoip", R"({"geoip":{"enable":true}})", "geoip enagle: geoip database not exists"},
    {"cluster", R"({"cluster":{"enable":true}})", nullptr},
    {"acl_mac_rules", R"({"access-lists-mac":{"phones":{}},"access-list-mac-entries":{"phones 5":{"enable":true}}})", nullptr},
    {"acl_mac_rules", R"({"access-list-mac-entries":{"phones 5":{"enable":true}}})",
     "check rule 5 in mac access-list 'phones': mac access-list 'phones' is not found"},
    {"nat", R"({"nat":{"source":{"rulesets":{"s":{"vrf-instance":"red"}}}}})",
     "check source NAT ruleset 's' : VRF 'red' not exist"},
    {"routing", R"({"routing":{"bgps":{"bgp 1":{"enable":true,"neighbors":{"10.0.0.1":{"group-name":"G"}}}}}})",
     "check 'neighbor 10.0.0.1': peer-group 'G' does not exist"},
    {"routing",
     R"({"routing":{"bgps":{"bgp 1":{"enable":true,"listen-ranges":{"10.1.0.0/24":{"enable":true,"group-name":"G"}}}}}})",
     "check 'listen_range 10.1.0.0/24': peer-group 'G' does not exist"},
    {"mpls", R"({"mpls":{"l2vpn":{"pw-classes":{"c":{}},"pws":{"p2p A pw 10.0.0.2 100":{}}}}})", nullptr},
    {"crypto_sync", R"({"crypto-sync":{"enable":true}})", "check ip failover: ip failover must be configured"},
};

class RefusalReasonsTest : public zex::test::BlockTest {
protected:
    // What a validation of one configuration text gave.
    struct Outcome {
        bool loaded = false;
        int rc = 0;
        std::string log;     // with the driver's debug line naming the refusing area
        std::string reason;  // the record's text, or the NAT context's first reason
        std::string area;    // the area whose debug line the log holds, or empty
    };
    // Where a test sets it, the candidate goes back to the default root
    // through only the top-level nodes the last configuration changed.
    zex::test::RootReset *reset_ = nullptr;

    Outcome validate(const char *config) {
        Outcome o;
        if (!reset_)
            zex::test::reset_root(candidate());
        else if ((*reset_)(&cfgs()->default_root) < 0)
            ADD_FAILURE() << "the candidate could not be reset";
        if (ZEXconfig_parse(config, cfgs(), ZEXCONFIG_CANDIDATE) != 0) {
            o.log = zex::test::captured();
            return o;
        }
        o.loaded = true;
        SYSLOG_flag_set(38, 1, 1);
        ZEXlog_capture_clear();
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        o.rc = ZEXconfig_check_configs(cfgs(), nullptr, nat, &err);
        SYSLOG_flags_reset(1, 0);
        o.log = zex::test::captured();
        o.reason = err.text;
        if (o.reason.empty() && ZEXobject_error_ctx_count(nat) > 0) o.reason = ZEXobject_error_ctx_text(nat, 0);
        const std::string mark = "<ZEXconfig_check_configs> ZEXconfig_check_";
        if (const size_t at = o.log.find(mark); at != std::string::npos) {
            const size_t from = at + mark.size();
            o.area = o.log.substr(from, o.log.find(" failed", from) - from);
        }
        return o;
    }
};

TEST_F(RefusalReasonsTest, EveryAreaRefusesWithAReason) {
    for (const Refused &r : kRefused) {
        SCOPED_TRACE(r.config);
        const Outcome o = validate(r.config);
        ASSERT_TRUE(o.loaded) << o.log;
        EXPECT_EQ(o.rc, -1);
        EXPECT_EQ(o.area, r.area) << o.log;
        if (r.reason)
            EXPECT_EQ(o.reason, r.reason);
        else
            EXPECT_NE(o.reason, "");
    }
}

// A rule may be stored before its list exists, or after it is gone: only an
// enabled rule is checked, and so refused (above); one that is not enabled
// is taken: the validation checks only the rules in force.
TEST_F(RefusalReasonsTest, ARuleWithoutItsListIsRefusedOnlyWhenEnabled) {
    for (const char *config : {R"({"access-list-entries":{"acl00 53":{}}})",
                               R"({"access-list-entries":{"acl00 53":{"enable":false}}})",
                               R"({"access-list-mac-entries":{"phones 5":{"enable":false}}})"}) {
        SCOPED_TRACE(config);
        const Outcome o = validate(config);
        ASSERT_TRUE(o.loaded) << o.log;
        EXPECT_EQ(o.rc, 0) << o.reason << o.log;
    }
}

// Every configuration text of the tests (the fuzz seeds) that loads and is
// refused comes with a reason.
TEST_F(RefusalReasonsTest, NoTestConfigurationIsRefusedWithoutAReason) {
    const std::filesystem::path seeds = std::filesystem::path(ZEX_FUZZ_SEEDS);
    // Some 1,700 texts: a whole copy of the root for each would be most of
    // the test's time.
    zex::test::RootReset reset(candidate(), &cfgs()->default_root);
    ASSERT_TRUE(reset.ok());
    reset_ = &reset;
    int refused = 0;
    for (const auto &f : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        const Outcome o = validate(text.str().c_str());
        if (!o.loaded || o.rc == 0) continue;
        ++refused;
        EXPECT_NE(o.reason, "") << f.path().filename() << "\n" << o.log;
    }
    reset_ = nullptr;
    EXPECT_GT(refused, 0);
}

// The NAT area reports only through the caller's context, so without one
// it refuses whatever the configuration holds, and says so in the record.
TEST_F(RefusalReasonsTest, NoNatContextIsRefusedWithAReason) {
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, nullptr, &err), -1);
    EXPECT_STREQ(err.text, "check nat: no NAT error context was given for the NAT area's reasons");
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: errors"), std::string::npos) << zex::test::captured();
}

}  // namespace
