// Finding any interface by its descriptor, and the questions that checks of
// every area ask about an interface: existence, MTU, bridge group, shutdown
// state, zone, firewall switch, local address and unit compatibility.
#include "core/index_scope.hpp"
#include "internal.hpp"
#include "zexconfig_values.h"
#include "zexconfig/ip.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/services_system.h"
#include "zexconfig/tunnels.h"
#include "error_record.hpp"
#include "boundary.hpp"

using namespace zex::ports;

// Answers questions about one interface of a configuration tree, starting from its descriptor. The
// descriptor's kind picks the route: ports and port-channels map to a slot index, sub-interfaces
// are searched by descriptor, and many other kinds go through a generic lookup that prints the
// descriptor as a name and searches a container at a fixed offset from the root. The getters then
// read a struct field directly or an attribute by name. No answer is reported as -1, 0 or null
// depending on the function. Sub-interface lookups share a remembered slot that shortens walks
// made in order.
extern "C" int ZEXconfig_interfaces_port_mode_at(const ZEXconfig_interfaces_t *ifs, int idx, uint32_t *mode) {
    // The index is used as it comes, so the caller must have turned a descriptor into a valid slot
    // number first.
    const ZEXconfig_interfaces_port_t *p = ifs->ports.ports[idx];
    if (!ZEXobject_in_use(p)) return -1;
    // The comma expression stores the mode and then yields 0; on the -1 path above, the output is
    // left untouched.
    return *mode = p->port_mode, 0;
}

extern "C" {
// Lookups of interface kinds owned by other areas.
// Where the root keeps its static ARP and ND lists, once their area places them.
}

namespace {

using P = ZEXconfig_interfaces_port_t;
using T = ZEXconfig_interfaces_trunk_t;

// Offsets count bytes, not elements, hence the cast to a byte pointer before the addition.
const uint8_t *at(const void *base, uint32_t off) { return static_cast<const uint8_t *>(base) + off; }

// Root offsets of the container of each interface kind (0: none).
struct Kind {
    // Both ends are inclusive, so a range of one kind repeats the same number.
    uint8_t first, last;
    uint32_t offset;
};
// The ranges do not overlap, so their order does not affect the result. Kinds 42 and 45 to 47 have
// no entry and count as unsupported. The offsets are tied to the layout of the root structure and
// have to change with it.
constexpr Kind kKinds[] = {
    {0, 7, 65},          {8, 9, 10387},       {10, 10, 55875827},  {11, 18, 10636},     {19, 20, 15059435},
    {21, 28, 4600213},   {29, 29, 14275914},  {30, 30, 522},       {31, 31, 5551147},   {32, 32, 4747138},
    {33, 33, 5578896},   {34, 34, 14477426},  {35, 35, 13481405},  {36, 36, 14277923},  {37, 37, 14410156},
    {38, 38, 14425805},  {39, 39, 14441244},  {40, 40, 14477353},  {41, 41, 57783107},  {43, 43, 4608414},
    {44, 44, 4722771},   {48, 48, 4731588},
};
// The first port slot lies at the container offset; the list header 9 bytes before it.
constexpr uint32_t kListHeader = sizeof(ZEXobject_header_t);

// Walks the table for the range holding the kind: kind 9 falls into the range 8 to 9 and gives
// 10387, while kind 42 matches nothing and gives 0.
uint32_t container_of(uint8_t kind) {
    for (const Kind &k : kKinds)
        if (kind >= k.first && kind <= k.last) return k.offset;
    // Zero can stand for "no container" because no table entry uses it as an offset.
    return 0;
}

// Calls a search function that may be absent. A null function gives -1, the same answer as a
// search without a hit, so ZEXconfig_interfaces_is_exist then reports the interface as not
// existing.
template <typename Fn>
int search_or(Fn fn, const void *list, const ZEXconfig_iface_desc_t *d) {
    return fn ? fn(list, d) : -1;
}

// The value of a named attribute of an element, or null.
const void *attr_of(const void *e, const char *key, uint32_t *size = nullptr) {
    // A null element is accepted and leads to a null result, which lets callers pass a failed
    // lookup straight in.
    ZEXobject_attr_t *a = e ? attr_ref(e, key) : nullptr;
    if (!a) return nullptr;
    // The size is written only when the attribute was found; otherwise the caller's variable keeps
    // its old value.
    if (size) *size = ZEXobject_ATTR_size_get(a);
    return ZEXobject_ATTR_ptr_get(e, a);
}

// Reads a four-byte attribute as a signed number. A missing element or attribute gives -1, and so
// does a stored 0xFFFFFFFF; a caller that must tell them apart has to ask attr_of as well.
int u32_attr(const void *e, const char *key) {
    const void *p = attr_of(e, key);
    if (!p) return -1;
    int32_t v;
    // Copied rather than dereferenced, because the value need not be aligned for a 32-bit read.
    // Four bytes are taken whatever the attribute's declared size, so the key must name a
    // four-byte attribute.
    memcpy(&v, p, 4);
    return v;
}

// An element without an "enable" attribute counts as not enabled, so the callers below give no MTU
// or bridge group for it.
bool enabled(const void *e) {
    const void *p = attr_of(e, "enable");
    return p && *static_cast<const uint8_t *>(p);
}

// Returns the slot's pointer as stored, without testing whether the port is in use; the callers
// test it for null. The fn argument makes the log line carry the caller's name.
const P *port_at(void *root, const ZEXconfig_iface_desc_t *d, const char *fn) {
    const int idx = ZEXconfig_iface_desc_to_port(d);
    if (idx == -1) return ZEXlog_is_eq(fn, __LINE__, "port_idx", -1, -1), nullptr;
    return static_cast<ZEXconfig_root_t *>(root)->interfaces.ports.ports[idx];
}
// Unlike port_at, this also filters on the in-use mark, so a port-channel that is not in use looks
// the same to callers as one that was not found.
const T *trunk_at(void *root, const ZEXconfig_iface_desc_t *d, const char *fn) {
    const int idx = ZEXconfig_iface_desc_to_trunk(d);
    if (idx == -1) return ZEXlog_is_eq(fn, __LINE__, "trunk_idx", -1, -1), nullptr;
    const T *t = static_cast<ZEXconfig_root_t *>(root)->interfaces.trunks.trunks[idx];
    return ZEXobject_in_use(t) ? t : nullptr;
}
// Sub-interfaces are stored inline, so the result points into the root's own array and is valid
// only as long as that root is.
const ZEXconfig_interfaces_sub_t *sub_at(void *root, const ZEXconfig_iface_desc_t *d, const char *fn) {
    const auto &subs = static_cast<ZEXconfig_root_t *>(root)->interfaces.subs;
    const int idx = ZEXconfig_interfaces_get_sub_idx(d, &subs);
    if (idx == -1) return ZEXlog_is_eq(fn, __LINE__, "sub_idx", -1, -1), nullptr;
    // The in-use mark is not tested again here; the MTU getter does so itself.
    return &subs.element[idx];
}

}  // namespace

