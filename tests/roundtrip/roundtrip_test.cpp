// Nothing lost between load and save: a configuration holding every kind of
// element the library builds loads, validates, saves, reloads and saves the
// same bytes; and the faults that once broke that road stay mended.
#include <cjson/cJSON.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "fixture/block.hpp"
#include "fixture/full_config_block.hpp"
#include "fixture/saved_text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/types_list.h"
#include "fixture/format.hpp"

namespace {

using zex::test::captured;
using zex::test::read_file;

// A saved text as one line without blanks, for searching.
std::string unformatted(const std::string &text) {
    cJSON *j = cJSON_Parse(text.c_str());
    char *t = j ? cJSON_PrintUnformatted(j) : nullptr;
    std::string out = t ? t : "";
    free(t);
    cJSON_Delete(j);
    return out;
}

// The version object of a current file, so that a text loads without an upgrade.
const std::string kVersion =
    R"("version":{"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"1.1.0","date":"2026-12-25","time":"12:00:00"})";

class RoundTripTest : public zex::test::FullConfigBlockTest {
protected:
    // Load, validate and save, then reload what was saved into a fresh
    // candidate and save it again: both saves must be the same text.
    void round_trip() {
        ASSERT_EQ(check(), 0) << err_.text;
        const std::string saved = save_candidate("saved.json");
        ASSERT_FALSE(saved.empty()) << captured();
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text(saved), 0) << captured() << saved;
        EXPECT_EQ(check(), 0) << err_.text;
        EXPECT_EQ(save_candidate("again.json"), saved);
    }
};

// A save writes its text straight from the records: the bytes are those that
// printing the whole cJSON tree of the same save gave, for every stored
// configuration, every kind of save and both fill modes.
TEST_F(RoundTripTest, SaveWritesTheBytesOfThePrintedTree) {
    const std::string out = file("saved.json");
    for (const char *fixture : {ZEX_ROUNDTRIP_FIXTURE, ZEX_EXAMPLE_FIXTURE}) {
        SCOPED_TRACE(fixture);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_file(fixture), 0) << err_.text << captured();
        // The running root holds the default configuration until the copy.
        for (bool copied : {false, true}) {
            if (copied) {
                ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
            }
            for (int type : {ZEXCONFIG_CANDIDATE, ZEXCONFIG_RUNNING, ZEXCONFIG_VERSION_ONLY})
                for (int version : {1, 0})
                    for (uint32_t flags : {0u, static_cast<uint32_t>(ZEXOBJECT_FILL_ALL)}) {
                        const std::string saved = zex::test::saved_text(cfgs(), out, type, version, flags);
                        EXPECT_NE(saved, "<failed>") << captured();
                        EXPECT_EQ(saved, zex::test::printed_tree(cfgs(), type, version, flags))
                            << "type " << type << ", version " << version << ", flags " << flags << ", copied " << copied;
                    }
        }
    }
}

