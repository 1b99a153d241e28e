// IS-IS: the instance list with its names, limits and reset guards, the
// network entity titles and levels, the validation the routing area runs,
// the per-interface settings with the checks the IP interface validation
// runs, and the other areas' guards that now see IS-IS.
#include <string>

#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::reset_root;

// Tests IS-IS through its instance list and reset guards, through the check of the whole routing
// node, and through the settings of IP interfaces. load_base builds the common candidate and
// splices in extra JSON; isis, ip and node then find the objects that a test changes. A setter
// checks one value at once, while a load accepts references that only check or check_iface refuse
// later, which is how the validation tables get their bad configurations. set, check, check_iface
// and reset clear the shared err first. A load adds to the candidate, so tables that need a fresh
// start reset the root.
constexpr const char *kKey = R"({"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"})";
// The title of both loaded instances. Titles added to an instance must repeat its system id,
// 1921.6800.1001, but may differ in the area 49.0001.
constexpr const char *kNet = "49.0001.1921.6800.1001.00";

class IsisTest : public zex::test::RoutingFixture {
protected:
    // Interfaces in the global VRF and in VRF red, a usable key chain, an
    // instance 1 with a NET in each VRF, and the text of `routing` after them.
    void load_base(const std::string &routing = "", const std::string &ifaces = "") {
        // The two arguments are spliced differently: `routing` gets its comma here, while `ifaces`
        // must bring its own leading comma. Port 1/0/2 is the interface in red; 1/0/1 and the
        // loopback stay in the global VRF.
        const std::string json = std::string(R"({"vrfs":{"red":{}},
            "interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"red"}}},
            "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{},"gigabitethernet 1/0/2":{},"loopback 1":{})") +
                                 ifaces + R"(}},
            "routing":{"key-chains":{"kc":{"md5-keys":{"key 1":{"key-string":)" + kKey +
                                 R"(}}},"empty":{"md5-keys":{"key 1":{}}}},
                       "isises":{"isis 1":{"nets":{")" + kNet + R"(":{}}},"isis 1 vrf red":{"nets":{")" + kNet +
                                 R"(":{}}}})" + (routing.empty() ? "" : "," + routing) + "}}";
        ASSERT_EQ(load(candidate(), json), 0) << captured() << json;
    }
    ZEXconfig_routing_isises_t *isises() { return ZEXconfig_routing_isises_of(candidate()); }
    // Adds the routing members to what the candidate holds.
    void add(const std::string &routing) {
        // Naming an existing instance again updates it: OtherAreasSeeTheInstances first adds "isis
        // 8" and later enables it with a second call.
        ASSERT_EQ(load(candidate(), "{\"routing\":{" + routing + "}}"), 0) << captured() << routing;
    }
    // The result is the slot inside the candidate's list and not a copy, so it can be written
    // through and compared by address. An unknown name gives nullptr.
    ZEXconfig_routing_isis_t *isis(const char *name) {
        const int i = ZEXconfig_routing_isises_search(isises(), name, candidate());
        return i < 0 ? nullptr : &isises()->element[i];
    }
    // Gives nullptr for an interface that the candidate lacks. Most tests use the result directly,
    // so load the interface first.
    ZEXconfig_ip_iface_t *ip(const char *name) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        return i < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[i];
    }
    ZEXconfig_ip_iface_isis_t *node(const char *name) { return ZEXconfig_ip_iface_isis_of(ip(name)); }
    // Works on instances, levels and interface nodes alike, as the attribute layer gets the node
    // as a plain pointer. An accepted value stays for the next step.
    int set(void *n, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), n, key, value, &err, nullptr);
    }
    // Runs the validation of the complete routing node, not only that of IS-IS, so the rest of the
    // loaded routing has to be valid as well.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
    int check_iface(const char *name) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_ip_iface(cfgs(), ip(name), &err);
    }
    // A step's answer: 0, or -1 with exactly the refusal.
    void expect(int rc, const char *refusal) {
        if (!refusal) {
            EXPECT_EQ(rc, 0) << text();
            return;
        }
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(text(), refusal);
    }
    // A successful reset removes the instance and gives its slot back to the list.
    int reset(ZEXconfig_routing_isis_t *i) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_routing_isis_default(i, candidate(), &err);
    }
    // A filter of "all" lists every VRF, null the global one, and a name that VRF. The called
    // function allocates the buffer and this helper frees it; `used` is the length of the text,
    // and a null buffer becomes an empty string.
    std::string names(const char *filter) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_routing_isises_names_get(candidate(), isises(), filter, &buf, &size, &used), 0);
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    }
};

