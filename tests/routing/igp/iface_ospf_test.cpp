// The OSPF and OSPFv3 settings of an IP interface: the attribute checks as a
// command line sets them, the port-mode rule, the checks the IP interface
// validation runs, the reset, and the other areas that read the nodes.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/routing_igp.h"

namespace {

using zex::test::captured;

// Drives the OSPF and OSPFv3 nodes of four IP interfaces with text values, direct check calls and
// whole-interface validation, and compares return codes and refusal texts. SetUp loads the same
// candidate for each test; ip, ospf and ospf6 find nodes inside it, and set and expect_set change
// them through the attribute layer. State builds up within a test: an instance must be accepted
// before an area, and a key chain before the md5 algorithm, so the order of steps is part of what
// is checked. Some steps write fields directly to reach a state that the setters refuse.
constexpr const char *kKeyString =
    R"({"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";

class IfaceOspfTest : public zex::test::RoutingFixture {
protected:
    // The base SetUp clears err and prepares the block fixture, so it has to run before the
    // candidate is loaded.
    void SetUp() override {
        RoutingFixture::SetUp();
        const std::string json = std::string(R"({"vrfs":{"red":{}},
            "interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"red"},"gigabitethernet 1/0/3":{"port-mode":"switchport"}}},
            "tracking":{"tracks":{"track 5":{"enable":true}}},
            "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true},"gigabitethernet 1/0/2":{},
                                        "gigabitethernet 1/0/3":{},"loopback 1":{}}},
            "routing":{"key-chains":{"kc":{"md5-keys":{"key 1":{"key-string":)") +
                                 kKeyString + R"(}}},"empty":{"md5-keys":{"key 1":{}}}},
                       "ospfs":{"ospf 1":{},"ospf 2 vrf red":{}},
                       "ospf_areas":{"area 1 0.0.0.0":{},"area 2 0.0.0.1 vrf red":{},"area 1 0.0.0.7 vrf red":{}},
                       "ipv6_ospfs":{}}})";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-loaded candidate.
        ASSERT_EQ(load(candidate(), json), 0) << captured();
    }
    // Parses the name and looks the interface up by its descriptor. The result points into the
    // candidate, so a write through it changes the configuration under test. An unknown name
    // records a failure and gives nullptr, which the tests do not test for: use names that SetUp
    // loads.
    ZEXconfig_ip_iface_t *ip(const char *name) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        EXPECT_GE(i, 0) << name;
        return i < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[i];
    }
    ZEXconfig_ip_iface_ospf_t *ospf(const char *name) { return ZEXconfig_ip_iface_ospf_of(ip(name)); }
    ZEXconfig_ip_iface_ipv6_ospf_t *ospf6(const char *name) { return ZEXconfig_ip_iface_ipv6_ospf_of(ip(name)); }
    // Clearing err first keeps the refusal of an earlier step from being read as the answer to
    // this one. The candidate goes along as the root, where the checks look up processes, areas,
    // tracks and key chains.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // A null refusal means the value must be accepted, and it then stays in the node for the steps
    // that follow. Otherwise the call must give -1 and the whole text must match, not just a part
    // of it.
    void expect_set(void *node, const char *key, const char *value, const char *refusal) {
        const int rc = set(node, key, value);
        if (!refusal) {
            EXPECT_EQ(rc, 0) << key << "=" << value << ": " << text();
            return;
        }
        EXPECT_EQ(rc, -1) << key << "=" << value;
        EXPECT_EQ(text(), refusal) << key << "=" << value;
    }
};

