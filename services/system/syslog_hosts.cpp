// Remote syslog hosts: the servers the router sends its log to, their
// checks (address, identifier, VRF, source, severity, duplicates) and the
// VRF guard's scan.
#include <cstdint>
#include <cstring>

#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "logging_internal.hpp"

namespace {

using HS = ZEXconfig_syslog_hosts_t;
using H = ZEXconfig_syslog_host_t;

constexpr uint32_t kUnset = ZEXCONFIG_SYSLOG_SEVERITY_UNSET;
constexpr uint32_t kDefaultPort = 514;
constexpr uint32_t kUdp = 1;


network_ip_address_t address_of(const H *h) {
    network_ip_address_t a;
    memcpy(&a, &h->host_ip, sizeof a);
    return a;
}

constexpr zex::AttrDecl kHostAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(H, vrf), "vrf-instance").with_check(ZEXconfig_check_syslog_host_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(H, host_ip), "host-ip"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(H, port), "port"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(H, ip_source), "ip-source"),
    zex::enumeration(ZEX_FIELD(H, severity), "severity", ZEXconfig_syslog_host_severity_stringize,
                     ZEXconfig_syslog_host_severity_parse)
        .dflt(kUnset),
    zex::enumeration(ZEX_FIELD(H, transport), "transport", ZEXconfig_stringize_transport, ZEXconfig_parse_transport),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(H, sys_obj_id), "sys-obj-id"),
    zex::enumeration(ZEX_FIELD(H, identifier_type), "identifier-type", ZEXconfig_syslog_host_identifier_type_stringize,
                     ZEXconfig_syslog_host_identifier_type_parse),
};
constexpr zex::ChildDecl kHostChildren[] = {
    zex::child(ZEX_FIELD(H, match), "match", ZEXconfig_syslog_match_reflection_init),
};
constexpr zex::NodeDecl kHostDecl = zex::map("syslog_host_ref_init", kHostAttrs, kHostChildren);

// The host's own addresses rule: no static address of an interface of the
// global VRF, enabled or not.
int own_address(void *root, const H *h, const network_ip_address_t &a, ZEXobject_error_description *err) {
    ZEXconfig_ip_iface_t *found = nullptr;
    int32_t unit = 0;
    const int rc = ZEXconfig_static_addrs_get_iface_by_addr(ZEXconfig_get_active_units_set(root), root, &a, nullptr, 0,
                                                            &found, &unit);
    if (rc == -1) return ZEXlog_is_eq("ZEXconfig_check_syslog_host_host_ip", __LINE__, "addr_exist", rc, -1), -1;
    if (rc != 1 || !found) return 0;
    const ZEXconfig_iface_desc_t d = found->desc;
    zex::err::append(err, "check 'syslog host %s': remote-address '%s' is already used on interface %s", h->name,
                     network_ip_stringize_address_static(&a), ZEXconfig_iface_stringize_desc_static(&d, 0));
    const ZEXobject_units_set units =
        unit == 0 ? *ZEXconfig_get_active_units_set_by_object(found) : static_cast<ZEXobject_units_set>(1u << unit);
    zex::err::add_units(err, units);
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(syslog_host, kHostDecl)

ZEXobject_ref_t *ZEXconfig_syslog_hosts_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "syslog_hosts_ref_init", ZEXobject_kind_list, ZEXCONFIG_SYSLOG_HOSTS_MAX,
        zex::ElementDecl{sizeof(H), ZEXconfig_syslog_host_reflection_init, ZEXconfig_syslog_host_name_get,
                         ZEXconfig_syslog_host_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_syslog_hosts_search,
                       .create = ZEXconfig_syslog_hosts_create,
                       .alloc = ZEXconfig_syslog_hosts_alloc});
    return zex::build(slot, decl);
}

void ZEXconfig_init_syslog_hosts(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_hosts, ZEXconfig_syslog_hosts_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<HS *>(o);
    for (H &h : l->element) ZEXconfig_init_syslog_host(&h, l);
}

