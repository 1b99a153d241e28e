// Security zones: reserved names, the full list, names listing, the usage
// scan with every user named, removal and the VRF check.
#include "fixture.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::SecurityTest;

// Tests which zone names may be created, how zones are listed and loaded, and when a zone may be
// removed or moved to another VRF. Removal and VRF changes first scan the candidate for users of
// the zone, such as pairs, tunnels, ports and bridges, and refuse with one line for each user
// found. Tests put users in place by loading JSON or by writing the zone's name into an interface
// record. They compare the complete text, so the order of the scan is part of what is checked.
TEST_F(SecurityTest, ReservedZoneNamesAreRefused) {
    // Besides "self" and "any", the word "all" is reserved along with its beginnings "al", "a" and
    // the empty name. Longer names that merely start that way, such as "allow" and "al1", are
    // accepted below, and so are other spellings in case such as "Any".
    for (const char *name : {"self", "any", "all", "al", "a", ""}) {
        clear_err();
        EXPECT_EQ(ZEXconfig_security_zones_create(&sec().zones, name, candidate(), &err), -1) << name;
        EXPECT_EQ(text(), zex::test::cat("name '", name, "' is reserved, you can not use it as zone name"));
    }
    for (const char *name : {"allow", "Any", "SELF", "company", "myself", "al1"}) {
        clear_err();
        EXPECT_GE(zone(name), 0) << name << ": " << text();
    }
    // Slot 0 shows that the refused names before it did not use up any slots.
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "allow", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "any", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "ANY", candidate(), nullptr), -1) << "case matters";
}

TEST_F(SecurityTest, ZoneNameIsCutAndTheListIsFull) {
    // A name of 13 letters is cut to 12 and accepted rather than refused, so two long names can
    // end up the same.
    ASSERT_EQ(zone("abcdefghijklm"), 0);
    EXPECT_STREQ(sec().zones.element[0].name, "abcdefghijkl");
    // The loop starts at 1 because the cut name already holds slot 0; "z1" to "z127" then fill the
    // rest of the 128.
    for (int i = 1; i < ZEXCONFIG_SECURITY_ZONES_CNT; ++i) ASSERT_EQ(zone(zex::test::cat("z", i).c_str()), i);
    // The slot search reports a full list by -1 alone. The message checked below comes from the
    // create call.
    EXPECT_EQ(ZEXconfig_security_zones_alloc(&sec().zones, "x", candidate()), -1);
    EXPECT_EQ(zone("last"), -1);
    EXPECT_EQ(text(), "Maximum number of security zones: 128, delete some first");
}

TEST_F(SecurityTest, NamesListing) {
    zone("lan");
    zone("wan");
    // "lan" keeps its name and slot but is no longer active, so none of the listings may show it.
    sec().zones.element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    // The selector adds its reserved words in front of the real zone names. "any self" adds both,
    // "self" adds one, and null and the empty string add none.
    const struct {
        const char *selector;
        const char *want;
    } cases[] = {{"any self", "any self wan "}, {nullptr, "wan "}, {"self", "self wan "}, {"", "wan "}};
    for (const auto &c : cases) {
        // The listing call allocates the buffer itself, starting from null and size 0, and the
        // caller frees it. Each name is followed by a blank, so "wan " has a used length of 4.
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        ASSERT_EQ(ZEXconfig_security_zones_names_get(candidate(), &sec().zones, c.selector, &buf, &size, &used), 0);
        EXPECT_EQ(std::string(buf ? buf : "", used), c.want) << (c.selector ? c.selector : "(null)");
        free(buf);
    }
}

