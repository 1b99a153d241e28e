// Alarms: the device-wide node (the alarm sets for traps and the journal,
// and the raise and clear thresholds, whose temperature part follows the
// board's sensors) and the utilisation alarms that ports and port-channels
// carry per direction.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "zex_board.h"
#include "zex_syslog.h"
#include "zexconfig_bf.h"
#include "zexconfig_iface.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "snmp_internal.hpp"
#include "boundary.hpp"

namespace {

using AL = ZEXconfig_alarms_t;
using UA = ZEXconfig_interfaces_util_alarm_t;

// The length of both alarm sets; valid bits run from 0 to 112. A bit set by default, such as the
// one below, has to stay under this number.
constexpr uint32_t kAlarmCodes = 113;
constexpr uint32_t kDefaultAlarm = 41;

// ---- the device-wide node

#define ZEX_ALARM_U8(field, key) zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(AL, field), key)
// The alarm sets share one trio of bitfield functions, while each threshold is a plain byte with
// no check of its own. The rules between thresholds are left to the check of the whole node, as a
// pair is consistent only once both halves have been entered.
constexpr zex::AttrDecl kAlarmsAttrs[] = {
    zex::bitfield(ZEX_FIELD(AL, enabled_snmp_traps), "enabled-snmp-traps", ZEXconfig_bf_alarms_serialize,
                  ZEXconfig_bf_alarms_deserialize, ZEXconfig_bf_alarms_parse_refattr),
    zex::bitfield(ZEX_FIELD(AL, enabled_journaled_alarms), "enabled-journaled-alarms", ZEXconfig_bf_alarms_serialize,
                  ZEXconfig_bf_alarms_deserialize, ZEXconfig_bf_alarms_parse_refattr),
    ZEX_ALARM_U8(fan_speed_high, "fan-speed-high"),
    ZEX_ALARM_U8(fan_speed_low, "fan-speed-low"),
    ZEX_ALARM_U8(mem_free_low_watermark_flash_high, "mem-free-low-watermark-flash-high"),
    ZEX_ALARM_U8(mem_free_low_watermark_flash_low, "mem-free-low-watermark-flash-low"),
    ZEX_ALARM_U8(mem_reserve_critical_flash_high, "mem-reserve-critical-flash-high"),
    ZEX_ALARM_U8(mem_reserve_critical_flash_low, "mem-reserve-critical-flash-low"),
    ZEX_ALARM_U8(mem_free_low_watermark_ram_high, "mem-free-low-watermark-ram-high"),
    ZEX_ALARM_U8(mem_free_low_watermark_ram_low, "mem-free-low-watermark-ram-low"),
    ZEX_ALARM_U8(mem_reserve_critical_ram_high, "mem-reserve-critical-ram-high"),
    ZEX_ALARM_U8(mem_reserve_critical_ram_low, "mem-reserve-critical-ram-low"),
    ZEX_ALARM_U8(cpu_util_high, "cpu-util-high"),
    ZEX_ALARM_U8(cpu_util_low, "cpu-util-low"),
    ZEX_ALARM_U8(temp_cpu_critical_high, "temp-cpu-critical-high"),
    ZEX_ALARM_U8(temp_cpu_critical_low, "temp-cpu-critical-low"),
    ZEX_ALARM_U8(temp_cpu_overheat_high, "temp-cpu-overheat-high"),
    ZEX_ALARM_U8(temp_cpu_overheat_low, "temp-cpu-overheat-low"),
    ZEX_ALARM_U8(temp_cpu_supercool_high, "temp-cpu-supercool-high"),
    ZEX_ALARM_U8(temp_cpu_supercool_low, "temp-cpu-supercool-low"),
    ZEX_ALARM_U8(temp_cpu2_critical_high, "temp-cpu2-critical-high"),
    ZEX_ALARM_U8(temp_cpu2_critical_low, "temp-cpu2-critical-low"),
    ZEX_ALARM_U8(temp_cpu2_overheat_high, "temp-cpu2-overheat-high"),
    ZEX_ALARM_U8(temp_cpu2_overheat_low, "temp-cpu2-overheat-low"),
    ZEX_ALARM_U8(temp_cpu2_supercool_high, "temp-cpu2-supercool-high"),
    ZEX_ALARM_U8(temp_cpu2_supercool_low, "temp-cpu2-supercool-low"),
    ZEX_ALARM_U8(temp_board_overheat_high, "temp-board-overheat-high"),
    ZEX_ALARM_U8(temp_board_overheat_low, "temp-board-overheat-low"),
    ZEX_ALARM_U8(temp_board_supercool_high, "temp-board-supercool-high"),
    ZEX_ALARM_U8(temp_board_supercool_low, "temp-board-supercool-low"),
    ZEX_ALARM_U8(temp_sfp_overheat_high, "temp-sfp-overheat-high"),
    ZEX_ALARM_U8(temp_sfp_overheat_low, "temp-sfp-overheat-low"),
    ZEX_ALARM_U8(temp_sfp_supercool_high, "temp-sfp-supercool-high"),
    ZEX_ALARM_U8(temp_sfp_supercool_low, "temp-sfp-supercool-low"),
    ZEX_ALARM_U8(temp_switch_overheat_high, "temp-switch-overheat-high"),
    ZEX_ALARM_U8(temp_switch_overheat_low, "temp-switch-overheat-low"),
    ZEX_ALARM_U8(temp_switch_supercool_high, "temp-switch-supercool-high"),
    ZEX_ALARM_U8(temp_switch_supercool_low, "temp-switch-supercool-low"),
    ZEX_ALARM_U8(temp_phy_overheat_high, "temp-phy-overheat-high"),
    ZEX_ALARM_U8(temp_phy_overheat_low, "temp-phy-overheat-low"),
    ZEX_ALARM_U8(temp_phy_supercool_high, "temp-phy-supercool-high"),
    ZEX_ALARM_U8(temp_phy_supercool_low, "temp-phy-supercool-low"),
};
#undef ZEX_ALARM_U8
// Two alarm sets and forty thresholds: twelve for fan, memory and CPU load, six each for cpu and
// cpu2, and four each for board, sfp, switch and phy. A row that is added or lost stops the build
// until the number is reconsidered.
static_assert(std::size(kAlarmsAttrs) == 42);
constexpr zex::NodeDecl kAlarmsDecl = zex::leaf("alarms_ref_init", kAlarmsAttrs);

// The board's temperature sensors. The platform's map stays valid only
// until the board's sensors are set again, so each use asks for it anew; a
// board that gives none has no temperature group.
env_control_sensors_temp_map_t sensors() {
    env_control_sensors_temp_map_t m{};
    // A failed call and a map without entries both become an empty map with count 0, so the loops
    // over it simply do not run and callers need no error path.
    if (env_control_sensors_temp_map(&m) != 0 || !m.entries) return {};
    return m;
}

// The thresholds of one sensor group: the pairs a sensor of the group sets
// and its rules, each pair as (high, low) fields of the node.
struct Pair {
    // Pointers to members, not addresses: they name a field of any alarms record, so one constant
    // table serves both the init function and the check. They are applied with a.*pair.high.
    uint8_t AL::*high;
    uint8_t AL::*low;
};
// Ties a kind of sensor to the fields it governs. The init function writes through it and
// check_group reads through it, so both work on the same fields for each group.
struct Group {
    Pair critical;   // high null: the group has no critical pair
    Pair overheat;
    Pair supercool;
    const char *name;   // as the messages name the group
};
// The cpu and cpu2 groups are the ones with a critical pair; the four after them leave it null,
// which switches off the critical steps in both the init function and the check.
constexpr Group kCpu{{&AL::temp_cpu_critical_high, &AL::temp_cpu_critical_low},
                     {&AL::temp_cpu_overheat_high, &AL::temp_cpu_overheat_low},
                     {&AL::temp_cpu_supercool_high, &AL::temp_cpu_supercool_low},
                     "cpu"};
constexpr Group kCpu2{{&AL::temp_cpu2_critical_high, &AL::temp_cpu2_critical_low},
                      {&AL::temp_cpu2_overheat_high, &AL::temp_cpu2_overheat_low},
                      {&AL::temp_cpu2_supercool_high, &AL::temp_cpu2_supercool_low},
                      "cpu2"};
constexpr Group kBoard{{nullptr, nullptr},
                       {&AL::temp_board_overheat_high, &AL::temp_board_overheat_low},
                       {&AL::temp_board_supercool_high, &AL::temp_board_supercool_low},
                       "board"};
constexpr Group kSwitch{{nullptr, nullptr},
                        {&AL::temp_switch_overheat_high, &AL::temp_switch_overheat_low},
                        {&AL::temp_switch_supercool_high, &AL::temp_switch_supercool_low},
                        "switch"};
constexpr Group kSfp{{nullptr, nullptr},
                     {&AL::temp_sfp_overheat_high, &AL::temp_sfp_overheat_low},
                     {&AL::temp_sfp_supercool_high, &AL::temp_sfp_supercool_low},
                     "sfp"};
constexpr Group kPhy{{nullptr, nullptr},
                     {&AL::temp_phy_overheat_high, &AL::temp_phy_overheat_low},
                     {&AL::temp_phy_supercool_high, &AL::temp_phy_supercool_low},
                     "phy"};
// The group of each sensor kind; kinds beyond the table feed none.
constexpr const Group *kGroups[] = {&kCpu, &kBoard, &kSwitch, &kSfp, &kCpu, &kCpu2, &kPhy};

// The kind is used as an index, so the order of kGroups matters. Kinds 0 and 4 both lead to the
// cpu group and 5 to cpu2, while 7 is past the seven entries and gives null, which callers must
// test for.
const Group *group_of(const env_control_sensor_temp_t &s) {
    return s.kind < std::size(kGroups) ? kGroups[s.kind] : nullptr;
}

// The group's ordering rules, in their order; the first broken one writes its message.
int check_group(const AL &a, const Group &g, ZEXobject_error_description *err) {
    // Testing one half of the pair is enough, since the tables set both or neither. Applying a
    // null member pointer would be undefined, so the critical rules stay inside this test.
    if (g.critical.high) {
        // With the rules below this demands overheat low < overheat high < critical low < critical
        // high. The values 85, 90, 95 and 100 pass; an overheat high of 95 beside a critical low
        // of 95 fails, as equal values are not accepted.
        if (!(a.*g.critical.low < a.*g.critical.high))
            return zex::err::write(err, "temp %s critical low should be less than high", g.name), -1;
        if (!(a.*g.overheat.high < a.*g.critical.low))
            return zex::err::write(err, "temp %s overheat high should be less than temp %s critical low", g.name, g.name), -1;
    }
    if (!(a.*g.overheat.low < a.*g.overheat.high))
        return zex::err::write(err, "temp %s overheat low should be less than high", g.name), -1;
    // The order is turned round for supercooling, where high is the colder value: high 5 with low
    // 10 passes, and high 10 with low 5 is refused.
    if (!(a.*g.supercool.high < a.*g.supercool.low))
        return zex::err::write(err, "temp %s supercooling high should be less than low", g.name), -1;
    return 0;
}

void alarm_set_default(ZEXconfig_bf_alarms_t &bf) {
    // Set before the two calls below, which receive only the record and so have no other source
    // for its length.
    bf.cnt = kAlarmCodes;
    ZEXconfig_bf_base_clear_all(&bf);
    ZEXconfig_bf_base_set_bit(&bf, kDefaultAlarm);
}

// ---- the utilisation alarm of a port or port-channel

constexpr uint8_t kPercentMax = 100;
// Serves both as the test and as the list of modes named in the error, so the two cannot drift
// apart.
constexpr uint32_t kModesAllowed = ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid;

// The checks on the two thresholds look at one value at a time and only against 100. Their
// relation is left to ZEXconfig_check_alarm: going from 100/99 to 50/40 by setting the alarm first
// passes through 50/99, which must not be refused midway.
constexpr zex::AttrDecl kAlarmAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(UA, monitoring_enable), "monitoring-enable")
        .with_check(ZEXconfig_check_alarm_monitoring_enable),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(UA, threshold_alarm), "threshold-alarm").with_check(ZEXconfig_check_alarm_threshold_alarm),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(UA, threshold_ok), "threshold-ok").with_check(ZEXconfig_check_alarm_threshold_ok),
};
constexpr zex::NodeDecl kAlarmDecl = zex::leaf("alarm_ref_init", kAlarmAttrs);

