// Route redistribution: entries under OSPF, BGP and RIP owners, their keys,
// capacities and self-redistribution, the BGP unit rules, the attribute
// checks, the resets, load and save, and the shared names and texts.
#include <string>

#include "fixture.hpp"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"

namespace {

using zex::test::captured;

// Owners as the redistribution functions read them: an OSPF instance (its
// number and VRF after the header), a RIP node, and a BGP instance with an
// address-family list and an address family above the lists.
struct __attribute__((packed)) OspfOwner {
    // The struct is packed, so the number sits directly behind the header and the VRF name
    // directly behind the number. Padding would shift both away from where the redistribution
    // functions look for them.
    ZEXobject_header_t hdr;
    uint32_t number;
    char vrf[32];
    ZEXconfig_routing_redist_ospfs_t ospfs;
    ZEXconfig_routing_redist_bgps_t bgps;
    ZEXconfig_routing_redist_isises_t isises;
    ZEXconfig_routing_redist_protocol_t connected, statics, rip;
};
struct __attribute__((packed)) BgpOwner {
    // The members are linked only through the parent pointers that SetUp writes; lying next to
    // each other in the struct does not make one the owner of the next.
    ZEXconfig_routing_bgp_head_t bgp;
    ZEXobject_header_t afs;
    ZEXobject_header_t af;
    ZEXconfig_routing_redist_bgps_t bgps;
};

// The owners are members of the fixture and not part of the candidate configuration, so every test
// starts with fresh lists. The nodes store the addresses of their parents, so a copied owner would
// still lead back to the original one.
class RedistTest : public zex::test::RoutingFixture {
protected:
    // Value initialisation zeroes what SetUp does not write. The VRF name stays empty, which the
    // tests use as the global VRF, and the BGP unit stays 0, the common part.
    OspfOwner ospf{};
    BgpOwner bgp{};

