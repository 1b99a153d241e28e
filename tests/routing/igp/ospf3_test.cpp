// OSPFv3 instances, areas and virtual links: where they differ from OSPF
// (keys, prefix lists, texts, the RIPng neighbour) and that the two versions'
// lists never hold each other back.
#include <string>

#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// Version argument for the accessors and searches. The fixture helpers default to kV6, so a test
// reaches the OSPF lists only where it passes kV4.
constexpr uint32_t kV4 = 1, kV6 = 2;
// A bare JSON member without braces, spliced into an instance body. The text to its left has to be
// a std::string, because two character pointers cannot be added.
constexpr const char *kRid = R"("router-id":{"type":2,"value":"10.0.0.1"})";

// The helpers find nodes by name on each call and hand out pointers into the candidate's own
// lists, so a test can write a field directly and skip the attribute checks, or go through set()
// and run them.
class Ospf3Test : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_ospfs_t *ospfs(uint32_t v = kV6) { return ZEXconfig_routing_ospfs_of(candidate(), v); }
    ZEXconfig_routing_ospf_areas_t *areas(uint32_t v = kV6) { return ZEXconfig_routing_ospf_areas_of(candidate(), v); }
    ZEXconfig_routing_ospf_vlinks_t *vlinks(uint32_t v = kV6) { return ZEXconfig_routing_ospf_vlinks_of(candidate(), v); }
    // The version picks the list and is also passed to the search, so both must agree. A negative
    // index becomes nullptr, which the tests use to show that a reset has removed the entry.
    ZEXconfig_routing_ospf_t *instance(const char *name, uint32_t v = kV6) {
        const int i = ZEXconfig_routing_common_ospfs_search_ospf(ospfs(v), name, candidate(), v);
        return i < 0 ? nullptr : &ospfs(v)->element[i];
    }
    ZEXconfig_routing_ospf_area_t *area(const char *name, uint32_t v = kV6) {
        const int i = ZEXconfig_routing_common_ospf_areas_search_area(areas(v), name, candidate(), v);
        return i < 0 ? nullptr : &areas(v)->element[i];
    }
    int set(void *node, const char *key, const char *value) {
        // Cleared before the call so that a text compared afterwards cannot be left over from an
        // earlier failure. check() and the reset helpers do the same; tests that call the library
        // directly must clear it themselves.
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // Validates the whole routing tree of the candidate, not just OSPFv3, so whatever a test loads
    // for OSPF or RIP has to be valid as well before 0 can be expected.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
    int reset_instance(ZEXconfig_routing_ospf_t *o) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_routing_ipv6_ospf_default(o, candidate(), &err);
    }
    int reset_area(ZEXconfig_routing_ospf_area_t *a) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_routing_ipv6_ospf_area_default(a, candidate(), &err, 0);
    }
    ZEXconfig_ip_iface_t *iface(const char *name) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        // The interface list holds pointers, so the element itself is returned, not its address as
        // in instance() and area().
        return i < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[i];
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with whatever was loaded.
    void load_json(const std::string &json) { ASSERT_EQ(load(candidate(), json), 0) << captured(); }
    // A later load adds to the candidate and does not replace it: ResetGuardsOfTheInstance loads
    // RIP separately and still finds the OSPF 5 from its first load.
    void load_routing(const std::string &json) { load_json("{\"routing\":" + json + "}"); }
};

TEST_F(Ospf3Test, InitialValuesKeysAndTypes) {
    EXPECT_EQ(ospfs()->hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospfs));
    // Nothing has been loaded yet, so unused slots must already carry their type and defaults.
    // Element 3 shows that this is not done for the first slot alone.
    EXPECT_EQ(ospfs()->element[3].hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospf));
    EXPECT_EQ(ospfs()->element[3].maximum_paths, 16);
    // -1 lies outside the 1-255 that setting a preference accepts, so it cannot be confused with a
    // configured value.
    EXPECT_EQ(ospfs()->element[3].preference, -1);
    EXPECT_EQ(ospfs()->element[3].summaries.hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospf_summaries));
    EXPECT_EQ(areas()->element[0].hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospf_area));
    EXPECT_EQ(areas()->element[0].def_route_cost, 1000);
    EXPECT_EQ(vlinks()->element[0].hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospf_vlink));
    EXPECT_EQ(vlinks()->element[0].instance, -1);
    EXPECT_EQ(vlinks()->element[0].hello_interval, 10);
    // The OSPFv3 restart time has its own key, and there is no opaque-lsa-disable.
    load_routing(R"({"ipv6_ospfs":{"ospf 2":{"graceful-restart":true,"raceful-restart-time":90}},
        "ospfs":{"ospf 2":{"graceful-restart-time":30}}})");
    // Both lists hold an "ospf 2" with different times, 90 and 30, so a value written to or read
    // from the wrong list would show.
    EXPECT_EQ(instance("ospf 2")->graceful_restart_time, 90);
    EXPECT_EQ(instance("ospf 2", kV4)->graceful_restart_time, 30);
    const std::string saved = save(candidate());
    EXPECT_NE(saved.find(R"("raceful-restart-time":90)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("graceful-restart-time":30)"), std::string::npos) << saved;
    EXPECT_NE(load(candidate(), R"({"routing":{"ipv6_ospfs":{"ospf 2":{"opaque-lsa-disable":true}}}})"), 0);
    // The key that loads under "ospfs" has to be refused under "ipv6_ospfs".
    EXPECT_NE(load(candidate(), R"({"routing":{"ipv6_ospfs":{"ospf 2":{"graceful-restart-time":1}}}})"), 0);
}

