// BGP instances: the list under "routing"/"bgps" keyed by AS, VRF and unit,
// the instance node with its settings and six child lists, the reset that
// takes an AS's VRF instances with its global one, the area check of every
// instance and the check of one enabled instance, which runs its children's
// checks in a fixed order and warns about a router-id change.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "bgp_internal.hpp"
#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

// Sizes the list declaration and bounds both the area check and the index test of
// ZEXconfig_check_routing_bgp, where valid indexes run from 0 to kCnt - 1.
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_BGPS_CNT;

// ---- Shared enumerations -------------------------------------------------

constexpr ZEXconfig_enum_entry_t kNextHopSelf[] = {{1, "ebgp"}, {2, "all"}};
constexpr ZEXconfig_enum_table_t kNextHopSelfT = zex::enums::table(kNextHopSelf);
constexpr ZEXconfig_enum_entry_t kRemovePrivateAs[] = {{1, "all"}, {2, "replace"}, {3, "nearest"}};
constexpr ZEXconfig_enum_table_t kRemovePrivateAsT = zex::enums::table(kRemovePrivateAs);
constexpr ZEXconfig_enum_entry_t kAfTypes[] = {
    {ZEXconfig_routing_bgp_af_type_ipv4_unicast, "ipv4-unicast"},
    {ZEXconfig_routing_bgp_af_type_ipv6_unicast, "ipv6-unicast"},
    {ZEXconfig_routing_bgp_af_type_vpnv4_unicast, "vpnv4-unicast"},
    {ZEXconfig_routing_bgp_af_type_l2vpn_vpls, "l2vpn-vpls"},
};
constexpr ZEXconfig_enum_table_t kAfTypesT = zex::enums::table(kAfTypes);
// "none" is listed so that value 0 can be printed. Reading goes through
// ZEXconfig_routing_bgp_auth_algorithm_parse, which does not use this table and refuses that word.
constexpr ZEXconfig_enum_entry_t kAuth[] = {{0, "none"}, {1, "md5"}};
constexpr ZEXconfig_enum_table_t kAuthT = zex::enums::table(kAuth);

const zex::enums::Enum kNextHopSelfE{&kNextHopSelfT, "ZEXconfig_routing_bgp_next_hop_self_parse",
                                     "%%%s-%s-%s: <%s> unknown arg: '%s'", "%%%s-%s-%s: <%s> unknown arg: '%d'",
                                     nullptr, 0, zex::enums::Unknown::store_and_fail, true};
const zex::enums::Enum kRemovePrivateAsE{&kRemovePrivateAsT, "ZEXconfig_routing_bgp_remove_private_as_parse",
                                         "%%%s-%s-%s: <%s> unknown arg: '%s'", "%%%s-%s-%s: <%s> unknown arg: '%d'",
                                         nullptr, 0, zex::enums::Unknown::store_and_fail, true};

// ---- Identity ------------------------------------------------------------

// Splits at runs of blanks.
std::vector<std::string> words(const char *text) {
    std::vector<std::string> w;
    // A null text becomes an empty stream, so the caller gets an empty list and needs no null test
    // of its own.
    std::istringstream in(text ? text : "");
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// An unsigned number in the base its prefix gives; text that is no number gives 0.
uint32_t number_in_base(const std::string &s) { return zex::core::leading_unsigned(s.c_str(), 0); }

// Presets the outputs and then parses. The preset matters because the parser writes the AS and VRF
// only when it finds their words, and still returns success without them; locals left unset by the
// caller would otherwise be read as an identity.
bool parse_identity(const char *name, int32_t &unit, uint32_t &as, char (&vrf)[32], const char *fn) {
    // A negative unit marks "not given": identity_in_range and bgps_search_cb both refuse it.
    unit = -1;
    as = 0;
    vrf[0] = 0;
    if (ZEXconfig_routing_bgp_name_parse(name, &unit, &as, vrf, sizeof vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_routing_bgp_name_parse error for '%s'", fn, name ? name : "");
        return false;
    }
    return true;
}
// The unit is tested while still signed, so -1 is caught before a caller casts it to unsigned.
// ZEXOBJECT_MAX_UNITS itself is accepted. AS 0 is refused because it is also what parsing leaves
// when the number is missing or unreadable, as in "bgp abc". The comma in the return statements
// logs first and then yields false.
bool identity_in_range(int32_t unit, uint32_t as, const char *fn, int line) {
    if (unit < 0 || unit > static_cast<int32_t>(ZEXOBJECT_MAX_UNITS))
        return ZEXlog_out_of_range(fn, line, "unit", 0, unit, ZEXOBJECT_MAX_UNITS), false;
    if (as == 0) return ZEXlog_out_of_range(fn, line, "as", 1, as, 4294967295LL), false;
    return true;
}

// ---- Reflection -----------------------------------------------------------

int auth_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_auth_algorithm_parse(t, v); }

ZEXobject_ref_t *afs_ref() { return ZEXconfig_routing_bgp_afs_reflection_init(); }

// The AS number sits in the id and not in kAttrs, so the attribute table does not cover it and it
// is swapped here. The swap works in place on the object passed in; big-endian order leaves it as
// it is.
int instance_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<Bgp *>(o)->id.as);
    return 0;
}

