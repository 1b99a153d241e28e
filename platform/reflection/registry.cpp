// Registration, type lookup, descriptor accessors and the per-descriptor
// facts (sizes, flatness, initial records) that the walks rely on.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "hash_index.hpp"
#include "element_plans.hpp"
#include "internal.hpp"
#include "sorted_names.hpp"
#include "zex_syslog.h"
#include "boundary.hpp"

extern "C" {
ZEXobject_callbacks_t ZEXobject_clbks;
}

namespace zex::refl {

namespace {

// A child's range in its parent's arrays: where its headers and slots begin
// there and its offset in the parent's record.
struct Placed {
    Meta *child;
    uint32_t header, slot, offset;
};

struct State {
    zex::HashIndex<const ZEXobject_ref_t *, const ZEXobject_type_record_t *> by_ref;
    bool by_ref_built = false;
    zex::HashIndex<const ZEXobject_ref_t *, std::unique_ptr<Meta>> metas;
    // While a descriptor's facts are worked out, with those of the nodes
    // inside it that were never asked for: how deep the asks go, the metas
    // made and not yet placed in a parent's arrays, and the children placed
    // in each meta's arrays.
    uint32_t depth = 0;
    zex::HashIndex<const Meta *> fresh;
    zex::HashIndex<const Meta *, std::vector<Placed>> placed;
};
State &state() {
    static State s;
    return s;
}

// The registry's record of a type id in use, else null.
const ZEXobject_type_record_t *type_record(uint32_t type_id) {
    const ZEXobject_type_record_t *reg = ZEXobject_clbks.registry;
    if (!reg || type_id >= ZEXobject_clbks.registry_cnt || reg[type_id].id != type_id) return nullptr;
    if (!reg[type_id].reflection_init && !reg[type_id].size) return nullptr;  // an unused id
    return &reg[type_id];
}

// By type id: the descriptor the type's reflection init answered, with that
// init (a registry handed over later may hold another one). Plain memory
// that lives as long as the process, read without a guard on every call.
struct BuiltRef {
    ZEXobject_reflection_init_fn init;
    ZEXobject_ref_t *ref;
};
BuiltRef *g_refs = nullptr;
uint32_t g_refs_cnt = 0;

void refs_forget() {
    if (g_refs) memset(g_refs, 0, g_refs_cnt * sizeof *g_refs);
}

// The descriptor of a type. A reflection init builds its descriptor on its
// first call and answers that one ever after, so it is asked once per type:
// the lists' functions ask for the descriptor of the list at every call, and
// a load makes tens of thousands of them.
// The first ask of a type: out of line, so that the answer kept costs its
// callers no more than a few loads.
__attribute__((noinline)) ZEXobject_ref_t *built_ref(const ZEXobject_type_record_t &t);
inline ZEXobject_ref_t *type_ref(const ZEXobject_type_record_t &t) {
    if (t.id < g_refs_cnt && g_refs[t.id].ref && g_refs[t.id].init == t.reflection_init) return g_refs[t.id].ref;
    return built_ref(t);
}
ZEXobject_ref_t *built_ref(const ZEXobject_type_record_t &t) {
    ZEXobject_ref_t *ref = t.reflection_init();
    if (!ref) return nullptr;
    if (t.id >= g_refs_cnt) {
        // Without room the init is asked at every call, as it answers the same.
        const uint32_t cnt = std::max(t.id + 1, ZEXobject_clbks.registry_cnt);
        auto *grown = static_cast<BuiltRef *>(realloc(g_refs, cnt * sizeof *g_refs));
        if (!grown) return ref;
        memset(grown + g_refs_cnt, 0, (cnt - g_refs_cnt) * sizeof *grown);
        g_refs = grown;
        g_refs_cnt = cnt;
    }
    g_refs[t.id] = BuiltRef{t.reflection_init, ref};
    return ref;
}

void build_by_ref() {
    State &s = state();
    s.by_ref_built = true;
    const ZEXobject_type_record_t *reg = ZEXobject_clbks.registry;
    if (!reg) return;
    for (uint32_t i = 0; i < ZEXobject_clbks.registry_cnt; ++i)
        if (reg[i].reflection_init)
            if (const ZEXobject_ref_t *r = reg[i].reflection_init()) s.by_ref.emplace(r, &reg[i]);
}

}  // namespace

ZEXobject_ref_t *registered_ref(const void *obj) {
    const ZEXobject_type_record_t *t = obj ? type_record(hdr(obj)->type) : nullptr;
    return t && t->reflection_init ? type_ref(*t) : nullptr;
}

namespace {

// m reads its ranges from layout, from the given first header and slot on,
// its offset there base; so do the children placed in its arrays, each at
// its place in them.
void view(Meta &m, std::shared_ptr<const Meta::Layout> layout, uint32_t header, uint32_t slot, uint32_t base) {
    m.headers = BasedRange<uint32_t>(layout->headers.data() + header, static_cast<uint32_t>(m.headers.size()), base);
    m.slots = BasedRange<Meta::Slots>(layout->slots.data() + slot, static_cast<uint32_t>(m.slots.size()), base);
    m.layout = std::move(layout);
    const auto it = state().placed.find(&m);
    if (it == state().placed.end()) return;
    for (const Placed &p : it->second) view(*p.child, m.layout, header + p.header, slot + p.slot, base + p.offset);
}
// m reads the whole of its own arrays.
void own(Meta &m, std::shared_ptr<const Meta::Layout> layout) {
    m.headers = BasedRange<uint32_t>(layout->headers.data(), static_cast<uint32_t>(layout->headers.size()), 0);
    m.slots = BasedRange<Meta::Slots>(layout->slots.data(), static_cast<uint32_t>(layout->slots.size()), 0);
    view(m, std::move(layout), 0, 0, 0);
}

void fill_meta(Meta &m, const ZEXobject_ref_t *ref) {
    m.type = ZEXobject_type_record_by_ref(ref);
    uint32_t size = sizeof(ZEXobject_header_t);
    bool flat = true;
    if (is_list(ref)) {
        if (is_plist(ref)) {
            m.stride = 4;
            flat = false;
        } else if (ref->obj_cnt >= 2) {
            m.stride = ref->obj[1].offset - ref->obj[0].offset;
        } else if (ref->obj_cnt == 1 && ref->obj[0].ref) {
            m.stride = meta(ref->obj[0].ref).size;
        }
        size += ref->obj_cnt * m.stride;
        if (!is_plist(ref) && ref->obj_cnt && ref->obj[0].ref) flat = meta(ref->obj[0].ref).flat;
        m.alike_slots = ref->obj_cnt > 0;
        for (uint32_t i = 1; m.alike_slots && i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &f = ref->obj[0], &o = ref->obj[i];
            m.alike_slots = o.offset == f.offset + i * m.stride && o.kind == f.kind && o.key == f.key &&
                            o.name_get == f.name_get && o.name_set == f.name_set && o.default_get == f.default_get &&
                            o.ref == f.ref;
        }
    } else {
        for (uint32_t i = 0; i < ref->attr_cnt; ++i)
            size = std::max(size, ref->attr[i].offset + ref->attr[i].size);
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (!o.ref) continue;
            const Meta &c = meta(o.ref);
            size = std::max(size, o.offset + c.size);
            flat = flat && c.flat;
        }
    }
    m.size = m.type && m.type->size ? m.type->size : size;
    m.flat = flat;
    if (!is_list(ref)) m.keyed_runs = keyed_field_runs(ref, nullptr);
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].key && (ref->attr[i].flags & ZEXOBJECT_ATTR_ALWAYS_SAVED)) m.always_saved = true;
    // The headers and pointer slots of the whole inline tree, so that the
    // walks over a record go through two arrays instead of the descriptors.
    auto layout = std::make_shared<Meta::Layout>();
    if (is_plist(ref)) {
        layout->headers.push_back(0);
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const uint32_t at = ref->obj[i].offset;
            if (!layout->slots.empty() && layout->slots.back().end() == at) {
                Meta::Slots &run = layout->slots.back();
                ++run.count;
                run.alike = run.alike && ref->obj[i].ref == run.element;
            } else {
                layout->slots.push_back({at, 1, 0, i, ref, ref->obj[i].ref, true});
            }
        }
        layout->slots.shrink_to_fit();
        return own(m, std::move(layout));
    }
    // Children taken by offset (a map's descriptor holds them by key) give
    // each child's sorted run after the previous one's, so the whole tree's
    // arrays come out sorted without sorting millions of entries; only
    // children that overlap would need the sort below.
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (ref->obj[i].ref) order.push_back(i);
    const auto by_place = [&](uint32_t a, uint32_t b) { return ref->obj[a].offset < ref->obj[b].offset; };
    if (!std::is_sorted(order.begin(), order.end(), by_place)) std::stable_sort(order.begin(), order.end(), by_place);
    size_t header_cnt = 1, slot_cnt = 0;
    for (uint32_t i : order) {
        header_cnt += meta(ref->obj[i].ref).headers.size();
        slot_cnt += meta(ref->obj[i].ref).slots.size();
    }
    std::vector<uint32_t> &headers = layout->headers;
    std::vector<Meta::Slots> &slots = layout->slots;
    headers.reserve(header_cnt);
    slots.reserve(slot_cnt);
    headers.push_back(0);
    // A child whose facts this build made reads its range of these arrays
    // (of the first place it has in the record) instead of arrays of its own.
    std::vector<Placed> &inside = state().placed[&m];
    // Each child's arrays are sorted: the whole is when no child's begins
    // before the previous one's ends.
    bool sorted = true;
    for (uint32_t i : order) {
        const ZEXobject_obj_t &o = ref->obj[i];
        const Meta &c = meta(o.ref);
        if (!c.headers.empty() && o.offset + c.headers[0] < headers.back()) sorted = false;
        if (!c.slots.empty() && !slots.empty() && o.offset + c.slots[0].offset < slots.back().offset) sorted = false;
        if (state().fresh.erase(&c))
            inside.push_back({const_cast<Meta *>(&c), static_cast<uint32_t>(headers.size()),
                              static_cast<uint32_t>(slots.size()), o.offset});
        // The child's offsets moved to the record's, over the plain arrays:
        // the root's build moves millions of them.
        const size_t at = headers.size();
        headers.resize(at + c.headers.size());
        const uint32_t shift = o.offset - c.headers.base();
        std::transform(c.headers.raw(), c.headers.raw() + c.headers.size(), headers.begin() + static_cast<std::ptrdiff_t>(at),
                       [shift](uint32_t h) { return h + shift; });
        for (const Meta::Slots &sl : c.slots)
            slots.push_back({o.offset + sl.offset, sl.count, o.offset + sl.list_offset, sl.index, sl.list_ref, sl.element,
                             sl.alike});
    }
    const auto by_offset = [](const Meta::Slots &a, const Meta::Slots &b) { return a.offset < b.offset; };
    if (!sorted) {
        // Children that overlap: their entries mingle, and they keep their own.
        std::sort(headers.begin(), headers.end());
        std::sort(slots.begin(), slots.end(), by_offset);
        inside.clear();
    }
    own(m, std::move(layout));
}

}  // namespace

