// The cluster: up to four units sharing one configuration, the bridge that
// carries the cluster's VRRP group and one address per unit, and the switch
// that turns clustering on. The units sets of every other area follow the
// "enable" flag and the unit slots of this node.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zex_system.h"
#include "zexconfig/ip.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/switching.h"
#include "boundary.hpp"

using namespace zex::redundancy;

namespace {

using K = ZEXconfig_cluster_t;
using UL = ZEXconfig_cluster_units_t;
using U = ZEXconfig_cluster_unit_t;

// Unit numbers run from 1 to this count, while the slots of the units array run from 0, so unit n
// lives in slot n - 1. Functions that take a name or a number convert it; those that take an idx
// already expect the slot.
constexpr uint32_t kUnits = ZEXCONFIG_CLUSTER_UNITS_CNT;

// The checks on single fields look at the new value itself. Conditions that depend on bridges,
// VRRP, addresses or units are tested on the whole candidate by ZEXconfig_check_cluster.
constexpr zex::AttrDecl kClusterAttrs[] = {
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(K, cluster_interface), "cluster-interface")
        .with_check(ZEXconfig_check_cluster_cluster_interface),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(K, enable), "enable").with_check(ZEXconfig_check_cluster_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(K, sync_config_disable), "sync-config-disable"),
};
constexpr zex::ChildDecl kClusterChildren[] = {
    zex::child(ZEX_FIELD(K, units), "units", ZEXconfig_cluster_units_reflection_init),
};
constexpr zex::NodeDecl kClusterDecl = zex::map("cluster_ref_init", kClusterAttrs, kClusterChildren);

const char *unit_id_text(uint32_t id) { return ZEXconfig_cluster_unit_id_stringize(id); }
constexpr zex::AttrDecl kUnitAttrs[] = {
    zex::enumeration(ZEX_FIELD(U, id), "id", unit_id_text, ZEXconfig_cluster_unit_id_parse),
    zex::attr(ZEXOBJ_T_MAC, ZEX_FIELD(U, mac_address), "mac-address").with_check(ZEXconfig_check_cluster_unit_mac_address),
};
constexpr zex::NodeDecl kUnitDecl = zex::leaf("cluster_unit_ref_init", kUnitAttrs);

// The setter returns void, so this adapter reports 0 for a refused name too; the refusal shows in
// the log and in an id that stays as it was.
int name_set_cb(void *o, const char *name) { return ZEXconfig_cluster_unit_name_set(o, name), 0; }

// The four callbacks agree on one mapping: the name is the unit number and the returned index is
// that number minus one. Changing it in one of them would make the others look in the wrong slot.
constexpr zex::NodeDecl kUnitsDecl = zex::list(
    "cluster_units_ref_init", ZEXobject_kind_plist, kUnits,
    zex::ElementDecl{sizeof(U), ZEXconfig_cluster_unit_reflection_init, ZEXconfig_cluster_unit_name_get, name_set_cb,
                     ZEXconfig_cluster_unit_default_get},
    zex::Callbacks{.search = ZEXconfig_cluster_units_search,
                   .create = ZEXconfig_cluster_units_create,
                   .alloc = ZEXconfig_cluster_units_alloc,
                   .clear = ZEXconfig_cluster_units_clear});

// The unit number of a name, 1 to 4; -1 otherwise (logged).
int number_of(const char *name, const char *fn, int line) {
    uint32_t n = 0;
    // The parser takes numbers outside the unit range as well, so the range is tested separately
    // here: "3" gives 3, while "5" parses and is then refused.
    if (ZEXconfig_cluster_unit_id_parse(name, &n) != 0) return -1;
    if (n < 1 || n > kUnits) {
        ZEXlog_out_of_range(fn, line, "unit", 1, n, kUnits);
        return -1;
    }
    return static_cast<int>(n);
}

const ZEXconfig_iface_desc_t cluster_iface(const K &k) { return value_of<ZEXconfig_iface_desc_t>(k.cluster_interface); }

