// IKE policies: the inline list of 500 policies with their credentials,
// secrets in the stored password form, and the list of proposal names whose
// owner index the list's private callback writes; the attribute checks that
// look at the gateways and keyrings, and the removal guard of the gateways.
#include <string>

#include "ipsec_internal.hpp"
#include "zexconfig_values.h"
#include "boundary.hpp"

namespace {

using Policies = ZEXconfig_ike_policies_t;
using Policy = ZEXconfig_ike_policy_t;

constexpr uint32_t kMethodPublicKey = 1, kMethodPsk = 2, kMethodEap = 3, kMethodXauthPsk = 5, kMethodKeyring = 6,
                   kMethodTrustpoint = 7;
constexpr uint32_t kModeRadius = 2, kModeClient = 3, kModeAggressive = 2, kIkeV2Only = 2;

// The three enumerations share the log line of an unknown text, which is
// taken as 0 (unset) with success.
constexpr zex::enums::Entry kMethods[] = {{1, "public-key"}, {2, "pre-shared-key"}, {3, "eap"},      {4, "xauth"},
                                          {5, "xauth-psk-key"}, {6, "keyring"},    {7, "trustpoint"}};
constexpr zex::enums::Entry kAuthModes[] = {{1, "local"}, {2, "radius"}, {3, "client"}};
constexpr zex::enums::Entry kModes[] = {{1, "main"}, {2, "aggressive"}};
constexpr ZEXconfig_enum_table_t kMethodsT = zex::enums::table(kMethods), kAuthModesT = zex::enums::table(kAuthModes),
                                 kModesT = zex::enums::table(kModes);
int parse_or_unset(const ZEXconfig_enum_table_t &t, const char *str, uint32_t *data, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    if (ZEXconfig_enum_parse(&t, str, data) == 0) return 0;
    ZEX_LOG_ERR("<%s> unknown authentication method: '%s'", fn, str);
    *data = 0;
    return 0;
}

constexpr zex::AttrDecl kPolicyAttrs[] = {
    zex::enumeration(ZEX_FIELD(Policy, authentication_method), "authentication-method",
                     ZEXconfig_ike_policy_authentication_method_stringize, ZEXconfig_ike_policy_authentication_method_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_ike_policy_authentication_method),
    zex::enumeration(ZEX_FIELD(Policy, authentication_mode), "authentication-mode",
                     ZEXconfig_ike_policy_authentication_mode_stringize, ZEXconfig_ike_policy_authentication_mode_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_ike_policy_authentication_mode),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_ca), "crypto-ca"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_crl), "crypto-crl"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_local_crt), "crypto-local-crt"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_local_key), "crypto-local-key"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_remote_crt), "crypto-remote-crt"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, crypto_trustpoint), "crypto-trustpoint"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Policy, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Policy, ikelifetime), "ikelifetime"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Policy, keyring), "keyring").with_check(ZEXconfig_check_ike_policy_keyring),
    zex::enumeration(ZEX_FIELD(Policy, mode), "mode", ZEXconfig_ike_policy_mode_stringize, ZEXconfig_ike_policy_mode_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Policy, p12_password), "p12-password"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Policy, pre_shared_key), "pre-shared-key"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Policy, reauthentication), "reauthentication"),
};
constexpr zex::ChildDecl kPolicyChildren[] = {
    zex::child(ZEX_FIELD(Policy, proposals), "proposals", ZEXconfig_ike_proposal_descs_reflection_init),
};
constexpr zex::NodeDecl kPolicyDecl = zex::map("ike_policy_ref_init", kPolicyAttrs, kPolicyChildren);
constexpr zex::NodeDecl kPoliciesDecl = zex::list(
    "ike_policies_ref_init", ZEXobject_kind_list, ZEXCONFIG_IKE_POLICIES_CNT,
    zex::ElementDecl{sizeof(Policy), ZEXconfig_ike_policy_reflection_init, ZEXconfig_ike_policy_name_get,
                     ZEXconfig_ike_policy_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_ike_policies_search), .create = ZEXconfig_ike_policies_create,
                   .alloc = ZEXconfig_ike_policies_alloc, .private_ = ZEXconfig_ike_policies_private});

