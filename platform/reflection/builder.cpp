// The node-declaration builder: zex::build() turns a node type's constexpr
// tables (zexobject_decl.hpp) into its descriptor, once.
//
// This file ships in the configuration library (libZEXconfig_reflection),
// not in libZEXplatform: it is C++ that every library declaring nodes links
// its own hidden copy of (ZEX_DECL_BUILDER in CMakeLists.txt), so the
// reflection folder's objects leave it out.
#include <algorithm>
#include <new>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "hash_index.hpp"
#include "boundary.hpp"
#include "internal.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace zex {

namespace {

template <typename T>
T *alloc_zeroed(uint32_t count, int line, const char *what) {
    void *p = calloc(count, sizeof(T));
    if (!p) ZEXlog_fatal_assert(line, what);
    return static_cast<T *>(p);
}

void fill_attr(ZEXobject_attr_t &rec, const AttrDecl &a) {
    rec.type = a.type;
    rec.offset = a.field.offset;
    rec.key = strdup(a.key);
    if (!rec.key) ZEXlog_fatal_assert(__LINE__, "NULL != (ref).attr");
    rec.size = a.field.size;
    rec.has_default = a.has_default ? 1 : 0;
    if (a.has_default) {
        if (a.field.size <= 4) {
            uint32_t v = static_cast<uint32_t>(a.def);
            memcpy(rec.def, &v, sizeof v);
        } else {
            memcpy(rec.def, &a.def, sizeof a.def);
        }
    }
    if (a.type == ZEXOBJ_T_BITFIELD) {
        rec.to_text = reinterpret_cast<void *>(a.bf_serialize);
        rec.from_text = reinterpret_cast<void *>(a.bf_deserialize);
        rec.refattr = reinterpret_cast<void *>(a.bf_refattr);
    } else {
        rec.to_text = reinterpret_cast<void *>(a.enum_to_text);
        rec.from_text = reinterpret_cast<void *>(a.enum_from_text);
    }
    rec.check = a.check;
    rec.check2 = a.check2;
    rec.flags = (a.is_reference ? ZEXOBJECT_ATTR_REFERENCE : 0u) | (a.is_always_saved ? ZEXOBJECT_ATTR_ALWAYS_SAVED : 0u) |
                (a.is_switch ? ZEXOBJECT_ATTR_SWITCH : 0u);
}

// The questions of the references that declare one, by attribute record.
// The records have no word for them; they live as long as the descriptors.
zex::HashIndex<const ZEXobject_attr_t *, ZEXobject_check_fn> &questions() {
    static zex::HashIndex<const ZEXobject_attr_t *, ZEXobject_check_fn> q;
    return q;
}

// Called once the records are sorted: a key names one attribute of a node.
void record_questions(const ZEXobject_ref_t &ref, const NodeDecl &decl) {
    for (const AttrDecl &a : decl.attrs) {
        if (!a.reference_question || !a.key) continue;
        for (uint32_t i = 0; i < ref.attr_cnt; ++i)
            if (ref.attr[i].key && !strcmp(ref.attr[i].key, a.key))
                zex::or_instead([&] { questions()[&ref.attr[i]] = a.reference_question; },
                                [] { ZEXlog_fatal_assert(__LINE__, "NULL != questions of (ref).attr"); });
    }
}

uint32_t child_offset(const NodeDecl &decl, const char *key) {
    for (const ChildDecl &c : decl.children)
        if (c.key && key && !strcmp(c.key, key)) return c.field.offset;
    ZEXlog_fatal_assert(__LINE__, "fill_before names a child of the map");
    return 0;
}

// The descriptor keeps its fill moves itself: it is read by the framework's
// load, which may live in another library than this builder's copy.
void record_fill_order(ZEXobject_ref_t *ref, const NodeDecl &decl) {
    if (decl.fill_before.empty()) return;
    // Lives as long as the descriptor; as every array of a build, its
    // allocation failing is fatal.
    auto *moves = new (std::nothrow) ZEXobject_fill_move_t[decl.fill_before.size()];
    if (!moves) ZEXlog_fatal_assert(__LINE__, "NULL != (ref)->fill_moves");
    uint32_t n = 0;
    for (const FillBefore &f : decl.fill_before) moves[n++] = {child_offset(decl, f.key), child_offset(decl, f.before)};
    ref->fill_moves = moves;
    ref->fill_moves_cnt = n;
}

// The passed keys too, ended by a null key.
void record_passed_keys(ZEXobject_ref_t *ref, const NodeDecl &decl) {
    if (decl.passed_keys.empty()) return;
    auto *keys = new (std::nothrow) const char *[decl.passed_keys.size() + 1];  // lives as long as the descriptor
    if (!keys) ZEXlog_fatal_assert(__LINE__, "NULL != (ref)->passed_keys");
    std::copy(decl.passed_keys.begin(), decl.passed_keys.end(), keys);
    keys[decl.passed_keys.size()] = nullptr;
    ref->passed_keys = keys;
}

}  // namespace


