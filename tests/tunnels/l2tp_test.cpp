// L2TP client tunnels: naming and the IP interface a tunnel owns, the
// attribute checks as the command line runs them, the whole-tunnel check
// through the tunnels area and the reset with its users.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/ip.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_password.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Drives the checks of an L2TP tunnel against the candidate configuration that BlockTest provides.
// A test creates tunnels, then brings them into the wanted state either through set(), which runs
// the attribute checks as a text command does, or by writing fields directly, which runs no check
// and so can build states the checks would refuse. It then runs one check and compares both the
// return value and the text in err_. That record is shared by the helpers and the test; set()
// clears it first, create() and account() do not.
class L2tpTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_l2tps_t &list() { return candidate()->tunnels.l2tps; }
    // n is the number in the tunnel's name and counts from 1, while slots count from 0: "l2tp 3"
    // lives in element[2]. n must be at least 1.
    ZEXconfig_tunnels_l2tp_t &tunnel(int n) { return list().element[n - 1]; }
    // Creates tunnel n the way the framework does: create, then name set.
    int create(int n) {
        const std::string name = "l2tp " + std::to_string(n);
        const int i = ZEXconfig_tunnels_l2tps_create(&list(), name.c_str(), candidate(), &err_);
        // A refused create returns -1, which would index in front of the array, so the name is set
        // only for a real slot.
        if (i >= 0) ZEXconfig_tunnels_l2tp_name_set(&list().element[i], name.c_str());
        return i;
    }
    int set(ZEXconfig_tunnels_l2tp_t &t, const char *key, const char *text) {
        // Cleared first so that the text a test compares comes from this call alone.
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), &t, key, text, &err_, nullptr);
    }
    int load(const std::string &json) {
        // The pointer owns the parsed tree and frees it on return, whether or not the
        // configuration accepts it.
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
        // next line therefore has to handle a null tree itself.
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The tunnel's PPP account, "l2tp-client <n> bob".
    ZEXconfig_ppp_user_t *account(int n, bool enable) {
        // The middle word ties the account to its tunnel: the reset test finds "l2tp-client 2 bob"
        // by the number text "2".
        const std::string key = zex::test::cat("l2tp-client ", n, " bob");
        auto &users = candidate()->ppp_users;
        const int i = ZEXconfig_ppp_users_create(&users, key.c_str(), candidate(), &err_);
        EXPECT_GE(i, 0);
        ZEXconfig_ppp_user_name_set(&users.element[i], key.c_str());
        users.element[i].enable = enable;
        // Points into the candidate's own array, so a test can switch the account on or off later.
        // The caller must not free it.
        return &users.element[i];
    }
    bool has_ip_iface(int n) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(zex::test::cat("l2tp ", n).c_str());
        return ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d) >= 0;
    }
    // Writes the field without asking whether the VRF exists, so tests can use names that were
    // never configured. A text longer than the field is cut and stays terminated.
    static void set_vrf(ZEXconfig_tunnels_l2tp_t &t, const char *vrf) { snprintf(t.vrf, sizeof t.vrf, "%s", vrf); }
    void set_remote(ZEXconfig_tunnels_l2tp_t &t, const char *a) {
        // Stores the address without the uniqueness check that set() would run. The ASSERT leaves
        // only this helper on failure; the calling test goes on.
        ASSERT_EQ(network_ip_parse_address(a, &t.remote_address), 0) << a;
    }
    ZEXobject_error_description err_;
};

