// Edge cases of the IP interface list, its element, the static-address
// names, the address lookups, the SLA responder query, the LDP and DHCPv6
// client checks and the static neighbour names.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "ip/protocol_fixture.hpp"
#include "zexconfig/interfaces_ports.h"

namespace {

using zex::test::ip_address;
using zex::test::ip_desc;
using zex::test::ip_prefix;

// Two helpers serve the tests below: names runs a listing callback and hands back its text, and
// port reaches the record behind an Ethernet interface. Much of the state is written straight into
// records rather than through the setters, so a test can build exactly the situation that one
// check or lookup has to judge.
class IpAuditTest : public zex::test::ProtocolTest {
protected:
    // A names list of a list callback, as the framework collects it.
    template <class Fn>
    std::string names(Fn fn, void *list, const char *sel, int rc = 0) {
        // The callback starts with a null buffer and zero size and length, and whatever buffer it
        // leaves is freed here after being copied. A callback that allocates nothing yields an
        // empty string, and free accepts the null pointer.
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        // The return code is checked inside the helper, so a listing that should fail is asked for
        // with rc -1. The text is still returned afterwards and can be compared too.
        EXPECT_EQ(fn(candidate(), list, sel, &buf, &size, &len), rc) << (sel ? sel : "(none)");
        std::string out = buf ? std::string(buf, len) : "";
        free(buf);
        return out;
    }
    // The descriptor's port index is used unchecked and the callers dereference the result at
    // once, so the name must be that of an Ethernet port whose slot is filled.
    ZEXconfig_interfaces_port_t *port(const char *name) {
        const ZEXconfig_iface_desc_t d = ip_desc(name);
        return candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&d)];
    }
};

// ---- the element ------------------------------------------------------------------------

TEST_F(IpAuditTest, ANameThatDoesNotParseKeepsTheKey) {
    ZEXconfig_ip_iface_t *e = iface("loopback 3");
    // A copy rather than a reference, because the call below works on the same element and a
    // partial overwrite of the key would otherwise go unseen.
    const ZEXconfig_iface_desc_t before = e->desc;
    EXPECT_EQ(ZEXconfig_ip_iface_name_set(e, "no such interface"), -1);
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&e->desc, &before), 0);
    EXPECT_STREQ(ZEXconfig_ip_iface_name_get(e), "loopback 3");
}

TEST_F(IpAuditTest, PortLookupAnswersOnlyTheRecordOfAnEthernetPort) {
    for (const char *name : {"port-channel 1", "loopback 1", "gre 1", "vti 2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ZEXconfig_ip_iface_port_get(iface(name), candidate()), nullptr);
    }
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    const ZEXconfig_iface_desc_t d = e->desc;
    auto &ports = candidate()->interfaces.ports;
    const int idx = ZEXconfig_iface_desc_to_port(&d);
    // The pointer is kept because the slot is emptied by hand further down. The check on the
    // emptied slot is an EXPECT, which does not leave the test, so the record is put back even
    // when that check fails.
    ZEXconfig_interfaces_port_t *kept = ports.ports[idx];
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(ZEXconfig_ip_iface_port_get(e, candidate()), kept);
    ports.ports[idx] = nullptr;  // a port whose slot is empty
    EXPECT_EQ(ZEXconfig_ip_iface_port_get(e, candidate()), nullptr);
    ports.ports[idx] = kept;
}

// A record that the sorted insert hands back for reuse starts empty: the
// addresses of the interface that left it do not come back.
TEST_F(IpAuditTest, AReusedRecordKeepsNothingOfItsFormerInterface) {
    ZEXconfig_ip_iface_t *old = iface("vti 498");
    // An address placed as a load leaves it (a tunnel's own rules do not matter here).
    auto *p = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    // The prefix is tied to the interface's address list before it is named, and from the slot
    // assignment below the list holds the allocation; the test does not free it.
    ZEXconfig_init_ip_iface_prefix(p, &old->static_addrs);
    ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(p, "10.4.0.1/24"), 0);
    p->hdr.obj_flags |= ZEXobject_flag_active;
    old->static_addrs.element[0] = p;
    const ZEXconfig_iface_desc_t od = old->desc;
    const int at = ZEXconfig_ip_iface_search_by_desc(ipi(), &od);
    // The new key vti 499 follows vti 498, so with nothing after the old record the insert
    // position falls right behind it. That is the situation in which the freed record can be
    // handed back.
    ASSERT_TRUE(at + 1 == ZEXCONFIG_IP_IFACES_CNT || !ipi()->ifaces.element[at + 1]) << "the last element in use";
    // Only the in-use flag is dropped. The record stays in its slot with its address still
    // attached, so leftovers would show in the count at the end. The cast is there because ~
    // yields an int.
    old->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    const ZEXconfig_iface_desc_t nd = ip_desc("vti 499");
    const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi()->ifaces, &nd);
    ASSERT_GE(idx, 0);
    ZEXconfig_ip_iface_t *e = ipi()->ifaces.element[idx];
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&e->desc, &nd), 0);
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    EXPECT_EQ(ZEXconfig_static_addrs_count(&all, e, 3), 0);
}