ZEXobject_ref_t *build(ZEXobject_ref_slot_t &slot, const NodeDecl &decl) {
    ZEXobject_ref_t &ref = slot.ref;
    if (slot.built) return &ref;

    memset(&ref, 0, sizeof ref);
    ref.kind = decl.kind;
    ref.unit_mode = decl.unit_mode;
    ref.attr_first = decl.attr_first;
    ref.obj_first = decl.obj_first;
    ref.attr_cnt = static_cast<uint32_t>(decl.attrs.size());
    const bool is_list = decl.kind != ZEXobject_kind_map && decl.kind != ZEXobject_kind_leaf;
    ref.obj_cnt = is_list ? decl.capacity : static_cast<uint32_t>(decl.children.size());

    if (ref.attr_cnt) ref.attr = alloc_zeroed<ZEXobject_attr_t>(ref.attr_cnt, __LINE__, "NULL != (ref).attr");
    if (ref.obj_cnt) ref.obj = alloc_zeroed<ZEXobject_obj_t>(ref.obj_cnt, __LINE__, "NULL != (ref).obj");

    for (uint32_t i = 0; i < ref.attr_cnt; ++i) {
        const AttrDecl &a = decl.attrs[i];
        if (a.type && a.key) {
            fill_attr(ref.attr[i], a);
        } else if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0)) {
            // A declaration without type or key leaves its record zero.
            SYSLOG_message(LOG_ERR, "%%%s-%s-%s: <%s> unsupported attribute type %d", ZEX_LOG_TAG, "E", "ERR",
                           decl.build_name ? decl.build_name : "ref_init", static_cast<int>(decl.attr_first + i));
        }
    }

    if (is_list) {
        const bool pointers = decl.kind == ZEXobject_kind_plist || decl.kind == ZEXobject_kind_plist_nosearch;
        const uint32_t stride = pointers ? 4u : decl.element.size;
        ZEXobject_ref_t *element_ref = decl.element.ref ? decl.element.ref() : nullptr;
        for (uint32_t i = 0; i < ref.obj_cnt; ++i) {
            ZEXobject_obj_t &o = ref.obj[i];
            o.kind = decl.kind;
            o.offset = decl.slot_offset + i * stride;
            o.name_get = decl.element.name_get;
            o.name_set = decl.element.name_set;
            o.default_get = pointers ? decl.element.default_get : nullptr;
            o.ref = element_ref;
        }
    } else {
        for (uint32_t i = 0; i < ref.obj_cnt; ++i) {
            const ChildDecl &c = decl.children[i];
            ZEXobject_obj_t &o = ref.obj[i];
            if (!c.key) {
                // A child declaration without key leaves its record zero.
                if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))
                    SYSLOG_message(LOG_ERR, "%%%s-%s-%s: <%s> unsupported object type %d", ZEX_LOG_TAG, "E", "ERR",
                                   decl.build_name ? decl.build_name : "ref_init", static_cast<int>(decl.obj_first + i));
                continue;
            }
            o.kind = ZEXOBJECT_CHILD_KIND_NAMED;
            o.offset = c.field.offset;
            o.key = c.key;
            o.ref = c.ref ? c.ref() : nullptr;
        }
    }

    ref.names_get = decl.cb.names_get;
    ref.compare = decl.cb.compare;
    ref.element_unit_get = decl.cb.element_unit_get;
    ref.elements_range_get = decl.cb.elements_range_get;
    ref.search = decl.cb.search;
    ref.create = decl.cb.create;
    ref.alloc = decl.cb.alloc;
    ref.private_ = decl.cb.private_;
    ref.clear = decl.cb.clear;
    ref.filter_init = decl.cb.filter_init;
    ref.filter_is_filtered_object = decl.cb.filter_is_filtered_object;
    ref.byte_order = decl.cb.byte_order;

    if (decl.kind == ZEXobject_kind_map && ref.obj_cnt >= 2)
        qsort(ref.obj, ref.obj_cnt, sizeof(ZEXobject_obj_t), ZEXobject_reflection_map_element_comparator);
    if (ref.attr_cnt >= 2)
        qsort(ref.attr, ref.attr_cnt, sizeof(ZEXobject_attr_t), ZEXobject_reflection_attr_comparator);

    record_fill_order(&ref, decl);
    record_passed_keys(&ref, decl);
    record_questions(ref, decl);
    slot.built = 1;
    return &ref;
}

ZEXobject_check_fn reference_question(const ZEXobject_attr_t *attr) {
    const auto it = questions().find(attr);
    return it == questions().end() ? nullptr : it->second;
}

bool init_header(void *record, void *parent, uint32_t type_id, ZEXobject_reflection_init_fn ref,
                 const char *init_name, int line, bool in_use) {
    if (!given(init_name, line, {{record, "o"}})) return false;
    auto *h = static_cast<ZEXobject_header_t *>(record);
    h->type = type_id;
    h->obj_flags = 0;
    h->parent = parent;
    if (ref) ref();
    mark_changed(record);
    ZEXobject_set_in_use(record, in_use);
    return true;
}

}  // namespace zex
