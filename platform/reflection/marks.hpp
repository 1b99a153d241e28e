// The change marks a write leaves on the tree: the node written carries both
// change flags and every ancestor the flag that something below it changed,
// so that need-to-apply and the copies find the write from the root down.
#ifndef ZEX_PLATFORM_MARKS_HPP
#define ZEX_PLATFORM_MARKS_HPP

#include "zexobject.h"

namespace zex {

inline void mark_changed(void *node) {
    auto *h = static_cast<ZEXobject_header_t *>(node);
    h->obj_flags |= ZEXobject_flag_changed | ZEXobject_flag_child_changed;
    for (auto *p = static_cast<ZEXobject_header_t *>(h->parent); p; p = static_cast<ZEXobject_header_t *>(p->parent))
        p->obj_flags |= ZEXobject_flag_child_changed;
}

}  // namespace zex

#endif
