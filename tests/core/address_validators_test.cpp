// The shared source and destination address validators.
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/root.h"

namespace {

// Checks the rules for source and destination addresses, and the walk that turns a configured
// source into addresses, by comparing return values and the text left in an error record. The
// shared record err_ has to be emptied between calls whose text is compared. Tests that need
// interfaces, profiles or VRFs build them in the candidate root and pass that root to the call.
// The derived walker fixture adds helpers for sources and loopbacks, and its tests gather what the
// walk hands to its callback.
class AddressValidatorsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    // Uses EXPECT because gtest's fatal ASSERT macros only work in functions returning void. A
    // literal that does not parse therefore fails the test, but the caller still gets an address
    // back.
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
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
}

TEST_F(AddressValidatorsTest, SourceAddressMustBeOnAnInterfaceOfTheVrf) {
    ZEXconfig_ip_source_t src{};
    ZEXconfig_init_ip_source(&src);
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "10.9.9.9", &src), 0);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "blue", 1, 1, &err_), -1);
    EXPECT_STREQ(err_.text, "address 10.9.9.9 is not present on any of the interfaces in VRF 'blue'");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "", 1, 0, &err_), -1);
    EXPECT_STREQ(err_.text, "address 10.9.9.9 is not present on any of the interfaces");

    ZEXconfig_ip_source_t lo{};
    // Parsing takes the name of an interface that is not configured. Whether loopback 3 exists is
    // only decided by the check below, against the candidate.
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_interface, "loopback 3", &lo), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &lo, "", 1, 1, &err_), -1);
    EXPECT_STREQ(err_.text, "source-interface 'loopback 3' does not exist");
}

// A modem serves a source of the versions its cellular profile gives.
TEST_F(AddressValidatorsTest, ModemSourceFollowsItsCellularProfile) {
    ZEXconfig_interfaces_modem_t &m = candidate()->interfaces.modem_list.element[0];
    m.hdr.obj_flags |= ZEXobject_flag_active;
    m.number = 1;
    m.profile = 2;
    // The modem points to its profile by number, not by position: profile 2 sits in element 0.
    // Both m and p are references into the candidate, so the loop can alter them in place and
    // reuse one parsed source for every row.
    ZEXconfig_cellular_profile_t &p = candidate()->cellular.profiles.element[0];
    p.hdr.obj_flags |= ZEXobject_flag_active;
    p.profile = 2;
    ZEXconfig_ip_source_t src{};
    ZEXconfig_init_ip_source(&src);
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_interface, "modem 1", &src), 0);
    const char *v4 = "source-interface 'modem 1' does not have IP address with host address version (IPv4)";
    const char *v6 = "source-interface 'modem 1' does not have IP address with host address version (IPv6)";
    struct Case {
        uint8_t enable;
        // An overlap between ip_type and versions is enough: type 2 fails against 1 but passes
        // against 3, which includes 2.
        uint32_t profile, ip_type, versions;
        const char *message;
    } cases[] = {
        {0, 2, 1, 1, "source-interface 'modem 1' is disabled"},
        {1, 2, 2, 1, v6},
        {1, 2, 2, 2, nullptr},
        {1, 2, 1, 2, v4},
        {1, 2, 1, 1, nullptr},
        {1, 2, 2, 3, nullptr},                      // both versions asked
        {1, static_cast<uint32_t>(-1), 2, 1, nullptr},  // no profile
        {1, 3, 2, 1, nullptr},                      // no profile of that number
    };
    for (const Case &c : cases) {
        // The disabled row uses type 1 with version 1, a pair that passes on an enabled modem, so
        // only the enable field can cause its refusal.
        m.enable = c.enable;
        // With -1 or 3 here, the reference misses the profile this test sets up, which stays
        // number 2. The version limit then falls away: type 2 with version 1 passes, though the
        // same pair is refused through profile 2.
        m.profile = c.profile;
        p.ip_type = c.ip_type;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "", c.versions, 0, &err_), c.message ? -1 : 0)
            << c.ip_type << " " << c.versions;
        EXPECT_STREQ(err_.text, c.message ? c.message : "") << c.ip_type << " " << c.versions;
    }
}

TEST_F(AddressValidatorsTest, DestinationAddress) {
    network_ip_address_t unset;
    network_ip_address_init(&unset);
    const ZEXobject_units_set units = 0x03;
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &unset, &units, 1, "", 1, &err_), -1);
    EXPECT_STREQ(err_.text, "remote-address must be set");
    // The reported units are narrower than the 0x03 passed in, so this field is not a plain copy
    // of the argument.
    EXPECT_EQ(err_.units, 0x02u);
    ZEXobject_error_description_clear(&err_);
    // This test puts the address on no interface, yet it passes: unlike a source, a destination
    // need not be one of the device's own addresses.
    const network_ip_address_t far = addr("198.51.100.7");
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &far, &units, 1, "", 1, &err_), 0);
    const network_ip_address_t mcast = addr("239.1.1.1");
    EXPECT_EQ(ZEXconfig_destination_addr_check(candidate(), &mcast, &units, 1, "", 1, &err_), -1);
    EXPECT_STREQ(err_.text, "destination-address 239.1.1.1 cannot be multicast address");
}

