// Firewall screens with their spoofing excludes, and the screen and NAT
// logging switches: values after init, load and save, resets of subtrees,
// the exclude rule per IP version and the area's order.
#include "fixture.hpp"

namespace {

using zex::test::SecurityTest;
using Screen = ZEXconfig_security_firewall_screen_t;
using Excludes = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t;
// A screen's save at its values after init: its empty nodes.
constexpr const char *kInitialScreen = R"({"ddos":{"syn-flood":{}},"packets":{},"recon":{"icmp-type":{},"ip-sweep":{},"port-scan":{},"spoofing":{"excludes":{}}}})";

// Each test gets the shared security fixture plus short ways to reach the two screens, which are
// separate records of one type in the same security node. Most tests call groups() first, then
// either load a configuration or call exclude(), and compare the return code, the error text and
// the saved JSON.
class Screens : public SecurityTest {
protected:
    Screen &v4() const { return sec().firewall_screen; }
    Screen &v6() const { return sec().ipv6_firewall_screen; }
    static Excludes &excludes(Screen &s) { return s.recon.spoofing.excludes; }
    // The field is copied out as four raw bytes, so the tests compare a plain number: 1 for the
    // IPv4 screen and 2 for the IPv6 one.
    static uint32_t version(const Screen &s) {
        uint32_t v;
        memcpy(&v, &s.ip_version, sizeof v);
        return v;
    }
    // An exclude made as a load makes it; its slot.
    int exclude(Screen &s, const char *name) {
        // Errors left by an earlier call are dropped first, so text() afterwards holds only what
        // this create reported.
        clear_err();
        const int i = ZEXconfig_security_firewall_screen_recon_spoofing_excludes_create(&excludes(s), name, candidate(), &err);
        // Create returns the slot, or a negative value when it refuses. The name is set only on
        // success, because a negative result must not index element.
        if (i >= 0) ZEXconfig_spoofing_exclude_object_group_name_set(excludes(s).element[i], name);
        return i;
    }
    // Object groups that the excludes refer to, for both IP versions, as prefixes and as a range.
    // The eight g groups fill the list to its limit, and 'web' is a services group, so a lookup
    // among the networks doesn't find it. A failed assertion here returns from this helper only;
    // the calling test goes on.
    void groups() {
        ASSERT_EQ(load(R"({"object-group":{"networks":{
            "v4net":{"prefixes":{"10.0.0.0/8":{}}},
            "v4range":{"ipranges":{"172.16.1.1-172.16.1.5":{}}},
            "v6net":{"prefixes":{"2001:db8::/32":{}}},
            "g1":{"prefixes":{"10.1.0.0/16":{}}},"g2":{"prefixes":{"10.2.0.0/16":{}}},
            "g3":{"prefixes":{"10.3.0.0/16":{}}},"g4":{"prefixes":{"10.4.0.0/16":{}}},
            "g5":{"prefixes":{"10.5.0.0/16":{}}},"g6":{"prefixes":{"10.6.0.0/16":{}}},
            "g7":{"prefixes":{"10.7.0.0/16":{}}},"g8":{"prefixes":{"10.8.0.0/16":{}}}},
            "services":{"web":{"portranges":{"80":{}}}}}})"),
                  0)
            << zex::test::captured();
    }
};

TEST_F(Screens, ValuesAfterInitAndVersions) {
    EXPECT_EQ(version(v4()), 1u);
    EXPECT_EQ(version(v6()), 2u);
    // Both screens carry the same type numbers, so the type can't tell them apart; only the
    // version does.
    for (const Screen *s : {&v4(), &v6()}) {
        EXPECT_EQ(ZEXobject_type_get(s), 543);
        EXPECT_EQ(ZEXobject_type_get(&s->recon.spoofing.excludes), 553);
        // The parent link matters beyond bookkeeping: the exclude check climbs it to learn the
        // screen's IP version.
        EXPECT_EQ(s->recon.spoofing.excludes.hdr.parent, &s->recon.spoofing);
        EXPECT_EQ(s->ddos.syn_flood.syn_limit + s->ddos.dest_limit + s->recon.port_scan.threshold, 0u);
        // The slots are pointers, and init allocates no element for them.
        for (uint32_t i = 0; i < ZEXCONFIG_SPOOFING_EXCLUDES_CNT; ++i) EXPECT_EQ(s->recon.spoofing.excludes.element[i], nullptr);
    }
    EXPECT_EQ(ZEXobject_type_get(&sec().firewall_screen_log.recon), 557);
    EXPECT_EQ(ZEXobject_type_get(&sec().firewall_nat.log), 542);
    // Nothing but the nodes themselves is written while at the initial values.
    EXPECT_EQ(saved("firewall-screen"), kInitialScreen);
    EXPECT_EQ(saved("firewall-screen-log"), R"({"ddos":{},"packets":{},"recon":{}})");
    EXPECT_EQ(saved("firewall-nat"), R"({"log":{}})");
}

