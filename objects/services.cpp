// Service groups: named sets of up to 64 TCP/UDP port ranges that rules
// match on and the HTTP proxy listens on.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_services_t;
using G = ZEXconfig_object_group_service_t;
using PL = ZEXconfig_object_group_service_portranges_t;
using P = ZEXconfig_object_group_service_portrange_t;

void swap_range(P &p) {
    swap32(&p.value.first);
    swap32(&p.value.last);
}

constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_services_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_service_reflection_init, ZEXconfig_object_group_service_name_get,
                     ZEXconfig_object_group_service_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_services_search),
                   .create = ZEXconfig_object_group_services_create,
                   .alloc = ZEXconfig_object_group_services_alloc});
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, portranges), "portranges", ZEXconfig_object_group_service_portranges_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_service_ref_init", kGroupAttrs, kGroupChildren, 2);
constexpr zex::NodeDecl kRangesDecl = zex::list(
    "object_group_service_portranges_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT,
    zex::ElementDecl{sizeof(P), ZEXconfig_object_group_service_portrange_reflection_init,
                     ZEXconfig_object_group_service_portrange_name_get, ZEXconfig_object_group_service_portrange_name_set,
                     nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_service_portranges_search),
                   .create = ZEXconfig_object_group_service_portranges_create,
                   .alloc = ZEXconfig_object_group_service_portranges_alloc});
constexpr zex::NodeDecl kRangeDecl = leaf_with_order("object_group_service_portrange_ref_init", byte_order<P, swap_range>);

network_ip_port_range_t &value(P &p) { return p.value; }
const network_ip_port_range_t &value(const P &p) { return p.value; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_services, kListDecl)
ZEX_REFLECTION_INIT(object_group_service, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_service_portranges, kRangesDecl)
ZEX_REFLECTION_INIT(object_group_service_portrange, kRangeDecl)

void ZEXconfig_init_object_group_services(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_services, ZEXconfig_object_group_services_reflection_init,
                          __func__, __LINE__))
        return;
    for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_service(&g, o);
}
void ZEXconfig_init_object_group_service(void *o, void *parent) {
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_service, ZEXconfig_object_group_service_reflection_init, __func__, __LINE__);
    if (!g) return;
    ZEXconfig_init_object_group_service_portranges(&g->portranges, g);
}
void ZEXconfig_init_object_group_service_portranges(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_service_portranges,
                          ZEXconfig_object_group_service_portranges_reflection_init, __func__, __LINE__))
        return;
    for (P &p : static_cast<PL *>(o)->element) ZEXconfig_init_object_group_service_portrange(&p, o);
}
void ZEXconfig_init_object_group_service_portrange(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_service_portrange,
                          ZEXconfig_object_group_service_portrange_reflection_init, __func__, __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    network_ip_port_range_init(&value(*p));
}

int ZEXconfig_object_group_services_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_services_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
void *ZEXconfig_object_group_services_search_service_by_name(const void *list, const char *name, void *root) {
    return element_of<L>(list, ZEXconfig_object_group_services_search(list, name, root));
}
// "root" names the top of the command tree and can never be a group.
int ZEXconfig_object_group_services_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!strcmp(name, "root")) return zex::err::write(err, "can not create '%s' service. This name is reserved", name), -1;
    return take_inline<L>(list, name, root, err, "Maximum number of service object groups: %d, delete some first", __func__,
                          __LINE__);
}

int ZEXconfig_object_group_services_is_empty_by_idx(const void *list, int idx) {
    if (!given(__func__, __LINE__, {{list, "services"}})) return 1;
    if (idx < 0 || idx >= ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "service_idx", 0, idx, ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT - 1), 1;
    return find(&static_cast<const L *>(list)->element[idx].portranges, [](const P &) { return true; }) < 0 ? 1 : 0;
}

const char *ZEXconfig_object_group_service_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_service_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (*name) copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

