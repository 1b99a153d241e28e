// IPsec VPNs: the sorted pointer list of 500 VPNs, each keyed by IKE through
// a gateway and a policy or by hand (manual.cpp); the area check of the
// enabled VPNs, the GRE tunnels' hold on a VPN, the queries by which tunnels
// and gateways find the VPN that uses them, and the VRF users.
#include <cstdio>

#include "ipsec_internal.hpp"
#include "lh.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using Vpns = ZEXconfig_ipsec_vpns_t;
using Vpn = ZEXconfig_ipsec_vpn_t;
using Ike = ZEXconfig_ipsec_vpn_ike_t;

// All bits set means no track, which leaves 0 free as an ordinary track id that the check looks
// up. The init, the declared default and the track check must agree on this value.
constexpr uint32_t kTrackNone = 0xFFFFFFFF;

// The three enumerations of a VPN load an unknown text as 0 (none) after
// their own log line.
constexpr zex::enums::Entry kKeingModes[] = {{1, "ike"}, {2, "manual"}};
// No table has an entry for 0, the value kept for none. A new VPN starts with 1, 'tunnel'.
constexpr zex::enums::Entry kConnTypes[] = {{1, "tunnel"}, {2, "transport"}};
constexpr zex::enums::Entry kCriteria[] = {{1, "by-request"}, {2, "route"}, {3, "immediate"}};
constexpr ZEXconfig_enum_table_t kKeingModesT = zex::enums::table(kKeingModes), kConnTypesT = zex::enums::table(kConnTypes),
                                 kCriteriaT = zex::enums::table(kCriteria);
// Returns -1 for a null pointer alone. An unknown text gives 0 with success, so a load goes on,
// and the gap shows up later: the enable check asks for the 'mode' when the keying mode is 0, and
// the IKE check asks for 'ike establish-tunnel' when the criteria is 0. The fn argument carries
// the name of the public function into the log.
int parse_or_none(const ZEXconfig_enum_table_t &t, const char *str, uint32_t *data, const char *what, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    if (ZEXconfig_enum_parse(&t, str, data) == 0) return 0;
    ZEX_LOG_ERR("<%s> unknown %s: '%s'", fn, what, str);
    *data = 0;
    return 0;
}
const char *stringize_known(const ZEXconfig_enum_table_t &t, uint32_t v, const char *what, const char *fn) {
    // None is an ordinary value and gives null quietly; a value outside the table gives null too,
    // but with a log line.
    if (v == 0) return nullptr;
    const char *text = ZEXconfig_enum_stringize(&t, v);
    if (!text) ZEX_LOG_ERR("<%s> unknown %s: '%d'", fn, what, static_cast<int>(v));
    return text;
}

// The attributes declared with dflt(0) are ones that the init sets to 0. Those it sets to
// something else (dscp 63, margintime 540, rekey 1, rekeyfuzz 100) have no default declared here.
// Whoever changes a value in the init must look at this table as well.
constexpr zex::AttrDecl kIkeAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, dscp), "dscp"),
    zex::enumeration(ZEX_FIELD(Ike, establish_criteria), "establish-criteria",
                     ZEXconfig_ipsec_vpn_ike_establish_criteria_stringize, ZEXconfig_ipsec_vpn_ike_establish_criteria_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ike, gateway), "gateway").with_check(ZEXconfig_check_ipsec_vpn_ike_gateway),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, inactivity), "inactivity").dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ike, ipsec_policy), "ipsec-policy")
        .with_check(ZEXconfig_check_ipsec_vpn_ike_ipsec_policy),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, marginkilobytes), "marginkilobytes").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, marginpackets), "marginpackets").dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, margintime), "margintime"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ike, rekey), "rekey"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ike, rekeyfuzz), "rekeyfuzz"),
};
constexpr zex::NodeDecl kIkeDecl = zex::leaf("ipsec_vpn_ike_ref_init", kIkeAttrs);