TEST_F(Screens, LoadAndSaveEveryGroup) {
    // The groups have to be in the candidate before the screen is loaded, since making an exclude
    // looks its name up there.
    groups();
    const std::string screen = R"({"ddos":{"dest-limit":4294967295,"icmp-threshold":0,"syn-flood":{"syn-limit":100,"src-include":true},)"
                               R"("winnuke":true},"packets":{"ip-frag":true},"recon":{"port-scan":{"threshold":5,"block-time":60},)"
                               R"("icmp-type":{"quench":true},"spoofing":{"spoofing-enable":true,"excludes":{"v4net":{}}},"no-flag":true}})";
    const std::string log = R"({"ddos":{"land-log":true},"recon":{"spoofing-log":true,"unreachable-log":true}})";
    ASSERT_EQ(load(zex::test::cat(R"({"security":{"firewall-screen":)", screen, R"(,"firewall-screen-log":)", log,
                                  R"(,"firewall-nat":{"log":{"nat-proxy-log":true}},)",
                                  R"("ipv6-firewall-screen":{"recon":{"spoofing":{"excludes":{"v6net":{}}}}}}})")),
              0)
        << zex::test::captured();
    // The largest 32-bit value comes through the load unchanged.
    EXPECT_EQ(v4().ddos.dest_limit, 4294967295u);
    EXPECT_EQ(version(v4()), 1u) << "the version is in no file";
    // Keys in the order a save writes them: attributes, then child nodes.
    const std::string want_screen = R"({"ddos":{"dest-limit":4294967295,"winnuke":true,"syn-flood":{"src-include":true,"syn-limit":100}},)"
                                    R"("packets":{"ip-frag":true},"recon":{"no-flag":true,"icmp-type":{"quench":true},"ip-sweep":{},)"
                                    R"("port-scan":{"block-time":60,"threshold":5},"spoofing":{"spoofing-enable":true,"excludes":{"v4net":{}}}}})";
    // The icmp-threshold of 0 was in the load but is not saved, because it equals the initial
    // value. The ip-sweep node was not in the load, yet it appears as an empty node.
    EXPECT_EQ(saved("firewall-screen"), want_screen);
    // Only the exclude was loaded for this screen, so the rest matches the save of an untouched
    // one.
    EXPECT_EQ(saved("ipv6-firewall-screen"), R"({"ddos":{"syn-flood":{}},"packets":{},"recon":{"icmp-type":{},"ip-sweep":{},)"
                                             R"("port-scan":{},"spoofing":{"excludes":{"v6net":{}}}}})");
    EXPECT_EQ(saved("firewall-screen-log"), R"({"ddos":{"land-log":true},"packets":{},"recon":{"spoofing-log":true,"unreachable-log":true}})");
    EXPECT_EQ(saved("firewall-nat"), R"({"log":{"nat-proxy-log":true}})");
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
}

