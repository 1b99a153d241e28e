// The rules an OSPF instance must satisfy: its attribute checks, the
// validation of every enabled instance that the routing area runs, the ASBR
// rule of stub areas, the router-id warning and the prefix-list guard. The
// common forms take the IP version, so OSPFv3 uses the same rules.
#include <iterator>
#include <cstdio>

#include "igp_internal.hpp"
#include "zex_system.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Area = ZEXconfig_routing_ospf_area_t;
// The bounds are inclusive. maximum-paths comes from a single byte, so its upper bound must stay
// below 256 to have any effect, and the bandwidth pair is in the K that the error text prints.
constexpr uint32_t kPreferenceMin = 1, kPreferenceMax = 255, kMaxPathsMin = 1, kMaxPathsMax = 32;
constexpr uint32_t kBandwidthMin = 1, kBandwidthMax = 100000000;

const Ospf *instance_of(const void *node) { return static_cast<const Ospf *>(node); }

// "OSPF" or "OSPFv3" of a version the caller has checked.
const char *word_of(uint32_t ip_version) { return ip_version == kV6 ? kOspf3.word : kOspf2.word; }

// A value in [lo, hi], else "check '<word> <n>': '<key>' should be in the
// range of lo-hi" written.
int in_range(const Ospf &o, uint32_t ip_version, const char *key, uint32_t v, uint32_t lo, uint32_t hi,
             ZEXobject_error_description *err) {
    // Both ends pass: for maximum-paths, 1 and 32 are accepted, while 0 and 33 fall through to the
    // error.
    if (v >= lo && v <= hi) return 0;
    // The comma operator drops what write returns, so the result here is -1 whatever the writer
    // gives back. The other error returns in this file use the same form, with -1 or 1 at the end.
    return zex::err::write(err, "check '%s %d': '%s' should be in the range of %d-%d", word_of(ip_version), o.process, key, lo,
                           hi),
           -1;
}

