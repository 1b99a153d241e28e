// One VRRP group: its record, attributes, initial values, removal and the
// checks of its single settings.
#include "core/list_kinds.hpp"
#include "enum_table.hpp"
#include "vrrp_internal.hpp"
#include "zexconfig_password.h"
#include "zexobject_decl.hpp"

using namespace zex::vrrp;

namespace {

constexpr uint32_t kGroupMin = 1, kGroupMax = 32;
// Bounds for the track priority itself and for the result of adding it to, or subtracting it from,
// a unit's priority.
constexpr uint32_t kTrackPriorityMin = 1, kTrackPriorityMax = 254;
constexpr uint32_t kChangeNone = 0, kChangeAdd = 1, kChangeSubtract = 2;

constexpr zex::enums::Entry kAlgorithms[] = {{0, "none"}, {1, "md5"}, {2, "cleartext"}};
// The table for parsing leaves out "none", so that word is not accepted as input, although the
// value 0 is still printed as "none" through the table above.
constexpr zex::enums::Entry kAlgorithmTexts[] = {{1, "md5"}, {2, "cleartext"}};
constexpr ZEXconfig_enum_table_t kAlgorithmsT = zex::enums::table(kAlgorithms);
constexpr ZEXconfig_enum_table_t kAlgorithmTextsT = zex::enums::table(kAlgorithmTexts);
constexpr zex::enums::Enum kAlgorithmParse{&kAlgorithmTextsT, "ZEXconfig_vrrp_auth_algorithm_parse",
                                           "%%%s-%s-%s: <%s> unknown algorithm: '%s'"};
constexpr zex::enums::Enum kAlgorithmText{&kAlgorithmsT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown algorithm: '%d'"};

constexpr zex::enums::Entry kVersions[] = {{kV4, "ipv4"}, {kV6, "ipv6"}};
constexpr ZEXconfig_enum_table_t kVersionsT = zex::enums::table(kVersions);
// One table serves both directions here, since both versions can be read as well as printed.
constexpr zex::enums::Enum kVersion{&kVersionsT, "ZEXconfig_vrrp_vrrp_ip_version_parse",
                                    "%%%s-%s-%s: <%s> unknown search scope: '%s'",
                                    "%%%s-%s-%s: <%s> unknown ip version: '%d'"};

// The 32-bit pattern of -1 in a 64-bit constant with a zero upper half. It therefore equals an
// unsigned 32-bit field with all bits set, 4294967295, which a 64-bit -1 would not.
constexpr uint64_t kMinusOne = 0xFFFFFFFFu;

// Settings whose value needs no rule of its own share ZEXconfig_vrrp_check_attr; the others have a
// check that also looks at the value or at related settings. The fields desc, ip_version and vrid
// belong to the record but are not attributes in this table.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Group, enable), "enable").with_check(ZEXconfig_check_vrrp_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, version), "version").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, inherit_vrid), "inherit-vrid").dflt(kMinusOne)
        .with_check(ZEXconfig_check_vrrp_inherit_vrid),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Group, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Group, nopreempt), "nopreempt").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, preempt_delay), "preempt-delay").dflt(kMinusOne)
        .with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, adversity), "adversity").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, group), "group").dflt(0).with_check(ZEXconfig_check_vrrp_group),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Group, authentication_key), "authentication-key")
        .with_check(ZEXconfig_check_vrrp_auth_key),
    zex::enumeration(ZEX_FIELD(Group, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_vrrp_auth_algorithm_stringize, ZEXconfig_vrrp_auth_algorithm_parse)
        .with_check(ZEXconfig_check_vrrp_auth_algorithm),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Group, source_ip), "source-ip").with_check(ZEXconfig_check_vrrp_src_ip),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, garp_delay), "garp-delay").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, garp_repeat), "garp-repeat").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, garp_refresh), "garp-refresh").dflt(0).with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, garp_refresh_repeat), "garp-refresh-repeat").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(Group, primary_virtual_ip), "primary-virtual-ip")
        .with_check(ZEXconfig_check_vrrp_primary_virtual_ip),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Group, force_up), "force-up").with_check(ZEXconfig_vrrp_check_attr),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, track_id), "track-id").dflt(kMinusOne),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Group, track_priority), "track-priority").with_check(ZEXconfig_check_vrrp_track_priority),
    zex::enumeration(ZEX_FIELD(Group, track_vrrp_change), "track-vrrp-change", ZEXconfig_vrrp_track_vrrp_change_stringize,
                     ZEXconfig_vrrp_track_vrrp_change_parse)
        .with_check(ZEXconfig_check_vrrp_track_vrrp_change),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Group, virtual_ips), "virtual-ips", ZEXconfig_vrrp_virtual_ips_reflection_init),
    zex::child(ZEX_FIELD(Group, priorities), "priorities", ZEXconfig_vrrp_priorities_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("vrrp_ref_init", kAttrs, kChildren);

// Values reach the checks as untyped bytes; the copy avoids reading a possibly misaligned address.
uint32_t u32_of(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// A null value pointer means that the setting is being unset. Most checks accept that at once; the
// one for the authentication key does not.
bool cleared(const void *ptr) { return !ptr; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(vrrp, kDecl)

void ZEXconfig_init_vrrp(void *o, void *parent) {
    // The pointer is tested here already, because the in-use bit is read from the record before
    // init_header is called.
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return;
    Group *g = static_cast<Group *>(o);
    // Remembered across the header setup and put back afterwards, so initialising a group does not
    // change whether it counts as used. Code that wants the group unused has to clear the bit
    // itself, as ZEXconfig_vrrp_default does.
    const bool active = ZEXobject_in_use(g);
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrp, ZEXconfig_vrrp_reflection_init, __func__, __LINE__)) return;
    // The in-use bit is the create's to set.
    ZEXobject_set_in_use(g, active);
    g->desc = ZEXconfig_iface_desc_none;
    g->ip_version = 0;
    g->vrid = kNone;
    g->enable = 0;
    g->version = 0;
    g->inherit_vrid = kNone;
    memset(g->description, 0, sizeof g->description);
    g->nopreempt = 0;
    g->preempt_delay = 0;
    g->adversity = 1;
    g->group = 0;
    ZEXconfig_init_password(g->authentication_key);
    g->authentication_algorithm = 0;
    network_ip_address_init(&g->source_ip);
    g->garp_delay = 5;
    g->garp_repeat = 5;
    g->garp_refresh = 0;
    g->garp_refresh_repeat = 1;
    network_ip_prefix_init(&g->primary_virtual_ip);
    g->force_up = 0;
    g->track_id = kNone;
    // All bits set marks a track priority that is not configured. It lies outside 1-254, and the
    // arithmetic in ZEXconfig_check_vrrp_track_vrrp_change relies on it counting as -1.
    g->track_priority = 0xFFFFFFFFu;
    g->track_vrrp_change = 0;
    // The two lists are set up last, with this group as their parent.
    ZEXconfig_init_vrrp_virtual_ips(&g->virtual_ips, g);
    ZEXconfig_init_vrrp_priorities(&g->priorities, g);
}

void *ZEXconfig_vrrp_default_get(void) {
    // Built once, on the first call, and then shared; callers must treat the record as read-only
    // or they change the defaults for everyone.
    static Group *rec = zex::og::default_record<Group>(ZEXconfig_init_vrrp);
    return rec;
}

// Takes a group out of use and puts its settings back to their initial values. An object of
// another type is refused before anything is touched.
int ZEXconfig_vrrp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    Group *g = static_cast<Group *>(o);
    if (g->hdr.type != ZEXconfig_type__vrrp) return -1;
    // Read before the clear, because the initialisation and the sort both need the parent.
    void *parent = g->hdr.parent;
    ZEXobject_clear(g, root, err, flags);
    ZEXconfig_init_vrrp(g, parent);
    // The initialisation above preserves the in-use bit, so the slot becomes free only through
    // this explicit reset.
    ZEXobject_set_in_use(&g->hdr, 0);
    // The group's addresses are gone, so an index of addresses built earlier no longer matches the
    // configuration.
    ZEXconfig_ip_addr_index_stale();
    // The sort comes last, when the group already counts as unused, and only if the caller asked
    // for it.
    if ((flags & ZEXCONFIG_VRRP_RESORT) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_vrrp_auth_algorithm_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kAlgorithmParse, text, value);
}
const char *ZEXconfig_vrrp_auth_algorithm_stringize(uint32_t value) {
    return zex::enums::stringize(kAlgorithmText, __func__, value);
}
int ZEXconfig_vrrp_vrrp_ip_version_parse(const char *text, uint32_t *value) { return zex::enums::parse(kVersion, text, value); }
const char *ZEXconfig_vrrp_vrrp_ip_version_stringize(uint32_t value) {
    return zex::enums::stringize(kVersion, __func__, value);
}

