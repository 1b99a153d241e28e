// Bridges: the 500-slot list under "bridges", the bridge node with its
// spanning-tree timers, element naming, and the queries other areas ask
// (bridge by descriptor or number, enabled, bridge group, member counts).
#include <cstdlib>
#include <iterator>
#include <new>
#include <vector>

#include "bridge_member_index.hpp"
#include "bridges_internal.hpp"
#include "error_record.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/services_system.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "core/iface_name_parse.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/access.h"
#include "zexconfig/nat.h"
#include "zexconfig/qos.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/switching.h"
#include "zexconfig/vpn_remote_access.h"
#include "boundary.hpp"

using namespace zex::bridges;

namespace {

using ST = ZEXconfig_bridge_stp_t;
// All 64 bits set. It is the declared default of the spanning-tree priority and mode, while the
// init functions below store 32768 and 1 in those fields.
constexpr uint64_t kMinus1 = static_cast<uint64_t>(-1);

constexpr zex::enums::Entry kProtectedModes[] = {{0, "none"}, {1, "local"}, {2, "radius"}};
constexpr ZEXconfig_enum_table_t kProtectedModesT = zex::enums::table(kProtectedModes);
constexpr zex::enums::Enum kProtectedMode{&kProtectedModesT, "ZEXconfig_bridge_protected_mode_parse",
                              "%%%s-%s-%s: <%s> unknown protected_mode: '%s'", "%%%s-%s-%s: <%s> Unknown protected mode (%d)",
                              "unknown", 0};

// The spanning-tree texts belong to the global spanning-tree node.
const char *stp_mode_text(uint32_t v) { return ZEXconfig_spanning_tree_mode_stringize(v); }
int stp_mode_parse(const char *s, uint32_t *v) { return ZEXconfig_spanning_tree_mode_parse(s, v); }
const char *stp_priority_text(uint32_t v) { return ZEXconfig_stp_priority_stringize(v); }
int stp_priority_parse(const char *s, uint32_t *v) { return ZEXconfig_stp_priority_parse(s, v); }

// Swaps idx by hand because kAttrs has no entry for it. An idx of 0x00000005 becomes 0x05000000,
// and a second swap restores it. Big-endian order or a null element changes nothing and still
// returns 0.
int bridge_byte_order(void *e, int order) {
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) static_cast<B *>(e)->idx = __builtin_bswap32(static_cast<B *>(e)->idx);
    return 0;
}

constexpr zex::AttrDecl kStpAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ST, forward_time), "forward-time").with_check(ZEXconfig_check_bridge_stp_forward_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ST, hello_time), "hello-time").with_check(ZEXconfig_check_bridge_stp_hello_time),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ST, max_age), "max-age").with_check(ZEXconfig_check_bridge_stp_max_age),
    zex::enumeration(ZEX_FIELD(ST, priority), "priority", stp_priority_text, stp_priority_parse).dflt(kMinus1),
};
constexpr zex::NodeDecl kStpDecl = zex::leaf("bridge_stp_ref_init", kStpAttrs);