// The name of a prefix-list or route-map attribute as a text.
std::string name_value(const void *value, uint32_t size) {
    // strnlen stops at size, so a name that fills its whole field without a terminator is still
    // read within bounds, and bytes after an earlier terminator are left out.
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// One of the 50 prefix-list slots of the version has the name, in use or not.
bool prefix_list_exists(const void *root, const char *name, uint32_t ip_version = kV4) {
    // The lookup sees only the configuration under the given root, so the caller's choice of root
    // decides which lists count as existing.
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    // Both arms are arrays of the same type, so the conditional yields the array itself and the
    // loop walks it in place. An empty name equals any slot whose name is empty, which is why
    // validate and the two name-only checks test for an empty name before they ask.
    for (const ZEXconfig_routing_pl_t &pl : ip_version == kV6 ? r.ipv6_pls.element : r.pls.element)
        if (!strncmp(pl.name, name, sizeof pl.name)) return true;
    return false;
}

// Shared body of the incoming and outgoing prefix-list checks. fn is the name to log under: the
// callers run this inside a lambda, where __func__ would name the lambda's call operator instead
// of the check.
int in_out_pl(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err, uint32_t ip_version,
              const char *fn) {
    // A guard result of zero or below is already the answer and is returned unchanged; only a
    // positive one lets the value be read. The other checks that read a value or an instance
    // directly start the same way, and the order matters because ospf and value are dereferenced
    // right after.
    const int go = value_guard(fn, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    const std::string name = name_value(value, size);
    if (prefix_list_exists(root, name.c_str(), ip_version)) return 0;
    // Both texts take the process number first and the name second, so one write call serves
    // either. A change to the arguments of one must be made in the other too.
    const char *format = ip_version == kV6 ? "check process 'OSPF %d': specified IPv6 prefix-list '%s' does not exist"
                                           : "check OSPF %d: specified prefix-list '%s' does not exist";
    return zex::err::write(err, format, instance_of(ospf)->process, name.c_str()), -1;
}

// Converts the structured bandwidth to one integer and compares that with the limits. It does not
// go through in_range because its text is different and carries the unit.
int reference_bandwidth(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err,
                        uint32_t ip_version, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    ZEXconfig_bandwidth_t bw;
    // The value is copied to a local, so its alignment does not matter, and the length is the
    // smaller of the two sizes, so the copy neither reads past the value nor writes past bw.
    memcpy(&bw, value, sizeof bw < size ? sizeof bw : size);
    const uint32_t k = ZEXconfig_bandwidth_to_int(&bw);
    // The comparison is made after conversion, so a bandwidth counts by its amount and not by how
    // it was entered: a result of 0 fails, 1 and 100000000 pass.
    if (k >= kBandwidthMin && k <= kBandwidthMax) return 0;
    return zex::err::write(err, "check '%s %d': reference bandwidth must be in range %d-%dK", word_of(ip_version),
                           instance_of(ospf)->process, kBandwidthMin, kBandwidthMax),
           -1;
}

// Only logs: it neither touches an error description nor has a result, so it cannot make a
// validation fail.
void router_id_warning(const Ospf &o, uint32_t ip_version) {
    // The flag is tested first, so no text is built when this logging is switched off.
    if (!SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0)) return;
    const std::string vrf = field(o.vrf);
    const char *word = word_of(ip_version), *command = ip_version == kV6 ? "ipv6" : "ip";
    // The command in the text must be one the operator can type as it stands, so the VRF part
    // appears only when there is a VRF. Process 1 of OSPFv3 in VRF blue gives 'clear ipv6 ospf 1
    // vrf blue'; without a VRF it ends after the 1. The leading "%%%s-%s-%s" prints as
    // %SYS-W-EVENT.
    if (!vrf.empty())
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! '%s %d (VRF %s)': Change of router-id will be applied after execution of "
                       "'clear %s ospf %d vrf %s' command.",
                       "SYS", "W", "EVENT", word, o.process, vrf.c_str(), command, o.process, vrf.c_str());
    else
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! '%s %d': Change of router-id will be applied after execution of "
                       "'clear %s ospf %d' command.",
                       "SYS", "W", "EVENT", word, o.process, command, o.process);
}

