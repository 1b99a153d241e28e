// The QoS node of an interface: enable, mode, the input and output policies,
// the dynamic policy's direction, eight queues, a shaper and a rate limit;
// the bandwidth bounds every QoS bandwidth of an interface meets.
#include "enum_table.hpp"
#include "nodes.hpp"
#include "text_out.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"

using namespace zex::qos;
using Q = ZEXconfig_interfaces_qos_t;
using Queue = ZEXconfig_interfaces_qos_queue_t;
using Queues = ZEXconfig_interfaces_qos_queues_t;
using Rate = ZEXconfig_interfaces_qos_rate_t;

namespace {

// The numbers are what the record stores and the words are its text form, so changing a number
// changes the meaning of records already filled in. ZEXconfig_init_interfaces_qos starts the field
// at 2, "disable".
constexpr zex::enums::Entry kModes[] = {{0, "policy"}, {1, "basic"}, {2, "disable"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_interfaces_qos_mode_parse", "%%%s-%s-%s: <%s> unknown qos mode: '%s'",
                                 "%%%s-%s-%s: <%s> unknown qos mode: '%d'", nullptr, 3, zex::enums::Unknown::store_and_pass};
// Zero is a real direction here, "upstream", so a zeroed field does not mean "no dynamic policy".
// That state has its own value, ZEXCONFIG_QOS_DIRECTION_NONE, which has no word in this table.
constexpr zex::enums::Entry kDirections[] = {{0, "upstream"}, {1, "downstream"}, {2, "all"}};
constexpr ZEXconfig_enum_table_t kDirectionsT = zex::enums::table(kDirections);
constexpr zex::enums::Enum kDirection{&kDirectionsT, "ZEXconfig_interfaces_qos_dynamic_policy_direction_parse",
                                      "%%%s-%s-%s: <%s> unknown qos dynamic policy direction: '%s'",
                                      "%%%s-%s-%s: <%s> unknown qos dynamic policy direction: '%d'", nullptr, 4,
                                      zex::enums::Unknown::store_and_pass};

// The checks attached here judge one value at a time. The rules that span the node, such as which
// checks run only while QoS is enabled, are in ZEXconfig_check_interfaces_qos. Mode has no check
// of its own beyond its parser.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Q, enable), "enable").with_check(ZEXconfig_check_interfaces_qos_enable),
    zex::enumeration(ZEX_FIELD(Q, mode), "mode", ZEXconfig_interfaces_qos_mode_stringize, ZEXconfig_interfaces_qos_mode_parse).dflt(3),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Q, policy_output), "policy-output").with_check(ZEXconfig_check_interfaces_qos_policy_output),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Q, policy_input), "policy-input").with_check(ZEXconfig_check_interfaces_qos_policy_input),
    zex::enumeration(ZEX_FIELD(Q, dynamic_policy_direction), "dynamic-policy-direction",
                     ZEXconfig_interfaces_qos_dynamic_policy_direction_stringize,
                     ZEXconfig_interfaces_qos_dynamic_policy_direction_parse)
        .dflt(ZEXCONFIG_QOS_DIRECTION_NONE)
        .with_check(ZEXconfig_check_interfaces_qos_dynamic_policy_direction),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Q, queues), "queues", ZEXconfig_interfaces_qos_queues_reflection_init),
    zex::child(ZEX_FIELD(Q, shape), "shape", ZEXconfig_interfaces_qos_shape_reflection_init),
    zex::child(ZEX_FIELD(Q, rate_limit), "rate_limit", ZEXconfig_interfaces_qos_rate_limit_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("interfaces_qos_ref_init", kAttrs, kChildren);

// Burst carries a check but bandwidth does not: the bandwidth bounds are applied by
// ZEXconfig_check_interfaces_qos_queue when the whole node is validated. The shaper and the rate
// limit below follow the same pattern.
constexpr zex::AttrDecl kQueueAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Queue, bandwidth), "bandwidth").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Queue, burst), "burst").with_check(ZEXconfig_check_interfaces_qos_queue_burst),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Queue, limit), "limit"),
};
constexpr zex::NodeDecl kQueueDecl = zex::leaf("interfaces_qos_queue_ref_init", kQueueAttrs);
// A queue's place is fixed by its number, so the search, create and alloc callbacks work the slot
// out from the name and do not look for a free one.
constexpr zex::NodeDecl kQueuesDecl = zex::list(
    "interfaces_qos_queues_ref_init", ZEXobject_kind_list, ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT,
    zex::ElementDecl{sizeof(Queue), ZEXconfig_interfaces_qos_queue_reflection_init, ZEXconfig_interfaces_qos_queue_name_get,
                     ZEXconfig_interfaces_qos_queue_name_set},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_qos_queues_names_get, .search = ZEXconfig_interfaces_qos_queues_search,
                   .create = ZEXconfig_interfaces_qos_queues_create, .alloc = ZEXconfig_interfaces_qos_queues_alloc});
// The shaper and the rate limit share the Rate layout but keep separate tables, because their
// burst checks differ: the rate limit's also compares the burst with a size derived from its
// bandwidth.
constexpr zex::AttrDecl kShapeAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, bandwidth), "bandwidth").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, burst), "burst").with_check(ZEXconfig_check_interfaces_qos_shape_burst),
};
constexpr zex::NodeDecl kShapeDecl = zex::leaf("interfaces_qos_shape_ref_init", kShapeAttrs);
constexpr zex::AttrDecl kRateLimitAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, bandwidth), "bandwidth").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Rate, burst), "burst").with_check(ZEXconfig_check_interfaces_qos_rate_limit_burst),
};
constexpr zex::NodeDecl kRateLimitDecl = zex::leaf("interfaces_qos_rate_limit_ref_init", kRateLimitAttrs);

