// L2TP client tunnels: the ten-slot list "l2tps" of the tunnels node, the
// tunnel record with its attribute checks and VRF-change guard, the whole-
// tunnel check of the area check, the reset guard and the search by
// descriptor. A tunnel is a routed interface: its element in the IP interface
// list lives from create to reset. The IPsec pre-shared key is held only in
// the platform's stored password form and never reaches a log line.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/node_read.hpp"
#include "core/iface_rules.hpp"
#include "core/check_common.hpp"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/access.h"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"
#include "lh.h"
#include "core/root_cast.hpp"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
namespace tn = zex::tunnels;
using zex::core::value_args;

namespace {

using T = ZEXconfig_tunnels_l2tp_t;
using L = ZEXconfig_tunnels_l2tps_t;
// Shared by the kind, the list description and the index test of the whole-tunnel check, so that
// the three cannot drift apart.
constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_L2TPS_CNT;
// Names only the prefix, the sizes and the descriptor conversions. The trailing members that the
// IP-in-IP kind sets keep their defaults here.
constexpr Kind kKind{"l2tp", kCnt, sizeof(T), ZEXconfig_iface_desc_to_l2tp, ZEXconfig_iface_l2tp_to_desc};


// Slot 0 is tunnel 1 and slot 9 is tunnel 10. The same number selects the tunnel's PPP account, so
// it is more than a label for messages.
int number_of(const T *t) { return static_cast<int>(t->idx + 1); }

// The list a tunnel sits in; null (logged) for a tunnel outside one.
const L *list_of(const T *t, const char *fn) {
    // The parent's type is tested before anyone walks its elements. Callers turn the null into a
    // refusal: without the neighbours they cannot say that there is no conflict.
    const auto *l = static_cast<const L *>(t->hdr.parent);
    if (!l || l->hdr.type != ZEXconfig_type__tunnels_l2tps) {
        zex::null_line(fn, __LINE__, "list");
        return nullptr;
    }
    return l;
}

bool desc_of(const T *t, ZEXconfig_iface_desc_t &d, const char *fn) {
    // Set to none first, so that a failed conversion does not leave the caller's descriptor
    // uninitialised. fn is the caller's name for the log line.
    d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_l2tp_to_desc(t->idx, &d) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_l2tp_to_desc failed", fn);
    return false;
}

// The tunnel's own PPP account: service "l2tp-client", context its number.
ZEXconfig_ppp_user_t *account_of(void *root, const T *t) {
    // Slot 2 looks for the context "3". The link is by number only, with no pointer kept in the
    // tunnel, so idx must be set before the call. Callers have to be ready for null, as a tunnel
    // may have no account.
    char context[16];
    snprintf(context, sizeof context, "%d", number_of(t));
    return ZEXconfig_ppp_users_find_user_by_service(&as_root(root)->ppp_users, ZEXCONFIG_PPP_USER_SERVICE_L2TP_CLIENT,
                                                    context);
}

// No other tunnel in use may have the same remote address in the same VRF.
// An unset address is no address and meets no other.
int check_address_vrf(const T *t, const network_ip_address_t *address, const char *vrf,
                      ZEXobject_error_description *err) {
    // The VRF is a parameter, not read from the tunnel, because the VRF check has to try a new
    // name before it is stored. The list is looked up first, so a tunnel outside one is refused
    // even with an unset address.
    const L *l = list_of(t, "check_address_vrf");
    if (!l) return -1;
    if (!network_ip_address_is_valid(address)) return 0;
    for (const T &o : l->element) {
        // Only use of the slot counts, so a disabled tunnel blocks the address too.
        if (&o == t || !ZEXobject_in_use(&o) || network_ip_address_cmp(&o.remote_address, address) != 0) continue;
        // If tunnel 2 in VRF "red" has remote end A, tunnel 5 with the same remote end is refused
        // in "red" but accepted in "blue". A null vrf stands for the global one and is compared as
        // an empty name.
        if (!lh_netns_eq(o.vrf, vrf ? vrf : "")) continue;
        zex::err::write(err, "check 'l2tp %d': remote address and vrf already in use by l2tp tunnel %d", number_of(t),
                        number_of(&o));
        return -1;
    }
    return 0;
}

// A VRF change is refused while the tunnel's interface has users that are
// bound to its VRF. The header line stays in the record when it passes.
int check_for_change_vrf_instance(void *root, const T *t, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_l2tp_for_change_vrf_instance";
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    if (!desc_of(t, d, kFn)) return -1;
    const char *name = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!name) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        return -1;
    }
    bool ok = static_cast<bool>(
        zex::err::append(err, "check tunnel %s: can not change VRF instance on interface because:\n", name));
    // Remembers where the header ends. Each reason appended later moves err->end, so comparing the
    // two at the end tells whether there was any, without a separate counter.
    const char *header_end = err->end;
    // Each step runs only while the earlier appends succeeded. A failed one skips the rest and
    // ends in the refusal below, so a text that could not be written is not mistaken for a tunnel
    // without users.
    if (ok && ZEXconfig_snmp_sinks_search_by_desc(zex::iface::snmp_sinks_of(root), &d) >= 0)
        ok = static_cast<bool>(zex::err::append(err, "\tused in snmp-server host(s)\n"));
    if (ok && t->security_zone[0])
        ok = static_cast<bool>(zex::err::append(err, "\tused in the security zone '%.12s'\n", t->security_zone));
    if (!ok) return zex::null_line(kFn, __LINE__, "err->end", -1);
    // An unmoved end means that only the header was written, so the change is allowed.
    return err->end != header_end ? -1 : 0;
}

