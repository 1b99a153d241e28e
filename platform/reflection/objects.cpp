// Copy, compare (need-to-apply), clear and change-mark removal of node trees.
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "internal.hpp"
#include "zex_syslog.h"

namespace zex::refl {

namespace {

uint32_t element_size(const void *el, const ZEXobject_ref_t *eref) {
    const ZEXobject_type_record_t *t = ZEXobject_type_record_get(hdr(el)->type);
    return t && t->size ? t->size : meta(eref).size;
}

// Frees every pointer-list element below the node and empties its slot.
void release(u8 *n, const ZEXobject_ref_t *ref) {
    if (meta(ref).flat) return;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (!is_plist(ref)) {
            if (o.ref) release(n + o.offset, o.ref);
            continue;
        }
        void *el = slot_get(n, ref, i);
        if (!el) continue;
        if (o.ref) release(bytes(el), o.ref);
        if (ref->clear) ref->clear(n, i);
        else free(el);
        slot_set_ptr(n, ref, i, nullptr);
    }
}

void clear_node(u8 *n, const ZEXobject_ref_t *ref) {
    if (is_list(ref)) {
        if (is_plist(ref)) return release(n, ref);
        const uint32_t stride = meta(ref).stride;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            if (ref->obj[i].ref) release(n + ref->obj[i].offset, ref->obj[i].ref);
            memset(n + ref->obj[i].offset, 0, stride);
        }
        return;
    }
    for (uint32_t i = 0; i < ref->attr_cnt; ++i) memset(n + ref->attr[i].offset, 0, ref->attr[i].size);
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (ref->obj[i].ref) clear_node(n + ref->obj[i].offset, ref->obj[i].ref);
}

void clear_marks(u8 *n, const ZEXobject_ref_t *ref) {
    constexpr u8 keep = static_cast<u8>(~(ZEXobject_flag_changed | ZEXobject_flag_child_changed));
    const Meta &m = meta(ref);
    if (m.flat) {
        for (uint32_t h : m.headers) n[h + offsetof(ZEXobject_header_t, obj_flags)] &= keep;
        return;
    }
    hdr(n)->obj_flags &= keep;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (!o.ref) continue;
        if (!is_plist(ref)) clear_marks(n + o.offset, o.ref);
        else if (void *el = slot_get(n, ref, i)) clear_marks(bytes(el), o.ref);
    }
}

// After the record bytes were copied: parent words into the copy, and a copy
// of every pointer-list element in place of the source's pointer.
// Copies a node in two passes: every pointer-list element the copy needs is
// allocated first, so that a failed allocation leaves the destination as it
// was; only then is the destination released and written.
struct Copier {
    std::vector<u8 *> pool;
    size_t next = 0;

    // The buffers of every element below node n of the source, in the
    // order fix_walk takes them; false (none kept) when one cannot be had.
    bool reserve(const u8 *n, const ZEXobject_ref_t *ref) {
        if (!gather(n, ref)) {
            for (u8 *p : pool) free(p);
            pool.clear();
            return false;
        }
        return true;
    }

    void fix(u8 *d, const u8 *s, size_t size, const ZEXobject_ref_t *ref) { fix_walk(d, ref, s, size, d); }

private:
    bool gather(const u8 *n, const ZEXobject_ref_t *ref) {
        if (meta(ref).flat) return true;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (!is_plist(ref)) {
                if (o.ref && !gather(n + o.offset, o.ref)) return false;
                continue;
            }
            const void *se = slot_get(n, ref, i);
            if (!se || !o.ref) continue;
            u8 *ne = static_cast<u8 *>(malloc(element_size(se, o.ref)));
            if (!ne) return false;
            pool.push_back(ne);
            if (!gather(static_cast<const u8 *>(se), o.ref)) return false;
        }
        return true;
    }

    void fix_walk(u8 *n, const ZEXobject_ref_t *ref, const u8 *s, size_t size, u8 *d) {
        const Meta &m = meta(ref);
        auto rebase = [&](void *node) { rebase_word(node, s, size, d); };
        if (m.flat) {
            for (uint32_t h : m.headers) rebase(n + h);
            return;
        }
        rebase(n);
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (!is_plist(ref)) {
                if (o.ref) fix_walk(n + o.offset, o.ref, s, size, d);
                continue;
            }
            void *se = slot_get(n, ref, i);
            if (!se) continue;
            slot_set_ptr(n, ref, i, o.ref ? dup(static_cast<const u8 *>(se), n, o.ref) : nullptr);
        }
    }

    void *dup(const u8 *se, void *parent, const ZEXobject_ref_t *eref) {
        const uint32_t size = element_size(se, eref);
        u8 *ne = pool[next++];
        memcpy(ne, se, size);
        hdr(ne)->parent = parent;
        fix(ne, se, size, eref);
        return ne;
    }
};

// Need-to-apply: attribute values and list membership, never parent words.
struct Comparer {
    bool opt;
    ZEXobject_units_set interest;

