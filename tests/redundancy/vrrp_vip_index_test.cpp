// The virtual-address searches a validation answers from its index give the
// answers of the plain walks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>


#include "core/index_scope.hpp"
#include "core/addr_index.hpp"
#include "ip/iface_vrfs.hpp"
#include "redundancy/vrrp_addresses.hpp"
#include "redundancy/vrrp_internal.hpp"
#include "ip/protocol_fixture.hpp"
#include "vrrp_fixture.hpp"

namespace {

constexpr auto address = zex::test::ip_address;

// Beside the base: gi 2/0/1 (unit 2) and gi 2/0/2 (unit 2, switched off),
// one address held by groups of several interfaces (units 1 and 2, VRF blue,
// the common part's bridge), an address that is primary in one group and
// secondary in another on the same interface, disabled groups and IPv6.
class VrrpVipIndexTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        ASSERT_EQ(load(R"({"interfaces":{"ports":{
              "gigabitethernet 2/0/1":{"port-mode":"routerport"},
              "gigabitethernet 2/0/2":{"port-mode":"routerport","shutdown":true}}},
            "ip-interfaces":{"ifaces":{
              "gigabitethernet 2/0/1":{"static-addrs":{"u2 10.1.0.2/24":{}}},
              "gigabitethernet 2/0/2":{"static-addrs":{"u2 10.4.0.1/24":{}}}}}})"),
                  0)
            << zex::test::captured();
        ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{"enable":true,
              "primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24},"virtual-ips":{"10.1.0.101/24":{},"10.1.0.102/24":{}}},
            "ipv4 4 gigabitethernet 1/0/1":{"enable":true,
              "primary-virtual-ip":{"address":"10.7.0.102","prefix_len":24},"virtual-ips":{"10.7.0.150/24":{},"10.7.0.101/24":{}}},
            "ipv4 6 gigabitethernet 1/0/1":{"primary-virtual-ip":{"address":"10.6.0.160","prefix_len":24}},
            "ipv4 2 gigabitethernet 1/0/3":{"primary-virtual-ip":{"address":"10.3.0.100","prefix_len":24}},
            "ipv4 3 gigabitethernet 2/0/1":{"enable":true,
              "primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24},"virtual-ips":{"10.9.0.5/24":{}}},
            "ipv4 5 gigabitethernet 2/0/2":{"enable":true,"primary-virtual-ip":{"address":"10.4.0.100","prefix_len":24}},
            "ipv4 7 gigabitethernet 1/0/2":{"enable":true,
              "primary-virtual-ip":{"address":"10.2.0.100","prefix_len":24},"virtual-ips":{"10.1.0.101/24":{}}},
            "ipv4 9 bridge 2":{"enable":true,
              "primary-virtual-ip":{"address":"10.20.0.100","prefix_len":24},"virtual-ips":{"10.20.0.110/24":{}}},
            "ipv6 11 gigabitethernet 1/0/1":{"enable":true,
              "primary-virtual-ip":{"address":"2001:db8:1::100","prefix_len":64},"virtual-ips":{"2001:db8:1::101/64":{}}},
            "ipv6 8 gigabitethernet 1/0/3":{"primary-virtual-ip":{"address":"2001:db8:3::100","prefix_len":64}})"),
                  0)
            << zex::test::captured();
        // The creates refuse an address in a subnet that another group or
        // interface holds, but a stored file may hold one: group 4 holds
        // group 1's secondary addresses (as primary and as secondary), the
        // disabled group 6 and the bridge's group group 1's primary one.
        const auto move = [&](const char *name, const char *from, const char *to) {
            ZEXconfig_vrrp_t *g = group(name);
            ASSERT_NE(g, nullptr) << name;
            const network_ip_address_t a = address(from), b = address(to);
            std::vector<network_ip_prefix_t *> held{&g->primary_virtual_ip};
            for (ZEXconfig_vrrp_virtual_ip_t &v : g->virtual_ips.element)
                if (v.hdr.obj_flags & ZEXobject_flag_active) held.push_back(&v.prefix);
            for (network_ip_prefix_t *p : held)
                if (network_ip_address_eq(&p->address, &a)) return memcpy(&p->address, &b, sizeof b), void();
            FAIL() << name << " holds no " << from;
        };
        move("ipv4 4 gigabitethernet 1/0/1", "10.7.0.102", "10.1.0.102");
        move("ipv4 4 gigabitethernet 1/0/1", "10.7.0.101", "10.1.0.101");
        move("ipv4 6 gigabitethernet 1/0/1", "10.6.0.160", "10.1.0.100");
        move("ipv4 9 bridge 2", "10.20.0.110", "10.1.0.100");
    }

    static constexpr const char *kAddresses[] = {"10.1.0.100", "10.1.0.101",     "10.1.0.102",      "10.7.0.150",
                                                 "10.7.0.102", "10.3.0.100",     "10.9.0.5",        "10.4.0.100",
                                                 "10.2.0.100", "10.20.0.100",    "2001:db8:1::100", "2001:db8:1::101",
                                                 "2001:db8:3::100", "10.1.0.1",  "192.0.2.1"};
    static constexpr const char *kIfaces[] = {"gigabitethernet 1/0/1", "gigabitethernet 1/0/2", "gigabitethernet 1/0/3",
                                              "gigabitethernet 2/0/1", "gigabitethernet 2/0/2", "gigabitethernet 1/0/5.10",
                                              "bridge 2"};

    // Every search of one interface's groups, as "rc/primary" per line.
    std::string searches() {
        std::string out;
        for (const char *name : kIfaces) {
            const ZEXconfig_ip_iface_t *e = ip_iface(name);
            EXPECT_NE(e, nullptr) << name;
            if (!e) continue;
            for (const char *text : kAddresses) {
                const network_ip_address_t a = address(text);
                int primary = -7;
                const int rc = ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary);
                out += zex::test::cat(name, " ", text, ": ", std::to_string(rc), "/", std::to_string(primary), "\n");
            }
        }
        return out;
    }

    // Every address-in-VRF answer over the units sets, VRF selectors and
    // shut-down handling, as "rc/failed units" per line.
    std::string assigned() {
        static const char *const kVrfs[] = {nullptr, "blue", "__any", "red"};
        std::string out;
        for (const char *text : kAddresses)
            for (ZEXobject_units_set units = 1; units <= 0x1F; ++units)
                for (const char *vrf : kVrfs)
                    for (uint8_t skip_off = 0; skip_off < 2; ++skip_off) {
                        const network_ip_address_t a = address(text);
                        ZEXobject_units_set failed = 0xEE;
                        const int rc = ZEXconfig_vrrp_vip_is_assigned_into_vrf(&units, candidate(), &a, vrf, skip_off, &failed);
                        out += zex::test::cat(text, " u", std::to_string(units), " ", vrf ? vrf : "-", " ", std::to_string(skip_off),
                                              ": ", std::to_string(rc), "/", std::to_string(failed), "\n");
                    }
        return out;
    }
};

