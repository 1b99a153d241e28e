// VPLS autodiscovery: one element per VPLS instance ("bgp <name>") with its
// VE identity, MTU, VPN id (one number space with the pseudowire ids) and two
// lists of route targets; an instance has either autodiscovery or
// pseudowires.
#include <algorithm>
#include <array>
#include <string>

#include "core/key_scan.hpp"
#include "mpls_internal.hpp"
#include "zexconfig/mtu.h"
#include "boundary.hpp"
#include "core/creation_rules.hpp"

using namespace zex::mpls;

namespace {

// The one type code in use: ZEXconfig_mpls_l2vpn_autodiscovery_type_parse gives it for the word
// "bgp", and ZEXconfig_mpls_l2vpn_autodiscovery_stringize_id refuses an id with another code. An
// unknown word is parsed to 0, which is therefore not a valid type.
constexpr uint32_t kAdType = 1;
// The %d is filled with the limit on list slots when a create finds none free.
constexpr const char *kAdFull = "Maximum number of VPLS autodiscoveries: %d, delete some first";

// Attributes with a check hand each new value to that function; the others are taken as their type
// allows. ve-id and vpn-id declare 0 as default although their checks refuse 0: in both fields 0
// stands for "not set yet", and ZEXconfig_check_mpls_l2vpn_autodiscovery reports it.
constexpr zex::AttrDecl kAdAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ad, encapsulation_mismatch), "encapsulation-mismatch"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ad, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ad, mtu), "mtu").with_check(ZEXconfig_check_mpls_l2vpn_autodiscovery_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ad, mtu_mismatch), "mtu-mismatch"),
    zex::attr(ZEXOBJ_T_ROUTE_DISTINGUISHER, ZEX_FIELD(Ad, rd), "rd"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Ad, ve_id), "ve-id").dflt(0).with_check(ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_id),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Ad, ve_range), "ve-range").with_check(ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_range),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Ad, vpn_id), "vpn-id").dflt(0).with_check(ZEXconfig_check_mpls_l2vpn_autodiscovery_vpn_id),
};
// Both lists share one declaration and one set of callbacks. At run time only the list's own kind
// field tells them apart, 1 for import and 0 for export.
constexpr zex::ChildDecl kAdChildren[] = {
    zex::child(ZEX_FIELD(Ad, export_targets), "export-targets", ZEXconfig_mpls_l2vpn_autodiscovery_targets_reflection_init),
    zex::child(ZEX_FIELD(Ad, import_targets), "import-targets", ZEXconfig_mpls_l2vpn_autodiscovery_targets_reflection_init),
};
// Written as a function because the byte-order callback is added to the node after zex::map has
// built it; being constexpr, it still yields a constant.
constexpr zex::NodeDecl ad_decl() {
    zex::NodeDecl d = zex::map("mpls_l2vpn_autodiscovery_ref_init", kAdAttrs, kAdChildren);
    // The type code inside the id belongs to the element's name and is not in the attribute table,
    // so its byte order is handled by this separate callback.
    d.cb.byte_order = ZEXconfig_mpls_l2vpn_autodiscovery_byte_order;
    return d;
}
constexpr zex::NodeDecl kAdDecl = ad_decl();
// The list works through callbacks that take an element by its full name, "bgp <name>". The
// private_ callback fills in the indexes by which route targets later find their owner, so it has
// to stay wired up along with create and alloc.
constexpr zex::NodeDecl kAdsDecl = zex::list(
    "mpls_l2vpn_autodiscoveries_ref_init", ZEXobject_kind_plist, ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT,
    zex::ElementDecl{sizeof(Ad), ZEXconfig_mpls_l2vpn_autodiscovery_reflection_init, ZEXconfig_mpls_l2vpn_autodiscovery_name_get,
                     ZEXconfig_mpls_l2vpn_autodiscovery_name_set, ZEXconfig_mpls_l2vpn_autodiscovery_default_get},
    zex::Callbacks{.names_get = ZEXconfig_mpls_l2vpn_autodiscoveries_names_get,
                   .search = ZEXconfig_mpls_l2vpn_autodiscoveries_search,
                   .create = ZEXconfig_mpls_l2vpn_autodiscoveries_create,
                   .alloc = ZEXconfig_mpls_l2vpn_autodiscoveries_alloc,
                   .private_ = ZEXconfig_mpls_l2vpn_autodiscoveries_private,
                   .clear = ZEXconfig_mpls_l2vpn_autodiscoveries_clear,
                   .filter_init = ZEXconfig_mpls_l2vpn_autodiscoveries_filter_init,
                   .filter_is_filtered_object = ZEXconfig_mpls_l2vpn_autodiscoveries_filter_is_filtered_object});

