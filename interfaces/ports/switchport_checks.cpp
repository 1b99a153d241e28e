// Attribute checks of the switchport node: the port-mode gates, the E1
// settings, access lists, isolation and the PVID.
#include "error_record.hpp"
#include "internal.hpp"
#include "zex_board.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"

using namespace zex::ports;


namespace {

using SW = ZEXconfig_interfaces_switchport_t;
using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);


// Refuses a setting unless the interface's port mode has one of the bits in mask, and returns 0
// when it has. The mode comes from the owner's record through the switchport's descriptor. With
// mask 6, mode 2 passes and mode 1 is refused; with mask 5 it is the other way round. The fmt text
// must hold one %s for the interface name.
int gate(const char *fn, void *root, const SW *s, uint32_t mask, const char *fmt, ZEXobject_error_description *err) {
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &s->iface, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
    if (mode & mask) return 0;
    // The message has to be added before the mode hint, which begins with a comma and continues
    // it.
    zex::err::append(err, fmt, ZEXconfig_iface_stringize_desc_static(&s->iface, 0));
    ZEXconfig_error_description_add_port_mode(err, mask);
    return -1;
}

// Prints the long form of a name into the caller's buffer. The result points to that buffer and
// must not outlive it; null means printing failed. Taking the array by reference keeps its full
// size known to sizeof.
const char *long_name(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE]) {
    return ZEXconfig_iface_stringize_desc(&d, 1, buf, sizeof buf) == 0 ? buf : nullptr;
}

// An E1 setting stands only in E1 mode.
int e1_only(const char *fn, const SW *s, const char *fmt, ZEXobject_error_description *err) {
    // Looks at the stored mode, so the mode has to be set to E1 before the settings that depend on
    // it.
    if (s->mode == 2) return 0;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return zex::err::write(err, fmt, n), -1;
}

// Checks of the mode and of the E1 slot share this test, so the two cannot disagree on which ports
// can carry E1.
bool fiber_or_combo(const SW *s) { return ZEXinterfaces_port_is_fiber(&s->iface) || ZEXinterfaces_port_is_combo(&s->iface); }

// An E1 port that will need an internal-usage VLAN must find one free.
int e1_iuv(const char *fn, void *root, const SW *s, const char *msg, ZEXobject_error_description *err) {
    const int idx = ZEXconfig_iface_desc_to_port(&s->iface);
    if (idx < 0) return ZEXlog_is_eq(fn, __LINE__, "ZEXconfig_port_idx_INVALID", idx, -1), -1;
    ZEXconfig_interfaces_port_t *p = static_cast<ZEXconfig_root_t *>(root)->interfaces.ports.ports[idx];
    // A missing port record is treated like a failed query and ends in the same -1.
    const int need = p ? ZEXconfig_port_needs_IUV(p) : -1;
    if (need == -1) return ZEXlog_is_eq(fn, __LINE__, "has_already_IUV", -1, -1), -1;
    // An answer of 1 accepts the port without looking for a free VLAN.
    if (need == 1) return 0;
    ZEXobject_units_set units = 0;
    // The call has three outcomes: -1 for a failure, 0 for no free VLAN, and any other value for
    // success. It is also given a units set, which the refusal below attaches to the error.
    const int free_iuv = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &units);
    if (free_iuv == -1) return ZEXlog_is_eq(fn, __LINE__, "iuv_exist", -1, -1), -1;
    if (free_iuv) return 0;
    // The message is passed as an argument rather than as the format, so a percent sign in it
    // would be printed as it is.
    zex::err::append(err, "%s", msg);
    ZEXobject_error_description_add_units(err, &units);
    return -1;
}

