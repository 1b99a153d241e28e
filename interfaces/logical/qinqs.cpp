// Q-in-Q sub-interfaces: the "qinqs" list of the interfaces node (2048
// element pointers kept sorted by name), its callbacks, the element's name,
// initial values, byte order and delete guard, and the lookup by descriptor.
#include <cstdlib>

#include "error_record.hpp"
#include "sub_index.hpp"
#include "core/held_names.hpp"
#include "core/list_kinds.hpp"
#include "core/record_template.hpp"
#include "core/slot_scan.hpp"
#include "subs_internal.hpp"
#include "boundary.hpp"

using namespace zex::subs;
using Q = ZEXconfig_interfaces_qinq_t;
using L = ZEXconfig_interfaces_qinqs_t;

namespace {

constexpr auto kQinqAttrs = element_attrs<Q>({ZEXconfig_check_interfaces_qinq_vrf_instance, ZEXconfig_check_interfaces_qinq_shutdown,
                                              ZEXconfig_check_interfaces_qinq_bridge_group, ZEXconfig_check_interfaces_qinq_security_zone,
                                              ZEXconfig_check_interfaces_qinq_load_average, ZEXconfig_check_interfaces_qinq_mtu});
constexpr auto kQinqChildren = element_children<Q>();
constexpr zex::NodeDecl qinq_decl() {
    zex::NodeDecl d = zex::map("interfaces_qinq_ref_init", kQinqAttrs, kQinqChildren);
    d.cb.byte_order = interfaces_qinq_bswap;
    return d;
}
constexpr zex::NodeDecl kQinqDecl = qinq_decl();
constexpr zex::NodeDecl kQinqsDecl = zex::list(
    "interfaces_qinqs_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_INTERFACES_QINQ_CNT,
    zex::ElementDecl{sizeof(Q), ZEXconfig_interfaces_qinq_reflection_init, ZEXconfig_interfaces_qinq_name_get,
                     ZEXconfig_interfaces_qinq_name_set, ZEXconfig_interfaces_qinq_default_get},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_qinqs_names_get,
                   .element_unit_get = ZEXconfig_interfaces_qinqs_element_unit_get,
                   .create = ZEXconfig_interfaces_qinqs_create,
                   .alloc = ZEXconfig_interfaces_qinqs_alloc,
                   .clear = ZEXconfig_interfaces_qinqs_clear,
                   .filter_init = ZEXconfig_interfaces_qinqs_filter_init,
                   .filter_is_filtered_object = ZEXconfig_interfaces_qinqs_filter_is_filtered_object},
    ZEXobject_unit_mode_element);

// Port, port-channel or sub-interface kind -> its Q-in-Q kind.
struct KindRow {
    uint8_t port, sub, qinq;
};
constexpr KindRow kKinds[] = {{0, 11, 21}, {1, 12, 22}, {2, 13, 23}, {3, 14, 24}, {4, 15, 25}, {5, 16, 26}, {6, 17, 27}, {9, 18, 28}};

constexpr VlanTexts kVlanTexts{"check 'Q-in-Q': can't create %s (this pvid '%d' using in the interface %s)",
                               "check 'Q-in-Q': can't create %s (interface %s already added as tagged)",
                               "check 'Q-in-Q': can't create %s (interface %s already added as untagged)"};

int port_rules(void *root, const ZEXconfig_iface_desc_t &parent, uint32_t vlan, const Units &units, const char *name, const char *pname,
               ZEXobject_error_description *err, const char *fn) {
    if (ZEXconfig_interface_is_in_port_channel(root, &parent, err) != 0) return -1;
    const int pi = ZEXconfig_iface_desc_to_port(&parent);
    if (pi < 0 || pi >= ZEXCONFIG_INTERFACES_PORTS_CNT) return ZEXlog_out_of_range(fn, __LINE__, "port_idx", 0, pi, 111), -1;
    const ZEXconfig_interfaces_port_t *p = as_root(root)->interfaces.ports.ports[pi];
    if (!p) {
        ZEX_LOG_ERR("<%s> Memory for port is not allocated", fn);
        return -1;
    }
    if (vlan_free_on(p->switchport, vlan, true, kVlanTexts, name, pname, err) != 0) return -1;
    if (port_is_mirror_analyzer(root, p) == 1)
        return zex::err::replace(err, "check 'Q-in-Q': can't create %s (interface %s have configurated port mirroring)", name, pname), -1;
    if (vlan != kVlanNone && port_keeps_iuv(root, vlan, units)) {
        zex::err::append(err, "vid %d reserved by 'internal-usage-vlan' in ports", static_cast<int>(vlan));
        return ZEXobject_error_description_add_units(err, &units), -1;
    }
    return 0;
}

