// The IS-IS settings of every IP interface ("isis"): the instance the
// interface joins, its circuit type, point-to-point and BFD settings, and
// its two levels with their timers, metric, priority and hello
// authentication; the check that the IP interface checks run, which holds
// the interface to its instance, its addresses and the circuits one process
// may have.
#include <array>
#include <cstdio>
#include <map>

#include "hash_index.hpp"
#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "core/index_scope.hpp"
#include "zexconfig/ip.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Iface = ZEXconfig_ip_iface_t;
using Node = ZEXconfig_ip_iface_isis_t;
using Lvl = ZEXconfig_ip_iface_isis_lvl_t;
using Lvls = ZEXconfig_ip_iface_isis_lvls_t;
// ZEXconfig_ip_iface_isis_of casts the interface's isis record to Node, so a size difference would
// let writes through the node run into the fields beside it.
static_assert(sizeof(Node) == sizeof(ZEXconfig_ip_iface_isis_rec_t), "the node fills its place in the interface");

constexpr uint32_t kLevel1 = ZEXconfig_routing_isis_level_1, kLevel2 = ZEXconfig_routing_isis_level_2,
                   kLevel12 = ZEXconfig_routing_isis_level_1_2;
constexpr uint32_t kAuthNone = 1, kAuthMd5 = 2, kAuthCleartext = 3;
constexpr int kCircuitsMax = ZEXCONFIG_IP_IFACE_ISIS_CIRCUITS_MAX;
// Also the length of the per-unit count arrays, whose index is the unit number, so valid indexes
// run from 0 to 4.
constexpr uint32_t kUnits = 5;  // unit 0 (every unit) and the cluster units 1 to 4

constexpr zex::enums::Entry kModes[] = {{1, "two-way-three-way"}, {2, "three-way-only"}, {3, "two-way-only"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_ip_iface_isis_p2p_adjacency_mode_parse",
                                 "%%%s-%s-%s: <%s> unknown adjacency mode: '%s'", nullptr, "invalid"};

// ---- The interfaces of each process, kept while a validation runs ---------------------

struct Process {
    // Points into the configuration tree without owning anything, so the list is good only while
    // that tree stays unchanged.
    std::vector<const Iface *> ifaces;
    // Set at the first request for circuit counts; resolving the VRF of each interface is put off
    // until some caller needs the counts.
    bool counted = false;
    // Stays set until the index is rebuilt, so one unreadable VRF makes every later count request
    // for this process fail as well.
    bool vrf_failed = false;
    std::map<std::string, std::array<int, kUnits>> circuits;  // by VRF
};
struct Kept {
    // The tree the index was built from. It is compared by address only, so a change made inside
    // the same tree would go unnoticed; reuse is therefore tied to the read-only scope.
    const void *root = nullptr;
    zex::HashIndex<uint32_t, Process> processes;
};
// Each thread has its own index, so building and reading it need no lock.
thread_local Kept t_kept;
void drop_kept() { t_kept = Kept{}; }

// Groups the enabled interfaces of the tree by process. With a read-only scope open, the index is
// built once per root and reused by later calls; with none open, each call rebuilds it, since the
// tree may have changed in between. A returned reference therefore describes the tree as it was at
// the latest build on this thread.
const Kept &kept(const void *root) {
    const bool keep = zex::core::read_only_scope_open();
    if (keep && t_kept.root == root) return t_kept;
    // Drops the index when the scope closes, so its interface pointers don't outlive the period in
    // which the tree can't change. Registering it again for another root does no harm, because
    // dropping an empty index changes nothing.
    if (keep) zex::core::index_scope_on_close(drop_kept);
    t_kept = Kept{root, {}};
    for (const Iface *ip : as_root(root)->ip_interfaces.ifaces.element) {
        if (!ZEXobject_in_use(ip)) continue;
        const Node *n = ZEXconfig_ip_iface_isis_of_const(ip);
        // Disabled interfaces are left out, so they neither count as circuits nor appear in
        // isis_ifaces. An interface is filed under its instance number alone; the VRF is separated
        // later, in circuits.
        if (n->enable) t_kept.processes[n->instance].ifaces.push_back(ip);
    }
    return t_kept;
}

// The circuits of a process in one VRF, by unit; null when the VRF of one of
// its interfaces cannot be read (logged).
const std::array<int, kUnits> *circuits(const void *root, uint32_t process, const char *vrf, const char *fn) {
    // Called for its effect on t_kept. The entry is then reached directly because the counts are
    // filled in on demand, which the const reference returned by kept doesn't allow.
    kept(root);
    // A process without interfaces gets an empty entry here, which ends up as all-zero counts
    // below.
    Process &p = t_kept.processes[process];
    if (!p.counted) {
        // Set before the loop, so a failed pass is not repeated; vrf_failed carries its outcome to
        // later calls.
        p.counted = true;
        for (const Iface *ip : p.ifaces) {
            char v[ZEXCONFIG_VRF_NAME_SIZE];
            if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, v, sizeof v) != 0) {
                p.vrf_failed = true;
                break;
            }
            // All spellings of the default VRF share one key, and the lookup below folds them the
            // same way. If the two differed, circuits of the default VRF would be missed.
            auto &c = p.circuits[lh_netns_is_default(v) ? std::string() : std::string(v)];
            // Units above 4 have no slot and are not counted. Unit 0 is kept apart here, and
            // circuits_rule adds it to each cluster unit.
            if (ip->desc.unit < kUnits) ++c[ip->desc.unit];
        }
    }
    if (p.vrf_failed) return log_dbg(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed"), nullptr;
    // Static because its address is returned; callers can then treat a VRF without circuits like
    // any other, and null is left to mean failure.
    static const std::array<int, kUnits> kNone{};
    const auto it = p.circuits.find(lh_netns_is_default(vrf) ? std::string() : std::string(vrf));
    return it == p.circuits.end() ? &kNone : &it->second;
}

