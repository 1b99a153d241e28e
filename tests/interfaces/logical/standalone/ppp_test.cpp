// PPP settings of the serial links: the node, "auth", the address checks,
// the MTU/MRU rule against the E1 port and the password removal.
#include "fixture.hpp"
#include "network.h"

namespace {

using zex::test::captured;

// Links are built by hand in the list's slots and checked through their PPP nodes, without a load.
// Tests that need a second link call link() again with another slot.
class PppTest : public zex::test::LogicalTest {
protected:
    ZEXconfig_interfaces_e1_links_t &links() { return ifs().e1_link_list; }
    // An E1 link in use in slot i with its PPP node, under the interfaces node.
    ZEXconfig_interfaces_ppp_t &link(uint32_t i) {
        // Type and parent are set at every level, so that PPP node, link, list and interfaces node
        // form one chain. The list's own header is filled on each call because TearDown zeroes it
        // too.
        links().hdr.type = ZEXconfig_type__interfaces_e1_links;
        links().hdr.parent = &ifs();
        ZEXconfig_interfaces_e1_link_t &e = links().element[i];
        e.hdr.type = ZEXconfig_type__interfaces_e1_link;
        e.hdr.parent = &links();
        e.hdr.obj_flags |= ZEXobject_flag_active;
        e.idx = i;
        ZEXconfig_init_interfaces_ppp(&e.ppp, &e);
        // Set after the init call, which could otherwise overwrite it.
        e.ppp.owner_idx = i;
        return e.ppp;
    }
    static network_ip_address_t addr(const char *text) {
        network_ip_address_t a;
        EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
        return a;
    }
    // Works for either address check. The record is cleared first, so text() holds only the reason
    // of this call.
    int check(int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), ZEXconfig_interfaces_ppp_t &p,
              const char *text) {
        const network_ip_address_t a = addr(text);
        ZEXobject_error_description_clear(&err);
        return fn(candidate(), &p, &a, sizeof a, &err);
    }
    int remote(ZEXconfig_interfaces_ppp_t &p, const char *text) { return check(ZEXconfig_check_interfaces_ppp_remote_address, p, text); }
    int local(ZEXconfig_interfaces_ppp_t &p, const char *text) { return check(ZEXconfig_check_interfaces_ppp_local_address, p, text); }
    void TearDown() override { memset(&links(), 0, sizeof links()); }
};

TEST_F(PppTest, FreshNodeAndAuth) {
    ZEXconfig_interfaces_ppp_t &p = link(0);
    EXPECT_TRUE(p.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p.mtu, 1500u);
    EXPECT_EQ(p.ppp_timeout_retry, 3u);
    EXPECT_EQ(p.ppp_max_failure, 10u);
    EXPECT_EQ(p.remote_address.version, 1u);
    // A fresh remote address must not look configured: it is either not valid or starts with octet
    // 0.
    EXPECT_FALSE(network_ip_address_is_valid(&p.remote_address) && p.remote_address.addr.ip4[0]);
    // Starts at a value that is neither mode, so that each write by the parser shows.
    uint32_t v = 7;
    EXPECT_EQ(ZEXconfig_interfaces_ppp_auth_parse("chap", &v), 0);
    EXPECT_EQ(v, 1u);
    // "none" is not accepted as input, yet the output is still set to 0, the value that is written
    // out as "none" below.
    EXPECT_EQ(ZEXconfig_interfaces_ppp_auth_parse("none", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_NE(captured().find("unknown auth mode: 'none'"), std::string::npos) << captured();
    EXPECT_STREQ(ZEXconfig_interfaces_ppp_auth_stringize(0), "none");
    EXPECT_STREQ(ZEXconfig_interfaces_ppp_auth_stringize(1), "chap");
    EXPECT_EQ(ZEXconfig_interfaces_ppp_auth_stringize(2), nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_ppp_auth_parse(nullptr, &v), -1);
}

TEST_F(PppTest, MtuAndMruLeaveRoomOnTheCarryingPort) {
    ZEXconfig_interfaces_ppp_t &p = link(0);
    const uint32_t big = 9000;
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_mtu(candidate(), &p, &big, 4, &err), 0);  // slot 0 on no port
    // Ports count from 0 here, so ports[3] is the "gi 1/0/4" of the messages. It carries E1 slot
    // 0, the slot of this link.
    ZEXconfig_interfaces_port_t *port = ifs().ports.ports[3];
    port->switchport.e1_slot = 0;
    port->mtu = 1500;
    // The port's MTU must exceed the PPP value by at least 10: 1490 + 10 = 1500 just fits, while
    // 1491 needs 1501. MTU and MRU follow the same rule.
    const struct {
        int (*check)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
        uint32_t value;
        int rc;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_interfaces_ppp_mtu, 1490, 0, ""},
        {ZEXconfig_check_interfaces_ppp_mtu, 1491, -1, "check e1 link 'mtu': set mtu on 'gi 1/0/4' interface not less than 1501"},
        {ZEXconfig_check_interfaces_ppp_mru, 1491, -1, "check e1 link 'mru': set mtu on 'gi 1/0/4' interface not less than 1501"},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(c.check(candidate(), &p, &c.value, 4, &err), c.rc) << c.value;
        EXPECT_EQ(text(), c.msg);
    }
    // A null value with size 0 passes the MTU check, while the MRU check refuses null with a size
    // of 4.
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_mtu(candidate(), &p, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_mru(candidate(), &p, nullptr, 4, &err), -1);
}

