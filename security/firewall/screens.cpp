// The firewall screens (one for IPv4, one for IPv6) with their DDoS, packet
// and reconnaissance detectors, and the logging switches of the screens and
// of NAT. Values are stored as given; only the spoofing excludes are checked.
#include <cstring>

#include "firewall_internal.hpp"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace {

using Screen = ZEXconfig_security_firewall_screen_t;
using Ddos = ZEXconfig_security_firewall_screen_ddos_t;
using Syn = ZEXconfig_security_firewall_screen_ddos_syn_flood_t;
using Packets = ZEXconfig_security_firewall_screen_packets_t;
using Recon = ZEXconfig_security_firewall_screen_recon_t;
using Scan = ZEXconfig_security_firewall_screen_recon_port_scan_t;
using Icmp = ZEXconfig_security_firewall_screen_recon_icmp_type_t;
using Spoofing = ZEXconfig_security_firewall_screen_recon_spoofing_t;
using Log = ZEXconfig_security_firewall_screen_log_t;
using LogDdos = ZEXconfig_security_firewall_screen_log_ddos_t;
using LogPackets = ZEXconfig_security_firewall_screen_log_packets_t;
using LogRecon = ZEXconfig_security_firewall_screen_log_recon_t;
using Nat = ZEXconfig_security_firewall_nat_t;
using NatLog = ZEXconfig_security_firewall_nat_log_t;
using Err = ZEXobject_error_description;

#define ZEX_NUM(T, f, key) zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, f), key).dflt(0)
#define ZEX_FLAG(T, f, key) zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, f), key)

// ---- screens ----------------------------------------------------------------

constexpr zex::AttrDecl kSynAttrs[] = {ZEX_NUM(Syn, syn_limit, "syn-limit"), ZEX_FLAG(Syn, src_include, "src-include")};
constexpr zex::NodeDecl kSynDecl = zex::leaf("security_firewall_screen_ddos_syn_flood_ref_init", kSynAttrs);

constexpr zex::AttrDecl kDdosAttrs[] = {
    ZEX_NUM(Ddos, dest_limit, "dest-limit"),         ZEX_NUM(Ddos, source_limit, "source-limit"),
    ZEX_NUM(Ddos, icmp_threshold, "icmp-threshold"), ZEX_NUM(Ddos, udp_threshold, "udp-threshold"),
    ZEX_FLAG(Ddos, land, "land"),                    ZEX_FLAG(Ddos, winnuke, "winnuke"),
    ZEX_FLAG(Ddos, zero_port, "zero-port"),
};
constexpr zex::ChildDecl kDdosChildren[] = {
    zex::child(ZEX_FIELD(Ddos, syn_flood), "syn-flood", ZEXconfig_security_firewall_screen_ddos_syn_flood_reflection_init),
};
constexpr zex::NodeDecl kDdosDecl = zex::map("security_firewall_screen_ddos_ref_init", kDdosAttrs, kDdosChildren);

constexpr zex::AttrDecl kPacketsAttrs[] = {
    ZEX_FLAG(Packets, icmp_frag, "icmp-frag"),   ZEX_FLAG(Packets, udp_frag, "udp-frag"),
    ZEX_FLAG(Packets, icmp_large, "icmp-large"), ZEX_FLAG(Packets, syn_frag, "syn-frag"),
    ZEX_FLAG(Packets, unknown_proto, "unknown-proto"), ZEX_FLAG(Packets, ip_frag, "ip-frag"),
};
constexpr zex::NodeDecl kPacketsDecl = zex::map("security_firewall_screen_packets_ref_init", kPacketsAttrs, {});

constexpr zex::AttrDecl kScanAttrs[] = {ZEX_NUM(Scan, threshold, "threshold"), ZEX_NUM(Scan, block_time, "block-time")};
constexpr zex::NodeDecl kPortScanDecl = zex::leaf("security_firewall_screen_recon_port_scan_ref_init", kScanAttrs);
constexpr zex::NodeDecl kIpSweepDecl = zex::leaf("security_firewall_screen_recon_ip_sweep_ref_init", kScanAttrs);

