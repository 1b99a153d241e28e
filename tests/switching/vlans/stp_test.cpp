// Spanning tree: initial values, the enumerations, the timer relation, BPDU
// flooding against routed interfaces, spanning tree against interface
// backup, and a load/copy/save round trip.
#include <memory>
#include <string>

#include "interfaces/logical/fixture.hpp"
#include "zexconfig/switching.h"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;

// Drives the spanning-tree and MST settings through text keys and through direct calls to the
// check functions, comparing return codes, stored fields, error texts and captured log lines.
// Edits go to the candidate root, and the helpers hand out references into it, so a test can
// change a port or trunk behind the checks' back and then see how the next set or check call
// answers. The MST fixture further down builds on this one and adds the instance table, where
// mapping a VLAN depends on the VLAN table of the same root. The round trip at the end also uses
// the temporary and running roots, first for reloading the saved text and then for a copy.
class StpTest : public zex::test::SubsTest {
protected:
    ZEXconfig_spanning_tree_t &st() { return candidate()->spanning_tree; }
    ZEXconfig_stp_t &stp() { return st().stp; }
    // Goes through the fixture's set with a key and text rather than writing the field, so the
    // field's check can refuse the value. Tests that need a state without a check assign the field
    // directly.
    int set_stp(const char *key, const char *text, ZEXobject_error_description &err) { return set(&stp(), key, text, err); }
    // Slots for which port() gives null are skipped. The mode is assigned directly, so no check
    // runs on the ports themselves.
    void all_ports_switched() {
        for (int i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i)
            if (port(i)) port(i)->port_mode = ZEXconfig_port_mode_switchport;
    }
    // EXPECT is used because an ASSERT cannot return from a function with a result. A failed
    // conversion therefore marks the test as failed but lets it run on with whatever descriptor is
    // held.
    ZEXconfig_iface_desc_t port_desc(uint32_t idx) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        EXPECT_EQ(ZEXconfig_iface_port_to_desc(idx, &d), 0);
        return d;
    }
};

