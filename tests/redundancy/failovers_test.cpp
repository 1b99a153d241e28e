// Failover channels per VRF, the checks that services of a VRF ask of them,
// and crypto synchronisation over the global VRF's failover.
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::cat;

// A routed port with an address in the global VRF and one in VRF red.
constexpr const char *kBase = R"({"vrfs":{"red":{}},
  "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
                         "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"red"}}},
  "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}},
                             "gigabitethernet 1/0/2":{"static-addrs":{"10.1.0.1/24":{}}}}}})";

// Each test edits one candidate configuration that starts from kBase, then asks the failover
// functions about it. A call answers 0, or a slot index from create and search, or -1 with the
// reason in err, so most tests pair a return value with the exact text. Later loads add to what is
// there: VRF red from kBase still exists when a test loads nothing but a failover.
class FailoverTest : public zex::test::RedundancyTest {
protected:
    // The base SetUp comes first because load() writes into the block it prepares. A fatal failure
    // here makes GoogleTest skip the test body, so no test runs on a half-loaded candidate.
    void SetUp() override {
        RedundancyTest::SetUp();
        ASSERT_EQ(load(kBase), 0) << captured();
    }
    ZEXconfig_failovers_t *failovers() { return &candidate()->failovers; }
    // Loads one failover through the parser. With vrf "1" and the attribute "vrrp-group":4 the
    // text becomes {"failovers":{"1":{"vrrp-group":4}}}. A failed load is recorded but does not
    // stop the test, and the lookup may give null, so a caller that uses the record has to assert
    // on it first.
    ZEXconfig_failover_t *failover(const char *vrf, const std::string &attrs) {
        const std::string text = cat(R"({"failovers":{")", vrf, R"(":{)", attrs, "}}}");
        EXPECT_EQ(load(text.c_str()), 0) << captured() << text;
        return ZEXconfig_get_failover_by_vrf(candidate(), vrf);
    }
    // Clears err before the call, so the text read afterwards belongs to this query and not to the
    // one before it.
    int by_type(const char *vrf, uint32_t kind) {
        clear();
        return ZEXconfig_check_failover_by_type(candidate(), vrf, &err, kind);
    }
};

TEST_F(FailoverTest, CreateNeedsTheVrfAndAFreeSlot) {
    EXPECT_EQ(ZEXconfig_failovers_create(failovers(), "blue", candidate(), &err), -1);
    EXPECT_STREQ(text(), "VRF blue does not exist");
    clear();
    // Create returns the slot it filled: 0 for red here, then 1 for the global VRF below. The
    // element[0] and element[1] reads rely on that.
    EXPECT_EQ(ZEXconfig_failovers_create(failovers(), "red", candidate(), &err), 0) << text();
    EXPECT_STREQ(failovers()->element[0]->vrf, "red");
    EXPECT_EQ(ZEXconfig_failovers_search(failovers(), "red", candidate(), &err), 0);
    // With a failover for red alone, the global VRF still has none: the lookup does not fall back
    // to another VRF's record.
    EXPECT_EQ(ZEXconfig_get_failover_by_vrf(candidate(), "1"), nullptr);
    // The global VRF answers to both of its names.
    ASSERT_EQ(ZEXconfig_failovers_create(failovers(), "1", candidate(), &err), 1);
    // The record was created under "1" and is found under the empty name, in the same slot.
    EXPECT_EQ(ZEXconfig_get_failover_by_vrf(candidate(), ""), failovers()->element[1]);
    // The list filter keeps one VRF's failover.
    uint8_t filter[64] = {};
    ASSERT_EQ(ZEXconfig_failovers_filter_init(filter, "red"), 0);
    // 0 means the object stays in the listing and 1 means it is left out, so red passes its own
    // filter and the global failover does not.
    EXPECT_EQ(ZEXconfig_failovers_filter_is_filtered_object(filter, failovers()->element[0]), 0);
    EXPECT_EQ(ZEXconfig_failovers_filter_is_filtered_object(filter, failovers()->element[1]), 1);
    // This name has 32 characters, 33 bytes with its terminator, and init refuses it.
    EXPECT_EQ(ZEXconfig_failovers_filter_init(filter, "a-name-of-thirty-two-characters!"), -1);
}

// Create does not turn away a second failover for the same VRF, which is what lets a single name
// use up the slots 0 to 32.
TEST_F(FailoverTest, FullList) {
    // 33 slots, one per VRF; the same VRF name fills them here.
    for (int i = 0; i < 33; ++i) ASSERT_GE(ZEXconfig_failovers_create(failovers(), "1", candidate(), &err), 0) << i << text();
    clear();
    EXPECT_EQ(ZEXconfig_failovers_create(failovers(), "1", candidate(), &err), -1);
    EXPECT_NE(std::string(text()).find("Maximum number of failover's: 33"), std::string::npos) << text();
}

