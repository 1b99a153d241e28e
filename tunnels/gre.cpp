// GRE tunnels: the list "gres" of the tunnels node, 500 inline records, tunnel
// n in slot n - 1. The record, its descriptor, naming, creation and reset;
// the attribute rules are in gre_checks.cpp and gre_endpoints.cpp.
#include "tunnels/gre_internal.hpp"
#include "tunnels/gre_ip_ifaces.hpp"

#include <vector>

#include "core/index_scope.hpp"
#include "enum_table.hpp"
#include "prefetch.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/access.h"
#include "zexconfig/nat.h"
#include "zexconfig/qos.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig_values.h"

namespace zex::tunnels::gre {

// Holds the GRE tunnels in a fixed array and ties them to the generic object code. kGre gives the
// shared tunnel helpers the list's name, size and descriptor conversions, while the declaration
// tables describe each record's fields to the reflection code. Creating or searching by name goes
// through those helpers, and lookup by descriptor also requires the tunnel's IP interface unless
// its mode is Ethernet. Answers found during a read-only scope are kept per thread and dropped
// when it closes. Deleting a tunnel first looks for whatever still uses it, then sets the record
// back to its initial state.
const Kind kGre{"gre", ZEXCONFIG_TUNNELS_GRES_CNT, sizeof(G), ZEXconfig_iface_desc_to_gre, ZEXconfig_iface_gre_to_desc};

bool desc_of(const G *g, ZEXconfig_iface_desc_t &d, const char *fn) { return tunnels::desc_of(kGre, g->idx, d, fn); }

std::string who(const G *g) {
    std::string w = "gre ";
    w += std::to_string(number(g));
    return w;
}

// The VRF for the outer packets: tunnel_source wins when it holds text, and vrf_instance is the
// fallback. With tunnel_source "red" and vrf_instance "blue" the answer is "red"; with
// tunnel_source empty it is "blue".
std::string outer_vrf(const G *g) {
    const std::string src = field_text(g->tunnel_source, sizeof g->tunnel_source);
    return src.empty() ? field_text(g->vrf_instance, sizeof g->vrf_instance) : src;
}

// Compares vrf_instance only, so tunnel_source has no say here, unlike in outer_vrf. The temporary
// strings live until the whole call ends, which keeps both c_str() pointers valid for lh_netns_eq.
bool same_vrf(const G *a, const G *b) {
    return lh_netns_eq(field_text(a->vrf_instance, sizeof a->vrf_instance).c_str(),
                       field_text(b->vrf_instance, sizeof b->vrf_instance).c_str());
}

// Key 0 stands for no key, so it can't be told apart from a key set to zero. Key 42 gives "with
// 'key 42'"; the longest text, with a ten-digit key, takes 21 characters and a terminator, which
// fits the 32 bytes.
bool key_text(const G *g, char (&buf)[32], const char *fn) {
    const bool ok = g->key == 0 ? ZEXconfig_snprintf(buf, sizeof buf, buf, "without key") != nullptr
                                : ZEXconfig_snprintf(buf, sizeof buf, buf, "with 'key %u'", g->key) != nullptr;
    if (!ok) log_err("<%s> ZEXconfig_snprintf failed", fn);
    return ok;
}

}  // namespace zex::tunnels::gre

