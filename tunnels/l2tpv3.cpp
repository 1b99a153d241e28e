// L2TPv3 tunnels: the 500-slot list "l2tpv3s" of the tunnels node, the
// tunnel record with its attribute checks, the whole-tunnel check of the area
// check, the reset and the search by descriptor. A tunnel is a layer-2
// interface that joins a bridge through its "bridge-group"; it has no IP
// interface of its own.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "enum_table.hpp"
#include "core/check_common.hpp"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "tunnels/validation_answers.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
namespace tn = zex::tunnels;
using zex::core::value_args;

namespace {

using T = ZEXconfig_tunnels_l2tpv3_t;
using L = ZEXconfig_tunnels_l2tpv3s_t;
constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_L2TPV3S_CNT;
constexpr Kind kKind{"l2tpv3", kCnt, sizeof(T), ZEXconfig_iface_desc_to_l2tpv3, ZEXconfig_iface_l2tpv3_to_desc};
constexpr uint32_t kNoBridge = 0xFFFFFFFFu;
constexpr uint32_t kBridgeMembersMax = 1024;

constexpr zex::enums::Entry kProtocols[] = {{1, "ip"}, {2, "udp"}};
constexpr ZEXconfig_enum_table_t kProtocolsT = zex::enums::table(kProtocols);
constexpr zex::enums::Enum kProtocol{&kProtocolsT, "ZEXconfig_tunnels_l2tpv3_protocol_parse",
                                     "%%%s-%s-%s: <%s> unknown protocol: '%s'", nullptr, nullptr, 0};

int number_of(const T *t) { return static_cast<int>(t->idx + 1); }

const L *list_of(const T *t, const char *fn) {
    const auto *l = static_cast<const L *>(t->hdr.parent);
    if (!l || l->hdr.type != ZEXconfig_type__tunnels_l2tpv3s) {
        zex::null_line(fn, __LINE__, "list");
        return nullptr;
    }
    return l;
}

// Every other tunnel of the list that is in use and enabled.
template <typename Fn>
int each_other_enabled(const T *t, const char *fn, Fn &&f) {
    const L *l = list_of(t, fn);
    if (!l) return -1;
    for (const T &o : l->element)
        if (&o != t && ZEXobject_in_use(&o) && o.enable && f(o) != 0) return -1;
    return 0;
}

// The address rules shared by the two ends; `local` adds the IPv4-only rule.
int check_address(const T *t, const void *value, uint32_t size, bool local, ZEXobject_error_description *err) {
    const char *which = local ? "local address" : "remote address";
    const int n = number_of(t);
    if (size != sizeof(network_ip_address_t))
        return zex::err::write(err, "check l2tpv3 %d '%s': address have wrong size", n, which), -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    if (!network_ip_address_is_valid(&a)) return zex::err::write(err, "check l2tpv3 %d '%s': address is invalid", n, which), -1;
    if (local && !network_ip_version_is_ip4(a.version))
        return zex::err::write_at_end(err, "check l2tpv3 %d '%s': address is invalid", n, which), -1;
    if (network_ip_address_is_reserved(&a))
        return zex::err::write(err, "check l2tvp3 %d '%s': reserved ipv4 address unsupported", n, which), -1;
    if (network_ip_address_is_mcast(&a))
        return zex::err::write(err, "check l2tpv3 %d '%s': multicast ipv4 address unsupported", n, which), -1;
    if (network_ip_address_is_experimental(&a))
        return zex::err::write(err, "check l2tpv3 %d '%s': ipv4 class E unsupported", n, which), -1;
    const network_ip_address_t &other = local ? t->remote_address : t->local_address;
    if (network_ip_address_is_valid(&other) && network_ip_address_eq(&a, &other))
        return zex::err::write(err, "check l2tpv3 %d '%s': local and remote addresses can not be the same", n, which), -1;
    return 0;
}

int check_session_id(const T *t, const void *value, uint32_t size, bool local, ZEXobject_error_description *err) {
    const char *which = local ? "local session-id" : "remote session-id";
    const int n = number_of(t);
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check l2tpv3 %d '%s': id have wrong size", n, which), -1;
    uint32_t id;
    memcpy(&id, value, sizeof id);
    if (id == 0) return zex::err::write(err, "check l2tpv3 %d '%s': id is invalid", n, which), -1;
    if (!local || !t->enable) return 0;
    return each_other_enabled(t, "ZEXconfig_check_tunnels_l2tpv3_local_session_id", [&](const T &o) {
        if (o.local_session_id != id) return 0;
        zex::err::write(err, "check l2tpv3 %d 'local session-id': session with this id is already exist in tunnel l2tpv3 %d",
                        n, number_of(&o));
        return -1;
    });
}

int byte_order(void *e, int order) {
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) static_cast<T *>(e)->idx = __builtin_bswap32(static_cast<T *>(e)->idx);
    return 0;
}

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tunnels_l2tpv3_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, bridge_group), "bridge-group")
        .dflt(static_cast<uint64_t>(-1))
        .with_check(ZEXconfig_check_tunnels_l2tpv3_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, local_session_id), "local_session_id")
        .dflt(0)
        .with_check(ZEXconfig_check_tunnels_l2tpv3_local_session_id),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, remote_session_id), "remote_session_id")
        .dflt(0)
        .with_check(ZEXconfig_check_tunnels_l2tpv3_remote_session_id),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_l2tpv3_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, local_address), "local-address")
        .with_check(ZEXconfig_check_tunnels_l2tpv3_local_address),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_l2tpv3_remote_address),
    zex::enumeration(ZEX_FIELD(T, protocol), "protocol", ZEXconfig_tunnels_l2tpv3_protocol_stringize,
                     ZEXconfig_tunnels_l2tpv3_protocol_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, local_port), "local_port").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, remote_port), "remote_port").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, local_cookie), "local_cookie"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, remote_cookie), "remote_cookie"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_tunnels_l2tpv3_mtu),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(T, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(T, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
};
constexpr zex::NodeDecl tunnel_decl() {
    zex::NodeDecl d = zex::map("tunnels_l2tpv3_ref_init", kAttrs, kChildren);
    d.cb.byte_order = byte_order;
    return d;
}
constexpr zex::NodeDecl kDecl = tunnel_decl();
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_l2tpv3s_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(T), ZEXconfig_tunnels_l2tpv3_reflection_init, ZEXconfig_tunnels_l2tpv3_name_get,
                     ZEXconfig_tunnels_l2tpv3_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_l2tpv3s_names_get,
                   .search = ZEXconfig_tunnels_l2tpv3s_search,
                   .create = ZEXconfig_tunnels_l2tpv3s_create,
                   .alloc = ZEXconfig_tunnels_l2tpv3s_alloc});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_l2tpv3s, kListDecl)