// The check on 'enable' is the widest one: it goes through the whole keying part of the VPN, while
// the checks on 'track-id' and 'vrf-instance' look up just the object that their value names.
constexpr zex::AttrDecl kVpnAttrs[] = {
    zex::enumeration(ZEX_FIELD(Vpn, conn_type), "conn_type", ZEXconfig_ipsec_vpn_conn_type_stringize,
                     ZEXconfig_ipsec_vpn_conn_type_parse),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Vpn, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Vpn, enable), "enable").with_check(ZEXconfig_check_ipsec_vpn_enable),
    zex::enumeration(ZEX_FIELD(Vpn, keing_mode), "keing-mode", ZEXconfig_ipsec_vpn_keing_mode_stringize,
                     ZEXconfig_ipsec_vpn_keing_mode_parse),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Vpn, track_id), "track-id").dflt(kTrackNone).with_check(ZEXconfig_check_ipsec_vpn_track_id),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Vpn, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_ipsec_vpn_vrf_instance),
};
// Both parts lie inside the VPN record and are there whatever the keying mode is; the mode decides
// which of them the enable check reads.
constexpr zex::ChildDecl kVpnChildren[] = {
    zex::child(ZEX_FIELD(Vpn, ike), "ike", ZEXconfig_ipsec_vpn_ike_reflection_init),
    zex::child(ZEX_FIELD(Vpn, manual), "manual", ZEXconfig_ipsec_vpn_manual_reflection_init),
};
constexpr zex::NodeDecl kVpnDecl = zex::map("ipsec_vpn_ref_init", kVpnAttrs, kVpnChildren);
// Unlike the subnets list, this one declares no compare of its own.
constexpr zex::NodeDecl kVpnsDecl = zex::list(
    "ipsec_vpns_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IPSEC_VPNS_CNT,
    zex::ElementDecl{sizeof(Vpn), ZEXconfig_ipsec_vpn_reflection_init, ZEXconfig_ipsec_vpn_name_get,
                     ZEXconfig_ipsec_vpn_name_set, ZEXconfig_ipsec_vpn_default_get},
    zex::Callbacks{.names_get = ZEXconfig_ipsec_vpns_names_get, .create = ZEXconfig_ipsec_vpns_create,
                   .alloc = ZEXconfig_ipsec_vpns_alloc, .clear = ZEXconfig_ipsec_vpns_clear});

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// The first VPN, from slot 0 up to the first empty slot or VPN not in use,
// that fn accepts: its slot, or -1.
template <typename Fn>
int first_vpn(const void *list, Fn fn) {
    if (!list) return -1;
    const auto *l = static_cast<const Vpns *>(list);
    for (int i = 0; i < ZEXCONFIG_IPSEC_VPNS_CNT; ++i) {
        const Vpn *v = l->element[i];
        // The walk ends at the first gap, so the searches built on it count on the VPNs in use
        // filling the slots from 0 without holes; a VPN behind a hole would not be found.
        if (!ZEXobject_in_use(v)) break;
        if (fn(*v)) return i;
    }
    return -1;
}

// The VPN whose part `o` is (its parent when that is a VPN), and its name
// for the messages.
const Vpn *vpn_of(const void *o) {
    // The type in the parent's header is tested before the cast, so a part that has no parent, or
    // a parent of another kind, gives null. The link is the one that the VPN's init sets when it
    // passes itself to the init of its parts.
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(o)->parent);
    return parent && parent->type == ZEXconfig_type__ipsec_vpn ? reinterpret_cast<const Vpn *>(parent) : nullptr;
}
const char *vpn_name(const void *part) {
    const Vpn *v = vpn_of(part);
    // An empty string and not null, because the result goes straight into a '%.32s' of the
    // messages.
    return v ? v->name : "";
}

// An enabled GRE tunnel that takes an address from the VPN.
int used_on_gre(void *root, const Vpn *vpn, ZEXobject_error_description *err) {
    const auto &gres = as_root(root)->tunnels.gres.element;
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_GRES_CNT; ++i) {
        const ZEXconfig_tunnels_gre_t &g = gres[i];
        // A disabled tunnel has no hold on the VPN. One that is enabled later is not seen here, as
        // the loop reads the state of the moment.
        if (!ZEXobject_in_use(&g) || !g.enable) continue;
        // The field is tested for being empty first, since an empty one names no VPN and would
        // otherwise equal the name of a record just initialised. Tunnels count from 1 in the
        // message: slot 0 is gre 1.
        if (g.local_address_xauth[0] && zex::og::same(g.local_address_xauth, vpn->name))
            return zex::err::append(err, "check IPsec VPN '%.32s': VPN is used on gre %u as local address", vpn->name,
                                    i + 1),
                   -1;
        if ((g.management_ip[0] && zex::og::same(g.management_ip, vpn->name)) ||
            (g.data_ip[0] && zex::og::same(g.data_ip, vpn->name)))
            return zex::err::append(err, "check IPsec VPN '%.32s': VPN is used on gre %u as remote address", vpn->name,
                                    i + 1),
                   -1;
    }
    return 0;
}
// Gives the GRE test the untyped signature with which the reset of a VPN takes its guard.
int gre_guard(void *root, const void *o, ZEXobject_error_description *err) {
    return used_on_gre(root, static_cast<const Vpn *>(o), err);
}

