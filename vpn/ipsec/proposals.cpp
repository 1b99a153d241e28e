// The IKE and IPsec proposals: the two inline lists of 500 proposals, the
// lists of 8 proposal names that policies and L2TP tunnels and servers carry,
// the completeness checks, the removal guards, and the rule that IKE version 1
// cannot use the counter-mode AES ciphers. Both kinds share one body; what
// differs is in their Kind row.
#include <cstdio>

#include "ipsec_internal.hpp"
#include "zexconfig/vpn_remote_access.h"

using namespace zex::ipsec;

namespace {

// The codes both proposal kinds rely on.
constexpr uint32_t kAuthUnset = 9, kAuthMax = 8, kEncUnset = 36, kEncMax = 35;
// Zero lies below the minimum, so an IKE proposal with an unset group fails
// ZEXconfig_check_ike_proposal. The IPsec proposal's pfs is not held to this range and may stay 0.
constexpr uint32_t kDhMin = 1, kDhMax = 21;
// Compared with the type code in the header of a name list's parent. If the tunnel's type code
// changes, this number has to follow, or the lists of tunnels would be checked like those of
// policies and servers.
constexpr uint32_t kL2tpTunnelType = 95;

// Never instantiated: the templates below take it as K and read its types and static members at
// compile time. A member added here for use in a shared body is needed in IpsecKind too.
struct IkeKind {
    using List = ZEXconfig_ike_proposals_t;
    using Proposal = ZEXconfig_ike_proposal_t;
    using Descs = ZEXconfig_ike_proposal_descs_t;
    // Besides being the type code of the name list, this is what allow_remove tests to decide
    // which of an L2TP server's two lists to copy.
    static constexpr uint32_t descs_type = ZEXconfig_type__ike_proposal_descs;
    // Used by the create of the proposal list. The create of the IKE name list has a text of its
    // own, so a change here does not reach it.
    static constexpr const char *full = "Maximum number of IKE proposals: %d, delete some first";
    static List &list(ZEXconfig_root_t *r) { return r->security.ike.proposals; }
    // Copies the bytes of the tunnel's member into a list the caller owns and returns that same
    // list. The result is good for as long as the caller's copy lives, and later changes to the
    // tunnel do not show in it. The tunnel's member must have the layout of Descs and at least its
    // size, as the copy is raw.
    static const Descs *descs_of_tunnel(const ZEXconfig_tunnels_l2tp_t &t, Descs &copy) {
        memcpy(&copy, t.ike_proposals, sizeof copy);
        return &copy;
    }
};
// The counterpart of IkeKind, with the same member names so that the shared bodies compile for
// both. The pair_of overload is not part of the row: it is picked by the Proposal type.
struct IpsecKind {
    using List = ZEXconfig_ipsec_proposals_t;
    using Proposal = ZEXconfig_ipsec_proposal_t;
    using Descs = ZEXconfig_ipsec_proposal_descs_t;
    static constexpr uint32_t descs_type = ZEXconfig_type__ipsec_proposal_descs;
    // ZEXconfig_ipsec_proposal_descs_create writes the same words as a literal of its own, so a
    // change of wording has to be made in both places.
    static constexpr const char *full = "Maximum number of IPsec proposals: %d, delete some first";
    static List &list(ZEXconfig_root_t *r) { return r->security.ipsec.proposals; }
    static const Descs *descs_of_tunnel(const ZEXconfig_tunnels_l2tp_t &t, Descs &copy) {
        memcpy(&copy, t.ipsec_proposals, sizeof copy);
        return &copy;
    }
};

// Turns the index that find gives into a pointer to the slot inside the configuration, not to a
// copy. A reset or rename of that slot is therefore visible through the pointer. Null means that
// no proposal has the name.
template <typename K>
const typename K::Proposal *proposal_named(ZEXconfig_root_t *r, const char *name) {
    const int i = zex::og::find(&K::list(r), [&](const auto &p) { return zex::og::same(p.name, name); });
    return i < 0 ? nullptr : &K::list(r).element[i];
}

// The first in-use slot of a name list that names the proposal.
template <typename D>
bool names(const D &descs, const char *name) {
    // Free slots are skipped rather than taken as the end, so a list with gaps, say names in slots
    // 0 and 4, is still searched to its last slot.
    for (const auto &d : descs.element)
        if (ZEXobject_in_use(&d) && zex::og::same(d.name, name)) return true;
    // An empty list names nothing, so it never blocks a removal.
    return false;
}

// The removal guard both kinds share: the policies of the kind, then the
// L2TP servers, then the L2TP tunnels.
template <typename K, typename Policies>
int allow_remove(void *root, const void *o, ZEXobject_error_description *err, const Policies &policies, const char *fn) {
    // The name of o is read just below without another test, so this check has to come first.
    if (!zex::og::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const char *name = static_cast<const typename K::Proposal *>(o)->name;
    // The first policy in slot order that names the proposal ends the search, so the message tells
    // of one holder even when several exist. After that one is cleared, the next attempt reports
    // the next holder. The comma expression writes the reason and then returns -1.
    for (const auto &p : policies.element)
        if (ZEXobject_in_use(&p) && names(p.proposals, name))
            return zex::err::write(err, "this proposal is included in policy '%.32s'", p.name), -1;
    // Servers are known by name and tunnels by number, so the two loops build their wording here
    // and share one message format.
    char label[256];
    const auto *ra = ZEXconfig_remote_access_of(r->security.remote_access);
    for (const ZEXconfig_l2tp_server_t &s : ra->l2tp_servers.element) {
        if (!ZEXobject_in_use(&s)) continue;
        typename K::Descs copy;
        // Both arms are cast to const void * because the two members have different types and a
        // conditional expression needs a common one. With IkeKind the test holds and
        // s.ike_proposals is copied; with IpsecKind it fails and s.ipsec_proposals is copied.
        memcpy(&copy, K::descs_type == ZEXconfig_type__ike_proposal_descs ? static_cast<const void *>(&s.ike_proposals)
                                                                          : static_cast<const void *>(&s.ipsec_proposals),
               sizeof copy);
        if (!names(copy, name)) continue;
        snprintf(label, sizeof label, "L2TP server '%s'", s.name);
        return zex::err::write(err, "this proposal is included in %s", label), -1;
    }
    // The tunnels come last, so a proposal that both a server and a tunnel name is reported with
    // the server.
    for (const auto &t : r->tunnels.l2tps.element) {
        if (!ZEXobject_in_use(&t)) continue;
        typename K::Descs copy;
        if (!names(*K::descs_of_tunnel(t, copy), name)) continue;
        // The stored index counts from 0 and the message from 1: the tunnel with idx 0 is reported
        // as "L2TP tunnel 1".
        snprintf(label, sizeof label, "L2TP tunnel %d", static_cast<int>(t.idx + 1));
        return zex::err::write(err, "this proposal is included in %s", label), -1;
    }
    // Nobody names the proposal, so the caller may reset its slot.
    return 0;
}

// What two proposals of one name list make together: the same algorithms
// (IKE: authentication, encryption, DH group; IPsec: authentication,
// encryption, PFS group), or, for IPsec, protocols that do not mix.
enum class Pair { fine, same, protocols };
// Names and descriptions are left out of the comparison: two proposals called differently but with
// equal algorithms and group are still the same pair. Overload resolution on the proposal type
// selects between this body and the IPsec one.
Pair pair_of(const ZEXconfig_ike_proposal_t &a, const ZEXconfig_ike_proposal_t &b) {
    return a.authentication_algorithm == b.authentication_algorithm &&
                   a.encryption_algorithm == b.encryption_algorithm && a.dh_group == b.dh_group
               ? Pair::same
               : Pair::fine;
}
Pair pair_of(const ZEXconfig_ipsec_proposal_t &a, const ZEXconfig_ipsec_proposal_t &b) {
    // The protocol is compared before the algorithms, so two proposals of different protocols give
    // Pair::protocols even when all their other values are equal. The comparison below can then
    // take the protocols as equal.
    if (a.protocol != b.protocol) return Pair::protocols;
    return a.authentication_algorithm == b.authentication_algorithm &&
                   a.encryption_algorithm == b.encryption_algorithm && a.pfs == b.pfs
               ? Pair::same
               : Pair::fine;
}
// Shared by check_duplicates and admits, which put the two proposal names in front of it.
constexpr const char *kDifferentProtocols = "have different 'protocol' parameters which don't work together";

// The duplicate check of a name list: every name a proposal, no two that
// make a bad pair (the lower slot named first).
template <typename K>
int check_duplicates(void *root, const void *list, ZEXobject_error_description *err, const char *prefix,
                     const char *kind, const char *fn) {
    // The prefix is required as well, since it is printed with %s in front of the messages below.
    // A caller with nothing to add has to pass an empty text, not null.
    if (!zex::og::given(fn, __LINE__, {{root, "root"}, {list, "o"}, {err, "err"}, {prefix, "prefix"}})) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    typename K::Descs descs;
    // The check works on a local copy of the list. The pointers kept in listed point into that
    // copy, which is why they must not outlive this call.
    memcpy(&descs, list, sizeof descs);
    // found and listed run in parallel and are filled without gaps. They have one entry per slot
    // of the name list, so n cannot run past their end.
    const typename K::Proposal *found[ZEXCONFIG_PROPOSAL_DESCS_CNT] = {};
    const char *listed[ZEXCONFIG_PROPOSAL_DESCS_CNT] = {};
    size_t n = 0;
    for (const auto &d : descs.element) {
        if (!ZEXobject_in_use(&d)) continue;
        const auto *p = proposal_named<K>(r, d.name);
        // An unknown name ends the check at once. This is what lets the pair loop below
        // dereference found[i] and found[j] without a test.
        if (!p) return zex::err::write(err, "%sinvalid %s proposal '%.32s' is set", prefix, kind, d.name), -1;
        listed[n] = d.name;
        found[n++] = p;
    }
    // Compares each unordered pair once. With names in slots 0, 3 and 5, n is 3 and the pairs are
    // (0,1), (0,2) and (1,2). A name listed twice finds the same proposal both times, so it is
    // reported as having the same parameters. With no name or one name no pair exists and the
    // check passes.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) switch (pair_of(*found[i], *found[j])) {
                // This break leaves the switch, not the loops, so the next pair is tried.
                case Pair::fine: break;
                case Pair::protocols:
                    return zex::err::write(err, "%s%s proposals '%.32s' and '%.32s' %s", prefix, kind, listed[i], listed[j],
                                           kDifferentProtocols),
                           -1;
                // The lists already hold these names, so the message advises a deletion; the
                // similar message in admits, where the new name is not yet stored, does not.
                case Pair::same:
                    return zex::err::write(err,
                                           "%s%s proposals '%.32s' and '%.32s' have the same parameters. Consider "
                                           "deleting one of them",
                                           prefix, kind, listed[i], listed[j]),
                           -1;
            }
    return 0;
}

// Adding a name to a list that a policy or an L2TP server holds: the name
// must be a proposal, every listed name too, and the new one must pair well
// with each. -1 with the reason written; 0 to go on.
template <typename K>
int admits(const typename K::Descs &l, const typename K::Proposal &p, const char *name, ZEXconfig_root_t *r,
           ZEXobject_error_description *err, const char *kind) {
    // Compares the new proposal with the listed ones, but not the listed ones with each other: a
    // bad pair already in the list is left to check_duplicates. An empty list admits any proposal.
    for (const auto &d : l.element) {
        if (!ZEXobject_in_use(&d)) continue;
        const auto *q = proposal_named<K>(r, d.name);
        // A listed name without a proposal blocks the addition even when the new proposal itself
        // is good, because there is nothing to compare it with. The message gives the stale name,
        // not the new one.
        if (!q) return zex::err::write(err, "%s proposal name '%.32s' is invalid", kind, d.name), -1;
        switch (pair_of(p, *q)) {
            case Pair::fine: break;
            case Pair::protocols:
                return zex::err::write(err, "%s proposals '%s' and '%.32s' %s", kind, name, d.name, kDifferentProtocols), -1;
            // Adding a name that the list already holds ends here too: both names lead to the same
            // proposal, whose values equal themselves.
            case Pair::same:
                return zex::err::write(err, "%s proposals '%s' and '%.32s' have the same parameters", kind, name, d.name), -1;
        }
    }
    return 0;
}

// The last step of both creates: the first free slot marked in use.
template <typename D>
int take_slot(D *l, ZEXobject_error_description *err, const char *full) {
    // The text in full must contain one %d, which receives the capacity of the name list.
    const int idx = zex::og::first_free(l);
    if (idx < 0) return zex::err::write(err, full, ZEXCONFIG_PROPOSAL_DESCS_CNT), -1;
    // The slot is marked but its name is not written here; the name setter of the list element
    // does that. The returned index tells the caller which slot it got.
    ZEXobject_set_in_use(&l->element[idx].hdr, 1);
    return idx;
}

// The algorithm lines of a completeness check, after its heading: a missing
// authentication algorithm is noted and the check goes on; a missing
// encryption algorithm ends it. 1 when the record says what is missing, -1
// for a code out of range (logged only), 0 when both are set.
int algorithm_lines(uint32_t auth, bool with_enc, uint32_t enc, ZEXobject_error_description *err, const char *auth_expr,
                    const char *enc_expr, const char *fn) {
    // Remembers the missing authentication algorithm so that the encryption algorithm can still be
    // examined and one message can list both. With auth 9 and enc 36 both lines are appended and
    // the result is 1; with auth 3 and enc 1 nothing is appended and the result is 0.
    bool missing = false;
    // The unset code 9 is greater than the maximum 8, so it has to be tested before the range, or
    // a missing algorithm would be logged as a bad code.
    if (auth == kAuthUnset) {
        zex::err::append(err, "\n\t 'authentication algorithm'");
        missing = true;
    } else if (auth > kAuthMax) {
        return ZEXlog_out_of_range(fn, __LINE__, auth_expr, 0, auth, kAuthMax), -1;
    }
    // Without with_enc the value of enc is not looked at, so the caller may pass any number for
    // it.
    if (with_enc) {
        // The order matters as it does above: 36 is unset but also exceeds the maximum 35.
        if (enc == kEncUnset) return zex::err::append(err, "\n\t 'encryption algorithm'"), 1;
        // This result wins over a missing authentication algorithm: auth 9 with enc 40 returns -1,
        // though the line about authentication has already been appended.
        if (enc > kEncMax) return ZEXlog_out_of_range(fn, __LINE__, enc_expr, 0, enc, kEncMax), -1;
    }
    return missing ? 1 : 0;
}

// The common entry of the completeness checks: turns an index into a proposal, or null for a null
// argument, an index past the list or a slot not in use. The last case is silent here, with
// nothing logged and nothing written to err.
template <typename K>
const typename K::Proposal *checked_slot(void *root, uint32_t idx, ZEXobject_error_description *err, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{root, "root"}, {err, "err"}})) return nullptr;
    // The index is unsigned, so a negative number passed in wraps to a large one and is refused
    // here as well. With 500 slots the last good index is 499.
    if (idx >= static_cast<uint32_t>(zex::og::capacity<typename K::List>()))
        return ZEXlog_out_of_range(fn, __LINE__, "proposal_idx", 0, idx, zex::og::capacity<typename K::List>() - 1), nullptr;
    const auto *p = &K::list(static_cast<ZEXconfig_root_t *>(root)).element[idx];
    return ZEXobject_in_use(p) ? p : nullptr;
}

