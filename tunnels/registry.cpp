// The tunnels node: one list per tunnel kind, the area check that runs each
// kind's whole-tunnel check in a fixed order, the SoftGRE default-profile
// rules, the lookups of a tunnel by interface descriptor and the SNMP
// initialisation-trap check shared by the kinds that offer the trap.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/node_read.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"
#include "prefetch.hpp"

namespace {

using Tunnels = ZEXconfig_tunnels_t;
using SearchFn = int (*)(const void *, const ZEXconfig_iface_desc_t *);
using CheckFn = int (*)(ZEXconfigs *, uint32_t, ZEXobject_error_description *);

// One tunnel kind as the registry sees it.  `size` is the element size of an
// inline list, 0 for a pointer list; `enabled` reads an element's switch.
struct Kind {
    // Byte offset of this kind's list within the tunnels node; slot_by_desc adds it to the node's
    // address.
    uint32_t offset;
    // Number of slots, used to reject an index beyond the list.
    uint32_t capacity;
    uint32_t size;
    // Returns the slot index for a descriptor, or a negative value when there is none.
    SearchFn search;
    bool (*enabled)(const void *element);
};

// Each element type has its own layout, so one instance per type reads the switch at the right
// place while all instances share one signature and fit in Kind.
template <class T>
bool enabled_of(const void *element) {
    return static_cast<const T *>(element)->enable != 0;
}

// Tells the two list layouts apart by size at compile time. A pointer list takes 9 bytes plus 4
// per slot, so 10 slots make 49 bytes and size becomes 0; an inline list has larger elements, does
// not match, and records the element size as its stride.
#define ZEX_TUNNEL_KIND_SEARCH(k, ptr, search)                                                          \
    Kind {                                                                                              \
        static_cast<uint32_t>(offsetof(Tunnels, k##s)), ZEXCONFIG_TUNNELS_##ptr##S_CNT,                 \
            sizeof(ZEXconfig_tunnels_##k##s_t) == 9 + 4 * ZEXCONFIG_TUNNELS_##ptr##S_CNT                \
                ? 0u                                                                                    \
                : static_cast<uint32_t>(sizeof(ZEXconfig_tunnels_##k##_t)),                             \
            search, enabled_of<ZEXconfig_tunnels_##k##_t>                                               \
    }
// Shorthand that derives the search function from the kind's name, so a kind used with it must
// follow that naming pattern.
#define ZEX_TUNNEL_KIND(k, ptr) ZEX_TUNNEL_KIND_SEARCH(k, ptr, ZEXconfig_tunnels_##k##s_search_##k##_by_desc)

// The kind served by a descriptor kind; false for a kind that is no tunnel.
bool kind_of(uint8_t desc_kind, Kind *out) {
    // On an unknown kind *out is left untouched, so callers must look at the result before using
    // it. A new tunnel kind needs a case here, or the descriptor lookups below will report it as
    // unsupported.
    switch (desc_kind) {
        // Two descriptor kinds share the sub list; its search function receives the whole
        // descriptor and can tell them apart.
        case 19: case 20: *out = ZEX_TUNNEL_KIND(sub, SUB); return true;
        case 29: *out = ZEX_TUNNEL_KIND(vti, VTI); return true;
        case 31: *out = ZEX_TUNNEL_KIND(l2tp, L2TP); return true;
        case 32: *out = ZEX_TUNNEL_KIND(l2tpv3, L2TPV3); return true;
        case 33: *out = ZEX_TUNNEL_KIND(gre, GRE); return true;
        case 34: *out = ZEX_TUNNEL_KIND(softgre, SOFTGRE); return true;
        case 35: *out = ZEX_TUNNEL_KIND(ip4ip4, IP4IP4); return true;
        case 36: *out = ZEX_TUNNEL_KIND(lt, LT); return true;
        case 37: *out = ZEX_TUNNEL_KIND(pptp, PPTP); return true;
        case 38: *out = ZEX_TUNNEL_KIND(pppoe, PPPOE); return true;
        case 39: *out = ZEX_TUNNEL_KIND(openvpn, OPENVPN); return true;
        case 40: *out = ZEX_TUNNEL_KIND(wireguard, WIREGUARD); return true;
        default: return false;
    }
}
#undef ZEX_TUNNEL_KIND
#undef ZEX_TUNNEL_KIND_SEARCH

// The size comparison in the macro would silently treat these lists as inline if their layout
// changed, and slot addresses would then be computed with the wrong stride. These asserts stop the
// build instead.
static_assert(sizeof(ZEXconfig_tunnels_vtis_t) == 9 + 4 * ZEXCONFIG_TUNNELS_VTIS_CNT, "VTI list holds pointers");
static_assert(sizeof(ZEXconfig_tunnels_wireguards_t) == 9 + 4 * ZEXCONFIG_TUNNELS_WIREGUARDS_CNT,
              "WireGuard list holds pointers");

// The child slot of the element in use for the descriptor, or null; logs an
// unsupported kind under the caller's name.
uint8_t *slot_by_desc(const void *tunnels, const ZEXconfig_iface_desc_t *desc, const char *fn, bool *pointer, Kind *kind = nullptr) {
    Kind k{};
    if (!kind_of(desc->kind, &k)) {
        ZEX_LOG_ERR("<%s> unsupported 'type' %d", fn, static_cast<int>(desc->kind));
        return nullptr;
    }
    auto *list = static_cast<uint8_t *>(const_cast<void *>(tunnels)) + k.offset;
    const int idx = k.search(list, desc);
    // A plain miss returns null without logging, unlike an unsupported kind. The upper bound keeps
    // the address computed below inside the list.
    if (idx < 0 || static_cast<uint32_t>(idx) >= k.capacity) return nullptr;
    *pointer = k.size == 0;
    if (kind) *kind = k;
    // The slots start right after the list header. Index 3 lies 12 bytes past it in a pointer list
    // and three element sizes past it in an inline one.
    return list + sizeof(ZEXobject_header_t) + static_cast<uint32_t>(idx) * (k.size ? k.size : 4u);
}

// The element a pointer-list slot holds, or null while the slot is empty.
void *pointed(const void *slot) {
    // Slots hold 32-bit addresses and may be unaligned, hence the memcpy into an integer. The
    // value is widened with zeros, so an element must lie in the low 4 GB, and an empty slot of 0
    // becomes null.
    uint32_t p = 0;
    memcpy(&p, slot, sizeof p);
    return reinterpret_cast<void *>(static_cast<uintptr_t>(p));
}

// Runs the kind's check on every slot of an inline list whose element is in use.
// The elements lie kilobytes apart: the head of one some slots on is asked
// for while this one is read.
template <typename List>
bool check_inline(ZEXconfigs *cfgs, const List &list, CheckFn check, ZEXobject_error_description *err) {
    // The slot count comes from the array type itself, so it follows the list declaration without
    // a separate constant.
    constexpr uint32_t n = sizeof(list.element) / sizeof(list.element[0]), kAhead = 8;
    for (uint32_t i = 0; i < n; ++i) {
        // The bound keeps the address within the array: with 10 slots, only slots 0 and 1 ask for
        // one ahead, namely 8 and 9.
        if (i + kAhead < n) zex::prefetch(&list.element[i + kAhead]);
        if (!ZEXobject_in_use(&list.element[i])) continue;
        // The check is given the configuration and the slot number, not the element. The PPTP
        // check, for one, reads the candidate by that number, so the list passed here should be
        // the candidate's own for both to look at the same tunnel. The first failure ends the
        // loop.
        if (check(cfgs, i, err) != 0) return false;
    }
    return true;
}

// Every element in use of a pointer list; empty slots and elements not in use
// are skipped.
template <typename List, typename Fn>
bool each_pointed(const List &list, Fn &&fn) {
    constexpr uint32_t n = sizeof(list.element) / sizeof(list.element[0]);
    for (uint32_t i = 0; i < n; ++i) {
        // An empty slot arrives as null, and the in-use test on the next line is what filters it
        // out before fn sees it.
        void *el = pointed(&list.element[i]);
        if (!ZEXobject_in_use(el)) continue;
        if (!fn(i, el)) return false;
    }
    return true;
}


// Always returns false, so a rule can write its message and fail in one statement. If the message
// cannot be written, that is logged and the check still fails.
bool softgre_fail(ZEXobject_error_description *err, const char *text) {
    if (!zex::err::write_at_end(err, "%s", text)) zex::null_line(__func__, __LINE__, "checkin");
    return false;
}

// The rules on the SoftGRE tunnels that carry the default profile.
bool softgre_default_profiles(ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    const ZEXconfig_root_t *root = &cfgs->candidate;
    // Both searches give a slot index, negative when no tunnel of that type carries the default
    // profile. They read the candidate, not the list being walked by the caller.
    const int d = ZEXconfig_search_softgre_tunnel_default_profile(root, ZEXCONFIG_SOFTGRE_TYPE_DATA, nullptr);
    const int m = ZEXconfig_search_softgre_tunnel_default_profile(root, ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT, nullptr);
    const auto &list = root->tunnels.softgres;
    // A negative or too large index counts as not enabled, so the lambda can be called without
    // testing the search result first.
    auto enabled = [&](int i) { return i >= 0 && i < ZEXCONFIG_TUNNELS_SOFTGRES_CNT && list.element[i].enable != 0; };
    // In this mode only the data tunnel matters: it must exist and be enabled, and the management
    // result is ignored.
    if (root->softgre_controller.data_tunnel_mode == ZEXCONFIG_SOFTGRE_MODE_WLC) {
        if (d < 0) return softgre_fail(err, "check tunnels softgres: default profile tunnel for mode \"data\" is missing");
        if (!enabled(d)) return softgre_fail(err, "check tunnels softgres: data tunnel with default profile is missing");
        return true;
    }
    // Equal results pass, which covers the case where neither type has a default-profile tunnel
    // and both searches give the same negative value. Below this line the two differ, so with data
    // at -1 and management at 2 the next test reports that only management is set.
    if (d == m) return true;
    if (d < 0)
        return softgre_fail(err, "check tunnels softgres: default profile sets for mode \"management\", but required "
                                 "for both modes");
    if (m < 0)
        return softgre_fail(err, "check tunnels softgres: default profile sets for mode \"data\", but required for "
                                 "both modes");
    // Both tunnels exist by now; being both on or both off is accepted, and only a mixed pair
    // fails.
    if (enabled(d) != enabled(m))
        return softgre_fail(err, "check tunnels softgres: required enable or disable both SoftGRE tunnels with "
                                 "default profiles");
    return true;
}

// Ties each list to its name and reflection. A new kind also needs its init call in
// ZEXconfig_init_tunnels and its place in ZEXconfig_check_tunnels.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Tunnels, l2tpv3s), "l2tpv3s", ZEXconfig_tunnels_l2tpv3s_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, l2tps), "l2tps", ZEXconfig_tunnels_l2tps_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, gres), "gres", ZEXconfig_tunnels_gres_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, ip4ip4s), "ip4ip4s", ZEXconfig_tunnels_ip4ip4s_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, vtis), "vtis", ZEXconfig_tunnels_vtis_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, lts), "lts", ZEXconfig_tunnels_lts_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, pptps), "pptps", ZEXconfig_tunnels_pptps_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, pppoes), "pppoes", ZEXconfig_tunnels_pppoes_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, openvpns), "openvpns", ZEXconfig_tunnels_openvpns_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, wireguards), "wireguards", ZEXconfig_tunnels_wireguards_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, softgres), "softgres", ZEXconfig_tunnels_softgres_reflection_init),
    zex::child(ZEX_FIELD(Tunnels, subs), "subs", ZEXconfig_tunnels_subs_reflection_init),
};
// The node has no attributes of its own, only the child lists.
constexpr zex::NodeDecl kDecl = zex::map("tunnels_ref_init", {}, kChildren);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels, kDecl)

void ZEXconfig_init_tunnels(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels, ZEXconfig_tunnels_reflection_init,
                          "ZEXconfig_init_tunnels", __LINE__))
        return;
    auto *t = static_cast<Tunnels *>(o);
    // Each list gets the tunnels node as its parent, so these calls must come after the header is
    // set up.
    ZEXconfig_init_tunnels_l2tpv3s(&t->l2tpv3s, t);
    ZEXconfig_init_tunnels_l2tps(&t->l2tps, t);
    ZEXconfig_init_tunnels_gres(&t->gres, t);
    ZEXconfig_init_tunnels_ip4ip4s(&t->ip4ip4s, t);
    ZEXconfig_init_tunnels_vtis(&t->vtis, t);
    ZEXconfig_init_tunnels_lts(&t->lts, t);
    ZEXconfig_init_tunnels_pptps(&t->pptps, t);
    ZEXconfig_init_tunnels_pppoes(&t->pppoes, t);
    ZEXconfig_init_tunnels_openvpns(&t->openvpns, t);
    ZEXconfig_init_tunnels_wireguards(&t->wireguards, t);
    ZEXconfig_init_tunnels_softgres(&t->softgres, t);
    ZEXconfig_init_tunnels_subs(&t->subs, t);
}

// Validates all the tunnel lists and returns 0 or -1. The && chain stops at the first failure, so
// the order of its terms decides which problem the user is told about when there are several.
int ZEXconfig_check_tunnels(ZEXconfigs *cfgs, ZEXconfig_tunnels_t *t, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {t, "cfg"}, {err, "err"}})) return -1;
    // Adapts a check that takes a slot number to the pointer-list walk, which also offers the
    // element.
    auto by_index = [&](auto &list, CheckFn check) {
        return each_pointed(list, [&](uint32_t i, void *) { return check(cfgs, i, err) == 0; });
    };
    const bool ok =
        check_inline(cfgs, t->l2tpv3s, ZEXconfig_check_tunnels_l2tpv3, err) &&
        check_inline(cfgs, t->l2tps, ZEXconfig_check_tunnels_l2tp, err) &&
        check_inline(cfgs, t->gres, ZEXconfig_check_tunnels_gre, err) &&
        check_inline(cfgs, t->ip4ip4s, ZEXconfig_check_tunnels_ip4ip4, err) &&
        // Every VTI in use is checked, not only those before the first gap:
        // an element behind a freed slot must not escape validation.
        by_index(t->vtis, ZEXconfig_check_tunnels_vti) &&
        check_inline(cfgs, t->lts, ZEXconfig_check_tunnels_lt, err) &&
        check_inline(cfgs, t->pptps, ZEXconfig_check_tunnels_pptp, err) &&
        check_inline(cfgs, t->pppoes, ZEXconfig_check_tunnels_pppoe, err) &&
        check_inline(cfgs, t->openvpns, ZEXconfig_check_tunnels_openvpn, err) &&
        each_pointed(t->wireguards,
                     [&](uint32_t, void *el) {
                         // The WireGuard check takes the element itself, so the slot number is
                         // dropped. The rules on the SoftGRE default profiles follow as a separate
                         // step, ahead of the per-tunnel SoftGRE checks, because they compare
                         // tunnels with each other.
                         return ZEXconfig_check_tunnels_wireguard(cfgs, el, err) == 0;
                     }) &&
        softgre_default_profiles(cfgs, err) &&
        check_inline(cfgs, t->softgres, ZEXconfig_check_tunnels_softgre, err) &&
        // Likewise every sub-interface in use, past any gap.
        check_inline(cfgs, t->subs, ZEXconfig_check_tunnels_sub, err);
    return ok ? 0 : -1;
}

