/*
 * Shared record types of the configuration data model: the object header that
 * begins every node record, the node descriptor with its attribute and child
 * records, the error record and the units set.
 *
 * Every record is packed and uses 32-bit pointers: the library is built for a
 * 32-bit target (-m32), so these layouts hold byte for byte.  Records are kept
 * in the host byte order.
 *
 * Threads: types and callback shapes only; a callback runs on the thread of
 * the framework call that calls it.
 */
#ifndef ZEXCONFIG_OBJECT_H
#define ZEXCONFIG_OBJECT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEX_PACKED __attribute__((packed))

#if defined(__cplusplus)
#define ZEX_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZEX_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

ZEX_STATIC_ASSERT(sizeof(void *) == 4, "the records need a 32-bit build (-m32)");

/* Object header flags (obj_flags). */
enum {
    ZEXobject_flag_active = 0x01,        /* the node or list element is in use */
    ZEXobject_flag_changed = 0x02,       /* the node itself changed */
    ZEXobject_flag_child_changed = 0x04  /* the node or something below it changed */
};

/* The 9 bytes that begin every node record. */
typedef struct ZEX_PACKED ZEXobject_header {
    uint32_t type;      /* index in the object type registry */
    uint8_t obj_flags;
    void *parent;       /* enclosing node record, 0 for a root or a detached record */
} ZEXobject_header_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_header_t) == 9, "object header is 9 bytes");

/* A units set: bit 0 the part common to all units, bits 1-4 cluster units 1-4. */
typedef uint8_t ZEXobject_units_set;
#define ZEXOBJECT_UNITS_SET_EMPTY ((ZEXobject_units_set)0)
#define ZEXOBJECT_UNITS_SET_COMMON ((ZEXobject_units_set)0x01)
/* The cluster units 1-4: every unit but the common part. */
#define ZEXOBJECT_UNITS_SET_CLUSTER ((ZEXobject_units_set)0x1E)
#define ZEXOBJECT_UNITS_SET_ALL ((ZEXobject_units_set)0x1F)
#define ZEXOBJECT_MAX_UNITS 4

/* The error record that checks write their reason into. */
#define ZEXOBJECT_ERROR_TEXT_SIZE 768
typedef struct ZEX_PACKED ZEXobject_error_description {
    char text[ZEXOBJECT_ERROR_TEXT_SIZE];
    uint32_t units;     /* units the reason concerns (a ZEXobject_units_set mask) */
    char *end;          /* end of the text written so far */
} ZEXobject_error_description;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_error_description) == 776, "error record is 776 bytes");

/* Descriptor kinds. */
enum ZEXobject_kind {
    ZEXobject_kind_map = 0,             /* named children, attributes where it has any */
    ZEXobject_kind_leaf = 1,            /* attributes only */
    ZEXobject_kind_list = 2,            /* inline list */
    ZEXobject_kind_list_nosearch = 3,   /* inline list without a search callback */
    ZEXobject_kind_plist = 4,           /* pointer list */
    ZEXobject_kind_plist_nosearch = 6   /* pointer list without a search callback */
};

/* Unit modes of a list. */
enum ZEXobject_unit_mode {
    ZEXobject_unit_mode_none = 0,
    ZEXobject_unit_mode_element = 1,    /* each element carries its unit: element_unit_get */
    ZEXobject_unit_mode_range = 2       /* one slot block per unit: elements_range_get */
};

