// The address lists of a DHCP pool and the rules their entries pass.
#include "fixture.hpp"

namespace {

using zex::test::captured;

class PoolEntriesTest : public zex::test::DhcpTest {
protected:
    void SetUp() override {
        DhcpTest::SetUp();
        ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"network":{"address":"10.0.0.0","prefix_len":16}},"bare":{}}}})"), 0)
            << captured();
        p = pool("lan");
        ASSERT_NE(p, nullptr);
    }
    int range(const char *r) {
        return add(p->address_ranges, ZEXconfig_dhcp_server_pool_address_ranges_create, ZEXconfig_dhcp_server_address_range_name_set, r);
    }
    // Excluded ranges share the name setter of the leased ones but have a list and a create
    // function of their own.
    int excluded(const char *r) {
        return add(p->excluded_address_ranges, ZEXconfig_dhcp_server_pool_excluded_address_ranges_create,
                   ZEXconfig_dhcp_server_address_range_name_set, r);
    }
    // Without a second argument the binding goes into "lan".
    int host(const char *a, ZEXconfig_dhcp_server_pool_t *in = nullptr) {
        return add((in ? in : p)->addresses, ZEXconfig_dhcp_server_pool_addresses_create, ZEXconfig_dhcp_server_host_address_name_set, a);
    }
    ZEXconfig_dhcp_server_pool_t *p = nullptr;
};

TEST_F(PoolEntriesTest, RangesHoldTenThousandAddressesAtMost) {
    // 10.0.0.1-10.0.39.16: exactly 10,000 usable addresses.
    ASSERT_EQ(range("10.0.0.1-10.0.39.16"), 0) << text();
    // The list is emptied first because the next range covers the same addresses and would be
    // refused for overlapping. It ends at 39 * 256 + 17 = 10,001, one over the limit.
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_address_ranges_default(&p->address_ranges, candidate(), &err), 0);
    EXPECT_EQ(range("10.0.0.1-10.0.39.17"), -1);
    EXPECT_EQ(text(), "the address range has a large number of addresses (max 10000)");
    // Two disjoint ranges of 6,000 each: the second goes over.
    ASSERT_EQ(range("10.0.0.1-10.0.23.112"), 0) << text();
    // The limit holds for the list as a whole: each range has 23 * 256 + 112 = 6,000 addresses and
    // would pass alone, but together they make 12,000.
    EXPECT_EQ(range("10.0.100.1-10.0.123.112"), -1);
    EXPECT_EQ(text(), "the address range has a large number of addresses (max 10000)");
    // Overlap is tested before the count.
    EXPECT_EQ(range("10.0.23.100-10.0.23.120"), -1);
    EXPECT_EQ(text(), "address range overlaps with one or more other ranges");
    // Excluded ranges count apart from the leased ones and may cover them.
    EXPECT_EQ(excluded("10.0.0.1-10.0.23.112"), 0) << text();
    // Within the excluded list overlap is still refused, even for a range that lies wholly inside
    // another.
    EXPECT_EQ(excluded("10.0.5.0-10.0.5.10"), -1);
    EXPECT_EQ(text(), "address range overlaps with one or more other ranges");
    // Outside the network, and before a network is set.
    EXPECT_EQ(range("10.1.0.1-10.1.0.5"), -1);
    EXPECT_EQ(text(), "address range does not belong to specified network");
    EXPECT_EQ(add(pool("bare")->address_ranges, ZEXconfig_dhcp_server_pool_address_ranges_create,
                  ZEXconfig_dhcp_server_address_range_name_set, "10.0.0.1-10.0.0.2"),
              -1);
    // Without a network there is nothing to hold the range against, so the missing network is
    // reported instead of a mismatch.
    EXPECT_EQ(text(), "you must set 'network' parameter first");
    // A name that is not a range is only logged.
    ZEXlog_capture_clear();
    // The log was emptied just before, since the comparison below takes in everything captured.
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_address_ranges_search(&p->address_ranges, "nope", candidate(), &err), -1);
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_dhcp_server_pool_address_ranges_search> network_ip_address_range_parse failed on 'nope'\n");
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_address_ranges_search(&p->address_ranges, "10.0.0.1-10.0.23.112", candidate(), &err), 0);
}