extern "C" {

// Finds an element of any supported kind by the name its descriptor prints to, using the search
// that the container's type record provides. Each failed step returns null, so callers need to
// test just the final pointer.
void *ZEXconfig_get_iface_by_desc(void *root, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary<void *>(__func__, nullptr, [&]() -> void * {
        // Inside a lambda, __func__ would name the call operator, so the public name is kept as a
        // constant for the log lines.
        static constexpr const char *kFn = "ZEXconfig_get_iface_by_desc";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "desc"}})) return nullptr;
        // A GRE tunnel (every static address of one asks) is read from its slot.
        if (void *gre = ZEXconfig_tunnels_gre_by_desc(root, desc)) return gre;
        char reason[64] = "";
        // This comes after the GRE attempt, so a descriptor that finds a GRE tunnel returns before
        // the strict validity test.
        if (!ZEXconfig_iface_desc_is_valid_strict(desc, reason, sizeof reason))
            return log_dbg("<%s> invalid desc: %s", kFn, reason), nullptr;
        if (desc->kind >= ZEXconfig_iface_kind_count)
            return log_err("<%s> desc type [%d] is not supported in system", kFn, desc->kind), nullptr;
        // A kind can be below the kind count and still lack a container, as kind 42 does, so this
        // second test is needed before the offset is used. An offset of 0 would otherwise read the
        // root itself as a list.
        const uint32_t off = container_of(desc->kind);
        if (!off) return log_err("<%s> desc type [%d] is not supported", kFn, desc->kind), nullptr;
        void *list = const_cast<uint8_t *>(at(root, off));
        const uint32_t type = ZEXobject_type_get(list);  // the header lies at any byte offset
        const ZEXobject_type_record_t *rec = ZEXobject_type_record_get(type);
        // A type without a record or without an initialiser ends up as a null reflection and is
        // handled together with an initialiser that returned null.
        ZEXobject_ref_t *ref = rec && rec->reflection_init ? rec->reflection_init() : nullptr;
        if (!zex::given(
                kFn, __LINE__, {{ref, "ref"}})) {
            // The extra line appears only when an initialiser exists but returned null, which
            // tells that case apart in the log.
            if (rec && rec->reflection_init) zex::null_line(kFn, __LINE__, "ref");
            return log_err("<%s> desc type [%d] : cannot get reflection of container", kFn, desc->kind), nullptr;
        }
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        // The printed name is the search key, so it has to take the same form that the container's
        // elements are compared by.
        if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn), nullptr;
        int idx = -1;
        switch (ref->kind) {
            case ZEXobject_kind_list:
            case ZEXobject_kind_plist:
                // Without a search function the index stays -1, and the lookup ends in the
                // not-found branch below.
                if (ref->search) idx = ref->search(list, name, root, nullptr);
                break;
            case ZEXobject_kind_list_nosearch:
            case ZEXobject_kind_plist_nosearch:
                // These two kinds bring no search function of their own, so the generic
                // sorted-list search is used instead.
                idx = ZEXobject_SORTED_LIST_search_element_idx(list, name, root);
                break;
            default:
                // There is no return here: the index is still -1, so the function goes on to
                // report the name as not found.
                log_err("<%s> '%s' unsupported type %d", kFn, rec->type_name ? rec->type_name : "invalid", ref->kind);
        }
        if (idx < 0) return log_dbg("<%s> cant find desc '%s'", kFn, name), nullptr;
        // The cast is sound because negative indexes have already returned above.
        ZEXobject_obj_t *obj = ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx));
        if (!zex::given(kFn, __LINE__, {{obj, "iface_ref"}})) return nullptr;
        void *e = ZEXobject_OBJ_get(list, obj);
        // The result of this test is ignored on purpose of flow: a null element is noted and then
        // returned as null anyway.
        zex::given(kFn, __LINE__, {{e, "iface_obj"}});
        return e;
    });
}

