// The dependent-interface list of GRE tunnels and bridges: up to 8 interface
// descriptors named by their interface names, with the checks their owners run.
#include <cstdio>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/root.h"
#include "error_record.hpp"

namespace {

using E = ZEXconfig_interfaces_desc_t;
using L = ZEXconfig_interfaces_descs_t;
// Size of every buffer for an interface name in this file, terminating zero included.
// text_for_message takes its buffer as a reference to an array of exactly this size, so a buffer
// of another length does not compile.
constexpr size_t kName = 48;

// Big-endian order leaves the descriptor as it is; any other order swaps it in place. A null node
// is accepted and also answers 0.
int byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) ZEXconfig_iface_desc_t_bswap(&static_cast<E *>(o)->desc);
    return 0;
}

// The element declares an empty member list: its only content, the descriptor, travels as the
// element's name through name_get and name_set. The byte-order callback is added afterwards,
// because the descriptor still needs swapping as raw data.
constexpr zex::NodeDecl element_decl() {
    zex::NodeDecl d = zex::leaf("interfaces_desc_ref_init", {});
    d.cb.byte_order = byte_order;
    return d;
}
constexpr zex::NodeDecl kElementDecl = element_decl();

// The list is a fixed array of slots, so an element is identified by its index, and the in-use
// flag alone tells whether a slot counts. The search, create and alloc callbacks all answer such
// an index, or -1.
constexpr zex::NodeDecl kListDecl = zex::list(
    "interfaces_descs_ref_init", ZEXobject_kind_list, ZEXCONFIG_INTERFACES_DESCS_CNT,
    zex::ElementDecl{sizeof(E), ZEXconfig_interfaces_desc_reflection_init, ZEXconfig_interfaces_desc_name_get,
                     ZEXconfig_interfaces_desc_name_set, nullptr},
    zex::Callbacks{
        .names_get = ZEXconfig_interfaces_descs_names_get,
        .search = ZEXconfig_interfaces_descs_search,
        .create = ZEXconfig_interfaces_descs_create,
        .alloc = ZEXconfig_interfaces_descs_alloc,
    });

// `fn` is the public function that called, so the log line names it and not this helper. After
// false, the descriptor must not be used. The name is expected to be non-null, which the callers
// test first.
bool parse(const char *name, ZEXconfig_iface_desc_t *d, const char *fn) {
    if (ZEXconfig_iface_parse_desc_try(name, d) == 0) return true;
    ZEX_LOG_ERR("<%s> failed to parse desc '%s'", fn, name);
    return false;
}

// Takes the lowest free slot, so a gap is filled before the end: with slots 0, 1 and 3 in use, the
// answer is 2. Slot order is therefore not the order of creation.
int first_free(const L *l) {
    for (int i = 0; i < ZEXCONFIG_INTERFACES_DESCS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

// The text of a descriptor for a message, "unknown" when it has none.
void text_for_message(const ZEXconfig_iface_desc_t &d, char (&buf)[kName], const char *fn) {
    memset(buf, 0, sizeof buf);
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0) return;
    // The raw fields go to the log because no name can be given. Kind 11, unit 1, slot 0, number 5
    // and VLAN 10 appear as t11u1s0n5v10.
    ZEXlog_raw(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", fn, "ZEXconfig_IFACE_STRINGIZE_DESC", "unsupported desc:", d.kind,
               d.unit, d.slot, static_cast<int>(d.number), d.vlan1);
    // Overwrites whatever the failed conversion may have left, so a message always gets a
    // terminated text.
    snprintf(buf, sizeof buf, "unknown");
}

// The kind under which a slot is listed: a sub-interface or Q-in-Q
// sub-interface is listed under its parent's kind.
int listed_kind(uint8_t kind) {
    // Each row gives two child kinds and the kind they are listed under: 11 and 21 both lead to 0,
    // 18 and 28 to 9. The last row repeats 20 because only that one kind leads to 33.
    static constexpr struct {
        uint8_t a, b, parent;
    } kParents[] = {{11, 21, 0}, {12, 22, 1}, {13, 23, 2}, {14, 24, 3}, {15, 25, 4}, {16, 26, 5}, {18, 28, 9}, {20, 20, 33}};
    for (auto p : kParents)
        if (kind == p.a || kind == p.b) return p.parent;
    // For a kind outside the table the caller is left with its direct comparison of kinds.
    return -1;
}

bool cluster_on(const void *root) { return static_cast<const ZEXconfig_root_t *>(root)->cluster.enable == 1; }

// Shared by the resets of the element and of the list; `type` and `init` must belong together,
// since the type test is what guarantees that init writes to a node of its own layout. A mismatch
// answers -1 with no message and leaves the node unchanged.
int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t flags, uint32_t type,
          void (*init)(void *, void *), const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != type) return -1;
    // Read before the clear, which works on the very node that holds it; init needs the parent to
    // link the node back into its tree.
    void *parent = h->parent;
    ZEXobject_clear(o, root, err, flags);
    init(o, parent);
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_desc, kElementDecl)
ZEXobject_ref_t *ZEXconfig_interfaces_descs_reflection_init(void) {
    // The static slot is the storage the reflection is built in, so callers share one object and
    // do not free it.
    static ZEXobject_ref_slot_t slot;
    ZEXobject_ref_t *ref = zex::build(slot, kListDecl);
    ref->names_get = ZEXconfig_interfaces_descs_names_get;
    return ref;
}

