// Static addresses of an interface: the unit-ranged list under
// "static-addrs", its element, names, filter, resets, the area check and the
// validation of one address.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/addr_index.hpp"
#include "core/key_scan.hpp"
#include "core/last_parse.hpp"
#include "core/list_kinds.hpp"
#include "core/plain_prefix.hpp"
#include "iface_facts.hpp"
#include "iface_vrfs.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "ip_words.hpp"
#include "prefetch.hpp"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ip;

namespace {

using P = ZEXconfig_ip_iface_prefix_t;
using L = ZEXconfig_ip_iface_prefixes_t;
constexpr int kPerUnit = ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT;

int prefix_byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *p = static_cast<P *>(o);
        p->prefix.address.version = __builtin_bswap32(p->prefix.address.version);
        p->prefix.prefix_len = __builtin_bswap32(p->prefix.prefix_len);
    }
    return 0;
}

constexpr zex::AttrDecl kPrefixAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, secondary), "secondary").with_check(ZEXconfig_check_ip_iface_prefix_secondary),
};
constexpr zex::NodeDecl prefix_decl() {
    zex::NodeDecl d = zex::leaf("ip_iface_prefix_ref_init", kPrefixAttrs);
    d.cb.byte_order = prefix_byte_order;
    return d;
}
constexpr zex::NodeDecl kPrefixDecl = prefix_decl();

constexpr zex::NodeDecl kListDecl = zex::list(
    "ip_iface_prefixes_ref_init", ZEXobject_kind_plist, ZEXCONFIG_IP_IFACE_PREFIXES_CNT,
    zex::ElementDecl{sizeof(P), ZEXconfig_ip_iface_prefix_reflection_init, ZEXconfig_ip_iface_prefix_name_get,
                     ZEXconfig_ip_iface_prefix_name_set, ZEXconfig_ip_iface_prefix_default_get},
    zex::Callbacks{
        .names_get = ZEXconfig_ip_iface_prefixes_names_get,
        .elements_range_get = ZEXconfig_ip_iface_prefixes_elements_range_get,
        .search = ZEXconfig_ip_iface_prefixes_search,
        .create = ZEXconfig_ip_iface_prefixes_create,
        .alloc = ZEXconfig_ip_iface_prefixes_alloc,
        .clear = ZEXconfig_ip_iface_prefixes_clear,
        .filter_init = ZEXconfig_ip_iface_prefixes_filter_init,
        .filter_is_filtered_object = ZEXconfig_ip_iface_prefixes_filter_is_filtered_object,
    },
    ZEXobject_unit_mode_range);

// The last name split, as a load names each new element three times (its
// search, its create, its name-set) and then prints the name of what it made.
struct UnitPrefix {
    int32_t unit;
    network_ip_prefix_t prefix;
    // The element printing this unit and prefix prints the very name split:
    // an IPv4 name of the plain form, with its unit written when it is one.
    bool prints_as_name;
};
thread_local zex::core::LastParse<UnitPrefix, 64> t_last;

// Splits an element name into its unit and prefix.
bool parse_name(const char *name, int32_t *unit, network_ip_prefix_t *prefix, const char *fn) {
    if (const UnitPrefix *kept = t_last.find(name)) {
        *unit = kept->unit;
        *prefix = kept->prefix;
        return true;
    }
    // The plain forms the library writes are read directly; they split as
    // the general parses below split them.
    if (name && name[0] != 'u' && zex::core::read_plain_ipv4_prefix(name, *prefix)) {
        *unit = 0;
        t_last.keep(name, {0, *prefix, true});
        return true;
    }
    if (name && zex::core::read_plain_unit_ipv4_prefix(name, *unit, *prefix)) {
        t_last.keep(name, {*unit, *prefix, *unit > 0});
        return true;
    }
    const char *rest = nullptr;
    if (ZEXobject_obj_name_with_unit_parse(name, unit, &rest) != 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_parse failed", fn);
        return false;
    }
    network_ip_prefix_init(prefix);
    if (network_ip_parse_prefix(rest, prefix) != 0) {
        ZEX_LOG_ERR("<%s> cannot parse prefix '%s'", fn, rest);
        return false;
    }
    t_last.keep(name, {*unit, *prefix, false});
    return true;
}