// Computes the index from the descriptor alone. The slot's in-use mark is not consulted, so a
// result of 0 or more says which slot belongs to the port, not that the slot is filled.
int ZEXconfig_search_interfaces_port_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return -1;
    return ZEXconfig_iface_desc_to_port(desc);
}

// Creating a port changes nothing in the tree; it gives the same index as the search.
int ZEXconfig_create_interfaces_port_by_desc(ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    return ZEXconfig_search_interfaces_port_by_desc(ifaces, desc);
}

// A port-channel needs more than a valid index: its slot must be marked in use, or the answer is
// -1.
int ZEXconfig_search_interfaces_trunk_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_trunk(desc);
    return idx >= 0 && ZEXobject_in_use(ifaces->trunks.trunks[idx]) ? idx : -1;
}

// Turns an existing slot record into a live port-channel and returns its index. No memory is
// allocated, so an empty slot pointer gives -1. Repeating the call for the same descriptor sets
// the same two fields again and returns the same index.
int ZEXconfig_create_interfaces_trunk_by_desc(ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_trunk(desc);
    if (idx < 0 || !ifaces->trunks.trunks[idx]) return -1;
    T *t = ifaces->trunks.trunks[idx];
    ZEXobject_set_in_use(&t->hdr, 1);
    // The record keeps its own position, so code holding only the record can get back to the slot.
    t->idx = static_cast<uint32_t>(idx);
    return idx;
}

// Finds a sub-interface's slot, trying the cheapest way first: the remembered slot and its
// successor, then the index if a scope is open, then a walk over the list. A miss is -1.
int ZEXconfig_interfaces_get_sub_idx(const ZEXconfig_iface_desc_t *desc, const void *subs) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // Shared by all calls, whichever list they pass, so it is merely a hint that matches()
        // verifies each time. The start value fails the bounds test, and adding 1 wraps it to 0,
        // so the first call tries slot 0.
        static uint32_t last = 0xFFFFFFFFu;
        if (!zex::given("ZEXconfig_interfaces_get_sub_idx", __LINE__, {{desc, "desc"}, {subs, "subs"}})) return -1;
        // Slot 0 is the only one accepted; both bounds given to the log are 0.
        if (desc->slot != 0) return ZEXlog_out_of_range("ZEXconfig_interfaces_get_sub_idx", __LINE__, "desc->slot", 0, desc->slot, 0), -1;
        const auto &list = *static_cast<const ZEXconfig_interfaces_subs_t *>(subs);
        // The comparison returns 0 for equal descriptors, hence the negation.
        auto same = [&](const ZEXconfig_interfaces_sub_t &e) { return !ZEXconfig_iface_desc_cmp(&e.iface, desc); };
        // The bounds test must stay first: it stops the evaluation before an out-of-range hint can
        // index the array.
        auto matches = [&](uint32_t i) { return i < ZEXCONFIG_INTERFACES_SUBS_CNT && ZEXobject_in_use(&list.element[i]) && same(list.element[i]); };
        // The slot found last, or the one after it (the next interface of a list
        // walked in order); inside a scope only while no two slots hold one
        // descriptor, so that the slot is the first holder the walk meets.
        const bool scope = zex::core::index_scope_open();
        if (!scope || ZEXconfig_interfaces_subs_keys_unique(&list)) {
            if (matches(last)) return static_cast<int>(last);
            // With the hint at 4 and the wanted descriptor in slot 5, the line above fails, this
            // one matches, and the hint moves on to 5 for the next call.
            if (matches(last + 1)) return static_cast<int>(++last);
        }
        ZEXobject_units_set units = 0;
        // Both the index and the walk below need the descriptor's units, so a descriptor that has
        // none to give cannot be searched.
        if (ZEXconfig_iface_desc_to_units_set(desc, &units) != 0) return -1;
        // When the index gives an answer it is final, including a miss: -1 is returned without
        // walking the list, and the hint keeps its old value.
        if (int slot = -1; scope && ZEXconfig_interfaces_subs_indexed_slot(&list, desc, units, &slot)) {
            if (slot >= 0) last = static_cast<uint32_t>(slot);
            return slot;
        }
        const ZEXconfig_interfaces_sub_t *e = find_sub(list, &units, same);
        if (!e) return -1;
        // The walk yields a pointer into the array; subtracting the array's start turns it back
        // into a slot number.
        last = static_cast<uint32_t>(e - list.element);
        return static_cast<int>(last);
    });
}