TEST_F(IfaceOspfTest, InitialValuesAndReset) {
    ZEXconfig_ip_iface_ospf_t *o = ospf("gigabitethernet 1/0/1");
    EXPECT_EQ(o->hdr.type, static_cast<uint32_t>(ZEXconfig_type__ip_iface_ospf));
    EXPECT_EQ(o->network_type, 1u);
    EXPECT_EQ(o->priority, 128u);
    // All bits set stands for no track; CostTrackNamesAnExistingTrack shows that the check accepts
    // it without a lookup.
    EXPECT_EQ(o->cost_track, 0xFFFFFFFFu);
    EXPECT_EQ(o->bandwidth.unit, 3u);
    // Three intervals are checked in one sum: hello 10, retransmit 5 and dead 40 give 10 + 500 +
    // 400000 = 400510.
    EXPECT_EQ(o->hello_interval + o->retransmit_interval * 100 + o->dead_interval * 10000, 10u + 500u + 400000u);
    EXPECT_EQ(o->wait_interval, 40u);
    EXPECT_EQ(o->poll_interval, 120u);
    // Moves fields away from their initial values, and marks a neighbor active, so that the reset
    // has something visible to undo.
    o->priority = 7;
    o->network_type = 5;
    o->cost_track = 5;
    o->neighbors.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ip_iface_ospf_default(o, candidate(), &err, 0), 0);
    EXPECT_EQ(o->priority, 128u);
    EXPECT_EQ(o->network_type, 1u);
    EXPECT_EQ(o->cost_track, 0xFFFFFFFFu);
    EXPECT_FALSE(o->neighbors.element[0].hdr.obj_flags & ZEXobject_flag_active);
    // The reset puts back values but must keep the node attached to its interface.
    EXPECT_EQ(o->hdr.parent, static_cast<void *>(ip("gigabitethernet 1/0/1")));
    // Another node type is not reset.
    EXPECT_EQ(ZEXconfig_ip_iface_ospf_default(ospf6("gigabitethernet 1/0/1"), candidate(), &err, 0), -1);
    // The OSPFv3 reset takes the very node that the OSPF reset has just refused, so that refusal
    // was about the node type.
    EXPECT_EQ(ZEXconfig_ip_iface_ipv6_ospf_default(ospf6("gigabitethernet 1/0/1"), candidate(), &err, 0), 0);
}

TEST_F(IfaceOspfTest, InstanceAndAreaMustExistInTheInterfaceVrf) {
    void *g1 = ospf("gigabitethernet 1/0/1"), *g2 = ospf("gigabitethernet 1/0/2");
    // Without an instance both enable and area are refused, because the area is looked up within
    // the instance's process.
    expect_set(g1, "enable", "true", "check ip interface gigabitethernet 1/0/1: configure 'ip ospf instance' first");
    expect_set(g1, "area", "0.0.0.0", "check ip interface gigabitethernet 1/0/1 'ip ospf area': configure 'ip ospf instance' first");
    expect_set(g1, "instance", "2", "check ip interface gigabitethernet 1/0/1 'ip ospf instance': 'OSPF 2' process does not exist");
    expect_set(g1, "instance", "1", nullptr);
    // Number 1 was accepted on 1/0/1 a step earlier; here it fails because the lookup uses VRF
    // red, which holds only process 2.
    expect_set(g2, "instance", "1", "check ip interface gigabitethernet 1/0/2 'ip ospf instance': 'OSPF 1' process does not exist");
    expect_set(g2, "instance", "2", nullptr);
    // Area 0.0.0.1 is process 2's; 0.0.0.7 of red is process 1's, and 0.0.0.0 of process 1 is the global VRF's.
    const char *none = "check ip interface gigabitethernet 1/0/2 'ip ospf area': OSPF area with identifier does not exist in process 'OSPF 2'";
    expect_set(g2, "area", "0.0.0.7", none);
    expect_set(g2, "area", "0.0.0.0", none);
    expect_set(g2, "area", "0.0.0.1", nullptr);
    expect_set(g2, "enable", "true", nullptr);
    // While enabled the instance cannot go; the area always can.
    ZEXobject_error_description_clear(&err);
    // A null value of size 0 stands for the unset command, as the "no" in the refusal shows.
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_instance(candidate(), g2, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check ip interface gigabitethernet 1/0/2 'no ip ospf instance': unset 'ip ospf' first");
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_area(candidate(), g2, nullptr, 0, &err), 0);
    // Two bytes are not the size of an area id, so the value is refused for its size and no area
    // lookup answers.
    const uint16_t small = 1;
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_area(candidate(), g2, &small, sizeof small, &err), -1);
    EXPECT_EQ(text(), "check ip interface gigabitethernet 1/0/2 'ip ospf area': OSPF area ID have wrong size");
    // A value of size 0 is a programming error.
    ZEXlog_capture_clear();
    // A value with size 0 is neither a set nor an unset. The complaint goes to the log and not to
    // err, hence the cleared capture and the search in captured().
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_area(candidate(), g2, &small, 0, &err), -1);
    EXPECT_NE(captured().find("IS_EQ check failed: size"), std::string::npos) << captured();
}

