// A refusal says why in its error record: the fuzz targets count one whose
// record holds nothing, or only a header with no line under it, as a
// finding.
#include <gtest/gtest.h>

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

}  // namespace