// Logs of the MAC list reader: the cluster manager's module and tag.
#define ZEX_CFGMGR_ERR(fmt, ...)                                                                               \
    do {                                                                                                       \
        if (SYSLOG_flag_get(14, 5))                                                                            \
            SYSLOG_message(LOG_ERR, "%%%s-%s-%s: <%s> " fmt, "CFG_MGR", "E", "ERR",                            \
                           "cfgmgr_cluster_autoconfig_api_read_mac_str_from_file_by_unit", ##__VA_ARGS__);   \
    } while (0)

// The MAC text of the unit in the autoconfiguration's list. 1 found, 0 no
// line for the unit (or no file), -1 a failure (logged).
int read_mac_from_file(uint32_t number, char (&mac)[18]) {
    const std::string path = lh::path(ZEXCONFIG_CLUSTER_MACS_FILE);
    struct stat st;
    // A missing or empty list is a normal case, not an error: the unit simply gets no address from
    // it.
    if (stat(path.c_str(), &st) != 0 || st.st_size == 0) return 0;
    if (cluster_mgr_unit_id_is_invalid(static_cast<uint8_t>(number))) {
        ZEX_CFGMGR_ERR("unit id is invalid");
        return -1;
    }
    FILE *f = fopen(path.c_str(), "r");
    if (!f) {
        ZEX_CFGMGR_ERR("fopen failed");
        return -1;
    }
    char fmt[32];
    // The result is "%hhu|%17s\n". The width 17 leaves one byte of the 18-byte buffer for the
    // terminator and fits a MAC written as aa:bb:cc:dd:ee:ff, which is 17 characters. Widening it
    // without enlarging the buffers would let fscanf write past their end.
    if (snprintf(fmt, sizeof fmt, "%%hhu|%%%zus\n", static_cast<size_t>(17)) >= static_cast<int>(sizeof fmt)) {
        fclose(f);
        ZEX_CFGMGR_ERR("lh_snprintf_buf failed");
        return -1;
    }
    int rc = 0;
    for (;;) {
        unsigned char n = 0;
        char text[18] = "";
        const int got = fscanf(f, fmt, &n, text);
        // Reaching the end without a match leaves rc at 0, which tells the caller that the unit
        // has no line.
        if (got == EOF) break;
        // One malformed line ends the search, even if a later line would have matched, because the
        // scan position can't be relied on after a partial conversion.
        if (got != 2) {
            ZEX_CFGMGR_ERR("fscanf failed: unexpected format");
            rc = -1;
            break;
        }
        // The first line for the unit wins. The copy takes all 18 bytes, so the terminator goes
        // along with the text.
        if (n == number) {
            memcpy(mac, text, sizeof mac);
            rc = 1;
            break;
        }
    }
    fclose(f);
    return rc;
}

// Callers pass slot contents as they are, including the null of an empty slot and records that
// exist but are not in use.
bool active_unit(const U *u) { return ZEXobject_in_use(u); }

// Tests from the outside in: the bridge, its VRF and security zone, its VRRP group, its IP
// interface, and last the addresses of the units. The first failure ends the check, and later
// steps use what earlier ones established, such as the bridge index and the virtual IP.
int check_cluster_interface(ZEXconfig_root_t *root, const K &k, ZEXobject_error_description *err) {
    static constexpr const char *fn = "check_cluster_interface";
    const ZEXconfig_iface_desc_t d = cluster_iface(k);
    const char *name = ZEXconfig_iface_stringize_desc_static(&d, 0);
    // This case is logged without a message in err; the message about bridges comes from
    // ZEXconfig_check_cluster_cluster_interface, when the field is set.
    if (!ZEXconfig_iface_desc_is_bridge(&d)) {
        ZEXlog_is_ne(fn, __LINE__, "ZEXconfig_iface_desc_is_bridge(cluster_interface)", 0, 0);
        return -1;
    }
    const int b = ZEXconfig_bridges_search_bridge_by_desc(&root->bridges, &d);
    if (b < 0) return zex::err::append(err, "check 'cluster': '%s' is not created", name), -1;
    const ZEXconfig_bridge_t &bridge = root->bridges.element[b];
    if (!bridge.enable) return zex::err::append(err, "check 'cluster': '%s' is disabled", name), -1;
    // An empty vrf text stands for the default VRF.
    if (bridge.vrf[0])
        return zex::err::append(err, "check 'cluster': cluster-interface '%s' supported only in default VRF", name), -1;
    if (bridge.security_zone[0] &&
        ZEXconfig_cluster_interface_security_zone_is_used(root, &d, bridge.security_zone, err) != 0)
        return -1;
    const ZEXobject_units_set bridge_units = *ZEXconfig_get_active_units_set_by_object(&bridge);
    // Counts the VRRP entries on this interface among the units where the bridge is active.
    // Entries on other interfaces are passed over uncounted, and a second match is refused before
    // its own group or enable flag is looked at.
    int seen = 0;
    int rc = 0;
    for_each_vrrp(root, bridge_units, [&](const ZEXconfig_vrrp_t &g) {
        if (ZEXconfig_iface_desc_cmp(&g.desc, &d) != 0) return true;
        if (++seen > 1) {
            zex::err::append(err, "check 'cluster': cannot set more than one VRRP on cluster-interface '%s'", name);
        } else if (g.group == 0) {
            zex::err::append(err, "check 'cluster': configure VRRP group on cluster-interface '%s' first", name);
        } else if (!g.enable) {
            zex::err::append(err, "check 'cluster': enable VRRP on cluster-interface '%s' first", name);
        } else {
            return true;
        }
        // The lambda's return value tells the walk whether to go on, so the failure itself has to
        // leave through rc.
        rc = -1;
        return false;
    });
    if (rc) return -1;
    // The walk above also succeeds when it met no entry at all, so a missing VRRP needs its own
    // test here.
    const ZEXconfig_vrrp_t *vrrp = ZEXconfig_vrrp_get_first_by_desc(root, &d);
    if (!vrrp) return zex::err::append(err, "check 'cluster': configure VRRP on cluster-interface '%s' first", name), -1;
    const auto vip = value_of<network_ip_prefix_t>(&vrrp->primary_virtual_ip);
    const int idx = ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &d);
    // The slot of a found index may still be null, so both are tested before the pointer is used.
    if (idx < 0 || !root->ip_interfaces.ifaces.element[idx]) {
        ZEXlog_is_eq(fn, __LINE__, "idx", idx, -1);
        return -1;
    }
    const ZEXconfig_ip_iface_t *ip = root->ip_interfaces.ifaces.element[idx];
    if (!ZEXobject_in_use(ip)) {
        ZEX_LOG_ERR("<%s> ip interface is inactive", fn);
        return -1;
    }
    if (ip->ipv6_enable) return zex::err::append(err, "check 'cluster': disable IPv6 on cluster-interface '%s' first", name), -1;
    // IPv6 has to be absent in two ways: the flag on the interface is off, and no such address is
    // configured for any unit set, even though the flag is off.
    const zex_units_t all = ZEXOBJECT_UNITS_SET_ALL;
    if (ZEXconfig_static_addrs_no_addr_exist(&all, ip, 2, nullptr) != 1)
        return zex::err::append(err, "check 'cluster': IPv6 address can not be used on cluster-interface '%s'", name), -1;
    const zex_units_t common = ZEXOBJECT_UNITS_SET_COMMON;
    // Unit u is bit u of the set, so bit 0 is no unit number and is cleared. With units 1 and 2
    // active the result is binary 110, that is 6.
    const zex_units_t units = static_cast<zex_units_t>(*ZEXconfig_get_active_units_set(root) & ~1u);
    // The ranges ask for exactly 0 addresses in the common set and exactly 1 in the units' set.
    // The second test is skipped when no unit is active, as there is nothing to count.
    if (ZEXconfig_static_addrs_count_in_range(&common, ip, 1, 0, 0, nullptr) != 1 ||
        (units && ZEXconfig_static_addrs_count_in_range(&units, ip, 1, 1, 1, nullptr) != 1))
        return zex::err::append(err, "check 'cluster': first set only one 'ip address' individually per each unit on interface '%s'",
                                name),
               -1;
    // One entry more than there are units lets both arrays be indexed by unit number; entry 0
    // stays unused. A prefix is initialised just for units in the set, so test the set or has
    // before reading one.
    network_ip_prefix_t prefix[kUnits + 1];
    bool has[kUnits + 1] = {};
    for (uint32_t u = 1; u <= kUnits; ++u) {
        if (!unit_in(units, u)) continue;
        const zex_units_t one = static_cast<zex_units_t>(1u << u);
        network_ip_prefix_init(&prefix[u]);
        has[u] = ZEXconfig_static_addrs_get_first_prefix(&one, ip, 1, &prefix[u], nullptr) == 1;
        // The virtual address moves between units with VRRP, so it must differ from the address
        // each unit holds for itself.
        if (has[u] && network_ip_prefix_eq(&prefix[u], &vip))
            return zex::err::append(err, "check 'cluster': '%s' and 'vrrp %d' cannot have the same IP address", name, vrrp->vrid),
                   -1;
    }
    network_ip_prefix_t vip_subnet;
    network_ip_prefix_subnet_get_prefix(&vip, &vip_subnet);
    // Each unit is taken out of left before it is compared with the rest, so a pair is compared
    // once. With units 1, 2 and 3, unit 1 is held against the virtual subnet and against 2 and 3,
    // then unit 2 against the virtual subnet and 3. When 3 is taken out nothing is left, and its
    // comparisons are already done.
    zex_units_t left = units;
    for (uint32_t a = 1; a <= kUnits; ++a) {
        if (!unit_in(left, a)) continue;
        left = static_cast<zex_units_t>(left & ~(1u << a));
        if (!left) break;
        network_ip_prefix_t sa;
        network_ip_prefix_subnet_get_prefix(&prefix[a], &sa);
        if (!network_ip_prefix_eq(&sa, &vip_subnet))
            return zex::err::append(err, "check 'cluster': 'ip address' and 'vrrp ip' on interface '%s' has different subnets", name),
                   -1;
        for (uint32_t b = a + 1; b <= kUnits; ++b) {
            if (!unit_in(left, b)) continue;
            // The versions are compared first, so the equality and subnet tests below work on two
            // addresses of the same family.
            if (!has[b] || prefix[b].address.version != prefix[a].address.version)
                return zex::err::append(err, "check 'cluster': 'ip address' on interface '%s' has different IP versions between units",
                                        name),
                       -1;
            if (network_ip_prefix_eq(&prefix[a], &prefix[b]))
                return zex::err::append(err, "check 'cluster': 'ip address' on interface '%s' is equal between units", name), -1;
            network_ip_prefix_t sb;
            network_ip_prefix_subnet_get_prefix(&prefix[b], &sb);
            // Since sa already equals the subnet of the virtual IP, a match here places unit b in
            // that subnet too.
            if (!network_ip_prefix_eq(&sa, &sb))
                return zex::err::append(err, "check 'cluster': 'ip address' on interface '%s' has different subnets between units",
                                        name),
                       -1;
        }
    }
    return 0;
}

