// The seam between subsystems: the library binds weakly exactly the services
// that core/unbuilt.hpp lists, none of them is defined by the library, each
// is declared in the header its group names, and no other source binds
// anything weakly.
#include <gtest/gtest.h>

#include "source_tree.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zex::test::seams::kSource;
using zex::test::seams::read_file;

// The names of the dynamic symbols nm lists with that type letter.
std::set<std::string> dynamic_symbols(const char *which, char type) {
    const std::string cmd = std::string(ZEX_SEAMS_NM) + " -D " + which + " " + ZEX_SEAMS_LIBRARY;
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

struct Unbuilt {
    std::map<std::string, std::string> owner;  // service -> header of its group
    std::vector<std::string> order;            // services as listed
    std::map<std::string, size_t> groups;      // header of a group -> its services
};

Unbuilt parse_unbuilt() {
    Unbuilt u;
    std::istringstream in(read_file(kSource / "core/unbuilt.hpp"));
    const std::regex group(R"(^// ---- .* \(([^)]+)\)$)"), weak(R"(^ZEX_UNBUILT\((\w+)\)$)");
    std::string header, line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, group)) u.groups[header = m[1]];
        else if (std::regex_match(line, m, weak)) {
            ++u.groups[header];
            u.owner[m[1]] = header;
            u.order.push_back(m[1]);
        }
    }
    return u;
}

// Weak references that every shared library carries from the toolchain.
const std::set<std::string> kToolchain = {"_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable", "__cxa_finalize",
                                          "__gmon_start__"};

TEST(WeakReferences, LibraryBindsWeaklyExactlyTheUnbuiltServices) {
    const Unbuilt u = parse_unbuilt();
    // Once every owner is built the file lists no group at all; a group it
    // names must give its services to the parse.
    ASSERT_TRUE(!u.order.empty() || u.groups.empty()) << "no service parsed from core/unbuilt.hpp";
    EXPECT_EQ(u.order.size(), u.owner.size()) << "a service is listed twice";
    for (const auto &[header, services] : u.groups) EXPECT_GT(services, 0u) << "the group of " << header << " is empty: delete it";
    std::set<std::string> weak = dynamic_symbols("--undefined-only", 'w');
    ASSERT_FALSE(weak.empty()) << "nm gave nothing for " << ZEX_SEAMS_LIBRARY;
    for (const std::string &t : kToolchain) weak.erase(t);
    for (const std::string &w : weak) EXPECT_TRUE(u.owner.count(w)) << w << " is bound weakly but not listed in core/unbuilt.hpp";
    for (const auto &[name, header] : u.owner)
        EXPECT_TRUE(weak.count(name)) << name << " is listed in core/unbuilt.hpp but no caller binds it";
}

TEST(WeakReferences, NoUnbuiltServiceIsDefinedByTheLibrary) {
    const Unbuilt u = parse_unbuilt();
    const std::set<std::string> defined = dynamic_symbols("--defined-only", '*');
    ASSERT_FALSE(defined.empty());
    for (const auto &[name, header] : u.owner)
        EXPECT_FALSE(defined.count(name)) << name << " is defined: its owner is built, delete it from its group";
    // Services of the built subsystems, named by their owners' prefixes.
    const std::vector<std::string> built = {
        "ZEXconfig_interfaces_port_get", "ZEXconfig_interfaces_get_", "ZEXconfig_ip_iface_search", "ZEXconfig_static_addrs_",
        "ZEXconfig_bridges_", "ZEXconfig_bridge_", "ZEXconfig_vlans_", "ZEXconfig_og_network_",
        "ZEXconfig_object_group_networks_", "ZEXconfig_routing_static_route_", "ZEXconfig_check_system",
        "ZEXconfig_check_vrf", "ZEXconfig_qinq_", "ZEXconfig_check_interfaces_sub", "ZEXconfig_check_interfaces_port_",
        "ZEXconfig_check_bridge", "ZEXconfig_nat_", "ZEXconfig_search_nat_", "ZEXconfig_check_ng_nat", "ZEXconfig_check_netflow",
        "ZEXconfig_check_sflow", "ZEXconfig_vrf_users_nat_", "ZEXconfig_vrf_users_netflow", "ZEXconfig_vrf_users_sflow"};
    for (const auto &[name, header] : u.owner)
        for (const std::string &prefix : built)
            EXPECT_NE(name.rfind(prefix, 0), 0u) << name << " belongs to a built subsystem (" << prefix << ")";
}

// Each listed service is declared in the header its group names, so that
// callers and the owner are compiled against one signature.
TEST(WeakReferences, EveryUnbuiltServiceIsDeclaredInItsOwnersHeader) {
    const Unbuilt u = parse_unbuilt();
    std::map<std::string, std::string> texts;
    for (const auto &[name, header] : u.owner) {
        if (!texts.count(header)) texts[header] = read_file(kSource / header);
        ASSERT_FALSE(texts[header].empty()) << "no header " << header << " for " << name;
        EXPECT_TRUE(std::regex_search(texts[header], std::regex("\\b" + name + "\\(")))
            << name << " is not declared in " << header;
    }
}

// Only core/unbuilt.hpp binds weakly, or marks a service as unbuilt.
TEST(WeakReferences, NoOtherSourceBindsWeakly) {
    const std::regex weak(R"(__attribute__\(\(weak\)\)|#pragma weak|_Pragma\s*\(\s*"\s*weak|\bZEX_UNBUILT\(|\bunbuilt<&)");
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
            if (e.path() == kSource / "core/unbuilt.hpp") continue;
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
    const std::regex row(R"(X\((\d+), (\w+), (\d+)\))"), bound(R"(^\s+(B|BD|P)\((\w+)\))");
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
    const std::set<std::string> defined = dynamic_symbols("--defined-only", '*');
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
