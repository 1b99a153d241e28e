// Node types of the Ethernet port area: the interfaces node, ports and
// port-channels with their lists, and the switchport, spanning-tree,
// mirroring, port-security and LLDP sub-nodes. Each node is one table of
// attributes and children for the framework, plus its init.
#include <cstdlib>
#include <iterator>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "network.h"
#include "text_out.hpp"
#include "zex_board.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/qos.h"
#include "zexconfig/services_system.h"
#include "zexconfig/switching.h"

using namespace zex::ports;

namespace {

// Attribute defaults are handed over as 64-bit numbers, while the inits below write 0xFFFFFFFFu
// into the 32-bit fields, such as track_id, bridge_group and cost. The two forms stand for the
// same unset state.
constexpr uint64_t kMinus1 = static_cast<uint64_t>(-1);

// ---- Enumerations --------------------------------------------------------
#define ZEX_ENUM_ON(var, table, fn, pfmt, tfmt, unknown, bad) \
    constexpr zex::enums::Enum var{table, fn, "%%%s-%s-%s: <%s> " pfmt "'%s'", tfmt, unknown, bad};
// One use defines three constants: ZEX_ENUM(kLinecode, ...) gives the entries kLinecode_e, the
// table kLinecode_t and the enumeration kLinecode. ZEX_ENUM_ON makes only the last, for a table
// that exists already. The message text is joined to its prefix by the preprocessor, so pfmt has
// to be a string literal and cannot be nullptr.
#define ZEX_ENUM(var, fn, pfmt, tfmt, unknown, bad, ...)                       \
    constexpr zex::enums::Entry var##_e[] = {__VA_ARGS__};                     \
    constexpr ZEXconfig_enum_table_t var##_t = zex::enums::table(var##_e);     \
    ZEX_ENUM_ON(var, &var##_t, fn, pfmt, tfmt, unknown, bad)

// The last argument is the number for an unknown value. It is 0 where the entries start at 1, and
// 0xFFFFFFFFu where 0 is a real entry, as for "point-to-point", priority "0" or "regular";
// otherwise unknown text would look like that entry. The attributes below use the same number as
// their default. kProtocol is the exception: there 0 is both unknown and "802.1Q". kAutoAll lists
// 2 and 3 twice, so that "tagged" and "taggeds" both read as 2.
ZEX_ENUM_ON(kLoadBalance, &ZEXconfig_enum_load_balance, "ZEXconfig_interfaces_load_balance_parse", "unknown load balance: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kPortSpeed, &ZEXconfig_enum_port_speed, "ZEXconfig_interfaces_port_speed_parse", "unknown speed: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kTrunkSpeed, &ZEXconfig_enum_port_speed, "ZEXconfig_interfaces_trunk_speed_parse", "unknown speed: ", "%%%s-%s-%s: <%s> Unknown speed (%d)", "unknown", 0)
ZEX_ENUM_ON(kDuplex, &ZEXconfig_enum_port_duplex, "ZEXconfig_interfaces_port_duplex_parse", "unknown duplex: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kChannelMode, &ZEXconfig_enum_port_channel_mode, "ZEXconfig_interfaces_port_channel_mode_parse", "unknown channel_mode: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kLacpTimeout, &ZEXconfig_enum_port_lacp_timeout, "ZEXconfig_interfaces_port_lacp_timeout_parse", "unknown lacp_timeout: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kPortMode, &ZEXconfig_enum_port_mode, "ZEXconfig_interfaces_port_port_mode_parse", "unknown port mode: ", nullptr, nullptr, 0)
ZEX_ENUM(kNegotiation, "ZEXconfig_interfaces_trunk_negotiation_parse", "unknown negotiation: ",
         "%%%s-%s-%s: <%s> Unknown negotiation (%d)", "unknown", 0, {1, "10"}, {2, "100"}, {3, "1000"})
ZEX_ENUM(kFlowcontrol, "ZEXconfig_interfaces_trunk_flowcontrol_parse", "unknown flowcontrol: ",
         "%%%s-%s-%s: <%s> Unknown flowcontrol (%d)", "unknown", 0, {1, "auto"}, {2, "on"}, {3, "off"})
ZEX_ENUM_ON(kSwpMode, &ZEXconfig_enum_switchport_mode, "ZEXconfig_interfaces_switchport_mode_parse", "unknown mode: ", nullptr, nullptr, 0)
ZEX_ENUM_ON(kFrameTypes, &ZEXconfig_enum_switchport_frame_types, "ZEXconfig_interfaces_switchport_frame_types_parse", "unknown frame_types: ", nullptr, nullptr, 0)
ZEX_ENUM(kLinecode, "ZEXconfig_interfaces_switchport_e1_linecode_parse", "unknown e1 line code: ",
         "%%%s-%s-%s: <%s> Unknown e1 line code (%d)", "unknown", 0, {1, "hdb3"}, {2, "ami"})
ZEX_ENUM(kAutoAll, "ZEXconfig_interfaces_switchport_general_auto_all_parse", "unknown vlan mode: ",
         "%%%s-%s-%s: <%s> Unknown vlan mode (%d)", "unknown", 0,
         {1, "disabled"}, {2, "tagged"}, {3, "untagged"}, {2, "taggeds"}, {3, "untaggeds"})
ZEX_ENUM(kProtocol, "ZEXconfig_interfaces_switchport_protocol_parse", "", nullptr, nullptr, 0,
         {0, "802.1Q"}, {1, "802.1ad"})
ZEX_ENUM(kDirection, "ZEXconfig_interfaces_monitor_target_direction_parse", "unknown direction: ",
         "%%%s-%s-%s: <%s> Unknown direction (%d)", "unknown", 0, {1, "rx"}, {2, "tx"}, {3, "all"})
ZEX_ENUM_ON(kGmMode, &ZEXconfig_enum_global_monitor_mode, "ZEXconfig_interfaces_global_monitor_mode_parse", "unknown mode: ", nullptr, nullptr, 0)
ZEX_ENUM(kLinkType, "ZEXconfig_interfaces_stp_link_type_parse", "unknown link type: ",
         "%%%s-%s-%s: <%s> Unknown link type: %d", "unknown", 0xFFFFFFFFu, {0, "point-to-point"}, {1, "shared"})
ZEX_ENUM(kStpPriority, "ZEXconfig_interfaces_stp_priority_parse", "unknown priority: ",
         "%%%s-%s-%s: <%s> Unknown interface priority: %d", "unknown", 0xFFFFFFFFu,
         {0, "0"}, {16, "16"}, {32, "32"}, {48, "48"}, {64, "64"}, {80, "80"}, {96, "96"}, {112, "112"},
         {128, "128"}, {144, "144"}, {160, "160"}, {176, "176"}, {192, "192"}, {208, "208"}, {224, "224"}, {240, "240"})
ZEX_ENUM(kBpduMode, "ZEXconfig_interfaces_stp_bpdu_mode_parse", "unknown bpdu mode: ",
         "%%%s-%s-%s: <%s> Unknown bpdu mode: %d", "unknown", 0xFFFFFFFFu, {0, "filtering"}, {1, "flooding"})
ZEX_ENUM(kPsMode, "ZEXconfig_interfaces_port_security_mode_parse", "Unknown port security mode: ",
         "%%%s-%s-%s: <%s> Invalid mode (%d)", "unknown", 0xFFFFFFFFu,
         {0, "regular"}, {1, "limited"}, {2, "lock"}, {3, "secure-permanent"}, {4, "secure-delete-on-reset"})
ZEX_ENUM(kPsAction, "ZEXconfig_interfaces_port_security_unknwn_sa_act_parse", "Unknown port security unknown sa action: ",
         "%%%s-%s-%s: <%s> Invalid unknown SA action (%d)", "unknown", 0xFFFFFFFFu,
         {0, "forward"}, {1, "discard"}, {2, "discard-disable"})
#undef ZEX_ENUM
#undef ZEX_ENUM_ON

}  // namespace

extern "C" {
// Defines the exported ZEXconfig_<name>_parse. The declarations further down refer to these
// functions by name, so the first argument has to match the spelling there.
#define ZEX_PARSE(name, table) \
    int ZEXconfig_##name##_parse(const char *str, uint32_t *data) { return zex::enums::parse(table, str, data); }
// The counterpart that turns a number into text. __func__ expands inside the generated function,
// so a message names that function and not the macro.
#define ZEX_TEXT(name, table) \
    const char *ZEXconfig_##name##_stringize(uint32_t v) { return zex::enums::stringize(table, __func__, v); }
// interfaces_switchport_protocol has only its text function in this list, because its parser
// treats unknown text differently and is written out below.
ZEX_PARSE(interfaces_load_balance, kLoadBalance)
ZEX_PARSE(interfaces_port_speed, kPortSpeed)
ZEX_PARSE(interfaces_port_duplex, kDuplex)
ZEX_PARSE(interfaces_port_channel_mode, kChannelMode)
ZEX_PARSE(interfaces_port_lacp_timeout, kLacpTimeout)
ZEX_PARSE(interfaces_port_port_mode, kPortMode)
ZEX_PARSE(interfaces_trunk_speed, kTrunkSpeed)
ZEX_TEXT(interfaces_trunk_speed, kTrunkSpeed)
ZEX_PARSE(interfaces_trunk_negotiation, kNegotiation)
ZEX_TEXT(interfaces_trunk_negotiation, kNegotiation)
ZEX_PARSE(interfaces_trunk_flowcontrol, kFlowcontrol)
ZEX_TEXT(interfaces_trunk_flowcontrol, kFlowcontrol)
ZEX_PARSE(interfaces_switchport_mode, kSwpMode)
ZEX_PARSE(interfaces_switchport_frame_types, kFrameTypes)
ZEX_PARSE(interfaces_switchport_e1_linecode, kLinecode)
ZEX_TEXT(interfaces_switchport_e1_linecode, kLinecode)
ZEX_PARSE(interfaces_switchport_general_auto_all, kAutoAll)
ZEX_TEXT(interfaces_switchport_general_auto_all, kAutoAll)
ZEX_TEXT(interfaces_switchport_protocol, kProtocol)
ZEX_PARSE(interfaces_monitor_target_direction, kDirection)
ZEX_TEXT(interfaces_monitor_target_direction, kDirection)
ZEX_PARSE(interfaces_global_monitor_mode, kGmMode)
ZEX_PARSE(interfaces_stp_link_type, kLinkType)
ZEX_TEXT(interfaces_stp_link_type, kLinkType)
ZEX_PARSE(interfaces_stp_priority, kStpPriority)
ZEX_TEXT(interfaces_stp_priority, kStpPriority)
ZEX_PARSE(interfaces_stp_bpdu_mode, kBpduMode)
ZEX_TEXT(interfaces_stp_bpdu_mode, kBpduMode)
ZEX_PARSE(interfaces_port_security_mode, kPsMode)
ZEX_TEXT(interfaces_port_security_mode, kPsMode)
ZEX_PARSE(interfaces_port_security_unknwn_sa_act, kPsAction)
ZEX_TEXT(interfaces_port_security_unknwn_sa_act, kPsAction)
#undef ZEX_PARSE
#undef ZEX_TEXT

int ZEXconfig_interfaces_trunk_port_mode_parse(const char *str, uint32_t *data) {
    // Port-channels share the port's table through this call, so a mode added for ports is
    // readable for port-channels as well.
    return ZEXconfig_interfaces_port_port_mode_parse(str, data);
}
const char *ZEXconfig_interfaces_trunk_port_mode_stringize(uint32_t v) {
    return ZEXconfig_interfaces_port_port_mode_stringize(v);
}
// The outer tag protocol is 802.1ad only when named so; any other text is 802.1Q.
int ZEXconfig_interfaces_switchport_protocol_parse(const char *str, uint32_t *data) {
    // Uses the table of kProtocol but carries no message texts and the store_and_pass rule.
    // Unknown text therefore gives the unknown value 0, which the table maps to "802.1Q": reading
    // "abc" stores 0 and succeeds without a message.
    static constexpr zex::enums::Enum kRead{kProtocol.table, "ZEXconfig_interfaces_switchport_protocol_parse", nullptr, nullptr,
                                            nullptr, 0, zex::enums::Unknown::store_and_pass};
    return zex::enums::parse(kRead, str, data);
}
}  // extern "C"

namespace {

// A utilisation alarm node; ports and port-channels start it at 90 / 85.
void init_alarm(ZEXconfig_interfaces_util_alarm_t *a, void *owner, const char *) {
    // The common init runs first and the thresholds are written after it, so they hold whatever
    // values it puts there. Both the receive and the transmit alarm of a record go through here.
    ZEXconfig_init_alarm(a, owner);
    a->threshold_alarm = 90;
    a->threshold_ok = 85;
}

// The default records of ports and port-channels are kept out of use.
void clear_active(void *node) { ZEXobject_set_in_use(node, 0); }

// ---- Switchport and MAC groups ------------------------------------------
using MG = ZEXconfig_interfaces_switchport_mac_group_t;
// The group's name has no row here, because it is the key of the list element and is read and
// written through the name functions below.
constexpr zex::AttrDecl kMacGroupAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(MG, vlan), "vlan").with_check(ZEXconfig_check_interfaces_switchport_mac_group_vlan),
};
constexpr zex::NodeDecl kMacGroupDecl = zex::leaf("interfaces_switchport_mac_group_ref_init", kMacGroupAttrs);

}  // namespace