int port_conflict(const T *t, uint32_t port, ZEXobject_error_description *err) {
    // Port 0 stands for no port of its own, so any number of tunnels may have it.
    if (port == 0) return 0;
    const L *l = list_of(t, "ZEXconfig_check_tunnels_l2tp_port");
    if (!l) return -1;
    for (const T &o : l->element) {
        // A port has to be unique only within a VRF: two tunnels may both use port 5000 if one is
        // in "red" and the other in "blue". The tunnel's stored VRF is compared; the enable check
        // repeats the test, so a VRF changed in the meantime is taken into account.
        if (&o == t || !ZEXobject_in_use(&o) || o.port == 0 || o.port != port || !lh_netns_eq(o.vrf, t->vrf)) continue;
        zex::err::write(err, "check l2tp %d: This port number is already in use on the l2tp %d", number_of(t),
                        number_of(&o));
        return -1;
    }
    return 0;
}

int byte_order(void *e, int order) {
    // Swaps the slot index for any order but big-endian, so index 2 becomes 0x02000000 and a
    // second call brings it back. The index is not in the attribute table, which is why it needs
    // this callback.
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) static_cast<T *>(e)->idx = __builtin_bswap32(static_cast<T *>(e)->idx);
    return 0;
}

// Ties the fields to their outside names and checks. The pre-shared key has the password type, not
// a text type. Some checks read other stored fields of the tunnel: the port and the remote address
// look at its VRF, the key at the authentication method.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_l2tp_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, vrf), "vrf-instance").with_check(ZEXconfig_check_tunnels_l2tp_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_l2tp_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_l2tp_remote_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tunnels_l2tp_enable).element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_tunnels_l2tp_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_default_route), "ignore-default-route"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_nameserver), "ignore-nameserver"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, port), "port").with_check(ZEXconfig_check_tunnels_l2tp_port),
    zex::enumeration(ZEX_FIELD(T, ipsec_authentication_method), "ipsec-authentication-method",
                     ZEXconfig_l2tp_server_ipsec_authentication_method_stringize,
                     ZEXconfig_l2tp_server_ipsec_authentication_method_parse)
        .with_check(ZEXconfig_check_tunnels_l2tp_ipsec_authentication_method),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(T, ipsec_authentication_psk), "ipsec-authentication-psk")
        .with_check(ZEXconfig_check_tunnels_l2tp_ipsec_authentication_psk),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ipsec_ike_rekey), "ipsec-ike-rekey"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, ppp_timeout_keepalive), "ppp-timeout-keepalive"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, ppp_failure_count), "ppp-failure-count"),
};
// These five are stored inside the tunnel. The PPP account is not among them: it lives in the
// root's ppp_users list, so enabling and reset have to find it through account_of.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(T, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(T, authentication), "authentication", ZEXconfig_ppp_authentication_reflection_init),
    zex::child(ZEX_FIELD(T, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(T, ipsec_proposals), "ipsec-proposals", ZEXconfig_ipsec_proposal_descs_reflection_init),
    zex::child(ZEX_FIELD(T, ike_proposals), "ike-proposals", ZEXconfig_ike_proposal_descs_reflection_init),
};
constexpr zex::NodeDecl tunnel_decl() {
    // The callback is added to a local copy of the description, within a constexpr function, so
    // that kDecl is still built at compile time.
    zex::NodeDecl d = zex::map("tunnels_l2tp_ref_init", kAttrs, kChildren);
    d.cb.byte_order = byte_order;
    return d;
}
constexpr zex::NodeDecl kDecl = tunnel_decl();
// The element functions handle one record's name and index, the callbacks the whole list. The
// count and record size are those of kKind, which the callbacks pass to the shared helpers.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_l2tps_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(T), ZEXconfig_tunnels_l2tp_reflection_init, ZEXconfig_tunnels_l2tp_name_get,
                     ZEXconfig_tunnels_l2tp_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_l2tps_names_get,
                   .search = ZEXconfig_tunnels_l2tps_search,
                   .create = ZEXconfig_tunnels_l2tps_create,
                   .alloc = ZEXconfig_tunnels_l2tps_alloc});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_l2tps, kListDecl)
