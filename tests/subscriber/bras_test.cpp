// Subscriber control: the global node and its instances, their attribute
// checks, the proxy, the enable chain and the area check.
#include "subscriber/fixture.hpp"

namespace {

// Helpers for tests that reach into the candidate configuration. They share err_ from the fixture:
// set() and area() clear it before the call, so the text read afterwards belongs to that call
// alone. Direct writes to a field skip the attribute checks, and the tests use that to build
// states which set() would refuse.
class BrasTest : public zex::test::SubscriberTest {
protected:
    ZEXconfig_bras_global_t *global() const { return &candidate()->bras_global; }
    // Looks the instance up anew on each call and gives null when the search returns a negative
    // index. The pointer goes into the list's own element array, so a write through it changes the
    // candidate itself. The global VRF is found as "1" or as an empty name.
    ZEXconfig_bras_global_bras_t *bras(const char *vrf) {
        const int i = ZEXconfig_bras_global_brases_search(&global()->brases, vrf, candidate());
        return i < 0 ? nullptr : &global()->brases.element[i];
    }
    // Takes the path from text to value with the attribute's check included: 0 means accepted, -1
    // refused with the reason in err_.text. The clearing matters for accepted values too, as
    // AttributeChecks expects an empty text after them.
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    int area() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_bras_global(cfgs(), global(), &err_);
    }
};

TEST_F(BrasTest, InstancesPerVrf) {
    const ZEXconfig_bras_global_t *g = global();
    EXPECT_EQ(g->unused_filters_remove_delay, 10800u);
    EXPECT_EQ(g->sessions_number_high, 9000u);
    EXPECT_EQ(g->sessions_number_ok, 8500u);
    EXPECT_EQ(area(), 0);

    // No VRF "guests" has been loaded, so the name setter refuses it and create gives -1. "1"
    // needs no loading, and the refused attempt has used up no slot: the next create puts its
    // instance in element 0.
    EXPECT_EQ(create(&global()->brases, "guests", ZEXconfig_bras_global_brases_create, ZEXconfig_bras_global_bras_name_set), -1);
    EXPECT_STREQ(err_.text, "VRF guests does not exist");
    ASSERT_EQ(create(&global()->brases, "1", ZEXconfig_bras_global_brases_create, ZEXconfig_bras_global_bras_name_set), 0);
    ZEXconfig_bras_global_bras_t *b = &global()->brases.element[0];
    // The global VRF is held as an empty name, and the getter turns that back into "1". Code that
    // reads the field directly must expect the empty form; the search accepts both.
    EXPECT_STREQ(b->name, "");
    EXPECT_STREQ(ZEXconfig_bras_global_bras_name_get(b), "1");
    EXPECT_EQ(bras("1"), b);
    EXPECT_EQ(bras(""), b);
    char text[57];
    // With an empty stored name the printed form is the bare "subscriber-control". For other
    // instances the error texts in this file carry "vrf" and the name as well.
    ASSERT_NE(ZEXconfig_snprintf_bras_name(b->name, text), nullptr);
    EXPECT_STREQ(text, "subscriber-control");
    EXPECT_EQ(ZEXconfig_bras_global_bras_get_by_vrf(&global()->brases, "1"), nullptr);  // not enabled
    // The search above finds an instance in either state, while the lookup by VRF passes it over
    // until enable is set. The field is written directly because setting the attribute would run
    // the enable chain, and this instance has no NAS address or profiles yet.
    b->enable = 1;
    EXPECT_EQ(ZEXconfig_bras_global_bras_get_by_vrf(&global()->brases, "1"), b);

    // the initial values of an instance and its proxy
    EXPECT_EQ(b->session_timeout, 120u);
    EXPECT_EQ(b->l2_roaming_enable, 1);
    EXPECT_EQ(b->dhcp_opt82_cnt_max, 10000u);
    EXPECT_EQ(b->proxy.http_redirect_port, 3128u);
    EXPECT_EQ(b->proxy.https_redirect_port, 3144u);
    // An untouched proxy passes its own check: with no port groups named there is nothing to look
    // up.
    EXPECT_EQ(ZEXconfig_check_bras_global_bras_proxy(candidate(), &b->proxy, &err_), 0);

    // The low threshold must be strictly below the high one, so 9000 against the initial 9000 is
    // refused. The instance is enabled and incomplete by now, yet the reason is the threshold,
    // which shows that the global values are tested before the instances.
    global()->sessions_number_ok = 9000;
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err_.text, "check: Threshold sessions-number low should be less than high");

    // One character is enough to mark the URL as set, so that the reset has something to clear.
    // The reset also drops the instances, but the 9000 written above stays instead of going back
    // to 8500.
    global()->filters_server_url[0] = 'x';
    EXPECT_EQ(ZEXconfig_bras_global_default(global(), candidate(), &err_, 0), 0);
    EXPECT_EQ(bras("1"), nullptr);
    EXPECT_EQ(global()->filters_server_url[0], 0);
    EXPECT_EQ(global()->sessions_number_ok, 9000u);  // thresholds are kept
}

