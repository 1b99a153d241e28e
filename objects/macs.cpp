// MAC groups: named sets of up to 64 MAC addresses with wildcard masks,
// which switch ports bind in their "mac-groups".
#include "core/key_scan.hpp"
#include "internal.hpp"
#include "users.hpp"
#include "zex_board.h"
#include "zexconfig_mac_wildcard.h"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_macs_t;
using G = ZEXconfig_object_group_mac_t;
using AL = ZEXconfig_object_group_mac_addresses_t;
using A = ZEXconfig_object_group_mac_address_t;
constexpr int kBlank = ' ';

constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_macs_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_MACS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_mac_reflection_init, ZEXconfig_object_group_mac_name_get,
                     ZEXconfig_object_group_mac_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_macs_search),
                   .create = ZEXconfig_object_group_macs_create,
                   .alloc = ZEXconfig_object_group_macs_alloc});
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, addresses), "addresses", ZEXconfig_object_group_mac_addresses_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_mac_ref_init", kGroupAttrs, kGroupChildren, 2);
constexpr zex::NodeDecl kAddressesDecl = zex::list(
    "object_group_mac_addresses_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_MAC_ADDRESSES_CNT,
    zex::ElementDecl{sizeof(A), ZEXconfig_object_group_mac_address_reflection_init, ZEXconfig_object_group_mac_address_name_get,
                     ZEXconfig_object_group_mac_address_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_object_group_mac_addresses_names_get,
                   .search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_mac_addresses_search),
                   .create = ZEXconfig_object_group_mac_addresses_create,
                   .alloc = ZEXconfig_object_group_mac_addresses_alloc});
constexpr zex::NodeDecl kAddressDecl = zex::leaf("object_group_mac_address_ref_init", {});

bool parse(const char *name, network_mac_address_wildcard_t *v, const char *fn) {
    if (ZEXconfig_mac_address_wildcard_parse(name, kBlank, v) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_mac_address_wildcard_parse failed for '%s'", fn, name);
    return false;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_macs, kListDecl)
ZEX_REFLECTION_INIT(object_group_mac, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_mac_addresses, kAddressesDecl)
ZEX_REFLECTION_INIT(object_group_mac_address, kAddressDecl)

void ZEXconfig_init_object_group_macs(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_macs, ZEXconfig_object_group_macs_reflection_init, __func__,
                         __LINE__))
        for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_mac(&g, o);
}
void ZEXconfig_init_object_group_mac(void *o, void *parent) {
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_mac, ZEXconfig_object_group_mac_reflection_init, __func__, __LINE__);
    if (!g) return;
    ZEXconfig_init_object_group_mac_addresses(&g->addresses, g);
}
void ZEXconfig_init_object_group_mac_addresses(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_mac_addresses,
                         ZEXconfig_object_group_mac_addresses_reflection_init, __func__, __LINE__))
        for (A &a : static_cast<AL *>(o)->element) ZEXconfig_init_object_group_mac_address(&a, o);
}
void ZEXconfig_init_object_group_mac_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_mac_address, ZEXconfig_object_group_mac_address_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *a = static_cast<A *>(o);
    ZEXconfig_mac_address_init_wildcard(&a->value);
}

int ZEXconfig_object_group_macs_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_macs_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
void *ZEXconfig_object_group_macs_search_mac_by_name(const void *list, const char *name, void *root) {
    return element_of<L>(list, ZEXconfig_object_group_macs_search(list, name, root));
}
int ZEXconfig_object_group_macs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return take_inline<L>(list, name, root, err, "Maximum number of MAC object groups: %d, delete some first", __func__,
                          __LINE__);
}
const char *ZEXconfig_object_group_mac_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_mac_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

// A port of this device whose switchport binds the group.
int ZEXconfig_object_group_mac_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->interfaces.ports, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *port = static_cast<const ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!port || ZEXinterfaces_map_get_by_idx(static_cast<int>(port->idx)) != 1) continue;
        for (const auto &e : port->switchport.mac_groups.element) {
            if (!ZEXobject_in_use(&e) || !same(name, e.name)) continue;
            ZEXconfig_iface_desc_t desc = ZEXCONFIG_IFACE_DESC_NONE_INIT;
            if (ZEXconfig_iface_port_to_desc(port->idx, &desc) == -1) {
                ZEX_LOG_ERR("<%s> failed iface port to desc", __func__);
                return -1;
            }
            char ifname[48];
            if (ZEXconfig_iface_stringize_desc(&desc, 0, ifname, sizeof ifname) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, static_cast<int>(port->idx));
                return -1;
            }
            zex::err::append(err, "check object-group mac %s: It's used on %s", name, ifname);
            return -1;
        }
    }
    return 0;
}