ZEX_REFLECTION_INIT(tunnels_l2tp, kDecl)

void ZEXconfig_init_tunnels_l2tp(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_l2tp, ZEXconfig_tunnels_l2tp_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *t = static_cast<T *>(o);
    // Clears everything behind the header, whose parent and type init_header has just set. This
    // leaves the tunnel disabled, in the global VRF and with port 0, so only defaults other than
    // zero are written below. They must stay after this line or they would be wiped.
    memset(reinterpret_cast<uint8_t *>(t) + sizeof t->hdr, 0, sizeof *t - sizeof t->hdr);
    // A fresh slot has no number until it is given a name, so nothing that derives a descriptor or
    // an account from idx may run on it yet.
    t->idx = ZEXCONFIG_TUNNEL_NO_IDX;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    network_ip_address_init(&t->remote_address);
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    // The password and the children have initialisers of their own, because zeroed bytes alone are
    // not taken for their initial state. The children get the tunnel as parent.
    ZEXconfig_init_password(&t->ipsec_authentication_psk);
    t->ppp_timeout_keepalive = 10;
    t->ppp_failure_count = 10;
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_ppp_authentication(&t->authentication, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
    ZEXconfig_init_ipsec_proposal_descs(t->ipsec_proposals, t);
    ZEXconfig_init_ike_proposal_descs(t->ike_proposals, t);
}

void ZEXconfig_init_tunnels_l2tps(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_l2tps, ZEXconfig_tunnels_l2tps_reflection_init, __func__,
                          __LINE__))
        return;
    // The list becomes each tunnel's parent. list_of depends on this, and through it the address
    // and port comparisons.
    for (T &t : static_cast<L *>(o)->element) ZEXconfig_init_tunnels_l2tp(&t, o);
}

const char *ZEXconfig_tunnels_l2tp_name_get(const void *o) {
    // One buffer serves all calls, so a returned name lasts only until the next one.
    // ZEXconfig_vrf_users_l2tps copies it at once for that reason.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kKind, o, buf, __func__);
}

int ZEXconfig_tunnels_l2tp_name_set(void *o, const char *name) { return tn::set_index_of_name(kKind, o, name, __func__); }

// The error record is not passed on, so a refusal shows only in the return value. The create
// function below does hand over root and err.
int ZEXconfig_tunnels_l2tps_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return tn::alloc_named(kKind, list, name, __func__);
}

int ZEXconfig_tunnels_l2tps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return tn::create(kKind, list, name, root, err, "wrong tunnel format: '%s'", zex::err::append, __func__);
}

int ZEXconfig_tunnels_l2tps_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search_with_ip(kKind, list, name, root, __func__);
}

