// IKE policies: initial values, the owner index that lets a policy's
// proposal list find its policy during a load, the attribute checks against
// gateways and keyrings, and the removal guard of the gateways.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "fixture/crypto.hpp"
#include "lh.h"
#include "zexconfig_password.h"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The candidate configuration keeps plain pointers to its gateways, so the fixture owns the
// gateway memory in gateways_. Several tests call SetUp again in mid-test; that renews the
// configuration but leaves gateways_ as it is.
class PoliciesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    void TearDown() override {
        // The slots are emptied before gateways_ frees the memory, because in the other order the
        // candidate would hold pointers to freed gateways.
        for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) ike().gateways.gateways[i] = nullptr;
        gateways_.clear();
    }
    ZEXconfig_ike_t &ike() { return candidate()->security.ike; }
    // Parses into the same candidate on every call, so a later load builds on an earlier one: a
    // proposal defined in one call can be listed by a policy in the next. Text that is not JSON
    // records a failure and gives -1, the same code as a refused load.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Finds a policy by name. EXPECT_GE does not end the test, so a failed search falls back to
    // slot 0 to keep the returned reference within the array; the failure is still recorded under
    // the name.
    ZEXconfig_ike_policy_t &policy(const char *name) {
        const int i = ZEXconfig_ike_policies_search(&ike().policies, name, candidate());
        EXPECT_GE(i, 0) << name;
        return ike().policies.element[i < 0 ? 0 : i];
    }
    // Puts a gateway straight into a slot without going through a load. It is tied to its policy
    // by name only, so the policy need not exist yet. Version 1 means v1-only and 2 means v2-only.
    // The names are copied without a length check and must fit their fields.
    void gateway(int slot, const char *name, const char *pol, uint32_t version) {
        // calloc leaves the fields not set below at zero, and it pairs with the free that
        // gateways_ uses as its deleter.
        auto *g = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
        g->hdr.obj_flags |= ZEXobject_flag_active;
        strcpy(g->name, name);
        strcpy(g->ike_policy, pol);
        g->version = version;
        ike().gateways.gateways[slot] = g;
        gateways_.emplace_back(g, &free);
    }
    ZEXobject_error_description err_{};
    std::vector<std::unique_ptr<ZEXconfig_ike_gateway_t, decltype(&free)>> gateways_;
};

TEST_F(PoliciesTest, APolicyStartsWithItsInitialValues) {
    // No test step has created this policy: the initial values are already in the unused slot, and
    // only the active flag tells it from one in use.
    const auto &p = ike().policies.element[10];
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.authentication_method, 2u);
    EXPECT_EQ(p.authentication_mode, 1u);
    EXPECT_EQ(p.reauthentication, 1);
    EXPECT_EQ(p.ikelifetime, 10800u);
    EXPECT_EQ(p.mode, 1u);
    EXPECT_FALSE(ZEXconfig_password_is_valid(&p.pre_shared_key));
    // Starts from 9 to prove that the parser writes the result. Unknown text still returns 0; the
    // only signs are the value 0 and the logged message, so a caller can't rely on the return
    // code.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_ike_policy_authentication_method_parse("psk", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_NE(zex::test::captured().find("unknown authentication method: 'psk'"), std::string::npos);
}

TEST_F(PoliciesTest, ALoadedPolicysProposalListKnowsItsPolicy) {
    // Proposals a and b keep the initial values and are therefore equal, while c differs by its DH
    // group. Listing a and c in p1 is allowed for that reason, and adding b afterwards has to
    // fail.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"a":{},"b":{},"c":{"dh-group":"19"}},
        "policies":{"p0":{},"p1":{"mode":"aggressive","proposals":{"a":{},"c":{}}}}}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_ike_policy_t &p1 = policy("p1");
    // policy_word is the slot number of the owning policy, here the distance of p1 from the start
    // of the array. The list checks need it to get from the list to the policy's name and
    // gateways.
    EXPECT_EQ(p1.proposals.policy_word, static_cast<uint32_t>(&p1 - ike().policies.element));
    EXPECT_EQ(p1.mode, 2u);
    // Through the policy's own list, the same parameters are refused at load.
    EXPECT_EQ(load(R"({"security":{"ike":{"policies":{"p1":{"proposals":{"b":{}}}}}}})"), -1);
    // A gateway that uses the policy with IKE v1 only refuses a counter-mode proposal.
    gateway(0, "gw", "p1", 1);
    // The proposal loads by itself even though a v1-only gateway is present, because no policy
    // lists it yet. Its parameters differ from those of a and c, so the refusal below can't come
    // from the duplicate check.
    ASSERT_EQ(load(R"({"security":{"ike":{"proposals":{"ctr":{"encryption-algorithm":"aes128ctr","dh-group":"5"}}}}})"), 0);
    EXPECT_EQ(load(R"({"security":{"ike":{"policies":{"p1":{"proposals":{"ctr":{}}}}}}})"), -1);
    // A load has no error description argument, so the reason for its refusal is looked up in the
    // captured log and not in err_.
    EXPECT_NE(zex::test::captured().find("does not support encryption 'aes128ctr'"), std::string::npos);
}