TEST_F(StpTest, InitialValues) {
    EXPECT_EQ(st().enable, 1);
    EXPECT_EQ(st().mode, 1u);
    EXPECT_EQ(stp().forward_time, 15u);
    EXPECT_EQ(stp().hello_time, 2u);
    EXPECT_EQ(stp().max_age, 20u);
    EXPECT_EQ(stp().bpdu_mode, 1u);
    EXPECT_EQ(stp().priority, 32768u);
    EXPECT_EQ(stp().pathcost_method, 0u);
    EXPECT_TRUE(st().hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(stp().hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(StpTest, Enumerations) {
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_spanning_tree_mode_parse("mst", &v), 0);
    EXPECT_EQ(v, 2u);
    // Mode names are case sensitive. A failed parse also overwrites the output with 0xFFFFFFFF, so
    // a caller cannot count on the earlier 2 surviving.
    EXPECT_EQ(ZEXconfig_spanning_tree_mode_parse("MST", &v), -1);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_NE(captured().find("<ZEXconfig_spanning_tree_mode_parse> unknown spanning_tree mode: 'MST'"), std::string::npos) << captured();
    EXPECT_STREQ(ZEXconfig_spanning_tree_mode_stringize(5), "unknown");
    EXPECT_NE(captured().find("Unknown stp mode: 5"), std::string::npos) << captured();
    // The stringize functions share one signature, which lets a single table cover them. Priority
    // has a name only at certain steps: 61440, which is 15 * 4096, prints as itself, while 4097
    // gives "unknown".
    struct Case {
        const char *(*text)(uint32_t);
        uint32_t value;
        const char *expect;
    } const cases[] = {
        {ZEXconfig_stp_priority_stringize, 4096, "4096"},   {ZEXconfig_stp_priority_stringize, 61440, "61440"},
        {ZEXconfig_stp_priority_stringize, 4097, "unknown"}, {ZEXconfig_stp_bpdu_mode_stringize, 0, "filtering"},
        {ZEXconfig_stp_bpdu_mode_stringize, 2, "unknown"},   {ZEXconfig_stp_pathcost_method_stringize, 1, "long"},
        {ZEXconfig_stp_pathcost_method_stringize, 2, "unknown"},
    };
    for (const Case &c : cases) EXPECT_STREQ(c.text(c.value), c.expect) << c.value;
    EXPECT_EQ(ZEXconfig_stp_priority_parse("8192", &v), 0);
    EXPECT_EQ(v, 8192u);
    // A well-formed number is not enough: 100 is no priority step, so the parse fails just as it
    // would for a word.
    EXPECT_EQ(ZEXconfig_stp_priority_parse("100", &v), -1);
    EXPECT_EQ(ZEXconfig_stp_pathcost_method_parse("Long", &v), -1);
    EXPECT_NE(captured().find("unknown pathcost: 'Long'"), std::string::npos) << captured();
}

// With the initial values (hello 2, forward 15, max age 20) the relation reads 29 >= 20 >= 6.
// Hello 9 needs a max age of at least 20 and just fits, while hello 10 needs 22 and fails. Forward
// 11 allows up to 21, but forward 10 only 19. For max age itself the edges are 6 and 29, which is
// why 5 and 30 are refused.
TEST_F(StpTest, TimerRelation) {
    const std::string formula = ", according to the formula:\n2 * forward time - 1 >= max age >= 2 * (hello time + 1)";
    struct Case {
        const char *key, *value, *error;  // error null: accepted
    } const cases[] = {
        {"hello-time", "9", nullptr},
        {"hello-time", "10", "check stp 'hello time': hello time has to be in range [1,9]"},
        {"forward-time", "10", "check stp 'forward time': forward time has to be in range [11,30]"},
        {"forward-time", "11", nullptr},
        {"max-age", "29", nullptr},
        {"max-age", "30", "check stp 'max age': max age has to be in range [6,29]"},
        {"max-age", "5", "check stp 'max age': max age has to be in range [6,29]"},
    };
    for (const Case &c : cases) {
        // Start again from the initial values for each row, because an accepted value such as
        // hello 9 would shift the limits the next row is judged by.
        zex::test::reset_root(candidate());
        ZEXobject_error_description err{};
        const int rc = set_stp(c.key, c.value, err);
        if (!c.error) {
            EXPECT_EQ(rc, 0) << c.key << " " << c.value << ": " << err.text;
            continue;
        }
        EXPECT_EQ(rc, -1) << c.key << " " << c.value;
        EXPECT_EQ(std::string(err.text), c.error + formula) << c.key << " " << c.value;
    }
    // Only the relation holds: with hello 1 and forward 30 the printed
    // bounds 6 and 40 are not enforced.
    zex::test::reset_root(candidate());
    ZEXobject_error_description err{};
    // The order matters: each step has to satisfy the relation with what is already stored. Hello
    // 1 lowers the floor to 2 * (1 + 1) = 4 and forward 30 raises the ceiling to 2 * 30 - 1 = 59,
    // so the max ages 4 and 50 below both fit.
    ASSERT_EQ(set_stp("hello-time", "1", err), 0) << err.text;
    ASSERT_EQ(set_stp("forward-time", "30", err), 0) << err.text;
    EXPECT_EQ(set_stp("max-age", "4", err), 0) << err.text;
    EXPECT_EQ(set_stp("max-age", "50", err), 0) << err.text;
    EXPECT_EQ(stp().max_age, 50u);
}

// Calls the timer checks directly with mismatched pairs of value pointer and size, which a set by
// text does not spell out. Null with size 0 means removal; null with a size, or a value with size
// 0, is a caller error that is logged and refused.
TEST_F(StpTest, CheckCallForms) {
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // Two bytes instead of four, so the size alone causes the refusal; the number 10 is never the
    // point here.
    const uint16_t small = 10;
    const uint32_t v = 10;
    struct Case {
        Check check;
        const char *wrong_size;
    } const cases[] = {
        {ZEXconfig_check_stp_hello_time, "check stp 'hello time': hello time has wrong size"},
        {ZEXconfig_check_stp_forward_time, "check stp 'forward time': forward time has wrong size"},
        {ZEXconfig_check_stp_max_age, "check stp 'max age': max age has wrong size"},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        EXPECT_EQ(c.check(candidate(), &stp(), &small, sizeof small, &err), -1);
        EXPECT_STREQ(err.text, c.wrong_size);
        EXPECT_EQ(c.check(candidate(), &stp(), nullptr, 0, &err), 0);  // removal passes
        // Clear the capture before each call whose log is searched, or a line from an earlier call
        // could satisfy the search.
        ZEXlog_capture_clear();
        EXPECT_EQ(c.check(candidate(), &stp(), nullptr, 4, &err), -1);
        EXPECT_NE(captured().find("PTR_IS_NULL: ptr"), std::string::npos) << captured();
        ZEXlog_capture_clear();
        EXPECT_EQ(c.check(candidate(), &stp(), &v, 0, &err), -1);
        EXPECT_NE(captured().find("IS_EQ check failed"), std::string::npos) << captured();
        // A correct value and size do not help without a root: the null root is refused as well.
        EXPECT_EQ(c.check(nullptr, &stp(), &v, 4, &err), -1);
    }
    ZEXobject_error_description err{};
    // The mode check accepts 10 although no mode of that number is used in these tests: with the
    // right size it passes. The same value with size 0 is refused.
    EXPECT_EQ(ZEXconfig_check_spanning_tree_mode(candidate(), &st(), &v, 4, &err), 0);
    EXPECT_EQ(ZEXconfig_check_spanning_tree_mode(candidate(), &st(), &v, 0, &err), -1);
}

TEST_F(StpTest, BpduFloodingAgainstRoutedInterfaces) {
    ZEXobject_error_description err{};
    const char *kMsg = "if at least one of the ports is set in routerport mode, spanning-tree bpdu is set filtering";
    EXPECT_EQ(set_stp("bpdu-mode", "filtering", err), 0) << err.text;
    EXPECT_EQ(stp().bpdu_mode, 0u);
    // The ports start routed.
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), -1);
    EXPECT_STREQ(err.text, kMsg);
    EXPECT_EQ(err.units, 0x02u);
    // A refused set leaves the stored value as it was.
    EXPECT_EQ(stp().bpdu_mode, 0u);
    all_ports_switched();
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), 0) << err.text;
    // The host port may stay routed: the last port of the unit is made one.
    ZEXconfig_iface_port_layout_entry_t layout[ZEXCONFIG_IFACE_PORTS_PER_UNIT];
    // The layout fills 28 slots: indices 0-23 become gi ports 1-24, indices 24-26 become te ports
    // 1-3 (24 - 23 = 1), and index 27 is the host port. Port indices used below follow this order.
    for (int i = 0; i < 24; ++i) layout[i] = {ZEXconfig_iface_kind_gi, 0, static_cast<uint16_t>(i + 1)};
    for (int i = 24; i < 27; ++i) layout[i] = {ZEXconfig_iface_kind_te, 0, static_cast<uint16_t>(i - 23)};
    layout[27] = {ZEXconfig_iface_kind_hp, 0, 1};
    ASSERT_EQ(ZEXconfig_iface_port_layout_set(layout), 0);
    // Works as a scope guard: the deleter runs however the test leaves, including an early return
    // from an ASSERT. The pointer is never used by the deleter, but it must not be null, since
    // unique_ptr skips the deleter for null. It is created only after the layout was set.
    std::unique_ptr<void, void (*)(void *)> restore(this, [](void *) { ZEXconfig_iface_port_layout_set(nullptr); });
    ASSERT_NE(port(27), nullptr);
    port(27)->port_mode = ZEXconfig_port_mode_routerport;
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), 0) << err.text;
    // Index 26 is an ordinary te port in this layout, so routing it brings the refusal back. The
    // stored mode is already flooding at this point, which shows that the check runs even when the
    // value does not change.
    port(26)->port_mode = ZEXconfig_port_mode_routerport;
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), -1);
    // Put the port back before touching the port-channel, so that the port-channel is the only
    // routed interface behind the next refusal.
    port(26)->port_mode = ZEXconfig_port_mode_switchport;
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 4");
    ASSERT_NE(t, nullptr);
    t->port_mode = ZEXconfig_port_mode_routerport;
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), -1);
    EXPECT_STREQ(err.text, kMsg);
    t->port_mode = ZEXconfig_port_mode_switchport;
    // Filtering is accepted in either state; going through it makes the last set a real change
    // back to flooding.
    EXPECT_EQ(set_stp("bpdu-mode", "filtering", err), 0) << err.text;
    EXPECT_EQ(set_stp("bpdu-mode", "flooding", err), 0) << err.text;
}

