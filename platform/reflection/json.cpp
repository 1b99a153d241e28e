// Load: JSON into records through the descriptors (save: json_write.cpp).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "boundary.hpp"
#include "element_plans.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "json_print_start.hpp"
#include "key_form.hpp"
#include "lists.hpp"
#include "prefetch.hpp"
#include "sorted_names.hpp"
#include "zex_syslog.h"
#include "zexobject_warnings.h"

namespace zex::refl {

namespace {

// The warning of a word that the member's enumeration does not know.
constexpr char kNotKept[] = "a word its enumeration does not know, not kept";

// The reason of the last refusal of ZEXobject_json_parse on this thread.
std::string &refusal_text() {
    thread_local std::string text;
    return text;
}

// A refused value is quoted by its first characters only: printing the whole
// of a large value to keep 96 characters of it took longer than the load.
std::string value_text(const cJSON *item, bool secret) {
    if (secret) return "<hidden>";
    return zex::json::print_start(item, 96);
}

// A list that the framework searches as a sorted list (it has no search
// callback) keeps its elements in use packed from slot 0: the elements in
// use after slot idx move one slot down, in their order, and the slot's
// record (or its empty pointer) goes behind them.
void close_gap(void *list, const ZEXobject_ref_t *ref, uint32_t idx) {
    uint32_t end = idx + 1;
    while (end < ref->obj_cnt && active_slot(list, ref, end)) ++end;
    if (end > idx + 1) {
        if (is_plist(ref)) {
            void *gap = slot_get(list, ref, idx);
            for (uint32_t i = idx; i + 1 < end; ++i) slot_set_ptr(list, ref, i, slot_get(list, ref, i + 1));
            slot_set_ptr(list, ref, end - 1, gap);
        } else {
            const ZEXobject_ref_t *eref = ref->obj[idx].ref;
            const uint32_t stride = meta(ref).stride;
            u8 *base = bytes(list) + ref->obj[0].offset;
            std::vector<u8> gap(base + idx * stride, base + (idx + 1) * stride);
            for (uint32_t i = idx; i + 1 < end; ++i) {
                memcpy(base + i * stride, base + (i + 1) * stride, stride);
                if (eref) rebase_parents(base + i * stride, base + (i + 1) * stride, eref);
            }
            memcpy(base + (end - 1) * stride, gap.data(), stride);
            if (eref) rebase_parents(base + (end - 1) * stride, base + idx * stride, eref);
        }
    }
    // The name index counted the element when its slot was opened.
    sorted_reordered(list);
}

// Undoes the creation of an element that could not be completed. A pointer
// list's element goes through the list's clear callback; an inline element
// is set up again by its type's init, as the list's own init left it, so
// that what the list's callbacks keep learns the slot is free again.
void drop_element(void *list, const ZEXobject_ref_t *ref, uint32_t idx) {
    void *el = slot_get(list, ref, idx);
    if (!el) return;
    if (ref->compare) held_element_dropping(list, static_cast<int32_t>(idx));
    ZEXobject_clear(el);
    if (is_plist(ref)) {
        if (ref->clear) ref->clear(list, idx);
        else free(el);
        slot_set_ptr(list, ref, idx, nullptr);
    } else {
        const ZEXobject_ref_t *eref = ref->obj[idx].ref;
        const ZEXobject_type_record_t *t = eref ? meta(eref).type : nullptr;
        if (t && t->init) {
            memset(el, 0, meta(ref).stride);
            t->init(el, list);
        }
        hdr(el)->obj_flags &= static_cast<u8>(~ZEXobject_flag_active);
    }
    if (!ref->search) close_gap(list, ref, idx);
}

}  // namespace

uint64_t fill_position(const ZEXobject_ref_t *ref, uint32_t offset) {
    for (uint32_t i = 0; i < ref->fill_moves_cnt; ++i)
        if (ref->fill_moves[i].moved == offset) return static_cast<uint64_t>(ref->fill_moves[i].before) << 1;
    return (static_cast<uint64_t>(offset) << 1) | 1u;
}

namespace {

// Makes the slot that an alloc callback answered hold a fresh element.
bool prepare_slot(void *list, const ZEXobject_ref_t *ref, uint32_t idx) {
    const ZEXobject_ref_t *eref = ref->obj[idx].ref;
    const ZEXobject_type_record_t *t = eref ? meta(eref).type : nullptr;
    if (!t || !t->init || !t->size) return false;
    void *el = slot_get(list, ref, idx);
    if (ZEXobject_in_use(el)) return true;
    if (el) {
        // An idle record gives back what it holds before it is set up again.
        if (ZEXobject_type_record_get(hdr(el)->type)) ZEXobject_clear(el);
        memset(el, 0, is_plist(ref) ? t->size : meta(ref).stride);
    } else {
        if (!is_plist(ref) || !(el = ZEXobject_element_zalloc(t->size))) return false;
        slot_set_ptr(list, ref, idx, el);
    }
    t->init(el, list);
    return true;
}

class Parser {
public:
    explicit Parser(void *root, ZEXobject_json_filled_fn filled = nullptr, void *filled_arg = nullptr)
        : root_(root), filled_(filled), filled_arg_(filled_arg) {}

