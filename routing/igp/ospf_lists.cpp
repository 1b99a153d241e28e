// The lists that OSPF and OSPFv3 keep in numbers: the summary ranges and the
// sorted networks of an instance, and the static neighbours of an interface.
// Both versions are one template over the version's table; only the type
// ids, the texts that name the protocol and a few buffer sizes differ.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/index_scope.hpp"
#include "core/scan_word.hpp"
#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

constexpr int kSummaries = ZEXCONFIG_ROUTING_OSPF_SUMMARIES_CNT, kNetworks = ZEXCONFIG_ROUTING_OSPF_NETWORKS_CNT,
              kNeighbors = ZEXCONFIG_ROUTING_OSPF_NEIGHBORS_CNT;

constexpr zex::enums::Entry kAdvertise[] = {{0, "advertise"}, {1, "not-advertise"}};
constexpr ZEXconfig_enum_table_t kAdvertiseT = zex::enums::table(kAdvertise);

int advertise_parse(const char *text, uint32_t *value) { return ZEXconfig_routing_ospf_summary_advertise_parse(text, value); }

constexpr zex::AttrDecl kAdvertiseAttr = zex::enumeration(ZEX_FIELD(Summary, advertise), "advertise",
                                                           ZEXconfig_routing_ospf_summary_advertise_stringize, advertise_parse);

