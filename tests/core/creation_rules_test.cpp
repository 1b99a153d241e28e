// The rules that a list's create checks on other nodes hold over a merge: a
// small change loaded over the full configuration held as the candidate, or
// the full configuration loaded over the change, that breaks one of them is
// refused at validation (or already at load, where the other list's create
// checks the same rule), and the valid variant of the change validates and
// its save loads back.
#include <cstring>
#include <set>
#include <string>

#include "core/creation_rules.hpp"
#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/format.hpp"
#include "fixture/full_config_block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;

const std::string kVersion =
    R"({"version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"},)";

// What the two loads end with.
enum class Ends {
    refused_by_validation,  // both load, validation refuses
    refused_by_load         // the second load refuses: a create checks the rule
};

// Two loads into the candidate, one after the other; a null text is the full
// configuration.
constexpr const char *kFull = nullptr;
struct Case {
    const char *rule;  // the rule's text in the table
    const char *first, *second;
    Ends ends;
    // The whole record after validation, or a part of the second load's.
    const char *reason;
    // Where another rule, checked first, refuses the merge: the whole record
    // of the rule's own re-check.
    const char *recheck_reason;
    // A change that keeps the rule: over the full configuration it validates
    // and its save loads back.
    const char *valid;
};

#define SUB5 R"(interfaces.subs["gigabitethernet 1/0/5.10"]: )"
#define PC15 R"(interfaces.subs["port-channel 1.5"]: )"
#define QINQ5 R"(interfaces.qinqs["gigabitethernet 1/0/5.10.20"]: )"
#define SUB9 R"(interfaces.subs["gigabitethernet 1/0/9.7"]: )"
#define QINQ9 R"(interfaces.qinqs["gigabitethernet 1/0/9.7.8"]: )"
#define HYBRID5 R"("interfaces":{"ports":{"gigabitethernet 1/0/5":{"port-mode":"hybrid",)"
// A routed sub-interface and its Q-in-Q interface on port 1/0/9, which
// mirrors port 1/0/10 while the mirroring is off; and the change that turns
// it on, making port 1/0/9 an analyzer.
#define ON_PORT9                                                                                                 \
    R"("interfaces":{"ports":{"gigabitethernet 1/0/9":{"port-mode":"hybrid","monitor":{"targets":{"gigabitethernet 1/0/10":{}}}}},)" \
    R"("subs":{"gigabitethernet 1/0/9.7":{}},"qinqs":{"gigabitethernet 1/0/9.7.8":{}}})"
#define ANALYZER9 R"("interfaces":{"global-monitor":{"mode":"monitor-only"}})"
// The interfaces area refuses such an analyzer first.
#define MONITOR9 "check gigabitethernet 1/0/9 port monitor: the port has subinterfaces"