// The quoted words are the names under which the settings are read and written, so renaming one
// changes the configuration format. The starting values of a new instance are set separately in
// ZEXconfig_init_routing_bgp, which writes keepalive 60 and holdtime 180 where the entries here
// declare kUnset.
constexpr zex::AttrDecl kAttrs[] = {
    zex::enumeration(ZEX_FIELD(Bgp, auth_algorithm), "auth-algorithm", ZEXconfig_routing_bgp_auth_algorithm_stringize,
                     auth_parse_cb),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bgp, confederation_id), "confederation-id").dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bgp, default_information_originate), "default-information-originate"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bgp, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bgp, error_wait), "error-wait"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bgp, error_wait_max), "error-wait-max"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bgp, holdtime), "holdtime").dflt(kUnset),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bgp, keepalive), "keepalive").dflt(kUnset),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Bgp, password), "password"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Bgp, router_id), "router-id"),
    zex::attr(ZEXOBJ_T_DOT_DECIMAL, ZEX_FIELD(Bgp, rr_cluster_id), "rr-cluster-id")
        .with_check(ZEXconfig_check_routing_bgp_rr_cluster_id),
};
// A new child list needs an entry here, an init call in ZEXconfig_init_routing_bgp and, if it has
// rules of its own, a step in ZEXconfig_check_routing_bgp.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Bgp, afs), "afs", afs_ref),
    zex::child(ZEX_FIELD(Bgp, neighbors), "neighbors", ZEXconfig_routing_bgp_neighbors_reflection_init),
    zex::child(ZEX_FIELD(Bgp, listen_ranges), "listen-ranges", ZEXconfig_routing_bgp_listen_ranges_reflection_init),
    zex::child(ZEX_FIELD(Bgp, confederation_peers), "confederation-peers",
               ZEXconfig_routing_bgp_confederation_peers_reflection_init),
    zex::child(ZEX_FIELD(Bgp, groups), "groups", ZEXconfig_routing_bgp_groups_reflection_init),
    zex::child(ZEX_FIELD(Bgp, aggregate_addresses), "aggregate-addresses",
               ZEXconfig_routing_bgp_aggregate_addresses_reflection_init),
};
// The byte-order callback has to be set on the declaration after zex::map has built it. Doing so
// in a constexpr function keeps kInstanceDecl a compile-time constant.
constexpr zex::NodeDecl instance_decl() {
    zex::NodeDecl d = zex::map("routing_bgp_ref_init", kAttrs, kChildren);
    d.cb.byte_order = instance_order;
    return d;
}
constexpr zex::NodeDecl kInstanceDecl = instance_decl();

// Turns a name into the three-part key that ZEXconfig_routing_bgps_search compares. A null
// argument, a name that does not parse and a name without a unit give -1, the same answer as "not
// found".
int bgps_search_cb(void *l, const char *n, void *, ZEXobject_error_description *) {
    int32_t unit;
    uint32_t as;
    char vrf[32];
    if (!l || !n) return -1;
    unit = -1, as = 0, vrf[0] = 0;
    // The negative unit has to be refused before the cast below, which would turn -1 into
    // 4294967295.
    if (ZEXconfig_routing_bgp_name_parse(n, &unit, &as, vrf, sizeof vrf) != 0 || unit < 0) return -1;
    return ZEXconfig_routing_bgps_search(l, as, static_cast<uint32_t>(unit), vrf);
}
// Adapts the signature: the allocator takes no error description, so that argument is dropped
// here.
int bgps_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgps_alloc(l, n, r);
}
// Connects the generic list operations to the functions below. The list is of the pointer kind, so
// its slots refer to separately held instances of sizeof(Bgp), which ZEXconfig_routing_bgps_create
// obtains through take_pointer.
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgps_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(Bgp), ZEXconfig_routing_bgp_reflection_init, ZEXconfig_routing_bgp_name_get,
                     ZEXconfig_routing_bgp_name_set, ZEXconfig_routing_bgp_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_bgps_names_get,
                   .element_unit_get = ZEXconfig_routing_bgps_element_unit_get,
                   .search = bgps_search_cb,
                   .create = ZEXconfig_routing_bgps_create,
                   .alloc = bgps_alloc_cb,
                   .clear = ZEXconfig_routing_bgps_clear,
                   .filter_init = ZEXconfig_routing_bgps_filter_init,
                   .filter_is_filtered_object = ZEXconfig_routing_bgps_filter_is_filtered_object},
    ZEXobject_unit_mode_element);

// ---- The instance check ------------------------------------------------------

void router_id_warning(ZEXconfigs *cfgs, uint32_t idx, const Bgp *candidate) {
    // The running instance is taken from the same slot index as the candidate, so idx must be the
    // candidate's own index in its list.
    const Bgp *running = live(bgps_of(&cfgs->running), static_cast<int>(idx));
    // There is nothing to announce for an instance that is new, that was disabled in the running
    // configuration, or whose router-id is unchanged.
    if (!running || !running->enable || ZEXconfig_ip_source_eq(&running->router_id, &candidate->router_id)) return;
    if (!SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0)) return;
    const std::string vrf = vrf_of(candidate);
    // The command in the text must name the VRF when there is one: AS 65001 in VRF red gives
    // "clear bgp 65001 vrf red", while the global instance gives "clear bgp 65001".
    if (!vrf.empty())
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! 'BGP %u (VRF %s)': Change of router-id will be applied after execution of "
                       "'clear bgp %d vrf %s' command.",
                       "SYS", "W", "EVENT", candidate->id.as, vrf.c_str(), static_cast<int>(candidate->id.as), vrf.c_str());
    else
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! 'BGP %u': Change of router-id will be applied after execution of "
                       "'clear bgp %u' command.",
                       "SYS", "W", "EVENT", candidate->id.as, candidate->id.as);
}

}  // namespace