    bool node(void *n, const ZEXobject_ref_t *ref, const cJSON *obj, bool top) {
        if (is_list(ref)) return list(n, ref, obj);
        // Attributes are stored as the file lists them; children are filled
        // afterwards in record order, whatever order the file has. A record
        // places a parent list before the lists whose elements hang on it
        // (port-channels before their sub-interfaces, sub-interfaces before
        // Q-in-Q), while a saved file lists children by key. Where the record
        // places a needed child later, its declaration moves it forward.
        // The children wait on one stack shared by every level, so that an
        // element costs no allocation of its own.
        const size_t first_child = pending_.size();
        // Saved files list the members in descriptor order: the record after
        // the last one found is tried before a search (see member_record).
        uint32_t next_attr = 0, next_child = 0, pos = 0;
        // The members of an element were looked up when it was set up.
        const ElementPlans::Plan *const cur = obj == resolved_for_ && ref == resolved_->ref ? resolved_ : nullptr;
        const size_t resolved = cur ? cur->resolved.size() : 0;
        for (const cJSON *m = obj->child; m; m = m->next, ++pos) {
            const char *key = m->string ? m->string : "";
            if (top && !strcmp(key, "version")) continue;
            const Found f = pos < resolved ? Found{cur->resolved[pos].rec, cur->resolved[pos].handler}
                                           : Found{member_record(ref, key, next_attr, next_child), nullptr};
            const MemberRec r = f.rec;
            if (r.kind == MemberRec::kAttr) {
                next_attr = r.idx + 1;
                // Most handlers convert straight into the field: those take
                // no call of the reader's own.
                const ZEXobject_attr_t &a = ref->attr[r.idx];
                const TypeHandler *h = f.handler;
                if (!(h && h->in_place ? in_place(n, a, m, key, *h) : attr(n, a, m, key, h))) return false;
            } else if (r.kind == MemberRec::kChild) {
                const ZEXobject_obj_t *c = &ref->obj[r.idx];
                next_child = r.idx + 1;
                if (!json_is(m, cJSON_Object)) return fail("wrong JSON type (an object is expected)", m, false, key);
                if (!c->ref) return fail("child without a descriptor", m, false, key);
                pending_.push_back({m, c, fill_position(ref, c->offset)});
            } else if (passed(ref, key)) {
                if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))
                    SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: <ZEXobject_json_parse> %s: \"%s\" passed over, not kept",
                                   ZEX_LOG_TAG, "W", "WARN", path_.empty() ? "the root" : path_text(nullptr).c_str(), key);
                ZEXobject_load_warning_add(path_text(key).c_str(), value_text(m, false).c_str(), "passed over, not kept");
            } else {
                return unknown_key(m, key);
            }
        }
        const auto mine = pending_.begin() + static_cast<std::ptrdiff_t>(first_child);
        auto by_position = [](const Pending &a, const Pending &b) { return a.position < b.position; };
        // A saved file lists them in record order mostly: no sort is needed then.
        if (!std::is_sorted(mine, pending_.end(), by_position)) std::stable_sort(mine, pending_.end(), by_position);
        const size_t last_child = pending_.size();
        for (size_t i = first_child; i < last_child; ++i) {
            const Pending p = pending_[i];  // the children's own push onto the stack may move it
            push(p.member->string, false);
            if (!node(bytes(n) + p.child->offset, p.child->ref, p.member, false)) return false;
            path_.pop_back();
            if (top && filled_) {
                filled_(p.member, p.member, 1, filled_arg_);
                // The member's texts may be gone: no plan keeps its keys.
                plans_.forget_keys();
                resolved_for_ = nullptr;
            }
        }
        pending_.resize(first_child);
        return true;
    }

