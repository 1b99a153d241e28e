// EoMPLS instances: p2p instances attach one interface, VPLS instances one
// bridge; keys "<type> <name>" with names unique across both types, the
// attachment rules, the check of enabled instances and the reset that takes
// the instance's pseudowires and autodiscovery with it.
#include <string>

#include "mpls_internal.hpp"
#include "zex_board.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "enum_table.hpp"
#include "boundary.hpp"

using namespace zex::mpls;

namespace {

constexpr const char *kL2protocols = "stp lacp pnac R4 R5 R6 R7 R8 R9 RA RB RC RD lldp RF all";
constexpr uint32_t kNoBridge = 0xFFFFFFFFu, kBridges = 500, kNoChannel = 61;

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Eompls, bridge_group), "bridge-group").dflt(kNoBridge)
        .with_check(ZEXconfig_check_mpls_l2vpn_eompls_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Eompls, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Eompls, interface), "interface").with_check(ZEXconfig_check_mpls_l2vpn_eompls_interface).reference(),
    zex::bitfield(ZEX_FIELD(Eompls, l2proto_forward), "l2proto-forward", ZEXconfig_bf_l2proto_forward_serialize,
                  ZEXconfig_bf_l2proto_forward_deserialize, ZEXconfig_bf_l2proto_forward_parse_refattr)
        .with_check(ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward),
    zex::enumeration(ZEX_FIELD(Eompls, transport_mode), "transport-mode", ZEXconfig_mpls_l2vpn_eompls_transport_mode_stringize,
                     ZEXconfig_mpls_l2vpn_eompls_transport_mode_parse)
        .dflt(0xFFFFFFFFu),
};
constexpr zex::NodeDecl kDecl = zex::leaf("mpls_l2vpn_eompls_ref_init", kAttrs);
constexpr zex::NodeDecl kListDecl = zex::list(
    "mpls_l2vpn_eomplses_ref_init", ZEXobject_kind_list, ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT,
    zex::ElementDecl{sizeof(Eompls), ZEXconfig_mpls_l2vpn_eompls_reflection_init, ZEXconfig_mpls_l2vpn_eompls_name_get,
                     ZEXconfig_mpls_l2vpn_eompls_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mpls_l2vpn_eomplses_names_get, .search = ZEXconfig_mpls_l2vpn_eomplses_search,
                   .create = ZEXconfig_mpls_l2vpn_eomplses_create, .alloc = ZEXconfig_mpls_l2vpn_eomplses_alloc});

constexpr zex::enums::Entry kTypeEntries[] = {{ZEXCONFIG_EOMPLS_TYPE_P2P, "p2p"}, {ZEXCONFIG_EOMPLS_TYPE_VPLS, "vpls"}};
constexpr ZEXconfig_enum_table_t kTypesT = zex::enums::table(kTypeEntries);
constexpr zex::enums::Enum kType{&kTypesT, "ZEXconfig_eompls_type_parse", "%%%s-%s-%s: <%s> unknown eompls type: '%s'",
                                 "%%%s-%s-%s: <%s> unknown eompls type: '%d'", "", ZEXCONFIG_EOMPLS_TYPE_NONE};
// The names query reads a type word without the parse's log line.
constexpr zex::enums::Enum kTypeQuiet{&kTypesT};
constexpr zex::enums::Entry kModeEntries[] = {{0, "ethernet"}, {1, "vlan"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModeEntries);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_mpls_l2vpn_eompls_transport_mode_parse",
                                 "%%%s-%s-%s: <%s> unknown transport mode: '%s'", "%%%s-%s-%s: <%s> unknown transport mode: '%d'",
                                 "", 0xFFFFFFFFu};

// An instance key: the type word and the name. A name longer than the
// name field is refused.
struct Key {
    char type_word[16] = "";
    char name[32] = "";
    uint32_t type = ZEXCONFIG_EOMPLS_TYPE_NONE;
};
bool split(const char *text, Key &k) {
    const char *p = text;
    return next_word(p, k.type_word, sizeof k.type_word) && next_word(p, k.name, sizeof k.name);
}
bool read_key(const char *text, Key &k, const char *fn) {
    if (!split(text, k)) {
        ZEX_LOG_ERR("<%s> invalid eompls name: '%s'", fn, text);
        return false;
    }
    if (ZEXconfig_eompls_type_parse(k.type_word, &k.type) != 0) {
        ZEX_LOG_ERR("<%s> invalid eompls type: '%s'", fn, k.type_word);
        return false;
    }
    return true;
}

