// The virtual addresses of a VRRP group: the primary address and up to
// seven secondary ones, and the check every new one passes against the
// addresses of its interface, of the other interfaces of its VRF and of
// their groups.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "core/addr_index.hpp"
#include "lh.h"
#include "vrrp_addresses.hpp"
#include "vrrp_internal.hpp"
#include "zexconfig/sla_wan.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::vrrp;

namespace {

using V = ZEXconfig_vrrp_virtual_ip_t;
using VL = ZEXconfig_vrrp_virtual_ips_t;
// The secondary addresses sit in a fixed array of this many slots. The slot numbers that search,
// alloc and create return run from 0 to kCnt - 1, and a slot counts as free while its in-use flag
// is clear.
constexpr uint32_t kCnt = ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT;
// An IPv6 address in full hexadecimal form takes 39 characters, "/128" four more and the
// terminator one, 44 in all, which fits.
constexpr size_t kPrefixText = 50;

constexpr zex::NodeDecl kDecl = zex::leaf("vrrp_virtual_ip_ref_init", {});
// An element is named by its own prefix text: the name getter prints the prefix and the name
// setter parses it back, so the prefix needs no field of its own in kDecl.
constexpr zex::NodeDecl kListDecl =
    zex::list("vrrp_virtual_ips_ref_init", ZEXobject_kind_list, kCnt,
              zex::ElementDecl{sizeof(V), ZEXconfig_vrrp_virtual_ip_reflection_init, ZEXconfig_vrrp_virtual_ip_name_get,
                               ZEXconfig_vrrp_virtual_ip_name_set, nullptr},
              zex::Callbacks{.names_get = ZEXconfig_vrrp_virtual_ips_names_get,
                             .search = ZEXconfig_vrrp_virtual_ips_search,
                             .create = ZEXconfig_vrrp_virtual_ips_create,
                             .alloc = ZEXconfig_vrrp_virtual_ips_alloc});

// The validity of a is tested first because a group without a primary address still carries an
// initialised, invalid prefix. The versions must agree before the subnets are compared. p itself
// is not tested, so callers pass a valid one.
bool meets(const network_ip_prefix_t &a, const network_ip_prefix_t &p) {
    return network_ip_prefix_is_valid(&a) && network_ip_version_eq(a.address.version, p.address.version) &&
           network_ip_subnets_are_intersecting(&a, &p);
}

// Whether a group holds a virtual address of p's version that meets p.
bool holds_meeting(const Group &g, const network_ip_prefix_t &p) {
    if (meets(g.primary_virtual_ip, p)) return true;
    // Free slots are passed over, whatever prefix they carry.
    for (const V &v : g.virtual_ips.element)
        if (ZEXobject_in_use(&v) && meets(v.prefix, p)) return true;
    return false;
}

// The interfaces of the walk that can refuse p, in the walk's order (unit by
// unit of U, slot order inside a unit): I0 itself, those with a static
// address meeting p (from the open address index) and those whose groups
// hold a virtual address meeting p. False when no index is open: the caller
// walks every interface.
bool narrowed(void *root, const Iface *i0, Units U, const network_ip_prefix_t &p, const std::vector<const Iface *> &holders,
              std::vector<const Iface *> *out) {
    // Candidates are gathered from three sources, without regard to order or repeats, then
    // filtered, sorted and made unique below.
    std::vector<const Iface *> found;
    // A lambda without captures converts to a plain function pointer, so the vector travels
    // through the untyped context argument.
    const auto take = [](void *into, const Iface *x) { static_cast<std::vector<const Iface *> *>(into)->push_back(x); };
    if (ZEXconfig_ip_ifaces_meeting(root, &p, take, &found) != 0) return false;
    // I0 is added by hand: its own groups must be checked even when neither its static nor its
    // virtual addresses meet p.
    found.push_back(i0);
    found.insert(found.end(), holders.begin(), holders.end());
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    std::vector<std::pair<uint64_t, const Iface *>> order;
    for (const Iface *x : found) {
        const uint32_t unit = x->desc.unit;
        // The unit is bounded before the shift, and bit n of U stands for unit n: with U = 6
        // (binary 110) interfaces of units 1 and 2 stay and one of unit 3 is dropped.
        if (!ZEXobject_in_use(x) || unit > ZEXOBJECT_MAX_UNITS || !(U & (1u << unit))) continue;
        const int slot = ZEXconfig_ip_iface_search_by_desc(ipi, &x->desc);
        if (slot < 0) continue;
        // The key puts the unit above the slot. As a slot is below ZEXCONFIG_IP_IFACES_CNT, slot 0
        // of unit 2 sorts after the last slot of unit 1. This order decides which conflict is
        // reported first, so it has to match the full walk.
        order.emplace_back(static_cast<uint64_t>(unit) * ZEXCONFIG_IP_IFACES_CNT + static_cast<uint32_t>(slot), x);
    }
    std::sort(order.begin(), order.end());
    // An interface can come from more than one source, for example through a static and a virtual
    // address that both meet p. Its pairs are then equal and adjacent after the sort, and one
    // visit remains.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const auto &o : order) out->push_back(o.second);
    return true;
}

// The state of one check of the candidate p for group G0 on interface I0. It refers to the
// caller's prefix and group, so it must not outlive the call. run() fills v0, U and holders before
// the first visit, because own_interface() and other() read them.
struct Central {
    void *root;
    const Iface *i0;
    const network_ip_prefix_t &p;
    bool primary;
    const Group &g0;
    ZEXobject_error_description *err;
    char v0[32];
    Units U;
    std::vector<const Iface *> holders;  // interfaces whose groups hold a virtual address meeting p

