// Whether two runs of bytes, or two records, are equal. A full
// need-to-apply compares every record between its headers, most stretches a
// few dozen bytes long; only equality is asked (no order), so the bytes are
// read 32 or 16 at a time with AVX2 or SSE2 where the processor has them
// (found at run time), a word at a time elsewhere (the library's byte
// compare, same_bytes.hpp, which the short runs take everywhere).
#ifndef ZEX_PLATFORM_REFLECTION_WIDE_SAME_HPP
#define ZEX_PLATFORM_REFLECTION_WIDE_SAME_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zex::refl {

bool wide_same(const uint8_t *a, const uint8_t *b, size_t n);

// The bytes [from, to) of two records, with node headers at the ascending
// offsets headers[0..count) less base (the offsets of a larger record that
// holds them at base), all inside them: equal but for each header's
// parent word and its marks (the in-use bit is compared). A record is
// [0, its size); the records in use side by side in an inline list are
// compared as one stretch.
bool same_but_headers(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t base,
                      uint32_t from, uint32_t to);

// One way of answering both, for the processors that run it. The widest that
// runs here answers the two above; tests hold every one to the same answers.
struct WideSameWay {
    const char *name;
    bool (*runs_here)();  // null: every processor
    bool (*bytes)(const uint8_t *a, const uint8_t *b, size_t n);
    bool (*records)(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t base,
                    uint32_t from, uint32_t to);
};
std::vector<const WideSameWay *> wide_same_ways();

}  // namespace zex::refl

#endif
