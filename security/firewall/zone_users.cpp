// The users of a security zone among interfaces, tunnels and remote-access
// servers: 21 scans in a fixed order, each appending one line per user, so
// that a refusal names every user at once.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/slot_scan.hpp"
#include "error_record.hpp"
#include "firewall_internal.hpp"
#include "zexobject.h"
#include "zexconfig_iface.h"
#include "core/node_read.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using Root = ZEXconfig_root_t;
using ToDesc = int (*)(uint32_t, ZEXconfig_iface_desc_t *);

// State of one scan. The scans take it by value, so `found` starts at 0 for each of them, while
// `err` points to the record they share and keeps the lines of earlier scans.
struct Scan {
    const char *fn;         // the scan's name in its log lines
    ZEXconfig_iface_desc_t desc;
    const char *zone;
    ZEXobject_error_description *err;
    // Stays 0 or 1 and is what a scan returns, so run_scans() can OR the results together and keep
    // -1 apart for failure.
    int found = 0;
};

// Compares up to the first NUL or the size of a zone name, so a name that fills its field without
// a terminator is still handled. Two empty names are equal.
bool zone_is(const char *field, const char *zone) {
    return strncmp(field, zone, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE) == 0;
}

void line(Scan &s, const char *format, const char *text) {
    // A failed append is logged and the scan goes on. `found` is set all the same, so a user whose
    // line could not be written still counts as a user.
    if (!zex::err::append(s.err, format, text)) zex::null_line(s.fn, __LINE__, "(err)->end");
    s.found = 1;
}

// The interface line of an element whose descriptor comes from its slot:
// false (logged) when the descriptor cannot be made.
bool iface_line(Scan &s, ToDesc to_desc, const char *to_desc_name, uint32_t idx, const char *format) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (to_desc(idx, &d) != 0) {
        ZEX_LOG_ERR("<%s> %s failed", s.fn, to_desc_name);
        // The callers turn false into -1, which ends the whole run. Nothing was appended for this
        // element.
        return false;
    }
    line(s, format, ZEXconfig_iface_stringize_desc_static(&d, 0));
    return true;
}

// Both formats take exactly one string, because line() passes one. The tab sets the line under the
// heading that the caller has put in the record.
constexpr const char *kTunnelLine = "\tis being used in tunnel '%s'\n";
constexpr const char *kIfaceLine = "\tis being used in interface '%s'\n";

// The servers in use of an inline remote-access list (PPTP, L2TP, OpenVPN).
template <typename L>
int inline_servers(Scan s, const L &list, const char *format) {
    // Looks at every slot, so a gap does not hide the servers behind it. No descriptor is needed,
    // the line shows the server's own name, and so this scan has no failing path.
    for (const auto &e : list.element)
        if (ZEXobject_in_use(&e) && zone_is(e.security_zone, s.zone)) line(s, format, e.name);
    return s.found;
}

// The remote-access WireGuard servers in use that name the zone.
int wireguard_servers(Scan s, const Root *r) {
    const auto *ra = ZEXconfig_remote_access_of(r->security.remote_access);
    for (const ZEXconfig_wireguard_server_t *w : zex::core::set_slots(ra->wireguard_servers))
        if (ZEXobject_in_use(w) && zone_is(w->security_zone, s.zone)) line(s, "\tis being used in wireguard server '%s'\n", w->name);
    return s.found;
}

// A pointer list of tunnels (32-bit slots, 0 while empty): every live
// element, or those up to the first gap.
template <typename T, typename L>
int pointer_slots(Scan s, const L &list, ToDesc to_desc, const char *to_desc_name, bool stop_at_gap) {
    // The slot count comes from the size of the array in bytes: 64 bytes of slots make 16 entries.
    constexpr size_t n = sizeof list.element / sizeof(uint32_t);
    const auto *base = reinterpret_cast<const uint8_t *>(&list) + offsetof(L, element);
    for (size_t i = 0; i < n; ++i) {
        uint32_t p;
        // Copying the bytes reads the slot as a plain 32-bit number, whatever type the element is
        // declared with and whatever its alignment.
        memcpy(&p, base + i * sizeof p, sizeof p);
        // The number is widened to a pointer, so the tunnels must lie at addresses that fit in 32
        // bits.
        const auto *e = reinterpret_cast<const T *>(static_cast<uintptr_t>(p));
        // Must come before the zone field is read, since an empty slot gives a null `e`.
        if (!ZEXobject_in_use(e)) {
            // With slots 0, 1 and 3 live and slot 2 empty, stopping at the gap looks at 0 and 1,
            // while going on also looks at 3. run_scans() asks for the stop for the vti list and
            // not for the wireguard list.
            if (stop_at_gap) break;
            continue;
        }
        if (!zone_is(e->security_zone, s.zone)) continue;
        // The slot index is what the descriptor is made from, so it has to be the position in the
        // array and not a count of live elements.
        if (!iface_line(s, to_desc, to_desc_name, static_cast<uint32_t>(i), kTunnelLine)) return -1;
    }
    return s.found;
}

