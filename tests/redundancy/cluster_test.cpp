// The cluster node: its units, their names and MAC addresses, the rules of
// switching clustering on, the queries, and a clustered configuration that
// loads, validates per unit and saves.
#include <optional>
#include <string>

#include "fixture.hpp"
#include "zex_board.h"
#include "zexconfig/ip.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Uses EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
// in a function with a result. A text that cannot be parsed marks the test as failed, and the
// function still returns.
network_mac_address_t mac(const char *text) {
    network_mac_address_t m;
    network_mac_address_init(&m);
    EXPECT_EQ(network_mac_address_parse(text, &m), 0) << text;
    return m;
}

// The system MAC address for these tests. Unit 1 has to carry it, since the local unit is
// recognised by it.
constexpr const char *kFactory = "02:00:00:00:00:01";

class ClusterTest : public zex::test::RedundancyTest {
public:
    // The table of RulesOfSwitchingClusteringOn changes the configuration through these.
    using BlockTest::candidate;
    using RedundancyTest::add_vrrp;

protected:
    // The base SetUp runs first and the factory address is set after it, before a test loads a
    // configuration that depends on it.
    void SetUp() override {
        RedundancyTest::SetUp();
        network_mac_address_t f = mac(kFactory);
        network_mac_addresses_set_factory_address(&f);
    }
    ZEXconfig_cluster_units_t *units() { return &candidate()->cluster.units; }
    // Creates a unit and gives it its name, which also sets its id and, where it has none, its MAC
    // address from the autoconfiguration list. Gives null when the name is refused, with the
    // reason left in the log or in err.
    ZEXconfig_cluster_unit_t *unit(const char *name) {
        clear();
        const int i = ZEXconfig_cluster_units_create(units(), name, candidate(), &err);
        if (i < 0) return nullptr;
        ZEXconfig_cluster_unit_name_set(units()->units[i], name);
        // The list holds pointers, and a slot without a unit is null. The index from the create
        // call is the unit number minus 1.
        return units()->units[i];
    }
    // A two-unit cluster on bridge 1: unit 1 is this device.
    void two_units(const char *addr1 = "u1 10.0.0.2/24", const char *addr2 = "u2 10.0.0.3/24") {
        // The prefixes "u1" and "u2" in the address keys bind each address to one unit. The MAC
        // address of unit 1 is the factory one, which makes it the local unit. Nothing else is
        // configured, so a test can break one rule at a time from here.
        const std::string text = cat(R"({"bridges":{"bridge 1":{"enable":true}},
            "ip-interfaces":{"ifaces":{"bridge 1":{"static-addrs":{")", addr1, R"(":{},")", addr2, R"(":{}}}}},
            "cluster":{"cluster-interface":"bridge 1","enable":true,
              "units":{"1":{"mac-address":")", kFactory, R"("},"2":{"mac-address":"02:00:00:00:00:02"}}}})");
        // On failure this leaves the helper and not the calling test, which goes on with the test
        // already marked as failed.
        ASSERT_EQ(load(text.c_str()), 0) << captured() << text;
        add_vrrp("bridge 1", 10, true, 1, "10.0.0.1/24");
    }
    // Runs the cluster rules alone, without the rest of the validation.
    int check() {
        clear();
        return ZEXconfig_check_cluster(cfgs(), &err);
    }
};

