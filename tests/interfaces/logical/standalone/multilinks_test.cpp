// Multilink bundles: slots and names, the attribute checks, the whole-bundle
// check with its member VRFs and address rule, the channel count, the delete
// guard and a load/validate/copy/save round trip of a bundle with a member.
#include "fixture.hpp"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Helpers write straight into the candidate configuration, so most of a test's state never passes
// an attribute check; only set() and the loads go through one. They also share the error record
// err, which has to be cleared before a call whose text() is compared.
class MultilinkTest : public zex::test::LogicalTest {
protected:
    ZEXconfig_interfaces_multilinks_t &bundles() { return ifs().multilink_list; }
    ZEXconfig_interfaces_e1_links_t &links() { return ifs().e1_link_list; }
    // A bundle created, named and given its PPP owner as a load leaves it.
    ZEXconfig_interfaces_multilink_t &add_bundle(const char *name) {
        // Cleared first so that the text printed on a failed create belongs to this create.
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_interfaces_multilinks_create(&bundles(), name, candidate(), &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        // A failed create yields a negative index. Falling back to slot 0 keeps the array access
        // in bounds, and the EXPECT above has already recorded the failure.
        ZEXconfig_interfaces_multilink_t &m = bundles().element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_multilink_name_set(&m, name), 0);
        // The slot passed here has to match the bundle's number: for "multilink 1" slot 0 is
        // accepted, while slot 4 is refused in SlotsAndNames.
        EXPECT_EQ(ZEXconfig_interfaces_multilinks_private(&bundles(), name, static_cast<uint32_t>(i < 0 ? 0 : i), candidate()), 0);
        return m;
    }
    // An E1 link in use, member of bundle `group`.
    ZEXconfig_interfaces_e1_link_t &member(uint32_t slot, uint32_t group) {
        // The link is filled in by hand, so neither the "multilink-group" nor the "mlppp" check
        // runs and the group need not exist.
        ZEXconfig_interfaces_e1_link_t &e = links().element[slot];
        e.hdr.obj_flags |= ZEXobject_flag_active;
        e.idx = slot;
        // The group is the number in the bundle's name, not its slot: group 2 means "multilink 2",
        // which lives in slot 1. 0xFFFFFFFF puts the link in no bundle.
        e.multilink_group = group;
        return e;
    }
    // Port `port` carries E1 slot `slot`, framed with `timeslots` channels or unframed (-1).
    void e1_port(int port, uint32_t slot, int timeslots) {
        ZEXconfig_interfaces_switchport_t &sw = ifs().ports.ports[port]->switchport;
        sw.e1_slot = slot;
        // Zero or more timeslots means framed; -1 means unframed and also keeps the loop below
        // from running, so all bits stay clear.
        sw.e1_framing = timeslots >= 0;
        // Bits left by an earlier call on the same port would otherwise be added to the channel
        // count.
        ZEXconfig_bf_base_clear_all(&sw.e1_timeslots);
        // Timeslots start at bit 1, so 4 channels set bits 1 to 4 and bit 0 stays clear.
        for (int i = 0; i < timeslots; ++i) ZEXconfig_bf_base_set_bit(&sw.e1_timeslots, static_cast<uint32_t>(i + 1));
    }
    // An account takes part in a bundle's CHAP check through three things set here: the multilink
    // service, the context that names the bundle, and the enable flag.
    ZEXconfig_ppp_user_t &account(uint32_t slot, const char *bundle, bool enable) {
        ZEXconfig_ppp_user_t &u = candidate()->ppp_users.element[slot];
        u.hdr.obj_flags |= ZEXobject_flag_active;
        u.service = ZEXCONFIG_PPP_USER_SERVICE_MULTILINK;
        const ZEXconfig_iface_desc_t d = desc_of(bundle);
        // The context holds the bytes of the interface descriptor, not the bundle's name as text.
        memcpy(u.context, &d, sizeof d);
        u.enable = enable;
        return u;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on, without the address.
    void address(const char *name, const char *addr) {
        ASSERT_EQ(load(candidate(), std::string(R"({"ip-interfaces":{"ifaces":{")") + name + R"(":{"static-addrs":{")" + addr +
                                        R"(":{"secondary":false}}}}}})"),
                  0)
            << captured();
    }
    // Takes the slot, not the bundle number: whole(1) checks "multilink 2". The record is cleared
    // here, so text() afterwards holds only what this check wrote.
    int whole(uint32_t idx) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_interfaces_multilink(cfgs(), idx, &err);
    }
};

