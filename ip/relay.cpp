// DHCP relay helper addresses and DHCPv6 relay destinations of an interface.
#include <cstring>
#include <vector>

#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"
#include "core/creation_rules.hpp"
#include "core/index_scope.hpp"

using namespace zex::ip;

namespace {

using R = ZEXconfig_ip_iface_t;
using HA = ZEXconfig_ip_iface_helper_address_t;
using HL = ZEXconfig_ip_iface_helper_addresses_rec_t;
using RI = ZEXconfig_ip_iface_dhcp6_relay_iface_t;
using RL = ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t;
constexpr const char *kDestDefault = "ff05::1:3";

// ---- helper addresses ---------------------------------------------------------------

int helper_byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *a = static_cast<HA *>(o);
        a->address.version = __builtin_bswap32(a->address.version);
    }
    return 0;
}
const char *helper_name_get(const void *o) {
    static char buf[46];
    if (!o || network_ip_stringize_address(&static_cast<const HA *>(o)->address, buf, sizeof buf) != 0) return nullptr;
    return buf;
}
int helper_name_set(void *o, const char *name) {
    network_ip_address_t a;
    if (!o || !name || network_ip_parse_address(name, &a) != 0) return -1;
    static_cast<HA *>(o)->address = a;
    return 0;
}
bool parse_addr(const char *name, network_ip_address_t *a, const char *fn) {
    if (name && network_ip_parse_address(name, a) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_parse_address failed on '%s'", fn, name ? name : "");
    return false;
}

constexpr zex::NodeDecl helper_decl() {
    zex::NodeDecl d = zex::leaf("ip_iface_helper_address_ref_init", {});
    d.cb.byte_order = helper_byte_order;
    return d;
}
constexpr zex::NodeDecl kHelperDecl = helper_decl();
constexpr zex::NodeDecl kHelpersDecl = zex::list(
    "ip_iface_helper_addresses_ref_init", ZEXobject_kind_list, ZEXCONFIG_IP_HELPER_ADDRS_CNT,
    zex::ElementDecl{sizeof(HA), ZEXconfig_ip_iface_helper_address_reflection_init, helper_name_get, helper_name_set, nullptr},
    zex::Callbacks{
        .search = ZEXconfig_ip_iface_helper_addresses_search,
        .create = ZEXconfig_ip_iface_helper_addresses_create,
        .alloc = ZEXconfig_ip_iface_helper_addresses_alloc,
    });

// The interface needs an address of the family on each of its active units.
int needs_addresses(const R *iface, uint32_t version, const char *fmt, ZEXobject_error_description *err, const char *fn) {
    const Units active = *ZEXconfig_get_active_units_set_by_object(iface);
    if (!active) return 0;
    Units missing = 0;
    const int r = ZEXconfig_static_addrs_any_addr_exist(&active, iface, version, &missing);
    if (r == -1) return ZEXlog_is_eq(fn, __LINE__, "addr_exist", -1, -1), -1;
    if (r == 1) return 0;
    zex::err::append(err, fmt, iface_name(iface->desc).c_str());
    add_units(err, missing);
    return -1;
}

// ---- DHCPv6 relay destinations ---------------------------------------------------------

const char *relay_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!o || ZEXconfig_iface_stringize_desc(&static_cast<const RI *>(o)->desc, 0, buf, sizeof buf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_ip_iface_dhcp6_relay_iface_name_get");
        return nullptr;
    }
    return buf;
}
bool parse_desc(const char *name, ZEXconfig_iface_desc_t *d, const char *fn) {
    *d = ZEXconfig_iface_desc_none;
    if (name && ZEXconfig_iface_parse_desc_try(name, d) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed for %s", fn, name ? name : "");
    return false;
}
int relay_name_set(void *o, const char *name) {
    ZEXconfig_iface_desc_t d;
    if (!o || !parse_desc(name, &d, "ZEXconfig_ip_iface_dhcp6_relay_iface_name_set")) return -1;
    static_cast<RI *>(o)->desc = d;
    return 0;
}
constexpr zex::AttrDecl kRelayAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(RI, address), "address").with_check(ZEXconfig_check_ip_iface_dhcp6_relay_iface_address),
};
constexpr zex::NodeDecl kRelayDecl = zex::leaf("ip_iface_dhcp6_relay_iface_ref_init", kRelayAttrs);
constexpr zex::NodeDecl kRelaysDecl = zex::list(
    "ip_iface_dhcp6_relay_ifaces_ref_init", ZEXobject_kind_list, ZEXCONFIG_IP_DHCP6_RELAY_CNT,
    zex::ElementDecl{sizeof(RI), ZEXconfig_ip_iface_dhcp6_relay_iface_reflection_init, relay_name_get, relay_name_set, nullptr},
    zex::Callbacks{
        .search = ZEXconfig_ip_iface_dhcp6_relay_ifaces_search,
        .create = ZEXconfig_ip_iface_dhcp6_relay_ifaces_create,
        .alloc = ZEXconfig_ip_iface_dhcp6_relay_ifaces_alloc,
    });

