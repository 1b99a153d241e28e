// Save: records into JSON through the descriptors, as a cJSON tree
// (ZEXobject_json_fill_full) or straight as the text that cJSON_Print makes
// of that tree (ZEXobject_json_print_full). One walk serves both: it decides
// what is written and in which order, and the output it is given says how.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "boundary.hpp"
#include "internal.hpp"
#include "json_escape.hpp"
#include "text_out.hpp"
#include "zex_syslog.h"

namespace zex::refl {

namespace {

constexpr const char *kFn = "ZEXobject_json_fill_full";

// The scalar as a new cJSON node.
cJSON *scalar_node(const Scalar &s) {
    switch (s.kind) {
    case Scalar::kInteger: return cJSON_CreateNumber(static_cast<double>(s.integer));
    case Scalar::kTrue: return cJSON_CreateTrue();
    case Scalar::kFalse: return cJSON_CreateFalse();
    case Scalar::kDigits:
    case Scalar::kString: {
        const std::string copy = s.terminated ? std::string() : std::string(s.text, s.len);
        const char *t = s.terminated ? s.text : copy.c_str();
        return s.kind == Scalar::kDigits ? cJSON_CreateRaw(t) : cJSON_CreateString(t);
    }
    case Scalar::kOmitted: break;
    }
    return nullptr;
}

// Output into a cJSON tree: each object a new node added to the one above.
class TreeOut {
public:
    explicit TreeOut(cJSON *obj) : open_{obj} {}

    bool attr(const TypeHandler &h, const ZEXobject_attr_t &a, const u8 *v) {
        return attr_to_json(open_.back(), a.key, h, v, a) >= 0;
    }
    // Child keys are constant texts of the declarations: not copied.
    bool open(const char *key, bool constant_key) {
        cJSON *sub = cJSON_CreateObject();
        if (!sub) return false;
        if (!(constant_key ? cJSON_AddItemToObjectCS(open_.back(), key, sub) : cJSON_AddItemToObject(open_.back(), key, sub))) {
            cJSON_Delete(sub);
            return false;
        }
        open_.push_back(sub);
        return true;
    }
    void close() { open_.pop_back(); }

private:
    std::vector<cJSON *> open_;
};

// Output as text, in cJSON_Print's form: "{", a new line, one member a line
// (its depth in tabs, the key, ":", a tab, the value), members separated by
// ",", then the closing "}" at the object's own depth.
class TextOut {
public:
    TextOut() { grow(1 << 16); }
    ~TextOut() { free(buf_); }
    TextOut(const TextOut &) = delete;
    TextOut &operator=(const TextOut &) = delete;

    bool failed() const { return !buf_; }
    // The text, the caller's to free; null when memory ran out.
    char *release() {
        if (!put("", 1)) return nullptr;
        char *t = buf_;
        buf_ = nullptr;
        return t;
    }

    bool attr(const TypeHandler &h, const ZEXobject_attr_t &a, const u8 *v) {
        if (h.to_scalar) {
            Scalar s;
            if (!h.to_scalar(v, a, s, room_)) return false;
            if (s.kind == Scalar::kOmitted) return true;
            member(a.key);
            scalar(s);
            return !failed();
        }
        if (h.to_members) {
            ScalarMembers m;
            if (!h.to_members(v, a, m, room_)) return false;
            if (m.null) {
                member(a.key);
                put("null", 4);
                return !failed();
            }
            open(a.key, true);
            for (size_t i = 0; i < m.count; ++i) {
                member(m.member[i].key);
                scalar(m.member[i].value);
            }
            close();
            return !failed();
        }
        // A value that its value library writes as cJSON: its members, printed.
        cJSON *tmp = cJSON_CreateObject();
        if (!tmp) return false;
        const bool ok = h.to_json(tmp, a.key, v, a) >= 0 && members(tmp);
        cJSON_Delete(tmp);
        return ok;
    }
    bool open(const char *key, bool) {
        member(key);
        return begin();
    }
    // The outermost object, which has no key.
    bool begin() {
        put("{\n", 2);
        ++depth_;
        first_ = true;
        return !failed();
    }
    // In line: once for every object written.
    [[gnu::always_inline]] void close() {
        if (!first_) put("\n", 1);
        --depth_;
        tabs(depth_);
        put("}", 1);
        first_ = false;
    }

