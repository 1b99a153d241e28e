// VTI tunnels: the sorted pointer list, the local-end rules, the IPsec
// binding of an enabled tunnel and the reset's refusals.
#include <cjson/cJSON.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vrfs.h"

namespace {

using V = ZEXconfig_tunnels_vti_t;

// Tests here load JSON into the candidate configuration and then reach into the same tree through
// raw pointers. A value given to set() passes the attribute checks, while a direct write to a
// field skips them. err_ is shared by set() and by direct calls; set() clears it first, but a test
// that calls a check directly has to clear it where the old text would matter.
class VtiTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_vtis_t &list() { return candidate()->tunnels.vtis; }
    // The list stores each element's address as an integer, so a slot holding 0 comes back as a
    // null pointer.
    V *at(int slot) { return reinterpret_cast<V *>(static_cast<uintptr_t>(list().element[slot])); }
    // The slot is the position in the sorted list, not the tunnel number, so it is looked up anew
    // on every call: a load or a reset can move a tunnel. A miss is recorded as a failure and
    // falls back to slot 0, because a reference has to be returned.
    V &tunnel(int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("vti ", n).c_str());
        const int slot = ZEXconfig_tunnels_vtis_search_vti_by_desc(&list(), &d);
        EXPECT_GE(slot, 0) << n;
        return *at(slot < 0 ? 0 : slot);
    }
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
    // whatever was loaded.
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    // The text is cleared first, so an empty text() after a successful call means that this call
    // wrote nothing.
    int set(int n, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), &tunnel(n), key, text, &err_, nullptr);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_;
};

TEST_F(VtiTest, ListStaysSortedByNumberAndSearchAnswersTheSlot) {
    // The names are given out of order on purpose. An element's idx is the tunnel number minus
    // one, so 7, 2 and 5 must end up as 1, 4 and 6 in slots 0 to 2.
    load(R"({"tunnels":{"vtis":{"vti 7":{},"vti 2":{},"vti 5":{"mtu":1400}}}})");
    ASSERT_NE(at(0), nullptr);
    ASSERT_NE(at(2), nullptr);
    EXPECT_EQ(at(0)->idx, 1u);
    EXPECT_EQ(at(1)->idx, 4u);
    EXPECT_EQ(at(2)->idx, 6u);
    // The slot behind the last tunnel stays 0.
    EXPECT_EQ(list().element[3], 0u);
    // "vti 6" falls between two tunnels that exist, and "gre 5" has the number of an existing
    // tunnel but another kind. Both must miss, so number and kind both count in the search.
    const struct {
        const char *name;
        int slot;
    } cases[] = {{"vti 2", 0}, {"vti 5", 1}, {"vti 7", 2}, {"vti 6", -1}, {"gre 5", -1}};
    for (const auto &c : cases) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.name);
        EXPECT_EQ(ZEXconfig_tunnels_vtis_search_vti_by_desc(&list(), &d), c.slot) << c.name;
    }
    EXPECT_EQ(tunnel(5).mtu, 1400u);
    EXPECT_EQ(tunnel(7).mtu, 1500u);
    EXPECT_EQ(tunnel(7).load_average, 5u);
    EXPECT_EQ(tunnel(7).netflow_direction, 3u);
    // Each tunnel has its IP interface.
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("vti 7");
    // The JSON names no IP interface, so this entry can only come from creating the tunnel.
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // A name that does not parse is refused with the list's text.
    EXPECT_EQ(ZEXconfig_tunnels_vtis_create(&list(), "vti x", candidate(), &err_), -1);
    EXPECT_EQ(text(), "wrong tunnel format: 'vti x'");
}

