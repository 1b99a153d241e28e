// The L2VPN node, its pseudowire classes with the jumbo-frame MTU rule, and
// the pseudowires: keys "<type> <instance> <pw interface>", the creation
// rules that keep one pseudowire per p2p instance and per pseudowire
// interface, the checks and the names query.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/key_scan.hpp"
#include "mpls_internal.hpp"
#include "zexconfig/mtu.h"
#include "zexconfig/services_system.h"
#include "boundary.hpp"
#include "core/creation_rules.hpp"

using namespace zex::mpls;

namespace {

// Each entry ties a member of the node to its configuration key and to the routine that describes
// that child. The order here is not the one in which dependent children load; the fill rule below
// sets that.
constexpr zex::ChildDecl kL2vpnChildren[] = {
    zex::child(ZEX_FIELD(L2vpn, pws), "pws", ZEXconfig_mpls_l2vpn_pws_reflection_init),
    zex::child(ZEX_FIELD(L2vpn, pw_classes), "pw-classes", ZEXconfig_mpls_l2vpn_pw_classes_reflection_init),
    zex::child(ZEX_FIELD(L2vpn, eomplses), "eomplses", ZEXconfig_mpls_l2vpn_eomplses_reflection_init),
    zex::child(ZEX_FIELD(L2vpn, autodiscoveries), "autodiscoveries", ZEXconfig_mpls_l2vpn_autodiscoveries_reflection_init),
};
// Autodiscoveries load before the pseudowires: an autodiscovery named after a
// p2p instance may exist beside that instance's pseudowire (it is created
// first), and a saved file must reload whatever the record order is.
constexpr zex::FillBefore kL2vpnFill[] = {{"autodiscoveries", "pws"}};
// The map builder is not given the load order, so it is added to the finished declaration. Being
// constexpr, this still yields a compile-time constant.
constexpr zex::NodeDecl l2vpn_decl() {
    zex::NodeDecl d = zex::map("mpls_l2vpn_ref_init", {}, kL2vpnChildren);
    d.fill_before = kL2vpnFill;
    return d;
}
constexpr zex::NodeDecl kL2vpnDecl = l2vpn_decl();

// Of the class attributes only the MTU has a check of its own, because its limit depends on a
// system setting outside the class.
constexpr zex::AttrDecl kClassAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Class, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Class, mtu), "mtu").with_check(ZEXconfig_check_mpls_l2vpn_pw_class_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Class, stlv_disable), "stlv-disable"),
};
constexpr zex::NodeDecl kClassDecl = zex::leaf("mpls_l2vpn_pw_class_ref_init", kClassAttrs);
constexpr zex::NodeDecl kClassesDecl = zex::list(
    "mpls_l2vpn_pw_classes_ref_init", ZEXobject_kind_list, ZEXCONFIG_MPLS_L2VPN_PW_CLASSES_CNT,
    zex::ElementDecl{sizeof(Class), ZEXconfig_mpls_l2vpn_pw_class_reflection_init, ZEXconfig_mpls_l2vpn_pw_class_name_get,
                     ZEXconfig_mpls_l2vpn_pw_class_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mpls_l2vpn_pw_classes_names_get, .search = ZEXconfig_mpls_l2vpn_pw_classes_search,
                   .create = ZEXconfig_mpls_l2vpn_pw_classes_create, .alloc = ZEXconfig_mpls_l2vpn_pw_classes_alloc});

// Type, instance name and pseudowire interface are absent here because they form the key: the name
// setter writes them and the name getter reads them back. Changing one means another key, not
// another attribute value.
constexpr zex::AttrDecl kPwAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Pw, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Pw, enable), "enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Pw, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Pw, neighbor_address), "neighbor-address")
        .with_check(ZEXconfig_check_mpls_l2vpn_pw_neighbor_address),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Pw, pw_class), "pw-class").with_check(ZEXconfig_check_mpls_l2vpn_pw_pw_class),
};
// Adds a byte-order callback to a finished leaf. The pseudowire needs it for its interface
// descriptor, which is part of the key and is not listed among the attributes.
constexpr zex::NodeDecl with_order(zex::NodeDecl d, ZEXobject_byte_order_fn f) {
    d.cb.byte_order = f;
    return d;
}
constexpr zex::NodeDecl kPwDecl = with_order(zex::leaf("mpls_l2vpn_pw_ref_init", kPwAttrs), ZEXconfig_mpls_l2vpn_pw_byte_order);
constexpr zex::NodeDecl kPwsDecl = zex::list(
    "mpls_l2vpn_pws_ref_init", ZEXobject_kind_list, ZEXCONFIG_MPLS_L2VPN_PWS_CNT,
    zex::ElementDecl{sizeof(Pw), ZEXconfig_mpls_l2vpn_pw_reflection_init, ZEXconfig_mpls_l2vpn_pw_name_get,
                     ZEXconfig_mpls_l2vpn_pw_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mpls_l2vpn_pws_names_get, .search = ZEXconfig_mpls_l2vpn_pws_search,
                   .create = ZEXconfig_mpls_l2vpn_pws_create, .alloc = ZEXconfig_mpls_l2vpn_pws_alloc});

