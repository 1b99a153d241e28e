// Zabbix agents and proxies: per-VRF keys, the full lists, the enable, port,
// server and database rules, the element and area checks and the VRF guard.
#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig_path.h"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// The tests share one err record. The two area helpers clear it before they run, so the text
// compared afterwards belongs to that run. Direct calls do not clear it, so a test that expects an
// empty text after an earlier refusal clears it by hand.
class ZabbixTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_zabbix_agents_t *agents() { return &candidate()->zabbix_agents; }
    ZEXconfig_zabbix_proxies_t *proxies() { return &candidate()->zabbix_proxies; }
    // Parses the text and fills the candidate on top of what earlier loads left there, so a later
    // load can give just the members that change. The parsed tree is freed on return; text that is
    // not JSON fails the test and yields -1.
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    int agents_area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_zabbix_agents(cfgs(), agents(), &err);
    }
    int proxies_area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_zabbix_proxies(cfgs(), proxies(), &err);
    }
    ZEXobject_error_description err{};
};

TEST_F(ZabbixTest, KeysDefaultsAndFullLists) {
    EXPECT_EQ(ZEXconfig_zabbix_agents_create(agents(), "red", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-agent': VRF 'red' not exist");
    EXPECT_EQ(ZEXconfig_zabbix_proxies_create(proxies(), "red", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-proxy': VRF 'red' not exist");
    // The text defines VRF red beside the entries that name it, so the key refused above is
    // accepted now. Agent "1" takes slot 0 and "red" slot 1.
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"zabbixes":{"1":{},"red":{}},"zabbix-proxies":{"red":{}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_zabbix_agents_search(agents(), "red", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_zabbix_agents_search(agents(), "", candidate(), &err), 0);   // "1" and "" are the global VRF
    const auto &a = agents()->element[0];
    EXPECT_EQ(a.port, 0u);
    EXPECT_EQ(a.active_server_port, 0u);
    EXPECT_EQ(a.timeout, 3u);
    const auto &p = proxies()->element[0];
    // A proxy's ports start at 10051 while an agent's start at 0, so the two records do not share
    // these defaults.
    EXPECT_EQ(p.port, 10051u);
    EXPECT_EQ(p.server_port, 10051u);
    EXPECT_EQ(p.timeout, 3u);
    EXPECT_EQ(p.config_retrieve, 60u);
    // No database was given, and the path of a fresh proxy counts as not valid.
    EXPECT_EQ(ZEXconfig_path_is_valid(&p.database), 0);
    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_zabbix_agents(candidate(), "red", &u), 1);
    EXPECT_EQ(ZEXconfig_vrf_users_zabbix_proxies(candidate(), "red", &u), 1);
    // Blue has no proxy and is not even a VRF here; the answer is 0 users, not an error.
    EXPECT_EQ(ZEXconfig_vrf_users_zabbix_proxies(candidate(), "blue", &u), 0);

    // Slots 0 and 1 are taken, so the loop fills 2 to 31, and each call returns the slot it used.
    // Creation does not refuse a duplicate key: "1" is accepted again until the 32 slots are full.
    for (int i = 2; i < ZEXCONFIG_ZABBIX_MAX; ++i) ASSERT_EQ(ZEXconfig_zabbix_agents_create(agents(), "1", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_zabbix_agents_create(agents(), "1", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of zabbix agents: 32, delete some first");
    EXPECT_EQ(ZEXconfig_zabbix_agents_default(agents(), candidate(), &err, 0), 0);
    EXPECT_FALSE(agents()->element[1].hdr.obj_flags & ZEXobject_flag_active);
    // The call compiles with the wrong record, so the refusal at run time is what keeps an agent
    // from being reset as a proxy.
    EXPECT_EQ(ZEXconfig_zabbix_proxy_default(&agents()->element[0], candidate(), &err, 0), -1);
}

TEST_F(ZabbixTest, AgentRules) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"zabbixes":{"1":{"enable":true},"red":{}}})"), 0) << captured();
    EXPECT_EQ(agents_area(), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-agent': you should set 'server' first");
    // The agent is still enabled from the first load. The server given now satisfies the first
    // rule, so the check goes on to the port, where 1023 is the highest value refused.
    ASSERT_EQ(load(R"({"zabbixes":{"1":{"server":"198.51.100.1","port":1023}}})"), 0) << captured();
    EXPECT_EQ(agents_area(), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-agent': can't use ports less than 1024");
    // An active-server-port of 1 passes beside port 1024: the lower limit does not hold for that
    // member.
    ASSERT_EQ(load(R"({"zabbixes":{"1":{"port":1024,"active-server-port":1}}})"), 0) << captured();
    EXPECT_EQ(agents_area(), 0) << err.text;
    // A source address of an enabled agent must be on an interface of its VRF.
    ASSERT_EQ(load(R"({"zabbixes":{"1":{"source-address":"203.0.113.9"}}})"), 0) << captured();
    EXPECT_EQ(agents_area(), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-agent': source-address '203.0.113.9' is not present in any of the interfaces");
    // The address is still on no interface, but a disabled agent is not held to the rule.
    agents()->element[0].enable = 0;
    EXPECT_EQ(agents_area(), 0) << err.text;

    // An empty text marks the row that must be accepted; the loop derives the expected return code
    // from it, 0 there and -1 for the others.
    const struct {
        const char *address;
        const char *text;
    } servers[] = {
        {"255.255.255.255", "check 'zabbix-agent vrf red active-server': global broadcast address can not be used"},
        {"224.0.0.5", "check 'zabbix-agent vrf red active-server': multicast address can not be used"},
        {"240.0.0.1", "check 'zabbix-agent vrf red active-server': IPv4 class E address can not be used"},
        {"127.0.0.1", "check 'zabbix-agent vrf red active-server': loopback address can not be used"},
        {"0.0.0.1", "check 'zabbix-agent vrf red active-server': reserved address can not be used"},
        {"198.51.100.7", ""},
    };
    for (const auto &s : servers) {
        SCOPED_TRACE(s.address);
        ZEXobject_error_description_clear(&err);
        // The address is judged as the attribute is set, although this agent is not enabled.
        const int rc = ZEXobject_ATTR_set_from_text(candidate(), &agents()->element[1], "active-server", s.address, &err,
                                                    nullptr);
        EXPECT_EQ(rc, s.text[0] ? -1 : 0);
        EXPECT_STREQ(err.text, s.text);
    }
    const uint32_t port = 1;
    EXPECT_EQ(ZEXconfig_check_zabbix_agent_port(candidate(), &agents()->element[0], &port, 2, &err), -1);
}

TEST_F(ZabbixTest, ProxyDatabaseServesOneEnabledProxy) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"zabbix-proxies":{
        "1":{"enable":true,"server":"198.51.100.1","database":"flash:zabbix.db"},
        "red":{"enable":true,"server":"198.51.100.2","database":"flash:zabbix.db"}}})"),
              0)
        << captured();
    // The message names the VRF of the proxy that holds the database already.
    EXPECT_EQ(proxies_area(), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-proxy vrf red': database flash:zabbix.db is already used");
    ZEXobject_error_description_clear(&err);
    // Checked by itself, red's proxy finds the global one as the holder, and the message then
    // names no VRF.
    EXPECT_EQ(ZEXconfig_check_zabbix_proxy(cfgs(), &proxies()->element[1], &err), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-proxy': database flash:zabbix.db is already used");
    // The disabled proxy keeps its path but no longer claims the database, so the same two paths
    // pass.
    proxies()->element[0].enable = 0;
    EXPECT_EQ(proxies_area(), 0) << err.text;
    ZEXobject_error_description_clear(&err);
    // Here the text names the VRF of the proxy being set, not that of another proxy.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &proxies()->element[1], "port", "80", &err, nullptr), -1);
    EXPECT_STREQ(err.text, "check 'zabbix-proxy vrf red': can't use ports less than 1024");
}

}  // namespace