// ---- static-address names ---------------------------------------------------------------

TEST_F(IpAuditTest, AddressNamesByVersionWithoutLengthAndWithVrrpAddresses) {
    ZEXconfig_ip_iface_t *e = iface("loopback 1");
    e->ipv6_enable = 1;
    ASSERT_GE(add_address(e, "10.0.0.1/24"), 0) << text();
    ASSERT_GE(add_address(e, "2001:db8::1/64"), 0) << text();
    // Groups of the interface: an enabled IPv4 one with two virtual
    // addresses (one entry not in use), a disabled one, one of IPv6; and an
    // enabled group of another interface.
    auto vip = [](ZEXconfig_vrrp_t *g, int i, const char *p, bool used = true) {
        // The flags are overwritten as a whole, and the prefix is stored for an unused entry as
        // well, so that the flag alone can keep such an entry out of the listing.
        g->virtual_ips.element[i].hdr.obj_flags = used ? ZEXobject_flag_active : 0;
        g->virtual_ips.element[i].prefix = ip_prefix(p);
    };
    ZEXconfig_vrrp_t *g1 = vrrp({"loopback 1", 1});
    vip(g1, 0, "10.0.0.100/24");
    vip(g1, 1, "10.0.0.101/24", false);
    vip(g1, 2, "10.0.0.102/24");
    vip(vrrp({"loopback 1", 2, false}), 0, "10.0.0.200/24");
    // The last field is the IP version, 2 for IPv6. The sixth, null here, is the group's primary
    // virtual address, which the lookup test further down fills in.
    vip(vrrp({"loopback 1", 3, true, -1, 0, nullptr, 2}), 0, "2001:db8::100/64");
    vip(vrrp({"loopback 2", 4}), 0, "10.0.0.250/24");
    struct Row {
        const char *filter;
        const char *out;
    } rows[] = {
        {nullptr, "10.0.0.1/24 2001:db8::1/64 "},
        {"ipv4", "10.0.0.1/24 "},
        {"ipv6 no_mask", "2001:db8::1 "},
        {"ipv4 vrrp", "10.0.0.1/24 10.0.0.100/24 10.0.0.102/24 "},
        {"ipv4 vrrp no_mask", "10.0.0.1 10.0.0.100 10.0.0.102 "},
        {"ipv6 vrrp", "2001:db8::1/64 2001:db8::100/64 "},
        {"vrrp ipv4", ""},  // the version word comes first
        {"bogus", ""},
    };
    for (const Row &r : rows) EXPECT_EQ(names(ZEXconfig_ip_iface_prefixes_names_get, &e->static_addrs, r.filter), r.out);
}

// ---- address lookups --------------------------------------------------------------------

TEST_F(IpAuditTest, InterfaceByAddressFindsThePrimaryVirtualAddressOfAnEnabledGroup) {
    ZEXconfig_ip_iface_t *lo1 = iface("loopback 1"), *lo2 = iface("loopback 2");
    ASSERT_GE(add_address(lo1, "10.8.0.1/24"), 0) << text();
    // Loopback 2 has no static address, so it can be found only through its group. The second
    // group differs in being disabled, which isolates the effect of the enable switch.
    vrrp({"loopback 2", 7, true, -1, 0, "10.9.0.1/24"});
    vrrp({"loopback 1", 8, false, -1, 0, "10.9.1.1/24"});
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    struct Row {
        const char *address;
        int generic, static_only;  // ZEXconfig_get_iface_by_addr, ZEXconfig_static_addrs_get_iface_by_addr
        ZEXconfig_ip_iface_t *found;
        int32_t unit;
    } rows[] = {
        {"10.9.0.1", 1, 0, lo2, 0},       // the enabled group's primary address
        {"10.9.1.1", 0, 0, nullptr, -1},  // a disabled group does not count
        {"10.8.0.1", 1, 1, lo1, 0},       // a static address of a loopback, common part
        {"10.7.0.1", 0, 0, nullptr, -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.address);
        const network_ip_address_t a = ip_address(r.address);
        // Both outputs start with wrong values, loopback 1 and 9, so that a lookup without a match
        // must be seen to reset them to null and -1.
        ZEXconfig_ip_iface_t *found = lo1;
        int32_t unit = 9;
        EXPECT_EQ(ZEXconfig_get_iface_by_addr(&all, candidate(), &a, nullptr, 0, &found, &unit), r.generic);
        EXPECT_EQ(found, r.generic ? r.found : nullptr);
        EXPECT_EQ(unit, r.generic ? r.unit : -1);
        EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &a, nullptr, 0, &found, &unit), r.static_only);
    }
    // An address that is no IP address at all is refused quietly.
    network_ip_address_t none;
    // An initialised but unset address is invalid input, answered with -1, which callers can tell
    // from the 0 of a valid address that no interface has. The unit output may be null, as in the
    // call below.
    network_ip_address_init(&none);
    ZEXconfig_ip_iface_t *found = nullptr;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_get_iface_by_addr(&all, candidate(), &none, nullptr, 0, &found, nullptr), -1);
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
}

