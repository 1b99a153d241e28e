// The OSPF and OSPFv3 settings of every IP interface ("ospf", "ipv6-ospf"):
// the instance and area the interface joins, its network type, costs,
// timers and (OSPF only) authentication, the rule that keeps routed
// settings off switched ports, and the checks that the IP interface checks
// run when a node is enabled. The two nodes share their checks; the
// OSPFv3 table below says where they differ.
#include <cstdio>

#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Iface = ZEXconfig_ip_iface_t;
using Node2 = ZEXconfig_ip_iface_ospf_t;
using Node3 = ZEXconfig_ip_iface_ipv6_ospf_t;
static_assert(sizeof(Node2) == sizeof(ZEXconfig_ip_iface_ospf_rec_t), "the node fills its place in the interface");
static_assert(sizeof(Node3) == sizeof(ZEXconfig_ip_iface_ipv6_ospf_rec_t), "the node fills its place in the interface");
static_assert(offsetof(Node2, bfd_enable) == offsetof(Node3, bfd_enable), "the shared fields lie alike");

constexpr uint32_t kAuthNone = 1, kAuthMd5 = 2, kAuthCleartext = 3;
constexpr uint32_t kBcast = 1, kPriority = 128, kHello = 10, kRetransmit = 5, kDead = 40, kWait = 40, kPoll = 120;
constexpr uint32_t kBandwidthUnit = 3;  // kilobits per second, written with "K"
constexpr int kTtlMin = 1, kTtlMax = ZEXCONFIG_IP_IFACE_OSPF_TTL_HOPS_MAX;
constexpr int kBandwidthMin = 1, kBandwidthMax = ZEXCONFIG_IP_IFACE_OSPF_BANDWIDTH_MAX;

constexpr zex::enums::Entry kNetworkType[] = {
    {1, "bcast"}, {2, "nbma"}, {3, "p2mp"}, {4, "p2mp_nonbcast"}, {5, "p2p"}};
constexpr ZEXconfig_enum_table_t kNetworkTypeT = zex::enums::table(kNetworkType);
constexpr zex::enums::Entry kAuth[] = {{kAuthNone, "none"}, {kAuthMd5, "md5"}, {kAuthCleartext, "cleartext"}};
constexpr ZEXconfig_enum_table_t kAuthT = zex::enums::table(kAuth);

// What sets the OSPFv3 node's checks apart from the OSPF node's.
struct IfaceVersion {
    const OspfVersion *ver;
    uint32_t type;
    const char *command;  // the command word of messages: "ip ospf" or "ipv6 ospf"
};
constexpr IfaceVersion kIface2{&kOspf2, ZEXconfig_type__ip_iface_ospf, "ip ospf"};
constexpr IfaceVersion kIface3{&kOspf3, ZEXconfig_type__ip_iface_ipv6_ospf, "ipv6 ospf"};

// The shared head of both nodes.
const Node2 &head(const void *node) { return *static_cast<const Node2 *>(node); }
const Iface *owner(const void *node) {
    const auto *parent = static_cast<const Iface *>(static_cast<const ZEXobject_header_t *>(node)->parent);
    return parent && parent->hdr.type == ZEXconfig_type__ip_iface ? parent : nullptr;
}