TEST_F(RoundTripTest, EveryKindOfElementSurvivesLoadSaveReload) {
    ASSERT_EQ(load_file(ZEX_ROUNDTRIP_FIXTURE), 0) << err_.text << captured();
    ASSERT_EQ(check(), 0) << err_.text;
    const std::string saved = save_candidate("saved.json");
    ASSERT_FALSE(saved.empty()) << captured();

    // What the fixture holds is in the saved text, one mark per kind: a kind
    // that a save drops (or a load ignores) fails here, not just the bytes.
    const char *const marks[] = {
        R"("customers":{)",                          // VRF with route targets
        R"("65000:1":{})",                           // import route target
        R"("port-mode":"switchport")",               // ports
        R"("taggeds":"vlan 10,20")",                 // switchport VLANs
        R"("channel_group":1)",                      // port-channel members
        R"("port-channel 1":{)",                     // port-channel
        R"("iface":"gigabitethernet 1/0/9")",        // interface backup
        R"("gigabitethernet 1/0/5.10":{)",           // sub-interface
        R"("port-channel 1.5":{)",                   // sub-interface of a port-channel
        R"("gigabitethernet 1/0/5.10.20":{)",        // Q-in-Q
        R"("loopback 2":{)",                         // loopback
        R"("e1 1/2":{)",                             // E1 link
        R"("multilink-group":1)",                    // E1 link in a bundle
        R"("multilink 1":{)",                        // multilink
        R"("hostname":"r1")",                        // PPP settings
        R"("profile 3":{)",                          // cellular profile
        R"("modem 1":{)",                            // modem
        R"("vlan 20":{)",                            // VLAN
        R"("bridge 2":{)",                           // bridge
        R"("10.20.0.1/24":{})",                      // address on a bridge
        R"("10.10.0.1/24":{})",                      // address on a sub-interface
        R"("10.11.0.1/24":{})",                      // address on a port-channel
        R"("192.0.2.10":{})",                        // DHCP helper address
        R"("vrf-instance":"customers","address-ranges":{"198.51.100.10-198.51.100.50":{}})",  // DHCP pool of a VRF, its range
        R"("excluded-address-ranges":{"192.0.2.120-192.0.2.125":{}})",  // excluded range of a pool
        R"("192.0.2.20":{"description":"printer","mac-address":"00:11:22:33:44:55"})",  // host binding by MAC address
        R"("192.0.2.21":{"client-identifier":"01aabbcc"})",  // host binding by client identifier
        R"("routers":{"192.0.2.1":{}})",            // default router of a pool
        R"("netbios-name-servers":{"192.0.2.54":{}})",  // NetBIOS server of a pool
        R"("66":{"option-data":"ascii tftp.example.net"})",  // pool option
        R"("vendor-subopts":{"1":{"option-data":"hex 0a0b0c"}})",  // vendor sub-option of a pool
        R"("acme-phone":{"vendor-subopts":{"1":{"option-data":"hex 01020304"}}})",  // vendor class with a sub-option
        R"("customers":{"auto-partner-down":60,"load-balance":false,"role":"secondary"})",  // DHCP failover of a VRF
        R"("2001:db8::100-2001:db8::1ff":{})",      // DHCPv6 range
        R"("2001:db8::20":{"mac-address":"00:11:22:33:44:77"})",  // DHCPv6 host address
        R"("23":{"option-data":"hex 20010db8000000000000000000000053"})",  // DHCPv6 option
        R"("vendor-spec-opts":"0x000100020a0b")",    // DHCPv6 vendor class
        R"("option-format":"sv")",                  // DHCP relay settings
        R"("198.51.100.53 customers":{})",          // DNS name server in a VRF
        R"("printer 192.0.2.20":{})",               // DNS static host
        R"("dhcp6-relay":{"gigabitethernet 1/0/2":{"address":"2001:db8:2::2"}})",  // DHCPv6 relay
        R"("valid-time":100)",                       // ND prefix
        R"("1 192.0.2.5":{)",                        // static ARP
        R"("1 2001:db8::5":{)",                      // static ND
        R"("instance 2":{)",                         // MST instance
        R"("region")",                                // MST region
        R"("u0 172.16.1.1-172.16.1.5":{})",          // network object group range
        R"("u0 10.0.0.0/8":{})",                     // network object group prefix
        R"("u0 10.101.0.0/16 5 customers":{)",       // IPv4 static route in a VRF
        R"("u0 2001:db8:100::/48 0 1":{)",           // IPv6 static route
        R"("pmtu-min":1600)",                        // system settings
        R"("address_range":"192.0.2.100-192.0.2.120")",  // source NAT pool
        R"("to":{"interface":"gigabitethernet 1/0/1","ruleset_type":"interface"})",  // source NAT binding
        R"("source_address":"object-group lan")",    // NAT match on a network group
        R"("destination_port":"not 25")",            // negated port match
        R"("interface":"2000-3000")",                // source NAT to the interface's ports
        R"("netmap":{"address":"203.0.113.0","prefix_len":24})",  // netmap action
        R"("ruleset_type":"default")",               // default ruleset of a VRF
        R"("to":{"ruleset_type":"zone","zone":"outside"})",  // source NAT ruleset bound to a zone
        R"("port":8080)",                            // destination NAT pool port
        R"("alg":{"gre":true,"snmp":true})",         // NAT gateways
        R"("192.0.2.50 1":{"port":9995,"source-address":"192.0.2.1"})",  // NetFlow collector
        R"("version":9)",                            // NetFlow settings
        R"("192.0.2.51 1":{"port":6344})",           // sFlow collector
        R"("send-lifetime":"2026-01-01 00:00:00 2040-06-30 12:00:00")",  // key of a key chain
        R"("ipv6-isis-max-size":6000)",              // global RIB sizes
        R"("raceful-restart-time":45)",              // OSPFv3 instance
        R"("area 20 0.0.0.2":{)",                    // OSPFv3 area
        R"("virtual-link 20 0.0.0.2 10.20.9.9 1":{)",  // OSPFv3 virtual link
        R"("instance":20)",                          // per-interface OSPFv3
        R"("network 10.51.0.0/16":{})",              // RIP network
        R"("ospf 10":{})",                           // redistribution into RIP
        R"("network 2001:db8:50::/48":{})",          // RIPng network
        R"("neighbor 198.51.100.7":{})",             // RIP neighbour of an interface
        R"("summary-address 10.60.0.0/16":{})",      // RIP summary of an interface
        R"("summary-address 2001:db8:60::/48":{})",  // RIPng summary of an interface
        R"("nhrp-preference":21)",                   // route-source preferences
        R"("verifiable-nexthops":{"192.0.2.77":{"metric":10},"2001:db8::77":{"metric":20}})",  // policy routing
        R"("l2tpv3 1":{)",                           // L2TPv3 tunnel
        R"("local_session_id":100)",                 // L2TPv3 session
        R"("l2tp 1":{)",                             // L2TP client tunnel
        R"("mschap-v2":true)",                       // PPP authentication methods
        R"("l2tp-client 1 bob":{)",                  // PPP user account
        R"("multiplier":3)",                         // global BFD timers
        R"("198.51.100.9 customers":{)",             // BFD neighbour in a VRF
        R"("10.0.0.0/8":{"ge":16,"is_permit":true,"le":24})",  // prefix-list prefix rule
        R"("core":{"eq":24})",                       // prefix-list group rule
        R"("2001:db8::/32":{)",                      // IPv6 prefix-list rule
        R"("RM-OUT":{})",                            // route map
        R"("set-bgp-metric":"+10")",                 // route-map integer action
        R"("set-origin":"egp")",                     // route-map enumeration
        R"("set-nexthop":{"type":"blackhole")",      // route-map next hop
        R"("match-ospf-metric-type":"type-2")",      // route-map match
        R"("keepalive-link-timeo":15)",              // GRE tunnel
        R"("gre 3.100":{)",                          // tunnel sub-interface
        R"("10.33.0.1/30":{})",                      // address on a GRE tunnel
        R"("10.33.0.2 203.0.113.10":{})",            // NHRP map of a GRE tunnel
        R"("nhrp-nhses":{"10.33.0.2":{}})",          // NHRP next-hop server
        R"("lt 1":{)",                               // logical tunnel
        R"("peer-lt":1)",                            // its peer, in another VRF
        R"("10.30.0.2/30":{})",                      // address on a logical tunnel
        R"("pptp 2":{)",                             // PPTP client tunnel
        R"("remote-address":"203.0.113.7")",         // the server it dials
        R"("pppoe 1":{)",                            // PPPoE client tunnel
        R"("interface":"gigabitethernet 1/0/2")",    // the interface it runs on
        R"("wireguard 1":{)",                        // WireGuard tunnel
        R"("private-key":"wg1.key")",                // its key file, by name only
        R"("keepalive":25)",                         // WireGuard tunnel peer
        R"("vpn-w":{)",                              // remote-access WireGuard server
        R"("access-addresses":"10.91.0.1-10.91.0.50")",  // its peer, by an address range
        R"("track 5":{"delay-down":3600,"delay-up":10,"desc":"uplink","enable":true,"track-mode":"or"})",  // track
        R"("track 5 interface gigabitethernet 1/0/1 vrf 1":{)",  // interface condition of a track
        R"("sla-test-number":1)",                   // SLA condition of a track
        R"("customers":{"auth-algorithm":"sha-256","key-chain":"ospf-auth"})",  // SLA responder of a VRF
        R"("logging":{"delay":true,"error":true,"status":true})",  // SLA logging flags
        R"("test-type":"udp-jitter")",              // SLA test of each kind
        R"("test-type":"icmp-jitter","vrf-instance":"customers")",
        R"("test-type":"icmp-echo")",
        R"("test-type":"tcp-connect")",
        R"("schedule":{"enable":true,"seconds":3600,"start-time":"2026-06-01 08:00:00"})",  // schedule of a test
        R"("losses":{"high-value":10})",            // threshold criterion of a test
        R"("outbounds":{"modem 1":{},"gigabitethernet 1/0/1":{"weight":3}})",  // WAN rule outbounds on a port and a modem
        R"("target 2":{"target":"198.51.100.54"})",  // WAN target
        R"("probes6":{"targets":{"target 1":{"enable":true,"resp-time":4,"target":"2001:db8::53"}}})",  // IPv6 WAN target list
        R"("success-count":2,"target-list":"probes")",  // WAN settings of a port
        R"("nexthop":"2001:db8::fe","target-list":"probes6")",  // IPv6 WAN settings of a port
        R"("neighbor":"gigabitethernet 1/0/4")",    // WAN bypass of a port
        R"({"enable":true,"tunnel":true})",         // WAN settings of a modem
        R"("track-id":5)",                           // a port shut down by the track
        R"("ip-source":{"type":1,"value":"192.0.2.1"})",  // failover of the global VRF
        R"("multicast-address":"239.1.1.1")",        // its multicast channel
        R"("del-option":true)",                      // crypto synchronisation
        R"("cluster-interface":"bridge 3")",         // cluster interface
        R"("2":{"id":"2","mac-address":"02:00:00:00:00:02"})",  // second cluster unit
        R"("ldp-enable":true)",                      // LDP on an interface
        R"("transport-address":"10.5.0.1")",         // LDP IPv4 address family
        R"("PE2":{)",                                // LDP neighbour
        R"("gold":{)",                               // pseudowire class
        R"("vpls OFFICE pw 10.0.0.2 100":{)",        // pseudowire
        R"("vpls OFFICE":{)",                        // VPLS instance
        R"("l2proto-forward":"stp lldp")",           // its forwarded protocols
        R"("bgp BRANCH":{)",                         // VPLS autodiscovery
        R"("1.2.3.4:5":{})",                         // its export route target
        R"("ipv4 10 gigabitethernet 1/0/5.10":{)",   // IPv4 VRRP group on a sub-interface
        R"("track-vrrp-change":"decrement")",        // its tracking settings
        R"("10.10.0.253/24":{})",                    // its secondary virtual address
        R"("u1":{"priority":120})",                  // its priority on unit 1
        R"("ipv6 20 gigabitethernet 1/0/5.10":{)",   // IPv6 VRRP group
        R"("primary-virtual-ip":{"address":"fe80::20","prefix_len":64})",  // its link-local primary address
        R"("inherit-vrid":10)",                      // a group inheriting another's state
        R"("destination_address":"not 192.0.2.0/24")",  // firewall rule match on a prefix
        R"("application":"social")",                 // firewall rule match on an application group
        R"("scheduler":"office-hours")",             // firewall rule on a schedule
        R"("sip-port":"sip")",                       // firewall ALG tracking
        R"("excludes":{"lan":{}})",                  // spoofing exclude of the IPv4 screen
        R"("excludes":{"lan6":{}})",                 // spoofing exclude of the IPv6 screen
        R"("nat-source-log":true)",                  // firewall NAT logging
        R"("u0 bgp 65000 vrf customers":{)",         // BGP instance in a VRF
        R"("group-name":"BASE")",                    // peer group naming its parent group
        R"("group-name":"CORE","afs":{"ipv4-unicast":{"out-pl":"PL-IN"}})",  // grouped neighbour with its own family
        R"("as-ranges":{"64990-64999":{}})",         // listen range with AS ranges
        R"("network 10.5.0.0/24":{"route-map":"RM-OUT"})",  // originated network
        R"("10.5.0.0/16":{"enable":true,"summary-only":true})",  // aggregate address
        R"("trust":"cos-dscp")",                     // QoS root
        R"("dscp-map 46":{"mutation":40,"queue":7})",  // DSCP map
        R"("cos-map 5":{"queue":8})",                // CoS map
        R"("bandwidth 1":{"weight":4})",             // queue weight
        R"("acls":{"pbr-web":{}})",                  // class-map access-group match
        R"("urls":{"blocked":{}})",                  // class-map URL match
        R"("mpls experimental topmost 5":{})",       // class-map MPLS EXP match
        R"("match-protocol-nhrp":true)",             // class-map NHRP match
        R"("exceed-action":"set-cos")",              // policy-map policer
        R"("probability":10)",                       // class RED parameters
        R"("mode":"level")",                         // class priority
        R"("service-policy":"child")",               // nested policy
        R"("gred 2":{"avpkt":1000,"burst":10,"limit":6000,"max":5000,"min":3000,"mode":"precedence","precedence":5})",  // GRED queue
        R"("policy-input":"parent")",                // input policy of a port
        R"("rate_limit":{"bandwidth":10000,"burst":940})",  // rate limit of a sub-interface
        R"("queue 1":{"bandwidth":5000,"burst":64})",  // interface queue
        R"("dynamic-policy-direction":"downstream")",  // dynamic policy
        R"("pubkeys":{"admin-laptop.pub":{)",        // local user with a public key
        R"("enable 15":{"hash":"$6$)",               // enable password
        R"("10.20.0.1 mgmt":{)",                     // RADIUS server in a VRF
        R"("10.20.0.2 customers":{)",                // TACACS+ server in another VRF
        R"("ldap.example.com mgmt":{"port":389,"priority":2})",  // LDAP server named by its host name
        R"("methods":["ldap","local"])",             // login list naming LDAP
        R"("sh":{"command":"show","mode":"exec")",   // command alias
        R"("exec show running-config":{"permission":15})",  // command privilege
        R"("login-list":"remote")",                  // a line naming a method list
        R"("ssh":{"ban-duration":300)",              // authentication guard service
        R"("link-trap-mode":"cisco")",               // SNMP agent away from its defaults
        R"("sys-location":"rack 4, hall B")",        // its location text
        R"("1.3.6.1.4.1":{"included":false})",      // an OID excluded from an SNMP view
        R"("usage":"root-ca")",                      // trustpoint
        R"("ou":"net")",                             // its subject name
        R"("ipv4 192.0.2.1":{})",                    // its alternative name
        R"("selfsigned":{"lifetime":730})",          // its self-signed enrollment
        R"("ca-fingerprint":"0a1b2c3d")",            // SCEP enrollment
        R"("trustpoint-name":"root")",               // PKI server
        R"("storage-path":"usb://ips")",             // IPS settings
        R"("rules-feed":{)",                         // IPS user rule server
        R"("protect-network":"lan")",                // IPS policy
        R"("proofpoint":{"categories":{)",           // IPS vendor with its categories
        R"("recommended":true)",                     // vendor category
        R"("web 1000001 0":{)",                      // IPS user rule
        R"("http-uri":true)",                        // its HTTP keyword
        R"("object-group-network-destination-port":"web")",  // its network with a port group
        R"("policy-object-group-destination-address":"protect")",  // a policy group
        R"("threshold-second":60)",                  // threshold keywords
        R"("web 1000003 1":{)",                      // advanced rule
        R"("office 10":{)",                          // antispam rule
        R"("mark-type":"header")",                   // antispam profile
        R"("relay":{)",                              // mail server
        R"("tls-dh":"dh2048.pem")",                  // its TLS files
        R"("lab":{)",                                // mail-server domain
        R"("fast-start-tx-interval":2)",             // LLDP-MED
        R"("cameras":{"application":"streaming-video",)",  // LLDP network policy
        R"("policies":{"phones":{},"cameras":{}})",  // LLDP policies of a port
    };
    const std::string compact = unformatted(saved);
    for (const char *m : marks) EXPECT_NE(compact.find(m), std::string::npos) << m;

    zex::test::reset_root(candidate());
    ASSERT_EQ(load_text(saved), 0) << captured();
    EXPECT_EQ(check(), 0) << err_.text;
    EXPECT_EQ(save_candidate("again.json"), saved);

    // Made the running configuration, nothing is left to apply and the
    // running configuration saves the same text.
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    int need = -1;
    ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);
    const std::string path = file("running.json");
    ASSERT_EQ(ZEXconfig_save(cfgs(), path.c_str(), ZEXCONFIG_RUNNING, nullptr, 1, 0), 0);
    EXPECT_EQ(read_file(path), saved);
}