TEST_F(Screens, ExcludeRuleByVersion) {
    groups();
    // An empty msg marks a name that must be accepted. The refusals cover a group of the wrong IP
    // version, a group that is not a network group, and a name that differs only in case.
    const struct {
        bool ipv6;
        const char *name, *msg;
    } cases[] = {
        {false, "v4net", ""},
        {false, "v4range", ""},
        {true, "v6net", ""},
        {false, "v6net", "spy-blocking spoofing exclude: object group 'v6net' must contain ipv4 address range or prefix"},
        {true, "v4range", "spy-blocking spoofing exclude: object group 'v4range' must contain ipv6 address range or prefix"},
        {false, "web", "spy-blocking spoofing exclude: object-group 'web' does not exist"},
        {false, "V4NET", "spy-blocking spoofing exclude: object-group 'V4NET' does not exist"},
    };
    for (const auto &c : cases) {
        Screen &s = c.ipv6 ? v6() : v4();
        // The slot number is reduced to 0 or -1, because accepted names land in different slots:
        // 'v4net' takes 0 and 'v4range' takes 1 of the IPv4 list.
        EXPECT_EQ(exclude(s, c.name) >= 0 ? 0 : -1, c.msg[0] ? -1 : 0) << c.name;
        EXPECT_EQ(text(), c.msg) << c.name;
    }
    // The search returns the slot, here 0 because 'v4net' was the first exclude made. Like the
    // group lookup, it is case-sensitive.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_search(&excludes(v4()), "v4net", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_search(&excludes(v4()), "V4net", candidate(), &err), -1);
    // A list that is not under a screen has no version to ask for.
    Excludes loose{};
    // The parent given is the recon node, while a real list hangs below recon.spoofing, so the
    // climb towards the screen meets the wrong type at its first step.
    ZEXconfig_init_security_firewall_screen_recon_spoofing_excludes(&loose, &v4().recon);
    clear_err();
    EXPECT_EQ(ZEXconfig_spoofing_exclude_object_group_check(&loose, candidate(), "v4net", &err), -1);
    // This failure is reported in the log alone; the error text stays empty.
    EXPECT_EQ(text(), "");
    EXPECT_NE(zex::test::captured().find("Invalid path to expected type! Argument 0 has type [552] but found [548]"),
              std::string::npos)
        << zex::test::captured();
}

TEST_F(Screens, EightSlotsAndTheirLifecycle) {
    groups();
    const char *names[] = {"g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8"};
    // Free slots are handed out from the lowest up, so g1 gets 0 and g8 gets 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(exclude(v4(), names[i]), i) << text();
    EXPECT_EQ(exclude(v4(), "v4net"), -1);
    EXPECT_EQ(text(), "Maximum number of object groups: 8, delete some first");
    // The list is still full here, so the message shows which of the two checks runs first.
    EXPECT_EQ(exclude(v4(), "nosuch"), -1);
    EXPECT_EQ(text(), "spy-blocking spoofing exclude: object-group 'nosuch' does not exist") << "the group is checked first";
    // A reset element keeps its block and is taken again.
    auto *third = excludes(v4()).element[2];
    EXPECT_EQ(ZEXconfig_spoofing_exclude_object_group_default(third, candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_spoofing_exclude_object_group_name_get(third), nullptr);
    // Slot 2 is the only one free, and the unchanged pointer below shows that its block was
    // reused, not replaced.
    EXPECT_EQ(exclude(v4(), "v4net"), 2);
    EXPECT_EQ(excludes(v4()).element[2], third);
    EXPECT_STREQ(ZEXconfig_spoofing_exclude_object_group_name_get(third), "v4net");
    // Clear releases the block and empties the slot.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_clear(&excludes(v4()), 3), 0);
    EXPECT_EQ(excludes(v4()).element[3], nullptr);
    // The slot is already empty, so a second clear fails.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_clear(&excludes(v4()), 3), -1);
    EXPECT_EQ(exclude(v4(), "v4range"), 3);
    // The list's reset leaves every element inactive, its block kept.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_default(&excludes(v4()), candidate(), &err, 0), 0);
    for (uint32_t i = 0; i < 8; ++i) {
        ASSERT_NE(excludes(v4()).element[i], nullptr) << i;
        EXPECT_EQ(excludes(v4()).element[i]->hdr.obj_flags & ZEXobject_flag_active, 0) << i;
    }
    // Inactive elements are left out of a save, so the eight kept blocks don't show.
    EXPECT_EQ(saved("firewall-screen"), kInitialScreen);
}

// Excludes are validated whether spoofing is on or off; the IPv4 screen is
// checked first.
TEST_F(Screens, AreaChecksBothScreensInOrder) {
    groups();
    // The excludes are made while the groups still match their screens, because create would
    // refuse them later.
    ASSERT_GE(exclude(v4(), "v4net"), 0) << text();
    ASSERT_GE(exclude(v6(), "v6net"), 0) << text();
    EXPECT_EQ(v4().recon.spoofing.spoofing_enable, 0);
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
    // Both groups lose their entries of the version their screen asks for.
    ASSERT_EQ(load(R"({"object-group":{"networks":{"v4net":{"prefixes":{"2001:db9::/32":{}}},)"
                   R"("v6net":{"prefixes":{"10.9.0.0/16":{}}}}}})"),
              0);
    auto *networks = &candidate()->object_group.networks;
    for (const char *name : {"v4net", "v6net"}) {
        auto *g = static_cast<ZEXconfig_object_group_network_t *>(
            ZEXconfig_object_group_networks_search_network_by_name(networks, name, candidate()));
        ASSERT_NE(g, nullptr) << name;
        for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT; ++i) {
            auto *p = g->prefixes.element[i];
            // A slot may be empty or hold an inactive element; neither counts as an entry.
            if (!p || !(p->hdr.obj_flags & ZEXobject_flag_active)) continue;
            network_ip_prefix_t v;
            memcpy(&v, &p->value, sizeof v);
            const bool v4_entry = network_ip_prefix_get_version(&v) == 1;
            if (v4_entry == (strcmp(name, "v4net") == 0)) p->hdr.obj_flags &= ~ZEXobject_flag_active;
        }
    }
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "spy-blocking spoofing exclude: object group 'v4net' must contain ipv4 address range or prefix");
    // With the IPv4 list emptied its failure is gone, and the one in the IPv6 screen, hidden until
    // now, is reported.
    ZEXconfig_security_firewall_screen_recon_spoofing_excludes_default(&excludes(v4()), candidate(), &err, 0);
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "spy-blocking spoofing exclude: object group 'v6net' must contain ipv6 address range or prefix");
}

