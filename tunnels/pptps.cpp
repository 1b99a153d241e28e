// PPTP client tunnels: up to 10 tunnels that dial a remote PPTP server and
// authenticate as the "pptp-client" PPP user whose context is the tunnel's
// number. No two active tunnels of one VRF dial the same server.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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
#include "zexconfig/qos.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

namespace {

using T = ZEXconfig_tunnels_pptp_t;
using Ts = ZEXconfig_tunnels_pptps_t;
namespace tn = zex::tunnels;
using tn::log_dbg;
using tn::log_err;

// The slot count bounds the index: valid values run from 0 to kCnt - 1, and both the list
// declaration and the range check in ZEXconfig_check_tunnels_pptp use it.
constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_PPTPS_CNT;
// Starting values for ppp_timeout_keepalive and ppp_failure_count in a fresh tunnel; both
// attributes can be set later and carry no check of their own in kAttrs.
constexpr uint32_t kKeepalive = 10, kFailures = 10;

// Describes this tunnel kind to the shared tn:: helpers: its word in names, slot count, element
// size and the two conversions between an interface descriptor and a slot index. Name, create,
// search and descriptor calls below go through it.
const tn::Kind kPptp{"pptp", kCnt, sizeof(T), ZEXconfig_iface_desc_to_pptp, ZEXconfig_iface_pptp_to_desc};

// The stored index counts from 0 and the number shown to users from 1, so index 0 is tunnel 1. The
// same number finds the tunnel's PPP user, so messages and user lookups must both go through here.
int number(const T *t) { return static_cast<int>(t->index) + 1; }
std::string vrf_of(const T *t) { return tn::field_text(t->vrf_instance, sizeof t->vrf_instance); }
// Copies the bytes instead of casting the pointer, because the source is either a raw byte field
// of the element or a caller's buffer, and neither promises the alignment or type of
// network_ip_address_t. The source must hold at least sizeof(network_ip_address_t) bytes.
network_ip_address_t address_of(const void *bytes) {
    network_ip_address_t a;
    memcpy(&a, bytes, sizeof a);
    return a;
}
// The address is moved in and out of the field by memcpy with the size of the struct, so a field
// of another size would be overrun or only partly filled.
static_assert(sizeof(network_ip_address_t) == sizeof(T::remote_address));

// No two active tunnels of one VRF dial the same server; disabled ones count.
int check_pptp_address_vrf(void *root, const T *t, const network_ip_address_t &address, const char *vrf,
                           ZEXobject_error_description *err) {
    // Address and VRF come in as arguments rather than being read from t, so a caller can test a
    // value that is not stored yet: the address check passes a new address, the VRF check a new
    // VRF name.
    for (const T &o : as_root(root)->tunnels.pptps.element) {
        // The tunnel's own slot is skipped, otherwise setting the address it already has would be
        // reported as a clash with itself.
        if (!ZEXobject_in_use(&o) || o.index == t->index) continue;
        if (!lh_netns_eq(vrf_of(&o).c_str(), vrf)) continue;
        const network_ip_address_t theirs = address_of(o.remote_address);
        // An invalid address on the other side never counts as a match, so tunnels that have no
        // server set yet do not collide with one another.
        if (!network_ip_address_is_valid(&theirs) || network_ip_address_cmp(&theirs, &address) != 0) continue;
        // The scan stops at the first clash in slot order. The comma expression drops the result
        // of the write and returns -1 in any case.
        return zex::err::replace(err, "check 'tunnel pptp %d': remote address already in use by tunnel pptp %d", number(t),
                                 number(&o)),
               -1;
    }
    return 0;
}

// Decides whether the interface may leave its VRF. It gathers the reasons against it under one
// header, so the user sees the SNMP host and the security zone together instead of one per
// attempt. Callers take a result of 0 as permission and anything else as refusal.
int for_change_vrf_instance(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_pptp_for_change_vrf_instance";
    auto *t = static_cast<T *>(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!tn::name_of(kPptp, t->index, d, name, kFn)) return -1;
    tn::VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    if (tn::snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    // An empty first byte means that no zone is set, so only a tunnel bound to a zone gets this
    // line.
    if (t->security_zone[0])
        report.line("\tused in the security zone '%s'\n", tn::field_text(t->security_zone, sizeof t->security_zone).c_str());
    return report.result();
}


// Maps each attribute name to its field, its type and, where a value needs validating, the check
// function. An attribute without with_check has no rule in this table, so a new constraint must be
// attached here to take effect through it.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_pptp_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_tunnels_pptp_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_pptp_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(T, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_pptp_remote_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, mppe_enable), "mppe-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tunnels_pptp_enable).element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_tunnels_pptp_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_default_route), "ignore-default-route"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_nameserver), "ignore-nameserver"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, ppp_timeout_keepalive), "ppp-timeout-keepalive"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, ppp_failure_count), "ppp-failure-count"),
};
// Nested nodes stored inside the element. Each brings its own reflection, and
// ZEXconfig_init_tunnels_pptp must initialise the same three.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(T, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(T, authentication), "authentication", ZEXconfig_ppp_authentication_reflection_init),
    zex::child(ZEX_FIELD(T, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
};
// Built in a function because the byte-order callback is set on the node after zex::map has made
// it; being constexpr, the result can still initialise the constant below.
constexpr zex::NodeDecl pptp_decl() {
    zex::NodeDecl d = zex::map("tunnels_pptp_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_pptp_bswap;
    return d;
}
constexpr zex::NodeDecl kPptpDecl = pptp_decl();
// The list holds kCnt elements of sizeof(T) bytes and hands naming, searching, creating and
// allocating to the functions below, which in turn pass kPptp to the shared helpers.
constexpr zex::NodeDecl kPptpsDecl = zex::list(
    "tunnels_pptps_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(T), ZEXconfig_tunnels_pptp_reflection_init, ZEXconfig_tunnels_pptp_name_get,
                     ZEXconfig_tunnels_pptp_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_pptps_names_get,
                   .search = ZEXconfig_tunnels_pptps_search,
                   .create = ZEXconfig_tunnels_pptps_create,
                   .alloc = ZEXconfig_tunnels_pptps_alloc});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_pptp, kPptpDecl)
ZEX_REFLECTION_INIT(tunnels_pptps, kPptpsDecl)

void ZEXconfig_init_tunnels_pptp(void *o, void *parent) {
    // When the header cannot be set up the function leaves here, before it touches any field of
    // the tunnel.
    if (!tn::init_head(o, parent, ZEXconfig_type__tunnels_pptp, ZEXconfig_tunnels_pptp_reflection_init,
                       "ZEXconfig_init_tunnels_pptp", __LINE__))
        return;
    auto *t = static_cast<T *>(o);
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    // The address starts as whatever network_ip_address_init produces and is then copied in as
    // bytes, so that address_of reads back a properly initialised struct.
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(t->remote_address, &a, sizeof a);
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->ppp_timeout_keepalive = kKeepalive;
    t->ppp_failure_count = kFailures;
    // The children are initialised with the tunnel as their parent, which is why the tunnel's own
    // header has to be set up first.
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_ppp_authentication(&t->authentication, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
}

void ZEXconfig_init_tunnels_pptps(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_pptps, ZEXconfig_tunnels_pptps_reflection_init,
                          "ZEXconfig_init_tunnels_pptps", __LINE__))
        return;
    auto *l = static_cast<Ts *>(o);
    // The elements lie inside the list, so every slot is given its defaults at once, whether or
    // not a tunnel will use it. The list is passed as the parent.
    for (T &t : l->element) ZEXconfig_init_tunnels_pptp(&t, l);
}

