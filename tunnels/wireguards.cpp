// WireGuard tunnels: up to 16 tunnel interfaces, each allocated on create
// into the pointer slot of its index, with an address prefix, a port, a
// private-key file and a list of peers. The list and element functions, the
// attribute checks, the commit rules of an enabled tunnel and the whole-tunnel
// check run by the registry's area check.
//
// Only the name of a key file is held in the configuration; the key is read
// from the WireGuard private-key folder (under the path prefix) to be tested
// and is never logged or copied into a message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/list_kinds.hpp"
#include "core/slot_scan.hpp"
#include "core/node_read.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "tunnels/vrf_users.hpp"
#include "zex_syslog.h"
#include "zexconfig/load_average.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

namespace {

using Wg = ZEXconfig_tunnels_wireguard_t;
using Wgs = ZEXconfig_tunnels_wireguards_t;
namespace tn = zex::tunnels;
using tn::log_dbg;
using tn::log_err;

constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_WIREGUARDS_CNT;
constexpr uint32_t kDefaultPort = 5000;

const tn::Kind kWg{"wireguard", kCnt, 0, ZEXconfig_iface_desc_to_wireguard, ZEXconfig_iface_wireguard_to_desc};

int number(const Wg *t) { return static_cast<int>(t->index) + 1; }
std::string vrf_of(const Wg *t) { return tn::field_text(t->vrf_instance, sizeof t->vrf_instance); }
std::string key_of(const Wg *t) { return tn::field_text(t->private_key, sizeof t->private_key); }

network_ip_prefix_t address_of(const Wg *t) {
    network_ip_prefix_t p;
    memcpy(&p, t->address, sizeof p);
    return p;
}

uint32_t u32_at(const void *value) {
    uint32_t v;
    memcpy(&v, value, sizeof v);
    return v;
}

// The element a 32-bit pointer slot holds, or null.
void *pointed(const uint8_t *slots, uint32_t i) {
    uint32_t p;
    memcpy(&p, slots + 4 * i, sizeof p);
    return reinterpret_cast<void *>(static_cast<uintptr_t>(p));
}
void set_slot(uint8_t *slots, uint32_t i, const void *el) {
    const auto p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(el));
    memcpy(slots + 4 * i, &p, sizeof p);
}
uint8_t *slots_of(void *list) { return reinterpret_cast<uint8_t *>(static_cast<ZEXconfig_tunnels_wireguards_t *>(list)->element); }
const uint8_t *slots_of(const void *list) {
    return reinterpret_cast<const uint8_t *>(static_cast<const ZEXconfig_tunnels_wireguards_t *>(list)->element);
}

Wg *element(const void *list, uint32_t i) { return static_cast<Wg *>(pointed(slots_of(list), i)); }
// A tunnel that counts: its slot holds an element in use.
Wg *counting(const void *list, uint32_t i) {
    Wg *t = element(list, i);
    return ZEXobject_in_use(t) ? t : nullptr;
}
// The list a tunnel belongs to (its parent), or the root's when it has none.
const void *list_of(void *root, const Wg *t) {
    const void *parent = t->hdr.parent;
    return parent ? parent : &as_root(root)->tunnels.wireguards;
}

using Server = ZEXconfig_wireguard_server_t;

// A WireGuard server of the remote-access node in use and enabled, or null.
const Server *enabled_server(void *root, uint32_t i) {
    const auto *ra = ZEXconfig_remote_access_of(as_root(root)->security.remote_access);
    const Server *s = ra->wireguard_servers.element[i];
    return ZEXobject_in_use(s) && s->enable ? s : nullptr;
}
std::string server_name(const Server *s) { return tn::field_text(s->name, sizeof s->name); }
std::string server_vrf(const Server *s) { return tn::field_text(s->vrf_instance, sizeof s->vrf_instance); }
std::string server_private_key(const Server *s) { return tn::field_text(s->private_key, sizeof s->private_key); }

int prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tn::check_prologue(fn, root, o, value, size, err);
}