// The name of the element the last split named, when p holds its unit and
// prefix and prints as that name: null otherwise.
const char *kept_name_of(const P *p) {
    const char *name = nullptr;
    const UnitPrefix *kept = t_last.last(&name);
    if (!kept || !kept->prints_as_name || kept->unit != p->unit) return nullptr;
    return same_words(kept->prefix, p->prefix) ? name : nullptr;
}

// The slots of the block that a name's unit selects: 8 per unit from slot 0,
// so that an interface bound to one unit keeps its addresses (named without
// unit) in slots 0 to 7.
bool block_of(L *, int32_t unit, uint32_t *first, uint32_t *last) {
    if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return false;
    *first = static_cast<uint32_t>(unit) * kPerUnit;
    *last = *first + kPerUnit - 1;
    return true;
}

// The slot of the name's unit block that the test picks, or -1 (also for a
// name that does not parse).
template <typename Pick>
int find_in_block(void *list, const char *name, const char *fn, int line, Pick pick) {
    if (!zex::given(fn, line, {{list, "o"}, {name, "name"}})) return -1;
    int32_t unit;
    network_ip_prefix_t prefix;
    uint32_t f, l;
    auto *lst = static_cast<L *>(list);
    if (!parse_name(name, &unit, &prefix, fn) || !block_of(lst, unit, &f, &l)) return -1;
    for (uint32_t i = f; i <= l; ++i)
        if (pick(lst->element[i], prefix)) return static_cast<int>(i);
    return -1;
}


}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ip_iface_prefixes, kListDecl)
ZEX_REFLECTION_INIT(ip_iface_prefix, kPrefixDecl)

void ZEXconfig_init_ip_iface_prefixes(void *o, void *parent) {
    zex::init_header(o, parent, ZEXconfig_type__ip_iface_prefixes, ZEXconfig_ip_iface_prefixes_reflection_init,
                     __func__, __LINE__);
}

void ZEXconfig_init_ip_iface_prefix(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ip_iface_prefix, ZEXconfig_ip_iface_prefix_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    p->unit = -1;
    network_ip_prefix_init(&p->prefix);
    p->secondary = 0;
}

// The element's initial record: what a save compares against and what a
// load gives an attribute that the file leaves out ("secondary" 0, primary).
void *ZEXconfig_ip_iface_prefix_default_get(void) {
    static P *rec = zex::og::default_record<P>(ZEXconfig_init_ip_iface_prefix);
    return rec;
}

const char *ZEXconfig_ip_iface_prefix_name_get(const void *o) {
    static char buf[54];
    if (!o) return nullptr;
    const P *p = static_cast<const P *>(o);
    // A load prints the name of each element it has just named.
    if (const char *kept = kept_name_of(p)) {
        const size_t n = strlen(kept);
        if (n < sizeof buf) {
            memcpy(buf, kept, n + 1);
            return buf;
        }
    }
    const char *text = network_ip_stringize_prefix_static(&p->prefix);
    if (!text || !*text) return nullptr;
    if (p->unit <= 0) {
        const size_t n = strlen(text);
        if (n >= sizeof buf) return nullptr;
        memcpy(buf, text, n + 1);
        return buf;
    }
    return ZEXobject_obj_name_with_unit_stringize(p->unit, text, buf, sizeof buf) == 0 ? buf : nullptr;
}

int ZEXconfig_ip_iface_prefix_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int32_t unit = 0;
    network_ip_prefix_t prefix;
    if (!parse_name(name, &unit, &prefix, __func__)) return -1;
    auto *p = static_cast<P *>(o);
    p->unit = unit;
    p->prefix = prefix;
    return 0;
}