// ---- Names and owners ------------------------------------------------------------------

const Iface *owner(const void *node) {
    const auto *parent = static_cast<const Iface *>(static_cast<const ZEXobject_header_t *>(node)->parent);
    return parent && parent->hdr.type == ZEXconfig_type__ip_iface ? parent : nullptr;
}
// Climbs two steps, from the level to its list and from the list to the node, checking the type at
// each. A level outside an interface gives null, which iface_name turns into an empty name.
const Node *node_of_lvl(const void *lvl) {
    const auto *list = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(lvl)->parent);
    if (!list || list->type != ZEXconfig_type__ip_iface_isis_lvls) return nullptr;
    const auto *n = static_cast<const Node *>(list->parent);
    return n && n->hdr.type == ZEXconfig_type__ip_iface_isis ? n : nullptr;
}

// The interface name of a node's IP interface, "" when it cannot be made
// (logged).
std::string iface_name(const Node *node, const char *fn) {
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    const Iface *ip = node ? owner(node) : nullptr;
    if (!ip || ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
        return log_err(fn, "ZEXconfig_iface_stringize_desc failed"), std::string();
    return name;
}

bool iface_vrf(void *root, const Node *node, char (&vrf)[ZEXCONFIG_VRF_NAME_SIZE], const char *fn) {
    const Iface *ip = owner(node);
    if (!ip || ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0)
        return log_dbg(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed"), false;
    return true;
}

bool key_set(const ZEXconfig_password_t &key) { return ZEXconfig_password_is_valid(&key) != 0; }
// Both kAuthNone and a value of 0 count as no algorithm, as does any number other than the two
// listed.
bool algorithm_set(uint32_t a) { return a == kAuthMd5 || a == kAuthCleartext; }

// ---- The steps of the interface check -----------------------------------------------------

int enable_rule(void *root, const Node &n, const std::string &name, ZEXobject_error_description *err) {
    (void)root;
    if (n.instance == 0) return zex::err::write(err, "check IP interface %s: configure 'isis instance' first", name.c_str()), -1;
    const Iface *ip = owner(&n);
    if (ip && ZEXconfig_iface_desc_is_tunnel(&ip->desc) && !n.network_p2p)
        return zex::err::write(err, "check IP interface %s: configure 'isis network point-to-point' first", name.c_str()), -1;
    return 0;
}

// For each address family with BFD switched on, requires the interface to have an address of that
// family. With both flags set, IPv4 is examined first and a missing IPv4 address ends the check
// before IPv6 is looked at.
int bfd_rule(ZEXconfig_root_t *root, const Node &n, const std::string &name, ZEXobject_error_description *err, const char *fn) {
    const Iface *own = owner(&n);
    for (const auto &[on, ver, word] : {std::tuple{n.bfd != 0, kV4, "IPv4"}, std::tuple{n.ipv6_bfd != 0, kV6, "IPv6"}}) {
        if (!on) continue;
        // Looks the interface up again by its descriptor in the root being checked, so the
        // addresses examined are those of that root.
        const Iface *ip = own ? ZEXconfig_ip_iface_get_by_desc(root, &own->desc) : nullptr;
        if (!ip) return log_err(fn, "ZEXconfig_ip_iface_get_by_desc failed");
        ZEXobject_units_set missing = 0;
        // An interface that is not in use counts as having no address. The three outcomes stay
        // apart: -1 is a lookup failure and is logged, 1 passes, and anything else is reported to
        // the user.
        const int has = ZEXobject_in_use(ip) ? ZEXconfig_static_addrs_any_addr_exist(ZEXconfig_get_active_units_set(root), ip, ver, &missing) : 0;
        if (has == -1) return log_err(fn, "ZEXconfig_static_addrs_any_addr_exist failed");
        if (has != 1) return zex::err::append(err, "check IP interface %s: does not have %s address for BFD ISIS", name.c_str(), word), -1;
    }
    return 0;
}

// Holds the process to kCircuitsMax circuits in the interface's VRF on every unit. The counts come
// from the tree itself, so an enabled interface in use there is already included, and a total
// equal to the limit passes.
int circuits_rule(ZEXconfig_root_t *root, const Node &n, const std::string &name, ZEXobject_error_description *err, const char *fn) {
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];
    if (!iface_vrf(root, &n, vrf, fn)) return -1;
    const std::array<int, kUnits> *c = circuits(root, n.instance, vrf, fn);
    if (!c) return -1;
    const char *text = "check IP interface %s: Maximum number of ISIS circuit per process: %d, delete some first";
    // When the circuits of unit 0 alone exceed the limit, every unit is over it, so the error
    // names no unit.
    if ((*c)[0] > kCircuitsMax) return zex::err::append(err, text, name.c_str(), kCircuitsMax), -1;
    for (uint32_t u = 1; u < kUnits; ++u) {
        // Circuits of unit 0 load each cluster unit too. With counts {3, 2, 0, 0, 0}, unit 1
        // carries 5 circuits and units 2 to 4 carry 3 each.
        if ((*c)[0] + (*c)[u] <= kCircuitsMax) continue;
        zex::err::append(err, text, name.c_str(), kCircuitsMax);
        // The set holds one bit per unit number: unit 2 gives 1 << 2, which is 4. Only the first
        // unit over the limit is reported.
        const ZEXobject_units_set units = static_cast<ZEXobject_units_set>(1u << u);
        ZEXobject_error_description_add_units(err, &units);
        return -1;
    }
    return 0;
}

// The circuit type against the instance's level type; the hello settings of
// both levels of a point-to-point circuit of both levels must agree.
int circuit_rule(const Node &n, const ZEXconfig_routing_isis_t &isis, const std::string &name, ZEXobject_error_description *err,
                 const char *fn) {
    // A circuit type of 0 means not configured, and the interface then takes the level type of its
    // instance. Case 0 is reached only when both are unset.
    const uint32_t type = n.circ_type ? n.circ_type : isis.is_type;
    const char *text = nullptr;
    switch (type) {
        case 0: return zex::err::write(err, "check IP interface %s: configure circuit-type first", name.c_str()), -1;
        case kLevel1:
        case kLevel2:
            // A single-level circuit fits an instance of the same level or of both levels. Level 1
            // in a Level 2 instance leaves the switch and is refused at the end.
            if (isis.is_type == kLevel12 || isis.is_type == type) return 0;
            break;
        case kLevel12:
            if (isis.is_type != kLevel12) break;
            // On a circuit that is not point-to-point, the two levels may have different hello
            // settings, so the comparison below is skipped.
            if (!n.network_p2p) return 0;
            {
                // Element 0 is Level 1 and element 1 is Level 2, the order that
                // ZEXconfig_init_ip_iface_isis_lvl sets up.
                const Lvl &l1 = n.lvls.element[0], &l2 = n.lvls.element[1];
                // Only the first difference is named. Hello intervals of 10 and 20 give 'isis
                // hello-interval', even when the multipliers or the authentication differ too.
                if (l1.hello_interval != l2.hello_interval) text = "'isis hello-interval'";
                else if (l1.hello_multiplier != l2.hello_multiplier) text = "'isis hello-multiplier'";
                else if (l1.hello_auth_algorithm != l2.hello_auth_algorithm ||
                         strncmp(l1.hello_key_chain, l2.hello_key_chain, sizeof l1.hello_key_chain) != 0 ||
                         ZEXconfig_password_cmp(&l1.hello_auth_key, &l2.hello_auth_key) != 0)
                    text = "'isis authentication'";
                if (!text) return 0;
                return zex::err::write(err,
                                       "check IP interface %s: configure separated %s for Level 1 and Level 2 on Point-to-Point "
                                       "Circuit not allowed",
                                       name.c_str(), text),
                       -1;
            }
        default:
            ZEX_LOG_DBG("<%s> invalid circuit type %d", fn, static_cast<int>(type));
            return zex::err::write(err, "check IP interface %s: internal error", name.c_str()), -1;
    }
    // Reached only with a configured circuit type: an inherited one equals the instance's type and
    // has returned earlier. That is why n.circ_type can be printed here in place of type.
    return zex::err::write(err, "check IP interface %s: configure %s Circuit in %s Area not allowed", name.c_str(),
                           ZEXconfig_routing_common_isis_level_stringize_long(n.circ_type),
                           ZEXconfig_routing_common_isis_level_stringize_long(isis.is_type)),
           -1;
}

int circ_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_isis_circ_type_parse(t, v); }
int mode_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_isis_p2p_adjacency_mode_parse(t, v); }
int hello_auth_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_parse(t, v); }

