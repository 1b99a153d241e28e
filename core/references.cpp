// The reference pass of validation: every attribute that names another
// element (a VRF, a zone, a group, a VLAN, ...) is marked in its node's
// declaration (`.reference()`), and this pass asks, of the value the
// candidate holds, whether the element it names exists and the value is well
// formed. A load runs no attribute check, so a hand-edited or upgraded file
// could otherwise keep a name that nothing carries. Validation is no change:
// where an attribute's check also guards a change (a usage scan that refuses
// while other elements use the node), its mark names the question to ask
// instead (`.reference(question)`); otherwise the attribute's own checks are
// that question. An element switched off (its attribute marked
// `.element_switch()` is false) passes whatever it names.
//
// The walk goes through the descriptors and visits only the children below
// which a marked attribute lies (a plan per descriptor, made once), so that a
// configuration is walked once and the parts without references not at all.
#include <cstring>
#include <vector>

#include "hash_index.hpp"
#include "core/logged_reason.hpp"
#include "core/references.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"

namespace zex::core {

namespace {

// What the pass looks at in the nodes of one descriptor: its marked
// attributes and the children (or, for a list, the slots) below which one
// lies.
struct Reference {
    const ZEXobject_attr_t *attr;
    std::vector<uint8_t> unset;  // the value of the node type's initial record
    ZEXobject_check_fn question;  // the mark's own question, else null: the attribute's checks
};
struct Plan;
struct Child {
    const ZEXobject_obj_t *obj;
    const Plan *plan;
};
struct Plan {
    std::vector<const ZEXobject_attr_t *> switches;  // any of them false: the node is left alone
    std::vector<Reference> attrs;
    std::vector<Child> children;
    const Plan *element = nullptr;  // lists: the elements' plan, when one has something to check
    bool empty() const { return attrs.empty() && children.empty() && !element; }
};

bool is_list(const ZEXobject_ref_t *ref) { return ref->kind >= ZEXobject_kind_list; }

// The record a node type starts from (a pointer list's default record, else
// what its init writes), or null when the registry does not know the type.
std::vector<uint8_t> initial_record(const ZEXobject_ref_t *ref, ZEXobject_default_get_fn default_get) {
    if (const void *rec = default_get ? default_get() : nullptr) {
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(static_cast<const ZEXobject_header_t *>(rec)->type);
        if (t && t->size) return std::vector<uint8_t>(static_cast<const uint8_t *>(rec), static_cast<const uint8_t *>(rec) + t->size);
    }
    const ZEXobject_type_record_t *t = ZEXobject_type_record_by_ref(ref);
    if (!t || !t->init || !t->size) return {};
    std::vector<uint8_t> rec(t->size);
    t->init(rec.data(), nullptr);
    return rec;
}

// The value a marked attribute has before anything sets it: an attribute
// left there names nothing. The descriptor's default stands in where the
// node type has no initial record.
std::vector<uint8_t> unset_value(const ZEXobject_attr_t &a, const std::vector<uint8_t> &initial) {
    if (a.offset + a.size <= initial.size())
        return std::vector<uint8_t>(initial.begin() + a.offset, initial.begin() + a.offset + a.size);
    std::vector<uint8_t> v(a.size, 0);
    if (a.has_default) memcpy(v.data(), a.def, a.size < sizeof a.def ? a.size : sizeof a.def);
    return v;
}

// Descriptors are built once and live as long as the process: so do their
// plans. A descriptor met again while its own plan is made (a type below
// itself) counts as having nothing below.
// `node`, where given, is a node of the type as its init left it, whose
// attributes give the unset values.
const Plan &plan_of(const ZEXobject_ref_t *ref, ZEXobject_default_get_fn default_get = nullptr, const uint8_t *node = nullptr) {
    // Node-based: the plans point at each other.
    static zex::HashIndex<const ZEXobject_ref_t *, Plan> plans;
    static const Plan kNone;
    if (!ref) return kNone;
    if (auto it = plans.find(ref); it != plans.end()) return it->second;
    plans.emplace(ref, Plan{});
    Plan plan;
    std::vector<uint8_t> initial;
    for (uint32_t i = 0; i < ref->attr_cnt; ++i) {
        const ZEXobject_attr_t &a = ref->attr[i];
        if (a.flags & ZEXOBJECT_ATTR_SWITCH) plan.switches.push_back(&a);
        const ZEXobject_check_fn question = zex::reference_question(&a);
        if (!(a.flags & ZEXOBJECT_ATTR_REFERENCE) || (!question && !a.check && !a.check2)) continue;
        if (node) {
            plan.attrs.push_back({&a, std::vector<uint8_t>(node + a.offset, node + a.offset + a.size), question});
            continue;
        }
        if (initial.empty()) initial = initial_record(ref, default_get);
        plan.attrs.push_back({&a, unset_value(a, initial), question});
    }
    if (is_list(ref)) {
        // Every slot of a list carries the one element descriptor.
        if (ref->obj_cnt)
            if (const Plan &e = plan_of(ref->obj[0].ref, ref->obj[0].default_get); !e.empty()) plan.element = &e;
    } else {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (const Plan &c = plan_of(ref->obj[i].ref, nullptr, node ? node + ref->obj[i].offset : nullptr); !c.empty())
                plan.children.push_back({&ref->obj[i], &c});
    }
    if (plan.empty()) plan.switches.clear();
    return plans[ref] = std::move(plan);
}

bool is_set(const void *node, const Reference &r) {
    return memcmp(static_cast<const uint8_t *>(node) + r.attr->offset, r.unset.data(), r.attr->size) != 0;
}

bool switched_off(const void *node, const ZEXobject_attr_t &a) {
    const auto *v = static_cast<const uint8_t *>(node) + a.offset;
    for (uint32_t i = 0; i < a.size; ++i)
        if (v[i]) return false;
    return true;
}

// The question of check_attr, on the copy of the value.
int ask(void *root, void *node, const Reference &r, void *value, ZEXobject_error_description *err) {
    const ZEXobject_attr_t &a = *r.attr;
    if (r.question) return r.question(root, node, value, a.size, err) != 0 ? -1 : 0;
    if (a.check && a.check(root, node, value, a.size, err) != 0) return -1;
    if (!a.check2) return 0;
    ZEXobject_error_ctx *ctx = ZEXobject_error_ctx_create();
    if (!ctx) return zex::err::write(err, "%s", "Internal error"), -1;
    const int rc = a.check2(root, node, value, a.size, ctx);
    if (rc != 0 && ZEXobject_error_ctx_count(ctx)) zex::err::write(err, "%s", ZEXobject_error_ctx_text(ctx, 0));
    ZEXobject_error_ctx_free(ctx);
    return rc != 0 ? -1 : 0;
}

// The reference's question on its stored value: the mark's own, else the
// attribute's checks as ZEXobject_ATTR_set_from_text runs them; the reason of
// a refusal is the only text in the record. A second check reports through an
// error context, whose first reason the record then carries.
int check_attr(void *root, void *node, const Reference &r, ZEXobject_error_description *err) {
    const ZEXobject_attr_t &a = *r.attr;
    // The check is handed a copy, as a command hands it the new value.
    alignas(8) uint8_t small[256];
    std::vector<uint8_t> large;
    uint8_t *value = small;
    if (a.size > sizeof small) {
        large.resize(a.size);
        value = large.data();
    }
    memcpy(value, static_cast<const uint8_t *>(node) + a.offset, a.size);
    zex::err::clear(err);
    const LoggedReason logged;
    const int rc = ask(root, node, r, value, err);
    // A check that refused with only a log line: that line is the reason.
    if (rc != 0 && !err->text[0] && !logged.put_line(err)) zex::err::write(err, "check '%s': the value is refused", a.key);
    return rc;
}

int visit(void *root, void *node, const ZEXobject_ref_t *ref, const Plan &plan, ZEXobject_error_description *err) {
    for (const ZEXobject_attr_t *s : plan.switches)
        if (switched_off(node, *s)) return 0;
    for (const Reference &r : plan.attrs)
        if (is_set(node, r) && check_attr(root, node, r, err) != 0) return -1;
    for (const Child &c : plan.children)
        if (void *child = ZEXobject_OBJ_get(node, c.obj); child && visit(root, child, c.obj->ref, *c.plan, err) != 0)
            return -1;
    if (plan.element)
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (void *e = ZEXobject_OBJ_get(node, &ref->obj[i]);
                ZEXobject_in_use(e) && visit(root, e, ref->obj[i].ref, *plan.element, err) != 0)
                return -1;
    return 0;
}

}  // namespace

int check_references(ZEXconfig_root_t *root, ZEXobject_error_description *err, const ZEXconfig_root_t *initial) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(root);
    if (!ref) return -1;
    const uint8_t *pristine = initial && ZEXobject_ref_get(initial) == ref ? reinterpret_cast<const uint8_t *>(initial) : nullptr;
    if (visit(root, root, ref, plan_of(ref, nullptr, pristine), err) != 0) return -1;
    zex::err::clear(err);
    return 0;
}

}  // namespace zex::core
