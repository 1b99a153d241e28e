// E1 links: PPP serial interfaces on the timeslots of an E1 port, 13 per
// cluster unit, each with its element in the IP interface list while in use.
#include "error_record.hpp"
#include "serial_links.hpp"
#include "slots.hpp"
#include "subs_internal.hpp"

#include <cstdlib>
#include <memory>

#include "core/key_scan.hpp"
#include "lh.h"
#include "zexconfig_values.h"
#include "zexconfig/load_average.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/qos.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::logical;

namespace {

using E = ZEXconfig_interfaces_e1_link_t;
using EL = ZEXconfig_interfaces_e1_links_t;
using Filter = ZEXconfig_interfaces_e1_links_filter_t;
// Bounds the list array. A link number taken from a descriptor or a caller is compared with it
// before it is used as an index or stored.
constexpr uint32_t kCnt = ZEXCONFIG_INTERFACES_E1_LINKS_CNT;
// Slots of one unit lie next to each other in the list, and
// ZEXconfig_interfaces_e1_links_elements_range_get turns a unit into its slots by multiplying with
// this.
constexpr uint32_t kPerUnit = ZEXCONFIG_INTERFACES_E1_LINKS_PER_UNIT;
// Stands for "no value" in a link number, a multilink group and a unit. Read as a signed 32-bit
// number it is -1, so logs print -1 for it, and the multilink check and the list filter compare
// signed values.
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kCompressionConnections = 16, kNetflowBoth = 3;
constexpr const char *kToDescFailed = "<%s> ZEXconfig_iface_e1_link_to_desc failed";
constexpr const char *kToDescFailedIdx = "<%s> E1 link to desc failed, e1_link_idx = %d";

// The result can be negative, and it is not compared with kCnt here. Code that uses it as an index
// has to test both ends first, as name_set, create and search do.
int to_idx(const ZEXconfig_iface_desc_t *d) { return ZEXconfig_iface_desc_to_e1_link(d); }
int number(const E *e) { return static_cast<int32_t>(e->idx); }
using zex::logical::serial::field;

// The link's descriptor from its link number; `fmt` logs the failure under `fn`.
bool desc_of(const E *e, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt = kToDescFailed) {
    // Start from the empty descriptor, so that no leftover from the caller's variable goes into
    // the conversion. Several callers pass a variable they have not initialised.
    d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_e1_link_to_desc(e->idx, &d) == 0) return true;
    log_err(fmt, fn, number(e));
    return false;
}
// Descriptor and text form 0 together.
bool name_of_link(const E *e, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn,
                  const char *fmt = kToDescFailed) {
    if (!desc_of(e, d, fn, fmt)) return false;
    // An empty name counts as a failure too, so on success callers can print or split the text
    // without testing it. The array comes by reference, which makes sizeof the full buffer size
    // and not that of a pointer.
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0 && name[0]) return true;
    log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", fn, number(e));
    return false;
}

// What an E1 link has of its own among the serial links.
struct E1Kind {
    using R = E;
    // These constants and the functions below are what the shared serial::Link template takes from
    // this file. The message texts are format strings, so a change to one must keep its
    // placeholders in number and order.
    static constexpr uint32_t kService = ZEXCONFIG_PPP_USER_SERVICE_E1;
    static constexpr const char *kChapFn = "ZEXconfig_check_auth_chap_e1_link";
    static constexpr const char *kDescFailedFor = "<%s> ZEXconfig_iface_e1_link_to_desc failed for idx = %d";
    static constexpr const char *kDescFailed = kToDescFailed;
    static constexpr const char *kDescFailedIdx = kToDescFailedIdx;
    static constexpr const char *kZoneInOtherVrf =
        "check %s 'security-zone': specified security zone '%s' is in the VRF '%s', but E1 is in VRF '%s'";
    // The leading :: is needed. Without it the name would resolve to this member itself, and the
    // call would recurse without end.
    static bool desc_of(const E *e, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt) { return ::desc_of(e, d, fn, fmt); }
    static bool named(const E *e, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn, const char *fmt) {
        return name_of_link(e, d, name, fn, fmt);
    }
    static const char *name_get(const E *e) { return ZEXconfig_interfaces_e1_link_name_get(e); }
    // Adds the message and returns nothing, so refusing the change is left to the caller. The link
    // and its descriptor are unnamed because this text needs just the interface name and the
    // policy name.
    static void compression_refused(ZEXobject_error_description *err, const E &, const ZEXconfig_iface_desc_t &, const char *name,
                                    const char *policy) {
        zex::err::append(err, "%s already configured for TCP header-compression via policy-map %s\nplease first remove existing configuration\n",
                         name, policy);
    }
};
using Link = zex::logical::serial::Link<E1Kind>;


