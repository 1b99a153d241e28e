// The null-argument guard has one home: zex::given, and beside it its second
// form zex::null_line (platform/log/zex_syslog.h). No other code of the
// libraries writes the PTR_IS_NULL line itself, nor keeps a macro of its own
// for it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "source_tree.hpp"
#include "tokens.hpp"

namespace {

using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;
using zex::test::seams::tokenize;

// The uses of the log function itself (a call or its address) and of the
// migration macros that wrapped it, per file.
std::map<std::string, int> raw_guards() {
    std::map<std::string, int> out;
    for (const auto &path : library_sources()) {
        const std::string rel = path.generic_string();
        for (const auto &t : tokenize(read_file(kSource / path)))
            if (t.kind == zex::test::seams::Token::kName &&
                (t.text == "ZEXlog_ptr_is_null" || t.text == "ZEX_STEP_NULL" || t.text == "ZEX_STEP_NULL_IN"))
                ++out[rel];
    }
    return out;
}

TEST(GuardForm, OnlyTheLogLibraryWritesTheNullPointerLine) {
    size_t in_log = 0;
    for (const auto &[file, n] : raw_guards()) {
        if (file.rfind("platform/log/", 0) == 0) in_log += n;
        else ADD_FAILURE() << file << ": " << n << " raw null guard(s); use zex::given or zex::null_line";
    }
    // The log library's own forms call it: the scan sees the name.
    EXPECT_GT(in_log, 0u);
}

}  // namespace