// Runs the conditions for clustering from cheap to broad: interface set, local unit, MAC addresses
// of the units, interface details, DHCP server. A disabled cluster passes at once, so an
// incomplete cluster node can be kept as long as it is off.
int check_ha_cluster_enable(ZEXconfig_root_t *root, K &k, uint8_t enable, ZEXobject_error_description *err) {
    if (!enable) return 0;
    const ZEXconfig_iface_desc_t d = cluster_iface(k);
    if (!ZEXconfig_iface_desc_is_valid(&d))
        return zex::err::append(err, "check 'cluster': can not enable cluster, set cluster-interface first"), -1;
    // The local unit check writes its reason into a separate description, so that it can be put
    // behind the common "can not enable cluster" text.
    ZEXobject_error_description reason{};
    ZEXobject_error_description_clear(&reason);
    if (!ZEXconfig_cluster_local_unit_is_valid(&k.units, &reason)) {
        // The reason is empty when the factory address could not be read; that failure is only
        // logged, and the check still fails.
        if (reason.text[0]) zex::err::append(err, "check 'cluster': can not enable cluster, %s", reason.text);
        return -1;
    }
    if (ZEXconfig_check_cluster_units_for_cluster_enable(&k.units, err) != 0) return -1;
    if (check_cluster_interface(root, k, err) != 0) return -1;
    return ZEXconfig_check_dhcp_server_for_cluster(root, &root->dhcp_server, err) != 0 ? -1 : 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(cluster, kClusterDecl)
ZEX_REFLECTION_INIT(cluster_units, kUnitsDecl)
ZEX_REFLECTION_INIT(cluster_unit, kUnitDecl)

void ZEXconfig_init_cluster(void *o, void *parent) {
    // When the header can't be set up, the fields are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__cluster, ZEXconfig_cluster_reflection_init, __func__, __LINE__)) return;
    auto *k = static_cast<K *>(o);
    // No interface is set at first, and check_ha_cluster_enable refuses to enable the cluster
    // until there is one.
    memcpy(k->cluster_interface, &ZEXconfig_iface_desc_none, sizeof k->cluster_interface);
    k->enable = 0;
    k->sync_config_disable = 0;
    // The embedded list gets this node as its parent, so the units can be traced up to the
    // cluster.
    ZEXconfig_init_cluster_units(&k->units, k);
}

void ZEXconfig_init_cluster_units(void *o, void *parent) {
    // The slot pointers are zeroed without being freed. A list that holds units must be cleared
    // first, as ZEXconfig_cluster_default does for the whole node.
    if (zex::init_header(o, parent, ZEXconfig_type__cluster_units, ZEXconfig_cluster_units_reflection_init, __func__, __LINE__))
        memset(static_cast<UL *>(o)->units, 0, sizeof(UL::units));
}

void ZEXconfig_init_cluster_unit(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__cluster_unit, ZEXconfig_cluster_unit_reflection_init, __func__, __LINE__))
        return;
    auto *u = static_cast<U *>(o);
    // A value outside 1 to 4 marks a unit without a number; stringizing it is refused until
    // ZEXconfig_cluster_unit_name_set assigns one.
    u->id = 0xFFFFFFFFu;
    network_mac_address_t mac;
    network_mac_address_init(&mac);
    memcpy(&u->mac_address, &mac, sizeof mac);
}

