// Firewall failovers: the list keyed by VRF, its filter, the attribute
// checks with their heading, and the area's check of enabled failovers.
#include "fixture.hpp"

namespace {

using zex::test::SecurityTest;
using C = ZEXconfig_security_conntrack_t;

class Conntracks : public SecurityTest {
protected:
    ZEXconfig_security_conntracks_t &list() const { return sec().firewall_failovers; }
    C *make(const char *vrf) {
        clear_err();
        const int i = ZEXconfig_security_conntracks_create(&list(), vrf, candidate(), &err);
        return i < 0 ? nullptr : list().element[i];
    }
    int enable(C *c) {
        clear_err();
        const uint8_t on = 1;
        return ZEXconfig_check_security_conntrack_enable(candidate(), c, &on, 1, &err);
    }
};

TEST_F(Conntracks, CreateNeedsTheVrfAndAFreeSlot) {
    EXPECT_EQ(make("blue"), nullptr);
    EXPECT_EQ(text(), "VRF blue does not exist");
    ASSERT_GE(vrf("blue"), 0);
    C *c = make("blue");
    ASSERT_NE(c, nullptr) << text();
    EXPECT_STREQ(ZEXconfig_security_conntrack_name_get(c), "blue");
    EXPECT_EQ(c->sync_type, ZEXCONFIG_CONNTRACK_SYNC_UNSET);
    EXPECT_EQ(c->port, 0u);
    EXPECT_EQ(ZEXconfig_security_conntracks_search(&list(), "blue", candidate(), &err), 0);
    // Create does not look for a failover of the same VRF; the list holds 33.
    for (int i = 1; i < 33; ++i) ASSERT_NE(make(""), nullptr) << i;
    EXPECT_EQ(make(""), nullptr);
    EXPECT_EQ(text(), "Maximum number of firewall failovers: 33, delete some first");
    // A reset failover stays in its slot, not live, and the slot is free again.
    EXPECT_EQ(ZEXconfig_security_conntrack_default(c, candidate(), &err, 0), 0);
    EXPECT_EQ(list().element[0], c);
    EXPECT_EQ(ZEXconfig_security_conntracks_search(&list(), "blue", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_security_conntracks_alloc(&list(), "blue", candidate(), &err), 0);
    EXPECT_EQ(make("blue"), c);
    EXPECT_EQ(c->sync_type, ZEXCONFIG_CONNTRACK_SYNC_UNSET) << "a fresh failover";
    EXPECT_EQ(ZEXconfig_security_conntracks_clear(&list(), 0), 0);
    EXPECT_EQ(list().element[0], nullptr);
    EXPECT_EQ(ZEXconfig_security_conntracks_clear(&list(), 0), -1);
}

TEST_F(Conntracks, FilterShowsAllOrOneVrf) {
    ASSERT_GE(vrf("blue"), 0);
    C *g = make("");
    C *b = make("blue");
    ASSERT_TRUE(g && b);
    ZEXconfig_security_conntracks_filter_t f;
    ASSERT_EQ(ZEXconfig_security_conntracks_filter_init(&f, "all"), 0);
    EXPECT_EQ(ZEXconfig_security_conntracks_filter_is_filtered_object(&f, g), 0);
    EXPECT_EQ(ZEXconfig_security_conntracks_filter_is_filtered_object(&f, b), 0);
    ASSERT_EQ(ZEXconfig_security_conntracks_filter_init(&f, "blue"), 0);
    EXPECT_EQ(ZEXconfig_security_conntracks_filter_is_filtered_object(&f, g), 1);
    EXPECT_EQ(ZEXconfig_security_conntracks_filter_is_filtered_object(&f, b), 0);
    EXPECT_EQ(f.set, 1);
}

TEST_F(Conntracks, ValueChecks) {
    ASSERT_GE(vrf("blue"), 0);
    C *c = make("blue");
    ASSERT_NE(c, nullptr);
    const struct {
        int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
        uint32_t v;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_conntrack_port, 0, "check 'port': invalid port"},
        {ZEXconfig_check_security_conntrack_port, 1, ""},
        {ZEXconfig_check_security_conntrack_port, 65535, ""},
        {ZEXconfig_check_security_conntrack_port, 65536, "check 'port': invalid port"},
        {ZEXconfig_check_security_conntrack_sync_type, ZEXCONFIG_CONNTRACK_SYNC_UNSET, "check 'sync-type': sync-type must be set"},
        {ZEXconfig_check_security_conntrack_sync_type, ZEXCONFIG_CONNTRACK_SYNC_MULTICAST, "check 'sync-type': "},
    };
    for (const auto &k : cases) {
        clear_err();
        EXPECT_EQ(k.fn(candidate(), c, &k.v, 4, &err), strstr(k.msg, "invalid") || strstr(k.msg, "must") ? -1 : 0) << k.v;
        EXPECT_EQ(text(), k.msg) << k.v;
    }
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_security_conntrack_sync_type_parse("unicast", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_security_conntrack_sync_type_stringize(0), "multicast");
    EXPECT_EQ(ZEXconfig_security_conntrack_sync_type_stringize(2), nullptr);
    EXPECT_NE(zex::test::captured().find("Unknown: 2"), std::string::npos);
}

// Enabling validates the whole failover after a heading that names its VRF.
TEST_F(Conntracks, EnableChecksTheWholeFailover) {
    ASSERT_GE(vrf("blue"), 0);
    C *g = make("");
    C *b = make("blue");
    ASSERT_TRUE(g && b);
    EXPECT_EQ(enable(b), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover vrf blue': sync-type must be set");
    EXPECT_EQ(enable(g), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover': sync-type must be set");
    g->sync_type = ZEXCONFIG_CONNTRACK_SYNC_UNICAST;
    EXPECT_EQ(enable(g), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover': check 'port': invalid port");
    // With a port (or multicast, which needs none) the VRF's failover channel
    // is asked for, and its refusal follows the heading.
    g->port = 3780;
    EXPECT_EQ(enable(g), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover': check ip failover: ip failover must be configured");
    b->sync_type = ZEXCONFIG_CONNTRACK_SYNC_MULTICAST;
    EXPECT_EQ(enable(b), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover vrf blue': check ip failover vrf blue: ip failover vrf blue must be configured");
    // Setting enable to false runs the same validation.
    clear_err();
    const uint8_t off = 0;
    EXPECT_EQ(ZEXconfig_check_security_conntrack_enable(candidate(), b, &off, 1, &err), -1);
    // The area checks enabled failovers only.
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
    b->enable = 1;
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover vrf blue': check ip failover vrf blue: ip failover vrf blue must be configured");
    // Once the global VRF has a channel, the unicast failover is held to that
    // channel's own rules: here its local end, on no interface.
    ASSERT_EQ(load(R"({"failovers":{"1":{"ip-source":{"type":1,"value":"192.0.2.1"},"remote-address":"192.0.2.9"}}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(enable(g), -1);
    EXPECT_EQ(text(), "check 'ip firewall failover': check ip failover 'local-address': address 192.0.2.1 is not present on any of the interfaces");
}

TEST_F(Conntracks, LoadAndSave) {
    ASSERT_GE(vrf("blue"), 0);
    ASSERT_EQ(load(R"({"security":{"firewall-failovers":{"blue":{"port":3780,"sync-type":"unicast"}}}})"), 0)
        << zex::test::captured();
    ASSERT_NE(list().element[0], nullptr);
    EXPECT_EQ(list().element[0]->sync_type, 1u);
    EXPECT_EQ(saved("firewall-failovers"), R"({"blue":{"port":3780,"sync-type":"unicast"}})");
}

}  // namespace
