// The small lists of RIP and RIPng whose elements carry only their key: the
// networks of the process, and an IP interface's RIP neighbours and summary
// addresses. The two versions share every function over the version's table.
#include <cstdio>

#include "core/key_scan.hpp"
#include "core/scan_word.hpp"
#include "igp_internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"

using namespace zex::igp;

namespace {

using Prefix = ZEXconfig_routing_rip_prefix_t;
using RipNetworks = ZEXconfig_routing_rip_networks_t;
using RipSummaries = ZEXconfig_routing_rip_summaries_t;
using RipNeighbor = ZEXconfig_routing_rip_neighbor_t;
using RipNeighbors = ZEXconfig_routing_rip_neighbors_t;

// What sets RIPng's lists apart from RIP's.
struct RipLists {
    // The shared functions consult this in two places: to choose how a prefix is written, and to
    // accept only slots of the right version in the search for a network.
    uint32_t ip_version;
    // Type numbers for the object headers. A network and a summary have the same layout, so the
    // type is what tells one from the other when an element is reset.
    uint32_t networks, network, summaries, summary;
    ZEXobject_reflection_init_fn networks_ref, network_ref, summaries_ref, summary_ref;
    // Handed to the list init for its elements and called again when a single element is reset, so
    // both ways lead to the same empty state.
    void (*network_init)(void *, void *);
    void (*summary_init)(void *, void *);
    // A format with one %d for the capacity of the list. The message for a full list of networks
    // is the same in both versions and so has no place here.
    const char *summaries_full;
};
// The initialisers are positional: a field inserted into RipLists shifts everything after it, and
// neighbouring fields of the same type would be swapped without a complaint from the compiler.
constexpr RipLists kRipLists{kV4,
                         ZEXconfig_type__routing_rip_networks,
                         ZEXconfig_type__routing_rip_network,
                         ZEXconfig_type__routing_rip_summaries,
                         ZEXconfig_type__routing_rip_summary,
                         ZEXconfig_routing_rip_networks_reflection_init,
                         ZEXconfig_routing_rip_network_reflection_init,
                         ZEXconfig_routing_rip_summaries_reflection_init,
                         ZEXconfig_routing_rip_summary_reflection_init,
                         ZEXconfig_init_routing_rip_network,
                         ZEXconfig_init_routing_rip_summary,
                         "Maximum number of RIP summaries: %d, delete some first"};
constexpr RipLists kRipngLists{kV6,
                           ZEXconfig_type__routing_ipv6_rip_networks,
                           ZEXconfig_type__routing_ipv6_rip_network,
                           ZEXconfig_type__routing_ipv6_rip_summaries,
                           ZEXconfig_type__routing_ipv6_rip_summary,
                           ZEXconfig_routing_ipv6_rip_networks_reflection_init,
                           ZEXconfig_routing_ipv6_rip_network_reflection_init,
                           ZEXconfig_routing_ipv6_rip_summaries_reflection_init,
                           ZEXconfig_routing_ipv6_rip_summary_reflection_init,
                           ZEXconfig_init_routing_ipv6_rip_network,
                           ZEXconfig_init_routing_ipv6_rip_summary,
                           "Maximum number of RIPng summaries: %d, delete some first"};

// One version's traits: its table and the entry points that its
// declarations name.
struct Rip1Lists {
    // A reference to the table and not a copy, so functions called with V::lists and entry points
    // that name kRipLists directly read the same object.
    static constexpr const RipLists &lists = kRipLists;
    static constexpr const char *networks_build = "routing_rip_networks_ref_init", *network_build = "routing_rip_network_ref_init",
                                *summaries_build = "routing_rip_summaries_ref_init", *summary_build = "routing_rip_summary_ref_init";
    // The entry points are kept as constants because the list declarations pass the search and
    // alloc functions as template arguments, which must be known at compile time.
    static constexpr auto networks_names = ZEXconfig_routing_rip_networks_names_get;
    static constexpr auto networks_search = ZEXconfig_routing_rip_networks_search;
    static constexpr auto networks_create = ZEXconfig_routing_rip_networks_create;
    static constexpr auto networks_alloc = ZEXconfig_routing_rip_networks_alloc;
    static constexpr auto network_name_get = ZEXconfig_routing_rip_network_name_get;
    static constexpr auto network_name_set = ZEXconfig_routing_rip_network_name_set;
    static constexpr auto summaries_names = ZEXconfig_routing_rip_summaries_names_get;
    static constexpr auto summaries_search = ZEXconfig_routing_rip_summaries_search;
    static constexpr auto summaries_create = ZEXconfig_routing_rip_summaries_create;
    static constexpr auto summaries_alloc = ZEXconfig_routing_rip_summaries_alloc;
    static constexpr auto summary_name_get = ZEXconfig_routing_rip_summary_name_get;
    static constexpr auto summary_name_set = ZEXconfig_routing_rip_summary_name_set;
};
// Repeats the member names of Rip1Lists for the templates further down, which know the version
// only as V.
struct RipngLists {
    static constexpr const RipLists &lists = kRipngLists;
    static constexpr const char *networks_build = "routing_ipv6_rip_networks_ref_init", *network_build = "routing_ipv6_rip_network_ref_init",
                                *summaries_build = "routing_ipv6_rip_summaries_ref_init", *summary_build = "routing_ipv6_rip_summary_ref_init";
    static constexpr auto networks_names = ZEXconfig_routing_ipv6_rip_networks_names_get;
    static constexpr auto networks_search = ZEXconfig_routing_ipv6_rip_networks_search;
    static constexpr auto networks_create = ZEXconfig_routing_ipv6_rip_networks_create;
    static constexpr auto networks_alloc = ZEXconfig_routing_ipv6_rip_networks_alloc;
    static constexpr auto network_name_get = ZEXconfig_routing_ipv6_rip_network_name_get;
    static constexpr auto network_name_set = ZEXconfig_routing_ipv6_rip_network_name_set;
    static constexpr auto summaries_names = ZEXconfig_routing_ipv6_rip_summaries_names_get;
    static constexpr auto summaries_search = ZEXconfig_routing_ipv6_rip_summaries_search;
    static constexpr auto summaries_create = ZEXconfig_routing_ipv6_rip_summaries_create;
    static constexpr auto summaries_alloc = ZEXconfig_routing_ipv6_rip_summaries_alloc;
    static constexpr auto summary_name_get = ZEXconfig_routing_ipv6_rip_summary_name_get;
    static constexpr auto summary_name_set = ZEXconfig_routing_ipv6_rip_summary_name_set;
};

// The prefix text of the version: RIPng writes IPv6 texts.
bool prefix_text(const RipLists &v, const network_ip_prefix_t &p, char (&text)[NETWORK_IP_PREFIX_STR_SIZE]) {
    // The text is taken as a reference to an array, so sizeof gives its full length here and not
    // the size of a pointer. Both conversions return 0 on success, which becomes true.
    return (v.ip_version == kV6 ? network_ip_stringize_prefix_version(&p, kV6, text, sizeof text)
                                : network_ip_stringize_prefix(&p, text, sizeof text)) == 0;
}

// The key of "<word> <key>": true with the key's text.
bool key_word(const char *name, const char *word, char (&key)[64]) {
    return zex::core::KeyScan(name).lit(word).lit(" ").word(key).count() == 1;
}

// Serves the networks and the summaries of both versions, since these elements consist of a header
// and a prefix; the type and the reflection function make the difference.
void element_init(uint32_t type, ZEXobject_reflection_init_fn ref, void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, type, ref, fn, __LINE__)) return;
    // The key is initialised as well as the header, because the lists read it from slots that are
    // not in use: networks_search compares prefixes before it looks at the in-use mark, and
    // summaries_names goes by the address version alone.
    network_ip_prefix_init(&static_cast<Prefix *>(o)->prefix);
}