// What validation asks of the stored VRF name (the check also refuses any
// change while addresses are configured): that the VRF exists.
int e1_link_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

// Ties the configuration names to the fields of the link and to the checks further down. The
// default of multilink-group is the same kNone that ZEXconfig_init_interfaces_e1_link writes. Zero
// would not do as "no bundle", since the group check refuses 0 as a number outside the valid
// range.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(E, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(E, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_e1_link_vrf_instance).reference(e1_link_vrf_exists),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, shutdown), "shutdown").with_check(ZEXconfig_check_interfaces_e1_link_shutdown),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, load_average), "load-average").with_check(ZEXconfig_check_interfaces_e1_link_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, mlppp), "mlppp").with_check(ZEXconfig_check_interfaces_e1_link_mlppp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, multilink_group), "multilink-group")
        .dflt(static_cast<uint64_t>(kNone))
        .with_check(ZEXconfig_check_interfaces_e1_link_multilink_group).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(E, security_zone), "security-zone").with_check(ZEXconfig_check_interfaces_e1_link_security_zone).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, tcp_header_compression), "tcp-header-compression")
        .with_check(ZEXconfig_check_interfaces_e1_link_tcp_header_compression),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, compression_connections), "compression-connections"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(E, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, sflow_enable), "sflow_enable"),
};
// Nested nodes stored inside the link record itself. Their contents are described by their own
// reflection functions, so a new PPP, WAN or QoS attribute does not belong in the table above.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(E, ppp), "ppp", ZEXconfig_interfaces_ppp_reflection_init),
    zex::child(ZEX_FIELD(E, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(E, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
};
// Builds the declaration in a function because the byte-order callback is set on the finished map,
// after the attributes and children are in place. It stays constexpr, so kDecl is still a
// compile-time constant.
constexpr zex::NodeDecl link_decl() {
    zex::NodeDecl d = zex::map("interfaces_e1_link_ref_init", kAttrs, kChildren);
    d.cb.byte_order = interfaces_e1_link_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = link_decl();
// The list is a fixed array of kCnt records: a link's place in it is its number, and creating a
// link means marking a slot as used. Because of the range unit mode, elements_range_get has to
// agree with the numbering that to_idx yields.
constexpr zex::NodeDecl kListDecl = zex::list(
    "interfaces_e1_links_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(E), ZEXconfig_interfaces_e1_link_reflection_init, ZEXconfig_interfaces_e1_link_name_get,
                     ZEXconfig_interfaces_e1_link_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_e1_links_names_get,
                   .elements_range_get = ZEXconfig_interfaces_e1_links_elements_range_get,
                   .search = ZEXconfig_interfaces_e1_links_search,
                   .create = ZEXconfig_interfaces_e1_links_create,
                   .alloc = ZEXconfig_interfaces_e1_links_alloc,
                   .private_ = ZEXconfig_interfaces_e1_links_private,
                   .filter_init = ZEXconfig_interfaces_e1_links_filter_init,
                   .filter_is_filtered_object = ZEXconfig_interfaces_e1_links_filter_is_filtered_object},
    ZEXobject_unit_mode_range);

// The WAN rules of a link whose WAN node is enabled.
int check_wan(ZEXconfigs *cfgs, E &e, ZEXobject_error_description *err) {
    // A disabled WAN node passes whatever else it holds, so incomplete WAN settings can stay in
    // the configuration until the node is enabled.
    if (!ZEXconfig_interfaces_wan_of(e.wan)->enable) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(&e, &d) != 0) return -1;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, e.wan, nullptr, ZEXCONFIG_WAN_NODE_FIRST, err) == 0 ? 0 : -1;
}

