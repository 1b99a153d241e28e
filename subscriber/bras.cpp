// Subscriber control: the "bras-global" node, its per-VRF instances with
// their transparent proxy, their attribute checks, the enable chain and the
// whole-instance check of the area.
#include <cstdio>
#include <cstring>
#include <string>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"
#include "core/check_common.hpp"
#include "zexconfig/access.h"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "zexconfig/vrfs.h"
#include "subscriber/profile_lists.hpp"

using namespace zex::sub;

namespace {

using Global = ZEXconfig_bras_global_t;
using Brases = ZEXconfig_bras_global_brases_t;
using Bras = ZEXconfig_bras_global_bras_t;
using Proxy = ZEXconfig_bras_global_bras_proxy_t;

// The defaults satisfy the rule of ZEXconfig_check_bras_global that the ok threshold is below the
// high one: 8500 < 9000.
constexpr uint32_t kDelay = 10800, kHigh = 9000, kOk = 8500;
// Room for the longest display name: "subscriber-control vrf " has 23 characters, the VRF name at
// most 32, and the terminator makes 56. Buffers handed to ZEXconfig_snprintf_bras_name must have
// this size.
constexpr size_t kDisplaySize = 57;

// Zero is not a filter type to choose: ZEXconfig_check_bras_global_bras_filter_name treats a
// stored 0 as not set.
constexpr zex::enums::Entry kFilterTypes[] = {{ZEXCONFIG_BRAS_FILTER_LOCAL, "local"}, {ZEXCONFIG_BRAS_FILTER_REMOTE, "remote"}};
constexpr ZEXconfig_enum_table_t kFilterTypesT = zex::enums::table(kFilterTypes);
constexpr zex::enums::Enum kFilterType{&kFilterTypesT, nullptr, nullptr, "%%%s-%s-%s: <%s> unknown type %d", nullptr, 0,
                                       zex::enums::Unknown::keep_and_fail};
// One action table serves both filter-action and default-action, so the two accept the same words.
constexpr zex::enums::Enum kAction{&ZEXconfig_enum_bras_action, nullptr, nullptr, nullptr, nullptr, 0,
                                   zex::enums::Unknown::keep_and_fail};
// Guards the text pointer before the table lookup; fn is the public caller's name for the log.
int enum_parse(const zex::enums::Enum &e, const char *str, uint32_t *v, const char *fn) {
    if (!given(fn, __LINE__, {{str, "str"}})) return -1;
    return zex::enums::parse(e, str, v);
}

// An attribute value arrives as pointer and size. Turning it into a std::string gives the lookups
// below a terminated text through c_str().
std::string text_value(const void *ptr, uint32_t size) { return field(static_cast<const char *>(ptr), size); }
// Copied bytewise because ptr is an untyped value pointer with no promise of alignment for the
// struct.
network_ip_address_t address_value(const void *ptr) {
    network_ip_address_t a;
    memcpy(&a, ptr, sizeof a);
    return a;
}

// The instance's display name; false (logged) when it cannot be written.
struct Display {
    // Zeroed, so the text is a valid empty string even before or without a successful format.
    char text[kDisplaySize] = {};
    // Needed by the checks that declare a Display first and let begin_check fill it in.
    Display() = default;
    // The formatter returns the end of the text or null; ok keeps that answer, and users must test
    // it before they go on.
    explicit Display(const Bras &b) { ok = ZEXconfig_snprintf_bras_name(b.name, text) != nullptr; }
    bool ok = false;
};

// The start of an instance attribute check: 1 with the display name made,
// else the check's answer (0: nothing to check, -1).
int begin_check(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size,
                ZEXobject_error_description *err, Display &d) {
    // Has to come first: o is dereferenced for the display name below, and value_args is what vets
    // the arguments.
    const int r = zex::core::value_args(fn, line, root, o, ptr, size, err);
    if (r <= 0) return r;
    d = Display(*static_cast<const Bras *>(o));
    return d.ok ? 1 : -1;
}

// The address-class refusals shared by the NAS address and the proxy's source.
const char *address_class_refusal(const network_ip_address_t &a) {
    // The first class that matches decides the wording, so the order matters for an address that
    // fits more than one. Null means no objection. The texts contain no format directives and are
    // passed as %s arguments.
    if (network_ip_address_is_mcast(&a)) return "multicast address can not be used";
    if (network_ip_address_is_experimental(&a)) return "IPv4 class E address can not be used";
    if (network_ip_address_is_loopback(&a)) return "loopback address can not be used";
    if (network_ip_address_is_reserved(&a)) return "reserved address can not be used";
    return nullptr;
}

// Takes a mutable root; a caller with a const root has to cast, as ZEXconfig_vrf_users_brases
// does.
Brases *brases_of(void *root) { return &as_root(root)->bras_global.brases; }

// The redirect ports are numbers, but the listen ports are names: each names a service object
// group, which its check looks up. That is why the types differ within one pair.
constexpr zex::AttrDecl kProxyAttrs[] = {
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Proxy, http_redirect_port), "http-redirect-port"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, http_listen_ports), "http-listen-ports")
        .with_check(ZEXconfig_check_bras_global_bras_proxy_http_listen_ports)
        .reference(),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Proxy, https_redirect_port), "https-redirect-port"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Proxy, https_listen_ports), "https-listen-ports")
        .with_check(ZEXconfig_check_bras_global_bras_proxy_https_listen_ports)
        .reference(),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Proxy, source_address), "source-address")
        .with_check(ZEXconfig_check_bras_global_bras_proxy_source_address),
};
constexpr zex::NodeDecl kProxyDecl = zex::leaf("bras_global_bras_proxy_ref_init", kProxyAttrs);