TEST_F(IpAuditTest, AddressNamesOfTheListByVrfVersionAndExcludedInterface) {
    ZEXconfig_ip_iface_t *p1 = iface("gigabitethernet 1/0/1"), *p2 = iface("gigabitethernet 1/0/2"), *lo = iface("loopback 1");
    // The VRF is written to the port's record, not to the IP interface, and the listing picks it
    // up from there. Loopback 1 is left without one.
    snprintf(port("gigabitethernet 1/0/1")->vrf, 32, "blue");
    snprintf(port("gigabitethernet 1/0/2")->vrf, 32, "blue");
    lo->ipv6_enable = 1;
    ASSERT_GE(add_address(p1, "10.1.0.1/24"), 0) << text();
    ASSERT_GE(add_address(p2, "10.2.0.1/24"), 0) << text();
    ASSERT_GE(add_address(lo, "10.3.0.1/24"), 0) << text();
    ASSERT_GE(add_address(lo, "2001:db8::1/64"), 0) << text();
    struct Row {
        const char *selector, *out;
    } rows[] = {
        {"ipv4 vrf:blue;gigabitethernet 1/0/2", "10.1.0.1 "},
        {"ipv4 vrf:blue", "10.1.0.1 10.2.0.1 "},
        {"ipv4 ipv6", "2001:db8::1 "},  // IPv6 wins over IPv4
        {"ipv4", "10.3.0.1 10.1.0.1 10.2.0.1 "},  // the common part is walked first
    };
    // With "ipv4 vrf:blue;gigabitethernet 1/0/2" both ports match the VRF and the name after the
    // semicolon removes the second, leaving 10.1.0.1. Without a vrf word, interfaces of all VRFs
    // are listed. Unlike the per-interface listing, the names carry no prefix length.
    for (const Row &r : rows) EXPECT_EQ(names(ZEXconfig_ip_ifaces_names_get, &ipi()->ifaces, r.selector), r.out);
    const std::string one = names(ZEXconfig_ip_ifaces_names_get, &ipi()->ifaces, "ip_all only_first");
    // Each name is followed by one space, so counting spaces counts names: one out of the four
    // addresses configured. Which one comes first is left open.
    EXPECT_EQ(std::count(one.begin(), one.end(), ' '), 1) << one;
    // An excluded interface that does not parse fails the listing.
    EXPECT_EQ(names(ZEXconfig_ip_ifaces_names_get, &ipi()->ifaces, "ipv4;no such interface", -1), "");
}

// ---- checks -----------------------------------------------------------------------------

TEST_F(IpAuditTest, LdpOnAnInterfaceNotInUseOnlyWarns) {
    // The same check runs twice with the DHCP client on. While the interface is not in use the
    // client is not counted and a warning is logged; the return code is 0 and the error text stays
    // empty either way, so the log is the only place where the difference shows.
    ZEXconfig_ip_iface_t *e = iface("loopback 4");
    e->dhcp_client.enable = 1;  // would count as an address, but not here
    e->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    const uint8_t on = 1;
    ZEXlog_capture_clear();
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_ldp_enable, e, on), 0);
    // The flag goes back on before the second call. The captured log is not cleared in between, so
    // it still holds the warning of the first call when it is searched.
    e->hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(text(), "");
    EXPECT_NE(zex::test::captured().find("WARNING!!! LDP enabled but no address is assigned to the interface loopback 4"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_EQ(check(ZEXconfig_check_ip_iface_ldp_enable, e, on), 0);
}

TEST_F(IpAuditTest, Dhcp6ClientOfAnInterfaceWithoutElementIsRefusedBeforeItsIpv6) {
    // A DHCPv6 client node whose interface is not in the list.
    auto *loose = static_cast<ZEXconfig_ip_iface_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_t)));
    // The element names the list as its parent but is never put into a slot. A search of the list
    // for its descriptor therefore finds nothing, although the node itself is fully formed.
    ZEXconfig_init_ip_iface(loose, &ipi()->ifaces);
    loose->desc = ip_desc("loopback 9");
    const uint8_t on = 1;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp6_client_enable(candidate(), &loose->dhcp6_client, &on, 1, &err), -1);
    // An empty text together with the log line shows which step refused: the missing list index is
    // reported to the log, before the IPv6 switch, which is also off here, could produce its own
    // message.
    EXPECT_EQ(text(), "") << "not the IPv6-disabled refusal";
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: ip_iface_idx"), std::string::npos) << zex::test::captured();
    // The list never owned this element, so the test releases it: first what the object holds,
    // then the memory itself.
    ZEXobject_clear(loose);
    free(loose);
    // In the list, the IPv6 switch is asked.
    ZEXconfig_ip_iface_t *e = iface("loopback 9");
    // The error description is shared by the whole test, so it is cleared to make sure the text
    // compared below comes from this call.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp6_client_enable(candidate(), &e->dhcp6_client, &on, 1, &err), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP enable loopback 9: can't enable IPv6 DHCP. IPv6 disabled");
}

