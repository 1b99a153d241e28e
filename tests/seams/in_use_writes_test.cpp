// Whether an element is in use is written by one writer,
// ZEXobject_set_in_use, beside its reader ZEXobject_in_use: no library
// folder outside the framework (platform/reflection/) writes the flag into a
// header by hand.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "source_tree.hpp"

namespace {

using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;

// "x.obj_flags |= ZEXobject_flag_active", "&= ~...", and a whole header
// word rebuilt around the flag ("obj_flags = ... ZEXobject_flag_active").
const std::regex kRawWrite(R"(obj_flags\s*(\|=|&=|=[^=;][^;]*ZEXobject_flag_active)[^;]*)");
bool writes(const std::string &code) {
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kRawWrite); it != std::sregex_iterator(); ++it)
        if (it->str().find("ZEXobject_flag_active") != std::string::npos) return true;
    return false;
}

TEST(InUseWrites, OnlyTheFrameworkWritesTheFlagByHand) {
    EXPECT_TRUE(writes("h->obj_flags |= ZEXobject_flag_active;"));
    EXPECT_TRUE(writes("e.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);"));
    EXPECT_TRUE(writes("g->hdr.obj_flags = static_cast<uint8_t>((g->hdr.obj_flags & ~ZEXobject_flag_active) | a);"));
    EXPECT_FALSE(writes("ZEXobject_set_in_use(e, 0); h->obj_flags |= 0x06; if (f & ZEXobject_flag_active) x();"));

    size_t files = 0;
    for (const auto &rel : library_sources({"tools"})) {
        const std::string f = rel.generic_string();
        if (f.rfind("platform/reflection/", 0) == 0) continue;
        ++files;
        if (writes(read_file(kSource / rel)))
            ADD_FAILURE() << f << " writes the in-use flag by hand: use ZEXobject_set_in_use";
    }
    EXPECT_GT(files, 400u);
}

}  // namespace
