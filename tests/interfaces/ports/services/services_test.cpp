// The port and port-channel rules that ask services of other areas: each use
// that a case names is a real element of its owner on the interface the case
// names (a NAT ruleset bound to it, a static or multipath static route, a VRRP
// group, a DHCP relay, a trap sink, a sub-interface, a WAN rule), so that
// every rule's refusal text and its place in the rule's order can be seen.
#include <cjson/cJSON.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixture/snmp_sinks.hpp"
#include "fixture/block.hpp"
#include "fixture/tracks.hpp"
#include "fixture/dhcp_relays.hpp"
#include "fixture/routes_via.hpp"
#include "fixture/vrrp_groups.hpp"
#include "switching/acls/acl_builder.hpp"
#include "zex_board.h"
#include "zexconfig_iface.h"
#include "zexconfig_text.h"
#include "zexconfig/interfaces_ports.h"
#include "fixture/wan_outbounds.hpp"
#include "zexconfig/sla_wan.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/nat.h"

namespace {

using zex::test::captured;

// The uses of a case: service -> name (text form 0) of the interface that a
// real element of the service uses; a service not named has none.
std::map<std::string, std::string> g_uses;
// The named interface of a service, or empty.
std::string user_of(const char *service) {
    const auto it = g_uses.find(service);
    return it == g_uses.end() ? std::string() : it->second;
}
// A real trap sink sends from the interface that g_uses names for "snmp", a
// real multipath static route goes through the one it names for "multipath"
// and real VRRP groups run on the ones it names for "vrrp" (IPv4) and
// "vrrp6" (IPv6).
void sync_uses() {
    const std::string snmp = user_of("snmp");
    zex::test::snmp_sink_sourced(&zex::test::block()->candidate, snmp.empty() ? nullptr : snmp.c_str());
    zex::test::set_multipath_via(user_of("multipath"));
    zex::test::set_vrrp_on(g_uses);
}

}  // namespace