// Common start of the shaper and the rate limit. When the header can't be initialised the values
// are left as they were.
void init_iface_rate(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!init_node(o, parent, type, ref, fn, __LINE__)) return;
    // Unset is what rate_node_check takes as "not configured": such a node passes without its
    // burst being looked at.
    static_cast<Rate *>(o)->bandwidth = kUnset;
    // In Kbytes, and a multiple of 4, so the starting value meets the rule of burst_multiple.
    static_cast<Rate *>(o)->burst = 128;
}

// The QoS node of an owner record, by the owner's type, or null.
template <typename T>
const Q *qos_in(const void *owner) {
    // Each owner type keeps its qos member at its own offset, so the cast has to name the exact
    // record type. The template gives every type a function of one signature that a table can
    // hold.
    return ZEXconfig_interfaces_qos_of(static_cast<const T *>(owner)->qos);
}
// Pairs a record type number with the accessor compiled for that type. A row whose two halves
// disagree would read the wrong offset without any message.
struct OwnerKind {
    uint32_t type;
    const Q *(*qos)(const void *);
};
// A new kind of interface with a QoS node needs a row here. Without one qos_node_any answers null,
// and ZEXconfig_qos_get_interface_max_bandwidth then ignores that interface's shaper and uses the
// general rate of its kind.
constexpr OwnerKind kOwners[] = {
    {ZEXconfig_type__interfaces_port, qos_in<ZEXconfig_interfaces_port_t>},
    {ZEXconfig_type__interfaces_trunk, qos_in<ZEXconfig_interfaces_trunk_t>},
    {ZEXconfig_type__interfaces_sub, qos_in<ZEXconfig_interfaces_sub_t>},
    {ZEXconfig_type__interfaces_qinq, qos_in<ZEXconfig_interfaces_qinq_t>},
    {ZEXconfig_type__interfaces_e1_link, qos_in<ZEXconfig_interfaces_e1_link_t>},
    {ZEXconfig_type__interfaces_multilink, qos_in<ZEXconfig_interfaces_multilink_t>},
    {ZEXconfig_type__interfaces_modem, qos_in<ZEXconfig_interfaces_modem_t>},
    {ZEXconfig_type__bridge, qos_in<ZEXconfig_bridge_t>},
    {ZEXconfig_type__tunnels_gre, qos_in<ZEXconfig_tunnels_gre_t>},
    {ZEXconfig_type__tunnels_ip4ip4, qos_in<ZEXconfig_tunnels_ip4ip4_t>},
    {ZEXconfig_type__tunnels_l2tpv3, qos_in<ZEXconfig_tunnels_l2tpv3_t>},
    {ZEXconfig_type__tunnels_vti, qos_in<ZEXconfig_tunnels_vti_t>},
    {ZEXconfig_type__tunnels_l2tp, qos_in<ZEXconfig_tunnels_l2tp_t>},
    {ZEXconfig_type__tunnels_pptp, qos_in<ZEXconfig_tunnels_pptp_t>},
    {ZEXconfig_type__tunnels_pppoe, qos_in<ZEXconfig_tunnels_pppoe_t>},
    {ZEXconfig_type__tunnels_openvpn, qos_in<ZEXconfig_tunnels_openvpn_t>},
    {ZEXconfig_type__tunnels_sub, qos_in<ZEXconfig_tunnels_sub_t>},
};
// The QoS node of any owner kind of a descriptor, or null.
const Q *qos_node_any(void *root, const ZEXconfig_iface_desc_t *desc) {
    // The descriptor only locates the record; which accessor applies is decided by the type in the
    // record's own header.
    const void *owner = ZEXconfig_get_iface_by_desc(root, desc);
    if (!owner) return nullptr;
    for (const OwnerKind &k : kOwners)
        if (k.type == type_of(owner)) return k.qos(owner);
    // A record of a type without a row gives the same null as a missing record, with no log line.
    return nullptr;
}

// The VRF name of an owner record, by the owner's type.
template <typename T>
const char *vrf_in(const void *owner) {
    return static_cast<const T *>(owner)->vrf;
}
// The same pairing as OwnerKind, kept apart because the two sets differ: a loopback has a VRF but
// no row among the QoS owners, and most tunnels have a QoS node but no row here.
struct VrfKind {
    uint32_t type;
    const char *(*vrf)(const void *);
};
// An owner type that is neither here nor among the tunnel types listed in
// ZEXconfig_interfaces_qos_get_vrf_instance makes that function log an error and fail.
constexpr VrfKind kVrfOwners[] = {
    {ZEXconfig_type__interfaces_port, vrf_in<ZEXconfig_interfaces_port_t>},
    {ZEXconfig_type__interfaces_trunk, vrf_in<ZEXconfig_interfaces_trunk_t>},
    {ZEXconfig_type__interfaces_loopback, vrf_in<ZEXconfig_interfaces_loopback_t>},
    {ZEXconfig_type__interfaces_sub, vrf_in<ZEXconfig_interfaces_sub_t>},
    {ZEXconfig_type__bridge, vrf_in<ZEXconfig_bridge_t>},
};

// The maximum of a port or port-channel: its own shaper, else its speed.
template <typename E>
int speed_max(const E *e, const ZEXconfig_iface_desc_t *desc, uint32_t *out) {
    // The port and trunk lists hold pointers, so a slot that was found can still be empty.
    if (!e) return -1;
    const Q *q = ZEXconfig_interfaces_qos_of(e->qos);
    // A shaper lowers the ceiling for everything below it. With a shaper of 50000 kbps, a queue of
    // 60000 is refused on that interface even if the port itself is faster.
    if (q->shape.bandwidth != kUnset) return *out = q->shape.bandwidth, 0;
    const int speed = ZEXconfig_get_port_speed(desc, e->speed);
    // The speed is signed so that a failure can be told apart; it must be tested before the cast,
    // which would turn -1 into a huge maximum.
    if (speed < 0) return -1;
    return *out = static_cast<uint32_t>(speed), 0;
}

