// Routing policy: prefix lists (both families), route maps with their guard
// and applicability check, the route-map rule table and rule checks, the
// walk of a policy route map shared by the local policies and the
// interfaces, and BFD timers and neighbours.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using RULE = ZEXconfig_routing_route_map_rule_t;

// Each test starts from the fixture's candidate configuration, fills it from JSON or through the
// table functions, then calls one search, setter, guard or check and compares the return code and
// the error text. The candidate and err are shared by the helpers below, so a helper that runs a
// library call clears err first wherever the text is compared later. Loading and setting can
// accept a value that only the area check refuses, which is why many cases load successfully first
// and call check() afterwards.
class PolicyTest : public zex::test::RoutingFixture {
protected:
    // Runs the check of the whole routing node, not of one list, so a case must keep the rest of
    // the node valid or another refusal could come first. Clearing err beforehand keeps a refusal
    // from an earlier call out of the text compared next.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
    int load_text(const std::string &json) { return load(candidate(), json); }
    using NamesGet = int (*)(void *, void *, const char *, char **, uint32_t *, uint32_t *);
    // The getter allocates the buffer and reports the used length apart from its capacity, so the
    // string is built from len. The buffer belongs to the caller and is released here with free; a
    // getter that leaves it null gives an empty string. Names come back with a space after each
    // one, the last included.
    std::string names(NamesGet get, void *root, void *list, const char *request, int expect_rc = 0) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(get(root, list, request, &buf, &size, &len), expect_rc) << request;
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
    // A missing rule is recorded as a failure, then slot 0 is returned so that the index -1 never
    // reaches the array. The reference points into the table itself, so a setter called on it
    // changes the candidate.
    RULE &rule(const char *name) {
        auto &t = routing()->route_map_rules;
        const int i = ZEXconfig_routing_route_map_rules_search(&t, name, candidate());
        EXPECT_GE(i, 0) << name;
        return t.element[i < 0 ? 0 : i];
    }
    // A rule created as a load does: create, name set, private.
    int add_rule(const char *name) {
        // Returns the slot taken, or -1 with the refusal left in err for the caller to read. The
        // name and the private step run only for a valid slot. EXPECT is used because a gtest
        // ASSERT returns without a value and so can't stand in a function that returns int.
        auto &t = routing()->route_map_rules;
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_route_map_rules_create(&t, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_route_map_rule_name_set(&t.element[i], name), 0);
            EXPECT_EQ(ZEXconfig_routing_route_map_rules_private(&t, name, static_cast<uint32_t>(i), candidate()), 0);
        }
        return i;
    }
    // Sets one attribute from its text form, as opposed to the JSON path of load_text. A non-zero
    // result means the value was refused, and err then describes this call alone.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
};

// ---- Prefix lists ----------------------------------------------------------

struct PlFamily {
    // One row per address family, so that a single test body covers both. The two families share
    // the list and rule table types but have their own create functions, and the refusal for a
    // full rule table is worded differently, hence the text kept in the row.
    const char *name;
    // Takes the routing node as a parameter rather than holding a list pointer, so the list is
    // looked up when the test runs, after the candidate has been reset.
    ZEXconfig_routing_pls_t *(*lists)(ZEXconfig_routing_t *);
    int (*create)(void *, const char *, void *, ZEXobject_error_description *);
    int (*rule_create)(void *, const char *, void *, ZEXobject_error_description *);
    const char *full_rules;
};
// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// PlFamily.
const PlFamily kFamilies[] = {
    {"ipv4", [](ZEXconfig_routing_t *r) { return &r->pls; }, ZEXconfig_routing_pls_create, ZEXconfig_routing_ples_create,
     "Maximum number of rules in prefix-list: 500"},
    {"ipv6", [](ZEXconfig_routing_t *r) { return &r->ipv6_pls; }, ZEXconfig_routing_ipv6_pls_create,
     ZEXconfig_routing_ipv6_ples_create, "Maximum number of rules in prefix-list: 500, delete some first"},
};

TEST_F(PolicyTest, PrefixListTablesRefuseTheFirstElementPastTheirCapacity) {
    for (const PlFamily &f : kFamilies) {
        // Each family starts from an empty candidate, since the slot numbers expected below count
        // from 0.
        zex::test::reset_root(candidate());
        ZEXconfig_routing_pls_t *pls = f.lists(routing());
        // The same name is created again and again, and each call must take the next slot:
        // creation does not look for duplicates. With 50 slots the calls return 0 to 49, and the
        // one after the loop is refused with -1.
        for (int i = 0; i < ZEXCONFIG_ROUTING_PLS_CNT; ++i) ASSERT_EQ(f.create(pls, "x", candidate(), &err), i) << f.name;
        EXPECT_EQ(f.create(pls, "x", candidate(), &err), -1) << f.name;
        EXPECT_EQ(text(), "Maximum number of prefix-lists: 50, delete some first") << f.name;
        ZEXconfig_routing_ples_t *ples = &pls->element[0].ples;
        // The fourth character of the family name is the digit, '4' or '6', and picks a prefix
        // that the family's rule creation accepts.
        const char *prefix = f.name[3] == '4' ? "10.0.0.0/8" : "2001:db8::/32";
        // Capacity counts rules, not distinct prefixes: one prefix fills all 500 slots of the
        // first list, and only the next creation fails.
        for (int i = 0; i < ZEXCONFIG_ROUTING_PLES_CNT; ++i) ASSERT_EQ(f.rule_create(ples, prefix, candidate(), &err), i);
        EXPECT_EQ(f.rule_create(ples, prefix, candidate(), &err), -1);
        EXPECT_EQ(text(), f.full_rules) << f.name;
    }
}

