// The IPv4 and IPv6 twins of OSPF and RIP share their bodies, and each
// version's C entry points only call into them: a refusal of a missing
// argument must still name the entry point that was called, never the shared
// body nor the other version's twin.
#include <functional>
#include <string>

#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// Calls C entry points from two tables, each with a required argument left null, and looks for the
// refusal in the captured log. The first test takes entry points that return a result and checks
// that result too; the second takes inits, which return nothing, so the log is their only
// evidence. Each round runs in a fixed order: empty the capture, make the call, read the capture,
// search it for the name between colons and for the null-pointer message. The fixture lends the
// candidate root and the error record, which the rounds of the first test share.
class TwinEntryNamesTest : public zex::test::RoutingFixture {};

// Pairs an entry point's name, typed out as a string, with a lambda that calls it. Nothing ties
// the two at compile time, so a new row must spell the same name in both places; a row whose
// string differs from what the called function logs fails its search.
struct Case {
    const char *name;                      // the entry point called
    // A std::function and not a plain pointer, because some rows capture locals or the fixture
    // (for cfgs()). The bool lets functions that return an int and functions that return a pointer
    // share one table: the first go through refused(), the second compare with nullptr in the row.
    std::function<bool(void *root, ZEXobject_error_description *err)> call;  // true when it refused
};

// Just -1 counts as a refusal. A 0 or a positive result, such as a success or a count, makes the
// row fail.
bool refused(int rc) { return rc == -1; }

