// BGP instances: their keys, creation, names and filters, the reset that
// takes an AS's VRF instances with its global one, the enable rule, the
// router-id prefix and warning, and the services other areas call.
#include <string>

#include "bgp_fixture.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::cat;

// Calls the BGP instance functions directly and compares return codes, messages and log lines with
// what is expected. Apart from the key test, the tests load instances from JSON into the candidate
// configuration, then look them up by AS, VRF and unit and change or reset them in place. Two
// channels are kept apart: text() is the message handed back through the shared err, captured() is
// the log, and some refusals show up only in the log. The VRFs and interfaces come from the
// fixture, so RED and BLUE can be named without being loaded here.
class BgpInstanceTest : public zex::test::BgpFixture {};

TEST_F(BgpInstanceTest, KeysParseAndPrint) {
    struct Case {
        const char *key;
        int32_t unit;
        uint32_t as;
        const char *vrf;
    };
    // Numbers follow the C prefixes, so 0x10 reads as 16 and 010, being octal, as 8. The parts may
    // come in either order, an absent unit is 0, and words the parser does not know, such as
    // 'neighbor 1', are passed over. A bare 'bgp' is still a success with AS 0, so whoever needs
    // an AS has to refuse 0 itself.
    const Case cases[] = {
        {"bgp 65000", 0, 65000, ""},
        {"bgp 65000 vrf RED", 0, 65000, "RED"},
        {"vrf RED bgp 65000", 0, 65000, "RED"},
        {"bgp   0x10", 0, 16, ""},
        {"bgp 010", 0, 8, ""},
        {"u2 bgp 7 vrf BLUE", 2, 7, "BLUE"},
        {"bgp", 0, 0, ""},
        {"neighbor 1 bgp 5", 0, 5, ""},
    };
    for (const Case &c : cases) {
        int32_t unit = -1;
        uint32_t as = 0;
        char vrf[32] = "";
        ASSERT_EQ(ZEXconfig_routing_bgp_name_parse(c.key, &unit, &as, vrf, sizeof vrf), 0) << c.key;
        EXPECT_EQ(unit, c.unit) << c.key;
        EXPECT_EQ(as, c.as) << c.key;
        EXPECT_STREQ(vrf, c.vrf) << c.key;
    }
    ZEXconfig_routing_bgp_id_t id{2, 65000, "RED"};
    char text[ZEXCONFIG_ROUTING_BGP_NAME_SIZE];
    ASSERT_EQ(ZEXconfig_routing_bgp_name_stringize(&id, text, sizeof text), 0);
    int32_t unit = -1;
    uint32_t as = 0;
    char vrf[32] = "";
    ASSERT_EQ(ZEXconfig_routing_bgp_name_parse(text, &unit, &as, vrf, sizeof vrf), 0);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(as, 65000u);
    EXPECT_STREQ(vrf, "RED");
    EXPECT_EQ(ZEXconfig_routing_bgp_name_stringize(&id, text, 54), -1) << "a buffer below 55 bytes";
    EXPECT_NE(captured().find("IS_LT check failed: name_len (54 < 55)"), std::string::npos) << captured();
}

TEST_F(BgpInstanceTest, CreateRefusals) {
    load_bgps("{}");
    EXPECT_EQ(add_instance("bgp 65000 vrf GREEN"), -1);
    EXPECT_EQ(text(), "VRF 'GREEN' does not exist");
    // The key parses, but to AS 0, and creation refuses that. The refusal goes to the log as a
    // range check and leaves the message empty, unlike the missing VRF above.
    EXPECT_EQ(add_instance("vrf RED"), -1) << "no AS";
    EXPECT_EQ(text(), "");
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed"), std::string::npos);
    EXPECT_EQ(add_instance("u5 bgp 1"), -1);
    // A creation answers the slot it took, so AS 1 gives 0 and AS 64 gives 63. Starting at 0 also
    // shows that the three refusals above left no slot occupied.
    for (uint32_t as = 1; as <= 64; ++as) ASSERT_EQ(add_instance(cat("bgp ", as).c_str()), static_cast<int>(as - 1)) << text();
    EXPECT_EQ(add_instance("bgp 65"), -1);
    EXPECT_EQ(text(), "Maximum number of BGP instances: 64, delete some first");
    // The name set alone does not look the VRF up.
    ZEXconfig_routing_bgp_t *b = instance(0);
    EXPECT_EQ(ZEXconfig_routing_bgp_name_set(b, "bgp 9 vrf GREEN"), 0);
    EXPECT_STREQ(b->id.vrf_instance, "GREEN");
    EXPECT_EQ(ZEXconfig_routing_bgp_name_set(b, "vrf RED"), -1) << "AS 0 leaves the instance unchanged";
    EXPECT_EQ(b->id.as, 9u);
}