namespace {

class PortServicesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        g_uses.clear();
        ZEXconfig_unit_supported_set(1);
        put_rulesets();
    }
    ZEXconfig_interfaces_t &ifs() { return candidate()->interfaces; }
    // Puts VLANs of the candidate's table in use until `free` entries are
    // left; -1 takes back the ones it put in use.
    std::vector<size_t> marked_vlans_;
    void leave_free_vlans(int free) {
        auto &table = candidate()->vlans.vlan;
        for (size_t i : marked_vlans_) table[i].hdr.obj_flags &= ~ZEXobject_flag_active;
        marked_vlans_.clear();
        if (free < 0) return;
        int now = ZEXconfig_vlans_free_count(&candidate()->vlans);
        for (size_t i = std::size(table); i-- > 0 && now > free;)
            if (!(table[i].hdr.obj_flags & ZEXobject_flag_active)) {
                table[i].hdr.obj_flags |= ZEXobject_flag_active;
                marked_vlans_.push_back(i);
                --now;
            }
        ASSERT_EQ(ZEXconfig_vlans_free_count(&candidate()->vlans), free);
    }
    // Destination ruleset "to-web" and source ruleset "masq", real NAT
    // rulesets in slot 0 of their lists, unbound until a case binds them.
    ZEXconfig_nat_destination_ruleset_t *dnat_ = nullptr;
    ZEXconfig_nat_source_ruleset_t *snat_ = nullptr;
    void put_rulesets() {
        ZEXobject_error_description e{};
        auto &nat = candidate()->nat;
        ASSERT_EQ(ZEXconfig_nat_destination_rulesets_create(&nat.destination.rulesets, "to-web", candidate(), &e), 0);
        ASSERT_EQ(ZEXconfig_nat_source_rulesets_create(&nat.source.rulesets, "masq", candidate(), &e), 0);
        dnat_ = nat.destination.rulesets.element[0];
        snat_ = nat.source.rulesets.element[0];
        ZEXconfig_nat_destination_ruleset_name_set(dnat_, "to-web");
        ZEXconfig_nat_source_ruleset_name_set(snat_, "masq");
    }
    // Binds the rulesets to the interfaces that "dnat" (or "nat-ruleset")
    // and "snat" name; the others stay unbound.
    void bind_nat() {
        const auto bind = [](ZEXconfig_nat_binding_t &b, const char *service) {
            ZEXconfig_iface_desc_init(&b.interface);
            b.ruleset_type = ZEXCONFIG_NAT_RULESET_NONE;
            const auto it = g_uses.find(service);
            if (it == g_uses.end()) return;
            ASSERT_EQ(ZEXconfig_iface_parse_desc_try(it->second.c_str(), &b.interface), 0) << it->second;
            b.ruleset_type = ZEXCONFIG_NAT_RULESET_INTERFACE;
        };
        bind(dnat_->from, g_uses.count("nat-ruleset") ? "nat-ruleset" : "dnat");
        bind(snat_->to, "snat");
    }
    ZEXconfig_routing_static_routes_t &routes() { return candidate()->routing.static_routes; }
    // A static route in use in a slot of the routing node's pointer list, leaving through the interface.
    std::vector<std::unique_ptr<ZEXconfig_routing_static_route_t>> route_records;
    void add_route(int slot, const char *iface, uint32_t unit = 0) {
        route_records.push_back(std::make_unique<ZEXconfig_routing_static_route_t>());
        ZEXconfig_routing_static_route_t *r = route_records.back().get();
        routes().routes[slot] = r;
        r->hdr.obj_flags |= ZEXobject_flag_active;
        r->unit = unit;
        r->nexthop.kind = ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE;
        r->nexthop.iface = desc(iface);
    }
    ZEXconfig_interfaces_port_t *port(int i) { return ifs().ports.ports[i]; }
    // A voice network policy "phones" that the port names among its LLDP policies.
    void name_voice_policy(ZEXconfig_interfaces_port_t *p) {
        ZEXobject_error_description e{};
        ZEXconfig_network_policies_t &policies = candidate()->lldp.network_policies;
        ASSERT_EQ(ZEXconfig_network_policies_create(&policies, "phones", candidate(), &e), 0) << e.text;
        ASSERT_EQ(ZEXconfig_network_policy_name_set(&policies.element[0], "phones"), 0);
        policies.element[0].application = ZEXCONFIG_NETWORK_POLICY_VOICE;
        auto *names = reinterpret_cast<ZEXconfig_interfaces_port_lldp_policies_t *>(p->lldp.policies);
        ASSERT_EQ(ZEXconfig_interfaces_port_lldp_policies_create(names, "phones", candidate(), &e), 0) << e.text;
        ASSERT_EQ(ZEXconfig_interfaces_port_lldp_policy_name_set(&names->element[0], "phones"), 0);
    }
    ZEXconfig_interfaces_trunk_t *trunk(const char *name) {
        ZEXobject_error_description err{};
        const int i = ZEXconfig_interfaces_trunks_create(&ifs().trunks, name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        return i >= 0 ? ifs().trunks.trunks[i] : nullptr;
    }
    int set(void *node, const char *key, const char *text, ZEXobject_error_description *err) {
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, err, nullptr);
    }
    static ZEXconfig_iface_desc_t desc(const char *name) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        return d;
    }
    // The services of a case, all reporting the same interface; "static-route"
    // also lays `routes` static routes through it into the routing node.
    // "sub" loads a real sub-interface of it.
    void use(std::initializer_list<const char *> services, const char *iface, int routes = 1) {
        g_uses.clear();
        drop_routes();
        drop_subs();
        for (const char *s : services) g_uses[s] = iface;
        sync_uses();
        bind_nat();
        zex::test::set_dhcp_relays(g_uses);  // real relays on the interface's IP interface
        zex::test::set_bras_nas(g_uses.count("bras") ? iface : "");
        if (g_uses.count("static-route"))
            for (int i = 0; i < routes; ++i) add_route(10 + 3 * i, iface, i);  // units 0 and 1: both on a unit-1 port
        if (g_uses.count("sub")) {
            // A sub-interface is created on a routed parent; the parent keeps its own mode.
            const ZEXconfig_iface_desc_t d = zex::test::desc_of(iface);
            void *parent = ZEXconfig_get_iface_by_desc(candidate(), &d);
            ASSERT_NE(parent, nullptr);
            const bool is_trunk = ZEXconfig_iface_desc_is_trunk(&d);
            auto set_mode = [&](uint32_t m) {
                if (is_trunk) static_cast<ZEXconfig_interfaces_trunk_t *>(parent)->port_mode = m;
                else static_cast<ZEXconfig_interfaces_port_t *>(parent)->port_mode = m;
            };
            const uint32_t own = is_trunk ? static_cast<ZEXconfig_interfaces_trunk_t *>(parent)->port_mode
                                          : static_cast<ZEXconfig_interfaces_port_t *>(parent)->port_mode;
            set_mode(ZEXconfig_port_mode_routerport);
            auto *as_port = is_trunk ? nullptr : static_cast<ZEXconfig_interfaces_port_t *>(parent);
            const uint32_t group = as_port ? as_port->channel_group : 0;
            if (as_port) as_port->channel_group = ZEXCONFIG_CHANNEL_GROUP_NONE;
            const std::string text = std::string(R"({"interfaces":{"subs":{")") + iface + R"(.10":{}}}})";
            std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
            ASSERT_NE(j, nullptr);
            const int loaded = ZEXobject_json_parse(candidate(), j.get(), candidate());
            set_mode(own);
            if (as_port) as_port->channel_group = group;
            ASSERT_EQ(loaded, 0) << text << "\n" << captured();
        }
    }
    void drop_subs() {
        ZEXobject_clear(&ifs().subs);
        ZEXconfig_init_interfaces_subs(&ifs().subs, &ifs());
    }
    void drop_routes() {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) routes().routes[i] = nullptr;
        route_records.clear();
    }
    void TearDown() override {
        drop_routes();
        BlockTest::TearDown();
    }
};

}  // namespace