extern "C" {

// ---- Enumerations ------------------------------------------------------------

int ZEXconfig_routing_bgp_next_hop_self_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kNextHopSelfE, text, value);
}
const char *ZEXconfig_routing_bgp_next_hop_self_stringize(uint32_t value) {
    return zex::enums::stringize(kNextHopSelfE, __func__, value);
}
int ZEXconfig_routing_bgp_remove_private_as_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kRemovePrivateAsE, text, value);
}
const char *ZEXconfig_routing_bgp_remove_private_as_stringize(uint32_t value) {
    return zex::enums::stringize(kRemovePrivateAsE, __func__, value);
}
// Returns the value itself and not a status, so 0 stands for failure: null and unknown text both
// give it.
uint32_t ZEXconfig_routing_bgp_af_type_parse(const char *text) {
    uint32_t v = 0;
    return text && ZEXconfig_enum_parse(&kAfTypesT, text, &v) == 0 ? v : 0;
}
// An unknown value gives the word "invalid" and not null, so the result can go straight into a
// message. The auth-algorithm counterpart below returns null instead.
const char *ZEXconfig_routing_bgp_af_type_stringize(uint32_t value) {
    const char *t = ZEXconfig_enum_stringize(&kAfTypesT, value);
    return t ? t : "invalid";
}
// The match is exact and case-sensitive: "md5" stores 1 and returns 0, while "MD5" or "none" logs
// an error and leaves the value untouched.
int ZEXconfig_routing_bgp_auth_algorithm_parse(const char *text, uint32_t *value) {
    if (!given(__func__, __LINE__, {{text, "text"}, {value, "value"}})) return -1;
    // "none" is the text of the unset value, never a choice.
    if (strcmp(text, "md5") == 0) return *value = 1, 0;
    ZEX_LOG_ERR("<%s> unknown algorithm: '%s'", __func__, text);
    return -1;
}
// An unknown value is logged and gives null, so a caller has to test the result before printing
// it.
const char *ZEXconfig_routing_bgp_auth_algorithm_stringize(uint32_t value) {
    if (const char *t = ZEXconfig_enum_stringize(&kAuthT, value)) return t;
    ZEX_LOG_ERR("<%s> unknown algorithm: '%d'", __func__, static_cast<int>(value));
    return nullptr;
}

// ---- Identity ------------------------------------------------------------------

int ZEXconfig_routing_bgp_name_parse(const char *name, int32_t *unit, uint32_t *as, char *vrf, size_t vrf_size) {
    // The strings and the vector built here can throw, and this function has C linkage, so the
    // body runs inside zex::boundary with -1 as the failure result.
    return zex::boundary(__func__, -1, [&]() -> int {
        // Inside the lambda __func__ would name its call operator, so the function's name is
        // spelled out in the log calls. Renaming the function means changing these literals as
        // well.
        if (!given("ZEXconfig_routing_bgp_name_parse", __LINE__, {{name, "name"}, {unit, "unit"}, {as, "as"}, {vrf, "vrf"}})) return -1;
        const char *rest = nullptr;
        // The helper takes the unit off the name and leaves rest pointing at the text that the
        // pair loop below reads.
        if (ZEXobject_obj_name_with_unit_parse(name, unit, &rest) != 0 || !rest) {
            ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_parse failed", "ZEXconfig_routing_bgp_name_parse");
            return -1;
        }
        const std::vector<std::string> w = words(rest);
        // Reads the words as pairs of key and value. "bgp 65000 vrf red" gives AS 65000 and VRF
        // "red". An unknown key is passed over together with its value, a last word without a
        // partner is ignored, and a repeated key takes its last value. Finding no "bgp" pair is
        // not an error here: the AS keeps what the caller put there, which is why callers preset
        // it.
        for (size_t i = 0; i + 1 < w.size(); i += 2) {
            // The base follows the prefix, so "bgp 0x10" means AS 16. The VRF below is cut to
            // vrf_size - 1 characters without a message.
            if (w[i] == "bgp") *as = number_in_base(w[i + 1]);
            else if (w[i] == "vrf" && vrf_size) snprintf(vrf, vrf_size, "%s", w[i + 1].c_str());
        }
        return 0;
    });
}