TEST_F(VrrpVipIndexTest, IndexedAnswersAreThoseOfTheWalk) {
    const std::string walked_searches = searches(), walked_assigned = assigned();
    // The table holds hits and misses of every kind: the first match in
    // group order (10.1.0.102 is group 1's second secondary before it is
    // group 4's primary), disabled groups, IPv6, VRFs, units, the common
    // part's bridge that ends the walk, and interfaces shut down.
    for (const char *line : {"gigabitethernet 1/0/1 10.1.0.100: 0/1", "gigabitethernet 1/0/1 10.1.0.102: 1/0",
                             "gigabitethernet 1/0/1 10.7.0.150: 0/0", "gigabitethernet 1/0/3 10.3.0.100: -1/-7",
                             "gigabitethernet 1/0/2 10.1.0.101: 0/0", "bridge 2 10.1.0.100: 0/0",
                             "gigabitethernet 1/0/1 2001:db8:1::101: 0/0", "gigabitethernet 1/0/3 2001:db8:3::100: -1/-7",
                             "gigabitethernet 1/0/5.10 10.1.0.100: -1/-7"})
        EXPECT_NE(walked_searches.find(line), std::string::npos) << line;
    for (const char *line : {"10.1.0.100 u6 - 0: 1/0", "10.1.0.100 u30 - 0: 0/24", "10.1.0.100 u31 - 0: 1/0",
                             "10.1.0.100 u31 - 1: 0/24", "10.1.0.100 u2 blue 0: 0/2", "10.1.0.101 u2 blue 0: 1/0",
                             "10.1.0.101 u4 blue 0: 0/4", "10.4.0.100 u4 - 0: 1/0", "10.4.0.100 u4 - 1: 0/4",
                             "10.3.0.100 u2 - 0: 0/2", "2001:db8:1::101 u2 - 0: 1/0", "10.9.0.5 u4 __any 0: 1/0"})
        EXPECT_NE(walked_assigned.find(line), std::string::npos) << line;
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(searches(), walked_searches);
        EXPECT_EQ(assigned(), walked_assigned);
    }
    // As in a validation, where the IP interface check has read the VRF of
    // every interface (kept for the scope) before an address is asked.
    const zex::core::ReadOnlyScope scope;
    int asked = 0;
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
        if (const ZEXconfig_ip_iface_t *x = candidate()->ip_interfaces.ifaces.element[i]; x && (x->hdr.obj_flags & ZEXobject_flag_active)) {
            char vrf[32];
            EXPECT_EQ(zex::ip::iface_vrf_name(candidate(), x, vrf), 0);
            ++asked;
        }
    EXPECT_GE(asked, 6);
    EXPECT_EQ(assigned(), walked_assigned);
    EXPECT_EQ(searches(), walked_searches);
}

