// The L2VPN node, pseudowire classes and pseudowires: keys, creation rules,
// the checks of every pseudowire and the names query.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig/core.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Checks pseudowire classes, pseudowires and the L2VPN node that holds them, all in the candidate.
// Tests load JSON, address elements by slot, and compare return codes with the text of the err
// record. Pseudowires refer to their class and instance by name, so a name may outlive what it
// points to, and validate() is where that is found. Creating a class or pseudowire only hands out
// a slot; its name is stored by a separate call, which the tests that fill a list must make
// themselves.
class L2vpnTest : public zex::test::MplsTest {
protected:
    ZEXconfig_mpls_l2vpn_pws_t &pws() { return l2vpn().pws; }
    ZEXconfig_mpls_l2vpn_pw_classes_t &classes() { return l2vpn().pw_classes; }
    // Returns the slot offered, or -1. The record is cleared first, because some refusals write no
    // reason and an old message would be mistaken for theirs.
    int create_pw(const char *key) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_mpls_l2vpn_pws_create(&pws(), key, candidate(), &err);
    }
};

// ---- the node and pseudowire classes ------------------------------------------------------

TEST_F(L2vpnTest, ClassMtuAboveStandardNeedsJumboFrames) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"class1":{}}}})"), 0);
    ZEXconfig_mpls_l2vpn_pw_class_t &c = classes().element[0];
    // The trailing newline is part of the message and of the comparison.
    const std::string refusal = "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first\n";
    // The border lies between 1500 and 1501: without jumbo frames 1500 passes and 1501 does not,
    // with them both pass. An MTU of 0 is accepted without jumbo frames too.
    const struct {
        uint8_t jumbo;
        const char *mtu;
        int rc;
    } cases[] = {{0, "1501", -1}, {1, "1501", 0}, {0, "1500", 0}, {1, "1500", 0}, {1, "9000", 0}, {0, "0", 0}};
    for (const auto &k : cases) {
        SCOPED_TRACE(cat(k.mtu, " jumbo ", k.jumbo));
        // The system flag is put in place before the attribute is set, since the check reads it at
        // that moment.
        candidate()->system.jumbo = k.jumbo;
        EXPECT_EQ(set(&c, "mtu", k.mtu), k.rc);
        EXPECT_EQ(text(), k.rc ? refusal : "");
    }
}

// Fills the class list, frees one slot in the middle and expects exactly that slot back.
TEST_F(L2vpnTest, ClassListHoldsSixtyFourAndReusesTheFirstFreeSlot) {
    void *list = &classes();
    for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_PW_CLASSES_CNT; ++i) {
        // The same key "c" can be used in every turn, because the slot is then named c0, c1 and so
        // on, and no stored name equals "c".
        ASSERT_EQ(ZEXconfig_mpls_l2vpn_pw_classes_create(list, "c", candidate(), &err), i);
        ZEXconfig_mpls_l2vpn_pw_class_name_set(&classes().element[i], cat("c", i).c_str());
    }
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_classes_create(list, "c", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of pseudowire classes: 64, delete some first");
    // Slot 3 is reset while the others stay: "c3" is no longer found, the next creation returns 3,
    // and "c63" is still at 63.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_class_default(&classes().element[3], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_classes_search(list, "c3", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_classes_create(list, "c", candidate(), &err), 3);
    uint32_t mtu;
    // Copying the bytes reads the field without needing an aligned address.
    memcpy(&mtu, &classes().element[3].mtu, sizeof mtu);
    EXPECT_EQ(mtu, 1500u) << "a reset class is back at its initial values";
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_classes_search(list, "c63", candidate(), &err), 63);
}

TEST_F(L2vpnTest, ClassNamesQueryIgnoresTheRequest) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"gold":{},"silver":{}}}})"), 0);
    for (const char *request : {"", "anything", "gold"})
        EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_pw_classes_names_get, &classes(), request), "gold silver") << request;
    // A name longer than the field is refused, not cut.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_class_name_set(&classes().element[0], "a-class-name-of-thirty-two-chars"), -1);
    // The name of 32 characters was refused as a whole, so the class keeps its old one.
    EXPECT_STREQ(ZEXconfig_mpls_l2vpn_pw_class_name_get(&classes().element[0]), "gold");
}

