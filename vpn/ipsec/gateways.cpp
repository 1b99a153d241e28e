// IKE gateways: the sorted pointer list of 500 gateways, each one IKE peering
// with its endpoints, identities, policy and remote-access settings, and its
// dead-peer detection; the attribute checks run when a value is set, the
// reset behind the VPNs that name a gateway, and the search by bound VTI.
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "gateways_internal.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/tunnels.h"
#include "boundary.hpp"

namespace {

using Gateways = ZEXconfig_ike_gateways_t;
using Gateway = ZEXconfig_ike_gateway_t;
using Dpd = ZEXconfig_ike_dead_peer_detection_t;
using zex::ipsec::gw::as_root;
using zex::ipsec::gw::kMethodEap;
using zex::ipsec::gw::kMethodXauthPsk;

// IKE version numbers as stored in the gateway's version field. This one is compared with both the
// stored value and a candidate value, so it has to agree with what
// ZEXconfig_ike_gateway_version_stringize accepts.
constexpr uint32_t kV2Only = 2;

// The identity types as the table loads them: the platform's texts, an
// unknown one refused.
int id_type_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    const int v = ike_gateway_id_type_parse(str);
    // An unknown text fails here and leaves *data untouched. ZEXconfig_ike_gateway_id_type_parse
    // below reads the same texts but answers differently: for a type numbered 1 this function
    // stores 1, while that one logs an error and stores 0, still returning 0.
    if (v < 0) return -1;
    *data = static_cast<uint32_t>(v);
    return 0;
}

// Numbering starts at 1, so 0 is free to mean "no known action", which is what the action parser
// stores for a text that is not in this table. A new gateway starts with 1, "none".
constexpr zex::enums::Entry kActions[] = {{1, "none"}, {2, "clear"}, {3, "hold"}, {4, "restart"}};
constexpr ZEXconfig_enum_table_t kActionsT = zex::enums::table(kActions);
// The attribute declaration takes a stringize function of the value alone, so this wrapper binds
// the action table to the general enum routine.
const char *action_stringize(uint32_t v) { return ZEXconfig_enum_stringize(&kActionsT, v); }

// Entries are kept in alphabetical order of their text names, here and in the gateway table. Of
// these attributes only the action has its own text conversion; the numbers carry no check, so any
// range rule for them would have to be added here.
constexpr zex::AttrDecl kDpdAttrs[] = {
    zex::enumeration(ZEX_FIELD(Dpd, action), "action", action_stringize, ZEXconfig_ike_dead_peer_detection_action_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, delay), "delay"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, retransmit_jitter), "retransmit-jitter"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, retransmit_limit), "retransmit-limit"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, retransmit_timeout), "retransmit-timeout"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, retransmit_tries), "retransmit-tries"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Dpd, timeout), "timeout"),
};
constexpr zex::NodeDecl kDpdDecl = zex::leaf("ike_dead_peer_detection_ref_init", kDpdAttrs);

// Several checks read other fields of the same record, so the order in which values are set
// matters. The client check looks in the profile already stored in access_profile; ike-policy is
// tested against the stored version and version against the stored ike_policy; pool and
// remote-client exclude each other. In the paired cases each side has its own check, so whichever
// value is set second meets the one set first. A new rule between two attributes needs both sides
// too.
constexpr zex::AttrDecl kGatewayAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, access_profile), "access-profile")
        .with_check(ZEXconfig_check_ike_gateway_access_profile),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Gateway, assign_interface), "assign-interface")
        .with_check(ZEXconfig_check_ike_gateway_assign_interface),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Gateway, bind_interface), "bind-interface")
        .with_check(ZEXconfig_check_ike_gateway_bind_interface),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, client), "client").with_check(ZEXconfig_check_ike_gateway_client),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Gateway, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, ike_policy), "ike-policy").with_check(ZEXconfig_check_ike_gateway_ike_policy),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Gateway, local_address), "local-address")
        .with_check(ZEXconfig_check_ike_gateway_local_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, local_address_any), "local-address-any"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, local_id_any), "local-id-any"),
    zex::enumeration(ZEX_FIELD(Gateway, local_id_type), "local-id-type", ike_gateway_id_type_stringize, id_type_parse)
        .with_check(ZEXconfig_check_ike_gateway_id_type),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, local_id_value), "local-id-value")
        .with_check(ZEXconfig_check_ike_gateway_id_value),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Gateway, local_interface), "local-interface")
        .with_check(ZEXconfig_check_ike_gateway_local_interface),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, mobike), "mobike"),
    zex::enumeration(ZEX_FIELD(Gateway, mode), "mode", ZEXconfig_ike_gateway_mode_stringize, ZEXconfig_ike_gateway_mode_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, pool), "pool").with_check(ZEXconfig_check_ike_gateway_pool).reference(),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Gateway, remote_address), "remote-address")
        .with_check(ZEXconfig_check_ike_gateway_remote_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, remote_address_any), "remote-address-any"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, remote_client), "remote-client")
        .with_check(ZEXconfig_check_ike_gateway_remote_client),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Gateway, remote_id_any), "remote-id-any"),
    zex::enumeration(ZEX_FIELD(Gateway, remote_id_type), "remote-id-type", ike_gateway_id_type_stringize, id_type_parse)
        .with_check(ZEXconfig_check_ike_gateway_id_type),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Gateway, remote_id_value), "remote-id-value")
        .with_check(ZEXconfig_check_ike_gateway_id_value),
    zex::enumeration(ZEX_FIELD(Gateway, version), "version", ZEXconfig_ike_gateway_version_stringize,
                     ZEXconfig_ike_gateway_version_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_ike_gateway_version),
};
// Dead-peer detection is embedded in the gateway record, not pointed to. It is initialised by
// ZEXconfig_init_ike_gateway and its memory goes when the gateway is freed.
constexpr zex::ChildDecl kGatewayChildren[] = {
    zex::child(ZEX_FIELD(Gateway, dead_peer_detection), "dead-peer-detection",
               ZEXconfig_ike_dead_peer_detection_reflection_init),
};
constexpr zex::NodeDecl kGatewayDecl = zex::map("ike_gateway_ref_init", kGatewayAttrs, kGatewayChildren);
// The list holds pointers, so an element costs memory only once it is created. The three callbacks
// divide the work: alloc finds a free slot, create fills it and marks it in use, clear frees it
// and nulls the pointer.
constexpr zex::NodeDecl kGatewaysDecl = zex::list(
    "ike_gateways_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_GATEWAYS_CNT,
    zex::ElementDecl{sizeof(Gateway), ZEXconfig_ike_gateway_reflection_init, ZEXconfig_ike_gateway_name_get,
                     ZEXconfig_ike_gateway_name_set, ZEXconfig_ike_gateway_default_get},
    zex::Callbacks{.create = ZEXconfig_ike_gateways_create, .alloc = ZEXconfig_ike_gateways_alloc,
                   .clear = ZEXconfig_ike_gateways_clear});