// Check for settings where any value will do as long as the group may be configured at all. The
// value itself is not read; only the inherit rule and the port mode rule decide. Unsetting is
// accepted before either rule is applied.
int ZEXconfig_vrrp_check_attr(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (inherit_rule(g, err) != 0) return -1;
    return port_mode_rule(root, g.desc, err, __func__);
}

int ZEXconfig_check_vrrp_auth_algorithm(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (port_mode_rule(root, g.desc, err, __func__) != 0 || inherit_rule(g, err) != 0) return -1;
    // An unset key is recognised by comparing it with a freshly initialised password, so the test
    // follows whatever the initialiser defines as empty.
    ZEXconfig_password_t empty;
    ZEXconfig_init_password(&empty);
    // Together with ZEXconfig_check_vrrp_auth_key this keeps one rule: an algorithm is not set
    // without a key. The key has to be configured before the algorithm, and the algorithm unset
    // before the key.
    if (ZEXconfig_password_cmp(g.authentication_key, &empty) == 0) {
        say(err, zex::err::write, g, g.desc, "configure 'authentication key' first");
        return -1;
    }
    return 0;
}

int ZEXconfig_check_vrrp_auth_key(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    const Group &g = *static_cast<const Group *>(o);
    // Unlike in the neighbouring checks, the two rules also apply when the key is being removed.
    if (port_mode_rule(root, g.desc, err, __func__) != 0 || inherit_rule(g, err) != 0) return -1;
    // Setting or changing a key is fine at this point, and so is removing it while no algorithm
    // (0) is chosen. What remains is a removal that would leave an algorithm without its key.
    if (!cleared(ptr) || g.authentication_algorithm == 0) return 0;
    say(err, zex::err::write, g, g.desc, "unset 'authentication algorithm' first");
    return -1;
}