// Ties each configuration name to its field in a level. The key and the key chain carry checks
// that refuse one while the other is set; the rule that a key needs an algorithm spans several
// fields and waits for ZEXconfig_check_ip_iface_isis_lvl.
constexpr zex::AttrDecl kLvlAttrs[] = {
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, hello_interval), "hello-interval"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, hello_multiplier), "hello-multiplier"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, lsp_interval), "lsp-interval"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, lsp_p2p_interval), "lsp-p2p-interval"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, csnp_interval), "csnp-interval"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, psnp_interval), "psnp-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Lvl, metric), "metric"),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Lvl, priority), "priority"),
    zex::enumeration(ZEX_FIELD(Lvl, hello_auth_algorithm), "hello-auth-algorithm",
                     ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_stringize, hello_auth_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Lvl, hello_auth_key), "hello-auth-key")
        .with_check(ZEXconfig_check_ip_iface_isis_lvl_hello_auth_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Lvl, hello_key_chain), "hello-key-chain")
        .with_check(ZEXconfig_check_ip_iface_isis_lvl_hello_key_chain),
};
constexpr zex::NodeDecl kLvlDecl = zex::leaf("ip_iface_isis_lvl_ref_init", kLvlAttrs);
// Adapts the search function to the callback signature. The error description is dropped, so an
// unknown level name fails without a text on this path; the alloc adapter does the same.
int lvls_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_ip_iface_isis_lvls_search(l, n, r); }
int lvls_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_ip_iface_isis_lvls_alloc(l, n, r); }
// The levels form a list of fixed length stored inside the node. Search, create and alloc all
// resolve the name to an index with the same parser, so creating a level means finding its place.
constexpr zex::NodeDecl kLvlsDecl = zex::list(
    "ip_iface_isis_lvls_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_ISIS_LVLS_CNT,
    zex::ElementDecl{sizeof(Lvl), ZEXconfig_ip_iface_isis_lvl_reflection_init, ZEXconfig_ip_iface_isis_lvl_name_get,
                     ZEXconfig_ip_iface_isis_lvl_name_set, nullptr},
    zex::Callbacks{.search = lvls_search_cb, .create = ZEXconfig_ip_iface_isis_lvls_create, .alloc = lvls_alloc_cb});