TEST_F(VrrpVipIndexTest, AScopeKeepsWhatItLearntAndTheNextOneLearnsAfresh) {
    const ZEXconfig_ip_iface_t *e = ip_iface("gigabitethernet 2/0/1");
    const network_ip_address_t a = address("10.9.0.5");
    const ZEXobject_units_set unit2 = 0x04;
    ZEXobject_units_set failed = 0;
    int primary = 0;
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary), 0);
        EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&unit2, candidate(), &a, nullptr, 0, &failed), 1);
        // Nothing writes during a validation: a change made anyway is not
        // seen, which shows the answers come from the index.
        group("ipv4 3 gigabitethernet 2/0/1")->enable = 0;
        EXPECT_EQ(ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary), 0);
        EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&unit2, candidate(), &a, nullptr, 0, &failed), 1);
    }
    EXPECT_EQ(ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary), -1);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary), -1);
    EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&unit2, candidate(), &a, nullptr, 0, &failed), 0);
    EXPECT_EQ(failed, unit2);
}


// The address shortcuts turned off for a scope of a test: each answer of the
// plain walk to compare with the indexed one.
class PlainWalks {
public:
    PlainWalks() { zex::ip::addr_shortcuts() = false; }
    ~PlainWalks() { zex::ip::addr_shortcuts() = true; }
    PlainWalks(const PlainWalks &) = delete;
    PlainWalks &operator=(const PlainWalks &) = delete;
};

std::string iface_text(const ZEXconfig_ip_iface_t *e) { return e ? ZEXconfig_iface_stringize_desc_static(&e->desc, 0) : "-"; }

// The interface holding each address (as a static address, or as the primary
// virtual address of an enabled group), over the units sets, VRF selectors
// and shut-down handling, as "rc iface unit" per line: the lookup a BGP
// neighbour's create makes, and the static-address one beside it.
class IfaceByAddrTest : public VrrpVipIndexTest {
protected:
    std::string lookups() {
        static const char *const kVrfs[] = {nullptr, "blue", "__any", "red"};
        static const char *const kStatics[] = {"10.1.0.1", "10.2.0.1", "10.3.0.1", "10.20.0.1", "10.10.0.1", "10.1.0.2",
                                               "10.4.0.1", "2001:db8:1::1"};
        std::vector<const char *> texts(std::begin(kAddresses), std::end(kAddresses));
        texts.insert(texts.end(), std::begin(kStatics), std::end(kStatics));
        std::string out;
        for (const char *text : texts)
            for (ZEXobject_units_set units : {0x00, 0x01, 0x02, 0x04, 0x06, 0x1E, 0x1F})
                for (const char *vrf : kVrfs)
                    for (uint8_t skip_off = 0; skip_off < 2; ++skip_off)
                        for (bool vrrp : {true, false}) {
                            const network_ip_address_t a = address(text);
                            ZEXconfig_ip_iface_t *found = nullptr;
                            int32_t unit = -9;
                            const int rc = vrrp ? ZEXconfig_get_iface_by_addr(&units, candidate(), &a, vrf, skip_off, &found, &unit)
                                                : ZEXconfig_static_addrs_get_iface_by_addr(&units, candidate(), &a, vrf, skip_off,
                                                                                           &found, &unit);
                            out += zex::test::cat(vrrp ? "any " : "static ", text, " u", std::to_string(units), " ",
                                                  vrf ? vrf : "-", " ", std::to_string(skip_off), ": ", std::to_string(rc), " ",
                                                  iface_text(found), " ", std::to_string(unit), "\n");
                        }
        return out;
    }
};

TEST_F(IfaceByAddrTest, AnswersAsTheWalkInEveryScope) {
    std::string walked;
    {
        const PlainWalks plain;
        walked = lookups();
    }
    // Hits by a group's primary address (before the interface's own
    // addresses, on unit 0), by a static address on its unit, a disabled
    // group and a secondary virtual address that answer nothing, VRFs and
    // misses.
    for (const char *line : {"any 10.1.0.100 u2 - 0: 1 gigabitethernet 1/0/1 0", "static 10.1.0.100 u2 - 0: 0 - -1",
                             "any 10.3.0.100 u2 - 0: 0 - -1", "any 10.1.0.101 u2 - 0: 0 - -1",
                             "static 10.1.0.1 u2 - 0: 1 gigabitethernet 1/0/1 1", "static 10.2.0.1 u2 - 0: 0 - -1",
                             "static 10.2.0.1 u2 blue 0: 1 gigabitethernet 1/0/2 1", "static 10.2.0.1 u2 __any 0: 1 gigabitethernet 1/0/2 1",
                             "any 192.0.2.1 u31 __any 0: 0 - -1", "any 10.1.0.100 u30 - 0: 1 gigabitethernet 1/0/1 0", "static 2001:db8:1::1 u2 - 0: 1 gigabitethernet 1/0/1 1"})
        EXPECT_NE(walked.find(line), std::string::npos) << line;
    EXPECT_EQ(lookups(), walked);
    {
        const zex::core::IndexScope scope;
        EXPECT_EQ(lookups(), walked);
    }
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(lookups(), walked);
}

