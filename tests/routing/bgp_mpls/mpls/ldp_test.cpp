// LDP: the node's timers and router id (warnings only), the advertisement
// object group, the neighbours with the BFD rule and the IPv4 address family
// with the transport-address rules; and the services other areas reach.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/routing_core.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Each test loads a small JSON configuration into the candidate or edits it in place, then calls a
// setter, a whole validation or a list function and compares the return code, the error text and
// the captured log. Hard rules return -1 with a text, while timer and session-change rules return
// 0 and only log a warning, so both channels are checked. Loads add to what the candidate already
// holds, and several tests build up their state step by step that way. Fields are sometimes
// written directly to set up a state without running the checks behind the setters.
class LdpTest : public zex::test::MplsTest {
protected:
    // Takes a slot number, not a name, and does not look at whether the record is active, so it
    // also reaches slots that no neighbour uses yet.
    ZEXconfig_mpls_ldp_neighbor_t &neighbor(int i) { return ldp().neighbors.element[i]; }
    ZEXconfig_mpls_ldp_af_ipv4_t &af() { return ldp().af_ipv4; }
};

TEST_F(LdpTest, InitialValuesAndLoadSave) {
    const ZEXconfig_mpls_ldp_t &l = ldp();
    EXPECT_EQ(l.hdr.type, static_cast<uint32_t>(ZEXconfig_type__mpls_ldp));
    // The five 32-bit timers are read as one block starting at keepalive, so the test also fixes
    // their layout: keepalive 180, hello hold time 15, hello interval 5, targeted hold time 45,
    // targeted interval 5. Moving or inserting a member among them breaks these expectations.
    uint32_t timers[5];
    memcpy(timers, &l.keepalive, sizeof timers);
    EXPECT_EQ(timers[0], 180u);
    EXPECT_EQ(timers[1], 15u);
    EXPECT_EQ(timers[2], 5u);
    EXPECT_EQ(timers[3], 45u);
    EXPECT_EQ(timers[4], 5u);
    ASSERT_EQ(load_mpls(R"({"ldp":{"enable":true,"keepalive":60,"router-id":{"type":2,"value":"1.1.1.1"},
        "af-ipv4":{"transport-address":"10.0.0.1","targeted-accept":true},
        "neighbors":{"N1":{"targeted-enable":true,"bfd-enable":true,"targeted-hello-holdtime":90},"N2":{"description":"far"}}}})"),
              0)
        << captured();
    EXPECT_EQ(l.enable, 1);
    EXPECT_STREQ(ZEXconfig_mpls_ldp_neighbor_name_get(&neighbor(0)), "N1");
    EXPECT_STREQ(ZEXconfig_mpls_ldp_neighbor_name_get(&neighbor(1)), "N2");
    uint32_t keepalive;
    memcpy(&keepalive, &neighbor(1).keepalive, sizeof keepalive);
    EXPECT_EQ(keepalive, 0xFFFFFFFFu);  // unset: the node's value applies
    const std::string saved = save();
    // The saved text goes into a freshly reset second root and must come out identical when saved
    // again. Without the reset, values left in that root could hide something the load failed to
    // restore.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(cat("{\"mpls\":", saved, "}"), temporary()), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    for (const char *part : {"\"keepalive\":60", "\"N1\":{", "\"targeted-hello-holdtime\":90", "\"transport-address\":\"10.0.0.1\""})
        EXPECT_NE(saved.find(part), std::string::npos) << part << " in " << saved;
    // N2 has no keepalive of its own, so the all-ones marker must not be written out as a number.
    // The pattern matches only a keepalive that comes directly after the opening brace.
    EXPECT_EQ(saved.find("\"N2\":{\"keepalive\""), std::string::npos) << saved;
    // Leaves the second root at its initial state for whichever test uses it next.
    zex::test::reset_root(temporary());
}