// The link and the E1 port that carries it must share their VRF; then the
// bundle the link names must exist.
int check_port_vrf(ZEXconfig_root_t *r, E &e, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_e1_link";
    ZEXconfig_iface_desc_t d;
    if (!desc_of(&e, d, kFn, "<%s> E1 link to desc failed")) return -1;
    const ZEXconfig_interfaces_port_t *port = ZEXconfig_interfaces_ports_search_port_by_e1_slot(&r->interfaces.ports, &d);
    // With no port found for this link's slot there is no VRF to compare, and the function ends
    // here, before the bundle test below.
    if (!port) return 0;
    // Both names are read with the size of their arrays, so they are bounded by the field. The
    // temporary strings live until the end of the whole condition, which keeps the c_str()
    // pointers valid during the comparison.
    if (lh_netns_eq(field(port->vrf, sizeof port->vrf).c_str(), field(e.vrf, sizeof e.vrf).c_str())) {
        // Runs the attribute check again on the stored group, since the bundle may have been
        // removed after the link was assigned to it. A link with no bundle stores kNone, which the
        // check reads as -1 and accepts.
        if (ZEXconfig_check_interfaces_e1_link_multilink_group(r, &e, &e.multilink_group, sizeof e.multilink_group, err) == 0) return 0;
        return log_dbg("<%s> ZEXconfig_check_interfaces_e1_link_multilink_group failed", kFn);
    }
    // From here on the VRFs are known to differ. Both names are built for the message alone, and
    // failing to build one still ends in a refusal.
    char name[ZEXCONFIG_IFACE_NAME_SIZE], pname[ZEXCONFIG_IFACE_NAME_SIZE];
    ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
    if (!name_of_link(&e, d, name, kFn)) return -1;
    if (ZEXconfig_iface_port_to_desc(port->idx, &pd) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed for idx = %d", kFn, static_cast<int>(port->idx));
    if (ZEXconfig_iface_stringize_desc(&pd, 0, pname, sizeof pname) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", kFn, static_cast<int>(port->idx));
    // The comma operator writes the message and then yields -1, whatever the write returns. The
    // same form is used for refusals throughout the file.
    return zex::err::write(err, "check %s 'vrf instance': %s has different VRF", name, pname), -1;
}

// One filter word and its number, read with "%d".
int filter_number(char *&save, const char *fn, int &out) {
    // Continues the caller's tokenising. save is taken by reference, so after "units 2" has been
    // read here the caller's loop goes on with the word behind the 2.
    const char *v = strtok_r(nullptr, " ", &save);
    // v is null when the keyword was the last word, as in a filter text that ends with "units".
    if (!zex::given(fn, __LINE__, {{v, "token"}})) return -1;
    if (zex::core::KeyScan(v).num(out).count() != 1) return log_err("<%s:%d> sscanf failed", fn, __LINE__);
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_e1_links, kListDecl)
ZEX_REFLECTION_INIT(interfaces_e1_link, kDecl)

void ZEXconfig_init_interfaces_e1_link(void *o, void *parent) {
    // When the common header cannot be set up, the rest of the record is left untouched.
    if (!init_element(o, parent, ZEXconfig_type__interfaces_e1_link, ZEXconfig_interfaces_e1_link_reflection_init, __func__, __LINE__))
        return;
    auto *e = static_cast<E *>(o);
    // kNone lies outside the range of link numbers, so a fresh record does not pass for link 0
    // before a number is stored by ZEXconfig_interfaces_e1_link_name_set.
    e->idx = kNone;
    // Clears the whole arrays and not just their first byte, so no remains of an earlier link stay
    // behind the terminator. An empty security zone is what the whole-link check takes as "no zone
    // to test".
    memset(e->description, 0, sizeof e->description);
    memset(e->vrf, 0, sizeof e->vrf);
    memset(e->security_zone, 0, sizeof e->security_zone);
    e->shutdown = e->history_statistic = e->mlppp = e->tcp_header_compression = 0;
    e->firewall_disable = e->netflow_enable = e->sflow_enable = 0;
    e->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    // Must not be 0: the checks for mlppp and multilink-group and the list filter recognise a link
    // without a bundle by this value.
    e->multilink_group = kNone;
    e->compression_connections = kCompressionConnections;
    e->netflow_direction = kNetflowBoth;
    // The nested nodes get the link as their parent, so they are set up after its own header.
    ZEXconfig_init_interfaces_ppp(&e->ppp, e);
    ZEXconfig_init_interfaces_wan(e->wan, e);
    ZEXconfig_init_interfaces_qos(e->qos, e);
}

// Resets the list together with its kCnt records. They get the list as parent, and if the list
// header fails none of them is touched.
void ZEXconfig_init_interfaces_e1_links(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_e1_links, ZEXconfig_interfaces_e1_links_reflection_init, __func__,
                          __LINE__))
        return;
    for (auto &e : static_cast<EL *>(o)->element) ZEXconfig_init_interfaces_e1_link(&e, o);
}

