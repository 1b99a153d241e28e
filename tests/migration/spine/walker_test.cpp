// The upgrade walk: where it starts, the snapshots it leaves and how it fails.
#include <regex>
#include <vector>

#include "migration/migration.h"
#include "migration/walker.hpp"
#include "migration/chain.hpp"
#include "spine_fixture.hpp"

namespace {

using zex::mig::UpdateStep;
using zex_test::compact;
using zex_test::parse;

class Walker : public zex_test::SpineTest {
protected:
    // The record holds exactly one line of the walker's rc form.
    void expect_rc(int version, int rc) const {
        const std::regex line("<update_version:[0-9]+> update_from_" + std::to_string(version) + " failed rc\\(" +
                              std::to_string(rc) + "\\)\n");
        EXPECT_TRUE(std::regex_match(std::string(err.text), line)) << err.text;
    }
    int version_in(int snapshot_format) const {
        auto j = parse(read(snapshot(snapshot_format)));
        return j ? get_version_format(j.get()) : -2;
    }
};

std::vector<int> ran;
int step_200(cJSON *, int, ZEXobject_error_description *) { return ran.push_back(200), 230; }
int step_210(cJSON *, int, ZEXobject_error_description *) { return ran.push_back(210), 230; }
int step_230(cJSON *root, int, ZEXobject_error_description *) {
    ran.push_back(230);
    cJSON_AddTrueToObject(root, "from_230");
    return ZEXCONFIG_FORMAT_CURRENT;
}
int answers_0(cJSON *, int, ZEXobject_error_description *) { return ran.push_back(5), 0; }
int answers_7(cJSON *, int, ZEXobject_error_description *) { return ran.push_back(5), 7; }

// The one list of the chain's formats spelled out: the other tests read the
// table (migration/chain.hpp), so a step lost from it shows here.
TEST_F(Walker, ChainListsEveryOlderFormatInOrder) {
    size_t n = 0;
    const UpdateStep *chain = zex::mig::upgrade_chain(&n);
    const std::vector<int> froms = zex_test::upgrade_froms();
    const std::vector<int> expected = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                       16,  17,  18,  19,  20,  21,  22,  23,  24,  190, 191, 192, 193, 200, 210,
                                       211, 230, 231, 232, 233, 240, 280, 281, 340, 342, 345, 370, 371, 372, 400};
    EXPECT_EQ(froms, expected);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(chain[i].reserved, 0);
    // The steps of this folder are in the chain under their formats.
    EXPECT_EQ(chain[19].step, &update_from_20);
    EXPECT_EQ(chain[44].step, &update_from_400);
}

