// Sub-interfaces: the "subs" list of the interfaces node (2048 inline
// elements), its callbacks, the element's name, initial values, byte order
// and delete guard, and the queries other areas ask about sub-interfaces.
#include <cstdlib>

#include "error_record.hpp"
#include "core/iface_rules.hpp"
#include "sub_index.hpp"
#include "subs_internal.hpp"
#include "zex_board.h"
#include "core/index_scope.hpp"
#include "core/list_kinds.hpp"
#include "boundary.hpp"

using namespace zex::subs;
using S = ZEXconfig_interfaces_sub_t;

namespace {

constexpr auto kSubAttrs = element_attrs<S>({ZEXconfig_check_interfaces_sub_vrf_instance, ZEXconfig_check_interfaces_sub_shutdown,
                                             ZEXconfig_check_interfaces_sub_bridge_group, ZEXconfig_check_interfaces_sub_security_zone,
                                             ZEXconfig_check_interfaces_sub_load_average, ZEXconfig_check_interfaces_sub_mtu});
constexpr auto kSubChildren = element_children<S>();
// The map builder fills the common parts and the byte-order callback is set on the copy
// afterwards. Being constexpr, the whole declaration is built at compile time, so nothing here
// depends on the order of static initialisation.
constexpr zex::NodeDecl sub_decl() {
    zex::NodeDecl d = zex::map("interfaces_sub_ref_init", kSubAttrs, kSubChildren);
    d.cb.byte_order = interfaces_sub_bswap;
    return d;
}
constexpr zex::NodeDecl kSubDecl = sub_decl();
// Elements lie inline, so the list steps through them by sizeof(S). With the element unit mode the
// unit belongs to each element, and element_unit_get reads it from the descriptor.
constexpr zex::NodeDecl kSubsDecl = zex::list(
    "interfaces_subs_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(S), ZEXconfig_interfaces_sub_reflection_init, ZEXconfig_interfaces_sub_name_get,
                     ZEXconfig_interfaces_sub_name_set, nullptr},
    zex::Callbacks{.element_unit_get = ZEXconfig_interfaces_subs_element_unit_get,
                   .search = ZEXconfig_interfaces_subs_search,
                   .create = ZEXconfig_interfaces_subs_create,
                   .alloc = ZEXconfig_interfaces_subs_alloc,
                   .filter_init = ZEXconfig_interfaces_subs_filter_init,
                   .filter_is_filtered_object = ZEXconfig_interfaces_subs_filter_is_filtered_object},
    ZEXobject_unit_mode_element);

// The texts serve both port and port-channel parents through vlan_free_on. Their conversions are
// part of the contract: the PVID text takes name, number, name, the other two take two names. A
// reworded text must keep them in that order.
constexpr VlanTexts kVlanTexts{"check 'subinterface': can't create %s (this PVID '%d' using in the interface %s)",
                               "check 'subinterface': can't create %s (interface %s already added as tagged)",
                               "check 'subinterface': can't create %s (interface %s already added as untagged)"};

// The rules of a port parent (steps of routerport and hybrid ports); `pi`
// is the parent's port index.
int port_parent_rules(void *root, const ZEXconfig_iface_desc_t &parent, int pi, uint32_t vlan, const char *name, const char *pname,
                      ZEXobject_error_description *err, const char *fn) {
    // Rules run one after another and the first refusal ends the check, so their order decides
    // which message the user gets when several are broken.
    if (ZEXconfig_interface_is_in_port_channel(root, &parent, err) != 0) return -1;
    if (pi < 0 || pi >= ZEXCONFIG_INTERFACES_PORTS_CNT) return ZEXlog_out_of_range(fn, __LINE__, "port_idx", 0, pi, 111), -1;
    // The ports array holds pointers, and null stands for a port that was not created. The range
    // check above must stay ahead of this read, since the validation passes the index just as it
    // derived it.
    const ZEXconfig_interfaces_port_t *p = as_root(root)->interfaces.ports.ports[pi];
    if (!p) return zex::err::replace(err, "check 'subinterface': can't create %s (interface '%s' not created)", name, pname), -1;
    if (vlan_free_on(p->switchport, vlan, false, kVlanTexts, name, pname, err) != 0) return -1;
    if (port_is_mirror_analyzer(root, p) == 1)
        return zex::err::replace(err, "check 'subinterface': can't create %s (interface %s have configurated port mirroring)", name, pname), -1;
    return 0;
}