    // The base set-up has to run first, because the headers built here take candidate() as their
    // parent.
    void SetUp() override {
        RoutingFixture::SetUp();
        ospf.hdr = {ZEXconfig_type__routing_ospf, ZEXobject_flag_active, candidate()};
        // This number makes "ospf 1" the self-redistribution case, and it is the number in the
        // "check 'OSPF 1'" messages.
        ospf.number = 1;
        // Each init call receives the owner as parent. The checks climb from an entry through its
        // list to this header to learn the owner's number and VRF.
        ZEXconfig_init_routing_redist_ospfs(&ospf.ospfs, &ospf);
        ZEXconfig_init_routing_redist_bgps(&ospf.bgps, &ospf);
        ZEXconfig_init_routing_redist_isises(&ospf.isises, &ospf);
        ZEXconfig_init_routing_redist_connected(&ospf.connected, &ospf);
        ZEXconfig_init_routing_redist_static(&ospf.statics, &ospf);
        ZEXconfig_init_routing_redist_rip(&ospf.rip, &ospf);
        bgp.bgp.hdr = {ZEXconfig_type__routing_bgp, ZEXobject_flag_active, candidate()};
        bgp.bgp.id.as = 65000;
        // Parents run from the list to the address family, then to the address-family list and the
        // BGP instance. The own-AS and unit checks depend on this whole chain to reach bgp.id.
        bgp.afs = {ZEXconfig_type__routing_bgp_afs, ZEXobject_flag_active, &bgp.bgp};
        bgp.af = {ZEXconfig_type__routing_bgp_af, ZEXobject_flag_active, &bgp.afs};
        ZEXconfig_init_routing_redist_bgps(&bgp.bgps, &bgp.af);
    }
    // An entry as a load makes it: create, then name set. -1 when refused.
    template <typename List>
    int add(List &list, const char *name, int (*create)(void *, const char *, void *, ZEXobject_error_description *),
            int (*name_set)(void *, const char *)) {
        // Clearing first means that text() and units() afterwards describe this attempt alone,
        // which the loops that fill a list rely on.
        ZEXobject_error_description_clear(&err);
        const int i = create(&list, name, candidate(), &err);
        // Only an accepted entry has an index; using -1 here would write in front of the array. A
        // failing name_set marks the test as failed, but the index is still returned.
        if (i >= 0) {
            EXPECT_EQ(name_set(&list.element[i], name), 0) << name;
        }
        return i;
    }
    int add_ospf(const char *name) { return add(ospf.ospfs, name, ZEXconfig_routing_redist_ospfs_create, ZEXconfig_routing_redist_ospf_name_set); }
    int add_isis(const char *name) {
        return add(ospf.isises, name, ZEXconfig_routing_redist_isises_create, ZEXconfig_routing_redist_isis_name_set);
    }
    // The list is a parameter because BGP entries are tested under both the OSPF owner and the BGP
    // owner.
    int add_bgp(ZEXconfig_routing_redist_bgps_t &l, const char *name) {
        return add(l, name, ZEXconfig_routing_redist_bgps_create, ZEXconfig_routing_redist_bgp_name_set);
    }
    // A bit mask in which bit n stands for unit n, so units 1 and 2 together give 0x06.
    ZEXobject_units_set units() const { return err.units; }
};

TEST_F(RedistTest, InitialValues) {
    // The last of the 64 slots is inspected, which shows that the initialisation reaches the end
    // of the array.
    const ZEXconfig_routing_redist_ospf_t &e = ospf.ospfs.element[63];
    EXPECT_EQ(e.hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_redist_ospf));
    EXPECT_EQ(e.hdr.parent, &ospf.ospfs);
    EXPECT_FALSE(e.hdr.obj_flags & ZEXobject_flag_active);
    // An unused slot is inactive and has all bits set in its number, a value outside the valid
    // range 1-65535.
    EXPECT_EQ(e.number, 0xFFFFFFFFu);
    EXPECT_EQ(e.announce.ospf_metric, 10000u);
    EXPECT_EQ(e.announce.ospf_metric_type, 2u);
    EXPECT_EQ(ospf.bgps.element[0].unit, 0xFFFFFFFFu);
    // The single nodes carry the protocol record's type, told apart by the protocol byte.
    for (const auto *p : {&ospf.connected, &ospf.statics, &ospf.rip}) {
        EXPECT_EQ(p->hdr.type, static_cast<uint32_t>(ZEXconfig_type__routing_redist_protocol));
        EXPECT_TRUE(p->hdr.obj_flags & ZEXobject_flag_active);
    }
    EXPECT_EQ(ospf.connected.protocol, 1);
    EXPECT_EQ(ospf.statics.protocol, 2);
    EXPECT_EQ(ospf.rip.protocol, 3);
}