// The name is written to one static buffer shared by all calls. Copy the text if it is needed
// beyond the next call.
const char *ZEXconfig_tunnels_pptp_name_get(const void *element) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kPptp, element, buf, __func__);
}

// Works in the opposite direction to name_get: the name is turned into the slot index stored in
// the element.
int ZEXconfig_tunnels_pptp_name_set(void *element, const char *name) {
    return tn::set_index_of_name(kPptp, element, name, __func__);
}

int ZEXconfig_tunnels_pptps_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return tn::names_get(kPptp, list, true, buff, size, curr, __func__);
}

int ZEXconfig_tunnels_pptps_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return tn::alloc_named(kPptp, list, name, __func__);
}

// Unlike alloc, this takes the root and the error record; zex::err::append is passed as the writer
// for the wrong-format message.
int ZEXconfig_tunnels_pptps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return tn::create(kPptp, list, name, root, err, "wrong tunnel format: '%s'", zex::err::append, __func__);
}

int ZEXconfig_tunnels_pptps_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search_with_ip(kPptp, list, name, root, __func__);
}

// Returns a slot index, so 0 is a valid hit and only a negative result means failure. A null list
// or descriptor gives -1 as well.
int ZEXconfig_tunnels_pptps_search_pptp_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "pptps"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kPptp, list, desc);
}

// Swaps the index unless the order is big-endian, so index 1 becomes 0x01000000 and a second call
// restores it. A null element is accepted and also returns 0.
int ZEXconfig_tunnels_pptp_bswap(void *element, int order) {
    if (element && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *t = static_cast<T *>(element);
        t->index = __builtin_bswap32(t->index);
    }
    return 0;
}

