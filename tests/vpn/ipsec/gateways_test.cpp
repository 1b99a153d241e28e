// IKE gateways with their subnets, dead-peer detection, access profiles and
// pools: initial values, the attribute checks run when a value is set, the
// order and names of the subnets, the guarded resets, and the full gateway
// check that an enabled VPN runs, with its exact lines.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig_ike.h"
#include "zexconfig_password.h"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Tests load a piece of JSON into the candidate configuration and then set single attributes or
// run the full gateway check on it. A direct write to a field is used where the attribute check
// would refuse the state that a test needs.
class GatewaysTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ike_t &ike() { return candidate()->security.ike; }
    // Text that is not valid JSON answers -1 and is not handed on, so the parse never gets a null
    // tree.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Takes the members of the ike object without its braces; the three closing braces end ike,
    // security and the root. Callers can therefore join fragments with a comma.
    int load_ike(const std::string &members) { return load(R"({"security":{"ike":{)" + members + "}}}"); }
    // Gives the live element, so writes through the reference change the candidate. A name that is
    // not found is recorded as a failure and falls back to slot 0.
    ZEXconfig_ike_gateway_t &gateway(const char *name) {
        const int i = ZEXobject_SORTED_LIST_search_element_idx(&ike().gateways, name, candidate());
        EXPECT_GE(i, 0) << name;
        return *ike().gateways.gateways[i < 0 ? 0 : i];
    }
    // Goes through the attribute's check as a user's input would, with the old text cleared first.
    int set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    // The full check of a gateway for a VPN of the global VRF.
    int full_check(const char *name, uint32_t criteria = 3) {
        // The VPN lives only for this call and is not part of the candidate. Its initial values
        // are set first, because setting them after the criteria could overwrite the criteria.
        ZEXconfig_ipsec_vpn_t vpn{};
        ZEXconfig_init_ipsec_vpn(&vpn, nullptr);
        vpn.ike.establish_criteria = criteria;
        const int i = ZEXobject_SORTED_LIST_search_element_idx(&ike().gateways, name, candidate());
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_ike_gateway(candidate(), static_cast<uint32_t>(i), &vpn, 1080, &err_);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_{};
};

// A proposal, a keyring and a policy that uses both, which is enough for the full check to add no
// line about the policy. It has no outer braces, so a caller goes on with a leading comma.
constexpr const char *kPsk = R"("proposals":{"aes":{"authentication-algorithm":"sha256","dh-group":"14","encryption-algorithm":"aes256"}},
    "keyrings":{"ring":{"keys":{"dns peer.example":{}}}},
    "policies":{"pol":{"authentication-method":"keyring","keyring":"ring","proposals":{"aes":{}}}})";

TEST_F(GatewaysTest, AGatewayLoadsWithItsInitialValues) {
    ASSERT_EQ(load_ike(R"("gateways":{"gw":{"description":"hub","version":"v3"}})"), 0) << zex::test::captured();
    const auto &g = gateway("gw");
    EXPECT_EQ(g.version, 0u);  // an unknown text loads as unset
    EXPECT_NE(zex::test::captured().find("unknown vpn mode: 'v3'"), std::string::npos);
    EXPECT_EQ(g.mode, 0u);
    EXPECT_EQ(g.mobike, 1);
    EXPECT_EQ(g.local_id_type, 1u);
    EXPECT_EQ(g.remote_id_type, 1u);
    // A comparison result of 0 means equal: a new gateway is bound to no interface.
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&g.bind_interface, &ZEXconfig_iface_desc_none), 0);
    EXPECT_EQ(g.dead_peer_detection.action, 1u);
    EXPECT_EQ(g.dead_peer_detection.delay, 2u);
    EXPECT_EQ(g.dead_peer_detection.timeout, 30u);
    EXPECT_EQ(g.dead_peer_detection.retransmit_tries, 5u);
    // Starts at 9, so that the 0 expected next must have been written by the parse. "Hold" is 0,
    // which differs from the initial action 1 checked above.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_ike_dead_peer_detection_action_parse("Hold", &v), 0);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ZEXconfig_ike_gateway_id_type_parse("email", &v), 0);
    EXPECT_EQ(v, 6u);
}

