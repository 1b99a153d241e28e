// DHCP failovers: one per VRF, each pairing this server with a partner over
// the failover channel of the same VRF.
#include "enum_table.hpp"
#include "internal.hpp"
#include "zexconfig/objects.h"
#include "zexconfig/redundancy.h"

namespace {

using zex::dhcp::given;
using F = ZEXconfig_dhcp_server_failover_t;
using FL = ZEXconfig_dhcp_server_failovers_t;

// Must stay equal to the number of "active-active" in kModes: the checks compare the stored mode
// with it.
constexpr uint32_t kActiveActive = 1;

constexpr zex::enums::Entry kModes[] = {{0, "active-standby"}, {1, "active-active"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_dhcp_server_failover_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'",
                                 "%%%s-%s-%s: <%s> unknown mode: %d", nullptr, 0, zex::enums::Unknown::keep_and_fail};
// The numbers are the stored values. A role not yet chosen is -1, which has no entry here on
// purpose: the enable check looks for it.
constexpr zex::enums::Entry kRoles[] = {{0, "primary"}, {1, "secondary"}};
constexpr ZEXconfig_enum_table_t kRolesT = zex::enums::table(kRoles);
constexpr zex::enums::Enum kRole{&kRolesT, "ZEXconfig_dhcp_server_failover_role_parse", "%%%s-%s-%s: <%s> unknown role: '%s'",
                                 "%%%s-%s-%s: <%s> unknown role: %d", nullptr, 0, zex::enums::Unknown::keep_and_fail};

// The defaults declared here have to agree with ZEXconfig_init_dhcp_server_failover, which sets
// the same -1 for the role and 0 for auto-partner-down. Enable and mode carry checks, since the
// rules of active-active can be broken by changing either.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(F, enable), "enable").with_check(ZEXconfig_check_dhcp_server_failover_enable),
    zex::enumeration(ZEX_FIELD(F, mode), "mode", ZEXconfig_dhcp_server_failover_mode_stringize,
                     ZEXconfig_dhcp_server_failover_mode_parse)
        .with_check(ZEXconfig_check_dhcp_server_failover_mode),
    zex::enumeration(ZEX_FIELD(F, role), "role", ZEXconfig_dhcp_server_failover_role_stringize,
                     ZEXconfig_dhcp_server_failover_role_parse)
        .dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(F, maximum_client_lead_time), "maximum-client-lead-time"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(F, auto_partner_down), "auto-partner-down").dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(F, load_balance), "load-balance"),
};
constexpr zex::NodeDecl kFailoverDecl = zex::leaf("ZEXconfig_dhcp_failover_ref_init", kAttrs);

int filtered_cb(void *f, const void *e) { return ZEXconfig_dhcp_server_failovers_filter_is_filtered_object(f, e); }

// The failover list filters by VRF besides.
constexpr zex::NodeDecl failovers_decl() {
    // Starts from the declaration shared by the pointer lists and adds just the two filter
    // callbacks, all at compile time.
    zex::NodeDecl d = ZEX_DHCP_PLIST(dhcp_server_failovers, FL, dhcp_server_failover, F);
    d.cb.filter_init = ZEXconfig_dhcp_server_failovers_filter_init;
    d.cb.filter_is_filtered_object = filtered_cb;
    return d;
}
constexpr zex::NodeDecl kFailoversDecl = failovers_decl();

const F *failover_of(const void *o) { return static_cast<const F *>(o); }
// The VRF the failover channel is asked for: the element's name, "1" for the global VRF.
const char *channel_vrf(const F &f) { return f.name[0] ? f.name : "1"; }

// Active-active needs one remote partner: a remote object group of the
// channel may not hold more than one address.
int check_mode_rule(void *root, const F &f, ZEXobject_error_description *err) {
    // Called from both the enable check and the mode check. The channel is looked up by VRF, with
    // "1" standing for the global one.
    const ZEXconfig_failover_t *ch = ZEXconfig_get_failover_by_vrf(root, channel_vrf(f));
    // The rule concerns object groups only. With no channel, with a valid single remote address or
    // with no group named there is nothing to count, so it passes; the enable check still goes on
    // to ZEXconfig_check_failover_by_type.
    if (!ch || network_ip_address_is_valid(&ch->remote_address) || !ch->remote_object_group[0]) return 0;
    const void *group = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks,
                                                                              ch->remote_object_group, root);
    // A group that is named but not found is an error, not an empty group.
    if (!zex::given(__func__, __LINE__, {{group, "network"}})) return -1;
    uint32_t count = 0;
    if (ZEXconfig_failover_og_remote_addr_count_get(ch, group, &count) != 0) return -1;
    // None or one address passes; two or more are refused.
    if (count < 2) return 0;
    zex::err::append(err, "mode '%s' cannot be used with more than one remote address", "active-active");
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dhcp_server_failovers, kFailoversDecl)
ZEX_REFLECTION_INIT(dhcp_server_failover, kFailoverDecl)