TEST_F(PolicyTest, PrefixRuleCreationRules) {
    ASSERT_EQ(load_text(R"({"object-group":{"networks":{
        "ranged":{"prefixes":{"10.0.0.0/8":{}},"ipranges":{"172.16.1.1-172.16.1.5":{}}},
        "only6":{"prefixes":{"2001:db8::/32":{}}},
        "only4":{"prefixes":{"10.1.0.0/16":{}}}}},
        "routing":{"pls":{"PL":{}},"ipv6-pls":{"PL6":{}}}})"),
              0)
        << captured();
    // The loaded text has one list per family, so both sit in slot 0. The rule tables are kept as
    // pointers because the refusals name the list that owns the table, 'PL' or 'PL6'.
    ZEXconfig_routing_ples_t *v4 = &routing()->pls.element[0].ples, *v6 = &routing()->ipv6_pls.element[0].ples;
    const struct {
        ZEXconfig_routing_ples_t *ples;
        bool ipv6;
        const char *name;
        const char *message;  // empty: created
    } cases[] = {
        {v4, false, "10.0.0.0/24", ""},
        {v4, false, "10.0.0.1/24", "prefix '10.0.0.1/24' is not subnet address"},
        {v4, false, "10.0.0.0/33", "can't parse prefix '10.0.0.0/33'"},
        {v4, false, "only4", ""},
        {v4, false, "missing", "check prefix-list 'PL': specified network object group 'missing' does not exist"},
        {v4, false, "ranged", "check prefix-list 'PL': specified network object group 'ranged' includes address range"},
        {v4, false, "only6", "check prefix-list 'PL': specified network object group 'only6' must describe at least one IP prefix"},
        {v6, true, "only6", ""},
        {v6, true, "only4", "check IPv6 prefix-list 'PL6': specified network object group 'only4' must describe at least one IPv6 prefix"},
        {v6, true, "missing", "check IPv6 prefix-list 'PL6': specified network object group 'missing' does not exist"},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        const int i = c.ipv6 ? ZEXconfig_routing_ipv6_ples_create(c.ples, c.name, candidate(), &err)
                             : ZEXconfig_routing_ples_create(c.ples, c.name, candidate(), &err);
        // An empty message marks a case that must succeed. For refusals only the beginning of the
        // text is compared, so anything the library appends after it is left open.
        if (*c.message) {
            EXPECT_EQ(i, -1) << c.name;
            EXPECT_EQ(text().substr(0, strlen(c.message)), c.message) << c.name;
        } else {
            EXPECT_GE(i, 0) << c.name << ": " << text();
        }
    }
}

