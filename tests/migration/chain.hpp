// The upgrade chain as the library walks it: the from-version of every step,
// in ascending order, read from the library's own step table, so that a test
// looping over the chain meets a new step without being told. The table
// itself is pinned once, by the walker's test.
#ifndef ZEX_TESTS_MIGRATION_CHAIN_HPP
#define ZEX_TESTS_MIGRATION_CHAIN_HPP

#include <cstddef>
#include <vector>

#include "migration/walker.hpp"

namespace zex_test {

// Every from-version of the chain, or those from `first` on.
inline std::vector<int> upgrade_froms(int first = 0) {
    size_t n = 0;
    const zex::mig::UpdateStep *chain = zex::mig::upgrade_chain(&n);
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i)
        if (chain[i].from >= first) out.push_back(chain[i].from);
    return out;
}

}  // namespace zex_test

#endif