// A pseudowire key: type word, instance word and the pseudowire interface's
// name (the rest of the key, blanks included, up to a line end). An instance
// word longer than the name field is refused.
struct PwKey {
    // The first three fields hold the text as split, the last two its parsed form. type and desc
    // keep their "none" values until the matching parse succeeds, so they are to be read after a
    // successful read_key.
    char type_word[16] = "";
    char name[32] = "";
    std::string iface;
    uint32_t type = ZEXCONFIG_EOMPLS_TYPE_NONE;
    ZEXconfig_iface_desc_t desc = ZEXconfig_iface_desc_none;
};
enum class Read { ok, words, type, iface };
// Cuts the key without judging its words. "p2p office X 7" gives type word "p2p", instance
// "office" and interface "X 7"; whether the type and the interface exist is left to the callers.
Read split_key(const char *key, PwKey &k) {
    const char *p = key;
    if (!next_word(p, k.type_word, sizeof k.type_word) || !next_word(p, k.name, sizeof k.name)) return Read::words;
    while (*p == ' ' || *p == '\t') ++p;
    // A newline ends the key, and without one it runs to the terminator. Blanks before the
    // interface name have been skipped, but those inside or after it stay part of the name.
    const char *end = strchr(p, '\n');
    k.iface.assign(p, end ? end : p + strlen(p));
    // A key that stops after the instance word is as incomplete as one with fewer words, so it
    // gets the same answer.
    if (k.iface.empty()) return Read::words;
    return Read::ok;
}
// Splits, then parses the type, then the interface, and logs the step that failed, so a caller has
// just to return its own error. The search flag changes nothing but the wording of the last log
// line.
bool read_key(const char *key, PwKey &k, const char *fn, bool search) {
    if (split_key(key, k) != Read::ok) {
        ZEX_LOG_ERR("<%s> invalid pw name: '%s'", fn, key);
        return false;
    }
    if (ZEXconfig_eompls_type_parse(k.type_word, &k.type) != 0) {
        ZEX_LOG_ERR("<%s> eompls type invalid", fn);
        return false;
    }
    if (ZEXconfig_iface_pw_name_to_desc(k.iface.c_str(), &k.desc) != 0) {
        if (search) ZEX_LOG_ERR("<%s> ZEXconfig_iface_pw_name_to_desc failed for '%s'", fn, k.iface.c_str());
        else ZEX_LOG_ERR("<%s> ZEXconfig_iface_pw_name_to_desc failed", fn);
        return false;
    }
    return true;
}

bool same_desc(const ZEXconfig_iface_desc_t &field, const ZEXconfig_iface_desc_t &d) {
    // The stored field is first copied into a local descriptor, and the comparison works on that
    // copy, not on the record's own bytes.
    const ZEXconfig_iface_desc_t a = desc_of(field);
    return ZEXconfig_iface_desc_cmp(&a, &d) == 0;
}

// A stored type beyond VPLS, the highest this code passes on, gives an empty text, so messages and
// keys can be built from it without asking the converter about an unknown value.
const char *type_text(uint32_t type) { return type <= ZEXCONFIG_EOMPLS_TYPE_VPLS ? ZEXconfig_eompls_type_stringize(type) : ""; }

// Splits a request at single blanks.
std::vector<std::string> words_of(const std::string &s) {
    // Two blanks in a row give an empty word between them: "pw  any" becomes "pw", "" and "any".
    // Even an empty request gives one empty word, so the caller may read the first element without
    // testing the size.
    std::vector<std::string> out;
    size_t b = 0;
    for (size_t e; (e = s.find(' ', b)) != std::string::npos; b = e + 1) out.push_back(s.substr(b, e - b));
    out.push_back(s.substr(b));
    return out;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(mpls_l2vpn, kL2vpnDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_pw_classes, kClassesDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_pw_class, kClassDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_pws, kPwsDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_pw, kPwDecl)

// ---- L2VPN node -------------------------------------------------------------------------
void ZEXconfig_init_mpls_l2vpn(void *o, void *parent) {
    // The header comes first, and a refusal there leaves the children untouched. Each child is
    // then given this node as its parent.
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn, ZEXconfig_mpls_l2vpn_reflection_init, __func__, __LINE__)) return;
    auto *l = static_cast<L2vpn *>(o);
    ZEXconfig_init_mpls_l2vpn_pws(&l->pws, l);
    ZEXconfig_init_mpls_l2vpn_pw_classes(&l->pw_classes, l);
    ZEXconfig_init_mpls_l2vpn_eomplses(&l->eomplses, l);
    ZEXconfig_init_mpls_l2vpn_autodiscoveries(&l->autodiscoveries, l);
}
int ZEXconfig_mpls_l2vpn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reinit(o, root, err, ZEXconfig_type__mpls_l2vpn, ZEXconfig_init_mpls_l2vpn, __func__, __LINE__);
}
int ZEXconfig_check_mpls_l2vpn(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_t *l2vpn, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l2vpn, "cfg"}, {err, "err"}})) return -1;
    // The pseudowires go first, together with the rule that enabled instances have one; the
    // instances' own check runs when those hold. The first failure ends the validation with its
    // message in err.
    if (ZEXconfig_check_mpls_l2vpn_pws(cfgs, &l2vpn->pws, err) != 0) return -1;
    return ZEXconfig_check_mpls_l2vpn_eomplses(cfgs, &l2vpn->eomplses, err) != 0 ? -1 : 0;
}
// Gives 1 when nothing differs from the default configuration, 0 otherwise and -1 for a missing
// argument, so a caller must not take any nonzero value for yes.
int ZEXconfig_mpls_l2vpn_is_default(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_t *l2vpn, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l2vpn, "cfg"}, {err, "err"}})) return -1;
    // Both subtrees are passed with their roots, the candidate for the node under test and the
    // default root for the one it is compared with. A nonzero answer, whatever its cause, counts
    // as not default.
    return ZEXobject_need_to_apply_check_all_units(l2vpn, &cfgs->default_root.mpls.l2vpn, &cfgs->candidate,
                                                   &cfgs->default_root) == 0
               ? 1
               : 0;
}

