// The address sub-nodes of a PPTP or L2TP server: its local address, the
// range its clients get their addresses from, and its outside address. Their
// checks keep the three consistent with each other, with the other servers'
// ranges and outside addresses, and with the addresses of the interfaces.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/addr_index.hpp"
#include "core/index_scope.hpp"

#include "core/check_common.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "network.h"
#include "ra_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig_remote_access.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using zex::ra::Servers;

namespace {

using Local = ZEXconfig_remote_access_address_t;
using Remote = ZEXconfig_remote_access_address_range_t;
using Outside = ZEXconfig_remote_access_interface_address_t;
using Units = ZEXobject_units_set;
// Handed to the group queries that count or compare hosts and to the walks over static addresses,
// so that they deal with IPv4 only.
constexpr uint32_t kV4 = NETWORK_IP_VERSION_4;
// One set of values serves the type fields of all three sub-nodes. kInterface has a meaning for
// the outside address alone; the local address and the client range treat it as an unexpected
// type. kNone equals the default of 0 that the attribute tables below declare.
enum : uint32_t { kNone = 0, kGroup = 1, kAddress = 2, kInterface = 3 };
// A client range may hand out at most this many addresses.
constexpr int32_t kMaxClients = 254;

// Each attribute carries its own check, which gets a pointer to the value. The checks of a whole
// sub-node call the same functions with a pointer to the field inside the node, so a rule added to
// an attribute's check also holds for the whole node.
constexpr zex::AttrDecl kLocalAttrs[] = {
    zex::enumeration(ZEX_FIELD(Local, addr_type), "addr-type", ZEXconfig_remote_access_local_type_stringize,
                     ZEXconfig_remote_access_local_type_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Local, object_group), "object-group")
        .with_check(ZEXconfig_check_remote_access_address_object_group),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Local, address), "address").with_check(ZEXconfig_check_remote_access_address_address),
};
constexpr zex::AttrDecl kRemoteAttrs[] = {
    zex::enumeration(ZEX_FIELD(Remote, addr_range_type), "addr-range-type", ZEXconfig_remote_access_remote_type_stringize,
                     ZEXconfig_remote_access_remote_type_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Remote, object_group), "object-group")
        .with_check(ZEXconfig_check_remote_access_address_range_object_group),
    zex::attr(ZEXOBJ_T_IP_RANGE, ZEX_FIELD(Remote, address_range), "address-range")
        .with_check(ZEXconfig_check_remote_access_address_range_address_range),
};
constexpr zex::AttrDecl kOutsideAttrs[] = {
    zex::enumeration(ZEX_FIELD(Outside, iface_addr_type), "iface-addr-type", ZEXconfig_remote_access_outside_type_stringize,
                     ZEXconfig_remote_access_outside_type_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Outside, object_group), "object-group")
        .with_check(ZEXconfig_check_remote_access_interface_address_object_group),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Outside, iface), "interface")
        .with_check(ZEXconfig_check_remote_access_interface_address_interface),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Outside, address), "address")
        .with_check(ZEXconfig_check_remote_access_interface_address_address),
};
constexpr zex::NodeDecl kLocalDecl = zex::leaf("remote_access_address_ref_init", kLocalAttrs);
constexpr zex::NodeDecl kRemoteDecl = zex::leaf("remote_access_address_range_ref_init", kRemoteAttrs);
constexpr zex::NodeDecl kOutsideDecl = zex::leaf("remote_access_interface_address_ref_init", kOutsideAttrs);

// A refusal of a sub-node: the message after the owning server's prefix,
// appended; the units, when given, attached. -1.
struct Refusal {
    // Where the message goes. The object only borrows its four pointers, so it must not outlive
    // the check that builds it.
    ZEXobject_error_description *err;
    // The sub-node being checked. The owning server's name and kind are looked up from it when a
    // refusal is written, not when the object is built.
    const void *node;
    const char *arg;  // the sub-node's name in the owner lookup's log lines
    const char *fn;

    // Always returns -1, so a check can write "return refuse(...)". In the format attribute the
    // hidden object counts as argument 1, which makes fmt argument 3 and the first variable
    // argument 4.
    [[gnu::format(printf, 3, 4)]] int operator()(const Units *units, const char *fmt, ...) const {
        // The message is formatted on its own first, because append takes the prefix and the text
        // in a single call. It is cut to the size of the record's text field if it is longer.
        char text[sizeof err->text];
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        const char *name = zex::ra::get_parent_server_name(node, arg);
        const char *kind = zex::ra::get_parent_server_type(node, arg);
        // A failed append is only logged: the units are still attached and the answer is still -1,
        // so a refusal is never turned into an acceptance.
        if (!zex::err::append(err, "check '%s' %s server: %s", name, kind, text)) zex::null_line(fn, __LINE__, "(err)->end");
        // A null pointer means that the refusal does not depend on units. A pointer to an empty
        // set is still passed on to add_units.
        if (units) zex::err::add_units(err, *units);
        return -1;
    }
};

// The checks' arguments and the kind the check is for: 1 go on, 0 nothing
// to check, -1.
int value_prologue(const char *fn, int line, const void *root, const void *o, const void *ptr, uint32_t size,
                   const ZEXobject_error_description *err, uint32_t kind, uint32_t want, const char *kind_name) {
    // Anything but a positive answer is the check's final answer and is passed through as it is.
    // The callers read the kind before this call, which is why they write "o ? ... : 0": a null
    // node must reach value_args without being dereferenced.
    const int v = zex::core::value_args(fn, line, root, o, ptr, size, err);
    if (v <= 0) return v;
    // A check called for a value that the node's type does not select fails with a log line only;
    // no message is added to the error record.
    if (kind != want) return ZEXlog_is_ne(fn, line, kind_name, kind, want), -1;
    return 1;
}

// A query's internal failure ends the check without a message.
bool failed(const char *fn, int line, const char *what, int result) {
    // Only exactly -1 counts as a failure. The other answers go back to the caller, which still
    // has to tell 0 from 1, so this test must come before an answer is read as yes or no.
    if (result != -1) return false;
    ZEXlog_is_eq(fn, line, what, result, -1);
    return true;
}

const Units *active(const void *root) { return ZEXconfig_get_active_units_set(root); }
// Gives null when no group has this name. The callers differ in what they make of that: a refusal
// when the group is needed for the check, a skip when it belongs to another node.
void *group_named(void *root, const char *name) {
    return ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
}
// The units of a first-overlap answer: the unit it names, or none.
Units unit_bit(int32_t unit) { return unit < 0 ? Units{0} : static_cast<Units>(1u << unit); }