// The interface name of a node's IP interface, "" when it cannot be made
// (logged).
std::string iface_name(const void *node, const char *fn) {
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    const Iface *ip = owner(node);
    if (!ip || ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
        return log_err(fn, "ZEXconfig_iface_stringize_desc failed"), std::string();
    return name;
}

// The VRF of a node's IP interface; false when it cannot be had (logged).
bool iface_vrf(void *root, const void *node, char (&vrf)[ZEXCONFIG_VRF_NAME_SIZE], const char *fn) {
    const Iface *ip = owner(node);
    if (!ip || ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0)
        return log_err(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed"), false;
    return true;
}

// A routed setting needs a routed port: true when the interface is no
// Ethernet port or port-channel, or one in a routed mode.
bool port_mode_ok(void *root, const void *node, ZEXobject_error_description *err, const char *fn) {
    const Iface *ip = owner(node);
    if (!zex::given(fn, __LINE__, {{ip, "iface"}})) return false;
    if (ZEXconfig_ip_iface_check_L3_port_mode(root, &ip->desc, err) == 0) return true;
    log_dbg(fn, "ZEXconfig_ip_iface_check_L3_port_mode failed");
    return false;
}
int port_mode_rule(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    return port_mode_ok(root, node, err, fn) ? 0 : -1;
}

int check_instance(const IfaceVersion &v, void *root, void *node, const void *value, uint32_t size,
                   ZEXobject_error_description *err, const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, __LINE__, root, node, value, size, err);
        if (go < 0) return -1;
        zex::err::write(err, "internal error");
        if (!port_mode_ok(root, node, err, fn)) return -1;
        const std::string name = iface_name(node, fn);
        if (name.empty()) return -1;
        if (go == 0) {
            if (!head(node).enable) return 0;
            return zex::err::write(err, "check ip interface %s 'no %s instance': unset '%s' first", name.c_str(), v.command, v.command),
                   -1;
        }
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (!iface_vrf(root, node, vrf, fn)) return -1;
        const uint32_t process = zex::core::u32_of(value);
        if (zex::og::find(ZEXconfig_routing_ospfs_of_const(root, v.ver->ip_version),
                          [&](const Ospf &o) { return o.process == process && same_vrf(o.vrf, vrf); }) >= 0)
            return 0;
        return zex::err::write(err, "check ip interface %s '%s instance': 'OSPF %d' process does not exist", name.c_str(), v.command,
                               static_cast<int>(process)),
               -1;
    });
}

int check_area(const IfaceVersion &v, void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err,
               const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        zex::err::write(err, "internal error");
        if (!port_mode_ok(root, node, err, fn)) return -1;
        const std::string name = iface_name(node, fn);
        if (name.empty()) return -1;
        if (size != sizeof(ZEXconfig_dot_decimal_t))
            return zex::err::write(err, "check ip interface %s '%s area': %s area ID have wrong size", name.c_str(), v.command,
                                   v.ver->word),
                   -1;
        const uint32_t process = head(node).instance;
        if (process == 0)
            return zex::err::write(err, "check ip interface %s '%s area': configure '%s instance' first", name.c_str(), v.command,
                                   v.command),
                   -1;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (!iface_vrf(root, node, vrf, fn)) return -1;
        ZEXconfig_dot_decimal_t id;
        memcpy(&id, value, sizeof id);
        if (zex::og::find(ZEXconfig_routing_ospf_areas_of_const(root, v.ver->ip_version), [&](const ZEXconfig_routing_ospf_area_t &a) {
                ZEXconfig_dot_decimal_t area;
                memcpy(&area, &a.area, sizeof area);
                return a.process == process && same_vrf(a.vrf, vrf) && ZEXconfig_dot_decimal_cmp(&area, &id) == 0;
            }) >= 0)
            return 0;
        return zex::err::write(err, "check ip interface %s '%s area': %s area with identifier does not exist in process 'OSPF %d'",
                               name.c_str(), v.command, v.ver->word, static_cast<int>(process)),
               -1;
    });
}

int check_ttl(const IfaceVersion &v, void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err,
              const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        if (!given(fn, __LINE__, {{owner(node), "iface"}})) return -1;
        const uint32_t hops = zex::core::u32_of(value);
        if (hops < static_cast<uint32_t>(kTtlMin) || hops > static_cast<uint32_t>(kTtlMax))
            return zex::err::write(err, "check 'ip interface %s' %s ttl security hops must be in range %d-%d", iface_name(node, fn).c_str(),
                                   v.ver->word, kTtlMin, kTtlMax),
                   -1;
        return port_mode_ok(root, node, err, fn) ? 0 : -1;
    });
}

int check_bandwidth(const IfaceVersion &v, void *root, void *node, const void *value, uint32_t size,
                    ZEXobject_error_description *err, const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        const int go = value_guard(fn, __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        const std::string name = iface_name(node, fn);
        if (name.empty()) return -1;
        ZEXconfig_bandwidth_t bw;
        memcpy(&bw, value, sizeof bw);
        const uint32_t k = ZEXconfig_bandwidth_to_int(&bw);
        if (k < static_cast<uint32_t>(kBandwidthMin) || k > static_cast<uint32_t>(kBandwidthMax))
            return zex::err::write(err, "check 'ip interface %s' %s bandwidth must be in range %d-%dK", name.c_str(), v.ver->word,
                                   kBandwidthMin, kBandwidthMax),
                   -1;
        return port_mode_ok(root, node, err, fn) ? 0 : -1;
    });
}