/* Attribute type codes. */
enum ZEXobject_attr_type {
    ZEXOBJ_T_U32 = 1,
    ZEXOBJ_T_U64 = 2,
    ZEXOBJ_T_NAME = 3,
    ZEXOBJ_T_TEXT = 4,
    ZEXOBJ_T_BOOL = 5,
    ZEXOBJ_T_ENUM = 6,
    ZEXOBJ_T_PASSWORD = 7,
    ZEXOBJ_T_IFACE = 8,
    ZEXOBJ_T_LEASE = 9,
    ZEXOBJ_T_KEY_LIFETIME = 10,
    ZEXOBJ_T_BITFIELD = 11,
    ZEXOBJ_T_U32B = 13,
    ZEXOBJ_T_U16 = 14,
    ZEXOBJ_T_U8 = 15,
    ZEXOBJ_T_IP_ADDRESS = 16,
    ZEXOBJ_T_IP_RANGE = 17,
    ZEXOBJ_T_MAC = 18,
    ZEXOBJ_T_ACL_ADDRESS = 19,
    ZEXOBJ_T_PREFIX = 20,
    ZEXOBJ_T_MATCH_PREFIX = 21,
    ZEXOBJ_T_PORT = 22,
    ZEXOBJ_T_PORT_RANGE = 23,
    ZEXOBJ_T_PROTOCOL = 24,
    ZEXOBJ_T_IP_SOURCE = 25,
    ZEXOBJ_T_MAC_WILDCARD = 26,
    ZEXOBJ_T_IFACE_REF = 27,
    ZEXOBJ_T_MATCH_PROTOCOL = 28,
    ZEXOBJ_T_MATCH_MAC_PROTOCOL = 29,
    ZEXOBJ_T_MATCH_MAC = 30,
    ZEXOBJ_T_MATCH_ADDRESS = 31,
    ZEXOBJ_T_MATCH_ADDRESS_PORT = 32,
    ZEXOBJ_T_MATCH_PORT = 34,
    ZEXOBJ_T_MATCH_ICMP = 35,
    ZEXOBJ_T_APPLICATION = 36,
    ZEXOBJ_T_PASSWORD_HASH = 37,
    ZEXOBJ_T_AAA_LOGIN = 38,
    ZEXOBJ_T_AAA_ENABLE = 39,
    ZEXOBJ_T_AAA_AUTHOR = 40,
    ZEXOBJ_T_AAA_ACCOUNTING = 41,
    ZEXOBJ_T_AAA_ACCESS = 42,
    ZEXOBJ_T_SET_AS_PATH = 43,
    ZEXOBJ_T_MATCH_AS_PATH = 44,
    ZEXOBJ_T_MATCH_NUMBER = 45,
    ZEXOBJ_T_SET_COMMUNITY = 46,
    ZEXOBJ_T_MATCH_COMMUNITY = 47,
    ZEXOBJ_T_SET_EXTCOMMUNITY = 48,
    ZEXOBJ_T_MATCH_EXTCOMMUNITY = 49,
    ZEXOBJ_T_ROUTE_DISTINGUISHER = 50,
    ZEXOBJ_T_BANDWIDTH = 51,
    ZEXOBJ_T_SET_NUMBER = 52,
    ZEXOBJ_T_DOT_DECIMAL = 53,
    ZEXOBJ_T_PATH = 54,
    ZEXOBJ_T_NEXTHOP = 55,
    ZEXOBJ_T_DHCP_OPTION = 56,
    ZEXOBJ_T_DATE_TIME = 58,
    ZEXOBJ_T_ACCESS_ADDRESSES = 62
};

struct ZEXobject_ref;

/* Callbacks that a descriptor hands to the framework.
 *
 * Every callback runs on the caller's thread, inside the framework call that
 * names it below, and must not keep the pointers it is given. "list" is the
 * list node (its header first), "idx" a slot index below its capacity
 * (obj_cnt), "root" the root configuration being loaded or asked (it may be
 * null outside a load), "name" the element's key text (the JSON key of a
 * list member). An element is in use when ZEXobject_flag_active is set in
 * its header; a pointer list's empty slot holds null. Pointer-list elements
 * come from malloc, new ones zeroed by ZEXobject_element_zalloc; the framework
 * frees an element with free() when its list has no clear callback.
 *
 * Lists with a search callback are searched through it; the others are
 * sorted lists (elements in use packed from slot 0, in compare order, or in
 * name order without a compare callback), searched and kept in order by the
 * framework's ZEXobject_SORTED_LIST_ functions. */