// Unlike a port parent, a port-channel parent also depends on settings outside itself: the VLAN
// must not be configured on the device and ingress filtering must be on. That is why these rules
// can start to fail without any change to the port-channel.
int trunk_parent_rules(void *root, const ZEXconfig_iface_desc_t &parent, uint32_t vlan, const char *name, const char *pname,
                       ZEXobject_error_description *err) {
    auto *r = as_root(root);
    const int ti = ZEXconfig_iface_desc_to_trunk(&parent);
    // An index outside the trunks array never reads it: t is null then.
    const ZEXconfig_interfaces_trunk_t *t = ti >= 0 && ti < ZEXCONFIG_INTERFACES_TRUNKS_CNT ? r->interfaces.trunks.trunks[ti] : nullptr;
    if (!ZEXobject_in_use(t)) return zex::err::replace(err, "check 'subinterface': can't create %s (parent interface '%s' doesn't exist)", name, pname), -1;
    if (vlan_free_on(t->switchport, vlan, false, kVlanTexts, name, pname, err) != 0) return -1;
    // With VLAN 100 configured, a sub-interface of VLAN 100 on a port-channel is refused until
    // that VLAN is removed; the same sub-interface on a port does not meet this rule.
    if (ZEXconfig_vlan_is_exist(vlan, root))
        return zex::err::replace(err, "check 'subinterface': can't create %s (unconfigure VLAN %d first)", name, static_cast<int>(vlan)), -1;
    if (!ingress_filtering_everywhere(root))
        return zex::err::replace(err, "check 'subinterface': can't create %s if ingress filtering disable on some ports", name), -1;
    return 0;
}

// A VLAN that a port or port-channel of the units keeps as its internal-usage VLAN.
int iuv_taken(void *root, uint32_t vlan, const Units *units, ZEXobject_error_description *err) {
    // Without a VLAN there is nothing that an internal-usage VLAN could clash with.
    if (vlan == kVlanNone) return 0;
    if (port_keeps_iuv(root, vlan, *units)) {
        zex::err::append(err, "VID %d reserved by 'internal-usage-vlan' in ports", static_cast<int>(vlan));
        // The comma makes the answer -1 whatever adding the units to the error returns.
        return ZEXobject_error_description_add_units(err, units), -1;
    }
    if (trunk_keeps_iuv(root, vlan, *units)) {
        zex::err::append(err, "VID %d reserved by 'internal-usage-vlan' in port-channel", static_cast<int>(vlan));
        return ZEXobject_error_description_add_units(err, units), -1;
    }
    return 0;
}

// The create's rules that read other nodes than the list: the parent's mode,
// its switchport VLANs, port-channel membership and mirroring, the VLANs and
// ingress filtering that a port-channel parent needs, the internal-usage
// VLANs of the units. The create runs them on a new element, the validation
// on every element in use (a later change to those nodes may break them).
// `pi` is the parent port's index (a port parent).
int parent_rules(void *root, const ZEXconfig_iface_desc_t &d, const ZEXconfig_iface_desc_t &parent, int pi, const char *own, const char *pname,
                 ZEXobject_error_description *err, const char *fn) {
    // Checks go from the parent's mode to its VLANs and last to the internal-usage VLANs, and
    // nothing in the configuration is written. The validation can therefore run the same function
    // on elements that already exist.
    auto *r = as_root(root);
    const bool port = ZEXconfig_iface_desc_is_port_sub(&d), trunk = ZEXconfig_iface_desc_is_trunk_sub(&d);
    uint32_t mode = 0;
    // A port parent's slot is known already: its mode is read from it.
    const int got = port ? ZEXconfig_interfaces_port_mode_at(&r->interfaces, pi, &mode) : ZEXconfig_interfaces_port_mode_get_by_desc(root, &parent, &mode);
    if (got != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
        return -1;
    }
    // The mode is tested as a bit mask: either of the two bits is enough. The error names both, so
    // a further permitted mode has to be added in both places.
    if (!(mode & (ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid))) {
        zex::err::append(err, "Can not create sub interface on interface %s", ZEXconfig_iface_stringize_desc_static(&parent, 0));
        ZEXconfig_error_description_add_port_mode(err, ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid);
        return -1;
    }
    const uint32_t vlan = d.vlan1;
    if (port) {
        if (port_parent_rules(root, parent, pi, vlan, own, pname, err, fn) != 0) return -1;
    } else if (trunk) {
        if (trunk_parent_rules(root, parent, vlan, own, pname, err) != 0) return -1;
    } else {
        ZEX_LOG_ERR("<%s> Bad description type: %d", fn, d.kind);
        return -1;
    }
    // The set comes back by pointer and is tested for null, then copied, so that the calls below
    // work on a value of their own.
    const Units *us = ZEXconfig_iface_desc_to_units_set_static(&d);
    if (!zex::given(fn, __LINE__, {{us, "units"}})) return -1;
    const Units units = *us;
    return iuv_taken(root, vlan, &units, err);
}