// The VRF of the switchport's owner: its port record or port-channel record.
// status 1: the owner's slot is empty; -1: the owner is neither.
struct Owner {
    int status;
    // Set only when status is 0, and then it points into the owner's record; it must not be read
    // before the status is tested.
    const char *vrf;
};
// Returns a status besides the name because callers treat an empty slot differently:
// general_auto_all accepts it, while pvid refuses. The kind pointer may be null when the caller
// has no use for the word.
Owner owner_vrf(const char *fn, ZEXconfig_root_t *r, const SW *s, const char **kind) {
    if (ZEXconfig_iface_desc_is_port(&s->iface)) {
        const int i = ZEXconfig_iface_desc_to_port(&s->iface);
        // Set before the slot is tested, so the word is available even when the status is 1.
        if (kind) *kind = "port";
        if (i < 0 || !r->interfaces.ports.ports[i]) return {1, nullptr};
        return {0, r->interfaces.ports.ports[i]->vrf};
    }
    if (ZEXconfig_iface_desc_is_trunk_any(&s->iface)) {
        const int i = ZEXconfig_iface_desc_to_trunk(&s->iface);
        if (kind) *kind = "trunk";
        if (i < 0 || !r->interfaces.trunks.trunks[i]) return {1, nullptr};
        return {0, r->interfaces.trunks.trunks[i]->vrf};
    }
    zex::null_line(fn, __LINE__, "vrf_instance");
    return {-1, nullptr};
}

}  // namespace

extern "C" {

// Gives the checks below one signature: o is the switchport node as it stands, value and size
// describe the new attribute value, and err takes the text for the user. A return of 0 accepts the
// value.
#define SW_CHECK(name) \
    int ZEXconfig_check_interfaces_switchport_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err)
// Must open the body of a check, because it declares s for the rest of it. A positive prologue
// result ends the check as accepted, a negative one as refused, and zero lets it go on.
#define PROLOGUE()                                                     \
    const int pro_ = check_prologue(__func__, root, o, value, size, err);    \
    if (pro_) return pro_ < 0 ? -1 : 0;                                \
    const SW *s = static_cast<const SW *>(o)

// ---- Port-mode gates only ------------------------------------------------------
#define SW_GATE(name, text)                                   \
    SW_CHECK(name) {                                          \
        PROLOGUE();                                           \
        return gate(__func__, root, s, 6, text, err);         \
    }
// These checks do not look into the new value themselves; after the prologue the port mode alone
// decides. The %s in each text is filled in by gate.
SW_GATE(forbidden_default_vlan, "Can't exclude port from default VLAN on interface %s")
SW_GATE(tagged_default_vlan, "Can't configure default VLAN on interface %s")
SW_GATE(frame_types, "Can't configure acceptable frame type on interface %s")
SW_GATE(protocol, "Can't configure ethertype at egress service tag on interface %s")
#undef SW_GATE

// Port-channel sub-interfaces forward only while ingress filtering stays on,
// so any one of them, on whichever port-channel, keeps it from being disabled.
SW_CHECK(ingress_filtering) {
    PROLOGUE();
    // The mode is tested before the sub-interfaces are searched, so an interface in the wrong mode
    // gets the message about its mode.
    if (gate(__func__, root, s, 6, "Can't disable ingress filtering on interface %s", err)) return -1;
    // The null units pointer and a predicate that ignores the owner make this a question about the
    // whole list, not about this interface.
    if (find_sub(static_cast<ZEXconfig_root_t *>(root)->interfaces.subs, nullptr,
                 [](const ZEXconfig_interfaces_sub_t &e) { return ZEXconfig_iface_desc_is_trunk_sub(&e.iface) != 0; }))
        return zex::err::write(err, "check interface %s: can't disable ingress-filtering, if port-channel with sub exist",
                         ZEXconfig_iface_stringize_desc_static(&s->iface, 0)), -1;
    return 0;
}