// The VRF name is the key of an instance and so is missing here; it goes through the name
// functions. Several checks read other stored fields, which makes the order of setting matter:
// filter-type before filter-name, and the NAS address, profiles and default-action before enable.
constexpr zex::AttrDecl kBrasAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Bras, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, enable), "enable").with_check(ZEXconfig_check_bras_global_bras_enable).element_switch(),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Bras, nas_ip_address), "nas-ip-address")
        .with_check(ZEXconfig_check_bras_global_bras_nas_ip_address),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bras, nas_interface), "nas-interface")
        .with_check(ZEXconfig_check_bras_global_bras_nas_interface),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, sessions_radius_profile), "sessions-radius-profile")
        .with_check(ZEXconfig_check_bras_global_bras_sessions_radius_profile),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, services_radius_profile), "services-radius-profile")
        .with_check(ZEXconfig_check_bras_global_bras_services_radius_profile),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, das_profile), "das-profile")
        .with_check(ZEXconfig_check_bras_global_bras_das_profile),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, quota_expired_reauth), "quota-expired-reauth"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, transparent_acl), "transparent-acl")
        .with_check(ZEXconfig_check_bras_global_bras_transparent_acl)
        .reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, acl), "acl").with_check(ZEXconfig_check_bras_global_bras_acl).reference(),
    zex::enumeration(ZEX_FIELD(Bras, filter_type), "filter-type", ZEXconfig_bras_global_bras_filter_type_stringize,
                     ZEXconfig_bras_global_bras_filter_type_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, filter_name), "filter-name")
        .with_check(ZEXconfig_check_bras_global_bras_filter_name)
        .reference(),
    zex::enumeration(ZEX_FIELD(Bras, filter_action), "filter-action", ZEXconfig_bras_global_bras_filter_action_stringize,
                     ZEXconfig_bras_global_bras_filter_action_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, filter_redirect_url), "filter-redirect-url"),
    zex::enumeration(ZEX_FIELD(Bras, default_action), "default-action", ZEXconfig_bras_global_bras_default_action_stringize,
                     ZEXconfig_bras_global_bras_default_action_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bras, default_redirect_url), "default-redirect-url"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, session_timeout), "session-timeout"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, unknown_mac_filtering), "unknown-mac-filtering"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, mac_authentication), "mac-authentication"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, ip_authentication), "ip-authentication"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Bras, password), "password"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, transparent_traffic_processing), "transparent-traffic-processing"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, l2_roaming_rt_acct), "l2-roaming-rt-acct"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, l2_roaming_enable), "l2-roaming-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, disable_unauth_acct), "disable-unauth-acct"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, dhcp_opt82_enable), "dhcp-opt82-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Bras, failover), "failover"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, dhcp_opt82_life_time), "dhcp-opt82-life-time"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, dhcp_opt82_unaccept_time), "dhcp-opt82-unaccept-time"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, dhcp_opt82_cnt_max), "dhcp-opt82-cnt-max"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, sessions_number_high), "sessions-number-high"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Bras, sessions_number_ok), "sessions-number-ok"),
};
// Adding or dropping an attribute stops the build until this count is changed too, so the table
// can't change length unnoticed.
static_assert(std::size(kBrasAttrs) == 32);
// The proxy is a child node with its own header and attributes, stored by value inside the
// instance.
constexpr zex::ChildDecl kBrasChildren[] = {
    zex::child(ZEX_FIELD(Bras, proxy), "proxy", ZEXconfig_bras_global_bras_proxy_reflection_init),
};
constexpr zex::NodeDecl kBrasDecl = zex::map("bras_global_bras_ref_init", kBrasAttrs, kBrasChildren);
// Instances are keyed by VRF. The search compares keys with lh_netns_eq rather than as plain text.
constexpr zex::NodeDecl kBrasesDecl = zex::list(
    "bras_global_brases_ref_init", ZEXobject_kind_list, ZEXCONFIG_BRASES_CNT,
    zex::ElementDecl{sizeof(Bras), ZEXconfig_bras_global_bras_reflection_init, ZEXconfig_bras_global_bras_name_get,
                     ZEXconfig_bras_global_bras_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_bras_global_brases_search),
                   .create = ZEXconfig_bras_global_brases_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_bras_global_brases_alloc)});
// These two thresholds are separate from the fields of the same name in an instance: the global
// pair starts at 9000 and 8500, an instance's pair at 0.
constexpr zex::AttrDecl kGlobalAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Global, unused_filters_remove_delay), "unused-filters-remove-delay"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Global, filters_server_url), "filters-server-url"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Global, apps_server_url), "apps-server-url"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Global, sessions_number_high), "sessions-number-high"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Global, sessions_number_ok), "sessions-number-ok"),
};
constexpr zex::ChildDecl kGlobalChildren[] = {
    zex::child(ZEX_FIELD(Global, brases), "brases", ZEXconfig_bras_global_brases_reflection_init),
};
constexpr zex::NodeDecl kGlobalDecl = zex::map("bras_global_ref_init", kGlobalAttrs, kGlobalChildren);