TEST_F(PoliciesTest, AttributeChecksLookAtGatewaysAndKeyrings) {
    ASSERT_EQ(load(R"({"security":{"ike":{"keyrings":{"kr":{}},"policies":{"p":{"authentication-method":"eap"}}}}})"), 0);
    ZEXconfig_ike_policy_t &p = policy("p");
    gateway(0, "v1gw", "p", 1);
    // Attribute checks get the proposed value by pointer together with its size in bytes, before
    // it is stored; hence the 4 passed along with these 32-bit codes.
    const uint32_t xauth_psk = 5, radius = 2;
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_method(candidate(), &p, &xauth_psk, 4, &err_), 0);
    // The v1-only gateway stays in slot 0, so the check has to look past a gateway that fits and
    // report the second one.
    gateway(1, "v2gw", "p", 2);
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_method(candidate(), &p, &xauth_psk, 4, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "Can not set authentication method 'xauth-psk-key'\n\tcause policy 'p' is being used by gateway "
                 "'v2gw'\n\twith IKE version v2-only");
    ZEXobject_error_description_clear(&err_);
    // The policy still has the method eap from the load: the refused value above was not stored.
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_mode(candidate(), &p, &radius, 4, &err_), -1);
    EXPECT_STREQ(err_.text, "RADIUS authentication mode can be used only with xauth-psk-key authentication method");
    // Written directly into the field, since the attribute check would refuse this method as long
    // as v2gw uses the policy.
    p.authentication_method = xauth_psk;
    EXPECT_EQ(ZEXconfig_check_ike_policy_authentication_mode(candidate(), &p, &radius, 4, &err_), 0);
    char kr[32] = "kr", missing[32] = "none";
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, kr, sizeof kr, &err_), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, missing, sizeof missing, &err_), -1);
    EXPECT_STREQ(err_.text, "keyring 'none' does not exist");
    // A null value with size 0 is accepted, so a keyring reference can be cleared.
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &p, nullptr, 0, &err_), 0);
    // The last slot holds no policy. The check refuses it even though keyring 'kr' exists, so the
    // policy itself is examined as well as the value.
    EXPECT_EQ(ZEXconfig_check_ike_policy_keyring(candidate(), &ike().policies.element[499], kr, sizeof kr, &err_), -1);
}

TEST_F(PoliciesTest, APolicyAGatewayNamesIsNotRemoved) {
    ASSERT_EQ(load(R"({"security":{"ike":{"policies":{"p":{"description":"used"}}}}})"), 0);
    ZEXconfig_ike_policy_t &p = policy("p");
    gateway(0, "gw", "p", 2);
    EXPECT_EQ(ZEXconfig_ike_policy_default(&p, candidate(), &err_, 2), -1);
    EXPECT_STREQ(err_.text, "this policy is being used by gateway 'gw'");
    // The description survives, which shows that the guard decides before any field is reset.
    EXPECT_STREQ(p.description, "used");
    // The guard compares names, so renaming the gateway's reference is enough to release 'p',
    // although no policy is called 'other'.
    strcpy(ike().gateways.gateways[0]->ike_policy, "other");
    EXPECT_EQ(ZEXconfig_ike_policies_default(&ike().policies, candidate(), &err_), 0);
    EXPECT_FALSE(p.hdr.obj_flags & ZEXobject_flag_active);
    // The active flag alone marks a slot as taken, so setting it everywhere fills the list without
    // creating 500 policies.
    for (auto &e : ike().policies.element) e.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ike_policies_create(&ike().policies, "x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of IKE policies: 500, delete some first");
}