TEST_F(PortServicesTest, ChannelGroupListsEveryLayerThreeUseInTableOrder) {
    ASSERT_NE(trunk("port-channel 2"), nullptr);
    ZEXconfig_interfaces_port_t *p = port(6);
    p->port_mode = 2;
    const std::string head = "check 'channel-group': interface using l3 attribute\n";
    struct Case {
        std::initializer_list<const char *> services;
        int routes;
        const char *zone, *vrf;
        const char *lines;  // after the header; empty: accepted
    };
    const Case cases[] = {
        {{}, 1, "", "", ""},
        {{"sub"}, 1, "", "", "\texist subinterface(s)\n"},
        {{"dnat"}, 1, "", "", "\tused in the destination nat ruleset 'to-web'\n"},
        {{"snat"}, 1, "", "", "\tused in the source nat ruleset masq\n"},
        {{"static-route"}, 2, "", "", "\tused in the static route(s)\n\tused in the static route(s)\n"},
        {{"multipath"}, 1, "", "", "\tused in the multipath static route(s)\n"},
        {{"multipath", "snat", "static-route", "dnat", "sub"}, 1, "lan", "blue",
         "\texist subinterface(s)\n\tused in the security zone 'lan'\n\tused in the destination nat ruleset 'to-web'\n"
         "\tused in the source nat ruleset masq\n\tused in the static route(s)\n\tused in the multipath static route(s)\n"
         "\tVRF must be same as in port-channel"},
    };
    for (const Case &c : cases) {
        use(c.services, "gigabitethernet 1/0/7", c.routes);
        snprintf(p->security_zone, sizeof p->security_zone, "%s", c.zone);
        snprintf(p->vrf, sizeof p->vrf, "%s", c.vrf);
        p->channel_group = 61;
        ZEXobject_error_description err{};
        EXPECT_EQ(set(p, "channel_group", "2", &err), c.lines[0] ? -1 : 0) << c.lines;
        EXPECT_EQ(err.text, c.lines[0] ? head + c.lines : "");
    }
    // Another port's uses do not count, nor a route of another unit through this port.
    use({"sub", "static-route"}, "gigabitethernet 1/0/8");
    add_route(40, "gigabitethernet 1/0/7", 2);
    p->security_zone[0] = p->vrf[0] = 0;
    p->channel_group = 61;
    ZEXobject_error_description err{};
    EXPECT_EQ(set(p, "channel_group", "2", &err), 0) << err.text;
}

TEST_F(PortServicesTest, SwitchportModeScanNamesTheServicesThatNeedRouting) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 4");
    ASSERT_NE(t, nullptr);
    struct Case {
        void *node;
        const char *iface;
        std::initializer_list<const char *> services;
        const char *lines;
    };
    const Case cases[] = {
        {port(5), "gigabitethernet 1/0/6", {"dhcp-relay"}, "\tconfigured DHCP relay\n"},
        {port(5), "gigabitethernet 1/0/6", {"vrrp"}, "\tused in VRRP\n"},
        {port(5), "gigabitethernet 1/0/6", {"vrrp6"}, "\tused in VRRP\n"},
        {port(5), "gigabitethernet 1/0/6", {"static-route"}, "\tused in the static route(s)\n"},
        {port(5), "gigabitethernet 1/0/6", {"multipath"}, "\tused in the multipath static route(s)\n"},
        {port(5), "gigabitethernet 1/0/6", {"sub"}, "\texist subinterface(s)\n"},
        {port(5), "gigabitethernet 1/0/6", {"dnat"}, "\tused in the destination nat ruleset 'to-web'\n"},
        {port(5), "gigabitethernet 1/0/6", {"snat"}, "\tused in the source nat ruleset 'masq'\n"},
        {port(5), "gigabitethernet 1/0/6", {"snat", "dnat", "sub", "multipath", "static-route", "vrrp", "dhcp-relay"},
         "\tconfigured DHCP relay\n\tused in VRRP\n\tused in the static route(s)\n\tused in the multipath static route(s)\n"
         "\texist subinterface(s)\n\tused in the destination nat ruleset 'to-web'\n\tused in the source nat ruleset 'masq'\n"},
        {t, "port-channel 4", {"sub", "vrrp"}, "\tused in VRRP\n\texist subinterface(s)\n"},
    };
    for (const Case &c : cases) {
        use(c.services, c.iface);
        ZEXobject_error_description err{};
        EXPECT_EQ(set(c.node, "port-mode", "switchport", &err), -1) << c.lines;
        EXPECT_EQ(err.text, std::string("check interface ") + c.iface + ": can not set 'switchport' mode on interface because:\n" + c.lines);
    }
    // With nothing in the way the port switches.
    use({}, "gigabitethernet 1/0/6");
    ZEXobject_error_description err{};
    EXPECT_EQ(set(port(5), "port-mode", "switchport", &err), 0) << err.text;
    EXPECT_EQ(port(5)->port_mode, 2u);
}

