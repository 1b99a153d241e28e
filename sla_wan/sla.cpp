// The "sla" node: the global switch, the key chain of the test control
// phases, the tests, the schedule of all tests, the logging flags, and the
// responders (one per VRF) with which this router answers other routers'
// tests; the IP SLA area check and the SLA users of VRFs.
#include <cstdio>

#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "lh.h"
#include "sla_wan/sla_internal.hpp"
#include "zexconfig/routing_core.h"
#include "zexconfig/vrfs.h"
#include "zexobject_decl.hpp"

using namespace zex::sla;

namespace {

using Responder = ZEXconfig_sla_responder_t;
using Responders = ZEXconfig_sla_responders_t;
// Defaults that the init functions below write: the first goes into the sla node, the second into
// each responder. A reset hands the same init functions on, so a change here alters fresh and
// reset nodes alike.
constexpr uint32_t kSendPeriod = 60, kResponderTimeout = 3000;

// The checks named here see one attribute at a time, before or while it changes; rules that span
// the whole node are checked again by ZEXconfig_check_sla. The send period has no check of its own
// here.
constexpr zex::AttrDecl kSlaAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Sla, enable), "enable").with_check(ZEXconfig_check_sla_enable),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Sla, key_chain), "key-chain").with_check(ZEXconfig_check_sla_key_chain).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Sla, send_period), "send-period"),
};
constexpr zex::ChildDecl kSlaChildren[] = {
    zex::child(ZEX_FIELD(Sla, responders), "responders", ZEXconfig_sla_responders_reflection_init),
    zex::child(ZEX_FIELD(Sla, tests), "tests", ZEXconfig_sla_tests_reflection_init),
    zex::child(ZEX_FIELD(Sla, schedule), "schedule", ZEXconfig_sla_test_schedule_reflection_init),
    zex::child(ZEX_FIELD(Sla, logging), "logging", ZEXconfig_sla_logging_reflection_init),
};
// The mode of the SLA agent, which the upgrades write and keep for a device
// that answers a remote agent; the node holds nothing of it.
constexpr const char *kSlaPassed[] = {"mode"};
// The declaration is built in a constexpr function because passed_keys is assigned after zex::map
// has made the rest; the result is still a compile-time constant.
constexpr zex::NodeDecl sla_decl() {
    zex::NodeDecl d = zex::map("sla_ref_init", kSlaAttrs, kSlaChildren);
    d.passed_keys = kSlaPassed;
    return d;
}
constexpr zex::NodeDecl kSlaDecl = sla_decl();

// Key chain, algorithm and password depend on each other. Their checks together demand that the
// algorithm is set before either key and that the two keys exclude each other; on removal the key
// has to go before the algorithm.
constexpr zex::AttrDecl kResponderAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Responder, timeout), "timeout"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Responder, key_chain), "key-chain").with_check(ZEXconfig_check_sla_responder_key_chain).reference(),
    zex::enumeration(ZEX_FIELD(Responder, auth_algorithm), "auth-algorithm", ZEXconfig_sla_test_auth_mode_stringize,
                     ZEXconfig_sla_test_auth_mode_parse)
        .with_check(ZEXconfig_check_sla_responder_auth_algorithm),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Responder, password), "password").with_check(ZEXconfig_check_sla_responder_password),
};
constexpr zex::NodeDecl kResponderDecl = zex::leaf("sla_responder_ref_init", kResponderAttrs);

// The list callbacks carry an error record that the exported search and alloc functions don't
// take, so these two adapters drop it. The create callback has the full signature and needs no
// adapter.
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_sla_responders_search(l, n, r); }
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_sla_responders_alloc(l, n, r); }
// Elements are keyed by their VRF name: the name getter and setter work on the vrf field, and
// search compares that same field.
constexpr zex::NodeDecl kRespondersDecl = zex::list(
    "sla_responders_ref_init", ZEXobject_kind_list, ZEXCONFIG_SLA_RESPONDERS_CNT,
    zex::ElementDecl{sizeof(Responder), ZEXconfig_sla_responder_reflection_init, ZEXconfig_sla_responder_name_get,
                     ZEXconfig_sla_responder_name_set, nullptr},
    zex::Callbacks{.search = search_cb, .create = ZEXconfig_sla_responders_create, .alloc = alloc_cb});