// The policies of each kind as the guards and the version rule walk them.
const ZEXconfig_ike_policies_t &ike_policies(void *root) { return static_cast<ZEXconfig_root_t *>(root)->security.ike.policies; }
// Reads through root without a test, so a caller has to rule out null first, as
// ZEXconfig_ipsec_proposal_check_allow_remove does.
const ZEXconfig_ipsec_policies_t &ipsec_policies(void *root) {
    return static_cast<ZEXconfig_root_t *>(root)->security.ipsec.policies;
}

// The IKE version rule for an encryption code: the first v1-only gateway
// (up to the first empty slot or gateway not in use) that uses the policy
// refuses it.
int version_rule(const ZEXconfig_ike_policy_t &policy, const ZEXconfig_ike_proposal_t &proposal, uint32_t enc, void *root,
                 ZEXobject_error_description *err, const char *fn) {
    // A result of 1 means that version 1 lacks the cipher. For the other codes there is no rule to
    // apply, and the gateways are not visited.
    if (ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(&enc) != 1) return 0;
    // The text is needed for the message. A code without one is refused before any gateway is
    // looked at, with a debug line but no reason in err.
    const char *text = ZEXconfig_ipsec_encryption_algorithm_stringize(enc);
    if (!text) {
        ZEX_LOG_DBG("<%s> not support encrypt, stringize encrypt", fn);
        return -1;
    }
    const auto &gws = static_cast<ZEXconfig_root_t *>(root)->security.ike.gateways;
    for (uint32_t i = 0; i < ZEXCONFIG_IKE_GATEWAYS_CNT; ++i) {
        const ZEXconfig_ike_gateway_t *g = gws.gateways[i];
        if (!ZEXobject_in_use(g)) break;
        // Gateways refer to their policy by name, so both tests must hold: the gateway is v1-only
        // and names this policy. A gateway with another version, or with another policy, does not
        // stand in the way.
        if (g->version != kIkeV1Only || !zex::og::same(g->ike_policy, policy.name)) continue;
        zex::err::write(err,
                        "IKE policy '%.32s' cannot use IKE proposal '%.32s':\nIKE policy '%.32s' is used by gateway "
                        "'%.32s',\nwhich is configured to use IKE version v1-only,\nbut IKE version v1-only does not "
                        "support encryption '%s'\nwhich is used by IKE proposal '%.32s'.",
                        policy.name, proposal.name, policy.name, g->name, text, proposal.name);
        return -1;
    }
    return 0;
}