TEST_F(PortServicesTest, VrfChangeScanNamesServiceUsesInEachKindsOrder) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 3");
    ASSERT_NE(t, nullptr);
    const std::initializer_list<const char *> all = {"snmp", "multipath", "static-route", "snat", "dnat", "dhcp6-relay", "dhcp-relay", "vrrp"};
    const char *const tail =
        "\tused in the destination nat ruleset 'to-web'\n\tused in the source nat ruleset masq\n\tused in the static route(s)\n"
        "\tused in the multipath static route(s)\n\tused in snmp-server host(s)\n";
    ZEXobject_error_description err{};
    use(all, "gigabitethernet 1/0/4");
    EXPECT_EQ(ZEXconfig_check_interface_port_for_change_vrf_instance(candidate(), port(3), &err), -1);
    EXPECT_EQ(err.text, std::string("check interface gigabitethernet 1/0/4: can not change VRF instance on interface because:\n"
                                    "\tused in VRRP\n\tconfigured DHCP relay\n\tconfigured IPv6 DHCP relay\n") + tail);
    use(all, "port-channel 3");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interface_trunk_for_change_vrf_instance(candidate(), t, &err), -1);
    EXPECT_EQ(err.text, std::string("check interface port-channel 3: can not change VRF instance on interface because:\n"
                                    "\tused in VRRP\n\tconfigured DHCP relay\n\tconfigured IPv6 DHCP relay\n") + tail);
    // The port's services do not hold the port-channel back, and one service alone gives its own line.
    use({"snmp"}, "gigabitethernet 1/0/4");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interface_trunk_for_change_vrf_instance(candidate(), t, &err), 0) << err.text;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interface_port_for_change_vrf_instance(candidate(), port(3), &err), -1);
    EXPECT_EQ(err.text, std::string("check interface gigabitethernet 1/0/4: can not change VRF instance on interface because:\n"
                                    "\tused in snmp-server host(s)\n"));
    // An IPv6 group holds the port back as an IPv4 one does.
    use({"vrrp6"}, "gigabitethernet 1/0/4");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interface_port_for_change_vrf_instance(candidate(), port(3), &err), -1);
    EXPECT_EQ(err.text, std::string("check interface gigabitethernet 1/0/4: can not change VRF instance on interface because:\n"
                                    "\tused in VRRP\n"));
}

