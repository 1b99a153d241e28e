// The target lists of the WAN trees: named lists of up to 50 probed
// addresses, which an interface's WAN settings name.
#include <cstdio>

#include "text_out.hpp"
#include "core/check_common.hpp"
#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "sla_wan/wan_internal.hpp"
#include "zexobject_decl.hpp"

using namespace zex::wan;

namespace {

// Text and number of Target.mode go through this one table in both directions, parsing and
// stringizing, so a mode added here is known to both. A new target holds 0 and so reads back as
// "basic".
constexpr zex::enums::Entry kModes[] = {{0, "basic"}, {1, "extended"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown type %d"};

// The number of a target is not an attribute: it is the key, read and written by the name
// functions. The check on "enable" looks at the stored address, so "target" has to be set before
// "enable" can become 1.
constexpr zex::AttrDecl kTargetAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Target, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Target, enable), "enable").with_check(ZEXconfig_check_wan_target_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, resp_time), "resp-time"),
    zex::enumeration(ZEX_FIELD(Target, mode), "mode", ZEXconfig_wan_target_mode_stringize, ZEXconfig_wan_target_mode_parse),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, period), "period"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, timeout), "timeout"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, count), "count"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, loss), "loss"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, rtt), "rtt"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, jitter), "jitter"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Target, target), "target"),
};
// Both trees store the same Target struct, but this one exposes four of its fields. The rest still
// get their defaults from init_target<true>; there is just no IPv6 attribute to read or change
// them by.
constexpr zex::AttrDecl kIpv6TargetAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Target, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Target, enable), "enable").with_check(ZEXconfig_check_ipv6_wan_target_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Target, resp_time), "resp-time"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Target, target), "target"),
};
constexpr zex::NodeDecl kTargetDecl = zex::leaf("wan_target_ref_init", kTargetAttrs);
constexpr zex::NodeDecl kIpv6TargetDecl = zex::leaf("ipv6_wan_target_ref_init", kIpv6TargetAttrs);

// The callback slots pass a fourth argument, the error record, which the search and alloc
// functions do not take; these adapters drop it. A failed search or alloc therefore reaches the
// caller as a return value, without text. V6 selects the tree's own C function, so that __func__
// in log lines names the right tree.
template <bool V6>
int targets_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_targets_search(l, n, r) : ZEXconfig_wan_targets_search(l, n, r);
}
// The create functions need no such adapter, since they take the error record themselves.
template <bool V6>
int targets_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_targets_alloc(l, n, r) : ZEXconfig_wan_targets_alloc(l, n, r);
}
// The same adaptation one level up: here l is the list of target lists, not one list's targets.
template <bool V6>
int lists_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_target_lists_search(l, n, r) : ZEXconfig_wan_target_lists_search(l, n, r);
}
template <bool V6>
int lists_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_target_lists_alloc(l, n, r) : ZEXconfig_wan_target_lists_alloc(l, n, r);
}

// sizeof(Target) must stay the size of one slot of Targets::element. Two name forms are in play:
// the element's name getter yields "target 7", while names_get yields the bare "7".
constexpr zex::NodeDecl kTargetsDecl = zex::list(
    "wan_targets_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_TARGETS_CNT,
    zex::ElementDecl{sizeof(Target), ZEXconfig_wan_target_reflection_init, ZEXconfig_wan_target_name_get,
                     ZEXconfig_wan_target_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_wan_targets_names_get, .search = targets_search_cb<false>,
                   .create = ZEXconfig_wan_targets_create, .alloc = targets_alloc_cb<false>});
// Must stay in step with kTargetsDecl: same element type and same capacity. The functions named
// here and the <true> of the two adapters have to belong to the same tree, or an IPv6 list would
// be served by IPv4 entry points.
constexpr zex::NodeDecl kIpv6TargetsDecl = zex::list(
    "ipv6_wan_targets_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_TARGETS_CNT,
    zex::ElementDecl{sizeof(Target), ZEXconfig_ipv6_wan_target_reflection_init, ZEXconfig_ipv6_wan_target_name_get,
                     ZEXconfig_ipv6_wan_target_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_ipv6_wan_targets_names_get, .search = targets_search_cb<true>,
                   .create = ZEXconfig_ipv6_wan_targets_create, .alloc = targets_alloc_cb<true>});

// A list has one child, its targets, and an empty attribute set; its own name is the key and goes
// through the list's name functions.
constexpr zex::ChildDecl kListChildren[] = {
    zex::child(ZEX_FIELD(TargetList, targets), "targets", ZEXconfig_wan_targets_reflection_init)};
