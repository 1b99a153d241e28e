// The crypto PKI: trustpoints loaded with their subject names, alternative
// names and enrollment, the search, the order of the enable check's rules,
// the area walk, the full list, the reset, and the source, VRF and
// challenge-password checks.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Holds what the PKI tests share: access to the candidate configuration's PKI area, a JSON loader
// that merges into that candidate, and one error record, err_. The usual path is to load a small
// configuration, run a check or a list call on it, then compare the return value with err_.text or
// the captured log. References and pointers from the helpers point into the candidate itself, so a
// later load shows through them.
class PkiTest : public zex::test::BlockTest {
protected:
    // Some tests also call this by hand between their cases, so it has to work more than once in a
    // test. Those cases count on getting a candidate without the earlier trustpoints and an empty
    // err_.
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_crypto_pki_t &pki() { return candidate()->crypto_pki; }
    ZEXconfig_crypto_trustpoints_t &tps() { return pki().trustpoints; }
    // Merges the JSON into the candidate: fields the text does not name keep their values, and a
    // known trustpoint is updated in place. Text that is not JSON records a test failure and
    // returns -1, so a caller expecting 0 fails too. The parsed tree is freed on return.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The search gives a slot index, negative when there is no match, and this turns it into the
    // element or nullptr. It inherits the search's limit: a trustpoint behind a slot that is not
    // in use is not found.
    ZEXconfig_crypto_trustpoint_t *tp(const char *name) {
        const int i = ZEXconfig_crypto_trustpoints_search(&tps(), name, candidate());
        return i < 0 ? nullptr : tps().element[i];
    }
    // Runs the check of the whole PKI area, trustpoints and server together. Clearing err_ first
    // means that text read afterwards comes from this run and not from an earlier refusal.
    int check_area() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_crypto_pki(cfgs(), &pki(), &err_);
    }
    ZEXobject_error_description err_{};
};

TEST_F(PkiTest, TrustpointLoadsWithItsNamesAndIsFoundByExactName) {
    ASSERT_EQ(load(R"({"crypto-pki":{"trustpoints":{"branch":{"usage":"ipsec","vrf-instance":"",
        "subject-name":{"cn":"branch.example","o":"Example","c":"DE"},
        "sans":{"dns vpn.example":{},"ipv4 192.0.2.1":{},"dns  spaced":{},"email ops@example.net":{}},
        "enrollment":{"enroll-type":"scep","scep":{"url":"http://ca.example/scep","ca-fingerprint":"ab12"},
                      "selfsigned":{"lifetime":30}}}}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_crypto_trustpoint_t *t = tp("branch");
    ASSERT_NE(t, nullptr);
    // The match takes the whole name and respects case: neither a different capital nor a prefix
    // of "branch" finds it.
    EXPECT_EQ(tp("Branch"), nullptr);
    EXPECT_EQ(tp("branc"), nullptr);
    EXPECT_EQ(t->usage, ZEXCONFIG_CRYPTO_USAGE_IPSEC);
    EXPECT_STREQ(t->subject_name.cn, "branch.example");
    EXPECT_STREQ(t->subject_name.c, "DE");
    EXPECT_EQ(t->enrollment.enroll_type, ZEXCONFIG_CRYPTO_ENROLL_SCEP);
    EXPECT_STREQ(t->enrollment.scep.url, "http://ca.example/scep");
    // The self-signed lifetime is stored although the chosen type is scep; both kinds have their
    // own fields side by side.
    EXPECT_EQ(t->enrollment.selfsigned.lifetime, 30u);
    EXPECT_TRUE(ZEXconfig_ip_source_is_default(&t->ip_source));

    // Everything after the first blank is the value, blanks included.
    const ZEXconfig_crypto_san_t *spaced = nullptr;
    // Looks the entry up by name because the test assumes nothing about the order of the slots;
    // empty slots are null and have to be skipped.
    for (int i = 0; i < ZEXCONFIG_CRYPTO_SANS_CNT; ++i)
        if (const auto *s = t->sans.element[i]; s && strcmp(s->name, "dns  spaced") == 0) spaced = s;
    ASSERT_NE(spaced, nullptr);
    // Type 0 is dns. The name has two blanks: the first one ends the type, the second one becomes
    // the first character of the value.
    EXPECT_EQ(spaced->san_type, 0);
    EXPECT_STREQ(spaced->value, " spaced");

    // The call allocates the buffer and the caller frees it. Text is built from buf and used, the
    // count of bytes written, and each value is followed by one blank, hence the blank at the end
    // of the expected text.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    EXPECT_EQ(ZEXconfig_crypto_sans_names_get(candidate(), &t->sans, "ipv4", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "192.0.2.1 ");
    free(buf);
    // The buffer has just been freed, so pointer and counters go back to their starting state
    // before the next call allocates anew.
    buf = nullptr;
    size = used = 0;
    // A null type sets no filter. The list still holds bare values: had the full names been
    // written, the dns entries would put "dns " in the text.
    EXPECT_EQ(ZEXconfig_crypto_sans_names_get(candidate(), &t->sans, nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used).find("dns "), std::string::npos) << "values, not names";
    free(buf);
    EXPECT_EQ(ZEXconfig_crypto_sans_names_get(candidate(), &t->sans, "uri", &buf, &size, &used), -1);

    // Enrollment type changes keep the other kind's settings.
    ASSERT_EQ(load(R"({"crypto-pki":{"trustpoints":{"branch":{"enrollment":{"enroll-type":"selfsigned"}}}}})"), 0);
    // t was taken before this second load and still serves, because the load found "branch" by
    // name and changed that same element.
    EXPECT_EQ(t->enrollment.enroll_type, ZEXCONFIG_CRYPTO_ENROLL_SELFSIGNED);
    EXPECT_STREQ(t->enrollment.scep.ca_fingerprint, "ab12");
}