// The function name and line come from the caller, so a log entry points to the threshold being
// checked and not to this helper.
int percent_attr(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size,
                 ZEXobject_error_description *err) {
    // Only 1 means that the value can be read. Any other result is already the answer and is
    // returned as it is.
    if (const int go = zex::system::value_args(fn, line, root, o, ptr, size, err); go != 1) return go;
    return ZEXconfig_alarm_threshold_percent_check(*static_cast<const uint8_t *>(ptr), err);
}

}  // namespace

extern "C" {

ZEXobject_ref_t *ZEXconfig_alarms_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static bool have_map = false;
    // The flag is set only on success, so after a failure the next call asks the platform again.
    // Once the map has been obtained the question is not repeated.
    if (!have_map) {
        // The map is asked for only to learn that it can be had, and is then dropped. The
        // descriptor is built from the constant declaration and does not vary with the sensors.
        env_control_sensors_temp_map_t m{};
        if (env_control_sensors_temp_map(&m) != 0) {
            ZEX_LOG_DBG("<%s> get temp sensors map failed", __func__);
            return nullptr;
        }
        have_map = true;
    }
    return zex::build(slot, kAlarmsDecl);
}

void ZEXconfig_init_alarms(void *o, void *parent) {
    zex::boundary_void(__func__, [&] {
        // The function name is written out because __func__ within the lambda would give the name
        // of its call operator.
        if (!zex::init_header(o, parent, ZEXconfig_type__alarms, ZEXconfig_alarms_reflection_init, "ZEXconfig_init_alarms", __LINE__)) return;
        auto *a = static_cast<AL *>(o);
        alarm_set_default(a->enabled_snmp_traps);
        alarm_set_default(a->enabled_journaled_alarms);
        // These starting values satisfy the rules of ZEXconfig_check_alarms, for instance 5 < 7 <
        // 20 < 22 for flash memory. When one is changed, compare it with its neighbours, or a
        // fresh configuration would fail its own check.
        a->fan_speed_high = 80;
        a->fan_speed_low = 75;
        a->mem_free_low_watermark_flash_high = a->mem_free_low_watermark_ram_high = 22;
        a->mem_free_low_watermark_flash_low = a->mem_free_low_watermark_ram_low = 20;
        a->mem_reserve_critical_flash_high = a->mem_reserve_critical_ram_high = 7;
        a->mem_reserve_critical_flash_low = a->mem_reserve_critical_ram_low = 5;
        a->cpu_util_high = 80;
        a->cpu_util_low = 75;
        // Clears from the first temperature field to the end of the record in one go. This relies
        // on the layout of the struct: a field placed after temp_cpu_critical_high is zeroed too,
        // so anything set above must be declared before it.
        memset(&a->temp_cpu_critical_high, 0, sizeof *a - offsetof(AL, temp_cpu_critical_high));
        const env_control_sensors_temp_map_t map = sensors();
        // Groups that no sensor feeds keep their zeros. When several sensors share a group, such
        // as kinds 0 and 4, each overwrites the last, and the later entry in the map decides.
        for (uint32_t i = 0; i < map.count; ++i) {
            const env_control_sensor_temp_t &s = map.entries[i];
            const Group *g = group_of(s);
            if (!g) continue;
            a->*g->overheat.high = s.overheat_high;
            a->*g->overheat.low = s.overheat_low;
            a->*g->supercool.high = s.supercool_high;
            a->*g->supercool.low = s.supercool_low;
            // Groups without a critical pair have null member pointers here, and writing through
            // them would be undefined.
            if (g->critical.high) {
                a->*g->critical.high = s.critical_high;
                a->*g->critical.low = s.critical_low;
            }
        }
    });
}

