// LLDP: the device-wide node with LLDP-MED fast start and the named LLDP-MED
// network policies, and the ports' lists of the policies they advertise.
// A port names a policy by its name only; the policy cannot be deleted while
// a port names it, and the port check asks that every named policy exists,
// has an application of its own on that port, and that fast start is on.
#include <cstdint>
#include <cstring>

#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_iface.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"

namespace {

using L = ZEXconfig_lldp_t;
using MED = ZEXconfig_lldp_med_t;
using NP = ZEXconfig_network_policy_t;
using NPS = ZEXconfig_network_policies_t;
using PP = ZEXconfig_interfaces_port_lldp_policy_t;
using PPS = ZEXconfig_interfaces_port_lldp_policies_t;

// The declared default of application, priority and dscp, in 64 bits. It is the same mark that
// ZEXconfig_init_network_policy writes, so a fresh policy and its declaration agree on what "not
// set" looks like.
constexpr uint64_t kUnset = ZEXCONFIG_LLDP_UNSET;
// Shared by the create function and the port check, so a missing policy is refused in the same
// words by both; %s takes the policy's name.
constexpr const char *kMissingPolicy = "check lldp: specified network-policy '%s' does not exist";

// A plain cast without a test: the caller must pass the configuration root itself, not one of its
// nodes, and must have ruled out null.
ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// ---- Enumerations ------------------------------------------------------------
// An unknown text stores "not set" and fails; a value without text reads "unknown".
#define ZEX_LLDP_ENUM(var, parse_fn, ...)                                                                        \
    constexpr zex::enums::Entry var##_e[] = {__VA_ARGS__};                                                       \
    constexpr ZEXconfig_enum_table_t var##_t = zex::enums::table(var##_e);                                       \
    constexpr zex::enums::Enum var{&var##_t, parse_fn, "%%%s-%s-%s: <%s> unknown search scope: '%s'",            \
                                   "%%%s-%s-%s: <%s> Unknown: %d", "unknown", ZEXCONFIG_LLDP_UNSET};

// The numbers are what the records store and the texts are what the configuration shows: parsing
// "guest-voice" stores 2, and stringizing 2 gives "guest-voice" back. Since 0 already stands for
// "voice" here and for "best-effort" below, a zeroed field would be a real choice, which is why
// the inits write the unset mark explicitly.
ZEX_LLDP_ENUM(kApplication, "ZEXconfig_network_policy_application_parse", {0, "voice"}, {1, "voice-signaling"},
              {2, "guest-voice"}, {3, "guest-voice-signaling"}, {4, "softphone-voice"}, {5, "video-conferencing"},
              {6, "streaming-video"}, {7, "video-signaling"})
ZEX_LLDP_ENUM(kPriority, "ZEXconfig_network_policy_priority_parse", {0, "best-effort"}, {1, "background"},
              {2, "excellent-effort"}, {3, "critical-applications"}, {4, "video"}, {5, "voice"},
              {6, "internetwork-control"}, {7, "network-control"})
#undef ZEX_LLDP_ENUM

// ---- Names -------------------------------------------------------------------
// Both lists hold their elements by a name field of the same width; a name
// too long for it is cut, so that the load sees it come back short and
// refuses it.
template <typename E>
const char *name_of(const void *element) {
    // Works for both element types because each has a member called name. A null element gives
    // null instead of being read.
    return element ? zex::og::text_or_null(static_cast<const E *>(element)->name) : nullptr;
}
// The caller passes its own __func__ as fn, so a logged null argument is reported under the public
// function and not under this shared helper.
template <typename E>
int set_name(void *element, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<E *>(element)->name, name);
    return 0;
}

// The network policy of that name in the root's LLDP node, or null.
const NP *policy_named(const ZEXconfig_root_t *root, const char *name) {
    const NPS &l = root->lldp.network_policies;
    const int i = zex::og::find(&l, [&](const NP &p) { return zex::og::same(p.name, name); });
    // The result points into the root's own array, not to a copy. It stays meaningful only while
    // the root exists and the slot is not reset or renamed.
    return i < 0 ? nullptr : &l.element[i];
}