    // The groups of I0's interface (G0 included). 0 to go on, -1 refused.
    int own_interface() {
        // The callback returns true to go on to the next group and false to stop. A refusal sets
        // rc first, through the comma expression, so that the result survives the end of the walk.
        int rc = 0;
        for_each_group_on(list_of(root), U, i0->desc, [&](const Group &g, int32_t) {
            bool overlap = false;
            for (const V &v : g.virtual_ips.element) {
                if (!ZEXobject_in_use(&v)) continue;
                // An exact duplicate is refused in every group of the interface, G0 included,
                // while a mere overlap is refused only against a group with another id.
                if (network_ip_prefix_is_valid(&v.prefix) && network_ip_prefix_eq(&v.prefix, &p)) {
                    say(err, zex::err::write, g0, i0->desc, "address %s is already set as secondary in %sVRRP%d",
                        network_ip_stringize_prefix_static(&v.prefix), six(g), g.vrid);
                    return rc = -1, false;
                }
                if (g.vrid != g0.vrid && meets(v.prefix, p)) {
                    overlap = true;
                    break;
                }
            }
            // The primary is compared for equality before the overlap is reported, so an address
            // equal to it gets the more exact message.
            if (network_ip_prefix_is_valid(&g.primary_virtual_ip) && network_ip_prefix_eq(&g.primary_virtual_ip, &p)) {
                // Setting a group's primary address again to the value it has is no conflict. The
                // same address offered as a secondary one (primary false) falls through and is
                // refused.
                if (primary && g.vrid == g0.vrid) return true;
                say(err, zex::err::write, g0, i0->desc, "address %s is already set as primary in %sVRRP%d",
                    network_ip_stringize_prefix_static(&g.primary_virtual_ip), six(g), g.vrid);
                return rc = -1, false;
            }
            if (overlap || (g.vrid != g0.vrid && meets(g.primary_virtual_ip, p))) {
                char net[46];
                // If the subnet cannot be printed the address is still refused, with a log line in
                // place of the conflict message.
                if (!network_text(net)) return rc = -1, false;
                say(err, zex::err::append, g0, i0->desc, "address belonging to subnet %s/%d is is already present in %sVRRP %d",
                    net, static_cast<int>(p.prefix_len), six(g), g.vrid);
                return rc = -1, false;
            }
            return true;
        });
        return rc;
    }