int ZEXconfig_alarms_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Goes back through the init function, so a reset asks the board's sensors afresh and does not
    // bring back values from an earlier map.
    return zex::system::reset(o, root, err, ZEXconfig_type__alarms, ZEXconfig_init_alarms, __func__);
}

int ZEXconfig_check_alarms(ZEXconfigs *cfgs, ZEXconfig_alarms_t *alarms, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_alarms", __LINE__, {{cfgs, "data"}, {alarms, "cfg"}})) return -1;
        const AL &a = *alarms;
        // All conditions are worked out when the table is built, and the loop then reports the
        // first broken one. The order of the rows thus decides which message is seen when several
        // rules fail.
        const struct {
            bool ok;
            const char *text;
        } rules[] = {
            {a.fan_speed_low < a.fan_speed_high, "fan-speed low should be less than high"},
            {a.mem_reserve_critical_flash_low < a.mem_reserve_critical_flash_high,
             "memory reserve critical flash low should be less than high"},
            {a.mem_reserve_critical_flash_high < a.mem_free_low_watermark_flash_low,
             "memory reserve critical high should be less than memory free low-watermark flash low"},
            {a.mem_free_low_watermark_flash_low < a.mem_free_low_watermark_flash_high,
             "memory free low-watermark flash low should be less than high"},
            {a.cpu_util_low < a.cpu_util_high, "cpu threshold low should be less than high"},
        };
        for (const auto &r : rules)
            if (!r.ok) return zex::err::write(err, "%s", r.text), -1;
        const env_control_sensors_temp_map_t map = sensors();
        // Only groups with a sensor on this board are checked. The others hold zeros, and 0 < 0
        // would make their first rule fail on every such board. Two sensors of one group merely
        // repeat the same test.
        for (uint32_t i = 0; i < map.count; ++i)
            if (const Group *g = group_of(map.entries[i]); g && check_group(a, *g, err) != 0) return -1;
        return 0;
    });
}