// Also used for the neighbours further down. The expected type goes along with the init function,
// so the two arguments must belong to the same kind of element.
int element_reset(uint32_t type, void (*init)(void *, void *), void *o, void *root, ZEXobject_error_description *err,
                  const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(o, root, err, type, init, fn);
}

// ---- RipNetworks ------------------------------------------------------------------

int networks_search(const RipLists &v, void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    char key[64];
    if (!key_word(name, "network", key)) return -1;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix(key, &prefix) != 0) {
        // A name that cannot be parsed is simply not found, which is why this is a debug line and
        // not an error. The create function reports the same case to the user.
        ZEX_LOG_DBG("<%s> cannot parse subnet '%s'", fn, key);
        return -1;
    }
    const auto *l = static_cast<const RipNetworks *>(list);
    for (int i = 0; i < ZEXCONFIG_ROUTING_RIP_NETWORKS_CNT; ++i) {
        const Prefix &n = l->element[i];
        // The version is tested on the stored prefix, so a slot that holds no address of this
        // version is passed over before the prefixes are compared.
        if (n.prefix.address.version != v.ip_version || !network_ip_prefix_eq(&n.prefix, &prefix)) continue;
        // The first slot with this prefix decides. When it is not in use the answer is -1 at once,
        // and later slots are not looked at.
        if (ZEXobject_in_use(&n)) return i;
        ZEX_LOG_DBG("<%s> NOT active", fn);
        return -1;
    }
    return -1;
}