const char *type_text(uint32_t type) { return type <= ZEXCONFIG_EOMPLS_TYPE_VPLS ? ZEXconfig_eompls_type_stringize(type) : ""; }
std::string name_of(const Eompls &e) { return std::string(e.name, strnlen(e.name, sizeof e.name)); }

// The interface text of the attachment messages.
std::string iface_text(const ZEXconfig_iface_desc_t &d, int mode = 0) {
    const char *t = ZEXconfig_iface_stringize_desc_static(&d, mode);
    return t ? t : "unknown";
}

// The internal-usage VLAN step of the p2p attachment rules.
int iuv_rule(void *root, const Eompls &e, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err, const char *fn) {
    ZEXconfig_root_t *r = as_root(root);
    int has = 0;
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int idx = ZEXconfig_iface_desc_to_port(&d);
        if (idx < 0) return ZEXlog_is_eq(fn, __LINE__, "idx", idx, -1), -1;
        has = ZEXconfig_port_needs_IUV(r->interfaces.ports.ports[idx]);
    } else if (ZEXconfig_iface_desc_is_trunk(&d)) {
        const int idx = ZEXconfig_iface_desc_to_trunk(&d);
        if (idx < 0) return ZEXlog_is_eq(fn, __LINE__, "idx", idx, -1), -1;
        has = ZEXconfig_trunk_needs_IUV(r->interfaces.trunks.trunks[idx]);
    }
    if (has < 0) return ZEXlog_is_eq(fn, __LINE__, "needs_IUV", has, -1), -1;
    if (has) return 0;
    uint8_t units = 0;
    const int free_vlans = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &units);
    if (free_vlans < 0) return ZEXlog_is_eq(fn, __LINE__, "free_iuv", free_vlans, -1), -1;
    if (free_vlans) return 0;
    zex::err::append(err, "check p2p '%s' for interface '%s': not enough free VLANs to reserve internal-usage-vlan",
                     name_of(e).c_str(), iface_text(d).c_str());
    ZEXobject_error_description_add_units(err, &units);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(mpls_l2vpn_eomplses, kListDecl)
ZEX_REFLECTION_INIT(mpls_l2vpn_eompls, kDecl)

int ZEXconfig_eompls_type_parse(const char *text, uint32_t *value) { return zex::enums::parse(kType, text, value); }
const char *ZEXconfig_eompls_type_stringize(uint32_t value) { return zex::enums::stringize(kType, __func__, value); }
int ZEXconfig_mpls_l2vpn_eompls_transport_mode_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kMode, text, value);
}
const char *ZEXconfig_mpls_l2vpn_eompls_transport_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kMode, __func__, value);
}

