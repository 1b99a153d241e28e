// A refusal says why in its error record: the fuzz targets count one whose
// record holds nothing, or only a header with no line under it, as a
// finding, unless it is one of the known ones being mended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/refusal.hpp"

namespace {

TEST(FuzzRefusalTest, ARecordWithNothingUnderItsHeadersSaysNothing) {
    const struct {
        const char *text;
        bool nothing;
    } cases[] = {
        {"", true},
        {" \n\t\n", true},
        {"please, set these parameters for ike policy 'psk-policy':", true},
        {"check bridge 2:\n   \n", true},
        {"please, set these parameters for ike policy 'p':\n\t 'keyring'", false},
        {"check bridge 2: bypass mode unsupported in VRF", false},
        {"<ZEXconfig_load> Update is failed!\n", false},
        {"header:\nreason", false},
    };
    for (const auto &c : cases) EXPECT_EQ(zex::fuzz::says_nothing(c.text), c.nothing) << '"' << c.text << '"';
}

std::vector<std::string> g_lines;
const char *line(size_t i) { return g_lines[i].c_str(); }

TEST(FuzzRefusalTest, KnownOpenRefusalsAreToldByTheirLogLineOrHeader) {
    const struct {
        std::vector<std::string> log;
        const char *record;
        bool known;
    } cases[] = {
        {{"%CFG_MGR-I-TIME: Parse config 0.1 sec",
          "<p(1):ZEXconfig_check_acl_rule_enable:398> OUT_OF_RANGE check failed: acl_idx is really out of range (0 -1 1532) !!!"},
         "", true},
        {{"<p(1):ZEXconfig_check_acl_mac_rule_enable:419> IS_EQ check failed: acl_idx (-1 == -1) !!!"}, "", true},
        {{"<p(1):ZEXconfig_check_tracking_condition_interface:525> IS_EQ check failed: index (-1 == -1) !!!"}, "", true},
        {{}, "please, set these parameters for ike policy 'psk-policy':", true},
        {{"<p(1):ZEXconfig_check_vrrp:12> IS_EQ check failed: index (-1 == -1) !!!"}, "", false},
        {{}, "", false},
    };
    for (const auto &c : cases) {
        g_lines = c.log;
        EXPECT_EQ(zex::fuzz::known_open(c.record, g_lines.size(), line), c.known) << c.record << " "
                                                                                  << (c.log.empty() ? "" : c.log.back());
    }
}

}  // namespace
