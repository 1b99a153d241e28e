// The outbound interfaces of a WAN rule: a pointer list cut into five
// blocks of 50 slots, one per cluster unit (0 the common part), each
// outbound in the block of its interface's unit.
#include <cstdlib>

#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "sla_wan/wan_internal.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"

using namespace zex::wan;

namespace {

// Slots per unit block, and the step of the whole index scheme: unit u owns slots u * kPerUnit up
// to u * kPerUnit + kPerUnit - 1, so with 50 slots per block unit 3 has 150 to 199. The range
// getter, alloc, create and outbound_slot each work out a block's start from this value, so they
// must keep agreeing on it; an outbound stored in another block would not be found.
constexpr uint32_t kPerUnit = ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT;

// Weight is the sole declared attribute, and both trees use this table. The interface is not an
// attribute: it acts as the element's name and goes through the name_get and name_set callbacks.
constexpr zex::AttrDecl kOutboundAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Outbound, weight), "weight")};
constexpr zex::NodeDecl kOutboundDecl = zex::leaf("wan_outbound_ref_init", kOutboundAttrs);
constexpr zex::NodeDecl kIpv6OutboundDecl = zex::leaf("ipv6_wan_outbound_ref_init", kOutboundAttrs);

// Adapts the public three-argument search to the callback signature, which has an error record as
// fourth argument. That record is dropped, so a failed search reports only through its return
// value and the log.
template <bool V6>
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_outbounds_search(l, n, r) : ZEXconfig_wan_outbounds_search(l, n, r);
}
// Same adaptation for alloc: the reason for a failure reaches the log, not the caller's error
// record.
template <bool V6>
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_outbounds_alloc(l, n, r) : ZEXconfig_wan_outbounds_alloc(l, n, r);
}

// A pointer list: element[] holds pointers to records that create allocates on demand, so a slot
// may be null, or hold a record that is not in use. Range mode goes with elements_range_get, which
// tells which slots belong to a unit.
constexpr zex::NodeDecl kOutboundsDecl = zex::list(
    "wan_outbounds_ref_init", ZEXobject_kind_plist, ZEXCONFIG_WAN_OUTBOUNDS_CNT,
    zex::ElementDecl{sizeof(Outbound), ZEXconfig_wan_outbound_reflection_init, ZEXconfig_wan_outbound_name_get,
                     ZEXconfig_wan_outbound_name_set, ZEXconfig_wan_outbound_default_get},
    zex::Callbacks{.elements_range_get = ZEXconfig_wan_outbounds_elements_range_get, .search = search_cb<false>,
                   .create = ZEXconfig_wan_outbounds_create, .alloc = alloc_cb<false>, .clear = ZEXconfig_wan_outbounds_clear},
    ZEXobject_unit_mode_range);
constexpr zex::NodeDecl kIpv6OutboundsDecl = zex::list(
    "ipv6_wan_outbounds_ref_init", ZEXobject_kind_plist, ZEXCONFIG_WAN_OUTBOUNDS_CNT,
    zex::ElementDecl{sizeof(Outbound), ZEXconfig_ipv6_wan_outbound_reflection_init, ZEXconfig_ipv6_wan_outbound_name_get,
                     ZEXconfig_ipv6_wan_outbound_name_set, ZEXconfig_ipv6_wan_outbound_default_get},
    zex::Callbacks{.elements_range_get = ZEXconfig_ipv6_wan_outbounds_elements_range_get, .search = search_cb<true>,
                   .create = ZEXconfig_ipv6_wan_outbounds_create, .alloc = alloc_cb<true>,
                   .clear = ZEXconfig_ipv6_wan_outbounds_clear},
    ZEXobject_unit_mode_range);

// Takes no fn argument, unlike init_outbounds, because default_record and remove_one receive it as
// a plain function of record and parent.
template <bool V6>
void init_outbound(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kOutbound,
                          V6 ? ZEXconfig_ipv6_wan_outbound_reflection_init : ZEXconfig_wan_outbound_reflection_init, __func__,
                          __LINE__))
        return;
    auto *b = static_cast<Outbound *>(o);
    // A fresh outbound has weight 1 and no interface. The interface is filled in later by
    // name_set.
    b->weight = 1;
    b->iface = ZEXconfig_iface_desc_none;
}

