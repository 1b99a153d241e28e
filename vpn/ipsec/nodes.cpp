// The "ike" and "ipsec" children of the security node: their two settings,
// their lists, their inits and their area checks.
#include "ipsec_internal.hpp"

namespace {

using Ike = ZEXconfig_ike_t;
using Ipsec = ZEXconfig_ipsec_t;

// make-before-break is a plain boolean field, whereas uniqueids is kept as a number and reaches
// text through its own stringize and parse pair, so a new value has to be known to both of those
// functions.
constexpr zex::AttrDecl kIkeAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ike, make_before_break), "make-before-break"),
    zex::enumeration(ZEX_FIELD(Ike, uniqueids), "uniqueids", ZEXconfig_ike_uniqueids_stringize,
                     ZEXconfig_ike_uniqueids_parse),
};
// The names "proposals" and "policies" are repeated as plain text in kIkeFill, so renaming either
// child here means renaming it there as well.
constexpr zex::ChildDecl kIkeChildren[] = {
    zex::child(ZEX_FIELD(Ike, gateways), "gateways", ZEXconfig_ike_gateways_reflection_init),
    zex::child(ZEX_FIELD(Ike, subnets), "subnets", ZEXconfig_ike_subnets_reflection_init),
    zex::child(ZEX_FIELD(Ike, proposals), "proposals", ZEXconfig_ike_proposals_reflection_init),
    zex::child(ZEX_FIELD(Ike, keyrings), "keyrings", ZEXconfig_ike_keyrings_reflection_init),
    zex::child(ZEX_FIELD(Ike, policies), "policies", ZEXconfig_ike_policies_reflection_init),
    zex::child(ZEX_FIELD(Ike, access_profiles), "access-profiles", ZEXconfig_ike_access_profiles_reflection_init),
    zex::child(ZEX_FIELD(Ike, pools), "pools", ZEXconfig_ike_pools_reflection_init),
};
// The proposals load before the policies, whose proposal lists' creation
// looks them up; the record holds them the other way round.
constexpr zex::FillBefore kIkeFill[] = {{"proposals", "policies"}};
// The fill order is set on the declaration after zex::map has built it. Doing so inside a
// constexpr function lets kIkeDecl stay a compile-time constant.
constexpr zex::NodeDecl ike_decl() {
    zex::NodeDecl d = zex::map("ike_ref_init", kIkeAttrs, kIkeChildren);
    d.fill_before = kIkeFill;
    return d;
}
constexpr zex::NodeDecl kIkeDecl = ike_decl();

constexpr zex::ChildDecl kIpsecChildren[] = {
    zex::child(ZEX_FIELD(Ipsec, vpns), "vpns", ZEXconfig_ipsec_vpns_reflection_init),
    zex::child(ZEX_FIELD(Ipsec, policies), "policies", ZEXconfig_ipsec_policies_reflection_init),
    zex::child(ZEX_FIELD(Ipsec, proposals), "proposals", ZEXconfig_ipsec_proposals_reflection_init),
};
// The proposals load before the policies, whose proposal lists' creation
// looks them up.
constexpr zex::FillBefore kIpsecFill[] = {{"proposals", "policies"}};
// The node has no settings of its own, hence the empty attribute list; the three lists are all it
// declares. The fill order is added afterwards, in the same way as for ike.
constexpr zex::NodeDecl ipsec_decl() {
    zex::NodeDecl d = zex::map("ipsec_ref_init", {}, kIpsecChildren);
    d.fill_before = kIpsecFill;
    return d;
}
constexpr zex::NodeDecl kIpsecDecl = ipsec_decl();

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ike, kIkeDecl)
ZEX_REFLECTION_INIT(ipsec, kIpsecDecl)

void ZEXconfig_init_ike(void *o, void *parent) {
    // When init_header answers false the function leaves at once, so no default is written and no
    // list is set up.
    if (!zex::init_header(o, parent, ZEXconfig_type__ike, ZEXconfig_ike_reflection_init, __func__, __LINE__)) return;
    auto *ike = static_cast<Ike *>(o);
    ike->make_before_break = 0;
    // uniqueids starts at 1 while make_before_break starts at 0, so a record that was merely
    // zeroed does not equal an initialised one.
    ike->uniqueids = 1;
    // The lists are embedded in the record, and each one gets the record as its parent.
    ZEXconfig_init_ike_gateways(&ike->gateways, ike);
    ZEXconfig_init_ike_subnets(&ike->subnets, ike);
    ZEXconfig_init_ike_proposals(&ike->proposals, ike);
    ZEXconfig_init_ike_policies(&ike->policies, ike);
    ZEXconfig_init_ike_keyrings(&ike->keyrings, ike);
    ZEXconfig_init_ike_access_profiles(&ike->access_profiles, ike);
    ZEXconfig_init_ike_pools(&ike->pools, ike);
}

// Of the lists under ike, the policies are the ones checked here. A nonzero answer of whatever
// sign becomes -1, so callers see just 0 or -1.
int ZEXconfig_check_ike(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "cfgs"}, {node, "node"}, {err, "err"}})) return -1;
    return ZEXconfig_check_ike_policies(cfgs, &static_cast<Ike *>(node)->policies, err) != 0 ? -1 : 0;
}

void ZEXconfig_init_ipsec(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ipsec, ZEXconfig_ipsec_reflection_init, __func__, __LINE__)) return;
    auto *ipsec = static_cast<Ipsec *>(o);
    ZEXconfig_init_ipsec_vpns(&ipsec->vpns, ipsec);
    ZEXconfig_init_ipsec_policies(&ipsec->policies, ipsec);
    ZEXconfig_init_ipsec_proposals(&ipsec->proposals, ipsec);
}

}  // extern "C"