// The node types of a loaded configuration, walked through the descriptors
// as a save walks them: the child records of every node and its lists'
// elements in use. A node counts as of its header's type and of the type
// whose descriptor describes it: some records share one header type while
// each has a descriptor of its own (the redistribution protocol nodes).
// Beside the walk goes the saved tree of the same configuration, which
// holds an attribute only where it differs from its default: a type is set
// once some node of it has an attribute there.
struct TypeCensus {
    std::set<uint32_t> present, set;

    void node(const void *n, const ZEXobject_ref_t *ref, const cJSON *saved) {
        ZEXobject_header_t h;
        memcpy(&h, n, sizeof h);
        const ZEXobject_type_record_t *t = ZEXobject_type_record_by_ref(ref);
        present.insert(h.type);
        if (t) present.insert(t->id);
        for (uint32_t i = 0; i < ref->attr_cnt && saved; ++i) {
            const char *key = ref->attr[i].key;
            if (!key || !cJSON_GetObjectItemCaseSensitive(saved, key)) continue;
            set.insert(h.type);
            if (t) set.insert(t->id);
            break;
        }
        const bool list = ref->kind >= ZEXobject_kind_list;
        const bool plist = ref->kind == ZEXobject_kind_plist || ref->kind == ZEXobject_kind_plist_nosearch;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &c = ref->obj[i];
            if (!c.ref) continue;
            const char *p = static_cast<const char *>(n) + c.offset;
            if (plist) memcpy(&p, p, sizeof p);
            if (!p) continue;
            const cJSON *below = nullptr;
            if (list) {
                ZEXobject_header_t e;
                memcpy(&e, p, sizeof e);
                if (!(e.obj_flags & ZEXobject_flag_active)) continue;
                const char *name = c.name_get ? c.name_get(p) : nullptr;
                below = name ? cJSON_GetObjectItemCaseSensitive(saved, name) : nullptr;
            } else if (c.key) {
                below = cJSON_GetObjectItemCaseSensitive(saved, c.key);
            }
            node(p, c.ref, below);
        }
    }
};