// Only enable and instance are checked on their own here. Rules that combine several fields, such
// as circuit type against instance or BFD against addresses, run in ZEXconfig_check_ip_iface_isis.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node, enable), "enable").with_check(ZEXconfig_check_ip_iface_isis_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Node, instance), "instance").dflt(0).with_check(ZEXconfig_check_ip_iface_isis_instance),
    zex::enumeration(ZEX_FIELD(Node, circ_type), "circ-type", ZEXconfig_ip_iface_isis_circ_type_stringize, circ_parse).dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node, network_p2p), "network-p2p"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node, hello_padding), "hello-padding"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node, bfd), "bfd"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node, ipv6_bfd), "ipv6-bfd"),
    zex::enumeration(ZEX_FIELD(Node, p2p_adjacency_mode), "p2p-adjacency-mode", ZEXconfig_ip_iface_isis_p2p_adjacency_mode_stringize,
                     mode_parse)
        .dflt(0),
};
constexpr zex::ChildDecl kChildren[] = {zex::child(ZEX_FIELD(Node, lvls), "lvls", ZEXconfig_ip_iface_isis_lvls_reflection_init)};
constexpr zex::NodeDecl kDecl = zex::map("ip_iface_isis_ref_init", kAttrs, kChildren);

}  // namespace

