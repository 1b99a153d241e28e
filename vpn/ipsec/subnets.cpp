// IKE subnets: the flat sorted list of 1000 networks that select traffic for
// the gateways. An entry has no attributes: its name holds its gateway, its
// side, its network and an optional protocol and port, and the list keeps
// them in an order of its own (by gateway, local first, dynamic and any
// first, then prefix, protocol and port).
#include <cstdio>

#include "core/key_scan.hpp"
#include "gateways_internal.hpp"
#include "core/creation_rules.hpp"

namespace {

using Subnets = ZEXconfig_ike_subnets_t;
using Subnet = ZEXconfig_ike_subnet_t;

// Flips the byte order of the numeric keys in place. The prefix length lies inside the prefix
// structure, so it is reached by its offset from the start of that structure. Gateway and protocol
// are character arrays, which read the same in either order, and stay untouched.
void swap_keys(Subnet &s) {
    zex::og::swap32(&s.prefix);
    zex::og::swap32(reinterpret_cast<uint8_t *>(&s.prefix) + offsetof(network_ip_prefix_t, prefix_len));
    zex::og::swap32(&s.port);
    zex::og::swap32(&s.any);
    zex::og::swap32(&s.dynamic);
}
constexpr zex::NodeDecl kSubnetDecl =
    zex::og::leaf_with_order("ike_subnet_ref_init", zex::og::byte_order<Subnet, swap_keys>);
constexpr zex::NodeDecl kSubnetsDecl = zex::list(
    "ike_subnets_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_SUBNETS_CNT,
    zex::ElementDecl{sizeof(Subnet), ZEXconfig_ike_subnet_reflection_init, ZEXconfig_ike_subnet_name_get,
                     ZEXconfig_ike_subnet_name_set, ZEXconfig_ike_subnet_default_get},
    zex::Callbacks{.names_get = ZEXconfig_ike_subnets_names_get, .compare = ZEXconfig_ike_subnets_compare,
                   .create = ZEXconfig_ike_subnets_create, .alloc = ZEXconfig_ike_subnets_alloc,
                   .clear = ZEXconfig_ike_subnets_clear});

// Set marks go first: 1 when only the right one has it, -1 when only the left.
int marked_first(uint32_t left, uint32_t right) { return left == right ? 0 : right ? 1 : -1; }

// Whether the gateway of that name takes remote clients. The list keeps its
// gateways sorted by name, one per name, and its own search (a binary one)
// finds the gateway a walk from the first slot would: a load creates a
// thousand subnets over hundreds of gateways.
bool client_gateway(void *root, const char (&name)[ZEXCONFIG_IKE_SUBNET_GATEWAY_SIZE]) {
    const ZEXconfig_ike_gateways_t &l = zex::ipsec::gw::as_root(root)->security.ike.gateways;
    // One byte longer than the field and zeroed, so a gateway name that fills the field still ends
    // with a zero when it is used as a string.
    char text[sizeof name + 1] = {};
    memcpy(text, name, sizeof name);
    const int i = ZEXobject_SORTED_LIST_search_element_idx(&l, text, root);
    if (i < 0 || i >= ZEXCONFIG_IKE_GATEWAYS_CNT) return false;
    const ZEXconfig_ike_gateway_t *g = l.gateways[i];
    // The slot found is tested for use and for the name before its flag is read. A gateway that
    // does not exist counts as one without remote clients, so the rule lets its subnets pass.
    return ZEXobject_in_use(g) && zex::og::same(g->name, text) && g->remote_client;
}

// The create's rule that reads the subnet's gateway: a gateway of remote
// clients takes no remote network. The create runs it on a new subnet, the
// validation on every one (a later change to the gateway may break it).
int gateway_rule(void *root, const Subnet &s, ZEXobject_error_description *err) {
    // Local subnets pass before the gateway is looked up, so the search is spent on remote ones
    // alone.
    if (s.local || !client_gateway(root, s.gateway)) return 0;
    return zex::err::write(err,
                           "check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic "
                           "client' and 'remote network' at the same time",
                           s.gateway),
           -1;
}

}  // namespace