// The forwarding queries look for a protocol in the instances' sets; the default test tells
// whether the node holds anything of its own.
TEST_F(L2vpnTest, DefaultTestAndForwardingQueries) {
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_default(cfgs(), &l2vpn(), &err), 1);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(cfgs()), 0);
    // Only the candidate counts.
    zex::test::reset_root(running());
    // An instance forwarding LLDP exists in the running root only, so the query must still answer
    // 0.
    ASSERT_EQ(load(R"({"mpls":{"l2vpn":{"eomplses":{"p2p R":{"l2proto-forward":"lldp"}}}}})", running()), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(cfgs()), 0);
    zex::test::reset_root(running());
    // A disabled instance counts too.
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"vpls V":{"l2proto-forward":"lldp lacp"}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(cfgs()), 1);
    // The set of V is "lldp lacp", so only the LLDP query answers 1.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_stp_forwarding_enabled(cfgs()), 0);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_default(cfgs(), &l2vpn(), &err), 0);
    // This load adds S beside V, and one instance with "stp" is enough to turn the other query to
    // 1.
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"eomplses":{"p2p S":{"l2proto-forward":"stp"}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_stp_forwarding_enabled(cfgs()), 1);
    // Without a configuration the query answers 0.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(nullptr), 0);
}

// A single class, even with initial values, makes the node differ from its default, and resetting
// the node brings it back.
TEST_F(L2vpnTest, OneClassMakesTheNodeDiffer) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"c":{}}}})"), 0);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_default(cfgs(), &l2vpn(), &err), 0);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_default(&l2vpn(), candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_is_default(cfgs(), &l2vpn(), &err), 1);
}

// ---- pseudowires --------------------------------------------------------------------------

TEST_F(L2vpnTest, PseudowireKeysRoundTrip) {
    // The key is made of the instance type, the instance name and the pseudowire interface; the
    // class and description are there for the save and reload at the end.
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"c":{}},"pws":{"p2p A pw 10.0.0.2 100":{"pw-class":"c","description":"to B"}}}})"), 0)
        << captured();
    const ZEXconfig_mpls_l2vpn_pw_t &p = pws().element[0];
    EXPECT_STREQ(ZEXconfig_mpls_l2vpn_pw_name_get(&p), "p2p A pw 10.0.0.2 100");
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search(&pws(), "p2p A pw 10.0.0.2 100", candidate(), &err), 0);
    // Every part of the key counts in the search: another type or another id misses, although the
    // rest is equal.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search(&pws(), "vpls A pw 10.0.0.2 100", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search(&pws(), "p2p A pw 10.0.0.2 101", candidate(), &err), -1);
    // One key has no interface, one has an unknown type, and one names an interface that is not a
    // pseudowire. Search and creation refuse all three.
    for (const char *bad : {"p2p A", "any A pw 10.0.0.2 100", "p2p A loopback 1"}) {
        EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search(&pws(), bad, candidate(), &err), -1) << bad;
        EXPECT_EQ(create_pw(bad), -1) << bad;
        EXPECT_EQ(text(), "") << "a key that cannot be read writes no reason";
    }
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_id(&pws(), 100), &p);
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_id(&pws(), 5), nullptr);
    // The descriptor holds only neighbour and id, which is enough to find the slot without knowing
    // the instance.
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("pw 10.0.0.2 100");
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pws_search_by_desc(&pws(), &d), 0);
    const std::string saved = save();
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(cat("{\"mpls\":", saved, "}"), temporary()), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    zex::test::reset_root(temporary());
}

// Each key is built to fail on one rule. The two loaded pseudowires hold slots 0 and 1.
TEST_F(L2vpnTest, CreationRulesInTheirOrder) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp AD":{"vpn-id":500}},
        "pws":{"p2p A pw 10.0.0.2 100":{},"vpls V pw 10.0.0.3 200":{}}}})"),
              0)
        << captured();
    // "vpls A" gets the p2p message because the instance is matched by name, and A already has a
    // p2p pseudowire. The third key repeats the neighbour and id of V under another instance, and
    // the fifth uses the VPN id 500 of AD. The last one gets slot 2: a VPLS may have several
    // pseudowires, and the five refusals took no slot.
    const struct {
        const char *key;
        int rc;
        const char *message;
    } cases[] = {
        {"p2p A pw 10.0.0.9 101", -1, "check 'p2p A': can not create another one pseudowire for p2p"},
        {"vpls A pw 10.0.0.9 101", -1, "check 'p2p A': can not create another one pseudowire for p2p"},
        {"p2p B pw 10.0.0.3 200", -1, "check 'pw 10.0.0.3 200': this pseudowire already exist in the 'V'"},
        {"vpls AD pw 10.0.0.9 102", -1, "check 'vpls AD': can not create pseudowire because autodiscovery mode is used"},
        {"p2p C pw 10.0.0.9 500", -1, "check 'p2p C': 'pseudowire ID' is already in use in the 'vpls AD'"},
        {"vpls V pw 10.0.0.4 201", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(create_pw(c.key), c.rc);
        EXPECT_EQ(text(), c.message);
    }
}