TEST_F(Walker, FormatsWithoutAnEntryAreMissingVersions) {
    make_snapshot_dir();
    // After the last entry and before the current format, as between two
    // entries, no step starts from the format.
    for (int format : {0, -3, 25, 189, 339, 401, 402, 403}) {
        SCOPED_TRACE(format);
        err.text[0] = 0;
        err.end = err.text;
        auto j = parse(R"({"version":{"version_format":1}})");
        EXPECT_EQ(zex::mig::update_version(format, j.get(), 1, &err), -1);
        EXPECT_EQ(std::string(err.text),
                  "<update_version> update_from_" + std::to_string(format) + " failed: config versions missing\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/tmp/updated_configs"));
    auto j = parse("{}");
    EXPECT_EQ(zex::mig::update_version(25, j.get(), 0, nullptr), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <update_version> update_from_25 failed: config versions missing"));
}

TEST_F(Walker, RealChainFrom371WritesASnapshotBeforeEachStep) {
    make_snapshot_dir();
    auto j = parse(R"({"a":1,"version":{"version_format":371},"interfaces":{"loopbacks":{"loopback 1":{"qos":{}}}}})");
    ASSERT_EQ(zex::mig::update_version(371, j.get(), 1, &err), 0);
    EXPECT_STREQ(err.text, "");
    EXPECT_EQ(version_in(371), 371);
    EXPECT_EQ(version_in(372), 372);
    EXPECT_EQ(version_in(400), 400);
    // The snapshot before step 400 still holds what that step removes; the
    // version item keeps its place.
    EXPECT_EQ(compact(parse(read(snapshot(400))).get()),
              compact(R"({"a":1,"version":{"version_format":400,"software":"4.18.9","date":"Dec 24 2026",
                          "time":"12:00:00"},"interfaces":{"loopbacks":{"loopback 1":{"qos":{}}}}})"));
    EXPECT_EQ(compact(cJSON_GetObjectItem(j.get(), "interfaces")), R"({"loopbacks":{"loopback 1":{}}})");
    // Snapshots hold whole configurations: only their owner reads them.
    struct stat st {};
    ASSERT_EQ(stat(snapshot(371).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Walker, PassedEntriesLeaveSnapshotsStampedWithTheCurrentVersion) {
    make_snapshot_dir();
    ran.clear();
    const UpdateStep table[] = {{step_200, 200, 0}, {step_210, 210, 0}, {step_210, 211, 0}, {step_230, 230, 0}};
    auto j = parse(R"({"version":{"version_format":200},"x":1})");
    ASSERT_EQ(zex::mig::walk_steps(table, 4, 200, j.get(), 1, &err), 0);
    EXPECT_EQ(ran, (std::vector<int>{200, 230}));
    EXPECT_EQ(version_in(200), 200);
    EXPECT_EQ(version_in(210), 230);
    EXPECT_EQ(version_in(211), 230);
    EXPECT_EQ(version_in(230), 230);
    // Format 210 runs its own entry, then goes on at 230.
    ran.clear();
    auto k = parse(R"({"version":{"version_format":210}})");
    ASSERT_EQ(zex::mig::walk_steps(table, 4, 210, k.get(), 1, &err), 0);
    EXPECT_EQ(ran, (std::vector<int>{210, 230}));
}

TEST_F(Walker, StepAnsweringOutsideTheChainFails) {
    make_snapshot_dir();
    ran.clear();
    const UpdateStep zero[] = {{answers_0, 5, 0}, {step_230, 6, 0}};
    auto j = parse(R"({"version":{"version_format":5}})");
    EXPECT_EQ(zex::mig::walk_steps(zero, 2, 5, j.get(), 1, &err), -1);
    expect_rc(5, 0);
    // Below format 13 a snapshot holds the format only.
    EXPECT_EQ(compact(parse(read(snapshot(5))).get()), R"({"version":{"version_format":5}})");

    // A format that no later entry has: the rest is passed, with snapshots.
    err.text[0] = 0;
    err.end = err.text;
    const UpdateStep seven[] = {{answers_7, 5, 0}, {step_230, 6, 0}, {step_230, 8, 0}};
    EXPECT_EQ(zex::mig::walk_steps(seven, 3, 5, j.get(), 1, &err), -1);
    expect_rc(7, 7);
    EXPECT_EQ(version_in(6), 7);
    EXPECT_EQ(version_in(8), 7);
    EXPECT_EQ(ran, (std::vector<int>{5, 5}));
}

TEST_F(Walker, EntryWithoutAStepFails) {
    make_snapshot_dir();
    const UpdateStep table[] = {{step_230, 230, 0}, {nullptr, 231, 0}};
    ran.clear();
    auto j = parse(R"({"version":{"version_format":231}})");
    EXPECT_EQ(zex::mig::walk_steps(table, 2, 231, j.get(), 1, &err), -1);
    expect_rc(231, -1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Walker, UnwritableSnapshotDirFailsAtTheFirstEntry) {
    // No "/tmp/updated_configs" below the prefix.
    auto j = parse(R"({"version":{"version_format":371}})");
    EXPECT_EQ(zex::mig::update_version(371, j.get(), 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_version> can't write json representation to '/tmp/updated_configs/version_371.json': "
                           "No such file or directory\n");
    auto k = parse(R"({"version":{"version_format":371}})");
    EXPECT_EQ(zex::mig::update_version(371, k.get(), 0, nullptr), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <update_version> can't write json representation to "
                       "'/tmp/updated_configs/version_371.json': No such file or directory"));
}

}  // namespace