// Automatic membership in all VLANs does not mix with a VRF binding.
SW_CHECK(general_auto_all) {
    PROLOGUE();
    // The gate writes its own message, so a refusal needs no further text here.
    if (gate(__func__, root, s, 6, "Can't add VLAN(s) on interface %s", err)) return -1;
    const char *n = ZEXconfig_iface_stringize_desc_static(&s->iface, 0);
    const Owner ow = owner_vrf(__func__, static_cast<ZEXconfig_root_t *>(root), s, nullptr);
    // An empty owner slot has no VRF to conflict with and is accepted; an owner that is neither
    // port nor port-channel is refused.
    if (ow.status) return ow.status > 0 ? 0 : -1;
    // An empty VRF name means that the interface is not bound to one.
    if (!ow.vrf[0]) return 0;
    return zex::err::write(err, "check '%s': can't set auto-all VLANs when VRF is enabled", n), -1;
}

// ---- E1 settings ------------------------------------------------------------------
#define SW_E1(name, text)                                     \
    SW_CHECK(name) {                                          \
        PROLOGUE();                                           \
        return e1_only(__func__, s, text, err);               \
    }
// For these settings the E1 mode is the sole condition; e1_only prints the interface's long name
// into the text.
SW_E1(e1_invert, "can't configure E1 invert data on interface '%s', enable 'switchport mode e1' first")
SW_E1(e1_crc, "can't configure E1 crc on interface '%s', enable 'switchport mode e1' first")
SW_E1(e1_linecode, "can't configure E1 linecode on interface '%s', enable 'switchport mode e1' first")
SW_E1(e1_master, "can't configure E1 clock source on interface '%s', enable 'switchport mode e1' first")
#undef SW_E1

SW_CHECK(e1_timeslots) {
    PROLOGUE();
    if (e1_only(__func__, s, "can't configure E1 timeslots on interface '%s', enable 'switchport mode e1' first", err)) return -1;
    // A nonzero e1_framing means framed operation, and timeslots exist only there. The e1_framing
    // check holds the opposite side by refusing while timeslots are configured, so the two cannot
    // be combined in either order.
    if (s->e1_framing) return 0;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    return zex::err::write(err, "can't configure E1 timeslots on interface '%s', disable 'switchport e1 unframed' first", n), -1;
}

SW_CHECK(e1_framing_crc4) {
    PROLOGUE();
    if (s->mode != 2) return -1;
    // CRC4 is a part of framing, so it needs the framed state just as timeslots do.
    if (s->e1_framing) return 0;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    return zex::err::write(err, "can't configure E1 framing CRC4 on interface '%s', disable 'switchport e1 unframed' first", n), -1;
}

// Guards the change to unframed mode: everything that relies on frames must be back at its default
// first. The timeslots and CRC4 checks refuse in the other direction.
SW_CHECK(e1_framing) {
    PROLOGUE();
    if (e1_only(__func__, s, "can't configure E1 unframed mode on interface '%s', enable 'switchport mode e1' first", err)) return -1;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    // Timeslots are tested before CRC4, so with both configured the user is told about the
    // timeslots first.
    if (!ZEXconfig_bf_e1_timeslots_is_default(&s->e1_timeslots))
        return zex::err::write(err, "can't configure E1 unframed mode on interface '%s', disable 'switchport e1 timeslots' first", n), -1;
    if (s->e1_framing_crc4)
        return zex::err::write(err, "can't configure E1 unframed mode on interface '%s', disable 'switchport e1 framing' first", n), -1;
    return 0;
}