TEST_F(BgpInstanceTest, NamesAndFilters) {
    load_bgps(R"({"bgp 100":{"enable":true,"neighbors":{"10.0.0.1":{"enable":true},"2001:db8::9":{}}},
                  "bgp 200 vrf RED":{"neighbors":{"10.0.0.2":{},"10.0.0.3":{}}},
                  "bgp 300 vrf RED":{"enable":true,"neighbors":{"10.0.0.4":{"enable":true}}}})");
    // The call allocates the buffer and the caller frees it. The length comes back in len, and
    // success with a null buffer is read as an empty list, which the return code keeps apart from
    // a refusal.
    auto names = [&](const char *request) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        const int rc = ZEXconfig_routing_bgps_names_get(candidate(), bgps(), request, &buf, &size, &len);
        std::string s = rc != 0 ? "refused" : buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    };
    EXPECT_EQ(names("bgps"), "100 ");
    EXPECT_EQ(names("bgps RED"), "200 300 ");
    // AS 0 stands for all instances of the VRF, which is why the neighbours of 200 and 300 come
    // out together. A request that leaves the AS out is refused below.
    EXPECT_EQ(names("neighbors ipv4 0 RED"), "10.0.0.2 10.0.0.3 10.0.0.4 ");
    EXPECT_EQ(names("neighbors ipv6 100"), "2001:db8::9 ");
    EXPECT_EQ(names("neighbors ipv4 300 RED"), "10.0.0.4 ");
    EXPECT_EQ(names("neighbors ipv4"), "refused");
    EXPECT_EQ(names("neighbors ipx 0"), "refused");
    EXPECT_EQ(names("other"), "refused");

    ZEXconfig_routing_bgp_filter_t f{};
    ASSERT_EQ(ZEXconfig_routing_bgps_filter_init(&f, "have inactive neighbors"), 0);
    EXPECT_EQ(f.kind, 1u);
    // The answer is 1 for an object the filter hides and 0 for one it keeps. Instance 100 is kept
    // because 2001:db8::9 is not enabled, 200 because it is itself disabled, while 300 is enabled
    // with its one neighbour enabled and is hidden.
    EXPECT_EQ(ZEXconfig_routing_bgps_filter_is_filtered_object(&f, instance_of(100)), 0) << "a disabled neighbour";
    EXPECT_EQ(ZEXconfig_routing_bgps_filter_is_filtered_object(&f, instance_of(200, "RED")), 0) << "a disabled instance";
    EXPECT_EQ(ZEXconfig_routing_bgps_filter_is_filtered_object(&f, instance_of(300, "RED")), 1);
    ZEXconfig_routing_bgps_filter_init(&f, "all");
    EXPECT_EQ(ZEXconfig_routing_bgps_filter_is_filtered_object(&f, instance_of(300, "RED")), 0);

    ZEXconfig_routing_bgp_t *b = instance_of(100);
    ZEXconfig_routing_bgp_neighbors_filter_init(&f, "disabled");
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(&f, neighbor(b, "10.0.0.1")), 1);
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(&f, neighbor(b, "2001:db8::9")), 0);
    ZEXconfig_routing_bgp_neighbors_filter_init(&f, "inactive");
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(&f, neighbor(b, "10.0.0.1")), 1);
    ZEXconfig_routing_bgp_t *red = instance_of(200, "RED");
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(&f, neighbor(red, "10.0.0.2")), 0)
        << "every neighbour of a disabled instance is inactive";
    ZEXconfig_routing_bgp_neighbors_filter_init(&f, "bogus");
    EXPECT_EQ(ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(&f, neighbor(red, "10.0.0.2")), 1);
}

