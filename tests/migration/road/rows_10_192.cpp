// Rows of the upgrade road for the steps from formats 10 to 192.
#include "migration/road/rows.hpp"

namespace {

const zex_test::road::Rows kRows{
    // 10
    {10, "cellular node under interfaces", R"({"interfaces":{"cellular":{"modems":{},"profiles":{"prof1":{}}}}})"},
    {10, "bridge interface gains IPv6, quoted VRF description",
     R"({"bridges":{"bridge 1":{}},"ip-interfaces":{"ifaces":{"bridge 1":{}}},"vrfs":{"office":{"description":"\"office\""}}})"},
    {10, "access-list entries sorted",
     R"({"access-lists":{"acl1":{},"acl2":{}},"access-list-entries":{"acl2 30":{"enable":true,"action":"permit","match":{"protocol":"tcp","source-ip":{"address":"192.0.2.0","wildcard":"0.0.0.255"},"destination-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"}}},"acl1 20":{"enable":true,"action":"deny","match":{"protocol":"udp","source-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"},"destination-ip":{"address":"192.0.2.1","wildcard":"0.0.0.0"}}}}})"},
    // 11
    {11, "firewall sessions under inet options",
     R"({"system":{"inet-options":{"firewall-sessions":{}}}})"},
    {11, "misspelled forbidden default VLAN",
     R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"switchport":{"forbidden-defaul-vlan":false}}}}})"},
    {11, "numeric DHCP relay action",
     R"({"bridges":{"bridge 1":{}},"ip-interfaces":{"ifaces":{"bridge 1":{"relay-action":3}}}})"},
    {11, "RADIUS server dead interval, wisla with logging",
     R"({"access":{"radius-servers":{"10.0.0.5":{}}},"wisla":{"logging":true}})", nullptr, "Please specify password for RADIUS server"},
    {11, "GRE sub-interface MTU",
     R"({"tunnels":{"gres":{"gre 1":{"mtu":1400}},"subs":{"gre 1.1":{"mtu":1450}}}})"},
    // 12
    {12, "BGP neighbour removing private AS",
     R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-neighbors":{"10.0.0.2 65000":{"remove-private-as":false}}}})"},
    {12, "zone-pair rule ICMP type",
     R"({"security":{"zones":{"trusted":{},"untrusted":{}},"zone-pairs":{"trusted untrusted":{}},"zone-pair-rules":{"trusted untrusted 1":{"action":"permit","match":{"protocol":"icmp","icmp":{"type":0}}}}}})"},
    {12, "access-list entry addresses",
     R"({"access-lists":{"acl1":{}},"access-list-entries":{"acl1 1":{"enable":true,"action":"permit","match":{"protocol":"any","source-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"},"destination-ip":{"address":"10.0.0.1","wildcard":"0.0.0.0"},"source-port":4294967295}}}})"},
    {12, "QoS class map access group",
     R"({"access-lists":{"acl1":{}},"access-list-entries":{"acl1 1":{"enable":true,"action":"permit","match":{"protocol":"any","source-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"},"destination-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"}}}},"qos":{"class-maps":{"c1":{"match-access-group":"acl1"}}}})"},
    {12, "service ports, SSH version, SLA mode",
     R"({"interfaces":{"service-ports":{"1":{"source":1,"target":2}}},"remote-connect":{"ssh-server":{"version":2}},"sla":{"mode":"local","source-address":"10.0.0.1"}})"},
    {12, "routed port with DHCP",
     R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"dhcp_mode":true}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})"},
    // 13
    {13, "cellular profile user", R"({"cellular":{"profiles":{"profile 1":{"user-name":"bob","apn":"internet"}}}})"},
    {13, "cellular profile user of a name too long for a PPP user",
     R"({"cellular":{"profiles":{"profile 2":{"user-name":"a-user-name-of-more-than-31-chars"}}}})",
     R"(cellular.profiles["profile 2"].user-name)"},
    // 14
    {14, "prefix list default route filter",
     R"({"routing":{"pls":{"pl1":{"def-route-filter":"permit"}}}})"},
    {14, "route-map default route match",
     R"({"routing":{"route_map_rules":{"rm1 10":{"match-default-route":true}}}})"},
    {14, "BRAS proxy redirect ports", R"({"bras-global":{"brases":{"1":{"proxy":{"http-redirect-port":8080,"https-redirect-port":8443}}}}})"},
    // 15
    {15, "local SLA", R"({"sla":{"mode":"wisla-local"}})"},
    {15, "remote SLA", R"({"sla":{"mode":"wisla-remote"}})"},
    // 16
    {16, "SNMP community with sources",
     R"({"snmp-server":{"communities":{"c ro 1 192.0.2.1 2001:db8::1 1 v2c 1":{}}}})"},
    {16, "SNMP community of any source", R"({"snmp-server":{"communities":{"public ro 1 0.0.0.0 ::/0 1 any 1":{}}}})"},
    {16, "IPv6 BFD flags and route-map prefix",
     R"({"routing":{"ipv6_bfd":true,"route_map_rules":{"rm1 10":{"match-prefix":{"address":"10.0.0.0/8","prefix_len":8}}}}})"},
    {16, "BFD passive and interface IPv6 BFD",
     R"({"routing":{"bfd":{"passive":true}},"bridges":{"bridge 1":{}},"ip-interfaces":{"ifaces":{"bridge 1":{"ipv6_bfd":true}}}})"},
    // 17
    {17, "BGP instance networks",
     R"({"routing":{"bgps":{"bgp 65000":{"router_id":"1.1.1.1","networks":{"10.0.0.0/8":{}}}},"ipv6_bgps":{"bgp 65000":{"networks":{"2001:db8::/32":{}}}}}})"},
    {17, "BGP neighbour policies",
     R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-neighbors":{"10.0.0.2 65000":{"enable":true,"update_source":"10.0.0.1","next-hop-self":true}}}})"},
    {17, "bridge forward disable and screen scans",
     R"({"bridges":{"bridge 1":{"forward-disable":true}},"security":{"firewall-screen":{"recon":{"port-scan":{},"ip-sweep":{}}}}})"},
    // 18
    {18, "OpenVPN client remote",
     R"({"tunnels":{"openvpns":{"openvpn 1":{"remote-address":"10.0.0.1","remote-port":1194}}}})"},
    {18, "root user and IPS advanced rule",
     R"({"system":{"rootuser_enable":true},"access":{"users":{"root":{}}},"security":{"ips-rules":{"user 1000001 1":{"rule-text-advanced":"alert 'a' 'b'"}}}})"},
    // 19
    {19, "dhcp-client lease time", R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"dhcp_mode":true}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"lease_time":86400}}}})"},
    {19, "dhcp-client ignore flags and vendor class",
     R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"server_addr":"10.0.0.1","select_timeout":5,"vendor_class_id":"zex","ignore_router":true,"ignore_dns_nameserver":true,"ignore_domain_name":true,"ignore_tftp_server":true,"ignore_netbios_nameserver":true,"ignore_vendor_specific":true,"ignore_classful_static_route":true,"ignore_classless_static_route":true}}}})"},
    {19, "port DHCP mode without IP interfaces", R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"dhcp_mode":true}}}})"},
    {19, "port-channel member without IP interfaces",
     R"({"interfaces":{"ports":{"gigabitethernet 1/0/3":{"port-mode":"switchport","channel_group":1}},"trunks":{"port-channel 1":{}}}})"},
    {19, "interface OSPF settings",
     R"({"routing":{"ospfs":{"ospf 1":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"ospf-enable":true,"ospf-instance":1,"ospf-cost":10}}}})", nullptr,
     "OSPF area with identifier does not exist"},
    {19, "OpenVPN remote", R"({"tunnels":{"openvpns":{"openvpn 1":{"remotes":{"10.0.0.1:1194":{}}}}}})"},
    {19, "tracking of a VRRP group",
     R"({"routing":{"trackings":{"track 1":{"enable":true,"conds":{"cond vrrp 1":{"cond-op":"unequal","vrrp-state":"master"}}}}}})", nullptr,
     "'vrrp 1' does not exist"},
    {19, "bridge group of a port", R"({"bridges":{"bridge 1":{}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport","bridge_group":1}}}})"},
    {19, "applications of an application group",
     R"({"object-group":{"applications":{"g1":{}},"apps":{"g1 skype":{},"g1 ssl":{}}}})"},
    {19, "SSH host keys without a key directory",
     R"({"crypto":{"key":{"rsa":{"key_pub_str":"ssh-rsa AAAAB3NzaC1yc2E","key_str":"-----BEGIN RSA PRIVATE KEY-----"}}}})"},
    {19, "NHRP secret of a GRE tunnel", R"({"tunnels":{"gres":{"gre 1":{"nhrp":{"secret":"s3cret"}}}}})"},
    // 20
    {20, "empty file", R"({})"},
    // 21
    {21, "syslog host and bridge spanning tree",
     R"({"syslog":{"hosts":{"h1":{"host_ip":"10.0.0.9","severity":"info"}}},"bridges":{"bridge 1":{}}})"},
    {21, "path MTU discovery", R"({"system":{"inet-options":{"path-mtu-discovery":true}}})"},
    {21, "IKE policy public key", R"({"security":{"ike":{"policies":{"p1":{"authentication-method":"rsa-public-key"}}}}})"},
    // 22
    {22, "BGP router id and NTP peer",
     R"({"routing":{"bgps":{"bgp 65000":{"router-id":"1.1.1.1"}}},"ntp":{"ntp_remote_peers":{"server 10.0.0.1":{"is_preferred":true,"ntp_version":4,"min_poll":6,"max_poll":10}}}})"},
    {22, "RADIUS source address", R"({"access":{"radius-servers":{"10.0.0.5":{"source-address":"10.0.0.1"}}}})", nullptr, "Please specify password for RADIUS server"},
    {22, "VRF named like all", R"({"vrfs":{"all":{}}})"},
    {22, "OSPF router id, BGP group update source, TACACS source",
     R"({"routing":{"ospfs":{"ospf 1":{"router_id":"1.1.1.1"}},"bgps":{"bgp 65000":{}},"bgp-groups":{"g1 65000":{"update-source":"10.0.0.1"}}},"access":{"tacacs-servers":{"10.0.0.6":{"source-address":"10.0.0.1"}}}})", nullptr,
     "is not present on any of the interfaces"},
    // 23
    {23, "wireless controller", R"({"wireless-controller":{}})"},
    // 24
    {24, "empty file", R"({})"},
    // 190
    {190, "IKE policy certificates", R"({"security":{"ike":{"policies":{"p1":{"certificate-ca":"ca.crt"}}}}})"},
    {190, "OpenVPN, mail server, RADIUS and web certificates",
     R"({"tunnels":{"openvpns":{"openvpn 1":{"certificate-ca":"ca.crt","certificate-client-crt":"c.crt","certificate-client-key":"c.key"}}},"radius":{"certificate-ca":"ca.crt"},"web":{"certificate-server-crt":"s.crt","certificate-server-key":"s.key"}})"},
    // 191
    {191, "empty file", R"({})"},
    // 192
    {192, "wireless controller board profiles",
     R"({"wlc":{"board-profiles":{"bp1":{"board-type":"wep-2ac","radios":{"wlan0":{"work-mode":"ac","autochannel":false,"channel":6}}}},"locations":{"default-location":{}}}})"},
};

}  // namespace