// Handles the link number, which is not in the attribute table and so has to be converted by this
// callback. For big-endian order the number stays as it is. Otherwise its four bytes are reversed:
// 0x00000005 becomes 0x05000000, and a second call restores it.
int interfaces_e1_link_bswap(void *o, int order) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    auto *e = static_cast<E *>(o);
    e->idx = __builtin_bswap32(e->idx);
    return 0;
}

// ---- names and slots -----------------------------------------------------------------

const char *ZEXconfig_interfaces_e1_link_name_get(const void *o) {
    // The text lives in one static buffer, so the next call overwrites it, even for another link.
    // A caller that needs two names at once, or keeps a name for later, has to copy it first.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    ZEXconfig_iface_desc_t d;
    return name_of_link(static_cast<const E *>(o), d, buf, __func__, "<%s> ZEXconfig_iface_e1_link_to_desc failed for idx = %d") ? buf
                                                                                                                             : nullptr;
}

// Goes from text to descriptor to link number and stores the number as the last step, so a name
// that does not parse or that names no E1 link leaves the old number in place.
int ZEXconfig_interfaces_e1_link_name_set(void *o, const char *name) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_link_name_set";
    if (!zex::given(kFn, __LINE__, {{o, "o"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!zex::given(kFn, __LINE__, {{name, "name"}})) return -1;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s\n", kFn, name);
    const int idx = to_idx(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_is_eq(kFn, __LINE__, "idx", idx, -1), -1;
    static_cast<E *>(o)->idx = static_cast<uint32_t>(idx);
    return 0;
}

int ZEXconfig_interfaces_e1_links_names_get(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                            uint32_t *buff_curr_size) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_names_get";
    if (!zex::given(kFn, __LINE__,
                    {{list, "list"}, {buff_str, "buff_str"}, {buff_size, "buff_str"}, {buff_curr_size, "buff_str"}}))
        return -1;
    for (const E &e : static_cast<const EL *>(list)->element) {
        // Unused slots are skipped before their number is looked at. They may hold kNone, and the
        // failed conversion would end the whole listing.
        if (!ZEXobject_in_use(&e)) continue;
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of_link(&e, d, name, kFn, "<%s> ZEXconfig_iface_e1_link_to_desc failed for idx = %d")) return -1;
        // The names returned leave out the word before the first space, and the rest is added to
        // the buffer. A name without a space makes the listing fail, with the names already added
        // still in the buffer.
        const char *space = strchr(name, ' ');
        if (!zex::given(kFn, __LINE__, {{space, "e1_name_link_with_offset"}})) return -1;
        if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, space + 1) != 0) return -1;
    }
    return 0;
}

