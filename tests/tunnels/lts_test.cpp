// Logical tunnels: the list, naming and reset, the attribute checks, the
// VRF-change guard, the pairing of the whole-tunnel check and the services
// that other areas reach.
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/routes_via.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Exercises logical tunnels, which work in pairs, on the candidate configuration. The helpers
// write tunnels, VRFs and zones straight into their slots and load addresses as JSON, so a test
// can set up any state, valid or not. Single attributes are then judged by calling their check
// functions, and a finished pair by whole(). Messages add up in err_ until it is cleared;
// check_u32() and whole() clear it first, add() does not.
class LtsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        err_ = {};
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_lts_t &list() { return candidate()->tunnels.lts; }
    // n is the number in the name and counts from 1, so "lt 128" is element[127].
    ZEXconfig_tunnels_lt_t &lt(int n) { return list().element[n - 1]; }
    // Creates tunnel n the way a load does: create, then name-set.
    int add(int n) {
        const std::string name = "lt " + std::to_string(n);
        const int i = ZEXconfig_tunnels_lts_create(&list(), name.c_str(), candidate(), &err_);
        // A refused create returns a negative number, which must not be used as an index.
        if (i >= 0) ZEXconfig_tunnels_lt_name_set(&list().element[i], name.c_str());
        return i;
    }
    int load(const std::string &text) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        // A result of its own for text that is not JSON at all, so that a typing error in a test
        // does not look like a refusal by the configuration.
        if (!j) return -2;
        return ZEXobject_json_parse(candidate(), j.get(), candidate());
    }
    void add_address(int n, const char *prefix) {
        ASSERT_EQ(load(std::string(R"({"ip-interfaces":{"ifaces":{"lt )") + std::to_string(n) +
                       R"(":{"static-addrs":{")" + prefix + R"(":{}}}}}})"),
                  0)
            << captured();
    }
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        // The slot counts as taken through this flag; the name alone is not enough. Callers pick a
        // different slot for each VRF of a test.
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    void add_zone(int slot, const char *name, const char *vrf) {
        ZEXconfig_security_zone_t &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        // An empty VRF name puts the zone in the global VRF.
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }
    // An enabled pair n <-> m with an address each, in VRFs a and b.
    void pair(int n, int m, const char *va, const char *vb) {
        ASSERT_GE(add(n), 0);
        ASSERT_GE(add(m), 0);
        add_address(n, ("10.0." + std::to_string(n) + ".1/24").c_str());
        add_address(m, ("10.0." + std::to_string(m) + ".1/24").c_str());
        // peer_lt holds the number from the peer's name and not its slot, so 0 can mean that no
        // peer is set. Both ends must point at each other.
        lt(n).peer_lt = static_cast<uint32_t>(m);
        lt(m).peer_lt = static_cast<uint32_t>(n);
        // Only the names are stored. The VRFs themselves are up to the caller, which adds them
        // with add_vrf().
        snprintf(lt(n).vrf_instance, sizeof lt(n).vrf_instance, "%s", va);
        snprintf(lt(m).vrf_instance, sizeof lt(m).vrf_instance, "%s", vb);
        lt(n).enable = lt(m).enable = 1;
    }
    int whole(int n) {
        ZEXobject_error_description_clear(&err_);
        // This check takes the slot index, not the tunnel number, hence n - 1. Mixing up the two
        // would check the neighbouring tunnel.
        return ZEXconfig_check_tunnels_lt(cfgs(), static_cast<uint32_t>(n - 1), &err_);
    }
    int check_u32(ZEXobject_check_fn fn, int n, uint32_t v) {
        ZEXobject_error_description_clear(&err_);
        return fn(candidate(), &lt(n), &v, sizeof v, &err_);
    }
    std::string text() const { return err_.text; }

    ZEXobject_error_description err_;
};