namespace {

using namespace zex::tunnels;
using namespace zex::tunnels::gre;
using GL = ZEXconfig_tunnels_gres_t;
// All 32 bits set, the declared default of ttl, dscp and bridge-group. ZEXconfig_init_tunnels_gre
// stores the same value in those fields, so the two places have to change together.
constexpr uint64_t kUnset = 0xFFFFFFFFu;
constexpr uint32_t kModeNone = 2;
constexpr uint32_t kNetflowBoth = 3;
// Starting values that ZEXconfig_init_tunnels_gre stores. The attribute table declares no default
// for these four fields, so init is the one place here that applies them.
constexpr uint32_t kKeepaliveTimeout = 10, kKeepaliveIpsecTimeout = 180, kKeepaliveRetries = 6,
                   kKeepaliveLinkTimeout = 10;

// One table serves both directions, parsing and printing, so a mode added here becomes known to
// both at once. Code that singles out Ethernet, such as needs_ip_iface, treats a new mode like IP.
constexpr zex::enums::Entry kModes[] = {{ZEXCONFIG_TUNNELS_GRE_MODE_IP, "ip"},
                                        {ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET, "ethernet"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_tunnels_gre_mode_parse",
                                 "%%%s-%s-%s: <%s> unknown gre tunnel mode: '%s'", "%%%s-%s-%s: <%s> Unknown: %d",
                                 "unknown", kModeNone};

// What validation asks of the stored VRF name (the check also refuses any
// change while addresses are configured): that the VRF exists.
int vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The record may be null: the stored name is then passed as an empty string and the tunnel
    // name as null. The sizeof looks at the type alone, so it is valid even without a record.
    const G *g = static_cast<const G *>(o);
    return check_vrf_instance(root, o, value, size, g ? g->vrf_instance : "", sizeof g->vrf_instance,
                              g ? ZEXconfig_tunnels_gre_name_get(g) : nullptr, "check tunnel %s: VRF '%s' does not exist",
                              false, no_change, err, "ZEXconfig_check_tunnels_gre_vrf_instance");
}

// Each entry binds a field of the record to its type, its key and, where there is one, the check
// for a new value. The keys mix hyphens and underscores; they are the names under which values are
// saved, so respelling one would cut off files already written.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, enable), "enable").with_check(ZEXconfig_check_tunnels_gre_enable).element_switch(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, snmp_init_trap), "snmp-init-trap"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description"),
    zex::enumeration(ZEX_FIELD(G, mode), "mode", ZEXconfig_tunnels_gre_mode_stringize, ZEXconfig_tunnels_gre_mode_parse)
        .dflt(kModeNone)
        .with_check(ZEXconfig_check_tunnels_gre_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, multipoint), "multipoint").with_check(ZEXconfig_check_tunnels_gre_multipoint),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(G, local_interface), "local-interface"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(G, local_address), "local-address")
        .with_check(ZEXconfig_check_tunnels_gre_local_address),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(G, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_gre_remote_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, management_ip), "management-ip")
        .with_check(ZEXconfig_check_tunnels_gre_remote_management_ip),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, data_ip), "data-ip").with_check(ZEXconfig_check_tunnels_gre_remote_data_ip),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, local_address_xauth), "local-address-xauth")
        .with_check(ZEXconfig_check_tunnels_gre_local_address_xauth),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(G, keepalive_dst_address), "keepalive-dst-address")
        .with_check(ZEXconfig_check_tunnels_gre_keepalive_dst_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, local_csum), "local_csum").with_check(ZEXconfig_check_tunnels_gre_local_csum),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, remote_csum), "remote_csum").with_check(ZEXconfig_check_tunnels_gre_remote_csum),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, load_average), "load-average").with_check(ZEXconfig_check_tunnels_gre_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(G, key), "key").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, ttl), "ttl").dflt(kUnset).with_check(ZEXconfig_check_tunnels_gre_ttl),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, dscp), "dscp").dflt(kUnset).with_check(ZEXconfig_check_tunnels_gre_dscp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, mtu), "mtu").with_check(ZEXconfig_check_tunnels_gre_mtu),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_gre_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_tunnels_gre_vrf_instance).reference(vrf_exists),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(G, tunnel_source), "tunnel-source")
        .with_check(ZEXconfig_check_tunnels_gre_tunnel_source),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(G, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, bridge_group), "bridge-group")
        .dflt(kUnset)
        .with_check(ZEXconfig_check_tunnels_gre_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, keepalive_timeout), "keepalive-timeout")
        .with_check(ZEXconfig_check_tunnels_gre_keepalive_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, keepalive_ipsec_timeout), "keepalive-ipsec-timeout"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, keepalive_retries), "keepalive-retries")
        .with_check(ZEXconfig_check_tunnels_gre_keepalive_retries),
    // The key is spelt as saved files have always spelt it.
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(G, keepalive_link_timeout), "keepalive-link-timeo"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, keepalive_enable), "keepalive-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, pmtu_disc_disable), "pmtu-disc-disable")
        .with_check(ZEXconfig_check_tunnels_gre_pmtu_disc_disable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(G, ignore_df), "ignore-df").with_check(ZEXconfig_check_tunnels_gre_ignore_df),
};
// Adding or dropping an attribute stops the build until this number is changed too. Nested nodes
// are not counted, and a new field in G without an entry above goes unnoticed here.
static_assert(sizeof kAttrs / sizeof kAttrs[0] == 35, "the GRE record has 35 attributes");