    bool network_text(char (&out)[46]) {
        network_ip_address_t a;
        network_ip_address_init(&a);
        if (network_ip_prefix_subnet_get_address(&p, &a) != 0 || !network_ip_address_is_valid(&a)) {
            ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_get_address failed", "ZEXconfig_vrrp_virtual_ip_check");
            return false;
        }
        if (network_ip_stringize_address(&a, out, sizeof out) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address failed", "ZEXconfig_vrrp_virtual_ip_check");
            return false;
        }
        return true;
    }

    // Another interface I of the walk. 0 to go on, -1 refused.
    int other(const Iface *x) {
        static constexpr const char *kFn = "ZEXconfig_vrrp_virtual_ip_check";
        network_ip_prefix_t found;
        network_ip_prefix_init(&found);
        // n receives a unit number with a static match and picks the units attached to the error
        // below. hit stays null unless the match comes from a VRRP group, and this is how the code
        // below tells the two cases apart.
        int32_t n = -1;
        const Group *hit = nullptr;
        // Static addresses are asked first, so an interface that conflicts through both a static
        // and a virtual address is reported for the static one. The result is 1 for a match and -1
        // for a failure, which refuses p as well.
        int r = ZEXconfig_static_addrs_get_first_intersected_prefix(&U, x, &p, &found, &n);
        if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "is_prefix_intersected", -1, -1), -1;
        if (r != 1) {
            // Only an interface whose groups hold a meeting address can answer.
            if (std::find(holders.begin(), holders.end(), x) == holders.end()) return 0;
            r = ZEXconfig_vrrp_get_first_intersected_prefix(x, list_of(root), &p, &found, &hit);
            if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "is_prefix_intersected", -1, -1), -1;
            if (r != 1) return 0;
        }
        // An interface of another VRF never refuses: its VRF is read only
        // once it holds an address that would, which keeps the walk light.
        char v[32];
        // A VRF that cannot be read refuses p, since it is then unknown whether the two interfaces
        // share an address space.
        if (!vrf_of(root, x->desc, v, kFn, "failed")) return -1;
        // The same subnet may be used in different VRFs, so the walk goes on to the next
        // interface.
        if (!lh_netns_eq(v, v0)) return 0;
        char name[kIfaceText], net[46];
        if (!iface_text(x->desc, name, kFn) || !network_text(net)) return -1;
        say(err, zex::err::append, g0, i0->desc, "address belonging to subnet %s/%d is is already present", net,
            static_cast<int>(p.prefix_len));
        if (hit) zex::err::append(err, " in %sVRRP %d", six(*hit), hit->vrid);
        zex::err::append(err, " on %s%s", iface_word(x->desc), name);
        Units attach = 0;
        // Units are attached for a static match alone, and not when the interface description
        // already names a definite unit.
        if (!hit && !(ZEXconfig_iface_desc_is_unit_slot(&x->desc) && !ZEXconfig_iface_desc_unit_is_unspec(&x->desc))) {
            // Unit 0 stands for no single unit, so the active units of I0 are used. A number from
            // 1 to ZEXOBJECT_MAX_UNITS becomes its own bit: n = 2 gives 1 << 2 = 4. Anything else,
            // such as the initial -1, leaves the set empty.
            if (n == 0) {
                const Units *a = ZEXconfig_get_active_units_set_by_object(i0);
                attach = a ? *a : 0;
            } else if (n >= 1 && n <= ZEXOBJECT_MAX_UNITS) {
                attach = static_cast<Units>(1u << n);
            }
        }
        zex::err::add_units(err, attach);
        return -1;
    }

    int run() {
        static constexpr const char *kFn = "ZEXconfig_vrrp_virtual_ip_check";
        // Read before any visit, as other() compares the VRF of each conflicting interface with
        // v0.
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &i0->desc, v0, sizeof v0) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
            return -1;
        }
        // A reserved address is refused before the walk. The remaining address kinds are tested
        // after it, so an address that conflicts and is also, say, a broadcast address is reported
        // as a conflict.
        if (network_ip_prefix_is_reserved(&p)) {
            ZEX_LOG_ERR("<%s> Attempt to configure reserved ip on interface", kFn);
            say(err, zex::err::write, g0, i0->desc, "reserved address cannot be used as VRRP address");
            return -1;
        }
        const Units *u = ZEXconfig_get_object_units_set_static(i0);
        U = u ? *u : 0;
        // Must come before narrowed() and the visits: narrowed() adds these interfaces to its
        // candidates, and other() skips the group search for an interface that is not among them.
        zex::vrrp::holders_meeting(root, p, i0, &holders);
        // For I0's own description only the groups are examined, so a virtual address may lie in
        // the subnet of a static address of its own interface.
        const auto visit = [&](const Iface *x) { return same_desc(x->desc, i0->desc) ? own_interface() : other(x); };
        std::vector<const Iface *> few;
        if (narrowed(root, i0, U, p, holders, &few)) {
            for (const Iface *x : few)
                if (visit(x) != 0) return -1;
        } else {
            int rc = 0;
            // The walk stops at the first refusal, like the loop over the narrowed list, so err
            // describes a single conflict on both paths.
            for_each_iface(root, U, [&](const Iface *x, ZEXobject_LIST_it *) { return (rc = visit(x)) == 0; });
            if (rc) return -1;
        }
        const struct {
            bool fails;
            const char *message;
        } tests[] = {
            {network_ip_prefix_is_loopback(&p) != 0, "loopback address cannot be used as VRRP address"},
            {network_ip_prefix_is_mcast(&p) != 0, "multicast address cannot be used as VRRP address"},
            {network_ip_prefix_is_experimental(&p) != 0, "ipv4 class E unsupported"},
            {p.prefix_len < 31 && network_ip_prefix_is_subnet(&p), "subnet address cannot be used as VRRP address"},
            {p.prefix_len < 31 && network_ip_prefix_is_bcast(&p), "broadcast address cannot be used as VRRP address"},
        };
        for (const auto &t : tests) {
            if (!t.fails) continue;
            ZEX_LOG_DBG("<%s> %s", kFn, t.message);
            say(err, zex::err::write, g0, i0->desc, "%s", t.message);
            return -1;
        }
        return 0;
    }
};