private:
    struct Pending {
        const cJSON *member;
        const ZEXobject_obj_t *child;
        uint64_t position;
    };

    // The path is kept as the keys' own texts and spelled out only for a failure.
    struct Step {
        const char *key;
        bool element;
    };
    void push(const char *key, bool element) { path_.push_back({key, element}); }

    // A member of a map is named after the path, as its last key: it is not
    // put on the path unless the reader goes down into it.
    bool fail(const char *reason, const cJSON *item, bool secret, const char *member = nullptr) {
        return refuse(path_text(member), reason, value_text(item, secret));
    }

    // Whether the node's declaration passes the key over (a member that
    // another part of the system keeps in the stored file).
    static bool passed(const ZEXobject_ref_t *ref, const char *key) {
        for (const char *const *k = ref->passed_keys; k && *k; ++k)
            if (!strcmp(*k, key)) return true;
        return false;
    }

    // A key that the node does not know is named in the reason, after the
    // path of the node that holds it, and followed by its value.
    bool unknown_key(const cJSON *item, const char *key) {
        return refuse(path_text(nullptr), "unknown key \"" + std::string(key) + "\"", value_text(item, false));
    }

    std::string path_text(const char *member) const {
        std::string path;
        auto map_key = [&path](const char *key) {
            if (!path.empty()) path.push_back('.');
            path.append(key);
        };
        for (const Step &s : path_) {
            if (s.element) path.append("[\"").append(s.key).append("\"]");
            else map_key(s.key);
        }
        if (member) map_key(member);
        return path;
    }

    // The one line of a refusal, logged and kept for the caller
    // (ZEXobject_json_parse_error); a refusal at the top has no path.
    static bool refuse(const std::string &path, const std::string &reason, const std::string &value) {
        std::string &r = refusal_text();
        r = "<ZEXobject_json_parse> ";
        if (!path.empty()) r.append(path).append(": ");
        r.append(reason).append(": ").append(value);
        ZEX_LOG_ERR("%s", r.c_str());
        return false;
    }

    // h: the attribute's handler when known, else null.
    bool attr(void *n, const ZEXobject_attr_t &a, const cJSON *m, const char *key, const TypeHandler *h) {
        Why why;
        if (!h && !(h = handler_for(a, why))) {
            const TypeHandler *any = type_handler(a.type);
            return fail(why.text, m, any && any->secret, key);
        }
        if (h->in_place) return in_place(n, a, m, key, *h);
        // The value is converted aside and stored only when it converted.
        u8 *field = bytes(n) + a.offset;
        alignas(8) u8 small[512];
        u8 *tmp = small;
        if (a.size > sizeof small) {
            buf_.resize(a.size);
            tmp = buf_.data();
        }
        copy_field(tmp, field, a.size);
        if (!h->from_json(m, tmp, a, why)) return fail(why.text, m, h->secret, key);
        copy_field(field, tmp, a.size);
        if (why.not_kept) not_kept(m, key);
        return true;
    }

    // The value of a handler that stores it only once it converted, straight
    // into the field.
    bool in_place(void *n, const ZEXobject_attr_t &a, const cJSON *m, const char *key, const TypeHandler &h) {
        Why why;
        if (!h.from_json(m, bytes(n) + a.offset, a, why)) return fail(why.text, m, h.secret, key);
        if (why.not_kept) not_kept(m, key);
        return true;
    }

    // A value the load takes but cannot keep as written (a word of another
    // release): the member goes on with the stand-in, and the load says which.
    void not_kept(const cJSON *m, const char *key) {
        ZEXobject_load_warning_add(path_text(key).c_str(), m->valuestring, kNotKept);
    }

    // Most fields are a word or less: their copy is a move, not a call.
    static void copy_field(u8 *dst, const u8 *src, uint32_t size) {
        switch (size) {
            case 1: memcpy(dst, src, 1); break;
            case 2: memcpy(dst, src, 2); break;
            case 4: memcpy(dst, src, 4); break;
            case 8: memcpy(dst, src, 8); break;
            default: memcpy(dst, src, size); break;
        }
    }

    // The record of the key of a member (with an attribute's handler when
    // known, else null).
    struct Found {
        MemberRec rec;
        const TypeHandler *handler;
    };

    bool list(void *l, const ZEXobject_ref_t *ref, const cJSON *obj) {
        const Meta &lm = meta(ref);
        // A list that the framework searches by name, whose record is of the
        // type of this descriptor: its elements are found through the name
        // index, as ZEXobject_SORTED_LIST_search_element_idx finds them,
        // without its look-up of the descriptor at every element.
        const bool by_index = shortcuts_ && !ref->search && !ref->compare && ref->obj && registered_ref(l) == ref;
        // The elements of the outermost list being filled are reported in
        // runs; an element inside another goes with that one. (A failure
        // ends the parse: the mark stays.)
        const bool report = filled_ && !in_element_;
        if (report) in_element_ = true;
        const cJSON *run = nullptr;
        uint32_t in_run = 0;
        for (const cJSON *m = obj->child, *next; m; m = next) {
            // The file's parse made the next element's entry in the lines
            // that follow its first node: they are fetched while this element
            // is created and filled, whose callbacks leave the caches cold.
            // It is read before the element may be given back.
            if ((next = m->next))
                for (size_t line = 0; line < kAheadLines; ++line) zex::prefetch(reinterpret_cast<const char *>(next) + 64 * line);
            const char *name = m->string ? m->string : "";
            push(name, true);
            if (!json_is(m, cJSON_Object)) return fail("wrong JSON type (an object is expected)", m, false);
            const int idx = element(l, ref, lm, name, m, by_index);
            if (idx < 0) return false;
            sorted_element_filling(l, ref, idx);
            const SlotRecord s = slot_record(ref, lm, static_cast<uint32_t>(idx));
            if (!node(slot_at(l, ref, s.offset), s.rec->ref, m, false)) return false;
            // What the file gave it may have renamed it: the name it has now
            // is the one the list's index keeps through the load.
            sorted_element_filled(l, ref, idx);
            if (ref->search) {
                // Members may rename an element of a list with a search of
                // its own (an entry's text names it). A save writes every
                // element under its name: one left without a name could not
                // be saved at all.
                const SlotRecord filled = slot_record(ref, lm, static_cast<uint32_t>(idx));
                const char *now = filled.rec->name_get ? filled.rec->name_get(slot_at(l, ref, filled.offset)) : nullptr;
                if (!now) return fail("the element's members leave it without a name", m, false);
                if (strcmp(now, name) && renamed_onto_another(l, ref, lm, static_cast<uint32_t>(idx), now))
                    return fail("element renamed to the name of another", m, false);
            }
            path_.pop_back();
            if (report) {
                if (!run) run = m;
                if (!next || ++in_run == kReportRun) {
                    filled_(run, m, 0, filled_arg_);
                    run = nullptr;
                    in_run = 0;
                }
            }
        }
        if (report) in_element_ = false;
        return true;
    }

    // Whether the element of slot idx, filled from a member of another key,
    // now bears the name of another element in use of its list (a member that
    // names it, as an entry's text does): a save would write both under one
    // key, which no load takes back.
    bool renamed_onto_another(void *l, const ZEXobject_ref_t *ref, const Meta &lm, uint32_t idx, const char *now) {
        const std::string renamed = now;
        for (uint32_t j = 0; j < ref->obj_cnt; ++j) {
            if (j == idx) continue;
            const SlotRecord o = slot_record(ref, lm, j);
            const void *el = o.rec ? slot_at(l, ref, o.offset) : nullptr;
            if (!ZEXobject_in_use(el) || !o.rec->name_get) continue;
            const char *other = o.rec->name_get(el);
            if (other && renamed == other) return true;
        }
        return false;
    }

    // A saved element lists the attributes that differ from the element
    // type's initial record, so an attribute that the file leaves out takes
    // the initial value, whatever a create callback set for a new element
    // (a new IPv4 address, say, starts secondary when it is created by hand).
    // It runs before the element is named, so key fields come from the name.
    void initial_where_absent(void *el, const ZEXobject_obj_t &slot, const cJSON *m) {
        ElementPlans::Plan &plan = resolve(slot.ref, m);
        // Every keyed field that no member names takes its initial bytes.
        const void *init = plans_.initial(plan, slot.default_get);
        if (!init) return;
        for (const Meta::Run &r : plans_.runs(plan, plan.listed)) memcpy(bytes(el) + r.offset, bytes(init) + r.offset, r.size);
    }

    // Each member's record is looked up once, here, in the state the
    // element's fill will be in at that member, and the fill takes it from
    // here. A member lookup ends at the first member without a key, as
    // cJSON's own does. Every member's key counts as listed, even after one
    // that the fill will refuse as unknown. Not inlined in its two callers:
    // the code an element runs through is already more than the instruction
    // cache holds, and a second copy cost more misses than the call.
    // An element whose keys are the keys of the element of its type set up
    // before, in their order, has its records: the lookups of the same key
    // texts in the same states give the same answers. (A parse may give the
    // elements of a list one text per key, known by its address.)
    __attribute__((noinline)) ElementPlans::Plan &resolve(const ZEXobject_ref_t *eref, const cJSON *m) {
        ElementPlans::Plan &plan = plans_.of(eref);
        resolved_for_ = m;
        resolved_ = &plan;
        if (shortcuts_ && same_keys(plan, m)) return plan;
        plan.resolved.clear();
        plan.listed.clear();
        uint32_t pos = 0, na = 0, nc = 0;
        for (const cJSON *c = m->child; c && c->string; c = c->next, ++pos) {
            const ElementPlans::Member &f = plans_.member_at(plan, pos, c->string, na, nc);
            plan.resolved.push_back({c->string, f.rec, f.handler});
            if (f.listed != ElementPlans::kNone) plan.listed.add(f.listed);
            if (f.rec.kind == MemberRec::kAttr) na = f.rec.idx + 1;
            else if (f.rec.kind == MemberRec::kChild) nc = f.rec.idx + 1;
        }
        return plan;
    }
    // Whether the keys of m's members, up to the first without one, are
    // those the plan resolved last (a type no element of which was set up
    // yet resolved none).
    static bool same_keys(const ElementPlans::Plan &plan, const cJSON *m) {
        const std::vector<ElementPlans::Resolved> &r = plan.resolved;
        size_t pos = 0;
        for (const cJSON *c = m->child; c && c->string; c = c->next, ++pos)
            if (pos == r.size() || (r[pos].key != c->string && !same_text(r[pos].key, c->string))) return false;
        return pos == r.size();
    }
    // Keys are short texts: compared in line, without the library's call.
    static bool same_text(const char *a, const char *b) {
        while (*a && *a == *b) ++a, ++b;
        return *a == *b;
    }

    // Finds the element of that name, or creates and names it.
    int element(void *l, const ZEXobject_ref_t *ref, const Meta &lm, const char *name, const cJSON *m, bool by_index) {
        ZEXobject_error_description err;
        zex::err::clear(&err);
        const int cnt = static_cast<int>(ref->obj_cnt);
        int idx;
        // Where the framework's search places the name in a list it searches.
        int32_t place = -1;
        if (ref->search) {
            idx = ref->search(l, name, root_, &err);
        } else {
            const SortedPlace at = by_index ? sorted_place(l, ref, name) : framework_place(l, name);
            idx = at.found ? at.pos : unordered_find(l, ref, name);
            place = at.pos;
        }
        if (idx >= 0 && idx < cnt) {
            const SlotRecord s = slot_record(ref, lm, static_cast<uint32_t>(idx));
            if (ZEXobject_in_use(slot_at(l, ref, s.offset)) && s.rec->ref) {
                resolve(s.rec->ref, m);
                return idx;
            }
        }
        zex::err::clear(&err);
        if (ref->create) {
            idx = ref->create(l, name, root_, &err);
        } else if (ref->alloc) {
            idx = ref->alloc(l, name, root_, &err);
            if (idx >= 0 && idx < cnt && !prepare_slot(l, ref, idx)) {
                fail("element type unknown", m, false);
                return -1;
            }
        } else {
            fail("list without create or alloc", m, false);
            return -1;
        }
        const SlotRecord s = idx >= 0 && idx < cnt ? slot_record(ref, lm, static_cast<uint32_t>(idx)) : SlotRecord{};
        void *el = s.rec ? slot_at(l, ref, s.offset) : nullptr;
        if (!el || !s.rec->ref) {
            // The list's own reason; else a full list says so, and any other
            // refusal is of the key, whose form the list cannot take.
            if (err.text[0]) fail(err.text, m, false);
            else if (const uint32_t full = full_count(l, ref))
                fail(of_the_key(("element cannot be created: the list is full (" + std::to_string(full) + " elements)").c_str(),
                                l, ref, name, -1)
                         .c_str(),
                     m, false);
            else fail(of_the_key("element cannot be created", l, ref, name, -1).c_str(), m, false);
            return -1;
        }
        const ZEXobject_obj_t &o = *s.rec;  // its callbacks and element descriptor, not its offset
        initial_where_absent(el, o, m);
        if (o.name_set && o.name_set(el, name) != 0)
            return undo(l, ref, idx, of_the_key("bad element name", l, ref, name, idx), m);
        // A create that appended the element where its name does not fall
        // (its list's first free slot) leaves it to the framework to place.
        if (kept_in_order(ref) && idx != place) {
            const int settled = settle_created(l, ref, idx);
            if (settled != idx) el = slot_at(l, ref, slot_record(ref, lm, static_cast<uint32_t>(idx = settled)).offset);
        }
        if (ref->private_ && ref->private_(l, name, idx, root_) != 0)
            return undo(l, ref, idx, "element cannot be set up", m);
        // The element saves under the name it gives: the list takes the key
        // only when that name is the key, or a form of it (a one-port range
        // "80-80" printed as "80") that names the element again. A name that the
        // element's key field cannot hold is refused, not cut: a name given
        // back shorter that the list does not know the element by.
        const char *got = o.name_get ? o.name_get(el) : nullptr;
        if (got && !strcmp(got, name)) return idx;
        const std::string saved = got ? got : "";
        if (got && saved.size() < strlen(name) && !saved.compare(0, std::string::npos, name, saved.size()) &&
            !known_by(l, ref, idx, name))
            return undo(l, ref, idx, "element name too long", m);
        if (!got || !known_as(l, ref, o, idx, name, saved.c_str()))
            return undo(l, ref, idx, of_the_key("the key cannot be an element's name", l, ref, name, idx), m);
        return idx;
    }

    // Whether the key is a form of `saved`, the name the element of slot
    // idx gives: the list's search (or the framework's by compare) finds the
    // element by both. A list that the framework searches by the names'
    // texts knows the element by the name it gives, which must name an
    // element as itself for the saved file to load back.
    bool known_as(void *l, const ZEXobject_ref_t *ref, const ZEXobject_obj_t &o, int idx, const char *name,
                  const char *saved) {
        if (ref->search || ref->compare) return finds(l, ref, name) == idx && finds(l, ref, saved) == idx;
        return probe_names(o, saved);
    }

    // The reason of a refusal of the key, with the form of the keys the list
    // takes; where nothing tells the form, whether its elements can take the
    // key as their name at all.
    static std::string of_the_key(const char *reason, const void *l, const ZEXobject_ref_t *ref, const char *name,
                                  int idx) {
        const std::string form = key_form(l, ref, name, idx);
        if (!form.empty()) return std::string(reason) + "; the list's keys are " + form;
        if (!ref->obj_cnt || probe_names(ref->obj[idx >= 0 ? idx : 0], name)) return reason;
        return std::string(reason) + "; the list's elements cannot take this key as their name";
    }

    // Whether the list's own search finds the element of slot idx by name.
    // A list that the framework searches compares the names as texts, which
    // a shorter name never equals.
    bool known_by(void *l, const ZEXobject_ref_t *ref, int idx, const char *name) {
        return ref->search && finds(l, ref, name) == idx;
    }

    // The slot that the list's search (or the framework's, for a sorted
    // list) answers for the name.
    int finds(void *l, const ZEXobject_ref_t *ref, const char *name) {
        if (!ref->search) return ZEXobject_SORTED_LIST_search_element_idx(l, name, root_);
        ZEXobject_error_description err;
        zex::err::clear(&err);
        return ref->search(l, name, root_, &err);
    }

    int undo(void *l, const ZEXobject_ref_t *ref, int idx, const std::string &reason, const cJSON *m) {
        drop_element(l, ref, static_cast<uint32_t>(idx));
        fail(reason.c_str(), m, false);
        return -1;
    }

    static constexpr size_t kAheadLines = 4;
    // Elements reported at once: a call per element cost more than what
    // the caller does with a few.
    static constexpr uint32_t kReportRun = 8;
    void *root_;
    ZEXobject_json_filled_fn filled_;  // told of each top member and run of outermost elements once filled
    void *filled_arg_;
    bool in_element_ = false;  // an element of a list is being filled
    std::vector<Step> path_;
    std::vector<u8> buf_;
    std::vector<Pending> pending_;
    // The element set up last and the plan of its type, which holds the
    // records of its members.
    const cJSON *resolved_for_ = nullptr;
    const ElementPlans::Plan *resolved_ = nullptr;
    const bool shortcuts_ = load_shortcuts();
    ElementPlans plans_;
};

}  // namespace

}  // namespace zex::refl