// The full check of one policy: every missing setting behind one heading.
class PolicyCheckTest : public PoliciesTest {
protected:
    // A fragment and not a whole JSON document: full() places it inside the "ike" object, ahead of
    // the policies that refer to "aes".
    static constexpr const char *kProposal =
        R"("proposals":{"aes":{"authentication-algorithm":"sha256","dh-group":"14","encryption-algorithm":"aes256"}})";
    // Loads one policy "p" with the proposal "aes" defined, and runs its check.
    int full(const std::string &body, int32_t margin = 0) {
        // The body brings its own braces, and the four closing ones end policies, ike, security
        // and the root. With the body {} the text ends in "policies":{"p":{}}}}}. The load must
        // succeed, because the faults under test are for the full check to find.
        EXPECT_EQ(load(std::string(R"({"security":{"ike":{)") + kProposal + R"(,"policies":{"p":)" + body + "}}}}"), 0)
            << body << zex::test::captured();
        ZEXobject_error_description_clear(&err_);
        // The check takes a slot number and not a name, so the policy is searched for after the
        // load.
        const int i = ZEXconfig_ike_policies_search(&ike().policies, "p", candidate());
        return ZEXconfig_check_ike_policy(candidate(), static_cast<uint32_t>(i), margin, &err_);
    }
    // The check writes this heading even when it finds nothing wrong, so callers must go by the
    // return code and not by whether the text is empty.
    static std::string heading() { return "please, set these parameters for ike policy 'p':"; }
};

TEST_F(PolicyCheckTest, MissingSettingsAreGatheredBehindTheHeading) {
    const std::string psk = R"("pre-shared-key":{"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";
    const std::string with = R"("proposals":{"aes":{}})";
    // Each body is loaded as policy 'p' and checked with the given margin. The check goes on after
    // the first problem: {} yields two lines, and eap with radius yields both the method conflict
    // and the lack of servers. The lifetime limit lies at equality: 600 with a margin of 600
    // leaves 0 and passes, while 599 leaves -1 and is refused.
    struct Case {
        std::string body;
        int32_t margin;
        std::string lines;  // behind the heading; empty with rc 0
        int rc;
    } cases[] = {
        {"{}", 0, "\n\t 'pre-shared-key'\n\t 'proposal'", -1},
        {"{" + psk + "," + with + "}", 0, "", 0},
        {"{" + psk + R"(,"mode":"aggressive",)" + with + "}", 0,
         "\n\t can't set 'authentication method pre-shared-key' and 'mode aggressive' together", -1},
        {R"({"authentication-method":"public-key","mode":"aggressive",)" + with + "}", 0, "", 0},
        {R"({"authentication-method":"keyring",)" + with + "}", 0, "\n\t 'keyring'", -1},
        {R"({"authentication-method":"eap","authentication-mode":"radius",)" + with + "}", 0,
         "\n\t RADIUS authentication mode can be used only with xauth-psk-key authentication method"
         "\n\t no RADIUS servers configured for RADIUS authentication mode",
         -1},
        {R"({"authentication-method":"xauth",)" + with + "}", 0, "\n\t unsupported authentication method", -1},
        {"{" + psk + R"(,"ikelifetime":600,)" + with + "}", 600, "", 0},
        {"{" + psk + R"(,"ikelifetime":599,)" + with + "}", 600,
         "\n\tlifetime seconds. With the current values of 'lifetime seconds', 'rekey randomization' and 'rekey margin "
         "seconds', reauth time is less than zero\n\treauth time = lifetime - (rekey margin seconds + (rekey margin "
         "seconds * rekey randomization) / 100)",
         -1},
    };
    for (const Case &c : cases) {
        // Every body is loaded into the same policy, so without a new start the settings of one
        // case would still be there in the next.
        SetUp();
        EXPECT_EQ(full(c.body, c.margin), c.rc) << c.body;
        EXPECT_EQ(std::string(err_.text), heading() + c.lines) << c.body;
    }
    // A proposal name that no proposal holds is named under the heading.
    SetUp();
    // The unchanged policy has to pass first, so that the later refusal can only come from the
    // renamed entry.
    EXPECT_EQ(full("{" + psk + "," + with + "}"), 0);
    // The name is overwritten in the list itself, because adding an unknown name through the
    // list's create is refused.
    strcpy(policy("p").proposals.element[0].name, "gone");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ike_policy(candidate(), static_cast<uint32_t>(&policy("p") - ike().policies.element), 0, &err_),
              -1);
    EXPECT_EQ(std::string(err_.text), heading() + "\n\t proposal 'gone' does not exist");
}