int ZEXconfig_routing_bgp_name_stringize(const ZEXconfig_routing_bgp_id_t *id, char *buffer, size_t size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_name_stringize", __LINE__, {{id, "id"}, {buffer, "name"}})) return -1;
        // The buffer must have the full name size even if this particular name is shorter, so
        // success does not depend on the length of the AS or VRF.
        if (size < ZEXCONFIG_ROUTING_BGP_NAME_SIZE)
            return log_is_lt("ZEXconfig_routing_bgp_name_stringize", __LINE__, "name_len", size, ZEXCONFIG_ROUTING_BGP_NAME_SIZE), -1;
        const std::string vrf = field(id->vrf_instance);
        // Writes the same words that ZEXconfig_routing_bgp_name_parse looks for: "bgp 65000" for a
        // global instance and "bgp 65000 vrf red" for one in a VRF. Change the two together, or
        // written names can no longer be read back.
        if (ZEXobject_obj_name_with_unit_fmt_stringize(static_cast<int32_t>(id->unit), buffer, size, "bgp %u%s%s", id->as,
                                                       vrf.empty() ? "" : " vrf ", vrf.c_str()) != 0) {
            ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_fmt_stringize failed", "ZEXconfig_routing_bgp_name_stringize");
            return -1;
        }
        return 0;
    });
}

// Hands out two static buffers in turn, so two names can stand in one log call. The first call
// uses buffer 0, the second buffer 1 and the third buffer 0 again, so a result lasts until the
// second call after it. Copy the text to keep it longer. The buffers and the turn are shared by
// all callers and have no lock.
const char *ZEXconfig_routing_bgp_name_get(const void *instance) {
    static char names[2][ZEXCONFIG_ROUTING_BGP_NAME_SIZE];
    static int turn = 0;
    if (!given(__func__, __LINE__, {{instance, "bgp"}})) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    buf[0] = 0;
    if (ZEXconfig_routing_bgp_name_stringize(&static_cast<const Bgp *>(instance)->id, buf, sizeof names[0]) != 0)
        return nullptr;
    return buf;
}

// Works on locals and writes to the instance only after both parsing and range test have passed,
// so a refused name leaves the old identity whole. Whether the VRF exists is not tested here;
// ZEXconfig_routing_bgps_create does that.
int ZEXconfig_routing_bgp_name_set(void *instance, const char *name) {
    if (!given(__func__, __LINE__, {{instance, "bgp"}, {name, "name"}})) return -1;
    int32_t unit;
    uint32_t as;
    char vrf[32];
    if (!parse_identity(name, unit, as, vrf, __func__)) return -1;
    if (!identity_in_range(unit, as, __func__, __LINE__)) return -1;
    auto *b = static_cast<Bgp *>(instance);
    b->id.as = as;
    b->id.unit = static_cast<uint32_t>(unit);
    copy_name(b->id.vrf_instance, vrf);
    return 0;
}

// ---- The list ------------------------------------------------------------------------

ZEX_REFLECTION_INIT(routing_bgps, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp, kInstanceDecl)

void ZEXconfig_init_routing_bgps(void *o, void *parent) {
    init_list<Bgps>(o, parent, ZEXconfig_type__routing_bgps, ZEXconfig_routing_bgps_reflection_init, __func__, __LINE__);
}

int ZEXconfig_routing_bgps_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "bgps"}, {name, "name"}})) return -1;
    (void)root;
    // The name has no say in the choice of slot: the first free one is taken, whatever the AS,
    // unit or VRF.
    return zex::og::first_free(static_cast<const Bgps *>(list));
}

// Tests the name before taking a slot, so a bad identity or an unknown VRF leaves the list
// unchanged. The unknown VRF and the full list have messages meant for err, while a malformed or
// out-of-range name is reported through the log.
int ZEXconfig_routing_bgps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "bgps"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int32_t unit;
    uint32_t as;
    char vrf[32];
    if (!parse_identity(name, unit, as, vrf, __func__)) return -1;
    // The VRF must exist in the same root the instance is being added to. An instance without a
    // VRF skips the lookup.
    if (vrf[0] && ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) < 0)
        return zex::err::write(err, "VRF '%s' does not exist", vrf), -1;
    if (!identity_in_range(unit, as, __func__, __LINE__)) return -1;
    // The parsed unit, AS and VRF are not stored here. The initialiser passed along sets the unit
    // to kUnset and the AS to 0, and ZEXconfig_routing_bgp_name_set is what writes the real
    // identity.
    return zex::og::take_pointer(static_cast<Bgps *>(list), err, ZEXconfig_init_routing_bgp, false,
                                 "Maximum number of BGP instances: %d, delete some first", "bgps->element[idx]", __func__,
                                 __LINE__);
}

int ZEXconfig_routing_bgps_clear(void *list, uint32_t idx) {
    // The instance's neighbours go with it.
    forget_neighbor_count();
    return zex::og::free_slot(static_cast<Bgps *>(list), idx, "bgps->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgps_element_unit_get(void *list, uint32_t idx) {
    if (!given(__func__, __LINE__, {{list, "bgps"}})) return -1;
    // The range test comes first because live takes a signed index. An index past the end and an
    // empty slot then end in the same logged -1.
    const Bgp *b = idx < kCnt ? live(static_cast<const Bgps *>(list), static_cast<int>(idx)) : nullptr;
    if (!b) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((bgp)->obj_flags & ZEXobject_flag_active))"), -1;
    return static_cast<int>(b->id.unit);
}

