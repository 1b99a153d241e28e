/*
 * The reflection framework: walks node descriptors to parse JSON into
 * records, write records as JSON, copy, compare, clear and iterate them.
 *
 * Results follow one convention: 0 success, -1 failure; searches answer a
 * slot index or -1; predicates answer nonzero for true.
 *
 * Threads: call from one thread at a time. Descriptors are built on first
 * use without a lock, type look-ups write a process-wide cache, the local
 * unit, the callback record and ZEXobject_units_set_stringize_static's two
 * buffers are process-wide, and logging is unguarded. The sorted-list and
 * load indexes are per thread. An error context is its creator's.
 */
#ifndef ZEX_PLATFORM_ZEXOBJECT_H
#define ZEX_PLATFORM_ZEXOBJECT_H

#include <stdarg.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#ifdef __cplusplus
#define ZEXOBJ_DEFAULT(v) = v
#else
#define ZEXOBJ_DEFAULT(v)
#endif

struct cJSON;

/* ---- Elements ------------------------------------------------------------ */

/* Whether a node or list element is in use: ZEXobject_flag_active is set in
 * its header. Null is not in use. */
static inline int ZEXobject_in_use(const void *node) {
    return node && (((const ZEXobject_header_t *)node)->obj_flags & ZEXobject_flag_active);
}
/* The one writer of that flag: puts a node or list element in use (in_use
 * nonzero) or out of use (0); the other flags stay. Null is left alone. */
static inline void ZEXobject_set_in_use(void *node, int in_use) {
    ZEXobject_header_t *h = (ZEXobject_header_t *)node;
    if (!h) return;
    h->obj_flags = (uint8_t)(in_use ? h->obj_flags | ZEXobject_flag_active : h->obj_flags & ~ZEXobject_flag_active);
}

/* A zeroed record of size bytes for a list element, freed with free(); null
 * when memory runs out. Every create of a pointer-list element takes its
 * record here: in a large record the whole pages between its first and last
 * are given back to the system rather than written, so that the pages the
 * element never uses (most of an empty member array) stay out of memory. */
void *ZEXobject_element_zalloc(size_t size);

/* Sets the size bytes at p to zero as memset does, but writes no whole page
 * that reads zero already (nor the part before the first whole page or
 * after the last, where it reads zero): a root cleared in a block fresh from
 * the system keeps the pages no init writes out of memory. */
void ZEXobject_zero_fill(void *p, size_t size);

/* ---- Registration and type lookup ---------------------------------------- */

/* The framework's copy of the object callback record (word 5: registry). */
extern ZEXobject_callbacks_t ZEXobject_clbks;

/* Stores a copy of the record; 0, or -1 for a null record. */
int ZEXobject_callbacks_init(const ZEXobject_callbacks_t *clbks);

/* The registry record of a type id, or null when unknown. */
const ZEXobject_type_record_t *ZEXobject_type_record_get(uint32_t type_id);
/* The registry record whose reflection init answers this descriptor, or null. */
const ZEXobject_type_record_t *ZEXobject_type_record_by_ref(const ZEXobject_ref_t *ref);

/* Descriptor of a node from the type id in its header; null (logged) when unknown. */
ZEXobject_ref_t *ZEXobject_ref_get(const void *obj);
/* Type id of a node, and of its parent (-1 when there is none). */
int32_t ZEXobject_type_get(const void *obj);
int32_t ZEXobject_parent_type_get(const void *obj);

/* Module-12 debug line with the root's size; always 0. */
int ZEXobject_print_size_objects(int arg, const void *root);

/* ---- Descriptor accessors ------------------------------------------------ */

/* Comparators of the build-once procedure: records ordered by JSON key. */
int ZEXobject_reflection_attr_comparator(const void *a, const void *b);
int ZEXobject_reflection_map_element_comparator(const void *a, const void *b);

