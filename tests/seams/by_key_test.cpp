// The data seam: a subsystem reads another's nodes through the owner's typed
// records (or a service of its header), never by JSON key through the
// descriptors.
#include <gtest/gtest.h>

#include "source_tree.hpp"

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using zex::test::seams::kSource;
using zex::test::seams::read_file;

// The by-key readers of core/node_read.hpp and core/iface_rules.hpp, those of
// the interface questions, and the framework's, called with a literal key:
// one per line of code.
const std::regex kByKey(
    R"(\b(node_at|flag_set|number_of|text_of|attr_ptr|attr_ref|child_ref|attr_of|u32_attr|ZEXobject_ATTR_ptr_get_by_name|)"
    R"(ZEXobject_MAP_search_element_ref|ZEXobject_ATTR_search_ref)\([^;]*")");

size_t by_key_lines(const std::string &text) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, kByKey)) ++n;
    return n;
}

// Files that still read nodes by key and await their typed reads. The list
// only shrinks: a file that reads by key and is not listed fails, and so does
// a listed file that reads nothing by key any more. The questions asked of
// any interface (its MTU, shutdown state, mode, zone, firewall switch, local
// address and bridge group) stay by key: they are answered from whichever of
// those attributes the element found for the descriptor has, and an element
// without one answers so.
const std::set<std::string> kNotTypedYet = {"interfaces/ports/queries.cpp"};

// The rule on small texts: a reader called with a literal key counts, the
// same names reading a record's own field or a key held in a variable do not.
TEST(ByKey, RuleSeesReadsWithALiteralKey) {
    EXPECT_EQ(by_key_lines("const char *vrf = zex::core::text_of(node, \"vrf\");\n"
                           "const void *z = node_at(root->security, {\"zones\"});\n"
                           "if (zex::core::flag_set(n, \"enable\")) return;\n"),
              3u);
    EXPECT_EQ(by_key_lines("dhcp = attr_by_name(ZEXobject_OBJ_get(ip, child_ref(ip, \"dhcp-client\")), key);\n"
                           "const void *en = attr_of(iface, \"enable\");\n"),
              2u);
    EXPECT_EQ(by_key_lines("const std::string zone = text_of(value, size, sizeof t->security_zone);\n"
                           "const uint32_t n = number_of(b);\n"
                           "const void *v = attr_ptr(node, key);\n"),
              0u);
}

// Migration reads JSON documents, where a key is the only address, and the
// reflection framework defines the readers; neither is scanned.
TEST(ByKey, NoSourceReadsAnotherSubsystemsNodeByKey) {
    std::set<std::string> reading;
    size_t files = 0;
    for (const char *dir : {"core", "interfaces", "ip", "objects", "switching", "routing", "tunnels", "security", "nat",
                            "redundancy", "vpn", "services", "access", "qos", "sla_wan", "subscriber", "tools"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (const auto &e : fs::recursive_directory_iterator(kSource / dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            const std::string rel = fs::relative(e.path(), kSource).string();
            ++files;
            if (rel == "core/node_read.hpp") continue;
            if (by_key_lines(read_file(e.path())) > 0) reading.insert(rel);
        }
    }
    EXPECT_GT(files, 100u);
    for (const std::string &f : reading)
        EXPECT_TRUE(kNotTypedYet.count(f)) << f << " reads a node by key: read the owner's typed record";
    for (const std::string &f : kNotTypedYet)
        EXPECT_TRUE(reading.count(f)) << f << " reads nothing by key any more: delete it from the list";
}

}  // namespace