// Within a load's scope the index learns each new address, so that a later
// lookup finds it: a BGP neighbour on an address stored meanwhile is refused
// as the walk refuses it, with the same text.
TEST_F(IfaceByAddrTest, ALoadFindsTheAddressesItAdds) {
    const ZEXobject_units_set units = 0x02;
    const network_ip_address_t a = address("10.3.0.7");
    ZEXconfig_ip_iface_t *found = nullptr;
    int32_t unit = -1;
    const zex::core::IndexScope scope;
    EXPECT_EQ(ZEXconfig_get_iface_by_addr(&units, candidate(), &a, nullptr, 0, &found, &unit), 0);
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{"static-addrs":{"10.3.0.7/24":{"secondary":true}}}}}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_get_iface_by_addr(&units, candidate(), &a, nullptr, 0, &found, &unit), 1);
    EXPECT_EQ(iface_text(found), "gigabitethernet 1/0/3");
    // Each way in an instance of its own (the same text but for its AS).
    for (const char *neighbor : {"10.3.0.7", "10.1.0.100"}) {
        std::string refusals[2];
        for (int plain = 0; plain < 2; ++plain) {
            zex::ip::addr_shortcuts() = plain == 0;
            ZEXlog_capture_clear();
            EXPECT_NE(load(zex::test::cat(R"({"routing":{"bgps":{"bgp 6500)", std::to_string(plain), R"(":{"neighbors":{")", neighbor,
                                          R"(":{}}}}}})")),
                      0);
            refusals[plain] = zex::test::captured();
            const size_t as = refusals[plain].find("bgp 6500");
            if (as != std::string::npos) refusals[plain][as + 8] = 'N';
        }
        zex::ip::addr_shortcuts() = true;
        EXPECT_NE(refusals[0].find("neighbor's address exist on interface gigabitethernet 1/0/"), std::string::npos) << refusals[0];
        EXPECT_EQ(refusals[0], refusals[1]);
    }
}