MetaCached g_meta_cache[kMetaCache];

static void meta_cache_forget() {
    for (MetaCached &c : g_meta_cache) c = MetaCached{};
}

const Meta &meta_lookup(const ZEXobject_ref_t *ref) {
    State &s = state();
    auto it = s.metas.find(ref);
    Meta *raw;
    if (it == s.metas.end()) {
        auto m = std::make_unique<Meta>();
        raw = m.get();
        s.metas.emplace(ref, std::move(m));
        // A build ends when the first ask's does, however it ends: what
        // it made is then seen by the walks, and is never placed again.
        struct Depth {
            State &s;
            explicit Depth(State &st) : s(st) { ++s.depth; }
            ~Depth() {
                if (--s.depth) return;
                s.fresh.clear();
                s.placed.clear();
            }
        } depth(s);
        s.fresh.insert(raw);
        fill_meta(*raw, ref);
    } else {
        raw = it->second.get();
    }
    // fill_meta may have used (and refilled) this entry for a child.
    g_meta_cache[meta_slot(ref)] = MetaCached{ref, raw};
    return *raw;
}

void meta_forget(const ZEXobject_ref_t *ref) {
    state().metas.erase(ref);
    meta_cache_forget();
}

const void *initial_record(const ZEXobject_ref_t *ref, ZEXobject_default_get_fn default_get) {
    auto &m = const_cast<Meta &>(meta(ref));
    if (m.initial) return m.initial;
    if (default_get) return m.initial = default_get();
    if (!m.type || !m.type->init || !m.type->size) return nullptr;
    void *rec = calloc(1, m.type->size);
    if (!rec) return nullptr;
    m.type->init(rec, nullptr);
    ZEXobject_set_in_use(hdr(rec), 0);
    m.own_initial = true;
    return m.initial = rec;
}