TEST_F(AddressValidatorsTest, DnsSourceOfAVrf) {
    // Creation answers with an index into the element array, negative on failure, hence the test
    // for >= 0 before it is used. The name is set in a separate step.
    const int i = ZEXconfig_vrfs_create(&candidate()->vrfs, "blue", candidate(), &err_);
    ASSERT_GE(i, 0);
    ZEXconfig_vrf_t *blue = &candidate()->vrfs.element[i];
    ZEXconfig_vrf_name_set(blue, "blue");
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "10.1.1.1", &blue->dns_source_address), 0);
    // Runs the check over all VRFs instead of calling the source check directly. The expected text
    // is the usual source message behind a prefix naming the field and the VRF.
    EXPECT_EQ(ZEXconfig_check_vrfs(cfgs(), &candidate()->vrfs, &err_), -1);
    EXPECT_STREQ(err_.text,
                 "check domain 'source-address' vrf blue: address 10.1.1.1 is not present on any of the interfaces in VRF 'blue'");
}

// What the walker handed on: the address texts with their units.
struct Seen {
    std::vector<std::string> addrs;
    int32_t answer = 0;
    // Static, so that it fits a plain callback pointer; c must be the Seen object given to the
    // walk. Its return value steers the walk, which is why tests can preset answer.
    static int32_t record(void *c, const network_ip_address_t *a, uint32_t unit) {
        auto *s = static_cast<Seen *>(c);
        s->addrs.push_back(std::string(network_ip_stringize_address_static(a)) + "@" + std::to_string(unit));
        return s->answer;
    }
};

class AddressWalkerTest : public AddressValidatorsTest {
protected:
    ZEXconfig_ip_source_t source(uint32_t kind, const char *text) {
        ZEXconfig_ip_source_t s{};
        ZEXconfig_init_ip_source(&s);
        EXPECT_EQ(ZEXconfig_ip_source_parse(kind, text, &s), 0) << text;
        return s;
    }
    // A loopback with the given static addresses; secondary[i] marks the i-th.
    void loopback(const char *name, std::initializer_list<std::pair<const char *, uint8_t>> addrs) {
        ZEXconfig_iface_desc_t d;
        // A failing ASSERT leaves only this helper; the calling test carries on and then fails on
        // its own expectations.
        ASSERT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0);
        ZEXconfig_ip_interfaces_t *ipi = &candidate()->ip_interfaces;
        ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&ipi->ifaces, &d), 0);
        ZEXconfig_ip_iface_t *e = ipi->ifaces.element[ZEXconfig_ip_iface_search_by_desc(ipi, &d)];
        for (auto [text, secondary] : addrs) {
            ZEXobject_error_description_clear(&err_);
            const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, text, candidate(), &err_);
            ASSERT_GE(idx, 0) << text << ": " << err_.text;
            ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], text), 0);
            e->static_addrs.element[idx]->secondary = secondary;
        }
        // Lets callers compare err_ with an empty text straight after building a loopback, without
        // clearing it themselves.
        ZEXobject_error_description_clear(&err_);
    }
    // Takes the error record as a pointer instead of using err_ directly, so that a test can also
    // walk with none.
    int walk(const ZEXconfig_ip_source_t &s, uint32_t versions, Seen &seen, ZEXobject_error_description *err) {
        return ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &s,
                                                     versions, &seen, Seen::record, err);
    }
};