void ZEXconfig_init_mpls_l2vpn_eomplses(void *o, void *parent) {
    init_list<Eomplses>(o, parent, ZEXconfig_type__mpls_l2vpn_eomplses, ZEXconfig_mpls_l2vpn_eomplses_reflection_init, ZEXconfig_init_mpls_l2vpn_eompls, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_eomplses_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Eomplses>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_mpls_l2vpn_eomplses_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_eomplses_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        Key k;
        if (!read_key(name, k, "ZEXconfig_mpls_l2vpn_eomplses_create")) return -1;
        auto *l = static_cast<Eomplses *>(list);
        int free_slot = -1;
        for (int i = 0; i < ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT; ++i) {
            const Eompls &e = l->element[i];
            if (!ZEXobject_in_use(&e)) {
                if (free_slot < 0) free_slot = i;
                continue;
            }
            if (zex::og::same(e.name, k.name))
                return zex::err::write(err, "check %s '%s': eompls with name '%s' already exist with type '%s'", type_text(k.type),
                                       k.name, name_of(e).c_str(), type_text(ZEX_U32(e.type))),
                       -1;
        }
        if (free_slot < 0)
            return zex::err::write(err, "Maximum number of EoMPLS instances: %d, delete some first", ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT),
                   -1;
        ZEXobject_set_in_use(&l->element[free_slot].hdr, 1);
        return free_slot;
    });
}
int ZEXconfig_mpls_l2vpn_eomplses_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    Key k;
    if (!read_key(name, k, __func__)) return -1;
    return zex::og::find(static_cast<const Eomplses *>(list),
                         [&](const Eompls &e) { return ZEX_U32(e.type) == k.type && zex::og::same(e.name, k.name); });
}
int ZEXconfig_mpls_l2vpn_eomplses_search_eompls_by_name(const void *list, const char *name) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Eomplses *>(list), [&](const Eompls &e) { return zex::og::same(e.name, name); });
}
int ZEXconfig_mpls_l2vpn_eomplses_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                            uint32_t *used) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_mpls_l2vpn_eomplses_names_get", __LINE__, {{root, "root"}, {list, "o"}, {request, "request"}, {buffer, "buffer"}, {size, "size"},
                                        {used, "used"}}))
            return -1;
        if (!strcmp(request, "l2protocols")) return ZEXconfig_buffer_add(buffer, size, used, kL2protocols), 0;
        uint32_t type;
        if (zex::enums::parse(kTypeQuiet, request, &type) != 0) {
            ZEX_LOG_ERR("<%s> invalid eompls type: '%s'", "ZEXconfig_mpls_l2vpn_eomplses_names_get", request);
            return -1;
        }
        for (const Eompls &e : static_cast<const Eomplses *>(list)->element)
            if (ZEXobject_in_use(&e) && ZEX_U32(e.type) == type) ZEXconfig_buffer_add(buffer, size, used, name_of(e).c_str());
        return 0;
    });
}
int ZEXconfig_check_mpls_l2vpn_eomplses(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_eomplses_t *list,
                                        ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    for (Eompls &e : list->element)
        if (ZEXobject_in_use(&e) && e.enable && ZEXconfig_check_mpls_l2vpn_eompls(cfgs, &e, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_mpls_l2vpn_eompls(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_eompls_t *e, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_mpls_l2vpn_eompls", __LINE__, {{cfgs, "data"}, {e, "cfg"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *cand = &cfgs->candidate;
        const std::string name = name_of(*e);
        switch (ZEX_U32(e->type)) {
        case ZEXCONFIG_EOMPLS_TYPE_VPLS: {
            const uint32_t group = ZEX_U32(e->bridge_group);
            if (group == kNoBridge) return zex::err::write(err, "check %s '%s': 'bridge-group' not set", "vpls", name.c_str()), -1;
            if (ZEXconfig_check_mpls_l2vpn_eompls_bridge_group(cand, e, &group, sizeof group, err) != 0) return -1;
            if (!ZEXconfig_eompls_bridge_is_enabled(cand, e)) {
                ZEXconfig_iface_desc_t bd = ZEXconfig_iface_desc_none;
                if (ZEXconfig_iface_bridge_to_desc(group - 1, &bd) != 0) {
                    ZEX_LOG_ERR("<%s> ZEXconfig_iface_bridge_to_desc failed", "ZEXconfig_check_mpls_l2vpn_eompls");
                    return -1;
                }
                const char *key = ZEXconfig_mpls_l2vpn_eompls_name_get(e);
                zex::err::write(err, "check '%s': '%s' is not enabled", key ? key : "", iface_text(bd, 1).c_str());
                return -1;
            }
            const Ad *a = ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&cand->mpls.l2vpn.autodiscoveries,
                                                                                          name.c_str());
            if (a && ZEXconfig_check_mpls_l2vpn_autodiscovery(cfgs, const_cast<Ad *>(a), err) != 0) return -1;
            return 0;
        }
        case ZEXCONFIG_EOMPLS_TYPE_P2P: {
            const ZEXconfig_iface_desc_t d = desc_of(e->interface);
            if (!ZEXconfig_iface_desc_is_valid(&d))
                return zex::err::write(err, "check %s '%s': 'interface' not set", "p2p", name.c_str()), -1;
            return ZEXconfig_check_mpls_l2vpn_eompls_interface(cand, e, &d, sizeof d, err) != 0 ? -1 : 0;
        }
        default: return 0;
        }
    });
}

