// The router's DNS resolver settings: the switch, the source address of its
// queries, the default domain, the name servers and the static hosts.
#include <cstdio>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_ip_source.h"
#include "core/name_search.hpp"

namespace {

using zex::dhcp::given;
using D = ZEXconfig_dns_t;
using SL = ZEXconfig_dns_servers_t;
using Srv = ZEXconfig_dns_server_t;
using HL = ZEXconfig_dns_ip_hosts_t;
using Host = ZEXconfig_dns_ip_host_t;

// The one size a source-address value may have. ZEXconfig_check_dns_source_address refuses a value
// of another size, and ZEXconfig_check_dns passes this same constant for the stored address.
constexpr uint32_t kSourceSize = 40;

// Only the switch carries its check in this table. The source address is also checked when the
// whole node is, through ZEXconfig_check_dns.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(D, enable), "enable").with_check(ZEXconfig_check_dns_enable),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(D, source_address), "source-address"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(D, domain_name), "domain-name"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(D, ip_hosts), "ip-hosts", ZEXconfig_dns_ip_hosts_reflection_init),
    zex::child(ZEX_FIELD(D, servers), "servers", ZEXconfig_dns_servers_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("dns_ref_init", kAttrs, kChildren);
// A server has no attributes: its address and VRF make up its name, so
// ZEXconfig_dns_server_name_get and ZEXconfig_dns_server_name_set are what turn them into text and
// back.
constexpr zex::NodeDecl kServerDecl = zex::leaf("dns_server_ref_init", {});
constexpr zex::NodeDecl kHostDecl = zex::leaf("dns_ip_host_ref_init", {});
// The servers are stored inline, as structs inside the list, so there is no clear callback to free
// a slot and no default record. Search is the list's own, because a key has to be parsed before it
// can be compared.
constexpr zex::NodeDecl kServersDecl =
    zex::list("dns_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_DNS_SERVERS_CNT,
              zex::ElementDecl{sizeof(Srv), ZEXconfig_dns_server_reflection_init, ZEXconfig_dns_server_name_get,
                               ZEXconfig_dns_server_name_set, nullptr},
              zex::Callbacks{.search = ZEXconfig_dns_servers_search, .create = ZEXconfig_dns_servers_create,
                             .alloc = ZEXconfig_dns_servers_alloc});
// The hosts are held by pointer, unlike the servers: create allocates a record for an empty slot
// and clear gives it back. Lookup goes through the shared search by name, so it depends on the
// text that ZEXconfig_dns_ip_host_name_get builds.
constexpr zex::NodeDecl kHostsDecl =
    zex::list("dns_ip_hosts_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_DNS_IP_HOSTS_CNT,
              zex::ElementDecl{sizeof(Host), ZEXconfig_dns_ip_host_reflection_init, ZEXconfig_dns_ip_host_name_get,
                               ZEXconfig_dns_ip_host_name_set, ZEXconfig_dns_ip_host_default_get},
              zex::Callbacks{.search = zex::core::search_slots_by_name, .create = ZEXconfig_dns_ip_hosts_create, .alloc = ZEXconfig_dns_ip_hosts_alloc,
                             .clear = ZEXconfig_dns_ip_hosts_clear});

// A server key "IP [VRF]": the address (at most 45 characters) and the VRF
// (at most 31, empty when omitted); false when the key is not in the format.
struct Key {
    // Room for 45 characters and the terminator; split_key enforces the limit before it copies.
    char address[46] = "";
    char vrf[32] = "";
};
bool split_key(const char *key, Key &k) {
    // Far wider than the fields of Key, so that a word somewhat too long can be measured and
    // refused below instead of being cut to fit.
    char a[256] = "", v[256] = "";
    const int n = zex::core::KeyScan(key).word(a).word(v).result();
    if (n < 1 || strlen(a) > 45 || strlen(v) > 31) return false;
    memcpy(k.address, a, strlen(a) + 1);
    memcpy(k.vrf, v, strlen(v) + 1);
    return true;
}
// The common way in for search, create and name_set: splits the key into k and parses its address
// part into a. It does not look at whether the VRF exists or the address is usable; only create
// asks that. fn is the caller's name, so the log shows which operation failed.
bool read_key(const char *key, Key &k, network_ip_address_t &a, const char *fn) {
    if (!split_key(key, k)) {
        ZEX_LOG_ERR("<%s> DNS server not in format IP [VRF]", fn);
        return false;
    }
    if (network_ip_parse_address(k.address, &a) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_parse_address failed on '%s'", fn, k.address);
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(dns, kDecl)
ZEX_REFLECTION_INIT(dns_servers, kServersDecl)
ZEX_REFLECTION_INIT(dns_server, kServerDecl)
ZEX_REFLECTION_INIT(dns_ip_hosts, kHostsDecl)
ZEX_REFLECTION_INIT(dns_ip_host, kHostDecl)

void ZEXconfig_init_dns(void *o, void *parent) {
    // When the header cannot be set up nothing else is touched.
    if (!zex::init_header(o, parent, ZEXconfig_type__dns, ZEXconfig_dns_reflection_init, __func__, __LINE__)) return;
    auto *d = static_cast<D *>(o);
    memset(d->domain_name, 0, sizeof d->domain_name);
    ZEXconfig_init_ip_source(d->source_address);
    // Both lists are embedded in the node and get it as their parent, so they are initialised
    // along with it.
    ZEXconfig_init_dns_servers(&d->servers, d);
    ZEXconfig_init_dns_ip_hosts(&d->ip_hosts, d);
}
void ZEXconfig_init_dns_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__dns_servers, ZEXconfig_dns_servers_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<SL *>(o);
    // The elements are part of the list, so each one is initialised here, used or not, with the
    // list as its parent. The hosts differ: their records are initialised when create allocates
    // them.
    for (Srv &s : l->element) ZEXconfig_init_dns_server(&s, l);
}
void ZEXconfig_init_dns_server(void *o, void *parent) {
    Srv *s = zex::dhcp::init_element<Srv>(o, parent, ZEXconfig_type__dns_server, ZEXconfig_dns_server_reflection_init, __func__,
                                          __LINE__);
    if (!s) return;
    network_ip_address_init(&s->address);
    memset(s->vrf, 0, sizeof s->vrf);
}
// Sets up the list alone; a host record gets its own init in ZEXconfig_dns_ip_hosts_create.
void ZEXconfig_init_dns_ip_hosts(void *o, void *parent) {
    zex::dhcp::init_list<HL>(o, parent, ZEXconfig_type__dns_ip_hosts, ZEXconfig_dns_ip_hosts_reflection_init, __func__, __LINE__);
}
void ZEXconfig_init_dns_ip_host(void *o, void *parent) {
    Host *h = zex::dhcp::init_element<Host>(o, parent, ZEXconfig_type__dns_ip_host, ZEXconfig_dns_ip_host_reflection_init,
                                            __func__, __LINE__);
    if (!h) return;
    network_ip_address_init(&h->address);
    memset(h->host_name, 0, sizeof h->host_name);
}

// ---- name servers

int ZEXconfig_dns_servers_search(void *l, const char *key, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{l, "o"}, {key, "name"}})) return -1;
    Key k;
    network_ip_address_t a;
    // A key that cannot be read gives -1, with the reason in the log and nothing in the error
    // description.
    if (!read_key(key, k, a, __func__)) return -1;
    // Compares the parsed address and not the text, so two spellings that parse to the same
    // address find the same server. The VRF must match too: one address may be listed once for
    // each VRF.
    return zex::og::find(static_cast<const SL *>(l),
                         [&](const Srv &s) { return network_ip_address_eq(&s.address, &a) && lh_netns_eq(s.vrf, k.vrf); });
}
int ZEXconfig_dns_servers_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<SL>(l, __func__, __LINE__);
}
int ZEXconfig_dns_servers_create(void *l, const char *key, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // A fallback text for failures that give no reason of their own, such as a key that read_key
    // refuses. The checks below write a precise message in its place.
    zex::err::write(err, "internal error");
    Key k;
    network_ip_address_t a;
    if (!read_key(key, k, a, __func__)) return -1;
    const char *why = nullptr;
    // The first class that matches decides the message, so the order matters only for an address
    // that belongs to several.
    if (network_ip_address_is_reserved(&a)) why = "check 'domain nameserver': reserved address can not be used";
    else if (network_ip_address_is_bcast(&a)) why = "check 'domain nameserver': global broadcast address can not be used";
    else if (network_ip_address_is_mcast(&a)) why = "check 'domain nameserver': multicast address can not be used";
    else if (network_ip_address_is_experimental(&a)) why = "check 'domain nameserver': IPv4 class E address can not be used";
    if (why) return zex::err::write(err, "%s", why), -1;
    // The VRF is looked up in the configuration passed as root, and the default VRF needs no
    // lookup. Only a result of exactly 1 counts as existing, so a failed lookup refuses the server
    // as well.
    if (!lh_netns_is_default(k.vrf) && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, k.vrf) != 1)
        return zex::err::write(err, "check 'domain nameserver': VRF '%s' does not exist", k.vrf), -1;
    // A slot is taken last, so that a refused address or VRF uses none up.
    return zex::og::take_inline<SL>(l, key, root, err, "Maximum number of servers: %d, delete some first", __func__, __LINE__);
}
const char *ZEXconfig_dns_server_name_get(const void *o) {
    // Sized for the longest name: 45 characters of address, a space, 31 of VRF and the terminator
    // make 78. The buffer is shared by all calls, so a result holds only until the next one; copy
    // it to keep it.
    static char buf[78];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const Srv *s = static_cast<const Srv *>(o);
    char a[46];
    if (network_ip_stringize_address(&s->address, a, sizeof a) != 0) {
        ZEX_LOG_ERR("<%s> can't stringize server_address address", __func__);
        return nullptr;
    }
    if (s->vrf[0]) snprintf(buf, sizeof buf, "%s %.31s", a, s->vrf);
    else snprintf(buf, sizeof buf, "%s", a);
    return buf;
}
int ZEXconfig_dns_server_name_set(void *o, const char *key) {
    if (!given(__func__, __LINE__, {{o, "o"}, {key, "name"}})) return -1;
    Key k;
    network_ip_address_t a;
    // The whole key is read into locals first, so a bad one leaves the server's address and VRF as
    // they were.
    if (!read_key(key, k, a, __func__)) return -1;
    auto *s = static_cast<Srv *>(o);
    s->address = a;
    zex::og::copy_cut(s->vrf, k.vrf);
    return 0;
}
int ZEXconfig_dns_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dns_server, ZEXconfig_init_dns_server, __func__, __LINE__, false);
}
// Resets the servers in use, one by one, and stops at the first failure; those before it stay
// reset.
int ZEXconfig_dns_servers_default(void *l, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *list = static_cast<SL *>(l);
    // The list arrives as an untyped pointer, so its header is compared with the expected type
    // before any element is touched.
    if (list->hdr.type != ZEXconfig_type__dns_servers) return -1;
    for (Srv &s : list->element)
        if (ZEXobject_in_use(&s) && ZEXconfig_dns_server_default(&s, root, err, 2) != 0) return -1;
    return 0;
}

