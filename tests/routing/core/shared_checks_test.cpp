// The checks the routing protocols share: prefix-list use, the
// self-redistribution rule, the owner's VRF of a redistribution list and the
// regular-expression syntax check.
#include <cstdlib>

#include "fixture.hpp"
#include "zexconfig/routing_igp.h"
#include "error_record.hpp"
#include "lh.h"
#include "zexconfig_ip_source.h"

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

    // RIP redistributes no process of its kind; its VRF is its record's.
    ZEXconfig_routing_rip_t *rip = ZEXconfig_routing_rip_of(candidate(), 1);
    EXPECT_EQ(ZEXconfig_routing_redist_self_announce_check(&rip->redist_ospfs, 1, &err), 0);
    EXPECT_STREQ(ZEXconfig_routing_redist_get_parent_vrf(&rip->redist_ospfs), "");
    memcpy(rip->vrf, "red", 4);
    EXPECT_STREQ(ZEXconfig_routing_redist_get_parent_vrf(&rip->redist_ospfs), "red");
    rip->vrf[0] = 0;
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

namespace {

// A protocol instance that carries a router id, placed in the candidate so
// that its units are those of the configuration.
struct __attribute__((packed)) Owner {
    ZEXobject_header_t hdr;
    uint32_t number;
    char vrf[32];
};

class RouterIdTest : public zex::test::RoutingFixture {
protected:
    Owner owner{{ZEXconfig_type__routing_ospf, ZEXobject_flag_active, nullptr}, 1, {}};
    ZEXconfig_ip_source_t id{};
    void SetUp() override {
        RoutingFixture::SetUp();
        owner.hdr.parent = candidate();
    }
    int check(uint32_t kind, const char *value, const char *vrf = "") {
        ZEXconfig_init_ip_source(&id);
        if (kind) {
            EXPECT_EQ(ZEXconfig_ip_source_parse(kind, value, &id), 0) << value;
        }
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_routing_check_router_id(candidate(), &owner, &id, vrf, &err);
    }
};

TEST_F(RouterIdTest, UnsetAndAddressForms) {
    EXPECT_EQ(check(0, nullptr), -1);
    EXPECT_EQ(text(), "please configure 'router-id' manualy or configure IPv4 address for autoconfiguration");
    EXPECT_EQ(err.units, 0x02) << "the unit without an address";
    ASSERT_EQ(load(candidate(), R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"shutdown":true}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}}})"),
              0)
        << captured();
    // An interface that is down counts too.
    EXPECT_EQ(check(0, nullptr), 0) << text();
    EXPECT_EQ(check(0, nullptr, "red"), -1) << "no address in the VRF";
    // A dotted-decimal id passes without looking at interfaces; 0.0.0.0 does not.
    EXPECT_EQ(check(ZEXconfig_ip_source_router_id, "10.9.9.9", "red"), 0) << text();
    EXPECT_EQ(check(ZEXconfig_ip_source_router_id, "0.0.0.0"), -1);
    EXPECT_EQ(text(), "router-id is invalid");
}

TEST_F(RouterIdTest, InterfaceForms) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}},
        "interfaces":{"ports":{"gigabitethernet 1/0/3":{"vrf-instance":"red"}}},
        "bridges":{"bridge 4":{}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}},"gigabitethernet 1/0/2":{},
                                   "gigabitethernet 1/0/3":{},"gigabitethernet 1/0/4":{"dhcp-client":{"enable":true}},
                                   "bridge 4":{}}}})"),
              0)
        << captured();
    struct Case {
        const char *iface, *vrf, *message;  // message null: accepted
    } const cases[] = {
        {"gigabitethernet 1/0/1", "", nullptr},
        {"gigabitethernet 1/0/4", "", nullptr},  // its address comes from DHCP
        {"gigabitethernet 1/0/2", "", "router-id interface 'gigabitethernet 1/0/2' does not have IPv4 address"},
        {"gigabitethernet 1/0/3", "", "router-id interface 'gigabitethernet 1/0/3' does not exist"},  // another VRF
        {"gigabitethernet 1/0/1", "red", "router-id interface 'gigabitethernet 1/0/1' does not exist"},
        {"loopback 7", "", "router-id interface 'loopback 7' does not exist"},
        {"bridge 4", "", "router-id bridge 'bridge 4' is disabled"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(check(ZEXconfig_ip_source_interface, c.iface, c.vrf), c.message ? -1 : 0) << c.iface << ": " << text();
        EXPECT_EQ(text(), c.message ? c.message : "") << c.iface;
    }
    // The reason follows the caller's prefix.
    ZEXconfig_ip_source_parse(ZEXconfig_ip_source_interface, "gigabitethernet 1/0/2", &id);
    ZEXobject_error_description_clear(&err);
    zex::err::append(&err, "check process 'OSPF 1': ");
    EXPECT_EQ(ZEXconfig_routing_check_router_id(candidate(), &owner, &id, "", &err), -1);
    EXPECT_EQ(text(), "check process 'OSPF 1': router-id interface 'gigabitethernet 1/0/2' does not have IPv4 address");
}

// The redistributed BGP processes must exist; with no BGP instance configured
// every entry names a missing process, and the units it lacks are given.
TEST_F(RouterIdTest, RedistributedBgpMustExist) {
    ZEXconfig_routing_redist_bgps_t list;
    ZEXconfig_init_routing_redist_bgps(&list, &owner);
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_exist_check(&list, routing()->bgps, "", &err), 0) << "an empty list passes";
    ASSERT_GE(ZEXconfig_routing_redist_bgps_create(&list, "bgp 100", candidate(), &err), 0) << text();
    ASSERT_EQ(ZEXconfig_routing_redist_bgp_name_set(&list.element[0], "bgp 100"), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_exist_check(&list, routing()->bgps, "", &err), -1);
    EXPECT_EQ(text(), "redistribution of a non-existent process 'BGP 100'");
    EXPECT_EQ(err.units, 0x02);
}

}  // namespace
