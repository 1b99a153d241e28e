// The mail server and its domains: lists, the TLS files, the domain
// checks and the removal guards.
#include <filesystem>
#include <string>

#include "fixture/crypto.hpp"
#include "fixture.hpp"

namespace {

// Follows the mail server and its domains from creation to removal. The server names a domain and
// the domain may name an antispam profile; checks run along these links when something is set or
// validated, and removal guards run against them. Some rules apply at once in set(), others only
// when validate() sees an enabled object, so several tests load a state first and enable it later.
// The TLS test also needs real files, which it writes below a temporary prefix.
class IpsMailTest : public zex::test::IpsTest {
protected:
    // The list has a single slot, so the server is reached without a search. The slot can be
    // addressed even while no server has been created.
    ZEXconfig_mailserver_t &server() { return candidate()->mailservers.element[0]; }
};

TEST_F(IpsMailTest, ListsAreFullAtOneServerAndThirtyThreeDomains) {
    EXPECT_EQ(ZEXconfig_mailservers_create(&candidate()->mailservers, "m", candidate(), &err), 0);
    EXPECT_STREQ(ZEXconfig_mailserver_name_get(&server()), "m");
    // The name differs from the first one, so the refusal is due to the full list and not to a
    // duplicate.
    EXPECT_EQ(ZEXconfig_mailservers_create(&candidate()->mailservers, "n", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of antispam mailservers: 1, delete some first");
    // Names d0 to d32 fill the 33 slots, and each call must return the index of the next one.
    for (int i = 0; i < ZEXCONFIG_MAILSERVER_DOMAINS_CNT; ++i)
        ASSERT_EQ(ZEXconfig_mailserver_domains_create(&candidate()->mailserver_domains, ("d" + std::to_string(i)).c_str(),
                                                      candidate(), &err),
                  i);
    clear();
    EXPECT_EQ(ZEXconfig_mailserver_domains_create(&candidate()->mailserver_domains, "x", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of mailserver domains: 33, delete some first");
    // The buffer is allocated by the call and belongs to the caller, who frees it. The used count
    // gives the length to compare, and each name is followed by a blank, so one server m gives "m
    // ".
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_mailservers_names_get(nullptr, &candidate()->mailservers, "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "m ");
    free(buf);
}

// The sentence lists just the files that are missing: all three at first, then only the
// certificate once the CA and the key are loaded. Switching TLS off is accepted with the
// certificate still missing.
TEST_F(IpsMailTest, TlsNeedsItsThreeFilesNamedInOneSentence) {
    must_load(R"({"mailservers":{"m":{}}})");
    EXPECT_EQ(set(&server(), "tls-enable", "true"), -1);
    EXPECT_STREQ(text(), "check mailserver - set 'tls keyfile ca', 'tls keyfile cert', 'tls keyfile private-key' first");
    must_load(R"({"mailservers":{"m":{"tls-ca":"ca.crt","tls-private-key":"k.key"}}})");
    EXPECT_EQ(set(&server(), "tls-enable", "true"), -1);
    EXPECT_STREQ(text(), "check mailserver - set  'tls keyfile cert' first");
    EXPECT_EQ(set(&server(), "tls-enable", "false"), 0);
}

TEST_F(IpsMailTest, TlsFilesAreTestedByTheCryptoChecks) {
    zex::test::TempPrefix prefix;
    // The CA file has no directory of its own; it is looked up in cert beside the server
    // certificate. The dh directory stays empty, so none.pem cannot be found.
    for (const char *d : {"cert", "private-key", "dh"})
        std::filesystem::create_directories(prefix.path(std::string("/mnt/config/etc/crypto/") + d));
    // Two independent sets give a key that is well formed but belongs to another certificate:
    // own.key fits own.crt, other.key does not.
    zex::test::CryptoSet good, other;
    zex::test::write_file(prefix.path("/mnt/config/etc/crypto/cert/ca.crt"), good.cert_pem());
    zex::test::write_file(prefix.path("/mnt/config/etc/crypto/cert/own.crt"), good.cert_pem());
    zex::test::write_file(prefix.path("/mnt/config/etc/crypto/cert/bad.crt"), "not a certificate");
    zex::test::write_file(prefix.path("/mnt/config/etc/crypto/private-key/own.key"), good.key_pem());
    zex::test::write_file(prefix.path("/mnt/config/etc/crypto/private-key/other.key"), other.key_pem());
    // Problems are collected, not reported one at a time: CA, certificate and DH file each get a
    // line. The key gets none here, although it is other.key; it is reported only in the next
    // step, once the certificate can be read.
    must_load(R"({"mailservers":{"m":{"tls-ca":"bad.crt","tls-cert":"bad.crt","tls-private-key":"other.key","tls-dh":"none.pem"}}})");
    EXPECT_EQ(set(&server(), "tls-enable", "true"), -1);
    EXPECT_STREQ(text(), "check mailserver - tls keyfile ca bad.crt is invalid\ncheck mailserver - tls keyfile cert bad.crt is invalid\n"
                         "check mailserver - tls keyfile dh none.pem is invalid\n");
    // This load does not name a key, so other.key is kept from the first one and is now held
    // against a valid certificate, which it does not match.
    must_load(R"({"mailservers":{"m":{"tls-ca":"ca.crt","tls-cert":"own.crt","tls-dh":""}}})");
    EXPECT_EQ(set(&server(), "tls-enable", "true"), -1);
    EXPECT_STREQ(text(), "check mailserver - tls keyfile private key other.key is invalid\n");
    must_load(R"({"mailservers":{"m":{"tls-private-key":"own.key"}}})");
    EXPECT_EQ(set(&server(), "tls-enable", "true"), 0) << text();
    // Naming a file is checked on its own, so a missing one is refused as soon as it is set.
    EXPECT_EQ(set(&server(), "tls-cert", "missing.crt"), -1);
    EXPECT_STREQ(text(), "crypto file 'missing.crt' does not exist");
    // A name that leads out of the certificate directory is refused too.
    EXPECT_EQ(set(&server(), "tls-cert", "../x"), -1);
}

// While the server is not enabled, validation accepts it with a disabled domain. Setting a domain
// name is stricter: the name must not be empty and must exist.
TEST_F(IpsMailTest, AnEnabledServerNeedsAnEnabledDomain) {
    must_load(R"({"mailservers":{"m":{"domain-name":"corp"}},"mailserver-domains":{"corp":{}}})");
    EXPECT_EQ(validate(), 0) << text();
    EXPECT_EQ(set(&server(), "domain-name", ""), -1);
    EXPECT_STREQ(text(), "check mailserver: set 'mailserver domain' first");
    EXPECT_EQ(set(&server(), "domain-name", "other"), -1);
    EXPECT_STREQ(text(), "check mailserver: mailserver domain 'other' does not exist");
    // The two refused names were not stored, so enabling the server now runs into the disabled
    // domain corp, as the sentence shows.
    must_load(R"({"mailservers":{"m":{"enable":true}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check mailserver: mailserver domain 'corp' is disabled");
}

// The cases follow the order of the checks, each one supplying what the earlier ones lacked: mail
// domain, profile, server address, then domain lookup, domain name and name server. The first case
// has no address either, yet is refused for the mail domain. A profile is tested only if the
// domain names one; the accepted case has none.
TEST_F(IpsMailTest, AnEnabledDomainNeedsAServerAProfileAndTheResolver) {
    struct Case {
        const char *config, *refusal;
    } cases[] = {
        {R"("mailserver-domains":{"corp":{"enable":true}})", "check mailserver-domain 'corp': set 'mail domain' first"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","profile":"p"}})",
         "check mailserver domain 'corp': anti-spam profile 'p' does not exist"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example"}})",
         "check mailserver domain corp: 'mail server ip' must be set valid IP address"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"224.0.0.5"}})",
         "check mailserver domain corp: 'mail server ip' can not be multicast address"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"127.0.0.1"}})",
         "check mailserver domain corp: 'mail server ip' can not be loopback address"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"192.0.2.25"}})",
         "check mailserver-domain 'corp': set 'domain lookup enable' first"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"192.0.2.25"}},
            "dns":{"enable":true})",
         "check mailserver-domain 'corp': set 'domain name' first"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"192.0.2.25"}},
            "dns":{"enable":true,"domain-name":"example.net"})",
         "check mailserver-domain 'corp': set 'domain nameserver' first"},
        {R"("mailserver-domains":{"corp":{"enable":true,"domain":"corp.example","server-ip":"192.0.2.25"}},)"
         R"("dns":{"enable":true,"domain-name":"example.net","servers":{"192.0.2.53":{}}})",
         nullptr},
    };
    for (const Case &c : cases) {
        SetUp();
        // The config holds only the members, so the outer braces are added here.
        must_load(std::string("{") + c.config + "}");
        const int rc = validate();
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.config << " " << text();
        } else {
            EXPECT_EQ(rc, -1) << c.config;
            EXPECT_STREQ(text(), c.refusal);
        }
    }
}

