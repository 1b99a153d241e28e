// Every attribute marked as a reference, found in the built descriptors, is
// tried both ways by its recipe (references_recipes.inc): a small
// configuration whose element names a target that is missing, which the
// reference pass itself refuses with a reason, and the text that adds the
// target, with other elements using it, after which the whole validation
// passes (the pass asks whether the target exists, never whether the element
// could change). A node type that lies at several places (the redistribution
// nodes of every routing process) needs one recipe, at any of its paths. A
// new mark is covered without a new test; a mark without a recipe fails it.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/references.hpp"
#include "fixture/block.hpp"
#include "zexconfig/core.h"
#include "zexobject.h"

namespace {

struct Recipe {
    const char *mark;     // one path of the attribute
    const char *missing;  // names a target the configuration lacks ("@file": a file of the cases' directory)
    const char *target;   // loaded over it: the target, and other elements using it
};

#include "references_recipes.inc"

// One marked attribute record, with the paths where it lies.
using Marks = std::map<const ZEXobject_attr_t *, std::set<std::string>>;

// The descriptors from a node type down: map children by key, a list's
// elements as "*". A node type met again below itself is not entered twice.
void collect(const ZEXobject_ref_t *ref, const std::string &path, std::set<const ZEXobject_ref_t *> &above, Marks &out) {
    if (!ref || !above.insert(ref).second) return;
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].flags & ZEXOBJECT_ATTR_REFERENCE) out[&ref->attr[i]].insert(path + ref->attr[i].key);
    if (ref->kind >= ZEXobject_kind_list) {
        if (ref->obj_cnt) collect(ref->obj[0].ref, path + "*/", above, out);
    } else {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (ref->obj[i].key) collect(ref->obj[i].ref, path + ref->obj[i].key + "/", above, out);
    }
    above.erase(ref);
}

class ReferenceMarksTest : public zex::test::PrefixedBlockTest {
protected:
    Marks marks() {
        Marks out;
        std::set<const ZEXobject_ref_t *> above;
        collect(ZEXobject_ref_get(candidate()), "", above, out);
        return out;
    }
    int load(const char *text) {
        std::string config = text;
        if (text[0] == '@') config = zex::test::read_file(std::string(ZEX_REFERENCE_CASES) + "/" + (text + 1));
        const int rc = ZEXconfig_parse(config.c_str(), cfgs(), ZEXCONFIG_CANDIDATE);
        if (rc != 0) ADD_FAILURE() << "does not load: " << text << "\n" << zex::test::captured();
        return rc;
    }
    // The whole validation's answer; the reason it leaves, from the record or
    // the NAT area's context.
    int validate(std::string *reason) {
        ZEXobject_error_ctx *nat = zex::test::nat_context();
        const int rc = ZEXconfig_check_configs(cfgs(), nullptr, nat, &err_);
        *reason = err_.text[0] || !ZEXobject_error_ctx_count(nat) ? err_.text : ZEXobject_error_ctx_text(nat, 0);
        return rc;
    }
    // Both the whole validation and the reference pass alone refuse, with a
    // reason.
    void expect_refused() {
        std::string reason;
        EXPECT_EQ(validate(&reason), -1);
        EXPECT_FALSE(reason.empty());
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(zex::core::check_references(candidate(), &err_), -1);
        EXPECT_NE(err_.text[0], '\0');
    }
};

TEST_F(ReferenceMarksTest, EveryMarkHasARecipeAndEveryRecipeAMark) {
    const Marks m = marks();
    ASSERT_FALSE(m.empty());
    std::set<std::string> recipes, paths;
    for (const Recipe &r : kRecipes) EXPECT_TRUE(recipes.insert(r.mark).second) << "two recipes for " << r.mark;
    for (const auto &[attr, where] : m) {
        paths.insert(where.begin(), where.end());
        int given = 0;
        for (const std::string &p : where) given += static_cast<int>(recipes.count(p));
        EXPECT_EQ(given, 1) << "the reference " << *where.begin() << " needs exactly one recipe";
    }
    for (const std::string &r : recipes) EXPECT_TRUE(paths.count(r)) << "a recipe for no reference: " << r;
}

TEST_F(ReferenceMarksTest, EachRecipeIsRefusedWithoutItsTargetAndValidatesWithIt) {
    for (const Recipe &r : kRecipes) {
        SCOPED_TRACE(r.mark);
        zex::test::reset_root(candidate());
        if (load(r.missing) != 0) continue;
        expect_refused();
        if (load(r.target) != 0) continue;
        std::string reason;
        EXPECT_EQ(validate(&reason), 0) << reason;
    }
}

}  // namespace