int trunk_rules(void *root, const ZEXconfig_iface_desc_t &parent, uint32_t vlan, const Units &units, const char *name, const char *pname,
                ZEXobject_error_description *err) {
    const int ti = ZEXconfig_iface_desc_to_trunk(&parent);
    const ZEXconfig_interfaces_trunk_t *t =
        ti >= 0 && ti < ZEXCONFIG_INTERFACES_TRUNKS_CNT ? as_root(root)->interfaces.trunks.trunks[ti] : nullptr;
    if (!t) return zex::err::replace(err, "check 'Q-in-Q': can't create %s (parent interface '%s' doesn't exist)", name, pname), -1;
    if (vlan_free_on(t->switchport, vlan, true, kVlanTexts, name, pname, err) != 0) return -1;
    if (vlan != kVlanNone && trunk_keeps_iuv(root, vlan, units))
        return zex::err::replace(err, "vid %d reserved by 'internal-usage-vlan' in trunks", static_cast<int>(vlan)), -1;
    return 0;
}

// The create's rules that read other nodes than the list: the sub-interface
// below it and its bridge group, the parent's switchport VLANs, port-channel
// membership and mirroring, the internal-usage VLANs of the units. The create
// runs them on a new element, the validation on every element in use (a
// later change to those nodes may break them).
int parent_rules(void *root, const ZEXconfig_iface_desc_t &d, const ZEXconfig_iface_desc_t &parent, const Units &units, const char *own,
                 const char *pname, ZEXobject_error_description *err, const char *fn) {
    const uint32_t vlan = d.vlan1;
    const ZEXconfig_interfaces_sub_t *sub = nullptr;
    // Only sub-interface kinds 11-18 carry Q-in-Q kinds 21-28.
    const bool indexed = d.kind >= 21 && d.kind <= 28 &&
                         indexed_sub_over(as_root(root)->interfaces.subs, d.kind - 10u, d.vlan1, d.number, units, &sub);
    if (!indexed)
        sub = first_sub(as_root(root)->interfaces.subs, units, [&](const ZEXconfig_interfaces_sub_t &s) {
            return s.iface.vlan1 == d.vlan1 && s.iface.number == d.number && qinq_kind_of_sub(s.iface.kind) == d.kind;
        });
    if (!sub)
        return zex::err::replace(err, "check 'Q-in-Q': can't create %s (you must create a subinterface '%s.%d')", own, pname, static_cast<int>(vlan)), -1;
    if (sub->bridge_group != 0xFFFFFFFFu)
        return zex::err::replace(err, "check 'Q-in-Q': can't create %s (subinterface '%s.%d' exist in bridge group)", own, pname, static_cast<int>(vlan)),
               -1;
    if (ZEXconfig_iface_desc_is_port_qinq(&d)) {
        if (port_rules(root, parent, vlan, units, own, pname, err, fn) != 0) return -1;
    } else if (ZEXconfig_iface_desc_is_trunk_qinq(&d)) {
        if (trunk_rules(root, parent, vlan, units, own, pname, err) != 0) return -1;
    } else {
        ZEX_LOG_ERR("<%s> Bad description type: %d", fn, d.kind);
        return -1;
    }
    return 0;
}

// While a scope is open, the slots that searches by descriptor found,
// learnt by ZEXconfig_qinq_search_by_desc: the static addresses of a load
// ask for the VRF of their interface, each a search of the sorted list by a
// formatted name.
constexpr char kFoundSlots = 'q';

// The slot that the kept slots give for the descriptor while it holds the
// interface in use (the element of that name, which the search would find
// again), else -1.
int kept_slot(const zex::core::SlotIndex &found, const L &l, uint64_t key, const ZEXconfig_iface_desc_t &d) {
    const uint32_t i = found.slot_of(key);
    const Q *e = i < ZEXCONFIG_INTERFACES_QINQ_CNT ? l.element[i] : nullptr;
    return ZEXobject_in_use(e) && !memcmp(&e->iface, &d, sizeof d) ? static_cast<int>(i) : -1;
}