// The full configuration holds every node type that the registry builds,
// and sets each one that has settings away from its defaults somewhere: a
// type missing from the file, or only ever at its defaults, is one whose
// load, validation, copy and save nothing here exercises.
TEST_F(RoundTripTest, FullConfigurationHoldsEveryBuiltNodeType) {
    // Types whose settings cannot leave their defaults beside the rest of the
    // file: the DHCPv6 relay's only setting enables it, which the DHCPv6
    // server that the file enables refuses.
    const std::set<std::string> kept_at_defaults = {"dhcp6_relay"};
    ASSERT_EQ(load_file(ZEX_ROUNDTRIP_FIXTURE), 0) << err_.text << captured();
    const void *root = candidate();
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(root);
    ASSERT_NE(ref, nullptr);
    std::unique_ptr<cJSON, void (*)(cJSON *)> saved(cJSON_CreateObject(), cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, saved.get(), 0), 0) << captured();
    TypeCensus census;
    census.node(root, ref, saved.get());
    // The types that some node can hold: a type that none holds is reached
    // only through the registry, so no file can carry it.
    std::set<uint32_t> holdable;
    std::set<const ZEXobject_ref_t *> seen;
    const auto reach = [&](auto &&self, const ZEXobject_ref_t *r) -> void {
        if (!r || !seen.insert(r).second) return;
        if (const ZEXobject_type_record_t *t = ZEXobject_type_record_by_ref(r)) holdable.insert(t->id);
        for (uint32_t i = 0; i < r->obj_cnt; ++i) self(self, r->obj[i].ref);
    };
    reach(reach, ref);

    std::string missing, at_defaults;
    size_t built = 0;
    for (uint32_t id = 0; id < ZEXCONFIG_TYPE_COUNT; ++id) {
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(id);
        if (!t || t->size == 0 || !holdable.count(id)) continue;
        ++built;
        if (!census.present.count(id)) {
            missing += std::string(" ") + t->short_name;
            continue;
        }
        const ZEXobject_ref_t *r = t->reflection_init ? t->reflection_init() : nullptr;
        bool settable = false;
        for (uint32_t i = 0; r && i < r->attr_cnt; ++i) settable = settable || r->attr[i].key;
        if (settable && !census.set.count(id) && !kept_at_defaults.count(t->short_name))
            at_defaults += std::string(" ") + t->short_name;
    }
    EXPECT_GT(built, 1u);
    EXPECT_EQ(missing, "") << "node types missing from the full configuration";
    EXPECT_EQ(at_defaults, "") << "node types only at their defaults in the full configuration";
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