using namespace zex::refl;

namespace {
// Set when a refusal thrown by the load finds no room for its text.
thread_local bool out_of_memory = false;
}  // namespace

extern "C" int ZEXobject_json_parse(void *target, const cJSON *json, void *root) {
    return ZEXobject_json_parse_each(target, json, root, nullptr, nullptr);
}

namespace {
// Keeps the text of a refusal for ZEXobject_json_parse_error; with no room
// for it, the refusal is that memory ran out.
void refuse(std::string &refusal, const char *text, size_t n) noexcept {
    zex::or_instead([&] { refusal.assign(text, n); },
                    [&] {
                        refusal.clear();
                        out_of_memory = true;
                    });
}
void refuse(std::string &refusal, const char *text) noexcept { refuse(refusal, text, strlen(text)); }
}  // namespace

extern "C" int ZEXobject_json_parse_each(void *target, const cJSON *json, void *root, ZEXobject_json_filled_fn filled,
                                         void *filled_arg) {
    std::string &refusal = refusal_text();
    refusal.clear();
    out_of_memory = false;
    if (!zex::given(
            "ZEXobject_json_parse", __LINE__, {{target, "target"}})) {
        refuse(refusal, "<ZEXobject_json_parse> no target node");
        return -1;
    }
    if (!zex::given(
            "ZEXobject_json_parse", __LINE__, {{json, "json"}})) {
        refuse(refusal, "<ZEXobject_json_parse> no JSON object");
        return -1;
    }
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(target);
    if (!ref) {
        refuse(refusal, "<ZEXobject_json_parse> the target is of no known node type");
        return -1;
    }
    if (!cJSON_IsObject(json)) {
        refuse(refusal, "<ZEXobject_json_parse> the configuration is not a JSON object");
        ZEX_LOG_ERR("%s", refusal.c_str());
        return -1;
    }
    // What the load throws (memory it cannot get) is its refusal, whose
    // reason the caller reads as that of any other.
    ZEXobject_error_description thrown;
    zex::err::clear(&thrown);
    const int rc = zex::boundary("ZEXobject_json_parse", -1, &thrown, {}, [&] {
        const SortedLoad load;
        return Parser(root ? root : target, filled, filled_arg).node(target, ref, json, true) ? 0 : -1;
    });
    if (thrown.text[0]) refuse(refusal, thrown.text, strcspn(thrown.text, "\n"));
    return rc;
}

extern "C" const char *ZEXobject_json_parse_error(void) {
    return out_of_memory ? "<ZEXobject_json_parse> out of memory" : refusal_text().c_str();
}