// The validation of one instance of the version: the steps of both versions
// in one order, with the version's lists, texts and neighbours.
int validate(uint32_t ipv, ZEXconfigs *cfgs, void *ospf, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {ospf, "o"}, {err, "err"}})) return -1;
    // References are resolved in the candidate configuration, the one being validated. The
    // router-id comparison further down takes the whole cfgs, because it also needs the running
    // one.
    ZEXconfig_root_t *root = &cfgs->candidate;
    auto *o = static_cast<Ospf *>(ospf);
    const bool v6 = ipv == kV6;
    const char *word = word_of(ipv);
    // A disabled instance passes without any further check, so it may name processes or prefix
    // lists that do not exist until it is enabled.
    if (!o->enable) return 0;
    // The instance's own enable flag is passed as the value, so the attribute check that guards
    // setting the flag is applied again to the finished candidate. An area removed after the
    // instance was enabled is caught here.
    if (ZEXconfig_routing_common_check_ospf_enable(root, o, &o->enable, sizeof o->enable, err, ipv) != 0)
        return log_dbg(fn, v6 ? "ZEXconfig_check_routing_ipv6_ospf_enable failed" : "ZEXconfig_check_ospf_enable failed");
    const std::string vrf = field(o->vrf);
    // Puts the process in front of whatever the router-id check reports, since that call gets only
    // the VRF name and the id. Process 1 in VRF blue gives "check process VRF blue OSPF '1': ".
    zex::err::append(err, "check process%s%s %s '%d': ", vrf.empty() ? "" : " VRF ", vrf.c_str(), word, o->process);
    if (ZEXconfig_routing_check_router_id(root, o, &o->router_id, vrf.c_str(), err) != 0) return -1;
    // On success the prefix has to go, or it would stay in front of the next message. On failure
    // the return above keeps it.
    ZEXobject_error_description_clear(err);
    // The two versions identify the instance differently: the IPv6 check takes the instance
    // itself, the IPv4 check its process number. Only the IPv6 failure is logged here.
    if (v6 ? ZEXconfig_check_routing_ipv6_ospf_areas(cfgs, o, err) != 0
           : ZEXconfig_check_routing_ospf_areas(cfgs, o->process, err) != 0)
        return v6 ? log_dbg(fn, "ZEXconfig_check_routing_ipv6_ospf_areas failed") : -1;
    // Unused slots are skipped. A source process must be enabled in the same IP version and the
    // same VRF as this instance; a process with the right number in another VRF does not satisfy
    // the rule.
    for (const auto &e : o->redist_ospfs.element)
        if (ZEXobject_in_use(&e) && !ZEXconfig_routing_ospf_process_is_enabled(root, ipv, e.number, o->vrf))
            return zex::err::write(err, "check %s %d: redistribution of a non-existent process '%s %d'", word, o->process, word,
                                   e.number),
                   -1;
    // The same prefix, call and clear sequence as for the router-id, now around the BGP check.
    zex::err::append(err, "check %s %d: ", word, o->process);
    if (ZEXconfig_routing_redist_bgps_exist_check(&o->redist_bgps, root->routing.bgps, vrf.c_str(), err) != 0) return -1;
    ZEXobject_error_description_clear(err);
    // IS-IS is looked up by number and VRF alone, without an IP version, unlike the OSPF sources
    // above and RIP below.
    for (const auto &e : o->redist_isises.element)
        if (ZEXobject_in_use(&e) && !ZEXconfig_routing_isis_process_is_enabled(root, e.number, vrf.c_str()))
            return zex::err::write(err, "check %s %d: redistribution of a non-existent process 'ISIS %d'", word, o->process,
                                   e.number),
                   -1;
    // RIP is a single entry with a flag and no process number, so there is no list to walk. The
    // version decides whether RIP or RIPng has to be enabled.
    if (o->redist_rip.redist && !ZEXconfig_routing_rip_is_enabled(root, ipv))
        return zex::err::write(err, "check %s '%d': redistribution of a non-existent process '%s'", word, o->process,
                               v6 ? "RIPng" : "RIP"),
               -1;
    for (const char *pl : {o->in_pl, o->out_pl}) {
        // pl is a pointer, so sizeof pl would give the pointer's size; the width is taken from
        // in_pl for both names. This relies on in_pl and out_pl being equally wide.
        const std::string name(pl, strnlen(pl, sizeof o->in_pl));
        // An empty name means that no prefix list is set in that direction, so there is nothing to
        // look up.
        if (!name.empty() && !prefix_list_exists(root, name.c_str(), ipv))
            return zex::err::write(err, "check %s %d: specified prefix-list '%s' does not exist", word, o->process, name.c_str()),
                   -1;
    }
    // Only a result of 1 warns. Any other result, a failed lookup in the running configuration
    // included, is passed over and does not stop the validation.
    if (ospf_router_id_is_change(cfgs, o, ipv) == 1) router_id_warning(*o, ipv);
    if ((v6 ? ZEXconfig_check_routing_ipv6_ospf_networks(root, &o->networks, err)
            : ZEXconfig_check_routing_ospf_networks(root, &o->networks, err)) != 0)
        return log_dbg(fn, v6 ? "ZEXconfig_check_routing_ipv6_ospf_networks failed" : "ZEXconfig_check_ospf_networks failed");
    return 0;
}

// Walks every slot of the list and stops at the first instance that fails, so err describes that
// one and later instances are not looked at.
int check_all(uint32_t ipv, ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {node, "o"}, {err, "err"}})) return -1;
    for (Ospf &o : static_cast<Ospfs *>(node)->element)
        if (ZEXobject_in_use(&o) && validate(ipv, cfgs, &o, err, fn) != 0) return -1;
    return 0;
}

}  // namespace

