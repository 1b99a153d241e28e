// A temporary path prefix, a known software version and a fresh error
// record for the tests of the version check and the upgrade walk.
#ifndef ZEX_TESTS_MIGRATION_SPINE_FIXTURE_HPP
#define ZEX_TESTS_MIGRATION_SPINE_FIXTURE_HPP

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lh.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"
#include "zex_system.h"
#include "fixture/format.hpp"

namespace zex::mig {
// Gives each test its own directory under /tmp as path prefix, a fixed software version, an empty
// log and an empty error record. Prefix, version, version cache and log flags are state of the
// whole process, so TearDown puts them back before it removes the directory. The small helpers
// then let a test look at the files and log lines that the code under test left behind.
void version_cache_reset();
}

namespace zex_test {

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(1, 0);
        ZEXlog_capture_clear();
        // mkdtemp writes the final name over the six X, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/zex_spine_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(lh_path_prefix_set(dir.c_str()), 0);
        set_software("4.18.9");
        // An empty record needs both: no text, and end pointing at the start of this object's own
        // buffer.
        err.text[0] = 0;
        err.end = err.text;
    }
    void TearDown() override {
        lh_path_prefix_set(nullptr);
        version_reset();
        zex::mig::version_cache_reset();
        SYSLOG_flags_reset(1, 0);
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void set_software(const char *text) {
        ASSERT_EQ(version_set_text(text), 0);
        ASSERT_EQ(version_date_set("Dec 24 2026"), 0);
        ASSERT_EQ(version_time_set("12:00:00"), 0);
        // The cache is dropped last, after text, date and time are all set, so that nothing of the
        // previous version is kept.
        zex::mig::version_cache_reset();
    }
    // The snapshot directory the version check prepares.
    void make_snapshot_dir() const { std::filesystem::create_directories(dir + "/tmp/updated_configs"); }
    std::string snapshot(int format) const {
        return dir + "/tmp/updated_configs/version_" + std::to_string(format) + ".json";
    }
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look the same to the caller.
    static std::string read(const std::string &path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool logged(const std::string &text) {
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
            if (std::string(ZEXlog_capture_line(i)).find(text) != std::string::npos) return true;
        return false;
    }
    // The current version object of the fixture's software.
    static std::string current_version() {
        // ZEX_FORMAT_TEXT is joined to its neighbours as a string literal. The other values have
        // to match what SetUp passes to set_software and what that sets as date and time.
        return R"({"version_format":)" ZEX_FORMAT_TEXT R"(,"software":"4.18.9","date":"Dec 24 2026","time":"12:00:00"})";
    }
    // Has no trailing slash; paths are built by adding "/tmp/..." to it.
    std::string dir;
    ZEXobject_error_description err{};
};

}  // namespace zex_test

#endif