// Every user is listed under the heading, pairs in slot order first, then
// the interfaces; the zone stays.
TEST_F(SecurityTest, RemovalListsEveryUser) {
    const int z = zone("dmz");
    zone("lan");
    ASSERT_GE(pair("dmz lan"), 0);
    ASSERT_GE(pair("lan dmz"), 0);
    // This pair does not name "dmz" and must be missing from the list of users.
    ASSERT_GE(pair("any any"), 0);
    ZEXconfig_interfaces_port_t *port = nullptr;
    ZEXobject_LIST_it it;
    ZEXobject_LIST_it_begin(&it, &candidate()->interfaces.ports, nullptr, nullptr);
    ASSERT_FALSE(ZEXobject_LIST_it_is_end(&it)) << "the fixture has ports";
    port = static_cast<ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
    // The zone is written straight into the port record, because the scan goes by the name stored
    // there.
    snprintf(port->security_zone, sizeof port->security_zone, "dmz");
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it)), &d), 0);
    // The port's name is taken from its descriptor, so the expected text does not depend on which
    // port comes first. It is copied into a string so that later name calls cannot alter it.
    const std::string port_name = ZEXconfig_iface_stringize_desc_static(&d, 0);

    // The refusal is not given at the first user found. The scan runs to the end and collects them
    // all, so an operator sees everything to be undone at once.
    EXPECT_EQ(ZEXconfig_security_zone_default(&sec().zones.element[z], candidate(), &err, 0), -1);
    EXPECT_EQ(text(), zex::test::cat("check 'security-zone': could not remove zone:\n",
                                     "\tit is being used in zone-pair 'dmz lan'\n",
                                     "\tit is being used in zone-pair 'lan dmz'\n",
                                     "\tis being used in interface '", port_name, "'\n"));
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "dmz", candidate(), nullptr), z);

    // The VRF check scans the same users, even for an unchanged value.
    clear_err();
    // The new value is the empty name, its size of 1 being the terminating zero. The zone has no
    // VRF already, and the change is still refused while users exist.
    EXPECT_EQ(ZEXconfig_check_security_zone_vrf_instance(candidate(), &sec().zones.element[z], "", 1, &err), -1);
    EXPECT_EQ(text().rfind("check 'security-zone': could not change vrf:\n", 0), 0u) << text();

    // Once nothing names it, the zone goes and its slot is free again.
    port->security_zone[0] = 0;
    // Initialising the whole pair list drops both pairs that name the zone, without going through
    // their removal one by one.
    ZEXconfig_init_security_zone_pairs(&sec().zone_pairs, &sec());
    clear_err();
    EXPECT_EQ(ZEXconfig_security_zone_default(&sec().zones.element[z], candidate(), &err, 0), 0) << text();
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "dmz", candidate(), nullptr), -1);
    EXPECT_EQ(sec().zones.element[z].name[0], 0);
}

TEST_F(SecurityTest, RemovingAllZonesStopsAtTheFirstUsedOne) {
    ASSERT_EQ(zone("za"), 0);
    ASSERT_EQ(zone("zb"), 1);
    ASSERT_EQ(zone("zc"), 2);
    ASSERT_GE(pair("zb any"), 0);
    // The zones go in slot order. "za" is removed, "zb" is refused because of its pair, and "zc"
    // is not reached. What was removed is not put back, and the remaining zones keep their slots 1
    // and 2.
    EXPECT_EQ(ZEXconfig_security_zones_default(&sec().zones, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "za", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "zb", candidate(), nullptr), 1);
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "zc", candidate(), nullptr), 2);
    // Another list is passed on purpose: the reset has to recognise the type of the node it is
    // given and refuse a foreign one.
    EXPECT_EQ(ZEXconfig_security_zones_default(&sec().zone_pairs, candidate(), &err, 0), -1) << "wrong type id";
}

TEST_F(SecurityTest, ZoneVrfMustExist) {
    vrf("red");
    const int z = zone("lan");
    ZEXconfig_security_zone_t *zr = &sec().zones.element[z];
    // The size counts the terminating zero, hence 4 for "red" and 5 for "blue".
    EXPECT_EQ(ZEXconfig_check_security_zone_vrf_instance(candidate(), zr, "red", 4, &err), 0) << text();
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security_zone_vrf_instance(candidate(), zr, "blue", 5, &err), -1);
    EXPECT_EQ(text(), "check security zone 'lan': VRF 'blue' not exist");
    // Null with size 0 means removing the VRF and is accepted for an unused zone. Null with any
    // other size is contradictory and refused, as the next call shows with 3.
    EXPECT_EQ(ZEXconfig_check_security_zone_vrf_instance(candidate(), zr, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_security_zone_vrf_instance(candidate(), zr, nullptr, 3, &err), -1);
}

