// Filters, name lists and budgets of the IP interface list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check_prefetch.hpp"
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zex_board.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "core/index_scope.hpp"
#include "ip/routed_index.hpp"
#include "core/unit_order.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_igp.h"
#include "boundary.hpp"

using namespace zex::ip;

// The virtual addresses of the VRRP groups, listed by the redundancy area.

namespace {

using R = ZEXconfig_ip_iface_t;
using F = ZEXconfig_ip_ifaces_filter_t;

std::vector<std::string> split(const std::string &s, char sep) {
    std::vector<std::string> out;
    for (size_t b = 0; b <= s.size();) {
        size_t e = s.find(sep, b);
        if (e == std::string::npos) e = s.size();
        if (e > b) out.push_back(s.substr(b, e - b));
        b = e + 1;
    }
    return out;
}

int add(char **b, uint32_t *sz, uint32_t *len, const char *w) { return ZEXconfig_buffer_add(b, sz, len, w) ? -1 : 0; }

// Whether the internal-usage VLAN test of a port or port-channel answers
// without a failure: it fails only on a record whose index names no
// interface, one outside a root, or a bridge group outside 1..500 (none
// is 0xFFFFFFFF). The reads are those of the test, without its log lines.
bool in_a_root(const void *node) {
    auto *h = static_cast<const ZEXobject_header_t *>(node);
    while (h && h->parent) h = static_cast<const ZEXobject_header_t *>(h->parent);
    return h && h->type == ZEXconfig_type__root;
}
bool bridge_group_sound(uint32_t g) { return g == 0xFFFFFFFFu || (g >= 1 && g <= 500); }

// A port or port-channel that the budget may ask whether it needs an
// internal-usage VLAN. Its test is sound when the record's index names an
// interface (`named`, kept for the index `named_idx` it was asked for), the
// record lies in a root and its bridge group is sound.
struct Candidate {
    uint32_t unit;
    void *rec;
    int (*needs)(void *);
    uint32_t named_idx;
    bool named;
    bool port;  // needs is the port's test (else the port-channel's)
};
bool is_port(const Candidate &c) { return c.port; }
uint32_t idx_of(const Candidate &c) {
    return is_port(c) ? static_cast<const ZEXconfig_interfaces_port_t *>(c.rec)->idx : static_cast<const ZEXconfig_interfaces_trunk_t *>(c.rec)->idx;
}
uint32_t bridge_group_of(const Candidate &c) {
    return is_port(c) ? static_cast<const ZEXconfig_interfaces_port_t *>(c.rec)->bridge_group
                      : static_cast<const ZEXconfig_interfaces_trunk_t *>(c.rec)->bridge_group;
}
bool names_iface(const Candidate &c, uint32_t idx) {
    ZEXconfig_iface_desc_t d;
    return (is_port(c) ? ZEXconfig_iface_port_to_desc(idx, &d) : ZEXconfig_iface_trunk_to_desc(idx, &d)) == 0;
}
// `lists` are the root's port and port-channel lists with whether each lies
// in a root: a record whose parent is its list lies in a root as the list
// does, without a walk up from every record.
struct Lists {
    const void *ports, *trunks;
    bool ports_in_root, trunks_in_root;
};
bool test_sound(Candidate &c, const Lists &lists) {
    const uint32_t idx = idx_of(c);
    if (idx != c.named_idx) c.named_idx = idx, c.named = names_iface(c, idx);
    if (!c.named || !bridge_group_sound(bridge_group_of(c))) return false;
    const void *parent = static_cast<const ZEXobject_header_t *>(c.rec)->parent;
    if (parent == lists.ports) return lists.ports_in_root;
    if (parent == lists.trunks) return lists.trunks_in_root;
    return in_a_root(c.rec);
}

// What the budget's pass over the routed interfaces read of one that its
// unit, kind and slot let through: the interface, the record in its port or
// port-channel slot, and whether each was in use.
struct Read {
    const R *iface;
    bool iface_active;
    uint8_t kind;
    int32_t slot;
    const ZEXobject_header_t *rec;
    bool rec_active;
};

// The candidates of a pass, in the list's walk order (unit by unit, then
// slot), with what the pass read to find them.
struct Pass {
    std::vector<Read> reads;
    std::vector<Candidate> candidates;
    int64_t per_unit[ZEXOBJECT_MAX_UNITS + 1];  // the candidates of each unit
};

const ZEXobject_header_t *slot_record(const ZEXconfig_root_t &r, uint8_t kind, int32_t slot) {
    if (kind == 1) return reinterpret_cast<const ZEXobject_header_t *>(r.interfaces.ports.ports[slot]);
    if (kind == 2) return reinterpret_cast<const ZEXobject_header_t *>(r.interfaces.trunks.trunks[slot]);
    return nullptr;
}

// The pass: -1 (logged) when a port-channel interface has no slot, reached
// after the tests of the candidates before it, as the walk would.
int find_candidates(const ZEXconfig_root_t &r, Units units, Pass *out, const char *fn) {
    std::vector<zex::ip::RoutedIface> scratch;
    const std::vector<zex::ip::RoutedIface> &routed = zex::ip::routed_ifaces(r.ip_interfaces.ifaces, &scratch);
    out->reads.clear();
    out->candidates.clear();
    std::fill(std::begin(out->per_unit), std::end(out->per_unit), 0);
    out->reads.reserve(routed.size());
    out->candidates.reserve(routed.size());
    for (const zex::ip::RoutedIface &h : routed) {
        if (!(units & (1u << h.unit)) || h.host_port) continue;
        const int idx = h.slot;
        if (h.kind == 1) {
            if (idx < 0 || ZEXinterfaces_map_get_by_idx(idx) != 1) continue;
        } else if (h.kind == 2) {
            if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) {
                if (!ZEXobject_in_use(h.iface)) continue;
                for (const Candidate &c : out->candidates)
                    if (c.needs(c.rec) == -1) return ZEXlog_is_eq(fn, __LINE__, "is_need_IUV", -1, -1), -1;
                return ZEXlog_out_of_range(fn, __LINE__, "t_idx", 0, idx, ZEXCONFIG_INTERFACES_TRUNKS_CNT - 1), -1;
            }
        } else {
            continue;
        }
        const ZEXobject_header_t *rec = slot_record(r, h.kind, idx);
        const Read seen{h.iface, ZEXobject_in_use(h.iface) != 0, h.kind, idx, rec, ZEXobject_in_use(rec) != 0};
        out->reads.push_back(seen);
        if (!seen.iface_active || !seen.rec_active) continue;
        out->candidates.push_back({h.unit, const_cast<ZEXobject_header_t *>(rec), h.kind == 1 ? ZEXconfig_port_needs_IUV : ZEXconfig_trunk_needs_IUV,
                                   0xFFFFFFFFu, false, h.kind == 1});
        ++out->per_unit[h.unit];
    }
    return 0;
}