// A name value of an attribute check, bounded by its field.
template <size_t N>
void name_of(char (&out)[N], const void *value, uint32_t size) {
    // Clearing first and copying at most N - 1 bytes leaves a terminator whatever the value looks
    // like. With N = 32, a value of 40 bytes keeps its first 31, and one of 5 bytes is followed by
    // zeros. The value itself need not be terminated.
    memset(out, 0, N);
    memcpy(out, value, std::min<size_t>(size, N - 1));
}

// The result points into the root's own policy list, so it is good only as long as that list is
// neither changed nor sorted. Null means that no policy has the name; callers turn that into their
// own message.
const ZEXconfig_ike_policy_t *policy_named(void *root, const char *name) {
    auto &policies = as_root(root)->security.ike.policies;
    const int i = ZEXconfig_ike_policies_search(&policies, name, root);
    return i < 0 ? nullptr : &policies.element[i];
}

// The remote subnet entry of the gateway, if it has one.
bool has_remote_subnet(void *root, const Gateway &g) {
    bool found = false;
    // The callback returns false to end the walk. For a local subnet found stays false and the
    // walk goes on; the first remote one sets it and stops, so the remaining subnets are not
    // visited.
    zex::ipsec::gw::for_each_subnet_of(root, g.name, [&](const ZEXconfig_ike_subnet_t &s) { return !(found = !s.local); });
    return found;
}

// The subnets by gateway, made once per validation: each gateway's check
// reads its own instead of every subnet.
struct SubnetGroups {
    // The root the groups were built from; null means nothing has been built. It is compared by
    // address only, so a change to the subnets under the same root would go unnoticed. That is why
    // the groups are used only inside a read-only scope.
    const void *root = nullptr;
    zex::HashIndex<std::string, std::vector<const ZEXconfig_ike_subnet_t *>> by_gateway;
};
// Kept per thread, so validations on different threads build their own groups and need no lock.
// The stored pointers refer to subnets in the root and must not outlive the scope.
thread_local SubnetGroups t_subnets;
// Given to the index scope as its closing callback. Assigning an empty value releases the groups
// and resets root to null, so the next scope builds them afresh even if a new configuration
// happens to sit at the same address.
void drop_subnet_groups() { t_subnets = SubnetGroups{}; }
// The length is bounded by n because the text may fill its field with no terminator. Storing and
// looking up both go through here with the size of the subnet's gateway field, so a longer name is
// cut to the same key on both sides.
std::string gateway_key(const char *name, size_t n) { return std::string(name, strnlen(name, n)); }

constexpr const char *kClientAndPool =
    "check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic client' and 'remote network "
    "dynamic pool' at the same time";

// Shared by the local and remote address checks; fn keeps the calling check's name in the argument
// report, and side fills the message, giving "local-address" or "remote-address".
int address_check(const char *fn, const char *side, void *root, void *o, const void *value, uint32_t size,
                  ZEXobject_error_description *err) {
    // The convention for the checks below: a negative result means bad arguments, 0 accepts the
    // value with nothing further to test, and a positive one lets the check go on.
    const int g = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    network_ip_address_t a;
    memcpy(&a, value, std::min<size_t>(size, sizeof a));
    if (!network_ip_address_is_loopback(&a)) return 0;
    // The comma discards the result of the write and makes the whole expression -1. The same form
    // is used for most refusals in this code, so the message and the failure code stay in one
    // statement.
    return zex::err::write(err, "check IKE gateway '%.32s': %s-address loopback address can not be used",
                           static_cast<Gateway *>(o)->name, side),
           -1;
}

