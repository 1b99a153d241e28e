// The validation driver: the area checks of every subsystem run on the
// candidate in one fixed order, and the first refusal ends the run.  The
// watchdog hook runs between areas so that a long validation does not starve
// the process's supervision.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zex_board.h"
#include "core/internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/vpn_remote_access.h"

// An area whose subsystem is not linked in accepts: its check is a weak
// reference that stays null until the subsystem lands.
#pragma weak ZEXconfig_check_interfaces
#pragma weak ZEXconfig_check_ng_nat
#pragma weak ZEXconfig_check_security
#pragma weak ZEXconfig_check_dhcp_server
#pragma weak ZEXconfig_check_dhcp6_server
#pragma weak ZEXconfig_check_dhcp6_relay
#pragma weak ZEXconfig_check_ip_interfaces
#pragma weak ZEXconfig_check_routing
#pragma weak ZEXconfig_check_mpls
#pragma weak ZEXconfig_check_access
#pragma weak ZEXconfig_check_remote_connect
#pragma weak ZEXconfig_check_tunnels
#pragma weak ZEXconfig_check_bridges
#pragma weak ZEXconfig_check_softgre_controller
#pragma weak ZEXconfig_check_sla
#pragma weak ZEXconfig_check_zabbix_agents
#pragma weak ZEXconfig_check_zabbix_proxies
#pragma weak ZEXconfig_check_wan
#pragma weak ZEXconfig_check_ipv6_wan
#pragma weak ZEXconfig_check_snmp_server
#pragma weak ZEXconfig_check_ipv6_nd
#pragma weak ZEXconfig_check_vrrps
#pragma weak ZEXconfig_check_vrfs
#pragma weak ZEXconfig_check_qos
#pragma weak ZEXconfig_check_ntp
#pragma weak ZEXconfig_check_dns
#pragma weak ZEXconfig_check_lldp
#pragma weak ZEXconfig_check_netflow
#pragma weak ZEXconfig_check_sflow_global
#pragma weak ZEXconfig_check_qos_and_sort
#pragma weak ZEXconfig_check_archive
#pragma weak ZEXconfig_check_syslog
#pragma weak ZEXconfig_check_openvpn_servers
#pragma weak ZEXconfig_check_wireguard_servers
#pragma weak ZEXconfig_check_bras_global
#pragma weak ZEXconfig_check_alarms
#pragma weak ZEXconfig_check_system
#pragma weak ZEXconfig_check_content_provider
#pragma weak ZEXconfig_check_mailservers
#pragma weak ZEXconfig_check_mailserver_domains
#pragma weak ZEXconfig_check_tracking
#pragma weak ZEXconfig_check_crypto_sync
#pragma weak ZEXconfig_check_acl_rules
#pragma weak ZEXconfig_check_failovers
#pragma weak ZEXconfig_check_auth_guard
#pragma weak ZEXconfig_check_crypto_pki
#pragma weak ZEXconfig_check_acl_mac_rules
#pragma weak ZEXconfig_check_schedulers
#pragma weak ZEXconfig_check_geoip
#pragma weak ZEXconfig_check_cluster
#pragma weak ZEXconfig_check_ports
#pragma weak ZEXconfig_check_wireguard_specific

extern "C" {
ZEXconfig_wd_fn_t wd_fn = nullptr;
uint32_t wd_count = 0;
}