// The interface test of a whole instance: an IP interface of the instance's
// VRF with the service enabled on every active unit (or one of no unit).
int interfaces_serve_every_unit(void *root, const Bras &b, const Display &d, ZEXobject_error_description *err) {
    // In these sets bit n stands for unit n, and bit 0 is used below for "no unit". active limits
    // the walk, found collects the units that have a serving interface.
    const ZEXobject_units_set active = *ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set found = 0;
    bool lookup_failed = false;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, &active); !ZEXobject_LIST_it_is_end(&it);) {
        const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        // An empty object-group name means that the interface does not have the service enabled,
        // so it can't count.
        if (!ip->bras_object_group_name[0]) {
            ZEXobject_LIST_it_next(&it);
            continue;
        }
        char vrf[32] = {};
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc error", "is_exist_interface_for_bras");
            // A failed lookup is no proof either way. The flag skips the evaluation below, so the
            // function ends in a refusal with no missing unit named.
            lookup_failed = true;
            ZEXobject_LIST_it_break(&it);
            break;
        }
        if (!lh_netns_eq(vrf, field(b.name).c_str())) {
            ZEXobject_LIST_it_next(&it);
            continue;
        }
        // An interface that belongs to no unit serves the whole instance, so one is enough and the
        // walk can stop.
        if (ip->desc.unit == 0) {
            found |= 1;
            ZEXobject_LIST_it_break(&it);
            break;
        }
        // An interface on unit 2 sets 1 << 2, that is 0x04. The unit is settled by one hit, so the
        // walk moves on by unit rather than by element.
        found |= static_cast<ZEXobject_units_set>(1u << ip->desc.unit);
        ZEXobject_LIST_it_next_unit(&it);
    }
    // Stays 0 after a failed lookup; the units are then appended to the message from an empty set.
    ZEXobject_units_set missing = 0;
    if (!lookup_failed) {
        // Nothing to demand when no unit is active, and nothing left to demand once bit 0 is set.
        if (!active || (found & 1)) return 0;
        // 0x1E covers bits 1 to 4. With units 1 and 2 active, active is 0x06; if an interface was
        // found on unit 1 alone, found is 0x02 and missing becomes 0x04, unit 2. If active has
        // none of these bits, all four have to be found, else bit 0 is reported.
        if (active & 0x1E) missing = static_cast<ZEXobject_units_set>(active & 0x1E & ~found);
        else missing = (found & 0x1E) == 0x1E ? 0 : 1;
        if (!missing) return 0;
    }
    if (!zex::err::append(err, "check %s: enable service-subscriber-control at least one interface or tunnel or bridge",
                          d.text))
        zex::null_line(__func__, __LINE__, "(err)->end");
    // The units belong behind the text appended above, so the two calls must keep this order.
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

// The NAS interface test: it has IP settings and is in the instance's VRF.
int nas_interface_in_vrf(void *root, const Bras &b, const Display &d, ZEXobject_error_description *err) {
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The name is made before the tests since both refusals print it. A descriptor that can't be
    // printed is logged and shown as "unknown", but the tests still run.
    if (ZEXconfig_iface_stringize_desc(&b.nas_interface, 0, name, sizeof name) != 0) {
        const ZEXconfig_iface_desc_t &x = b.nas_interface;
        SYSLOG_message(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", "is_exist_nas_interface", "ZEXconfig_IFACE_STRINGIZE_DESC",
                       "unsupported desc:", x.kind, x.unit, x.slot, x.number, x.vlan1);
        snprintf(name, sizeof name, "unknown");
    }
    // The interface must have an entry among the IP interfaces; a negative index means it has
    // none.
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &b.nas_interface) < 0)
        return zex::err::write(err, "check %s: '%s' does not exist", d.text, name), -1;
    char vrf[32] = {};
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &b.nas_interface, vrf, sizeof vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", "is_exist_nas_interface");
        return zex::err::write(err, "internal error"), -1;
    }
    // Both sides are VRF names, compared by the same function as in the instance search, so one
    // notion of equal VRFs holds in both places.
    if (lh_netns_eq(vrf, field(b.name).c_str())) return 0;
    return zex::err::write(err, "check %s: '%s' included in the other vrf", d.text, name), -1;
}

// Common body of the three profile attributes: das chooses the DAS test, else the RADIUS test.
// These two take the instance before the root, the reverse of the attribute checks. Both are void
// pointers, so swapped arguments would compile.
int profile_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, bool das,
                  const char *fn, int line) {
    const int r = zex::core::value_args(fn, line, root, o, ptr, size, err);
    if (r <= 0) return r;
    const std::string name = text_value(ptr, size);
    return das ? ZEXconfig_check_bras_das_profile(o, root, name.c_str(), err)
               : ZEXconfig_check_bras_radius_profile(o, root, name.c_str(), err);
}

// fmt must take two strings, the display name and then the ACL name, in that order.
int acl_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fmt,
              const char *fn, int line) {
    Display d;
    if (const int r = begin_check(fn, line, root, o, ptr, size, err, d); r <= 0) return r;
    const std::string name = text_value(ptr, size);
    // The search answers with an index, so 0 is a hit and only a negative result means missing.
    if (ZEXconfig_acls_search(&as_root(root)->acls, name.c_str(), root) >= 0) return 0;
    return zex::err::write(err, fmt, d.text, name.c_str()), -1;
}