TEST_F(ClusterTest, UnitsTakeTheSlotOfTheirNumber) {
    // Units are numbered 1 to 4, so 0 and 5 fall just outside. "2x" begins with a valid number and
    // is still refused, unlike the table names of QoS.
    for (const char *bad : {"0", "5", "2x"}) {
        EXPECT_EQ(unit(bad), nullptr) << bad;
        EXPECT_EQ(ZEXconfig_cluster_units_search(units(), bad, candidate(), &err), -1) << bad;
    }
    EXPECT_NE(captured().find("string '2x' has additional symbols: 'x'"), std::string::npos) << captured();
    ZEXconfig_cluster_unit_t *u = unit("3");
    ASSERT_NE(u, nullptr);
    // Unit 3 goes to slot 2 although the slots before it are empty. The list may have gaps, so
    // code that walks it has to step over null entries.
    EXPECT_EQ(units()->units[2], u);
    EXPECT_EQ(units()->units[0], nullptr);
    EXPECT_EQ(u->id, 3u);
    EXPECT_EQ(ZEXconfig_cluster_units_search(units(), "3", candidate(), &err), 2);
    // Alloc refuses a number that is in use. For a free one it gives the slot without filling it,
    // which is why unit 1 does not show up among the names below.
    EXPECT_EQ(ZEXconfig_cluster_units_alloc(units(), "3", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_cluster_units_alloc(units(), "1", candidate(), &err), 0);
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_cluster_units_names_get(candidate(), units(), "", &buf, &size, &used), 0);
    // The text is built from the length in used and does not rely on a terminating zero. The
    // buffer is allocated by the call and freed here.
    EXPECT_EQ(std::string(buf ? buf : "", used).find('3'), 0u);
    EXPECT_EQ(std::string(buf ? buf : "", used).find('1'), std::string::npos);
    free(buf);
    // This lookup takes the unit number, while the clear below takes the slot, so 3 and 2 refer to
    // the same unit.
    EXPECT_EQ(ZEXconfig_cluster_units_get_unit(units(), 3), u);
    EXPECT_EQ(ZEXconfig_cluster_units_get_unit(units(), 5), nullptr);
    EXPECT_EQ(ZEXconfig_cluster_units_clear(units(), 2), 0);
    EXPECT_EQ(units()->units[2], nullptr);
    // Clearing an empty slot is an error. The pointer u must not be used once the first clear has
    // removed the unit.
    EXPECT_EQ(ZEXconfig_cluster_units_clear(units(), 2), -1);
    // Starts at 9 so that a count of 0 has to come from the call.
    uint32_t n = 9;
    EXPECT_EQ(ZEXconfig_cluster_units_count_get(candidate(), &n), 0);
    EXPECT_EQ(n, 0u);
}

TEST_F(ClusterTest, UnitMacFromTheAutoconfigurationList) {
    // Moves the absolute paths used below under a temporary directory, and has to be in place
    // before the unit is created, because that is when the list is read.
    zex::test::TempPrefix tmp;
    std::filesystem::create_directories(tmp.path("/mnt/config/etc/config/zex/cluster-autoconfig"));
    // Each line gives a unit number and its address. Unit 2 has two lines, and the first one
    // counts.
    zex::test::write_file(tmp.path(ZEXCONFIG_CLUSTER_MACS_FILE), "1|02:00:00:00:00:11\n2|02:00:00:00:00:22\n2|02:00:00:00:00:99\n");
    ZEXconfig_cluster_unit_t *two = unit("2");
    ASSERT_NE(two, nullptr);
    network_mac_address_t got;
    memcpy(&got, &two->mac_address, sizeof got);
    network_mac_address_t want = mac("02:00:00:00:00:22");
    EXPECT_EQ(network_mac_addresses_cmp(&got, &want), 0) << network_mac_address_stringize_static(&got);
    // A unit whose MAC is set keeps it.
    ZEXconfig_cluster_unit_t *one = unit("1");
    ASSERT_NE(one, nullptr);
    network_mac_address_t own = mac("02:00:00:00:00:77");
    memcpy(&one->mac_address, &own, sizeof own);
    // Naming the unit again runs the lookup again. The list offers the address ending in 11 for
    // unit 1, and the one ending in 77 has to survive.
    ZEXconfig_cluster_unit_name_set(one, "1");
    memcpy(&got, &one->mac_address, sizeof got);
    EXPECT_EQ(network_mac_addresses_cmp(&got, &own), 0);
    // No line for the unit leaves it without MAC.
    ZEXconfig_cluster_unit_t *three = unit("3");
    ASSERT_NE(three, nullptr);
    memcpy(&got, &three->mac_address, sizeof got);
    EXPECT_FALSE(network_mac_address_is_valid(&got));
}