TEST_F(PolicyCheckTest, KeyringAndReauthenticationRules) {
    // The keyring 'empty' exists but has no keys, whereas 'full' has one. That separates a keyring
    // without entries from one that is missing altogether.
    const char *keyrings = R"({"security":{"ike":{"keyrings":{"empty":{},"full":{"keys":{"any x":{}}}}}}})";
    ASSERT_EQ(load(keyrings), 0);
    EXPECT_EQ(full(R"({"authentication-method":"keyring","keyring":"empty","proposals":{"aes":{}}})"), -1);
    EXPECT_EQ(std::string(err_.text), heading() + "\n\t at least one of networks in keyring 'empty'");
    SetUp();
    // SetUp has dropped the keyrings, so they are loaded again; full() only adds the proposal and
    // the policy.
    ASSERT_EQ(load(keyrings), 0);
    EXPECT_EQ(full(R"({"authentication-method":"keyring","keyring":"full"})"), -1);
    // The keyring with a key adds no line of its own, which leaves only the missing proposal.
    EXPECT_EQ(std::string(err_.text), heading() + "\n\t 'proposal'");
    // A keyring that the file does not hold (the attribute check runs only
    // when the value is set) is named under the heading.
    SetUp();
    EXPECT_EQ(full(R"({"authentication-method":"keyring","keyring":"gone","proposals":{"aes":{}}})"), -1);
    EXPECT_EQ(std::string(err_.text), heading() + "\n\t keyring 'gone' does not exist");
    // Once per v1-only gateway that uses the policy.
    SetUp();
    // The gateways can be placed before 'p' is loaded because they refer to it by name. Of the
    // three, a and c are v1-only, so the line appears twice, and b adds none.
    gateway(0, "a", "p", 1);
    gateway(1, "b", "p", 2);
    gateway(2, "c", "p", 1);
    EXPECT_EQ(full(R"({"authentication-method":"public-key","reauthentication":false,"proposals":{"aes":{}}})"), -1);
    EXPECT_EQ(std::string(err_.text), heading() + "\n\t 'reauthentication disable' can be used with IKE version v2-only"
                                                  "\n\t 'reauthentication disable' can be used with IKE version v2-only");
}

TEST_F(PolicyCheckTest, TrustpointOfAPolicy) {
    // Each trustpoint fails at a different step: 'off' is not enabled, 'root' is enabled but has
    // the wrong usage, and 'vpn' meets both conditions.
    ASSERT_EQ(load(R"({"crypto-pki":{"trustpoints":{"off":{"usage":"ipsec"},"root":{"enable":true,"usage":"root-ca"},
        "vpn":{"enable":true,"usage":"ipsec"}}},
        "security":{"ike":{"policies":{"p":{"authentication-method":"trustpoint"}}}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_ike_policy_t &p = policy("p");
    // The rows follow the order of the check: name set, trustpoint found, enabled, usage. 'VPN' is
    // not found although 'vpn' exists, so names are compared with regard to case. An empty refusal
    // stands for success.
    const struct {
        const char *tp;
        const char *refusal;
    } cases[] = {
        {"", "please, set 'crypto trustpoint' parameter for ike policy 'p'\n"},
        {"VPN", "check ike policy p - trustpoint VPN is not exist\n"},
        {"off", "check ike policy p - trustpoint off is not enabled\n"},
        {"root", "check ike policy p - trustpoint root usage is not ipsec\n"},
        {"vpn", ""},
    };
    for (const auto &c : cases) {
        // Written straight into the field so that only the trustpoint check judges the name;
        // snprintf keeps it within the field.
        snprintf(p.crypto_trustpoint, sizeof p.crypto_trustpoint, "%s", c.tp);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ike_policy_trustpoint(candidate(), &p, &err_), c.refusal[0] ? -1 : 0) << c.tp;
        EXPECT_STREQ(err_.text, c.refusal);
    }
    // No enabled VPN reaches the policy: the area check leaves it alone.
    strcpy(p.crypto_trustpoint, "off");
    gateway(0, "gw", "p", 2);
    EXPECT_EQ(ZEXconfig_ike_policy_is_in_enabled_vpn(candidate(), &p), 0);
    // The same trustpoint 'off' was refused by the direct check above. Here a gateway uses the
    // policy but no VPN uses the gateway, so the policy is skipped.
    EXPECT_EQ(ZEXconfig_check_ike_policies(cfgs(), &ike().policies, &err_), 0);
}

