// The data seam: the library reads another subsystem's nodes by JSON key only
// in core/unbuilt_data.hpp, and only for owners that are not built yet.
//
// An owner counts as not built while its group in core/unbuilt.hpp (the same
// "// ---- name (header)" heading) lists at least one weak service; a group
// that is gone or holds no ZEX_UNBUILT(...) line is a built owner, as the
// weak-name test reads it.  Its reads must then go through its typed records.
#include <gtest/gtest.h>

#include "source_tree.hpp"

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

const std::regex kHeading(R"(^// ---- (.* \([^)]+\))$)");

// Heading of each group -> the lines of the group that are neither blank nor
// the heading (weak lines for core/unbuilt.hpp, code for the companion).
struct Group {
    std::vector<std::string> lines;
    size_t weak = 0;
};
std::map<std::string, Group> groups_of(const std::string &text) {
    std::map<std::string, Group> out;
    std::istringstream in(text);
    const std::regex weak(R"(^ZEX_UNBUILT\(\w+\)$)"), other_heading(R"(^// ---- )"), end(R"(^#endif|^\}  // namespace zex)");
    std::string current, line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, kHeading)) {
            current = m[1];
            out[current];
        } else if (std::regex_search(line, other_heading) || std::regex_search(line, end)) {
            current.clear();
        } else if (!current.empty() && line.find_first_not_of(" \t") != std::string::npos) {
            out[current].lines.push_back(line);
            if (std::regex_match(line, weak)) ++out[current].weak;
        }
    }
    return out;
}

// The reads of the companion's groups and the owners that core/unbuilt.hpp
// still lists as not built, for a text of the companion.
std::vector<std::string> stale_groups(const std::string &companion, const std::string &unbuilt) {
    const auto listed = groups_of(unbuilt);
    std::vector<std::string> stale;
    for (const auto &[heading, group] : groups_of(companion)) {
        const auto it = listed.find(heading);
        if (it == listed.end() || it->second.weak == 0 || group.lines.empty()) stale.push_back(heading);
    }
    return stale;
}

TEST(UnbuiltData, EveryGroupBelongsToAnOwnerThatIsNotBuilt) {
    const std::string companion = read_file(kSource / "core/unbuilt_data.hpp");
    const std::string unbuilt = read_file(kSource / "core/unbuilt.hpp");
    ASSERT_FALSE(companion.empty());
    ASSERT_FALSE(unbuilt.empty());
    // Every owner's heading is a group: the parse missed none (the groups
    // go one by one as their owners land).
    size_t headings = 0;
    std::istringstream lines(companion);
    for (std::string line; std::getline(lines, line);) headings += std::regex_match(line, kHeading);
    EXPECT_EQ(groups_of(companion).size(), headings) << "the companion's groups were not parsed";
    for (const std::string &g : stale_groups(companion, unbuilt))
        ADD_FAILURE() << "core/unbuilt_data.hpp group \"" << g
                      << "\" has no weak service left in core/unbuilt.hpp (or reads nothing): its owner is built, "
                         "read its typed records and delete the group";
}

// The rule itself, on small texts: a landed owner (its group emptied or
// deleted from the unbuilt list) makes its companion group stale, and so does
// a heading that matches no group or a group that reads nothing.
TEST(UnbuiltData, RuleFlagsTheGroupsOfBuiltOwners) {
    const std::string unbuilt =
        "// ---- tunnels (include/zexconfig/tunnels.h)\nZEX_UNBUILT(ZEXconfig_a)\n\n"
        "// ---- redundancy (include/zexconfig/redundancy.h)\n\n"
        "// ---- DHCP and DNS (include/zexconfig/services_dhcp_dns.h)\nZEX_UNBUILT(ZEXconfig_b)\n#endif\n";
    struct Case {
        const char *companion;
        std::vector<std::string> stale;
    };
    const Case cases[] = {
        {"// ---- tunnels (include/zexconfig/tunnels.h)\ninline int f();\n", {}},
        {"// ---- redundancy (include/zexconfig/redundancy.h)\ninline int f();\n", {"redundancy (include/zexconfig/redundancy.h)"}},
        {"// ---- QoS (include/zexconfig/qos.h)\ninline int f();\n", {"QoS (include/zexconfig/qos.h)"}},
        {"// ---- DHCP and DNS (include/zexconfig/services_dhcp_dns.h)\n\n// ---- tunnels (include/zexconfig/tunnels.h)\nint g;\n",
         {"DHCP and DNS (include/zexconfig/services_dhcp_dns.h)"}},
        {"// ---- DHCP and DNS (include/zexconfig/dhcp.h)\nint g;\n", {"DHCP and DNS (include/zexconfig/dhcp.h)"}},
    };
    for (const Case &c : cases) EXPECT_EQ(stale_groups(c.companion, unbuilt), c.stale) << c.companion;
}

// The by-key readers of core/node_read.hpp called with a literal key: one
// per line of code.
const std::regex kByKey(
    R"(\b(node_at|flag_set|number_of|text_of|attr_ptr|ZEXobject_ATTR_ptr_get_by_name|ZEXobject_MAP_search_element_ref|ZEXobject_ATTR_search_ref)\([^;]*")");

size_t by_key_lines(const std::string &text) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, kByKey)) ++n;
    return n;
}

// Files of subsystems that still read nodes by key and await their typed
// reads (or the move of their reads of unbuilt owners into the companion).
// The list only shrinks: a file that reads by key and is not listed fails,
// and so does a listed file that reads nothing by key any more.
const std::set<std::string> kNotTypedYet = {};

// Migration reads JSON documents, where a key is the only address, and the
// reflection framework defines the readers; neither is scanned.
TEST(UnbuiltData, OnlyTheCompanionReadsNodesByKey) {
    std::set<std::string> reading;
    for (const char *dir : {"core", "interfaces", "ip", "objects", "switching", "routing", "tunnels", "security", "nat",
                            "redundancy", "vpn", "services", "access", "qos", "sla_wan", "subscriber", "tools"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (const auto &e : fs::recursive_directory_iterator(kSource / dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(e.path(), kSource).string();
            if (rel == "core/unbuilt_data.hpp" || rel == "core/node_read.hpp") continue;
            if (by_key_lines(read_file(e.path())) > 0) reading.insert(rel);
        }
    }
    for (const std::string &f : reading)
        EXPECT_TRUE(kNotTypedYet.count(f)) << f << " reads a node by key: read the owner's typed record, or put the "
                                                  "read of an unbuilt owner into core/unbuilt_data.hpp";
    for (const std::string &f : kNotTypedYet)
        EXPECT_TRUE(reading.count(f)) << f << " reads nothing by key any more: delete it from the list";
    EXPECT_GT(by_key_lines(read_file(kSource / "core/unbuilt_data.hpp")), 0u) << "the scan finds no by-key read at all";
}

}  // namespace