// Answers 1 or 0, with null arguments and unsupported kinds both giving 0. It relies on the kind's
// search and does not look into the slot.
int ZEXconfig_tunnels_is_exist(const void *tunnels, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{tunnels, "cfg"}, {desc, "desc"}})) return 0;
    bool pointer = false;
    return slot_by_desc(tunnels, desc, __func__, &pointer) ? 1 : 0;
}

int ZEXconfig_tunnels_is_enable(const void *tunnels, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{tunnels, "cfg"}, {desc, "desc"}})) return 0;
    bool pointer = false;
    Kind k{};
    uint8_t *slot = slot_by_desc(tunnels, desc, __func__, &pointer, &k);
    if (!slot) return 0;
    // A pointer-list slot has to be followed to reach the element, while an inline slot is the
    // element. The null test on the next line covers an empty pointer slot, which then counts as
    // disabled.
    const void *el = pointer ? pointed(slot) : slot;
    return el && k.enabled(el) ? 1 : 0;
}

// Returns the address of the slot. For the inline kinds that is the tunnel itself, but for VTI and
// WireGuard it is the place holding the 32-bit pointer, so the caller must know the kind and
// follow it. The result is writable even though the node comes in as const.
void *ZEXconfig_tunnels_get_tunnel_by_desc(const void *tunnels, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{tunnels, "cfg"}, {desc, "desc"}})) return nullptr;
    bool pointer = false;
    return slot_by_desc(tunnels, desc, __func__, &pointer);
}

int ZEXconfig_check_tunnels_snmp_init_trap(const void *root, uint8_t init_trap, const ZEXconfig_iface_desc_t *desc,
                                           ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "config"}, {desc, "desc"}, {err, "err"}})) return -1;
    // Switching the trap off needs nothing from the SNMP server, so it passes at once.
    if (!init_trap) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        return -1;
    }
    const auto *r = static_cast<const ZEXconfig_root_t *>(root);
    // Starts as true and is replaced by the outcome of whichever message is written below.
    zex::err::Written w(true);
    // The server switch is tested before the sinks, so a disabled server is reported first even if
    // no sink exists either. Only a result of exactly 1 from the sink test lets the trap through.
    if (!r->snmp_server.enable)
        w = zex::err::append(err, "check %s: snmp server must be enabled for initialization trap", name);
    else if (ZEXconfig_check_snmp_server_sink_at_least_one_exists(root) == 1)
        return 0;
    else
        w = zex::err::append(err, "check %s: at least one snmp server sink must be configured for initialization trap",
                             name);
    // A message that could not be written is logged, and the check fails all the same.
    if (!w) zex::null_line(__func__, __LINE__, "err->end");
    return -1;
}

}  // extern "C"