void ZEXconfig_init_syslog_host(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__syslog_host, ZEXconfig_syslog_host_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *h = static_cast<H *>(o);
    memset(h->name, 0, sizeof h->name);
    memset(h->vrf, 0, sizeof h->vrf);
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&h->host_ip, &a, sizeof a);
    h->port = kDefaultPort;
    ZEXconfig_ip_source_t s;
    ZEXconfig_init_ip_source(&s);
    memcpy(&h->ip_source, &s, sizeof s);
    h->reserved = 0xFFFFFFFFu;
    h->severity = kUnset;
    h->transport = kUdp;
    h->sys_obj_id = 1;
    h->identifier_type = 0;
    ZEXconfig_init_syslog_match(&h->match, h);
}

const char *ZEXconfig_syslog_host_name_get(const void *element) {
    return element ? static_cast<const H *>(element)->name : nullptr;
}

// A name longer than the field holds is refused rather than cut.
int ZEXconfig_syslog_host_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    auto *h = static_cast<H *>(element);
    const size_t len = strlen(name);
    if (len >= sizeof h->name)
        return ZEXlog_is_mt(__func__, __LINE__, "len", static_cast<long long>(len), sizeof h->name - 1), -1;
    memset(h->name, 0, sizeof h->name);
    memcpy(h->name, name, len);
    return 0;
}

int ZEXconfig_syslog_hosts_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    const auto *l = static_cast<const HS *>(list);
    for (int i = 0; i < ZEXCONFIG_SYSLOG_HOSTS_MAX; ++i)
        if (ZEXobject_in_use(&l->element[i]) && strcmp(l->element[i].name, name) == 0) return i;
    return -1;
}

int ZEXconfig_syslog_hosts_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    return zex::syslog::first_free(*static_cast<const HS *>(list));
}

int ZEXconfig_syslog_hosts_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {err, "err"}})) return -1;
    auto *l = static_cast<HS *>(list);
    const int i = zex::syslog::first_free(*l);
    if (i < 0) {
        zex::err::write(err, "Maximum number of syslog hosts: %d, delete some first", ZEXCONFIG_SYSLOG_HOSTS_MAX);
        return -1;
    }
    ZEXobject_set_in_use(&l->element[i], 1);
    return i;
}

int ZEXconfig_syslog_host_identifier_type_parse(const char *str, uint32_t *data) {
    if (ZEXconfig_syslog_parse_identifier_type(str, data) == 0) return 0;
    ZEX_LOG_ERR("<%s> unknown identifier type '%s'", __func__, str ? str : "");
    return -1;
}

const char *ZEXconfig_syslog_host_identifier_type_stringize(uint32_t value) {
    const char *text = ZEXconfig_syslog_stringize_identifier_type(value);
    if (!text) ZEX_LOG_ERR("<%s> unknown identifier type '%d'", __func__, static_cast<int>(value));
    return text;
}

int ZEXconfig_check_syslog_host_host_ip(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    const auto *h = static_cast<const H *>(o);
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    const char *why = !network_ip_address_is_valid(&a)        ? "check 'syslog host %s': invalid %s-address"
                      : network_ip_address_is_mcast(&a)       ? "check 'syslog host %s': multicast %s-address can not be used"
                      : network_ip_address_is_bcast(&a)       ? "check 'syslog host %s': global broadcast %s-address can not be used"
                      : network_ip_address_is_experimental(&a) ? "check 'syslog host %s': IP class E %s-address can not be used"
                                                              : nullptr;
    if (why) return zex::err::write(err, why, h->name, "host"), -1;
    return own_address(root, h, a, err);
}

int ZEXconfig_check_syslog_host_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE + 1] = "";
    memcpy(vrf, ptr, size < ZEXCONFIG_VRF_NAME_SIZE ? size : ZEXCONFIG_VRF_NAME_SIZE);
    if (!vrf[0]) return 0;
    if (ZEXconfig_vrf_instance_is_exist(&static_cast<ZEXconfig_root_t *>(root)->vrfs, vrf) == 1) return 0;
    zex::err::write(err, "check 'syslog host %s': VRF '%s' does not exist", static_cast<const H *>(o)->name, vrf);
    return -1;
}