// Reached when a stored type is none of the values the switch or if-chain knows. It ends the check
// with -1 and a log line, without a message in the error record.
int unexpected(const char *fn, uint32_t kind) {
    ZEX_LOG_ERR("<%s> unexpected type %d", fn, static_cast<int>(kind));
    return -1;
}

// A group of exactly (or at least) the hosts asked: 1, 0 refused, -1.
int hosts_in(void *root, const void *group, int32_t min, int32_t max, Units &out, const char *fn, int line) {
    // Cleared first, so that the caller never attaches units left over from an earlier query when
    // it reuses the same variable.
    out = 0;
    // The count is taken over the active units, and out receives the units that go with the
    // answer; named_group attaches them when the count is out of range.
    const int r = ZEXconfig_og_network_host_count_in_range(active(root), group, kV4, min, max, &out);
    if (failed(fn, line, "is_valid_hosts_count", r)) return -1;
    return r;
}

// What a group of each sub-node must hold: at most max hosts (at least one).
struct GroupRole {
    // Used only in the message about a missing group name.
    const char *role;
    // The upper bound of the host count; the lower bound is 1 for each role.
    int32_t max;
    const char *count_text;
};
constexpr GroupRole kLocalRole{"local address", 1, "must describe only one ip address"};
// The largest int32_t, so in effect only an empty group is refused at this step. The limit of
// kMaxClients is applied later, in the range's own group check, with a different message.
constexpr GroupRole kRemoteRole{"remote address", 2147483647, "must describe at least one ip address"};
constexpr GroupRole kOutsideRole{"outside address", 1, "must describe only one ip address"};

// The first steps of every group check: a name, a group of that name, its
// number of hosts. 1 with the group, or -1 after the refusal.
int named_group(void *root, const char *name, const GroupRole &r, const Refusal &refuse, const char *fn, void *&group) {
    // An empty name is how init_sub leaves the field, so a node switched to the group type without
    // a name is caught here, before a search for an empty name.
    if (!name[0]) return refuse(nullptr, "object group for '%s' is not specified", r.role);
    group = group_named(root, name);
    if (!group) return refuse(nullptr, "specified object group '%s' does not exist", name);
    Units units = 0;
    const int h = hosts_in(root, group, 1, r.max, units, fn, __LINE__);
    // The two bad outcomes differ: a failed query gives -1 with no message, while a wrong number
    // of hosts gives a refusal that carries the units concerned.
    if (h < 0) return -1;
    if (!h) return refuse(&units, "specified object group '%s' %s", name, r.count_text);
    return 1;
}

// The static addresses of every interface by their subnets, kept while a
// validation runs (nothing then adds an address): each server's local
// address and client range then skip the walk over every interface when no
// subnet meets them, so that the servers cost the validation one look-up
// each instead of a walk. Where a subnet meets them, the walk gives the
// answer, in its own order.
struct Statics {
    // The configuration the index was built from. An index for another root is of no use, so
    // no_subnet_meets compares this before it reuses the index.
    const void *root = nullptr;
    std::unique_ptr<zex::ip::AddrIndex> index;
};
// One index for each thread, so that validations on different threads neither share nor drop each
// other's.
thread_local Statics t_statics;
// Runs when the read-only scope closes. Without it, the next validation could be answered from
// addresses that have changed since.
void drop_statics() { t_statics = Statics{}; }

// True is a proof that no interface subnet touches the prefix. False means either that one does or
// that the index may not be used, so on false the caller must do the full walk and must not report
// a conflict.
bool no_subnet_meets(void *root, const network_ip_prefix_t &p) {
    // Outside a read-only scope the addresses may change between two checks, and a kept index
    // could then miss a new one. The answer is false and the caller walks the interfaces.
    if (!zex::ip::addr_shortcuts() || !zex::core::read_only_scope_open()) return false;
    if (!t_statics.index || t_statics.root != root) {
        // The clean-up is registered before the index is built, so there is never an index without
        // something to drop it. The root is set last, after the build has succeeded.
        zex::core::index_scope_on_close(drop_statics);
        t_statics.index = std::make_unique<zex::ip::AddrIndex>(as_root(root)->ip_interfaces.ifaces);
        t_statics.root = root;
    }
    // Kept for each thread so that its storage is reused from one look-up to the next.
    thread_local std::vector<const ZEXconfig_ip_iface_t *> found;
    t_statics.index->meeting(p, &found);
    return found.empty();
}
// The host prefix of an IPv4 address, and the smallest IPv4 prefix holding a range.
network_ip_prefix_t host_prefix(const network_ip_address_t &a) {
    network_ip_prefix_t p{};
    p.address = a;
    p.prefix_len = 32;
    return p;
}
network_ip_prefix_t covering_prefix(const network_ip_address_range_t &r) {
    // Puts the first byte of the address in the highest bits, so that the leading bits of the
    // number are the network bits that a prefix length counts.
    const auto word = [](const network_ip_address_t &a) {
        return static_cast<uint32_t>(a.addr.ip4[0]) << 24 | static_cast<uint32_t>(a.addr.ip4[1]) << 16 |
               static_cast<uint32_t>(a.addr.ip4[2]) << 8 | a.addr.ip4[3];
    };
    // A set bit marks a place where the ends differ. The loop below lengthens the prefix up to the
    // first such bit; its test for 32 comes first, so the shift never reaches the width of the
    // word. If the very first bit differs, the length stays 0 and the prefix covers all addresses.
    const uint32_t differ = word(r.start) ^ word(r.end);
    network_ip_prefix_t p{};
    p.address = r.start;
    while (p.prefix_len < 32 && !(differ & (0x80000000u >> p.prefix_len))) ++p.prefix_len;
    return p;
}

// ---- the local address ----------------------------------------------------------

// The units on which a static address of an interface stands, among those
// asked: its own cluster units with the common bit, or none.
struct StaticScan {
    // The units the walk is made for. Each scan sets either group or address, to match the handler
    // it passes to the walk.
    const Units *active;
    const void *group = nullptr;                  // the local group's scan
    const network_ip_address_t *address = nullptr;  // the local address's scan
    Units units = 0;
    // Null until a handler reports a conflict; the checks use this, not the units, to tell whether
    // there was one.
    const ZEXconfig_ip_iface_t *found = nullptr;
    // The subnet that was hit, kept for the message.
    network_ip_prefix_t subnet{};
    // Set when an address cannot be turned into a range. The group check then ends with 0 and
    // gives no message.
    bool stop_quietly = false;
};