// The text of an interface for the messages, or null (logged).
bool iface_text(const ZEXconfig_iface_desc_t &d, char (&text)[48], const char *fn) {
    // The buffer is taken by reference to an array of 48, which keeps sizeof text the real
    // capacity; with a plain pointer it would be the size of the pointer. On false the text must
    // not be used.
    if (ZEXconfig_iface_stringize_desc(&d, 0, text, sizeof text) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return false;
}

// The methods a gateway version cannot use, and their messages.
int version_method_rule(const Gateway &g, const ZEXconfig_ike_policy_t &p, uint32_t version,
                        ZEXobject_error_description *err) {
    // The version comes as an argument and not from g.version, because the caller is testing a
    // value that is about to be set while the record may still hold the old one. For example, a
    // gateway stored as v1-only whose policy uses kMethodXauthPsk is refused when the candidate is
    // 2, although the stored pair is allowed.
    if (version == zex::ipsec::kIkeV1Only && p.authentication_method == kMethodEap)
        return zex::err::replace(err,
                                 "Gateway '%.32s' cannot use IKE version v1-only:\n\tgateway '%.32s' uses IKE policy "
                                 "'%.32s'\n\twith authentication method '%s',\n\twhich is not supported by IKE version "
                                 "v1-only.",
                                 g.name, g.name, p.name, ZEXconfig_ike_policy_authentication_method_stringize(kMethodEap)),
               -1;
    // The mirror case of the rule above: each of the two methods is barred from one version. Any
    // other pairing of version and method falls through to 0.
    if (version == kV2Only && p.authentication_method == kMethodXauthPsk)
        return zex::err::replace(err,
                                 "Gateway '%.32s' cannot use IKE version v2-only:\n\tgateway '%.32s' uses IKE policy "
                                 "'%.32s'\n\twith authentication method '%s',\n\twhich is not supported by IKE version "
                                 "v2-only.",
                                 g.name, g.name, p.name,
                                 ZEXconfig_ike_policy_authentication_method_stringize(kMethodXauthPsk)),
               -1;
    return 0;
}

}  // namespace

// Gives three distinct answers. Null means there is no index to use, because no read-only scope is
// open or an argument is null, and says nothing about the subnets. An empty vector means the
// gateway has none. Otherwise the vector lists the gateway's subnets in the order of the walk.
const std::vector<const ZEXconfig_ike_subnet_t *> *zex::ipsec::gw::subnets_grouped(void *root, const char *name) {
    if (!zex::core::read_only_scope_open() || !root || !name) return nullptr;
    SubnetGroups &t = t_subnets;
    // The first call for a root walks all its subnets once; later calls in the same scope go
    // straight to the lookup. A call with another root replaces the groups, which invalidates
    // vectors returned earlier on this thread.
    if (t.root != root) {
        // Registered before any subnet pointer is stored, so the groups are dropped when the scope
        // closes and the configuration may change again.
        zex::core::index_scope_on_close(drop_subnet_groups);
        t = SubnetGroups{root, {}};
        for_each_subnet(root, [&](const ZEXconfig_ike_subnet_t &s) {
            t.by_gateway[gateway_key(s.gateway, sizeof s.gateway)].push_back(&s);
            // True keeps the walk going; every subnet has to be grouped, since a gateway missing
            // from the index is reported as having none.
            return true;
        });
    }
    // One shared empty vector lets "no subnets" be returned by address without adding an entry to
    // the index for each gateway that is asked about.
    static const std::vector<const ZEXconfig_ike_subnet_t *> kNone;
    const auto it = t.by_gateway.find(gateway_key(name, sizeof(ZEXconfig_ike_subnet_t::gateway)));
    return it == t.by_gateway.end() ? &kNone : &it->second;
}

extern "C" {

ZEX_REFLECTION_INIT(ike_gateways, kGatewaysDecl)
ZEX_REFLECTION_INIT(ike_gateway, kGatewayDecl)
ZEX_REFLECTION_INIT(ike_dead_peer_detection, kDpdDecl)

int ZEXconfig_ike_gateway_version_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    // The texts to compare with are taken from the stringizer, so parsing and printing cannot
    // drift apart when a text changes.
    const char *v1 = ZEXconfig_ike_gateway_version_stringize(zex::ipsec::kIkeV1Only);
    const char *v2 = ZEXconfig_ike_gateway_version_stringize(kV2Only);
    if (strcmp(str, v1) == 0) *data = zex::ipsec::kIkeV1Only;
    else if (strcmp(str, v2) == 0) *data = kV2Only;
    else {
        // An unknown text is logged, but the call still succeeds with 0 in *data. A caller that
        // must tell a bad text from a good one has to look at the value, not at the return code.
        ZEX_LOG_ERR("<%s> unknown vpn mode: '%s'", __func__, str);
        *data = 0;
    }
    return 0;
}
int ZEXconfig_ike_gateway_mode_parse(const char *str, uint32_t *data) {
    // Gateway modes share the texts and numbers of the VPN mode, so a change to
    // ZEXconfig_ipsec_vpn_mode_parse reaches gateways as well.
    return zex::ipsec::parse_through(str, data, ZEXconfig_ipsec_vpn_mode_parse, __func__);
}
int ZEXconfig_ike_gateway_id_type_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    // Only the types that carry a value; "any" has its own switches.
    const int v = ike_gateway_id_type_parse(str);
    // A type numbered 2 or above is stored. Both 1 and the negative result for an unknown text end
    // in the log line and a stored 0, with 0 returned. ZEXconfig_check_ike_gateway_id_type refuses
    // that 0 if the value is then passed through it.
    if (v >= 2) return *data = static_cast<uint32_t>(v), 0;
    ZEX_LOG_ERR("<%s> unknown id type: '%s'", __func__, str);
    *data = 0;
    return 0;
}
int ZEXconfig_ike_dead_peer_detection_action_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    // A match leaves the table's number, 1 to 4, in *data. Anything else is logged and becomes 0,
    // again with a successful return.
    if (ZEXconfig_enum_parse(&kActionsT, str, data) == 0) return 0;
    ZEX_LOG_ERR("<%s> unknown dpd action: '%s'", __func__, str);
    *data = 0;
    return 0;
}