/* names_get: appends the names of the list's elements in use that the
 * command-line filter text selects, each followed by a blank, to the heap
 * buffer *buffer of *buffer_size bytes holding *length bytes, through
 * ZEXconfig_buffer_add (which reallocates it; on a failed allocation it
 * frees it and sets it null). The caller owns the buffer. 0, or -1. The
 * library never calls it: a process does, to complete a command. */
typedef int (*ZEXobject_names_get_fn)(void *root, void *list, const char *filter,
                                      char **buffer, uint32_t *buffer_size, uint32_t *length);
/* compare: orders two elements of a sorted list: negative when a goes before
 * b, 0 when they have the same key, positive after. In a search b is a probe,
 * not an element of the list: the element type's initial record with only
 * the name written by name_set, so compare reads the key fields that
 * name_set writes and nothing else. Called by the sorted-list search, insert
 * and ZEXobject_list_sort, and so by the load's search of a list without a
 * search callback; need-to-apply matches elements by name, not by compare.
 * Must not change either element. */
typedef int (*ZEXobject_compare_fn)(const void *a, const void *b);
/* element_unit_get (unit mode "element"): the unit (0 for the common part,
 * 1-4) of the element in slot idx; a value outside 0-4 puts the element on
 * no unit. Called by list walks and need-to-apply. */
typedef int (*ZEXobject_element_unit_get_fn)(void *list, uint32_t idx);
/* elements_range_get (unit mode "range"): answers 1 with the first and last
 * slot of the block that the unit (0-4) owns written to *first and *last (the
 * framework stops at the list's last slot), anything else when the unit has
 * no block. Called by list walks, capacity tests and need-to-apply. */
typedef int (*ZEXobject_elements_range_get_fn)(void *list, uint32_t unit, uint32_t *first,
                                               uint32_t *last);
/* search: the slot of the element in use with that name, or -1. The framework
 * takes an answer outside the list's slots, or a slot not in use, as "not
 * found". It may write a reason into err: the load discards it, and
 * ZEXobject_LIST_find_element_idx passes the caller's record, to which it
 * then writes the registered not-found answer. Called by the load for every
 * element of the file (an element found is filled again, additively) and by
 * ZEXobject_LIST_find_element_idx. Changes nothing, except that in a load
 * it may move an element in use that the load has not filled yet to a free
 * slot and answer that slot, which the load then fills. */
typedef int (*ZEXobject_search_fn)(void *list, const char *name, void *root,
                                   ZEXobject_error_description *err);
/* create: makes a new element for the name, a load having found none, and
 * answers its slot: the element set up (for a pointer list, allocated and put
 * in the slot) and marked in use, with whatever creation rules the list has
 * enforced (a full list, a name the list refuses, a parent missing). A
 * sorted list inserts it in order (ZEXobject_SORTED_LIST_insert_fast).
 * Refusing, it answers -1 with the reason in err, which the load writes into
 * its failure line, and leaves the list as it was. After it, the framework
 * gives every attribute that the file's member does not name its initial
 * value, then calls name_set, name_get and private; a failure there undoes
 * the element (a pointer list's through clear, or free; an inline one is set
 * up again by its type's init). Called only by the load; preferred
 * to alloc when a list has both. */
typedef int (*ZEXobject_create_fn)(void *list, const char *name, void *root,
                                   ZEXobject_error_description *err);
/* alloc: answers a free slot for a new element of that name, or -1 (with a
 * reason in err, as create). The framework then sets the slot up: it
 * allocates a pointer list's element (zeroed) or clears an idle record, runs
 * the element type's init, which marks it in use (zex::init_header), and goes
 * on as after create. A slot already in use would be taken as it stands and
 * renamed, so alloc answers only free slots. Called only by the load, for
 * lists without create. */
typedef int (*ZEXobject_alloc_fn)(void *list, const char *name, void *root,
                                  ZEXobject_error_description *err);
/* private: finishes a new element in slot idx, named and given its initial
 * values, before its members are filled: fields that come from the list or
 * the name rather than the file (the owning node's name, say). 0, or nonzero
 * to refuse it (the load undoes the element and fails). Called only by the
 * load. */