// Ports and addresses of the tunnel against the enabled tunnels and servers
// of the VRF it is (or is about to be) in.
int check_addresses_ports_vrf(void *root, const Wg *t, const char *vrf_name, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "check_addresses_ports_vrf";
    const std::string vrf = vrf_name ? vrf_name : "";
    const network_ip_prefix_t mine = address_of(t);
    char text[50];
    auto address_text = [&]() {
        if (network_ip_stringize_prefix(&mine, text, sizeof text) == 0) return true;
        log_err("<%s> network_ip_stringize_prefix failed", kFn);
        return false;
    };
    const void *list = list_of(root, t);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Wg *o = counting(list, i);
        if (!o || o == t || o->index == t->index || !o->enable) continue;
        if (!lh_netns_eq(vrf_of(o).c_str(), vrf.c_str())) continue;
        if (o->port == t->port)
            return zex::err::write(err, "check tunnel Wireguard %d: port '%d' and vrf '%s' are used by Wireguard tunnel '%d'",
                                   number(t), static_cast<int>(t->port), vrf.c_str(), number(o)),
                   -1;
        const network_ip_prefix_t theirs = address_of(o);
        if (network_ip_subnets_are_intersecting(&mine, &theirs)) {
            if (!address_text()) return -1;
            return zex::err::write(err,
                                   "check tunnel Wireguard %d: address '%s' intersected with subnet in Wireguard tunnel "
                                   "'%d' in the same VRF '%s'",
                                   number(t), text, number(o), vrf.c_str()),
                   -1;
        }
    }
    for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i) {
        const Server *s = enabled_server(root, i);
        if (!s || !lh_netns_eq(server_vrf(s).c_str(), vrf.c_str())) continue;
        const network_ip_prefix_t theirs = zex::field_of(*s, &Server::local_address);
        if (!network_ip_subnets_are_intersecting(&mine, &theirs)) continue;
        if (!address_text()) return -1;
        return zex::err::write(err,
                               "check tunnel Wireguard %d: address '%s' intersected with subnet in Wireguard server '%s' "
                               "in the same VRF '%s'",
                               number(t), text, server_name(s).c_str(), vrf.c_str()),
               -1;
    }
    return 0;
}

// Whether one of the tunnel's peers is in use and enabled.
bool has_enabled_peer(const Wg *t) {
    for (const ZEXconfig_tunnels_wireguard_peer_t *p : zex::core::set_slots(*ZEXconfig_tunnels_wireguard_peers_of_const(t)))
        if (ZEXobject_in_use(p) && p->enable) return true;
    return false;
}

// The rules an enabled tunnel must meet when it is committed.
int enable_and_commit_checks(void *root, Wg *t, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_wireguard_enable_and_commit_checks";
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kWg, t->index, d, kFn)) return zex::err::append(err, "internal error"), -1;
    if (check_addresses_ports_vrf(root, t, vrf_of(t).c_str(), err) != 0) return -1;
    if (t->port == kDefaultPort) {
        const void *list = list_of(root, t);
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Wg *o = counting(list, i);
            if (o && o != t && o->index != t->index && o->port == kDefaultPort)
                return zex::err::append(err, "check tunnel Wireguard %d: configure port first", number(t)), -1;
        }
    }
    if (ZEXconfig_check_tunnels_wireguard_address(root, t, t->address, sizeof t->address, err) != 0)
        return zex::err::append(err, "check tunnel Wireguard %d: specify the correct address first", number(t)), -1;
    if (!t->private_key[0])
        return zex::err::append(err, "check tunnel Wireguard %d: configure private-key first", number(t)), -1;
    if (ZEXconfig_check_tunnels_wireguard_private_key(root, t, t->private_key, sizeof t->private_key, err) != 0)
        return -1;
    if (!has_enabled_peer(t))
        return zex::err::append(err, "check tunnel Wireguard %d: configure at least one peer", number(t)), -1;
    return 0;
}