TEST_F(BgpInstanceTest, EnableRule) {
    load_bgps(R"({"bgp 65000":{"enable":true}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'BGP 65000': not configured neighbors or listen ranges");
    instance_of(65000)->enable = 0;
    EXPECT_EQ(check(), 0) << "a disabled instance is not looked at";
    // A neighbour behind a gap in the slots does not count.
    load_bgps(R"({"bgp 65001":{"enable":true,"neighbors":{"10.0.0.1":{"as":1},"10.0.0.2":{"as":2,"enable":true}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(65001);
    EXPECT_EQ(check(), 0) << text();
    b->neighbors.element[0]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'BGP 65001': not configured neighbors or listen ranges");
}

TEST_F(BgpInstanceTest, RouterIdPrefixAndWarning) {
    // RED holds an address; BLUE none, so an instance there has no router id to take.
    load_bgps(R"({"bgp 65000 vrf BLUE":{"enable":true,"neighbors":{"10.0.0.1":{"as":1,"enable":true}}},
                  "bgp 65000 vrf RED":{"enable":true,"neighbors":{"10.0.0.1":{"as":1,"enable":true}}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check process VRF BLUE 'BGP 65000': please configure 'router-id' manualy or configure IPv4 address "
                      "for autoconfiguration");
    instance_of(65000, "BLUE")->enable = 0;
    EXPECT_EQ(check(), 0) << text();

    // A router id that changes on an instance enabled in the running configuration warns.
    SYSLOG_flags_reset(1, 1);
    // Running gets a copy of the candidate first, so the router id set next is the difference the
    // check finds. The warning depends on an enabled RED being there to compare with.
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    ZEXconfig_routing_bgp_t *red = instance_of(65000, "RED");
    ASSERT_EQ(set(red, "router-id", "2 1.1.1.1"), 0) << text();
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), 0) << text();
    EXPECT_NE(captured().find("WARNING!!! 'BGP 65000 (VRF RED)': Change of router-id will be applied after execution of "
                              "'clear bgp 65000 vrf RED' command."),
              std::string::npos)
        << captured();
    // Not when the running instance is disabled.
    const int idx = ZEXconfig_routing_bgps_search(bgps(running()), 65000, 0, "RED");
    ASSERT_GE(idx, 0);
    // Only the running side is disabled. The candidate still differs in its router id, so the
    // missing warning is due to this flag alone.
    instance(idx, running())->enable = 0;
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), 0);
    EXPECT_EQ(captured().find("WARNING!!!"), std::string::npos) << captured();
}

TEST_F(BgpInstanceTest, ResetTakesTheVrfInstancesOfItsUnit) {
    load_bgps(R"({"bgp 65000":{},"bgp 65000 vrf RED":{},"u1 bgp 65000 vrf RED":{},"bgp 65001 vrf RED":{}})");
    ZEXconfig_routing_bgp_t *global = instance_of(65000);
    ASSERT_NE(global, nullptr);
    // The global instance is AS 65000 in unit 0, and the reset takes the VRF instances that match
    // both. The instance on unit 1 has the same AS and VRF, the one of 65001 the same unit and
    // VRF; each differs in one part and stays.
    ASSERT_EQ(ZEXconfig_routing_bgp_default(global, candidate(), &err, 2), 0);
    EXPECT_EQ(instance_of(65000), nullptr);
    EXPECT_EQ(instance_of(65000, "RED"), nullptr) << "the VRF instance of the common part goes with it";
    EXPECT_NE(instance_of(65000, "RED", 1), nullptr) << "the one of unit 1 stays";
    EXPECT_NE(instance_of(65001, "RED"), nullptr);
    // Removing a VRF instance touches nothing else.
    load_bgps(R"({"bgp 7":{},"bgp 7 vrf RED":{}})");
    ASSERT_EQ(ZEXconfig_routing_bgp_default(instance_of(7, "RED"), candidate(), &err, 0), 0);
    EXPECT_NE(instance_of(7), nullptr);
    int other = 0;
    EXPECT_EQ(ZEXconfig_routing_bgp_default(&other, candidate(), &err, 0), -1) << "another node type";
}

TEST_F(BgpInstanceTest, AttributeTexts) {
    load_bgps(R"({"bgp 1":{}})");
    ZEXconfig_routing_bgp_t *b = instance_of(1);
    EXPECT_EQ(b->keepalive, 60u);
    EXPECT_EQ(b->holdtime, 180u);
    EXPECT_EQ(b->error_wait, 60u);
    EXPECT_EQ(b->error_wait_max, 300u);
    EXPECT_EQ(set(b, "auth-algorithm", "none"), -1) << "none is only the text of the unset value";
    EXPECT_EQ(set(b, "auth-algorithm", "md5"), 0);
    EXPECT_STREQ(ZEXconfig_routing_bgp_auth_algorithm_stringize(0), "none");
    // A number without a name gives null here, whereas the address family printer below answers
    // 'invalid'. Callers of this one have to test the result before they print it.
    EXPECT_EQ(ZEXconfig_routing_bgp_auth_algorithm_stringize(2), nullptr);
    EXPECT_EQ(set(b, "rr-cluster-id", "0.0.0.0"), -1);
    EXPECT_EQ(text(), "check 'BGP 1': 'cluster-id' should be greater than zero");
    EXPECT_EQ(set(b, "rr-cluster-id", "0.0.0.1"), 0) << text();
    // 0 is the answer for no family. The name in lower case stands for 1, so the comparison is
    // case-sensitive, and a null name is answered like an unknown one.
    EXPECT_EQ(ZEXconfig_routing_bgp_af_type_parse("IPV4-UNICAST"), 0u);
    EXPECT_EQ(ZEXconfig_routing_bgp_af_type_parse(nullptr), 0u);
    EXPECT_EQ(ZEXconfig_routing_bgp_af_type_parse("l2vpn-vpls"), 4u);
    EXPECT_STREQ(ZEXconfig_routing_bgp_af_type_stringize(5), "invalid");
    // Starting at 9 shows that a refused word still writes the output: v ends as 0, so a caller
    // cannot count on its former value after -1.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_bgp_next_hop_self_parse("bogus", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ZEXconfig_routing_bgp_remove_private_as_parse("nearest", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(ZEXconfig_routing_bgp_next_hop_self_stringize(0), nullptr);
    EXPECT_STREQ(ZEXconfig_routing_bgp_next_hop_self_stringize(2), "all");
}

