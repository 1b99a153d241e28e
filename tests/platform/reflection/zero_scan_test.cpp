// The zero scan that the slot walks pass over empty runs with: a single set
// bit anywhere in a run, at any alignment and any length, makes it non-zero.
#include <gtest/gtest.h>

#include <vector>

#include "zero_scan.hpp"

namespace {

TEST(ZeroScan, ASingleSetBitAnywhereIsSeen) {
    std::vector<uint8_t> buf(300 + 16, 0);
    for (size_t shift = 0; shift < 16; ++shift)
        for (size_t n = 0; n <= 300; n += n < 140 ? 1 : 37) {
            uint8_t *p = buf.data() + shift;
            EXPECT_TRUE(zex::refl::all_zero(p, n)) << shift << " " << n;
            for (size_t k = 0; k < n; ++k)
                for (const uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
                    p[k] = bit;
                    EXPECT_FALSE(zex::refl::all_zero(p, n)) << shift << " " << n << " at " << k;
                    p[k] = 0;
                }
            // Bytes just outside the run do not count.
            if (shift) p[-1] = 0xFF;
            p[n] = 0xFF;
            EXPECT_TRUE(zex::refl::all_zero(p, n)) << shift << " " << n;
            if (shift) p[-1] = 0;
            p[n] = 0;
        }
}

}  // namespace