// Tests the name first and claims a slot only after that, so a refused name leaves the list
// unchanged. A name without the form "network <prefix>" gives -1 with no message, while a bad
// prefix is explained in err.
int networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    char key[64];
    if (!key_word(name, "network", key)) return -1;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix(key, &prefix) != 0) return zex::err::write(err, "wrong network format: '%s'", key), -1;
    if (!network_ip_prefix_is_subnet(&prefix)) return zex::err::write(err, "Address is not a subnet"), -1;
    return zex::og::take_inline<RipNetworks>(list, name, root, err, "Maximum number of networks: %d, delete some first", fn,
                                          __LINE__);
}

// Finds a slot for the name without claiming it: the list is only read here and the index is
// returned.
int networks_alloc(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    char key[64];
    // Only the second word is extracted, so unlike key_word this does not insist that the first
    // one is "network".
    const int words = zex::core::scan_second_word(name, key);
    if (words != 1) return ZEXlog_is_ne(fn, __LINE__, "ret", words, 1), -1;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    // The parsed prefix is not stored; parsing only proves that the name is usable before an index
    // is given out. The element gets its key later through network_name_set.
    if (network_ip_parse_prefix(key, &prefix) != 0) {
        ZEX_LOG_ERR("<%s> wrong network format: '%s'", fn, key);
        return -1;
    }
    return zex::og::first_free(static_cast<const RipNetworks *>(list));
}

// Collects the names of the networks in the caller's buffer, whose pointer, size and fill level
// are all passed by address so that they can be updated.
int networks_names(const RipLists &v, void *root, void *list, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    bool ok = true;
    const int rc = zex::og::names_into(static_cast<const RipNetworks *>(list), buf, size, used, [&](const Prefix &n) -> const char * {
        // Static because the pointer is returned from the lambda and has to outlive it. The next
        // element overwrites the text, so each name must be consumed before the lambda runs again.
        static char text[NETWORK_IP_PREFIX_STR_SIZE];
        // Once one prefix fails, ok stays false and the conversion is not attempted for the
        // elements that follow.
        ok = ok && prefix_text(v, n.prefix, text);
        return ok ? text : nullptr;
    });
    // Both conditions are needed: rc tells about filling the buffer, and ok about a prefix that
    // could not be written as text.
    return rc == 0 && ok ? 0 : -1;
}

const char *prefix_name_get(const RipLists &v, const void *o, const char *word, char *buf, size_t size, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    char text[NETWORK_IP_PREFIX_STR_SIZE];
    if (!prefix_text(v, static_cast<const Prefix *>(o)->prefix, text)) {
        ZEX_LOG_ERR("<%s> network_ip_stringize_prefix failed", fn);
        return nullptr;
    }
    snprintf(buf, size, "%s %s", word, text);
    return buf;
}

// Needs no version table, because the parsed prefix carries the version of its address with it.
int network_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char key[64] = {};
    const int words = zex::core::scan_second_word(name, key);
    if (words != 1) return ZEXlog_is_ne(fn, __LINE__, "ret", words, 1), -1;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix(key, &prefix) != 0) ZEX_LOG_ERR("<%s> network_ip_parse_prefix failed", fn);
    memcpy(&static_cast<Prefix *>(o)->prefix, &prefix, sizeof prefix);
    return 0;
}

// ---- Summary addresses ------------------------------------------------------------

// 1 with the prefix of "summary-address <prefix>", 0 not of that form, -1 a
// prefix that does not parse.
int summary_prefix(const char *name, network_ip_prefix_t &prefix) {
    char key[64];
    if (!key_word(name, "summary-address", key)) return 0;
    network_ip_prefix_init(&prefix);
    return network_ip_parse_prefix(key, &prefix) == 0 ? 1 : -1;
}

// The same idea as networks_search, on parsed prefixes, but it has no version table: two prefixes
// have to be equal as a whole, and the stored version is not tested separately.
int summaries_search(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_prefix_t prefix;
    const int rc = summary_prefix(name, prefix);
    if (rc == 0) return log_err(fn, "summary-address not format 'summary-address XX'");
    if (rc < 0) return log_err(fn, "network_ip_parse_prefix failed");
    return zex::og::find(static_cast<const RipSummaries *>(list), [&](const Prefix &s) { return network_ip_prefix_eq(&s.prefix, &prefix); });
}

// The version is needed only for the message about a full list. A name of the wrong form is just
// logged, while a bad prefix, a prefix with host bits and a full list are explained to the user in
// err.
int summaries_create(const RipLists &v, void *list, const char *name, void *root, ZEXobject_error_description *err,
                     const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_ip_prefix_t prefix;
    const int rc = summary_prefix(name, prefix);
    if (rc == 0) return log_err(fn, "summary-address not format 'summary-address XX'");
    if (rc < 0) return zex::err::write(err, "wrong prefix format: '%s'", name), -1;
    if (!network_ip_prefix_is_subnet(&prefix))
        return zex::err::write(err, "check rip summary-address: subnet is not a network address"), -1;
    return zex::og::take_inline<RipSummaries>(list, name, root, err, v.summaries_full, fn, __LINE__);
}