const Case kCases[] = {
    // Sub-interfaces.
    {"Can not create sub interface on interface %s, set mode routerport or hybrid first", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/5":{"port-mode":"switchport"}}})", Ends::refused_by_validation,
     SUB5 "Can not create sub interface on interface gigabitethernet 1/0/5, set mode routerport or hybrid first", nullptr,
     HYBRID5 R"("description":"routed and switched"}}})"},
    {"Can not create sub interface on interface %s, set mode routerport or hybrid first",
     R"("interfaces":{"subs":{"gigabitethernet 1/0/11.10":{}}})", kFull, Ends::refused_by_validation,
     R"(interfaces.subs["gigabitethernet 1/0/11.10"]: Can not create sub interface on interface gigabitethernet 1/0/11, set mode routerport or hybrid first)",
     nullptr, nullptr},
    // The interfaces area refuses a member with sub-interfaces first.
    {"interface '%s' is used in port-channel %u", kFull, HYBRID5 R"("channel_group":1}}})", Ends::refused_by_validation,
     "check 'channel-group': interface using l3 attribute\n\texist subinterface(s)\n",
     SUB5 "interface 'gigabitethernet 1/0/5' is used in port-channel 1", R"("interfaces":{"ports":{"gigabitethernet 1/0/8":{"channel_group":1}}})"},
    {"check 'subinterface': can't create %s (this PVID '%d' using in the interface %s)", kFull,
     HYBRID5 R"("switchport":{"pvid":10}}}})", Ends::refused_by_validation,
     SUB5 "check 'subinterface': can't create gigabitethernet 1/0/5.10 (this PVID '10' using in the interface gi 1/0/5)", nullptr,
     HYBRID5 R"("switchport":{"pvid":20}}}})"},
    {"check 'subinterface': can't create %s (interface %s already added as tagged)", kFull,
     HYBRID5 R"("switchport":{"taggeds":"vlan 10"}}}})", Ends::refused_by_validation,
     SUB5 "check 'subinterface': can't create gigabitethernet 1/0/5.10 (interface gi 1/0/5 already added as tagged)", nullptr,
     HYBRID5 R"("switchport":{"taggeds":"vlan 20"}}}})"},
    {"check 'subinterface': can't create %s (interface %s already added as untagged)", kFull,
     HYBRID5 R"("switchport":{"untaggeds":"vlan 10"}}}})", Ends::refused_by_validation,
     SUB5 "check 'subinterface': can't create gigabitethernet 1/0/5.10 (interface gi 1/0/5 already added as untagged)", nullptr,
     HYBRID5 R"("switchport":{"untaggeds":"vlan 20"}}}})"},
    // The full configuration's analyzer takes no sub-interface; a port made
    // an analyzer under its sub-interface is refused at validation.
    {"check 'subinterface': can't create %s (interface %s have configurated port mirroring)", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/9":{"port-mode":"hybrid"}},"subs":{"gigabitethernet 1/0/9.7":{}}})",
     Ends::refused_by_load, "check 'subinterface': can't create gigabitethernet 1/0/9.7 (interface gi 1/0/9 have configurated port mirroring)",
     nullptr, nullptr},
    {"check 'subinterface': can't create %s (interface %s have configurated port mirroring)", ON_PORT9, ANALYZER9,
     Ends::refused_by_validation, MONITOR9,
     SUB9 "check 'subinterface': can't create gigabitethernet 1/0/9.7 (interface gi 1/0/9 have configurated port mirroring)", nullptr},
    // The VLAN's create checks the same rule: neither order loads.
    {"check 'subinterface': can't create %s (unconfigure VLAN %d first)", kFull, R"("vlans":{"vlan 5":{}})", Ends::refused_by_load,
     "can't create VLAN 5 because it is used by port-channel 1.5", nullptr, R"("vlans":{"vlan 6":{}})"},
    {"check 'subinterface': can't create %s (unconfigure VLAN %d first)",
     R"("interfaces":{"trunks":{"port-channel 1":{"port-mode":"routerport"}}},"vlans":{"vlan 5":{}})", kFull, Ends::refused_by_load,
     "check 'subinterface': can't create port-channel 1.5 (unconfigure VLAN 5 first)", nullptr, nullptr},
    {"check 'subinterface': can't create %s if ingress filtering disable on some ports", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/8":{"switchport":{"ingress-filtering":false}}}})", Ends::refused_by_validation,
     PC15 "check 'subinterface': can't create port-channel 1.5 if ingress filtering disable on some ports", nullptr,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/8":{"switchport":{"ingress-filtering":true}}}})"},
    {"VID %d reserved by 'internal-usage-vlan' in ports", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":5}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': subinterface with such vid already exists", PC15 "VID 5 reserved by 'internal-usage-vlan' in ports",
     R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":6}}})"},
    {"VID %d reserved by 'internal-usage-vlan' in port-channel", kFull,
     R"("interfaces":{"trunks":{"port-channel 1":{"internal_usage_vlan":5}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': subinterface with such vid already exists", PC15 "VID 5 reserved by 'internal-usage-vlan' in port-channel",
     R"("interfaces":{"trunks":{"port-channel 1":{"internal_usage_vlan":6}}})"},

    // Q-in-Q interfaces.
    {"check 'Q-in-Q': can't create %s (subinterface '%s.%d' exist in bridge group)", kFull,
     R"("interfaces":{"subs":{"gigabitethernet 1/0/5.10":{"bridge-group":3}}})", Ends::refused_by_validation,
     "check 'gigabitethernet 1/0/5.10': adding L3 interface in bridge is not allowed",
     QINQ5 "check 'Q-in-Q': can't create gigabitethernet 1/0/5.10.20 (subinterface 'gi 1/0/5.10' exist in bridge group)", nullptr},
    {"check 'Q-in-Q': can't create %s (interface %s already added as tagged)", kFull,
     HYBRID5 R"("switchport":{"general-auto-all":"tagged"}}}})", Ends::refused_by_validation,
     QINQ5 "check 'Q-in-Q': can't create gigabitethernet 1/0/5.10.20 (interface gi 1/0/5 already added as tagged)", nullptr, nullptr},
    {"check 'Q-in-Q': can't create %s (interface %s already added as untagged)", kFull,
     HYBRID5 R"("switchport":{"general-auto-all":"untagged"}}}})", Ends::refused_by_validation,
     QINQ5 "check 'Q-in-Q': can't create gigabitethernet 1/0/5.10.20 (interface gi 1/0/5 already added as untagged)", nullptr, nullptr},
    // The rules below hold a Q-in-Q interface to what its sub-interface, on
    // the same parent and VLAN, is held to already: the sub-interface's rule
    // refuses first, the Q-in-Q interfaces' own re-check with its own text.
    {"interface '%s' is used in port-channel %u", kFull, HYBRID5 R"("channel_group":1}}})", Ends::refused_by_validation,
     "check 'channel-group': interface using l3 attribute\n\texist subinterface(s)\n",
     QINQ5 "interface 'gigabitethernet 1/0/5' is used in port-channel 1", nullptr},
    {"check 'Q-in-Q': can't create %s (this pvid '%d' using in the interface %s)", kFull, HYBRID5 R"("switchport":{"pvid":10}}}})",
     Ends::refused_by_validation,
     SUB5 "check 'subinterface': can't create gigabitethernet 1/0/5.10 (this PVID '10' using in the interface gi 1/0/5)",
     QINQ5 "check 'Q-in-Q': can't create gigabitethernet 1/0/5.10.20 (this pvid '10' using in the interface gi 1/0/5)", nullptr},
    {"check 'Q-in-Q': can't create %s (interface %s have configurated port mirroring)", ON_PORT9, ANALYZER9,
     Ends::refused_by_validation, MONITOR9,
     QINQ9 "check 'Q-in-Q': can't create gigabitethernet 1/0/9.7.8 (interface gi 1/0/9 have configurated port mirroring)", nullptr},
    {"vid %d reserved by 'internal-usage-vlan' in ports", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":10}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': subinterface with such vid already exists", QINQ5 "vid 10 reserved by 'internal-usage-vlan' in ports", nullptr},
    {"vid %d reserved by 'internal-usage-vlan' in trunks",
     R"("interfaces":{"ports":{"gigabitethernet 1/0/6":{"port-mode":"switchport","channel_group":1}},)"
     R"("trunks":{"port-channel 1":{"port-mode":"routerport"}},"subs":{"port-channel 1.5":{}},"qinqs":{"port-channel 1.5.7":{}}})",
     R"("interfaces":{"trunks":{"port-channel 1":{"internal_usage_vlan":5}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': subinterface with such vid already exists",
     R"(interfaces.qinqs["port-channel 1.5.7"]: vid 5 reserved by 'internal-usage-vlan' in trunks)", nullptr},

    // Pseudowires and autodiscoveries: each list's create checks the other,
    // so neither order of a VPLS with both loads.
    {"check 'vpls %s': can not enable autodiscovery mode because pseudowire(s) are created", kFull,
     R"("mpls":{"l2vpn":{"autodiscoveries":{"bgp OFFICE":{}}}})", Ends::refused_by_load,
     "check 'vpls OFFICE': can not enable autodiscovery mode because pseudowire(s) are created", nullptr,
     R"("mpls":{"l2vpn":{"autodiscoveries":{"bgp BRANCH":{"mtu":1500}}}})"},
    {"check 'vpls %s': can not create pseudowire because autodiscovery mode is used",
     R"("mpls":{"l2vpn":{"autodiscoveries":{"bgp OFFICE":{}}}})", kFull, Ends::refused_by_load,
     "check 'vpls OFFICE': can not create pseudowire because autodiscovery mode is used", nullptr, nullptr},
    // A VPN id set after the pseudowire of that id.
    {"check '%s %s': 'pseudowire ID' is already in use in the 'vpls %.*s'", kFull,
     R"("mpls":{"l2vpn":{"autodiscoveries":{"bgp BRANCH":{"vpn-id":100}}}})", Ends::refused_by_validation,
     R"(mpls.l2vpn.pws["vpls OFFICE pw 10.0.0.2 100"]: check 'vpls OFFICE': 'pseudowire ID' is already in use in the 'vpls BRANCH')",
     nullptr, R"("mpls":{"l2vpn":{"autodiscoveries":{"bgp BRANCH":{"vpn-id":101}}}})"},
    {"check '%s %s': 'pseudowire ID' is already in use in the 'vpls %.*s'",
     R"("mpls":{"l2vpn":{"eomplses":{"vpls LAB":{}},"pws":{"vpls LAB pw 10.0.0.9 7":{"pw-class":"gold"}}}})", kFull, Ends::refused_by_validation,
     R"(mpls.l2vpn.pws["vpls LAB pw 10.0.0.9 7"]: check 'vpls LAB': 'pseudowire ID' is already in use in the 'vpls BRANCH')", nullptr,
     nullptr},

    // OpenVPN clients: their server's tunnel.
    {"subnet for user can configure only with tunnel 'ip'", kFull,
     R"("security":{"remote-access":{"openvpn-servers":{"vpn-o":{"tunnel":"ethernet"}}}})", Ends::refused_by_validation,
     R"(security.remote-access.openvpn-servers["vpn-o"].addresses["alice"]: subnet for user can configure only with tunnel 'ip')", nullptr,
     R"("security":{"remote-access":{"openvpn-servers":{"vpn-o":{"tunnel":"ip"}}}})"},
    // No word sets a tunnel back to none: only a new server lacks one.
    {"configure tunnel type first", kFull,
     R"("security":{"remote-access":{"openvpn-servers":{"vpn-x":{"addresses":{"carol":{"address":"10.79.0.7"}}}}}})",
     Ends::refused_by_load, "configure tunnel type first", nullptr, nullptr},

    // IKE subnets: their gateway's remote clients.
    {"check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic client' and 'remote network' at the same time",
     kFull, R"("security":{"ike":{"gateways":{"hub-gw":{"remote-client":true}}}})", Ends::refused_by_validation,
     "check IPsec VPN 'hub': please, set these parameters for vpn:\nplease, set these parameters for ike gateway 'hub-gw':\n"
     "\t 'assign-interface'\n\t 'client'(for access-profile)",
     R"(security.ike.subnets["hub-gw r 10.10.0.0/24 tcp 443"]: check IKE gateway 'hub-gw': it is not possible to use the 'remote network dynamic client' and 'remote network' at the same time)",
     R"("security":{"ike":{"gateways":{"hub-gw":{"remote-client":false}}}})"},
    {"check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic client' and 'remote network' at the same time",
     R"("security":{"ike":{"gateways":{"hub-gw":{"remote-client":true}}}})", kFull, Ends::refused_by_load,
     "check IKE gateway 'hub-gw': it is not possible to use the 'remote network dynamic client' and 'remote network' at the same time",
     nullptr, nullptr},

    // DHCPv6 relays: the inbound interface, and one relaying interface.
    {"check 'dhcp-relay' : IPv6 disabled on interface '%s'", kFull,
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":false}}})", Ends::refused_by_validation,
     "check 'ipv6 address': can not assign '2001:db8::1/64' on interface 'gigabitethernet 1/0/1', disabled IPv6",
     R"(ip-interfaces.ifaces["gigabitethernet 1/0/1"].dhcp6-relay["gigabitethernet 1/0/2"]: check 'dhcp-relay' : IPv6 disabled on interface 'gigabitethernet 1/0/1')",
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true}}})"},
    {"check 'dhcp-relay': ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first", kFull,
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/5":{"ipv6-enable":true,"dhcp6-relay":{"gigabitethernet 1/0/1.7":{}}}}})",
     Ends::refused_by_load, "check 'dhcp-relay': ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first", nullptr, nullptr},
    {"check 'dhcp-relay': interface '%s' already being used as an output interfaces in dhcp-relay", kFull,
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/5":{"ipv6-enable":true,"dhcp6-relay":{"gigabitethernet 1/0/2":{}}}}})",
     Ends::refused_by_load, "check 'dhcp-relay': interface 'gi 1/0/2' already being used as an output interfaces in dhcp-relay", nullptr,
     nullptr},
    {"check 'dhcp-relay': interface '%s' already being used as an input interfaces in dhcp-relay", kFull,
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/5":{"ipv6-enable":true,"dhcp6-relay":{"gigabitethernet 1/0/1":{}}}}})",
     Ends::refused_by_load, "check 'dhcp-relay': interface 'gi 1/0/1' already being used as an input interfaces in dhcp-relay", nullptr,
     nullptr},

    // DHCP vendor suboptions: option 43 is checked by both lists' creates;
    // the vendor id's options are an attribute a later load may set.
    {"DHCP option 43 already configured as command vendor-specific", kFull,
     R"("dhcp-server":{"pools":{"lan":{"options":{"43":{"option-data":"hex 01"}}}}})", Ends::refused_by_load,
     "DHCP option 43 already configured as command vendor-specific", nullptr,
     R"("dhcp-server":{"pools":{"lan":{"options":{"67":{"option-data":"ascii boot.bin"}}}}})"},
    {"vendor-specific already configured as command 'option 43'",
     R"("dhcp-server":{"pools":{"lan":{"options":{"43":{"option-data":"hex 01"}}}}})", kFull, Ends::refused_by_load,
     "vendor-specific already configured as command 'option 43'", nullptr, nullptr},
    {"vendor-specific-suboptions already configured as command 'vendor-specific-options'", kFull,
     R"("dhcp-server":{"vendor-ids":{"acme-phone":{"vendor-spec-opts":"0103aabbcc"}}})", Ends::refused_by_validation,
     R"(dhcp-server.vendor-ids["acme-phone"].vendor-subopts["1"]: vendor-specific-suboptions already configured as command 'vendor-specific-options')",
     nullptr, R"("dhcp-server":{"vendor-ids":{"other":{"vendor-spec-opts":"0103aabbdd"}}})"},

    // HTTP proxy URLs: a remote list needs the server URL.
    {"check urls: Set 'ip http proxy server-url' before using the remote type", kFull,
     R"("http-proxy":{"filters-server-url":""})", Ends::refused_by_validation,
     R"(http-proxy.profiles["kids"].urls["remote adult"]: check urls: Set 'ip http proxy server-url' before using the remote type)",
     nullptr, R"("http-proxy":{"filters-server-url":"http://filters2.example"})"},

    // QoS class maps: an access group excludes application and URL groups,
    // each list's create checks the others; the access list's rules are the
    // class maps' area's.
    {"class map '%s' already have access group match", kFull, R"("qos":{"class-maps":{"data":{"apps":{"web":{}}}}})",
     Ends::refused_by_load, "class map 'data' already have access group match", nullptr,
     R"("qos":{"class-maps":{"web":{"apps":{"web":{}}}}})"},
    {"class map '%s' already have application list match", kFull, R"("qos":{"class-maps":{"web":{"acls":{"pbr-web":{}}}}})",
     Ends::refused_by_load, "class map 'web' already have application list match", nullptr, nullptr},
    {"class map '%s' already have url list match",
     R"("object-group":{"urls":{"blocked":{}}},"qos":{"class-maps":{"data":{"urls":{"blocked":{}}}}})", kFull, Ends::refused_by_load,
     "class map 'data' already have url list match", nullptr, nullptr},
    {"check ip access-list '%s': no enabled rules.", kFull, R"("access-list-entries":{"pbr-web 10":{"enable":false}})",
     Ends::refused_by_validation, "check ip access-list 'pbr-web': no enabled rules.", nullptr, nullptr},

    // Held by the areas' checks.
    {"security zones '%s' and '%s' are included in different VRF instances", kFull,
     R"("security":{"zones":{"inside":{"vrf-instance":"customers"}}})", Ends::refused_by_validation,
     "check security zone-pair 'inside outside' : security zones 'inside' and 'outside' are included in different VRF instances",
     nullptr, R"("security":{"zones":{"inside":{"description":"office"}}})"},
    {"check 'all-day' for '%s': delete 'all-day' first", kFull, R"("schedulers":{"office":{"days":{"monday":{"all-day":true}}}})",
     Ends::refused_by_validation, "check 'all-day' for 'monday': 'monday' already has some timers, delete it first", nullptr,
     R"("schedulers":{"office":{"days":{"tuesday":{"all-day":true}}}})"},
    // A VLAN's rules on the ports' internal-usage VLANs, held by the ports'
    // own checks; a BGP neighbour's rule on the interfaces' addresses, which
    // an address's create checks the other way.
    {"VID %d reserved by 'internal-usage-vlan' in port '%s'", kFull,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":20}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': VLAN with such vid already exists", nullptr,
     R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":30}}})"},
    {"VID %d reserved by 'internal-usage-vlan' in port-channel", kFull,
     R"("interfaces":{"trunks":{"port-channel 1":{"internal_usage_vlan":20}}})", Ends::refused_by_validation,
     "check 'internal-usage-vlan': VLAN with such vid already exists", nullptr,
     R"("interfaces":{"trunks":{"port-channel 1":{"internal_usage_vlan":30}}})"},
    {"neighbor's address exist on interface %s", kFull,
     R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.20/24":{"secondary":true}}}}})",
     Ends::refused_by_load,
     "check 'ip address': can not assign '192.0.2.20/24' on interface 'gigabitethernet 1/0/1', it is neighbor of BGP 65000", nullptr,
     nullptr},
    {"neighbor's address exist on interface %s", R"("ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.20/24":{}}}}})",
     kFull, Ends::refused_by_load, "neighbor's address exist on interface gigabitethernet 1/0/1", nullptr, nullptr},
};