// A key chain of the root's routing that exists and holds a key with a key
// string; else the reason written, -1.
int key_chain_usable(void *root, const char *name, ZEXobject_error_description *err) {
    // The chain is looked up in the root passed in, so the answer holds for that configuration
    // alone. A negative index means not found and must be ruled out before it is used to reach the
    // element.
    const auto &chains = root_of(root)->routing.key_chains;
    const int c = ZEXconfig_routing_key_chains_search(&chains, name, root);
    if (c < 0) return zex::err::write(err, "check 'key chain': specified key chain '%s' does not exist", name), -1;
    // A chain that exists but counts no keys is refused too, with a message of its own.
    if (ZEXconfig_routing_md5_keys_count(&chains.element[c].md5_keys) < 1)
        return zex::err::write(err, "check 'key chain': no configured keys for key chain %s", name), -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(sla, kSlaDecl)
ZEX_REFLECTION_INIT(sla_responders, kRespondersDecl)
ZEX_REFLECTION_INIT(sla_responder, kResponderDecl)

void ZEXconfig_init_sla(void *o, void *parent) {
    // When the header can't be set up the function leaves at once and touches no field. The
    // children further down are initialised with this node as their parent.
    if (!zex::init_header(o, parent, ZEXconfig_type__sla, ZEXconfig_sla_reflection_init, __func__, __LINE__)) return;
    auto *s = static_cast<Sla *>(o);
    s->enable = 0;
    s->send_period = kSendPeriod;
    memset(s->key_chain, 0, sizeof s->key_chain);
    ZEXconfig_init_sla_tests(&s->tests, s);
    ZEXconfig_init_sla_responders(&s->responders, s);
    ZEXconfig_init_sla_test_schedule(&s->schedule, s);
    ZEXconfig_init_sla_logging(&s->logging, s);
}

// The reset passes ZEXconfig_init_sla along, so the default values are kept in one place.
int ZEXconfig_sla_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__sla, nullptr, ZEXconfig_init_sla, __func__, __LINE__);
}

// Either state of the switch is accepted; only root, node and error record have to be present. The
// value and its size are ignored.
int ZEXconfig_check_sla_enable(void *root, void *o, const void *, uint32_t, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    return 0;
}

// Setting and resetting follow different rules: a new name must denote a usable chain, while a
// reset must not leave a test that still refers to a key.
int ZEXconfig_check_sla_key_chain(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args(__func__, __LINE__, root, o, value, size, err);
    if (rc == -1) return -1;
    if (rc == 1) return key_chain_usable(root, static_cast<const char *>(value), err);
    // Reached only on a reset. A key_id of 0xFFFFFFFF counts as unset, and unused slots are
    // skipped. If test 5 is in use with key_id 3, the reset fails with "check ip sla test 5: ..."
    // and the chain stays needed until that id is unset.
    for (const Test &t : static_cast<const Sla *>(o)->tests.element)
        if (ZEXobject_in_use(&t) && t.key_id != 0xFFFFFFFFu) {
            zex::err::write(err, "check ip sla test %d: unset control-phase authentication key-id first", t.number);
            return -1;
        }
    return 0;
}

// Checks the candidate configuration and stops at the first failure, so the error record keeps the
// reason of the check that failed. The switch is looked at only when it is on, then the tests,
// then the responders.
int ZEXconfig_check_sla(ZEXconfigs *cfgs, ZEXconfig_sla_t *sla, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {sla, "o"}, {err, "err"}})) return -1;
    if (sla->enable && ZEXconfig_check_sla_enable(&cfgs->candidate, sla, &sla->enable, 1, err) != 0) return -1;
    if (ZEXconfig_check_sla_tests(cfgs, &sla->tests, err) != 0) return -1;
    return ZEXconfig_check_sla_responders(cfgs, &sla->responders, err);
}