// The quoted key is independent of the field name: vrf goes by "vrf-instance", and some keys use
// '_' where others use '-'. Renaming a field is harmless to the key, but respelling a key changes
// the attribute's name.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, enable), "enable").with_check(ZEXconfig_check_bridge_enable).element_switch(),
    zex::enumeration(ZEX_FIELD(B, protected_mode), "protected-mode", ZEXconfig_bridge_protected_mode_stringize,
                     ZEXconfig_bridge_protected_mode_parse).dflt(0).with_check(ZEXconfig_check_bridge_protected_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, force_forward_vlan), "force-forward-vlan")
        .with_check(ZEXconfig_check_bridge_force_forward_vlan),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(B, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, vlan), "vlan").dflt(ZEXCONFIG_BRIDGE_NO_VLAN).with_check(ZEXconfig_check_bridge_vlan).reference(),
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(B, mac_address), "mac-address").with_check(ZEXconfig_check_bridge_mac_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(B, security_zone), "security-zone").with_check(ZEXconfig_check_bridge_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(B, vrf), "vrf-instance").with_check(ZEXconfig_check_bridge_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(B, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, mtu), "mtu").with_check(ZEXconfig_check_bridge_mtu),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, load_average), "load-average"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, unknown_unicast_forward), "unknown-unicast-forward"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, ports_firewall_enable), "ports-firewall-enable"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(B, wifi_tunnels_number_high), "wifi-tunnels-number-high"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(B, wifi_tunnels_number_ok), "wifi-tunnels-number-ok"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, arp_broadcast_filter), "arp-broadcast-filter"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(B, arp_broadcast_filter_rate), "arp-broadcast-filter-rate"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, vrrp_forward_disable), "vrrp-forward-disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, vrrp_force_forward_vlan), "vrrp-force-forward-vlan")
        .with_check(ZEXconfig_check_bridge_vrrp_force_forward_vlan),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, bypass_mode), "bypass-mode").with_check(ZEXconfig_check_bridge_bypass_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(B, spanning_tree_enable), "spanning-tree-enable")
        .with_check(ZEXconfig_check_bridge_spanning_tree_enable),
    zex::enumeration(ZEX_FIELD(B, spanning_tree_mode), "spanning-tree-mode", stp_mode_text, stp_mode_parse)
        .dflt(kMinus1).with_check(ZEXconfig_check_bridge_spanning_tree_mode),
};
// Each child is embedded in the bridge and has a matching init call at the end of
// ZEXconfig_init_bridge, so a new child needs an entry in both places.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(B, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(B, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
    zex::child(ZEX_FIELD(B, promiscuous_ifaces), "promiscuous-ifaces", ZEXconfig_interfaces_descs_reflection_init),
    zex::child(ZEX_FIELD(B, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(B, stp), "spanning-tree", ZEXconfig_bridge_stp_reflection_init),
};
// A bridge's wireless tunnel settings, which the upgrade of the wireless
// controller turns into SoftGRE sub-interfaces and leaves on the bridge.
constexpr const char *kPassed[] = {"wireless-tunnel-type", "wireless-tunnel-vlan"};
// A function rather than a plain initializer, because the byte-order callback and the passed keys
// are set on the declaration after zex::map has built it. Being constexpr, it still yields a
// compile-time constant.
constexpr zex::NodeDecl bridge_decl() {
    zex::NodeDecl d = zex::map("bridge_ref_init", kAttrs, kChildren);
    d.cb.byte_order = bridge_byte_order;
    d.passed_keys = kPassed;
    return d;
}
constexpr zex::NodeDecl kDecl = bridge_decl();
// Ties the list to the name-based callbacks below, which treat a slot differently: alloc wants it
// free and only returns its index, create marks it in use, and search wants it in use with an IP
// interface behind it.
constexpr zex::NodeDecl kListDecl = zex::list(
    "bridges_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(B), ZEXconfig_bridge_reflection_init, ZEXconfig_bridge_name_get, ZEXconfig_bridge_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_bridges_names_get,
                   .search = ZEXconfig_bridges_search,
                   .create = ZEXconfig_bridges_create,
                   .alloc = ZEXconfig_bridges_alloc});

// The bridge index a name gives: -1 (logged unless quiet) when it does not
// parse or names no bridge.
// `out`, when given, receives the descriptor of a name that parses.
int index_of(const char *name, bool quiet, const char *fn, ZEXconfig_iface_desc_t *out = nullptr) {
    // The local descriptor stands in when the caller passes no `out`, so the parse has a target
    // either way.
    ZEXconfig_iface_desc_t local = ZEXconfig_iface_desc_none;
    ZEXconfig_iface_desc_t &d = out ? *out : local;
    if (zex::core::parse_iface_name(name, &d, quiet) != 0)
        return quiet ? -1 : log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", fn, name);
    // Only a negative index is treated as a failure here. The upper bound is left to the callers,
    // which compare the result with kCnt before they touch a slot.
    const int idx = ZEXconfig_iface_desc_to_bridge(&d);
    if (idx < 0 && !quiet) log_err("<%s> ZEXconfig_iface_desc_to_bridge failed for %s", fn, name);
    return idx;
}

// Does no checking of its own: idx must already be below kCnt, and the slot returned may be one
// that is not in use.
const B *slot(const void *list, uint32_t idx) { return &static_cast<const BL *>(list)->element[idx]; }

// The print of the bridge named last (see KeptPrint).
thread_local zex::core::KeptPrint t_named;

// Per-unit counters of a member count and the units judged.
struct Counts {
    // Index 0 holds the common part and 1 to ZEXOBJECT_MAX_UNITS the cluster units, hence the
    // extra element. The index matches the bit position in a units set.
    uint32_t n[ZEXOBJECT_MAX_UNITS + 1] = {};
};

// The members of every bridge in one list's walk over `units`, per walk
// unit, counted once per validation; null outside one.
template <class Member>
const MemberCounts *members_by_bridge(const void *list, ZEXobject_units_set units, bool enabled_only, Member member) {
    // The key of the kept counts holds only the `enabled_only` flag, not the predicate itself.
    // Within one scope, a given list and flag must therefore come with an equivalent `member`, or
    // a later caller would read counts made by another rule.
    bool fresh = false;
    MemberCounts *kept = kept_member_counts(list, units, enabled_only, &fresh);
    // Only the first ask for a key walks the list. Later asks, also for other bridges, read the
    // finished map, so this walk must run to its end: the lambda returns true for every element
    // and counts all bridge numbers, not just the one asked about.
    if (kept && fresh)
        walk(list, units, [&](const void *e, int32_t u) {
            if (u >= 0 && u <= ZEXOBJECT_MAX_UNITS && member(e)) ++(*kept)[ZEXconfig_bridge_get_bridge_group(e)][u];
            return true;
        });
    return kept;
}
constexpr ZEXobject_units_set kCommon = 1;
// Masks off bit 0, the common part. A set of 0b0111 leaves 0b0110 and gives true, while 0b0001
// leaves nothing and gives false.
bool has_cluster_units(ZEXobject_units_set s) { return (s & ~kCommon) != 0; }