TEST_F(PolicyTest, PrefixListBoundsAreCheckedByTheArea) {
    const struct {
        const char *rule;
        const char *message;  // empty: passes
    } cases[] = {
        {R"("10.0.0.0/8":{"ge":24,"le":16})", "check prefix-list 'PL': minimum prefix length can not be greater than the maximum"},
        {R"("10.0.0.0/8":{"ge":24})", ""},
        {R"("10.0.0.0/8":{"le":16})", ""},
        {R"("g":{"le":24})", "check prefix-list 'PL': network 10.1.0.0/26 can't contain subnets, which is equal or less than /24"},
        {R"("g":{"ge":8,"le":24})", ""},
        {R"("g":{"ge":25,"le":24})", "check prefix-list 'PL': minimum prefix length can not be greater than the maximum"},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        // The five closing braces end the rules, the list, the lists, the routing node and the
        // root, so each case text must be balanced in itself. The load has to succeed even for bad
        // bounds, since they are refused by the check and not while loading.
        ASSERT_EQ(load_text(std::string(R"({"object-group":{"networks":{"g":{"prefixes":{"10.1.0.0/26":{}}}}},)") +
                            R"("routing":{"pls":{"PL":{"ples":{)" + c.rule + "}}}}}"),
                  0)
            << captured();
        EXPECT_EQ(check(), *c.message ? -1 : 0) << c.rule << ": " << text();
        if (*c.message) {
            EXPECT_EQ(text().substr(0, strlen(c.message)), c.message) << c.rule;
        }
    }
    zex::test::reset_root(candidate());
    // The IPv6 lists keep their rules under a key of their own, "ipv6-ples", and the refusal
    // writes the family in lower case, unlike the refusals at rule creation.
    ASSERT_EQ(load_text(R"({"routing":{"ipv6-pls":{"P6":{"ipv6-ples":{"2001:db8::/32":{"ge":64,"le":48}}}}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check ipv6 prefix-list 'P6': minimum prefix length can not be greater than the maximum");
}

TEST_F(PolicyTest, PrefixListNamesSplitPrefixAndGroupRules) {
    ASSERT_EQ(load_text(R"({"object-group":{"networks":{"g":{"prefixes":{"10.1.0.0/16":{}}}}},
        "routing":{"pls":{"PL":{"ples":{"10.0.0.0/8":{},"g":{},"192.0.2.0/24":{}}}}}})"),
              0)
        << captured();
    void *ples = &routing()->pls.element[0].ples;
    // The request word selects the kind of rule. Both answers follow the slot order of the table
    // and skip the other kind, so the group between the two prefixes leaves no gap in the first
    // answer.
    EXPECT_EQ(names(ZEXconfig_routing_ples_names_get, candidate(), ples, "prefix"), "10.0.0.0/8 192.0.2.0/24 ");
    EXPECT_EQ(names(ZEXconfig_routing_ples_names_get, candidate(), ples, "group"), "g ");
    // The id is the slot number, so 0 is a valid answer and a caller must test for -1 to learn
    // that a name is unknown.
    EXPECT_EQ(ZEXconfig_routing_pl_get_id_by_name(cfgs(), "PL"), 0);
    EXPECT_EQ(ZEXconfig_routing_pl_get_id_by_name(cfgs(), "other"), -1);
    // Deleting the list frees it with its rules; a rule record is not a list.
    ZEXconfig_routing_pl_t &pl = routing()->pls.element[0];
    // The record handed in is the first rule of the list, not the list. The reset has to notice
    // this and return -1 without touching it, because the next line expects the list to be intact.
    EXPECT_EQ(ZEXconfig_routing_pl_default(&pl.ples.element[0], candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_routing_pl_default(&pl, candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_pls_search(&routing()->pls, "PL", candidate()), -1);
    // The reference still points at the same slot after the reset, as records live inside the
    // table. Searching its rule table shows that the nested rules went with the list.
    EXPECT_EQ(ZEXconfig_routing_ples_search(&pl.ples, "10.0.0.0/8", candidate()), -1);
}

// ---- Route maps --------------------------------------------------------------

TEST_F(PolicyTest, RouteMapListCapacityNamesAndSearch) {
    auto &maps = routing()->route_maps;
    // Slots are created under one shared name and then renamed m0 to m49, so the searches below
    // can tell them apart and a name's number equals its slot.
    for (int i = 0; i < ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT; ++i) {
        ASSERT_EQ(ZEXconfig_routing_route_maps_create(&maps, "m", candidate(), &err), i);
        ZEXconfig_routing_route_map_name_set(&maps.element[i], zex::test::cat("m", i).c_str());
    }
    EXPECT_EQ(ZEXconfig_routing_route_maps_create(&maps, "m", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of route-maps: 50, delete some first");
    // Resetting slot 7 makes its name unknown and its slot free. The table was full, so the next
    // creation can only land there, which proves that freed slots are used again.
    EXPECT_EQ(ZEXconfig_routing_route_map_default(&maps.element[7], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_route_maps_search(&maps, "m7", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_route_maps_create(&maps, "m", candidate(), &err), 7);
    // A long name keeps its first 31 characters; an empty one changes nothing.
    ZEXconfig_routing_route_map_name_set(&maps.element[7], "0123456789012345678901234567890123456789");
    // The name given has 40 characters. Three runs of ten digits and one more '0' make the 31 that
    // are kept; the rest is dropped without an error.
    EXPECT_STREQ(maps.element[7].name, "0123456789012345678901234567890");
    ZEXconfig_routing_route_map_name_set(&maps.element[7], "");
    EXPECT_STREQ(maps.element[7].name, "0123456789012345678901234567890");
    // The lowest slot wins when a name occurs twice.
    ZEXconfig_routing_route_map_name_set(&maps.element[9], "m3");
    // Slot 9 now carries the name of slot 3, so "m3" occurs twice and "m9" no longer exists. The
    // table search and the lookup by id must agree on slot 3.
    EXPECT_EQ(ZEXconfig_routing_route_maps_search(&maps, "m3", candidate()), 3);
    EXPECT_EQ(ZEXconfig_routing_route_map_get_id_by_name(cfgs(), "m9"), -1);
    EXPECT_EQ(ZEXconfig_routing_route_map_get_id_by_name(cfgs(), "m3"), 3);
}

TEST_F(PolicyTest, RouteMapRemovalGuard) {
    ASSERT_EQ(load_text(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"route-map":"USED"}}},
        "routing":{"route_maps":{"USED":{},"FREE":{},"OTHER":{}},
                   "route_map_rules":{"FREE 10":{},"FREE 20":{},"OTHER 10":{}}}})"),
              0)
        << captured();
    auto &maps = routing()->route_maps;
    auto *used = &maps.element[ZEXconfig_routing_route_maps_search(&maps, "USED", candidate())];
    // USED has no rule of its own, yet the removal is refused: rules of the other maps are enough
    // for the guard to look at the users. The refusal gives the interface in its short form.
    EXPECT_EQ(ZEXconfig_routing_route_map_default(used, candidate(), &err, 0), -1);
    EXPECT_EQ(text(), "cannot delete 'USED', route map is used on interface 'gi 1/0/1'");
    // Removing a map frees its rules and leaves the others'.
    auto *free_map = &maps.element[ZEXconfig_routing_route_maps_search(&maps, "FREE", candidate())];
    // FREE is named by no user, so the removal goes through. It has to take "FREE 10" and "FREE
    // 20" along, since rules sit in one table shared by the maps and are tied to their map by
    // name.
    EXPECT_EQ(ZEXconfig_routing_route_map_default(free_map, candidate(), &err, 0), 0);
    auto &rules = routing()->route_map_rules;
    EXPECT_EQ(ZEXconfig_routing_route_map_rules_search(&rules, "FREE 10", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_route_map_rules_search(&rules, "FREE 20", candidate()), -1);
    EXPECT_GE(ZEXconfig_routing_route_map_rules_search(&rules, "OTHER 10", candidate()), 0);
    // With no rule at all the users are not consulted.
    for (RULE &r : rules.element)
        if (r.hdr.obj_flags & ZEXobject_flag_active) ZEXconfig_routing_route_map_rule_default(&r, candidate(), &err, 0);
    // The interface still names USED, and the same call that was refused above now succeeds. The
    // difference is that the loop has emptied the rule table.
    EXPECT_EQ(ZEXconfig_routing_route_map_default(used, candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_route_map_default(&rules.element[0], candidate(), &err, 0), -1);  // not a route map
}

// Every place of the routing protocols that the removal guard consults, with
// the refusal it gives; a place that names another map lets the removal pass.
TEST_F(PolicyTest, RouteMapRemovalGuardNamesTheProtocolThatUsesTheMap) {
    // Each fragment ends right before the value of its last key, and the case supplies that value
    // and the closing braces. For example bgp leaves three objects open, so its cases close the
    // address family and then these three with "}}}}", while nbr and grp leave five open.
    const std::string bgp = R"("bgps":{"bgp 65000":{"afs":{"ipv4-unicast":)";
    const std::string nbr = R"("bgps":{"bgp 65000":{"neighbors":{"10.0.0.1":{"afs":{"ipv4-unicast":)";
    const std::string grp = R"("bgps":{"bgp 65000":{"groups":{"PEERS":{"afs":{"ipv4-unicast":)";
    const std::string isis = R"("isises":{"isis 7":)";
    const std::string ospf = R"("ospfs":{"ospf 3":)", ospf6 = R"("ipv6_ospfs":{"ospf 4":)";
    const std::string rm = R"({"route-map":"M"})";
    // Adds the beginning shared by the refusals, so the table shows only the part that tells the
    // users apart. A case with an empty message bypasses it and means that the removal passes.
    const auto used = [](const char *rest) { return std::string("cannot delete 'M', ") + rest; };
    struct Case {
        std::string routing;
        std::string message;
    } cases[] = {
        {bgp + R"({"redist_static":)" + rm + "}}}}", used("route map is used by BGP '65000' in redistribution of static routes")},
        {bgp + R"({"redist_connected":)" + rm + "}}}}",
         used("route map is used by BGP '65000' in redistribution of directly connected networks")},
        {bgp + R"({"redist_rip":)" + rm + "}}}}", used("route map is used by BGP '65000' in redistribution of RIP routes")},
        {bgp + R"({"redist_bgps":{"bgp 100":)" + rm + "}}}}}",
         used("route map is used by BGP '65000' in redistribution BGP '100' routes")},
        {bgp + R"({"redist_ospfs":{"ospf 5":)" + rm + "}}}}}",
         used("route map is used by BGP '65000' in redistribution of OSPF '5' routes")},
        {bgp + R"({"redist_isises":{"isis 6":)" + rm + "}}}}}",
         used("route map is used by BGP '65000' in redistribution of ISIS '6' routes")},
        {nbr + R"({"in-route-map":"M"})" + "}}}}}",
         used("it is used by BGP '65000' in neighbor '10.0.0.1' as incoming route map")},
        {nbr + R"({"out-route-map":"M"})" + "}}}}}",
         used("it is used by BGP '65000' in neighbor '10.0.0.1' as outgoing route map")},
        {nbr + R"({"advertise-map":"M"})" + "}}}}}", used("it is used by BGP '65000' in neighbor '10.0.0.1' as advertise-map")},
        {nbr + R"({"exist-map":"M"})" + "}}}}}", used("it is used by BGP '65000' in neighbor '10.0.0.1' as exist-map")},
        {grp + R"({"in-route-map":"M"})" + "}}}}}", used("it is used by BGP '65000' in group 'PEERS' as incoming route map")},
        {grp + R"({"out-route-map":"M"})" + "}}}}}", used("it is used by BGP '65000' in group 'PEERS' as outgoing route map")},
        {isis + R"({"in_route_map":"M"}})", used("it is used by ISIS '7' as incoming route map")},
        {isis + R"({"out_route_map":"M"}})", used("it is used by ISIS '7' as outgoing route map")},
        {isis + R"({"redist_static":)" + rm + "}}", used("route map is used by ISIS '7' in redistribution of static routes")},
        {isis + R"({"redist_connected":)" + rm + "}}",
         used("route map is used by ISIS '7' in redistribution of directly connected networks")},
        {isis + R"({"redist_rip":)" + rm + "}}", used("route map is used by ISIS '7' redistribution of RIP routes")},
        {isis + R"({"redist_bgps":{"bgp 100":)" + rm + "}}}",
         used("route map is used by ISIS '7' in redistribution of BGP '100' routes")},
        {isis + R"({"ipv6_redist_bgps":{"bgp 100":)" + rm + "}}}",
         used("route map is used by ISIS '7' in redistribution of IPv6 BGP '100' routes")},
        {isis + R"({"redist_ospfs":{"ospf 5":)" + rm + "}}}",
         used("route map is used by ISIS '7' in redistribution of OSPF '5' routes")},
        {isis + R"({"ipv6_redist_ospfs":{"ospf 5":)" + rm + "}}}",
         used("route map is used by ISIS '7' in redistribution of OSPFv3 '5' routes")},
        {isis + R"({"redist_isises":{"isis 6":)" + rm + "}}}",
         used("route map is used by ISIS '7' in redistribution of ISIS '6' routes")},
        {R"("rip":{"in_route_map":"M"})", used("it is used by RIP as incoming route map")},
        {R"("ipv6_rip":{"out_route_map":"M"})", used("it is used by IPv6 RIP as outgoing route map")},
        {R"("rip":{"redist_connected":)" + rm + "}", used("route map is used by RIP in redistribution of directly connected networks")},
        {R"("ipv6_rip":{"redist_static":)" + rm + "}", used("route map is used by IPv6 RIP in redistribution of static routes")},
        {R"("rip":{"redist_bgps":{"bgp 100":)" + rm + "}}", used("route map is used by RIP in redistribution of BGP '100' routes")},
        {R"("rip":{"redist_ospfs":{"ospf 5":)" + rm + "}}", used("route map is used by RIP in redistribution of OSPF '5' routes")},
        {R"("rip":{"redist_isises":{"isis 6":)" + rm + "}}", used("route map is used by RIP in redistribution of ISIS '6' routes")},
        {ospf + R"({"redist_static":)" + rm + "}}", used("route map is used by OSPF '3' in redistribution of static routes")},
        {ospf + R"({"redist_connected":)" + rm + "}}",
         used("route map is used by OSPF '3' in redistribution of directly connected networks")},
        {ospf + R"({"redist_rip":)" + rm + "}}", used("route map is used by OSPF '3' in redistribution of RIP routes")},
        {ospf + R"({"in_route_map":"M"}})", used("it is used by OSPF '3' as incoming route map")},
        {ospf6 + R"({"out_route_map":"M"}})", used("it is used by IPv6 OSPF '4' as outgoing route map")},
        {ospf + R"({"redist_bgps":{"bgp 100":)" + rm + "}}}",
         used("route map is used by OSPF '3' in redistribution of BGP '100' routes")},
        {ospf6 + R"({"redist_ospfs":{"ospf 5":)" + rm + "}}}",
         used("route map is used by IPv6 OSPF '4' in redistribution of OSPF '5' routes")},
        {ospf + R"({"redist_isises":{"isis 6":)" + rm + "}}}",
         used("route map is used by OSPF '3' in redistribution of ISIS '6' routes")},
        // The first user in the scan's order is the one named.
        {isis + R"({"redist_static":)" + rm + "}}," + R"("rip":{"in_route_map":"M"})",
         used("route map is used by ISIS '7' in redistribution of static routes")},
        {ospf + R"({"in_route_map":"OTHER"}})", ""},
    };
    // The candidate is rebuilt for each case, so one user of the map is present at a time, except
    // in the case that tests the order of the scan.
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        // The rule "M 10" is needed: with an empty rule table the guard does not consult the
        // users, and the refusals expected here would not come.
        ASSERT_EQ(load_text(R"({"routing":{"route_maps":{"M":{}},"route_map_rules":{"M 10":{}},)" + c.routing + "}}"), 0)
            << c.routing << "\n" << captured();
        auto &maps = routing()->route_maps;
        auto *m = &maps.element[ZEXconfig_routing_route_maps_search(&maps, "M", candidate())];
        // The last case expects no text at all, so err must not carry over the refusal of the case
        // before it.
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_routing_route_map_default(m, candidate(), &err, 0), c.message.empty() ? 0 : -1) << c.routing;
        EXPECT_EQ(text(), c.message) << c.routing;
    }
}

TEST_F(PolicyTest, RouteMapApplicabilityOfSetNextHops) {
    ASSERT_EQ(load_text(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}},
        "routing":{"route_maps":{"RM":{}},"route_map_rules":{
            "RM 10":{"set-nexthop":{"type":"blackhole"}},
            "RM 20":{"set-nexthop":{"type":"unicast","nexthop":"10.9.0.7"}}}}})"),
              0)
        << captured();
    const auto *map = &routing()->route_maps.element[0];
    EXPECT_EQ(ZEXconfig_check_routing_route_map_applicability(candidate(), map, 1, "", &err), 0) << text();
    // IPv6 looks only at "set-ipv6-nexthop", which no rule sets.
    EXPECT_EQ(ZEXconfig_check_routing_route_map_applicability(candidate(), map, 2, "", &err), 0) << text();
    const struct {
        const char *hop;
        const char *message;
    } cases[] = {
        {"10.9.0.1", "specified route-map 'RM' have invalid 'next hop' in rule 20.\nNext hop '10.9.0.1' is an address of a local interface"},
        {"10.8.0.7", "specified route-map 'RM' have invalid 'next hop' in rule 20.\nNo routes for this next hop '10.8.0.7' currently present in directly connected subnets"},
    };
    for (const auto &c : cases) {
        // The setter takes the type and the address as one text and accepts both bad hops; they
        // are judged only when the map is checked for applicability. The rule is changed in place,
        // so the map pointer taken earlier stays good.
        ASSERT_EQ(set(&rule("RM 20"), "set-nexthop", (std::string("unicast ") + c.hop).c_str()), 0) << text();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_routing_route_map_applicability(candidate(), map, 1, "", &err), -1);
        const std::string t = text();
        EXPECT_EQ(t.substr(0, strlen(c.message)), c.message);
        EXPECT_EQ(t.back(), '.') << t;
    }
}