constexpr zex::ChildDecl kIpv6ListChildren[] = {
    zex::child(ZEX_FIELD(TargetList, targets), "targets", ZEXconfig_ipv6_wan_targets_reflection_init)};
constexpr zex::NodeDecl kListDecl = zex::map("wan_target_list_ref_init", {}, kListChildren);
constexpr zex::NodeDecl kIpv6ListDecl = zex::map("ipv6_wan_target_list_ref_init", {}, kIpv6ListChildren);

// Unlike kTargetsDecl this declaration sets no names_get, so that callback keeps its default
// value.
constexpr zex::NodeDecl kListsDecl = zex::list(
    "wan_target_lists_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_TARGET_LISTS_CNT,
    zex::ElementDecl{sizeof(TargetList), ZEXconfig_wan_target_list_reflection_init, ZEXconfig_wan_target_list_name_get,
                     ZEXconfig_wan_target_list_name_set, nullptr},
    zex::Callbacks{.search = lists_search_cb<false>, .create = ZEXconfig_wan_target_lists_create,
                   .alloc = lists_alloc_cb<false>});
constexpr zex::NodeDecl kIpv6ListsDecl = zex::list(
    "ipv6_wan_target_lists_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_TARGET_LISTS_CNT,
    zex::ElementDecl{sizeof(TargetList), ZEXconfig_ipv6_wan_target_list_reflection_init, ZEXconfig_ipv6_wan_target_list_name_get,
                     ZEXconfig_ipv6_wan_target_list_name_set, nullptr},
    zex::Callbacks{.search = lists_search_cb<true>, .create = ZEXconfig_ipv6_wan_target_lists_create,
                   .alloc = lists_alloc_cb<true>});

// Gives a target its defaults. It serves first set-up as well as target_reset, which hands it to
// remove_one, so a field added to Target needs its default here to be right in both cases. When
// init_header fails, the fields below stay as they were.
template <bool V6>
void init_target(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kTarget,
                          V6 ? ZEXconfig_ipv6_wan_target_reflection_init : ZEXconfig_wan_target_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *t = static_cast<Target *>(o);
    // -1 stands for "no number yet"; until target_name_set stores one, target_name would print
    // "target -1".
    t->number = -1;
    memset(t->description, 0, sizeof t->description);
    // Off is the one state that fits a target without an address: does_have_errors finds fault
    // with a missing address, and node_check skips a target that is not enabled.
    t->enable = 0;
    t->resp_time = 5;
    t->period = 240;
    t->timeout = 1000;
    t->count = 10;
    t->loss = 1;
    t->rtt = 200;
    t->jitter = 50;
    t->mode = 0;
    network_ip_address_init(&t->target);
}

// Sets up the list node first and then its slots, as each slot is given the list as its parent.
template <bool V6>
void init_targets(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kTargets,
                          V6 ? ZEXconfig_ipv6_wan_targets_reflection_init : ZEXconfig_wan_targets_reflection_init, __func__,
                          __LINE__))
        return;
    // Free slots are initialised along with used ones, so a slot taken later already carries the
    // defaults.
    for (Target &t : static_cast<Targets *>(o)->element) init_target<V6>(&t, o);
}

// V6 is passed down from init_lists through init_list and init_targets to init_target, so that a
// subtree carries type ids and reflection functions of one tree throughout.
template <bool V6>
void init_list(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kTargetList,
                          V6 ? ZEXconfig_ipv6_wan_target_list_reflection_init : ZEXconfig_wan_target_list_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *l = static_cast<TargetList *>(o);
    memset(l->name, 0, sizeof l->name);
    // The targets lie inside the list by value, not behind a pointer, so this call descends into
    // the slots of this list and allocates nothing itself.
    init_targets<V6>(&l->targets, l);
}

template <bool V6>
void init_lists(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kTargetLists,
                          V6 ? ZEXconfig_ipv6_wan_target_lists_reflection_init : ZEXconfig_wan_target_lists_reflection_init,
                          __func__, __LINE__))
        return;
    for (TargetList &l : static_cast<TargetLists *>(o)->element) init_list<V6>(&l, o);
}

