// OSPF instances: element names, search, create and alloc, the queries over
// the instances, initial values, load and save, and the reset behind its
// reference checks; the summary, network and neighbour lists of both OSPF
// versions.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_igp.h"

namespace {

using zex::test::captured;

// Checks how OSPF objects are stored and named: a name is parsed, a free slot is found, the name
// is written, and search, query, save and reset then work on that slot. Instances, summaries and
// neighbours sit in fixed arrays where a flag marks a slot as in use, while networks are reached
// through pointers and kept sorted by name. Slot numbers in these tests therefore follow from load
// order, except for networks. A reset first asks whether another process still refers to the
// instance and changes nothing when it is refused.
class OspfTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_ospfs_t *ospfs(ZEXconfig_root_t *root = nullptr) {
        return ZEXconfig_routing_ospfs_of(root ? root : candidate(), 1);
    }
    // Gives the slot by position whether or not it is in use, which lets a test look at free slots
    // and at what a reset leaves behind.
    ZEXconfig_routing_ospf_t &slot(int i) { return ospfs()->element[i]; }
    // An instance as a load makes it: create, then name set; -1 when refused.
    int add(const char *name) {
        ZEXobject_error_description_clear(&err);
        // Create chooses the slot and name set writes the identity into it, so both are needed
        // before a search can find the instance.
        const int i = ZEXconfig_routing_ospfs_create(ospfs(), name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_ospf_name_set(&slot(i), name), 0) << name;
        }
        return i;
    }
    // Runs any of the name queries, since they share one signature; without a list it asks for the
    // instances. The query allocates the buffer and this helper frees it. A buffer that stays null
    // means nothing matched and becomes an empty string.
    std::string names(const char *filter, void *list = nullptr,
                      int (*get)(void *, void *, const char *, char **, uint32_t *, uint32_t *) = ZEXconfig_routing_ospfs_names_get) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(get(candidate(), list ? list : ospfs(), filter, &buf, &size, &used), 0);
        std::string s = buf ? std::string(buf, used) : "";
        free(buf);
        return s;
    }
};