// One version's traits: its table, the texts that differ, and the entry
// points that its declarations and inits name.
struct Ospf2 {
    static constexpr const OspfVersion &ver = kOspf2;
    static constexpr const char *summaries_build = "routing_ospf_summaries_ref_init", *summary_build = "routing_ospf_summary_ref_init",
                                *networks_build = "routing_ospf_networks_ref_init", *network_build = "routing_ospf_network_ref_init",
                                *neighbors_build = "routing_ospf_neighbors_ref_init", *neighbor_build = "routing_ospf_neighbor_ref_init";
    static constexpr const char *networks_full = "Maximum number of OSPF networks: %d, delete some first";
    static constexpr size_t neighbor_name_size = 63;
    static constexpr zex::AttrDecl advertise = kAdvertiseAttr;
    static constexpr auto summaries_ref = ZEXconfig_routing_ospf_summaries_reflection_init;
    static constexpr auto summary_ref = ZEXconfig_routing_ospf_summary_reflection_init;
    static constexpr auto networks_ref = ZEXconfig_routing_ospf_networks_reflection_init;
    static constexpr auto network_ref = ZEXconfig_routing_ospf_network_reflection_init;
    static constexpr auto neighbors_ref = ZEXconfig_routing_ospf_neighbors_reflection_init;
    static constexpr auto neighbor_ref = ZEXconfig_routing_ospf_neighbor_reflection_init;
    static constexpr auto summary_init = ZEXconfig_init_routing_ospf_summary;
    static constexpr auto network_init = ZEXconfig_init_routing_ospf_network;
    static constexpr auto neighbor_init = ZEXconfig_init_routing_ospf_neighbor;
    static constexpr auto summaries_names = ZEXconfig_routing_ospf_summaries_names_get;
    static constexpr auto summaries_search = ZEXconfig_routing_ospf_summaries_search;
    static constexpr auto summaries_create = ZEXconfig_routing_ospf_summaries_create;
    static constexpr auto summaries_alloc = ZEXconfig_routing_ospf_summaries_alloc;
    static constexpr auto networks_names = ZEXconfig_routing_ospf_networks_names_get;
    static constexpr auto networks_create = ZEXconfig_routing_ospf_networks_create;
    static constexpr auto networks_alloc = ZEXconfig_routing_ospf_networks_alloc;
    static constexpr auto networks_clear = ZEXconfig_routing_ospf_networks_clear;
    static constexpr auto network_name_get = ZEXconfig_routing_ospf_network_name_get;
    static constexpr auto network_name_set = ZEXconfig_routing_ospf_network_name_set;
    static constexpr auto network_default_get = ZEXconfig_routing_ospf_network_default_get;
    static constexpr auto neighbors_names = ZEXconfig_routing_ospf_neighbors_names_get;
    static constexpr auto neighbors_search = ZEXconfig_routing_ospf_neighbors_search;
    static constexpr auto neighbors_create = ZEXconfig_routing_ospf_neighbors_create;
    static constexpr auto neighbors_alloc = ZEXconfig_routing_ospf_neighbors_alloc;
    static constexpr auto neighbor_name_get = ZEXconfig_routing_ospf_neighbor_name_get;
    static constexpr auto neighbor_name_set = ZEXconfig_routing_ospf_neighbor_name_set;
};
struct Ospf3 {
    static constexpr const OspfVersion &ver = kOspf3;
    static constexpr const char *summaries_build = "routing_ipv6_ospf_summaries_ref_init",
                                *summary_build = "routing_ipv6_ospf_summary_ref_init",
                                *networks_build = "routing_ipv6_ospf_networks_ref_init",
                                *network_build = "routing_ipv6_ospf_network_ref_init",
                                *neighbors_build = "routing_ipv6_ospf_neighbors_ref_init",
                                *neighbor_build = "routing_ipv6_ospf_neighbor_ref_init";
    static constexpr const char *networks_full = "Maximum number of OSPFv3 networks: %d, delete some first";
    static constexpr size_t neighbor_name_size = 64;
    static constexpr zex::AttrDecl advertise = kAdvertiseAttr.dflt(ZEXCONFIG_ROUTING_OSPF_ADVERTISE_UNSET);
    static constexpr auto summaries_ref = ZEXconfig_routing_ipv6_ospf_summaries_reflection_init;
    static constexpr auto summary_ref = ZEXconfig_routing_ipv6_ospf_summary_reflection_init;
    static constexpr auto networks_ref = ZEXconfig_routing_ipv6_ospf_networks_reflection_init;
    static constexpr auto network_ref = ZEXconfig_routing_ipv6_ospf_network_reflection_init;
    static constexpr auto neighbors_ref = ZEXconfig_routing_ipv6_ospf_neighbors_reflection_init;
    static constexpr auto neighbor_ref = ZEXconfig_routing_ipv6_ospf_neighbor_reflection_init;
    static constexpr auto summary_init = ZEXconfig_init_routing_ipv6_ospf_summary;
    static constexpr auto network_init = ZEXconfig_init_routing_ipv6_ospf_network;
    static constexpr auto neighbor_init = ZEXconfig_init_routing_ipv6_ospf_neighbor;
    static constexpr auto summaries_names = ZEXconfig_routing_ipv6_ospf_summaries_names_get;
    static constexpr auto summaries_search = ZEXconfig_routing_ipv6_ospf_summaries_search;
    static constexpr auto summaries_create = ZEXconfig_routing_ipv6_ospf_summaries_create;
    static constexpr auto summaries_alloc = ZEXconfig_routing_ipv6_ospf_summaries_alloc;
    static constexpr auto networks_names = ZEXconfig_routing_ipv6_ospf_networks_names_get;
    static constexpr auto networks_create = ZEXconfig_routing_ipv6_ospf_networks_create;
    static constexpr auto networks_alloc = ZEXconfig_routing_ipv6_ospf_networks_alloc;
    static constexpr auto networks_clear = ZEXconfig_routing_ipv6_ospf_networks_clear;
    static constexpr auto network_name_get = ZEXconfig_routing_ipv6_ospf_network_name_get;
    static constexpr auto network_name_set = ZEXconfig_routing_ipv6_ospf_network_name_set;
    static constexpr auto network_default_get = ZEXconfig_routing_ipv6_ospf_network_default_get;
    static constexpr auto neighbors_names = ZEXconfig_routing_ipv6_ospf_neighbors_names_get;
    static constexpr auto neighbors_search = ZEXconfig_routing_ipv6_ospf_neighbors_search;
    static constexpr auto neighbors_create = ZEXconfig_routing_ipv6_ospf_neighbors_create;
    static constexpr auto neighbors_alloc = ZEXconfig_routing_ipv6_ospf_neighbors_alloc;
    static constexpr auto neighbor_name_get = ZEXconfig_routing_ipv6_ospf_neighbor_name_get;
    static constexpr auto neighbor_name_set = ZEXconfig_routing_ipv6_ospf_neighbor_name_set;
};

// ---- Summaries -----------------------------------------------------------

