// Alarms: the device-wide thresholds with their defaults from the board's
// temperature sensors and their orderings, and the utilisation alarms of
// ports and port-channels.
#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zex_board.h"
#include "zex_syslog.h"
#include "zexconfig_bf.h"
#include "zexobject.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// Exercises the device-wide alarm thresholds and a port's utilisation alarms on a candidate
// configuration. board() installs a sensor table and then initialises the alarms node from it.
// Tests then change fields directly or by loading JSON, and area() runs the ordering check on the
// result. The sensor table is shared state outside the fixture object, so it has to be set before
// the node is initialised and cleared again after the test. Refusals are judged by the return code
// together with the exact text left in err.
env_control_sensor_temp_t sensor(uint32_t kind, uint8_t oh, uint8_t ol, uint8_t sh, uint8_t sl, uint8_t ch = 0,
                                 uint8_t cl = 0) {
    env_control_sensor_temp_t s{};
    s.kind = kind;
    s.overheat_high = oh, s.overheat_low = ol, s.supercool_high = sh, s.supercool_low = sl;
    s.critical_high = ch, s.critical_low = cl;
    return s;
}

class AlarmsTest : public BlockTest {
protected:
    // The sensor map is set through free functions and not held by the fixture, so without this
    // reset one test's board could feed the defaults of the next.
    void TearDown() override { env_control_sensors_temp_map_reset(); }
    ZEXconfig_alarms_t &alarms() { return candidate()->alarms; }
    // The root is passed both as the object to fill and as the configuration it belongs to. Text
    // that is not JSON fails the test and gives -1 without calling the parser; the parsed tree is
    // freed on return.
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Clearing err first ties its text to this run, so an accepted check can be recognised by an
    // empty message.
    int area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_alarms(cfgs(), &alarms(), &err);
    }
    // The order matters: the temperature defaults are read from the map during initialisation, so
    // a map set afterwards would not show in the node. Initialising also overwrites what a test
    // changed before.
    void board(std::initializer_list<env_control_sensor_temp_t> s) {
        const std::vector<env_control_sensor_temp_t> v(s);
        env_control_sensors_temp_map_set(v.data(), v.size());
        ZEXconfig_init_alarms(&alarms(), candidate());
    }
    ZEXobject_error_description err{};
};

TEST_F(AlarmsTest, DefaultsFollowTheBoard) {
    // Kind 1 feeds the board group and kind 5 the cpu2 group, while 9 belongs to no group. Kind 1
    // is given twice, with overheat high 70 and then 75, to show which entry wins.
    board({sensor(1, 70, 65, 2, 8), sensor(5, 90, 85, 1, 4, 110, 100), sensor(9, 1, 2, 3, 4), sensor(1, 75, 70, 3, 9)});
    const auto &a = alarms();
    // The set is 113 bits wide with a single bit on. The reset further down has to bring the count
    // back to 1 after another bit was switched on by hand.
    EXPECT_EQ(a.enabled_snmp_traps.cnt, 113);
    EXPECT_EQ(ZEXconfig_bf_base_active_bits_count(&a.enabled_snmp_traps), 1u);
    EXPECT_EQ(ZEXconfig_bf_base_get_bit(&a.enabled_journaled_alarms, 41), 1);
    EXPECT_EQ(a.fan_speed_high, 80);
    EXPECT_EQ(a.mem_reserve_critical_ram_low, 5);
    // A later entry of a group overwrites an earlier one; unknown kinds feed none.
    EXPECT_EQ(a.temp_board_overheat_high, 75);
    // For supercooling the high bound is the smaller number, here 3 against 9, the reverse of
    // overheating.
    EXPECT_EQ(a.temp_board_supercool_low, 9);
    EXPECT_EQ(a.temp_cpu2_critical_high, 110);
    // The table has no entry of kind 0, so the cpu group stays at 0.
    EXPECT_EQ(a.temp_cpu_overheat_high, 0);
    EXPECT_EQ(area(), 0) << err.text;
    // Only the board's groups are checked, whatever the others hold.
    alarms().temp_cpu_overheat_low = 200;
    // Overheat low 200 against high 0 would break the ordering rule, but the cpu group has no
    // sensor on this board and is skipped.
    EXPECT_EQ(area(), 0) << err.text;

    // No map at all: every temperature is 0 and none is tested.
    env_control_sensors_temp_map_set(nullptr, 0);
    ZEXconfig_init_alarms(&alarms(), candidate());
    EXPECT_EQ(alarms().temp_cpu2_critical_high, 0);
    EXPECT_EQ(area(), 0) << err.text;

    // A reset takes the board's values again.
    board({sensor(3, 80, 75, 1, 5)});
    // One temperature, one fan speed and one bit set are moved off their defaults, so the reset is
    // seen to restore all three sorts of field.
    alarms().temp_sfp_overheat_high = 1;
    alarms().fan_speed_low = 99;
    ZEXconfig_bf_base_set_bit(&alarms().enabled_snmp_traps, 3);
    EXPECT_EQ(ZEXconfig_alarms_default(&alarms(), candidate(), &err, 0), 0);
    EXPECT_EQ(alarms().temp_sfp_overheat_high, 80);
    EXPECT_EQ(alarms().fan_speed_low, 75);
    EXPECT_EQ(ZEXconfig_bf_base_active_bits_count(&alarms().enabled_snmp_traps), 1u);
    // The reset also looks at the record it is given: a node of another type yields -1.
    EXPECT_EQ(ZEXconfig_alarms_default(&candidate()->snmp_server, candidate(), &err, 0), -1);
}