TEST_F(SecurityTest, ZonesLoadAndSave) {
    ASSERT_EQ(load(R"({"security":{"zones":{"trusted":{"description":"inside"},"untrusted":{}}}})"), 0)
        << zex::test::captured();
    // Slots follow the order in the JSON, so the second zone lands in slot 1.
    EXPECT_EQ(ZEXconfig_security_zones_search(&sec().zones, "untrusted", candidate(), nullptr), 1);
    EXPECT_EQ(saved("zones"), R"({"trusted":{"description":"inside"},"untrusted":{}})");
    // A reserved name is refused on load too, and it makes the whole load report failure.
    EXPECT_NE(load(R"({"security":{"zones":{"any":{}}}})"), 0);
}

// The VRF deletion guard finds zones and pairs that name a VRF.
TEST_F(SecurityTest, VrfGuardFindsZonesAndPairs) {
    vrf("red");
    ZEXconfig_vrf_user_t u{};
    // With no zone in "red" yet, the count is 0; this is the starting point for the counts of 1
    // below.
    EXPECT_EQ(ZEXconfig_vrf_users_security_zones(candidate(), "red", &u), 0);
    zone("lan", "red");
    EXPECT_EQ(ZEXconfig_vrf_users_security_zones(candidate(), "red", &u), 1);
    EXPECT_STREQ(u.text[0], "lan");
    ASSERT_GE(pair("any any vrf red"), 0) << text();
    // Zones and pairs are counted by separate functions, so "lan", which is also in "red", does
    // not add to the pairs. The user text is the pair's full id, VRF included.
    EXPECT_EQ(ZEXconfig_vrf_users_security_zone_pairs(candidate(), "red", &u), 1);
    EXPECT_STREQ(u.text[0], "any any vrf red");
    const int v = ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr);
    clear_err();
    EXPECT_NE(ZEXconfig_vrf_default(&candidate()->vrfs.element[v], candidate(), &err, 0), 0);
    // Just the zone's part of the message is looked for, as the pair created above names the same
    // VRF.
    EXPECT_NE(text().find("security zone 'lan'"), std::string::npos) << text();
}

}  // namespace

namespace {

using zex::test::SecurityTest;

// The cluster interface's zone must serve it alone: every other user is
// listed, the cluster bridge itself is not, and an unused zone leaves the
// record empty.
TEST_F(SecurityTest, ClusterInterfaceZoneServesItAlone) {
    zone("ha");
    ZEXconfig_bridge_t *b = candidate()->bridges.element;
    // Slots 0 and 2 are activated by hand with slot 1 left out, so the scan has to go on past an
    // unused bridge to find the second user.
    for (int i : {0, 2}) {
        b[i].hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(b[i].security_zone, sizeof b[i].security_zone, "ha");
    }
    ZEXconfig_iface_desc_t first = ZEXconfig_iface_desc_none, third = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_bridge_to_desc(0, &first), 0);
    ASSERT_EQ(ZEXconfig_iface_bridge_to_desc(2, &third), 0);
    const std::string first_name = ZEXconfig_iface_stringize_desc_static(&first, 0);
    const std::string third_name = ZEXconfig_iface_stringize_desc_static(&third, 0);
    // The result is 1 when somebody else uses the zone. The bridge given by its descriptor is left
    // out of the list, so just the third one is named.
    EXPECT_EQ(ZEXconfig_cluster_interface_security_zone_is_used(candidate(), &first, "ha", &err), 1);
    EXPECT_EQ(text(), zex::test::cat("check 'cluster-interface': security zone 'ha' should be used only for '", first_name,
                                     "':\n\tis being used in '", third_name, "'\n"));
    clear_err();
    // This scan has no interface to leave out and lists both bridges. It writes the user lines
    // without a heading, which is for its caller to add.
    EXPECT_EQ(ZEXconfig_security_zone_ifaces_check_allow_change(candidate(), "ha", &err), -1);
    EXPECT_EQ(text(), zex::test::cat("\tis being used in '", first_name, "'\n\tis being used in '", third_name, "'\n"));
    // Emptying the name is enough to end the use; the bridge itself stays active.
    b[2].security_zone[0] = 0;
    clear_err();
    EXPECT_EQ(ZEXconfig_cluster_interface_security_zone_is_used(candidate(), &first, "ha", &err), 0);
    EXPECT_EQ(text(), "");
}

}  // namespace