// Repeats the tests of summaries_create, except that failures go to the log, as there is no error
// description here. The index returned is a free slot that has not been claimed yet.
int summaries_alloc(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_prefix_t prefix;
    const int rc = summary_prefix(name, prefix);
    if (rc == 0) return log_err(fn, "summary not format 'summary-address XX'");
    if (rc < 0) return log_err(fn, "network_ip_parse_prefix failed");
    if (!network_ip_prefix_is_subnet(&prefix)) return log_err(fn, "subnet is not a network address");
    return zex::og::first_free(static_cast<const RipSummaries *>(list));
}

// The names of the summaries: the address of each prefix, without its length.
int summaries_names(void *root, void *list, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    // Walks over all the slots and recognises a filled one by its address version, not by its
    // in-use mark.
    for (const Prefix &s : static_cast<const RipSummaries *>(list)->element) {
        if (!network_ip_version_is_valid(s.prefix.address.version)) continue;
        char text[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&s.prefix.address, text, sizeof text) != 0) return log_err(fn, "Can't stringize ip address");
        // A failure ends the walk, and the names added so far remain in the buffer. The caller has
        // to go by the result and not by the content.
        if (ZEXconfig_buffer_add(buf, size, used, text) != 0) return -1;
    }
    return 0;
}

int summary_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_prefix_t prefix;
    // Covers both failures at once, the wrong form and the unreadable prefix. The element is
    // written only after this test, so a bad name leaves its old key in place.
    if (summary_prefix(name, prefix) != 1) return log_err(fn, "network_ip_parse_prefix failed");
    memcpy(&static_cast<Prefix *>(o)->prefix, &prefix, sizeof prefix);
    return 0;
}

// ---- Neighbours ---------------------------------------------------------------------

// 1 with the address of "neighbor <address>", 0 not of that form, -1 an
// address that does not parse.
int neighbor_address(const char *name, network_ip_address_t &address) {
    char key[64];
    if (!key_word(name, "neighbor", key)) return 0;
    network_ip_address_init(&address);
    return network_ip_parse_address(key, &address) == 0 ? 1 : -1;
}

// The classes of address a neighbour cannot have, in the order they are asked.
struct Refused {
    // A row holds the test, the message for the user, which brings its own line end, and a short
    // word for the debug log.
    int (*test)(const network_ip_address_t *);
    const char *line;
    const char *log;
};
constexpr Refused kRefused[] = {
    {network_ip_address_is_loopback, "loopback address cannot be used as IP address of RIP neighbor\n", "loopback"},
    {network_ip_address_is_reserved, "reserved address can not be used as IP address of RIP neighbor\n", "reserved"},
    {network_ip_address_is_mcast, "multicast address can not be used as IP address of RIP neighbor\n", "multicast"},
    {network_ip_address_is_experimental, "IPv4 class E address can not be used as IP address of RIP neighbor\n", "class E"},
    {network_ip_address_is_bcast, "global broadcast address can not be used as IP address of RIP neighbor\n",
     "global broadcast"},
};