// True for an interface tied to one numbered unit. The refusals about such an interface pass no
// unit set.
bool unit_specific(const ZEXconfig_ip_iface_t *iface) {
    return ZEXconfig_iface_desc_is_unit_slot(&iface->desc) && !ZEXconfig_iface_desc_unit_is_unspec(&iface->desc);
}

// Tests the group against the whole subnet of a static address, not just against the address
// itself. Answers 1 to end the walk, either with a hit or with stop_quietly set, and 0 to go on to
// the next address.
int32_t local_group_handler(void *ctx, const ZEXconfig_ip_iface_t *iface, const network_ip_prefix_t *prefix,
                            ZEXobject_LIST_it *it) {
    auto *s = static_cast<StaticScan *>(ctx);
    network_ip_prefix_t subnet{};
    network_ip_address_range_t range{};
    if (network_ip_prefix_subnet_get_prefix(prefix, &subnet) != 0 || network_ip_prefix_subnet_to_range(&subnet, &range) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_to_range failed", "group_is_overlap_static_addresses");
        s->stop_quietly = true;
        return 1;
    }
    const int32_t unit = ZEXobject_LIST_it_get_unit(it);
    // A unit of 0 or below stands for an address that applies to every active unit. For unit 2
    // only bit 4 of the active set is kept, and nothing is left if that unit is not active.
    Units own = unit <= 0 ? *s->active : static_cast<Units>(*s->active & (1u << unit));
    // The set is first reduced to cluster units, and the common bit is added only if one is left.
    // The order matters: with the common bit added first, the set would never be empty and an
    // inactive unit would still be asked about.
    own &= ZEXOBJECT_UNITS_SET_CLUSTER;
    own = own ? static_cast<Units>(own | ZEXOBJECT_UNITS_SET_COMMON) : 0;
    Units out = 0;
    // An empty set passes the address over without a query. Otherwise the units on which the
    // overlap was found come back in out.
    if (!own || !ZEXconfig_og_network_check_range_overlap(&own, s->group, &range, &out)) return 0;
    s->units = out;
    s->found = iface;
    s->subnet = subnet;
    return 1;
}

// Looks for the first subnet that contains the local address. Unlike the group's handler, it
// passes over an address whose subnet cannot be worked out and goes on with the walk.
int32_t local_address_handler(void *ctx, const ZEXconfig_ip_iface_t *iface, const network_ip_prefix_t *prefix,
                              ZEXobject_LIST_it *it) {
    auto *s = static_cast<StaticScan *>(ctx);
    network_ip_prefix_t subnet{};
    if (network_ip_prefix_subnet_get_prefix(prefix, &subnet) != 0) return 0;
    if (!network_ip_prefix_included_address(s->address, &subnet)) return 0;
    const int32_t unit = ZEXobject_LIST_it_get_unit(it);
    // For unit 2 this gives just bit 4, with no common bit added. The full active set can hold the
    // common bit, which the check removes before it reports the units.
    s->units = unit <= 0 ? *s->active : static_cast<Units>(1u << unit);
    s->found = iface;
    s->subnet = subnet;
    return 1;
}

// Walks the IPv4 static addresses of every interface of every VRF.
void scan_all_interfaces(void *root, StaticScan &s, ZEXconfig_static_addr_handler_t handler) {
    const ZEXconfig_ip_ifaces_t &ifaces = as_root(root)->ip_interfaces.ifaces;
    for (const ZEXconfig_ip_iface_t *e : ifaces.element) {
        // The element array has unused slots, which must not be read as interfaces.
        if (!ZEXobject_in_use(e)) continue;
        // A nonzero answer ends the walk over all interfaces, not just this one, so the scan keeps
        // the first conflict in slot order.
        if (ZEXconfig_static_addrs_foreach(s.active, e, kV4, &s, handler) != 0) return;
    }
}

// The local address against the server's own client range.
int local_against_remote(void *root, const Local *l, const void *group, const Refusal &refuse, const char *fn) {
    // The owner is found through the node that is passed in, so the node may be a copy that holds
    // a value not yet stored. The group is null when a single address is checked; l->address is
    // read only in that case.
    const auto *r = static_cast<const Remote *>(zex::ra::get_parent_server_remote_addr(l));
    if (!zex::given(fn, __LINE__, {{r, "remote_addr"}})) return -1;
    Units units = 0;
    bool overlap = false;
    switch (r->addr_range_type) {
        // No client range is set yet, so there is nothing to compare. The range's own check
        // refuses that state.
        case kNone: return 0;
        case kGroup: {
            const void *rg = group_named(root, r->object_group);
            // The client range's own check would say so; it runs after this one.
            if (!rg)
                return ZEXlog_is_eq(fn, __LINE__, "network_idx", -1, -1),
                       refuse(nullptr, "specified object group '%s' does not exist", r->object_group);
            // Two groups are compared directly. For a single address the query answers 0 when the
            // group holds it, hence the negation.
            const int o = group ? ZEXconfig_og_network_check_overlap(active(root), group, rg, kV4, &units)
                                : !ZEXconfig_og_network_host_noexist(active(root), rg, &l->address, &units);
            if (failed(fn, __LINE__, "is_overlap", o)) return -1;
            overlap = o != 0;
            break;
        }
        case kAddress:
            if (group) {
                // Stays -1 unless the query names a unit, and unit_bit then gives an empty set.
                int32_t unit = -1;
                const void *found = nullptr;
                const int o = ZEXconfig_og_network_get_first_overlap(active(root), group, &r->address_range, &found, &unit);
                if (failed(fn, __LINE__, "is_overlap", o)) return -1;
                overlap = o != 0;
                units = unit_bit(unit);
            } else {
                // This comparison involves no group and so no units; the refusal below then
                // carries an empty set.
                overlap = network_ip_address_range_overlap_with_ip_address(&l->address, &r->address_range) != 0;
            }
            break;
        default: return unexpected(fn, r->addr_range_type);
    }
    if (!overlap) return 0;
    if (group) return refuse(&units, "specified object group '%s' is overlap with 'remote address'", l->object_group);
    return refuse(&units, "specified address is overlap with 'remote address'");
}