extern "C" {

int ZEXconfig_ike_subnets_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    ZEXobject_error_description why{};
    const Subnets &l = zex::ipsec::gw::as_root(root)->security.ike.subnets;
    for (uint32_t i = 0; i < ZEXCONFIG_IKE_SUBNETS_CNT; ++i) {
        const Subnet *s = l.element[i];
        // An empty slot is skipped and does not end the walk, so a gap in the list hides no subnet
        // behind it.
        if (!ZEXobject_in_use(s)) continue;
        zex::err::clear(&why);
        if (gateway_rule(root, *s, &why) == 0) continue;
        // The name getter gives null when the prefix cannot be turned into text, hence the
        // fallback to an empty string.
        const char *own = ZEXconfig_ike_subnet_name_get(s);
        return zex::core::creation_rule_broken(err, "security.ike.subnets", own ? own : "", why);
    }
    return 0;
}

ZEX_REFLECTION_INIT(ike_subnets, kSubnetsDecl)
ZEX_REFLECTION_INIT(ike_subnet, kSubnetDecl)

void ZEXconfig_init_ike_subnets(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Subnets>(o, parent, ZEXconfig_type__ike_subnets, ZEXconfig_ike_subnets_reflection_init,
                                           __func__);
}
int ZEXconfig_ike_subnets_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Subnets *>(list)) : -1;
}
int ZEXconfig_ike_subnets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The name is parsed into a local record first and the rules run on that, so a refused name
    // leaves the list as it was. The init comes before the parse so that the record starts from
    // the defaults, such as port -1.
    Subnet probe{};
    ZEXconfig_init_ike_subnet(&probe, nullptr);
    if (ZEXconfig_ike_subnet_name_parse(name, &probe) != 0)
        return zex::core::log_err(__func__, "ZEXconfig_ike_subnet_name_parse failed!");
    if (gateway_rule(root, probe, err) != 0) return -1;
    if (!probe.any && !probe.dynamic && network_ip_address_is_valid(&probe.prefix.address) &&
        !network_ip_prefix_is_subnet(&probe.prefix))
        return zex::err::write(err, "check IKE gateway '%.32s': subnet is not a network address", probe.gateway), -1;
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0)
        return zex::err::write(err, "Maximum number of IKE subnets: %d, delete some first", ZEXCONFIG_IKE_SUBNETS_CNT), -1;
    return zex::ipsec::take<Subnets, Subnet>(static_cast<Subnets *>(list), idx, ZEXconfig_init_ike_subnet, __func__);
}
int ZEXconfig_ike_subnets_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Subnets *>(list), idx, "element", __func__, __LINE__);
}
// Compares key by key and stops at the first difference; 0 means that all the keys match, or that
// a pointer is null. The text keys are compared within their field size, so a field filled to its
// last byte is not read past its end.
int ZEXconfig_ike_subnets_compare(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "context"}, {b, "context"}})) return 0;
    const auto *x = static_cast<const Subnet *>(a);
    const auto *y = static_cast<const Subnet *>(b);
    if (const int c = strncmp(x->gateway, y->gateway, sizeof x->gateway)) return c;
    // Local goes first: with x local and y remote, y->local is 0 and the result is -1.
    if (x->local != y->local) return y->local ? 1 : -1;
    // Dynamic is compared before any, so within one gateway and side the order is dynamic, any,
    // then the networks.
    if (const int c = marked_first(x->dynamic, y->dynamic)) return c;
    if (const int c = marked_first(x->any, y->any)) return c;
    if (const int c = network_ip_prefix_cmp(&x->prefix, &y->prefix)) return c;
    if (const int c = strncmp(x->protocol, y->protocol, sizeof x->protocol)) return c;
    // Subtracting as unsigned keeps clear of signed overflow. Port 500 against 4500 gives -4000,
    // and no port (-1) against 80 gives -81, so an entry without a port goes before the ones with
    // a port.
    return static_cast<int32_t>(static_cast<uint32_t>(x->port) - static_cast<uint32_t>(y->port));
}
// Lists the networks of one side of one gateway; the filter is the gateway name and 'l' or 'r', as
// in 'gw1 l'. The texts added are bare prefixes, not entry names, so two entries that differ in
// protocol or port alone add the same text twice.
int ZEXconfig_ike_subnets_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                    uint32_t *length) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {filter, "filter"}})) return -1;
    char gateway[ZEXCONFIG_IKE_SUBNET_GATEWAY_SIZE] = {}, side[4] = {};
    if (zex::core::KeyScan(filter).word(gateway, 31).word(side).count() != 2) {
        ZEX_LOG_DBG("<%s> parse gateway name and is_local '%s'", __func__, filter);
        return -1;
    }
    if (strcmp(side, "l") != 0 && strcmp(side, "r") != 0) {
        ZEX_LOG_DBG("<%s> wrong is_local format! '%s'", __func__, filter);
        return -1;
    }
    const uint8_t local = side[0] == 'l';
    for (int i = 0; i < ZEXCONFIG_IKE_SUBNETS_CNT; ++i) {
        const Subnet *s = static_cast<const Subnets *>(list)->element[i];
        if (!ZEXobject_in_use(s)) continue;
        // Entries of 'any' and 'dynamic' are left out, as they hold no prefix to print.
        if (s->local != local || s->any || s->dynamic || !zex::og::same(s->gateway, gateway)) continue;
        char text[64];
        if (network_ip_stringize_prefix(&s->prefix, text, sizeof text) != 0)
            return zex::core::log_err(__func__, "stringize ip-prefix failed");
        if (ZEXconfig_buffer_add(buffer, size, length, text) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_ike_subnets_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::og::remove_all<Subnets>(list, root, err, ZEXconfig_type__ike_subnets, ZEXconfig_ike_subnet_default, 1, true,
                                        __func__, __LINE__);
}

void ZEXconfig_init_ike_subnet(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_subnet, ZEXconfig_ike_subnet_reflection_init, __func__, __LINE__, false))
        return;
    auto *s = static_cast<Subnet *>(o);
    memset(s->gateway, 0, sizeof s->gateway);
    s->local = 0;
    network_ip_prefix_init(&s->prefix);
    memset(s->protocol, 0, sizeof s->protocol);
    // -1 stands for no port; the name getter and the compare both count on it.
    s->port = -1;
    s->any = 0;
    s->dynamic = 0;
}
// Builds the name in one of two static buffers used in turn, so two names can be held at once, as
// in one log call; a third call overwrites the first. The caller frees nothing and must copy a
// name it wants to keep.
const char *ZEXconfig_ike_subnet_name_get(const void *o) {
    static char names[2][128];
    static int turn = 0;
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *s = static_cast<const Subnet *>(o);
    char network[64];
    if (s->any) snprintf(network, sizeof network, "any");
    else if (s->dynamic) snprintf(network, sizeof network, "dynamic");
    else if (network_ip_stringize_prefix(&s->prefix, network, sizeof network) != 0)
        return zex::core::log_err(__func__, "stringize ip-prefix failed"), nullptr;
    char *buf = names[turn];
    turn ^= 1;
    const char *side = s->local ? "l" : "r";
    // All three forms hold four separating spaces, so a missing protocol or port leaves its place
    // empty: 'gw1 l any  ', 'gw1 l any tcp ' and 'gw1 l any tcp 80'. A port without a protocol
    // does not appear in the name. The longest result takes 121 characters and fits the buffer.
    if (!s->protocol[0]) snprintf(buf, sizeof names[0], "%.32s %s %s  ", s->gateway, side, network);
    else if (s->port == -1) snprintf(buf, sizeof names[0], "%.32s %s %s %.10s ", s->gateway, side, network, s->protocol);
    else snprintf(buf, sizeof names[0], "%.32s %s %s %.10s %d", s->gateway, side, network, s->protocol, s->port);
    return buf;
}
int ZEXconfig_ike_subnet_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    return ZEXconfig_ike_subnet_name_parse(name, o);
}
void *ZEXconfig_ike_subnet_default_get(void) {
    static Subnet *r = zex::og::default_record<Subnet>(ZEXconfig_init_ike_subnet);
    return r;
}
int ZEXconfig_ike_subnet_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_subnet, nullptr, ZEXconfig_init_ike_subnet,
                                     __func__);
}

}  // extern "C"