// ---- the list ----------------------------------------------------------------------------
void ZEXconfig_init_ike_gateways(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_gateways, ZEXconfig_ike_gateways_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<Gateways *>(o);
    // The slots are overwritten, not freed. A list that still owns gateways has to be emptied
    // through the clear callback first, or their memory is lost.
    for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) l->gateways[i] = nullptr;
}
int ZEXconfig_ike_gateways_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!list) return -1;
    const auto *l = static_cast<const Gateways *>(list);
    // The first slot not in use wins: with slots 0 to 2 taken the answer is 3. A slot may be free
    // in two ways, as a null pointer or as a gateway that was reset in place but kept its memory.
    // -1 means the list is full.
    for (int i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i)
        if (!ZEXobject_in_use(l->gateways[i])) return i;
    return -1;
}
int ZEXconfig_ike_gateways_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The insert picks the slot that keeps the list sorted by name, and the index it returns is
    // the one the new gateway must occupy.
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0)
        return zex::err::replace(err, "Maximum number of IKE gateways: %d, delete some first", ZEXCONFIG_IKE_GATEWAYS_CNT),
               -1;
    auto *l = static_cast<Gateways *>(list);
    // The slot may already hold a record, since a reset gateway keeps its memory. Then the record
    // is reused as it is, and allocation and initialisation are skipped.
    if (!l->gateways[idx]) {
        auto *g = static_cast<Gateway *>(ZEXobject_element_zalloc(sizeof(Gateway)));
        if (!zex::given(
                __func__, __LINE__, {{g, "element"}})) {
            return zex::core::log_err(__func__, "can't malloc memory");
        }
        // The list becomes the parent of the gateway. ZEXconfig_ike_gateway_default later reads
        // that parent to know which list to sort.
        ZEXconfig_init_ike_gateway(g, l);
        l->gateways[idx] = g;
    }
    // Marked last, once the slot is known to hold an initialised gateway, so a failed allocation
    // leaves no slot marked in use.
    ZEXobject_set_in_use(&l->gateways[idx]->hdr, 1);
    return idx;
}
int ZEXconfig_ike_gateways_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // Valid indexes run from 0 to 499. Since idx is unsigned, a negative number from a caller
    // arrives as a very large one and is caught by this single comparison.
    if (idx >= ZEXCONFIG_IKE_GATEWAYS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_IKE_GATEWAYS_CNT - 1), -1;
    auto *l = static_cast<Gateways *>(list);
    if (!zex::given(__func__, __LINE__, {{l->gateways[idx], "element"}})) return -1;
    // This releases the memory without asking who still names the gateway. The test against IPsec
    // VPNs and the reset of its subnets are done in ZEXconfig_ike_gateway_default, not here.
    free(l->gateways[idx]);
    // Nulling the slot makes a second clear of the same index fail at the null test above instead
    // of freeing the memory twice.
    l->gateways[idx] = nullptr;
    return 0;
}
int ZEXconfig_ike_gateways_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Gateways *>(list);
    if (l->hdr.type != ZEXconfig_type__ike_gateways) return -1;
    // Resets run from the last slot to the first with flags 1, which lacks the sorting bit 2, so
    // elements stay in their slots while the loop runs. The first gateway that refuses, for
    // instance because a VPN names it, ends the loop; those in higher slots have been reset by
    // then.
    for (int i = ZEXCONFIG_IKE_GATEWAYS_CNT - 1; i >= 0; --i)
        if (Gateway *g = l->gateways[i]; ZEXobject_in_use(g) && ZEXconfig_ike_gateway_default(g, root, err, 1) != 0)
            return -1;
    return 0;
}
int ZEXconfig_ike_gateways_search_gateway_by_bind_interface(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!list || !desc) return -1;
    // The index is counted by hand because the walk hands out gateways, not slots. Callers use it
    // directly on the gateways array, so the walk has to visit the slots in order from 0 without
    // skipping one before the match.
    int found = -1, i = 0;
    zex::ipsec::gw::for_each_gateway(*static_cast<const Gateways *>(list), [&](const Gateway &g) {
        // The first match is returned. Unbound gateways hold ZEXconfig_iface_desc_none, so
        // searching for that value finds the first unbound gateway and says nothing about a
        // tunnel.
        if (ZEXconfig_iface_desc_cmp(&g.bind_interface, desc) == 0) found = i;
        ++i;
        return found < 0;
    });
    return found;
}