int ZEXconfig_tunnels_l2tps_names_get(void *, void *list, const char *, char **buff, uint32_t *buff_size,
                                      uint32_t *used) {
    return tn::names_get(kKind, list, true, buff, buff_size, used, __func__);
}

int ZEXconfig_tunnels_l2tps_search_l2tp_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kKind, list, desc);
}

// ---- attribute checks ----------------------------------------------------------------------

int ZEXconfig_check_tunnels_l2tp_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    // Does not use value_args like most checks here, because a missing value has a meaning of its
    // own that depends on whether the tunnel is enabled.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *t = static_cast<const T *>(o);
    if (!value) {
        // A null pointer with size 0 is a request to clear the address; with any other size it is
        // a bad call. Clearing is accepted only while the tunnel is disabled, since an enabled one
        // needs its remote end.
        if (size != 0) return zex::null_line(__func__, __LINE__, "ptr", -1);
        if (!t->enable) return 0;
        zex::err::write(err, "check 'l2tp %d': trying to unset remote address when tunnel enabled", number_of(t));
        return -1;
    }
    if (size != sizeof(network_ip_address_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 36), -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    // Compares under the VRF now stored. A later change of VRF on an enabled tunnel brings the
    // same comparison with the new name.
    return check_address_vrf(t, &a, t->vrf, err);
}

int ZEXconfig_check_tunnels_l2tp_security_zone(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    // value_args answers the other way round from check_prologue in the IP-in-IP checks: here a
    // positive result means go on, while zero or less is already the final answer and is returned
    // as it stands.
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    const auto *t = static_cast<const T *>(o);
    ZEXconfig_iface_desc_t d;
    if (!desc_of(t, d, __func__)) return -1;
    const char *s = ZEXconfig_iface_stringize_desc_static(&d, 0);
    char zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE] = {};
    // The buffer starts zeroed and at most its size less one is copied, so the name is terminated
    // even when value is not. A longer name is cut.
    memcpy(zone, value, std::min<size_t>(size, sizeof zone - 1));
    if (!zone[0]) return zex::err::append(err, "check %s 'security-zone': security zone is not specified", s), -1;
    auto *zones = &as_root(root)->security.zones;
    const int z = ZEXconfig_security_zones_search(zones, zone, root, nullptr);
    if (z < 0)
        return zex::err::append(err, "check %s 'security-zone': specified security zone '%s' does not exist", s, zone), -1;
    const char *zone_vrf = zones->element[z].vrf_instance;
    // The zone must belong to the same VRF as the tunnel; for IP-in-IP tunnels it must always be a
    // global one.
    if (lh_netns_eq(zone_vrf, t->vrf)) return 0;
    // The message depends on the tunnel's side. A global tunnel given a zone of VRF "red" reads
    // that the zone is included in 'red'; a tunnel in "blue" given the same zone reads that it
    // does not exist in 'blue'.
    if (lh_netns_is_default(t->vrf))
        zex::err::append(err, "check %s 'security-zone': specified security zone '%s' %s in the VRF '%.31s'", s, zone,
                         "is included", zone_vrf);
    else
        zex::err::append(err, "check %s 'security-zone': specified security zone '%s' %s in the VRF '%.31s'", s, zone,
                         "does not exist", t->vrf);
    return -1;
}

