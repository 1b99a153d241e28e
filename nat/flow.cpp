// Flow export: NetFlow and sFlow, each with its global settings and an
// inline list of 10 collectors named "<address> <vrf>" ("1" is the global
// VRF), and their area checks.
#include <cstdio>
#include <string>

#include "internal.hpp"
#include "lh.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::nat;

namespace {

using NF = ZEXconfig_netflow_t;
using NG = ZEXconfig_netflow_global_t;
using NL = ZEXconfig_netflow_hosts_t;
using NH = ZEXconfig_netflow_host_t;
using SF = ZEXconfig_sflow_t;
using SG = ZEXconfig_sflow_global_t;
using SL = ZEXconfig_sflow_hosts_t;
using SH = ZEXconfig_sflow_host_t;

constexpr size_t kAddrText = 46, kVrfText = ZEXCONFIG_NAT_NAME_SIZE;

// A collector name: the address word and the VRF word ("1" or absent: the
// global VRF). Words longer than their buffers are refused, so nothing is
// cut or written past them.
struct Name {
    char address[kAddrText] = "";
    char vrf[kVrfText] = "";
    int words = 0;
};
bool split(const char *name, Name &n) {
    if (!name) return false;
    const char *sp = strchr(name, ' ');
    const std::string a = sp ? std::string(name, sp) : std::string(name);
    const std::string v = sp ? std::string(sp + 1) : std::string();
    if (a.empty() || a.size() >= kAddrText || v.size() >= kVrfText || strchr(v.c_str(), ' ')) return false;
    if (sp && v.empty()) return false;
    memcpy(n.address, a.c_str(), a.size() + 1);
    memcpy(n.vrf, v.c_str(), v.size() + 1);
    n.words = sp ? 2 : 1;
    return true;
}
bool global_vrf_word(const char *w) { return !w[0] || !strcmp(w, "1"); }
bool parse_address(const Name &n, network_ip_address_t &a, const char *fn) {
    if (network_ip_parse_address(n.address, &a) == 0) return true;
    ZEX_LOG_ERR("<%s> cannot parse ip address '%s'", fn, n.address);
    return false;
}
// The VRF field from the name's word: empty for the global VRF.
void store_vrf(char (&field)[kVrfText], const char *word) {
    zex::og::copy_cut(field, global_vrf_word(word) ? "" : word);
}

// The address classes that no collector may have.
int address_class(const network_ip_address_t &a, ZEXobject_error_description *err, const char *what) {
    const char *why = network_ip_address_is_bcast(&a)          ? "global broadcast address"
                      : network_ip_address_is_mcast(&a)        ? "multicast address"
                      : network_ip_address_is_experimental(&a) ? "IPv4 class E address"
                      : network_ip_address_is_loopback(&a)     ? "loopback address"
                      : network_ip_address_is_reserved(&a)     ? "reserved address"
                                                               : nullptr;
    if (!why) return 0;
    zex::err::write(err, "check '%s host': %s can not be used", what, why);
    return -1;
}

template <typename L>
int hosts_in_use(const L &l) {
    int n = 0;
    for (const auto &h : l.element) n += ZEXobject_in_use(&h) ? 1 : 0;
    return n;
}

template <typename L, typename H>
int host_search(void *list, const char *name, void *root, bool version_flag, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    Name n;
    network_ip_address_t a;
    if (!split(name, n)) return -1;
    if (!parse_address(n, a, fn)) return -1;
    const char *vrf = global_vrf_word(n.vrf) ? "" : n.vrf;
    auto &l = *static_cast<L *>(list);
    for (int i = 0; i < ZEXCONFIG_FLOW_HOSTS_CNT; ++i) {
        const H &h = l.element[i];
        if (!ZEXobject_in_use(&h)) continue;
        network_ip_address_t ha;
        memcpy(&ha, &h.address, sizeof ha);
        const bool same = version_flag ? network_ip_address_eq_version(&ha, &a, 1) : network_ip_address_eq(&ha, &a);
        if (same && lh_netns_eq(h.vrf, vrf)) return i;
    }
    return -1;
}

template <typename L>
int host_alloc(void *list, const char *name, bool two_words, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    Name n;
    network_ip_address_t a;
    if (!split(name, n) || (two_words && n.words != 2)) return -1;
    if (!parse_address(n, a, fn)) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

template <typename L>
int host_create(void *list, const char *name, void *root, ZEXobject_error_description *err, bool two_words, const char *what,
                const char *full_fmt, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    Name n;
    if (!split(name, n) || (two_words && n.words != 2)) {
        if (two_words) ZEXlog_is_ne(fn, __LINE__, "2", n.words, 2);
        return -1;
    }
    if (!global_vrf_word(n.vrf) && !lh_netns_is_default(n.vrf) &&
        ZEXconfig_vrfs_search(&as_root(root)->vrfs, n.vrf, root, nullptr) < 0)
        return zex::err::write(err, "VRF '%s' does not exist", n.vrf), -1;
    network_ip_address_t a;
    if (!parse_address(n, a, fn)) return -1;
    if (address_class(a, err, what) != 0) return -1;
    return zex::og::take_inline<L>(list, name, root, err, full_fmt, fn, __LINE__);
}

template <typename H>
const char *host_name(const void *o, bool version_flag, const char *fn) {
    static char addr[kAddrText], name[79];
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    const H &h = *static_cast<const H *>(o);
    network_ip_address_t a;
    memcpy(&a, &h.address, sizeof a);
    const int rc = version_flag ? network_ip_stringize_address_version(&a, addr, sizeof addr, 1)
                                : network_ip_stringize_address(&a, addr, sizeof addr);
    if (rc != 0) {
        ZEX_LOG_ERR("<%s> cannot stringize ip address", fn);
        return nullptr;
    }
    const int n = snprintf(name, sizeof name, "%s %.*s", addr, static_cast<int>(sizeof h.vrf), h.vrf[0] ? h.vrf : "1");
    if (n < 0 || static_cast<size_t>(n) >= sizeof name) return zex::null_line(fn, __LINE__, "end", nullptr);
    return name;
}
template <typename H>
int host_name_set(void *o, const char *name, bool two_words, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    Name n;
    network_ip_address_t a;
    if (!split(name, n) || (two_words && n.words != 2) || !parse_address(n, a, fn)) return -1;
    H &h = *static_cast<H *>(o);
    memcpy(&h.address, &a, sizeof a);
    store_vrf(h.vrf, n.vrf);
    return 0;
}
template <typename L, typename H>
int host_names(void *list, char **buffer, uint32_t *size, uint32_t *used, bool version_flag, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}})) return -1;
    for (const H &h : static_cast<L *>(list)->element) {
        if (!ZEXobject_in_use(&h)) continue;
        char addr[kAddrText];
        network_ip_address_t a;
        memcpy(&a, &h.address, sizeof a);
        const int rc = version_flag ? network_ip_stringize_address_version(&a, addr, sizeof addr, 1)
                                    : network_ip_stringize_address(&a, addr, sizeof addr);
        if (rc != 0) {
            ZEX_LOG_ERR("<%s> cannot stringize ip address", fn);
            return -1;
        }
        ZEXconfig_buffer_add(buffer, size, used, addr);
    }
    return 0;
}
template <typename H>
int host_order(void *element, int order) {
    if (order == ZEXOBJECT_BYTE_ORDER_BIG) return 0;
    network_ip_address_t a;
    memcpy(&a, &static_cast<H *>(element)->address, sizeof a);
    network_ip_address_t_bswap(&a);
    memcpy(&static_cast<H *>(element)->address, &a, sizeof a);
    return 0;
}