// Resets a tunnel in two stages. First it looks for other configuration that still refers to the
// interface and refuses with a message naming the user; only then does it remove the IP interface,
// reset the PPP user and reinitialise the element. Any new refusal belongs in the first stage,
// before something has been changed.
int ZEXconfig_tunnels_pptp_default(void *element, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(element);
    // Guards the cast above: an object of another type is turned away before its index is read as
    // that of a PPTP tunnel.
    if (t->hdr.type != ZEXconfig_type__tunnels_pptp) return -1;
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kPptp, t->index, d, __func__)) return zex::err::append(err, "internal error"), -1;
    const int n = number(t);
    auto *r = as_root(root);
    // The search gives a position, so 0 already means that a route uses the tunnel; testing for
    // non-zero would miss the first route.
    if (ZEXconfig_routing_static_route_search_by_iface_desc(zex::iface::static_routes_of(root), &d) >= 0)
        return zex::err::append(err, "tunnel pptp %d used in static route(s)", n), -1;
    // Every non-zero result refuses the reset, not just a positive one.
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) != 0)
        return zex::err::append(err, "tunnel pptp %d is used in wan load-balance rule(s)", n), -1;
    if (const char *user = zex::iface::service_user_of(root, d)) return zex::err::append(err, "tunnel pptp %d %s", n, user), -1;
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "tunnel pptp %d", n) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "tunnel pptp %d", n) != 0)
        return -1;
    // The first step that changes the configuration; the reference checks above have all passed by
    // now.
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_remove_by_desc failed", __func__);
    // The PPP user is tied to the tunnel by number alone, so it is reset along with the tunnel;
    // otherwise a tunnel later created in this slot would pick up the old user. Having no such
    // user is fine.
    if (ZEXconfig_ppp_user_t *user = tn::ppp_user_of(root, ZEXCONFIG_PPP_USER_SERVICE_PPTP_CLIENT, n);
        user && ZEXconfig_ppp_user_default(user, root, err, 2) != 0) {
        log_dbg("<%s> ZEXconfig_ppp_user_default failed", __func__);
        return zex::err::append(err, "internal error"), -1;
    }
    // Comes last because the descriptor and the number used above were derived from the element's
    // index.
    zex::iface::reinit(t, ZEXconfig_init_tunnels_pptp);
    return 0;
}

// ---- attribute checks -------------------------------------------------------------

int ZEXconfig_check_tunnels_pptp_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names its call operator, not
        // the enclosing function. The other checks with a lambda body do the same.
        if (!zex::given("ZEXconfig_check_tunnels_pptp_remote_address", __LINE__, {{root, "root"}, {err, "err"}, {o, "o"}})) return -1;
        const auto *t = static_cast<const T *>(o);
        // A null value means the attribute is being unset, and it must come with size 0. Unsetting
        // is refused while the tunnel is enabled, since an enabled tunnel needs a server to dial.
        if (!value) {
            if (size) return zex::null_line("ZEXconfig_check_tunnels_pptp_remote_address", __LINE__, "ptr", -1);
            if (t->enable)
                return zex::err::write(err, "check 'pptp %d': trying to unset remote address when tunnel enabled", number(t)), -1;
            return 0;
        }
        // address_of copies a fixed number of bytes from value, so the size has to match exactly
        // before it is called.
        if (size != sizeof(network_ip_address_t))
            return ZEXlog_is_ne("ZEXconfig_check_tunnels_pptp_remote_address", __LINE__, "size", size, sizeof(network_ip_address_t)), -1;
        // Pairs the new address with the VRF already stored in the tunnel.
        return check_pptp_address_vrf(root, t, address_of(value), vrf_of(t).c_str(), err);
    });
}

int ZEXconfig_check_tunnels_pptp_enable(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The shared prologue has three outcomes: a positive result ends the check with success, a
        // negative one ends it with failure, and 0 lets it go on. The other checks that call it
        // read it the same way.
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_pptp_enable", root, o, value, size, err)) return p > 0 ? 0 : -1;
        auto *t = static_cast<T *>(o);
        ZEXconfig_iface_desc_t d;
        if (!tn::desc_of(kPptp, t->index, d, "ZEXconfig_check_tunnels_pptp_enable")) return -1;
        const network_ip_address_t remote = address_of(t->remote_address);
        // The decision rests on the switch stored in the element, not on the value argument.
        // Address and user are required only when it is on.
        if (t->enable) {
            if (!network_ip_address_is_valid(&remote))
                return zex::err::write(err, "check pptp %d 'remote address': Before you enable tunnel you must set remote address",
                                       number(t)),
                       -1;
            // Looks for the pptp-client user whose context is this tunnel's number. It must exist
            // and also be enabled, and either shortfall gives the same message.
            const ZEXconfig_ppp_user_t *user = tn::ppp_user_of(root, ZEXCONFIG_PPP_USER_SERVICE_PPTP_CLIENT, number(t));
            if (!user || !user->enable)
                return zex::err::write(err, "check pptp %d 'username': Before you enable tunnel you must set up and enable user",
                                       number(t)),
                       -1;
        }
        // Runs whichever way the switch is set, using the stored address and VRF.
        return check_pptp_address_vrf(root, t, remote, vrf_of(t).c_str(), err);
    });
}

