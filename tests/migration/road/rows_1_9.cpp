// Rows of the upgrade road for the steps from formats 1 to 9.
#include "migration/road/rows.hpp"

namespace {

// Holds small configuration trees stored in format 1, which RoadRows upgrades, loads, validates
// and saves. A row gives the format, a label and the JSON tree, then optionally a text that a
// left-out warning has to contain and a text that the refusal by validation has to contain. With
// neither, the upgrade may leave nothing out and the saved file has to load back the same. A
// nullptr in the fourth place skips to the refusal: the NAT row names pool "srv" without defining
// it, so "unknown pool set" is its expected end. The second access user has no name, hence the
// expected path access.users[1].
const zex_test::road::Rows kRows{
    {1, "IKE gateway without a name", R"({"security":{"ike":{"gateways":[{"version":"ikev2","policy":"p1"}]}}})"},
    {1, "IKE proposals, policies and gateways by name", R"({"security":{"ike":{
        "proposals":[{"name":"prop1","authentication_algorithm":"sha1","encryption_algorithm":"aes128",
                      "authentication_method":"pre-shared-key","dh_group":"modp2048"}],
        "policies":[{"name":"pol1","hex_pre_shared_key":false,"pre_shared_key":"secret12","proposals":{"prop1":{}}}],
        "gateways":[{"name":"gw1","version":"ikev2","policy":"pol1"}]}}})"},
    {1, "IPsec proposals and VPNs by name", R"({"security":{"ipsec":{
        "proposals":[{"name":"ip1","authentication_algorithm":"sha1","encryption_algorithm":"aes128",
                      "lifetime_seconds":3600}],
        "vpns":[{"name":"vpn1","establish_criteria":"by-request"}]}}})",
     R"(security.ipsec.proposals["ip1"].lifetime_seconds)"},
    {1, "NAT rule sets with rules and protocol matches", R"({"nat":{"destination":{"rulesets":[{"name":"dnat1",
        "from":{"type":"default"},"rules":[{"order":1,"description":"web","disable":false,
          "then":{"destination_nat":{"type":"pool","pool":"srv"}},
          "match":{"protocol":{"protocol_id":17}}}]}]}}})",
     nullptr, "unknown pool set"},
    {1, "zone pairs with access entries", R"({"security":{"zones":{"trusted":{},"untrusted":{}},"zone_pairs":[{"from_zone":"trusted","to_zone":"untrusted",
        "acl_entries":[{"order":1,"disable":false,"then":{"action":"permit"},
                        "match":{"protocol":{"protocol_id":6}}}]}]}})"},
    {1, "DHCP pools", R"({"dhcp-server":{"pools":[{"name":"lan","prefix":"10.0.0.0/24",
        "range":{"start_address":"10.0.0.10","end_address":"10.0.0.20"},
        "routers":[{"address":"10.0.0.1"}],"domain-name-servers":[{"address":"10.0.0.1"}],
        "max_lease_time":86400,"default_lease_time":3600,"domain_name":"example.com"},
        {"prefix":{"address":"10.1.0.0","prefix_len":24}}]}})"},
    {1, "access users", R"({"access":{"users":[{"name":"admin","password":"$6$abcdefgh$ltjgWl6579NluT/Vi1nwEvcil.G5Nbc4NiXZaNGStk8PSwGfQv72N2CKPPrVACtLtip/cZ/1GM/O6IND4WQhG."},{"password":"$6$abcdefgh$ltjgWl6579NluT/Vi1nwEvcil.G5Nbc4NiXZaNGStk8PSwGfQv72N2CKPPrVACtLtip/cZ/1GM/O6IND4WQhG."}]}})",
     "access.users[1]"},
    {1, "port and address sets", R"({"sets":{"port-sets":[{"name":"web","ranges":[{"start_port":80,"end_port":80}]}],
        "address-sets":[{"name":"lan","prefixes":[{"address":"10.0.0.0","prefix_len":8}],
                         "ranges":[{"start_address":"192.0.2.1","end_address":"192.0.2.9"}]}]}})"},
    {1, "NTP servers by address", R"({"ntp":{"servers":{"192.0.2.1":{},"2001:db8::1":{}}}})"},
    {1, "NTP server by host name", R"({"ntp":{"servers":{"ntp.example.com":{},"192.0.2.1":{}}}})",
     R"(ntp.servers["ntp.example.com"])"},
    {1, "tunnels and bridges numbered from 0", R"({"tunnels":{"gres":{"gre 0":{}},"ip4ip4s":{"ip4ip4 0":{}},
        "l2tpv3":{"l2tpv3 0":{"bridge_group":0}}},"bridges":{"bridge 0":{}},
        "ip-interfaces":{"ifaces":{"gre 0":{},"bridge 0":{}}}})"},
    {1, "ports: RIP passive, VLAN memberships, sub-interfaces; VTIs", R"({"interfaces":{"ports":{
        "gigabitethernet 1/0/1":{"is_rip_passive":true,"switchport":{"tagged":{"vlan 10":{},"vlan 20":{}},
                                 "untagged":{"vlan 5":{}}},
                                 "vlan-subinterfaces":{"gigabitethernet 1/0/2.10":{"bridge_group":0}}}},
        "vtis":{"vti 0":{"shutdown":true},"vti 1":{}}},"bridges":{"bridge 0":{}}})",
     nullptr, "vlan with id 10 does not exist"},
    {1, "static routes", R"({"routing":{"static":{"default-route":{"nexthop":"192.0.2.254"},
        "routes":[{"subnet":{"address":"10.0.0.0","prefix_len":8},"ip_iface":"gigabitethernet 1/0/1","metric":5}]}}})"},
    {1, "syslog file", R"({"syslog":{"file":{"messages":{}}}})", nullptr, "severity must be set"},
};

}  // namespace