// The descriptor's text, or "unknown" after the log line.
void iface_name(const ZEXconfig_iface_desc_t *d, char (&name)[48]) {
    // Zero means the text was written. The array is taken by reference so that sizeof gives its 48
    // bytes and not the size of a pointer.
    if (ZEXconfig_iface_stringize_desc(d, 0, name, sizeof name) == 0) return;
    ZEXlog_raw(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", "ZEXconfig_IFACE_STRINGIZE_DESC", "unsupported desc:", "", d->kind, d->unit,
               d->slot, static_cast<int>(d->number), d->vlan1);
    // The callers are in the middle of building a refusal, so they still get a printable name and
    // the user still gets the message.
    snprintf(name, sizeof name, "unknown");
}

// The interface of a queue, shaper or rate limit: false after the log lines.
bool owner_of_child(const char *fn, const void *node, bool queue, ZEXconfig_iface_desc_t *desc) {
    // A queue sits two levels below the QoS node (queue, list, QoS), a shaper or rate limit one
    // level below. Each step up is checked against the expected type number before the next link
    // is followed, so a node that is detached or hung elsewhere ends in a log line and not in a
    // wrong record.
    const void *qos = parent_of(node);
    if (queue) {
        const void *list = qos;
        if (!list || type_of(list) != ZEXconfig_type__interfaces_qos_queues) {
            ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 1,
                       ZEXconfig_type__interfaces_qos_queues, list ? static_cast<int>(type_of(list)) : -1);
            return false;
        }
        // Only now is the list known to be a queue list, so its parent link can be taken as the
        // QoS node.
        qos = parent_of(list);
        if (!qos || type_of(qos) != ZEXconfig_type__interfaces_qos) {
            ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 2,
                       ZEXconfig_type__interfaces_qos, qos ? static_cast<int>(type_of(qos)) : -1);
            return false;
        }
    } else if (!qos || type_of(qos) != ZEXconfig_type__interfaces_qos) {
        zex::null_line(fn, __LINE__, "qos");
        return false;
    }
    // From here the path is the same for all three: the QoS node's parent is the interface record,
    // which is turned into a descriptor.
    return owner_desc(fn, qos, desc);
}

// The bandwidth check of a queue, shaper or rate limit ("queue", "shape", "rate-limit").
int bandwidth_check(const char *fn, const char *word, bool queue, void *root, void *o, const void *value, uint32_t size,
                    ZEXobject_error_description *err) {
    // The argument rules come first: 0 means there is nothing to check and counts as a pass, -1 is
    // a refusal, and only 1 goes on to the bounds.
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const uint32_t bw = u32_of(value);
    // The fixed range, up to 100000000 kbps (100 Gbit/s), is tested before the interface is looked
    // up. It also guarantees that every number printed below fits the %d it is cast for, since the
    // maximum is printed only when it is smaller than bw.
    if (bw < 1 || bw > 100000000) return ZEXlog_out_of_range(fn, __LINE__, "bandwidth", 1, bw, 100000000), -1;
    ZEXconfig_iface_desc_t desc;
    if (!owner_of_child(fn, o, queue, &desc)) return -1;
    uint32_t max = 0;
    if (ZEXconfig_qos_get_interface_max_bandwidth(root, &desc, &max) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_qos_get_interface_max_bandwidth failed", fn);
        return -1;
    }
    char name[48];
    // The bound is inclusive: a bandwidth equal to the maximum passes.
    if (max < bw) {
        iface_name(&desc, name);
        zex::err::append(err, "check '%s': bandwidth value %dkbps is incorrect, the maximum bandwidth for an interface '%s' is %dkbps",
                         word, static_cast<int>(bw), name, static_cast<int>(max));
        return -1;
    }
    // The minimum depends on the descriptor alone. A negative answer means that this kind of
    // interface has no minimum, so it is a pass and not an error.
    const int min = ZEXconfig_qos_get_interface_min_bandwidth(&desc);
    // The sign test must stay first: cast to unsigned, -1 would be 4294967295 and every bandwidth
    // would be refused. With a minimum of 3000, a value of 3000 passes and 2999 goes on to the
    // message.
    if (min < 0 || static_cast<uint32_t>(min) <= bw) return 0;
    iface_name(&desc, name);
    zex::err::append(err, "check '%s': bandwidth value %dkbps is incorrect, the minimum bandwidth for an interface '%s' is %dkbps", word,
                     static_cast<int>(bw), name, min);
    return -1;
}

