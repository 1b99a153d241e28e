// NTP: the node's initial values and checks, the remote peers' keys and
// creation rules, the source lists, the trusted keys against the key chain,
// the area check and what other areas ask of NTP.
#include <cjson/cJSON.h>

#include <string>

#include "fixture.hpp"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// A chain "kc" with keys 7 and 8, of which 7 has a key string; "bare" has a
// key without one.
constexpr const char *kChains = R"("routing":{"key-chains":{"kc":{"md5-keys":{"key 7":{"key-string":{"type":"ascii-text",
    "password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"}},"key 8":{}}},
    "bare":{"md5-keys":{"key 1":{}}}}})";

using zex::test::kAddresses;

class NtpTest : public zex::test::SystemServicesTest {
protected:
    void SetUp() override {
        SystemServicesTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_ntp_t *ntp() { return &candidate()->ntp; }
    int area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_ntp(cfgs(), ntp(), &err);
    }
    int create_peer(const char *key) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_ntp_remote_peers_create(&ntp()->remote_peers, key, candidate(), &err);
    }
    ZEXobject_error_description err{};
};

TEST_F(NtpTest, FreshNodeAndRoundTrip) {
    EXPECT_EQ(ntp()->stratum, 8u);
    EXPECT_EQ(ntp()->dscp, 46u);
    EXPECT_EQ(ntp()->enable, 0u);
    EXPECT_EQ(ntp()->remote_peers.element[0].key, ZEXCONFIG_NTP_KEY_UNSET);
    EXPECT_EQ(ntp()->remote_peers.element[0].min_poll, 6u);
    EXPECT_EQ(ntp()->trusted_keys.element[254].number, ZEXCONFIG_NTP_KEY_UNSET);
    EXPECT_EQ(area(), 0);
    const std::string text = std::string(R"({"vrfs":{"blue":{}},"ntp":{"enable":true,"stratum":3,)") +
                             R"("ntp_remote_peers":{"server 192.0.2.1":{"iburst":true,"key":7},"peer 192.0.2.9 blue":{},)" +
                             R"("pool 2001:db8::1":{"max-poll":12}},"ntp-trusted-keys":{"7":{},"9":{}}}})";
    ASSERT_EQ(load(text), 0) << captured();
    EXPECT_EQ(saved("ntp"),
              R"({"enable":true,"stratum":3,"ntp-trusted-keys":{"7":{},"9":{}},"ntp_ipv6_sources":{},)"
              R"("ntp_remote_peers":{"server 192.0.2.1":{"iburst":true,"key":7},"peer 192.0.2.9 blue":{},)"
              R"("pool 2001:db8::1":{"max-poll":12}},"ntp_sources":{}})");
    EXPECT_EQ(ntp()->remote_peers.element[1].peer_type, ZEXCONFIG_NTP_PEER_PEER);
    EXPECT_STREQ(ntp()->remote_peers.element[1].vrf, "blue");
    EXPECT_EQ(ZEXconfig_ntp_has_time_source(ntp()), 1);
}