// Tells whether some instance in the candidate forwards the named protocol. The word is turned
// into a bit mask once and each used slot is tested against it. A missing configuration gives 0,
// so the callers see it as not forwarding.
static int forwards(ZEXconfigs *cfgs, const char *word, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "data"}})) return 0;
    ZEXconfig_bf_l2proto_t wanted;
    // The bitfield is a bare local, so its count and its bits are both set before the parser adds
    // the wanted protocol. Otherwise leftover stack bytes could match an instance by chance.
    wanted.cnt = ZEXCONFIG_BF_L2PROTO_CNT;
    ZEXconfig_bf_base_clear_all(&wanted);
    ZEXconfig_bf_l2proto_forward_parse(&wanted, word);
    // The mask keeps the low 16 bits, and the test below needs just one of them in common with the
    // instance's own set.
    const uint32_t bits = ZEXconfig_bf_l2proto_forward_to_uint(&wanted) & 0xFFFFu;
    for (const Eompls &e : cfgs->candidate.mpls.l2vpn.eomplses.element)
        if (ZEXobject_in_use(&e) && (ZEXconfig_bf_l2proto_forward_to_uint(&e.l2proto_forward) & bits)) return 1;
    return 0;
}
// Passing __func__ makes the shared helper log under the name of the query that was called.
int ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(ZEXconfigs *cfgs) { return forwards(cfgs, "lldp", __func__); }
int ZEXconfig_mpls_l2vpn_is_stp_forwarding_enabled(ZEXconfigs *cfgs) { return forwards(cfgs, "stp", __func__); }

// ---- Pseudowire classes ----------------------------------------------------------------------
void ZEXconfig_init_mpls_l2vpn_pw_classes(void *o, void *parent) {
    init_list<Classes>(o, parent, ZEXconfig_type__mpls_l2vpn_pw_classes, ZEXconfig_mpls_l2vpn_pw_classes_reflection_init, ZEXconfig_init_mpls_l2vpn_pw_class, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_pw_classes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Classes>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_pw_classes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Classes>(list, name, root, err, "Maximum number of pseudowire classes: %d, delete some first",
                                         __func__, __LINE__);
}
// The error parameter has no name and is not read, which is why the pw-class check can pass null
// for it. A null argument gives -1, which callers testing for an index of zero or more take as not
// found.
int ZEXconfig_mpls_l2vpn_pw_classes_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return ZEXconfig_mpls_l2vpn_pw_classes_search_pw_class_by_name(list, name);
}
int ZEXconfig_mpls_l2vpn_pw_classes_search_pw_class_by_name(const void *list, const char *name) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Classes *>(list), [&](const Class &c) { return zex::og::same(c.name, name); });
}
int ZEXconfig_mpls_l2vpn_pw_classes_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size,
                                              uint32_t *used) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}})) return -1;
    // Free slots are skipped, and each used class adds its name to the caller's buffer, whose
    // pointer, size and fill mark are passed on by address.
    for (const Class &c : static_cast<const Classes *>(list)->element) {
        if (!ZEXobject_in_use(&c)) continue;
        char name[sizeof c.name];
        zex::og::copy_cut(name, c.name);
        ZEXconfig_buffer_add(buffer, size, used, name);
    }
    return 0;
}
void ZEXconfig_init_mpls_l2vpn_pw_class(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn_pw_class, ZEXconfig_mpls_l2vpn_pw_class_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *c = static_cast<Class *>(o);
    // The whole fields are cleared, not just their first byte, so nothing of a class that held
    // this slot before stays behind the new text.
    memset(c->name, 0, sizeof c->name);
    memset(c->description, 0, sizeof c->description);
    c->stlv_disable = 0;
    // A new class starts at the standard MTU, the same constant that the MTU check gives in its
    // message as the limit without jumbo frames.
    ZEX_SET_U32(c->mtu, ZEXCONFIG_MTU_STANDARD);
}
int ZEXconfig_mpls_l2vpn_pw_class_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reinit(o, root, err, ZEXconfig_type__mpls_l2vpn_pw_class, ZEXconfig_init_mpls_l2vpn_pw_class, __func__, __LINE__);
}
const char *ZEXconfig_mpls_l2vpn_pw_class_name_get(const void *pw_class) {
    if (!given(__func__, __LINE__, {{pw_class, "o"}})) return nullptr;
    const auto *c = static_cast<const Class *>(pw_class);
    char *b = name_buffer<Class, 32>();
    // A name that fills the field has no terminator, and the %s below would read past its end.
    // Such a name is refused, and the log prints it with an explicit length for the same reason.
    if (strnlen(c->name, sizeof c->name) >= sizeof c->name) {
        ZEX_LOG_ERR("<%s> invalid pw class name: %.*s", __func__, static_cast<int>(sizeof c->name), c->name);
        return nullptr;
    }
    snprintf(b, sizeof c->name, "%s", c->name);
    return b;
}
// A key longer than the name field is refused rather than written past it.
int ZEXconfig_mpls_l2vpn_pw_class_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *c = static_cast<Class *>(o);
    // The buffer has the size of the field, so a word that fits here fits the field too. Just the
    // first word of the key is taken: "gold extra" names the class "gold".
    char word[sizeof c->name];
    const char *p = name;
    if (!next_word(p, word, sizeof word)) {
        ZEX_LOG_ERR("<%s> invalid pw class name: %s", __func__, name);
        return -1;
    }
    zex::og::copy_cut(c->name, word);
    return 0;
}
int ZEXconfig_check_mpls_l2vpn_pw_class_mtu(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // The shared rule settles the simple cases before the value is read: a negative result
    // refuses, zero accepts without further tests, and a positive one means there is a value to
    // examine.
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    uint32_t v = 0;
    // The copy takes no more than the caller supplied and no more than the variable holds. Since v
    // starts at zero, a shorter value leaves no undefined bytes.
    memcpy(&v, ptr, size < sizeof v ? size : sizeof v);
    // The limit belongs to the system rather than to the class, so the root is needed: the same
    // MTU may be refused at first and accepted once jumbo frames are enabled.
    if (!ZEXconfig_mtu_needs_jumbo_frames(root, v)) return 0;
    // The value is refused even when the message cannot be written; that failure just adds a log
    // line.
    if (!zex::err::write(err, "check 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first\n", ZEXCONFIG_MTU_STANDARD))
        ZEX_LOG_ERR("<%s> ZEXconfig_snprintf() failed", __func__);
    return -1;
}

