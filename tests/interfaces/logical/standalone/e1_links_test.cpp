// E1 links: slots and names, the list filter, the attribute checks, the
// whole-link check, the delete guard and a load/validate/copy/save round trip
// of a link on a port with E1 slots.
#include "fixture.hpp"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// A link's slot is fixed by its name, and the tests use both forms: names when creating and
// searching, indexes for the whole-link check. `add_link` leaves a link as a load would, after
// which a test changes fields directly or through `set`, which runs the attribute's check. The
// other helpers prepare what the link check looks at elsewhere: the carrying port, the multilink
// bundles and the PPP accounts.
class E1Test : public zex::test::LogicalTest {
protected:
    ZEXconfig_interfaces_e1_links_t &links() { return ifs().e1_link_list; }
    // A link created, named and given its PPP owner as a load leaves it.
    ZEXconfig_interfaces_e1_link_t &add_link(const char *name) {
        ZEXobject_error_description_clear(&err);
        // The steps depend on each other: creation yields the slot, the name is set on the record
        // in it, and the private step is given that same index. If creation fails, slot 0 is used
        // so that the reference stays valid while the failure is reported.
        const int i = ZEXconfig_interfaces_e1_links_create(&links(), name, candidate(), &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        ZEXconfig_interfaces_e1_link_t &e = links().element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_e1_link_name_set(&e, name), 0);
        EXPECT_EQ(ZEXconfig_interfaces_e1_links_private(&links(), name, static_cast<uint32_t>(i < 0 ? 0 : i), candidate()), 0);
        return e;
    }
    // Port 4 (gi 1/0/4) carries E1 slot `slot`.
    ZEXconfig_interfaces_port_t &e1_port(uint32_t slot) {
        // The port array counts from 0. A link is tied to its port by the slot number, so slot 2
        // makes this the port of "e1 1/2".
        ZEXconfig_interfaces_port_t *p = ifs().ports.ports[3];
        p->switchport.e1_slot = slot;
        return *p;
    }
    void multilink_in_use(uint32_t slot) {
        // The bundles are a plain byte array, reached by offset: the first record starts at byte 9
        // and each takes 2202. Slot 1 therefore starts at 2211, and it is the one for group 2, as
        // groups count from 1.
        auto *h = reinterpret_cast<ZEXobject_header_t *>(ifs().multilinks + 9 + slot * 2202);
        h->obj_flags |= ZEXobject_flag_active;
    }
    // Fills an account for one link without any check, so that tests can have accounts that belong
    // to another link or are disabled.
    ZEXconfig_ppp_user_t &account(uint32_t slot, const char *link, bool enable) {
        ZEXconfig_ppp_user_t &u = candidate()->ppp_users.element[slot];
        u.hdr.obj_flags |= ZEXobject_flag_active;
        u.service = ZEXCONFIG_PPP_USER_SERVICE_E1;
        const ZEXconfig_iface_desc_t d = desc_of(link);
        // The account keeps its link as the bytes of an interface descriptor, so the descriptor is
        // copied in and not the name.
        memcpy(u.context, &d, sizeof d);
        u.enable = enable;
        return u;
    }
    int whole(uint32_t idx) {
        // Clears the old message first, so that `text()` afterwards belongs to this check.
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_interfaces_e1_link(cfgs(), idx, &err);
    }
};

