// What other areas read of the PPTP and L2TP servers: the removal guards of
// zones, network groups and IKE proposals, and the listening ports.
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Every test starts from the configuration that SetUp loads, in which one PPTP and one L2TP server
// hold the objects that the guards are asked about.
class RemoteAccessCallersTest : public zex::test::BlockTest {
protected:
    // Text that does not parse is reported and gives -1, so a null tree never reaches the loader.
    // The tree is freed on return.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    void SetUp() override {
        zex::test::BlockTest::SetUp();
        // The references are spread so that each guard has something to find: p1 and l1 both name
        // the zone outside, p1 alone the network group dns, and l1 alone the proposal ike-aes.
        ASSERT_EQ(load(R"({
          "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"static-addrs": {"192.0.2.1/24": {"secondary": false}}}}},
          "object-group": {"networks": {"dns": {"ipranges": {"203.0.113.8-203.0.113.9": {}}}}},
          "security": {"zones": {"outside": {}},
            "ike": {"proposals": {"ike-aes": {"authentication-algorithm": "sha256", "dh-group": "14", "encryption-algorithm": "aes256"}}},
            "remote-access": {
              "pptp-servers": {"p1": {"security-zone": "outside", "dns-servers": "dns"}},
              "l2tp-servers": {"l1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",
                "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},
                "local-address": {"addr-type": "address", "address": "10.6.0.1"},
                "remote-address": {"addr-range-type": "address-range", "address-range": "10.6.0.10-10.6.0.20"},
                "ipsec-authentication-method": "certificate", "ike-proposals": {"ike-aes": {}}}}}}})"),
                  0)
            << zex::test::captured();
    }
};

TEST_F(RemoteAccessCallersTest, ZoneGuardNamesTheServersInTheZone) {
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_security_zone_ifaces_check_allow_change(candidate(), "outside", &err), -1);
    const std::string text = err.text;
    // One refusal lists both servers, so the guard does not stop at the first one it finds. The
    // text is searched for each line rather than compared whole.
    EXPECT_NE(text.find("\tis being used in PPTP server 'p1'\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tis being used in L2TP server 'l1'\n"), std::string::npos) << text;
}

TEST_F(RemoteAccessCallersTest, NetworkGroupGuardNamesTheServer) {
    ZEXobject_error_description err{};
    void *group = ZEXconfig_object_group_networks_search_network_by_name(&candidate()->object_group.networks, "dns", candidate());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ZEXconfig_object_group_network_check_allow_remove(candidate(), group, &err), -1);
    EXPECT_STREQ(err.text, "object-group 'dns' used in PPTP server 'p1'");
}

TEST_F(RemoteAccessCallersTest, ProposalGuardNamesTheL2tpServer) {
    ZEXobject_error_description err{};
    ZEXconfig_ike_t &ike = candidate()->security.ike;
    const int i = ZEXconfig_ike_proposals_search(&ike.proposals, "ike-aes", candidate());
    // The search gives an index, negative when nothing is found, so this assertion must come
    // before the element is used.
    ASSERT_GE(i, 0);
    EXPECT_EQ(ZEXconfig_ike_proposal_check_allow_remove(candidate(), &ike.proposals.element[i], &err), -1);
    EXPECT_STREQ(err.text, "this proposal is included in L2TP server 'l1'");
}

TEST_F(RemoteAccessCallersTest, AnEnabledL2tpServerTakesItsListeningPort) {
    ZEXobject_error_description err{};
    // l1 alone holds the L2TP port here, so there is no clash yet.
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err), 0) << err.text;
    // This load adds to the configuration from SetUp and leaves l1 in place. The client tunnel
    // asks for port 1701, the one the L2TP server listens on, so the same check now fails and
    // names both.
    ASSERT_EQ(load(R"({"tunnels": {"l2tps": {"l2tp 1": {"enable": true, "remote-address": "198.51.100.77", "port": 1701}}}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err), -1);
    EXPECT_STREQ(err.text, "check: 'L2TP' (port 1701) and 'L2TP '1'' (port 1701) use the same listening ports");
}

}  // namespace