class CreationRulesTest : public zex::test::FullConfigBlockTest {
protected:
    int load_change(const char *members) { return load_text(kVersion + members + "}"); }
    // The candidate's save loads into a fresh candidate and validates there.
    void save_loads_back() {
        const std::string saved = save_candidate("saved.json");
        ASSERT_FALSE(saved.empty()) << captured();
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text(saved), 0) << err_.text << "\n" << captured();
        EXPECT_EQ(check(), 0) << err_.text;
    }
    int load_either(const char *change) { return change ? load_change(change) : load_file(full()); }
    std::string text() const { return err_.text; }
    static std::string full() { return ZEX_FULL_CONFIG; }
};

// The full configuration validates, so every refusal below is the change's.
TEST_F(CreationRulesTest, TheFullConfigurationKeepsEveryRule) {
    ASSERT_EQ(load_file(full()), 0) << err_.text << captured();
    ASSERT_EQ(check(), 0) << err_.text;
    EXPECT_EQ(zex::core::check_creation_rules(candidate(), &err_), 0) << err_.text;
}

// Over the full configuration, a port made a switchport under its
// sub-interface: the validation refuses what a load of its save would.
TEST_F(CreationRulesTest, ASwitchportUnderItsSubInterfaceIsRefused) {
    ASSERT_EQ(load_file(full()), 0) << err_.text << captured();
    ASSERT_EQ(load_change(R"("interfaces":{"ports":{"gigabitethernet 1/0/5":{"port-mode":"switchport"}}})"), 0) << err_.text;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), SUB5
                      "Can not create sub interface on interface gigabitethernet 1/0/5, set mode routerport or hybrid first");
}