// The failing units as the callers want them: the cluster units alone when any is among them.
int finish(ZEXobject_units_set failing, ZEXobject_units_set *out) {
    // With failing = 0b0011 the caller receives 0b0010, but a lone common failure of 0b0001 is
    // passed on as it is. The result is 1 when nothing failed and 0 otherwise, which keeps it
    // apart from the -1 the range checks return for unusable arguments.
    if (out) *out = has_cluster_units(failing) ? static_cast<ZEXobject_units_set>(failing & ~kCommon) : failing;
    return failing ? 0 : 1;
}

// Takes the caller's function name and line so that the log entry points at the range check that
// was called. The bounds are long long because one caller has unsigned bounds and the other signed
// ones.
void log_is_lt(const char *fn, int line, long long max, long long min) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(), ZEXlog_pid(), fn, line,
               "max < min", max, min);
}

// The records that join a bridge through their "bridge-group".
template <class T>
uint32_t bridge_group_of(const void *node) {
    // The cast is valid only when T is the node's real type, since the field may sit at a
    // different offset in each record. ZEXconfig_bridge_get_bridge_group picks T from the type
    // tag.
    return static_cast<const T *>(node)->bridge_group;
}

}  // namespace

namespace zex::bridges {
// Goes from the bridge to its descriptor and from there to the IP interface record under `root`.
// Returns null when either step fails, and `fn` names the calling function in the log.
ZEXconfig_ip_iface_t *bridge_ip_iface(void *root, const B *b, const char *fn) {
    ZEXconfig_iface_desc_t d;
    if (!desc_of(b, d, fn, "<%s> ZEXconfig_iface_bridge_to_desc failed for bridge %d")) return nullptr;
    ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d);
    if (!ip) log_err("<%s> ip interface not found for bridge %d", fn, number_of(b));
    return ip;
}
}  // namespace zex::bridges

extern "C" {

ZEX_REFLECTION_INIT(bridges, kListDecl)
ZEX_REFLECTION_INIT(bridge, kDecl)
ZEX_REFLECTION_INIT(bridge_stp, kStpDecl)

int ZEXconfig_bridge_protected_mode_parse(const char *str, uint32_t *data) { return zex::enums::parse(kProtectedMode, str, data); }
const char *ZEXconfig_bridge_protected_mode_stringize(uint32_t v) { return zex::enums::stringize(kProtectedMode, __func__, v); }

void ZEXconfig_init_bridge_stp(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bridge_stp, ZEXconfig_bridge_stp_reflection_init, __func__, __LINE__)) return;
    auto *s = static_cast<ST *>(o);
    // These are the customary spanning-tree defaults, and they fit together under the 802.1D rule
    // 2 * (forward - 1) >= max age >= 2 * (hello + 1), here 28 >= 20 >= 6. Changing one of them
    // means checking it against the other two.
    s->forward_time = 15;
    s->hello_time = 2;
    s->max_age = 20;
    s->reserved1 = s->reserved2 = 0;
    s->priority = 32768;
}

void ZEXconfig_init_bridge(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bridge, ZEXconfig_bridge_reflection_init, __func__, __LINE__, false)) return;
    auto *b = static_cast<B *>(o);
    // Clears everything behind the header, which init_header has just filled and which must
    // survive. Only fields with a non-zero start value need a line below, and whatever is not
    // listed, such as `enable`, starts as 0.
    memset(reinterpret_cast<uint8_t *>(b) + sizeof b->hdr, 0, sizeof *b - sizeof b->hdr);
    // The slot has no bridge number until ZEXconfig_bridge_name_set stores one. Its position in
    // the list does not set idx.
    b->idx = ZEXCONFIG_BRIDGE_NO_IDX;
    b->vlan = ZEXCONFIG_BRIDGE_NO_VLAN;
    network_mac_address_init(&b->mac_address);
    b->netflow_direction = 3;
    b->mtu = ZEXCONFIG_MTU_STANDARD;
    b->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    b->unknown_unicast_forward = 1;
    b->wifi_tunnels_number_high = 950;
    b->wifi_tunnels_number_ok = 925;
    b->reserved = 4095;
    b->arp_broadcast_filter_rate = 100;
    b->spanning_tree_enable = 1;
    b->spanning_tree_mode = 1;
    // The children come after the memset, which would otherwise wipe their defaults. Each gets the
    // bridge as its parent.
    ZEXconfig_init_interfaces_wan(b->wan, b);
    ZEXconfig_init_interfaces_ipv6_wan(b->ipv6_wan, b);
    ZEXconfig_init_interfaces_descs(&b->promiscuous_ifaces, b);
    ZEXconfig_init_interfaces_qos(b->qos, b);
    ZEXconfig_init_bridge_stp(&b->stp, b);
}