// ---- the client range -------------------------------------------------------------

// The client range or group of this server against every other server's
// that hands out addresses itself (RADIUS servers do not), PPTP first.
int remote_against_others(void *root, const Remote *r, const void *group, const Refusal &refuse, const char *fn) {
    // The owner is needed to leave this server out of the comparison; without it the server would
    // be found to overlap with its own range.
    const auto *self = zex::ra::parent_server(r, "remote_addr", fn);
    if (!self) return -1;
    const Servers all(root);
    for (const ZEXconfig_pptp_server_t *other : all.ppp_servers()) {
        // Both the kind and the name must match, because this list holds PPTP and L2TP servers
        // together. A server of the other kind with the same name is a different server and has to
        // be compared.
        if (other->hdr.type == self->hdr.type && strncmp(other->name, self->name, sizeof self->name) == 0) continue;
        if (other->authentication_mode == ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS) continue;
        const Remote &o = other->remote_address;
        Units units = 0;
        int hit = 0;
        // Declared inside the loop, like the units, so that a unit reported for one server cannot
        // end up in the refusal about another.
        int32_t unit = -1;
        const void *found = nullptr;
        switch (o.addr_range_type) {
            // Inside the switch this continues the loop over the servers.
            case kNone: continue;
            case kGroup: {
                const void *og = group_named(root, o.object_group);
                // A missing group of another server gives no addresses to compare with, so it is
                // skipped and not held against the server being checked.
                if (!og) continue;
                // With a group on both sides the query fills the units. With a group on one side
                // only, it is searched for the first overlap with the other side's range, and the
                // unit comes back instead.
                hit = group ? ZEXconfig_og_network_check_overlap(active(root), group, og, kV4, &units)
                            : ZEXconfig_og_network_get_first_overlap(active(root), og, &r->address_range, &found, &unit);
                break;
            }
            case kAddress:
                hit = group ? ZEXconfig_og_network_get_first_overlap(active(root), group, &o.address_range, &found, &unit)
                            : network_ip_address_range_is_overlap(&o.address_range, &r->address_range);
                break;
            default: return unexpected(fn, o.addr_range_type);
        }
        if (failed(fn, __LINE__, "is_overlap", hit)) return -1;
        if (!hit) continue;
        // Only the first-overlap queries set the unit. After a comparison of two groups the units
        // are already filled; after one of two ranges they stay empty.
        if (unit >= 0) units = unit_bit(unit);
        const char *other_kind = other->hdr.type == ZEXconfig_type__pptp_server ? "pptp" : "l2tp";
        if (group)
            return refuse(&units, "specified object group '%s' is overlap with 'remote address' in '%s' %s server",
                          r->object_group, other->name, other_kind);
        return refuse(&units, "specified address range is overlap with 'remote address' in '%s' %s server", other->name,
                      other_kind);
    }
    return 0;
}

// The static addresses of the global VRF's interfaces: a range that lies
// inside a subnet, or a group that overlaps one.
struct RemoteScan {
    // As in StaticScan, either the group or the range is set. Here, however, the units are
    // gathered over several hits on one interface.
    const Units *active;
    const void *group = nullptr;
    const network_ip_address_range_t *range = nullptr;
    Units units = 0;
    const ZEXconfig_ip_iface_t *found = nullptr;
};

// Collects the units on which the first conflicting interface clashes with the client range. It
// answers 0 even after a hit and steers the walk through the iterator; -1 is kept for real
// failures, which make remote_scan fail.
int32_t remote_scan_handler(void *ctx, const ZEXconfig_ip_iface_t *iface, const network_ip_prefix_t *prefix,
                            ZEXobject_LIST_it *it) {
    auto *s = static_cast<RemoteScan *>(ctx);
    // Once an interface has been hit, only its own further addresses count, so the units in the
    // refusal belong to the one interface it names. The first address of another interface ends
    // the walk.
    if (s->found && s->found != iface) return ZEXobject_LIST_it_break(it), 0;
    network_ip_prefix_t subnet{};
    if (network_ip_prefix_subnet_get_prefix(prefix, &subnet) != 0) {
        // The two handlers' lines differ by the range handler's mark.
        ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_get_prefix failed%s",
                    s->group ? "check_ob_group_handler" : "check_addrs_range_handler", s->group ? "" : "!");
        return -1;
    }
    const int32_t unit = ZEXobject_LIST_it_get_unit(it);
    // Negative units are counted as unit 0, which keeps the shift valid.
    const Units bit = static_cast<Units>(1u << (unit < 0 ? 0 : unit));
    Units hit = 0;
    if (s->group) {
        // This unit is already known to clash, so its remaining addresses can add nothing and the
        // walk moves on to the next unit.
        if (s->units & bit) return ZEXobject_LIST_it_next_unit(it), 0;
        network_ip_address_range_t range{};
        if (network_ip_prefix_subnet_to_range(&subnet, &range) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_to_range failed", "check_ob_group_handler");
            return -1;
        }
        // For unit 2 the group is asked about the common bit and bit 4; for a unit of 0 or below,
        // about all active units.
        const Units asked = unit <= 0 ? *s->active : static_cast<Units>(ZEXOBJECT_UNITS_SET_COMMON | bit);
        Units out = 0;
        if (ZEXconfig_og_network_check_range_overlap(&asked, s->group, &range, &out) > 0) hit = out;
    } else if (network_ip_address_range_belongs_prefix(s->range, &subnet)) {
        hit = bit;
    }
    if (!hit) return 0;
    s->units |= hit;
    s->found = iface;
    // A hit on the common bit is later widened to all active units, so no further address could
    // change the result. Any other hit leaves the remaining units to be looked at.
    if (hit & ZEXOBJECT_UNITS_SET_COMMON) ZEXobject_LIST_it_break(it);
    else ZEXobject_LIST_it_next_unit(it);
    return 0;
}

// The scan's answer: 0 no conflict, 1 the refusal's units set, -1.
int remote_scan(void *root, RemoteScan &s, Units &units) {
    if (ZEXconfig_static_addrs_foreach_in_vrf(s.active, root, kV4, nullptr, 0, &s, remote_scan_handler) < 0) return -1;
    if (!s.units || !s.found) return 0;
    // A common hit concerns every active unit. The common bit is then dropped if any cluster unit
    // is in the set: with units 1 and 2 active, the refusal lists those two and not the common bit
    // beside them. Without cluster units the common bit stays.
    if (s.units & ZEXOBJECT_UNITS_SET_COMMON) units = *s.active;
    else units = s.units;
    if (units & ZEXOBJECT_UNITS_SET_CLUSTER) units &= static_cast<Units>(~ZEXOBJECT_UNITS_SET_COMMON);
    return 1;
}

