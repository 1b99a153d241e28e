// Read-only answers about the cluster for the cluster manager and other
// processes: the cluster interface, its VRRP group, the unit addresses on
// it, its VRF, the units count and the firmware file shared between units.
// None of them looks at whether clustering is enabled.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.hpp"
#include "zex_board.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"

using namespace zex::redundancy;

namespace {

// Bounds both the unit slots walked below and the ids accepted for a unit, which run from 1 to
// this number.
constexpr uint32_t kUnits = ZEXCONFIG_CLUSTER_UNITS_CNT;
constexpr uint32_t kAnyVersion = 7;

// Returns the descriptor by value, so callers work on their own copy and not on the
// configuration's field.
ZEXconfig_iface_desc_t cluster_iface(const ZEXconfig_root_t *root) {
    return value_of<ZEXconfig_iface_desc_t>(root->cluster.cluster_interface);
}

// Takes the function name and line of the caller, so that the log points at the public query that
// failed and not at this helper.
void log_failed(const char *fn, int line, const char *what) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> %s failed", ZEXlog_process_name(), ZEXlog_pid(), fn, line, what);
}

// The first VRRP group on the cluster interface's IP interface; null when
// the interface or the group is missing (the missing group logged).
const ZEXconfig_vrrp_t *cluster_vrrp(const void *root, const char *fn, int line) {
    ZEXconfig_ip_iface_t *ip = nullptr;
    // Nothing is logged here when the interface is missing; a caller that wants a line in the log
    // writes its own.
    if (ZEXconfig_cluster_interface_ip_iface_get(root, &ip) != 0) return nullptr;
    const ZEXconfig_vrrp_t *found = nullptr;
    // The callback returns true to go on to the next group and false to stop, so the first match
    // wins. The walk covers the groups of all units, not just the local one.
    for_each_vrrp(as_root(root), ZEXOBJECT_UNITS_SET_ALL, [&](const ZEXconfig_vrrp_t &g) {
        if (ZEXconfig_iface_desc_cmp(&g.desc, &ip->desc) != 0) return true;
        found = &g;
        return false;
    });
    // Called only for its log line. The result can be ignored because found is returned as it is,
    // null or not.
    zex::given(fn, line, {{found, "vrrp"}});
    // Points into the configuration itself, so it must not be used after the root is changed or
    // released.
    return found;
}

// The local unit's first static prefix of any version on the cluster interface.
int local_prefix(const void *root, network_ip_prefix_t *out, const char *fn, int line) {
    ZEXconfig_ip_iface_t *ip = nullptr;
    if (ZEXconfig_cluster_interface_ip_iface_get(root, &ip) != 0) {
        log_failed(fn, line, "ZEXconfig_cluster_interface_ip_iface_get(root, &ip_iface)");
        return -1;
    }
    network_ip_prefix_init(out);
    // The lookup reports success as exactly 1. A result of 0 is therefore a failure here too, and
    // is logged with the value that was expected.
    const int rc = ZEXconfig_static_addrs_get_first_prefix(ZEXobject_get_local_units_set(), ip, kAnyVersion, out, nullptr);
    if (rc != 1) return ZEXlog_is_ne(fn, line, "rc", rc, 1), -1;
    return 0;
}

}  // namespace

extern "C" {

// Resolves the descriptor stored in the cluster settings to the matching entry of the IP interface
// list. The output is written only after the last test, so on failure the caller's pointer keeps
// its old value.
int ZEXconfig_cluster_interface_ip_iface_get(const void *root, ZEXconfig_ip_iface_t **ip_iface) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {ip_iface, "ip_iface"}})) return -1;
    const ZEXconfig_root_t *r = as_root(root);
    const ZEXconfig_iface_desc_t d = cluster_iface(r);
    if (!ZEXconfig_iface_desc_is_valid(&d)) return -1;
    const int idx = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d);
    if (idx < 0) return -1;
    // This is the list's own element and not a copy. It is handed out non-const although root is
    // const, so a write through it changes the configuration.
    ZEXconfig_ip_iface_t *e = r->ip_interfaces.ifaces.element[idx];
    // A slot can hold a record that is not in use; it counts as no interface at all.
    if (!ZEXobject_in_use(e)) return -1;
    *ip_iface = e;
    return 0;
}

int ZEXconfig_cluster_interface_vrrp_primary_virtual_ip_prefix_get(const void *root, network_ip_prefix_t *prefix) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {prefix, "prefix"}})) return -1;
    const ZEXconfig_vrrp_t *g = cluster_vrrp(root, __func__, __LINE__);
    if (!g) return -1;
    // The address is copied as the group holds it, without a validity test. The subnet query below
    // tests what it derives from it.
    memcpy(prefix, &g->primary_virtual_ip, sizeof *prefix);
    return 0;
}