int ZEXconfig_search_interfaces_sub_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return -1;
    return ZEXconfig_interfaces_get_sub_idx(desc, &ifaces->subs);
}

// Gives 1 or 0, never an error code. What counts as existing differs by kind: for a port a valid
// index is enough, while a port-channel must also be marked in use.
int ZEXconfig_interfaces_is_exist(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {desc, "desc"}})) return 0;
    // The signed cast turns kinds of 128 and above negative, 200 becoming -56 for example, so they
    // match no branch and end in the unsupported case.
    const int k = static_cast<int8_t>(desc->kind);
    int idx = -1;
    if (k >= 0 && k <= 7) idx = ZEXconfig_search_interfaces_port_by_desc(ifaces, desc);
    else if (k == 8 || k == 9) idx = ZEXconfig_search_interfaces_trunk_by_desc(ifaces, desc);
    else if (k >= 11 && k <= 18) idx = ZEXconfig_search_interfaces_sub_by_desc(ifaces, desc);
    else if (k >= 21 && k <= 28) idx = search_or(ZEXconfig_qinq_search_by_desc, ifaces->qinqs, desc);
    else if (k == 30) idx = search_or(ZEXconfig_interfaces_loopbacks_search_loopback_by_desc, ifaces->loopbacks, desc);
    else if (k == 43) idx = search_or(ZEXconfig_interfaces_e1_links_search_e1_link_by_desc, ifaces->e1_links, desc);
    else if (k == 44) idx = search_or(ZEXconfig_interfaces_multilinks_search_multilink_by_desc, ifaces->multilinks, desc);
    else if (k == 48) idx = search_or(ZEXconfig_interfaces_modems_search_modem_by_desc, ifaces->modems, desc);
    else return log_err("<%s> unsupported interface type %d", __func__, k), 0;
    // Slot 0 is a valid hit, so the comparison must include zero.
    return idx >= 0 ? 1 : 0;
}

// Goes from a switchport node up to its parent and reads the index stored there. The type test
// matters because a port-channel has a switchport too, and its record must not be read as a port.
int ZEXconfig_search_interfaces_port_by_switchport(const ZEXconfig_interfaces_t *ifaces, const void *swp) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {swp, "swp"}})) return -1;
    const auto *parent = static_cast<const ZEXobject_header_t *>(static_cast<const ZEXobject_header_t *>(swp)->parent);
    return parent && parent->type == ZEXconfig_type__interfaces_port
               ? static_cast<int>(reinterpret_cast<const P *>(parent)->idx) : -1;
}

// Compares the address of each port-channel's embedded switchport with the given one, so only the
// very node inside the tree matches, not a copy of it.
int ZEXconfig_search_interfaces_trunk_by_switchport(const ZEXconfig_interfaces_t *ifaces, const void *swp) {
    if (!zex::given(__func__, __LINE__, {{ifaces, "ifaces"}, {swp, "swp"}})) return -1;
    for (int i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i)
        if (ifaces->trunks.trunks[i] && &ifaces->trunks.trunks[i]->switchport == swp) return i;
    return -1;
}

// Returns 1 for an interface that is switched off. The "enable" attribute decides when present,
// and "shutdown" is asked only without it; an element with neither, or a null pointer, counts as
// on.
int ZEXconfig_iface_is_off(const void *iface) {
    if (!iface) return 0;
    if (const void *en = attr_of(iface, "enable")) return *static_cast<const uint8_t *>(en) ? 0 : 1;
    if (const void *sh = attr_of(iface, "shutdown")) return *static_cast<const uint8_t *>(sh) ? 1 : 0;
    return 0;
}