typedef int (*ZEXobject_private_fn)(void *list, const char *name, uint32_t idx, void *root);
/* clear (pointer lists): releases the element in slot idx. The framework has
 * already released every pointer-list element below it; clear frees the
 * element itself (with free) and may mark the list changed and forget what it
 * indexes; the framework then empties the slot. Its answer is not read.
 * Called by ZEXobject_clear and the root fini, by a copy for each element of
 * the destination that it does not reuse, and by the load to undo an element
 * it could not finish. Never called for inline lists. */
typedef int (*ZEXobject_clear_fn)(void *list, uint32_t idx);
/* filter_init: writes the list's own filter record (at most 512 bytes, the
 * state ZEXobject_callbacks_t.filter_get answers) from a command-line text.
 * 0, or -1 for a text it refuses. The library never calls it. */
typedef int (*ZEXobject_filter_init_fn)(void *filter, const char *text);
/* filter_is_filtered_object: 1 when the element does not pass the filter
 * record; a list walk begun with that filter (ZEXobject_LIST_it_begin) skips
 * it. Any other answer keeps it. Must not change either. */
typedef int (*ZEXobject_filter_is_filtered_fn)(void *filter, const void *element);
/* byte_order: leaves the element as it is when order is
 * ZEXOBJECT_BYTE_ORDER_BIG and swaps the element's multi-byte key fields for
 * any other order; 0, or -1. The library never calls it. */
typedef int (*ZEXobject_byte_order_fn)(void *element, int order);
/* name_get: the element's name, or null when it has none. The text may be a
 * static buffer of the callback's (some use two in turn), valid until its next
 * call: the framework uses or copies it before asking again. Save writes each element
 * under this name (an element in use without one fails the save); need-to-apply
 * and the name-ordered sorted lists compare it. The load takes a key only when
 * the new element gives it back, or a form of it by which the list finds the
 * element again (its search, or the sorted-list search by compare; for a list
 * searched by the names' texts, a name that name_set and name_get give back
 * as it is); any other key is refused with the form the list's keys take, and
 * a name cut short as too long. Changes nothing. */
typedef const char *(*ZEXobject_name_get_fn)(const void *element);
/* name_set: writes the name into the element's key fields; 0, or nonzero to
 * refuse the name (the load undoes the element: "bad element name"). Also
 * called on a probe (a copy of the initial record) for a compare search and,
 * for a refusal's text, to learn what keys the list takes (with logging
 * off), so it writes only the element. */
typedef int (*ZEXobject_name_set_fn)(void *element, const char *name);
/* default_get (pointer lists): a record of the element type's initial values,
 * owned by the callee and kept by the framework while the descriptor lives.
 * It holds the values that save leaves out, that a reset restores and that a
 * load gives the members the file leaves out. Inline lists and lists without one use a record that the
 * framework makes with the element type's init. */
typedef void *(*ZEXobject_default_get_fn)(void);

/* Attribute callbacks: enumerations, bit-field sets and checks.
 * enum_to_text: the text of a 32-bit value, a static text; null for a value
 * without one, which save then leaves out. enum_from_text: 0 with the value
 * written, or nonzero for an unknown text (the load fails, "unknown value").
 * check and check2: called by ZEXobject_ATTR_set_from_text (check2 only with
 * an error context) and by area checks, never by the load, with the root,
 * the node, a copy of the new value and its size (null and 0 for a reset);
 * the field still holds the old value. 0 accepts; -1 refuses with the reason
 * in err (check) or attached to the context (check2). */
typedef const char *(*ZEXobject_enum_to_text_fn)(uint32_t value);
typedef int (*ZEXobject_enum_from_text_fn)(const char *text, uint32_t *value);
typedef int (*ZEXobject_check_fn)(void *root, void *node, const void *value, uint32_t size,
                                  ZEXobject_error_description *err);
typedef int (*ZEXobject_check2_fn)(void *root, void *node, const void *value, uint32_t size,
                                   void *error_ctx);