TEST_F(OspfTest, InitialValuesAndLayout) {
    // The last slot is looked at, as is the last summary (127) below, to show that the initial
    // values reach the end of the arrays.
    const ZEXconfig_routing_ospf_t &o = slot(63);
    EXPECT_EQ(o.hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ospf));
    EXPECT_EQ(o.hdr.parent, ospfs());
    // The slot starts free while the list around it is in use from the start.
    EXPECT_FALSE(o.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(ospfs()->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(o.process, 0u);
    // An unset preference is -1, outside the 1-255 that can be configured, so it cannot be
    // mistaken for a chosen value.
    EXPECT_EQ(o.preference, -1);
    EXPECT_EQ(o.maximum_paths, 16);
    EXPECT_EQ(ZEXconfig_bandwidth_to_int(&o.reference_bandwidth), 100000u);
    // The value 2 is neither "advertise" (0) nor "not-advertise" (1); it marks the attribute as
    // unset.
    EXPECT_EQ(o.summaries.element[127].advertise, 2u);
    EXPECT_EQ(o.summaries.element[127].hdr.parent, &o.summaries);
    // Networks are held by pointer, so an unused slot is null and not an idle element.
    EXPECT_EQ(o.networks.element[0], nullptr);
    EXPECT_EQ(o.redist_ospfs.hdr.parent, &o);
}

TEST_F(OspfTest, NamesParseAndPrint) {
    // The VRF must exist before an instance can be created in it.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0) << captured();
    struct Case {
        const char *name;
        bool accepted;
    } const cases[] = {{"ospf 0", false}, {"ospf 65536", false}, {"ospf", false}, {"ospf x", false},
                       {"ospf 65535", true}, {"ospf 1 vrf red", true}};
    // Refused names take no slot, so the two accepted ones land in slots 0 and 1.
    for (const Case &c : cases) EXPECT_EQ(add(c.name) >= 0, c.accepted) << c.name;
    EXPECT_STREQ(ZEXconfig_routing_ospf_name_get(&slot(0)), "ospf 65535");
    EXPECT_STREQ(ZEXconfig_routing_ospf_name_get(&slot(1)), "ospf 1 vrf red");
    EXPECT_EQ(ZEXconfig_routing_ospfs_search(ospfs(), "ospf 1 vrf red", candidate()), 1);
    // A name without a VRF means the default VRF and does not match process 1 in red.
    EXPECT_EQ(ZEXconfig_routing_ospfs_search(ospfs(), "ospf 1", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_ospfs_search(ospfs(), "ospf 0", candidate()), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: id is really out of range (1 0 65535)"), std::string::npos)
        << captured();
    // Same number, other VRF: a second instance, found apart.
    EXPECT_EQ(add("ospf 1"), 2);
    EXPECT_EQ(ZEXconfig_routing_ospfs_search(ospfs(), "ospf 1", candidate()), 2);
    // The search by number ignores the VRF and returns the first match: process 1 stands in slots
    // 1 and 2, and slot 1 is the answer.
    EXPECT_EQ(ZEXconfig_routing_ospfs_search_ospf_by_id(ospfs(), 1), 1);
    // Versions other than 1 and 2 are answered with null or -1, as with the 3 here and the 0
    // below.
    EXPECT_EQ(ZEXconfig_routing_common_ospf_name_get(&slot(0), 3), nullptr);
    EXPECT_EQ(ZEXconfig_routing_common_ospfs_search_ospf(ospfs(), "ospf 1", candidate(), 0), -1);
}

TEST_F(OspfTest, CreateNeedsTheVrfAndAFreeSlot) {
    EXPECT_EQ(add("ospf 5 vrf blue"), -1);
    EXPECT_EQ(text(), "VRF 'blue' does not exist");
    // Numbers start at 1 because process 0 is out of range; instance i + 1 lands in slot i.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(add(("ospf " + std::to_string(i + 1)).c_str()), i);
    EXPECT_EQ(add("ospf 100"), -1);
    EXPECT_EQ(text(), "Maximum number of OSPF instances: 64, delete some first");
    // The plain allocation meets the same limit but has no error record to explain it.
    EXPECT_EQ(ZEXconfig_routing_ospfs_alloc(ospfs(), "ospf 100", candidate()), -1);
}

TEST_F(OspfTest, NamesAndVrfsQueries) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{},"blue":{}},"routing":{"ospfs":{
        "ospf 1":{}, "ospf 2 vrf red":{}, "ospf 3 vrf red":{}, "ospf 2 vrf blue":{}}}})"),
              0)
        << captured();
    // No filter means the default VRF and not all of them. "all" lists the numbers in slot order
    // without merging, so process 2 appears twice, once for red and once for blue.
    EXPECT_EQ(names(nullptr), "1 ");
    EXPECT_EQ(names("red"), "2 3 ");
    EXPECT_EQ(names("all"), "1 2 3 2 ");
    auto vrfs = [&](const char *text) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_routing_ospfs_vrfs_get(candidate(), ospfs(), text, &buf, &size, &used), 0);
        std::string s = buf ? std::string(buf, used) : "";
        free(buf);
        return s;
    };
    // Names the VRFs in which the given process runs. The default VRF is not listed, so process 1
    // gives an empty answer. Without a number all instances count, but each VRF is named once,
    // although red holds two of them.
    EXPECT_EQ(vrfs("ospf 2"), "red blue ");
    EXPECT_EQ(vrfs("ospf 3"), "red ");
    EXPECT_EQ(vrfs("ospf 1"), "");
    EXPECT_EQ(vrfs("ospf"), "red blue ");
}