const char *element_name_text(const ZEXobject_ref_t *list_ref, const void *el) {
    ZEXobject_name_get_fn get = list_ref->obj_cnt ? list_ref->obj[0].name_get : nullptr;
    const char *n = get && el ? get(el) : nullptr;
    return n ? n : "";
}

std::string element_name(const ZEXobject_ref_t *list_ref, const void *el) { return element_name_text(list_ref, el); }

namespace {
// Binary search of a key over records sorted by key. The first characters
// decide most steps without a call.
template <typename Rec>
Rec *key_find(Rec *recs, uint32_t cnt, const char *key) {
    uint32_t lo = 0, hi = cnt;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const char *k = recs[mid].key ? recs[mid].key : "";
        const int c = k[0] != key[0] ? static_cast<unsigned char>(k[0]) - static_cast<unsigned char>(key[0])
                                     : strcmp(k, key);
        if (c == 0) return &recs[mid];
        if (c < 0) lo = mid + 1; else hi = mid;
    }
    return nullptr;
}
}  // namespace

ZEXobject_attr_t *attr_find(const ZEXobject_ref_t *ref, const char *key) {
    return ref && ref->attr && key ? key_find(ref->attr, ref->attr_cnt, key) : nullptr;
}

ZEXobject_obj_t *child_find(const ZEXobject_ref_t *ref, const char *key) {
    return ref && ref->obj && key && !is_list(ref) ? key_find(ref->obj, ref->obj_cnt, key) : nullptr;
}