TEST_F(LdpTest, NeighbourBfdNeedsATargetedSessionOnlyWhileLdpIsOn) {
    ASSERT_EQ(load_mpls(R"({"ldp":{"router-id":{"type":2,"value":"1.1.1.1"},"af-ipv4":{"transport-address":"10.0.0.1"},
        "neighbors":{"N1":{"bfd-enable":true}}}})"),
              0);
    // The configuration already breaks the BFD rule, but enable is still 0, so validation passes.
    // The same data fails once LDP is switched on, and passes again when the neighbour becomes
    // targeted.
    EXPECT_EQ(validate(), 0) << text();
    ldp().enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "Only the target LDP neighbor can have BFD tracking");
    neighbor(0).targeted_enable = 1;
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(LdpTest, HoldTimeBelowIntervalOnlyWarns) {
    // Each row sets or removes one timer while its partner holds a chosen value. Equal or larger
    // hold times are fine: 15 against 5 is silent, 3 against 5 warns. On removal the default takes
    // part in the comparison, so a removed targeted hold time counts as 45 and loses against 50,
    // and a removed targeted interval counts as 5 and beats a hold time of 4.
    const struct {
        const char *key;
        const char *value;  // null: the attribute is removed
        uint32_t other;     // the partner timer's current value
        const char *warning;
    } cases[] = {
        {"hello-holdtime", "3", 5, "check mpls ldp: discovery holdtime value is less than discovery interval value ('3' < '5')."},
        {"hello-holdtime", "15", 5, nullptr},
        {"hello-interval", "20", 15, "check mpls ldp: discovery holdtime value is less than discovery interval value ('15' < '20')."},
        {"targeted-hello-holdtime", nullptr, 50,
         "check mpls ldp: targeted-hello discovery holdtime value is less than discovery interval value ('45' < '50')."},
        {"targeted-hello-interval", nullptr, 4,
         "check mpls ldp: targeted-hello discovery holdtime value is less than discovery interval value ('4' < '5')."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Every row starts from defaults, so only the partner timer and the attribute under test
        // can differ from them.
        zex::test::reset_root(candidate());
        const std::string k = c.key;
        using L = ZEXconfig_mpls_ldp_t;
        // Picks the other half of the pair: a hold time is compared with its interval and an
        // interval with its hold time, and the plain and targeted pairs are kept apart.
        const size_t partner = k == "hello-holdtime"            ? offsetof(L, hello_interval)
                               : k == "hello-interval"          ? offsetof(L, hello_holdtime)
                               : k == "targeted-hello-holdtime" ? offsetof(L, targeted_hello_interval)
                                                                : offsetof(L, targeted_hello_holdtime);
        // Writing the bytes directly avoids the setter, which could itself log a hold time warning
        // and blur what the next call produces.
        memcpy(reinterpret_cast<uint8_t *>(&ldp()) + partner, &c.other, sizeof c.other);
        // The result is 0 in every row, including those that warn: an unfavourable pair of timers
        // does not block the change.
        EXPECT_EQ(set(&ldp(), c.key, c.value), 0) << text();
        if (c.warning) EXPECT_TRUE(logged(warning(c.warning))) << captured();
        else EXPECT_EQ(captured().find("holdtime"), std::string::npos) << captured();
    }
}

TEST_F(LdpTest, KeepaliveChangeWarnsAndPasses) {
    const std::string w = warning("Previously established sessions will be dropped after applying the configuration due to keepalive change.");
    // 180 is already the initial value, so the setter sees no change and stays silent; 30 differs
    // and warns.
    EXPECT_EQ(set(&ldp(), "keepalive", "180"), 0);
    EXPECT_FALSE(logged(w)) << captured();
    EXPECT_EQ(set(&ldp(), "keepalive", "30"), 0);
    EXPECT_TRUE(logged(w)) << captured();
    // A neighbour's keepalive names the neighbour.
    ASSERT_EQ(load_mpls(R"({"ldp":{"neighbors":{"PE2":{}}}})"), 0);
    EXPECT_EQ(set(&neighbor(0), "keepalive", "60"), 0);
    EXPECT_TRUE(logged(warning("Previously established session with neighbor PE2 will be dropped after applying the "
                               "configuration due to keepalive change.")))
        << captured();
}

TEST_F(LdpTest, AdvertisementGroupHoldsAddressesAndPrefixesOnly) {
    // The load itself accepts a group with an address range, since nothing refers to it yet. The
    // rule belongs to LDP's reference to the group.
    ASSERT_EQ(load(R"({"object-group":{"networks":{
        "ranges":{"ipranges":{"172.16.1.1-172.16.1.5":{}}},
        "plain":{"prefixes":{"10.1.0.0/16":{}}}}},
        "routing":{"pls":{"PL":{}}}})"),
              0)
        << captured();
    EXPECT_EQ(set(&ldp(), "advertisements-object-group", "ranges"), -1);
    EXPECT_EQ(text(), "check mpls ldp: specified object group 'ranges' contains ip address range");
    // The units are a bit mask, so a range found in unit 1 gives 1 << 1 = 2.
    EXPECT_EQ(err.units, 2u) << "the units where the range is: unit 1";
    EXPECT_EQ(set(&ldp(), "advertisements-object-group", "missing"), -1);
    EXPECT_EQ(text(), "check mpls ldp: object-group network missing does not exist");
    // The two refusals before this left no group behind. From here on one is set, which is what
    // makes the prefix list below fail.
    EXPECT_EQ(set(&ldp(), "advertisements-object-group", "plain"), 0) << text();
    // The group and the address family's prefix list exclude each other.
    EXPECT_EQ(set(&af(), "prefix-list", "PL"), -1);
    EXPECT_EQ(text(), "check mpls ldp af ipv4: unset 'advertise-labels' first");
    // Zeroing the first byte empties the name without going through the setter. If the group
    // stayed set, the next call would report the exclusion instead of the unknown list.
    ldp().advertisements_object_group[0] = 0;
    EXPECT_EQ(set(&af(), "prefix-list", "NOPE"), -1);
    EXPECT_EQ(text(), "check mpls ldp af ipv4: specified prefix-list 'NOPE' does not exist");
    EXPECT_EQ(set(&af(), "prefix-list", "PL"), 0) << text();
    // The exclusion works in both directions: with the prefix list now in place, a group that was
    // accepted before is refused, and the message names the other attribute.
    EXPECT_EQ(set(&ldp(), "advertisements-object-group", "plain"), -1);
    EXPECT_EQ(text(), "check mpls ldp: unset 'prefix-list' first");
}