    // The members of a cJSON object, as cJSON prints them at this depth: its
    // print of the object at depth 1, each line indented by the depth above.
    bool members(const cJSON *obj) {
        if (!obj->child) return true;
        // Small values print into the room without an allocation.
        char *printed = cJSON_PrintPreallocated(const_cast<cJSON *>(obj), room_.text, sizeof room_.text, 1)
                            ? room_.text
                            : cJSON_Print(obj);
        if (!printed) return false;
        // "{\n" ... "\n}" around the members' lines.
        const char *p = printed + 2, *end = printed + strlen(printed) - 2;
        if (!first_) put(",\n", 2);
        first_ = false;
        for (;;) {
            tabs(depth_ - 1);
            const char *nl = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p)));
            const char *line_end = nl ? nl + 1 : end;
            put(p, static_cast<size_t>(line_end - p));
            if (!nl) break;
            p = line_end;
        }
        if (printed != room_.text) free(printed);
        return !failed();
    }

private:
    void member(const char *key) {
        if (!first_) put(",\n", 2);
        first_ = false;
        tabs(depth_);
        string(key, strlen(key));
        put(":\t", 2);
    }

    // cJSON prints an integer that a double holds exactly as its digits.
    void scalar(const Scalar &s) {
        switch (s.kind) {
        case Scalar::kInteger: {
            char d[24];
            put(d, static_cast<size_t>(zex::put_signed_decimal(d, s.integer) - d));
            break;
        }
        case Scalar::kDigits: put(s.text, s.len); break;
        case Scalar::kString: string(s.text, s.len); break;
        case Scalar::kTrue: put("true", 4); break;
        case Scalar::kFalse: put("false", 5); break;
        case Scalar::kOmitted: break;
        }
    }

    void string(const char *s, size_t n) {
        if (!reserve(2 + 6 * n)) return;
        char *o = buf_ + len_;
        *o++ = '"';
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (zex::json::kPlain[c]) {
                *o++ = static_cast<char>(c);
                continue;
            }
            char e[6];
            const size_t k = zex::json::escape_byte(c, e);
            memcpy(o, e, k);
            o += k;
        }
        *o++ = '"';
        len_ = static_cast<size_t>(o - buf_);
    }

    void tabs(uint32_t n) {
        if (!reserve(n)) return;
        memset(buf_ + len_, '\t', n);
        len_ += n;
    }

    bool put(const char *s, size_t n) {
        if (!reserve(n)) return false;
        memcpy(buf_ + len_, s, n);
        len_ += n;
        return true;
    }

    bool reserve(size_t n) {
        return buf_ && (cap_ - len_ >= n || grow(n));
    }
    bool grow(size_t n) {
        const size_t cap = std::max(cap_ * 2, len_ + n);
        char *b = static_cast<char *>(realloc(buf_, cap));
        if (!b) {
            free(buf_);
            buf_ = nullptr;
            return false;
        }
        buf_ = b;
        cap_ = cap;
        return true;
    }

    char *buf_ = nullptr;
    size_t len_ = 0, cap_ = 0;
    uint32_t depth_ = 0;
    bool first_ = true;  // no member written yet in the innermost object
    ScalarRoom room_;
};

// What is written: every attribute with a key that differs from its default
// (or every one, with ZEXOBJECT_FILL_ALL), in descriptor order, then every
// child with a key; a list's elements in use by slot, keyed by their names.
// A list element's default is its type's initial record, which a load gives
// an element it creates; an element that the default root holds already (a
// VLAN 1 named "default", the "default" method lists) is filled over that
// one instead, so an attribute of such an element is left out only where
// it equals both.
template <typename Out>
class Writer {
public:
    Writer(Out &out, uint32_t flags) : out_(out), all_(flags & ZEXOBJECT_FILL_ALL) {}