// 1 with the refusal appended when an interface of the owner's VRF holds the
// address, on the cluster units the list covers; 0 when none does (or no
// cluster unit is active), -1 on a failed lookup.
int own_address(void *list, void *root, const network_ip_address_t &address, ZEXobject_error_description *err, const char *fn) {
    // Returns the units for which the list is being configured. They limit both the interfaces
    // visited and the static addresses compared below.
    const ZEXobject_units_set *active = ZEXconfig_get_active_units_set_by_object(list);
    // The mask removes bit 0, unit 0. An active set of binary 0001 leaves nothing and ends with 0,
    // while binary 0110 leaves two units and the search goes on.
    if (!active || !(*active & ~static_cast<ZEXobject_units_set>(1))) return 0;
    // A local copy, whose address is then given both to the iterator and to the address lookup.
    // Bit 0 is still included if it was set, since the mask above was used only for the test.
    const zex_units_t units = *active;
    // The neighbours list is a member of an IP interface, and its header points to that interface
    // as its parent. The cast depends on this, so the function cannot be used for a list kept
    // elsewhere.
    const auto *owner = static_cast<const ZEXconfig_ip_iface_t *>(static_cast<const ZEXobject_header_t *>(list)->parent);
    ZEXconfig_root_t *r = as_root(root);
    char own_vrf[ZEXCONFIG_VRF_NAME_SIZE];
    // The null test has to come first: it keeps owner->desc from being evaluated when the list has
    // no parent.
    if (!owner || ZEXconfig_get_vrf_instance_name_by_desc(r, &owner->desc, own_vrf, sizeof own_vrf) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_get_vrf_instance_name_by_desc failed", fn, __LINE__);
        return -1;
    }
    int result = 0;
    ZEXobject_LIST_it it;
    // Ends at the first interface that settles the matter. A lookup failure leaves through break
    // with -1, so it is not taken for a free address.
    for (ZEXobject_LIST_it_begin(&it, &r->ip_interfaces.ifaces, &units); !result && !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (ZEXconfig_get_vrf_instance_name_by_desc(r, &ip->desc, vrf, sizeof vrf) != 0) {
            ZEX_LOG_ERR("<%s:%d> ZEXconfig_get_vrf_instance_name_by_desc failed", fn, __LINE__);
            result = -1;
            break;
        }
        // VRFs have separate address spaces, so the same address on an interface of another VRF is
        // no conflict. The owner's own interface is not skipped.
        if (!lh_netns_eq(vrf, own_vrf)) continue;
        zex_units_t found = 0;
        // The sense is inverted: 0 means that the address was found, a positive value that it is
        // absent and a negative one that the lookup failed. For 0, found holds the units that have
        // the address.
        const int absent = ZEXconfig_static_addrs_addr_noexist(&units, ip, &address, &found);
        if (absent < 0) {
            ZEXlog_is_eq(fn, __LINE__, "result", absent, 0);
            result = -1;
            break;
        }
        int primary = 0;
        // The virtual addresses of VRRP are searched only when no static address matched. The
        // result is an index, so 0 is already a hit.
        const bool vrrp = absent && ZEXconfig_vrrp_search_vip(ip, &r->ip_interfaces.vrrps, &address, &primary) >= 0;
        // Neither a static nor a virtual address: this interface is clear and the walk goes on to
        // the next.
        if (absent && !vrrp) continue;
        zex::err::append(err, "neighbor's address exist on interface %s", ZEXconfig_iface_stringize_desc_static(&ip->desc, 0));
        // Units are added only for a static address. For a virtual one found was not filled by a
        // match, so the message names just the interface.
        if (!absent) ZEXobject_error_description_add_units(err, &found);
        result = 1;
    }
    // Leaving the loop early can leave the iterator in the middle of the list, and then it has to
    // be closed. After a walk to the end there is nothing to close.
    if (!ZEXobject_LIST_it_is_end(&it)) ZEXobject_LIST_it_break(&it);
    return result;
}

// From here on the version is a template argument, so each wrapper gets its types, reflection
// function and element init from one traits type and cannot mix the two versions.
template <class V>
void networks_init(void *o, void *parent, const char *fn) {
    init_inline_list<RipNetworks>(o, parent, V::lists.networks, V::lists.networks_ref, V::lists.network_init, fn, __LINE__);
}

template <class V>
void summaries_init(void *o, void *parent, const char *fn) {
    init_inline_list<RipSummaries>(o, parent, V::lists.summaries, V::lists.summaries_ref, V::lists.summary_init, fn, __LINE__);
}

template <class V>
const char *network_name_get(const void *o, const char *fn) {
    // Each instantiation has its own static buffer, so a RIP name and a RIPng name can be held at
    // the same time. A second call for the same version overwrites the first name. The longest
    // IPv6 prefix in plain notation has 43 characters, which with "network " and the terminator
    // makes 52 of the 64 bytes.
    static char buf[64];
    return prefix_name_get(V::lists, o, "network", buf, sizeof buf, fn);
}

template <class V>
const char *summary_name_get(const void *o, const char *fn) {
    // Larger than the buffer for networks because the leading word is longer: "summary-address "
    // takes 16 characters, so a 43-character prefix needs 60 bytes with the terminator. As above,
    // the next call for this version overwrites the text.
    static char buf[80];
    return prefix_name_get(V::lists, o, "summary-address", buf, sizeof buf, fn);
}

// ---- The declarations of one version ---------------------------------------------

template <class V>
constexpr zex::NodeDecl network_decl = zex::leaf(V::network_build, {});
// Brings the list functions together: search and alloc as template arguments, and the size,
// reflection function and name functions of an element in its ElementDecl. The size must be that
// of the array's element type, because the elements lie side by side in the list.
template <class V>
constexpr zex::NodeDecl networks_decl = keyed_list<V::networks_search, V::networks_alloc>(
    V::networks_build, ZEXCONFIG_ROUTING_RIP_NETWORKS_CNT,
    zex::ElementDecl{sizeof(Prefix), V::lists.network_ref, V::network_name_get, V::network_name_set, nullptr},
    V::networks_names, V::networks_create);