// ---- utilisation alarms

ZEX_REFLECTION_INIT(alarm, kAlarmDecl)

void ZEXconfig_init_alarm(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__alarm, ZEXconfig_alarm_reflection_init, __func__, __LINE__)) return;
    auto *a = static_cast<UA *>(o);
    a->monitoring_enable = 0;
    // The starting pair is 100 and 99, which meets both the limit of 100 and the rule that the ok
    // threshold lies below the alarm threshold.
    a->threshold_alarm = kPercentMax;
    a->threshold_ok = kPercentMax - 1;
}

int ZEXconfig_alarm_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__alarm, ZEXconfig_init_alarm, __func__);
}

int ZEXconfig_alarm_threshold_percent_check(uint32_t value, ZEXobject_error_description *err) {
    // The limit is inclusive: 100 passes, while 101 is refused with "101% > 100%". There is no
    // lower test, as the value is unsigned.
    if (value <= kPercentMax) return 0;
    zex::err::append(err, "%u%% > 100%%", value);
    return -1;
}

int ZEXconfig_check_alarm_threshold_alarm(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    return percent_attr(__func__, __LINE__, root, o, ptr, size, err);
}

int ZEXconfig_check_alarm_threshold_ok(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return percent_attr(__func__, __LINE__, root, o, ptr, size, err);
}