TEST_F(LtsTest, RecordAndListKeepTheirLayout) {
    // Compiled in, so a field that is added, moved or resized stops the build here. The header
    // holds a pointer, and a record with normal alignment could not have the odd size 1033, so the
    // struct is packed.
    static_assert(sizeof(ZEXconfig_tunnels_lt_t) == 1033);
    static_assert(offsetof(ZEXconfig_tunnels_lt_t, load_average) == 314);
    static_assert(offsetof(ZEXconfig_tunnels_lt_t, netflow_direction) == 325);
    static_assert(offsetof(ZEXconfig_tunnels_lt_t, mtu) == 331);
    // A slot of the default configuration shows the values that a reset goes back to. An index of
    // all ones marks a record that holds no slot.
    const ZEXconfig_tunnels_lt_t &d = default_root()->tunnels.lts.element[5];
    EXPECT_EQ(d.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_lt));
    EXPECT_FALSE(d.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(d.index, 0xFFFFFFFFu);
    EXPECT_EQ(d.load_average, 5u);
    EXPECT_EQ(d.mtu, 1500u);
    EXPECT_EQ(d.netflow_direction, 3u);
    EXPECT_EQ(d.peer_lt, 0u);
    EXPECT_EQ(d.hdr.parent, &default_root()->tunnels.lts);
}

TEST_F(LtsTest, CreateNamesAndSlots) {
    // The highest number comes first, to show that the last slot can be claimed while all the
    // others are free.
    EXPECT_EQ(add(128), 127);
    EXPECT_EQ(lt(128).index, 127u);
    EXPECT_EQ(add(1), 0);
    EXPECT_STREQ(ZEXconfig_tunnels_lt_name_get(&lt(128)), "lt 128");
    // The IP interface exists; creating an active tunnel again answers it.
    const ZEXconfig_iface_desc_t d1 = desc_of("lt 1");
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d1), 0);
    // Create answers an existing tunnel with its slot. Alloc, tested below, refuses the same name
    // with -1, as it only hands out free slots.
    EXPECT_EQ(add(1), 0);

    char *buf = static_cast<char *>(calloc(1, 16));
    uint32_t size = 16, curr = 0;
    // The buffer of 16 bytes is passed by address and may be replaced by the call, so the test
    // frees whatever buf points to afterwards.
    ASSERT_EQ(ZEXconfig_tunnels_lts_names_get(candidate(), &list(), nullptr, &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, curr), "1 128 ");
    free(buf);

    // A name of another kind changes nothing and says nothing; one that is no
    // interface name (the base library knows no "lt 129") is reported.
    EXPECT_EQ(ZEXconfig_tunnels_lts_create(&list(), "gre 1", candidate(), &err_), -1);
    EXPECT_EQ(text(), "");
    const ZEXconfig_iface_desc_t gre = desc_of("gre 1");
    // A wrong kind must be turned away before any IP interface is made, or "gre 1" would leave one
    // without a tunnel.
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &gre), 0);
    EXPECT_EQ(ZEXconfig_tunnels_lts_create(&list(), "lt 129", candidate(), &err_), -1);
    EXPECT_EQ(text(), "wrong tunnel format: 'lt 129'");
    EXPECT_EQ(ZEXconfig_tunnels_lts_create(&list(), "bogus", candidate(), &err_), -1);
    // err_ is not cleared between the two calls, and the second message is written straight behind
    // the first without a separator.
    EXPECT_EQ(text(), "wrong tunnel format: 'lt 129'wrong tunnel format: 'bogus'");
    EXPECT_EQ(ZEXconfig_tunnels_lts_alloc(&list(), "lt 1", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_lts_alloc(&list(), "lt 2", candidate(), &err_), 1);
}