int ZEXconfig_object_group_mac_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_mac, ZEXconfig_object_group_mac_check_allow_remove,
                      ZEXconfig_init_object_group_mac, __func__, __LINE__);
}
int ZEXconfig_object_group_macs_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_macs, ZEXconfig_object_group_mac_default, 1, false,
                         __func__, __LINE__);
}

int ZEXconfig_object_group_mac_addresses_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_mac_address_wildcard_t v;
    ZEXconfig_mac_address_init_wildcard(&v);
    if (!parse(name, &v, __func__)) return -1;
    return find(static_cast<const AL *>(list), [&](const A &a) { return ZEXconfig_mac_address_wildcard_compare(&a.value, &v) == 0; });
}
int ZEXconfig_object_group_mac_addresses_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<AL *>(list)) : -1;
}
int ZEXconfig_object_group_mac_addresses_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_mac_address_wildcard_t v;
    ZEXconfig_mac_address_init_wildcard(&v);
    if (!parse(name, &v, __func__)) return -1;
    return take_inline<AL>(list, name, root, err, "Maximum number of addresses: %d, delete some first", __func__, __LINE__);
}

int ZEXconfig_object_group_mac_addresses_names_get(void *, void *list, const char *filter, char **buf, uint32_t *size,
                                                   uint32_t *used) {
    if (!given(__func__, __LINE__, {{list, "o"}, {filter, "str"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    const bool all = !strcmp(filter, "macs");
    for (const A &a : static_cast<const AL *>(list)->element) {
        if (!ZEXobject_in_use(&a)) continue;
        char address[18], mask[18];
        if (all) {
            if (ZEXconfig_mac_address_wildcard_stringize_address(&a.value, address, sizeof address) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_mac_address_wildcard_stringize_address failed", __func__);
                return -1;
            }
            if (ZEXconfig_buffer_add(buf, size, used, address) != 0) return -1;
            continue;
        }
        if (ZEXconfig_mac_address_wildcard_stringize_separate(&a.value, address, sizeof address, mask, sizeof mask) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_mac_address_wildcard_stringize_separate failed", __func__);
            return -1;
        }
        if (!strcmp(address, filter) && ZEXconfig_buffer_add(buf, size, used, mask) != 0) return -1;
    }
    return 0;
}

const char *ZEXconfig_object_group_mac_address_name_get(const void *o) {
    static char buf[36];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    if (ZEXconfig_mac_address_wildcard_stringize(&static_cast<const A *>(o)->value, kBlank, buf, sizeof buf) == 0) return buf;
    ZEX_LOG_ERR("<%s> ZEXconfig_mac_address_wildcard_stringize failed", __func__);
    return nullptr;
}
// "<address> <mask>", each word at most 17 characters.
int ZEXconfig_object_group_mac_address_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!*name) return 0;
    char address[18], mask[18];
    const char *blank = strchr(name, ' ');
    zex::core::KeyScan s(name);
    if (!blank || blank - name > 17 || strlen(blank + 1) > 17 || s.word(address).word(mask).lit(" ").count() != 2 || !s.at_end()) {
        ZEX_LOG_ERR("<%s> invalid name %s", __func__, name);
        return 0;
    }
    if (ZEXconfig_mac_address_wildcard_create(address, mask, &static_cast<A *>(o)->value) != 0)
        ZEX_LOG_ERR("<%s> ZEXconfig_mac_address_wildcard_create failed", __func__);
    return 0;
}
int ZEXconfig_object_group_mac_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_mac_address, nullptr, ZEXconfig_init_object_group_mac_address,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_mac_addresses_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<AL>(list, root, err, ZEXconfig_type__object_group_mac_addresses, ZEXconfig_object_group_mac_address_default,
                          2, false, __func__, __LINE__);
}

}  // extern "C"