TEST_F(VtiTest, RangesWithTheKindsTexts) {
    load(R"({"tunnels":{"vtis":{"vti 3":{}}}})");
    // A null refusal marks a value that must be accepted. The values sit on both sides of the
    // limits: 551 is below the MTU range, while 1501 lies inside 552-10000 and is refused by the
    // separate 1500 limit with its own text.
    const struct {
        const char *key, *value, *refusal;
    } cases[] = {
        {"mtu", "1501", "check vti 3 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "551", "check vti 3 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "1500", nullptr},
        {"dscp", "64", "check vti 3 'dscp': value is invalid. The correct value in range 0-63"},
        {"dscp", "63", nullptr},
        {"ttl", "0", "check vti 3 'ttl': value is invalid. The correct value in range 1-255"},
        {"ttl", "255", nullptr},
        {"load-average", "301", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"remote-address", "224.0.1.5", "check vti 3 'remote address': multicast ipv4 address unsupported"},
        {"local-address", "240.0.0.1", "check vti 3 'local address': ipv4 class E unsupported"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(zex::test::cat(c.key, "=", c.value));
        EXPECT_EQ(set(3, c.key, c.value), c.refusal ? -1 : 0);
        EXPECT_EQ(text(), c.refusal ? c.refusal : "");
    }
}

TEST_F(VtiTest, LocalEndIsAddressOrInterfaceAndUniquePerRemoteInAVrf) {
    // Tunnels 1, 2 and 3 share one remote address. Only tunnel 1 has a local address, tunnel 3 is
    // in another VRF, and tunnel 4 has a local interface instead of an address.
    load(R"({"vrfs":{"red":{}},"tunnels":{"vtis":{)"
         R"("vti 1":{"local-address":"192.0.2.1","remote-address":"198.51.100.1"},)"
         R"("vti 2":{"remote-address":"198.51.100.1"},)"
         R"("vti 3":{"remote-address":"198.51.100.1","vrf-instance":"red"},)"
         R"("vti 4":{"local-interface":"loopback 1"}}},)"
         R"("interfaces":{"loopbacks":{"loopback 1":{}}}})");
    EXPECT_EQ(set(2, "local-address", "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check vti 2 'remote address': tunnel vti 1 with such address combination already exists");
    EXPECT_EQ(set(3, "local-address", "192.0.2.1"), 0) << text();  // another VRF
    // Address and interface exclude each other in both directions: tunnel 4 already has the
    // interface, and tunnel 1 below already has the address.
    EXPECT_EQ(set(4, "local-address", "192.0.2.9"), -1);
    EXPECT_EQ(text(), "check vti '4' 'local address': impossible to use 'local address' and 'local interface' at the same time");
    EXPECT_EQ(set(1, "local-interface", "loopback 1"), -1);
    EXPECT_EQ(text(), "check vti '1' 'local interface': impossible to use 'local address' and 'local interface' at the same time");
    // Two tunnels with one local interface and one remote address.
    EXPECT_EQ(set(4, "remote-address", "198.51.100.4"), 0) << text();
    // Tunnel 2 can take an interface because its local address was refused above and is still
    // unset. Its remote address ends in .1 and that of tunnel 4 in .4, so sharing loopback 1 is no
    // clash until the next step makes the remotes equal.
    EXPECT_EQ(set(2, "local-interface", "loopback 1"), 0) << text();  // remote differs
    EXPECT_EQ(set(2, "remote-address", "198.51.100.4"), -1);
    EXPECT_EQ(text(), "check vti 2 'remote address': tunnel vti 4 with such address and interface combination already exists");
}

TEST_F(VtiTest, EnabledTunnelNeedsARouteBasedVpnAndALocalEnd) {
    load(R"({"tunnels":{"vtis":{"vti 1":{"remote-address":"198.51.100.1"},"vti 2":{"remote-address":"198.51.100.2"}}}})");
    // Written straight to the field, so that the check of the whole tunnel is what refuses it.
    tunnel(1).enable = 1;
    // The second argument is a slot, not a tunnel number: slot 0 holds vti 1.
    EXPECT_EQ(ZEXconfig_check_tunnels_vti(cfgs(), 0, &err_), -1);
    EXPECT_EQ(text(), "check vti 1: cannot be enabled without an associated route-based IPsec VPN");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_vti(cfgs(), 1, &err_), 0);  // not enabled
    EXPECT_EQ(ZEXconfig_check_tunnels_vti(cfgs(), 9, &err_), 0);  // empty slot
    // A slot beyond the list is refused without a reason. The text was cleared before these three
    // calls, so the empty text below covers all of them.
    EXPECT_EQ(ZEXconfig_check_tunnels_vti(cfgs(), 500, &err_), -1);
    EXPECT_EQ(text(), "");
}

TEST_F(VtiTest, ResetRefusedWhileAGatewayIsBoundThenRemovesAndResorts) {
    load(R"({"tunnels":{"vtis":{"vti 3":{"mtu":1400},"vti 6":{"mtu":1300},"vti 8":{}}}})");
    // A zeroed gateway with just the active flag, a name and a binding is enough for the guard.
    // The test owns this memory and frees it below.
    auto *gw = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
    gw->hdr.obj_flags = ZEXobject_flag_active;
    strcpy(gw->name, "hq");
    gw->bind_interface = zex::test::desc_of("vti 3");
    auto &gws = candidate()->security.ike.gateways;
    // Copies the pointer itself into the slot, not the gateway; sizeof gw is the size of a
    // pointer.
    memcpy(&gws.gateways[0], &gw, sizeof gw);
    EXPECT_EQ(ZEXconfig_tunnels_vti_default(&tunnel(3), candidate(), &err_, 2), -1);
    EXPECT_EQ(text(), "tunnel VTI 3 is being used in IKE gateway 'hq'");
    // The refusal comes before anything is reset, so the loaded MTU is still there.
    EXPECT_EQ(tunnel(3).mtu, 1400u);
    // The slot is emptied before the free, so that the next reset, which looks for bound gateways,
    // does not meet a dangling pointer.
    memset(&gws.gateways[0], 0, sizeof gw);
    free(gw);
    // The reset of a tunnel in the middle: the list closes up behind it.
    ASSERT_EQ(ZEXconfig_tunnels_vti_default(&tunnel(6), candidate(), &err_, 2), 0) << text();
    // Tunnels 3 and 8 remain, with idx 2 and 7; tunnel 8 has moved from slot 2 to slot 1.
    EXPECT_EQ(at(0)->idx, 2u);
    EXPECT_EQ(at(1)->idx, 7u);
    ASSERT_NE(at(2), nullptr);  // kept, inactive, with its init values
    EXPECT_FALSE(at(2)->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(at(2)->mtu, 1500u);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("vti 6");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_EQ(ZEXconfig_tunnels_vtis_search_vti_by_desc(&list(), &d), -1);
    // A new tunnel reuses the kept element.
    V *kept = at(2);
    load(R"({"tunnels":{"vtis":{"vti 1":{}}}})");
    // Number 1 is the lowest, so the reused element is sorted from slot 2 to the front.
    EXPECT_EQ(at(0), kept);
    EXPECT_EQ(at(0)->idx, 0u);
}

TEST_F(VtiTest, ListResetStopsAtTheFirstRefusalFromTheTop) {
    // A static route through vti 1 is what makes the reset of that tunnel fail. It lies in the
    // lowest slot, which the list reset reaches last.
    load(R"({"tunnels":{"vtis":{"vti 1":{},"vti 2":{},"vti 9":{}}},)"
         R"("routing":{"static_routes":{"u0 10.70.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"vti 1"}}}}})");
    EXPECT_EQ(ZEXconfig_tunnels_vtis_default(&list(), candidate(), &err_), -1);
    EXPECT_EQ(text(), "tunnel vti 1 used in static route(s)");
    // The tunnels of higher slots are reset already; tunnel 1 stays.
    const ZEXconfig_iface_desc_t nine = zex::test::desc_of("vti 9"), one = zex::test::desc_of("vti 1");
    EXPECT_EQ(ZEXconfig_tunnels_vtis_search_vti_by_desc(&list(), &nine), -1);
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &nine), 0);
    EXPECT_EQ(ZEXconfig_tunnels_vtis_search_vti_by_desc(&list(), &one), 0);
}