/* Bit-field set callbacks (type code 11). serialize adds the set to a JSON
 * object under the key; deserialize reads it from a JSON item; the reference
 * parser reads the set from its command-line text. Each answers 0 on success. */
struct cJSON;
typedef int (*ZEXobject_bf_serialize_fn)(struct cJSON *object, const char *key, const void *field);
typedef int (*ZEXobject_bf_deserialize_fn)(const struct cJSON *item, void *field);
typedef int (*ZEXobject_bf_refattr_fn)(void *field, const char *text);

/* The order for which a byte-order callback leaves an element as it is. */
#define ZEXOBJECT_BYTE_ORDER_BIG 4321

/* Attribute record: 46 bytes. */
typedef struct ZEX_PACKED ZEXobject_attr {
    uint8_t type;            /* enum ZEXobject_attr_type */
    uint32_t offset;         /* field offset within the node record */
    char *key;               /* JSON key, a heap copy owned by the descriptor */
    uint32_t size;           /* field size in bytes */
    uint8_t has_default;
    uint8_t def[8];          /* default: 64-bit value, or a 32-bit value in bytes 0-3 */
    void *to_text;           /* enumeration stringize or bit-field serialize */
    void *from_text;         /* enumeration parse or bit-field deserialize */
    void *refattr;           /* bit-field reference parser */
    ZEXobject_check_fn check;
    ZEXobject_check2_fn check2;
    uint32_t flags;          /* ZEXOBJECT_ATTR_* of this library; 0 for none */
} ZEXobject_attr_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_attr_t) == 46, "attribute record is 46 bytes");

/* The attribute names another element: validation runs its checks on the
 * stored value when it differs from the default. */
#define ZEXOBJECT_ATTR_REFERENCE 0x1u
/* The attribute's initial value depends on the element's slot: a save
 * writes it even when it equals the element type's initial record. */
#define ZEXOBJECT_ATTR_ALWAYS_SAVED 0x2u
/* The attribute is the element's on/off switch: while it is zero, the
 * element passes validation's reference pass whatever it names. */
#define ZEXOBJECT_ATTR_SWITCH 0x4u

/* Child record: 25 bytes, one per named child of a map or per list slot. */
typedef struct ZEX_PACKED ZEXobject_obj {
    uint8_t kind;            /* 1 named child, or the list's kind for a slot */
    uint32_t offset;         /* child offset, 9 + i x element size, or 9 + 4 x i */
    const char *key;         /* JSON key (maps only) */
    ZEXobject_name_get_fn name_get;
    ZEXobject_name_set_fn name_set;
    ZEXobject_default_get_fn default_get;
    struct ZEXobject_ref *ref;
} ZEXobject_obj_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_obj_t) == 25, "child record is 25 bytes");

#define ZEXOBJECT_CHILD_KIND_NAMED 1

/* A named child of a map that a load fills before another one (both given
 * by their record offsets), because its elements are what the other's
 * creation rules look for. */
typedef struct ZEX_PACKED ZEXobject_fill_move {
    uint32_t moved;
    uint32_t before;
} ZEXobject_fill_move_t;