/* Releases the arrays and keys a build allocated (the guard stays set). */
void ZEXobject_reflection_clear(ZEXobject_ref_t *ref);
uint32_t ZEXobject_reflection_attr_cnt_get(const ZEXobject_ref_t *ref);
uint32_t ZEXobject_reflection_obj_cnt_get(const ZEXobject_ref_t *ref);
/* Records by index (attributes in sorted order); null out of range. */
ZEXobject_attr_t *ZEXobject_reflection_attr_get(const ZEXobject_ref_t *ref, uint32_t idx);
ZEXobject_obj_t *ZEXobject_reflection_obj_get(const ZEXobject_ref_t *ref, uint32_t idx);

/* Attribute record of a node by JSON key, or null. */
ZEXobject_attr_t *ZEXobject_ATTR_search_ref(const void *node, const char *key);
/* Address of an attribute's value inside the node. */
void *ZEXobject_ATTR_ptr_get(const void *node, const ZEXobject_attr_t *attr);
uint32_t ZEXobject_ATTR_size_get(const ZEXobject_attr_t *attr);
/* Address of the value of the attribute with that key, or null. */
void *ZEXobject_ATTR_ptr_get_by_name(const void *node, const char *key);
/* Child record of a map node by JSON key, or null. */
ZEXobject_obj_t *ZEXobject_MAP_search_element_ref(const void *map, const char *key);
/* The child node or list element a child record designates (the pointed
 * element for a pointer slot), or null. */
void *ZEXobject_OBJ_get(const void *container, const ZEXobject_obj_t *obj);

/* Sets one attribute of a node from its command-line text, as a process's
 * command line does: the text is converted, the attribute's checks run on the
 * new value (the second check only with an error context), and the value is
 * stored only when they accept it. A null text resets the attribute to the
 * value of the element type's initial record (the checks then see null, 0).
 * 0, or -1 with the reason in the error record. */
int ZEXobject_ATTR_set_from_text(void *root, void *node, const char *key, const char *text,
                                 ZEXobject_error_description *err, void *error_ctx);

/* ---- JSON ---------------------------------------------------------------- */

/* JSON forms by type code:
 *   1, 9, 13, 14, 15, 22   unsigned number of the field's width (1, 2, 4 or 8 bytes)
 *   2                      signed 64-bit number (exact up to 2^53 when read)
 *   3, 4                   string shorter than the field
 *   5                      true / false
 *   6                      string through the record's to-text / from-text; a
 *                          value without a text is not written
 *   11                     whatever the record's serialize / deserialize write
 *   8, 16, 17, 18, 23, 50, 53
 *                          the value library's text (interface form 0, address,
 *                          "first-last" range, MAC, "first-last" ports, RD,
 *                          "a.b.c.d"); "" is the unset value
 *   24                     string: the protocol's name ("tcp"), else its number
 *   20, 21                 {"address": text, "prefix_len": n}
 *   7, 25                  the value library's object; null is the unset value
 *   27, 28, 31, 32, 34, 35 string: the rule match texts of match_codecs.hpp; ""
 *                          is the initial value
 * Any other code is refused ("unsupported attribute type").
 * Maps and leaves are objects; lists are objects keyed by element name. */

/* Fill flags of ZEXobject_json_fill_full. Without ZEXOBJECT_FILL_ALL an
 * attribute equal to its default is omitted. */
#define ZEXOBJECT_FILL_ALL 0x01

/* Fills the node from the JSON object, member by member; -1 on the first
 * member that cannot be stored (one log line names its path and value). */
int ZEXobject_json_parse(void *target, const struct cJSON *json, void *root);
/* ZEXobject_json_parse, calling filled (first, last, top, filled_arg) after
 * each member of the top object is filled (first and last that member, top
 * 1) and after each run of elements of a list that lies in no other element
 * (from first to last, one after the other in the list, top 0), in the order
 * of the fill: the fill reads no node of those members' trees again, so the
 * caller may give back what holds them; after a member of the top object it
 * reads none of that tree's texts either (an element's keys may still be
 * read: later keys of the same text may share them). A null filled is the
 * plain parse. */
typedef void (*ZEXobject_json_filled_fn)(const struct cJSON *first, const struct cJSON *last, int top,
                                         void *filled_arg);
int ZEXobject_json_parse_each(void *target, const struct cJSON *json, void *root, ZEXobject_json_filled_fn filled,
                              void *filled_arg);