// Weighs the new mode, taken from value, against the port's hardware, its port mode and its
// channel group. The switchport still holds the old mode in s->mode while this runs.
SW_CHECK(mode) {
    PROLOGUE();
    uint32_t mode;
    // The value arrives as untyped bytes, so it is copied instead of being read through a cast
    // pointer.
    memcpy(&mode, value, 4);
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    // This restriction concerns mode 2 alone; other modes pass on to the port-mode gate whatever
    // the port's medium.
    if (mode == 2 && !fiber_or_combo(s))
        return zex::err::write(err, "can't set switchport mode e1 because interface '%s' not fiber or combo port", n), -1;
    if (gate(__func__, root, s, 6, "Can't configure port mode on interface %s", err)) return -1;
    const int idx = ZEXconfig_iface_desc_to_port(&s->iface);
    // A negative index leaves the record null, and the channel-group test is then skipped.
    const auto *p = idx >= 0 ? static_cast<ZEXconfig_root_t *>(root)->interfaces.ports.ports[idx] : nullptr;
    // A member of a channel group cannot become an E1 port; it has to leave the group first.
    if (mode == 2 && p && p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE)
        return zex::err::write(err, "can't set switchport mode e1 because on interface '%s' configured channel-group", n), -1;
    // While the slot holds 0xFFFFFFFF, no internal-usage VLAN is looked for here. The e1_slot
    // check does that when the mode is already 2, so the VLAN is tested by whichever of the two
    // settings comes second.
    if (s->e1_slot == 0xFFFFFFFFu) return 0;
    if (idx < 0) return log_err("<%s> ZEXconfig_iface_desc_to_port failed", __func__);
    return e1_iuv(__func__, root, s, "check e1 mode: not enough free VLANs to reserve internal-usage-vlan", err);
}

// Checks that the port can carry E1, that no other port of the same units has the slot id, and
// that an internal-usage VLAN can be had if the mode is already E1.
SW_CHECK(e1_slot) {
    PROLOGUE();
    uint32_t slot;
    memcpy(&slot, value, 4);
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n)) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    if (!fiber_or_combo(s))
        return zex::err::write(err, "can't set switchport mode e1 because interface '%s' not fiber or combo port", n), -1;
    if (gate(__func__, root, s, 6, "Can't configure E1 slot on interface %s", err)) return -1;
    // The port's own index lets the walk skip the port itself, so setting the same slot id again
    // is not a conflict.
    const int own = ZEXconfig_iface_desc_to_port(&s->iface);
    ZEXobject_LIST_it it;
    // The walk is limited to the units of this interface, so the same slot id on a port of other
    // units is not reported.
    for (ZEXobject_LIST_it_begin(&it, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports,
                                 ZEXconfig_iface_desc_to_units_set_static(&s->iface));
         !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
        // A port counts as a conflict only if its map entry is 1, it holds the same slot id and it
        // is not the port being checked.
        if (ZEXinterfaces_map_get_by_idx(static_cast<int>(p->idx)) != 1 || p->switchport.e1_slot != slot ||
            static_cast<int>(p->idx) == own)
            continue;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // Both returns below leave before the walk has reached its end, so the iterator is closed
        // explicitly first.
        ZEXobject_LIST_it_break(&it);
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0)
            return log_err("<%s> ZEXconfig_iface_port_to_desc failed, idx = %d", __func__, static_cast<int>(p->idx));
        return zex::err::append(err, "check 'E1 slot': id %d already configured on '%s'", static_cast<int>(slot),
                      ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    }
    // In a mode other than E1 the slot is only recorded; the mode check makes the VLAN test later,
    // when E1 is switched on.
    if (own < 0 || s->mode != 2) return 0;
    return e1_iuv(__func__, root, s, "check 'E1 slot': not enough free VLANs to reserve internal-usage-vlan", err);
}