int check_cost_track(const IfaceVersion &v, void *root, void *iface, const void *value, uint32_t size,
                     ZEXobject_error_description *err, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, iface, value, size, err);
    if (go <= 0) return go;
    const uint32_t track = zex::core::u32_of(value);
    if (track == ZEXCONFIG_IP_IFACE_OSPF_NO_TRACK ||
        ZEXconfig_tracking_track_is_exists(&as_root(root)->tracking.tracks, track) == 1)
        return 0;
    return zex::err::write(err, "check '%s cost': 'track %d' does not exist", v.ver->word, static_cast<int>(track)), -1;
}

int node_reset(const IfaceVersion &v, void (*init)(void *, void *), void *o, void *root, ZEXobject_error_description *err,
               const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(o, root, err, v.type, init, fn);
}

// The initial values of the shared head, then the timers and neighbours
// that follow each node's own fields.
template <typename N>
void init_node(const IfaceVersion &v, void *o, void *parent, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, v.type, ref, fn, __LINE__)) return;
    auto *n = static_cast<N *>(o);
    n->enable = 0;
    ZEXconfig_dot_decimal_t area;
    ZEXconfig_init_dot_decimal(&area);
    memcpy(&n->area, &area, sizeof area);
    n->instance = 0;
    n->network_type = kBcast;
    n->ttl_security_hops = 0;
    n->priority = kPriority;
    n->cost = n->cost_default = 0;
    n->cost_track = ZEXCONFIG_IP_IFACE_OSPF_NO_TRACK;
    ZEXconfig_init_bandwidth(&n->bandwidth, 0, kBandwidthUnit);
    n->mtu_ignore = n->passive = n->bfd_enable = 0;
    n->hello_interval = kHello;
    n->retransmit_interval = kRetransmit;
    n->dead_interval = kDead;
    n->wait_interval = kWait;
    n->poll_interval = kPoll;
}

int enum_parse(const ZEXconfig_enum_table_t &t, const char *text, uint32_t *value, const char *what, const char *fn) {
    if (!given(fn, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    if (ZEXconfig_enum_parse(&t, text, value) == 0) return 0;
    *value = 0;
    ZEX_LOG_ERR("<%s> unknown %s: '%s'", fn, what, text);
    return -1;
}
const char *enum_text(const ZEXconfig_enum_table_t &t, uint32_t value, const char *what, const char *fn) {
    if (const char *text = ZEXconfig_enum_stringize(&t, value)) return text;
    if (value) ZEX_LOG_ERR("<%s> unknown %s: '%d'", fn, what, static_cast<int>(value));
    return nullptr;
}

int type2_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_ospf_network_type_parse(t, v); }
int auth2_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_ospf_auth_algorithm_parse(t, v); }
int type3_parse(const char *t, uint32_t *v) { return ZEXconfig_ip_iface_ipv6_ospf_network_type_parse(t, v); }

// One node's traits: its record and the checks that its declaration names.
struct Iface2 {
    using Node = Node2;
    static constexpr auto check_area = ZEXconfig_check_ip_iface_ospf_area;
    static constexpr auto check_instance = ZEXconfig_check_ip_iface_ospf_instance;
    static constexpr auto check_ttl = ZEXconfig_check_ip_iface_ospf_ttl_security_hops;
    static constexpr auto check_bandwidth = ZEXconfig_check_ip_iface_ospf_bandwidth;
    static constexpr auto port_mode = ZEXconfig_ip_iface_ospf_check_attr_on_port_mode;
};
struct Iface3 {
    using Node = Node3;
    static constexpr auto check_area = ZEXconfig_check_ip_iface_ipv6_ospf_area;
    static constexpr auto check_instance = ZEXconfig_check_ip_iface_ipv6_ospf_instance;
    static constexpr auto check_ttl = ZEXconfig_check_ip_iface_ipv6_ospf_ttl_security_hops;
    static constexpr auto check_bandwidth = ZEXconfig_check_ip_iface_ipv6_ospf_bandwidth;
    static constexpr auto port_mode = ZEXconfig_ip_iface_ipv6_ospf_check_attr_on_port_mode;
};