// The checks of a number in an inclusive range.
int in_range(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, uint32_t lo, uint32_t hi,
             const char *fmt, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(fn, __LINE__, v, size);
    if (go <= 0) return go;
    uint32_t x;
    memcpy(&x, v, sizeof x);
    if (x >= lo && x <= hi) return 0;
    zex::err::write(err, fmt, static_cast<int>(lo), static_cast<int>(hi));
    return -1;
}
template <typename H>
int port_check(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fmt,
               const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(fn, __LINE__, v, size);
    if (go <= 0) return go;
    uint32_t x;
    memcpy(&x, v, sizeof x);
    if (x >= 1 && x <= 65535) return 0;
    char addr[kAddrText] = "";
    network_ip_address_t a;
    memcpy(&a, &static_cast<const H *>(o)->address, sizeof a);
    network_ip_stringize_address(&a, addr, sizeof addr);
    zex::err::write(err, fmt, addr, 1, 65535);
    return -1;
}
int enable_check(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, int collectors,
                 const char *msg, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(fn, __LINE__, v, size);
    if (go <= 0) return go;
    if (!*static_cast<const uint8_t *>(v) || collectors > 0) return 0;
    zex::err::write(err, "%s", msg);
    return -1;
}

// ---- descriptors ---------------------------------------------------------------