int ZEXconfig_check_syslog_host_ip_source(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    const auto *h = static_cast<const H *>(o);
    const network_ip_address_t a = address_of(h);
    if (!network_ip_address_is_valid(&a))
        return zex::err::write(err, "check 'syslog host %s': set remote host ip address first", h->name), -1;
    ZEXconfig_ip_source_t s;
    memcpy(&s, ptr, sizeof s);
    if (ZEXconfig_ip_source_is_default(&s)) return 0;
    zex::err::append(err, ZEXconfig_ip_source_get_type(&s) == ZEXconfig_ip_source_interface
                              ? "check 'syslog host %s source-interface': "
                              : "check 'syslog host %s source-address': ",
                     h->name);
    char vrf[ZEXCONFIG_VRF_NAME_SIZE + 1] = "";
    memcpy(vrf, h->vrf, ZEXCONFIG_VRF_NAME_SIZE);
    uint32_t version;
    memcpy(&version, &a, sizeof version);
    if (ZEXconfig_ip_source_check(root, &s, vrf, version, 0, err) != 0) return -1;
    zex::err::clear(err);
    return 0;
}

int ZEXconfig_check_syslog_host(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {o, "o"}, {err, "err"}})) return -1;
    auto *h = static_cast<H *>(o);
    if (!ZEXobject_in_use(h)) return 0;
    ZEXconfig_root_t *root = &cfgs->candidate;
    if (ZEXconfig_check_syslog_host_host_ip(root, h, &h->host_ip, sizeof h->host_ip, err) != 0) return -1;
    if (h->identifier_type == ZEXCONFIG_SYSLOG_IDENTIFIER_FQDN && !root->dns.domain_name[0]) {
        zex::err::append(err, "check 'syslog host %s': identifier 'fqdn' can be used only when 'domain name' is set",
                         h->name);
        return -1;
    }
    if (h->vrf[0] && ZEXconfig_check_syslog_host_vrf_instance(root, h, h->vrf, sizeof h->vrf, err) != 0) return -1;
    ZEXconfig_ip_source_t s;
    memcpy(&s, &h->ip_source, sizeof s);
    if (!ZEXconfig_ip_source_is_default(&s) &&
        ZEXconfig_check_syslog_host_ip_source(root, h, &h->ip_source, sizeof h->ip_source, err) != 0)
        return -1;
    if (h->severity == kUnset) return zex::err::write(err, "check 'syslog host %s': severity must be set", h->name), -1;
    const network_ip_address_t a = address_of(h);
    for (const H &other : root->syslog.hosts.element) {
        if (&other == h || !ZEXobject_in_use(&other)) continue;
        const network_ip_address_t b = address_of(&other);
        if (!network_ip_address_eq(&a, &b) || other.port != h->port || other.transport != h->transport) continue;
        zex::err::write(err, "check 'syslog host %s': remote address and port alredy configured on 'syslog host %s'",
                        h->name, other.name);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_syslog_hosts(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "list"}, {err, "err"}})) return -1;
    for (H &h : static_cast<HS *>(list)->element)
        if (ZEXobject_in_use(&h) && ZEXconfig_check_syslog_host(cfgs, &h, err) != 0) return -1;
    return 0;
}

int ZEXconfig_syslog_host_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__syslog_host, ZEXconfig_init_syslog_host, __func__);
}

int ZEXconfig_syslog_hosts_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    return zex::syslog::reset_list(o, root, err, ZEXconfig_type__syslog_hosts, __func__, [&] {
        for (H &h : static_cast<HS *>(o)->element)
            if (ZEXobject_in_use(&h) && ZEXconfig_syslog_host_default(&h, root, err, mode) != 0) return -1;
        return 0;
    });
}

// The VRF guard: the first host in use that names the VRF.
int ZEXconfig_vrf_users_syslog_hosts(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const H &h : static_cast<const ZEXconfig_root_t *>(root)->syslog.hosts.element) {
        if (!ZEXobject_in_use(&h) || !h.vrf[0]) continue;
        char own[ZEXCONFIG_VRF_NAME_SIZE + 1] = "";
        memcpy(own, h.vrf, ZEXCONFIG_VRF_NAME_SIZE);
        if (!lh_netns_eq(own, vrf)) continue;
        memcpy(user->vrf, h.vrf, sizeof user->vrf);
        snprintf(user->text[0], sizeof user->text[0], "%s", h.name);
        return 1;
    }
    return 0;
}

}  // extern "C"