TEST_F(IsisTest, InitialValuesNamesAndTheFullList) {
    load_base();
    // Both instances have number 1, so the VRF in the name is what keeps them apart.
    ZEXconfig_routing_isis_t *g = isis("isis 1"), *r = isis("isis 1 vrf red");
    ASSERT_TRUE(g && r);
    EXPECT_NE(g, r) << "one number in two VRFs is two instances";
    EXPECT_STREQ(ZEXconfig_routing_isis_name_get(r), "isis 1 vrf red");
    EXPECT_EQ(g->hdr.type, 278u);
    EXPECT_EQ(g->enable, 0);
    EXPECT_EQ(g->is_type, 3u);
    EXPECT_EQ(g->hostname_dynamic, 1);
    EXPECT_EQ(g->ip_reach, 1);
    EXPECT_EQ(g->ipv6_reach, 0);
    EXPECT_EQ(g->preference, -1);
    EXPECT_EQ(g->area_auth_algorithm, 1u);
    EXPECT_EQ(g->domain_auth_algorithm, 1u);
    // The red instance is used so that the VRF copied into each level is not empty. The level
    // number is the index plus one.
    for (int l = 0; l < 2; ++l) {
        const ZEXconfig_routing_isis_lvl_t &lvl = r->lvls.element[l];
        EXPECT_EQ(lvl.level, l + 1);
        EXPECT_EQ(lvl.process, 1u) << "the level knows its instance";
        EXPECT_STREQ(lvl.vrf, "red");
        EXPECT_EQ(lvl.metric_style, 1u);
        EXPECT_EQ(lvl.lsp_refresh_interval_min, 30);
        EXPECT_EQ(lvl.lsp_refresh_interval_max, 900);
        EXPECT_EQ(lvl.max_lsp_lifetime, 1200);
        EXPECT_EQ(lvl.spf_timeout, 5000);
    }
    // Each number is followed by a space, and the VRF is not part of the text, so the two
    // instances show as "1 1 ".
    EXPECT_EQ(names("all"), "1 1 ");
    EXPECT_EQ(names(nullptr), "1 ");
    EXPECT_EQ(names("red"), "1 ");
    for (const char *bad : {"isis 0", "isis 65536", "isis -1", "ospf 1"})
        EXPECT_EQ(ZEXconfig_routing_isises_search(isises(), bad, candidate()), -1) << bad;

    // The list holds 64 instances; a reset frees the lowest slot for the next.
    for (int n = 2; n <= 63; ++n) ASSERT_GE(ZEXconfig_routing_isises_create(isises(), "isis 9", candidate(), &err), 0) << n;
    // Two loaded instances and 62 created ones fill the 64 slots. The creations all use the name
    // "isis 9", so create does not look for a duplicate; a caller that wants one instance per name
    // has to search first.
    EXPECT_EQ(ZEXconfig_routing_isises_create(isises(), "isis 9", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of ISIS instances: 64, delete some first");
    EXPECT_EQ(ZEXconfig_routing_isises_create(isises(), "isis 0", candidate(), &err), -1) << "a bad name takes no slot";
    // The slot number is the distance from the start of the list, taken before the reset while g
    // still names the instance.
    const int slot = static_cast<int>(g - isises()->element);
    // Leaves a changed value behind, so the test can see that the next user of the slot does not
    // inherit it.
    g->enable = 1;
    EXPECT_EQ(reset(g), 0) << text();
    // alloc only names the free slot and does not take it: create gets the same one right after.
    EXPECT_EQ(ZEXconfig_routing_isises_alloc(isises(), "isis 5", candidate()), slot);
    EXPECT_EQ(ZEXconfig_routing_isises_create(isises(), "isis 5", candidate(), &err), slot);
    EXPECT_EQ(g->enable, 0) << "the slot starts from its initial values";
    // The title of the former instance must be gone too, or the new one could be enabled with a
    // title it was never given.
    EXPECT_EQ(ZEXconfig_routing_isis_net_is_exist(&g->nets), 0);
}

TEST_F(IsisTest, NetworkEntityTitles) {
    load_base();
    ZEXconfig_routing_isis_nets_t *nets = &isis("isis 1")->nets;
    // The cases run in order on one list. The loaded title fills the first of three places and the
    // two accepted ones the others, so the last case meets the limit although its title is valid.
    struct Case {
        const char *name, *refusal;
    } const cases[] = {
        {"zz", "Invalid NSAP address zz"},
        {"49.0001.1921.6800.1001.01", "NSAP address not in ISIS format"},
        {"49.0001.1921.6800.1002.00", "SystemID in NSAP addresses must match"},
        {"49.0002.1921.6800.1001.00", nullptr},
        {"49.0003.1921.6800.1001.00", nullptr},
        {"49.0004.1921.6800.1001.00", "Maximum number of NETs: 3, delete some first"},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_routing_isis_nets_create(nets, c.name, candidate(), &err);
        if (!c.refusal) {
            ASSERT_GE(idx, 0) << c.name << ": " << text();
            // create hands out the place and this second step writes the title into it, which the
            // searches below depend on.
            ASSERT_EQ(ZEXconfig_routing_isis_net_name_set(&nets->element[idx], c.name), 0);
            continue;
        }
        EXPECT_EQ(idx, -1) << c.name;
        EXPECT_EQ(text(), c.refusal) << c.name;
    }
    // The loaded title is at 0, 49.0002 at 1 and 49.0003 at 2.
    EXPECT_EQ(ZEXconfig_routing_isis_nets_search(nets, "49.0003.1921.6800.1001.00", candidate()), 2);
    EXPECT_EQ(ZEXconfig_routing_isis_nets_search(nets, "49.0003.1921.6800.1001.01", candidate()), -1);
    // An empty list takes any system id.
    for (auto &n : nets->element) ASSERT_EQ(ZEXconfig_routing_isis_net_default(&n, candidate(), &err), 0);
    // With every title reset there is no system id left to match, so 1921.6800.1002, refused
    // above, is accepted now.
    EXPECT_EQ(ZEXconfig_routing_isis_net_is_exist(nets), 0);
    EXPECT_GE(ZEXconfig_routing_isis_nets_create(nets, "49.0001.1921.6800.1002.00", candidate(), &err), 0);
    // Levels: "l3" names none.
    for (auto f : {ZEXconfig_routing_isis_lvls_search, ZEXconfig_routing_isis_lvls_alloc})
        EXPECT_EQ(f(&isis("isis 1")->lvls, "l3", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_isis_lvls_search(&isis("isis 1")->lvls, "l2", candidate()), 1);
}

TEST_F(IsisTest, ResetRefusesWhileTheProcessIsUsed) {
    // Each row makes one other area refer to instance 1 of the global VRF. A null refusal means
    // that the reference does not hold it.
    struct Case {
        const char *routing, *ifaces, *refusal;
    } const cases[] = {
        {R"("bgps":{"bgp 65000":{"afs":{"ipv4-unicast":{"redist_isises":{"isis 1":{}}}}}})", "",
         "Process 'ISIS 1' is used for redistribution in process 'BGP 65000'"},
        // A BGP instance of another VRF does not hold the global instance.
        {R"("bgps":{"bgp 65000 vrf red":{"afs":{"ipv4-unicast":{"redist_isises":{"isis 1":{}}}}}})", "", nullptr},
        // An OSPF instance of any VRF does.
        {R"("ospfs":{"ospf 4 vrf red":{"redist_isises":{"isis 1":{}}}})", "",
         "Process 'ISIS 1' is used for redistribution in process 'OSPF 4'"},
        {R"("ipv6_ospfs":{"ospf 5":{"redist_isises":{"isis 1":{}}}})", "",
         "Process 'ISIS 1' is used for redistribution in process 'OSPFv3 5'"},
        {R"("rip":{"redist_isises":{"isis 1":{}}})", "", "Process 'ISIS 1' is used for redistribution in process 'RIP'"},
        {R"("ipv6_rip":{"redist_isises":{"isis 1":{}}})", "", "Process 'ISIS 1' is used for redistribution in process 'RIPng'"},
        {R"("isises":{"isis 2":{"redist_isises":{"isis 1":{}}}})", "",
         "Process 'ISIS 1' is used for redistribution in process 'ISIS 2'"},
        // An interface of another VRF with IS-IS off still names the process.
        {"", R"(,"gigabitethernet 1/0/3":{"isis":{"instance":1}})", "ISIS '1' is used in interface gigabitethernet 1/0/3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.routing);
        // Without this the user from the previous row would still be there and could answer first.
        reset_root(candidate());
        const std::string routing = std::string(c.routing);
        // A second "isises" object adds to the first.
        load_base(routing, c.ifaces);
        ZEXconfig_routing_isis_t *i = isis("isis 1");
        ASSERT_TRUE(i);
        if (!c.refusal) {
            EXPECT_EQ(reset(i), 0) << text();
            continue;
        }
        EXPECT_EQ(reset(i), -1);
        EXPECT_EQ(text(), c.refusal);
        // The search finds the same slot under the same name, so the refusal came before anything
        // was cleared.
        EXPECT_EQ(isis("isis 1"), i) << "a refused reset changes nothing";
    }
}

TEST_F(IsisTest, AttributeChecks) {
    // The IPv4 and IPv6 prefix lists have different names, so giving PL to an IPv6 attribute shows
    // that the two kinds are looked up separately.
    load_base(R"("route_maps":{"RM":{}},"pls":{"PL":{}},"ipv6-pls":{"PL6":{}})");
    ZEXconfig_routing_isis_t *i = isis("isis 1");
    // Instance 7 has no title, which lets the enable check fail on that alone.
    add(R"("isises":{"isis 7":{}})");
    ZEXconfig_routing_isis_t *empty = isis("isis 7");
    ASSERT_TRUE(empty);
    // The rows build on each other. A key chain blocks the key string of the same scope and the
    // other way round: the area scope tries one order, the domain scope the other. Later ip-reach
    // is switched off, so enable fails until ipv6-reach gives the instance an address family
    // again.
    struct Case {
        ZEXconfig_routing_isis_t *node;
        const char *key, *value, *refusal;
    } const cases[] = {
        {empty, "enable", "true", "check ISIS '7': configure net first"},
        {i, "in_route_map", "NONE", "check ISIS '1': specified route-map 'NONE' does not exist"},
        {i, "in_route_map", "RM", nullptr},
        {i, "out_pl", "NONE", "check ISIS '1': specified prefix-list 'NONE' does not exist"},
        {i, "out_pl", "PL", nullptr},
        {i, "ipv6_in_pl", "PL", "check ISIS '1': specified IPv6 prefix-list 'PL' does not exist"},
        {i, "ipv6_in_pl", "PL6", nullptr},
        {i, "area-key-chain", "none", "check 'key chain': specified key chain 'none' does not exist"},
        {i, "area-key-chain", "empty", "check 'key chain': not configured keys for key chain empty"},
        {i, "area-key-chain", "kc", nullptr},
        {i, "area-auth-key", "secret", "check ISIS '1': unset area authentication key-chain first"},
        {i, "domain-auth-key", "secret", nullptr},
        {i, "domain-key-chain", "kc", "check ISIS '1': unset domain authentication key-string first"},
        {i, "ip-reach", "false", nullptr},
        {i, "enable", "true", "check ISIS '1': configure address-family first"},
        {i, "ipv6-reach", "true", nullptr},
        {i, "enable", "true", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        expect(set(c.node, c.key, c.value), c.refusal);
    }
}

TEST_F(IsisTest, ValidationOfAnEnabledInstance) {
    // Each row describes instance 3 with one thing wrong, or with the nearest accepted form. An
    // algorithm needs a key and a key needs an algorithm; with md5 set, a chain and a key string
    // loaded together pass.
    struct Case {
        std::string instance;
        const char *refusal;
    } const cases[] = {
        // A disabled instance passes whatever it names.
        {R"("isis 3":{"in_route_map":"NONE","redist_ospfs":{"ospf 9":{}}})", nullptr},
        {R"("isis 3":{"enable":true})", "check ISIS '3': configure net first"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"ip-reach":false})",
         "check ISIS '3': configure address-family first"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"redist_ospfs":{"ospf 5":{}}})",
         "check ISIS '3': redistribution of a non-existent process 'OSPF 5'"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"redist_ospfs":{"ospf 6":{}}})", nullptr},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"ipv6_redist_ospfs":{"ospf 6":{}}})",
         "check ISIS '3': redistribution of a non-existent process 'OSPF 6'"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"redist_isises":{"isis 1":{}}})",
         "check ISIS '3': redistribution of a non-existent process 'ISIS 1'"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"redist_rip":{"redist":true}})",
         "check ISIS '3': redistribution of a non-existent process 'RIP'"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"area-auth-algorithm":"md5"})",
         "check ISIS '3': configure Area authentication key first"},
        {std::string(R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"area-auth-key":)") + kKey + "}",
         "check ISIS '3': configure Area authentication algorithm first"},
        {std::string(R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"domain-auth-algorithm":"md5",
            "domain-key-chain":"kc","domain-auth-key":)") + kKey + "}", nullptr},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"domain-key-chain":"kc"})",
         "check ISIS '3': configure Domain authentication algorithm first"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"in_route_map":"NONE"})",
         "check ISIS '3': specified route-map 'NONE' does not exist"},
        {R"("isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}},"lvls":{"l2":{"lsp-refresh-interval-max":1300}}})",
         "check ISIS '3': 'lsp-refresh-interval max' = 1300 greater than default 'max-lsp-lifetime' = 1200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instance);
        reset_root(candidate());
        // OSPF 6 is enabled with a router id and an area, so it counts as a source for
        // redistribution. It is no OSPFv3 process, which is why the IPv6 row with the same number
        // fails.
        load_base(std::string(R"("ospfs":{"ospf 6":{"enable":true,"router-id":{"type":2,"value":"10.0.0.1"}}},"ospf_areas":{"area 6 0.0.0.0":{"enable":true}},"isises":{)") + c.instance + "}");
        // Instance 1 is loaded but not enabled, and the check still calls it non-existent: a
        // source has to be enabled as well as configured. In the last row the refresh maximum of
        // 1300 is set against a lifetime left at its initial 1200.
        expect(check(), c.refusal);
    }
}

