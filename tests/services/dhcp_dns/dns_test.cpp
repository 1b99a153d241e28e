// The DNS resolver settings, its name servers and static hosts.
#include "fixture.hpp"

namespace {

using zex::test::captured;

// Drives the resolver lists through create, search and the name setters, then runs the whole
// configuration check. server() clears the last error, has create pick a slot for the key, and
// stores the name in that slot only when create succeeded. The slot number, or a negative value,
// goes back to the test, while text() holds the reason for a refusal.
class DnsTest : public zex::test::DhcpTest {
protected:
    ZEXconfig_dns_t &dns() { return candidate()->dns; }
    int server(const char *key) {
        clear();
        const int i = ZEXconfig_dns_servers_create(&dns().servers, key, candidate(), &err);
        if (i >= 0) ZEXconfig_dns_server_name_set(&dns().servers.element[i], key);
        return i;
    }
};

TEST_F(DnsTest, ServerKeysNameAnAddressAndAVrf) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}}})"), 0) << captured();
    ASSERT_EQ(server("10.0.0.53"), 0);
    // A key without a VRF means the same as one ending in "1", so both find slot 0. The same
    // address in "blue" is another key and is not found until it is added.
    EXPECT_EQ(ZEXconfig_dns_servers_search(&dns().servers, "10.0.0.53 1", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_dns_servers_search(&dns().servers, "10.0.0.53 blue", candidate(), &err), -1);
    // Words after the VRF are dropped, so the name reads back without "extra".
    ASSERT_EQ(server("10.0.0.53 blue extra"), 1);
    EXPECT_STREQ(ZEXconfig_dns_server_name_get(&dns().servers.element[1]), "10.0.0.53 blue");
    EXPECT_EQ(server("10.0.0.54 red"), -1);
    EXPECT_EQ(text(), "check 'domain nameserver': VRF 'red' does not exist");
    struct Case {
        const char *key, *text;
    } cases[] = {
        {"", "internal error"},
        {"nope", "internal error"},
        {"239.1.1.1", "check 'domain nameserver': multicast address can not be used"},
        {"255.255.255.255", "check 'domain nameserver': global broadcast address can not be used"},
        {"240.0.0.1", "check 'domain nameserver': IPv4 class E address can not be used"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(server(c.key), -1) << c.key;
        EXPECT_EQ(text(), c.text) << c.key;
    }
    // Slots 0 and 1 are taken, so the refused keys above must not have used a slot, or the numbers
    // from 2 on would not match.
    for (int i = 2; i < ZEXCONFIG_DNS_SERVERS_CNT; ++i) ASSERT_EQ(server(("10.0.1." + std::to_string(i)).c_str()), i);
    EXPECT_EQ(server("10.0.2.1"), -1);
    EXPECT_EQ(text(), "Maximum number of servers: 8, delete some first");
}

TEST_F(DnsTest, StaticHostsLoadSortedAndFillUp) {
    ASSERT_EQ(load(R"({"dns":{"ip-hosts":{"nas 10.0.0.30":{},"printer 10.0.0.20":{}}}})"), 0) << captured();
    ASSERT_NE(dns().ip_hosts.element[0], nullptr);
    EXPECT_STREQ(ZEXconfig_dns_ip_host_name_get(dns().ip_hosts.element[0]), "nas 10.0.0.30");
    ZEXconfig_dns_ip_host_t h{};
    ZEXconfig_init_dns_ip_host(&h, nullptr);
    // A host name needs its address too; a lone word is refused before anything is stored, while a
    // third word is ignored.
    EXPECT_EQ(ZEXconfig_dns_ip_host_name_set(&h, "lonely"), -1);
    EXPECT_STREQ(h.host_name, "");
    EXPECT_EQ(ZEXconfig_dns_ip_host_name_set(&h, "a 10.0.0.1 b"), 0);
    EXPECT_STREQ(h.host_name, "a");
    std::string all;
    // Names run from h100 to h131 and share one address, so entries that differ only in host name
    // each take a slot.
    for (int i = 0; i < ZEXCONFIG_DNS_IP_HOSTS_CNT; ++i) all += (i ? "," : "") + std::string("\"h") + std::to_string(100 + i) + " 10.0.1.1\":{}";
    // The two hosts loaded above would otherwise count towards the 32.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(R"({"dns":{"ip-hosts":{)" + all + "}}}"), 0) << captured();
    clear();
    EXPECT_EQ(ZEXconfig_dns_ip_hosts_create(&dns().ip_hosts, "zz 10.0.0.1", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of IP hosts: 32, delete some first");
    ASSERT_EQ(ZEXconfig_dns_ip_hosts_default(&dns().ip_hosts, candidate(), &err), 0);
    // Here a reset list gives up its elements, so the slot is null again.
    EXPECT_EQ(dns().ip_hosts.element[0], nullptr);
}

TEST_F(DnsTest, AreaChecksOnlyASetSourceAddress) {
    dns().enable = 1;
    EXPECT_EQ(validate(), 0) << text();
    ASSERT_EQ(load(R"({"dns":{"source-address":{"type":1,"value":"192.0.2.77"}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    // Only the start of the message is compared; the reason after it is left open.
    EXPECT_EQ(text().rfind("check domain 'source-address': ", 0), 0u) << text();
}

}  // namespace