TEST_F(OspfTest, LoadsAndSavesTheSame) {
    // The input is chosen to show differences between loaded and stored form: a bandwidth with a
    // unit, networks out of order, one prefix in two areas, and a process 8 that leaves most
    // attributes at their defaults.
    const std::string saved = round_trip(R"({"pls":{"PL":{}},
        "ospf_areas":{"area 7 0.0.0.0":{"enable":true},"area 8 0.0.0.0":{"enable":true},"area 7 0.0.0.1":{}},
        "ospfs":{
        "ospf 7":{"enable":true,"router-id":{"type":2,"value":"10.0.0.7"},"preference":110,"maximum-paths":4,
            "reference-bandwidth":"10G","in_pl":"PL","graceful-restart-time":30,
            "redist_connected":{"redist":true},"redist_ospfs":{"ospf 8":{"external1":true}},
            "summaries":{"0.0.0.1 10.1.0.0/16":{"advertise":"not-advertise"},"0.0.0.2 10.1.0.0/16":{}},
            "networks":{"network 10.7.1.0/24":{},"network 10.7.0.0/24":{}}},
        "ospf 8":{"enable":true,"router-id":{"type":2,"value":"10.0.0.8"}}}})");
    // The bandwidth keeps the unit it was given in and is not turned into 10000000.
    EXPECT_NE(saved.find(R"("reference-bandwidth":"10G")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("0.0.0.1 10.1.0.0/16":{"advertise":"not-advertise"})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("networks":{"network 10.7.0.0/24":{},"network 10.7.1.0/24":{}})"), std::string::npos) << saved;
    // Process 8 has the default of 16 paths, which is not written out; the 4 of process 7 differs
    // from it.
    EXPECT_EQ(saved.find("maximum-paths\":16"), std::string::npos) << saved;
    // This query prints the prefix without its area, so the two summaries that differ in area
    // alone look the same.
    EXPECT_EQ(names("all", &slot(0).summaries, ZEXconfig_routing_ospf_summaries_names_get), "10.1.0.0/16 10.1.0.0/16 ");
    EXPECT_EQ(names(nullptr, &slot(0).networks, ZEXconfig_routing_ospf_networks_names_get), "10.7.0.0/24 10.7.1.0/24 ");
    // The count runs over the instances of one version: two networks for OSPF, none for OSPFv3,
    // and -1 for a version that does not exist.
    EXPECT_EQ(ZEXconfig_ospf_networks_get_count(candidate(), 1), 2);
    EXPECT_EQ(ZEXconfig_ospf_networks_get_count(candidate(), 2), 0);
    EXPECT_EQ(ZEXconfig_ospf_networks_get_count(candidate(), 5), -1);
}

TEST_F(OspfTest, ResetRefusedWhileAnotherProtocolUsesTheProcess) {
    // Slots after this load: 0 is process 1, 1 is process 2 in red, 2 is process 1 in red. BGP
    // refers to a process 3 that does not exist yet, which a load accepts.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}},"routing":{"ospfs":{
        "ospf 1":{}, "ospf 2 vrf red":{"redist_ospfs":{"ospf 1":{}}}, "ospf 1 vrf red":{}},
        "bgps":{"bgp 65000 vrf red":{"afs":{"ipv4-unicast":{"redist_ospfs":{"ospf 3":{}}}}}}}})"),
              0)
        << captured();
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(0), candidate(), &err), -1);
    EXPECT_EQ(text(), "Process 'OSPF 1' is used for redistribution in process 'OSPF 2'");
    // A refused reset must leave the instance in use.
    EXPECT_TRUE(slot(0).hdr.obj_flags & ZEXobject_flag_active);
    // The VRF of the redistributing instance does not matter; the number does.
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(2), candidate(), &err), -1);
    // Adds process 3 twice, in red as slot 3 and in the default VRF as slot 4, beside what is
    // already loaded.
    ASSERT_EQ(load(candidate(), R"({"routing":{"ospfs":{"ospf 3 vrf red":{}, "ospf 3":{}}}})"), 0) << captured();
    // Here the VRF does count: BGP in red holds process 3 of red, and the one in the default VRF
    // can go. A reference from another OSPF process goes by the number alone.
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(3), candidate(), &err), -1);
    EXPECT_EQ(text(), "Process 'OSPF 3' is used for redistribution in process 'BGP 65000'");
    // BGP of another VRF redistributes another process 3.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(4), candidate(), &err), 0) << text();
    EXPECT_FALSE(slot(4).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(slot(4).process, 0u);
    // Slots 0 to 3 are still taken, so the new instance gets the one that the reset has just
    // freed.
    EXPECT_EQ(add("ospf 9"), 4);
    // The redistributing instance goes first, then nothing holds the others.
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(1), candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&slot(0), candidate(), &err), 0);
    int other = 0;
    EXPECT_EQ(ZEXconfig_routing_ospf_default(&other, candidate(), &err), -1);
}