TEST_F(BrasTest, FullListOf33) {
    std::string vrfs;
    // Builds the members "v0":{} to "v31":{}, with a comma before each but the first. These 32
    // VRFs and the global one make up the 33 instances that the list can hold.
    for (int i = 0; i < 32; ++i) vrfs += (i ? "," : "") + std::string("\"v") + std::to_string(i) + "\":{}";
    load("{\"vrfs\":{" + vrfs + "}}");
    EXPECT_EQ(create(&global()->brases, "1", ZEXconfig_bras_global_brases_create, ZEXconfig_bras_global_bras_name_set), 0);
    // "1" took index 0, so each instance lands one place after its own number: "v0" at 1 and "v31"
    // at 32, the last slot.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(create(&global()->brases, ("v" + std::to_string(i)).c_str(), ZEXconfig_bras_global_brases_create,
                         ZEXconfig_bras_global_bras_name_set),
                  i + 1);
    // Element 5 holds "v4". It is reset in place and then flagged active, so the slot counts as
    // taken although its settings are gone, and the list is still full for the create that
    // follows.
    ZEXconfig_bras_global_bras_default(&global()->brases.element[5], candidate(), &err_, 2);
    global()->brases.element[5].hdr.obj_flags |= ZEXobject_flag_active;
    // "1" is already in the list, but the reason given is the capacity. A full list refuses a
    // create before a repeated name comes into play.
    EXPECT_EQ(create(&global()->brases, "1", ZEXconfig_bras_global_brases_create, ZEXconfig_bras_global_bras_name_set), -1);
    EXPECT_STREQ(err_.text, "Maximum number of subscriber-control instances: 33, delete some first");
}

