// The fit of an upgraded tree to the current node declarations: one walk
// along the descriptors the load walks, so that a member or key that a step
// kept in an old form is converted, refused or left out here, with its path,
// instead of failing the whole load.
#include "migration/fit.hpp"

#include <regex.h>

#include <cstring>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash_index.hpp"
#include "migration/json_edit.h"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace zex::mig {

namespace {

constexpr const char *kFunc = "update_version";

bool is_list_kind(const ZEXobject_ref_t *ref) {
    return ref->kind == ZEXobject_kind_list || ref->kind == ZEXobject_kind_list_nosearch ||
           ref->kind == ZEXobject_kind_plist || ref->kind == ZEXobject_kind_plist_nosearch;
}

// What a node declares under a key: an attribute (child null) or a child.
struct Declared {
    bool known;
    const ZEXobject_ref_t *child;
};

// The keys of each node type met, looked up once per type.
class Declarations {
public:
    Declared find(const ZEXobject_ref_t *ref, const char *key) {
        auto [it, fresh] = by_ref_.try_emplace(ref);
        if (fresh) fill(ref, it->second);
        const auto f = it->second.find(key);
        return f == it->second.end() ? Declared{false, nullptr} : f->second;
    }

    // The element type of a list: the first slot that names one.
    static const ZEXobject_ref_t *element(const ZEXobject_ref_t *list) {
        for (uint32_t i = 0; list->obj && i < list->obj_cnt; ++i)
            if (list->obj[i].ref) return list->obj[i].ref;
        return nullptr;
    }

private:
    using Keys = zex::HashIndex<std::string_view, Declared>;
    static void fill(const ZEXobject_ref_t *ref, Keys &keys) {
        for (uint32_t i = 0; ref->attr && i < ref->attr_cnt; ++i)
            if (const char *k = ref->attr[i].key) keys.emplace(k, Declared{true, nullptr});
        if (ref->kind == ZEXobject_kind_map)
            for (uint32_t i = 0; ref->obj && i < ref->obj_cnt; ++i)
                if (const char *k = ref->obj[i].key) keys.emplace(k, Declared{true, ref->obj[i].ref});
        for (const char *const *k = ref->passed_keys; k && *k; ++k) keys.emplace(*k, Declared{true, nullptr});
    }
    zex::HashIndex<const ZEXobject_ref_t *, Keys> by_ref_;
};

// A key form, compiled once per walk.
class Form {
public:
    explicit Form(const char *pattern) { ok_ = pattern && regcomp(&re_, anchored(pattern).c_str(), REG_EXTENDED) == 0; }
    ~Form() {
        if (ok_) regfree(&re_);
    }
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // Whether the key matches the form, its groups in m.
    bool match(const char *key, regmatch_t (&m)[10]) const { return ok_ && regexec(&re_, key, 10, m, 0) == 0; }

private:
    static std::string anchored(const char *p) { return std::string("^(") + p + ")$"; }
    regex_t re_{};
    bool ok_ = false;
};

// The key that a key row's `to` makes of the matched key ("\1" is the first
// group of the row's form, which the anchoring makes the second of the match).
std::string rewritten(const char *to, const char *key, const regmatch_t (&m)[10]) {
    std::string out;
    for (const char *p = to; *p; ++p) {
        if (p[0] == '\\' && p[1] >= '1' && p[1] <= '9') {
            const regmatch_t &g = m[p[1] - '0' + 1];
            if (g.rm_so >= 0) out.append(key + g.rm_so, static_cast<size_t>(g.rm_eo - g.rm_so));
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

cJSON *member(const cJSON *obj, const char *key) {
    for (cJSON *c = obj ? obj->child : nullptr; c; c = c->next)
        if (c->string && !strcmp(c->string, key)) return c;
    return nullptr;
}

// The members of the objects that conversions look into (the lists an
// element's key or a moved value is looked up in), each indexed by key once:
// a look-up per element stays linear on a large router. The first member of
// a key is the one found, as the load's own look-up finds it.
class ChildIndex {
public:
    cJSON *find(cJSON *obj, const char *key) {
        if (!cJSON_IsObject(obj)) return nullptr;
        const Keys &keys = of(obj);
        const auto it = keys.items.find(key);
        return it == keys.items.end() ? nullptr : it->second;
    }
    // The item of the object is now keyed `now` (it was keyed `was`).
    void renamed(const cJSON *obj, cJSON *item, const std::string &was, const char *now) {
        const auto m = by_obj_.find(obj);
        if (m == by_obj_.end()) return;
        gone(m->second, item, was);
        if (!m->second.items.emplace(now, item).second) m->second.repeated = true;
    }
    // The item was added at the end of the object.
    void added(const cJSON *obj, cJSON *item) {
        const auto m = by_obj_.find(obj);
        if (m != by_obj_.end() && item->string && !m->second.items.emplace(item->string, item).second) m->second.repeated = true;
    }
    // The item leaves the object.
    void leaving(const cJSON *obj, cJSON *item) {
        const auto m = by_obj_.find(obj);
        if (m != by_obj_.end() && item->string) gone(m->second, item, item->string);
    }

private:
    struct Keys {
        zex::HashIndex<std::string, cJSON *> items;
        bool repeated = false;  // a key held by more than one member
    };
    const Keys &of(cJSON *obj) {
        auto [it, fresh] = by_obj_.try_emplace(obj);
        if (fresh)
            for (cJSON *c = obj->child; c; c = c->next)
                if (c->string && !it->second.items.emplace(c->string, c).second) it->second.repeated = true;
        return it->second;
    }
    // A later member of the same key is found once the first has gone.
    static void gone(Keys &keys, cJSON *item, const std::string &key) {
        const auto it = keys.items.find(key);
        if (it == keys.items.end() || it->second != item) return;
        keys.items.erase(it);
        if (!keys.repeated) return;
        for (cJSON *c = item->next; c; c = c->next)
            if (c->string && key == c->string) {
                keys.items.emplace(key, c);
                break;
            }
    }
    zex::HashIndex<const cJSON *, Keys> by_obj_;
};

class Walk {
public:
    Walk(cJSON *root, const Report &rep, const FitTables &t) : root_(root), rep_(rep) {
        for (size_t i = 0; i < t.conversion_count; ++i) {
            const FitConversion &c = t.conversions[i];
            conversions_[c.from].push_back(&c);
            if (c.how == FitHow::key && c.form) forms_.emplace(&c, std::make_unique<Form>(c.form));
        }
        for (size_t i = 0; i < t.restriction_count; ++i) {
            const FitRestriction &r = t.restrictions[i];
            restrictions_[r.path].push_back(&r);
            if (r.form) restriction_forms_.emplace(&r, std::make_unique<Form>(r.form));
        }
    }

    bool node(cJSON *json, const ZEXobject_ref_t *ref, bool top) {
        for (cJSON *m = json->child, *next; m; m = next) {
            next = m->next;
            if (!m->string || (top && !strcmp(m->string, "version"))) continue;
            Declared d = decls_.find(ref, m->string);
            if (!d.known) {
                const Outcome o = undeclared(json, m);
                if (o == Outcome::refused) return false;
                if (o != Outcome::renamed) continue;
                d = decls_.find(ref, m->string);
            }
            if (d.child && cJSON_IsObject(m) && !descend(m, d.child)) return false;
            if (!d.child && cJSON_IsObject(m) && old_form(json, m) == Outcome::refused) return false;
        }
        return true;
    }

private:
    enum class Outcome { renamed, gone, refused };

    bool descend(cJSON *m, const ZEXobject_ref_t *ref) {
        const Mark mark = enter(m->string, false);
        const bool ok = is_list_kind(ref) ? list(m, ref) : node(m, ref, false);
        leave(mark);
        return ok;
    }

    bool list(cJSON *json, const ZEXobject_ref_t *ref) {
        const ZEXobject_ref_t *eref = Declarations::element(ref);
        for (cJSON *m = json->child, *next; m; m = next) {
            next = m->next;
            if (!m->string) continue;
            const Outcome o = element_key(json, ref, m);
            if (o == Outcome::refused) return false;
            if (o == Outcome::gone || !eref || !cJSON_IsObject(m)) continue;
            const Mark mark = enter(m->string, true);
            elements_.push_back(m->string);
            const bool ok = node(m, eref, false);
            elements_.pop_back();
            leave(mark);
            if (!ok) return false;
        }
        return true;
    }

    // An element's key in an old form takes the list's form; one of a form
    // the list cannot take is refused or left out. Renamed: the key fits.
    Outcome element_key(cJSON *list, const ZEXobject_ref_t *lref, cJSON *m) {
        regmatch_t g[10];
        if (const auto rows = conversions_.find(generic_); rows != conversions_.end())
            for (const FitConversion *c : rows->second) {
                if (c->how != FitHow::key) continue;
                std::string key;
                if (c->convert) {
                    const std::optional<std::string> now = c->convert(m);
                    if (!now) return leave_out(list, m, element_path(concrete_, m->string), "the list has no key of that form");
                    key = *now;
                } else if (forms_.at(c)->match(m->string, g)) {
                    key = rewritten(c->to, m->string, g);
                } else {
                    continue;
                }
                if (key == m->string) break;
                if (index_.find(list, key.c_str()))
                    return leave_out(list, m, element_path(concrete_, m->string), "the list holds it under its current key");
                rekey(list, m, key.c_str());
                return taken(list, lref, m);
            }
        if (const auto rows = restrictions_.find(generic_); rows != restrictions_.end())
            for (const FitRestriction *r : rows->second) {
                if (!r->form || !restriction_forms_.at(r)->match(m->string, g)) continue;
                const std::string path = element_path(concrete_, m->string);
                if (r->reason) return refuse(path, r->reason, m);
                return leave_out(list, m, path, "the list has no key of that form");
            }
        return taken(list, lref, m);
    }

    // Any key, in the end, is asked of the list itself (quietly, of its
    // element type): a key it takes, or cannot tell about, is the load's;
    // one it cannot take is refused by a restriction row of the list, or
    // left out.
    Outcome taken(cJSON *list, const ZEXobject_ref_t *lref, cJSON *m) {
        if (ZEXobject_LIST_takes_key(lref, m->string) != 0) return Outcome::renamed;
        const std::string path = element_path(concrete_, m->string);
        if (const auto rows = restrictions_.find(generic_); rows != restrictions_.end())
            for (const FitRestriction *r : rows->second)
                if (!r->form && r->reason) return refuse(path, r->reason, m);
        return leave_out(list, m, path, "the list cannot take the key as an element's name");
    }

    void rekey(cJSON *list, cJSON *m, const char *key) {
        const std::string was = m->string;
        rename_json_attr(m, key);
        index_.renamed(list, m, was, key);
    }

    // A declared member that holds an object where a value row reads the
    // old form of a text.
    Outcome old_form(cJSON *node, cJSON *m) {
        const std::string generic = generic_ + "." + m->string;
        const auto rows = conversions_.find(generic);
        if (rows == conversions_.end()) return Outcome::renamed;
        for (const FitConversion *c : rows->second) {
            if (c->how != FitHow::value || !c->convert) continue;
            const std::string path = concrete_.empty() ? m->string : concrete_ + "." + m->string;
            const std::optional<std::string> now = c->convert(m);
            if (!now) {
                if (const char *reason = restricted(generic)) return refuse(path, reason, m);
                return leave_out(node, m, path, "the value has no current form");
            }
            if (now->empty()) {
                index_.leaving(node, m);
                cJSON_Delete(cJSON_DetachItemViaPointer(node, m));
                return Outcome::gone;
            }
            cJSON *text = cJSON_CreateString(now->c_str());
            if (!text || replace_json_item_in_place(node, m, text) != 0) {
                cJSON_Delete(text);
                return refuse(path, "cannot be converted", m);
            }
            return Outcome::renamed;
        }
        return Outcome::renamed;
    }

    // The reason a member row (exact, or ".*" of its node) refuses a value
    // of that path for; null when none does.
    const char *restricted(const std::string &generic) const {
        const size_t dot = generic.rfind('.');
        for (const std::string &p : {generic, generic.substr(0, dot == std::string::npos ? 0 : dot) + ".*"}) {
            const auto rows = restrictions_.find(p);
            if (rows == restrictions_.end()) continue;
            for (const FitRestriction *r : rows->second)
                if (!r->form && r->reason) return r->reason;
        }
        return nullptr;
    }

    // m is the member, which a conversion may replace.
    Outcome undeclared(cJSON *node, cJSON *&m) {
        const std::string generic = generic_ + "." + m->string;
        const std::string path = concrete_.empty() ? m->string : concrete_ + "." + m->string;
        if (const auto rows = conversions_.find(generic); rows != conversions_.end())
            for (const FitConversion *c : rows->second) {
                if (c->how == FitHow::rename) {
                    if (c->form && !holds_old_value(m, c->form)) continue;
                    if (member(node, c->to)) return leave_out(node, m, path, "the current member beside it holds its value");
                    if (c->form && !give_new_value(node, m, c->form)) return refuse(path, "cannot be converted", m);
                    rename_json_attr(m, c->to);
                    return Outcome::renamed;
                }
                if (c->how == FitHow::move) {
                    if (const auto o = move(node, m, path, *c)) return *o;
                }
            }
        if (const char *reason = restricted(generic)) return refuse(path, reason, m);
        return leave_out(node, m, path, nullptr);
    }

    // Moves the member to the target path, its "[]" filled with the element
    // keys of the member's path in order; nothing when a node on the way is
    // not in the file and the row cannot make it: a row with `make` makes the
    // target's last element, and the nodes that hold it, when make holds for
    // its key.
    std::optional<Outcome> move(cJSON *node, cJSON *m, const std::string &path, const FitConversion &c) {
        const std::string_view to = c.to;
        const size_t lists = count_lists(to);
        if (lists > elements_.size()) return std::nullopt;
        const bool may_make = c.make && lists && c.make(elements_[lists - 1]);
        cJSON *at = root_;
        size_t next_element = 0;
        std::string_view rest = to, last;
        while (!rest.empty()) {
            const size_t dot = rest.find('.');
            std::string_view seg = rest.substr(0, dot);
            rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
            const bool element = seg.ends_with("[]");
            if (element) seg.remove_suffix(2);
            if (rest.empty() && !element) {
                last = seg;
                break;
            }
            // Made are only the last element and the nodes that lead to it
            // from the element before it: an element before the last is the
            // file's own, or the value has no place.
            const bool makeable = may_make && next_element + 1 >= lists;
            at = child(at, std::string(seg).c_str(), makeable);
            if (element && cJSON_IsObject(at)) at = child(at, elements_[next_element++], makeable);
            if (!cJSON_IsObject(at)) return std::nullopt;
        }
        const std::string key(last);
        if (member(at, key.c_str())) return leave_out(node, m, path, "the member where the current format holds it has its own value");
        index_.leaving(node, m);
        cJSON_DetachItemViaPointer(node, m);
        if (!cJSON_AddItemToObject(at, key.c_str(), m)) {
            cJSON_Delete(m);
            ZEX_STEP_FAIL(rep_, "<%s> %s: cannot be moved", kFunc, path.c_str());
            return Outcome::refused;
        }
        return Outcome::gone;
    }

    // The member of obj under key; where it has none and make is set, a new
    // empty object at its end; null when neither.
    cJSON *child(cJSON *obj, const char *key, bool make) {
        if (cJSON *c = index_.find(obj, key)) return c;
        if (!make || !cJSON_IsObject(obj)) return nullptr;
        cJSON *made = cJSON_AddObjectToObject(obj, key);
        if (made) index_.added(obj, made);
        return made;
    }

    // The number of list elements ("[]") in a row's path.
    static size_t count_lists(std::string_view path) {
        size_t n = 0;
        for (size_t at = path.find("[]"); at != std::string_view::npos; at = path.find("[]", at + 2)) ++n;
        return n;
    }

    // A rename row's value form "<old> <new>" (two JSON texts): whether the
    // member holds the old value, and the member given the new one in its
    // place.
    static bool holds_old_value(const cJSON *m, const char *form) {
        const char *blank = strchr(form, ' ');
        cJSON *old = blank ? cJSON_ParseWithLength(form, static_cast<size_t>(blank - form)) : nullptr;
        const bool same = old && cJSON_Compare(old, m, true);
        cJSON_Delete(old);
        return same;
    }
    static bool give_new_value(cJSON *node, cJSON *&m, const char *form) {
        cJSON *now = cJSON_Parse(strchr(form, ' ') + 1);
        if (!now || replace_json_item_in_place(node, m, now) != 0) {
            cJSON_Delete(now);
            return false;
        }
        m = now;
        return true;
    }

    Outcome leave_out(cJSON *parent, cJSON *m, const std::string &path, const char *why) {
        left_out_json_value(kFunc, path.c_str(), m, why);
        index_.leaving(parent, m);
        cJSON_Delete(cJSON_DetachItemViaPointer(parent, m));
        return Outcome::gone;
    }

    Outcome refuse(const std::string &path, const char *reason, const cJSON *m) {
        char *held = cJSON_PrintUnformatted(m);
        std::string shown = held ? held : "";
        free(held);
        constexpr size_t kShown = 200;
        if (shown.size() > kShown) shown.replace(kShown, std::string::npos, "...");
        ZEX_STEP_FAIL(rep_, "<%s> %s: %s: %s", kFunc, path.c_str(), reason, shown.c_str());
        return Outcome::refused;
    }

    struct Mark {
        size_t generic, concrete;
    };
    Mark enter(const char *key, bool element) {
        const Mark mark{generic_.size(), concrete_.size()};
        if (element) {
            generic_ += "[]";
            concrete_.append("[\"").append(key).append("\"]");
        } else {
            if (!generic_.empty()) generic_ += '.';
            generic_ += key;
            if (!concrete_.empty()) concrete_ += '.';
            concrete_ += key;
        }
        return mark;
    }
    void leave(const Mark &m) {
        generic_.resize(m.generic);
        concrete_.resize(m.concrete);
    }

    cJSON *root_;
    const Report &rep_;
    Declarations decls_;
    ChildIndex index_;
    zex::HashIndex<std::string, std::vector<const FitConversion *>> conversions_;
    zex::HashIndex<std::string, std::vector<const FitRestriction *>> restrictions_;
    zex::HashIndex<const FitConversion *, std::unique_ptr<Form>> forms_;
    zex::HashIndex<const FitRestriction *, std::unique_ptr<Form>> restriction_forms_;
    std::string generic_, concrete_;
    std::vector<const char *> elements_;  // the element keys of the path, outermost first
};

}  // namespace

int fit_to_current(cJSON *root, const Report &rep, const FitTables &tables) {
    const ZEXobject_ref_t *ref = ZEXconfig_root_reflection_init();
    if (!root || !ref) {
        ZEX_STEP_FAIL(rep, "<%s> fit_to_current error", kFunc);
        return -1;
    }
    return Walk(root, rep, tables).node(root, ref, true) ? 0 : -1;
}

int fit_to_current(cJSON *root, const Report &rep) { return fit_to_current(root, rep, fit_tables()); }

}  // namespace zex::mig