const char *iface_name(const ZEXconfig_ip_iface_t *iface) { return ZEXconfig_iface_stringize_desc_static(&iface->desc, 0); }
const char *subnet_text(const network_ip_prefix_t &subnet) {
    // The text lives in one static buffer that the next call overwrites, so it has to be used at
    // once and only once in a message.
    static char text[NETWORK_IP_PREFIX_STR_SIZE];
    // A failed conversion gives an empty string, so a message never prints an old or half-written
    // subnet.
    if (network_ip_stringize_prefix(&subnet, text, sizeof text) != 0) text[0] = 0;
    return text;
}

// ---- the outside address -----------------------------------------------------------

// Every other enabled server of the same kind, in slot order, while fn
// answers 0; its answer, or 0.
template <typename Fn>
int other_enabled_servers(void *root, const Outside *o, const char *fn_name, Fn fn) {
    // Without an owner there is no kind to list and no server to leave out, so the answer is -1.
    const auto *self = zex::ra::parent_server(o, "outside_addr", fn_name);
    if (!self) return -1;
    const Servers all(root);
    for (const ZEXconfig_pptp_server_t *other : all.ppp_servers(self->hdr.type)) {
        // The name alone identifies the server here, because the list was already limited to its
        // own kind. Whether the checked server itself is enabled is not looked at.
        if (!other->enable || strncmp(other->name, self->name, sizeof self->name) == 0) continue;
        // The first nonzero answer ends the loop, so just one conflict is reported.
        if (const int r = fn(other)) return r;
    }
    return 0;
}

// The units of a host of a group: the host's own unit with the common bit,
// or every active unit.
struct HostScan {
    // Carried along because the handler gets nothing but this context and needs the configuration
    // for its queries.
    void *root;
    // Filled only when a host is found to be missing from the interfaces.
    Units units = 0;
};
// Stops at the first host that no interface has: 1 tells the caller about such a host, 0 goes on
// to the next, and -1 reports a failed query.
int32_t host_assigned_handler(void *ctx, const network_ip_address_t *host, ZEXobject_units_set_iterator *it) {
    auto *s = static_cast<HostScan *>(ctx);
    // The iterator may be null; the host then counts for all active units, as it does with unit 0.
    const int32_t unit = it ? it->unit : 0;
    const Units asked = unit > 0 ? static_cast<Units>(ZEXOBJECT_UNITS_SET_COMMON | (1u << unit)) : *active(s->root);
    Units out = 0;
    const int r = ZEXconfig_static_addrs_addr_assigned_in_vrf(&asked, s->root, host, nullptr, 0, &out);
    if (failed("check_host_addr_handler", __LINE__, "addr_assigned", r)) return -1;
    if (r == 0) return s->units = out, 1;
    return 0;
}

// The header and the empty group name every sub-node begins with; null for
// a null node.
template <typename T>
T *init_sub(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    // Gives null when the header cannot be set up, so the initialisers set their own fields only
    // on a real node.
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return nullptr;
    auto *t = static_cast<T *>(o);
    // The whole field is cleared, not just its first byte, so nothing of an earlier name is left
    // behind the terminator.
    memset(t->object_group, 0, sizeof t->object_group);
    return t;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(remote_access_address, kLocalDecl)
ZEX_REFLECTION_INIT(remote_access_address_range, kRemoteDecl)
ZEX_REFLECTION_INIT(remote_access_interface_address, kOutsideDecl)

void ZEXconfig_init_remote_access_address(void *o, void *parent) {
    if (auto *l = init_sub<Local>(o, parent, ZEXconfig_type__remote_access_address,
                                  ZEXconfig_remote_access_address_reflection_init, __func__)) {
        // The type stays none until the configuration sets it, and the whole-node check refuses
        // that state, so a fresh node does not pass as a configured one.
        l->addr_type = kNone;
        network_ip_address_init(&l->address);
    }
}

void ZEXconfig_init_remote_access_address_range(void *o, void *parent) {
    if (auto *r = init_sub<Remote>(o, parent, ZEXconfig_type__remote_access_address_range,
                                   ZEXconfig_remote_access_address_range_reflection_init, __func__)) {
        r->addr_range_type = kNone;
        network_ip_address_range_init(&r->address_range);
    }
}

void ZEXconfig_init_remote_access_interface_address(void *o, void *parent) {
    if (auto *a = init_sub<Outside>(o, parent, ZEXconfig_type__remote_access_interface_address,
                                    ZEXconfig_remote_access_interface_address_reflection_init, __func__)) {
        // Both possible values, the address and the interface, are put into their empty state
        // along with the type, so neither holds leftover memory when the type is changed later.
        a->iface_addr_type = kNone;
        network_ip_address_init(&a->address);
        a->iface = ZEXconfig_iface_desc_none;
    }
}

// Builds the reset function of one sub-node. The pasted name picks both the type constant and the
// initialiser, so the three functions differ in nothing else. All three pointers are tested before
// the node is reset.
#define ZEX_RA_DEFAULT(name)                                                                                   \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err) {                  \
        if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;                      \
        return zex::core::reset_node(o, root, err, ZEXconfig_type__##name, ZEXconfig_init_##name, __func__);  \
    }
// Makes ZEXconfig_remote_access_address_default, ZEXconfig_remote_access_address_range_default,
// ZEXconfig_remote_access_interface_address_default.
ZEX_RA_DEFAULT(remote_access_address)
ZEX_RA_DEFAULT(remote_access_address_range)
ZEX_RA_DEFAULT(remote_access_interface_address)
#undef ZEX_RA_DEFAULT

int ZEXconfig_check_remote_access_local_address(void *root, void *o, ZEXobject_error_description *err) {
    // These tests come first because the type is read from the node just below and a refusal
    // writes to the error record.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    auto *l = static_cast<Local *>(o);
    if (l->addr_type == kGroup)
        return ZEXconfig_check_remote_access_address_object_group(root, o, l->object_group, sizeof l->object_group, err);
    if (l->addr_type == kAddress)
        return ZEXconfig_check_remote_access_address_address(root, o, &l->address, sizeof l->address, err);
    // Reached for kNone and also for any value that is neither a group nor an address.
    return Refusal{err, o, "local_addr", __func__}(nullptr, "local address must be set");
}

int ZEXconfig_check_remote_access_address_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int v = value_prologue(__func__, __LINE__, root, o, ptr, size, err, o ? static_cast<Local *>(o)->addr_type : 0,
                                 kGroup, "local_address->addr_type");
    if (v <= 0) return v;
    const Refusal refuse{err, o, "local_addr", __func__};
    const char *name = static_cast<const char *>(ptr);
    void *group = nullptr;
    if (named_group(root, name, kLocalRole, refuse, __func__, group) < 0) return -1;
    // The server's own client range is compared first, so a clash inside the server is reported
    // before one with an interface.
    if (local_against_remote(root, static_cast<Local *>(o), group, refuse, __func__)) return -1;
    // A group has no single prefix to look up, so the index shortcut is not used and the
    // interfaces are always walked.
    StaticScan scan{active(root)};
    scan.group = group;
    scan_all_interfaces(root, scan, local_group_handler);
    if (scan.stop_quietly || !scan.found) return 0;
    return refuse(unit_specific(scan.found) ? nullptr : &scan.units,
                  "specified object group '%s' contain address belonging to subnet %s\n\tthat already present on interface %s",
                  name, subnet_text(scan.subnet), iface_name(scan.found));
}