TEST_F(PkiTest, AlternativeNameParseAndEnumerationTexts) {
    ZEXconfig_crypto_san_t s{};
    ZEXconfig_init_crypto_san(&s, nullptr);
    // Setting a name also splits it into type and value; here the type is number 2. The steps
    // below build on this state, so their order matters.
    EXPECT_EQ(ZEXconfig_crypto_san_name_set(&s, "ipv6 2001:db8::1"), 0);
    EXPECT_EQ(s.san_type, 2);
    EXPECT_STREQ(s.value, "2001:db8::1");
    EXPECT_STREQ(ZEXconfig_crypto_san_name_get(&s), "ipv6 2001:db8::1");
    // Without a blank, type and value keep what they held.
    ZEXlog_capture_clear();
    // The return value is 0 here as well; the log line and the untouched fields are what tell this
    // case from a good name. The 2 and the address checked next come from the first call.
    EXPECT_EQ(ZEXconfig_crypto_san_name_set(&s, "noblank"), 0);
    EXPECT_EQ(s.san_type, 2);
    EXPECT_STREQ(s.value, "2001:db8::1");
    EXPECT_NE(zex::test::captured().find("crypto san not format 'TYPE VALUE'"), std::string::npos);
    // A first word that is no type leaves the name cut and the type unset.
    EXPECT_EQ(ZEXconfig_crypto_san_name_set(&s, "uri http://x"), 0);
    EXPECT_EQ(s.san_type, -1);
    EXPECT_STREQ(s.name, "uri");
    EXPECT_STREQ(ZEXconfig_crypto_san_san_type_stringize(3), "email");
    EXPECT_STREQ(ZEXconfig_crypto_san_san_type_stringize(7), "unknown");

    uint32_t usage = 0;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_crypto_trustpoint_usage_parse("web", &usage), -1);
    // A refused word still writes the output: it ends as UNSET, so the caller finds no other usage
    // in it.
    EXPECT_EQ(usage, ZEXCONFIG_CRYPTO_USAGE_UNSET);
    EXPECT_NE(zex::test::captured().find("unknown trustpoint usage: 'web'"), std::string::npos);
    // An unset usage has no text and gives a null pointer, while an alternative name type out of
    // range gives "unknown". Callers that print a usage must test for null.
    EXPECT_EQ(ZEXconfig_crypto_trustpoint_usage_stringize(ZEXCONFIG_CRYPTO_USAGE_UNSET), nullptr);
    EXPECT_STREQ(ZEXconfig_crypto_trustpoint_usage_stringize(ZEXCONFIG_CRYPTO_USAGE_ROOT_CA), "root-ca");
    uint32_t type = 0;
    EXPECT_EQ(ZEXconfig_crypto_trustpoint_enrollment_enroll_type_parse("manual", &type), -1);
    EXPECT_EQ(type, ZEXCONFIG_CRYPTO_ENROLL_UNSET);
}