// The fields both nodes declare alike.
template <class V, class N = typename V::Node>
constexpr std::array common_attrs{
    zex::attr(ZEXOBJ_T_DOT_DECIMAL, ZEX_FIELD(N, area), "area").with_check(V::check_area),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, instance), "instance").dflt(0).with_check(V::check_instance),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, ttl_security_hops), "ttl-security-hops").with_check(V::check_ttl),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, priority), "priority").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, cost), "cost").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, cost_default), "cost-default").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, cost_track), "cost-track").dflt(ZEXCONFIG_IP_IFACE_OSPF_NO_TRACK),
    zex::attr(ZEXOBJ_T_BANDWIDTH, ZEX_FIELD(N, bandwidth), "bandwidth").with_check(V::check_bandwidth),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, mtu_ignore), "mtu-ignore").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, passive), "passive").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, bfd_enable), "bfd-enable").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, hello_interval), "hello-interval").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, retransmit_interval), "retransmit-interval").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, dead_interval), "dead-interval").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, wait_interval), "wait-interval").with_check(V::port_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, poll_interval), "poll-interval").with_check(V::port_mode),
};

// Validation asks of a stored key chain only whether it is there with keys:
// the port's mode is the setting's rule, as for every OSPF attribute.
int key_chain_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_vlink_key_chain(root, o, value, size, err, static_cast<Node2 *>(o)->auth_algorithm);
}

constexpr auto kAttrs2 = joined(
    std::array{zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node2, enable), "enable").with_check(ZEXconfig_check_ip_iface_ospf_enable)},
    common_attrs<Iface2>, std::array{
    zex::enumeration(ZEX_FIELD(Node2, network_type), "network-type", ZEXconfig_ip_iface_ospf_network_type_stringize, type2_parse)
        .dflt(0)
        .with_check(ZEXconfig_ip_iface_ospf_check_attr_on_port_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node2, secondaries_none), "secondaries-none")
        .with_check(ZEXconfig_ip_iface_ospf_check_attr_on_port_mode),
    zex::enumeration(ZEX_FIELD(Node2, auth_algorithm), "authentication-algorithm", ZEXconfig_ip_iface_ospf_auth_algorithm_stringize,
                     auth2_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_ip_iface_ospf_auth_algorithm),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Node2, auth_key), "authentication-key").with_check(ZEXconfig_check_ip_iface_ospf_auth_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Node2, auth_key_chain), "authentication-key-chain")
        .with_check(ZEXconfig_check_ip_iface_ospf_key_chain)
        .reference(key_chain_exists),
});
constexpr zex::ChildDecl kChildren2[] = {
    zex::child(ZEX_FIELD(Node2, neighbors), "neighbors", ZEXconfig_routing_ospf_neighbors_reflection_init)};
constexpr zex::NodeDecl kDecl2 = zex::map("ip_iface_ospf_ref_init", kAttrs2, kChildren2);

constexpr auto kAttrs3 = joined(
    std::array{zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Node3, enable), "enable").with_check(ZEXconfig_check_ip_iface_ipv6_ospf_enable)},
    common_attrs<Iface3>,
    std::array{zex::enumeration(ZEX_FIELD(Node3, network_type), "network-type", ZEXconfig_ip_iface_ipv6_ospf_network_type_stringize,
                                type3_parse)
                   .dflt(0)});
constexpr zex::ChildDecl kChildren3[] = {
    zex::child(ZEX_FIELD(Node3, neighbors), "neighbors", ZEXconfig_routing_ipv6_ospf_neighbors_reflection_init)};
constexpr zex::NodeDecl kDecl3 = zex::map("ip_iface_ipv6_ospf_ref_init", kAttrs3, kChildren3);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ip_iface_ospf, kDecl2)
ZEX_REFLECTION_INIT(ip_iface_ipv6_ospf, kDecl3)

void ZEXconfig_init_ip_iface_ospf(void *o, void *parent) {
    init_node<Node2>(kIface2, o, parent, ZEXconfig_ip_iface_ospf_reflection_init, __func__);
    if (!o) return;
    auto *n = static_cast<Node2 *>(o);
    n->secondaries_none = 0;
    n->auth_algorithm = 0;
    ZEXconfig_init_password(&n->auth_key);
    memset(n->auth_key_chain, 0, sizeof n->auth_key_chain);
    ZEXconfig_init_routing_ospf_neighbors(&n->neighbors, n);
}
void ZEXconfig_init_ip_iface_ipv6_ospf(void *o, void *parent) {
    init_node<Node3>(kIface3, o, parent, ZEXconfig_ip_iface_ipv6_ospf_reflection_init, __func__);
    if (!o) return;
    auto *n = static_cast<Node3 *>(o);
    ZEXconfig_init_routing_ipv6_ospf_neighbors(&n->neighbors, n);
}

