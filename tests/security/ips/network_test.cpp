// The network node of an IPS rule: the exclusive address forms, the policy
// groups, the ports of ICMP rules, and the node check of named groups.
#include <string>

#include "fixture.hpp"
#include "fixture/guard_lines.hpp"

namespace {

// Loads small JSON configurations that hold one IPS rule, then tries keys of its network node and
// compares the return codes and refusal sentences. A test usually calls network() to load and
// fetch the node, set() to try a key and text() to read what the check left behind. Loads add to
// the candidate configuration, so a test that needs a clean start calls SetUp() again and fetches
// the node anew. The last test checks the whole node after a group has gone, which the checks of
// single keys can't notice.
class IpsNetworkTest : public zex::test::IpsTest {
protected:
    // members goes inside the rule object and more goes in front of the ips-rules key, so a
    // non-empty more must end with a comma or the JSON breaks. The result is null when the rule
    // isn't found after the load.
    ZEXconfig_security_ips_rule_network_t *network(const std::string &members = "", const std::string &more = "") {
        // lan holds a prefix, dmz is empty and web holds port 80; 'none' and 'nope' are left out,
        // so the tests can use them as groups that don't exist.
        must_load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}},"dmz":{}},
                                      "services":{"web":{"portranges":{"80":{}}}}},
                      "security":{)" + more + R"("ips-rules":{"web 1 0":{)" + members + "}}}}");
        ZEXconfig_security_ips_rule_t *r = rule("web 1 0");
        return r ? &r->network : nullptr;
    }
};

TEST_F(IpsNetworkTest, AFreshNodeHasNoAddressAndNoPolicyGroup) {
    // The slot is read directly because no rule is loaded and a lookup by name would find nothing.
    // The value 2 means no policy group, and an unset port is 0, not the 2147483647 that stands
    // for 'any'.
    const ZEXconfig_security_ips_rule_network_t &n = sec().ips_rules.element[0].network;
    EXPECT_EQ(n.policy_og_source_address, 2u);
    EXPECT_EQ(n.policy_og_destination_address, 2u);
    EXPECT_EQ(n.source_port, 0u);
    EXPECT_FALSE(network_ip_address_is_valid(&n.source_address));
    EXPECT_EQ(ZEXconfig_security_ips_rule_network_policy_object_group_source_address_stringize(2), nullptr);
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_security_ips_rule_network_policy_object_group_destination_address_parse("external", &v), 0);
    EXPECT_EQ(v, 1u);
    // An unknown word still returns 0 and stores 2, so the return code alone doesn't tell 'inside'
    // from 'external', which stored 1.
    EXPECT_EQ(ZEXconfig_network_policy_object_group_parse("inside", &v), 0);
    EXPECT_EQ(v, 2u);
}

TEST_F(IpsNetworkTest, AddressFormsExcludeEachOther) {
    // stored is loaded into the node first, then key and value go through set(). A null refusal
    // marks the one row that must be accepted: lan may be replaced by dmz, because the conflict is
    // between 'any' and a named group, not between two named groups.
    struct Case {
        const char *stored, *key, *value, *refusal;
    } cases[] = {
        {R"("object-group-network-destination-address":"any")", "destination-address", "192.0.2.1",
         "Can't configure destination-address, because configured such 'any'"},
        {R"("source-static-address":{"address":"10.0.0.0","prefix_len":8})", "source-address", "192.0.2.1",
         "Can't configure source-address, because configured static prefix"},
        {R"("source-address":"192.0.2.1")", "source-static-address", "10.0.0.0/8",
         "Can't configure static prefix, because is configured source-address"},
        {R"("destination-address":"192.0.2.1")", "destination-static-address", "10.0.0.0/8",
         "Can't configure static prefix, because is configured static-address"},
        {R"("object-group-network-source-address":"any")", "object-group-network-source-address", "lan",
         "Can't configure object-group, because source address configured such 'any'"},
        {R"("object-group-network-source-address":"lan")", "object-group-network-source-address", "any",
         "Can't configure source address such 'any', because configured object-group"},
        {R"("object-group-network-source-address":"lan")", "object-group-network-source-address", "dmz", nullptr},
        {"", "object-group-network-source-address", "none",
         "Can't configure object-group, because object-group 'none' doesn't exist"},
        {R"("policy-object-group-source-address":"protect")", "source-address", "192.0.2.1",
         "Can't configure source-address, because configured policy object-group"},
        {R"("object-group-network-destination-address":"lan")", "policy-object-group-destination-address", "protect",
         "Can't configure policy object-group, because configured object-group lan"},
    };
    for (const Case &c : cases) {
        // Rows must not see one another's addresses: without a fresh start, the 'any' destination
        // of the first row would still be stored when the fourth row loads its destination
        // address.
        SetUp();
        ZEXconfig_security_ips_rule_network_t *n = network(std::string(R"("network":{)") + c.stored + "}");
        ASSERT_NE(n, nullptr) << c.stored;
        const int rc = set(n, c.key, c.value);
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.key << " " << text();
        } else {
            EXPECT_EQ(rc, -1) << c.key;
            EXPECT_STREQ(text(), c.refusal) << c.key;
        }
    }
}

