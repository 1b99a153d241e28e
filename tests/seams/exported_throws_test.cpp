// No exception crosses the C boundary: scripts/exported-throws.py reads the
// built libraries' call graph (by address) and exception tables and lists
// every exported function through which a C++ exception could reach its C
// caller (or end the process in std::terminate). A new exported function
// whose inside can throw (a string, a vector, an index) runs its body
// through zex::boundary.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_tree.hpp"

namespace {

using zex::test::seams::kSource;

struct Reading {
    int status = -1;
    std::vector<std::string> lines;  // the header line first
};

Reading read_libraries(const std::vector<std::string> &paths) {
    std::string cmd = std::string(ZEX_SEAMS_PYTHON) + " " + (kSource / "scripts/exported-throws.py").string() + " " +
                      ZEX_SEAMS_OBJDUMP;
    // The C++ runtime is read too: a call into it throws only where its code can.
    if (*ZEX_SEAMS_CXX_RUNTIME) cmd += std::string(" --runtime ") + ZEX_SEAMS_CXX_RUNTIME;
    for (const std::string &p : paths) cmd += " " + p;
    cmd += " 2>&1";
    Reading r;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        r.lines.push_back(line);
    }
    r.status = pclose(p);
    return r;
}

// The header's two counts; false when it is not there.
bool counts(const Reading &r, unsigned *exported, unsigned *throwing) {
    return !r.lines.empty() && sscanf(r.lines[0].c_str(), "exported %u, throwing %u", exported, throwing) == 2;
}

// The exported functions through which an exception (a failed allocation,
// nearly always) still reaches the C caller, each a fault to mend
// (tests/seams/exported_throws_known.txt, one name a line). Any other
// exported function that the check reports fails the test: a new function
// without its guard, or a guard taken away.
std::set<std::string> known_escapes() {
    std::set<std::string> out;
    std::istringstream in(zex::test::seams::read_file(kSource / "tests/seams/exported_throws_known.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
}

// The exported function a report line names ("throws LIB NAME: CHAIN").
std::string reported_name(const std::string &line) {
    char verdict[16] = {}, library[256] = {}, name[512] = {};
    return sscanf(line.c_str(), "%15s %255s %511[^:]", verdict, library, name) == 3 ? name : "";
}

TEST(ExportedThrows, NoExportedFunctionLetsAnExceptionOut) {
#if defined(__SANITIZE_ADDRESS__)
    // The instrumented build keeps allocations the optimized one proves
    // away (a number's text that always fits a short string, inside a
    // noexcept function): the shipped builds are the ones read.
    GTEST_SKIP() << "read in the uninstrumented builds";
#endif
    // Unoptimised libraries (-O0) keep the runtime's checks that a value
    // makes unreachable (a substring within a text's own length, a string
    // made from a literal): those throws cannot happen, and only the
    // optimiser drops them. The fixture's reading below holds there too.
    if (!ZEX_SEAMS_LIBRARIES_OPTIMIZED) GTEST_SKIP() << "the libraries are not optimised: read in the optimised builds";
    const Reading r = read_libraries({ZEX_SEAMS_LIBRARY, ZEX_SEAMS_PLATFORM});
    ASSERT_EQ(r.status, 0) << (r.lines.empty() ? "" : r.lines.back());
    // The reading saw the libraries: thousands of exported functions, and
    // the many inner ones that can throw (else it found no throw at all).
    unsigned exported = 0, throwing = 0;
    ASSERT_TRUE(counts(r, &exported, &throwing)) << (r.lines.empty() ? "" : r.lines[0]);
    EXPECT_GT(exported, 5000u);
    EXPECT_GT(throwing, 100u);
    const std::set<std::string> known = known_escapes();
    ASSERT_FALSE(known.empty());
    size_t known_seen = 0;
    for (size_t i = 1; i < r.lines.size(); ++i) {
        const std::string name = reported_name(r.lines[i]);
        EXPECT_FALSE(name.empty()) << r.lines[i];
        if (known.count(name)) {
            ++known_seen;
            continue;
        }
        ADD_FAILURE() << r.lines[i] << "  (run the function's body through zex::boundary with its failure value)";
    }
    printf("exported-throws: %zu of the %zu known exported functions still let an exception out in this build\n",
           known_seen, known.size());
}

// The check's own reading, on two small libraries compiled as the shipped
// ones are in this build (its optimisation level): every exported function
// of theirs, with what the check must say of it.
TEST(ExportedThrows, ReadsEachFormOfThrowAndGuard) {
    const std::map<std::string, std::string> expected = {
        {"fx_throw_direct", "throws"},        // the throw in the function's cold piece
        {"fx_throw_tail", "throws"},          // through a local helper, by a call or a tail jump
        {"fx_catch_all", ""},                 // catch (...)
        {"fx_catch_exception", ""},           // catch (const std::exception &)
        {"fx_catch_bad_alloc", ""},           // catch (const std::bad_alloc &) around an allocation
        {"fx_catch_narrow", "throws"},        // a handler of another type lets it on
        {"fx_noexcept_alloc", "terminates"},  // an allocation inside a noexcept function
        {"fx_noexcept_sound", ""},
        {"fx_switch_sound", ""},              // its case labels' names recur in the next file
        {"fx_switch_throws", "throws"},
        {"fx_via_peer", "throws"},            // into the other library by its exported name
        {"fx_via_peer_guarded", ""},
        {"fx_peer_sound_user", ""},
        {"fx_peer_throws", "throws"},
        {"fx_peer_sound", ""},
    };
    const Reading r = read_libraries({ZEX_SEAMS_THROWS_FIXTURE, ZEX_SEAMS_THROWS_PEER});
    ASSERT_EQ(r.status, 0) << (r.lines.empty() ? "" : r.lines.back());
    unsigned exported = 0, throwing = 0;
    ASSERT_TRUE(counts(r, &exported, &throwing)) << (r.lines.empty() ? "" : r.lines[0]);
    EXPECT_EQ(exported, expected.size()) << r.lines[0];
    std::map<std::string, std::string> said;
    for (size_t i = 1; i < r.lines.size(); ++i) {
        const std::string name = reported_name(r.lines[i]);
        ASSERT_FALSE(name.empty()) << r.lines[i];
        EXPECT_TRUE(said.emplace(name, r.lines[i].substr(0, r.lines[i].find(' '))).second) << r.lines[i];
    }
#if defined(__SANITIZE_ADDRESS__)
    // The instrumentation gives a noexcept function a cleanup of its own,
    // whose landing pad ends the process after it: the throw reads as
    // leaving the function, which is reported all the same.
    const bool terminate_read_as_such = false;
#else
    const bool terminate_read_as_such = true;
#endif
    for (const auto &[name, verdict] : expected) {
        const auto it = said.find(name);
        const std::string got = it == said.end() ? "" : it->second;
        if (verdict == "terminates" && !terminate_read_as_such)
            EXPECT_FALSE(got.empty()) << name;
        else
            EXPECT_EQ(got, verdict) << name;
    }
    for (const auto &[name, verdict] : said) EXPECT_TRUE(expected.count(name)) << "not a fixture function: " << name;
}

}  // namespace