// Within a load's scope the primary addresses of the groups are read from an
// index made at the first lookup: a group made, switched off or removed
// meanwhile changes the answers as it changes the walk's.
TEST_F(IfaceByAddrTest, TheGroupsOfALoadChangeTheAnswers) {
    const zex::core::IndexScope scope;
    const auto both = [&](const char *text) {
        std::string out[2];
        for (int plain = 0; plain < 2; ++plain) {
            zex::ip::addr_shortcuts() = plain == 0;
            for (ZEXobject_units_set units : {0x01, 0x02, 0x06}) {
                const network_ip_address_t a = address(text);
                ZEXconfig_ip_iface_t *found = nullptr;
                int32_t unit = -9;
                const int rc = ZEXconfig_get_iface_by_addr(&units, candidate(), &a, nullptr, 0, &found, &unit);
                out[plain] += zex::test::cat(std::to_string(rc), " ", iface_text(found), " ", std::to_string(unit), ";");
            }
        }
        zex::ip::addr_shortcuts() = true;
        EXPECT_EQ(out[0], out[1]) << text;
        return out[0];
    };
    EXPECT_EQ(both("10.1.0.120"), "0 - -1;0 - -1;0 - -1;");
    ASSERT_EQ(load_groups(R"("ipv4 12 gigabitethernet 1/0/1":{"enable":true,"primary-virtual-ip":{"address":"10.1.0.120","prefix_len":24}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(both("10.1.0.120"), "0 - -1;1 gigabitethernet 1/0/1 0;1 gigabitethernet 1/0/1 0;");
    EXPECT_EQ(both("10.1.0.100"), "0 - -1;1 gigabitethernet 1/0/1 0;1 gigabitethernet 1/0/1 0;");
    group("ipv4 12 gigabitethernet 1/0/1")->enable = 0;
    EXPECT_EQ(both("10.1.0.120"), "0 - -1;0 - -1;0 - -1;");
    ZEXconfig_vrrp_t *g = group("ipv4 1 gigabitethernet 1/0/1");
    ASSERT_NE(g, nullptr);
    int slot = -1;
    for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
        if (vrrps()->element[i] == g) slot = i;
    ASSERT_EQ(ZEXconfig_vrrps_clear(vrrps(), static_cast<uint32_t>(slot)), 0);
    EXPECT_EQ(both("10.1.0.100"), "0 - -1;0 - -1;1 gigabitethernet 2/0/1 0;") << "the group of unit 2 is left";
    EXPECT_EQ(group("ipv4 1 gigabitethernet 1/0/1"), nullptr);
}

// The interfaces whose groups hold a virtual address meeting a prefix: from
// the validation's index, the set the pass over every group finds.
TEST_F(VrrpVipIndexTest, VirtualHoldersAreThoseOfThePass) {
    static const char *const kPrefixes[] = {"10.1.0.100/24", "10.1.0.101/32", "10.1.0.0/16", "10.0.0.0/8",    "10.7.0.150/25",
                                            "10.9.0.5/30",   "10.20.0.1/24",  "10.4.0.9/24", "192.0.2.0/24",  "0.0.0.0/0",
                                            "2001:db8:1::/48", "2001:db8:1::101/128", "2001:db8:3::1/64", "::/0"};
    const auto holders = [&] {
        std::string out;
        std::vector<const char *> skips(std::begin(kIfaces), std::end(kIfaces));
        skips.push_back(nullptr);
        for (const char *prefix : kPrefixes)
            for (const char *skip : skips) {
                std::vector<const ZEXconfig_ip_iface_t *> found;
                zex::vrrp::holders_meeting(candidate(), zex::test::ip_prefix(prefix), skip ? ip_iface(skip) : nullptr, &found);
                std::vector<std::string> names;
                for (const ZEXconfig_ip_iface_t *x : found) names.push_back(iface_text(x));
                std::sort(names.begin(), names.end());
                names.erase(std::unique(names.begin(), names.end()), names.end());
                out += zex::test::cat(prefix, " but ", skip ? skip : "-", ":");
                for (const std::string &n : names) out += " " + n;
                out += "\n";
            }
        return out;
    };
    std::string walked;
    {
        const PlainWalks plain;
        const zex::core::ReadOnlyScope scope;
        walked = holders();
    }
    for (const char *line : {"10.1.0.0/16 but -: bridge 2 gigabitethernet 1/0/1 gigabitethernet 1/0/2 gigabitethernet 2/0/1",
                             "10.1.0.0/16 but gigabitethernet 1/0/1: bridge 2 gigabitethernet 1/0/2 gigabitethernet 2/0/1",
                             "192.0.2.0/24 but -:\n", "2001:db8:1::/48 but -: gigabitethernet 1/0/1\n"})
        EXPECT_NE(walked.find(line), std::string::npos) << line << "\n" << walked;
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(holders(), walked);
}

// A validation refuses each group's virtual addresses as the walks do, with
// the same text, whichever group is switched off.
TEST_F(VrrpVipIndexTest, ValidationRefusesAsTheWalk) {
    std::vector<ZEXconfig_vrrp_t *> groups;
    for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
        if (ZEXconfig_vrrp_t *g = vrrps()->element[i]; g && (g->hdr.obj_flags & ZEXobject_flag_active)) groups.push_back(g);
    ASSERT_GE(groups.size(), 8u);
    int refused = 0;
    for (size_t off = 0; off <= groups.size(); ++off) {
        SCOPED_TRACE(off);
        const uint8_t was = off < groups.size() ? groups[off]->enable : 0;
        if (off < groups.size()) groups[off]->enable = 0;
        std::string texts[2];
        int rcs[2];
        for (int plain = 0; plain < 2; ++plain) {
            zex::ip::addr_shortcuts() = plain == 1;
            rcs[plain] = validate();
            texts[plain] = text();
        }
        zex::ip::addr_shortcuts() = true;
        EXPECT_EQ(rcs[0], rcs[1]);
        EXPECT_EQ(texts[0], texts[1]);
        refused += rcs[0] != 0;
        if (off < groups.size()) groups[off]->enable = was;
    }
    EXPECT_GT(refused, 0);
}


// A validation walks the groups from its kept walk: the groups and units the
// framework's walk meets, in its order, for every units set; and the walk
// seen before a scope is made afresh in the next.
TEST_F(VrrpVipIndexTest, KeptGroupWalksAreTheFrameworks) {
    const auto walk = [&](ZEXobject_units_set units) {
        std::string out;
        zex::vrrp::for_each_group(vrrps(), units, [&](const ZEXconfig_vrrp_t &g, int32_t unit) {
            out += zex::test::cat(ZEXconfig_vrrp_name_get(&g), "@", std::to_string(unit), "\n");
            return true;
        });
        return out;
    };
    std::vector<std::string> walked;
    for (ZEXobject_units_set units = 0; units <= 0x1F; ++units) walked.push_back(walk(units));
    EXPECT_NE(walked[0x1F].find("ipv4 3 gigabitethernet 2/0/1@2"), std::string::npos) << walked[0x1F];
    EXPECT_NE(walked[0x02], walked[0x04]);
    {
        const zex::core::ReadOnlyScope scope;
        for (ZEXobject_units_set units = 0; units <= 0x1F; ++units) EXPECT_EQ(walk(units), walked[units]) << int(units);
        EXPECT_NE(zex::vrrp::kept_walk(vrrps(), 0x1F), nullptr);
    }
    ASSERT_EQ(ZEXconfig_vrrps_clear(vrrps(), 0), 0);
    const std::string fewer = walk(0x1F);
    EXPECT_NE(fewer, walked[0x1F]);
    EXPECT_EQ(zex::vrrp::kept_walk(vrrps(), 0x1F), nullptr);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(walk(0x1F), fewer);
}


// The questions that a validation answers from the kept walk split by VRRP id
// and by interface (the id checks, the interface's groups, the virtual
// address overlaps) answer as the plain walk, texts and all: ids that clash
// in the global table and not across units, the interfaces with several
// groups, none or one of each version.
TEST_F(VrrpVipIndexTest, GroupsOfOneIdOrInterfaceAnswerAsTheWalk) {
    static const char *const kPrefixes[] = {"10.1.0.0/16", "10.1.0.100/32", "10.7.0.0/24", "10.20.0.1/24", "192.0.2.0/24",
                                            "2001:db8:1::/48"};
    const auto answers = [&] {
        std::string out;
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            ZEXconfig_vrrp_t *g = vrrps()->element[i];
            if (!g || !(g->hdr.obj_flags & ZEXobject_flag_active)) continue;
            for (int32_t id = 1; id <= 12; ++id) {
                ZEXobject_error_description_clear(&err);
                const int vrid = ZEXconfig_check_vrrp_vrid(candidate(), g, &id, sizeof id, &err);
                const std::string vrid_text = text();
                ZEXobject_error_description_clear(&err);
                const int inherit = ZEXconfig_check_vrrp_inherit_vrid(candidate(), g, &id, sizeof id, &err);
                out += zex::test::cat(ZEXconfig_vrrp_name_get(g), " id ", std::to_string(id), ": ", std::to_string(vrid), " ",
                                      vrid_text, " / ", std::to_string(inherit), " ", text(), "\n");
            }
        }
        for (const char *name : kIfaces) {
            const ZEXconfig_ip_iface_t *e = ip_iface(name);
            if (!e) continue;
            const ZEXconfig_vrrp_t *first = ZEXconfig_vrrp_get_first_by_desc(candidate(), &e->desc);
            out += zex::test::cat(name, ": first ", first ? ZEXconfig_vrrp_name_get(first) : "-", ", on");
            for (uint32_t versions = 1; versions <= 3; ++versions) out += " " + std::to_string(ZEXconfig_vrrp_enabled(candidate(), e, versions));
            for (const char *prefix : kPrefixes) {
                const network_ip_prefix_t p = zex::test::ip_prefix(prefix);
                network_ip_prefix_t found;
                const ZEXconfig_vrrp_t *group = nullptr;
                const int rc = ZEXconfig_vrrp_get_first_intersected_prefix(e, vrrps(), &p, &found, &group);
                out += zex::test::cat(", ", prefix, " ", std::to_string(rc), " ", rc == 1 ? network_ip_stringize_prefix_static(&found) : "-",
                                      " ", group ? ZEXconfig_vrrp_name_get(group) : "-");
            }
            out += "\n";
        }
        for (uint32_t vrid = 1; vrid <= 12; ++vrid)
            for (ZEXobject_units_set units : {0x01, 0x02, 0x04, 0x1F})
                for (const char *vrf : {static_cast<const char *>(nullptr), "blue"}) {
                    ZEXobject_units_set failed = 0xEE, group_failed = 0xEE;
                    const int rc = ZEXconfig_vrrp_vrid_is_exist_in_vrf(&units, candidate(), vrid, vrf, &failed);
                    const int group_rc = ZEXconfig_vrrp_group_is_exist_in_vrf(&units, candidate(), vrid, vrf, &group_failed);
                    out += zex::test::cat("vrid ", std::to_string(vrid), " u", std::to_string(units), " ", vrf ? vrf : "-", ": ",
                                          std::to_string(rc), "/", std::to_string(failed), " group ", std::to_string(group_rc), "/",
                                          std::to_string(group_failed), "\n");
                }
        return out;
    };
    std::string walked;
    {
        const PlainWalks plain;
        const zex::core::ReadOnlyScope scope;
        walked = answers();
    }
    // A clash in the global table (group 2 on another interface), none for
    // the group's own id, and an interface's groups found.
    for (const char *line : {"ipv4 1 gigabitethernet 1/0/1 id 2: -1 check ip interface gigabitethernet 1/0/1: VRID1 is already "
                             "configured on interface gigabitethernet 1/0/3",
                             "ipv4 1 gigabitethernet 1/0/1 id 1: 0 ", "gigabitethernet 1/0/1: first ipv4 1 gigabitethernet 1/0/1, on 1 1 1"})
        EXPECT_NE(walked.find(line), std::string::npos) << line << "\n" << walked;
    EXPECT_EQ(answers(), walked);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(answers(), walked);
    EXPECT_EQ(answers(), walked);
}


// The walks over the groups of one id or one interface, outside a
// validation and inside one, meet the groups and units that the framework's
// walk of the whole list meets for them, in its order, for every units set.
TEST_F(VrrpVipIndexTest, WalksOfOneIdOrInterfaceAreTheFrameworks) {
    const auto walks = [&](ZEXobject_units_set units) {
        std::string out;
        const auto add = [&](const ZEXconfig_vrrp_t &g, int32_t unit) {
            out += zex::test::cat(" ", ZEXconfig_vrrp_name_get(&g), "@", std::to_string(unit));
            return true;
        };
        for (int32_t id = 0; id <= 12; ++id) {
            out += "id " + std::to_string(id) + ":";
            zex::vrrp::for_each_group_with_vrid(vrrps(), units, id, add);
            out += "\n";
        }
        for (const char *name : kIfaces) {
            out += zex::test::cat(name, ":");
            zex::vrrp::for_each_group_on(vrrps(), units, ip_iface(name)->desc, add);
            out += "\n";
        }
        return out;
    };
    // The framework's walk, filtered.
    const auto framework = [&](ZEXobject_units_set units) {
        std::string out;
        for (int32_t id = 0; id <= 12; ++id) {
            out += "id " + std::to_string(id) + ":";
            zex::vrrp::for_each_group(vrrps(), units, [&](const ZEXconfig_vrrp_t &g, int32_t unit) {
                if (g.vrid == id) out += zex::test::cat(" ", ZEXconfig_vrrp_name_get(&g), "@", std::to_string(unit));
                return true;
            });
            out += "\n";
        }
        for (const char *name : kIfaces) {
            out += zex::test::cat(name, ":");
            const ZEXconfig_iface_desc_t d = ip_iface(name)->desc;
            zex::vrrp::for_each_group(vrrps(), units, [&](const ZEXconfig_vrrp_t &g, int32_t unit) {
                if (ZEXconfig_iface_desc_cmp(&g.desc, &d) == 0)
                    out += zex::test::cat(" ", ZEXconfig_vrrp_name_get(&g), "@", std::to_string(unit));
                return true;
            });
            out += "\n";
        }
        return out;
    };
    for (ZEXobject_units_set units = 0; units <= 0x1F; ++units) {
        SCOPED_TRACE(int(units));
        const std::string expected = framework(units);
        EXPECT_EQ(walks(units), expected);
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(walks(units), expected);
    }
    const std::string all = framework(0x1F);
    EXPECT_NE(all.find("gigabitethernet 1/0/1: ipv4 1 gigabitethernet 1/0/1@1 ipv4 4 gigabitethernet 1/0/1@1 ipv4 6 gigabitethernet 1/0/1@1 ipv6 11"), std::string::npos) << all;
    EXPECT_NE(all.find("id 3: ipv4 3 gigabitethernet 2/0/1@2"), std::string::npos) << all;

    // In a load's scope the groups of an id come from an index of the list
    // by id, made at the first question and taught by name_set, each group's
    // slot found by the list's order: the framework's walk for the index as
    // made, a group renamed to another id in place (the list out of its
    // order) and once the list is sorted again, two groups equal in the
    // list's order (one id on one interface in both versions), a group
    // created in the scope, and a group cleared, before and after the list
    // closes its gap.
    const zex::core::IndexScope load;
    const auto same = [&](const char *step) {
        SCOPED_TRACE(step);
        for (ZEXobject_units_set units : {0x01, 0x02, 0x04, 0x1F}) EXPECT_EQ(walks(units), framework(units)) << int(units);
    };
    same("made");
    ASSERT_EQ(ZEXconfig_vrrp_name_set(group("ipv4 6 gigabitethernet 1/0/1"), "ipv4 3 gigabitethernet 1/0/1"), 0);
    same("renamed in place");
    ASSERT_EQ(ZEXobject_list_sort(vrrps()), 0);
    same("sorted again");
    ASSERT_EQ(ZEXconfig_vrrp_name_set(group("ipv4 7 gigabitethernet 1/0/2"), "ipv6 1 gigabitethernet 1/0/1"), 0);
    ASSERT_EQ(ZEXobject_list_sort(vrrps()), 0);
    same("equal in order");
    ASSERT_GE(create("ipv4 12 gigabitethernet 2/0/1"), 0) << text();
    // Refused by the first group of the id in its VRF that the walk meets.
    EXPECT_EQ(create("ipv4 3 gigabitethernet 1/0/3"), -1);
    EXPECT_EQ(text(), "check ip interface gigabitethernet 1/0/3: VRID3 is already configured on interface gigabitethernet 1/0/1");
    same("created");
    const std::string made = framework(0x1F);
    EXPECT_NE(made.find("id 3: ipv4 3 gigabitethernet 1/0/1@1 ipv4 3 gigabitethernet 2/0/1@2"), std::string::npos) << made;
    EXPECT_NE(made.find("id 1: ipv4 1 gigabitethernet 1/0/1@1 ipv6 1 gigabitethernet 1/0/1@1"), std::string::npos) << made;
    EXPECT_NE(made.find("id 12: ipv4 12 gigabitethernet 2/0/1@2"), std::string::npos) << made;
    ZEXconfig_vrrp_t *gone = group("ipv4 1 gigabitethernet 1/0/1");
    ASSERT_NE(gone, nullptr);
    uint32_t at = 0;
    while (at < ZEXCONFIG_VRRPS_CNT && vrrps()->element[at] != gone) ++at;
    ASSERT_EQ(ZEXconfig_vrrps_clear(vrrps(), at), 0);
    same("cleared");
    ASSERT_EQ(ZEXobject_list_sort(vrrps()), 0);
    same("gap closed");
}

}  // namespace