TEST_F(FailoverTest, KindsAskWhatTheirUseNeeds) {
    EXPECT_EQ(by_type("1", 0), -1);
    EXPECT_STREQ(text(), "check ip failover: ip failover must be configured");
    EXPECT_EQ(by_type("red", 0), -1);
    EXPECT_STREQ(text(), "check ip failover vrf red: ip failover vrf red must be configured");

    // With a local address and nothing more, kind 1 is satisfied, while kind 3 stops at the remote
    // address and kind 2 at the multicast address. The message names the attribute that is
    // missing.
    failover("1", R"("ip-source":{"type":1,"value":"192.0.2.1"})");
    EXPECT_EQ(by_type("1", 1), 0) << text();
    EXPECT_EQ(by_type("1", 3), -1);
    EXPECT_STREQ(text(), "check ip failover 'remote-address': remote-address must be set");
    EXPECT_EQ(by_type("1", 2), -1);
    EXPECT_STREQ(text(), "check ip failover 'multicast-address': multicast-address must be set");

    // Now kind 3 has what it needs. Kinds 0 and 2 both go on to ask for a VRRP group, which is
    // still unset.
    failover("1", R"("remote-address":"198.51.100.7","multicast-address":"239.0.0.5","multicast-group":1000)");
    EXPECT_EQ(by_type("1", 3), 0) << text();
    EXPECT_EQ(by_type("1", 0), -1);
    EXPECT_STREQ(text(), "check ip failover 'vrrp-group': vrrp-group must be set");
    EXPECT_EQ(by_type("1", 2), -1);
    EXPECT_STREQ(text(), "check ip failover 'vrrp-group': vrrp-group must be set");
    // A VRRP group that the failover's VRF does not have, units attached.
    failover("1", R"("vrrp-group":4)");
    // The attribute is set now, so the check gets as far as looking the group up. The load itself
    // accepted the number 4 without that lookup.
    EXPECT_EQ(by_type("1", 0), -1);
    EXPECT_STREQ(text(), "check ip failover 'vrrp-group': VRRP group '4' does not exist");
    // The VRRP query names the cluster units that lack the group: unit 1 of
    // a standalone router's active set {0, 1}.
    EXPECT_EQ(err.units, 0x02u);
    // The area check asks for the VRRP group only when one is named.
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check ip failover 'vrrp-group': VRRP group '4' does not exist");
    failover("1", R"("vrrp-group":0)");
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(FailoverTest, AttributeChecks) {
    ZEXconfig_failover_t *f = failover("red", R"("ip-source":{"type":1,"value":"10.1.0.1"})");
    ASSERT_NE(f, nullptr);
    struct Case {
        uint32_t group;
        const char *msg;
    } groups[] = {
        {999, "check ip failover vrf red 'multicast-group': it should be in the range of 1000-9999"},
        {1000, ""},
        {9999, ""},
        {10000, "check ip failover vrf red 'multicast-group': it should be in the range of 1000-9999"},
        {0, "check ip failover vrf red 'multicast-group': it should be in the range of 1000-9999"},
    };
    // The rows sit on both edges of the range: 999 and 10000 fail, 1000 and 9999 pass. An empty
    // message marks a row that must pass, which is how the expected return is chosen.
    for (const Case &c : groups) {
        clear();
        // The value under test is handed over by pointer and size, apart from the record. The
        // record stays as it was loaded and supplies the VRF that the message names.
        EXPECT_EQ(ZEXconfig_check_failover_multicast_group(candidate(), f, &c.group, 4, &err), c.msg[0] ? -1 : 0) << c.group;
        EXPECT_STREQ(text(), c.msg);
    }
    const struct {
        const char *address, *msg;
    } addresses[] = {
        {"2001:db8::1", "check ip failover vrf red 'multicast-address': must be an IPv4 address"},
        {"192.0.2.9", "check ip failover vrf red 'multicast-address': must be an IPv4 address for multicast mode"},
        {"239.1.2.3", ""},
    };
    for (const auto &c : addresses) {
        network_ip_address_t a;
        ASSERT_EQ(network_ip_parse_address(c.address, &a), 0) << c.address;
        clear();
        EXPECT_EQ(ZEXconfig_check_failover_multicast_address(candidate(), f, &a, sizeof a, &err), c.msg[0] ? -1 : 0);
        EXPECT_STREQ(text(), c.msg);
    }
    // A local address the VRF has passes and leaves no prefix behind.
    clear();
    EXPECT_EQ(ZEXconfig_check_failover_ip_source(candidate(), f, &f->ip_source, sizeof f->ip_source, &err), 0) << text();
    EXPECT_STREQ(text(), "");
    // While clustering is on, neither end may be an address.
    candidate()->cluster.enable = 1;
    clear();
    EXPECT_EQ(ZEXconfig_check_failover_ip_source(candidate(), f, &f->ip_source, sizeof f->ip_source, &err), -1);
    EXPECT_STREQ(text(), "check ip failover vrf red 'local-address': cannot use ip address when cluster is enabled");
    clear();
    // This failover was loaded without a remote address, yet the cluster rule is what answers.
    EXPECT_EQ(ZEXconfig_check_failover_remote_address(candidate(), f, &f->remote_address, sizeof f->remote_address, &err), -1);
    EXPECT_STREQ(text(), "check ip failover vrf red 'remote-address': cannot use ip address when cluster is enabled");
    // Clustering goes off again so that the cases below meet their own rules and not the cluster
    // one.
    candidate()->cluster.enable = 0;
    // An unset local end.
    ZEXconfig_ip_source_t unset;
    ZEXconfig_init_ip_source(&unset);
    clear();
    EXPECT_EQ(ZEXconfig_check_failover_ip_source(candidate(), f, &unset, sizeof unset, &err), -1);
    EXPECT_STREQ(text(), "check ip failover vrf red 'local-address': local-address must be set");
    // A remote end that is one of the router's own addresses.
    network_ip_address_t own;
    ASSERT_EQ(network_ip_parse_address("10.1.0.1", &own), 0);
    clear();
    EXPECT_EQ(ZEXconfig_check_failover_remote_address(candidate(), f, &own, sizeof own, &err), -1);
    // rfind with position 0 tests whether the text starts with this string, which leaves the
    // interface part at the end unpinned.
    EXPECT_EQ(std::string(text()).rfind("check ip failover vrf red 'remote-address': address 10.1.0.1 is already used on interface",
                                        0),
              0u)
        << text();
}

TEST_F(FailoverTest, ResetLeavesTheRecordOutOfUse) {
    // The load takes group 3 although no such VRRP group exists; that is left to the checks.
    ZEXconfig_failover_t *f = failover("red", R"("vrrp-group":3)");
    ASSERT_NE(f, nullptr);
    // The reset puts the fields back and takes the record out of use without freeing it, so f can
    // still be read on the next line while the lookup by VRF no longer finds it.
    EXPECT_EQ(ZEXconfig_failover_default(f, candidate(), &err, 2), 0);
    EXPECT_EQ(f->vrrp_group, 0u);
    EXPECT_EQ(ZEXconfig_get_failover_by_vrf(candidate(), "red"), nullptr);
    ASSERT_NE(failover("red", R"("vrrp-group":5)"), nullptr);
    // Resetting the whole list goes further than resetting one record: the slot itself becomes
    // null, so pointers taken from it earlier must not be used after this.
    EXPECT_EQ(ZEXconfig_failovers_default(failovers(), candidate(), &err), 0);
    EXPECT_EQ(failovers()->element[0], nullptr);
}

TEST_F(FailoverTest, CryptoSyncAsksTheGlobalFailover) {
    // While crypto synchronisation is off, a candidate with no failover at all is valid.
    ASSERT_EQ(load(R"({"crypto-sync":{"enable":false}})"), 0);
    EXPECT_EQ(validate(), 0) << text();
    candidate()->crypto_sync.enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check ip failover: ip failover must be configured");
    // With a failover present the demand moves on to the VRRP group, the same demand that kind 0
    // makes in KindsAskWhatTheirUseNeeds.
    failover("1", R"("ip-source":{"type":1,"value":"192.0.2.1"},"remote-address":"198.51.100.7")");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check ip failover 'vrrp-group': vrrp-group must be set");
    // The check asks the same whatever the flag's value.
    const uint8_t off = 0;
    clear();
    EXPECT_EQ(ZEXconfig_check_crypto_sync_enable(candidate(), &candidate()->crypto_sync, &off, 1, &err), -1);
    // A null value with size 0 means there is nothing to check, and it passes even though the
    // failover still lacks its group.
    EXPECT_EQ(ZEXconfig_check_crypto_sync_enable(candidate(), &candidate()->crypto_sync, nullptr, 0, &err), 0);
}

}  // namespace