void rebase_word(void *node, const void *src, size_t size, void *dst) {
    u8 *w = bytes(node) + offsetof(ZEXobject_header_t, parent);
    uintptr_t p;
    memcpy(&p, w, sizeof(void *));
    const auto s = reinterpret_cast<uintptr_t>(src);
    if (p >= s && p < s + size) {
        p = p - s + reinterpret_cast<uintptr_t>(dst);
        memcpy(w, &p, sizeof(void *));
    }
}

namespace {
struct Rebase {
    const u8 *src;
    size_t size;
    u8 *dst;
    void fix(void *node) const { rebase_word(node, src, size, dst); }
};
void rebase_walk(u8 *n, const ZEXobject_ref_t *ref, const Rebase &rb) {
    const Meta &m = meta(ref);
    if (m.flat) {
        for (uint32_t h : m.headers) rb.fix(n + h);
        return;
    }
    rb.fix(n);
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (is_plist(ref)) {
            if (void *e = slot_get(n, ref, i)) rb.fix(e);
        } else if (o.ref) {
            rebase_walk(n + o.offset, o.ref, rb);
        }
    }
}
}  // namespace

void rebase_parents(void *dst, const void *src, const ZEXobject_ref_t *ref) {
    rebase_walk(bytes(dst), ref, Rebase{bytes(src), meta(ref).size, bytes(dst)});
}

ZEXobject_units_set element_units(const void *list, const ZEXobject_ref_t *ref, uint32_t idx, const void *el) {
    auto of_unit = [](int u) -> ZEXobject_units_set {
        if (u == 0) return ZEXOBJECT_UNITS_SET_ALL;
        if (u < 0 || u > ZEXOBJECT_MAX_UNITS) return 0;
        return static_cast<ZEXobject_units_set>(1u | (1u << u));
    };
    if (ref->unit_mode == ZEXobject_unit_mode_element && ref->element_unit_get)
        return of_unit(ref->element_unit_get(const_cast<void *>(list), idx));
    if (ref->unit_mode == ZEXobject_unit_mode_range && ref->elements_range_get) {
        for (int u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
            uint32_t f = 0, l = 0;
            if (ref->elements_range_get(const_cast<void *>(list), u, &f, &l) == 1 && idx >= f && idx <= l)
                return of_unit(u);
        }
        return 0;
    }
    ZEXobject_units_set s = ZEXOBJECT_UNITS_SET_ALL;
    if (ZEXobject_clbks.object_units && ZEXobject_clbks.object_units(el, &s) != 0) s = ZEXOBJECT_UNITS_SET_ALL;
    return s;
}

bool Why::set(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return false;
}

}  // namespace zex::refl

using namespace zex::refl;