// The slot in use that holds the descriptor, as the search answers for its
// name: -1 when none does.
int slot_in_use(void *list, const ZEXconfig_iface_desc_t &d, const char *fn) {
    // A plain miss (-1) is an ordinary answer and is not logged; any other index outside 0 to kCnt
    // - 1 is logged as an error. Callers get -1 for both and cannot tell them apart.
    const int idx = ZEXconfig_interfaces_get_sub_idx(&d, list);
    if (idx == -1) return -1;
    if (idx < 0 || idx >= static_cast<int>(kCnt)) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    return ZEXobject_in_use(&static_cast<ZEXconfig_interfaces_subs_t *>(list)->element[idx]) ? idx : -1;
}

// The name of the sub-interface a create last put in use, as it printed it.
thread_local Printed g_printed;

// Walks the sub-interfaces in use on the parent's units whose parent is
// `parent` and, when `vlan` is given, whose VLAN id is `vlan`: 1 found,
// 0 none, -1 when a parent cannot be derived.
int sub_on_parent(const void *subs, const ZEXconfig_iface_desc_t &parent, const uint32_t *vlan, const char *fn) {
    // Set inside the walk's callback, which can only answer match or no match, to carry a third
    // outcome out of it.
    bool failed = false;
    const S *hit = find_in<const S>(subs, ZEXconfig_iface_desc_to_units_set_static(&parent), [&](const S &s) {
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        // The assignment also answers true, so a failure looks like a match to the walk. For this
        // reason `failed` has to be read before `hit`.
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&s.iface, &pd)) return failed = true;
        // For a parent with sub-interfaces of VLAN 100 and 200, asking for 200 passes over the
        // first and matches the second; with a null `vlan` the first one already matches.
        return !ZEXconfig_iface_desc_cmp(&pd, &parent) && (!vlan || s.iface.vlan1 == *vlan);
    });
    if (failed) {
        ZEX_LOG_ERR("<%s> Get parent desc failed", fn);
        return -1;
    }
    return hit ? 1 : 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_sub, kSubDecl)
ZEX_REFLECTION_INIT(interfaces_subs, kSubsDecl)

void ZEXconfig_init_interfaces_subs(void *o, void *parent) {
    // When the header cannot be set up, the elements are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_subs, ZEXconfig_interfaces_subs_reflection_init, __func__, __LINE__))
        return;
    // Each element gets the list as its parent. The element's callbacks later hand that pointer to
    // sub_changed, which finds the list's index by it.
    for (S &e : static_cast<ZEXconfig_interfaces_subs_t *>(o)->element) ZEXconfig_init_interfaces_sub(&e, o);
}

void ZEXconfig_init_interfaces_sub(void *o, void *parent) {
    zex::boundary_void(__func__, [&] {
        auto *e = static_cast<S *>(o);
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator.
        init_element(e, parent, ZEXconfig_type__interfaces_sub, ZEXconfig_interfaces_sub_reflection_init, "ZEXconfig_init_interfaces_sub", __LINE__);
        if (e) e->vlan = kVlanNone;
        // Comes last because sub_changed reads the slot again: the in-use flag and descriptor must
        // already have their new values. This also covers deletion, which runs through this init.
        sub_changed(parent, e);
    });
}

// The record is built on the first call and the same pointer is returned from then on, so callers
// share it and must not alter or free it.
void *ZEXconfig_interfaces_sub_default_get(void) {
    static S *rec = zex::og::default_record<S>(ZEXconfig_init_interfaces_sub, zex::og::NoFinish{}, "NULL != sub");
    return rec;
}