int ZEXconfig_check_tunnels_l2tp_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // Pointer and size must agree: both absent clears the VRF, both present sets it, and either
    // mixture is refused as a bad call.
    if (!value && size != 0) return zex::null_line(__func__, __LINE__, "ptr", -1);
    if (value && size == 0) return ZEXlog_is_eq(__func__, __LINE__, "size", 0, 0), -1;
    const auto *t = static_cast<const T *>(o);
    // One byte longer than the field, so a name that fills the field completely is still
    // terminated here.
    char vrf[sizeof t->vrf + 1] = {};
    if (value) memcpy(vrf, value, std::min<size_t>(size, sizeof t->vrf));
    // The global VRF, named or not, is the one a cleared value gives.
    const bool global = lh_netns_is_default(vrf);
    if (!global) {
        // When vrf_kept says yes, the value is accepted at once, without the existence, address
        // and user tests below.
        if (zex::core::vrf_kept(root, vrf, t->vrf)) return 0;
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) < 0) {
            zex::err::append(err, "check tunnel %s: VRF '%s' not exist", ZEXconfig_tunnels_l2tp_name_get(t), vrf);
            return -1;
        }
    }
    // Moving to another VRF can bring the tunnel next to one with the same remote end. For a
    // disabled tunnel this waits until the enable check makes the same comparison.
    if (t->enable && check_address_vrf(t, &t->remote_address, global ? nullptr : vrf, err) != 0) return -1;
    // Comes last, so the list of users is written only for a VRF that is acceptable in itself.
    // Clearing the VRF goes through it as well.
    return check_for_change_vrf_instance(root, t, err);
}

int ZEXconfig_check_tunnels_l2tp_ipsec_authentication_method(void *root, void *o, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    // A value of the wrong size leaves m at 0, which is not an accepted method, so it gets the
    // same refusal as an unknown one. Only 1 and 2 pass.
    uint32_t m = 0;
    if (size == sizeof m) memcpy(&m, value, sizeof m);
    if (m == 1 || m == 2) return 0;
    zex::err::write(err, "ipsec authentication method is not specified for 'l2tp %d' tunnel",
                    number_of(static_cast<const T *>(o)));
    return -1;
}

int ZEXconfig_check_tunnels_l2tp_ipsec_authentication_psk(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    const auto *t = static_cast<const T *>(o);
    // The key is judged only if the stored method asks for one, so the method has to be set first
    // for this test to apply. Under another method the value is accepted here, and the enable
    // check looks at the stored key again.
    if (t->ipsec_authentication_method != ZEXCONFIG_L2TP_IPSEC_AUTH_PSK) return 0;
    // The size is compared first, because the validity test reads a whole password record. The
    // refusal names the tunnel and nothing of the value.
    if (size == sizeof(ZEXconfig_password_t) && ZEXconfig_password_is_valid(value)) return 0;
    zex::err::write(err, "ipsec authentication psk is not specified for 'l2tp %d' servers", number_of(t));
    return -1;
}

int ZEXconfig_check_tunnels_l2tp_load_average(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    if (size != sizeof(uint32_t)) return zex::err::write_at_end(err, "check 'load-average': value has wrong size"), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    // Both limits are themselves allowed. On failure the log line gets the rejected value, while
    // the user's text gives only the range.
    if (v >= ZEXCONFIG_LOAD_AVERAGE_MIN && v <= ZEXCONFIG_LOAD_AVERAGE_MAX) return 0;
    ZEXlog_out_of_range(__func__, __LINE__, "*load_average", ZEXCONFIG_LOAD_AVERAGE_MIN, v, ZEXCONFIG_LOAD_AVERAGE_MAX);
    zex::err::write_at_end(err, "check 'load-average': value is invalid. The correct value in range %d-%d",
                           ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX);
    return -1;
}

int ZEXconfig_check_tunnels_l2tp_port(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    if (size != sizeof(uint32_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 4), -1;
    uint32_t port;
    memcpy(&port, value, sizeof port);
    // No limits are applied here: the only question is whether another tunnel in the same VRF has
    // the port. Port 0 passes at once.
    return port_conflict(static_cast<const T *>(o), port, err);
}

int ZEXconfig_check_tunnels_l2tp_mtu(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is written out because __func__ inside the lambda would not name this check.
        // The tunnel's label is a std::string, which may throw, so it is built within
        // zex::boundary.
        if (const int a = value_args("ZEXconfig_check_tunnels_l2tp_mtu", __LINE__, root, o, value, size, err); a <= 0) return a;
        const std::string who = std::string("l2tp ").append(std::to_string(number_of(static_cast<const T *>(o))));
        return tn::check_client_mtu(root, value, size, who, err);
    });
}