// Visits the gateways in use from the first slot up to the first empty slot
// or gateway not in use, while fn answers true.
template <typename Fn>
void for_each_gateway(void *root, Fn fn) {
    const auto &gws = static_cast<ZEXconfig_root_t *>(root)->security.ike.gateways;
    for (uint32_t i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) {
        const ZEXconfig_ike_gateway_t *g = gws.gateways[i];
        if (!ZEXobject_in_use(g) || !fn(*g)) return;
    }
}

// The first gateway in use that names the policy, or null.
const ZEXconfig_ike_gateway_t *first_gateway_of(void *root, const Policy &p) {
    const ZEXconfig_ike_gateway_t *found = nullptr;
    for_each_gateway(root, [&](const ZEXconfig_ike_gateway_t &g) {
        if (strncmp(g.ike_policy, p.name, sizeof p.name) == 0) found = &g;
        return !found;
    });
    return found;
}

// The text of a crypto file check's code.
const char *file_verdict(int code) {
    constexpr const char *kTexts[] = {"", "is invalid", "doesn't exist", "could not determine key type"};
    return code > 0 && code < 4 ? kTexts[code] : "unknown error";
}

bool any_radius_server(const ZEXconfig_root_t *root) {
    for (const ZEXconfig_access_radius_server_t &s : root->access.radius_servers.element)
        if (ZEXobject_in_use(&s)) return true;
    return false;
}

// The proposals of the full check; -1 stops it, 1 when none is in use.
int check_proposals(void *root, const Policy &p, ZEXobject_error_description *err, const char *fn) {
    int seen = 0;
    for (const auto &d : p.proposals.element) {
        if (!ZEXobject_in_use(&d)) continue;
        ++seen;
        if (!d.name[0]) {
            ZEX_LOG_ERR("<%s> proposal is active but name is empty", fn);
            return zex::err::append(err, "\n\t a proposal without a name"), -1;
        }
        if (memchr(d.name, 0, sizeof d.name) == nullptr) {
            ZEX_LOG_ERR("<%s> proposal name '%.*s' is not null-terminated", fn, static_cast<int>(sizeof d.name), d.name);
            return -1;
        }
        ZEX_LOG_DBG("<%s> IKE proposal '%s' check", fn, d.name);
        auto &proposals = static_cast<ZEXconfig_root_t *>(root)->security.ike.proposals;
        const int idx = ZEXconfig_ike_proposals_search(&proposals, d.name, root);
        if (idx < 0) {
            // A policy names its proposals by key: the proposal may have gone.
            ZEX_LOG_DBG("<%s>:%d ZEXconfig_check_ike_policy failed", fn, __LINE__);
            return zex::err::append(err, "\n\t proposal '%s' does not exist", d.name), -1;
        }
        ZEXobject_error_description own{};
        ZEXobject_error_description_clear(&own);
        if (ZEXconfig_check_ike_proposal(root, static_cast<uint32_t>(idx), &own) != 0) {
            zex::err::append(err, "\n%s", own.text);
            ZEX_LOG_ERR("<%s> ZEXconfig_check_ike_proposal failed", fn);
            return -1;
        }
        ZEX_LOG_DBG("<%s> IKE proposal '%s' don't have errors", fn, d.name);
    }
    return seen ? 0 : 1;
}

// The common head of the policy's attribute checks: 1 to go on with the value.
int policy_value(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    return ZEXobject_in_use(o) ? 1 : -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ike_policies, kPoliciesDecl)
ZEX_REFLECTION_INIT(ike_policy, kPolicyDecl)