// A built interface list, walked with the framework's iterator.
template <typename T, typename Line>
int ifaces(Scan s, const void *list, Line each) {
    // `each` gets this function's own copy of the scan by reference, so that line() sets the
    // `found` returned below. False from `each` ends the walk with -1.
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const T *>(ZEXobject_LIST_it_get_element(&it));
        if (!e || !zone_is(e->security_zone, s.zone)) continue;
        // The index is the iterator's own, not a count of the steps made, because by_slot() makes
        // a descriptor from it.
        if (!each(s, *e, static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it)))) return -1;
    }
    return s.found;
}
template <typename T>
int by_slot(Scan s, const void *list, ToDesc to_desc, const char *to_desc_name) {
    // For elements whose descriptor follows from their place in the list: the element itself is
    // ignored and only its index is used.
    return ifaces<T>(s, list, [&](Scan &sc, const T &, uint32_t idx) {
        return iface_line(sc, to_desc, to_desc_name, idx, kIfaceLine);
    });
}
template <typename T>
int by_own_desc(Scan s, const void *list) {
    // For elements that carry their descriptor in `iface`. Nothing has to be converted, so the
    // callback returns true each time and the walk cannot fail on it.
    return ifaces<T>(s, list, [](Scan &sc, const T &e, uint32_t) {
        line(sc, kIfaceLine, ZEXconfig_iface_stringize_desc_static(&e.iface, 0));
        return true;
    });
}
// Inline lists of interfaces: live slots.
template <typename T, size_t N>
int inline_slots(Scan s, const T (&els)[N], ToDesc to_desc, const char *to_desc_name, const ZEXconfig_iface_desc_t *skip,
                 const char *format) {
    for (size_t i = 0; i < N; ++i) {
        const T &e = els[i];
        if (!ZEXobject_in_use(&e) || !zone_is(e.security_zone, s.zone)) continue;
        // Leaves out the one interface that may use the zone. If its descriptor cannot be made,
        // the element is not skipped: iface_line() below tries again, logs the failure and the
        // scan returns -1.
        if (skip) {
            ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
            if (to_desc(static_cast<uint32_t>(i), &d) == 0 && ZEXconfig_iface_desc_cmp(&d, skip) == 0) continue;
        }
        if (!iface_line(s, to_desc, to_desc_name, static_cast<uint32_t>(i), format)) return -1;
    }
    return s.found;
}

// Expands to two arguments, the conversion function and its name for the log. TO_DESC(gre) gives
// ZEXconfig_iface_gre_to_desc and the same word as a string.
#define TO_DESC(kind) ZEXconfig_iface_##kind##_to_desc, "ZEXconfig_iface_" #kind "_to_desc"