// Returns 1 with *burst filled in when there is a value that meets the rule, 0 when there is
// nothing to check and -1 on refusal. On 0 *burst is not written, so a caller must not use it
// then.
int burst_multiple(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                   int *burst) {
    const int a = check_args(fn, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    *burst = static_cast<int>(u32_of(value));
    // 128 passes; 130 leaves 2 and is refused. Zero passes as a multiple of 4.
    if (*burst % 4 != 0) return zex::err::append(err, "burst must be a multiple of 4 Kbytes"), -1;
    return 1;
}

// Bandwidth, then burst, of a node whose bandwidth is set.
int rate_node_check(void *root, void *o, const uint32_t &bandwidth, const uint32_t &burst, ZEXobject_check_fn bw_check,
                    ZEXobject_check_fn burst_check, ZEXobject_error_description *err) {
    // The burst has a meaning only together with a bandwidth, so an unset bandwidth skips both
    // checks.
    if (bandwidth == kUnset) return 0;
    // The parameters are references to the node's own fields, so the address handed on is that of
    // the stored value; 4 is the size of a uint32_t. Bandwidth goes first, so its message is the
    // one reported when both are wrong.
    if (bw_check(root, o, &bandwidth, 4, err) != 0) return -1;
    return burst_check(root, o, &burst, 4, err) != 0 ? -1 : 0;
}

// The slot that a queue name gives (queue 1 is slot 0).
int queue_slot(const char *fn, const char *name) { return numbered_slot(fn, __LINE__, name, "queue %d", 1, ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_qos, kDecl)
ZEX_REFLECTION_INIT(interfaces_qos_queue, kQueueDecl)
ZEX_REFLECTION_INIT(interfaces_qos_queues, kQueuesDecl)
ZEX_REFLECTION_INIT(interfaces_qos_shape, kShapeDecl)
ZEX_REFLECTION_INIT(interfaces_qos_rate_limit, kRateLimitDecl)

void ZEXconfig_init_interfaces_qos(void *o, void *parent) {
    // On failure the rest of the record, children included, is left untouched.
    if (!init_node(o, parent, ZEXconfig_type__interfaces_qos, ZEXconfig_interfaces_qos_reflection_init, __func__, __LINE__)) return;
    auto *q = static_cast<Q *>(o);
    q->enable = 0;
    // 2 is "disable" in kModes.
    q->mode = 2;
    // The whole field is cleared, and an empty first character is what the node check reads as "no
    // policy given".
    memset(q->policy_output, 0, sizeof q->policy_output);
    memset(q->policy_input, 0, sizeof q->policy_input);
    // Has to be stored explicitly, because 0 would mean "upstream", and any real direction makes
    // ZEXconfig_check_interfaces_qos_enable refuse.
    q->dynamic_policy_direction = ZEXCONFIG_QOS_DIRECTION_NONE;
    // The children get q as their parent, after q's own header is ready. The bandwidth checks
    // later climb these links to find the interface, so a child must not be initialised with
    // another parent.
    ZEXconfig_init_interfaces_qos_queues(&q->queues, q);
    ZEXconfig_init_interfaces_qos_shape(&q->shape, q);
    ZEXconfig_init_interfaces_qos_rate_limit(&q->rate_limit, q);
}
int ZEXconfig_interfaces_qos_mode_parse(const char *text, uint32_t *v) { return zex::enums::parse(kMode, text, v); }
const char *ZEXconfig_interfaces_qos_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }
int ZEXconfig_interfaces_qos_dynamic_policy_direction_parse(const char *text, uint32_t *v) { return zex::enums::parse(kDirection, text, v); }
const char *ZEXconfig_interfaces_qos_dynamic_policy_direction_stringize(uint32_t v) {
    if (v == ZEXCONFIG_QOS_DIRECTION_NONE) return nullptr;  // no dynamic policy: nothing to write
    return zex::enums::stringize(kDirection, __func__, v);
}

// Validates one QoS node of the candidate configuration and stops at the first refusal, so err
// describes one problem. The single checks want the configuration root, which is taken from cfgs
// here. A node that is not in use passes at once.
int ZEXconfig_check_interfaces_qos(ZEXconfigs *cfgs, void *qos, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {qos, "o"}, {err, "err"}})) return -1;
    auto *q = static_cast<Q *>(qos);
    if (!ZEXobject_in_use(q)) return 0;
    void *root = &cfgs->candidate;
    // Policies are checked only while QoS is enabled; a disabled node may keep the name of a
    // policy that would not pass.
    if (q->enable) {
        if (ZEXconfig_check_interfaces_qos_enable(root, q, &q->enable, 1, err) != 0) return -1;
        // An empty name means no policy and is skipped. The size passed on counts the terminating
        // zero: "gold" gives 4 + 1 = 5.
        if (q->policy_input[0] &&
            ZEXconfig_check_interfaces_qos_policy_input(root, q, q->policy_input, static_cast<uint32_t>(strnlen(q->policy_input, sizeof q->policy_input) + 1), err) != 0)
            return -1;
        if (q->policy_output[0] &&
            ZEXconfig_check_interfaces_qos_policy_output(root, q, q->policy_output, static_cast<uint32_t>(strnlen(q->policy_output, sizeof q->policy_output) + 1), err) != 0)
            return -1;
    }
    // Outside the enable test on purpose of the rules: a dynamic policy can't be combined with
    // enabled QoS, so a valid direction is found precisely on a node that is not enabled.
    if (q->dynamic_policy_direction != ZEXCONFIG_QOS_DIRECTION_NONE &&
        ZEXconfig_check_interfaces_qos_dynamic_policy_direction(root, q, &q->dynamic_policy_direction, 4, err) != 0)
        return -1;
    // The bandwidths and bursts of a disabled node are not validated, so enabling it can bring up
    // refusals for values that were stored earlier.
    if (!q->enable) return 0;
    if (ZEXconfig_check_interfaces_qos_rate_limit(root, &q->rate_limit, err) != 0) return -1;
    if (ZEXconfig_check_interfaces_qos_shape(root, &q->shape, err) != 0) return -1;
    return ZEXconfig_check_interfaces_qos_queues(root, &q->queues, err);
}