// ---- one gateway ---------------------------------------------------------------------------
void ZEXconfig_init_ike_gateway(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_gateway, ZEXconfig_ike_gateway_reflection_init, __func__,
                          __LINE__, false))
        return;
    // The fill below runs from name up to dead_peer_detection, so it depends on the member order
    // of the record. The header set up just before stays intact, and a member declared after
    // dead_peer_detection would not be cleared and would need its own assignment.
    auto *g = static_cast<Gateway *>(o);
    // Every text and switch empty, then the values that are not.
    memset(g->name, 0, offsetof(Gateway, dead_peer_detection) - offsetof(Gateway, name));
    g->version = zex::ipsec::kIkeV1Only;
    g->mode = 0;
    // Interfaces and addresses get their own "nothing set" values rather than relying on zero
    // bytes, because other code compares against those values, as the search by bound VTI does.
    g->bind_interface = ZEXconfig_iface_desc_none;
    network_ip_address_init(&g->local_address);
    network_ip_address_init(&g->remote_address);
    g->mobike = 1;
    g->assign_interface = ZEXconfig_iface_desc_none;
    g->local_interface = ZEXconfig_iface_desc_none;
    g->remote_id_type = 1;
    g->local_id_type = 1;
    // Done last and with the gateway as parent, since the fill above stops short of this child.
    ZEXconfig_init_ike_dead_peer_detection(&g->dead_peer_detection, g);
}
const char *ZEXconfig_ike_gateway_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const Gateway *>(o)->name) : nullptr;
}
int ZEXconfig_ike_gateway_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // A name too long for the field is cut. Nothing else is adjusted: the parent list is not
    // sorted again, and VPNs and subnets that refer to the gateway by its old name keep that name.
    zex::og::copy_cut(static_cast<Gateway *>(o)->name, name);
    return 0;
}
void *ZEXconfig_ike_gateway_default_get(void) {
    // Built on the first call and then shared by all callers, with the language guaranteeing a
    // single initialisation even across threads. Treat the record as read-only, since a change
    // would show up in every later comparison with the defaults.
    static Gateway *r = zex::og::default_record<Gateway>(ZEXconfig_init_ike_gateway);
    return r;
}
int ZEXconfig_ike_gateway_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *g = static_cast<Gateway *>(o);
    if (g->hdr.type != ZEXconfig_type__ike_gateway) return -1;
    auto *r = as_root(root);
    // Tested before anything is altered, so a gateway that a VPN still names is refused with its
    // settings and its subnets as they were.
    const int vpn = ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&r->security.ipsec.vpns, g->name);
    if (vpn >= 0)
        return zex::err::write(err, "IKE gateway '%.32s' is being used by IPsec VPN '%.32s'", g->name,
                               r->security.ipsec.vpns.element[vpn]->name),
               -1;
    // Each reset sorts the subnets again, so the next entry of the gateway may
    // sit in a slot already passed: start over until none is left.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < ZEXCONFIG_IKE_SUBNETS_CNT; ++i) {
            ZEXconfig_ike_subnet_t *s = r->security.ike.subnets.element[i];
            if (!ZEXobject_in_use(s) || !zex::og::same(s->gateway, g->name)) continue;
            // A failure stops here with the gateway itself not yet reset, though subnets handled
            // in earlier passes stay reset.
            if (ZEXconfig_ike_subnet_default(s, root, err, 2) != 0) return -1;
            again = true;
            break;
        }
    }
    // Read before the clear and handed back to the init, so the gateway remains tied to its list
    // whatever the clear does to the header.
    void *parent = g->hdr.parent;
    ZEXobject_clear(g, root, err);
    ZEXconfig_init_ike_gateway(g, parent);
    // Bit 2 of flags asks for a sort of the parent list, needed because the reset has emptied the
    // name. Whoever walks the slots while resetting must leave the bit out, as
    // ZEXconfig_ike_gateways_default does with 1, or elements would move under the loop.
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

void ZEXconfig_init_ike_dead_peer_detection(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_dead_peer_detection,
                          ZEXconfig_ike_dead_peer_detection_reflection_init, __func__, __LINE__))
        return;
    auto *d = static_cast<Dpd *>(o);
    // Action 1 is "none" in the table above; the remaining values are starting points that apply
    // once another action is chosen.
    d->action = 1;
    d->delay = 2;
    d->timeout = 30;
    d->retransmit_timeout = 4;
    d->retransmit_tries = 5;
    d->retransmit_jitter = 0;
    d->retransmit_limit = 0;
}

// ---- attribute checks ------------------------------------------------------------------------
int ZEXconfig_check_ike_gateway_local_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return address_check(__func__, "local", root, o, value, size, err);
}
int ZEXconfig_check_ike_gateway_remote_address(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return address_check(__func__, "remote", root, o, value, size, err);
}

