// IPS policies: the network groups they name and the policy check.
#include <string>

#include "fixture.hpp"

namespace {

// Tests policies at two moments: when a key is set, where a named network group must exist, and in
// validate(), where the applied policy must also be usable. Loads add to one candidate, so the
// later stages of a test rely on what the earlier ones left there. The last test works on the
// policy list itself and shows how slots are freed and given out.
class IpsPoliciesTest : public zex::test::IpsTest {};

TEST_F(IpsPoliciesTest, NetworkGroupsMustExist) {
    must_load(R"({"object-group":{"networks":{"lan":{}}},"security":{"ips-policies":{"p":{}}}})");
    ZEXconfig_security_ips_policy_t *p = policy("p");
    EXPECT_EQ(set(p, "protect-network", "wan"), -1);
    EXPECT_STREQ(text(), "check 'protect network-group': specified object group 'wan' does not exist");
    EXPECT_EQ(set(p, "external-network", "wan"), -1);
    EXPECT_STREQ(text(), "check 'external network-group': specified object group 'wan' does not exist");
    // lan holds no addresses, and its existence is enough here; whether a protect group has
    // addresses is left to validate().
    EXPECT_EQ(set(p, "protect-network", "lan"), 0) << text();
}

TEST_F(IpsPoliciesTest, ThePolicyCheckNeedsAProtectGroupWithAddresses) {
    must_load(R"({"object-group":{"networks":{"empty":{},"lan":{"prefixes":{"10.0.0.0/8":{}}}}},
                  "security":{"ips-policies":{"p":{"external-network":"gone"}},"ips":{"enable":true,"policy-name":"p"}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'protect network-group': protect network-group not specified");
    // This load changes the protect group and leaves the rest: the policy is still applied, and
    // its external group still names 'gone', which isn't loaded.
    must_load(R"({"security":{"ips-policies":{"p":{"protect-network":"empty"}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'protect network-group': specified object group 'empty' has no IP prefixes or ranges");
    EXPECT_NE(err.units, 0u);
    // The external group is not looked at by the policy check.
    must_load(R"({"security":{"ips-policies":{"p":{"protect-network":"lan"}}}})");
    EXPECT_EQ(validate(), 0) << text();
    // Resetting the applied policy succeeds; validation then misses it.
    EXPECT_EQ(ZEXconfig_security_ips_policies_default(&sec().ips_policies, candidate(), &err), 0);
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'security ips policy': specified policy 'p' does not exist");
}

TEST_F(IpsPoliciesTest, EnabledVendorCategoriesOfTheAppliedPolicyAreChecked) {
    // lan has a prefix, so the protect group passes and validation gets as far as category c,
    // which is enabled without a rules action.
    must_load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}}},
                  "security":{"ips-policies":{"p":{"protect-network":"lan","vendors":{"kl":{"categories":{"c":{"enable":true}}}}}},
                              "ips":{"enable":true,"policy-name":"p"}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "security ips vendor category 'c' check 'enable': rules action is not set");
}

TEST_F(IpsPoliciesTest, CreateTakesTheLowestFreeSlot) {
    auto &l = sec().ips_policies;
    // The same name three times gives slots 0, 1 and 2, so create doesn't look for an existing
    // policy of that name.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ZEXconfig_security_ips_policies_create(&l, "x", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_security_ips_policy_default(&l.element[1], candidate(), &err, 0), 0);
    // Slots 0 and 2 are still taken. alloc reports slot 1 without claiming it, which is why create
    // gets 1 as well.
    EXPECT_EQ(ZEXconfig_security_ips_policies_alloc(&l, "x", candidate()), 1);
    EXPECT_EQ(ZEXconfig_security_ips_policies_create(&l, "x", candidate(), &err), 1);
}

}  // namespace