// ---- Access lists -----------------------------------------------------------------
// IP access lists are 297-byte inline elements of "access-lists"; MAC access
// lists are the pointer slots of the sorted list "access-lists-mac".
static int acl_ip(void *root, const char *name, ZEXobject_error_description *err) {
    // Looks the list up by name and then has its contents checked against the rules. There is no
    // port-mode gate here, unlike for MAC lists.
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const int i = ZEXconfig_acls_search(&r->acls, name, root);
    if (i < 0) return zex::err::append(err, "ip access-list '%s' is not found", name), -1;
    // Any nonzero result becomes -1, so callers see a single refusal code.
    return ZEXconfig_check_specified_acl(root, &r->acls.element[i], &r->acl_rules, err) != 0 ? -1 : 0;
}
static int acl_mac(const char *fn, void *root, const SW *s, const char *name, ZEXobject_error_description *err) {
    // Mask 5 differs from the 6 used elsewhere: it admits modes 1 and 4 but not 2 alone.
    if (gate(fn, root, s, 5, "can't configure 'service-acl mac' on interface %s", err)) return -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const int i = ZEXobject_SORTED_LIST_search_element_idx(&r->acls_mac, name, root);
    // The name must resolve before the rules are checked, since a negative index cannot select an
    // element.
    if (i < 0) return zex::err::append(err, "mac access-list '%s' is not found", name), -1;
    if (ZEXconfig_check_specified_acl_mac(root, r->acls_mac.element[i], &r->acl_mac_rules, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_specified_acl_mac failed", fn);
    return 0;
}
// The value is the list's name as a string. Inbound and outbound lists pass the same test, so the
// direction plays no part in it.
SW_CHECK(in_acl) {
    PROLOGUE();
    (void)s;
    return acl_ip(root, static_cast<const char *>(value), err);
}
SW_CHECK(out_acl) {
    PROLOGUE();
    (void)s;
    return acl_ip(root, static_cast<const char *>(value), err);
}
// Passes its own name down so that the log shows which direction failed; the rule itself is the
// same for out_acl_mac.
SW_CHECK(in_acl_mac) {
    PROLOGUE();
    return acl_mac(__func__, root, s, static_cast<const char *>(value), err);
}
SW_CHECK(out_acl_mac) {
    PROLOGUE();
    return acl_mac(__func__, root, s, static_cast<const char *>(value), err);
}

// ---- Isolation ----------------------------------------------------------------------
SW_CHECK(uplink) {
    log_dbg("<%s>", __func__);
    PROLOGUE();
    ZEXconfig_iface_desc_t up;
    // A local copy gives the descriptor proper alignment for the calls below.
    memcpy(&up, value, sizeof up);
    if (gate(__func__, root, s, 6, "Can't configure private edge VLAN on interface %s", err)) return -1;
    ZEXobject_units_set mine = 0;
    ZEXconfig_iface_desc_to_units_set(&s->iface, &mine);
    const ZEXobject_units_set *theirs = ZEXconfig_iface_desc_to_units_set_static(&up);
    // The two sets must share a unit inside the cluster range. An interface on unit 1 and an
    // uplink on unit 2 have none in common and are refused; if the uplink's set is unavailable it
    // counts as empty, with the same result.
    if (!(mine & (theirs ? *theirs : 0) & ZEXOBJECT_UNITS_SET_CLUSTER)) {
        // Two buffers are needed because both names appear in the message and each must stay
        // intact until it is printed.
        char a[ZEXCONFIG_IFACE_NAME_SIZE], b[ZEXCONFIG_IFACE_NAME_SIZE];
        zex::err::append(err, "check %s switchport protected:", name_of(s->iface, a));
        zex::err::append(err, " can't set the interface %s, uplink isolation to the another unit is not allowed", name_of(up, b));
        return -1;
    }
    // A comparison result of 0 means equal descriptors: a port cannot be its own uplink.
    if (!ZEXconfig_iface_desc_cmp(&up, &s->iface)) return zex::err::write(err, "check 'uplink': PVE and uplink are the same port"), -1;
    // Uplink isolation and community isolation exclude each other. The protected_port check
    // refuses in the opposite direction, so the order in which they are configured does not
    // matter.
    if (s->protected_port) {
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!long_name(up, n)) return log_err("<%s> iface stringize desc failed", __func__);
        return zex::err::write(err, "check 'uplink': can't enable uplink isolation to '%s',\nprotected-port community isolation is already enabled", n), -1;
    }
    return 0;
}

SW_CHECK(protected_port) {
    log_dbg("<%s>", __func__);
    PROLOGUE();
    if (gate(__func__, root, s, 6, "Can't enable protected-port on interface %s", err)) return -1;
    // An uplink equal to the "none" descriptor means that uplink isolation is not configured, so
    // protection may be enabled.
    if (!ZEXconfig_iface_desc_cmp(&s->uplink, &ZEXconfig_iface_desc_none)) return 0;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->uplink, n)) return log_err("<%s> iface stringize desc failed", __func__);
    return zex::err::write(err, "check 'protected-port': can't enable protected-port community isolation,\nuplink isolation to '%s' is already being used", n), -1;
}