// Matches by number, not by text: the key "target 7" is parsed to 7 and compared with t.number.
// The result is the slot index, or negative. A key that does not parse also gives -1, so the
// caller can't tell it from an absent target except by the log.
int targets_search(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    int32_t n = 0;
    if (!number_in(name, "target ", n, fn, __LINE__)) return -1;
    return zex::og::find(static_cast<const Targets *>(list), [&](const Target &t) { return t.number == n; });
}

// Shared by both trees. fn carries the __func__ of the public function down to the log lines,
// while __LINE__ is that of this helper; the other shared helpers here work the same way.
int targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::take_inline<Targets>(list, name, root, err, "Maximum number of WAN targets: %d, delete some first", fn,
                                         __LINE__);
}

// The nullptr stands where list_reset passes its guard. A single target can thus be removed while
// an interface names its list; the guard holds back the list as a whole.
template <bool V6>
int target_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_one(o, root, err, Twin<V6>::kTarget, nullptr, init_target<V6>, fn, __LINE__);
}

// The per-element step handed over is the public reset of a single target, which must be the one
// of the same tree as the type id.
template <bool V6>
int targets_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_all<Targets>(o, root, err, Twin<V6>::kTargets,
                                        V6 ? ZEXconfig_ipv6_wan_target_default : ZEXconfig_wan_target_default, 0, false, fn,
                                        __LINE__);
}

// Writes out the bare numbers of the targets, without the "target " lead that target_name puts in
// front.
int targets_names(void *list, char **buffer, uint32_t *size, uint32_t *length, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {buffer, "o"}, {size, "o"}, {length, "o"}})) return -1;
    return zex::og::names_into(static_cast<const Targets *>(list), buffer, size, length, [](const Target &t) {
        // Static because the lambda returns a pointer to it, which a local array would not
        // outlive; the next call overwrites it. Twelve bytes hold the longest int32_t,
        // "-2147483648", at 11 characters plus the terminator.
        static char num[12];
        snprintf(num, sizeof num, "%d", t.number);
        return num;
    });
}

// The text lives in one static buffer that the IPv4 and IPv6 getters share. A caller that needs
// two names at once has to copy the first before asking for the second. The form matches the lead
// that targets_search expects, so a name from here can be used as a search key.
const char *target_name(const void *o) {
    static char buf[32];
    if (!o) return nullptr;
    zex::TextOut out(buf, sizeof buf);
    out.text("target ").signed_num(static_cast<const Target *>(o)->number);
    out.done();
    return buf;
}

int target_name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int32_t n = 0;
    if (number_in(name, "target ", n, fn, __LINE__)) static_cast<Target *>(o)->number = n;
    return 0;
}

// Three answers, not two: 1 when the target is complete, 0 when the address is missing and err
// lists it, -1 for bad arguments. Testing the result as a plain boolean would take -1 for
// complete.
int does_have_errors(void *o, ZEXobject_error_description *err, uint32_t limit, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "target"}, {err, "err"}})) return -1;
    // The comma operator logs first and then yields -1; err has not been touched at this point.
    if (!limit) return ZEXlog_is_eq(fn, __LINE__, "msg_len", limit, 0), -1;
    const auto *t = static_cast<const Target *>(o);
    // The heading is written before the address is looked at, so err holds text even when the
    // answer is 1. Callers must go by the return value, not by whether err is empty.
    zex::err::replace(err, "please, set these parameters for target %d:", t->number);
    if (network_ip_address_is_valid(&t->target)) return 1;
    ZEX_LOG_DBG("<%s> not specified: ip address", fn);
    zex::err::append(err, "\n\t 'ip address'");
    return 0;
}

// Check of a new "enable" value before it is stored: o is the target as it stands, value the
// setting asked for. Any answer of value_args other than 1 is final and is passed on.
int enable_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    // Switching off needs no complete target, so a value other than 1 is accepted at once.
    if (*static_cast<const uint8_t *>(value) != 1) return 0;
    // Turns the answers round: 0, an address is missing, becomes the refusal -1, and 1, complete,
    // becomes 0.
    return does_have_errors(o, err, 768, fn) == 0 ? -1 : 0;
}

// Tests a stored target, whereas enable_check tests a setting about to be made. It catches a
// target whose address was cleared after it had been enabled.
int node_check(void *o, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "target"}, {err, "err"}})) return -1;
    auto *t = static_cast<Target *>(o);
    // A disabled target may be incomplete, so it passes here with no address. The in-use test is
    // repeated from list_checks because the public single-target checks call this function
    // directly.
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    switch (does_have_errors(t, err, 768, fn)) {
        case 1: return 0;
        case 0: ZEX_LOG_DBG("<%s> Target %d has errors", fn, t->number); return -1;
        default:
            ZEX_LOG_DBG("<%s> ZEXconfig_wan_target_does_have_errors failed", fn);
            zex::err::write(err, "internal error config manager");
            return -1;
    }
}