namespace {

// The same VRRP ids in the global table and in two VRFs, on several units:
// the id check of every group for every id, which a validation answers from
// the groups of the id in the group's own VRF, answers as the walk over
// every group of the id, texts and log lines all.
class VrrpIdsInVrfsTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        ASSERT_EQ(load(R"({"vrfs":{"red":{}},"interfaces":{"ports":{
              "gigabitethernet 1/0/6":{"port-mode":"routerport","vrf-instance":"red"},
              "gigabitethernet 1/0/7":{"port-mode":"routerport","vrf-instance":"red"},
              "gigabitethernet 1/0/8":{"port-mode":"routerport","vrf-instance":"blue"},
              "gigabitethernet 2/0/1":{"port-mode":"routerport","vrf-instance":"red"},
              "gigabitethernet 2/0/2":{"port-mode":"routerport"}}},
            "ip-interfaces":{"ifaces":{
              "gigabitethernet 1/0/6":{"static-addrs":{"10.6.0.1/24":{}}},
              "gigabitethernet 1/0/7":{"static-addrs":{"10.7.0.1/24":{}}},
              "gigabitethernet 1/0/8":{"static-addrs":{"10.8.0.1/24":{}}},
              "gigabitethernet 2/0/1":{"static-addrs":{"u2 10.21.0.1/24":{}}},
              "gigabitethernet 2/0/2":{"static-addrs":{"u2 10.22.0.1/24":{}}}}}})"),
                  0)
            << zex::test::captured();
        // Each id once per VRF, on both units and the common part's bridge,
        // in both versions.
        ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{},"ipv4 1 gigabitethernet 1/0/2":{},
              "ipv4 1 gigabitethernet 1/0/6":{},"ipv4 2 gigabitethernet 1/0/3":{},"ipv4 2 gigabitethernet 1/0/7":{},
              "ipv4 2 gigabitethernet 1/0/8":{},"ipv4 3 gigabitethernet 2/0/1":{},"ipv4 3 gigabitethernet 2/0/2":{},
              "ipv4 4 bridge 2":{},"ipv4 4 gigabitethernet 1/0/6":{},"ipv6 1 gigabitethernet 1/0/1":{},
              "ipv6 5 gigabitethernet 1/0/7":{},"ipv6 3 gigabitethernet 1/0/2":{})"),
                  0)
            << zex::test::captured();
    }

    // Every group's id check for the ids 0 to 5, as "name id: rc text" lines
    // and the log lines after them.
    std::string answers() {
        std::string out;
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            ZEXconfig_vrrp_t *g = vrrps()->element[i];
            if (!g || !(g->hdr.obj_flags & ZEXobject_flag_active)) continue;
            for (int32_t id = 0; id <= 5; ++id) {
                ZEXobject_error_description_clear(&err);
                ZEXlog_capture_clear();
                const int rc = ZEXconfig_check_vrrp_vrid(candidate(), g, &id, sizeof id, &err);
                out += zex::test::cat(ZEXconfig_vrrp_name_get(g), " ", std::to_string(id), ": ", std::to_string(rc), " ", text(),
                                      "\n", zex::test::captured());
            }
        }
        return out;
    }
    // The answers of the walk, then those of a validation's scope, twice.
    void expect_as_the_walk(std::initializer_list<const char *> lines) {
        std::string walked;
        {
            const PlainWalks plain;
            const zex::core::ReadOnlyScope scope;
            walked = answers();
        }
        for (const char *line : lines) EXPECT_NE(walked.find(line), std::string::npos) << line << "\n" << walked;
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(answers(), walked);
        EXPECT_EQ(answers(), walked);
    }
};