// Gives 1 when the running instance of the same name is enabled and has another router-id, and 0
// when the id is equal or the running instance is disabled.
extern "C" int ospf_router_id_is_change(ZEXconfigs *cfgs, const Ospf *ospf, uint32_t ip_version) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // The name is spelled out because __func__ inside the lambda would name its call operator.
        // The other lambdas in this file do the same.
        if (!given("ospf_router_id_is_change", __LINE__, {{cfgs, "cfgs"}, {ospf, "ospf"}})) return -1;
        if (ip_version != kV4 && ip_version != kV6) return log_dbg("ospf_router_id_is_change", ("Incorrect version: " + std::to_string(ip_version)).c_str());
        const Ospf &o = *ospf;
        const char *name = ZEXconfig_routing_common_ospf_name_get(&o, ip_version);
        // Building a std::string from a null pointer is undefined, so a missing name becomes an
        // empty key.
        const std::string key = name ? name : "";
        // The running instance is found by name and not by position, so the two configurations
        // need not hold it in the same slot.
        Ospfs *running = ZEXconfig_routing_ospfs_of(&cfgs->running, ip_version);
        const int idx = ZEXconfig_routing_common_ospfs_search_ospf(running, key.c_str(), &cfgs->running, ip_version);
        if (idx < 0) return log_dbg("ospf_router_id_is_change", "ZEXconfig_routing_common_ospfs_search_ospf failed");
        const Ospf &r = running->element[idx];
        // A running instance that is disabled gives 0 even if the ids differ, so enabling an
        // instance and changing its id in one step brings no warning.
        return r.enable && !ZEXconfig_ip_source_eq(&r.router_id, &o.router_id) ? 1 : 0;
    });
}