int ZEXconfig_object_group_service_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    const auto ports = [&](const users::Match &m) {
        return users::match_names(m.source_port, name) || users::match_names(m.destination_port, name);
    };
    int rc = 0;
    for (auto [dir, fmt] : {std::pair{"source", "object-group '%s' used in source NAT ruleset '%s' in rule %d"},
                            std::pair{"destination", "object-group '%s'used in destination NAT ruleset '%s' in rule %d"}}) {
        users::nat_rules(root, dir, [&](const char *set, const users::Match &m, int number) {
            if (!ports(m)) return true;
            zex::err::write(err, fmt, name, set, number);
            rc = -1;
            return false;
        });
        if (rc) return rc;
    }
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        if (!ports(r.match)) return true;
        zex::err::write(err, "object-group '%s' used in security zone pair '%s %s' in rule %d", name, r.from, r.to, r.number);
        rc = -1;
        return false;
    });
    if (rc) return rc;
    const ZEXconfig_http_proxy_t &proxy = as_root(root)->http_proxy;
    if (same(proxy.http_listen_ports, name) || same(proxy.https_listen_ports, name))
        return zex::err::write(err, "object-group '%s' used in http proxy", name), -1;
    return 0;
}

int ZEXconfig_object_group_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_service, ZEXconfig_object_group_service_check_allow_remove,
                      ZEXconfig_init_object_group_service, __func__, __LINE__);
}
int ZEXconfig_object_group_services_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_services, ZEXconfig_object_group_service_default, 1,
                         false, __func__, __LINE__);
}

int ZEXconfig_object_group_service_portranges_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_port_range_t r;
    if (network_ip_port_range_parse(name, &r) != 0) return -1;
    return find(static_cast<const PL *>(list), [&](const P &p) { return p.value.first == r.first && p.value.last == r.last; });
}
int ZEXconfig_object_group_service_portranges_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    network_ip_port_range_t r;
    if (network_ip_port_range_parse(name, &r) != 0) return -1;
    return first_free(static_cast<PL *>(list));
}
int ZEXconfig_object_group_service_portranges_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<PL *>(list);
    network_ip_port_range_t r;
    if (network_ip_port_range_parse(name, &r) != 0) return zex::err::write(err, "Can't parse port-range!"), -1;
    const int hit = find(l, [&](const P &p) { return network_ip_port_range_is_overlap(&value(p), &r) != 0; });
    if (hit >= 0) {
        const auto *g = static_cast<const G *>(l->hdr.parent);
        if (!g || g->hdr.type != ZEXconfig_type__object_group_service) {
            ZEXlog_raw(3, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                       ZEXconfig_type__object_group_service, g ? static_cast<int>(g->hdr.type) : -1);
            return zex::null_line(__func__, __LINE__, "parent", -1);
        }
        char a[22] = "", b[22] = "";
        network_ip_port_range_stringize(&r, a, sizeof a);
        network_ip_port_range_stringize(&value(l->element[hit]), b, sizeof b);
        zex::err::write(err, "check 'object-group service %s': can not create port-range %s, it intersects with port-range %s",
                    g->name, a, b);
        return -1;
    }
    return take_inline<PL>(list, name, root, err, "Maximum number of port ranges: %d, delete some first", __func__, __LINE__);
}

const char *ZEXconfig_object_group_service_portrange_name_get(const void *o) {
    static char buf[22];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *p = static_cast<const P *>(o);
    if (network_ip_port_range_stringize(&value(*p), buf, sizeof buf) == 0) return buf;
    ZEX_LOG_ERR("<%s> cannot stringize port ranges '%d - %d'", __func__, static_cast<int>(p->value.first), static_cast<int>(p->value.last));
    return nullptr;
}
int ZEXconfig_object_group_service_portrange_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (*name) network_ip_port_range_parse(name, &value(*static_cast<P *>(o)));
    return 0;
}
int ZEXconfig_object_group_service_portrange_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_service_portrange, nullptr,
                      ZEXconfig_init_object_group_service_portrange, __func__, __LINE__);
}
int ZEXconfig_object_group_service_portranges_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<PL>(list, root, err, ZEXconfig_type__object_group_service_portranges,
                          ZEXconfig_object_group_service_portrange_default, 2, false, __func__, __LINE__);
}

}  // extern "C"