// Whether a pass now would read what `p` did, and so find its candidates.
bool reads_again(const ZEXconfig_root_t &r, const Pass &p) {
    for (const Read &x : p.reads) {
        const ZEXobject_header_t *rec = slot_record(r, x.kind, x.slot);
        if (ZEXobject_in_use(x.iface) != x.iface_active || rec != x.rec || ZEXobject_in_use(rec) != x.rec_active) return false;
    }
    return true;
}

// Whether the candidates' tests are all sound, asked in order until one is not.
bool all_sound(std::vector<Candidate> &candidates, const Lists &lists) {
    bool sound = true;
    for (Candidate &c : candidates) sound = sound && test_sound(c, lists);
    return sound;
}

// What a read of a pass and, for a candidate, its test read last, when the
// candidates were all judged sound: a call that finds every word as it was
// reads what reads_again reads and judges as all_sound judged, in one pass
// of compares instead of the two walks with their tests.
struct Snap {
    const unsigned char *slot_at;   // the slot's word in the root
    const ZEXobject_header_t *rec;  // what it held
    const ZEXobject_header_t *iface;
    uint8_t iface_flags, rec_flags;
    // The record's index, bridge group and parent, and where the first two
    // lie (those of a candidate are what its test reads).
    const unsigned char *idx_at, *bg_at;
    uint32_t idx, bg;
    const void *parent;
};
uint32_t word_at(const unsigned char *at) {
    uint32_t w;
    memcpy(&w, at, sizeof w);
    return w;
}
const ZEXobject_header_t *record_at(const unsigned char *slot_at) {
    const ZEXobject_header_t *rec;
    memcpy(&rec, slot_at, sizeof rec);
    return rec;
}
const unsigned char *slot_word(const ZEXconfig_root_t &r, uint8_t kind, int32_t slot) {
    return kind == 1 ? reinterpret_cast<const unsigned char *>(&r.interfaces.ports.ports[slot])
                     : reinterpret_cast<const unsigned char *>(&r.interfaces.trunks.trunks[slot]);
}