// The DHCPv6 relay rules that read other nodes than the list: the inbound
// interface (the list's owner) has IPv6 on, and no other interface of its
// units relays DHCPv6. A create asks them of its walk; the validation's
// re-check of every relay, in one pass.
constexpr char kIpv6Off[] = "check 'dhcp-relay' : IPv6 disabled on interface '%s'";
constexpr char kOneRelay[] = "check 'dhcp-relay': ipv6 dhcp-relay already being used, disable ipv6 dhcp-relay first";

bool holds_relay(const R *x) {
    for (const RI &r : x->dhcp6_relay.element)
        if (ZEXobject_in_use(&r)) return true;
    return false;
}

// While a load runs, the interfaces that hold a DHCPv6 relay destination, by
// descriptor: a create's rules, which look only at destinations, read those
// instead of walking every IP interface of the router. One walk finds them
// at the scope's first create; a create that gives its interface its first
// destination adds it. Each is found again by its descriptor and read as it
// stands at every use, so one reset or removed since drops out.
struct RelayHolders {
    const void *root = nullptr;
    std::vector<ZEXconfig_iface_desc_t> descs;
};
thread_local RelayHolders t_holders;
void drop_holders() { t_holders = RelayHolders{}; }

// Whether the walk of the IP interfaces over `units` meets x: the list walks
// unit by unit, taking the elements of each unit of the set.
bool walked(const R *x, Units units) { return x->desc.unit <= ZEXOBJECT_MAX_UNITS && ((units >> x->desc.unit) & 1u); }