// An element record of one of the two lists after its init: its header, not in use.
bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
    return true;
}

// A policy is kept while a port names it; the first such port is named.
int policy_unused(void *root, const void *o, ZEXobject_error_description *err) {
    // ZEXconfig_network_policy_default hands this function to remove_one as the condition for a
    // removal: 0 lets the policy go, -1 keeps it and leaves the reason in err.
    const NP *p = static_cast<const NP *>(o);
    const ZEXconfig_interfaces_ports_t &ports = as_root(root)->interfaces.ports;
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *port = ports.ports[i];
        // The ports are held by pointer, and a port that is not in use cannot keep a policy,
        // whatever names its list still has.
        if (!ZEXobject_in_use(port)) continue;
        // The port record keeps its policy list in a field of another type, so it is viewed here
        // as the list type before the search.
        const auto *names = reinterpret_cast<const PPS *>(port->lldp.policies);
        // Ports hold names and neither pointers nor indexes, so the search compares names. A
        // negative index means that this port does not use the policy.
        if (zex::og::find(names, [&](const PP &e) { return zex::og::same(e.name, p->name); }) < 0) continue;
        const char *iface = ZEXconfig_interfaces_port_name_get(port);
        // A port without a printable name gives an empty text, because null must not reach %s.
        zex::err::append(err, "network-policy '%s': are used on interface %s", p->name, iface ? iface : "");
        return -1;
    }
    return 0;
}

// The refusal of two policies of one application on the port.
int same_application(const ZEXconfig_interfaces_port_t *port, ZEXobject_error_description *err, const char *fn) {
    // The result is -1 on each path; the paths differ only in what is reported. The port check
    // does not test its port argument, so null is caught here, where the port is first read.
    if (!zex::given(fn, __LINE__, {{port, "port"}})) return -1;
    ZEXconfig_iface_desc_t desc = ZEXconfig_iface_desc_none;
    // The interface name is built in two steps, from the port's index to a descriptor and from
    // that to text. If either step fails the port is still refused, but err does not receive the
    // message about the applications.
    if (ZEXconfig_iface_port_to_desc(port->idx, &desc) != 0) return -1;
    char text[48];
    if (ZEXconfig_iface_stringize_desc(&desc, 1, text, sizeof text) != 0)
        return zex::core::log_err(fn, "iface stringize desc failed");
    zex::err::replace(err, "check lldp: Can't use network policies with same application type on interface '%s'", text);
    return -1;
}

// ---- Declarations ------------------------------------------------------------
constexpr zex::AttrDecl kLldpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(L, enable), "enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(L, timer), "timer"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(L, hold_multiplier), "hold-multiplier"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(L, management_address), "management-address")
        .with_check(ZEXconfig_check_lldp_management_address),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(L, system_name), "system-name"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(L, system_description), "system-description"),
};
// The child declarations name the reflection functions of the two nested nodes, which
// ZEXconfig_init_lldp also initialises in place. A further nested node needs an entry here as well
// as a call there.
constexpr zex::ChildDecl kLldpChildren[] = {
    zex::child(ZEX_FIELD(L, med), "med", ZEXconfig_lldp_med_reflection_init),
    zex::child(ZEX_FIELD(L, network_policies), "network-policies", ZEXconfig_network_policies_reflection_init),
};
// The node has children besides its attributes and is therefore declared as a map; the nodes below
// that have no children are declared as leaves.
constexpr zex::NodeDecl kLldpDecl = zex::map("lldp_ref_init", kLldpAttrs, kLldpChildren);

constexpr zex::AttrDecl kMedAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(MED, fast_start_enabled), "fast-start-enabled"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(MED, fast_start_tx_interval), "fast-start-tx-interval"),
};
constexpr zex::NodeDecl kMedDecl = zex::leaf("lldp_med_ref_init", kMedAttrs);