int ZEXconfig_check_tunnels_l2tp_enable(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err) {
    if (const int a = value_args(__func__, __LINE__, root, o, value, size, err); a <= 0) return a;
    const auto *t = static_cast<const T *>(o);
    // These two comparisons run for either position of the switch. What follows the test of the
    // value applies to switching on only.
    if (port_conflict(t, t->port, err) != 0) return -1;
    if (check_address_vrf(t, &t->remote_address, t->vrf, err) != 0) return -1;
    if (*static_cast<const uint8_t *>(value) == 0) return 0;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(t, d, __func__)) return -1;
    const int n = number_of(t);
    // Needed although the address was compared above: check_address_vrf accepts an unset address,
    // since it collides with nothing.
    if (!network_ip_address_is_valid(&t->remote_address))
        return zex::err::write(err, "check l2tp %d 'remote address': Before you enable tunnel you must set remote address",
                               n), -1;
    // The account is a separate object and has a switch of its own, so a missing account and a
    // disabled one are refused alike.
    const ZEXconfig_ppp_user_t *user = account_of(root, t);
    if (!user || !user->enable)
        return zex::err::write(err, "check l2tp %d 'username': Before you enable tunnel you must set up and enable user",
                               n), -1;
    // With the method set to none no key is needed. Any other method requires a valid stored key,
    // which covers a key that was never set and a method chosen after the key.
    if (t->ipsec_authentication_method != ZEXCONFIG_L2TP_IPSEC_AUTH_NONE &&
        !ZEXconfig_password_is_valid(&t->ipsec_authentication_psk))
        return zex::err::write(err, "check l2tp %d: Before you enable tunnel you must set ipsec authentication pre-shared-key",
                               n), -1;
    return 0;
}

// ---- whole-tunnel check and reset ----------------------------------------------------------

int ZEXconfig_check_tunnels_l2tp(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (index >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "l2tp_idx", 0, index, kCnt - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    T *t = &root->tunnels.l2tps.element[index];
    // Only enabled tunnels in use are examined, so an unfinished one may stay in the candidate
    // configuration while it is off.
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    if (ZEXconfig_check_tunnels_l2tp_enable(root, t, &t->enable, sizeof t->enable, err) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_check_tunnels_l2tp_enable failed", __func__);
        return -1;
    }
    // The WAN settings are checked only when switched on. Their check wants a descriptor, which is
    // made here from the record itself and not from its index.
    if (ZEXconfig_interfaces_wan_of(t->wan)->enable) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_to_desc(t, &d) != 0) return -1;
        if (ZEXconfig_check_interface_wan_nodes(cfgs, &d, t->wan, nullptr, 0, err) != 0) return -1;
    }
    if (ZEXconfig_check_interfaces_qos(cfgs, t->qos, err) != 0) return -1;
    const auto *r = static_cast<const ZEXconfig_root_t *>(root);
    ZEXconfig_ipsec_proposal_descs_t ipsec;
    ZEXconfig_ike_proposal_descs_t ike;
    // The loops below work on local typed copies, so they change nothing in the tunnel. The
    // duplicate checks further down are given the originals again.
    memcpy(&ipsec, t->ipsec_proposals, sizeof ipsec);
    memcpy(&ike, t->ike_proposals, sizeof ike);
    for (const auto &p : ipsec.element) {
        if (!ZEXobject_in_use(&p)) continue;
        // The tunnel refers to proposals by name, and nothing in its own record shows whether that
        // name still exists, so each slot in use is looked up. Empty slots are skipped, and a
        // tunnel without proposals passes.
        if (ZEXconfig_ipsec_proposals_search(&r->security.ipsec.proposals, p.name, root) < 0)
            return zex::err::write(err, "IPsec proposal '%.32s' does not exist", p.name), -1;
    }
    for (const auto &p : ike.element) {
        if (!ZEXobject_in_use(&p)) continue;
        // IKE proposals live in a list of their own: an IPsec proposal of the same name does not
        // satisfy this lookup.
        if (ZEXconfig_ike_proposals_search(&r->security.ike.proposals, p.name, root) < 0)
            return zex::err::write(err, "IKE proposal '%.32s' does not exist", p.name), -1;
    }
    char prefix[32];
    // The longest result, "check l2tp 10: ", has 15 characters and fits easily. It is put in front
    // of the duplicate messages so that they name the tunnel.
    snprintf(prefix, sizeof prefix, "check l2tp %d: ", number_of(t));
    if (ZEXconfig_ipsec_proposal_descs_check_for_duplicates(root, t->ipsec_proposals, err, prefix) != 0 ||
        ZEXconfig_ike_proposal_descs_check_for_duplicates(root, t->ike_proposals, err, prefix) != 0)
        return -1;
    return 0;
}