// ---- Pseudowires ---------------------------------------------------------------------------------
}  // extern "C"

namespace {

// What a pseudowire's rules ask of the autodiscoveries: walked at a create,
// read from an index of the list made once for a validation's re-check of
// every pseudowire.
struct AdsWalked {
    // Holds a reference and copies nothing, so it costs nothing to build, and each question
    // searches the list anew. That suits a create, which asks at most two. The list must outlive
    // the object.
    const Ads &ads;
    bool named(const char *name) const { return ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&ads, name); }
    const Ad *with_id(uint32_t id) const { return ZEXconfig_mpls_l2vpn_autodiscoveries_search_first_autodiscovery_by_id(&ads, id); }
};
// Answers the same two questions as AdsWalked by binary search over two sorted arrays of pointers.
// The pointers refer to the list's own entries, so the index is good while that list stays
// unchanged; adding, removing or renaming an autodiscovery calls for a new one.
class AdsIndexed {
public:
    explicit AdsIndexed(const Ads &ads) {
        // One pass puts each used entry in both arrays at the same position, and the two sorts
        // then part them. The arrays have the list's capacity as their size, so every entry has
        // room.
        for (const Ad *a : ads.element)
            if (ZEXobject_in_use(a)) by_id_[n_] = by_name_[n_] = a, ++n_;
        // Stable: of two with one id, the walk's first (the lower slot) comes first.
        std::stable_sort(by_id_.begin(), by_id_.begin() + n_, [](const Ad *x, const Ad *y) { return ZEX_U32(x->vpn_id) < ZEX_U32(y->vpn_id); });
        // The comparison is bounded by the field size because a name that fills the field has no
        // terminator. Stability does not matter here, since named answers just yes or no.
        std::sort(by_name_.begin(), by_name_.begin() + n_, [](const Ad *x, const Ad *y) { return strncmp(x->id.name, y->id.name, sizeof x->id.name) < 0; });
    }
    bool named(const char *name) const {
        const Ad *const *end = by_name_.data() + n_;
        // The lower bound is the first name not less than the wanted one, which need not be equal:
        // among "a" and "c", a search for "b" lands on "c", and the equality test below turns it
        // down. The comparison must keep to the order used by the sort.
        const Ad *const *at = std::lower_bound(by_name_.data(), end, name, [](const Ad *a, const char *n) { return strncmp(a->id.name, n, sizeof a->id.name) < 0; });
        return at != end && zex::og::same((*at)->id.name, name);
    }
    const Ad *with_id(uint32_t id) const {
        const Ad *const *end = by_id_.data() + n_;
        // With ids 5, 5 and 9, a search for 5 gives the first of the two, the one in the lower
        // slot. A search for 7 lands on 9 and gives null, and one for 10 runs to the end and gives
        // null as well.
        const Ad *const *at = std::lower_bound(by_id_.data(), end, id, [](const Ad *a, uint32_t v) { return ZEX_U32(a->vpn_id) < v; });
        return at != end && ZEX_U32((*at)->vpn_id) == id ? *at : nullptr;
    }

private:
    // The first n_ entries of both arrays count; the rest stay null, so sorts and searches must
    // stop at n_ and not at the end of the array.
    std::array<const Ad *, ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT> by_id_{}, by_name_{};
    size_t n_ = 0;
};

// The create's rules that read the autodiscoveries: a VPLS in autodiscovery
// mode takes no pseudowire, and no autodiscovery has the pseudowire's id as
// its VPN id. The create runs them on a new pseudowire, the validation on
// every one (a later change to the autodiscoveries may break them).
template <class Lookup>
int autodiscovery_rules(const Lookup &ads, uint32_t type, const char *type_word, const char *name, const ZEXconfig_iface_desc_t &desc,
                        ZEXobject_error_description *err) {
    // The name rule concerns VPLS alone. A p2p pseudowire may share its instance name with an
    // autodiscovery, the case for which the L2VPN node loads autodiscoveries first.
    if (type == ZEXCONFIG_EOMPLS_TYPE_VPLS && ads.named(name))
        return zex::err::write(err, "check 'vpls %s': can not create pseudowire because autodiscovery mode is used", name), -1;
    // This rule holds for both types and looks at numbers, not names: a pseudowire with id 100 is
    // refused while some autodiscovery has VPN id 100, and the message names that autodiscovery.
    if (const Ad *a = ads.with_id(ZEXconfig_iface_desc_pw_id(&desc)))
        return zex::err::write(err, "check '%s %s': 'pseudowire ID' is already in use in the 'vpls %.*s'", type_word, name,
                               static_cast<int>(sizeof a->id.name), a->id.name),
               -1;
    return 0;
}

}  // namespace