// The policy's name is missing here on purpose of the design: it is the key of the list, read and
// written through the name functions in the list's ElementDecl. The VLAN has a "none" mark of its
// own, separate from the unset mark of the other fields.
constexpr zex::AttrDecl kPolicyAttrs[] = {
    zex::enumeration(ZEX_FIELD(NP, application), "application", ZEXconfig_network_policy_application_stringize,
                     ZEXconfig_network_policy_application_parse)
        .dflt(kUnset),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NP, tagged), "tagged"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NP, vlan), "vlan").dflt(ZEXCONFIG_LLDP_NO_VLAN),
    zex::enumeration(ZEX_FIELD(NP, priority), "priority", ZEXconfig_network_policy_priority_stringize,
                     ZEXconfig_network_policy_priority_parse)
        .dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NP, dscp), "dscp").dflt(kUnset),
};
constexpr zex::NodeDecl kPolicyDecl = zex::leaf("network_policy_ref_init", kPolicyAttrs);

// The element of a port's list is its name alone.
constexpr zex::NodeDecl kPortPolicyDecl = zex::leaf("interfaces_port_lldp_policy_ref_init", {});

}  // namespace

extern "C" {

// These lines tie the declarations above to the reflection functions that the inits, the child
// declarations and the lists refer to by name.
ZEX_REFLECTION_INIT(lldp, kLldpDecl)
ZEX_REFLECTION_INIT(lldp_med, kMedDecl)
ZEX_REFLECTION_INIT(network_policy, kPolicyDecl)
ZEX_REFLECTION_INIT(interfaces_port_lldp_policy, kPortPolicyDecl)

ZEXobject_ref_t *ZEXconfig_network_policies_reflection_init(void) {
    // The slot is static, so that repeated calls hand build the same slot and the returned
    // reference outlives the call.
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "network_policies_ref_init", ZEXobject_kind_list, ZEXCONFIG_LLDP_NETWORK_POLICIES_MAX,
        zex::ElementDecl{sizeof(NP), ZEXconfig_network_policy_reflection_init, ZEXconfig_network_policy_name_get,
                         ZEXconfig_network_policy_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_network_policies_names_get,
                       .search = ZEXconfig_network_policies_search,
                       .create = ZEXconfig_network_policies_create,
                       .alloc = ZEXconfig_network_policies_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_interfaces_port_lldp_policies_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Unlike the list of network policies, this one declares no names_get callback. Its search,
    // create and alloc functions still follow the same pattern, with PP elements in place of NP.
    static constexpr zex::NodeDecl decl = zex::list(
        "interfaces_port_lldp_policies_ref_init", ZEXobject_kind_list, ZEXCONFIG_LLDP_PORT_POLICIES_MAX,
        zex::ElementDecl{sizeof(PP), ZEXconfig_interfaces_port_lldp_policy_reflection_init,
                         ZEXconfig_interfaces_port_lldp_policy_name_get, ZEXconfig_interfaces_port_lldp_policy_name_set,
                         nullptr},
        zex::Callbacks{.search = ZEXconfig_interfaces_port_lldp_policies_search,
                       .create = ZEXconfig_interfaces_port_lldp_policies_create,
                       .alloc = ZEXconfig_interfaces_port_lldp_policies_alloc});
    return zex::build(slot, decl);
}

// ---- Inits -------------------------------------------------------------------
void ZEXconfig_init_lldp(void *o, void *parent) {
    // When the header cannot be set up, nothing below runs, so neither the fields nor the two
    // nested nodes are touched.
    if (!zex::init_header(o, parent, ZEXconfig_type__lldp, ZEXconfig_lldp_reflection_init, __func__, __LINE__)) return;
    auto *l = static_cast<L *>(o);
    l->enable = 0;
    // In LLDP the time to live announced to neighbours comes from the transmit interval and the
    // hold multiplier: 30 seconds times 4 gives about 120 seconds, so a few lost frames do not
    // make the device disappear.
    l->timer = 30;
    l->hold_multiplier = 4;
    network_ip_address_init(&l->management_address);
    memset(l->system_name, 0, sizeof l->system_name);
    memset(l->system_description, 0, sizeof l->system_description);
    // The nested nodes are initialised last and receive this node as their parent, which a later
    // reset of a node alone relies on to put it back in its place.
    ZEXconfig_init_lldp_med(&l->med, l);
    ZEXconfig_init_network_policies(&l->network_policies, l);
}

void ZEXconfig_init_lldp_med(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__lldp_med, ZEXconfig_lldp_med_reflection_init, __func__, __LINE__))
        return;
    auto *m = static_cast<MED *>(o);
    m->fast_start_enabled = 0;
    m->fast_start_tx_interval = 1;
}