// The answer points to one static buffer that the next call overwrites. A caller that needs two
// names at once, or keeps one, has to copy it.
const char *ZEXconfig_interfaces_sub_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    static char name[ZEXCONFIG_IFACE_NAME_SIZE];
    const ZEXconfig_iface_desc_t &d = static_cast<const S *>(o)->iface;
    // The name kept by the last create is used when it belongs to this descriptor, which spares
    // printing it again; otherwise name_of prints it.
    if (g_printed.copy(d, name)) return name;
    return name_of(d, name) ? name : nullptr;
}

int ZEXconfig_interfaces_sub_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // Parsing goes into a local descriptor, so a name that fails leaves the element as it was.
    if (zex::core::parse_iface_name(name, &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name);
        return -1;
    }
    auto *e = static_cast<S *>(o);
    e->iface = d;
    // The VLAN is held twice, in the descriptor and as a field of its own; both are written here
    // so that they agree.
    e->vlan = d.vlan1;
    // The index remembers the old key itself. If slot 5 is in use and goes from VLAN 100 to 200,
    // it is taken from under the remembered key and listed under the one now in the record, so the
    // call must follow the write.
    sub_changed(e->hdr.parent, e);
    return 0;
}

// A name that does not parse cannot be in the list, so it gets the same -1 as a missing one and
// only a debug line.
int ZEXconfig_interfaces_subs_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (zex::core::parse_iface_name(name, &d) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, name);
        return -1;
    }
    return slot_in_use(list, d, __func__);
}

// Finds a slot but does not reserve it: until the slot is marked in use, a second call answers the
// same one. The name and root are only checked for null.
int ZEXconfig_interfaces_subs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
    const auto *l = static_cast<const ZEXconfig_interfaces_subs_t *>(list);
    // A true answer is final even when it brings -1 for a full list. The scan below serves only
    // calls made outside an index scope.
    if (int kept = -1; zex::subs::kept_first_free(*l, &kept)) return kept;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

// Order matters here: every rule that can refuse runs before the slot is marked in use, so a
// refused create leaves the list unchanged. The answer is the slot's index, or -1.
int ZEXconfig_interfaces_subs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_interfaces_subs_create", __LINE__, {{err, "err"}})) return -1;
        // Paths below that only log and return -1 leave this text as the caller's error; hence err
        // is checked first, on its own.
        zex::err::preset_internal_error(err);
        if (!zex::given("ZEXconfig_interfaces_subs_create", __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
        auto *l = static_cast<ZEXconfig_interfaces_subs_t *>(list);
        auto *r = as_root(root);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none, parent = ZEXconfig_iface_desc_none;
        if (zex::core::parse_iface_name(name, &d) != 0) return zex::err::replace(err, "wrong format: '%s'", name), -1;
        // A name that already has its element answers it: one element per
        // interface. The search of the name, from the descriptor just parsed.
        const int existing = slot_in_use(list, d, "ZEXconfig_interfaces_subs_search");
        // Repeating a create is harmless: the rules are not run again, no IP interface is added
        // and no change is counted.
        if (existing >= 0) return existing;
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&d, &parent)) {
            ZEX_LOG_ERR("<%s> Get parent desc failed", "ZEXconfig_interfaces_subs_create");
            return -1;
        }
        // Both names are printed once, up front, because nearly all refusals below quote them.
        char own[ZEXCONFIG_IFACE_NAME_SIZE], pname[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of(parent, pname, 1) || !name_of(d, own)) {
            ZEX_LOG_ERR("<%s> iface stringize desc failed", "ZEXconfig_interfaces_subs_create");
            return -1;
        }
        const bool port = ZEXconfig_iface_desc_is_port_sub(&d), trunk = ZEXconfig_iface_desc_is_trunk_sub(&d);
        int pi = -1;  // the parent port's index
        if (port) {
            pi = ZEXconfig_iface_desc_to_port(&parent);
            if (pi < 0 || pi >= ZEXCONFIG_INTERFACES_PORTS_CNT) return ZEXlog_out_of_range("ZEXconfig_interfaces_subs_create", __LINE__, "port_idx", 0, pi, 111), -1;
            // Only a missing record is refused at this point. One that exists but is out of use
            // goes on through the rules and is stopped just before the slot is chosen.
            if (!r->interfaces.ports.ports[pi])
                return zex::err::replace(err, "check 'subinterface': can't create %s (interface '%s' not created)", own, pname), -1;
        } else if (trunk) {
            const int ti = ZEXconfig_iface_desc_to_trunk(&parent);
            if (ti < 0 || ti >= ZEXCONFIG_INTERFACES_TRUNKS_CNT || !ZEXobject_in_use(r->interfaces.trunks.trunks[ti]))
                return zex::err::replace(err, "check 'subinterface': can't create %s (interface '%s' not created)", own, pname), -1;
        }
        if (parent_rules(root, d, parent, pi, own, pname, err, "ZEXconfig_interfaces_subs_create") != 0) return -1;
        const Units units = *ZEXconfig_iface_desc_to_units_set_static(&d);
        // Sub-interfaces and Q-in-Q interfaces share one limit of kCnt on the units concerned, so
        // this can refuse while the list itself still has free slots.
        if (subs_and_qinqs_full(root, &units)) {
            zex::err::append(err, "check 'subinterface': can't create subinterface, there are more than %d Q-in-Q and sub interfaces",
                   static_cast<int>(kCnt));
            return ZEXobject_error_description_add_units(err, &units), -1;
        }
        if (port && !ZEXobject_in_use(r->interfaces.ports.ports[pi])) return -1;
        const int idx = ZEXconfig_interfaces_subs_alloc(list, name, root, err);
        if (idx < 0) return zex::err::replace(err, "maximum number of subinterfaces: %d, delete some first", static_cast<int>(kCnt)), -1;
        // Done before the slot is marked, so that a failure leaves the slot free with nothing to
        // undo in the list.
        if (ZEXconfig_ip_ifaces_create_iface_named(&r->ip_interfaces.ifaces, &d, own) < 0)
            return zex::err::replace(err, "check 'subinterface': can't create %s (no free ip interfaces)", own), -1;
        // The flag goes first because sub_changed reads it. The descriptor is not written here: an
        // open index lists the slot under whatever descriptor the record holds, and the later
        // name-set moves it to its real key.
        ZEXobject_set_in_use(&l->element[idx].hdr, 1);
        sub_changed(l, &l->element[idx]);
        sub_or_qinq_created(root);
        g_printed.keep(d, own);
        return idx;
    });
}