TEST_F(PortServicesTest, PortChannelResetRefusedByEachUserInOrder) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 6");
    ASSERT_NE(t, nullptr);
    reinterpret_cast<ZEXconfig_interfaces_wan_t *>(t->ipv6_wan)->enable = 1;
    // Each row: the users from this one on are all present; the first refuses.
    const struct {
        const char *service, *text;
    } users[] = {
        {"static-route", "interface 'port-channel 6' used in static route(s)"},
        {"ipv6-wan", "check ipv6_wan enable: you should disable outbound for interface po 6 in ipv6_wan load-balance rules"},
        {"wan-rule", "interface 'port-channel 6' is used in wan load-balance rule(s)"},
        {"bras", "interface 'port-channel 6' used in BRAS"},
        {"radius", "interface 'port-channel 6' used in RADIUS server(s)"},
        {"snmp", "interface 'port-channel 6' used in snmp-server host(s)"},
        {"nat-ruleset", "interface 'port-channel 6' used in destination nat ruleset 'to-web'"},
    };
    for (size_t i = 0; i < std::size(users); ++i) {
        g_uses.clear();
        for (size_t j = i; j < std::size(users); ++j) g_uses[users[j].service] = "port-channel 6";
        bind_nat();
        zex::test::set_route_via(g_uses);  // a real static route through the port-channel
        sync_uses();
        // Real WAN rules with the port-channel as an outbound.
        zex::test::set_wan_outbound(candidate()->ipv6_wan, g_uses.count("ipv6-wan") ? "port-channel 6" : nullptr);
        zex::test::set_wan_outbound(candidate()->wan, g_uses.count("wan-rule") ? "port-channel 6" : nullptr);
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_interfaces_trunk_default(t, candidate(), &err, 0), -1) << users[i].service;
        EXPECT_STREQ(err.text, users[i].text);
        EXPECT_TRUE(t->hdr.obj_flags & ZEXobject_flag_active);
    }
    g_uses.clear();
    bind_nat();
    zex::test::set_route_via(g_uses);
    sync_uses();
    zex::test::set_wan_outbound(candidate()->ipv6_wan, nullptr);
    zex::test::set_wan_outbound(candidate()->wan, nullptr);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_interfaces_trunk_default(t, candidate(), &err, 0), 0) << err.text;
    EXPECT_FALSE(t->hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(PortServicesTest, MonitorOnlyAnalyzerCarriesNoRoutedSetting) {
    ZEXconfig_interfaces_port_t *p = port(9);
    p->port_mode = 4;  // hybrid: an analyzer that may carry addresses
    auto &tg = p->monitor.targets.element[0];
    tg.hdr.obj_flags |= ZEXobject_flag_active;
    tg.iface = desc("gigabitethernet 1/0/11");
    ifs().global_monitor.mode = 2;
    // The analyzer's sub-interface, address, static route and multipath route.
    auto &sub = ifs().subs.element[2];
    ZEXconfig_ip_iface_t *ip = nullptr;
    {
        const ZEXconfig_iface_desc_t d = desc("gigabitethernet 1/0/10");
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        ASSERT_GE(i, 0);
        ip = candidate()->ip_interfaces.ifaces.element[i];
    }
    // Written as a stored file holds it: the address create itself refuses an analyzer.
    auto add_address = [&] {
        tg.hdr.obj_flags &= ~ZEXobject_flag_active;
        ZEXobject_error_description err{};
        const int idx = ZEXconfig_ip_iface_prefixes_create(&ip->static_addrs, "192.0.2.1/24", candidate(), &err);
        ASSERT_GE(idx, 0) << err.text;
        ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(ip->static_addrs.element[idx], "192.0.2.1/24"), 0);
        tg.hdr.obj_flags |= ZEXobject_flag_active;
    };
    auto drop_address = [&] { ASSERT_EQ(ZEXobject_clear(&ip->static_addrs), 0); };
    // The multipath route too: its next-hop check refuses an analyzer.
    tg.hdr.obj_flags &= ~ZEXobject_flag_active;
    use({"static-route", "multipath"}, "gigabitethernet 1/0/10");
    tg.hdr.obj_flags |= ZEXobject_flag_active;
    sub.hdr.obj_flags |= ZEXobject_flag_active;
    sub.iface = desc("gigabitethernet 1/0/10.20");
    sub.vlan = 20;
    add_address();
    const char *const texts[] = {
        "check gigabitethernet 1/0/10 port monitor: the port has subinterfaces",
        "check gigabitethernet 1/0/10 port monitor: the port has ip addresses",
        "check gigabitethernet 1/0/10 port monitor: some static routes were configured via gigabitethernet 1/0/10",
        "check gigabitethernet 1/0/10 port monitor: some multipath static routes were configured via gigabitethernet 1/0/10",
    };
    for (int step = 0; step < 4; ++step) {
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), -1) << step;
        EXPECT_STREQ(err.text, texts[step]);
        // Take the reason away: the next rule speaks.
        if (step == 0) sub.hdr.obj_flags &= ~ZEXobject_flag_active;
        if (step == 1) drop_address();
        if (step == 2) drop_routes();
        if (step == 3) {
            g_uses.clear();
            sync_uses();
        }
    }
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), 0) << err.text;
    // In network mode none of it is looked at.
    add_address();
    ifs().global_monitor.mode = 1;
    EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), 0) << err.text;
}