// ---- The services that other areas call ---------------------------------------------------

// The VRF removal guard finds the instance that uses the VRF.
TEST_F(BgpInstanceTest, VrfInUseByAnInstance) {
    load_bgps(R"({"bgp 65000 vrf BLUE":{}})");
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_bgps(candidate(), "BLUE", &user), 1);
    EXPECT_EQ(user.number, 65000);
    EXPECT_EQ(ZEXconfig_vrf_users_bgps(candidate(), "GREEN", &user), 0);
    const int idx = ZEXconfig_vrfs_search(&candidate()->vrfs, "BLUE", candidate(), &err);
    ASSERT_GE(idx, 0);
    ZEXobject_error_description_clear(&err);
    // The VRF's own reset has to refuse, because the instance holds the VRF by name and would be
    // left naming one that is gone.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[idx], candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "VRF 'BLUE' is used in BGP 65000");
}

// The routing core's prefix-list removal guard reaches the neighbours'
// address families: IPv4 lists in ipv4- and vpnv4-unicast, IPv6 lists in ipv6-unicast.
TEST_F(BgpInstanceTest, PrefixListInUseByANeighbour) {
    load_bgps(R"({"bgp 100":{"neighbors":{"10.0.0.1":{"afs":{"vpnv4-unicast":{"in-pl":"PL4"},"ipv6-unicast":{"out-pl":"PL6"}}}}}})");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL4", &err, 1), 1);
    EXPECT_EQ(text(), "cannot delete 'PL4', it is used by BGP '100' in neighbor '10.0.0.1' as incoming prefix list");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL6", &err, 2), 1);
    EXPECT_EQ(text(), "cannot delete 'PL6', it is used by BGP '100' in neighbor '10.0.0.1' as outgoing prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_bgps(bgps(), "PL4", &err, 2), 0) << "the IPv4 list is not looked for in IPv6";
    // The last argument is 1 for IPv4 and 2 for IPv6; 3 is neither and gives -1, not 0. A caller
    // that only tests for non-zero would take that for a list in use.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_bgps(bgps(), "PL4", &err, 3), -1);
}

// The routing core's redistribution check finds the redistributed instance.
TEST_F(BgpInstanceTest, RedistributedInstanceExists) {
    load_bgps(R"({"bgp 100":{"enable":true},"bgp 200":{"afs":{"ipv4-unicast":{"redist_bgps":{"bgp 100":{}}}}}})");
    const ZEXconfig_routing_bgp_af_t *af = instance_of(200)->afs.element[0];
    ASSERT_NE(af, nullptr);
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_exist_check(&af->redist_bgps, bgps(), "", &err), 0) << text();
    // Instance 100 is still configured, but the check accepts only an enabled one, so the message
    // calls it non-existent.
    instance_of(100)->enable = 0;
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_exist_check(&af->redist_bgps, bgps(), "", &err), -1);
    EXPECT_EQ(text(), "redistribution of a non-existent process 'BGP 100'");
}

// An IP interface's address may not be the address of a BGP neighbour in
// its VRF, and a neighbour may not have the address of an interface.
TEST_F(BgpInstanceTest, InterfaceAddressThatIsANeighbour) {
    load_bgps(R"({"bgp 100 vrf RED":{"neighbors":{"198.51.100.7":{}}}})");
    ZEXconfig_routing_bgp_t *b = instance_of(100, "RED");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(add_neighbor(b, "198.51.100.1"), -1);
    EXPECT_EQ(text(), "neighbor's address exist on interface gigabitethernet 1/0/2");
    EXPECT_GE(add_neighbor(instance_of(100, "RED"), "192.0.2.2"), 0) << "an address of another VRF's interface";
    const ZEXconfig_iface_desc_t port = zex::test::desc_of("gigabitethernet 1/0/2");
    const int slot = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &port);
    ASSERT_GE(slot, 0);
    ZEXconfig_ip_iface_t *ip = candidate()->ip_interfaces.ifaces.element[slot];
    ZEXobject_error_description_clear(&err);
    EXPECT_LT(ZEXconfig_ip_iface_prefixes_create(&ip->static_addrs, "198.51.100.7/24", candidate(), &err), 0);
    EXPECT_NE(text().find(", it is neighbor of BGP 100 VRF RED"), std::string::npos) << text();
}

}  // namespace
