// The checks the routing protocols share: prefix-list use, the
// self-redistribution rule, the owner's VRF of a redistribution list and the
// regular-expression syntax check.
#include <cstdlib>

#include "fixture.hpp"
#include "lh.h"

namespace {

using zex::test::captured;

class SharedChecksTest : public zex::test::RoutingFixture {};

// A protocol instance as the redistribution functions read it: the header,
// then for OSPF and IS-IS the instance number and the VRF at 13, for BGP the
// unit, the AS number and the VRF at 17.
struct __attribute__((packed)) Instance {
    ZEXobject_header_t hdr;
    uint32_t number;
    uint32_t as;
    char rest[32];
};
struct __attribute__((packed)) Node {
    ZEXobject_header_t hdr;
};

Node list_under(uint32_t type, void *parent) { return Node{{type, ZEXobject_flag_active, parent}}; }

TEST_F(SharedChecksTest, SelfAnnounce) {
    Instance ospf{{233, 1, nullptr}, 1, 0, {}};
    Node redist = list_under(222, &ospf);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&redist, 2, &err), 0);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&redist, 1, &err), -1);
    EXPECT_EQ(text(), "Process 'OSPF 1' can not announce itself");
    // Another list type of the same instance (a redistributed BGP list) may hold number 1.
    Node other = list_under(224, &ospf);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&other, 1, &err), 0);

    Instance isis{{278, 1, nullptr}, 7, 0, {}};
    Node isis_redist = list_under(230, &isis);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&isis_redist, 7, &err), -1);
    EXPECT_EQ(text(), "Process 'ISIS 7' can not announce itself");

    // BGP: the instance three levels up; in a VRF it may redistribute its own AS.
    Instance bgp{{189, 1, nullptr}, 0, 65001, {}};
    Node afs = list_under(204, &bgp), af = list_under(205, &afs), bgp_redist = list_under(224, &af);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&bgp_redist, 65001, &err), -1);
    EXPECT_EQ(text(), "Process 'BGP 65001' can not announce itself");
    memcpy(reinterpret_cast<char *>(&bgp) + 17, "red", 4);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&bgp_redist, 65001, &err), 0);
    EXPECT_STREQ(ZEXconfig_routing_redist_get_parent_vrf(&bgp_redist), "red");
    // A broken path is refused.
    afs.hdr.type = 999;
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&bgp_redist, 65001, &err), -1);
    EXPECT_EQ(ZEXconfig_routing_redist_get_parent_vrf(&bgp_redist), nullptr);

    // RIP redistributes no process of its kind.
    Node rip{{210, 1, nullptr}};
    Node rip_redist = list_under(222, &rip);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&rip_redist, 1, &err), 0);
    EXPECT_STREQ(ZEXconfig_routing_redist_get_parent_vrf(&rip_redist), "");
}

TEST_F(SharedChecksTest, ParentVrfOfInstances) {
    Instance ospf{{233, 1, nullptr}, 1, 0, {}};
    memcpy(reinterpret_cast<char *>(&ospf) + 13, "blue", 5);
    Node redist = list_under(222, &ospf);
    EXPECT_STREQ(ZEXconfig_routing_redist_get_parent_vrf(&redist), "blue");
    Node loose = list_under(222, nullptr);
    EXPECT_EQ(ZEXconfig_routing_redist_get_parent_vrf(&loose), nullptr);
    Node odd = list_under(222, &redist);
    EXPECT_EQ(ZEXconfig_routing_redist_get_parent_vrf(&odd), nullptr);
}

TEST_F(SharedChecksTest, PrefixListUse) {
    for (uint32_t bad : {0u, 3u, 7u}) EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "pl", &err, bad), -1) << bad;
    // No protocol that could use a prefix list is configured.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "pl", &err, 1), 0);
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "pl", &err, 2), 0);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(nullptr, "pl", &err, 1), -1);
}

TEST_F(SharedChecksTest, RegexSyntax) {
    const struct {
        const char *regex;
        int rc;
    } cases[] = {{"^65001_", 0}, {"(100|200)+$", 0}, {".*", 0}, {"(65001", -1}, {"[0-9", -1}, {"a{2,1}", -1}};
    for (const auto &c : cases) {
        char *hex = nullptr;
        ASSERT_EQ(lh_str_to_hex(c.regex, &hex), 0);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_routing_match_regex_check(hex, &err), c.rc) << c.regex;
        EXPECT_EQ(text(), c.rc ? std::string("invalid regex \"") + c.regex + "\"" : "") << c.regex;
        free(hex);
    }
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_match_regex_check("4", &err), -1);  // odd length: not hex text
    EXPECT_EQ(text(), "");
}

}  // namespace