TEST_F(PortServicesTest, TrackMtuAndAclChecksAskTheirServices) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 8");
    ASSERT_NE(t, nullptr);
    ZEXconfig_interfaces_port_t *p = port(0);
    zex::test::add_tracks(candidate(), {5});
    struct TrackCase {
        uint32_t id;
        int rc;
        const char *port_msg, *trunk_msg;
    };
    const TrackCase tracks[] = {
        {5, 0, "", ""},
        {0xFFFFFFFFu, 0, "", ""},
        {6, -1, "check 'gigabitethernet 1/0/1': 'track 6' does not exist", "check 'port-channel 8': 'track 6' does not exist"},
    };
    for (const TrackCase &c : tracks) {
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_check_interfaces_port_track_id(candidate(), p, &c.id, 4, &err), c.rc) << c.id;
        EXPECT_STREQ(err.text, c.port_msg);
        err = {};
        EXPECT_EQ(ZEXconfig_check_interfaces_trunk_track_id(candidate(), t, &c.id, 4, &err), c.rc) << c.id;
        EXPECT_STREQ(err.text, c.trunk_msg);
    }
    // A sub-interface with a larger MTU keeps the parent's MTU from going below it.
    candidate()->system.jumbo = 1;
    {
        const std::string text = R"({"interfaces":{"subs":{"gigabitethernet 1/0/1.5":{"mtu":1600},"port-channel 8.5":{"mtu":1600}}}})";
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr);
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << captured();
    }
    for (auto [node, sub] : {std::pair<void *, const char *>{p, "gigabitethernet 1/0/1.5"}, {t, "port-channel 8.5"}}) {
        ZEXobject_error_description err{};
        EXPECT_EQ(set(node, "mtu", "1400", &err), -1);
        EXPECT_EQ(std::string(err.text), std::string("check 'mtu': Cannot set MTU less than MTU value 1600 on ") + sub);
        err = {};
        EXPECT_EQ(set(node, "mtu", "1600", &err), 0) << err.text;
    }
    // Service access lists: the list must exist and pass its own check (the
    // real access-list services on lists of the candidate).
    ZEXconfig_interfaces_switchport_t *sw = &port(9)->switchport;
    port(9)->port_mode = 4;
    zex::test::make_acl(candidate(), "filler");
    zex::test::make_acl(candidate(), "acl-web");
    zex::test::make_acl_rule(candidate(), "acl-web", 10);
    zex::test::make_acl(candidate(), "acl-off");
    zex::test::make_acl_rule(candidate(), "acl-off", 10, false);
    zex::test::make_acl(candidate(), "acl-half");
    zex::test::make_acl_rule(candidate(), "acl-half", 5, true, false);
    zex::test::make_acl_mac(candidate(), "quiet");
    zex::test::make_acl_mac_rule(candidate(), "quiet", 1, false);
    zex::test::make_acl_mac(candidate(), "cams");
    zex::test::make_acl_mac_rule(candidate(), "cams", 1);
    struct AclCase {
        const char *key, *name;
        int rc;
        const char *msg;
    };
    const AclCase acls[] = {
        {"in-acl", "web", -1, "ip access-list 'web' is not found"},
        {"out-acl", "acl-web", 0, ""},
        {"in-acl", "acl-off", -1, "check ip access-list 'acl-off': no enabled rules."},
        {"out-acl", "acl-half", -1,
         "please, set these parameters for rule 5 in ip access-list 'acl-half':\n\t 'action'\n\t 'match source-address'"
         "\n\t 'match destination-address'"},
        {"in-acl-mac", "phones", -1, "mac access-list 'phones' is not found"},
        {"out-acl-mac", "cams", 0, ""},
        {"in-acl-mac", "quiet", -1, "check mac access-list 'quiet': no enabled rules"},
    };
    for (const AclCase &c : acls) {
        ZEXobject_error_description err{};
        EXPECT_EQ(set(sw, c.key, c.name, &err), c.rc) << c.key << " " << c.name;
        EXPECT_STREQ(err.text, c.msg);
    }
    // The port check asks the same services about the stored names.
    snprintf(sw->in_acl, sizeof sw->in_acl, "web");
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 9, &err), -1);
    EXPECT_STREQ(err.text, "ip access-list 'web' is not found");
}