// A route target has no attributes: its value is its name, read and written by the name_get and
// name_set callbacks of the list below.
constexpr zex::NodeDecl kTargetDecl = zex::leaf("mpls_l2vpn_autodiscovery_target_ref_init", {});
// Same approach as ad_decl: the generic list node is built first, then the one field that differs
// is changed.
constexpr zex::NodeDecl targets_decl() {
    zex::NodeDecl d = zex::list(
        "mpls_l2vpn_autodiscovery_targets_ref_init", ZEXobject_kind_plist, ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT,
        zex::ElementDecl{sizeof(Target), ZEXconfig_mpls_l2vpn_autodiscovery_target_reflection_init,
                         ZEXconfig_mpls_l2vpn_autodiscovery_target_name_get, ZEXconfig_mpls_l2vpn_autodiscovery_target_name_set,
                         ZEXconfig_mpls_l2vpn_autodiscovery_target_default_get},
        zex::Callbacks{.names_get = ZEXconfig_mpls_l2vpn_autodiscovery_targets_names_get,
                       .search = ZEXconfig_mpls_l2vpn_autodiscovery_targets_search,
                       .create = ZEXconfig_mpls_l2vpn_autodiscovery_targets_create,
                       .alloc = ZEXconfig_mpls_l2vpn_autodiscovery_targets_alloc,
                       .private_ = ZEXconfig_mpls_l2vpn_autodiscovery_targets_private,
                       .clear = ZEXconfig_mpls_l2vpn_autodiscovery_targets_clear,
                       .filter_init = ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_init,
                       .filter_is_filtered_object = ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_is_filtered_object});
    d.slot_offset = offsetof(Targets, element);  // the kind and owner index come first
    return d;
}
constexpr zex::NodeDecl kTargetsDecl = targets_decl();

// The filter of both lists: a kind and the text given; nothing is hidden.
struct Filter {
    // 0 after the text "all", 1 after any other text.
    uint32_t kind;
    char text[64];
};
// The filter is built in memory that the caller passes as a plain pointer, so its size must stay
// bounded. It now takes 4 + 64 = 68 bytes; a larger text field has to keep within this limit.
static_assert(sizeof(Filter) <= 512);

// Gives the bare VPLS name without the "bgp" word, for messages. The length is bounded by the
// field because a name may fill it with no terminating zero.
std::string vpls_name(const Ad &a) { return std::string(a.id.name, strnlen(a.id.name, sizeof a.id.name)); }

// The route-target text of a value; null when it cannot be printed.
char *target_text(const ZEXconfig_route_distinguisher_t &v, char *buf) {
    // The whole buffer is cleared, so buf must have room for ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE
    // bytes whatever the length of the text.
    memset(buf, 0, ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE);
    ZEXconfig_route_distinguisher_t c;
    memcpy(&c, &v, sizeof c);
    return ZEXconfig_bgp_extcommunity_data_stringize(buf, ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE, c.global, c.local, c.type, ":");
}
// Turns route-target text into a value and reports success. The result is put together in a local
// and copied to out only at the end, so a text that does not parse leaves out as it was;
// ZEXconfig_mpls_l2vpn_autodiscovery_target_name_set relies on this to keep the old value.
bool parse_target(const char *text, ZEXconfig_route_distinguisher_t &out) {
    ZEXconfig_route_distinguisher_t v;
    ZEXconfig_init_route_distinguisher(&v);
    uint32_t g = 0, l = 0;
    uint16_t t = 0;
    if (ZEXconfig_bgp_extcommunity_parse_data(text, &g, &l, &t) != 0) return false;
    v.global = g, v.local = l, v.type = t;
    memcpy(&out, &v, sizeof v);
    return true;
}

// The owning autodiscovery of a route-target list or route target.
Ad *owner_of(void *root, uint32_t owner_idx, const char *fn, int line) {
    // The index is compared with the limit before the array is read, as it comes from a stored
    // field. An index out of range and an empty slot both end up as null, which is logged under
    // the caller's name; callers must test the result.
    Ad *a = owner_idx < ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT ? l2vpn_of(root).autodiscoveries.element[owner_idx] : nullptr;
    zex::given(fn, line, {{a, "autodiscovery"}});
    return a;
}

// Shared body of the mtu, ve-id and ve-range checks; both bounds are inclusive. fmt must take the
// VPLS name, then the low and the high bound as ints. fn and line are the caller's, so log lines
// point at the check that was called. o must be an autodiscovery, since its name goes into the
// message.
int range_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t lo, uint32_t hi,
                const char *fmt, const char *fn, int line) {
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // value_rule decides whether there is a value to test: a negative result fails the check, 0
    // ends it with success and no range test, and a positive one goes on.
    const int go = value_rule(fn, line, ptr, size);
    if (go <= 0) return go;
    uint32_t v = 0;
    // At most four bytes are copied. ve-id and ve-range are narrower than v, so v must start at
    // zero for the bytes that are not filled. memcpy also asks no alignment of ptr.
    memcpy(&v, ptr, size < sizeof v ? size : sizeof v);
    if (v >= lo && v <= hi) return 0;
    zex::err::write(err, fmt, vpls_name(*static_cast<const Ad *>(o)).c_str(), static_cast<int>(lo), static_cast<int>(hi));
    return -1;
}