// Accepts a PVID only if the owner is outside any VRF, the port mode allows it, the VLAN exists
// and no sub-interface of this interface already uses it.
SW_CHECK(pvid) {
    log_dbg("<%s>", __func__);
    PROLOGUE();
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const char *kind = nullptr;
    const Owner o_ = owner_vrf(__func__, r, s, &kind);
    // An empty owner slot is refused here as well, whereas general_auto_all accepts it.
    if (o_.status) return -1;
    // Tested before the port mode, so an interface in a VRF gets the message about the VRF.
    if (o_.vrf[0]) {
        // Written at the end pointer, which stays where it was.
        zex::err::write_at_end(err, "check 'PVID': can't set PVID for %s in VRF", kind);
        return -1;
    }
    if (gate(__func__, root, s, 6, "Can't configure PVID on interface %s", err)) return -1;
    uint32_t vid;
    memcpy(&vid, value, 4);
    if (!ZEXconfig_vlan_is_exist(vid, root)) {
        zex::err::replace(err, "check %s 'PVID': vlan with id %d does not exist", ZEXconfig_iface_stringize_desc_static(&s->iface, 0),
                  static_cast<int>(vid));
        return -1;
    }
    bool failed = false;
    // The same VLAN cannot serve as PVID and as a sub-interface of one parent; the search
    // therefore takes the owner's descriptor together with the id.
    if (const ZEXconfig_interfaces_sub_t *e = sub_of_parent(r->interfaces.subs, s->iface, vid, failed)) {
        if (failed) return log_err("<%s> Get parent desc failed", __func__);
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        // The refusal stands even if the sub-interface's name cannot be printed; "unknown" then
        // takes its place.
        return zex::err::write(err, "check 'PVID': can't set PVID %d (using subinterface %s)", static_cast<int>(vid),
                         long_name(e->iface, n) ? n : "unknown"), -1;
    }
    return 0;
}

#undef PROLOGUE
#undef SW_CHECK
}  // extern "C"

