// Every row of the upgrade road (rows.hpp) goes the road of a stored file:
// the upgrade takes it through the rest of the chain and the load accepts
// the result; it validates (or is refused only for what the small file
// lacks, with that reason), saves, and the save loads back to the same
// bytes. A value the current format has no place for is left out with a
// warning naming its path, and only where the row says so. Every step of the
// chain has rows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "migration/road/rows.hpp"
#include "migration/walker.hpp"
#include "roundtrip/stored_form.hpp"
#include "zex_syslog.h"

namespace {

using zex_test::road::all_rows;
using zex_test::road::Row;
using zex_test::road::left_out_lines;
using zex_test::road::stored_file;

std::string joined(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += "\n  " + l;
    return s;
}

class RoadRows : public ::testing::TestWithParam<size_t> {};

TEST_P(RoadRows, UpgradeLoadsValidatesAndSavesTheSame) {
    const Row &row = all_rows()[GetParam()];
    SCOPED_TRACE(std::string("format ") + std::to_string(row.format) + ", " + row.what + ": " + row.tree);
    const zex::test::TempPrefix prefix;
    const std::string text = stored_file(row.format, row.tree);
    ASSERT_NE(text, row.tree) << "the row's tree is no JSON object";

    // The first load alone, to read what its upgrade logged.
    ZEXconfigs *cfgs = zex::test::block();
    zex::test::reset_root(&cfgs->candidate);
    ZEXlog_capture_clear();
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    const std::string first = prefix.dir() + "/first.json";
    zex::test::write_file(first, text);
    ASSERT_EQ(ZEXconfig_load(cfgs, first.c_str(), ZEXCONFIG_CANDIDATE, 1, &err), 0)
        << err.text << "\n" << zex::test::captured();
    const std::vector<std::string> left = left_out_lines();
    // The load's warnings list each value left out, by the same path.
    uint32_t listed = 0;
    for (uint32_t i = 0; i < ZEXconfig_load_warnings_count(); ++i) {
        const char *path = nullptr, *reason = nullptr;
        ASSERT_EQ(ZEXconfig_load_warning_get(i, &path, nullptr, &reason), 0);
        if (strncmp(reason, "left out: ", 10) != 0) continue;
        ++listed;
        // The log line names the same path.
        bool logged = false;
        for (const std::string &l : left) logged = logged || l.find(std::string("> ") + path + ": ") != std::string::npos;
        EXPECT_TRUE(logged) << path << joined(left);
    }
    EXPECT_EQ(listed, left.size()) << joined(left);
    if (row.left_out) {
        bool named = false;
        for (const std::string &l : left) named = named || l.find(row.left_out) != std::string::npos;
        EXPECT_TRUE(named) << "no warning names " << row.left_out << "; the load logged:\n" << zex::test::captured();
    } else {
        EXPECT_TRUE(left.empty()) << "the upgrade left out:" << joined(left);
    }

    const std::string fault = zex::test::stored_form_fault(prefix.dir(), text);
    if (row.refusal) {
        EXPECT_EQ(fault.rfind("validate: ", 0), 0u) << fault;
        EXPECT_NE(fault.find(row.refusal), std::string::npos) << fault;
        return;
    }
    EXPECT_EQ(fault, "");
    // The load stored the upgraded text over the file: that loads too.
    if (fault.empty() && row.format != ZEXCONFIG_FORMAT_CURRENT) {
        const std::string stored = zex::test::read_file(prefix.dir() + "/stored.json");
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), stored), "") << "stored: " << stored;
    }
}

std::string row_name(const ::testing::TestParamInfo<size_t> &info) {
    return "f" + std::to_string(all_rows()[info.param].format) + "_" + std::to_string(info.param);
}

std::vector<size_t> row_indexes() {
    std::vector<size_t> ix(all_rows().size());
    for (size_t i = 0; i < ix.size(); ++i) ix[i] = i;
    return ix;
}

INSTANTIATE_TEST_SUITE_P(Road, RoadRows, ::testing::ValuesIn(row_indexes()), row_name);

// A step of the chain without rows is a step whose stored forms nothing tries.
TEST(RoadRowsCover, EveryStepOfTheChain) {
    std::set<int> formats;
    for (const Row &r : all_rows()) formats.insert(r.format);
    size_t n = 0;
    const zex::mig::UpdateStep *chain = zex::mig::upgrade_chain(&n);
    std::string missing;
    for (size_t i = 0; i < n; ++i)
        if (chain[i].step && !formats.count(chain[i].from)) missing += " " + std::to_string(chain[i].from);
    EXPECT_EQ(missing, "") << "steps without rows on the road:" << missing;
}

}  // namespace