int ZEXconfig_routing_bgps_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                     uint32_t *length) {
    // Answers two requests. "bgps", with an optional VRF, adds the AS numbers of the instances in
    // that VRF. "neighbors", with an IP version and an optional AS and VRF, adds neighbour
    // addresses. Another first word or an empty request gives -1.
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgps_names_get", __LINE__, {{list, "bgps"}, {request, "request"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}}))
            return -1;
        (void)root;
        const auto *l = static_cast<const Bgps *>(list);
        const std::vector<std::string> w = words(request);
        if (w.empty()) return -1;
        if (w[0] == "bgps") {
            // Cut to 31 characters, the same limit that the 32-byte VRF buffer sets when a name is
            // parsed, so an overlong word is compared in its shortened form.
            const std::string vrf = w.size() > 1 ? w[1].substr(0, 31) : "";
            int rc = 0;
            every(l, [&](const Bgp *b) {
                if (!lh_netns_eq(vrf_of(b).c_str(), vrf.c_str())) return true;
                // The largest AS number, 4294967295, has ten digits, which with the terminator
                // fills the eleven bytes exactly.
                char text[11];
                if (snprintf(text, sizeof text, "%u", b->id.as) >= static_cast<int>(sizeof text)) {
                    ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", "ZEXconfig_routing_bgps_names_get");
                    return (rc = -1), false;
                }
                // Returning true goes on to the next instance. A failed add sets rc to -1 and
                // returns false, which ends the walk and leaves the names added so far in the
                // buffer.
                return (rc = ZEXconfig_buffer_add(buffer, size, length, text) ? -1 : 0) == 0;
            });
            return rc;
        }
        if (w[0] != "neighbors") return -1;
        char version_word[8] = "", vrf[32] = "";
        uint32_t as = 0;
        if (zex::core::KeyScan(request).skip_word().word(version_word).num(as).word(vrf).count() < 2) return -1;
        const network_ip_version_t version = network_ip_parse_version(version_word);
        if (!network_ip_version_is_valid(version)) {
            ZEX_LOG_ERR("<%s> network_ip_parse_version error for '%s'", "ZEXconfig_routing_bgps_names_get", version_word);
            return -1;
        }
        int rc = 0;
        every(l, [&](const Bgp *b) {
            // AS 0 means that none was given and matches every AS; this works because
            // identity_in_range refuses 0 as a real number. With 65001 asked for, an instance of
            // AS 65002 is passed over. The VRF is compared in both cases.
            if ((as != 0 && b->id.as != as) || !lh_netns_eq(vrf_of(b).c_str(), vrf)) return true;
            return (rc = add_neighbor_addresses(&b->neighbors, version, buffer, size, length)) == 0;
        });
        return rc;
    });
}

// Stores the text without judging it, cut to the size of the field. An unknown filter is accepted
// here and shows its effect at matching time, where it filters out each instance.
int ZEXconfig_routing_bgps_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<ZEXconfig_routing_bgp_filter_t *>(filter);
    f->kind = 1;
    snprintf(f->text, sizeof f->text, "%s", text);
    return 0;
}

// A result of 0 keeps the instance and 1 filters it out. For "have inactive neighbors" a disabled
// instance is kept whatever its neighbours say. An enabled one is kept if a neighbour is disabled:
// neighbours on, off, on give 0, while on, on, on give 1.
int ZEXconfig_routing_bgps_filter_is_filtered_object(void *filter, const void *instance) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {instance, "bgp"}})) return -1;
    const auto *f = static_cast<const ZEXconfig_routing_bgp_filter_t *>(filter);
    const auto *b = static_cast<const Bgp *>(instance);
    if (strcmp(f->text, "all") == 0) return 0;
    if (strcmp(f->text, "have inactive neighbors") != 0) return 1;
    if (!b->enable) return 0;
    return until_gap(&b->neighbors, [](const Neighbor *n) { return n->enable != 0; }) ? 1 : 0;
}

int ZEXconfig_routing_bgps_search(const void *list, uint32_t as, uint32_t unit, const char *vrf) {
    if (!given(__func__, __LINE__, {{list, "bgps"}})) return -1;
    if (unit > ZEXOBJECT_MAX_UNITS) return ZEXlog_out_of_range(__func__, __LINE__, "unit", 0, unit, ZEXOBJECT_MAX_UNITS), -1;
    // The wanted VRF is put into the same fixed-size field that instances use, so both sides of
    // the comparison have the same form and the same length limit.
    ZEXconfig_routing_bgp_id_t id{};
    id.unit = unit;
    id.as = as;
    copy_name(id.vrf_instance, vrf);
    // The slots keep the order of creation, so the instances are compared by
    // identity one by one rather than searched as a sorted list.
    const auto *l = static_cast<const Bgps *>(list);
    // Walks the whole capacity and steps over empty slots, so a gap in the list does not hide the
    // instances behind it. Unit, AS and VRF must all match: the same AS may exist once globally
    // and again in a VRF.
    for (int i = 0; i < zex::og::capacity<Bgps>(); ++i) {
        const Bgp *b = live(l, i);
        if (b && b->id.as == id.as && b->id.unit == id.unit && zex::og::same(b->id.vrf_instance, id.vrf_instance)) return i;
    }
    return -1;
}