TEST_F(Ospf3Test, AttributeChecksWithTheirTexts) {
    // The two families are loaded unevenly on purpose: V4 is only an IPv4 list, V6 only an IPv6
    // one, and area 4 is enabled only for OSPF. A lookup in the wrong family would turn a refusal
    // into a success or the reverse.
    load_routing(R"({"pls":{"V4":{}},"ipv6-pls":{"V6":{}},"ipv6_ospfs":{"ospf 4":{}},
        "ipv6_ospf_areas":{"area 4 0.0.0.0":{}},"ospf_areas":{"area 4 0.0.0.0":{"enable":true}}})");
    ZEXconfig_routing_ospf_t *o = instance("ospf 4");
    ASSERT_NE(o, nullptr);
    struct Case {
        // A null text marks a value that must be accepted; otherwise set() must return -1 with
        // exactly this text.
        const char *key, *value, *text;
    } const cases[] = {
        {"enable", "true", "check process 'OSPFv3 4': configure and enable area first"},
        {"preference", "0", "check 'OSPFv3 4': 'preference' should be in the range of 1-255"},
        {"maximum-paths", "33", "check 'OSPFv3 4': 'maximum-paths' should be in the range of 1-32"},
        {"reference-bandwidth", "0", "check 'OSPFv3 4': reference bandwidth must be in range 1-100000000K"},
        {"in_route_map", "NONE", "check 'OSPFv3 4': specified route-map 'NONE' does not exist"},
        {"in_pl", "V4", "check process 'OSPF 4': specified IPv6 prefix-list 'V4' does not exist"},
        {"out_pl", "V6", nullptr},
        {"graceful-restart", "true", nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(set(o, c.key, c.value), c.text ? -1 : 0) << c.key << ": " << text();
        if (c.text) {
            EXPECT_EQ(text(), c.text);
        }
    }
    // With the OSPFv3 area enabled, the same "enable" that failed as the first case goes through.
    ASSERT_EQ(set(area("area 4 0.0.0.0"), "enable", "true"), 0) << text();
    EXPECT_EQ(set(o, "enable", "true"), 0) << text();
}