void ZEXconfig_init_bridges(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bridges, ZEXconfig_bridges_reflection_init, __func__, __LINE__)) return;
    // Every slot is initialised, used or not, with the list as its parent. The in-use mark is set
    // later by ZEXconfig_bridges_create.
    for (auto &e : static_cast<BL *>(o)->element) ZEXconfig_init_bridge(&e, o);
}

const char *ZEXconfig_bridge_name_get(const void *o) {
    // The buffer is static and shared by all calls, so the next call overwrites the text. A caller
    // that needs the name for longer has to copy it.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *b = as_bridge(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The comma expression logs first and then yields null. A bridge whose idx is still unset, or
    // otherwise gives no descriptor, has no name.
    if (ZEXconfig_iface_bridge_to_desc(b->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_bridge_to_desc failed for idx = %d", __func__, static_cast<int>(b->idx)), nullptr;
    // When the bridge asked about is the one this thread named last, the text kept by
    // ZEXconfig_bridge_name_set is reused and the descriptor need not be printed again.
    if (const char *kept = zex::pinned(t_named).copy(d, buf)) return kept;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, static_cast<int>(b->idx)), nullptr;
    return buf;
}

int ZEXconfig_bridge_name_set(void *o, const char *name) {
    static constexpr const char *kFn = "ZEXconfig_bridge_name_set";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The descriptor is requested along with the index because the kept print below is stored
    // together with it.
    const int idx = index_of(name, false, kFn, &d);
    if (idx < 0) return -1;
    // index_of has ruled out negative values only, so the upper end is tested here. With 500 slots
    // the valid indexes are 0 to 499.
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    static_cast<B *>(o)->idx = static_cast<uint32_t>(idx);
    // Kept only once the name has passed every check and idx is stored, so a rejected name never
    // replaces the kept print.
    t_named.keep(name, d);
    return 0;
}

int ZEXconfig_bridges_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_bridges_alloc";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const int idx = index_of(name, false, kFn);
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    // An occupied slot is refused, so a duplicate name cannot take over an existing bridge. A free
    // one is only reported by index: the slot itself is neither marked nor changed here.
    if (ZEXobject_in_use(slot(list, idx))) return log_err("<%s> 0 != cfg->is_active for %s", kFn, name);
    return idx;
}

int ZEXconfig_bridges_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The body runs inside the boundary with -1 as its failure value. The function name is spelled
    // out in kFn because __func__ inside a lambda names the lambda's call operator.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_bridges_create";
        if (!zex::given(kFn, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // Parsed quietly, since the reason goes to the caller through `err` instead of the log.
        if (zex::core::parse_iface_name(name, &d, true) != 0) return zex::err::write(err, "wrong interface format: '%s'", name), -1;
        const int idx = ZEXconfig_iface_desc_to_bridge(&d);
        if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
        // The IP interface is created before the slot is marked. If none is free, the function
        // returns with the bridge slot unchanged, so no active bridge is left without the IP
        // interface that ZEXconfig_bridges_search requires.
        if (ZEXconfig_ip_ifaces_create_iface_for_name(&as_root(root)->ip_interfaces.ifaces, &d, name) < 0)
            return zex::err::write(err, "check 'bridge': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
        ZEXobject_set_in_use(&static_cast<BL *>(list)->element[idx].hdr, 1);
        return idx;
    });
}

int ZEXconfig_bridges_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_bridges_search";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // Looking up a name that is absent is an ordinary outcome here, so the parse is quiet and the
    // misses below are logged at debug level only.
    if (zex::core::parse_iface_name(name, &d, true) != 0) return -1;
    const int idx = ZEXconfig_iface_desc_to_bridge(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return log_dbg("<%s> ZEXconfig_iface_desc_to_bridge failed", kFn);
    // A bridge counts as found only when both halves exist: the IP interface under `root` and the
    // in-use slot in the list.
    if (!ip_iface_of(root, d)) return log_dbg("<%s> ip interface not found", kFn);
    if (!ZEXobject_in_use(slot(list, idx))) return log_dbg("<%s> NOT active", kFn);
    return idx;
}