// Builds the filter for either list in the caller's memory. The text "all" leaves kind 0 and an
// empty text; any other text sets kind 1 and is kept in the filter.
int filter_init(void *filter, const char *text, const char *fn) {
    if (!given(fn, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<Filter *>(filter);
    *f = Filter{};
    if (strcmp(text, "all") != 0) {
        f->kind = 1;
        zex::og::copy_cut(f->text, text);
    }
    return 0;
}
// Returns 1 for an element to be left out and 0 for one to be shown. filter_init does not store
// the word "all", so a filter it has built gives 0 here. A null argument gives 0 as well, so the
// element stays visible.
int filtered(void *filter, const void *element, const char *fn) {
    if (!given(fn, __LINE__, {{filter, "filter"}, {element, "o"}})) return 0;
    return strcmp(static_cast<const Filter *>(filter)->text, "all") == 0 ? 1 : 0;
}

}  // namespace

extern "C" {

// The four nodes form a tree: the list of autodiscoveries, the autodiscovery, its two route-target
// lists, and the route target. The declarations above refer to each other through these init
// functions, not directly.
ZEX_REFLECTION_INIT(mpls_l2vpn_autodiscoveries, kAdsDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_autodiscovery, kAdDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_autodiscovery_targets, kTargetsDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_autodiscovery_target, kTargetDecl)

// ---- The list -----------------------------------------------------------------------------
}  // extern "C"

namespace {

// Whether a pseudowire has the parent name: walked at a create, read from
// the pseudowires sorted by parent name for a validation's re-check of
// every autodiscovery.
struct PwsWalked {
    const Pws &pws;
    // The search gives an index, so 0 is a hit on the first pseudowire and only a negative result
    // means that there is none.
    bool named(const char *name) const { return ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_parent_name(&pws, name) >= 0; }
};
// Sorts the pseudowires once and then answers each name by binary search, so checking all
// autodiscoveries does not walk the pseudowire list again for each of them. It holds pointers into
// the list it was built from and must not outlive it or be used after the list has changed.
class PwsIndexed {
public:
    explicit PwsIndexed(const Pws &pws) {
        for (const Pw &p : pws.element)
            if (ZEXobject_in_use(&p)) by_name_[n_++] = &p;
        // The comparison is bounded by the field size because a stored name may have no
        // terminating zero. The lookup below must keep the same comparison, as a binary search
        // needs the order in which the list was sorted.
        std::sort(by_name_.begin(), by_name_.begin() + n_,
                  [](const Pw *x, const Pw *y) { return strncmp(x->eompls_name, y->eompls_name, sizeof x->eompls_name) < 0; });
    }
    bool named(const char *name) const {
        const Pw *const *end = by_name_.data() + n_;
        const Pw *const *at = std::lower_bound(by_name_.data(), end, name,
                                               [](const Pw *p, const char *n) { return strncmp(p->eompls_name, n, sizeof p->eompls_name) < 0; });
        // lower_bound gives the first name not less than the one wanted, which need not be equal
        // to it. With "a" and "c" in the index, a search for "b" stops at "c" and must answer no;
        // a search for "d" reaches the end, which must not be read.
        return at != end && zex::og::same((*at)->eompls_name, name);
    }

private:
    // Only the first n_ entries are filled. The array has a place for each possible pseudowire, so
    // the constructor needs no allocation.
    std::array<const Pw *, ZEXCONFIG_MPLS_L2VPN_PWS_CNT> by_name_{};
    size_t n_ = 0;
};

// The create's rule that reads the pseudowires: a VPLS that has pseudowires
// takes no autodiscovery. The create runs it on a new autodiscovery, the
// validation on every one.
template <class Lookup>
int pseudowire_rule(const Lookup &pws, const char *name, ZEXobject_error_description *err) {
    if (!pws.named(name)) return 0;
    return zex::err::write(err, "check 'vpls %s': can not enable autodiscovery mode because pseudowire(s) are created", name), -1;
}

}  // namespace

extern "C" {

void ZEXconfig_init_mpls_l2vpn_autodiscoveries(void *o, void *parent) {
    init_list<Ads>(o, parent, ZEXconfig_type__mpls_l2vpn_autodiscoveries, ZEXconfig_mpls_l2vpn_autodiscoveries_reflection_init, nullptr, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_autodiscoveries_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Ads>(list, name, root, __func__, __LINE__);
}
// Adds an autodiscovery under the name "bgp <name>" and returns its slot index, or -1. Parsing and
// the pseudowire rule come before a slot is taken, so a refused name leaves the list unchanged.
// Indexes and list kinds are not set here; ZEXconfig_mpls_l2vpn_autodiscoveries_private does that.
int ZEXconfig_mpls_l2vpn_autodiscoveries_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    AdId id{};
    if (ZEXconfig_mpls_l2vpn_autodiscovery_parse_id(name, &id) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_mpls_l2vpn_autodiscovery_parse_id failed", __func__);
        return -1;
    }
    if (pseudowire_rule(PwsWalked{l2vpn_of(root).pws}, id.name, err) != 0) return -1;
    auto *l = static_cast<Ads *>(list);
    const int idx = zex::og::take_pointer(l, err, ZEXconfig_init_mpls_l2vpn_autodiscovery, false, kAdFull, "autodiscovery",
                                          __func__, __LINE__);
    if (idx < 0) return -1;
    // The id is copied once the slot has been taken, since it is the part that the element's init
    // function does not set.
    memcpy(&l->element[idx]->id, &id, sizeof id);
    return idx;
}
// Applies the create's pseudowire rule again to each autodiscovery in use, for configurations
// where pseudowires and autodiscoveries may have arrived in any order. It stops at the first one
// that breaks the rule and reports it under its full name.
int ZEXconfig_mpls_l2vpn_autodiscoveries_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const L2vpn &l2 = l2vpn_of(root);
    const PwsIndexed pws(l2.pws);
    // Receives the rule's own message, which is then handed on with the path and the element name.
    // It is cleared before each element.
    ZEXobject_error_description why{};
    for (const Ad *a : l2.autodiscoveries.element) {
        if (!ZEXobject_in_use(a)) continue;
        // One byte more than the field, so that a name filling the whole field still gets its
        // terminating zero; the lookup expects terminated text.
        char name[sizeof a->id.name + 1];
        zex::og::copy_cut(name, a->id.name);
        zex::err::clear(&why);
        if (pseudowire_rule(pws, name, &why) != 0) {
            // The name can be null when the id does not print; an empty name is then reported, so
            // the broken rule is not lost.
            const char *own = ZEXconfig_mpls_l2vpn_autodiscovery_name_get(a);
            return zex::core::creation_rule_broken(err, "mpls.l2vpn.autodiscoveries", own ? own : "", why);
        }
    }
    return 0;
}
// Writes down where the element sits. The element keeps its slot index, and both route-target
// lists get it as owner_idx. Creating or deleting a route target goes through that index to reach
// the autodiscovery, so this has to run before route targets are added.
int ZEXconfig_mpls_l2vpn_autodiscoveries_private(void *list, const char *name, uint32_t idx, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    Ad *a = idx < ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT ? static_cast<Ads *>(list)->element[idx] : nullptr;
    if (!zex::given(__func__, __LINE__, {{a, "autodiscovery"}})) return -1;
    ZEX_SET_U32(a->idx, idx);
    ZEX_SET_U32(a->import_targets.owner_idx, idx);
    ZEX_SET_U32(a->export_targets.owner_idx, idx);
    // These values choose the list again in ZEXconfig_mpls_l2vpn_autodiscovery_target_default and
    // the word "import" or "export" in the message about a full list.
    a->import_targets.kind = 1;
    a->export_targets.kind = 0;
    return 0;
}
// Finds an autodiscovery by its full name. Type and VPLS name must both match, and a name that
// does not parse gives -1, the same as one that is not found.
int ZEXconfig_mpls_l2vpn_autodiscoveries_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    AdId id{};
    if (ZEXconfig_mpls_l2vpn_autodiscovery_parse_id(name, &id) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_mpls_l2vpn_autodiscovery_parse_id failed", __func__);
        return -1;
    }
    return zex::og::find(static_cast<const Ads *>(list), [&](const Ad &a) {
        AdId own;
        memcpy(&own, &a.id, sizeof own);
        return ZEXconfig_mpls_l2vpn_autodiscovery_cmp_id(&own, &id) == 0;
    });
}
// Answers a request made of a mode, the type word "bgp" and, for the mode "vpn_id", a number. For
// "vpn_id bgp 100" the mode is "vpn_id", the number is 100, and the name of the first
// autodiscovery with VPN id 100 is added to the buffer. No match is a success with nothing added.
int ZEXconfig_mpls_l2vpn_autodiscoveries_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                                   uint32_t *used) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {request, "request"}, {buffer, "buffer"}, {size, "size"},
                                    {used, "used"}}))
        return -1;
    char mode[64], type[32];
    if (zex::core::KeyScan(request).word(mode).count() != 1) {
        ZEX_LOG_DBG("<%s> failed to parse request mode", __func__);
        return -1;
    }
    uint32_t t = 0;
    // Each scan starts again at the beginning of the request and skips the words already read, so
    // the count covers just the one field wanted.
    if (zex::core::KeyScan(request).skip_word().word(type).count() != 1 || strcmp(type, "bgp") != 0) {
        ZEX_LOG_DBG("<%s> failed to parse request type", __func__);
        return -1;
    }
    (void)t;
    // Any other mode is accepted and lists nothing.
    if (strcmp(mode, "vpn_id") != 0) return 0;
    uint32_t vpn_id = 0;
    if (zex::core::KeyScan(request).skip_word().skip_word().num(vpn_id).count() != 1) {
        ZEX_LOG_DBG("<%s> failed to parse request vpn_id", __func__);
        return -1;
    }
    const Ad *a = ZEXconfig_mpls_l2vpn_autodiscoveries_search_first_autodiscovery_by_id(list, vpn_id);
    if (!a) return 0;
    const char *text = ZEXconfig_mpls_l2vpn_autodiscovery_name_get(a);
    if (!zex::given(__func__, __LINE__, {{text, "pw_name"}})) return -1;
    ZEXconfig_buffer_add(buffer, size, used, text);
    return 0;
}
// Frees an autodiscovery together with its route targets. The targets must go first: the only
// pointers to them are inside the element, and would be lost with it. An index out of range or an
// empty slot is logged and refused.
int ZEXconfig_mpls_l2vpn_autodiscoveries_clear(void *list, uint32_t idx) {
    auto *l = static_cast<Ads *>(list);
    if (!l || idx >= ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT || !l->element[idx])
        return zex::null_line(__func__, __LINE__, "autodiscoveries->element[idx]", -1);
    // Route targets still held are freed with their owner.
    for (Targets *t : {&l->element[idx]->import_targets, &l->element[idx]->export_targets})
        for (uint32_t i = 0; i < ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT; ++i) {
            free(t->element[i]);
            t->element[i] = nullptr;
        }
    return zex::og::free_slot(l, idx, "autodiscoveries->element[idx]", __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_autodiscoveries_filter_init(void *filter, const char *text) { return filter_init(filter, text, __func__); }
int ZEXconfig_mpls_l2vpn_autodiscoveries_filter_is_filtered_object(void *filter, const void *element) {
    return filtered(filter, element, __func__);
}
// Takes the bare VPLS name, unlike ZEXconfig_mpls_l2vpn_autodiscoveries_search, which expects the
// "bgp" word in front. The type is not compared.
int ZEXconfig_mpls_l2vpn_autodiscoveries_get_idx_autodiscovery_by_name(const void *list, const char *name) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Ads *>(list), [&](const Ad &a) { return zex::og::same(a.id.name, name); });
}
ZEXconfig_mpls_l2vpn_autodiscovery_t *ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(const void *list,
                                                                                                       const char *name) {
    const int i = ZEXconfig_mpls_l2vpn_autodiscoveries_get_idx_autodiscovery_by_name(list, name);
    // The pointer leads into the list's own element; it stays valid only until that slot is
    // cleared.
    return i < 0 ? nullptr : static_cast<const Ads *>(list)->element[i];
}
// Asking for VPN id 0 would match autodiscoveries whose id has not been set, as 0 is the initial
// value.
ZEXconfig_mpls_l2vpn_autodiscovery_t *ZEXconfig_mpls_l2vpn_autodiscoveries_search_first_autodiscovery_by_id(const void *list,
                                                                                                           uint32_t vpn_id) {
    if (!given(__func__, __LINE__, {{list, "o"}})) return nullptr;
    const auto *l = static_cast<const Ads *>(list);
    const int i = zex::og::find(l, [&](const Ad &a) { return ZEX_U32(a.vpn_id) == vpn_id; });
    return i < 0 ? nullptr : l->element[i];
}