TEST_F(GatewaysTest, TheFullCheckGathersItsLinesUnderOneHeading) {
    // "new" sets nothing, while "route" breaks one rule after another: the tunnel has no address,
    // mobike is on by default, and the delay of 30 equals the initial timeout of 30, where it has
    // to be lower.
    ASSERT_EQ(load(R"({"tunnels":{"vtis":{"vti 4":{"enable":true}}},"security":{"ike":{"gateways":{
        "new":{},"route":{"mode":"route-based","bind-interface":"vti 4","dead-peer-detection":{"delay":30}}}}}})"),
              0)
        << zex::test::captured();
    // All missing parameters are gathered into one text instead of stopping at the first, so the
    // order of the lines is part of what is compared.
    EXPECT_EQ(full_check("new"), -1);
    EXPECT_EQ(text(), "\nplease, set these parameters for ike gateway 'new':\n\t 'mode'\n\t 'ike-policy'");
    EXPECT_EQ(full_check("route"), -1);
    EXPECT_EQ(text(),
              "\nplease, set these parameters for ike gateway 'route':\n\t 'bind-interface'(does not have IPv4 address)"
              "\n\t 'mobike disable'\n\tdead-peer-detection interval. Dead-peer-detection interval must be less than "
              "dead-peer-detection timeout\n\t 'ike-policy'");
    // An index past the list answers -1 even when no VPN is given.
    EXPECT_EQ(ZEXconfig_check_ike_gateway(candidate(), 500, nullptr, 0, &err_), -1);
}