// The enable check's rules, each case failing on the first broken one.
TEST_F(PkiTest, EnableCheckRulesInTheirOrder) {
    // The first bodies each add what the previous refusal asked for, which proves the order:
    // enable alone fails on the common name, with cn on the usage, with usage on the enrollment.
    // The scep body with only a fingerprint appears twice: refused with the server off, since it
    // has no URL, and passed with the server on. The last body is not enabled, so its missing
    // common name is not refused.
    struct Case {
        const char *tp;       // the trustpoint's JSON body
        bool server_enabled;
        const char *refusal;  // nullptr: passes
    } cases[] = {
        {R"({"enable":true})", false, "check crypto pki trustpoint t: configure common name of crypto subject-name first"},
        {R"({"enable":true,"subject-name":{"cn":"x"}})", false, "check crypto pki trustpoint t: configure usage"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"ipsec"})", false,
         "check crypto pki trustpoint t: configure enrollment"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"root-ca","enrollment":{"enroll-type":"scep"}})", false,
         "check crypto pki trustpoint t: for enrollment scep usage can't be root-ca"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"ipsec","enrollment":{"enroll-type":"scep",
             "scep":{"ca-fingerprint":"ab"}}})",
         false, "check crypto pki trustpoint t: invalid configuration of enrollment scep, enable crypto pki server or configure url"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"ipsec","enrollment":{"enroll-type":"scep"}})", true,
         "check crypto pki trustpoint t: invalid configuration of enrollment scep, configure fingerprint"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"ipsec","enrollment":{"enroll-type":"scep",
             "scep":{"ca-fingerprint":"ab"}}})",
         true, nullptr},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"ipsec","enrollment":{"enroll-type":"selfsigned"}})", false,
         "check crypto pki trustpoint t: for enrollment selfsigned usage can't be ipsec"},
        {R"({"enable":true,"subject-name":{"cn":"x"},"usage":"root-ca","enrollment":{"enroll-type":"selfsigned",
             "selfsigned":{"lifetime":0}}})",
         false, nullptr},
        {R"({"subject-name":{"cn":""}})", false, nullptr},
    };
    for (const Case &c : cases) {
        // Loads merge, so without a fresh candidate an "enable" or a usage from one case would
        // leak into the next and change which rule fails first.
        SetUp();
        ASSERT_EQ(load(std::string(R"({"crypto-pki":{"trustpoints":{"t":)") + c.tp + "}}}"), 0) << c.tp;
        pki().server.enable = c.server_enabled;
        // Hides the fixture's helper of the same name and checks the trustpoint list alone. The
        // whole-area check would also judge the server, which is switched on here without a
        // trustpoint name and would be refused for that.
        const auto check_area = [&] {
            ZEXobject_error_description_clear(&err_);
            return ZEXconfig_check_crypto_trustpoints(cfgs(), &tps(), &err_);
        };
        if (c.refusal) {
            EXPECT_EQ(check_area(), -1) << c.tp;
            EXPECT_STREQ(err_.text, c.refusal) << c.tp;
        } else {
            EXPECT_EQ(check_area(), 0) << c.tp << ": " << err_.text;
        }
    }
}