// The bytes the process holds from the allocator now.
size_t allocated_bytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A router process loads, validates and commits for as long as it runs.
// The leak scanner of the sanitizer build cannot follow pointers at the odd
// offsets of packed records, so the memory held is measured instead: once
// the first cycles have grown what is kept between them (descriptors,
// indexes and their tables), more cycles of load, validation, the copies
// between the roots and the resets may still grow a kept table once (by its
// rounding), but the last sixteen hold little more: an element lost per
// cycle is well above what they allow.
TEST_F(RoundTripTest, CommitCyclesHoldNoMoreMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer counts the bytes allocated and freed over the process's
    // life in 32-bit totals: after the gigabytes that the other tests of this
    // binary go through they wrap, and what is held then reads as 1 byte. The
    // cycles run in a process of their own, this test alone.
    static constexpr char kAlone[] = "ZEX_COMMIT_CYCLES_ALONE";
    if (!getenv(kAlone)) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv(kAlone, "1", 1);
            // The one test, whichever share of the binary this is.
            unsetenv("GTEST_TOTAL_SHARDS");
            unsetenv("GTEST_SHARD_INDEX");
            execl("/proc/self/exe", "test_roundtrip", "--gtest_filter=RoundTripTest.CommitCyclesHoldNoMoreMemory",
                  "--gtest_brief=1", static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cycles run alone ended with status " << status;
        return;
    }
#endif
    auto cycle = [&] {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_file(ZEX_ROUNDTRIP_FIXTURE), 0) << err_.text << captured();
        ASSERT_EQ(check(), 0) << err_.text;
        ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
        ASSERT_EQ(ZEXconfig_copy_running_to_temp(cfgs()), 0);
        ASSERT_EQ(ZEXconfig_copy_temp_to_candidate(cfgs()), 0);
        ASSERT_EQ(ZEXconfig_copy_default_to_running(cfgs()), 0);
        ASSERT_EQ(ZEXconfig_copy_default_to_temp(cfgs()), 0);
        ZEXlog_capture_clear();
    };
    for (int i = 0; i < 6; ++i) cycle();
    const size_t settled = allocated_bytes();
    for (int i = 0; i < 8; ++i) cycle();
    const size_t later = allocated_bytes();
    EXPECT_LE(later, settled + 4096) << "more than a kept table's growth";
    for (int i = 0; i < 16; ++i) cycle();
    // A build under a full machine was seen to hold up to about 60 bytes more
    // per cycle, which a quiet run does not: allowed while its cause is open,
    // far below a lost element per cycle.
    EXPECT_LE(allocated_bytes(), later + 4096) << "memory held grows with every cycle";
}