TEST_F(Ospf3Test, ValidationUsesTheIpv6Neighbours) {
    // The load accepts "in_pl":"V4" although no IPv6 list has that name; the reference is resolved
    // only by check(). Through set() the same name is refused at once.
    load_routing(std::string(R"({"pls":{"V4":{}},"ipv6_ospf_areas":{"area 1 0.0.0.0":{"enable":true}},
        "ipv6_ospfs":{"ospf 1":{"enable":true,)") + kRid + R"(,"in_pl":"V4"}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPFv3 1: specified prefix-list 'V4' does not exist");
    // An empty name counts as no prefix list, so the rest of the configuration is shown to be
    // valid before the next fault is introduced.
    instance("ospf 1")->in_pl[0] = 0;
    EXPECT_EQ(check(), 0) << text();
    // RIP redistributes into OSPFv3 only while RIPng runs; RIP's state does not count.
    instance("ospf 1")->redist_rip.redist = 1;
    ZEXconfig_routing_rip_of(candidate(), kV4)->enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPFv3 '1': redistribution of a non-existent process 'RIPng'");
    ZEXconfig_routing_rip_of(candidate(), kV4)->enable = 0;
    ZEXconfig_routing_rip_of(candidate(), kV6)->enable = 1;
    EXPECT_EQ(check(), 0) << text();
    // OSPF 7 gets an area and a router-id so that it is valid by itself. The reference from OSPFv3
    // 1 is looked up among the OSPFv3 instances, where there is no 7.
    load_routing(std::string(R"({"ospf_areas":{"area 7 0.0.0.0":{"enable":true}},"ospfs":{"ospf 7":{"enable":true,)") + kRid +
                 R"(}},"ipv6_ospfs":{"ospf 1":{"redist_ospfs":{"ospf 7":{}}}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check OSPFv3 1: redistribution of a non-existent process 'OSPFv3 7'");
}

TEST_F(Ospf3Test, RouterIdChangeWarnsWithTheIpv6Command) {
    load_routing(std::string(R"({"ipv6_ospf_areas":{"area 5 0.0.0.0":{"enable":true}},"ipv6_ospfs":{"ospf 5":{"enable":true,)") +
                 kRid + "}}}");
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    // The text form gives the type first and then the value, matching the two members in kRid.
    ASSERT_EQ(set(instance("ospf 5"), "router-id", "2 10.0.0.2"), 0) << text();
    SYSLOG_flags_reset(1, 1);
    ZEXlog_capture_clear();
    // The change only warns: validation still returns 0, and the message is found in the captured
    // log, not in the error text.
    EXPECT_EQ(check(), 0) << text();
    EXPECT_NE(captured().find("WARNING!!! 'OSPFv3 5': Change of router-id will be applied after execution of 'clear ipv6 ospf 5' "
                              "command."),
              std::string::npos)
        << captured();
}

TEST_F(Ospf3Test, ResetGuardsOfTheInstance) {
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{}}},
        "ip-interfaces":{"ifaces":{"loopback 1":{"ospf":{"instance":5},"ipv6-ospf":{}}}},
        "routing":{"ospfs":{"ospf 5":{}},"ipv6_ospfs":{"ospf 5":{},"ospf 6":{}},
                   "ipv6_rip":{"redist_ospfs":{"ospf 5":{}}}}})");
    // RIPng redistributes OSPFv3 5, whatever its own state; OSPF 5 and the
    // interface running OSPF 5 do not hold OSPFv3 5.
    EXPECT_EQ(reset_instance(instance("ospf 5")), -1);
    EXPECT_EQ(text(), "Process 'OSPF 5' is used for redistribution in process RIP");
    // Clearing the flags drops the redistribution entry in place, which lifts the first hold so
    // that the interface hold can be tested alone.
    ZEXconfig_routing_rip_of(candidate(), kV6)->redist_ospfs.element[0].hdr.obj_flags = 0;
    ZEXconfig_ip_iface_t *ip = iface("loopback 1");
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->instance = 5;
    EXPECT_EQ(reset_instance(instance("ospf 5")), -1);
    EXPECT_EQ(text(), "Process 'OSPFv3 5' is used in interface loopback 1");
    // Instance 0 means that the interface runs no OSPFv3, so nothing holds the process any longer.
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->instance = 0;
    EXPECT_EQ(reset_instance(instance("ospf 5")), 0) << text();
    EXPECT_EQ(instance("ospf 5"), nullptr);
    EXPECT_NE(instance("ospf 5", kV4), nullptr);
    // OSPF's reset is held by RIP now that RIP is built.
    load_routing(R"({"rip":{"redist_ospfs":{"ospf 5":{}}}})");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ospf_default(instance("ospf 5", kV4), candidate(), &err), -1);
    EXPECT_EQ(text(), "Process 'OSPF 5' is used for redistribution in process RIP");
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospf_default(instance("ospf 5", kV4), candidate(), &err), -1) << "an OSPF node";
    // "ospf 6" was loaded second and keeps index 1 after "ospf 5" is reset: the list is not
    // compacted. Id 0 matches nothing, even with slot 0 free.
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id(ospfs(), 6), 1);
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id(ospfs(), 0), -1);
}

TEST_F(Ospf3Test, AreasAndVirtualLinks) {
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{}}},"ip-interfaces":{"ifaces":{"loopback 1":{}}},
        "routing":{"ipv6_ospfs":{"ospf 1":{}},"ospfs":{"ospf 1":{}},
        "ospf_areas":{"area 1 0.0.0.1":{"enable":true}},
        "ipv6_ospf_areas":{"area 1 0.0.0.0":{"enable":true},"area 1 0.0.0.1":{"enable":true}},
        "ipv6_ospf_vlinks":{"virtual-link 1 0.0.0.1 10.0.0.9 0":{"enable":true}}}})");
    ASSERT_NE(area("area 1 0.0.0.0"), nullptr);
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospf_vlinks_search(vlinks(), "virtual-link 1 0.0.0.1 10.0.0.9 0", candidate()), 0);
    // Two enabled areas and a link through one: the other cannot go off.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_ipv6_ospf_area_enable(candidate(), area("area 1 0.0.0.0"), nullptr, 0, &err), -1);
    EXPECT_EQ(text(), "'area 0.0.0.0' of process 'OSPFv3 1' is need for virtual links");
    // The OSPFv3 interface settings hold the area; the OSPF ones do not.
    ZEXconfig_ip_iface_t *ip = iface("loopback 1");
    ZEXconfig_ip_iface_ospf_t *v2 = const_cast<ZEXconfig_ip_iface_ospf_t *>(ZEXconfig_ip_iface_ospf_of_const(ip));
    v2->instance = 1;
    v2->area = 1;
    EXPECT_EQ(reset_area(area("area 1 0.0.0.1")), 0) << text();
    EXPECT_FALSE(vlinks()->element[0].hdr.obj_flags & ZEXobject_flag_active) << "the link through the area goes with it";
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->instance = 1;
    EXPECT_EQ(reset_area(area("area 1 0.0.0.0")), -1);
    EXPECT_EQ(text(), "'area 0.0.0.0' of process 'OSPFv3 1' is used in interface loopback 1");
    EXPECT_NE(area("area 1 0.0.0.1", kV4), nullptr) << "the OSPF area of the same name stays";
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospf_area_default(area("area 1 0.0.0.1", kV4), candidate(), &err, 0), -1);
}

