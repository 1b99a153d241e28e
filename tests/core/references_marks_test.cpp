// Every attribute marked as a reference, found in the built descriptors, is
// tried both ways by its recipe (references_recipes.inc): a small
// configuration whose element names a target that is missing, which the
// reference pass itself refuses with a reason, and the text that adds the
// target, with other elements using it, after which the whole validation
// passes (the pass asks whether the target exists, never whether the element
// could change). A node type that lies at several places (the redistribution
// nodes of every routing process) needs one recipe, at any of its paths, and
// one more at a path below a switch that no other recipe turns. A new mark is
// covered without a new test; a mark without a recipe fails it.
// Where an element on the recipe's path has a switch (`.element_switch()`),
// the test itself turns it: switched on, the missing target is refused;
// switched off, alone, the pass leaves the element be, and with every switch
// of the path off the whole validation passes, as it does for a disabled
// element whatever it names.
#include <strings.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/references.hpp"
#include "fixture/block.hpp"
#include "fixture/switches.hpp"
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
// The switches of the nodes from the root down to each mark's path.
using PathSwitches = std::map<std::string, std::set<const ZEXobject_attr_t *>>;

// The descriptors from a node type down: map children by key, a list's
// elements as "*". A node type met again below itself is not entered twice.
void collect(const ZEXobject_ref_t *ref, const std::string &path, std::set<const ZEXobject_ref_t *> &above,
             std::vector<const ZEXobject_attr_t *> &switches, Marks &out, PathSwitches &guards) {
    if (!ref || !above.insert(ref).second) return;
    const size_t outer = switches.size();
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].flags & ZEXOBJECT_ATTR_SWITCH) switches.push_back(&ref->attr[i]);
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (ref->attr[i].flags & ZEXOBJECT_ATTR_REFERENCE) {
            out[&ref->attr[i]].insert(path + ref->attr[i].key);
            guards[path + ref->attr[i].key].insert(switches.begin(), switches.end());
        }
    if (ref->kind >= ZEXobject_kind_list) {
        if (ref->obj_cnt) collect(ref->obj[0].ref, path + "*/", above, switches, out, guards);
    } else {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (ref->obj[i].key) collect(ref->obj[i].ref, path + ref->obj[i].key + "/", above, switches, out, guards);
    }
    switches.resize(outer);
    above.erase(ref);
}

// What a reason must not be: the text an area or a check leaves before it
// knows what went wrong.
bool generic(const std::string &reason) {
    return strcasecmp(reason.c_str(), "internal error") == 0 || strcasecmp(reason.c_str(), "internal error.") == 0;
}

class ReferenceMarksTest : public zex::test::PrefixedBlockTest {
protected:
    std::vector<zex::test::Switch> switches(const char *mark) { return zex::test::path_switches(candidate(), mark); }
    Marks marks(PathSwitches *guards = nullptr) {
        Marks out;
        PathSwitches g;
        std::set<const ZEXobject_ref_t *> above;
        std::vector<const ZEXobject_attr_t *> switches;
        collect(ZEXobject_ref_get(candidate()), "", above, switches, out, guards ? *guards : g);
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
        EXPECT_FALSE(generic(reason)) << reason;
        EXPECT_EQ(pass(&reason), -1);
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(generic(reason)) << reason;
    }
    // The reference pass alone.
    int pass(std::string *reason) {
        ZEXobject_error_description_clear(&err_);
        const int rc = zex::core::check_references(candidate(), &err_);
        *reason = err_.text;
        return rc;
    }
};

// A mark has one recipe, or one more for each switch that lies above it at
// another of its paths only: every switch above a mark is turned by a recipe.
TEST_F(ReferenceMarksTest, EveryMarkHasARecipeAndEveryRecipeAMark) {
    PathSwitches guards;
    const Marks m = marks(&guards);
    ASSERT_FALSE(m.empty());
    std::set<std::string> recipes, paths;
    std::set<const ZEXobject_attr_t *> turned;
    for (const Recipe &r : kRecipes) {
        EXPECT_TRUE(recipes.insert(r.mark).second) << "two recipes for " << r.mark;
        if (auto g = guards.find(r.mark); g != guards.end()) turned.insert(g->second.begin(), g->second.end());
    }
    for (const auto &[attr, where] : m) {
        paths.insert(where.begin(), where.end());
        int given = 0;
        for (const std::string &p : where) {
            given += static_cast<int>(recipes.count(p));
            for (const ZEXobject_attr_t *s : guards[p])
                EXPECT_TRUE(turned.count(s)) << "no recipe turns the switch above " << p;
        }
        EXPECT_GE(given, 1) << "the reference " << *where.begin() << " needs a recipe";
        // Every recipe of a mark but one turns a switch that its others do not.
        int plain = 0;
        for (const std::string &p : where) {
            if (!recipes.count(p)) continue;
            std::set<const ZEXobject_attr_t *> own = guards[p];
            for (const std::string &q : where)
                if (q != p && recipes.count(q))
                    for (const ZEXobject_attr_t *s : guards[q]) own.erase(s);
            plain += own.empty();
        }
        EXPECT_LE(plain, 1) << "the reference " << *where.begin() << " has a recipe that turns no switch of its own";
    }
    for (const std::string &r : recipes) EXPECT_TRUE(paths.count(r)) << "a recipe for no reference: " << r;
}

TEST_F(ReferenceMarksTest, EachRecipeIsRefusedWithoutItsTargetAndValidatesWithIt) {
    int switched = 0;
    for (const Recipe &r : kRecipes) {
        SCOPED_TRACE(r.mark);
        zex::test::reset_root(candidate());
        if (load(r.missing) != 0) continue;
        const std::vector<zex::test::Switch> on_path = switches(r.mark);
        zex::test::turn_all(on_path, true);
        expect_refused();
        std::string reason;
        for (const zex::test::Switch &s : on_path) {
            zex::test::turn(s, false);
            EXPECT_EQ(pass(&reason), 0) << "an element switched off is left alone: " << reason;
            zex::test::turn(s, true);
        }
        if (!on_path.empty()) {
            ++switched;
            zex::test::turn_all(on_path, false);
            EXPECT_EQ(validate(&reason), 0) << "switched off, the element validates: " << reason;
        }
        zex::test::restore(on_path);
        if (load(r.target) != 0) continue;
        EXPECT_EQ(validate(&reason), 0) << reason;
        // Switched on, the element's question accepts the target.
        zex::test::turn_all(switches(r.mark), true);
        EXPECT_EQ(pass(&reason), 0) << reason;
    }
    EXPECT_GT(switched, 0);
}

}  // namespace
