// IKE policies: initial values, the owner index that lets a policy's
// proposal list find its policy during a load, the attribute checks against
// gateways and keyrings, and the removal guard of the gateways.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Tests work on the candidate configuration inside the block. Gateways are put there as raw
// pointers, while `gateways_` owns their memory.
class PoliciesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    void TearDown() override {
        // The slots are emptied before the vector frees the gateways, so the block never holds a
        // pointer to freed memory.
        for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) ike().gateways.gateways[i] = nullptr;
        gateways_.clear();
    }
    ZEXconfig_ike_t &ike() { return candidate()->security.ike; }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        // A text that does not parse also answers -1, like a refused load. The expectation above
        // records a failure in that case, so a typo in the JSON cannot pass as an expected
        // refusal.
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    ZEXconfig_ike_policy_t &policy(const char *name) {
        const int i = ZEXconfig_ike_policies_search(&ike().policies, name, candidate());
        EXPECT_GE(i, 0) << name;
        // EXPECT_GE does not end the test, so a name that is not found falls back to element 0
        // instead of indexing with a negative number.
        return ike().policies.element[i < 0 ? 0 : i];
    }
    // Writes the record straight into the slot, without a load and its checks. Both names must fit
    // their arrays, since strcpy does not check. Version 1 stands for IKE v1 only, 2 for v2 only.
    void gateway(int slot, const char *name, const char *pol, uint32_t version) {
        auto *g = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
        g->hdr.obj_flags |= ZEXobject_flag_active;
        strcpy(g->name, name);
        strcpy(g->ike_policy, pol);
        g->version = version;
        ike().gateways.gateways[slot] = g;
        // The memory comes from calloc, so the deleter has to be free, not delete.
        gateways_.emplace_back(g, &free);
    }
    ZEXobject_error_description err_{};
    std::vector<std::unique_ptr<ZEXconfig_ike_gateway_t, decltype(&free)>> gateways_;
};

TEST_F(PoliciesTest, APolicyStartsWithItsInitialValues) {
    const auto &p = ike().policies.element[10];
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.authentication_method, 2u);
    EXPECT_EQ(p.authentication_mode, 1u);
    EXPECT_EQ(p.reauthentication, 1);
    EXPECT_EQ(p.ikelifetime, 10800u);
    EXPECT_EQ(p.mode, 1u);
    EXPECT_FALSE(ZEXconfig_password_is_valid(&p.pre_shared_key));
    // Starts at a value other than 0, so the check below proves that the parser wrote the 0 for
    // the unknown word.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_ike_policy_authentication_method_parse("psk", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_NE(zex::test::captured().find("unknown authentication method: 'psk'"), std::string::npos);
}

TEST_F(PoliciesTest, ALoadedPolicysProposalListKnowsItsPolicy) {
    // Proposals a and b are both empty and so have equal parameters, while c differs by its group.
    // p1 can therefore list a and c, but adding b later repeats a.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"a":{},"b":{},"c":{"dh-group":"19"}},
        "policies":{"p0":{},"p1":{"mode":"aggressive","proposals":{"a":{},"c":{}}}}}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_ike_policy_t &p1 = policy("p1");
    // The stored word is the policy's index in the element array, obtained here by pointer
    // subtraction.
    EXPECT_EQ(p1.proposals.policy_word, static_cast<uint32_t>(&p1 - ike().policies.element));
    EXPECT_EQ(p1.mode, 2u);
    // Through the policy's own list, the same parameters are refused at load.
    EXPECT_EQ(load(R"({"security":{"ike":{"policies":{"p1":{"proposals":{"b":{}}}}}}})"), -1);
    // A gateway that uses the policy with IKE v1 only refuses a counter-mode proposal.
    gateway(0, "gw", "p1", 1);
    // Loads without complaint because no policy lists it yet; the refusal comes when p1 takes it
    // up.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"ctr":{"encryption-algorithm":"aes128ctr","dh-group":"5"}}}}})"), 0);
    EXPECT_EQ(load(R"({"security":{"ike":{"policies":{"p1":{"proposals":{"ctr":{}}}}}}})"), -1);
    EXPECT_NE(zex::test::captured().find("does not support encryption 'aes128ctr'"), std::string::npos);
}

TEST_F(PoliciesTest, AttributeChecksLookAtGatewaysAndKeyrings) {
    ASSERT_EQ(load(R"({"security":{"ike":{"keyrings":{"kr":{}},"policies":{"p":{"authentication-method":"eap"}}}}})"), 0);
    ZEXconfig_ike_policy_t &p = policy("p");
    gateway(0, "v1gw", "p", 1);
    const uint32_t xauth_psk = 5, radius = 2;
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_method(candidate(), &p, &xauth_psk, 4, &err_), 0);
    // The same call passed with the v1 gateway alone, so this second gateway is what turns the
    // answer.
    gateway(1, "v2gw", "p", 2);
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_method(candidate(), &p, &xauth_psk, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "Can not set authentication method 'xauth-psk-key'\n\tcause policy 'p' is being used by gateway "
                 "'v2gw'\n\twith IKE version v2-only");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_mode(candidate(), &p, &radius, 4, &err_), -1);
    EXPECT_STREQ(err_.text, "RADIUS authentication mode can be used only with xauth-psk-key authentication method");
    // Written directly into the record, because the check would refuse this method while v2gw uses
    // the policy. The mode check reads the stored method, so the same call now passes.
    p.authentication_method = xauth_psk;
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_mode(candidate(), &p, &radius, 4, &err_), 0);
    char kr[32] = "kr", missing[32] = "none";
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, kr, sizeof kr, &err_), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, missing, sizeof missing, &err_), -1);
    EXPECT_STREQ(err_.text, "keyring 'none' does not exist");
    // No keyring at all is accepted. `err_` still holds the previous reason, so just the return
    // value is compared.
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, nullptr, 0, &err_), 0);
    // The keyring that 'p' accepted is refused for the last of the 500 elements, so the answer
    // depends on the policy record too.
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &ike().policies.element[499], kr, sizeof kr, &err_), -1);
}

TEST_F(PoliciesTest, APolicyAGatewayNamesIsNotRemoved) {
    ASSERT_EQ(load(R"({"security":{"ike":{"policies":{"p":{"description":"used"}}}}})"), 0);
    ZEXconfig_ike_policy_t &p = policy("p");
    gateway(0, "gw", "p", 2);
    EXPECT_EQ(ZEXconfig_ike_policy_default(&p, candidate(), &err_, 2), -1);
    EXPECT_STREQ(err_.text, "this policy is being used by gateway 'gw'");
    EXPECT_STREQ(p.description, "used");
    // Pointing the gateway at another name releases the policy, and the reset of the whole list
    // then succeeds.
    strcpy(ike().gateways.gateways[0]->ike_policy, "other");
    EXPECT_EQ(ZEXconfig_ike_policies_default(&ike().policies, candidate(), &err_), 0);
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    // Setting the flag on each element fills the table without loading 500 policies, which leaves
    // the create no free element.
    for (auto &e : ike().policies.element) e.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ike_policies_create(&ike().policies, "x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IKE policies: 500, delete some first");
}

}  // namespace