void ZEXconfig_init_interfaces_desc(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_desc, ZEXconfig_interfaces_desc_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *e = static_cast<E *>(o);
    // Gives the slot a defined "no interface" value until name_set stores a real one.
    e->desc = ZEXconfig_iface_desc_none;
}

void ZEXconfig_init_interfaces_descs(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_descs, ZEXconfig_interfaces_descs_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<L *>(o);
    // Every slot is initialised, used or not, with the list as its parent, so that a later reset
    // of a single element can find its way back to the list.
    for (E &e : l->element) ZEXconfig_init_interfaces_desc(&e, l);
}

int ZEXconfig_interfaces_desc_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset(o, root, err, flags, ZEXconfig_type__interfaces_desc, ZEXconfig_init_interfaces_desc, __func__);
}
int ZEXconfig_interfaces_descs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset(o, root, err, flags, ZEXconfig_type__interfaces_descs, ZEXconfig_init_interfaces_descs, __func__);
}

// The name lives in one static buffer that the next call overwrites. A caller that needs two names
// at once must copy the first, or both pointers will show the second. A descriptor that cannot be
// turned into text gives null.
const char *ZEXconfig_interfaces_desc_name_get(const void *o) {
    static char buf[kName];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    memset(buf, 0, sizeof buf);
    return ZEXconfig_iface_stringize_desc(&static_cast<const E *>(o)->desc, 0, buf, sizeof buf) == 0 ? buf : nullptr;
}

int ZEXconfig_interfaces_desc_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d;
    // Parsing goes into a local, so a name that is refused leaves the element's previous
    // descriptor in place.
    if (!parse(name, &d, __func__)) return -1;
    static_cast<E *>(o)->desc = d;
    return 0;
}

// Only proposes a slot: it neither marks it as used nor parses the name, so two calls in a row
// give the same index. Marking is done by create.
int ZEXconfig_interfaces_descs_alloc(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free(static_cast<L *>(o));
}

// Reserves a slot but does not store the descriptor; that is the job of name_set, and until it
// runs the slot is in use with its old descriptor. The name is parsed first so that an invalid one
// takes no slot, and this failure is only logged, while a full list also writes to err. Existing
// elements are not compared, so finding a duplicate is left to search.
int ZEXconfig_interfaces_descs_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d;
    if (!parse(name, &d, __func__)) return -1;
    auto *l = static_cast<L *>(o);
    const int idx = first_free(l);
    if (idx < 0) {
        zex::err::write(err,
                           "Maximum number of dependent interfaces: %d, delete some first", ZEXCONFIG_INTERFACES_DESCS_CNT);
        return -1;
    }
    ZEXobject_set_in_use(&l->element[idx].hdr, 1);
    return idx;
}

// Matches on the parsed descriptor, not on the text, so different spellings that parse to the same
// interface find the same slot. -1 stands both for no match and for a name that does not parse;
// only the latter is logged.
int ZEXconfig_interfaces_descs_search(void *o, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d;
    if (!parse(name, &d, __func__)) return -1;
    const auto *l = static_cast<const L *>(o);
    for (int i = 0; i < ZEXCONFIG_INTERFACES_DESCS_CNT; ++i) {
        ZEXconfig_iface_desc_t slot = l->element[i].desc;
        if (ZEXobject_in_use(&l->element[i]) && ZEXconfig_iface_desc_cmp(&slot, &d) == 0) return i;
    }
    return -1;
}