int ZEXconfig_check_remote_access_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err) {
    // The look-up in the index allocates memory and so can throw; the body therefore runs inside
    // zex::boundary, which is handed -1 and the error record. Inside the lambda __func__ would
    // name the lambda's call operator, which is why the function's name is spelled out there.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int v = value_prologue("ZEXconfig_check_remote_access_address_address", __LINE__, root, o, ptr, size, err, o ? static_cast<Local *>(o)->addr_type : 0,
                                     kAddress, "local_addr->addr_type");
        if (v <= 0) return v;
        const Refusal refuse{err, o, "local_addr", "ZEXconfig_check_remote_access_address_address"};
        const auto *address = static_cast<const network_ip_address_t *>(ptr);
        // Must come before the rest: host_prefix and the walk below assume an IPv4 address.
        if (!network_ip_address_is_valid(address) || !network_ip_address_is_ip4(address))
            return refuse(nullptr, "specified address is invalid");
        // The value under check may differ from the one stored in the node. It is put into a copy,
        // because local_against_remote reads the address from the node it gets and the real node
        // must not change.
        Local probe = *static_cast<Local *>(o);
        probe.address = *address;
        if (local_against_remote(root, &probe, nullptr, refuse, "ZEXconfig_check_remote_access_address_address")) return -1;
        // When the index proves that no subnet touches the address, the walk could not find
        // anything and is left out.
        if (no_subnet_meets(root, host_prefix(*address))) return 0;
        StaticScan scan{active(root)};
        scan.address = address;
        scan_all_interfaces(root, scan, local_address_handler);
        if (!scan.found) return 0;
        // When cluster units are named, the common bit is removed so that the refusal lists only
        // them.
        if (scan.units & ZEXOBJECT_UNITS_SET_CLUSTER) scan.units &= static_cast<Units>(~ZEXOBJECT_UNITS_SET_COMMON);
        return refuse(unit_specific(scan.found) ? nullptr : &scan.units,
                      "address belonging to subnet %s is already present on interface %s",
                      subnet_text(scan.subnet), iface_name(scan.found));
    });
}

int ZEXconfig_check_remote_access_remote_address(void *root, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    auto *r = static_cast<Remote *>(o);
    if (r->addr_range_type == kGroup)
        return ZEXconfig_check_remote_access_address_range_object_group(root, o, r->object_group, sizeof r->object_group, err);
    if (r->addr_range_type == kAddress)
        return ZEXconfig_check_remote_access_address_range_address_range(root, o, &r->address_range, sizeof r->address_range,
                                                                         err);
    return Refusal{err, o, "remote_addr", __func__}(nullptr, "remote address must be set");
}

int ZEXconfig_check_remote_access_address_range_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                             ZEXobject_error_description *err) {
    const int v = value_prologue(__func__, __LINE__, root, o, ptr, size, err,
                                 o ? static_cast<Remote *>(o)->addr_range_type : 0, kGroup, "remote_addr->addr_range_type");
    if (v <= 0) return v;
    const Refusal refuse{err, o, "remote_addr", __func__};
    const char *name = static_cast<const char *>(ptr);
    void *group = nullptr;
    // Settles that the group exists and has at least one host; the steps below rely on both.
    if (named_group(root, name, kRemoteRole, refuse, __func__, group) < 0) return -1;
    Units units = 0;
    Remote probe = *static_cast<Remote *>(o);
    // Copies the name with its terminator, so "pool" takes 5 bytes, and never writes past the
    // field. The comparison itself works on the group; the copied name is what the refusal prints.
    memcpy(probe.object_group, name, strnlen(name, sizeof probe.object_group - 1) + 1);
    if (remote_against_others(root, &probe, group, refuse, __func__)) return -1;
    RemoteScan scan{active(root)};
    scan.group = group;
    const int s = remote_scan(root, scan, units);
    if (s < 0) return -1;
    if (s) return refuse(&units, "specified object group '%s' belongs to %s subnet", name, iface_name(scan.found));
    const auto *l = static_cast<const Local *>(zex::ra::get_parent_server_local_addr(o));
    if (!zex::given(__func__, __LINE__, {{l, "local_addr"}})) return -1;
    // The group is already known not to be empty, so what this adds is the upper limit of
    // kMaxClients. It comes after the overlap checks, so a group that is both too large and in
    // conflict is refused for the conflict.
    const int h = hosts_in(root, group, 1, kMaxClients, units, __func__, __LINE__);
    if (h < 0) return -1;
    if (!h)
        return refuse(&units, "object group '%s' should contain at least 1 host address, but no more than %d", name,
                      kMaxClients);
    int overlap = 0;
    // Cleared so that units from the count do not end up in a refusal about an overlap.
    units = 0;
    if (l->addr_type == kGroup) {
        const void *lg = group_named(root, l->object_group);
        // A missing local group is no overlap here; the check of the local address refuses it.
        overlap = lg ? ZEXconfig_og_network_check_overlap(active(root), group, lg, kV4, &units) : 0;
    } else if (l->addr_type == kAddress) {
        // The query answers 0 when the group holds the address.
        const int r = ZEXconfig_og_network_host_noexist(active(root), group, &l->address, &units);
        overlap = r == 0;
    } else if (l->addr_type != kNone) {
        return unexpected(__func__, l->addr_type);
    }
    if (overlap) return refuse(&units, "specified object group '%s' is overlap with 'local address'", name);
    return 0;
}