extern "C" {

int ZEXobject_callbacks_init(const ZEXobject_callbacks_t *clbks) {
    if (!zex::given(__func__, __LINE__, {{clbks, "clbks"}})) return -1;
    ZEXobject_clbks = *clbks;
    State &s = state();
    s.by_ref.clear();
    s.by_ref_built = false;
    s.metas.clear();
    refs_forget();
    meta_cache_forget();
    return 0;
}

const ZEXobject_type_record_t *ZEXobject_type_record_get(uint32_t type_id) { return type_record(type_id); }

const ZEXobject_type_record_t *ZEXobject_type_record_by_ref(const ZEXobject_ref_t *ref) {
    return zex::boundary<const ZEXobject_type_record_t *>(__func__, nullptr, [&]() -> const ZEXobject_type_record_t * {
        State &s = state();
        if (!s.by_ref_built) build_by_ref();
        auto it = s.by_ref.find(ref);
        return it == s.by_ref.end() ? nullptr : it->second;
    });
}

ZEXobject_ref_t *ZEXobject_ref_get(const void *obj) {
    ZEXobject_ref_t *ref = registered_ref(obj);
    zex::given("ZEXobject_ref_get", 116, {{ref, "ref"}});
    return ref;
}

int32_t ZEXobject_type_get(const void *obj) {
    return obj ? static_cast<int32_t>(hdr(obj)->type) : -1;
}

int32_t ZEXobject_parent_type_get(const void *obj) {
    return obj && hdr(obj)->parent ? static_cast<int32_t>(hdr(hdr(obj)->parent)->type) : -1;
}

int ZEXobject_print_size_objects(int, const void *root) {
    if (root && SYSLOG_flag_get(SYSLOG_MODULE_REF, 4)) {
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(hdr(root)->type);
        SYSLOG_message(LOG_DEBUG, "%%%s-%s-%s: <%s> %s: %u bytes", "REF", "D", "SIZE", __func__,
                       t && t->short_name ? t->short_name : "invalid", t ? t->size : 0u);
    }
    return 0;
}

void ZEXobject_reflection_clear(ZEXobject_ref_t *ref) {
    if (!ref) return;
    for (uint32_t i = 0; ref->attr && i < ref->attr_cnt; ++i) free(ref->attr[i].key);
    free(ref->attr);
    free(ref->obj);
    ref->attr = nullptr;
    ref->obj = nullptr;
    ref->attr_cnt = 0;
    ref->obj_cnt = 0;
    meta_forget(ref);
    sorted_descriptor_cleared(ref);
}

uint32_t ZEXobject_reflection_attr_cnt_get(const ZEXobject_ref_t *ref) { return ref ? ref->attr_cnt : 0; }
uint32_t ZEXobject_reflection_obj_cnt_get(const ZEXobject_ref_t *ref) { return ref ? ref->obj_cnt : 0; }

ZEXobject_attr_t *ZEXobject_reflection_attr_get(const ZEXobject_ref_t *ref, uint32_t idx) {
    return ref && ref->attr && idx < ref->attr_cnt ? &ref->attr[idx] : nullptr;
}

ZEXobject_obj_t *ZEXobject_reflection_obj_get(const ZEXobject_ref_t *ref, uint32_t idx) {
    return ref && ref->obj && idx < ref->obj_cnt ? &ref->obj[idx] : nullptr;
}

ZEXobject_attr_t *ZEXobject_ATTR_search_ref(const void *node, const char *key) {
    return node && key ? attr_find(ZEXobject_ref_get(node), key) : nullptr;
}

void *ZEXobject_ATTR_ptr_get(const void *node, const ZEXobject_attr_t *attr) {
    return node && attr ? const_cast<u8 *>(bytes(node) + attr->offset) : nullptr;
}

uint32_t ZEXobject_ATTR_size_get(const ZEXobject_attr_t *attr) { return attr ? attr->size : 0; }

void *ZEXobject_ATTR_ptr_get_by_name(const void *node, const char *key) {
    return ZEXobject_ATTR_ptr_get(node, ZEXobject_ATTR_search_ref(node, key));
}

ZEXobject_obj_t *ZEXobject_MAP_search_element_ref(const void *map, const char *key) {
    return map && key ? child_find(ZEXobject_ref_get(map), key) : nullptr;
}

void *ZEXobject_OBJ_get(const void *container, const ZEXobject_obj_t *obj) {
    if (!container || !obj) return nullptr;
    const u8 *p = bytes(container) + obj->offset;
    if (obj->kind == ZEXobject_kind_plist || obj->kind == ZEXobject_kind_plist_nosearch) {
        void *e;
        memcpy(&e, p, sizeof e);
        return e;
    }
    return const_cast<u8 *>(p);
}

}  // extern "C"
