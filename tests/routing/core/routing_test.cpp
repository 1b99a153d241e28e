// The routing node: initial values, the maximum-paths rule, the local policy
// route map, the protocol texts and the reset of the whole subtree.
#include "fixture.hpp"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RoutingTest : public zex::test::RoutingFixture {};

TEST_F(RoutingTest, InitialValuesAndSubNodeHeaders) {
    const ZEXconfig_routing_t *r = routing();
    EXPECT_EQ(r->hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing));
    EXPECT_TRUE(r->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(r->bgp_maximum_paths, 1u);
    EXPECT_EQ(r->bgp_ipv6_maximum_paths, 1u);
    // One sum covers the six log switches, so a failure shows that some switch is on but not which
    // one.
    EXPECT_EQ(r->bgp_log_neighbor_changes + r->bgp_ipv6_log_neighbor_changes + r->ospf_log_adjacency_changes +
                  r->ospf_ipv6_log_adjacency_changes + r->bfd_log_adjacency_changes + r->bfd_ipv6_log_adjacency_changes,
              0);
    EXPECT_EQ(r->local_policy_route_map[0], 0);
    // Every sub-node carries its type id and the routing node as parent.
    const struct {
        const void *node;
        uint32_t type;
    } subs[] = {{&r->static_routes, ZEXconfig_type__routing_static_routes},
                {&r->static_multipath_routes, ZEXconfig_type__routing_static_multipath_routes},
                {r->bgps, ZEXconfig_type__routing_bgps},
                {r->rip, ZEXconfig_type__routing_rip},
                {r->ipv6_rip, ZEXconfig_type__routing_ipv6_rip},
                {&r->bfd, ZEXconfig_type__bfd},
                {&r->bfd_neighbors, ZEXconfig_type__routing_bfd_neighbors},
                {&r->pls, ZEXconfig_type__routing_pls},
                {&r->ipv6_pls, ZEXconfig_type__routing_ipv6_pls},
                {r->ospfs, ZEXconfig_type__routing_ospfs},
                {r->ospf_areas, ZEXconfig_type__routing_ospf_areas},
                {r->ospf_vlinks, ZEXconfig_type__routing_ospf_vlinks},
                {r->ipv6_ospfs, ZEXconfig_type__routing_ipv6_ospfs},
                {r->ipv6_ospf_areas, ZEXconfig_type__routing_ipv6_ospf_areas},
                {r->ipv6_ospf_vlinks, ZEXconfig_type__routing_ipv6_ospf_vlinks},
                {&r->key_chains, ZEXconfig_type__routing_key_chains},
                {&r->rib, ZEXconfig_type__routing_rib},
                {&r->proto_preferences, ZEXconfig_type__routing_proto_preferences},
                {&r->route_maps, ZEXconfig_type__routing_route_maps},
                {&r->route_map_rules, ZEXconfig_type__routing_route_map_rules},
                {r->isises, ZEXconfig_type__routing_isises}};
    for (const auto &s : subs) {
        // The nodes have different types and share the table as plain pointers. Reading each one
        // through the header type works only while the header is the first member of every node.
        const auto *h = static_cast<const ZEXobject_header_t *>(s.node);
        EXPECT_EQ(h->type, s.type);
        EXPECT_EQ(h->parent, r) << s.type;
    }
}

TEST_F(RoutingTest, DescriptorHasNineAttributesAndTwentyOneChildren) {
    const ZEXobject_ref_t *ref = ZEXconfig_routing_reflection_init();
    ASSERT_NE(ref, nullptr);
    // A second call has to return the same descriptor, not build another one.
    EXPECT_EQ(ref, ZEXconfig_routing_reflection_init());
    EXPECT_EQ(ref->kind, ZEXobject_kind_map);
    // The nine are the two path limits, the six log switches and the local policy name; the 21 are
    // the sub-nodes listed in the test above. A member added to the routing node changes one of
    // these counts.
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ref), 9u);
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(ref), 21u);
    const struct {
        const char *key;
        size_t offset;
    } keys[] = {{"static_routes", ZEXCONFIG_ROUTING_STATIC_ROUTES_OFFSET},
                {"static-multipath-routes", ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_OFFSET},
                {"ipv6-pls", offsetof(ZEXconfig_routing_t, ipv6_pls)},
                {"key-chains", offsetof(ZEXconfig_routing_t, key_chains)},
                {"isises", offsetof(ZEXconfig_routing_t, isises)}};
    // Keys are looked up exactly as spelled, and the spelling is mixed: "static_routes" has an
    // underscore, "static-multipath-routes" has hyphens. The offset shows that the key leads to
    // its own member and not to a neighbour.
    for (const auto &k : keys) {
        const ZEXobject_obj_t *o = ZEXobject_MAP_search_element_ref(routing(), k.key);
        ASSERT_NE(o, nullptr) << k.key;
        EXPECT_EQ(o->offset, k.offset) << k.key;
    }
    const ZEXobject_attr_t *a = ZEXobject_ATTR_search_ref(routing(), "local-policy-route-map");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->offset, offsetof(ZEXconfig_routing_t, local_policy_route_map));
    EXPECT_EQ(a->size, 32u);
    EXPECT_FALSE(a->has_default);
}