int ZEXconfig_ip_iface_prefixes_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {first, "first"}, {last, "last"}})) return -1;
    if (static_cast<int32_t>(unit) == -1) return ZEXlog_is_eq(__func__, __LINE__, "unit", -1, -1), -1;
    const ZEXconfig_ip_iface_t *iface = iface_of_prefixes(list);
    return prefix_block(iface, iface && unit_bound(iface->desc), unit, first, last) ? 1 : 0;
}


int ZEXconfig_ip_iface_prefixes_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    return find_in_block(list, name, __func__, __LINE__, [](const P *e, const network_ip_prefix_t &prefix) {
        return ZEXobject_in_use(e) && network_ip_prefix_eq(&e->prefix, &prefix);
    });
}

int ZEXconfig_ip_iface_prefixes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return find_in_block(list, name, __func__, __LINE__,
                         [](const P *e, const network_ip_prefix_t &) { return !ZEXobject_in_use(e); });
}

int ZEXconfig_ip_iface_prefixes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int32_t unit;
    network_ip_prefix_t prefix;
    if (!parse_name(name, &unit, &prefix, __func__)) return -1;
    auto *lst = static_cast<L *>(list);
    ZEXconfig_ip_iface_t *iface = iface_of_prefixes(lst);
    if (!iface) {
        const void *par = lst->hdr.parent;
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                   ZEXconfig_type__ip_iface, par ? static_cast<int>(static_cast<const ZEXobject_header_t *>(par)->type) : -1);
        zex::null_line(__func__, __LINE__, "ip_iface");
        return -1;
    }
    // The lines of the record, far from its address slots, that the rules
    // read (the unnumbered settings and "ipv6 enable") and the create writes
    // (the client of the family), mostly untouched since the record was
    // made: they come in while the interface's VRF is looked up.
    const bool v6 = zex::net::prefix_is_ip6(&prefix);
    zex::prefetch(&iface->ipv4_unnumbered);
    zex::prefetch(v6 ? &iface->dhcp6_client.enable : &iface->dhcp_client.enable);
    // What the rules ask of the interface, asked once for its addresses.
    IfaceFacts facts(root, iface);
    char vrf[32];
    if (facts.vrf_name(vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return -1;
    }
    Units units = unit != 0 ? static_cast<Units>(1u | (1u << unit)) : units_of_iface(iface);
    if (check_static_addr(iface, &units, &prefix, unit, vrf, 1, err, &facts) != 0) return -1;
    uint32_t f, l;
    if (!block_of(lst, unit, &f, &l)) {
        ZEX_LOG_ERR("<%s> Maximum number of static address: %d", __func__, kPerUnit);
        return -1;
    }
    int idx = -1;
    for (uint32_t i = f; i <= l && idx < 0; ++i)
        if (!lst->element[i]) idx = static_cast<int>(i);
    for (uint32_t i = f; i <= l && idx < 0; ++i)
        if (!ZEXobject_in_use(lst->element[i])) idx = static_cast<int>(i);
    if (idx < 0) {
        ZEX_LOG_ERR("<%s> Maximum number of static address: %d", __func__, kPerUnit);
        return -1;
    }
    P *slot = lst->element[idx];
    const bool fresh = !slot;
    if (fresh) {
        slot = static_cast<P *>(ZEXobject_element_zalloc(sizeof(P)));
        lst->element[idx] = slot;
        if (!zex::given(
                __func__, __LINE__, {{slot, "prefix"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", __func__);
            return -1;
        }
        ZEXconfig_init_ip_iface_prefix(slot, lst);
    }
    // The address takes over from the client of its family; only after every
    // refusal is behind us, so that a failed create changes nothing.
    const bool v4 = zex::net::prefix_is_ip4(&prefix);
    if (v4) iface->dhcp_client.enable = 0;
    else iface->dhcp6_client.enable = 0;
    ZEXobject_set_in_use(&slot->hdr, 1);
    // A record just made carries the marks of its init already.
    if (!fresh) mark_changed(slot);
    if (v4 && kinds::has_secondary_addresses(iface->desc.kind)) slot->secondary = 1;
    addr_index_added(root, iface, prefix);
    return idx;
}

int ZEXconfig_ip_iface_prefixes_clear(void *list, uint32_t idx) {
    auto *lst = static_cast<L *>(list);
    if (!lst || idx >= ZEXCONFIG_IP_IFACE_PREFIXES_CNT || !lst->element[idx])
        return zex::null_line(__func__, __LINE__, "prefixes->element[idx]", -1);
    ZEXconfig_ip_addr_index_stale();
    free(lst->element[idx]);
    lst->element[idx] = nullptr;
    return 0;
}

const char *get_check_ip_str(const network_ip_prefix_t *prefix) {
    zex::given(__func__, __LINE__, {{prefix, "prefix"}});
    return prefix && network_ip_prefix_is_ip6(prefix) ? "check 'ipv6 address': " : "check 'ip address': ";
}

// ---- names and filter ----------------------------------------------------------

int ZEXconfig_ip_iface_prefixes_names_get(void *root, void *list, const char *filter, char **buff_str,
                                          uint32_t *buff_size, uint32_t *buff_curr_size) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_prefixes_names_get", __LINE__,
                        {{root, "root"}, {list, "o"}, {buff_str, "buff_str"}, {buff_size, "buff_size"},
                         {buff_curr_size, "buff_curr_size"}}))
            return -1;
        auto *lst = static_cast<L *>(list);
        uint32_t versions[2] = {kVerV4, kVerV6};
        int nver = 2;
        bool no_mask = false, vrrp = false;
        if (filter) {
            std::string f(filter);
            std::string first = f.substr(0, f.find(' '));
            if (first == "ipv4") versions[0] = kVerV4;
            else if (first == "ipv6") versions[0] = kVerV6;
            else return 0;
            nver = 1;
            for (size_t pos = f.find(' '); pos != std::string::npos; pos = f.find(' ', pos + 1)) {
                if (f.compare(pos + 1, 7, "no_mask") == 0) no_mask = true;
                if (f.compare(pos + 1, 4, "vrrp") == 0) vrrp = true;
            }
        }
        // One address, with or without its length; -1 without appending when it
        // cannot be printed.
        const auto print = [&](const network_ip_prefix_t &prefix) {
            char text[51];
            if (no_mask ? network_ip_stringize_address(network_ip_prefix_get_address(&prefix), text, 47) != 0
                        : network_ip_stringize_prefix(&prefix, text, sizeof text) != 0) {
                ZEX_LOG_DBG("<%s> %s", "print_single_address", no_mask ? "Can't stringize ip address" : "Can't stringize ip prefix");
                return -1;
            }
            return ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, text);
        };
        int rc = 0;
        for (int v = 0; v < nver; ++v)
            for (int i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) {
                const P *p = lst->element[i];
                if (ZEXobject_in_use(p) && network_ip_prefix_get_version(&p->prefix) == versions[v]) rc |= print(p->prefix);
            }
        if (vrrp) {
            // The virtual addresses of the interface's enabled groups of that version.
            const ZEXconfig_ip_iface_t *iface = iface_of_prefixes(lst);
            const ZEXconfig_ip_interfaces_t &ipi = as_root(root)->ip_interfaces;
            if (!iface || ZEXconfig_ip_iface_search_by_desc(&ipi, &iface->desc) < 0) {
                rc |= -1;
            } else {
                for_each_vrrp(vrrps_of(ipi), *ZEXconfig_iface_desc_to_units_set_static(&iface->desc), [&](const ZEXconfig_vrrp_t &g) {
                    if (!g.enable || g.ip_version != versions[0] || ZEXconfig_iface_desc_cmp(&g.desc, &iface->desc) != 0) return true;
                    for (const ZEXconfig_vrrp_virtual_ip_t &vip : g.virtual_ips.element)
                        if (ZEXobject_in_use(&vip)) rc |= print(vip.prefix);
                    return true;
                });
            }
        }
        if (rc) ZEX_LOG_DBG("<%s> internal error", "ZEXconfig_ip_iface_prefixes_names_get");
        return rc;
    });
}