TEST_F(PoolEntriesTest, FullListsNameTheirCapacity) {
    // The third octet keeps the ranges apart, and two addresses each make 64 in all, so neither
    // overlap nor the address limit can refuse one before the slots run out.
    for (int i = 0; i < ZEXCONFIG_DHCP_RANGES_CNT; ++i)
        ASSERT_EQ(range(("10.0." + std::to_string(i) + ".1-10.0." + std::to_string(i) + ".2").c_str()), i) << text();
    EXPECT_EQ(range("10.0.200.1-10.0.200.2"), -1);
    EXPECT_EQ(text(), "Maximum number of address ranges: 32, delete some first");
    for (int i = 0; i < ZEXCONFIG_DHCP_NETBIOS_CNT; ++i)
        ASSERT_GE(add(p->netbios_name_servers, ZEXconfig_dhcp_server_pool_netbios_name_servers_create,
                      ZEXconfig_dhcp_server_address_name_set, ("10.0.1." + std::to_string(i + 1)).c_str()),
                  0);
    EXPECT_EQ(add(p->netbios_name_servers, ZEXconfig_dhcp_server_pool_netbios_name_servers_create,
                  ZEXconfig_dhcp_server_address_name_set, "10.0.1.9"),
              -1);
    EXPECT_EQ(text(), "Maximum number of NetBIOS name servers: 4, delete some first");
    // A reset list keeps its elements in their slots; create reuses slot 0's.
    ZEXconfig_dhcp_server_address_range_t *first = p->address_ranges.element[0];
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_address_ranges_default(&p->address_ranges, candidate(), &err), 0);
    EXPECT_EQ(range("10.0.7.1-10.0.7.9"), 0);
    EXPECT_EQ(p->address_ranges.element[0], first);
}

TEST_F(PoolEntriesTest, BindingRoutersAndServersAgainstTheNetwork) {
    struct Case {
        int (*check)(const network_ip_address_t *, const void *, ZEXobject_error_description *);
        const char *address, *text;
    } cases[] = {
        {ZEXconfig_dhcp_server_host_address_ip_address_check, "10.1.0.1", "IP address does not belong to specified network"},
        {ZEXconfig_dhcp_server_host_address_ip_address_check, "10.0.255.255", "IP address is a broadcast"},
        {ZEXconfig_dhcp_server_host_address_ip_address_check, "10.0.0.0", "IP address is a network address"},
        {ZEXconfig_dhcp_server_host_address_ip_address_check, "10.0.0.9", ""},
        {ZEXconfig_dhcp_server_address_router_check, "10.0.0.0", ""},
        {ZEXconfig_dhcp_server_address_router_check, "10.0.255.255", "address is a broadcast"},
        {ZEXconfig_dhcp_server_address_router_check, "10.2.0.1", "address does not belong to specified network"},
        {ZEXconfig_dhcp_server_address_check_ip_address, "10.2.0.1", ""},
        {ZEXconfig_dhcp_server_address_check_ip_address, "239.1.1.1", "address is a multicast"},
        {ZEXconfig_dhcp_server_address_check_ip_address, "240.0.0.1", "address is an experimental"},
        {ZEXconfig_dhcp_server_address_check_ip_address, "10.0.0.0", "address is a network address"},
    };
    for (const Case &c : cases) {
        network_ip_address_t a;
        ASSERT_EQ(network_ip_parse_address(c.address, &a), 0);
        clear();
        // The table holds only the message: an empty one stands for a pass, so the expected result
        // is 0 for it and -1 for the others.
        EXPECT_EQ(c.check(&a, p, &err), c.text[0] ? -1 : 0) << c.address;
        EXPECT_EQ(text(), c.text) << c.address;
    }
    network_ip_address_t a;
    ASSERT_EQ(network_ip_parse_address("10.0.0.5", &a), 0);
    clear();
    EXPECT_EQ(ZEXconfig_dhcp_server_host_address_ip_address_check(&a, pool("bare"), &err), -1);
    EXPECT_EQ(text(), "you must set 'network' parameter first");
}

TEST_F(PoolEntriesTest, ABindingNamesItsClientOneWayOnly) {
    ASSERT_EQ(host("10.0.0.5"), 0);
    ASSERT_EQ(host("10.0.0.6"), 1);
    auto *b5 = p->addresses.element[0], *b6 = p->addresses.element[1];
    EXPECT_EQ(set(b5, "mac-address", "00:11:22:33:44:55"), 0) << text();
    EXPECT_EQ(set(b5, "mac-address", "00:11:22:33:44:55"), 0) << text();  // its own MAC again
    // The search for a duplicate skips the binding being changed but looks at the others in the
    // pool, and names the one that holds the address.
    EXPECT_EQ(set(b6, "mac-address", "00:11:22:33:44:55"), -1);
    EXPECT_EQ(text(), "This MAC address is already configured on 10.0.0.5");
    // A broadcast address also has the multicast bit set, so it has to be recognised first to get
    // a message of its own.
    EXPECT_EQ(set(b6, "mac-address", "ff:ff:ff:ff:ff:ff"), -1);
    EXPECT_EQ(text(), "check 'mac-address': mac address is broadcast");
    EXPECT_EQ(set(b6, "mac-address", "01:00:5e:00:00:01"), -1);
    EXPECT_EQ(text(), "check 'mac-address': mac address is multicast");
    EXPECT_EQ(set(b5, "client-identifier", "abc"), -1);
    EXPECT_EQ(text(), "check 'client-identifier': 10.0.0.5 already configured with 'mac-address' binding type");
    // The three refused MAC addresses left nothing behind on this binding; otherwise it would
    // count as bound by MAC and refuse the identifier.
    EXPECT_EQ(set(b6, "client-identifier", "abc"), 0) << text();
    EXPECT_EQ(set(b6, "mac-address", "00:11:22:33:44:77"), -1);
    EXPECT_EQ(text(), "check 'mac-address': 10.0.0.6 already configured with 'client-identifier' binding type");
    ASSERT_EQ(host("10.0.0.7"), 2);
    // Client identifiers are unique within the pool as well, just like MAC addresses.
    EXPECT_EQ(set(p->addresses.element[2], "client-identifier", "abc"), -1);
    EXPECT_EQ(text(), "This client identifier is already configured on 10.0.0.6");
    // Another pool may bind the same MAC address.
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"other":{"network":{"address":"10.9.0.0","prefix_len":24}}}}})"), 0) << captured();
    ASSERT_EQ(host("10.9.0.5", pool("other")), 0) << text();
    EXPECT_EQ(set(pool("other")->addresses.element[0], "mac-address", "00:11:22:33:44:55"), 0) << text();
}