ZEXconfig_ip_iface_ospf_t *ZEXconfig_ip_iface_ospf_of(void *ip_iface) {
    return ip_iface ? reinterpret_cast<Node2 *>(&static_cast<Iface *>(ip_iface)->ospf) : nullptr;
}
const ZEXconfig_ip_iface_ospf_t *ZEXconfig_ip_iface_ospf_of_const(const void *ip_iface) {
    return ZEXconfig_ip_iface_ospf_of(const_cast<void *>(ip_iface));
}
ZEXconfig_ip_iface_ipv6_ospf_t *ZEXconfig_ip_iface_ipv6_ospf_of(void *ip_iface) {
    return ip_iface ? reinterpret_cast<Node3 *>(&static_cast<Iface *>(ip_iface)->ipv6_ospf) : nullptr;
}
const ZEXconfig_ip_iface_ipv6_ospf_t *ZEXconfig_ip_iface_ipv6_ospf_of_const(const void *ip_iface) {
    return ZEXconfig_ip_iface_ipv6_ospf_of(const_cast<void *>(ip_iface));
}
uint32_t ZEXconfig_ip_iface_common_ospf_process(const void *ip_iface, uint32_t ip_version) {
    if (!ip_iface) return 0;
    const void *node = ip_version == kV6 ? static_cast<const void *>(ZEXconfig_ip_iface_ipv6_ospf_of_const(ip_iface))
                                         : static_cast<const void *>(ZEXconfig_ip_iface_ospf_of_const(ip_iface));
    return head(node).enable ? head(node).instance : 0;
}

int ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_parse(const char *text, uint32_t *value) {
    return enum_parse(kNetworkTypeT, text, value, "network type", __func__);
}
const char *ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_stringize(uint32_t value) {
    return enum_text(kNetworkTypeT, value, "interface type", __func__);
}
int ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_parse(const char *text, uint32_t *value) {
    return enum_parse(kAuthT, text, value, "algorithm", __func__);
}
const char *ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_stringize(uint32_t value) {
    return enum_text(kAuthT, value, "algorithm", __func__);
}
int ZEXconfig_ip_iface_ospf_network_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_parse(text, value);
}
int ZEXconfig_ip_iface_ipv6_ospf_network_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_parse(text, value);
}
const char *ZEXconfig_ip_iface_ospf_network_type_stringize(uint32_t value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_stringize(value);
}
const char *ZEXconfig_ip_iface_ipv6_ospf_network_type_stringize(uint32_t value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_stringize(value);
}
int ZEXconfig_ip_iface_ospf_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_parse(text, value);
}
int ZEXconfig_ip_iface_ipv6_ospf_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_ip_iface_ospf_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_stringize(value);
}
const char *ZEXconfig_ip_iface_ipv6_ospf_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_stringize(value);
}

// ---- Checks shared by both nodes --------------------------------------------------------