// fn on each interface holding a destination that the walk of the IP
// interfaces over `units` meets, until it answers nonzero (that answer).
template <typename Fn>
int each_holder(void *root, Units units, Fn fn) {
    const ZEXconfig_ip_ifaces_t *all = &as_root(root)->ip_interfaces.ifaces;
    ZEXobject_LIST_it it;
    if (!zex::core::load_scope_open()) {
        for (ZEXobject_LIST_it_begin(&it, all, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
            if (!holds_relay(x)) continue;
            if (const int r = fn(x)) return r;
        }
        return 0;
    }
    RelayHolders &h = t_holders;
    if (h.root != root) {
        h = RelayHolders{};
        h.root = root;
        zex::core::index_scope_on_close(drop_holders);
        for (ZEXobject_LIST_it_begin(&it, all, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
            if (holds_relay(x)) h.descs.push_back(x->desc);
        }
    }
    for (const ZEXconfig_iface_desc_t &d : h.descs) {
        const R *x = ZEXconfig_ip_iface_get_by_desc(root, &d);
        if (!x || !holds_relay(x) || !walked(x, units)) continue;
        if (const int r = fn(x)) return r;
    }
    return 0;
}

// The interface got a destination: the holders kept learn it.
void holder_learnt(const void *root, const R *in) {
    RelayHolders &h = t_holders;
    if (h.root != root || !zex::core::load_scope_open()) return;
    for (const ZEXconfig_iface_desc_t &d : h.descs)
        if (ZEXconfig_iface_desc_cmp(&d, &in->desc) == 0) return;
    h.descs.push_back(in->desc);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ip_iface_helper_addresses, kHelpersDecl)
ZEX_REFLECTION_INIT(ip_iface_helper_address, kHelperDecl)
ZEX_REFLECTION_INIT(ip_iface_dhcp6_relay_ifaces, kRelaysDecl)
ZEX_REFLECTION_INIT(ip_iface_dhcp6_relay_iface, kRelayDecl)

void ZEXconfig_init_ip_iface_helper_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_helper_address, ZEXconfig_ip_iface_helper_address_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *a = static_cast<HA *>(o);
    network_ip_address_init(&a->address);
}
void ZEXconfig_init_ip_iface_helper_addresses(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_helper_addresses,
                          ZEXconfig_ip_iface_helper_addresses_reflection_init, __func__, __LINE__))
        return;
    for (int i = 0; i < ZEXCONFIG_IP_HELPER_ADDRS_CNT; ++i) ZEXconfig_init_ip_iface_helper_address(&static_cast<HL *>(o)->element[i], o);
}
void ZEXconfig_init_ip_iface_dhcp6_relay_iface(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_dhcp6_relay_iface,
                          ZEXconfig_ip_iface_dhcp6_relay_iface_reflection_init, __func__, __LINE__, false))
        return;
    auto *r = static_cast<RI *>(o);
    // Parsed once: every IP interface record holds a list of these.
    static const struct Parsed {
        bool ok;
        network_ip_address_t address;
    } kDest = [] {
        Parsed p{};
        p.ok = network_ip_parse_address(kDestDefault, &p.address) == 0;
        return p;
    }();
    if (!kDest.ok) {
        ZEX_LOG_ERR("<%s> Can't parse default address %s", __func__, kDestDefault);
        return;
    }
    memcpy(&r->address, &kDest.address, sizeof kDest.address);
    r->desc = ZEXconfig_iface_desc_none;
}
void ZEXconfig_init_ip_iface_dhcp6_relay_ifaces(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_dhcp6_relay_ifaces,
                          ZEXconfig_ip_iface_dhcp6_relay_ifaces_reflection_init, __func__, __LINE__))
        return;
    for (int i = 0; i < ZEXCONFIG_IP_DHCP6_RELAY_CNT; ++i) ZEXconfig_init_ip_iface_dhcp6_relay_iface(&static_cast<RL *>(o)->element[i], o);
}

int ZEXconfig_ip_iface_relays_dhcp(const R *iface) {
    if (!iface) return 0;
    for (const HA &a : iface->helper_addrs.element)
        if (ZEXobject_in_use(&a) && network_ip_address_is_valid(&a.address)) return 1;
    return 0;
}
int ZEXconfig_ip_iface_relays_dhcp6(const R *iface) {
    if (!iface) return 0;
    for (const RI &r : iface->dhcp6_relay.element)
        if (ZEXobject_in_use(&r) && ZEXconfig_iface_desc_is_valid(&r.desc)) return 1;
    return 0;
}

int ZEXconfig_ip_iface_helper_addresses_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    network_ip_address_t a;
    if (!list || !parse_addr(name, &a, __func__)) return -1;
    auto *l = static_cast<HL *>(list);
    for (int i = 0; i < ZEXCONFIG_IP_HELPER_ADDRS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
int ZEXconfig_ip_iface_helper_addresses_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    network_ip_address_t a;
    if (!list || !parse_addr(name, &a, __func__)) return -1;
    auto *l = static_cast<HL *>(list);
    for (int i = 0; i < ZEXCONFIG_IP_HELPER_ADDRS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && network_ip_address_eq(&l->element[i].address, &a)) return i;
    return -1;
}

int ZEXconfig_ip_iface_helper_address_check(const network_ip_address_t *a, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{a, "addr"}, {err, "err"}})) return 1;
    const char *reason = network_ip_address_is_reserved(a)       ? "reserved address can not be used\n"
                         : network_ip_address_is_bcast(a)        ? "broadcast address can not be used\n"
                         : network_ip_address_is_mcast(a)        ? "multicast address can not be used\n"
                         : network_ip_address_is_experimental(a) ? "ipv4 class E unsupported\n"
                                                                 : nullptr;
    if (!reason) return 0;
    zex::err::replace(err, "%s", reason);
    return 1;
}