int ZEXconfig_cluster_default(void *node, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{node, "cluster"}})) return -1;
    auto *k = static_cast<K *>(node);
    if (k->hdr.type != ZEXconfig_type__cluster) return -1;
    // The parent is read before the node is cleared and handed back to the init, so the node keeps
    // its place in the tree.
    void *parent = k->hdr.parent;
    ZEXobject_clear(k, root, err, 0);
    ZEXconfig_init_cluster(k, parent);
    return 0;
}

// Works like ZEXconfig_cluster_default for one unit. The init also resets the id, so the unit has
// no number afterwards until its name is set again.
int ZEXconfig_cluster_unit_default(void *unit, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{unit, "unit"}})) return -1;
    auto *u = static_cast<U *>(unit);
    void *parent = u->hdr.parent;
    ZEXobject_clear(u, root, err, 0);
    ZEXconfig_init_cluster_unit(u, parent);
    return 0;
}

void *ZEXconfig_cluster_unit_default_get(void) {
    // The record is built on the first call, and the same pointer is returned from then on, so
    // callers share it and must not free it.
    static U *rec = zex::og::default_record<U>(ZEXconfig_init_cluster_unit);
    return rec;
}

int ZEXconfig_cluster_units_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {name, "name"}})) return -1;
    const int n = number_of(name, __func__, __LINE__);
    if (n < 0) return -1;
    // The result is the slot, not the unit number: "2" gives 1. A record that exists but is not in
    // use counts as not found.
    return active_unit(static_cast<UL *>(list)->units[n - 1]) ? n - 1 : -1;
}