// The VRF-change guard: a tunnel with a security zone cannot move.
int for_change_vrf_instance(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_wireguard_for_change_vrf_instance";
    if (!root || !o || !err) return -1;
    auto *t = static_cast<Wg *>(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!tn::name_of(kWg, t->index, d, name, kFn)) return -1;
    tn::VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    if (t->security_zone[0])
        report.line("\tused in the security zone '%s'\n",
                    tn::field_text(t->security_zone, sizeof t->security_zone).c_str());
    return report.result();
}

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Wg, enable), "enable").with_check(ZEXconfig_check_tunnels_wireguard_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Wg, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Wg, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_tunnels_wireguard_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Wg, mtu), "mtu").with_check(ZEXconfig_check_tunnels_wireguard_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Wg, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Wg, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Wg, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_wireguard_load_average),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Wg, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_wireguard_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Wg, private_key), "private-key")
        .with_check(ZEXconfig_check_tunnels_wireguard_private_key),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Wg, port), "port").with_check(ZEXconfig_check_tunnels_wireguard_port),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(Wg, address), "address").with_check(ZEXconfig_check_tunnels_wireguard_address),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Wg, peers), "peers", ZEXconfig_tunnels_wireguard_peers_reflection_init),
};
constexpr zex::NodeDecl wg_decl() {
    zex::NodeDecl d = zex::map("tunnels_wireguard_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_wireguard_bswap;
    return d;
}
constexpr zex::NodeDecl kWgDecl = wg_decl();
constexpr zex::NodeDecl kWgsDecl = zex::list(
    "tunnels_wireguards_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(Wg), ZEXconfig_tunnels_wireguard_reflection_init, ZEXconfig_tunnels_wireguard_name_get,
                     ZEXconfig_tunnels_wireguard_name_set, ZEXconfig_tunnels_wireguard_default_get},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_wireguards_names_get,
                   .search = ZEXconfig_tunnels_wireguards_search,
                   .create = ZEXconfig_tunnels_wireguards_create,
                   .alloc = ZEXconfig_tunnels_wireguards_alloc,
                   .private_ = ZEXconfig_tunnels_wireguards_private,
                   .clear = ZEXconfig_tunnels_wireguards_clear});

// The slot index a name maps to, or -1; `quiet` parses silently.
int index_of_name(const char *name, bool quiet, const char *fn, const char *map_fmt) {
    const int idx = zex::iface::slot_of(name, ZEXconfig_iface_desc_to_wireguard, quiet, fn,
                                          "<%s> ZEXconfig_iface_parse_desc failed for %s", map_fmt);
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    return idx;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_wireguard, kWgDecl)
ZEX_REFLECTION_INIT(tunnels_wireguards, kWgsDecl)

void ZEXconfig_init_tunnels_wireguard(void *o, void *parent) {
    // The index is left as the element's memory holds it: a new element is
    // zero-filled, and name-set writes it.
    if (!zex::iface::init_element(o, parent, ZEXconfig_type__tunnels_wireguard,
                                    ZEXconfig_tunnels_wireguard_reflection_init, "ZEXconfig_init_tunnels_wireguard",
                                    __LINE__))
        return;
    auto *t = static_cast<Wg *>(o);
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    ZEXconfig_init_tunnels_wireguard_peers(t->peers, t);
}

void ZEXconfig_init_tunnels_wireguards(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_wireguards, ZEXconfig_tunnels_wireguards_reflection_init,
                          "ZEXconfig_init_tunnels_wireguards", __LINE__))
        return;
    memset(slots_of(o), 0, 4 * kCnt);
}

void *ZEXconfig_tunnels_wireguard_default_get(void) {
    static Wg *rec = zex::og::default_record<Wg>(ZEXconfig_init_tunnels_wireguard);
    return rec;
}

const char *ZEXconfig_tunnels_wireguard_name_get(const void *element) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kWg, element, buf, __func__);
}

int ZEXconfig_tunnels_wireguard_name_set(void *element, const char *name) {
    return tn::set_index_of_name(kWg, element, name, __func__);
}