// The line of a failed look-up of an interface's record, which names the
// look-up of its kind.
void log_no_record(const ZEXconfig_iface_desc_t &d, const char *fn) {
    // wan_source() calls this after its own test of the kinds, so a trunk is the one kind left for
    // the last branch. A kind added there needs a branch here too.
    if (ZEXconfig_iface_desc_is_gre(&d)) ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_gre failed", fn);
    else if (ZEXconfig_iface_desc_is_ip4ip4(&d)) ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_ip4ip4 failed", fn);
    else if (ZEXconfig_iface_desc_is_bridge(&d)) ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_bridge failed", fn);
    else if (ZEXconfig_iface_desc_is_interfaces_sub(&d)) ZEXlog_is_eq(fn, __LINE__, "sub_idx", -1, -1);
    else if (ZEXconfig_iface_desc_is_qinq(&d)) ZEXlog_is_eq(fn, __LINE__, "qinq_idx", -1, -1);
    else if (ZEXconfig_iface_desc_is_port(&d)) {
        // A port can fail in two ways: the description gives no port number, or it gives one and
        // the record is not found.
        if (ZEXconfig_iface_desc_to_port(&d) < 0) ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_port failed", fn);
        else ZEX_LOG_ERR("<%s> Can't get port", fn);
    } else ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_trunk failed", fn);
}