TEST_F(GatewaysTest, APolicyBasedGatewayNeedsItsNetworks) {
    // A subnet's name is the gateway, l or r for the side, the network, the protocol and the port,
    // separated by spaces. Without protocol and port two spaces remain at the end, and they belong
    // to the name. The gateway called "any" also shows that its name is not mistaken for the
    // network "any".
    ASSERT_EQ(load_ike(std::string(kPsk) + R"(,"gateways":{"any":{"mode":"policy-based","local-address":"192.0.2.1",
        "remote-address-any":true,"ike-policy":"pol"},"pb":{"mode":"policy-based","local-address":"192.0.2.1",
        "remote-address":"203.0.113.9","ike-policy":"pol"}},
        "subnets":{"any l 10.0.0.0/24  ":{},"any r 10.1.0.0/24  ":{},"any r 10.2.0.0/24  ":{},"any r any  ":{}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(full_check("pb"), -1);
    EXPECT_EQ(text(), "\nplease, set these parameters for ike gateway 'pb':\n\t 'local network'\n\t 'remote network'");
    const std::string any_line =
        "\n\t 'remote network'. When using 'remote address any' the value of 'remote network' must be 'any' or 'dynamic pool'";
    EXPECT_EQ(full_check("any"), -1);
    EXPECT_EQ(text(), "\nplease, set these parameters for ike gateway 'any':" + any_line + any_line);
    // A second load adds to the candidate: "pb" keeps its settings and gains one network on each
    // side.
    ASSERT_EQ(load_ike(R"("subnets":{"pb l 10.9.0.0/16  ":{},"pb r 10.8.0.0/16  ":{}})"), 0) << zex::test::captured();
    EXPECT_EQ(full_check("pb"), 0) << text();
    // The client mode of the policy needs an immediate tunnel.
    ike().policies.element[0].authentication_mode = 3;
    EXPECT_EQ(full_check("pb", 1), -1);
    EXPECT_NE(text().find("\n\t 'ike establish-tunnel' must be 'immediate' when client mode used"), std::string::npos)
        << text();
}

// While a validation runs, each gateway reads its subnets from the subnets
// grouped by gateway: every gateway's full check gives the lines of the walk
// over all subnets, for gateways without subnets, with one side, with both,
// with a name that begins another's, and with subnets after a gap in the list.
TEST_F(GatewaysTest, TheSubnetsOfAValidationAreThoseOfTheWalk) {
    // "none" has no subnets, "pb" has only a remote one, and the name "pb2" begins with "pb", so a
    // grouping that compared only the start of a name would give "pb" the subnets of "pb2".
    ASSERT_EQ(load_ike(std::string(kPsk) + R"(,"gateways":{
        "any":{"mode":"policy-based","local-address":"192.0.2.1","remote-address-any":true,"ike-policy":"pol"},
        "none":{"mode":"policy-based","local-address":"192.0.2.1","remote-address":"203.0.113.7","ike-policy":"pol"},
        "pb":{"mode":"policy-based","local-address":"192.0.2.1","remote-address":"203.0.113.9","ike-policy":"pol"},
        "pb2":{"mode":"policy-based","local-address":"192.0.2.1","remote-address":"203.0.113.8","ike-policy":"pol"},
        "tail":{"mode":"policy-based","local-address":"192.0.2.1","remote-address":"203.0.113.6","ike-policy":"pol"}},
        "subnets":{"any l 10.0.0.0/24  ":{},"any r 10.1.0.0/24  ":{},"any r any  ":{},"pb r 10.8.0.0/16  ":{},
          "pb2 l 10.7.0.0/16  ":{},"pb2 r any  ":{},"pb2 r 10.6.0.0/16  ":{},"tail l 10.5.0.0/16  ":{},"tail r 10.4.0.0/16  ":{}})"),
              0)
        << zex::test::captured();
    static const char *const kGateways[] = {"any", "none", "pb", "pb2", "tail"};
    // Joins return value and text of all the gateways into one string, so a single comparison
    // covers them and a failure shows which one differs.
    const auto checks = [&] {
        std::string out;
        for (const char *g : kGateways) {
            const int rc = full_check(g);
            out += zex::test::cat(g, ": ", std::to_string(rc), text(), "\n");
        }
        return out;
    };
    // The last two subnets lie after an empty slot, where the walk stops.
    int last = 0;
    while (last + 1 < ZEXCONFIG_IKE_SUBNETS_CNT && ike().subnets.element[last + 1]) ++last;
    // Nine subnets are loaded, so last is 8, and the swap below works on slots 6 and 9.
    ASSERT_GE(last, 2);
    // Swaps slot 6 with the empty slot 9, which leaves slots 7 and 8 behind the gap. A second call
    // swaps them back, so the function undoes itself.
    const auto move_out = [&] {
        ZEXconfig_ike_subnet_t *moved = ike().subnets.element[last - 2];
        ike().subnets.element[last - 2] = ike().subnets.element[last + 1];
        ike().subnets.element[last + 1] = moved;
    };
    for (const bool gap : {false, true}) {
        if (gap) move_out();
        // This result must be taken before the scope is opened, since inside the scope the checks
        // read the grouped subnets and there would be no walk left to compare with.
        const std::string walked = checks();
        // Lives to the end of the loop body, so the list is changed only while no scope is open.
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(checks(), walked) << (gap ? "with a gap" : "packed");
        // Makes sure that the equal strings hold at least one refusal and are not merely a row of
        // passes.
        EXPECT_NE(walked.find("pb2: -1"), std::string::npos) << walked;
    }
    // Puts the moved subnet back into its slot.
    move_out();
}