    bool node(const void *n, const ZEXobject_ref_t *ref, const void *dflt) { return node<false>(n, ref, dflt, nullptr, false); }

private:
    // A node lies in the default root's tree (its default the default root's
    // node), or in a list element (in_element: the element type's initial
    // record), and then perhaps in an element that the default root holds as
    // well (Twin: twin is the default root's node).
    template <bool Twin>
    bool node(const void *n, const ZEXobject_ref_t *ref, const void *dflt, const void *twin, bool in_element) {
        // A list's elements are compared with the default root's list, where
        // the node lies in the default root's tree.
        if (is_list(ref)) {
            if (Twin) return list<true>(n, ref, twin);
            return in_element ? list<false>(n, ref, nullptr) : list<true>(n, ref, dflt);
        }
        // A record whose keyed fields all hold the default record's bytes
        // writes none of them: one test for the record instead of one for
        // each of its attributes.
        const uint32_t attrs =
            !all_ && dflt && keyed_as_default(n, ref, dflt) && (!Twin || keyed_as_default(n, ref, twin)) ? 0
                                                                                                               : ref->attr_cnt;
        for (uint32_t i = 0; i < attrs; ++i) {
            const ZEXobject_attr_t &a = ref->attr[i];
            if (!a.key || (!all_ && attr_is_default(a, n, dflt) && (!Twin || attr_is_default(a, n, twin)))) continue;
            Why why;
            const TypeHandler *h = handler_for(a, why);
            if (!h || !out_.attr(*h, a, bytes(n) + a.offset)) {
                ZEX_LOG_ERR("<%s> attribute \"%s\" of type %d cannot be written", kFn, a.key, a.type);
                return false;
            }
        }
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &c = ref->obj[i];
            if (!c.ref || !c.key) continue;
            if (!out_.open(c.key, true) || !node<Twin>(bytes(n) + c.offset, c.ref, dflt ? bytes(dflt) + c.offset : nullptr,
                                                       Twin ? bytes(twin) + c.offset : nullptr, in_element))
                return false;
            out_.close();
        }
        return true;
    }

    static bool keyed_as_default(const void *n, const ZEXobject_ref_t *ref, const void *dflt) {
        const Meta &m = meta(ref);
        if (m.always_saved) return false;
        for (const Meta::Run &r : m.keyed_runs)
            if (memcmp(bytes(n) + r.offset, bytes(dflt) + r.offset, r.size) != 0) return false;
        return true;
    }

    // Whether the node holds its initial record's values wherever a save
    // compares them: its keyed fields, those of its maps, and those of the
    // elements of its lists, each against its own type's initial record.
    static bool as_initial(const void *n, const ZEXobject_ref_t *ref, const void *init) {
        if (is_list(ref)) {
            for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
                const void *el = active_slot(n, ref, i);
                if (!el) continue;
                const ZEXobject_obj_t &o = ref->obj[i];
                const void *own = o.ref ? initial_record(o.ref, o.default_get) : nullptr;
                if (!own || !as_initial(el, o.ref, own)) return false;
            }
            return true;
        }
        if (!keyed_as_default(n, ref, init)) return false;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &c = ref->obj[i];
            if (c.ref && c.key && !as_initial(bytes(n) + c.offset, c.ref, bytes(init) + c.offset)) return false;
        }
        return true;
    }

    // The elements of the same list in the default root (dl, or null) that
    // differ from their type's initial record, with their names: read once
    // they are first asked for. Most lists have none, the others one or two
    // (VLAN 1, the "default" method lists, the built-in user).
    class Twins {
    public:
        Twins(const void *dl, const ZEXobject_ref_t *ref) : dl_(dl), ref_(ref), dense_(dl ? dense_slots(dl, ref) : nullptr) {}

        // The default root's element named `name` (name_get's text, which a
        // call for another element may write over: `asked` tells whether one
        // was made); null when it holds none.
        const void *of(const char *name, bool &asked) {
            asked = false;
            if (!dl_) return nullptr;
            if (!read_) {
                const std::string own = name;
                read(asked);
                return find(own.c_str());
            }
            return twins_.empty() ? nullptr : find(name);
        }

    private:
        const void *find(const char *name) const {
            for (const Twin &t : twins_)
                if (t.name == name) return t.el;
            return nullptr;
        }
        const void *element(uint32_t i) const { return dense_ ? dense_element(dense_, i) : slot_get(dl_, ref_, i); }
        void read(bool &asked) {
            read_ = true;
            const uint32_t cnt = ref_->obj_cnt;
            for (uint32_t i = dense_ ? next_used(dense_, 0, cnt) : 0; i < cnt; i = dense_ ? next_used(dense_, i + 1, cnt) : i + 1) {
                const void *el = element(i);
                const ZEXobject_obj_t &o = ref_->obj[i];
                if (!ZEXobject_in_use(el) || !o.ref || !o.name_get) continue;
                const void *init = initial_record(o.ref, o.default_get);
                if (init && as_initial(el, o.ref, init)) continue;
                asked = true;
                if (const char *n = o.name_get(el)) twins_.push_back({n, el});
            }
        }

        struct Twin {
            std::string name;
            const void *el;
        };
        const void *dl_;
        const ZEXobject_ref_t *ref_;
        const u8 *dense_;
        bool read_ = false;
        std::vector<Twin> twins_;
    };

    // The twin of the element el named `name`, which is asked again where
    // finding the twin may have written over it. Out of line: most lists
    // have no twins to find, and the walk of their elements stays short.
    [[gnu::noinline]] static const void *twin_of(Twins &twins, const ZEXobject_obj_t &o, const void *el, const char *&name) {
        bool asked = false;
        const void *twin = twins.of(name, asked);
        if (asked) name = o.name_get(el);
        return twin;
    }

    // Twins: dl is the same list in the default root, whose elements the
    // list's may have twins in; else there is none.
    template <bool Twins_>
    bool list(const void *l, const ZEXobject_ref_t *ref, const void *dl) {
        // A pointer list's empty slots are passed over many at a time: most
        // lists hold far fewer elements than their capacity.
        const u8 *dense = dense_slots(l, ref);
        const uint32_t cnt = ref->obj_cnt;
        std::optional<Twins> twins;
        if (Twins_ && dl && !all_) twins.emplace(dl, ref);
        for (uint32_t i = dense ? next_used(dense, 0, cnt) : 0; i < cnt; i = dense ? next_used(dense, i + 1, cnt) : i + 1) {
            const void *el = dense ? dense_element(dense, i) : slot_get(l, ref, i);
            if (!ZEXobject_in_use(el)) continue;
            const ZEXobject_obj_t &o = ref->obj[i];
            if (!el || !o.ref) continue;
            const char *name = o.name_get ? o.name_get(el) : nullptr;
            if (!name) {
                ZEX_LOG_ERR("<%s> element %u of a list has no name", kFn, i);
                return false;
            }
            const void *twin = Twins_ && twins ? twin_of(*twins, o, el, name) : nullptr;
            const void *init = initial_record(o.ref, o.default_get);
            if (!out_.open(name, false) || !(twin ? node<true>(el, o.ref, init, twin, true) : node<false>(el, o.ref, init, nullptr, true)))
                return false;
            out_.close();
        }
        return true;
    }

    Out &out_;
    bool all_;
};