// The WAN source address that the group's interface uses for the version,
// read through the interface's own record; false after the log line when the
// record cannot be read.
bool wan_source(void *root, const ZEXconfig_iface_desc_t &d, uint32_t version, const network_ip_address_t **out,
                const char *fn) {
    *out = nullptr;
    const bool ip4ip4 = ZEXconfig_iface_desc_is_ip4ip4(&d);
    const bool kinds = ZEXconfig_iface_desc_is_gre(&d) || ip4ip4 || ZEXconfig_iface_desc_is_bridge(&d) ||
                       ZEXconfig_iface_desc_is_interfaces_sub(&d) || ZEXconfig_iface_desc_is_qinq(&d) ||
                       ZEXconfig_iface_desc_is_port(&d) || ZEXconfig_iface_desc_is_trunk(&d);
    // Interfaces of other kinds have no WAN source to compare. The result is true with *out null,
    // which the caller takes as no conflict.
    if (!kinds) return true;
    const void *rec = ZEXconfig_get_iface_by_desc(root, &d);
    if (!rec) {
        log_no_record(d, fn);
        return false;
    }
    // A record that exists but is not in use counts as a failure, so its WAN settings are not
    // read.
    if (!ZEXobject_in_use(rec)) {
        ZEX_LOG_ERR("<%s> NOT active item!", fn);
        return false;
    }
    // An IP-in-IP tunnel has only its IPv4 WAN settings, which serve both.
    if (const ZEXconfig_interfaces_wan_t *wan = ZEXconfig_interface_wan_node(rec, &d, version == kV6))
        *out = &wan->source_address;
    return true;
}

}  // namespace

namespace {

// The virtual addresses of every group in use by their subnets, each held by
// the IP interface of its group, kept while a validation runs: nothing then
// adds or changes a group. A validation asks for the groups meeting every
// static and every virtual address, and one pass over every group's eight
// addresses for each would make it quadratic in the groups.
struct VirtualIndex {
    // The index is good for this root alone, and a question about another root replaces it. Both
    // members are null while nothing is built.
    const void *root = nullptr;
    std::unique_ptr<zex::ip::AddrIndex> index;
};
// Each thread keeps its own index, so no lock is needed.
thread_local VirtualIndex t_virtual;

// Runs when the scope closes. The index holds plain pointers to interfaces, which may be changed
// or freed once the configuration can be written again.
void drop_virtual() { t_virtual = VirtualIndex{}; }

// Returns the index of this thread, built at the first question for a root. Null means that
// shortcuts are off or no read-only scope is open, and the caller must go through the groups
// itself.
zex::ip::AddrIndex *virtual_index(void *root) {
    if (!zex::ip::addr_shortcuts() || !zex::core::read_only_scope_open()) return nullptr;
    if (t_virtual.index && t_virtual.root == root) return t_virtual.index.get();
    zex::core::index_scope_on_close(drop_virtual);
    // Built in a local variable and stored with its root only when complete, so an exception on
    // the way leaves no half-filled index behind.
    auto index = std::make_unique<zex::ip::AddrIndex>();
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
        const Group *g = list_of(root)->element[i];
        if (!ZEXobject_in_use(g)) continue;
        // Addresses are filed under the IP interface of their group. A group whose interface is
        // not in the list is left out, as in the plain pass of
        // ZEXconfig_vrrp_ifaces_holding_meeting.
        const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, &g->desc);
        if (idx < 0 || idx >= ZEXCONFIG_IP_IFACES_CNT || !ipi->ifaces.element[idx]) continue;
        const Iface *x = ipi->ifaces.element[idx];
        // An address without a subnet meets nothing, in the index as in meets().
        if (network_ip_prefix_is_valid(&g->primary_virtual_ip)) index->add(x, g->primary_virtual_ip);
        for (const V &v : g->virtual_ips.element)
            if (ZEXobject_in_use(&v) && network_ip_prefix_is_valid(&v.prefix)) index->add(x, v.prefix);
    }
    t_virtual.root = root;
    t_virtual.index = std::move(index);
    return t_virtual.index.get();
}

}  // namespace

// Calls visit for the interfaces, other than skip, whose groups hold a virtual address meeting the
// prefix. The plain pass works by group, so an interface with two matching groups is visited
// twice, and callers must allow for repeats and for either order.
extern "C" void ZEXconfig_vrrp_ifaces_holding_meeting(void *root, const network_ip_prefix_t *prefix, const Iface *skip,
                                                      void (*visit)(void *ctx, const Iface *iface), void *ctx) {
    const network_ip_prefix_t &p = *prefix;
    if (zex::ip::AddrIndex *index = virtual_index(root)) {
        // Kept between calls to reuse its memory. The loop below reads it while visit runs, so
        // visit must not call this function again on the same thread.
        thread_local std::vector<const Iface *> found;
        found.clear();
        index->meeting(p, &found);
        for (const Iface *x : found)
            if (x != skip) visit(ctx, x);
        return;
    }
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
        const Group *g = list_of(root)->element[i];
        // The cheap tests come first, and the interface is looked up only for a group that does
        // hold a meeting address.
        if (!ZEXobject_in_use(g) || (skip && same_desc(g->desc, skip->desc)) || !holds_meeting(*g, p)) continue;
        const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, &g->desc);
        if (idx >= 0 && idx < ZEXCONFIG_IP_IFACES_CNT && ipi->ifaces.element[idx]) visit(ctx, ipi->ifaces.element[idx]);
    }
}