TEST_F(VrrpIdsInVrfsTest, IdChecksAnswerAsTheWalk) {
    expect_as_the_walk({
        "ipv4 1 gigabitethernet 1/0/1 1: 0 \n",
        "ipv4 1 gigabitethernet 1/0/1 2: -1 check ip interface gigabitethernet 1/0/1: VRID1 is already configured on "
        "interface gigabitethernet 1/0/3\n",
        "ipv4 1 gigabitethernet 1/0/6 2: -1 check ip interface gigabitethernet 1/0/6: VRID1 is already configured on "
        "interface gigabitethernet 1/0/7 in VRF red\n",
        "ipv4 1 gigabitethernet 1/0/2 4: 0 \n",
        "ipv4 2 gigabitethernet 1/0/8 1: -1 check ip interface gigabitethernet 1/0/8: VRID2 is already configured on "
        "interface gigabitethernet 1/0/2 in VRF blue\n",
    });
}

// A group whose interface's VRF cannot be read: the walk says so where it
// meets it, and so does a validation (which then walks every group of the id).
TEST_F(VrrpIdsInVrfsTest, AnUnreadableVrfIsToldAsTheWalkTellsIt) {
    // A member of a port-channel that is not there.
    ASSERT_EQ(load(R"({"interfaces":{"ports":{"gigabitethernet 1/0/7":{"channel_group":5}}}})"), 0) << zex::test::captured();
    expect_as_the_walk({"ipv4 1 gigabitethernet 1/0/6 2: -1 \n<test_redundancy(",
                        "PTR_IS_NULL: vrf_instance\n%ZEX_CONFIG-E-ERR: <ZEXconfig_check_vrrp_vrid> "
                        "ZEXconfig_get_vrf_instance_name_by_desc error\n",
                        "ipv4 2 gigabitethernet 1/0/3 1: -1 check ip interface gigabitethernet 1/0/3: VRID2 is already "
                        "configured on interface gigabitethernet 1/0/1\n"});
}

}  // namespace