// The slot of the gateway in use named so, or -1.
int gateway_slot(void *root, const char *name) {
    return ZEXobject_SORTED_LIST_search_element_idx(&as_root(root)->security.ike.gateways, name, root);
}

// A name field that fills its 32 bytes without an end: logged, -1.
bool unterminated(const char (&field)[32], const char *what, const char *fn) {
    // Run before a name is logged with '%s' or searched for, as both read up to a terminating
    // zero. The log line here prints at most the size of the field for the same reason.
    if (memchr(field, 0, sizeof field)) return false;
    ZEX_LOG_ERR("<%s> %s name '%.*s' is not null-terminated", fn, what, static_cast<int>(sizeof field), field);
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ipsec_vpns, kVpnsDecl)
ZEX_REFLECTION_INIT(ipsec_vpn, kVpnDecl)
ZEX_REFLECTION_INIT(ipsec_vpn_ike, kIkeDecl)

int ZEXconfig_ipsec_vpn_keing_mode_parse(const char *str, uint32_t *data) {
    return parse_or_none(kKeingModesT, str, data, "keing mode", __func__);
}
const char *ZEXconfig_ipsec_vpn_keing_mode_stringize(uint32_t v) {
    return stringize_known(kKeingModesT, v, "keing mode", __func__);
}
int ZEXconfig_ipsec_vpn_conn_type_parse(const char *str, uint32_t *data) {
    return parse_or_none(kConnTypesT, str, data, "conn type", __func__);
}
const char *ZEXconfig_ipsec_vpn_conn_type_stringize(uint32_t v) {
    return stringize_known(kConnTypesT, v, "conn type", __func__);
}
int ZEXconfig_ipsec_vpn_ike_establish_criteria_parse(const char *str, uint32_t *data) {
    return parse_or_none(kCriteriaT, str, data, "establish criteria", __func__);
}

