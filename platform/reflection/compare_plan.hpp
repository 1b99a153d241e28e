// What a full need-to-apply compare reads of a record, derived once per
// descriptor. A compare of attribute values and list membership needs the
// fields that attributes describe and the lists, nothing else: the bytes no
// attribute describes (large regions of a root belong to subsystems that
// describe none) and the elements of an inline list that are out of use on
// both sides are never read.
#ifndef ZEX_PLATFORM_REFLECTION_COMPARE_PLAN_HPP
#define ZEX_PLATFORM_REFLECTION_COMPARE_PLAN_HPP

#include <cstdint>
#include <vector>

#include "zexobject.h"

namespace zex::refl {

struct ComparePlan {
    // An attribute of the inline tree, with the offset of the node it
    // belongs to (its field lies at base + attr->offset).
    struct Field {
        uint32_t base;
        const ZEXobject_attr_t *attr;
    };
    // One step of the walk, in record order: a run of adjacent or
    // overlapping fields (bytes [offset, offset + size), fields[first..last)),
    // or a list node of the inline tree at offset (list set, size 0).
    struct Step {
        uint32_t offset;
        uint32_t size;
        uint32_t first, last;
        const ZEXobject_ref_t *list;
    };
    // A node that is not a list: its attributes and those of the maps and
    // leaves inside it, merged into runs, and every list inside it.
    std::vector<Field> fields;
    std::vector<Step> steps;
    // Whether every pointer slot of the record belongs to a pointer list
    // among the steps (none lies in an inline list's element): the record
    // is then equal when its bytes are, headers and slots aside, and its
    // pointer lists are.
    bool direct_lists = false;
    // A list: whether its slots are inline records of one element type that
    // lie stride bytes apart from offset first on, so that the in-use bits of
    // its elements can be read without the slot table.
    bool strided = false;
    uint32_t first = 0, stride = 0;
};

// The plan of a descriptor, made on first use and kept with the rest of what
// the framework derives from it.
const ComparePlan &compare_plan(const ZEXobject_ref_t *ref);

}  // namespace zex::refl

#endif
