// BGP listen ranges: dynamic neighbours by network prefix, each naming the
// peer group its peers take their settings from, with the AS ranges that
// restrict the peers' AS numbers; the create rules, the attribute checks
// and the full check of an enabled listen range as a neighbour.
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

using LR = ListenRange;
using LRs = ListenRanges;

constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_BGP_LISTEN_RANGES_CNT;

int listen_range_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<LR *>(o)->prefix);
    return 0;
}

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(LR, enable), "enable").with_check(ZEXconfig_check_routing_bgp_listen_range_enable).element_switch(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LR, group_name), "group-name")
        .with_check(ZEXconfig_check_routing_bgp_listen_range_group_name).reference(),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(LR, as_ranges), "as-ranges", ZEXconfig_routing_bgp_listen_range_as_ranges_reflection_init),
};
constexpr zex::NodeDecl range_decl() {
    zex::NodeDecl d = zex::map("routing_bgp_listen_range_ref_init", kAttrs, kChildren);
    d.cb.byte_order = listen_range_order;
    return d;
}
constexpr zex::NodeDecl kRangeDecl = range_decl();
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_listen_ranges_alloc(l, n, r);
}
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgp_listen_ranges_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(LR), ZEXconfig_routing_bgp_listen_range_reflection_init, ZEXconfig_routing_bgp_listen_range_name_get,
                     ZEXconfig_routing_bgp_listen_range_name_set, ZEXconfig_routing_bgp_listen_range_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_bgp_listen_ranges_names_get,
                   .search = search_by_key<LRs, network_ip_prefix_route_t, parse_prefix_route_key, prefix_route_is>,
                   .create = ZEXconfig_routing_bgp_listen_ranges_create,
                   .alloc = alloc_cb,
                   .clear = ZEXconfig_routing_bgp_listen_ranges_clear});

}  // namespace


namespace {

int as_ranges_compare_cb(const void *a, const void *b);
int as_ranges_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_listen_range_as_ranges_alloc(l, n, r);
}
constexpr zex::NodeDecl kAsRangeDecl = zex::og::leaf_with_order("routing_bgp_listen_range_as_range_ref_init", zex::bgp::range_order);
constexpr zex::NodeDecl kAsRangesDecl = zex::list(
    "routing_bgp_listen_range_as_ranges_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_AS_RANGES_CNT,
    zex::ElementDecl{sizeof(AsRange), ZEXconfig_routing_bgp_listen_range_as_range_reflection_init,
                     ZEXconfig_routing_bgp_listen_range_as_range_name_get, ZEXconfig_routing_bgp_listen_range_as_range_name_set,
                     ZEXconfig_routing_bgp_listen_range_as_range_default_get},
    zex::Callbacks{.compare = as_ranges_compare_cb,
                   .search = search_by_key<AsRanges, uint32_range_t, parse_range_key, first_field_is<uint32_range_t>>,
                   .create = ZEXconfig_routing_bgp_listen_range_as_ranges_create,
                   .alloc = as_ranges_alloc_cb,
                   .clear = ZEXconfig_routing_bgp_listen_range_as_ranges_clear});
int as_ranges_compare_cb(const void *a, const void *b) {
    return ZEXconfig_routing_bgp_listen_range_as_ranges_compare(a, b, &kAsRangesDecl);
}

std::string prefix_text(const LR *r) { return network_ip_stringize_prefix_route_static(&r->prefix); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_listen_ranges, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp_listen_range, kRangeDecl)
ZEX_REFLECTION_INIT(routing_bgp_listen_range_as_ranges, kAsRangesDecl)
ZEX_REFLECTION_INIT(routing_bgp_listen_range_as_range, kAsRangeDecl)

void ZEXconfig_init_routing_bgp_listen_ranges(void *o, void *parent) {
    init_list<LRs>(o, parent, ZEXconfig_type__routing_bgp_listen_ranges, ZEXconfig_routing_bgp_listen_ranges_reflection_init,
                   __func__, __LINE__);
}