// ---- the SLA responder query ------------------------------------------------------------

TEST_F(IpAuditTest, ResponderInterfaceIsUpOnlyForKindsWithAnUpState) {
    const ZEXconfig_iface_desc_t modem = ip_desc("modem 1"), ge = ip_desc("gigabitethernet 1/0/3");
    EXPECT_EQ(ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(candidate(), &modem), 0);
    EXPECT_EQ(ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(candidate(), &ge), 1);
    // The up state is read from the port's record, so changing this one field turns the answer
    // from 1 to 0. A null descriptor or a null configuration also answers 0.
    port("gigabitethernet 1/0/3")->shutdown = 1;
    EXPECT_EQ(ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(candidate(), &ge), 0);
    EXPECT_EQ(ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(nullptr, &ge), 0);
}

// ---- static neighbour names -------------------------------------------------------------

TEST_F(IpAuditTest, NeighbourVrfNamesFollowTheVrfListAndNameOnlyVrfsInUse) {
    auto &vrfs = candidate()->vrfs.element;
    for (int i : {0, 1, 2}) vrfs[i].hdr.obj_flags |= ZEXobject_flag_active;
    // The names are stored out of alphabetical order, and the first neighbour key is in alpha, so
    // the expected "zeta alpha " can come only from the order of the VRF slots.
    snprintf(vrfs[0].name, sizeof vrfs[0].name, "zeta");
    snprintf(vrfs[1].name, sizeof vrfs[1].name, "alpha");
    snprintf(vrfs[2].name, sizeof vrfs[2].name, "unused");
    ZEXconfig_static_neighbors_t *arps = &candidate()->system.arp.static_arps;
    // Besides the two VRFs listed, the keys cover one that starts with a number and one whose VRF,
    // gone, is not in the list. Neither turns up among the VRF names, yet the addresses under "1"
    // can still be asked for by that selector.
    const char *keys[] = {"alpha 10.0.0.1", "zeta 10.0.0.2", "alpha 10.0.0.3", "1 10.0.0.4", "gone 10.0.0.5"};
    for (int i = 0; i < 5; ++i) {
        ZEXconfig_static_neighbor_t &n = arps->element[i];
        ASSERT_EQ(ZEXconfig_static_arp_id_parse(keys[i], &n.id), 0) << keys[i];
        n.hdr.obj_flags |= ZEXobject_flag_active;
    }
    ZEXobject_ref_t *ref = ZEXconfig_static_arps_reflection_init();
    ASSERT_NE(ref->names_get, nullptr);
    // A null selector lists the first parts of the keys, a given one lists the addresses below it.
    // The VRF "unused" is active but has no neighbour, so it is left out.
    EXPECT_EQ(names(ref->names_get, arps, nullptr), "zeta alpha ");
    EXPECT_EQ(names(ref->names_get, arps, "alpha"), "10.0.0.1 10.0.0.3 ");
    EXPECT_EQ(names(ref->names_get, arps, "1"), "10.0.0.4 ");
}

// ---- DHCP relay ---------------------------------------------------------------------------

// Helper addresses written into slots as a load leaves them.
void set_helpers(ZEXconfig_ip_iface_t *e, std::initializer_list<const char *> addrs) {
    // Every slot is switched off and its address reset before any is filled, so a call replaces
    // the whole set and an empty list removes all relays. The index is not checked, so callers
    // must not pass more addresses than there are slots.
    int i = 0;
    for (ZEXconfig_ip_iface_helper_address_t &h : e->helper_addrs.element) {
        h.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        network_ip_address_init(&h.address);
    }
    for (const char *a : addrs) {
        e->helper_addrs.element[i].hdr.obj_flags |= ZEXobject_flag_active;
        // The increment belongs to this second use of the index, so that the flag and the address
        // land in the same slot.
        e->helper_addrs.element[i++].address = ip_address(a);
    }
}

