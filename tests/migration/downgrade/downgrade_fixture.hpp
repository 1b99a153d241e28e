// Shared setup of the downgrade tests: captured logging, alarm fields written
// from lists of codes, and failure checks that name the expected log line.
#ifndef ZEX_TESTS_MIGRATION_DOWNGRADE_FIXTURE_HPP
#define ZEX_TESTS_MIGRATION_DOWNGRADE_FIXTURE_HPP

#include <set>
#include <string>

#include "lh.h"
#include "migration/step_check.hpp"
#include "zex_board.h"
#include "zex_syslog.h"
#include "zex_system.h"

namespace zex_test {

class Downgrade : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(1, 0);
        ZEXlog_capture_clear();
        alarm_registry_reset();
        factory_settings_reset();
    }
    void TearDown() override {
        alarm_registry_reset();
        factory_settings_reset();
    }
};

inline bool logged(const std::string &part) {
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        if (std::string(ZEXlog_capture_line(i)).find(part) != std::string::npos) return true;
    return false;
}

// The step fails on the input and logs a line holding the text.
inline void expect_refused(DowngradeStep step, const std::string &in, const std::string &line) {
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    ZEXlog_capture_clear();
    EXPECT_EQ(step(j.get()), -1) << in;
    if (!line.empty()) {
        EXPECT_TRUE(logged(line)) << "no log line with: " << line;
    }
}

// The stored text of an alarm field (15 bytes) with the codes set.
inline std::string alarm_hex(const std::set<int> &codes) {
    uint8_t bits[15] = {};
    lh_bf_t bf{bits, sizeof bits};
    for (int c : codes) lh_bf_bit_set(&bf, static_cast<uint32_t>(c));
    std::string hex(lh_bf_hex_str_size_get(&bf), '\0');
    lh_bf_stringize_hex(&bf, hex.data(), hex.size());
    hex.resize(hex.size() - 1);
    return hex;
}

// The codes set in a stored alarm text.
inline std::set<int> alarm_codes(const char *hex) {
    std::set<int> out;
    uint8_t bits[16] = {};
    lh_bf_t bf{bits, sizeof bits};
    if (!hex || lh_bf_hex_str_parse(&bf, hex, strlen(hex)) != 0) return {-1};
    for (int c = 0; c < 128; ++c)
        if (lh_bf_bit_get(&bf, static_cast<uint32_t>(c)) == 1) out.insert(c);
    return out;
}

// Every code from low to high.
inline std::set<int> codes_range(int low, int high) {
    std::set<int> s;
    for (int c = low; c <= high; ++c) s.insert(c);
    return s;
}

}  // namespace zex_test

#endif