// While a scope is open, the last pass of the budget over a root. The
// routed interfaces come from the scope's copy (the count of its passes
// tells when it is made again); the interfaces' and records' use and the
// records in the slots are read again on each call, and every candidate's
// test soundness is judged afresh (only whether an index names an interface
// is kept, for that index). A VLAN create, asking the budget thousands of
// times in a load, so meets a pass that still holds.
struct KeptPass {
    const ZEXconfig_root_t *root = nullptr;
    Units units = 0;
    uint64_t passes = 0;
    Pass pass;
    // The words of the pass's reads and tests when all were judged sound,
    // with where its lists lay then; none where a candidate's parent is
    // not its list (its test walks up to the root).
    std::vector<Snap> snaps;
    bool snapped = false, ports_in_root = false, trunks_in_root = false;
};
thread_local KeptPass g_kept_pass;
void drop_kept_pass() {
    g_kept_pass.root = nullptr;
    g_kept_pass.snapped = false;
}

// Takes the words of the kept pass of root `r` right after its reads and
// tests were judged (sound: all tests sound).
void snap(KeptPass &k, const ZEXconfig_root_t &r, const Lists &lists, bool sound) {
    k.snapped = false;
    k.snaps.clear();
    if (!sound) return;
    for (const Read &x : k.pass.reads) {
        // Every read holds an interface and a record (a load's do): the
        // compares then read each the same way.
        if (!x.iface || !x.rec) return;
        Snap s{};
        s.slot_at = slot_word(r, x.kind, x.slot);
        s.rec = x.rec;
        s.iface = reinterpret_cast<const ZEXobject_header_t *>(x.iface);
        s.iface_flags = s.iface->obj_flags;
        s.rec_flags = x.rec->obj_flags;
        const auto *rec = reinterpret_cast<const unsigned char *>(x.rec);
        const bool port = x.kind == 1;
        s.idx_at = rec + (port ? offsetof(ZEXconfig_interfaces_port_t, idx) : offsetof(ZEXconfig_interfaces_trunk_t, idx));
        s.bg_at = rec + (port ? offsetof(ZEXconfig_interfaces_port_t, bridge_group) : offsetof(ZEXconfig_interfaces_trunk_t, bridge_group));
        s.idx = word_at(s.idx_at);
        s.bg = word_at(s.bg_at);
        s.parent = x.rec->parent;
        if (x.iface_active && x.rec_active && s.parent != lists.ports && s.parent != lists.trunks) return;
        k.snaps.push_back(s);
    }
    k.ports_in_root = lists.ports_in_root;
    k.trunks_in_root = lists.trunks_in_root;
    k.snapped = true;
}

