// The SoftGRE controller and the SoftGRE tunnels of the tunnels node: their
// records, keys, names, resets, attribute checks and area checks.
#include "subscriber/fixture.hpp"

#include "core/index_scope.hpp"
#include "zexconfig/tunnels.h"

namespace {

// A DAS server with a key, a DAS profile naming it, a RADIUS server for
// every use with a key and a profile naming it, one enabled bridge and an
// address on a port of the global VRF.
constexpr const char kBase[] =
    R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},)"
    R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.0.0.1/24":{"secondary":false}}}}},)"
    R"("bridges":{"bridge 1":{"enable":true}},)"
    R"("object-group":{"networks":{"aps":{"prefixes":{"192.0.2.0/24":{}}},"other":{"prefixes":{"198.51.100.0/24":{}}}}},)"
    R"("access":{"radius-servers":{"192.0.2.10":{"usage":"authentication","key":{"type":"ascii-text",)"
    R"("password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"}},)"
    R"("192.0.2.11":{"usage":"accounting","key":{"type":"ascii-text",)"
    R"("password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"}}},)"
    R"("das-servers":{"coa":{"port":3799,"key":{"type":"ascii-text",)"
    R"("password":"$zexenc1$qWquN_cbaA_7_MvmoC5JozT6gyL9REHlbH_-iGHTxJtUPszkgrFvzlhFhh3EL4UrYiig_HYv"}},"nokey":{}},)"
    R"("radius-profiles":{"auth":{"servers":{"192.0.2.10":{}}},"acct":{"servers":{"192.0.2.11":{}}}},)"
    R"("das-profiles":{"das":{"servers":{"coa":{}}},"bare":{"servers":{"nokey":{}}}}})";

// The tests load a working base configuration, then change one thing at a time on the SoftGRE
// controller or on a tunnel and compare the result and the exact reason in err_. Single values go
// through set(), which runs the attribute's check; whole nodes go through tunnels_area() and
// controller_area(). Fields are written directly where a test needs a state that set() refuses.
// Tunnels live in fixed slots, number n in slot n - 1, so a test can reach one without a search.
class SoftgreTest : public zex::test::SubscriberTest {
protected:
    // more holds further members of the top object, without outer braces; the comma before it is
    // added here, and an empty string adds nothing.
    void base(const std::string &more = "") { load(std::string("{") + kBase + (more.empty() ? "" : "," + more) + "}"); }
    ZEXconfig_softgre_controller_t *controller() const { return &candidate()->softgre_controller; }
    ZEXconfig_tunnels_softgres_t *softgres() const { return &candidate()->tunnels.softgres; }
    // number runs from 1 to 1500, the last being slot 1499; 0 would index before the list.
    ZEXconfig_tunnels_softgre_t *tunnel(int number) const { return &softgres()->element[number - 1]; }
    // The node may be the controller or a tunnel. err_ is cleared first, so its text belongs to
    // this call.
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    // Checks the stored tunnels node as a whole, without setting anything.
    int tunnels_area() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_tunnels(cfgs(), &candidate()->tunnels, &err_);
    }
    int controller_area() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_softgre_controller(cfgs(), controller(), &err_);
    }
    // selector chooses what is listed: null gives the tunnels, "softgre_and_sub" their
    // sub-interfaces as well. The buffer comes from the getter and is freed here after the copy.
    std::string names(const char *selector) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_tunnels_softgres_names_get(candidate(), softgres(), selector, &buf, &size, &used), 0);
        std::string out = buf ? std::string(buf, used) : "";
        free(buf);
        return out;
    }
};

