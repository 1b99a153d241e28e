// The source tree that the seams tests read, and a whole file of it as text.
#ifndef ZEX_TESTS_SEAMS_SOURCE_TREE_HPP
#define ZEX_TESTS_SEAMS_SOURCE_TREE_HPP

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zex::test::seams {

namespace fs = std::filesystem;
inline const fs::path kSource = ZEX_SEAMS_SOURCE_DIR;

inline std::string read_file(const fs::path &p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library's own sources (.cpp, .hpp, .h, .c) as paths relative to the
// tree: every folder but the tests', the benchmark's, the build trees and
// the folders named in `skip`.
inline std::vector<fs::path> library_sources(std::initializer_list<const char *> skip = {}) {
    std::vector<fs::path> out;
    for (const auto &top : fs::directory_iterator(kSource)) {
        const std::string dir = top.path().filename().string();
        bool skipped = !top.is_directory() || dir == "tests" || dir == "bench" || dir.rfind("build", 0) == 0 || dir[0] == '.';
        for (const char *s : skip) skipped = skipped || dir == s;
        if (skipped) continue;
        for (const auto &e : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".c"))
                out.push_back(fs::relative(e.path(), kSource));
        }
    }
    return out;
}

// The names of a library's dynamic symbols that nm lists with that type
// letter ('*': any).
inline std::set<std::string> dynamic_symbols(const char *library, const char *which, char type) {
    const std::string cmd = std::string(ZEX_SEAMS_NM) + " -D " + which + " " + library;
    std::set<std::string> out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), p)) {
        std::istringstream ls(line.data());
        std::vector<std::string> f;
        for (std::string w; ls >> w;) f.push_back(w);
        if (f.size() < 2 || f[f.size() - 2].size() != 1) continue;
        if (type != '*' && f[f.size() - 2][0] != type) continue;
        std::string name = f.back();
        name = name.substr(0, name.find('@'));
        out.insert(name);
    }
    pclose(p);
    return out;
}


}  // namespace zex::test::seams

#endif