// Tells by its result whether first and last were filled: 1 means yes, 0 means that no range
// applies, and -1 is an error. On 0 and -1 both outputs keep their old contents, so a caller has
// to look at the result before using them.
int ZEXconfig_interfaces_e1_links_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_elements_range_get";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {first, "first"}, {last, "last"}})) return -1;
    if (unit == kNone) return ZEXlog_is_eq(kFn, __LINE__, "unit", -1, -1), -1;
    if (unit == 0) return 0;
    // Units count from 1. Zero has been dealt with above, so unit - 1 cannot wrap around. With 13
    // links per unit, unit 1 covers slots 0 to 12 and unit 2 covers slots 13 to 25, both ends
    // included.
    if (unit > ZEXOBJECT_MAX_UNITS) return ZEXlog_out_of_range(kFn, __LINE__, "unit", 1, unit, ZEXOBJECT_MAX_UNITS), -1;
    *first = (unit - 1) * kPerUnit;
    *last = *first + kPerUnit - 1;
    return 1;
}

// Finds the slot that belongs to a name and reports it if it is free. A link cannot move to
// another free slot, because its number follows from its name. Nothing is marked here, and the IP
// interface list is not touched, unlike in ZEXconfig_interfaces_e1_links_create.
int ZEXconfig_interfaces_e1_links_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_alloc";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s\n",
                            "<%s> ZEXconfig_iface_desc_to_e1_link failed for %s\n");
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    return ZEXobject_in_use(&static_cast<EL *>(list)->element[idx]) ? -1 : idx;
}

// Creates a link in two places, the IP interface list and the slot, and returns the link number.
// ZEXconfig_interfaces_e1_links_search later expects to find both.
int ZEXconfig_interfaces_e1_links_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_create";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = to_idx(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_is_eq(kFn, __LINE__, "idx", idx, -1), -1;
    // The IP interface comes first because this step can fail for lack of room. The slot is still
    // unmarked at that point, so a refusal does not leave a link in use without its IP interface.
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0)
        return zex::err::write(err, "check 'interface': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    ZEXobject_set_in_use(&static_cast<EL *>(list)->element[idx].hdr, 1);
    return idx;
}

// Does the side work for a link whose slot number the caller already has: it enters the IP
// interface and records the owner in the PPP node. It does not mark the slot as used.
int ZEXconfig_interfaces_e1_links_private(void *list, const char *name, uint32_t idx, void *root) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_private";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0) return -1;
    // The PPP node sits inside the link record, and this number lets code that holds just the node
    // find the link it belongs to.
    static_cast<EL *>(list)->element[idx].ppp.owner_idx = idx;
    return 0;
}

// Looks a link up by name and returns its number, or a failure when any step fails. A link counts
// as found when its IP interface entry exists and its slot is in use; one of the two is not
// enough. Nothing is changed, and no error text is produced for the user.
int ZEXconfig_interfaces_e1_links_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_search";
    log_dbg("<%s> root = %p", kFn, root);
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = to_idx(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return log_dbg("<%s> ZEXconfig_iface_desc_to_e1_link failed", kFn);
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", kFn);
    if (!ZEXobject_in_use(&static_cast<EL *>(list)->element[idx])) return log_dbg("<%s> NOT active", kFn);
    return idx;
}

// Works from the slots alone. Without the root it cannot look at the IP interface list, so its
// answer rests on less than that of the search by name.
int ZEXconfig_interfaces_e1_links_search_e1_link_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    const int idx = to_idx(desc);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    return ZEXobject_in_use(&static_cast<const EL *>(list)->element[idx]) ? idx : -1;
}

// ---- list filter ----------------------------------------------------------------------