// A file loaded over the configuration it holds finds every element again
// and changes nothing: the whole configuration, and lists whose create takes
// the first free slot while their search is by name order, given out of
// that order.
TEST_F(RoundTripTest, LoadingTheSameFileAgainChangesNothing) {
    const std::string full = read_file(ZEX_ROUNDTRIP_FIXTURE);
    const std::string texts[] = {
        full,
        "{" + kVersion + R"(,"dns":{"ip-hosts":{"printer 192.0.2.20":{},"nas 192.0.2.30":{},"cam 192.0.2.40":{}}}})",
        "{" + kVersion + R"(,"access":{"commands":{"exec show running-config":{"permission":15},"config hostname":{"permission":10}}}})",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text.substr(0, 200));
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text(text), 0) << captured();
        ASSERT_EQ(check(), 0) << err_.text;
        const std::string once = save_candidate("once.json");
        ASSERT_EQ(load_text(text), 0) << captured();
        EXPECT_EQ(check(), 0) << err_.text;
        EXPECT_EQ(save_candidate("twice.json"), once);
    }
}

// A bridge with an address: the address's rules ask the bridge, which a
// saved file lists after the IP interfaces.
TEST_F(RoundTripTest, BridgeAddressLoadsFromTheFileOrder) {
    const std::string in = "{" + kVersion +
                           R"(,"ip-interfaces":{"ifaces":{"bridge 2":{"static-addrs":{"10.20.0.1/24":{"secondary":false}}}}},)"
                           R"("bridges":{"bridge 2":{"enable":true,"vrf-instance":"blue"}},"vrfs":{"blue":{}}})";
    ASSERT_EQ(load_text(in), 0) << captured();
    round_trip();
    EXPECT_NE(unformatted(save_candidate("last.json")).find(R"("10.20.0.1/24":{})"),
              std::string::npos);
}