TEST_F(RoutingTest, MaximumPathsRange) {
    const struct {
        const char *key, *text;
        int rc;
        const char *message;
    } cases[] = {
        {"bgp_maximum_paths", "0", -1, "check BGP: 'maximum-paths' should be in the range of 1-16"},
        {"bgp_maximum_paths", "17", -1, "check BGP: 'maximum-paths' should be in the range of 1-16"},
        {"bgp_maximum_paths", "1", 0, ""},
        {"bgp_maximum_paths", "16", 0, ""},
        {"bgp_ipv6_maximum_paths", "0", -1, "check BGP IPv6: 'maximum-paths' should be in the range of 1-16"},
        {"bgp_ipv6_maximum_paths", "16", 0, ""},
    };
    // All rows write to the same routing node, so their order counts: the last row of each key
    // stores 16, which is what the two checks after the loop read.
    for (const auto &c : cases) {
        // Accepted rows expect an empty text, so a message left by the refused row before them
        // would fail them.
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), routing(), c.key, c.text, &err, nullptr), c.rc) << c.key << c.text;
        EXPECT_STREQ(err.text, c.message) << c.key << c.text;
    }
    EXPECT_EQ(routing()->bgp_maximum_paths, 16u);
    EXPECT_EQ(routing()->bgp_ipv6_maximum_paths, 16u);
}