// Allocates nothing; it tells which slot the name would take. An occupied slot gives -1, even if
// the record in it is not in use.
int ZEXconfig_cluster_units_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {name, "name"}})) return -1;
    const int n = number_of(name, __func__, __LINE__);
    if (n < 0) return -1;
    return static_cast<UL *>(list)->units[n - 1] ? -1 : n - 1;
}

int ZEXconfig_cluster_units_create(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {name, "name"}})) return -1;
    const int n = number_of(name, __func__, __LINE__);
    if (n < 0) return -1;
    auto *l = static_cast<UL *>(list);
    // An existing record is reused with its id and MAC address, so creating a unit twice returns
    // the same slot and loses nothing.
    if (!l->units[n - 1]) {
        auto *u = static_cast<U *>(ZEXobject_element_zalloc(sizeof(U)));
        if (!zex::given(
                __func__, __LINE__, {{u, "unit"}})) {
            ZEX_LOG_ERR("<%s> can't alloc memory for new unit", __func__);
            return -1;
        }
        // The new record has no number yet; the slot alone ties it to the name until the name
        // setter runs.
        ZEXconfig_init_cluster_unit(u, l);
        l->units[n - 1] = u;
    }
    // Needed for both paths: search and the checks pass over a unit that isn't marked in use.
    ZEXobject_set_in_use(&l->units[n - 1]->hdr, 1);
    return n - 1;
}