// The entries pile up from one block to the next, so the numbers at which the lists run full
// depend on what was added before.
TEST_F(RedistTest, ProcessKeysCapacityAndSelf) {
    struct Case {
        const char *name;
        bool ok;
    } const cases[] = {{"ospf 2", true}, {"ospf 65535", true}, {"ospf 0", false}, {"ospf 65536", false}, {"isis 2", false},
                       {"ospf", false}};
    // Each name is tried through create and then through search: a refused name must not be found
    // either. The numbers lie on both sides of the limits 1 and 65535, and a name of another
    // protocol is refused.
    for (const Case &c : cases) {
        EXPECT_EQ(add_ospf(c.name) >= 0, c.ok) << c.name;
        EXPECT_EQ(ZEXconfig_routing_redist_ospfs_search(&ospf.ospfs, c.name, candidate()) >= 0, c.ok) << c.name;
    }
    // OSPF 1 may not redistribute itself; IS-IS 1 is another process.
    EXPECT_EQ(add_ospf("ospf 1"), -1);
    EXPECT_EQ(text(), "Process 'OSPF 1' can not announce itself");
    EXPECT_GE(add_isis("isis 1"), 0);
    EXPECT_STREQ(ZEXconfig_routing_redist_isis_name_get(&ospf.isises.element[0]), "isis 1");
    EXPECT_EQ(ZEXconfig_routing_redist_isises_search(&ospf.isises, "isis 65536", candidate()), -1);

    // Two entries exist already, so 62 more fit: 100 to 161 are accepted and 162 is refused. The
    // assertion ends the loop if the limit never takes effect.
    for (int n = 100; add_ospf(("ospf " + std::to_string(n)).c_str()) >= 0; ++n) ASSERT_LT(n, 200);
    EXPECT_EQ(text(), "Maximum number of OSPF instances to redistribute: 64, delete some first");
    // With "isis 1" present 63 more fit, so 163 is the first number refused.
    for (int n = 100; add_isis(("isis " + std::to_string(n)).c_str()) >= 0; ++n) ASSERT_LT(n, 200);
    EXPECT_EQ(text(), "Maximum number of ISIS instances to redistribute: 64, delete some first");
    // This list is still empty, so all 64 slots are filled by 100 to 163, and 164 is refused.
    for (int n = 100; add_bgp(ospf.bgps, ("bgp " + std::to_string(n)).c_str()) >= 0; ++n) ASSERT_LT(n, 200);
    EXPECT_EQ(text(), "Maximum number of BGP instances to redistribute: 64, delete some first");
    // On a full list the allocation itself also answers -1.
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_alloc(&ospf.bgps, "bgp 1", candidate()), -1);

    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    // The call hands over a heap buffer that the caller must free. The names come without the
    // protocol word, in the order the entries were added, each followed by a space; the first four
    // take exactly 16 characters.
    ASSERT_EQ(ZEXconfig_routing_redist_ospfs_names_get(candidate(), &ospf.ospfs, "", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len).substr(0, 16), "2 65535 100 101 ");
    free(buf);
}

TEST_F(RedistTest, BgpUnitsAndDuplicates) {
    // AS 100 for the common part covers every unit.
    ASSERT_GE(add_bgp(ospf.bgps, "bgp 100"), 0) << text();
    // The reported units are those of the entry in the way, here the common part, and not unit 2
    // that was asked for.
    EXPECT_EQ(add_bgp(ospf.bgps, "u2 bgp 100"), -1);
    EXPECT_EQ(text(), "BGP 100 already redistributed");
    EXPECT_EQ(units(), ZEXOBJECT_UNITS_SET_COMMON);
    // AS 200 per unit: units 1 and 2 side by side, the common part refused.
    ASSERT_GE(add_bgp(ospf.bgps, "u1 bgp 200"), 0) << text();
    ASSERT_GE(add_bgp(ospf.bgps, "u2 bgp 200"), 0) << text();
    EXPECT_EQ(add_bgp(ospf.bgps, "bgp 200"), -1);
    EXPECT_EQ(text(), "BGP 200 already redistributed");
    // Both existing entries block the common one, so the mask holds bit 1 and bit 2.
    EXPECT_EQ(units(), 0x06);

    const int u2 = ZEXconfig_routing_redist_bgps_search(&ospf.bgps, "u2 bgp 200", candidate(), &err);
    ASSERT_GE(u2, 0);
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_element_unit_get(&ospf.bgps, static_cast<uint32_t>(u2)), 2);
    EXPECT_STREQ(ZEXconfig_routing_redist_bgp_name_get(&ospf.bgps.element[u2]), "u2 bgp 200");
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_search(&ospf.bgps, "u3 bgp 200", candidate(), &err), -1);
    // Only three entries exist, so slot 63 is unused and has no unit to report.
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_element_unit_get(&ospf.bgps, 63), -1);
    // These fail for an AS of 0, a unit of 5, a missing number, and 4294967296, which is one more
    // than 32 bits can hold.
    for (const char *bad : {"bgp 0", "u5 bgp 1", "bgp x", "bgp 4294967296"}) EXPECT_EQ(add_bgp(ospf.bgps, bad), -1) << bad;

    // Under a BGP instance of unit 1 only entries of unit 1 or the common part.
    bgp.bgp.id.unit = 1;
    EXPECT_GE(add_bgp(bgp.bgps, "u1 bgp 300"), 0) << text();
    EXPECT_EQ(add_bgp(bgp.bgps, "u2 bgp 301"), -1);
    EXPECT_EQ(text(), "BGP 65000 of unit 1 cannot redistribute BGP 301 for unit 2");
    // A BGP instance of the global VRF may not redistribute its own AS.
    EXPECT_EQ(add_bgp(bgp.bgps, "bgp 65000"), -1);
    EXPECT_EQ(text(), "Process 'BGP 65000' can not announce itself");
    bgp.bgp.id.unit = 0;
    // The same name was refused above while the owner was in unit 1. Its acceptance now also shows
    // that the refusal left no entry behind, since a leftover would count as already
    // redistributed.
    EXPECT_GE(add_bgp(bgp.bgps, "u2 bgp 301"), 0) << text();
}