TEST_F(RoutingTest, CheckGuards) {
    // 5 lies inside 1-16, so the refusals below come from the argument checks and not from the
    // range rule.
    uint32_t v = 5;
    ZEXlog_capture_clear();
    // No value with size 0 passes, as for a removal. A null value with size 4, a value with size 0
    // and a missing node are each refused.
    EXPECT_EQ(ZEXconfig_check_routing_bgp_maximum_paths(candidate(), routing(), nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_maximum_paths(candidate(), routing(), nullptr, 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_maximum_paths(candidate(), routing(), &v, 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_maximum_paths(candidate(), nullptr, &v, 4, &err), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find("PTR_IS_NULL: ptr"), std::string::npos) << log;
    EXPECT_NE(log.find("IS_EQ check failed: size"), std::string::npos) << log;
}

TEST_F(RoutingTest, LocalPolicyRouteMapThatDoesNotExist) {
    // The record already holds text, and `err.end` is set past the eight characters of "prefix: ".
    // The refusal must be appended there, leaving the earlier text in place.
    ZEXconfig_snprintf(&err, sizeof err.text, err.text, "prefix: ");
    err.end = err.text + 8;
    // Takes the full 32 bytes of the attribute, zero-filled behind the name, so the same array
    // serves as the checked value and as the copy into the field below.
    const char map[32] = "PBR";
    EXPECT_EQ(ZEXconfig_check_routing_local_policy_route_map(candidate(), routing(), map, sizeof map, &err), -1);
    EXPECT_STREQ(err.text, "prefix: check 'ip local policy route-map' - route-map PBR does not exist");
    // The area check runs it only for a name that is set.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing(zex::test::block(), routing(), &err), 0) << err.text;
    // Written straight into the field and not through the attribute setter, so it is the area
    // check that meets the unknown name.
    memcpy(routing()->local_policy_route_map, map, sizeof map);
    EXPECT_EQ(ZEXconfig_check_routing(zex::test::block(), routing(), &err), -1);
    EXPECT_STREQ(err.text, "check 'ip local policy route-map' - route-map PBR does not exist");
}

TEST_F(RoutingTest, ProtocolTexts) {
    // A null text marks a number without a name: 0, the gaps at 6 and 9, the first number past the
    // last name, and the largest a `uint8_t` holds.
    const struct {
        int type;
        const char *text;
    } cases[] = {{1, "connected"}, {2, "static"}, {3, "rip"}, {4, "bgp"}, {5, "ospf"}, {10, "isis"}, {11, "wireguard"},
                 {0, nullptr},     {6, nullptr},  {9, nullptr},  {12, nullptr}, {255, nullptr}};
    for (const auto &c : cases) {
        // The "x" shows whether a refused call touched the buffer. 16 bytes are enough for every
        // name, the longest being nine characters and a terminator.
        char buf[16] = "x";
        // The log is compared as a whole further down, so lines from an earlier row must be gone.
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_routing_stringize_protocol_type(static_cast<uint8_t>(c.type), buf, sizeof buf), c.text ? 0 : -1);
        if (c.text) {
            EXPECT_STREQ(buf, c.text);
        } else {
            EXPECT_STREQ(buf, "x");
            EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_routing_stringize_protocol_type> unknown protocol type: '" +
                                                 std::to_string(c.type) + "'\n");
        }
    }
    // "connected" needs ten bytes with its terminator, so five must give a refusal and not a
    // shortened name.
    char small[5];
    EXPECT_EQ(ZEXconfig_routing_stringize_protocol_type(1, small, sizeof small), -1);
    EXPECT_EQ(ZEXconfig_routing_stringize_protocol_type(1, nullptr, 8), -1);
}

TEST_F(RoutingTest, ResetRestoresInitialValuesAndRefusesOtherRecords) {
    ZEXconfig_routing_t *r = routing();
    r->bgp_maximum_paths = 8;
    r->ospf_log_adjacency_changes = 1;
    // Two bytes: the letter and its terminator.
    memcpy(r->local_policy_route_map, "M", 2);
    EXPECT_EQ(ZEXconfig_routing_default(r, candidate(), &err, 0), 0);
    EXPECT_EQ(r->bgp_maximum_paths, 1u);
    EXPECT_EQ(r->ospf_log_adjacency_changes, 0);
    EXPECT_EQ(r->local_policy_route_map[0], 0);
    EXPECT_EQ(r->hdr.parent, candidate());
    EXPECT_TRUE(r->hdr.obj_flags & ZEXobject_flag_active);
    // Compares the reset node with the one under the default root; 0 means no difference is left
    // to apply, which also covers fields not checked one by one above.
    EXPECT_EQ(ZEXobject_need_to_apply(r, &zex::test::block()->default_root.routing, candidate(),
                                      &zex::test::block()->default_root),
              0);
    // Another record is left as it is.
    auto *other = reinterpret_cast<ZEXobject_header_t *>(&r->static_routes);
    EXPECT_EQ(ZEXconfig_routing_default(other, candidate(), &err, 0), -1);
    EXPECT_EQ(other->type, static_cast<uint32_t>(ZEXconfig_type__routing_static_routes));
}

TEST_F(RoutingTest, GlobalAttributesRoundTrip) {
    const std::string saved = round_trip(
        R"({"bgp_maximum_paths":4,"bgp_ipv6_maximum_paths":16,"bgp_ipv6_log_neighbor_changes":true,)"
        R"("ospf_ipv6_log_adjacency_changes":true,"bfd_log_adjacency_changes":true})");
    // Values are read from the candidate and from the running configuration, so the round trip has
    // to bring them into both.
    EXPECT_EQ(routing()->bgp_maximum_paths, 4u);
    EXPECT_EQ(routing(running())->bgp_ipv6_maximum_paths, 16u);
    EXPECT_EQ(routing(running())->bfd_log_adjacency_changes, 1);
    EXPECT_NE(saved.find(R"("bgp_maximum_paths":4)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("ospf_ipv6_log_adjacency_changes":true)"), std::string::npos) << saved;
    // A value out of the key's width is refused by the load.
    EXPECT_EQ(load(candidate(), R"({"routing":{"bgp_maximum_paths":-1}})"), -1);
}

}  // namespace
