// Need-to-apply and the copies between the roots of the block.
#include <cstring>
#include <string>
#include <vector>

#include "fixture/block.hpp"

namespace {

class ApplyTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        SYSLOG_flags_reset(0, 0);
        SYSLOG_flag_set(SYSLOG_MODULE_CFG_MGR, 0, 1);
    }
    // The timing labels logged since the last clear, in order.
    static std::string timings() {
        std::string out;
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
            std::string l = ZEXlog_capture_line(i);
            const std::string tag = "%CFG_MGR-I-TIME: ";
            if (l.rfind(tag, 0) != 0) continue;
            l = l.substr(tag.size());
            out += l.substr(0, l.find(" 0.")) + ";";
        }
        return out;
    }
};

TEST_F(ApplyTest, CandidateToRunningMakesTheMarksReliable) {
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);
    EXPECT_EQ(candidate()->hdr.obj_flags, ZEXobject_flag_active);  // change marks cleared
    EXPECT_EQ(candidate()->nat.hdr.obj_flags, ZEXobject_flag_active);
    int need = -1;
    ZEXlog_capture_clear();
    ASSERT_EQ(ZEXconfig_need_to_apply(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);
    EXPECT_EQ(timings(), "ZEXobject_clear_flags;Need to apply;");
}

TEST_F(ApplyTest, AWholesaleCopyForcesTheFullComparisonOnce) {
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    ASSERT_EQ(ZEXconfig_copy_default_to_candidate(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 1);
    EXPECT_NE(candidate()->hdr.obj_flags & ZEXobject_flag_child_changed, 0);
    int need = -1;
    ASSERT_EQ(ZEXconfig_need_to_apply_check_all_units(cfgs(), &need), 0);
    EXPECT_EQ(need, 0);
    EXPECT_EQ(cfgs()->need_to_apply, 0);  // an answer of 0 ends the state
    EXPECT_EQ(candidate()->hdr.obj_flags, ZEXobject_flag_active);
}

TEST_F(ApplyTest, EachCopySetsTheFlagItsWay) {
    struct Case {
        const char *name;
        int (*copy)(ZEXconfigs *);
        int flag_after;  // -1: unchanged
    };
    const Case cases[] = {
        {"default_to_temp", ZEXconfig_copy_default_to_temp, -1},
        {"candidate_to_temp", ZEXconfig_copy_candidate_to_temp, -1},
        {"running_to_temp", ZEXconfig_copy_running_to_temp, -1},
        {"temp_to_candidate", ZEXconfig_copy_temp_to_candidate, 1},
        {"running_to_candidate", ZEXconfig_copy_running_to_candidate, 0},
        {"candidate_to_running", ZEXconfig_copy_candidate_to_running, 0},
        {"default_to_candidate", ZEXconfig_copy_default_to_candidate, 1},
        {"default_to_running", ZEXconfig_copy_default_to_running, 1},
    };
    for (const Case &c : cases)
        for (uint8_t before : {0, 1}) {
            cfgs()->need_to_apply = before;
            ASSERT_EQ(c.copy(cfgs()), 0) << c.name;
            EXPECT_EQ(cfgs()->need_to_apply, c.flag_after < 0 ? before : c.flag_after) << c.name;
        }
    ZEXlog_capture_clear();
    SYSLOG_flags_reset(1, 0);
    for (const Case &c : cases) EXPECT_EQ(c.copy(nullptr), -1) << c.name;
    const std::string log = zex::test::captured();
    for (const char *line : {":ZEXconfig_copy_default_to_temp:12> PTR_IS_NULL: data",
                             ":ZEXconfig_copy_candidate_to_running:83> PTR_IS_NULL: data",
                             ":ZEXconfig_copy_default_to_running:118> PTR_IS_NULL: data"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(ApplyTest, RootCopyMakesAnEqualRootAndRefusesNulls) {
    ASSERT_EQ(ZEXconfig_root_copy(temporary(), candidate()), 0);
    EXPECT_EQ(temporary()->nat.hdr.parent, temporary());
    EXPECT_EQ(temporary()->geoip.hdr.parent, temporary());
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(temporary(), candidate(), temporary(), candidate()), 0);
    SYSLOG_flags_reset(1, 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_root_copy(nullptr, candidate()), -1);
    EXPECT_EQ(ZEXconfig_root_copy(temporary(), nullptr), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":ZEXconfig_root_copy:441> PTR_IS_NULL: dst"), std::string::npos) << log;
    EXPECT_NE(log.find(":ZEXconfig_root_copy:442> PTR_IS_NULL: src"), std::string::npos) << log;
}

// A source that the framework refuses to copy (here a node that is not a
// root) leaves the destination as it was, byte for byte.
TEST_F(ApplyTest, AFailedCopyLeavesTheDestinationUntouched) {
    std::vector<uint8_t> before(sizeof(ZEXconfig_root_t));
    memcpy(before.data(), temporary(), before.size());
    auto *not_a_root = reinterpret_cast<ZEXconfig_root_t *>(&candidate()->nat);
    EXPECT_EQ(ZEXconfig_root_copy(temporary(), not_a_root), -1);
    EXPECT_EQ(memcmp(before.data(), temporary(), before.size()), 0);
    cfgs()->need_to_apply = 0;
    EXPECT_EQ(ZEXconfig_copy_temp_to_candidate(cfgs()), 0);
    EXPECT_EQ(cfgs()->need_to_apply, 1);
}

TEST_F(ApplyTest, NeedToApplyRefusesNulls) {
    int need = 0;
    SYSLOG_flags_reset(1, 0);
    EXPECT_EQ(ZEXconfig_need_to_apply(nullptr, &need), -1);
    EXPECT_EQ(ZEXconfig_need_to_apply(cfgs(), nullptr), -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find(":__ZEXconfig_need_to_apply:1125> PTR_IS_NULL: data"), std::string::npos) << log;
    EXPECT_NE(log.find(":__ZEXconfig_need_to_apply:1126> PTR_IS_NULL: need_to_apply"), std::string::npos) << log;
}

}  // namespace