constexpr zex::enums::Entry kUniqueids[] = {{0, "no"}, {1, "never"}, {2, "replace"}, {3, "keep"}};
// The Enum below keeps the address of this table, so the table has to be an object that lasts as
// long as the program, not a temporary.
constexpr ZEXconfig_enum_table_t kUniqueidsT = zex::enums::table(kUniqueids);
// The -1 becomes 4294967295 in the unsigned type, a value that none of the four entries uses, so
// it cannot be mistaken for a mode.
constexpr zex::enums::Enum kUniqueidsE{&kUniqueidsT, "ZEXconfig_ike_uniqueids_parse",
                                       "%%%s-%s-%s: <%s> unknown uniqueids mode: '%s'",
                                       "%%%s-%s-%s: <%s> unknown uniqueids mode: '%d'", "", static_cast<uint32_t>(-1),
                                       zex::enums::Unknown::store_and_fail};

// The IKE proposal's DH group as a text sets it: one outside the table is
// refused. The shared parse takes such a text as unset (0), which suits the
// IPsec proposal's PFS, whose initial value unset is; here a save would leave
// the unset group out and the reload would read the initial group 1: another
// configuration, which may then equal another proposal of the same policy.
int ike_dh_group_set(const char *str, uint32_t *data) {
    // The shared parse returns 0 even for a text it does not know, so its return value catches
    // just the null pointers.
    if (ZEXconfig_ike_proposal_dh_group_parse(str, data) != 0) return -1;
    // This is the test that refuses an unknown text. By then *data has already been overwritten
    // with 0, so a caller that wants its old value has to keep it elsewhere.
    return *data == 0 ? -1 : 0;
}

