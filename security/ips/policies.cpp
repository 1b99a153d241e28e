// The IPS policies: which network object group IPS protects and which is
// outside, and the rule vendors it takes. Validation looks at the applied
// policy only, through the IPS settings.
#include <cstring>

#include "security/ips/ips_internal.hpp"
#include "zexconfig/objects.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using P = ZEXconfig_security_ips_policy_t;
using Ps = ZEXconfig_security_ips_policies_t;

// The description is free text and has no check. The two networks are names of object groups, and
// their checks ask at the time of setting whether the group exists; whether it holds any address
// is left to the policy check at the end.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(P, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, protect_network), "protect-network")
        .with_check(ZEXconfig_check_security_ips_policy_protect_network),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, external_network), "external-network")
        .with_check(ZEXconfig_check_security_ips_policy_external_network),
};
// The vendors node is stored inside the policy, so it is initialised and validated together with
// it.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(P, vendors), "vendors", ZEXconfig_security_ips_vendors_reflection_init)};
constexpr zex::NodeDecl kDecl = zex::map("security_ips_policy_ref_init", kAttrs, kChildren);
// The list has a fixed number of slots, and the callbacks work on slot numbers. ZEX_OG_SEARCH_CB
// fits search and alloc, which take no error argument, to the callback type; create needs no such
// step, as it reports its own errors.
constexpr zex::NodeDecl kListDecl = zex::list(
    "security_ips_policies_ref_init", ZEXobject_kind_list, ZEXCONFIG_SECURITY_IPS_POLICIES_CNT,
    zex::ElementDecl{sizeof(P), ZEXconfig_security_ips_policy_reflection_init, ZEXconfig_security_ips_policy_name_get,
                     ZEXconfig_security_ips_policy_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_security_ips_policies_search),
                   .create = ZEXconfig_security_ips_policies_create,
                   .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_security_ips_policies_alloc)});

// Shared by the protect and external checks; which only changes the message. It has the same name
// as the template in network.cpp, but both are in unnamed namespaces and do not meet.
int network_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *which,
                  const char *fn) {
    const int go = preamble(fn, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    const std::string name = value_text(value, size);
    // Any non-null result is enough here. An empty group passes at this point, so that a group can
    // be named first and filled later.
    if (ZEXconfig_object_group_networks_search_network_by_name(&root_of(root)->object_group.networks, name.c_str(), root))
        return 0;
    zex::err::write(err, "check '%s network-group': specified object group '%s' does not exist", which, name.c_str());
    return -1;
}

// The root above a node, or null when the top is no root.
const void *top_root(const void *node, const char *fn) {
    // Climbs the parent links until a node has none. The casts rely on every node starting with a
    // ZEXobject_header_t, and the node passed in must not be null, since its header is read at
    // once.
    const void *n = node;
    while (static_cast<const ZEXobject_header_t *>(n)->parent) n = static_cast<const ZEXobject_header_t *>(n)->parent;
    // A chain can also end at a node that is not a root. Its type is then logged and null is
    // returned, so the caller never treats a detached subtree as a configuration.
    if (static_cast<const ZEXobject_header_t *>(n)->type == ZEXconfig_type__root) return n;
    ZEXlog_is_ne(fn, __LINE__, "type", static_cast<const ZEXobject_header_t *>(n)->type, ZEXconfig_type__root);
    return nullptr;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_ips_policy, kDecl)
ZEX_REFLECTION_INIT(security_ips_policies, kListDecl)

void ZEXconfig_init_security_ips_policy(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_policy, ZEXconfig_security_ips_policy_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    // The name is cleared in full, while the texts below only get an empty first byte.
    memset(p->name, 0, sizeof p->name);
    p->description[0] = 0;
    p->protect_network[0] = 0;
    p->external_network[0] = 0;
    // The policy is passed as parent, which links the vendors node into the chain that leads up to
    // the root.
    ZEXconfig_init_security_ips_vendors(&p->vendors, p);
}

void ZEXconfig_init_security_ips_policies(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_ips_policies, ZEXconfig_security_ips_policies_reflection_init,
                          __func__, __LINE__))
        return;
    // Every slot is prepared, used or not, and gets the list as its parent. Code that climbs from
    // an element relies on that link.
    for (P &p : static_cast<Ps *>(o)->element) ZEXconfig_init_security_ips_policy(&p, o);
}

