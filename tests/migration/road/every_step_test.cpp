// Every tree that an upgrade or downgrade step gave in the tests of this run
// is a stored file of the step's format: stamped with that format it goes
// the whole road of a stored file (load, which upgrades it the rest of the
// way, validation, save, reload, the same bytes saved again). A fixture that
// only shows a step's edit on a fragment that means nothing to the library
// (a made-up key, an element that names what the fragment leaves out) is
// named below with the reason why it cannot pass, and must still fail the
// road with the reason given: a listed fixture that passes is to be taken
// off the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "fixture/block.hpp"
#include "migration/migration.h"
#include "migration/road/rows.hpp"
#include "migration/step_check.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

using zex_test::Json;
using zex_test::step_outputs;
using zex_test::road::stored_file;

// Why a fixture cannot pass the road, and the text its refusal holds.
struct Fragment {
    const char *fault;  // a part of the first refusal's text
    const char *why;
};

#include "migration/road/fragments.inc"

class EveryStepRoad : public ::testing::Environment {
public:
    void TearDown() override {
        const zex::test::TempPrefix prefix;
        std::map<std::string, bool> seen;
        // ZEX_ROAD_FAULTS names a file that takes each fixture's first line
        // of refusal, to review the list of fragments with.
        const char *const faults_file = getenv("ZEX_ROAD_FAULTS");
        std::ofstream faults;
        if (faults_file) faults.open(faults_file);
        for (const zex_test::StepOutput &o : step_outputs()) {
            const std::string fault = zex::test::stored_form_fault(prefix.dir(), stored_file(o.format, o.text));
            if (faults.is_open() && !fault.empty()) faults << o.fixture << '\t' << fault.substr(0, fault.find('\n')) << '\n';
            const auto listed = kFragments.find(o.fixture);
            seen[o.fixture] = true;
            if (listed == kFragments.end()) {
                EXPECT_EQ(fault, "") << o.fixture << ", format " << o.format << ": " << o.text;
                // The load stored the upgraded text over the file: that loads too.
                const std::string stored = zex::test::read_file(prefix.dir() + "/stored.json");
                if (fault.empty() && o.format != ZEXCONFIG_FORMAT_CURRENT) {
                    EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), stored), "") << o.fixture << " stored: " << stored;
                }
            } else if (fault.empty()) {
                ADD_FAILURE() << o.fixture << " now passes the road: take it off the list of fragments";
            } else {
                EXPECT_NE(fault.find(listed->second.fault), std::string::npos)
                    << o.fixture << " fails otherwise than listed (" << listed->second.why << "): " << fault;
            }
        }
        // A listed fixture that its test no longer makes, where that test ran
        // in this process (the filter and the share select them), or whose
        // test is gone.
        std::map<std::string, bool> ran;
        const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo &t = *suite.GetTestInfo(j);
                ran[std::string(suite.name()) + "." + t.name()] = t.should_run();
            }
        }
        for (const auto &[fixture, f] : kFragments) {
            const auto test = ran.find(fixture.substr(0, fixture.find('#')));
            if (test == ran.end()) {
                ADD_FAILURE() << fixture << " is listed but its test is gone";
            } else if (test->second) {
                EXPECT_TRUE(seen.count(fixture)) << fixture << " is listed but no test gives it";
            }
        }
        EXPECT_GT(step_outputs().size(), 0u);
    }
};

[[maybe_unused]] ::testing::Environment *const kRoad = ::testing::AddGlobalTestEnvironment(new EveryStepRoad);

}  // namespace