int ZEXconfig_check_ike_gateway_bind_interface(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    // The size must match exactly, because the whole descriptor is copied and then compared with
    // others; a partial copy could match the wrong tunnel or none.
    if (size != sizeof(ZEXconfig_iface_desc_t))
        return zex::err::write(err, "check IKE gateway '%.32s': tunnel value have wrong size", g->name), -1;
    ZEXconfig_iface_desc_t d;
    memcpy(&d, value, sizeof d);
    auto *r = as_root(root);
    if (ZEXconfig_tunnels_vtis_search_vti_by_desc(&r->tunnels.vtis, &d) < 0)
        return zex::err::write(err, "check IKE gateway '%.32s': tunnel VTI %d does not exist", g->name, d.number), -1;
    // A VTI belongs to one user at most, VPN or gateway. This test stands before the shortcut for
    // an unchanged value, so setting the same VTI again is still refused if a VPN has it.
    const int vpn = ZEXconfig_ipsec_vpns_search_by_bind_interface(&r->security.ipsec.vpns, &d);
    if (vpn >= 0)
        return zex::err::write(err, "check IKE gateway '%.32s': tunnel VTI %d already used in IPsec vpn '%.32s'", g->name,
                               d.number, r->security.ipsec.vpns.element[vpn]->name),
               -1;
    // Setting the value the gateway already has must pass. Without this line, a gateway in slot 3
    // bound to VTI 5 would find itself at index 3 in the search below and be refused as its own
    // rival.
    if (ZEXconfig_iface_desc_cmp(&d, &g->bind_interface) == 0) return 0;
    const int other = ZEXconfig_ike_gateways_search_gateway_by_bind_interface(&r->security.ike.gateways, &d);
    if (other >= 0)
        return zex::err::write(err, "check IKE gateway '%.32s': tunnel VTI %d already used in IKE gateway '%.32s'", g->name,
                               d.number, r->security.ike.gateways.gateways[other]->name),
               -1;
    return 0;
}

int ZEXconfig_check_ike_gateway_remote_client(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is written out because inside a lambda __func__ gives the name of the call
        // operator, not of the enclosing check.
        const int v = zex::core::value_args("ZEXconfig_check_ike_gateway_remote_client", __LINE__, root, o, value, size, err);
        if (v <= 0) return v;
        auto *g = static_cast<Gateway *>(o);
        // The counterpart of the remote_client test in the pool check, with the same message. Both
        // are needed, as either setting can come first.
        if (g->pool[0]) return zex::err::write(err, kClientAndPool, g->name), -1;
        if (has_remote_subnet(root, *g))
            return zex::err::write(err,
                                   "check IKE gateway '%.32s': it is not possible to use the 'remote network dynamic client' "
                                   "and 'remote network' at the same time",
                                   g->name),
                   -1;
        return 0;
    });
}

int ZEXconfig_check_ike_gateway_pool(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    if (g->remote_client) return zex::err::write(err, kClientAndPool, g->name), -1;
    char name[32];
    name_of(name, value, size);
    for (const auto &p : as_root(root)->security.ike.pools.element) {
        // The search stops at the first unused entry, so it relies on the pools being packed at
        // the front of the array; a pool behind a gap would be reported as missing.
        if (!ZEXobject_in_use(&p)) break;
        if (zex::og::same(p.name, name)) return 0;
    }
    return zex::err::write(err, "check IKE gateway '%.32s': dynamic pool '%s' does not exist", g->name, name), -1;
}

int ZEXconfig_check_ike_gateway_access_profile(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    char name[32];
    name_of(name, value, size);
    // Existence is the sole requirement here. Whether the stored client is a user of the newly
    // named profile is not looked at; the client check makes that comparison when the client is
    // set.
    if (zex::ipsec::gw::access_profile_named(root, name)) return 0;
    return zex::err::write(err, "check IKE gateway '%.32s': access profile '%s' does not exist",
                           static_cast<Gateway *>(o)->name, name),
           -1;
}

int ZEXconfig_check_ike_gateway_client(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    char name[32];
    name_of(name, value, size);
    // Stays false when the profile itself cannot be found, so an empty or unknown access_profile
    // leads to the same refusal as an unknown user, with the profile's name in the message.
    bool found = false;
    if (const ZEXconfig_ike_access_profile_t *p = zex::ipsec::gw::access_profile_named(root, g->access_profile))
        zex::ipsec::gw::for_each_user(*p, [&](const ZEXconfig_ike_access_profile_user_t &u) {
            found = zex::og::same(u.name, name);
            // Returning false after a match ends the walk; otherwise the next user would overwrite
            // found with its own result.
            return !found;
        });
    if (found) return 0;
    return zex::err::write(err, "check IKE gateway '%.32s': User '%s' does not exist in access profile '%.32s'", g->name,
                           name, g->access_profile),
           -1;
}

int ZEXconfig_check_ike_gateway_id_value(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    // Only the first character matters: "%any" is refused, while "a%b" is accepted.
    if (static_cast<const char *>(value)[0] != '%') return 0;
    return zex::err::append(err, "check IKE gateway '%.32s': id cannot begin with '%%' character",
                            static_cast<Gateway *>(o)->name),
           -1;
}

int ZEXconfig_check_ike_gateway_id_type(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    if (size != sizeof(uint32_t))
        return zex::err::replace(err, "check IKE gateway '%.32s': id type has wrong size", g->name), -1;
    // 0 is what ZEXconfig_ike_gateway_id_type_parse stores for a text it does not accept, so an
    // unrecognised type that comes that way is stopped here.
    if (zex::core::u32_of(value) == 0) return zex::err::replace(err, "check IKE gateway '%.32s': id type is invalid", g->name), -1;
    return 0;
}