TEST_F(VtiTest, ListResetEmptiesEverySlot) {
    load(R"({"tunnels":{"vtis":{"vti 1":{},"vti 2":{},"vti 9":{}}}})");
    ASSERT_EQ(ZEXconfig_tunnels_vtis_default(&list(), candidate(), &err_), 0) << text();
    // Unlike the reset of one tunnel, which keeps an inactive element, the list reset leaves no
    // pointer behind. Slot 3 was empty from the start.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list().element[i], 0u) << i;
    // The list's own header must survive the reset, since its type and parent place the list in
    // the tree.
    EXPECT_EQ(list().hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_vtis));
    EXPECT_EQ(list().hdr.parent, &candidate()->tunnels);
}

// A VRF that does not exist is refused with a reason appended at the end
// pointer, which moves behind it, as the other tunnel kinds that append do.
TEST_F(VtiTest, MissingVrfIsAppendedAtTheEndPointer) {
    load(R"({"tunnels":{"vtis":{"vti 3":{}}}})");
    const std::string refusal = "check tunnel vti 3: VRF 'green' not exist";
    // The check writes from the end pointer onwards and keeps what stands before it. With
    // "head\ntail" and offset 5, "head\n" stays and "tail" is overwritten.
    const struct {
        const char *held;
        int end;  // the end pointer's offset before the check
        std::string text;
    } cases[] = {
        {"", 0, refusal},
        {"earlier; ", 9, "earlier; " + refusal},
        {"earlier; ", 0, refusal},  // the end pointer at the start: the text is replaced
        {"head\ntail", 5, "head\n" + refusal},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err_);
        snprintf(err_.text, sizeof err_.text, "%s", c.held);
        err_.end = err_.text + c.end;
        char value[32] = "green";
        EXPECT_EQ(ZEXconfig_check_tunnels_vti_vrf_instance(candidate(), &tunnel(3), value, sizeof value, &err_), -1);
        EXPECT_EQ(text(), c.text) << c.held;
        // The end pointer must land on the new terminating zero, so that a following append
        // continues there.
        EXPECT_EQ(err_.end, err_.text + c.text.size()) << c.held;
    }
}

TEST_F(VtiTest, VrfUsersNameTheFirstTunnelOfTheVrf) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"vtis":{"vti 4":{"vrf-instance":"red"},"vti 9":{"vrf-instance":"red"}}}})");
    ZEXconfig_vrf_user_t user{};
    // Both tunnels use the VRF, and the first text names the lower one. A VRF without users
    // answers 0.
    EXPECT_EQ(ZEXconfig_vrf_users_vtis(candidate(), "red", &user), 1);
    EXPECT_STREQ(user.text[0], "vti 4");
    EXPECT_EQ(ZEXconfig_vrf_users_vtis(candidate(), "blue", &user), 0);
}

}  // namespace