TEST_F(IpsMailTest, TheServerAddressIsNoneOfTheRoutersOwn) {
    must_load(R"({"mailserver-domains":{"corp":{}},
                  "interfaces":{"ports":{"gigabitethernet 1/0/1":{"shutdown":true}}},
                  "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}}})");
    EXPECT_EQ(set(domain("corp"), "server-ip", "192.0.2.1"), -1);
    EXPECT_STREQ(text(), "check mailserver domain corp: 'mail server ip 192.0.2.1' already present on interface 'gigabitethernet 1/0/1'");
    // This refusal must fill in err.units as well as the sentence.
    EXPECT_NE(err.units, 0u);
    EXPECT_EQ(set(domain("corp"), "server-ip", "192.0.2.2"), 0) << text();
}

// The server names corp and corp names profile p, so removal works only from the user's end:
// server, then domain, then profile. Each guard names the object that still holds the link.
TEST_F(IpsMailTest, ANamedDomainOrProfileIsNotRemoved) {
    must_load(R"({"security":{"antispam-profiles":{"p":{"mark-type":"subject"}}},
                  "mailservers":{"m":{"domain-name":"corp"}},"mailserver-domains":{"corp":{"profile":"p"}}})");
    ZEXconfig_mailserver_domain_t *d = domain("corp");
    EXPECT_EQ(ZEXconfig_mailserver_domain_default(d, candidate(), &err, 0), -1);
    EXPECT_STREQ(text(), "mailserver-domain 'corp' use in mailserver");
    auto &profiles = sec().antispam_profiles;
    // The reset functions are called directly, so the sentence about the domain is cleared before
    // the profile's refusal is compared.
    clear();
    EXPECT_EQ(ZEXconfig_security_antispam_profile_default(&profiles.element[0], candidate(), &err, 0), -1);
    EXPECT_STREQ(text(), "antispam profile 'p' use in mailserver-domain 'corp'");
    EXPECT_EQ(ZEXconfig_mailserver_default(&server(), candidate(), &err, 0), 0);
    // The same pointer that was refused above is accepted now that the server is reset; afterwards
    // the domain can no longer be found by name, which in turn releases the profile.
    EXPECT_EQ(ZEXconfig_mailserver_domain_default(d, candidate(), &err, 0), 0);
    EXPECT_EQ(domain("corp"), nullptr);
    EXPECT_EQ(ZEXconfig_security_antispam_profile_default(&profiles.element[0], candidate(), &err, 0), 0);
}

}  // namespace