void ZEXconfig_init_network_policies(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__network_policies, ZEXconfig_network_policies_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<NPS *>(o);
    // Free slots are initialised too: each needs a valid header marked not in use before the
    // search for a free slot can judge it.
    for (NP &p : l->element) ZEXconfig_init_network_policy(&p, l);
}

// The name stays as it was: a slot not in use has none to keep.
void ZEXconfig_init_network_policy(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__network_policy, ZEXconfig_network_policy_reflection_init, __func__,
                      __LINE__))
        return;
    auto *p = static_cast<NP *>(o);
    // A policy fresh from here has no application yet. It may exist like that, but a port that
    // names it is refused by the port check until the application is set.
    p->application = ZEXCONFIG_LLDP_UNSET;
    p->tagged = 0;
    p->vlan = ZEXCONFIG_LLDP_NO_VLAN;
    p->priority = ZEXCONFIG_LLDP_UNSET;
    p->dscp = ZEXCONFIG_LLDP_UNSET;
}

void ZEXconfig_init_interfaces_port_lldp_policies(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_port_lldp_policies,
                          ZEXconfig_interfaces_port_lldp_policies_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<PPS *>(o);
    // The elements get the list as their parent, not the port that contains it.
    for (PP &e : l->element) ZEXconfig_init_interfaces_port_lldp_policy(&e, l);
}

void ZEXconfig_init_interfaces_port_lldp_policy(void *o, void *parent) {
    // The result can be dropped because no further step depends on it: the header is all that an
    // element holding just a name needs.
    init_element(o, parent, ZEXconfig_type__interfaces_port_lldp_policy,
                 ZEXconfig_interfaces_port_lldp_policy_reflection_init, __func__, __LINE__);
}

// ---- Enumerations ------------------------------------------------------------
int ZEXconfig_network_policy_application_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kApplication, str, data);
}
const char *ZEXconfig_network_policy_application_stringize(uint32_t v) {
    return zex::enums::stringize(kApplication, __func__, v);
}
int ZEXconfig_network_policy_priority_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kPriority, str, data);
}
const char *ZEXconfig_network_policy_priority_stringize(uint32_t v) {
    return zex::enums::stringize(kPriority, __func__, v);
}

// ---- The network policy list -------------------------------------------------
const char *ZEXconfig_network_policy_name_get(const void *element) { return name_of<NP>(element); }
int ZEXconfig_network_policy_name_set(void *element, const char *name) { return set_name<NP>(element, name, __func__); }

// Failing to find a name is an ordinary outcome for a search, so the error record is left unnamed
// and receives no message.
int ZEXconfig_network_policies_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::og::search_name<NPS>(list, name, root, __func__, __LINE__);
}

int ZEXconfig_network_policies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // Reports a free slot without claiming it. Two calls in a row give the same index unless a
    // create or another change comes between them; the name is tested for null and otherwise plays
    // no part.
    return zex::og::first_free(static_cast<const NPS *>(list));
}

// Takes the first free slot whatever the name: the load has searched first.
int ZEXconfig_network_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<NPS>(list, name, root, err, "Maximum number of network policies: %d, delete some first",
                                     __func__, __LINE__);
}