TEST_F(RedistTest, AttributeChecks) {
    // Each list receives its first entry here, which is why the table below can address element[0]
    // of all three.
    ASSERT_GE(add_ospf("ospf 5"), 0);
    ASSERT_GE(add_isis("isis 7"), 0);
    ASSERT_GE(add_bgp(ospf.bgps, "bgp 9"), 0);
    // No route map exists: every record type names its entry in the refusal.
    struct Case {
        // The node is untyped because the table mixes four record types; the attribute setter gets
        // nothing but this pointer and has to tell them apart by the header.
        void *node;
        const char *expected;
    } const cases[] = {
        {&ospf.ospfs.element[0], "check redistribute ospf 5: specified route-map 'RM' does not exist"},
        {&ospf.bgps.element[0], "check redistribute 'BGP 9': specified route-map 'RM' does not exist"},
        {&ospf.isises.element[0], "check 'redistribute isis 7: specified route-map 'RM' does not exist"},
        {&ospf.connected, "check redistribute connected: specified route-map 'RM' does not exist"},
        {&ospf.statics, "check redistribute static: specified route-map 'RM' does not exist"},
        {&ospf.rip, "check redistribute rip: specified route-map 'RM' does not exist"},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "route-map", "RM", &err, nullptr), -1);
        EXPECT_EQ(text(), c.expected);
        // The values just outside the range are tried. This message names the owner and not the
        // entry, so it is the same in all six cases, and c.expected is printed to tell which one
        // failed.
        for (const char *metric : {"0", "65536"}) {
            ZEXobject_error_description_clear(&err);
            EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "ospf-metric", metric, &err, nullptr), -1) << metric;
            EXPECT_EQ(text(), "check 'OSPF 1': OSPF metric must be in range 1-65535") << c.expected;
        }
        for (const char *metric : {"1", "65535"})
            EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "ospf-metric", metric, &err, nullptr), 0) << text();
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "ospf-metric-type", "type-1", &err, nullptr), 0) << text();
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "isis-dest-level", "l1l2", &err, nullptr), 0) << text();
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "isis-dest-level", "l3", &err, nullptr), -1);
    }
    // The loop ends with the RIP node. It still holds 3, the value of "l1l2", so the refused "l3"
    // did not overwrite it.
    EXPECT_EQ(ospf.rip.announce.isis_dest_level, 3u);
    // With the route map configured every record type accepts it, by its exact name only.
    ASSERT_EQ(load(candidate(), R"({"routing":{"route_maps":{"RM":{}}}})"), 0) << captured();
    for (const Case &c : cases) {
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "route-map", "RM", &err, nullptr), 0) << text();
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.node, "route-map", "rm", &err, nullptr), -1) << c.expected;
    }

    // RIP routes are redistributed only by instances of the global VRF.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &ospf.rip, "redist", "true", &err, nullptr), 0) << text();
    // Four bytes copy the name with its terminating zero.
    memcpy(ospf.vrf, "red", 4);
    ZEXobject_error_description_clear(&err);
    // The attribute is already true from the call above, yet setting it to true again is checked
    // against the VRF and refused.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &ospf.rip, "redist", "true", &err, nullptr), -1);
    EXPECT_EQ(text(), "check redistribute rip: not supported with VRF");
    // Switching off stays possible inside a VRF; only the value true is restricted.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &ospf.rip, "redist", "false", &err, nullptr), 0) << text();
    for (auto *p : {&ospf.connected, &ospf.statics})
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), p, "redist", "true", &err, nullptr), 0) << text();
    // Without an owner the VRF cannot be found.
    ZEXconfig_routing_redist_protocol_t loose;
    // A null parent cuts the way up to the VRF name, and the check has to answer -1 instead of
    // following it.
    ZEXconfig_init_routing_redist_rip(&loose, nullptr);
    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_routing_redist_protocol_redist(candidate(), &loose, &on, 1, &err), -1);
}