void ZEXconfig_init_sla_responders(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_responders, ZEXconfig_sla_responders_reflection_init, __func__,
                          __LINE__))
        return;
    // The slots are stored inside the list, so all of them are initialised up front, each with the
    // list as parent.
    for (Responder &r : static_cast<Responders *>(o)->element) ZEXconfig_init_sla_responder(&r, o);
}

void ZEXconfig_init_sla_responder(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sla_responder, ZEXconfig_sla_responder_reflection_init, __func__, __LINE__, false))
        return;
    auto *r = static_cast<Responder *>(o);
    r->timeout = kResponderTimeout;
    r->auth_algorithm = ZEXconfig_sla_auth_none;
    ZEXconfig_init_password(&r->password);
    memset(r->key_chain, 0, sizeof r->key_chain);
}

// The name plays no part in choosing a slot; whether a responder for it already exists is a
// question for the search function.
int ZEXconfig_sla_responders_alloc(void *list, const char *, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<const Responders *>(list));
}

// Gives the slot index, negative when there is none. Names are compared with lh_netns_eq, as in
// the VRF lookup over the tests, so both use the same notion of equal VRFs.
int ZEXconfig_sla_responders_search(void *list, const char *name, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Responders *>(list),
                         [&](const Responder &r) { return lh_netns_eq(r.vrf, name) != 0; });
}

int ZEXconfig_sla_responders_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The default VRF is accepted without a lookup; another name must be found among the root's
    // VRFs. This comes before a slot is taken, so a refused name uses none up.
    if (!lh_netns_is_default(name) && ZEXconfig_vrfs_search(&root_of(root)->vrfs, name, root, nullptr) < 0) {
        zex::err::write(err, "check responder: VRF '%s' not exist", name);
        return -1;
    }
    return zex::og::take_inline<Responders>(list, name, root, err, "Maximum number of responders: %d, delete some first",
                                            __func__, __LINE__);
}

const char *ZEXconfig_sla_responder_name_get(const void *o) {
    if (!o) return nullptr;
    const auto *r = static_cast<const Responder *>(o);
    // An empty name is reported as null. Otherwise the pointer leads into the responder itself, so
    // it lives no longer than the node and changes with it.
    return r->vrf[0] ? r->vrf : nullptr;
}

int ZEXconfig_sla_responder_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name succeeds but leaves the stored VRF as it was.
    if (name[0]) zex::og::copy_cut(static_cast<Responder *>(o)->vrf, name);
    return 0;
}

int ZEXconfig_sla_responder_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__sla_responder, nullptr, ZEXconfig_init_sla_responder, __func__,
                               __LINE__);
}
// Hands over the single responder's reset function, so clearing the list and removing one entry
// share the same path.
int ZEXconfig_sla_responders_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_all<Responders>(o, root, err, ZEXconfig_type__sla_responders, ZEXconfig_sla_responder_default, 2,
                                           false, __func__, __LINE__);
}

int ZEXconfig_check_sla_responders(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    // Unused slots are skipped, and the first responder that fails ends the walk with its message
    // in the error record.
    for (Responder &r : static_cast<Responders *>(list)->element)
        if (ZEXobject_in_use(&r) && ZEXconfig_check_sla_responder(cfgs, &r, err) != 0) return -1;
    return 0;
}

