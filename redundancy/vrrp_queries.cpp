// Read-only questions about the VRRP groups of a configuration, asked by
// other areas, the list names callbacks and other processes.
#include "lh.h"
#include "vrrp_internal.hpp"
#include "vrrp_vip_index.hpp"
#include "boundary.hpp"

using namespace zex::vrrp;

namespace {

bool intersects(const network_ip_prefix_t &a, const network_ip_prefix_t &p) {
    return network_ip_prefix_is_valid(&a) && network_ip_subnets_are_intersecting(&a, &p);
}

// Walks the root's IP interface elements over U that are in the selected VRF
// (and switched on, with skip_off); fn(element, it) answers 1 to stop, 0 to
// go on, -1 to fail. Answers what stopped the walk (0 at its end).
template <typename Fn>
int each_iface_in_vrf(const Units &units, const void *root, const char *vrf, uint8_t skip_off, const char *fn,
                      const char *vrf_fail, Fn f) {
    const bool any = any_vrf(vrf);
    const char *want = vrf_selector(vrf);
    int rc = 0;
    ZEXobject_LIST_it it;
    const void *l = &as_root(root)->ip_interfaces.ifaces;
    for (ZEXobject_LIST_it_begin(&it, l, &units); !ZEXobject_LIST_it_is_end(&it);) {
        const auto *e = static_cast<const Iface *>(ZEXobject_LIST_it_get_element(&it));
        if (skip_off) {
            const void *iface = ZEXconfig_get_iface_by_desc(const_cast<void *>(root), &e->desc);
            if (!zex::given(fn, __LINE__, {{iface, "iface"}})) return -1;
            if (ZEXconfig_iface_is_off(iface)) {
                ZEXobject_LIST_it_next(&it);
                continue;
            }
        }
        if (!any) {
            char v[32];
            if (!vrf_of(root, e->desc, v, fn, vrf_fail)) return -1;
            if (!lh_netns_eq(v, want)) {
                ZEXobject_LIST_it_next(&it);
                continue;
            }
        }
        bool moved = false;
        if ((rc = f(e, &it, &moved)) != 0) return rc;
        if (!moved) ZEXobject_LIST_it_next(&it);
    }
    return 0;
}

// The VRRP id and group questions: an enabled group of the interface whose
// field matches is a find on the interface walk's unit.
int exists_in_vrf(const Units *units, const void *root, uint32_t value, const char *vrf, Units *failed, bool by_group,
                  const char *fn) {
    if (!units || !*units) return ZEXlog_is_eq(fn, __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0), -1;
    Units found = 0;
    const int rc = each_iface_in_vrf(*units, root, vrf, 0, fn, "error", [&](const Iface *e, ZEXobject_LIST_it *it, bool *moved) {
        Units own = 0;
        if (ZEXconfig_iface_desc_to_units_set(&e->desc, &own) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_units_set failed", fn);
            return -1;
        }
        const int32_t u = ZEXobject_LIST_it_get_unit(it);
        bool leave = false;
        for_each_group_on(list_of(root), own, e->desc, [&](const Group &g, int32_t) {
            if (g.enable != 1) return true;
            const uint32_t field = by_group ? g.group : static_cast<uint32_t>(g.vrid);
            if (field != value) return true;
            if (u >= 0 && u <= ZEXOBJECT_MAX_UNITS) found = static_cast<Units>(found | (1u << u));
            if (u != 0) {
                ZEXobject_LIST_it_next_unit(it);
                *moved = true;
            }
            leave = !by_group || u == 0;
            return !leave;
        });
        return 0;
    });
    if (rc < 0) return -1;
    if (found & 1) {
        if (failed) *failed = 0;
        return 1;
    }
    return coverage(*units, found, failed);
}

}  // namespace

extern "C" {

int ZEXconfig_vrrp_enabled(const void *root, const void *iface, uint32_t versions) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_enabled", __LINE__, {{root, "root"}, {iface, "iface"}})) return -1;
        if (!versions) return -1;
        const ZEXconfig_iface_desc_t d = static_cast<const ZEXconfig_ip_iface_t *>(iface)->desc;
        int on = 0;
        for_each_group_on(list_of(root), ZEXOBJECT_UNITS_SET_ALL, d, [&](const Group &g, int32_t) {
            on = g.enable == 1 && (g.ip_version & versions);
            return !on;
        });
        return on;
    });
}

const ZEXconfig_vrrp_t *ZEXconfig_vrrp_get_first_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary<const ZEXconfig_vrrp_t *>(__func__, nullptr, [&]() -> const ZEXconfig_vrrp_t * {
        if (!zex::given("ZEXconfig_vrrp_get_first_by_desc", __LINE__, {{root, "root"}, {desc, "desc"}})) return nullptr;
        const Group *found = nullptr;
        for_each_group_on(list_of(root), ZEXOBJECT_UNITS_SET_ALL, *desc, [&](const Group &g, int32_t) {
            found = &g;
            return false;
        });
        return found;
    });
}