TEST_F(MultilinkTest, SlotsAndNames) {
    EXPECT_EQ(bundles().hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_multilinks));
    EXPECT_EQ(bundles().element[3].hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_multilink));
    // 0xFFFFFFFF marks a slot that holds no bundle. Type, parent and the default MRRU are in place
    // even so.
    EXPECT_EQ(bundles().element[3].idx, 0xFFFFFFFFu);
    EXPECT_EQ(bundles().element[3].mrru, 1500u);
    EXPECT_EQ(bundles().element[3].hdr.parent, &bundles());

    ZEXconfig_interfaces_multilink_t &a = add_bundle("multilink 1");
    EXPECT_EQ(&a, &bundles().element[0]);  // bundle 1 lives in slot 0
    EXPECT_EQ(a.idx, 0u);
    EXPECT_EQ(a.ppp.owner_idx, 0u);
    EXPECT_STREQ(ZEXconfig_interfaces_multilink_name_get(&a), "multilink 1");
    ZEXconfig_interfaces_multilink_t &c = add_bundle("multilink 3");
    // The slot follows from the number and is not the first free one: slot 1 stays empty between
    // bundles 1 and 3.
    EXPECT_EQ(&c, &bundles().element[2]);
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_search(&bundles(), "multilink 3", candidate(), &err), 2);
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_search(&bundles(), "multilink 2", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_alloc(&bundles(), "multilink 1", candidate(), &err), -1);  // in use
    // Number 4 gives slot 3 although slot 1 is free as well.
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_alloc(&bundles(), "multilink 4", candidate(), &err), 3);
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_alloc(&bundles(), "loopback 1", candidate(), &err), -1);
    EXPECT_NE(captured().find("ZEXconfig_iface_desc_to_multilink_idx failed for loopback 1"), std::string::npos) << captured();
    // The name belongs to slot 0, so pairing it with slot 4 is refused.
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_private(&bundles(), "multilink 1", 4, candidate()), -1);
    const ZEXconfig_iface_desc_t d = desc_of("multilink 3");
    EXPECT_EQ(ZEXconfig_interfaces_multilinks_search_multilink_by_desc(&bundles(), &d), 2);
    // No address was configured, so add_bundle alone gives the bundle its element among the IP
    // interfaces; deleting the bundle takes it away again.
    EXPECT_NE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), -1);

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The call allocates the buffer and the caller frees it. The length comes back in used, which
    // is why the string below is built from pointer and length and copied before the free.
    ASSERT_EQ(ZEXconfig_interfaces_multilinks_names_get(candidate(), &bundles(), nullptr, &buf, &size, &used), 0);
    ASSERT_NE(buf, nullptr);
    const std::string names(buf, used);
    free(buf);
    // The list carries only the numbers of the bundles in use, without the word "multilink"; 2 was
    // never created and must not show up.
    EXPECT_NE(names.find('1'), std::string::npos) << names;
    EXPECT_NE(names.find('3'), std::string::npos) << names;
    EXPECT_EQ(names.find('2'), std::string::npos) << names;
    EXPECT_EQ(names.find("multilink"), std::string::npos) << names;
}