// Brings the attribute checks together on the finished node. A responder passes either with no
// algorithm and no key, or with an algorithm and exactly one of key string and key chain.
int ZEXconfig_check_sla_responder(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *r = static_cast<Responder *>(o);
    const bool key_string = ZEXconfig_password_is_valid(&r->password) != 0;
    // If both keys are present, this check is the one that refuses, because it runs first and
    // finds the key chain set.
    if (key_string && ZEXconfig_check_sla_responder_password(root, r, &r->password, sizeof r->password, err) != 0) return -1;
    // The stored name is checked again because the key chain may have been removed or emptied in
    // the candidate since the name was set.
    if (r->key_chain[0] && ZEXconfig_check_sla_responder_key_chain(root, r, r->key_chain, sizeof r->key_chain, err) != 0)
        return -1;
    // What remains after this line is an algorithm with neither kind of key.
    if (r->auth_algorithm == ZEXconfig_sla_auth_none || r->key_chain[0] || key_string) return 0;
    // The " vrf " prefix takes 5 characters and the terminator 1, which leaves 32 for the name;
    // snprintf cuts what is longer. For the default VRF the text stays empty, while a VRF named
    // blue gives "ip sla responder vrf blue".
    char vrf[38] = "";
    if (!lh_netns_is_default(r->vrf)) snprintf(vrf, sizeof vrf, " vrf %s", r->vrf);
    zex::err::write(err,
                    "check 'ip sla responder%s': you must set the 'authentication key-string' or 'authentication key-chain' "
                    "when the 'authentication algorithm' is set",
                    vrf);
    return -1;
}

int ZEXconfig_check_sla_responder_key_chain(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args(__func__, __LINE__, root, o, value, size, err);
    // Passes on both other results: 0 lets a reset through without conditions, -1 reports bad
    // arguments.
    if (rc != 1) return rc;
    const auto *r = static_cast<const Responder *>(o);
    if (ZEXconfig_password_is_valid(&r->password))
        return refuse(err, "check 'authentication key-chain': unset 'authentication key-string' first");
    if (key_chain_usable(root, static_cast<const char *>(value), err) != 0) return -1;
    if (r->auth_algorithm == ZEXconfig_sla_auth_none)
        return refuse(err, "check 'authentication key-string': set 'authentication algorithm' first");
    return 0;
}

// Mirrors the key chain check: a key string is refused while a key chain is set or while no
// algorithm is chosen. Removing the key string is free.
int ZEXconfig_check_sla_responder_password(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int rc = args(__func__, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    const auto *r = static_cast<const Responder *>(o);
    if (r->key_chain[0]) return refuse(err, "check 'authentication key-string': unset 'authentication key-chain' first");
    if (r->auth_algorithm == ZEXconfig_sla_auth_none)
        return refuse(err, "check 'authentication key-string': set 'authentication algorithm' first");
    return 0;
}

int ZEXconfig_check_sla_responder_auth_algorithm(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int rc = args(__func__, __LINE__, root, o, value, size, err);
    // The reverse of the two key checks: a value being set is accepted here, and the conditions
    // below apply to a reset. They keep the algorithm from vanishing while a key still relies on
    // it.
    if (rc != 0) return rc == 1 ? 0 : -1;
    const auto *r = static_cast<const Responder *>(o);
    if (r->key_chain[0])
        return refuse(err, "check 'control phase authentication algorithm': you should unset 'authentication key-chain' first");
    if (password_set(r->password))
        return refuse(err, "check 'control phase authentication algorithm': you should unset 'authentication key-string' first");
    return 0;
}

// Reports the first test in use that is bound to the VRF and returns 1; on 0 the user record is
// untouched. Tests with an empty vrf_instance are passed over before the comparison, so they don't
// count as users of whatever VRF is asked for.
int ZEXconfig_vrf_users_sla_tests(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const Test &t : root_of(root)->sla.tests.element) {
        if (!ZEXobject_in_use(&t) || !t.vrf_instance[0] || !lh_netns_eq(t.vrf_instance, vrf)) continue;
        zex::og::copy_cut(user->vrf, t.vrf_instance);
        user->number = t.number;
        return 1;
    }
    return 0;
}

int ZEXconfig_vrf_users_sla_responders(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // The casts are needed because the search function takes non-const pointers; it reads the list
    // as const and ignores the root.
    const int i = ZEXconfig_sla_responders_search(const_cast<Responders *>(&root_of(root)->sla.responders), vrf,
                                                  const_cast<void *>(root));
    if (i < 0) return 0;
    // Only the VRF is filled in and number keeps its old contents, since a responder is identified
    // by its VRF alone.
    zex::og::copy_cut(user->vrf, root_of(root)->sla.responders.element[i].vrf);
    return 1;
}

}  // extern "C"
