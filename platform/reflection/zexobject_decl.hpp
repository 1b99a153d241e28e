// Declaring a node type for the reflection framework.
//
// A node type states its record, attributes, children and list callbacks once,
// as constexpr tables, and gets its descriptor from zex::build():
//
//   namespace {
//   constexpr zex::AttrDecl kAttrs[] = {
//       zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(port_t, mtu), "mtu").with_check(ZEXconfig_check_interfaces_port_mtu),
//       zex::enumeration(ZEX_FIELD(port_t, mode), "port-mode", mode_stringize, mode_parse),
//       zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(port_t, vrf), "vrf-instance")
//           .with_check(ZEXconfig_check_interfaces_port_vrf_instance).reference(),
//   };
//   constexpr zex::ChildDecl kChildren[] = {
//       zex::child(ZEX_FIELD(port_t, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
//   };
//   constexpr zex::NodeDecl kDecl = zex::map("interfaces_port_ref_init", kAttrs, kChildren);
//   // A list names its callbacks with designated initializers, in the order
//   // of zex::Callbacks.
//   constexpr zex::NodeDecl kPortsDecl = zex::list(
//       "interfaces_ports_ref_init", ZEXobject_kind_plist, 112,
//       zex::ElementDecl{sizeof(port_t), ZEXconfig_interfaces_port_reflection_init,
//                        port_name_get, port_name_set, port_default_get},
//       zex::Callbacks{.search = ports_search, .create = ports_create,
//                      .alloc = ports_alloc, .clear = ports_clear});
//   }
//   ZEX_REFLECTION_INIT(interfaces_port, kDecl)   // ZEXconfig_interfaces_port_reflection_init
//
// An attribute's initial value comes from its node type's initial record: a
// pointer list's default record, else what the type's init writes (the
// port's MTU of 1500 is set by ZEXconfig_init_interfaces_port). Save, reset
// and the reference pass read that record; `.dflt(v)` decides only for a node
// type that has neither, and beside an init it changes nothing.
//
// The builder follows the build-once procedure: the guard word short-cuts a
// second call; arrays are allocated zeroed (failure is fatal); keys are heap
// copies owned by the descriptor; map children and attributes are sorted with
// the framework's comparators when there are at least two.
#ifndef ZEX_PLATFORM_ZEXOBJECT_DECL_HPP
#define ZEX_PLATFORM_ZEXOBJECT_DECL_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "zexconfig/object.h"

namespace zex {

// The value of a packed record's field named by a member pointer. A packed
// field may lie at any address, so its value is copied out, never loaded
// through a pointer of its type.
template <typename T, typename M>
M field_of(const T &record, M T::*member) {
    M v;
    memcpy(&v, &(record.*member), sizeof v);
    return v;
}

// Offset and size of one record field.
struct Field {
    uint32_t offset;
    uint32_t size;
};

#define ZEX_FIELD(Record, member)                                            \
    ::zex::Field {                                                           \
        static_cast<uint32_t>(offsetof(Record, member)),                     \
            static_cast<uint32_t>(sizeof(static_cast<Record *>(nullptr)->member)) \
    }

struct AttrDecl {
    uint8_t type = 0;
    Field field{};
    const char *key = nullptr;
    bool has_default = false;
    uint64_t def = 0;
    ZEXobject_enum_to_text_fn enum_to_text = nullptr;
    ZEXobject_enum_from_text_fn enum_from_text = nullptr;
    ZEXobject_bf_serialize_fn bf_serialize = nullptr;
    ZEXobject_bf_deserialize_fn bf_deserialize = nullptr;
    ZEXobject_bf_refattr_fn bf_refattr = nullptr;
    ZEXobject_check_fn check = nullptr;
    ZEXobject_check2_fn check2 = nullptr;
    bool is_reference = false;
    ZEXobject_check_fn reference_question = nullptr;
    bool is_switch = false;
    bool is_always_saved = false;