int ZEXconfig_routing_bgp_listen_ranges_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "listen_ranges"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<const LRs *>(list));
}

int ZEXconfig_routing_bgp_listen_ranges_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_listen_ranges_create", __LINE__, {{list, "listen_ranges"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        network_ip_prefix_route_t prefix;
        network_ip_prefix_route_init(&prefix);
        (void)network_ip_parse_prefix_route(name, &prefix);
        if (!network_ip_prefix_route_is_subnet(&prefix))
            return zex::err::write(err, "Listen range subnet must be a network address"), -1;
        const auto *b = static_cast<const Bgp *>(parent_of(list));
        if (!b || b->hdr.type != ZEXconfig_type__routing_bgp) return zex::null_line("ZEXconfig_routing_bgp_listen_ranges_create", __LINE__, "bgp", -1);
        const auto *bgps = static_cast<const Bgps *>(b->hdr.parent);
        if (!bgps || bgps->hdr.type != ZEXconfig_type__routing_bgps) return zex::null_line("ZEXconfig_routing_bgp_listen_ranges_create", __LINE__, "bgps", -1);
        const std::string vrf = vrf_of(b);
        const Units others = static_cast<Units>(own_units(b) & ~unit_bit(b->id.unit));
        Units conflict = 0;
        instances_on(bgps, &others, [&](const Bgp *o) {
            if (o == b || o->id.as != b->id.as || !lh_netns_eq(vrf_of(o).c_str(), vrf.c_str())) return true;
            every(&o->listen_ranges, [&](const LR *r) {
                if (!network_ip_prefix_eq(&r->prefix, &prefix)) return true;
                conflict |= unit_bit(o->id.unit);
                return false;
            });
            return true;
        });
        if (conflict) {
            bool ok = static_cast<bool>(zex::err::append(err, "check 'BGP %u': listen range with prefix %s already exist", b->id.as,
                                                         network_ip_stringize_prefix_static(&prefix)));
            if (!vrf.empty()) ok = static_cast<bool>(zex::err::append(err, " in VRF '%s'", vrf.c_str())) && ok;
            if (!ok) zex::null_line("ZEXconfig_routing_bgp_listen_ranges_create", __LINE__, "(err)->end");
            zex::err::add_units(err, b->id.unit != 0 ? own_units(b) : conflict);
            return -1;
        }
        auto *l = static_cast<LRs *>(list);
        uint32_t total = 0;
        every(bgps, [&](const Bgp *o) {
            every(&o->listen_ranges, [&](const LR *) { return ++total < kCnt; });
            return total < kCnt;
        });
        if (zex::og::first_free(l) < 0 || total >= kCnt)
            return zex::err::write(err, "Maximum number of listen ranges: %d, delete some first", static_cast<int>(kCnt)), -1;
        return zex::og::take_pointer(l, err, ZEXconfig_init_routing_bgp_listen_range, false,
                                     "Maximum number of listen ranges: %d, delete some first", "listen_ranges->element[idx]",
                                     "ZEXconfig_routing_bgp_listen_ranges_create", __LINE__);
    });
}

int ZEXconfig_routing_bgp_listen_ranges_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<LRs *>(list), idx, "listen_ranges->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_listen_ranges_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size,
                                                  uint32_t *length) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "listen_ranges"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}}))
        return -1;
    int rc = 0;
    until_gap(static_cast<const LRs *>(list), [&](const LR *r) {
        char text[NETWORK_IP_PREFIX_STR_SIZE];
        if (network_ip_stringize_prefix_route(&r->prefix, text, sizeof text) != 0) {
            log_err(__func__, "network_ip_stringize_prefix_route failed");
            return (rc = -1), false;
        }
        return (rc = ZEXconfig_buffer_add(buffer, size, length, text) ? -1 : 0) == 0;
    });
    return rc;
}