TEST_F(L2tpTest, CreateClaimsTheNamedSlotAndItsIpInterface) {
    // Tunnel 3 gets slot 2 although slots 0 and 1 are still free: the number in the name decides,
    // not the first gap.
    EXPECT_EQ(create(3), 2);
    EXPECT_TRUE(has_ip_iface(3));
    const ZEXconfig_tunnels_l2tp_t &t = tunnel(3);
    EXPECT_EQ(t.idx, 2u);
    EXPECT_STREQ(ZEXconfig_tunnels_l2tp_name_get(&t), "l2tp 3");
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_search(&list(), "l2tp 3", candidate(), &err_), 2);
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_search(&list(), "l2tp 4", candidate(), &err_), -1);
    // The slot is taken: alloc refuses it, the search by descriptor finds it.
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_alloc(&list(), "l2tp 3", candidate(), &err_), -1);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("l2tp 3");
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_search_l2tp_by_desc(&list(), &d), 2);

    // A new tunnel's values.
    EXPECT_EQ(t.mtu, 1500u);
    EXPECT_EQ(t.load_average, 5u);
    EXPECT_EQ(t.port, 0u);
    EXPECT_EQ(t.ipsec_authentication_method, 0u);
    EXPECT_EQ(t.ppp_timeout_keepalive, 10u);
    EXPECT_EQ(t.ppp_failure_count, 10u);
    EXPECT_EQ(t.authentication.chap, 1);
    // One sum covers four flags: values of 0 or 1 add up to 0 only when all four are off, which
    // leaves CHAP as the one method switched on.
    EXPECT_EQ(t.authentication.pap + t.authentication.eap + t.authentication.mschap + t.authentication.mschap_v2, 0);
    EXPECT_FALSE(ZEXconfig_password_is_valid(&t.ipsec_authentication_psk));

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // Tunnel 1 is created after tunnel 3, so the list below shows that names come in slot order
    // and not in order of creation.
    ASSERT_EQ(create(1), 0);
    // The call starts from a null buffer of size 0 and allocates what it needs. The test owns the
    // result and frees it. used counts the text alone: "1 3 " gives 4, with a space after the last
    // number too.
    ASSERT_EQ(ZEXconfig_tunnels_l2tps_names_get(candidate(), &list(), "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "1 3 ");
    free(buf);
}

TEST_F(L2tpTest, CreateRefusesBadNames) {
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_create(&list(), "tunnel x", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "wrong tunnel format: 'tunnel x'");
    // An L2TPv3 name or a number past the list names no slot of this list.
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_create(&list(), "l2tpv3 1", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_create(&list(), "l2tp 11", candidate(), &err_), -1);
    // A refused create must not leave a slot half claimed, so the whole list is searched for an
    // active flag.
    for (const auto &t : list().element) EXPECT_FALSE(t.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(L2tpTest, SearchNeedsTheIpInterface) {
    ASSERT_EQ(create(2), 1);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("l2tp 2");
    // Takes away the IP interface alone; nothing here resets the tunnel. The -1 below therefore
    // comes from the missing interface, which the search by name asks for as well as the slot.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err_), 0);
    EXPECT_EQ(ZEXconfig_tunnels_l2tps_search(&list(), "l2tp 2", candidate(), &err_), -1);
}

// The enable check stops at the first thing missing, in the order remote address, account, key.
// Each step supplies one of them and expects the message for the next, so a change in that order
// shows up here.
TEST_F(L2tpTest, EnableNeedsRemoteAddressAccountAndKey) {
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1 'remote address': Before you enable tunnel you must set remote address");
    set_remote(t, "203.0.113.7");
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1 'username': Before you enable tunnel you must set up and enable user");
    // An account that exists but is disabled gives the same refusal as no account at all.
    ZEXconfig_ppp_user_t *u = account(1, false);
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1 'username': Before you enable tunnel you must set up and enable user");
    u->enable = 1;
    // Method 2 makes the key a requirement for enabling. Going back to 0 further down drops it,
    // and the tunnel can be enabled without a key.
    t.ipsec_authentication_method = 2;
    EXPECT_EQ(set(t, "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1: Before you enable tunnel you must set ipsec authentication pre-shared-key");
    t.ipsec_authentication_method = 0;
    EXPECT_EQ(set(t, "enable", "true"), 0) << err_.text;
    EXPECT_EQ(t.enable, 1);
    // Validated again through the tunnels area.
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), &candidate()->tunnels, &err_), 0) << err_.text;
    // The account is switched off behind the back of an enabled tunnel. No attribute of the tunnel
    // changes, so it takes the area check, which looks at the account again, to notice.
    u->enable = 0;
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), &candidate()->tunnels, &err_), -1);
    EXPECT_STREQ(err_.text, "check l2tp 1 'username': Before you enable tunnel you must set up and enable user");
}

