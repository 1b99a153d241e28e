// The attribute records that a list check finds by name, kept by descriptor
// and name while the check runs.
//
// The IP interface check asks each interface's protocol sub-nodes for the
// same few attributes ("enable", "cost-track"): every question a binary
// search of the sub-node descriptor's attributes by name. The record found
// depends on the descriptor and the name only, so the first answer for a
// pair is kept and the value read through it. The names are the callers'
// constant texts, known by their address; another text is searched as
// always. Answers what zex::core::attr_ptr answers.
#ifndef ZEX_IP_ATTR_MEMO_HPP
#define ZEX_IP_ATTR_MEMO_HPP

#include <cstdint>

#include "core/node_read.hpp"
#include "zexobject.h"

namespace zex::ip {

class AttrMemo {
public:
    // The value of the attribute `key` of node, null when the node or its
    // descriptor is missing or the descriptor has no such attribute.
    const void *ptr(const void *node, const char *key) {
        const ZEXobject_ref_t *ref = zex::core::described_ref(node);
        if (!ref) return nullptr;
        for (uint32_t i = 0; i < used_; ++i)
            if (rows_[i].ref == ref && rows_[i].key == key) return ZEXobject_ATTR_ptr_get(node, rows_[i].attr);
        const ZEXobject_attr_t *a = ZEXobject_ATTR_search_ref(node, key);
        if (used_ < kRows) rows_[used_++] = Row{ref, key, a};
        return ZEXobject_ATTR_ptr_get(node, a);
    }
    // A boolean attribute that is set (1), as zex::core::flag_set.
    bool flag(const void *node, const char *key) {
        const auto *v = static_cast<const uint8_t *>(ptr(node, key));
        return v && *v == 1;
    }

private:
    static constexpr uint32_t kRows = 8;
    struct Row {
        const ZEXobject_ref_t *ref;
        const char *key;
        const ZEXobject_attr_t *attr;  // null: the descriptor has none
    };
    Row rows_[kRows] = {};
    uint32_t used_ = 0;
};

}  // namespace zex::ip

#endif
