// The source tree that the seams tests read, and a whole file of it as text.
#ifndef ZEX_TESTS_SEAMS_SOURCE_TREE_HPP
#define ZEX_TESTS_SEAMS_SOURCE_TREE_HPP

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zex::test::seams {

namespace fs = std::filesystem;
inline const fs::path kSource = ZEX_SEAMS_SOURCE_DIR;

inline std::string read_file(const fs::path &p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zex::test::seams

#endif