// Vets the arguments and then leaves the verdict to the test that the whole-proxy check also uses,
// so a single setting and a full check can't disagree.
int listen_ports_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                       const char *kind, const char *fn, int line) {
    const int r = zex::core::value_args(fn, line, root, o, ptr, size, err);
    if (r <= 0) return r;
    return ZEXconfig_check_bras_global_bras_proxy_listen_ports(root, o, ptr, size, kind, err) != 0 ? -1 : 0;
}

}  // namespace

extern "C" {

// Binds the four nodes to their declarations; the child declarations, the element declaration and
// the init functions refer to the resulting reflection_init functions.
ZEX_REFLECTION_INIT(bras_global, kGlobalDecl)
ZEX_REFLECTION_INIT(bras_global_brases, kBrasesDecl)
ZEX_REFLECTION_INIT(bras_global_bras, kBrasDecl)
ZEX_REFLECTION_INIT(bras_global_bras_proxy, kProxyDecl)

void ZEXconfig_init_bras_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bras_global, ZEXconfig_bras_global_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<Global *>(o);
    g->unused_filters_remove_delay = kDelay;
    memset(g->filters_server_url, 0, sizeof g->filters_server_url);
    memset(g->apps_server_url, 0, sizeof g->apps_server_url);
    g->sessions_number_high = kHigh;
    g->sessions_number_ok = kOk;
    // Comes last and goes down the tree: the list initialises its instances, and an instance its
    // proxy.
    ZEXconfig_init_bras_global_brases(&g->brases, g);
}

void ZEXconfig_init_bras_global_brases(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bras_global_brases, ZEXconfig_bras_global_brases_reflection_init, __func__,
                          __LINE__))
        return;
    // Free slots get their defaults too, so an instance created later starts from a known state.
    for (Bras &b : static_cast<Brases *>(o)->element) ZEXconfig_init_bras_global_bras(&b, o);
}

void ZEXconfig_init_bras_global_bras(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bras_global_bras, ZEXconfig_bras_global_bras_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *b = static_cast<Bras *>(o);
    // Clears what lies between the header and the proxy. The header was just filled by init_header
    // and must survive; the proxy has a header of its own and is set up below. A plain field
    // placed after proxy in the struct would not be cleared here.
    memset(reinterpret_cast<uint8_t *>(b) + sizeof b->hdr, 0, offsetof(Bras, proxy) - sizeof b->hdr);
    network_ip_address_init(&b->nas_ip_address);
    ZEXconfig_iface_desc_init(&b->nas_interface);
    // From here on the defaults that differ from zero, so they have to follow the memset. Fields
    // not named stay 0 or empty; in particular enable is off, and sessions_number_high at 0 means
    // no threshold test in ZEXconfig_check_bras.
    b->session_timeout = 120;
    ZEXconfig_init_password(&b->password);
    b->l2_roaming_enable = 1;
    b->dhcp_opt82_life_time = 3600;
    b->dhcp_opt82_unaccept_time = 60;
    b->dhcp_opt82_cnt_max = 10000;
    // Needed because the memset above stops short of the proxy.
    ZEXconfig_init_bras_global_bras_proxy(&b->proxy, b);
}

void ZEXconfig_init_bras_global_bras_proxy(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__bras_global_bras_proxy, ZEXconfig_bras_global_bras_proxy_reflection_init,
                          __func__, __LINE__))
        return;
    auto *p = static_cast<Proxy *>(o);
    // Default ports to redirect to. With both listen-ports names empty,
    // ZEXconfig_check_bras_global_bras_proxy has nothing to look up and passes a fresh proxy.
    p->http_redirect_port = 3128;
    memset(p->http_listen_ports, 0, sizeof p->http_listen_ports);
    p->https_redirect_port = 3144;
    memset(p->https_listen_ports, 0, sizeof p->https_listen_ports);
    network_ip_address_init(&p->source_address);
}

int ZEXconfig_bras_global_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *g = static_cast<Global *>(o);
    // Guards against a node of another type being passed through the untyped pointer; it fails
    // without writing to err.
    if (g->hdr.type != ZEXconfig_type__bras_global) return -1;
    // The instances go first because their reset can fail. In that case the global fields below
    // are still untouched.
    if (ZEXconfig_bras_global_brases_default(&g->brases, root, err, 0) != 0) return -1;
    g->unused_filters_remove_delay = kDelay;
    memset(g->filters_server_url, 0, sizeof g->filters_server_url);
    memset(g->apps_server_url, 0, sizeof g->apps_server_url);
    return 0;
}

// Resets the list by means of the single-instance reset, which is passed as the element step.
int ZEXconfig_bras_global_brases_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Brases>(o, root, err, ZEXconfig_type__bras_global_brases, ZEXconfig_bras_global_bras_default, __func__,
                              __LINE__);
}

// The initialiser passed here is the same as at first set-up, so a reset instance and a new one
// share their defaults.
int ZEXconfig_bras_global_bras_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__bras_global_bras, ZEXconfig_init_bras_global_bras, __func__, __LINE__);
}

// Returns the index of the instance serving the VRF, or a negative value. A disabled instance is
// found as well; ZEXconfig_bras_global_bras_get_by_vrf is the variant for enabled ones.
int ZEXconfig_bras_global_brases_search(void *list, const char *key, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}})) return -1;
    return zex::og::find(static_cast<const Brases *>(list), [&](const Bras &b) { return lh_netns_eq(field(b.name).c_str(), key); });
}

