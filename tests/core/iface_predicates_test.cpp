// Interface predicates over the IP settings of the candidate.
#include <cstring>

#include "fixture/block.hpp"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/root.h"

namespace {

// Checks yes/no questions about an interface against the candidate configuration, where some calls
// also have a third answer for "cannot tell". The fixture turns port 0 into a descriptor before
// each test, and port_ip() follows that descriptor to the port's element in the candidate. Tests
// then write attributes straight into that element and ask again, so the order of writes and
// questions within a test matters.
class IfacePredicatesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test asks about an unset
        // descriptor.
        ASSERT_EQ(ZEXconfig_iface_port_to_desc(0, &port_), 0);
    }
    // The IP settings element of the first port, found through the framework.
    void *port_ip() {
        void *ifaces = ZEXobject_OBJ_get(&candidate()->ip_interfaces,
                                         ZEXobject_MAP_search_element_ref(&candidate()->ip_interfaces, "ifaces"));
        char name[48] = {};
        // The list is searched by the printed name, so the descriptor has to become text in print
        // form 0 first.
        EXPECT_EQ(ZEXconfig_iface_stringize_desc(&port_, 0, name, sizeof name), 0);
        const int idx = ZEXobject_LIST_find_element_idx(ifaces, name, candidate());
        EXPECT_GE(idx, 0) << name;
        return ZEXobject_OBJ_get(ifaces, ZEXobject_reflection_obj_get(ZEXobject_ref_get(ifaces), static_cast<uint32_t>(idx)));
    }
    ZEXconfig_iface_desc_t port_ = ZEXconfig_iface_desc_none;
};

TEST_F(IfacePredicatesTest, UnsupportedKindsDoNotExist) {
    for (uint8_t kind : {42, 49, 10}) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        d.kind = kind;
        // Cleared on each pass, so that the single line counted below comes from this kind's call.
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_iface_desc_is_exist(candidate(), &d), 0);
        ASSERT_EQ(ZEXlog_capture_count(), 1u);
        EXPECT_NE(std::string(ZEXlog_capture_line(0)).find("unsupported 'type' " + std::to_string(kind)), std::string::npos);
    }
    EXPECT_EQ(ZEXconfig_iface_desc_is_exist(nullptr, &port_), 0);
}

TEST_F(IfacePredicatesTest, DhcpClientAndUnnumbered) {
    void *ip = port_ip();
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(ZEXconfig_iface_dhcp_client_is_enable(candidate(), &port_, 1), 0);
    EXPECT_EQ(ZEXconfig_iface_dhcp_client_is_enable(candidate(), &port_, 3), 0);  // both versions: ask twice
    // Points into the candidate itself: the write below is seen by the next question with no
    // further step.
    auto *enable = static_cast<uint8_t *>(
        ZEXobject_ATTR_ptr_get_by_name(ZEXobject_OBJ_get(ip, ZEXobject_MAP_search_element_ref(ip, "dhcp-client")), "enable"));
    ASSERT_NE(enable, nullptr);
    *enable = 1;
    EXPECT_EQ(ZEXconfig_iface_dhcp_client_is_enable(candidate(), &port_, 1), 1);
    // Version 1 was switched on alone, so version 2 still answers 0.
    EXPECT_EQ(ZEXconfig_iface_dhcp_client_is_enable(candidate(), &port_, 2), 0);

    ZEXconfig_iface_desc_t loop = ZEXconfig_iface_desc_none;
    loop.kind = 30;
    // -1 stands apart from the 0 that a port with the client switched off gives.
    EXPECT_EQ(ZEXconfig_iface_dhcp_client_is_enable(candidate(), &loop, 1), -1);  // no IP settings
    EXPECT_EQ(ZEXconfig_iface_desc_is_ip_unnumbered(candidate(), &loop), -1);

    EXPECT_EQ(ZEXconfig_iface_desc_is_ip_unnumbered(candidate(), &port_), 0);
    EXPECT_EQ(ZEXconfig_iface_ip_unnumbered_is_enable(ip, 2), 0);
    ZEXconfig_iface_desc_t lo1 = ZEXconfig_iface_desc_none;
    ASSERT_EQ(ZEXconfig_iface_loopback_to_desc(1, &lo1), 0);
    // The attribute holds a whole descriptor, so it is set by copying loopback 1's bytes over it.
    memcpy(ZEXobject_ATTR_ptr_get_by_name(ip, "ipv6-unnumbered"), &lo1, sizeof lo1);
    EXPECT_EQ(ZEXconfig_iface_ip_unnumbered_is_enable(ip, 2), 1);
    EXPECT_EQ(ZEXconfig_iface_ip_unnumbered_is_enable(ip, 1), 0);
    // The IPv6 setting alone is enough for a yes here, though version 1 still answers 0.
    EXPECT_EQ(ZEXconfig_iface_desc_is_ip_unnumbered(candidate(), &port_), 1);
}

TEST_F(IfacePredicatesTest, EomplsAndVrfChange) {
    EXPECT_EQ(ZEXconfig_iface_desc_is_p2p_eompls(candidate(), &port_), 0);
    EXPECT_EQ(ZEXconfig_iface_desc_is_p2p_eompls(candidate(), nullptr), 0);
    ZEXconfig_iface_desc_t vlan = ZEXconfig_iface_desc_none;
    vlan.kind = 42;
    const ZEXconfig_iface_vrf_changed_t same = ZEXconfig_iface_desc_is_vrf_changed(cfgs(), &vlan, &vlan);
    EXPECT_EQ(same.answered, 1);
    EXPECT_EQ(same.changed, 0);
    // Without a second descriptor changed is 0 too, as for two equal ones; only answered tells the
    // cases apart.
    const ZEXconfig_iface_vrf_changed_t failed = ZEXconfig_iface_desc_is_vrf_changed(cfgs(), &vlan, nullptr);
    EXPECT_EQ(failed.answered, 0);
    EXPECT_EQ(failed.changed, 0);
}

}  // namespace