extern "C" {

ZEX_REFLECTION_INIT(vrrp_virtual_ip, kDecl)
ZEX_REFLECTION_INIT(vrrp_virtual_ips, kListDecl)

void ZEXconfig_init_vrrp_virtual_ip(void *o, void *parent) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return;
    V *v = static_cast<V *>(o);
    // The in-use state is read before the header is initialised and put back afterwards, so
    // initialising a live address again resets its prefix but keeps it in use. Callers that want a
    // free slot have to clear the flag themselves.
    const bool active = ZEXobject_in_use(v);
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrp_virtual_ip, ZEXconfig_vrrp_virtual_ip_reflection_init, __func__,
                          __LINE__))
        return;
    ZEXobject_set_in_use(v, active);
    network_ip_prefix_init(&v->prefix);
}

void ZEXconfig_init_vrrp_virtual_ips(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrp_virtual_ips, ZEXconfig_vrrp_virtual_ips_reflection_init, __func__,
                          __LINE__))
        return;
    VL *l = static_cast<VL *>(o);
    for (V &v : l->element) {
        // The flags are zeroed first because the element initialiser reads the in-use state from
        // them, and fresh memory could hold anything.
        v.hdr.obj_flags = 0;
        ZEXconfig_init_vrrp_virtual_ip(&v, l);
        ZEXobject_set_in_use(&v.hdr, 0);
    }
}

// Gives the first free slot without marking it, or -1 when all are taken. The name must be present
// but does not affect the choice.
int ZEXconfig_vrrp_virtual_ips_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const VL *l = static_cast<const VL *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_vrrp_virtual_ips_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    // The name is parsed and compared as a prefix, not as text, so two spellings of one IPv6
    // address, such as 2001:db8::1/64 and 2001:0db8::1/64, find the same slot.
    if (network_ip_parse_prefix(name, &p) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_parse_prefix failed on '%s'", __func__, name);
        return -1;
    }
    const VL *l = static_cast<const VL *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && network_ip_prefix_eq(&l->element[i].prefix, &p)) return static_cast<int>(i);
    return -1;
}

// Checks the address against the whole configuration and then takes the first free slot. The
// prefix is not stored here: the slot is only marked in use, and
// ZEXconfig_vrrp_virtual_ip_name_set writes the value.
int ZEXconfig_vrrp_virtual_ips_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    VL *l = static_cast<VL *>(list);
    // The list is part of its group, and the group supplies the interface and the id that the
    // conflict check needs.
    const Group *g = group_of_child(l);
    if (!zex::given(__func__, __LINE__, {{g, "vrrp"}})) return -1;
    const Iface *e = ip_iface_of(root, g->desc);
    if (!e) {
        ZEX_LOG_ERR("<%s> ip interface not found", __func__);
        return -1;
    }
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(name, &p) != 0) {
        ZEX_LOG_DBG("<%s> network_ip_parse_prefix failed on '%s'", __func__, name);
        zex::err::write(err, "can't parse IP prefix");
        return -1;
    }
    // The check runs before the search for a slot, so with a full list a conflicting address is
    // reported as a conflict and not as a full list. The 0 marks it as secondary, which makes the
    // group's own primary address a duplicate.
    if (ZEXconfig_vrrp_virtual_ip_check(root, e, &p, 0, g, err) != 0) return -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (ZEXobject_in_use(&l->element[i])) continue;
        ZEXobject_set_in_use(&l->element[i].hdr, 1);
        return static_cast<int>(i);
    }
    ZEX_LOG_DBG("<%s> secondary virtual ips list is full", __func__);
    zex::err::write(err, "Maximum number of secondary virtual IPs: %d, delete some first", kCnt);
    return -1;
}