int ZEXconfig_routing_bgp_listen_ranges_search(const void *list, const network_ip_prefix_route_t *prefix) {
    if (!given(__func__, __LINE__, {{list, "listen_ranges"}, {prefix, "prefix"}})) return -1;
    // The slots keep the order of creation: compared one by one.
    return zex::og::find(static_cast<const LRs *>(list),
                         [&](const LR &r) { return network_ip_prefix_route_eq(&r.prefix, prefix) != 0; });
}

void ZEXconfig_init_routing_bgp_listen_range(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_listen_range, ZEXconfig_routing_bgp_listen_range_reflection_init,
                      __func__, __LINE__))
        return;
    auto *r = static_cast<LR *>(o);
    network_ip_prefix_route_init(&r->prefix);
    r->enable = 0;
    memset(r->group_name, 0, sizeof r->group_name);
    ZEXconfig_init_routing_bgp_listen_range_as_ranges(&r->as_ranges, r);
}

void *ZEXconfig_routing_bgp_listen_range_default_get(void) {
    static LR *record = zex::og::default_record<LR>(ZEXconfig_init_routing_bgp_listen_range);
    return record;
}

int ZEXconfig_routing_bgp_listen_range_default(void *listen_range, void *root, ZEXobject_error_description *err,
                                               uint32_t flags) {
    if (!given(__func__, __LINE__, {{listen_range, "listen_range"}, {root, "root"}, {err, "err"}})) return -1;
    return reset_element(listen_range, root, err, flags, ZEXconfig_type__routing_bgp_listen_range,
                         ZEXconfig_init_routing_bgp_listen_range, __func__);
}

const char *ZEXconfig_routing_bgp_listen_range_name_get(const void *listen_range) {
    static char names[2][NETWORK_IP_PREFIX_STR_SIZE];
    static int turn = 0;
    if (!given(__func__, __LINE__, {{listen_range, "listen_range"}})) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    if (network_ip_stringize_prefix_route(&static_cast<const LR *>(listen_range)->prefix, buf, sizeof names[0]) != 0) {
        log_err(__func__, "network_ip_stringize_prefix_route failed");
        return nullptr;
    }
    return buf;
}

int ZEXconfig_routing_bgp_listen_range_name_set(void *listen_range, const char *name) {
    if (!given(__func__, __LINE__, {{listen_range, "listen_range"}, {name, "name"}})) return -1;
    auto *r = static_cast<LR *>(listen_range);
    network_ip_prefix_route_init(&r->prefix);
    if (network_ip_parse_prefix_route(name, &r->prefix) != 0) return log_err(__func__, "network_ip_stringize_prefix_route failed");
    return 0;
}

int ZEXconfig_routing_bgp_listen_range_has_as_range(const ZEXconfig_routing_bgp_listen_range_t *listen_range) {
    return listen_range && live(&listen_range->as_ranges, 0) ? 1 : 0;
}

int ZEXconfig_routing_bgp_listen_range_as_ranges_include_as(const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                            uint32_t as) {
    if (!listen_range) return 0;
    return until_gap(&listen_range->as_ranges, [&](const AsRange *a) { return !uint32_range_value_in_range(&a->range, as); })
               ? 0
               : 1;
}