extern "C" {

// ---- Attribute checks ------------------------------------------------------------------

int ZEXconfig_routing_common_check_ospf_enable(void *root, void *ospf, const void *value, uint32_t size,
                                               ZEXobject_error_description *err, uint32_t ip_version) {
    const int go = value_guard(__func__, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    if (!ospf_version(ip_version, __func__)) return -1;
    const Ospf &o = *instance_of(ospf);
    // Zero or a negative count both mean that no area can be relied on, so both are refused with
    // the same text.
    if (ZEXconfig_routing_ospf_get_areas_count(ZEXconfig_routing_ospf_areas_of_const(root, ip_version), o.process, o.vrf,
                                               ip_version) <= 0)
        return zex::err::write(err, "check process '%s %d': configure and enable area first", word_of(ip_version), o.process),
               -1;
    // Returning straight away loses nothing: the called check fails exactly when graceful restart
    // is also set, which is the only conflict the next branch would look for. With both set, the
    // message asks to unconfigure 'graceful restart'; with only one set, its check passes.
    if (o.opaque_lsa_disable)
        return ZEXconfig_check_routing_ospf_opaque_lsa_disable(root, ospf, &o.opaque_lsa_disable, sizeof o.opaque_lsa_disable, err);
    if (o.graceful_restart)
        return ZEXconfig_check_routing_ospf_graceful_restart(root, ospf, &o.graceful_restart, sizeof o.graceful_restart, err);
    return 0;
}

int ZEXconfig_routing_common_check_ospf_preference(void *root, void *ospf, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err, uint32_t ip_version) {
    const int go = value_guard(__func__, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    if (!ospf_version(ip_version, __func__)) return -1;
    // preference is read as a 32-bit value, so 256 is seen as 256 and refused, not cut down to 0.
    return in_range(*instance_of(ospf), ip_version, "preference", zex::core::u32_of(value), kPreferenceMin, kPreferenceMax, err);
}

int ZEXconfig_routing_common_check_ospf_maximum_paths(void *root, void *ospf, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err, uint32_t ip_version) {
    const int go = value_guard(__func__, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    if (!ospf_version(ip_version, __func__)) return -1;
    // maximum-paths is stored in one byte, so exactly one byte is read and then widened; reading
    // it like preference would take in the bytes next to it.
    return in_range(*instance_of(ospf), ip_version, "maximum-paths", *static_cast<const uint8_t *>(value), kMaxPathsMin,
                    kMaxPathsMax, err);
}

int ZEXconfig_routing_common_check_ospf_route_map_in_out(void *root, void *ospf, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err, uint32_t ip_version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_routing_common_check_ospf_route_map_in_out", __LINE__, root, ospf, value, size, err);
        if (go <= 0) return go;
        if (!ospf_version(ip_version, "ZEXconfig_routing_common_check_ospf_route_map_in_out")) return -1;
        const Ospf &o = *instance_of(ospf);
        const std::string name = name_value(value, size);
        ZEXconfig_routing_route_maps_t &maps = as_root(root)->routing.route_maps;
        // The result is an index into maps.element, so the negative case must be handled before
        // the element is used below.
        const int idx = ZEXconfig_routing_route_maps_search(&maps, name.c_str(), root);
        if (idx < 0)
            return zex::err::write(err, "check '%s %d': specified route-map '%s' does not exist", word_of(ip_version), o.process,
                                   name.c_str()),
                   -1;
        // Gives the applicability check its prefix, as validate does for its helpers; it is
        // cleared again on success.
        zex::err::append(err, "check '%s %d': ", word_of(ip_version), o.process);
        const std::string vrf = field(o.vrf);
        // Only exactly -1 is a failure. Any other result counts as applicable, and the prefix is
        // removed.
        if (ZEXconfig_check_routing_route_map_applicability(root, &maps.element[idx], ip_version, vrf.c_str(), err) == -1) return -1;
        ZEXobject_error_description_clear(err);
        return 0;
    });
}

// The entry points with these five arguments have no room for an IP version, so each of them fixes
// it: kV4 here, kV6 in the OSPFv3 group.
int ZEXconfig_check_routing_ospf_enable(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_enable(root, ospf, value, size, err, kV4);
}
int ZEXconfig_check_routing_ospf_preference(void *root, void *ospf, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_preference(root, ospf, value, size, err, kV4);
}
int ZEXconfig_check_routing_ospf_maximum_paths(void *root, void *ospf, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_maximum_paths(root, ospf, value, size, err, kV4);
}
// Incoming and outgoing route maps obey the same rules and get the same messages, so both
// directions call one check.
int ZEXconfig_check_routing_ospf_in_route_map(void *root, void *ospf, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_route_map_in_out(root, ospf, value, size, err, kV4);
}
int ZEXconfig_check_routing_ospf_out_route_map(void *root, void *ospf, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_route_map_in_out(root, ospf, value, size, err, kV4);
}
int ZEXconfig_check_routing_ospf_in_pl(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Both directions pass the same in_out name, so the log does not tell which of them was
        // being checked.
        return in_out_pl(root, ospf, value, size, err, kV4, "ZEXconfig_check_routing_ospf_in_out_pl");
    });
}
int ZEXconfig_check_routing_ospf_out_pl(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return in_out_pl(root, ospf, value, size, err, kV4, "ZEXconfig_check_routing_ospf_in_out_pl");
    });
}

// ---- OSPFv3: the common checks with IPv6, and its own prefix lists.