int ZEXconfig_vrrp_virtual_ips_names_get(void *root, void *, const char *request, char **buff_str, uint32_t *buff_size,
                                         uint32_t *buff_curr_size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The name is written out because __func__ inside a lambda names the lambda's call
        // operator, not this function.
        if (!zex::given("ZEXconfig_vrrp_virtual_ips_names_get", __LINE__,
                        {{root, "root"}, {request, "request"}, {buff_str, "buff_str"}, {buff_size, "buff_str"},
                         {buff_curr_size, "buff_str"}}))
            return -1;
        const std::string r(request);
        // "ipv6" is looked for first, so a request with both words lists IPv6 addresses.
        const uint32_t version = r.find("ipv6") != std::string::npos ? kV6 : r.find("ipv4") != std::string::npos ? kV4 : 0;
        // The interface part is all that follows the first blank. In a request that starts with
        // "ipv4 " the blank is at 4 and the interface text starts at 5.
        const size_t blank = r.find(' ');
        // Without a version or an interface part there is nothing to list.
        if (!version || blank == std::string::npos) return 0;
        const Units *active = ZEXconfig_get_active_units_set(root);
        const Units units = active ? *active : ZEXOBJECT_UNITS_SET_ALL;
        ZEXconfig_iface_it_t it;
        // An interface part that cannot be read gives an empty answer, not an error.
        if (ZEXconfig_iface_it_begin(&it, r.c_str() + blank + 1) != 0) return 0;
        int rc = 0;
        // Two loops have to stop when the buffer cannot take more: returning false ends the walk
        // over one interface's groups, and a nonzero rc ends the loop over the interfaces.
        for (; !rc && !ZEXconfig_iface_it_is_end(&it); ZEXconfig_iface_it_next(&it)) {
            const ZEXconfig_iface_desc_t *d = ZEXconfig_iface_it_get(&it);
            if (!zex::given("ZEXconfig_vrrp_virtual_ips_names_get", __LINE__, {{d, "desc"}})) return -1;
            for_each_group_on(list_of(root), units, *d, [&](const Group &g, int32_t) {
                // Groups of the other version and disabled groups are passed over without ending
                // the walk.
                if (g.ip_version != version || !g.enable) return true;
                for (const V &v : g.virtual_ips.element)
                    if (ZEXobject_in_use(&v) && network_ip_prefix_is_valid(&v.prefix) &&
                        (rc = ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, network_ip_stringize_prefix_static(&v.prefix))) != 0)
                        return false;
                return true;
            });
        }
        return rc;
    });
}

int ZEXconfig_vrrp_virtual_ips_count(const void *list) {
    if (!zex::given(__func__, __LINE__, {{list, "vrrp_virtual_ips"}})) return -1;
    const VL *l = static_cast<const VL *>(list);
    int n = 0;
    for (const V &v : l->element) n += ZEXobject_in_use(&v) ? 1 : 0;
    return n;
}

const char *ZEXconfig_vrrp_virtual_ip_name_get(const void *o) {
    // One buffer serves all calls, so the text is good until the next call and must be copied to
    // be kept.
    static char name[kPrefixText];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    if (network_ip_stringize_prefix(&static_cast<const V *>(o)->prefix, name, sizeof name) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_stringize_prefix failed", __func__);
        return nullptr;
    }
    return name;
}

int ZEXconfig_vrrp_virtual_ip_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Parsed into a local first, so a bad name leaves the stored prefix as it was. No conflict is
    // looked for here; that is done when the address is created.
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(name, &p) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_parse_address failed on '%s'", __func__, name);
        return -1;
    }
    static_cast<V *>(o)->prefix = p;
    return 0;
}