extern "C" {
// An empty name is answered with null, so a slot that was never named has no name. Otherwise the
// pointer leads into the record itself and its text changes when the record does.
const char *ZEXconfig_interfaces_switchport_mac_group_name_get(const void *e) {
    if (!zex::given(__func__, __LINE__, {{e, "o"}})) return nullptr;
    const char *n = static_cast<const MG *>(e)->name;
    return n[0] ? n : nullptr;
}
// A name longer than the field is cut to fit and still ends in a zero byte; the result is 0 in
// that case too.
int ZEXconfig_interfaces_switchport_mac_group_name_set(void *e, const char *name) {
    if (!zex::given(__func__, __LINE__, {{e, "o"}, {name, "name"}})) return -1;
    snprintf(static_cast<MG *>(e)->name, sizeof static_cast<MG *>(e)->name, "%s", name);
    return 0;
}
// Slots out of use are skipped, since they may still hold an old name. The comparison is exact. -1
// stands both for "not found" and for a null argument.
int ZEXconfig_interfaces_switchport_mac_groups_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    auto *l = static_cast<ZEXconfig_interfaces_switchport_mac_groups_t *>(list);
    for (int i = 0; i < ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && !strcmp(l->element[i].name, name)) return i;
    return -1;
}
// A binding names a MAC object group that must exist; the first free slot takes it.
int ZEXconfig_interfaces_switchport_mac_groups_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The object group is looked up before a slot is taken, so a refused name leaves the list
    // unchanged.
    if (ZEXconfig_object_group_macs_search(&static_cast<ZEXconfig_root_t *>(root)->object_group.macs, name, root) < 0)
        return zex::err::append(err, "object-group mac %s not found", name), -1;
    auto *l = static_cast<ZEXconfig_interfaces_switchport_mac_groups_t *>(list);
    // Takes the first slot out of use, so a gap left by a removed binding is filled before later
    // slots. The list is not searched for the same name here; that question belongs to the search
    // function.
    for (int i = 0; i < ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) {
            // Only the in-use mark is set. The name is not stored by this function; the name_set
            // callback of the list does that.
            ZEXobject_set_in_use(&l->element[i].hdr, 1);
            return i;
        }
    zex::err::write(err, "Maximum number of switchport MAC groups: %d, delete some first", ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT);
    return -1;
}
// Finds a free slot but, unlike create, neither marks it nor looks up the object group. Until the
// slot is marked as in use, a second call returns the same index.
int ZEXconfig_interfaces_switchport_mac_groups_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    auto *l = static_cast<ZEXconfig_interfaces_switchport_mac_groups_t *>(list);
    for (int i = 0; i < ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
}  // extern "C"