int ZEXconfig_check_ike_gateway_ike_policy(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    char name[32];
    name_of(name, value, size);
    // Here the policy is the candidate and the version is the stored one; the version check below
    // does the reverse. A policy has to exist before a gateway can name it.
    const ZEXconfig_ike_policy_t *p = policy_named(root, name);
    if (!p) return zex::err::write(err, "check IKE gateway '%.32s': policy '%s' does not exist", g->name, name), -1;
    // The helper does not look at the gateway's version itself, so it must be called only when
    // v1-only applies. It writes the message, and "policy" selects the wording for a refused
    // policy.
    if (g->version == zex::ipsec::kIkeV1Only)
        return ZEXconfig_check_compability_ike_version_with_encryption_algorithm(g, root, p, err, "policy") != 0 ? -1 : 0;
    if (g->version == kV2Only && p->authentication_method == kMethodXauthPsk)
        return zex::err::replace(err,
                                 "Gateway '%.32s' cannot use IKE policy '%.32s':\n\tIKE policy '%.32s' uses authentication "
                                 "method '%s',\n\twhich is not supported by IKE version v2-only.",
                                 g->name, p->name, p->name,
                                 ZEXconfig_ike_policy_authentication_method_stringize(kMethodXauthPsk)),
               -1;
    return 0;
}

int ZEXconfig_check_ike_gateway_version(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    if (size != sizeof(uint32_t))
        return zex::err::write(err, "check IKE gateway '%.32s': version value have wrong size", g->name), -1;
    // With no policy chosen there is nothing to conflict with, so the version is accepted; the
    // pair is looked at again when a policy is set.
    if (!g->ike_policy[0]) return 0;
    const ZEXconfig_ike_policy_t *p = policy_named(root, g->ike_policy);
    if (!p) return zex::err::write(err, "check IKE gateway '%.32s': policy '%.32s' does not exist", g->name, g->ike_policy), -1;
    const uint32_t version = zex::core::u32_of(value);
    // The stored policy is judged against the new value, not against g->version. For a v1-only
    // candidate the encryption algorithms come first, so if both rules are broken the user reads
    // about the algorithm and not the authentication method.
    if (version == zex::ipsec::kIkeV1Only &&
        ZEXconfig_check_compability_ike_version_with_encryption_algorithm(g, root, p, err, "version") != 0)
        return -1;
    return version_method_rule(*g, *p, version, err);
}

int ZEXconfig_check_ike_gateway_local_interface(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    ZEXconfig_iface_desc_t d;
    memcpy(&d, value, std::min<size_t>(size, sizeof d));
    auto *r = as_root(root);
    // Which units may be named depends on the cluster. When it is enabled, an interface on a unit
    // slot is refused if it names a specific unit; when it is disabled, an interface of a unit
    // other than the local one is refused.
    if (r->cluster.enable) {
        if (ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d))
            return zex::err::append(err,
                                    "check IKE gateway '%.32s': you cannot use the %s interface %s as local interface when "
                                    "cluster is enabled",
                                    g->name, ZEXconfig_iface_desc_is_trunk_any(&d) ? "U/N" : "U/S/P",
                                    ZEXconfig_iface_stringize_desc_static(&d, 0)),
                   -1;
    } else if (!ZEXconfig_iface_desc_unit_is_local(&d)) {
        return zex::err::append(err,
                                "check IKE gateway '%.32s': you cannot use non-local interfaces %s as local interface "
                                "when cluster is disabled",
                                g->name, ZEXconfig_iface_stringize_desc_static(&d, 0)),
               -1;
    }
    char text[48];
    if (!iface_text(d, text, __func__)) return -1;
    const ZEXconfig_ip_iface_t *ip = ZEXconfig_ip_iface_get_by_desc(root, &d);
    if (!ip) return zex::err::write(err, "check IKE gateway '%.32s': Interface '%s' does not exist", g->name, text), -1;
    // Interfaces of these kinds get their address at run time, so the lack of a configured one is
    // no reason to refuse them. The static address test below is for the rest.
    if (ZEXconfig_iface_desc_is_pppoe(&d) || ZEXconfig_iface_desc_is_modem(&d) || ip->dhcp_client.enable) return 0;
    ZEXobject_units_set missing = 0;
    const int has = ZEXconfig_static_addrs_any_addr_exist(ZEXconfig_get_active_units_set(root), ip, 3, &missing);
    // Three outcomes are kept apart: negative is an internal failure and is logged, 1 accepts the
    // interface, and what is left is refused with the units collected in missing added to the
    // message.
    if (has < 0) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", has, 0), -1;
    if (has == 1) return 0;
    zex::err::append(err, "check IKE gateway '%.32s': Local interface '%s' does not have any addresses and dhcp mode disabled",
                     g->name, text);
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