// Stops at the first target that fails, so err describes that one and not a collection. cfgs is
// tested for null but not otherwise read.
int list_checks(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    for (Target &t : static_cast<Targets *>(list)->element)
        if (ZEXobject_in_use(&t) && node_check(&t, err, fn) != 0) return -1;
    return 0;
}

// Whether a WAN node hosted by an interface record names the list.
bool names_list(const uint8_t (&wan)[349], const char *name) {
    // The parameter is a reference to an array of exactly 349 bytes, so an interface record whose
    // WAN block has another size does not compile here.
    const auto *w = ZEXconfig_interfaces_wan_of(wan);
    // The length bound keeps the comparison inside target_list even if that field is filled to its
    // last byte without a terminator.
    return strncmp(w->target_list, name, sizeof w->target_list) == 0;
}

// The reset guard: a port, port-channel, IP-in-IP or GRE tunnel or bridge
// whose WAN settings of this tree name the list holds it back (IPv6: ports,
// port-channels, GRE tunnels and bridges).
template <bool V6>
int list_guard(void *root, const TargetList *l, ZEXobject_error_description *err, const char *fn) {
    const ZEXconfig_root_t *r = root_of(root);
    // An interface without a target list has an empty field, which would equal an empty list name.
    // Without this exit, resetting an unnamed list would be refused because of interfaces that use
    // none.
    if (!l->name[0]) return 0;
    // One byte longer than the field and zeroed, so the copy is terminated even when the name
    // fills the whole field.
    char name[sizeof l->name + 1] = {};
    memcpy(name, l->name, sizeof l->name);
    const auto &ports = r->interfaces.ports;
    // Ports come first and end the search at the first hit, because here the slot index can be
    // turned into an interface name for the message. A port slot may be null and is then skipped.
    for (size_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = ports.ports[i];
        if (!p || !names_list(V6 ? p->ipv6_wan : p->wan, name)) continue;
        ZEXconfig_iface_desc_t d;
        if (ZEXconfig_iface_port_to_desc(static_cast<uint32_t>(i), &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_port_to_desc failed", fn);
            return -1;
        }
        // This message names the interface; the one for the other kinds, at the end, does not.
        zex::err::write_at_end(err, "target-list '%s': are used on interface '%s'", name, ZEXconfig_iface_stringize_desc_static(&d, 0));
        return -1;
    }
    // For the remaining kinds it matters only whether some user exists, so they share one flag and
    // one message. Once it is set, the loops over tunnels and bridges do no further comparison.
    bool used = false;
    for (size_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
        if (ZEXobject_in_use(t) && names_list(V6 ? t->ipv6_wan : t->wan, name)) used = true;
    }
    // IP-in-IP tunnels are looked at for the IPv4 tree alone; the <true> instance skips this loop.
    if (!V6)
        for (const ZEXconfig_tunnels_ip4ip4_t &t : r->tunnels.ip4ip4s.element)
            if (!used && ZEXobject_in_use(&t) && names_list(t.wan, name)) used = true;
    for (const ZEXconfig_tunnels_gre_t &g : r->tunnels.gres.element)
        if (!used && ZEXobject_in_use(&g) && names_list(V6 ? g.ipv6_wan : g.wan, name)) used = true;
    for (const ZEXconfig_bridge_t &b : r->bridges.element)
        if (!used && ZEXobject_in_use(&b) && names_list(V6 ? b.ipv6_wan : b.wan, name)) used = true;
    if (!used) return 0;
    zex::err::write(err, "target-list '%s': are used on interface", name);
    return -1;
}

// The guard's lines name the reset that asked, as the framework's callback
// carries no name.
template <bool V6>
int list_guard_cb(void *root, const void *l, ZEXobject_error_description *err) {
    // The fixed strings must match the names of the public reset functions below, as list_guard
    // puts them into its log lines as fn.
    return list_guard<V6>(root, static_cast<const TargetList *>(l), err,
                          V6 ? "ZEXconfig_ipv6_wan_target_list_default" : "ZEXconfig_wan_target_list_default");
}

// Hands remove_one both the guard and the initialiser: the guard may refuse with -1, and init_list
// gives the emptied list its defaults.
template <bool V6>
int list_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::og::remove_one(o, root, err, Twin<V6>::kTargetList, list_guard_cb<V6>, init_list<V6>, fn, __LINE__);
}