// ---- The element ----------------------------------------------------------------------------
void ZEXconfig_init_mpls_l2vpn_autodiscovery(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn_autodiscovery, ZEXconfig_mpls_l2vpn_autodiscovery_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *a = static_cast<Ad *>(o);
    ZEXconfig_init_mpls_l2vpn_autodiscovery_targets(&a->import_targets, a);
    ZEXconfig_init_mpls_l2vpn_autodiscovery_targets(&a->export_targets, a);
    a->ve_id = 0;
    // Lies within the 8 to 100 that the ve-range check accepts, so this value need not be set by
    // hand.
    a->ve_range = 10;
    ZEX_SET_U32(a->mtu, ZEXCONFIG_MTU_STANDARD);
    a->mtu_mismatch = a->encapsulation_mismatch = 0;
    ZEXconfig_route_distinguisher_t rd;
    ZEXconfig_init_route_distinguisher(&rd);
    memcpy(&a->rd, &rd, sizeof rd);
    ZEX_SET_U32(a->vpn_id, 0);
    a->history_statistic = 0;
}
void *ZEXconfig_mpls_l2vpn_autodiscovery_default_get(void) {
    // The record is built on the first call and the same pointer is returned from then on, so
    // callers share it and must not change or free it.
    static Ad *rec = zex::og::default_record<Ad>(ZEXconfig_init_mpls_l2vpn_autodiscovery);
    return rec;
}
// Deletes the element: finds its slot, clears its contents and then releases it. After a success o
// must not be used any more.
int ZEXconfig_mpls_l2vpn_autodiscovery_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return -1;
    auto *a = static_cast<Ad *>(o);
    // o arrives as an untyped pointer, so the type in its header is tested before the other fields
    // are relied on.
    if (a->hdr.type != ZEXconfig_type__mpls_l2vpn_autodiscovery) return -1;
    Ads &l = l2vpn_of(root).autodiscoveries;
    // The slot is the one that holds this element: an index that does not
    // point back at it must not free another element.
    uint32_t idx = ZEX_U32(a->idx);
    // The stored index is used only if that slot holds this very element. Otherwise the list is
    // searched by pointer, with the slot count standing for "not found": if the element sits in
    // slot 3 but its index says 7, slot 3 is the one freed.
    if (idx >= ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT || l.element[idx] != a) {
        idx = ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT;
        for (uint32_t i = 0; i < ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT; ++i)
            if (l.element[i] == a) idx = i;
        if (idx == ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT) return zex::null_line(__func__, __LINE__, "autodiscovery", -1);
    }
    // This needs the element still allocated, so it comes before the slot is released.
    ZEXobject_clear(a, root, err, 0);
    return ZEXconfig_mpls_l2vpn_autodiscoveries_clear(&l, idx);
}
// Writes a value in both cases: the type code for "bgp", and 0 for an unknown word, along with a
// result of -1.
int ZEXconfig_mpls_l2vpn_autodiscovery_type_parse(const char *text, uint32_t *value) {
    if (!given(__func__, __LINE__, {{text, "str"}, {value, "value"}})) return -1;
    if (!strcmp(text, "bgp")) return *value = kAdType, 0;
    *value = 0;
    ZEX_LOG_ERR("<%s> unknown type: '%s'", __func__, text);
    return -1;
}
// A VPLS name longer than its field is refused rather than written past it.
int ZEXconfig_mpls_l2vpn_autodiscovery_parse_id(const char *text, ZEXconfig_mpls_l2vpn_autodiscovery_id_t *id) {
    if (!given(__func__, __LINE__, {{text, "str"}, {id, "id"}})) return -1;
    char type[16];
    AdId k{};
    const char *p = text;
    // The first word is the type and the second the VPLS name: "bgp cust1" gives "bgp" and
    // "cust1". A missing word fails here, before id is written.
    if (!next_word(p, type, sizeof type) || !next_word(p, k.name, sizeof k.name)) {
        ZEX_LOG_ERR("<%s> invalid autodiscovery name: '%s'", __func__, text);
        return -1;
    }
    uint32_t t = 0;
    const int rc = ZEXconfig_mpls_l2vpn_autodiscovery_type_parse(type, &t);
    k.type = t;
    // The id is written even if the type is unknown, then with type 0, so callers may use it only
    // when the result is 0. The callers here parse into a local for that reason.
    memcpy(id, &k, sizeof k);
    if (rc != 0) {
        ZEX_LOG_ERR("<%s> invalid autodiscovery type: '%s'", __func__, type);
        return -1;
    }
    return 0;
}
int ZEXconfig_mpls_l2vpn_autodiscovery_stringize_id(const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *id, char *buffer,
                                                    size_t size) {
    if (!given(__func__, __LINE__, {{id, "id"}, {buffer, "buffer"}})) return -1;
    AdId k;
    memcpy(&k, id, sizeof k);
    if (k.type != kAdType) {
        ZEX_LOG_ERR("<%s> unknown type: '%d'", __func__, static_cast<int>(k.type));
        ZEX_LOG_ERR("<%s> ZEXconfig_l2vpn_autodiscovery_type_stringize failed", __func__);
        return -1;
    }
    // The precision stops the read at the end of the name field, which may lack a terminating
    // zero. snprintf returns the full length needed, so a result not below size means the text was
    // cut and is refused: "bgp cust1" has 9 characters and needs a size of at least 10.
    const int n = snprintf(buffer, size, "%s %.*s", "bgp", static_cast<int>(sizeof k.name), k.name);
    return n < 0 || static_cast<size_t>(n) >= size ? -1 : 0;
}
// Returns 0 for equal ids, 1 for different ones and -1 for a null argument. The result gives no
// order, so it cannot be used for sorting.
int ZEXconfig_mpls_l2vpn_autodiscovery_cmp_id(const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *a,
                                              const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *b) {
    if (!given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return -1;
    AdId x, y;
    memcpy(&x, a, sizeof x);
    memcpy(&y, b, sizeof y);
    return x.type == y.type && strncmp(x.name, y.name, sizeof x.name) == 0 ? 0 : 1;
}
const char *ZEXconfig_mpls_l2vpn_autodiscovery_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char *b = name_buffer<Ad, 48>();
    // The size given here must match the one in the name_buffer call above. A name that does not
    // fit makes the result null, and callers have to allow for that.
    if (ZEXconfig_mpls_l2vpn_autodiscovery_stringize_id(&static_cast<const Ad *>(o)->id, b, 48) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_mpls_l2vpn_autodiscovery_stringize_id failed", __func__);
        return nullptr;
    }
    return b;
}
int ZEXconfig_mpls_l2vpn_autodiscovery_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    AdId id{};
    // Parsing goes into a local, so a bad name leaves the element's present id in place.
    if (ZEXconfig_mpls_l2vpn_autodiscovery_parse_id(name, &id) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_mpls_l2vpn_autodiscovery_parse_id failed", __func__);
        return -1;
    }
    memcpy(&static_cast<Ad *>(o)->id, &id, sizeof id);
    return 0;
}
// Swaps the bytes of the type code inside the id, unless big-endian order is asked for, in which
// case the element is left alone.
int ZEXconfig_mpls_l2vpn_autodiscovery_byte_order(void *o, int order) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    zex::og::swap32(&static_cast<Ad *>(o)->id.type);
    return 0;
}
// Checks that the element is complete, not that single values are valid: VE id and VPN id must
// have been set. The VE id is tested first, so when both are missing only that one is reported.
int ZEXconfig_check_mpls_l2vpn_autodiscovery(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_autodiscovery_t *a,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator, not the function around it.
        if (!given("ZEXconfig_check_mpls_l2vpn_autodiscovery", __LINE__, {{cfgs, "data"}, {a, "cfg"}, {err, "err"}})) return -1;
        const std::string name = vpls_name(*a);
        if (a->ve_id == 0) return zex::err::write(err, "check 'vpls %s': set 've id' first", name.c_str()), -1;
        if (ZEX_U32(a->vpn_id) == 0) return zex::err::write(err, "check 'vpls %s': set 'vpn id' first", name.c_str()), -1;
        return 0;
    });
}
// Refuses a VPN id that is 0 or already taken. Since pseudowires and autodiscoveries draw on the
// same numbers, both lists are searched, autodiscoveries first, and the message names the holder
// of the id.
int ZEXconfig_check_mpls_l2vpn_autodiscovery_vpn_id(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_mpls_l2vpn_autodiscovery_vpn_id", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const int go = value_rule("ZEXconfig_check_mpls_l2vpn_autodiscovery_vpn_id", __LINE__, ptr, size);
        if (go <= 0) return go;
        uint32_t v = 0;
        memcpy(&v, ptr, size < sizeof v ? size : sizeof v);
        const std::string name = vpls_name(*static_cast<const Ad *>(o));
        if (v == 0)
            return zex::err::write(err, "check 'vpls %s': 'vpn id' should be in the range of %u-%u", name.c_str(), 1u, 4294967295u), -1;
        const L2vpn &l = l2vpn_of(static_cast<const void *>(root));
        // The element's own VPN id is no conflict: setting it again changes nothing.
        const Ad *other = nullptr;
        // The loop runs through all slots, but only the first match is kept for the message.
        for (const Ad *a : zex::core::set_slots(l.autodiscoveries))
            if (a != o && ZEXobject_in_use(a) && ZEX_U32(a->vpn_id) == v && !other) other = a;
        if (other)
            return zex::err::write(err, "check 'vpls %s': 'vpn id' is already in use in the 'vpls %s'", name.c_str(),
                                   vpls_name(*other).c_str()),
                   -1;
        if (const Pw *p = ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_id(&l.pws, v)) {
            // A type beyond the last known one is shown as an empty word instead of being passed
            // to the stringize function.
            const uint32_t t = ZEX_U32(p->type);
            return zex::err::write(err, "check 'vpls %s': 'vpn id' is already in use in the '%s %.*s'", name.c_str(),
                                   t <= ZEXCONFIG_EOMPLS_TYPE_VPLS ? ZEXconfig_eompls_type_stringize(t) : "",
                                   static_cast<int>(sizeof p->eompls_name), p->eompls_name),
                   -1;
        }
        return 0;
    });
}
int ZEXconfig_check_mpls_l2vpn_autodiscovery_mtu(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return range_check(root, o, ptr, size, err, ZEXCONFIG_MTU_MIN, ZEXCONFIG_MTU_MAX,
                           "check 'vpls %s': 'mtu' should be in the range of %d-%d", "ZEXconfig_check_mpls_l2vpn_autodiscovery_mtu", __LINE__);
    });
}
int ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_id(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // 1 and 16384 are both accepted. 0 is refused because it marks a VE id that has not been
        // set.
        return range_check(root, o, ptr, size, err, 1, 16384, "check 'vpls %s': 've id' should be in the range of %d-%d", "ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_id",
                           __LINE__);
    });
}
int ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_range(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return range_check(root, o, ptr, size, err, 8, 100, "check 'vpls %s': 've range' should be in the range of %d-%d", "ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_range",
                           __LINE__);
    });
}