TEST_F(BrasTest, AttributeChecks) {
    // The loaded text holds just what the accepted rows need: URL group "blocked", ACL "acl1" and
    // service group "web" with a port range. Group "none" exists without ranges, to tell an empty
    // group from an absent one. The local filter type makes filter-name refer to a URL group.
    load(R"({"vrfs":{"guests":{}},"object-group":{"urls":{"blocked":{}},"services":{"web":{"portranges":{"80":{}}},"none":{}}},
             "access-lists":{"acl1":{}},"bras-global":{"brases":{"guests":{"filter-type":"local"}}}})");
    ZEXconfig_bras_global_bras_t *b = bras("guests");
    ASSERT_NE(b, nullptr);
    // The rows run in order on one instance, so an accepted value is still there for later rows.
    // The last two depend on it: nas-interface is refused because the row before has stored
    // 192.0.2.1. Rows for proxy settings pass the proxy as their node, and their reasons name the
    // setting instead of the VRF.
    struct {
        void *node;
        const char *key, *text, *reason;  // reason null: accepted
    } cases[] = {
        {b, "nas-ip-address", "224.0.0.5", "check subscriber-control vrf guests: multicast address can not be used"},
        {b, "nas-ip-address", "240.0.0.1", "check subscriber-control vrf guests: IPv4 class E address can not be used"},
        {b, "nas-ip-address", "127.0.0.1", "check subscriber-control vrf guests: loopback address can not be used"},
        {b, "nas-ip-address", "0.0.0.0", "check subscriber-control vrf guests: reserved address can not be used"},
        {b, "filter-name", "other", "check subscriber-control vrf guests: object-group url other does not exist"},
        {b, "filter-name", "blocked", nullptr},
        {b, "acl", "nope", "check subscriber-control vrf guests: class-map nope does not exist"},
        {b, "transparent-acl", "nope", "check subscriber-control vrf guests: ACL 'nope' for the bypass traffic does not exist"},
        {b, "transparent-acl", "acl1", nullptr},
        {b, "sessions-radius-profile", "subs", "check subscriber-control vrf guests: RADIUS profile subs does not exist"},
        {b, "das-profile", "coa", "check subscriber-control vrf guests: DAS profile coa does not exist"},
        {&b->proxy, "https-listen-ports", "x",
         "check subscriber-control 'listen-ports': service object group 'x' for transparent HTTPS proxy does not exist"},
        {&b->proxy, "http-listen-ports", "none",
         "check subscriber-control 'listen-ports': service object group 'none' for transparent HTTP proxy is empty"},
        {&b->proxy, "http-listen-ports", "web", nullptr},
        {&b->proxy, "source-address", "224.0.0.1",
         "check subscriber-control 'source-address': multicast address can not be used"},
        {b, "nas-ip-address", "192.0.2.1", nullptr},
        {b, "nas-interface", "gigabitethernet 1/0/1",
         "check subscriber-control vrf guests: 'nas-interface' and 'nas-ip-address' can't be configured together"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        EXPECT_EQ(set(c.node, c.key, c.text), c.reason ? -1 : 0);
        EXPECT_STREQ(err_.text, c.reason ? c.reason : "");
    }
    // The meaning of filter-name hangs on the filter type. With type 0 even the existing group
    // "blocked" is refused, and with the remote type a name that matches no group is accepted,
    // since it is not looked up among the URL groups.
    b->filter_type = 0;
    EXPECT_EQ(set(b, "filter-name", "blocked"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf guests: filter type is invalid");
    b->filter_type = ZEXCONFIG_BRAS_FILTER_REMOTE;
    EXPECT_EQ(set(b, "filter-name", "anything"), 0);
}

// The enable chain, step by step, as "enable" is set.
TEST_F(BrasTest, EnableChain) {
    load(R"({"vrfs":{"guests":{}},"bras-global":{"brases":{"guests":{}}}})");
    ZEXconfig_bras_global_bras_t *b = bras("guests");
    ASSERT_NE(b, nullptr);
    const char *p = "check subscriber-control vrf guests: ";
    // Each refusal names the first step that is not met, so the expected texts also fix the order:
    // NAS address or interface, RADIUS profile, DAS profile, default action. Only when all four
    // are set does the chain look at what the profile names refer to.
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set nas-ip-address or nas-interface first");
    ASSERT_EQ(set(b, "nas-ip-address", "192.0.2.1"), 0);
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set sessions-radius-profile first");
    // Written directly because set() would refuse a profile that does not exist, and the chain has
    // to see the name first. The count of 5 takes in the closing null, as does the 4 for "coa"
    // below.
    memcpy(b->sessions_radius_profile, "subs", 5);
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set das-profile first");
    memcpy(b->das_profile, "coa", 4);
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "set default-action first");
    ASSERT_EQ(set(b, "default-action", "permit"), 0);
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "RADIUS profile subs does not exist");
    // Existing is not enough for a profile: once created without members it moves the chain on by
    // one step only, from "does not exist" to the lack of authentication servers.
    EXPECT_GE(create(radius_profiles(), "subs", ZEXconfig_access_radius_profiles_create, ZEXconfig_access_radius_profile_name_set), 0);
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "RADIUS profile subs does not have authentification servers");
    EXPECT_EQ(b->enable, 0);  // a refused enable leaves the instance off
    // A member naming a RADIUS server for every use, with its key, makes the
    // profile fit; the chain goes on to the DAS profile.
    load(R"({"access":{"radius-servers":{"192.0.2.10":{"usage":"all","key":{"type":"ascii-text",)"
         R"("password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"}}}}})");
    const int rp = ZEXconfig_access_radius_profiles_search(radius_profiles(), "subs", candidate());
    ASSERT_GE(rp, 0);
    ASSERT_EQ(create(&radius_profiles()->element[rp].servers, "192.0.2.10", ZEXconfig_access_radius_profile_servers_create,
                     ZEXconfig_access_radius_profile_server_name_set),
              0)
        << err_.text;
    EXPECT_EQ(set(b, "enable", "true"), -1);
    EXPECT_EQ(err_.text, std::string(p) + "DAS profile coa does not exist");
    // an instance that is not enabled is not checked by the area
    EXPECT_EQ(area(), 0);
}