// The root's descriptor and the default record to compare with; null
// descriptor (logged) for a bad argument.
const ZEXobject_ref_t *fill_source(const void *root, const void *block, const void *&dflt) {
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(root);
    dflt = ref && block && hdr(block)->type == hdr(root)->type ? block : nullptr;
    return ref;
}

}  // namespace

int attr_to_json(cJSON *obj, const char *key, const TypeHandler &h, const u8 *v, const ZEXobject_attr_t &a) {
    if (!h.to_scalar) return h.to_json(obj, key, v, a);
    Scalar s;
    ScalarRoom room;
    if (!h.to_scalar(v, a, s, room)) return -1;
    if (s.kind == Scalar::kOmitted) return 0;
    cJSON *item = scalar_node(s);
    if (!item) return -1;
    // Members are added under the descriptor's own key text, which lives as
    // long as the descriptor, so cJSON does not copy it.
    if (!cJSON_AddItemToObjectCS(obj, key, item)) {
        cJSON_Delete(item);
        return -1;
    }
    return 1;
}

}  // namespace zex::refl

using namespace zex::refl;

extern "C" int ZEXobject_json_fill_full(const void *root, const void *block, void *, cJSON *object,
                                        uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {object, "object"}})) return -1;
    return zex::boundary(__func__, -1, [&] {
        const void *dflt = nullptr;
        const ZEXobject_ref_t *ref = fill_source(root, block, dflt);
        if (!ref) return -1;
        TreeOut out(object);
        return Writer<TreeOut>(out, flags).node(root, ref, dflt) ? 0 : -1;
    });
}

extern "C" char *ZEXobject_json_print_full(const void *root, const void *block, void *, const cJSON *head,
                                           uint32_t flags) {
    return zex::boundary(__func__, static_cast<char *>(nullptr), [&]() -> char * {
        const void *dflt = nullptr;
        const ZEXobject_ref_t *ref = root ? fill_source(root, block, dflt) : nullptr;
        if (root && !ref) return nullptr;
        TextOut out;
        if (!out.begin() || (head && !out.members(head))) return nullptr;
        if (ref && !Writer<TextOut>(out, flags).node(root, ref, dflt)) return nullptr;
        out.close();
        return out.release();
    });
}