int ZEXconfig_tunnels_wireguards_names_get(void *, void *list, const char *, char **buff, uint32_t *size,
                                           uint32_t *curr) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Wg *t = counting(list, i);
        if (!t || t->index == tn::kNoIdx) continue;
        if (tn::add_number(static_cast<long long>(t->index) + 1, buff, size, curr, __func__) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_tunnels_wireguards_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc_try failed", __func__);
    const int idx = ZEXconfig_iface_desc_to_wireguard(&d);
    if (idx < 0) return log_err("<%s> ZEXconfig_iface_desc_to_wireguard failed", __func__);
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    return counting(list, static_cast<uint32_t>(idx)) ? idx : -1;
}

int ZEXconfig_tunnels_wireguards_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return index_of_name(name, false, __func__, "<%s> ZEXconfig_iface_desc_to_wireguard failed for %s");
}

int ZEXconfig_tunnels_wireguards_private(void *list, const char *name, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name);
    return 0;
}

int ZEXconfig_tunnels_wireguards_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::append(err, "wrong tunnel format: '%s'", name), -1;
    const int idx = ZEXconfig_iface_desc_to_wireguard(&d);
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0) {
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        return zex::err::write(err, "check 'tunnel': can't create %s (no free ip interfaces)", zex::iface::name_of(d, n)),
               -1;
    }
    Wg *t = element(list, static_cast<uint32_t>(idx));
    if (!t) {
        t = static_cast<Wg *>(ZEXobject_element_zalloc(sizeof(Wg)));
        if (!zex::given(
                __func__, __LINE__, {{t, "new_port"}})) {
            return log_err("<%s> can't malloc memory", __func__);
        }
        set_slot(slots_of(list), static_cast<uint32_t>(idx), t);
        ZEXconfig_init_tunnels_wireguard(t, list);
    }
    ZEXobject_set_in_use(&t->hdr, 1);
    return idx;
}

int ZEXconfig_tunnels_wireguards_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    Wg *t = element(list, idx);
    if (!zex::given(__func__, __LINE__, {{t, "*port"}})) return -1;
    free(t);
    set_slot(slots_of(list), idx, nullptr);
    return 0;
}

int ZEXconfig_tunnels_wireguards_filter_init(void *filter, const char *) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}})) return -1;
    *static_cast<uint8_t *>(filter) = 1;
    return 0;
}

int ZEXconfig_tunnels_wireguards_filter_is_filtered_object(void *, const void *) { return 0; }

int ZEXconfig_tunnels_wireguards_search_wireguard_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "wireguards"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_wireguard(desc);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    return counting(list, static_cast<uint32_t>(idx)) ? idx : -1;
}

int ZEXconfig_tunnels_wireguard_bswap(void *element, int order) {
    if (element && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *t = static_cast<Wg *>(element);
        t->index = __builtin_bswap32(t->index);
    }
    return 0;
}

int ZEXconfig_tunnels_wireguard_default(void *element, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<Wg *>(element);
    if (t->hdr.type != ZEXconfig_type__tunnels_wireguard) return -1;
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kWg, t->index, d, __func__)) return zex::err::append(err, "internal error"), -1;
    return tn::remove_and_reinit(t, root, d, err, ZEXconfig_init_tunnels_wireguard, __func__);
}

int ZEXconfig_tunnels_wireguards_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    auto *l = static_cast<Wgs *>(list);
    if (l->hdr.type != ZEXconfig_type__tunnels_wireguards) return -1;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (Wg *t = counting(l, i); t && ZEXconfig_tunnels_wireguard_default(t, root, err, 2) != 0) return -1;
    zex::iface::reinit(l, ZEXconfig_init_tunnels_wireguards);
    return 0;
}

// ---- attribute checks -------------------------------------------------------------