/* Node descriptor: 92 bytes. */
typedef struct ZEX_PACKED ZEXobject_ref {
    uint8_t kind;                 /* enum ZEXobject_kind */
    uint8_t unit_mode;            /* enum ZEXobject_unit_mode */
    uint16_t reserved0;
    uint32_t attr_first;
    uint32_t attr_cnt;
    ZEXobject_attr_t *attr;
    uint32_t obj_first;
    uint32_t obj_cnt;             /* for a list: its capacity */
    ZEXobject_obj_t *obj;
    ZEXobject_names_get_fn names_get;
    ZEXobject_compare_fn compare;
    ZEXobject_element_unit_get_fn element_unit_get;
    ZEXobject_elements_range_get_fn elements_range_get;
    ZEXobject_search_fn search;
    ZEXobject_create_fn create;
    ZEXobject_alloc_fn alloc;
    ZEXobject_private_fn private_;
    const ZEXobject_fill_move_t *fill_moves; /* maps: children filled early */
    uint32_t fill_moves_cnt;
    /* Maps and leaves: the keys that stored files hold beside the members, for nodes
     * that another part of the system keeps; a load passes them over. A
     * list ended by a null key, or null. */
    const char *const *passed_keys;
    ZEXobject_clear_fn clear;
    ZEXobject_filter_init_fn filter_init;
    ZEXobject_filter_is_filtered_fn filter_is_filtered_object;
    uint32_t reserved2;
    ZEXobject_byte_order_fn byte_order;
} ZEXobject_ref_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_ref_t) == 92, "node descriptor is 92 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXobject_ref_t, names_get) == 28, "names_get at 28");
ZEX_STATIC_ASSERT(offsetof(ZEXobject_ref_t, clear) == 72, "clear at 72");
ZEX_STATIC_ASSERT(offsetof(ZEXobject_ref_t, passed_keys) == 68, "passed_keys at 68");
ZEX_STATIC_ASSERT(offsetof(ZEXobject_ref_t, byte_order) == 88, "byte_order at 88");

/* A descriptor with the guard word ("built") that stands right before it. */
typedef struct ZEX_PACKED ZEXobject_ref_slot {
    uint32_t built;
    ZEXobject_ref_t ref;
} ZEXobject_ref_slot_t;

/* Reflection init of a node type: its descriptor, built on the first call. */
typedef ZEXobject_ref_t *(*ZEXobject_reflection_init_fn)(void);
/* Init of a node type: (record, parent). */
typedef void (*ZEXobject_init_fn)(void *record, void *parent);
/* Default (reset) function of a node type: (node, root, error record, flags). */
typedef int (*ZEXobject_default_fn)(void *node, void *root, ZEXobject_error_description *err,
                                    uint32_t flags);

/* One record of the object type registry: seven 32-bit words. */
typedef struct ZEX_PACKED ZEXobject_type_record {
    uint32_t id;
    uint32_t size;
    ZEXobject_reflection_init_fn reflection_init;
    ZEXobject_default_fn default_fn;
    ZEXobject_init_fn init;
    const char *type_name;
    const char *short_name;
} ZEXobject_type_record_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_type_record_t) == 28, "registry record is 28 bytes");

/* The object callback record handed to the framework at registration
 * (ZEXobject_callbacks_init keeps a copy).
 * not_found_answer: writes the sentence for a name that a list of that type
 * does not hold, on that unit, into err; called by
 * ZEXobject_LIST_find_element_idx when it is given a record (its answer is
 * not read).
 * supported_range: nonzero when lists of that type take element ranges.
 * filter_get: the process-wide filter record of lists of that type, or null
 * for a list without a filter. The library never calls these two.
 * object_units: writes the units a node belongs to; 0, or nonzero (the node
 * is then taken to be on every unit). Called by list walks over a units set
 * for lists without a unit mode, by need-to-apply and by
 * ZEXobject_is_obj1_has_obj2_units. */
typedef int (*ZEXobject_not_found_answer_fn)(int32_t type_id, const char *name, int32_t unit,
                                             ZEXobject_error_description *err);
typedef int (*ZEXobject_supported_range_fn)(int32_t type_id);
typedef void *(*ZEXobject_filter_get_fn)(int32_t type_id);
typedef int (*ZEXobject_object_units_fn)(const void *node, ZEXobject_units_set *units);

typedef struct ZEX_PACKED ZEXobject_callbacks {
    ZEXobject_not_found_answer_fn not_found_answer;
    ZEXobject_supported_range_fn supported_range;
    ZEXobject_filter_get_fn filter_get;
    uint32_t reserved;
    ZEXobject_object_units_fn object_units;
    const ZEXobject_type_record_t *registry;
    uint32_t registry_cnt;
} ZEXobject_callbacks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXobject_callbacks_t) == 28, "callback record is 7 words");

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif /* ZEXCONFIG_OBJECT_H */