TEST_F(GatewaysTest, AnAccessProfileNeedsAUserWithAPassword) {
    // Both users load without a password, and the policy uses a keyring, so two separate lines are
    // expected under the heading.
    ASSERT_EQ(load_ike(std::string(kPsk) + R"(,"gateways":{"pb":{"mode":"policy-based","local-address":"192.0.2.1",
        "remote-address":"203.0.113.9","ike-policy":"pol","access-profile":"staff"}},
        "subnets":{"pb l 10.9.0.0/16  ":{},"pb r 10.8.0.0/16  ":{}},"access-profiles":{"staff":{"users":{"ann":{},"bob":{}}}})"),
              0)
        << zex::test::captured();
    const std::string head = "\nplease, set these parameters for ike gateway 'pb':";
    const std::string method = "\nplease, set these parameters for ike policy 'pol':\n\t 'authentication method must be "
                               "'xauth-psk-key' or 'eap' when 'access-profile' used";
    EXPECT_EQ(full_check("pb"), -1);
    EXPECT_EQ(text(), head + method + "\n\t 'access-profile 'staff' does not have any user with a password") << text();
    auto &users = ike().access_profiles.element[0]->users;
    // One user with a password is enough to remove the profile's line. The line about the policy's
    // method stays, because the two rules are independent.
    ASSERT_EQ(ZEXconfig_password_parse("secret", 0, &users.element[1]->password), 0);
    EXPECT_EQ(full_check("pb"), -1);
    EXPECT_EQ(text(), head + method) << text();
    // Written directly, since setting the attribute to a profile that does not exist would be
    // refused. The full check still has to notice such a name.
    strcpy(gateway("pb").access_profile, "gone");
    EXPECT_EQ(full_check("pb"), -1);
    EXPECT_EQ(text(), head + method + "\n\t access-profile 'gone' is not configured") << text();
}