TEST_F(AlarmsTest, OrderingRules) {
    // All six temperature groups get a sensor here, so their rules are all active. Only kinds 0
    // and 5 carry a critical pair, which is why the rule between overheat high and critical low is
    // tried on cpu and cpu2 alone.
    board({sensor(0, 90, 85, 0, 5, 105, 100), sensor(1, 70, 65, 2, 8), sensor(2, 70, 65, 2, 8), sensor(3, 70, 65, 2, 8),
           sensor(5, 90, 85, 0, 5, 105, 100), sensor(6, 70, 65, 2, 8)});
    ASSERT_EQ(area(), 0) << err.text;
    // Each row overrides some defaults and names the one message expected, with null for
    // acceptance. Many rows sit exactly on equality because the rules are strict: fan-speed-low 80
    // meets the default high of 80 and is refused, and temp-cpu-overheat-high 100 meets the
    // critical low of 100.
    const struct {
        const char *json;
        const char *text;
    } cases[] = {
        {R"({"fan-speed-low":80})", "fan-speed low should be less than high"},
        {R"({"mem-reserve-critical-flash-low":7})", "memory reserve critical flash low should be less than high"},
        {R"({"mem-reserve-critical-flash-high":20})",
         "memory reserve critical high should be less than memory free low-watermark flash low"},
        {R"({"mem-free-low-watermark-flash-low":22,"mem-reserve-critical-flash-high":6})",
         "memory free low-watermark flash low should be less than high"},
        {R"({"cpu-util-low":81})", "cpu threshold low should be less than high"},
        {R"({"mem-free-low-watermark-ram-low":90,"mem-reserve-critical-ram-low":200})", nullptr},
        {R"({"temp-cpu-critical-low":105})", "temp cpu critical low should be less than high"},
        {R"({"temp-cpu-overheat-high":100})", "temp cpu overheat high should be less than temp cpu critical low"},
        {R"({"temp-cpu-overheat-low":90})", "temp cpu overheat low should be less than high"},
        {R"({"temp-cpu-supercool-high":5})", "temp cpu supercooling high should be less than low"},
        {R"({"temp-cpu2-overheat-high":100})", "temp cpu2 overheat high should be less than temp cpu2 critical low"},
        {R"({"temp-board-overheat-low":70})", "temp board overheat low should be less than high"},
        {R"({"temp-switch-supercool-high":8})", "temp switch supercooling high should be less than low"},
        {R"({"temp-sfp-overheat-low":71})", "temp sfp overheat low should be less than high"},
        {R"({"temp-phy-supercool-low":2})", "temp phy supercooling high should be less than low"},
        // The fan rule comes before a temperature rule.
        {R"({"fan-speed-low":90,"temp-phy-supercool-low":2})", "fan-speed low should be less than high"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // Starts the row from the board's defaults again; otherwise the override of the previous
        // row would still be in the node and could be reported first.
        ZEXconfig_init_alarms(&alarms(), candidate());
        // Loading does not compare thresholds with one another, so even the rows with a wrong
        // order have to load; the refusal comes from area().
        ASSERT_EQ(load(std::string(R"({"alarms":)") + c.json + "}"), 0) << captured();
        EXPECT_EQ(area(), c.text ? -1 : 0);
        // The whole text is compared, so a second message after the first failing rule would be
        // noticed too.
        EXPECT_STREQ(err.text, c.text ? c.text : "");
    }
}

TEST_F(AlarmsTest, SetsLoadAndSave) {
    ASSERT_EQ(load(R"({"alarms":{"enabled-snmp-traps":"ALARM_FAN_FAILED","fan-speed-high":90}})"), 0) << captured();
    Json saved(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved.get(), 0), 0);
    char *t = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(saved.get(), "alarms"));
    // The printed text is copied before it is freed, and a null result becomes an empty string
    // that fails the comparison below instead of crashing.
    const std::string s = t ? t : "";
    cJSON_free(t);
    // Only the two loaded attributes come out. Values still at their default, such as the low fan
    // speed of 75, are left out of the saved node.
    EXPECT_EQ(s, R"({"enabled-snmp-traps":"ALARM_FAN_FAILED","fan-speed-high":90})");
}