namespace {

struct Run {
    ZEXconfigs *cfgs;
    void *nat_errors;
    ZEXobject_error_description *err;
};

template <typename F, typename... A>
int call(F *check, A... args) {
    return check ? check(args...) : 0;
}

void *at(void *node, size_t offset) { return static_cast<uint8_t *>(node) + offset; }
void *remote_access(ZEXconfig_root_t *c) { return at(&c->security, ZEXCONFIG_SECURITY_REMOTE_ACCESS_OFFSET); }

struct Area {
    const char *word;  // the area's name in the failure line
    int (*run)(Run &, ZEXconfig_root_t *candidate);
    bool reset;        // whether a pass resets the error record
};

const Area kAreas[] = {
    {"interfaces", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_interfaces, x.cfgs, &c->interfaces, x.err); }, true},
    {"nat", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_ng_nat, x.cfgs, &c->nat, x.nat_errors); }, false},
    {"security", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_security, x.cfgs, &c->security, x.err); }, true},
    {"dhcp_server", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_dhcp_server, x.cfgs, &c->dhcp_server, x.err); }, true},
    {"dhcp6_server", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_dhcp6_server, x.cfgs, &c->dhcp6_server, x.err); }, true},
    {"dhcp6_relay", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_dhcp6_relay, x.cfgs, &c->dhcp6_relay, x.err); }, true},
    {"ip_interfaces", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_ip_interfaces, x.cfgs, &c->ip_interfaces, x.err); }, true},
    {"routing", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_routing, x.cfgs, &c->routing, x.err); }, true},
    {"mpls", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_mpls, x.cfgs, &c->mpls, x.err); }, true},
    {"access", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_access, x.cfgs, &c->access, x.err); }, true},
    {"remote_connect", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_remote_connect, x.cfgs, &c->remote_connect, x.err); }, true},
    {"tunnels", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_tunnels, x.cfgs, &c->tunnels, x.err); }, true},
    {"bridges", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_bridges, x.cfgs, &c->bridges, x.err); }, true},
    {"softgre_controller", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_softgre_controller, x.cfgs, &c->softgre_controller, x.err); }, true},
    {"sla", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_sla, x.cfgs, &c->sla, x.err); }, true},
    {"zabbix_agents", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_zabbix_agents, x.cfgs, &c->zabbix_agents, x.err); }, true},
    {"zabbix_proxies", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_zabbix_proxies, x.cfgs, &c->zabbix_proxies, x.err); }, true},
    {"wan", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_wan, x.cfgs, &c->wan, x.err); }, true},
    {"ipv6_wan", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_ipv6_wan, x.cfgs, &c->ipv6_wan, x.err); }, true},
    {"snmp_server", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_snmp_server, x.cfgs, &c->snmp_server, x.err); }, true},
    {"ipv6_nd", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_ipv6_nd, x.cfgs, at(&c->ip_interfaces, ZEXCONFIG_IP_INTERFACES_IFACES_OFFSET), x.err); }, true},
    {"vrrps", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_vrrps, x.cfgs, at(&c->ip_interfaces, ZEXCONFIG_IP_INTERFACES_VRRPS_OFFSET), x.err); }, true},
    {"vrfs", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_vrfs, x.cfgs, &c->vrfs, x.err); }, true},
    {"qos", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_qos, x.cfgs, &c->qos, x.err); }, true},
    {"ntp", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_ntp, x.cfgs, &c->ntp, x.err); }, true},
    {"dns", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_dns, x.cfgs, &c->dns, x.err); }, true},
    {"lldp", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_lldp, x.cfgs, &c->lldp, x.err); }, true},
    {"netflow", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_netflow, x.cfgs, &c->netflow, x.err); }, true},
    {"sflow_global", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_sflow_global, x.cfgs, at(&c->sflow, ZEXCONFIG_SFLOW_GLOBAL_OFFSET), x.err); }, true},
    {"qos_and_sort", [](Run &x, ZEXconfig_root_t *) { return call(ZEXconfig_check_qos_and_sort, x.cfgs, x.err); }, false},
    {"archive", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_archive, x.cfgs, &c->archive, x.err); }, true},
    {"syslog", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_syslog, x.cfgs, &c->syslog, x.err); }, true},
    {"openvpn_servers", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_openvpn_servers, x.cfgs, at(remote_access(c), ZEXCONFIG_REMOTE_ACCESS_OPENVPN_SERVERS_OFFSET), x.err); }, true},
    {"wireguard_servers", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_wireguard_servers, x.cfgs, at(remote_access(c), ZEXCONFIG_REMOTE_ACCESS_WIREGUARD_SERVERS_OFFSET), x.err); }, true},
    {"bras_global", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_bras_global, x.cfgs, &c->bras_global, x.err); }, true},
    {"alarms", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_alarms, x.cfgs, &c->alarms, x.err); }, true},
    {"system", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_system, x.cfgs, &c->system, x.err); }, true},
    {"content_provider", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_content_provider, x.cfgs, &c->content_provider, x.err); }, true},
    {"mailservers", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_mailservers, x.cfgs, &c->mailservers, x.err); }, true},
    {"mailserver_domains", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_mailserver_domains, x.cfgs, &c->mailserver_domains, x.err); }, true},
    {"tracking", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_tracking, x.cfgs, &c->tracking, x.err); }, true},
    {"crypto_sync", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_crypto_sync, x.cfgs, &c->crypto_sync, x.err); }, true},
    {"acl_rules", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_acl_rules, x.cfgs, &c->acl_rules, x.err); }, true},
    {"failovers", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_failovers, x.cfgs, &c->failovers, x.err); }, true},
    {"auth_guard", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_auth_guard, x.cfgs, &c->auth_guard, x.err); }, true},
    {"crypto_pki", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_crypto_pki, x.cfgs, &c->crypto_pki, x.err); }, true},
    {"acl_mac_rules", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_acl_mac_rules, x.cfgs, &c->acl_mac_rules, x.err); }, true},
    {"schedulers", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_schedulers, x.cfgs, &c->schedulers, x.err); }, true},
    {"geoip", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_geoip, x.cfgs, &c->geoip, x.err); }, true},
    {"cluster", [](Run &x, ZEXconfig_root_t *) { return call(ZEXconfig_check_cluster, x.cfgs, x.err); }, true},
    {"ports", [](Run &x, ZEXconfig_root_t *) { return call(ZEXconfig_check_ports, x.cfgs, x.err); }, false},
    {"wireguard_specific", [](Run &x, ZEXconfig_root_t *c) { return call(ZEXconfig_check_wireguard_specific, c, x.err); }, true},
};
static_assert(std::size(kAreas) == 52);