namespace {

using SW = ZEXconfig_interfaces_switchport_t;
// Binds each field of the switchport to its key, its text functions and its check. A row without
// dflt does not state a default here, and dflt(0) on an enumeration is its unknown number, not the
// starting value: init writes 1 to mode. A new field needs a row here, a value in
// ZEXconfig_init_interfaces_switchport and, if it should block routerport mode, a row in
// common_switchport_features. pvid and taggeds bring their own reference functions, which
// untaggeds does not.
constexpr zex::AttrDecl kSwitchportAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SW, pvid), "pvid").with_check(ZEXconfig_check_interfaces_switchport_pvid)
        .reference(zex::ports::switchport_pvid_exists),
    zex::enumeration(ZEX_FIELD(SW, mode), "mode", ZEXconfig_interfaces_switchport_mode_stringize,
                     ZEXconfig_interfaces_switchport_mode_parse).dflt(0).with_check(ZEXconfig_check_interfaces_switchport_mode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, ingress_filtering), "ingress-filtering")
        .with_check(ZEXconfig_check_interfaces_switchport_ingress_filtering),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SW, in_acl), "in-acl").with_check(ZEXconfig_check_interfaces_switchport_in_acl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SW, out_acl), "out-acl").with_check(ZEXconfig_check_interfaces_switchport_out_acl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SW, in_acl_mac), "in-acl-mac").with_check(ZEXconfig_check_interfaces_switchport_in_acl_mac).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(SW, out_acl_mac), "out-acl-mac").with_check(ZEXconfig_check_interfaces_switchport_out_acl_mac).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, forbidden_default_vlan), "forbidden-default-vlan")
        .with_check(ZEXconfig_check_interfaces_switchport_forbidden_default_vlan),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, default_vlan), "default-vlan")
        .with_check(ZEXconfig_check_interfaces_switchport_tagged_default_vlan),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, protected_port), "protected-port")
        .with_check(ZEXconfig_check_interfaces_switchport_protected_port),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SW, community), "community").dflt(0),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(SW, uplink), "uplink").with_check(ZEXconfig_check_interfaces_switchport_uplink),
    zex::enumeration(ZEX_FIELD(SW, frame_types), "frame-types", ZEXconfig_interfaces_switchport_frame_types_stringize,
                     ZEXconfig_interfaces_switchport_frame_types_parse).dflt(0)
        .with_check(ZEXconfig_check_interfaces_switchport_frame_types),
    zex::bitfield(ZEX_FIELD(SW, taggeds), "taggeds", ZEXconfig_bf_vlans_serialize, ZEXconfig_bf_vlans_deserialize,
                  ZEXconfig_bf_vlans_parse_refattr).with_check(ZEXconfig_check_interfaces_switchport_taggeds)
        .reference(zex::ports::switchport_taggeds_exist),
    zex::bitfield(ZEX_FIELD(SW, untaggeds), "untaggeds", ZEXconfig_bf_vlans_serialize, ZEXconfig_bf_vlans_deserialize,
                  ZEXconfig_bf_vlans_parse_refattr).with_check(ZEXconfig_check_interfaces_switchport_untaggeds),
    zex::enumeration(ZEX_FIELD(SW, general_auto_all), "general-auto-all", ZEXconfig_interfaces_switchport_general_auto_all_stringize,
                     ZEXconfig_interfaces_switchport_general_auto_all_parse).dflt(0)
        .with_check(ZEXconfig_check_interfaces_switchport_general_auto_all),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SW, e1_slot), "e1-slot").dflt(kMinus1).with_check(ZEXconfig_check_interfaces_switchport_e1_slot),
    zex::enumeration(ZEX_FIELD(SW, protocol), "protocol", ZEXconfig_interfaces_switchport_protocol_stringize,
                     ZEXconfig_interfaces_switchport_protocol_parse).with_check(ZEXconfig_check_interfaces_switchport_protocol),
    zex::bitfield(ZEX_FIELD(SW, e1_timeslots), "e1-timeslots", ZEXconfig_bf_e1_timeslots_serialize,
                  ZEXconfig_bf_e1_timeslots_deserialize, ZEXconfig_bf_e1_timeslots_parse_refattr)
        .with_check(ZEXconfig_check_interfaces_switchport_e1_timeslots),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, e1_master), "e1-master").with_check(ZEXconfig_check_interfaces_switchport_e1_master),
    zex::enumeration(ZEX_FIELD(SW, e1_linecode), "e1-linecode", ZEXconfig_interfaces_switchport_e1_linecode_stringize,
                     ZEXconfig_interfaces_switchport_e1_linecode_parse).dflt(0)
        .with_check(ZEXconfig_check_interfaces_switchport_e1_linecode),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, e1_framing), "e1-framing").with_check(ZEXconfig_check_interfaces_switchport_e1_framing),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, e1_framing_crc4), "e1-framing-crc4")
        .with_check(ZEXconfig_check_interfaces_switchport_e1_framing_crc4),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SW, e1_crc), "e1-crc").with_check(ZEXconfig_check_interfaces_switchport_e1_crc),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SW, e1_invert), "e1-invert").with_check(ZEXconfig_check_interfaces_switchport_e1_invert),
};
// The MAC group bindings are a list and so hang below the switchport as a child instead of being
// an attribute.
constexpr zex::ChildDecl kSwitchportChildren[] = {
    zex::child(ZEX_FIELD(SW, mac_groups), "mac-groups", ZEXconfig_interfaces_switchport_mac_groups_reflection_init),
};
constexpr zex::NodeDecl kSwitchportDecl = zex::map("interfaces_switchport_ref_init", kSwitchportAttrs, kSwitchportChildren);

// ---- Spanning tree -------------------------------------------------------
using MI = ZEXconfig_interfaces_msti_t;
// The id is left out because it is the element's name, "instance N". All-ones is the default for
// both fields: for the priority it is the enumeration's unknown number, and for the cost it equals
// the value init writes.
constexpr zex::AttrDecl kMstiAttrs[] = {
    zex::enumeration(ZEX_FIELD(MI, port_priority), "port-priority", ZEXconfig_interfaces_stp_priority_stringize,
                     ZEXconfig_interfaces_stp_priority_parse).dflt(kMinus1),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(MI, cost), "cost").dflt(kMinus1),
};
constexpr zex::NodeDecl kMstiDecl = zex::leaf("interfaces_msti_ref_init", kMstiAttrs);

}  // namespace

extern "C" {
// The text lives in one static buffer that the next call overwrites, so a caller has to use or
// copy it before asking for another name, and two threads must not call this at the same time.
const char *ZEXconfig_interfaces_msti_name_get(const void *e) {
    // Room for the longest valid name: "instance 15" takes 11 characters and the closing zero
    // byte.
    static char buf[16];
    if (!zex::given(__func__, __LINE__, {{e, "o"}})) return nullptr;
    // Without printf, as the names of the other numbered lists: a save asks
    // for the name of every instance of every port.
    zex::TextOut(buf, sizeof buf).text("instance ").signed_num(static_cast<int32_t>(static_cast<const MI *>(e)->id)).done();
    return buf;
}
}  // extern "C"

namespace {
// The instance id of a name "instance N": N, or 0 for a name of another form;
// an id outside 1-15 is logged under `what` and answers -1.
int msti_id_of(const char *fn, const char *name, const char *what) {
    // Stays 0 unless the scan reads a number, and 0 is also the answer for a name of another form.
    int id = 0;
    // The whole name has to match: "instance 7" gives 7, while "instance 7x" leaves text over and
    // gives 0 without a log line.
    if (!zex::core::KeyScan(name).lit("instance ").num(id).at_end()) return 0;
    // "instance 0" and "instance 16" have the right form but a wrong number, so they are logged
    // and give -1. An answer of 0 therefore means a name of another form, and callers refuse both
    // with one test for id <= 0.
    if (id < 1 || id > ZEXCONFIG_INTERFACES_MSTIS_CNT) return ZEXlog_out_of_range(fn, __LINE__, what, 1, id, ZEXCONFIG_INTERFACES_MSTIS_CNT), -1;
    return id;
}
}  // namespace