TEST_F(LtsTest, SearchNeedsTheIpInterfaceSearchByDescDoesNot) {
    ASSERT_EQ(add(3), 2);
    const ZEXconfig_iface_desc_t d = desc_of("lt 3");
    EXPECT_EQ(ZEXconfig_tunnels_lts_search(&list(), "lt 3", candidate(), nullptr), 2);
    // Removes the IP interface but leaves the tunnel's slot as it is. The search by name then
    // fails, while the search by descriptor looks at the slot alone and still answers 2.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err_), 0) << text();
    EXPECT_EQ(ZEXconfig_tunnels_lts_search(&list(), "lt 3", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_tunnels_lts_search_lt_by_desc(&list(), &d), 2);

    EXPECT_EQ(ZEXconfig_tunnels_lts_is_enable(&list(), &d), 0);
    lt(3).enable = 1;
    EXPECT_EQ(ZEXconfig_tunnels_lts_is_enable(&list(), &d), 1);
    const ZEXconfig_iface_desc_t free_slot = desc_of("lt 4");
    EXPECT_EQ(ZEXconfig_tunnels_lts_is_enable(&list(), &free_slot), 0);
    // A null list is answered with 255, which is neither yes nor no. A caller that may pass null
    // has to compare with 1 and not just test for non-zero.
    EXPECT_EQ(ZEXconfig_tunnels_lts_is_enable(nullptr, &d), 255);
}

TEST_F(LtsTest, PeerRule) {
    ASSERT_GE(add(5), 0);
    struct Case {
        uint32_t v;
        int rc;
        const char *text;
    } cases[] = {
        {0, -1, "check tunnel lt 5: peer lt is not set"},
        {129, -1, ""},
        {5, -1, "check tunnel lt 5: peer lt the same"},
        {128, 0, ""},
        {1, 0, ""},
    };
    // Valid numbers are 1 to 128, except the tunnel's own. 1 and 128 pass although neither tunnel
    // exists, because this check looks at the number alone; whether the peer exists is left to the
    // whole-tunnel check.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        ZEXlog_capture_clear();
        EXPECT_EQ(check_u32(ZEXconfig_check_tunnels_lt_peer_lt, 5, c.v), c.rc);
        EXPECT_EQ(text(), c.text);
    }
    // Run once more because the rounds after 129 cleared the log. The range failure is reported
    // there and leaves err_ empty, unlike the refusals of 0 and of the tunnel's own number.
    EXPECT_EQ(check_u32(ZEXconfig_check_tunnels_lt_peer_lt, 5, 129), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: peer_lt_idx"), std::string::npos) << captured();
}

TEST_F(LtsTest, MtuBoundsFollowIpv6AndJumboFrames) {
    ASSERT_GE(add(2), 0);
    const ZEXconfig_iface_desc_t d2 = desc_of("lt 2");
    const int slot = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d2);
    ASSERT_GE(slot, 0);
    // The list stores pointers to its interfaces, so an index that was found still needs the null
    // check below.
    ZEXconfig_ip_iface_t *ip = candidate()->ip_interfaces.ifaces.element[slot];
    ASSERT_NE(ip, nullptr);
    const std::string range552 = "check 'mtu': value is invalid. The correct value is in the range 552-10000 \n";
    const std::string range1280 = "check 'mtu': value is invalid. The correct value is in the range 1280-10000 \n";
    const std::string jumbo = "check lt 2 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first";
    struct Case {
        bool ipv6, jumbo;
        uint32_t v;
        int rc;
        std::string text;
    } cases[] = {
        {false, false, 1279, 0, ""},
        {true, false, 1279, -1, range1280 + "IPv6 enabled on interface. Minimal MTU raised to 1280"},
        {true, false, 1280, 0, ""},
        {false, false, 551, -1, range552},
        {false, false, 10001, -1, range552},
        {false, false, 1500, 0, ""},
        {false, false, 1501, -1, jumbo},
        {false, true, 1501, 0, ""},
        {true, true, 10000, 0, ""},
    };
    // IPv6 raises the lower limit from 552 to 1280, so 1279 passes without it and fails with it,
    // and the message gains a second part. The 1500 limit is separate: 1501 is in range and passes
    // only once jumbo frames are on.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        ip->ipv6_enable = c.ipv6;
        candidate()->system.jumbo = c.jumbo;
        EXPECT_EQ(check_u32(ZEXconfig_check_tunnels_lt_mtu, 2, c.v), c.rc);
        EXPECT_EQ(text(), c.text);
    }
    uint8_t small = 1;
    // A single byte is too short for a 32-bit MTU, and the check must find that out before it
    // reads the value. The last row passed with an empty text, so err_ needs no clearing here.
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_mtu(candidate(), &lt(2), &small, 1, &err_), -1);
    EXPECT_EQ(text(), "check lt 2 'mtu': value have wrong size");
}