// Every rule of the table has a merge below, and each merge that breaks one
// is refused with its reason.
TEST_F(CreationRulesTest, EveryRuleHoldsOverAMergeInEitherOrder) {
    std::set<std::string> tested;
    for (const Case &c : kCases) tested.insert(c.rule);
    for (const zex::core::CreationRule &r : zex::core::creation_rules()) {
        EXPECT_TRUE(tested.count(r.text)) << "no merge tests the rule \"" << r.text << "\" of " << r.list;
        // A rule is run again by its list's re-check or by an area's check, never by neither.
        EXPECT_NE(!r.recheck, !r.held_by) << r.text;
    }

    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.rule) + "\nfirst: " + (c.first ? c.first : "full") + "\nsecond: " + (c.second ? c.second : "full"));
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_either(c.first), 0) << err_.text << captured();
        if (c.ends == Ends::refused_by_load) {
            EXPECT_NE(load_either(c.second), 0);
            EXPECT_NE(text().find(c.reason), std::string::npos) << text();
        } else {
            ASSERT_EQ(load_either(c.second), 0) << err_.text << captured();
            EXPECT_EQ(check(), -1);
            EXPECT_EQ(text(), c.reason);
            if (c.recheck_reason) {
                const zex::core::CreationRule *row = nullptr;
                for (const zex::core::CreationRule &r : zex::core::creation_rules())
                    if (!strcmp(r.text, c.rule) && (!row || strstr(c.recheck_reason, r.list))) row = &r;
                ASSERT_NE(row, nullptr);
                const zex::core::ReadOnlyScope scope;
                ZEXobject_error_description_clear(&err_);
                EXPECT_EQ(row->recheck(candidate(), &err_), -1);
                EXPECT_EQ(text(), c.recheck_reason);
            }
        }
        if (!c.valid) continue;
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_file(full()), 0) << err_.text << captured();
        ASSERT_EQ(load_change(c.valid), 0) << err_.text << captured();
        EXPECT_EQ(check(), 0) << c.valid << ": " << err_.text;
        save_loads_back();
    }
}