int ZEXconfig_check_ike_gateway_assign_interface(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (v <= 0) return v;
    auto *g = static_cast<Gateway *>(o);
    ZEXconfig_iface_desc_t d;
    memcpy(&d, value, std::min<size_t>(size, sizeof d));
    char text[48];
    if (!iface_text(d, text, __func__)) return -1;
    // This has to come before the address query. For an unknown interface that query just logs and
    // returns -1, and the user would get no message naming the interface.
    if (!ZEXconfig_ip_iface_get_by_desc(root, &d))
        return zex::err::write(err, "check IKE gateway '%.32s': Interface '%s' does not exist", g->name, text), -1;
    ZEXobject_units_set found = 0;
    // The requirement is the opposite of the one for the local interface: this interface must have
    // no static address. A result of 0 means that some were found, and found then tells on which
    // units.
    const int none = ZEXconfig_static_addrs_no_addr_exist_by_desc(ZEXconfig_get_active_units_set(root), root, &d, 3, &found);
    if (none < 0) return ZEXlog_is_eq(__func__, __LINE__, "result", none, 0), -1;
    if (none == 0) {
        zex::err::append(err, "check IKE gateway '%.32s': Interface '%s' contains IP addresses", g->name, text);
        ZEXobject_error_description_add_units(err, &found);
        return -1;
    }
    // Only an answer of exactly 1 refuses the interface; any other result of the flag query lets
    // it through.
    if (ZEXconfig_interfaces_get_shutdown_flag(root, &d) == 1)
        return zex::err::write(err, "check IKE gateway '%.32s': Interface '%s' is down", g->name, text), -1;
    return 0;
}

int ZEXconfig_static_addrs_no_addr_exist_by_desc(const ZEXobject_units_set *units, void *root,
                                                 const ZEXconfig_iface_desc_t *desc, uint32_t families,
                                                 ZEXobject_units_set *units_out) {
    if (!zex::og::given(__func__, __LINE__, {{units, "units"}, {root, "root"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, desc);
    // An interface that is not in the list counts as a failure, not as "no addresses", so callers
    // have to establish that it exists first.
    if (idx < 0) return ZEXlog_is_eq(__func__, __LINE__, "iface_idx", idx, 0), -1;
    const ZEXconfig_ip_iface_t *ip = as_root(root)->ip_interfaces.ifaces.element[idx];
    if (!ZEXobject_in_use(ip)) return 0;
    return ZEXconfig_static_addrs_no_addr_exist(units, ip, families, units_out);
}

// The gateway is used for its name in the messages alone; its version is not read. Callers decide
// that v1-only is the version in question, either stored or about to be set.
int ZEXconfig_check_compability_ike_version_with_encryption_algorithm(const ZEXconfig_ike_gateway_t *gateway, void *root,
                                                                      const ZEXconfig_ike_policy_t *policy,
                                                                      ZEXobject_error_description *err, const char *kind) {
    if (!zex::og::given(__func__, __LINE__, {{gateway, "gateway"}, {root, "root"}, {policy, "policy"}, {err, "err"},
                                             {kind, "kind"}}))
        return -1;
    const ZEXconfig_ike_proposal_t *found = nullptr;
    auto &proposals = as_root(root)->security.ike.proposals;
    for (const auto &d : policy->proposals.element) {
        // Unused entries are skipped rather than ending the loop, so gaps among a policy's
        // proposals do no harm.
        if (!ZEXobject_in_use(&d)) continue;
        // The policy holds proposal names, and the algorithm is looked up in the root's proposal
        // list. A name with no match gives -1 and is passed over, since a missing proposal has no
        // algorithm to judge.
        const int i = ZEXconfig_ike_proposals_search(&proposals, d.name, root);
        const uint32_t enc = i >= 0 ? proposals.element[i].encryption_algorithm : 0;
        // The first unsupported proposal ends the search and is the one named in the message. With
        // three proposals of which the second and third are unsupported, the user reads about the
        // second, and about the third only after changing it.
        if (i >= 0 && ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(&enc) == 1) {
            found = &proposals.element[i];
            break;
        }
    }
    if (!found) return 0;
    const char *algorithm = ZEXconfig_ipsec_encryption_algorithm_stringize(found->encryption_algorithm);
    if (!algorithm) return zex::core::log_dbg(__func__, "not support encrypt, stringize encrypt");
    const Gateway &g = *gateway;
    // The wording follows the attribute being set: "policy" comes from the ike-policy check and
    // "version" from the version check. Another word gets a general message, but the result is -1
    // all the same.
    if (strcmp(kind, "policy") == 0)
        zex::err::write(err,
                        "Gateway '%.32s' cannot use IKE policy '%.32s':\nIKE policy '%.32s' uses IKE proposal '%.32s',\nwhich "
                        "uses '%s' which is not supported\nby IKE version v1-only, but gateway '%.32s' is\nconfigured to "
                        "use IKE version v1-only.",
                        g.name, policy->name, policy->name, found->name, algorithm, g.name);
    else if (strcmp(kind, "version") == 0)
        zex::err::write(err,
                        "Gateway '%.32s' cannot use IKE version v1-only:\ngateway '%.32s' uses IKE policy '%.32s',\nwhich "
                        "uses IKE proposal '%.32s',\nwhich uses '%s' which is not \nsupported by IKE version v1-only.",
                        g.name, g.name, policy->name, found->name, algorithm);
    else
        zex::core::log_dbg(__func__, "not support type error message"), zex::err::write(err, "command execution failed");
    return -1;
}

}  // extern "C"