int summary_parse_logged(const char *fn, const char *name, ZEXconfig_dot_decimal_t &area, network_ip_prefix_t &prefix) {
    ZEXconfig_init_dot_decimal(&area);
    network_ip_prefix_init(&prefix);
    const int rc = ZEXconfig_routing_ospf_summary_parse(name, &area, &prefix);
    if (rc < 0) ZEX_LOG_DBG("<%s> ZEXconfig_summary_parse failed", fn);
    return rc;
}

int summaries_search(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_dot_decimal_t area;
    network_ip_prefix_t prefix;
    if (summary_parse_logged(fn, name, area, prefix) < 0) return -1;
    return zex::og::find(static_cast<const Summaries *>(list), [&](const Summary &s) {
        ZEXconfig_dot_decimal_t a;
        memcpy(&a, &s.area, sizeof a);
        return ZEXconfig_dot_decimal_cmp(&a, &area) == 0 && network_ip_prefix_eq(&s.prefix, &prefix);
    });
}

int summaries_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    static const char *const kReasons[] = {"Some data is NULL...", "Can't parse area", "Can't parse prefix",
                                           "Incoming prefix is not subnet"};
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_dot_decimal_t area;
    network_ip_prefix_t prefix;
    if (const int rc = summary_parse_logged(fn, name, area, prefix); rc < 0) {
        zex::err::write(err, "%s", kReasons[rc < -4 ? 0 : -rc - 1]);
        return -1;
    }
    return zex::og::take_inline<Summaries>(list, name, root, err, "Maximum number of summary-addresses in area: %d, delete some first",
                                           fn, __LINE__);
}

int summaries_alloc(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<const Summaries *>(list));
}

template <class V>
int summaries_names(void *root, void *list, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    bool ok = true;
    const int rc = zex::og::names_into(static_cast<const Summaries *>(list), buf, size, used, [&](const Summary &s) -> const char * {
        static char text[NETWORK_IP_PREFIX_STR_SIZE];
        const int r = V::ver.ip_version == kV6 ? network_ip_stringize_prefix_version(&s.prefix, kV6, text, sizeof text)
                                             : network_ip_stringize_prefix(&s.prefix, text, sizeof text);
        if (r != 0) ok = false;
        return ok ? text : nullptr;
    });
    return rc == 0 && ok ? 0 : -1;
}

template <class V>
void summary_init(void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, V::ver.summary, V::summary_ref, fn, __LINE__)) return;
    auto *s = static_cast<Summary *>(o);
    ZEXconfig_dot_decimal_t area;
    ZEXconfig_init_dot_decimal(&area);
    memcpy(&s->area, &area, sizeof area);
    network_ip_prefix_init(&s->prefix);
    s->advertise = ZEXCONFIG_ROUTING_OSPF_ADVERTISE_UNSET;
}

template <class V>
void summaries_init(void *o, void *parent, const char *fn) {
    init_inline_list<Summaries>(o, parent, V::ver.summaries, V::summaries_ref, V::summary_init, fn, __LINE__);
}

// ---- Networks --------------------------------------------------------------

// The networks of all instances of one version, kept while a scope is open
// (a load creates thousands, each asking the count) and learning what create
// adds; a removal forgets it. Outside a scope every ask counts anew.
struct NetworkCount {
    const void *root = nullptr;
    uint32_t ip_version = 0;
    int n = 0;
};
thread_local NetworkCount g_count;
void drop_count() { g_count = NetworkCount{}; }
int network_count(const void *root, uint32_t ip_version) {
    if (g_count.root == root && g_count.ip_version == ip_version) return g_count.n;
    const int n = ZEXconfig_ospf_networks_get_count(root, ip_version);
    if (n < 0 || !zex::core::index_scope_open()) return n;
    zex::core::index_scope_on_close(drop_count);
    g_count = NetworkCount{root, ip_version, n};
    return n;
}
void network_added(const void *root, uint32_t ip_version) {
    if (g_count.root == root && g_count.ip_version == ip_version) ++g_count.n;
}

// While a scope is open, how many networks a list holds when they are
// packed from slot 0 with every slot after them free, kept by the creates
// and forgotten whenever a network is set up again or a slot cleared: a
// load of thousands of networks then does not read every slot of the list
// at each create to find the first free one and make sure none follows it.
const char kPacked = 0;
constexpr uint64_t kPackedKey = 0;

void forget_packed(void *list) {
    if (list && zex::core::index_scope_open())
        if (zex::core::SlotIndex *packed = zex::core::slot_index(list, &kPacked))
            packed->learn(kPackedKey, zex::core::SlotIndex::kNone);
}

