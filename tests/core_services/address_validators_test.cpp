// The shared source and destination address validators.
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/root.h"

namespace {

// Checks the validators for source, destination and VRF DNS source addresses by their return value
// and exact error text. Each test builds its input by parsing text, calls a validator on the
// candidate configuration and expects 0, or -1 with a message in err_. The fixture's err_ is
// shared by the calls within a test, so it is cleared between them where an old message could hide
// the new result.
class AddressValidatorsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    // Reports a bad literal with EXPECT, since ASSERT cannot be used in a function that returns a
    // value.
    network_ip_address_t addr(const char *text) {
        network_ip_address_t a;
        network_ip_address_init(&a);
        EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
        return a;
    }
    ZEXobject_error_description err_{};
};

TEST_F(AddressValidatorsTest, AddressClasses) {
    struct {
        const char *address;
        uint32_t versions;
        const char *message;  // null: accepted
    } cases[] = {
        {"192.0.2.1", 1, nullptr},
        {"2001:db8::1", 2, nullptr},
        {"2001:db8::1", 3, nullptr},
        {"192.0.2.1", 2, "IP version of source-address 192.0.2.1 is different from host address (IPv6)"},
        {"224.0.0.5", 1, "source-address 224.0.0.5 cannot be multicast address"},
        {"255.255.255.255", 1, "source-address 255.255.255.255 cannot be global broadcast address"},
        {"240.0.0.1", 1, "source-address 240.0.0.1 cannot be IP class E address"},
    };
    for (auto c : cases) {
        ZEXobject_error_description_clear(&err_);
        const network_ip_address_t a = addr(c.address);
        EXPECT_EQ(ZEXconfig_network_ip_addr_check(&a, c.versions, "source", &err_), c.message ? -1 : 0) << c.address;
        // An accepted address must leave the text empty, which is why it is cleared for each case.
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
}

// The test configures no interface, so a well-formed address still fails. Parsing and checking are
// separate steps: the parser takes the text, and the check compares it with the configuration.
TEST_F(AddressValidatorsTest, SourceAddressMustBeOnAnInterfaceOfTheVrf) {
    ZEXconfig_ip_source_t src{};
    ZEXconfig_init_ip_source(&src);
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "10.9.9.9", &src), 0);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "blue", 1, 1, &err_), -1);
    EXPECT_STREQ(err_.text, "address 10.9.9.9 is not present on any of the interfaces in VRF 'blue'");
    ZEXobject_error_description_clear(&err_);
    // With an empty VRF name the message drops its "in VRF" ending.
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "", 1, 0, &err_), -1);
    EXPECT_STREQ(err_.text, "address 10.9.9.9 is not present on any of the interfaces");

    ZEXconfig_ip_source_t lo{};
    // Parsing succeeds for a loopback that was not created; only the check finds that it is
    // missing.
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_interface, "loopback 3", &lo), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &lo, "", 1, 1, &err_), -1);
    EXPECT_STREQ(err_.text, "source-interface 'loopback 3' does not exist");
}

TEST_F(AddressValidatorsTest, DestinationAddress) {
    network_ip_address_t unset;
    // Initialised but not parsed, which the validator treats as not set.
    network_ip_address_init(&unset);
    const ZEXobject_units_set units = 0x03;
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &unset, &units, 1, "", 1, &err_), -1);
    EXPECT_STREQ(err_.text, "remote-address must be set");
    // Two units are passed in (0x03), but the error is tied to bit 1 alone.
    EXPECT_EQ(err_.units, 0x02u);
    ZEXobject_error_description_clear(&err_);
    const network_ip_address_t far = addr("198.51.100.7");
    // Unlike a source, a destination need not be an address of a configured interface.
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &far, &units, 1, "", 1, &err_), 0);
    // The class rules of source addresses hold here too, with "destination" in the message.
    const network_ip_address_t mcast = addr("239.1.1.1");
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &mcast, &units, 1, "", 1, &err_), -1);
    EXPECT_STREQ(err_.text, "destination-address 239.1.1.1 cannot be multicast address");
}

TEST_F(AddressValidatorsTest, DnsSourceOfAVrf) {
    const int i = ZEXconfig_vrfs_create(&candidate()->vrfs, "blue", candidate(), &err_);
    // The index is used on the element array next, so a failed create has to end the test here.
    ASSERT_GE(i, 0);
    ZEXconfig_vrf_t *blue = &candidate()->vrfs.element[i];
    ZEXconfig_vrf_name_set(blue, "blue");
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "10.1.1.1", &blue->dns_source_address), 0);
    // Reaches the source check through the walk over the VRFs: the expected text is the plain
    // source message with a prefix naming the setting and the VRF.
    EXPECT_EQ(ZEXconfig_check_vrfs(cfgs(), &candidate()->vrfs, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check domain 'source-address' vrf blue: address 10.1.1.1 is not present on any of the interfaces in VRF 'blue'");
}

}  // namespace
