// Interface backup: the slave rules of a port's or port-channel's backup
// node, the resets and a round trip of a port backup.
#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// The tests write VLANs straight into a port's backup node and then set the slave by attribute
// name, so that the slave check runs against the VLANs already there. The result is the check's
// return code, and its message is read through `text()`. The order matters: VLANs first, slave
// second, since an overlap is judged when the slave is set.
class BackupTest : public zex::test::LogicalTest {
protected:
    // Counts from 0 while names count from 1: `port(0)` is gigabitethernet 1/0/1, and the slave
    // "gigabitethernet 1/0/2" is `port(1)`.
    ZEXconfig_interfaces_port_t *port(int i) { return ifs().ports.ports[i]; }
    ZEXconfig_interfaces_backup_t &backup(int i) { return port(i)->backup_node; }
    void SetUp() override {
        LogicalTest::SetUp();
        // A backup master has to be a switched port, so the first four are made switchports. The
        // mode rule has a test of its own that changes this.
        for (int i = 0; i < 4; ++i) port(i)->port_mode = ZEXconfig_port_mode_switchport;
        global_stp() = 0;  // spanning tree starts on; these rules are shown without it
    }
    int slave(int master, const char *name) { return set(&backup(master), "iface", name); }
    // Parses directly into the node without running the attribute's check, so a test can prepare
    // overlapping ranges and have only the slave setting refused.
    void vlans(int master, const char *text) { ASSERT_EQ(ZEXconfig_bf_vlans_parse_refattr(&backup(master).vlans, text), 0) << text; }
    // Reaches the global switch as the first byte after the object header. It returns a reference,
    // so a test turns spanning tree on and off by assignment.
    uint8_t &global_stp() { return reinterpret_cast<uint8_t *>(&candidate()->spanning_tree)[sizeof(ZEXobject_header_t)]; }
    static std::string vlan_text(const char *text) {
        ZEXconfig_bf_vlans_t v{};
        // A zeroed field has a count of 0, so the count is set before the parse, as it already is
        // in a port's own node.
        v.cnt = ZEXCONFIG_BF_VLANS_CNT;
        EXPECT_EQ(ZEXconfig_bf_vlans_parse_refattr(&v, text), 0);
        char buf[560];
        ZEXconfig_bf_vlan_stringize(&v, buf, sizeof buf, ',');
        return buf;
    }
};