TEST_F(PkiTest, AreaWalkStopsAtTheFirstSlotNotInUse) {
    ASSERT_EQ(load(R"({"crypto-pki":{"trustpoints":{"a":{},"b":{"enable":true}}}})"), 0);
    // The refusal comes from b, which is enabled without a common name; a is not enabled and
    // passes.
    ASSERT_EQ(check_area(), -1);
    // Reset leaves the element in its slot, not in use: the walk ends there.
    ZEXconfig_crypto_trustpoint_t *a = tp("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a, tps().element[0]);
    EXPECT_EQ(ZEXconfig_crypto_trustpoint_default(a, candidate(), &err_, 0), 0);
    EXPECT_EQ(tps().element[0], a);
    // b was not reset, but the search meets slot 0 first and stops there. The area check below
    // passes for the same reason, so its 0 says nothing about b.
    EXPECT_EQ(tp("b"), nullptr);
    EXPECT_EQ(check_area(), 0);
    // Create takes that slot again.
    EXPECT_EQ(ZEXconfig_crypto_trustpoints_create(&tps(), "c", candidate(), &err_), 0);
    // The 0 returned by create is the slot index, not just a success code, and the same memory is
    // used again.
    EXPECT_EQ(tps().element[0], a);
}

TEST_F(PkiTest, FullListRefusesTheNextTrustpointAndListResetFreesThem) {
    for (int i = 0; i < ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT; ++i) {
        // Create returns the new slot's index. Each element is renamed before the next create, so
        // the names stay distinct and match their slots: slot 5 is "tp05", the last one "tp31".
        ASSERT_EQ(ZEXconfig_crypto_trustpoints_create(&tps(), "x", candidate(), &err_), i);
        snprintf(tps().element[i]->name, sizeof tps().element[i]->name, "tp%02d", i);
    }
    EXPECT_EQ(ZEXconfig_crypto_trustpoints_create(&tps(), "tp99", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of crypto pki trustpoints: 32, delete some first");
    EXPECT_EQ(ZEXconfig_crypto_trustpoints_search(&tps(), "tp31", candidate()), 31);
    // A trustpoint that an IKE policy names is reset all the same.
    auto &policy = candidate()->security.ike.policies.element[0];
    // The flag marks the policy as in use, so the name set next counts as a reference. A keyring
    // named by an active policy refuses its reset; a trustpoint does not.
    policy.hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(policy.crypto_trustpoint, "tp05");
    EXPECT_EQ(ZEXconfig_crypto_trustpoints_default(&tps(), candidate(), &err_), 0);
    // The list reset empties the slots to null, unlike the reset of a single trustpoint, which
    // leaves the element in place. Clearing an already empty slot then fails with -1.
    for (int i = 0; i < ZEXCONFIG_CRYPTO_TRUSTPOINTS_CNT; ++i) EXPECT_EQ(tps().element[i], nullptr) << i;
    EXPECT_EQ(ZEXconfig_crypto_trustpoints_clear(&tps(), 0), -1);
}

TEST_F(PkiTest, SourceVrfAndChallengePasswordChecks) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"crypto-pki":{"trustpoints":{"t":{"subject-name":{"cn":"x"}}}}})"), 0)
        << zex::test::captured();
    ZEXconfig_crypto_trustpoint_t *t = tp("t");
    ASSERT_NE(t, nullptr);
    // The size counts the closing zero: 5 for "blue", 4 for "red".
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_vrf_instance(candidate(), t, "blue", 5, &err_), 0);
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_vrf_instance(candidate(), t, "red", 4, &err_), -1);
    EXPECT_STREQ(err_.text, "check crypto pki trustpoint t: VRF 'red' does not exist");
    // A size of 0 does not excuse a name that is given; a null name with size 0 passes.
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_vrf_instance(candidate(), t, "red", 0, &err_), -1);
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_vrf_instance(candidate(), t, nullptr, 0, &err_), 0);

    // An unset source passes; a bad size is a programming error.
    ZEXconfig_ip_source_t src;
    ZEXconfig_init_ip_source(&src);
    // 39 is not the size of the source structure, so the call fails and the log names the broken
    // size condition.
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_ip_source(candidate(), t, &src, 39, &err_), -1);
    EXPECT_NE(zex::test::captured().find("IS_NE check failed"), std::string::npos);
    // A source address the router does not own is refused behind the prefix;
    // a passing check leaves the record empty, whatever it held before.
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "198.51.100.7", &src), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_ip_source(candidate(), t, &src, sizeof src, &err_), -1);
    // Tests only that the text starts with the prefix, since rfind from position 0 can match
    // nowhere else. The reason behind it is left open.
    EXPECT_EQ(std::string(err_.text).rfind("check trustpoint t 'source-address': ", 0), 0u) << err_.text;
    ASSERT_EQ(load(R"({"bridges":{"bridge 1":{"enable":true}},
        "ip-interfaces":{"ifaces":{"bridge 1":{"static-addrs":{"192.0.2.9/24":{}}}}}})"),
              0)
        << zex::test::captured();
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "192.0.2.9", &src), 0);
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_ip_source(candidate(), t, &src, sizeof src, &err_), 0);
    EXPECT_STREQ(err_.text, "");

    // A refused challenge password names its trustpoint before the reason.
    candidate()->security.passwords.min_length = 12;
    ZEXconfig_password_t pw;
    ZEXconfig_init_password(&pw);
    // Parsing accepts the five characters although the minimum is 12: the length rule belongs to
    // the check, not to the parse.
    ASSERT_EQ(ZEXconfig_password_parse("short", 0, &pw), 0);
    ZEXobject_error_description_clear(&err_);
    // The check receives the scep part, yet its message names t, so pass the member inside the
    // trustpoint.
    EXPECT_EQ(ZEXconfig_check_crypto_trustpoint_enrollment_scep_challenge_password(candidate(), &t->enrollment.scep, &pw,
                                                                                   sizeof pw, &err_),
              -1);
    EXPECT_STREQ(err_.text,
                 "check crypto pki trustpoint t: invalid configuration of enrollment scep, challenge password is invalid, "
                 "password is too short: at least 12 characters");
    // The password is also a word of the refusal, "too short", so this fails if either the clear
    // password or that reason reaches the log.
    EXPECT_EQ(zex::test::captured().find("short"), std::string::npos);
}