int ZEXconfig_check_remote_access_address_range_address_range(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int v = value_prologue("ZEXconfig_check_remote_access_address_range_address_range", __LINE__, root, o, ptr, size, err,
                                     o ? static_cast<Remote *>(o)->addr_range_type : 0, kAddress, "remote_addr->addr_range_type");
        if (v <= 0) return v;
        const Refusal refuse{err, o, "remote_addr", "ZEXconfig_check_remote_access_address_range_address_range"};
        const auto *range = static_cast<const network_ip_address_range_t *>(ptr);
        Remote probe = *static_cast<Remote *>(o);
        // remote_against_others reads the range from the node, so the candidate goes into a copy
        // and the stored node is left alone.
        probe.address_range = *range;
        if (remote_against_others(root, &probe, nullptr, refuse, "ZEXconfig_check_remote_access_address_range_address_range")) return -1;
        Units units = 0;
        RemoteScan scan{active(root)};
        scan.range = range;
        // A subnet that contains the range must also meet the range's covering prefix, so an empty
        // look-up proves that the scan would find nothing. The covering prefix may be wider than
        // the range, as with .10 to .20 under a /27; that can only cause a needless scan, never a
        // missed conflict.
        const int s = no_subnet_meets(root, covering_prefix(*range)) ? 0 : remote_scan(root, scan, units);
        if (s < 0) return -1;
        if (s) return refuse(&units, "address range belongs to %s subnet", iface_name(scan.found));
        if (network_ip_address_range_contains_reserved_addresses(range)) return refuse(nullptr, "address range contains reserved address");
        const auto *l = static_cast<const Local *>(zex::ra::get_parent_server_local_addr(o));
        if (!zex::given("ZEXconfig_check_remote_access_address_range_address_range", __LINE__, {{l, "local_addr"}})) return -1;
        const int32_t hosts = network_ip_address_range_usable_hosts_count(range);
        // A range without usable hosts fails with a log line and no message.
        if (hosts == 0) return ZEXlog_is_eq("ZEXconfig_check_remote_access_address_range_address_range", __LINE__, "host_count", 0, 0), -1;
        if (hosts > kMaxClients) return refuse(nullptr, "address-range should contain less than %d hosts", kMaxClients);
        bool overlap = false;
        units = 0;
        if (l->addr_type == kGroup) {
            const void *lg = group_named(root, l->object_group);
            int32_t unit = -1;
            const void *found = nullptr;
            overlap = lg && ZEXconfig_og_network_get_first_overlap(active(root), lg, range, &found, &unit) > 0;
            // Without a group or a reported unit this is the empty set, which also holds for the
            // comparison of the range with a single address.
            units = unit_bit(unit);
        } else if (l->addr_type == kAddress) {
            overlap = network_ip_address_range_overlap_with_ip_address(&l->address, range) != 0;
        } else if (l->addr_type != kNone) {
            return unexpected("ZEXconfig_check_remote_access_address_range_address_range", l->addr_type);
        }
        if (overlap) return refuse(&units, "specified address range is overlap with 'local address'");
        return 0;
    });
}

int ZEXconfig_check_remote_access_interface_address(void *root, void *o, ZEXobject_error_description *err) {
    auto *a = static_cast<Outside *>(o);
    switch (a->iface_addr_type) {
        case kGroup:
            return ZEXconfig_check_remote_access_interface_address_object_group(root, o, a->object_group,
                                                                                sizeof a->object_group, err);
        case kAddress: return ZEXconfig_check_remote_access_interface_address_address(root, o, &a->address, sizeof a->address, err);
        case kInterface: return ZEXconfig_check_remote_access_interface_address_interface(root, o, &a->iface, sizeof a->iface, err);
        // kNone and unknown values both end up here, so an outside address without a usable type
        // is always refused.
        default: return Refusal{err, o, "outside_addr", __func__}(nullptr, "outside address must be set");
    }
}

int ZEXconfig_check_remote_access_interface_address_interface(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const Refusal refuse{err, o, "outside_addr", __func__};
    const auto *desc = static_cast<const ZEXconfig_iface_desc_t *>(ptr);
    // Only for the two cluster messages; the later messages use the text written to the local
    // buffer.
    const char *shown = ZEXconfig_iface_stringize_desc_static(desc, 0);
    // The rule turns around with the cluster setting. With a cluster, an interface tied to one
    // numbered unit is refused; without one, an interface that is not local is refused.
    if (as_root(root)->cluster.enable) {
        if (ZEXconfig_iface_desc_is_unit_slot(desc) && !ZEXconfig_iface_desc_unit_is_unspec(desc))
            return refuse(nullptr, "you cannot use the %s interface %s as outside-address interface when cluster is enabled",
                          ZEXconfig_iface_desc_is_trunk_any(desc) ? "U/N" : "U/S/P", shown);
    } else if (!ZEXconfig_iface_desc_unit_is_local(desc)) {
        return refuse(nullptr, "you cannot use non-local interfaces %s as outside-address interface when cluster is disabled",
                      shown);
    }
    // Tested only after the cluster rules, so an interface that breaks them gets a proper message
    // even when the type does not match. A mismatch itself is only logged.
    const uint32_t kind = static_cast<Outside *>(o)->iface_addr_type;
    if (kind != kInterface) return ZEXlog_is_ne(__func__, __LINE__, "iface_address->iface_addr_type", kind, kInterface), -1;
    char name[48];
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        return -1;
    }
    const ZEXconfig_ip_interfaces_t &ipi = as_root(root)->ip_interfaces;
    // The result is an index into the element array and is used as one below, so a negative answer
    // has to be caught first.
    const int idx = ZEXconfig_ip_iface_search_by_desc(&ipi, desc);
    if (idx < 0) return refuse(nullptr, "interface '%s' does not exist", name);
    // Only a loopback interface must already have an IPv4 address; any other existing interface is
    // accepted without one.
    if (!ZEXconfig_iface_desc_is_loopback(desc)) return 0;
    Units units = 0;
    const int r = ZEXconfig_static_addrs_any_addr_exist(active(root), ipi.ifaces.element[idx], kV4, &units);
    if (failed(__func__, __LINE__, "result", r)) return -1;
    if (r != 1) return refuse(&units, "interface '%s' has no IPv4 addresses", name);
    return 0;
}

