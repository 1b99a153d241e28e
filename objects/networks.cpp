// The "object-group" node and its network-group list: a sorted pointer list
// of 500 groups, each with a description and its prefix and range lists.
#include <cstdlib>
#include <cstring>

#include "error_record.hpp"
#include "core/slot_scan.hpp"
#include "internal.hpp"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using L = ZEXconfig_object_group_networks_t;
using F = ZEXconfig_object_group_networks_filter_t;
constexpr int kCnt = ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT;

#define OG_CHILD(field, key) zex::child(ZEX_FIELD(ZEXconfig_object_group_t, field), key, ZEXconfig_object_group_##field##_reflection_init)
constexpr zex::ChildDecl kRootChildren[] = {
    OG_CHILD(networks, "networks"),         OG_CHILD(urls, "urls"),
    OG_CHILD(macs, "macs"),                 OG_CHILD(address_ports, "address-ports"),
    OG_CHILD(applications, "applications"), OG_CHILD(emails, "emails"),
    OG_CHILD(domain_names, "domain-names"), OG_CHILD(countries, "countries"),
    OG_CHILD(services, "services"),         OG_CHILD(content_filters, "content-filters"),
    OG_CHILD(cf_vendors, "cf-vendors"),     OG_CHILD(cf_categories, "cf-categories"),
};
#undef OG_CHILD
constexpr zex::NodeDecl kRootDecl = zex::map("object_group_ref_init", {}, kRootChildren, 1);

constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_networks_ref_init", ZEXobject_kind_plist_nosearch, kCnt,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_network_reflection_init, ZEXconfig_object_group_network_name_get,
                     ZEXconfig_object_group_network_name_set, ZEXconfig_object_group_network_default_get},
    zex::Callbacks{
        .create = ZEXconfig_object_group_networks_create,
        .alloc = ZEXconfig_object_group_networks_alloc,
        .clear = ZEXconfig_object_group_networks_clear,
        .filter_init = ZEXconfig_object_group_networks_filter_init,
        .filter_is_filtered_object = ZEXconfig_object_group_networks_filter_is_filtered_object,
    });

constexpr zex::AttrDecl kGroupAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description"),
};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, ipranges), "ipranges", ZEXconfig_object_group_network_ipranges_reflection_init),
    zex::child(ZEX_FIELD(G, prefixes), "prefixes", ZEXconfig_object_group_network_prefixes_reflection_init),
};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_network_ref_init", kGroupAttrs, kGroupChildren, 2);

// `zeroed`: the record is all zero already, its member slots are not
// written again.
void init_group(void *o, void *parent, bool zeroed) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_network, ZEXconfig_object_group_network_reflection_init,
                          "ZEXconfig_init_object_group_network", __LINE__, false))
        return;
    auto *g = static_cast<G *>(o);
    g->name[0] = 0;
    g->description[0] = 0;
    if (zeroed) {
        init_zeroed_member_lists(g);
        return;
    }
    ZEXconfig_init_object_group_network_prefixes(&g->prefixes, g);
    ZEXconfig_init_object_group_network_ipranges(&g->ipranges, g);
}

// Whether a group in use lies in a slot after `from`. A load fills the
// list from slot 0 and every create asks, over the hundreds of empty slots
// behind the groups.
bool in_use_after(const L &l, int from) {
    for (size_t i = zex::core::next_slot_set(l, static_cast<size_t>(from) + 1); i < kCnt;
         i = zex::core::next_slot_set(l, i + 1))
        if (ZEXobject_in_use(l.element[i])) return true;
    return false;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group, kRootDecl)
ZEX_REFLECTION_INIT(object_group_networks, kListDecl)
ZEX_REFLECTION_INIT(object_group_network, kGroupDecl)