TEST_F(L2vpnTest, ListHoldsAThousandAndTwentyFour) {
    for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_PWS_CNT; ++i)
        ASSERT_EQ(create_pw(cat("vpls V pw 10.0.0.1 ", i + 1).c_str()), i) << text();
    // Keys are only stored by the name set: give the slots their interfaces.
    for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_PWS_CNT; ++i)
        ASSERT_EQ(ZEXconfig_mpls_l2vpn_pw_name_set(&pws().element[i], cat("vpls V pw 10.0.0.1 ", i + 1).c_str()), 0);
    // The id 5000 was not used in the loops, which ended at 1024, so only the limit can refuse
    // this key.
    EXPECT_EQ(create_pw("vpls V pw 10.0.0.1 5000"), -1);
    EXPECT_EQ(text(), "Maximum number of pseudowires: 1024, delete some first");
}

// No instance A is configured here, yet its pseudowire must name a class that exists.
TEST_F(L2vpnTest, EveryPseudowireIsCheckedEnabledOrNot) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"c":{}},"pws":{"p2p A pw 10.0.0.2 100":{}}}})"), 0) << captured();
    ZEXconfig_mpls_l2vpn_pw_t &p = pws().element[0];
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'pw 10.0.0.2 100': pw-class not set");
    ASSERT_EQ(set(&p, "pw-class", "c"), 0) << text();
    EXPECT_EQ(validate(), 0) << text();
    // The refused name does not replace the old one: the last message below still speaks of 'c'.
    EXPECT_EQ(set(&p, "pw-class", "nope"), -1);
    EXPECT_EQ(text(), "check 'pw 10.0.0.2 100': pw-class 'nope' not found");
    // A class reset later leaves the pseudowire naming it: validation finds it.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_class_default(&classes().element[0], candidate(), &err, 0), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'pw 10.0.0.2 100': pw-class 'c' not found");
}

// Without a neighbour address the id from the key takes its place, if it can serve as one. Here it
// is a multicast address, so validation fails until an explicit address is set.
TEST_F(L2vpnTest, NeighbourIdStandsInForAnUnsetAddress) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pw-classes":{"c":{}},"pws":{"p2p A pw 239.0.0.1 100":{"pw-class":"c"}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'pw 239.0.0.1 100': 'neighbor-address' is not set, and 'neighbor-id' cannot be used as 'neighbor-address'");
    ASSERT_EQ(set(&pws().element[0], "neighbor-address", "192.0.2.7"), 0) << text();
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(L2vpnTest, NeighbourAddressClasses) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pws":{"p2p A pw 10.0.0.2 100":{}}}})"), 0) << captured();
    const struct {
        const char *address;
        const char *message;
    } cases[] = {
        {"0.0.0.1", "check 'pw 10.0.0.2 100': neighbor address cannot be reserved address"},
        {"239.1.1.1", "check 'pw 10.0.0.2 100': neighbor address cannot be multicast address"},
        {"255.255.255.255", "check 'pw 10.0.0.2 100': neighbor address cannot be global broadcast address"},
        {"240.0.0.9", "check 'pw 10.0.0.2 100' neighbor address cannot be IP class E address"},
        {"192.0.2.7", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(set(&pws().element[0], "neighbor-address", c.address), c.message[0] ? -1 : 0);
        EXPECT_EQ(text(), c.message);
    }
    network_ip_address_t unset;
    network_ip_address_init(&unset);
    // An address that was only initialised is passed straight to the check, without going through
    // text.
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_pw_neighbor_address(candidate(), &pws().element[0], &unset, sizeof unset, &err), -1);
    EXPECT_EQ(text(), "check 'pw 10.0.0.2 100': 'neighbor-address' is invalid IP address");
}