int ZEXconfig_ip_iface_prefixes_filter_init(void *filter, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_ip_iface_prefixes_filter_init", __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
        auto *f = static_cast<ZEXconfig_ip_iface_prefixes_filter_t *>(filter);
        *f = {};
        std::string s(text);
        std::vector<std::string> tok;
        for (size_t b = 0; b <= s.size();) {
            size_t e = s.find(' ', b);
            if (e == std::string::npos) e = s.size();
            if (e > b) tok.push_back(s.substr(b, e - b));
            b = e + 1;
        }
        for (size_t i = 0; i < tok.size(); ++i) {
            const std::string &t = tok[i];
            if (t == "all") return f->set = f->all = 1, 0;
            if (t == "primary") { f->primary = 1; continue; }
            if (t != "unit" && t != "version") {
                ZEX_LOG_ERR("<%s> invalid filter token '%s'", "ZEXconfig_ip_iface_prefixes_filter_init", t.c_str());
                return -1;
            }
            if (i + 1 >= tok.size()) return zex::null_line("ZEXconfig_ip_iface_prefixes_filter_init", __LINE__, "token", -1);
            const std::string &v = tok[++i];
            if (t == "version") {
                f->version = network_ip_parse_version(v.c_str());
                if (!f->version) { ZEX_LOG_ERR("<%s> network_ip_parse_version failed", "ZEXconfig_ip_iface_prefixes_filter_init"); return -1; }
                continue;
            }
            if (v == "all") { f->units = ZEXOBJECT_UNITS_SET_ALL; continue; }
            for (size_t b = 0; b <= v.size();) {
                size_t e = v.find(',', b);
                if (e == std::string::npos) e = v.size();
                uint32_t n = 0;
                if (zex::core::KeyScan(v.substr(b, e - b).c_str()).num(n).count() != 1 || n > ZEXOBJECT_MAX_UNITS) {
                    ZEX_LOG_ERR("<%s> sscanf failed", "ZEXconfig_ip_iface_prefixes_filter_init");
                    return -1;
                }
                f->units = (n == 0 && (f->units & 1)) ? ZEXOBJECT_UNITS_SET_ALL : static_cast<uint8_t>(f->units | (1u << n));
                b = e + 1;
            }
        }
        f->set = 1;
        return 0;
    });
}