// While a validation runs the rules of a map come from a table made once:
// the same first refusal in slot order, text and all, as the walk over the
// rule table, for maps whose names begin alike, a map without rules and
// rules without a next hop.
TEST_F(PolicyTest, RouteMapApplicabilityInAValidationIsTheWalks) {
    // The rules are loaded out of number order and mixed between maps. "R", "RM" and "RM2" begin
    // alike, so grouping rules by a bare prefix of the name would give one map the rules of
    // another.
    ASSERT_EQ(load_text(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}},
        "routing":{"route_maps":{"RM":{},"RM2":{},"R":{},"NONE":{}},"route_map_rules":{
            "RM2 5":{"set-nexthop":{"type":"unicast","nexthop":"10.8.0.7"}},
            "RM 30":{"set-nexthop":{"type":"unicast","nexthop":"10.9.0.1"}},
            "RM 10":{"set-nexthop":{"type":"blackhole"}},
            "RM 20":{"set-nexthop":{"type":"unicast","nexthop":"10.9.0.7"}},
            "R 7":{"set-nexthop":{"type":"unicast","nexthop":"10.9.0.8"}},
            "RM2 9":{"set-nexthop":{"type":"unicast","nexthop":"10.9.0.1"}}}}})"),
              0)
        << captured();
    // Records the return code and the text for each active map, both versions and two VRF names in
    // one string, so that a single comparison covers them. Clearing err before each call keeps a
    // refusal out of the line of the next map.
    const auto answers = [&] {
        std::string out;
        for (const auto &map : routing()->route_maps.element) {
            if (!(map.hdr.obj_flags & ZEXobject_flag_active)) continue;
            for (uint32_t version : {1u, 2u})
                for (const char *vrf : {"", "blue"}) {
                    ZEXobject_error_description_clear(&err);
                    const int rc = ZEXconfig_check_routing_route_map_applicability(candidate(), &map, version, vrf, &err);
                    out += std::string(map.name) + " v" + std::to_string(version) + " " + vrf + ": " + std::to_string(rc) + " " + text() + "\n";
                }
        }
        return out;
    };
    const std::string walked = answers();
    // Fixes some of the answers of the plain walk, so the comparison below can't succeed on two
    // equally wrong results. The VRF name is empty in these lines, which leaves the space before
    // the colon. For RM, rules 10 and 20 pass and rule 30 is named, because its hop is the
    // interface's own address; for RM2 rule 5 comes before rule 9, which would fail too.
    for (const char *line : {"RM v1 : -1 specified route-map 'RM' have invalid 'next hop' in rule 30.", "R v1 : 0 \n", "NONE v1 : 0 \n",
                             "RM2 v1 : -1 specified route-map 'RM2' have invalid 'next hop' in rule 5.", "RM v2 : 0 \n"})
        EXPECT_NE(walked.find(line), std::string::npos) << line << "\n" << walked;
    // The scope lasts to the end of the test, and the plain answers had to be collected before it
    // opened. The answers are then asked for twice, so they have to match both on first use inside
    // the scope and on a repeat.
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(answers(), walked);
    EXPECT_EQ(answers(), walked);
}