// The count kept for the list, kNone when none is or the slots around its
// end do not bear it out.
uint32_t packed_count(const zex::core::SlotIndex &packed, const Networks *l) {
    const uint32_t n = packed.slot_of(kPackedKey);
    if (n == zex::core::SlotIndex::kNone || n > static_cast<uint32_t>(kNetworks)) return zex::core::SlotIndex::kNone;
    if ((n > 0 && !ZEXobject_in_use(l->element[n - 1])) || (n < static_cast<uint32_t>(kNetworks) && ZEXobject_in_use(l->element[n])))
        return zex::core::SlotIndex::kNone;
    return n;
}

template <class V>
int networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err,
                    const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        char word[64];
        if (zex::core::scan_word_after(name, "network", word) != 1) return -1;
        network_ip_prefix_t prefix;
        network_ip_prefix_init(&prefix);
        if (network_ip_parse_prefix(word, &prefix) != 0) return zex::err::append(err, "wrong network format: '%s'", word), -1;
        if (!network_ip_prefix_is_subnet(&prefix)) return zex::err::append(err, "IP prefix is not subnet"), -1;
        const int count = network_count(root, V::ver.ip_version);
        if (count < 0) return log_err(fn, "ZEXconfig_ospf_networks_get_count failed");
        if (count >= kNetworks) return zex::err::append(err, V::networks_full, kNetworks), -1;
        auto *l = static_cast<Networks *>(list);
        zex::core::SlotIndex *packed = zex::core::slot_index(l, &kPacked);
        uint32_t in_use_before = packed ? packed_count(*packed, l) : zex::core::SlotIndex::kNone;
        if (in_use_before == zex::core::SlotIndex::kNone) {
            const int free_idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(l, name, root, err);
            if (free_idx < 0) return log_err(fn, "ZEXobject_SORTED_LIST_search_first_free_element_idx failed");
            in_use_before = static_cast<uint32_t>(free_idx);
            // A network reset in place or a slot cleared leaves a hole below the
            // networks in use; the sorted insert needs them packed from slot 0.
            for (int i = free_idx + 1; i < kNetworks; ++i)
                if (ZEXobject_in_use(l->element[i])) {
                    ZEXobject_list_sort(l);
                    in_use_before = zex::core::SlotIndex::kNone;
                    break;
                }
        }
        const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
        if (idx < 0) return -1;
        Network *n = l->element[idx];
        if (!n) {
            if (!(n = static_cast<Network *>(ZEXobject_element_zalloc(sizeof(Network))))) {
                ZEX_LOG_ERR("<%s> can't malloc memory", fn);
                ZEXobject_list_sort(l);  // the opened slot goes back behind the networks in use
                return -1;
            }
            l->element[idx] = n;
        }
        V::network_init(n, l);
        ZEXobject_set_in_use(&n->hdr, 1);
        network_added(root, V::ver.ip_version);
        if (packed && in_use_before != zex::core::SlotIndex::kNone) packed->learn(kPackedKey, in_use_before + 1);
        return idx;
    });
}

int networks_names(void *root, void *list, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    const auto *l = static_cast<const Networks *>(list);
    for (int i = 0; i < kNetworks; ++i) {
        const Network *n = l->element[i];
        if (!ZEXobject_in_use(n)) continue;
        char text[NETWORK_IP_PREFIX_STR_SIZE];
        if (network_ip_stringize_prefix(&n->prefix, text, sizeof text) != 0)
            return log_err(fn, "network_ip_stringize_prefix failed");
        if (ZEXconfig_buffer_add(buf, size, used, text) != 0) return -1;
    }
    return 0;
}