extern "C" {
// Accepts only names that msti_id_of reads as 1 to 15 and leaves the old id in place otherwise. It
// cannot see which slot the element occupies, so keeping id and slot in step is up to the caller.
int ZEXconfig_interfaces_msti_name_set(void *e, const char *name) {
    if (!zex::given(__func__, __LINE__, {{e, "o"}, {name, "name"}})) return -1;
    const int id = msti_id_of(__func__, name, "mstid");
    if (id <= 0) return -1;
    static_cast<MI *>(e)->id = static_cast<uint32_t>(id);
    return 0;
}
// No scan is needed, because the id fixes the slot: "instance 3" can only be element 2. The result
// is 2 if that element is in use and -1 if not.
int ZEXconfig_interfaces_mstis_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const int id = msti_id_of(__func__, name, "idx");
    if (id <= 0) return -1;
    return ZEXobject_in_use(&static_cast<ZEXconfig_interfaces_mstis_t *>(list)->element[id - 1]) ? id - 1 : -1;
}
// Every slot holds its own instance from initialisation on; a slot that holds
// another id is a corrupted list.
int ZEXconfig_interfaces_mstis_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    // Gives the slot that belongs to the id whether or not it is in use, and changes nothing in
    // the list. "instance 3" leads to element 2, whose id must already be 3.
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const int id = msti_id_of(__func__, name, "idx");
    if (id <= 0) return -1;
    const uint32_t held = static_cast<ZEXconfig_interfaces_mstis_t *>(list)->element[id - 1].id;
    // Catches a record whose id no longer fits its position. Without this test the settings of one
    // instance could be stored under another.
    if (held != static_cast<uint32_t>(id)) return ZEXlog_is_ne(__func__, __LINE__, "mstid", held, id), -1;
    return id - 1;
}
}  // extern "C"

namespace {

using ST = ZEXconfig_interfaces_stp_t;
// For bpdu-mode, link-type and priority the value 0 is a real choice, so their default is
// all-ones. init starts bpdu_mode, link_type and cost at that same value but gives the priority
// 128.
constexpr zex::AttrDecl kStpAttrs[] = {
    zex::enumeration(ZEX_FIELD(ST, bpdu_mode), "bpdu-mode", ZEXconfig_interfaces_stp_bpdu_mode_stringize,
                     ZEXconfig_interfaces_stp_bpdu_mode_parse).dflt(kMinus1),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ST, cost), "cost").dflt(kMinus1),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ST, disable), "disable").with_check(ZEXconfig_check_interfaces_stp_disable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ST, guard_root), "guard-root"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ST, bpduguard), "bpduguard"),
    zex::enumeration(ZEX_FIELD(ST, link_type), "link-type", ZEXconfig_interfaces_stp_link_type_stringize,
                     ZEXconfig_interfaces_stp_link_type_parse).dflt(kMinus1),
    zex::enumeration(ZEX_FIELD(ST, priority), "priority", ZEXconfig_interfaces_stp_priority_stringize,
                     ZEXconfig_interfaces_stp_priority_parse).dflt(kMinus1),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(ST, portfast), "portfast"),
};
constexpr zex::ChildDecl kStpChildren[] = {
    zex::child(ZEX_FIELD(ST, mst), "mst", ZEXconfig_interfaces_mst_reflection_init),
};
// The last argument equals the number of rows above: eight attributes and one child make 9. In the
// same way kMstDecl has 0 + 1 = 1 and kLldpDecl has 2 + 1 = 3.
constexpr zex::NodeDecl kStpDecl = zex::map("interfaces_stp_ref_init", kStpAttrs, kStpChildren, 9);
// The "mst" node has no attributes of its own and only adds a level between the spanning-tree
// settings and the list of instances.
constexpr zex::ChildDecl kMstChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_interfaces_mst_t, instances), "instances", ZEXconfig_interfaces_mstis_reflection_init),
};
constexpr zex::NodeDecl kMstDecl = zex::map("interfaces_mst_ref_init", {}, kMstChildren, 1);

// ---- Mirroring -----------------------------------------------------------
using TG = ZEXconfig_interfaces_monitor_target_t;
// The target interface is the element's key and has no attribute row, so its byte order is handled
// here. The descriptor is swapped in place unless the order asked for is big-endian; a null
// element is ignored and 0 is returned in either case.
int target_byte_order(void *e, int order) {
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) ZEXconfig_iface_desc_t_bswap(&static_cast<TG *>(e)->iface);
    return 0;
}
// Direction is the only attribute, with the enumeration's unknown number 0 as its default; init
// starts the field at 3, which is "all".
constexpr zex::AttrDecl kTargetAttrs[] = {
    zex::enumeration(ZEX_FIELD(TG, direction), "direction", ZEXconfig_interfaces_monitor_target_direction_stringize,
                     ZEXconfig_interfaces_monitor_target_direction_parse).dflt(0),
};
// leaf has no parameter for callbacks, so the declaration is built in a function that adds one. It
// is constexpr, so the finished table is still a compile-time constant. port_decl, trunk_decl and
// ifaces_decl work the same way.
constexpr zex::NodeDecl target_decl() {
    zex::NodeDecl d = zex::leaf("interfaces_monitor_target_ref_init", kTargetAttrs);
    d.cb.byte_order = target_byte_order;
    return d;
}
constexpr zex::NodeDecl kTargetDecl = target_decl();

using MO = ZEXconfig_interfaces_monitor_t;
// Holds only the remote flag; the mirrored interfaces are a list and follow as a child node.
constexpr zex::AttrDecl kMonitorAttrs[] = {zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(MO, remote), "remote")};
constexpr zex::ChildDecl kMonitorChildren[] = {
    zex::child(ZEX_FIELD(MO, targets), "targets", ZEXconfig_interfaces_monitor_targets_reflection_init),
};
constexpr zex::NodeDecl kMonitorDecl = zex::map("interfaces_monitor_ref_init", kMonitorAttrs, kMonitorChildren);

using GM = ZEXconfig_interfaces_global_monitor_t;
// The two VLAN defaults repeat the 4095 that ZEXconfig_init_interfaces_global_monitor writes, so
// the numbers have to change together. The mode differs: its default is the unknown number 0, and
// init starts it at 1.
constexpr zex::AttrDecl kGmAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(GM, remote_vlan_rx), "remote-vlan-rx").dflt(4095),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(GM, remote_vlan_tx), "remote-vlan-tx").dflt(4095),
    zex::enumeration(ZEX_FIELD(GM, mode), "mode", ZEXconfig_interfaces_global_monitor_mode_stringize,
                     ZEXconfig_interfaces_global_monitor_mode_parse).dflt(0)
        .with_check(ZEXconfig_check_interfaces_global_monitor_mode),
};
constexpr zex::NodeDecl kGmDecl = zex::leaf("interfaces_global_monitor_ref_init", kGmAttrs);

// ---- Port security and LLDP ------------------------------------------------
using PS = ZEXconfig_interfaces_port_security_t;
// In both enumerations 0 is a real entry, "regular" and "forward", and init picks exactly those.
// All-ones is kept as the default so that an unknown value is not taken for them.
constexpr zex::AttrDecl kPsAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(PS, learnt_mac_limit), "learnt-mac-limit").dflt(0),
    zex::enumeration(ZEX_FIELD(PS, mode), "mode", ZEXconfig_interfaces_port_security_mode_stringize,
                     ZEXconfig_interfaces_port_security_mode_parse).dflt(kMinus1)
        .with_check(ZEXconfig_check_interfaces_port_security_mode),
    zex::enumeration(ZEX_FIELD(PS, unknown_sa_action), "unknown-sa-action", ZEXconfig_interfaces_port_security_unknwn_sa_act_stringize,
                     ZEXconfig_interfaces_port_security_unknwn_sa_act_parse).dflt(kMinus1),
};
constexpr zex::NodeDecl kPsDecl = zex::leaf("interfaces_port_security_ref_init", kPsAttrs);

using LL = ZEXconfig_interfaces_port_lldp_t;
// The two directions are separate flags, so a port can send without receiving and the other way
// round. init clears both.
constexpr zex::AttrDecl kLldpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(LL, transmit), "transmit"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(LL, receive), "receive"),
};
constexpr zex::ChildDecl kLldpChildren[] = {
    zex::child(ZEX_FIELD(LL, policies), "policies", ZEXconfig_interfaces_port_lldp_policies_reflection_init),
};
constexpr zex::NodeDecl kLldpDecl = zex::map("interfaces_port_lldp_ref_init", kLldpAttrs, kLldpChildren, 3);