int ZEXconfig_ip_iface_prefixes_filter_is_filtered_object(void *filter, const void *element) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {element, "o"}})) return 1;
    const auto *f = static_cast<const ZEXconfig_ip_iface_prefixes_filter_t *>(filter);
    const P *p = static_cast<const P *>(element);
    if (f->all) return 0;
    const int32_t unit = p->unit < 0 ? 0 : p->unit;
    if (f->units && !(f->units & (1u << unit))) return 1;
    if (network_ip_version_is_valid(f->version) && !network_ip_version_eq(f->version, p->prefix.address.version)) return 1;
    if (!f->primary) return 0;
    if (network_ip_prefix_is_ip6(&p->prefix)) return 1;
    return p->secondary ? 1 : 0;
}

// ---- resets ----------------------------------------------------------------------

int ZEXconfig_ip_iface_prefixes_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != ZEXconfig_type__ip_iface_prefixes) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    // Pointer elements are freed and their slots emptied.
    L *l = static_cast<L *>(o);
    for (int i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) free(l->element[i]), l->element[i] = nullptr;
    ZEXconfig_init_ip_iface_prefixes(o, parent);
    return 0;
}

int ZEXconfig_ip_iface_prefix_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != ZEXconfig_type__ip_iface_prefix) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_ip_iface_prefix(o, parent);
    return 0;
}

