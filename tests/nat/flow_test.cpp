// NetFlow and sFlow: settings in their ranges, collectors named by address
// and VRF, the last-collector rules and the area checks.
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;

// Checks the NetFlow and sFlow blocks of the candidate configuration, starting from the base block
// that NatTest loads. check_set() tries one attribute from its text, load() brings in whole
// collectors from JSON, and area() validates the complete configuration, which is where relations
// between collectors, VRFs and interfaces show up. Both helpers report through err, while direct
// calls on the collector lists write into e. Within a test the steps build on each other, because
// slots filled or emptied earlier decide what later calls find.
class FlowTest : public zex::test::NatTest {
protected:
    // Passes no error context, unlike set() of the base class, so the refusal is read from
    // err.text and ctx_ is left alone.
    int check_set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, nullptr);
    }
    // Hands over a NAT context without storing it in ctx_, so the tests here read the outcome from
    // err.text and not through reasons().
    int area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err);
    }
    ZEXconfig_netflow_t &nf() { return candidate()->netflow; }
    ZEXconfig_sflow_t &sf() { return candidate()->sflow; }
    // Receives the texts of the create, search and default calls. No test here clears it, so it is
    // compared only right after a call expected to return -1.
    ZEXobject_error_description e{};
};

TEST_F(FlowTest, NetflowSettingsStayInTheirRanges) {
    // The bounds printed in the messages are inclusive: 10000 and 2000000 pass, 9999 and 2000001
    // do not. The rows run in order on one object, and "enable" fails because the base block has
    // no collectors.
    const struct {
        const char *key, *text;
        int rc;
        const char *message;
    } cases[] = {
        {"maxflows", "10000", 0, ""},
        {"maxflows", "2000000", 0, ""},
        {"maxflows", "9999", -1, "check global netflow parameters: 'maxflows' should be in (10000,2000000)"},
        {"maxflows", "2000001", -1, "check global netflow parameters: 'maxflows' should be in (10000,2000000)"},
        {"inactive-timeout", "0", 0, ""},
        {"inactive-timeout", "241", -1, "check global netflow parameters: 'inactive-timeout' should be in (0,240)"},
        {"active-timeout", "4", -1, "check global netflow parameters: 'active-timeout' should be in (5,36000)"},
        {"refresh-rate", "0", -1, "check global netflow parameters: 'refresh-rate' should be in (1,10000)"},
        {"version", "7", -1, "check global netflow parameters: 'version' should be either of (5,9,10)"},
        {"version", "9", 0, ""},
        {"domain-id", "4294967295", 0, ""},
        {"enable", "true", -1, "check netflow collectors: cannot enable netflow without any collectors"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check_set(&nf().global, c.key, c.text), c.rc) << c.key << " " << c.text;
        // The text is compared for refusals only; an accepted value makes no promise about
        // err.text.
        if (c.rc) {
            EXPECT_STREQ(err.text, c.message) << c.key << " " << c.text;
        }
    }
}

