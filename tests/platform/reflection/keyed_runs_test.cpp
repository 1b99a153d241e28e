// What the framework derives per descriptor for the load.
#include <gtest/gtest.h>

#include <vector>

#include "internal.hpp"
#include "model.hpp"

using namespace model;

namespace {

// The runs a load resets in an element that its file lists no attribute of
// cover the bytes of every keyed attribute and no other byte, ascending and
// apart, for every node type of the model.
TEST(KeyedRuns, CoverTheKeyedAttributesExactly) {
    reset_model();
    int types = 0;
    for (uint32_t t = 1; t < T_CNT; ++t) {
        const ZEXobject_type_record_t *rec = ZEXobject_type_record_get(t);
        if (!rec || !rec->reflection_init) continue;
        const ZEXobject_ref_t *ref = rec->reflection_init();
        const zex::refl::Meta &m = zex::refl::meta(ref);
        std::vector<char> want(m.size + 64, 0), got(m.size + 64, 0);
        for (uint32_t i = 0; i < ref->attr_cnt; ++i)
            if (ref->attr[i].key && ref->kind < ZEXobject_kind_list)
                for (uint32_t b = 0; b < ref->attr[i].size; ++b) want[ref->attr[i].offset + b] = 1;
        uint32_t end = 0;
        for (const zex::refl::Meta::Run &r : m.keyed_runs) {
            EXPECT_TRUE(r.offset > end || (end == 0 && r.offset == 0)) << "type " << t;  // apart: a gap before each run
            for (uint32_t b = 0; b < r.size; ++b) got[r.offset + b] = 1;
            end = r.offset + r.size;
        }
        EXPECT_EQ(got, want) << "type " << t;
        types += ref->attr_cnt > 1;
    }
    EXPECT_GE(types, 2);  // the attribute and value records
}

}  // namespace
