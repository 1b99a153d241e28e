// The null-argument guard has one home: zex::given, and beside it its second
// form zex::null_line (platform/log/zex_syslog.h). No other code of the
// libraries writes the PTR_IS_NULL line itself, nor keeps a macro of its own
// for it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "source_tree.hpp"
#include "tokens.hpp"

namespace {

using zex::test::seams::kSource;
using zex::test::seams::library_sources;
using zex::test::seams::read_file;
using zex::test::seams::tokenize;

// Files that other work rewrites now and that still write the line
// themselves; each leaves this list once its guards take the one form.
const std::map<std::string, int> kNotYet = {
    {"access/enable_lists.cpp", 1},
    {"ip/neighbors.cpp", 2},
    {"objects/network_members.cpp", 3},
    {"qos/root.cpp", 2},
    {"routing/core/prefix_lists.cpp", 1},
    {"routing/igp/iface_ospf.cpp", 1},
    {"routing/igp/redist_common.cpp", 1},
    {"sla_wan/iface_wan.cpp", 1},
    {"sla_wan/sla_schedule.cpp", 2},
    {"sla_wan/wan_outbounds.cpp", 1},
    {"sla_wan/wan_rules.cpp", 1},
    {"vpn/remote_access/ppp_servers.cpp", 2},
    {"vpn/remote_access/wireguard_peers.cpp", 9},
};

// The uses of the log function itself (a call or its address) and of the
// migration macros that wrapped it, per file.
std::map<std::string, int> raw_guards() {
    std::map<std::string, int> out;
    for (const auto &path : library_sources()) {
        const std::string rel = path.generic_string();
        if (rel.rfind("platform/log/", 0) == 0) continue;
        for (const auto &t : tokenize(read_file(kSource / path)))
            if (t.kind == zex::test::seams::Token::kName &&
                (t.text == "ZEXlog_ptr_is_null" || t.text == "ZEX_STEP_NULL" || t.text == "ZEX_STEP_NULL_IN"))
                ++out[rel];
    }
    return out;
}

TEST(GuardForm, OnlyTheLogLibraryWritesTheNullPointerLine) {
    const auto found = raw_guards();
    for (const auto &[file, n] : found) {
        const auto known = kNotYet.find(file);
        if (known == kNotYet.end()) ADD_FAILURE() << file << ": " << n << " raw null guard(s); use zex::given or zex::null_line";
        else EXPECT_LE(n, known->second) << file << ": more raw null guards than before";
    }
    // A file whose guards were converted leaves the list.
    for (const auto &[file, n] : kNotYet)
        EXPECT_TRUE(found.count(file)) << file << " holds no raw null guard any more: take it off the list";
}

}  // namespace