int ZEXconfig_cluster_units_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "units"}})) return -1;
    // This takes a slot, 0 to 3, unlike the functions that take a unit number.
    if (idx >= kUnits) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kUnits - 1), -1;
    auto *l = static_cast<UL *>(list);
    if (!zex::given(__func__, __LINE__, {{l->units[idx], "units->units[idx]"}})) return -1;
    // The change must be marked while the record still exists, so this comes before the free.
    zex::og::mark_changed(l->units[idx]);
    free(l->units[idx]);
    // Without the null, the slot would look occupied to alloc and create, and later reads would
    // use freed memory.
    l->units[idx] = nullptr;
    return 0;
}

// Null means either a bad argument or an empty slot. A returned unit may be out of use, so callers
// have to test that themselves.
ZEXconfig_cluster_unit_t *ZEXconfig_cluster_units_get_unit(const void *list, uint32_t number) {
    if (!zex::given(__func__, __LINE__, {{list, "units"}})) return nullptr;
    if (number < 1 || number > kUnits) return ZEXlog_out_of_range(__func__, __LINE__, "unit", 1, number, kUnits), nullptr;
    return static_cast<const UL *>(list)->units[number - 1];
}

int ZEXconfig_cluster_units_names_get(void *, void *list, const char *, char **buf, uint32_t *size, uint32_t *used) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    for (uint32_t i = 0; i < kUnits; ++i) {
        const U *u = static_cast<const UL *>(list)->units[i];
        if (!active_unit(u)) continue;
        // The text sits in a static buffer that the next turn overwrites, so it is added to the
        // output at once. A failure part way returns -1 with the earlier names already added.
        const char *t = ZEXconfig_cluster_unit_id_stringize(u->id);
        if (!t || ZEXconfig_buffer_add(buf, size, used, t) != 0) return -1;
    }
    return 0;
}