// ---- Port ----------------------------------------------------------------
using P = ZEXconfig_interfaces_port_t;
// The string in a row is the key, not the field's name: vrf is "vrf-instance", and hyphens stand
// beside underscores, as in "bridge-group" and "channel_group". Copy the spelling exactly when
// looking up or adding a key. idx has no row, because it is the key of the list element and
// index_byte_order takes care of it. The last row ties "port-mode" to the check that decides
// between switchport and routerport.
constexpr zex::AttrDecl kPortAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(P, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, shutdown), "shutdown").with_check(ZEXconfig_check_interfaces_port_shutdown),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, track_id), "track-id").dflt(kMinus1),
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(P, mac_address), "mac-address").with_check(ZEXconfig_check_bridge_mac_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, mac_address_auto), "mac-address-auto"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, bridge_group), "bridge-group").dflt(kMinus1)
        .with_check(ZEXconfig_check_interfaces_port_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, security_zone), "security-zone").with_check(ZEXconfig_check_interfaces_port_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_port_vrf_instance).reference(),
    zex::enumeration(ZEX_FIELD(P, speed), "speed", ZEXconfig_interfaces_port_speed_stringize, ZEXconfig_interfaces_port_speed_parse)
        .dflt(0).with_check(ZEXconfig_check_interfaces_port_speed),
    zex::enumeration(ZEX_FIELD(P, duplex), "duplex", ZEXconfig_interfaces_port_duplex_stringize, ZEXconfig_interfaces_port_duplex_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, load_average), "load-average").with_check(ZEXconfig_check_interfaces_port_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, channel_group), "channel_group").dflt(ZEXCONFIG_CHANNEL_GROUP_NONE)
        .with_check(ZEXconfig_check_interfaces_port_channel_group),
    zex::enumeration(ZEX_FIELD(P, channel_mode), "channel_mode", ZEXconfig_interfaces_port_channel_mode_stringize,
                     ZEXconfig_interfaces_port_channel_mode_parse).dflt(0).with_check(ZEXconfig_check_interfaces_port_channel_mode),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, internal_usage_vlan), "internal_usage_vlan").dflt(ZEXCONFIG_IUV_NONE)
        .with_check(ZEXconfig_check_interfaces_port_internal_usage_vlan),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, lacp_prio), "lacp-prio").with_check(ZEXconfig_check_interfaces_port_lacp_priority),
    zex::enumeration(ZEX_FIELD(P, lacp_timeout), "lacp-timeout", ZEXconfig_interfaces_port_lacp_timeout_stringize,
                     ZEXconfig_interfaces_port_lacp_timeout_parse).dflt(0).with_check(ZEXconfig_check_interfaces_port_lacp_timeout),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, firewall_disable), "firewall_disable").with_check(ZEXconfig_check_interfaces_port_firewall_disable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(P, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, snmp_trap_link_status_disable), "snmp-trap-link-status-disable"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(P, rmon_ether_stats_index), "rmon-ether-stats-index").dflt(0)
        .with_check(ZEXconfig_check_interfaces_port_rmon_ether_stats_index),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(P, rmon_ether_stats_owner), "rmon-ether-stats-owner")
        .with_check(ZEXconfig_check_interfaces_port_rmon_ether_stats_owner),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, mtu), "mtu").with_check(ZEXconfig_check_interfaces_port_mtu),
    zex::enumeration(ZEX_FIELD(P, port_mode), "port-mode", ZEXconfig_interfaces_port_port_mode_stringize,
                     ZEXconfig_interfaces_port_port_mode_parse).dflt(0).with_check(ZEXconfig_check_interfaces_port_port_mode),
};
// The field stp appears under the key "spanning-tree". Both utilisation alarms use one node type
// and differ only in field and key, so a change to that type affects receive and transmit alike.
constexpr zex::ChildDecl kPortChildren[] = {
    zex::child(ZEX_FIELD(P, monitor), "monitor", ZEXconfig_interfaces_monitor_reflection_init),
    zex::child(ZEX_FIELD(P, backup), "backup", ZEXconfig_interfaces_backup_reflection_init),
    zex::child(ZEX_FIELD(P, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(P, port_security), "port-security", ZEXconfig_interfaces_port_security_reflection_init),
    zex::child(ZEX_FIELD(P, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
    zex::child(ZEX_FIELD(P, switchport), "switchport", ZEXconfig_interfaces_switchport_reflection_init),
    zex::child(ZEX_FIELD(P, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
    zex::child(ZEX_FIELD(P, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(P, bypass), "bypass", ZEXconfig_interfaces_bypass_reflection_init),
    zex::child(ZEX_FIELD(P, lldp), "lldp", ZEXconfig_interfaces_port_lldp_reflection_init),
    zex::child(ZEX_FIELD(P, alarm_rx), "alarm-rx-util-high", ZEXconfig_alarm_reflection_init),
    zex::child(ZEX_FIELD(P, alarm_tx), "alarm-tx-util-high", ZEXconfig_alarm_reflection_init),
};
// The list index is the element's key field; it follows the records' byte order.
int index_byte_order(void *e, int order) {
    // Ports and port-channels share this callback, so it cannot use a record type and finds the
    // index by position. In both records the index must stay a 32-bit field directly after the
    // object header; a field put in between would be swapped in its place.
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) {
        auto *p = static_cast<uint8_t *>(e) + sizeof(ZEXobject_header_t);
        uint32_t v;
        // The bytes are copied out and back because the address is only a byte offset, not a typed
        // field. Index 5 changes from 0x00000005 to 0x05000000, and a second pass restores it.
        memcpy(&v, p, 4);
        v = __builtin_bswap32(v);
        memcpy(p, &v, 4);
    }
    return 0;
}
// Adds the callback that map does not take, as the index has no attribute row to convert it.
constexpr zex::NodeDecl port_decl() {
    zex::NodeDecl d = zex::map("interfaces_port_ref_init", kPortAttrs, kPortChildren);
    d.cb.byte_order = index_byte_order;
    return d;
}
constexpr zex::NodeDecl kPortDecl = port_decl();

// ---- Port-channel ----------------------------------------------------------
using T = ZEXconfig_interfaces_trunk_t;
// Close to the port's table, but checks that depend on the record use the trunk versions, since a
// check gets the record as an untyped pointer and casts it. Channel group, LACP and duplex rows
// exist for ports only; flowcontrol and negotiation exist for port-channels only. Their dflt(0) is
// the enumeration's unknown number, while init writes 3 to both.
constexpr zex::AttrDecl kTrunkAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, shutdown), "shutdown").with_check(ZEXconfig_check_interfaces_trunk_shutdown),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, track_id), "track-id").dflt(kMinus1),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, bridge_group), "bridge-group").dflt(kMinus1)
        .with_check(ZEXconfig_check_interfaces_trunk_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, security_zone), "security-zone").with_check(ZEXconfig_check_interfaces_trunk_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_trunk_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average").with_check(ZEXconfig_check_interfaces_trunk_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::enumeration(ZEX_FIELD(T, speed), "speed", ZEXconfig_interfaces_trunk_speed_stringize, ZEXconfig_interfaces_trunk_speed_parse)
        .dflt(0).with_check(ZEXconfig_check_interfaces_trunk_speed),
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(T, mac_address), "mac-address").with_check(ZEXconfig_check_bridge_mac_address),
    zex::enumeration(ZEX_FIELD(T, flowcontrol), "flowcontrol", ZEXconfig_interfaces_trunk_flowcontrol_stringize,
                     ZEXconfig_interfaces_trunk_flowcontrol_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, internal_usage_vlan), "internal_usage_vlan").dflt(ZEXCONFIG_IUV_NONE)
        .with_check(ZEXconfig_check_interfaces_trunk_internal_usage_vlan),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, firewall_disable), "firewall_disable").with_check(ZEXconfig_check_interfaces_trunk_firewall_disable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(T, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, sflow_enable), "sflow_enable"),
    zex::enumeration(ZEX_FIELD(T, negotiation), "negotiation", ZEXconfig_interfaces_trunk_negotiation_stringize,
                     ZEXconfig_interfaces_trunk_negotiation_parse).dflt(0),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_interfaces_trunk_mtu),
    zex::enumeration(ZEX_FIELD(T, port_mode), "port-mode", ZEXconfig_interfaces_trunk_port_mode_stringize,
                     ZEXconfig_interfaces_trunk_port_mode_parse).dflt(0).with_check(ZEXconfig_check_interfaces_trunk_port_mode),
};
// Reuses the node types of a port for the parts both have. Mirroring, port security, bypass and
// LLDP are children of ports alone.
constexpr zex::ChildDecl kTrunkChildren[] = {
    zex::child(ZEX_FIELD(T, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(T, backup), "backup", ZEXconfig_interfaces_backup_reflection_init),
    zex::child(ZEX_FIELD(T, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
    zex::child(ZEX_FIELD(T, switchport), "switchport", ZEXconfig_interfaces_switchport_reflection_init),
    zex::child(ZEX_FIELD(T, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
    zex::child(ZEX_FIELD(T, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(T, alarm_rx), "alarm-rx-util-high", ZEXconfig_alarm_reflection_init),
    zex::child(ZEX_FIELD(T, alarm_tx), "alarm-tx-util-high", ZEXconfig_alarm_reflection_init),
};
// The DHCP client flag of a port-channel without IP settings, which the
// upgrade that moves the client settings into the IP interface leaves.
constexpr const char *kTrunkPassed[] = {"dhcp_mode"};
// Uses the same index callback as ports, which is why a port-channel's idx has to follow the
// header as well. The passed key "dhcp_mode" matches no row in the attribute or child table above.
constexpr zex::NodeDecl trunk_decl() {
    zex::NodeDecl d = zex::map("interfaces_trunk_ref_init", kTrunkAttrs, kTrunkChildren);
    d.cb.byte_order = index_byte_order;
    d.passed_keys = kTrunkPassed;
    return d;
}
constexpr zex::NodeDecl kTrunkDecl = trunk_decl();

// ---- Interfaces node -------------------------------------------------------
using I = ZEXconfig_interfaces_t;
// Settings that hold for the whole interface area and not for a single port: the load balancing of
// port-channels, the mDNS reflector's service list and the LACP system priority.
constexpr zex::AttrDecl kIfacesAttrs[] = {
    zex::enumeration(ZEX_FIELD(I, trunk_load_balance), "trunk-load-balance", ZEXconfig_interfaces_load_balance_stringize,
                     ZEXconfig_interfaces_load_balance_parse).dflt(0),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(I, mdns_reflector_services), "mdns-reflector-services"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(I, lacp_system_priority), "lacp-system-priority"),
};
// Ports and port-channels are reached through the children "ports" and "trunks"; their elements
// use kPortDecl and kTrunkDecl. The order of rows here differs from the order in
// ZEXconfig_init_interfaces, so neither can be read off the other.
constexpr zex::ChildDecl kIfacesChildren[] = {
    zex::child(ZEX_FIELD(I, global_monitor), "global-monitor", ZEXconfig_interfaces_global_monitor_reflection_init),
    zex::child(ZEX_FIELD(I, global_backup), "global-backup", ZEXconfig_interfaces_global_backup_reflection_init),
    zex::child(ZEX_FIELD(I, loopbacks), "loopbacks", ZEXconfig_interfaces_loopbacks_reflection_init),
    zex::child(ZEX_FIELD(I, ports), "ports", ZEXconfig_interfaces_ports_reflection_init),
    zex::child(ZEX_FIELD(I, e1_links), "e1-links", ZEXconfig_interfaces_e1_links_reflection_init),
    zex::child(ZEX_FIELD(I, multilinks), "multilinks", ZEXconfig_interfaces_multilinks_reflection_init),
    zex::child(ZEX_FIELD(I, subs), "subs", ZEXconfig_interfaces_subs_reflection_init),
    zex::child(ZEX_FIELD(I, qinqs), "qinqs", ZEXconfig_interfaces_qinqs_reflection_init),
    zex::child(ZEX_FIELD(I, trunks), "trunks", ZEXconfig_interfaces_trunks_reflection_init),
    zex::child(ZEX_FIELD(I, modems), "modems", ZEXconfig_interfaces_modems_reflection_init),
};
// The telephony and service ports are the lists of other parts of the system.
constexpr const char *kIfacesPassed[] = {"fxses", "fxos", "service-ports"};
// The three passed keys have no child row above, so they are named here explicitly.
constexpr zex::NodeDecl ifaces_decl() {
    zex::NodeDecl d = zex::map("interfaces_ref_init", kIfacesAttrs, kIfacesChildren);
    d.passed_keys = kIfacesPassed;
    return d;
}
constexpr zex::NodeDecl kIfacesDecl = ifaces_decl();

}  // namespace

extern "C" {

// These lines provide the reflection functions that the child rows above and the HEADER macro
// below refer to by name. A node type therefore needs the same name in three places: here, in its
// parent's child row and in its init. The two lists after them are written out because they also
// need element and callback data.
ZEX_REFLECTION_INIT(interfaces, kIfacesDecl)
ZEX_REFLECTION_INIT(interfaces_port, kPortDecl)
ZEX_REFLECTION_INIT(interfaces_trunk, kTrunkDecl)
ZEX_REFLECTION_INIT(interfaces_switchport, kSwitchportDecl)
ZEX_REFLECTION_INIT(interfaces_switchport_mac_group, kMacGroupDecl)
ZEX_REFLECTION_INIT(interfaces_stp, kStpDecl)
ZEX_REFLECTION_INIT(interfaces_mst, kMstDecl)
ZEX_REFLECTION_INIT(interfaces_msti, kMstiDecl)
ZEX_REFLECTION_INIT(interfaces_monitor, kMonitorDecl)
ZEX_REFLECTION_INIT(interfaces_monitor_target, kTargetDecl)
ZEX_REFLECTION_INIT(interfaces_global_monitor, kGmDecl)
ZEX_REFLECTION_INIT(interfaces_port_security, kPsDecl)
ZEX_REFLECTION_INIT(interfaces_port_lldp, kLldpDecl)

ZEXobject_ref_t *ZEXconfig_interfaces_switchport_mac_groups_reflection_init(void) {
    // The slot is static, so the type has one place for its built description, shared by all
    // calls.
    static ZEXobject_ref_slot_t slot;
    // All three callbacks are given, so a binding can be created by name. The order matters to the
    // compiler: designated initialisers have to follow the order of the members.
    static constexpr zex::NodeDecl decl = zex::list(
        "interfaces_switchport_mac_groups_ref_init", ZEXobject_kind_list, ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT,
        zex::ElementDecl{sizeof(MG), ZEXconfig_interfaces_switchport_mac_group_reflection_init,
                         ZEXconfig_interfaces_switchport_mac_group_name_get, ZEXconfig_interfaces_switchport_mac_group_name_set, nullptr},
        zex::Callbacks{
            .search = ZEXconfig_interfaces_switchport_mac_groups_search,
            .create = ZEXconfig_interfaces_switchport_mac_groups_create,
            .alloc = ZEXconfig_interfaces_switchport_mac_groups_alloc,
        });
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_interfaces_mstis_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // No create callback is set, unlike for the MAC groups: the instances have fixed slots, so a
    // name is turned into its slot by search or alloc.
    static constexpr zex::NodeDecl decl = zex::list(
        "interfaces_mstis_ref_init", ZEXobject_kind_list, ZEXCONFIG_INTERFACES_MSTIS_CNT,
        zex::ElementDecl{sizeof(MI), ZEXconfig_interfaces_msti_reflection_init, ZEXconfig_interfaces_msti_name_get,
                         ZEXconfig_interfaces_msti_name_set, nullptr},
        zex::Callbacks{
            .search = ZEXconfig_interfaces_mstis_search,
            .alloc = ZEXconfig_interfaces_mstis_alloc,
        });
    return zex::build(slot, decl);
}

// ---- Inits -------------------------------------------------------------------
#define HEADER(o, parent, name) \
    zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, "ZEXconfig_init_" #name, __LINE__)

// HEADER comes first in each init here: it ties the record to its parent, its type and its
// reflection function. If it fails the init returns at once and the fields keep their former
// contents.
void ZEXconfig_init_interfaces_switchport_mac_group(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_switchport_mac_group)) return;
    // A new slot starts out of use, so search ignores it and create can hand it out.
    ZEXobject_set_in_use(o, 0);
    auto *g = static_cast<MG *>(o);
    g->name[0] = 0;
    g->vlan = 4095;
}

void ZEXconfig_init_interfaces_switchport_mac_groups(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_switchport_mac_groups)) return;
    auto *l = static_cast<ZEXconfig_interfaces_switchport_mac_groups_t *>(o);
    // The list is passed as parent, and its own header was set just before, so the chain from an
    // element upwards is complete.
    for (auto &g : l->element) ZEXconfig_init_interfaces_switchport_mac_group(&g, l);
}

// Sets the state that counts as "nothing configured". common_switchport_features compares with
// these values, so a changed value has to be changed there too, or fresh ports would be reported
// as configured.
void ZEXconfig_init_interfaces_switchport(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_switchport)) return;
    auto *s = static_cast<SW *>(o);
    for (ZEXconfig_bf_vlans_t *v : {&s->taggeds, &s->untaggeds}) {
        // The size is set before the clear, which receives only the bit field and no length of its
        // own.
        v->cnt = 4094;
        ZEXconfig_bf_base_clear_all(v);
    }
    s->pvid = 1;
    s->mode = 1;
    s->ingress_filtering = 1;
    s->in_acl[0] = s->out_acl[0] = s->in_acl_mac[0] = s->out_acl_mac[0] = 0;
    s->forbidden_default_vlan = s->default_vlan = s->protected_port = 0;
    s->community = 0;
    s->uplink = ZEXconfig_iface_desc_none;
    s->frame_types = 1;
    s->general_auto_all = 1;
    s->e1_slot = 0xFFFFFFFFu;
    s->protocol = 0;
    // 32 bits cover timeslots 0 to 31, and the text then selects 1 to 31. Timeslot 0 stays out, as
    // it carries the framing of an E1 line. The field is cleared first so that no old bits remain
    // beside the parsed ones.
    s->e1_timeslots.cnt = 32;
    ZEXconfig_bf_base_clear_all(&s->e1_timeslots);
    ZEXconfig_bf_e1_timeslots_parse(&s->e1_timeslots, "timeslots 1-31");
    s->e1_master = 1;
    s->e1_linecode = 1;
    s->e1_framing = 1;
    s->e1_framing_crc4 = 0;
    s->e1_crc = 16;
    s->e1_invert = 0;
    // The child comes last and gets s as its parent, whose header has been in place since the
    // start.
    ZEXconfig_init_interfaces_switchport_mac_groups(&s->mac_groups, s);
}