TEST_F(NtpTest, PeerKeysAndCreation) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"ntp":{"ntp_remote_peers":{"server 192.0.2.1 blue":{}}}})"), 0) << captured();
    const struct {
        const char *key;
        int rc;
        const char *why;
    } cases[] = {
        {"server 192.0.2.1 blue", -1, "Address 192.0.2.1 blue already used on server"},
        {"peer 192.0.2.1 blue", 1, ""},                 // another type at the same address and VRF
        {"server 192.0.2.1", 2, ""},                     // the same address in the global VRF
        {"server 127.127.1.0", -1, "sorry, reference clock(address 127.127.x.x) can't be a peer"},
        {"pool 127.127.1.0", 3, ""},
        {"server 192.0.2.7 red", -1, "check 'ntp remote peer': VRF 'red' does not exist"},
        {"clock 192.0.2.7", -1, ""},
        {"server 192.0.2.7 blue extra", -1, ""},
        {"server not-an-address", -1, ""},
        {"server 192.0.2.7 a-vrf-name-that-is-longer-than-its-field", -1, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(create_peer(c.key), c.rc) << c.key;
        EXPECT_STREQ(err.text, c.why) << c.key;
        if (c.rc >= 0) ZEXconfig_ntp_remote_peer_name_set(&ntp()->remote_peers.element[c.rc], c.key);
    }
    EXPECT_EQ(ZEXconfig_ntp_remote_peers_search(&ntp()->remote_peers, "server 192.0.2.1 blue", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_ntp_remote_peers_search(&ntp()->remote_peers, "pool 192.0.2.1 blue", candidate(), nullptr), -1);
    EXPECT_STREQ(ZEXconfig_ntp_remote_peer_name_get(&ntp()->remote_peers.element[0]), "server 192.0.2.1 blue");
    EXPECT_STREQ(ZEXconfig_ntp_remote_peer_name_get(&ntp()->remote_peers.element[2]), "server 192.0.2.1");

    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    EXPECT_EQ(ZEXconfig_ntp_remote_peers_names_get(candidate(), &ntp()->remote_peers, "servers ipv4", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "192.0.2.1 192.0.2.1 ");
    EXPECT_EQ(ZEXconfig_ntp_remote_peers_names_get(candidate(), &ntp()->remote_peers, "clocks ipv4", &buf, &size, &used), -1);
    free(buf);

    for (int i = 4; i < ZEXCONFIG_NTP_REMOTE_PEERS_MAX; ++i) {
        const std::string k = "server 203.0.113." + std::to_string(i);
        ASSERT_EQ(create_peer(k.c_str()), i);
        ZEXconfig_ntp_remote_peer_name_set(&ntp()->remote_peers.element[i], k.c_str());
    }
    EXPECT_EQ(create_peer("server 203.0.113.200"), -1);
    EXPECT_STREQ(err.text, "Maximum number of peers: 32, delete some first");
    EXPECT_EQ(ZEXconfig_ntp_remote_peer_default(&ntp()->remote_peers.element[3], candidate(), &err, 0), 0);
    EXPECT_EQ(create_peer("server 203.0.113.200"), 3);

    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_ntp_remote_peers(candidate(), "blue", &u), 1);
    EXPECT_STREQ(u.text[0], "192.0.2.1");
    EXPECT_EQ(ZEXconfig_vrf_users_ntp_remote_peers(candidate(), "green", &u), 0);
}

TEST_F(NtpTest, AreaRules) {
    const std::string base = std::string("{") + kChains + ",";
    const struct {
        const char *ntp;
        const char *why;
    } cases[] = {
        // A disabled node is not checked at all.
        {R"({"auth":true,"ntp_remote_peers":{"server 192.0.2.1":{"min-poll":10,"max-poll":6}}})", nullptr},
        {R"({"enable":true,"ntp_remote_peers":{"server 192.0.2.1":{"min-poll":10,"max-poll":6}}})",
         "check ntp '192.0.2.1': the minpoll should be less than or equal to the maxpoll (minpoll = 10, maxpoll = 6)"},
        {R"({"enable":true,"ntp_remote_peers":{"server 192.0.2.1":{"min-poll":6,"max-poll":6}}})", nullptr},
        {R"({"enable":true,"auth":true})", "check 'ntp authentication key-chain': keychain is not set"},
        {R"({"enable":true,"auth":true,"key-chain":"nope"})", "check 'key chain': specified key chain 'nope' does not exist"},
        {R"({"enable":true,"auth":true,"key-chain":"bare"})", "check 'key chain': no configured keys for key chain bare"},
        // Authentication off: neither the chain nor the keys are looked at.
        {R"({"enable":true,"key-chain":"nope","ntp_remote_peers":{"server 192.0.2.1":{"key":5}},"ntp-trusted-keys":{"1":{}}})",
         nullptr},
        {R"({"enable":true,"auth":true,"key-chain":"kc","ntp_remote_peers":{"server 192.0.2.1":{"key":5}}})",
         "check 'trusted key': trusted key 5 is used in ntp server 192.0.2.1 configuration"},
        {R"({"enable":true,"auth":true,"key-chain":"kc","ntp_remote_peers":{"pool 192.0.2.1":{"key":5}}})", nullptr},
        {R"({"enable":true,"auth":true,"key-chain":"kc","ntp-trusted-keys":{"1":{},"7":{},"9":{}}})",
         "check 'key in chain': keys: '1''9' are not in key chain 'kc'"},
        {R"({"enable":true,"auth":true,"key-chain":"kc","ntp-trusted-keys":{"7":{},"8":{}},
            "ntp_remote_peers":{"peer 192.0.2.1":{"key":7}}})", nullptr},
    };
    for (const auto &c : cases) {
        reset_candidate();
        ASSERT_EQ(load(base + R"("ntp":)" + c.ntp + "}"), 0) << c.ntp << captured();
        EXPECT_EQ(area(), c.why ? -1 : 0) << c.ntp;
        EXPECT_STREQ(err.text, c.why ? c.why : "") << c.ntp;
    }
}