int ZEXconfig_check_routing_ipv6_ospf_enable(void *root, void *ospf, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_enable(root, ospf, value, size, err, kV6);
}
int ZEXconfig_check_routing_ipv6_ospf_preference(void *root, void *ospf, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_preference(root, ospf, value, size, err, kV6);
}
int ZEXconfig_check_routing_ipv6_ospf_maximum_paths(void *root, void *ospf, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_maximum_paths(root, ospf, value, size, err, kV6);
}
int ZEXconfig_check_routing_ipv6_ospf_in_route_map(void *root, void *ospf, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_route_map_in_out(root, ospf, value, size, err, kV6);
}
int ZEXconfig_check_routing_ipv6_ospf_out_route_map(void *root, void *ospf, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_check_ospf_route_map_in_out(root, ospf, value, size, err, kV6);
}
// The IPv6 counterpart of in_out_pl with its own exported name; the in and out checks below are
// plain calls to it.
int ZEXconfig_check_routing_ipv6_ospf_in_out_pl(void *root, void *ospf, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return in_out_pl(root, ospf, value, size, err, kV6, "ZEXconfig_check_routing_ipv6_ospf_in_out_pl");
    });
}
int ZEXconfig_check_routing_ipv6_ospf_in_pl(void *root, void *ospf, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_ipv6_ospf_in_out_pl(root, ospf, value, size, err);
}
int ZEXconfig_check_routing_ipv6_ospf_out_pl(void *root, void *ospf, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_ipv6_ospf_in_out_pl(root, ospf, value, size, err);
}
int ZEXconfig_check_routing_ipv6_ospf_reference_bandwidth(void *root, void *ospf, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    // There is no lambda around this call, so __func__ is the real name of the check and can be
    // passed on.
    return reference_bandwidth(root, ospf, value, size, err, kV6, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_pl(const void *root, const char *name) {
    if (!root || !name) return -1;
    // This groups as (empty or exists) ? 0 : -1. An empty name refers to no list and is accepted,
    // and it must be tested first because the slot search could match it to an empty slot.
    return !*name || prefix_list_exists(root, name, kV6) ? 0 : -1;
}
int ZEXconfig_check_routing_ipv6_ospfs(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_all(kV6, cfgs, node, err, "ZEXconfig_check_routing_ipv6_ospfs");
    });
}
int ZEXconfig_check_routing_ipv6_ospf(ZEXconfigs *cfgs, void *ospf, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Validates a single instance without check_all, so the slot's in-use state is not tested
        // here; a disabled instance still gives 0.
        return validate(kV6, cfgs, ospf, err, "ZEXconfig_check_routing_ipv6_ospf");
    });
}

// One half of a mutual exclusion with graceful restart. The value itself is not compared: the
// answer depends only on whether the other option is set in the instance.
int ZEXconfig_check_routing_ospf_opaque_lsa_disable(void *root, void *ospf, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    const Ospf &o = *instance_of(ospf);
    if (!o.graceful_restart) return 0;
    return zex::err::write(err, "check OSPF %d: please unconfigure 'graceful restart' first", o.process), -1;
}

// The mirror of the check above. Together they let either option be set alone and refuse whichever
// comes second: with 'opaque-lsa disable' in place, graceful restart is refused until it is
// removed.
int ZEXconfig_check_routing_ospf_graceful_restart(void *root, void *ospf, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, ospf, value, size, err);
    if (go <= 0) return go;
    const Ospf &o = *instance_of(ospf);
    if (!o.opaque_lsa_disable) return 0;
    return zex::err::write(err, "check OSPF %d: please unconfigure 'opaque-lsa disable' first", o.process), -1;
}

int ZEXconfig_check_routing_ospf_reference_bandwidth(void *root, void *ospf, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return reference_bandwidth(root, ospf, value, size, err, kV4, __func__);
}

// ---- Validation ------------------------------------------------------------------------

int ZEXconfig_check_routing_ospfs(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_all(kV4, cfgs, node, err, "ZEXconfig_check_routing_ospfs");
    });
}

int ZEXconfig_check_routing_ospf(ZEXconfigs *cfgs, void *ospf, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return validate(kV4, cfgs, ospf, err, "ZEXconfig_check_routing_ospf");
    });
}