constexpr zex::AttrDecl kIcmpAttrs[] = {
    ZEX_FLAG(Icmp, reserved, "reserved"),           ZEX_FLAG(Icmp, quench, "quench"),
    ZEX_FLAG(Icmp, echo_request, "echo-request"),   ZEX_FLAG(Icmp, time_exceeded, "time-exceeded"),
    ZEX_FLAG(Icmp, unreachable, "unreachable"),
};
constexpr zex::NodeDecl kIcmpDecl = zex::leaf("security_firewall_screen_recon_icmp_type_ref_init", kIcmpAttrs);

constexpr zex::AttrDecl kSpoofingAttrs[] = {ZEX_FLAG(Spoofing, spoofing_enable, "spoofing-enable")};
constexpr zex::ChildDecl kSpoofingChildren[] = {
    zex::child(ZEX_FIELD(Spoofing, excludes), "excludes", ZEXconfig_security_firewall_screen_recon_spoofing_excludes_reflection_init),
};
constexpr zex::NodeDecl kSpoofingDecl =
    zex::map("security_firewall_screen_recon_spoofing_ref_init", kSpoofingAttrs, kSpoofingChildren);

constexpr zex::AttrDecl kReconAttrs[] = {
    ZEX_FLAG(Recon, syn_fin, "syn-fin"),
    ZEX_FLAG(Recon, tcp_all_flags, "tcp-all-flags"),
    ZEX_FLAG(Recon, fin_no_ack, "fin-no-ack"),
    ZEX_FLAG(Recon, no_flag, "no-flag"),
};
constexpr zex::ChildDecl kReconChildren[] = {
    zex::child(ZEX_FIELD(Recon, port_scan), "port-scan", ZEXconfig_security_firewall_screen_recon_port_scan_reflection_init),
    zex::child(ZEX_FIELD(Recon, ip_sweep), "ip-sweep", ZEXconfig_security_firewall_screen_recon_ip_sweep_reflection_init),
    zex::child(ZEX_FIELD(Recon, icmp_type), "icmp-type", ZEXconfig_security_firewall_screen_recon_icmp_type_reflection_init),
    zex::child(ZEX_FIELD(Recon, spoofing), "spoofing", ZEXconfig_security_firewall_screen_recon_spoofing_reflection_init),
};
constexpr zex::NodeDecl kReconDecl = zex::map("security_firewall_screen_recon_ref_init", kReconAttrs, kReconChildren);

constexpr zex::ChildDecl kScreenChildren[] = {
    zex::child(ZEX_FIELD(Screen, ddos), "ddos", ZEXconfig_security_firewall_screen_ddos_reflection_init),
    zex::child(ZEX_FIELD(Screen, packets), "packets", ZEXconfig_security_firewall_screen_packets_reflection_init),
    zex::child(ZEX_FIELD(Screen, recon), "recon", ZEXconfig_security_firewall_screen_recon_reflection_init),
};
constexpr zex::NodeDecl kScreenDecl = zex::map("security_firewall_screen_ref_init", {}, kScreenChildren);

// ---- logging ------------------------------------------------------------------