int ZEXconfig_interfaces_iface_is_L2(const void *iface) {
    if (!zex::given(__func__, __LINE__, {{iface, "iface"}})) return 0;
    const int mode = u32_attr(iface, "port-mode");
    // A value of -1 could be a stored one, so the attribute is looked up again before it is
    // reported as missing.
    if (mode == -1 && !attr_of(iface, "port-mode")) return zex::null_line(__func__, __LINE__, "mode_ref_attr", 0);
    // Either bit is enough, so a hybrid interface counts as layer 2 as well.
    return (mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid)) ? 1 : 0;
}

// Has three outcomes: 1 for off, 0 for on and -1 when the interface is not found. A plain truth
// test would take a missing interface for one that is off.
int ZEXconfig_interfaces_get_shutdown_flag(void *root, const ZEXconfig_iface_desc_t *desc) {
    void *e = ZEXconfig_get_iface_by_desc(root, desc);
    return e ? ZEXconfig_iface_is_off(e) : -1;
}

// Null means either that the interface was not found or that its kind has no such attribute; the
// label in the log tells which.
const char *ZEXconfig_interfaces_get_security_zone(void *root, const ZEXconfig_iface_desc_t *desc) {
    void *e = ZEXconfig_get_iface_by_desc(root, desc);
    if (!zex::given(__func__, __LINE__, {{e, "interface"}})) return nullptr;
    const void *p = attr_of(e, "security-zone");
    zex::given(__func__, __LINE__, {{p, "ref_attr"}});
    return static_cast<const char *>(p);
}

// Returns a pointer rather than the flag itself, so a caller can tell a missing attribute from a
// flag of 0.
const uint8_t *ZEXconfig_interfaces_get_firewall_disable(void *root, const ZEXconfig_iface_desc_t *desc) {
    void *e = ZEXconfig_get_iface_by_desc(root, desc);
    if (!zex::given(__func__, __LINE__, {{e, "interface"}})) return nullptr;
    const void *p = attr_of(e, "firewall_disable");
    zex::given(__func__, __LINE__, {{p, "ref_attr"}});
    return static_cast<const uint8_t *>(p);
}

}  // extern "C"

// The gre argument lets a caller pass on a tunnel lookup it has already made. A null gre means the
// lookup is made here; a gre pointing to null means the descriptor is known not to be a GRE tunnel
// and goes on to the generic path.
extern "C" int ZEXconfig_iface_get_local_address_given(void *root, const ZEXconfig_iface_desc_t *desc, void **local_address, void *const *gre) {
    static constexpr const char *kFn = "ZEXconfig_iface_get_local_address_by_desc";
    if (!zex::given(kFn, __LINE__, {{local_address, "local_address"}})) return -1;
    // Guards the tunnel lookup only. Null arguments fall through to the generic lookup, which
    // rejects them.
    if (root && desc) {
        if (auto *g = static_cast<ZEXconfig_tunnels_gre_t *>(gre ? *gre : ZEXconfig_tunnels_gre_by_desc(root, desc))) {
            static_assert(sizeof g->local_address == 36, "the GRE local address is the 36-byte attribute");
            *local_address = &g->local_address;
            return 0;
        }
    }
    void *e = ZEXconfig_get_iface_by_desc(root, desc);
    if (!zex::given(kFn, __LINE__, {{e, "iface"}})) return -1;
    uint32_t size = 0;
    const void *p = attr_of(e, "local-address", &size);
    // Both spellings of the key are tried, since kinds of interface may differ in which one they
    // use.
    if (!p) p = attr_of(e, "local_address", &size);
    if (!zex::given(kFn, __LINE__, {{p, "ref_attr"}})) return -1;
    // The caller receives an untyped pointer, so the size is the one check that the attribute has
    // the 36-byte form of the GRE field above.
    if (size != 36) return ZEXlog_is_ne(kFn, __LINE__, "attr_size", size, 36), -1;
    *local_address = const_cast<void *>(p);
    return 0;
}