constexpr zex::AttrDecl kNGAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NG, enable), "enable").with_check(ZEXconfig_check_netflow_global_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NG, version), "version").with_check(ZEXconfig_check_netflow_global_version),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NG, maxflows), "maxflows").with_check(ZEXconfig_check_netflow_global_maxflows),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NG, refresh_rate), "refresh-rate").with_check(ZEXconfig_check_netflow_global_refresh_rate),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NG, inactive_timeout), "inactive-timeout")
        .with_check(ZEXconfig_check_netflow_global_inactive_timeout),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(NG, domain_id), "domain-id").with_check(ZEXconfig_check_netflow_global_domain_id),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NG, active_timeout), "active-timeout")
        .with_check(ZEXconfig_check_netflow_global_active_timeout),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NG, http_host_export), "http-host-export"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NG, http_url_export), "http-url-export"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NG, proxy_event_export), "proxy-event-export"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(NG, self_ifindex), "self-ifindex"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(NG, ttl_export), "ttl-export")};
constexpr zex::NodeDecl kNGDecl = zex::leaf("netflow_global_ref_init", kNGAttrs);
constexpr zex::AttrDecl kNHAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NH, port), "port").with_check(ZEXconfig_check_netflow_host_port),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(NH, source_address), "source-address")
        .with_check(ZEXconfig_check_netflow_host_source_address)};
constexpr zex::NodeDecl with_order(zex::NodeDecl d, ZEXobject_byte_order_fn f) {
    d.cb.byte_order = f;
    return d;
}
constexpr zex::NodeDecl kNHDecl = with_order(zex::leaf("netflow_host_ref_init", kNHAttrs), host_order<NH>);
constexpr zex::NodeDecl kNLDecl = zex::list(
    "netflow_hosts_ref_init", ZEXobject_kind_list, ZEXCONFIG_FLOW_HOSTS_CNT,
    zex::ElementDecl{sizeof(NH), ZEXconfig_netflow_host_reflection_init, ZEXconfig_netflow_host_name_get,
                     ZEXconfig_netflow_host_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_netflow_hosts_names_get, .search = ZEXconfig_netflow_hosts_search,
                   .create = ZEXconfig_netflow_hosts_create, .alloc = ZEXconfig_netflow_hosts_alloc});
constexpr zex::ChildDecl kNFChildren[] = {
    zex::child(ZEX_FIELD(NF, global), "global", ZEXconfig_netflow_global_reflection_init),
    zex::child(ZEX_FIELD(NF, hosts), "hosts", ZEXconfig_netflow_hosts_reflection_init)};
constexpr zex::NodeDecl kNFDecl = zex::map("netflow_ref_init", {}, kNFChildren);