TEST_F(GatewaysTest, TheVersionRulesOfAGatewaysPolicy) {
    // The gateway starts as v2-only. "pol" has a proposal with aes256ctr, and "x" and "e" differ
    // in authentication method, so each policy conflicts with one version for a reason of its own.
    ASSERT_EQ(load_ike(R"("proposals":{"ctr":{"authentication-algorithm":"sha256","dh-group":"14","encryption-algorithm":"aes256ctr"}},
        "policies":{"pol":{"proposals":{"ctr":{}}},"x":{"authentication-method":"xauth-psk-key"},"e":{"authentication-method":"eap"}},
        "gateways":{"gw":{"version":"v2-only"}})"),
              0)
        << zex::test::captured();
    auto &g = gateway("gw");
    EXPECT_EQ(set(&g, "ike-policy", "pol"), 0) << text();
    // The policy is already set and the version is the new value; further down the version is
    // fixed first and the policy is the new value. Both orders must find the same conflict, each
    // with its own wording.
    EXPECT_EQ(set(&g, "version", "v1-only"), -1);
    EXPECT_EQ(text(), "Gateway 'gw' cannot use IKE version v1-only:\ngateway 'gw' uses IKE policy 'pol',\nwhich uses IKE "
                      "proposal 'ctr',\nwhich uses 'aes256ctr' which is not \nsupported by IKE version v1-only.");
    // Version 1 is v1-only. It is written directly because the check has just refused it, and the
    // policy is emptied so that setting it again is the step under test.
    g.version = 1;
    strcpy(g.ike_policy, "");
    EXPECT_EQ(set(&g, "ike-policy", "pol"), -1);
    EXPECT_EQ(text(), "Gateway 'gw' cannot use IKE policy 'pol':\nIKE policy 'pol' uses IKE proposal 'ctr',\nwhich uses "
                      "'aes256ctr' which is not supported\nby IKE version v1-only, but gateway 'gw' is\nconfigured to use "
                      "IKE version v1-only.");
    EXPECT_EQ(set(&g, "ike-policy", "none"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': policy 'none' does not exist");
    // The version is already 1 here, so the check runs on the value given even when it changes
    // nothing.
    strcpy(g.ike_policy, "e");
    EXPECT_EQ(set(&g, "version", "v1-only"), -1);
    EXPECT_EQ(text(), "Gateway 'gw' cannot use IKE version v1-only:\n\tgateway 'gw' uses IKE policy 'e'\n\twith "
                      "authentication method 'eap',\n\twhich is not supported by IKE version v1-only.");
    // Version 2 is v2-only, which turns the conflict round: the xauth method belongs to v1.
    g.version = 2;
    strcpy(g.ike_policy, "");
    EXPECT_EQ(set(&g, "ike-policy", "x"), -1);
    EXPECT_EQ(text(), "Gateway 'gw' cannot use IKE policy 'x':\n\tIKE policy 'x' uses authentication method "
                      "'xauth-psk-key',\n\twhich is not supported by IKE version v2-only.");
}

// A remote subnet of a gateway in client mode is refused: the gateway is
// found by name among many whose names are prefixes of each other or differ
// in their last character, some in client mode (set after the load, as an
// attribute load sets them), for names the list holds and names it lacks,
// each answer that of a walk over every gateway.
TEST_F(GatewaysTest, ARemoteSubnetFindsItsGatewayAsTheWalk) {
    const char *names[] = {"g", "gw", "gw1", "gw10", "gw2", "gw9", "gx", "a-very-long-gateway-name-of-31c", "z"};
    std::string gateways;
    // The comma goes before every name but the first.
    for (const char *n : names) gateways += zex::test::cat(gateways.empty() ? "" : ",", "\"", n, "\":{}");
    ASSERT_EQ(load_ike("\"gateways\":{" + gateways + "}"), 0) << zex::test::captured();
    for (const char *n : {"gw", "gw10", "gx", "a-very-long-gateway-name-of-31c"}) gateway(n).remote_client = 1;
    // The reference answer: a plain walk that ends at the first empty or inactive slot. The
    // comparison is bounded by the size of the name field, and a name that is not in the list
    // gives false.
    const auto walked = [&](const char *name) {
        for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) {
            const ZEXconfig_ike_gateway_t *g = ike().gateways.gateways[i];
            if (!g || !(g->hdr.obj_flags & ZEXobject_flag_active)) break;
            if (strncmp(g->name, name, sizeof g->name) == 0) return g->remote_client != 0;
        }
        return false;
    };
    int refused = 0;
    // The last five names are not in the list. They lie before, between and behind the names that
    // are, where a search in a sorted list could go wrong at its edges.
    for (const char *n : {"g", "gw", "gw1", "gw10", "gw2", "gw9", "gx", "a-very-long-gateway-name-of-31c", "z", "gw0", "gw100",
                          "a", "zz", "gw10x"}) {
        SCOPED_TRACE(n);
        ZEXobject_error_description_clear(&err_);
        // A subnet may name a gateway that does not exist; the entry is then created, as no client
        // mode stands against it.
        const int idx = ZEXconfig_ike_subnets_create(&ike().subnets, zex::test::cat(n, " r 10.0.0.0/8  ").c_str(), candidate(), &err_);
        EXPECT_EQ(idx < 0, walked(n)) << text();
        refused += idx < 0;
    }
    // Four gateways were put in client mode, so exactly four refusals are due. Without this count,
    // a lookup and a walk that both found nothing would agree and pass.
    EXPECT_EQ(refused, 4);
}

TEST_F(GatewaysTest, TheRemoteAccessSettingsExcludeEachOther) {
    // "gw" has a remote subnet and no client mode, "rc" has client mode and just a local subnet,
    // so each starts on one side of the exclusion.
    ASSERT_EQ(load_ike(R"("gateways":{"gw":{},"rc":{"remote-client":true}},"pools":{"p1":{"subnet":{"address":"10.1.0.0","prefix_len":16}}},
        "access-profiles":{"staff":{"users":{"ann":{}}}},"subnets":{"gw r any  ":{},"rc l 10.0.0.0/8  ":{}})"),
              0)
        << zex::test::captured();
    auto &g = gateway("gw");
    // Refused although the value is false: the check looks at the remote subnet that is present,
    // not at the value being set.
    EXPECT_EQ(set(&g, "remote-client", "false"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': it is not possible to use the 'remote network dynamic client' and 'remote "
                      "network' at the same time");
    EXPECT_EQ(set(&g, "pool", "p2"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': dynamic pool 'p2' does not exist");
    EXPECT_EQ(set(&g, "pool", "p1"), 0) << text();
    // The remote subnet from the load is still there, but now that a pool is set the refusal names
    // the pool instead.
    EXPECT_EQ(set(&g, "remote-client", "true"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': it is not possible to use the 'remote network dynamic client' and 'remote "
                      "network dynamic pool' at the same time");
    // The same exclusion from the other side: this gateway already has client mode.
    EXPECT_EQ(set(&gateway("rc"), "pool", "p1"), -1);
    EXPECT_EQ(set(&g, "access-profile", "none"), -1);
    EXPECT_EQ(set(&g, "access-profile", "staff"), 0) << text();
    // The user is looked up in the profile the gateway names, so the profile has to be set before
    // the client. "bob" is not in it and "ann" is.
    EXPECT_EQ(set(&g, "client", "bob"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': User 'bob' does not exist in access profile 'staff'");
    EXPECT_EQ(set(&g, "client", "ann"), 0) << text();
    EXPECT_EQ(set(&g, "local-id-value", "%any"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': id cannot begin with '%' character");
    // Called directly with four zero bytes, the number 0; a new gateway has type 1.
    EXPECT_EQ(ZEXconfig_check_ike_gateway_id_type(candidate(), &g, "\0\0\0\0", 4, &err_), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': id type is invalid");
    EXPECT_EQ(set(&g, "local-address", "127.0.0.1"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': local-address loopback address can not be used");
    // A remote entry for a gateway in client mode is refused, a local one not.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ike_subnets_create(&ike().subnets, "rc r any  ", candidate(), &err_), -1);
    EXPECT_EQ(text(), "check IKE gateway 'rc': it is not possible to use the 'remote network dynamic client' and 'remote "
                      "network' at the same time");
    EXPECT_GE(ZEXconfig_ike_subnets_create(&ike().subnets, "rc l 10.3.0.0/16  ", candidate(), &err_), 0);
    EXPECT_EQ(ZEXconfig_ike_subnets_create(&ike().subnets, "gw l 10.3.0.1/24  ", candidate(), &err_), -1);
    EXPECT_EQ(text(), "check IKE gateway 'gw': subnet is not a network address");
    // A profile or user that the gateway names keeps.
    auto *profile = ike().access_profiles.element[0];
    ZEXobject_error_description_clear(&err_);
    // The user is held by the gateway's client setting and the profile by its access-profile
    // setting, so each refusal names what is in use and where.
    EXPECT_EQ(ZEXconfig_ike_access_profile_user_default(profile->users.element[0], candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "Cannot delete user 'ann' as it is used on gateway 'gw'");
    EXPECT_EQ(ZEXconfig_ike_access_profiles_default(&ike().access_profiles, candidate(), &err_), -1);
    EXPECT_EQ(text(), "Cannot delete access profile 'staff', as it is used on gateway 'gw'");
    strcpy(g.client, "");
    // Clearing the client frees the user, even though the gateway still names the profile.
    EXPECT_EQ(ZEXconfig_ike_access_profile_user_default(profile->users.element[0], candidate(), &err_, 0), 0);
    // Pools have no guard; their subnet must be a network.
    EXPECT_EQ(set(&ike().pools.element[0], "subnet", "10.1.0.1/16"), -1);
    EXPECT_EQ(text(), "check IKE dynamic pool 'p1': subnet is not a network address");
    EXPECT_EQ(set(&ike().pools.element[0], "subnet", "10.2.0.0/16"), 0) << text();
    // The same refusal as before the accepted change, so it depends on the new value and not on
    // the subnet already stored.
    EXPECT_EQ(set(&ike().pools.element[0], "subnet", "10.1.0.1/16"), -1);
    EXPECT_EQ(text(), "check IKE dynamic pool 'p1': subnet is not a network address");
    // The gateway still names this pool, and the reset goes through.
    EXPECT_EQ(ZEXconfig_ike_pool_default(&ike().pools.element[0], candidate(), &err_, 2), 0);
}

TEST_F(GatewaysTest, SubnetsKeepTheirOrderAndNames) {
    // Loaded out of order. The expected order is by gateway name, then local before remote, then
    // dynamic, any and the networks; with equal networks the entry without a port comes before
    // port 80.
    ASSERT_EQ(load_ike(R"("gateways":{"a":{},"b":{}},"subnets":{"b l 10.0.0.0/8  ":{},"a r 10.2.0.0/16 tcp 80":{},
        "a r 10.2.0.0/16 tcp ":{},"a r any  ":{},"a r dynamic  ":{},"a l 10.1.0.0/16  ":{}})"),
              0)
        << zex::test::captured();
    const char *order[] = {"a l 10.1.0.0/16  ", "a r dynamic  ", "a r any  ", "a r 10.2.0.0/16 tcp ",
                           "a r 10.2.0.0/16 tcp 80", "b l 10.0.0.0/8  "};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(ZEXconfig_ike_subnet_name_get(ike().subnets.element[i]), order[i]) << i;
    // Starts without a buffer, so the call allocates one and the test frees it.
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_ike_subnets_names_get(candidate(), &ike().subnets, "a r", &buf, &size, &len), 0);
    // Two entries that differ only in the port give the same network twice. The dynamic and any
    // entries of this side are not in the answer.
    EXPECT_EQ(std::string(buf, len), "10.2.0.0/16 10.2.0.0/16 ");
    free(buf);
    // A gateway name alone is refused; the side has to be given with it.
    EXPECT_EQ(ZEXconfig_ike_subnets_names_get(candidate(), &ike().subnets, "a", &buf, &size, &len), -1);
    // Resetting a gateway takes its entries with it.
    EXPECT_EQ(ZEXconfig_ike_gateway_default(&gateway("a"), candidate(), &err_, 2), 0) << text();
    // The entry of "b" was last of six and has moved up to slot 0.
    EXPECT_STREQ(ZEXconfig_ike_subnet_name_get(ike().subnets.element[0]), "b l 10.0.0.0/8  ");
    // Either outcome is accepted behind it: an empty slot or an element kept but inactive. The
    // pointer is tested first, because the slot may be null.
    EXPECT_FALSE(ike().subnets.element[1] && (ike().subnets.element[1]->hdr.obj_flags & ZEXobject_flag_active));
}

TEST_F(GatewaysTest, ABoundTunnelServesOneGatewayOrVpn) {
    // vti 4 is taken by a gateway and vti 6 by a VPN with manual keys, vti 5 is free and vti 7
    // does not exist, which gives the four answers below.
    ASSERT_EQ(load(R"({"tunnels":{"vtis":{"vti 4":{},"vti 5":{},"vti 6":{}}},"security":{"ike":{"gateways":{
        "a":{"bind-interface":"vti 4"},"b":{}}},"ipsec":{"vpns":{"m":{"keing-mode":"manual","manual":{"bind-interface":"vti 6"}}}}}})"),
              0)
        << zex::test::captured();
    auto &b = gateway("b");
    EXPECT_EQ(set(&b, "bind-interface", "vti 4"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'b': tunnel VTI 4 already used in IKE gateway 'a'");
    // Setting the same interface again is allowed: a gateway's own binding does not count as a
    // clash.
    EXPECT_EQ(set(&gateway("a"), "bind-interface", "vti 4"), 0) << text();
    EXPECT_EQ(set(&b, "bind-interface", "vti 6"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'b': tunnel VTI 6 already used in IPsec vpn 'm'");
    EXPECT_EQ(set(&b, "bind-interface", "vti 7"), -1);
    EXPECT_EQ(text(), "check IKE gateway 'b': tunnel VTI 7 does not exist");
    EXPECT_EQ(set(&b, "bind-interface", "vti 5"), 0) << text();
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("vti 5");
    // The answer is the slot of the gateway; "b" sorts behind "a" and is in slot 1.
    EXPECT_EQ(ZEXconfig_ike_gateways_search_gateway_by_bind_interface(&ike().gateways, &d), 1);
    // The list resets from its last gateway and stops at one a VPN names.
    strcpy(candidate()->security.ipsec.vpns.element[0]->ike.gateway, "a");
    EXPECT_EQ(ZEXconfig_ike_gateways_default(&ike().gateways, candidate(), &err_), -1);
    EXPECT_EQ(text(), "IKE gateway 'a' is being used by IPsec VPN 'm'");
    // "b" is not restored after the refusal; its element stays in the slot, inactive.
    EXPECT_FALSE(ike().gateways.gateways[1]->hdr.obj_flags & ZEXobject_flag_active);
}

}  // namespace
