// The seam between subsystems: every service is bound by name, so the
// libraries bind nothing weakly and no source asks for a weak binding; and the
// registry binds exactly the node types whose functions the library defines.
#include <gtest/gtest.h>

#include "source_tree.hpp"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zex::test::seams::kSource;
using zex::test::seams::dynamic_symbols;
using zex::test::seams::read_file;

// A name reserved to the implementation (two leading underscores, or one and
// a capital): the weak references that the toolchain and its runtimes (the
// sanitizers' among them) give every shared library, never a service of ours.
bool reserved(const std::string &name) {
    return name.size() > 1 && name[0] == '_' && (name[1] == '_' || std::isupper(static_cast<unsigned char>(name[1])));
}

// Every service a library calls is defined: a weak undefined name would let a
// caller that misnames a service, or a service that goes, load and answer
// null instead of failing to link.
TEST(WeakReferences, LibrariesBindNothingWeakly) {
    // Only the implementation's names are passed over.
    for (const char *name : {"__cxa_pure_virtual", "__gmon_start__", "_ITM_registerTMCloneTable"})
        EXPECT_TRUE(reserved(name)) << name;
    for (const char *name : {"ZEXconfig_check_wireguard_servers", "network_ip_parse_host", "_x", "lh_path_prefix_set"})
        EXPECT_FALSE(reserved(name)) << name;
    for (const char *library : {ZEX_SEAMS_LIBRARY, ZEX_SEAMS_PLATFORM}) {
        std::set<std::string> weak = dynamic_symbols(library, "--undefined-only", 'w');
        ASSERT_FALSE(weak.empty()) << "nm gave nothing for " << library;
        for (const std::string &w : weak)
            if (!reserved(w)) ADD_FAILURE() << library << " binds " << w << " weakly";
    }
}

TEST(WeakReferences, NoSourceBindsWeakly) {
    const std::regex weak(
        R"(__attribute__\s*\(\(\s*(__)?weak(__)?\b|\[\[\s*gnu::weak\b|#\s*pragma\s+weak\b|_Pragma\s*\(\s*"\s*weak)");
    // The rule on small texts: each way of binding weakly is seen, and a word
    // that only names weakness is not.
    for (const char *text : {"int f() __attribute__((weak));", "extern int g __attribute__((__weak__));",
                             "[[gnu::weak]] int h();", "#pragma weak ZEXconfig_x", "_Pragma(\"weak ZEXconfig_y\")"})
        EXPECT_TRUE(std::regex_search(std::string(text), weak)) << text;
    EXPECT_FALSE(std::regex_search(std::string("bool weak_point = false;  // weakly held"), weak));
    size_t files = 0;
    // Every folder of the library's sources: all but the tests' and the
    // build trees.
    for (const auto &top : fs::directory_iterator(kSource)) {
        const std::string dir = top.path().filename().string();
        if (!top.is_directory() || dir == "tests" || dir == "bench" || dir.rfind("build", 0) == 0 || dir[0] == '.') continue;
        for (const auto &e : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h" && ext != ".c")) continue;
            ++files;
            EXPECT_FALSE(std::regex_search(read_file(e.path()), weak)) << e.path() << " binds weakly";
        }
    }
    EXPECT_GT(files, 100u);
}

}  // namespace

namespace {

// Every node type whose functions the library defines is bound by the
// registry (core/types_built.hpp), and only those: a type that lands without
// its row, or a row without its functions, shows here instead of loading as
// an unknown key.
TEST(WeakReferences, RegistryBindsExactlyTheNodeTypesTheLibraryDefines) {
    const std::string list = read_file(kSource / "include/zexconfig/types_list.h");
    const std::string built = read_file(kSource / "core/types_built.hpp");
    std::set<std::string> types, rows, with_default;
    const std::regex row(R"(X\((\d+), (\w+), (\d+)\))"), bound(R"(^\s+(B|BD)\((\w+)\))");
    for (std::sregex_iterator i(list.begin(), list.end(), row), e; i != e; ++i) types.insert((*i)[2]);
    std::istringstream in(built);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, bound)) continue;
        rows.insert(m[2]);
        if (m[1] == "BD") with_default.insert(m[2]);
    }
    ASSERT_GT(types.size(), 700u);
    ASSERT_GT(rows.size(), 100u);
    const std::set<std::string> defined = dynamic_symbols(ZEX_SEAMS_LIBRARY, "--defined-only", '*');
    for (const std::string &t : types) {
        const bool has_ref = defined.count("ZEXconfig_" + t + "_reflection_init") > 0;
        const bool has_init = defined.count("ZEXconfig_init_" + t) > 0;
        const bool has_default = defined.count("ZEXconfig_" + t + "_default") > 0;
        EXPECT_EQ(has_ref, rows.count(t) > 0) << t << (has_ref ? " is defined but has no registry row" : " has a row but no descriptor");
        EXPECT_EQ(has_init, rows.count(t) > 0) << t;
        EXPECT_EQ(has_default, with_default.count(t) > 0) << t << ": its reset is " << (has_default ? "" : "not ") << "defined";
    }
    for (const std::string &r : rows) EXPECT_TRUE(types.count(r)) << r << " is not in the type list";
}

}  // namespace