int ZEXconfig_bridges_names_get(void *root, void *list, const char *filter, char **buff_str, uint32_t *buff_size,
                                uint32_t *buff_curr_size) {
    static constexpr const char *kFn = "ZEXconfig_bridges_names_get";
    if (!zex::given(kFn, __LINE__,
                    {{list, "list"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                     {buff_curr_size, "buff_curr_size"}}))
        return -1;
    // A null filter, or any text other than these two, lists the number of every bridge in use.
    // Only "locations" needs `root`, because the location is stored on the IP interface and not on
    // the bridge.
    const bool enabled_only = filter && !strcmp(filter, "enabled");
    const bool locations = filter && !strcmp(filter, "locations");
    if (locations && !root) return zex::null_line(kFn, __LINE__, "root", -1);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const B *b = slot(list, i);
        if (!ZEXobject_in_use(b) || (enabled_only && b->enable != 1)) continue;
        char text[16];
        const char *item = text;
        if (locations) {
            ZEXconfig_iface_desc_t d;
            if (!desc_of(b, d, kFn)) return -1;
            const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d);
            // One active bridge whose IP interface is not in use ends the whole listing with -1.
            // Items added before that stay in the caller's buffer.
            if (!ZEXobject_in_use(ip)) return -1;
            item = ip->location;
        } else if (!ZEXconfig_snprintf(text, sizeof text, text, "%u", i + 1)) {
            return log_dbg("<%s> ZEXconfig_snprintf failed", kFn);
        }
        if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, item) != 0) return -1;
    }
    return 0;
}

// ---- queries ---------------------------------------------------------------------------

int ZEXconfig_bridges_search_bridge_by_desc(const void *bridges, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{bridges, "bridges"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_bridge(desc);
    // The order of the tests matters: the sign is checked before the cast to unsigned, and the
    // range before slot() indexes the array.
    return idx >= 0 && static_cast<uint32_t>(idx) < kCnt && ZEXobject_in_use(slot(bridges, idx)) ? idx : -1;
}

int ZEXconfig_bridges_search_bridge_by_idx(const void *bridges, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{bridges, "bridges"}})) return -1;
    // An index past the end is logged as a caller's mistake, whereas an unused slot gives -1
    // without a log entry.
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    return ZEXobject_in_use(slot(bridges, idx)) ? static_cast<int>(idx) : -1;
}

int ZEXconfig_bridges_is_exist(const void *bridges, const ZEXconfig_iface_desc_t *desc) {
    log_dbg("<%s> checking if bridge is exist", __func__);
    // A null argument makes the search return -1, so the answer is then 0 and never an error code.
    // The same holds for ZEXconfig_bridges_is_enable.
    return ZEXconfig_bridges_search_bridge_by_desc(bridges, desc) >= 0 ? 1 : 0;
}

int ZEXconfig_bridges_is_enable(const void *bridges, const ZEXconfig_iface_desc_t *desc) {
    log_dbg("<%s> checking if bridge is enable", __func__);
    const int idx = ZEXconfig_bridges_search_bridge_by_desc(bridges, desc);
    return idx >= 0 && slot(bridges, idx)->enable == 1 ? 1 : 0;
}

uint32_t ZEXconfig_bridge_get_bridge_group(const void *node) {
    if (!zex::given(__func__, __LINE__, {{node, "o"}})) return ZEXCONFIG_BRIDGE_NO_GROUP;
    // The type tag decides which record the node is read as. A new kind of bridge member needs a
    // case here; without one it reads as ZEXCONFIG_BRIDGE_NO_GROUP, and the counts and the reset
    // guard that rely on this function pass over it.
    switch (ZEXobject_type_get(node)) {
        case ZEXconfig_type__interfaces_port: return bridge_group_of<ZEXconfig_interfaces_port_t>(node);
        case ZEXconfig_type__interfaces_trunk: return bridge_group_of<ZEXconfig_interfaces_trunk_t>(node);
        case ZEXconfig_type__interfaces_sub: return bridge_group_of<ZEXconfig_interfaces_sub_t>(node);
        case ZEXconfig_type__interfaces_qinq: return bridge_group_of<ZEXconfig_interfaces_qinq_t>(node);
        case ZEXconfig_type__tunnels_l2tpv3: return bridge_group_of<ZEXconfig_tunnels_l2tpv3_t>(node);
        case ZEXconfig_type__tunnels_gre: return bridge_group_of<ZEXconfig_tunnels_gre_t>(node);
        case ZEXconfig_type__tunnels_openvpn: return bridge_group_of<ZEXconfig_tunnels_openvpn_t>(node);
        case ZEXconfig_type__tunnels_sub: return bridge_group_of<ZEXconfig_tunnels_sub_t>(node);
        case ZEXconfig_type__mpls_l2vpn_eompls: return bridge_group_of<ZEXconfig_mpls_l2vpn_eompls_t>(node);
        case ZEXconfig_type__openvpn_server: return bridge_group_of<ZEXconfig_openvpn_server_t>(node);
        default: break;
    }
    log_dbg("<%s> can't find 'bridge-group' attr in type (%d)", __func__, ZEXobject_type_get(node));
    return ZEXCONFIG_BRIDGE_NO_GROUP;
}

