// The named interface: every name of tests/exports/interface.txt is a dynamic
// symbol of the library that owns the header it is listed under.
//
// The build has already taken the address of each name through its header
// alone (the units of zex_interface_units); here each name is looked up with
// dlsym in the built library and must be defined by that library itself, not
// by the other one or by a library further down.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Group {
    std::string header;
    std::vector<std::string> names;
    int line;  // of the [header] line
};

// The groups of the list in their order; a line that is neither a name, a
// [header] nor a comment is reported in `bad`.
std::vector<Group> read_list(const std::string &path, std::vector<std::string> &bad) {
    std::vector<Group> groups;
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            groups.push_back({line.substr(1, line.size() - 2), {}, n});
        } else if (!groups.empty() && line.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                                          std::string::npos) {
            groups.back().names.push_back(line);
        } else {
            bad.push_back(std::to_string(n) + ": " + line);
        }
    }
    return groups;
}

std::string real(const char *path) {
    char buf[PATH_MAX];
    return realpath(path, buf) ? buf : path;
}

std::string join(const std::vector<std::string> &v) {
    std::string out;
    for (const auto &s : v) out += "  " + s + "\n";
    return out;
}

class Interface : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> bad;
        groups_ = new std::vector<Group>(read_list(ZEX_INTERFACE_LIST, bad));
        bad_ = new std::vector<std::string>(bad);
    }
    static void TearDownTestSuite() {
        delete groups_;
        delete bad_;
    }
    static std::vector<Group> *groups_;
    static std::vector<std::string> *bad_;
};
std::vector<Group> *Interface::groups_;
std::vector<std::string> *Interface::bad_;

// The list reads as its comment says: groups under public headers, each
// header once, names sorted within their group and listed once in the file.
TEST_F(Interface, ListIsWellFormed) {
    EXPECT_TRUE(bad_->empty()) << "lines of interface.txt that are no name, [header] or comment:\n" << join(*bad_);
    ASSERT_GT(groups_->size(), 40u);
    std::set<std::string> headers;
    std::map<std::string, std::string> seen;  // name, header
    std::vector<std::string> problems;
    size_t total = 0;
    for (const Group &g : *groups_) {
        const bool pub = g.header.rfind("include/zexconfig/", 0) == 0 || g.header.rfind("platform/", 0) == 0;
        if (!pub || g.header.size() < 3 || g.header.compare(g.header.size() - 2, 2, ".h") != 0)
            problems.push_back(g.header + ": not a public header");
        if (!headers.insert(g.header).second) problems.push_back(g.header + ": listed twice");
        if (g.names.empty()) problems.push_back(g.header + ": no names");
        for (size_t i = 0; i < g.names.size(); ++i) {
            const std::string &n = g.names[i];
            if (i > 0 && !(g.names[i - 1] < n)) problems.push_back(g.header + ": " + n + " out of order");
            const auto [it, fresh] = seen.emplace(n, g.header);
            if (!fresh) problems.push_back(n + ": under " + it->second + " and " + g.header);
        }
        total += g.names.size();
    }
    EXPECT_TRUE(problems.empty()) << join(problems);
    EXPECT_GT(total, 5000u);
}

// Each name is exported by the library that owns its header.
TEST_F(Interface, EveryNameIsExportedByItsOwner) {
    const std::string lib_file = real(ZEX_LIBRARY_FILE), platform_file = real(ZEX_PLATFORM_FILE);
    void *lib = dlopen(ZEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    void *platform = dlopen(ZEX_PLATFORM_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(platform, nullptr) << dlerror();
    std::vector<std::string> missing, misplaced;
    for (const Group &g : *groups_) {
        const bool from_platform = g.header.rfind("platform/", 0) == 0;
        void *owner = from_platform ? platform : lib;
        const std::string &owner_file = from_platform ? platform_file : lib_file;
        for (const std::string &n : g.names) {
            void *sym = dlsym(owner, n.c_str());
            Dl_info info{};
            if (!sym) missing.push_back(n + " (" + g.header + ")");
            else if (!dladdr(sym, &info) || !info.dli_fname || real(info.dli_fname) != owner_file)
                misplaced.push_back(n + " (" + g.header + ") defined in " + (info.dli_fname ? info.dli_fname : "?"));
        }
    }
    EXPECT_TRUE(missing.empty()) << "not exported:\n" << join(missing);
    EXPECT_TRUE(misplaced.empty()) << "not defined by the library that owns the header:\n" << join(misplaced);
    dlclose(platform);
    dlclose(lib);
}

}  // namespace