// The PKI server: its trustpoint, lifetimes and the NTP it needs.
TEST_F(PkiTest, ServerEnableCheckRulesInTheirOrder) {
    // Three trustpoints for the server to name: "off" is not enabled, "vpn" is enabled with the
    // wrong usage, and "root" fits. "root" gives no lifetime and gets the default of 365 days, the
    // limit in the last two cases: 366 is refused, 365 passes.
    const char *tps = R"({"crypto-pki":{"trustpoints":{"off":{"usage":"root-ca"},
        "vpn":{"enable":true,"usage":"ipsec","subject-name":{"cn":"v"},"enrollment":{"enroll-type":"scep",
               "scep":{"ca-fingerprint":"ab"}}},
        "root":{"enable":true,"usage":"root-ca","subject-name":{"cn":"r"},"enrollment":{"enroll-type":"selfsigned"}}}}})";
    const struct {
        const char *server;
        const char *refusal;  // nullptr: passes
    } cases[] = {
        {R"({"enable":true})", "check crypto pki server: configure trustpoint"},
        {R"({"enable":true,"trustpoint-name":"gone"})", "check crypto pki server: trustpoint with name gone is not exist"},
        {R"({"enable":true,"trustpoint-name":"off"})", "check crypto pki server: trustpoint off is not enabled"},
        {R"({"enable":true,"trustpoint-name":"vpn"})", "check crypto pki server: trustpoint vpn usage must be root-ca"},
        {R"({"enable":true,"trustpoint-name":"root","lifetime":366})",
         "check crypto pki server: issued certificates lifetime is 366 days which is longer than the trustpoint root "
         "certificate's lifetime of 365 days"},
        {R"({"enable":true,"trustpoint-name":"root","lifetime":365})", nullptr},
    };
    for (const auto &c : cases) {
        // Starts each case from a fresh candidate and an empty err_; the passing case expects
        // empty text. The steps after the loop use what the last case leaves behind, so the valid
        // server has to stay last.
        SetUp();
        ASSERT_EQ(load(tps), 0) << zex::test::captured();
        ASSERT_EQ(load(std::string(R"({"crypto-pki":{"server":)") + c.server + "}}"), 0) << c.server;
        ZEXconfig_crypto_pki_server_t &s = pki().server;
        // Hands the check the server's own enable field as the value under test, with its size of
        // one byte.
        EXPECT_EQ(ZEXconfig_check_crypto_pki_server_enable(candidate(), &s, &s.enable, 1, &err_), c.refusal ? -1 : 0)
            << c.server;
        EXPECT_STREQ(err_.text, c.refusal ? c.refusal : "") << c.server;
    }
    // A valid server still needs NTP running; the SCEP trustpoint without a
    // URL now enrolls from this server.
    ZEXconfig_crypto_trustpoint_t *vpn = tp("vpn");
    ASSERT_NE(vpn, nullptr);
    // The enable check returned 0 for this same server, so the NTP rule is one that the area check
    // adds.
    EXPECT_EQ(check_area(), -1);
    EXPECT_STREQ(err_.text, "check crypto pki server: enable ntp on device");
    // The trustpoint-name check gives the enable check's message.
    EXPECT_EQ(ZEXconfig_check_crypto_pki_server_trustpoint_name(candidate(), &pki().server, "gone", 5, &err_), -1);
    EXPECT_STREQ(err_.text, "check crypto pki server: trustpoint with name gone is not exist");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_crypto_pki_server_trustpoint_name(candidate(), &pki().server, "root", 5, &err_), 0);
    EXPECT_EQ(ZEXconfig_check_crypto_pki_server_vrf_instance(candidate(), &pki().server, "red", 4, &err_), -1);
    EXPECT_STREQ(err_.text, "check crypto pki server: VRF 'red' does not exist");

    // A disabled server is not checked, whatever it holds.
    SetUp();
    ASSERT_EQ(load(R"({"crypto-pki":{"server":{"lifetime":9999}}})"), 0);
    EXPECT_EQ(check_area(), 0) << err_.text;
    EXPECT_EQ(pki().server.lifetime, 9999u);
    // The reset brings back 365 days, equal to the self-signed default, so a default server
    // lifetime fits a default root certificate.
    EXPECT_EQ(ZEXconfig_crypto_pki_server_default(&pki().server, candidate(), &err_, 0), 0);
    EXPECT_EQ(pki().server.lifetime, 365u);

    candidate()->security.passwords.min_length = 12;
    ZEXconfig_password_t pw;
    ZEXconfig_init_password(&pw);
    ASSERT_EQ(ZEXconfig_password_parse("short", 0, &pw), 0);
    ZEXobject_error_description_clear(&err_);
    // The same length rule as for the trustpoint's challenge password, here behind the server's
    // prefix.
    EXPECT_EQ(ZEXconfig_check_crypto_pki_server_challenge_password(candidate(), &pki().server, &pw, sizeof pw, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check crypto pki server: challenge password is invalid, password is too short: at least 12 characters");
}

}  // namespace