TEST_F(FlowTest, CollectorsAreNamedByAddressAndVrf) {
    auto &hosts = nf().hosts;
    // The base block knows only VRF "blue". Creation answers the new slot's index, or -1 when the
    // name is refused.
    EXPECT_EQ(ZEXconfig_netflow_hosts_create(&hosts, "192.0.2.9 red", candidate(), &e), -1);
    EXPECT_STREQ(e.text, "VRF 'red' does not exist");
    const struct {
        const char *name, *message;
    } refused[] = {
        {"255.255.255.255", "check 'netflow host': global broadcast address can not be used"},
        {"224.0.0.9", "check 'netflow host': multicast address can not be used"},
        {"127.0.0.1", "check 'netflow host': loopback address can not be used"},
    };
    // A refused name must not use up a slot: the load below still lands in slots 0 and 1.
    for (const auto &r : refused) {
        EXPECT_EQ(ZEXconfig_netflow_hosts_create(&hosts, r.name, candidate(), &e), -1) << r.name;
        EXPECT_STREQ(e.text, r.message) << r.name;
    }
    ASSERT_EQ(load(R"({"netflow":{"hosts":{"192.0.2.9":{"port":9995},"192.0.2.10 blue":{}}}})"), 0) << captured();
    // A key without a VRF word reads back with "1" in that place, so the two spellings name the
    // same collector.
    EXPECT_STREQ(ZEXconfig_netflow_host_name_get(&hosts.element[0]), "192.0.2.9 1");
    EXPECT_STREQ(ZEXconfig_netflow_host_name_get(&hosts.element[1]), "192.0.2.10 blue");
    EXPECT_EQ(ZEXconfig_netflow_hosts_search(&hosts, "192.0.2.9 1", candidate(), &e), 0);
    EXPECT_EQ(ZEXconfig_netflow_hosts_search(&hosts, "192.0.2.10", candidate(), &e), -1);
    // A VRF word that the VRF field cannot hold is refused, not cut.
    EXPECT_EQ(ZEXconfig_netflow_hosts_create(&hosts, "192.0.2.11 a-vrf-name-of-more-than-thirty-one-chars", candidate(), &e), -1);
    // Slots 0 and 1 are taken, so filling starts at 2. Repeating one name still yields a new index
    // each time, which means creation does not look for duplicates.
    for (int i = 2; i < ZEXCONFIG_FLOW_HOSTS_CNT; ++i)
        ASSERT_EQ(ZEXconfig_netflow_hosts_create(&hosts, "192.0.2.20", candidate(), &e), i);
    EXPECT_EQ(ZEXconfig_netflow_hosts_create(&hosts, "192.0.2.21", candidate(), &e), -1);
    EXPECT_STREQ(e.text, "Maximum number of netflow hosts: 10, delete some first");
    EXPECT_EQ(check_set(&hosts.element[0], "port", "0"), -1);
    EXPECT_STREQ(err.text, "check netflow collector 192.0.2.9: 'port' should be in the range of 1-65535");
    ZEXconfig_vrf_user_t user{};
    // Only slot 1 is in "blue", hence one user; its text is the address without the VRF word.
    EXPECT_EQ(ZEXconfig_vrf_users_netflow_hosts(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "192.0.2.10");
}

TEST_F(FlowTest, TheLastCollectorStaysWhileNetflowIsOn) {
    ASSERT_EQ(load(R"({"netflow":{"hosts":{"192.0.2.9":{},"192.0.2.10":{}}}})"), 0);
    EXPECT_EQ(check_set(&nf().global, "enable", "true"), 0) << err.text;
    // Slot 1 goes first and leaves one collector, so the same call on slot 0 meets the
    // last-collector rule.
    EXPECT_EQ(ZEXconfig_netflow_host_default(&nf().hosts.element[1], candidate(), &e), 0) << e.text;
    EXPECT_EQ(ZEXconfig_netflow_host_default(&nf().hosts.element[0], candidate(), &e), -1);
    EXPECT_STREQ(e.text, "Cannot remove the last netflow collector while netflow is enabled. Please disable it first");
    // Written straight into the field, so no attribute check runs; the removal refused above then
    // passes and clears the active flag.
    nf().global.enable = 0;
    EXPECT_EQ(ZEXconfig_netflow_host_default(&nf().hosts.element[0], candidate(), &e), 0);
    EXPECT_FALSE(nf().hosts.element[0].hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(FlowTest, SourceAddressMustBeOnAnInterfaceOfTheCollectorsVrf) {
    ASSERT_EQ(load(R"({"netflow":{"hosts":{"192.0.2.9":{"source-address":"198.51.100.1"},
                                            "192.0.2.10 blue":{"source-address":"10.1.0.1"}}}})"), 0) << captured();
    EXPECT_EQ(area(), 0) << err.text;
    // Changes the existing "blue" collector to an address that only a port outside "blue" has. The
    // load still returns 0, since this relation is tested by the validation alone.
    ASSERT_EQ(load(R"({"netflow":{"hosts":{"192.0.2.10 blue":{"source-address":"198.51.100.1"}}}})"), 0);
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check netflow collector 192.0.2.10: 'source-address': address is not present in any of the "
                           "interfaces in the VRF blue");
    // A loopback address is refused as soon as the attribute is set, before any validation of the
    // whole.
    EXPECT_EQ(check_set(&nf().hosts.element[0], "source-address", "127.0.0.1"), -1);
    EXPECT_STREQ(err.text, "check netflow collector 192.0.2.9: 'source-address': loopback address can not be used");
}

TEST_F(FlowTest, SflowSettingsCollectorsAndArea) {
    EXPECT_EQ(check_set(&sf().global, "refresh_rate", "300"), 0);
    EXPECT_EQ(check_set(&sf().global, "refresh_rate", "301"), -1);
    EXPECT_STREQ(err.text, "check global sflow parameters: 'refresh_rate' should be in (1,300)");
    EXPECT_EQ(check_set(&sf().global, "sample_rate", "0"), -1);
    EXPECT_STREQ(err.text, "check global sflow parameters: 'sample_rate' should be in (1,65535)");
    EXPECT_EQ(check_set(&sf().global, "enable", "true"), -1);
    EXPECT_STREQ(err.text, "check sflow collectors: cannot enable sflow without any collectors");
    // A collector needs both words.
    EXPECT_EQ(ZEXconfig_sflow_hosts_create(&sf().hosts, "192.0.2.9", candidate(), &e), -1);
    // "enable" stands before "hosts" in the text and the load still succeeds, although setting it
    // alone was refused above for lack of collectors.
    ASSERT_EQ(load(R"({"sflow":{"global":{"enable":true,"agent-ip":"10.1.0.1"},"hosts":{"192.0.2.9 1":{}}}})"), 0) << captured();
    EXPECT_STREQ(ZEXconfig_sflow_host_name_get(&sf().hosts.element[0]), "192.0.2.9 1");
    EXPECT_EQ(area(), 0) << err.text;  // the agent address of VRF blue counts
    EXPECT_EQ(check_set(&sf().global, "agent-ip", "203.0.113.5"), -1);
    EXPECT_STREQ(err.text, "check global sflow parameters: agent address '203.0.113.5' is not present in any interface");
    // The last collector may go; the next validation refuses.
    EXPECT_EQ(ZEXconfig_sflow_host_default(&sf().hosts.element[0], candidate(), &e), 0);
    // The removal left sFlow enabled with an empty list, so the refusal that NetFlow gives at
    // removal comes here at validation.
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check sflow collectors: cannot enable sflow without any collectors");
}

}  // namespace