TEST_F(L2tpTest, IpsecMethodAndKey) {
    ASSERT_EQ(create(4), 3);
    auto &t = tunnel(4);
    // "none" is no accepted text, although a new tunnel holds the value 0.
    for (const char *bad : {"none", "7"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(set(t, "ipsec-authentication-method", bad), -1);
    }
    uint32_t three = 3;
    // Hands the number straight to the check function, so its own rule is tested apart from the
    // parsing of texts. The 4 is the size of the uint32_t.
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp_ipsec_authentication_method(candidate(), &t, &three, 4, &err_), -1);
    EXPECT_STREQ(err_.text, "ipsec authentication method is not specified for 'l2tp 4' tunnel");
    EXPECT_EQ(set(t, "ipsec-authentication-method", "certificate"), 0);

    ZEXconfig_password_t empty;
    ZEXconfig_init_password(&empty);
    struct Case {
        uint32_t method;
        int result;
    } cases[] = {{0, 0}, {2, 0}, {1, -1}};
    // The refusing case has to stay last: each round clears err_, and the message is compared only
    // after the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // The check gets the key as its value but reads the method from the stored tunnel. The
        // same empty key thus passes with methods 0 and 2 and is refused with 1.
        t.ipsec_authentication_method = c.method;
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_tunnels_l2tp_ipsec_authentication_psk(candidate(), &t, &empty, sizeof empty, &err_),
                  c.result);
    }
    EXPECT_STREQ(err_.text, "ipsec authentication psk is not specified for 'l2tp 4' servers");
}

TEST_F(L2tpTest, RemoteAddressIsUniquePerVrf) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}}})"), 0);
    ASSERT_EQ(create(1), 0);
    ASSERT_EQ(create(2), 1);
    set_remote(tunnel(1), "203.0.113.7");  // tunnel 1 stays disabled
    // A stored address is taken even while its tunnel is disabled, so the clash appears now and
    // not first when both are enabled.
    EXPECT_EQ(set(tunnel(2), "remote-address", "203.0.113.7"), -1);
    EXPECT_STREQ(err_.text, "check 'l2tp 2': remote address and vrf already in use by l2tp tunnel 1");
    set_vrf(tunnel(2), "red");
    EXPECT_EQ(set(tunnel(2), "remote-address", "203.0.113.7"), 0) << err_.text;
    // Two tunnels without an address meet each other nowhere.
    ASSERT_EQ(create(3), 2);
    ASSERT_EQ(create(4), 3);
    EXPECT_EQ(set(tunnel(3), "enable", "false"), 0) << err_.text;
}

TEST_F(L2tpTest, ClearingTheRemoteAddressOfAnEnabledTunnel) {
    ASSERT_EQ(create(5), 4);
    auto &t = tunnel(5);
    // A null value with size 0 stands for resetting the attribute. On a disabled tunnel that is
    // allowed.
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp_remote_address(candidate(), &t, nullptr, 0, &err_), 0);
    // Set directly, since the enable check would first ask for an address and an account. The
    // refusal needs only the flag: this tunnel never had an address.
    t.enable = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels_l2tp_remote_address(candidate(), &t, nullptr, 0, &err_), -1);
    EXPECT_STREQ(err_.text, "check 'l2tp 5': trying to unset remote address when tunnel enabled");
}

TEST_F(L2tpTest, PortIsUniquePerVrf) {
    ASSERT_EQ(create(1), 0);
    ASSERT_EQ(create(2), 1);
    tunnel(1).port = 1701;
    // Neither tunnel is enabled in this test, so a stored port counts as used regardless of the
    // enable flag.
    EXPECT_EQ(set(tunnel(2), "port", "1701"), -1);
    EXPECT_STREQ(err_.text, "check l2tp 2: This port number is already in use on the l2tp 1");
    EXPECT_EQ(set(tunnel(2), "port", "0"), 0);
    tunnel(1).port = 0;
    // Both tunnels now have port 0, the value of a new tunnel. It must not count as a clash, or a
    // second tunnel could not keep its default.
    EXPECT_EQ(set(tunnel(2), "port", "0"), 0);
    // No VRF "red" is configured here. The port rule only compares the two names, so a different
    // one is enough to let both tunnels have 1701.
    set_vrf(tunnel(1), "red");
    tunnel(1).port = 1701;
    EXPECT_EQ(set(tunnel(2), "port", "1701"), 0) << err_.text;
}