TEST_F(LtsTest, LoadAverageAndFlowExport) {
    ASSERT_GE(add(1), 0);
    EXPECT_EQ(check_u32(ZEXconfig_check_tunnels_lt_load_average, 1, 300), 0);
    EXPECT_EQ(check_u32(ZEXconfig_check_tunnels_lt_load_average, 1, 4), -1);
    EXPECT_EQ(text(), "check 'load-average': value is invalid. The correct value in range 5-300");
    const uint8_t on = 1, off = 0;
    lt(1).sflow_enable = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_netflow_enable(candidate(), &lt(1), &on, 1, &err_), -1);
    EXPECT_EQ(text(), "Cannot enable both sflow and netflow on tunnel");
    // Switching netflow off is no conflict, even while sflow is on. The exclusion applies only
    // when the new value is on.
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_netflow_enable(candidate(), &lt(1), &off, 1, &err_), 0);
    lt(1).sflow_enable = 0;
    lt(1).netflow_enable = 1;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_sflow_enable(candidate(), &lt(1), &on, 1, &err_), -1);
    // Setting a flag that is already on passes, since each check looks only at the other protocol.
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_netflow_enable(candidate(), &lt(1), &on, 1, &err_), 0);
}

TEST_F(LtsTest, SecurityZoneMustLieInTheTunnelsVrf) {
    ASSERT_GE(add(4), 0);
    add_vrf(0, "red");
    // "inside" lies in the global VRF and "redzone" in "red", so each zone fits the tunnel in
    // exactly one of the two states tested.
    add_zone(0, "inside", "");
    add_zone(1, "redzone", "red");
    auto zone = [&](const char *name) {
        ZEXobject_error_description_clear(&err_);
        // The field has a fixed size of 13 bytes and is passed whole, zeros included.
        char v[13] = {};
        snprintf(v, sizeof v, "%s", name);
        return ZEXconfig_check_tunnels_lt_security_zone(candidate(), &lt(4), v, sizeof v, &err_);
    };
    EXPECT_EQ(zone("inside"), 0);
    EXPECT_EQ(zone(""), -1);
    EXPECT_EQ(text(), "check lt 4 'security-zone': security zone is not specified");
    EXPECT_EQ(zone("nosuch"), -1);
    EXPECT_EQ(text(), "check lt 4 'security-zone': specified security zone 'nosuch' does not exist");
    // A tunnel in the global VRF is told which VRF the zone belongs to. Once the tunnel itself is
    // in "red", the message names the tunnel's VRF instead.
    EXPECT_EQ(zone("redzone"), -1);
    EXPECT_EQ(text(), "check lt 4 'security-zone': specified security zone 'redzone' is included in the VRF 'red'");
    snprintf(lt(4).vrf_instance, sizeof lt(4).vrf_instance, "red");
    EXPECT_EQ(zone("inside"), -1);
    EXPECT_EQ(text(), "check lt 4 'security-zone': specified security zone 'inside' does not exist in the VRF 'red'");
}