int ZEXconfig_network_policies_names_get(void *, void *list, const char *, char **buffer, uint32_t *size,
                                         uint32_t *length) {
    if (!zex::og::given(__func__, __LINE__, {{list, "list"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}}))
        return -1;
    // Walks the slots in array order, so the names come out by position and not sorted. The
    // unnamed root and filter arguments have no influence on what is listed.
    for (const NP &p : static_cast<const NPS *>(list)->element) {
        if (!ZEXobject_in_use(&p)) continue;
        // The name field need not end inside its width in a record made elsewhere.
        char name[ZEXCONFIG_LLDP_POLICY_NAME_SIZE];
        // The precision stops the read at the field's width, so a name that fills the field
        // without a terminator is not read into the bytes behind it. The cast is needed because
        // "%.*s" takes an int and sizeof gives a size_t.
        if (!ZEXconfig_snprintf(name, sizeof name, name, "%.*s", static_cast<int>(sizeof p.name), p.name))
            return zex::core::log_dbg(__func__, "ZEXconfig_snprintf failed");
        // A failure ends the listing; names added before it stay in the buffer, so a caller must
        // go by the result and not by the buffer's contents.
        if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_network_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The policy_unused condition is what protects the ports' references. Resetting a policy by
    // calling its init directly would bypass it and could leave ports naming a policy that is
    // gone.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__network_policy, policy_unused, ZEXconfig_init_network_policy,
                               __func__, __LINE__);
}

int ZEXconfig_network_policies_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    // The policies go through ZEXconfig_network_policy_default one by one, so the condition about
    // ports applies to clearing the list as well.
    return zex::og::remove_all<NPS>(o, root, err, ZEXconfig_type__network_policies, ZEXconfig_network_policy_default,
                                    mode, false, __func__, __LINE__);
}

int ZEXconfig_check_lldp_management_address(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {err, "err"}, {root, "root"}})) return -1;
    // ptr is left out of the null test above and goes to value_rule together with its size. As in
    // the other checks, 1 means go on and another result is final.
    if (const int go = zex::core::value_rule(__func__, __LINE__, ptr, size); go != 1) return go;
    // Must come before the copy, which reads a full address from ptr whatever the size says.
    if (size != sizeof(network_ip_address_t))
        return zex::err::write(err, "check lldp 'management address': address have wrong size"), -1;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    // Validity is tested first, so the version is judged only for a valid address. A valid IPv6
    // address fails the second half and gets the same message.
    if (!network_ip_address_is_valid(&a) || !network_ip_version_is_ip4(a.version))
        return zex::err::write(err, "check lldp 'management address': address is invalid"), -1;
    zex_units_t missing = 0;
    const int rc = zex::system::address_assigned(__func__, __LINE__, root, a, "__any", &missing);
    // Three outcomes meet here: 1 means the address was found and becomes 0, the success value of
    // a check; -1 means the query failed and is passed on; 0 falls through to the message about
    // the missing address.
    if (rc) return rc == -1 ? -1 : 0;
    zex::err::write(err, "check lldp 'management address': address is not present in any of the interfaces");
    // Adds the units on which the address was not found to the message just written, so write has
    // to come first.
    zex::err::add_units(err, missing);
    return -1;
}

// Every rule that involves the ports is the port check's.
int ZEXconfig_check_lldp(ZEXconfigs *cfgs, ZEXconfig_lldp_t *lldp, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {lldp, "cfg"}, {err, "err"}})) return -1;
    return 0;
}

// ---- A port's policy list ------------------------------------------------------
const char *ZEXconfig_interfaces_port_lldp_policy_name_get(const void *element) { return name_of<PP>(element); }
int ZEXconfig_interfaces_port_lldp_policy_name_set(void *element, const char *name) {
    return set_name<PP>(element, name, __func__);
}

int ZEXconfig_interfaces_port_lldp_policies_search(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *) {
    return zex::og::search_name<PPS>(list, name, root, __func__, __LINE__);
}