TEST_F(PolicyCheckTest, CertificatesOfAPolicyAreParsed) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zex-ikecert-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    for (const char *d : {"cert", "private-key", "crl"})
        std::filesystem::create_directories(root + "/mnt/config/etc/crypto/" + d);
    const auto file = [&](const char *dir, const char *name, const std::string &text) {
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete on disk before a check reads it.
        std::ofstream(root + "/mnt/config/etc/crypto/" + dir + "/" + name, std::ios::binary) << text;
    };
    // Two independent key pairs are needed: other.key is well formed but does not belong to
    // mine.crt, which is what the mismatch case relies on.
    zex::test::CryptoSet mine("router"), other("other");
    file("cert", "ca.crt", other.cert_pem());
    file("cert", "mine.crt", mine.cert_pem());
    file("private-key", "mine.key", mine.key_pem());
    file("private-key", "other.key", other.key_pem());
    file("cert", "broken.crt", zex::test::corrupted(mine.cert_pem()));
    // From here on the check finds its files below the temporary directory, under the same fixed
    // path that the directories above were created with.
    ASSERT_EQ(lh_path_prefix_set(root.c_str()), 0);

    ASSERT_EQ(load(R"({"security":{"ike":{"policies":{"p":{"authentication-method":"public-key"}}}}})"), 0);
    ZEXconfig_ike_policy_t &p = policy("p");
    // With a public key and the initial authentication mode, all three settings are required, and
    // one call reports every one that is missing.
    EXPECT_EQ(ZEXconfig_check_ike_policy_certificates(cfgs(), &p, &err_), -1);
    EXPECT_STREQ(err_.text, "please, set 'crypto local-crt' parameter for ike policy 'p'\n"
                            "please, set 'crypto local-crt-key' parameter for ike policy 'p'\n"
                            "please, set 'crypto ca' parameter for ike policy 'p'\n");
    // A client needs the CA only.
    p.authentication_mode = 3;
    strcpy(p.crypto_ca, "ca.crt");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ike_policy_certificates(cfgs(), &p, &err_), 0) << err_.text;
    p.authentication_mode = 1;
    strcpy(p.crypto_local_crt, "mine.crt");
    strcpy(p.crypto_local_key, "mine.key");
    ZEXobject_error_description_clear(&err_);
    // The remote certificate is still unset here, so it is optional; it is examined only once it
    // has a name.
    EXPECT_EQ(ZEXconfig_check_ike_policy_certificates(cfgs(), &p, &err_), 0) << err_.text;
    // A key that is not the certificate's, a broken and a missing certificate.
    strcpy(p.crypto_local_key, "other.key");
    strcpy(p.crypto_remote_crt, "broken.crt");
    strcpy(p.crypto_ca, "none.crt");
    ZEXobject_error_description_clear(&err_);
    // mine.crt is still set and valid and so adds no line. A missing file is reported as not
    // existing, whereas a key of another certificate counts as invalid just like a damaged file.
    EXPECT_EQ(ZEXconfig_check_ike_policy_certificates(cfgs(), &p, &err_), -1);
    EXPECT_STREQ(err_.text, "check ike policy p - crypto:cert/none.crt doesn't exist\n"
                            "check ike policy p - crypto:private-key/other.key is invalid\n"
                            "check ike policy p - crypto:cert/broken.crt is invalid\n");
    // The prefix outlives this test's variables, so it is taken back before the directory it
    // points to is deleted.
    lh_path_prefix_set(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