TEST_F(IpAuditTest, RelayChangesCompareInterfacesVrfsAndAddressSetsBothWays) {
    const ZEXconfig_iface_desc_t d = ip_desc("gigabitethernet 1/0/1");
    ZEXconfig_root_t *running = &cfgs()->running;
    ZEXconfig_ip_iface_t *cand = iface("gigabitethernet 1/0/1");
    // The counterpart in the running configuration is a separate record with the same descriptor.
    // Candidate and running side can therefore be given different relays, and the comparison has
    // something to find.
    ZEXconfig_ip_iface_t *run = ZEXconfig_ip_iface_get_by_desc(running, &d);
    ASSERT_NE(run, nullptr);
    set_helpers(cand, {"10.0.0.10", "10.0.0.11"});
    EXPECT_EQ(helpers_are_changed(cfgs()), 1) << "relays in the candidate only";
    set_helpers(run, {"10.0.0.11", "10.0.0.10"});
    EXPECT_EQ(helpers_are_changed(cfgs()), 0) << "another slot order is no change";
    EXPECT_EQ(helper_addr_is_changed(cand, run, candidate()), 0);
    set_helpers(run, {"10.0.0.11"});
    // Running holds only .11 and the candidate holds .10 and .11. Asked from the running side,
    // each address is found, so the answer is 0; the candidate's .10 has no match in running. The
    // overall comparison on the next line reports the change, which this direction alone would
    // miss.
    EXPECT_EQ(helper_addr_is_changed(run, cand, running), 0) << "the one-way test";
    EXPECT_EQ(helpers_are_changed(cfgs()), 1);
    set_helpers(run, {"10.0.0.10", "10.0.0.11"});
    // The address sets are equal again at this point, and port() reaches the candidate alone, so
    // the VRF is the one thing that differs between the two sides.
    snprintf(port("gigabitethernet 1/0/1")->vrf, 32, "blue");
    EXPECT_EQ(helpers_are_changed(cfgs()), 1) << "moved to another VRF";
    set_helpers(cand, {});
    EXPECT_EQ(helpers_are_changed(cfgs()), 1) << "relays in the running configuration only";
    // This test wrote relays into the running configuration, so it is emptied again to keep them
    // from showing up elsewhere.
    zex::test::reset_root(running);
}

TEST_F(IpAuditTest, RelayInAVrfNeedsARelayingInterfaceThatIsUp) {
    ZEXconfig_ip_iface_t *blue = iface("gigabitethernet 1/0/1"), *global = iface("gigabitethernet 1/0/2");
    snprintf(port("gigabitethernet 1/0/1")->vrf, 32, "blue");
    set_helpers(blue, {"10.0.0.10"});
    set_helpers(global, {"10.0.0.10"});
    struct Row {
        ZEXconfig_ip_iface_t *e;
        const char *vrf;
        int relays;
    } rows[] = {
        {blue, "blue", 1}, {blue, "red", 0}, {blue, nullptr, 1}, {global, nullptr, 0}, {global, "", 1},
    };
    // A null VRF name does not mean every interface: it matches the one that has a VRF set and not
    // the one without. A name must match the port's own VRF, so "red" fails for the interface in
    // "blue".
    for (const Row &r : rows)
        EXPECT_EQ(ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(cfgs(), r.e, r.vrf), r.relays) << (r.vrf ? r.vrf : "(none)");
    port("gigabitethernet 1/0/1")->shutdown = 1;
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(cfgs(), blue, "blue"), 0) << "shut down";
    set_helpers(global, {});
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(cfgs(), global, ""), 0) << "no helper address";
}

// ---- the cisco-compatible responder budget ----------------------------------------------------