int ZEXconfig_interfaces_iface_is_bridge_entry(const void *node) {
    // A null node, or a type without a "bridge-group", also gives 0, because both read as no
    // group.
    return ZEXconfig_bridge_get_bridge_group(node) != ZEXCONFIG_BRIDGE_NO_GROUP ? 1 : 0;
}

int ZEXconfig_check_iface_bridge_group(const void *node, uint32_t bridge_number, const char *iface, ZEXobject_error_description *err) {
    const uint32_t group = ZEXconfig_bridge_get_bridge_group(node);
    if (group == bridge_number) return 0;
    log_dbg("<%s> expected br id '%d' != '%d' form '%s' config", __func__, static_cast<int>(bridge_number), static_cast<int>(group),
            iface ? iface : "");
    // The name is appended with a trailing comma and space, so calls for several interfaces build
    // one list in the same `err`, such as "'a', 'b', ". `err` may be null when only the result
    // matters.
    if (err) zex::err::append(err, "'%s', ", iface ? iface : "");
    return -1;
}

// Returns 1 when every asked unit has between min and max members, 0 when some unit does not, and
// -1 for null arguments, max below min or no root. `failed` is written only with the first two
// results and may be null.
int ZEXconfig_bridge_member_count_in_range(const void *bridge, const ZEXobject_units_set *units, uint32_t min, uint32_t max,
                                           ZEXobject_units_set *failed) {
    static constexpr const char *kFn = "ZEXconfig_bridge_member_count_in_range";
    if (!zex::given(kFn, __LINE__, {{bridge, "bridge"}, {units, "target_units"}})) return -1;
    if (max < min) return log_is_lt(kFn, __LINE__, max, min), -1;
    ZEXconfig_root_t *root = walk_up_to_root(bridge, kFn);
    if (!root) return -1;
    const uint32_t number = number_of(as_bridge(bridge));
    // The tunnels and servers count while switched on; `enabled` is null for the lists that count every member.
    const struct {
        const void *list;
        bool (*enabled)(const void *);
    } lists[] = {
        {&root->interfaces.subs, nullptr},
        {root->interfaces.qinqs, nullptr},
        {&root->tunnels.l2tpv3s, [](const void *e) { return static_cast<const ZEXconfig_tunnels_l2tpv3_t *>(e)->enable == 1; }},
        {&root->tunnels.gres, [](const void *e) { return static_cast<const ZEXconfig_tunnels_gre_t *>(e)->enable == 1; }},
        {&ZEXconfig_remote_access_of(root->security.remote_access)->openvpn_servers,
         [](const void *e) { return static_cast<const ZEXconfig_openvpn_server_t *>(e)->enable == 1; }},
    };
    // The counters run on across all the lists, so the limits apply to the sum of sub-interfaces,
    // Q-in-Qs, tunnels and servers and not to each kind alone.
    Counts c;
    ZEXobject_units_set todo = *units, failing = 0;
    for (const auto &l : lists) {
        const auto member = [&](const void *e) { return !l.enabled || l.enabled(e); };
        if (const MemberCounts *kept = members_by_bridge(l.list, todo, l.enabled != nullptr, member)) {
            // The walk's sums: a unit stops counting once it is over the
            // maximum, and the common part over it ends the count.
            const auto at = kept->find(number);
            // With max = 1, a unit holding one sub-interface and one enabled GRE tunnel goes from
            // 1 to 2 on the second list and is marked failing. The failing test comes first, so
            // such a unit is not summed any further. A bridge absent from the map has no members
            // in this list and the loop does not run.
            for (uint32_t u = 0; at != kept->end() && u <= ZEXOBJECT_MAX_UNITS; ++u)
                if (!(failing & (1u << u)) && at->second[u] && (c.n[u] += at->second[u]) > max)
                    failing |= static_cast<ZEXobject_units_set>(1u << u);
        } else {
            walk(l.list, todo, [&](const void *e, int32_t u) {
                // Returning true means going on to the next element. Units that already failed are
                // skipped, as more members cannot bring them back into range.
                if (u < 0 || u > ZEXOBJECT_MAX_UNITS || (failing & (1u << u))) return true;
                if (!member(e) || ZEXconfig_bridge_get_bridge_group(e) != number) return true;
                if (++c.n[u] <= max) return true;
                failing |= static_cast<ZEXobject_units_set>(1u << u);
                // Going over the maximum in the common part stops the walk, since that part is
                // added to every cluster unit. For a cluster unit the walk goes on, because the
                // others still need their counts.
                return u != 0;
            });
        }
        // The common part alone is over the maximum, so all asked units are reported: asked for
        // 0b0111, the caller gets 0b0110 and a result of 0.
        if (failing & kCommon) return finish(*units, failed);
        // Later lists are walked only for units still undecided. The smaller set is also part of
        // the key for kept counts, so it leads to an entry of its own.
        todo &= static_cast<ZEXobject_units_set>(~failing);
    }
    // A cluster unit has the common members plus its own. With min = max = 2 and one common
    // member, a unit with one member of its own reaches 2 and passes, while a unit with none stays
    // at 1 and fails. The minimum can be judged only here, after all lists are summed.
    for (uint32_t u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        const auto bit = static_cast<ZEXobject_units_set>(1u << u);
        if (!(*units & bit) || (failing & bit)) continue;
        const uint32_t sum = c.n[0] + c.n[u];
        if (sum < min || sum > max) failing |= bit;
    }
    // The common part is measured against the limits by itself only when nothing else was asked.
    // Otherwise it has already been judged through the sums above.
    if (*units == kCommon && (c.n[0] < min || c.n[0] > max)) failing |= kCommon;
    return finish(failing, failed);
}