int ZEXconfig_check_routing_bgps(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfg"}, {node, "bgps"}, {err, "err"}})) return -1;
    const auto *l = static_cast<const Bgps *>(node);
    // Lives until the function returns, so one scope covers the checks of all instances in the
    // loop.
    const zex::core::IndexScope indexes;
    for (uint32_t i = 0; i < kCnt; ++i) {
        // The first empty slot ends the check, so instances must stand without gaps to be reached.
        // The node serves only to find that end: the check below reads slot i from
        // cfgs->candidate, so the node has to be the candidate's own list.
        if (!live(l, static_cast<int>(i))) break;
        if (ZEXconfig_check_routing_bgp(cfgs, i, err) != 0) return -1;
    }
    return 0;
}

// Tells whether a prefix list may be deleted: 0 means unused, 1 means used with the user named in
// err, and -1 means bad arguments. The inner walks pass their false outwards, so the first use
// found ends the search at all three levels.
int ZEXconfig_routing_pl_check_if_used_bgps(const void *bgps, const char *name, ZEXobject_error_description *err,
                                            uint32_t ip_version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_pl_check_if_used_bgps", __LINE__, {{bgps, "bgps"}, {name, "name"}, {err, "err"}})) return -1;
        if (ip_version != 1 && ip_version != 2) return -1;
        int used = 0;
        every(static_cast<const Bgps *>(bgps), [&](const Bgp *b) {
            return until_gap(&b->neighbors, [&](const Neighbor *n) {
                return until_gap(&n->afs, [&](const NeighborAf *af) {
                    // Version 1 covers the IPv4 families, VPNv4 included, and version 2 covers
                    // IPv6 unicast. An l2vpn-vpls entry fits neither and is passed over, so a list
                    // of the same name but the other IP version is not taken for a use.
                    const bool fits = ip_version == 1 ? (af->af_type == ZEXconfig_routing_bgp_af_type_ipv4_unicast ||
                                                         af->af_type == ZEXconfig_routing_bgp_af_type_vpnv4_unicast)
                                                      : af->af_type == ZEXconfig_routing_bgp_af_type_ipv6_unicast;
                    if (!fits) return true;
                    // The field size bounds the comparison, which therefore stays inside the field
                    // even when no terminator follows the name. A list used in both directions is
                    // reported as incoming, since that is tested first.
                    const char *way = strncmp(af->in_pl, name, sizeof af->in_pl) == 0    ? "incoming"
                                      : strncmp(af->out_pl, name, sizeof af->out_pl) == 0 ? "outgoing"
                                                                                          : nullptr;
                    if (!way) return true;
                    zex::err::write(err, "cannot delete '%s', it is used by BGP '%u' in neighbor '%s' as %s prefix list", name,
                                    b->id.as, address_text(n->address).c_str(), way);
                    used = 1;
                    return false;
                });
            });
        });
        return used;
    });
}

int ZEXconfig_routing_route_map_check_if_used_bgp_afs(const void *bgps, const char *name, ZEXobject_error_description *err) {
    // The fallback result is 1, meaning "used", so a failure inside the body keeps the route map
    // from being taken as free to delete.
    return zex::boundary(__func__, 1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_route_map_check_if_used_bgp_afs", __LINE__, {{bgps, "bgps"}, {name, "name"}, {err, "err"}})) return 0;
        int used = 0;
        // Shared by the three walks below: it records the outcome in used and returns true to go
        // on, so the first use found stops the search and its result is what the function returns.
        const auto check = [&](const std::string &user, std::initializer_list<ZEXconfig_routing_rm_use_t> uses) {
            used = ZEXconfig_routing_route_map_check_uses(name, user.c_str(), uses.begin(), static_cast<uint32_t>(uses.size()), err);
            return !used;
        };
        every(static_cast<const Bgps *>(bgps), [&](const Bgp *b) {
            const std::string user = "BGP '" + std::to_string(b->id.as) + "'";
            // Each setting of an address family that can name a route map must be listed here. One
            // left out would let a map be deleted while redistribution still refers to it.
            if (!until_gap(&b->afs, [&](const Af *af) {
                    return check(user, {{ZEXconfig_routing_rm_use_redist, &af->redist_static, "in redistribution of static routes"},
                                        {ZEXconfig_routing_rm_use_redist, &af->redist_connected,
                                         "in redistribution of directly connected networks"},
                                        {ZEXconfig_routing_rm_use_redist, &af->redist_rip, "in redistribution of RIP routes"},
                                        {ZEXconfig_routing_rm_use_redist_bgps, &af->redist_bgps, "in redistribution BGP"},
                                        {ZEXconfig_routing_rm_use_redist_ospfs, &af->redist_ospfs, "in redistribution of OSPF"},
                                        {ZEXconfig_routing_rm_use_redist_isises, &af->redist_isises, "in redistribution of ISIS"}});
                }))
                return false;
            if (!until_gap(&b->neighbors, [&](const Neighbor *n) {
                    // The texts depend only on the neighbour, so they are built once for all its
                    // address families. They must outlive the calls to check, which get bare
                    // pointers into them.
                    const std::string at = "in neighbor '" + address_text(n->address) + "' as ";
                    const std::string in = at + "incoming route map", out = at + "outgoing route map",
                                      advertise = at + "advertise-map", exist = at + "exist-map";
                    return until_gap(&n->afs, [&](const NeighborAf *af) {
                        return check(user, {{ZEXconfig_routing_rm_use_attr, &af->in_route_map, in.c_str()},
                                            {ZEXconfig_routing_rm_use_attr, &af->out_route_map, out.c_str()},
                                            {ZEXconfig_routing_rm_use_attr, &af->advertise_map, advertise.c_str()},
                                            {ZEXconfig_routing_rm_use_attr, &af->exist_map, exist.c_str()}});
                    });
                }))
                return false;
            // Peer groups end at the first empty slot and pass over those out of use.
            const Groups *groups = &b->groups;
            for (int i = 0; i < zex::og::capacity<Groups>(); ++i) {
                const Group *g = groups->element[i];
                if (!g) break;
                if (!ZEXobject_in_use(g)) continue;
                // The length is bounded by the field, because a name that fills it may have no
                // terminator.
                const std::string at = "in group '" + std::string(g->name, strnlen(g->name, sizeof g->name)) + "' as ";
                const std::string in = at + "incoming route map", out = at + "outgoing route map";
                if (!until_gap(&g->afs, [&](const GroupAf *af) {
                        return check(user, {{ZEXconfig_routing_rm_use_attr, &af->in_route_map, in.c_str()},
                                            {ZEXconfig_routing_rm_use_attr, &af->out_route_map, out.c_str()}});
                    }))
                    return false;
            }
            return true;
        });
        return used;
    });
}