// Picks the way to the group by kind and returns -1 when there is none to give. The gre argument
// works as in the local address function.
extern "C" int ZEXconfig_interfaces_get_bridge_group_given(void *root, const ZEXconfig_iface_desc_t *desc, void *const *gre) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_get_bridge_group";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    // Filtering here means the branches below need not repeat which kinds may join a bridge.
    if (!ZEXconfig_iface_desc_is_legal_bridge_interface(desc)) return -1;
    const int k = desc->kind;
    if (k <= 5) {
        const P *p = port_at(root, desc, kFn);
        if (!zex::given(kFn, __LINE__, {{p, "root->interfaces.ports.element[port_idx]"}})) return -1;
        // The unsigned field is returned as signed, so a stored 0xFFFFFFFF reads as -1, the same
        // as no answer.
        return static_cast<int32_t>(p->bridge_group);
    }
    // Only kind 9 is served here, although kind 8 shares its container; kind 8 would reach the
    // final -1.
    if (k == 9) {
        const T *t = trunk_at(root, desc, kFn);
        return t ? static_cast<int32_t>(t->bridge_group) : -1;
    }
    // Kind 17 is left out of the range, as kind 27 is in the Q-in-Q branch further down.
    if ((k >= 11 && k <= 16) || k == 18) {
        const ZEXconfig_interfaces_sub_t *s = sub_at(root, desc, kFn);
        return s ? static_cast<int32_t>(s->bridge_group) : -1;
    }
    if (k == 32 || k == 33) {
        // A GRE tunnel's fields are read straight from its record rather
        // than through its attribute table by name.
        if (const auto *g = static_cast<const ZEXconfig_tunnels_gre_t *>(gre ? *gre : ZEXconfig_tunnels_gre_by_desc(root, desc))) {
            // A tunnel that is not in use or not enabled has no bridge group for the caller,
            // whatever its field holds.
            if (!ZEXobject_in_use(g) || !g->enable) return -1;
            int32_t group;
            // The field's address may not be aligned for a direct 32-bit read, so its bytes are
            // copied.
            memcpy(&group, &g->bridge_group, sizeof group);
            return group;
        }
        void *e = ZEXconfig_get_iface_by_desc(root, desc);
        // Applies the same two conditions as the direct path, so both answers agree for a tunnel
        // reached either way.
        return ZEXobject_in_use(e) && enabled(e) ? u32_attr(e, "bridge-group") : -1;
    }
    // A failed lookup needs no test of its own: u32_attr turns a null element into -1.
    if (k == 19 || k == 20) return u32_attr(ZEXconfig_get_iface_by_desc(root, desc), "bridge-group");
    if ((k >= 21 && k <= 26) || k == 28) {
        // Every static address of a Q-in-Q asks this: its slot is found by
        // descriptor (kept during a load) rather than by its printed name.
        char reason[64] = "";
        // The generic lookup would have made this test; the direct search skips that lookup, so it
        // is made here.
        if (!ZEXconfig_iface_desc_is_valid_strict(desc, reason, sizeof reason)) return -1;
        const ZEXconfig_interfaces_qinqs_t &qinqs = static_cast<ZEXconfig_root_t *>(root)->interfaces.qinq_list;
        const int idx = ZEXconfig_qinq_search_by_desc(&qinqs, desc);
        // The slots hold pointers, so both the range and the pointer are tested before the record
        // is read.
        if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_QINQ_CNT || !qinqs.element[idx]) return -1;
        uint32_t group;
        memcpy(&group, &qinqs.element[idx]->bridge_group, sizeof group);
        return static_cast<int32_t>(group);
    }
    return -1;
}

extern "C" {

// Has no earlier tunnel lookup to pass on, so the null leaves it to the inner function.
int ZEXconfig_iface_get_local_address_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, void **local_address) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return ZEXconfig_iface_get_local_address_given(root, desc, local_address, nullptr);
    });
}

int ZEXconfig_interfaces_get_bridge_group(void *root, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        return ZEXconfig_interfaces_get_bridge_group_given(root, desc, nullptr);
    });
}