// ---- Route targets ----------------------------------------------------------------------------
void ZEXconfig_init_mpls_l2vpn_autodiscovery_targets(void *o, void *parent) {
    init_list<Targets>(o, parent, ZEXconfig_type__mpls_l2vpn_autodiscovery_targets, ZEXconfig_mpls_l2vpn_autodiscovery_targets_reflection_init, nullptr, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Targets>(list, name, root, __func__, __LINE__);
}
// Adds a route target to one of the two lists and returns its slot index, or -1. The owner is
// looked up first, through the list's owner_idx, because the message about a full list needs the
// VPLS name.
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_autodiscovery_targets_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *l = static_cast<Targets *>(list);
        const Ad *owner = owner_of(root, ZEX_U32(l->owner_idx), "ZEXconfig_mpls_l2vpn_autodiscovery_targets_create", __LINE__);
        if (!owner) return -1;
        const int idx = zex::og::first_free(l);
        if (idx < 0)
            return zex::err::write(err, "Maximum number of %s route-targets in the VPLS '%s': %d, delete some first",
                                   l->kind ? "import" : "export", vpls_name(*owner).c_str(), ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT),
                   -1;
        Target *t = l->element[idx];
        // A free slot may be empty or may still hold an element that is not in use; that element
        // is used again, and only an empty slot needs memory and init.
        if (!t) {
            t = static_cast<Target *>(ZEXobject_element_zalloc(sizeof(Target)));
            if (!zex::given("ZEXconfig_mpls_l2vpn_autodiscovery_targets_create", __LINE__, {{t, "target"}})) {
                ZEX_LOG_ERR("<%s> can't malloc memory", "ZEXconfig_mpls_l2vpn_autodiscovery_targets_create");
                return -1;
            }
            l->element[idx] = t;
            ZEXconfig_init_mpls_l2vpn_autodiscovery_target(t, l);
        }
        if (!parse_target(name, t->value)) {
            ZEX_LOG_ERR("<%s> ZEXconfig_bgp_extcommunity_parse_data failed", "ZEXconfig_mpls_l2vpn_autodiscovery_targets_create");
            return -1;
        }
        // Set last, once the text has parsed. After a bad text the element stays in its slot but
        // is not in use, so ZEXconfig_mpls_l2vpn_autodiscovery_targets_names_get passes over it.
        ZEXobject_set_in_use(&t->hdr, 1);
        return idx;
    });
}
// Gives the route target what it needs to find its own slot later. A target in slot 3 of the
// import list of autodiscovery 5 gets idx 3, owner_idx 5 and kind 1. The list's own owner_idx and
// kind must already be set, as they are copied from it.
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_private(void *list, const char *name, uint32_t idx, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    auto *l = static_cast<Targets *>(list);
    Target *t = idx < ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT ? l->element[idx] : nullptr;
    if (!zex::given(__func__, __LINE__, {{t, "target"}})) return -1;
    ZEX_SET_U32(t->idx, idx);
    ZEX_SET_U32(t->owner_idx, ZEX_U32(l->owner_idx));
    t->kind = l->kind;
    return 0;
}
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_route_distinguisher_t v;
    if (!parse_target(name, v)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_bgp_extcommunity_parse_data failed", __func__);
        return -1;
    }
    // Values are compared, not texts, so two spellings that parse to the same value find the same
    // route target.
    return zex::og::find(static_cast<const Targets *>(list), [&](const Target &t) {
        ZEXconfig_route_distinguisher_t own;
        memcpy(&own, &t.value, sizeof own);
        return ZEXconfig_route_distinguisher_cmp(&own, &v) == 0;
    });
}
// Adds the text of each route target in use, in slot order; the request text is ignored. The first
// one that cannot be printed or added ends the call with -1, and names added before it are not
// taken back.
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size,
                                                         uint32_t *used) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}})) return -1;
    for (const Target *t : zex::core::set_slots(*static_cast<const Targets *>(list))) {
        if (!ZEXobject_in_use(t)) continue;
        char text[ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE];
        if (!target_text(t->value, text)) {
            ZEX_LOG_ERR("<%s> ZEXconfig_bgp_extcommunity_data_stringize failed", __func__);
            return -1;
        }
        if (ZEXconfig_buffer_add(buffer, size, used, text) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", __func__);
            return -1;
        }
    }
    return 0;
}
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Targets *>(list), idx, "targets->element[idx]", __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_init(void *filter, const char *text) {
    return filter_init(filter, text, __func__);
}
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_is_filtered_object(void *filter, const void *element) {
    return filtered(filter, element, __func__);
}
// The value gets the neutral content of ZEXconfig_init_route_distinguisher; the real one follows
// from the create or from setting the name.
void ZEXconfig_init_mpls_l2vpn_autodiscovery_target(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn_autodiscovery_target,
                          ZEXconfig_mpls_l2vpn_autodiscovery_target_reflection_init, __func__, __LINE__, false))
        return;
    auto *t = static_cast<Target *>(o);
    ZEXconfig_route_distinguisher_t rd;
    ZEXconfig_init_route_distinguisher(&rd);
    memcpy(&t->value, &rd, sizeof rd);
}
void *ZEXconfig_mpls_l2vpn_autodiscovery_target_default_get(void) {
    static Target *rec = zex::og::default_record<Target>(ZEXconfig_init_mpls_l2vpn_autodiscovery_target);
    return rec;
}
// Deletes a route target using only what it stores about its place: owner_idx leads to the
// autodiscovery, kind to one of its two lists and idx to the slot. Unlike the delete of an
// autodiscovery, a wrong index is refused and no search by pointer follows.
int ZEXconfig_mpls_l2vpn_autodiscovery_target_default(void *o, void *root, ZEXobject_error_description *, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return -1;
    auto *t = static_cast<Target *>(o);
    if (t->hdr.type != ZEXconfig_type__mpls_l2vpn_autodiscovery_target) return -1;
    Ad *owner = owner_of(root, ZEX_U32(t->owner_idx), __func__, __LINE__);
    if (!owner) return -1;
    Targets &l = t->kind ? owner->import_targets : owner->export_targets;
    const uint32_t idx = ZEX_U32(t->idx);
    // Only the slot that holds this route target is emptied.
    if (idx >= ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT || l.element[idx] != t)
        return zex::null_line(__func__, __LINE__, "targets->element[idx]", -1);
    return ZEXconfig_mpls_l2vpn_autodiscovery_targets_clear(&l, idx);
}
const char *ZEXconfig_mpls_l2vpn_autodiscovery_target_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char *b = name_buffer<Target, ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE>();
    target_text(static_cast<const Target *>(o)->value, b);
    return b;
}
int ZEXconfig_mpls_l2vpn_autodiscovery_target_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // A text that does not parse leaves the present value unchanged, because parse_target writes
    // only on success.
    if (parse_target(name, static_cast<Target *>(o)->value)) return 0;
    ZEX_LOG_ERR("<%s> ZEXconfig_bgp_extcommunity_parse_data failed", __func__);
    return -1;
}

}  // extern "C"