int ZEXconfig_interfaces_e1_links_filter_init(void *filter, const char *text) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_filter_init";
    if (!zex::given(kFn, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<Filter *>(filter);
    *f = Filter{0, 0, 0, 0, -1};
    // strtok_r writes terminators into the text it splits, so it works on a copy. The unique_ptr
    // frees that copy on each of the early returns below.
    std::unique_ptr<char, void (*)(void *)> tokens(strdup(text), free);
    if (!zex::given(kFn, __LINE__, {{tokens, "tokens"}})) return -1;
    char *save = nullptr;
    for (const char *w = strtok_r(tokens.get(), " ", &save); w; w = strtok_r(nullptr, " ", &save)) {
        int v = 0;
        if (!strcmp(w, "all")) {
            // Ends the parsing at once, so words after "all" are not read or checked. Words before
            // it lose their effect, because the filter tests this flag before the group and the
            // units.
            f->parsed = f->all = 1;
            return 0;
        }
        if (!strcmp(w, "units")) {
            if (filter_number(save, kFn, v) != 0) return -1;
            // Has to come before the shift below, where a negative or too large count would be
            // undefined.
            if (v < 1 || v > static_cast<int>(ZEXOBJECT_MAX_UNITS)) return ZEXlog_out_of_range(kFn, __LINE__, "val", 1, v, ZEXOBJECT_MAX_UNITS), -1;
            // One bit per unit, at the position of the unit number, so bit 0 stays clear. Repeated
            // words add up: "units 1 units 3" gives 2 | 8 = 10.
            f->units |= static_cast<uint8_t>(1u << v);
        } else if (!strcmp(w, "multilink-group")) {
            if (filter_number(save, kFn, v) != 0) return -1;
            // There is room for one group, so when the word is repeated the last number counts.
            f->multilink_group = v;
        } else {
            return log_err("<%s> invalid filter token '%s'", kFn, w);
        }
    }
    // Set after the last word has been accepted. A text that fails half way may leave units or a
    // group behind, but parsed is still 0. An empty text gets here too, with no units and the
    // group at -1.
    f->parsed = 1;
    return 0;
}

// Returns 1 for a link to leave out and 0 for one to show, so missing arguments and a failed
// descriptor hide the link. Units narrow the group match: "multilink-group 5 units 2" keeps the
// links of bundle 5 that are on unit 2.
int ZEXconfig_interfaces_e1_links_filter_is_filtered_object(void *filter, const void *element) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_links_filter_is_filtered_object";
    if (!zex::given(kFn, __LINE__, {{filter, "filter"}, {element, "element"}})) return 1;
    const auto *f = static_cast<const Filter *>(filter);
    const auto *e = static_cast<const E *>(element);
    if (f->all) return 0;
    // The test for kNone is needed beside the comparison. Read as signed, kNone is -1, which is
    // also the filter's value for "no group given", so without it links outside any bundle would
    // count as a match.
    if (e->multilink_group == kNone || static_cast<int32_t>(e->multilink_group) != f->multilink_group) return 1;
    if (!f->units) return 0;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(e, d, kFn)) return 1;
    // The unit is compared with the limit first, so that an unexpected number is not used as a
    // shift count. For unit 2 the bit tested is 4.
    return d.unit <= ZEXOBJECT_MAX_UNITS && (f->units & (1u << d.unit)) ? 0 : 1;
}

// ---- attribute checks ----------------------------------------------------------------