int ZEXconfig_ike_policy_authentication_method_parse(const char *str, uint32_t *data) {
    return parse_or_unset(kMethodsT, str, data, __func__);
}
int ZEXconfig_ike_policy_authentication_mode_parse(const char *str, uint32_t *data) {
    return parse_or_unset(kAuthModesT, str, data, __func__);
}
int ZEXconfig_ike_policy_mode_parse(const char *str, uint32_t *data) { return parse_or_unset(kModesT, str, data, __func__); }
const char *ZEXconfig_ike_policy_authentication_method_stringize(uint32_t v) { return ZEXconfig_enum_stringize(&kMethodsT, v); }
const char *ZEXconfig_ike_policy_authentication_mode_stringize(uint32_t v) { return ZEXconfig_enum_stringize(&kAuthModesT, v); }
const char *ZEXconfig_ike_policy_mode_stringize(uint32_t v) { return ZEXconfig_enum_stringize(&kModesT, v); }

void ZEXconfig_init_ike_policies(void *o, void *parent) {
    zex::ipsec::init_inline_list<Policies>(o, parent, ZEXconfig_type__ike_policies, ZEXconfig_ike_policies_reflection_init,
                                           ZEXconfig_init_ike_policy, __func__);
}
int ZEXconfig_ike_policies_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Policies *>(list)) : -1;
}
int ZEXconfig_ike_policies_search(const void *list, const char *name, void *root) {
    return zex::og::search_name<Policies>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ike_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Policies>(list, name, root, err, "Maximum number of IKE policies: %d, delete some first",
                                          __func__, __LINE__);
}
int ZEXconfig_ike_policies_private(void *list, const char *, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= ZEXCONFIG_IKE_POLICIES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_IKE_POLICIES_CNT - 1), -1;
    static_cast<Policies *>(list)->element[idx].proposals.policy_word = idx;
    return 0;
}
int ZEXconfig_ike_policies_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::og::remove_all<Policies>(list, root, err, ZEXconfig_type__ike_policies, ZEXconfig_ike_policy_default, 2,
                                         false, __func__, __LINE__);
}

void ZEXconfig_init_ike_policy(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_policy, ZEXconfig_ike_policy_reflection_init, __func__, __LINE__, false))
        return;
    auto *p = static_cast<Policy *>(o);
    // Everything after the header but the owner index of the proposal list.
    const uint32_t owner = p->proposals.policy_word;
    memset(p->name, 0, offsetof(Policy, proposals) - offsetof(Policy, name));
    memset(p->keyring, 0, sizeof p->keyring);
    p->authentication_method = 2;
    p->authentication_mode = 1;
    p->reauthentication = 1;
    p->ikelifetime = 10800;
    p->mode = 1;
    ZEXconfig_init_password(&p->p12_password);
    ZEXconfig_init_password(&p->pre_shared_key);
    ZEXconfig_init_ike_proposal_descs(&p->proposals, p);
    p->proposals.policy_word = owner;
}
const char *ZEXconfig_ike_policy_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const Policy *>(o)->name) : nullptr;
}
int ZEXconfig_ike_policy_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<Policy *>(o)->name, name);
    return 0;
}
int ZEXconfig_ike_policy_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *p = static_cast<const Policy *>(o);
    int rc = 0;
    for_each_gateway(root, [&](const ZEXconfig_ike_gateway_t &g) {
        if (!zex::og::same(g.ike_policy, p->name)) return true;
        zex::err::write(err, "this policy is being used by gateway '%.32s'", g.name);
        rc = -1;
        return false;
    });
    return rc;
}
int ZEXconfig_ike_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ike_policy, ZEXconfig_ike_policy_check_allow_remove,
                               ZEXconfig_init_ike_policy, __func__, __LINE__);
}

