// The DHCPv6 server, its pools and their lists.
#include "fixture.hpp"

namespace {

using zex::test::captured;

constexpr const char *kV6Iface =
    R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true,"static-addrs":{"2001:db8::1/64":{}}}}})";

class Dhcp6Test : public zex::test::DhcpTest {
protected:
    ZEXconfig_dhcp6_server_t &server6() { return candidate()->dhcp6_server; }
    ZEXconfig_dhcp6_server_pool_t *pool6(const char *name) {
        const int i = ZEXconfig_dhcp6_server_pools_search(&server6().pools, name, candidate(), nullptr);
        return i < 0 ? nullptr : server6().pools.element[i];
    }
    std::string pools(const std::string &first_hosts, const std::string &second_hosts = "") {
        return std::string("{") + kV6Iface + R"(,"dhcp6-server":{"enable":true,"pools":{
            "a":{"network":{"address":"2001:db8::","prefix_len":64},"addresses":{)" + first_hosts + R"(}},
            "b":{"network":{"address":"2001:db8:1::","prefix_len":64},"addresses":{)" + second_hosts + R"(}}}}})";
    }
};

TEST_F(Dhcp6Test, NodeStartsSilentAndRefusesTheRelay) {
    EXPECT_EQ(server6().start_mode, 1u);
    EXPECT_EQ(server6().enable, 0);
    ASSERT_EQ(load(std::string("{") + kV6Iface + "}"), 0) << captured();
    const uint8_t on = 1, off = 0;
    EXPECT_EQ(ZEXconfig_check_dhcp6_server_enable(candidate(), &server6(), &on, 1, &err), 0) << text();
    candidate()->dhcp6_relay.enable = 1;
    EXPECT_EQ(ZEXconfig_check_dhcp6_server_enable(candidate(), &server6(), &on, 1, &err), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP server: disable IPv6 DHCP relay first");
    EXPECT_EQ(ZEXconfig_check_dhcp6_server_enable(candidate(), &server6(), &off, 1, &err), 0);
    // Without an IPv6 address on an interface of the global VRF.
    zex::test::reset_root(candidate());
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp6_server_enable(candidate(), &server6(), &on, 1, &err), -1);
    EXPECT_EQ(text(), "check ipv6 dhcp-server: IPv6 address is not present in any of the enabled interfaces");
}