int ZEXconfig_cluster_interface_vrrp_vrid_get(const void *root, uint32_t *vrid) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {vrid, "vrid"}})) return -1;
    const ZEXconfig_vrrp_t *g = cluster_vrrp(root, __func__, __LINE__);
    if (!g) return -1;
    *vrid = static_cast<uint32_t>(g->vrid);
    return 0;
}

int ZEXconfig_cluster_interface_vrrp_group_get(const void *root, uint32_t *group) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {group, "group"}})) return -1;
    const ZEXconfig_vrrp_t *g = cluster_vrrp(root, __func__, __LINE__);
    if (!g) return -1;
    *group = g->group;
    return 0;
}

int ZEXconfig_cluster_interface_subnet_get(const void *root, network_ip_prefix_t *prefix) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {prefix, "prefix"}})) return -1;
    network_ip_prefix_t vip;
    if (ZEXconfig_cluster_interface_vrrp_primary_virtual_ip_prefix_get(root, &vip) != 0) return -1;
    network_ip_prefix_t subnet;
    // Works on locals and tests the result before the output is assigned, so a virtual address
    // that gives no valid subnet leaves the caller's prefix untouched.
    if (network_ip_prefix_subnet_get_prefix(&vip, &subnet) != 0 || !network_ip_prefix_is_valid(&subnet)) return -1;
    *prefix = subnet;
    return 0;
}

int ZEXconfig_cluster_interface_local_unit_prefix_get(const void *root, network_ip_prefix_t *prefix) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {prefix, "prefix"}})) return -1;
    network_ip_prefix_t p;
    // Stricter than the ip_prefix query that follows: a prefix that was found but is not valid is
    // refused here, without a log line of its own.
    if (local_prefix(root, &p, __func__, __LINE__) != 0 || !network_ip_prefix_is_valid(&p)) return -1;
    *prefix = p;
    return 0;
}

int ZEXconfig_cluster_interface_local_unit_ip_prefix_get(const void *root, network_ip_prefix_t *prefix) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {prefix, "prefix"}})) return -1;
    network_ip_prefix_t p;
    // Accepts whatever the lookup delivers, with no validity test. Callers that need a valid
    // prefix should use the query above.
    if (local_prefix(root, &p, __func__, __LINE__) != 0) return -1;
    *prefix = p;
    return 0;
}

int ZEXconfig_cluster_interface_local_unit_ip_address_get(const void *root, network_ip_address_t *address) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {address, "address"}})) return -1;
    ZEXconfig_ip_iface_t *ip = nullptr;
    if (ZEXconfig_cluster_interface_ip_iface_get(root, &ip) != 0) {
        log_failed(__func__, __LINE__, "ZEXconfig_cluster_interface_ip_iface_get(root, &ip_iface)");
        return -1;
    }
    network_ip_address_t a;
    // Same unit set and version filter as local_prefix, but asks for the bare address. As there,
    // anything but 1 is a failure.
    const int rc = ZEXconfig_static_addrs_get_first_addr(ZEXobject_get_local_units_set(), ip, kAnyVersion, &a, nullptr);
    if (rc != 1) return ZEXlog_is_ne(__func__, __LINE__, "rc", rc, 1), -1;
    *address = a;
    return 0;
}

// Fills one address for each cluster unit other than the local one. The count is an exact
// expectation and not a capacity: the call succeeds only if precisely that many remote units are
// in use and each has a static address.
int ZEXconfig_cluster_interface_remote_units_ip_addresses_get(const void *root, network_ip_address_t *addresses,
                                                              uint32_t count) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {addresses, "addresses"}})) return -1;
    if (count < 1 || count > kUnits - 1) return -1;
    ZEXconfig_ip_iface_t *ip = nullptr;
    if (ZEXconfig_cluster_interface_ip_iface_get(root, &ip) != 0) {
        log_failed(__func__, __LINE__, "ZEXconfig_cluster_interface_ip_iface_get(root, &ip_iface)");
        return -1;
    }
    // Clears the entries first, so after a failure the array holds the addresses found so far
    // followed by initialised entries. Callers must look at the return value before using any.
    for (uint32_t i = 0; i < count; ++i) network_ip_address_init(&addresses[i]);
    const ZEXobject_units_set local = *ZEXobject_get_local_units_set();
    uint32_t found = 0;
    int rc = 0;
    for (uint32_t i = 0; i < kUnits; ++i) {
        const ZEXconfig_cluster_unit_t *u = as_root(root)->cluster.units.units[i];
        if (!ZEXobject_in_use(u) || u->id < 1 || u->id > kUnits) continue;
        // Bit 0 stands for the common part and bit n for unit n. Unit 2 gives 1 | (1 << 2) = 5, so
        // addresses configured in common or in that unit are both considered.
        const ZEXobject_units_set unit_set = static_cast<ZEXobject_units_set>(1u | (1u << u->id));
        // The local unit's own set is {bit 0, its bit} as a configuration sees it.
        if (unit_set == static_cast<ZEXobject_units_set>(local | 1u)) continue;
        // One more remote unit than asked for. With count 1 and two remote units, the second one
        // ends the walk here with an error.
        if (found == count) {
            rc = -1;
            break;
        }
        network_ip_address_t a;
        const int got = ZEXconfig_static_addrs_get_first_addr(&unit_set, ip, kAnyVersion, &a, nullptr);
        if (got != 1) {
            ZEXlog_is_ne(__func__, __LINE__, "rc", got, 1);
            rc = -1;
            break;
        }
        addresses[found] = a;
        ++found;
    }
    // The second test catches the opposite case, fewer remote units than asked for.
    return rc == 0 && found == count ? 0 : -1;
}

