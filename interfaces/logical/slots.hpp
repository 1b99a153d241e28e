// Shared pieces of the logical interface lists whose slots are named by an
// interface descriptor (loopbacks, modems) or by a number (cellular
// profiles): the names list, the name parse and the element header init.
#ifndef ZEX_INTERFACES_LOGICAL_SLOTS_HPP
#define ZEX_INTERFACES_LOGICAL_SLOTS_HPP

#include <cstdio>
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig_text.h"
#include "zexobject_decl.hpp"
#include "core/iface_rules.hpp"
#include "zexconfig/access.h"
#include "zexconfig/nat.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "core/root_cast.hpp"

extern "C" {
// The WAN, QoS, PPP-user and NAT services of the serial links.
}

namespace zex::logical {

using namespace zex::iface;


// Appends the decimal text of every slot's number that `number_of` does not
// give as `none`, in slot order: the names list of a numbered list.
template <class List, class F>
int names_of(const char *fn, void *list, char **buff, uint32_t *size, uint32_t *curr, F &&number_of) {
    if (!given(fn, __LINE__, {{list, "list"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    for (const auto &e : static_cast<const List *>(list)->element) {
        long long n = 0;
        if (!number_of(e, n)) continue;
        char text[16];
        if (!ZEXconfig_snprintf(text, sizeof text, text, "%lld", n)) return log_dbg("<%s> ZEXconfig_snprintf failed", fn);
        if (ZEXconfig_buffer_add(buff, size, curr, text) != 0) return -1;
    }
    return 0;
}

// The "load-average" rule of the logical interfaces: 4 bytes, 5 to 300
// seconds. The reason is written from the start of the error text.
inline int check_load_average(const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check 'load-average': value has wrong size"), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX)
        return zex::err::write(err, "check 'load-average': value is invalid. The correct value in range %d-%d", ZEXCONFIG_LOAD_AVERAGE_MIN,
                               ZEXCONFIG_LOAD_AVERAGE_MAX),
               -1;
    return 0;
}

inline void *radius_servers_of(void *root) { return &as_root(root)->access.radius_servers; }

// The output policy named by a serial link's QoS node when a class of that
// policy already does TCP header compression: 1 with `policy` set, 0 when
// none does or no policy is set, -1 when the policy map is not found (logged).
inline int tcp_compression_policy_in_use(const char *fn, void *root, const uint8_t *qos_node, std::string &policy) {
    constexpr uint32_t kName = ZEXCONFIG_QOS_NAME_SIZE;
    policy = text_of(ZEXconfig_interfaces_qos_of(qos_node)->policy_output, kName, kName);
    if (policy.empty()) return 0;
    ZEXconfig_root_t *r = as_root(root);
    const int idx_c = ZEXconfig_qos_policy_maps_search(&r->qos.policy_maps, policy.c_str(), root, nullptr);
    if (idx_c < 0) return ZEXlog_is_eq(fn, __LINE__, "idx_c", idx_c, -1), -1;
    for (const ZEXconfig_qos_class_t &c : r->qos.classes.element)
        if (ZEXobject_in_use(&c) && c.tcp_header_compression && text_of(c.policy_map, kName, kName) == policy) return 1;
    return 0;
}

// The VRF-change blocker of a serial link (an E1 link or a multilink
// bundle) named `name` with descriptor `d`: the header, then one line per
// use that ties the link to its VRF; -1 when a line follows the header.
inline int serial_link_vrf_blockers(const char *fn, void *root, const ZEXconfig_iface_desc_t &d, const char *name,
                                    const char *zone, uint32_t zone_size, ZEXobject_error_description *err) {
    constexpr uint32_t kIpIfaces = ZEXCONFIG_IP_IFACES_CNT;
    zex::err::Header header(err);
    if (!header.open("check interface %s: can not change VRF instance on interface because:\n", name))
        return zex::null_line(fn, __LINE__, "(err)->end", -1);
    auto &ips = as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kIpIfaces) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, kIpIfaces - 1), -1;
    const int addrs = has_addresses(ips.ifaces.element[idx], fn);
    if (addrs < 0) return -1;
    if (addrs) zex::err::append(err, "\tconfigured IP address(s)\n");
    if (zone[0]) zex::err::append(err, "\tused in the security zone '%s'\n", text_of(zone, zone_size, zone_size).c_str());
    if (const char *rs = nat_ruleset_on(root, d, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, d, false)) zex::err::append(err, "\tused in the source nat ruleset %s\n", rs);
    if (routes_via(root, d) > 0) zex::err::append(err, "\tused in the static route(s)\n");
    if (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) >= 0)
        zex::err::append(err, "\tused in snmp-server host(s)\n");
    return header.result();
}

}  // namespace zex::logical

#endif