TEST_F(Screens, ResetsRestoreTheirSubtreeOnly) {
    groups();
    ASSERT_EQ(load(R"({"security":{"firewall-screen":{"ddos":{"land":true},"packets":{"udp-frag":true},)"
                   R"("recon":{"syn-fin":true,"ip-sweep":{"threshold":3},"icmp-type":{"reserved":true},)"
                   R"("spoofing":{"spoofing-enable":true,"excludes":{"v4net":{}}}}},)"
                   R"("ipv6-firewall-screen":{"recon":{"no-flag":true}},)"
                   R"("firewall-screen-log":{"ddos":{"winnuke-log":true},"recon":{"quench-log":true}},)"
                   R"("firewall-nat":{"log":{"nat-source-log":true,"nat-destination-log":true}}}})"),
              0)
        << zex::test::captured();
    // The reset reaches the nested nodes too: attributes of recon itself, icmp-type, ip-sweep and
    // spoofing all return to zero.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_recon_default(&v4().recon, candidate(), &err, 0), 0);
    EXPECT_EQ(v4().recon.syn_fin + v4().recon.icmp_type.reserved + v4().recon.spoofing.spoofing_enable, 0);
    EXPECT_EQ(v4().recon.ip_sweep.threshold, 0u);
    // This differs from resetting the excludes list itself, which keeps the blocks and only makes
    // them inactive.
    EXPECT_EQ(v4().recon.spoofing.excludes.element[0], nullptr) << "the exclude's block is released";
    // Siblings of recon and the other screen keep their loaded values.
    EXPECT_EQ(v4().ddos.land, 1);
    EXPECT_EQ(v4().packets.udp_frag, 1);
    EXPECT_EQ(v6().recon.no_flag, 1);
    // The screen's reset keeps its IP version.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_default(&v6(), candidate(), &err, 0), 0);
    EXPECT_EQ(v6().recon.no_flag, 0);
    EXPECT_EQ(version(v6()), 2u);
    // Every reset refuses a record of another type, the screen log's too.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_log_default(&sec().firewall_nat, candidate(), &err, 0), -1);
    // The refused reset has left the NAT switches as loaded.
    EXPECT_EQ(sec().firewall_nat.log.nat_source_log, 1);
    EXPECT_EQ(ZEXconfig_security_firewall_screen_ddos_default(&v4().packets, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_security_firewall_screen_log_recon_default(&sec().firewall_screen_log.recon, candidate(), &err, 0), 0);
    EXPECT_EQ(sec().firewall_screen_log.recon.quench_log, 0);
    // Resetting the log's recon node doesn't touch its ddos node; the reset of the whole screen
    // log below does.
    EXPECT_EQ(sec().firewall_screen_log.ddos.winnuke_log, 1);
    EXPECT_EQ(ZEXconfig_security_firewall_nat_default(&sec().firewall_nat, candidate(), &err, 0), 0);
    EXPECT_EQ(sec().firewall_nat.log.nat_source_log + sec().firewall_nat.log.nat_destination_log, 0);
    EXPECT_EQ(ZEXconfig_security_firewall_screen_log_default(&sec().firewall_screen_log, candidate(), &err, 0), 0);
    EXPECT_EQ(sec().firewall_screen_log.ddos.winnuke_log, 0);
    // A null record is refused with -1 as well.
    EXPECT_EQ(ZEXconfig_security_firewall_screen_default(nullptr, candidate(), &err, 0), -1);
}

}  // namespace