TEST_F(IfaceOspfTest, Ranges) {
    // The loopback is not a switched port, so the range rules alone decide here.
    void *o = ospf("loopback 1");
    struct Case {
        const char *key, *value, *refusal;
    } const cases[] = {
        {"ttl-security-hops", "0", "check 'ip interface loopback 1' OSPF ttl security hops must be in range 1-255"},
        {"ttl-security-hops", "256", "check 'ip interface loopback 1' OSPF ttl security hops must be in range 1-255"},
        {"ttl-security-hops", "1", nullptr},
        {"ttl-security-hops", "255", nullptr},
        {"bandwidth", "0K", "check 'ip interface loopback 1' OSPF bandwidth must be in range 1-100000000K"},
        {"bandwidth", "100000001K", "check 'ip interface loopback 1' OSPF bandwidth must be in range 1-100000000K"},
        {"bandwidth", "101G", "check 'ip interface loopback 1' OSPF bandwidth must be in range 1-100000000K"},
        {"bandwidth", "1K", nullptr},
        {"bandwidth", "100000000K", nullptr},
        {"bandwidth", "100G", nullptr},
        {"network-type", "p2mp_nonbcast", nullptr},
    };
    // Each limit is tried on both sides, as with 0 and 1 or 255 and 256. Bandwidth is compared
    // after conversion to K with decimal units: 100G is exactly 100000000K and passes, 101G is
    // 101000000K and fails.
    for (const Case &c : cases) expect_set(o, c.key, c.value, c.refusal);
    void *o6 = ospf6("loopback 1");
    expect_set(o6, "ttl-security-hops", "0", "check 'ip interface loopback 1' OSPFv3 ttl security hops must be in range 1-255");
    expect_set(o6, "bandwidth", "0", "check 'ip interface loopback 1' OSPFv3 bandwidth must be in range 1-100000000K");
    ZEXlog_capture_clear();
    // An unknown name fails while the text is being parsed, and that complaint is read from the
    // log.
    EXPECT_EQ(set(o, "network-type", "ptp"), -1);
    EXPECT_NE(captured().find("unknown network type: 'ptp'"), std::string::npos) << captured();
}