extern "C" {

// The rule both VLAN sets share: every VLAN exists, is not in the other set
// and is not taken by a sub-interface of the owner.
int ZEXconfig_check_interfaces_switchport_tag_untag(void *root, int tagged, const char *name1, const char *name0, const void *subs,
                                                    const ZEXconfig_bf_vlans_t *set, const ZEXconfig_bf_vlans_t *other,
                                                    ZEXconfig_iface_desc_t owner, ZEXobject_error_description *err) {
    // The results are 1 for a set that passes, 0 for a missing VLAN or one found in the other set,
    // and -1 for a sub-interface conflict or a null argument. Callers must compare with 1, since 0
    // is a refusal here.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {set, "bf_vlan"}, {err, "err"}})) return -1;
    const char *word = tagged ? "tagged" : "untagged", *other_word = tagged ? "untagged" : "tagged";
    const uint32_t cnt = ZEXconfig_bf_base_cnt(set);
    // Bits are numbered from 0 and VLANs from 1, so bit 9 stands for VLAN 10. The loop stops at
    // the first VLAN that breaks a rule, and an empty set reaches the 1 at the end.
    for (uint32_t bit = 0; bit < cnt; ++bit) {
        if (!ZEXconfig_bf_base_get_bit(set, bit)) continue;
        const uint32_t v = bit + 1;
        if (!ZEXconfig_vlan_is_exist(v, root)) {
            zex::err::replace(err, "check %s '%s': vlan with id %d does not exist", name0, word, static_cast<int>(v));
            return 0;
        }
        // A null other set skips this rule. A VLAN that is to change from untagged to tagged must
        // first leave the untagged set.
        if (other && ZEXconfig_bf_base_get_bit(other, bit))
            return zex::err::write(err, "check '%s': VLAN %d can't be included in the interface %s (VLAN '%d' added %s)", word,
                             static_cast<int>(v), name1, static_cast<int>(v), other_word), 0;
        // Without a sub-interface list the last rule is skipped and the next VLAN follows.
        if (!subs) continue;
        bool failed = false;
        const ZEXconfig_interfaces_sub_t *e = sub_of_parent(*static_cast<const ZEXconfig_interfaces_subs_t *>(subs), owner, v, failed);
        // Tested before the result pointer, so a failed search is not taken for an absence of
        // sub-interfaces.
        if (failed) return log_err("<%s> Get parent desc failed", "ZEXconfig_check_interfaces_switchport_subif_vlans");
        if (!e) continue;
        char sn[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!long_name(e->iface, sn)) return log_err("<%s> iface stringize desc failed", __func__);
        return zex::err::write(err, "check '%s': VLAN %d can't be included in the interface %s (exist subinterface '%s')", word,
                         static_cast<int>(v), name1, sn), -1;
    }
    return 1;
}

// Serves both VLAN sets; the tagged flag picks the wording and the set to compare with. It finds
// the owner's record, applies the VRF rule and leaves the per-VLAN rules to the function above.
static int vlan_set_check(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                          bool tagged) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const SW *s = static_cast<const SW *>(o);
    // Both forms of the name are needed: the shared rule prints the short one when a VLAN is
    // missing and the long one for conflicts.
    char n1[ZEXCONFIG_IFACE_NAME_SIZE], n0[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!long_name(s->iface, n1)) return log_err("<%s> iface stringize desc failed", fn);
    if (gate(fn, root, s, 6, "Can't change membership into VLAN on interface %s", err)) return -1;
    if (ZEXconfig_iface_stringize_desc(&s->iface, 0, n0, sizeof n0) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const char *vrf = nullptr;
    const SW *owner_swp = nullptr;
    if (ZEXconfig_iface_desc_is_port(&s->iface)) {
        const int i = ZEXconfig_iface_desc_to_port(&s->iface);
        // With no owner record there is nothing to compare against, so the set is accepted; the
        // port-channel branch does the same.
        if (i < 0 || !r->interfaces.ports.ports[i]) return 0;
        vrf = r->interfaces.ports.ports[i]->vrf, owner_swp = &r->interfaces.ports.ports[i]->switchport;
    } else {
        const int i = ZEXconfig_iface_desc_to_trunk(&s->iface);
        if (i < 0 || !r->interfaces.trunks.trunks[i]) return 0;
        vrf = r->interfaces.trunks.trunks[i]->vrf, owner_swp = &r->interfaces.trunks.trunks[i]->switchport;
    }
    const auto *set = static_cast<const ZEXconfig_bf_vlans_t *>(value);
    // An empty set passes in a VRF, so existing memberships can still be cleared there.
    if (vrf[0] && !ZEXconfig_bf_base_is_empty(set)) {
        zex::err::write(err,
                           tagged ? "check '%s': can't set tagged VLANs when VRF is enabled" : "check '%s': can't set untagged VLANs when VRF is enabled",
                           n0);
        return -1;
    }
    // The opposite set is taken from the record in the tree rather than from the node passed in.
    const ZEXconfig_bf_vlans_t *other = tagged ? &owner_swp->untaggeds : &owner_swp->taggeds;
    // Only 1 means success; both 0 and -1 become a refusal.
    return ZEXconfig_check_interfaces_switchport_tag_untag(root, tagged, n1, n0, &r->interfaces.subs, set, other, s->iface, err) == 1 ? 0 : -1;
}

}  // extern "C"