int ZEXconfig_check_ip_iface_ospf_instance(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return check_instance(kIface2, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ipv6_ospf_instance(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return check_instance(kIface3, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ospf_area(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return check_area(kIface2, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ipv6_ospf_area(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_area(kIface3, root, o, value, size, err, __func__);
}
int ZEXconfig_ip_iface_ospf_check_attr_on_port_mode(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return port_mode_rule(root, o, value, size, err, __func__);
}
int ZEXconfig_ip_iface_ipv6_ospf_check_attr_on_port_mode(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return port_mode_rule(root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ospf_ttl_security_hops(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return check_ttl(kIface2, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ipv6_ospf_ttl_security_hops(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return check_ttl(kIface3, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ospf_bandwidth(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return check_bandwidth(kIface2, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ipv6_ospf_bandwidth(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return check_bandwidth(kIface3, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ospf_cost_track(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return check_cost_track(kIface2, root, o, value, size, err, __func__);
}
int ZEXconfig_check_ip_iface_ipv6_ospf_cost_track(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return check_cost_track(kIface3, root, o, value, size, err, __func__);
}
int ZEXconfig_ip_iface_ospf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return node_reset(kIface2, ZEXconfig_init_ip_iface_ospf, o, root, err, __func__);
}
int ZEXconfig_ip_iface_ipv6_ospf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return node_reset(kIface3, ZEXconfig_init_ip_iface_ipv6_ospf, o, root, err, __func__);
}

// ---- OSPF only ---------------------------------------------------------------------------

int ZEXconfig_check_ip_iface_ospf_enable(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_ospf_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        zex::err::write(err, "internal error");
        if (!port_mode_ok(root, o, err, "ZEXconfig_check_ip_iface_ospf_enable")) return -1;
        auto *n = static_cast<Node2 *>(o);
        if (n->instance == 0) {
            const std::string name = iface_name(o, "ZEXconfig_check_ip_iface_ospf_enable");
            if (name.empty()) return -1;
            return zex::err::write(err, "check ip interface %s: configure 'ip ospf instance' first", name.c_str()), -1;
        }
        if (ZEXconfig_check_ip_iface_ospf_instance(root, o, &n->instance, sizeof n->instance, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_ospf_enable", "ZEXconfig_check_ip_iface_ospf_instance failed");
        if (ZEXconfig_check_ip_iface_ospf_area(root, o, &n->area, sizeof n->area, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_ospf_enable", "ZEXconfig_check_ip_iface_ospf_area failed");
        return 0;
    });
}

int ZEXconfig_check_ip_iface_ospf_auth_algorithm(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_ospf_auth_algorithm", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        if (!port_mode_ok(root, o, err, "ZEXconfig_check_ip_iface_ospf_auth_algorithm")) return -1;
        auto *n = static_cast<Node2 *>(o);
        const std::string chain = field(n->auth_key_chain);
        return ZEXconfig_routing_common_check_ospf_vlink_auth_algorithm(root, o, value, size, err, &n->auth_key, chain.c_str());
    });
}

int ZEXconfig_check_ip_iface_ospf_auth_key(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (go < 0) return -1;
    if (!port_mode_ok(root, o, err, __func__)) return -1;
    if (go > 0 || static_cast<Node2 *>(o)->auth_algorithm != kAuthCleartext) return 0;
    return zex::err::write(err, "check 'key': unset 'ip ospf authentication algorithm cleartext' first"), -1;
}

int ZEXconfig_check_ip_iface_ospf_key_chain(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (go < 0) return -1;
    if (!port_mode_ok(root, o, err, __func__)) return -1;
    const uint32_t algorithm = static_cast<Node2 *>(o)->auth_algorithm;
    if (go > 0) return ZEXconfig_routing_common_check_ospf_vlink_key_chain(root, o, value, size, err, algorithm);
    if (algorithm != kAuthMd5) return 0;
    return zex::err::write(err, "check 'key chain': unset 'ip ospf authentication algorithm md5' first"), -1;
}

// ---- OSPFv3 only -------------------------------------------------------------------------

int ZEXconfig_check_ip_iface_ipv6_ospf_enable(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_ip_iface_ipv6_ospf_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        zex::err::write(err, "internal error");
        const std::string name = iface_name(o, "ZEXconfig_check_ip_iface_ipv6_ospf_enable");
        if (name.empty()) return -1;
        const Iface *ip = owner(o);
        const ZEXconfig_ip_interfaces_t &ips = as_root(root)->ip_interfaces;
        const int idx = ZEXconfig_ip_iface_search_by_desc(&ips, &ip->desc);
        if (idx < 0 || !ips.ifaces.element[idx])
            return zex::err::write(err, "check IP interface %s: Interface does not exist", name.c_str()), -1;
        if (!ips.ifaces.element[idx]->ipv6_enable)
            return zex::err::write(err, "check IP interface %s: can't enable OSPFv3. IPv6 disabled", name.c_str()), -1;
        auto *n = static_cast<Node3 *>(o);
        if (n->instance == 0)
            return zex::err::write(err, "check IP interface %s: configure 'ipv6 ospf instance' first", name.c_str()), -1;
        if (ZEXconfig_check_ip_iface_ipv6_ospf_instance(root, o, &n->instance, sizeof n->instance, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_ipv6_ospf_enable", "ZEXconfig_check_ip_iface_ipv6_ospf_instance failed");
        if (ZEXconfig_check_ip_iface_ipv6_ospf_area(root, o, &n->area, sizeof n->area, err) != 0)
            return log_dbg("ZEXconfig_check_ip_iface_ipv6_ospf_enable", "ZEXconfig_check_ip_iface_ipv6_ospf_area failed");
        return 0;
    });
}

}  // extern "C"