// The name is kept in one static buffer that the next call overwrites, so copy it if it has to
// last. Failure gives null here, unlike the virtual address query below, which gives an empty
// string.
const char *ZEXconfig_cluster_interface_vrf_instance_get(const void *root) {
    static char vrf[32];
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return nullptr;
    const ZEXconfig_iface_desc_t d = cluster_iface(as_root(root));
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, vrf, sizeof vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return nullptr;
    }
    return vrf;
}

// Never returns null, so the result can be printed directly; an empty string means that no address
// could be read.
const char *ZEXconfig_cluster_interface_vrrp_vip_get(const void *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return "";
    network_ip_prefix_t prefix;
    if (ZEXconfig_cluster_interface_vrrp_primary_virtual_ip_prefix_get(root, &prefix) != 0) {
        log_failed(__func__, __LINE__, "ZEXconfig_cluster_interface_vrrp_primary_virtual_ip_prefix_get(root, &prefix)");
        return "";
    }
    const char *text = network_ip_stringize_address_in_prefix_static(&prefix);
    return text ? text : "";
}

// Counts the slots in use, the local unit's own included.
int ZEXconfig_cluster_units_count_get(const void *root, uint32_t *count) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {count, "count"}})) return -1;
    uint32_t n = 0;
    for (uint32_t i = 0; i < kUnits; ++i)
        if (ZEXobject_in_use(as_root(root)->cluster.units.units[i])) ++n;
    *count = n;
    return 0;
}

// Finds the unit whose configured MAC address equals this device's factory address. The result is
// the unit's id and not its slot index; -1 means no match or an error.
int ZEXconfig_cluster_units_get_unit_with_factory_mac(const void *list) {
    if (!zex::given(__func__, __LINE__, {{list, "units"}})) return -1;
    network_mac_address_t factory;
    if (network_mac_addresses_get_factory_address(&factory) != 0) {
        ZEX_LOG_ERR("<%s> network_mac_addresses_get_factory_address failed", __func__);
        return -1;
    }
    for (uint32_t i = 0; i < kUnits; ++i) {
        const ZEXconfig_cluster_unit_t *u = static_cast<const ZEXconfig_cluster_units_t *>(list)->units[i];
        if (!ZEXobject_in_use(u)) continue;
        const auto m = value_of<network_mac_address_t>(&u->mac_address);
        // Validity is tested first, so that a unit with an unusable MAC address is never taken for
        // a match.
        if (network_mac_address_is_valid(&m) && network_mac_addresses_cmp(&m, &factory) == 0) return static_cast<int>(u->id);
    }
    return -1;
}

const char *ZEXconfig_cluster_get_tftp_firmware_path(uint32_t active) {
    static char path[256];
    const char *board = factory_settings_get_board_type_str();
    // For a board named B this gives "B-active-firmware" when active is nonzero and
    // "B-notactive-firmware" when it is 0. A null board name becomes -1 and so shares the error
    // path of snprintf.
    const int n = board ? snprintf(path, sizeof path, "%s-%sactive-firmware", board, active ? "" : "not") : -1;
    // snprintf returns the length it wanted to write, so a value of 256 or more means the name was
    // cut. The fixed fallback is returned then, never a shortened name.
    if (n < 0 || n >= static_cast<int>(sizeof path)) {
        zex::null_line(__func__, __LINE__, "end");
        return "UNKNOWN-firmware";
    }
    return path;
}

}  // extern "C"