int ZEXconfig_ip_iface_helper_addresses_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_helper_addresses_create", __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        auto *l = static_cast<HL *>(list);
        R *iface = iface_of_child(l);
        if (!zex::given("ZEXconfig_ip_iface_helper_addresses_create", __LINE__, {{iface, "parent"}})) return -1;
        if (require_routed(root, iface->desc, err, "ZEXconfig_ip_iface_helper_addresses_create", "Can not enable DHCP relay on interface %s") != 0) return -1;
        // The interface's own addresses are not asked for here: a saved file
        // lists "helper-addrs" before "static-addrs", so the rule is enforced by
        // the check of the interface on the whole configuration.
        network_ip_address_t a;
        if (network_ip_parse_address(name, &a) != 0) return zex::err::append(err, "wrong address format: '%s'", name), -1;
        if (ZEXconfig_ip_iface_helper_address_check(&a, err)) return -1;
        for (int i = 0; i < ZEXCONFIG_IP_HELPER_ADDRS_CNT; ++i) {
            HA &e = l->element[i];
            if (ZEXobject_in_use(&e) || network_ip_address_is_valid(&e.address)) continue;
            ZEXobject_set_in_use(&e, 1);
            mark_changed(&e);
            return i;
        }
        zex::err::append(err, "Maximum number of helper addresses: %d, delete some first", ZEXCONFIG_IP_HELPER_ADDRS_CNT);
        return -1;
    });
}

int ZEXconfig_ip_iface_helper_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != ZEXconfig_type__ip_iface_helper_address) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_ip_iface_helper_address(o, parent);
    return 0;
}

int ZEXconfig_check_ip_iface_helper_addresses(ZEXconfigs *cfgs, HL *list, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface_helper_addresses", __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
        const R *iface = iface_of_child(list);
        if (!zex::given("ZEXconfig_check_ip_iface_helper_addresses", __LINE__, {{iface, "parent"}})) return -1;
        bool any = false;
        for (const HA &a : list->element) any = any || ZEXobject_in_use(&a);
        if (!any) return 0;
        return needs_addresses(iface, kVerV4, "check 'dhcp-relay': interface %s has no IPv4 addresses", err, "ZEXconfig_check_ip_iface_helper_addresses");
    });
}

int helper_addr_is_changed(const R *a, const R *b, const void *root) {
    if (!zex::given(__func__, __LINE__, {{a, "iface"}, {b, "check_iface"}, {root, "root"}})) return 0;
    for (const HA &h : a->helper_addrs.element) {
        if (!ZEXobject_in_use(&h)) continue;
        char text[46];
        if (network_ip_stringize_address(&h.address, text, sizeof text) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address failed", __func__);
            return 0;
        }
        if (ZEXconfig_ip_iface_helper_addresses_search(const_cast<HL *>(&b->helper_addrs), text, nullptr, nullptr) < 0) return 1;
    }
    return 0;
}

int helpers_are_changed(ZEXconfigs *cfgs) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return 0;
    ZEXconfig_root_t *sides[2][2] = {{&cfgs->candidate, &cfgs->running}, {&cfgs->running, &cfgs->candidate}};
    for (auto &side : sides) {
        ZEXconfig_root_t *mine = side[0], *other = side[1];
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, &mine->ip_interfaces.ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it)) {
            const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
            if (!ZEXconfig_iface_desc_is_dhcp_interface(&x->desc) || !ZEXconfig_ip_iface_relays_dhcp(x)) continue;
            const R *y = ZEXconfig_ip_iface_get_by_desc(other, &x->desc);
            if (!y) return 1;
            char va[32], vb[32];
            if (vrf_name(mine, x->desc, va) != 0 || vrf_name(other, x->desc, vb) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
                return 0;
            }
            if (!lh_netns_eq(va, vb) || !ZEXconfig_ip_iface_relays_dhcp(y) || helper_addr_is_changed(x, y, mine)) return 1;
        }
    }
    return 0;
}

// ---- DHCPv6 relay --------------------------------------------------------------------------