void ZEXconfig_init_dhcp_server_failovers(void *o, void *parent) {
    zex::dhcp::init_list<FL>(o, parent, ZEXconfig_type__dhcp_server_failovers,
                             ZEXconfig_dhcp_server_failovers_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dhcp_server_failover(void *o, void *parent) {
    F *f = zex::dhcp::init_element<F>(o, parent, ZEXconfig_type__dhcp_server_failover,
                                      ZEXconfig_dhcp_server_failover_reflection_init, __func__, __LINE__);
    if (!f) return;
    f->enable = 0;
    // A new failover starts as active-active but without a role, so the enable check refuses it
    // until a role is set or the mode is changed.
    f->mode = kActiveActive;
    f->role = -1;
    f->maximum_client_lead_time = 1800;
    f->auto_partner_down = 0;
    f->load_balance = 1;
}
void *ZEXconfig_dhcp_server_failover_default_get(void) {
    // Built on the first call only; later calls return the same shared record.
    static F *rec = zex::og::default_record<F>(ZEXconfig_init_dhcp_server_failover);
    return rec;
}

int ZEXconfig_dhcp_server_failover_mode_parse(const char *s, uint32_t *v) { return zex::enums::parse(kMode, s, v); }
const char *ZEXconfig_dhcp_server_failover_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }
int ZEXconfig_dhcp_server_failover_role_parse(const char *s, uint32_t *v) { return zex::enums::parse(kRole, s, v); }
// An unset role of -1 becomes 4294967295 as a uint32_t, a number that kRoles does not hold.
const char *ZEXconfig_dhcp_server_failover_role_stringize(uint32_t v) { return zex::enums::stringize(kRole, __func__, v); }

// The name is the VRF, or "1" when the field is empty. It lies in one static buffer, so the next
// call overwrites it.
const char *ZEXconfig_dhcp_server_failover_name_get(const void *o) {
    static char buf[32];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return zex::og::static_copy(buf, channel_vrf(*failover_of(o)));
}
int ZEXconfig_dhcp_server_failover_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // The default VRF is not stored: the field stays as it is, empty on a new element. The rest of
    // the code relies on an empty name meaning the global VRF.
    if (!lh_netns_is_default(name)) zex::og::copy_cut(static_cast<F *>(o)->name, name);
    return 0;
}

int ZEXconfig_dhcp_server_failovers_search(void *l, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}})) return -1;
    // Names are compared as VRFs through lh_netns_eq and not as plain text, since the stored name
    // of the global VRF is empty while its shown name is "1".
    return zex::og::find(static_cast<const FL *>(l), [&](const F &f) { return lh_netns_eq(f.name, name) != 0; });
}
int ZEXconfig_dhcp_server_failovers_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<FL>(l, __func__, __LINE__);
}
int ZEXconfig_dhcp_server_failovers_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Asked before a slot is taken, so an unknown VRF leaves the list unchanged.
    if (!zex::dhcp::vrf_exists(root, name)) return zex::err::write(err, "VRF %s does not exist", name), -1;
    auto *list = static_cast<FL *>(l);
    const int idx = zex::dhcp::take(list, err, ZEXconfig_init_dhcp_server_failover,
                                    "Maximum number of failovers: %d, delete some first", "failovers->element[idx]", __func__,
                                    __LINE__);
    // A negative index means that no slot was taken, and must not be used to reach an element. As
    // in name_set, the default VRF leaves the name empty.
    if (idx >= 0 && !lh_netns_is_default(name)) zex::og::copy_cut(list->element[idx]->name, name);
    return idx;
}
int ZEXconfig_dhcp_server_failovers_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<FL *>(l), idx, "failovers->element[idx]", __func__, __LINE__);
}
// Prepares the filter as raw bytes: a flag in byte 0 and the VRF name in bytes 1 to 32, so the
// caller must supply at least 33 bytes. The text "red" gives 1, then the three letters, then
// zeros.
int ZEXconfig_dhcp_server_failovers_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    // At most 31 characters, so that the last of the 32 zeroed bytes is left as the terminator.
    if (strlen(text) > 31) return -1;
    auto *f = static_cast<char *>(filter);
    memset(f + 1, 0, 32);
    memcpy(f + 1, text, strlen(text));
    f[0] = 1;
    return 0;
}
// Returns 1 for a failover to be left out, one of another VRF, and 0 for one to be shown. A null
// argument gives 0 too, so it hides nothing.
int ZEXconfig_dhcp_server_failovers_filter_is_filtered_object(void *filter, const void *o) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {o, "o"}})) return 0;
    // The name starts after the flag byte that filter_init sets.
    return lh_netns_eq(failover_of(o)->name, static_cast<const char *>(filter) + 1) ? 0 : 1;
}