/* The reason of the last refusal of ZEXobject_json_parse on the calling
 * thread, as its log line gives it without the tag ("<ZEXobject_json_parse>
 * path: reason: value"); "" while the last parse succeeded. Valid until the
 * thread's next parse. */
const char *ZEXobject_json_parse_error(void);
/* Adds the node's members to the JSON object; -1 on failure (the object may
 * then hold part of them). The block holds the default root at offset 0
 * (null: the descriptor defaults are used); fill_arg is not read. */
int ZEXobject_json_fill_full(const void *root, const void *block, void *fill_arg,
                             struct cJSON *object, uint32_t flags);
/* The text that cJSON_Print makes of an object holding head's members (when
 * head is not null) followed by those that ZEXobject_json_fill_full adds for
 * the node (when root is not null), written without building that object.
 * A new text (free() it), or null on failure: the same failures, with the
 * same log lines, as the fill, or memory running out. */
char *ZEXobject_json_print_full(const void *root, const void *block, void *fill_arg,
                                const struct cJSON *head, uint32_t flags);

/* ---- Copy, compare, clear ------------------------------------------------ */

/* Makes dst a copy of src (record bytes, parent words, pointer-list elements).
 * 0, or -1 (null or unknown nodes, nodes of two types, or an allocation
 * failed: dst is then left as it was). src_root and flags are not read. */
int ZEXobject_config_copy(void *dst, const void *src, const void *src_root, uint32_t flags);
/* ZEXobject_config_copy, and the change marks taken off the whole tree of
 * unmarked (dst or src) as the copy goes over its records: the trees end as
 * ZEXobject_clear_flags (unmarked) after the copy leaves them. 0, or -1 (the
 * copy's failures, which change neither tree, or unmarked neither dst nor
 * src). */
int ZEXobject_config_copy_clear_flags(void *dst, void *src, const void *unmarked);

/* 0 when nothing is to be applied (the nodes are equal), 1 when they differ,
 * -1 on a bad argument. The plain forms look at the common part and the local
 * units, the _check_all_units forms at every unit; the _opt forms visit only
 * nodes of a whose change marks are set. Nodes of two types differ; root_a
 * and root_b are not read. */