TEST_F(PoolEntriesTest, ChangingTheNetworkRechecksEntries) {
    ASSERT_EQ(range("10.0.5.1-10.0.5.9"), 0) << text();
    ASSERT_EQ(host("10.0.6.5"), 0);
    ASSERT_EQ(add(p->routers, ZEXconfig_dhcp_server_pool_routers_create, ZEXconfig_dhcp_server_address_name_set, "10.0.7.1"), 0);
    ASSERT_EQ(excluded("10.0.9.1-10.0.9.3"), 0);
    EXPECT_EQ(set(p, "network", "10.0.4.0/23"), -1);
    EXPECT_EQ(text(), "check pool 'lan': address 10.0.6.5 does not belong to network 10.0.4.0/23");
    EXPECT_EQ(set(p, "network", "10.0.6.0/23"), -1);
    EXPECT_EQ(text(), "check pool 'lan': address range 10.0.5.1-10.0.5.9 does not belong to network 10.0.6.0/23");
    ASSERT_EQ(ZEXconfig_dhcp_server_pool_address_ranges_default(&p->address_ranges, candidate(), &err), 0);
    EXPECT_EQ(set(p, "network", "10.0.6.0/24"), -1);
    EXPECT_EQ(text(), "check pool 'lan': default router address 10.0.7.1 does not belong to network 10.0.6.0/24");
    // Excluded ranges are not held to the network.
    EXPECT_EQ(set(p, "network", "10.0.6.0/23"), 0) << text();
}

// A load finds and places bindings through its index of the list: a binding
// named again is the same element, and a reset slot is taken again first.
TEST_F(PoolEntriesTest, LoadedBindingsAreFoundAndPlacedAsWithoutTheIndex) {
    std::string hosts;
    for (int i = 0; i < 1000; ++i)
        hosts += (i ? "," : "") + std::string("\"10.0.") + std::to_string(4 + i / 250) + "." + std::to_string(1 + i % 250) + "\":{}";
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"addresses":{)" + hosts + "}}}}}"), 0) << captured();
    auto count = [&] {
        int n = 0;
        // A reset element can stay in its slot, so a pointer alone does not mean a binding; the
        // low bit of its flags must be set too.
        for (int i = 0; i < ZEXCONFIG_DHCP_HOSTS_CNT; ++i) n += p->addresses.element[i] && (p->addresses.element[i]->hdr.obj_flags & 1);
        return n;
    };
    EXPECT_EQ(count(), 1000);
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_addresses_search(&p->addresses, "10.0.7.250", candidate(), &err), 999);
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"addresses":{"10.0.5.7":{"description":"again"}}}}}})"), 0) << captured();
    EXPECT_EQ(count(), 1000);
    EXPECT_STREQ(p->addresses.element[256]->description, "again");
    // Slot 3 held 10.0.4.4. Once it is reset, the next new binding goes there rather than to slot
    // 1000, which brings the count back to 1,000, and the old address is no longer found.
    ASSERT_EQ(ZEXconfig_dhcp_server_host_address_default(p->addresses.element[3], candidate(), &err, 0), 0);
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"lan":{"addresses":{"10.0.9.9":{}}}}}})"), 0) << captured();
    EXPECT_EQ(count(), 1000);
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_addresses_search(&p->addresses, "10.0.9.9", candidate(), &err), 3);
    EXPECT_EQ(ZEXconfig_dhcp_server_pool_addresses_search(&p->addresses, "10.0.4.4", candidate(), &err), -1);
}

TEST_F(PoolEntriesTest, AnAddressNameThatIsNotValidLeavesTheElement) {
    ASSERT_EQ(add(p->dns_servers, ZEXconfig_dhcp_server_pool_dns_servers_create, ZEXconfig_dhcp_server_address_name_set, "10.0.0.53"),
              0);
    auto *s = p->dns_servers.element[0];
    ZEXlog_capture_clear();
    // The setter has no error argument, so the refusal shows in its result and in the log. The old
    // address survives a name that can't be read.
    EXPECT_EQ(ZEXconfig_dhcp_server_address_name_set(s, "not-an-address"), -1);
    EXPECT_STREQ(ZEXconfig_dhcp_server_address_name_get(s), "10.0.0.53");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_dhcp_server_address_name_set> Could not set name 'not-an-address' for address\n");
}

}  // namespace