// ---- descriptors --------------------------------------------------------------

constexpr zex::AttrDecl kIkeProposalAttrs[] = {
    zex::enumeration(ZEX_FIELD(ZEXconfig_ike_proposal_t, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_ike_proposal_authentication_algorithm_stringize,
                     ZEXconfig_ike_proposal_authentication_algorithm_parse)
        .dflt(kAuthUnset),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(ZEXconfig_ike_proposal_t, description), "description"),
    zex::enumeration(ZEX_FIELD(ZEXconfig_ike_proposal_t, dh_group), "dh-group", ZEXconfig_ike_proposal_dh_group_stringize,
                     ike_dh_group_set)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(ZEXconfig_ike_proposal_t, encryption_algorithm), "encryption-algorithm",
                     ZEXconfig_ike_proposal_encryption_algorithm_stringize,
                     ZEXconfig_ike_proposal_encryption_algorithm_parse)
        .dflt(kEncUnset)
        .with_check(ZEXconfig_check_ike_proposal_encryption_algorithm),
};
constexpr zex::NodeDecl kIkeProposalDecl = zex::leaf("ike_proposal_ref_init", kIkeProposalAttrs);
// The search is wrapped because ZEXconfig_ike_proposals_search takes three parameters and a const
// list, whereas the searches of the name lists take the error record as a fourth and are passed as
// they are.
constexpr zex::NodeDecl kIkeProposalsDecl = zex::list(
    "ike_proposals_ref_init", ZEXobject_kind_list, ZEXCONFIG_IKE_PROPOSALS_CNT,
    zex::ElementDecl{sizeof(ZEXconfig_ike_proposal_t), ZEXconfig_ike_proposal_reflection_init,
                     ZEXconfig_ike_proposal_name_get, ZEXconfig_ike_proposal_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_ike_proposals_search), .create = ZEXconfig_ike_proposals_create,
                   .alloc = ZEXconfig_ike_proposals_alloc});
// A listed name has no attributes: its text is the whole content, and it is reached through the
// name getter and setter given in the list declaration below.
constexpr zex::NodeDecl kIkeDescDecl = zex::leaf("ike_proposal_desc_ref_init", {});
// The offset of the slots is stated because the IKE name list carries policy_word besides its
// slots. The IPsec list is declared without such an offset.
constexpr zex::NodeDecl kIkeDescsDecl = zex::og::at_offset(
    zex::list("ike_proposal_descs_ref_init", ZEXobject_kind_list, ZEXCONFIG_PROPOSAL_DESCS_CNT,
              zex::ElementDecl{sizeof(ZEXconfig_proposal_desc_t), ZEXconfig_ike_proposal_desc_reflection_init,
                               ZEXconfig_ike_proposal_desc_name_get, ZEXconfig_ike_proposal_desc_name_set, nullptr},
              zex::Callbacks{.search = ZEXconfig_ike_proposal_descs_search, .create = ZEXconfig_ike_proposal_descs_create,
                             .alloc = ZEXconfig_ike_proposal_descs_alloc}),
    offsetof(ZEXconfig_ike_proposal_descs_t, element));

// Here pfs uses the shared group parse directly, so 0 is accepted as "no group". The encryption
// algorithm has no extra check, unlike in the IKE table, since the version rule concerns IKE
// proposals. The defaults given here are separate from the values that
// ZEXconfig_init_ipsec_proposal writes: authentication is 9 here and 3 there, protocol 0 here and
// 2 there.
constexpr zex::AttrDecl kIpsecProposalAttrs[] = {
    zex::enumeration(ZEX_FIELD(ZEXconfig_ipsec_proposal_t, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_ipsec_proposal_authentication_algorithm_stringize,
                     ZEXconfig_ipsec_proposal_authentication_algorithm_parse)
        .dflt(kAuthUnset),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(ZEXconfig_ipsec_proposal_t, description), "description"),
    zex::enumeration(ZEX_FIELD(ZEXconfig_ipsec_proposal_t, encryption_algorithm), "encryption-algorithm",
                     ZEXconfig_ipsec_proposal_encryption_algorithm_stringize,
                     ZEXconfig_ipsec_proposal_encryption_algorithm_parse)
        .dflt(kEncUnset),
    zex::enumeration(ZEX_FIELD(ZEXconfig_ipsec_proposal_t, pfs), "pfs", ZEXconfig_ike_proposal_dh_group_stringize,
                     ZEXconfig_ike_proposal_dh_group_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(ZEXconfig_ipsec_proposal_t, protocol), "protocol",
                     ZEXconfig_ipsec_proposal_protocol_stringize, ZEXconfig_ipsec_proposal_protocol_parse)
        .dflt(0),
};
constexpr zex::NodeDecl kIpsecProposalDecl = zex::leaf("ipsec_proposal_ref_init", kIpsecProposalAttrs);
constexpr zex::NodeDecl kIpsecProposalsDecl = zex::list(
    "ipsec_proposals_ref_init", ZEXobject_kind_list, ZEXCONFIG_IPSEC_PROPOSALS_CNT,
    zex::ElementDecl{sizeof(ZEXconfig_ipsec_proposal_t), ZEXconfig_ipsec_proposal_reflection_init,
                     ZEXconfig_ipsec_proposal_name_get, ZEXconfig_ipsec_proposal_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_ipsec_proposals_search),
                   .create = ZEXconfig_ipsec_proposals_create, .alloc = ZEXconfig_ipsec_proposals_alloc});