const char *network_name_get(const void *o, const char *fn) {
    static char names[2][59];
    static int turn = 0;
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    char text[NETWORK_IP_PREFIX_STR_SIZE];
    if (network_ip_stringize_prefix(&static_cast<const Network *>(o)->prefix, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_stringize_prefix failed", fn);
        return nullptr;
    }
    char *buf = names[turn];
    turn ^= 1;
    // "network %s" as snprintf writes it into the buffer, without printf:
    // a load asks the name of every network it makes.
    static constexpr char kWord[] = "network ";
    const size_t n = std::min(strlen(text), sizeof names[0] - sizeof kWord);
    memcpy(buf, kWord, sizeof kWord - 1);
    memcpy(buf + sizeof kWord - 1, text, n);
    buf[sizeof kWord - 1 + n] = 0;
    return buf;
}

int network_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    char word[64];
    const int words = zex::core::scan_second_word(name, word);
    if (words != 1) return ZEXlog_is_ne(fn, __LINE__, "ret", words, 1), -1;
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix(word, &prefix) != 0) ZEX_LOG_ERR("<%s> network_ip_parse_prefix failed", fn);
    memcpy(&static_cast<Network *>(o)->prefix, &prefix, sizeof prefix);
    return 0;
}

template <class V>
void network_init(void *o, void *parent, const char *fn) {
    zex::boundary_void(fn, [&] {
        if (!init_element(o, parent, V::ver.network, V::network_ref, fn, __LINE__)) return;
        forget_packed(parent);
        network_ip_prefix_init(&static_cast<Network *>(o)->prefix);
    });
}

template <class V>
int network_reset(void *o, void *root, ZEXobject_error_description *err, uint32_t flags, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    void *parent = static_cast<ZEXobject_header_t *>(o)->parent;
    if (zex::core::reset_node(o, root, err, V::ver.network, V::network_init, fn) != 0) return -1;
    drop_count();
    if ((flags & 2u) && parent) ZEXobject_list_sort(parent);
    return 0;
}

// ---- Neighbours --------------------------------------------------------------

// The address of a "neighbor <address>" name: 1 parsed, 0 not of that form,
// -1 an address that does not parse.
int neighbor_address(const char *name, network_ip_address_t &address, char (&word)[64]) {
    if (zex::core::scan_word_after(name, "neighbor", word) != 1) return 0;
    network_ip_address_init(&address);
    return network_ip_parse_address(word, &address) == 0 ? 1 : -1;
}

int neighbors_search(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_address_t address;
    char word[64];
    if (neighbor_address(name, address, word) != 1) return -1;
    const auto *l = static_cast<const Neighbors *>(list);
    for (int i = 0; i < kNeighbors; ++i) {
        if (!network_ip_address_eq(&l->element[i].address, &address)) continue;
        if (ZEXobject_in_use(&l->element[i])) return i;
        ZEX_LOG_DBG("<%s> NOT active", fn);
        return -1;
    }
    return -1;
}

int neighbors_alloc(void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_address_t address;
    char word[64];
    const int rc = neighbor_address(name, address, word);
    if (rc == 0) return log_err(fn, "neighbor not format 'neighbor XX'");
    if (rc < 0) return log_err(fn, "parse address fail");
    return zex::og::first_free(static_cast<const Neighbors *>(list));
}

int neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_ip_address_t address;
    char word[64];
    const int rc = neighbor_address(name, address, word);
    if (rc == 0) return -1;
    if (rc < 0) return zex::err::write(err, "wrong network format: '%s'", word), -1;
    return zex::og::take_inline<Neighbors>(list, name, root, err, "Maximum number of neighbors: %d, delete some first", fn,
                                           __LINE__);
}

int neighbors_names(void *root, void *list, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {list, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    const auto *l = static_cast<const Neighbors *>(list);
    for (const Neighbor &n : l->element) {
        if (!network_ip_version_is_valid(n.address.version)) continue;
        char text[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&n.address, text, sizeof text) != 0) return log_dbg(fn, "Can't stringize ip address");
        if (ZEXconfig_buffer_add(buf, size, used, text) != 0) return -1;
    }
    return 0;
}

template <class V>
const char *neighbor_name_get(const void *o, const char *fn) {
    static char buf[64];
    if (!given(fn, __LINE__, {{o, "o"}})) return nullptr;
    char text[NETWORK_IP_ADDRESS_STR_SIZE];
    if (network_ip_stringize_address(&static_cast<const Neighbor *>(o)->address, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> cannot stringize ip address", fn);
        return nullptr;
    }
    snprintf(buf, V::neighbor_name_size, "neighbor %s", text);
    return buf;
}

int neighbor_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    network_ip_address_t address;
    char word[64];
    if (neighbor_address(name, address, word) == 0) return log_err(fn, "neighbor not format 'neighbor XX'");
    memcpy(&static_cast<Neighbor *>(o)->address, &address, sizeof address);
    return 0;
}