// The other interface kinds' checks are shown by the seams tests. Here each
// port's QoS node, its two utilisation alarms and its LLDP policies are the
// real ones: each row breaks some of them, and the reason of the one asked
// first is the whole error text, since the area check stops at a refusal.
TEST_F(PortServicesTest, AreaCheckAsksEachPortsHostedNodesAndStopsAtARefusal) {
    std::vector<int> present;
    for (int i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i)
        if (port(i)) present.push_back(i);
    ASSERT_GE(present.size(), 2u);
    const int first = present.front(), second = present[1], last = present.back();
    const std::string qos = "check 'service-policy': policy map 'nope' does not exist";
    const std::string alarm = "alarms thresholds should be more than oks thresholds";
    const std::string lldp = "check lldp: Enable 'lldp med fast-start' first";
    enum Node { kQos, kAlarmRx, kAlarmTx, kLldp };
    struct Broken {
        Node node;
        int port;
    };
    struct Case {
        std::vector<Broken> broken;
        const std::string &reason;
    };
    const std::string none;
    const Case cases[] = {
        {{}, none},
        {{{kAlarmRx, first}, {kQos, first}}, qos},          // the QoS node before the alarms
        {{{kLldp, first}, {kAlarmRx, first}}, alarm},       // the receive alarm before LLDP
        {{{kLldp, first}, {kAlarmTx, first}}, alarm},       // and the transmit alarm
        {{{kQos, second}, {kLldp, first}}, lldp},           // a port's nodes before the next port's
        {{{kQos, second}}, qos},                            // every port is asked,
        {{{kAlarmTx, last}}, alarm},                        // down to the last one's alarms
    };
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        std::string what;
        for (const Broken &b : c.broken) {
            what += std::to_string(b.node) + "@" + std::to_string(b.port) + " ";
            ZEXconfig_interfaces_port_t *p = port(b.port);
            ZEXobject_error_description e{};
            if (b.node == kQos) {
                // As a stored file holds it: the setter itself refuses a policy that does not exist.
                ZEXconfig_interfaces_qos_t *q = ZEXconfig_interfaces_qos_of(p->qos);
                q->enable = 1;
                snprintf(q->policy_input, sizeof q->policy_input, "nope");
            } else if (b.node == kAlarmRx || b.node == kAlarmTx) {
                ASSERT_EQ(set(b.node == kAlarmRx ? &p->alarm_rx : &p->alarm_tx, "threshold-alarm", "50", &e), 0) << e.text;
            } else {
                name_voice_policy(p);  // while LLDP-MED fast start is off
            }
        }
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), c.reason.empty() ? 0 : -1) << what;
        EXPECT_EQ(std::string(err.text), c.reason) << what;
    }
    // With fast start on, the same policy passes.
    zex::test::reset_root(candidate());
    name_voice_policy(port(first));
    candidate()->lldp.med.fast_start_enabled = 1;
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
}

TEST_F(PortServicesTest, ExistenceOfOtherKindsIsAskedOfTheirLists) {
    struct Case {
        const char *iface, *json;  // the interface and the "interfaces" members that configure it
    };
    const Case cases[] = {
        {"loopback 3", R"("loopbacks":{"loopback 3":{}})"},
        {"e1 1/0", R"("e1-links":{"e1 1/0":{}})"},
        {"multilink 2", R"("multilinks":{"multilink 2":{}})"},
        {"modem 1", R"("modems":{"modem 1":{}})"},
        {"gigabitethernet 1/0/1.5.6", R"("subs":{"gigabitethernet 1/0/1.5":{}},"qinqs":{"gigabitethernet 1/0/1.5.6":{}})"},
    };
    for (const Case &c : cases) {
        const ZEXconfig_iface_desc_t d = desc(c.iface);
        zex::test::reset_root(candidate());
        EXPECT_EQ(ZEXconfig_interfaces_is_exist(&ifs(), &d), 0) << c.iface;
        const std::string text = std::string(R"({"interfaces":{)") + c.json + "}}";
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << text;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << text << "\n" << captured();
        EXPECT_EQ(ZEXconfig_interfaces_is_exist(&ifs(), &d), 1) << c.iface;
    }
}

