// IPsec policies: the inline list of 500 policies, each with the lifetimes of
// its security associations and up to eight proposal names; the policy check
// that an enabled IKE-keyed VPN runs with its rekey margins, and the removal
// guard of the VPNs that name a policy.
#include "ipsec_internal.hpp"

namespace {

using Policies = ZEXconfig_ipsec_policies_t;
using Policy = ZEXconfig_ipsec_policy_t;

// No row here carries a check of its own, so a lifetime is taken as given and is weighed against
// the margins of a VPN later, in ZEXconfig_check_ipsec_policy.
constexpr zex::AttrDecl kPolicyAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Policy, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Policy, lifetime_kilobytes), "lifetime_kilobytes"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Policy, lifetime_packets), "lifetime_packets"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Policy, lifetime_seconds), "lifetime_seconds"),
};
constexpr zex::ChildDecl kPolicyChildren[] = {
    zex::child(ZEX_FIELD(Policy, proposals), "proposals", ZEXconfig_ipsec_proposal_descs_reflection_init),
};
constexpr zex::NodeDecl kPolicyDecl = zex::map("ipsec_policy_ref_init", kPolicyAttrs, kPolicyChildren);
// The policies lie inside the list record itself, so there is no clear callback to free a slot, as
// the pointer lists of keyrings have one.
constexpr zex::NodeDecl kPoliciesDecl = zex::list(
    "ipsec_policies_ref_init", ZEXobject_kind_list, ZEXCONFIG_IPSEC_POLICIES_CNT,
    zex::ElementDecl{sizeof(Policy), ZEXconfig_ipsec_policy_reflection_init, ZEXconfig_ipsec_policy_name_get,
                     ZEXconfig_ipsec_policy_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_ipsec_policies_search), .create = ZEXconfig_ipsec_policies_create,
                   .alloc = ZEXconfig_ipsec_policies_alloc});

// One lifetime against its margin: the rekey time the policy leaves is
// negative when the lifetime is below the expanded margin, computed in 64
// bits so that large unsigned values cannot wrap into a pass.
struct Rekey {
    // Pointers to members let one loop serve every row. A row must pair a lifetime and a margin of
    // the same unit, and its text must name that unit.
    uint32_t Policy::*lifetime;
    uint32_t ZEXconfig_ipsec_vpn_ike_t::*margin;
    const char *line;
};
// The order of the rows is the order in which their texts reach the error description.
constexpr Rekey kRekeys[] = {
    {&Policy::lifetime_seconds, &ZEXconfig_ipsec_vpn_ike_t::margintime,
     "\n\tlifetime seconds. With the current values of 'lifetime seconds', 'rekey randomization' and 'rekey margin "
     "seconds', rekey time is less than zero\n\trekey time = lifetime seconds - (rekey margin seconds + (rekey margin "
     "seconds * rekey randomization) / 100)"},
    {&Policy::lifetime_packets, &ZEXconfig_ipsec_vpn_ike_t::marginpackets,
     "\n\tlifetime packets. With the current values of 'lifetime packets', 'rekey randomization' and 'rekey margin "
     "packets', rekey time is less than zero\n\trekey time = lifetime packets - (rekey margin packets + (rekey margin "
     "packets * rekey randomization) / 100)"},
    {&Policy::lifetime_kilobytes, &ZEXconfig_ipsec_vpn_ike_t::marginkilobytes,
     "\n\tlifetime kilobytes. With the current values of 'lifetime kilobytes', 'rekey randomization' and 'rekey margin "
     "kilobytes', rekey time is less than zero\n\trekey time = lifetime kilobytes - (rekey margin kilobytes + (rekey "
     "margin kilobytes * rekey randomization) / 100)"},
};

// The proposals of the policy check; -1 stops it, 1 when none is in use.
int check_proposals(void *root, const Policy &p, ZEXobject_error_description *err, const char *fn) {
    // Counts the elements in use, so that a policy without proposals can be told from one whose
    // proposals all passed.
    int seen = 0;
    for (const auto &d : p.proposals.element) {
        // A free slot is skipped and does not end the walk, so the proposals may have gaps between
        // them.
        if (!ZEXobject_in_use(&d)) continue;
        ++seen;
        if (!d.name[0]) return zex::core::log_err(fn, "proposal is active but name is empty");
        // The name must end inside its field before it goes to '%s' and to the search, which take
        // it as a C string. The log line for the other case is bounded by the field size instead.
        if (memchr(d.name, 0, sizeof d.name) == nullptr) {
            ZEX_LOG_ERR("<%s> proposal name '%.*s' is not null-terminated", fn, static_cast<int>(sizeof d.name), d.name);
            return -1;
        }
        ZEX_LOG_DBG("<%s> IPSec proposal '%s' check", fn, d.name);
        // A policy refers to its proposals by name, while the proposal check wants a slot number,
        // so the name is looked up first. A name that matches no proposal stops the check with a
        // debug line and adds nothing to err.
        const int idx = ZEXconfig_ipsec_proposals_search(&static_cast<ZEXconfig_root_t *>(root)->security.ipsec.proposals,
                                                         d.name, root);
        if (idx < 0) return zex::ipsec::failed_at(fn, __LINE__, "ZEXconfig_check_ipsec_policy");
        // The proposal check writes into a description of its own, which is appended to err when
        // that check fails. The lines already gathered in err are kept, and text left by a check
        // that passed is dropped.
        ZEXobject_error_description own{};
        ZEXobject_error_description_clear(&own);
        if (ZEXconfig_check_ipsec_proposal(root, static_cast<uint32_t>(idx), &own) != 0) {
            zex::err::append(err, "\n%s", own.text);
            ZEX_LOG_DBG("<%s> ZEXconfig_ipsec_proposal_is_have_errors failed", fn);
            return -1;
        }
        ZEX_LOG_DBG("<%s> IPSec proposal '%s' don't have errors", fn, d.name);
    }
    // The 1 lets the caller add its own line about the missing proposal, where a -1 has already
    // been reported or logged here.
    return seen ? 0 : 1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ipsec_policies, kPoliciesDecl)