// Returns the MTU, or -1 when the interface is missing, is of a kind without an MTU here, or fails
// the conditions of its branch. Kinds 10, 30, 40 and 44 are among those that get -1.
int ZEXconfig_interface_mtu_get(void *root, const ZEXconfig_iface_desc_t *desc) {
    static constexpr const char *kFn = "ZEXconfig_interface_mtu_get";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    const int k = desc->kind;
    if (k <= 5) {
        const P *p = port_at(root, desc, kFn);
        if (!zex::given(kFn, __LINE__, {{p, "port"}})) return -1;
        return static_cast<int32_t>(p->mtu);
    }
    if (k == 9) {
        const T *t = trunk_at(root, desc, kFn);
        return t ? static_cast<int32_t>(t->mtu) : -1;
    }
    if ((k >= 11 && k <= 16) || k == 18) {
        const ZEXconfig_interfaces_sub_t *s = sub_at(root, desc, kFn);
        // The in-use mark is tested here because sub_at returns the slot without looking at it.
        return ZEXobject_in_use(s) ? static_cast<int32_t>(s->mtu) : -1;
    }
    if ((k >= 21 && k <= 26) || k == 28) {
        void *e = ZEXconfig_get_iface_by_desc(root, desc);
        return ZEXobject_in_use(e) ? u32_attr(e, "mtu") : -1;
    }
    if (k == 43) {
        void *e = ZEXconfig_get_iface_by_desc(root, desc);
        // For kind 43 the MTU belongs to the "ppp" child, not to the element, so one more step
        // down the tree is needed.
        ZEXobject_obj_t *ppp = ZEXobject_in_use(e) ? child_ref(e, "ppp") : nullptr;
        return ppp ? u32_attr(ZEXobject_OBJ_get(e, ppp), "mtu") : -1;
    }
    if (k == 19 || k == 20 || k == 29 || (k >= 31 && k <= 39) || k == 41 || k == 48) {
        void *e = ZEXconfig_get_iface_by_desc(root, desc);
        // Kind 29 is excused from the in-use test but must still be enabled like the others.
        return e && (k == 29 || ZEXobject_in_use(e)) && enabled(e) ? u32_attr(e, "mtu") : -1;
    }
    return -1;
}

// Tells whether an interface's units fit those of a configuration object: 1 for yes, 0 for no with
// failed_units filled in, -1 for an error. The output is written only in the 0 case.
int ZEXconfig_iface_units_compatibility_with_obj(const ZEXconfig_iface_desc_t *desc, const void *obj,
                                                 ZEXobject_units_set *failed_units) {
    static constexpr const char *kFn = "ZEXconfig_iface_units_compatibility_with_obj";
    if (!zex::given(kFn, __LINE__, {{desc, "iface_desc"}, {obj, "zex_cfg"}, {failed_units, "failed_units"}})) return -1;
    // An interface that is not tied to a definite unit fits any object.
    if (!ZEXconfig_iface_desc_is_unit_slot(desc) || ZEXconfig_iface_desc_unit_is_unspec(desc)) return 1;
    ZEXobject_units_set iface = 0;
    if (ZEXconfig_iface_desc_to_units_set(desc, &iface) != 0)
        return log_err("<%s> ZEXconfig_iface_desc_to_units_set failed", kFn), -1;
    const ZEXobject_units_set *a = ZEXconfig_get_active_units_set_by_object(obj);
    ZEXobject_units_set mask = a ? *a : 0;
    // An active set no greater than the common value names no particular units, so the object's
    // static set takes its place.
    if (mask <= ZEXOBJECT_UNITS_SET_COMMON) {
        const ZEXobject_units_set *s = ZEXconfig_get_object_units_set_static(obj);
        mask = s ? *s : 0;
    }
    if ((iface & mask) == iface) {
        ZEXconfig_root_t *root = walk_up_to_root(obj, "ZEXconfig");
        if (!root) return -1;
        const ZEXobject_units_set *ra = ZEXconfig_get_active_units_set(root);
        // Being a subset is not enough when the object covers the root's whole active set. With
        // the interface on unit 1 and the object on units 1 and 2, a root active on 1 and 2 gives
        // a refusal with unit 2 as failed; a root active on more units gives 1.
        if ((ra && *ra != mask) || iface == mask) return 1;
    }
    *failed_units = static_cast<ZEXobject_units_set>(mask & ~iface);
    return 0;
}

// Lists the neighbour entries that still refer to the interface. The return value is 0 whether or
// not there are some; the finding is the text itself. With no reference the buffer is not written,
// so the caller must empty it beforehand.
int ZEXconfig_interfaces_check_for_delete(const ZEXconfig_iface_desc_t *desc, const void *root, char *buf, uint32_t size) {
    if (!zex::given(__func__, __LINE__, {{desc, "desc"}, {root, "root"}, {buf, "ptr"}})) return -1;
    char *pos = buf;
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root);
    const ZEXconfig_static_neighbors_t *nds = ZEXconfig_static_nds_of_root(root);
    if (arps && ZEXconfig_static_arp_search_by_desc(arps, desc) >= 0) {
        // The returned position is kept so that the ND line follows the ARP line instead of
        // overwriting it.
        pos = ZEXconfig_snprintf(buf, size, pos, "\tused in ARP entry(ies)\n");
        if (!zex::given(__func__, __LINE__, {{pos, "ptr"}})) return -1;
    }
    if (nds && ZEXconfig_static_nd_search_by_desc(nds, desc) >= 0) {
        if (!ZEXconfig_snprintf(buf, size, pos, "\tused in ND entry(ies)\n")) return zex::null_line(__func__, __LINE__, "ptr", -1);
    }
    return 0;
}