// Appends the names of one interface type, without the type word: "gigabitethernet 1/0/5.10" adds
// "1/0/5.10". An error midway answers -1, and names added before it stay in the buffer.
int ZEXconfig_interfaces_descs_names_get(void *, void *o, const char *type, char **buff_str, uint32_t *buff_size,
                                         uint32_t *buff_curr_size) {
    if (!zex::given(__func__, __LINE__, {{o, "descs"}, {type, "type"}})) return -1;
    uint32_t kind = 0;
    if (ZEXconfig_iface_desc_str_parse_type(type, &kind) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_str_parse_type failed", __func__);
        return -1;
    }
    const auto *l = static_cast<const L *>(o);
    for (const E &e : l->element) {
        if (!ZEXobject_in_use(&e)) continue;
        char name[kName] = {};
        ZEXconfig_iface_desc_t d = e.desc;
        if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
            return -1;
        }
        // An element passes if its own kind or its parent kind is the one asked for. A request for
        // kind 0 thus lists kinds 0, 11 and 21; others are skipped without failing the call.
        if (d.kind != kind && listed_kind(d.kind) != static_cast<int>(kind)) {
            ZEX_LOG_DBG("<%s> unsupported type of interface '%s'", __func__, type);
            continue;
        }
        // The part to list begins after the first blank, so a name without one ends the whole
        // listing with -1.
        const char *blank = strchr(name, ' ');
        if (!zex::given(__func__, __LINE__, {{blank, "iface_name_with_offset"}})) return -1;
        if (ZEXconfig_buffer_add(buff_str, buff_size, buff_curr_size, blank + 1) != 0) return -1;
    }
    return 0;
}

// Answers 0 when the DHCP client is on, 1 when it is off, and -1 when the interface does not
// exist, its descriptor has no text or an argument is null.
int ZEXconfig_check_interfaces_desc_dhcp_client(void *root, const ZEXconfig_interfaces_desc_t *element,
                                                const ZEXconfig_iface_desc_t *owner, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {element, "o"}, {owner, "desc"}, {err, "err"}})) return -1;
    const ZEXconfig_iface_desc_t d = element->desc;
    // Tests that the descriptor can be written as a name before its DHCP state is asked for; a
    // failure here is logged and leaves err alone.
    char probe[kName] = {};
    if (ZEXconfig_iface_stringize_desc(&d, 0, probe, sizeof probe) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        return -1;
    }
    const int dhcp = ZEXconfig_iface_dhcp_client_is_enable(root, &d, 1);
    // The good case leaves before the two names for the messages are built.
    if (dhcp == 1) return 0;
    char own[kName], el[kName];
    text_for_message(*owner, own, __func__);
    text_for_message(d, el, __func__);
    if (dhcp < 0) {
        zex::err::write(err, "check '%s': Interface '%s' does not exist", own, el);
        return -1;
    }
    zex::err::write(err, "check %s: dhcp client is disabled on interface %s", own, el);
    return 1;
}

// Stops at the first element that fails and folds both its 1 and its -1 into 1. A null root or
// list answers 0, unlike the check of a single element, and so does a list with no slot in use.
int ZEXconfig_check_interfaces_descs_dhcp_client(void *root, const ZEXconfig_interfaces_descs_t *list,
                                                 const ZEXconfig_iface_desc_t *owner, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {list, "descs"}})) return 0;
    for (const E &e : list->element)
        if (ZEXobject_in_use(&e) && ZEXconfig_check_interfaces_desc_dhcp_client(root, &e, owner, err) != 0) return 1;
    return 0;
}

// The rule turns with the cluster setting: with it on, an interface must not be tied to a specific
// unit; with it off, it must belong to the local unit. The first offender ends the check, and its
// reason is appended, so earlier text in err is kept.
int ZEXconfig_check_interfaces_descs_gre_tunnel(void *root, const ZEXconfig_interfaces_descs_t *list, uint32_t gre_idx,
                                                ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {list, "descs"}, {err, "err"}})) return -1;
    const bool clustered = cluster_on(root);
    for (const E &e : list->element) {
        if (!ZEXobject_in_use(&e)) continue;
        const ZEXconfig_iface_desc_t d = e.desc;
        // Only kinds addressed by unit are restricted, and among them one with its unit left
        // unspecified passes.
        if (clustered && ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d)) {
            // gre_idx counts from 0 and the message from 1, so index 0 is reported as gre '1'. A
            // port-channel is described as U/N, other interfaces as U/S/P.
            zex::err::append(err, "check gre '%d': you cannot use the %s interface %s as dependent-interface when cluster is enabled",
                                          static_cast<int>(gre_idx + 1), ZEXconfig_iface_desc_is_trunk(&d) ? "U/N" : "U/S/P",
                                          ZEXconfig_iface_stringize_desc_static(&d, 0));
            return -1;
        }
        if (!clustered && !ZEXconfig_iface_desc_unit_is_local(&d)) {
            zex::err::append(err, "check gre '%d': you cannot use non-local interfaces %s as dependent-interface when cluster is disabled",
                                          static_cast<int>(gre_idx + 1), ZEXconfig_iface_stringize_desc_static(&d, 0));
            return -1;
        }
    }
    return 0;
}

}  // extern "C"