TEST_F(IfaceOspfTest, RoutedSettingsStayOffSwitchedPorts) {
    ZEXconfig_ip_iface_ospf_t *o = ospf("gigabitethernet 1/0/3");
    // Process 5 does not exist, yet "instance" is refused for the port mode, so the port rule
    // comes before the process lookup.
    for (const char *key : {"priority", "cost", "hello-interval", "poll-interval", "instance"}) {
        EXPECT_EQ(set(o, key, "5"), -1) << key;
        EXPECT_NE(text().find("wrong port mode on interface gigabitethernet 1/0/3"), std::string::npos) << key << ": " << text();
    }
    // The range comes first; a value in range then meets the port rule.
    expect_set(o, "ttl-security-hops", "0", "check 'ip interface gigabitethernet 1/0/3' OSPF ttl security hops must be in range 1-255");
    EXPECT_EQ(set(o, "ttl-security-hops", "3"), -1);
    EXPECT_NE(text().find("wrong port mode"), std::string::npos) << text();
    // Unsets of plain settings pass; unsets of the instance and the key chain do not.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_ip_iface_ospf_check_attr_on_port_mode(candidate(), o, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_ttl_security_hops(candidate(), o, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_instance(candidate(), o, nullptr, 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_key_chain(candidate(), o, nullptr, 0, &err), -1);
    // Authentication makes the same unset on a routed port, where it passes; the port mode is what
    // refuses it here.
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_auth_key(candidate(), o, nullptr, 0, &err), -1);
    // OSPFv3's network type has no rule; its priority has.
    ZEXconfig_ip_iface_ipv6_ospf_t *o6 = ospf6("gigabitethernet 1/0/3");
    expect_set(o6, "network-type", "p2p", nullptr);
    EXPECT_EQ(set(o6, "priority", "1"), -1);
    // The cost track has no port rule.
    ZEXobject_error_description_clear(&err);
    // Track 5 exists, so a refusal could only come from a port rule. This check takes the
    // interface itself, not its OSPF node.
    const uint32_t track = 5;
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_cost_track(candidate(), ip("gigabitethernet 1/0/3"), &track, 4, &err), 0);
}

// The steps share one node and depend on their order: an algorithm is accepted only once the key
// it uses is in place.
TEST_F(IfaceOspfTest, Authentication) {
    void *o = ospf("gigabitethernet 1/0/1");
    expect_set(o, "authentication-algorithm", "md5", "check 'authentication key-chain': not configured");
    expect_set(o, "authentication-algorithm", "cleartext", "check 'authentication key': not configured");
    expect_set(o, "authentication-algorithm", "none", nullptr);
    expect_set(o, "authentication-key-chain", "nope", "check 'key chain': specified key chain 'nope' does not exist");
    // The chain exists, but its only key has no key string, so it counts as having no keys.
    expect_set(o, "authentication-key-chain", "empty", "check 'key chain': not configured keys for key chain empty");
    expect_set(o, "authentication-key-chain", "kc", nullptr);
    expect_set(o, "authentication-algorithm", "md5", nullptr);
    ZEXobject_error_description_clear(&err);
    // The chain cannot go while md5 uses it. The separate authentication key is not used by md5,
    // so unsetting that passes in the next step.
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_key_chain(candidate(), o, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check 'key chain': unset 'ip ospf authentication algorithm md5' first");
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_auth_key(candidate(), o, nullptr, 0, &err), 0);
    // Written directly, since the setter refuses cleartext while no key is configured. The refusal
    // that follows shows that 3 is cleartext; RoundTrip shows that md5 is 2.
    static_cast<ZEXconfig_ip_iface_ospf_t *>(o)->auth_algorithm = 3;
    EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_auth_key(candidate(), o, nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "check 'key': unset 'ip ospf authentication algorithm cleartext' first");
}

TEST_F(IfaceOspfTest, CostTrackNamesAnExistingTrack) {
    struct Case {
        uint32_t id;
        // No track, the existing track 5, and the missing track 6. The missing one comes last
        // because its text is read after the loop.
        int rc;
    } const cases[] = {{0xFFFFFFFFu, 0}, {5, 0}, {6, -1}};
    for (const Case &c : cases) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_ip_iface_ospf_cost_track(candidate(), ip("loopback 1"), &c.id, 4, &err), c.rc) << c.id;
        EXPECT_EQ(ZEXconfig_check_ip_iface_ipv6_ospf_cost_track(candidate(), ip("loopback 1"), &c.id, 4, &err), c.rc) << c.id;
    }
    // The loop calls the OSPFv3 check second, so err holds its wording and not that of the OSPF
    // check.
    EXPECT_EQ(text(), "check 'OSPFv3 cost': 'track 6' does not exist");
    // The IP interface list check runs it on every interface.
    ospf("loopback 1")->cost_track = 6;
    ZEXobject_error_description_clear(&err);
    // The direct write got past the attribute check, and the test never enables the node, so the
    // list check looks at the track even without an enabled OSPF.
    EXPECT_NE(ZEXconfig_check_ip_ifaces(cfgs(), &candidate()->ip_interfaces.ifaces, &err), 0);
    EXPECT_NE(text().find("check 'OSPF cost': 'track 6' does not exist"), std::string::npos) << text();
}