// Pins the values a fresh controller starts with; the enable tests build on them, for instance on
// local mode and on the unset NAS address.
TEST_F(SoftgreTest, ControllerInitialValuesAndEnumerations) {
    const ZEXconfig_softgre_controller_t *c = controller();
    EXPECT_EQ(c->hdr.type, static_cast<uint32_t>(ZEXconfig_type__softgre_controller));
    EXPECT_EQ(c->keepalive, 1);
    EXPECT_EQ(c->data_tunnel_mode, ZEXCONFIG_SOFTGRE_MODE_LOCAL);
    // Each "ok" value starts below its "high" one, 1425 under 1462 and 3800 under 3900, as the
    // enable check demands.
    EXPECT_EQ(c->tunnels_number_high, 1462u);
    EXPECT_EQ(c->tunnels_number_ok, 1425u);
    EXPECT_EQ(c->sub_tunnels_number_high, 3900u);
    EXPECT_EQ(c->sub_tunnels_number_ok, 3800u);
    EXPECT_EQ(c->resp_time, 5u);
    EXPECT_EQ(c->retry_time, 60u);
    EXPECT_EQ(c->failure_count, 5u);
    // An invalid address stands for "not set".
    EXPECT_FALSE(network_ip_address_is_valid(&c->nas_ip_address));
    // Starts at a value no parse here gives, so the 2 below must come from the call.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_softgre_controller_data_tunnel_mode_parse("wlc", &v), 0);
    EXPECT_EQ(v, 2u);
    // The words are compared with their case.
    EXPECT_EQ(ZEXconfig_softgre_controller_data_tunnel_mode_parse("WLC", &v), -1);
    EXPECT_EQ(ZEXconfig_softgre_controller_keepalive_mode_parse("reactive", &v), 0);
    EXPECT_EQ(v, 1u);
    // Value 0 has a text here, while 0 of the tunnel type, checked further down, means not set and
    // has none.
    EXPECT_STREQ(ZEXconfig_softgre_controller_keepalive_mode_stringize(0), "proactive");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_softgre_controller_data_tunnel_mode_stringize(3), nullptr);
    EXPECT_NE(zex::test::captured().find("unknown type 3"), std::string::npos);
    EXPECT_EQ(ZEXconfig_tunnels_softgre_tunnel_type_parse("management", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_EQ(ZEXconfig_tunnels_softgre_tunnel_type_stringize(0), nullptr);

    // The reset takes the node back to its initial values.
    controller()->resp_time = 9;
    EXPECT_EQ(ZEXconfig_softgre_controller_default(controller(), candidate(), &err_), 0);
    EXPECT_EQ(controller()->resp_time, 5u);
    // The controller is a single node, not a list element: its reset leaves it active.
    EXPECT_TRUE(controller()->hdr.obj_flags & ZEXobject_flag_active);
    // A node of another type is refused.
    EXPECT_EQ(ZEXconfig_softgre_controller_default(&candidate()->bras_global, candidate(), &err_), -1);
}

TEST_F(SoftgreTest, ControllerProfileChecks) {
    base();
    // "acct" exists but its server has the usage "accounting", so it cannot authenticate; "bare"
    // names a server without a key. A null reason marks an accepted value.
    struct {
        const char *key, *text, *reason;
    } cases[] = {
        {"radius-profile", "none", "check softgre-controller: RADIUS profile none does not exist"},
        {"radius-profile", "acct", "check softgre-controller: RADIUS profile acct does not have authentification servers"},
        {"radius-profile", "auth", nullptr},
        {"das-profile", "none", "check softgre-controller: DAS profile none does not exist"},
        {"das-profile", "bare", "check softgre-controller: DAS profile bare does not have servers"},
        {"das-profile", "das", nullptr},
        {"failover", "true", "check ip failover: ip failover must be configured"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(controller(), c.key, c.text), c.reason ? -1 : 0);
        EXPECT_STREQ(err_.text, c.reason ? c.reason : "");
    }
}

// Enabling runs the rules of an enabled controller, in their order.
TEST_F(SoftgreTest, ControllerEnableChainAndArea) {
    // The bridge exists but is not enabled, and the check treats that as having no bridge.
    load(R"({"bridges":{"bridge 1":{}}})");
    // Taken once and used again after reset_root, so the test relies on the candidate keeping its
    // address.
    ZEXconfig_softgre_controller_t *c = controller();
    const char *p = "check softgre-controller: ";
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "no one bridge does not exist");  // local mode needs no profiles
    zex::test::reset_root(candidate());
    base();
    // This mode brings in the rules on profiles and the NAS address, which local mode did not ask
    // for.
    ASSERT_EQ(set(c, "data-tunnel-mode", "radius"), 0);
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set aaa radius-profile first");
    // Copied in directly because set() would refuse "acct" as a profile without authentication
    // servers. The 5 bytes include the terminating zero.
    memcpy(c->radius_profile, "acct", 5);
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set aaa das-profile first");
    // "bare" is refused by set() as well. With both names present the next reason concerns the
    // RADIUS profile, so the check asks for both names before it looks into either.
    memcpy(c->das_profile, "bare", 5);
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "RADIUS profile acct does not have authentification servers");
    memcpy(c->radius_profile, "auth", 5);
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "DAS profile bare does not have servers");
    // Four bytes are the name with its terminating zero, which ends the string before what is left
    // of "bare".
    memcpy(c->das_profile, "das", 4);
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set nas-ip-address first");
    ASSERT_EQ(set(c, "nas-ip-address", "192.0.2.1"), 0);
    // Equal values, 1462 and 1462, are already refused: low must be strictly less.
    c->tunnels_number_ok = c->tunnels_number_high;
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "tunnels-number low should be less than high");
    c->tunnels_number_ok = 1;
    // The same limit for the sub-tunnels, whose high value is still the initial 3900.
    c->sub_tunnels_number_ok = 3900;
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "sub-tunnels-number low should be less than high");
    c->sub_tunnels_number_ok = 1;
    // Written directly, since setting failover is refused by the same rule while no ip failover is
    // configured.
    c->failover = 1;
    EXPECT_EQ(set(c, "enable", "true"), -1);
    EXPECT_STREQ(err_.text, "check ip failover: ip failover must be configured");
    c->failover = 0;
    // With every earlier reason removed one by one, the same call now succeeds, and the area check
    // agrees with it.
    EXPECT_EQ(set(c, "enable", "true"), 0) << err_.text;
    EXPECT_EQ(controller_area(), 0) << err_.text;

    // While enabled, "wlc" is reached or left only once switched off.
    for (const auto &[mode, ok] : {std::pair{"local", true}, std::pair{"wlc", false}}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(set(c, "data-tunnel-mode", mode), ok ? 0 : -1);
    }
    // The text is that of the last round, the refused "wlc".
    EXPECT_STREQ(err_.text, "check 'data-tunnel configuration': it is not possible to switch to/from wlc mode - you should "
                            "disable SoftGRE controller first.");
    // The mode cannot be reached by set() while the controller is enabled, so it is written
    // directly to test leaving it.
    c->data_tunnel_mode = ZEXCONFIG_SOFTGRE_MODE_WLC;
    EXPECT_EQ(set(c, "data-tunnel-mode", "radius"), -1);
    c->enable = 0;
    EXPECT_EQ(set(c, "data-tunnel-mode", "radius"), 0);
    EXPECT_EQ(controller_area(), 0);  // a disabled controller passes

    // The validation driver runs the area on the stored node (the DAS
    // server without a key would stop the access area before it).
    auto *das = das_servers();
    // The reset needs the element itself, so its slot is searched by name first.
    ASSERT_EQ(ZEXconfig_access_das_server_default(&das->element[ZEXconfig_access_das_servers_search(das, "nokey", candidate())],
                                                  candidate(), &err_, 0),
              0);
    // Enabled and without a NAS address: set() would not allow this pair, but a stored
    // configuration may hold it, and the validation must report it.
    c->enable = 1;
    network_ip_address_init(&c->nas_ip_address);
    EXPECT_EQ(validate(), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set nas-ip-address first");
}