// ---- Route-map rules -----------------------------------------------------------

TEST_F(PolicyTest, RuleTableNumbersCapacityAndReset) {
    ASSERT_EQ(add_rule("RM 10"), 0);
    ASSERT_EQ(add_rule("RM 15"), 1);
    ASSERT_EQ(add_rule("RM 20"), 2);
    ASSERT_EQ(add_rule("RM2 5"), 3);
    auto &t = routing()->route_map_rules;
    // Frees "RM 15" in the middle of the table. The names of RM then skip 15, and "RM2 5" must not
    // appear among them although its name begins with RM.
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_default(&t.element[1], candidate(), &err, 0), 0);
    EXPECT_EQ(t.element[1].slot_index, 1u);  // kept by the reset
    EXPECT_EQ(names(ZEXconfig_routing_route_map_rules_names_get, nullptr, &t, "RM"), "10 20 ");
    EXPECT_EQ(names(ZEXconfig_routing_route_map_rules_names_get, nullptr, &t, "RM2"), "5 ");
    // A fresh rule: permit, origin unset and not written, every track unset.
    const RULE &r = t.element[1];
    // Slot 1 was reset and not filled again, so it shows the values a rule starts with. Origin 3
    // means unset, and its text form is null, so there is nothing to write out for it.
    EXPECT_EQ(r.is_permit, 1);
    EXPECT_EQ(r.set_origin, 3u);
    EXPECT_EQ(r.set_origin_default, 3u);
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_set_origin_stringize(3), nullptr);
    for (uint32_t track : {r.set_bgp_metric_track, r.set_as_path_track, r.set_community_track, r.set_extcommunity_track,
                           r.set_origin_track, r.set_preference_track, r.set_local_preference_track, r.set_bgp_weight_track})
        EXPECT_EQ(track, 0xFFFFFFFFu);
    // Three slots are taken at this point (0, 2 and 3), which leaves 509 of 512. Counting from 4
    // to 512 gives exactly 509 creations: one fills the freed slot 1 and the others fill 4 to 511.
    // Without the + 1 a slot would stay free and the refusal below would not come.
    for (int i = 4; i < ZEXCONFIG_ROUTE_MAP_RULES_CNT + 1; ++i) add_rule(("X " + std::to_string(i)).c_str());
    EXPECT_EQ(add_rule("X 1"), -1);
    EXPECT_EQ(text(), "Maximum number of route-map rules: 512, delete some first");
    // With the table full, freeing slot 2 makes it the only place the next rule can take.
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_default(&t.element[2], candidate(), &err, 0), 0);
    EXPECT_EQ(add_rule("X 1"), 2);
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_default(&routing()->route_maps.element[0], candidate(), &err, 0), -1);
    // Starts at 0 so that the change is visible: a failed parse still writes the unset value 3 to
    // the output.
    uint32_t origin = 0;
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_set_origin_parse("bogus", &origin), -1);
    EXPECT_EQ(origin, 3u);
}

