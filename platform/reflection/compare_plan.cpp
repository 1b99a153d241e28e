/*
 * Works out, once per descriptor, which bytes and lists a compare has to visit, and keeps the
 * answer on the descriptor's Meta. For a node, gather flattens the nested maps and leaves into
 * fields with offsets from the outermost record, and plan_node joins these into runs;
 * plan_direct_lists then reads the finished steps, so it has to come second. For a list, plan_list
 * only checks whether the slots are evenly spaced.
 */
#include "compare_plan.hpp"

#include <algorithm>

#include "internal.hpp"

namespace zex::refl {

namespace {

// Collects the attributes and the lists of the node of ref at base and of
// every map or leaf inside it; a list's elements are compared through the
// list, so the walk stops at it.
void gather(const ZEXobject_ref_t *ref, uint32_t base, std::vector<ComparePlan::Field> &fields,
            std::vector<ComparePlan::Step> &lists) {
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].size) fields.push_back({base, &ref->attr[i]});
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (!o.ref) continue;
        if (is_list(o.ref)) lists.push_back({base + o.offset, 0, 0, 0, o.ref});
        else gather(o.ref, base + o.offset, fields, lists);
    }
}

void plan_node(ComparePlan &p, const ZEXobject_ref_t *ref) {
    std::vector<ComparePlan::Step> lists;
    gather(ref, 0, p.fields, lists);
    auto at = [](const ComparePlan::Field &f) { return f.base + f.attr->offset; };
    std::stable_sort(p.fields.begin(), p.fields.end(),
                     [&](const ComparePlan::Field &x, const ComparePlan::Field &y) { return at(x) < at(y); });
    std::vector<ComparePlan::Step> runs;
    for (uint32_t f = 0; f < p.fields.size(); ++f) {
        const uint32_t off = at(p.fields[f]), end = off + p.fields[f].attr->size;
        if (!runs.empty() && off <= runs.back().offset + runs.back().size) {
            ComparePlan::Step &r = runs.back();
            // The maximum matters when a field lies inside an earlier, longer one: after [0, 8), a
            // field [2, 4) must not shrink the run.
            r.size = std::max(r.size, end - r.offset);
            r.last = f + 1;
        } else {
            runs.push_back({off, end - off, f, f + 1, nullptr});
        }
    }
    // Runs and lists in record order, so that the walk reads the record
    // forwards.
    p.steps.resize(runs.size() + lists.size());
    std::merge(runs.begin(), runs.end(), lists.begin(), lists.end(), p.steps.begin(),
               [](const ComparePlan::Step &x, const ComparePlan::Step &y) { return x.offset < y.offset; });
}

void plan_direct_lists(ComparePlan &p, const ZEXobject_ref_t *ref) {
    std::vector<uint32_t> lists;
    for (const ComparePlan::Step &s : p.steps)
        if (s.list && is_plist(s.list)) lists.push_back(s.offset);
    // A pointer list inside an inline list's element has no step, as gather stops at the inline
    // list, so its slots leave the flag false.
    for (const Meta::Slots &sl : meta(ref).slots)
        if (!std::binary_search(lists.begin(), lists.end(), sl.list_offset)) return;
    p.direct_lists = true;
}

void plan_list(ComparePlan &p, const ZEXobject_ref_t *ref) {
    if (is_plist(ref) || ref->obj_cnt == 0) return;
    const uint32_t cnt = ref->obj_cnt, first = ref->obj[0].offset, stride = meta(ref).stride;
    // One slot off the grid keeps strided false: with first 16 and stride 24, slot 2 has to lie at
    // 64.
    for (uint32_t i = 0; i < cnt; ++i)
        if (ref->obj[i].offset != first + i * stride || ref->obj[i].ref != ref->obj[0].ref) return;
    p.strided = true;
    p.first = first;
    p.stride = stride;
}

}  // namespace

const ComparePlan &compare_plan(const ZEXobject_ref_t *ref) {
    const Meta &m = meta(ref);
    if (!m.compare_plan) {
        auto p = std::make_shared<ComparePlan>();
        if (is_list(ref)) plan_list(*p, ref);
        else {
            plan_node(*p, ref);
            plan_direct_lists(*p, ref);
        }
        // Stored only when complete, so an allocation that throws during planning leaves the field
        // null and the next call plans afresh.
        m.compare_plan = std::move(p);
    }
    return *m.compare_plan;
}

}  // namespace zex::refl