int ZEXconfig_check_interfaces_e1_link_load_average(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    // The shared template does the work. __func__ is handed down so that its log lines carry the
    // name of this entry point, as in the other thin wrappers below.
    return Link::check_load_average(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_e1_link_mlppp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // A negative prologue result is an error and a positive one means there is no new value to
    // judge, which is fine for mlppp. Zero means value can be read, so it must not be dereferenced
    // before this line.
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    // mlppp can be switched on only after the link has a bundle. Switching it off passes without a
    // look at the group.
    if (*static_cast<const uint8_t *>(value) && static_cast<const E *>(o)->multilink_group == kNone)
        return zex::err::append(err, "input e1 multilink group at first"), -1;
    return 0;
}

int ZEXconfig_check_interfaces_e1_link_multilink_group(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int p = check_prologue(__func__, root, o, value, size, err);
    if (p < 0) return -1;
    // A positive result is taken here as removal of the group. While mlppp is on this is refused,
    // so the order for taking a link out of a bundle is mlppp first, then the group.
    if (p > 0) return static_cast<const E *>(o)->mlppp ? (zex::err::append(err, "disable mlpp before disable multilink group"), -1) : 0;
    // g starts at 0 and at most four bytes are copied, so a shorter value leaves no undefined
    // bytes and a longer one cannot overrun g. The copy also makes no demand on the alignment of
    // value.
    int32_t g = 0;
    memcpy(&g, value, size < sizeof g ? size : sizeof g);
    if (g == -1) return 0;
    // Bundles are numbered from 1 but stored from 0, so group 3 is looked up in element[2]. The
    // range is tested before the element is read, and group 0 falls through to the error.
    if (g >= 1 && g <= static_cast<int32_t>(ZEXCONFIG_INTERFACES_MULTILINKS_CNT) &&
        ZEXobject_in_use(&as_root(root)->interfaces.multilink_list.element[g - 1]))
        return 0;
    return zex::err::append(err, "check multilink: interface multilink %d not exists", g), -1;
}

int ZEXconfig_check_interfaces_e1_link_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return Link::check_security_zone(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_e1_link_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return Link::check_shutdown(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_e1_link_tcp_header_compression(void *root, void *o, const void *value, uint32_t size,
                                                              ZEXobject_error_description *err) {
    return Link::check_tcp_header_compression(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_e1_link_for_change_vrf_instance(void *root, const E *e, ZEXobject_error_description *err) {
    return Link::check_for_change_vrf_instance(root, e, err, __func__);
}

int ZEXconfig_check_interfaces_e1_link_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    // The existence test is handed over as a function, so the shared code can run the same test
    // that the attribute table names as the reference check.
    return Link::check_vrf_instance(root, o, value, size, err, __func__, "ZEXconfig_check_interfaces_e1_link_for_change_vrf_instance",
                                    e1_link_vrf_exists);
}

}  // extern "C"

namespace {
int e1_link_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // Logs under the name of the attribute check it belongs to, although the attribute table also
    // refers to it directly.
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_e1_link_vrf_instance";
    const int p = check_prologue(kFn, root, o, value, size, err);
    if (p < 0) return -1;
    const auto *e = static_cast<const E *>(o);
    // With a positive result there is no VRF name to look up, so the link passes.
    if (p == 0) {
        const std::string vrf = text_of(value, size, sizeof e->vrf);
        // The global VRF always exists.
        if (!lh_netns_is_default(vrf.c_str()) && ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
            // The name is needed for the message alone. If it cannot be built, the change is still
            // refused, with a log entry in place of the user's text.
            const char *name = ZEXconfig_interfaces_e1_link_name_get(e);
            if (!name) return log_err("<%s> failed to stringize E1 name", kFn);
            return zex::err::append(err, " check interface %s: VRF '%s' does not exist", name, vrf.c_str()), -1;
        }
    }
    return 0;
}
}  // namespace

extern "C" {

// ---- whole-link checks -----------------------------------------------------------------

int ZEXconfig_check_interfaces_e1_ip_address(ZEXconfigs *cfgs, uint32_t e1_link_idx, const E *e, const ZEXconfig_interfaces_ppp_t *,
                                             ZEXobject_error_description *err) {
    // The result reads the other way round from the neighbouring checks: 1 means that nothing is
    // missing, and 0 is what makes ZEXconfig_check_interfaces_e1_link refuse the link.
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_e1_ip_address";
    if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {e, "o"}, {err, "err"}})) return -1;
    // A link that runs as a multilink member is not asked for an address of its own.
    if (e->mlppp) return 1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_e1_link_to_desc(e1_link_idx, &d) != 0) return log_err(kToDescFailedIdx, kFn, static_cast<int>(e1_link_idx));
    const ZEXconfig_ip_iface_t *ip = ip_iface_of(&cfgs->candidate, d);
    if (!ip) return log_err("<%s> ip interface not found", kFn), 0;
    if (ZEXconfig_iface_ip_unnumbered_is_enable(ip, 1)) return 1;
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set_by_object(ip);
    // Bit 0 is masked out, so a set that holds nothing else needs no address: 1 & ~1 is 0 and
    // passes, while 3 & ~1 is 2 and goes on to the address lookup.
    if (!units || !(*units & ~1u)) return 1;
    ZEXobject_units_set missing = 0;
    // Has three outcomes: 1 when an address exists, -1 on an internal error, which is logged
    // without a text for the user, and otherwise the request below to add one.
    const int addr_exist = ZEXconfig_static_addrs_any_addr_exist(units, ip, 1, &missing);
    if (addr_exist == 1) return 1;
    if (addr_exist == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", addr_exist, -1), 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    zex::err::append(err, "Please, add ip address on %s", name_of(d, name));
    return 0;
}