TEST_F(Dhcp6Test, AreaTestsTheFirstGlobalPoolOnly) {
    const std::string dup = R"("2001:db8::5":{"mac-address":"00:11:22:33:44:55"},"2001:db8::6":{"mac-address":"00:11:22:33:44:55"})";
    ASSERT_EQ(load(pools("", R"("2001:db8:1::5":{"mac-address":"00:11:22:33:44:55"})")), 0) << captured();
    EXPECT_EQ(validate(), 0) << text();
    zex::test::reset_root(candidate());
    // Loaded, the duplicate of the first pool is refused by the area check.
    ASSERT_EQ(load(pools(dup)), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'ip dhcp6-server': there are host addresses with the same MAC address");
    // Disabled, nothing is looked at.
    server6().enable = 0;
    EXPECT_EQ(validate(), 0) << text();
    // Set as a process sets it, the MAC check refuses the second.
    ZEXconfig_dhcp6_server_pool_t *a = pool6("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(set(a->addresses.element[1], "mac-address", "00:11:22:33:44:55"), -1);
    EXPECT_EQ(text(), "This MAC address is already configured on 2001:db8::5");  // over the preset, at the unmoved end
}

// A file that switches on both the relay and the server is refused by the
// server's area, which the validation reaches first.
TEST_F(Dhcp6Test, RelayAndServerTogetherFailValidation) {
    ASSERT_EQ(load(pools("")), 0) << captured();
    ASSERT_EQ(validate(), 0) << text();
    ASSERT_EQ(load(R"({"dhcp6-relay":{"enable":true}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check IPv6 DHCP server: disable IPv6 DHCP relay first");
    server6().enable = 0;
    EXPECT_EQ(validate(), 0) << text();
}

// Clearing a host's MAC address passes while another host has none either.
TEST_F(Dhcp6Test, ClearingAMacAddressPasses) {
    ASSERT_EQ(load(pools(R"("2001:db8::5":{},"2001:db8::6":{})")), 0) << captured();
    ZEXconfig_dhcp6_server_pool_t *a = pool6("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(set(a->addresses.element[0], "mac-address", ""), 0) << text();
    EXPECT_EQ(set(a->addresses.element[0], "mac-address", "00:11:22:33:44:55"), 0) << text();
}

// Networks of a file that meet: the first pool in slot order meeting one
// before it is refused, naming the first pool it meets. 2001:db8::/32
// (slot 2) and 2001:db8:1:1::/64 (slot 1) sort apart, with 2001:db8:1::/48
// (slot 3) between them; 2001:db8:ff::/48 of slot 0 lies inside the /32 only.
TEST_F(Dhcp6Test, FirstPoolMeetingAnEarlierOneIsRefused) {
    ASSERT_EQ(load(R"({"dhcp6-server":{"pools":{
        "e":{"network":{"address":"2001:db8:ff::","prefix_len":48}},
        "c":{"network":{"address":"2001:db8:1:1::","prefix_len":64}},
        "a":{"network":{"address":"2001:db8::","prefix_len":32}},
        "b":{"network":{"address":"2001:db8:1::","prefix_len":48}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'network': this network intersects with network of the pool 'e'");
    // Apart, they pass; one equal to an earlier one is "already served".
    ASSERT_EQ(load(R"({"dhcp6-server":{"pools":{"a":{"network":{"address":"2001:db8:2::","prefix_len":48}},
        "b":{"network":{"address":"2001:db8:3::","prefix_len":48}}}}})"),
              0)
        << captured();
    EXPECT_EQ(validate(), 0) << text();
    ASSERT_EQ(load(R"({"dhcp6-server":{"pools":{"b":{"network":{"address":"2001:db8:ff::","prefix_len":48}}}}})"), 0) << captured();
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(text(), "check 'network': this network is already being served by pool 'e'");
}

TEST_F(Dhcp6Test, PoolNetworksAndEntries) {
    ASSERT_EQ(load(pools("")), 0) << captured();
    ZEXconfig_dhcp6_server_pool_t *a = pool6("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(set(pool6("b"), "network", "2001:db8::/48"), -1);
    EXPECT_EQ(text(), "check 'network': this network intersects with network of the pool 'a'");
    EXPECT_EQ(set(pool6("b"), "network", "2001:db8::/64"), -1);
    EXPECT_EQ(text(), "check 'network': this network is already being served by pool 'a'");
    EXPECT_EQ(set(a, "network", "2001:db8::1/64"), -1);
    EXPECT_EQ(text(), "check 'network': prefix is not a subnet");
    auto range = [&](const char *r) {
        return add(a->address_ranges, ZEXconfig_dhcp6_server_pool_address_ranges_create,
                   ZEXconfig_dhcp6_server_address_range_name_set, r);
    };
    EXPECT_EQ(range("2001:db8::1-2001:db8::2711"), -1);  // 10,001 addresses
    EXPECT_EQ(text(), "the address range has a large number of addresses (max 10000)");
    // A count past 31 bits (the platform's count is a signed word, saturated
    // at 32 bits) is as many addresses as it says, not fewer than none.
    for (const char *huge : {"2001:db8::1:0:0-2001:db8::1:7fff:ffff", "2001:db8::1:0:0-2001:db8::1:ffff:fffe",
                             "2001:db8::1:0:0-2001:db8::2:0:0", "2001:db8::-2001:db8::ffff:ffff:ffff:ffff"}) {
        EXPECT_EQ(range(huge), -1) << huge;
        EXPECT_EQ(text(), "the address range has a large number of addresses (max 10000)") << huge;
    }
    EXPECT_EQ(range("2001:db8::1-2001:db8::10"), 0) << text();
    EXPECT_EQ(range("2001:db8::8-2001:db8::20"), -1);
    EXPECT_EQ(text(), "address range overlaps with one or more other ranges");
    EXPECT_EQ(set(a, "network", "2001:db8:5::/64"), -1);
    EXPECT_EQ(text(), "check pool 'a': address range 2001:db8::1-2001:db8::10 does not belong to network 2001:db8:5::/64");
    EXPECT_EQ(err.end, err.text + strlen(err.text));
    // Options 6 and 15 have commands of their own.
    auto option = [&](const char *c) {
        return add(a->options, ZEXconfig_dhcp6_server_pool_options_create, ZEXconfig_dhcp6_server_option_name_set, c);
    };
    EXPECT_EQ(option("6"), -1);
    EXPECT_EQ(text(), "use command dns-server for configuring IPv6 DHCP option 6");
    EXPECT_EQ(option("15"), -1);
    EXPECT_EQ(text(), "use command domain-name for configuring IPv6 DHCP option 15");
    EXPECT_EQ(option("23"), 0);
    // A DNS server outside the network is fine; a multicast one is not.
    auto dns = [&](const char *s) {
        return add(a->dns_servers, ZEXconfig_dhcp6_server_pool_dns_servers_create, ZEXconfig_dhcp6_server_address_name_set, s);
    };
    EXPECT_EQ(dns("2001:db8:9::53"), 0) << text();
    EXPECT_EQ(dns("ff02::1"), -1);
    EXPECT_EQ(text(), "address is a multicast");
    auto host = [&](const char *h) {
        return add(a->addresses, ZEXconfig_dhcp6_server_pool_addresses_create, ZEXconfig_dhcp6_server_host_address_name_set, h);
    };
    EXPECT_EQ(host("2001:db8::"), -1);
    EXPECT_EQ(text(), "IP address is a network address");
    EXPECT_EQ(host("2001:db8:7::1"), -1);
    EXPECT_EQ(text(), "IP address does not belong to specified network");
}

TEST_F(Dhcp6Test, VendorTextWalksFourDigitFields) {
    ASSERT_EQ(load(R"({"dhcp6-server":{"vendor-ids":{"v":{}}}})"), 0) << captured();
    ZEXconfig_dhcp6_server_vendor_id_t *v = server6().vendor_ids.element[0];
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(set(v, "vendor-spec-opts", "0x000100020a0b"), 0) << text();
    EXPECT_EQ(set(v, "vendor-spec-opts", "0001ffff"), -1);
    EXPECT_EQ(text(), "check 'vendor specific options': bad option string");
}

// The byte-order callbacks of the address-keyed entries, which their
// descriptors carry: the records' own order leaves an entry as it is, the
// other swaps its key and nothing else (the MAC address of a binding stays).
TEST_F(Dhcp6Test, EntriesSwapTheirKeyForTheOtherByteOrder) {
    ASSERT_EQ(load(std::string("{") + kV6Iface + R"(,"dhcp6-server":{"pools":{"a":{
        "network":{"address":"2001:db8::","prefix_len":64},
        "address-ranges":{"2001:db8::10-2001:db8::20":{}},
        "addresses":{"2001:db8::5":{"mac-address":"00:11:22:33:44:55"}},
        "domain-name-servers":{"2001:db8::53":{}}}}}})"),
              0)
        << captured();
    ZEXconfig_dhcp6_server_pool_t *a = pool6("a");
    ASSERT_NE(a, nullptr);
    // swap_key gives the record that the other order must make of the entry.
    auto swaps = [](auto *e, ZEXobject_byte_order_fn fn, const ZEXobject_ref_t *ref, auto swap_key) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ref->byte_order, fn);
        const auto before = *e;
        EXPECT_EQ(fn(e, ZEXOBJECT_BYTE_ORDER_BIG), 0);
        EXPECT_EQ(memcmp(e, &before, sizeof before), 0);
        auto want = before;
        swap_key(want);
        ASSERT_NE(memcmp(&want, &before, sizeof want), 0);
        EXPECT_EQ(fn(e, 1234), 0);
        EXPECT_EQ(memcmp(e, &want, sizeof want), 0);
        EXPECT_EQ(fn(e, 1234), 0);  // and back
        EXPECT_EQ(memcmp(e, &before, sizeof before), 0);
        EXPECT_EQ(fn(nullptr, 1234), 0);
    };
    swaps(a->address_ranges.element[0], dhcp6_server_address_range_bswap, ZEXconfig_dhcp6_server_address_range_reflection_init(),
          [](ZEXconfig_dhcp6_server_address_range_t &r) { network_ip_address_range_t_bswap(&r.range); });
    swaps(a->addresses.element[0], dhcp6_server_host_address_bswap, ZEXconfig_dhcp6_server_host_address_reflection_init(),
          [](ZEXconfig_dhcp6_server_host_address_t &h) { network_ip_address_t_bswap(&h.address); });
    swaps(a->dns_servers.element[0], dhcp6_server_address_bswap, ZEXconfig_dhcp6_server_address_reflection_init(),
          [](ZEXconfig_dhcp6_server_address_t &d) { network_ip_address_t_bswap(&d.address); });
}

}  // namespace