// Two conditions for enabling: no dynamic policy on the same node, and, when the owner is a
// bridge, an IP address on it. Other kinds of interface pass once their descriptor is valid.
int ZEXconfig_check_interfaces_qos_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int a = check_args(__func__, __LINE__, root, o, value, size, err);
    if (a <= 0) return a;
    const auto *q = static_cast<const Q *>(o);
    // The first half of the mutual exclusion between static and dynamic QoS; it needs nothing but
    // the node, so it comes before any lookup.
    if (q->dynamic_policy_direction != ZEXCONFIG_QOS_DIRECTION_NONE)
        return zex::err::write(err, "check 'qos': can not be enabled while dynamic policy is specified"), -1;
    ZEXconfig_iface_desc_t desc;
    if (!owner_desc(__func__, q, &desc)) return -1;
    if (!ZEXconfig_iface_desc_is_bridge(&desc)) return 0;
    const ZEXconfig_root_t *r = as_root(root);
    // The address is not kept in the bridge record but in the list of IP interfaces, which is
    // searched by the same descriptor.
    const int i = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &desc);
    if (i < 0) return -1;
    const ZEXconfig_ip_iface_t *ip = r->ip_interfaces.ifaces.element[i];
    // Filled in by the call below and added to the error text, so the message can tell which units
    // it is about.
    zex_units_t missing = 0;
    const int rc = ZEXconfig_static_addrs_any_addr_exist(ZEXconfig_get_active_units_set(root), ip, 3, &missing);
    if (rc < 0) return ZEXlog_is_eq(__func__, __LINE__, "rc", rc, -1), -1;
    // Three outcomes: negative is a failed query, positive means an address exists, and zero falls
    // through to the refusal.
    if (rc > 0) return 0;
    zex::err::append(err, "check 'qos': interface %s must be assigned an IP address", ZEXconfig_iface_stringize_desc_static(&desc, 0));
    zex::err::add_units(err, missing);
    return -1;
}

// Finds the QoS node by asking the descriptor for its kind and then searching the list of that
// kind. Null stands for bad arguments, a record not found or not in use, and a kind with no branch
// here alike, and nothing is logged by this function, so a caller can't tell these cases apart.
void *ZEXconfig_interfaces_qos_get_by_desc(void *root, const ZEXconfig_iface_desc_t *desc) {
    if (!root || !desc) return nullptr;
    ZEXconfig_root_t *r = as_root(root);
    ZEXconfig_interfaces_t &ifs = r->interfaces;
    ZEXconfig_tunnels_t &tn = r->tunnels;
    int i = -1;
    if (ZEXconfig_iface_desc_is_port(desc)) {
        // Ports are held as pointers and found by a search. The index test must come before the
        // array access here and in every branch below, since a failed search gives a negative
        // index.
        i = ZEXconfig_interfaces_ports_search_port_by_desc(&ifs.ports, desc);
        ZEXconfig_interfaces_port_t *p = i >= 0 ? ifs.ports.ports[i] : nullptr;
        return ZEXobject_in_use(p) ? p->qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_port_channel(desc)) {
        i = ZEXconfig_interfaces_trunks_search_trunk_by_desc(&ifs.trunks, desc);
        ZEXconfig_interfaces_trunk_t *t = i >= 0 ? ifs.trunks.trunks[i] : nullptr;
        return t ? t->qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_bridge(desc)) {
        i = ZEXconfig_iface_desc_to_bridge(desc);
        // Bridges are stored inline, so there is no null pointer to mark a free slot; the in-use
        // test does that. The same holds for the subinterfaces and for the GRE, ip4ip4 and l2tpv3
        // tunnels below.
        return i >= 0 && ZEXobject_in_use(&r->bridges.element[i]) ? r->bridges.element[i].qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_interfaces_sub(desc)) {
        i = ZEXconfig_interfaces_get_sub_idx(desc, &ifs.subs);
        return i >= 0 && ZEXobject_in_use(&ifs.subs.element[i]) ? ifs.subs.element[i].qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_qinq(desc)) {
        i = ZEXconfig_qinq_search_by_desc(&ifs.qinq_list, desc);
        return i >= 0 && ifs.qinq_list.element[i] ? ifs.qinq_list.element[i]->qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_ip4ip4(desc)) {
        i = ZEXconfig_iface_desc_to_ip4ip4(desc);
        return i >= 0 && ZEXobject_in_use(&tn.ip4ip4s.element[i]) ? tn.ip4ip4s.element[i].qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_gre(desc)) {
        i = ZEXconfig_iface_desc_to_gre(desc);
        return i >= 0 && ZEXobject_in_use(&tn.gres.element[i]) ? tn.gres.element[i].qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_vti(desc)) {
        i = ZEXconfig_tunnels_vtis_search_vti_by_desc(&tn.vtis, desc);
        // The VTI list keeps its element addresses as integers, so the entry is widened to
        // uintptr_t before it becomes a pointer again.
        auto *v = i >= 0 ? reinterpret_cast<ZEXconfig_tunnels_vti_t *>(static_cast<uintptr_t>(tn.vtis.element[i])) : nullptr;
        return ZEXobject_in_use(v) ? v->qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_l2tpv3(desc)) {
        i = ZEXconfig_iface_desc_to_l2tpv3(desc);
        return i >= 0 && ZEXobject_in_use(&tn.l2tpv3s.element[i]) ? tn.l2tpv3s.element[i].qos : nullptr;
    }
    if (ZEXconfig_iface_desc_is_e1_link(desc)) {
        i = ZEXconfig_iface_desc_to_e1_link(desc);
        return i >= 0 && ZEXobject_in_use(&ifs.e1_link_list.element[i]) ? ifs.e1_link_list.element[i].qos : nullptr;
    }
    // An lt descriptor is turned away even where the multilink test accepts it, and ends in the
    // null below.
    if (ZEXconfig_iface_desc_is_multilink(desc) && !ZEXconfig_iface_desc_is_lt(desc)) {
        i = ZEXconfig_iface_desc_to_multilink(desc);
        return i >= 0 && ZEXobject_in_use(&ifs.multilink_list.element[i]) ? ifs.multilink_list.element[i].qos : nullptr;
    }
    return nullptr;
}