// Gives the enabled interfaces of a process across all VRFs, or an empty list for an unknown
// process. The list belongs to this thread's index: outside a read-only scope the next call
// rebuilds it, so a caller must be done with the reference by then.
const std::vector<const ZEXconfig_ip_iface_t *> &zex::igp::isis_ifaces(const void *root, uint32_t process) {
    static const std::vector<const ZEXconfig_ip_iface_t *> kNone;
    const Kept &k = kept(root);
    const auto it = k.processes.find(process);
    return it == k.processes.end() ? kNone : it->second.ifaces;
}

extern "C" {

ZEX_REFLECTION_INIT(ip_iface_isis, kDecl)
ZEX_REFLECTION_INIT(ip_iface_isis_lvls, kLvlsDecl)
ZEX_REFLECTION_INIT(ip_iface_isis_lvl, kLvlDecl)

ZEXconfig_ip_iface_isis_t *ZEXconfig_ip_iface_isis_of(void *ip_iface) {
    return ip_iface ? reinterpret_cast<Node *>(&static_cast<Iface *>(ip_iface)->isis) : nullptr;
}
// The cast only lets the const form share the lookup above; nothing is written, and the result is
// const again.
const ZEXconfig_ip_iface_isis_t *ZEXconfig_ip_iface_isis_of_const(const void *ip_iface) {
    return ZEXconfig_ip_iface_isis_of(const_cast<void *>(ip_iface));
}

// Sets the defaults: disabled, no instance, circuit type taken from the instance, hello padding
// on, and adjacency mode 1, two-way-three-way. If the header can't be set up, the fields stay
// untouched.
void ZEXconfig_init_ip_iface_isis(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_isis, ZEXconfig_ip_iface_isis_reflection_init, __func__, __LINE__))
        return;
    auto *n = static_cast<Node *>(o);
    n->enable = 0;
    n->instance = 0;
    n->circ_type = 0;
    n->network_p2p = 0;
    n->hello_padding = 1;
    n->bfd = n->ipv6_bfd = 0;
    n->p2p_adjacency_mode = 1;
    // Passes the node as parent of the list; node_of_lvl relies on this link to get from a level
    // back to its interface.
    ZEXconfig_init_ip_iface_isis_lvls(&n->lvls, n);
}
void ZEXconfig_init_ip_iface_isis_lvls(void *o, void *parent) {
    init_inline_list<Lvls>(o, parent, ZEXconfig_type__ip_iface_isis_lvls, ZEXconfig_ip_iface_isis_lvls_reflection_init,
                           ZEXconfig_init_ip_iface_isis_lvl, __func__, __LINE__);
}
void ZEXconfig_init_ip_iface_isis_lvl(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_isis_lvl, ZEXconfig_ip_iface_isis_lvl_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<Lvl *>(o);
    const auto *list = static_cast<const Lvls *>(parent);
    // The level number comes from the position in the list: the second element is Level 2. The
    // first one, and a level initialised outside such a list, becomes Level 1.
    l->level = list && list->hdr.type == ZEXconfig_type__ip_iface_isis_lvls && l == &list->element[1] ? kLevel2 : kLevel1;
    l->hello_interval = 10;
    l->hello_multiplier = 3;
    l->lsp_interval = 100;
    l->lsp_p2p_interval = 5;
    l->csnp_interval = 10;
    l->psnp_interval = 2;
    l->metric = 10;
    l->priority = 64;
    // Starts with no authentication, no key and no key chain, a combination that the level check
    // accepts.
    l->hello_auth_algorithm = kAuthNone;
    ZEXconfig_init_password(&l->hello_auth_key);
    memset(l->hello_key_chain, 0, sizeof l->hello_key_chain);
}