template <bool V6>
void init_outbounds(void *o, void *parent, const char *fn) {
    if (!zex::init_header(o, parent, Twin<V6>::kOutbounds,
                          V6 ? ZEXconfig_ipv6_wan_outbounds_reflection_init : ZEXconfig_wan_outbounds_reflection_init, fn,
                          __LINE__))
        return;
    // Empties every slot without freeing anything, so this is for a list that holds no records
    // yet; pointers already in it would be lost.
    for (uint32_t i = 0; i < ZEXCONFIG_WAN_OUTBOUNDS_CNT; ++i) static_cast<Outbounds *>(o)->element[i] = nullptr;
}

// The type id and the init function are both chosen by V6, so a record is reset with the values
// and the type of its own tree.
template <bool V6>
int outbound_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_one(o, root, err, Twin<V6>::kOutbound, nullptr, init_outbound<V6>, fn, __LINE__);
}

// The default outbound of a tree, made once.
template <bool V6>
void *default_of() {
    // Each instantiation has its own static, so the IPv4 and IPv6 defaults are separate records.
    // Later calls return the same pointer, which makes the record shared: a change made through it
    // would show up for every later caller.
    static Outbound *rec = zex::og::default_record<Outbound>(init_outbound<V6>);
    return rec;
}

// The slots of a unit's block.
int unit_range(uint32_t unit, uint32_t *first, uint32_t *last, const char *fn) {
    // The value -1 names no unit, so it is refused before the multiplication below could wrap it
    // into a meaningless slot number.
    if (unit == static_cast<uint32_t>(-1)) return ZEXlog_is_eq(fn, __LINE__, "unit", -1, -1), -1;
    if (!zex::given(fn, __LINE__, {{first, "first"}, {last, "last"}})) return -1;
    *first = unit * kPerUnit;
    *last = unit * kPerUnit + kPerUnit - 1;
    // Success is 1 here, not 0. The last slot is inclusive: unit 2 gives first 100 and last 149.
    return 1;
}

// Needs no V6 parameter, since both trees have the same record layout. As in the other helpers, fn
// carries the name of the public function down, so that logged failures name the entry point and
// not the helper.
int clear(void *list, uint32_t idx, const char *fn) {
    return zex::og::free_slot(static_cast<Outbounds *>(list), idx, "outbounds->element[idx]", fn, __LINE__);
}

// Whether the interface exists in its own list, the kinds tested in order;
// -1 for a kind that cannot carry WAN settings (IPv6: the kinds that carry
// "ipv6_wan" only).
template <bool V6>
int exists(const ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t *d) {
    const auto &i = r->interfaces;
    const auto &t = r->tunnels;
    // One row per interface kind: the test for the kind, whether the IPv6 tree accepts it, and the
    // lookup in that kind's own list. To support a new kind, add a row; the loop below needs no
    // change.
    struct Kind {
        int (*is)(const ZEXconfig_iface_desc_t *);
        bool v6;
        int (*search)(const ZEXconfig_root_t *, const ZEXconfig_iface_desc_t *);
    };
    static constexpr Kind kKinds[] = {
        {ZEXconfig_iface_desc_is_port, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_ports_search_port_by_desc(&x->interfaces.ports, y); }},
        {ZEXconfig_iface_desc_is_sub, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_subs_search_sub_by_desc(&x->interfaces.subs, y); }},
        {ZEXconfig_iface_desc_is_qinq, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_qinq_search_by_desc(&x->interfaces.qinq_list, y); }},
        {ZEXconfig_iface_desc_is_trunk, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_trunks_search_trunk_by_desc(&x->interfaces.trunks, y); }},
        {ZEXconfig_iface_desc_is_modem, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_modems_search_modem_by_desc(&x->interfaces.modem_list, y); }},
        {ZEXconfig_iface_desc_is_e1_link, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_e1_links_search_e1_link_by_desc(&x->interfaces.e1_link_list, y); }},
        {ZEXconfig_iface_desc_is_multilink, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_interfaces_multilinks_search_multilink_by_desc(&x->interfaces.multilink_list, y); }},
        {ZEXconfig_iface_desc_is_bridge, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_bridges_search_bridge_by_desc(&x->bridges, y); }},
        {ZEXconfig_iface_desc_is_gre, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_gres_search_gre_by_desc(&x->tunnels.gres, y); }},
        {ZEXconfig_iface_desc_is_ip4ip4, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_ip4ip4s_search_ip4ip4_by_desc(&x->tunnels.ip4ip4s, y); }},
        {ZEXconfig_iface_desc_is_lt, true,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_lts_search_lt_by_desc(&x->tunnels.lts, y); }},
        {ZEXconfig_iface_desc_is_pppoe, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_pppoes_search_pppoe_by_desc(&x->tunnels.pppoes, y); }},
        {ZEXconfig_iface_desc_is_l2tp, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_l2tps_search_l2tp_by_desc(&x->tunnels.l2tps, y); }},
        {ZEXconfig_iface_desc_is_openvpn, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_openvpns_search_openvpn_by_desc(&x->tunnels.openvpns, y); }},
        {ZEXconfig_iface_desc_is_pptp, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_pptps_search_pptp_by_desc(&x->tunnels.pptps, y); }},
        {ZEXconfig_iface_desc_is_vti, false,
         [](const ZEXconfig_root_t *x, const ZEXconfig_iface_desc_t *y) { return ZEXconfig_tunnels_vtis_search_vti_by_desc(&x->tunnels.vtis, y); }},
    };
    (void)i;
    (void)t;
    for (const Kind &k : kKinds) {
        // The first row whose test matches decides alone. If its lookup finds nothing, that result
        // is returned and no later row is tried.
        if (!k.is(d)) continue;
        // The result -2 means the kind is not supported, as opposed to a supported interface
        // missing from its list. The caller reports the two cases differently. A modem, for
        // example, is looked up for IPv4 but gives -2 for IPv6.
        if (V6 && !k.v6) return -2;
        return k.search(r, d);
    }
    return -2;
}