TEST_F(E1Test, SlotsNamesAndUnitRanges) {
    EXPECT_EQ(links().hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_e1_links));
    EXPECT_EQ(links().element[5].idx, 0xFFFFFFFFu);
    EXPECT_EQ(links().element[5].multilink_group, 0xFFFFFFFFu);
    EXPECT_EQ(links().element[5].compression_connections, 16u);
    EXPECT_FALSE(links().element[5].hdr.obj_flags & ZEXobject_flag_active);

    ZEXconfig_interfaces_e1_link_t &a = add_link("e1 1/3");
    ZEXconfig_interfaces_e1_link_t &b = add_link("e1 2/0");
    // Each unit has 13 slots, so the index is (unit - 1) * 13 + link: "e1 1/3" is 3 and "e1 2/0"
    // is 13.
    EXPECT_EQ(&a, &links().element[3]);
    EXPECT_EQ(&b, &links().element[13]);
    EXPECT_EQ(b.ppp.owner_idx, 13u);
    EXPECT_STREQ(ZEXconfig_interfaces_e1_link_name_get(&b), "e1 2/0");
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_search(&links(), "e1 1/3", candidate(), &err), 3);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_search(&links(), "e1 1/4", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_alloc(&links(), "e1 1/3", candidate(), &err), -1);  // in use
    // The slot comes from the name and is not the first free one: slots 0 to 2 are free as well,
    // yet "e1 1/4" gets 4.
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_alloc(&links(), "e1 1/4", candidate(), &err), 4);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_alloc(&links(), "loopback 1", candidate(), &err), -1);
    EXPECT_NE(captured().find("ZEXconfig_iface_desc_to_e1_link failed for loopback 1"), std::string::npos) << captured();
    const ZEXconfig_iface_desc_t d = desc_of("e1 2/0");
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_search_e1_link_by_desc(&links(), &d), 13);
    // By the time a link has been set up, an IP interface element exists for it too. The
    // whole-link check and the delete both depend on that element.
    EXPECT_NE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), -1);

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_interfaces_e1_links_names_get(candidate(), &links(), nullptr, &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    EXPECT_NE(std::string(buf, used).find("1/3"), std::string::npos);
    EXPECT_NE(std::string(buf, used).find("2/0"), std::string::npos);
    // The list gives only the "unit/link" part, without the "e1" prefix that the other calls
    // expect in a name.
    EXPECT_EQ(std::string(buf, used).find("e1"), std::string::npos);
    free(buf);

    uint32_t first = 99, last = 99;
    // Unit 2 covers indexes 13 to 25, both included. The result has three values: 1 for a range
    // found, 0 for unit 0 and -1 for the unset unit 0xFFFFFFFF.
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_elements_range_get(&links(), 2, &first, &last), 1);
    EXPECT_EQ(first, 13u);
    EXPECT_EQ(last, 25u);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_elements_range_get(&links(), 0, &first, &last), 0);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_elements_range_get(&links(), 0xFFFFFFFFu, &first, &last), -1);

    // Works on a copy, since swapping the live record would leave its index unusable for the list.
    ZEXconfig_interfaces_e1_link_t copy = b;
    // With 1234 the bytes of the index are reversed, which takes 13 to 13 << 24. The later call
    // with 4321 leaves the value as it is, so it does not swap it back.
    ASSERT_EQ(interfaces_e1_link_bswap(&copy, 1234), 0);
    EXPECT_EQ(copy.idx, 13u << 24);
    ASSERT_EQ(interfaces_e1_link_bswap(&copy, 4321), 0);
    EXPECT_EQ(copy.idx, 13u << 24);
}

TEST_F(E1Test, FilterListsTheMembersOfOneBundle) {
    ZEXconfig_interfaces_e1_links_filter_t f;
    const struct {
        const char *text;
        int rc;
    } bad[] = {{"units 5", -1}, {"unit 1", -1}, {"units", -1}, {"multilink-group x", -1}, {"nonsense", -1}};
    // Covers a misspelt word, the singular "unit", a missing number and a number that is not one.
    // Each has to be refused rather than read as an empty filter.
    for (const auto &c : bad) EXPECT_EQ(ZEXconfig_interfaces_e1_links_filter_init(&f, c.text), c.rc) << c.text;
    EXPECT_NE(captured().find("sscanf failed"), std::string::npos);
    EXPECT_NE(captured().find("invalid filter token 'unit'"), std::string::npos);

    ZEXconfig_interfaces_e1_link_t &u1 = add_link("e1 1/0");
    ZEXconfig_interfaces_e1_link_t &u2 = add_link("e1 2/1");
    ZEXconfig_interfaces_e1_link_t &u3 = add_link("e1 3/1");
    ZEXconfig_interfaces_e1_link_t &other = add_link("e1 1/1");
    ZEXconfig_interfaces_e1_link_t &none = add_link("e1 1/2");
    u1.multilink_group = u2.multilink_group = u3.multilink_group = 2;
    other.multilink_group = 3;
    // "all" ends the parsing: the words after it are ignored, and even a link with no group is
    // shown.
    ASSERT_EQ(ZEXconfig_interfaces_e1_links_filter_init(&f, "all whatever follows"), 0);
    EXPECT_EQ(f.parsed, 1);
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_filter_is_filtered_object(&f, &none), 0);
    ASSERT_EQ(ZEXconfig_interfaces_e1_links_filter_init(&f, "multilink-group 2 units 1 units 2"), 0);
    // Each unit sets the bit of its own number: units 1 and 2 give 2 + 4 = 6. Repeated "units"
    // words add up.
    EXPECT_EQ(f.units, 0x06);
    const struct {
        const ZEXconfig_interfaces_e1_link_t *e;
        int hidden;
    } shown[] = {{&u1, 0}, {&u2, 0}, {&u3, 1}, {&other, 1}, {&none, 1}};
    // A link has to match on both group and unit. `u3` has the right group on unit 3, `other` is
    // on unit 1 but in group 3, and `none` has no group. A result of 1 means hidden.
    for (const auto &c : shown) EXPECT_EQ(ZEXconfig_interfaces_e1_links_filter_is_filtered_object(&f, c.e), c.hidden);
    ASSERT_EQ(ZEXconfig_interfaces_e1_links_filter_init(&f, "units 1"), 0);  // no group asked: nothing shows
    EXPECT_EQ(ZEXconfig_interfaces_e1_links_filter_is_filtered_object(&f, &u1), 1);
}