constexpr zex::AttrDecl kSGAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(SG, enable), "enable").with_check(ZEXconfig_check_sflow_global_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SG, refresh_rate), "refresh_rate").with_check(ZEXconfig_check_sflow_global_refresh_rate),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SG, sample_rate), "sample_rate").with_check(ZEXconfig_check_sflow_global_sample_rate),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(SG, agent_ip), "agent-ip").with_check(ZEXconfig_check_sflow_global_agent_ip)};
constexpr zex::NodeDecl kSGDecl = zex::leaf("sflow_global_ref_init", kSGAttrs);
constexpr zex::AttrDecl kSHAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(SH, port), "port").with_check(ZEXconfig_check_sflow_host_port)};
constexpr zex::NodeDecl kSHDecl = with_order(zex::leaf("sflow_host_ref_init", kSHAttrs), host_order<SH>);
constexpr zex::NodeDecl kSLDecl = zex::list(
    "sflow_hosts_ref_init", ZEXobject_kind_list, ZEXCONFIG_FLOW_HOSTS_CNT,
    zex::ElementDecl{sizeof(SH), ZEXconfig_sflow_host_reflection_init, ZEXconfig_sflow_host_name_get,
                     ZEXconfig_sflow_host_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_sflow_hosts_names_get, .search = ZEXconfig_sflow_hosts_search,
                   .create = ZEXconfig_sflow_hosts_create, .alloc = ZEXconfig_sflow_hosts_alloc});
constexpr zex::ChildDecl kSFChildren[] = {
    zex::child(ZEX_FIELD(SF, global), "global", ZEXconfig_sflow_global_reflection_init),
    zex::child(ZEX_FIELD(SF, hosts), "hosts", ZEXconfig_sflow_hosts_reflection_init)};
constexpr zex::NodeDecl kSFDecl = zex::map("sflow_ref_init", {}, kSFChildren);

template <typename H>
void init_host(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, uint32_t port, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    H &h = *static_cast<H *>(o);
    ZEXobject_set_in_use(&h.hdr, 0);
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&h.address, &a, sizeof a);
    memcpy(&h.port, &port, sizeof port);
    memset(h.vrf, 0, sizeof h.vrf);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(netflow, kNFDecl)
ZEX_REFLECTION_INIT(netflow_global, kNGDecl)
ZEX_REFLECTION_INIT(netflow_hosts, kNLDecl)
ZEX_REFLECTION_INIT(netflow_host, kNHDecl)
ZEX_REFLECTION_INIT(sflow, kSFDecl)
ZEX_REFLECTION_INIT(sflow_global, kSGDecl)
ZEX_REFLECTION_INIT(sflow_hosts, kSLDecl)
ZEX_REFLECTION_INIT(sflow_host, kSHDecl)

// ---- NetFlow ----------------------------------------------------------------------
void ZEXconfig_init_netflow(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__netflow, ZEXconfig_netflow_reflection_init, __func__, __LINE__)) return;
    auto *n = static_cast<NF *>(o);
    ZEXconfig_init_netflow_global(&n->global, n);
    ZEXconfig_init_netflow_hosts(&n->hosts, n);
}
void ZEXconfig_init_netflow_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__netflow_global, ZEXconfig_netflow_global_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<NG *>(o);
    g->enable = 0;
    g->version = 10;
    g->maxflows = 512000;
    g->refresh_rate = 10;
    g->inactive_timeout = 15;
    g->domain_id = 0;
    g->active_timeout = 1800;
    g->http_host_export = g->http_url_export = g->proxy_event_export = 0;
    g->self_ifindex = 0xFFFFFFFFu;
    g->ttl_export = 0;
}
void ZEXconfig_init_netflow_hosts(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__netflow_hosts, ZEXconfig_netflow_hosts_reflection_init, __func__, __LINE__))
        return;
    for (NH &h : static_cast<NL *>(o)->element) ZEXconfig_init_netflow_host(&h, o);
}
void ZEXconfig_init_netflow_host(void *o, void *parent) {
    init_host<NH>(o, parent, ZEXconfig_type__netflow_host, ZEXconfig_netflow_host_reflection_init, 2055, __func__);
    if (!o) return;
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&static_cast<NH *>(o)->source_address, &a, sizeof a);
}
// Removing the last collector while NetFlow is on is refused.
int ZEXconfig_netflow_host_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<NH *>(o);
    if (h->hdr.type != ZEXconfig_type__netflow_host) return -1;
    const NF &nf = as_root(root)->netflow;
    if (nf.global.enable && hosts_in_use(nf.hosts) == 1) {
        zex::err::write(err, "Cannot remove the last netflow collector while netflow is enabled. Please disable it first");
        return -1;
    }
    void *parent = h->hdr.parent;
    ZEXobject_clear(h, root, err, 0);
    ZEXconfig_init_netflow_host(h, parent);
    return 0;
}
int ZEXconfig_netflow_hosts_alloc(void *l, const char *name, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return host_alloc<NL>(l, name, false, "ZEXconfig_netflow_hosts_alloc");
    });
}
int ZEXconfig_netflow_hosts_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return host_search<NL, NH>(l, name, root, false, "ZEXconfig_netflow_hosts_search");
    });
}
int ZEXconfig_netflow_hosts_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return host_create<NL>(l, name, root, err, false, "netflow", "Maximum number of netflow hosts: %d, delete some first", "ZEXconfig_netflow_hosts_create");
    });
}
int ZEXconfig_netflow_hosts_names_get(void *, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return host_names<NL, NH>(l, b, s, u, false, __func__);
}
const char *ZEXconfig_netflow_host_name_get(const void *o) { return host_name<NH>(o, false, __func__); }
int ZEXconfig_netflow_host_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return host_name_set<NH>(o, name, false, "ZEXconfig_netflow_host_name_set");
    });
}