int ZEXconfig_interfaces_port_lldp_policies_alloc(void *list, const char *name, void *root,
                                                  ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // Unlike the create function, this one does not ask whether a network policy of that name
    // exists.
    return zex::og::first_free(static_cast<const PPS *>(list));
}

int ZEXconfig_interfaces_port_lldp_policies_create(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Refusing an unknown name here gives the error at the moment it is entered. The port check
    // must still ask again, because setting an element's name directly does not look the policy
    // up.
    if (!policy_named(as_root(root), name)) return zex::err::write(err, kMissingPolicy, name), -1;
    return zex::og::take_inline<PPS>(list, name, root, err,
                                     "Maximum number of interface LLDP policies: %d, delete some first", __func__,
                                     __LINE__);
}

int ZEXconfig_interfaces_port_lldp_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // No condition is passed in place of the null pointer: taking a name off a port leaves the
    // policy itself untouched, and it is what makes that policy removable once no other port names
    // it.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__interfaces_port_lldp_policy, nullptr,
                               ZEXconfig_init_interfaces_port_lldp_policy, __func__, __LINE__);
}

int ZEXconfig_interfaces_port_lldp_policies_default(void *o, void *root, ZEXobject_error_description *err,
                                                    uint32_t mode) {
    return zex::og::remove_all<PPS>(o, root, err, ZEXconfig_type__interfaces_port_lldp_policies,
                                    ZEXconfig_interfaces_port_lldp_policy_default, mode, false, __func__, __LINE__);
}

// Each slot's policy is looked up once, when a rule first needs it.
int ZEXconfig_interfaces_port_lldp_policies_check(void *list, void *root, void *port, ZEXobject_error_description *err) {
    // port is not tested here, as it is needed just for the message about two equal applications,
    // and same_application tests it there.
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const ZEXconfig_root_t *r = as_root(root);
    const PPS *l = static_cast<const PPS *>(list);
    constexpr int kSlots = ZEXCONFIG_LLDP_PORT_POLICIES_MAX;
    // Two arrays are needed because null is also a valid result of a lookup: policy alone could
    // not tell a name not yet looked up from one that was not found.
    const NP *policy[kSlots] = {};
    bool looked[kSlots] = {};
    const auto lookup = [&](int i) {
        // The comma joins both assignments into one statement under the if, so the slot is marked
        // together with its result. The message for a missing policy is written here, which lets
        // both callers simply return -1.
        if (!looked[i]) policy[i] = policy_named(r, l->element[i].name), looked[i] = true;
        if (!policy[i]) zex::err::replace(err, kMissingPolicy, l->element[i].name);
        return policy[i];
    };
    for (int i = 0; i < kSlots; ++i) {
        if (!ZEXobject_in_use(&l->element[i])) continue;
        const NP *a = lookup(i);
        if (!a) return -1;
        // Must precede the comparison below: two policies without an application would otherwise
        // hold the same mark and be reported as sharing an application.
        if (a->application == ZEXCONFIG_LLDP_UNSET)
            return zex::err::replace(err, "check lldp: Set 'application' for network-policy %s first", a->name), -1;
        // Starting behind i compares each pair once. With "voice" in slot 0, "guest-voice" in slot
        // 1 and "voice" in slot 2, the values are 0, 2 and 0, and the check stops at i = 0, j = 2.
        // An unset application in slot j cannot match here and is caught when i reaches that slot.
        for (int j = i + 1; j < kSlots; ++j) {
            if (!ZEXobject_in_use(&l->element[j])) continue;
            const NP *b = lookup(j);
            if (!b) return -1;
            if (b->application == a->application)
                return same_application(static_cast<const ZEXconfig_interfaces_port_t *>(port), err, __func__);
        }
        // Inside the loop on purpose of the rule: it is reached only for a slot in use, so a port
        // without policies passes while fast start is off. For the first used slot, a missing
        // application or a clash is reported before this.
        if (!r->lldp.med.fast_start_enabled) return zex::err::replace(err, "check lldp: Enable 'lldp med fast-start' first"), -1;
    }
    return 0;
}

}  // extern "C"
