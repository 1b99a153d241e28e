// A record whose words that hold its parent lie among the words that point
// into it, in every order: the template moves each kind of word to the new
// record's place and parent, and makes what the init makes there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/index_scope.hpp"
#include "core/record_template.hpp"
#include "marks.hpp"

namespace {

// Eight words, each the parent or an address inside the record, chosen by
// the bits of the layout: every order of the two kinds over eight words.
struct __attribute__((packed)) Mixed {
    ZEXobject_header_t hdr;
    uint8_t odd;
    void *word[8];
    uint32_t tail;
};

unsigned g_layout = 0;

void init_mixed(void *o, void *parent) {
    auto *r = static_cast<Mixed *>(o);
    r->hdr.type = 7;
    r->hdr.parent = parent;
    zex::mark_changed(&r->hdr);
    r->odd = 0x5A;
    for (unsigned i = 0; i < 8; ++i)
        r->word[i] = (g_layout >> i) & 1 ? parent : reinterpret_cast<uint8_t *>(r) + 3 * i + 1;
    r->tail = 0xC0FFEE;
}

TEST(RecordTemplateWords, ParentAndInnerWordsInEveryOrderAreMoved) {
    std::vector<uint8_t> place(sizeof(Mixed) + 7), want(sizeof(Mixed));
    for (g_layout = 0; g_layout < 256; ++g_layout) {
        SCOPED_TRACE("layout " + std::to_string(g_layout));
        // A new scope for each layout: the init reads it from outside.
        const zex::core::IndexScope scope;
        zex::core::RecordTemplate t(sizeof(Mixed), init_mixed);
        for (const size_t at : {size_t{0}, size_t{3}, size_t{7}}) {
            ZEXobject_header_t parent{};
            parent.type = 20;
            uint8_t *const p = place.data() + at;
            memset(p, 0, sizeof(Mixed));
            init_mixed(p, &parent);
            memcpy(want.data(), p, sizeof(Mixed));
            for (const bool zeroed : {false, true}) {
                memset(p, zeroed ? 0 : 0xA5, sizeof(Mixed));
                ASSERT_TRUE(t.make(p, &parent, zeroed));
                EXPECT_EQ(std::vector<uint8_t>(p, p + sizeof(Mixed)), want) << "at " << at << (zeroed ? ", zeroed" : "");
            }
        }
    }
    g_layout = 0;
}

}  // namespace