TEST_F(LtsTest, VrfChangeListsEveryUserInOrder) {
    ASSERT_GE(add(6), 0);
    add_vrf(0, "blue");
    add_zone(0, "dmz", "");
    auto set_vrf = [&](const char *v) {
        ZEXobject_error_description_clear(&err_);
        char value[32] = {};
        snprintf(value, sizeof value, "%s", v);
        return ZEXconfig_check_tunnels_lt_vrf_instance(candidate(), &lt(6), value, sizeof value, &err_);
    };
    const std::string header = "check tunnel lt 6: can not change VRF instance on interface because:\n";
    EXPECT_EQ(set_vrf("blue"), 0);
    // The guard writes its header before it looks for users, so the text is there even after a
    // success. Only the return value tells whether the change is allowed.
    EXPECT_EQ(text(), header);
    EXPECT_EQ(set_vrf("green"), -1);
    EXPECT_EQ(text(), "check tunnel lt 6: VRF 'green' not exist");
    // The end pointer must sit on the terminating zero, or the next message appended would
    // overwrite this one or be hidden behind it.
    EXPECT_EQ(err_.end, err_.text + text().size());
    // The refusal is appended at the end pointer, behind an earlier reason.
    ZEXobject_error_description_clear(&err_);
    ZEXobject_error_description_write(&err_, ZEXobject_error_appended, "earlier; ");
    char green[32] = "green";
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_vrf_instance(candidate(), &lt(6), green, sizeof green, &err_), -1);
    EXPECT_EQ(text(), "earlier; check tunnel lt 6: VRF 'green' not exist");
    EXPECT_EQ(err_.end, err_.text + text().size());

    add_address(6, "10.6.0.1/24");
    snprintf(lt(6).security_zone, sizeof lt(6).security_zone, "dmz");
    // Makes "lt 6" count as used by a static route until the call with an empty name at the end of
    // the test takes that back.
    zex::test::set_route_via("lt 6");
    EXPECT_EQ(set_vrf("blue"), -1);
    // All users are collected before the check refuses, in the fixed order addresses, zone,
    // routes, so that one attempt shows everything that has to be removed.
    EXPECT_EQ(text(), header + "\tconfigured IP address(s)\n\tused in the security zone 'dmz'\n\tused in the static route(s)\n");
    // The same VRF as now passes at once; a reset to the global VRF runs the guard.
    EXPECT_EQ(set_vrf(""), 0);
    ZEXobject_error_description_clear(&err_);
    // A null value is the reset. The tunnel is already in the global VRF, but this way skips the
    // shortcut for an unchanged name and meets the three users. The next line asks only that the
    // text begins with the header.
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_vrf_instance(candidate(), &lt(6), nullptr, 0, &err_), -1);
    EXPECT_EQ(text().rfind(header, 0), 0u);
    zex::test::set_route_via("");
}

TEST_F(LtsTest, PairingOfTheWholeTunnelCheck) {
    add_vrf(0, "a");
    add_vrf(1, "b");
    // A pair that passes from both ends. Every step below breaks one thing and repairs it before
    // the next, so each message has a single cause.
    pair(1, 2, "a", "b");
    EXPECT_EQ(whole(1), 0) << text();
    EXPECT_EQ(whole(2), 0) << text();

    snprintf(lt(2).vrf_instance, sizeof lt(2).vrf_instance, "a");
    EXPECT_EQ(whole(1), -1);
    // The check was started for tunnel 1, but this message names tunnel 2, its peer.
    EXPECT_EQ(text(), "check lt 2: tunnel and its peer can't be in same VRF");
    snprintf(lt(2).vrf_instance, sizeof lt(2).vrf_instance, "b");

    // Tunnel 3 is created so that the peer number in tunnel 2 is a real tunnel. Tunnel 1 then
    // points to 2 while 2 points to 3, and the pair is no longer mutual.
    ASSERT_GE(add(3), 0);
    lt(2).peer_lt = 3;
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel lt 1: peer lt 2 have lt 3 as peer");
    lt(2).peer_lt = 1;

    lt(2).enable = 0;
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel lt 1: peer lt 2 is not enabled");
    // A disabled tunnel is not checked at all.
    EXPECT_EQ(whole(2), 0);
    lt(2).enable = 1;

    // Tunnel 9 was never created. The number itself is valid, so the peer check would accept it,
    // and it is left to the whole-tunnel check to find the empty slot.
    lt(1).peer_lt = 9;
    EXPECT_EQ(whole(1), -1);
    EXPECT_EQ(text(), "check tunnel lt 1: peer lt 9 does not exist");
}

