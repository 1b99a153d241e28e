// Element keys are read by one scanner, whose numbers are refused out of
// range: no source of the library or of its platform calls the C library's
// readers, whose out-of-range numbers are undefined. Comments and string
// literals are passed over, so that a log line naming a reader does not count.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "source_tree.hpp"

namespace {

using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;

// The code of a source without its comments, string and character literals.
std::string code_of(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t e = text.find("*/", i + 2);
            i = e == std::string::npos ? text.size() : e + 2;
        } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !isalnum(static_cast<unsigned char>(text[i - 1])))) {
            const size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t e = open == std::string::npos ? std::string::npos : text.find(close, open);
            i = e == std::string::npos ? text.size() : e + close.size();
            out += "\"\"";
        } else if (text[i] == '"' || text[i] == '\'') {
            const char q = text[i++];
            while (i < text.size() && text[i] != q) i += text[i] == '\\' ? 2 : 1;
            ++i;
            out += "\"\"";
        } else {
            out += text[i++];
        }
    }
    return out;
}

const std::regex kCReader(R"(\b(sscanf|atoi|atol|atoll)\s*\()");

TEST(KeyReading, NoLibrarySourceCallsTheCReaders) {
    // The stripping itself: a reader named in a log line or a comment is no call.
    EXPECT_FALSE(std::regex_search(code_of("log(\"sscanf(x) failed\"); // sscanf(y)\n/* atoi(z) */ c = '\"';"), kCReader));
    EXPECT_TRUE(std::regex_search(code_of("log(\"a\\\"b\"); n = atoi(t);"), kCReader));
    EXPECT_FALSE(std::regex_search(code_of("k = R\"x(\"a\" sscanf(\")x\";"), kCReader));

    std::set<std::string> calling;
    size_t files = 0, platform = 0;
    // Every folder of the library and of its platform; the tools are programs.
    for (const auto &rel : library_sources({"tools"})) {
        ++files;
        platform += rel.begin()->string() == "platform";
        if (std::regex_search(code_of(read_file(kSource / rel)), kCReader)) calling.insert(rel.generic_string());
    }
    EXPECT_GT(platform, 50u) << "the platform's sources were not found";
    EXPECT_GT(files, 400u) << "the folders were not found";
    for (const std::string &f : calling)
        ADD_FAILURE() << f << " reads with the C library; use zex::core::KeyScan (zex::scan::KeyScan in the platform)";
}

}  // namespace
