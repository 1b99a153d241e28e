// The default root holds some list elements from initialisation (VLAN 1
// named "default", the "default" method lists, the built-in user), with
// values that differ from their type's initial record. A load fills such an
// element over the default root's, so the save must write what differs from
// either: every such value is set in turn to the initial record's, and the
// save loads back into a fresh root to the same value and the same text.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "interfaces/logical/fixture.hpp"
#include "internal.hpp"
#include "zexconfig/root.h"
#include "zexobject.h"

namespace {

using zex::test::captured;

bool is_list(const ZEXobject_ref_t *ref) { return ref->kind >= ZEXobject_kind_list; }

// One value of an element that the default root holds: where it lies (the
// node's record in the default root and in the initial record, and how to
// reach the same node in another root) and which attribute.
struct Value {
    std::string path;
    std::vector<const ZEXobject_obj_t *> down;  // the records from the root to the node
    const ZEXobject_attr_t *attr;
};

// The attributes of the node (and of its maps) of a default element that
// differ from the initial record's.
void differing(const void *n, const void *init, const ZEXobject_ref_t *ref, Value at, std::vector<Value> &out) {
    if (!ref || is_list(ref)) return;
    for (uint32_t i = 0; i < ref->attr_cnt; ++i) {
        const ZEXobject_attr_t &a = ref->attr[i];
        if (!a.key || !memcmp(static_cast<const char *>(n) + a.offset, static_cast<const char *>(init) + a.offset, a.size))
            continue;
        Value v = at;
        v.path += std::string(".") + a.key;
        v.attr = &a;
        out.push_back(v);
    }
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &c = ref->obj[i];
        if (!c.key || !c.ref || is_list(c.ref)) continue;
        Value in = at;
        in.path += std::string(".") + c.key;
        in.down.push_back(&c);
        differing(ZEXobject_OBJ_get(n, &c), ZEXobject_OBJ_get(init, &c), c.ref, in, out);
    }
}

// Every such value below the node of the default root.
void default_values(const void *n, const ZEXobject_ref_t *ref, Value at, std::vector<Value> &out) {
    if (!ref) return;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &c = ref->obj[i];
        if (!c.ref) continue;
        const void *child = ZEXobject_OBJ_get(n, &c);
        Value in = at;
        in.down.push_back(&c);
        if (is_list(ref)) {
            if (!ZEXobject_in_use(child) || !c.name_get) continue;
            const char *name = c.name_get(child);
            in.path += std::string("[\"") + (name ? name : "") + "\"]";
            const void *init = zex::refl::initial_record(c.ref, c.default_get);
            if (init) differing(child, init, c.ref, in, out);
            default_values(child, c.ref, in, out);
        } else if (c.key) {
            in.path += (in.path.empty() ? "" : ".") + std::string(c.key);
            default_values(child, c.ref, in, out);
        }
    }
}

// The block fixture with its save and load of a root's text.
class DefaultElements : public zex::test::SubsTest {
protected:
    static void *node_of(ZEXconfig_root_t *root, const Value &v) {
        void *n = root;
        for (const ZEXobject_obj_t *o : v.down) n = ZEXobject_OBJ_get(n, o);
        return n;
    }
};

TEST_F(DefaultElements, AValueSetToTheInitialOneIsSavedAndLoadsBack) {
    std::vector<Value> values;
    default_values(default_root(), ZEXobject_ref_get(default_root()), Value{}, values);
    std::string paths;
    for (const Value &v : values) paths += v.path + " ";
    std::printf("%zu values of default elements: %s\n", values.size(), paths.c_str());
    // VLAN 1's name is one of them.
    EXPECT_NE(paths.find(R"(vlans["vlan 1"].name)"), std::string::npos) << paths;
    for (const Value &v : values) {
        SCOPED_TRACE(v.path);
        zex::test::reset_root(candidate());
        // The node in the initial record: the element's own record first.
        const ZEXobject_obj_t *el = nullptr;
        size_t at = 0;
        for (size_t i = 0; i < v.down.size(); ++i)
            if (i > 0 && is_list(v.down[i - 1]->ref)) el = v.down[i], at = i;
        ASSERT_NE(el, nullptr);
        const void *init = zex::refl::initial_record(el->ref, el->default_get);
        ASSERT_NE(init, nullptr);
        for (size_t i = at + 1; i < v.down.size(); ++i) init = ZEXobject_OBJ_get(init, v.down[i]);
        char *field = static_cast<char *>(node_of(candidate(), v)) + v.attr->offset;
        memcpy(field, static_cast<const char *>(init) + v.attr->offset, v.attr->size);
        const std::string saved = save(candidate());
        zex::test::reset_root(temporary());
        ASSERT_EQ(load(temporary(), saved), 0) << captured();
        const char *loaded = static_cast<const char *>(node_of(temporary(), v)) + v.attr->offset;
        EXPECT_EQ(memcmp(loaded, field, v.attr->size), 0);
        EXPECT_EQ(save(temporary()), saved);
    }
    zex::test::reset_root(temporary());
}

}  // namespace