TEST_F(LdpTest, AdvertisementGroupIsCheckedAgainWhenLdpIsValidated) {
    // Loading returns 0 although the group holds a range, so the bad reference does get into the
    // candidate. The validation below is what stops it, with the same text the setter gives.
    ASSERT_EQ(load(R"({"object-group":{"networks":{"ranges":{"ipranges":{"172.16.1.1-172.16.1.5":{}}}}},
        "mpls":{"ldp":{"enable":true,"router-id":{"type":2,"value":"1.1.1.1"},"advertisements-object-group":"ranges",
                       "af-ipv4":{"transport-address":"10.0.0.1"}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check mpls ldp: specified object group 'ranges' contains ip address range");
}

TEST_F(LdpTest, TransportAddressRules) {
    const struct {
        const char *address;
        int rc;
        const char *message;
    } cases[] = {
        {"239.1.1.1", -1, "check mpls ldp af ipv4: transport address cannot be multicast address"},
        {"0.1.2.3", -1, "check mpls ldp af ipv4: transport address cannot be reserved address"},
        {"224.0.0.5", -1, "check mpls ldp af ipv4: transport address cannot be multicast address"},
        {"240.0.0.1", -1, "check mpls ldp af ipv4: transport address cannot be IP class E address"},
        {"255.255.255.255", -1, "check mpls ldp af ipv4: transport address cannot be global broadcast address"},
        {"10.0.0.1", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(set(&af(), "transport-address", c.address), c.rc);
        // The accepted row expects an empty text right after five refusals, so a message from an
        // earlier row must not survive into the next one.
        EXPECT_EQ(text(), c.message);
    }
    // A value that is no address at all.
    network_ip_address_t unset;
    network_ip_address_init(&unset);
    // The check is called directly because the value handed over is an initialised but unset
    // address, not one of the text forms used in the table.
    EXPECT_EQ(ZEXconfig_check_mpls_ldp_af_ipv4_transport_address(candidate(), &af(), &unset, sizeof unset, &err), -1);
    EXPECT_EQ(text(), "check mpls ldp af ipv4: 'transport-address' is invalid IP address");
    const std::string change = warning("'MPLS LDP': Previously established sessions will be dropped after applying the "
                                       "configuration due to transport-address change.");
    EXPECT_TRUE(logged(change)) << captured();
    // Setting the address that is already stored is accepted but is no change, so no sessions are
    // announced as dropped. Removing it afterwards is a change and warns again.
    EXPECT_EQ(set(&af(), "transport-address", "10.0.0.1"), 0);
    EXPECT_FALSE(logged(change)) << "the same address changes nothing";
    EXPECT_EQ(set(&af(), "transport-address", nullptr), 0);
    EXPECT_TRUE(logged(change)) << captured();
}

TEST_F(LdpTest, TransportAddressFollowsTheRouterIdWhileUnset) {
    // The common first part of both messages below; the reason follows after the line break and
    // tab.
    const std::string because =
        "check mpls ldp af ipv4: 'transport-address' is not set and 'router-id' cannot be used as 'transport-address' because:\n\t";
    ldp().enable = 1;
    // With neither a transport address nor a router id there is nothing to use as the transport
    // address, so an enabled LDP cannot be validated.
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), because + "'router_id' is not set");
    // A router id whose address cannot serve: the address and its unit.
    ASSERT_EQ(load_mpls(R"({"ldp":{"router-id":{"type":1,"value":"240.0.0.1"}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), because + "Address 240.0.0.1 is invalid, transport address cannot be IP class E address");
    EXPECT_NE(err.units, 0u);
    // A router id on an interface with a usable address passes.
    ASSERT_EQ(load(R"({"interfaces":{"loopbacks":{"loopback 3":{}}},"ip-interfaces":{"ifaces":{"loopback 3":{"static-addrs":{"10.9.9.9/32":{"secondary":false}}}}},
        "mpls":{"ldp":{"router-id":{"type":3,"value":"loopback 3"}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_EQ(text(), "");
}

TEST_F(LdpTest, RouterIdChangeWarnsWhileEnabled) {
    // This warning depends on two conditions: LDP is enabled and no transport address is set. The
    // steps below turn them on and off one at a time.
    const std::string inherited = warning("'MPLS LDP': Previously established sessions will be dropped after applying the "
                                          "configuration due to router-id change because transport-address inherited from router-id.");
    // The text form holds the type and the value, separated by a blank.
    EXPECT_EQ(set(&ldp(), "router-id", "2 2.2.2.2"), 0) << text();
    EXPECT_FALSE(logged(inherited)) << "LDP is off";
    ldp().enable = 1;
    EXPECT_EQ(set(&ldp(), "router-id", "2 3.3.3.3"), 0) << text();
    EXPECT_TRUE(logged(inherited)) << captured();
    ASSERT_EQ(set(&af(), "transport-address", "10.0.0.1"), 0);
    EXPECT_EQ(set(&ldp(), "router-id", "2 4.4.4.4"), 0) << text();
    EXPECT_FALSE(logged(inherited)) << "the transport address is its own";
}

TEST_F(LdpTest, RouterIdChangeAgainstTheRunningConfiguration) {
    const char *cfg = R"({"mpls":{"ldp":{"enable":true,"router-id":{"type":2,"value":"1.1.1.1"},"af-ipv4":{"transport-address":"10.0.0.1"}}}})";
    // This warning compares the candidate with the running configuration, so both get the same
    // text first. Validating them while equal must stay silent, which shows that the difference
    // causes the warning and not the mere presence of a router id.
    zex::test::reset_root(running());
    ASSERT_EQ(load(cfg, running()), 0) << captured();
    ASSERT_EQ(load(cfg), 0);
    const std::string w = warning("'MPLS LDP': Change of router-id will be applied after execution of 'clear mpls ldp' command.");
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_FALSE(logged(w));
    // Replaces only the router id in the candidate. Enable and the transport address stay as
    // loaded, and the validation still returns 0, because the change is allowed and only takes
    // effect later.
    ASSERT_EQ(load(R"({"mpls":{"ldp":{"router-id":{"type":2,"value":"9.9.9.9"}}}})"), 0);
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_TRUE(logged(w)) << captured();
    EXPECT_EQ(text(), "");
    // The running root is put back so that its LDP settings do not influence later tests.
    zex::test::reset_root(running());
}

TEST_F(LdpTest, InvalidRouterIdIsReportedAfterThePrefix) {
    ASSERT_EQ(load_mpls(R"({"ldp":{"enable":true,"router-id":{"type":2,"value":"0.0.0.0"},"af-ipv4":{"transport-address":"10.0.0.1"}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check process MPLS LDP: router-id is invalid");
}

TEST_F(LdpTest, DefaultTestCountsInterfacesRunningLdp) {
    ZEXconfig_ip_ifaces_t &ifaces = candidate()->ip_interfaces.ifaces;
    // The result has three values: 1 for default, 0 for not default and -1 for an error. It
    // depends on the interfaces as well as on the LDP node, as the steps below show without
    // touching that node.
    EXPECT_EQ(ZEXconfig_mpls_ldp_is_default(cfgs(), &ldp(), &err), 1);
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"loopback 1":{"mpls-enable":true}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_ldp_is_default(cfgs(), &ldp(), &err), 1) << "mpls-enable alone does not count";
    uint8_t mpls_on = 0, ldp_on = 0;
    // The two results are kept apart: loopback 1 has mpls-enable only, so the first becomes 1 and
    // the second stays 0.
    EXPECT_EQ(ZEXconfig_check_mpls_ldp_candidate_interfaces(cfgs(), &mpls_on, &ldp_on), 0);
    EXPECT_EQ(mpls_on, 1);
    EXPECT_EQ(ldp_on, 0);
    // Adds a second interface next to loopback 1. Now LDP runs somewhere, and the untouched LDP
    // node no longer counts as default.
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"loopback 2":{"ldp-enable":true}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_mpls_ldp_is_default(cfgs(), &ldp(), &err), 0);
    (void)ifaces;
    EXPECT_EQ(ZEXconfig_mpls_ldp_is_default(nullptr, &ldp(), &err), -1);
}

TEST_F(LdpTest, NeighbourListHoldsAThousandAndTwentyFour) {
    void *list = &ldp().neighbors;
    // A successful create returns the slot it took, so the slots fill in order from 0. Creating
    // the same name over and over works because create does not look for duplicates; that is the
    // job of the search.
    for (int i = 0; i < ZEXCONFIG_MPLS_LDP_NEIGHBORS_CNT; ++i) ASSERT_EQ(ZEXconfig_mpls_ldp_neighbors_create(list, "n", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbors_create(list, "n", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of neighbors: 1024, delete some first");
    // The allocation call also refuses a full list.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbors_alloc(list, "n", candidate(), &err), -1);
    // A reset takes the record out of use; the next create takes it again.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbor_default(&neighbor(7), candidate(), &err, 0), 0);
    // All other slots are occupied, so 7 is the only possible answer.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbors_create(list, "n", candidate(), &err), 7);
}

TEST_F(LdpTest, NeighbourNamesAreOneWordThatFits) {
    ZEXconfig_mpls_ldp_neighbor_t &n = neighbor(0);
    // Only the first word is kept, and the rest of the text is dropped without an error. A text of
    // blanks has no first word and is refused.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbor_name_set(&n, "PE1 trailing"), 0);
    EXPECT_STREQ(ZEXconfig_mpls_ldp_neighbor_name_get(&n), "PE1");
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbor_name_set(&n, "   "), -1);
    // This name has 16 characters and is refused rather than cut, so the record still holds PE1
    // afterwards.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbor_name_set(&n, "sixteen-chars-xx"), -1);
    EXPECT_STREQ(n.name, "PE1") << "a refused name leaves the record";
    EXPECT_TRUE(logged("invalid neighbor name: 'sixteen-chars-xx'")) << captured();
    // A 16-character name in a configuration makes the whole load fail, not just that entry.
    EXPECT_EQ(load_mpls(R"({"ldp":{"neighbors":{"a-name-of-twenty":{}}}})"), -1);
    // Search is exact; the names query looks at every record.
    ASSERT_EQ(load_mpls(R"({"ldp":{"neighbors":{"A":{},"B":{}}}})"), 0);
    // Frees slot 0 while B stays in slot 1. Both the search and the names query must step over the
    // gap instead of stopping at the first free slot.
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbor_default(&neighbor(0), candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbors_search(&ldp().neighbors, "B", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_mpls_ldp_neighbors_search(&ldp().neighbors, "b", candidate(), &err), -1);
    EXPECT_EQ(names(ZEXconfig_mpls_ldp_neighbors_names_get, &ldp().neighbors, "ignored"), "B");
}

TEST_F(LdpTest, NeighbourTargetedTimersFallBackToTheNode) {
    ASSERT_EQ(load_mpls(R"({"ldp":{"neighbors":{"PE2":{}}}})"), 0);
    // The neighbour has no interval of its own, so its hold time of 3 is compared with the node's
    // targeted interval of 5.
    EXPECT_EQ(set(&neighbor(0), "targeted-hello-holdtime", "3"), 0) << text();
    EXPECT_TRUE(logged(warning("check mpls ldp neighbor 'PE2': discovery holdtime value is less than discovery interval value "
                               "('3' < '5').")))
        << captured();
    // Its own interval once set.
    const uint32_t two = 2;
    // With an own interval of 2 the node's 5 no longer matters, and the same hold time of 3 is now
    // large enough.
    memcpy(&neighbor(0).targeted_hello_interval, &two, sizeof two);
    EXPECT_EQ(set(&neighbor(0), "targeted-hello-holdtime", "3"), 0);
    EXPECT_EQ(captured().find("holdtime"), std::string::npos) << captured();
    // Removing the interval compares the hold time with 5.
    const uint32_t hold = 3;
    memcpy(&neighbor(0).targeted_hello_holdtime, &hold, sizeof hold);
    // The stored interval is still 2 when the check runs, but the check has to judge the state
    // after the removal, so it compares 3 with 5 and warns.
    EXPECT_EQ(set(&neighbor(0), "targeted-hello-interval", nullptr), 0);
    EXPECT_TRUE(logged("('3' < '5')")) << captured();
}

TEST_F(LdpTest, ChecksRefuseMissingArguments) {
    const int32_t a = 1;
    // The two timers are valid and only the text prefix is missing, so the -1 comes from the
    // argument check and not from the comparison.
    EXPECT_EQ(ZEXconfig_mpls_ldp_is_hello_holdtime_less(&a, &a, nullptr, &err), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: check_prefix")) << captured();
    EXPECT_EQ(ZEXconfig_check_mpls(nullptr, &mpls(), &err), -1);
    EXPECT_EQ(ZEXconfig_check_mpls_ldp_keepalive(candidate(), &ldp(), nullptr, 4, &err), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: ptr")) << captured();
    // The router id pointer is valid here, but a size of 0 makes the value unusable and is refused
    // too.
    EXPECT_EQ(ZEXconfig_check_mpls_ldp_router_id(candidate(), &ldp(), &ldp().router_id, 0, &err), -1);
    // The reset of the whole MPLS node looks at the type of the object it gets, so passing the LDP
    // node inside it is refused instead of being reset as something larger.
    EXPECT_EQ(ZEXconfig_mpls_default(&ldp(), candidate(), &err, 0), -1) << "another type";
}

TEST_F(LdpTest, ResetsReinitialiseWithoutChecks) {
    ASSERT_EQ(load_mpls(R"({"ldp":{"enable":true,"keepalive":1,"neighbors":{"A":{}}},"l2vpn":{"pw-classes":{"c":{}}}})"), 0);
    // Resetting LDP clears its own fields and takes its neighbours out of use, but leaves the
    // pseudowire class in the sibling branch active. The reset of the parent further down removes
    // that as well.
    EXPECT_EQ(ZEXconfig_mpls_ldp_default(&ldp(), candidate(), &err, 0), 0);
    EXPECT_EQ(ldp().enable, 0);
    EXPECT_FALSE(ldp().neighbors.element[0].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(l2vpn().pw_classes.element[0].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_mpls_default(&mpls(), candidate(), &err, 0), 0);
    EXPECT_FALSE(l2vpn().pw_classes.element[0].hdr.obj_flags & ZEXobject_flag_active);
    // After the full reset the candidate must save to the same text as the default root, which
    // also covers fields not looked at one by one.
    EXPECT_EQ(save(), save(default_root()));
}

// ---- services other areas reach --------------------------------------------------------

TEST_F(LdpTest, PrefixListGuardAsksLdp) {
    ASSERT_EQ(load(R"({"routing":{"pls":{"PL":{}},"ipv6-pls":{"PL":{}}},"mpls":{"ldp":{"af-ipv4":{"prefix-list":"PL"}}}})"), 0)
        << captured();
    // The last argument selects the address family: 1 for the IPv4 list and 2 for the IPv6 list.
    // Both lists are called PL here, so the name alone could not tell them apart. The result is 1
    // when in use, 0 when free and -1 on error.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL", &err, 1), 1);
    EXPECT_EQ(text(), "cannot delete 'PL', it is used by LDP for assign labels to specific prefixes");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL", &err, 2), 0) << "the IPv6 list of that name is free";
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "OTHER", &err, 1), 0);
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_ldp(nullptr, "PL", &err, 1), -1);
}

TEST_F(LdpTest, InterfaceHelloTimersWarnThroughLdp) {
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"loopback 4":{"ldp-enable":true,"mpls-enable":true}}}})"), 0) << captured();
    const ZEXconfig_iface_desc_t lo = zex::test::desc_of("loopback 4");
    const int idx = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &lo);
    // The index is used on the array right after this, so a failed search has to end the test
    // here.
    ASSERT_GE(idx, 0);
    ZEXconfig_ip_iface_t *e = candidate()->ip_interfaces.ifaces.element[idx];
    // The interface's interval is unset: the LDP node's 5 applies.
    EXPECT_EQ(set(e, "ldp-hello-holdtime", "3"), 0) << text();
    EXPECT_TRUE(logged(warning("check mpls ldp af ipv4 iface 'loopback 4': discovery holdtime value is less than discovery "
                               "interval value ('3' < '5').")))
        << captured();
    const uint32_t interval = 2;
    // Only the node's interval changes, from 5 to 2. The same interface value of 3 then passes
    // silently, which shows that the interface reads the node's current value and not a fixed
    // default.
    memcpy(&ldp().hello_interval, &interval, sizeof interval);
    EXPECT_EQ(set(e, "ldp-hello-holdtime", "3"), 0) << text();
    EXPECT_EQ(captured().find("holdtime"), std::string::npos) << captured();
}

TEST_F(LdpTest, ValidationDriverRunsTheMplsArea) {
    ASSERT_EQ(load_mpls(R"({"ldp":{"enable":true,"af-ipv4":{"transport-address":"10.0.0.1"},"neighbors":{"N1":{"bfd-enable":true}}}})"),
              0);
    // Goes through the validation of all areas instead of the MPLS check alone. The neighbour's
    // BFD error must come back with the same text, so the driver has to pass on both the failure
    // and its message.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), -1);
    EXPECT_EQ(text(), "Only the target LDP neighbor can have BFD tracking");
}

}  // namespace