constexpr zex::AttrDecl kLogDdosAttrs[] = {
    ZEX_FLAG(LogDdos, dest_limit_log, "dest-limit-log"),
    ZEX_FLAG(LogDdos, source_limit_log, "source-limit-log"),
    ZEX_FLAG(LogDdos, icmp_threshold_log, "icmp-threshold-log"),
    ZEX_FLAG(LogDdos, udp_threshold_log, "udp-threshold-log"),
    ZEX_FLAG(LogDdos, syn_flood_log, "syn-flood-log"),
    ZEX_FLAG(LogDdos, land_log, "land-log"),
    ZEX_FLAG(LogDdos, winnuke_log, "winnuke-log"),
    ZEX_FLAG(LogDdos, zero_port_log, "zero-port-log"),
};
constexpr zex::NodeDecl kLogDdosDecl = zex::leaf("security_firewall_screen_log_ddos_ref_init", kLogDdosAttrs);
constexpr zex::AttrDecl kLogPacketsAttrs[] = {
    ZEX_FLAG(LogPackets, icmp_frag_log, "icmp-frag-log"),   ZEX_FLAG(LogPackets, udp_frag_log, "udp-frag-log"),
    ZEX_FLAG(LogPackets, icmp_large_log, "icmp-large-log"), ZEX_FLAG(LogPackets, syn_frag_log, "syn-frag-log"),
    ZEX_FLAG(LogPackets, unknown_proto_log, "unknown-proto-log"), ZEX_FLAG(LogPackets, ip_frag_log, "ip-frag-log"),
};
constexpr zex::NodeDecl kLogPacketsDecl = zex::leaf("security_firewall_screen_log_packets_ref_init", kLogPacketsAttrs);
constexpr zex::AttrDecl kLogReconAttrs[] = {
    ZEX_FLAG(LogRecon, port_scan_log, "port-scan-log"),
    ZEX_FLAG(LogRecon, ip_sweep_log, "ip-sweep-log"),
    ZEX_FLAG(LogRecon, syn_fin_log, "syn-fin-log"),
    ZEX_FLAG(LogRecon, tcp_all_flags_log, "tcp-all-flags-log"),
    ZEX_FLAG(LogRecon, fin_no_ack_log, "fin-no-ack-log"),
    ZEX_FLAG(LogRecon, no_flag_log, "no-flag-log"),
    ZEX_FLAG(LogRecon, spoofing_log, "spoofing-log"),
    ZEX_FLAG(LogRecon, reserved_log, "reserved-log"),
    ZEX_FLAG(LogRecon, quench_log, "quench-log"),
    ZEX_FLAG(LogRecon, echo_request_log, "echo-request-log"),
    ZEX_FLAG(LogRecon, time_exceeded_log, "time-exceeded-log"),
    ZEX_FLAG(LogRecon, unreachable_log, "unreachable-log"),
};
constexpr zex::NodeDecl kLogReconDecl = zex::leaf("security_firewall_screen_log_recon_ref_init", kLogReconAttrs);
constexpr zex::ChildDecl kLogChildren[] = {
    zex::child(ZEX_FIELD(Log, ddos), "ddos", ZEXconfig_security_firewall_screen_log_ddos_reflection_init),
    zex::child(ZEX_FIELD(Log, packets), "packets", ZEXconfig_security_firewall_screen_log_packets_reflection_init),
    zex::child(ZEX_FIELD(Log, recon), "recon", ZEXconfig_security_firewall_screen_log_recon_reflection_init),
};
constexpr zex::NodeDecl kLogDecl = zex::map("security_firewall_screen_log_ref_init", {}, kLogChildren);

constexpr zex::AttrDecl kNatLogAttrs[] = {
    ZEX_FLAG(NatLog, nat_source_log, "nat-source-log"),
    ZEX_FLAG(NatLog, nat_destination_log, "nat-destination-log"),
    ZEX_FLAG(NatLog, nat_proxy_log, "nat-proxy-log"),
};
constexpr zex::NodeDecl kNatLogDecl = zex::leaf("security_firewall_nat_log_ref_init", kNatLogAttrs);
constexpr zex::ChildDecl kNatChildren[] = {
    zex::child(ZEX_FIELD(Nat, log), "log", ZEXconfig_security_firewall_nat_log_reflection_init),
};
constexpr zex::NodeDecl kNatDecl = zex::map("security_firewall_nat_ref_init", {}, kNatChildren);

#undef ZEX_NUM
#undef ZEX_FLAG