TEST_F(StpTest, EnableAgainstInterfaceBackup) {
    ZEXobject_error_description err{};
    const uint8_t on = 1;
    // With no backup configured the scan finds nothing to object to.
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), nullptr, 0, &err), 0);
    // Port 0 becomes the master and port 1 its slave, because the backup descriptor is held by the
    // master and points at the other port.
    port(0)->backup_node.iface = port_desc(1);
    const std::string master = ZEXconfig_interfaces_port_name_get(port(0));
    const std::string slave = ZEXconfig_interfaces_port_name_get(port(1));
    // A value passes at once; the scan runs on a call without one.
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), &on, 1, &err), 0);
    err = {};
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), nullptr, 0, &err), -1);
    EXPECT_EQ(std::string(err.text), "check spanning_tree 'enable': master interface '" + master + "' has enabled backup");
    // Turning spanning tree off on the master gets the scan past it, and the refusal moves on to
    // the slave. Only when both ends have it disabled does the scan pass. The two messages start
    // differently, and the test compares them in full.
    port(0)->stp.disable = 1;
    err = {};
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), nullptr, 0, &err), -1);
    EXPECT_EQ(std::string(err.text), "check stp 'enable': slave interface '" + slave + "' has enabled backup");
    port(1)->stp.disable = 1;
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), nullptr, 0, &err), 0) << err.text;
    // The reset of "enable" through the framework runs the scan.
    port(1)->stp.disable = 0;
    // A null text asks for a reset, which reaches the check without a value, unlike setting
    // "enable" to a value. The slave has spanning tree active again, so the scan refuses.
    EXPECT_EQ(set(&st(), "enable", nullptr, err), -1);
    // A port-channel master.
    port(0)->backup_node.iface = ZEXconfig_iface_desc_none;
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 5");
    ASSERT_NE(t, nullptr);
    t->backup_node.iface = port_desc(1);
    err = {};
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable(candidate(), &st(), nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text, "check spanning_tree 'disable': master interface 'port-channel 5' has enabled backup");
    // A slave of another kind is refused without a message.
    err = {};
    ZEXlog_capture_clear();
    const ZEXconfig_iface_desc_t lo = zex::test::desc_of("loopback 1");
    EXPECT_EQ(ZEXconfig_check_spanning_tree_enable_backup_slave(candidate(), &lo, &err), -1);
    EXPECT_NE(captured().find("unsupported iface type"), std::string::npos) << captured();
    EXPECT_STREQ(err.text, "");
}