constexpr zex::NodeDecl kIpsecDescDecl = zex::leaf("ipsec_proposal_desc_ref_init", {});
constexpr zex::NodeDecl kIpsecDescsDecl = zex::list(
    "ipsec_proposal_descs_ref_init", ZEXobject_kind_list, ZEXCONFIG_PROPOSAL_DESCS_CNT,
    zex::ElementDecl{sizeof(ZEXconfig_proposal_desc_t), ZEXconfig_ipsec_proposal_desc_reflection_init,
                     ZEXconfig_ipsec_proposal_desc_name_get, ZEXconfig_ipsec_proposal_desc_name_set, nullptr},
    zex::Callbacks{.search = ZEXconfig_ipsec_proposal_descs_search, .create = ZEXconfig_ipsec_proposal_descs_create,
                   .alloc = ZEXconfig_ipsec_proposal_descs_alloc});

// A name list's init: the header and 8 free slots; the IKE list's owner
// index stays as it is.
template <typename D>
void init_descs(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init)(void *, void *),
                const char *fn) {
    // When the header cannot be set up the slots are left untouched. policy_word is not written on
    // either path, so whoever owns the list has to set it.
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    auto *d = static_cast<D *>(o);
    // Passes the list itself as the parent of its slots, which gives the chain from a listed name
    // up to the list.
    for (auto &e : d->element) init(&e, d);
}

// Whether a name list is held by an L2TP tunnel, which takes any name and
// leaves the test to the tunnel check.
bool held_by_l2tp_tunnel(const void *list) {
    // Reads the list as a header and follows its parent link, so the header must be the first
    // member and the list must have been initialised with its real owner. A null list is not
    // tested here; both creates check it beforehand.
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(list)->parent);
    // A list without a parent counts as not held by a tunnel, so it gets the full checks.
    return parent && parent->type == kL2tpTunnelType;
}

}  // namespace

