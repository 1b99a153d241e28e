// Units sets, their slot iterator, composite names with a unit, error records,
// object errors and the checked single-attribute set.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boundary.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "text_out.hpp"
#include "zex_syslog.h"
#include "marks.hpp"

using namespace zex::refl;

namespace {

// Backs the pointer returned by ZEXobject_get_local_units_set. Each call there rewrites it, so a
// caller that kept the pointer sees the newest value, not the one it first read.
ZEXobject_units_set g_local_units;
const ZEXobject_units_set g_all_units = ZEXOBJECT_UNITS_SET_ALL;

// First slot and one past the last slot of unit u's block; false when the
// unit has no block.
bool block_of(const ZEXobject_units_set_iterator &it, int u, int32_t &first, int32_t &last) {
    // A per_unit of 0 makes one block span the whole capacity. With capacity 10 and per_unit 4,
    // unit 0 gets slots 0-3, unit 1 gets 4-7 and unit 2 gets 8-9, while unit 3 would start at 12
    // and has no block. With the NO_COMMON flag, unit 0 has no block and unit 1 starts at slot 0.
    const uint32_t per = it.per_unit ? it.per_unit : it.capacity;
    if (it.flags & ZEXOBJECT_UNITS_IT_NO_COMMON) {
        if (u == 0) return false;
        first = static_cast<int32_t>((u - 1) * per);
    } else {
        first = static_cast<int32_t>(u * per);
    }
    // last is inclusive, as the iterator's idx >= last test expects. The sum is taken in 64 bits
    // so that it can't overflow before it is cut to the capacity.
    last = std::min<int64_t>(static_cast<int64_t>(first) + per, it.capacity) - 1;
    return first <= last;
}

// The default_get of the pointer list that holds the node, if it is an element of one.
ZEXobject_default_get_fn default_get_of(const void *node) {
    // Goes from the node's header to its parent, then through the parent's type record to its
    // reflection. A missing link on the way, or a parent that isn't a pointer list, gives null.
    const void *parent = hdr(node)->parent;
    const ZEXobject_type_record_t *t = parent ? ZEXobject_type_record_get(hdr(parent)->type) : nullptr;
    const ZEXobject_ref_t *pref = t && t->reflection_init ? t->reflection_init() : nullptr;
    return pref && is_plist(pref) && pref->obj_cnt ? pref->obj[0].default_get : nullptr;
}

}  // namespace

// Collects reasons in the order they were added. Key and text are owned copies, but obj is just
// the caller's pointer and isn't kept alive by the context.
struct ZEXobject_error_ctx {
    struct Reason {
        const void *obj;
        std::string key;
        std::string text;
    };
    std::vector<Reason> reasons;
};