int ZEXconfig_ip_iface_isis_lvls_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, nullptr);
}
// Unlike search and alloc, passes the error description on, so the parser can explain a bad level
// name.
int ZEXconfig_ip_iface_isis_lvls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, err);
}
int ZEXconfig_ip_iface_isis_lvls_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, nullptr);
}
// The text sits in one static buffer that the next call overwrites, so a caller that needs two
// names must copy the first.
const char *ZEXconfig_ip_iface_isis_lvl_name_get(const void *lvl) {
    static char name[4];
    if (!given(__func__, __LINE__, {{lvl, "o"}})) return nullptr;
    return ZEXconfig_routing_common_isis_lvl_obj_name_stringize(static_cast<const Lvl *>(lvl)->level, name, sizeof name);
}
// Parses before writing, so an unknown name returns -1 and leaves the level as it was.
int ZEXconfig_ip_iface_isis_lvl_name_set(void *lvl, const char *name) {
    if (!given(__func__, __LINE__, {{lvl, "o"}, {name, "name"}})) return -1;
    const int level = ZEXconfig_routing_common_isis_lvl_obj_name_parse(name);
    if (level < 0) return -1;
    static_cast<Lvl *>(lvl)->level = static_cast<uint32_t>(level);
    return 0;
}
int ZEXconfig_ip_iface_isis_lvl_default(void *lvl, void *root, ZEXobject_error_description *err) {
    return zex::core::reset_node(lvl, root, err, ZEXconfig_type__ip_iface_isis_lvl, ZEXconfig_init_ip_iface_isis_lvl, __func__);
}

int ZEXconfig_ip_iface_isis_circ_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_isis_level_parse(text, value);
}
const char *ZEXconfig_ip_iface_isis_circ_type_stringize(uint32_t value) { return ZEXconfig_routing_common_isis_level_stringize(value); }
int ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_stringize(value);
}
int ZEXconfig_ip_iface_isis_p2p_adjacency_mode_parse(const char *text, uint32_t *value) { return zex::enums::parse(kMode, text, value); }
const char *ZEXconfig_ip_iface_isis_p2p_adjacency_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kMode, __func__, value);
}