TEST_F(IsisTest, LevelChecks) {
    // The metrics sit just past the narrow limit of 63 and at the top of the wide range, 16777215.
    // Loopback 2 takes part in level 2 only, loopback 3 has its high metric in level 1.
    load_base("", R"(,"loopback 2":{"isis":{"enable":true,"instance":1,"circ-type":"l2","lvls":{"l2":{"metric":64}}}},
                     "loopback 3":{"isis":{"enable":true,"instance":1,"lvls":{"l1":{"metric":16777215}}}})");
    ZEXconfig_routing_isis_lvl_t *l1 = &isis("isis 1")->lvls.element[0], *l2 = &isis("isis 1")->lvls.element[1];
    // A level-2 circuit is not held against level 1; metric 64 is too wide for narrow and transition.
    EXPECT_EQ(set(l1, "metric-style", "wide"), 0) << text();
    // A style is checked against the interfaces that already use the instance at this level, so a
    // change on the instance can be refused because of a metric on an interface.
    EXPECT_EQ(set(l1, "metric-style", "narrow"), -1);
    EXPECT_EQ(text(), "check ISIS '1': metric 16777215 out of range on loopback 3\navailable range for narrow metric-style is 1-63");
    EXPECT_EQ(set(l2, "metric-style", "transition"), -1);
    EXPECT_EQ(text(), "check ISIS '1': metric 64 out of range on loopback 2\navailable range for transition metric-style is 1-63");
    // One above the wide limit. It is written into the interface directly, so only the style check
    // on the instance sees it.
    node("loopback 3")->lvls.element[0].metric = 16777216;
    EXPECT_EQ(set(l1, "metric-style", "wide"), -1);
    node("loopback 3")->lvls.element[0].metric = 0;
    EXPECT_EQ(set(l1, "metric-style", "wide"), -1) << "a metric of 0 fits no style";
    // The two refresh bounds guard each other: the maximum of 20 is below the minimum of 30, and
    // further down the minimum of 901 is above the maximum of 900. To move both past an old bound,
    // the other one has to change first.
    EXPECT_EQ(set(l2, "lsp-refresh-interval-max", "20"), -1);
    EXPECT_EQ(text(), "check ISIS '1': 'lsp-refresh-interval max' can't change, because default 'lsp-refresh-interval min' = 30. "
                      "Please set 'lsp-refresh-interval min' first");
    EXPECT_EQ(set(l2, "lsp-refresh-interval-min", "901"), -1);
    EXPECT_EQ(text(), "check ISIS '1': 'lsp-refresh-interval min' can't change, because default 'lsp-refresh-interval max' = 900. "
                      "Please set 'lsp-refresh-interval max' first");
    // A level reset keeps the level able to find its instance.
    ASSERT_EQ(ZEXconfig_routing_isis_lvl_default(l2, candidate(), &err), 0);
    // The style check goes from the level to the interfaces by this number, so a level that lost
    // it could not be checked.
    EXPECT_EQ(l2->process, 1u);
    EXPECT_EQ(l2->level, 2);
    // The metric of 64 on loopback 2 fits wide, so this passes where transition was refused.
    EXPECT_EQ(set(l2, "metric-style", "wide"), 0) << text();
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_isis_lvl_metric_style_parse("broad", &v), -1);
    // A failed parse writes 0 over the 9, so the caller's earlier value does not survive it.
    EXPECT_EQ(v, 0u);
}

