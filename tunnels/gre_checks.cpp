// The GRE attribute rules other than the endpoints, and the whole-tunnel
// check that the tunnels area runs on every GRE tunnel in use.
#include "tunnels/gre_internal.hpp"
#include "tunnels/nhrp_internal.hpp"
#include "tunnels/validation_answers.hpp"

#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/qos.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/switching.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
using namespace zex::tunnels::gre;
using zex::iface::check_prologue;

namespace {

// The address rules are called with this size. The keepalive destination rule compares it with the
// caller's size before copying, so a shorter buffer is not read past its end.
constexpr uint32_t kAddrSize = sizeof(network_ip_address_t);
// The bound printed in the error text. The limit handed to the room check can be one lower; the
// bridge-group rule decides which of the two applies.
constexpr uint32_t kBridgeMembersMax = 1024;

const RangeTexts kKeepaliveTimeoutTexts{"check 'keepalive timeout': value has wrong size",
                                        "check 'keepalive timeout': value is invalid. The correct value is in the range %d-%d", false,
                                        false};
const RangeTexts kKeepaliveRetriesTexts{"check 'keepalive retries': value has wrong size",
                                        "check 'keepalive retries': value is invalid. The correct value is in the range %d-%d", false,
                                        false};

// A plain cast with no check of its own: null stays null, and the caller must already know that o
// is a GRE tunnel element.
G *as_gre(void *o) { return static_cast<G *>(o); }

// The rule's prologue and its tunnel g; GRE_PROLOGUE_WHO also gives `w`, the
// tunnel's "who" text that the common rules' messages start with (built only
// where a rule hands it on).
#define GRE_PROLOGUE_IN(fn)                                           \
    if (const int p_ = check_prologue(fn, root, o, value, size, err)) \
        return p_ > 0 ? 0 : -1;                                       \
    G *g = as_gre(o)
// Expects root, o, value, size and err in scope, and returns from the enclosing function or
// lambda. A positive prologue answer ends the rule with 0 and a negative one with -1, so the code
// after the macro, with its use of g, runs only when the prologue answered zero.
#define GRE_PROLOGUE() GRE_PROLOGUE_IN(__func__)
// Declares w as a string that lives until the rule returns, which keeps w.c_str() valid for the
// common rule it is passed to.
#define GRE_PROLOGUE_WHO() \
    GRE_PROLOGUE();        \
    const std::string w = who(g)

// The VRF-change report of a GRE tunnel: every user that ties it to its VRF.
int gre_vrf_guard(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_gre_for_change_vrf_instance";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const G *g = as_gre(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // One call fills both d and name. The name goes into the report header and d is the key of the
    // lookups below, so nothing of the report can be built before it.
    if (!name_of(kGre, g->idx, d, name, kFn)) return -1;
    VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: cannot change VRF instance on interface because:\n", name)) return -1;
    static const IpUserTexts kGreIpUsers{"\tit is used in process OSPF %d\n", "\tit is used in process OSPFv3 %d\n",
                                         "\tit is used in VRRP\n", "\tDHCP relay is configured\n",
                                         "\tIPv6 DHCP relay is configured\n"};
    if (report.ip_users(root, d, kGreIpUsers, nullptr) != 0) return -1;
    // The zone comes from the tunnel's own field, while the tests after it search root by
    // descriptor. None of them returns early, so a tunnel used in a static route and in an ARP
    // entry gets both lines in one report.
    if (name_set(g->security_zone))
        report.line("\tused in the security zone '%s'\n", field_text(g->security_zone, sizeof g->security_zone).c_str());
    if (static_route_via(root, d)) report.line("\tit is used in the static route(s)\n");
    if (multipath_route_via(root, d)) report.line("\tit is used in the multipath static route(s)\n");
    if (arp_entry_on(root, d)) report.line("\tit is used in ARP entry(ies)\n");
    if (nd_entry_on(root, d)) report.line("\tit is used in ND entry(ies)\n");
    if (snmp_host_on(root, d)) report.line("\tit is used in snmp-server host(s)\n");
    return report.result();
}

// The IP interface element of the tunnel, or null.
const ZEXconfig_ip_iface_t *tunnel_ip(void *root, const G *g, bool &found, const char *fn) {
    ZEXconfig_iface_desc_t d;
    // found separates two null answers. It stays false when the descriptor or the slot cannot be
    // had, and is true with a null result when the slot exists but holds no IP settings.
    // enabling() fails on the first and carries on with the second.
    found = false;
    if (!desc_of(g, d, fn)) return nullptr;
    auto &ips = as_root(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (i < 0 || i >= ZEXCONFIG_IP_IFACES_CNT) return nullptr;
    found = true;
    return ips.ifaces.element[i];
}

bool nhrp_enabled(const G *g) { return g->nhrp.enable == 1; }

// The enabling rules (the new value is not read).
int enabling(void *root, G *g, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_gre_enable";
    // The stored fields go through the same rules that judge a new value, because a value can have
    // been accepted under other settings: a keepalive destination, for one, passes unread while
    // keepalive is off. The chain stops at the first failure, so err holds that rule's reason.
    if (ZEXconfig_check_tunnels_gre_keepalive_dst_address(root, g, &g->keepalive_dst_address, kAddrSize, err) ||
        ZEXconfig_check_tunnels_gre_mtu(root, g, &g->mtu, sizeof g->mtu, err) ||
        ZEXconfig_check_tunnels_gre_bridge_group(root, g, &g->bridge_group, sizeof g->bridge_group, err))
        return -1;
    if (name_set(g->security_zone) &&
        ZEXconfig_check_tunnels_gre_security_zone(root, g, g->security_zone, sizeof g->security_zone, err))
        return -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(g, d, kFn)) return -1;
    bool found = false;
    const ZEXconfig_ip_iface_t *ip = tunnel_ip(root, g, found, kFn);
    if (!found) return -1;
    // Ethernet mode needs no IP address, so the address tests below are skipped. The exit stands
    // after the slot lookup, so even an Ethernet tunnel fails when its IP interface slot cannot be
    // found.
    if (g->mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET) return 0;
    // An unnumbered tunnel may be enabled without an address of its own. If its DHCP client is on
    // as well, NHRP and multipoint are both required: NHRP off asks for 'ip nhrp enable', NHRP on
    // without multipoint asks for 'multipoint', and both on gives 0.
    if (ip && ZEXconfig_iface_ip_unnumbered_is_enable(ip, 1) > 0) {
        if (!ip->dhcp_client.enable) return 0;
        zex::err::Written w(true);
        if (nhrp_enabled(g)) {
            if (g->multipoint) return 0;
            w = zex::err::append(err, "check gre %d: set 'multipoint' first", number(g));
        } else {
            w = zex::err::append(err, "check gre %d 'ip address': set 'ip nhrp enable' first", number(g));
        }
        if (!w || !err->end) zex::null_line(kFn, __LINE__, "err->end");
        return -1;
    }
    // Reached outside Ethernet mode by a tunnel that is not unnumbered, including one whose IP
    // slot is empty.
    return check_enable_address(root, d, 1, "check gre %d 'ip address': tunnel has no IP address(es)", number(g), err);
}

}  // namespace

