// Address-port groups: named sets of up to 64 pairs of an IP address and
// one port, which zone-pair and NAT rules match on.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_address_ports_t;
using G = ZEXconfig_object_group_address_port_t;
using PL = ZEXconfig_object_group_address_port_pairs_t;
using P = ZEXconfig_object_group_address_port_pair_t;
using F = ZEXconfig_object_group_address_port_pairs_filter_t;

// Turns a pair between the two byte orders in place, by way of byte_order in kPairDecl. The port
// and the start of the address go through swap32; that start is also where the pair filter below
// reads the IP version.
void swap_pair(P &p) {
    swap32(&p.value.address);
    swap32(&p.value.port);
}

// The nullptr closing the element entry is the place where a list may give a getter for a default
// record, as the application list does; groups here have none.
constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_address_ports_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORTS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_address_port_reflection_init, ZEXconfig_object_group_address_port_name_get,
                     ZEXconfig_object_group_address_port_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_address_ports_search),
                   .create = ZEXconfig_object_group_address_ports_create,
                   .alloc = ZEXconfig_object_group_address_ports_alloc});
// The name is not an attribute: it is read and written through the name_get and name_set pair in
// the list's element entry. A new plain field of the group would need its own line here.
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, pairs), "pairs", ZEXconfig_object_group_address_port_pairs_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_address_port_ref_init", kGroupAttrs, kGroupChildren, 2);
// Unlike the list of groups, this one supplies names_get and the two filter callbacks, so pairs
// can be written out in bulk and narrowed by IP version.
constexpr zex::NodeDecl kPairsDecl = zex::list(
    "object_group_address_port_pairs_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_ADDRESS_PORT_PAIRS_CNT,
    zex::ElementDecl{sizeof(P), ZEXconfig_object_group_address_port_pair_reflection_init,
                     ZEXconfig_object_group_address_port_pair_name_get, ZEXconfig_object_group_address_port_pair_name_set,
                     nullptr},
    zex::Callbacks{.names_get = ZEXconfig_object_group_address_port_pairs_names_get,
                   .search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_address_port_pairs_search),
                   .create = ZEXconfig_object_group_address_port_pairs_create,
                   .alloc = ZEXconfig_object_group_address_port_pairs_alloc,
                   .filter_init = ZEXconfig_object_group_address_port_pairs_filter_init,
                   .filter_is_filtered_object = ZEXconfig_object_group_address_port_pairs_filter_is_filtered_object});
// A pair has no attributes to declare because its whole value is its name: the text of address and
// port is parsed into it and rendered from it.
constexpr zex::NodeDecl kPairDecl = leaf_with_order("object_group_address_port_pair_ref_init", byte_order<P, swap_pair>);

// Takes the caller's __func__ as fn, so the log line names the entry point that got the bad text.
// Read *v only after a true result.
bool parse(const char *name, network_ip_address_port_t *v, const char *fn) {
    if (network_ip_parse_address_port(name, v) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_parse_address_port failed", fn);
    return false;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_address_ports, kListDecl)
ZEX_REFLECTION_INIT(object_group_address_port, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_address_port_pairs, kPairsDecl)
ZEX_REFLECTION_INIT(object_group_address_port_pair, kPairDecl)

void ZEXconfig_init_object_group_address_ports(void *o, void *parent) {
    // Elements are set up only once the header of the list is accepted, and they get the list as
    // their parent. The removal code depends on that link to initialise an element again in place.
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_address_ports,
                         ZEXconfig_object_group_address_ports_reflection_init, __func__, __LINE__))
        for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_address_port(&g, o);
}
void ZEXconfig_init_object_group_address_port(void *o, void *parent) {
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_address_port, ZEXconfig_object_group_address_port_reflection_init, __func__, __LINE__);
    // A null here means that the header or the arguments were refused, so the nested pairs must
    // not be touched.
    if (!g) return;
    // The pairs are embedded in the group, so initialising a group again also initialises its
    // pairs.
    ZEXconfig_init_object_group_address_port_pairs(&g->pairs, g);
}
void ZEXconfig_init_object_group_address_port_pairs(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_address_port_pairs,
                         ZEXconfig_object_group_address_port_pairs_reflection_init, __func__, __LINE__))
        for (P &p : static_cast<PL *>(o)->element) ZEXconfig_init_object_group_address_port_pair(&p, o);
}
void ZEXconfig_init_object_group_address_port_pair(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_address_port_pair,
                          ZEXconfig_object_group_address_port_pair_reflection_init, __func__, __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    // The empty value is whatever the network library defines as such, so it is set by its own
    // init function and not by a memset.
    network_ip_address_port_init(&p->value);
}