// The value is not read: monitoring of either value needs a port mode.
int ZEXconfig_check_alarm_monitoring_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // The alarm record does not know which interface it sits on, so this is worked out from its
    // parent. The alarm therefore has to be attached to a port or port-channel before monitoring
    // can be checked.
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<UA *>(o)->hdr.parent);
    // A missing parent is treated as type 0, so the code below can compare types without touching
    // a null pointer.
    const uint32_t type = parent ? parent->type : 0;
    ZEXconfig_iface_desc_t d;
    // The header's type decides which struct the parent really is, so the cast in each branch is
    // valid only under its own test. Both branches end with the same descriptor, and from there on
    // ports and port-channels are handled alike.
    if (type == ZEXconfig_type__interfaces_port) {
        const uint32_t idx = static_cast<const ZEXconfig_interfaces_port_t *>(static_cast<const void *>(parent))->idx;
        if (ZEXconfig_iface_port_to_desc(idx, &d) != 0)
            return ZEX_LOG_ERR_FAIL("<%s> failed to get desc of port (port_idx = %d)", __func__, static_cast<int>(idx));
    } else if (type == ZEXconfig_type__interfaces_trunk) {
        const uint32_t idx = static_cast<const ZEXconfig_interfaces_trunk_t *>(static_cast<const void *>(parent))->idx;
        if (ZEXconfig_iface_trunk_to_desc(idx, &d) != 0)
            return ZEX_LOG_ERR_FAIL("<%s> failed to get desc of trunk (trunk_idx = %d)", __func__, static_cast<int>(idx));
    } else {
        return ZEX_LOG_ERR_FAIL("<%s> unsupported parent type (parent_type = %d)", __func__, static_cast<int>(type));
    }
    uint32_t mode = 0;
    // The mode is looked up in the given root, so a port mode changed in the same configuration is
    // already taken into account.
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) == -1)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", __func__);
    // The mode is a bit mask, and one allowed bit is enough.
    if (mode & kModesAllowed) return 0;
    zex::err::append(err, "Can not enable threshold alarm on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
    // Adds the permitted modes to the text just written, so it has to follow the append.
    ZEXconfig_error_description_add_port_mode(err, kModesAllowed);
    return -1;
}

int ZEXconfig_check_alarm(ZEXconfigs *cfgs, void *alarm, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {alarm, "cfg"}, {err, "err"}})) return -1;
    const auto *a = static_cast<const UA *>(alarm);
    // Strictly below: 99 with 100 passes, while 80 with 80 is refused, so there is always a gap
    // between the two thresholds.
    if (a->threshold_ok < a->threshold_alarm) return 0;
    zex::err::append(err, "alarms thresholds should be more than oks thresholds");
    return -1;
}

}  // extern "C"
