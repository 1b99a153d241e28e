// Units sets: the active set of a configuration, the units of objects and
// the walk over per-unit blocks.
#include <cstring>
#include <vector>

#include "fixture/block.hpp"

namespace {

class UnitsTest : public zex::test::BlockTest {
protected:
    // A record of some node type with the given header and, at an offset, a
    // 32-bit key field; the rest is zero.
    struct Record {
        // The bytes live on the heap, so their address survives a move of the Record. Parent
        // pointers and cluster slots rely on that.
        std::vector<uint8_t> bytes;
        // The size must cover the header and every offset written later, because u32 and desc do
        // not check bounds: a key at offset 100 needs at least 104 bytes.
        Record(uint32_t type, const void *parent, size_t size = 128) : bytes(size, 0) {
            auto *h = reinterpret_cast<ZEXobject_header_t *>(bytes.data());
            h->type = type;
            h->obj_flags = ZEXobject_flag_active;
            h->parent = const_cast<void *>(parent);
        }
        Record &u32(size_t offset, uint32_t v) {
            // Copied bytewise because the tests use offsets such as 9 and 13, which are not
            // aligned for a 32-bit access.
            memcpy(bytes.data() + offset, &v, sizeof v);
            return *this;
        }
        Record &desc(size_t offset, const ZEXconfig_iface_desc_t &d) {
            memcpy(bytes.data() + offset, &d, sizeof d);
            return *this;
        }
        void *get() { return bytes.data(); }
    };

    // Unlinks the records before units_ is destroyed, so the candidate keeps no pointer into freed
    // memory. Tests also call it midway to start over with another cluster; the old records then
    // stay in units_, unlinked.
    void TearDown() override {
        for (int i = 0; i < ZEXCONFIG_CLUSTER_UNITS_CNT; ++i) candidate()->cluster.units.units[i] = nullptr;
        candidate()->cluster.enable = 0;
    }

    // Clustering on with the given units present (and active unless listed in inactive).
    void cluster(std::initializer_list<int> present, std::initializer_list<int> inactive = {}) {
        candidate()->cluster.enable = 1;
        for (int u : present) {
            units_.emplace_back(ZEXconfig_type__cluster_unit, &candidate()->cluster.units, 32);
            auto *h = static_cast<ZEXobject_header_t *>(units_.back().get());
            for (int i : inactive)
                if (i == u) h->obj_flags = 0;
            candidate()->cluster.units.units[u - 1] = static_cast<ZEXconfig_cluster_unit *>(units_.back().get());
        }
    }

    static ZEXconfig_iface_desc_t port_desc(uint32_t idx) {
        ZEXconfig_iface_desc_t d;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(ZEXconfig_iface_port_to_desc(idx, &d), 0);
        return d;
    }

    // May reallocate while cluster() adds units; the records are moved then and their bytes stay
    // where the cluster slots point.
    std::vector<Record> units_;
};

TEST_F(UnitsTest, ActiveSetFollowsTheClusterUnitsInUse) {
    const ZEXobject_units_set local = *ZEXobject_get_local_units_set();
    EXPECT_EQ(*ZEXconfig_get_active_units_set(candidate()), local | 1);
    cluster({1, 3});
    // Bit 0 stands for the common part and bit n for unit n, so units 1 and 3 add 2 and 8. The
    // local set is included whether or not its unit is in the cluster.
    EXPECT_EQ(*ZEXconfig_get_active_units_set(candidate()), local | 1 | 2 | 8);
    TearDown();
    cluster({1, 3}, {3});
    EXPECT_EQ(*ZEXconfig_get_active_units_set(candidate()), local | 1 | 2);
    // The record of unit 1 is still linked and active here, so this shows that the enable flag
    // alone takes the cluster units out of the set.
    candidate()->cluster.enable = 0;
    EXPECT_EQ(*ZEXconfig_get_active_units_set(candidate()), local | 1);
}

TEST_F(UnitsTest, ActiveSetRefusesWhatIsNotARoot) {
    // A refused call still returns a pointer that can be read, to an empty set, so callers see
    // failure as 0 and not as null.
    EXPECT_EQ(*ZEXconfig_get_active_units_set(nullptr), 0);
    EXPECT_EQ(*ZEXconfig_get_active_units_set(&candidate()->nat), 0);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find("PTR_IS_NULL: root"), std::string::npos) << log;
    EXPECT_NE(log.find("IS_NE check failed: root->type (159 != 1) !!!"), std::string::npos) << log;
}