// Every field behind the header zero: the values after init of these nodes
// (their children are initialised again over it).
template <typename R>
void zero_body(R *r) {
    memset(reinterpret_cast<uint8_t *>(r) + sizeof(ZEXobject_header_t), 0, sizeof(R) - sizeof(ZEXobject_header_t));
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(security_firewall_screen, kScreenDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_ddos, kDdosDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_ddos_syn_flood, kSynDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_packets, kPacketsDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_recon, kReconDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_recon_port_scan, kPortScanDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_recon_ip_sweep, kIpSweepDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_recon_icmp_type, kIcmpDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_recon_spoofing, kSpoofingDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_log, kLogDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_log_ddos, kLogDdosDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_log_packets, kLogPacketsDecl)
ZEX_REFLECTION_INIT(security_firewall_screen_log_recon, kLogReconDecl)
ZEX_REFLECTION_INIT(security_firewall_nat, kNatDecl)
ZEX_REFLECTION_INIT(security_firewall_nat_log, kNatLogDecl)

// Leaf nodes: the header, then every value zero or false.
#define ZEX_LEAF_INIT(name, T)                                                                                   \
    void ZEXconfig_init_##name(void *o, void *parent) {                                                          \
        if (!zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, __func__, __LINE__)) \
            return;                                                                                              \
        zero_body(static_cast<T *>(o));                                                                          \
    }
ZEX_LEAF_INIT(security_firewall_screen_ddos_syn_flood, Syn)
ZEX_LEAF_INIT(security_firewall_screen_packets, Packets)
ZEX_LEAF_INIT(security_firewall_screen_recon_port_scan, Scan)
ZEX_LEAF_INIT(security_firewall_screen_recon_ip_sweep, Scan)
ZEX_LEAF_INIT(security_firewall_screen_recon_icmp_type, Icmp)
ZEX_LEAF_INIT(security_firewall_screen_log_ddos, LogDdos)
ZEX_LEAF_INIT(security_firewall_screen_log_packets, LogPackets)
ZEX_LEAF_INIT(security_firewall_screen_log_recon, LogRecon)
ZEX_LEAF_INIT(security_firewall_nat_log, NatLog)
#undef ZEX_LEAF_INIT

void ZEXconfig_init_security_firewall_screen_ddos(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen_ddos, ZEXconfig_security_firewall_screen_ddos_reflection_init,
                __func__, __LINE__))
        return;
    auto *d = static_cast<Ddos *>(o);
    zero_body(d);
    ZEXconfig_init_security_firewall_screen_ddos_syn_flood(&d->syn_flood, d);
}

void ZEXconfig_init_security_firewall_screen_recon_spoofing(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen_recon_spoofing,
                ZEXconfig_security_firewall_screen_recon_spoofing_reflection_init, __func__, __LINE__))
        return;
    auto *s = static_cast<Spoofing *>(o);
    s->spoofing_enable = 0;
    ZEXconfig_init_security_firewall_screen_recon_spoofing_excludes(&s->excludes, s);
}

void ZEXconfig_init_security_firewall_screen_recon(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen_recon, ZEXconfig_security_firewall_screen_recon_reflection_init,
                __func__, __LINE__))
        return;
    auto *r = static_cast<Recon *>(o);
    ZEXconfig_init_security_firewall_screen_recon_port_scan(&r->port_scan, r);
    ZEXconfig_init_security_firewall_screen_recon_ip_sweep(&r->ip_sweep, r);
    ZEXconfig_init_security_firewall_screen_recon_icmp_type(&r->icmp_type, r);
    ZEXconfig_init_security_firewall_screen_recon_spoofing(&r->spoofing, r);
    r->syn_fin = r->tcp_all_flags = r->fin_no_ack = r->no_flag = 0;
}

// The IP version field stays as the security node wrote it.
void ZEXconfig_init_security_firewall_screen(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen, ZEXconfig_security_firewall_screen_reflection_init, __func__,
                __LINE__))
        return;
    auto *s = static_cast<Screen *>(o);
    ZEXconfig_init_security_firewall_screen_ddos(&s->ddos, s);
    ZEXconfig_init_security_firewall_screen_packets(&s->packets, s);
    ZEXconfig_init_security_firewall_screen_recon(&s->recon, s);
}