// Whether every word the snap took holds what it held then (the active bit
// alone of a flags byte, as the reads and tests look at it).
bool snap_holds(const KeptPass &k, const Lists &lists) {
    if (!k.snapped || lists.ports_in_root != k.ports_in_root || lists.trunks_in_root != k.trunks_in_root) return false;
    uint32_t flags = 0, words = 0;
    for (const Snap &s : k.snaps) {
        // The record is read only while its slot still holds it.
        const ZEXobject_header_t *rec = record_at(s.slot_at);
        if (rec != s.rec) return false;
        flags |= (s.iface->obj_flags ^ s.iface_flags) | (rec->obj_flags ^ s.rec_flags);
        words |= (word_at(s.idx_at) ^ s.idx) | (word_at(s.bg_at) ^ s.bg) | (rec->parent != s.parent);
    }
    return !(flags & ZEXobject_flag_active) && !words;
}

// The candidates of the budget over `units`: kept ones while they hold, a
// new pass otherwise (into *local outside a scope), with whether their
// tests are all sound in *sound. Null after a failed pass.
Pass *candidates_of(const ZEXconfig_root_t &r, Units units, Pass *local, const Lists &lists, bool *sound, const char *fn) {
    if (!zex::core::index_scope_open()) {
        if (find_candidates(r, units, local, fn) != 0) return nullptr;
        *sound = all_sound(local->candidates, lists);
        return local;
    }
    KeptPass &k = g_kept_pass;
    if (k.root == &r && k.units == units) {
        // The routed copy first: a call may make it again.
        std::vector<zex::ip::RoutedIface> scratch;
        zex::ip::routed_ifaces(r.ip_interfaces.ifaces, &scratch);
        if (k.passes == zex::ip::routed_ifaces_passes()) {
            if (snap_holds(k, lists)) return *sound = true, &k.pass;
            if (reads_again(r, k.pass)) {
                *sound = all_sound(k.pass.candidates, lists);
                snap(k, r, lists, *sound);
                return &k.pass;
            }
        }
    }
    k.root = nullptr;
    k.snapped = false;
    zex::core::index_scope_on_close(drop_kept_pass);
    if (find_candidates(r, units, &k.pass, fn) != 0) return nullptr;
    k.root = &r;
    k.units = units;
    k.passes = zex::ip::routed_ifaces_passes();
    *sound = all_sound(k.pass.candidates, lists);
    snap(k, r, lists, *sound);
    return &k.pass;
}

}  // namespace

extern "C" {

int ZEXconfig_ip_ifaces_filter_init(void *filter, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_ifaces_filter_init", __LINE__, {{filter, "filter"}})) return -1;
        auto *f = static_cast<F *>(filter);
        *f = {};
        const std::vector<std::string> tok = split(text ? text : "", ' ');
        for (size_t i = 0; i < tok.size(); ++i) {
            const std::string &t = tok[i];
            if (t == "all") { f->all = 1; break; }
            if (t == "ospf-ipv4") { f->ospf = 1; break; }
            if (t == "ospf-ipv6") { f->ospfv3 = 1; break; }
            if (t == "ospf-all") { f->ospf = f->ospfv3 = 1; break; }
            if (t != "unit") {
                ZEX_LOG_ERR("<%s> invalid filter token '%s'", "ZEXconfig_ip_ifaces_filter_init", t.c_str());
                return -1;
            }
            if (i + 1 >= tok.size()) return zex::null_line("ZEXconfig_ip_ifaces_filter_init", __LINE__, "token", -1);
            const std::string &v = tok[++i];
            if (v == "all") f->units = ZEXOBJECT_UNITS_SET_ALL;
            else if (v == "local") f->units = *ZEXobject_get_local_units_set();
            else
                for (const std::string &n : split(v, ',')) {
                    uint32_t u = 0;
                    if (zex::core::KeyScan(n.c_str()).num(u).count() != 1 || u > ZEXOBJECT_MAX_UNITS) {
                        ZEX_LOG_ERR("<%s> sscanf failed", "ZEXconfig_ip_ifaces_filter_init");
                        return -1;
                    }
                    f->units = static_cast<uint8_t>(f->units | (1u << u));
                }
        }
        f->parsed = 1;
        return 0;
    });
}