// Checks the interface step by step, then takes a slot in its unit's block and returns the index,
// or -1. Nothing in the list changes until all checks have passed. It does not look for an
// outbound that already has this interface; search answers that.
template <bool V6>
int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Outbounds *>(list);
    ZEXconfig_root_t *r = root_of(root);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The comma operator writes the message and then yields -1, a pattern used by the checks below
    // as well.
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::write(err, "wrong format: '%s'", name), -1;
    char text[ZEXCONFIG_IFACE_NAME_SIZE];
    // The text serves only the messages, so a failure to build it is replaced by a placeholder and
    // does not stop the create.
    if (ZEXconfig_iface_stringize_desc(&d, 0, text, sizeof text) != 0) snprintf(text, sizeof text, "%s", "unknown");
    const int ip = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d);
    if (ip < 0) return zex::err::write(err, "check 'outbound': ip interfaces for the '%s' does not exist", text), -1;
    // The index found above selects the IP record, so this test has to come after the check for a
    // negative index.
    if (V6 && !r->ip_interfaces.ifaces.element[ip]->ipv6_enable)
        return zex::err::write(err, "check 'outbound': IPv6 disabled on interface '%s'", text), -1;
    const int found = exists<V6>(r, &d);
    if (found == -2) {
        ZEX_LOG_ERR("<%s> ip interfaces for the '%s' does not support %swan load-balance", fn, text, V6 ? "ipv6 " : "");
        return -1;
    }
    if (found < 0) return ZEXlog_is_eq(fn, __LINE__, "index", found, -1), -1;
    if (V6) {
        // Starts as null, so a lookup that succeeds without setting it still counts as missing.
        // The order of the conditions below matters: enable is read only once the pointer is known
        // to be set. The IPv4 tree has no such check here.
        const ZEXconfig_interfaces_wan_t *w = nullptr;
        if (ZEXconfig_get_wan_interface_by_desc(r, &d, reinterpret_cast<void **>(const_cast<ZEXconfig_interfaces_wan_t **>(&w)),
                                                NETWORK_IP_VERSION_6) != 0 ||
            !w || !w->enable)
            return zex::err::write(err, "check 'outbound': ipv6 wan load-balance for the '%s' is disable", text), -1;
    }
    // Only this block is tried. An interface of unit 3 is refused when slots 150 to 199 are all in
    // use, even if other blocks have room.
    const uint32_t first = static_cast<uint32_t>(unit_of(d)) * kPerUnit;
    for (uint32_t i = first; i < first + kPerUnit; ++i) {
        Outbound *b = l->element[i];
        // Asked before the null test, so the code relies on ZEXobject_in_use accepting a null
        // pointer and answering no.
        if (ZEXobject_in_use(b)) continue;
        // Memory is allocated only for a slot that never got a record or had it removed. A record
        // that is present but not in use is taken over as it stands, without another init.
        if (!b) {
            b = static_cast<Outbound *>(ZEXobject_element_zalloc(sizeof *b));
            if (!zex::given(fn, __LINE__, {{b, "outbound"}})) {
                ZEX_LOG_ERR("<%s> can't allocate memory", fn);
                return -1;
            }
            l->element[i] = b;
            init_outbound<V6>(b, l);
        }
        // Marks the slot as taken, but the interface is not written here. Until name_set stores
        // it, outbound_slot cannot match this record by the requested interface.
        ZEXobject_set_in_use(&b->hdr, 1);
        return static_cast<int>(i);
    }
    // The message is built in three steps whose order is the order of the text: the limit, the
    // unit, then the advice.
    zex::err::append(err, "Maximum number of outbound interfaces: %d", static_cast<int>(kPerUnit));
    const ZEXobject_units_set unit = static_cast<ZEXobject_units_set>(1u << unit_of(d));
    ZEXobject_error_description_add_units(err, &unit);
    zex::err::append(err, ", delete some first");
    return -1;
}