// The instance id follows from the element's slot in its list; an element
// outside the list is a broken record layout and stops the process.
void ZEXconfig_init_interfaces_msti(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_msti)) return;
    auto *m = static_cast<MI *>(o);
    // Without a parent there is no list to measure against, so the id is not written at all and
    // the remaining fields are still set.
    if (parent) {
        const auto *first = static_cast<const ZEXconfig_interfaces_mstis_t *>(parent)->element;
        // Subtracting the list's first element gives the position: the third element has slot 2
        // and becomes instance 3. This is the rule that search and alloc rely on when they use id
        // - 1 as the index.
        const ptrdiff_t slot = m - first;
        if (slot < 0 || slot >= ZEXCONFIG_INTERFACES_MSTIS_CNT) {
            ZEXlog_out_of_range(__func__, __LINE__, "cfg->mstid", 0, slot, ZEXCONFIG_INTERFACES_MSTIS_CNT - 1);
            ZEXlog_fatal_assert(__LINE__, "cfg->mstid < ZEXconfig_MSTIS_CNT");
        }
        m->id = static_cast<uint32_t>(slot) + 1;
    }
    // 128 is one of the sixteen priorities in kStpPriority, which run from 0 to 240 in steps of
    // 16. A start value outside that list would have no text.
    m->port_priority = 128;
    m->cost = 0xFFFFFFFFu;
}