int ZEXconfig_physical_ports_on_bridge_count_in_range(const void *bridge, const ZEXobject_units_set *units, int32_t min, int32_t max,
                                                      ZEXobject_units_set *failed) {
    static constexpr const char *kFn = "ZEXconfig_physical_ports_on_bridge_count_in_range";
    if (!zex::given(kFn, __LINE__, {{bridge, "bridge"}, {units, "target_units"}})) return -1;
    if (max < min) return log_is_lt(kFn, __LINE__, max, min), -1;
    ZEXconfig_root_t *root = walk_up_to_root(bridge, kFn);
    if (!root) return -1;
    const uint32_t number = number_of(as_bridge(bridge));
    Counts c;
    // Every port whose group matches is counted, whether it is enabled or not. There is no early
    // stop, so the counters hold full totals when they are judged.
    walk(&root->interfaces.ports, *units, [&](const void *e, int32_t u) {
        if (u >= 0 && u <= ZEXOBJECT_MAX_UNITS && static_cast<const ZEXconfig_interfaces_port_t *>(e)->bridge_group == number) ++c.n[u];
        return true;
    });
    // Ports always sit on a unit: the common part is judged only when no
    // cluster unit is asked, else every configuration would fail on it.
    ZEXobject_units_set failing = 0;
    for (uint32_t u = has_cluster_units(*units) ? 1 : 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        const auto bit = static_cast<ZEXobject_units_set>(1u << u);
        // Widened to a signed 64-bit value because the limits are signed. Compared as uint32_t, a
        // min of -1 would turn into 4294967295 and every count would seem too small.
        const auto n = static_cast<int64_t>(c.n[u]);
        if ((*units & bit) && (n < min || n > max)) failing |= bit;
    }
    return finish(failing, failed);
}

}  // extern "C"

// ---- reset guard ---------------------------------------------------------------------------


namespace {

constexpr size_t kPrintedMembers = 10;

// The members of a bridge in every list an interface joins it from, sorted
// for printing; -1 when one cannot be named.
int members_of(void *root, const B *b, std::vector<ZEXconfig_iface_desc_t> &out) {
    // Log entries from this helper and from refuse_members carry the name of the check, not that
    // of the helper.
    static constexpr const char *kFn = "bridge_has_members_check_on_default";
    auto *r = as_root(root);
    const void *lists[] = {&r->interfaces.ports,        &r->interfaces.trunks,       &r->interfaces.subs,
                           r->interfaces.qinqs,         &r->tunnels.l2tpv3s,         &r->tunnels.gres,
                           &r->tunnels.subs,            &r->tunnels.openvpns};
    bool failed = false;
    // Without the room for the list, "<fn> out of memory" is logged and the check fails.
    const int listed = zex::boundary(kFn, -1, [&] {
        for (const void *l : lists)
            walk(l, *ZEXobject_get_all_units_set(), [&](const void *e, int32_t) {
                // The unit is ignored and all units are walked, so a member on any one of them is
                // collected and blocks the reset.
                if (ZEXconfig_bridge_get_bridge_group(e) != number_of(b)) return true;
                ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
                // The assignment sets the flag and the negation returns false, which ends the walk
                // of this list. The flag is needed because the boundary still returns 0 in this
                // case; it is examined after the remaining lists have been walked.
                if (ZEXconfig_iface_to_desc(e, &d) != 0) return !(failed = true);
                out.push_back(d);
                return true;
            });
        return 0;
    });
    if (listed != 0) return -1;
    if (failed) return log_err("<%s> failed to convert iface to desc", kFn);
    // qsort takes no null pointer, which an empty vector's data may be.
    if (!out.empty()) qsort(out.data(), out.size(), sizeof(ZEXconfig_iface_desc_t), ZEXconfig_iface_desc_cmp_print);
    return 0;
}

// The member refusal: the count, up to ten names and the rest in one line.
int refuse_members(const B *b, const std::vector<ZEXconfig_iface_desc_t> &members, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "bridge_has_members_check_on_default";
    const size_t n = members.size();
    const char *plural = n == 1 ? "" : "s";
    // `ok` chains the appends: once one of them fails, the later ones are skipped. A full buffer
    // therefore leaves a shortened message and a log entry, and the refusal itself stands.
    bool ok = static_cast<bool>(zex::err::append(err, "check 'bridge %d': you can't delete it because it still has %zu member%s:\n", number_of(b), n, plural));
    for (size_t i = 0; ok && i < n && i < kPrintedMembers; ++i) ok = static_cast<bool>(zex::err::append(err, "\t%s\n", ZEXconfig_iface_stringize_desc_static(&members[i], 0)));
    // With 12 members, ten names are printed, followed by "2 interfaces were not printed"; with 11
    // it reads "1 interface was not printed".
    if (ok && n > kPrintedMembers)
        ok = static_cast<bool>(zex::err::append(err, "\t%zu %s not printed\nUse 'show interfaces bridge %d' to see currently bridged interfaces", n - kPrintedMembers,
                    n - kPrintedMembers == 1 ? "interface was" : "interfaces were", number_of(b)));
    if (!ok) log_err("<%s> buffer overflow", kFn);
    return -1;
}

}  // namespace