int ZEXconfig_security_ips_policies_alloc(void *o, const char *name, void *root) { return Named<Ps>::alloc(o, name, root, __func__); }
int ZEXconfig_security_ips_policies_search(void *o, const char *name, void *root) {
    return Named<Ps>::search(o, name, root, __func__);
}
// The one %d in the sentence is for the limit on the number of policies.
int ZEXconfig_security_ips_policies_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    return Named<Ps>::create(o, name, root, err, "Maximum number of IPS policies: %d, delete some first", __func__);
}
// For callers that want the policy itself; search above gives a slot number instead.
void *ZEXconfig_security_ips_policies_search_policy_by_name(void *o, const char *name, void *root) {
    return Named<Ps>::by_name(o, name, root, "policies", "policy_name", __func__);
}
const char *ZEXconfig_security_ips_policy_name_get(const void *o) { return name_get<P>(o, __func__); }
int ZEXconfig_security_ips_policy_name_set(void *o, const char *name) { return name_set<P>(o, name, __func__); }

// Deleting a policy brings its slot back to the state the init function leaves, so a slot used
// again does not show old networks.
int ZEXconfig_security_ips_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__security_ips_policy, nullptr, ZEXconfig_init_security_ips_policy,
                               __func__, __LINE__);
}
// Hands over the reset of a single policy, so clearing the list and deleting one policy follow the
// same path.
int ZEXconfig_security_ips_policies_default(void *o, void *root, ZEXobject_error_description *err) {
    return Named<Ps>::reset_all(o, root, err, ZEXconfig_type__security_ips_policies, ZEXconfig_security_ips_policy_default,
                                __func__);
}

int ZEXconfig_check_security_ips_policy_protect_network(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside the lambda would not give the name of
        // this check.
        return network_check(root, o, value, size, err, "protect", "ZEXconfig_check_security_ips_policy_protect_network");
    });
}
int ZEXconfig_check_security_ips_policy_external_network(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return network_check(root, o, value, size, err, "external", "ZEXconfig_check_security_ips_policy_external_network");
    });
}

// Checks what setting single attributes can't: that a protect network is given at all, that its
// group still exists in the candidate configuration, that the group yields addresses, and that the
// vendors are in order. The steps go in that order, and the first failure ends the check. The
// external network is not required here.
int ZEXconfig_check_security_ips_policy(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!node_args("ZEXconfig_check_security_ips_policy", __LINE__, cfgs, o, err)) return -1;
        auto *p = static_cast<P *>(o);
        // An empty name is refused before the search, so the user reads that the setting is
        // missing and not that a group called '' does not exist.
        if (!p->protect_network[0])
            return zex::err::write(err, "check 'protect network-group': protect network-group not specified"), -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        const std::string name = text(p->protect_network);
        // The group itself is needed, not only its existence, because the next steps climb from it
        // and look into it.
        const void *group = ZEXconfig_object_group_networks_search_network_by_name(&root->object_group.networks, name.c_str(), root);
        if (!group) {
            zex::err::write(err, "check 'protect network-group': specified object group '%s' does not exist", name.c_str());
            return -1;
        }
        // The active units are taken from the root above the group. Without a root there is
        // nothing to compare the group with, so the policy is refused; top_root has already logged
        // why.
        const void *top = top_root(group, "ZEXconfig_check_security_ips_policy");
        if (!top) return -1;
        ZEXobject_units_set lacking = ZEXOBJECT_UNITS_SET_EMPTY;
        // Three outcomes: 1 means that the group gives addresses and validation goes on, 0 means
        // that it does not, and anything else is a failure of the call itself. In the 0 case
        // lacking is handed on to the error.
        switch (ZEXconfig_og_network_any_host_exist(ZEXconfig_get_active_units_set(top), group, 1, &lacking)) {
            case 1: break;
            case 0:
                // The sentence must come before the units, which are added behind it. A failed
                // append is only logged: the units are still added and the policy is refused
                // either way.
                if (!zex::err::append(err, "check 'protect network-group': specified object group '%s' has no IP prefixes or ranges",
                                      name.c_str()))
                    zex::null_line("ZEXconfig_check_security_ips_policy", __LINE__, "(err)->end");
                zex::err::add_units(err, lacking);
                return -1;
            // This is an internal failure, so it is logged and leaves no sentence for the user.
            default: return ZEXlog_is_eq("ZEXconfig_check_security_ips_policy", __LINE__, "is_exist", -1, -1), -1;
        }
        // The result of the vendors check becomes the result of the policy.
        return ZEXconfig_check_security_ips_vendors(cfgs, &p->vendors, err);
    });
}

int ZEXconfig_check_security_ips_policies(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}})) return -1;
    // Free slots are skipped, and the first policy that fails ends the walk, so err describes one
    // policy only.
    for (P &p : static_cast<Ps *>(o)->element)
        if (ZEXobject_in_use(&p) && ZEXconfig_check_security_ips_policy(cfgs, &p, err) != 0) return -1;
    return 0;
}

}  // extern "C"