TEST_F(IfaceOspfTest, Ospf3EnableNeedsIpv6) {
    ZEXconfig_ip_iface_ipv6_ospf_t *o = ospf6("gigabitethernet 1/0/2");
    // Neither IPv6 nor an instance is configured on 1/0/2; IPv6 is asked for first. On 1/0/1,
    // which has IPv6, the same command gets as far as the missing instance.
    expect_set(o, "enable", "true", "check IP interface gigabitethernet 1/0/2: can't enable OSPFv3. IPv6 disabled");
    o = ospf6("gigabitethernet 1/0/1");
    expect_set(o, "enable", "true", "check IP interface gigabitethernet 1/0/1: configure 'ipv6 ospf instance' first");
    // OSPF process 1 and its area do not make an OSPFv3 one.
    expect_set(o, "instance", "1", "check ip interface gigabitethernet 1/0/1 'ipv6 ospf instance': 'OSPF 1' process does not exist");
    // No OSPFv3 process exists that the setter could accept, so the instance is written directly
    // to let the area check reach its own lookup.
    o->instance = 1;
    expect_set(o, "area", "0.0.0.0",
               "check ip interface gigabitethernet 1/0/1 'ipv6 ospf area': OSPFv3 area with identifier does not exist in process 'OSPF 1'");
}

// The validation of an interface runs the enable check of an enabled node.
TEST_F(IfaceOspfTest, InterfaceValidationRunsTheEnableCheck) {
    ZEXconfig_ip_iface_ospf_t *o = ospf("gigabitethernet 1/0/1");
    o->enable = 1;
    o->instance = 1;
    ZEXconfig_dot_decimal_t area;
    ASSERT_EQ(ZEXconfig_dot_decimal_parse("0.0.0.9", &area), 0);
    memcpy(&o->area, &area, sizeof area);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), ip("gigabitethernet 1/0/1"), &err), -1);
    EXPECT_EQ(text(),
              "check ip interface gigabitethernet 1/0/1 'ip ospf area': OSPF area with identifier does not exist in process 'OSPF 1'");
    // Only the area changes, to one that process 1 has, and the same validation then passes.
    ASSERT_EQ(ZEXconfig_dot_decimal_parse("0.0.0.0", &area), 0);
    memcpy(&o->area, &area, sizeof area);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_iface(cfgs(), ip("gigabitethernet 1/0/1"), &err), 0) << text();
}

