#include <gtest/gtest.h>

#include <set>

#include "core/index_scope.hpp"

namespace {

// Keys built from interface descriptors differ in one field at a time, often
// in the high word alone (the sub-interface number, the inner VLAN): the
// hash must tell them apart there too, or an index's lookups walk one long
// chain of a single bucket.
TEST(IndexScopeKeyHash, SpreadsKeysThatDifferInOneField) {
    const struct {
        const char *what;
        unsigned shift;
    } fields[] = {{"low byte", 0}, {"bits 16..", 16}, {"bits 32..", 32}, {"bits 40..", 40}, {"bits 48..", 48}};
    for (const auto &f : fields) {
        std::set<size_t> hashes;
        std::set<size_t> buckets;
        for (uint64_t v = 0; v < 4096; ++v) {
            const uint64_t key = 0x0102030405060708ULL ^ (v << f.shift);
            const size_t h = zex::core::KeyHash{}(key);
            hashes.insert(h);
            buckets.insert(h % 4099);  // a prime bucket count, as the standard tables keep
        }
        EXPECT_EQ(hashes.size(), 4096u) << f.what;
        EXPECT_GT(buckets.size(), 2000u) << f.what;
    }
}

}  // namespace