// Takes a secondary address out of use and resets its slot, unless the address also serves as the
// WAN load-balance source of the group's interface.
int ZEXconfig_vrrp_virtual_ip_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    V *v = static_cast<V *>(o);
    if (v->hdr.type != ZEXconfig_type__vrrp_virtual_ip) return -1;
    // Read before the clear, as the list is needed again as the parent when the slot is
    // initialised.
    void *list = v->hdr.parent;
    const Group *g = group_of_child(list);
    if (g) {
        const network_ip_address_t *src = nullptr;
        if (!wan_source(root, g->desc, v->prefix.address.version, &src, __func__)) return -1;
        if (src && network_ip_address_is_valid(src) && network_ip_address_eq(src, &v->prefix.address)) {
            zex::err::write(err, "check: vrrp address %s used as wan load-balance source-address",
                            network_ip_stringize_address_static(&v->prefix.address));
            return -1;
        }
    }
    ZEXobject_clear(v, root, err, flags);
    // Must come before the initialiser, which keeps the in-use state it finds and would otherwise
    // leave a removed address in use.
    ZEXobject_set_in_use(&v->hdr, 0);
    ZEXconfig_init_vrrp_virtual_ip(v, list);
    return 0;
}

int ZEXconfig_check_vrrp_primary_virtual_ip(void *root, void *vrrp, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    return ZEXconfig_check_primary_virtual_ip_common(root, vrrp, ptr, size, err);
}

int ZEXconfig_check_primary_virtual_ip_common(void *root, void *vrrp, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (check_args(root, vrrp, ptr, size, err, __func__, __LINE__) != 0) return -1;
    // No value means there is nothing to check, and it is accepted.
    if (!ptr) return 0;
    const Group &g = *static_cast<const Group *>(vrrp);
    const Iface *e = ip_iface_of(root, g.desc);
    if (!e) {
        ZEX_LOG_ERR("<%s> ip interface not found", __func__);
        return -1;
    }
    if (port_mode_rule(root, e->desc, err, __func__) != 0) return -1;
    // The value arrives as untyped bytes, so it is copied into a proper prefix and no alignment is
    // assumed.
    network_ip_prefix_t p;
    memcpy(&p, ptr, sizeof p);
    const char *w = network_ip_prefix_is_ip6(&p) ? "ipv6 " : "";
    // The first failing row is reported, so validity leads and the later rows describe a valid
    // prefix. The last row holds for IPv6 groups, whose primary address must be link-local:
    // fe80::1/64 passes it and 2001:db8::1/64 does not.
    const struct {
        bool fails;
        const char *what;
    } tests[] = {
        {!network_ip_prefix_is_valid(&p), "prefix is not valid"},
        {network_ip_prefix_is_loopback(&p) != 0, "prefix is loopback"},
        {network_ip_prefix_is_reserved(&p) != 0, "prefix is reserved"},
        {network_ip_prefix_is_mcast(&p) != 0, "prefix is multicast"},
        {network_ip_prefix_is_experimental(&p) != 0, "prefix is experimental"},
        {g.ip_version == kV6 && !network_ip_prefix_is_link_local(&p), "prefix is not link-local"},
    };
    for (const auto &t : tests)
        if (t.fails) return zex::err::write(err, "check '%svrrp ip primary': %s", w, t.what), -1;
    // The 1 marks the address as primary, which lets a group be given again the primary address it
    // already has.
    return ZEXconfig_vrrp_virtual_ip_check(root, e, &p, 1, &g, err);
}

int ZEXconfig_vrrp_virtual_ip_check(void *root, const ZEXconfig_ip_iface_t *parent_iface, const network_ip_prefix_t *vrrp_prefix,
                                    int primary, const void *vrrp, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_virtual_ip_check", __LINE__,
                        {{root, "root"}, {parent_iface, "parent_iface"}, {vrrp_prefix, "vrrp_prefix"}, {vrrp, "vrrp"},
                         {err, "err"}}))
            return -1;
        // The values follow the order of Central's members. The last three, v0, U and holders,
        // start empty and are filled by run(). Only primary equal to 1 counts as primary.
        Central c{root, parent_iface, *vrrp_prefix, primary == 1, *static_cast<const Group *>(vrrp), err, {}, 0, {}};
        return c.run();
    });
}

}  // extern "C"
