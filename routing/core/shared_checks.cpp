// Checks that several routing protocols share: whether a prefix list is in
// use, the self-redistribution rule and the owner's VRF of a redistribution
// list, and the syntax of the regular expressions that route maps match on.
#include <regex.h>

#include <cstdlib>

#include "core/seam.hpp"
#include "core/unbuilt.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"

using namespace zex::routing;

namespace {

constexpr int32_t kBgpInstance = 189, kBgpAfs = 204, kBgpAf = 205, kRip = 210, kRipng = 217, kOspf = 233, kOspf6 = 251,
                  kIsis = 278;
constexpr int32_t kRedistOspfs = 222, kRedistBgps = 224, kRedistIsises = 230;


// An OSPF, OSPFv3 or IS-IS instance: its number, then its VRF name.
struct __attribute__((packed)) InstanceHead {
    ZEXobject_header_t hdr;
    uint32_t number;
    char vrf[32];
};

// The BGP instance three levels above a redistribution list of a BGP
// address family, or none (logged) when the path is not the expected one.
const ZEXconfig_routing_bgp_head_t *bgp_of(const void *list) {
    const void *node = static_cast<const ZEXobject_header_t *>(list)->parent;
    for (const int32_t expected : {kBgpAf, kBgpAfs, kBgpInstance}) {
        const int32_t found = node ? ZEXobject_type_get(node) : 0;
        if (found != expected) {
            ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0, expected, found);
            return nullptr;
        }
        if (expected != kBgpInstance) node = static_cast<const ZEXobject_header_t *>(node)->parent;
    }
    return static_cast<const ZEXconfig_routing_bgp_head_t *>(node);
}

}  // namespace

extern "C" {

int ZEXconfig_routing_pl_check_if_used(void *root, const char *name, ZEXobject_error_description *err, uint32_t ip_version) {
    if (!root || !name || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !root ? "root" : !name ? "name" : "err"), -1;
    const bool v4 = network_ip_version_is_ip4(ip_version), v6 = network_ip_version_is_ip6(ip_version);
    if (v4 == v6) return -1;
    ZEXconfig_routing_t &r = as_root(root)->routing;
    if (zex::seam::no_users_yet(ZEXconfig_routing_pl_check_if_used_bgps, 0, r.bgps, name, err, ip_version) ||
        zex::seam::no_users_yet(ZEXconfig_routing_pl_check_if_used_rip, 0, v4 ? r.rip : r.ipv6_rip, name, err, ip_version) ||
        zex::seam::no_users_yet(ZEXconfig_routing_pl_check_if_used_ospfs, 0, v4 ? r.ospfs : r.ipv6_ospfs, name, err, ip_version) ||
        zex::seam::no_users_yet(ZEXconfig_routing_pl_check_if_used_isises, 0, r.isises, name, err, ip_version) ||
        zex::seam::no_users_yet(ZEXconfig_routing_pl_check_if_used_ldp, 0, &as_root(root)->mpls, name, err, ip_version))
        return 1;
    return 0;
}

int ZEXconfig_routing_redist_self_announce_check(void *list, uint32_t id, ZEXobject_error_description *err) {
    if (!list || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !list ? "list" : "err"), -1;
    const char *own = nullptr;
    uint32_t number = 0;
    int32_t own_list = 0;
    switch (const int32_t parent = ZEXobject_parent_type_get(list)) {
    case kRip:
    case kRipng: return 0;
    case kBgpAf: {
        const ZEXconfig_routing_bgp_head_t *bgp = bgp_of(list);
        if (!bgp) return -1;
        if (bgp->id.vrf_instance[0]) return 0;
        own = "BGP", number = bgp->id.as, own_list = kRedistBgps;
        break;
    }
    case kIsis:
    case kOspf:
    case kOspf6: {
        const auto *inst = static_cast<const InstanceHead *>(static_cast<const ZEXobject_header_t *>(list)->parent);
        own = parent == kIsis ? "ISIS" : parent == kOspf ? "OSPF" : "OSPFv3";
        number = inst->number, own_list = parent == kIsis ? kRedistIsises : kRedistOspfs;
        break;
    }
    case 0: ZEX_LOG_ERR("<%s> invalid type", __func__); return 0;
    default: ZEX_LOG_ERR("<%s> unsupported type", __func__); return 0;
    }
    if (number != 0 && number == id && ZEXobject_type_get(list) == own_list)
        return zex::err::write(err, "Process '%s %u' can not announce itself", own, number), -1;
    return 0;
}

const char *ZEXconfig_routing_redist_get_parent_vrf(const void *list) {
    if (!list) return ZEXlog_ptr_is_null(__func__, __LINE__, "list"), nullptr;
    const void *parent = static_cast<const ZEXobject_header_t *>(list)->parent;
    switch (ZEXobject_parent_type_get(list)) {
    case kBgpAf: {
        const ZEXconfig_routing_bgp_head_t *bgp = bgp_of(list);
        return bgp ? bgp->id.vrf_instance : nullptr;
    }
    case kRip: return "";
    // RIPng's VRF field is set by no key and left empty by its init: the
    // global VRF, until the field is declared with its subsystem.
    case kRipng: return "";
    case kOspf:
    case kOspf6:
    case kIsis: return static_cast<const InstanceHead *>(parent)->vrf;
    case 0: ZEX_LOG_ERR("<%s> invalid type", __func__); return nullptr;
    default: ZEX_LOG_ERR("<%s> unsupported type", __func__); return nullptr;
    }
}

int ZEXconfig_routing_match_regex_check(const char *hex_regex, ZEXobject_error_description *err) {
    if (!hex_regex || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !hex_regex ? "hex_regex" : "err"), -1;
    char *decoded = nullptr;
    if (lh_hex_to_str(hex_regex, &decoded) != 0 || !decoded) {
        free(decoded);
        return ZEXlog_ptr_is_null(__func__, __LINE__, "decoded_regex"), -1;
    }
    regex_t re;
    if (regcomp(&re, decoded, REG_EXTENDED | REG_NOSUB) == 0) {
        regfree(&re);
        free(decoded);
        return 0;
    }
    zex::err::append(err, "invalid regex \"%s\"", decoded);
    free(decoded);
    return -1;
}

}  // extern "C"