extern "C" {

// These eight lines bind the descriptors above to the reflection functions that the init functions
// below hand to their object headers. A new object type needs its descriptor and its line here.
ZEX_REFLECTION_INIT(ike_proposals, kIkeProposalsDecl)
ZEX_REFLECTION_INIT(ike_proposal, kIkeProposalDecl)
ZEX_REFLECTION_INIT(ike_proposal_descs, kIkeDescsDecl)
ZEX_REFLECTION_INIT(ike_proposal_desc, kIkeDescDecl)
ZEX_REFLECTION_INIT(ipsec_proposals, kIpsecProposalsDecl)
ZEX_REFLECTION_INIT(ipsec_proposal, kIpsecProposalDecl)
ZEX_REFLECTION_INIT(ipsec_proposal_descs, kIpsecDescsDecl)
ZEX_REFLECTION_INIT(ipsec_proposal_desc, kIpsecDescDecl)

int ZEXconfig_ike_uniqueids_parse(const char *str, uint32_t *data) { return zex::enums::parse(kUniqueidsE, str, data); }
const char *ZEXconfig_ike_uniqueids_stringize(uint32_t v) { return zex::enums::stringize(kUniqueidsE, __func__, v); }

// ---- IKE proposals ---------------------------------------------------------------
void ZEXconfig_init_ike_proposals(void *o, void *parent) {
    init_inline_list<ZEXconfig_ike_proposals_t>(o, parent, ZEXconfig_type__ike_proposals,
                                                ZEXconfig_ike_proposals_reflection_init, ZEXconfig_init_ike_proposal,
                                                __func__);
}
int ZEXconfig_ike_proposals_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Finds a free slot without marking it, so two calls in a row give the same index until
    // something takes the slot. A null list gives -1, the same sign as a failure to find one.
    return list ? zex::og::first_free(static_cast<ZEXconfig_ike_proposals_t *>(list)) : -1;
}
int ZEXconfig_ike_proposals_search(const void *list, const char *name, void *root) {
    return zex::og::search_name<ZEXconfig_ike_proposals_t>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ike_proposals_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<ZEXconfig_ike_proposals_t>(list, name, root, err, IkeKind::full, __func__, __LINE__);
}
int ZEXconfig_ike_proposals_default(void *list, void *root, ZEXobject_error_description *err) {
    // The single-proposal default is handed over as the way to clear an element, and it brings the
    // removal guard with it. Clearing the list is thus subject to the same references from
    // policies, servers and tunnels as removing one proposal.
    return zex::og::remove_all<ZEXconfig_ike_proposals_t>(list, root, err, ZEXconfig_type__ike_proposals,
                                                          ZEXconfig_ike_proposal_default, 2, false, __func__, __LINE__);
}
// Serves two purposes: it prepares a fresh slot, and ZEXconfig_ike_proposal_default passes it to
// remove_one as the reset of a removed one. It must therefore overwrite all the values a former
// proposal could have left.
void ZEXconfig_init_ike_proposal(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_proposal, ZEXconfig_ike_proposal_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *p = static_cast<ZEXconfig_ike_proposal_t *>(o);
    // The whole buffer is cleared, not just the first byte, so nothing of a longer earlier name
    // remains behind a shorter new one.
    memset(p->name, 0, sizeof p->name);
    memset(p->description, 0, sizeof p->description);
    // These three values lie inside the ranges of the completeness check (3 is at most 8, 1 is
    // within 1 to 21, 1 is at most 35), so a new proposal passes it as it stands. They are real
    // choices, not the unset codes 9 and 36.
    p->authentication_algorithm = 3;
    p->dh_group = 1;
    p->encryption_algorithm = 1;
}
const char *ZEXconfig_ike_proposal_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const ZEXconfig_ike_proposal_t *>(o)->name) : nullptr;
}
int ZEXconfig_ike_proposal_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // Policies, servers and tunnels refer to a proposal by this text, not by its index. After a
    // change, a list that still holds the old text no longer finds the proposal.
    zex::og::copy_cut(static_cast<ZEXconfig_ike_proposal_t *>(o)->name, name);
    return 0;
}
int ZEXconfig_ike_proposal_authentication_algorithm_parse(const char *str, uint32_t *data) {
    // Goes through the IPsec parse, so IKE and IPsec proposals accept the same algorithm texts and
    // share the same codes. The function name is passed along to tell the two callers apart.
    return parse_through(str, data, ZEXconfig_ipsec_authentication_algorithm_parse, __func__);
}
int ZEXconfig_ike_proposal_encryption_algorithm_parse(const char *str, uint32_t *data) {
    return parse_through(str, data, ZEXconfig_ipsec_encryption_algorithm_parse, __func__);
}
// Returns -1 for null pointers alone. An unknown text is logged, stored as 0 and reported as
// success, so a caller that must tell a bad text from a good one has to look at *data, as
// ike_dh_group_set does.
int ZEXconfig_ike_proposal_dh_group_parse(const char *str, uint32_t *data) {
    if (!zex::og::given(__func__, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    if (ZEXconfig_enum_parse(&ZEXconfig_enum_ike_dh_group, str, data) == 0) return 0;
    ZEX_LOG_ERR("<%s> unknown dh group: '%s'", __func__, str);
    *data = 0;
    return 0;
}

int ZEXconfig_check_ike_proposal(void *root, uint32_t idx, ZEXobject_error_description *err) {
    const auto *p = checked_slot<IkeKind>(root, idx, err, __func__);
    if (!p) return -1;
    // The heading is appended before anything is known to be missing, so err holds text even when
    // the check passes. The return value, not the record, tells the outcome. Appending also keeps
    // what the caller wrote before.
    zex::err::append(err, "please, set these parameters for ike proposal '%.32s':", p->name);
    // A group outside 1 to 21 is logged and ends the check before the algorithms are looked at, so
    // err then has the heading without any line below it.
    if (p->dh_group < kDhMin || p->dh_group > kDhMax)
        return ZEXlog_out_of_range(__func__, __LINE__, "c_proposal->dh_group", kDhMin, p->dh_group, kDhMax), -1;
    // Folds the two failures, 1 for something missing and -1 for a bad code, into a single -1.
    return algorithm_lines(p->authentication_algorithm, true, p->encryption_algorithm, err,
                           "c_proposal->authentication_algorithm", "c_proposal->encryption_algorithm", __func__) == 0
               ? 0
               : -1;
}

// Tests a candidate value for an existing proposal against all policies that list it. One proposal
// may be listed by several policies, and a single v1-only gateway behind one of them is enough to
// refuse the value.
int ZEXconfig_check_ike_proposal_encryption_algorithm(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    // Zero and negative results are handed back unchanged; the checks below run just for a
    // positive one, when the arguments can be used.
    if (g <= 0) return g;
    const auto *p = static_cast<const ZEXconfig_ike_proposal_t *>(o);
    // The size has to be tested before the value is read as a 32-bit number.
    if (size != sizeof(uint32_t))
        return zex::err::write(err, "check IKE proposal '%.32s': encryption algorithm value have wrong size", p->name), -1;
    const uint32_t enc = zex::core::u32_of(value);
    // Most codes are settled here without a walk through the policies. Code 7, for example,
    // returns 0 at once, while code 9 goes on to the search.
    if (ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(&enc) == 0) return 0;
    for (const auto &policy : ike_policies(root).element) {
        if (!ZEXobject_in_use(&policy)) continue;
        // enc, the candidate, is passed on its own because the proposal's own field may hold a
        // different code. The proposal still supplies the name for the message.
        for (const auto &d : policy.proposals.element)
            if (ZEXobject_in_use(&d) && zex::og::same(d.name, p->name) &&
                version_rule(policy, *p, enc, root, err, __func__) != 0)
                return -1;
    }
    return 0;
}

int ZEXconfig_ike_proposal_check_allow_remove(void *root, const void *proposal, ZEXobject_error_description *err) {
    // The root is tested here although allow_remove tests it again: ike_policies(root) is
    // evaluated as an argument, before allow_remove starts, and it already reads through root.
    return root ? allow_remove<IkeKind>(root, proposal, err, ike_policies(root), __func__)
                : zex::null_line(__func__, __LINE__, "root", -1);
}
int ZEXconfig_ike_proposal_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Supplies remove_one with both halves of a removal: the guard that can refuse it and the init
    // function that puts the slot back to its initial values.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ike_proposal, ZEXconfig_ike_proposal_check_allow_remove,
                               ZEXconfig_init_ike_proposal, __func__, __LINE__);
}

// Mind the sense of the result: 1 means not supported, 0 means no objection and -1 means a null
// pointer. version_rule acts on 1, whereas the attribute check stops early on 0.
int ZEXconfig_ike_version_1_is_not_support_encryption_algorithm(const uint32_t *encryption) {
    if (!zex::given(__func__, __LINE__, {{encryption, "encryption"}})) return -1;
    ZEX_LOG_DBG("<%s>", __func__);
    // Both ends are included: 8, 9 and 10 give 1, while 7 and 11 give 0. The codes must stay next
    // to each other for this range to hold.
    if (*encryption >= 8 && *encryption <= 10) {
        ZEX_LOG_DBG("<%s> encrypt aes128ctr, aes192ctr or aes256ctr", __func__);
        return 1;
    }
    ZEX_LOG_DBG("<%s> encrypt not aes128ctr, aes192ctr or aes256ctr", __func__);
    return 0;
}

