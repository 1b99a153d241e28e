// The listening-port conflict check: one fixture per kind of conflict.
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/root.h"

namespace {

// A service node as the check sees it: its type names it.
struct Service {
    // A check is given only the address of a Service and reads the type and the name through it,
    // so the header has to come first and the name right behind it. ServiceNamesAndVrfRule depends
    // on this layout when it gets 'office' back from such an address.
    ZEXobject_header_t hdr{};
    char name[32] = {};
    // The type alone selects the service wording in a refusal. The name matters only for kinds
    // that print it, and snprintf cuts it to 31 characters.
    explicit Service(uint32_t type, const char *n = "") {
        hdr.type = type;
        snprintf(name, sizeof name, "%s", n);
    }
};

// Tests work at one of two levels. Those that call add() put hand-made entries into list_ and see
// the conflict rule alone; those that call ZEXconfig_check_ports() let it gather the services from
// the candidate and do not touch list_. Both report through err_.
class ListeningPortsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // The text has to start empty, because several tests compare it with "" to show that an
        // accepted check wrote nothing.
        ZEXobject_error_description_clear(&err_);
        ASSERT_EQ(ZEXconfig_check_ports_list_create(&list_), 0);
    }
    void TearDown() override { ZEXconfig_check_ports_list_free(&list_); }
    // Registers one listening range and returns the verdict of the list: 0 when it was accepted,
    // -1 when it was refused. A last of 0 means a single port, so add(ssh_, nullptr, 6, 22)
    // registers 22-22. A null vrf is the global VRF. The Service should outlive the later calls of
    // a test, since a refusal also names the service that was registered earlier.
    int add(const Service &s, const char *vrf, uint32_t protocol, uint32_t first, uint32_t last = 0,
            uint32_t version = 1) {
        ZEXconfig_check_ports_entry_t e{};
        e.object = &s;
        e.vrf = vrf;
        e.protocol = protocol;
        e.version = version;
        EXPECT_EQ(network_ip_port_range_create(first, last ? last : first, &e.range), 0);
        return ZEXconfig_check_ports_add_entry(&list_, &e, &err_);
    }
    // The SLA responder of an IP interface of the candidate.
    ZEXconfig_ip_iface_sla_responder_t &responder(const char *name) {
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(name);
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        EXPECT_GE(i, 0) << name;
        // The reference points into the candidate itself, so writing through it changes what the
        // next check sees. For an unknown name the expectation above records the failure and
        // element 0 stands in for the index -1; the candidate must therefore hold at least one
        // interface, which means parsing before calling this.
        return candidate()->ip_interfaces.ifaces.element[i < 0 ? 0 : i]->sla_responder;
    }
    ZEXconfig_check_ports_list_t list_{};
    ZEXobject_error_description err_{};
    Service ssh_{ZEXconfig_type__remote_connect_ssh_server}, telnet_{ZEXconfig_type__remote_connect_telnet_server};
};

// One object registered again on its own port gets the 'intersect' wording, with the VRF in
// quotes. Responders of two different interfaces get the two-service wording instead, as
// SlaRespondersMeetInTheirInterfacesVrf shows.
TEST_F(ListeningPortsTest, SameServiceTwice) {
    Service sla(ZEXconfig_type__ip_iface_sla_responder);
    ASSERT_EQ(add(sla, nullptr, 17, 5000), 0);
    EXPECT_EQ(add(sla, nullptr, 17, 5000), -1);
    EXPECT_STREQ(err_.text, "check: 'SLA responder' listening ports are intersect");
    ASSERT_EQ(add(sla, "blue", 17, 6000), 0);
    EXPECT_EQ(add(sla, "blue", 17, 6000), -1);
    EXPECT_STREQ(err_.text, "check: 'SLA responder' listening ports are intersect in VRF 'blue'");
    // Four calls, two of them refused: a refused entry is not counted in the list.
    EXPECT_EQ(list_.count, 2u);
}

TEST_F(ListeningPortsTest, TwoServicesInTheGlobalVrf) {
    ASSERT_EQ(add(ssh_, nullptr, 6, 22), 0);
    EXPECT_EQ(add(telnet_, nullptr, 6, 22), -1);
    // The service being added is named first and the one already in the list second.
    EXPECT_STREQ(err_.text, "check: 'TELNET server' (port 22) and 'SSH server' (port 22) use the same listening ports");
    // The end pointer is left on the terminating zero of the message.
    EXPECT_EQ(err_.end, err_.text + strlen(err_.text));
}