int ZEXconfig_check_vrrp_group(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (port_mode_rule(root, g.desc, err, __func__) != 0 || inherit_rule(g, err) != 0) return -1;
    const uint32_t v = u32_of(ptr);
    // Both ends are included: 1 and 32 pass, 0 and 33 are refused. A group is given up by
    // unsetting it, which returned above, and not by writing 0.
    if (v >= kGroupMin && v <= kGroupMax) return 0;
    say(err, zex::err::write, g, g.desc, "group identifier should be in the range of %d-%d", kGroupMin, kGroupMax);
    return -1;
}

int ZEXconfig_check_vrrp_track_priority(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (inherit_rule(g, err) != 0) return -1;
    const uint32_t v = u32_of(ptr);
    // Both ends are included, so 0 and 255 are refused. The unset marker 0xFFFFFFFF is refused as
    // well when given as a value; it gets into the field through initialisation, and the message
    // would print it as -1.
    if (v >= kTrackPriorityMin && v <= kTrackPriorityMax) return 0;
    ZEXlog_out_of_range(__func__, __LINE__, "priority", kTrackPriorityMin, v, kTrackPriorityMax);
    say(err, zex::err::write, g, g.desc, "'track priority %d' is out of range", static_cast<int>(v));
    return -1;
}

// Checks a change mode against the priority of each unit concerned: the sum or difference with the
// track priority has to stay within 1-254. The first unit that breaks this ends the check, and the
// error names that unit.
int ZEXconfig_check_vrrp_track_vrrp_change(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (inherit_rule(g, err) != 0) return -1;
    const uint32_t v = u32_of(ptr);
    const Units *active = ZEXconfig_get_active_units_set(root);
    // Without a set of active units, all units are checked.
    const Units units = active ? *active : ZEXOBJECT_UNITS_SET_ALL;
    // Unsigned arithmetic on purpose: an unset track priority counts as -1.
    const uint32_t tp = g.track_priority;
    for (uint32_t u = 0; u < ZEXCONFIG_VRRP_PRIORITIES_CNT; ++u) {
        const ZEXconfig_vrrp_priority_t *e = g.priorities.element[u];
        // The position in the list doubles as the unit's bit number in the mask; units without a
        // priority of their own or outside the mask are passed over.
        if (!ZEXobject_in_use(e) || !(units & (1u << u))) continue;
        const uint32_t p = e->priority;
        bool bad = false;
        if (v == kChangeNone) continue;
        if (v == kChangeAdd) {
            // With a track priority of 50 and a unit priority of 100 the sum 150 passes; 200 and
            // 100 give 300 and fail. An unset track priority wraps round: 4294967295 + 100 gives
            // 99, which passes.
            const uint32_t r = tp + p;
            if ((bad = r < kTrackPriorityMin || r > kTrackPriorityMax))
                say(err, zex::err::append, g, g.desc, "track priority will be more than %d", kTrackPriorityMax);
        } else if (v == kChangeSubtract) {
            // Priority 100 minus 50 gives 50 and passes; minus 100 gives 0 and fails the lower
            // bound. Minus 150 wraps to 4294967246 and fails the upper bound instead, which is why
            // both bounds are tested although the message speaks of the lower one. Unset counts as
            // -1, so 100 becomes 101.
            const uint32_t r = p - tp;
            if ((bad = r < kTrackPriorityMin || r > kTrackPriorityMax))
                say(err, zex::err::append, g, g.desc, "track priority will be less than %d", kTrackPriorityMin);
        } else {
            bad = true;
            say(err, zex::err::append, g, g.desc, "invalid vrrp state");
        }
        if (bad) {
            zex::err::add_units(err, static_cast<Units>(1u << e->unit));
            return -1;
        }
    }
    return 0;
}