int ZEXconfig_check_tunnels_wireguard_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (prologue("ZEXconfig_check_tunnels_wireguard_enable", root, o, value, size, err) < 0) return -1;
        auto *t = static_cast<Wg *>(o);
        if (enable_and_commit_checks(root, t, err) != 0)
            return log_dbg("<%s> ZEXconfig_tunnels_wireguard_peer_enable_and_commit_checks failed", "ZEXconfig_check_tunnels_wireguard_enable");
        for (ZEXconfig_tunnels_wireguard_peer_t *p : zex::core::set_slots(*ZEXconfig_tunnels_wireguard_peers_of(t))) {
            if (!ZEXobject_in_use(p) || !p->enable) continue;
            const ZEXconfig_wg_peer_ref_t ref{ZEXCONFIG_WG_PEER_OF_TUNNEL, p};
            if (ZEXconfig_access_addresses_check_overlap_with_others_wg(&ref, root, err, 1) != 0)
                return log_dbg("<%s> ZEXconfig_access_addresses_check_overlap_with_others_wg failed", "ZEXconfig_check_tunnels_wireguard_enable");
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_wireguard_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_tunnels_wireguard_vrf_instance", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!value && size) return zex::null_line("ZEXconfig_check_tunnels_wireguard_vrf_instance", __LINE__, "ptr", -1);
        auto *t = static_cast<Wg *>(o);
        if (!value) {
            if (t->enable && check_addresses_ports_vrf(root, t, nullptr, err) != 0) return -1;
            return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
        }
        const std::string vrf = zex::iface::text_of(value, size, sizeof t->vrf_instance);
        if (zex::core::vrf_kept(root, vrf.c_str(), vrf_of(t).c_str())) return 0;
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) >= 0) {
            if (t->enable == 1 && check_addresses_ports_vrf(root, t, vrf.c_str(), err) != 0) return -1;
            return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
        }
        const char *name = ZEXconfig_tunnels_wireguard_name_get(t);
        return zex::err::append(err, "check tunnel %s: VRF '%s' not exist", name ? name : "", vrf.c_str()), -1;
    });
}

int ZEXconfig_check_tunnels_wireguard_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_wireguard_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const Wg *>(o);
        const std::string who = std::string("tunnel Wireguard ").append(std::to_string(number(t)));
        return tn::check_security_zone(root, value, size, who.c_str(), vrf_of(t).c_str(), true, err);
    });
}

int ZEXconfig_check_tunnels_wireguard_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const auto *t = static_cast<const Wg *>(o);
    network_ip_prefix_t p;
    memset(&p, 0, sizeof p);
    memcpy(&p, value, size < sizeof p ? size : sizeof p);
    if (!network_ip_prefix_is_valid(&p))
        return zex::err::write(err, "check tunnel Wireguard '%d': ip address is incorrect", number(t)), -1;
    const uint32_t len = network_ip_prefix_get_prefix_len(&p);
    if (len == 32) {
        log_dbg("<%s> Attempt to configure subnet address on interface", __func__);
        return zex::err::write(err, "/%d subnet cannot be used as ip address of Wireguard interface", 32), -1;
    }
    if (len < 31 && network_ip_prefix_is_subnet(&p)) {
        log_dbg("<%s> Attempt to configure subnet address on interface", __func__);
        return zex::err::write(err, "subnet address can not be used as ip address of Wireguard interface"), -1;
    }
    if (len < 31 && network_ip_prefix_is_bcast(&p)) {
        log_dbg("<%s> Attempt to configure broadcast ip on interface", __func__);
        return zex::err::write(err, "broadcast address can not be used as ip address of Wireguard interface"), -1;
    }
    return 0;
}