TEST_F(BackupTest, FreshNodesAndResets) {
    const ZEXconfig_interfaces_global_backup_t &g = ifs().global_backup_node;
    EXPECT_TRUE(g.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(g.mac_per_second, 400u);
    EXPECT_EQ(g.mac_duplicate, 1u);
    ZEXconfig_interfaces_backup_t &b = backup(0);
    EXPECT_EQ(b.hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_backup));
    EXPECT_EQ(b.hdr.parent, port(0));
    EXPECT_EQ(b.vlans.cnt, 4094);
    EXPECT_FALSE(ZEXconfig_iface_desc_is_valid(&b.iface));

    // Both attributes are given values first, so that the reset has something to clear.
    b.iface = desc_of("gigabitethernet 1/0/2");
    vlans(0, "vlan 5");
    EXPECT_EQ(ZEXconfig_interfaces_backup_default(&b, candidate(), &err), 0);
    EXPECT_FALSE(ZEXconfig_iface_desc_is_valid(&b.iface));
    EXPECT_EQ(ZEXconfig_bf_vlan_count(&b.vlans), 0u);
    // The reset empties the values but must keep the link to the port that owns the node.
    EXPECT_EQ(b.hdr.parent, port(0));
    ifs().global_backup_node.mac_per_second = 9;
    EXPECT_EQ(ZEXconfig_interfaces_global_backup_default(&ifs().global_backup_node, candidate(), &err), 0);
    EXPECT_EQ(ifs().global_backup_node.mac_per_second, 400u);
    // Each reset is handed the other kind of node and has to refuse it with -1.
    EXPECT_EQ(ZEXconfig_interfaces_backup_default(&ifs().global_backup_node, candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_interfaces_global_backup_default(&b, candidate(), &err), -1);
}

TEST_F(BackupTest, MasterMustBeSwitchedAndOnTheSlaveUnit) {
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/1"), -1);
    EXPECT_EQ(text(), "check 'backup': slave interface gigabitethernet 1/0/1 can not be the same as master");
    port(0)->port_mode = ZEXconfig_port_mode_routerport;
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/2"), -1);
    ZEXobject_error_description hint{};
    // The expected ending is built with the program's own helper for the two modes allowed. The
    // later search for ", set mode " makes sure that this helper did add something, as an empty
    // hint would weaken the comparison.
    ZEXconfig_error_description_add_port_mode(&hint, ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid);
    EXPECT_EQ(text(), std::string("Can not enable dual homing on interface gigabitethernet 1/0/1") + hint.text);
    EXPECT_NE(std::string(hint.text).find(", set mode "), std::string::npos) << hint.text;
    port(0)->port_mode = ZEXconfig_port_mode_hybrid;
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/2"), 0) << text();
    // A slave on another cluster unit.
    EXPECT_EQ(slave(0, "gigabitethernet 2/0/2"), -1);
    // The first number of a name is the unit: the master is on unit 1 and the slave on unit 2.
    EXPECT_EQ(text(),
              "check gigabitethernet 1/0/1 backup interface: can't set the interface gigabitethernet 2/0/2, dual homing pair with the "
              "another unit is not allowed");
    // Clearing always passes.
    EXPECT_EQ(ZEXconfig_check_interfaces_backup_iface(candidate(), &backup(0), nullptr, 0, &err), 0);
}

TEST_F(BackupTest, GlobalSpanningTreeNeedsTheMasterStpDisabled) {
    global_stp() = 1;
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/2"), -1);
    EXPECT_EQ(text(), "check 'backup': master interface 'gi 1/0/1' has enabled STP");
    // There are two ways past the refusal: spanning tree disabled on the master port, as here, or
    // globally off with the port's own setting left on, as in the last step.
    port(0)->stp.disable = 1;
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/2"), 0) << text();
    global_stp() = 0;
    port(0)->stp.disable = 0;
    EXPECT_EQ(slave(0, "gigabitethernet 1/0/2"), 0) << text();
}

TEST_F(BackupTest, OverlappingVlansConflictWithOtherPairs) {
    vlans(0, "vlan 10-20");
    ASSERT_EQ(slave(0, "gigabitethernet 1/0/2"), 0) << text();  // port 1 protected by port 2
    // Shares VLANs 15 to 20 with the first pair's 10-20. The refusals below name only this common
    // part, not either full range.
    vlans(2, "vlan 15-30");
    EXPECT_EQ(slave(2, "gigabitethernet 1/0/2"), -1);
    EXPECT_EQ(text(), "check 'backup': slave interface gigabitethernet 1/0/2 has already used in conjunction with master interface "
                      "gigabitethernet 1/0/1 (intersect vlans: " + vlan_text("vlan 15-20") + ")");
    // Port 1 is already a master for those VLANs, so it cannot serve as a slave for them as well.
    EXPECT_EQ(slave(2, "gigabitethernet 1/0/1"), -1);
    EXPECT_EQ(text(), "check 'backup': slave interface gigabitethernet 1/0/1 has already used as master interface (intersect vlans: " +
                          vlan_text("vlan 15-20") + ")");
    // The remaining case: port 2, already a slave of port 1, tries to become a master. Its single
    // VLAN 12 lies within 10-20 and is the whole intersection.
    vlans(1, "vlan 12");
    EXPECT_EQ(slave(1, "gigabitethernet 1/0/4"), -1);
    EXPECT_EQ(text(), "check 'backup': master interface gigabitethernet 1/0/2 has already used in conjunction with master interface "
                      "gigabitethernet 1/0/1 (intersect vlans: " + vlan_text("vlan 12") + ")");
    // Emptied first so that the field holds exactly 30-40. That range has nothing in common with
    // 10-20, so the same slave can serve both masters.
    ZEXconfig_bf_base_clear_all(&backup(2).vlans);
    vlans(2, "vlan 30-40");
    EXPECT_EQ(slave(2, "gigabitethernet 1/0/2"), 0) << text();
}

TEST_F(BackupTest, PortBackupRoundTrip) {
    const std::string in = R"({"interfaces":{"global-backup":{"preemption":true,"mac-per-second":200},)"
                           R"("ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport",)"
                           R"("backup":{"iface":"gigabitethernet 1/0/2","vlans":"vlan 10-20"}}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    const ZEXconfig_iface_desc_t slave = desc_of("gigabitethernet 1/0/2");
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&backup(0).iface, &slave), 0);
    // Both ends of 10-20 are included, which makes 11 VLANs.
    EXPECT_EQ(ZEXconfig_bf_vlan_count(&backup(0).vlans), 11u);
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << text();
    const std::string saved = save(candidate(), "interfaces");
    // The members come out in the writer's order, not the input's, which gave "preemption" first.
    // The closing brace shows that nothing else is written for this node.
    EXPECT_NE(saved.find(R"("global-backup":{"mac-per-second":200,"preemption":true})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("iface":"gigabitethernet 1/0/2")"), std::string::npos) << saved;
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "interfaces"), saved);
    zex::test::reset_root(temporary());
    // `save` returns only the section's value, so the section name is wrapped round it again to
    // make a text that can be loaded.
    ASSERT_EQ(load(temporary(), "{\"interfaces\":" + saved + "}"), 0) << captured();
    EXPECT_EQ(save(temporary(), "interfaces"), saved);
}

}  // namespace