// A switch port's MAC-group binding names a MAC object group, which the
// saved file lists after the interfaces.
TEST_F(RoundTripTest, MacGroupBindingLoadsFromTheFileOrder) {
    const std::string in =
        "{" + kVersion +
        R"(,"interfaces":{"ports":{"gigabitethernet 1/0/4":{"port-mode":"switchport","switchport":{"mac-groups":{"phones":{"vlan":1}}}}}},)"
        R"("object-group":{"macs":{"phones":{"addresses":{"00:11:22:33:44:55 ff:ff:ff:00:00:00":{}}}}}})";
    ASSERT_EQ(load_text(in), 0) << captured();
    round_trip();
    EXPECT_NE(unformatted(save_candidate("last.json")).find(R"("mac-groups":{"phones":{)"), std::string::npos);
}

// The bridge's rules still refuse at load what they refused before: an
// address on a bridge that holds a physical port, in whatever order the
// file lists the nodes.
TEST_F(RoundTripTest, BridgeAddressRulesStillRefuse) {
    const std::string in = "{" + kVersion +
                           R"(,"ip-interfaces":{"ifaces":{"bridge 3":{"static-addrs":{"10.30.0.1/24":{"secondary":false}}}}},)"
                           R"("interfaces":{"ports":{"gigabitethernet 1/0/10":{"port-mode":"switchport","bridge-group":3}}},)"
                           R"("bridges":{"bridge 3":{"enable":true}}})";
    EXPECT_EQ(load_text(in), -1);
    EXPECT_NE(captured().find("bridge contain physical port"), std::string::npos) << captured();
}

// A VRF without a name validates as nothing and cannot be saved: the load
// refuses it with the path of the element.
TEST_F(RoundTripTest, VrfWithoutNameIsRefusedAtLoad) {
    EXPECT_EQ(load_text("{" + kVersion + R"(,"vrfs":{"":{"description":"nameless"}}})"), -1);
    EXPECT_NE(captured().find(R"(vrfs[""]: bad element name)"), std::string::npos) << captured();
    EXPECT_EQ(check(), 0) << err_.text;
    EXPECT_EQ(save_candidate("saved.json").find("nameless"), std::string::npos);
}

// An element that a member renames to the name of another element of its
// list (an e-mail entry whose text is another entry's) would be saved twice
// under one key: the load refuses it with the element's path.
TEST_F(RoundTripTest, ElementRenamedOntoAnotherIsRefusedAtLoad) {
    const std::string in = "{" + kVersion +
                           R"(,"object-group":{"emails":{"spammers":{"entries":{"bulk@example.com":{},)"
                           R"("other":{"email":"bulk@example.com"}}}}}})";
    EXPECT_EQ(load_text(in), -1);
    EXPECT_NE(captured().find(R"(emails["spammers"].entries["other"]: element renamed to the name of another)"),
              std::string::npos)
        << captured();
}