template <class V>
void neighbor_init(void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, V::ver.neighbor, V::neighbor_ref, fn, __LINE__)) return;
    auto *n = static_cast<Neighbor *>(o);
    network_ip_address_init(&n->address);
    n->eligible = 1;
}

template <class V>
void neighbors_init(void *o, void *parent, const char *fn) {
    init_inline_list<Neighbors>(o, parent, V::ver.neighbors, V::neighbors_ref, V::neighbor_init, fn, __LINE__);
}

int element_reset(uint32_t type, void (*init)(void *, void *), void *o, void *root, ZEXobject_error_description *err,
                  const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(o, root, err, type, init, fn);
}

int networks_check(void *root, void *networks, const char *fn) {
    if (!given(fn, __LINE__, {{root, "cfg"}, {networks, "data"}})) return -1;
    return 0;
}

template <class V>
int summary_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return element_reset(V::ver.summary, V::summary_init, o, root, err, fn);
}

template <class V>
int neighbor_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return element_reset(V::ver.neighbor, V::neighbor_init, o, root, err, fn);
}

template <class V>
void networks_init(void *o, void *parent, const char *fn) {
    if (zex::init_header(o, parent, V::ver.networks, V::networks_ref, fn, __LINE__))
        ZEXobject_zero_fill(static_cast<Networks *>(o)->element, sizeof(Networks::element));
}

int networks_clear(void *list, uint32_t idx, const char *fn) {
    return zex::boundary(fn, -1, [&] {
        drop_count();
        forget_packed(list);
        return zex::og::free_slot(static_cast<Networks *>(list), idx, "networks->element[idx]", fn, __LINE__);
    });
}

template <class V>
void *network_default_get() {
    static Network *rec = zex::og::default_record<Network>(V::network_init);
    return rec;
}

// ---- The declarations of one version ---------------------------------------------

template <class V>
constexpr zex::AttrDecl summary_attrs[] = {V::advertise};
template <class V>
constexpr zex::NodeDecl summary_decl = zex::leaf(V::summary_build, summary_attrs<V>);
template <class V>
constexpr zex::NodeDecl summaries_decl = keyed_list<V::summaries_search, V::summaries_alloc>(
    V::summaries_build, kSummaries,
    zex::ElementDecl{sizeof(Summary), V::summary_ref, ZEXconfig_routing_ospf_summary_name_get,
                     ZEXconfig_routing_ospf_summary_name_set, nullptr},
    V::summaries_names, V::summaries_create);

template <class V>
constexpr zex::NodeDecl network_decl = zex::leaf(V::network_build, {});
template <class V>
constexpr zex::NodeDecl networks_decl = zex::list(
    V::networks_build, ZEXobject_kind_plist_nosearch, kNetworks,
    zex::ElementDecl{sizeof(Network), V::network_ref, V::network_name_get, V::network_name_set, V::network_default_get},
    zex::Callbacks{.names_get = V::networks_names,
                   .create = V::networks_create,
                   .alloc = V::networks_alloc,
                   .clear = V::networks_clear});

constexpr zex::AttrDecl kNeighborAttrs[] = {zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Neighbor, eligible), "eligible").dflt(1)};
template <class V>
constexpr zex::NodeDecl neighbor_decl = zex::leaf(V::neighbor_build, kNeighborAttrs);
template <class V>
constexpr zex::NodeDecl neighbors_decl = keyed_list<V::neighbors_search, V::neighbors_alloc>(
    V::neighbors_build, kNeighbors,
    zex::ElementDecl{sizeof(Neighbor), V::neighbor_ref, V::neighbor_name_get, V::neighbor_name_set, nullptr},
    V::neighbors_names, V::neighbors_create);

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

ZEX_REFLECTION_INIT(routing_ospf_summaries, summaries_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_summaries, summaries_decl<Ospf3>)
ZEX_REFLECTION_INIT(routing_ospf_summary, summary_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_summary, summary_decl<Ospf3>)
ZEX_REFLECTION_INIT(routing_ospf_networks, networks_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_networks, networks_decl<Ospf3>)
ZEX_REFLECTION_INIT(routing_ospf_network, network_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_network, network_decl<Ospf3>)
ZEX_REFLECTION_INIT(routing_ospf_neighbors, neighbors_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_neighbors, neighbors_decl<Ospf3>)
ZEX_REFLECTION_INIT(routing_ospf_neighbor, neighbor_decl<Ospf2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_neighbor, neighbor_decl<Ospf3>)