TEST_F(L2tpTest, NumberRanges) {
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    struct Case {
        const char *key, *text, *message;
    } cases[] = {
        {"load-average", "4", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "301", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "300", nullptr},
        {"mtu", "551", "check l2tp 1 'mtu': value 551 is invalid. The correct value in range 552-10000"},
        {"mtu", "1501", "check l2tp 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "1500", nullptr},
    };
    // The message column also decides the expected result: a null message means the value is
    // accepted. The MTU passes two limits, so 551 fails the range 552-10000, while 1501 lies
    // inside it and fails the 1500 limit that holds without jumbo frames.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(t, c.key, c.text), c.message ? -1 : 0);
        if (c.message) {
            EXPECT_STREQ(err_.text, c.message);
        }
    }
    // Only the upper limit of 1500 depends on this flag, which the check reads from the candidate,
    // so 9000 now passes.
    candidate()->system.jumbo = 1;
    EXPECT_EQ(set(t, "mtu", "9000"), 0);
    EXPECT_EQ(t.mtu, 9000u);
}

TEST_F(L2tpTest, VrfChangeGuard) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{},"blue":{}}})"), 0);
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    // An unknown VRF is refused before the guard looks for users, which is why its message carries
    // no list of reasons.
    EXPECT_EQ(set(t, "vrf-instance", "green"), -1);
    EXPECT_STREQ(err_.text, "check tunnel l2tp 1: VRF 'green' not exist");
    // Without users the move passes and the guard's header stays.
    EXPECT_EQ(set(t, "vrf-instance", "red"), 0) << err_.text;
    // A text in err_ is therefore no sign of a refusal; only the return value is.
    EXPECT_STREQ(err_.text, "check tunnel l2tp 1: can not change VRF instance on interface because:\n");
    // No zone "dmz" is configured. The guard goes by the name stored in the tunnel, and the move
    // from "red" to "blue" now has one reason against it.
    snprintf(t.security_zone, sizeof t.security_zone, "%s", "dmz");
    EXPECT_EQ(set(t, "vrf-instance", "blue"), -1);
    EXPECT_STREQ(err_.text,
                 "check tunnel l2tp 1: can not change VRF instance on interface because:\n"
                 "\tused in the security zone 'dmz'\n");
    EXPECT_STREQ(t.vrf, "red");
}

