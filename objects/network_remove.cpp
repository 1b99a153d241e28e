// Removal of network groups: the reference check that refuses to remove a
// group another part of the configuration names, the reset of one group and
// the reset of the whole network-group list.
#include <cstring>

#include "internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "error_record.hpp"

using namespace zex::og;

namespace {

using G = ZEXconfig_object_group_network_t;
using L = ZEXconfig_object_group_networks_t;
constexpr int kCnt = ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT;
constexpr uint32_t kResort = 2;  // flags bit of a group reset: sort the list again
constexpr uint32_t kInListReset = 1;

bool names(const char *field, size_t size, const char *group) {
    return field[0] && strncmp(field, group, size) == 0 && strnlen(group, sizeof(G::name)) < size;
}


// The IP interfaces that name the group as their proxy-ARP pool or their
// subscriber-control group, each in its own walk of the list.
int ip_interface_users(void *root, const char *group, ZEXobject_error_description *err) {
    const void *ifaces = &static_cast<ZEXconfig_root_t *>(root)->ip_interfaces.ifaces;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!in_use(ip) || !names(ip->nat_proxy_arp_pool, sizeof ip->nat_proxy_arp_pool, group)) continue;
        const char *name = ZEXconfig_iface_stringize_desc_static(&ip->desc, 0);
        ZEXobject_LIST_it_break(&it);
        // Written from the start of the text; the record's end pointer stays.
        zex::err::write(err, "object-group '%s' used in NAT Proxy ARP on interface %s", group, name ? name : "unknown");
        return -1;
    }
    for (ZEXobject_LIST_it_begin(&it, ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!in_use(ip) || !names(ip->bras_object_group_name, sizeof ip->bras_object_group_name, group)) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0) {
            ZEXlog_raw(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", "ZEXconfig_IFACE_STRINGIZE_DESC",
                       "ZEXconfig_object_group_network_check_allow_remove", "unsupported desc:", ip->desc.kind,
                       ip->desc.unit, ip->desc.slot, ip->desc.number, ip->desc.vlan1);
            snprintf(name, sizeof name, "unknown");
        }
        ZEXobject_LIST_it_break(&it);
        zex::err::write(err, "object-group '%s' used in service-subscriber-control at interface %s", group, name);
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" {

// The users are scanned in a fixed order and the first one found is the only
// one reported. Of the areas that may name a network group, only the IP
// interfaces are built so far: the remote-access servers, WireGuard tunnels,
// NAT rules, zone-pair rules, firewall screens, prefix lists, SNMP
// communities and users, IPS policies, antispam rules and GeoIP overrides are
// records without declared fields yet, which hold no elements and therefore
// no users; their scans join here, in their places, as they are built.
int ZEXconfig_object_group_network_check_allow_remove(void *root, const void *group, ZEXobject_error_description *err) {
    if (!root || !group || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !root ? "root" : !group ? "o" : "err"), -1;
    const G *g = static_cast<const G *>(group);
    char name[sizeof(G::name) + 1] = {};
    memcpy(name, g->name, sizeof g->name);
    return ip_interface_users(root, name, err) != 0 ? -1 : 0;
}

int ZEXconfig_object_group_network_default(void *group, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!group || !root || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !group ? "o" : !root ? "root" : "err"), -1;
    G *g = static_cast<G *>(group);
    if (g->hdr.type != ZEXconfig_type__object_group_network) return -1;
    if (ZEXconfig_object_group_network_check_allow_remove(root, g, err) != 0) return -1;
    void *parent = g->hdr.parent;
    ZEXobject_clear(g);
    ZEXconfig_init_object_group_network(g, parent);
    if ((flags & kResort) && parent) ZEXobject_list_sort(parent);
    return 0;
}

int ZEXconfig_object_group_networks_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!list || !root || !err) return ZEXlog_ptr_is_null(__func__, __LINE__, !list ? "o" : !root ? "root" : "err"), -1;
    L *l = static_cast<L *>(list);
    if (l->hdr.type != ZEXconfig_type__object_group_networks) return -1;
    for (int i = kCnt - 1; i >= 0; --i)
        if (in_use(l->element[i]) && ZEXconfig_object_group_network_default(l->element[i], root, err, kInListReset) != 0)
            return -1;
    void *parent = l->hdr.parent;
    ZEXobject_clear(l);
    ZEXconfig_init_object_group_networks(l, parent);
    return 0;
}

}  // extern "C"