TEST_F(IpAuditTest, AtMostSixteenInterfacesRunTheCiscoResponder) {
    // The check judges a proposed value and does not store it, which is why the tests set
    // cisco_enable themselves once a value has been accepted. Clearing the error first keeps each
    // text tied to its own call.
    auto cisco = [&](ZEXconfig_ip_iface_t *e, uint8_t v) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_ip_iface_sla_responder_cisco_enable(candidate(), &e->sla_responder, &v, 1, &err);
    };
    char name[48];
    for (int i = 1; i <= 15; ++i) {
        snprintf(name, sizeof name, "gigabitethernet 1/0/%d", i);
        iface(name)->sla_responder.cisco_enable = 1;
    }
    ZEXconfig_ip_iface_t *next = iface("gigabitethernet 1/0/16"), *last = iface("gigabitethernet 1/0/17");
    // Fifteen interfaces are on, so the sixteenth is accepted. Once it is set the count is 16 and
    // the next one is refused. The units mask 0x02 in that refusal is bit 1, the unit of
    // gigabitethernet 1/0/17.
    EXPECT_EQ(cisco(next, 1), 0) << text();
    next->sla_responder.cisco_enable = 1;
    EXPECT_EQ(cisco(last, 1), -1);
    EXPECT_EQ(text(), "Can not enable cisco IP SLA on interface 'gi 1/0/17': count exceeded (16)");
    EXPECT_EQ(err.units, 0x02u);
    // A shut-down port is not counted; a loopback is, with a log line.
    port("gigabitethernet 1/0/1")->shutdown = 1;
    EXPECT_EQ(cisco(last, 1), 0) << text();
    // Shutting one port down brought the count from 16 to 15, which let the last interface pass.
    // The loopback takes it back to 16, so the same request is refused again.
    iface("loopback 1")->sla_responder.cisco_enable = 1;
    ZEXlog_capture_clear();
    EXPECT_EQ(cisco(last, 1), -1);
    EXPECT_NE(zex::test::captured().find("unsupported ip interface"), std::string::npos) << zex::test::captured();
    // Switching it off is always accepted.
    EXPECT_EQ(cisco(last, 0), 0);
}

// ---- address filters and queries -----------------------------------------------------------

// An address placed in a unit's block as a load leaves it.
ZEXconfig_ip_iface_prefix_t *place(ZEXconfig_ip_iface_t *e, int slot, const char *name, bool secondary = false) {
    auto *p = static_cast<ZEXconfig_ip_iface_prefix_t *>(calloc(1, sizeof(ZEXconfig_ip_iface_prefix_t)));
    ZEXconfig_init_ip_iface_prefix(p, &e->static_addrs);
    EXPECT_EQ(ZEXconfig_ip_iface_prefix_name_set(p, name), 0) << name;
    p->hdr.obj_flags |= ZEXobject_flag_active;
    p->secondary = secondary;
    e->static_addrs.element[slot] = p;
    return p;
}

TEST_F(IpAuditTest, AddressFilterByUnitsVersionAndPrimary) {
    ZEXconfig_ip_iface_t *lo = iface("loopback 1");
    // The slot has to fit the unit in the name: the common addresses start at 0, and units 1, 2
    // and 3 start at 8, 16 and 24.
    const ZEXconfig_ip_iface_prefix_t *common = place(lo, 0, "10.0.0.1/24"), *second = place(lo, 1, "10.0.1.1/24", true),
                                      *v6 = place(lo, 2, "2001:db8::1/64"), *u1 = place(lo, 8, "u1 10.1.0.1/24"),
                                      *u2 = place(lo, 16, "u2 10.2.0.1/24"), *u3 = place(lo, 24, "u3 10.3.0.1/24");
    const ZEXconfig_ip_iface_prefix_t *all[] = {common, second, v6, u1, u2, u3};
    struct Row {
        const char *text;
        const char *kept;  // one letter per element of `all`: k kept, - filtered out
    } rows[] = {
        {"unit 1,3", "---k-k"},
        {"unit 0,0", "kkkkkk"},  // a second 0 selects every unit
        {"primary", "k--kkk"},
        {"version ipv6", "--k---"},
        {"all version ipv6", "kkkkkk"},  // the parse stops at "all"
        {"unit 0 primary", "k-----"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        ZEXconfig_ip_iface_prefixes_filter_t f;
        ASSERT_EQ(ZEXconfig_ip_iface_prefixes_filter_init(&f, r.text), 0);
        // The function answers whether an object is dropped, hence the comparison with '-'. For
        // "unit 1,3" the string ---k-k keeps indexes 3 and 5, which are u1 and u3. Note that
        // "primary" also drops the IPv6 address, although it is not marked secondary.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ZEXconfig_ip_iface_prefixes_filter_is_filtered_object(&f, all[i]), r.kept[i] == '-') << i;
    }
    ZEXconfig_ip_iface_prefixes_filter_t f;
    // Refused are a word without its value, a value that does not parse and an unknown word. A
    // failed parse gives -1, so a caller has to look at the return code before using the filter.
    for (const char *bad : {"unit", "unit x", "version", "version nine", "secondary"})
        EXPECT_EQ(ZEXconfig_ip_iface_prefixes_filter_init(&f, bad), -1) << bad;
}

TEST_F(IpAuditTest, CountBoundsAndAssignedWithAClient) {
    ZEXconfig_ip_iface_t *lo = iface("loopback 1");
    place(lo, 0, "10.0.0.1/24");
    // Bit 0 stands for the common part and bit 1 for unit 1. The only address sits in slot 0, so
    // it is counted with 0x03 and missed with 0x02, and the output mask then names unit 1 as the
    // one out of range.
    const ZEXobject_units_set u01 = 0x03, u1 = 0x02;
    ZEXobject_units_set out = 0xFF;
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u01, lo, 1, 1, 1, &out), 1);
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u1, lo, 1, 1, 1, &out), 0) << "the common part counts only when asked";
    EXPECT_EQ(out, 0x02);
    ZEXlog_capture_clear();
    // The arguments after the version are the minimum and the maximum. A minimum above the maximum
    // or below zero is a caller's error with return code -1, distinct from the 0 for a count
    // outside valid bounds.
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u01, lo, 1, 2, 1, &out), -1);
    EXPECT_NE(zex::test::captured().find("IS_MT check failed: min (2 > 1)"), std::string::npos) << zex::test::captured();
    EXPECT_EQ(ZEXconfig_static_addrs_count_in_range(&u01, lo, 1, -1, 1, &out), -1);
    EXPECT_NE(zex::test::captured().find("IS_LT check failed: min (-1 < 0)"), std::string::npos) << zex::test::captured();
    // A client of the version counts as an address; one of the other version does not.
    ZEXconfig_ip_iface_t *e = iface("loopback 2");
    // This interface has no static address at all, so the answers below rest on the clients alone.
    // Version 1 is satisfied by the DHCP client, while version 2 still reports no address until
    // the DHCPv6 client is switched on.
    e->dhcp_client.enable = 1;
    EXPECT_EQ(ZEXconfig_static_addrs_no_addr_assigned(&u01, e, 1, &out), 0);
    EXPECT_EQ(out, 0x02);
    EXPECT_EQ(ZEXconfig_static_addrs_no_addr_assigned(&u01, e, 2, &out), 1);
    EXPECT_EQ(ZEXconfig_static_addrs_any_addr_assigned(&u01, e, 2, &out), 0);
    e->dhcp6_client.enable = 1;
    EXPECT_EQ(ZEXconfig_static_addrs_no_addr_assigned(&u01, e, 2, &out), 0);
}