void ZEXconfig_init_security_firewall_screen_log(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_screen_log, ZEXconfig_security_firewall_screen_log_reflection_init,
                __func__, __LINE__))
        return;
    auto *l = static_cast<Log *>(o);
    ZEXconfig_init_security_firewall_screen_log_ddos(&l->ddos, l);
    ZEXconfig_init_security_firewall_screen_log_packets(&l->packets, l);
    ZEXconfig_init_security_firewall_screen_log_recon(&l->recon, l);
}

void ZEXconfig_init_security_firewall_nat(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__security_firewall_nat, ZEXconfig_security_firewall_nat_reflection_init, __func__,
                __LINE__))
        return;
    auto *n = static_cast<Nat *>(o);
    ZEXconfig_init_security_firewall_nat_log(&n->log, n);
}

// Resets: each node of its own type only, back to its values after init.
#define ZEX_RESET(name)                                                                                                    \
    int ZEXconfig_##name##_default(void *o, void *root, Err *err, uint32_t) {                                              \
        return zex::fw::reset_node(o, root, err, ZEXconfig_type__##name, ZEXconfig_init_##name, __func__, __LINE__);     \
    }
// Makes ZEXconfig_security_firewall_screen_default, ZEXconfig_security_firewall_screen_ddos_default,
// ZEXconfig_security_firewall_screen_ddos_syn_flood_default, ZEXconfig_security_firewall_screen_packets_default,
// ZEXconfig_security_firewall_screen_recon_default, ZEXconfig_security_firewall_screen_recon_port_scan_default,
// ZEXconfig_security_firewall_screen_recon_ip_sweep_default,
// ZEXconfig_security_firewall_screen_recon_icmp_type_default,
// ZEXconfig_security_firewall_screen_recon_spoofing_default, ZEXconfig_security_firewall_screen_log_default,
// ZEXconfig_security_firewall_screen_log_ddos_default, ZEXconfig_security_firewall_screen_log_packets_default,
// ZEXconfig_security_firewall_screen_log_recon_default, ZEXconfig_security_firewall_nat_default,
// ZEXconfig_security_firewall_nat_log_default.
ZEX_RESET(security_firewall_screen)
ZEX_RESET(security_firewall_screen_ddos)
ZEX_RESET(security_firewall_screen_ddos_syn_flood)
ZEX_RESET(security_firewall_screen_packets)
ZEX_RESET(security_firewall_screen_recon)
ZEX_RESET(security_firewall_screen_recon_port_scan)
ZEX_RESET(security_firewall_screen_recon_ip_sweep)
ZEX_RESET(security_firewall_screen_recon_icmp_type)
ZEX_RESET(security_firewall_screen_recon_spoofing)
// A record of another type is refused here too: initialising it as a
// screen log would overwrite whatever node it is.
ZEX_RESET(security_firewall_screen_log)
ZEX_RESET(security_firewall_screen_log_ddos)
ZEX_RESET(security_firewall_screen_log_packets)
ZEX_RESET(security_firewall_screen_log_recon)
ZEX_RESET(security_firewall_nat)
ZEX_RESET(security_firewall_nat_log)
#undef ZEX_RESET

// The chain of checks down to the spoofing excludes, which are checked
// whether spoofing detection is on or off.
int ZEXconfig_check_security_firewall_screen_recon_spoofing(ZEXconfigs *cfgs, Spoofing *s, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_security_firewall_screen_recon_spoofing_excludes(cfgs, &s->excludes, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_security_firewall_screen_recon(ZEXconfigs *cfgs, Recon *r, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {r, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_security_firewall_screen_recon_spoofing(cfgs, &r->spoofing, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_security_firewall_screen(ZEXconfigs *cfgs, Screen *s, Err *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_security_firewall_screen_recon(cfgs, &s->recon, err) != 0 ? -1 : 0;
}

}  // extern "C"