// Checks a new enable value against the node as it stands, so the instance and, for a tunnel, the
// point-to-point setting must already be there.
int ZEXconfig_check_ip_iface_isis_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is written out because __func__ inside a lambda names the lambda's
        // call operator. A guard result of zero or less ends the check with that result.
        const int go = value_guard("ZEXconfig_check_ip_iface_isis_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        if (size != 1) return ZEXlog_is_ne("ZEXconfig_check_ip_iface_isis_enable", __LINE__, "size", size, 1), -1;
        // Switching off is accepted whatever the other settings are.
        if (!*static_cast<const uint8_t *>(value)) return 0;
        const std::string name = iface_name(static_cast<const Node *>(o), "ZEXconfig_check_ip_iface_isis_enable");
        if (name.empty()) return -1;
        return enable_rule(root, *static_cast<const Node *>(o), name, err);
    });
}

// The instance must exist in the VRF of the interface, so the same process number in another VRF
// doesn't satisfy the check.
int ZEXconfig_check_ip_iface_isis_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_isis_instance", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const uint32_t process = zex::core::u32_of(value);
        // Out-of-range numbers, 0 included, fail here without a text. In the full check,
        // enable_rule has already reported an instance of 0.
        if (process == 0 || process > kProcessMax) return -1;
        const auto *n = static_cast<const Node *>(o);
        const std::string name = iface_name(n, "ZEXconfig_check_ip_iface_isis_instance");
        if (name.empty()) return -1;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (!iface_vrf(root, n, vrf, "ZEXconfig_check_ip_iface_isis_instance")) return -1;
        if (ZEXconfig_routing_isises_search_isis(ZEXconfig_routing_isises_of_const(root), process, vrf) >= 0) return 0;
        if (lh_netns_is_default(vrf))
            return zex::err::write(err, "check IP interface %s: ISIS '%d' not exist", name.c_str(), static_cast<int>(process)), -1;
        return zex::err::write(err, "check IP interface %s: ISIS '%d' not exist in the VRF '%s'", name.c_str(), static_cast<int>(process), vrf),
               -1;
    });
}

int ZEXconfig_check_ip_iface_isis_lvl_hello_auth_key(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_isis_lvl_hello_auth_key", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string name = iface_name(node_of_lvl(o), "ZEXconfig_check_ip_iface_isis_lvl_hello_auth_key");
        if (name.empty()) return -1;
        // Key and key chain exclude each other. To move from a chain to a key, the chain has to be
        // unset first; the key chain check mirrors this.
        if (!static_cast<const Lvl *>(o)->hello_key_chain[0]) return 0;
        return zex::err::write(err, "check IP interface %s: unset isis authentication key-chain first", name.c_str()), -1;
    });
}

int ZEXconfig_check_ip_iface_isis_lvl_hello_key_chain(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_isis_lvl_hello_key_chain", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string name = iface_name(node_of_lvl(o), "ZEXconfig_check_ip_iface_isis_lvl_hello_key_chain");
        if (name.empty()) return -1;
        if (key_set(static_cast<const Lvl *>(o)->hello_auth_key))
            return zex::err::write(err, "check IP interface %s: unset isis authentication key-string first", name.c_str()), -1;
        // The value comes with a size, so its length is bounded by that size and it is copied to
        // get a terminated name.
        const std::string chain(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
        return ZEXconfig_routing_common_check_isis_key_chain(root, chain.c_str(), err);
    });
}