TEST_F(BrasTest, DasProfileOfOneVrfOnly) {
    // Only "a" uses profile "p" at the start. The profile has a member, but its server "coa" has
    // no key yet, which is what the first refusal below turns on.
    load(R"({"vrfs":{"a":{},"b":{}},"access":{"das-servers":{"coa":{}},"das-profiles":{"p":{"servers":{"coa":{}}}}},
             "bras-global":{"brases":{"a":{"das-profile":"p"},"b":{}}}})");
    ZEXconfig_bras_global_bras_t *b = bras("b");
    ASSERT_NE(b, nullptr);
    // A member whose server lacks a key does not count, so the profile is reported as having no
    // servers. This test comes before the one for use by another VRF: the clash with "a" shows
    // only after the key is set.
    EXPECT_EQ(set(b, "das-profile", "p"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf b: DAS profile p does not have servers");
    auto *servers = das_servers();
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &servers->element[0], "key", "k3y", &err_, nullptr), 0);
    EXPECT_EQ(set(b, "das-profile", "p"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf b: DAS profile p is used by subscriber-control vrf a");
    EXPECT_EQ(set(bras("a"), "das-profile", "p"), 0) << err_.text;  // its own use is no clash
}

TEST_F(BrasTest, SaveLoadAndGuards) {
    const std::string text = R"({"brases":{"1":{"description":"hotspot","nas-ip-address":"192.0.2.1","default-action":"redirect",)"
                             R"("default-redirect-url":"http://portal","filter-type":"remote","filter-action":"deny",)"
                             R"("proxy":{"http-redirect-port":8080}},"guests":{"nas-interface":"gigabitethernet 1/0/3"}}})";
    // VRF "guests" lies outside the saved node, so both loads must supply it around the text for
    // the instance of that name.
    load(std::string(R"({"vrfs":{"guests":{}},"bras-global":)") + text + "}");
    const std::string out = saved(global());
    EXPECT_NE(out.find("\"default-action\":\"redirect\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"filter-type\":\"remote\""), std::string::npos) << out;
    // The reset makes the second load start from nothing; otherwise values left from the first
    // could hide one that the saved text lost. The second save is compared with the first one and
    // not with the input, whose layout the writer need not follow.
    zex::test::reset_root(candidate());
    load(std::string(R"({"vrfs":{"guests":{}},"bras-global":)") + out + "}");
    EXPECT_EQ(saved(global()), out);

    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/3");
    // Of the two instances only "guests" names this interface. It is also the only one that counts
    // as a user of VRF "guests" below.
    EXPECT_EQ(ZEXconfig_bras_global_brases_search_by_desc(global(), &d), 1);
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_brases(candidate(), "guests", &user), 1);
}

}  // namespace

namespace {

// A complete instance of the global VRF and one of VRF "guests": profiles
// with usable servers, a NAS address and a default action.
constexpr const char kComplete[] =
    R"({"vrfs":{"guests":{}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},)"
    R"("gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"guests"}}},)"
    R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}},)"
    R"("object-group":{"services":{"web":{"portranges":{"80":{}}}}},)"
    R"("access":{"radius-servers":{"192.0.2.10":{"usage":"all","key":{"type":"ascii-text",)"
    R"("password":"$zexenc1$dPOMG5SSTNCe73uL8IMK488Q8iuiN1R__cWBqhN8I7t-wFOeyX8wMSzvUJBvyc-mYch5NA"}}},)"
    R"("das-servers":{"coa":{"port":3799,"key":{"type":"ascii-text",)"
    R"("password":"$zexenc1$qWquN_cbaA_7_MvmoC5JozT6gyL9REHlbH_-iGHTxJtUPszkgrFvzlhFhh3EL4UrYiig_HYv"}}},)"
    R"("radius-profiles":{"subs":{"servers":{"192.0.2.10":{}}}},"das-profiles":{"das":{"servers":{"coa":{}}},"das2":{"servers":{"coa":{}}}}},)"
    R"("bras-global":{"brases":{"1":{"nas-ip-address":"192.0.2.1","sessions-radius-profile":"subs","das-profile":"das",)"
    R"("default-action":"permit"},"guests":{"nas-ip-address":"192.0.2.2","sessions-radius-profile":"subs",)"
    R"("das-profile":"das2","default-action":"deny"}}}})";

// Starts each test from kComplete, where both instances pass the enable chain, so that a refusal
// comes from the one setting a test has broken. The instances have separate DAS profiles, "das"
// and "das2", because a profile may serve only one VRF; both profiles may still contain the same
// server "coa".
class BrasValidationTest : public BrasTest {
protected:
    void SetUp() override {
        BrasTest::SetUp();
        load(kComplete);
    }
    // Runs the enable chain alone, without setting enable. whole() covers more: it also wants an
    // interface with the service in the instance's VRF and tests the NAS interface.
    int chain(const char *vrf) {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_bras(candidate(), bras(vrf), &err_);
    }
    int whole(const char *vrf) {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_bras_global_bras(candidate(), bras(vrf), &err_);
    }
};