const char *ZEXconfig_cluster_unit_name_get(const void *unit) {
    if (!zex::given(__func__, __LINE__, {{unit, "unit"}})) return nullptr;
    return ZEXconfig_cluster_unit_id_stringize(static_cast<const U *>(unit)->id);
}

void ZEXconfig_cluster_unit_name_set(void *unit, const char *name) {
    // Inside the lambda __func__ would name the lambda's call operator, so the outer name is
    // captured for the logs.
    const char *const self = __func__;
    zex::boundary_void(self, [&] {
        if (!zex::og::given(self, __LINE__, {{unit, "unit"}, {name, "name"}})) return;
        const int n = number_of(name, self, __LINE__);
        if (n < 0) return;
        auto *u = static_cast<U *>(unit);
        // The id is stored before the address is looked up, and it stays set if the lookup fails.
        u->id = static_cast<uint32_t>(n);
        auto mac = value_of<network_mac_address_t>(&u->mac_address);
        // An address that is already valid takes precedence; the autoconfiguration's list just
        // fills a gap.
        if (network_mac_address_is_valid(&mac)) return;
        char text[18] = "";
        const int rc = read_mac_from_file(u->id, text);
        if (rc == 0) return;
        if (rc < 0 || network_mac_address_parse(text, &mac) != 0) {
            ZEX_LOG_ERR("<%s> units_element_mac_address_init_by_cluster_autoconfig failed", "ZEXconfig_cluster_unit_name_set");
            return;
        }
        memcpy(&u->mac_address, &mac, sizeof mac);
    });
}

int ZEXconfig_cluster_unit_id_parse(const char *text, uint32_t *id) {
    if (!zex::og::given(__func__, __LINE__, {{text, "str"}, {id, "value"}})) return -1;
    // Parsing goes into a local first, so the caller's id is unchanged on failure. The unit range
    // is not tested here; number_of does that.
    uint32_t v = 0;
    if (!zex::core::whole_u32_logged(__func__, text, text, v)) return -1;
    *id = v;
    return 0;
}

const char *ZEXconfig_cluster_unit_id_stringize(uint32_t id) {
    // One buffer serves all calls, so a result must be used or copied before the next call. Twelve
    // bytes hold any 32-bit int with its sign and terminator.
    static char buf[12];
    if (id < 1 || id > kUnits) return ZEXlog_out_of_range(__func__, __LINE__, "unit", 1, id, kUnits), nullptr;
    if (snprintf(buf, sizeof buf, "%d", static_cast<int>(id)) <= 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_snprintf failed", __func__);
        return nullptr;
    }
    return buf;
}

int ZEXconfig_check_cluster(ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    return check_ha_cluster_enable(root, root->cluster, root->cluster.enable, err);
}

int ZEXconfig_check_cluster_enable(void *, void *node, const void *v, uint32_t size, ZEXobject_error_description *err) {
    // A positive result from the prologue counts as success here; the conditions for enabling wait
    // until ZEXconfig_check_cluster sees the whole candidate.
    return check_prologue(node, v, size, err, "cluster", __func__, __LINE__) < 0 ? -1 : 0;
}

int ZEXconfig_check_cluster_cluster_interface(void *, void *node, const void *v, uint32_t size,
                                              ZEXobject_error_description *err) {
    // The prologue's result has three cases: negative is a failure, 0 ends the check with success,
    // and a positive value means the new value still has to be examined.
    const int p = check_prologue(node, v, size, err, "cluster", __func__, __LINE__);
    if (p <= 0) return p;
    const auto d = value_of<ZEXconfig_iface_desc_t>(v);
    if (ZEXconfig_iface_desc_is_bridge(&d)) return 0;
    zex::err::append(err, "check 'cluster': only bridge is supported as a cluster-interface");
    return -1;
}