int ZEXconfig_check_netflow_global_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return enable_check(root, o, v, size, err, root ? hosts_in_use(as_root(root)->netflow.hosts) : 0,
                        "check netflow collectors: cannot enable netflow without any collectors", __func__);
}
int ZEXconfig_check_netflow_global_version(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, v, size);
    if (go <= 0) return go;
    uint32_t x;
    memcpy(&x, v, sizeof x);
    if (x == 5 || x == 9 || x == 10) return 0;
    zex::err::write(err, "check global netflow parameters: 'version' should be either of (%d,%d,%d)", 5, 9, 10);
    return -1;
}
int ZEXconfig_check_netflow_global_maxflows(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 10000, 2000000, "check global netflow parameters: 'maxflows' should be in (%d,%d)", __func__);
}
int ZEXconfig_check_netflow_global_refresh_rate(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 1, 10000, "check global netflow parameters: 'refresh-rate' should be in (%d,%d)", __func__);
}
int ZEXconfig_check_netflow_global_inactive_timeout(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 0, 240, "check global netflow parameters: 'inactive-timeout' should be in (%d,%d)",
                    __func__);
}
int ZEXconfig_check_netflow_global_active_timeout(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 5, 36000, "check global netflow parameters: 'active-timeout' should be in (%d,%d)",
                    __func__);
}
int ZEXconfig_check_netflow_global_domain_id(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    return value_rule(__func__, __LINE__, v, size) < 0 ? -1 : 0;
}
int ZEXconfig_check_netflow_host_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return port_check<NH>(root, o, v, size, err, "check netflow collector %s: 'port' should be in the range of %d-%d", __func__);
}
int ZEXconfig_check_netflow_host_source_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, v, size);
    if (go <= 0) return go;
    network_ip_address_t s, own;
    memcpy(&s, v, sizeof s);
    memcpy(&own, &static_cast<const NH *>(o)->address, sizeof own);
    char addr[kAddrText];
    if (network_ip_stringize_address(&own, addr, sizeof addr) != 0) return -1;
    const char *why = network_ip_address_is_mcast(&s)          ? "multicast address"
                      : network_ip_address_is_experimental(&s) ? "IPv4 class E address"
                      : network_ip_address_is_loopback(&s)     ? "loopback address"
                      : network_ip_address_is_reserved(&s)     ? "reserved address"
                                                               : nullptr;
    if (!why) return 0;
    zex::err::write(err, "check netflow collector %s: 'source-address': %s can not be used", addr, why);
    return -1;
}
int ZEXconfig_check_netflow(ZEXconfigs *cfgs, ZEXconfig_netflow_t *nf, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {nf, "netflow"}, {err, "err"}})) return -1;
    return ZEXconfig_check_netflow_hosts(cfgs, &nf->hosts, err);
}
int ZEXconfig_check_netflow_hosts(ZEXconfigs *cfgs, ZEXconfig_netflow_hosts_t *l, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {l, "hosts"}, {err, "err"}})) return -1;
    for (NH &h : l->element)
        if (ZEXobject_in_use(&h) && ZEXconfig_check_netflow_host(cfgs, &h, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_netflow_host(ZEXconfigs *cfgs, ZEXconfig_netflow_host_t *h, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {h, "host"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    network_ip_address_t s, own;
    memcpy(&s, &h->source_address, sizeof s);
    memcpy(&own, &h->address, sizeof own);
    if (!network_ip_address_is_valid(&s)) return 0;
    if (ZEXconfig_check_netflow_host_source_address(root, h, &s, sizeof s, err) != 0) return -1;
    char addr[kAddrText] = "";
    network_ip_stringize_address(&own, addr, sizeof addr);
    const bool global = lh_netns_is_default(h->vrf);
    char vrf[kVrfText + 1] = "";
    memcpy(vrf, h->vrf, kVrfText);
    ZEXobject_units_set missing = 0;
    const int rc = ZEXconfig_static_addrs_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, &s,
                                                            global ? nullptr : vrf, 0, &missing);
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", rc, -1), -1;
    if (rc == 1) return 0;
    if (global)
        zex::err::append(err, "check netflow collector %s: 'source-address': address is not present in any of the interfaces", addr);
    else
        zex::err::append(err, "check netflow collector %s: 'source-address': address is not present in any of the interfaces in the VRF %s",
                         addr, vrf);
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

// The VRF deletion guard: a collector in the VRF.
int ZEXconfig_vrf_users_netflow_hosts(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const NH &h : as_root(root)->netflow.hosts.element) {
        if (!ZEXobject_in_use(&h) || !h.vrf[0] || !lh_netns_eq(h.vrf, vrf)) continue;
        network_ip_address_t a;
        memcpy(&a, &h.address, sizeof a);
        put_field(user->vrf, h.vrf);
        if (network_ip_stringize_address(&a, user->text[0], sizeof user->text[0]) != 0) {
            ZEX_LOG_ERR("<%s> cannot stringize ip address", __func__);
            return -1;
        }
        return 1;
    }
    return 0;
}

// ---- sFlow ----------------------------------------------------------------------
void ZEXconfig_init_sflow(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sflow, ZEXconfig_sflow_reflection_init, __func__, __LINE__)) return;
    auto *s = static_cast<SF *>(o);
    ZEXconfig_init_sflow_global(&s->global, s);
    ZEXconfig_init_sflow_hosts(&s->hosts, s);
}
void ZEXconfig_init_sflow_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sflow_global, ZEXconfig_sflow_global_reflection_init, __func__, __LINE__)) return;
    auto *g = static_cast<SG *>(o);
    g->enable = 0;
    g->refresh_rate = 10;
    g->sample_rate = 1000;
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&g->agent_ip, &a, sizeof a);
}
void ZEXconfig_init_sflow_hosts(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__sflow_hosts, ZEXconfig_sflow_hosts_reflection_init, __func__, __LINE__)) return;
    for (SH &h : static_cast<SL *>(o)->element) ZEXconfig_init_sflow_host(&h, o);
}
void ZEXconfig_init_sflow_host(void *o, void *parent) {
    init_host<SH>(o, parent, ZEXconfig_type__sflow_host, ZEXconfig_sflow_host_reflection_init, 6343, __func__);
}
int ZEXconfig_sflow_host_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<SH *>(o);
    if (h->hdr.type != ZEXconfig_type__sflow_host) return -1;
    void *parent = h->hdr.parent;
    ZEXobject_clear(h, root, err, 0);
    ZEXconfig_init_sflow_host(h, parent);
    return 0;
}
int ZEXconfig_sflow_element_parse(const char *name, char *address, char *vrf) {
    return zex::boundary(__func__, -1, [&]() -> int {
        Name n;
        if (!split(name, n) || n.words != 2) return ZEXlog_is_ne("ZEXconfig_sflow_element_parse", __LINE__, "2", n.words, 2), -1;
        if (address) memcpy(address, n.address, sizeof n.address);
        if (vrf) memcpy(vrf, n.vrf, sizeof n.vrf);
        return 0;
    });
}
int ZEXconfig_sflow_hosts_alloc(void *l, const char *name, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return host_alloc<SL>(l, name, true, "ZEXconfig_sflow_hosts_alloc");
    });
}
int ZEXconfig_sflow_hosts_search(void *l, const char *name, void *root, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return host_search<SL, SH>(l, name, root, true, "ZEXconfig_sflow_hosts_search");
    });
}
int ZEXconfig_sflow_hosts_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return host_create<SL>(l, name, root, err, true, "sflow", "Maximum number of sFlow hosts: %d, delete some first", "ZEXconfig_sflow_hosts_create");
    });
}
int ZEXconfig_sflow_hosts_names_get(void *, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return host_names<SL, SH>(l, b, s, u, true, __func__);
}
const char *ZEXconfig_sflow_host_name_get(const void *o) { return host_name<SH>(o, true, __func__); }
int ZEXconfig_sflow_host_name_set(void *o, const char *name) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return host_name_set<SH>(o, name, true, "ZEXconfig_sflow_host_name_set");
    });
}