// The kept slots learn every element in use once per count of the list's
// changes (each name-set counts one): a load asks for every Q-in-Q in turn.
struct Filled {
    const void *list = nullptr;
    uint64_t at = 0;
};
thread_local Filled g_filled;
void forget_filled() { g_filled = Filled{}; }

bool fill_found(zex::core::SlotIndex &found, const L &l) {
    const uint64_t now = zex::core::list_changes(&l);
    if (g_filled.list == &l && g_filled.at == now) return false;
    zex::core::index_scope_on_close(forget_filled);
    g_filled = Filled{&l, now};
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i)
        if (const Q *e = l.element[i]; ZEXobject_in_use(e)) found.learn(desc_key(e->iface), i);
    return true;
}

// The slots found of the list of the last search, while the scope that
// holds them is open: every static address of a load asks for its Q-in-Q,
// and the scope's indexes are kept in an ordered map of pairs.
struct FoundOf {
    const void *list = nullptr;
    zex::core::SlotIndex *found = nullptr;
};
thread_local FoundOf g_found_of;
void forget_found_of() { g_found_of = FoundOf{}; }

zex::core::SlotIndex *found_slots(const void *qinqs) {
    // Set only inside a scope and dropped when it closes.
    if (g_found_of.list == qinqs) return g_found_of.found;
    zex::core::SlotIndex *found = zex::core::slot_index(qinqs, &kFoundSlots);
    if (found) {
        zex::core::index_scope_on_close(forget_found_of);
        g_found_of = FoundOf{qinqs, found};
    }
    return found;
}

// The name of the Q-in-Q a create last put in use, as it printed it.
thread_local Printed g_printed;

// The search by descriptor. `name` gets the descriptor's name when the
// search prints it; *printed tells whether it did so without failure.
int search_by_desc(const void *qinqs, const ZEXconfig_iface_desc_t *desc, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], bool *printed) {
    static constexpr const char *kFn = "ZEXconfig_qinq_search_by_desc";
    *printed = false;
    if (!zex::given(kFn, __LINE__, {{qinqs, "qinqs"}, {desc, "desc"}})) return -1;
    const auto &l = *static_cast<const L *>(qinqs);
    zex::core::SlotIndex *found = found_slots(qinqs);
    const uint64_t key = desc_key(*desc);
    if (found)
        if (const int i = kept_slot(*found, l, key, *desc); i >= 0) return i;
    if (!name_of(*desc, name)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        return -1;
    }
    *printed = true;
    // A name the list certainly lacks (every new one of a load) is not searched for.
    const zex::core::HeldNames *held = zex::core::held_names_of(&l, ZEXconfig_interfaces_qinq_name_get);
    if (held && !held->may_hold(name)) return -1;
    if (found && fill_found(*found, l))
        if (const int i = kept_slot(*found, l, key, *desc); i >= 0) return i;
    const int idx = ZEXobject_SORTED_LIST_search_element_idx(qinqs, name);
    if (found && idx >= 0) found->learn(key, static_cast<uint32_t>(idx));
    return idx;
}

// A callback named an element of the list: its name as the list sees it.
void named(const Q *e) {
    if (!e->hdr.parent) return;
    if (const char *n = ZEXconfig_interfaces_qinq_name_get(e)) zex::core::held_name_added(e->hdr.parent, n);
}

// Takes the slot of the name's place in the sorted list and sets a fresh
// element up in it: -1 when none can be had.
// A new element's record while a load runs: its init (its spanning-tree
// node holds the instances of every MST), made once per scope and copied.
thread_local zex::core::RecordTemplate g_qinq_template(sizeof(Q), ZEXconfig_init_interfaces_qinq);

int open_slot(L *l, const char *name, const char *fn) {
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (idx < 0) return -1;
    Q *e = l->element[idx];
    if (e) {
        if (e->hdr.type == ZEXconfig_type__interfaces_qinq) ZEXobject_clear(e);
    } else if (!(e = static_cast<Q *>(malloc(sizeof(Q))))) {
        // Not calloc: its clear and the template's runs after it wrote the
        // record's lines twice; the fill writes every byte once (the whole
        // template, or zeros and the init where there is none).
        zex::null_line(fn, __LINE__, "qinqs->element[idx]");
        ZEXobject_list_sort(l);
        return -1;
    }
    l->element[idx] = e;
    g_qinq_template.fill(e, l, false);
    ZEXobject_set_in_use(&e->hdr, 1);
    return idx;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_qinq, kQinqDecl)