TEST_F(MultilinkTest, AttributeChecks) {
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 2");
    ZEXconfig_security_zone_t &z = candidate()->security.zones.element[4];
    // Zone "outside" sits in VRF "blue" while the new bundle is in no VRF, which is the mismatch
    // one of the cases below relies on.
    z.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(z.name, sizeof z.name, "outside");
    snprintf(z.vrf_instance, sizeof z.vrf_instance, "blue");
    add_vrf(1, "blue");
    // The order of the rows matters, because an accepted value stays in the bundle for the rows
    // after it. The zone "outside" is refused while the bundle has no VRF and accepted once the
    // "blue" row has passed.
    const struct {
        const char *key, *value;
        int rc;
        const char *msg;
    } cases[] = {
        {"load-average", "4", -1, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "300", 0, nullptr},
        {"security-zone", "dmz", -1, "check multilink 2 'security-zone': specified security zone 'dmz' does not exist"},
        {"security-zone", "outside", -1,
         "check multilink 2 'security-zone': specified security zone 'outside' is in the VRF 'blue', multilink is in VRF '1'"},
        {"vrf-instance", "red", -1, " check multilink 2: VRF 'red' does not exist"},
        {"vrf-instance", "", 0, nullptr},
        {"vrf-instance", "blue", 0, nullptr},
        {"security-zone", "outside", 0, nullptr},
        {"shutdown", "true", 0, nullptr},
        {"mrru", "1600", 0, nullptr},
        {"tcp-header-compression", "true", 0, nullptr},  // no policy-output
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(&m, c.key, c.value), c.rc) << c.key << " " << c.value;
        // Rows without a message compare the return code only.
        if (c.msg) {
            EXPECT_EQ(text(), c.msg) << c.key << " " << c.value;
        }
    }
    // Shows that set() stores what it accepts and does not merely check it.
    EXPECT_EQ(m.mrru, 1600u);
    // Size 1 is the terminator alone, so this is an empty zone name; it is refused as unspecified
    // rather than looked up.
    EXPECT_EQ(ZEXconfig_check_interfaces_multilink_security_zone(candidate(), &m, "", 1, &err), -1);
    EXPECT_EQ(text(), "check multilink 2 'security-zone': security zone is not specified");

    // Changing the VRF is blocked by the address and the zone, under one header.
    address("multilink 2", "10.9.0.1/30");
    // The same empty value passed in the table, when the bundle had neither an address nor a zone.
    // Now both stand in the way, and the scan collects both reasons instead of stopping at the
    // first.
    EXPECT_EQ(set(&m, "vrf-instance", ""), -1);
    EXPECT_EQ(text(),
              "check interface multilink 2: can not change VRF instance on interface because:\n"
              "\tconfigured IP address(s)\n\tused in the security zone 'outside'\n");
}

TEST_F(MultilinkTest, WholeBundleCheck) {
    // Index 4 is refused and logged, whereas slot 1 is a valid slot without a bundle and passes.
    EXPECT_EQ(whole(4), -1);
    EXPECT_NE(captured().find("multilink_idx"), std::string::npos);
    EXPECT_EQ(whole(1), 0);  // not in use
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 2");
    // An address is needed also without clustering.
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "Please, add ip address on multilink 2");
    address("multilink 2", "10.2.0.1/30");
    EXPECT_EQ(whole(1), 0) << text();

    // Every member link shares the bundle's VRF, whatever its "mlppp".
    add_vrf(1, "blue");
    // Slot 5 is "e1 1/5", and group 2 makes it a member of the bundle in slot 1. The link goes to
    // "blue" while the bundle has no VRF yet.
    ZEXconfig_interfaces_e1_link_t &e = member(5, 2);
    snprintf(e.vrf, sizeof e.vrf, "blue");
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check multilink 2 'vrf instance': e1 1/5 has different VRF");
    // Written straight to the field, because the "vrf-instance" check refuses a change on an
    // interface that already has an address.
    snprintf(m.vrf, sizeof m.vrf, "blue");
    EXPECT_EQ(whole(1), 0) << text();

    // CHAP needs an enabled "multilink" account of this bundle.
    m.ppp.auth = 1;
    // The auth value 1 stands for "chap". No account exists at this point, which gives a different
    // reason from having only disabled ones.
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "authentication protocol 'chap' is configured, but no single ppp user exists.");
    account(10, "multilink 1", true);  // another bundle's
    account(11, "multilink 2", false);
    // The enabled account of bundle 1 does not count. The disabled one of bundle 2 does, and it
    // turns the reason from "no user" into "all disabled".
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "all users can't be disabled, when authentication protocol 'chap' is configured.");
    // One enabled account is enough, even though the one in slot 11 stays disabled.
    account(12, "multilink 2", true);
    EXPECT_EQ(whole(1), 0) << text();

    // Set directly, since set() would refuse a zone that does not exist. The whole-bundle check
    // looks the name up again and so catches a stale reference.
    snprintf(m.security_zone, sizeof m.security_zone, "nowhere");
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check multilink 2 'security-zone': specified security zone 'nowhere' does not exist");
}