int ZEXconfig_check_interfaces_e1_link(ZEXconfigs *cfgs, uint32_t e1_link_idx, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_interfaces_e1_link";
        if (!zex::given(kFn, __LINE__, {{err, "err"}, {cfgs, "data"}})) return -1;
        if (e1_link_idx >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "e1_link_idx", 0, e1_link_idx, kCnt - 1), -1;
        ZEXconfig_root_t *r = &cfgs->candidate;
        E &e = r->interfaces.e1_link_list.element[e1_link_idx];
        // An unused slot is valid, so a caller can run this check over the whole range of link
        // numbers.
        if (!ZEXobject_in_use(&e)) return 0;
        // Clears what an earlier check left behind, since several checks below append to the text
        // and do not start it anew.
        ZEXobject_error_description_clear(err);
        // The checks run one after the other and the first failure ends the function, so the user
        // sees the text of one problem at a time.
        if (Link::check_auth_chap(r, e, err) != 0 || check_wan(cfgs, e, err) != 0) return -1;
        // The stored zone goes through the attribute check again, because what it depends on may
        // have changed since it was set. A link without a zone skips this.
        if (e.security_zone[0] && ZEXconfig_check_interfaces_e1_link_security_zone(r, &e, e.security_zone, sizeof e.security_zone, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_interfaces_e1_link_security_zone failed", kFn);
        if (ZEXconfig_check_interfaces_ppp_mtu(r, &e.ppp, &e.ppp.mtu, sizeof e.ppp.mtu, err) != 0 ||
            ZEXconfig_check_interfaces_ppp_mru(r, &e.ppp, &e.ppp.mru, sizeof e.ppp.mru, err) != 0)
            return -1;
        if (ZEXconfig_check_interfaces_qos(cfgs, e.qos, err) != 0) return -1;
        // Compares with 0 because this function reports a refusal that way. A test for "!= 0", as
        // on the lines above, would turn its meaning around.
        if (ZEXconfig_check_interfaces_e1_ip_address(cfgs, e1_link_idx, &e, &e.ppp, err) == 0) return -1;
        return check_port_vrf(r, e, err);
    });
}

// ---- delete --------------------------------------------------------------------------

int ZEXconfig_interfaces_e1_link_default(void *o, void *root, ZEXobject_error_description *err) {
    // Deletes a link. The tests for users of the interface come first and this function changes
    // nothing itself until they have passed, so a refused delete leaves the link as it was.
    static constexpr const char *kFn = "ZEXconfig_interfaces_e1_link_default";
    log_dbg("<%s>", kFn);
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *e = static_cast<E *>(o);
    // The object arrives as a void pointer, so its header type is compared before the fields of an
    // E1 link are relied on.
    if (e->hdr.type != ZEXconfig_type__interfaces_e1_link) return -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(e, d, kFn)) return zex::err::write(err, "internal error"), -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The name is built before the tests below because their messages need it, and a link that
    // cannot be named is not deleted.
    if (!name_of_link(e, d, name, kFn)) return -1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::write(err, "%s is used in wan load-balance rule(s)", name), -1;
    // BRAS and RADIUS users are appended, an SNMP host is written from the start.
    int row = 0;
    // service_user_of fills row through the pointer before the condition is evaluated further, so
    // row is valid when it picks the function. Row 2 replaces the error text, the other rows add
    // to it.
    if (const char *user = service_user_of(root, d, &row)) return (row == 2 ? zex::err::write : zex::err::append)(err, "%s %s", name, user), -1;
    // The shared code finishes the delete. It receives ZEXconfig_init_interfaces_e1_link as the
    // way to bring a link record back to its initial values, so a field added to the link has to
    // be reset there.
    return Link::delete_tail(e, root, d, name, err, ZEXconfig_init_interfaces_e1_link, [] { return -1; });
}

}  // extern "C"
