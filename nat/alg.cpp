// The NAT application-level gateways: one switch per protocol; the FTP,
// SIP, PPTP and H.323 gateways need the firewall's connection tracking of
// their protocol, PPTP also the GRE gateway.
#include "internal.hpp"

using namespace zex::nat;

namespace {

using Alg = ZEXconfig_nat_alg_t;

// Five of the six switches name a check function that can refuse a change. The snmp switch has
// none, so nothing declared here ties it to the other gateways or to the firewall.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, ftp), "ftp").with_check(ZEXconfig_check_nat_alg_ftp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, sip), "sip").with_check(ZEXconfig_check_nat_alg_sip),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, gre), "gre").with_check(ZEXconfig_check_nat_alg_gre),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, pptp), "pptp").with_check(ZEXconfig_check_nat_alg_pptp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, h323), "h323").with_check(ZEXconfig_check_nat_alg_h323),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Alg, snmp), "snmp")};
constexpr zex::NodeDecl kDecl = zex::leaf("nat_alg_ref_init", kAttrs);

// The firewall's connection tracking of a protocol: its switch in the
// security node's "firewall-sessions" "tracking".
using Tracking = ZEXconfig_security_firewall_sessions_tracking_t;
// The member pointer picks the switch to read, so one function serves the four protocols:
// &Tracking::sip reads tracking.sip of the tree at root.
bool tracked(void *root, uint8_t Tracking::*protocol) {
    return as_root(root)->security.firewall_sessions.tracking.*protocol != 0;
}

// The gateways whose switch needs their protocol's tracking; the new value
// itself is not looked at.
int needs_tracking(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, uint8_t Tracking::*protocol,
                   const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A result of zero or less is returned as it stands. Only a positive one goes on to the
    // tracking switch.
    const int go = value_rule(fn, __LINE__, v, size);
    if (go <= 0) return go;
    if (tracked(root, protocol)) return 0;
    zex::err::write(err, "check nat alg: required %s tracking is not enabled", name);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(nat_alg, kDecl)

void ZEXconfig_init_nat_alg(void *o, void *parent) {
    // When the header is refused the switches are left as they were.
    if (!zex::init_header(o, parent, ZEXconfig_type__nat_alg, ZEXconfig_nat_alg_reflection_init, __func__, __LINE__)) return;
    auto *a = static_cast<Alg *>(o);
    a->ftp = a->sip = a->gre = a->pptp = a->h323 = a->snmp = 0;
}

int ZEXconfig_nat_alg_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *a = static_cast<Alg *>(o);
    // The pointer comes in untyped, so the header's type is compared before anything is cleared.
    // An object of another type is left untouched.
    if (a->hdr.type != ZEXconfig_type__nat_alg) return -1;
    // The parent is read before the clear and handed to the init afterwards, so the reset object
    // keeps its place in the tree whatever the clear does to the header.
    void *parent = a->hdr.parent;
    ZEXobject_clear(a, root, err, 0);
    ZEXconfig_init_nat_alg(a, parent);
    return 0;
}

int ZEXconfig_check_nat_alg_gre(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // The PPTP rule below applies only to a call with neither value nor size. A call that brings
    // either one passes here.
    if (v || size) return 0;
    // The other half of the rule in the PPTP check: PPTP needs GRE, so GRE can't be taken away
    // while PPTP is on.
    if (!static_cast<const Alg *>(o)->pptp) return 0;
    zex::err::write(err, "check nat alg: please disable PPTP ALG first");
    return -1;
}
int ZEXconfig_check_nat_alg_pptp(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    // Tracking is tested first, so when both tracking and GRE are missing the error speaks of
    // tracking.
    if (needs_tracking(root, o, v, size, err, &Tracking::pptp, "PPTP", __func__) != 0) return -1;
    // GRE is read from the same object as it stands now, so it has to be on before PPTP is set.
    // Without a value there is nothing to enable and GRE doesn't matter.
    if (!v || static_cast<const Alg *>(o)->gre) return 0;
    zex::err::write(err, "check nat alg: required ALG GRE is not enabled");
    return -1;
}
int ZEXconfig_check_nat_alg_sip(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return needs_tracking(root, o, v, size, err, &Tracking::sip, "SIP", __func__);
}
int ZEXconfig_check_nat_alg_ftp(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return needs_tracking(root, o, v, size, err, &Tracking::ftp, "FTP", __func__);
}
int ZEXconfig_check_nat_alg_h323(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return needs_tracking(root, o, v, size, err, &Tracking::h323, "H.323", __func__);
}

}  // extern "C"