// Resets a tunnel: first the searches for users, then the removal of its IP interface, then its
// account, then the record itself. A record of another type is refused before anything is read
// from it but its header.
int ZEXconfig_tunnels_l2tp_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(o);
    if (t->hdr.type != ZEXconfig_type__tunnels_l2tp) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_l2tp_to_desc(t->idx, &d) != 0) return -1;
    auto *r = as_root(root);
    const int n = number_of(t);
    // From here each use found ends the reset with its own message, so only the first is reported,
    // where the VRF guard lists them together. Nothing has been changed up to the last of these
    // tests.
    if (ZEXconfig_routing_static_route_search_by_iface_desc(&r->routing.static_routes, &d) >= 0)
        return zex::err::append(err, "tunnel l2tp %d used in static route(s)", n), -1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root))
        return zex::err::append(err, "tunnel l2tp %d is used in wan load-balance rule(s)", n), -1;
    if (ZEXconfig_bras_global_brases_search_by_desc(&r->bras_global, &d) >= 0)
        return zex::err::append(err, "tunnel l2tp %d used in BRAS", n), -1;
    if (ZEXconfig_access_radius_servers_search_by_desc(&r->access.radius_servers, &d) >= 0)
        return zex::err::append(err, "tunnel l2tp %d used in RADIUS server(s)", n), -1;
    if (ZEXconfig_snmp_sinks_search_by_desc(zex::iface::snmp_sinks_of(root), &d) >= 0)
        return zex::err::append(err, "tunnel l2tp %d used in snmp-server host(s)", n), -1;
    // The account is found before anything changes: its reset cannot refuse
    // after the IP interface is gone.
    ZEXconfig_ppp_user_t *user = ZEXobject_in_use(t) ? account_of(root, t) : nullptr;
    // A slot not in use has neither account nor IP interface to give back, so both steps are
    // skipped for it and it is only initialised again.
    if (ZEXobject_in_use(t) && ZEXconfig_ip_iface_remove_by_desc(root, &d, err) == -1) {
        ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_remove_by_desc failed", __func__);
        zex::err::append(err, "internal error");
        return -1;
    }
    if (user && ZEXconfig_ppp_user_default(user, root, err, 0) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_ppp_user_default failed", __func__);
        zex::err::append(err, "internal error");
        return -1;
    }
    // The parent is saved before the record is cleared, because the initialiser needs it. Without
    // the list as parent, the later comparisons with other tunnels would refuse.
    void *parent = t->hdr.parent;
    ZEXobject_clear(t, root);
    // Leaves the slot without a number, so a descriptor or tunnel number has to be worked out
    // before this point, as d and n are.
    ZEXconfig_init_tunnels_l2tp(t, parent);
    return 0;
}

}  // extern "C"

// Looks for a tunnel that uses the given VRF. It answers 1 with user filled in, 0 when there is
// none and -1 on failure. The walk stops at the first match, so with tunnels 3 and 8 in "red" only
// 3 is reported.
extern "C" int ZEXconfig_vrf_users_l2tps(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const T &t : static_cast<const ZEXconfig_root_t *>(root)->tunnels.l2tps.element) {
        if (!ZEXobject_in_use(&t) || !lh_netns_eq(t.vrf, vrf)) continue;
        const char *name = ZEXconfig_tunnels_l2tp_name_get(&t);
        if (!name) return -1;
        snprintf(user->vrf, sizeof user->vrf, "%.31s", t.vrf);
        // Copied straight away, because name points into the static buffer of the name function.
        // The second text is emptied so that no earlier content of user shows through.
        snprintf(user->text[0], sizeof user->text[0], "%s", name);
        user->text[1][0] = '\0';
        user->number = number_of(&t);
        return 1;
    }
    return 0;
}