TEST_F(ListeningPortsTest, TwoServicesInOneVrfWithARange) {
    Service bras(ZEXconfig_type__bras_global_bras, "blue"), zabbix(ZEXconfig_type__zabbix_agent, "blue");
    // The single port 8085 falls inside 8080-8095, and overlap is enough for a refusal; the ranges
    // need not be equal. The wording follows the size of each range: 'port' for one, 'ports' with
    // both bounds for more.
    ASSERT_EQ(add(bras, "blue", 6, 8080, 8095), 0);
    EXPECT_EQ(add(zabbix, "blue", 6, 8085), -1);
    EXPECT_STREQ(err_.text,
                 "check: 'zabbix-agent' (port 8085) and 'BRAS proxy' (ports 8080-8095) use the same listening ports in VRF blue");
}

TEST_F(ListeningPortsTest, NoConflictAcrossVrfsProtocolsOrVersions) {
    Service zabbix(ZEXconfig_type__zabbix_agent);
    // The base entry: each add below differs from it in exactly one of VRF, protocol, IP version
    // or port, and that one difference is enough for both to stand.
    ASSERT_EQ(add(ssh_, nullptr, 6, 22), 0);
    EXPECT_EQ(add(zabbix, "", 6, 22), 0);          // a stored, empty VRF name is not the global VRF
    EXPECT_EQ(add(telnet_, "blue", 6, 22), 0);
    EXPECT_EQ(add(telnet_, nullptr, 17, 22), 0);
    EXPECT_EQ(add(telnet_, nullptr, 6, 22, 0, 2), 0);
    EXPECT_EQ(add(telnet_, nullptr, 6, 23), 0);
    EXPECT_STREQ(err_.text, "");
    EXPECT_EQ(list_.count, 6u);
}

TEST_F(ListeningPortsTest, ListGrowsAndUnnamedServicesFail) {
    Service dns(ZEXconfig_type__dns);
    // Neighbouring ports of one object do not overlap, so all 600 are accepted and the list has to
    // grow to hold them.
    for (uint32_t p = 1; p <= 600; ++p) ASSERT_EQ(add(dns, nullptr, 17, p), 0) << p;
    EXPECT_GE(list_.capacity, 1024u);
    Service unknown(ZEXconfig_type__vrf);
    // Port 5 was taken in the loop above, so this entry overlaps. The call returns -1 but the text
    // stays empty, so a caller has to go by the return value and not by the message.
    EXPECT_EQ(add(unknown, nullptr, 17, 5), -1);
    EXPECT_STREQ(err_.text, "");
}

TEST_F(ListeningPortsTest, ServiceNamesAndVrfRule) {
    Service ovpn(ZEXconfig_type__openvpn_server, "office");
    // The string is allocated for the caller, who has to free it.
    char *n = ZEXconfig_check_ports_stringize_object(&ovpn);
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n, "OpenVPN 'office'");
    free(n);
    // This helper is what turns an empty VRF name into the global VRF. Adding an entry does not do
    // so by itself: NoConflictAcrossVrfsProtocolsOrVersions registers "" beside the global VRF on
    // the same port.
    EXPECT_EQ(ZEXconfig_check_ports_vrf_or_global(""), nullptr);
    EXPECT_STREQ(ZEXconfig_check_ports_vrf_or_global("blue"), "blue");
}

TEST_F(ListeningPortsTest, CandidateWithVrfs) {
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0);
    for (const char *name : {"blue", "red"}) {
        // The result is an index into vrfs.element, negative on failure, so it is checked before
        // it is used to set the name.
        const int i = ZEXconfig_vrfs_create(&candidate()->vrfs, name, candidate(), &err_);
        ASSERT_GE(i, 0);
        ZEXconfig_vrf_name_set(&candidate()->vrfs.element[i], name);
    }
    // SNMP registers UDP 161 in every VRF in use, one VRF apart from the other.
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0);
    EXPECT_STREQ(err_.text, "");
    EXPECT_EQ(ZEXconfig_check_ports(nullptr, &err_), -1);
}

// The SLA responders of the IP interfaces meet in their interface's VRF.
TEST_F(ListeningPortsTest, SlaRespondersMeetInTheirInterfacesVrf) {
    const char *text = R"({"vrfs":{"blue":{}},"interfaces":{"ports":{
        "gigabitethernet 1/0/1":{"port-mode":"routerport","vrf-instance":"blue"},
        "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"},
        "gigabitethernet 1/0/3":{"port-mode":"routerport"}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    // Port 5000 is now used once in blue and once in the global VRF, which is accepted. Enabling
    // 1/0/2 further down puts a second responder into blue, and only then is the check refused.
    for (const char *n : {"gigabitethernet 1/0/1", "gigabitethernet 1/0/3"}) {
        responder(n).voral_enable = 1;
        responder(n).voral_port = 5000;
    }
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0) << err_.text;
    responder("gigabitethernet 1/0/2").voral_enable = 1;
    responder("gigabitethernet 1/0/2").voral_port = 5000;
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), -1);
    EXPECT_STREQ(err_.text, "check: 'SLA responder' (port 5000) and 'SLA responder' (port 5000) use the same listening ports in VRF blue");
}