int ZEXconfig_check_ike_policy_authentication_method(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    const int g = policy_value(__func__, root, o, value, size, err);
    if (g <= 0) return g;
    if (zex::core::u32_of(value) != kMethodXauthPsk) return 0;
    const auto *p = static_cast<const Policy *>(o);
    int rc = 0;
    for_each_gateway(root, [&](const ZEXconfig_ike_gateway_t &gw) {
        if (gw.version != kIkeV2Only || !zex::og::same(gw.ike_policy, p->name)) return true;
        zex::err::replace(err,
                          "Can not set authentication method '%s'\n\tcause policy '%.32s' is being used by gateway "
                          "'%.32s'\n\twith IKE version v2-only",
                          ZEXconfig_ike_policy_authentication_method_stringize(kMethodXauthPsk), p->name, gw.name);
        rc = -1;
        return false;
    });
    return rc;
}
int ZEXconfig_check_ike_policy_authentication_mode(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int g = policy_value(__func__, root, o, value, size, err);
    if (g <= 0) return g;
    if (zex::core::u32_of(value) == kModeRadius && static_cast<const Policy *>(o)->authentication_method != kMethodXauthPsk)
        return zex::err::write_at_end(err, "RADIUS authentication mode can be used only with xauth-psk-key authentication method"),
               -1;
    return 0;
}
int ZEXconfig_check_ike_policy_keyring(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    const int g = policy_value(__func__, root, o, value, size, err);
    if (g <= 0) return g;
    char name[32];
    memcpy(name, value, size < sizeof name ? size : sizeof name);
    name[sizeof name - 1] = 0;
    if (size < sizeof name) name[size] = 0;
    if (ZEXobject_SORTED_LIST_search_element_idx(&static_cast<ZEXconfig_root_t *>(root)->security.ike.keyrings, name,
                                                 root) >= 0)
        return 0;
    return zex::err::write_at_end(err, "keyring '%s' does not exist", name), -1;
}

int ZEXconfig_ike_policy_is_in_enabled_vpn(void *root, const ZEXconfig_ike_policy_t *policy) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {policy, "policy"}})) return 0;
    const ZEXconfig_ike_gateway_t *g = first_gateway_of(root, *policy);
    if (!g) return 0;
    const auto &vpns = static_cast<ZEXconfig_root_t *>(root)->security.ipsec.vpns;
    const int i = ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&vpns, g->name);
    return i >= 0 && vpns.element[i]->enable ? 1 : 0;
}

int ZEXconfig_check_ike_policy_trustpoint(void *root, const ZEXconfig_ike_policy_t *p, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {p, "policy"}, {err, "err"}})) return -1;
    if (!p->crypto_trustpoint[0])
        return zex::err::append(err, "please, set 'crypto trustpoint' parameter for ike policy '%.32s'\n", p->name), -1;
    auto &tps = static_cast<ZEXconfig_root_t *>(root)->crypto_pki.trustpoints;
    char name[sizeof p->crypto_trustpoint + 1] = "";
    memcpy(name, p->crypto_trustpoint, sizeof p->crypto_trustpoint);
    const int idx = ZEXconfig_crypto_trustpoints_search(&tps, name, root);
    if (idx < 0) return zex::err::append(err, "check ike policy %.32s - trustpoint %s is not exist\n", p->name, name), -1;
    const ZEXconfig_crypto_trustpoint_t *tp = tps.element[idx];
    if (!tp->enable) return zex::err::append(err, "check ike policy %.32s - trustpoint %s is not enabled\n", p->name, name), -1;
    if (tp->usage != ZEXCONFIG_CRYPTO_USAGE_IPSEC) {
        const char *usage = ZEXconfig_crypto_trustpoint_usage_stringize(ZEXCONFIG_CRYPTO_USAGE_IPSEC);
        return zex::err::append(err, "check ike policy %.32s - trustpoint %s usage is not %s\n", p->name, name,
                                usage ? usage : ""),
               -1;
    }
    return 0;
}