TEST_F(OspfTest, Summaries) {
    ASSERT_EQ(add("ospf 1"), 0);
    auto *list = &slot(0).summaries;
    // Stops at the refusal when create fails; otherwise the name is written at once, because the
    // searches below compare the stored area and prefix.
    auto create = [&](const std::string &name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_ospf_summaries_create(list, name.c_str(), candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_ospf_summary_name_set(&list->element[i], name.c_str()), 0);
        }
        return i;
    };
    struct Bad {
        const char *name, *text;
    } const bad[] = {{"x 10.0.0.0/8", "Can't parse area"},
                     {"0.0.0.1", "Can't parse prefix"},
                     {"0.0.0.1 10.0.0.0/8 more", "Can't parse prefix"},
                     {"0.0.0.1 10.0.0.1/8", "Incoming prefix is not subnet"}};
    for (const Bad &b : bad) {
        EXPECT_EQ(create(b.name), -1) << b.name;
        EXPECT_EQ(text(), b.text) << b.name;
    }
    for (int i = 0; i < 128; ++i) ASSERT_EQ(create("0.0.0." + std::to_string(i % 3) + " 10." + std::to_string(i) + ".0.0/16"), i);
    EXPECT_EQ(create("0.0.0.9 10.200.0.0/16"), -1);
    EXPECT_EQ(text(), "Maximum number of summary-addresses in area: 128, delete some first");
    EXPECT_EQ(ZEXconfig_routing_ospf_summaries_search(list, "0.0.0.1 10.1.0.0/16", candidate()), 1);
    // The same prefix under another area is a different summary, so the area is part of the key.
    EXPECT_EQ(ZEXconfig_routing_ospf_summaries_search(list, "0.0.0.2 10.1.0.0/16", candidate()), -1);
    EXPECT_STREQ(ZEXconfig_routing_ospf_summary_name_get(&list->element[1]), "0.0.0.1 10.1.0.0/16");
    EXPECT_EQ(ZEXconfig_routing_ospf_summary_default(&list->element[1], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_ospf_summaries_search(list, "0.0.0.1 10.1.0.0/16", candidate()), -1);
    // The reset left slot 1 as the only free one, and it is handed out again. The allocation takes
    // "any" without parsing it as a name.
    EXPECT_EQ(ZEXconfig_routing_ospf_summaries_alloc(list, "any", candidate()), 1);
    EXPECT_EQ(ZEXconfig_routing_ospf_summary_advertise_stringize(2), nullptr);
    // Starts at a value that neither word stands for, so the results below can come only from the
    // parser.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_ospf_summary_advertise_parse("not-advertise", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_routing_ospf_summary_advertise_parse("advertise", &v), 0);
    EXPECT_EQ(v, 0u);
}