extern "C" {

int ZEXconfig_check_tunnels_gre_load_average(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, "check 'load average': value has wrong size",
                              "check 'load average': value is invalid. The correct value is in the range %d-%d",
                              zex::err::write, err);
}

int ZEXconfig_check_tunnels_gre_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    GRE_PROLOGUE_WHO();
    return check_mtu(root, value, size, w.c_str(), kMtuTexts,
                     "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                     zex::err::write, err);
}

int ZEXconfig_check_tunnels_gre_dscp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    GRE_PROLOGUE_WHO();
    return check_dscp(value, size, w.c_str(), kDscpTexts, zex::err::write, err);
}

int ZEXconfig_check_tunnels_gre_ttl(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    GRE_PROLOGUE_WHO();
    if (check_ttl(value, size, w.c_str(), kTtlTexts, zex::err::write, err) != 0) return -1;
    // A TTL and disabled path MTU discovery exclude each other. The pmtu_disc_disable rule holds
    // the other half, so the pair is refused whichever of the two is set second.
    if (g->pmtu_disc_disable)
        return zex::err::write(err, "check gre %d 'ttl': can be used only when path mtu discovery enabled", number(g)), -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_security_zone(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        GRE_PROLOGUE_WHO();
        // The zone is judged against the tunnel's VRF. The temporary string from field_text lives
        // until the whole return expression is done, so its c_str() stays valid during the call.
        return check_security_zone(root, value, size, w.c_str(), field_text(g->vrf_instance, sizeof g->vrf_instance).c_str(),
                                   true, err);
    });
}