    static bool flat_equal(const u8 *a, const u8 *b, const Meta &m) {
        uint32_t prev = 0;
        for (uint32_t h : m.headers) {
            if (memcmp(a + prev, b + prev, h + 4 - prev)) return false;
            if ((a[h + 4] ^ b[h + 4]) & ZEXobject_flag_active) return false;
            prev = h + sizeof(ZEXobject_header_t);
        }
        return prev <= m.size && memcmp(a + prev, b + prev, m.size - prev) == 0;
    }

    bool differ(const u8 *a, const u8 *b, const ZEXobject_ref_t *ref) {
        if (opt && !(hdr(a)->obj_flags & (ZEXobject_flag_changed | ZEXobject_flag_child_changed))) return false;
        const Meta &m = meta(ref);
        if (m.flat && flat_equal(a, b, m)) return false;
        if (is_list(ref)) return list_differ(a, b, ref);
        for (uint32_t i = 0; i < ref->attr_cnt; ++i)
            if (!attr_equal(ref->attr[i], a, b)) return true;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (o.ref && differ(a + o.offset, b + o.offset, o.ref)) return true;
        }
        return false;
    }

    const u8 *pick(const u8 *l, const ZEXobject_ref_t *ref, uint32_t i) const {
        void *e = active_slot(l, ref, i);
        if (!e || interest == ZEXOBJECT_UNITS_SET_ALL) return static_cast<const u8 *>(e);
        return element_units(l, ref, i, e) & interest ? static_cast<const u8 *>(e) : nullptr;
    }

    bool list_differ(const u8 *a, const u8 *b, const ZEXobject_ref_t *ref) {
        const ZEXobject_ref_t *eref = ref->obj_cnt ? ref->obj[0].ref : nullptr;
        if (!eref) return false;
        bool by_slot = true;
        for (uint32_t i = 0; i < ref->obj_cnt && by_slot; ++i) {
            const u8 *ea = pick(a, ref, i), *eb = pick(b, ref, i);
            if (!ea && !eb) continue;
            if (!ea || !eb || element_name(ref, ea) != element_name(ref, eb)) {
                by_slot = false;
                break;
            }
            if (differ(ea, eb, eref)) return true;
        }
        if (by_slot) return false;
        // The same elements may sit in other slots: match them by name.
        std::unordered_map<std::string, const u8 *> in_b;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (const u8 *eb = pick(b, ref, i)) in_b.emplace(element_name(ref, eb), eb);
        size_t seen = 0;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const u8 *ea = pick(a, ref, i);
            if (!ea) continue;
            auto it = in_b.find(element_name(ref, ea));
            if (it == in_b.end() || differ(ea, it->second, eref)) return true;
            ++seen;
        }
        return seen != in_b.size();
    }
};

int need_to_apply(const void *a, const void *b, bool opt, bool all_units) {
    if (!a || !b) {
        ZEXlog_ptr_is_null("ZEXobject_need_to_apply", __LINE__, a ? "b" : "a");
        return -1;
    }
    if (hdr(a)->type != hdr(b)->type) return 1;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(a);
    if (!ref) return -1;
    Comparer c{opt, all_units ? ZEXOBJECT_UNITS_SET_ALL : *ZEXobject_get_local_units_set()};
    return c.differ(bytes(a), bytes(b), ref) ? 1 : 0;
}

}  // namespace

}  // namespace zex::refl

using namespace zex::refl;

extern "C" {

int ZEXobject_config_copy(void *dst, const void *src, const void *, uint32_t) {
    if (!dst || !src) {
        ZEXlog_ptr_is_null(__func__, __LINE__, dst ? "src" : "dst");
        return -1;
    }
    if (dst == src) return 0;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(src);
    if (!ref) return -1;
    if (hdr(dst)->type != hdr(src)->type) {
        ZEXlog_is_ne(__func__, __LINE__, "dst->type", hdr(dst)->type, hdr(src)->type);
        return -1;
    }
    const uint32_t size = meta(ref).size;
    Copier c;
    if (!c.reserve(bytes(src), ref)) {
        ZEXlog_ptr_is_null(__func__, __LINE__, "element");
        return -1;
    }
    release(bytes(dst), ref);
    void *parent = hdr(dst)->parent;
    memcpy(dst, src, size);
    c.fix(bytes(dst), bytes(src), size, ref);
    hdr(dst)->parent = parent;
    return 0;
}

int ZEXobject_need_to_apply(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, false, false);
}
int ZEXobject_need_to_apply_opt(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, true, false);
}
int ZEXobject_need_to_apply_check_all_units(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, false, true);
}
int ZEXobject_need_to_apply_check_all_units_opt(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, true, true);
}

int ZEXobject_clear(void *node, void *, ZEXobject_error_description *, uint32_t) {
    if (!node) {
        ZEXlog_ptr_is_null(__func__, __LINE__, "obj");
        return -1;
    }
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
    if (!ref) return -1;
    clear_node(bytes(node), ref);
    return 0;
}

int ZEXobject_clear_flags(void *root, const char *) {
    if (!root) {
        ZEXlog_ptr_is_null(__func__, __LINE__, "root");
        return -1;
    }
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(root);
    if (!ref) return -1;
    clear_marks(bytes(root), ref);
    return 0;
}

}  // extern "C"