// ---- Summaries
void ZEXconfig_init_routing_ospf_summaries(void *o, void *p) { summaries_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_summaries(void *o, void *p) { summaries_init<Ospf3>(o, p, __func__); }
void ZEXconfig_init_routing_ospf_summary(void *o, void *p) { summary_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_summary(void *o, void *p) { summary_init<Ospf3>(o, p, __func__); }
int ZEXconfig_routing_ospf_summaries_search(void *l, const char *n, void *r) { return summaries_search(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_ospf_summaries_search(void *l, const char *n, void *r) { return summaries_search(l, n, r, __func__); }
int ZEXconfig_routing_ospf_summaries_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return summaries_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_ipv6_ospf_summaries_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return summaries_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_ospf_summaries_alloc(void *l, const char *n, void *r) { return summaries_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_ospf_summaries_alloc(void *l, const char *n, void *r) { return summaries_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ospf_summaries_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return summaries_names<Ospf2>(r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ipv6_ospf_summaries_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return summaries_names<Ospf3>(r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ospf_summary_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return summary_reset<Ospf2>(o, r, e, __func__);
}
int ZEXconfig_routing_ipv6_ospf_summary_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return summary_reset<Ospf3>(o, r, e, __func__);
}

// ---- Networks
void ZEXconfig_init_routing_ospf_networks(void *o, void *p) { networks_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_networks(void *o, void *p) { networks_init<Ospf3>(o, p, __func__); }
void ZEXconfig_init_routing_ospf_network(void *o, void *p) { network_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_network(void *o, void *p) { network_init<Ospf3>(o, p, __func__); }
int ZEXconfig_routing_ospf_networks_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return networks_create<Ospf2>(l, n, r, e, __func__);
}
int ZEXconfig_routing_ipv6_ospf_networks_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return networks_create<Ospf3>(l, n, r, e, __func__);
}
int ZEXconfig_routing_ospf_networks_alloc(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return ZEXobject_SORTED_LIST_search_first_free_element_idx(l, n, r, e);
}
int ZEXconfig_routing_ipv6_ospf_networks_alloc(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return ZEXobject_SORTED_LIST_search_first_free_element_idx(l, n, r, e);
}
int ZEXconfig_routing_ospf_networks_clear(void *l, uint32_t i) { return networks_clear(l, i, __func__); }
int ZEXconfig_routing_ipv6_ospf_networks_clear(void *l, uint32_t i) { return networks_clear(l, i, __func__); }
int ZEXconfig_routing_ospf_networks_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return networks_names(r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ipv6_ospf_networks_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return networks_names(r, l, b, s, u, __func__);
}
const char *ZEXconfig_routing_ospf_network_name_get(const void *o) { return network_name_get(o, __func__); }
const char *ZEXconfig_routing_ipv6_ospf_network_name_get(const void *o) { return network_name_get(o, __func__); }
int ZEXconfig_routing_ospf_network_name_set(void *o, const char *n) { return network_name_set(o, n, __func__); }
int ZEXconfig_routing_ipv6_ospf_network_name_set(void *o, const char *n) { return network_name_set(o, n, __func__); }
void *ZEXconfig_routing_ospf_network_default_get(void) { return network_default_get<Ospf2>(); }
void *ZEXconfig_routing_ipv6_ospf_network_default_get(void) { return network_default_get<Ospf3>(); }
int ZEXconfig_routing_ospf_network_default(void *o, void *r, ZEXobject_error_description *e, uint32_t flags) {
    return network_reset<Ospf2>(o, r, e, flags, __func__);
}
int ZEXconfig_routing_ipv6_ospf_network_default(void *o, void *r, ZEXobject_error_description *e, uint32_t flags) {
    return network_reset<Ospf3>(o, r, e, flags, __func__);
}
int ZEXconfig_check_routing_ospf_networks(void *r, void *l, ZEXobject_error_description *) { return networks_check(r, l, __func__); }
int ZEXconfig_check_routing_ipv6_ospf_networks(void *r, void *l, ZEXobject_error_description *) {
    return networks_check(r, l, __func__);
}

// ---- Neighbours
void ZEXconfig_init_routing_ospf_neighbors(void *o, void *p) { neighbors_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_neighbors(void *o, void *p) { neighbors_init<Ospf3>(o, p, __func__); }
void ZEXconfig_init_routing_ospf_neighbor(void *o, void *p) { neighbor_init<Ospf2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_neighbor(void *o, void *p) { neighbor_init<Ospf3>(o, p, __func__); }
int ZEXconfig_routing_ospf_neighbors_search(void *l, const char *n, void *r) { return neighbors_search(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_ospf_neighbors_search(void *l, const char *n, void *r) { return neighbors_search(l, n, r, __func__); }
int ZEXconfig_routing_ospf_neighbors_alloc(void *l, const char *n, void *r) { return neighbors_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ipv6_ospf_neighbors_alloc(void *l, const char *n, void *r) { return neighbors_alloc(l, n, r, __func__); }
int ZEXconfig_routing_ospf_neighbors_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return neighbors_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_ipv6_ospf_neighbors_create(void *l, const char *n, void *r, ZEXobject_error_description *e) {
    return neighbors_create(l, n, r, e, __func__);
}
int ZEXconfig_routing_ospf_neighbors_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return neighbors_names(r, l, b, s, u, __func__);
}
int ZEXconfig_routing_ipv6_ospf_neighbors_names_get(void *r, void *l, const char *, char **b, uint32_t *s, uint32_t *u) {
    return neighbors_names(r, l, b, s, u, __func__);
}
const char *ZEXconfig_routing_ospf_neighbor_name_get(const void *o) { return neighbor_name_get<Ospf2>(o, __func__); }
const char *ZEXconfig_routing_ipv6_ospf_neighbor_name_get(const void *o) { return neighbor_name_get<Ospf3>(o, __func__); }
int ZEXconfig_routing_ospf_neighbor_name_set(void *o, const char *n) { return neighbor_name_set(o, n, __func__); }
int ZEXconfig_routing_ipv6_ospf_neighbor_name_set(void *o, const char *n) { return neighbor_name_set(o, n, __func__); }
int ZEXconfig_routing_ospf_neighbor_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return neighbor_reset<Ospf2>(o, r, e, __func__);
}
int ZEXconfig_routing_ipv6_ospf_neighbor_default(void *o, void *r, ZEXobject_error_description *e, uint32_t) {
    return neighbor_reset<Ospf3>(o, r, e, __func__);
}



const char *ZEXconfig_routing_ospf_summary_advertise_stringize(uint32_t value) {
    if (const char *t = ZEXconfig_enum_stringize(&kAdvertiseT, value)) return t;
    if (value != ZEXCONFIG_ROUTING_OSPF_ADVERTISE_UNSET) ZEX_LOG_ERR("<%s> unknown protocol: '%d'", __func__, static_cast<int>(value));
    return nullptr;
}

const char *ZEXconfig_routing_ospf_summary_name_get(const void *o) {
    static char name[67];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    name[0] = 0;
    const auto *s = static_cast<const Summary *>(o);
    ZEXconfig_dot_decimal_t area;
    memcpy(&area, &s->area, sizeof area);
    char area_text[ZEXCONFIG_DOT_DECIMAL_STR_SIZE], prefix_text[NETWORK_IP_PREFIX_STR_SIZE];
    if (ZEXconfig_dot_decimal_stringize(&area, area_text, sizeof area_text) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_dot_decimal_stringize failed", __func__);
        return nullptr;
    }
    if (network_ip_stringize_prefix(&s->prefix, prefix_text, sizeof prefix_text) != 0) {
        ZEX_LOG_ERR("<%s> network_ip_stringize_prefix failed", __func__);
        return nullptr;
    }
    snprintf(name, sizeof name, "%s %s", area_text, prefix_text);
    return name;
}

int ZEXconfig_routing_ospf_summary_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_dot_decimal_t area;
    network_ip_prefix_t prefix;
    if (summary_parse_logged(__func__, name, area, prefix) < 0) return -1;
    auto *s = static_cast<Summary *>(o);
    memcpy(&s->area, &area, sizeof area);
    memcpy(&s->prefix, &prefix, sizeof prefix);
    return 0;
}

}  // extern "C"