// A second file loaded over a first reaches states that no single file
// loads: a VLAN or a sub-interface that holds the VID that a port or
// port-channel keeps as its internal-usage VLAN (the VLAN and sub-interface
// creation refuse such a VID, and a saved file lists the ports first). The
// validation refuses these states; with a free VID the merge round-trips.
// So does a DHCP pool whose network a second file moves away from the
// address ranges that the first made inside it.
TEST_F(RoundTripTest, MergedInternalUsageVlanConflictsAreRefused) {
    const std::string vlan = R"("vlans":{"vlan 100":{}})";
    const std::string sub = R"("interfaces":{"subs":{"gigabitethernet 1/0/3.100":{}}})";
    const std::string trunk =
        R"("interfaces":{"ports":{"gigabitethernet 1/0/12":{"port-mode":"switchport","channel_group":2}},)"
        R"("trunks":{"port-channel 2":{}}})";
    const struct {
        std::string first, second;
        const char *refusal;  // null: the merge validates
    } cases[] = {
        {vlan, R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":100}}})",
         "check 'internal-usage-vlan': VLAN with such vid already exists"},
        {sub, R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":100}}})",
         "check 'internal-usage-vlan': subinterface with such vid already exists"},
        {vlan + "," + trunk, R"("interfaces":{"trunks":{"port-channel 2":{"internal_usage_vlan":100}}})",
         "check 'internal-usage-vlan': VLAN with such vid already exists"},
        {vlan, R"("interfaces":{"ports":{"gigabitethernet 1/0/1":{"internal_usage_vlan":101}}})", nullptr},
        // A pool's network moved away from the entries made inside it.
        {R"("dhcp-server":{"pools":{"lan":{"network":{"address":"192.0.2.0","prefix_len":24},)"
         R"("address-ranges":{"192.0.2.100-192.0.2.150":{}}}}})",
         R"("dhcp-server":{"pools":{"lan":{"network":{"address":"10.0.0.0","prefix_len":16}}}})",
         "check pool 'lan': address range 192.0.2.100-192.0.2.150 does not belong to network 10.0.0.0/16"},
        {R"("dhcp6-server":{"pools":{"v6":{"network":{"address":"2001:db8::","prefix_len":64},)"
         R"("address-ranges":{"2001:db8::100-2001:db8::1ff":{}}}}})",
         R"("dhcp6-server":{"pools":{"v6":{"network":{"address":"2001:db8:1::","prefix_len":64}}}})",
         "check pool 'v6': address range 2001:db8::100-2001:db8::1ff does not belong to network 2001:db8:1::/64"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_text("{" + kVersion + "," + c.first + "}"), 0) << captured();
        ASSERT_EQ(load_text("{" + kVersion + "," + c.second + "}"), 0) << captured();
        if (c.refusal) {
            EXPECT_EQ(check(), -1);
            EXPECT_STREQ(err_.text, c.refusal);
        } else {
            round_trip();
        }
    }
}

// A key whose number lies outside its field's range names no element: the
// load refuses it with the path of the element, where it once took another
// number (the largest one, or the number modulo the field) and saved a key
// other than the one it read.
TEST_F(RoundTripTest, KeyNumbersOutOfRangeAreRefusedAtLoad) {
    const struct {
        const char *body;
        const char *reason;
    } cases[] = {
        {R"("sla":{"tests":{"99999999999":{}}})", R"(sla.tests["99999999999"]: bad element name)"},
        {R"("tunnels":{"wireguards":{"wireguard 2":{"peers":{"65537":{}}}}})",
         R"(peers["65537"]: element cannot be created)"},
        {R"("security":{"zones":{"lan":{},"wan":{}},"zone-pairs":{"lan wan":{}},"zone-pair-rules":{"lan wan 2147483648":{}}})",
         R"(zone-pair-rules["lan wan 2147483648"]: element cannot be created)"},
        {R"("dhcp-server":{"pools":{"lan":{"options":{"300":{}}}}})", R"(options["300"]: element cannot be created)"},
        {R"("dhcp6-server":{"pools":{"v6":{"options":{"279":{}}}}})", R"(options["279"]: element cannot be created)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        zex::test::reset_root(candidate());
        ZEXlog_capture_clear();
        EXPECT_EQ(load_text("{" + kVersion + "," + c.body + "}"), -1);
        EXPECT_NE(captured().find(c.reason), std::string::npos) << captured();
    }
    // The largest numbers that fit still load.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load_text("{" + kVersion + R"(,"sla":{"tests":{"2147483647":{}}},"dhcp-server":{"pools":{"lan":{"options":{"255":{}}}}}})"), 0)
        << captured();
}

}  // namespace
