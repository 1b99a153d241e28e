// What other areas read of IPS, antispam and the mail servers: the object
// groups' removal guards and the interface address check.
#include <string>

#include "fixture.hpp"
#include "zexconfig/objects.h"

namespace {

// Builds small configurations in which one object names another, then asks the removal guard of
// the named object whether it may go. A guard answers -1 with a sentence that tells who uses the
// object, or 0 when nothing holds it. The guards are called directly and write into the shared
// err, so the network test clears it between refusals before text() is compared again. The last
// test goes the other way round: it runs the whole validation and expects an interface address to
// be refused because a mail domain uses it.
class IpsCallersTest : public zex::test::IpsTest {
protected:
    ZEXconfig_object_group_t &og() { return candidate()->object_group; }
    // The result goes straight into the guard without a null test, so pass only names that the
    // test has loaded.
    void *network_group(const char *name) {
        return ZEXconfig_object_group_networks_search_network_by_name(&og().networks, name, candidate());
    }
};

// Policies p and q both name networks, but only p is named by policy-name, so lan and dmz are held
// while free may go. The antispam rule key "as 4" comes back in the sentence as profile 'as' and
// rule 4.
TEST_F(IpsCallersTest, NetworkGroupsOfTheAppliedPolicyAndOfAntispamRulesStay) {
    must_load(R"({"object-group":{"networks":{"lan":{},"dmz":{},"mail":{},"free":{}}},
                  "security":{"ips-policies":{"p":{"protect-network":"lan","external-network":"dmz"},"q":{"protect-network":"free"}},
                              "ips":{"policy-name":"p"},
                              "antispam-rules":{"as 4":{"sender-ip":"mail"}}}})");
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), network_group("lan"), &err), -1);
    EXPECT_STREQ(text(), "object-group 'lan' used in active IPS policy 'p'");
    clear();
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), network_group("dmz"), &err), -1);
    EXPECT_STREQ(text(), "object-group 'dmz' used in active IPS policy 'p'");
    clear();
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), network_group("mail"), &err), -1);
    EXPECT_STREQ(text(), "object-group network 'mail' use in antispam-profile 'as' rule 4");
    clear();
    // A policy that is not applied holds nothing back.
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), network_group("free"), &err), 0) << text();
}

TEST_F(IpsCallersTest, EmailGroupsOfAntispamRulesStay) {
    must_load(R"({"object-group":{"emails":{"spam":{},"ham":{}}},"security":{"antispam-rules":{"as 9":{"sender-email":"spam"}}}})");
    auto &emails = og().emails;
    // This search gives an index into emails.element, not a pointer, and the index is used
    // unchecked below; both names must therefore be in the loaded text.
    const int spam = ZEXconfig_object_group_emails_search(&emails, "spam", candidate());
    const int ham = ZEXconfig_object_group_emails_search(&emails, "ham", candidate());
    EXPECT_EQ(ZEXconfig_object_group_email_check_allow_remove(candidate(), &emails.element[spam], &err), -1);
    EXPECT_STREQ(text(), "object-group email 'spam' use in antispam-profile 'as' rule 9");
    EXPECT_EQ(ZEXconfig_object_group_email_check_allow_remove(candidate(), &emails.element[ham], &err), 0);
}

// The rule key "web 77 0" is reported as category 'web' and rule '77'; its third part does not
// appear in the sentence.
TEST_F(IpsCallersTest, ContentFiltersOfIpsRulesStay) {
    must_load(R"({"object-group":{"content-filters":{"kids":{},"adults":{}}},
                  "security":{"ips-rules":{"web 77 0":{"tls-content-filter":"kids"}}}})");
    auto *kids = ZEXconfig_object_group_content_filters_search_content_filter_by_name(&og().content_filters, "kids", candidate());
    auto *adults = ZEXconfig_object_group_content_filters_search_content_filter_by_name(&og().content_filters, "adults", candidate());
    EXPECT_EQ(ZEXconfig_object_group_content_filter_check_allow_remove(candidate(), kids, &err), -1);
    EXPECT_STREQ(text(), "object-group 'kids' used in IPS category 'web' rule '77'");
    EXPECT_EQ(ZEXconfig_object_group_content_filter_check_allow_remove(candidate(), adults, &err), 0);
}

TEST_F(IpsCallersTest, AnInterfaceAddressIsNoEnabledMailDomainsServer) {
    const std::string iface = R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}})";
    must_load("{" + iface + R"(,"mailserver-domains":{"corp":{"server-ip":"192.0.2.1"}}})");
    EXPECT_EQ(validate(), 0) << text();
    // Loading adds to the candidate: the interface and the server-ip of the first load are still
    // there, and enabling the domain is what turns them into a conflict.
    must_load(R"({"mailserver-domains":{"corp":{"enable":true}}})");
    EXPECT_EQ(validate(), -1);
    // Only the end of the sentence is compared, so its beginning may change without failing this
    // test.
    EXPECT_NE(std::string(text()).find(", it is 'mail server ip' of mailserver domain 'corp'"), std::string::npos) << text();
}

}  // namespace