TEST_F(ClusterTest, MacAddressCheck) {
    ZEXconfig_cluster_unit_t *one = unit("1");
    ZEXconfig_cluster_unit_t *three = unit("3");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    // Unit 1 takes the address ending in 05, so that offering the same one to unit 3 is a
    // conflict.
    network_mac_address_t m = mac("02:00:00:00:00:05");
    memcpy(&one->mac_address, &m, sizeof m);
    // The broadcast address also has the multicast bit set in its first byte, so it has to be
    // tested before multicast to get its own message. An empty message marks the address that is
    // accepted.
    struct Case {
        const char *mac;
        const char *msg;
    } cases[] = {
        {"ff:ff:ff:ff:ff:ff", "check 'mac-address': mac address is broadcast"},
        {"01:00:5e:00:00:01", "check 'mac-address': mac address is multicast"},
        {"00:00:00:00:00:00", "check 'mac-address': mac address is null"},
        {"02:00:00:00:00:05", "check 'mac-address': unit 1 is already using this mac address!"},
        {"02:00:00:00:00:06", ""},
    };
    for (const Case &c : cases) {
        // The reason replaces what the record held.
        snprintf(err.text, sizeof err.text, "%s", "earlier text");
        network_mac_address_t v = mac(c.mac);
        // The address is passed as a value and not yet stored in unit 3, so the cases do not
        // affect one another.
        EXPECT_EQ(ZEXconfig_check_cluster_unit_mac_address(candidate(), three, &v, sizeof v, &err), c.msg[0] ? -1 : 0) << c.mac;
        if (c.msg[0]) {
            EXPECT_STREQ(text(), c.msg);
        }
        clear();
    }
    // A unit is not compared with itself.
    EXPECT_EQ(ZEXconfig_check_cluster_unit_mac_address(candidate(), one, &m, sizeof m, &err), 0) << text();
    // The size has to be that of the whole address structure. The 6 bytes of a bare MAC address
    // are refused.
    EXPECT_EQ(ZEXconfig_check_cluster_unit_mac_address(candidate(), one, &m, 6, &err), -1);
    EXPECT_STREQ(text(), "check 'mac-address': value has wrong size");
}

TEST_F(ClusterTest, InterfaceMustBeABridge) {
    const ZEXconfig_iface_desc_t port = zex::test::desc_of("gigabitethernet 1/0/1");
    // The 9 is the size of an interface descriptor in bytes.
    EXPECT_EQ(ZEXconfig_check_cluster_cluster_interface(candidate(), &candidate()->cluster, &port, 9, &err), -1);
    EXPECT_STREQ(text(), "check 'cluster': only bridge is supported as a cluster-interface");
    const ZEXconfig_iface_desc_t bridge = zex::test::desc_of("bridge 4");
    clear();
    // Nothing in this test creates bridge 4. This check judges the kind of interface, and whether
    // the bridge exists is left to ZEXconfig_check_cluster.
    EXPECT_EQ(ZEXconfig_check_cluster_cluster_interface(candidate(), &candidate()->cluster, &bridge, 9, &err), 0);
}

TEST_F(ClusterTest, SwitchedOffPassesWhateverIsConfigured) {
    // There is no "enable" here, and the rest would fail several rules if there were: bridge 9 is
    // not created, unit 1 is absent and unit 2 has no MAC address. This lets a user build up a
    // cluster step by step before switching it on.
    ASSERT_EQ(load(R"({"cluster":{"cluster-interface":"bridge 9","units":{"2":{}}}})"), 0) << captured();
    EXPECT_EQ(check(), 0) << text();
}

TEST_F(ClusterTest, AValidTwoUnitClusterPasses) {
    two_units();
    EXPECT_EQ(check(), 0) << text();
    EXPECT_EQ(*ZEXconfig_get_active_units_set(candidate()), 0x07);
}