// The element step passed is the public list reset, the guarded one, so clearing the whole set
// does not bypass the test for interfaces that use a list.
template <bool V6>
int lists_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_all<TargetLists>(o, root, err, Twin<V6>::kTargetLists,
                                            V6 ? ZEXconfig_ipv6_wan_target_list_default : ZEXconfig_wan_target_list_default,
                                            0, false, fn, __LINE__);
}

// Lists are found by name, unlike targets, which are found by number. The result is an index or
// negative.
int lists_search(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const TargetLists *>(list),
                         [&](const TargetList &l) { return zex::og::same(l.name, name); });
}

int lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::take_inline<TargetLists>(list, name, root, err, "Maximum number of target-lists: %d, delete some first",
                                             fn, __LINE__);
}

int list_name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<TargetList *>(o)->name, name);
    return 0;
}

}  // namespace

namespace zex::wan {

// Reads a key made of a fixed lead and a number, for example "target 12" with lead "target " into
// 12. n is written on success alone, so a caller's earlier value survives a failure. The line
// passed in is the caller's, so the log points to where the key was used.
bool number_in(const char *name, const char *lead, int32_t &n, const char *fn, int line) {
    int v = 0;
    zex::core::KeyScan s(name);
    const int rc = s.lit(lead).num(v).result();
    // Success is judged by the scan having reached the end of the key; rc just goes into the log
    // line.
    if (!s.at_end()) return ZEXlog_is_ne(fn, line, "rc", rc, 1), false;
    n = v;
    return true;
}

}  // namespace zex::wan

extern "C" {

// These lines pair node names with the declarations above. The matching reflection_init functions
// are the ones that the list and child declarations and the init templates refer to, so a renamed
// node has to be changed in those places too.
ZEX_REFLECTION_INIT(wan_target, kTargetDecl)
ZEX_REFLECTION_INIT(ipv6_wan_target, kIpv6TargetDecl)
ZEX_REFLECTION_INIT(wan_targets, kTargetsDecl)
ZEX_REFLECTION_INIT(ipv6_wan_targets, kIpv6TargetsDecl)
ZEX_REFLECTION_INIT(wan_target_list, kListDecl)
ZEX_REFLECTION_INIT(ipv6_wan_target_list, kIpv6ListDecl)
ZEX_REFLECTION_INIT(wan_target_lists, kListsDecl)
ZEX_REFLECTION_INIT(ipv6_wan_target_lists, kIpv6ListsDecl)

int ZEXconfig_wan_target_mode_parse(const char *text, uint32_t *value) {
    if (!text || !value) return -1;
    // Parsed into a local first, so *value keeps its old content when the text is unknown.
    uint32_t v = 0;
    if (ZEXconfig_enum_parse(&kModesT, text, &v) != 0) return -1;
    *value = v;
    return 0;
}
const char *ZEXconfig_wan_target_mode_stringize(uint32_t value) { return zex::enums::stringize(kMode, __func__, value); }

// The public init functions bind the templates to one tree each: false is IPv4, true is IPv6.
void ZEXconfig_init_wan_target(void *o, void *parent) { init_target<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_target(void *o, void *parent) { init_target<true>(o, parent); }
void ZEXconfig_init_wan_targets(void *o, void *parent) { init_targets<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_targets(void *o, void *parent) { init_targets<true>(o, parent); }
void ZEXconfig_init_wan_target_list(void *o, void *parent) { init_list<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_target_list(void *o, void *parent) { init_list<true>(o, parent); }
void ZEXconfig_init_wan_target_lists(void *o, void *parent) { init_lists<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_target_lists(void *o, void *parent) { init_lists<true>(o, parent); }

// Name and root play no part in finding a free slot, so both trees run the same code; separate
// functions remain for the sake of __func__ in the log.
int ZEXconfig_wan_targets_alloc(void *list, const char *, void *) { return first_free_slot<Targets>(list, __func__); }
int ZEXconfig_ipv6_wan_targets_alloc(void *list, const char *, void *) { return first_free_slot<Targets>(list, __func__); }
int ZEXconfig_wan_targets_search(void *list, const char *name, void *) { return targets_search(list, name, __func__); }
int ZEXconfig_ipv6_wan_targets_search(void *list, const char *name, void *) { return targets_search(list, name, __func__); }
int ZEXconfig_wan_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return targets_create(list, name, root, err, __func__);
}
int ZEXconfig_ipv6_wan_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return targets_create(list, name, root, err, __func__);
}
// Of the callback's arguments, the first and the fourth parameter are ignored; the names depend on
// the list alone.
int ZEXconfig_wan_targets_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return targets_names(list, buffer, size, length, __func__);
}
int ZEXconfig_ipv6_wan_targets_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return targets_names(list, buffer, size, length, __func__);
}
int ZEXconfig_wan_targets_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return targets_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_targets_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return targets_reset<true>(o, root, err, __func__);
}
int ZEXconfig_check_wan_targets(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return list_checks(cfgs, list, err, __func__);
}
int ZEXconfig_check_ipv6_wan_targets(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return list_checks(cfgs, list, err, __func__);
}
const char *ZEXconfig_wan_target_name_get(const void *o) { return target_name(o); }
const char *ZEXconfig_ipv6_wan_target_name_get(const void *o) { return target_name(o); }
int ZEXconfig_wan_target_name_set(void *o, const char *name) { return target_name_set(o, name, __func__); }
int ZEXconfig_ipv6_wan_target_name_set(void *o, const char *name) { return target_name_set(o, name, __func__); }
int ZEXconfig_wan_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return target_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return target_reset<true>(o, root, err, __func__);
}
// Both trees ask for the same thing, a valid address, since it is stored in the same field.
int ZEXconfig_wan_target_does_have_errors(void *o, ZEXobject_error_description *err, uint32_t limit) {
    return does_have_errors(o, err, limit, __func__);
}
int ZEXconfig_ipv6_wan_target_does_have_errors(void *o, ZEXobject_error_description *err, uint32_t limit) {
    return does_have_errors(o, err, limit, __func__);
}
// Named by the "enable" attribute in kTargetAttrs; the IPv6 twin is named in kIpv6TargetAttrs.
int ZEXconfig_check_wan_target_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return enable_check(root, o, value, size, err, __func__);
}
int ZEXconfig_check_ipv6_wan_target_enable(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return enable_check(root, o, value, size, err, __func__);
}
int ZEXconfig_check_wan_target(ZEXconfigs *, void *o, ZEXobject_error_description *err) { return node_check(o, err, __func__); }
int ZEXconfig_check_ipv6_wan_target(ZEXconfigs *, void *o, ZEXobject_error_description *err) {
    return node_check(o, err, __func__);
}