int ZEXconfig_check_mpls_l2vpn_eompls_interface(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_mpls_l2vpn_eompls_interface", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const int go = value_rule("ZEXconfig_check_mpls_l2vpn_eompls_interface", __LINE__, ptr, size);
        if (go <= 0) return go;
        if (size != sizeof(ZEXconfig_iface_desc_t)) return ZEXlog_is_ne("ZEXconfig_check_mpls_l2vpn_eompls_interface", __LINE__, "size", size, 9), -1;
        ZEXconfig_root_t *r = as_root(root);
        const auto *e = static_cast<const Eompls *>(o);
        const std::string name = name_of(*e);
        ZEXconfig_iface_desc_t d;
        memcpy(&d, ptr, sizeof d);
        const std::string text = iface_text(d);
        const char *n = name.c_str(), *t = text.c_str();
        if (r->cluster.enable) {
            if (ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d))
                return zex::err::append(err, "check p2p '%s': you cannot use the %s interface %s as interface in mpls when cluster is enabled",
                                        n, ZEXconfig_iface_desc_is_trunk_any(&d) ? "U/N" : "U/S/P", t),
                       -1;
        } else if (!ZEXconfig_iface_desc_unit_is_local(&d)) {
            return zex::err::append(err, "check p2p '%s': you cannot use non-local interfaces %s as interface when cluster is disabled", n,
                                    t),
                   -1;
        }
        if (ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d) < 0)
            return zex::err::write(err, "check p2p '%s': interface '%s' not found", n, t), -1;
        if (ZEXconfig_iface_is_included_into_vrf(root, &d) != 0)
            return zex::err::write(err, "check p2p '%s': vrf instance is set on interface '%s'", n, t), -1;
        if (ZEXconfig_interfaces_get_bridge_group(root, &d) != -1)
            return zex::err::write(err, "check p2p '%s': bridge group is set on interface '%s'", n, t), -1;
        if (ZEXconfig_iface_desc_is_port(&d)) {
            const int idx = ZEXconfig_iface_desc_to_port(&d);
            if (idx < 0) return ZEXlog_is_eq("ZEXconfig_check_mpls_l2vpn_eompls_interface", __LINE__, "idx", idx, -1), -1;
            const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[idx];
            if (!p) {
                ZEX_LOG_ERR("<%s> port object with index '%d' doesn't exist", "ZEXconfig_check_mpls_l2vpn_eompls_interface", idx);
                return -1;
            }
            if (ZEXinterfaces_map_get_by_idx(static_cast<uint32_t>(idx)) != 1)
                {
                ZEX_LOG_ERR("<%s> port interface with index '%d' doesn't exist", "ZEXconfig_check_mpls_l2vpn_eompls_interface", idx);
                return -1;
            }
            if (!ZEXobject_in_use(p)) {
                ZEX_LOG_ERR("<%s> port with index '%d' is inactive", "ZEXconfig_check_mpls_l2vpn_eompls_interface", idx);
                return -1;
            }
            uint32_t mode = 0;
            if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
                {
                ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", "ZEXconfig_check_mpls_l2vpn_eompls_interface");
                return -1;
            }
            if (!(mode & 6)) {
                zex::err::append(err, "check p2p '%s': invalid mode on interface %s", n, t);
                ZEXconfig_error_description_add_port_mode(err, 6);
                return -1;
            }
            const uint32_t channel = ZEX_U32(p->channel_group);
            if (channel != kNoChannel)
                return zex::err::write(err, "check p2p '%s': interface '%s' is used in port-channel '%d'", n, t, static_cast<int>(channel)),
                       -1;
        }
        if (ZEXconfig_iface_desc_is_gre(&d)) {
            const int idx = ZEXconfig_iface_desc_to_gre(&d);
            if (idx < 0) return ZEXlog_is_eq("ZEXconfig_check_mpls_l2vpn_eompls_interface", __LINE__, "idx", idx, -1), -1;
            const ZEXconfig_tunnels_gre_t &g = r->tunnels.gres.element[idx];
            if (!ZEXobject_in_use(&g)) {
                ZEX_LOG_ERR("<%s> gre with index '%d' is inactive", "ZEXconfig_check_mpls_l2vpn_eompls_interface", idx);
                return -1;
            }
            if (!g.enable) return zex::err::write(err, "check p2p '%s': gre interface '%s' is disabled", n, t), -1;
            if (ZEX_U32(g.mode) != 1)
                return zex::err::write(err, "check p2p '%s': invalid mode on interface '%s', set mode ethernet first", n, t), -1;
        }
        for (const Eompls &other : l2vpn_of(root).eomplses.element) {
            if (&other == e || !ZEXobject_in_use(&other) || ZEX_U32(other.type) != ZEXCONFIG_EOMPLS_TYPE_P2P) continue;
            const ZEXconfig_iface_desc_t od = desc_of(other.interface);
            if (ZEXconfig_iface_desc_cmp(&od, &d) == 0)
                return zex::err::write(err, "check p2p '%s': interface '%s' already used on p2p '%s'", n, iface_text(od).c_str(),
                                       name_of(other).c_str()),
                       -1;
        }
        return iuv_rule(root, *e, d, err, "ZEXconfig_check_mpls_l2vpn_eompls_interface");
    });
}