// Judges a proposal by the encryption code it already stores, against one given policy. The
// attribute check above differs in that it takes a new code and looks for the policies itself.
int ZEXconfig_check_compatibility_ike_version_with_proposal_encryption_algorithm(const void *policy, const void *proposal,
                                                                               void *root,
                                                                               ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{policy, "policy"}, {proposal, "proposal"}, {root, "root"}, {err, "err"}}))
        return -1;
    const auto *p = static_cast<const ZEXconfig_ike_proposal_t *>(proposal);
    return version_rule(*static_cast<const ZEXconfig_ike_policy_t *>(policy), *p, p->encryption_algorithm, root, err,
                        __func__);
}

// ---- IKE proposal names ------------------------------------------------------------
void ZEXconfig_init_ike_proposal_descs(void *o, void *parent) {
    init_descs<ZEXconfig_ike_proposal_descs_t>(o, parent, ZEXconfig_type__ike_proposal_descs,
                                               ZEXconfig_ike_proposal_descs_reflection_init,
                                               ZEXconfig_init_ike_proposal_desc, __func__);
}
int ZEXconfig_ike_proposal_descs_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<ZEXconfig_ike_proposal_descs_t *>(list)) : -1;
}
int ZEXconfig_ike_proposal_descs_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::og::search_name<ZEXconfig_ike_proposal_descs_t>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ike_proposal_descs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<ZEXconfig_ike_proposal_descs_t *>(list);
    constexpr const char *kFull = "Maximum number of IKE proposal policies: %d, delete some first";
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // A tunnel's list skips all the checks, even whether the proposal exists, so a tunnel can be
    // given a name before its proposal is created.
    if (!held_by_l2tp_tunnel(list)) {
        const ZEXconfig_ike_proposal_t *p = proposal_named<IkeKind>(r, name);
        if (!p) return zex::err::write(err, "IKE proposal '%s' does not exist", name), -1;
        // policy_word is the index of the IKE policy that owns the list. A value at or above the
        // policy count means no such policy, and the version rule is skipped; the test also keeps
        // the array access in range. This rule runs before admits, so its message is the one seen
        // when both would refuse.
        if (l->policy_word < ZEXCONFIG_IKE_POLICIES_CNT &&
            version_rule(r->security.ike.policies.element[l->policy_word], *p, p->encryption_algorithm, root, err,
                         __func__) != 0)
            return -1;
        if (admits<IkeKind>(*l, *p, name, r, err, "IKE") != 0) return -1;
    }
    // The slot is taken last, so a refused name leaves the list as it was. A full list is noticed
    // only here, after the checks on the proposal.
    return take_slot(l, err, kFull);
}
int ZEXconfig_ike_proposal_descs_check_for_duplicates(void *root, const void *descs, ZEXobject_error_description *err,
                                                      const char *prefix) {
    return check_duplicates<IkeKind>(root, descs, err, prefix, "IKE", __func__);
}
void ZEXconfig_init_ike_proposal_desc(void *o, void *parent) {
    init_desc(o, parent, ZEXconfig_type__ike_proposal_desc, ZEXconfig_ike_proposal_desc_reflection_init, __func__);
}
const char *ZEXconfig_ike_proposal_desc_name_get(const void *o) { return desc_name_get(o); }
int ZEXconfig_ike_proposal_desc_name_set(void *o, const char *name) { return desc_name_set(o, name, __func__); }
int ZEXconfig_ike_proposal_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // No guard is passed: taking a name off a list leaves the proposal itself alone, so nothing
    // else can depend on it.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ike_proposal_desc, nullptr, ZEXconfig_init_ike_proposal_desc,
                               __func__, __LINE__);
}

// ---- IPsec proposals -----------------------------------------------------------------
void ZEXconfig_init_ipsec_proposals(void *o, void *parent) {
    init_inline_list<ZEXconfig_ipsec_proposals_t>(o, parent, ZEXconfig_type__ipsec_proposals,
                                                  ZEXconfig_ipsec_proposals_reflection_init,
                                                  ZEXconfig_init_ipsec_proposal, __func__);
}
int ZEXconfig_ipsec_proposals_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<ZEXconfig_ipsec_proposals_t *>(list)) : -1;
}
int ZEXconfig_ipsec_proposals_search(const void *list, const char *name, void *root) {
    return zex::og::search_name<ZEXconfig_ipsec_proposals_t>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ipsec_proposals_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<ZEXconfig_ipsec_proposals_t>(list, name, root, err, IpsecKind::full, __func__, __LINE__);
}
int ZEXconfig_ipsec_proposals_default(void *list, void *root, ZEXobject_error_description *err) {
    // As with the IKE list, the function given for a single element carries the guard, here the
    // one that looks at IPsec policies.
    return zex::og::remove_all<ZEXconfig_ipsec_proposals_t>(list, root, err, ZEXconfig_type__ipsec_proposals,
                                                            ZEXconfig_ipsec_proposal_default, 2, false, __func__,
                                                            __LINE__);
}
void ZEXconfig_init_ipsec_proposal(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ipsec_proposal, ZEXconfig_ipsec_proposal_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *p = static_cast<ZEXconfig_ipsec_proposal_t *>(o);
    memset(p->name, 0, sizeof p->name);
    memset(p->description, 0, sizeof p->description);
    // The algorithms start with the same codes as in an IKE proposal and are inside the checked
    // ranges.
    p->authentication_algorithm = 3;
    p->encryption_algorithm = 1;
    p->protocol = 2;
    // Starts unset, which is a valid state here: the completeness check does not look at pfs. An
    // IKE proposal's group starts at 1 instead, because 0 would fail its check.
    p->pfs = 0;
}
const char *ZEXconfig_ipsec_proposal_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const ZEXconfig_ipsec_proposal_t *>(o)->name) : nullptr;
}
int ZEXconfig_ipsec_proposal_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<ZEXconfig_ipsec_proposal_t *>(o)->name, name);
    return 0;
}
int ZEXconfig_ipsec_proposal_authentication_algorithm_parse(const char *str, uint32_t *data) {
    return parse_through(str, data, ZEXconfig_ipsec_authentication_algorithm_parse, __func__);
}
const char *ZEXconfig_ipsec_proposal_authentication_algorithm_stringize(uint32_t v) {
    return ZEXconfig_ipsec_authentication_algorithm_stringize(v);
}
int ZEXconfig_ipsec_proposal_encryption_algorithm_parse(const char *str, uint32_t *data) {
    return parse_through(str, data, ZEXconfig_ipsec_encryption_algorithm_parse, __func__);
}
const char *ZEXconfig_ipsec_proposal_encryption_algorithm_stringize(uint32_t v) {
    return ZEXconfig_ipsec_encryption_algorithm_stringize(v);
}
int ZEXconfig_ipsec_proposal_protocol_parse(const char *str, uint32_t *data) {
    return parse_through(str, data, ZEXconfig_ipsec_protocol_parse, __func__);
}
const char *ZEXconfig_ipsec_proposal_protocol_stringize(uint32_t v) { return ZEXconfig_ipsec_protocol_stringize(v); }