// With no policy at all, both sides are refused. Then policy a names lan and dmz while b names lan
// alone: 'protect' passes because both define it, and 'external' is refused because b doesn't.
TEST_F(IpsNetworkTest, PolicyGroupsNeedEveryActivePolicyToDefineThem) {
    ZEXconfig_security_ips_rule_network_t *n = network();
    EXPECT_EQ(set(n, "policy-object-group-source-address", "protect"), -1);
    EXPECT_STREQ(text(), "Can't configure policy object-group for source-address, because the policy isn't configured");
    EXPECT_EQ(set(n, "policy-object-group-destination-address", "external"), -1);
    EXPECT_STREQ(text(), "Can't configure policy object-group for destination-address, because the policy isn't configured");
    n = network("", R"("ips-policies":{"a":{"protect-network":"lan","external-network":"dmz"},"b":{"protect-network":"lan"}},)");
    EXPECT_EQ(set(n, "policy-object-group-source-address", "protect"), 0) << text();
    EXPECT_EQ(set(n, "policy-object-group-source-address", "external"), -1);
    EXPECT_STREQ(text(), "Can't configure policy object-group for source-address, because the external object-group isn't configured in policy.");
}

TEST_F(IpsNetworkTest, PortsOfIcmpRulesAreAny) {
    ZEXconfig_security_ips_rule_network_t *n = network(R"("protocol":"icmp")");
    // 2147483647 is the stored form of 'any', so it passes for ICMP, while the real port number 80
    // is refused.
    EXPECT_EQ(set(n, "source-port", "2147483647"), 0) << text();
    EXPECT_EQ(set(n, "source-port", "80"), -1);
    EXPECT_STREQ(text(), "Can't configure numerical value of the source-port, because configured protocol ICMP. Port must be configure as 'any'");
    // Existence is checked before the protocol: 'nope' gets the sentence about a missing group,
    // and web, which exists, gets as far as the ICMP refusal.
    EXPECT_EQ(set(n, "object-group-network-destination-port", "nope"), -1);
    EXPECT_STREQ(text(), "Can't configure object-group, because object-group 'nope' doesn't exist");
    EXPECT_EQ(set(n, "object-group-network-destination-port", "web"), -1);
    EXPECT_STREQ(text(), "Can't configure object-group for destination-port, because configured protocol ICMP. Port must be configure as 'any'");
    // Starting over drops the ICMP protocol, so the next two refusals come from a port and a port
    // group excluding each other, tried in both orders.
    SetUp();
    n = network(R"("network":{"source-port":2147483647})");
    EXPECT_EQ(set(n, "object-group-network-source-port", "web"), -1);
    EXPECT_STREQ(text(), "Can't configure object-group, because source-port configured such 'any'");
    SetUp();
    n = network(R"("network":{"object-group-network-source-port":"web"})");
    EXPECT_EQ(set(n, "source-port", "80"), -1);
    EXPECT_STREQ(text(), "Can't configure source-port, because configured object-group");
}

// Each check of both sides logs its own name on a null pointer, though the
// sides share their bodies.
TEST_F(IpsNetworkTest, GuardLinesNameTheEntryPoint) {
    // A row holds the function name as text and again as a call, and the two must change together.
    // The calls pass null for their first three arguments, and 'root' is the argument the guard
    // line has to name.
    const zex::test::GuardCase cases[] = {
        {"ZEXconfig_check_security_ips_rule_network_source_static_address", [&] { ZEXconfig_check_security_ips_rule_network_source_static_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_destination_static_address", [&] { ZEXconfig_check_security_ips_rule_network_destination_static_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_source_address", [&] { ZEXconfig_check_security_ips_rule_network_source_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_destination_address", [&] { ZEXconfig_check_security_ips_rule_network_destination_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_object_group_network_source_address", [&] { ZEXconfig_check_security_ips_rule_network_object_group_network_source_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_object_group_network_destination_address", [&] { ZEXconfig_check_security_ips_rule_network_object_group_network_destination_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_policy_object_group_source_address", [&] { ZEXconfig_check_security_ips_rule_network_policy_object_group_source_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_policy_object_group_destination_address", [&] { ZEXconfig_check_security_ips_rule_network_policy_object_group_destination_address(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_object_group_network_source_port", [&] { ZEXconfig_check_security_ips_rule_network_object_group_network_source_port(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_object_group_network_destination_port", [&] { ZEXconfig_check_security_ips_rule_network_object_group_network_destination_port(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_source_port", [&] { ZEXconfig_check_security_ips_rule_network_source_port(nullptr, nullptr, nullptr, 0, &err); }, "root"},
        {"ZEXconfig_check_security_ips_rule_network_destination_port", [&] { ZEXconfig_check_security_ips_rule_network_destination_port(nullptr, nullptr, nullptr, 0, &err); }, "root"},
    };
    zex::test::expect_guard_lines(cases);
}

TEST_F(IpsNetworkTest, ValidationFindsAGroupRemovedBehindTheRule) {
    // The source 'any' isn't looked up as a group: none of that name is loaded, yet the first
    // check passes. The port group web is the reference that breaks later.
    network(R"("network":{"object-group-network-source-address":"any","object-group-network-destination-port":"web"})");
    ZEXconfig_security_ips_rule_t *r = rule("web 1 0");
    EXPECT_EQ(ZEXconfig_check_security_ips_rule_network(cfgs(), r, &err), 0) << text();
    // Resetting the services bypasses the rule's own checks, so the rule keeps the name web while
    // the group is gone. The passing check before it shows that this step causes the failure.
    ZEXconfig_object_group_services_default(&candidate()->object_group.services, candidate(), &err);
    clear();
    EXPECT_EQ(ZEXconfig_check_security_ips_rule_network(cfgs(), r, &err), -1);
    EXPECT_STREQ(text(), "Can't configure object-group in IPS rule, because object-group 'web' doesn't exist");
}

}  // namespace