// ---- MST ---------------------------------------------------------------------

class MstTest : public StpTest {
protected:
    ZEXconfig_mst_t &mst() { return st().mst; }
    // There is no range check, so n must stay within 1-15.
    ZEXconfig_msti_t &instance(int n) { return mst().instances.instance[n - 1]; }
    // Returns the VLAN's slot, which is its id minus 1, or -1 with the reason in err. The error is
    // cleared first so that its text belongs to this call alone.
    int map(int n, const char *vlan, ZEXobject_error_description &err) {
        err = {};
        return ZEXconfig_msti_vlans_create(&instance(n).vlans, vlan, candidate(), &err);
    }
    // Mapping needs the VLAN in the candidate's own VLAN table. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void make_vlan(const char *name) {
        ZEXobject_error_description err{};
        ASSERT_GE(ZEXconfig_vlans_create(&candidate()->vlans, name, candidate(), &err), 0) << err.text;
    }
};

TEST_F(MstTest, InitialValuesAndInstanceKeys) {
    EXPECT_EQ(mst().name[0], 0);
    EXPECT_EQ(mst().max_hops, 20u);
    EXPECT_EQ(mst().revision, 0u);
    // The fifteen instances are in use from the start, so alloc hands back the same slot that
    // search finds instead of taking a new one.
    for (int n = 1; n <= 15; ++n) {
        EXPECT_TRUE(instance(n).hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_EQ(instance(n).id, static_cast<uint32_t>(n));
        EXPECT_EQ(instance(n).priority, 32768u);
        EXPECT_STREQ(ZEXconfig_msti_name_get(&instance(n)), zex::test::cat("instance ", n).c_str());
        const std::string key = "instance " + std::to_string(n);
        EXPECT_EQ(ZEXconfig_mstis_search(&mst().instances, key.c_str(), candidate(), nullptr), n - 1);
        EXPECT_EQ(ZEXconfig_mstis_alloc(&mst().instances, key.c_str(), candidate(), nullptr), n - 1);
    }
    // Covers both ends of the range, trailing characters after the number, and a key of another
    // kind; search and alloc agree on refusing them.
    for (const char *bad : {"instance 0", "instance 16", "instance 2x", "vlan 2"}) {
        EXPECT_EQ(ZEXconfig_mstis_search(&mst().instances, bad, candidate(), nullptr), -1) << bad;
        EXPECT_EQ(ZEXconfig_mstis_alloc(&mst().instances, bad, candidate(), nullptr), -1) << bad;
    }
    int mapped = 0;
    for (int n = 1; n <= 15; ++n)
        for (const auto &v : instance(n).vlans.vlan) mapped += v.hdr.obj_flags & ZEXobject_flag_active;
    EXPECT_EQ(mapped, 0);
    // Unmapped records already carry their id: index 4093 is VLAN 4094. The active flag, not the
    // id, tells whether a VLAN is mapped.
    EXPECT_EQ(instance(3).vlans.vlan[4093].vid, 4094u);
    EXPECT_STREQ(ZEXconfig_msti_vlan_name_get(&instance(3).vlans.vlan[4093]), "vlan 4094");
}

// Follows one VLAN through its life: refused while not created, mapped to instance 2, refused
// everywhere while mapped, removed, then mapped to instance 3. A VLAN belongs to at most one
// instance.
TEST_F(MstTest, MappingRules) {
    ZEXobject_error_description err{};
    EXPECT_EQ(map(2, "vlan 10", err), -1);
    EXPECT_STREQ(err.text, "VLAN 10 is not created");
    make_vlan("vlan 10");
    EXPECT_EQ(map(2, "vlan 10", err), 9) << err.text;
    // The check takes the slot index, so 9 stands for VLAN 10. It answers 1 here and -1 further
    // down, once no instance holds the VLAN.
    EXPECT_EQ(ZEXconfig_msti_vlan_already_added_check(9, candidate()), 1);
    EXPECT_EQ(ZEXconfig_msti_vlans_search(&instance(2).vlans, "vlan 10", candidate(), nullptr), 9);
    EXPECT_EQ(ZEXconfig_msti_vlans_search(&instance(3).vlans, "vlan 10", candidate(), nullptr), -1);
    EXPECT_EQ(map(3, "vlan 10", err), -1);
    EXPECT_STREQ(err.text, "VLAN 10 is already in instance 2");
    // Mapping a VLAN again to the instance that already holds it is refused too, unlike creating
    // an existing entry of the VLAN table, which just returns its slot.
    EXPECT_EQ(map(2, "vlan 10", err), -1);
    EXPECT_STREQ(err.text, "VLAN 10 is already in instance 2");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_msti_vlans_alloc(&instance(3).vlans, "vlan 10", candidate(), &err), -1);
    EXPECT_NE(captured().find("VLAN 10 is already in 'instance 2'"), std::string::npos) << captured();
    // Moving a VLAN: remove it from its instance first.
    err = {};
    // Removal works on the record of one instance. Instance 3 has its own inactive record for VLAN
    // 10, so nothing happens to the mapping in instance 2.
    EXPECT_EQ(ZEXconfig_msti_vlan_default(&instance(3).vlans.vlan[9], candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "VLAN 10 is not active, nothing to do");
    EXPECT_EQ(ZEXconfig_msti_vlan_default(&instance(2).vlans.vlan[9], candidate(), &err, 0), 0) << err.text;
    // Removal resets the record but must keep its id and parent: the key is written from the id,
    // and the record remains part of the same table for later use.
    EXPECT_EQ(instance(2).vlans.vlan[9].vid, 10u);
    EXPECT_EQ(instance(2).vlans.vlan[9].hdr.parent, &instance(2).vlans);
    EXPECT_EQ(ZEXconfig_msti_vlan_already_added_check(9, candidate()), -1);
    EXPECT_EQ(map(3, "vlan 10", err), 9) << err.text;
    // VLAN 11 was never created, yet alloc returns its slot: it rejects a VLAN mapped elsewhere
    // but leaves the existence test to create.
    EXPECT_EQ(ZEXconfig_msti_vlans_alloc(&instance(4).vlans, "vlan 11", candidate(), &err), 10);
    // Another record type is refused with the placeholder only.
    EXPECT_EQ(ZEXconfig_msti_vlan_default(&instance(3).vlans, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "internal error");
}

TEST_F(MstTest, VlanKeysAreProgrammingErrorsOutsideTheTable) {
    ZEXobject_error_description err{};
    // VLAN 4094 is the last valid id and fills the last slot, 4093, so 4095 in the table below is
    // the first one past the end.
    make_vlan("vlan 4094");
    EXPECT_EQ(map(1, "vlan 4094", err), 4093) << err.text;
    struct Case {
        const char *key, *log;
    } const cases[] = {{"vlan 4095", "OUT_OF_RANGE"}, {"vlan 0", "OUT_OF_RANGE"}, {"vlan x", "IS_NE check failed"}};
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(map(1, c.key, err), -1) << c.key;
        EXPECT_STREQ(err.text, "internal error") << c.key;
        EXPECT_NE(captured().find(c.log), std::string::npos) << c.key << captured();
        // Search and alloc refuse the same keys, here also without an error record to write to.
        EXPECT_EQ(ZEXconfig_msti_vlans_search(&instance(1).vlans, c.key, candidate(), nullptr), -1);
        EXPECT_EQ(ZEXconfig_msti_vlans_alloc(&instance(1).vlans, c.key, candidate(), nullptr), -1);
    }
    ZEXconfig_msti_vlan_t &v = instance(1).vlans.vlan[5];
    // A refused name must not leave a half-changed record: index 5 keeps id 6.
    EXPECT_EQ(ZEXconfig_msti_vlan_name_set(&v, "vlan 5000"), -1);
    EXPECT_EQ(v.vid, 6u);
}

TEST_F(MstTest, LoadCopySaveRoundTrip) {
    // The timers have to fit together: 2 * 20 - 1 = 39 >= 30 >= 2 * (3 + 1) = 8. A max age of 30
    // would break the relation with the initial forward time of 15. The two VLANs are listed
    // because the instances map them.
    const std::string text = R"({"vlans":{"vlan 10":{},"vlan 20":{}},
        "spanning-tree":{"enable":false,"mode":"mst",
          "stp":{"hello-time":3,"forward-time":20,"max-age":30,"bpdu-mode":"filtering","priority":"4096","pathcost-method":"long"},
          "mst":{"name":"region1","revision":2,"max-hops":10,
            "instances":{"instance 2":{"priority":"8192","vlans":{"vlan 10":{}}},"instance 15":{"vlans":{"vlan 20":{}}}}}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    EXPECT_EQ(st().enable, 0);
    EXPECT_EQ(st().mode, 2u);
    EXPECT_EQ(stp().priority, 4096u);
    EXPECT_EQ(stp().pathcost_method, 1u);
    EXPECT_STREQ(mst().name, "region1");
    EXPECT_EQ(instance(2).priority, 8192u);
    EXPECT_TRUE(instance(2).vlans.vlan[9].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(instance(15).vlans.vlan[19].hdr.obj_flags & ZEXobject_flag_active);
    const std::string saved = save(candidate());
    // Looks for fragments rather than the whole text. Priorities are saved as quoted names while
    // hello-time stays a plain number, and fields left at their initial value, such as the
    // priority of instance 15, need not appear.
    for (const char *key : {R"("mode":"mst")", R"("priority":"4096")", R"("pathcost-method":"long")", R"("name":"region1")",
                            R"("instance 2":{"priority":"8192","vlans":{"vlan 10":{}}})", R"("vlan 20":{})", R"("hello-time":3)"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
    // Loading the saved text into a fresh root and saving again must give the same text, which
    // would expose a field lost or altered on either way.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), saved), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    // After a copy the parent links must lead into the running tree. A link still pointing into
    // the candidate would keep the two roots tied together although their saved texts match.
    EXPECT_EQ(running()->spanning_tree.mst.instances.instance[1].vlans.hdr.parent, &running()->spanning_tree.mst.instances.instance[1]);
    // An instance outside 1-15 does not load.
    zex::test::reset_root(temporary());
    EXPECT_NE(load(temporary(), R"({"spanning-tree":{"mst":{"instances":{"instance 16":{}}}}})"), 0);
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
}

}  // namespace