// Reports the first instance found in the VRF and stops: 1 with user filled in, 0 if there is
// none, -1 on bad arguments. The VRF text is copied from the instance and not from the argument,
// and the number is its AS.
int ZEXconfig_vrf_users_bgps(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_vrf_users_bgps", __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        int found = 0;
        every(bgps_of(root), [&](const Bgp *b) {
            if (!lh_netns_eq(vrf_of(b).c_str(), vrf)) return true;
            snprintf(user->vrf, sizeof user->vrf, "%s", vrf_of(b).c_str());
            user->number = static_cast<int32_t>(b->id.as);
            found = 1;
            return false;
        });
        return found;
    });
}

// ---- The instance node -------------------------------------------------------------

void ZEXconfig_init_routing_bgp(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp, ZEXconfig_routing_bgp_reflection_init, __func__, __LINE__))
        return;
    auto *b = static_cast<Bgp *>(o);
    // A fresh instance has no usable identity: AS 0 is refused wherever a name is set. It becomes
    // addressable once ZEXconfig_routing_bgp_name_set has run.
    b->id.unit = kUnset;
    b->id.as = 0;
    memset(b->id.vrf_instance, 0, sizeof b->id.vrf_instance);
    ZEXconfig_init_ip_source(&b->router_id);
    b->confederation_id = 0;
    ZEXconfig_dot_decimal_t cluster_id;
    ZEXconfig_init_dot_decimal(&cluster_id);
    // The initialiser works on a dotted-decimal type, and the result is copied over as bytes, so
    // the rr_cluster_id field must be at least as large as that type.
    memcpy(&b->rr_cluster_id, &cluster_id, sizeof cluster_id);
    b->default_information_originate = 0;
    b->keepalive = 60;
    // Three times the keepalive of 60, so a session outlasts two lost keepalives. Keep the ratio
    // in mind when changing either value.
    b->holdtime = 180;
    b->error_wait = 60;
    b->error_wait_max = 300;
    b->auth_algorithm = 0;
    ZEXconfig_init_password(&b->password);
    // An instance starts disabled, and ZEXconfig_check_routing_bgp passes over it until it is
    // enabled, so it can be filled in step by step.
    b->enable = 0;
    // The child lists live inside the instance and get it as their parent, so each new list has to
    // be initialised here as well.
    ZEXconfig_init_routing_bgp_afs(&b->afs, b);
    ZEXconfig_init_routing_bgp_neighbors(&b->neighbors, b);
    ZEXconfig_init_routing_bgp_listen_ranges(&b->listen_ranges, b);
    ZEXconfig_init_routing_bgp_confederation_peers(&b->confederation_peers, b);
    ZEXconfig_init_routing_bgp_groups(&b->groups, b);
    ZEXconfig_init_routing_bgp_aggregate_addresses(&b->aggregate_addresses, b);
}

void *ZEXconfig_routing_bgp_default_get(void) {
    // Built on the first call and shared from then on. Callers get a pointer to the one record, so
    // writing through it would change the defaults for everyone.
    static Bgp *record = zex::og::default_record<Bgp>(ZEXconfig_init_routing_bgp);
    return record;
}

int ZEXconfig_routing_bgp_default(void *instance, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!given(__func__, __LINE__, {{instance, "bgp"}})) return -1;
    auto *b = static_cast<Bgp *>(instance);
    if (b->hdr.type != ZEXconfig_type__routing_bgp) return -1;
    auto *list = static_cast<Bgps *>(b->hdr.parent);
    // Applies to an instance without a VRF. The VRF instances reset by the recursive call skip
    // this block, so they do not walk the list again.
    if (!b->id.vrf_instance[0] && list && root) {
        // The VRF instances of the AS on the same unit go with its global one.
        const Units mine = unit_bit(b->id.unit);
        for (int i = 0; i < zex::og::capacity<Bgps>(); ++i) {
            Bgp *o = live(list, i);
            // Resetting global AS 65000 on unit 0 takes "65000 vrf red" on unit 0 with it, but
            // leaves AS 65001 and the instances of 65000 on other units alone. The instance itself
            // is skipped and reset last, after its VRF instances have gone.
            if (!o || o == b || o->id.as != b->id.as || !(unit_bit(o->id.unit) & mine)) continue;
            if (ZEXconfig_routing_bgp_default(o, root, err, 1) != 0) {
                // Earlier rounds may already have reset some instances, so the list is put in
                // order before leaving. The global instance stays, since its own reset has not
                // been reached.
                ZEXobject_list_sort(list);
                return -1;
            }
        }
    }
    return reset_element(instance, root, err, flags, ZEXconfig_type__routing_bgp, ZEXconfig_init_routing_bgp, __func__);
}