// Resets a bridge to its defaults if nothing depends on it any more. All the checks come first and
// each returns -1 on refusal; the configuration is changed only from the removal of the IP
// interface onwards. A new check belongs before that point, so that a refused reset leaves the
// bridge as it was.
extern "C" int ZEXconfig_bridge_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_bridge_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {err, "err"}, {root, "root"}})) return -1;
    auto *b = static_cast<B *>(o);
    if (b->hdr.type != ZEXconfig_type__bridge) return -1;
    // The member check applies only to a bridge in use. A slot that is not in use goes straight on
    // to the remaining checks.
    if (ZEXobject_in_use(b)) {
        std::vector<ZEXconfig_iface_desc_t> members;
        if (members_of(root, b, members) != 0) return -1;
        if (!members.empty()) return refuse_members(b, members, err);
    }
    // The descriptor and the number below are taken while idx is still set, and the later checks
    // and the removal all depend on them.
    ZEXconfig_iface_desc_t d;
    if (!desc_of(b, d, kFn)) return zex::err::write(err, "internal error"), -1;
    auto *r = as_root(root);
    const int n = static_cast<int>(number_of(b));
    // A null list counts as no match, so a configuration without that table does not block the
    // reset. The generic lambda lets the same test serve search functions and lists of different
    // types.
    const auto found = [&](auto search, const auto *list) { return list && search(list, &d) >= 0; };
    if (found(ZEXconfig_routing_static_route_search_by_iface_desc, static_routes_of(root)))
        return zex::err::write(err, "bridge %d used in static route(s)", n), -1;
    if (found(ZEXconfig_static_arp_search_by_desc, ZEXconfig_static_arps_of_root(root)))
        return zex::err::write(err, "ARP entry(ies) exist(s) for bridge %d", n), -1;
    if (found(ZEXconfig_static_nd_search_by_desc, ZEXconfig_static_nds_of_root(root)))
        return zex::err::write(err, "ND entry(ies) exist(s) for bridge %d", n), -1;
    const uint8_t off = 0;
    // Asks the check for the IPv6 WAN `enable` whether the value 0 would be accepted, and only
    // when the setting is now 1. On refusal `err` has been handed to that check, so no text is
    // added here.
    if (ZEXconfig_interfaces_wan_of(b->ipv6_wan)->enable == 1 && ZEXconfig_check_interfaces_ipv6_wan_enable(root, b->ipv6_wan, &off, 1, err) == -1)
        return -1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root))
        return zex::err::write(err, "bridge %d is used in wan load-balance rule(s)", n), -1;
    if (const char *user = zex::iface::service_user_of(root, d)) return zex::err::write(err, "bridge %d %s", n, user), -1;
    // This check and the NAT one take `err` along with the "bridge %d" text and its number, so the
    // caller only passes the failure on.
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "bridge %d", n) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "bridge %d", n) != 0)
        return -1;
    // This is the first change made. If it fails, the bridge slot has not been touched yet.
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return -1;
    // Saved before the clear, because the init call below needs the parent to link the slot to its
    // list again.
    void *parent = b->hdr.parent;
    ZEXobject_clear(b);
    // Leaves the slot with its start values and with idx unset again, so it has to be named anew
    // before ZEXconfig_bridge_name_get can print it.
    ZEXconfig_init_bridge(b, parent);
    return 0;
}