int ZEXconfig_dhcp_server_failover_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dhcp_server_failover, ZEXconfig_init_dhcp_server_failover,
                                    __func__, __LINE__);
}
// Hands the single reset above to the shared list reset, which applies it to the elements.
int ZEXconfig_dhcp_server_failovers_default(void *l, void *root, ZEXobject_error_description *err) {
    return zex::dhcp::reset_list<FL>(l, root, err, ZEXconfig_type__dhcp_server_failovers,
                                     ZEXconfig_dhcp_server_failover_default, __func__, __LINE__);
}

// Checks whether the failover can run, using the settings stored in the element: its VRF, mode and
// role, and the pools and channel around it. The first rule broken ends the check, with its text
// after a common prefix.
int ZEXconfig_check_dhcp_server_failover_enable(void *root, void *o, const void *v, uint32_t size,
                                                ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    const F &f = *failover_of(o);
    // The prefix is built in pieces, the quote opened here being closed below. For the VRF "red"
    // it reads "check 'dhcp-server failover vrf red': ", and for the global one the middle part is
    // left out.
    zex::err::append(err, "check 'dhcp-server failover");
    if (f.name[0]) zex::err::append(err, " vrf %s", f.name);
    zex::err::append(err, "': ");
    if (f.name[0] && !zex::dhcp::vrf_exists(root, f.name)) return zex::err::append(err, "VRF '%s' does not exist", f.name), -1;
    char vrf[32];
    zex::og::copy_cut(vrf, channel_vrf(f));
    // The rules below belong to active-active; in the other mode only the channel is checked, with
    // a different last argument from the one used at the end.
    if (f.mode != kActiveActive) return ZEXconfig_check_failover_by_type(root, vrf, err, 0) != 0 ? -1 : 0;
    if (check_mode_rule(root, f, err) != 0) return -1;
    if (as_root(root)->cluster.enable == 1)
        return zex::err::append(err, "mode '%s' is not supported with cluster", "active-active"), -1;
    // Catches the value set at init, so that active-active cannot be enabled before a role is
    // chosen.
    if (f.role == -1) return zex::err::append(err, "'role' parameter must be set for '%s' mode", "active-active"), -1;
    bool ranged = false;
    // Looks for one pool in use, in the failover's own VRF, with a valid range; one is enough. A
    // pool of another VRF does not count, even if it has a range.
    for (const auto *p : zex::dhcp::ptrs(as_root(root)->dhcp_server.pools))
        if (ZEXobject_in_use(p) && lh_netns_eq(p->vrf_instance, f.name) && ZEXconfig_dhcp_server_pool_has_valid_range(p)) {
            ranged = true;
            break;
        }
    if (!ranged)
        return zex::err::append(err, "'address-range' parameter must be set at least in one pool for '%s' mode", "active-active"),
               -1;
    return ZEXconfig_check_failover_by_type(root, vrf, err, 3) != 0 ? -1 : 0;
}

int ZEXconfig_check_dhcp_server_failover_mode(void *root, void *o, const void *v, uint32_t size,
                                              ZEXobject_error_description *err) {
    // err is not among the arguments required at this point: it is tested further down, once there
    // is a value to check.
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    if (g <= 0) return g;
    if (!given(__func__, __LINE__, {{err, "err"}})) return -1;
    zex::err::append(err, "check 'mode': ");
    uint32_t mode;
    // The mode comes from the proposed value, because the element may still hold the old one. It
    // is copied out as v is an untyped pointer with no promise of alignment.
    memcpy(&mode, v, sizeof mode);
    // Only a change to active-active can break the rule on remote addresses; the role and the
    // pools are left to the enable check.
    return mode == kActiveActive ? check_mode_rule(root, *failover_of(o), err) : 0;
}

int ZEXconfig_check_dhcp_server_failover(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    F *f = static_cast<F *>(o);
    // A failover that is unused or switched off passes without a look at its settings, so it may
    // be stored half configured.
    if (!ZEXobject_in_use(f) || f->enable != 1) return 0;
    // Runs the same check as setting the switch does, on the stored value and against the
    // candidate configuration.
    return ZEXconfig_check_dhcp_server_failover_enable(&cfgs->candidate, f, &f->enable, 1, err);
}

int ZEXconfig_check_dhcp_server_failovers(ZEXconfigs *cfgs, void *l, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l, "o"}, {err, "err"}})) return -1;
    // Empty slots are null and skipped. The first failure ends the walk, so err describes that
    // failover alone.
    for (F *f : zex::dhcp::ptrs(*static_cast<FL *>(l)))
        if (f && ZEXconfig_check_dhcp_server_failover(cfgs, f, err) != 0) return -1;
    return 0;
}

}  // extern "C"