TEST_F(OspfTest, NetworksAreBoundedOverAllInstancesOfOneVersion) {
    ASSERT_EQ(add("ospf 1"), 0);
    ASSERT_EQ(add("ospf 2"), 1);
    // The index is good for naming the new element straight away. A later create may sort another
    // network in front of it, so it should not be kept.
    auto create = [&](ZEXconfig_routing_ospf_networks_t *list, const std::string &name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_ospf_networks_create(list, name.c_str(), candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_ospf_network_name_set(list->element[i], name.c_str()), 0);
        }
        return i;
    };
    // A wrong keyword is refused without text, while a bad address and a prefix with host bits set
    // each explain themselves.
    EXPECT_EQ(create(&slot(0).networks, "net 10.0.0.0/8"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(create(&slot(0).networks, "network 10.0.0/8"), -1);
    EXPECT_EQ(text(), "wrong network format: '10.0.0/8'");
    EXPECT_EQ(create(&slot(0).networks, "network 10.0.0.1/8"), -1);
    EXPECT_EQ(text(), "IP prefix is not subnet");
    for (int i = 0; i < 4096; ++i) {
        auto *list = i % 2 ? &slot(1).networks : &slot(0).networks;
        ASSERT_GE(create(list, "network 10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".0/24"), 0) << i;
    }
    // The second instance holds 2048 networks itself and is refused all the same, because the
    // limit counts those of both instances.
    EXPECT_EQ(create(&slot(1).networks, "network 192.0.2.0/24"), -1);
    EXPECT_EQ(text(), "Maximum number of OSPF networks: 4096, delete some first");
    // Sorted by name: the element of slot 0 is the lowest name.
    EXPECT_STREQ(ZEXconfig_routing_ospf_network_name_get(slot(0).networks.element[0]), "network 10.0.0.0/24");
    // Removing a network from the first instance makes room for one in the second.
    EXPECT_EQ(ZEXconfig_routing_ospf_network_default(slot(0).networks.element[0], candidate(), &err, 2), 0);
    EXPECT_EQ(ZEXconfig_ospf_networks_get_count(candidate(), 1), 4095);
    EXPECT_GE(create(&slot(1).networks, "network 192.0.2.0/24"), 0) << text();
    EXPECT_EQ(ZEXconfig_check_routing_ospf_networks(candidate(), &slot(0).networks, &err), 0);
    // Without a root the check cannot count the networks and fails.
    EXPECT_EQ(ZEXconfig_check_routing_ospf_networks(nullptr, &slot(0).networks, &err), -1);
}

// Network creates while a load's scope is open place each network where
// the walk of the list outside a scope does, across the holes that a reset
// in place and a cleared slot leave and the sorts that close them. Each
// step: +n creates "network 10.0.n.0/24", ~i resets slot i in place, =i
// resets it and sorts the list, -i clears it.
TEST_F(OspfTest, NetworkCreatesInAScopeAnswerAsTheWalk) {
    // The first run has no holes. The others leave them at the front, in the middle or at the end,
    // and mix idle elements, null slots and sorted lists before creating again.
    const std::vector<std::string> runs = {
        "+3 +1 +2 +5 +4",
        "+1 +2 +3 ~1 +4 +0",
        "+1 +2 +3 ~0 ~2 +9 +8 +7",
        "+1 +2 +3 -0 +4 -1 +0",
        "+2 +4 =0 +1 +3",
        "+1 +2 ~1 =0 +3 +4",
        "+5 -0 +6 +7 ~2 -1 +1 +2",
    };
    // The slots (a network's name, or '.' for a slot not in use) and what
    // each create and reset answered.
    auto run = [&](const std::string &steps, bool scoped) {
        // The scope is opened in one of the two modes and lives until the run returns, so it
        // covers all steps. Holding it in an optional keeps both modes on the same code.
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        // A list of its own for each run, with no parent, so that no run sees the networks of
        // another.
        auto *nets = new ZEXconfig_routing_ospf_networks_t{};
        ZEXconfig_init_routing_ospf_networks(nets, nullptr);
        std::string out;
        std::istringstream in(steps);
        for (std::string step; in >> step;) {
            // The number is part of a network address after '+' and a slot index after the other
            // signs.
            const int n = std::stoi(step.substr(1));
            ZEXobject_error_description_clear(&err);
            if (step[0] == '+') {
                const std::string name = "network 10.0." + std::to_string(n) + ".0/24";
                const int i = ZEXconfig_routing_ospf_networks_create(nets, name.c_str(), candidate(), &err);
                if (i >= 0) {
                    EXPECT_EQ(ZEXconfig_routing_ospf_network_name_set(nets->element[i], name.c_str()), 0);
                }
                out += std::to_string(i) + " ";
            } else if (step[0] == '-') {
                EXPECT_EQ(ZEXconfig_routing_ospf_networks_clear(nets, static_cast<uint32_t>(n)), 0) << step;
                // Leaves a null slot as the hole, in contrast to '~', which leaves an element that
                // is no longer in use.
                nets->element[n] = nullptr;
            } else {
                // The last argument decides what follows the reset: with 2 the list is sorted and
                // the hole closes, with 0 the slot stays where it is.
                const int rc = ZEXconfig_routing_ospf_network_default(nets->element[n], candidate(), &err, step[0] == '=' ? 2 : 0);
                out += "r" + std::to_string(rc) + " ";
            }
        }
        out += "|";
        // No run creates more than six networks, so ten slots show the whole result and some of
        // the free tail.
        for (int i = 0; i < 10; ++i) {
            const auto *e = nets->element[i];
            // A null slot and an idle element both print as a dot, so the comparison covers which
            // networks are in use and where they stand.
            out += e && (e->hdr.obj_flags & ZEXobject_flag_active) ? std::string(" ") + ZEXconfig_routing_ospf_network_name_get(nets->element[i]) : " .";
        }
        // The elements are reached through raw pointers, so deleting the list alone would not
        // release them.
        ZEXobject_clear(nets);
        delete nets;
        return out;
    };
    for (const std::string &steps : runs) {
        // The run without a scope sets the expected result, answers and final slots alike.
        const std::string walked = run(steps, false);
        EXPECT_EQ(run(steps, true), walked) << steps;
        // Every create took a slot.
        EXPECT_EQ(walked.find(" -1"), std::string::npos) << walked;
        // The search above needs a space before the number and so misses the first answer; this
        // one covers the start of the string.
        EXPECT_NE(walked.rfind("-1", 1), 0u) << walked;
    }
    // Traced by hand: 3 goes to slot 0, 1 is sorted in front of it at 0, and 2 falls between them
    // at 1.
    EXPECT_EQ(run("+3 +1 +2", true), "0 0 1 | network 10.0.1.0/24 network 10.0.2.0/24 network 10.0.3.0/24 . . . . . . .");
}

TEST_F(OspfTest, Neighbors) {
    // A list of its own, outside any instance: neither create nor search needs a parent here.
    ZEXconfig_routing_ospf_neighbors_t list{};
    ZEXconfig_init_routing_ospf_neighbors(&list, nullptr);
    // A neighbour is eligible unless told otherwise.
    EXPECT_TRUE(list.element[5].eligible);
    auto create = [&](const std::string &name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_ospf_neighbors_create(&list, name.c_str(), candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_ospf_neighbor_name_set(&list.element[i], name.c_str()), 0);
        }
        return i;
    };
    EXPECT_EQ(create("peer 10.0.0.1"), -1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(create("neighbor 10.0.0"), -1);
    EXPECT_EQ(text(), "wrong network format: '10.0.0'");
    // Unlike the allocation of summaries, this one parses the name and refuses the wrong keyword.
    EXPECT_EQ(ZEXconfig_routing_ospf_neighbors_alloc(&list, "peer 10.0.0.1", candidate()), -1);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(create("neighbor 10.0.1." + std::to_string(i)), i);
    // The address is new and well formed, so the refusal comes from the 64 slots being taken.
    EXPECT_EQ(create("neighbor 10.0.2.1"), -1);
    EXPECT_EQ(text(), "Maximum number of neighbors: 64, delete some first");
    EXPECT_STREQ(ZEXconfig_routing_ospf_neighbor_name_get(&list.element[3]), "neighbor 10.0.1.3");
    EXPECT_EQ(ZEXconfig_routing_ospf_neighbors_search(&list, "neighbor 10.0.1.3", candidate()), 3);
    // An address that stands only in a free slot is not found.
    list.element[3].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_routing_ospf_neighbors_search(&list, "neighbor 10.0.1.3", candidate()), -1);
    EXPECT_EQ(ZEXconfig_routing_ospf_neighbor_default(&list.element[4], candidate(), &err, 0), 0);
    EXPECT_FALSE(list.element[4].hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(OspfTest, Ospfv3ListsDiffer) {
    // Both versions share the same structures. The OSPFv3 initialiser sets a type of its own in
    // each header, and OSPFv3 names go through functions of their own that take IPv6 addresses.
    ZEXconfig_routing_ospf_summaries_t sums{};
    ZEXconfig_init_routing_ipv6_ospf_summaries(&sums, nullptr);
    EXPECT_EQ(sums.element[0].hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_ipv6_ospf_summary));
    ZEXconfig_routing_ospf_networks_t nets{};
    ZEXconfig_init_routing_ipv6_ospf_networks(&nets, nullptr);
    // No OSPFv3 instance holds networks: the OSPFv3 count starts at 0 whatever OSPF holds.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_ipv6_ospf_networks_create(&nets, "network 2001:db8::/32", candidate(), &err), 0) << text();
    ZEXconfig_routing_ospf_neighbors_t nbrs{};
    ZEXconfig_init_routing_ipv6_ospf_neighbors(&nbrs, nullptr);
    ASSERT_EQ(ZEXconfig_routing_ipv6_ospf_neighbor_name_set(&nbrs.element[0], "neighbor fe80::1"), 0);
    EXPECT_STREQ(ZEXconfig_routing_ipv6_ospf_neighbor_name_get(&nbrs.element[0]), "neighbor fe80::1");
    // The network created above is reached through a pointer and must be released before the list
    // goes out of scope.
    ZEXobject_clear(&nets);
}

TEST(Bandwidth, TextAndIntegerForms) {
    // A number without a unit counts in K, M multiplies by 1000 and G by 1000000. "5000G" would be
    // 5000000000, more than 32 bits hold, so the integer form stops at 4294967295.
    struct Case {
        const char *text;
        uint32_t kbps;
    } const cases[] = {{"100000", 100000}, {"100M", 100000}, {"10G", 10000000}, {"5000G", 4294967295u}, {"0K", 0}, {"100000000K", 100000000}};
    for (const Case &c : cases) {
        ZEXconfig_bandwidth_t b{};
        ASSERT_EQ(ZEXconfig_bandwidth_parse(c.text, &b), 0) << c.text;
        EXPECT_EQ(ZEXconfig_bandwidth_to_int(&b), c.kbps) << c.text;
        char buf[32];
        ASSERT_EQ(ZEXconfig_bandwidth_stringize(&b, buf, sizeof buf), 0);
        // The text comes back as it was written: "100000" and "100M" give the same integer but
        // keep their own spelling.
        EXPECT_STREQ(buf, c.text);
    }
    // Refused are a missing number, a unit without one, a lower-case unit, two units, a sign, a
    // number beyond 32 bits and a space before the unit.
    for (const char *bad : {"", "M", "K", "10k", "10KM", "-1", "99999999999", "10 G"}) {
        // Starts at 7 so that a write would show: a failed parse must leave the old value in
        // place.
        ZEXconfig_bandwidth_t b{7, 0};
        EXPECT_EQ(ZEXconfig_bandwidth_parse(bad, &b), -1) << bad;
        EXPECT_EQ(b.value, 7u);
    }
}

}  // namespace