int ZEXconfig_object_group_address_ports_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Gives the index of a slot or -1, and marks nothing as taken; the create function is the one
    // that claims a slot.
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_address_ports_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
void *ZEXconfig_object_group_address_ports_search_address_port_by_name(const void *list, const char *name, void *root) {
    // The search result goes on unchanged, so a failed search hands -1 to element_of.
    return element_of<L>(list, ZEXconfig_object_group_address_ports_search(list, name, root));
}
int ZEXconfig_object_group_address_ports_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The %d in the message is for the capacity of the list. Storing the name in the group is the
    // job of name_set.
    return take_inline<L>(list, name, root, err, "Maximum number of address-port object groups: %d, delete some first",
                          __func__, __LINE__);
}
const char *ZEXconfig_object_group_address_port_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_address_port_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name is copied as well and so blanks the stored one, whereas the setter for
    // application groups ignores an empty name.
    copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

int ZEXconfig_object_group_address_port_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    // Returns 0 when no rule found here names the group, and -1 when one does or when an argument
    // is null. The walkers take a callback that returns true to go on and false to stop, so err
    // describes the first rule that was found.
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    // A rule can name the group on its source side, its destination side or both; one side is
    // enough to keep the group.
    const auto pairs = [&](const users::Match &m) {
        return users::match_names(m.source_address_port, name) || users::match_names(m.destination_address_port, name);
    };
    int rc = 0;
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        if (!pairs(r.match)) return true;
        zex::err::write(err, "object-group '%s' it used in security zone pair '%s %s' in rule %d", name, r.from, r.to, r.number);
        rc = -1;
        return false;
    });
    // Leaves before the NAT walk, which could otherwise replace the zone-pair message in err with
    // its own.
    if (rc) return rc;
    users::nat_rules(root, "source", [&](const char *set, const users::Match &m, int number) {
        if (!pairs(m)) return true;
        zex::err::write(err, "object-group '%s' used in source NAT ruleset '%s' in rule %d", name, set, number);
        rc = -1;
        return false;
    });
    return rc;
}

int ZEXconfig_object_group_address_port_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The reference check is passed along with the init function, so a group still named by a rule
    // can be refused, and one that is let go returns to its initial state in its slot, pairs
    // included.
    return remove_one(o, root, err, ZEXconfig_type__object_group_address_port,
                      ZEXconfig_object_group_address_port_check_allow_remove, ZEXconfig_init_object_group_address_port,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_address_ports_default(void *list, void *root, ZEXobject_error_description *err) {
    // Works through the single-group function above, so the reference check also applies when the
    // whole list is reset.
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_address_ports,
                         ZEXconfig_object_group_address_port_default, 1, false, __func__, __LINE__);
}