int ZEXconfig_check_sflow_global_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return enable_check(root, o, v, size, err, root ? hosts_in_use(as_root(root)->sflow.hosts) : 0,
                        "check sflow collectors: cannot enable sflow without any collectors", __func__);
}
int ZEXconfig_check_sflow_global_refresh_rate(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 1, 300, "check global sflow parameters: 'refresh_rate' should be in (%d,%d)", __func__);
}
int ZEXconfig_check_sflow_global_sample_rate(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return in_range(root, o, v, size, err, 1, 65535, "check global sflow parameters: 'sample_rate' should be in (%d,%d)", __func__);
}
int ZEXconfig_check_sflow_host_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    return port_check<SH>(root, o, v, size, err, "check sflow server %s: 'port' should be in the range of %d-%d", __func__);
}
int ZEXconfig_check_sflow_global_agent_ip(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, v, size);
    if (go <= 0) return go;
    network_ip_address_t a;
    memcpy(&a, v, sizeof a);
    if (!network_ip_address_is_valid(&a)) return 0;
    ZEXobject_units_set missing = 0;
    const int rc = ZEXconfig_static_addrs_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, &a, "__any", 0, &missing);
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "is_exist", rc, -1), -1;
    if (rc == 1) return 0;
    zex::err::append(err, "check global sflow parameters: agent address '%s' is not present in any interface",
                     network_ip_stringize_address_static(&a));
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}
int ZEXconfig_check_sflow_global(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {node, "sflow_global"}, {err, "err"}})) return -1;
    auto *g = static_cast<SG *>(node);
    if (!g->enable) return 0;
    void *root = &cfgs->candidate;
    network_ip_address_t a;
    memcpy(&a, &g->agent_ip, sizeof a);
    if (ZEXconfig_check_sflow_global_agent_ip(root, g, &a, sizeof a, err) != 0) return -1;
    if (ZEXconfig_check_sflow_global_enable(root, g, &g->enable, sizeof g->enable, err) != 0) return -1;
    ZEXobject_units_set missing = 0;
    const int rc = ZEXconfig_static_addrs_any_addr_exist_in_vrf(ZEXconfig_get_active_units_set(root), root, "__any", 0, 3, &missing);
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "is_exist", rc, -1), -1;
    if (rc == 1) return 0;
    zex::err::append(err, "check sflow enable: cannot enable sflow without any configured IP address(es)");
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}
int ZEXconfig_vrf_users_sflow_hosts(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const SH &h : as_root(root)->sflow.hosts.element) {
        if (!ZEXobject_in_use(&h) || !h.vrf[0] || !lh_netns_eq(h.vrf, vrf)) continue;
        network_ip_address_t a;
        memcpy(&a, &h.address, sizeof a);
        put_field(user->vrf, h.vrf);
        if (network_ip_stringize_address(&a, user->text[0], sizeof user->text[0]) != 0) {
            ZEX_LOG_ERR("<%s> cannot stringize ip address", __func__);
            return -1;
        }
        return 1;
    }
    return 0;
}

}  // extern "C"