int ZEXconfig_interfaces_subs_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    // Each element is judged as if it were being created now, but without the capacity check,
    // which concerns new elements only. `own` may be null; the parent's name is then not printed
    // and empty texts are passed on.
    return recheck_in_use<S>(&as_root(root)->interfaces.subs, "interfaces.subs", err, [&](const S &s, const char *own, ZEXobject_error_description *why) {
        ZEXconfig_iface_desc_t parent = ZEXconfig_iface_desc_none;
        char pname[ZEXCONFIG_IFACE_NAME_SIZE] = "";
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&s.iface, &parent) || (own && !name_of(parent, pname, 1))) {
            ZEX_LOG_ERR("<%s> Get parent desc failed", __func__);
            return -1;
        }
        // For a port-channel parent the index stays -1, which parent_rules does not use on that
        // path.
        const int pi = ZEXconfig_iface_desc_is_port_sub(&s.iface) ? ZEXconfig_iface_desc_to_port(&parent) : -1;
        return parent_rules(root, s.iface, parent, pi, own ? own : "", pname, why, __func__);
    });
}

// Answers the unit of an element in use; an index out of range or a free slot gives -1 and a log
// line.
int ZEXconfig_interfaces_subs_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const S &e = static_cast<const ZEXconfig_interfaces_subs_t *>(list)->element[idx];
    if (!ZEXobject_in_use(&e)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((sub)->obj_flags & ZEXobject_flag_active))"), -1;
    return e.iface.unit;
}

int ZEXconfig_interfaces_subs_filter_init(void *filter, const char *text) { return filter_init(filter, text, false, __func__); }
int ZEXconfig_interfaces_subs_filter_is_filtered_object(void *filter, const void *element) {
    return filter_is_filtered(filter, element);
}

int interfaces_sub_bswap(void *o, int order) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    // Big-endian order needs no swap, and as the record stays the same no change is counted.
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *e = static_cast<S *>(o);
    // VLAN 100 is 0x0064 and becomes 0x6400, or 25600; a second call restores it. The swap works
    // in place, so the record must not be used as a normal descriptor in between.
    e->iface.number = __builtin_bswap16(e->iface.number);
    e->iface.vlan1 = __builtin_bswap16(e->iface.vlan1);
    // Number and VLAN are part of the index key, so a swapped record has to move to another key.
    sub_changed(e->hdr.parent, e);
    return 0;
}