TEST_F(E1Test, AttributeChecks) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/0");
    // The rows build on each other, because an accepted value stays in the link. Zone "outside"
    // belongs to VRF "blue" and is refused at first, then accepted once the "blue" row has moved
    // the link there. Reordering the rows would change their results.
    const struct {
        const char *key, *value;
        int rc;
        const char *msg;
    } cases[] = {
        {"load-average", "4", -1, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "301", -1, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "5", 0, nullptr},
        {"load-average", "300", 0, nullptr},
        {"mlppp", "true", -1, "input e1 multilink group at first"},
        {"multilink-group", "0", -1, "check multilink: interface multilink 0 not exists"},
        {"multilink-group", "5", -1, "check multilink: interface multilink 5 not exists"},
        {"multilink-group", "2", -1, "check multilink: interface multilink 2 not exists"},
        {"security-zone", "dmz", -1, "check e1 1/0 'security-zone': specified security zone 'dmz' does not exist"},
        {"security-zone", "outside", -1,
         "check e1 1/0 'security-zone': specified security zone 'outside' is in the VRF 'blue', but E1 is in VRF '1'"},
        {"vrf-instance", "red", -1, " check interface e1 1/0: VRF 'red' does not exist"},
        {"vrf-instance", "", 0, nullptr},  // the global VRF always exists
        {"vrf-instance", "blue", 0, nullptr},
        {"security-zone", "outside", 0, nullptr},
        {"shutdown", "true", 0, nullptr},
    };
    // The zone and its VRF are in place before the first row, so "outside" fails over the VRF
    // mismatch, while "dmz", which is never created, fails as unknown.
    ZEXconfig_security_zone_t &z = candidate()->security.zones.element[4];
    z.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(z.name, sizeof z.name, "outside");
    snprintf(z.vrf_instance, sizeof z.vrf_instance, "blue");
    add_vrf(1, "blue");
    for (const auto &c : cases) {
        EXPECT_EQ(set(&e, c.key, c.value), c.rc) << c.key << " " << c.value;
        if (c.msg) {
            EXPECT_EQ(text(), c.msg) << c.key << " " << c.value;
        }
    }
    // Calls the check itself with an empty string of size 1, which is refused: a zone cannot be
    // taken off by setting an empty name, whereas an empty VRF name is accepted above.
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_link_security_zone(candidate(), &e, "", 1, &err), -1);
    EXPECT_EQ(text(), "check e1 1/0 'security-zone': security zone is not specified");

    // Group 2 in use; "mlppp" then holds the group.
    multilink_in_use(1);
    EXPECT_EQ(set(&e, "multilink-group", "2"), 0) << text();
    EXPECT_EQ(set(&e, "mlppp", "true"), 0) << text();
    ZEXobject_error_description_clear(&err);
    // A null value of size 0 stands for removing the group. While "mlppp" is on it needs the
    // group, so the removal is refused until the flag is cleared.
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_link_multilink_group(candidate(), &e, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "disable mlpp before disable multilink group");
    e.mlppp = 0;
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_link_multilink_group(candidate(), &e, nullptr, 0, &err), 0);
    // The value itself is valid, but its size is given as 0. The check refuses on the size alone
    // and logs it.
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_link_load_average(candidate(), &e, &e.load_average, 0, &err), -1);
    EXPECT_NE(captured().find("IS_EQ check failed"), std::string::npos);

    // An empty policy-output needs no look at the classes.
    EXPECT_EQ(set(&e, "tcp-header-compression", "true"), 0) << text();
}