int ZEXconfig_ip_iface_dhcp6_relay_ifaces_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    ZEXconfig_iface_desc_t d;
    if (!list || !parse_desc(name, &d, __func__)) return -1;
    auto *l = static_cast<RL *>(list);
    for (int i = 0; i < ZEXCONFIG_IP_DHCP6_RELAY_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
int ZEXconfig_ip_iface_dhcp6_relay_ifaces_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    ZEXconfig_iface_desc_t d;
    if (!list || !parse_desc(name, &d, __func__)) return -1;
    auto *l = static_cast<RL *>(list);
    for (int i = 0; i < ZEXCONFIG_IP_DHCP6_RELAY_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && ZEXconfig_iface_desc_cmp(&l->element[i].desc, &d) == 0) return i;
    return -1;
}

int ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_dhcp6_relay_ifaces_create", __LINE__, {{list, "o"}, {name, "name"}, {err, "err"}, {root, "root"}})) return -1;
        zex::err::rewind(err);
        ZEXconfig_iface_desc_t out;
        if (!parse_desc(name, &out, "ZEXconfig_ip_iface_dhcp6_relay_ifaces_create")) return -1;
        auto *l = static_cast<RL *>(list);
        R *in = iface_of_child(l);
        if (!zex::given("ZEXconfig_ip_iface_dhcp6_relay_ifaces_create", __LINE__, {{in, "parent"}})) return -1;
        char in_name_buf[ZEXCONFIG_IFACE_NAME_SIZE] = {}, out_name_buf[ZEXCONFIG_IFACE_NAME_SIZE] = {};
        if (ZEXconfig_iface_stringize_desc(&in->desc, 0, in_name_buf, sizeof in_name_buf) != 0) {
            ZEX_LOG_ERR("<%s> could not be converted to a string desc", "ZEXconfig_ip_iface_dhcp6_relay_ifaces_create");
            return -1;
        }
        const std::string in_name = in_name_buf;
        if (!ZEXconfig_ip_iface_get_by_desc(root, &in->desc)) {
            ZEX_LOG_ERR("<%s> ip interface '%s' not found", "ZEXconfig_ip_iface_dhcp6_relay_ifaces_create", in_name.c_str());
            return -1;
        }
        if (!in->ipv6_enable) return zex::err::append(err, kIpv6Off, in_name.c_str()), -1;
        // Its IPv6 addresses are checked with the interface (they load after this list).
        if (ZEXconfig_iface_stringize_desc(&out, 1, out_name_buf, sizeof out_name_buf) != 0) {
            ZEX_LOG_ERR("<%s> could not be converted to a string desc", "ZEXconfig_ip_iface_dhcp6_relay_ifaces_create");
            return -1;
        }
        const std::string out_name = out_name_buf;
        if (ZEXconfig_iface_desc_cmp(&out, &in->desc) == 0)
            return zex::err::append(err, "check 'dhcp-relay': can't use the same interface '%s' as the inbound and outbound", out_name.c_str()), -1;
        // Only interfaces that hold a destination can break the rules that
        // follow: in a load they come from the holders kept.
        const Units out_units = *ZEXconfig_iface_desc_to_units_set_static(&out);
        const int used = each_holder(root, out_units, [&](const R *x) {
            for (const RI &r : x->dhcp6_relay.element)
                if (ZEXobject_in_use(&r) && ZEXconfig_iface_desc_cmp(&r.desc, &out) == 0) return 1;
            return 0;
        });
        if (used)
            return zex::err::append(err, "check 'dhcp-relay': interface '%s' already being used as an output interfaces in dhcp-relay",
                          out_name.c_str()), -1;
        if (const R *o = ZEXconfig_ip_iface_get_by_desc(root, &out); o && ZEXconfig_ip_iface_relays_dhcp6(o))
            return zex::err::append(err, "check 'dhcp-relay': interface '%s' already being used as an input interfaces in dhcp-relay",
                          out_name.c_str()), -1;
        const Units in_units = *ZEXconfig_iface_desc_to_units_set_static(&in->desc);
        if (each_holder(root, in_units, [&](const R *x) { return x != in ? 1 : 0; }))
            return zex::err::append(err, "%s", kOneRelay), -1;
        for (int i = 0; i < ZEXCONFIG_IP_DHCP6_RELAY_CNT; ++i)
            if (!ZEXobject_in_use(&l->element[i])) {
                ZEXobject_set_in_use(&l->element[i], 1);
                mark_changed(&l->element[i]);
                holder_learnt(root, in);
                return i;
            }
        zex::err::append(err, "Maximum number of DHCPv6 relay interfaces: %d, delete some first", ZEXCONFIG_IP_DHCP6_RELAY_CNT);
        return -1;
    });
}

int ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules(void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    Units units_held = 0, covered = 0;  // the holders' own units, and the units their walks cover
    ZEXobject_error_description why{};
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
        const RI *first = nullptr;
        for (const RI &r : x->dhcp6_relay.element)
            if (ZEXobject_in_use(&r) && !first) first = &r;
        if (!first) continue;
        char in[ZEXCONFIG_IFACE_NAME_SIZE] = {}, out[ZEXCONFIG_IFACE_NAME_SIZE] = {};
        const Units *us = ZEXconfig_iface_desc_to_units_set_static(&x->desc);
        if (!us || x->desc.unit > ZEXOBJECT_MAX_UNITS || ZEXconfig_iface_stringize_desc(&x->desc, 0, in, sizeof in) != 0 ||
            ZEXconfig_iface_stringize_desc(&first->desc, 0, out, sizeof out) != 0) {
            ZEX_LOG_ERR("<%s> could not be converted to a string desc", __func__);
            ZEXobject_LIST_it_break(&it);
            return -1;
        }
        const Units own = static_cast<Units>(1u << x->desc.unit);
        zex::err::clear(&why);
        if (!x->ipv6_enable)
            zex::err::append(&why, kIpv6Off, in);
        else if ((units_held & *us) || (covered & own))
            zex::err::append(&why, "%s", kOneRelay);
        units_held |= own;
        covered |= *us;
        if (!why.text[0]) continue;
        ZEXobject_LIST_it_break(&it);
        char path[96];
        snprintf(path, sizeof path, "ip-interfaces.ifaces[\"%s\"].dhcp6-relay", in);
        return zex::core::creation_rule_broken(err, path, out, why);
    }
    return 0;
}

int ZEXconfig_check_ip_iface_dhcp6_relay_iface_address(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
    if (!ptr) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(__func__, __LINE__, "size", 0, 0), -1;
    // A DHCPv6 destination is an IPv6 address.
    if (!network_ip_address_is_ip6(static_cast<const network_ip_address_t *>(ptr)))
        return zex::err::append(err, "only ipv6 address is supported"), -1;
    return 0;
}

int ZEXconfig_ip_iface_dhcp6_relay_iface_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != ZEXconfig_type__ip_iface_dhcp6_relay_iface) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_ip_iface_dhcp6_relay_iface(o, parent);
    return 0;
}

int ZEXconfig_check_ip_iface_dhcp6_relay_ifaces(ZEXconfigs *cfgs, RL *list, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface_dhcp6_relay_ifaces", __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
        const R *iface = iface_of_child(list);
        if (!zex::given("ZEXconfig_check_ip_iface_dhcp6_relay_ifaces", __LINE__, {{iface, "parent"}})) return -1;
        const bool cluster = cfgs->candidate.cluster.enable == 1;
        bool any = false;
        for (const RI &r : list->element) {
            if (!ZEXobject_in_use(&r)) continue;
            any = true;
            if (cluster && unit_bound(r.desc))
                return zex::err::append(err, "check 'dhcp-relay': you cannot use the %s interface %s as outbound interface when cluster is enabled",
                              ZEXconfig_iface_desc_is_trunk_any(&r.desc) ? "U/N" : "U/S/P", iface_name(r.desc).c_str()), -1;
            if (!cluster && !ZEXconfig_iface_desc_unit_is_local(&r.desc))
                return zex::err::append(err, "check 'dhcp-relay': you cannot use non-local interfaces %s as outbound interface when cluster is disabled",
                              iface_name(r.desc).c_str()), -1;
        }
        if (!any) return 0;
        return needs_addresses(iface, kVerV6, "check 'dhcp-relay': interface %s has no IPv6 addresses", err, "ZEXconfig_check_ip_iface_dhcp6_relay_ifaces");
    });
}

}  // extern "C"