TEST_F(PppTest, AddressChecksInTheirOrder) {
    ZEXconfig_interfaces_ppp_t &p = link(1);
    // Each row names the first rule its address breaks. An IPv6 address is already refused as
    // invalid, before the ranges are looked at.
    const struct {
        const char *address, *why;
    } cases[] = {
        {"2001:db8::1", "address is invalid"},
        {"224.0.0.5", "multicast ipv4 address unsupported"},  // the local control block is multicast only
        {"0.1.2.3", "reserved ipv4 address unsupported"},
        {"225.1.1.1", "multicast ipv4 address unsupported"},
        {"240.0.0.1", "ipv4 class E unsupported"},
    };
    for (const auto &c : cases) {
        // Remote and local share these rules and their wording; only the label in front differs.
        EXPECT_EQ(remote(p, c.address), -1) << c.address;
        EXPECT_EQ(text(), std::string("check e1 link 'remote address': ") + c.why) << c.address;
        EXPECT_EQ(local(p, c.address), -1) << c.address;
        EXPECT_EQ(text(), std::string("check e1 link 'local address': ") + c.why) << c.address;
    }
    const uint16_t small = 1;
    // Two bytes cannot hold an address, so the size is refused before the content matters.
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_remote_address(candidate(), &p, &small, sizeof small, &err), -1);
    EXPECT_EQ(text(), "check e1 link 'remote address': address have wrong size");

    // A static address of an interface, the node's own other address, another link's address.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false}}}}}})"), 0)
        << captured();
    EXPECT_EQ(remote(p, "10.5.0.1"), -1);
    // Only the start of the message is compared; rfind with position 0 matches nowhere else.
    EXPECT_EQ(text().rfind("check e1 link 'remote address': address is present in any of the interfaces", 0), 0u) << text();
    // Written directly, so the remote check below meets the node's own other address.
    p.local_address = addr("192.0.2.1");
    EXPECT_EQ(remote(p, "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check e1 link 'remote address': local and local addresses can not be the same");
    // set() stores the address, and the next checks depend on that: the link may be given its own
    // address again, but link 2 may not take it.
    EXPECT_EQ(set(&p, "remote-address", "192.0.2.2"), 0) << text();
    EXPECT_EQ(remote(p, "192.0.2.2"), 0) << text();  // again on the same link
    ZEXconfig_interfaces_ppp_t &q = link(2);
    EXPECT_EQ(remote(q, "192.0.2.2"), -1);
    EXPECT_EQ(text(), "check e1 link 'remote address': e1 link with such address already exists");
    EXPECT_EQ(local(q, "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check e1 link 'local address': e1 link with such address already exists");
    EXPECT_EQ(local(q, "192.0.2.9"), 0) << text();
}

TEST_F(PppTest, RemovingThePasswordIsAccepted) {
    ZEXconfig_interfaces_ppp_t &p = link(0);
    // Null with size 0 is the removal and passes. Null with a size is refused, and so is a missing
    // node even when a value is given.
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_default_password(candidate(), &p, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_default_password(candidate(), &p, nullptr, 524, &err), -1);
    EXPECT_EQ(ZEXconfig_check_interfaces_ppp_default_password(candidate(), nullptr, &p.default_password, 524, &err), -1);
}

}  // namespace
