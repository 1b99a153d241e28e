/*
 * Checks the board layer's three process-wide stores, the port map, the factory settings and the
 * temperature sensor map, through their public functions. Port tests turn an interface name into a
 * descriptor and ask the map about it, while slot tests use the bare index. Most tests look at the
 * defaults first, then replace them and read the new state back. Since the replaced state outlives
 * a test, the fixture resets all three stores after each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zex_board.h"
#include "zexconfig_iface.h"

namespace {

class BoardTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so a replaced map or a forced init failure
    // can't leak into the next test of the same process.
    void TearDown() override {
        ZEXinterfaces_map_reset();
        factory_settings_reset();
        env_control_sensors_temp_map_reset();
    }
    static ZEXconfig_iface_desc_t desc(const char *name) {
        ZEXconfig_iface_desc_t d;
        // ASSERT macros need a function returning void, so a name that fails to parse is recorded
        // here and the test goes on.
        EXPECT_EQ(ZEXconfig_iface_parse_desc_try(name, &d), 0) << name;
        return d;
    }
};

TEST_F(BoardTest, DefaultMapIsOneStandaloneUnit) {
    // Goes one step past both ends, so the out-of-range indexes -1 and ZEXINTERFACES_PORT_SLOTS
    // must read as absent, just like the unused slots from 28 up.
    for (int idx = -1; idx <= ZEXINTERFACES_PORT_SLOTS; ++idx)
        EXPECT_EQ(ZEXinterfaces_map_get_by_idx(idx), idx >= 0 && idx < 28 ? 1 : 0) << idx;
    // Every existing slot names a port that the value library knows.
    for (int idx = 0; idx < 28; ++idx) {
        ZEXconfig_iface_desc_t d;
        ASSERT_EQ(ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(idx), &d), 0) << idx;
        EXPECT_EQ(d.unit, 1);
    }
}

TEST_F(BoardTest, FiberAndComboPortsByDescriptor) {
    struct Case {
        const char *name;
        bool fiber, combo;
    };
    // Takes the first and last port of each range, where an off-by-one would show. The last row is
    // a sub-interface: 1/0/21 is combo, but 1/0/21.10 must not inherit that.
    const Case cases[] = {
        {"gigabitethernet 1/0/1", false, false},   {"gigabitethernet 1/0/20", false, false},
        {"gigabitethernet 1/0/21", false, true},   {"gigabitethernet 1/0/24", false, true},
        {"tengigabitethernet 1/0/1", true, false}, {"tengigabitethernet 1/0/4", true, false},
        // Unit 2 ports are valid names but do not exist on a standalone unit.
        {"tengigabitethernet 2/0/1", false, false}, {"port-channel 1", false, false},
        {"gigabitethernet 1/0/21.10", false, false},
    };
    for (const Case &c : cases) {
        ZEXconfig_iface_desc_t d = desc(c.name);
        EXPECT_EQ(ZEXinterfaces_port_is_fiber(&d) != 0, c.fiber) << c.name;
        EXPECT_EQ(ZEXinterfaces_port_is_combo(&d) != 0, c.combo) << c.name;
    }
    EXPECT_EQ(ZEXinterfaces_port_is_fiber(nullptr), 0);
    EXPECT_EQ(ZEXinterfaces_port_is_combo(&ZEXconfig_iface_desc_none), 0);
}

TEST_F(BoardTest, MapCanBeReplaced) {
    // A clustered pair: unit 2's first port becomes a fiber port.
    ZEXinterfaces_port_t fiber{1, 1, 0};
    // Unit 1 fills slots 0 to 27, so index 28 is gigabitethernet 2/0/1.
    ASSERT_EQ(ZEXinterfaces_map_port_set(28, &fiber), 0);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(28), 1);
    ZEXconfig_iface_desc_t d = desc("gigabitethernet 2/0/1");
    EXPECT_NE(ZEXinterfaces_port_is_fiber(&d), 0);
    EXPECT_EQ(ZEXinterfaces_map_port_set(112, &fiber), -1);
    EXPECT_EQ(ZEXinterfaces_map_port_set(-1, &fiber), -1);

    const ZEXinterfaces_port_t four[] = {{1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}};
    // Replaces the whole map rather than merging: slots beyond the four given become absent,
    // including slot 28 set above. Index 2, {1, 0, 1}, is port 1/0/3, which exists and is combo.
    ASSERT_EQ(ZEXinterfaces_map_set(four, 4), 0);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(0), 1);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(1), 0);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(4), 0);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(28), 0);
    ZEXconfig_iface_desc_t third = desc("gigabitethernet 1/0/3");
    EXPECT_NE(ZEXinterfaces_port_is_combo(&third), 0);
    // A port that does not exist is neither fiber nor combo.
    const ZEXinterfaces_port_t ghost[] = {{0, 1, 1}};
    ASSERT_EQ(ZEXinterfaces_map_set(ghost, 1), 0);
    ZEXconfig_iface_desc_t first = desc("gigabitethernet 1/0/1");
    EXPECT_EQ(ZEXinterfaces_port_is_fiber(&first), 0);
    EXPECT_EQ(ZEXinterfaces_port_is_combo(&first), 0);
    // The count alone must cause the refusal, as the array holds just four entries.
    EXPECT_EQ(ZEXinterfaces_map_set(four, 113), -1);
    // Null with a zero count is valid and empties the map; it doesn't bring back the default.
    ASSERT_EQ(ZEXinterfaces_map_set(nullptr, 0), 0);
    EXPECT_EQ(ZEXinterfaces_map_get_by_idx(0), 0);
}

TEST_F(BoardTest, FactorySettings) {
    EXPECT_EQ(factory_settings_init(), 0);
    EXPECT_STREQ(factory_settings_get_board_type_str(), "ZEX-R1");
    EXPECT_EQ(factory_settings_get_board_type_family(), 0);
    factory_settings_board_family_set(30);
    EXPECT_EQ(factory_settings_get_board_type_family(), 30);
    std::string long_type(80, 'X');
    ASSERT_EQ(factory_settings_board_type_set(long_type.c_str()), 0);
    // Compares contents with a std::string, so all 80 characters must come back untruncated.
    EXPECT_EQ(factory_settings_get_board_type_str(), long_type);
    EXPECT_EQ(factory_settings_board_type_set(nullptr), -1);
    factory_settings_init_fail_set(1);
    EXPECT_EQ(factory_settings_init(), -1);
    // Clears the forced failure and the family together: init succeeds again and 30 returns to 0.
    factory_settings_reset();
    EXPECT_EQ(factory_settings_init(), 0);
    EXPECT_EQ(factory_settings_get_board_type_family(), 0);
}

TEST_F(BoardTest, SensorMapDefaultIsConsistentAndReplaceable) {
    env_control_sensors_temp_map_t map{};
    ASSERT_EQ(env_control_sensors_temp_map(&map), 0);
    // An empty default map would let the loop pass without checking anything, and entries[0] is
    // read after it.
    ASSERT_GT(map.count, 0u);
    for (uint32_t i = 0; i < map.count; ++i) {
        const env_control_sensor_temp_t &e = map.entries[i];
        EXPECT_LT(e.overheat_low, e.overheat_high);
        // Supercooling runs downwards, so its high threshold is the colder one, the reverse of
        // overheating.
        EXPECT_LT(e.supercool_high, e.supercool_low);
        // Just these kinds are held to critical thresholds, which must lie wholly above the
        // overheat range.
        if (e.kind == 0 || e.kind == 4 || e.kind == 5) {
            EXPECT_LT(e.critical_low, e.critical_high);
            EXPECT_LT(e.overheat_high, e.critical_low);
        }
    }
    // The threshold bytes sit where the alarms node reads them.
    const auto *bytes = reinterpret_cast<const uint8_t *>(&map.entries[0]);
    EXPECT_EQ(bytes[9], map.entries[0].overheat_high);
    EXPECT_EQ(bytes[14], map.entries[0].critical_low);

    env_control_sensor_temp_t phy{};
    phy.kind = 6;
    phy.overheat_high = 60;
    env_control_sensors_temp_map_set(&phy, 1);
    ASSERT_EQ(env_control_sensors_temp_map(&map), 0);
    ASSERT_EQ(map.count, 1u);
    EXPECT_EQ(map.entries[0].kind, 6u);
    EXPECT_EQ(map.entries[0].overheat_high, 60);
    // A non-null pointer with count 0 is a valid empty map, whereas the null pointer below makes
    // the getter fail.
    env_control_sensors_temp_map_set(&phy, 0);
    ASSERT_EQ(env_control_sensors_temp_map(&map), 0);
    EXPECT_EQ(map.count, 0u);
    env_control_sensors_temp_map_set(nullptr, 0);
    EXPECT_EQ(env_control_sensors_temp_map(&map), -1);
    EXPECT_EQ(env_control_sensors_temp_map(nullptr), -1);
}

}  // namespace