TEST_F(IsisTest, InterfaceSettings) {
    // Instance 4 exists in the global VRF only, while the node under test belongs to 1/0/2 in red.
    load_base(R"("isises":{"isis 4":{"nets":{"49.0001.1921.6800.1001.00":{}},"is-type":"l2"}})");
    ZEXconfig_ip_iface_isis_t *n = node("gigabitethernet 1/0/2");
    EXPECT_EQ(n->hdr.type, 312u);
    EXPECT_EQ(n->hello_padding, 1);
    EXPECT_EQ(n->p2p_adjacency_mode, 1u);
    EXPECT_EQ(n->lvls.element[1].level, 2u);
    EXPECT_EQ(n->lvls.element[0].priority, 64);
    // The first valid mode is not 0, and for 0 the function answers a text and not null.
    EXPECT_STREQ(ZEXconfig_ip_iface_isis_p2p_adjacency_mode_stringize(0), "invalid");
    // The refusal names the VRF only when the interface is in one: compare 1/0/2 with loopback 1.
    // Instance 1 is accepted on 1/0/2 because red has its own. The last two rows act on a level,
    // where a key chain keeps a key string out.
    struct Case {
        void *node;
        const char *key, *value, *refusal;
    } const cases[] = {
        {n, "enable", "true", "check IP interface gigabitethernet 1/0/2: configure 'isis instance' first"},
        {n, "instance", "4", "check IP interface gigabitethernet 1/0/2: ISIS '4' not exist in the VRF 'red'"},
        {node("loopback 1"), "instance", "5", "check IP interface loopback 1: ISIS '5' not exist"},
        {n, "instance", "1", nullptr},
        {&n->lvls.element[0], "hello-key-chain", "kc", nullptr},
        {&n->lvls.element[0], "hello-auth-key", "secret", "check IP interface gigabitethernet 1/0/2: unset isis authentication key-chain first"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        expect(set(c.node, c.key, c.value), c.refusal);
    }
}

TEST_F(IsisTest, InterfaceValidation) {
    // Each row is the IS-IS node of loopback 1. A disabled node passes even with a missing
    // instance. On a point-to-point circuit the two levels may not differ, so md5 on level 2 alone
    // is refused for the split; without point-to-point the same setting gets as far as the missing
    // key.
    struct Case {
        const char *isis, *refusal;
    } const cases[] = {
        {R"({"instance":9,"circ-type":"l1","bfd":true})", nullptr},  // disabled
        {R"({"enable":true,"instance":1,"bfd":true})", "check IP interface loopback 1: does not have IPv4 address for BFD ISIS"},
        {R"({"enable":true,"instance":4,"circ-type":"l1"})",
         "check IP interface loopback 1: configure Level 1 Circuit in Level 2-only Area not allowed"},
        {R"({"enable":true,"instance":4})", nullptr},
        {R"({"enable":true,"instance":1,"network-p2p":true,"lvls":{"l1":{"hello-interval":20}}})",
         "check IP interface loopback 1: configure separated 'isis hello-interval' for Level 1 and Level 2 on Point-to-Point Circuit "
         "not allowed"},
        {R"({"enable":true,"instance":1,"network-p2p":true,"lvls":{"l2":{"hello-auth-algorithm":"md5"}}})",
         "check IP interface loopback 1: configure separated 'isis authentication' for Level 1 and Level 2 on Point-to-Point "
         "Circuit not allowed"},
        {R"({"enable":true,"instance":1,"lvls":{"l2":{"hello-auth-algorithm":"md5"}}})",
         "check IP interface loopback 1: configure isis authentication key first"},
        {R"({"enable":true,"instance":1,"lvls":{"l2":{"hello-key-chain":"none"}}})",
         "check IP interface loopback 1: configure isis authentication algorithm first"},
        {R"({"enable":true,"instance":1,"lvls":{"l2":{"hello-key-chain":"kc","hello-auth-algorithm":"md5"}}})", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.isis);
        reset_root(candidate());
        // Instance 4 is level 2 only. A level 1 circuit contradicts that, while the circuit type
        // an interface starts with is accepted.
        load_base(R"("isises":{"isis 4":{"is-type":"l2"}})", std::string(R"(,"loopback 1":{"isis":)") + c.isis + "}");
        // The row with the missing key chain "none" is refused for its algorithm: a key without an
        // algorithm is noticed before the chain is looked up.
        expect(check_iface("loopback 1"), c.refusal);
    }
}

TEST_F(IsisTest, SixtyFourCircuitsPerProcess) {
    std::string ifaces;
    // Subinterfaces 2 to 65 are exactly 64 circuits, the most that one process may have.
    for (int i = 2; i <= 65; ++i) ifaces += ",\"gigabitethernet 1/0/1." + std::to_string(i) + R"(":{"isis":{"enable":true,"instance":1}})";
    load_base("", ifaces);
    ASSERT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), 0) << text();
    // The interfaces of the same number in another VRF do not count.
    node("gigabitethernet 1/0/2")->enable = 1;
    // Counted by number alone this would be circuit 65. It belongs to instance 1 of red, so the
    // check still passes.
    node("gigabitethernet 1/0/2")->instance = 1;
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), 0) << text();
    // The loopback is in the global VRF, which makes it circuit 65 of the global instance 1.
    node("loopback 1")->enable = 1;
    node("loopback 1")->instance = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), -1);
    EXPECT_NE(text().find("check IP interface loopback 1: Maximum number of ISIS circuit per process: 64, delete some first"),
              std::string::npos)
        << text();
}