int ZEXconfig_ip_iface_prefixes_default_by_version(void *root, L *list, uint32_t version, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "prefixes"}})) return -1;
    if (!network_ip_version_is_valid(version)) return -1;
    for (int i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i) {
        P *p = list->element[i];
        if (!ZEXobject_in_use(p) || !network_ip_version_eq(p->prefix.address.version, version)) continue;
        if (ZEXconfig_ip_iface_prefix_default(p, root, err, 0) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_ip_iface_prefix_default failed", __func__);
            return -1;
        }
    }
    return 0;
}

// ---- checks ------------------------------------------------------------------------

int ZEXconfig_check_ip_iface_prefixes(ZEXconfigs *cfgs, L *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "prefixes"}, {err, "err"}})) return -1;
    ZEXconfig_ip_iface_t *iface = iface_of_prefixes(list);
    if (!iface) {
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 0,
                   ZEXconfig_type__ip_iface, -1);
        return zex::null_line(__func__, __LINE__, "ip_iface", -1);
    }
    char vrf[32];
    if (iface_vrf_name(&cfgs->candidate, iface, vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return -1;
    }
    // Nothing writes while the addresses are checked: the interface's
    // answers hold for all of them.
    IfaceFacts facts(&cfgs->candidate, iface, false);
    ListUnits units_of(list);
    // The addresses in the order of the list's walk, read from the blocks.
    int rc = 0;
    each_address(ZEXobject_get_all_units_set()[0], list, [&](P *p, int32_t unit) {
        const Units units = units_of.of(p);
        rc = check_static_addr(iface, &units, &p->prefix, unit, vrf, 0, err, &facts);
        return rc != 0 ? 2 : 0;
    });
    return rc != 0 ? -1 : 0;
}

int ZEXconfig_check_ip_iface_prefix_secondary(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!ptr && size == 0) return 0;
        if (!zex::given("ZEXconfig_check_ip_iface_prefix_secondary", __LINE__, {{o, "o"}, {ptr, "ptr"}, {err, "err"}})) return -1;
        if (size != 1) return ZEXlog_is_ne("ZEXconfig_check_ip_iface_prefix_secondary", __LINE__, "size", size, 1), -1;
        (void)root;
        if (*static_cast<const uint8_t *>(ptr)) return 0;
        P *self = static_cast<P *>(o);
        L *list = static_cast<L *>(self->hdr.parent);
        ZEXconfig_ip_iface_t *iface = iface_of_prefixes(list);
        if (!zex::given("ZEXconfig_check_ip_iface_prefix_secondary", __LINE__, {{iface, "ip_iface"}})) return -1;
        const std::string text = network_ip_stringize_prefix_static(&self->prefix);
        if (!ZEXconfig_iface_desc_has_secondary_addresses(&iface->desc)) {
            zex::err::append(err, "check 'ip address': can't set %s as primary address, not allowed for this interface", text.c_str());
            return -1;
        }
        if (network_ip_prefix_is_ip6(&self->prefix)) {
            zex::err::append(err, "check 'ipv6 address': can't set %s as primary address, not allowed for IPv6 addresses", text.c_str());
            return -1;
        }
        const Units active = *ZEXconfig_get_active_units_set_by_object(self);
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, list, &active); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const P *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
            if (p == self || !network_ip_prefix_is_ip4(&p->prefix) || p->secondary || network_ip_prefix_eq(&p->prefix, &self->prefix))
                continue;
            zex::err::append(err, "check 'ip address': can't set %s as primary address", text.c_str());
            if (!unit_bound(iface->desc)) {
                Units u = static_cast<Units>(1u << ZEXobject_LIST_it_get_unit(&it));
                if (u == 1) u = active;
                if (u & ZEXOBJECT_UNITS_SET_CLUSTER) u &= ZEXOBJECT_UNITS_SET_CLUSTER;
                add_units(err, u);
            }
            zex::err::append(err, ", address %s already assigned as primary", network_ip_stringize_prefix_static(&p->prefix));
            return -1;
        }
        return 0;
    });
}

}  // extern "C"