int ZEXobject_need_to_apply(const void *a, const void *b, const void *root_a,
                            const void *root_b ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_need_to_apply_opt(const void *a, const void *b, const void *root_a,
                                const void *root_b ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_need_to_apply_check_all_units(const void *a, const void *b, const void *root_a,
                                            const void *root_b ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_need_to_apply_check_all_units_opt(const void *a, const void *b, const void *root_a,
                                                const void *root_b ZEXOBJ_DEFAULT(nullptr));

/* Empties a node: attribute fields and inline elements are zeroed, pointer-list
 * elements are freed through their list's clear callback and their slots
 * emptied. Headers and fields no attribute describes are kept, except that an
 * inline element is zeroed whole, its header included. 0, or -1 for a
 * null or unknown node; root, err and flags are not read. */
int ZEXobject_clear(void *node, void *root ZEXOBJ_DEFAULT(nullptr),
                    ZEXobject_error_description *err ZEXOBJ_DEFAULT(nullptr),
                    uint32_t flags ZEXOBJ_DEFAULT(0));
/* Clears the change marks (bits 1 and 2) in the whole tree of the node. */
int ZEXobject_clear_flags(void *root, const char *type_name ZEXOBJ_DEFAULT(nullptr));

/* ---- Lists --------------------------------------------------------------- */

/* Caller-held list iterator (64 bytes, pointer-aligned). */
typedef union ZEXobject_LIST_it {
    uint8_t opaque[64];
    void *align;
} ZEXobject_LIST_it;

void ZEXobject_LIST_it_begin(ZEXobject_LIST_it *it, const void *list, const ZEXobject_units_set *units,
                             void *filter ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_LIST_it_is_end(const ZEXobject_LIST_it *it);
void *ZEXobject_LIST_it_get_element(const ZEXobject_LIST_it *it);
int32_t ZEXobject_LIST_it_get_idx(const ZEXobject_LIST_it *it);
int32_t ZEXobject_LIST_it_get_unit(const ZEXobject_LIST_it *it);
void ZEXobject_LIST_it_next(ZEXobject_LIST_it *it);
void ZEXobject_LIST_it_next_unit(ZEXobject_LIST_it *it);
void ZEXobject_LIST_it_break(ZEXobject_LIST_it *it);

/* Whether no element in use lies on the units (null: any unit). */
int ZEXobject_LIST_is_empty(const void *list, const ZEXobject_units_set *units);
/* Whether one more element fits on the unit: fewer than limit in use there
 * and a free slot in the unit's part of the list. */
int ZEXobject_LIST_capacity_can_add_element(const void *list, uint32_t limit, int32_t unit);
/* Slot of the element in use with that name on that unit, or -1. */
int ZEXobject_LIST_search_element_idx_by_unit(const void *list, const char *name, int32_t unit);

/* Slot of the element in use with that name (the list's search callback, or
 * the sorted-list search), or -1 with the registered not-found answer for the
 * list's type (the unit taken from a "u<unit> " name) in the error record. */
int ZEXobject_LIST_find_element_idx(const void *list, const char *name, void *root ZEXOBJ_DEFAULT(nullptr),
                                    ZEXobject_error_description *err ZEXOBJ_DEFAULT(nullptr));

/* Whether a list of that descriptor takes the key as an element's name, as
 * the load would for a new element, asked of its element type without
 * logging and without a list, on a copy of the type's initial record: 1 when
 * name-set accepts the key and name-get gives it back, or gives back another
 * form of it by which the list finds the element again (a canonical form,
 * such as "80" of "80-80"); 0 when name-set refuses the key, or name-get
 * gives no name, the name cut short (for a list with its own search: cut to
 * the fixed width of its names, as any longer text is), or one by which the
 * list would not find the element; -1 when it cannot tell (a null list or
 * key, no name callbacks or initial record, or a list whose own search may
 * know the element by the key all the same, as one that reads a number out
 * of the key and passes over what follows it). An element that the list
 * holds already is found by the load without these questions. */
int ZEXobject_LIST_takes_key(const ZEXobject_ref_t *list, const char *key);

/* Sorted lists: elements in use packed from slot 0, ordered by the list's
 * compare callback, or by name where it has none. */
int ZEXobject_SORTED_LIST_search_element_idx(const void *list, const char *name,
                                             void *root ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_SORTED_LIST_search_first_free_element_idx(const void *list,
                                                        const char *name ZEXOBJ_DEFAULT(nullptr),
                                                        void *root ZEXOBJ_DEFAULT(nullptr),
                                                        ZEXobject_error_description *err ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_SORTED_LIST_insert_fast(void *list, const char *name, void *root ZEXOBJ_DEFAULT(nullptr),
                                      ZEXobject_error_description *err ZEXOBJ_DEFAULT(nullptr));
/* Stable re-sort: elements in use first in order, then inactive records, then empty slots. */
int ZEXobject_list_sort(void *list);

/* ---- Units --------------------------------------------------------------- */

const ZEXobject_units_set *ZEXobject_get_all_units_set(void);
/* The local device's units: {local unit}; unit 1 unless set. */
const ZEXobject_units_set *ZEXobject_get_local_units_set(void);
/* Sets the local unit (1-4); -1 for another value. */
int ZEXobject_local_unit_set(int32_t unit);

#define ZEXobject_units_set_IS_NOT_EMPTY(units) ((units) != 0)

/* Units-set iterator flag: the list has no block for the common part, unit u
 * owns slots (u - 1) x per_unit onwards. */
#define ZEXOBJECT_UNITS_IT_NO_COMMON 0x04

/* Walk over the slots of the unit blocks of a unit-ranged list. Stepping
 * answers the next slot (also in idx); at the end idx is -1 and end negative.
 * A handler may set stop: 1 finishes the current unit, 2 ends the walk. */
typedef struct ZEX_PACKED ZEXobject_units_set_iterator {
    ZEXobject_units_set units;
    int32_t unit;
    int32_t idx;
    uint8_t stop;
    int8_t end;
    uint32_t type_id;
    uint32_t capacity;
    uint32_t per_unit;
    uint32_t flags;
    int32_t last;
} ZEXobject_units_set_iterator;

ZEXobject_units_set_iterator *ZEXobject_units_set_iterator_create(ZEXobject_units_set_iterator *it,
                                                                  const ZEXobject_units_set *units,
                                                                  uint32_t type_id, uint32_t capacity,
                                                                  uint32_t per_unit, uint32_t flags);
int32_t ZEXobject_units_set_iterator_next(ZEXobject_units_set_iterator *it);
/* Static text of a set for debug lines, e.g. "{0,1,3}". */
const char *ZEXobject_units_set_stringize_static(const ZEXobject_units_set *units);
/* 1 when obj1 exists on every unit of the set on which obj2 exists; 0 with
 * the missing units written out; -1 on failure. */
int ZEXobject_is_obj1_has_obj2_units(const void *obj1, const void *obj2, const ZEXobject_units_set *units,
                                     ZEXobject_units_set *missing);

/* Composite element names "u<unit> <text>"; a name without the unit part is
 * unit 0. 0, or -1 (unit outside 0-4, text does not fit). */
int ZEXobject_obj_name_with_unit_parse(const char *name, int32_t *unit, const char **rest,
                                       ZEXobject_error_description *err ZEXOBJ_DEFAULT(nullptr));
int ZEXobject_obj_name_with_unit_stringize(int32_t unit, const char *text, char *buffer, size_t size);
int ZEXobject_obj_name_with_unit_fmt_stringize(int32_t unit, char *buffer, size_t size, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

/* ---- Error records and object errors --------------------------------------- */

void ZEXobject_error_description_clear(ZEXobject_error_description *err);
void ZEXobject_error_description_add_units(ZEXobject_error_description *err, const ZEXobject_units_set *units);

/* Where a message goes in the error record. */
typedef enum ZEXobject_error_placement {
    ZEXobject_error_written = 0,        /* from the start of the text; the end pointer stays */
    ZEXobject_error_written_at_end = 1, /* at the end pointer, which stays */
    ZEXobject_error_appended = 2,       /* at the end pointer, which then moves behind the text */
    ZEXobject_error_replaces = 3        /* from the start; the end pointer then moves behind the text */
} ZEXobject_error_placement;

/* Formats a message into the error record at the placement. The text never
 * runs past the record and always ends with a NUL: a message that does not
 * fit is cut there, and a moving end pointer then stops at that NUL, so the
 * record stays usable. An end pointer that is null or outside the text counts
 * as the end of the text the record holds. 0 when the whole message went in;
 * -1 when it was cut, the placement is unknown, or the record or the format
 * is null (nothing is written then). */
int ZEXobject_error_description_vwrite(ZEXobject_error_description *err, ZEXobject_error_placement placement,
                                       const char *format, va_list ap) __attribute__((format(printf, 3, 0)));
int ZEXobject_error_description_write(ZEXobject_error_description *err, ZEXobject_error_placement placement,
                                      const char *format, ...) __attribute__((format(printf, 3, 4)));

/* Object-error context: reasons attached to (object, attribute key). */
typedef struct ZEXobject_error_ctx ZEXobject_error_ctx;
#define ZEXOBJECT_ERROR_REASON_SIZE 768
ZEXobject_error_ctx *ZEXobject_error_ctx_create(void);
void ZEXobject_error_ctx_free(ZEXobject_error_ctx *ctx);
void ZEXobject_error_ctx_reset(ZEXobject_error_ctx *ctx);
uint32_t ZEXobject_error_ctx_count(const ZEXobject_error_ctx *ctx);
/* Reading back reason i: its object, key and text; null out of range. */
const void *ZEXobject_error_ctx_object(const ZEXobject_error_ctx *ctx, uint32_t i);
const char *ZEXobject_error_ctx_key(const ZEXobject_error_ctx *ctx, uint32_t i);
const char *ZEXobject_error_ctx_text(const ZEXobject_error_ctx *ctx, uint32_t i);
/* Attaches a formatted reason (bounded to 767 characters); 0, or -1. */
int ZEXobject_add_error(const void *obj, const char *key, void *ctx, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