int ZEXconfig_bras_global_brases_alloc(void *list, const char *, void *) { return alloc_slot<Brases>(list, __func__, __LINE__); }

int ZEXconfig_bras_global_brases_create(void *list, const char *key, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The default VRF needs no entry in the VRF list, so it is exempt. For another VRF the answer
    // must be exactly 1, so an error result counts as not existing.
    if (!lh_netns_is_default(key) && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, key) != 1)
        return zex::err::write(err, "VRF %s does not exist", key), -1;
    return zex::og::take_inline<Brases>(list, key, root, err,
                                        "Maximum number of subscriber-control instances: %d, delete some first", __func__,
                                        __LINE__);
}

// The reverse of ZEXconfig_bras_global_bras_name_set: the empty stored name is given out as "1",
// so a key survives being set and read back. The pointer is either the stored field or a literal
// and must not be freed.
const char *ZEXconfig_bras_global_bras_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *b = static_cast<const Bras *>(o);
    return b->name[0] ? b->name : "1";
}

// The global VRF's key "1" is kept as the empty name; a key that does not fit
// the field is refused.
int ZEXconfig_bras_global_bras_name_set(void *o, const char *key) {
    if (!given(__func__, __LINE__, {{o, "o"}, {key, "name"}})) return -1;
    auto *b = static_cast<Bras *>(o);
    // The whole field is zeroed, so no rest of an earlier name stays behind. Other code tests
    // name[0] to recognise the default VRF and relies on this empty form.
    if (!strcmp(key, "1")) return memset(b->name, 0, sizeof b->name), 0;
    return put_name(b->name, key, __func__, __LINE__);
}

// buf must have kDisplaySize bytes, which can't be checked from a bare pointer. The result is the
// end of the text, not its start, and null on failure; callers here use it as a yes or no.
char *ZEXconfig_snprintf_bras_name(const char *name, char *buf) {
    if (!given(__func__, __LINE__, {{name, "name"}, {buf, "buf"}})) return nullptr;
    // Bounded at 32 because the stored name may fill its field; this bound is also what keeps the
    // text within kDisplaySize.
    const std::string vrf = field(name, 32);
    char *end = vrf.empty() ? ZEXconfig_snprintf(buf, kDisplaySize, buf, "subscriber-control")
                            : ZEXconfig_snprintf(buf, kDisplaySize, buf, "subscriber-control vrf %s", vrf.c_str());
    if (!end) zex::null_line(__func__, __LINE__, "end");
    return end;
}

// Named in kBrasAttrs as the parser of "filter-type", with the stringizer below as its reverse.
int ZEXconfig_bras_global_bras_filter_type_parse(const char *str, uint32_t *value) {
    return enum_parse(kFilterType, str, value, __func__);
}
const char *ZEXconfig_bras_global_bras_filter_type_stringize(uint32_t value) {
    return zex::enums::stringize(kFilterType, __func__, value);
}
// Shares kAction with the parser of default-action below; the two differ in the name they log.
int ZEXconfig_bras_global_bras_filter_action_parse(const char *str, uint32_t *value) {
    return enum_parse(kAction, str, value, __func__);
}
int ZEXconfig_bras_global_bras_default_action_parse(const char *str, uint32_t *value) {
    return enum_parse(kAction, str, value, __func__);
}

// Runs for a new value and also from ZEXconfig_check_bras with the stored interface as the value.
// It therefore has to accept an instance that is unchanged, and it judges the interface by ptr,
// not by b.nas_interface.
int ZEXconfig_check_bras_global_bras_nas_interface(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    Display d;
    if (const int r = begin_check(__func__, __LINE__, root, o, ptr, size, err, d); r <= 0) return r;
    const auto &b = *static_cast<const Bras *>(o);
    ZEXconfig_iface_desc_t desc;
    memcpy(&desc, ptr, sizeof desc);
    const bool cluster = as_root(root)->cluster.enable == 1;
    // At most one of the two gets set. refusal is a complete format with two strings; form is a
    // word that goes between them, which needs a format with three. Both null means that the
    // cluster rules have no objection.
    const char *refusal = nullptr, *form = nullptr;
    // Without a cluster the interface must be local. With one, an interface of the unit/slot kind
    // must not name a fixed unit; the wanted form is shown as "U/N" for a trunk and "U/S/P"
    // otherwise.
    if (!cluster && !ZEXconfig_iface_desc_unit_is_local(&desc))
        refusal = "check '%s': you cannot use non-local interfaces %s as nas-interface when cluster is disabled";
    else if (cluster && ZEXconfig_iface_desc_is_unit_slot(&desc) && !ZEXconfig_iface_desc_unit_is_unspec(&desc))
        form = ZEXconfig_iface_desc_is_trunk_any(&desc) ? "U/N" : "U/S/P";
    // The text sits in static storage, so it has to be used before the next call of this function.
    const char *name = ZEXconfig_iface_stringize_desc_static(&desc, 0);
    if (refusal || form) {
        const bool ok = form ? static_cast<bool>(zex::err::append(err,
                                                "check '%s': you cannot use the %s interface %s as nas-interface when "
                                                "cluster is enabled",
                                                d.text, form, name))
                             : static_cast<bool>(zex::err::append(err, refusal, d.text, name));
        if (!ok) zex::null_line(__func__, __LINE__, "(err)->end");
        return -1;
    }
    // Only a valid new interface clashes with a stored address. An invalid descriptor, as in an
    // instance that uses nas-ip-address, passes, which ZEXconfig_check_bras depends on.
    if (ZEXconfig_iface_desc_is_valid(&desc) && network_ip_address_is_valid(&b.nas_ip_address))
        return zex::err::write(err, "check %s: 'nas-interface' and 'nas-ip-address' can't be configured together", d.text), -1;
    return 0;
}