// ---- utilisation alarms

TEST_F(AlarmsTest, UtilisationAlarms) {
    // An empty port object is enough to bring the port into being, and slot 0 is tested for null
    // before it is dereferenced.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{}}}})"), 0) << captured();
    ASSERT_NE(candidate()->interfaces.ports.ports[0], nullptr);
    ZEXconfig_interfaces_port_t &p = *candidate()->interfaces.ports.ports[0];
    ZEXconfig_interfaces_util_alarm_t &rx = p.alarm_rx;
    EXPECT_EQ(rx.hdr.type, ZEXconfig_type__alarm);
    EXPECT_EQ(ZEXconfig_check_alarm(cfgs(), &rx, &err), 0);
    // The alarm threshold must be strictly above the ok threshold: 100 over 99 and 1 over 0 pass
    // with the smallest gap, while the equal pair 100 and 100 fails like 50 under 60.
    const struct {
        uint8_t alarm, ok;
        int rc;
    } pairs[] = {{100, 99, 0}, {1, 0, 0}, {100, 100, -1}, {50, 60, -1}};
    for (const auto &c : pairs) {
        // Writing the fields directly bypasses the attribute checks, so the result comes from the
        // pair rule alone.
        rx.threshold_alarm = c.alarm, rx.threshold_ok = c.ok;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_alarm(cfgs(), &rx, &err), c.rc);
        EXPECT_STREQ(err.text, c.rc ? "alarms thresholds should be more than oks thresholds" : "");
    }
    // The loop ended on the refused pair 50 and 60, so a valid pair is put back before the
    // attributes are set one at a time.
    rx.threshold_alarm = 100, rx.threshold_ok = 99;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &rx, "threshold-alarm", "100", &err, nullptr), 0) << err.text;
    // 100 is still accepted and 101 is not; the message is that of the percent limit, not of the
    // pair rule.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &rx, "threshold-ok", "101", &err, nullptr), -1);
    EXPECT_STREQ(err.text, "101% > 100%");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_alarm_threshold_percent_check(120, &err), -1);
    EXPECT_STREQ(err.text, "120% > 100%");

    // Monitoring needs a port mode; the value itself is not read.
    ZEXobject_error_description_clear(&err);
    p.port_mode = ZEXconfig_port_mode_switchport;
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &rx, "monitoring-enable", "true", &err, nullptr), 0) << err.text;
    p.port_mode = 0;
    // With port mode 0 even switching monitoring off is refused.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &p.alarm_tx, "monitoring-enable", "false", &err, nullptr), -1);
    // rfind with position 0 matches at the start only, so this compares the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(std::string(err.text).rfind("Can not enable threshold alarm on interface gigabitethernet 1/0/1", 0), 0u)
        << err.text;
    // Another parent is refused without a message.
    ZEXconfig_interfaces_util_alarm_t loose;
    // The alarm hangs under the device-wide alarms node instead of a port; the check looks at the
    // parent's type, and the reason goes to the log while err stays empty.
    ZEXconfig_init_alarm(&loose, &candidate()->alarms);
    const uint8_t on = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_alarm_monitoring_enable(candidate(), &loose, &on, 1, &err), -1);
    EXPECT_STREQ(err.text, "");
    EXPECT_NE(captured().find("unsupported parent type (parent_type = 639)"), std::string::npos) << captured();
    // A reset gives the node's own initial values.
    EXPECT_EQ(ZEXconfig_alarm_default(&rx, candidate(), &err, 0), 0);
    EXPECT_EQ(rx.monitoring_enable, 0);
    EXPECT_EQ(rx.threshold_alarm, 100);
    EXPECT_EQ(rx.threshold_ok, 99);
    // The reset has to keep the link to the port, because the monitoring check depends on the
    // parent.
    EXPECT_EQ(rx.hdr.parent, &p);
}

}  // namespace