    // The default of a node type without an initial record (one with an init
    // or a list's default record takes that instead). A default of -1 on a field of 4 bytes or less
    // is stored as the 32-bit value FF FF FF FF followed by four zero bytes.
    constexpr AttrDecl dflt(uint64_t v) const {
        AttrDecl a = *this;
        a.has_default = true;
        a.def = field.size <= 4 ? (v & 0xFFFFFFFFu) : v;
        return a;
    }
    constexpr AttrDecl with_check(ZEXobject_check_fn f) const {
        AttrDecl a = *this;
        a.check = f;
        return a;
    }
    constexpr AttrDecl with_check2(ZEXobject_check2_fn f) const {
        AttrDecl a = *this;
        a.check2 = f;
        return a;
    }
    // The attribute names another element (a VRF, a zone, a group, ...):
    // validation runs its check on the stored value, so that a name left
    // dangling by a hand-edited or upgraded file is refused as the command
    // would have refused it (core/references.cpp).
    constexpr AttrDecl reference() const {
        AttrDecl a = *this;
        a.is_reference = true;
        return a;
    }
    // The same, for an attribute whose check also guards a change (it refuses
    // while other elements use the node, say): validation is no change, so
    // the pass asks `question` instead, a check of the same form that only
    // answers whether the named element exists and the value is well formed.
    constexpr AttrDecl reference(ZEXobject_check_fn question) const {
        AttrDecl a = reference();
        a.reference_question = question;
        return a;
    }
    // The attribute is the element's on/off switch, and an element switched
    // off passes validation whatever else it holds: while it is false (zero),
    // the reference pass leaves the element and what lies below it alone.
    constexpr AttrDecl element_switch() const {
        AttrDecl a = *this;
        a.is_switch = true;
        return a;
    }
    // The attribute's initial value follows the element's slot (the element's
    // name sets it), so the type's one initial record, which holds slot 0's,
    // is no default for it: a save writes it whatever its value.
    constexpr AttrDecl always_saved() const {
        AttrDecl a = *this;
        a.is_always_saved = true;
        return a;
    }
};

constexpr AttrDecl attr(uint8_t type, Field f, const char *key) {
    AttrDecl a;
    a.type = type;
    a.field = f;
    a.key = key;
    return a;
}

constexpr AttrDecl enumeration(Field f, const char *key, ZEXobject_enum_to_text_fn to_text,
                               ZEXobject_enum_from_text_fn from_text) {
    AttrDecl a = attr(ZEXOBJ_T_ENUM, f, key);
    a.enum_to_text = to_text;
    a.enum_from_text = from_text;
    return a;
}

constexpr AttrDecl bitfield(Field f, const char *key, ZEXobject_bf_serialize_fn serialize,
                            ZEXobject_bf_deserialize_fn deserialize, ZEXobject_bf_refattr_fn refattr) {
    AttrDecl a = attr(ZEXOBJ_T_BITFIELD, f, key);
    a.bf_serialize = serialize;
    a.bf_deserialize = deserialize;
    a.bf_refattr = refattr;
    return a;
}

struct ChildDecl {
    Field field{};
    const char *key = nullptr;
    ZEXobject_reflection_init_fn ref = nullptr;
};

constexpr ChildDecl child(Field f, const char *key, ZEXobject_reflection_init_fn ref) {
    return ChildDecl{f, key, ref};
}

// A child of a map that load fills right before another child, whatever
// their places in the record: the creation rules of the other child's
// elements read this one's elements (an address of a bridge's IP interface
// asks the bridge for its VRF), so a saved file must reload in that order.
struct FillBefore {
    const char *key = nullptr;
    const char *before = nullptr;
};

// The callbacks of a list descriptor (and the byte-order callback of an element).
struct Callbacks {
    ZEXobject_names_get_fn names_get = nullptr;
    ZEXobject_compare_fn compare = nullptr;
    ZEXobject_element_unit_get_fn element_unit_get = nullptr;
    ZEXobject_elements_range_get_fn elements_range_get = nullptr;
    ZEXobject_search_fn search = nullptr;
    ZEXobject_create_fn create = nullptr;
    ZEXobject_alloc_fn alloc = nullptr;
    ZEXobject_private_fn private_ = nullptr;
    ZEXobject_clear_fn clear = nullptr;
    ZEXobject_filter_init_fn filter_init = nullptr;
    ZEXobject_filter_is_filtered_fn filter_is_filtered_object = nullptr;
    ZEXobject_byte_order_fn byte_order = nullptr;
};

// The element side of a list: what every slot record carries.
struct ElementDecl {
    uint32_t size = 0;  // element record size (the slot stride of an inline list)
    ZEXobject_reflection_init_fn ref = nullptr;
    ZEXobject_name_get_fn name_get = nullptr;
    ZEXobject_name_set_fn name_set = nullptr;
    ZEXobject_default_get_fn default_get = nullptr;  // pointer lists only
};

struct NodeDecl {
    const char *build_name = nullptr;  // short build name, e.g. "interfaces_port_ref_init"
    uint8_t kind = ZEXobject_kind_map;
    uint8_t unit_mode = ZEXobject_unit_mode_none;
    uint32_t attr_first = 0;
    uint32_t obj_first = 0;
    std::span<const AttrDecl> attrs{};
    std::span<const ChildDecl> children{};  // maps
    std::span<const FillBefore> fill_before{};  // maps: load order where the record's is not the one needed
    // Maps and leaves: keys that stored files hold beside the members, for what another
    // part of the system keeps (a node of its own, a setting the format
    // carries on): a load passes them over with a log line, a save leaves
    // them out.
    std::span<const char *const> passed_keys{};
    uint32_t capacity = 0;                  // lists: number of slots
    uint32_t slot_offset = sizeof(ZEXobject_header_t);  // lists: offset of slot 0 in the list record
    ElementDecl element{};                  // lists
    Callbacks cb{};
};

constexpr NodeDecl map(const char *build_name, std::span<const AttrDecl> attrs,
                       std::span<const ChildDecl> children, uint32_t obj_first = 0) {
    NodeDecl d;
    d.build_name = build_name;
    d.kind = ZEXobject_kind_map;
    d.attrs = attrs;
    d.children = children;
    d.obj_first = obj_first;
    return d;
}

constexpr NodeDecl leaf(const char *build_name, std::span<const AttrDecl> attrs) {
    NodeDecl d;
    d.build_name = build_name;
    d.kind = ZEXobject_kind_leaf;
    d.attrs = attrs;
    return d;
}

constexpr NodeDecl list(const char *build_name, uint8_t kind, uint32_t capacity, ElementDecl element,
                        Callbacks cb, uint8_t unit_mode = ZEXobject_unit_mode_none) {
    NodeDecl d;
    d.build_name = build_name;
    d.kind = kind;
    d.capacity = capacity;
    d.element = element;
    d.cb = cb;
    d.unit_mode = unit_mode;
    return d;
}

// Builds the descriptor on the first call and returns it; later calls return
// the same descriptor.
ZEXobject_ref_t *build(ZEXobject_ref_slot_t &slot, const NodeDecl &decl);

// The question a reference attribute of a built descriptor declares
// (AttrDecl::reference(question)), or null: the pass then asks its checks.
ZEXobject_check_fn reference_question(const ZEXobject_attr_t *attr);

// Defines ZEXconfig_<name>_reflection_init: the node type's descriptor, built
// from its declaration on the first call.
#define ZEX_REFLECTION_INIT(name, decl)                          \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void) { \
        static ZEXobject_ref_slot_t slot;                        \
        return ::zex::build(slot, decl);                         \
    }

// Writes a node's header as every node init begins: type id, cleared flags,
// parent; then the node's descriptor is fetched, 0x06 is ORed into the node
// and 0x04 into every ancestor, and finally the node is put in use, or left
// out of use where `in_use` is false (a list element that waits for its
// create). A null record logs PTR_IS_NULL "o" with the init's name and line.
bool init_header(void *record, void *parent, uint32_t type_id, ZEXobject_reflection_init_fn ref,
                 const char *init_name, int line, bool in_use = true);

}  // namespace zex

#endif