// Nested nodes with reflection of their own. The same six are set up at the end of
// ZEXconfig_init_tunnels_gre, so a child added here needs its init call there as well.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(G, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(G, depend_ifaces), "depend-ifaces", ZEXconfig_interfaces_descs_reflection_init),
    zex::child(ZEX_FIELD(G, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
    zex::child(ZEX_FIELD(G, nhrp), "nhrp", ZEXconfig_nhrp_reflection_init),
    zex::child(ZEX_FIELD(G, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
    zex::child(ZEX_FIELD(G, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
};

// The tunnel's index is not among the attributes, so a walk over them would miss it when the byte
// order is converted. The callback added here takes care of it.
constexpr zex::NodeDecl gre_decl() {
    zex::NodeDecl d = zex::map("tunnels_gre_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_gre_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = gre_decl();
// The list works through callbacks: a name is looked up, allocated or created by the functions at
// the end of the file, and they bring in the rules special to GRE, such as the need for an IP
// interface.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_gres_ref_init", ZEXobject_kind_list, ZEXCONFIG_TUNNELS_GRES_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_tunnels_gre_reflection_init, ZEXconfig_tunnels_gre_name_get,
                     ZEXconfig_tunnels_gre_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_gres_names_get,
                   .search = ZEXconfig_tunnels_gres_search,
                   .create = ZEXconfig_tunnels_gres_create,
                   .alloc = ZEXconfig_tunnels_gres_alloc});

// A tunnel in mode ethernet has no IP interface to find.
bool needs_ip_iface(const void *e) { return static_cast<const G *>(e)->mode != ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET; }

// A load reads the tunnels in slot order (as a saved file lists them), each
// searched for before it is created and filled: while one is read, the lines
// that the load writes of the next slot (its head and attributes, some ten
// lines of a 15 KB record that lies pages away) are asked for, so that they
// come in meanwhile. A prefetch changes nothing that is read or answered.
void ask_next_slot(const void *list, int idx) {
    // An index of -1, meaning that no tunnel was named, ends here, and so does the last slot: with
    // 500 tunnels, index 499 has no neighbour to ask for.
    if (!list || idx < 0 || idx + 1 >= static_cast<int>(ZEXCONFIG_TUNNELS_GRES_CNT)) return;
    // The start is rounded down to a 64-byte line, then each line up to the wan child is asked
    // for. A record at address 1000 starts the loop at 960, and the next step is 1024; without the
    // rounding, the steps could miss the line that holds the last bytes before wan.
    const auto next = reinterpret_cast<uintptr_t>(&static_cast<const GL *>(list)->element[idx + 1]);
    for (uintptr_t p = next & ~uintptr_t{63}; p < next + offsetof(G, wan); p += 64)
        zex::prefetch(reinterpret_cast<const void *>(p));
}

// The tunnels that ZEXconfig_tunnels_gre_by_desc found, per root, while a read-only scope is
// open. A validation asks for each tunnel several times (its addresses, its
// bridge group, the holders of an address), and each answer would search the
// IP interface list again; over a read-only scope the root does not change,
// so a tunnel found stays found. Only a "found" is kept: a tunnel not found
// is asked again, through the same path.
struct FoundGres {
    // Compared by address only. That is enough while the scope is open, but an entry kept longer
    // could match a different root placed later at the same address, hence the clearing in
    // drop_found.
    const void *root = nullptr;
    // 1 means that the tunnel was found, 0 that nothing is known yet; 0 must not be read as "not
    // found".
    std::vector<uint8_t> found;  // by tunnel index
};
// One set for each thread, so lookups running in parallel need no lock and a scope closing on one
// thread leaves the answers of the others alone.
thread_local std::vector<FoundGres> g_found;

void drop_found() { g_found.clear(); }

// The kept answers for root (one byte per tunnel index, made on first use;
// the bytes stay where they are when another root is added); null outside a
// read-only scope.
uint8_t *found_gres(const void *root) {
    if (!zex::core::read_only_scope_open()) return nullptr;
    std::vector<FoundGres> &all = zex::pinned(g_found);
    for (FoundGres &f : all)
        if (f.root == root) return f.found.data();
    // Registered just before the first entry of a scope. As drop_found empties the vector, the
    // next scope finds it empty and registers again, while further roots within one scope don't
    // add a second call.
    if (all.empty()) zex::core::index_scope_on_close(drop_found);
    all.push_back(FoundGres{root, std::vector<uint8_t>(ZEXCONFIG_TUNNELS_GRES_CNT, 0)});
    return all.back().found.data();
}

}  // namespace

extern "C" void *ZEXconfig_tunnels_gre_by_desc(void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!root || !desc || desc->kind != ZEXconfig_iface_kind_gre) return nullptr;
    const ZEXconfig_iface_desc_t &d = *desc;
    const int idx = ZEXconfig_iface_desc_to_gre(&d);
    ZEXconfig_iface_desc_t own = ZEXconfig_iface_desc_none;
    // Going from the index back to a descriptor and comparing all bytes proves that the caller's
    // descriptor is exactly this tunnel's own. One that yields a valid index but differs anywhere
    // else is refused. The range test comes first because the index is used for the array below.
    if (idx < 0 || idx >= static_cast<int>(ZEXCONFIG_TUNNELS_GRES_CNT) || ZEXconfig_iface_gre_to_desc(static_cast<uint32_t>(idx), &own) != 0 ||
        memcmp(&own, &d, sizeof d) != 0)
        return nullptr;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    G *g = &r->tunnels.gres.element[idx];
    // d is the tunnel's own descriptor, which a kept answer was given for,
    // and valid: the index of a descriptor is given for a valid one only.
    uint8_t *kept = found_gres(root);
    // A kept answer skips both the in-use test and the interface search. That holds only because
    // nothing changes the root during a read-only scope; outside one, kept is null and every test
    // runs.
    if (kept && kept[idx]) return g;
    if (!ZEXobject_in_use(g)) return nullptr;
    // The tests go from cheap to costly: Ethernet mode needs no interface, ip_iface_held may
    // settle the matter, and the list of IP interfaces is searched only when it does not. The
    // tunnel is refused only when both ways fail to find the interface.
    if (needs_ip_iface(g) && !gre::ip_iface_held(&r->ip_interfaces.ifaces, static_cast<uint32_t>(idx), d) &&
        ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d) < 0)
        return nullptr;
    // Set after every test has passed, so a refusal leaves the byte at 0 and the next call tests
    // again.
    if (kept) kept[idx] = 1;
    return g;
}

// Purely a hint, to be called some time before the address fields are read, so that the memory is
// on its way. It changes no data, and a null record is ignored.
extern "C" void ZEXconfig_tunnels_gre_ask_address_fields(const void *gre) {
    const auto *g = static_cast<const G *>(gre);
    if (!g) return;
    zex::prefetch(&g->hdr);
    zex::prefetch(&g->enable);
    zex::prefetch(&g->mode);
    zex::prefetch(&g->local_address);
    // An address may straddle two cache lines, and one prefetch asks for a single line. Asking for
    // the last byte as well covers the second.
    zex::prefetch(reinterpret_cast<const char *>(&g->local_address) + sizeof g->local_address - 1);
    zex::prefetch(&g->bridge_group);
}

extern "C" {

ZEX_REFLECTION_INIT(tunnels_gres, kListDecl)
ZEX_REFLECTION_INIT(tunnels_gre, kDecl)

int ZEXconfig_tunnels_gre_mode_parse(const char *text, uint32_t *value) { return zex::enums::parse(kMode, text, value); }
const char *ZEXconfig_tunnels_gre_mode_stringize(uint32_t value) { return zex::enums::stringize(kMode, __func__, value); }

int ZEXconfig_tunnels_gre_bswap(void *o, int order) {
    // Only the index is turned, and only when the order asked for is not big-endian. Index 1
    // (0x00000001) becomes 0x01000000, and a second call turns it back, so the callback has to run
    // once per conversion.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) set_index(o, __builtin_bswap32(index_of(o)));
    return 0;
}

void ZEXconfig_init_tunnels_gre(void *o, void *parent) {
    // The head comes first: if it can't be set up, nothing below is written. Deleting a tunnel
    // passes this same function to remove_and_reinit, so a field left out here could keep its old
    // value in a slot used again.
    if (!init_head(o, parent, ZEXconfig_type__tunnels_gre, ZEXconfig_tunnels_gre_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<G *>(o);
    g->enable = g->snmp_init_trap = 0;
    g->description[0] = 0;
    g->mode = ZEXCONFIG_TUNNELS_GRE_MODE_IP;
    g->multipoint = 0;
    g->local_interface = ZEXconfig_iface_desc_none;
    network_ip_address_init(&g->local_address);
    network_ip_address_init(&g->remote_address);
    // A zero in the first byte makes a text field empty; the bytes after it are not cleared by
    // this, so such fields have to be read up to the terminator.
    g->management_ip[0] = g->data_ip[0] = g->local_address_xauth[0] = 0;
    network_ip_address_init(&g->keepalive_dst_address);
    g->local_csum = g->remote_csum = 0;
    g->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    g->history_statistic = 0;
    g->key = 0;
    g->ttl = g->dscp = 0xFFFFFFFFu;
    g->mtu = ZEXCONFIG_MTU_STANDARD;
    g->security_zone[0] = g->vrf_instance[0] = g->tunnel_source[0] = 0;
    g->firewall_disable = g->netflow_enable = g->sflow_enable = 0;
    g->netflow_direction = kNetflowBoth;
    g->bridge_group = 0xFFFFFFFFu;
    g->keepalive_timeout = kKeepaliveTimeout;
    g->keepalive_ipsec_timeout = kKeepaliveIpsecTimeout;
    g->keepalive_retries = kKeepaliveRetries;
    g->keepalive_link_timeout = kKeepaliveLinkTimeout;
    g->keepalive_enable = g->pmtu_disc_disable = g->ignore_df = 0;
    // Every child is given g as its parent, which is why the children follow once the record's own
    // head is in place.
    ZEXconfig_init_interfaces_wan(g->wan, g);
    ZEXconfig_init_interfaces_ipv6_wan(g->ipv6_wan, g);
    ZEXconfig_init_interfaces_qos(g->qos, g);
    ZEXconfig_init_interfaces_descs(&g->depend_ifaces, g);
    ZEXconfig_init_nhrp(&g->nhrp, g);
    ZEXconfig_init_interfaces_stp(&g->stp, g);
}

void ZEXconfig_init_tunnels_gres(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_gres, ZEXconfig_tunnels_gres_reflection_init, __func__,
                          __LINE__))
        return;
    // Slots are inline, so all of them are initialised at once, with the list as their parent,
    // whether a tunnel will use them or not.
    for (auto &e : static_cast<GL *>(o)->element) ZEXconfig_init_tunnels_gre(&e, o);
}

const char *ZEXconfig_tunnels_gre_name_get(const void *o) {
    // Static so that the returned name outlives the call. The buffer is shared by all calls, so a
    // caller that needs two names at once has to copy the first.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return name_get(kGre, o, buf, __func__);
}

int ZEXconfig_tunnels_gre_name_set(void *o, const char *name) { return name_set(kGre, o, name, __func__); }

int ZEXconfig_tunnels_gres_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return alloc(kGre, list, name, __func__);
}

int ZEXconfig_tunnels_gres_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    int slot = -1;
    const int idx = create(kGre, list, name, root, err, "wrong interface format: '%s'", zex::err::write, __func__, &slot);
    // Runs only after a successful creation, when the index is valid. It passes on the slot that
    // create reported, so that the interface index consulted by ZEXconfig_tunnels_gre_by_desc
    // learns of the new tunnel; a failed creation leaves that index alone.
    if (idx >= 0)
        gre::ip_iface_made(&static_cast<ZEXconfig_root_t *>(root)->ip_interfaces.ifaces, static_cast<uint32_t>(idx), slot);
    return idx;
}

int ZEXconfig_tunnels_gres_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    // Kept apart from the result: during a load a tunnel is searched for before it exists, so idx
    // may be negative although the name is valid. The prefetch needs the named index; if none is
    // reported, -1 makes it do nothing.
    int named = -1;
    const int idx = search(kGre, list, name, root, needs_ip_iface, __func__, &named);
    ask_next_slot(list, named);
    return idx;
}