// The counterpart of the interface check: whichever of the two settings is made first blocks the
// other.
int ZEXconfig_check_bras_global_bras_nas_ip_address(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    Display d;
    if (const int r = begin_check(__func__, __LINE__, root, o, ptr, size, err, d); r <= 0) return r;
    const auto &b = *static_cast<const Bras *>(o);
    // Tested before the address class, so while an interface is set this message appears whatever
    // the new address is.
    if (ZEXconfig_iface_desc_is_valid(&b.nas_interface))
        return zex::err::write(err, "check %s: nas-ip-address and nas-interface can't be configured together", d.text), -1;
    const char *why = address_class_refusal(address_value(ptr));
    return why ? (zex::err::write(err, "check %s: %s", d.text, why), -1) : 0;
}

int ZEXconfig_check_bras_global_bras_filter_name(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    Display d;
    if (const int r = begin_check(__func__, __LINE__, root, o, ptr, size, err, d); r <= 0) return r;
    const auto &b = *static_cast<const Bras *>(o);
    // The type decides how the name is judged, so it has to be stored first; a name set before it
    // is refused.
    if (b.filter_type == 0) return zex::err::write(err, "check %s: filter type is invalid", d.text), -1;
    // A remote filter name is not looked up here, so a misspelt one passes. Other types go on to
    // the search among the URL object groups.
    if (b.filter_type == ZEXCONFIG_BRAS_FILTER_REMOTE) return 0;
    const std::string name = text_value(ptr, size);
    if (ZEXconfig_object_group_urls_search_url_by_name(&as_root(root)->object_group.urls, name.c_str(), root)) return 0;
    return zex::err::write(err, "check %s: object-group url %s does not exist", d.text, name.c_str()), -1;
}

// Same lookup as for "acl"; the two differ in the message.
int ZEXconfig_check_bras_global_bras_transparent_acl(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return acl_check(root, o, ptr, size, err, "check %s: ACL '%s' for the bypass traffic does not exist", __func__, __LINE__);
}

// The message speaks of a class-map, but the name is searched among the ACLs by acl_check.
int ZEXconfig_check_bras_global_bras_acl(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return acl_check(root, o, ptr, size, err, "check %s: class-map %s does not exist", __func__, __LINE__);
}

// Both RADIUS attributes pass the same test, so the services profile needs accounting and
// authentication servers as well.
int ZEXconfig_check_bras_global_bras_sessions_radius_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return profile_check(root, o, ptr, size, err, false, __func__, __LINE__);
}
int ZEXconfig_check_bras_global_bras_services_radius_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return profile_check(root, o, ptr, size, err, false, __func__, __LINE__);
}
int ZEXconfig_check_bras_global_bras_das_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return profile_check(root, o, ptr, size, err, true, __func__, __LINE__);
}

// Setting "enable" runs the enable chain on the stored instance, whatever
// the new value.
int ZEXconfig_check_bras_global_bras_enable(void *root, void *o, const void *, uint32_t, ZEXobject_error_description *err) {
    return ZEXconfig_check_bras(root, o, err);
}

// A profile is usable when its servers together cover authentication and accounting. Called for a
// new value through profile_check and for the stored names by ZEXconfig_check_bras.
int ZEXconfig_check_bras_radius_profile(const void *bras, void *root, const char *profile, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{bras, "bras"}, {root, "root"}, {profile, "name"}, {err, "err"}})) return -1;
    const Display d(*static_cast<const Bras *>(bras));
    if (!d.ok) return -1;
    auto *profiles = reinterpret_cast<ZEXconfig_access_radius_profiles_t *>(as_root(root)->access.radius_profiles);
    // p is used below as index into profiles->element, so the negative case has to leave first.
    const int p = ZEXconfig_access_radius_profiles_search(profiles, profile, root);
    if (p < 0) return zex::err::write(err, "check %s: RADIUS profile %s does not exist", d.text, profile), -1;
    // Filled while walking the servers. With usages 3, 3, 4 auth grows to 2, and the 4 then finds
    // auth set and ends the walk with success; 4 before 3 works the same way through acct.
    unsigned auth = 0, acct = 0;
    for (const ZEXconfig_access_radius_profile_server_t &m : profiles->element[p].servers.element) {
        if (!ZEXobject_in_use(&m)) continue;
        const uint32_t usage = radius_member_usage(as_root(root), m);
        // A server with usage 1 is enough by itself, whatever came before it.
        if (usage == 1) return 0;
        if (usage == 3) {
            if (acct) return 0;
            ++auth;
        } else if (usage == 4) {
            if (auth) return 0;
            ++acct;
        }
    }
    // Reached when one side is missing. If auth was counted, accounting is what lacks. Otherwise
    // authentication is reported, also for a profile with no usable server at all.
    return zex::err::write(err,
                           auth ? "check %s: RADIUS profile %s does not have accounting servers"
                                : "check %s: RADIUS profile %s does not have authentification servers",
                           d.text, profile),
           -1;
}