extern "C" {

void ZEXconfig_init_mpls_l2vpn_pws(void *o, void *parent) {
    init_list<Pws>(o, parent, ZEXconfig_type__mpls_l2vpn_pws, ZEXconfig_mpls_l2vpn_pws_reflection_init, ZEXconfig_init_mpls_l2vpn_pw, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_pws_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Pws>(list, name, root, __func__, __LINE__);
}
// Turns a key into a claimed slot and returns its index, or -1 with the reason in err or the log.
// Nothing in the list changes until all the rules have passed, so a refused create leaves it as it
// was.
int ZEXconfig_mpls_l2vpn_pws_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_pws_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        PwKey k;
        if (!read_key(name, k, "ZEXconfig_mpls_l2vpn_pws_create", false)) return -1;
        // These rules read the autodiscoveries and not the slots, so they come before the scan,
        // and their message takes precedence over those about duplicates or a full list.
        if (autodiscovery_rules(AdsWalked{l2vpn_of(root).autodiscoveries}, k.type, k.type_word, k.name, k.desc, err) != 0) return -1;
        auto *l = static_cast<Pws *>(list);
        int free_slot = -1;
        // The scan runs through the whole list even after a free slot is found, as a conflicting
        // pseudowire may sit behind it: with slot 0 free and a duplicate in slot 3, stopping early
        // would admit the duplicate.
        for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_PWS_CNT; ++i) {
            const Pw &p = l->element[i];
            if (!ZEXobject_in_use(&p)) {
                if (free_slot < 0) free_slot = i;
                continue;
            }
            // The type tested is that of the pseudowire already stored. A p2p one takes its
            // instance name for itself, while a VPLS may have several pseudowires under one name.
            if (ZEX_U32(p.type) == ZEXCONFIG_EOMPLS_TYPE_P2P && zex::og::same(p.eompls_name, k.name))
                return zex::err::write(err, "check 'p2p %s': can not create another one pseudowire for p2p", k.name), -1;
            // The interface must be unique over the whole list, whatever the type or instance of
            // its owner. The lookup by descriptor relies on this when it answers with a single
            // index.
            if (same_desc(p.pw_iface, k.desc))
                return zex::err::write(err, "check '%s': this pseudowire already exist in the '%.*s'", k.iface.c_str(),
                                       static_cast<int>(sizeof p.eompls_name), p.eompls_name),
                       -1;
        }
        // A full list is reported after the duplicate rules, so a repeated key is named as such
        // even when no slot is free.
        if (free_slot < 0)
            return zex::err::write(err, "Maximum number of pseudowires: %d, delete some first", ZEXCONFIG_MPLS_L2VPN_PWS_CNT), -1;
        // Just the in-use mark is set here. The type, instance name and interface are not yet in
        // the slot; the name setter is what writes them.
        ZEXobject_set_in_use(&l->element[free_slot].hdr, 1);
        return free_slot;
    });
}
// Applies the create's autodiscovery rules again to pseudowires that already exist and stops at
// the first that breaks one. The p2p and interface rules are not repeated here, as the
// autodiscoveries have no part in them.
int ZEXconfig_mpls_l2vpn_pws_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const L2vpn &l2 = l2vpn_of(root);
    // The index is built once, before the walk, and both read the same root, so its pointers stay
    // good for the whole loop.
    const AdsIndexed ads(l2.autodiscoveries);
    ZEXobject_error_description why{};
    for (const Pw &p : l2.pws.element) {
        if (!ZEXobject_in_use(&p)) continue;
        // One byte more than the field leaves room for a terminator when the name fills it,
        // because the rules compare and print it as a plain string.
        char name[sizeof p.eompls_name + 1];
        zex::og::copy_cut(name, p.eompls_name);
        // The reason is collected apart from err, and cleared for each pseudowire, so that the
        // final message can join it to the path and key of the pseudowire at fault.
        zex::err::clear(&why);
        if (autodiscovery_rules(ads, ZEX_U32(p.type), type_text(ZEX_U32(p.type)), name, p.pw_iface, &why) != 0) {
            // The key can fail to build, for instance when its interface has no printable name. An
            // empty text then stands in, and the broken rule is still reported.
            const char *own = ZEXconfig_mpls_l2vpn_pw_name_get(&p);
            return zex::core::creation_rule_broken(err, "mpls.l2vpn.pws", own ? own : "", why);
        }
    }
    return 0;
}
int ZEXconfig_mpls_l2vpn_pws_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_pws_search", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        PwKey k;
        if (!read_key(name, k, "ZEXconfig_mpls_l2vpn_pws_search", true)) return -1;
        // All three parts of the key must match. The interface alone would find the slot, but a
        // key with the right interface and the wrong instance must count as not found.
        return zex::og::find(static_cast<const Pws *>(list), [&](const Pw &p) {
            return ZEX_U32(p.type) == k.type && same_desc(p.pw_iface, k.desc) && zex::og::same(p.eompls_name, k.name);
        });
    });
}
// Finds a pseudowire by its interface alone, for callers that do not know the type or instance.
// Type and instance name play no part in the match.
int ZEXconfig_mpls_l2vpn_pws_search_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!given(__func__, __LINE__, {{list, "o"}, {desc, "desc"}})) return -1;
    const ZEXconfig_iface_desc_t d = desc_of(*desc);
    return zex::og::find(static_cast<const Pws *>(list), [&](const Pw &p) { return same_desc(p.pw_iface, d); });
}
// A VPLS may have several pseudowires, and the first found is enough for the caller below, which
// just asks whether there is one. The type is not compared.
int ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_parent_name(const void *list, const char *name) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Pws *>(list), [&](const Pw &p) { return zex::og::same(p.eompls_name, name); });
}
// Gives a pointer into the list, not a copy, and the const of the list is cast away, so what the
// caller writes changes the configuration. Several pseudowires may have one id with different
// neighbours; the first is returned.
ZEXconfig_mpls_l2vpn_pw_t *ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_id(const void *list, uint32_t id) {
    if (!given(__func__, __LINE__, {{list, "o"}})) return nullptr;
    const int i = zex::og::find(static_cast<const Pws *>(list), [&](const Pw &p) { return ZEXconfig_iface_desc_pw_id(&p.pw_iface) == id; });
    return i < 0 ? nullptr : const_cast<Pw *>(&static_cast<const Pws *>(list)->element[i]);
}
int ZEXconfig_check_mpls_l2vpn_pws(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pws_t *list, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    // Every used pseudowire must be sound in itself before the opposite question is put: whether
    // each enabled instance has one.
    for (Pw &p : list->element)
        if (ZEXobject_in_use(&p) && ZEXconfig_check_mpls_l2vpn_pw(cfgs, &p, err) != 0) return -1;
    return ZEXconfig_check_mpls_l2vpn_pws_parent_names(cfgs, list, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_mpls_l2vpn_pws_parent_names(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pws_t *list,
                                                ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    const L2vpn &cand = cfgs->candidate.mpls.l2vpn;
    for (const Eompls &e : cand.eomplses.element) {
        // A disabled instance may stand without a pseudowire, which lets a user build the
        // configuration step by step and enable it last.
        if (!ZEXobject_in_use(&e) || !e.enable) continue;
        char name[sizeof e.name];
        zex::og::copy_cut(name, e.name);
        // An autodiscovery of the same name takes the place of a configured pseudowire, so such an
        // instance needs no further search.
        if (ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&cand.autodiscoveries, name)) continue;
        // The pseudowires come from the list that was passed in, whereas instances and
        // autodiscoveries are read from the candidate.
        if (ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_parent_name(list, name) >= 0) continue;
        zex::err::write(err, "check %s '%s': pseudowire is not configured", type_text(ZEX_U32(e.type)), name);
        return -1;
    }
    return 0;
}
// Checks a whole pseudowire by running the two attribute checks on its stored values, so a value
// set earlier is judged again against the present candidate. It also covers what those cannot see:
// an address left unset and a missing class.
int ZEXconfig_check_mpls_l2vpn_pw(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pw_t *pw, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {pw, "cfg"}, {err, "err"}})) return -1;
    char iface[30];
    if (!pw_iface_name(pw->pw_iface, iface, __func__)) return -1;
    ZEXconfig_root_t *cand = &cfgs->candidate;
    network_ip_address_t a = address_of(pw->neighbor_address);
    // An address that is not valid is taken as not set, and the neighbour id in the pseudowire
    // interface is tried in its place. The derived address is used for the check and is not stored
    // in the pseudowire.
    if (!network_ip_address_is_valid(&a)) {
        const ZEXconfig_dot_decimal_t id = ZEXconfig_iface_desc_pw_neighbour(&pw->pw_iface);
        char text[16];
        if (ZEXconfig_dot_decimal_stringize(&id, text, sizeof text) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_dot_decimal_stringize failed", __func__);
            return -1;
        }
        if (network_ip_parse_address(text, &a) != 0) {
            ZEX_LOG_ERR("<%s> cannot parse neighbor id", __func__);
            return -1;
        }
        if (ZEXconfig_check_mpls_l2vpn_pw_neighbor_address(cand, pw, &a, sizeof a, err) != 0)
            return zex::err::write(err, "check '%s': 'neighbor-address' is not set, and 'neighbor-id' cannot be used as "
                                        "'neighbor-address'",
                                   iface),
                   -1;
    } else if (ZEXconfig_check_mpls_l2vpn_pw_neighbor_address(cand, pw, &a, sizeof a, err) != 0) {
        return -1;
    }
    // An empty name is caught here because the attribute check is about the value it is given; the
    // demand that a class be set at all belongs to the whole pseudowire.
    if (!pw->pw_class[0]) return zex::err::write(err, "check '%s': pw-class not set", iface), -1;
    char cls[sizeof pw->pw_class];
    zex::og::copy_cut(cls, pw->pw_class);
    return ZEXconfig_check_mpls_l2vpn_pw_pw_class(cand, pw, cls, sizeof cls, err) != 0 ? -1 : 0;
}
// Serves as the attribute's check when a value is set and as a step of the whole pseudowire's
// check, so both apply the same address rules and the same messages.
int ZEXconfig_check_mpls_l2vpn_pw_neighbor_address(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    char iface[30];
    if (!pw_iface_name(static_cast<const Pw *>(o)->pw_iface, iface, __func__)) return -1;
    network_ip_address_t a;
    // The address is initialised before the copy, so a value shorter than the structure leaves the
    // remaining bytes defined.
    network_ip_address_init(&a);
    memcpy(&a, ptr, size < sizeof a ? size : sizeof a);
    // The first test that holds picks the message, and null means the address is accepted.
    // Validity comes first because the other tests ask about the kind of a valid address. Each
    // format takes exactly one string, the interface name, as a single call fills whichever was
    // chosen.
    const char *fmt = !network_ip_address_is_valid(&a)         ? "check '%s': 'neighbor-address' is invalid IP address"
                      : network_ip_address_is_reserved(&a)     ? "check '%s': neighbor address cannot be reserved address"
                      : network_ip_address_is_mcast(&a)        ? "check '%s': neighbor address cannot be multicast address"
                      : network_ip_address_is_bcast(&a)        ? "check '%s': neighbor address cannot be global broadcast address"
                      : network_ip_address_is_experimental(&a) ? "check '%s' neighbor address cannot be IP class E address"
                                                               : nullptr;
    if (!fmt) return 0;
    zex::err::write(err, fmt, iface);
    return -1;
}
int ZEXconfig_check_mpls_l2vpn_pw_pw_class(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    char iface[30];
    if (!pw_iface_name(static_cast<const Pw *>(o)->pw_iface, iface, __func__)) return -1;
    char cls[32];
    zex::og::copy_cut(cls, static_cast<const char *>(ptr));
    // The class must exist in the same root as the one passed in, so a pseudowire of the candidate
    // is matched against the candidate's classes. Creating the class has to come before naming it
    // here.
    if (ZEXconfig_mpls_l2vpn_pw_classes_search(&l2vpn_of(root).pw_classes, cls, root, nullptr) >= 0) return 0;
    zex::err::write(err, "check '%s': pw-class '%s' not found", iface, cls);
    return -1;
}
void ZEXconfig_init_mpls_l2vpn_pw(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn_pw, ZEXconfig_mpls_l2vpn_pw_reflection_init, __func__, __LINE__, false))
        return;
    auto *p = static_cast<Pw *>(o);
    ZEX_SET_U32(p->type, ZEXCONFIG_EOMPLS_TYPE_NONE);
    memset(p->eompls_name, 0, sizeof p->eompls_name);
    const ZEXconfig_iface_desc_t none = ZEXconfig_iface_desc_none;
    // The descriptor is copied in from a local, as memcpy needs an object with an address. It
    // marks the slot as having no interface until the name setter fills in the key.
    memcpy(&p->pw_iface, &none, sizeof none);
    memset(p->description, 0, sizeof p->description);
    memset(p->pw_class, 0, sizeof p->pw_class);
    p->enable = 0;
    // The address is prepared in a local and then copied into the record. An address left in this
    // state is what the pseudowire check is meant to take as not set, falling back to the
    // neighbour id.
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&p->neighbor_address, &a, sizeof a);
    p->history_statistic = 0;
}
int ZEXconfig_mpls_l2vpn_pw_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reinit(o, root, err, ZEXconfig_type__mpls_l2vpn_pw, ZEXconfig_init_mpls_l2vpn_pw, __func__, __LINE__);
}
// Builds the key that the name setter reads back, "<type> <instance> <pw interface>". It returns
// null when the interface has no printable name or the key does not fit.
const char *ZEXconfig_mpls_l2vpn_pw_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *p = static_cast<const Pw *>(o);
    char *b = name_buffer<Pw, 67>();
    char iface[30];
    if (!pw_iface_name(p->pw_iface, iface, __func__)) return nullptr;
    // The instance name is printed with the field size as its limit, so a name that fills the
    // field without a terminator is not read past its end.
    const int n = snprintf(b, 67, "%s %.*s %s", type_text(ZEX_U32(p->type)), static_cast<int>(sizeof p->eompls_name),
                           p->eompls_name, iface);
    // snprintf returns the length the full text would have had, so 67 or more means the key was
    // cut. A cut key would name no pseudowire or another one, and so it is refused.
    if (n < 0 || n >= 67) {
        ZEX_LOG_ERR("<%s> ZEXconfig_snprintf failed", __func__);
        return nullptr;
    }
    return b;
}
// Stores the key in a slot that create has claimed. It splits and parses the key as read_key does,
// but does not look for duplicates: those rules have already run when the slot was claimed.
int ZEXconfig_mpls_l2vpn_pw_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_pw_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
        auto *p = static_cast<Pw *>(o);
        PwKey k;
        if (split_key(name, k) != Read::ok) {
            ZEX_LOG_ERR("<%s> invalid pw name: '%s'", "ZEXconfig_mpls_l2vpn_pw_name_set", name);
            return -1;
        }
        zex::og::copy_cut(p->eompls_name, k.name);
        if (ZEXconfig_eompls_type_parse(k.type_word, &k.type) != 0) {
            ZEX_LOG_ERR("<%s> eompls type invalid", "ZEXconfig_mpls_l2vpn_pw_name_set");
            return -1;
        }
        ZEX_SET_U32(p->type, k.type);
        if (ZEXconfig_iface_pw_name_to_desc(k.iface.c_str(), &k.desc) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_pw_name_to_desc failed", "ZEXconfig_mpls_l2vpn_pw_name_set");
            return -1;
        }
        memcpy(&p->pw_iface, &k.desc, sizeof k.desc);
        return 0;
    });
}
// The big order needs no change; for any other the descriptor is swapped in a local copy and
// written back. The other fields are not touched here.
int ZEXconfig_mpls_l2vpn_pw_byte_order(void *o, int order) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *p = static_cast<Pw *>(o);
    ZEXconfig_iface_desc_t d = desc_of(p->pw_iface);
    ZEXconfig_iface_desc_t_bswap(&d);
    memcpy(&p->pw_iface, &d, sizeof d);
    return 0;
}