extern "C" {

const ZEXobject_units_set *ZEXobject_get_all_units_set(void) { return &g_all_units; }
// The local unit is the process setting of the utility library (unit 1 on a
// standalone router); a value outside 1-4 there still gives a usable set.
const ZEXobject_units_set *ZEXobject_get_local_units_set(void) {
    const int unit = lh_unit_id_get();
    // Bit u stands for unit u, so unit 2 gives the mask 4.
    g_local_units = static_cast<ZEXobject_units_set>(1u << (unit >= 1 && unit <= ZEXOBJECT_MAX_UNITS ? unit : 1));
    return &g_local_units;
}

int ZEXobject_local_unit_set(int32_t unit) {
    // Refuses a bad unit before it reaches the process setting, whereas the getter above falls
    // back to unit 1.
    if (unit < 1 || unit > ZEXOBJECT_MAX_UNITS) return -1;
    lh_unit_id_set(unit);
    return 0;
}

// Fills storage that the caller provides and returns the same pointer. The set is copied, so later
// changes to it don't affect the walk, and a null set leaves nothing to visit.
ZEXobject_units_set_iterator *ZEXobject_units_set_iterator_create(ZEXobject_units_set_iterator *it,
                                                                  const ZEXobject_units_set *units,
                                                                  uint32_t type_id, uint32_t capacity,
                                                                  uint32_t per_unit, uint32_t flags) {
    if (!it) return nullptr;
    *it = ZEXobject_units_set_iterator{units ? *units : ZEXOBJECT_UNITS_SET_EMPTY, -1, -1, 0, 0, type_id,
                                       capacity, per_unit, flags, -1};
    return it;
}

// Returns the next slot, or -1 when done, and keeps returning -1 after that because end stays
// negative. Units 0 and 2 with capacity 10 and per_unit 4 yield 0, 1, 2, 3, 8, 9, then -1.
int32_t ZEXobject_units_set_iterator_next(ZEXobject_units_set_iterator *it) {
    if (!it || it->end < 0) return -1;
    // The user of the iterator sets stop between calls: 2 ends the whole walk, 1 skips the rest of
    // the current unit.
    if (it->stop == 2) {
        it->end = -1;
        it->idx = -1;
        return -1;
    }
    const bool next_unit = it->stop == 1 || it->unit < 0 || it->idx >= it->last;
    // Cleared so that a skip request applies to one unit only.
    it->stop = 0;
    if (!next_unit) return ++it->idx;
    for (int u = it->unit + 1; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        int32_t first, last;
        if ((it->units & (1u << u)) && block_of(*it, u, first, last)) {
            it->unit = u;
            it->idx = first;
            it->last = last;
            return first;
        }
    }
    it->unit = ZEXOBJECT_MAX_UNITS + 1;
    it->end = -1;
    it->idx = -1;
    return -1;
}

const char *ZEXobject_units_set_stringize_static(const ZEXobject_units_set *units) {
    // Two buffers take turns, so two results can be used in one print call; a third call
    // overwrites the first. Sixteen bytes hold units 0 to 6 with braces, commas and the
    // terminator.
    static char buf[2][16];
    static int turn;
    char *b = buf[turn ^= 1];
    if (!units) return "(null)";
    char *p = b;
    *p++ = '{';
    for (int u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u)
        if (*units & (1u << u)) {
            if (p[-1] != '{') *p++ = ',';
            *p++ = static_cast<char>('0' + u);
        }
    *p++ = '}';
    *p = 0;
    return b;
}

// Returns 1 if obj1 has every requested unit that obj2 has, 0 if some are missing, -1 on failure.
// For units {1,2,3}, obj2 in {1,2} and obj1 in {1}, missing becomes {2}; unit 3 doesn't count
// because obj2 lacks it.
int ZEXobject_is_obj1_has_obj2_units(const void *obj1, const void *obj2, const ZEXobject_units_set *units,
                                     ZEXobject_units_set *missing) {
    if (!zex::given(__func__, __LINE__, {{obj1, "obj1"}, {obj2, "obj2"}, {units, "units"}, {missing, "missing"}}))
        return -1;
    // Without an object_units callback both objects count as being in all units, so nothing is
    // missing.
    ZEXobject_units_set u1 = ZEXOBJECT_UNITS_SET_ALL, u2 = ZEXOBJECT_UNITS_SET_ALL;
    if (ZEXobject_clbks.object_units &&
        (ZEXobject_clbks.object_units(obj1, &u1) != 0 || ZEXobject_clbks.object_units(obj2, &u2) != 0))
        return -1;
    *missing = static_cast<ZEXobject_units_set>(*units & u2 & ~u1);
    return *missing ? 0 : 1;
}

// Splits "u2 abc" into unit 2 and "abc". A name without such a prefix, for example "u2x", is kept
// whole with unit 0. On success rest points into name, so it lives only as long as name does.
int ZEXobject_obj_name_with_unit_parse(const char *name, int32_t *unit, const char **rest,
                                       ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {unit, "unit"}, {rest, "rest"}})) return -1;
    const char *p = name;
    if (p[0] == 'u' && isdigit(static_cast<unsigned char>(p[1]))) {
        long u = 0;
        // Stopping once u reaches 100 keeps long digit runs from overflowing. "u123 x" is reported
        // as out of range, but "u1234 x" stops before the 4, finds no space and is taken as a
        // plain name.
        for (++p; isdigit(static_cast<unsigned char>(*p)) && u < 100; ++p) u = u * 10 + (*p - '0');
        if (*p == ' ') {
            if (u > ZEXOBJECT_MAX_UNITS) {
                zex::err::append(err, "unit %ld is out of range (0-%d)", u, ZEXOBJECT_MAX_UNITS);
                return -1;
            }
            *unit = static_cast<int32_t>(u);
            *rest = p + 1;
            return 0;
        }
    }
    *unit = 0;
    *rest = name;
    return 0;
}

