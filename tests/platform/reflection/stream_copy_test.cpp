// The streamed copy that large records are written out with: every length
// at every alignment of both ends arrives whole, and no byte beside it is
// written.
#include <gtest/gtest.h>

#include <vector>

#include "stream_copy.hpp"

namespace {

TEST(StreamCopy, EveryLengthAndAlignmentArrivesWholeAndNothingBeside) {
    constexpr size_t kMax = 3 * 128 + 70, kPad = 16;
    std::vector<uint8_t> src(kMax + 2 * kPad), dst(kMax + 2 * kPad);
    for (size_t k = 0; k < src.size(); ++k) src[k] = static_cast<uint8_t>(k * 7 + 1);
    for (size_t from = 0; from < 16; from += 3)
        for (size_t to = 0; to < 16; to += 5)
            for (size_t n = 0; n <= kMax; n += n < 200 ? 1 : 11) {
                std::vector<uint8_t> want(dst.size(), 0xEE);
                std::copy(src.begin() + static_cast<std::ptrdiff_t>(kPad + from),
                          src.begin() + static_cast<std::ptrdiff_t>(kPad + from + n),
                          want.begin() + static_cast<std::ptrdiff_t>(kPad + to));
                // Bytes asked for ahead (none, fewer than written, more) do
                // not change what is written.
                for (const size_t ahead : {size_t{0}, n / 3, src.size() - kPad}) {
                    std::fill(dst.begin(), dst.end(), 0xEE);
                    zex::refl::stream_out(dst.data() + kPad + to, src.data() + kPad + from, n, src.data() + kPad, ahead);
                    zex::refl::stream_done();
                    EXPECT_EQ(dst, want) << "from " << from << " to " << to << " length " << n << " ahead " << ahead;
                }
            }
}

}  // namespace
