// A whole switching configuration: VLANs, a bridge over a port and a
// sub-interface with spanning tree, MST instances, an IP access list on a
// routed port and a MAC access list on a hybrid port. It loads, validates,
// names the broken rule exactly, copies, and saves with the same content.
#include <cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/switching.h"

namespace {

using zex::test::captured;
using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Both tests parse this text into the candidate root. One takes it through validation, copy, save
// and reload; the other damages the parsed records one rule at a time and validates again. The
// sections refer to each other by name and number: bridge 1 needs VLAN 10, the bridge-group values
// point at bridge 1, and "web 10" joins a list name with a rule number. Rename both ends together.
// The tests also index records by position, so rule 20 of "web" has to stay in slot 1.
constexpr const char *kConfig = R"({
 "interfaces":{"ports":{
   "gigabitethernet 1/0/1":{"port-mode":"routerport","switchport":{"in-acl":"web"}},
   "gigabitethernet 1/0/2":{"port-mode":"switchport","bridge-group":1},
   "gigabitethernet 1/0/3":{"port-mode":"routerport"},
   "gigabitethernet 1/0/4":{"port-mode":"hybrid","switchport":{"in-acl-mac":"phones"}}},
  "subs":{"gigabitethernet 1/0/3.5":{"bridge-group":1}}},
 "vlans":{"vlan 10":{"name":"lan"},"vlan 20":{"name":"voice"}},
 "bridges":{"bridge 1":{"enable":true,"vlan":10,"spanning-tree-enable":true,"spanning-tree":{"hello-time":3}}},
 "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{},"bridge 1":{}}},
 "spanning-tree":{"mst":{"name":"region","revision":2,"instances":{"instance 1":{"vlans":{"vlan 20":{}}}}}},
 "access-lists":{"web":{"description":"web traffic"}},
 "access-list-entries":{
  "web 10":{"enable":true,"action":"permit","match":{"protocol":"tcp","source-ip":"10.0.0.0 0.0.0.255","destination-ip":"any","destination-port-range":"80"}},
  "web 20":{"enable":true,"action":"deny","match":{"source-ip":"any","destination-ip":"any"}}},
 "access-lists-mac":{"phones":{}},
 "access-list-mac-entries":{"phones 5":{"enable":true,"action":"permit","match":{"protocol":"ethertype 0x0800","vid":20}}}
})";

class SwitchingConfigTest : public zex::test::BlockTest {
protected:
    // Fills one JSON tree from the root and joins chosen sections as "key=text" lines in a fixed
    // order, so two roots can be compared as strings. Sub-interfaces and ip-interfaces are not in
    // the result, so a difference there goes unnoticed.
    std::string save(ZEXconfig_root_t *root) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        std::string out;
        for (const char *k : {"vlans", "bridges", "spanning-tree", "access-lists", "access-list-entries", "access-lists-mac",
                              "access-list-mac-entries"}) {
            // cJSON gives null for a missing key and for printing a null item, so an absent
            // section becomes "bridges=" and not a crash.
            char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), k));
            out += std::string(k) + "=" + (t ? t : "") + "\n";
            free(t);
        }
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "interfaces"), "ports"));
        out += std::string("ports=") + (t ? t : "") + "\n";
        free(t);
        return out;
    }
    // Clears err first, so a reason left by an earlier run cannot satisfy the next comparison.
    int validate() {
        err = {};
        return ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err);
    }
    ZEXobject_error_description err{};
};

TEST_F(SwitchingConfigTest, LoadsValidatesCopiesAndSaves) {
    ASSERT_EQ(ZEXconfig_parse(kConfig, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXconfig_root_t *c = candidate();
    EXPECT_EQ(c->bridges.element[0].stp.hello_time, 3u);
    EXPECT_EQ(c->interfaces.ports.ports[1]->bridge_group, 1u);
    ASSERT_EQ(validate(), 0) << err.text;

    const std::string saved = save(c);
    // The input has "enable" before "action" and the saved text has them the other way round, so
    // saved text can be compared with saved text but not with kConfig.
    EXPECT_NE(saved.find(R"("web 10":{"action":"permit","enable":true)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("phones 5")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("instance 1")"), std::string::npos) << saved;
    ASSERT_EQ(ZEXobject_config_copy(running(), c, c, 0), 0);
    EXPECT_EQ(save(running()), saved);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int need = -1;
    ASSERT_EQ(ZEXconfig_need_to_apply_check_all_units(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);

    // The saved file loads into a fresh root and saves the same again.
    JsonPtr full(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(c, cfgs(), nullptr, full.get(), 0), 0);
    char *text = cJSON_PrintUnformatted(full.get());
    // The printed text no longer depends on the root, so the root can be emptied. Without this,
    // old records could hide a field that the text lost.
    zex::test::reset_root(c);
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    free(text);
    EXPECT_EQ(save(c), saved);
    EXPECT_EQ(validate(), 0) << err.text;
}

// The damage is written straight into the parsed records, so it reaches validation without passing
// through the parser.
TEST_F(SwitchingConfigTest, ABrokenRuleIsRefusedWithItsReason) {
    ASSERT_EQ(ZEXconfig_parse(kConfig, cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    ZEXconfig_root_t *c = candidate();
    struct Case {
        const char *what;
        void (*breaks)(ZEXconfig_root_t *);
        const char *reason;
    };
    const Case cases[] = {
        {"IP rule without action", [](ZEXconfig_root_t *r) { r->acl_rules.element[1].action = 2; },
         "please, set these parameters for rule 20 in ip access-list 'web':\n\t 'action'"},
        {"ICMP rule with a port", [](ZEXconfig_root_t *r) {
             // Protocol 1 is ICMP, which has no ports, so the destination port set next is what
             // the rule must not have.
             r->acl_rules.element[1].match.protocol = 1;
             network_ip_port_range_parse("53", &r->acl_rules.element[1].match.destination_ports);
         },
         "please, set these parameters for rule 20 in ip access-list 'web':\n\t 'match destination-port'"},
        {"MAC rule without protocol", [](ZEXconfig_root_t *r) { r->acl_mac_rules.element[0]->match.protocol.kind = 0; },
         "please, set these parameters for rule 5 in mac access-list 'phones':\n\t 'match protocol' or 'match ethertype'"},
    };
    for (const Case &k : cases) {
        // Each case needs an undamaged root. Otherwise the missing action of the first case would
        // still be there when the second is judged.
        zex::test::reset_root(c);
        ASSERT_EQ(ZEXconfig_parse(kConfig, cfgs(), ZEXCONFIG_CANDIDATE), 0);
        k.breaks(c);
        EXPECT_EQ(validate(), -1) << k.what;
        EXPECT_NE(std::string(err.text).find(k.reason), std::string::npos) << k.what << ": " << err.text;
    }
}

}  // namespace