// A summary, like a network, has no attributes of its own: its key is all the data it has, so the
// attribute list is empty.
template <class V>
constexpr zex::NodeDecl summary_decl = zex::leaf(V::summary_build, {});
// Built like networks_decl. The capacity is a constant of its own, so the two lists can have
// different lengths.
template <class V>
constexpr zex::NodeDecl summaries_decl = keyed_list<V::summaries_search, V::summaries_alloc>(
    V::summaries_build, ZEXCONFIG_ROUTING_RIP_SUMMARIES_CNT,
    zex::ElementDecl{sizeof(Prefix), V::lists.summary_ref, V::summary_name_get, V::summary_name_set, nullptr},
    V::summaries_names, V::summaries_create);

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

// The reflection functions defined here are the ones the tables at the top refer to by address.
ZEX_REFLECTION_INIT(routing_rip_networks, networks_decl<Rip1Lists>)
ZEX_REFLECTION_INIT(routing_ipv6_rip_networks, networks_decl<RipngLists>)
ZEX_REFLECTION_INIT(routing_rip_network, network_decl<Rip1Lists>)
ZEX_REFLECTION_INIT(routing_ipv6_rip_network, network_decl<RipngLists>)
ZEX_REFLECTION_INIT(routing_rip_summaries, summaries_decl<Rip1Lists>)
ZEX_REFLECTION_INIT(routing_ipv6_rip_summaries, summaries_decl<RipngLists>)
ZEX_REFLECTION_INIT(routing_rip_summary, summary_decl<Rip1Lists>)
ZEX_REFLECTION_INIT(routing_ipv6_rip_summary, summary_decl<RipngLists>)

// ---- Networks
void ZEXconfig_init_routing_rip_networks(void *o, void *p) { networks_init<Rip1Lists>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_rip_networks(void *o, void *p) { networks_init<RipngLists>(o, p, __func__); }
// Networks and summaries go through the same element_init; the table supplies the type and the
// reflection function that belong together.
void ZEXconfig_init_routing_rip_network(void *o, void *p) { element_init(kRipLists.network, kRipLists.network_ref, o, p, __func__); }
void ZEXconfig_init_routing_ipv6_rip_network(void *o, void *p) {
    element_init(kRipngLists.network, kRipngLists.network_ref, o, p, __func__);
}
// Only the search, the names and the reset of networks need the version's table. Create and alloc
// below work on the name alone.
int ZEXconfig_routing_rip_networks_search(void *l, const char *n, void *r) { return networks_search(kRipLists, l, n, r, __func__); }
int ZEXconfig_routing_ipv6_rip_networks_search(void *l, const char *n, void *r) {
    return networks_search(kRipngLists, l, n, r, __func__);
}
// The two versions differ here only in the function name that reaches the log.
int ZEXconfig_routing_rip_networks_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return networks_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_ipv6_rip_networks_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return networks_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_rip_networks_alloc(void *l, const char *n, void *r) { return networks_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_rip_networks_alloc(void *l, const char *n, void *r) { return networks_alloc(l, n, r, __func__); }
// The order of arguments changes on the way: callers pass root before the list, and the unnamed
// text parameter is not used.
int ZEXconfig_routing_rip_networks_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return networks_names(kRipLists, r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ipv6_rip_networks_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return networks_names(kRipngLists, r, l, b, s, u, __func__);
}
// The returned text lives in a static buffer of this version, so the caller must copy it before
// asking for another network's name.
const char *ZEXconfig_routing_rip_network_name_get(const void *o) { return network_name_get<Rip1Lists>(o, __func__); }
const char *ZEXconfig_routing_ipv6_rip_network_name_get(const void *o) { return network_name_get<RipngLists>(o, __func__); }
int ZEXconfig_routing_rip_network_name_set(void *o, const char *n) { return network_name_set(o, n, __func__); }
int ZEXconfig_routing_ipv6_rip_network_name_set(void *o, const char *n) { return network_name_set(o, n, __func__); }
// Brings one network back to its empty state; the other slots of the list are not touched.
int ZEXconfig_routing_rip_network_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return element_reset(kRipLists.network, kRipLists.network_init, o, r, e, __func__);
}
int ZEXconfig_routing_ipv6_rip_network_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return element_reset(kRipngLists.network, kRipngLists.network_init, o, r, e, __func__);
}