TEST_F(SoftgreTest, TunnelKeysSlotsNamesAndReset) {
    // An unused slot already has its type and initial values; what marks it as free is the missing
    // active flag, with an index of all ones.
    const ZEXconfig_tunnels_softgre_t *t = tunnel(1);
    EXPECT_EQ(t->hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_softgre));
    EXPECT_EQ(t->idx, 0xFFFFFFFFu);
    EXPECT_EQ(t->load_average, 5u);
    EXPECT_EQ(t->mtu, 1500u);
    EXPECT_FALSE(t->hdr.obj_flags & ZEXobject_flag_active);
    // "softgre 1" in slot 0, "softgre 1500" in slot 1499; the create of a
    // tunnel that exists answers its slot again.
    for (const auto &[name, slot] : {std::pair{"softgre 1", 0}, std::pair{"softgre 1500", 1499}, std::pair{"softgre 1", 0}}) {
        SCOPED_TRACE(name);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_tunnels_softgres_create(softgres(), name, candidate(), &err_), slot);
        EXPECT_STREQ(err_.text, "");
        // The create gives only the slot; the name is set in a second step, as in a load.
        EXPECT_EQ(ZEXconfig_tunnels_softgre_name_set(&softgres()->element[slot], name), 0);
        EXPECT_STREQ(ZEXconfig_tunnels_softgre_name_get(&softgres()->element[slot]), name);
        EXPECT_EQ(ZEXconfig_tunnels_softgres_search(softgres(), name, candidate(), &err_), slot);
    }
    // Unlike the create, alloc refuses a tunnel that is in use.
    EXPECT_EQ(ZEXconfig_tunnels_softgres_alloc(softgres(), "softgre 1", candidate(), &err_), -1);  // in use
    EXPECT_EQ(ZEXconfig_tunnels_softgres_alloc(softgres(), "softgre 7", candidate(), &err_), 6);
    // Alloc answered slot 6 for "softgre 7" but did not put the tunnel in use, so a search still
    // misses it.
    EXPECT_EQ(ZEXconfig_tunnels_softgres_search(softgres(), "softgre 7", candidate(), &err_), -1);
    // One key lacks the number, the other names another kind of tunnel.
    for (const char *bad : {"softgre", "gre 3"}) {
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_tunnels_softgres_create(softgres(), bad, candidate(), &err_), -1);
        EXPECT_EQ(err_.text, std::string("wrong tunnel format: '") + bad + "'");
    }
    // no tunnel beyond the list (the descriptor library knows none either)
    EXPECT_EQ(ZEXconfig_tunnels_softgres_create(softgres(), "softgre 1501", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_tunnels_softgres_search(softgres(), "softgre 1501", candidate(), &err_), -1);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("softgre 1500");
    // The descriptor leads to the same slot as the name: number 1500, slot 1499.
    EXPECT_EQ(ZEXconfig_tunnels_softgres_search_softgre_by_desc(softgres(), &d), 1499);
    // byte order: the slot index is the key word
    ZEXconfig_tunnels_softgre_t copy = softgres()->element[1499];
    // Works on a copy, so the stored tunnel keeps its index. With this order the word stays as it
    // is.
    EXPECT_EQ(ZEXconfig_tunnels_softgre_bswap(&copy, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(copy.idx, 1499u);
    EXPECT_EQ(ZEXconfig_tunnels_softgre_bswap(&copy, 1234), 0);
    // The other order value swaps the bytes: 1499 is 0x000005DB and becomes 0xDB050000.
    EXPECT_EQ(copy.idx, __builtin_bswap32(1499u));
}

TEST_F(SoftgreTest, NamesWithSubInterfacesAndResetGuard) {
    // "gre 2.5" shares the number 2 with "softgre 2" but belongs to another kind of tunnel, so it
    // must not appear in the lists below.
    load(R"({"bridges":{"bridge 1":{"enable":true}},"tunnels":{"softgres":{"softgre 2":{},"softgre 10":{}},"gres":{"gre 2":{}},)"
         R"("subs":{"gre 2.5":{},"softgre 10.7":{},"softgre 2.100":{},"softgre 2.20":{}}}})");
    // Tunnels come by number, 2 before 10; an order by text would turn them round.
    EXPECT_EQ(names(nullptr), "2 10 ");
    // Sub-interfaces follow their own tunnel. 2.100 stands before 2.20, so they are not sorted by
    // number.
    EXPECT_EQ(names("softgre_and_sub"), "2 2.100 2.20 10 10.7 ");
    // Refused because 2.100 and 2.20 still hang on the tunnel; they have to go first.
    EXPECT_EQ(ZEXconfig_tunnels_softgre_default(tunnel(2), candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check 'softgre': cannot delete 'softgre 2' - some subinterfaces still exist");
    // sub-interfaces of other tunnels do not hold a tunnel back
    load(R"({"tunnels":{"softgres":{"softgre 3":{"description":"x"}}}})");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_softgre_default(tunnel(3), candidate(), &err_), 0);
    EXPECT_FALSE(tunnel(3)->hdr.obj_flags & ZEXobject_flag_active);
    // After the reset the slot looks like one never used, with the index of all ones and no
    // description.
    EXPECT_EQ(tunnel(3)->idx, 0xFFFFFFFFu);
    EXPECT_EQ(tunnel(3)->description[0], 0);
    EXPECT_EQ(ZEXconfig_tunnels_softgre_default(&candidate()->bridges, candidate(), &err_), -1);
}

TEST_F(SoftgreTest, RangeChecks) {
    base(R"("tunnels":{"softgres":{"softgre 5":{}}})");
    ZEXconfig_tunnels_softgre_t *t = tunnel(5);
    struct {
        const char *key, *text, *reason;
    } cases[] = {
        {"mtu", "552", nullptr},
        {"mtu", "1500", nullptr},
        {"mtu", "551", "check softgre 5 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "10001", "check softgre 5 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "1501", "check softgre 5 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"load-average", "5", nullptr},
        {"load-average", "300", nullptr},
        {"load-average", "4", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"load-average", "301", "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"remote-address", "0.0.0.0", "check softgre 5 'remote address': reserved IPv4 address unsupported"},
        {"remote-address", "239.1.1.9", "check softgre 5 'remote address': multicast IPv4 address unsupported"},
        {"remote-address", "240.0.0.9", "check softgre 5 'remote address': IPv4 class E unsupported"},
        {"local-address", "2001:db8::1", "check softgre 5 'local address': address is invalid"},
        {"local-address", "239.1.1.9", "check softgre 5 'local address': multicast IPv4 address unsupported"},
        {"local-address", "10.0.0.9", "check softgre 5 'local address': address is not present in any of the interfaces"},
        {"local-address", "10.0.0.1", nullptr},
        {"remote-net", "nope", "check softgre 5 'remote network': specified object group 'nope' is not exist"},
        {"remote-net", "aps", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(t, c.key, c.text), c.reason ? -1 : 0);
        EXPECT_STREQ(err_.text, c.reason ? c.reason : "");
    }
    // With jumbo frames on, the upper limit of the range itself, 10000, is accepted.
    candidate()->system.jumbo = 1;
    EXPECT_EQ(set(t, "mtu", "10000"), 0);
    // the missing address names the units that lack it
    EXPECT_EQ(set(t, "local-address", "10.0.0.9"), -1);
    // The field is a bit mask: the value 2 is bit 1.
    EXPECT_EQ(err_.units, 2u);  // unit 1, a standalone router's
    ASSERT_EQ(set(t, "remote-address", "192.0.2.7"), 0);
    // Equal to the remote address set before, but the reason is the missing interface address, so
    // that check comes first.
    EXPECT_EQ(set(t, "local-address", "192.0.2.7"), -1);
    EXPECT_STREQ(err_.text, "check softgre 5 'local address': address is not present in any of the interfaces");
    ASSERT_EQ(set(t, "local-address", "10.0.0.1"), 0);
    // Set from the other side, the same pair reaches the rule on equal addresses, since a remote
    // address need not be on an interface.
    EXPECT_EQ(set(t, "remote-address", "10.0.0.1"), -1);
    EXPECT_STREQ(err_.text, "check softgre 5 'remote address': remote and local addresses can not be the same");
    // Written directly to skip the default-profile checks; the remote address must then be refused
    // because of it.
    t->default_profile = 1;
    EXPECT_EQ(set(t, "remote-address", "192.0.2.8"), -1);
    EXPECT_STREQ(err_.text, "check softgre 5 'remote address': can not set both of remote address and default-profile");
}

// The tunnels area: every enabled tunnel in use passes its enable check.
TEST_F(SoftgreTest, EnabledTunnelsInTheArea) {
    // Tunnels 1 and 2 share one address pair but are not enabled, so the first area check passes
    // over them and stops at tunnel 3, which is enabled without a tunnel type.
    base(R"("tunnels":{"softgres":{"softgre 1":{"tunnel-type":"data","local-address":"10.0.0.1","remote-address":"192.0.2.5"},)"
         R"("softgre 2":{"tunnel-type":"data","local-address":"10.0.0.1","remote-address":"192.0.2.5"},)"
         R"("softgre 3":{"enable":true,"local-address":"10.0.0.1"}}})");
    EXPECT_EQ(tunnels_area(), -1);
    EXPECT_STREQ(err_.text, "check softgre 3 'mode': mode not set");
    tunnel(3)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);  // not in use: not checked
    // Tunnel 2 now gets checked and collides with tunnel 1, which itself stays disabled.
    tunnel(2)->enable = 1;
    ZEXlog_capture_clear();
    // the pair rule names the other tunnel, enabled or not
    EXPECT_EQ(tunnels_area(), -1);
    EXPECT_STREQ(err_.text, "check softgre 2 'local address': SoftGRE tunnel 1 with such address combination already exists");
    EXPECT_NE(zex::test::captured().find("ZEXconfig_check_tunnels_softgre_enable failed"), std::string::npos);
    {
        // as in a validation, which keeps an index of the address pairs
        zex::core::ReadOnlyScope scope;
        EXPECT_EQ(tunnels_area(), -1);
        EXPECT_STREQ(err_.text, "check softgre 2 'local address': SoftGRE tunnel 1 with such address combination already exists");
        // Changes an address while the scope is still open; the check after the block must see the
        // new pair and not the one indexed before.
        network_ip_parse_address("192.0.2.4", &tunnel(1)->remote_address);
    }
    EXPECT_EQ(tunnels_area(), 0) << err_.text;
    network_ip_parse_address("192.0.2.5", &tunnel(1)->remote_address);
    tunnel(2)->remote_address = tunnel(1)->local_address;
    EXPECT_EQ(tunnels_area(), -1);
    EXPECT_STREQ(err_.text, "check softgre 2 'local address': local and remote addresses can not be the same");
    ASSERT_EQ(set(tunnel(2), "remote-address", "192.0.2.6"), 0) << err_.text;
    EXPECT_EQ(tunnels_area(), 0) << err_.text;
    // Index 1500 is one past the last slot, 1499.
    EXPECT_EQ(ZEXconfig_check_tunnels_softgre(cfgs(), 1500, &err_), -1);
}

TEST_F(SoftgreTest, DefaultProfileRules) {
    // The four tunnels share a local address and are all default profiles, a mix that the single
    // sets below refuse but the load takes. Tunnel 4 has no type.
    base(R"("tunnels":{"softgres":{"softgre 1":{"default-profile":true,"tunnel-type":"data","local-address":"10.0.0.1"},)"
         R"("softgre 2":{"default-profile":true,"tunnel-type":"data","local-address":"10.0.0.1"},)"
         R"("softgre 3":{"default-profile":true,"tunnel-type":"management","local-address":"10.0.0.1"},)"
         R"("softgre 4":{"default-profile":true,"local-address":"10.0.0.1"}}})");
    // the search prefers the first enabled one, else the last one
    EXPECT_EQ(ZEXconfig_search_softgre_tunnel_default_profile(candidate(), ZEXCONFIG_SOFTGRE_TYPE_DATA, nullptr), 1);
    // With none enabled the answer was slot 1, tunnel 2, the last of type data. Enabling tunnel 1
    // makes it slot 0.
    tunnel(1)->enable = 1;
    EXPECT_EQ(ZEXconfig_search_softgre_tunnel_default_profile(candidate(), ZEXCONFIG_SOFTGRE_TYPE_DATA, nullptr), 0);
    // Type 0 finds nothing, although tunnel 4 is a default profile without a type.
    EXPECT_EQ(ZEXconfig_search_softgre_tunnel_default_profile(candidate(), 0, nullptr), -1);
    EXPECT_EQ(ZEXconfig_search_softgre_tunnel_default_profile(nullptr, 1, nullptr), -1);
    // Every row is refused, so none changes what the next one meets. Two rules take part: one
    // default profile per mode, and no default profiles of different modes on one local address.
    // Setting a value the tunnel already holds still runs the check.
    struct {
        int number;
        const char *key, *text, *reason;
    } cases[] = {
        {4, "default-profile", "true", "check softgre 4 'mode': mode not set"},
        {2, "default-profile", "true",
         "check softgre 2 'default-profile': default-profile for mode \"data\" already presents on SoftGRE 1"},
        {1, "default-profile", "true",
         "check softgre 1 'default-profile': SoftGRE 3 assigned as management default profile tunnel with the same local address"},
        {3, "local-address", "10.0.0.1",
         "check softgre 3 'local address': SoftGRE 1 assigned as default profile for \"data\" with same local address"},
        {1, "tunnel-type", "management",
         "check softgre 1 'mode': default-profile for mode \"management\" already presents on SoftGRE 3"},
        {1, "enable", "true",
         "check softgre 1 'local address': SoftGRE 3 assigned as default profile for \"management\" with same local address"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.key);
        EXPECT_EQ(set(tunnel(c.number), c.key, c.text), c.reason ? -1 : 0);
        EXPECT_STREQ(err_.text, c.reason ? c.reason : "");
    }
    // A default profile with a remote address is refused as such.
    tunnel(4)->tunnel_type = ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT;
    // The flag is taken away so that the remote address can be set; turning it on again then meets
    // the same exclusion from the other side.
    tunnel(4)->default_profile = 0;
    ASSERT_EQ(set(tunnel(4), "remote-address", "192.0.2.9"), 0);
    EXPECT_EQ(set(tunnel(4), "default-profile", "true"), -1);
    EXPECT_STREQ(err_.text, "check softgre 4 'remote address': remote address already present on SoftGRE tunnel");
}

TEST_F(SoftgreTest, RemoteNetworkAgainstOtherTunnels) {
    base(R"("tunnels":{"softgres":{"softgre 1":{"default-profile":true,"tunnel-type":"data","local-address":"10.0.0.1","remote-net":"aps"},)"
         R"("softgre 2":{"tunnel-type":"data","local-address":"10.0.0.1","remote-address":"198.51.100.7"},)"
         R"("softgre 3":{"default-profile":true,"tunnel-type":"management","local-address":"10.0.0.2","remote-net":"dangling"}}})");
    load(R"({"object-group":{"networks":{"wide":{"prefixes":{"192.0.0.0/8":{}}}}}})");
    ZEXconfig_tunnels_softgre_t *t = tunnel(3);
    EXPECT_EQ(set(t, "remote-net", "other"), -1);
    EXPECT_STREQ(err_.text,
                 "check softgre 3 'remote network': specified object group 'other' is intersecting with 'remote address' from softgre 2");
    EXPECT_EQ(err_.units, 2u);
    EXPECT_EQ(set(t, "remote-net", "wide"), -1);
    EXPECT_STREQ(err_.text, "check softgre 3 'remote network': specified object group 'wide' is intersecting with network 'aps' from softgre 1");
    // tunnel 3's own dangling name is passed over by tunnel 1
    EXPECT_EQ(set(tunnel(1), "remote-net", "aps"), 0) << err_.text;
}

}  // namespace

namespace {

// What other areas read of the SoftGRE records now that they are built: the
// bridges the controller's data-tunnel mode, the sub-interfaces their parent
// SoftGRE tunnel.
TEST_F(SoftgreTest, BridgesReadTheDataTunnelMode) {
    // The controller is left at its initial local mode, which does not suit a bridge protected by
    // "radius".
    load(R"({"bridges":{"bridge 1":{"enable":true,"protected-mode":"radius"}},)"
         R"("ip-interfaces":{"ifaces":{"bridge 1":{"location":"hall"}}}})");
    const char *refusal =
        "check bridge 1: 'protected-ports radius' can only be enabled if 'data-tunnel configuration radius' is set in "
        "softgre-controller!";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_bridges(cfgs(), &candidate()->bridges, &err_), -1);
    EXPECT_STREQ(err_.text, refusal);
    // The second load adds to the candidate and leaves the bridge as it was, so the mode alone
    // turns the refusal into a pass.
    load(R"({"softgre-controller":{"data-tunnel-mode":"radius"}})");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_bridges(cfgs(), &candidate()->bridges, &err_), 0) << err_.text;
}

TEST_F(SoftgreTest, SubInterfacesNeedTheirLoadedParent) {
    ZEXobject_error_description_clear(&err_);
    // No tunnel is loaded yet, so the parent lookup fails; the message gives the parent in the
    // short form "sgre 4".
    EXPECT_EQ(ZEXconfig_tunnels_subs_create(&candidate()->tunnels.subs, "softgre 4.10", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "check 'subinterface': can't create softgre 4.10 (parent interface 'sgre 4' doesn't exist)");
    // The parent and its sub-interface arrive in one text, and the sub-interface finds the tunnel
    // in place.
    load(R"({"bridges":{"bridge 1":{"enable":true}},"tunnels":{"softgres":{"softgre 4":{}},)"
         R"("subs":{"softgre 4.10":{"enable":true,"bridge-group":1}}}})");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("softgre 4.10");
    EXPECT_GE(ZEXconfig_tunnels_subs_search_sub_by_desc(&candidate()->tunnels.subs, &d), 0);
    // The std::string makes this a comparison of texts, not of pointers. The first sub-interface
    // created takes slot 0.
    EXPECT_EQ(ZEXconfig_tunnels_sub_name_get(&candidate()->tunnels.subs.element[0]), std::string("softgre 4.10"));
}

}  // namespace