// Each responder flag registers its own port and IP version, and only a
// flag of 1 counts: two responders of one VRF meet on the pairs below.
TEST_F(ListeningPortsTest, SlaResponderFlagsAndPorts) {
    const char *text = R"({"interfaces":{"ports":{
        "gigabitethernet 1/0/1":{"port-mode":"routerport"},
        "gigabitethernet 1/0/2":{"port-mode":"routerport"}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    enum Flag { kCisco, kVoral, kVoral6 };
    const auto set = [](ZEXconfig_ip_iface_sla_responder_t &r, Flag f, uint8_t on, uint32_t port) {
        // All three flags and ports are cleared first, so nothing set by an earlier case stays on.
        // The flag value is stored as given, which lets a case try 2 as well as 0 and 1.
        r.cisco_enable = r.voral_enable = r.voral_ipv6_enable = 0;
        r.cisco_port = r.voral_port = r.voral_ipv6_port = 0;
        if (f == kCisco) r.cisco_enable = on, r.cisco_port = port;
        if (f == kVoral) r.voral_enable = on, r.voral_port = port;
        if (f == kVoral6) r.voral_ipv6_enable = on, r.voral_ipv6_port = port;
    };
    struct Case {
        Flag a;
        uint8_t a_on;
        Flag b;
        uint8_t b_on;
        int rc;
    };
    // The first two kinds share an IP version and meet each other on port 5000, while kVoral6
    // meets only its own kind. In the pair {kCisco, 2, kCisco, 1} the flag of 2 registers nothing,
    // so one listener is left and the check accepts.
    const Case cases[] = {
        {kCisco, 1, kCisco, 1, -1},  {kVoral, 1, kCisco, 1, -1},  {kVoral6, 1, kVoral6, 1, -1},
        {kVoral6, 1, kVoral, 1, 0},  {kCisco, 1, kVoral6, 1, 0},  {kCisco, 2, kCisco, 1, 0},
        {kVoral, 1, kVoral, 2, 0},   {kVoral6, 0, kVoral6, 1, 0},
    };
    for (const Case &c : cases) {
        set(responder("gigabitethernet 1/0/1"), c.a, c.a_on, 5000);
        set(responder("gigabitethernet 1/0/2"), c.b, c.b_on, 5000);
        // Without this, the text of an earlier refusal could satisfy the comparison below.
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), c.rc) << c.a << "/" << int(c.a_on) << " " << c.b << "/" << int(c.b_on) << ": " << err_.text;
        if (c.rc) {
            EXPECT_STREQ(err_.text, "check: 'SLA responder' (port 5000) and 'SLA responder' (port 5000) use the same listening ports");
        }
    }
}

}  // namespace