int ZEXconfig_check_routing_bgp_rr_cluster_id(void *root, void *instance, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    // The guard answers 1 to go on; another value is the final result and is returned as it is.
    if (const int go = value_guard(__func__, __LINE__, root, instance, value, size, err); go != 1) return go;
    uint32_t id;
    // The value arrives as an untyped pointer with no promise about alignment, so it is copied and
    // not read through a cast.
    memcpy(&id, value, sizeof id);
    if (ZEXconfig_dot_decimal_is_valid_rr_cluster_id(&id)) return 0;
    zex::err::write(err, "check 'BGP %u': 'cluster-id' should be greater than zero", static_cast<Bgp *>(instance)->id.as);
    return -1;
}

// An enabled instance needs at least one enabled neighbour or listen range, and each enabled one
// has to pass its own check. Disabled entries neither count nor get checked: two disabled
// neighbours and one enabled range pass, while two disabled neighbours alone end in the error
// below.
int ZEXconfig_check_routing_bgp_enable(void *root, void *instance, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (const int go = value_guard(__func__, __LINE__, root, instance, value, size, err); go != 1) return go;
    const auto *b = static_cast<const Bgp *>(instance);
    bool any = false;
    int rc = 0;
    until_gap(&b->neighbors, [&](const Neighbor *n) {
        if (!n->enable) return true;
        any = true;
        rc = ZEXconfig_check_routing_bgp_neighbor_enable(root, const_cast<Neighbor *>(n), &n->enable, 1, err);
        return rc == 0;
    });
    // Must come before the second walk, which writes to the same rc and would cover up a
    // neighbour's failure.
    if (rc != 0) return -1;
    until_gap(&b->listen_ranges, [&](const ListenRange *r) {
        if (!r->enable) return true;
        any = true;
        rc = ZEXconfig_check_routing_bgp_listen_range_enable(root, const_cast<ListenRange *>(r), &r->enable, 1, err);
        return rc == 0;
    });
    if (rc != 0) return -1;
    if (any) return 0;
    zex::err::write(err, "check 'BGP %u': not configured neighbors or listen ranges", b->id.as);
    return -1;
}

int ZEXconfig_check_routing_bgp(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_bgp", __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
        if (idx >= kCnt) return ZEXlog_out_of_range("ZEXconfig_check_routing_bgp", __LINE__, "bgp_idx", 0, idx, kCnt - 1), -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        Bgp *b = live(bgps_of(root), static_cast<int>(idx));
        // An empty slot or a disabled instance passes unchecked, so incomplete settings are
        // accepted as long as the instance is off.
        if (!b || !b->enable) return 0;
        if (ZEXconfig_check_routing_bgp_groups(cfgs, &b->groups, err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_routing_bgp_groups failed");
        if (ZEXconfig_check_routing_bgp_afs(b, cfgs, err) != 0) return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_routing_bgp_afs failed");
        if (ZEXconfig_check_routing_bgp_confederation_peers(cfgs, &b->confederation_peers, err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_routing_bgp_confederation_peers failed");
        if (ZEXconfig_check_routing_common_bgp_update_source(root, b, err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_routing_common_bgp_update_source failed");
        if (ZEXconfig_check_routing_bgp_aggregate_addresses(cfgs, &b->aggregate_addresses, err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_routing_bgp_aggregate_addresses failed");
        // This step also covers the neighbours and listen ranges, which have no call of their own
        // here.
        if (ZEXconfig_check_routing_bgp_enable(root, b, &b->enable, 1, err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_check_bgp_enable failed");
        const std::string vrf = vrf_of(b);
        // Puts the process into err ahead of the router-id check, so that its message reads as a
        // continuation: "check process VRF red 'BGP 65000': ". If the text cannot be added, a line
        // is logged and the check goes on.
        if (!zex::err::append(err, "check process%s%s 'BGP %u': ", vrf.empty() ? "" : " VRF ", vrf.c_str(), b->id.as))
            zex::null_line("ZEXconfig_check_routing_bgp", __LINE__, "(err)->end");
        if (ZEXconfig_routing_check_router_id(root, b, &b->router_id, vrf.c_str(), err) != 0)
            return log_dbg("ZEXconfig_check_routing_bgp", "ZEXconfig_routing_check_router_id failed");
        // Removes the prefix added above. Without this, a passed check would return success with
        // half a message in err.
        ZEXobject_error_description_clear(err);
        // Comes last, so the warning about the router-id appears only for an instance that passed
        // the checks above. It does not affect the result.
        router_id_warning(cfgs, idx, b);
        return 0;
    });
}

}  // extern "C"
