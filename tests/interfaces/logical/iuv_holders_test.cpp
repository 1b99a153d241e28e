// Whether a port or port-channel in use on a set of units keeps a VLAN as
// its internal-usage VLAN, which sub-interface and Q-in-Q creates refuse:
// read from the blocks of slots the lists give each unit, it answers as the
// lists' own walk over the units, standalone and clustered, for records in
// use and out of use.
#include <string>

#include "fixture.hpp"
#include "fixture/cluster.hpp"
#include "fixture/text.hpp"
#include "interfaces/logical/subs_internal.hpp"

namespace {

class IuvHoldersTest : public zex::test::SubsTest {
protected:
    void TearDown() override { zex::test::cluster_units(candidate(), {}); }

    // The lists' walk over the units, as the creates asked it before.
    template <class E>
    bool walk(void *list, uint32_t vlan, ZEXobject_units_set units) {
        return zex::subs::find_in<const E>(list, &units, [&](const E &e) { return e.internal_usage_vlan == vlan; }) != nullptr;
    }
    void same_as_walk(const char *when) {
        int ports_found = 0, trunks_found = 0;
        for (const ZEXobject_units_set units : {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x1F})
            for (const uint32_t vlan : {100u, 200u, 300u, 4094u}) {
                SCOPED_TRACE(zex::test::cat(when, ": units ", int(units), " vlan ", vlan));
                const bool p = walk<ZEXconfig_interfaces_port_t>(&ifs().ports, vlan, units);
                const bool t = walk<ZEXconfig_interfaces_trunk_t>(&ifs().trunks, vlan, units);
                EXPECT_EQ(zex::subs::port_keeps_iuv(candidate(), vlan, units), p);
                EXPECT_EQ(zex::subs::trunk_keeps_iuv(candidate(), vlan, units), t);
                ports_found += p;
                trunks_found += t;
            }
        // Each table holds hits and misses of both lists.
        EXPECT_GT(ports_found, 0) << when;
        EXPECT_GT(trunks_found, 0) << when;
    }
};

TEST_F(IuvHoldersTest, AnswersAsTheListsWalk) {
    ZEXconfig_interfaces_trunk_t *t1 = trunk("port-channel 1"), *t2 = trunk("port-channel 2");
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    // The first and the last port of unit 1, and one taken out of use.
    port(0)->internal_usage_vlan = 100;
    port(ZEXCONFIG_INTERFACES_PORTS_PER_UNIT - 1)->internal_usage_vlan = 200;
    port(3)->internal_usage_vlan = 300;
    port(3)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    t1->internal_usage_vlan = 200;
    t2->internal_usage_vlan = 300;
    for (const bool clustered : {false, true}) {
        zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
        same_as_walk(clustered ? "clustered" : "standalone");
        // A port-channel out of use keeps nothing.
        t2->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        same_as_walk(clustered ? "clustered, one out of use" : "standalone, one out of use");
        t2->hdr.obj_flags |= ZEXobject_flag_active;
    }
}

}  // namespace