namespace {

// The tunnels, firewall failovers and SLA responders as the candidate holds
// them, gathered from their own records: which of them meet, and in what
// order the refusal names them (the later service first).
TEST_F(ListeningPortsTest, BuiltServicesMeetOnTheirOwnPorts) {
    // Nearly every case sets this tunnel, on port 5000 in the global VRF, against one other
    // service.
    const std::string l2tp = R"("l2tps":{"l2tp 1":{"enable":true,"port":5000}})";
    struct Case {
        const char *what;
        std::string json;
        const char *refusal;  // "" accepts
    };
    // The refusals reveal the order of gathering. SNMP comes before the tunnels, so on port 161
    // the L2TP tunnel is the later one and is named first. L2TP in turn comes before WireGuard,
    // L2TPv3 and the firewall failover, so there it is named second.
    const Case cases[] = {
        {"L2TP and WireGuard tunnels", R"({"tunnels":{)" + l2tp + R"(,"wireguards":{"wireguard 1":{"enable":true,"port":5000}}}})",
         "check: 'tunnel Wireguard '1'' (port 5000) and 'L2TP '1'' (port 5000) use the same listening ports"},
        {"a WireGuard tunnel that is off", R"({"tunnels":{)" + l2tp + R"(,"wireguards":{"wireguard 1":{"port":5000}}}})", ""},
        {"a WireGuard tunnel in another VRF",
         R"({"vrfs":{"blue":{}},"tunnels":{)" + l2tp +
             R"(,"wireguards":{"wireguard 1":{"enable":true,"port":5000,"vrf-instance":"blue"}}}})",
         ""},
        {"L2TPv3 over UDP", R"({"tunnels":{)" + l2tp + R"(,"l2tpv3s":{"l2tpv3 1":{"enable":true,"protocol":"udp","local_port":5000}}}})",
         "check: 'L2TPv3 '1'' (port 5000) and 'L2TP '1'' (port 5000) use the same listening ports"},
        {"L2TPv3 over IP", R"({"tunnels":{)" + l2tp + R"(,"l2tpv3s":{"l2tpv3 1":{"enable":true,"protocol":"ip","local_port":5000}}}})",
         ""},
        {"a firewall failover after the tunnels",
         R"({"tunnels":{)" + l2tp + R"(},"security":{"firewall-failovers":{"":{"enable":true,"sync-type":"unicast","port":5000}}}})",
         "check: 'ip firewall failover' (port 5000) and 'L2TP '1'' (port 5000) use the same listening ports"},
        {"an enabled SNMP agent and a tunnel on UDP 161",
         R"({"snmp-server":{"enable":true},"tunnels":{"l2tps":{"l2tp 1":{"enable":true,"port":161}}}})",
         "check: 'L2TP '1'' (port 161) and 'SNMP server' (port 161) use the same listening ports"},
        {"an SNMP agent that is off", R"({"tunnels":{"l2tps":{"l2tp 1":{"enable":true,"port":161}}}})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an emptied candidate; a tunnel left over from the case before
        // could otherwise meet the new ones.
        zex::test::reset_root(candidate());
        ZEXobject_error_description_clear(&err_);
        ASSERT_EQ(ZEXconfig_parse(c.json.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
        // The expected code is derived from the text: an empty refusal means 0, any other means
        // -1.
        EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), c.refusal[0] ? -1 : 0);
        EXPECT_STREQ(err_.text, c.refusal);
    }
}

// The DAS servers of the DAS profile of each enabled subscriber-control
// instance listen on their UDP port in their VRF.
TEST_F(ListeningPortsTest, DasServersOfEnabledInstances) {
    // Both servers use port 5000, but coa is in the global VRF and other is in blue. Profile p
    // leads to coa and q to other, so the profile an instance picks decides whether it meets the
    // L2TP tunnel.
    const std::string access = R"("access":{"das-servers":{"coa":{"port":5000},"other":{"port":5000,"vrf-instance":"blue"}},)"
                               R"("das-profiles":{"p":{"servers":{"coa":{}}},"q":{"servers":{"other":{}}}}})";
    const std::string l2tp = R"("tunnels":{"l2tps":{"l2tp 1":{"enable":true,"port":5000}}})";
    const struct {
        const char *what, *bras, *refusal;
    } cases[] = {
        {"an enabled instance", R"({"1":{"enable":true,"das-profile":"p"}})",
         "check: 'L2TP '1'' (port 5000) and 'DAS 'coa'' (port 5000) use the same listening ports"},
        {"an instance that is off", R"({"1":{"das-profile":"p"}})", ""},
        {"a server in another VRF", R"({"blue":{"enable":true,"das-profile":"q"}})", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zex::test::reset_root(candidate());
        ZEXobject_error_description_clear(&err_);
        // Only the instances vary between cases. The VRF blue is declared each time because the
        // server other refers to it, and the last two braces close bras-global and the whole
        // object.
        const std::string json = R"({"vrfs":{"blue":{}},)" + access + "," + l2tp + R"(,"bras-global":{"brases":)" + c.bras + "}}";
        ASSERT_EQ(ZEXconfig_parse(json.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
        EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), c.refusal[0] ? -1 : 0);
        EXPECT_STREQ(err_.text, c.refusal);
    }
}

// BGP listens once per IP version over all its instances, on TCP 179, and
// only for an enabled instance with an enabled neighbour of that version.
TEST_F(ListeningPortsTest, BgpListensOncePerVersion) {
    // Three IPv4 neighbours are spread over two instances. If each neighbour or each instance
    // registered port 179 for itself, they would meet and the check would refuse. The one IPv6
    // neighbour adds a listener of the other version, which does not meet the IPv4 one.
    const char *text = R"({"routing":{"bgps":{
        "bgp 100":{"enable":true,"neighbors":{"10.0.0.1":{"enable":true},"10.0.0.2":{"enable":true}}},
        "bgp 200":{"enable":true,"neighbors":{"10.0.1.1":{"enable":true},"2001:db8::1":{"enable":true}}}}}})";
    ASSERT_EQ(ZEXconfig_parse(text, cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), 0) << err_.text;
    EXPECT_STREQ(err_.text, "");
}

}  // namespace