// The bundle borrows the address of "loopback 1" through "ipv4-unnumbered"; it has no static
// address itself, and that must satisfy the address rule.
TEST_F(MultilinkTest, UnnumberedBundleNeedsNoAddress) {
    add_bundle("multilink 1");
    ASSERT_EQ(load(candidate(), R"({"interfaces":{"loopbacks":{"loopback 1":{}}},)"
                                R"("ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.1.1.1/32":{"secondary":false}}},)"
                                R"("multilink 1":{"ipv4-unnumbered":"loopback 1"}}}})"),
              0)
        << captured();
    ZEXobject_error_description_clear(&err);
    // Here 1 is the good answer and 0 means no address was found, unlike the other checks, where 0
    // is success.
    EXPECT_EQ(ZEXconfig_check_interfaces_mlink_ip_address(cfgs(), 0, &err), 1) << text();
    ZEXobject_error_description_clear(&err);
    // Slot 3 holds no bundle, so there is no interface to look at: the answer is 0 and no reason
    // is written.
    EXPECT_EQ(ZEXconfig_check_interfaces_mlink_ip_address(cfgs(), 3, &err), 0);  // no IP interface element
    EXPECT_EQ(text(), "");
}

TEST_F(MultilinkTest, ChannelsAndBandwidth) {
    const ZEXconfig_iface_desc_t d = desc_of("multilink 2");
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(candidate());
    // -1 tells a bundle that is not in use from one that merely has no members, which counts 0
    // below.
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &d, units), -1);  // not in use
    EXPECT_EQ(ZEXconfig_multilink_max_bandwidth_calculate(candidate(), &d, units), -1);
    add_bundle("multilink 2");
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &d, units), 0);
    member(1, 2);
    member(2, 2);
    member(3, 3);  // another bundle's
    // Channels are counted through the ports: a link contributes what the port carrying its slot
    // has set. Port 3 carries slot 1, port 4 slot 2 and port 5 slot 3.
    e1_port(3, 1, 4);
    e1_port(4, 2, 8);
    e1_port(5, 3, 16);
    // 4 + 8 = 12; the 16 channels of link 3 stay out because its group is 3.
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &d, units), 12);
    // Bandwidth is 64 for each channel: 12 * 64 = 768.
    EXPECT_EQ(ZEXconfig_multilink_max_bandwidth_calculate(candidate(), &d, units), 768);
    member(7, 2);  // on no port: adds nothing
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &d, units), 12);
    e1_port(6, 7, -1);  // unframed: the whole timeslot field
    // All bits of this field are clear, so the count taken here is its width, not the number of
    // set bits. Reading it from the field keeps the expectation right if the width changes.
    const uint32_t width = ZEXconfig_bf_base_cnt(&ifs().ports.ports[6]->switchport.e1_timeslots);
    ASSERT_GT(width, 0u);
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &d, units), static_cast<int>(12 + width));
    // A descriptor of another interface type is refused with -1 and logged, not treated as a
    // bundle without members.
    const ZEXconfig_iface_desc_t lo = desc_of("loopback 1");
    EXPECT_EQ(ZEXconfig_multilink_e1_links_channels_count(candidate(), &lo, units), -1);
    EXPECT_NE(captured().find("IS_EQ check failed"), std::string::npos);
}

TEST_F(MultilinkTest, DeleteWaitsForTheMembers) {
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 2");
    m.load_average = 60;
    ZEXconfig_interfaces_e1_link_t &e = member(4, 2);
    ZEXobject_error_description_clear(&err);
    // The refusal must come before anything is reset, so the bundle is still active afterwards.
    EXPECT_EQ(ZEXconfig_interfaces_multilink_default(&m, candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'multilink': you can't delete 'multilink 2', because there are still 'e1 1/4' added to it");
    EXPECT_TRUE(m.hdr.obj_flags & ZEXobject_flag_active);
    // Taking the link out of the bundle is all the guard asks for; the link itself may stay in
    // use.
    e.multilink_group = 0xFFFFFFFFu;
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_interfaces_multilink_default(&m, candidate(), &err), 0) << text();
    // The slot goes back to its fresh state, with no index and a load average of 5, but keeps its
    // parent so that it can be used again.
    EXPECT_FALSE(m.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(m.idx, 0xFFFFFFFFu);
    EXPECT_EQ(m.load_average, 5u);
    EXPECT_EQ(m.hdr.parent, &bundles());
    const ZEXconfig_iface_desc_t d = desc_of("multilink 2");
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), -1);
    uint32_t wrong = 0;
    EXPECT_EQ(ZEXconfig_interfaces_multilink_default(&wrong, candidate(), &err), -1);
}