// Each case takes the valid cluster of two_units() and breaks one rule, so the message shows which
// rule answered.
TEST_F(ClusterTest, RulesOfSwitchingClusteringOn) {
    struct Case {
        const char *what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument. That is why the fixture makes candidate() and add_vrrp() public.
        void (*change)(ClusterTest &);
        const char *msg;
    } cases[] = {
        {"no interface", [](ClusterTest &t) { memcpy(t.candidate()->cluster.cluster_interface, &ZEXconfig_iface_desc_none, 9); },
         "check 'cluster': can not enable cluster, set cluster-interface first"},
        {"no local unit", [](ClusterTest &t) { t.candidate()->cluster.units.units[0]->hdr.obj_flags = 0; },
         "check 'cluster': can not enable cluster, local unit is not exist, create unit 1"},
        {"foreign MAC", [](ClusterTest &t) {
             // A well-formed address that differs from the factory one, so the local unit no
             // longer matches the device.
             network_mac_address_t m = mac("02:00:00:00:00:42");
             memcpy(&t.candidate()->cluster.units.units[0]->mac_address, &m, sizeof m);
         },
         "check 'cluster': can not enable cluster, local unit mac-address is not equal with system mac"},
        {"unit without MAC", [](ClusterTest &t) {
             // An address that is initialised and not set counts as missing. Unit 2 is used
             // because unit 1 would run into the rule on the system address.
             network_mac_address_t m;
             network_mac_address_init(&m);
             memcpy(&t.candidate()->cluster.units.units[1]->mac_address, &m, sizeof m);
         },
         "check 'cluster': can not enable cluster, specify the mac address for unit 2!"},
        {"bridge off", [](ClusterTest &t) { t.candidate()->bridges.element[0].enable = 0; },
         "check 'cluster': 'bridge 1' is disabled"},
        {"bridge in a VRF", [](ClusterTest &t) { snprintf(t.candidate()->bridges.element[0].vrf, 32, "%s", "red"); },
         "check 'cluster': cluster-interface 'bridge 1' supported only in default VRF"},
        {"second VRRP", [](ClusterTest &t) { t.add_vrrp("bridge 1", 11, true, 2, "10.0.0.5/24"); },
         "check 'cluster': cannot set more than one VRRP on cluster-interface 'bridge 1'"},
        {"VRRP off", [](ClusterTest &t) {
             // The VRRP list is stored in the IP settings under another type and is viewed here as
             // ZEXconfig_vrrps_t. Element 0 is the VRRP that two_units() added.
             reinterpret_cast<ZEXconfig_vrrps_t *>(&t.candidate()->ip_interfaces.vrrps)->element[0]->enable = 0; },
         "check 'cluster': enable VRRP on cluster-interface 'bridge 1' first"},
        {"VRRP without group", [](ClusterTest &t) {
             reinterpret_cast<ZEXconfig_vrrps_t *>(&t.candidate()->ip_interfaces.vrrps)->element[0]->group = 0;
         },
         "check 'cluster': configure VRRP group on cluster-interface 'bridge 1' first"},
        {"bridge not created", [](ClusterTest &t) {
             // The descriptor is valid and of the right kind, so the case gets past the check for
             // a missing interface and fails on the absent bridge.
             const ZEXconfig_iface_desc_t d = zex::test::desc_of("bridge 7");
             memcpy(t.candidate()->cluster.cluster_interface, &d, sizeof d);
         },
         "check 'cluster': 'bridge 7' is not created"},
        {"no VRRP", [](ClusterTest &t) {
             // Clearing the flags makes the VRRP count as absent while its memory stays in the
             // list. The same is done to unit 1 in the case without a local unit.
             reinterpret_cast<ZEXconfig_vrrps_t *>(&t.candidate()->ip_interfaces.vrrps)->element[0]->hdr.obj_flags = 0;
         },
         "check 'cluster': configure VRRP on cluster-interface 'bridge 1' first"},
        {"IPv6 on", [](ClusterTest &t) {
             // The lambda returns nothing, so ASSERT may be used in it. It ends the lambda before
             // a null pointer is followed.
             ZEXconfig_ip_iface_t *ip = nullptr;
             ASSERT_EQ(ZEXconfig_cluster_interface_ip_iface_get(t.candidate(), &ip), 0);
             ip->ipv6_enable = 1;
         },
         "check 'cluster': disable IPv6 on cluster-interface 'bridge 1' first"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Googletest calls these two once for the whole test, so the loop calls them itself to
        // give each case a new candidate. TearDown comes first, which leaves the last SetUp to be
        // paired with the TearDown that googletest runs at the end.
        TearDown();
        SetUp();
        two_units();
        // The change is made after loading and directly in the candidate, so the loader has no
        // chance to refuse it first.
        c.change(*this);
        EXPECT_EQ(check(), -1);
        EXPECT_STREQ(text(), c.msg);
    }
}

TEST_F(ClusterTest, UnitAddressRules) {
    struct Case {
        const char *a1, *a2, *msg;
    } cases[] = {
        {"u1 10.0.0.1/24", "u2 10.0.0.3/24", "check 'cluster': 'bridge 1' and 'vrrp 10' cannot have the same IP address"},
        {"u1 10.0.0.2/24", "u2 10.0.0.2/24", "check 'cluster': 'ip address' on interface 'bridge 1' is equal between units"},
        {"u1 10.0.1.2/24", "u2 10.0.0.3/24",
         "check 'cluster': 'ip address' and 'vrrp ip' on interface 'bridge 1' has different subnets"},
        {"u1 10.0.0.2/24", "u2 10.0.0.3/25",
         "check 'cluster': 'ip address' on interface 'bridge 1' has different subnets between units"},
        {"10.0.0.2/24", "u2 10.0.0.3/24",
         "check 'cluster': first set only one 'ip address' individually per each unit on interface 'bridge 1'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a1);
        TearDown();
        SetUp();
        two_units(c.a1, c.a2);
        EXPECT_EQ(check(), -1);
        EXPECT_STREQ(text(), c.msg);
    }
}

TEST_F(ClusterTest, SingleUnitIsNotComparedWithOthers) {
    ASSERT_EQ(load(cat(R"({"bridges":{"bridge 1":{"enable":true}},
        "ip-interfaces":{"ifaces":{"bridge 1":{"static-addrs":{"u1 192.0.2.9/24":{}}}}},
        "cluster":{"cluster-interface":"bridge 1","enable":true,"units":{"1":{"mac-address":")",
                                 kFactory, R"("}}}})")
                       .c_str()),
              0)
        << captured();
    add_vrrp("bridge 1", 10, true, 1, "10.0.0.1/24");
    EXPECT_EQ(check(), 0) << text();
}

TEST_F(ClusterTest, Queries) {
    network_ip_prefix_t p;
    network_ip_address_t a;
    uint32_t v = 0;
    // No cluster interface: nothing answers.
    EXPECT_EQ(ZEXconfig_cluster_interface_vrrp_vrid_get(candidate(), &v), -1);
    EXPECT_EQ(ZEXconfig_cluster_interface_subnet_get(candidate(), &p), -1);
    EXPECT_EQ(ZEXconfig_cluster_interface_local_unit_ip_address_get(candidate(), &a), -1);
    // The text queries give an empty string and not null when there is no answer, so the result
    // can be printed without a test.
    EXPECT_STREQ(ZEXconfig_cluster_interface_vrrp_vip_get(candidate()), "");

    two_units();
    EXPECT_EQ(ZEXconfig_cluster_interface_vrrp_vrid_get(candidate(), &v), 0);
    EXPECT_EQ(v, 10u);
    EXPECT_EQ(ZEXconfig_cluster_interface_vrrp_group_get(candidate(), &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_cluster_interface_vrrp_vip_get(candidate()), "10.0.0.1");
    ASSERT_EQ(ZEXconfig_cluster_interface_subnet_get(candidate(), &p), 0);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "10.0.0.0/24");
    ASSERT_EQ(ZEXconfig_cluster_interface_local_unit_prefix_get(candidate(), &p), 0);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "10.0.0.2/24");
    network_ip_address_t remote[3];
    // The count has to equal the number of remote units, here 1. Asking for 2 is an error and does
    // not give a shorter list.
    ASSERT_EQ(ZEXconfig_cluster_interface_remote_units_ip_addresses_get(candidate(), remote, 1), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&remote[0]), "10.0.0.3");
    EXPECT_EQ(ZEXconfig_cluster_interface_remote_units_ip_addresses_get(candidate(), remote, 2), -1);
    EXPECT_EQ(ZEXconfig_cluster_interface_remote_units_ip_addresses_get(candidate(), remote, 4), -1);
    EXPECT_STREQ(ZEXconfig_cluster_interface_vrf_instance_get(candidate()), "");
    // Gives the number of the unit, counted from 1, and not its slot. It fails once unit 1 is
    // inactive, even though its address is still in memory.
    EXPECT_EQ(ZEXconfig_cluster_units_get_unit_with_factory_mac(units()), 1);
    units()->units[0]->hdr.obj_flags = 0;
    EXPECT_EQ(ZEXconfig_cluster_units_get_unit_with_factory_mac(units()), -1);
    // Puts unit 1 back, since the queries on the local unit further down depend on it.
    units()->units[0]->hdr.obj_flags = ZEXobject_flag_active;

    // Without a VRRP group the VRRP queries fail, the unit queries answer.
    reinterpret_cast<ZEXconfig_vrrps_t *>(&candidate()->ip_interfaces.vrrps)->element[0]->hdr.obj_flags = 0;
    // Clears the log, so that the entry about the missing VRRP comes from the next call and not
    // from the failed queries above.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_cluster_interface_vrrp_vrid_get(candidate(), &v), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: vrrp"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_cluster_interface_local_unit_ip_address_get(candidate(), &a), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "10.0.0.2");

    // Units 1 and 3 count as two, whatever "enable" says.
    candidate()->cluster.enable = 0;
    // Unit 2 becomes inactive and keeps its slot, so the count has to go by the active flag and
    // not by pointers that are set. Unit 3 is then added, which leaves units 1 and 3.
    units()->units[1]->hdr.obj_flags = 0;
    ASSERT_NE(unit("3"), nullptr);
    EXPECT_EQ(ZEXconfig_cluster_units_count_get(candidate(), &v), 0);
    EXPECT_EQ(v, 2u);
}

