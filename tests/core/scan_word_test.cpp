// The key-word readers answer as the sscanf formats they stand for, over
// keys well and badly formed: the count, and the word where one is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/scan_word.hpp"

namespace {

const char *const kTexts[] = {"", " ", "abc", "abc ", "net", "network", "network ", "network 10.0.0.0/24",
                              "networkX", " network 1", "network\t 1 2", "network\n\v\f\r1", "a  b c", "  a b",
                              "neighbor 192.0.2.1", "neighbor", "neighbour 1", "network 1234567890123456789012345678901234567890"
                              "1234567890123456789012345678901234567890"};

TEST(ScanWord, AnswersAsSscanf) {
    for (const char *t : kTexts) {
        SCOPED_TRACE(std::string("'") + t + "'");
        for (const char *lead : {"network", "neighbor"}) {
            char want[64] = "untouched", got[64] = "untouched";
            const std::string fmt = std::string(lead) + " %63s";
            const int n = sscanf(t, fmt.c_str(), want);
            EXPECT_EQ(zex::core::scan_word_after(t, lead, got), n) << lead;
            if (n == 1) {
                EXPECT_STREQ(got, want) << lead;
            }
        }
        char want[64] = "untouched", got[64] = "untouched";
        const int n = sscanf(t, "%*s %63s", want);
        EXPECT_EQ(zex::core::scan_second_word(t, got), n);
        if (n == 1) {
            EXPECT_STREQ(got, want);
        }
    }
}

}  // namespace