zex::core::AreaCheck g_replaced[std::size(kAreas)] = {};

int run_area(size_t i, Run &run, ZEXconfigs *cfgs) {
    if (g_replaced[i]) return g_replaced[i](cfgs, strcmp(kAreas[i].word, "nat") ? static_cast<void *>(run.err) : run.nat_errors);
    return kAreas[i].run(run, &cfgs->candidate);
}

}  // namespace

bool zex::core::area_check_replace(const char *word, AreaCheck check) {
    for (size_t i = 0; i < std::size(kAreas); ++i)
        if (!strcmp(kAreas[i].word, word)) {
            g_replaced[i] = check;
            return true;
        }
    return false;
}

extern "C" void ZEXconfig_wd_fn_set(ZEXconfig_wd_fn_t fn) { wd_fn = fn; }

extern "C" int ZEXconfig_wd_fn_call(void *a, void *b, void *c, void *d) {
    return wd_fn ? wd_fn(a, b, c, d) : 0;
}

extern "C" int ZEXconfig_wd_fn_call_vipc(void *a, void *b, void *c, void *d) {
    if (wd_fn) wd_fn(a, b, c, d);
    return 1;
}

// Calls the hook once every period calls.  A period of 0 counts as 1.
extern "C" uint32_t ZEXconfig_wd_send_alive(uint32_t period) {
    if (wd_count == 0) return wd_count = 1;
    if (wd_count % (period ? period : 1) != 0) return ++wd_count;
    ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
    return wd_count = 1;
}

extern "C" int ZEXconfig_check_configs(ZEXconfigs *cfgs, void *, void *nat_errors,
                                       ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_configs";
    ZEX_LOG_DBG("<%s>", kFn);
    if (!cfgs) return ZEXlog_ptr_is_null(kFn, 1199, "cfgs"), -1;
    if (!err) return ZEXlog_ptr_is_null(kFn, 1200, "error"), -1;

    snprintf(err->text, sizeof err->text, "%s", "Internal error");
    ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
    ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
    Run run{cfgs, nat_errors, err};
    for (size_t i = 0; i < std::size(kAreas); ++i) {
        const Area &a = kAreas[i];
        if (run_area(i, run, cfgs) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_check_%s failed", kFn, a.word);
            return -1;
        }
        if (a.reset) ZEXobject_error_description_clear(err);
        if (i + 1 < std::size(kAreas)) ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
}

extern "C" int ZEXconfig_check_ports_by_interfaces_map(ZEXconfigs *cfgs) {
    static constexpr const char *kFn = "ZEXconfig_check_ports_by_interfaces_map";
    if (!cfgs) return ZEXlog_ptr_is_null(kFn, 1354, "data"), -1;
    ZEXobject_units_set_iterator it;
    ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__interfaces_ports,
                                        ZEXCONFIG_INTERFACES_PORTS_CNT, ZEXCONFIG_INTERFACES_PORTS_PER_UNIT, 0);
    for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;) {
        if (i >= ZEXCONFIG_INTERFACES_PORTS_CNT || ZEXinterfaces_map_get_by_idx(i) != 1) continue;
        if (!cfgs->candidate.interfaces.ports.ports[i] || !cfgs->running.interfaces.ports.ports[i]) {
            ZEX_LOG_DBG("<%s> Port exists, but memory is not allocated", kFn);
            return -1;
        }
    }
    return 0;
}