TEST_F(PolicyTest, RuleMatchPresence) {
    // An OSPF metric counts as a match only together with its type. The mismatch flag is raised
    // when the matches present belong solely to the other family: an IPv6 prefix asked about for
    // version 1 raises it, and adding an IPv4 prefix clears it. The RIP matches are tied to no
    // family and raise it for neither version asked here.
    const struct {
        const char *attrs;
        uint32_t version;
        int present, mismatch;
    } cases[] = {
        {"{}", 1, 0, 0},
        {R"({"match-ospf-metric":30})", 1, 0, 0},
        {R"({"match-ospf-metric":30,"match-ospf-metric-type":"type-1"})", 1, 1, 0},
        {R"({"match-ipv6-prefix":{"address":"2001:db8::","prefix_len":32}})", 1, 1, 1},
        {R"({"match-ipv6-prefix":{"address":"2001:db8::","prefix_len":32}})", 2, 1, 0},
        {R"({"match-ipv6-prefix":{"address":"2001:db8::","prefix_len":32},"match-prefix":{"address":"10.0.0.0","prefix_len":8}})", 1, 1, 0},
        {R"({"match-rip":true})", 2, 1, 0},
        {R"({"match-rip-tag":7})", 1, 1, 0},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text(std::string(R"({"routing":{"route_map_rules":{"RM 10":)") + c.attrs + "}}}"), 0) << c.attrs << captured();
        // Starts at 0, so the result is defined even if the call leaves it alone when nothing
        // mismatches.
        int mismatch = 0;
        EXPECT_EQ(ZEXconfig_routing_route_map_rule_match_exists(&rule("RM 10"), &mismatch, c.version), c.present) << c.attrs;
        EXPECT_EQ(mismatch, c.mismatch) << c.attrs;
    }
}

