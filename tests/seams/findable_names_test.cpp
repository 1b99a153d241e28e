// Every function the two libraries export can be found by its full name in
// the sources that define it: a name that a macro pastes together stands in
// a "Makes ..." comment above the macro's use, so that grep finds where it is
// made. The public headers do not count: they declare, they do not define.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "source_tree.hpp"
#include "tokens.hpp"

namespace {

using zex::test::seams::dynamic_symbols;
using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;

// Every identifier of a text, comments included (where the lists stand).
void words_of(const std::string &text, std::set<std::string> &out) {
    using zex::test::seams::detail::name_char;
    using zex::test::seams::detail::name_start;
    for (size_t i = 0; i < text.size();) {
        if (!name_start(text[i]) || (i > 0 && name_char(text[i - 1]))) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e < text.size() && name_char(text[e])) ++e;
        out.insert(text.substr(i, e - i));
        i = e;
    }
}

TEST(FindableNames, EveryExportedFunctionIsSpelledWhereItIsMade) {
    std::set<std::string> words;
    words_of("int f(void); // Makes ZEXconfig_a_b,\n//  ZEXconfig_c.", words);
    EXPECT_TRUE(words.count("ZEXconfig_a_b") && words.count("ZEXconfig_c") && !words.count("ZEXconfig_a"));
    words.clear();

    size_t files = 0;
    for (const auto &rel : library_sources()) {
        if (rel.extension() == ".h") continue;
        ++files;
        words_of(read_file(kSource / rel), words);
    }
    EXPECT_GT(files, 400u);
    size_t exported = 0;
    for (const char *library : {ZEX_SEAMS_LIBRARY, ZEX_SEAMS_PLATFORM})
        for (const std::string &name : dynamic_symbols(library, "--defined-only", 'T')) {
            ++exported;
            EXPECT_TRUE(words.count(name)) << name << " (" << library
                                           << ") stands in no source: list it in a \"Makes\" comment above the macro that pastes it";
        }
    EXPECT_GT(exported, 5000u);
}

}  // namespace
