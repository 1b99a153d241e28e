// The validation driver: the area checks of every subsystem run on the
// candidate in one fixed order, and the first refusal ends the run.  The
// watchdog hook runs between areas so that a long validation does not starve
// the process's supervision.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "boundary.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zex_board.h"
#include "core/index_scope.hpp"
#include "core/internal.hpp"
#include "core/logged_reason.hpp"
#include "core/references.hpp"
#include "core/creation_rules.hpp"
#include "zexconfig/core.h"
#include "zexconfig/vpn_remote_access.h"
#include "error_record.hpp"

extern "C" {
ZEXconfig_wd_fn_t wd_fn = nullptr;
uint32_t wd_count = 0;
}

namespace {

// A subsystem's area check called with the node and the record (or the NAT
// context) that the driver hands every area.
template <typename Node, typename Report>
int invoke(int (*check)(ZEXconfigs *, Node *, Report *), ZEXconfigs *cfgs, void *node, void *report) {
    return check(cfgs, static_cast<Node *>(node), static_cast<Report *>(report));
}
inline int invoke(int (*check)(ZEXconfigs *, ZEXobject_error_description *), ZEXconfigs *cfgs, void *,
                  void *report) {
    return check(cfgs, static_cast<ZEXobject_error_description *>(report));
}
inline int invoke(int (*check)(ZEXconfig_root_t *, ZEXobject_error_description *), ZEXconfigs *, void *node,
                  void *report) {
    return check(static_cast<ZEXconfig_root_t *>(node), static_cast<ZEXobject_error_description *>(report));
}
// An area's check, in the one shape of the driver's table.
template <auto Check>
int checked(ZEXconfigs *cfgs, void *node, void *report) {
    return invoke(Check, cfgs, node, report);
}

enum : uint8_t {
    kNatContext = 1,  // reports through the caller's NAT context, not the record
    kNoReset = 2      // a pass leaves the record as the area left it
};

struct Area {
    const char *word;  // the area's name in the failure line
    zex::core::AreaCheck check;
    void *(*node)(ZEXconfig_root_t *candidate);
    uint8_t flags;
};

const Area kAreas[] = {
    {"interfaces", checked<ZEXconfig_check_interfaces>, [](ZEXconfig_root_t *c) -> void * { return &c->interfaces; }, 0},
    {"nat", checked<ZEXconfig_check_ng_nat>, [](ZEXconfig_root_t *c) -> void * { return &c->nat; }, kNatContext | kNoReset},
    {"security", checked<ZEXconfig_check_security>, [](ZEXconfig_root_t *c) -> void * { return &c->security; }, 0},
    {"dhcp_server", checked<ZEXconfig_check_dhcp_server>, [](ZEXconfig_root_t *c) -> void * { return &c->dhcp_server; }, 0},
    {"dhcp6_server", checked<ZEXconfig_check_dhcp6_server>, [](ZEXconfig_root_t *c) -> void * { return &c->dhcp6_server; }, 0},
    {"dhcp6_relay", checked<ZEXconfig_check_dhcp6_relay>, [](ZEXconfig_root_t *c) -> void * { return &c->dhcp6_relay; }, 0},
    {"ip_interfaces", checked<ZEXconfig_check_ip_interfaces>, [](ZEXconfig_root_t *c) -> void * { return &c->ip_interfaces; }, 0},
    {"routing", checked<ZEXconfig_check_routing>, [](ZEXconfig_root_t *c) -> void * { return &c->routing; }, 0},
    {"mpls", checked<ZEXconfig_check_mpls>, [](ZEXconfig_root_t *c) -> void * { return &c->mpls; }, 0},
    {"access", checked<ZEXconfig_check_access>, [](ZEXconfig_root_t *c) -> void * { return &c->access; }, 0},
    {"remote_connect", checked<ZEXconfig_check_remote_connect>, [](ZEXconfig_root_t *c) -> void * { return &c->remote_connect; }, 0},
    {"tunnels", checked<ZEXconfig_check_tunnels>, [](ZEXconfig_root_t *c) -> void * { return &c->tunnels; }, 0},
    {"bridges", checked<ZEXconfig_check_bridges>, [](ZEXconfig_root_t *c) -> void * { return &c->bridges; }, 0},
    {"softgre_controller", checked<ZEXconfig_check_softgre_controller>, [](ZEXconfig_root_t *c) -> void * { return &c->softgre_controller; }, 0},
    {"sla", checked<ZEXconfig_check_sla>, [](ZEXconfig_root_t *c) -> void * { return &c->sla; }, 0},
    {"zabbix_agents", checked<ZEXconfig_check_zabbix_agents>, [](ZEXconfig_root_t *c) -> void * { return &c->zabbix_agents; }, 0},
    {"zabbix_proxies", checked<ZEXconfig_check_zabbix_proxies>, [](ZEXconfig_root_t *c) -> void * { return &c->zabbix_proxies; }, 0},
    {"wan", checked<ZEXconfig_check_wan>, [](ZEXconfig_root_t *c) -> void * { return &c->wan; }, 0},
    {"ipv6_wan", checked<ZEXconfig_check_ipv6_wan>, [](ZEXconfig_root_t *c) -> void * { return &c->ipv6_wan; }, 0},
    {"snmp_server", checked<ZEXconfig_check_snmp_server>, [](ZEXconfig_root_t *c) -> void * { return &c->snmp_server; }, 0},
    {"ipv6_nd", checked<ZEXconfig_check_ipv6_nd>, [](ZEXconfig_root_t *c) -> void * { return &c->ip_interfaces.ifaces; }, 0},
    {"vrrps", checked<ZEXconfig_check_vrrps>, [](ZEXconfig_root_t *c) -> void * { return &c->ip_interfaces.vrrps; }, 0},
    {"vrfs", checked<ZEXconfig_check_vrfs>, [](ZEXconfig_root_t *c) -> void * { return &c->vrfs; }, 0},
    {"qos", checked<ZEXconfig_check_qos>, [](ZEXconfig_root_t *c) -> void * { return &c->qos; }, 0},
    {"ntp", checked<ZEXconfig_check_ntp>, [](ZEXconfig_root_t *c) -> void * { return &c->ntp; }, 0},
    {"dns", checked<ZEXconfig_check_dns>, [](ZEXconfig_root_t *c) -> void * { return &c->dns; }, 0},
    {"lldp", checked<ZEXconfig_check_lldp>, [](ZEXconfig_root_t *c) -> void * { return &c->lldp; }, 0},
    {"netflow", checked<ZEXconfig_check_netflow>, [](ZEXconfig_root_t *c) -> void * { return &c->netflow; }, 0},
    {"sflow_global", checked<ZEXconfig_check_sflow_global>, [](ZEXconfig_root_t *c) -> void * { return &c->sflow.global; }, 0},
    {"qos_and_sort", checked<ZEXconfig_check_qos_and_sort>, [](ZEXconfig_root_t *) -> void * { return nullptr; }, kNoReset},
    {"archive", checked<ZEXconfig_check_archive>, [](ZEXconfig_root_t *c) -> void * { return &c->archive; }, 0},
    {"syslog", checked<ZEXconfig_check_syslog>, [](ZEXconfig_root_t *c) -> void * { return &c->syslog; }, 0},
    {"openvpn_servers", checked<ZEXconfig_check_openvpn_servers>, [](ZEXconfig_root_t *c) -> void * { return &ZEXconfig_remote_access_of(c->security.remote_access)->openvpn_servers; }, 0},
    {"wireguard_servers", checked<ZEXconfig_check_wireguard_servers>, [](ZEXconfig_root_t *c) -> void * { return &ZEXconfig_remote_access_of(c->security.remote_access)->wireguard_servers; }, 0},
    {"bras_global", checked<ZEXconfig_check_bras_global>, [](ZEXconfig_root_t *c) -> void * { return &c->bras_global; }, 0},
    {"alarms", checked<ZEXconfig_check_alarms>, [](ZEXconfig_root_t *c) -> void * { return &c->alarms; }, 0},
    {"system", checked<ZEXconfig_check_system>, [](ZEXconfig_root_t *c) -> void * { return &c->system; }, 0},
    {"content_provider", checked<ZEXconfig_check_content_provider>, [](ZEXconfig_root_t *c) -> void * { return &c->content_provider; }, 0},
    {"mailservers", checked<ZEXconfig_check_mailservers>, [](ZEXconfig_root_t *c) -> void * { return &c->mailservers; }, 0},
    {"mailserver_domains", checked<ZEXconfig_check_mailserver_domains>, [](ZEXconfig_root_t *c) -> void * { return &c->mailserver_domains; }, 0},
    {"tracking", checked<ZEXconfig_check_tracking>, [](ZEXconfig_root_t *c) -> void * { return &c->tracking; }, 0},
    {"crypto_sync", checked<ZEXconfig_check_crypto_sync>, [](ZEXconfig_root_t *c) -> void * { return &c->crypto_sync; }, 0},
    {"acl_rules", checked<ZEXconfig_check_acl_rules>, [](ZEXconfig_root_t *c) -> void * { return &c->acl_rules; }, 0},
    {"failovers", checked<ZEXconfig_check_failovers>, [](ZEXconfig_root_t *c) -> void * { return &c->failovers; }, 0},
    {"auth_guard", checked<ZEXconfig_check_auth_guard>, [](ZEXconfig_root_t *c) -> void * { return &c->auth_guard; }, 0},
    {"crypto_pki", checked<ZEXconfig_check_crypto_pki>, [](ZEXconfig_root_t *c) -> void * { return &c->crypto_pki; }, 0},
    {"acl_mac_rules", checked<ZEXconfig_check_acl_mac_rules>, [](ZEXconfig_root_t *c) -> void * { return &c->acl_mac_rules; }, 0},
    {"schedulers", checked<ZEXconfig_check_schedulers>, [](ZEXconfig_root_t *c) -> void * { return &c->schedulers; }, 0},
    {"geoip", checked<ZEXconfig_check_geoip>, [](ZEXconfig_root_t *c) -> void * { return &c->geoip; }, 0},
    {"cluster", checked<ZEXconfig_check_cluster>, [](ZEXconfig_root_t *) -> void * { return nullptr; }, 0},
    {"ports", checked<ZEXconfig_check_ports>, [](ZEXconfig_root_t *) -> void * { return nullptr; }, kNoReset},
    {"wireguard_specific", checked<ZEXconfig_check_wireguard_specific>, [](ZEXconfig_root_t *c) -> void * { return c; }, 0},
};
static_assert(std::size(kAreas) == 52);

zex::core::AreaCheck g_replaced[std::size(kAreas)] = {};

// What the caller could read before an area ran: the record's text and, for
// the NAT area, the number of its context's reasons. A refusal that leaves
// both as they were, or the record empty and the context unchanged, gave no
// reason of its own.
class Said {
public:
    Said(const ZEXobject_error_description *err, ZEXobject_error_ctx *nat)
        : nat_(nat), nat_count_(nat ? ZEXobject_error_ctx_count(nat) : 0) {
        memcpy(text_, err->text, sizeof text_);
    }
    bool nothing_since(const ZEXobject_error_description *err) const {
        if (nat_ && ZEXobject_error_ctx_count(nat_) != nat_count_) return false;
        return !err->text[0] || memcmp(text_, err->text, sizeof text_) == 0;
    }

private:
    char text_[ZEXOBJECT_ERROR_TEXT_SIZE];
    ZEXobject_error_ctx *nat_;
    uint32_t nat_count_;
};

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
    if (!zex::given(kFn, 1199, {{cfgs, "cfgs"}})) return -1;
    if (!zex::given(kFn, 1200, {{err, "error"}})) return -1;
    return zex::boundary(kFn, -1, err, {}, [&] {

        zex::err::write(err, "%s", "Internal error");
        ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
        ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
        // The areas read the candidate and write nothing to it: what their
        // checks index is built once for the whole validation.
        const zex::core::ReadOnlyScope indexes;
        for (size_t i = 0; i < std::size(kAreas); ++i) {
            const Area &a = kAreas[i];
            const zex::core::AreaCheck check = g_replaced[i] ? g_replaced[i] : a.check;
            void *report = a.flags & kNatContext ? nat_errors : static_cast<void *>(err);
            const Said before(err, a.flags & kNatContext ? static_cast<ZEXobject_error_ctx *>(nat_errors) : nullptr);
            const zex::core::LoggedReason logged;
            if (check(cfgs, a.node(&cfgs->candidate), report) != 0) {
                ZEX_LOG_DBG("<%s> ZEXconfig_check_%s failed", kFn, a.word);
                // The NAT area reports only through its context: without one the
                // caller would get a refusal and nowhere to read why.
                if (a.flags & kNatContext && !nat_errors)
                    zex::err::write(err, "%s", "check nat: no NAT error context was given for the NAT area's reasons");
                else if (before.nothing_since(err) && !logged.put_line(err) && !err->text[0])
                    zex::err::write(err, "<%s> ZEXconfig_check_%s failed", kFn, a.word);
                return -1;
            }
            if (!(a.flags & kNoReset)) ZEXobject_error_description_clear(err);
            if (i + 1 < std::size(kAreas)) ZEXconfig_wd_fn_call(nullptr, nullptr, nullptr, nullptr);
        }
        // After the areas, so that what they refuse keeps its reason: the rules
        // that a list's create checks on other nodes, which a later change to
        // those nodes (a second load over the candidate) may have broken.
        if (zex::core::check_creation_rules(&cfgs->candidate, err) != 0) {
            ZEX_LOG_DBG("<%s> zex::core::check_creation_rules failed", kFn);
            return -1;
        }
        // Last, so that what the areas refuse keeps its reason: a file that they
        // accept is refused here when one of its names designates nothing.
        if (zex::core::check_references(&cfgs->candidate, err, &cfgs->default_root) != 0) {
            ZEX_LOG_DBG("<%s> zex::core::check_references failed", kFn);
            return -1;
        }
        return 0;
    });
}

extern "C" int ZEXconfig_check_ports_by_interfaces_map(ZEXconfigs *cfgs) {
    static constexpr const char *kFn = "ZEXconfig_check_ports_by_interfaces_map";
    if (!zex::given(kFn, 1354, {{cfgs, "data"}})) return -1;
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