ZEX_REFLECTION_INIT(interfaces_qinqs, kQinqsDecl)

int qinq_desc_kind_matches(uint32_t kind, uint32_t qinq_kind) {
    for (const KindRow &k : kKinds)
        if (k.qinq == qinq_kind) return kind == k.port || kind == k.sub;
    return 0;
}

void ZEXconfig_init_interfaces_qinqs(void *o, void *parent) {
    zex::init_header(o, parent, ZEXconfig_type__interfaces_qinqs, ZEXconfig_interfaces_qinqs_reflection_init, __func__, __LINE__);
}

void ZEXconfig_init_interfaces_qinq(void *o, void *parent) {
    init_element(static_cast<Q *>(o), parent, ZEXconfig_type__interfaces_qinq, ZEXconfig_interfaces_qinq_reflection_init, __func__,
                 __LINE__);
}

void *ZEXconfig_interfaces_qinq_default_get(void) {
    static Q *rec = zex::og::default_record<Q>(ZEXconfig_init_interfaces_qinq, zex::og::NoFinish{}, "NULL != qinq");
    return rec;
}

// Two buffers used in turn: a message can name two Q-in-Q sub-interfaces.
const char *ZEXconfig_interfaces_qinq_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    static char names[2][ZEXCONFIG_IFACE_NAME_SIZE];
    static unsigned turn;
    char(&name)[ZEXCONFIG_IFACE_NAME_SIZE] = names[turn++ & 1];
    const ZEXconfig_iface_desc_t &d = static_cast<const Q *>(o)->iface;
    if (g_printed.copy(d, name)) return name;
    return name_of(d, name) ? name : nullptr;
}

int ZEXconfig_interfaces_qinq_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (zex::core::parse_iface_name(name, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name);
        return -1;
    }
    static_cast<Q *>(o)->iface = d;
    qinq_index_forget();
    named(static_cast<const Q *>(o));
    return 0;
}

int ZEXconfig_interfaces_qinqs_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {buffer, "buff"}, {size, "buff"}, {length, "buff"}}))
        return -1;
    for (const Q *e : zex::core::set_slots(*static_cast<const L *>(list))) {
        if (!ZEXobject_in_use(e)) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of(e->iface, name)) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
            return -1;
        }
        if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_interfaces_qinqs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    qinq_index_forget();
    return ZEXobject_SORTED_LIST_search_first_free_element_idx(list, name, root, err);
}

int ZEXconfig_interfaces_qinqs_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    return recheck_in_use<Q>(qinqs_of(root), "interfaces.qinqs", err, [&](const Q &q, const char *own, ZEXobject_error_description *why) {
        ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
        char pname[ZEXCONFIG_IFACE_NAME_SIZE] = "";
        const Units *units = ZEXconfig_iface_desc_to_units_set_static(&q.iface);
        if (!units || !ZEXconfig_iface_qinq_desc_to_parent_desc(&q.iface, &parent) || (own && !name_of(parent, pname, 1))) {
            ZEX_LOG_ERR("<%s> Get parent desc failed", __func__);
            return -1;
        }
        return parent_rules(root, q.iface, parent, *units, own ? own : "", pname, why, __func__);
    });
}