ZEX_REFLECTION_INIT(tunnels_l2tpv3, kDecl)

int ZEXconfig_tunnels_l2tpv3_protocol_parse(const char *text, uint32_t *out) { return zex::enums::parse(kProtocol, text, out); }
const char *ZEXconfig_tunnels_l2tpv3_protocol_stringize(uint32_t v) { return zex::enums::stringize(kProtocol, __func__, v); }

void ZEXconfig_init_tunnels_l2tpv3(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_l2tpv3, ZEXconfig_tunnels_l2tpv3_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    memset(reinterpret_cast<uint8_t *>(t) + sizeof t->hdr, 0, sizeof *t - sizeof t->hdr);
    t->idx = ZEXCONFIG_TUNNEL_NO_IDX;
    t->bridge_group = kNoBridge;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    network_ip_address_init(&t->local_address);
    network_ip_address_init(&t->remote_address);
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_interfaces_stp(t->stp, t);
}

void ZEXconfig_init_tunnels_l2tpv3s(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_l2tpv3s, ZEXconfig_tunnels_l2tpv3s_reflection_init, __func__,
                          __LINE__))
        return;
    for (T &t : static_cast<L *>(o)->element) ZEXconfig_init_tunnels_l2tpv3(&t, o);
}

const char *ZEXconfig_tunnels_l2tpv3_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kKind, o, buf, __func__);
}

int ZEXconfig_tunnels_l2tpv3_name_set(void *o, const char *name) { return tn::name_set(kKind, o, name, __func__); }

int ZEXconfig_tunnels_l2tpv3s_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return tn::alloc(kKind, list, name, __func__);
}

// An L2TPv3 tunnel is a layer-2 interface: creating it creates no IP interface.
int ZEXconfig_tunnels_l2tpv3s_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::write(err, "wrong interface format: '%s'", name), -1;
    const int idx = kKind.to_idx(&d);
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    ZEXobject_set_in_use(&static_cast<L *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_tunnels_l2tpv3s_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search(kKind, list, name, root, [](const void *) { return false; }, __func__);
}

int ZEXconfig_tunnels_l2tpv3s_names_get(void *, void *list, const char *, char **buff, uint32_t *buff_size,
                                        uint32_t *used) {
    return tn::names_get(kKind, list, true, buff, buff_size, used, __func__);
}