int ZEXconfig_wan_target_lists_alloc(void *list, const char *, void *) { return first_free_slot<TargetLists>(list, __func__); }
int ZEXconfig_ipv6_wan_target_lists_alloc(void *list, const char *, void *) {
    return first_free_slot<TargetLists>(list, __func__);
}
int ZEXconfig_wan_target_lists_search(void *list, const char *name, void *) { return lists_search(list, name, __func__); }
int ZEXconfig_ipv6_wan_target_lists_search(void *list, const char *name, void *) { return lists_search(list, name, __func__); }
int ZEXconfig_wan_target_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return lists_create(list, name, root, err, __func__);
}
int ZEXconfig_ipv6_wan_target_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return lists_create(list, name, root, err, __func__);
}
int ZEXconfig_wan_target_lists_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return lists_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_target_lists_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return lists_reset<true>(o, root, err, __func__);
}
int ZEXconfig_wan_target_list_name_set(void *o, const char *name) { return list_name_set(o, name, __func__); }
int ZEXconfig_ipv6_wan_target_list_name_set(void *o, const char *name) { return list_name_set(o, name, __func__); }
// This function is also the element step of lists_reset and the name that list_guard_cb logs.
int ZEXconfig_wan_target_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_target_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return list_reset<true>(o, root, err, __func__);
}

// Works on the stored field directly, so unlike the IPv6 twin it uses no buffer of its own here.
const char *ZEXconfig_wan_target_list_name_get(const void *o) {
    if (!o) return nullptr;
    return zex::og::text_or_null(static_cast<const TargetList *>(o)->name);
}
// Goes through a static buffer, so the text of one call lasts until the next call of this
// function.
const char *ZEXconfig_ipv6_wan_target_list_name_get(const void *o) {
    static char buf[32];
    if (!o) return nullptr;
    return zex::og::static_copy(buf, static_cast<const TargetList *>(o)->name);
}

}  // extern "C"