TEST_F(PolicyTest, RuleChecksThroughTheRouteMapArea) {
    // The groups cover what the cases need: IPv6 prefixes alone, two IPv4 prefixes of different
    // length, and address ranges alone. The text stops inside the rules object, so a case adds its
    // rule and three braces close the rest.
    const std::string groups = R"({"object-group":{"networks":{"v6":{"prefixes":{"2001:db8::/32":{}}},
        "wide":{"prefixes":{"10.0.0.0/8":{},"172.16.0.0/24":{}}},
        "hosts":{"ipranges":{"10.5.0.1-10.5.0.9":{}}}}},"routing":{"route_maps":{"RM":{}},"route_map_rules":{)";
    const struct {
        const char *rules;
        const char *message;  // empty: passes
    } cases[] = {
        {R"("RM 10":{"match-address":"v6"})", "check 'match ip address': specified object group 'v6' must describe at least one IP prefix"},
        {R"("RM 10":{"match-address":"nope"})", "check 'match ip address': specified object group 'nope' does not exist"},
        {R"("RM 10":{"match-address":"wide","match-prefix":{"address":"10.0.0.0","prefix_len":24}})",
         "check 'match ip address': cannot at same time include object group 'wide' IP prefix 10.0.0.0/24"},
        {R"("RM 10":{"match-prefix":{"address":"10.0.0.1","prefix_len":24}})", "prefix '10.0.0.1/24' is not subnet address"},
        {R"("RM 10":{"match-prefix":{"address":"10.0.0.0","prefix_len":24},"match-address-le":16})",
         "check 'match address le': network 10.0.0.0/24 can't contain subnets, which is equal or less than /16"},
        {R"("RM 10":{"match-prefix":{"address":"10.0.0.0","prefix_len":24},"match-address-le":24})", ""},
        {R"("RM 10":{"match-address-ge":24,"match-address-le":16})",
         "check 'match address': minimum prefix length can not be greater than the maximum"},
        {R"("RM 10":{"match-address":"wide","match-address-le":16})",
         "check 'match address le': network 172.16.0.0/24 can't contain subnets, which is equal or less than /16"},
        {R"("RM 10":{"match-address":"wide","match-address-ge":8,"match-address-le":16})", ""},
        {R"("RM 10":{"match-nexthop":"wide"})", "check 'match ip next-hop': specified object group 'wide' must describe at least one IP address range"},
        {R"("RM 10":{"match-route-source":"hosts"})", ""},
        {R"("RM 10":{"match-ipv6-bgp-nexthop":"hosts"})",
         "check 'match ipv6 bgp next-hop': specified object group 'hosts' must describe at least one IPv6 address range"},
        {R"("RM 10":{"set-preference":256})", "check 'action set preference': 'preference' should be in the range of 1-255"},
        {R"("RM 10":{"set-preference":0})", ""},
        {R"("RM 10":{"set-bgp-metric-track":9,"match-address":"nope"})", "check route map rule: 'track 9' does not exist"},
        // A rule of a map that does not exist is never reached.
        {R"("GONE 10":{"match-address":"nope"})", ""},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text(groups + c.rules + "}}}"), 0) << c.rules << captured();
        // The rules are reached through the maps, which is why each text has to declare RM and why
        // the bad rule of the undeclared GONE has no effect.
        EXPECT_EQ(check(), *c.message ? -1 : 0) << c.rules << ": " << text();
        if (*c.message) {
            EXPECT_EQ(text().substr(0, strlen(c.message)), c.message) << c.rules;
        }
    }
}

TEST_F(PolicyTest, PreferenceDefaultRefusesWithoutAMessage) {
    ASSERT_EQ(add_rule("RM 10"), 0);
    // Unlike set-preference, whose 256 loads and is refused by the check, this attribute is
    // refused by its setter. The reason appears in the captured output while err stays empty, so a
    // caller has to rely on the return code and not on the text.
    EXPECT_NE(set(&rule("RM 10"), "set-preference-default", "256"), 0);
    EXPECT_STREQ(err.text, "");
    EXPECT_NE(captured().find("check 'action set default preference': 'preference' should be in the range of 0-255"), std::string::npos);
    EXPECT_EQ(set(&rule("RM 10"), "set-preference-default", "255"), 0);
}

// ---- The policy route map walk, reached from each caller ---------------------------

TEST_F(PolicyTest, LocalPolicyCallersFindRouteMapsInTheRouteMapList) {
    // One map is named from three places, the routing node, the VRF and the interface, and each
    // has its own caller of the walk. Each is first shown to accept the existing PBR and then to
    // refuse NONE.
    ASSERT_EQ(load_text(R"({"vrfs":{"red":{"local-policy-route-map":"PBR"}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{}}},
        "routing":{"local-policy-route-map":"PBR","route_maps":{"PBR":{}},"route_map_rules":{"PBR 10":{}}}})"),
              0)
        << captured();
    // The routing node's own local policy, through the area check.
    EXPECT_EQ(check(), 0) << text();
    // The VRF's local policy.
    ZEXconfig_vrf_t *red = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr)];
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_vrf(cfgs(), red, &err), 0) << text();
    // The interface's policy routing.
    ZEXconfig_ip_iface_t *iface = candidate()->ip_interfaces.ifaces.element[0];
    // The interface table holds pointers, unlike the VRF and route-map tables, which hold the
    // records themselves, so a slot can be null and is tested before use.
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(set(iface, "route-map", "PBR"), 0) << text();
    // The interface setter looks the map up at once and refuses an unknown name, so no later check
    // is needed to see this error.
    EXPECT_NE(set(iface, "route-map", "NONE"), 0);
    EXPECT_EQ(text(), "check 'ip policy route-map': specified route map 'NONE' does not exist");
    // A missing map refuses the local policies.
    snprintf(red->local_policy_route_map, sizeof red->local_policy_route_map, "%s", "NONE");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_vrf(cfgs(), red, &err), -1);
    EXPECT_EQ(text(), "check 'ip local policy route-map' - route-map NONE does not exist");
    snprintf(routing()->local_policy_route_map, sizeof routing()->local_policy_route_map, "%s", "NONE");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'ip local policy route-map' - route-map NONE does not exist");
}

// ---- BFD --------------------------------------------------------------------------