// ---- static hosts

int ZEXconfig_dns_ip_hosts_alloc(void *l, const char *, void *, ZEXobject_error_description *) {
    return zex::dhcp::alloc_slot<HL>(l, __func__, __LINE__);
}
int ZEXconfig_dns_ip_hosts_create(void *l, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *list = static_cast<HL *>(l);
    // The list is kept sorted, so the name is needed to find the slot. An index outside the array,
    // on either side, is reported as a full list.
    const int idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(list, name, root, err);
    if (idx < 0 || idx >= ZEXCONFIG_DNS_IP_HOSTS_CNT) {
        zex::err::append(err, "Maximum number of IP hosts: %d, delete some first", ZEXCONFIG_DNS_IP_HOSTS_CNT);
        return -1;
    }
    // Only an empty slot is allocated and initialised; a record already in place is used again as
    // it is.
    if (!list->element[idx]) {
        auto *h = static_cast<Host *>(ZEXobject_element_zalloc(sizeof(Host)));
        if (!zex::given(
                __func__, __LINE__, {{h, "ip_hosts->element[idx]"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
            return -1;
        }
        list->element[idx] = h;
        ZEXconfig_init_dns_ip_host(h, list);
    }
    // The record is now in use, but its host name and address are not written here: they come from
    // the name, through ZEXconfig_dns_ip_host_name_set.
    ZEXobject_set_in_use(&list->element[idx]->hdr, 1);
    return idx;
}
int ZEXconfig_dns_ip_hosts_clear(void *l, uint32_t idx) {
    return zex::og::free_slot(static_cast<HL *>(l), idx, "ip_host", __func__, __LINE__);
}
const char *ZEXconfig_dns_ip_host_name_get(const void *o) {
    // Two buffers used in turn, so that two names can be held at once, for instance to compare two
    // hosts; a third call overwrites the first. Each has room for 254 characters of host name, a
    // space, 45 of address and the terminator, 301 in all.
    static char bufs[2][302];
    static int turn = 0;
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const Host *h = static_cast<const Host *>(o);
    char a[46];
    if (network_ip_stringize_address(&h->address, a, sizeof a) != 0) {
        ZEX_LOG_ERR("<%s> can't stringize host_address address", __func__);
        return nullptr;
    }
    char *buf = bufs[turn];
    turn ^= 1;
    // Host name first, then address, the order in which name_set scans them.
    snprintf(buf, sizeof bufs[0], "%.254s %s", h->host_name, a);
    return buf;
}
int ZEXconfig_dns_ip_host_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char host[256] = "", addr[256] = "";
    if (zex::core::KeyScan(name).word(host).word(addr).count() != 2 || strlen(addr) > 15) {
        ZEX_LOG_ERR("<%s> Wrong name format", __func__);
        return -1;
    }
    auto *h = static_cast<Host *>(o);
    if (network_ip_parse_address(addr, &h->address) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_parse_address error", __func__);
        return -1;
    }
    // Copied only after the address has parsed, so a bad address leaves the host name alone.
    zex::og::copy_cut(h->host_name, host);
    return 0;
}
void *ZEXconfig_dns_ip_host_default_get(void) {
    // Built on the first call and kept for the life of the process; every caller gets the same
    // record and should leave it unchanged.
    static Host *rec = zex::og::default_record<Host>(ZEXconfig_init_dns_ip_host);
    return rec;
}
int ZEXconfig_dns_ip_host_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (zex::dhcp::reset_element(o, root, err, ZEXconfig_type__dns_ip_host, ZEXconfig_init_dns_ip_host, __func__, __LINE__,
                                 false) != 0)
        return -1;
    void *parent = static_cast<Host *>(o)->hdr.parent;
    // The reset changes the name the list is sorted by, so flags 2 asks for the order to be
    // restored. The reset of the whole list passes 1 instead, to avoid sorting while it walks the
    // slots.
    if (flags == 2 && parent) ZEXobject_list_sort(parent);
    return 0;
}
int ZEXconfig_dns_ip_hosts_default(void *l, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{l, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *list = static_cast<HL *>(l);
    if (list->hdr.type != ZEXconfig_type__dns_ip_hosts) return -1;
    // Flag 1 keeps the single resets from sorting, which could move records between slots while
    // the loop goes by index.
    for (int i = ZEXCONFIG_DNS_IP_HOSTS_CNT - 1; i >= 0; --i)
        if (ZEXobject_in_use(list->element[i]) && ZEXconfig_dns_ip_host_default(list->element[i], root, err, 1) != 0) return -1;
    // Taken before the list is cleared, because the init that follows needs the parent to put back
    // into the header.
    void *parent = list->hdr.parent;
    ZEXobject_clear(list, root, err, 0);
    ZEXconfig_init_dns_ip_hosts(list, parent);
    return 0;
}

// ---- checks

int ZEXconfig_check_dns_enable(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (err) zex::err::write(err, "check 'enable': internal error");
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    // There is no rule on the value itself: just a negative result refuses it. Unlike in the
    // source address check, err may be null here.
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    return g < 0 ? -1 : 0;
}

int ZEXconfig_check_dns_source_address(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int g = zex::dhcp::value_given(v, size, __func__, __LINE__);
    // Zero ends the check as passed, a negative result as failed; only a positive one leads to the
    // checks below.
    if (g <= 0) return g;
    if (size != kSourceSize) return ZEXlog_is_ne(__func__, __LINE__, "size", size, kSourceSize), -1;
    if (ZEXconfig_ip_source_get_type(v) == ZEXconfig_ip_source_address) zex::err::append(err, "check domain 'source-address': ");
    if (ZEXconfig_ip_source_check(root, v, "", 1, 1, err) != 0) return -1;
    // Drops the prefix appended above, so that an accepted value leaves no message behind.
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_check_dns(ZEXconfigs *cfgs, ZEXconfig_dns_t *d, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {d, "cfg"}, {err, "err"}})) return -1;
    if (d->enable == 1) ZEXconfig_check_dns_enable(&cfgs->candidate, d, &d->enable, 1, err);
    // A source address still at its default is accepted without a further check. Otherwise the
    // rules are applied against the candidate configuration.
    if (ZEXconfig_ip_source_is_default(d->source_address)) return 0;
    return ZEXconfig_check_dns_source_address(&cfgs->candidate, d, d->source_address, kSourceSize, err);
}

// The VRF deletion guard's scan: the first name server in use placed in the VRF.
int ZEXconfig_vrf_users_dns_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const Srv &s : as_root(root)->dns.servers.element) {
        // A server without a VRF is passed over before the comparison, so it never counts as a
        // user, whatever name is asked for.
        if (!ZEXobject_in_use(&s) || !s.vrf[0] || !lh_netns_eq(s.vrf, vrf)) continue;
        char a[46];
        if (network_ip_stringize_address(&s.address, a, sizeof a) != 0) {
            ZEX_LOG_ERR("<%s> can't stringize server_address address", __func__);
            return -1;
        }
        snprintf(user->vrf, sizeof user->vrf, "%.31s", s.vrf);
        snprintf(user->text[0], sizeof user->text[0], "%s", a);
        return 1;
    }
    return 0;
}

}  // extern "C"