int ZEXconfig_check_cluster_unit_mac_address(void *root, void *unit, const void *v, uint32_t size,
                                             ZEXobject_error_description *err) {
    const int p = check_prologue(unit, v, size, err, "unit", __func__, __LINE__);
    if (p <= 0) return p;
    // The size is compared before the value is read as a MAC address, so a shorter value is not
    // read past its end.
    if (size != sizeof(network_mac_address_t))
        return zex::err::replace(err, "check 'mac-address': value has wrong size"), -1;
    const auto mac = value_of<network_mac_address_t>(v);
    if (!network_mac_address_is_valid(&mac)) return zex::err::replace(err, "check 'mac-address': mac address isn't valid"), -1;
    if (network_mac_address_is_broadcast(&mac))
        return zex::err::replace(err, "check 'mac-address': mac address is broadcast"), -1;
    if (network_mac_address_is_multicast(&mac))
        return zex::err::replace(err, "check 'mac-address': mac address is multicast"), -1;
    if (network_mac_address_is_null(&mac)) return zex::err::replace(err, "check 'mac-address': mac address is null"), -1;
    // Without a root there are no other units to compare with, so the tests on the address itself
    // have to do.
    if (!root) return 0;
    const UL &units = as_root(root)->cluster.units;
    for (uint32_t i = 0; i < kUnits; ++i) {
        const U *other = units.units[i];
        // The unit being changed is skipped, otherwise setting its present address again would be
        // reported as a duplicate.
        if (!active_unit(other) || other == unit) continue;
        const auto m = value_of<network_mac_address_t>(&other->mac_address);
        if (network_mac_address_is_valid(&m) && network_mac_addresses_cmp(&m, &mac) == 0)
            return zex::err::replace(err, "check 'mac-address': unit %d is already using this mac address!",
                                     static_cast<int>(other->id)),
                   -1;
    }
    return 0;
}

// Every unit in use needs a valid address, not just the local one. A list with no unit in use
// passes here; check_ha_cluster_enable has by then already required the local unit.
int ZEXconfig_check_cluster_units_for_cluster_enable(const void *list, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {err, "err"}})) return -1;
    for (uint32_t i = 0; i < kUnits; ++i) {
        const U *u = static_cast<const UL *>(list)->units[i];
        if (!active_unit(u)) continue;
        const auto m = value_of<network_mac_address_t>(&u->mac_address);
        if (!network_mac_address_is_valid(&m))
            return zex::err::append(err, "check 'cluster': can not enable cluster, specify the mac address for unit %d!",
                                    static_cast<int>(u->id)),
                   -1;
    }
    return 0;
}

// Returns 1 for valid and 0 otherwise, the reverse of the checks around it, which return 0 on
// success.
int ZEXconfig_cluster_local_unit_is_valid(const void *list, ZEXobject_error_description *reason) {
    if (!zex::og::given(__func__, __LINE__, {{list, "units"}, {reason, "reason"}})) return 0;
    const int local = lh_unit_id_get();
    // A local id outside the range becomes a null unit, so it ends in the same message as a unit
    // that was not created.
    const U *u = local >= 1 && local <= static_cast<int>(kUnits)
                     ? ZEXconfig_cluster_units_get_unit(list, static_cast<uint32_t>(local))
                     : nullptr;
    if (!active_unit(u)) return zex::err::append(reason, "local unit is not exist, create unit %d", local), 0;
    const auto m = value_of<network_mac_address_t>(&u->mac_address);
    if (!network_mac_address_is_valid(&m)) return zex::err::append(reason, "local unit mac-address is not configured"), 0;
    network_mac_address_t factory;
    if (network_mac_addresses_get_factory_address(&factory) != 0) {
        ZEX_LOG_ERR("<%s> network_mac_addresses_get_factory_address failed", __func__);
        return 0;
    }
    // The configured address must match the factory address of the device this runs on, which ties
    // the local unit's entry to this hardware.
    if (network_mac_addresses_cmp(&m, &factory) != 0)
        return zex::err::append(reason, "local unit mac-address is not equal with system mac"), 0;
    return 1;
}

}  // extern "C"