// Gives the VRF name of the interface that owns a QoS node. An empty string with result 0 means no
// VRF name; a failure is told only by -1.
int ZEXconfig_interfaces_qos_get_vrf_instance(void *root, const void *qos, char *out, uint32_t size) {
    if (!given(__func__, __LINE__, {{root, "root"}, {qos, "o"}, {out, "vrf"}})) return -1;
    // Emptied before any lookup, so the later failures leave a valid empty string behind. A size
    // of 0 means that not even the terminator may be written.
    if (size) out[0] = 0;
    const void *owner = parent_of(qos);
    if (!zex::given(__func__, __LINE__, {{owner, "parent"}})) return -1;
    const uint32_t t = type_of(owner);
    for (const VrfKind &k : kVrfOwners) {
        if (k.type != t) continue;
        // The precision limits how much is read from the field to 31 characters, and size limits
        // what is written: with a size of 8, "customers" comes out as "custome".
        if (size) snprintf(out, size, "%.*s", 31, k.vrf(owner));
        return 0;
    }
    // These tunnels are accepted owners, but no VRF name is read from them: the caller gets
    // success and the empty string.
    if (t == ZEXconfig_type__tunnels_l2tpv3 || t == ZEXconfig_type__tunnels_gre || t == ZEXconfig_type__tunnels_ip4ip4 ||
        t == ZEXconfig_type__tunnels_vti)
        return 0;
    ZEX_LOG_ERR("<%s> unexpected type %d", __func__, static_cast<int>(t));
    return -1;
}

// In kbps. -1 covers both a null descriptor and a kind without a minimum, and bandwidth_check
// takes it as "no minimum". The descriptor is judged as it is; no parent interface is looked up.
int ZEXconfig_qos_get_interface_min_bandwidth(const ZEXconfig_iface_desc_t *desc) {
    if (!given(__func__, __LINE__, {{desc, "desc"}})) return -1;
    if (ZEXconfig_iface_desc_is_port_gig(desc)) return 1;
    if (ZEXconfig_iface_desc_is_port_ten(desc) || ZEXconfig_iface_desc_is_port_twe(desc) || ZEXconfig_iface_desc_is_port_fo(desc) ||
        ZEXconfig_iface_desc_is_port_fi(desc) || ZEXconfig_iface_desc_is_port_hu(desc))
        return 3000;
    return -1;
}

int ZEXconfig_qos_get_port_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out) {
    if (!given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {out, "bandwidth"}})) return -1;
    ZEXconfig_interfaces_ports_t &ports = as_root(root)->interfaces.ports;
    const int i = ZEXconfig_interfaces_ports_search_port_by_desc(&ports, desc);
    if (i == -1) return ZEXlog_is_eq(__func__, __LINE__, "idx", i, -1), -1;
    // Passes a pointer that may be null; speed_max answers -1 for it.
    return speed_max(ports.ports[i], desc, out);
}
int ZEXconfig_qos_get_trunk_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out) {
    if (!given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {out, "bandwidth"}})) return -1;
    ZEXconfig_interfaces_trunks_t &trunks = as_root(root)->interfaces.trunks;
    const int i = ZEXconfig_interfaces_trunks_search_trunk_by_desc(&trunks, desc);
    if (i == -1) return ZEXlog_is_eq(__func__, __LINE__, "idx", i, -1), -1;
    return speed_max(trunks.trunks[i], desc, out);
}

// The ceiling in kbps for any QoS bandwidth on an interface. Ports and port-channels answer for
// themselves, subinterfaces and QinQ take the answer of their parent, and the remaining kinds use
// their own shaper or a rate set by kind. *out is written only on success.
int ZEXconfig_qos_get_interface_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out) {
    if (!given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {out, "bandwidth"}})) return -1;
    ZEXconfig_iface_desc_t parent;
    // The descriptor conversions report success as non-zero, unlike most functions here. They run
    // as the argument of this call, so parent is already filled in when the body reads it.
    auto parent_max = [&](int ok) {
        if (!ok) {
            ZEX_LOG_ERR("<%s> can't get parent desc", __func__);
            return -1;
        }
        // A parent is taken to be either a port-channel or a port; there is no further nesting to
        // climb.
        return ZEXconfig_iface_desc_is_port_channel(&parent) ? ZEXconfig_qos_get_trunk_max_bandwidth(root, &parent, out)
                                                             : ZEXconfig_qos_get_port_max_bandwidth(root, &parent, out);
    };
    if (ZEXconfig_iface_desc_is_port(desc)) return ZEXconfig_qos_get_port_max_bandwidth(root, desc, out);
    if (ZEXconfig_iface_desc_is_port_channel(desc)) return ZEXconfig_qos_get_trunk_max_bandwidth(root, desc, out);
    // The subinterface's own shaper plays no part. On a port shaped to 50000 kbps the ceiling of
    // each subinterface is 50000, whatever shaper the subinterface has.
    if (ZEXconfig_iface_desc_is_interfaces_sub(desc)) return parent_max(ZEXconfig_iface_sub_desc_to_parent_desc(desc, &parent));
    if (ZEXconfig_iface_desc_is_qinq(desc)) return parent_max(ZEXconfig_iface_qinq_desc_to_parent_desc(desc, &parent));
    // Every other kind: its own shaper, else its kind's rate.
    uint32_t fallback = 0;
    // A multilink has no constant rate, so it is only marked here; the calculation is left until
    // it is known that no shaper replaces it.
    bool multilink = false;
    // These kinds have no line speed to ask for, so they get a fixed 1000000 kbps (1 Gbit/s).
    if (ZEXconfig_iface_desc_is_e1_link(desc) || ZEXconfig_iface_desc_is_gre(desc) || ZEXconfig_iface_desc_is_ip4ip4(desc) ||
        ZEXconfig_iface_desc_is_l2tpv3(desc) || ZEXconfig_iface_desc_is_pppoe(desc) || ZEXconfig_iface_desc_is_pptp(desc) ||
        ZEXconfig_iface_desc_is_l2tp(desc) || ZEXconfig_iface_desc_is_openvpn(desc) || ZEXconfig_iface_desc_is_vti(desc) ||
        ZEXconfig_iface_desc_is_bridge(desc))
        fallback = 1000000;
    else if (ZEXconfig_iface_desc_is_modem(desc))
        fallback = 100000;
    else if (ZEXconfig_iface_desc_is_multilink(desc))
        multilink = true;
    else {
        ZEX_LOG_ERR("<%s> unsupported interface '%s'", __func__, ZEXconfig_iface_stringize_desc_static(desc, 0));
        return -1;
    }
    const Q *q = qos_node_any(root, desc);
    // For a VTI a missing QoS node is an error; the other kinds go on to their fallback.
    if (!q && ZEXconfig_iface_desc_is_vti(desc)) return -1;
    if (q && q->shape.bandwidth != kUnset) return *out = q->shape.bandwidth, 0;
    if (!multilink) return *out = fallback, 0;
    // Reached only without a shaper. The result is signed, and -1 must be caught before the cast.
    const int m = ZEXconfig_multilink_max_bandwidth_calculate(root, desc, ZEXobject_get_local_units_set());
    if (m == -1) return -1;
    return *out = static_cast<uint32_t>(m), 0;
}