// The other areas that read the nodes: the IP interfaces' IPv6 switch and
// name filters, the OSPF instance and area guards, the key-chain guard.
TEST_F(IfaceOspfTest, ReadersSeeTheNodes) {
    ZEXconfig_ip_iface_t *g1 = ip("gigabitethernet 1/0/1");
    ZEXconfig_ip_iface_ospf_t *o = ospf("gigabitethernet 1/0/1");
    // These use ASSERT because the guards below answer only if the interface really names the
    // process, the area and the key chain.
    ASSERT_EQ(set(o, "instance", "1"), 0) << text();
    ASSERT_EQ(set(o, "area", "0.0.0.0"), 0) << text();
    ASSERT_EQ(set(o, "authentication-key-chain", "kc"), 0) << text();
    ASSERT_EQ(set(o, "enable", "true"), 0) << text();
    // Process 4 does not exist, so both fields are written directly; the readers below only look
    // at what the node holds.
    ospf6("gigabitethernet 1/0/1")->enable = 1;
    ospf6("gigabitethernet 1/0/1")->instance = 4;
    // The second argument picks the protocol, 1 for OSPF and 2 for OSPFv3. An interface without an
    // instance answers 0.
    EXPECT_EQ(ZEXconfig_ip_iface_common_ospf_process(g1, 1), 1u);
    EXPECT_EQ(ZEXconfig_ip_iface_common_ospf_process(g1, 2), 4u);
    EXPECT_EQ(ZEXconfig_ip_iface_common_ospf_process(ip("loopback 1"), 1), 0u);

    // The reverse of the enable check: IPv6 cannot be switched off under an enabled OSPFv3.
    EXPECT_EQ(set(g1, "ipv6-enable", "false"), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/1: can't disable IPv6. OSPFv3 enabled");

    ZEXconfig_ip_ifaces_filter_t f{};
    ASSERT_EQ(ZEXconfig_ip_ifaces_filter_init(&f, "ospf-ipv4"), 0);
    // 0 means the interface stays in the listing, anything else that it is left out.
    EXPECT_EQ(ZEXconfig_ip_ifaces_filter_is_filtered_object(&f, g1), 0);
    EXPECT_NE(ZEXconfig_ip_ifaces_filter_is_filtered_object(&f, ip("loopback 1")), 0);

    ZEXconfig_routing_ospfs_t *ospfs = ZEXconfig_routing_ospfs_of(candidate(), 1);
    ZEXobject_error_description_clear(&err);
    // A process can be reset only when no interface names it; the area and the key chain further
    // down are held by the same node.
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&ospfs->element[ZEXconfig_routing_ospfs_search(ospfs, "ospf 1", candidate())], candidate(),
                                             &err),
              -1);
    EXPECT_EQ(text(), "Process 'OSPF 1' is used in interface gigabitethernet 1/0/1");
    ZEXconfig_routing_ospf_areas_t *areas = ZEXconfig_routing_ospf_areas_of(candidate(), 1);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ospf_area_default(&areas->element[ZEXconfig_routing_ospf_areas_search(areas, "area 1 0.0.0.0", candidate())],
                                                  candidate(), &err, 0),
              -1);
    EXPECT_EQ(text(), "'area 0.0.0.0' of process 'OSPF 1' is used in interface gigabitethernet 1/0/1");

    ZEXconfig_routing_key_chains_t &chains = candidate()->routing.key_chains;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&chains.element[ZEXconfig_routing_key_chains_search(&chains, "kc", candidate())],
                                                  candidate(), &err, 0),
              -1);
    EXPECT_NE(text().find("OSPF 1"), std::string::npos) << text();
}

TEST_F(IfaceOspfTest, RoundTrip) {
    ZEXconfig_ip_iface_ospf_t *o = ospf("gigabitethernet 1/0/1");
    // The order follows the checks: instance before area, key chain before algorithm, enable last.
    // Only the first pair spells out its type, and the others take it over.
    for (const auto &[key, value] : {std::pair{"instance", "1"}, {"area", "0.0.0.0"}, {"cost", "20"}, {"bandwidth", "1000K"},
                                     {"authentication-key-chain", "kc"}, {"authentication-algorithm", "md5"}, {"enable", "true"}})
        ASSERT_EQ(set(o, key, value), 0) << key << ": " << text();
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    // The interface is searched for again in the running root by its descriptor, so the test does
    // not rely on both roots using the same position.
    const ZEXconfig_ip_iface_ospf_t *r = ZEXconfig_ip_iface_ospf_of_const(running()->ip_interfaces.ifaces.element[
        ZEXconfig_ip_iface_search_by_desc(&running()->ip_interfaces, &ip("gigabitethernet 1/0/1")->desc)]);
    EXPECT_EQ(r->cost, 20u);
    EXPECT_EQ(r->auth_algorithm, 2u);
    EXPECT_STREQ(r->auth_key_chain, "kc");
    // The bandwidth keeps its unit in the node, and the conversion answers in K.
    EXPECT_EQ(ZEXconfig_bandwidth_to_int(&r->bandwidth), 1000u);
}

}  // namespace