// Where the lists' creates check a rule each way, no load breaks it, but a
// record written behind the callbacks does: the re-check still finds it.
TEST_F(CreationRulesTest, ARecheckFindsWhatRecordsWrittenBehindTheCallbacksBreak) {
    struct Written {
        void (*write)(ZEXconfig_root_t *root);
        int (*recheck)(void *root, ZEXobject_error_description *err);
        const char *reason;
    };
    const Written cases[] = {
        // A second interface relaying DHCPv6.
        {[](ZEXconfig_root_t *root) {
             const ZEXconfig_iface_desc_t port5 = zex::test::desc_of("gigabitethernet 1/0/5");
             ZEXconfig_ip_iface_t *second = ZEXconfig_ip_iface_get_by_desc(root, &port5);
             ASSERT_NE(second, nullptr);
             second->ipv6_enable = 1;
             second->dhcp6_relay.element[0].desc = zex::test::desc_of("gigabitethernet 1/0/3");
             ZEXobject_set_in_use(&second->dhcp6_relay.element[0], 1);
         },
         [](void *root, ZEXobject_error_description *err) { return ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules(root, err); },
         R"(ip-interfaces.ifaces["gigabitethernet 1/0/5"].dhcp6-relay["gigabitethernet 1/0/3"]: )"
         "check 'dhcp-relay': ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first"},
        // An access group beside the application and URL groups of a class map.
        {[](ZEXconfig_root_t *root) {
             for (ZEXconfig_qos_class_map_t &cm : root->qos.class_maps.element)
                 if (ZEXobject_in_use(&cm) && !strcmp(cm.name, "web")) {
                     strcpy(cm.acls.element[0].name, "pbr-web");
                     ZEXobject_set_in_use(&cm.acls.element[0], 1);
                 }
         },
         [](void *root, ZEXobject_error_description *err) { return ZEXconfig_qos_class_maps_check_creation_rules(root, err); },
         R"(qos.class-maps["web"].apps["web"]: class map 'web' already have access group match)"},
    };
    for (const Written &c : cases) {
        SCOPED_TRACE(c.reason);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_file(full()), 0) << err_.text << captured();
        ASSERT_EQ(c.recheck(candidate(), &err_), 0) << err_.text;
        c.write(candidate());
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(c.recheck(candidate(), &err_), -1);
        EXPECT_EQ(text(), c.reason);
    }
}

}  // namespace