// ---- Queues, shaper and rate limit.

void ZEXconfig_init_interfaces_qos_queues(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__interfaces_qos_queues, ZEXconfig_interfaces_qos_queues_reflection_init, __func__, __LINE__))
        return;
    // The list is passed as the parent because each queue works out its slot from its address
    // inside this array.
    for (auto &q : static_cast<Queues *>(o)->element) ZEXconfig_init_interfaces_qos_queue(&q, o);
}
void ZEXconfig_init_interfaces_qos_queue(void *o, void *parent) {
    if (!init_node(o, parent, ZEXconfig_type__interfaces_qos_queue, ZEXconfig_interfaces_qos_queue_reflection_init, __func__, __LINE__))
        return;
    auto *q = static_cast<Queue *>(o);
    // The distance from the start of the list, so the third element gets slot 2 and the name
    // "queue 3". Without a parent there is nothing to measure from and the slot is 0.
    const uint32_t slot = parent ? position(q, static_cast<Queues *>(parent)->element) : 0;
    // Also catches an element that lies before the array, whose negative distance becomes a large
    // unsigned number. An initialiser can't return an error, so this ends in a fatal assert.
    if (slot >= ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT) {
        ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT - 1);
        ZEXlog_fatal_assert(__LINE__, "idx < ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT");
    }
    q->slot = slot;
    q->bandwidth = kUnset;
    // The same 128 is written out in ZEXconfig_interfaces_qos_queues_names_get, which uses it to
    // recognise an untouched queue; change both together.
    q->burst = 128;
    q->limit = 250;
}
int ZEXconfig_interfaces_qos_queue_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return reset(o, root, err, ZEXconfig_type__interfaces_qos_queue, ZEXconfig_init_interfaces_qos_queue, __func__);
}
// The name is built in one static buffer, so the next call overwrites it. Copy it before asking
// for another queue's name, and don't call this from several threads at once.
const char *ZEXconfig_interfaces_qos_queue_name_get(const void *o) {
    static char buf[32];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const uint32_t slot = static_cast<const Queue *>(o)->slot;
    if (slot >= ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, slot, 7), nullptr;
    // Without printf: a save names the eight queues of every interface.
    zex::TextOut(buf, sizeof buf).text("queue ").num(slot + 1).done();
    return buf;
}
// Turns the number back into a slot, "queue 3" into 2. A name that does not read or is out of
// range leaves the old slot in place.
int ZEXconfig_interfaces_qos_queue_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return -1;
    const int slot = queue_slot(__func__, name);
    if (slot < 0) return -1;
    static_cast<Queue *>(o)->slot = static_cast<uint32_t>(slot);
    return 0;
}
// No walk over the list: the number in the name is the index. "queue 8" looks at element 7, while
// "queue 9" gives slot 8, which is out of range, logged and answered with -1.
int ZEXconfig_interfaces_qos_queues_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const int slot = queue_slot(__func__, name);
    return slot >= 0 && ZEXobject_in_use(&static_cast<Queues *>(list)->element[slot]) ? slot : -1;
}
// Gives the slot that belongs to the name whether or not it is in use; nothing is marked here.
int ZEXconfig_interfaces_qos_queues_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return queue_slot(__func__, name);
}
// Creating a queue only marks its slot as in use. The stored values are not reset, so creating an
// existing queue again returns the same slot with its settings kept.
int ZEXconfig_interfaces_qos_queues_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const int slot = queue_slot(__func__, name);
    if (slot >= 0) ZEXobject_set_in_use(&static_cast<Queues *>(list)->element[slot], 1);
    return slot;
}
// Adds the number of each queue whose bandwidth or burst differs from the initial values, in slot
// order, as single digits; with queues 1 and 3 changed it adds "1" and then "3".
int ZEXconfig_interfaces_qos_queues_names_get(void *, void *list, const char *, char **text, uint32_t *size, uint32_t *used) {
    if (!given(__func__, __LINE__, {{list, "o"}, {text, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    for (const auto &q : static_cast<const Queues *>(list)->element) {
        if (!ZEXobject_in_use(&q) || (q.bandwidth == kUnset && q.burst == 128)) continue;
        char buf[4];
        snprintf(buf, sizeof buf, "%d", static_cast<int>(q.slot + 1) % 10);
        if (ZEXconfig_buffer_add(text, size, used, buf) != 0) return -1;
    }
    return 0;
}

// One body for both nodes, which share the Rate layout and differ in their type number and
// reflection function. The default function clears the node and runs the init function made just
// above it.
#define QOS_RATE_NODE(name, TYPE)                                                                            \
    void ZEXconfig_init_##name(void *o, void *parent) {                                                      \
        init_iface_rate(o, parent, TYPE, ZEXconfig_##name##_reflection_init, "ZEXconfig_init_" #name);             \
    }                                                                                                        \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {       \
        if (!given("ZEXconfig_" #name "_default", __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1; \
        return reset(o, root, err, TYPE, ZEXconfig_init_##name, "ZEXconfig_" #name "_default");             \
    }
// Makes ZEXconfig_interfaces_qos_shape_default, ZEXconfig_interfaces_qos_rate_limit_default.
QOS_RATE_NODE(interfaces_qos_shape, ZEXconfig_type__interfaces_qos_shape)
QOS_RATE_NODE(interfaces_qos_rate_limit, ZEXconfig_type__interfaces_qos_rate_limit)
#undef QOS_RATE_NODE

int ZEXconfig_check_interfaces_qos_queue_bandwidth(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The true flag says that the node sits inside the queue list, one level deeper than the
    // shaper and the rate limit, which pass false.
    return bandwidth_check(__func__, "queue", true, root, o, value, size, err);
}
int ZEXconfig_check_interfaces_qos_shape_bandwidth(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return bandwidth_check(__func__, "shape", false, root, o, value, size, err);
}
int ZEXconfig_check_interfaces_qos_rate_limit_bandwidth(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return bandwidth_check(__func__, "rate-limit", false, root, o, value, size, err);
}
int ZEXconfig_check_interfaces_qos_queue_burst(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    int burst = 0;
    // The log lines carry this shared name and not that of the check that was called, so they look
    // alike for queues, shapers and rate limits.
    const int a = burst_multiple("ZEXconfig_qos_burst_is_valid", root, o, value, size, err, &burst);
    // A check reports 0 for a pass, so "nothing to check" and "value is fine" become one result.
    return a < 0 ? -1 : 0;
}
int ZEXconfig_check_interfaces_qos_shape_burst(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_interfaces_qos_queue_burst(root, o, value, size, err);
}
// A burst below the size recommended for the rate limit's bandwidth is only warned about.
int ZEXconfig_check_interfaces_qos_rate_limit_burst(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    int burst = 0;
    const int a = burst_multiple("ZEXconfig_qos_burst_is_valid", root, o, value, size, err, &burst);
    if (a <= 0) return a;
    // Recommended Kbytes for the bandwidth in kbps of the node itself, so o must be the rate limit
    // node and not just any object. The factor is 3/32: 100000 kbps gives 9375.
    const float product = static_cast<float>(static_cast<double>(static_cast<const Rate *>(o)->bandwidth) * 0.09375);
    const int r = static_cast<int>(product);
    // Rounded up to the next multiple of 4, as a burst has to be one: 9375 leaves 3, so 1 is added
    // and 9376 is recommended. A value that is already a multiple stays as it is.
    const int recommended = r % 4 ? static_cast<int>(product + static_cast<float>(4 - r % 4)) : r;
    if (burst < recommended && SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! value of burst is smaller than recommended ('%d' > '%d')", "SYS", "W",
                       "EVENT", recommended, burst);
    return 0;
}

int ZEXconfig_check_interfaces_qos_queue(void *root, void *queue, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {queue, "o"}, {err, "err"}})) return -1;
    auto *q = static_cast<Queue *>(queue);
    return rate_node_check(root, q, q->bandwidth, q->burst, ZEXconfig_check_interfaces_qos_queue_bandwidth,
                           ZEXconfig_check_interfaces_qos_queue_burst, err);
}
// Each queue is held against the interface's bounds on its own; the bandwidths of the queues are
// not added up.
int ZEXconfig_check_interfaces_qos_queues(void *root, void *queues, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {queues, "o"}, {err, "err"}})) return -1;
    for (auto &q : static_cast<Queues *>(queues)->element)
        if (ZEXobject_in_use(&q) && ZEXconfig_check_interfaces_qos_queue(root, &q, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_interfaces_qos_shape(void *root, void *shape, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {shape, "o"}, {err, "err"}})) return -1;
    auto *s = static_cast<Rate *>(shape);
    return rate_node_check(root, s, s->bandwidth, s->burst, ZEXconfig_check_interfaces_qos_shape_bandwidth,
                           ZEXconfig_check_interfaces_qos_shape_burst, err);
}
// Run by the node check before the shaper and the queues. A burst below the recommended size does
// not fail it, while one that is no multiple of 4 does.
int ZEXconfig_check_interfaces_qos_rate_limit(void *root, void *rate_limit, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {rate_limit, "o"}, {err, "err"}})) return -1;
    auto *s = static_cast<Rate *>(rate_limit);
    return rate_node_check(root, s, s->bandwidth, s->burst, ZEXconfig_check_interfaces_qos_rate_limit_bandwidth,
                           ZEXconfig_check_interfaces_qos_rate_limit_burst, err);
}

}  // extern "C"