TEST_F(Ospf3Test, VirtualLinkNeedsTwoAreasAndAreaValidation) {
    // Two faults are loaded together: a link with only one area, and redistribution of connected
    // routes, which makes the router an ASBR and matters once the area becomes a stub.
    load_routing(std::string(R"({"ipv6_ospfs":{"ospf 2":{"enable":true,)") + kRid + R"(,"redist_connected":{"redist":true}}},
        "ipv6_ospf_areas":{"area 2 0.0.0.1":{"enable":true}},
        "ipv6_ospf_vlinks":{"virtual-link 2 0.0.0.1 10.0.0.9 0":{"enable":true}}})");
    // The step lines are debug messages, so the module's flag must be on before check() runs, and
    // the capture is emptied so that it holds this run only.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    ZEXlog_capture_clear();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "Virtual link cannot be created on single area OSPF process");
    // Each failed step names itself with the OSPFv3 function's name.
    std::string steps;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        if (const std::string line = ZEXlog_capture_line(i); line.ends_with(" failed")) steps += line + "\n";
    // The innermost step comes first: the link check fails inside the area check, which then fails
    // inside the instance check.
    EXPECT_EQ(steps, "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_routing_ipv6_ospf_area> ZEXconfig_check_routing_ipv6_ospf_vlinks failed\n"
                     "%ZEX_CONFIG-D-DBG: <ZEXconfig_check_routing_ipv6_ospfs> ZEXconfig_check_routing_ipv6_ospf_areas failed\n");
    // The link is switched off so that validation gets past the single-area error and reaches the
    // stub check.
    vlinks()->element[0].enable = 0;
    area("area 2 0.0.0.1")->area_type = ZEXconfig_routing_ospf_area_stub;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'OSPFv3 2': ASBR router cannot be in stub area");
}

TEST_F(Ospf3Test, AreaOfAMissingInstanceIsReset) {
    // Neither version has a process 9, so the reset has to work without finding the instance that
    // the area name refers to.
    load_routing(R"({"ipv6_ospf_areas":{"area 9 0.0.0.3":{}},"ospf_areas":{"area 9 0.0.0.3":{}}})");
    EXPECT_EQ(reset_area(area("area 9 0.0.0.3")), 0) << text();
    EXPECT_EQ(area("area 9 0.0.0.3"), nullptr);
}

TEST_F(Ospf3Test, VrfGuardAndRoundTrip) {
    load_json(R"({"vrfs":{"red":{}},"routing":{"ipv6_ospfs":{"ospf 3 vrf red":{}}}})");
    ZEXconfig_vrf_user_t user{};
    // One user is found and its process number is stored in the struct; the area query returns 0
    // because no areas are loaded.
    EXPECT_EQ(ZEXconfig_vrf_users_ipv6_ospfs(candidate(), "red", &user), 1);
    EXPECT_EQ(user.number, 3);
    EXPECT_EQ(ZEXconfig_vrf_users_ipv6_ospf_areas(candidate(), "red", &user), 0);
    // Empties the candidate so that the VRF and process 3 take no part in the round trip.
    zex::test::reset_root(candidate());
    // The link gets the two enabled areas it needs, and its hello interval of 20 differs from the
    // default of 10.
    const std::string saved = round_trip(std::string(R"({"ipv6_ospfs":{"ospf 1":{"enable":true,)") + kRid +
                                         R"(,"networks":{"network 2001:db8::/32":{}}}},
        "ipv6_ospf_areas":{"area 1 0.0.0.0":{"enable":true},"area 1 0.0.0.1":{"enable":true,"area_type":"nssa"}},
        "ipv6_ospf_vlinks":{"virtual-link 1 0.0.0.1 10.0.0.9 0":{"enable":true,"hello-interval":20}}})");
    EXPECT_NE(saved.find(R"("virtual-link 1 0.0.0.1 10.0.0.9 0":{)"), std::string::npos) << saved;
}

}  // namespace