// Finds a free slot for the name and returns its index without allocating or marking anything. It
// makes none of create's checks on the interface itself.
template <bool V6>
int alloc(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) return -1;
    const auto *l = static_cast<const Outbounds *>(list);
    const int unit = unit_of(d);
    const uint32_t first = static_cast<uint32_t>(unit) * kPerUnit;
    // A null slot and a record not in use both count as free. The lowest such index in the block
    // wins.
    for (uint32_t i = first; i < first + kPerUnit; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    if (V6) {
        ZEX_LOG_ERR("<%s> Maximum number of outbound interfaces for unit %d", fn, unit);
    } else {
        // Turns the unit number into a one-bit set for printing: unit 2 becomes 4.
        const ZEXobject_units_set u = static_cast<ZEXobject_units_set>(1u << unit);
        ZEX_LOG_ERR("<%s> Maximum number of outbound interfaces: %d for unit(s) %s", fn, static_cast<int>(kPerUnit),
                    ZEXobject_units_set_stringize_static(&u));
    }
    return -1;
}

// Returns -1 both for a name that does not parse and for an interface that is not in the list;
// only the first is logged here.
int search(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc_try failed", fn);
        return -1;
    }
    return outbound_slot(*static_cast<const Outbounds *>(list), d);
}

const char *name_of(const void *o, const char *fn) {
    // One buffer serves both trees, and each call overwrites it. A caller that needs two names at
    // once must copy the first before asking for the second.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!o) return nullptr;
    const ZEXconfig_iface_desc_t d = static_cast<const Outbound *>(o)->iface;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
        return nullptr;
    }
    return buf;
}

int name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Parsed into a local first, so a bad name leaves the record's old interface untouched.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed", fn);
        return -1;
    }
    // Changes the record in place and does not move it to another slot. The new interface must
    // belong to the unit whose block holds the record, or outbound_slot will not find it.
    static_cast<Outbound *>(o)->iface = d;
    return 0;
}