namespace {

using zex::test::SecurityTest;

// A zone used by a GRE tunnel and a port lists the tunnel first, whatever
// the order of the file.
TEST_F(SecurityTest, TunnelUserIsListedBeforeTheInterface) {
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"security-zone":"dmz"}}},
                       "tunnels":{"gres":{"gre 3":{"security-zone":"dmz"}}},
                       "security":{"zones":{"dmz":{}}}})"),
              0)
        << zex::test::captured();
    const int z = ZEXconfig_security_zones_search(&sec().zones, "dmz", candidate(), nullptr);
    ASSERT_GE(z, 0);
    // The loaded document names the port ahead of the tunnel, so the order expected below must
    // come from the scan.
    EXPECT_EQ(ZEXconfig_security_zone_default(&sec().zones.element[z], candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "check 'security-zone': could not remove zone:\n"
                      "\tis being used in tunnel 'gre 3'\n"
                      "\tis being used in interface 'gigabitethernet 1/0/1'\n");
}

}  // namespace

namespace {

// The tunnel scans read each kind's typed list: inline slots and WireGuard's
// pointer slots take every live tunnel, the VTI scan stops at its first gap.
TEST_F(SecurityTest, TunnelScansOfEveryListKind) {
    ASSERT_EQ(load(R"({"security":{"zones":{"dmz":{}}},
                       "tunnels":{"vtis":{"vti 1":{"security-zone":"dmz"},"vti 2":{"security-zone":"dmz"}},
                                  "wireguards":{"wireguard 1":{"security-zone":"dmz"},"wireguard 2":{"security-zone":"dmz"}},
                                  "pptps":{"pptp 4":{"security-zone":"dmz"}},
                                  "lts":{"lt 2":{"security-zone":"dmz"}}}})"),
              0)
        << zex::test::captured();
    const int z = ZEXconfig_security_zones_search(&sec().zones, "dmz", candidate(), nullptr);
    ASSERT_GE(z, 0);
    EXPECT_EQ(ZEXconfig_security_zone_default(&sec().zones.element[z], candidate(), &err, 0), -1);
    // The order follows the scan and not the document, where the VTIs come first and PPTP after
    // WireGuard. Within one kind the tunnels appear in slot order.
    EXPECT_EQ(text(), "check 'security-zone': could not remove zone:\n"
                      "\tis being used in tunnel 'pptp 4'\n"
                      "\tis being used in tunnel 'lt 2'\n"
                      "\tis being used in tunnel 'vti 1'\n"
                      "\tis being used in tunnel 'vti 2'\n"
                      "\tis being used in tunnel 'wireguard 1'\n"
                      "\tis being used in tunnel 'wireguard 2'\n");
    // A gap before the second VTI and the first WireGuard tunnel.
    auto slot = [](const void *list, size_t offset, size_t i) {
        // A pointer slot is four bytes wide whatever the host. It is copied out with memcpy, which
        // needs no alignment, and widened to a native pointer; on a 64-bit build this works as
        // long as the objects lie below 4 GB.
        uint32_t p;
        memcpy(&p, static_cast<const uint8_t *>(list) + offset + i * 4, 4);
        return reinterpret_cast<ZEXobject_header_t *>(static_cast<uintptr_t>(p));
    };
    auto &t = candidate()->tunnels;
    // The offset of the element array is passed in because each list type has its own header
    // before the slots.
    ZEXobject_header_t *vti = slot(&t.vtis, offsetof(ZEXconfig_tunnels_vtis_t, element), 0);
    ZEXobject_header_t *wg = slot(&t.wireguards, offsetof(ZEXconfig_tunnels_wireguards_t, element), 0);
    ASSERT_TRUE(vti && wg);
    vti->obj_flags &= ~ZEXobject_flag_active;
    wg->obj_flags &= ~ZEXobject_flag_active;
    clear_err();
    EXPECT_EQ(ZEXconfig_security_zone_default(&sec().zones.element[z], candidate(), &err, 0), -1);
    // With slot 0 inactive in both lists, "vti 2" is no longer reported although it still names
    // the zone, whereas "wireguard 2" is. The inline kinds are unaffected.
    EXPECT_EQ(text(), "check 'security-zone': could not remove zone:\n"
                      "\tis being used in tunnel 'pptp 4'\n"
                      "\tis being used in tunnel 'lt 2'\n"
                      "\tis being used in tunnel 'wireguard 2'\n");
}

}  // namespace