// Compares the address with the outside sub-node of one other server. "other" is that server's
// sub-node, while o is the node being checked, whose owner is named at the head of the refusal.
// Answers 0 to let the loop go on and -1 to stop it.
int check_servers_outside_address_by_address(void *root, const void *other, const network_ip_address_t *address,
                                             const void *o, ZEXobject_error_description *err) {
    const auto *a = static_cast<const Outside *>(other);
    Units units = 0;
    bool hit = false;
    switch (a->iface_addr_type) {
        case kGroup: {
            const void *g = group_named(root, a->object_group);
            // A missing group of the other server stops this check with a refusal, unlike in the
            // comparison by group below, which skips it.
            if (!g) {
                ZEXlog_is_eq(__func__, __LINE__, "network_idx", -1, -1);
                return Refusal{err, o, "outside_addr", __func__}(
                    nullptr, "object group '%s' of 'outside address' in '%s' %s server does not exist", a->object_group,
                    zex::ra::get_parent_server_name(other, "outside_addr"), zex::ra::get_parent_server_type(other, "outside_addr"));
            }
            const int r = ZEXconfig_og_network_host_noexist(active(root), g, address, &units);
            if (failed(__func__, __LINE__, "result", r)) return -1;
            hit = r == 0;
            break;
        }
        case kAddress: hit = network_ip_address_eq(&a->address, address) != 0; break;
        case kNone:
        // An outside address given as an interface is not resolved into addresses, so it never
        // counts as a conflict here.
        case kInterface: return 0;
        default: return unexpected(__func__, a->iface_addr_type);
    }
    if (!hit) return 0;
    const char *other_name = zex::ra::get_parent_server_name(other, "outside_addr");
    const char *other_kind = zex::ra::get_parent_server_type(other, "outside_addr");
    return Refusal{err, o, "outside_addr", __func__}(&units,
                                                     "specified address is overlap with 'outside address' in '%s' %s server",
                                                     other_name, other_kind);
}

// The counterpart for a server whose outside address is a group, with the same meaning of "other",
// o and the answer.
int check_servers_outside_address_by_object_group(void *root, const void *other, const void *group, const void *o,
                                                  ZEXobject_error_description *err) {
    const auto *a = static_cast<const Outside *>(other);
    Units units = 0;
    int r = 0;
    switch (a->iface_addr_type) {
        case kGroup: {
            const void *g = group_named(root, a->object_group);
            if (!g) return 0;
            r = ZEXconfig_og_network_check_overlap(active(root), group, g, kV4, &units);
            if (failed(__func__, __LINE__, "is_overlap", r)) return -1;
            break;
        }
        case kAddress:
            r = ZEXconfig_og_network_host_noexist(active(root), group, &a->address, &units);
            if (failed(__func__, __LINE__, "result", r)) return -1;
            // Turns "not in the group" into "overlaps". This has to follow the test for failure,
            // since a -1 would otherwise become 0 and pass as no overlap.
            r = r == 0;
            break;
        case kNone:
        case kInterface: return 0;
        default: return unexpected(__func__, a->iface_addr_type);
    }
    if (!r) return 0;
    return Refusal{err, o, "outside_addr", __func__}(
        &units, "specified object group '%s' is overlap with 'outside address' in '%s' %s server",
        ZEXconfig_object_group_network_name_get(group), zex::ra::get_parent_server_name(other, "outside_addr"),
        zex::ra::get_parent_server_type(other, "outside_addr"));
}

int ZEXconfig_check_remote_access_interface_address_address(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err) {
    const int v = value_prologue(__func__, __LINE__, root, o, ptr, size, err,
                                 o ? static_cast<Outside *>(o)->iface_addr_type : 0, kAddress, "outside_address->iface_addr_type");
    if (v <= 0) return v;
    const Refusal refuse{err, o, "outside_addr", __func__};
    const auto *address = static_cast<const network_ip_address_t *>(ptr);
    if (!network_ip_address_is_valid(address) || !network_ip_address_is_ip4(address))
        return refuse(nullptr, "specified address is invalid");
    Units units = 0;
    const int r = ZEXconfig_static_addrs_addr_assigned_in_vrf(active(root), root, address, nullptr, 0, &units);
    if (failed(__func__, __LINE__, "result", r)) return -1;
    // An outside address must already stand on an interface, so here finding it is the good case,
    // the opposite of the local address.
    if (r != 1) return refuse(&units, "specified address is not present on any of the interfaces");
    // Comes last, so the other servers are compared only with an address that is known to be valid
    // and present.
    return other_enabled_servers(root, static_cast<Outside *>(o), __func__, [&](const ZEXconfig_pptp_server_t *other) {
        return check_servers_outside_address_by_address(root, &other->outside_address, address, o, err);
    });
}

int ZEXconfig_check_remote_access_interface_address_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                                 ZEXobject_error_description *err) {
    const int v = value_prologue(__func__, __LINE__, root, o, ptr, size, err,
                                 o ? static_cast<Outside *>(o)->iface_addr_type : 0, kGroup, "outside_address->iface_addr_type");
    if (v <= 0) return v;
    const Refusal refuse{err, o, "outside_addr", __func__};
    const char *name = static_cast<const char *>(ptr);
    void *group = nullptr;
    if (named_group(root, name, kOutsideRole, refuse, __func__, group) < 0) return -1;
    HostScan scan{root};
    const int r = ZEXconfig_og_network_foreach_host(active(root), group, kV4, &scan, host_assigned_handler);
    if (r < 0) return -1;
    // The handler's 1 comes back from the walk and means that it stopped at a host no interface
    // has; the scan then holds the units that were asked about and found without it.
    if (r == 1)
        return refuse(&scan.units, "specified object group '%s' contain address that is not present on any of the interfaces",
                      name);
    return other_enabled_servers(root, static_cast<Outside *>(o), __func__, [&](const ZEXconfig_pptp_server_t *other) {
        return check_servers_outside_address_by_object_group(root, &other->outside_address, group, o, err);
    });
}

}  // extern "C"