// Resets the outbounds in use one at a time through the tree's public default function. It stops
// at the first failure, so the outbounds before that one are already reset when -1 comes back.
template <bool V6>
int reset_all(void *o, void *root, ZEXobject_error_description *err, bool own_type, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Outbounds *>(o);
    if (own_type && l->hdr.type != Twin<V6>::kOutbounds) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_WAN_OUTBOUNDS_CNT; ++i) {
        Outbound *b = l->element[i];
        if (ZEXobject_in_use(b) &&
            (V6 ? ZEXconfig_ipv6_wan_outbound_default(b, root, err, 0) : ZEXconfig_wan_outbound_default(b, root, err, 0)) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

namespace zex::wan {

// Maps an interface's unit set to one block. The set must be exactly bit 0 plus the unit's bit: 5
// (bits 0 and 2) gives unit 2. Any other set, such as one naming several units, falls to block 0.
int unit_of(const ZEXconfig_iface_desc_t &d) {
    const ZEXobject_units_set s = *ZEXconfig_iface_desc_to_units_set_static(&d);
    for (int u = 1; u <= 4; ++u)
        if (s == static_cast<ZEXobject_units_set>(1u | (1u << u))) return u;
    return 0;
}

int outbound_slot(const Outbounds &l, const ZEXconfig_iface_desc_t &d) {
    const uint32_t first = static_cast<uint32_t>(unit_of(d)) * kPerUnit;
    for (uint32_t i = first; i < first + kPerUnit; ++i) {
        const Outbound *b = l.element[i];
        // The in-use test comes first because it also keeps a null slot from being dereferenced. A
        // comparison result of 0 means the same interface.
        if (ZEXobject_in_use(b) && ZEXconfig_iface_desc_cmp(&b->iface, &d) == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace zex::wan

extern "C" {

ZEX_REFLECTION_INIT(wan_outbound, kOutboundDecl)
ZEX_REFLECTION_INIT(ipv6_wan_outbound, kIpv6OutboundDecl)
ZEX_REFLECTION_INIT(wan_outbounds, kOutboundsDecl)
ZEX_REFLECTION_INIT(ipv6_wan_outbounds, kIpv6OutboundsDecl)

void ZEXconfig_init_wan_outbounds(void *o, void *parent) { init_outbounds<false>(o, parent, __func__); }
void ZEXconfig_init_ipv6_wan_outbounds(void *o, void *parent) { init_outbounds<true>(o, parent, __func__); }
void ZEXconfig_init_wan_outbound(void *o, void *parent) { init_outbound<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_outbound(void *o, void *parent) { init_outbound<true>(o, parent); }
// The list argument is ignored: the blocks have a fixed size, so the range depends on the unit
// alone.
int ZEXconfig_wan_outbounds_elements_range_get(void *, uint32_t unit, uint32_t *first, uint32_t *last) {
    return unit_range(unit, first, last, __func__);
}
int ZEXconfig_ipv6_wan_outbounds_elements_range_get(void *, uint32_t unit, uint32_t *first, uint32_t *last) {
    return unit_range(unit, first, last, __func__);
}
int ZEXconfig_wan_outbounds_search(void *list, const char *name, void *) { return search(list, name, __func__); }
int ZEXconfig_ipv6_wan_outbounds_search(void *list, const char *name, void *) { return search(list, name, __func__); }
int ZEXconfig_wan_outbounds_alloc(void *list, const char *name, void *) { return alloc<false>(list, name, __func__); }
int ZEXconfig_ipv6_wan_outbounds_alloc(void *list, const char *name, void *) { return alloc<true>(list, name, __func__); }
int ZEXconfig_wan_outbounds_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<false>(list, name, root, err, __func__);
}
int ZEXconfig_ipv6_wan_outbounds_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create<true>(list, name, root, err, __func__);
}
int ZEXconfig_wan_outbounds_clear(void *list, uint32_t idx) { return clear(list, idx, __func__); }
int ZEXconfig_ipv6_wan_outbounds_clear(void *list, uint32_t idx) { return clear(list, idx, __func__); }
const char *ZEXconfig_wan_outbound_name_get(const void *o) { return name_of(o, __func__); }
const char *ZEXconfig_ipv6_wan_outbound_name_get(const void *o) { return name_of(o, __func__); }
int ZEXconfig_wan_outbound_name_set(void *o, const char *name) { return name_set(o, name, __func__); }
int ZEXconfig_ipv6_wan_outbound_name_set(void *o, const char *name) { return name_set(o, name, __func__); }
void *ZEXconfig_wan_outbound_default_get(void) { return default_of<false>(); }
void *ZEXconfig_ipv6_wan_outbound_default_get(void) { return default_of<true>(); }
int ZEXconfig_wan_outbound_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return outbound_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_outbound_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return outbound_reset<true>(o, root, err, __func__);
}

// The IPv4 list's reset does not compare its own type id first.
int ZEXconfig_wan_outbounds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_all<false>(o, root, err, false, __func__);
}
int ZEXconfig_ipv6_wan_outbounds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_all<true>(o, root, err, true, __func__);
}

// Lets a caller that already has a descriptor skip the name parsing of the search functions. The
// type id is not compared, and both trees have the same layout, so either tree's list can be
// passed. A null argument gives -1, the same result as an interface that is not in the list.
int ZEXconfig_wan_outbound_search_by_desc(const void *outbounds, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{outbounds, "outbounds"}, {desc, "desc"}})) return -1;
    return outbound_slot(*static_cast<const Outbounds *>(outbounds), *desc);
}

}  // extern "C"