int ZEXconfig_interfaces_qinqs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_interfaces_qinqs_create", __LINE__, {{err, "err"}})) return -1;
        zex::err::preset_internal_error(err);
        if (!zex::given("ZEXconfig_interfaces_qinqs_create", __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
        qinq_index_forget();
        auto *l = static_cast<L *>(list);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none, parent = ZEXconfig_iface_desc_none;
        if (zex::core::parse_iface_name(name, &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed for %s", "ZEXconfig_interfaces_qinqs_create", name);
            return -1;
        }
        // A name that already has its element answers it: one element per
        // interface. The search prints the name this create prints for its
        // messages.
        char own[ZEXCONFIG_IFACE_NAME_SIZE], pname[ZEXCONFIG_IFACE_NAME_SIZE];
        bool own_printed = false;
        const int existing = search_by_desc(list, &d, own, &own_printed);
        if (existing >= 0) return existing;
        const Units *us = ZEXconfig_iface_desc_to_units_set_static(&d);
        if (!zex::given("ZEXconfig_interfaces_qinqs_create", __LINE__, {{us, "units"}})) return -1;
        const Units units = *us;
        if (!ZEXconfig_iface_qinq_desc_to_parent_desc(&d, &parent)) {
            ZEX_LOG_ERR("<%s> Get parent desc failed", "ZEXconfig_interfaces_qinqs_create");
            return -1;
        }
        if (!name_of(parent, pname, 1) || (!own_printed && !name_of(d, own))) {
            ZEX_LOG_ERR("<%s> iface stringize desc failed", "ZEXconfig_interfaces_qinqs_create");
            return -1;
        }
        if (parent_rules(root, d, parent, units, own, pname, err, "ZEXconfig_interfaces_qinqs_create") != 0) return -1;
        if (subs_and_qinqs_full(root, &units)) {
            zex::err::append(err, "check 'Q-in-Q': can't create %s, there are more than %d sub and Q-in-Q interfaces", own, static_cast<int>(kCnt));
            return ZEXobject_error_description_add_units(err, &units), -1;
        }
        if (!below_limit_kept(root) && ZEXobject_SORTED_LIST_search_first_free_element_idx(l, name, root, err) < 0)
            return zex::err::append(err, "Maximum number of Q-in-Q interfaces: %d, delete some first", static_cast<int>(kCnt)), -1;
        auto &ifaces = as_root(root)->ip_interfaces.ifaces;
        if (ZEXconfig_ip_ifaces_create_iface_named(&ifaces, &d, own) < 0)
            return zex::err::append(err, "check 'Q-in-Q': can't create %s (no free ip interfaces)", own), -1;
        // The list is sorted by the names its elements answer, whatever form
        // of the name was given.
        const int idx = open_slot(l, own, "ZEXconfig_interfaces_qinqs_create");
        if (idx < 0) {
            ZEXconfig_ip_iface_remove_by_desc(root, &d, err);
        } else {
            sub_or_qinq_created(root);
            g_printed.keep(d, own);
        }
        return idx;
    });
}

int ZEXconfig_interfaces_qinqs_clear(void *list, uint32_t idx) {
    auto *l = static_cast<L *>(list);
    if (!l || idx >= ZEXCONFIG_INTERFACES_QINQ_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "qinqs->element[idx]", -1);
    ZEXobject_clear(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    qinq_index_forget();
    return 0;
}

int ZEXconfig_interfaces_qinqs_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= ZEXCONFIG_INTERFACES_QINQ_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const Q *e = static_cast<const L *>(list)->element[idx];
    if (!e) return -1;
    if (!ZEXobject_in_use(e)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((qinq)->obj_flags & ZEXobject_flag_active))"), -1;
    return e->iface.unit;
}

int ZEXconfig_interfaces_qinqs_filter_init(void *filter, const char *text) { return filter_init(filter, text, true, __func__); }
int ZEXconfig_interfaces_qinqs_filter_is_filtered_object(void *filter, const void *element) {
    return filter_is_filtered(filter, element);
}

int interfaces_qinq_bswap(void *o, int order) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto &d = static_cast<Q *>(o)->iface;
    d.number = __builtin_bswap16(d.number);
    d.vlan1 = __builtin_bswap16(d.vlan1);
    d.vlan2 = __builtin_bswap16(d.vlan2);
    named(static_cast<const Q *>(o));
    return 0;
}

int ZEXconfig_qinq_search_by_desc(const void *qinqs, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        bool printed = false;
        return search_by_desc(qinqs, desc, name, &printed);
    });
}

int ZEXconfig_interfaces_qinq_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return -1;
    auto *e = static_cast<Q *>(o);
    if (e->hdr.type != ZEXconfig_type__interfaces_qinq) return -1;
    const int idx = ZEXconfig_qinq_search_by_desc(qinqs_of(root), &e->iface);
    if (idx < 0 || idx >= static_cast<int>(kCnt)) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        return -1;
    }
    const ZEXconfig_iface_desc_t d = e->iface;
    if (first_users(root, d, name, err) != 0 || ipv6_wan_may_go(root, e->ipv6_wan, err) != 0) return -1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::replace(err, "interface %s is used in wan load-balance rule(s)", name), -1;
    if (last_users(root, d, name, err) != 0) return -1;
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return -1;
    void *parent = e->hdr.parent;
    ZEXobject_clear(e);
    ZEXconfig_init_interfaces_qinq(e, parent);
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

}  // extern "C"