// ---- Summaries
void ZEXconfig_init_routing_rip_summaries(void *o, void *p) { summaries_init<Rip1Lists>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_rip_summaries(void *o, void *p) { summaries_init<RipngLists>(o, p, __func__); }
void ZEXconfig_init_routing_rip_summary(void *o, void *p) { element_init(kRipLists.summary, kRipLists.summary_ref, o, p, __func__); }
void ZEXconfig_init_routing_ipv6_rip_summary(void *o, void *p) {
    element_init(kRipngLists.summary, kRipngLists.summary_ref, o, p, __func__);
}
// No table is passed, because summary prefixes are compared as a whole and the form of the name is
// the same in both versions.
int ZEXconfig_routing_rip_summaries_search(void *l, const char *n, void *r) { return summaries_search(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_rip_summaries_search(void *l, const char *n, void *r) { return summaries_search(l, n, r, __func__); }
int ZEXconfig_routing_rip_summaries_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return summaries_create(kRipLists, l, n, r, e, __func__);
}
int ZEXconfig_routing_ipv6_rip_summaries_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return summaries_create(kRipngLists, l, n, r, e, __func__);
}
int ZEXconfig_routing_rip_summaries_alloc(void *l, const char *n, void *r) { return summaries_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_rip_summaries_alloc(void *l, const char *n, void *r) { return summaries_alloc(l, n, r, __func__); }
int ZEXconfig_routing_rip_summaries_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return summaries_names(r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ipv6_rip_summaries_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return summaries_names(r, l, b, s, u, __func__);
}
const char *ZEXconfig_routing_rip_summary_name_get(const void *o) { return summary_name_get<Rip1Lists>(o, __func__); }
const char *ZEXconfig_routing_ipv6_rip_summary_name_get(const void *o) { return summary_name_get<RipngLists>(o, __func__); }
int ZEXconfig_routing_rip_summary_name_set(void *o, const char *n) { return summary_name_set(o, n, __func__); }
int ZEXconfig_routing_ipv6_rip_summary_name_set(void *o, const char *n) { return summary_name_set(o, n, __func__); }
// Uses the summary type and the summary init together. With the pair for networks the element
// would come back with the wrong type in its header.
int ZEXconfig_routing_rip_summary_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return element_reset(kRipLists.summary, kRipLists.summary_init, o, r, e, __func__);
}
int ZEXconfig_routing_ipv6_rip_summary_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return element_reset(kRipngLists.summary, kRipngLists.summary_init, o, r, e, __func__);
}

}  // extern "C"

namespace {



// Neighbours exist in one version only, so the declarations name their functions directly and need
// no traits.
constexpr zex::NodeDecl kNeighborDecl = zex::leaf("routing_rip_neighbor_ref_init", {});
// Corresponds to networks_decl, with the entry points themselves as the search and alloc
// arguments. They have to be declared before this line, while their definitions follow below.
constexpr zex::NodeDecl kNeighborsDecl = keyed_list<ZEXconfig_routing_rip_neighbors_search, ZEXconfig_routing_rip_neighbors_alloc>(
    "routing_rip_neighbors_ref_init", ZEXCONFIG_ROUTING_RIP_NEIGHBORS_CNT,
    zex::ElementDecl{sizeof(RipNeighbor), ZEXconfig_routing_rip_neighbor_reflection_init, ZEXconfig_routing_rip_neighbor_name_get,
                     ZEXconfig_routing_rip_neighbor_name_set, nullptr},
    ZEXconfig_routing_rip_neighbors_names_get, ZEXconfig_routing_rip_neighbors_create);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_rip_neighbors, kNeighborsDecl)
ZEX_REFLECTION_INIT(routing_rip_neighbor, kNeighborDecl)

const ZEXconfig_routing_rip_neighbors_t *ZEXconfig_ip_iface_rip_neighbors_of_const(const void *ip_iface) {
    // Null is passed through, so callers can chain this to a failed interface lookup and test only
    // the final result.
    if (!ip_iface) return nullptr;
    return reinterpret_cast<const RipNeighbors *>(&static_cast<const ZEXconfig_ip_iface_t *>(ip_iface)->rip_neighbors);
}
// Gives access to an interface's summaries under the common list type for either version. A null
// interface and an unknown version both give null.
const ZEXconfig_routing_rip_summaries_t *ZEXconfig_ip_iface_rip_summaries_of_const(const void *ip_iface, uint32_t ip_version) {
    if (!ip_iface) return nullptr;
    const auto *ip = static_cast<const ZEXconfig_ip_iface_t *>(ip_iface);
    // The two members are read through a cast to RipSummaries, which is possible only while their
    // layouts agree. This stops the build when a size changes on one side; a reordering that keeps
    // the size would go unnoticed.
    static_assert(sizeof ip->rip_summaries == sizeof(RipSummaries) && sizeof ip->ipv6_rip_summaries == sizeof(RipSummaries));
    if (ip_version == kV4) return reinterpret_cast<const RipSummaries *>(&ip->rip_summaries);
    if (ip_version == kV6) return reinterpret_cast<const RipSummaries *>(&ip->ipv6_rip_summaries);
    return nullptr;
}