// Beyond existing and having a server, the profile must not be shared: it may belong to the
// instance of one VRF.
int ZEXconfig_check_bras_das_profile(const void *bras, void *root, const char *profile, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{bras, "bras"}, {root, "root"}, {profile, "name"}, {err, "err"}})) return -1;
    const auto &self = *static_cast<const Bras *>(bras);
    const Display d(self);
    if (!d.ok) return -1;
    auto *profiles = reinterpret_cast<ZEXconfig_access_das_profiles_t *>(as_root(root)->access.das_profiles);
    const int p = ZEXconfig_access_das_profiles_search(profiles, profile, root);
    if (p < 0) return zex::err::write(err, "check %s: DAS profile %s does not exist", d.text, profile), -1;
    const bool usable = das_profile_has_server(as_root(root), profiles->element[p]);
    if (!usable) return zex::err::write(err, "check %s: DAS profile %s does not have servers", d.text, profile), -1;
    // Disabled instances count as users too, since enable is not looked at. The instance itself is
    // recognised by its VRF name and not by its address, so the test also works for a copy that is
    // not an element of this root.
    for (const Bras &o : brases_of(root)->element) {
        if (!ZEXobject_in_use(&o) || field(o.das_profile) != profile || lh_netns_eq(field(o.name).c_str(), field(self.name).c_str()))
            continue;
        const Display other(o);
        if (!other.ok) return -1;
        return zex::err::write(err, "check %s: DAS profile %s is used by %s", d.text, profile, other.text), -1;
    }
    return 0;
}

// The chain that has to pass before an instance may run. It stops at the first fault, so err tells
// the next thing to set. Presence of a setting is tested before its content, as the profile tests
// would otherwise report a profile with an empty name as not existing.
int ZEXconfig_check_bras(void *root, const void *bras, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {bras, "bras"}, {err, "err"}})) return -1;
    const auto &b = *static_cast<const Bras *>(bras);
    const Display d(b);
    if (!d.ok) return -1;
    // Writes the message with the display name in front and yields -1 through the comma operator,
    // so that callers can return it directly.
    auto refuse = [&](const char *what) { return zex::err::write(err, "check %s: %s", d.text, what), -1; };
    if (!network_ip_address_is_valid(&b.nas_ip_address) && !ZEXconfig_iface_desc_is_valid(&b.nas_interface))
        return refuse("set nas-ip-address or nas-interface first");
    // The cast is needed because the check has the signature of an attribute callback; it only
    // reads the instance. The call repeats the cluster rules, as cluster mode may have changed
    // since the interface was set.
    if (ZEXconfig_check_bras_global_bras_nas_interface(root, const_cast<Bras *>(&b), &b.nas_interface, sizeof b.nas_interface,
                                                       err) != 0)
        return -1;
    if (!b.sessions_radius_profile[0]) return refuse("set sessions-radius-profile first");
    if (!b.das_profile[0]) return refuse("set das-profile first");
    if (b.default_action == 0) return refuse("set default-action first");
    if (ZEXconfig_check_bras_radius_profile(&b, root, field(b.sessions_radius_profile).c_str(), err) != 0) return -1;
    // The services profile is optional: an empty name skips the test, while the sessions profile
    // above is required.
    if (b.services_radius_profile[0] &&
        ZEXconfig_check_bras_radius_profile(&b, root, field(b.services_radius_profile).c_str(), err) != 0)
        return -1;
    if (ZEXconfig_check_bras_das_profile(&b, root, field(b.das_profile).c_str(), err) != 0) return -1;
    // A high threshold of 0 means that none is set, and the pair is not compared. Otherwise ok
    // must be strictly lower: 8500 with 9000 passes, 9000 with 9000 is refused.
    if (b.sessions_number_high && b.sessions_number_ok >= b.sessions_number_high)
        return refuse("Threshold sessions-number low should be less than high");
    if (ZEXconfig_check_bras_global_bras_proxy(root, const_cast<Proxy *>(&b.proxy), err) != 0) return -1;
    // The last two tests concern failover alone, so an instance without it is done here.
    if (!b.failover) return 0;
    // An empty name is the stored form of the default VRF, so a first character marks another VRF.
    // The call below then names the default VRF by its key "1".
    if (b.name[0]) return refuse("failover may be enabled only for default VRF");
    return ZEXconfig_check_failover_by_type(root, "1", err, 1);
}

// The full check of an instance: the enable chain plus the interface tests. Those are not part of
// the chain, so switching "enable" on succeeds before an interface has the service; the gap is
// caught when the whole configuration is checked.
int ZEXconfig_check_bras_global_bras(void *root, const void *bras, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {bras, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_bras(root, bras, err) != 0) return -1;
    const auto &b = *static_cast<const Bras *>(bras);
    const Display d(b);
    if (!d.ok) return -1;
    // Tested for both kinds of NAS setting, while the test below applies to an instance with a NAS
    // interface and is skipped for one with an address.
    if (interfaces_serve_every_unit(root, b, d, err) != 0) return -1;
    return ZEXconfig_iface_desc_is_valid(&b.nas_interface) ? nas_interface_in_vrf(root, b, d, err) : 0;
}