int ZEXconfig_ip_ifaces_filter_is_filtered_object(void *filter, const void *element) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {element, "o"}})) return 1;
    const auto *f = static_cast<const F *>(filter);
    const R *e = static_cast<const R *>(element);
    if (f->all) return 0;
    // With OSPF asked for no element is shown while that area is missing.
    if ((f->ospf || f->ospfv3) && !(f->ospf && ZEXconfig_ip_iface_ospf_of_const(e)->enable) &&
        !(f->ospfv3 && ZEXconfig_ip_iface_ipv6_ospf_of_const(e)->enable))
        return 1;
    if (!f->units) return 0;
    return (f->units & (1u << e->desc.unit)) ? 0 : 1;
}

int ZEXconfig_ip_ifaces_names_get(void *root, void *list, const char *sel, char **buff_str, uint32_t *buff_size,
                                  uint32_t *buff_curr_size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_ifaces_names_get", __LINE__,
                        {{buff_str, "buff_str"}, {buff_size, "buff_size"}, {buff_curr_size, "buff_curr_size"},
                         {list, "o"}}))
            return -1;
        const auto *l = static_cast<const ZEXconfig_ip_ifaces_t *>(list);
        const std::string s = sel ? sel : "";
        int rc = 0;
        ZEXobject_LIST_it it;
        if (!sel) {
            for (ZEXobject_LIST_it_begin(&it, l, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it) && !rc;
                 ZEXobject_LIST_it_next(&it)) {
                const R *e = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
                if (e->desc.kind != ZEXCONFIG_IFACE_KIND_NONE) rc = add(buff_str, buff_size, buff_curr_size, iface_name(e->desc).c_str());
            }
        } else if (s.find("mpls") != std::string::npos || s.find("ldp") != std::string::npos) {
            const bool mpls = s.find("mpls") != std::string::npos, ldp = s.find("ldp") != std::string::npos;
            const size_t semi = s.find(';');
            const std::string prefix = semi == std::string::npos ? "" : s.substr(semi + 1);
            bool first = true;
            for (ZEXobject_LIST_it_begin(&it, l, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it) && !rc;
                 ZEXobject_LIST_it_next(&it)) {
                const R *e = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
                if (e->desc.kind == ZEXCONFIG_IFACE_KIND_NONE || !((mpls && e->mpls_enable) || (ldp && e->ldp_enable))) continue;
                const std::string name = iface_name(e->desc);
                if (semi != std::string::npos) {
                    if (name.compare(0, prefix.size(), prefix) != 0) continue;
                    const size_t blank = name.find(' ');
                    if (blank == std::string::npos) return zex::null_line("ZEXconfig_ip_ifaces_names_get", __LINE__, "iface_name_with_offset", -1);
                    rc = add(buff_str, buff_size, buff_curr_size, name.c_str() + blank + 1);
                } else {
                    if (!first) rc = add(buff_str, buff_size, buff_curr_size, ";");
                    if (!rc) rc = add(buff_str, buff_size, buff_curr_size, name.c_str());
                    first = false;
                }
            }
        } else {
            uint32_t ver = s.find("ipv6") != std::string::npos ? 2 : s.find("ipv4") != std::string::npos ? 1 : 0;
            if (s.find("ip_all") != std::string::npos) ver = 3;
            if (!ver) { ZEX_LOG_DBG("<%s> ip version is invalid", "ZEXconfig_ip_ifaces_names_get"); return -1; }
            const Units units = s.find("local") != std::string::npos ? *ZEXobject_get_local_units_set() : ZEXOBJECT_UNITS_SET_ALL;
            std::string vrf;
            bool has_vrf = false;
            if (size_t v = s.find("vrf:"); v != std::string::npos) {
                has_vrf = true;
                vrf = s.substr(v + 4, s.find_first_of(" ;", v + 4) - (v + 4)).substr(0, 47);
            }
            ZEXconfig_iface_desc_t excluded = ZEXconfig_iface_desc_none;
            if (size_t semi = s.find(';'); semi != std::string::npos &&
                                          ZEXconfig_iface_parse_desc_try(s.c_str() + semi + 1, &excluded) != 0)
                return -1;
            const bool only_first = s.find("only_first") != std::string::npos;
            const Units active = root ? *ZEXconfig_get_active_units_set(root) : units;
            bool done = false;
            int vip_rc = 0;
            if (s.find("vrrp_ip") != std::string::npos) {
                const auto *ipi = static_cast<const ZEXconfig_ip_interfaces_t *>(l->hdr.parent);
                vip_rc = ipi ? ZEXconfig_vrrp_get_vrrp_ip(root, &ipi->vrrps, sel, buff_str, buff_size, buff_curr_size, &units, ver) : -1;
            }
            for (ZEXobject_LIST_it_begin(&it, l, &units); !ZEXobject_LIST_it_is_end(&it) && !rc && !done; ZEXobject_LIST_it_next(&it)) {
                const R *e = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
                if (e->desc.kind == ZEXCONFIG_IFACE_KIND_NONE || ZEXconfig_iface_desc_cmp(&e->desc, &excluded) == 0) continue;
                ZEXobject_LIST_it ai;
                for (ZEXobject_LIST_it_begin(&ai, &e->static_addrs, &units); !ZEXobject_LIST_it_is_end(&ai) && !rc && !done;
                     ZEXobject_LIST_it_next(&ai)) {
                    const auto *p = static_cast<const ZEXconfig_ip_iface_prefix_t *>(ZEXobject_LIST_it_get_element(&ai));
                    if (!network_ip_version_is_present(ver, p->prefix.address.version)) continue;
                    if (has_vrf && root &&
                        ZEXconfig_static_addrs_addr_assigned_in_vrf(&active, root, &p->prefix.address, vrf.c_str(), 0, nullptr) != 1)
                        continue;
                    char text[47];
                    if (network_ip_stringize_address(&p->prefix.address, text, sizeof text) != 0) {
                        ZEX_LOG_DBG("<%s> network_ip_stringize_address failed", "ZEXconfig_ip_ifaces_names_get");
                        rc = -1;
                        break;
                    }
                    if (add(buff_str, buff_size, buff_curr_size, text)) {
                        ZEX_LOG_DBG("<%s> ZEXconfig_buffer_add failed", "ZEXconfig_ip_ifaces_names_get");
                        rc = -1;
                    }
                    done = only_first;
                }
            }
            rc |= vip_rc;
        }
        if (rc) ZEX_LOG_DBG("<%s> internal error", "ZEXconfig_ip_ifaces_names_get");
        return rc;
    });
}