// Prepares the list and its elements in one call; each element is set up by the neighbour init
// that follows.
void ZEXconfig_init_routing_rip_neighbors(void *o, void *p) {
    init_inline_list<RipNeighbors>(o, p, ZEXconfig_type__routing_rip_neighbors, ZEXconfig_routing_rip_neighbors_reflection_init,
                                ZEXconfig_init_routing_rip_neighbor, __func__, __LINE__);
}
// The address is initialised only when the header was set up, because names_get recognises empty
// slots by the address version.
void ZEXconfig_init_routing_rip_neighbor(void *o, void *p) {
    if (!init_element(o, p, ZEXconfig_type__routing_rip_neighbor, ZEXconfig_routing_rip_neighbor_reflection_init, __func__,
                      __LINE__))
        return;
    network_ip_address_init(&static_cast<RipNeighbor *>(o)->address);
}

// Compares parsed addresses, so two spellings of one IPv6 address are the same neighbour. A wrong
// form is logged as an error, while an address that does not parse is just not found.
int ZEXconfig_routing_rip_neighbors_search(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_address_t address;
    const int rc = neighbor_address(name, address);
    if (rc == 0) return log_err(__func__, "neighbor not format 'neighbor XX'");
    if (rc < 0) return -1;
    return zex::og::find(static_cast<const RipNeighbors *>(list),
                         [&](const RipNeighbor &n) { return network_ip_address_eq(&n.address, &address); });
}

// Checks only the form of the name before it returns a free index. The rules about classes of
// address and own interfaces belong to the create function.
int ZEXconfig_routing_rip_neighbors_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_address_t address;
    const int rc = neighbor_address(name, address);
    if (rc == 0) return log_err(__func__, "neighbor not format 'neighbor XX'");
    if (rc < 0) return log_err(__func__, "parse address fail");
    return zex::og::first_free(static_cast<const RipNeighbors *>(list));
}

// Tests in order the form of the name, the class of the address and whether the device has the
// address itself, and claims a slot only when all of them pass. A refusal thus leaves the list
// unchanged.
int ZEXconfig_routing_rip_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_ip_address_t address;
    const int rc = neighbor_address(name, address);
    if (rc == 0) return log_err(__func__, "neighbor not format 'neighbor XX'");
    if (rc < 0) return zex::err::write(err, "wrong network format: '%s'", name), -1;
    for (const Refused &r : kRefused)
        if (r.test(&address)) {
            ZEX_LOG_DBG("<%s> Attempt to configure %s address as ip address of neighbor", __func__, r.log);
            // The text goes in as an argument to "%s" and not as the format itself, so its
            // characters are never interpreted.
            return zex::err::replace(err, "%s", r.line), -1;
        }
    // Any result but 0 stops here: 1 means that the address is on an own interface, with the
    // message already written, and -1 that the lookup failed.
    if (own_address(list, root, address, err, __func__) != 0) return -1;
    return zex::og::take_inline<RipNeighbors>(list, name, root, err, "Maximum number of RIP neighbors: %d, delete some first",
                                           __func__, __LINE__);
}

int ZEXconfig_routing_rip_neighbors_names_get(void *root, void *list, const char *, char **buf, uint32_t *size, uint32_t *used) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    for (const RipNeighbor &n : static_cast<const RipNeighbors *>(list)->element) {
        // An empty slot has no valid address version, so this passes over it and does not try to
        // print it.
        if (!network_ip_version_is_valid(n.address.version)) continue;
        char text[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&n.address, text, sizeof text) != 0) return log_dbg(__func__, "Can't stringize ip address");
        if (ZEXconfig_buffer_add(buf, size, used, text) != 0) return -1;
    }
    return 0;
}

const char *ZEXconfig_routing_rip_neighbor_name_get(const void *o) {
    // One buffer for all calls: the result holds until the next call and has to be copied when two
    // names are needed. An IPv6 text of up to 45 characters, with "neighbor " and the terminator,
    // takes 55 of the 64 bytes.
    static char name[64];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char text[NETWORK_IP_ADDRESS_STR_SIZE];
    if (network_ip_stringize_address(&static_cast<const RipNeighbor *>(o)->address, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> cannot stringize ip address", __func__);
        return nullptr;
    }
    snprintf(name, sizeof name, "neighbor %s", text);
    return name;
}

int ZEXconfig_routing_rip_neighbor_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_address_t address;
    // With a result of 0 the address was never initialised, so it must not reach the copy below.
    if (neighbor_address(name, address) == 0) return log_err(__func__, "neighbor not format 'neighbor XX'");
    memcpy(&static_cast<RipNeighbor *>(o)->address, &address, sizeof address);
    return 0;
}

// Shares element_reset with the networks and summaries; the type and init given here are those of
// a neighbour, whose key is an address and not a prefix.
int ZEXconfig_routing_rip_neighbor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return element_reset(ZEXconfig_type__routing_rip_neighbor, ZEXconfig_init_routing_rip_neighbor, o, root, err, __func__);
}

}  // extern "C"