int ZEXconfig_check_bras_global_brases(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "data"}, {err, "err"}})) return -1;
    // Disabled instances may be incomplete and are passed over. The candidate configuration is
    // given as root, so names are looked up among the settings under check. The first failure ends
    // the loop.
    for (const Bras &b : static_cast<Brases *>(list)->element)
        if (ZEXobject_in_use(&b) && b.enable == 1 && ZEXconfig_check_bras_global_bras(&cfgs->candidate, &b, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_bras_global(ZEXconfigs *cfgs, ZEXconfig_bras_global_t *g, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfg"}, {g, "data"}, {err, "err"}})) return -1;
    // Unlike an instance's thresholds, the global ones have no "not set" case: 0 and 0 are refused
    // too, since 0 >= 0.
    if (g->sessions_number_ok >= g->sessions_number_high)
        return zex::err::write(err, "check: Threshold sessions-number low should be less than high"), -1;
    return ZEXconfig_check_bras_global_brases(cfgs, &g->brases, err);
}

// kind is the word for the message, "HTTP" or "HTTPS". The instance pointer is unused, so the
// caller may pass the proxy node or whatever o it was given.
int ZEXconfig_check_bras_global_bras_proxy_listen_ports(void *root, void *, const void *ptr, uint32_t size, const char *kind,
                                                        ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {ptr, "ptr"}, {kind, "kind"}, {err, "err"}})) return -1;
    const std::string name = text_value(ptr, size);
    const ServiceGroup g = service_group(as_root(root), name.c_str());
    // Stays null for a group that is neither missing nor empty. Both formats take the group name
    // first and then the kind, which lets one write call serve them.
    const char *why = nullptr;
    if (g == ServiceGroup::missing)
        why = "check subscriber-control 'listen-ports': service object group '%s' for transparent %s proxy does not exist";
    else if (g == ServiceGroup::empty)
        why = "check subscriber-control 'listen-ports': service object group '%s' for transparent %s proxy is empty";
    if (!why) return 0;
    zex::err::write_at_end(err, why, name.c_str(), kind);
    return -1;
}

// The callback signature has no room for the kind, so each port attribute needs its own function
// to supply it.
int ZEXconfig_check_bras_global_bras_proxy_http_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return listen_ports_check(root, o, ptr, size, err, "HTTP", __func__, __LINE__);
}
int ZEXconfig_check_bras_global_bras_proxy_https_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err) {
    return listen_ports_check(root, o, ptr, size, err, "HTTPS", __func__, __LINE__);
}

int ZEXconfig_check_bras_global_bras_proxy_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                          ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    // The same address classes are refused as for the NAS address, but the message has no display
    // name: o is not used to make one here.
    const char *why = address_class_refusal(address_value(ptr));
    return why ? (zex::err::write(err, "check subscriber-control 'source-address': %s", why), -1) : 0;
}

int ZEXconfig_check_bras_global_bras_proxy(void *root, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "cfg"}, {err, "err"}})) return -1;
    const auto &p = *static_cast<const Proxy *>(o);
    // The two fields are walked with their labels. An empty name means that no listen group is set
    // and is skipped, so a proxy with neither passes. The first bad group ends the check.
    for (const auto &[ports, kind] : {std::pair{&p.http_listen_ports, "HTTP"}, std::pair{&p.https_listen_ports, "HTTPS"}})
        if ((*ports)[0] && ZEXconfig_check_bras_global_bras_proxy_listen_ports(root, o, *ports, sizeof *ports, kind, err) != 0)
            return -1;
    return 0;
}

// Queries of other areas.
int ZEXconfig_bras_global_brases_search_by_desc(const void *bras_global, const ZEXconfig_iface_desc_t *desc) {
    if (!given(__func__, __LINE__, {{bras_global, "global_brases"}, {desc, "iface"}})) return -1;
    // Gives the index of the first instance whose NAS interface equals desc, or a negative value;
    // enable is not considered.
    return zex::og::find(&static_cast<const Global *>(bras_global)->brases,
                         [&](const Bras &b) { return ZEXconfig_iface_desc_cmp(&b.nas_interface, desc) == 0; });
}

// Unlike the search by key, this finds an instance only while it is enabled. Null stands for both
// bad arguments and no match. The pointer leads into the list itself, so it is valid as long as
// the list is.
const void *ZEXconfig_bras_global_bras_get_by_vrf(const void *bras_list, const char *vrf) {
    if (!given(__func__, __LINE__, {{bras_list, "brases"}, {vrf, "vrf_instance"}})) return nullptr;
    const auto *l = static_cast<const Brases *>(bras_list);
    const int i = zex::og::find(l, [&](const Bras &b) { return b.enable == 1 && lh_netns_eq(field(b.name).c_str(), vrf); });
    return i < 0 ? nullptr : &l->element[i];
}

// A VRF is used while a subscriber-control instance serves it.
int ZEXconfig_vrf_users_brases(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // The cast is needed because brases_of takes a mutable root; the loop only reads.
    for (const Bras &b : brases_of(const_cast<void *>(root))->element) {
        // An instance with an empty name serves the default VRF and is not reported as a user. A
        // disabled instance is reported, so it keeps its VRF marked as used.
        if (!ZEXobject_in_use(&b) || !b.name[0] || !lh_netns_eq(field(b.name).c_str(), vrf)) continue;
        // user is filled on a hit alone; with the result 0 it is left as the caller passed it.
        zex::og::copy_cut(user->vrf, field(b.name).c_str());
        return 1;
    }
    return 0;
}

}  // extern "C"