// The VLAN table holds 4094 entries of 270 bytes right after its header,
// entry i for VLAN i + 1.
uint32_t ZEXconfig_vlan_is_exist(uint32_t vlan_id, const void *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return 0;
    // The range test must come before the offset is computed, since id 0 would wrap below zero and
    // ids above 4094 would point past the table.
    if (vlan_id < 1 || vlan_id > 4094) return ZEXlog_out_of_range(__func__, __LINE__, "vlan_idx", 1, vlan_id, 4094), 0;
    // VLAN 10, for example, lies 9 * 270 = 2430 bytes after the header.
    const uint8_t *e = at(&static_cast<const ZEXconfig_root_t *>(root)->vlans, kListHeader + (vlan_id - 1) * 270u);
    return ZEXobject_in_use(e) ? 1 : 0;
}

// Returns -1 for a switchport not in use, 0 for one without port protection, and otherwise its
// community number.
int ZEXconfig_switchport_get_community_idx(const ZEXconfig_interfaces_switchport_t *swp) {
    if (!zex::given(__func__, __LINE__, {{swp, "swp"}})) return -1;
    if (!ZEXobject_in_use(swp)) return -1;
    return swp->protected_port ? static_cast<int32_t>(swp->community) : 0;
}

int ZEXconfig_trunk_get_community_idx(const ZEXconfig_interfaces_trunk_t *trunk) {
    if (!zex::given(__func__, __LINE__, {{trunk, "trunk"}})) return -1;
    // The port-channel and its embedded switchport must both be in use, as the inner call tests
    // the second.
    return ZEXobject_in_use(trunk) ? ZEXconfig_switchport_get_community_idx(&trunk->switchport) : -1;
}

// Covers ports and port-channels; other kinds are an error. The mode is written only on success,
// so callers must look at the return value first.
int ZEXconfig_interfaces_port_mode_get_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *mode) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {mode, "mode"}})) return -1;
    ZEXconfig_interfaces_t &ifs = static_cast<ZEXconfig_root_t *>(root)->interfaces;
    if (ZEXconfig_iface_desc_is_port(desc)) {
        const int idx = ZEXconfig_iface_desc_to_port(desc);
        if (idx == -1) return log_err("<%s> ZEXconfig_iface_desc_to_port failed", __func__), -1;
        return ZEXconfig_interfaces_port_mode_at(&ifs, idx, mode);
    }
    if (ZEXconfig_iface_desc_is_trunk_any(desc)) {
        const int idx = ZEXconfig_iface_desc_to_trunk(desc);
        if (idx == -1) return log_err("<%s> ZEXconfig_iface_desc_to_port failed", __func__), -1;
        // Port-channel slots may be empty, so the pointer is tested before the mode is read.
        if (!ifs.trunks.trunks[idx]) return log_err("<%s> Trunk is not exist", __func__), -1;
        return *mode = ifs.trunks.trunks[idx]->port_mode, 0;
    }
    return log_err("<%s> Interface is not port or trunk", __func__), -1;
}

// Adds a hint to an error message naming the port modes that would allow the setting. Each bit of
// the mask is one mode, and the text starts with a comma because it continues a message already
// begun.
int ZEXconfig_error_description_add_port_mode(ZEXobject_error_description *err, uint32_t mask) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    // At least one of the four low bits must be set, or the loop below would never meet a bit and
    // would not end.
    if (mask < 1 || mask > 15) return -1;
    // Finds the highest set bit, whose name goes last. For mask 6 the loop stops at 4, leaving 2
    // for the front part, so the hint names mode 2, then "or", then mode 4.
    uint32_t high = 8;
    while (!(mask & high)) high >>= 1;
    const char *last = high == 8 ? "" : ZEXconfig_interfaces_port_port_mode_stringize(high);
    if (mask == high) return zex::err::append(err, ", set mode %s first", last ? last : ""), 0;
    const char *rest = ZEXconfig_interfaces_port_modes_stringize(mask & ~high);
    // The name function may report failure through the word "invalid", which must not end up in
    // the user's message.
    if (!rest || !strcmp(rest, "invalid")) return log_err("<%s> ZEXconfig_interfaces_port_modes_stringize failed", __func__), -1;
    zex::err::append(err, ", set mode %s or %s first", rest, last ? last : "");
    return 0;
}

// True only when both conditions hold: the global monitor is in mode 2 and the port has a target
// of its own. Null arguments give 0.
int port_is_mirror_analyzer(const void *root, const ZEXconfig_interfaces_port_t *port) {
    if (!root || !port) return 0;
    const auto *r = static_cast<const ZEXconfig_root_t *>(root);
    return r->interfaces.global_monitor.mode == 2 && ZEXconfig_interfaces_monitor_has_target(&port->monitor.targets);
}

}  // extern "C"