TEST_F(LtsTest, EnabledTunnelNeedsAnAddress) {
    add_vrf(0, "a");
    ASSERT_GE(add(7), 0);
    ASSERT_GE(add(8), 0);
    lt(7).peer_lt = 8;
    lt(7).enable = 1;
    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_enable(candidate(), &lt(7), &on, 1, &err_), -1);
    EXPECT_EQ(text(), "check lt 7 'ip address': tunnel has no IP address(es)");
    // A refusal does more than write a text: it also leaves units non-zero.
    EXPECT_NE(err_.units, 0u);
    EXPECT_EQ(whole(7), -1);
    EXPECT_EQ(text(), "check lt 7 'ip address': tunnel has no IP address(es)");
    add_address(7, "10.7.0.1/24");
    ZEXobject_error_description_clear(&err_);
    // Passes although tunnel 8 is disabled, has no address and does not point back. This check
    // asks only about the tunnel itself; the pairing belongs to whole().
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_enable(candidate(), &lt(7), &on, 1, &err_), 0) << text();
    // Disabling (the reset of "enable") is refused only by an IKE gateway.
    EXPECT_EQ(ZEXconfig_check_tunnels_lt_enable(candidate(), &lt(7), nullptr, 0, &err_), 0);
}

TEST_F(LtsTest, ResetStopsAtTheFirstUserThenFreesTheSlot) {
    ASSERT_GE(add(9), 0);
    // A value other than the default, so that it can show both that a refused reset changed
    // nothing and that a successful one restored 1500.
    lt(9).mtu = 1400;
    zex::test::set_route_via("lt 9");
    // Users are looked for before anything is undone, so the tunnel stays active and keeps its MTU
    // after the refusal.
    EXPECT_EQ(ZEXconfig_tunnels_lt_default(&lt(9), candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "tunnel lt 9 used in static route(s)");
    EXPECT_TRUE(lt(9).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(lt(9).mtu, 1400u);
    zex::test::set_route_via("");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_lt_default(&lt(9), candidate(), &err_, 0), 0) << text();
    EXPECT_FALSE(lt(9).hdr.obj_flags & ZEXobject_flag_active);
    // The slot is free again and the index is back to the value of an unused record, no longer 8.
    EXPECT_EQ(lt(9).index, 0xFFFFFFFFu);
    EXPECT_EQ(lt(9).mtu, 1500u);
    const ZEXconfig_iface_desc_t d = desc_of("lt 9");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // Another node type is not reset.
    EXPECT_EQ(ZEXconfig_tunnels_lt_default(&candidate()->tunnels.gres.element[0], candidate(), &err_, 0), -1);
}

// What other areas reach: the validation driver's tunnels area, the registry's
// lookups, the interface check of static ARP entries and the VRF deletion guard.
TEST_F(LtsTest, OtherAreasReachTheLogicalTunnels) {
    ASSERT_GE(add(10), 0);
    lt(10).enable = 1;  // no peer set
    // Goes through the validation of the whole configuration, which must reach the tunnel by
    // itself. The test searches for the message and does not compare the full text, as other areas
    // may write to it too.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(text().find("check tunnel lt 10: peer lt is not set"), std::string::npos) << text();

    const ZEXconfig_iface_desc_t d = desc_of("lt 10");
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&candidate()->tunnels, &d), 1);
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&candidate()->tunnels, &d), &lt(10));

    ZEXconfig_static_neighbor_t arp{};
    const ZEXconfig_iface_desc_t missing = desc_of("lt 11");
    // Gives "lt 11" an IP interface but no tunnel. What the check misses is then clearly the
    // tunnel and not the interface.
    ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&candidate()->ip_interfaces.ifaces, &missing), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_static_arp_iface(candidate(), &arp, &missing, sizeof missing, &err_), -1);
    EXPECT_EQ(text(), "check 'iface': logiacal tunnel 'lt 11' not configured");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_static_arp_iface(candidate(), &arp, &d, sizeof d, &err_), 0) << text();

    add_vrf(0, "blue");
    snprintf(lt(10).vrf_instance, sizeof lt(10).vrf_instance, "blue");
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_lts(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "lt 10");
    EXPECT_EQ(ZEXconfig_vrf_users_lts(candidate(), "red", &user), 0);
    ZEXobject_error_description_clear(&err_);
    // The deletion must be refused because of the tunnel's VRF name alone, and its message has to
    // say which tunnel stands in the way.
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[0], candidate(), &err_, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in tunnel lt 10"), std::string::npos) << text();
}

}  // namespace