// The bundle brings an address and the link shares its (empty) VRF, so the loaded configuration
// passes the whole-bundle check as it stands.
TEST_F(MultilinkTest, RoundTripWithAMember) {
    const std::string in =
        R"({"interfaces":{"multilinks":{"multilink 1":{"description":"bundle","min-frag-size":128,"mrru":1600,)"
        R"("ppp":{"mtu":1400,"mru":1400,"hostname":"r1"}}},)"
        R"("e1-links":{"e1 1/2":{"mlppp":true,"multilink-group":1}}},)"
        R"("ip-interfaces":{"ifaces":{"multilink 1":{"static-addrs":{"10.5.0.1/30":{"secondary":false}}}}}})";
    // From here on the values come from the load and not from add_bundle, so the index and the PPP
    // owner below show that loading fills them in by itself.
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    const ZEXconfig_interfaces_multilink_t &m = bundles().element[0];
    EXPECT_TRUE(m.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(m.idx, 0u);
    EXPECT_EQ(m.ppp.owner_idx, 0u);
    EXPECT_EQ(m.min_frag_size, 128u);
    EXPECT_EQ(whole(0), 0) << text();
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << text();
    snprintf(links().element[2].vrf, sizeof links().element[2].vrf, "blue");  // the area check reaches the bundle
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_EQ(text(), "check multilink 1 'vrf instance': e1 1/2 has different VRF");
    // Undone before saving, or the mismatching VRF would end up in the text that the later
    // comparisons use.
    links().element[2].vrf[0] = 0;
    const std::string saved = save(candidate(), "interfaces"), ips = save(candidate(), "ip-interfaces");
    EXPECT_NE(saved.find(R"("multilinks":{"multilink 1":{"description":"bundle",)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("mrru":1600)"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("history-statistic"), std::string::npos) << saved;  // defaults are not written

    // The copy is judged by its saved text, which must equal the candidate's character for
    // character.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "interfaces"), saved);
    // Emptied first, so that whatever the second load yields comes from the saved text alone.
    zex::test::reset_root(temporary());
    // save() returns only the value of an area, so each one is put back under its key to make a
    // document that can be loaded.
    ASSERT_EQ(load(temporary(), "{\"interfaces\":" + saved + ",\"ip-interfaces\":" + ips + "}"), 0) << captured();
    EXPECT_EQ(save(temporary(), "interfaces"), saved);
    EXPECT_EQ(save(temporary(), "ip-interfaces"), ips);
}

}  // namespace

namespace {

// Where each refusal of the serial links lands: a rule that writes its reason
// replaces what the error record held, one that appends keeps it in front.
TEST_F(MultilinkTest, RefusalsLandWhereTheirRuleWritesThem) {
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 1");
    // The link is in no group, which is what makes switching "mlppp" on fail below.
    ZEXconfig_interfaces_e1_link_t &e = member(0, 0xFFFFFFFFu);
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // 4 is one below the lowest load average, 5, and bundle 3 is never created, so each value
    // fails its own rule.
    const uint32_t small = 4, group = 3;
    const uint8_t on = 1;
    // Sizes count the terminator, so "dmz" and "red" pass 4. The size row hands over a single byte
    // where the load average takes four.
    const struct {
        const char *what;
        Check check;
        void *node;
        const void *value;
        uint32_t size;
        bool appended;
        const char *msg;
    } cases[] = {
        {"E1 load-average", ZEXconfig_check_interfaces_e1_link_load_average, &e, &small, 4, false,
         "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"E1 load-average size", ZEXconfig_check_interfaces_e1_link_load_average, &e, &on, 1, false,
         "check 'load-average': value has wrong size"},
        {"bundle load-average", ZEXconfig_check_interfaces_multilink_load_average, &m, &small, 4, false,
         "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"E1 mlppp", ZEXconfig_check_interfaces_e1_link_mlppp, &e, &on, 1, true, "input e1 multilink group at first"},
        {"E1 multilink-group", ZEXconfig_check_interfaces_e1_link_multilink_group, &e, &group, 4, true,
         "check multilink: interface multilink 3 not exists"},
        {"E1 security-zone", ZEXconfig_check_interfaces_e1_link_security_zone, &e, "dmz", 4, true,
         "check e1 1/0 'security-zone': specified security zone 'dmz' does not exist"},
        {"bundle security-zone", ZEXconfig_check_interfaces_multilink_security_zone, &m, "dmz", 4, true,
         "check multilink 1 'security-zone': specified security zone 'dmz' does not exist"},
        {"E1 vrf-instance", ZEXconfig_check_interfaces_e1_link_vrf_instance, &e, "red", 4, true,
         " check interface e1 1/0: VRF 'red' does not exist"},
        {"bundle vrf-instance", ZEXconfig_check_interfaces_multilink_vrf_instance, &m, "red", 4, true,
         " check multilink 1: VRF 'red' does not exist"},
    };
    const std::string before = "earlier reason\n";
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        snprintf(err.text, sizeof err.text, "%s", before.c_str());
        // The text and its end are set together: an appending rule continues at end, so a pointer
        // left at the start would let it overwrite the earlier reason.
        err.end = err.text + before.size();
        EXPECT_EQ(c.check(candidate(), c.node, c.value, c.size, &err), -1) << c.what;
        // An appended reason follows the earlier one directly; the line break between them belongs
        // to the earlier text.
        EXPECT_EQ(text(), c.appended ? before + c.msg : std::string(c.msg)) << c.what;
    }
}

}  // namespace

namespace {

// A VRF change that nothing stands in the way of leaves the error record as
// it found it: the header of the scan is no reason of its own.
TEST_F(MultilinkTest, PassingVrfScansLeaveNoHeader) {
    // The VRF has to exist, or the checks would fail before showing anything about the scan.
    add_vrf(1, "blue");
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 2");
    ZEXconfig_interfaces_e1_link_t &e = member(3, 0xFFFFFFFFu);
    ZEXconfig_iface_desc_t ed = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_e1_link_to_desc(3, &ed), 0);
    // The link was filled in by hand and has no IP interface element yet. Creating one gives the
    // scan an interface to look through, one without addresses.
    ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&candidate()->ip_interfaces.ifaces, &ed), 0);
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 4");
    ZEXconfig_interfaces_modems_t &modems = ifs().modem_list;
    const int mi = ZEXconfig_interfaces_modems_create(&modems, "modem 3", candidate(), &err);
    // Stops the test here, as a negative index must not reach the element access below.
    ASSERT_GE(mi, 0) << text();
    ASSERT_EQ(ZEXconfig_interfaces_modem_name_set(&modems.element[mi], "modem 3"), 0);
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    const struct {
        const char *what;
        Check check;
        void *node;
    } cases[] = {
        {"bundle", ZEXconfig_check_interfaces_multilink_vrf_instance, &m},
        {"E1 link", ZEXconfig_check_interfaces_e1_link_vrf_instance, &e},
        {"loopback", ZEXconfig_check_interfaces_loopback_vrf_instance, &l},
        {"modem", ZEXconfig_check_interfaces_modem_vrf_instance, &modems.element[mi]},
    };
    const std::string before = "earlier reason\n";
    // All four interface kinds must behave alike: none has an address or a zone, so moving to
    // "blue" meets no obstacle.
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        snprintf(err.text, sizeof err.text, "%s", before.c_str());
        err.end = err.text + before.size();
        // Size 5 is the four letters of "blue" and the terminator.
        EXPECT_EQ(c.check(candidate(), c.node, "blue", 5, &err), 0) << c.what << ": " << text();
        EXPECT_EQ(text(), before) << c.what;
        // The text alone is not enough: with the header wiped but end left behind it, the next
        // reason would be appended in the wrong place.
        EXPECT_EQ(err.end, err.text + before.size()) << c.what;
    }
}

}  // namespace