TEST_F(RedistTest, ResetsAndRoundTrip) {
    const char *json = R"({"ospf 3":{"intra-area":true,"external2":true,"ospf-metric":20,"ospf-metric-type":"type-1"},)"
                       R"("ospf 4":{"isis-dest-level":"l2"}})";
    // The parsed tree belongs to the test, which deletes it once the entries have been filled from
    // it.
    cJSON *j = cJSON_Parse(json);
    ASSERT_EQ(ZEXobject_json_parse(&ospf.ospfs, j, candidate()), 0) << captured();
    cJSON_Delete(j);
    cJSON *out = cJSON_CreateObject();
    ASSERT_EQ(ZEXobject_json_fill_full(&ospf.ospfs, cfgs(), nullptr, out, 0), 0) << captured();
    char *t = cJSON_PrintUnformatted(out);
    // Values equal to the initial ones are left out.
    EXPECT_STREQ(t, R"({"ospf 3":{"external2":true,"intra-area":true,"ospf-metric":20,"ospf-metric-type":"type-1"},)"
                    R"("ospf 4":{"isis-dest-level":"l2"}})");
    free(t);
    cJSON_Delete(out);

    const int i = ZEXconfig_routing_redist_ospfs_search(&ospf.ospfs, "ospf 3", candidate());
    ASSERT_GE(i, 0);
    // Resetting a list entry also frees its slot: the name is no longer found, and the metric goes
    // from 20 back to 10000.
    EXPECT_EQ(ZEXconfig_routing_redist_ospf_default(&ospf.ospfs.element[i], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_routing_redist_ospfs_search(&ospf.ospfs, "ospf 3", candidate()), -1);
    EXPECT_EQ(ospf.ospfs.element[i].announce.ospf_metric, 10000u);

    ospf.statics.redist = 1;
    ospf.statics.announce.ospf_metric = 5;
    // A single node is never removed from its owner, so its reset keeps the protocol byte and the
    // active flag while the settings return to their initial values.
    EXPECT_EQ(ZEXconfig_routing_redist_static_default(&ospf.statics, candidate(), &err, 0), 0);
    EXPECT_EQ(ospf.statics.protocol, 2);
    EXPECT_EQ(ospf.statics.redist, 0);
    EXPECT_EQ(ospf.statics.announce.ospf_metric, 10000u);
    EXPECT_TRUE(ospf.statics.hdr.obj_flags & ZEXobject_flag_active);
    // Each reset refuses a record of another type.
    EXPECT_EQ(ZEXconfig_routing_redist_ospf_default(&ospf.statics, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_routing_redist_protocol_default(&ospf.ospfs.element[0], candidate(), &err, 0), -1);
}

// The texts the protocols share with the entries.
TEST(RedistTexts, EnumerationsAndNames) {
    // Starting from 9 makes the write visible: the refused "Type-1" must leave 0 and not the
    // earlier 1, so a failed parse clears the output.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_common_ospf_metric_type_parse("type-1", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_routing_common_ospf_metric_type_parse("Type-1", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_STREQ(ZEXconfig_routing_common_ospf_metric_type_stringize(2), "type-2");
    // Values without a text, such as 0 here and 4 for the level below, give a null pointer that
    // callers must test before printing.
    EXPECT_EQ(ZEXconfig_routing_common_ospf_metric_type_stringize(0), nullptr);
    EXPECT_STREQ(ZEXconfig_routing_common_isis_level_stringize(3), "l1l2");
    EXPECT_EQ(ZEXconfig_routing_common_isis_level_stringize(4), nullptr);
    char buf[16];
    EXPECT_EQ(ZEXconfig_routing_redist_ospf_name_stringize(7, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "ospf 7");
    // The text "isis 65536" would fit into 16 bytes, so the refusal is due to the number and not
    // to the buffer.
    EXPECT_EQ(ZEXconfig_routing_common_isis_redist_stringize_name(65536, buf, sizeof buf), -1);
    uint32_t as = 0;
    int32_t unit = -1;
    EXPECT_EQ(ZEXconfig_routing_redist_bgp_name_parse("u3 bgp 4294967295", &as, &unit, nullptr), 0);
    EXPECT_EQ(as, 4294967295u);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(ZEXconfig_routing_redist_bgp_name_parse("bgp -1", &as, &unit, nullptr), -1);
}

// The AS is the decimal number after "bgp"; what follows it is not read.
TEST(RedistNames, BgpNameReadsTheDecimalAsAndIgnoresTheRest) {
    // The last two columns count only where the answer is 0.
    const struct {
        const char *name;
        int answer;
        uint32_t as;
        int32_t unit;
    } cases[] = {
        {"bgp 65000", 0, 65000, 0},
        {"bgp 0x10", 0, 0, 0},  // the number is the 0 before the x
        {"bgp 65000 vrf RED", 0, 65000, 0},
        {"u2 bgp 7abc", 0, 7, 2},
        {"bgp 4294967295.5", 0, 4294967295u, 0},
        {"bgp", -1, 0, 0},
        {"bgp x1", -1, 0, 0},
        {"bgp -1", -1, 0, 0},
        {"bgp 4294967296", -1, 0, 0},
    };
    for (const auto &c : cases) {
        // Neither start value occurs in the table, so a parser that answers 0 without writing its
        // outputs is caught.
        uint32_t as = 12345;
        int32_t unit = -7;
        EXPECT_EQ(ZEXconfig_routing_redist_bgp_name_parse(c.name, &as, &unit, nullptr), c.answer) << c.name;
        if (c.answer != 0) continue;
        EXPECT_EQ(as, c.as) << c.name;
        EXPECT_EQ(unit, c.unit) << c.name;
    }
}

// Through the list: "bgp 0x10" is AS 0 and refused as such, text after an AS
// names the entry of that AS, and the name is given back plain.
TEST_F(RedistTest, BgpKeysWithTextAfterTheAs) {
    // The parser accepts this name and yields AS 0; it is the creation that refuses it. A
    // successful parse alone does not make a usable key.
    EXPECT_EQ(add_bgp(ospf.bgps, "bgp 0x10"), -1);
    const int i = add_bgp(ospf.bgps, "bgp 12 extra");
    ASSERT_GE(i, 0) << text();
    // The name given back is built from the stored unit and AS, so the common part appears as "u0"
    // even though the key had no unit and the extra text is gone.
    EXPECT_STREQ(ZEXconfig_routing_redist_bgp_name_get(&ospf.bgps.element[i]), "u0 bgp 12");
    EXPECT_EQ(ZEXconfig_routing_redist_bgps_search(&ospf.bgps, "bgp 12", candidate(), &err), i);
}

}  // namespace