TEST_F(PortServicesTest, MacGroupAndMacAddressAskTheirOwners) {
    ZEXconfig_interfaces_switchport_t *sw = &port(9)->switchport;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(&sw->mac_groups);
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(ref->create, nullptr);
    ZEXobject_error_description err{};
    // The MAC groups are built: the binding asks the candidate's real list.
    ZEXconfig_object_group_macs_t *macs = &candidate()->object_group.macs;
    const int g = ZEXconfig_object_group_macs_create(macs, "phones", candidate(), &err);
    ASSERT_GE(g, 0) << err.text;
    ASSERT_EQ(ZEXconfig_object_group_mac_name_set(&macs->element[g], "phones"), 0);
    EXPECT_EQ(ref->create(&sw->mac_groups, "printers", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "object-group mac printers not found");
    err = {};
    EXPECT_EQ(ref->create(&sw->mac_groups, "phones", candidate(), &err), 0) << err.text;
    // The port's and the port-channel's "mac-address" go through the bridge rule.
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 9");
    ASSERT_NE(t, nullptr);
    for (void *node : {static_cast<void *>(port(2)), static_cast<void *>(t)}) {
        err = {};
        EXPECT_EQ(set(node, "mac-address", "01:00:5e:00:00:01", &err), -1);
        EXPECT_STREQ(err.text, "check 'mac-address': mac address is multicast");
        err = {};
        EXPECT_EQ(set(node, "mac-address", "00:00:00:00:00:02", &err), 0) << err.text;
    }
}

TEST_F(PortServicesTest, ResetOfAPortRemovesItsOwnVrrpGroups) {
    ZEXconfig_interfaces_port_t *p = port(1);
    p->mtu = 1400;
    zex::test::load_text(candidate(), R"({"ip-interfaces":{"vrrps":{"ipv4 1 gigabitethernet 1/0/2":{"enable":true},)"
                                      R"("ipv4 2 gigabitethernet 1/0/2":{},"ipv4 3 gigabitethernet 1/0/3":{"enable":true}}}})");
    // The VRRP groups in use, by name.
    const auto groups = [&] {
        std::set<std::string> names;
        const ZEXconfig_vrrps_t *l = zex::test::vrrp_list();
        for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
            if (const ZEXconfig_vrrp_t *g = l->element[i]; g && (g->hdr.obj_flags & ZEXobject_flag_active))
                names.insert(ZEXconfig_vrrp_name_get(g));
        return names;
    };
    const std::set<std::string> all = {"ipv4 1 gigabitethernet 1/0/2", "ipv4 2 gigabitethernet 1/0/2", "ipv4 3 gigabitethernet 1/0/3"};
    ASSERT_EQ(groups(), all);
    // The port's own groups go with the reset; another port's stay.
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_interfaces_port_default(p, candidate(), &err, 0), 0) << err.text;
    EXPECT_EQ(groups(), (std::set<std::string>{"ipv4 3 gigabitethernet 1/0/3"}));
    EXPECT_EQ(port(1)->mtu, 1500u);
    // A port whose IP interface element is gone (removed by the IP interfaces'
    // own service) is refused and keeps its settings.
    p->mtu = 1400;
    const ZEXconfig_iface_desc_t d = desc("gigabitethernet 1/0/2");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << err.text;
    ASSERT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    err = {};
    EXPECT_EQ(ZEXconfig_interfaces_port_default(p, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "can't remove interface(s)");
    EXPECT_EQ(p->mtu, 1400u);
    EXPECT_EQ(groups(), (std::set<std::string>{"ipv4 3 gigabitethernet 1/0/3"}));
}

TEST_F(PortServicesTest, NamesQueryWalksTheLocalUnitAloneWhenUnitsAreNotSupported) {
    const ZEXinterfaces_port_t present{1, 0, 0};
    ASSERT_EQ(ZEXinterfaces_map_port_set(28, &present), 0);  // the first port of unit 2
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_interfaces_ports_create(&ifs().ports, "gigabitethernet 2/0/1", candidate(), &err), 28) << err.text;
    struct Case {
        int supported;
        const char *filter;
        bool lists_unit_2;
    };
    const Case cases[] = {{1, "gi", true}, {0, "gi", false}, {1, "gi local", false}};
    for (const Case &c : cases) {
        ZEXconfig_unit_supported_set(c.supported);
        char *buf = nullptr;
        uint32_t size = 0, cur = 0;
        ASSERT_EQ(ZEXconfig_interfaces_ports_reflection_init()->names_get(candidate(), &ifs().ports, c.filter, &buf, &size, &cur), 0);
        const std::string text(buf ? buf : "", cur);
        free(buf);
        EXPECT_EQ(text.find("2/0/1 ") != std::string::npos, c.lists_unit_2) << c.supported << " " << c.filter << ": " << text;
        EXPECT_EQ(text.rfind("1/0/1 ", 0), 0u) << text;
    }
    ZEXinterfaces_map_reset();
}

// A new port-channel is routed and needs an internal-usage VLAN: when none
// is left the create is refused naming the units, and its IP interface
// element stays behind; once one is free the same name is created.
TEST_F(PortServicesTest, PortChannelCreateNeedsAFreeInternalUsageVlan) {
    struct Case {
        int free;
        ZEXobject_units_set units;  // none left for the common part, or for unit 1 alone
    };
    for (const Case c : {Case{0, 0x1}, Case{1, 0x2}}) {
        leave_free_vlans(c.free);
        ZEXobject_error_description err{};
        EXPECT_EQ(ZEXconfig_interfaces_trunks_create(&ifs().trunks, "port-channel 20", candidate(), &err), -1);
        EXPECT_STREQ(err.text, "check 'port-channel 20': not enough free VLANs to reserve internal-usage-vlan");
        EXPECT_EQ(err.units, c.units) << c.free;
        EXPECT_EQ(ifs().trunks.trunks[19], nullptr);
    }
    const ZEXconfig_iface_desc_t d = desc("port-channel 20");
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    leave_free_vlans(-1);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_interfaces_trunks_create(&ifs().trunks, "port-channel 20", candidate(), &err), 19) << err.text;
    EXPECT_EQ(ZEXconfig_interfaces_trunks_search(&ifs().trunks, "port-channel 20", candidate(), nullptr), 19);
}