// The steps of the enable chain after the first ones, each on the complete
// instance with one setting broken.
TEST_F(BrasValidationTest, EnableChainLaterSteps) {
    // Proves the starting point. Without it a refusal further down could stem from the loaded text
    // instead of the broken setting.
    ASSERT_EQ(chain("1"), 0) << err_.text;
    ZEXconfig_bras_global_bras_t *b = bras("1");
    const ZEXconfig_iface_desc_t port = zex::test::desc_of("gigabitethernet 1/0/2");
    b->nas_interface = port;  // with the address too
    EXPECT_EQ(chain("1"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control: 'nas-interface' and 'nas-ip-address' can't be configured together");
    // Each broken setting is put right before the next one, because the chain stops at its first
    // refusal and would go on reporting the old one.
    ZEXconfig_iface_desc_init(&b->nas_interface);
    memcpy(b->services_radius_profile, "gone", 5);  // optional, but fit when set
    EXPECT_EQ(chain("1"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control: RADIUS profile gone does not exist");
    memcpy(b->services_radius_profile, "subs", 5);
    EXPECT_EQ(chain("1"), 0) << err_.text;
    // Equal thresholds are refused here as in the global node: 100 is not less than 100. With high
    // at 0 the low value of 100 no longer matters.
    b->sessions_number_high = 100;
    b->sessions_number_ok = 100;
    EXPECT_EQ(chain("1"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control: Threshold sessions-number low should be less than high");
    b->sessions_number_high = 0;  // no threshold: not compared
    EXPECT_EQ(chain("1"), 0);
    memcpy(b->proxy.http_listen_ports, "gone", 5);
    EXPECT_EQ(chain("1"), -1);
    EXPECT_STREQ(err_.text,
                 "check subscriber-control 'listen-ports': service object group 'gone' for transparent HTTP proxy does not exist");
    memcpy(b->proxy.http_listen_ports, "web", 4);
    b->failover = 1;
    EXPECT_EQ(chain("1"), -1);
    EXPECT_STREQ(err_.text, "check ip failover: ip failover must be configured");
    // The VRF is judged before the failover settings. Neither instance has ip failover configured,
    // but "guests" is refused for not being the default VRF, while "1" gets as far as the missing
    // configuration.
    bras("guests")->failover = 1;
    EXPECT_EQ(chain("guests"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf guests: failover may be enabled only for default VRF");
}

// The whole-instance check: the interface test over the active units and the
// NAS interface test.
TEST_F(BrasValidationTest, InterfaceAndNasInterfaceTests) {
    // The port of VRF "guests" has IP settings in kComplete but no service group, so it does not
    // count, although the enable chain is content with the instance.
    EXPECT_EQ(whole("guests"), -1);
    EXPECT_STREQ(err_.text,
                 "check subscriber-control vrf guests: enable service-subscriber-control at least one interface or tunnel or bridge");
    EXPECT_EQ(err_.units, 2u);  // standalone: unit 1 lacks one
    // an interface with the service in another VRF does not count
    load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"bras-object-group-name":"g"}}}})");
    EXPECT_EQ(whole("guests"), -1);
    EXPECT_EQ(whole("1"), 0) << err_.text;
    // This load adds to what is there. Group "g" is defined nowhere in the loaded texts; for this
    // test it is enough that the interface names one.
    load(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"bras-object-group-name":"g"}}}})");
    EXPECT_EQ(whole("guests"), 0) << err_.text;

    // the NAS interface must have IP settings and lie in the instance's VRF
    ZEXconfig_bras_global_bras_t *b = bras("guests");
    // The address has to go first, or the instance would be refused for having both an address and
    // an interface.
    network_ip_address_init(&b->nas_ip_address);
    b->nas_interface = zex::test::desc_of("loopback 9");
    EXPECT_EQ(whole("guests"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf guests: 'loopback 9' does not exist");
    // This port passes the existence test only because an earlier load gave it IP settings. It has
    // no VRF of its own, so it belongs to the global one and not to "guests".
    b->nas_interface = zex::test::desc_of("gigabitethernet 1/0/1");
    EXPECT_EQ(whole("guests"), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf guests: 'gigabitethernet 1/0/1' included in the other vrf");
    b->nas_interface = zex::test::desc_of("gigabitethernet 1/0/2");
    EXPECT_EQ(whole("guests"), 0) << err_.text;

    // the area passes disabled instances and checks enabled ones
    EXPECT_EQ(area(), 0);
    // Enable is written directly, past its chain. Instance "1" is still complete, so the refusal
    // can only come from "guests", whose DAS profile name is broken next.
    bras("1")->enable = 1;
    b->enable = 1;
    memcpy(b->das_profile, "gone", 5);
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err_.text, "check subscriber-control vrf guests: DAS profile gone does not exist");
}

}  // namespace
