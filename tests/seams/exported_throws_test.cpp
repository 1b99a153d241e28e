// No exception crosses the C boundary: scripts/exported-throws.py reads the
// built libraries' call graph and exception tables and lists every exported
// function through which a C++ exception could reach its C caller (or end
// the process in std::terminate). A new exported function whose inside can
// throw (a string, a vector, an index) runs its body through zex::boundary.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "source_tree.hpp"

namespace {

using zex::test::seams::kSource;

TEST(ExportedThrows, NoExportedFunctionLetsAnExceptionOut) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
    // An instrumented or unoptimized build keeps allocations the optimized
    // one proves away (a number's text that always fits a short string,
    // inside a noexcept function): the shipped build is the one read.
    GTEST_SKIP() << "read in the optimized build";
#endif
    const std::string cmd = std::string(ZEX_SEAMS_PYTHON) + " " + (kSource / "scripts/exported-throws.py").string() + " " +
                            ZEX_SEAMS_OBJDUMP + " " + ZEX_SEAMS_NM + " " + ZEX_SEAMS_LIBRARY + " " + ZEX_SEAMS_PLATFORM + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr) << cmd;
    std::vector<std::string> lines;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) lines.emplace_back(buf.data());
    const int status = pclose(p);
    ASSERT_EQ(status, 0) << cmd << "\n" << (lines.empty() ? "" : lines.back());
    ASSERT_FALSE(lines.empty());
    // The reading saw the libraries: thousands of exported functions, and
    // the many inner ones that can throw (else it found no throw at all).
    unsigned exported = 0, throwing = 0;
    ASSERT_EQ(sscanf(lines[0].c_str(), "exported %u, throwing %u", &exported, &throwing), 2) << lines[0];
    EXPECT_GT(exported, 5000u);
    EXPECT_GT(throwing, 100u);
    for (size_t i = 1; i < lines.size(); ++i)
        ADD_FAILURE() << lines[i] << "  (run the function's body through zex::boundary with its failure value)";
}

}  // namespace