int ZEXconfig_check_tunnels_gre_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    // No prologue has run when the arguments below are built, so g can be null and the uses that
    // read it are guarded. sizeof does not evaluate its operand and so does not touch a null g.
    const G *g = as_gre(o);
    // gre_vrf_guard goes along as a callback that can report what ties the tunnel to its present
    // VRF.
    return check_vrf_instance(root, o, value, size, g ? g->vrf_instance : "", sizeof g->vrf_instance,
                              g ? ZEXconfig_tunnels_gre_name_get(g) : nullptr, "check tunnel %s: VRF '%s' does not exist",
                              false, gre_vrf_guard, err, __func__);
}

int ZEXconfig_check_tunnels_gre_enable(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    // The prologue's answer is kept instead of using the macro, because a positive one is not
    // simply accepted here. It leads to the IKE check, which deals with a tunnel that is the local
    // interface of an IKE gateway; zero leads to the enabling rules.
    const int p = check_prologue(__func__, root, o, value, size, err);
    if (p < 0) return -1;
    G *g = as_gre(o);
    if (p > 0) {
        ZEXconfig_iface_desc_t d;
        if (!desc_of(g, d, __func__)) return -1;
        return check_disable_ike(root, d, "check 'enable': interface '%s' is used on IKE gateway '%s' as local interface",
                                 err, __func__);
    }
    return enabling(root, g, err);
}