// WITH has autodiscovery and no pseudowire, WITHOUT has neither, and OFF lacks a bridge as well.
// Both used bridges are enabled, so a missing pseudowire is the only possible complaint.
TEST_F(L2vpnTest, EnabledInstancesWithoutAutodiscoveryNeedAPseudowire) {
    ASSERT_EQ(load(R"({"bridges":{"bridge 4":{"enable":true},"bridge 5":{"enable":true}},
        "mpls":{"l2vpn":{"eomplses":{"vpls WITH":{"enable":true,"bridge-group":4},"vpls WITHOUT":{"bridge-group":5},"vpls OFF":{}},
        "autodiscoveries":{"bgp WITH":{"ve-id":1,"vpn-id":9}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    // Slot 1 is WITHOUT; once enabled it needs a pseudowire, while WITH still passes on its
    // autodiscovery.
    l2vpn().eomplses.element[1].enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check vpls 'WITHOUT': pseudowire is not configured");
    EXPECT_EQ(ZEXconfig_check_mpls_l2vpn_pws_parent_names(cfgs(), &pws(), &err), -1);
}

// Requests start with the kind of answer wanted, mostly followed by a type and an instance name,
// either of which may be "any".
TEST_F(L2vpnTest, NamesQueryRequests) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"autodiscoveries":{"bgp X":{"vpn-id":70},"bgp Y":{}},
        "pws":{"p2p A pw 10.0.0.2 100":{},"vpls V pw 10.0.0.3 200":{},"vpls V pw 10.0.0.4 300":{},"vpls W pw 10.0.0.5 200":{}}}})"),
              0)
        << captured();
    void *l = &pws();
    // Ids come in slot order and repeat: 200 appears twice as V and W both have one. The type and
    // name narrow the pseudowires but not the VPN ids, so "pw_with_bgp p2p any" gives 100 and then
    // 70; Y has no VPN id and adds nothing. An unknown first word or a pseudowire that does not
    // exist gives an empty answer, while a missing part, a wrong type or an unreadable interface
    // fails.
    const struct {
        const char *request;
        const char *answer;
    } cases[] = {
        {"pw any any", "100 200 300 200"},
        {"pw p2p any", "100"},
        {"pw vpls V", "200 300"},
        {"pw any W", "200"},
        {"neigh any any 200", "10.0.0.3 10.0.0.5"},
        {"neigh vpls W 200", "10.0.0.5"},
        {"pw_with_bgp p2p any", "100 70"},
        {"pw_only_bgp any any", "70"},
        {"pw_only_bgp vpls NOBODY", "70"},
        {"full_by_pw pw 10.0.0.4 300", "vpls V pw 10.0.0.4 300"},
        {"full_by_pw pw 10.9.9.9 1", ""},
        {"other any any", ""},
        {"pw", "(failed)"},
        {"pw ldp any", "(failed)"},
        {"pw any", "(failed)"},
        {"neigh any any", "(failed)"},
        {"full_by_pw", "(failed)"},
        {"full_by_pw nonsense", "(failed)"},
    };
    for (const auto &c : cases) EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_pws_names_get, l, c.request), c.answer) << c.request;
    EXPECT_EQ(names(ZEXconfig_mpls_l2vpn_pws_names_get, l, nullptr), "(failed)");
}

// A reset frees the slot, clears its content and lifts the limit of one pseudowire per p2p
// instance.
TEST_F(L2vpnTest, ResetTakesThePseudowireOutOfUse) {
    ASSERT_EQ(load_mpls(R"({"l2vpn":{"pws":{"p2p A pw 10.0.0.2 100":{"description":"x"}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_default(&pws().element[0], candidate(), &err, 0), 0);
    EXPECT_FALSE(in_use(&pws().element[0]));
    EXPECT_EQ(pws().element[0].description[0], 0);
    // A new pseudowire for A is accepted and gets slot 0 again.
    EXPECT_EQ(create_pw("p2p A pw 10.0.0.9 7"), 0) << "the p2p instance has no pseudowire any more";
    // Given a class, the pseudowire reset answers -1 and does not treat the memory as a
    // pseudowire.
    EXPECT_EQ(ZEXconfig_mpls_l2vpn_pw_default(&classes().element[0], candidate(), &err, 0), -1) << "another type";
}

}  // namespace