TEST_F(E1Test, VrfChangeListsTheUsesUnderOneHeader) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/1");
    add_vrf(1, "blue");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"e1 1/1":{"static-addrs":{"10.7.0.1/30":{"secondary":false}}}}}})"), 0)
        << captured();
    // Written straight into the record, so the zone need not exist. The VRF check reports that the
    // link names a zone, without asking for the zone itself.
    snprintf(e.security_zone, sizeof e.security_zone, "wan");
    EXPECT_EQ(set(&e, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface e1 1/1: can not change VRF instance on interface because:\n"
              "\tconfigured IP address(s)\n\tused in the security zone 'wan'\n");
}

TEST_F(E1Test, WholeLinkCheck) {
    // An index beyond the list is refused and logged before any element is read, while an unused
    // slot within the list, such as 7 below, passes without further checks.
    EXPECT_EQ(whole(52), -1);
    EXPECT_NE(captured().find("e1_link_idx"), std::string::npos);
    EXPECT_EQ(whole(7), 0);  // not in use
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/2");
    // The link has its IP element but no address yet, and that alone fails the check.
    EXPECT_EQ(whole(2), -1);  // unit 1 is active on its IP interface element
    EXPECT_EQ(text(), "Please, add ip address on e1 1/2");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"e1 1/2":{"static-addrs":{"10.3.0.1/30":{"secondary":false}}}}}})"), 0)
        << captured();
    EXPECT_EQ(whole(2), 0) << text();  // on no port

    // CHAP needs an enabled "e1" account of this link.
    e.ppp.auth = 1;
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "authentication protocol 'chap' is configured, but no single ppp user exists.");
    // Builds up the account rule in steps. Another link's account is not counted, a disabled
    // account of this link changes the message from "none exists" to "all disabled", and one
    // enabled account is enough even with the disabled one still there.
    account(10, "e1 1/3", true);  // another link's
    account(11, "e1 1/2", false);
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "all users can't be disabled, when authentication protocol 'chap' is configured.");
    account(12, "e1 1/2", true);
    EXPECT_EQ(whole(2), 0) << text();

    // The carrying port: MTU room and the same VRF.
    ZEXconfig_interfaces_port_t &port = e1_port(2);
    // The check asks for 1510 on the port while the link still has its default MTU, so 1500 is too
    // small. Lowering the link's own MTU and MRU to 1400 lets the port stay at 1500.
    port.mtu = 1500;
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "check e1 link 'mtu': set mtu on 'gi 1/0/4' interface not less than 1510");
    e.ppp.mtu = e.ppp.mru = 1400;
    EXPECT_EQ(whole(2), 0) << text();
    // From here on each cause is put right before the next one is planted, because the check
    // reports one reason at a time. First the port is in "blue" while the link is in the global
    // VRF.
    snprintf(port.vrf, sizeof port.vrf, "blue");
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "check e1 1/2 'vrf instance': gigabitethernet 1/0/4 has different VRF");
    snprintf(e.vrf, sizeof e.vrf, "blue");
    // Stored directly, since setting the attribute would refuse a bundle that is not in use. The
    // whole-link check has to find such a stale reference by itself.
    e.multilink_group = 3;  // names a bundle not in use
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "check multilink: interface multilink 3 not exists");
    e.multilink_group = 0xFFFFFFFFu;
    snprintf(e.security_zone, sizeof e.security_zone, "nowhere");
    EXPECT_EQ(whole(2), -1);
    EXPECT_EQ(text(), "check e1 1/2 'security-zone': specified security zone 'nowhere' does not exist");
}