// Deletes the sub-interface: guards first, then the IP interface, then the record. The answer 1 is
// kept for a Q-in-Q interface that still depends on it; other refusals and failures give -1.
int ZEXconfig_interfaces_sub_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::preset_internal_error(err);
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return -1;
    auto *e = static_cast<S *>(o);
    if (e->hdr.type != ZEXconfig_type__interfaces_sub) return -1;
    if (e->vlan < 1 || e->vlan > 4094) return ZEXlog_out_of_range(__func__, __LINE__, "vlan_idx", 1, e->vlan, 4094), -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        return -1;
    }
    // A reference into the record, not a copy: all uses of it must come before the record is
    // cleared.
    const ZEXconfig_iface_desc_t &d = e->iface;
    if (first_users(root, d, name, err) != 0) return -1;
    ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
    if (ZEXconfig_sub_interface_have_qinq_child(&d, qinqs_of(root), &child) == 1) {
        char cname[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of(child, cname)) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
            return -1;
        }
        return zex::err::replace(err, "can not delete '%s', interface used by '%s'", name, cname), 1;
    }
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::append(err, "interface '%s' is used in wan load-balance rule(s)", name), -1;
    if (ipv6_wan_may_go(root, e->ipv6_wan, err) != 0 || last_users(root, d, name, err) != 0) return -1;
    // Placed after the guards, so that a refused delete keeps its IP interface. If the removal
    // itself fails, the record stays in use.
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return -1;
    // Saved before the clear, since the init needs the list to link the record again and to report
    // the change. An open index then sees the slot as free: if slot 7 goes while the lowest free
    // one is 30, 7 becomes the next to be handed out.
    void *parent = e->hdr.parent;
    ZEXobject_clear(e);
    ZEXconfig_init_interfaces_sub(e, parent);
    return 0;
}

// The descriptor counterpart of the search by name, for callers that have already parsed it. An
// index out of range is answered with -1 without a log line.
int ZEXconfig_interfaces_subs_search_sub_by_desc(const ZEXconfig_interfaces_subs_t *subs, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{subs, "subs"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_interfaces_get_sub_idx(desc, subs);
    return idx >= 0 && idx < static_cast<int>(kCnt) && ZEXobject_in_use(&subs->element[idx]) ? idx : -1;
}

// The VLAN is passed on by address, so any value, 0 included, is matched exactly; only the null of
// the function below means any VLAN.
int ZEXconfig_interfaces_sub_is_on_iface(const ZEXconfig_interfaces_subs_t *subs, const ZEXconfig_iface_desc_t *parent, uint32_t vlan) {
    if (!zex::given(__func__, __LINE__, {{subs, "subs"}, {parent, "desc"}})) return -1;
    return sub_on_parent(subs, *parent, &vlan, __func__);
}

int ZEXconfig_interface_have_sub_interface(const void *subs, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{subs, "subs"}, {desc, "desc"}})) return -1;
    return sub_on_parent(subs, *desc, nullptr, __func__);
}

// Answers 1 when found, 0 when none, -1 on a null argument. `child` is optional and is written
// only when one is found.
int ZEXconfig_sub_interface_have_qinq_child(const ZEXconfig_iface_desc_t *sub, const void *qinqs, ZEXconfig_iface_desc_t *child) {
    if (!zex::given(__func__, __LINE__, {{sub, "desc"}, {qinqs, "qinqs"}})) return -1;
    const int kind = qinq_kind_of_sub(sub->kind);
    // A kind that has no Q-in-Q counterpart cannot have such a child.
    if (kind < 0) return 0;
    // The inner VLAN is not compared: for a sub-interface of VLAN 100, a Q-in-Q with outer 100 and
    // inner 7 on the same interface number is a child, one with outer 200 is not.
    const auto *q = first_qinq(static_cast<const ZEXconfig_interfaces_qinqs_t *>(qinqs), ZEXconfig_iface_desc_to_units_set_static(sub),
                               sub->number, [&](const auto &e) { return e.iface.kind == kind && e.iface.vlan1 == sub->vlan1; });
    if (!q) return 0;
    if (child) *child = q->iface;
    return 1;
}

}  // extern "C"