// ---- the list --------------------------------------------------------------------------
void ZEXconfig_init_ipsec_vpns(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Vpns>(o, parent, ZEXconfig_type__ipsec_vpns, ZEXconfig_ipsec_vpns_reflection_init, __func__);
}
int ZEXconfig_ipsec_vpns_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Vpns *>(list)) : -1;
}
// No attribute is checked at creation: the new record is disabled by its init, and a disabled VPN
// may stay incomplete. The checks count once it is enabled.
int ZEXconfig_ipsec_vpns_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const int idx = ZEXobject_SORTED_LIST_insert_fast(list, name, root, err);
    if (idx < 0)
        return zex::err::replace(err, "Maximum number of IPsec VPNs: %d, delete some first", ZEXCONFIG_IPSEC_VPNS_CNT), -1;
    return zex::ipsec::take<Vpns, Vpn>(static_cast<Vpns *>(list), idx, ZEXconfig_init_ipsec_vpn, __func__);
}
int ZEXconfig_ipsec_vpns_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Vpns *>(list), idx, "element", __func__, __LINE__);
}
// Lists the names of the VPNs in one VRF, which the filter names. The word 'all' takes the VPNs of
// every VRF.
int ZEXconfig_ipsec_vpns_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                   uint32_t *length) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {filter, "filter"}, {buffer, "buffer"}})) return -1;
    // A VPN of the default VRF keeps an empty vrf_instance, so a filter that names the default one
    // is turned into an empty string before the comparison.
    const char *vrf = lh_netns_is_default(filter) ? "" : filter;
    const bool all = lh_netns_eq(filter, "all");
    const auto *l = static_cast<const Vpns *>(list);
    for (int i = 0; i < ZEXCONFIG_IPSEC_VPNS_CNT; ++i) {
        const Vpn *v = l->element[i];
        // Here a gap is passed over, where the searches above stop at it.
        if (!ZEXobject_in_use(v)) continue;
        if (!all && !lh_netns_eq(v->vrf_instance, vrf)) continue;
        if (ZEXconfig_buffer_add(buffer, size, length, v->name) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_ipsec_vpns_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::og::remove_all<Vpns>(list, root, err, ZEXconfig_type__ipsec_vpns, ZEXconfig_ipsec_vpn_default, 1, true,
                                     __func__, __LINE__);
}

// The comparison covers the whole field, so a gateway name of full length matches too. An empty
// name would match the first VPN without a gateway, so callers should pass a name that is set.
int ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(const void *list, const char *gateway) {
    if (!gateway) return -1;
    return first_vpn(list, [&](const Vpn &v) { return strncmp(v.ike.gateway, gateway, sizeof v.ike.gateway) == 0; });
}
// The keying mode is not looked at: a VPN keyed by IKE matches as well if its manual part holds
// the same number.
int ZEXconfig_ipsec_vpns_search_vpn_by_manual_spi(const void *list, const uint32_t *spi) {
    if (!spi) return -1;
    const uint32_t want = zex::core::u32_of(spi);
    return first_vpn(list, [&](const Vpn &v) { return v.manual.spi == want; });
}
int ZEXconfig_ipsec_vpns_search_by_bind_interface(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!desc) return -1;
    return first_vpn(list, [&](const Vpn &v) { return ZEXconfig_iface_desc_cmp(&v.manual.bind_interface, desc) == 0; });
}

// Turns a name into a slot through the search of the sorted list, without a root. The slot is
// tested for range and use before it is returned, so a result of 0 or more can index the list
// directly.
int ZEXconfig_ipsec_vpns_search(const void *list, const char *name) {
    if (!list || !name) return -1;
    const int i = ZEXobject_SORTED_LIST_search_element_idx(list, name, nullptr);
    if (i < 0 || i >= ZEXCONFIG_IPSEC_VPNS_CNT) return -1;
    const Vpn *v = static_cast<const Vpns *>(list)->element[i];
    return ZEXobject_in_use(v) ? i : -1;
}
int ZEXconfig_ipsec_vpns_search_enabled(const void *list) {
    return first_vpn(list, [](const Vpn &v) { return v.enable != 0; });
}

// Checks the VPNs in slot order and stops at the first that fails, with its text left in err.
int ZEXconfig_check_ipsec_vpns(ZEXconfigs *cfgs, ZEXconfig_ipsec_vpns_t *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "list"}, {err, "err"}})) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_IPSEC_VPNS_CNT; ++i) {
        const Vpn *v = list->element[i];
        if (!ZEXobject_in_use(v)) break;
        // The checks of one VPN append to err, so it is emptied before each round; otherwise the
        // lines of one VPN would stand above those of the next.
        zex::err::clear(err);
        if (ZEXconfig_check_ipsec_vpn(cfgs, i, err) != 0) return -1;
    }
    // After success err is empty, also when the list has no VPN and the loop never cleared it.
    zex::err::clear(err);
    return 0;
}
// The node must be the ipsec node of the configuration, as it is cast without a test. Of that node
// the VPNs are checked directly; a policy is reached through the VPN that names it.
int ZEXconfig_check_ipsec(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "cfgs"}, {node, "node"}, {err, "err"}})) return -1;
    return ZEXconfig_check_ipsec_vpns(cfgs, &static_cast<ZEXconfig_ipsec_t *>(node)->vpns, err);
}