// Accepts a source address only if it exists on the group's interface. The interface is looked up
// first, and the units it belongs to decide whether its addresses are examined at all.
int ZEXconfig_check_vrrp_src_ip(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (port_mode_rule(root, g.desc, err, __func__) != 0) return -1;
    const Iface *e = ip_iface_of(root, g.desc);
    if (!e) {
        ZEX_LOG_ERR("<%s> ip interface not found", __func__);
        return -1;
    }
    Units units = 0;
    if (ZEXconfig_iface_desc_to_units_set(&g.desc, &units) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_units_set failed", __func__);
        return 0;
    }
    // An interface with no unit of the cluster set is accepted without looking for the address.
    if (!(units & ZEXOBJECT_UNITS_SET_CLUSTER)) return 0;
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    Units failed = 0;
    const int rc = ZEXconfig_static_addrs_addr_exist(&units, e, &a, &failed);
    // The look-up has three outcomes: -1 is an error, any other non-zero value means found, and 0
    // means missing. The error must be singled out first, or the next line would take it for a
    // hit. The comma expression logs and then yields -1.
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", -1, -1), -1;
    if (rc) return 0;
    say(err, zex::err::append, g, e->desc, "'source-ip' incorrect, IP address does not exist");
    // The look-up filled in the units that lack the address, so the error can name them.
    zex::err::add_units(err, failed);
    return -1;
}

int ZEXconfig_check_vrrp_track_id(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (cleared(ptr)) return 0;
    const Group &g = *static_cast<const Group *>(o);
    if (inherit_rule(g, err) != 0) return -1;
    // The track number is stored unsigned but looked up signed, so 0xFFFFFFFF is handed on as -1.
    // The result of the look-up is the result of the check.
    return track_missing(root, g, static_cast<int32_t>(u32_of(ptr)), err);
}

}  // extern "C"