int ZEXconfig_ip_iface_check_mpls_or_ldp_active(const ZEXconfig_ip_interfaces_t *ipi, const ZEXconfig_iface_desc_t *desc,
                                                ZEXobject_error_description *err, const char *format, ...) {
    if (!zex::given(__func__, __LINE__, {{ipi, "ip_interfaces"}, {desc, "desc"}, {err, "err"}, {format, "format"}}))
        return -1;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, desc);
    if (idx < 0) return 0;
    const R *e = ipi->ifaces.element[idx];
    if (!e->mpls_enable && !e->ldp_enable) return 0;
    va_list ap;
    va_start(ap, format);
    const zex::err::Written w = zex::err::vput(err, ZEXobject_error_appended, format, ap);
    va_end(ap);
    if (!w) {
        ZEX_LOG_ERR("<%s> error buffer overflow", __func__);
        return -1;
    }
    if (!zex::err::append(err, " used in %s", e->mpls_enable && e->ldp_enable ? "mpls and ldp" : e->mpls_enable ? "mpls" : "ldp")) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_snprintf failed", __func__, __LINE__);
        return -1;
    }
    return 1;
}

int ZEXconfig_mdns_reflector_enabled(const ZEXconfig_ip_ifaces_t *ifaces, const Units *units) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {units, "units"}})) return -1;
    int n = 0;
    // The flag of the records a few elements on is asked for ahead: a large
    // router's records no longer stay in the cache between two walks.
    static constexpr zex::ip::RecordSpan kSpans[] = {{0, 32}, {offsetof(R, mdns_reflector), 1}};
    zex::core::IfaceWalk walk(ifaces, units);
    const int32_t last = walk.kept() ? -1 : static_cast<int32_t>(zex::ip::prefetch_heads(*ifaces));
    for (; !walk.end(); walk.next()) {
        zex::ip::prefetch_spans(walk.ahead(8), kSpans);
        if (walk.idx() == last) zex::ip::prefetch_heads(*ifaces);
        n += walk.element()->mdns_reflector ? 1 : 0;
    }
    return n;
}