// Answers requests of the form "<kind> <type or any> <instance or any>", with a pseudowire id
// added for "neigh", or "full_by_pw <interface>". Results go to the caller's buffer; no match is a
// success with nothing added, whereas a malformed request gives -1.
int ZEXconfig_mpls_l2vpn_pws_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                       uint32_t *used) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_pws_names_get", __LINE__, {{list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}, {root, "root"}})) return -1;
        if (!request) {
            ZEX_LOG_DBG("<%s> invalid parameters", "ZEXconfig_mpls_l2vpn_pws_names_get");
            return -1;
        }
        const auto *l = static_cast<const Pws *>(list);
        const std::string req(request);
        const std::vector<std::string> w = words_of(req);
        if (w[0] == "full_by_pw") {
            // The interface name is taken from the raw request, from the first blank on, as it may
            // itself contain blanks, which the split into words would have broken up.
            const size_t sp = req.find(' ');
            if (sp == std::string::npos) return zex::null_line("ZEXconfig_mpls_l2vpn_pws_names_get", __LINE__, "parameters_ptr", -1);
            ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
            if (ZEXconfig_iface_parse_desc_try(req.c_str() + sp + 1, &d) != 0) {
                ZEX_LOG_DBG("<%s> ZEXconfig_iface_parse_desc_try failed", "ZEXconfig_mpls_l2vpn_pws_names_get");
                return -1;
            }
            const int i = ZEXconfig_mpls_l2vpn_pws_search_by_desc(l, &d);
            // An interface without a pseudowire is an ordinary answer to this query, so the result
            // is empty and not an error.
            if (i < 0) return 0;
            const char *full = ZEXconfig_mpls_l2vpn_pw_name_get(&l->element[i]);
            if (!zex::given("ZEXconfig_mpls_l2vpn_pws_names_get", __LINE__, {{full, "full_name"}})) return -1;
            ZEXconfig_buffer_add(buffer, size, used, full);
            return 0;
        }
        // The size is tested before the word is read, and an empty word, left by two blanks in a
        // row, is refused like a missing one.
        if (w.size() < 2 || w[1].empty()) {
            ZEX_LOG_DBG("<%s> failed to parse type", "ZEXconfig_mpls_l2vpn_pws_names_get");
            return -1;
        }
        // "any" is tested before parsing because it is not a type; type then keeps its "none"
        // value, which matches does not look at.
        const bool any_type = w[1] == "any";
        uint32_t type = ZEXCONFIG_EOMPLS_TYPE_NONE;
        if (!any_type && ZEXconfig_eompls_type_parse(w[1].c_str(), &type) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_eompls_type_parse failed", "ZEXconfig_mpls_l2vpn_pws_names_get");
            return -1;
        }
        if (w.size() < 3 || w[2].empty()) {
            ZEX_LOG_DBG("<%s> failed to parse eompls name", "ZEXconfig_mpls_l2vpn_pws_names_get");
            return -1;
        }
        const bool any_name = w[2] == "any";
        // One filter serves every request below. For "pw vpls any" it takes each used VPLS
        // pseudowire whatever its instance; for "pw any office" it takes those of the instance
        // "office" of either type.
        auto matches = [&](const Pw &p) {
            return ZEXobject_in_use(&p) && (any_type || ZEX_U32(p.type) == type) && (any_name || zex::og::same(p.eompls_name, w[2].c_str()));
        };
        auto add_number = [&](uint32_t v) {
            // Sixteen bytes are enough for the largest value, 4294967295, which has ten digits.
            char text[16];
            snprintf(text, sizeof text, "%u", v);
            ZEXconfig_buffer_add(buffer, size, used, text);
        };
        // "neigh vpls office 100" lists the neighbours of the pseudowires with id 100 in that
        // instance. The fourth word has to yield a number, and the interface descriptor supplies
        // both the id compared and the neighbour printed.
        if (w[0] == "neigh") {
            uint32_t id = 0;
            if (w.size() < 4 || zex::core::KeyScan(w[3].c_str()).num(id).count() != 1) {
                ZEX_LOG_DBG("<%s> failed to parse pw id", "ZEXconfig_mpls_l2vpn_pws_names_get");
                return -1;
            }
            // The loop does not stop at the first match, since pseudowires to different neighbours
            // can have the same id.
            for (const Pw &p : l->element) {
                if (!matches(p) || ZEXconfig_iface_desc_pw_id(&p.pw_iface) != id) continue;
                const ZEXconfig_dot_decimal_t n = ZEXconfig_iface_desc_pw_neighbour(&p.pw_iface);
                char text[16];
                if (ZEXconfig_dot_decimal_stringize(&n, text, sizeof text) != 0) {
                    ZEX_LOG_DBG("<%s> ZEXconfig_dot_decimal_stringize failed", "ZEXconfig_mpls_l2vpn_pws_names_get");
                    return -1;
                }
                ZEXconfig_buffer_add(buffer, size, used, text);
            }
            return 0;
        }
        // "pw" lists pseudowire ids, "pw_only_bgp" lists VPN ids of autodiscoveries, and
        // "pw_with_bgp" lists both, the pseudowires first. Any other kind sets neither flag and
        // succeeds with nothing added.
        const bool with_pw = w[0] == "pw" || w[0] == "pw_with_bgp", with_bgp = w[0] == "pw_with_bgp" || w[0] == "pw_only_bgp";
        if (with_pw)
            for (const Pw &p : l->element)
                if (matches(p)) add_number(ZEXconfig_iface_desc_pw_id(&p.pw_iface));
        // The VPN ids come from the root's autodiscoveries, not from the list passed in, and the
        // type and instance filters do not apply to them. An id of zero counts as not set and is
        // left out.
        if (with_bgp)
            for (const Ad *a : zex::core::set_slots(l2vpn_of(static_cast<const void *>(root)).autodiscoveries))
                if (ZEXobject_in_use(a) && ZEX_U32(a->vpn_id) != 0) add_number(ZEX_U32(a->vpn_id));
        return 0;
    });
}

}  // extern "C"
