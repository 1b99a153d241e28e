/*
 * Remembers per descriptor what would otherwise be looked up again: the initial record, the record
 * and handler behind each member position, and the byte runs of the keyed attributes that a set of
 * listed ones leaves out. ElementPlans::other finds or makes the Plan, and first_initial,
 * first_member and other_runs fill in parts of the Plan they are handed. all_ owns the plans;
 * recent_, last_ and before_ only point to them.
 */
#include "element_plans.hpp"

#include <algorithm>

namespace zex::refl {

// A null absent takes in every keyed attribute of nonzero size, otherwise only those whose byte in
// absent is nonzero.
std::vector<Meta::Run> keyed_field_runs(const ZEXobject_ref_t *ref, const u8 *absent) {
    std::vector<Meta::Run> fields;
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].key && ref->attr[i].size && (!absent || absent[i]))
            fields.push_back({ref->attr[i].offset, ref->attr[i].size});
    std::sort(fields.begin(), fields.end(), [](const Meta::Run &a, const Meta::Run &b) { return a.offset < b.offset; });
    std::vector<Meta::Run> runs;
    for (const Meta::Run &f : fields) {
        if (!runs.empty() && f.offset <= runs.back().offset + runs.back().size) {
            Meta::Run &r = runs.back();
            r.size = std::max(r.size, f.offset + f.size - r.offset);
        } else {
            runs.push_back(f);
        }
    }
    return runs;
}

bool &load_shortcuts() {
    static bool on = true;
    return on;
}

ElementPlans::Plan &ElementPlans::other(const ZEXobject_ref_t *ref) {
    before_ = last_;
    for (Plan *p : recent_)
        if (p && p->ref == ref) return *(last_ = p);
    std::unique_ptr<Plan> &slot = all_[ref];
    if (!slot) {
        slot = std::make_unique<Plan>();
        slot->ref = ref;
    }
    // Entries are replaced in turn, and a hit above does not change that turn; a plan dropped from
    // here stays in all_.
    recent_[next_] = slot.get();
    next_ = (next_ + 1) % kRecent;
    return *(last_ = slot.get());
}

const void *ElementPlans::first_initial(Plan &p, ZEXobject_default_get_fn default_get) {
    p.init = initial_record(p.ref, default_get);
    // Kept beside the pointer, so that a null answer differs from one not yet asked for.
    p.have_init = true;
    return p.init;
}

MemberRec member_record(const ZEXobject_ref_t *ref, const char *key, uint32_t na, uint32_t nc) {
    if (na < ref->attr_cnt && ref->attr[na].key && !strcmp(ref->attr[na].key, key)) return {MemberRec::kAttr, na};
    if (nc < ref->obj_cnt && ref->obj[nc].key && !strcmp(ref->obj[nc].key, key)) return {MemberRec::kChild, nc};
    // Without a matching hint a child wins over an attribute of the same key, whereas the hints
    // above try the attribute first.
    if (const ZEXobject_obj_t *c = child_find(ref, key)) return {MemberRec::kChild, static_cast<uint32_t>(c - ref->obj)};
    if (const ZEXobject_attr_t *a = attr_find(ref, key)) return {MemberRec::kAttr, static_cast<uint32_t>(a - ref->attr)};
    return {};
}

const ElementPlans::Member &ElementPlans::first_member(Plan &p, uint32_t pos, const char *key, uint32_t na, uint32_t nc) {
    if (pos >= p.members.size()) p.members.resize(pos + 1);
    Member &m = p.members[pos];
    m.key = key;
    m.na = na;
    m.nc = nc;
    m.rec = member_record(p.ref, key, na, nc);
    // An attribute found by the hint is attr_find's unless its key is held
    // by more than one record; a child's key may be an attribute's too.
    const ZEXobject_attr_t *a = attr_find(p.ref, key);
    m.listed = a ? static_cast<uint32_t>(a - p.ref->attr) : kNone;
    Why why;
    m.handler = m.rec.kind == MemberRec::kAttr ? handler_for(p.ref->attr[m.rec.idx], why) : nullptr;
    return m;
}

const std::vector<Meta::Run> &ElementPlans::other_runs(Plan &p, const Listed &listed) {
    for (size_t i = 0; i < p.kept.size(); ++i)
        if (p.kept[i].listed == listed) {
            p.last_kept = i;
            return p.kept[i].runs;
        }
    const ZEXobject_ref_t *ref = p.ref;
    absent_.assign(ref->attr_cnt, 1);
    for (uint32_t at = 0; at < ref->attr_cnt; ++at) {
        if (!listed.has(at)) continue;
        // Records of one key lie side by side in the sorted table.
        const char *key = ref->attr[at].key;
        // With keys a, b, b, c and only record 2 listed, this pass clears 2 and the next clears 1,
        // leaving 1, 0, 0, 1.
        for (uint32_t i = at; i < ref->attr_cnt && ref->attr[i].key && !strcmp(ref->attr[i].key, key); ++i) absent_[i] = 0;
        for (uint32_t i = at; i-- > 0 && ref->attr[i].key && !strcmp(ref->attr[i].key, key);) absent_[i] = 0;
    }
    if (p.kept.size() < kKeptRuns) {
        p.kept.emplace_back();
        p.next_kept = p.kept.size() - 1;
    }
    p.last_kept = p.next_kept;
    Plan::Runs &k = p.kept[p.next_kept];
    // Once the table is full the turn wraps to 0, so the oldest runs are overwritten first, and a
    // reference returned for them then shows other runs.
    p.next_kept = (p.next_kept + 1) % kKeptRuns;
    k.listed = listed;
    k.runs = keyed_field_runs(ref, absent_.data());
    return k.runs;
}

}  // namespace zex::refl