ZEX_REFLECTION_INIT(ipsec_policy, kPolicyDecl)

void ZEXconfig_init_ipsec_policies(void *o, void *parent) {
    zex::ipsec::init_inline_list<Policies>(o, parent, ZEXconfig_type__ipsec_policies,
                                           ZEXconfig_ipsec_policies_reflection_init, ZEXconfig_init_ipsec_policy, __func__);
}
int ZEXconfig_ipsec_policies_search(const void *list, const char *name, void *root) {
    return zex::og::search_name<Policies>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ipsec_policies_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Policies *>(list)) : -1;
}
int ZEXconfig_ipsec_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Policies>(list, name, root, err, "Maximum number of IPsec policies: %d, delete some first",
                                          __func__, __LINE__);
}
int ZEXconfig_ipsec_policies_default(void *list, void *root, ZEXobject_error_description *err) {
    // The reset of a single policy is handed in for the elements, and with it the guard that
    // refuses a policy still named by a VPN.
    return zex::og::remove_all<Policies>(list, root, err, ZEXconfig_type__ipsec_policies, ZEXconfig_ipsec_policy_default,
                                         0, false, __func__, __LINE__);
}

void ZEXconfig_init_ipsec_policy(void *o, void *parent) {
    auto *p = zex::og::init_named<Policy>(o, parent, ZEXconfig_type__ipsec_policy, ZEXconfig_ipsec_policy_reflection_init,
                                          __func__, __LINE__);
    if (!p) return;
    memset(p->name, 0, sizeof p->name);
    memset(p->description, 0, sizeof p->description);
    // A new policy lives for 3600 seconds and has zero for packets and kilobytes. A zero lifetime
    // passes the rekey test while its margin is zero, since 0 < 0 is false; a margin of 1 already
    // makes it fail.
    p->lifetime_seconds = 3600;
    p->lifetime_packets = 0;
    p->lifetime_kilobytes = 0;
    // The policy is handed on as the parent, so that the proposal list can be followed back to it.
    ZEXconfig_init_ipsec_proposal_descs(&p->proposals, p);
}
const char *ZEXconfig_ipsec_policy_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const Policy *>(o)->name) : nullptr;
}
int ZEXconfig_ipsec_policy_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<Policy *>(o)->name, name);
    return 0;
}

int ZEXconfig_check_ipsec_policy(void *root, uint32_t idx, const ZEXconfig_ipsec_vpn_ike_t *ike,
                                 ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {ike, "ike"}, {err, "err"}})) return -1;
    // The index is unsigned, so a failed search result of -1 passed on unchanged becomes a huge
    // number and is caught here, before the array is touched.
    if (idx >= ZEXCONFIG_IPSEC_POLICIES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_IPSEC_POLICIES_CNT - 1), -1;
    const Policy &p = static_cast<ZEXconfig_root_t *>(root)->security.ipsec.policies.element[idx];
    if (!ZEXobject_in_use(&p)) return -1;
    // The heading goes in before anything has been found, so err holds text even after a check
    // that passes. The return value alone tells the outcome.
    zex::err::append(err, "please, set these parameters for ipsec policy '%.32s':", p.name);
    bool negative = false;
    // All rows are tried even after one has failed, so that the user sees each lifetime to correct
    // in one go.
    for (const Rekey &r : kRekeys) {
        const uint64_t margin = zex::field_of(*ike, r.margin);
        // The product is formed before the division, which rounds down: margin 5 with rekeyfuzz 50
        // gives 5 + 250 / 100 = 7. A lifetime of 7 passes with a rekey time of zero, and 6 is
        // refused.
        if (zex::field_of(p, r.lifetime) < margin + margin * ike->rekeyfuzz / 100) {
            zex::err::append(err, "%s", r.line);
            negative = true;
        }
    }
    // The proposals are checked even when a lifetime was too short, so both kinds of finding can
    // end up in the same description.
    const int rc = check_proposals(root, p, err, __func__);
    if (rc < 0) return -1;
    if (rc > 0) return zex::err::append(err, "\n\t 'proposal'"), -1;
    return negative ? -1 : 0;
}

int ZEXconfig_ipsec_policy_check_allow_remove(void *root, const void *policy, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {policy, "policy"}, {err, "err"}})) return -1;
    const auto *p = static_cast<const Policy *>(policy);
    const auto &vpns = static_cast<ZEXconfig_root_t *>(root)->security.ipsec.vpns;
    // The VPNs are packed from slot 0, so the first slot not in use ends the search.
    for (int i = 0; i < ZEXCONFIG_IPSEC_VPNS_CNT; ++i) {
        const ZEXconfig_ipsec_vpn_t *v = vpns.element[i];
        if (!ZEXobject_in_use(v)) break;
        // The link is the policy's name, and any VPN in use that holds it blocks the removal.
        // Whether the VPN is enabled or how it is keyed is not asked.
        if (zex::og::same(v->ike.ipsec_policy, p->name))
            return zex::err::write(err, "this policy is being used by IPsec VPN '%.32s'", v->name), -1;
    }
    return 0;
}
int ZEXconfig_ipsec_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The flags are ignored: unlike the reset of a keyring, this one asks for no new sorting of
    // the parent list.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ipsec_policy, ZEXconfig_ipsec_policy_check_allow_remove, ZEXconfig_init_ipsec_policy,
                               __func__, __LINE__);
}

}  // extern "C"