// Makes just the existence part of the PVID check, without the VRF, port-mode and sub-interface
// rules. It uses the full check's name in the prologue and the same message text, so the user sees
// no difference.
int zex::ports::switchport_pvid_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue("ZEXconfig_check_interfaces_switchport_pvid", root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const SW *s = static_cast<const SW *>(o);
    uint32_t vid;
    memcpy(&vid, value, 4);
    if (ZEXconfig_vlan_is_exist(vid, root)) return 0;
    zex::err::replace(err, "check %s 'PVID': vlan with id %d does not exist", ZEXconfig_iface_stringize_desc_static(&s->iface, 0),
                      static_cast<int>(vid));
    return -1;
}

// The counterpart for the tagged set: it tests that the VLANs exist, and leaves out the overlap
// with the untagged set, the VRF and the sub-interfaces.
int zex::ports::switchport_taggeds_exist(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue("ZEXconfig_check_interfaces_switchport_taggeds", root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const SW *s = static_cast<const SW *>(o);
    const auto *set = static_cast<const ZEXconfig_bf_vlans_t *>(value);
    const uint32_t cnt = ZEXconfig_bf_base_cnt(set);
    for (uint32_t bit = 0; bit < cnt; ++bit) {
        // Skips bits that are clear and VLANs that exist; what remains is the first missing VLAN,
        // reported as bit + 1.
        if (!ZEXconfig_bf_base_get_bit(set, bit) || ZEXconfig_vlan_is_exist(bit + 1, root)) continue;
        zex::err::replace(err, "check %s '%s': vlan with id %d does not exist", ZEXconfig_iface_stringize_desc_static(&s->iface, 0),
                          "tagged", static_cast<int>(bit + 1));
        return -1;
    }
    return 0;
}

extern "C" {

// The flag true selects the tagged wording and compares the new set with the stored untagged one;
// the function below does the reverse.
int ZEXconfig_check_interfaces_switchport_taggeds(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return vlan_set_check(__func__, root, o, value, size, err, true);
}
int ZEXconfig_check_interfaces_switchport_untaggeds(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return vlan_set_check(__func__, root, o, value, size, err, false);
}

}  // extern "C"

extern "C" {

// A MAC-group binding names a VLAN that must exist.
int ZEXconfig_check_interfaces_switchport_mac_group_vlan(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    // A null value is accepted only together with size 0; with any other size the arguments
    // contradict each other.
    if (!value) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    // The reverse mismatch, a pointer with no bytes behind it, is refused before four bytes are
    // copied from it.
    if (size == 0) return ZEXlog_is_eq_u(__func__, __LINE__, "size", 0, 0), -1;
    uint32_t vlan;
    memcpy(&vlan, value, 4);
    // An existing VLAN ends the check here. The steps up the tree that follow serve only to name
    // the interface in the error.
    if (ZEXconfig_vlan_is_exist(vlan, root)) return 0;
    // The node sits in the MAC-group list, and that list sits in the switchport, so two parent
    // steps lead to the descriptor.
    const auto *list = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(o)->parent);
    const auto *swp = list ? static_cast<const SW *>(list->parent) : nullptr;
    // The types are verified before the switchport's descriptor is read, because the parent
    // pointers are untyped and the casts above prove nothing.
    if (!list || list->type != ZEXconfig_type__interfaces_switchport_mac_groups) {
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                   ZEXconfig_type__interfaces_switchport_mac_groups, list ? static_cast<int>(list->type) : -1);
        return -1;
    }
    if (!swp || swp->hdr.type != ZEXconfig_type__interfaces_switchport) {
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 1,
                   ZEXconfig_type__interfaces_switchport, swp ? static_cast<int>(swp->hdr.type) : -1);
        return -1;
    }
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&swp->iface, 0, n, sizeof n) != 0) return log_err("<%s> iface stringize desc failed", __func__);
    zex::err::replace(err, "check %s 'macs-group vlan': vlan with id %d does not exist", n, static_cast<int>(vlan));
    // The result is -1 on this whole path, since the VLAN was already found missing.
    return -1;
}

}  // extern "C"