int ZEXconfig_tunnels_l2tpv3s_search_l2tpv3_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kKind, list, desc);
}

// ---- attribute checks ----------------------------------------------------------------------

int ZEXconfig_check_tunnels_l2tpv3_local_address(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    return check_address(static_cast<const T *>(o), value, size, true, err);
}

int ZEXconfig_check_tunnels_l2tpv3_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    return check_address(static_cast<const T *>(o), value, size, false, err);
}

int ZEXconfig_check_tunnels_l2tpv3_load_average(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check 'load-average': value has wrong size"), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    if (v >= ZEXCONFIG_LOAD_AVERAGE_MIN && v <= ZEXCONFIG_LOAD_AVERAGE_MAX) return 0;
    zex::err::write(err, "check 'load-average': value is invalid. The correct value in range %d-%d",
                    ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX);
    return -1;
}

int ZEXconfig_check_tunnels_l2tpv3_mtu(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int a = value_args("ZEXconfig_check_tunnels_l2tpv3_mtu", __LINE__, root, o, value, size, err); a <= 0) return a;
        static const RangeTexts kTexts{"check %s 'mtu': value have wrong size",
                                       "check %s 'mtu': value is invalid. The correct value is in the range %d-%d"};
        const std::string who = std::string("l2tpv3 ").append(std::to_string(number_of(static_cast<const T *>(o))));
        return tn::check_mtu(root, value, size, who.c_str(), kTexts,
                             "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                             zex::err::write, err);
    });
}

int ZEXconfig_check_tunnels_l2tpv3_local_session_id(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    return check_session_id(static_cast<const T *>(o), value, size, true, err);
}

int ZEXconfig_check_tunnels_l2tpv3_remote_session_id(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    return check_session_id(static_cast<const T *>(o), value, size, false, err);
}

int ZEXconfig_check_tunnels_l2tpv3_protocol(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    const int n = number_of(static_cast<const T *>(o));
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check l2tpv3 %d 'protocol': address have wrong size", n), -1;
    uint32_t p;
    memcpy(&p, value, sizeof p);
    if (p == ZEXCONFIG_L2TPV3_PROTOCOL_IP || p == ZEXCONFIG_L2TPV3_PROTOCOL_UDP) return 0;
    zex::err::write(err, "check l2tpv3 %d 'protocol': unsupported protocol", n);
    return -1;
}

int ZEXconfig_check_tunnels_l2tpv3_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    if (size != sizeof(uint32_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 4), -1;
    uint32_t b;
    memcpy(&b, value, sizeof b);
    if (b == kNoBridge) return 0;
    const auto *t = static_cast<const T *>(o);
    char s[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!tn::name_get(kKind, t, s, __func__)) return -1;
    auto *r = as_root(root);
    const int bi = b == 0 || b > ZEXCONFIG_BRIDGES_CNT ? -1 : ZEXconfig_bridges_search_bridge_by_idx(&r->bridges, b - 1);
    if (bi < 0) return zex::err::write(err, "check '%s': bridge %d does not exist", s, static_cast<int>(b)), -1;
    const ZEXconfig_bridge_t *bridge = &r->bridges.element[bi];
    ZEXconfig_iface_desc_t bd = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_bridge_to_desc(b - 1, &bd) != 0) return zex::err::write(err, "check '%s': internal error", s), -1;
    if (network_ip_address_is_valid(&t->local_address)) {
        const int ip = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &bd);
        if (ip < 0) return ZEXlog_is_eq(__func__, __LINE__, "bridge_ip_iface_idx", ip, -1), -1;
        zex_units_t where = 0;
        const int absent =
            ZEXconfig_static_addrs_addr_noexist(ZEXconfig_get_active_units_set(root), r->ip_interfaces.ifaces.element[ip],
                                                &t->local_address, &where);
        if (absent < 0) return ZEXlog_is_eq(__func__, __LINE__, "result", absent, -1), -1;
        if (absent == 0) {
            zex::err::append(err, "check '%s': ip address of the 'bridge %d' is same as the local address of the tunnels '%s'",
                             s, static_cast<int>(b), s);
            ZEXobject_error_description_add_units(err, &where);
            return -1;
        }
    }
    if (bridge->bypass_mode)
        return zex::err::write(err, "check '%s': it is not allowed to add this tunnel to a bridge in bypass mode", s), -1;
    if (bridge->vrf[0])
        return zex::err::write(err,
                               "check '%s': can not add this interface to a bridge, interface and bridge includeed in "
                               "different VRF",
                               s),
               -1;
    if (t->enable && bridge->enable) {
        const uint32_t limit = t->bridge_group == b ? kBridgeMembersMax : kBridgeMembersMax - 1;
        zex_units_t failed = 0;
        if (!zex::tunnels::bridge_has_room(bridge, ZEXconfig_get_object_units_set_static(t), limit, &failed)) {
            zex::err::append(err,
                             "check '%s': can not add this tunnel to the bridge, the maximum number of interfaces in the "
                             "bridge is %d and it has been reached",
                             s, static_cast<int>(kBridgeMembersMax));
            ZEXobject_error_description_add_units(err, &failed);
            return -1;
        }
    }
    return 0;
}