int ZEXconfig_check_tunnels_pptp_security_zone(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_pptp_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const T *>(o);
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        // The zone check needs the interface name, so an index that cannot be turned into a name
        // fails here.
        if (!tn::name_of(kPptp, t->index, d, name, "ZEXconfig_check_tunnels_pptp_security_zone")) return -1;
        return tn::check_security_zone(root, value, size, name, vrf_of(t).c_str(), false, err);
    });
}

int ZEXconfig_check_tunnels_pptp_load_average(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (const int p = tn::check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return tn::check_client_load_average(__func__, value, size, err);
}

int ZEXconfig_check_tunnels_pptp_mtu(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = tn::check_prologue("ZEXconfig_check_tunnels_pptp_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        // Label for the MTU messages, for example "pptp 3" for the tunnel at index 2.
        const std::string who = std::string("pptp ").append(std::to_string(number(static_cast<const T *>(o))));
        return tn::check_client_mtu(root, value, size, who, err);
    });
}

int ZEXconfig_check_tunnels_pptp_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_tunnels_pptp_vrf_instance", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!value && size) return zex::null_line("ZEXconfig_check_tunnels_pptp_vrf_instance", __LINE__, "ptr", -1);
        auto *t = static_cast<T *>(o);
        // Unsetting the VRF has no name to look up, so only the references that pin the interface
        // to its VRF are examined.
        if (!value) return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
        const std::string vrf = zex::iface::text_of(value, size, sizeof t->vrf_instance);
        // If vrf_kept finds that the VRF stays the same, nothing moves, and a tunnel used by a
        // zone or an SNMP host can still have its current VRF set again.
        if (zex::core::vrf_kept(root, vrf.c_str(), vrf_of(t).c_str())) return 0;
        // The search gets no error record; the message is written here so that it can name the
        // tunnel.
        if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
            const char *name = ZEXconfig_tunnels_pptp_name_get(t);
            if (!zex::given("ZEXconfig_check_tunnels_pptp_vrf_instance", __LINE__, {{name, "pptp_name"}})) return -1;
            return zex::err::append(err, "check tunnel %s: VRF '%s' not exist", name, vrf.c_str()), -1;
        }
        // Tests the stored address against the VRF the tunnel would move to. If tunnel 1 dials a
        // server in that VRF and enabled tunnel 2 dials the same one, moving tunnel 2 is refused.
        // For a disabled tunnel the comparison is made by the enable check instead.
        if (t->enable == 1 && check_pptp_address_vrf(root, t, address_of(t->remote_address), vrf.c_str(), err) != 0) return -1;
        return for_change_vrf_instance(root, t, err) != 0 ? -1 : 0;
    });
}

// Whole-tunnel check for one slot of the candidate configuration. A slot that is unused or
// disabled passes at once, so half-finished settings are tolerated until the tunnel is switched
// on.
int ZEXconfig_check_tunnels_pptp(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    if (index >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "pptp_idx", 0, index, kCnt - 1), -1;
    void *root = &cfgs->candidate;
    T *t = &cfgs->candidate.tunnels.pptps.element[index];
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    // Reuses the attribute check, passing the stored switch as the value with its size of 1, so
    // the address, user and duplicate rules are applied again to the final state of the candidate.
    if (ZEXconfig_check_tunnels_pptp_enable(root, t, &t->enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_tunnels_pptp_enable failed", __func__);
    if (tn::check_wan_node(cfgs, root, t, t->wan, false, err) != 0) return -1;
    if (ZEXconfig_check_interfaces_qos(cfgs, static_cast<void *>(t->qos), err) != 0)
        return -1;
    return 0;
}

// Looks for a tunnel that belongs to the given VRF. The first non-zero result, in slot order, ends
// the scan and is returned as it is; 0 means no tunnel matched, and null arguments give 0 too.
int ZEXconfig_vrf_users_pptps(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!root || !vrf || !user) return 0;
        for (const T &t : static_cast<const ZEXconfig_root_t *>(root)->tunnels.pptps.element) {
            const int r = tn::vrf_user_of(&t, t.vrf_instance, sizeof t.vrf_instance, t.index, ZEXconfig_iface_pptp_to_desc,
                                          vrf, user);
            if (r != 0) return r;
        }
        return 0;
    });
}

}  // extern "C"