// The results alternate between two slots, so the third call returns the address of the first. A
// set must be copied if it is needed after two further calls. The per-object function answers from
// a slot of its own and does not disturb these.
TEST_F(UnitsTest, ResultSlotsAreUsedInTurn) {
    ZEXobject_units_set *a = ZEXconfig_get_active_units_set(candidate());
    ZEXobject_units_set *b = ZEXconfig_get_active_units_set(candidate());
    ZEXobject_units_set *c = ZEXconfig_get_active_units_set(candidate());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    Record route(ZEXconfig_type__routing_static_route, candidate(), 128);
    ZEXobject_units_set *d = ZEXconfig_get_object_units_set_static(route.get());
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
}

TEST_F(UnitsTest, ObjectUnitsComeFromTheKeyOrTheParent) {
    const ZEXconfig_iface_desc_t unit2_port = port_desc(28);  // first port of unit 2
    Record ip_iface(ZEXconfig_type__ip_iface, candidate(), 64);
    ip_iface.desc(ZEXCONFIG_IP_IFACE_DESC_OFFSET, unit2_port);
    Record sub(ZEXconfig_type__interfaces_sub, candidate(), 64);
    sub.desc(ZEXCONFIG_INTERFACES_SUB_DESC_OFFSET, unit2_port);
    // Puts the tested node two levels below the sub-interface, so its units are found only if the
    // search climbs past a parent that has no key itself.
    Record below_sub(ZEXconfig_type__interfaces_stp, sub.get(), 32);
    struct Case {
        const char *what;
        Record rec;
        int rc;
        ZEXobject_units_set units;
    };
    // A set is bit 0 plus the unit's bit: unit 2 gives 1 + 4 = 5, unit 4 gives 1 + 16 = 17, and
    // unit 0 of a route means all, 31. A prefix with unit 0 takes the 5 of its parent interface
    // instead, while its own unit 3 wins over the parent and gives 9.
    Case cases[] = {
        {"static route unit 0", Record(ZEXconfig_type__routing_static_route, candidate()).u32(100, 0), 0, 31},
        {"static route unit 2", Record(ZEXconfig_type__routing_static_route, candidate()).u32(100, 2), 0, 5},
        {"redistributed BGP unit 4", Record(ZEXconfig_type__routing_redist_bgp, candidate()).u32(13, 4), 0, 17},
        {"BGP unit 1", Record(ZEXconfig_type__routing_bgp, candidate()).u32(9, 1), 0, 3},
        {"prefix unit 3", Record(ZEXconfig_type__ip_iface_prefix, ip_iface.get()).u32(9, 3), 0, 9},
        {"prefix unit 0", Record(ZEXconfig_type__ip_iface_prefix, ip_iface.get()).u32(9, 0), 0, 5},
        {"node below a sub-interface", Record(ZEXconfig_type__interfaces_stp, below_sub.get()), 0, 5},
        {"port 28", Record(ZEXconfig_type__interfaces_port, candidate()).u32(9, 28), 0, 5},
        {"loopback", Record(ZEXconfig_type__interfaces_loopback, candidate()), 0, 31},
        {"top-level node", Record(ZEXconfig_type__nat, candidate()), 0, 31},
        {"unit beyond the cluster", Record(ZEXconfig_type__routing_bgp, candidate()).u32(9, 9), -1, 0},
        {"port index out of range", Record(ZEXconfig_type__interfaces_port, candidate()).u32(9, 500), -1, 0},
        {"interfaces root", Record(ZEXconfig_type__interfaces, candidate()), -1, 0},
    };
    for (Case &c : cases) {
        // Preset to a bit that no row expects, so the rows with -1 also prove that a failed call
        // clears the result.
        ZEXobject_units_set units = 0x40;
        EXPECT_EQ(ZEXconfig_get_object_units_set(c.rec.get(), &units), c.rc) << c.what;
        EXPECT_EQ(units, c.units) << c.what;
    }
    EXPECT_NE(zex::test::captured().find(
                  "%ZEX_CONFIG-E-ERR: <fill_object_units_set> can not get units for ZEXconfig_type__interfaces, "
                  "implementation required"),
              std::string::npos)
        << zex::test::captured();
    EXPECT_NE(zex::test::captured().find(
                  "IS_NE check failed: ZEXconfig_iface_port_to_desc(port->port_idx, &desc) (-1 != 0) !!!"),
              std::string::npos)
        << zex::test::captured();
}