TEST_F(IpAuditTest, InterfaceByAddressTakesTheFirstInListOrderAndSkipsInterfacesThatAreOff) {
    ZEXconfig_ip_iface_t *a = iface("gigabitethernet 1/0/1"), *b = iface("gigabitethernet 1/0/2");
    place(a, 0, "10.6.0.1/24");
    place(b, 0, "10.6.0.1/24");
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    const network_ip_address_t addr = ip_address("10.6.0.1");
    ZEXconfig_ip_iface_t *found = nullptr;
    int32_t unit = -1;
    // The 1 after the null argument asks to skip interfaces that are off. Both ports hold the
    // address and the first in list order wins. The unit is 1, the port's own, although the
    // address sits in slot 0; for a loopback the same slot reports unit 0.
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &addr, nullptr, 1, &found, &unit), 1);
    EXPECT_EQ(found, a);
    EXPECT_EQ(unit, 1);
    port("gigabitethernet 1/0/1")->shutdown = 1;
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &addr, nullptr, 1, &found, &unit), 1);
    EXPECT_EQ(found, b);
    EXPECT_EQ(ZEXconfig_static_addrs_get_iface_by_addr(&all, candidate(), &addr, nullptr, 0, &found, &unit), 1);
    EXPECT_EQ(found, a) << "without the flag the shut-down port still counts";
}

TEST_F(IpAuditTest, SingleAddressInterfacesFailWithTwoAddresses) {
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        // Each round starts from an empty configuration, so the interface must be looked up again
        // after the reset and no address carries over from the round before.
        zex::test::reset_root(candidate());
        ZEXconfig_ip_iface_t *ml = iface("multilink 1");
        for (int i = 0; i < n; ++i) place(ml, i, i ? "10.0.0.2/24" : "10.0.0.1/24");
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), ipi(), &err), n < 2 ? 0 : -1) << text();
        if (n == 2) {
            EXPECT_NE(text().find("Only one ip address can be assigned to"), std::string::npos) << text();
        }
    }
}

// ---- DHCPv6 relay destinations ----------------------------------------------------------------