int ZEXconfig_check_routing_ospf_pl(const void *root, const char *name) {
    if (!root || !name) return -1;
    // Leaves out the version and so searches the IPv4 lists, the default of prefix_list_exists.
    return !*name || prefix_list_exists(root, name) ? 0 : -1;
}

// Tells whether the instance has anything to export: 1 at the first sign of it, 0 when there is
// none, -1 for a null argument. data is only tested for null. The ASBR rule below relies on the
// exact value 1.
int ZEXconfig_routing_ospf_export_filters_exist(const void *data, const void *ospf) {
    if (!data || !ospf) return -1;
    const Ospf &o = *instance_of(ospf);
    // A first character other than zero means that a name is set, so an outgoing filter alone is
    // enough for 1.
    if (o.out_route_map[0] || o.out_pl[0]) return 1;
    if (o.redist_connected.redist || o.redist_static.redist || o.redist_rip.redist) return 1;
    for (const auto &e : o.redist_bgps.element)
        if (ZEXobject_in_use(&e) && e.redist) return 1;
    // A used OSPF slot counts only if at least one kind of route is selected in it; a slot with
    // all four flags off exports nothing.
    for (const auto &e : o.redist_ospfs.element)
        if (ZEXobject_in_use(&e) && (e.intra_area || e.inter_area || e.external1 || e.external2)) return 1;
    // This list holds pointers, so a slot may be null and must be tested before its prefix is
    // read.
    for (const Network *n : o.networks.element)
        if (n && network_ip_prefix_is_valid(&n->prefix)) return 1;
    // IS-IS slots are judged by their number: a used slot with number 0 does not count.
    for (const auto &e : o.redist_isises.element)
        if (ZEXobject_in_use(&e) && e.number) return 1;
    return 0;
}

int ZEXconfig_routing_check_ospf_asbr_router(ZEXconfigs *cfgs, const void *area, ZEXobject_error_description *err,
                                             uint32_t ip_version) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_check_ospf_asbr_router", __LINE__, {{cfgs, "cfgs"}, {area, "o"}, {err, "err"}})) return -1;
        if (!ospf_version(ip_version, "ZEXconfig_routing_check_ospf_asbr_router")) return -1;
        const auto *a = static_cast<const Area *>(area);
        // The rule concerns only areas that are in use, enabled and of one of the two stub types.
        // Any other area passes at once, before the instance is looked up.
        if (!ZEXobject_in_use(a) || !a->enable ||
            (a->area_type != ZEXconfig_routing_ospf_area_stub && a->area_type != ZEXconfig_routing_ospf_area_totally_stubby))
            return 0;
        const std::string vrf = field(a->vrf);
        char name[64];
        // Builds the key that the instance search expects, with the VRF part only when there is
        // one: process 5 gives "ospf 5", and in VRF blue "ospf 5 vrf blue". snprintf keeps the
        // text within the 64 bytes.
        if (vrf.empty()) snprintf(name, sizeof name, "ospf %d", static_cast<int>(a->process));
        else snprintf(name, sizeof name, "ospf %d vrf %s", static_cast<int>(a->process), vrf.c_str());
        Ospfs *ospfs = ZEXconfig_routing_ospfs_of(&cfgs->candidate, ip_version);
        const int idx = ZEXconfig_routing_common_ospfs_search_ospf(ospfs, name, &cfgs->candidate, ip_version);
        if (idx < 0) return -1;
        const int count = ZEXconfig_routing_ospf_get_areas_count(ZEXconfig_routing_ospf_areas_of_const(&cfgs->candidate, ip_version),
                                                                 a->process, vrf.c_str(), ip_version);
        // The area is refused only if it is the sole area of its instance and that instance
        // exports something. With two or more areas the rule does not apply, whatever their types.
        // Comparing with 1 keeps a -1 from counting as an export.
        if (count == 1 && ZEXconfig_routing_ospf_export_filters_exist(cfgs, &ospfs->element[idx]) == 1)
            return zex::err::write(err, "check '%s %d': ASBR router cannot be in %sstub area", word_of(ip_version), a->process,
                                   a->area_type == ZEXconfig_routing_ospf_area_totally_stubby ? "totally " : ""),
                   -1;
        return 0;
    });
}