int ZEXconfig_tunnels_gres_search_gre_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    return search_by_desc(kGre, list, desc);
}

int ZEXconfig_tunnels_gres_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                     uint32_t *curr) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_gres_names_get";
    // Any other selector, or none, lists the tunnels alone. Only "gre_and_sub" goes on to the loop
    // below, and only there is root required, since the subinterfaces are looked up in it.
    if (!selector || strcmp(selector, "gre_and_sub") != 0) return names_get(kGre, list, false, buff, size, curr, kFn);
    if (!zex::given(kFn, __LINE__,
                    {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}, {root, "root"}}))
        return -1;
    // Each tunnel is followed directly by its subinterfaces. Names are numbers counted from 1, so
    // index 0 is listed as 1, and free slots are skipped. The first failure ends the listing with
    // -1, without taking back what was added before it.
    for (const G &g : static_cast<GL *>(list)->element) {
        if (g.idx == kNoIdx) continue;
        if (add_number(static_cast<long long>(g.idx) + 1, buff, size, curr, kFn) != 0) return -1;
        ZEXconfig_iface_desc_t d;
        if (!desc_of(&g, d, kFn)) return -1;
        if (add_sub_names(root, d, buff, size, curr, kFn) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_tunnels_gre_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_gre_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *g = static_cast<G *>(o);
    // The type is checked before anything else is read, so an object of another kind is turned
    // away untouched.
    if (g->hdr.type != ZEXconfig_type__tunnels_gre) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_gre_to_desc(g->idx, &d) != 0) {
        log_err("<%s> ZEXconfig_tunnel_gre_to_desc failed", kFn);
        return zex::err::write(err, "internal error"), -1;
    }
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const int n = number(g);
    // Writes the reason and yields -1 through the comma operator, so each test can return in one
    // line. For the tunnel in slot 6 the text reads "tunnel gre 7 is used in ARP entry(ies)".
    auto refuse = [&](const char *what) { return zex::err::write_at_end(err, "tunnel gre %d is %s", n, what), -1; };
    if (ZEXconfig_routing_static_route_search_by_iface_desc(&r->routing.static_routes, &d) >= 0)
        return refuse("used in static route(s)");
    if (arp_entry_on(root, d)) return refuse("used in ARP entry(ies)");
    if (nd_entry_on(root, d)) return refuse("used in ND entry(ies)");
    // Deleting the tunnel also switches off its IPv6 WAN, so that node's own check is asked
    // whether the value 0 would be accepted. If it is already off there is nothing to ask. The
    // check receives err itself, so no text is added here.
    if (ZEXconfig_interfaces_wan_of(g->ipv6_wan)->enable) {
        const uint8_t off = 0;
        if (ZEXconfig_check_interfaces_ipv6_wan_enable(root,
                                           static_cast<void *>(g->ipv6_wan), static_cast<const void *>(&off),
                                           static_cast<uint32_t>(sizeof off), err) != 0)
            return -1;
    }
    if (reset_refusals(root, d, "tunnel gre %d", " is ", n, zex::err::write_at_end, err) != 0) return -1;
    // Three outcomes: negative when the search failed, positive when subinterfaces exist, zero
    // when there are none. Failure has to be tested first, since a negative number would also
    // count as true in the second test.
    const int subs = sub_of(root, d, ZEXconfig_iface_desc_is_gre_sub, "<%s> Get parent desc failed", kFn);
    if (subs < 0) return -1;
    if (subs) return zex::err::write_at_end(err, "check 'gre': cannot delete 'gre %d' - some subinterfaces still exist", n), -1;
    // Reached only when no test above has refused, so a refused deletion never gets as far as
    // resetting the record. The descriptor was taken from the index at the start, before the reset
    // can touch it.
    return remove_and_reinit(g, root, d, err, ZEXconfig_init_tunnels_gre, kFn);
}

}  // extern "C"