TEST_F(NtpTest, SourcesAndTrustedKeyLists) {
    ASSERT_EQ(load(std::string("{") + kAddresses + "}"), 0) << captured();
    auto *v4 = &ntp()->sources;
    EXPECT_EQ(ZEXconfig_ntp_sources_create(v4, "red", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "VRF 'red' does not exist");
    reset_candidate();
    const struct {
        const char *sources;
        const char *why;
        bool units;
    } cases[] = {
        {R"("ntp_sources":{"1":{"address":"198.51.100.1"}},"ntp_ipv6_sources":{"blue":{"address":"10.1.0.1"}})", nullptr, false},
        {R"("ntp_sources":{"1":{}})", "check 'ntp source address': address is invalid", false},
        {R"("ntp_sources":{"1":{"address":"225.1.1.9"}})", "check 'ntp source address': address is a multicast", false},
        {R"("ntp_sources":{"1":{"address":"240.0.0.9"}})", "check 'ntp source address': address is an experimental", false},
        {R"("ntp_sources":{"1":{"address":"10.1.0.1"}})",
         "check 'ntp source address': address does not belongs to any interface", true},
        // The IPv4 list comes first and stops the area.
        {R"("ntp_sources":{"blue":{"address":"198.51.100.1"}},"ntp_ipv6_sources":{"1":{}})",
         "check 'ntp source address': address does not belongs to any interface", true},
    };
    for (const auto &c : cases) {
        reset_candidate();
        ASSERT_EQ(load(std::string("{") + kAddresses + R"(,"ntp":{"enable":true,)" + c.sources + "}}"), 0)
            << c.sources << captured();
        EXPECT_EQ(area(), c.why ? -1 : 0) << c.sources;
        EXPECT_STREQ(err.text, c.why ? c.why : "") << c.sources;
        if (c.units) {
            EXPECT_NE(err.units, 0u) << c.sources;
        }
    }
    // A stored source whose VRF is gone.
    reset_candidate();
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"ntp":{"enable":true,"ntp_sources":{"blue":{"address":"10.1.0.1"}}}})"), 0);
    ZEXconfig_vrf_t *blue = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "blue", candidate(), nullptr)];
    blue->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check 'ntp source address': VRF 'blue' does not exist");

    // The list's reset empties every slot; the source filter selects by VRF.
    reset_candidate();
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"ntp":{"ntp_sources":{"1":{},"blue":{}}}})"), 0);
    struct {
        uint32_t active;
        const char *vrf;
    } filter{};
    EXPECT_EQ(ZEXconfig_ntp_sources_filter_init(&filter, "blue"), 0);
    EXPECT_EQ(ZEXconfig_ntp_sources_filter_is_filtered_object(&filter, v4->element[0]), 1);
    EXPECT_EQ(ZEXconfig_ntp_sources_filter_is_filtered_object(&filter, v4->element[1]), 0);
    EXPECT_EQ(ZEXconfig_ntp_sources_search(v4, "blue", candidate(), nullptr), 1);
    EXPECT_EQ(ZEXconfig_ntp_sources_default(v4, candidate(), &err, 0), 0);
    for (int i = 0; i < ZEXCONFIG_NTP_SOURCES_MAX; ++i) EXPECT_EQ(v4->element[i], nullptr);

    // Trusted keys: 255 slots, a key text must be a number.
    auto *keys = &ntp()->trusted_keys;
    EXPECT_EQ(ZEXconfig_ntp_trusted_keys_create(keys, "x", candidate(), &err), -1);
    EXPECT_EQ(captured().find(" ntp trusted key name is invalid") != std::string::npos, true);
    for (int i = 0; i < ZEXCONFIG_NTP_TRUSTED_KEYS_MAX; ++i) ASSERT_EQ(ZEXconfig_ntp_trusted_keys_create(keys, "3", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_ntp_trusted_keys_create(keys, "3", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of NTP trusted-keys: 255, delete some first");
}

// What the listening-port check and the key-chain guard ask of NTP.
TEST_F(NtpTest, OtherAreasReadTheNode) {
    std::string text = std::string("{") + kChains + R"(,"ntp":{"key-chain":"kc"},"tftp-servers":{"1":{"local-port":123}}})";
    ASSERT_EQ(load(text), 0) << captured();
    EXPECT_EQ(ZEXconfig_routing_key_chain_default(&candidate()->routing.key_chains.element[0], candidate(), &err, 0), -1);
    EXPECT_NE(std::string(err.text).find("NTP"), std::string::npos) << err.text;
    candidate()->tftp_servers.element[0].enable = 1;
    EXPECT_EQ(validate(), 0) << err_.text;
    ntp()->enable = 1;
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "check: 'TFTP server' (port 123) and 'NTP' (port 123) use the same listening ports");
}

}  // namespace