int ZEXconfig_check_ike_policy_certificates(ZEXconfigs *cfgs, const ZEXconfig_ike_policy_t *p,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::og::given("ZEXconfig_check_ike_policy_certificates", __LINE__, {{cfgs, "data"}, {p, "policy"}, {err, "err"}})) return -1;
        bool failed = false;
        const auto missing = [&](const char *what) {
            zex::err::append(err, "please, set '%s' parameter for ike policy '%.32s'\n", what, p->name);
            failed = true;
        };
        if (p->authentication_mode != kModeClient) {
            if (!p->crypto_local_crt[0]) missing("crypto local-crt");
            if (!p->crypto_local_key[0]) missing("crypto local-crt-key");
        }
        if (!p->crypto_ca[0]) missing("crypto ca");
        // The file checks take terminated names.
        const auto text = [](const char (&field)[32]) { return std::string(field, strnlen(field, sizeof field)); };
        const auto verdict = [&](int code, const char *folder, const std::string &file) {
            if (code == 0) return true;
            zex::err::append(err, "check ike policy %.32s - %s%s %s\n", p->name, folder, file.c_str(), file_verdict(code));
            failed = true;
            return false;
        };
        if (p->crypto_ca[0]) verdict(ZEXconfig_crypto_cert_is_valid(text(p->crypto_ca).c_str(), nullptr, 0), "crypto:cert/",
                                     text(p->crypto_ca));
        // The certificate test writes the key type in the low byte of the word,
        // with the key's fingerprint that the key test then matches.
        uint32_t key_type = 0xFFFFFFFFu;
        if (p->crypto_local_crt[0])
            verdict(ZEXconfig_crypto_cert_is_valid(text(p->crypto_local_crt).c_str(), &key_type, 0), "crypto:cert/",
                    text(p->crypto_local_crt));
        if (p->crypto_local_key[0] && key_type != 0xFFFFFFFFu && (key_type & 0xFFu) >= 1)
            verdict(ZEXconfig_crypto_private_key_is_valid(text(p->crypto_local_key).c_str(), &key_type, &p->p12_password),
                    "crypto:private-key/", text(p->crypto_local_key));
        if (p->crypto_remote_crt[0])
            verdict(ZEXconfig_crypto_cert_is_valid(text(p->crypto_remote_crt).c_str(), nullptr, 0), "crypto:cert/",
                    text(p->crypto_remote_crt));
        if (p->crypto_crl[0] &&
            !verdict(ZEXconfig_crypto_crl_is_valid(text(p->crypto_crl).c_str()), "crypto:crl/", text(p->crypto_crl)))
            return -1;
        return failed ? -1 : 0;
    });
}

int ZEXconfig_check_ike_policies(ZEXconfigs *cfgs, ZEXconfig_ike_policies_t *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    for (const auto &p : list->element) {
        if (!ZEXobject_in_use(&p) || !ZEXconfig_ike_policy_is_in_enabled_vpn(&cfgs->candidate, &p)) continue;
        int rc = 0;
        if (p.authentication_method == kMethodPublicKey || p.authentication_method == kMethodEap)
            rc = ZEXconfig_check_ike_policy_certificates(cfgs, &p, err);
        else if (p.authentication_method == kMethodTrustpoint)
            rc = ZEXconfig_check_ike_policy_trustpoint(&cfgs->candidate, &p, err);
        if (rc != 0) return -1;
    }
    return 0;
}