int ZEXconfig_check_tunnels_gre_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    GRE_PROLOGUE();
    uint32_t mode = 0;
    // Copies no more than value holds and leaves the other bytes of mode at 0; memcpy also puts no
    // alignment demand on value. The size test in the next statement keeps a partly filled mode
    // from being compared.
    memcpy(&mode, value, size < sizeof mode ? size : sizeof mode);
    if (size == sizeof mode && mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET && g->multipoint)
        return zex::err::write(err, "check gre %d: ethernet mode is supported only for point-to-point connection", number(g)),
               -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_multipoint(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    GRE_PROLOGUE();
    // The new value is not read: the rule states what must hold before multipoint can be set. The
    // remote-address rule is the counterpart and refuses an address while multipoint is on.
    if (addr_set(g->remote_address))
        return zex::err::write(err, "check gre %d 'remote address': address is set", number(g)), -1;
    // The mode rule refuses the same pair when Ethernet mode is set after multipoint.
    if (g->mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET)
        return zex::err::write(err, "check gre %d: multipoint connection is supported only for ip mode", number(g)), -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_keepalive_dst_address(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    GRE_PROLOGUE();
    // The destination matters only with keepalive on and a mode other than IP; otherwise whatever
    // is stored passes, unset or malformed. That lets enabling() call this rule without asking
    // first whether keepalive is in use.
    if (!g->keepalive_enable || g->mode == ZEXCONFIG_TUNNELS_GRE_MODE_IP) return 0;
    const int n = number(g);
    if (size != kAddrSize) return zex::err::write(err, "check gre %d 'keepalive dst-address': address has wrong size", n), -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    const char *why = nullptr;
    // Validity is tested first, so the class tests see a well-formed address, and the else-if
    // chain keeps the first reason that matches.
    if (!network_ip_address_is_valid(&a)) why = "address is invalid";
    else if (network_ip_address_is_mcast(&a)) why = "address cannot be multicast";
    else if (network_ip_address_is_bcast(&a)) why = "address cannot be global broadcast";
    else if (network_ip_address_is_experimental(&a)) why = "address cannot be IP class E";
    else if (network_ip_address_is_loopback(&a)) why = "address cannot be loopback";
    if (why) return zex::err::write(err, "check gre %d 'keepalive dst-address': %s", n, why), -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_keepalive_timeout(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_u32_range(value, size, 1, 32767, "", kKeepaliveTimeoutTexts, zex::err::write, err);
}

int ZEXconfig_check_tunnels_gre_keepalive_retries(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_u32_range(value, size, 1, 255, "", kKeepaliveRetriesTexts, zex::err::write, err);
}

int ZEXconfig_check_tunnels_gre_pmtu_disc_disable(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    GRE_PROLOGUE();
    // 0xFFFFFFFF is the stored value of a TTL that is not configured: a ttl of 64 is refused,
    // 0xFFFFFFFF gives 0. The new value is not read, so the rule answers for disabling discovery
    // whatever it is given; the whole-tunnel check tests the flag before calling.
    if (g->ttl != 0xFFFFFFFFu)
        return zex::err::write(err, "check gre %d 'path-mtu-discovery': cannot be disabled when 'ttl' is configured",
                               number(g)),
               -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_ignore_df(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    GRE_PROLOGUE();
    // The last link of a chain: ignoring the DF bit needs discovery disabled, and disabling
    // discovery needs an unset TTL. A tunnel with ttl 64 and ignore_df set therefore fails the
    // whole-tunnel check whichever way pmtu_disc_disable stands.
    if (!g->pmtu_disc_disable)
        return zex::err::write(err,
                               "check gre %d 'dont-fragment-bit ignore': cannot be configured, disable "
                               "'path-mtu-discovery' on 'gre %d' first",
                               number(g), number(g)),
               -1;
    return 0;
}

static int check_csum(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                      const char *side, const char *fn) {
    // fn is the name of the public rule, so the prologue is given the rule that was called and not
    // this shared helper.
    if (const int p = check_prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const int n = number(as_gre(o));
    if (size != 1) return zex::err::write(err, "check gre %d '%s csum': value has wrong size", n, side), -1;
    // The size test above makes this one-byte read valid. A byte of 1 passes; 0 and 2 to 255 are
    // refused.
    if (*static_cast<const uint8_t *>(value) != 1)
        return zex::err::write(err, "check gre %d '%s csum': value is invalid", n, side), -1;
    return 0;
}

int ZEXconfig_check_tunnels_gre_local_csum(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return check_csum(root, o, value, size, err, "local", __func__);
}

int ZEXconfig_check_tunnels_gre_remote_csum(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_csum(root, o, value, size, err, "remote", __func__);
}

int ZEXconfig_check_tunnels_gre_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside the lambda __func__ would name the lambda's call operator, so the rule's name is
        // written out.
        GRE_PROLOGUE_IN("ZEXconfig_check_tunnels_gre_bridge_group");
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_gre_to_desc(g->idx, &d) != 0) return log_dbg("<%s> ZEXconfig_iface_gre_to_desc failed", "ZEXconfig_check_tunnels_gre_bridge_group");
        uint32_t group = 0;
        memcpy(&group, value, size < sizeof group ? size : sizeof group);
        // 0xFFFFFFFF means no bridge group and passes before the address, mode and bridge tests.
        // enabling() runs this rule on the stored group without a test of its own, so without this
        // exit a tunnel in IP mode that belongs to no bridge could not be enabled.
        if (group == 0xFFFFFFFFu) return 0;
        const int n = number(g);
        auto &ips = as_root(root)->ip_interfaces;
        const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
        if (i < 0) return ZEXlog_is_eq("ZEXconfig_check_tunnels_gre_bridge_group", __LINE__, "iface_idx", i, -1), -1;
        const ZEXconfig_ip_iface_t *ip = i < ZEXCONFIG_IP_IFACES_CNT ? ips.ifaces.element[i] : nullptr;
        ZEXobject_units_set missing = 0;
        int none = 0;
        if (ZEXobject_in_use(ip)) {
            none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 1, &missing);
            if (none == -1) return ZEXlog_is_eq("ZEXconfig_check_tunnels_gre_bridge_group", __LINE__, "result", none, -1), -1;
        }
        if (none != 1) {
            zex::err::append(err, "check gre %d: cannot add this interface to a bridge, because ip address is configured", n);
            zex::err::add_units(err, missing);
            return -1;
        }
        if (g->mode != ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET)
            return zex::err::write_at_end(err, "check gre %d: bridge-group parameter is supported only for ethernet mode", n), -1;
        auto &bridges = as_root(root)->bridges;
        // Group numbers start at 1 and bridge indexes at 0, so group 1 looks for index 0. For
        // group 0 the unsigned subtraction would wrap to 0xFFFFFFFF; it becomes -1 instead and is
        // reported as a bridge 0 that does not exist.
        const int b = group ? ZEXconfig_bridges_search_bridge_by_idx(&bridges, group - 1) : -1;
        if (b < 0 || b >= ZEXCONFIG_BRIDGES_CNT)
            return zex::err::write_at_end(err, "check gre %d: bridge %d does not exist", n, static_cast<int>(group)), -1;
        const ZEXconfig_bridge_t &bridge = bridges.element[b];
        if (bridge.bypass_mode)
            return zex::err::write_at_end(err, "check gre %d: it is not allowed to add this tunnel to a bridge in bypass mode", n),
                   -1;
        if (!lh_netns_eq(field_text(bridge.vrf, sizeof bridge.vrf).c_str(), field_text(g->vrf_instance, sizeof g->vrf_instance).c_str()))
            return zex::err::write_at_end(err,
                                          "check gre %d: can not add this interface to a bridge, interface and bridge are "
                                          "included in different VRF",
                                          n),
                   -1;
        // The member limit is applied to an enabled bridge only; joining a disabled one is
        // accepted here however many members it has.
        if (bridge.enable != 1) return 0;
        // A tunnel already stored in this group is one of the members, so the full 1024 applies;
        // for a newcomer 1023 leaves one place free. Stored group 5 with value 5 gives 1024,
        // stored 5 with value 7 gives 1023. When enabling() calls, value is the stored field
        // itself, which gives 1024.
        const uint32_t max = g->bridge_group == group ? kBridgeMembersMax : kBridgeMembersMax - 1;
        ZEXobject_units_set full = 0;
        const int in_range = zex::tunnels::bridge_has_room(&bridge, ZEXconfig_get_object_units_set_static(g), max, &full);
        if (in_range == -1) return -1;
        // 0 means full and -1 is a failure already handled above; other answers pass. The text
        // names 1024 even when the limit used was 1023, because it states the size of the bridge
        // and not the places left.
        if (in_range == 0) {
            char name[ZEXCONFIG_IFACE_NAME_SIZE];
            zex::err::append(err,
                             "check '%s': can not add this tunnel to the bridge, the maximum number of interfaces in the bridge "
                             "is %d and it has been reached",
                             zex::iface::name_of(d, name), static_cast<int>(kBridgeMembersMax));
            zex::err::add_units(err, full);
            return -1;
        }
        return 0;
    });
}