// The null stands where the row's function needs its argument: first in most rows, second where
// the root comes first, as in the names_get rows. To cover another entry point, add a row; the
// loop below needs no change.
TEST_F(TwinEntryNamesTest, ANullArgumentIsLoggedUnderTheCalledEntryPoint) {
    // Gives the rows a valid address to pass beside the null, so that the refusal can't be put
    // down to this argument.
    uint32_t value = 0;
    // A writable array, since a string literal does not convert to char * in C++. With its
    // terminator it takes two bytes, the 2 that the RIPng password row passes after it.
    char text[] = "x";
    // The names_get rows pass the addresses of buf, size and used. Those addresses are valid even
    // though buf itself is null, so the outputs are not what is missing.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ZEXconfig_vrf_user_t user{};
    // Rows that capture by reference point at the locals above, so the table must not outlive this
    // function. The generic lambda parameters take the type of err from the call, and a row that
    // has no use for it leaves it unnamed.
    const Case cases[] = {
        // summaries, networks and neighbours of an OSPF instance
        {"ZEXconfig_routing_ospf_summaries_search",
         [](void *r, auto *) { return refused(ZEXconfig_routing_ospf_summaries_search(nullptr, "x", r)); }},
        {"ZEXconfig_routing_ipv6_ospf_summaries_search",
         [](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_ospf_summaries_search(nullptr, "x", r)); }},
        {"ZEXconfig_routing_ipv6_ospf_summaries_create",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_summaries_create(nullptr, "x", r, e)); }},
        {"ZEXconfig_routing_ospf_summaries_names_get",
         [&](void *r, auto *) { return refused(ZEXconfig_routing_ospf_summaries_names_get(r, nullptr, nullptr, &buf, &size, &used)); }},
        {"ZEXconfig_routing_ipv6_ospf_summaries_names_get",
         [&](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_ospf_summaries_names_get(r, nullptr, nullptr, &buf, &size, &used)); }},
        {"ZEXconfig_routing_ipv6_ospf_summary_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_summary_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_routing_ospf_networks_create",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ospf_networks_create(nullptr, "network 10.0.0.0/8", r, e)); }},
        {"ZEXconfig_routing_ipv6_ospf_networks_create",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_networks_create(nullptr, "network 10.0.0.0/8", r, e)); }},
        {"ZEXconfig_routing_ipv6_ospf_network_name_get",
         [](void *, auto *) { return ZEXconfig_routing_ipv6_ospf_network_name_get(nullptr) == nullptr; }},
        {"ZEXconfig_routing_ipv6_ospf_network_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_network_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_check_routing_ipv6_ospf_networks",
         [](void *r, auto *e) { return refused(ZEXconfig_check_routing_ipv6_ospf_networks(r, nullptr, e)); }},
        {"ZEXconfig_routing_ospf_neighbor_name_get",
         [](void *, auto *) { return ZEXconfig_routing_ospf_neighbor_name_get(nullptr) == nullptr; }},
        {"ZEXconfig_routing_ipv6_ospf_neighbor_name_get",
         [](void *, auto *) { return ZEXconfig_routing_ipv6_ospf_neighbor_name_get(nullptr) == nullptr; }},
        {"ZEXconfig_routing_ipv6_ospf_neighbors_alloc",
         [](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_ospf_neighbors_alloc(nullptr, "neighbor 10.0.0.1", r)); }},
        {"ZEXconfig_routing_ospf_neighbor_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ospf_neighbor_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_routing_ipv6_ospf_neighbor_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_neighbor_default(nullptr, r, e, 0)); }},
        // areas and virtual links
        {"ZEXconfig_routing_ospf_area_def_route_metric_type_parse",
         [&](void *, auto *) { return refused(ZEXconfig_routing_ospf_area_def_route_metric_type_parse(nullptr, &value)); }},
        {"ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_parse",
         [&](void *, auto *) { return refused(ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_parse(nullptr, &value)); }},
        {"ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate",
         [&](void *r, auto *e) {
             // The root, the value and the error record are all given here; the second argument
             // alone is null.
             return refused(ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate(r, nullptr, &value, 1, e));
         }},
        {"ZEXconfig_check_routing_ipv6_ospf_area",
         [&](void *, auto *e) { return refused(ZEXconfig_check_routing_ipv6_ospf_area(cfgs(), nullptr, e)); }},
        {"ZEXconfig_routing_ipv6_ospf_check_for_disable_or_delete_area",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_check_for_disable_or_delete_area(nullptr, r, e)); }},
        {"ZEXconfig_routing_ospf_area_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ospf_area_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_routing_ipv6_ospf_area_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_area_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_vrf_users_ipv6_ospf_areas",
         [&](void *, auto *) { return refused(ZEXconfig_vrf_users_ipv6_ospf_areas(nullptr, "V", &user)); }},
        {"ZEXconfig_routing_ipv6_ospf_vlinks_alloc",
         [](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_ospf_vlinks_alloc(nullptr, "x", r)); }},
        {"ZEXconfig_check_routing_ospf_vlinks",
         [](void *, auto *e) { return refused(ZEXconfig_check_routing_ospf_vlinks(nullptr, 1, 1, e)); }},
        {"ZEXconfig_check_routing_ipv6_ospf_vlinks",
         [](void *, auto *e) { return refused(ZEXconfig_check_routing_ipv6_ospf_vlinks(nullptr, 1, 1, e)); }},
        {"ZEXconfig_check_routing_ipv6_ospf_vlink_enable",
         [&](void *r, auto *e) { return refused(ZEXconfig_check_routing_ipv6_ospf_vlink_enable(r, nullptr, &value, 1, e)); }},
        {"ZEXconfig_routing_ipv6_ospf_vlink_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_vlink_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_vrf_users_ospf_vlinks",
         [&](void *, auto *) { return refused(ZEXconfig_vrf_users_ospf_vlinks(nullptr, "V", &user)); }},
        {"ZEXconfig_vrf_users_ipv6_ospf_vlinks",
         [&](void *, auto *) { return refused(ZEXconfig_vrf_users_ipv6_ospf_vlinks(nullptr, "V", &user)); }},
        // instances
        {"ZEXconfig_routing_ipv6_ospfs_names_get",
         [&](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_ospfs_names_get(r, nullptr, nullptr, &buf, &size, &used)); }},
        {"ZEXconfig_routing_ospfs_search_ospf_by_id",
         [](void *, auto *) { return refused(ZEXconfig_routing_ospfs_search_ospf_by_id(nullptr, 1)); }},
        {"ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id",
         [](void *, auto *) { return refused(ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id(nullptr, 1)); }},
        {"ZEXconfig_routing_ipv6_ospf_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_ospf_default(nullptr, r, e)); }},
        {"ZEXconfig_vrf_users_ipv6_ospfs",
         [&](void *, auto *) { return refused(ZEXconfig_vrf_users_ipv6_ospfs(nullptr, "V", &user)); }},
        // the OSPF settings of an IP interface
        {"ZEXconfig_check_ip_iface_ipv6_ospf_ttl_security_hops",
         [&](void *r, auto *e) { return refused(ZEXconfig_check_ip_iface_ipv6_ospf_ttl_security_hops(r, nullptr, &value, 4, e)); }},
        {"ZEXconfig_check_ip_iface_ipv6_ospf_cost_track",
         [&](void *r, auto *e) { return refused(ZEXconfig_check_ip_iface_ipv6_ospf_cost_track(r, nullptr, &value, 4, e)); }},
        {"ZEXconfig_ip_iface_ospf_default",
         [](void *r, auto *e) { return refused(ZEXconfig_ip_iface_ospf_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_ip_iface_ipv6_ospf_default",
         [](void *r, auto *e) { return refused(ZEXconfig_ip_iface_ipv6_ospf_default(nullptr, r, e, 0)); }},
        // RIP and RIPng
        {"ZEXconfig_routing_ipv6_rip_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_rip_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_check_routing_ipv6_rip_password",
         [&](void *r, auto *e) { return refused(ZEXconfig_check_routing_ipv6_rip_password(r, nullptr, text, 2, e)); }},
        {"ZEXconfig_check_routing_ipv6_rip",
         [](void *, auto *e) { return refused(ZEXconfig_check_routing_ipv6_rip(nullptr, nullptr, e)); }},
        {"ZEXconfig_routing_rip_networks_search",
         [](void *r, auto *) { return refused(ZEXconfig_routing_rip_networks_search(nullptr, "x", r)); }},
        {"ZEXconfig_routing_ipv6_rip_networks_search",
         [](void *r, auto *) { return refused(ZEXconfig_routing_ipv6_rip_networks_search(nullptr, "x", r)); }},
        {"ZEXconfig_routing_ipv6_rip_summary_name_get",
         [](void *, auto *) { return ZEXconfig_routing_ipv6_rip_summary_name_get(nullptr) == nullptr; }},
        {"ZEXconfig_routing_ipv6_rip_network_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_ipv6_rip_network_default(nullptr, r, e, 0)); }},
        {"ZEXconfig_routing_rip_summary_default",
         [](void *r, auto *e) { return refused(ZEXconfig_routing_rip_summary_default(nullptr, r, e, 0)); }},
    };
    // The checks inside are EXPECTs, so one failing row does not hide the rows after it. The error
    // record is not cleared between rows, which does no harm because no check here reads it.
    for (const Case &c : cases) {
        // Must come before the call: a PTR_IS_NULL left by the row before would otherwise satisfy
        // the last check of this one.
        ZEXlog_capture_clear();
        EXPECT_TRUE(c.call(candidate(), &err)) << c.name;
        const std::string log = captured();
        // The colons make the match whole. Without them, a search for
        // ZEXconfig_check_routing_ipv6_ospf_area would also be met by a line logged under
        // ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate.
        EXPECT_NE(log.find(std::string(":") + c.name + ":"), std::string::npos) << c.name << "\n" << log;
        // A function may return -1 for other reasons; this ties the refusal to a null pointer.
        // Which argument the message names is left open, since it differs from row to row.
        EXPECT_NE(log.find("PTR_IS_NULL"), std::string::npos) << c.name << "\n" << log;
    }
}

// An init given no record logs under the init's own name, for every twin.
TEST_F(TwinEntryNamesTest, AnInitWithoutItsRecordIsLoggedUnderItsName) {
    // Plain function pointers are enough here: the inits share one signature and the rows capture
    // nothing.
    const struct {
        const char *name;
        void (*init)(void *, void *);
    } inits[] = {
        {"ZEXconfig_init_routing_ospf_summaries", ZEXconfig_init_routing_ospf_summaries},
        {"ZEXconfig_init_routing_ipv6_ospf_summaries", ZEXconfig_init_routing_ipv6_ospf_summaries},
        {"ZEXconfig_init_routing_ospf_networks", ZEXconfig_init_routing_ospf_networks},
        {"ZEXconfig_init_routing_ipv6_ospf_networks", ZEXconfig_init_routing_ipv6_ospf_networks},
        {"ZEXconfig_init_routing_ipv6_ospf_neighbors", ZEXconfig_init_routing_ipv6_ospf_neighbors},
        {"ZEXconfig_init_routing_ipv6_ospf_neighbor", ZEXconfig_init_routing_ipv6_ospf_neighbor},
        {"ZEXconfig_init_routing_ospf_areas", ZEXconfig_init_routing_ospf_areas},
        {"ZEXconfig_init_routing_ipv6_ospf_area", ZEXconfig_init_routing_ipv6_ospf_area},
        {"ZEXconfig_init_routing_ipv6_ospf_vlinks", ZEXconfig_init_routing_ipv6_ospf_vlinks},
        {"ZEXconfig_init_routing_ospf_vlink", ZEXconfig_init_routing_ospf_vlink},
        {"ZEXconfig_init_routing_ospfs", ZEXconfig_init_routing_ospfs},
        {"ZEXconfig_init_routing_ipv6_ospfs", ZEXconfig_init_routing_ipv6_ospfs},
        {"ZEXconfig_init_routing_ipv6_ospf", ZEXconfig_init_routing_ipv6_ospf},
        {"ZEXconfig_init_routing_ipv6_rip", ZEXconfig_init_routing_ipv6_rip},
        {"ZEXconfig_init_routing_ipv6_rip_networks", ZEXconfig_init_routing_ipv6_rip_networks},
        {"ZEXconfig_init_routing_rip_summaries", ZEXconfig_init_routing_rip_summaries},
        {"ZEXconfig_init_routing_ipv6_rip_summary", ZEXconfig_init_routing_ipv6_rip_summary},
    };
    for (const auto &i : inits) {
        // Every init is expected to log the same null message, so a leftover from the round before
        // would hide an init that logged none.
        ZEXlog_capture_clear();
        // Both arguments are null. An init that went on to write through its record would
        // typically crash the test program here, before any check ran.
        i.init(nullptr, nullptr);
        const std::string log = captured();
        EXPECT_NE(log.find(std::string(":") + i.name + ":"), std::string::npos) << i.name << "\n" << log;
        // Stricter than the first test: the text after the colon must begin with o, so a null
        // message that starts with another name does not pass.
        EXPECT_NE(log.find("PTR_IS_NULL: o"), std::string::npos) << i.name << "\n" << log;
    }
}

}  // namespace