void ZEXconfig_init_interfaces_mstis(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_mstis)) return;
    auto *l = static_cast<ZEXconfig_interfaces_mstis_t *>(o);
    // The list must be passed as parent here, since each element works out its id from it.
    for (auto &e : l->element) ZEXconfig_init_interfaces_msti(&e, l);
}

// Passes straight on to the instance list with this node as the parent, having no fields of its
// own to set.
void ZEXconfig_init_interfaces_mst(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_mst)) return;
    ZEXconfig_init_interfaces_mstis(&static_cast<ZEXconfig_interfaces_mst_t *>(o)->instances, o);
}

// link_type and bpdu_mode start at all-ones, which is no entry of their tables and so differs from
// choosing "point-to-point" or "filtering", both 0. The cost starts the same way, and only the
// priority gets a real value.
void ZEXconfig_init_interfaces_stp(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_stp)) return;
    auto *s = static_cast<ST *>(o);
    s->bpduguard = s->disable = s->guard_root = s->portfast = 0;
    s->cost = 0xFFFFFFFFu;
    s->link_type = 0xFFFFFFFFu;
    s->priority = 128;
    s->bpdu_mode = 0xFFFFFFFFu;
    ZEXconfig_init_interfaces_mst(&s->mst, s);
}

// A target starts out of use, with no interface and direction 3, which kDirection calls "all":
// unless told otherwise, a mirrored interface is copied in both directions.
void ZEXconfig_init_interfaces_monitor_target(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_monitor_target)) return;
    ZEXobject_set_in_use(o, 0);
    auto *t = static_cast<TG *>(o);
    t->iface = ZEXconfig_iface_desc_none;
    t->direction = 3;
}

void ZEXconfig_init_interfaces_monitor_targets(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_monitor_targets)) return;
    auto *l = static_cast<ZEXconfig_interfaces_monitor_targets_t *>(o);
    for (auto &t : l->element) ZEXconfig_init_interfaces_monitor_target(&t, l);
}

void ZEXconfig_init_interfaces_monitor(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_monitor)) return;
    auto *m = static_cast<MO *>(o);
    m->remote = 0;
    ZEXconfig_init_interfaces_monitor_targets(&m->targets, m);
}

void ZEXconfig_init_interfaces_global_monitor(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_global_monitor)) return;
    auto *g = static_cast<GM *>(o);
    // Both VLANs start at the default given in their attribute rows.
    g->remote_vlan_rx = g->remote_vlan_tx = 4095;
    g->mode = 1;
}

void ZEXconfig_init_interfaces_port_security(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_port_security)) return;
    auto *p = static_cast<PS *>(o);
    // Zero is meaningful in all three: no learnt addresses as the limit value, mode "regular" and
    // action "forward".
    p->learnt_mac_limit = p->mode = p->unknown_sa_action = 0;
}

void ZEXconfig_init_interfaces_port_lldp(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces_port_lldp)) return;
    auto *l = static_cast<LL *>(o);
    l->transmit = l->receive = 0;
    ZEXconfig_init_interfaces_port_lldp_policies(l->policies, l);
}