// ---- one VPN ---------------------------------------------------------------------------
void ZEXconfig_init_ipsec_vpn(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ipsec_vpn, ZEXconfig_ipsec_vpn_reflection_init, __func__, __LINE__, false))
        return;
    auto *v = static_cast<Vpn *>(o);
    memset(v->name, 0, sizeof v->name);
    memset(v->vrf_instance, 0, sizeof v->vrf_instance);
    v->enable = 0;
    memset(v->description, 0, sizeof v->description);
    v->keing_mode = ZEXCONFIG_IPSEC_VPN_KEING_IKE;
    v->conn_type = 1;
    v->track_id = kTrackNone;
    // The parts are given the VPN as their parent. Their checks climb that link to find the name
    // for the messages and the VPN to hand to the gateway's check.
    ZEXconfig_init_ipsec_vpn_ike(&v->ike, v);
    ZEXconfig_init_ipsec_vpn_manual(&v->manual, v);
}
const char *ZEXconfig_ipsec_vpn_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const Vpn *>(o)->name) : nullptr;
}
// A name longer than the field is cut to fit and the call still returns 0, so the stored name may
// differ from the one passed in.
int ZEXconfig_ipsec_vpn_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<Vpn *>(o)->name, name);
    return 0;
}
void *ZEXconfig_ipsec_vpn_default_get(void) {
    static Vpn *r = zex::og::default_record<Vpn>(ZEXconfig_init_ipsec_vpn);
    return r;
}
// The guard passed here lets an enabled GRE tunnel that uses the VPN refuse its reset.
int ZEXconfig_ipsec_vpn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ipsec_vpn, gre_guard, ZEXconfig_init_ipsec_vpn,
                                     __func__);
}

// Works on the candidate configuration, so what is judged is the state about to be applied. The
// VRF is checked first, then the keying parameters, then the track, and the first failure ends the
// check.
int ZEXconfig_check_ipsec_vpn(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    if (idx >= ZEXCONFIG_IPSEC_VPNS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_IPSEC_VPNS_CNT - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    Vpn *v = root->security.ipsec.vpns.element[idx];
    // An empty slot and a disabled VPN both pass: a VPN may be filled in step by step while it is
    // off.
    if (!ZEXobject_in_use(v) || !v->enable) return 0;
    if (ZEXconfig_check_ipsec_vpn_vrf_instance(root, v, v->vrf_instance, sizeof v->vrf_instance, err) != 0)
        return zex::core::log_dbg(__func__, "ZEXconfig_check_ipsec_vpn_vrf_instance failed");
    if (ZEXconfig_check_ipsec_vpn_enable(root, v, &v->enable, sizeof v->enable, err) != 0)
        return zex::core::log_dbg(__func__, "ZEXconfig_check_ipsec_vpn_enable failed");
    return ZEXconfig_check_ipsec_vpn_track_id(root, v, &v->track_id, sizeof v->track_id, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_ipsec_vpn_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    if (const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err); g <= 0) return g;
    // The buffer is zeroed and at most its size less one is copied, so the name ends with a zero
    // even if the value brings none.
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
    memcpy(vrf, value, std::min<size_t>(size, sizeof vrf - 1));
    // An empty name means the default VRF and needs no lookup.
    if (!vrf[0] || ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) >= 0) return 0;
    return zex::err::write(err, "check IPsec VPN '%.32s': VRF '%s' not exist", static_cast<Vpn *>(o)->name, vrf), -1;
}
int ZEXconfig_check_ipsec_vpn_track_id(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err); g <= 0) return g;
    const uint32_t track = zex::core::u32_of(value);
    // The lookup must answer exactly 1; another result, an error code included, counts as a track
    // that does not exist.
    if (track == kTrackNone || ZEXconfig_tracking_track_is_exists(&as_root(root)->tracking.tracks, track) == 1) return 0;
    return zex::err::write(err, "check IPsec VPN '%.32s': 'track %d' does not exist", static_cast<Vpn *>(o)->name,
                           static_cast<int>(track)),
           -1;
}
// Serves both directions of the switch: turning a VPN on asks for complete keying parameters,
// turning it off asks that no enabled GRE tunnel takes an address from it.
int ZEXconfig_check_ipsec_vpn_enable(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (g < 0) return -1;
    auto *v = static_cast<Vpn *>(o);
    // In the other attribute checks a result of 0 ends the check with success. Here it leads to
    // the GRE test, since a VPN that goes down would take the tunnel's address with it.
    if (g == 0) return used_on_gre(root, v, err);
    // The heading is written before anything is known to be wrong, because the checks below add
    // their '\n\t' lines under it. If they find nothing, the clear at the end takes the heading
    // away again, along with whatever err held before.
    zex::err::append(err, "check IPsec VPN '%.32s': please, set these parameters for vpn:", v->name);
    int rc = -1;
    switch (v->keing_mode) {
        case ZEXCONFIG_IPSEC_VPN_KEING_IKE: rc = ZEXconfig_check_ipsec_vpn_ike(root, &v->ike, err); break;
        case ZEXCONFIG_IPSEC_VPN_KEING_MANUAL: rc = ZEXconfig_check_ipsec_vpn_manual(root, &v->manual, err); break;
        // Reached with mode 0, which is what an unknown text leaves behind when it is loaded.
        default: zex::err::append(err, "\n\t 'mode'"); break;
    }
    if (rc != 0) return -1;
    zex::err::clear(err);
    return 0;
}