// Runs all rules for one interface on the candidate configuration and stops at the first failure.
// The order matters: the enable check ensures a nonzero instance, the instance check that it
// exists in the VRF, and only then are its circuits counted and its level type compared. The
// levels come last.
int ZEXconfig_check_ip_iface_isis(ZEXconfigs *cfgs, void *isis, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_ip_iface_isis", __LINE__, {{cfgs, "cfgs"}, {isis, "o"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        auto *n = static_cast<Node *>(isis);
        // A disabled node passes unchecked, so incomplete settings may stay on it until it is
        // enabled.
        if (!n->enable) return 0;
        const std::string name = iface_name(n, "ZEXconfig_check_ip_iface_isis");
        if (name.empty()) return -1;
        if (ZEXconfig_check_ip_iface_isis_enable(root, n, &n->enable, sizeof n->enable, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_isis", "ZEXconfig_check_ip_iface_isis_enable failed");
        if (bfd_rule(root, *n, name, err, "ZEXconfig_check_ip_iface_isis") != 0) return -1;
        if (ZEXconfig_check_ip_iface_isis_instance(root, n, &n->instance, sizeof n->instance, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_isis", "ZEXconfig_check_ip_iface_isis_instance failed");
        if (circuits_rule(root, *n, name, err, "ZEXconfig_check_ip_iface_isis") != 0) return -1;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (!iface_vrf(root, n, vrf, "ZEXconfig_check_ip_iface_isis")) return -1;
        const ZEXconfig_routing_isises_t *list = ZEXconfig_routing_isises_of_const(root);
        // Searches again because the instance check reports only whether the instance exists,
        // while circuit_rule needs the instance itself for its level type.
        const int idx = ZEXconfig_routing_isises_search_isis(list, n->instance, vrf);
        if (idx < 0) return log_dbg("ZEXconfig_check_ip_iface_isis", "ZEXconfig_routing_isises_search_isis failed");
        if (circuit_rule(*n, list->element[idx], name, err, "ZEXconfig_check_ip_iface_isis") != 0) return -1;
        return ZEXconfig_check_ip_iface_isis_lvls(cfgs, &n->lvls, err);
    });
}

int ZEXconfig_check_ip_iface_isis_lvls(ZEXconfigs *cfgs, void *lvls, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {lvls, "o"}, {err, "err"}})) return -1;
    for (Lvl &l : static_cast<Lvls *>(lvls)->element)
        if (ZEXconfig_check_ip_iface_isis_lvl(cfgs, &l, err) != 0) return log_dbg(__func__, "ZEXconfig_check_ip_iface_isis_lvl failed");
    return 0;
}

// Accepts a level with no authentication at all, or an algorithm together with either a key chain
// or a key. A key without an algorithm and an algorithm without a key are both refused.
int ZEXconfig_check_ip_iface_isis_lvl(ZEXconfigs *cfgs, void *lvl, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_ip_iface_isis_lvl", __LINE__, {{cfgs, "cfgs"}, {lvl, "o"}, {err, "err"}})) return -1;
        const auto *l = static_cast<const Lvl *>(lvl);
        const std::string name = iface_name(node_of_lvl(l), "ZEXconfig_check_ip_iface_isis_lvl");
        if (name.empty()) return -1;
        const char *algorithm = "check IP interface %s: configure isis authentication algorithm first";
        // With a key chain set, the result is decided in this branch, and the key is not looked
        // at. Otherwise an algorithm used with a chain would be refused below for lack of a key.
        if (l->hello_key_chain[0]) {
            if (!algorithm_set(l->hello_auth_algorithm)) return zex::err::write(err, algorithm, name.c_str()), -1;
            return ZEXconfig_routing_common_check_isis_key_chain(&cfgs->candidate, field(l->hello_key_chain).c_str(), err);
        }
        if (key_set(l->hello_auth_key) && !algorithm_set(l->hello_auth_algorithm)) return zex::err::write(err, algorithm, name.c_str()), -1;
        if (algorithm_set(l->hello_auth_algorithm) && !key_set(l->hello_auth_key))
            return zex::err::write(err, "check IP interface %s: configure isis authentication key first", name.c_str()), -1;
        return 0;
    });
}

}  // extern "C"