int ZEXconfig_check_ipsec_proposal(void *root, uint32_t idx, ZEXobject_error_description *err) {
    const auto *p = checked_slot<IpsecKind>(root, idx, err, __func__);
    if (!p) return -1;
    // Written before the protocol is known to be a supported one, so err may end up with this
    // heading alone.
    zex::err::append(err, "please, set these parameters for ipsec proposal '%.32s':", p->name);
    const char *auth = "c_proposal->authentication_algorithm", *enc = "c_proposal->encryption_algorithm";
    switch (p->protocol) {
        // AH does not encrypt, so the encryption algorithm is neither read nor asked for, and the
        // 0 is just a filler. An AH proposal with encryption left at 36 passes, while the same
        // values under ESP fail with the line about the encryption algorithm.
        case kProtocolAh: return algorithm_lines(p->authentication_algorithm, false, 0, err, auth, enc, __func__) == 0 ? 0 : -1;
        case kProtocolEsp:
            return algorithm_lines(p->authentication_algorithm, true, p->encryption_algorithm, err, auth, enc, __func__) == 0
                       ? 0
                       : -1;
        // Any other protocol code fails, with the reason in the log rather than in err.
        default: ZEX_LOG_ERR("<%s> unsupported protocol type '%d'", __func__, static_cast<int>(p->protocol)); return -1;
    }
}
int ZEXconfig_ipsec_proposal_check_allow_remove(void *root, const void *proposal, ZEXobject_error_description *err) {
    // The null test guards ipsec_policies(root), which is evaluated before allow_remove can make
    // its own test.
    return root ? allow_remove<IpsecKind>(root, proposal, err, ipsec_policies(root), __func__)
                : zex::null_line(__func__, __LINE__, "root", -1);
}
int ZEXconfig_ipsec_proposal_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ipsec_proposal, ZEXconfig_ipsec_proposal_check_allow_remove,
                               ZEXconfig_init_ipsec_proposal, __func__, __LINE__);
}

// ---- IPsec proposal names ------------------------------------------------------------
void ZEXconfig_init_ipsec_proposal_descs(void *o, void *parent) {
    init_descs<ZEXconfig_ipsec_proposal_descs_t>(o, parent, ZEXconfig_type__ipsec_proposal_descs,
                                                 ZEXconfig_ipsec_proposal_descs_reflection_init,
                                                 ZEXconfig_init_ipsec_proposal_desc, __func__);
}
int ZEXconfig_ipsec_proposal_descs_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<ZEXconfig_ipsec_proposal_descs_t *>(list)) : -1;
}
int ZEXconfig_ipsec_proposal_descs_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return zex::og::search_name<ZEXconfig_ipsec_proposal_descs_t>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_ipsec_proposal_descs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<ZEXconfig_ipsec_proposal_descs_t *>(list);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // The same exemption as for IKE names. There is no version rule in this branch, because the
    // IKE version of a gateway restricts the IKE proposals, not these.
    if (!held_by_l2tp_tunnel(list)) {
        const ZEXconfig_ipsec_proposal_t *p = proposal_named<IpsecKind>(r, name);
        if (!p) return zex::err::write(err, "IPsec proposal '%s' does not exist", name), -1;
        // Beyond equal parameters this also refuses mixed protocols, so the first name in a list
        // in effect fixes the protocol for those added after it. With an ESP proposal listed, an
        // AH one is turned away.
        if (admits<IpsecKind>(*l, *p, name, r, err, "IPsec") != 0) return -1;
    }
    // The number printed is the capacity of the name list, 8, not that of the list of proposals,
    // although the words are the same for both.
    return take_slot(l, err, "Maximum number of IPsec proposals: %d, delete some first");
}
int ZEXconfig_ipsec_proposal_descs_check_for_duplicates(void *root, const void *descs, ZEXobject_error_description *err,
                                                        const char *prefix) {
    // Goes through the IPsec overload of pair_of, so unlike the IKE check it can also fail on
    // protocols that differ.
    return check_duplicates<IpsecKind>(root, descs, err, prefix, "IPsec", __func__);
}
void ZEXconfig_init_ipsec_proposal_desc(void *o, void *parent) {
    init_desc(o, parent, ZEXconfig_type__ipsec_proposal_desc, ZEXconfig_ipsec_proposal_desc_reflection_init, __func__);
}
const char *ZEXconfig_ipsec_proposal_desc_name_get(const void *o) { return desc_name_get(o); }
int ZEXconfig_ipsec_proposal_desc_name_set(void *o, const char *name) { return desc_name_set(o, name, __func__); }
int ZEXconfig_ipsec_proposal_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Null stands in the guard's place, as for IKE names: dropping a reference needs no permission
    // from other objects.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ipsec_proposal_desc, nullptr,
                               ZEXconfig_init_ipsec_proposal_desc, __func__, __LINE__);
}

}  // extern "C"