int ZEXconfig_ip_interfaces_free_iuv_ME(const Units *units, void *root, int32_t min, uint8_t *unit_mask) {
    return zex::boundary(__func__, -1, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_ip_interfaces_free_iuv_ME";
        if (!zex::given(kFn, __LINE__, {{units, "units"}, {root, "root"}})) return -1;
        if (min < 0) return ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", ZEXlog_process_name(),
                                       ZEXlog_pid(), kFn, __LINE__, "min", static_cast<long long>(min), 0LL), -1;
        if (unit_mask) *unit_mask = 0;
        auto *r = as_root(root);
        // Signed arithmetic throughout: more reservations than free VLANs must
        // come out negative, never wrap to a huge count.
        const int64_t free_cnt = ZEXconfig_vlans_free_count(&r->vlans);
        // Only routed ports and port-channels reserve one; they are taken in the
        // order of the list's walk (unit by unit, then slot), where the first
        // failure stops.
        // Each candidate holds at most one: when the free VLANs cover them all
        // and no test could fail (sound), the budget is met without asking each.
        const Lists lists{&r->interfaces.ports, &r->interfaces.trunks, in_a_root(&r->interfaces.ports), in_a_root(&r->interfaces.trunks)};
        Pass local;
        bool sound = false;
        Pass *pass = candidates_of(*r, *units, &local, lists, &sound, kFn);
        if (!pass) return -1;
        std::vector<Candidate> &candidates = pass->candidates;
        // Whether the free VLANs cover every candidate still counted in `bound`
        // on every unit.
        auto covered = [&](const int64_t (&bound)[ZEXOBJECT_MAX_UNITS + 1]) {
            for (int u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u)
                if (free_cnt - bound[0] - bound[u] < min) return false;
            return free_cnt - bound[0] >= min;
        };
        int64_t bound[ZEXOBJECT_MAX_UNITS + 1];
        std::copy(std::begin(pass->per_unit), std::end(pass->per_unit), bound);
        if (sound && covered(bound)) return 1;
        // The units' counts, cleared only where the candidates are asked.
        int64_t counter[ZEXOBJECT_MAX_UNITS + 1] = {};
        for (const Candidate &c : candidates) {
            const int need = c.needs(c.rec);
            if (need == -1) return ZEXlog_is_eq(kFn, __LINE__, "is_need_IUV", -1, -1), -1;
            if (need) ++counter[c.unit];
            // Near the edge: once the candidates not yet tested could not make
            // any unit short, the budget is met whatever they answer. Only when
            // no test can fail, since the walk would report that failure.
            if (!need) --bound[c.unit];
            if (sound && covered(bound)) return 1;
        }
        const int64_t common = free_cnt - counter[0];
        if (common < min) {
            if (unit_mask) *unit_mask |= 1;
            return 0;
        }
        bool short_unit = false;
        for (int u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u)
            if (common - counter[u] < min) {
                short_unit = true;
                if (!unit_mask) return 0;
                *unit_mask = static_cast<uint8_t>(*unit_mask | (1u << u));
            }
        return short_unit ? 0 : 1;
    });
}

}  // extern "C"