TEST_F(ClusterTest, FirmwareFileName) {
    // The board type depends on where the test runs, so the expected names are built from it.
    const std::string board = factory_settings_get_board_type_str();
    EXPECT_EQ(std::string(ZEXconfig_cluster_get_tftp_firmware_path(1)), board + "-active-firmware");
    EXPECT_EQ(std::string(ZEXconfig_cluster_get_tftp_firmware_path(0)), board + "-notactive-firmware");
}

TEST_F(ClusterTest, ClusteredConfigurationLoadsValidatesAndSaves) {
    two_units();
    // This load adds to the cluster made above and does not replace it. The first number of the
    // port name is the unit, so 2/0/1 belongs to unit 2, and its address carries the matching "u2"
    // prefix.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport","description":"common"},
        "gigabitethernet 2/0/1":{"port-mode":"routerport","description":"on unit 2"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 2/0/1":{"static-addrs":{"u2 10.9.0.1/24":{}}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    // A rule of a unit's element is refused for that unit.
    ZEXconfig_tracking_condition_t *c = condition("track 1 interface gigabitethernet 2/0/1 vrf 1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ZEXconfig_tracking_conditions_element_unit_get(conditions(), 0), 2);
    // Track 1 has to exist before the configuration can validate with a condition that refers to
    // it.
    zex::test::add_tracks(candidate(), {1});
    c->interface = zex::test::desc_of("gigabitethernet 2/0/1");
    EXPECT_EQ(validate(), 0) << text();
    // The port now follows the same track that watches it. When the port goes down the track would
    // shut it down, and it could not come up again, so validation refuses the pair.
    candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&c->interface)]->track_id = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'track 1': the selected interface is set to shutdown by the same track");
    // Takes the port off the track again, since the configuration saved below also has to pass
    // when it is loaded.
    candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&c->interface)]->track_id = 0xFFFFFFFFu;

    zex::test::TempPrefix tmp;
    const std::string path = tmp.path("/saved.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), path.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0) << captured();
    const std::string saved = zex::test::read_file(path);
    // The candidate is emptied between saving and loading, so what the checks below find can only
    // come from the file.
    zex::test::reset_root(candidate());
    clear();
    ASSERT_EQ(ZEXconfig_load(cfgs(), path.c_str(), ZEXCONFIG_CANDIDATE, 1, &err), 0) << text() << captured();
    // The units, their addresses and the unit's condition came back.
    EXPECT_EQ(candidate()->cluster.enable, 1);
    ASSERT_NE(units()->units[1], nullptr);
    EXPECT_EQ(units()->units[1]->id, 2u);
    network_ip_address_t remote;
    ASSERT_EQ(ZEXconfig_cluster_interface_remote_units_ip_addresses_get(candidate(), &remote, 1), 0);
    // This answer needs the units, their MAC addresses and the addresses bound to them, so it
    // covers several parts of the reload at once.
    EXPECT_STREQ(network_ip_stringize_address_static(&remote), "10.0.0.3");
    const int cond = ZEXconfig_tracking_conditions_search(conditions(), "track 1 interface gigabitethernet 2/0/1 vrf 1",
                                                          candidate(), &err);
    // The slot of the condition may differ after the reload, so it is looked up by name before its
    // unit is asked for.
    ASSERT_GE(cond, 0);
    EXPECT_EQ(ZEXconfig_tracking_conditions_element_unit_get(conditions(), static_cast<uint32_t>(cond)), 2);
    const std::string again = tmp.path("/again.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), again.c_str(), ZEXCONFIG_CANDIDATE, nullptr, 1, 0), 0);
    // Saving what was loaded has to give the same file byte for byte, which also covers values
    // that the checks above do not look at.
    EXPECT_EQ(zex::test::read_file(again), saved);
}

}  // namespace