void ZEXconfig_init_object_group(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group, ZEXconfig_object_group_reflection_init, __func__,
                          __LINE__))
        return;
    auto *og = static_cast<ZEXconfig_object_group_t *>(o);
    ZEXconfig_init_object_group_networks(&og->networks, o);
    ZEXconfig_init_object_group_services(&og->services, o);
    ZEXconfig_init_object_group_macs(&og->macs, o);
    ZEXconfig_init_object_group_applications(&og->applications, o);
    ZEXconfig_init_object_group_address_ports(&og->address_ports, o);
    ZEXconfig_init_object_group_urls(&og->urls, o);
    ZEXconfig_init_object_group_content_filters(&og->content_filters, o);
    ZEXconfig_init_object_group_cf_vendors(&og->cf_vendors, o);
    ZEXconfig_init_object_group_cf_categories(&og->cf_categories, o);
    ZEXconfig_init_object_group_emails(&og->emails, o);
    ZEXconfig_init_object_group_domain_names(&og->domain_names, o);
    ZEXconfig_init_object_group_countries(&og->countries, o);
}

void ZEXconfig_init_object_group_networks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_networks,
                          ZEXconfig_object_group_networks_reflection_init, __func__, __LINE__))
        return;
    memset(static_cast<L *>(o)->element, 0, sizeof(L::element));
}

void ZEXconfig_init_object_group_network(void *o, void *parent) { init_group(o, parent, false); }

void *ZEXconfig_object_group_network_default_get(void) {
    static G *rec = zex::og::default_record<G>(ZEXconfig_init_object_group_network);
    return rec;
}

const char *ZEXconfig_object_group_network_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const G *g = static_cast<const G *>(o);
    return g->name[0] ? g->name : nullptr;
}

// A name longer than the field is refused rather than cut, so that two long
// names never end up as one group.
int ZEXconfig_object_group_network_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!*name) return 0;
    const size_t n = strlen(name);
    if (n >= sizeof(G::name)) {
        ZEX_LOG_ERR("<%s> name '%s' is longer than %d characters", __func__, name, static_cast<int>(sizeof(G::name) - 1));
        return -1;
    }
    memcpy(static_cast<G *>(o)->name, name, n + 1);
    return 0;
}

int ZEXconfig_object_group_networks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const L *l = static_cast<const L *>(list);
    for (int i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return i;
    return -1;
}

// The new group takes its place in name order; the name itself is stored by
// the caller through name-set right after.
int ZEXconfig_object_group_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    const int free_idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(l, name, root, err);
    if (free_idx < 0) {
        zex::err::replace(err, "Maximum number of network object groups: %d, delete some first", kCnt);
        return -1;
    }
    // A group reset in place or a slot cleared leaves a hole below groups in
    // use; the sorted insert needs them packed from slot 0 again.
    if (in_use_after(*l, free_idx)) ZEXobject_list_sort(l);
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0) return -1;
    G *g = l->element[idx];
    if (g) {
        ZEXobject_clear(g);
        memset(g, 0, sizeof *g);
    } else if (!(g = static_cast<G *>(ZEXobject_element_zalloc(sizeof(G))))) {
        ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
        ZEXobject_list_sort(l);  // the opened slot goes back behind the groups in use
        return -1;
    }
    l->element[idx] = g;
    init_group(g, l, true);
    ZEXobject_set_in_use(&g->hdr, 1);
    return idx;
}

int ZEXconfig_object_group_networks_clear(void *list, uint32_t idx) {
    return free_slot(static_cast<L *>(list), idx, "networks->element[idx]", __func__, __LINE__);
}

int ZEXconfig_object_group_networks_filter_init(void *filter, const char *text) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<F *>(filter);
    *f = F{};
    f->set = 1;
    if (!strcmp(text, "all")) f->all = 1;
    else f->name = text;
    return 0;
}

int ZEXconfig_object_group_networks_filter_is_filtered_object(void *filter, const void *group) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {group, "o"}})) return 0;
    const auto *f = static_cast<const F *>(filter);
    if (!f->set || f->all) return 0;
    return f->name && !strncmp(static_cast<const G *>(group)->name, f->name, sizeof(G::name)) ? 0 : 1;
}

void *ZEXconfig_object_group_networks_search_network_by_name(void *list, const char *name, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return nullptr;
    const int idx = ZEXobject_SORTED_LIST_search_element_idx(list, name, root);
    if (idx < 0 || idx >= kCnt) return nullptr;
    G *g = static_cast<L *>(list)->element[idx];
    return ZEXobject_in_use(g) ? g : nullptr;
}

}  // extern "C"
