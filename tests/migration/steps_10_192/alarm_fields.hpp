// Alarm fields of the tests: the stored text of a set of bits and a small
// alarm registry.
#ifndef ZEX_TESTS_MIGRATION_STEPS_10_192_ALARM_FIELDS_HPP
#define ZEX_TESTS_MIGRATION_STEPS_10_192_ALARM_FIELDS_HPP

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zex_system.h"
#include "fixture/text.hpp"

namespace zex_test {

// The stored text of an alarm field with the given bits (15 bytes, byte 0 first).
inline std::string field(std::initializer_list<int> bits) {
    unsigned char b[15] = {};
    for (int n : bits) b[n / 8] |= static_cast<unsigned char>(1u << (n % 8));
    std::string out;
    char hex[3];
    for (unsigned char c : b) {
        snprintf(hex, sizeof hex, "%02x", c);
        out += hex;
    }
    return out;
}

// Alarm codes 1 to 112, each its own group unless given one; all supported
// unless listed.
inline void set_registry(const std::map<uint32_t, uint32_t> &groups, const std::set<uint32_t> &unsupported = {}) {
    std::vector<alarm_info_t> entries;
    std::vector<std::string> names;
    names.reserve(113);
    for (uint32_t c = 1; c <= 112; ++c) {
        names.push_back(zex::test::cat("A", c));
        const auto g = groups.find(c);
        entries.push_back({c, names.back().c_str(), g == groups.end() ? c : g->second, !unsupported.count(c)});
    }
    ASSERT_EQ(alarm_registry_set(entries.data(), entries.size()), 0);
}

}  // namespace zex_test

#endif