int ZEXconfig_check_tunnels_l2tpv3_enable(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    const auto *t = static_cast<const T *>(o);
    auto *m = const_cast<T *>(t);
    if (ZEXconfig_check_tunnels_l2tpv3_local_address(root, m, &t->local_address, sizeof t->local_address, err) ||
        ZEXconfig_check_tunnels_l2tpv3_remote_address(root, m, &t->remote_address, sizeof t->remote_address, err) ||
        ZEXconfig_check_tunnels_l2tpv3_local_session_id(root, m, &t->local_session_id, 4, err) ||
        ZEXconfig_check_tunnels_l2tpv3_remote_session_id(root, m, &t->remote_session_id, 4, err) ||
        ZEXconfig_check_tunnels_l2tpv3_bridge_group(root, m, &t->bridge_group, 4, err) ||
        ZEXconfig_check_tunnels_l2tpv3_mtu(root, m, &t->mtu, 4, err) ||
        ZEXconfig_check_tunnels_l2tpv3_protocol(root, m, &t->protocol, 4, err))
        return -1;
    if (t->protocol != ZEXCONFIG_L2TPV3_PROTOCOL_UDP) return 0;
    const int n = number_of(t);
    if (t->local_port == 0) return zex::err::write(err, "check l2tpv3 %d 'local port': port is invalid", n), -1;
    if (t->remote_port == 0) return zex::err::write(err, "check l2tpv3 %d 'remote port': port is invalid", n), -1;
    return each_other_enabled(t, __func__, [&](const T &x) {
        if (x.protocol != ZEXCONFIG_L2TPV3_PROTOCOL_UDP || x.local_port != t->local_port ||
            !network_ip_address_eq(&x.local_address, &t->local_address))
            return 0;
        zex::err::write(err, "check l2tpv3 %d 'enable': local address and port already use in tunnel l2tpv3 %d", n,
                        number_of(&x));
        return -1;
    });
}

// ---- whole-tunnel check and reset ----------------------------------------------------------

int ZEXconfig_check_tunnels_l2tpv3(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (index >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "l2tpv3_idx", 0, index, kCnt - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    T *t = &root->tunnels.l2tpv3s.element[index];
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    if (ZEXconfig_check_tunnels_l2tpv3_enable(root, t, &t->enable, sizeof t->enable, err) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_check_tunnels_l2tpv3_enable failed", __func__);
        return -1;
    }
    zex_units_t missing = 0;
    const network_ip_address_t local = t->local_address;
    const int assigned = zex::tunnels::local_address_assigned(root, local, nullptr, &missing);
    if (assigned < 0) return ZEXlog_is_eq(__func__, __LINE__, "addr_assigned", assigned, -1), -1;
    if (assigned == 0) {
        zex::err::append(err, "check l2tpv3 %d 'local address': address is not present in any of the interfaces",
                         number_of(t));
        ZEXobject_error_description_add_units(err, &missing);
        return -1;
    }
    return ZEXconfig_check_interfaces_qos(cfgs, t->qos, err) != 0 ? -1 : 0;
}

int ZEXconfig_tunnels_l2tpv3_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(o);
    if (t->hdr.type != ZEXconfig_type__tunnels_l2tpv3) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_l2tpv3_to_desc(t->idx, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_tunnel_l2tpv3_to_desc failed", __func__);
        zex::err::write(err, "internal error");
        return -1;
    }
    // Static ARP and ND entries naming the interface are its users: the lines
    // the scan adds refuse the reset, which would leave them dangling.
    // The scan writes its lines from the start of the text, the end pointer
    // left where it was.
    char lines[sizeof err->text] = "";
    const int scan = ZEXconfig_interfaces_check_for_delete(&d, root, lines, sizeof lines);
    if (lines[0]) zex::err::write(err, "%s", lines);
    if (scan != 0 || lines[0]) return -1;
    void *parent = t->hdr.parent;
    ZEXobject_clear(t, root);
    ZEXconfig_init_tunnels_l2tpv3(t, parent);
    return 0;
}

}  // extern "C"
