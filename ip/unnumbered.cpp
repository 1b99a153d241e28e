// Interfaces that borrow the addresses of another interface.
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "boundary.hpp"

using namespace zex::ip;



// Decides whether an interface may borrow the addresses of another one for the given IP version,
// returning 0 to accept and -1 to refuse or fail. It first checks the borrowing interface itself:
// port mode, IPv6 setting, own static addresses, DHCP client and bridge ports. Then it compares
// the VRFs of both interfaces, and last it looks up the lender and its addresses. The first
// refusal ends the check, so the order decides which reason reaches the error record. Helpers that
// return -1 have failed, which is logged apart from a refusal.
extern "C" int ZEXconfig_post_check_ip_iface_ip_unnumbered(ZEXconfigs *cfgs, ZEXconfig_ip_iface_t *e,
                                                           ZEXobject_error_description *err, uint32_t version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_post_check_ip_iface_ip_unnumbered";
        if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {e, "cfg"}, {err, "error"}})) return -1;
        if (version != kVerV4 && version != kVerV6) return -1;
        const ZEXconfig_iface_desc_t &src = version == kVerV4 ? e->ipv4_unnumbered : e->ipv6_unnumbered;
        // With no lender set there is nothing to check, so the rules below bind only interfaces
        // that borrow for this version.
        if (ZEXconfig_iface_desc_cmp(&src, &ZEXconfig_iface_desc_none) == 0) return 0;
        ZEXconfig_root_t *root = &cfgs->candidate;
        const std::string n = iface_name(e->desc), s = iface_name(src);
        const char *w = version == kVerV4 ? "ip" : "ipv6";
        auto fail = [&](bool with_line) {
            if (with_line) ZEX_LOG_DBG("<%s> ZEXconfig_check_ip_iface_ip_unnumbered failed", kFn);
            return -1;
        };
        if (ZEXconfig_ip_iface_check_L3_port_mode(root, &e->desc, err) == -1) {
            ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_check_L3_port_mode failed", kFn);
            return fail(true);
        }
        if (version == kVerV6 && !e->ipv6_enable)
            return zex::err::append(err, "check interface %s: can not configure '%s unnumbered', IPv6 is disabled", n.c_str(), w), fail(true);
        // Two roots are in use: this one is found by climbing from the record and supplies the
        // active units for the address test, while the lookups go through the candidate.
        void *own_root = root_above(e);
        if (!own_root) {
            root_type_error(e, kFn, __LINE__);
            zex::null_line(kFn, __LINE__, "root");
            return ZEXlog_is_eq(kFn, __LINE__, "result", -1, -1), fail(true);
        }
        // Own addresses and borrowing exclude each other per IP version: check_static_addr refuses
        // a static address while the lender of that version is set, so neither order of
        // configuring gets past both checks.
        Units held = 0;
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXconfig_get_active_units_set(own_root), e, version, &held);
        if (none == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", -1, -1), fail(true);
        if (none == 0) {
            zex::err::append(err, "check interface '%s': can not configure '%s unnumbered', first delete ip addresses", n.c_str(), w);
            add_units(err, held);
            return fail(true);
        }
        if ((version == kVerV4 ? e->dhcp_client.enable : e->dhcp6_client.enable) == 1)
            return zex::err::append(err, "check interface '%s': can not configure '%s unnumbered', disable 'DHCP client' first", n.c_str(), w),
                   fail(true);
        if (ZEXconfig_iface_desc_is_bridge(&e->desc)) {
            Units with_ports = 0;
            // A bridge that is not enabled gives 0 here whatever ports it has, so only an enabled
            // bridge with physical ports is refused.
            const int ports = bridge_has_ports(root, e->desc, *ZEXobject_get_all_units_set(), &with_ports, kFn);
            if (ports == -1) return fail(true);
            if (ports == 1) {
                zex::err::append(err, "check: ip interface can not be assigned, because '%s' contain physical port", n.c_str());
                add_units(err, with_ports);
                return fail(true);
            }
        }
        char va[32], vb[32];
        if (vrf_name(root, src, va) != 0 || vrf_name(root, e->desc, vb) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn, __LINE__);
            return fail(true);
        }
        if (!lh_netns_eq(va, vb))
            return zex::err::append(err, "check interface '%s': can not configure '%s' unnumbered, interfaces are included in different VRFs",
                          n.c_str(), s.c_str()), fail(true);
        // An interface naming itself has passed the VRF comparison, being compared with itself, so
        // it needs a test of its own to get a fitting reason.
        if (ZEXconfig_iface_desc_cmp(&src, &e->desc) == 0)
            return zex::err::append(err, "check interface '%s': can not configure '%s unnumbered', the interface refers to itself", n.c_str(), w),
                   fail(true);
        const ZEXconfig_ip_iface_t *se = ZEXconfig_ip_iface_get_by_desc(root, &src);
        if (!se)
            return zex::err::append(err, "check interface '%s': can not configure '%s unnumbered', the interface '%s' does not exist", n.c_str(),
                          w, s.c_str()), -1;
        Units missing = 0;
        const int has = ZEXobject_is_obj1_has_obj2_units(se, e, ZEXconfig_get_active_units_set(root), &missing);
        if (has == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", -1, -1), -1;
        if (has == 0) {
            zex::err::append(err, "check interface %s: can not configure '%s unnumbered', using '%s' is not allowed", n.c_str(), w, s.c_str());
            add_units(err, missing);
            return -1;
        }
        // Null units make next hops on every unit count, but only routes of this version for which
        // has_nh answers 1 are searched.
        if (multipath_next_hop(root, e->desc, version, nullptr))
            return zex::err::append(err, "check interface %s: can not configure '%s unnumbered', the interface use for multipath gateway", n.c_str(),
                          w), -1;
        // The lender is asked for addresses on the borrower's units, not its own: the active set,
        // or the static set when the active one lacks the cluster bit.
        Units v = *ZEXconfig_get_active_units_set_by_object(e);
        if (!(v & ZEXOBJECT_UNITS_SET_CLUSTER)) v = *ZEXconfig_get_object_units_set_static(e);
        const int addr = ZEXconfig_static_addrs_any_addr_exist(&v, se, version, &missing);
        if (addr == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", -1, -1), -1;
        // Only an answer of 1 accepts a borrower; 0 falls through to the refusal, which also
        // reports the units in missing.
        if (addr == 1) return 0;
        zex::err::append(err, "check interface '%s': can not configure '%s unnumbered', the interface '%s' does not have IP addresses", n.c_str(), w,
               s.c_str());
        add_units(err, missing);
        return -1;
    });
}