// ---- the IKE part ----------------------------------------------------------------------
void ZEXconfig_init_ipsec_vpn_ike(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ipsec_vpn_ike, ZEXconfig_ipsec_vpn_ike_reflection_init, __func__,
                          __LINE__))
        return;
    auto *ike = static_cast<Ike *>(o);
    memset(ike->gateway, 0, sizeof ike->gateway);
    memset(ike->ipsec_policy, 0, sizeof ike->ipsec_policy);
    ike->rekey = 1;
    ike->inactivity = 0;
    ike->margintime = 540;
    ike->marginpackets = 0;
    ike->marginkilobytes = 0;
    ike->rekeyfuzz = 100;
    ike->establish_criteria = 0;
    ike->dscp = 63;
}

}  // extern "C"

namespace {
// A name of the IKE part that names nothing: the refusal of the attribute's
// own check (which says that it does not exist) goes on a line of its own
// under the lines collected.
void not_there(void *root, Ike *ike, const char *name, ZEXobject_check_fn check, ZEXobject_error_description *err) {
    // The check gets a description of its own, so its text cannot disturb the lines already
    // collected in err. The name must end with a zero, as its length is taken with strlen; the IKE
    // check makes sure of that beforehand. A refusal without text adds no line.
    ZEXobject_error_description own{};
    ZEXobject_error_description_clear(&own);
    if (check(root, ike, name, static_cast<uint32_t>(strlen(name)) + 1, &own) != 0 && own.text[0])
        zex::err::append(err, "\n%s", own.text);
}
}  // namespace

extern "C" {

// Collects as many complaints as it can before it fails, so the user sees the missing parameters
// together. A missing gateway or criteria is remembered apart from a missing policy, because each
// of the two halves below can be checked without the other.
int ZEXconfig_check_ipsec_vpn_ike(void *root, ZEXconfig_ipsec_vpn_ike_t *ike, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {ike, "ike"}, {err, "err"}})) return -1;
    bool missing = false, no_policy = false;
    if (ike->establish_criteria == 0) zex::err::append(err, "\n\t 'ike establish-tunnel'"), missing = true;
    if (!ike->gateway[0]) zex::err::append(err, "\n\t 'ike gateway'"), missing = true;
    else if (unterminated(ike->gateway, "ike gateway", __func__)) return -1;
    if (!ike->ipsec_policy[0]) zex::err::append(err, "\n\t 'ike ipsec-policy'"), no_policy = true;
    else if (unterminated(ike->ipsec_policy, "ipsec policy", __func__)) return -1;
    // The gateway is checked when both it and the criteria are set. If one is missing this half is
    // left out, but the policy is still examined, so its errors join the list.
    if (!missing) {
        ZEX_LOG_DBG("<%s> IKE gateway '%s' check", __func__, ike->gateway);
        const int slot = gateway_slot(root, ike->gateway);
        if (slot < 0) {
            // The gateway's own check says why, under the lines collected.
            not_there(root, ike, ike->gateway, ZEXconfig_check_ipsec_vpn_ike_gateway, err);
            return zex::ipsec::failed_at(__func__, __LINE__, "ZEXconfig_check_ipsec_vpn_ike");
        }
        // Computed in 64 bits; a margin beyond the signed range is kept at its top.
        const uint64_t m = ike->margintime;
        // The margin grows by rekeyfuzz percent: 540 with 100 gives 540 + 540 = 1080, and 540 with
        // 50 gives 810. The division drops the remainder, so 5 with 30 gives 5 + 1 = 6. Two 32-bit
        // factors cannot overflow the 64-bit product.
        const uint64_t expanded = m + m * ike->rekeyfuzz / 100;
        const int32_t margin = expanded > INT32_MAX ? INT32_MAX : static_cast<int32_t>(expanded);
        // The gateway is judged together with this VPN and its widened margin. The VPN pointer is
        // null when the part has no VPN as its parent. The result goes back unchanged, and the
        // policy is then not looked at.
        const int rc = ZEXconfig_check_ike_gateway(root, static_cast<uint32_t>(slot), vpn_of(ike), margin, err);
        if (rc != 0) return rc;
    }
    // Fails only now, after the gateway had its turn; its line is already in err.
    if (no_policy) return -1;
    ZEX_LOG_DBG("<%s> IPSec policy '%s' check", __func__, ike->ipsec_policy);
    const int policy = ZEXconfig_ipsec_policies_search(&as_root(root)->security.ipsec.policies, ike->ipsec_policy, root);
    if (policy < 0) {
        not_there(root, ike, ike->ipsec_policy, ZEXconfig_check_ipsec_vpn_ike_ipsec_policy, err);
        return zex::ipsec::failed_at(__func__, __LINE__, "ZEXconfig_check_ipsec_vpn_ike");
    }
    // The policy's text is gathered apart and then put on a new line under the heading and the
    // lines collected so far.
    ZEXobject_error_description own{};
    ZEXobject_error_description_clear(&own);
    if (ZEXconfig_check_ipsec_policy(root, static_cast<uint32_t>(policy), ike, &own) != 0) {
        zex::err::append(err, "\n%s", own.text);
        return zex::core::log_dbg(__func__, "ZEXconfig_check_ipsec_vpn_ike failed");
    }
    ZEX_LOG_DBG("<%s> IPSec policy '%s' don't have errors", __func__, ike->ipsec_policy);
    // A sound policy does not make up for a missing gateway or criteria: their lines are in err,
    // so the result is -1.
    return missing ? -1 : 0;
}