int ZEXconfig_check_routing_bgp_listen_range_group_name(void *root, void *node, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__, {{root, "root"}, {node, "listen_range"}, {err, "err"}})) return -1;
        const auto *r = static_cast<const LR *>(node);
        if (value) {
            if (size == 0) return ZEXlog_is_eq("ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__, "size", 0, 0), -1;
            const Bgp *b = instance_of(r, "ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__);
            if (!b) return -1;
            const std::string name(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
            if (ZEXconfig_routing_bgp_groups_search(&b->groups, name.c_str()) >= 0) return 0;
            if (!zex::err::append(err, "check 'listen_range %s': peer-group '%s' does not exist", prefix_text(r).c_str(), name.c_str()))
                zex::null_line("ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__, "(err)->end");
            return -1;
        }
        if (size != 0) return zex::null_line("ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__, "ptr", -1);
        if (!r->enable) return 0;
        if (!zex::err::append(err, "check 'listen range %s': can't delete peer-group when listen range is enabled",
                              network_ip_stringize_prefix_static(&r->prefix)))
            zex::null_line("ZEXconfig_check_routing_bgp_listen_range_group_name", __LINE__, "(err)->end");
        return -1;
    });
}

int ZEXconfig_check_routing_bgp_listen_range_enable(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_listen_range_enable", __LINE__, root, node, value, size, err); go != 1) return go;
        const auto *r = static_cast<const LR *>(node);
        if (!r->group_name[0])
            return zex::err::write(err, "check 'listen range %s': has no peer group", prefix_text(r).c_str()), -1;
        const Bgp *b = instance_of(r, "ZEXconfig_check_routing_bgp_listen_range_enable", __LINE__);
        if (!b) return -1;
        Neighbor n;
        ZEXconfig_init_routing_bgp_neighbor(&n, const_cast<Neighbors *>(&b->neighbors));
        copy_name(n.group_name, r->group_name);
        if (ZEXconfig_routing_bgp_listen_range_has_as_range(r) && ZEXconfig_routing_bgp_listen_range_as_ranges_include_as(r, b->id.as))
            return zex::err::write(err, "check 'listen range %s': AS range cannot include local autonomous system",
                                   prefix_text(r).c_str()),
                   -1;
        return ZEXconfig_routing_bgp_neighbor_check_enable(root, &n, r, err);
    });
}

// ---- AS ranges -----------------------------------------------------------------------

void ZEXconfig_init_routing_bgp_listen_range_as_ranges(void *o, void *parent) {
    init_list<AsRanges>(o, parent, ZEXconfig_type__routing_bgp_listen_range_as_ranges,
                        ZEXconfig_routing_bgp_listen_range_as_ranges_reflection_init, __func__, __LINE__);
}

int ZEXconfig_routing_bgp_listen_range_as_ranges_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "ranges"}, {name, "name"}, {root, "root"}})) return -1;
    uint32_range_t r;
    if (!parse_range(name, r)) return -1;
    return zex::og::first_free(static_cast<const AsRanges *>(list));
}

int ZEXconfig_routing_bgp_listen_range_as_ranges_create(void *list, const char *name, void *root,
                                                        ZEXobject_error_description *err) {
    return range_create<AsRanges>(list, name, root, err, ZEXconfig_init_routing_bgp_listen_range_as_range,
                                  "Can't parse BGP AS range", "check BGP AS ranges: can not create as-range '%s'",
                                  ", have intersect with as-range %s", "Maximum number of BGP AS ranges: %d, delete some first",
                                  "ranges->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_listen_range_as_ranges_compare(const void *a, const void *b, const void *ref) {
    return range_compare(a, b, ref, __func__);
}

int ZEXconfig_routing_bgp_listen_range_as_ranges_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<AsRanges *>(list), idx, "ranges->element[idx]", __func__, __LINE__);
}

void ZEXconfig_init_routing_bgp_listen_range_as_range(void *o, void *parent) {
    init_range_element<AsRange>(o, parent, ZEXconfig_type__routing_bgp_listen_range_as_range, ZEXconfig_routing_bgp_listen_range_as_range_reflection_init, __func__,
                           __LINE__);
}

void *ZEXconfig_routing_bgp_listen_range_as_range_default_get(void) {
    static AsRange *record = zex::og::default_record<AsRange>(ZEXconfig_init_routing_bgp_listen_range_as_range);
    return record;
}

int ZEXconfig_routing_bgp_listen_range_as_range_default(void *range, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset_element(range, root, err, flags, ZEXconfig_type__routing_bgp_listen_range_as_range,
                         ZEXconfig_init_routing_bgp_listen_range_as_range, __func__, true);
}

const char *ZEXconfig_routing_bgp_listen_range_as_range_name_get(const void *range) { return range_name_get(range); }
int ZEXconfig_routing_bgp_listen_range_as_range_name_set(void *range, const char *name) {
    return range_name_set(range, name);
}

}  // extern "C"