// Runs the 21 scans in order: -1 when one failed, else 1 when any found a
// user, else 0.
int run_scans(const char *driver, const Root *r, const ZEXconfig_iface_desc_t *skip, const char *zone,
              ZEXobject_error_description *err) {
    // Each call makes a fresh Scan with `found` at 0, bound to the same zone and record.
    auto S = [&](const char *fn) { return Scan{fn, ZEXconfig_iface_desc_none, zone, err}; };
    const ZEXconfig_interfaces_t &i = r->interfaces;
    const ZEXconfig_tunnels_t &t = r->tunnels;
    const ZEXconfig_remote_access_t &ra = *ZEXconfig_remote_access_of(r->security.remote_access);
    int any = 0;
    // Folds one scan's result into `any` and tells the chain below whether to go on. A found user
    // (1) lets it continue, and only -1 stops it.
    auto step = [&](int rc) {
        if (rc == -1)
            ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_EQ check failed: %s (%lld == %lld) !!!", ZEXlog_process_name(),
                       ZEXlog_pid(), driver, __LINE__, "is_used", -1LL, -1LL);
        else
            any |= rc;
        return rc != -1;
    };
    // The && chain fixes the order of the lines and stops at the first failed scan. Results 0, 1,
    // 0 and so on give 1 at the end, while a -1 in third place skips all later scans. Lines
    // already appended stay in the record.
    const bool ok =
        step(inline_servers(S("pptp_servers_security_zone_is_used"), ra.pptp_servers, "\tis being used in PPTP server '%s'\n")) &&
        step(inline_servers(S("l2tp_servers_security_zone_is_used"), ra.l2tp_servers, "\tis being used in L2TP server '%s'\n")) &&
        step(inline_servers(S("openvpn_servers_security_zone_is_used"), ra.openvpn_servers,
                            "\tis being used in openvpn server '%s'\n")) &&
        step(wireguard_servers(S("wireguard_servers_security_zone_is_used"), r)) &&
        step(inline_slots(S("l2tps_security_zone_is_used"), t.l2tps.element, TO_DESC(l2tp), nullptr, kTunnelLine)) &&
        step(inline_slots(S("pptps_security_zone_is_used"), t.pptps.element, TO_DESC(pptp), nullptr, kTunnelLine)) &&
        step(inline_slots(S("pppoes_security_zone_is_used"), t.pppoes.element, TO_DESC(pppoe), nullptr, kTunnelLine)) &&
        step(inline_slots(S("ip4ip4s_security_zone_is_used"), t.ip4ip4s.element, TO_DESC(ip4ip4), nullptr, kTunnelLine)) &&
        step(inline_slots(S("gres_security_zone_is_used"), t.gres.element, TO_DESC(gre), nullptr, kTunnelLine)) &&
        step(inline_slots(S("lts_security_zone_is_used"), t.lts.element, TO_DESC(lt), nullptr, kTunnelLine)) &&
        step(pointer_slots<ZEXconfig_tunnels_vti_t>(S("vtis_security_zone_is_used"), t.vtis, TO_DESC(vti), true)) &&
        step(inline_slots(S("openvpns_security_zone_is_used"), t.openvpns.element, TO_DESC(openvpn), nullptr, kTunnelLine)) &&
        step(pointer_slots<ZEXconfig_tunnels_wireguard_t>(S("wireguards_security_zone_is_used"), t.wireguards, TO_DESC(wireguard),
                                                          false)) &&
        step(by_slot<ZEXconfig_interfaces_port_t>(S("ports_security_zone_is_used"), &i.ports, TO_DESC(port))) &&
        step(by_own_desc<ZEXconfig_interfaces_qinq_t>(S("qinqs_security_zone_is_used"), &i.qinq_list)) &&
        step(by_slot<ZEXconfig_interfaces_trunk_t>(S("trunks_security_zone_is_used"), &i.trunks, TO_DESC(trunk))) &&
        step(inline_slots(S("modems_security_zone_is_used"), i.modem_list.element, TO_DESC(modem), nullptr, kIfaceLine)) &&
        step(by_slot<ZEXconfig_interfaces_e1_link_t>(S("e1_links_security_zone_is_used"), &i.e1_link_list, TO_DESC(e1_link))) &&
        step(inline_slots(S("multilinks_security_zone_is_used"), i.multilink_list.element, TO_DESC(multilink), nullptr,
                          kIfaceLine)) &&
        step(by_own_desc<ZEXconfig_interfaces_sub_t>(S("subs_security_zone_is_used"), &i.subs)) &&
        step(inline_slots(S("bridges_security_zone_is_used"), r->bridges.element, TO_DESC(bridge), skip,
                          "\tis being used in '%s'\n"));
    return ok ? any : -1;
}
#undef TO_DESC

}  // namespace

extern "C" {

// Appends to `err` without clearing it, so a heading written by the caller stays on top. A found
// user and a failed scan both give -1, and the caller cannot tell them apart by the result.
int ZEXconfig_security_zone_ifaces_check_allow_change(void *root, const char *zone, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {zone, "security_zone_name"}, {err, "err"}})) return -1;
    return run_scans(__func__, as_root(root), nullptr, zone, err) != 0 ? -1 : 0;
}

// Unlike the check above, this one keeps the results apart: 1 when another user was found, -1 on
// bad arguments or a failed scan, 0 when the zone is free for `cluster`.
int ZEXconfig_cluster_interface_security_zone_is_used(void *root, const ZEXconfig_iface_desc_t *cluster, const char *zone,
                                                      ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__,
                    {{root, "root"}, {cluster, "cluster_interface_desc"}, {zone, "security_zone_name"}, {err, "err"}}))
        return -1;
    // Written before the scans run, since they only append and their lines have to follow it.
    zex::err::append(err, "check 'cluster-interface': security zone '%s' should be used only for '%s':\n", zone,
                     ZEXconfig_iface_stringize_desc_static(cluster, 0));
    // `cluster` reaches only the bridge scan, the last one. A user of any other kind is reported
    // without being compared with it.
    const int rc = run_scans(__func__, as_root(root), cluster, zone, err);
    if (rc != 0) return rc;
    // Without this the heading would stay in the record although nothing was found.
    zex::err::clear(err);
    return 0;
}

}  // extern "C"