int ZEXconfig_routing_route_map_check_if_used_ospfs(const void *ospfs, const char *name, ZEXobject_error_description *err,
                                                    uint32_t ip_version) {
    // The value handed to boundary is 1, this function's answer for a route map in use, where the
    // checks above hand over -1.
    return zex::boundary(__func__, 1, err, {}, [&]() -> int {
        // A missing argument or an unknown version gives 0 here, the same as "not used"; the
        // prefix-list guard below returns -1 for both.
        if (!given("ZEXconfig_routing_route_map_check_if_used_ospfs", __LINE__, {{ospfs, "o"}, {name, "name"}, {err, "err"}})) return 0;
        if (ip_version != kV4 && ip_version != kV6) return 0;
        for (const Ospf &o : static_cast<const Ospfs *>(ospfs)->element) {
            if (!ZEXobject_in_use(&o)) continue;
            // Each row pairs a kind with the address of a field and the words for the message. The
            // kind tells the common check how to read the field, so it must match the field's
            // type. The rows point into the current instance, so the table is built anew for each
            // one.
            const ZEXconfig_routing_rm_use_t uses[] = {
                {ZEXconfig_routing_rm_use_redist, &o.redist_static, "in redistribution of static routes"},
                {ZEXconfig_routing_rm_use_redist, &o.redist_connected, "in redistribution of directly connected networks"},
                {ZEXconfig_routing_rm_use_redist, &o.redist_rip, "in redistribution of RIP routes"},
                {ZEXconfig_routing_rm_use_attr, &o.in_route_map, "as incoming route map"},
                {ZEXconfig_routing_rm_use_attr, &o.out_route_map, "as outgoing route map"},
                {ZEXconfig_routing_rm_use_redist_bgps, &o.redist_bgps, "in redistribution of BGP"},
                {ZEXconfig_routing_rm_use_redist_ospfs, &o.redist_ospfs, "in redistribution of OSPF"},
                {ZEXconfig_routing_rm_use_redist_isises, &o.redist_isises, "in redistribution of ISIS"},
            };
            // Names the instance for the message, for example IPv6 OSPF '1'.
            const std::string user = std::string(ip_version == kV6 ? "IPv6 " : "") + "OSPF '" + std::to_string(o.process) + "'";
            // The search ends at the first instance that uses the map, so err names one user even
            // if there are more.
            if (ZEXconfig_routing_route_map_check_uses(name, user.c_str(), uses, std::size(uses), err)) return 1;
        }
        return 0;
    });
}

// Gives 1 if an instance uses the list, 0 if none does and -1 for a bad argument, so a caller must
// tell 1 from -1 and not just test for non-zero.
int ZEXconfig_routing_pl_check_if_used_ospfs(const void *ospfs, const char *name, ZEXobject_error_description *err,
                                             uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{ospfs, "o"}, {name, "name"}, {err, "err"}})) return -1;
    if (ip_version != kV4 && ip_version != kV6) return -1;
    const char *family = ip_version == kV6 ? "IPv6 " : "";
    for (const Ospf &o : static_cast<const Ospfs *>(ospfs)->element) {
        if (!ZEXobject_in_use(&o)) continue;
        // Incoming is compared first, so a list used in both directions by one instance is
        // reported as the incoming one.
        if (zex::og::same(o.in_pl, name))
            return zex::err::write(err, "cannot delete '%s', it is used by %sOSPF '%d' as incoming prefix list", name, family,
                                   o.process),
                   1;
        if (zex::og::same(o.out_pl, name))
            return zex::err::write(err, "cannot delete '%s', it is used by %sOSPF '%d' as outgoing prefix list", name, family,
                                   o.process),
                   1;
    }
    return 0;
}

}  // extern "C"