// Holds two rules: the gateway must exist, and it may serve one VPN at a time.
int ZEXconfig_check_ipsec_vpn_ike_gateway(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    char name[32] = {};
    memcpy(name, value, std::min<size_t>(size, sizeof name - 1));
    if (gateway_slot(root, name) < 0)
        return zex::err::write(err, "check IPsec VPN '%.32s': IKE gateway '%s' does not exist", vpn_name(o), name), -1;
    // The VPN's present gateway passes before the search for other users, which would find this
    // very VPN and report it as in conflict with itself.
    if (zex::og::same(static_cast<Ike *>(o)->gateway, name)) return 0;
    const auto &vpns = as_root(root)->security.ipsec.vpns;
    const int other = ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&vpns, name);
    if (other >= 0)
        return zex::err::write(err, "check IPsec VPN '%.32s': IKE gateway '%s' using in IPsec vpn '%.32s'", vpn_name(o),
                               name, vpns.element[other]->name),
               -1;
    return 0;
}
// Asks just that the policy exists. Unlike a gateway, a policy may be named by several VPNs at
// once, so there is no search for other users.
int ZEXconfig_check_ipsec_vpn_ike_ipsec_policy(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    char name[32] = {};
    memcpy(name, value, std::min<size_t>(size, sizeof name - 1));
    if (ZEXconfig_ipsec_policies_search(&as_root(root)->security.ipsec.policies, name, root) >= 0) return 0;
    return zex::err::write(err, "check IPsec VPN '%.32s': IPsec policy '%s' does not exist", vpn_name(o), name), -1;
}

// ---- VRF users ---------------------------------------------------------------------------
int ZEXconfig_vrf_users_ipsec_vpns(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    const auto &vpns = static_cast<const ZEXconfig_root_t *>(root)->security.ipsec.vpns;
    // A VPN with an empty vrf_instance is passed over, so VPNs that name no VRF are not reported
    // as users of the default one.
    const int i = first_vpn(&vpns, [&](const Vpn &v) { return v.vrf_instance[0] && lh_netns_eq(v.vrf_instance, vrf); });
    if (i < 0) return 0;
    zex::og::copy_cut(user->vrf, vpns.element[i]->vrf_instance);
    snprintf(user->text[0], sizeof user->text[0], "%.32s", vpns.element[i]->name);
    return 1;
}

}  // extern "C"