// Prepares one port record in either of two ways. Without a list it becomes a free-standing
// record, as needed for defaults; with a list it looks up its own index and takes speed and duplex
// from the kind of port. The fields after that are common to both. An error in the lookup returns
// before the common part, so the record is then only partly set.
void ZEXconfig_init_interfaces_port(void *o, void *list) {
    static constexpr const char *kFn = "ZEXconfig_init_interfaces_port";
    if (!HEADER(o, list, interfaces_port)) return;
    auto *p = static_cast<P *>(o);
    // No list means no position, so the index is all-ones and the record gets the same speed and
    // duplex as an Ethernet port.
    if (!list) {
        p->idx = 0xFFFFFFFFu;
        p->speed = 1;
        p->duplex = 3;
    } else {
        auto *ports = static_cast<ZEXconfig_interfaces_ports_t *>(list);
        // -1 marks "not found yet" and is what the range test after the loop catches.
        int32_t idx = -1;
        ZEXobject_units_set_iterator it;
        // Walks the port indexes of all units, not just the active ones, so the record of a port
        // on an absent unit is found too.
        ZEXconfig_units_set_iterator_create(&it, ZEXobject_get_all_units_set(), ZEXconfig_type__interfaces_ports,
                                            ZEXCONFIG_INTERFACES_PORTS_CNT, ZEXCONFIG_INTERFACES_PORTS_PER_UNIT, 0);
        // The record is recognised by its address, so the list's pointer for this port has to be
        // stored before init is called. The index bound is tested before the array is read, and
        // the walk ends at the first negative index.
        for (int32_t i; (i = ZEXobject_units_set_iterator_next(&it)) >= 0;)
            if (i < ZEXCONFIG_INTERFACES_PORTS_CNT && ports->ports[i] == o) {
                idx = i;
                break;
            }
        if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_PORTS_CNT)
            return ZEXlog_out_of_range(kFn, __LINE__, "cfg->port_idx", 0, idx, 111);
        p->idx = static_cast<uint32_t>(idx);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        // The kind of port is derived from the index, so idx has to be settled before this step.
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0)
            return (void)log_err("<%s> unsupported port type(port_idx = %d)", kFn, idx);
        // Only Ethernet ports and host ports are known here, each with its own starting speed and
        // duplex. A new kind of port needs a branch, or its init ends with an error before the
        // common fields are set.
        if (ZEXconfig_iface_desc_is_port_eth(&d)) {
            p->speed = 1;
            p->duplex = 3;
        } else if (ZEXconfig_iface_desc_is_host_port(&d)) {
            p->speed = 5;
            p->duplex = 1;
        } else {
            return (void)log_err("<%s> unsupported port type(port_idx = %d)", kFn, idx);
        }
    }
    p->description[0] = 0;
    p->shutdown = 0;
    // The all-ones here and in bridge_group equals the default in the attribute rows, and for
    // bridge_group it is also what the mode checks read as "not configured".
    p->track_id = 0xFFFFFFFFu;
    p->mac_address_auto = 0;
    network_mac_address_init(reinterpret_cast<network_mac_address_t *>(p->mac_address));
    p->lacp_prio = 32768;
    p->lacp_timeout = 2;
    // No VLAN is reserved yet. Whether the port needs one is a separate question, answered by
    // ZEXconfig_port_needs_IUV.
    p->internal_usage_vlan = ZEXCONFIG_IUV_NONE;
    p->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    p->history_statistic = 0;
    p->channel_group = ZEXCONFIG_CHANNEL_GROUP_NONE;
    p->channel_mode = 1;
    p->bridge_group = 0xFFFFFFFFu;
    p->mtu = ZEXCONFIG_MTU_STANDARD;
    p->security_zone[0] = 0;
    p->firewall_disable = p->netflow_enable = p->sflow_enable = 0;
    p->netflow_direction = 3;
    p->vrf[0] = 0;
    p->snmp_trap_link_status_disable = 0;
    // Each sub-node gets the port as parent, which works because the port's header was filled at
    // the top.
    ZEXconfig_init_interfaces_stp(&p->stp, p);
    ZEXconfig_init_interfaces_switchport(&p->switchport, p);
    ZEXconfig_init_interfaces_backup(p->backup, p);
    ZEXconfig_init_interfaces_wan(p->wan, p);
    ZEXconfig_init_interfaces_ipv6_wan(p->ipv6_wan, p);
    ZEXconfig_init_interfaces_monitor(&p->monitor, p);
    ZEXconfig_init_interfaces_qos(p->qos, p);
    ZEXconfig_init_interfaces_port_security(&p->port_security, p);
    ZEXconfig_init_interfaces_port_lldp(&p->lldp, p);
    ZEXconfig_init_interfaces_bypass(p->bypass, p);
    init_alarm(&p->alarm_rx, p, kFn);
    init_alarm(&p->alarm_tx, p, kFn);
    // A new port starts as a routerport. check_port_mode assumes the same mode when it is given no
    // value, so the two have to stay in step.
    p->port_mode = ZEXconfig_port_mode_routerport;
    p->rmon_ether_stats_index = 0;
    p->rmon_ether_stats_owner[0] = 0;
    // Only a port in a list is registered, as the root is reached through that list. This stands
    // at the end because the name is asked for and the index passed on, and both need the record
    // to be set up. If no root is found, the fields are set but the registration is skipped.
    if (list) {
        ZEXconfig_root_t *root = walk_up_to_root(list, kFn);
        if (!root) return;
        ZEXconfig_interfaces_ports_private(list, ZEXconfig_interfaces_port_name_get(p), p->idx, root);
    }
}

void *ZEXconfig_interfaces_port_default_get(void) {
    // A static local is set up once, on the first call, and C++ guards that against threads
    // arriving together. Later calls return the same record, so a caller that writes to it changes
    // the defaults for everyone.
    static P *rec = zex::og::default_record<P>(ZEXconfig_init_interfaces_port, clear_active, "NULL != port");
    return rec;
}

void ZEXconfig_init_interfaces_trunk(void *o, void *parent) {
    static constexpr const char *kFn = "ZEXconfig_init_interfaces_trunk";
    if (!HEADER(o, parent, interfaces_trunk)) return;
    // Port-channels start out of use, whereas the port init leaves that mark alone.
    ZEXobject_set_in_use(o, 0);
    auto *t = static_cast<T *>(o);
    // The index is not derived from the list as it is for a port; it stays all-ones until the code
    // that takes the record into use sets it.
    t->idx = 0xFFFFFFFFu;
    t->description[0] = 0;
    t->shutdown = 0;
    t->track_id = 0xFFFFFFFFu;
    // In the tables above, flowcontrol 3 is "off" and negotiation 3 is "1000". The attribute
    // default 0 would be unknown for both.
    t->speed = 4;
    t->flowcontrol = 3;
    t->negotiation = 3;
    t->internal_usage_vlan = ZEXCONFIG_IUV_NONE;
    t->bridge_group = 0xFFFFFFFFu;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->security_zone[0] = t->vrf[0] = 0;
    t->firewall_disable = 0;
    network_mac_address_init(reinterpret_cast<network_mac_address_t *>(t->mac_address));
    t->netflow_enable = 0;
    t->netflow_direction = 3;
    t->sflow_enable = 0;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    t->history_statistic = 0;
    // The shared sub-nodes are set up by the same functions as for a port, with the port-channel
    // as parent, so both kinds start with equal spanning-tree and switchport settings.
    ZEXconfig_init_interfaces_stp(&t->stp, t);
    ZEXconfig_init_interfaces_switchport(&t->switchport, t);
    ZEXconfig_init_interfaces_backup(t->backup, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
    ZEXconfig_init_interfaces_ipv6_wan(t->ipv6_wan, t);
    ZEXconfig_init_interfaces_qos(t->qos, t);
    init_alarm(&t->alarm_rx, t, kFn);
    init_alarm(&t->alarm_tx, t, kFn);
    // Same starting mode as a port, and the one check_port_mode falls back to without a value.
    t->port_mode = ZEXconfig_port_mode_routerport;
}

void *ZEXconfig_interfaces_trunk_default_get(void) {
    // Built once and shared in the same way as the default port; clear_active takes part so that
    // it is not mistaken for a configured port-channel.
    static T *rec = zex::og::default_record<T>(ZEXconfig_init_interfaces_trunk, clear_active, "NULL != trunk");
    return rec;
}

// Starts the whole interface tree. The header has to come first, since the inits below hang their
// nodes under this one and a port in a list climbs through it to reach the root.
void ZEXconfig_init_interfaces(void *o, void *parent) {
    if (!HEADER(o, parent, interfaces)) return;
    auto *n = static_cast<I *>(o);
    n->trunk_load_balance = 1;
    // The same number that a port gets as its own LACP priority; system and port priority are
    // separate fields and can be changed independently.
    n->lacp_system_priority = 32768;
    n->mdns_reflector_services[0] = 0;
    ZEXconfig_init_interfaces_global_backup(n->global_backup, n);
    ZEXconfig_init_interfaces_global_monitor(&n->global_monitor, n);
    ZEXconfig_init_interfaces_trunks(&n->trunks, n);
    // For each port in the list, ZEXconfig_init_interfaces_port needs an unbroken chain of parents
    // from the list to the root. This node must therefore already be attached to its own parent at
    // this point.
    ZEXconfig_init_interfaces_ports(&n->ports, n);
    ZEXconfig_init_interfaces_loopbacks(n->loopbacks, n);
    ZEXconfig_init_interfaces_subs(&n->subs, n);
    ZEXconfig_init_interfaces_qinqs(n->qinqs, n);
    ZEXconfig_init_interfaces_e1_links(n->e1_links, n);
    ZEXconfig_init_interfaces_multilinks(n->multilinks, n);
    ZEXconfig_init_interfaces_modems(n->modems, n);
}
#undef HEADER

}  // extern "C"