int ZEXconfig_check_tunnels_wireguard_private_key(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_wireguard_private_key", root, o, value, size, err)) return p > 0 ? 0 : -1;
        auto *t = static_cast<Wg *>(o);
        if (ZEXconfig_crypto_check_existence(root, t, value, size, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, err) != 0) return -1;
        const std::string name = zex::iface::text_of(value, size, sizeof t->private_key);
        // The key file is read from its folder under the path prefix; a name that
        // would leave the folder never reaches this point.
        char path[4096];
        if (ZEXconfig_crypto_file_path(name.c_str(), ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, path, sizeof path) != 0 ||
            ZEXconfig_wireguard_key_validate_in_file(path) != 0)
            return zex::err::append(err, "check tunnel Wireguard %d 'private-key': %s is invalid", number(t), name.c_str()), -1;
        const void *list = list_of(root, t);
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Wg *other = counting(list, i);
            if (!other || other == t || other->index == t->index || !other->enable) continue;
            if (key_of(other) == name)
                return zex::err::append(err, "check tunnel Wireguard %d 'private-key': file %s is used in tunnel wireguard %d",
                                        number(t), name.c_str(), number(other)),
                       -1;
        }
        for (uint32_t i = 0; i < ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT; ++i) {
            const Server *s = enabled_server(root, i);
            if (s && server_private_key(s) == name)
                return zex::err::append(err,
                                        "check tunnel Wireguard %d 'private-key': file %s is used in remote-access wireguard %s",
                                        number(t), name.c_str(), server_name(s).c_str()),
                       -1;
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_wireguard_port(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_wireguard_port", root, o, value, size, err)) return p > 0 ? 0 : -1;
        if (size != sizeof(uint32_t)) return ZEXlog_is_ne("ZEXconfig_check_tunnels_wireguard_port", __LINE__, "size", size, sizeof(uint32_t)), -1;
        const auto *t = static_cast<const Wg *>(o);
        const uint32_t port = u32_at(value);
        const void *list = list_of(root, t);
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Wg *other = counting(list, i);
            if (!other || other == t || other->index == t->index) continue;
            if (other->port == port && lh_netns_eq(vrf_of(other).c_str(), vrf_of(t).c_str()))
                return zex::err::write(err, "check 'port': this port is used by the Wireguard tunnel '%d'", number(other)), -1;
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_wireguard_mtu(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_wireguard_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const Wg *>(o);
        static const tn::RangeTexts kTexts{"check %s 'mtu': value have wrong size",
                                           "check %s 'mtu': value is invalid. The correct value is in the range %d-%d"};
        const std::string who = std::string("tunnel Wireguard ").append(std::to_string(number(t)));
        return tn::check_mtu(root, value, size, who.c_str(), kTexts,
                             "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                             zex::err::write, err);
    });
}

int ZEXconfig_check_tunnels_wireguard_load_average(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    if (size != sizeof(uint32_t)) return zex::err::write_at_end(err, "check 'load-average': value has wrong size"), -1;
    const uint32_t v = u32_at(value);
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX) {
        ZEXlog_out_of_range(__func__, __LINE__, "*load_average", ZEXCONFIG_LOAD_AVERAGE_MIN, v, ZEXCONFIG_LOAD_AVERAGE_MAX);
        return zex::err::write_at_end(err, "check 'load-average': value is invalid. The correct value in range %d-%d",
                                      ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX),
               -1;
    }
    return 0;
}

// ---- whole-tunnel check -----------------------------------------------------------

int ZEXconfig_check_tunnels_wireguard(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_tunnels_wireguard", __LINE__, {{cfgs, "cfgs"}, {o, "o"}, {err, "err"}})) return -1;
        auto *t = static_cast<Wg *>(o);
        if (!ZEXobject_in_use(t) || !t->enable) return 0;
        if (!ZEXconfig_tunnels_wireguard_name_get(t)) return zex::null_line("ZEXconfig_check_tunnels_wireguard", __LINE__, "wireguard_name", -1);
        if (enable_and_commit_checks(&cfgs->candidate, t, err) != 0)
            return log_dbg("<%s> ZEXconfig_tunnels_wireguard_enable_and_commit_checks failed", "ZEXconfig_check_tunnels_wireguard");
        if (ZEXconfig_check_tunnels_wireguard_peers(cfgs, t->peers, err) != 0) return -1;
        return 0;
    });
}

int ZEXconfig_vrf_users_wireguards(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!root || !vrf || !user) return 0;
        const auto *list = &static_cast<const ZEXconfig_root_t *>(root)->tunnels.wireguards;
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Wg *t = counting(list, i);
            if (!t) continue;
            const int r = tn::vrf_user_of(t, t->vrf_instance, sizeof t->vrf_instance, t->index,
                                          ZEXconfig_iface_wireguard_to_desc, vrf, user);
            if (r != 0) return r;
        }
        return 0;
    });
}

}  // extern "C"