// Works on the candidate configuration and stops at the first failure. The attribute rules are
// called again on the stored fields, since a value accepted when it was set can clash with
// something that was set later.
int ZEXconfig_check_tunnels_gre(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_gre";
    if (!zex::given(kFn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    // Must come before the element is addressed below.
    if (index >= ZEXCONFIG_TUNNELS_GRES_CNT)
        return ZEXlog_out_of_range(kFn, __LINE__, "gre_idx", 0, index, ZEXCONFIG_TUNNELS_GRES_CNT - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    G *g = &root->tunnels.gres.element[index];
    // Fetches the next tunnel's NHRP node ahead of time, which helps a caller that walks the list
    // by index and has no bearing on the result. The bound keeps the last index from reaching past
    // the array.
    if (index + 1 < ZEXCONFIG_TUNNELS_GRES_CNT) zex::nhrp::prefetch_node(&root->tunnels.gres.element[index + 1].nhrp);
    // A disabled tunnel passes unchecked, so its settings may contradict each other until it is
    // enabled.
    if (!ZEXobject_in_use(g) || !g->enable) return 0;
    const int n = number(g);
    if (ZEXconfig_check_interfaces_descs_gre_tunnel(root, &g->depend_ifaces, index, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_interfaces_descs_gre_tunnel failed", kFn);
    // Through enabling() this also covers the keepalive destination, MTU, bridge group and
    // security zone, which is why they are not called again below.
    if (ZEXconfig_check_tunnels_gre_enable(root, g, &g->enable, sizeof g->enable, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_tunnels_gre_enable failed", kFn);
    if (name_set(g->local_address_xauth) && check_ipsec_vpn(root, g, g->local_address_xauth, err, "local") != 0) return -1;
    // With both VPN names set, the data one alone is examined here. A point-to-point tunnel that
    // has both is then refused in the remote-endpoint part.
    if (name_set(g->data_ip)) {
        if (check_ipsec_vpn(root, g, g->data_ip, err, "data") != 0) return -1;
    } else if (name_set(g->management_ip) && check_ipsec_vpn(root, g, g->management_ip, err, "management") != 0) {
        return -1;
    }
    if (ZEXobject_in_use(&g->nhrp) && ZEXconfig_check_nhrp(cfgs, g, err) != 0) return -1;
    // Local endpoint.
    if (addr_set(g->local_address)) {
        if (ZEXconfig_check_tunnels_gre_local_address(root, g, &g->local_address, kAddrSize, err) != 0) return -1;
        const std::string vrf = outer_vrf(g);
        ZEXobject_units_set missing = 0;
        const network_ip_address_t local = g->local_address;
        const int assigned = local_address_assigned(root, local, vrf.c_str(), &missing);
        if (assigned == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_assigned", assigned, -1), -1;
        if (assigned == 0) {
            const bool global = lh_netns_is_default(vrf.c_str());
            zex::err::append(err, "check gre %d 'local address': address is not present in any of the interfaces%s%s", n,
                             global ? "" : " in the VRF ", global ? "" : vrf.c_str());
            zex::err::add_units(err, missing);
            return -1;
        }
    } else if (ZEXconfig_iface_desc_is_valid(&g->local_interface)) {
        if (ZEXconfig_check_tunnels_gre_local_interface(root, g, &g->local_interface, sizeof g->local_interface, err) != 0)
            return -1;
    } else if (!name_set(g->local_address_xauth)) {
        return zex::err::write(err, "check gre %d: specify a local address", n), -1;
    } else if (ZEXconfig_check_tunnels_gre_local_address_xauth(
                   root, g, g->local_address_xauth,
                   static_cast<uint32_t>(strnlen(g->local_address_xauth, sizeof g->local_address_xauth)), err) != 0) {
        return -1;
    }
    // Remote endpoint.
    if (!g->multipoint) {
        // The remote end is an address, a data VPN or a management VPN, tried in that order, and a
        // point-to-point tunnel with none of them is refused. A multipoint tunnel needs none, so
        // the block is skipped.
        if (addr_set(g->remote_address)) {
            if (ZEXconfig_check_tunnels_gre_remote_address(root, g, &g->remote_address, kAddrSize, err) != 0) return -1;
        } else if (name_set(g->data_ip)) {
            if (check_remote_ipsec(root, g, g->data_ip, err, "data") != 0) return -1;
        } else if (!name_set(g->management_ip)) {
            return zex::err::write(err, "check gre %d: specify a remote address", n), -1;
        } else if (check_remote_ipsec(root, g, g->management_ip, err, "management") != 0) {
            return -1;
        }
    }
    // The two flag rules refuse without reading the flag's value, so they may run only for a flag
    // that is set. Called unconditionally, this one would refuse a tunnel with a configured TTL
    // and discovery on, which is a permitted combination.
    if (g->pmtu_disc_disable &&
        ZEXconfig_check_tunnels_gre_pmtu_disc_disable(root, g, &g->pmtu_disc_disable, sizeof g->pmtu_disc_disable, err) != 0)
        return -1;
    if (g->ignore_df && ZEXconfig_check_tunnels_gre_ignore_df(root, g, &g->ignore_df, sizeof g->ignore_df, err) != 0)
        return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_gre_to_desc(g->idx, &d) != 0) return log_dbg("<%s> ZEXconfig_iface_gre_to_desc failed", kFn);
    if (ZEXconfig_check_interfaces_descs_dhcp_client(root, &g->depend_ifaces, &d, err) != 0) return -1;
    if (check_qos_and_wan(cfgs, g, g->qos, g->wan, err) != 0) return -1;
    if (ZEXconfig_interfaces_wan_of(g->ipv6_wan)->enable == 1 &&
        ZEXconfig_check_interfaces_ipv6_wan(cfgs, static_cast<void *>(g->ipv6_wan), err))
        return -1;
    // Only -1 counts as a failure here; other answers become 0, unlike the IPv6 WAN check just
    // above, where a nonzero answer fails.
    return ZEXconfig_check_tunnels_snmp_init_trap(root, g->snmp_init_trap, &d, err) == -1 ? -1 : 0;
}

// Hands the position and width of vrf_instance to the shared vrf_users, which is told where the
// field lies in an element. offsetof and sizeof follow if the field moves or changes width.
int ZEXconfig_vrf_users_gres(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return vrf_users(kGre, &static_cast<const ZEXconfig_root_t *>(root)->tunnels.gres, vrf, user,
                     offsetof(G, vrf_instance), sizeof(G::vrf_instance), __func__);
}

}  // extern "C"
