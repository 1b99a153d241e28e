// Writing a large record out without reading its old bytes first.
#ifndef ZEX_PLATFORM_REFLECTION_STREAM_COPY_HPP
#define ZEX_PLATFORM_REFLECTION_STREAM_COPY_HPP

#include <cstddef>
#include <cstdint>

namespace zex::refl {

// Copies n bytes from s to d with stores that go to memory past the cache
// where the processor has them, so that the old bytes of d are not read in
// first (a third of the memory traffic of a plain copy of a record far
// larger than the cache); a plain memcpy elsewhere. stream_done() orders
// the stores before anything after it.
// While it writes, the bytes ahead[0, ahead_n) are asked for from memory
// (into the cache nearest but one), so that the reads of the next piece
// overlap the writes of this one instead of waiting for them.
void stream_out(uint8_t *d, const uint8_t *s, size_t n, const uint8_t *ahead = nullptr, size_t ahead_n = 0);
// Writes n zeros at d the same way, but for the whole pages of d that read
// zero already, which are not written.
void stream_zero(uint8_t *d, size_t n);
void stream_done();

}  // namespace zex::refl

#endif