int ZEXconfig_check_ike_policy(void *root, uint32_t idx, int32_t rekey_margin, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    if (idx >= ZEXCONFIG_IKE_POLICIES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "policy_idx", 0, idx, ZEXCONFIG_IKE_POLICIES_CNT - 1), -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    Policy &p = r->security.ike.policies.element[idx];
    if (!ZEXobject_in_use(&p)) return -1;
    bool flagged = false;
    const auto line = [&](const char *text) {
        zex::err::append(err, "%s", text);
        flagged = true;
    };
    zex::err::append(err, "please, set these parameters for ike policy '%.32s':", p.name);
    const uint32_t method = p.authentication_method;
    if ((method == kMethodPsk || method == kMethodKeyring) && p.mode == kModeAggressive) {
        zex::err::append(err, "\n\t can't set 'authentication method %s' and 'mode aggressive' together",
                         ZEXconfig_ike_policy_authentication_method_stringize(method));
        flagged = true;
    }
    if (method == 0) {
        const char *text = ZEXconfig_l2tp_server_ipsec_authentication_method_stringize(0);
        if (!text) {
            ZEX_LOG_DBG("<%s> ZEXconfig_check_ike_policy failed", __func__);
            return -1;
        }
        zex::err::append(err, "\n\t 'authentication method '%s' is unsupported", text);
        flagged = true;
    }
    if (method == kMethodPsk || method == kMethodXauthPsk) {
        if (ZEXconfig_password_is_valid(&p.pre_shared_key) != 1) line("\n\t 'pre-shared-key'");
    } else if (method == kMethodKeyring) {
        if (!p.keyring[0]) {
            line("\n\t 'keyring'");
        } else {
            char name[sizeof p.keyring + 1] = "";
            memcpy(name, p.keyring, sizeof p.keyring);
            const int k = ZEXobject_SORTED_LIST_search_element_idx(&r->security.ike.keyrings, name, root);
            if (k < 0) {
                // The keyring's attribute check refuses a missing name when it
                // is set, but the keyring may go after it.
                ZEXlog_is_eq(__func__, __LINE__, "keyring_idx", k, -1);
                return zex::err::append(err, "\n\t keyring '%s' does not exist", name), -1;
            }
            const ZEXconfig_ike_keyring_t *kr = r->security.ike.keyrings.element[k];
            if (!zex::given(__func__, __LINE__, {{kr, "keyring"}})) return -1;
            if (!ZEXobject_in_use(kr)) return -1;
            const ZEXconfig_ike_keyring_key_t *first = kr->keys.element[0];
            if (!ZEXobject_in_use(first)) {
                zex::err::append(err, "\n\t at least one of networks in keyring '%s'", name);
                flagged = true;
            }
        }
    } else if (p.authentication_mode == kModeRadius) {
        uint32_t mode = p.authentication_mode;
        ZEXobject_error_description own{};
        ZEXobject_error_description_clear(&own);
        if (ZEXconfig_check_ike_policy_authentication_mode(root, &p, &mode, sizeof mode, &own) != 0)
            line("\n\t RADIUS authentication mode can be used only with xauth-psk-key authentication method");
        if (!any_radius_server(r)) line("\n\t no RADIUS servers configured for RADIUS authentication mode");
    } else if (method != kMethodPublicKey && method != kMethodEap && method != kMethodTrustpoint) {
        ZEX_LOG_DBG("<%s> ZEXconfig_check_ike_policy failed: unsupported authentication method", __func__);
        line("\n\t unsupported authentication method");
    }
    if (static_cast<int32_t>(p.ikelifetime - static_cast<uint32_t>(rekey_margin)) < 0)
        line("\n\tlifetime seconds. With the current values of 'lifetime seconds', 'rekey randomization' and 'rekey "
             "margin seconds', reauth time is less than zero\n\treauth time = lifetime - (rekey margin seconds + "
             "(rekey margin seconds * rekey randomization) / 100)");
    if (!p.reauthentication)
        for_each_gateway(root, [&](const ZEXconfig_ike_gateway_t &g) {
            if (strncmp(g.ike_policy, p.name, sizeof p.name) == 0 && g.version == zex::ipsec::kIkeV1Only)
                line("\n\t 'reauthentication disable' can be used with IKE version v2-only");
            return true;
        });
    const int proposals = check_proposals(root, p, err, __func__);
    if (proposals < 0) return -1;
    if (proposals > 0) return zex::err::append(err, "\n\t 'proposal'"), -1;
    return flagged ? -1 : 0;
}

}  // extern "C"