int ZEXobject_obj_name_with_unit_stringize(int32_t unit, const char *text, char *buffer, size_t size) {
    if (!text || !buffer || unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return -1;
    zex::TextOut t(buffer, size);
    return t.put('u').num(static_cast<uint32_t>(unit)).put(' ').text(text).done() ? 0 : -1;
}

int ZEXobject_obj_name_with_unit_fmt_stringize(int32_t unit, char *buffer, size_t size, const char *format, ...) {
    if (!buffer || !format || unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return -1;
    const int n = snprintf(buffer, size, "u%d ", unit);
    // Must come before size - n is used, since that unsigned difference would wrap if the prefix
    // didn't fit.
    if (n < 0 || static_cast<size_t>(n) >= size) return -1;
    va_list ap;
    va_start(ap, format);
    const int m = vsnprintf(buffer + n, size - n, format, ap);
    va_end(ap);
    // Text that is too long gives -1, but the buffer then still holds the cut-off name.
    return m >= 0 && static_cast<size_t>(m) < size - n ? 0 : -1;
}

void ZEXobject_error_description_clear(ZEXobject_error_description *err) { zex::err::clear(err); }

void ZEXobject_error_description_add_units(ZEXobject_error_description *err, const ZEXobject_units_set *units) {
    if (err && units) err->units |= *units;
}

ZEXobject_error_ctx *ZEXobject_error_ctx_create(void) { return new (std::nothrow) ZEXobject_error_ctx(); }
void ZEXobject_error_ctx_free(ZEXobject_error_ctx *ctx) { delete ctx; }
// Empties the context for reuse; key and text pointers obtained earlier become invalid.
void ZEXobject_error_ctx_reset(ZEXobject_error_ctx *ctx) {
    if (ctx) ctx->reasons.clear();
}
uint32_t ZEXobject_error_ctx_count(const ZEXobject_error_ctx *ctx) {
    return ctx ? static_cast<uint32_t>(ctx->reasons.size()) : 0;
}
const void *ZEXobject_error_ctx_object(const ZEXobject_error_ctx *ctx, uint32_t i) {
    return ctx && i < ctx->reasons.size() ? ctx->reasons[i].obj : nullptr;
}
// The string belongs to the context. Use it before the next added error, reset or free, since
// growing the vector can move it.
const char *ZEXobject_error_ctx_key(const ZEXobject_error_ctx *ctx, uint32_t i) {
    return ctx && i < ctx->reasons.size() ? ctx->reasons[i].key.c_str() : nullptr;
}
const char *ZEXobject_error_ctx_text(const ZEXobject_error_ctx *ctx, uint32_t i) {
    return ctx && i < ctx->reasons.size() ? ctx->reasons[i].text.c_str() : nullptr;
}

int ZEXobject_add_error(const void *obj, const char *key, void *ctx, const char *format, ...) {
    if (!zex::given(__func__, __LINE__, {{ctx, "ctx"}, {format, "format"}})) return -1;
    char text[ZEXOBJECT_ERROR_REASON_SIZE];
    va_list ap;
    va_start(ap, format);
    const int n = vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // Only a formatting failure is refused; a reason longer than the buffer is stored cut short.
    if (n < 0) return -1;
    return zex::or_instead(
        [&] {
            static_cast<ZEXobject_error_ctx *>(ctx)->reasons.push_back({obj, key ? key : "", text});
            return 0;
        },
        [] { return -1; });
}

// Sets one attribute from text, or back to its default when text is null. The new value is built
// in a copy and written only after the checks pass, so a refused value leaves the field as it was.
int ZEXobject_ATTR_set_from_text(void *root, void *node, const char *key, const char *text,
                                 ZEXobject_error_description *err, void *error_ctx) {
    if (!zex::given(__func__, __LINE__, {{node, "node"}, {key, "key"}})) return -1;
    return zex::boundary(__func__, -1, err, {}, [&] {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
        const ZEXobject_attr_t *a = attr_find(ref, key);
        if (!a) {
            zex::err::append(err, "unknown attribute '%s'", key);
            return -1;
        }
        u8 *field = bytes(node) + a->offset;
        std::vector<u8> value(field, field + a->size);
        if (text) {
            Why why;
            const TypeHandler *h = handler_for(*a, why);
            if (!h) {
                zex::err::append(err, "%s: %s", key, why.text);
                return -1;
            }
            if (!h->from_text(text, value.data(), *a, why)) {
                // The rejected text is quoted in the message except for secret types, whose value
                // must not show up in errors.
                zex::err::append(err, "%s: %s: '%s'", key, why.text, h->secret ? "<hidden>" : text);
                return -1;
            }
        } else if (const void *init = initial_record(ref, default_get_of(node))) {
            // The default comes from the initial record, which takes into account the default_get
            // of the list holding the node.
            memcpy(value.data(), bytes(init) + a->offset, a->size);
        } else {
            std::fill(value.begin(), value.end(), 0);
            // def supplies at most 8 bytes: a 4-byte field takes 4, a 16-byte field takes 8 and
            // keeps zeros in the rest.
            if (a->has_default) memcpy(value.data(), a->def, std::min<uint32_t>(a->size, 8));
        }
        // On a reset the checks receive null and size 0 instead of the default value.
        const void *arg = text ? value.data() : nullptr;
        const uint32_t size = text ? a->size : 0;
        if (a->check && a->check(root, node, arg, size, err) != 0) return -1;
        // check2 reports through error_ctx, so it is skipped when the caller passes none.
        if (a->check2 && error_ctx && a->check2(root, node, arg, size, error_ctx) != 0) return -1;
        memcpy(field, value.data(), a->size);
        zex::mark_changed(node);
        return 0;
    });
}

}  // extern "C"