int ZEXconfig_object_group_address_port_pairs_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    network_ip_address_port_t v;
    // Text that does not parse gives -1, the same answer as a pair that is not in the list.
    if (!parse(name, &v, __func__)) return -1;
    // Compares parsed values and not text, so two spellings of one address and port find the same
    // element. Both parts must agree: the same address with port 80 and with port 443 makes two
    // pairs.
    return find(static_cast<const PL *>(list), [&](const P &p) {
        return network_ip_address_eq(&p.value.address, &v.address) && p.value.port == v.port;
    });
}
int ZEXconfig_object_group_address_port_pairs_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<PL *>(list)) : -1;
}
int ZEXconfig_object_group_address_port_pairs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_ip_address_port_t v;
    // The parsed value serves purely as a test and is not stored here. It has to come before
    // take_inline, so that a bad name does not use up a slot; name_set later parses the text again
    // to fill the pair.
    if (!parse(name, &v, __func__)) return -1;
    return take_inline<PL>(list, name, root, err, "Maximum number of pairs: %d, delete some first", __func__, __LINE__);
}
int ZEXconfig_object_group_address_port_pairs_names_get(void *, void *list, const char *filter, char **buf, uint32_t *size,
                                                        uint32_t *used) {
    // The buffer, its size and its fill level are passed by pointer because ZEXconfig_buffer_add
    // works on the caller's own copies of them.
    if (!given(__func__, __LINE__, {{list, "o"}, {filter, "str"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}}))
        return -1;
    for (const P &p : static_cast<const PL *>(list)->element) {
        if (!ZEXobject_in_use(&p)) continue;
        // The same size as the buffer in pair_name_get, so both render a pair under the same
        // limit.
        char text[57];
        if (network_ip_stringize_address_port(text, sizeof text, &p.value) != 0) {
            ZEX_LOG_ERR("<%s> network_ip_stringize_address_port failed", __func__);
            return -1;
        }
        // The first failure ends the walk with -1, and names added before it stay in the buffer. A
        // caller should use the text only after a 0.
        if (ZEXconfig_buffer_add(buf, size, used, text) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_object_group_address_port_pairs_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<F *>(filter);
    // The mask is collected in a local, so an invalid filter text leaves the caller's filter as it
    // was.
    uint32_t mask = 0;
    const int rc = ref_network_filter_version_fill(&mask, text);
    if (rc < 0) {
        ZEX_LOG_DBG("<%s> invalid filter string", __func__);
        return -1;
    }
    f->mask = mask;
    // A result of 0 is valid but asks for no narrowing: set becomes 0 and the test below then lets
    // all pairs through. A positive result turns the mask on.
    f->set = rc > 0;
    return 0;
}
int ZEXconfig_object_group_address_port_pairs_filter_is_filtered_object(void *filter, const void *o) {
    // The answer is 1 for a pair to leave out and 0 for one to keep, so a null argument counts as
    // keep.
    if (!given(__func__, __LINE__, {{filter, "filter"}, {o, "o"}})) return 0;
    const auto *f = static_cast<const F *>(filter);
    if (!f->set) return 0;
    uint32_t version;
    // The version is taken from the first four bytes of the address by memcpy, which needs neither
    // a matching type nor alignment.
    memcpy(&version, &static_cast<const P *>(o)->value.address, sizeof version);
    // With a mask that holds only IPv4, an IPv4 pair gives 0 and stays, while an IPv6 pair gives 1
    // and is left out.
    return network_ip_version_is_present(f->mask, version) ? 0 : 1;
}

const char *ZEXconfig_object_group_address_port_pair_name_get(const void *o) {
    // One buffer serves all calls: the next call overwrites the text returned before. Copy the
    // name before asking for another, and do not call this from two threads at once.
    static char buf[57];
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    if (network_ip_stringize_address_port(buf, sizeof buf, &static_cast<const P *>(o)->value) == 0) return buf;
    ZEX_LOG_ERR("<%s> network_ip_stringize_address_port failed", __func__);
    return nullptr;
}
int ZEXconfig_object_group_address_port_pair_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name leaves the value alone. A name that does not parse shows up in the log and not
    // in the result, so test the name beforehand, as the create function does.
    if (*name) parse(name, &static_cast<P *>(o)->value, __func__);
    return 0;
}
int ZEXconfig_object_group_address_port_pair_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The nullptr sits where the group function passes its reference check: rules name whole
    // groups, so a single pair goes without one.
    return remove_one(o, root, err, ZEXconfig_type__object_group_address_port_pair, nullptr,
                      ZEXconfig_init_object_group_address_port_pair, __func__, __LINE__);
}
int ZEXconfig_object_group_address_port_pairs_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<PL>(list, root, err, ZEXconfig_type__object_group_address_port_pairs,
                          ZEXconfig_object_group_address_port_pair_default, 2, false, __func__, __LINE__);
}

}  // extern "C"