int ZEXconfig_vrrp_get_vrrp_id(void *root, const void *vrrps, const char *, char **buff_str, uint32_t *buff_size,
                               uint32_t *buff_curr_size, const ZEXobject_units_set *units, uint32_t versions) {
    static constexpr const char *kFn = "ZEXconfig_vrrp_get_vrrp_id";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {vrrps, "o"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                     {buff_curr_size, "buff_curr_size"}, {units, "units"}}))
        return -1;
    int rc = 0;
    for_each_group(vrrps, *units, [&](const Group &g, int32_t) {
        if (g.desc.kind == ZEXCONFIG_IFACE_KIND_NONE || g.vrid == kNone || !(g.ip_version & versions)) return true;
        char id[12];
        snprintf(id, sizeof id, "%d", g.vrid);
        return (rc = ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, id)) == 0;
    });
    return rc ? -1 : 0;
}

int ZEXconfig_vrrp_get_vrrp_ip(void *root, const void *vrrps, const char *, char **buff_str, uint32_t *buff_size,
                               uint32_t *buff_curr_size, const ZEXobject_units_set *units, uint32_t versions) {
    static constexpr const char *kFn = "ZEXconfig_vrrp_get_vrrp_ip";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {vrrps, "o"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                     {buff_curr_size, "buff_curr_size"}, {units, "units"}}))
        return -1;
    int rc = 0;
    const auto add = [&](const network_ip_prefix_t &p) {
        return !network_ip_prefix_is_valid(&p) ||
               (rc = ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, network_ip_stringize_address_in_prefix_static(&p))) == 0;
    };
    for_each_group(vrrps, *units, [&](const Group &g, int32_t) {
        if (g.desc.kind == ZEXCONFIG_IFACE_KIND_NONE || !(g.ip_version & versions)) return true;
        if (!add(g.primary_virtual_ip)) return false;
        for (const ZEXconfig_vrrp_virtual_ip_t &v : g.virtual_ips.element)
            if (ZEXobject_in_use(&v) && !add(v.prefix)) return false;
        return true;
    });
    return rc ? -1 : 0;
}

int ZEXconfig_vrrp_get_first_intersected_prefix(const ZEXconfig_ip_iface_t *iface, const void *vrrps,
                                                const network_ip_prefix_t *prefix, network_ip_prefix_t *found,
                                                const ZEXconfig_vrrp_t **group) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_get_first_intersected_prefix", __LINE__,
                        {{iface, "ip_iface"}, {vrrps, "vrrps"}, {prefix, "prefix"}, {found, "found_prefix"}}))
            return -1;
        if (group) *group = nullptr;
        network_ip_prefix_init(found);
        const Units *u = ZEXconfig_iface_desc_to_units_set_static(&iface->desc);
        int hit = 0;
        for_each_group_on(vrrps, u ? *u : ZEXOBJECT_UNITS_SET_ALL, iface->desc, [&](const Group &g, int32_t) {
            if (g.ip_version != prefix->address.version) return true;
            const network_ip_prefix_t *h = intersects(g.primary_virtual_ip, *prefix) ? &g.primary_virtual_ip : nullptr;
            for (uint32_t i = 0; !h && i < ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT; ++i)
                if (ZEXobject_in_use(&g.virtual_ips.element[i]) && intersects(g.virtual_ips.element[i].prefix, *prefix))
                    h = &g.virtual_ips.element[i].prefix;
            if (!h) return true;
            *found = *h;
            if (group) *group = &g;
            return !(hit = 1);
        });
        return hit;
    });
}

int ZEXconfig_vrrp_get_first_included_prefix(const ZEXconfig_vrrp_t *vrrp, const network_ip_prefix_t *prefix,
                                             network_ip_prefix_t *found, int *is_primary) {
    if (!zex::given(__func__, __LINE__, {{vrrp, "vrrp"}, {prefix, "prefix"}, {found, "found_prefix"}})) return -1;
    network_ip_prefix_init(found);
    if (is_primary) *is_primary = 0;
    if (network_ip_prefix_is_valid(&vrrp->primary_virtual_ip) &&
        network_ip_prefix_included_address(&vrrp->primary_virtual_ip.address, prefix)) {
        *found = vrrp->primary_virtual_ip;
        if (is_primary) *is_primary = 1;
        return 1;
    }
    for (const ZEXconfig_vrrp_virtual_ip_t &v : vrrp->virtual_ips.element)
        if (ZEXobject_in_use(&v) && network_ip_prefix_included_address(&v.prefix.address, prefix)) {
            *found = v.prefix;
            return 1;
        }
    return 0;
}

int ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf(const ZEXobject_units_set *units, const void *root,
                                                       const network_ip_prefix_t *prefix, const char *vrf, uint8_t skip_off,
                                                       network_ip_prefix_t *found, const ZEXconfig_vrrp_t **group,
                                                       int32_t *unit) {
    static constexpr const char *kFn = "ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf";
    if (!zex::given(kFn, __LINE__,
                    {{units, "units"}, {root, "root"}, {prefix, "prefix"}, {found, "found_prefix"},
                     {group, "found_vrrp"}}))
        return -1;
    if (unit) *unit = -1;
    *group = nullptr;
    const int rc = each_iface_in_vrf(*units, root, vrf, skip_off, kFn, "failed", [&](const Iface *e, ZEXobject_LIST_it *it, bool *) {
        const int r = ZEXconfig_vrrp_get_first_intersected_prefix(e, list_of(root), prefix, found, group);
        if (r == 1 && unit) *unit = ZEXobject_LIST_it_get_unit(it);
        return r;
    });
    return rc < 0 ? -1 : 0;
}

int ZEXconfig_vrrp_search_vip(const ZEXconfig_ip_iface_t *iface, const void *vrrps, const network_ip_address_t *address,
                              int *is_primary) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_search_vip", __LINE__,
                        {{iface, "ip_iface"}, {vrrps, "vrrps"}, {address, "address"}, {is_primary, "is_primary"}}))
            return -1;
        const Units *u = ZEXconfig_iface_desc_to_units_set_static(&iface->desc);
        const Units units = u ? *u : ZEXOBJECT_UNITS_SET_ALL;
        if (VipFound hit; indexed_vip(vrrps, units, iface->desc, *address, &hit)) {
            if (hit.found >= 0) *is_primary = hit.primary;
            return hit.found;
        }
        int found = -1;
        for_each_group_on(vrrps, units, iface->desc, [&](const Group &g, int32_t) {
            if (g.enable != 1) return true;
            if (network_ip_address_eq(&g.primary_virtual_ip.address, address)) {
                *is_primary = 1;
                return (found = 0), false;
            }
            for (uint32_t i = 0; i < ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT; ++i)
                if (ZEXobject_in_use(&g.virtual_ips.element[i]) && network_ip_address_eq(&g.virtual_ips.element[i].prefix.address, address)) {
                    *is_primary = 0;
                    return (found = static_cast<int>(i)), false;
                }
            return true;
        });
        return found;
    });
}

int ZEXconfig_vrrp_vip_is_assigned_into_vrf(const ZEXobject_units_set *units, const void *root, const network_ip_address_t *address,
                                            const char *vrf, uint8_t skip_off, ZEXobject_units_set *unsuccess) {
    static constexpr const char *kFn = "ZEXconfig_vrrp_vip_is_assigned_into_vrf";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {address, "ip"}})) return -1;
    if (!units || !*units) return ZEXlog_is_eq(kFn, __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0), -1;
    Units found = 0;
    // An interface that holds the address adds its units; one of the common
    // part holds it everywhere and ends the walk.
    const auto holds = [&](const Iface *e, int32_t unit) {
        const Units *own = ZEXconfig_get_object_units_set_static(e);
        if (own) found = static_cast<Units>(found | *own);
        return unit == 0 ? 1 : 0;
    };
    const bool any = any_vrf(vrf);
    if (const auto *hs = vip_holders(root, *units, *address, !any, skip_off)) {
        const char *want = vrf_selector(vrf);
        for (const VipHolder *h : *hs)
            if (!(skip_off && h->off) && (any || lh_netns_eq(h->vrf, want)) && holds(h->iface, h->unit)) break;
    } else {
        const int rc = each_iface_in_vrf(*units, root, vrf, skip_off, kFn, "failed", [&](const Iface *e, ZEXobject_LIST_it *it, bool *) {
            int primary = 0;
            if (ZEXconfig_vrrp_search_vip(e, list_of(root), address, &primary) < 0) return 0;
            return holds(e, ZEXobject_LIST_it_get_unit(it));
        });
        if (rc < 0) return -1;
    }
    const Units missing = static_cast<Units>(ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    const Units fail = !(*units & ZEXOBJECT_UNITS_SET_CLUSTER) ? (missing ? 1 : 0) : static_cast<Units>(missing & *units);
    if (unsuccess) *unsuccess = fail;
    return fail ? 0 : 1;
}

int ZEXconfig_vrrp_vrid_is_exist_in_vrf(const ZEXobject_units_set *units, const void *root, uint32_t vrid, const char *vrf,
                                        ZEXobject_units_set *failed) {
    return zex::boundary(__func__, -1, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_vrrp_vrid_is_exist_in_vrf";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {failed, "failed_units"}})) return -1;
        return exists_in_vrf(units, root, vrid, vrf, failed, false, kFn);
    });
}

int ZEXconfig_vrrp_group_is_exist_in_vrf(const ZEXobject_units_set *units, const void *root, uint32_t group, const char *vrf,
                                         ZEXobject_units_set *failed) {
    return zex::boundary(__func__, -1, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_vrrp_group_is_exist_in_vrf";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {failed, "failed_units"}})) return -1;
        return exists_in_vrf(units, root, group, vrf, failed, true, kFn);
    });
}

}  // extern "C"