TEST_F(IsisTest, InterfacesOfAnotherVrfNeedTheirOwnInstance) {
    load_base(R"("isises":{"isis 3":{"enable":true,"nets":{"49.0001.1921.6800.1001.00":{}}}})",
              R"(,"gigabitethernet 1/0/3":{"isis":{"enable":true,"instance":3}})");
    // Written directly, because the setter refuses an instance that the interface's own VRF does
    // not have.
    node("gigabitethernet 1/0/2")->enable = 1;
    node("gigabitethernet 1/0/2")->instance = 3;
    // The routing check also looks at interfaces outside the VRF of the instance. Number 3 on an
    // interface in red needs an instance 3 in red.
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check ISIS '3': 'gigabitethernet 1/0/2' included in other VRF");
    // It is enough that the instance exists in red; it has neither a title nor an enable.
    add(R"("isises":{"isis 3 vrf red":{}})");
    EXPECT_EQ(check(), 0) << text();
}

// The other areas that ask IS-IS: the prefix-list guard, the VRF guard, the
// OSPF and RIP resets, BGP's redistribution, and the IP interface's
// exclusive settings.
TEST_F(IsisTest, OtherAreasSeeTheInstances) {
    // Instance 5 is never enabled here, and still its references hold the prefix lists, OSPF 2 and
    // RIP. BGP names instance 8, which does not exist yet; the load accepts that.
    load_base(R"("pls":{"PL":{}},"ipv6-pls":{"PL6":{}},"ospfs":{"ospf 2":{"enable":true,"router-id":{"type":2,"value":"10.0.0.1"}}},
                "ospf_areas":{"area 2 0.0.0.0":{"enable":true}},"rip":{},
                "bgps":{"bgp 65000":{"afs":{"ipv4-unicast":{"redist_isises":{"isis 8":{}}}}}},
                "isises":{"isis 5":{"in_pl":"PL","out_pl":"PL","ipv6_out_pl":"PL6","redist_ospfs":{"ospf 2":{}},
                                    "redist_rip":{"redist":true}}})");
    ZEXobject_error_description_clear(&err);
    // The last argument is the address family, 1 for IPv4 and 2 for IPv6, and 1 is the answer for
    // a list in use. PL is used in both directions, and the incoming use is the one reported.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL", &err, 1), 1);
    EXPECT_EQ(text(), "cannot delete 'PL', it is used by ISIS '5' as incoming prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "PL6", &err, 2), 1);
    EXPECT_EQ(text(), "cannot delete 'PL6', it is used by ISIS '5' as outgoing prefix list");
    // Family 3 does not exist and gives -1, which callers have to keep apart from 1 for in use.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_isises(isises(), "PL", &err, 3), -1);

    ZEXconfig_vrf_user_t user{};
    // Answers 1 and fills in the number of the instance it found. Instance 1 of red is the user;
    // no instance is in "blue", so the answer is 0.
    EXPECT_EQ(ZEXconfig_vrf_users_isises(candidate(), "red", &user), 1);
    EXPECT_EQ(user.number, 1);
    EXPECT_EQ(ZEXconfig_vrf_users_isises(candidate(), "blue", &user), 0);

    ZEXobject_error_description_clear(&err);
    ZEXconfig_routing_ospfs_t *ospfs = ZEXconfig_routing_ospfs_of(candidate(), 1);
    const int o = ZEXconfig_routing_ospfs_search(ospfs, "ospf 2", candidate());
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&ospfs->element[o], candidate(), &err), -1);
    EXPECT_EQ(text(), "Process 'OSPF 2' is used for redistribution in process 'ISIS 5'");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_default(ZEXconfig_routing_rip_of(candidate(), 1), candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "Process RIP is used for redistribution in process 'ISIS 5'");

    // BGP redistributes IS-IS 8 only once it exists and is enabled.
    const auto *bgp = reinterpret_cast<const ZEXconfig_routing_bgps_t *>(routing()->bgps)->element[0];
    ASSERT_NE(bgp, nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), -1);
    EXPECT_EQ(text(), "check 'BGP 65000': redistribution of a non-existent process 'ISIS 8'");
    add(R"("isises":{"isis 8":{}})");
    // Instance 8 exists now but is disabled, which is still not enough for redistribution.
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), -1);
    // The load enables an instance without a title, which the setter would refuse. BGP asks only
    // whether the source exists and is enabled.
    add(R"("isises":{"isis 8":{"enable":true}})");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), 0) << text();

    // An interface with IS-IS on cannot monitor for the IPS.
    node("loopback 1")->enable = 1;
    // enable was written directly, since no instance is configured on the loopback and the setter
    // would ask for one first.
    EXPECT_EQ(set(ip("loopback 1"), "ips-mode", "monitor"), -1);
    EXPECT_EQ(text(), "check IP interface lo 1: 'service-ips monitor' and 'isis enable' can't be configured at the same time");
}

TEST_F(IsisTest, RoundTrip) {
    // round_trip loads the routing node alone, so this text does not use load_base. The instance
    // is enabled, so it needs everything its validation asks for: a title, an address family, and
    // a key chain to go with md5.
    const std::string routing = std::string(R"({"key-chains":{"kc":{"md5-keys":{"key 1":{"key-string":)") + kKey + R"(}}}},
        "isises":{"isis 2":{"enable":true,"is-type":"l1","ipv6-reach":true,"area-auth-algorithm":"md5","area-key-chain":"kc",
                            "nets":{"49.0001.1921.6800.1001.00":{},"49.0002.1921.6800.1001.00":{}},
                            "lvls":{"l1":{"metric-style":"wide","spf-timeout":100}},
                            "redist_connected":{"redist":true}}}})";
    const std::string saved = round_trip(routing);
    // The text is saved without spaces, so the patterns searched for must not contain any either.
    EXPECT_NE(saved.find(R"("49.0002.1921.6800.1001.00":{})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("metric-style":"wide")"), std::string::npos) << saved;
    // The level's link to its instance is taken from the loaded name "isis 2" and not from a value
    // in the JSON.
    EXPECT_EQ(isis("isis 2")->lvls.element[0].process, 2u);
}

}  // namespace