TEST_F(E1Test, LinkNeedsAnAddressUnlessInABundle) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/4");
    ZEXobject_error_description_clear(&err);
    // This helper's results run the other way round from the other checks: 0 refuses and 1 passes.
    // Testing it for -1 or treating 0 as success would turn its meaning round.
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_ip_address(cfgs(), 4, &e, &e.ppp, &err), 0);
    EXPECT_EQ(text(), "Please, add ip address on e1 1/4");
    e.mlppp = 1;  // a bundle member carries no address of its own
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_ip_address(cfgs(), 4, &e, &e.ppp, &err), 1);
    e.mlppp = 0;
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"e1 1/4":{"static-addrs":{"10.4.0.1/30":{"secondary":false}}}}}})"), 0)
        << captured();
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_ip_address(cfgs(), 4, &e, &e.ppp, &err), 1);
    // Without its IP interface element the link is refused, with no message.
    const ZEXconfig_iface_desc_t d = desc_of("e1 1/4");
    // The element is removed behind the link's back, leaving an active link without one. The error
    // is cleared before the check, so the empty text shows that this refusal gives no reason,
    // unlike a missing address.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << text();
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_interfaces_e1_ip_address(cfgs(), 4, &e, &e.ppp, &err), 0);
    EXPECT_EQ(text(), "");
}

TEST_F(E1Test, DeleteRemovesTheIpElementAndFreesTheSlot) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/5");
    // Moved away from the default, so that the 5 expected after the delete proves a reset.
    e.load_average = 60;
    const ZEXconfig_iface_desc_t d = desc_of("e1 1/5");
    ASSERT_EQ(ZEXconfig_interfaces_e1_link_default(&e, candidate(), &err), 0) << text();
    EXPECT_FALSE(e.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(e.idx, 0xFFFFFFFFu);
    EXPECT_EQ(e.load_average, 5u);
    // The slot stays part of the list: after the reset its parent link is intact and the slot can
    // be used again.
    EXPECT_EQ(e.hdr.parent, &links());
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), -1);
    uint32_t wrong = 0;
    // A plain zero in place of a link must be turned away with -1 and not be reset as if it were
    // one.
    EXPECT_EQ(ZEXconfig_interfaces_e1_link_default(&wrong, candidate(), &err), -1);
}

TEST_F(E1Test, RoundTripOnAPortWithE1Slots) {
    // The port is prepared before the load with an MTU of 1500, which is enough for the link's
    // 1400, so the whole-link check covers the port as well.
    e1_port(2).mtu = 1500;
    const std::string in =
        R"({"interfaces":{"e1-links":{"e1 1/2":{"description":"to branch","load-average":30,)"
        R"("ppp":{"mtu":1400,"mru":1400,"hostname":"r1","remote-address":"192.0.2.2"}}}},)"
        R"("ip-interfaces":{"ifaces":{"e1 1/2":{"static-addrs":{"10.2.0.1/30":{"secondary":false}}}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    const ZEXconfig_interfaces_e1_link_t &e = links().element[2];
    EXPECT_TRUE(e.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(e.idx, 2u);
    // Set here by the load itself, without `add_link`, so this confirms that the load performs the
    // owner step that the helper imitates.
    EXPECT_EQ(e.ppp.owner_idx, 2u);
    EXPECT_EQ(e.ppp.mtu, 1400u);
    EXPECT_EQ(whole(2), 0) << text();
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << text();
    // The link and its address are in separate sections, so both are saved. Reloading only
    // "interfaces" would bring the link back without its address.
    const std::string saved = save(candidate(), "interfaces"), ips = save(candidate(), "ip-interfaces");
    EXPECT_NE(saved.find(R"("e1-links":{"e1 1/2":{"description":"to branch","load-average":30,)"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("multilink-group"), std::string::npos);  // the default is not written
    EXPECT_NE(saved.find(R"("hostname":"r1")"), std::string::npos) << saved;

    // Two independent ways back are compared with the saved text: a copy into the running
    // configuration, and a fresh load of that text into an emptied temporary one. Comparing whole
    // texts also catches a field that was lost or written twice.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "interfaces"), saved);
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), "{\"interfaces\":" + saved + ",\"ip-interfaces\":" + ips + "}"), 0) << captured();
    EXPECT_EQ(save(temporary(), "interfaces"), saved);
    EXPECT_EQ(save(temporary(), "ip-interfaces"), ips);
}

}  // namespace