TEST_F(UnitsTest, ObjectUnitsRefuseMissingArguments) {
    ZEXobject_units_set units = 7;
    EXPECT_EQ(ZEXconfig_get_object_units_set(nullptr, &units), -1);
    // The output is cleared even though the object was refused; the 7 from before must not
    // survive.
    EXPECT_EQ(units, 0);
    EXPECT_EQ(ZEXconfig_get_object_units_set(candidate(), nullptr), -1);
    EXPECT_EQ(*ZEXconfig_get_object_units_set_static(nullptr), 0);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find("PTR_IS_NULL: obj"), std::string::npos);
    EXPECT_NE(log.find("PTR_IS_NULL: units"), std::string::npos);
    EXPECT_NE(log.find("<ZEXconfig_get_object_units_set_static> ZEXconfig_get_object_units_set failed"),
              std::string::npos)
        << log;
}

TEST_F(UnitsTest, ActiveUnitsOfAnObject) {
    cluster({1, 2});  // active set: common part, units 1 and 2 = 7 on a unit-1 device
    ASSERT_EQ(*ZEXconfig_get_active_units_set(candidate()), 7);
    // The parent has to lead up to the root, because the active set is read from there.
    Record unit1(ZEXconfig_type__routing_static_route, &candidate()->routing);
    unit1.u32(100, 1);
    Record unit3(ZEXconfig_type__routing_static_route, &candidate()->routing);
    unit3.u32(100, 3);
    Record any(ZEXconfig_type__routing_static_route, &candidate()->routing);
    EXPECT_EQ(*ZEXconfig_get_active_units_set_by_object(unit1.get()), 3);
    EXPECT_EQ(*ZEXconfig_get_active_units_set_by_object(any.get()), 7);
    // The object's set is 9 and the active one 7, which share only bit 0. The common part alone
    // does not count as a match, so the answer is 0 and not 1.
    EXPECT_EQ(*ZEXconfig_get_active_units_set_by_object(unit3.get()), 0);
    TearDown();  // clustering off: only the local unit 1
    Record unit2(ZEXconfig_type__routing_static_route, &candidate()->routing);
    unit2.u32(100, 2);
    EXPECT_EQ(*ZEXconfig_get_active_units_set_by_object(unit2.get()), 0);

    // Without a parent the climb ends at the route itself, whose type 245 is then reported as not
    // being the root.
    Record detached(ZEXconfig_type__routing_static_route, nullptr);
    EXPECT_EQ(*ZEXconfig_get_active_units_set_by_object(detached.get()), 0);
    EXPECT_NE(zex::test::captured().find("Type 245 is not ZEXconfig_type__root"), std::string::npos)
        << zex::test::captured();
}

// The ports list has no block for the common part: a walk over all units
// starts at unit 1's first slot and visits 28 slots per unit.
TEST_F(UnitsTest, PortsWalkGetsTheNoCommonBlockFlag) {
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__interfaces_ports, 112,
                                        28, 0);
    EXPECT_EQ(it.flags & ZEXOBJECT_UNITS_IT_NO_COMMON, ZEXOBJECT_UNITS_IT_NO_COMMON);
    std::vector<int32_t> slots;
    // A negative value ends the walk; slot 0 is a valid result, so the test must be >= 0.
    for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;) slots.push_back(i);
    ASSERT_EQ(slots.size(), 112u);
    EXPECT_EQ(slots.front(), 0);
    EXPECT_EQ(slots.back(), 111);
    // 40 slots at 8 per block make five blocks, the common part and four units, whereas the 112
    // ports at 28 make only four. The flag must therefore stay clear here, or the walk would leave
    // out the common block.
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__ip_iface_prefixes, 40,
                                        8, 0);
    EXPECT_EQ(it.flags & ZEXOBJECT_UNITS_IT_NO_COMMON, 0u);
}

}  // namespace