TEST_F(IpAuditTest, RelayDestinationsStartAtTheAllServersAddressAndAreAtMostFour) {
    ZEXconfig_ip_iface_t *in = iface("loopback 1");
    in->ipv6_enable = 1;
    // No destination has been created yet, so the default address is already present in slots that
    // are not in use.
    EXPECT_STREQ(network_ip_stringize_address_static(&in->dhcp6_relay.element[0].address), "ff05::1:3");
    for (int i = 1; i <= 5; ++i) {
        char name[32];
        snprintf(name, sizeof name, "loopback %d", 10 + i);
        ZEXobject_error_description_clear(&err);
        // The return value is the slot index, 0 to 3 for loopback 11 to 14. The fifth name,
        // loopback 15, finds no slot and gets -1 with the limit in the text.
        const int idx = ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(&in->dhcp6_relay, name, candidate(), &err);
        if (i <= 4) {
            ASSERT_EQ(idx, i - 1) << text();
            in->dhcp6_relay.element[idx].desc = ip_desc(name);  // as the element's name-set stores it
        } else {
            EXPECT_EQ(idx, -1);
            EXPECT_EQ(text(), "Maximum number of DHCPv6 relay interfaces: 4, delete some first");
        }
    }
    // A freed destination gets its default address back.
    ZEXconfig_ip_iface_dhcp6_relay_iface_t &d = in->dhcp6_relay.element[0];
    // The address is first moved away from the default; otherwise the comparison after the reset
    // would pass without the reset having done anything.
    d.address = ip_address("2001:db8::5");
    EXPECT_EQ(ZEXconfig_ip_iface_dhcp6_relay_iface_default(&d, candidate(), &err, 0), 0);
    EXPECT_STREQ(network_ip_stringize_address_static(&d.address), "ff05::1:3");
    EXPECT_FALSE(d.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(IpAuditTest, RelayDestinationsOfUnitsDependOnClustering) {
    ZEXconfig_ip_iface_t *in = iface("loopback 1");
    in->ipv6_enable = 1;
    place(in, 0, "2001:db8::1/64");
    ZEXconfig_ip_iface_dhcp6_relay_iface_t &d = in->dhcp6_relay.element[0];
    d.hdr.obj_flags |= ZEXobject_flag_active;
    struct Row {
        uint8_t cluster;
        const char *out;
        const char *message;  // null: accepted
    } rows[] = {
        {1, "gigabitethernet 1/0/1", "check 'dhcp-relay': you cannot use the U/S/P interface gigabitethernet 1/0/1 as outbound interface when cluster is enabled"},
        {1, "port-channel 1", nullptr},
        {0, "gigabitethernet 2/0/1", "check 'dhcp-relay': you cannot use non-local interfaces gigabitethernet 2/0/1 as outbound interface when cluster is disabled"},
        {0, "gigabitethernet 1/0/1", nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.out);
        // With clustering on, a port of a single unit is refused and a port-channel passes. With
        // it off, unit 1 is local and its port passes, while the port of unit 2 does not. The
        // interface in the refused row 1 and the accepted row 4 is the same, so the switch alone
        // decides.
        candidate()->cluster.enable = r.cluster;
        d.desc = ip_desc(r.out);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_ip_iface_dhcp6_relay_ifaces(cfgs(), &in->dhcp6_relay, &err), r.message ? -1 : 0);
        EXPECT_EQ(text(), r.message ? r.message : "");
    }
    candidate()->cluster.enable = 0;
}

// ---- static neighbours ------------------------------------------------------------------------

TEST_F(IpAuditTest, NeighbourOnABridgeGroupMemberIsRefused) {
    ZEXconfig_static_neighbor_t &n = candidate()->system.arp.static_arps.element[0];
    ASSERT_EQ(ZEXconfig_static_arp_id_parse("1 10.0.0.9", &n.id), 0);
    n.hdr.obj_flags |= ZEXobject_flag_active;
    const ZEXconfig_iface_desc_t ge = ip_desc("gigabitethernet 1/0/4");
    port("gigabitethernet 1/0/4")->bridge_group = 5;
    // The check helper takes an interface pointer, so the neighbour is cast to pass through it;
    // the callback being tested is the one for static neighbours. The candidate descriptor ge is
    // the value judged, and n.id supplies the key.
    EXPECT_EQ(check(ZEXconfig_check_static_arp_iface, reinterpret_cast<ZEXconfig_ip_iface_t *>(&n), ge), -1);
    EXPECT_EQ(text(), "check 'iface': gi 1/0/4 is included in 'bridge 5'");
    // Nothing but this field changes between the two calls, so the acceptance below shows that the
    // refusal came from the bridge group membership.
    port("gigabitethernet 1/0/4")->bridge_group = 0xFFFFFFFFu;
    EXPECT_EQ(check(ZEXconfig_check_static_arp_iface, reinterpret_cast<ZEXconfig_ip_iface_t *>(&n), ge), 0) << text();
}

}  // namespace