int ZEXconfig_check_mpls_l2vpn_eompls_bridge_group(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_mpls_l2vpn_eompls_bridge_group", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const int go = value_rule("ZEXconfig_check_mpls_l2vpn_eompls_bridge_group", __LINE__, ptr, size);
        if (go <= 0) return go;
        if (size != sizeof(uint32_t)) return ZEXlog_is_ne("ZEXconfig_check_mpls_l2vpn_eompls_bridge_group", __LINE__, "size", size, 4), -1;
        const auto *e = static_cast<const Eompls *>(o);
        const std::string name = name_of(*e);
        uint32_t group;
        memcpy(&group, ptr, sizeof group);
        ZEXconfig_root_t *r = as_root(root);
        // A number outside the bridges' range names no bridge.
        if (group < 1 || group > kBridges || ZEXconfig_bridges_search_bridge_by_idx(&r->bridges, group - 1) < 0)
            return zex::err::write(err, "check vpls '%s': bridge %d does not exist", name.c_str(), static_cast<int>(group)), -1;
        ZEXconfig_iface_desc_t bd = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_bridge_to_desc(group - 1, &bd) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_bridge_to_desc failed", "ZEXconfig_check_mpls_l2vpn_eompls_bridge_group");
            return -1;
        }
        if (ZEXconfig_iface_is_included_into_vrf(root, &bd) != 0)
            return zex::err::write(err, "check vpls '%s': vrf instance is set on interface '%s'", name.c_str(), iface_text(bd).c_str()),
                   -1;
        for (const Eompls &other : r->mpls.l2vpn.eomplses.element) {
            if (&other == e || !ZEXobject_in_use(&other) || ZEX_U32(other.type) != ZEXCONFIG_EOMPLS_TYPE_VPLS || ZEX_U32(other.bridge_group) != group)
                continue;
            return zex::err::write(err, "check vpls '%s': brige-group '%d' already used on vpls '%s'", name.c_str(),
                                   static_cast<int>(group), name_of(other).c_str()),
                   -1;
        }
        return 0;
    });
}

int ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const int go = value_rule("ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward", __LINE__, ptr, size);
        if (go <= 0) return go;
        ZEXconfig_bf_l2proto_t v;
        memcpy(&v, ptr, sizeof v < size ? sizeof v : size);
        if (!ZEXconfig_bf_base_is_empty(&v)) return 0;
        const auto *e = static_cast<const Eompls *>(o);
        zex::err::write(err, "check %s '%s' l2protocol forward: each protocol must appear only once", type_text(ZEX_U32(e->type)),
                        name_of(*e).c_str());
        return -1;
    });
}