TEST_F(L2tpTest, ResetRefusesWhileAStaticRouteUsesTheTunnel) {
    ASSERT_EQ(create(1), 0);
    // Created only so that the end of the test can show it survived the refused reset.
    account(1, true);
    ASSERT_EQ(load(R"({"routing":{"static_routes":{"u0 10.9.0.0/16 0 1":)"
                   R"({"nexthop":{"type":"interface","nexthop":"l2tp 1"}}}}})"),
              0);
    // The reset must look for users before it removes anything. If it stopped halfway, the tunnel
    // could lose its IP interface or account and still be active, which the three checks after the
    // message rule out.
    EXPECT_EQ(ZEXconfig_tunnels_l2tp_default(&tunnel(1), candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "tunnel l2tp 1 used in static route(s)");
    EXPECT_TRUE(tunnel(1).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(has_ip_iface(1));
    EXPECT_NE(ZEXconfig_ppp_users_find_user_by_service(&candidate()->ppp_users, 3, "1"), nullptr);
}

TEST_F(L2tpTest, ResetRemovesIpInterfaceAndAccount) {
    ASSERT_EQ(create(2), 1);
    account(2, true);
    account(1, true);  // another tunnel's account stays
    // Moved away from the default of 1500, so that the value after the reset proves it was put
    // back.
    tunnel(2).mtu = 1400;
    EXPECT_EQ(ZEXconfig_tunnels_l2tp_default(&tunnel(2), candidate(), &err_), 0) << err_.text;
    EXPECT_FALSE(tunnel(2).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(tunnel(2).mtu, 1500u);
    EXPECT_EQ(tunnel(2).idx, ZEXCONFIG_TUNNEL_NO_IDX);
    EXPECT_FALSE(has_ip_iface(2));
    EXPECT_EQ(ZEXconfig_ppp_users_find_user_by_service(&candidate()->ppp_users, 3, "2"), nullptr);
    EXPECT_NE(ZEXconfig_ppp_users_find_user_by_service(&candidate()->ppp_users, 3, "1"), nullptr);
    // Another type is no L2TP tunnel.
    EXPECT_EQ(ZEXconfig_tunnels_l2tp_default(&candidate()->tunnels.l2tpv3s.element[0], candidate(), &err_), -1);
}

TEST_F(L2tpTest, VrfDeletionGuardSeesTheTunnel) {
    ASSERT_EQ(create(2), 1);
    set_vrf(tunnel(2), "red");
    ZEXconfig_vrf_user_t user{};
    // The guard goes by the VRF name in the tunnel's own record; neither "blue" nor "red" is
    // configured here. For "red" it also writes the tunnel's name into the first text.
    EXPECT_EQ(ZEXconfig_vrf_users_l2tps(candidate(), "blue", &user), 0);
    EXPECT_EQ(ZEXconfig_vrf_users_l2tps(candidate(), "red", &user), 1);
    EXPECT_STREQ(user.text[0], "l2tp 2");
}

// The core's lookups by descriptor and its listening-port scan read the
// tunnels' own records.
TEST_F(L2tpTest, CoreLookupsReachTheTunnels) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}}})"), 0);
    ASSERT_EQ(create(2), 1);
    set_vrf(tunnel(2), "red");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("l2tp 2");
    EXPECT_EQ(ZEXconfig_iface_desc_is_exist(candidate(), &d), 1);
    const ZEXconfig_iface_desc_t free_slot = zex::test::desc_of("l2tp 3");
    EXPECT_EQ(ZEXconfig_iface_desc_is_exist(candidate(), &free_slot), 0);
    char vrf[32] = {};
    ASSERT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &d, vrf, sizeof vrf), 0);
    EXPECT_STREQ(vrf, "red");
    // Written directly, as the tunnel has neither a remote address nor an account and set() would
    // refuse it.
    tunnel(2).enable = 1;
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&candidate()->tunnels, &d), 1);

    // Two enabled tunnels listening on one port of one VRF clash.
    ASSERT_EQ(create(1), 0);
    set_vrf(tunnel(1), "red");
    tunnel(1).enable = 1;
    // Same VRF, same port and both enabled: all three hold here, and moving one port to 1702 is
    // enough to end the clash.
    tunnel(1).port = tunnel(2).port = 1701;
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), -1);
    EXPECT_NE(std::string(err_.text).find("L2TP '1'"), std::string::npos) << err_.text;
    ZEXobject_error_description_clear(&err_);
    tunnel(2).port = 1702;
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0) << err_.text;
}

TEST_F(L2tpTest, SecurityZoneMustExistInTheTunnelsVrf) {
    ASSERT_EQ(create(1), 0);
    auto &t = tunnel(1);
    // The zone is written straight into a slot; the active flag set below marks that slot as
    // taken.
    auto &zone = candidate()->security.zones.element[5];
    snprintf(zone.name, sizeof zone.name, "%s", "dmz");
    snprintf(zone.vrf_instance, sizeof zone.vrf_instance, "%s", "blue");
    zone.hdr.obj_flags |= ZEXobject_flag_active;
    struct Case {
        const char *tunnel_vrf, *zone, *message;
    } cases[] = {
        {"", "", "check l2tp 1 'security-zone': security zone is not specified"},
        {"", "lan", "check l2tp 1 'security-zone': specified security zone 'lan' does not exist"},
        {"", "dmz", "check l2tp 1 'security-zone': specified security zone 'dmz' is included in the VRF 'blue'"},
        {"red", "dmz", "check l2tp 1 'security-zone': specified security zone 'dmz' does not exist in the VRF 'red'"},
        {"blue", "dmz", nullptr},
    };
    // The wording depends on the tunnel's VRF. For zone "dmz" in "blue", a tunnel without a VRF is
    // told where the zone lies, a tunnel in "red" is told that "red" has no such zone, and a
    // tunnel in "blue" passes.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tunnel_vrf) + "/" + c.zone);
        set_vrf(t, c.tunnel_vrf);
        // The check receives a fixed-size field together with its size, so the name is copied into
        // a zeroed buffer of 13 bytes, which holds at most 12 characters.
        char value[13] = {};
        snprintf(value, sizeof value, "%s", c.zone);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_tunnels_l2tp_security_zone(candidate(), &t, value, sizeof value, &err_),
                  c.message ? -1 : 0);
        // Unlike the VRF guard, this check leaves no text behind when it passes.
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
}

}  // namespace