TEST_F(AddressWalkerTest, AddressesAndRouterIds) {
    struct {
        uint32_t kind;
        const char *text;
        uint32_t versions;
        int result;
        const char *handed;   // null: nothing handed on
        const char *message;
    } cases[] = {
        {ZEXconfig_ip_source_address, "10.0.0.1", 1, 0, "10.0.0.1@0", ""},
        {ZEXconfig_ip_source_address, "2001:db8::5", 3, 0, "2001:db8::5@0", ""},
        {ZEXconfig_ip_source_address, "10.0.0.1", 2, -1, nullptr, "Specified address is not "},
        {ZEXconfig_ip_source_router_id, "1.2.3.4", 2, -1, nullptr, "Router ID is specified, but ipv6 address is required."},
        {ZEXconfig_ip_source_router_id, "1.2.3.4", 3, 0, "1.2.3.4@0", ""},
        {ZEXconfig_ip_source_router_id, "1.2.3.4", 1, 0, "1.2.3.4@0", ""},
    };
    for (auto c : cases) {
        ZEXobject_error_description_clear(&err_);
        Seen seen;
        EXPECT_EQ(walk(source(c.kind, c.text), c.versions, seen, &err_), c.result) << c.text;
        EXPECT_EQ(seen.addrs, c.handed ? std::vector<std::string>{c.handed} : std::vector<std::string>{}) << c.text;
        // Compares only as many characters as the row gives, so a row may hold just the start of a
        // message. An empty message matches whatever text is there.
        EXPECT_EQ(std::string(err_.text).substr(0, strlen(c.message)), c.message) << c.text;
    }
    // The handler's own answer ends the walk and is the result.
    Seen stop;
    // 7 differs from the walk's own 0 and -1, so getting it back shows that it came from the
    // handler.
    stop.answer = 7;
    EXPECT_EQ(walk(source(ZEXconfig_ip_source_address, "10.0.0.1"), 1, stop, &err_), 7);
}

TEST_F(AddressWalkerTest, BadArgumentsAreInternalErrorsOnlyWithARecord) {
    const ZEXconfig_ip_source_t a = source(ZEXconfig_ip_source_address, "10.0.0.1");
    const ZEXobject_units_set none = 0;
    // The null context is fine only because the empty unit set must be refused before the handler
    // runs; Seen::record would dereference it.
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(&none, candidate(), &a, 1, nullptr, Seen::record, &err_), -1);
    EXPECT_STREQ(err_.text, "Internal error.");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &a, 1,
                                                    nullptr, nullptr, &err_), -1);
    EXPECT_STREQ(err_.text, "Internal error.");
    ZEXobject_error_description_clear(&err_);
    ZEXconfig_ip_source_t unset{};
    ZEXconfig_init_ip_source(&unset);
    Seen seen;
    EXPECT_EQ(walk(unset, 1, seen, &err_), -1);
    EXPECT_STREQ(err_.text, "None of address or router ID or interface is specified.");
    EXPECT_EQ(walk(unset, 1, seen, nullptr), -1);  // no record: refused all the same
    EXPECT_TRUE(seen.addrs.empty());
}

TEST_F(AddressWalkerTest, InterfaceHandsOnItsPrimaryAddress) {
    loopback("loopback 1", {{"10.1.0.1/24", 1}, {"10.2.0.1/24", 0}});
    Seen seen;
    EXPECT_EQ(walk(source(ZEXconfig_ip_source_interface, "loopback 1"), 1, seen, &err_), 0) << err_.text;
    EXPECT_EQ(seen.addrs, std::vector<std::string>{"10.2.0.1@0"});
    EXPECT_STREQ(err_.text, "");
}

TEST_F(AddressWalkerTest, InterfaceWithoutAnAddressOfTheVersion) {
    loopback("loopback 2", {{"10.3.0.1/24", 0}});
    Seen seen;
    EXPECT_EQ(walk(source(ZEXconfig_ip_source_interface, "loopback 2"), 2, seen, &err_), -1);
    EXPECT_TRUE(seen.addrs.empty());
    const std::string text = err_.text;
    // rfind with position 0 can only match at the very start, so this tests the opening words; the
    // middle of the message is left open and only the final full stop is checked.
    EXPECT_EQ(text.rfind("Specified interface loopback 2 don't have ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.');
    EXPECT_NE(err_.units, 0u);
}

TEST_F(AddressWalkerTest, IntersectionOfTwoSources) {
    loopback("loopback 3", {{"10.4.0.1/24", 0}});
    const ZEXconfig_ip_source_t lo = source(ZEXconfig_ip_source_interface, "loopback 3");
    struct {
        const char *address;
        int result;
    } cases[] = {{"10.4.0.1", -1}, {"10.4.0.2", 0}};
    for (auto c : cases) {
        ZEXobject_error_description_clear(&err_);
        const ZEXconfig_ip_source_t a = source(ZEXconfig_ip_source_address, c.address);
        EXPECT_EQ(ZEXconfig_ip_source_intersected(candidate(), &a, &lo, 1, &err_), c.result) << c.address;
        EXPECT_EQ(ZEXconfig_ip_source_intersected(candidate(), &lo, &a, 1, &err_), c.result) << c.address;
        EXPECT_EQ(err_.units != 0, c.result == -1) << c.address;
    }
    const ZEXconfig_ip_source_t rid = source(ZEXconfig_ip_source_router_id, "10.4.0.1");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_intersected(candidate(), &rid, &lo, 1, &err_), -1);
}

}  // namespace