int ZEXconfig_eompls_bridge_is_enabled(const void *root, const ZEXconfig_mpls_l2vpn_eompls_t *e) {
    if (!given(__func__, __LINE__, {{root, "root"}, {e, "eompls"}})) return 0;
    if (ZEX_U32(e->type) == ZEXCONFIG_EOMPLS_TYPE_P2P) return 1;
    const uint32_t idx = ZEX_U32(e->bridge_group) - 1;
    if (idx >= kBridges) return ZEXlog_out_of_range(__func__, __LINE__, "bridge_idx", 0, idx, kBridges - 1), 0;
    return as_root(root)->bridges.element[idx].enable ? 1 : 0;
}

void ZEXconfig_init_mpls_l2vpn_eompls(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_l2vpn_eompls, ZEXconfig_mpls_l2vpn_eompls_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *e = static_cast<Eompls *>(o);
    ZEX_SET_U32(e->type, ZEXCONFIG_EOMPLS_TYPE_NONE);
    memset(e->name, 0, sizeof e->name);
    ZEX_SET_U32(e->bridge_group, kNoBridge);
    const ZEXconfig_iface_desc_t none = ZEXconfig_iface_desc_none;
    memcpy(&e->interface, &none, sizeof none);
    ZEX_SET_U32(e->transport_mode, 0);
    ZEXconfig_bf_l2proto_t bf;
    bf.cnt = ZEXCONFIG_BF_L2PROTO_CNT;
    ZEXconfig_bf_base_clear_all(&bf);
    memcpy(&e->l2proto_forward, &bf, sizeof bf);
    e->enable = 0;
}
int ZEXconfig_mpls_l2vpn_eompls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return -1;
    auto *e = static_cast<Eompls *>(o);
    if (e->hdr.type != ZEXconfig_type__mpls_l2vpn_eompls) return -1;
    L2vpn &l = l2vpn_of(root);
    char name[sizeof e->name];
    zex::og::copy_cut(name, e->name);
    for (int i; (i = ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_parent_name(&l.pws, name)) >= 0;)
        ZEXconfig_init_mpls_l2vpn_pw(&l.pws.element[i], &l.pws);
    if (ZEX_U32(e->type) == ZEXCONFIG_EOMPLS_TYPE_VPLS) {
        if (Ad *a = ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(&l.autodiscoveries, name)) {
            if (ZEXconfig_mpls_l2vpn_autodiscovery_default(a, root, err, 2) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_mpls_l2vpn_autodiscovery_default failed", __func__);
                return -1;
            }
        }
    }
    ZEXconfig_init_mpls_l2vpn_eompls(e, e->hdr.parent);
    return 0;
}
const char *ZEXconfig_mpls_l2vpn_eompls_name_get(const void *o) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        if (!given("ZEXconfig_mpls_l2vpn_eompls_name_get", __LINE__, {{o, "o"}})) return nullptr;
        const auto *e = static_cast<const Eompls *>(o);
        char *b = name_buffer<Eompls, 37>();
        const std::string name = name_of(*e);
        const int n = snprintf(b, 37, "%s %s", type_text(ZEX_U32(e->type)), name.c_str());
        if (n < 0 || n >= 37) {
            ZEX_LOG_ERR("<%s> invalid name for '%s %s'", "ZEXconfig_mpls_l2vpn_eompls_name_get", type_text(ZEX_U32(e->type)), name.c_str());
            return nullptr;
        }
        return b;
    });
}
int ZEXconfig_mpls_l2vpn_eompls_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *e = static_cast<Eompls *>(o);
    Key k;
    if (!split(name, k)) {
        ZEX_LOG_ERR("<%s> invalid eompls name: '%s'", __func__, name);
        return -1;
    }
    zex::og::copy_cut(e->name, k.name);
    const int rc = ZEXconfig_eompls_type_parse(k.type_word, &k.type);
    ZEX_SET_U32(e->type, k.type);
    if (rc != 0) {
        ZEX_LOG_ERR("<%s> invalid eompls type: '%s'", __func__, k.type_word);
        return -1;
    }
    return 0;
}

}  // extern "C"