TEST_F(PolicyTest, BfdTimersStartByParentAndCheckTheirRanges) {
    // The routing node's own timers start with usable numbers, whereas timers under an interface
    // start as unset, as the second half of the setup shows.
    const ZEXconfig_bfd_t &g = routing()->bfd;
    EXPECT_EQ(g.min_rx_interval, 200u);
    EXPECT_EQ(g.min_tx_interval, 200u);
    EXPECT_EQ(g.idle_tx_interval, 1000u);
    EXPECT_EQ(g.multiplier, 5u);
    EXPECT_EQ(g.passive, 0);
    ZEXconfig_bfd_t local;
    ZEXconfig_ip_iface_t parent{};
    // The type in the parent's header must be set before the init call, because the starting
    // values are chosen by it. The timers themselves need no clearing first, as the init call
    // fills them.
    parent.hdr.type = ZEXconfig_type__ip_iface;
    ZEXconfig_init_bfd(&local, &parent);
    EXPECT_EQ(local.min_rx_interval, ZEXCONFIG_BFD_UNSET);
    EXPECT_EQ(local.multiplier, ZEXCONFIG_BFD_UNSET);
    // The values sit on the edges of the ranges: for the intervals 0 and 65536 fail while 1 and
    // 65535 pass, and for the multiplier 0 and 101 fail while 100 passes.
    const struct {
        const char *key, *value;
        const char *message;  // empty: accepted
    } cases[] = {
        {"min-rx-interval", "0", "check 'bfd': invalid interval min-rx-interval; should be in [1, 65535]"},
        {"min-rx-interval", "65536", "check 'bfd': invalid interval min-rx-interval; should be in [1, 65535]"},
        {"min-tx-interval", "1", ""},
        {"idle-tx-interval", "65535", ""},
        {"idle-tx-interval", "0", "check 'bfd': invalid interval idle-tx-interval; should be in [1, 65535]"},
        {"multiplier", "0", "check 'bfd': invalid multiplier 0; should be in [1, 100]"},
        {"multiplier", "101", "check 'bfd': invalid multiplier 101; should be in [1, 100]"},
        {"multiplier", "100", ""},
    };
    for (const auto &c : cases) {
        const int rc = set(&routing()->bfd, c.key, c.value);
        EXPECT_EQ(rc != 0, *c.message != 0) << c.key << " " << c.value;
        // Compared for accepted values too, where the text must be empty: a setter that succeeds
        // may not leave a message behind.
        EXPECT_EQ(text(), c.message) << c.key << " " << c.value;
    }
}

TEST_F(PolicyTest, BfdNeighboursNamesCreationAndChecks) {
    ASSERT_EQ(load_text(R"({"vrfs":{"red":{}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.9.0.1/24":{"secondary":false}}}}},
        "routing":{"bfd_neighbors":{"192.0.2.1 1":{},"192.0.2.1 red":{"multihop":true}}}})"),
              0)
        << captured();
    auto &list = routing()->bfd_neighbors;
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_search(&list, "192.0.2.1 1", candidate()), 0);
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_search(&list, "192.0.2.1 red", candidate()), 1);
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_search(&list, "192.0.2.1 blue", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_search(&list, "not-an-address 1", candidate()), -1);
    EXPECT_STREQ(ZEXconfig_routing_bfd_neighbor_name_get(&list.element[0]), "192.0.2.1 1");
    EXPECT_STREQ(ZEXconfig_routing_bfd_neighbor_name_get(&list.element[1]), "192.0.2.1 red");
    ZEXobject_error_description_clear(&err);
    // The VRF is looked up at creation, so a neighbour can't be added before the VRF it names.
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_create(&list, "192.0.2.2 blue", candidate(), &err), -1);
    EXPECT_EQ(text(), "Check neighbor: VRF instance 'blue' not exist");
    // multihop and an interface exclude each other.
    EXPECT_NE(set(&list.element[1], "interface", "gigabitethernet 1/0/1"), 0);
    EXPECT_EQ(text(), "check 'bfd neighbor 192.0.2.1 red': can't set 'interface' with 'multihop' parameter");
    ASSERT_EQ(set(&list.element[0], "interface", "gigabitethernet 1/0/1"), 0) << text();
    EXPECT_NE(set(&list.element[0], "multihop", "true"), 0);
    EXPECT_EQ(text(), "check 'bfd neighbor 192.0.2.1': can't set 'multihop' with 'interface' parameter");
    EXPECT_EQ(set(&list.element[0], "multihop", "false"), 0);
    // The local address must be on an interface of the neighbour's VRF.
    ASSERT_EQ(set(&list.element[0], "local-address", "10.9.0.1"), 0) << text();
    EXPECT_EQ(check(), 0) << text();
    ASSERT_EQ(set(&list.element[1], "local-address", "10.9.0.1"), 0) << text();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text().rfind("check 'bfd neighbor 192.0.2.1 red': local-address '10.9.0.1' not present on any interface", 0), 0u) << text();
    // The table holds 11,000 neighbours.
    zex::test::reset_root(candidate());
    // The reset also removed the VRF 'red', so the names use "1". The list reference from before
    // is used again, which relies on the reset keeping the candidate in place. Equal names are
    // accepted, so one name fills slots 0 to 10999.
    for (int i = 0; i < ZEXCONFIG_BFD_NEIGHBORS_CNT; ++i) ASSERT_EQ(ZEXconfig_routing_bfd_neighbors_create(&list, "10.0.0.1 1", candidate(), &err), i);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_bfd_neighbors_create(&list, "10.0.0.1 1", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of BFD neighbors: 11000, delete some first");
}

TEST_F(PolicyTest, VrfGuardSeesBfdNeighbours) {
    ASSERT_EQ(load_text(R"({"vrfs":{"red":{}},"routing":{"bfd_neighbors":{"192.0.2.1 red":{}}}})"), 0) << captured();
    ZEXconfig_vrf_t *red = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr)];
    ZEXobject_error_description_clear(&err);
    // Nothing but the BFD neighbour refers to 'red', so the refusal can come only from that table.
    // Were the guard to miss it, the neighbour would be left naming a VRF that is gone.
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(red, candidate(), &err, 0), -1);
    EXPECT_NE(text().find("VRF 'red' is used in BFD neighbor"), std::string::npos) << text();
}

}  // namespace
